// The tax-portal robot's office jobs: with the certified public accountant's own account it
// searches e-Beyanname ("Beyanname Ara") and fetches declarations, accrual notices and SGK
// notices ("ebeyan", "ebeyan-eksik", "ebeyan-donem"), and it creates the e-declaration
// integration token on e-Beyan ("ebeyan-token"). Every job opens the accountant's session and
// closes it at its end once it was open. Nothing is approved or sent; the token is written only
// into a sealed result file in a private folder.
#include "Velon_Gonder/gib_robot.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/muhurlu_dosya.h"
#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/beyanname/gib_sorgu.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sayfa.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <map>

namespace gib_robot {

namespace vr = velon_robot;
namespace gs = cekirdek::gib_sorgu;

namespace {

// Seconds, handed to _bekle, which runs them at the robot's pace. _ebyn_ara spends this pause
// twice in each round, once before opening the form and once after, so one round takes at least
// 3.2 s at full pace.
constexpr double ARA_BEKLE = 1.6;  // before the search form, a PDF and the SGK detail
// Seconds between repeated attempts at the same PDF. goruntu waits this long before its second and
// third try, so a viewing command that misses three times has paused 1.6 + 2.0 + 2.0 = 5.6 s in
// all.
constexpr double PDF_ARASI = 2.0;
constexpr double SN_BEKLE = 2.5;   // after an alert asking for a second's patience

// Prefix of the output line that names a finished result file. It is printed after the file was
// written, so whoever reads the line can open the path at once.
const QString EBEYAN_DURUM = QStringLiteral("SONUC_DOSYASI: ");

// ---- Page scripts (every value an argument) ----

const QString GECIS_BETIGI = QStringLiteral(R"JS(
var adres = arguments[0], bitti = arguments[arguments.length - 1];
var t = null;
try { t = window.sessionStorage.getItem('token'); } catch (e) {}
if (!t) { try { t = window.localStorage.getItem('token'); } catch (e) {} }
if (!t) { bitti(['TOKEN_YOK', '']); return; }
fetch(adres, {method: 'GET', headers: {'Authorization': 'Bearer ' + t}}).then(function (r) {
  return r.text().then(function (x) { bitti([String(r.status), x]); });
}).catch(function (e) { bitti(['HATA', String(e)]); });
)JS");

// The page counts as ready when both functions exist: beyannameAraFormu opens the search form and
// getTOKEN supplies the TOKEN value that goes into the viewing and SGK requests.
const QString EBYN_HAZIR_BETIGI =
    QStringLiteral("return typeof window.getTOKEN === 'function' && typeof window.beyannameAraFormu === 'function';");

// Swallows a page error and reports false. _ebyn_ara does not look at the value; it waits for the
// form itself with FORM_VAR_BETIGI.
const QString FORM_AC_BETIGI = QStringLiteral("try { beyannameAraFormu(); return true; } catch (e) { return false; }");

// Looks the form up by id or by name, the same two ways as FORM_BETIGI, so a form found here is
// also found when it is filled.
const QString FORM_VAR_BETIGI = QStringLiteral(
    "return !!(document.getElementById('taxReturnSearchForm') || document.querySelector('form[name=taxReturnSearchForm]'));");

// Fills and posts the search form. Boxes left from the previous search are cleared first, because
// the same page serves many searches. Result blocks already on the page are marked
// data-kto="eski", which is how SATIR_BETIGI tells the new answer from old ones. The post runs
// through setTimeout so that this script has returned 'TAMAM' before the post can raise an alert.
// Dates arrive as yyyyMMdd: "20230101" is cut into day 01, month 01 and year 2023.
const QString FORM_BETIGI = QStringLiteral(R"JS(
var a = arguments[0];
var f = document.getElementById('taxReturnSearchForm') || document.querySelector('form[name=taxReturnSearchForm]');
if (!f) return 'FORM_YOK';
function alan(ad) { return f.querySelector('[name="' + ad + '"]') || document.getElementById(ad); }
function isaret(ad, deger) { var e = alan(ad); if (e) { e.checked = deger; } }
function koy(ad, deger) {
  var e = alan(ad);
  if (!e) return;
  e.value = deger;
  try { e.dispatchEvent(new Event('change', {bubbles: true})); } catch (x) {}
}
['sorguTipiN', 'sorguTipiT', 'sorguTipiB', 'sorguTipiP', 'sorguTipiV', 'sorguTipiD'].forEach(function (ad) { isaret(ad, false); });
if (a.tckn) { isaret('sorguTipiT', true); koy('tcKimlikNo', a.tckn); }
else { isaret('sorguTipiN', true); koy('vergiNo', a.vkn); }
isaret('sorguTipiB', true); koy('beyannameTanim', a.tur);
isaret('sorguTipiP', true);
koy('donemBasAy', '1'); koy('donemBasYil', a.y1); koy('donemBitAy', '12'); koy('donemBitYil', a.y2);
isaret('sorguTipiZ', true);
koy('baslangicTarihiGun', a.z1.substring(6, 8)); koy('baslangicTarihiAy', a.z1.substring(4, 6));
koy('baslangicTarihiYil', a.z1.substring(0, 4)); koy('baslangicTarihi', a.z1);
koy('bitisTarihiGun', a.z2.substring(6, 8)); koy('bitisTarihiAy', a.z2.substring(4, 6));
koy('bitisTarihiYil', a.z2.substring(0, 4)); koy('bitisTarihi', a.z2);
isaret('sorguTipiD', true);
var d = alan('durum');
if (d && d.options) { for (var i = 0; i < d.options.length; i++) if (d.options[i].value === '2') d.selectedIndex = i; }
else if (d) { d.value = '2'; }
document.querySelectorAll('div[id^="bynList"][id$="_content"]').forEach(function (b) { b.setAttribute('data-kto', 'eski'); });
setTimeout(function () { taxReturnSearchFormPost(); }, 0);
return 'TAMAM';
)JS");

// Returns null while no unmarked result block exists, and an array, perhaps empty, once one does;
// the caller polls on that difference. The last unmarked block wins. A row id such as "row123"
// gives oid "123", and the accrual oid is the second quoted argument of the tahakkukGoruntule
// call. Cells are read by position (1 type, 5 period, 7 upload time, 9 SGK), so a change in the
// table's column order must be followed here.
const QString SATIR_BETIGI = QStringLiteral(R"JS(
var bloklar = document.querySelectorAll('div[id^="bynList"][id$="_content"]'), blok = null;
for (var i = bloklar.length - 1; i >= 0; i--) if (bloklar[i].getAttribute('data-kto') !== 'eski') { blok = bloklar[i]; break; }
if (!blok) return null;
function tik(e) { return e.getAttribute('onclick') || ''; }
function ikinci(h) { var m = /\(\s*['"]([^'"]*)['"]\s*,\s*['"]([^'"]*)['"]/.exec(h); return m ? m[2] : ''; }
var l = [];
blok.querySelectorAll('tr[id^="row"]').forEach(function (tr) {
  var hucre = tr.querySelectorAll('td'), thk = '', byn = false;
  tr.querySelectorAll('[onclick]').forEach(function (e) {
    var h = tik(e);
    if (h.indexOf('tahakkukGoruntule') >= 0 && !thk) thk = ikinci(h);
    if (h.indexOf('beyannameGoruntule') >= 0) byn = true;
  });
  function yazi(n) { return hucre.length > n ? (hucre[n].innerText || hucre[n].textContent || '').trim() : ''; }
  l.push({oid: tr.id.substring(3), thk: thk, tur: yazi(1), donem: yazi(5), yukleme: yazi(7), byn: byn,
          sgk: hucre.length > 9 && !!hucre[9].querySelector('[onclick]')});
});
return l;
)JS");

// String() turns a missing value into text, so what comes back can be put into a request as it is.
const QString TOKEN_AL_BETIGI = QStringLiteral("return String(getTOKEN());");

// A fetch inside the page with its cookies: [status, content type, body as Base64].
const QString GETIR_BETIGI = QStringLiteral(R"JS(
var adres = arguments[0], yontem = arguments[1], govde = arguments[2], bitti = arguments[arguments.length - 1];
var o = {method: yontem, credentials: 'include'};
if (govde) { o.body = govde; o.headers = {'Content-Type': 'application/x-www-form-urlencoded; charset=UTF-8'}; }
fetch(adres, o).then(function (r) {
  return r.arrayBuffer().then(function (b) {
    var u = new Uint8Array(b), p = [];
    for (var i = 0; i < u.length; i += 32768) p.push(String.fromCharCode.apply(null, u.subarray(i, i + 32768)));
    bitti([r.status, r.headers.get('Content-Type') || '', btoa(p.join(''))]);
  });
}).catch(function (e) { bitti([0, '', '']); });
)JS");

// Searches fields and code blocks first and the whole page text last. Whitespace is removed before
// matching, so a token wrapped over several lines is still found in one piece. The page text is
// cut to 6,000 characters only after the search, so the cut cannot hide a token.
const QString DURUM_BETIGI = QStringLiteral(R"JS(
var k = new RegExp(arguments[0]), t = '';
var l = document.querySelectorAll('input, textarea, code, pre');
for (var i = 0; i < l.length && !t; i++) {
  var v = ((l[i].value !== undefined && l[i].value !== null && l[i].tagName !== 'CODE' && l[i].tagName !== 'PRE')
           ? String(l[i].value) : (l[i].innerText || l[i].textContent || '')).replace(/\s+/g, '');
  var m = k.exec(v);
  if (m) t = m[0];
}
var metin = document.body ? (document.body.innerText || document.body.textContent || '') : '';
if (!t) { var m2 = k.exec(metin.replace(/\s+/g, '')); if (m2) t = m2[0]; }
return {t: t, metin: metin.substring(0, 6000), adres: String(location.href)};
)JS");

// The outer loop runs over the captions, so their order is a preference: the first caption with a
// usable button wins, wherever the button stands on the page. Disabled and invisible buttons are
// passed over. Both sides are upper-cased by Turkish rules, where "Sil" becomes "SİL" and not
// "SIL". In dialog mode the last dialog in the document is searched, or the whole document when
// there is none.
const QString TIKLA_BETIGI = QStringLiteral(R"JS(
var adlar = arguments[0], diyalog = arguments[1], kapsam = document;
if (diyalog) {
  var d = document.querySelectorAll('[role=dialog], .modal, .MuiDialog-root, .ant-modal');
  if (d.length) kapsam = d[d.length - 1];
}
function buyuk(s) { return String(s).trim().toLocaleUpperCase('tr-TR'); }
var l = kapsam.querySelectorAll('button, a, [role=button]');
for (var i = 0; i < adlar.length; i++) {
  var ad = buyuk(adlar[i]);
  for (var j = 0; j < l.length; j++) {
    var e = l[j];
    if (buyuk(e.innerText || e.textContent || '') !== ad) continue;
    if (e.disabled || e.getAttribute('aria-disabled') === 'true') continue;
    if (!(e.offsetWidth || e.offsetHeight || e.getClientRects().length)) continue;
    e.click();
    return adlar[i];
  }
}
return '';
)JS");

// ---- Helpers ----

QString metin_al(const Json& j, const char* ad) { return _metin(j, ad); }

// One static array returned by reference. The loops below choose between it and the caller's rows
// with ?:, and as both sides are lvalues nothing is copied. ebeyan_hedef_satiri depends on this,
// since it keeps pointers to the rows it visits.
const Json& bos_dizi() {
    static const Json b = Json::array();
    return b;
}

// Reduces an identity to its digits, so "123 456 78 90" becomes "1234567890". The length matters
// later: _ebyn_ara takes 11 digits for one identity field and anything else for the other.
QString rakamlar(const QString& s) {
    QString r;
    for (const QChar c : s)
        if (c.isDigit()) r += c;
    return r;
}

// Local time without an offset, such as 2025-03-01T09:05:00.
QString simdi_metni() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

// (year, month) of "YYYY-MM-DD"; nothing when unreadable.
std::optional<std::pair<int, int>> yil_ay(const QString& t) {
    // "2024-03-31" and "2024-03" both give (2024, 3). "2024-3" gives nothing, as it is shorter
    // than seven characters although its month converts. The month's range is not checked.
    bool y_tamam = false, a_tamam = false;
    const int y = t.left(4).toInt(&y_tamam);
    const int a = t.mid(5, 2).toInt(&a_tamam);
    if (!y_tamam || !a_tamam || t.size() < 7) return std::nullopt;
    return std::pair<int, int>(y, a);
}

// Percent-encodes one query value, so characters such as & or = inside a token or an oid cannot
// split the request.
QString kodla(const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); }

// The result beside which the job's files lie; the folder is created.
QString dosya_yanina(const QString& cikti, const QString& ad) {
    // For a result at /is/sonuc.json the name byn_2024.pdf gives /is/byn_2024.pdf. The path is
    // absolute even when the result path was relative.
    const QString klasor = QFileInfo(cikti).absolutePath();
    altyapi::klasor_olustur(klasor);
    return QDir(klasor).filePath(ad);
}

void dosya_yaz(const QString& yol, const QByteArray& icerik) {
    // Turns a failed write into GibHatasi. Inside a job's per-record try block that marks one
    // record as failed; called through sonuc_yaz after that block it leaves the job.
    const altyapi::YazmaSonucu s = altyapi::atomik_yaz(yol, icerik, QStringLiteral(".tmp"));
    if (!s.tamam) throw GibHatasi(QStringLiteral("dosya yazılamadı: %1 (%2)").arg(QDir::toNativeSeparators(yol), s.hata));
}

// Writes the whole result and then announces it. ebeyan_donem calls it again after each fetched
// record, so the line can appear several times for the same path.
void sonuc_yaz(const QString& cikti, const Json& sonuc) {
    altyapi::klasor_olustur(QFileInfo(cikti).absolutePath());
    dosya_yaz(cikti, altyapi::json_metni(sonuc, 1));
    _yaz(EBEYAN_DURUM + cikti);
}

// Closes the office session at the end of a job, whatever happened; never raises.
struct OturumKapatici {
    // Borrowed from the unique_ptr that the job function holds. The guard stands in an inner
    // block, so it is destroyed while the browser object still exists.
    Surucu* s = nullptr;
    // Runs on normal exit and while an exception unwinds. Everything is swallowed because an
    // exception leaving a destructor would end the program, and a failed close must not cost the
    // job its result.
    ~OturumKapatici() {
        if (!s) return;
        try {
            _mm_oturumunu_kapat(*s);
        } catch (...) {
        }
    }
};

// The chromedriver error of a script interrupted by an alert carries the alert's text.
QString uyari_hatasindan(const vr::SurucuHatasi& h) {
    // Empty means that the error had nothing to do with an alert. An alert whose text cannot be
    // found in the message gives a single space instead, so callers that test isEmpty() still
    // notice it.
    if (h.kod() != QLatin1String("unexpected alert open")) return {};
    // The text may run over several lines.
    static const QRegularExpression R(QStringLiteral("\\{Alert text\\s*:\\s*(.*)\\}"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = R.match(h.mesaj());
    return m.hasMatch() ? m.captured(1).trimmed() : QStringLiteral(" ");
}

// A GET of the authentication service with the session's token; the redirect address.
QString gecis_adresi(Surucu& s, const QString& yol, const QString& reddi, const QString& adres_yok) {
    QJsonArray c;
    try {
        // The page script reads the session's token from the browser's storage and makes the
        // request itself, so only the status and the answer text come back here. Without a token
        // the status is "TOKEN_YOK", and a failed fetch gives "HATA".
        c = s.async_betik(GECIS_BETIGI, QJsonArray{QJsonValue(servis_adresi() + QStringLiteral("/auth") + yol)}).toArray();
    } catch (const vr::SurucuHatasi&) {
        throw GibHatasi(reddi.arg(QStringLiteral("HATA")));
    }
    // QJsonArray::at yields an undefined value outside the array, so an unexpected or empty answer
    // becomes an empty status and ends as a refusal below.
    const QString durum = c.at(0).toString();
    if (durum != QLatin1String("200")) throw GibHatasi(reddi.arg(durum));
    const std::optional<Json> j = altyapi::json_coz(c.at(1).toString().toUtf8(), static_cast<QString*>(nullptr));
    // The address is taken from the top level of the answer or, when that is empty, from its
    // "data" member. An answer that cannot be parsed gives an empty address and so the adres_yok
    // sentence.
    const QString adres = j ? (_metin(*j, "redirectUrl").isEmpty() ? _metin(j->value("data", Json::object()), "redirectUrl")
                                                                    : _metin(*j, "redirectUrl"))
                            : QString();
    if (adres.isEmpty()) throw GibHatasi(adres_yok);
    return adres;
}

// Whether `adres` lies on the host of `taban`.
bool ayni_konak(const QString& adres, const QString& taban) {
    const QUrl a(adres), t(taban);
    return a.isValid() && !a.host().isEmpty() && a.host().compare(t.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) == t.port(t.scheme() == QLatin1String("https") ? 443 : 80);
}

// A search whose failure belongs to its group: the sentence, or the rows.
struct Arama {
    Json satirlar = Json::array();
    QString hata;
};
// Wraps _ebyn_ara for jobs that run many searches: one failed search becomes a sentence in `hata`
// and the next search can go on. An empty `hata` with no rows means that the search worked and
// found nothing.
Arama ara(Surucu& s, const QString& kimlik, const QString& tur, int y1, int y2) {
    Arama a;
    try {
        a.satirlar = _ebyn_ara(s, kimlik, tur, y1, y2);
    } catch (...) {
        a.hata = _hata_cumlesi();
    }
    return a;
}

// An empty path, an unreadable file and unparsable JSON all raise the same sentence. The jobs call
// this before they open a session, so a bad targets file costs no login.
Json json_dosyasi(const QString& yol) {
    QFile f(yol);
    if (yol.isEmpty() || !f.open(QIODevice::ReadOnly)) throw GibHatasi(QStringLiteral("hedef dosyası okunamadı."));
    const std::optional<Json> j = altyapi::json_coz(f.readAll(), static_cast<QString*>(nullptr));
    if (!j) throw GibHatasi(QStringLiteral("hedef dosyası okunamadı."));
    return *j;
}

} // namespace

// Three Base64url parts joined by dots. "eyJ" is how an encoded `{"` begins, which is what a JSON
// header starts with. The shortest match has 11 + 1 + 8 + 1 + 8 = 29 characters. The pattern is
// compiled by JavaScript's RegExp inside DURUM_BETIGI, so it must stay valid there.
const QString TOKEN_KALIBI = QStringLiteral("eyJ[A-Za-z0-9_-]{8,}\\.[A-Za-z0-9_-]{8,}\\.[A-Za-z0-9_-]{8,}");

// The test override comes first, then the setting, then the default. A setting that is not text or
// is blank after trimming counts as unset. ebeyan_token uses the address only to compare host and
// port, so a trailing slash does no harm.
QString ebeyan_adresi() {
    if (const QString test = _test_adresi(EBEYAN_TEST_ADRESI_ORTAMI); !test.isEmpty()) return test;
    const auto d = cekirdek::ayarlar::deger(QString::fromLatin1(EBEYAN_AYARI));
    if (d.is_string()) {
        const QString a = altyapi::qs(d.get<std::string>()).trimmed();
        if (!a.isEmpty()) return a;
    }
    return EBEYAN_VARSAYILAN;
}

// ---- Pure selections ----

std::optional<Json> ebeyan_hedef_satiri(const Json& satirlar, const Json& hedef) {
    // Without a readable period end a target cannot be matched at all. The period start is
    // optional and only narrows the choice.
    const auto bit = yil_ay(metin_al(hedef, "bit"));
    if (!bit) return std::nullopt;
    const auto bas = yil_ay(metin_al(hedef, "bas"));
    const QString tur = metin_al(hedef, "tur").trimmed().toUpper();
    // Pointers into `satirlar`, which stays alive for the whole call. `sonlar` holds the rows of
    // the right type and period end; `adaylar` holds those among them whose start fits as well.
    QList<const Json*> sonlar, adaylar;
    for (const Json& r : satirlar.is_array() ? satirlar : bos_dizi()) {
        if (metin_al(r, "tur").trimmed().toUpper() != tur) continue;
        const auto d = gs::_donem_coz(metin_al(r, "donem"));
        if (!d || d->bit_yil != bit->first || d->bit_ay != bit->second) continue;
        sonlar << &r;
        if (bas && d->bas_yil == bas->first && d->bas_ay == bas->second) adaylar << &r;
    }
    // For a target from 2024-01 to 2024-03, rows with exactly that period are preferred. If there
    // are none, all rows of the type ending in 2024-03 are used, whatever their start.
    const QList<const Json*>& l = adaylar.isEmpty() ? sonlar : adaylar;
    if (l.isEmpty()) return std::nullopt;
    // A target that names its upload time wants that one version. When no row carries the time the
    // answer is nothing, not the latest row, so a different version is never handed out in its
    // place.
    const QString onay = metin_al(hedef, "yukleme").trimmed();
    if (!onay.isEmpty()) {
        for (const Json* r : l)
            if (gs::_yukleme_anahtari(metin_al(*r, "yukleme")).left(19) == onay.left(19)) return *r;
        return std::nullopt;
    }
    // The comparison is strict, so among rows with equal upload keys the first one on the page is
    // kept.
    const Json* en = l.first();
    for (const Json* r : l)
        if (gs::_yukleme_anahtari(metin_al(*r, "yukleme")) > gs::_yukleme_anahtari(metin_al(*en, "yukleme"))) en = r;
    return *en;
}

Json ebeyan_donem_satirlari(const Json& satirlar, const QString& tur, int yil, int ay) {
    QList<Json> l;
    const QString t = tur.trimmed().toUpper();
    for (const Json& r : satirlar.is_array() ? satirlar : bos_dizi()) {
        if (metin_al(r, "tur").trimmed().toUpper() != t) continue;
        const auto d = gs::_donem_coz(metin_al(r, "donem"));
        if (d && d->bit_yil == yil && d->bit_ay == ay) l << r;
    }
    // The order is part of the contract: ebeyan_donem takes the last element as the latest
    // version. The sort is stable, so rows with equal keys keep the order of the page.
    std::stable_sort(l.begin(), l.end(), [](const Json& a, const Json& b) {
        return gs::_yukleme_anahtari(metin_al(a, "yukleme")) < gs::_yukleme_anahtari(metin_al(b, "yukleme"));
    });
    Json j = Json::array();
    for (const Json& r : l) j.push_back(r);
    return j;
}

QList<std::pair<QString, bool>> ebyn_sgk_oidleri(const QString& metin, const QString& beyanname_oid) {
    static const QRegularExpression HIZMET(
        QStringLiteral("sgkHizmetGoruntule\\s*\\(\\s*['\"]([^'\"]*)['\"]\\s*,\\s*['\"]([^'\"]*)['\"]"));
    static const QRegularExpression TAHAKKUK(
        QStringLiteral("sgkTahakkukGoruntule\\s*\\(\\s*['\"]([^'\"]*)['\"]\\s*,\\s*['\"]([^'\"]*)['\"]"));
    // The service-list links are collected in a pass of their own before the notices, so it does
    // not matter which of the two links comes first in the text.
    QSet<QString> hizmetli;
    for (auto it = HIZMET.globalMatch(metin); it.hasNext();) hizmetli.insert(it.next().captured(2));
    QList<std::pair<QString, bool>> l;
    QSet<QString> gorulen;
    for (auto it = TAHAKKUK.globalMatch(metin); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString oid = m.captured(2);
        // Notices of another declaration, empty oids and repeats are dropped. With
        // sgkTahakkukGoruntule('A1','S7') appearing twice and sgkHizmetGoruntule('A1','S7') once,
        // the result for 'A1' is the single pair (S7, true).
        if (m.captured(1) != beyanname_oid || oid.isEmpty() || gorulen.contains(oid)) continue;
        gorulen.insert(oid);
        l.append({oid, hizmetli.contains(oid)});
    }
    return l;
}

QString token_sonucu(const QString& metin) {
    // The order of the tests matters. The last pair of phrases is the most general, so a page that
    // shows a refusal or an existing token beside the heading must be recognised by the earlier
    // tests. An empty result means an unknown page, on which ebeyan_token keeps waiting.
    if (metin.contains(QLatin1String("Mevcutta tokeniniz bulunmaktad"))) return QStringLiteral("var");
    if (metin.contains(QStringLiteral("gönderme yetkiniz bulunmamaktad"))) return QStringLiteral("yetki_yok");
    if (metin.contains(QStringLiteral("Entegrasyon Yönetimi")) || metin.contains(QStringLiteral("Oluştur")))
        return QStringLiteral("olusturulabilir");
    return {};
}

// ---- Browser steps ----

QString _alert_kapat(Surucu& s) {
    // An alert without text is reported as a single space, because empty already means that none
    // was open. A failure to accept it is ignored and the text is still returned, so the caller
    // learns why the page stopped.
    try {
        const std::optional<QString> t = s.uyari_metni();
        if (!t) return {};
        try {
            s.uyari_kabul();
        } catch (...) {
        }
        return t->trimmed().isEmpty() ? QStringLiteral(" ") : t->trimmed();
    } catch (...) {
        return {};
    }
}

void _ebyn_ac(Surucu& s) {
    // Moves the tab from the tax portal to e-Beyanname. It has to run before any search or PDF,
    // since those use functions and relative addresses of the page opened here.
    const QString adres = gecis_adresi(
        s, QStringLiteral("/tdvd/ebyn-login"),
        QStringLiteral("e-Beyanname'ye geçilemedi (GİB cevabı %1) — mali müşavir hesabıyla girildiğinden emin olun"),
        QStringLiteral("e-Beyanname geçiş adresi gelmedi"));
    try {
        s.yukle(adres);
    } catch (const vr::SurucuHatasi&) {
        // The wait below decides.
    }
    _kucult(s);
    // The page is asked every 700 ms, and the deadline is tested only after the question, so at
    // least one check is made. Errors while the page is still loading count as not ready.
    const qint64 son = vr::simdi_ms() + vr::sure(30000);
    for (;;) {
        try {
            if (s.betik(EBYN_HAZIR_BETIGI).toBool()) return;
        } catch (...) {
        }
        if (vr::simdi_ms() >= son) break;
        vr::uyu(700);
    }
    throw GibHatasi(QStringLiteral("e-Beyanname açılmadı"));
}

Json _ebyn_ara(Surucu& s, const QString& kimlik, const QString& tur, int y1, int y2) {
    // An 11-digit identity goes into the tckn field and any other length into vkn; the unused one
    // stays empty, and FORM_BETIGI picks its search box by that. For y1 = 2023 the upload range
    // runs from 20230101 to today, so a declaration uploaded after the period's last year is still
    // found.
    const QString tckn = kimlik.size() == 11 ? kimlik : QString();
    const QJsonObject arg{{QStringLiteral("tckn"), tckn},
                          {QStringLiteral("vkn"), tckn.isEmpty() ? kimlik : QString()},
                          {QStringLiteral("tur"), tur},
                          {QStringLiteral("y1"), QString::number(y1)},
                          {QStringLiteral("y2"), QString::number(y2)},
                          {QStringLiteral("z1"), QString(QString::number(y1) + QStringLiteral("0101"))},
                          {QStringLiteral("z2"), QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))}};
    // A new round starts only when the page asked for a second's patience. Every other outcome
    // returns, raises or leaves the loop, so a plain timeout is not repeated.
    for (int arama = 1; arama <= 3; ++arama) {
        _bekle(ARA_BEKLE);
        // An alert left from an earlier step would block the scripts that follow, so it is
        // accepted first and its text dropped.
        _alert_kapat(s);
        try {
            s.betik(FORM_AC_BETIGI);
        } catch (...) {
        }
        _bekle(ARA_BEKLE);
        const qint64 form_son = vr::simdi_ms() + vr::sure(20000);
        for (;;) {
            bool var = false;
            try {
                var = s.betik(FORM_VAR_BETIGI).toBool();
            } catch (...) {
            }
            if (var || vr::simdi_ms() >= form_son) break;
            vr::uyu(500);
        }
        QString durum;
        try {
            durum = s.betik(FORM_BETIGI, QJsonArray{arg}).toString();
        } catch (const vr::SurucuHatasi& h) {
            // The driver's message takes the place of the status. As it is not "TAMAM", it ends in
            // the sentence about the form that could not be filled.
            durum = h.mesaj();
        }
        if (durum == QLatin1String("FORM_YOK")) throw GibHatasi(QStringLiteral("Beyanname Ara formu açılmadı"));
        if (durum != QLatin1String("TAMAM")) throw GibHatasi(QStringLiteral("Beyanname Ara formu doldurulamadı"));

        bool yeniden = false;
        const qint64 son = vr::simdi_ms() + vr::sure(40000);
        for (;;) {
            // The alert is looked for before the rows are read, because a script cannot run
            // normally while an alert is open. One that opens between these two steps comes back
            // as a driver error and is handled in the catch.
            QString uyari = _alert_kapat(s);
            QJsonValue satirlar;
            if (uyari.isEmpty()) {
                try {
                    satirlar = s.betik(SATIR_BETIGI);
                } catch (const vr::SurucuHatasi& h) {
                    uyari = uyari_hatasindan(h);
                    // The driver closed the alert and kept its whole text: that one counts.
                    if (!uyari.isEmpty()) {
                        if (const QString tam = _alert_kapat(s); !tam.trimmed().isEmpty()) uyari = tam;
                    }
                }
            }
            if (!uyari.isEmpty()) {
                // "Nothing found" is announced by an alert, and for the caller it is a valid empty
                // result, not a failure. The text goes through vr::_kat and is lower-cased before
                // the comparison.
                const QString kat = vr::_kat(uyari).toLower();
                if (kat.contains(QLatin1String("bulunamam"))) return Json::array();
                // Rounds 1 and 2 wait and search again. In round 3 the same alert falls through
                // and is raised as the error, which keeps the repetition finite.
                if (uyari.contains(QLatin1String("1 sn")) && arama < 3) {
                    _bekle(SN_BEKLE);
                    yeniden = true;
                    break;
                }
                throw GibHatasi(QStringLiteral("e-Beyanname: %1").arg(uyari.trimmed()));
            }
            // Null from the script means that the new result block has not appeared yet, so the
            // loop polls on. An empty array is an answer and is returned.
            if (satirlar.isArray()) {
                Json l = Json::array();
                for (const QJsonValue& v : satirlar.toArray()) {
                    const QJsonObject o = v.toObject();
                    // Each row is rebuilt with a fixed set of keys. Text missing on the page
                    // becomes an empty string and a missing flag false, so the selection functions
                    // and the jobs find every key.
                    l.push_back({{"oid", altyapi::ss(o.value(QStringLiteral("oid")).toString())},
                                 {"thk", altyapi::ss(o.value(QStringLiteral("thk")).toString())},
                                 {"tur", altyapi::ss(o.value(QStringLiteral("tur")).toString())},
                                 {"donem", altyapi::ss(o.value(QStringLiteral("donem")).toString())},
                                 {"yukleme", altyapi::ss(o.value(QStringLiteral("yukleme")).toString())},
                                 {"byn", o.value(QStringLiteral("byn")).toBool()},
                                 {"sgk", o.value(QStringLiteral("sgk")).toBool()}});
                }
                return l;
            }
            if (vr::simdi_ms() >= son) break;
            vr::uyu(800);
        }
        if (!yeniden) break;
    }
    throw GibHatasi(QStringLiteral("e-Beyanname arama sonucu gelmedi"));
}

namespace {

// The bytes of a viewing command, or nothing after three misses.
std::optional<QByteArray> goruntu(Surucu& s, const QString& komut, const QString& oid, const QString& ek_ad,
                                  const QString& ek_deger) {
    // Shared by the declaration, accrual and SGK PDFs. Returning nothing instead of raising lets
    // each caller word its own error.
    _bekle(ARA_BEKLE);
    QString token;
    try {
        token = s.betik(TOKEN_AL_BETIGI).toString();
    } catch (...) {
    }
    // The values go in through one arg() call on purpose. Encoded text can contain sequences such
    // as %2F, and in chained calls the "%2" of an already inserted value would be taken for the
    // next place marker. The address is relative, so the browser tab must still be on the
    // e-Beyanname page.
    QString adres = QStringLiteral("dispatch?cmd=IMAJ&subcmd=%1&TOKEN=%2&beyannameOid=%3").arg(kodla(komut), kodla(token), kodla(oid));
    if (!ek_ad.isEmpty()) adres += QStringLiteral("&%1=%2").arg(ek_ad, kodla(ek_deger));
    adres += QStringLiteral("&inline=true");
    for (int i = 0; i < 3; ++i) {
        if (i > 0) _bekle(PDF_ARASI);
        try {
            // The page fetches with its own cookies and returns the status, the content type and
            // the body as Base64. The body is converted in chunks of 32,768 bytes, as the bytes
            // are passed as function arguments and their number is limited: 70,000 bytes take
            // three chunks, the last with 4,464. A failed fetch gives status 0.
            const QJsonArray c = s.async_betik(GETIR_BETIGI, QJsonArray{adres, QStringLiteral("GET"), QString()}).toArray();
            // A 200 answer is not enough: an error page can arrive with that status too. Without a
            // PDF content type the attempt counts as a miss and is repeated.
            if (c.at(0).toInt() == 200 && c.at(1).toString().toLower().contains(QLatin1String("pdf")))
                return QByteArray::fromBase64(c.at(2).toString().toLatin1());
        } catch (const vr::SurucuHatasi&) {
            _alert_kapat(s);
        }
    }
    return std::nullopt;
}

} // namespace

QByteArray _ebyn_pdf(Surucu& s, const QString& komut, const QString& oid, const QString& ek_ad, const QString& ek_deger) {
    if (const auto b = goruntu(s, komut, oid, ek_ad, ek_deger)) return *b;
    throw GibHatasi(QStringLiteral("PDF alınamadı (%1)").arg(komut));
}

QByteArray _ebyn_sgk_pdf(Surucu& s, const QString& komut, const QString& oid, const QString& sgk_oid) {
    // The notice's oid travels as the extra query key beside the declaration's oid, which is still
    // needed.
    if (const auto b = goruntu(s, komut, oid, QStringLiteral("sgkTahakkukOid"), sgk_oid)) return *b;
    throw GibHatasi(QStringLiteral("SGK PDF'i alınamadı (%1)").arg(komut));
}

int _ebyn_sgk_zip(Surucu& s, const QString& oid, const QString& yol) {
    _bekle(ARA_BEKLE);
    QString token;
    try {
        token = s.betik(TOKEN_AL_BETIGI).toString();
    } catch (...) {
    }
    // Asks for the detail text in which the links to the notices stand. As in goruntu, both
    // encoded values are inserted by a single arg() call.
    const QString govde = QStringLiteral("cmd=THKESASBILGISGKMESAJLARI&TOKEN=%1&beyannameOid=%2").arg(kodla(token), kodla(oid));
    QJsonArray c;
    try {
        c = s.async_betik(GETIR_BETIGI, QJsonArray{QStringLiteral("dispatch"), QStringLiteral("POST"), govde}).toArray();
    } catch (const vr::SurucuHatasi&) {
        throw GibHatasi(QStringLiteral("SGK bildirimleri okunamadı (HATA)"));
    }
    if (c.at(0).toInt() != 200) throw GibHatasi(QStringLiteral("SGK bildirimleri okunamadı (%1)").arg(c.at(0).toInt()));
    const QString metin = QString::fromUtf8(QByteArray::fromBase64(c.at(2).toString().toLatin1()));
    const QList<std::pair<QString, bool>> bildirimler = ebyn_sgk_oidleri(metin, oid);
    // Returns before the archive object is created, so 0 tells the caller that there is no file to
    // name in the result.
    if (bildirimler.isEmpty()) return 0;
    altyapi::ZipYazici zip(yol);
    int no = 0;
    // The number belongs to the notice and not to the file, so a notice and its service list share
    // it. Two notices of which only the second has a list give sgk_THK_1.pdf, sgk_THK_2.pdf and
    // sgk_HZM_2.pdf, and the function returns 2.
    for (const auto& [sgk, hizmet] : bildirimler) {
        ++no;
        // PDFs are stored without compression, since their contents are usually compressed
        // already. A PDF that cannot be fetched raises from here, and the caller then names no
        // archive.
        zip.ekle_bayt(QStringLiteral("sgk_THK_%1.pdf").arg(no), _ebyn_sgk_pdf(s, QStringLiteral("SGKTAHAKKUKGORUNTULE"), oid, sgk),
                      {}, altyapi::ZipYazici::Sikistirma::Yok);
        if (hizmet)
            zip.ekle_bayt(QStringLiteral("sgk_HZM_%1.pdf").arg(no), _ebyn_sgk_pdf(s, QStringLiteral("SGKHIZMETGORUNTULE"), oid, sgk),
                          {}, altyapi::ZipYazici::Sikistirma::Yok);
    }
    if (!zip.kapat().tamam()) throw GibHatasi(QStringLiteral("SGK arşivi yazılamadı: %1").arg(QDir::toNativeSeparators(yol)));
    return no;
}

EbDurum _eb_durum(Surucu& s) {
    // A page in the middle of loading can fail the script. That gives an empty state, which the
    // polling in _eb_bekle treats like any other state that does not fit yet.
    try {
        const QJsonObject o = s.betik(DURUM_BETIGI, QJsonArray{TOKEN_KALIBI}).toObject();
        return {o.value(QStringLiteral("t")).toString(), o.value(QStringLiteral("metin")).toString(),
                o.value(QStringLiteral("adres")).toString()};
    } catch (...) {
        return {};
    }
}

EbDurum _eb_bekle(Surucu& s, const std::function<bool(const EbDurum&)>& kosul, double sure_sn) {
    // The limit comes in seconds and is turned into milliseconds: the default 25 becomes 25,000.
    const qint64 son = vr::simdi_ms() + vr::sure(int(sure_sn * 1000));
    EbDurum d;
    for (;;) {
        d = _eb_durum(s);
        // The last state is returned both on success and at the deadline, without a sign of which
        // it was. Callers must test the returned state again, as ebeyan_token does after its
        // waits.
        if (kosul(d) || vr::simdi_ms() >= son) return d;
        vr::uyu(800);
    }
}

QString _dugmeye_tikla(Surucu& s, const QStringList& adlar, bool diyalogda) {
    try {
        // An empty caption covers both a missing button and a failed script. Nothing is raised, so
        // a caller for whom the click is essential has to test the result.
        return s.betik(TIKLA_BETIGI, QJsonArray{QJsonArray::fromStringList(adlar), diyalogda}).toString();
    } catch (...) {
        return {};
    }
}

// ---- The jobs ----

int ebeyan(const QString& kimlik, const QString& cikti, const QList<int>& yillar_, bool kopru) {
    const int bu_yil = QDate::currentDate().year();
    // Repeats are dropped and the years sorted, because the searches use the first and last as
    // their range: 2023, 2021, 2023 becomes 2021, 2023 and searches 2021 to 2023. An empty list
    // means the current year.
    QList<int> yillar;
    for (const int y : yillar_)
        if (!yillar.contains(y)) yillar << y;
    std::sort(yillar.begin(), yillar.end());
    if (yillar.isEmpty()) yillar << bu_yil;
    const QString hedef = rakamlar(kimlik);
    auto [s, kod] = _mm_oturumu(kopru);
    // A missing session with code 0 is turned into HATA, so the caller never sees success for a
    // job that did not run. No result file is written on this path.
    if (kod != TAMAM || !s) return kod != TAMAM ? kod : HATA;
    Json kayit;
    {
        OturumKapatici kapat{s.get()};
        try {
            _yaz(QStringLiteral("  … e-Beyanname açılıyor"));
            _ebyn_ac(*s);
            Json satirlar = Json::array();
            // One search per declaration type. An error in any of them leaves the whole block, so
            // the record then holds `hata` and not a partial set of years.
            for (const QString& tur : gs::ebeyan_turleri(yillar, bu_yil)) {
                _yaz(QStringLiteral("  … %1 beyannameleri aranıyor").arg(tur));
                const Json l = _ebyn_ara(*s, hedef, tur, yillar.first(), yillar.last());
                for (const Json& r : l) satirlar.push_back(r);
            }
            // The map is keyed by year and therefore walked in ascending order. A year without a
            // chosen row is simply absent, which the count() test further down turns into the
            // `bulunamayan` list.
            const std::map<int, Json> secilen = gs::ebeyan_sec(satirlar, yillar, bu_yil);
            Json yil_kayitlari = Json::object();
            int inen = 0;
            for (const auto& [yil, r] : secilen) {
                const QString ad = gs::donem_metni(r);
                _yaz(QStringLiteral("  … %1 indiriliyor").arg(ad));
                Json y{{"donem", altyapi::ss(ad)}, {"tur", r.value("tur", Json(""))}, {"yukleme", r.value("yukleme", Json(""))}};
                // Each year has its own try block, so a failed download is noted in that year's
                // record and the next year goes on. A path is entered only after its file was
                // written; if the accrual then fails, the declaration's path stays beside `hata`.
                try {
                    const QString oid = metin_al(r, "oid");
                    if (r.value("byn", false)) {
                        const QString yol = dosya_yanina(cikti, QStringLiteral("byn_%1.pdf").arg(yil));
                        dosya_yaz(yol, _ebyn_pdf(*s, QStringLiteral("BEYANNAMEGORUNTULE"), oid));
                        y["beyanname"] = altyapi::ss(yol);
                        ++inen;
                    }
                    if (const QString thk = metin_al(r, "thk"); !thk.isEmpty()) {
                        const QString yol = dosya_yanina(cikti, QStringLiteral("thk_%1.pdf").arg(yil));
                        dosya_yaz(yol, _ebyn_pdf(*s, QStringLiteral("TAHAKKUKGORUNTULE"), oid, QStringLiteral("tahakkukOid"), thk));
                        y["tahakkuk"] = altyapi::ss(yol);
                    }
                } catch (...) {
                    const QString h = _hata_cumlesi();
                    y["hata"] = altyapi::ss(h);
                    _yaz(QStringLiteral("  [!] %1: %2").arg(ad, h));
                }
                yil_kayitlari[altyapi::ss(QString::number(yil))] = y;
            }
            Json bulunamayan = Json::array();
            for (const int yil : yillar)
                if (!secilen.count(yil)) bulunamayan.push_back(yil);
            _yaz(QStringLiteral("[OK] %1 yılın beyannamesi indirildi").arg(inen));
            kayit = Json{{"veri", {{"yillar", yil_kayitlari}, {"bulunamayan", bulunamayan}}}};
        } catch (...) {
            const QString h = _hata_cumlesi();
            kayit = Json{{"hata", altyapi::ss(h)}};
            _yaz(QStringLiteral("  [!] e-Beyanname: %1").arg(h));
        }
    }
    const Json sonuc{{"kimlik", altyapi::ss(kimlik)}, {"zaman", altyapi::ss(simdi_metni())}, {"sorgular", {{"ebeyan", kayit}}}};
    sonuc_yaz(cikti, sonuc);
    // Only a failure of the job as a whole gives HATA. Years with their own `hata` or in
    // `bulunamayan` still count as success, so a caller has to read them from the file.
    return kayit.contains("veri") ? TAMAM : HATA;
}

int ebeyan_eksik(const QString& cikti, const QString& hedefler_yolu, bool kopru) {
    const Json hedefler = json_dosyasi(hedefler_yolu);
    Json sonuc{{"zaman", altyapi::ss(simdi_metni())}, {"sonuclar", Json::array()}};
    // With nothing to fetch, an empty result is written and no session is opened.
    if (!hedefler.is_array() || hedefler.empty()) {
        sonuc_yaz(cikti, sonuc);
        return TAMAM;
    }
    auto [s, kod] = _mm_oturumu(kopru);
    if (kod != TAMAM || !s) return kod != TAMAM ? kod : HATA;
    Json& sonuclar = sonuc["sonuclar"];
    // Keys of the targets that already have an entry. If the job breaks off, the outer catch uses
    // it to give an error to the remaining targets only, so no finished one is reported twice.
    QSet<QString> biten;
    const auto hata_ekle = [&](const Json& h, const QString& cumle) {
        sonuclar.push_back({{"anahtar", h.value("anahtar", Json(""))}, {"hata", altyapi::ss(cumle)}});
        biten.insert(metin_al(h, "anahtar"));
    };
    {
        OturumKapatici kapat{s.get()};
        try {
            _yaz(QStringLiteral("  … e-Beyanname açılıyor"));
            _ebyn_ac(*s);
            // One search per identity, type and year range.
            struct Anahtar {
                QString kimlik, tur;
                int y1, y2;
                // std::map needs a strict ordering over all four fields. A field left out here
                // would merge targets that need different searches.
                bool operator<(const Anahtar& o) const { return std::tie(kimlik, tur, y1, y2) < std::tie(o.kimlik, o.tur, o.y1, o.y2); }
            };
            // The pointers refer to elements of `hedefler`, which is const and outlives the map.
            std::map<Anahtar, QList<const Json*>> gruplar;
            for (const Json& h : hedefler) {
                const QString bas = metin_al(h, "bas"), bit = metin_al(h, "bit");
                bool a = false, b = false;
                // A target without a start uses the year of its end: bit "2024-03-31" alone
                // searches 2024 to 2024, while bas "2023-12-01" with it searches 2023 to 2024.
                const int y1 = (bas.isEmpty() ? bit : bas).left(4).toInt(&a);
                const int y2 = bit.left(4).toInt(&b);
                if (!a || !b) {
                    hata_ekle(h, QStringLiteral("dönem bilinmiyor"));
                    continue;
                }
                gruplar[{rakamlar(metin_al(h, "kimlik")), metin_al(h, "tur"), y1, y2}] << &h;
            }
            int sira = 0, inen = 0;
            for (const auto& [k, grup] : gruplar) {
                ++sira;
                const QString firma = metin_al(*grup.first(), "firma");
                _yaz(QStringLiteral("  … %1/%2 e-Beyanname'de aranıyor: %3 %4")
                         .arg(QString::number(sira), QString::number(gruplar.size()), k.tur, firma.isEmpty() ? k.kimlik : firma));
                // The search is shared by the whole group. If it failed, each target of the group
                // gets the same sentence and the next group is still tried.
                const Arama a = ara(*s, k.kimlik, k.tur, k.y1, k.y2);
                for (const Json* h : grup) {
                    if (!a.hata.isEmpty()) {
                        hata_ekle(*h, QStringLiteral("e-Beyanname araması: %1").arg(a.hata));
                        continue;
                    }
                    Json e{{"anahtar", h->value("anahtar", Json(""))}, {"beyanname", ""}, {"tahakkuk", ""}, {"hata", ""}};
                    const std::optional<Json> r = ebeyan_hedef_satiri(a.satirlar, *h);
                    if (!r) {
                        e["hata"] = "e-Beyanname'de bulunamadı";
                    } else {
                        // The index that this entry will take in `sonuclar`, where failed targets
                        // count too. After two earlier entries the files are eksik_2_byn.pdf and
                        // eksik_2_thk.pdf, so names do not collide within a run.
                        const int no = int(sonuclar.size());
                        try {
                            const QString oid = metin_al(*r, "oid");
                            if (r->value("byn", false)) {
                                const QString yol = dosya_yanina(cikti, QStringLiteral("eksik_%1_byn.pdf").arg(no));
                                dosya_yaz(yol, _ebyn_pdf(*s, QStringLiteral("BEYANNAMEGORUNTULE"), oid));
                                e["beyanname"] = altyapi::ss(yol);
                                ++inen;
                            }
                            if (const QString thk = metin_al(*r, "thk"); !thk.isEmpty()) {
                                const QString yol = dosya_yanina(cikti, QStringLiteral("eksik_%1_thk.pdf").arg(no));
                                dosya_yaz(yol, _ebyn_pdf(*s, QStringLiteral("TAHAKKUKGORUNTULE"), oid, QStringLiteral("tahakkukOid"), thk));
                                e["tahakkuk"] = altyapi::ss(yol);
                            }
                        } catch (...) {
                            e["hata"] = altyapi::ss(_hata_cumlesi());
                        }
                    }
                    sonuclar.push_back(e);
                    biten.insert(metin_al(*h, "anahtar"));
                }
            }
            _yaz(QStringLiteral("[OK] e-Beyanname'den %1 beyanname indirildi").arg(inen));
        } catch (...) {
            const QString h = _hata_cumlesi();
            _yaz(QStringLiteral("  [!] e-Beyanname: %1").arg(h));
            for (const Json& t : hedefler)
                if (!biten.contains(metin_al(t, "anahtar"))) hata_ekle(t, QStringLiteral("e-Beyanname: %1").arg(h));
        }
    }
    sonuc_yaz(cikti, sonuc);
    // The exit code is 0 even when targets failed; what happened to each stands in its entry of
    // `sonuclar`.
    return TAMAM;
}

int ebeyan_donem(const QString& cikti, const QString& hedef_yolu, bool kopru) {
    const Json h = json_dosyasi(hedef_yolu);
    // Accepts an integer, a number with a fraction (cut off) or text, so 3, 3.0 and " 3 " all give
    // 3. A missing key or unreadable text gives 0.
    const auto sayi = [&](const char* ad) {
        const Json& v = h.is_object() ? h.value(ad, Json()) : Json();
        if (v.is_number_integer()) return int(v.get<long long>());
        if (v.is_number()) return int(v.get<double>());
        if (v.is_string()) return altyapi::qs(v.get<std::string>()).trimmed().toInt();
        return 0;
    };
    const int yil = sayi("yil"), ay = sayi("ay");
    // Keeps the text items of a list and skips the rest. A missing key, or a document that is not
    // an object, gives an empty list.
    const auto liste = [&](const char* ad) {
        QStringList l;
        const Json& v = h.is_object() ? h.value(ad, Json::array()) : bos_dizi();
        for (const Json& x : v.is_array() ? v : bos_dizi())
            if (x.is_string()) l << altyapi::qs(x.get<std::string>());
        return l;
    };
    QStringList kimlikler;
    for (const QString& k : liste("kimlikler"))
        if (const QString r = rakamlar(k); !r.isEmpty() && !kimlikler.contains(r)) kimlikler << r;
    const QStringList turler = liste("turler");
    const QStringList mevcut_listesi = liste("mevcut");
    const QSet<QString> mevcut(mevcut_listesi.begin(), mevcut_listesi.end());
    const QStringList sgk_var = liste("sgk_var");

    Json sonuc{{"zaman", altyapi::ss(simdi_metni())}, {"yil", yil},           {"ay", ay},
               {"sonuclar", Json::array()},           {"zaten", 0},           {"aranan", Json::array()},
               {"hatalar", Json::array()}};
    auto [s, kod] = _mm_oturumu(kopru);
    if (kod != TAMAM || !s) return kod != TAMAM ? kod : HATA;
    {
        OturumKapatici kapat{s.get()};
        int inen = 0;
        try {
            _yaz(QStringLiteral("  … e-Beyanname açılıyor"));
            _ebyn_ac(*s);
            // Only for the progress line: 2 identities and 3 types show steps 1/6 to 6/6.
            const int n = int(kimlikler.size() * turler.size());
            int i = 0;
            for (const QString& kimlik : kimlikler) {
                for (const QString& tur : turler) {
                    _yaz(QStringLiteral("  … %1/%2 %3 aranıyor").arg(QString::number(++i), QString::number(n), tur));
                    // Noted before the search runs, so failed searches are listed too. With
                    // several identities the same type appears once for each.
                    sonuc["aranan"].push_back(altyapi::ss(tur));
                    const Arama a = ara(*s, kimlik, tur, yil, yil);
                    if (!a.hata.isEmpty()) {
                        sonuc["hatalar"].push_back(altyapi::ss(QStringLiteral("%1 araması: %2").arg(tur, a.hata)));
                        continue;
                    }
                    const Json satirlar = ebeyan_donem_satirlari(a.satirlar, tur, yil, ay);
                    for (size_t j = 0; j < satirlar.size(); ++j) {
                        const Json& r = satirlar[j];
                        const QString dakika = cekirdek::beyanname_takip::_dakika(gs::_yukleme_anahtari(metin_al(r, "yukleme")));
                        const QString r_tur = metin_al(r, "tur").trimmed();
                        // A version the caller already has is recognised by type and upload
                        // minute, joined as "type|minute". Both parts must be written in the
                        // targets file exactly as they are produced here.
                        const bool var = mevcut.contains(r_tur + QLatin1Char('|') + dakika);
                        // The SGK archive is fetched only for the latest MUHSGK version: of three
                        // rows only j = 2 meets j + 1 == size. It is skipped when the caller lists
                        // that minute, or "*" for all, in `sgk_var`.
                        const bool sgk = r_tur.toUpper() == QLatin1String("MUHSGK") && r.value("sgk", true) &&
                                         j + 1 == satirlar.size() && !sgk_var.contains(dakika) &&
                                         !sgk_var.contains(QStringLiteral("*"));
                        // A known version is skipped only if its SGK archive is not wanted either.
                        // Otherwise it still gets an entry, with empty PDF paths and just the
                        // archive.
                        if (var && !sgk) {
                            sonuc["zaten"] = sonuc["zaten"].get<int>() + 1;
                            continue;
                        }
                        // Position of the coming entry in `sonuclar`, used to keep the file names
                        // of different identities, types and versions apart.
                        const int no = int(sonuc["sonuclar"].size());
                        Json e{{"kimlik", altyapi::ss(kimlik)}, {"tur", r.value("tur", Json(""))},
                               {"donem", r.value("donem", Json(""))}, {"yukleme", r.value("yukleme", Json(""))},
                               {"thk", r.value("thk", Json(""))},   {"beyanname", ""},
                               {"tahakkuk", ""},                    {"sgk_zip", ""},
                               {"hata", ""}};
                        const QString oid = metin_al(r, "oid");
                        if (!var) {
                            try {
                                if (r.value("byn", false)) {
                                    const QString yol = dosya_yanina(cikti, QStringLiteral("donem_%1_byn.pdf").arg(no));
                                    dosya_yaz(yol, _ebyn_pdf(*s, QStringLiteral("BEYANNAMEGORUNTULE"), oid));
                                    e["beyanname"] = altyapi::ss(yol);
                                    ++inen;
                                }
                                if (const QString thk = metin_al(r, "thk"); !thk.isEmpty()) {
                                    const QString yol = dosya_yanina(cikti, QStringLiteral("donem_%1_thk.pdf").arg(no));
                                    dosya_yaz(yol, _ebyn_pdf(*s, QStringLiteral("TAHAKKUKGORUNTULE"), oid,
                                                             QStringLiteral("tahakkukOid"), thk));
                                    e["tahakkuk"] = altyapi::ss(yol);
                                }
                            } catch (...) {
                                e["hata"] = altyapi::ss(_hata_cumlesi());
                            }
                        }
                        if (sgk) {
                            _yaz(QStringLiteral("  … SGK tahakkuku ve hizmet listesi alınıyor"));
                            const QString yol = dosya_yanina(cikti, QStringLiteral("donem_%1_sgk.zip").arg(no));
                            // Separate from the PDFs' try block and reported under its own key, so
                            // a failed archive does not make the fetched declaration look failed.
                            try {
                                if (_ebyn_sgk_zip(*s, oid, yol) > 0) e["sgk_zip"] = altyapi::ss(yol);
                            } catch (...) {
                                e["sgk_hata"] = altyapi::ss(_hata_cumlesi());
                            }
                        }
                        sonuc["sonuclar"].push_back(e);
                        // A stopped run keeps what was fetched so far.
                        sonuc_yaz(cikti, sonuc);
                    }
                }
            }
            _yaz(QStringLiteral("[OK] e-Beyanname: %1 beyanname indirildi · %2 zaten vardı")
                     .arg(QString::number(inen), QString::number(sonuc["zaten"].get<int>())));
        } catch (...) {
            const QString h = _hata_cumlesi();
            // Entries collected before the stop stay in `sonuclar`; the reason is added to
            // `hatalar`. The final write then runs in either case and the exit code is 0.
            sonuc["hatalar"].push_back(altyapi::ss(h));
            _yaz(QStringLiteral("  [!] e-Beyanname: %1").arg(h));
        }
    }
    sonuc_yaz(cikti, sonuc);
    return TAMAM;
}

namespace {

// Whether `yol` lies in a folder that only the current user can open (not the shared
// temporary folder itself).
bool ozel_klasorde(const QString& yol) {
    // The folder must exist already: unlike the other jobs, this one does not create it, so a
    // missing folder is refused. A folder reached through a symbolic link is refused as well.
    const QFileInfo klasor(QFileInfo(yol).absolutePath());
    if (!klasor.isDir() || klasor.isSymLink()) return false;
    if (klasor.absoluteFilePath() == QFileInfo(QDir::tempPath()).absoluteFilePath()) return false;
#ifdef Q_OS_WIN
    return true;  // the seal itself binds the content to this user there
#else
    const QFileDevice::Permissions baskasi = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Any right for the group or for others disqualifies the folder: mode 0700 passes, while 0750
    // fails through the group's read and execute bits.
    return !(klasor.permissions() & baskasi);
#endif
}

} // namespace

int ebeyan_token(const QString& cikti, bool yenile, bool kopru) {
    // The token is a secret: its file is sealed and lies only in a private folder.
    if (!ozel_klasorde(cikti)) {
        _yaz(QStringLiteral("DURDU: Token sonuç dosyası yalnız size açık bir klasörde olmalı — iş başlatılmadı."));
        return HATA;
    }
    // Starts as "hata", and each branch below that reaches a result replaces it.
    QString durum = QStringLiteral("hata"), token, sebep;
    auto [s, kod] = _mm_oturumu(kopru);
    if (kod != TAMAM || !s) return kod != TAMAM ? kod : HATA;
    {
        OturumKapatici kapat{s.get()};
        try {
            _yaz(QStringLiteral("  … yeni e-Beyan açılıyor"));
            const QString adres = gecis_adresi(*s, QStringLiteral("/tdvd/yeni-ebyn-login?platform=prod"),
                                               QStringLiteral("e-Beyan'a geçilemedi (GİB cevabı %1)"),
                                               QStringLiteral("e-Beyan geçiş adresi gelmedi"));
            try {
                s->yukle(adres);
            } catch (const vr::SurucuHatasi&) {
            }
            _kucult(*s);
            const QString taban = ebeyan_adresi();
            // Waits until the tab is on the application's host and past an address containing
            // "login", at most 40 s. As the wait also ends by time, the host is checked once more
            // before anything on the page is used.
            const EbDurum ilk = _eb_bekle(*s, [&](const EbDurum& d) {
                return ayni_konak(d.adres, taban) && !d.adres.contains(QLatin1String("login"), Qt::CaseInsensitive);
            }, 40);
            if (!ayni_konak(ilk.adres, taban)) throw GibHatasi(QStringLiteral("e-Beyan uygulaması açılmadı"));
            const QUrl u(ilk.adres);
            // The path begins with a slash, so field 0 is empty and field 1 is the first part.
            // "/tr/ana" gives "tr", and the page below is opened under "/tr"; "/ana" gives no
            // language and no prefix.
            const QString ilk_parca = u.path().section(QLatin1Char('/'), 1, 1);
            const QString onek = ilk_parca == QLatin1String("tr") || ilk_parca == QLatin1String("en")
                                     ? QLatin1Char('/') + ilk_parca
                                     : QString();
            _yaz(QStringLiteral("  … Entegrasyon Yönetimi açılıyor"));
            QUrl hedef;
            hedef.setScheme(u.scheme());
            hedef.setHost(u.host());
            // port() is -1 when the address names none, and setPort takes -1 as unset, so the
            // default port stays and a test server's own port is carried over.
            hedef.setPort(u.port());
            hedef.setPath(onek + QStringLiteral("/kullanici/entegrasyon-yonetimi"));
            try {
                s->yukle(hedef.toString());
            } catch (const vr::SurucuHatasi&) {
            }
            _kucult(*s);
            const auto sinif = [](const EbDurum& d) { return token_sonucu(d.metin); };
            // The same classifier decides when to stop waiting and which branch to take. Still
            // empty after 30 s, it means that the page was not recognised, and nothing is clicked.
            QString hal = sinif(_eb_bekle(*s, [&](const EbDurum& d) { return !sinif(d).isEmpty(); }, 30));
            if (hal.isEmpty()) throw GibHatasi(QStringLiteral("Entegrasyon Yönetimi sayfası tanınmadı"));
            if (hal == QLatin1String("yetki_yok")) {
                durum = hal;
                sebep = QStringLiteral("Bu GİB hesabının e-Beyanname gönderme yetkisi yok — token oluşturulamaz.");
            } else if (hal == QLatin1String("var") && !yenile) {
                durum = hal;
                sebep = QStringLiteral("GİB'de zaten bir token var; GİB onu bir daha göstermiyor.");
            } else {
                if (hal == QLatin1String("var")) {
                    _yaz(QStringLiteral("  … mevcut token siliniyor (onaylandı)"));
                    if (_dugmeye_tikla(*s, {QStringLiteral("Sil"), QStringLiteral("SİL")}).isEmpty())
                        throw GibHatasi(QStringLiteral("'Sil' düğmesi bulunamadı"));
                    _bekle(1.5);
                    // The clicked caption is not tested, since the wording of the confirmation can
                    // vary; the state read afterwards decides whether the job goes on. The
                    // captions are tried in this order within the dialog.
                    _dugmeye_tikla(*s, {QStringLiteral("Onayla"), QStringLiteral("Evet"), QStringLiteral("Sil"), QStringLiteral("SİL"),
                                        QStringLiteral("Tamam")},
                                   true);
                    // Creation must not start while the page still reports the old token, so a
                    // page that says so after 20 s stops the job.
                    if (sinif(_eb_bekle(*s, [&](const EbDurum& d) { return sinif(d) != QLatin1String("var"); }, 20)) ==
                        QLatin1String("var"))
                        throw GibHatasi(QStringLiteral("mevcut token silinemedi"));
                }
                _yaz(QStringLiteral("  … token oluşturuluyor"));
                if (_dugmeye_tikla(*s, {QStringLiteral("Oluştur")}).isEmpty())
                    throw GibHatasi(QStringLiteral("'Oluştur' düğmesi bulunamadı"));
                // Success is judged by a token becoming readable on the page, not by a message.
                // The sentence below is worded for the case where the portal has created one but
                // it could not be read.
                const EbDurum d = _eb_bekle(*s, [](const EbDurum& x) { return !x.t.isEmpty(); }, 25);
                if (d.t.isEmpty())
                    throw GibHatasi(QStringLiteral(
                        "token oluşturuldu ama ekrandan okunamadı — GİB'de Entegrasyon Yönetimi'nden yeniden oluşturun"));
                durum = QStringLiteral("olusturuldu");
                // The token is taken over before the dialog is closed. The closing click cannot
                // raise, so a missing button does not turn a received token into an error.
                token = d.t;
                _yaz(QStringLiteral("[OK] e-Beyan API tokeni alındı"));
                _dugmeye_tikla(*s, {QStringLiteral("Kapat"), QStringLiteral("Tamam")}, true);
            }
        } catch (...) {
            durum = QStringLiteral("hata");
            sebep = _hata_cumlesi();
            _yaz(QStringLiteral("  [!] e-Beyan token: %1").arg(sebep));
        }
        // The result before the session's close, sealed; the token goes nowhere else.
        const Json sonuc{{"durum", altyapi::ss(durum)}, {"token", altyapi::ss(token)}, {"sebep", altyapi::ss(sebep)}};
        token.fill(QLatin1Char('0'));
        QString hata;
        // The path is announced only when the sealed file was written; otherwise the reason is
        // printed.
        if (altyapi::sonuc_muhurle(cikti, altyapi::json_metni(sonuc, 1), &hata) == altyapi::SonucYazimi::yazildi)
            _yaz(EBEYAN_DURUM + cikti);
        else
            _yaz(QStringLiteral("  [!] token sonucu yazılamadı: %1").arg(hata));
    }
    // Returned for every outcome once the session was open. Whether a token was created has to be
    // read from `durum` in the sealed file: "olusturuldu", "var", "yetki_yok" or "hata".
    return TAMAM;
}

} // namespace gib_robot
