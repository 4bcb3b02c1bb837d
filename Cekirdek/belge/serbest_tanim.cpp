/*
 * Keeps a company's account definitions for free-form vouchers in a JSON file and resolves from
 * them the accounts a document gets. Two parts of that file matter here: "genel" holds accounts by
 * direction and VAT rate, "ozel" holds ordered rules with conditions. tanim_oku loads both, and
 * belge_cozumu then picks an account for each line and one counter account, trying hand-picked
 * accounts first, then special rules, then general definitions. The writers check their input
 * against the chart of accounts, re-read the file with _oku, replace their own part and save
 * through _yaz. Rates pass through oran_anahtari on the way in, so that lookups compare normalised
 * keys.
 */
#include "Cekirdek/belge/serbest_tanim.h"

#include "Altyapi/agac_yuruyusu.h"
#include "Altyapi/para.h"
#include "Altyapi/sistem_nedeni.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_akis_belge.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/havuz.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace cekirdek::serbest_tanim {

namespace {

using altyapi::qs;
using fis_ortak::json_al;
using fis_ortak::json_metin;

gunluk::Gunlukcu _log() { return gunluk::gunlukcu(QStringLiteral("cekirdek.serbest_tanim")); }

std::string _s(const QString& m) { return m.toStdString(); }

QString _metin(const Json& j, const char* alan) { return json_metin(json_al(j, alan)); }

Json _bos_hesap() { return Json{{"kod", ""}, {"ad", ""}}; }

// An account counts as chosen only when its code is filled; a name without a code is treated as no
// account.
bool _kodlu(const Json& h) { return !_metin(h, "kod").isEmpty(); }

// A value as the user gave it, for a refusal: a text in single quotes, else as JSON writes it.
QString _r(const Json& v) {
    if (v.is_string()) return u'\'' + qs(v.get<std::string>()) + u'\'';
    if (v.is_null()) return QStringLiteral("None");
    return qs(v.dump());
}

// The stored form of a rate key: "*" or the number.
Json _oran_degeri(const OranAnahtari& a) {
    // Callers must have refused an unreadable key with var() beforehand: there is no third form
    // here, so such a key would be stored as if it were a number.
    if (a.hepsi()) return _s(HEPSI);
    return a.deger;
}

// An absent rate becomes JSON null, which oran_anahtari reads as a rate key and not as an
// unreadable value.
Json _oran_json(const std::optional<double>& o) { return o ? Json(*o) : Json(); }

// First letter of each word capital, the others small (Turkish dotted and dotless i).
QString _baslik_harfi(const QString& m) {
    QString r;
    bool bas = true;
    for (const QChar c : m) {
        if (c.isSpace()) {
            bas = true;
            r += c;
            continue;
        }
        if (bas) {
            // QChar's own case mapping ignores the language and would turn "i" into "I", so the
            // Turkish pairs are mapped by hand. "GİDER BELGELERİ" comes out as "Gider Belgeleri".
            r += c == u'i' ? QChar(u'İ') : c == u'ı' ? QChar(u'I') : c.toUpper();
        } else {
            r += c == u'İ' ? QChar(u'i') : c == u'I' ? QChar(u'ı') : c.toLower();
        }
        bas = false;
    }
    return r;
}

QString _yon_basligi(const QString& yon) { return _baslik_harfi(YON_ADI().value(yon)); }

bool _oran_kucuk(const Json& a, const Json& b) {
    const OranAnahtari x = oran_anahtari(json_al(a, "oran")), y = oran_anahtari(json_al(b, "oran"));
    // The all-rates row first, then rates ascending; rows whose rate cannot be read last, in
    // their file order.
    const auto sira = [](const OranAnahtari& o) { return o.hepsi() ? 0 : o.oran() ? 1 : 2; };
    if (sira(x) != sira(y)) return sira(x) < sira(y);
    // Two all-rates rows, or two unreadable ones, compare as equal here, so it takes a stable sort
    // to keep them in file order.
    return x.oran() && x.deger < y.deger;
}

} // namespace

// ---- Constants -----------------------------------------------------------------------------

const QList<QPair<QString, QString>>& YONLER() {
    // The keys double as the names of the lists under "genel" in the file, so changing one would
    // orphan the rows already stored under it.
    static const QList<QPair<QString, QString>> l{{GIDER, QStringLiteral("GİDER BELGELERİ")},
                                                  {GELIR, QStringLiteral("GELİR BELGELERİ")}};
    return l;
}

const QHash<QString, QString>& YON_ADI() {
    static const QHash<QString, QString> h = [] {
        QHash<QString, QString> m;
        for (const auto& [k, a] : YONLER()) m.insert(k, a);
        return m;
    }();
    return h;
}

// Values of "kaynak" that mark an account as filled in by resolution. belge_cozumu writes the same
// two words into its results, and otomatik_mi tests for them; if the two drift apart, automatic
// accounts start to look hand-picked.
const QStringList& OTOMATIK() {
    static const QStringList l{QStringLiteral("kural"), QStringLiteral("genel")};
    return l;
}

// Rates that get a row even when nothing is defined for them. The income side starts empty, so its
// rate rows come only from stored definitions and from the extra rates the caller passes.
const QHash<QString, QList<double>>& GENEL_ORANLAR() {
    static const QHash<QString, QList<double>> h{{GIDER, {0, 1, 10, 20}}, {GELIR, {}}};
    return h;
}

// genel_tanimlar treats every name here other than "matrah" as "karsi", so a third entry needs its
// own handling there.
const QStringList& GENEL_ALANLARI() {
    static const QStringList l{QStringLiteral("matrah"), QStringLiteral("karsi")};
    return l;
}

const QList<QPair<QString, QString>>& KOSUL_ALANLARI() {
    // Each key needs a branch in kural_alan_degerleri. A key without one yields no values there,
    // and a rule using it never matches. ozel_tanim_yaz refuses condition fields that are not
    // listed here.
    static const QList<QPair<QString, QString>> l{
        {HEPSI, QStringLiteral("Herhangi bir alan (satıcı · VKN · belge no · not)")},
        {QStringLiteral("satici"), QStringLiteral("Satıcı / ünvan")},
        {QStringLiteral("vkn"), QStringLiteral("VKN / TCKN")},
        {QStringLiteral("belge_no"), QStringLiteral("Belge no")},
        {QStringLiteral("tur"), QStringLiteral("Belge türü (ÖKC fişi · fatura · dekont …)")},
        {QStringLiteral("toplam"), QStringLiteral("Belge toplamı")},
        {QStringLiteral("tarih"), QStringLiteral("Tarih")},
        {QStringLiteral("notu"), QStringLiteral("Not")},
        {QStringLiteral("dosya"), QStringLiteral("Dosya adı")},
        {QStringLiteral("yon"), QStringLiteral("Gider / gelir")}};
    return l;
}

const QHash<QString, QString>& KOSUL_ALAN_ADLARI() {
    static const QHash<QString, QString> h = [] {
        QHash<QString, QString> m;
        for (const auto& [k, a] : KOSUL_ALANLARI()) m.insert(k, a);
        return m;
    }();
    return h;
}

// ---- Rates ---------------------------------------------------------------------------------

QString OranAnahtari::kisa() const {
    // This text is the lookup key in GenelTanimlar and in "matrah_oranlar", and genel_oranlar
    // reads it back into a number, so it has to survive a round trip through oran_anahtari. An
    // unreadable key gives empty text.
    switch (tur) {
    case Tur::hepsi: return HEPSI;
    case Tur::oran: return fis_ortak::g_metni(deger);
    case Tur::yok: break;
    }
    return {};
}

// Turns whatever a rate was stored or typed as into one comparable key. The all-rates mark gives
// the all-rates key; null, blank text and TUM give a rate key with its default number; anything
// else must parse to a finite number from 0 to 100. On failure the key is returned as constructed,
// and callers detect that with var().
OranAnahtari oran_anahtari(const Json& oran) {
    OranAnahtari a;
    if (oran.is_null()) {
        a.tur = OranAnahtari::Tur::oran;
        return a;
    }
    if (oran.is_string()) {
        const QString m = qs(oran.get<std::string>()).trimmed();
        if (m == HEPSI) {
            a.tur = OranAnahtari::Tur::hepsi;
            return a;
        }
        if (m.isEmpty() || m == serbest_fis_aktarim::TUM) {
            a.tur = OranAnahtari::Tur::oran;
            return a;
        }
    }
    const std::optional<double> o = serbest_fis_aktarim::oran_coz(oran);
    // The range is tested before rounding, so 100.004 is refused although it would round to 100.
    if (!o || !std::isfinite(*o) || *o < 0 || *o > 100) return a;
    a.tur = OranAnahtari::Tur::oran;
    a.deger = altyapi::yuvarla2(*o);
    // A negative zero passes the range test, since -0.0 < 0 is false, and would otherwise print
    // with its sign and give a second text key for the same rate.
    if (a.deger == 0) a.deger = 0;  // no "-0"
    return a;
}

OranAnahtari oran_anahtari(const std::optional<double>& oran) { return oran_anahtari(_oran_json(oran)); }

// Used on screen rows and in refusals alike, so an unreadable key still gets a visible "?" instead
// of empty text.
QString oran_etiketi(const OranAnahtari& a) {
    if (a.hepsi()) return QStringLiteral("bütün oranlar");
    if (!a.var()) return QStringLiteral("?");
    if (a.deger == 0) return QStringLiteral("%0 · KDV'siz");
    return u'%' + serbest_fis_aktarim::oran_metni(std::optional<double>(a.deger));
}

QString oran_etiketi(const Json& oran) { return oran_etiketi(oran_anahtari(oran)); }

// ---- Accounts ------------------------------------------------------------------------------

Json hesap_alani(const Json& h) {
    // Accepts three stored shapes: an object with kod and ad, a two-element array, or a bare code.
    // For example ["770.01", " Gider "] gives kod "770.01" and ad "Gider". Any other shape gives
    // two empty texts, so callers can test the result with _kodlu without checking its type.
    // Running it on its own output changes nothing.
    QString kod, ad;
    if (h.is_object()) {
        kod = _metin(h, "kod");
        ad = _metin(h, "ad");
    } else if (h.is_array() && h.size() == 2) {
        kod = json_metin(h[0]);
        ad = json_metin(h[1]);
    } else if (h.is_string() || h.is_number()) {
        kod = json_metin(h);
    }
    return Json{{"kod", _s(kod.trimmed())}, {"ad", _s(ad.trimmed())}};
}

// A "kaynak" that is missing or not text does not count as automatic.
bool otomatik_mi(const Json& h) {
    if (!h.is_object()) return false;
    const Json& k = json_al(h, "kaynak");
    return k.is_string() && OTOMATIK().contains(qs(k.get<std::string>()));
}

// An account with a code and no automatic source counts as hand-picked, even when "kaynak" is
// absent. belge_cozumu puts such accounts ahead of every definition, so a caller that stores a
// resolved account on a record has to keep its source with it.
bool elle_mi(const Json& h) { return h.is_object() && !_metin(h, "kod").trimmed().isEmpty() && !otomatik_mi(h); }

// Anything but the exact income key, a missing value included, counts as an expense.
QString _yon(const Json& kayit) {
    const Json& y = json_al(kayit, "yon");
    return y.is_string() && qs(y.get<std::string>()) == GELIR ? GELIR : GIDER;
}

// ---- The file ------------------------------------------------------------------------------

QString yol(const QString& firma) {
    return QDir(firma::firma_dizini(firma)).filePath(fis_ortak::ALT_KURAL + u'/' + DOSYA);
}

// Does not throw: a missing, damaged or non-object file reads as an empty object, so resolution
// simply finds no definitions. The writers start from the same empty object, which is why _yaz
// looks at the file again before replacing it.
Json _oku(const QString& firma) {
    if (firma.trimmed().isEmpty()) return Json::object();
    try {
        Json v = fis_ortak::json_oku(yol(firma));
        return v.is_object() ? v : Json::object();
    } catch (...) {
        return Json::object();
    }
}

namespace {

// A refused write named by its file within the company, as the lock sentences name a store,
// and by its own cause (a newer version's file, a damaged file whose copy could not be kept, a
// full disk); the default sentence already says what it may be.
QString _yazilamadi(const QString& yol, const QString& neden) {
    if (neden == YAZILAMADI) return YAZILAMADI;
    return QStringLiteral("Serbest fiş tanımları yazılamadı (%1): %2").arg(altyapi::firmadaki_yol(yol), neden);
}

} // namespace

QString _yaz(const QString& firma, const Json& veri) {
    const QString y = yol(firma);
    // yazim lives until the function returns, so the second look at the old file, its copy and the
    // write all take place while it is held.
    const firma::FirmaYazimi yazim(firma::firma_dizini(firma));
    yazim.depo(y);
    // A hand-edited file that no longer parses would lose every definition: keep it aside.
    if (QFileInfo(y).isFile()) {
        QString neden;
        try {
            if (!fis_ortak::json_oku(y).is_object()) neden = QStringLiteral("dosya bir JSON nesnesi değil");
        } catch (const fis_ortak::JsonOkumaHatasi& e) {
            // A file that vanished after the isFile test leaves nothing to keep, so neden stays
            // empty and the write goes on.
            if (!e.dosya_yok()) neden = e.ayrinti();
        } catch (const std::exception& e) {
            neden = QString::fromUtf8(e.what());
        }
        if (!neden.isEmpty()) {
            const QString kopya = sema::arsivle(y, QStringLiteral("okunamayan serbest fiş tanımları"));
            // With no copy made, the write stops here: the damaged file is then the only record of
            // the old definitions and must stay in place.
            if (kopya.isEmpty()) {
                _log().warning(QStringLiteral("Okunamayan serbest fiş tanımlarının kopyası alınamadı, yazılmadı: %1 (%2)")
                                   .arg(QDir::toNativeSeparators(y), neden));
                throw DegerHatasi(_yazilamadi(y, sema::YEDEKSIZ_CUMLESI));
            }
            _log().warning(QStringLiteral("Okunamayan serbest fiş tanımları kenara alındı: %1 → %2 (%3)")
                               .arg(QDir::toNativeSeparators(y), QDir::toNativeSeparators(kopya), neden));
        }
    }
    // The caller passes the whole document, not just its own part: whatever is missing from veri
    // is gone after the write. The company name and the explanation text are set anew on each
    // save.
    Json v = veri.is_object() ? veri : Json::object();
    v["firma"] = _s(firma);
    v["aciklama"] = _s(ACIKLAMA);
    if (const QString neden = altyapi::klasor_olustur(QFileInfo(y).absolutePath()); !neden.isEmpty())
        throw DegerHatasi(_yazilamadi(y, neden));
    if (!sema::yaz(y, v, SEMA)) throw DegerHatasi(_yazilamadi(y, sema::yazim_cumlesi(YAZILAMADI)));
    return y;
}

// Accounts that may be posted to, by code. An empty chart is refused as a whole with PLAN_YOK;
// otherwise each code would be reported as missing one by one, hiding the real cause.
QHash<QString, QString> _yapraklar(const QString& firma) {
    QHash<QString, QString> h;
    for (const auto& [kod, ad] : serbest_akis::plan_yapraklari(firma)) h.insert(kod, ad);
    if (h.isEmpty()) throw DegerHatasi(PLAN_YOK);
    return h;
}

// The stored name is taken from the chart and not from the caller, so a stale or mistyped name
// cannot get into the file. The match is exact, so kod must arrive trimmed. etiket opens the
// refusal and tells the user which cell is meant.
Json _hesap_dogrula(const QString& kod, const QHash<QString, QString>& yapraklar, const QString& etiket) {
    const auto it = yapraklar.constFind(kod);
    if (it == yapraklar.cend())
        throw DegerHatasi(QStringLiteral("%1: %2 hesabı hesap planında bulunamadı, BAŞLIK hesap (altında kırılım var) ya "
                                         "da fişe doğrudan yazılamayan (TDHP) bir hesap.")
                              .arg(etiket, kod));
    return Json{{"kod", _s(kod)}, {"ad", _s(*it)}};
}

// ---- General definitions -------------------------------------------------------------------

QList<Json> _kdv_hucreleri(const QString& firma) {
    // VAT accounts are an addition to the rows shown. If they cannot be read, the failure is
    // logged and the rows come out with empty VAT cells instead of failing altogether.
    try {
        return fatura_akis::kdv_tanimlari(firma);
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("KDV tanımları okunamadı (%1): %2").arg(firma, QString::fromUtf8(e.what()).trimmed()));
    }
    return {};
}

// Indexes the stored rows by direction and rate key. A caller that already holds the "genel" part
// passes it as ham, and the file is then not read again.
GenelTanimlar genel_tanimlar(const QString& firma, const std::optional<Json>& ham) {
    // Held by value because the object _oku returns is gone at the end of this statement.
    const Json genel = ham ? *ham : json_al(_oku(firma), "genel");
    GenelTanimlar t;
    if (!genel.is_object()) return t;
    for (const auto& [yon, ad] : YONLER()) {
        const Json& l = json_al(genel, yon.toUtf8().constData());
        if (!l.is_array()) continue;
        for (const Json& satir : l) {
            if (!satir.is_object()) continue;
            const OranAnahtari a = oran_anahtari(json_al(satir, "oran"));
            if (!a.var()) continue;
            const QPair<QString, QString> anahtar{yon, a.kisa()};
            // For rows with the same rate the first one counts. A row without any account is never
            // inserted, though, so it does not block a later row of the same rate that has one.
            if (t.contains(anahtar)) continue;
            Json deger = Json::object();
            for (const QString& alan : GENEL_ALANLARI()) {
                const char* ak = alan == u"matrah" ? "matrah" : "karsi";
                const Json h = hesap_alani(json_al(satir, ak));
                if (_kodlu(h)) deger[ak] = h;
            }
            if (!deger.empty()) t.insert(anahtar, deger);
        }
    }
    return t;
}

// The rate's own row goes before the all-rates row. With 740 on rate 20 and 770 on all rates, rate
// 20 gives 740 and rate 10 gives 770. An unreadable rate, or a rate row without a base account,
// also falls through to the all-rates row. An empty result means nothing is defined.
KaynakliHesap genel_matrah(const GenelTanimlar& genel, const QString& yon, const Json& oran) {
    const OranAnahtari a = oran_anahtari(oran);
    if (a.oran()) {
        const Json h = json_al(genel.value({yon, a.kisa()}), "matrah");
        if (_kodlu(h)) return {_metin(h, "kod"), _metin(h, "ad"), QStringLiteral("genel tanım · ") + oran_etiketi(a)};
    }
    const Json h = json_al(genel.value({yon, HEPSI}), "matrah");
    if (_kodlu(h)) return {_metin(h, "kod"), _metin(h, "ad"), QStringLiteral("genel tanım · bütün oranlar")};
    return {};
}

// Looks only at the all-rates row, because genel_hucre_yaz stores the counter account there
// whatever rate it is given.
KaynakliHesap genel_karsi(const GenelTanimlar& genel, const QString& yon) {
    const Json h = json_al(genel.value({yon, HEPSI}), "karsi");
    if (_kodlu(h)) return {_metin(h, "kod"), _metin(h, "ad"), QStringLiteral("genel tanım")};
    return {};
}

// Joins the fixed rates, the rates that have definitions and the caller's extras. For expenses, a
// definition on 18 and an extra 10 give 0, 1, 10, 18, 20.
QList<double> genel_oranlar(const GenelTanimlar& genel, const QString& yon, const QList<Json>& ekler) {
    QList<double> l = GENEL_ORANLAR().value(yon);
    for (auto it = genel.cbegin(); it != genel.cend(); ++it)
        if (it.key().first == yon && it.key().second != HEPSI) {
            const OranAnahtari a = oran_anahtari(Json(_s(it.key().second)));
            if (a.oran()) l << a.deger;
        }
    for (const Json& e : ekler) {
        const OranAnahtari a = oran_anahtari(e);
        if (a.oran()) l << a.deger;
    }
    std::sort(l.begin(), l.end());
    // std::unique drops only neighbouring repeats, so the sort has to come first. Exact comparison
    // of doubles works because the added rates were all rounded the same way by oran_anahtari.
    l.erase(std::unique(l.begin(), l.end()), l.end());
    return l;
}

// Income uses the VAT kind configured for sales; any other direction uses the one for purchases.
QString kdv_turu(const QString& yon) {
    return fatura_akis::KDV_VARSAYILAN().value(yon == GELIR ? QStringLiteral("satis") : QStringLiteral("alis"));
}

// Builds the rows of the general table: the all-rates row first, then one per rate ascending. Only
// the first row carries a counter account. kdv_tanimlar and genel let a caller reuse data it has
// already loaded; when left out, each is read from the company's files.
QList<Json> genel_satirlari(const QString& firma, const QString& yon, const QList<Json>& ekler,
                            const std::optional<QList<Json>>& kdv_tanimlar, const std::optional<GenelTanimlar>& genel) {
    const GenelTanimlar g = genel ? *genel : genel_tanimlar(firma);
    const QList<Json> hucreler = kdv_tanimlar ? *kdv_tanimlar : _kdv_hucreleri(firma);
    const QString tur = kdv_turu(yon);
    auto hesap = [](const Json& h) { return _kodlu(h) ? hesap_alani(h) : _bos_hesap(); };
    QList<Json> satirlar;
    const Json hepsi = g.value({yon, HEPSI});
    satirlar << Json{{"oran", _s(HEPSI)}, {"matrah", hesap(json_al(hepsi, "matrah"))}, {"karsi", hesap(json_al(hepsi, "karsi"))}};
    for (const double oran : genel_oranlar(g, yon, ekler)) {
        const OranAnahtari a = oran_anahtari(Json(oran));
        Json s = Json::object();
        s["oran"] = oran;
        // A zero-rate row has no "kdv" field at all, while a taxed row without a VAT account has
        // an empty one. This keeps "not applicable" apart from "not chosen yet".
        if (oran != 0) {
            Json kdv = _bos_hesap();
            for (const Json& h : hucreler) {
                const auto ho = fatura_akis::_oran_anahtari(json_al(h, "oran"));
                // Half of the two-decimal step is allowed as tolerance: 20.004 matches rate 20,
                // 20.01 does not. The first cell with the right kind and a filled code wins.
                if (ho && std::abs(*ho - oran) < 0.005 && _metin(h, "tur") == tur && _kodlu(json_al(h, "hesap"))) {
                    kdv = hesap_alani(json_al(h, "hesap"));
                    break;
                }
            }
            s["kdv"] = kdv;
        }
        s["matrah"] = hesap(json_al(g.value({yon, a.kisa()}), "matrah"));
        // A counter account found on a rate row is not shown, in line with genel_karsi, which does
        // not use it either.
        s["karsi"] = _bos_hesap();
        satirlar << s;
    }
    return satirlar;
}

// Sets one cell of the general table, or clears it when kod is blank. All refusals come before
// _yaz, so a rejected value leaves the file as it was.
QString genel_hucre_yaz(const QString& firma, const QString& yon, const Json& oran, const QString& alan,
                        const QString& kod) {
    if (yon != GIDER && yon != GELIR) throw DegerHatasi(QStringLiteral("Yön gider ya da gelir olmalı."));
    if (!GENEL_ALANLARI().contains(alan)) throw DegerHatasi(QStringLiteral("Tanınmayan alan: %1").arg(_r(Json(_s(alan)))));
    OranAnahtari a = oran_anahtari(oran);
    if (!a.var()) throw DegerHatasi(QStringLiteral("KDV oranı 0 ile 100 arasında olmalı: %1").arg(_r(oran)));
    const bool karsi = alan == u"karsi";
    // The counter account belongs to the document and not to one rate, so it goes to the all-rates
    // row. The rate passed in still has to be readable.
    if (karsi) a = oran_anahtari(Json(_s(HEPSI)));
    const QString etiket = QStringList{_yon_basligi(yon), oran_etiketi(a), karsi ? QStringLiteral("karşı hesap")
                                                                                : QStringLiteral("matrah")}
                               .join(QStringLiteral(" · "));
    const QString k = kod.trimmed();
    Json hesap;
    // The chart is consulted only when a code is given, so a cell can be cleared even while the
    // company has no chart.
    if (!k.isEmpty()) hesap = _hesap_dogrula(k, _yapraklar(firma), etiket);

    Json dosya = _oku(firma);
    const Json& eski = json_al(dosya, "genel");
    // Both directions are rebuilt from their object rows, so stray values in the lists, and
    // anything else under "genel", do not survive the save.
    Json genel = Json::object();
    for (const auto& [y, ad] : YONLER()) {
        Json l = Json::array();
        const Json& el = json_al(eski, y.toUtf8().constData());
        if (el.is_array())
            for (const Json& s : el)
                if (s.is_object()) l.push_back(s);
        genel[_s(y)] = std::move(l);
    }
    Json& liste = genel[_s(yon)];
    Json* satir = nullptr;
    for (Json& s : liste)
        if (oran_anahtari(json_al(s, "oran")) == a) {
            satir = &s;
            break;
        }
    if (!satir) {
        liste.push_back(Json{{"oran", _oran_degeri(a)}});
        // Taken after push_back, because growing the array may move its elements.
        satir = &liste.back();
    }
    const char* ak = karsi ? "karsi" : "matrah";
    const char* obur = karsi ? "matrah" : "karsi";
    if (!k.isEmpty()) {
        if (_metin(hesap_alani(json_al(*satir, obur)), "kod") == k)
            throw DegerHatasi(
                QStringLiteral("%1: matrah ve karşı hesap aynı olamaz — fişin iki bacağı aynı hesaba yazılamaz.").arg(etiket));
        (*satir)[ak] = hesap;
    } else {
        satir->erase(ak);
    }
    // Rows left without any account are dropped. This also removes the blank row added just above
    // when the cleared cell had never been stored.
    QList<Json> kalan;
    for (const Json& s : liste)
        if (_kodlu(hesap_alani(json_al(s, "matrah"))) || _kodlu(hesap_alani(json_al(s, "karsi")))) kalan << s;
    // Stability matters for rows of equal rate: genel_tanimlar takes the first one, so swapping
    // them would change which account applies.
    std::stable_sort(kalan.begin(), kalan.end(), _oran_kucuk);
    Json yeni = Json::array();
    for (const Json& s : kalan) yeni.push_back(s);
    // liste refers into genel, so it has to be filled before genel is moved into dosya.
    liste = std::move(yeni);
    dosya["genel"] = std::move(genel);
    return _yaz(firma, dosya);
}

// VAT accounts are not kept in this module's file; the write goes to the invoice definitions. The
// all-rates mark and unreadable rates are refused along with zero, since a VAT cell needs one
// specific rate.
QString kdv_hucre_yaz(const QString& firma, const QString& yon, const Json& oran, const QString& kod) {
    const OranAnahtari a = oran_anahtari(oran);
    if (!a.oran() || a.deger == 0)
        throw DegerHatasi(QStringLiteral("%0 (KDV'siz) satırda KDV tutarı olmaz — KDV hesabı seçilmez."));
    return fatura_akis::kdv_hucresi_yaz(firma, Json(a.deger), kdv_turu(yon), kod.trimmed());
}

// ---- Resolution ----------------------------------------------------------------------------

Tanim tanim_oku(const QString& firma) {
    // One read serves both parts, so they come from the same state of the file. Each part is
    // handed over as a value even if absent, which keeps the two helpers from reading the file
    // again.
    const Json dosya = _oku(firma);
    Tanim t;
    t.genel = genel_tanimlar(firma, json_al(dosya, "genel"));
    t.ozel = ozel_tanimlar(firma, json_al(dosya, "ozel"));
    return t;
}

// For each line the order is: account picked by hand on the line, picked by hand on the document,
// special rule, general definition. The counter account follows the same order without the line
// step. Matching rules are collected once, in their order, and returned in uyanlar.
BelgeCozumu belge_cozumu(const Json& kayit, const QList<SatirOrani>& satirlar, const Tanim& tanim) {
    BelgeCozumu c;
    const QString yon = _yon(kayit);
    for (const Json& k : tanim.ozel)
        if (kural_uydu(k, kayit)) c.uyanlar << k;
    const Json& satir_hesaplari = json_al(kayit, "satir_hesaplari");
    const Json& belge_hesabi = json_al(kayit, "hesap");
    const auto elle = [](const Json& h, const char* kaynak) {
        return Cozulen{_metin(h, "kod").trimmed(), _metin(h, "ad").trimmed(), QString::fromUtf8(kaynak),
                       QStringLiteral("elle")};
    };
    for (const auto& [anahtar, oran] : satirlar) {
        const Json& kendi = json_al(satir_hesaplari, anahtar.toUtf8().constData());
        Cozulen h;
        // An account stored with "kural" or "genel" as its source fails this test and is worked
        // out afresh, so changed definitions reach documents that were resolved earlier.
        if (elle_mi(kendi)) {
            h = elle(kendi, "elle · bu satır");
        } else if (elle_mi(belge_hesabi)) {
            h = elle(belge_hesabi, "elle · bu belge");
        } else if (const OzelSecim o = ozel_matrah(c.uyanlar, _oran_json(oran)); !o.kod.isEmpty()) {
            h = {o.kod, o.ad, tanim_kaynak_metni(o.tanim), QStringLiteral("kural")};
        } else if (const KaynakliHesap g = genel_matrah(tanim.genel, yon, _oran_json(oran)); !g.kod.isEmpty()) {
            h = {g.kod, g.ad, g.kaynak, QStringLiteral("genel")};
        }
        // A line for which nothing was found still gets an entry, with an empty code, so that the
        // caller can see it is unresolved.
        c.hesap.insert(anahtar, h);
    }
    const Json& karsi = json_al(kayit, "karsi");
    if (elle_mi(karsi)) {
        c.karsi = elle(karsi, "elle · bu belge");
    } else if (const OzelSecim o = ozel_karsi(c.uyanlar); !o.kod.isEmpty()) {
        c.karsi = {o.kod, o.ad, tanim_kaynak_metni(o.tanim), QStringLiteral("kural")};
    } else if (const KaynakliHesap g = genel_karsi(tanim.genel, yon); !g.kod.isEmpty()) {
        c.karsi = {g.kod, g.ad, g.kaynak, QStringLiteral("genel")};
    }
    return c;
}

// ---- Special definitions -------------------------------------------------------------------

QList<Json> kural_alan_degerleri(const Json& kayit, const QString& alan) {
    // Gives the values a condition on this field is tried against; kural_uydu needs just one of
    // them to fit. An unknown field gives an empty list, which makes the condition fail.
    const auto m = [&](const char* a) { return Json(_s(_metin(kayit, a))); };
    if (alan == HEPSI) return {m("satici"), m("vkn"), m("belge_no"), m("notu")};
    if (alan == u"satici") return {m("satici")};
    if (alan == u"vkn") return {m("vkn")};
    if (alan == u"belge_no") return {m("belge_no")};
    if (alan == u"notu") return {m("notu")};
    if (alan == u"dosya") return {m("kaynak_dosya")};
    if (alan == u"tur") {
        const QString tur = _metin(kayit, "tur");
        QString etiket;
        for (const auto& [k, e] : serbest_fis_aktarim::TUR_ETIKETLERI())
            if (k == tur) etiket = e;
        // Label and stored key are both offered, so a condition may be written with either.
        return {Json(_s(etiket)), Json(_s(tur))};
    }
    // Passed on as a number and not as text, so amount conditions have a numeric value to compare.
    if (alan == u"toplam") return {Json(serbest_fis_aktarim::kayit_brut(kayit))};
    if (alan == u"tarih") {
        // Assumes year-month-day text and drops any time part. The second value rearranges it as
        // day.month.year, so a condition can use either form; with fewer than ten characters the
        // second value is empty.
        const QString gun = _metin(kayit, "tarih").left(10);
        QString tr;
        if (gun.size() == 10) tr = gun.mid(8, 2) + u'.' + gun.mid(5, 2) + u'.' + gun.left(4);
        return {Json(_s(gun)), Json(_s(tr))};
    }
    if (alan == u"yon") return {Json(_yon(kayit) == GELIR ? "Gelir" : "Gider")};
    return {};
}

// All conditions must hold, and each holds when any value of its field fits.
bool kural_uydu(const Json& kural, const Json& kayit) {
    const Json& kosullar = json_al(kural, "kosullar");
    if (!kosullar.is_array()) return false;
    bool herhangi = false;
    for (const Json& k : kosullar) {
        if (!k.is_object()) continue;
        herhangi = true;
        const QList<Json> degerler = kural_alan_degerleri(kayit, _metin(k, "alan"));
        if (degerler.isEmpty()) return false;
        const QString tip = _metin(k, "tip");
        const QVariant d1 = kosul::json_deger(json_al(k, "deger")), d2 = kosul::json_deger(json_al(k, "deger2"));
        const bool tutar = std::any_of(degerler.begin(), degerler.end(), [&](const Json& v) {
            return kosul::kosul_uydu(tip, kosul::json_deger(v), d1, d2);
        });
        if (!tutar) return false;
    }
    // A rule without a single usable condition matches nothing; returning true here would let it
    // claim every document.
    return herhangi;
}

// Normalises the per-rate accounts of a rule. Keys that read as the same rate become one, and the
// first of them in iteration order is kept. The all-rates mark, unreadable rates and accounts
// without a code are left out, so an empty result means the rule has no per-rate account.
Json _oranlar_alani(const Json& ham) {
    Json l = Json::object();
    if (!ham.is_object()) return l;
    for (auto it = ham.begin(); it != ham.end(); ++it) {
        const OranAnahtari a = oran_anahtari(Json(it.key()));
        if (!a.oran()) continue;
        const Json h = hesap_alani(it.value());
        if (!_kodlu(h)) continue;
        const std::string k = _s(a.kisa());
        if (!l.contains(k)) l[k] = h;
    }
    return l;
}

// Loads the rules in the order in which they are tried. Rules without conditions are skipped, and
// the accounts come out normalised, so later code can rely on each field being present.
QList<Json> ozel_tanimlar(const QString& firma, const std::optional<Json>& ham) {
    const Json ozel = ham ? *ham : json_al(_oku(firma), "ozel");
    QList<Json> l;
    if (!ozel.is_array()) return l;
    int sira_no = 0;
    for (const Json& e : ozel) {
        // Counted before any entry is skipped, so the fallback order is the entry's place in the
        // file: the third entry gets 3 even if the second is dropped.
        ++sira_no;
        if (!e.is_object()) continue;
        Json kosullar = Json::array();
        const Json& ks = json_al(e, "kosullar");
        if (ks.is_array())
            for (const Json& k : ks)
                if (k.is_object()) kosullar.push_back(k);
        if (kosullar.empty()) continue;
        long long sira = sira_no;
        const Json& s = json_al(e, "sira");
        if (s.is_number() && std::isfinite(s.get<double>())) {
            // A fraction is cut off, so 2.7 becomes 2. Order numbers kept as text are accepted
            // too, and one that cannot be read leaves the file position in force.
            sira = static_cast<long long>(s.get<double>());
        } else if (s.is_string()) {
            bool tamam = false;
            const long long n = qs(s.get<std::string>()).trimmed().toLongLong(&tamam);
            if (tamam) sira = n;
        }
        l << Json{{"sira", sira},
                  {"ad", _s(_metin(e, "ad").trimmed())},
                  {"kosullar", std::move(kosullar)},
                  {"matrah", hesap_alani(json_al(e, "matrah"))},
                  {"karsi", hesap_alani(json_al(e, "karsi"))},
                  {"matrah_oranlar", _oranlar_alani(json_al(e, "matrah_oranlar"))}};
    }
    // Rules with the same order number keep their file order, which decides between them because
    // the first suitable rule wins.
    std::stable_sort(l.begin(), l.end(),
                     [](const Json& a, const Json& b) { return a["sira"].get<long long>() < b["sira"].get<long long>(); });
    return l;
}

// Goes rule by rule, and within a rule tries the rate's own account before the one for all rates.
// So if rule 1 sets 770 for all rates and rule 2 sets 740 for rate 20, a line at 20 gets 770. A
// rule that has neither passes the question to the next one.
OzelSecim ozel_matrah(const QList<Json>& uyanlar, const Json& oran) {
    const OranAnahtari a = oran_anahtari(oran);
    const std::string anahtar = a.oran() ? _s(a.kisa()) : std::string();
    for (const Json& k : uyanlar) {
        if (!anahtar.empty()) {
            const Json h = json_al(_oranlar_alani(json_al(k, "matrah_oranlar")), anahtar.c_str());
            if (_kodlu(h)) return {_metin(h, "kod"), _metin(h, "ad"), k};
        }
        const Json h = hesap_alani(json_al(k, "matrah"));
        if (_kodlu(h)) return {_metin(h, "kod"), _metin(h, "ad"), k};
    }
    return {};
}

// Searched separately from the base account, so the two may come from different rules: one that
// sets only the base account does not stop a later one from giving the counter account.
OzelSecim ozel_karsi(const QList<Json>& uyanlar) {
    for (const Json& k : uyanlar) {
        const Json h = hesap_alani(json_al(k, "karsi"));
        if (_kodlu(h)) return {_metin(h, "kod"), _metin(h, "ad"), k};
    }
    return {};
}

QString tanim_kaynak_metni(const Json& k) {
    if (!k.is_object() || k.empty()) return {};
    const Json& s = json_al(k, "sira");
    // Converting a NaN or infinite number to an integer is undefined in C++, hence the test; such
    // an order number shows as 0.
    const long long sira = s.is_number() && std::isfinite(s.get<double>()) ? static_cast<long long>(s.get<double>()) : 0;
    const QString ad = _metin(k, "ad").trimmed();
    // Both texts go in through one arg call, so a "%1" inside a rule's name is not taken for a
    // placeholder. Order 2 with the name "Kira" gives "özel tanım #2 Kira".
    return QStringLiteral("özel tanım #%1%2").arg(QString::number(sira), ad.isEmpty() ? QString() : u' ' + ad);
}

QString kural_ozeti(const Json& k) {
    QStringList l;
    const Json& ks = json_al(k, "kosullar");
    if (ks.is_array())
        for (const Json& c : ks) {
            if (!c.is_object()) continue;
            const QString alan = _metin(c, "alan");
            // A field without a known label is shown by its key, so the condition does not vanish
            // from the summary.
            l << kosul::kosul_metni(c, KOSUL_ALAN_ADLARI().value(alan, alan));
        }
    return l.join(QStringLiteral(" ve "));
}

QString hedef_ozeti(const Json& k) {
    QStringList l;
    const Json m = hesap_alani(json_al(k, "matrah"));
    if (_kodlu(m)) l << QStringLiteral("matrah %1").arg(_metin(m, "kod"));
    const Json oranlar = _oranlar_alani(json_al(k, "matrah_oranlar"));
    QList<QPair<double, QString>> sirali;
    for (auto it = oranlar.begin(); it != oranlar.end(); ++it)
        sirali.append({oran_anahtari(Json(it.key())).deger, _metin(it.value(), "kod")});
    // Sorted by number because text order would put "10" before "8".
    std::sort(sirali.begin(), sirali.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [o, kod] : sirali) l << QStringLiteral("%1 → %2").arg(oran_etiketi(Json(o)), kod);
    const Json ka = hesap_alani(json_al(k, "karsi"));
    if (_kodlu(ka)) l << QStringLiteral("karşı %1").arg(_metin(ka, "kod"));
    return l.join(QStringLiteral(" · "));
}

// Gives the index of a rule with the same conditions; satici_tanimi_kur takes a negative result to
// mean there is none.
int ayni_kosullu_tanim(const QList<Json>& kurallar, const Json& kural, int haric) {
    return fatura_akis::ayni_kosullu_kural(kurallar, kural, haric);
}

// Lays the accounts of yeni over eski while conditions and order stay those of eski. Blank fields
// in yeni leave the old value alone, so this cannot clear an account. Per-rate accounts merge rate
// by rate: old 18 → A, 20 → B with new 20 → C gives 18 → A, 20 → C.
Json tanim_birlestir(const Json& eski, const Json& yeni) {
    Json k = eski.is_object() ? eski : Json::object();
    for (const char* alan : {"matrah", "karsi"}) {
        const Json h = hesap_alani(json_al(yeni, alan));
        if (_kodlu(h)) k[alan] = h;
    }
    Json oranlar = _oranlar_alani(json_al(eski, "matrah_oranlar"));
    const Json yeni_oranlar = _oranlar_alani(json_al(yeni, "matrah_oranlar"));
    for (auto it = yeni_oranlar.begin(); it != yeni_oranlar.end(); ++it) oranlar[it.key()] = it.value();
    if (!oranlar.empty()) k["matrah_oranlar"] = std::move(oranlar);
    else k.erase("matrah_oranlar");
    const QString ad = _metin(yeni, "ad").trimmed();
    if (!ad.isEmpty()) k["ad"] = _s(ad);
    return k;
}

// Replaces the whole rule list, so callers pass every rule they want to keep. The list order
// becomes the priority, numbered from 1, and any incoming "sira" is ignored. One bad rule throws
// before the file is touched, so no partial list is saved.
QString ozel_tanim_yaz(const QString& firma, const QList<Json>& kurallar) {
    const QHash<QString, QString> yapraklar = _yapraklar(firma);
    Json liste = Json::array();
    int no = 0;
    for (const Json& ham : kurallar) {
        ++no;
        Json kosullar;
        try {
            kosullar = fatura_akis::_kosullari_dogrula(json_al(ham, "kosullar"), no);
        } catch (const DegerHatasi& e) {
            QString m = e.cumle();
            // The shared check words its refusals for invoice rules; this puts in the term used
            // for the definitions here.
            m.replace(QStringLiteral(". kural:"), QStringLiteral(". özel tanım:"));
            throw DegerHatasi(m);
        }
        for (Json& c : kosullar) {
            for (const char* d : {"deger", "deger2"})
                if (c.contains(d) && c[d].is_string()) c[d] = _s(qs(c[d].get<std::string>()).trimmed());
            const QString alan = _metin(c, "alan");
            if (!KOSUL_ALAN_ADLARI().contains(alan))
                throw DegerHatasi(QStringLiteral("%1. özel tanım: tanınmayan koşul alanı: %2").arg(QString::number(no), _r(json_al(c, "alan"))));
        }
        const QString etiket = QStringLiteral("%1. özel tanım").arg(no);
        Json k = Json::object();
        k["sira"] = no;
        k["ad"] = _s(_metin(ham, "ad").trimmed());
        k["kosullar"] = kosullar;
        QStringList matrahlar;
        const Json m = hesap_alani(json_al(ham, "matrah"));
        // These stay null until an account is chosen, and the checks below use that to tell "not
        // chosen" from "chosen".
        Json matrah, karsi;
        if (_kodlu(m)) {
            matrah = _hesap_dogrula(_metin(m, "kod"), yapraklar, etiket + QStringLiteral(" · matrah"));
            matrahlar << _metin(m, "kod");
        }
        const Json ka = hesap_alani(json_al(ham, "karsi"));
        if (_kodlu(ka)) karsi = _hesap_dogrula(_metin(ka, "kod"), yapraklar, etiket + QStringLiteral(" · karşı hesap"));
        Json oranlar = Json::object();
        const Json temiz = _oranlar_alani(json_al(ham, "matrah_oranlar"));
        for (auto it = temiz.begin(); it != temiz.end(); ++it) {
            oranlar[it.key()] = _hesap_dogrula(
                _metin(it.value(), "kod"), yapraklar,
                QStringLiteral("%1 · %2 matrahı").arg(etiket, oran_etiketi(Json(it.key()))));
            matrahlar << _metin(it.value(), "kod");
        }
        if (matrah.is_null() && karsi.is_null() && oranlar.empty())
            throw DegerHatasi(QStringLiteral("%1: en az bir hesap seçilmeli (matrah — bütün oranlar ya da bir oranın — veya "
                                             "karşı hesap).")
                                  .arg(etiket));
        // Compared with the all-rates account and with each per-rate account, since any of them
        // may end up opposite the counter account in a voucher.
        if (!karsi.is_null() && matrahlar.contains(_metin(karsi, "kod")))
            throw DegerHatasi(
                QStringLiteral("%1: matrah ve karşı hesap aynı olamaz — fişin iki bacağı aynı hesaba yazılamaz.").arg(etiket));
        if (!matrah.is_null()) k["matrah"] = matrah;
        if (!oranlar.empty()) k["matrah_oranlar"] = oranlar;
        if (!karsi.is_null()) k["karsi"] = karsi;
        liste.push_back(std::move(k));
    }
    // Read only after every rule has passed, and needed so that the "genel" part is written back
    // along with the new list.
    Json dosya = _oku(firma);
    dosya["ozel"] = std::move(liste);
    return _yaz(firma, dosya);
}

// Builds the condition that recognises a document's supplier, with a short display name. The tax
// number is preferred because a name may be spelled differently from one document to the next. A
// null condition means the document identifies no supplier.
QPair<Json, QString> satici_kosulu(const Json& kayit) {
    QString rakam;
    for (const QChar c : _metin(kayit, "vkn"))
        if (c >= u'0' && c <= u'9') rakam += c;
    const QString satici = _metin(kayit, "satici").trimmed();
    // A VKN has 10 digits and a TCKN 11; any other count is taken as unusable and the name is
    // tried instead.
    if (rakam.size() == 10 || rakam.size() == 11)
        return {Json{{"alan", "vkn"}, {"tip", "icerir"}, {"deger", _s(rakam)}},
                satici.isEmpty() ? QStringLiteral("VKN %1").arg(rakam) : satici.left(40)};
    if (!satici.isEmpty()) {
        const QString anahtar = fatura_akis::unvan_anahtari(satici);
        if (!anahtar.isEmpty())
            return {Json{{"alan", "satici"}, {"tip", "icerir"}, {"deger", _s(anahtar)}}, satici.left(40)};
    }
    return {Json(), QString()};
}

// Tells whether a rule already answers for this role and rate, as ozel_matrah and ozel_karsi
// would: an all-rates base account answers for every rate. When asked about all rates, a single
// per-rate account is enough, since it would win for that rate.
bool _hedef_tanimli(const Json& k, const QString& rol, const Json& oran) {
    if (rol == u"karsi") return _kodlu(hesap_alani(json_al(k, "karsi")));
    if (_kodlu(hesap_alani(json_al(k, "matrah")))) return true;
    const Json oranlar = _oranlar_alani(json_al(k, "matrah_oranlar"));
    const OranAnahtari a = oran_anahtari(oran);
    if (a.hepsi()) return !oranlar.empty();
    if (a.oran()) return oranlar.contains(_s(a.kisa()));
    return false;
}

// Creates or updates one rule per supplier found in the selected documents, so that they get the
// given account. It works on a copy of the rules and writes nothing; the new list and the counts
// come back in the result.
SaticiKurulumu satici_tanimi_kur(const QList<Json>& kurallar, const QList<Json>& kayitlar, const QString& rol,
                                 const Json& oran, const QString& kod, const QString& ad) {
    SaticiKurulumu s;
    s.kurallar = kurallar;
    struct Grup {
        Json kosul;
        QString ad;
        QList<Json> belgeler;
    };
    // A list and not a hash, so new rules are added in the order in which their suppliers first
    // appear.
    QList<QPair<QPair<QString, QString>, Grup>> gruplar;
    for (const Json& k : kayitlar) {
        const auto [kosul_, isim] = satici_kosulu(k);
        if (kosul_.is_null()) {
            ++s.saticisiz;
            continue;
        }
        const QPair<QString, QString> anahtar{_metin(kosul_, "alan"), kosul::katla(_metin(kosul_, "deger"))};
        auto it = std::find_if(gruplar.begin(), gruplar.end(), [&](const auto& g) { return g.first == anahtar; });
        if (it == gruplar.end()) {
            gruplar.append({anahtar, Grup{kosul_, isim, {}}});
            // Looked up again because append may reallocate the list and invalidate the earlier
            // iterator.
            it = gruplar.end() - 1;
        }
        it->second.belgeler << k;
    }
    const Json hesap{{"kod", _s(kod.trimmed())}, {"ad", _s(ad.trimmed())}};
    const OranAnahtari a = oran_anahtari(oran);
    for (const auto& [anahtar, g] : gruplar) {
        const Json aranan{{"kosullar", Json::array({g.kosul})}};
        int i = ayni_kosullu_tanim(s.kurallar, aranan);
        if (i < 0) {
            // The order number is provisional; the loop at the end numbers the whole list.
            s.kurallar << Json{{"sira", 0},       {"ad", _s(g.ad)},        {"kosullar", Json::array({g.kosul})},
                               {"matrah", _bos_hesap()}, {"karsi", _bos_hesap()}};
            i = int(s.kurallar.size()) - 1;
            ++s.acilan;
        } else {
            ++s.guncellenen;
        }
        Json& t = s.kurallar[i];
        if (rol == u"karsi") {
            t["karsi"] = hesap;
        } else {
            // If no document of the supplier has more than one line and the rule has no per-rate
            // accounts, the account is set for all rates. If one document has, say, lines at 10
            // and 20, an account chosen for 20 goes to rate 20 only and leaves the other line
            // alone.
            const bool tek_oranli = std::all_of(g.belgeler.begin(), g.belgeler.end(), [](const Json& b) {
                return serbest_fis_aktarim::kayit_satirlari(b).first.size() <= 1;
            });
            Json oranlar = _oranlar_alani(json_al(t, "matrah_oranlar"));
            if (a.hepsi()) {
                t["matrah"] = hesap;
                // ozel_matrah prefers per-rate accounts, so leaving them would keep the old
                // accounts in force for those rates.
                t.erase("matrah_oranlar");
            } else if (tek_oranli && oranlar.empty()) {
                t["matrah"] = hesap;
            } else if (a.oran()) {
                oranlar[_s(a.kisa())] = hesap;
                t["matrah_oranlar"] = oranlar;
            }
        }
        // An earlier rule that answers the same question and matches one of these documents would
        // win over this one. Moving in front of the first such rule is enough, as that also puts
        // it ahead of all later ones: from index 5 to 2, the rules at 2, 3 and 4 each shift back
        // by one.
        for (int j = 0; j < i; ++j) {
            const Json& onceki = s.kurallar[j];
            if (!_hedef_tanimli(onceki, rol, oran)) continue;
            if (std::none_of(g.belgeler.begin(), g.belgeler.end(), [&](const Json& b) { return kural_uydu(onceki, b); }))
                continue;
            s.kurallar.move(i, j);
            ++s.one_alinan;
            break;
        }
    }
    // Numbers follow the final positions because ozel_tanimlar sorts by "sira"; without this, new
    // rules would all carry 0 and moved ones their old place.
    for (int i = 0; i < s.kurallar.size(); ++i) s.kurallar[i]["sira"] = i + 1;
    return s;
}

} // namespace cekirdek::serbest_tanim
