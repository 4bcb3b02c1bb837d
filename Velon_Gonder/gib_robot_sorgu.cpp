// The tax-portal robot's client queries: with the client's own Digital Tax Office password it
// opens each screen as a user would and asks that screen's service for its data through the
// portal's session: e-notifications (documents only on request, never opening one), debts,
// registry data and the latest tax plate.
#include "Velon_Gonder/gib_robot.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/atomik_dosya.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/beyanname/gib_sorgu.h"
#include "Cekirdek/cari/musteri_sifre.h"
#include "Velon_Gonder/kayitlar.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sayfa.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace gib_robot {

namespace vr = velon_robot;

namespace {

constexpr int _SAYFA = 500;

// The link fetch: the body as Base64, encoded in slices.
const QString INDIR_BETIGI = QStringLiteral(R"JS(
var adres = arguments[0], bitti = arguments[arguments.length - 1];
var t = null;
try { t = window.sessionStorage.getItem('token'); } catch (e) {}
if (!t) { try { t = window.localStorage.getItem('token'); } catch (e) {} }
var o = {};
if (t) o.headers = {'Authorization': 'Bearer ' + t};
fetch(adres, o).then(function (r) {
  if (r.status !== 200) { bitti([r.status, '']); return; }
  return r.arrayBuffer().then(function (b) {
    var u = new Uint8Array(b), p = [];
    for (var i = 0; i < u.length; i += 32768) p.push(String.fromCharCode.apply(null, u.subarray(i, i + 32768)));
    bitti([200, btoa(p.join(''))]);
  });
}).catch(function (e) { bitti([0, String(e)]); });
)JS");

Json sayfali(const char* sirala, const char* tur, int boy) {
    return Json{{"meta",
                 {{"pagination", {{"pageNo", 1}, {"pageSize", boy}}},
                  {"sortFieldName", sirala},
                  {"sortType", tur},
                  {"filters", Json::array()}}}};
}

// One shared empty array, so that "list or nothing" expressions have a lasting object on both
// sides. With a temporary on one side the expression would yield a copy, and _belgeler keeps
// pointers to the rows it loops over after the loop has ended.
const Json& bos_dizi() {
    static const Json b = Json::array();
    return b;
}

// Looks a member up without ever throwing or inserting: a non-object or a missing name gives one
// shared null value, so calls can be nested, as in alt(alt(j, "data"), ad). The result refers into
// j, which must therefore outlive it.
const Json& alt(const Json& j, const char* ad) {
    static const Json yok;
    if (!j.is_object()) return yok;
    const auto it = j.find(ad);
    return it == j.end() ? yok : *it;
}

// A member that may stand in the answer itself or under its `data`.
const Json& cevaptan(const Json& j, const char* ad) {
    // A null member counts as missing, so {"borclar": null, "data": {"borclar": [1]}} gives the
    // inner list. If neither place has it, the result is the shared null and callers must check
    // the type before they loop.
    const Json& d = alt(j, ad);
    return d.is_null() ? alt(alt(j, "data"), ad) : d;
}

// Keeps the digits in their order and drops everything else: "12 34-5" becomes "12345", and text
// without digits becomes empty.
QString rakamlar(const QString& s) {
    QString r;
    for (const QChar c : s)
        if (c.isDigit()) r += c;
    return r;
}

// Writes through a temporary name, so a reader does not meet a half-written file under the final
// one. Failure is thrown as GibHatasi with the path and the cause; on success the same path comes
// back, for _levha to report.
QString yaz_dosya(const QString& yol, const QByteArray& icerik) {
    const altyapi::YazmaSonucu s = altyapi::atomik_yaz(yol, icerik, QStringLiteral(".tmp"));
    if (!s) throw GibHatasi(QStringLiteral("dosya yazılamadı: %1 (%2)").arg(QDir::toNativeSeparators(yol), s.hata));
    return yol;
}

// Reads only the date part: "05/03/2025 14:22" is cut to its first ten characters and matches the
// first pattern. The day comes before the month in each pattern. Text that fits none gives an
// invalid QDate, which levha_sec ranks lowest.
QDate onay_tarihi(const QString& metin) {
    const QString t = metin.trimmed().left(10);
    for (const char* b : {"dd/MM/yyyy", "d/M/yyyy", "dd.MM.yyyy", "d.M.yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(b));
        if (d.isValid()) return d;
    }
    return {};
}

} // namespace

// The queries that need one request: the screen to open, the service to ask and the request body.
// sorgula tests EKRANLAR first and comes here for the other names, so a new single-request query
// needs an entry here and a branch for its progress line there.
const QMap<QString, Sorgu>& SORGULAR() {
    static const QMap<QString, Sorgu> s{
        {QStringLiteral("tebligat"),
         {QStringLiteral("/e-tebligat"), QStringLiteral("/etebligat/etebligat/tebligat-listele"),
          sayfali("tebligZamani", "DESC", _SAYFA)}},
        {QStringLiteral("borc"),
         {QStringLiteral("/odeme-borc-islemleri"), QStringLiteral("/payment/api/debtinformation/true"),
          sayfali("vdAdi", "ASC", _SAYFA)}},
    };
    return s;
}

// The queries that need several requests have only their screen here; _sicil and _levha make the
// requests themselves.
const QMap<QString, QString>& EKRANLAR() {
    static const QMap<QString, QString> e{{QStringLiteral("sicil"), QStringLiteral("/sicil-bilgilerim")},
                                          {QStringLiteral("levha"), QStringLiteral("/e-vergi-levhalarim")}};
    return e;
}

// The usual body for the registry and tax plate lists: first page, 50 rows, ascending. The sort
// field is set afterwards because sayfali takes plain C strings while this name arrives as a
// QString. Callers add their own "data" member beside "meta".
Json _LISTE_META(const QString& sirala) {
    Json m = sayfali("id", "ASC", 50);
    m["meta"]["sortFieldName"] = altyapi::ss(sirala);
    return m;
}

// Fetches the link inside the page, so the request carries the portal session and its token. The
// script answers [status, Base64 text]; its slices keep the argument list of fromCharCode short,
// so 70000 bytes go as 32768, 32768 and 4464. Status 0 stands for a network or driver failure, and
// bytes come back only with status 200.
std::pair<int, QByteArray> _baglanti_indir(Surucu& s, const QString& adres) {
    QJsonArray c;
    try {
        c = s.async_betik(INDIR_BETIGI, QJsonArray{adres}).toArray();
    } catch (const vr::SurucuHatasi&) {
        return {0, {}};
    }
    // An answer that is not an array becomes an empty QJsonArray here; reading past its end gives
    // 0, so it too is reported as a failed download.
    const int durum = c.at(0).toInt();
    if (durum != 200) return {durum, {}};
    return {200, QByteArray::fromBase64(c.at(1).toString().toLatin1())};
}

// Picks the row with the latest approval date and returns its index, or -1 for an empty list. For
// the dates unreadable, 03/02/2025, 10/04/2025, 10/04/2025 the choice moves from 0 to 1 to 2 and
// stays at 2.
int levha_sec(const Json& satirlar) {
    int secilen = -1;
    QDate en;
    for (int i = 0; i < int(satirlar.size()); ++i) {
        const QDate d = onay_tarihi(_metin(satirlar[size_t(i)], "OnayZamani"));
        // An unreadable date counts as the earliest; among equal dates the first row stays.
        if (secilen < 0 || (d.isValid() && (!en.isValid() || d > en))) {
            secilen = i;
            en = d;
        }
    }
    return secilen;
}

// Downloads one notification in three steps per part: list the main document and its attachments,
// ask for a link to each, fetch the link. The first failing step throws and ends this
// notification; _belgeler catches it and goes on with the next. Returns the file names without the
// folder.
QStringList _belge_indir(Surucu& s, const Json& t, const QString& dizin) {
    const IstekSonucu liste = _istek(s, QStringLiteral("/etebligat/etebligat/belge-ek-listele"),
                                     Json{{"tebligId", alt(t, "tebligId")}, {"tebligSecureId", alt(t, "tebligSecureId")}});
    if (!liste.cevap) throw GibHatasi(liste.sebep);
    QList<std::pair<Json, QString>> parcalar;
    // The main document goes first and without a suffix. Attachments are numbered by the rows that
    // are objects, so a malformed row leaves no gap: the names end in " - Ek 1", " - Ek 2" and so
    // on.
    if (const Json& ana = cevaptan(*liste.cevap, "tebligBelge"); ana.is_object()) parcalar.append({ana, QString()});
    const Json& ekler = cevaptan(*liste.cevap, "ekler");
    int no = 0;
    for (const Json& e : ekler.is_array() ? ekler : bos_dizi())
        if (e.is_object()) parcalar.append({e, QStringLiteral(" - Ek %1").arg(++no)});

    QStringList adlar;
    for (const auto& [p, ek] : parcalar) {
        const Json govde{{"data",
                          {{"id", alt(p, "id")},
                           {"secureId", alt(p, "secureId")},
                           {"belgeTip", alt(p, "belgeTip")},
                           {"tarafId", alt(t, "tarafId")},
                           {"tarafSecureId", alt(t, "tarafSecureId")},
                           {"uzanti", alt(p, "uzanti")},
                           {"belgeAdi", alt(p, "adi")}}}};
        const IstekSonucu r = _istek(s, QStringLiteral("/etebligat/etebligat/belge-getir"), govde);
        // The link is taken from the top of the answer, or from "data" when it is empty there.
        // With no answer at all it stays empty, and the request's own reason is thrown below.
        const QString baglanti = r.cevap ? _metin(*r.cevap, "reportLink").isEmpty() ? _metin(alt(*r.cevap, "data"), "reportLink")
                                                                                     : _metin(*r.cevap, "reportLink")
                                         : QString();
        if (baglanti.isEmpty())
            throw GibHatasi(r.sebep.isEmpty() ? QStringLiteral("belge bağlantısı gelmedi") : r.sebep);
        const auto [durum, bayt] = _baglanti_indir(s, baglanti);
        if (durum != 200) throw GibHatasi(QStringLiteral("belge indirilemedi (%1)").arg(durum));
        auto [icerik, uzanti] = cekirdek::gib_sorgu::zarftan_pdf(bayt);
        const QString kendi = _metin(p, "uzanti").trimmed().toLower();
        // The portal's own extension is used only when the unpacked content is not a PDF and the
        // portal names something other than PDF: "ZIP" gives "zip". It becomes part of a file
        // name, hence the pass through _guvenli.
        if (uzanti != QLatin1String("pdf") && !kendi.isEmpty() && kendi != QLatin1String("pdf"))
            uzanti = cekirdek::beyanname_takip::_guvenli(kendi).toLower();
        const QString ad = cekirdek::gib_sorgu::belge_dosya_adi(t, ek) + QLatin1Char('.') + uzanti;
        yaz_dosya(QDir(dizin).filePath(ad), icerik);
        adlar << ad;
    }
    return adlar;
}

// Selects the notifications, then downloads them one by one, and returns a map from tebligId to
// the saved file names. One that fails is logged and gets no entry, so a missing key means that
// its documents did not arrive in this run.
Json _belgeler(Surucu& s, const Json& liste, const QString& dizin, const QStringList& idler, bool oto) {
    Json harita = Json::object();
    altyapi::klasor_olustur(dizin);
    const QStringList mevcut = QDir(dizin).entryList(QDir::Files);
    // These pointers lead into liste, which the caller must keep alive and unchanged until the
    // downloads are done.
    QList<const Json*> secilen;
    for (const Json& t : liste.is_array() ? liste : bos_dizi()) {
        if (!t.is_object()) continue;
        // An id asked for by name skips both tests below, so its documents are fetched again even
        // when files for it exist.
        if (idler.contains(_metin(t, "tebligId"))) {
            secilen << &t;
            continue;
        }
        // The automatic mode takes only notifications that already carry a reading time; the
        // unread ones are left alone.
        if (!oto || _metin(t, "mukellefOkumaZamani").trimmed().isEmpty()) continue;
        const QString taban = cekirdek::gib_sorgu::belge_dosya_adi(t);
        bool var = false;
        // The stem is compared as a prefix because the extension is known only after a download.
        // The folder was listed once before the loop, so files saved in this run do not affect the
        // choice.
        for (const QString& ad : mevcut)
            if (ad.startsWith(taban)) var = true;
        if (!var) secilen << &t;
    }
    int inen = 0;
    for (int i = 0; i < secilen.size(); ++i) {
        _yaz(QStringLiteral("  … belge %1/%2 indiriliyor").arg(i + 1).arg(secilen.size()));
        try {
            const QStringList adlar = _belge_indir(s, *secilen[i], dizin);
            Json l = Json::array();
            for (const QString& a : adlar) l.push_back(altyapi::ss(a));
            harita[altyapi::ss(_metin(*secilen[i], "tebligId"))] = l;
            if (!adlar.isEmpty()) ++inen;
        } catch (...) {
            _yaz(QStringLiteral("  [!] belge alınamadı: %1").arg(_hata_cumlesi()));
        }
    }
    if (!secilen.isEmpty()) _yaz(QStringLiteral("[OK] %1 belge indirildi").arg(inen));
    return harita;
}

// Collects the registry data from several services. Only the personal data is required and throws
// when it is missing; the others leave an empty value or no key, so one silent service does not
// cost the rest.
Json _sicil(Surucu& s) {
    const IstekSonucu kisisel = _istek(s, QStringLiteral("/api/sicil-bilgileri/kisisel-bilgiler"));
    if (!kisisel.cevap) throw GibHatasi(kisisel.sebep);
    Json v{{"kisisel", *kisisel.cevap}};
    const IstekSonucu iletisim = _istek(s, QStringLiteral("/api/sicil-bilgileri/get-iletisim-bilgileri"));
    v["iletisim"] = iletisim.cevap ? *iletisim.cevap : Json::object();

    const IstekSonucu sube = _istek(s, QStringLiteral("/api/sube-bilgileri/mukellef-sube-listesi"),
                                    _LISTE_META(QStringLiteral("isyeriNitelikText")));
    Json subeler = Json::array();
    const Json* merkez = nullptr;
    const Json* ilk_faal = nullptr;
    // merkez and ilk_faal will point into this answer, so sube has to stay alive until the
    // activities have been requested.
    const Json& ham = sube.cevap ? cevaptan(*sube.cevap, "subeBilgiDTO") : bos_dizi();
    for (const Json& b : ham.is_array() ? ham : bos_dizi()) {
        if (!b.is_object()) continue;
        Json k = Json::object();
        // Only these fields are copied, and a null becomes "", so each branch in the result has
        // all six keys.
        for (const char* ad : {"vdUzunAdi", "vdKodu", "isYeriTuruText", "birimFaal", "subeAdi", "adres"})
            k[ad] = alt(b, ad).is_null() ? Json("") : alt(b, ad);
        subeler.push_back(k);
        // Closed branches are listed but cannot become the main one. Given a closed "Merkez", an
        // active branch and an active "Merkez", the third row wins; without that third row the
        // active branch is taken.
        if (_metin(b, "birimFaal") != QLatin1String("Faal")) continue;
        if (!ilk_faal) ilk_faal = &b;
        if (!merkez && _metin(b, "isYeriTuruText") == QLatin1String("Merkez")) merkez = &b;
    }
    v["subeler"] = subeler;
    if (!merkez) merkez = ilk_faal;
    // With no active branch the result has neither "merkez" nor "faaliyet"; readers have to allow
    // for their absence.
    if (merkez) {
        Json govde = _LISTE_META();
        govde["data"] = {{"subeOid", alt(*merkez, "oid")}};
        v["merkez"] = {{"vd", alt(*merkez, "vdUzunAdi")}, {"adres", alt(*merkez, "adres")}};
        Json faaliyet = Json::array();
        const IstekSonucu f = _istek(s, QStringLiteral("/api/faaliyet-bilgileri/get-faaliyet-bilgileri"), govde);
        const Json& l = f.cevap ? cevaptan(*f.cevap, "dataList") : bos_dizi();
        for (const Json& x : l.is_array() ? l : bos_dizi())
            faaliyet.push_back({{"kod", alt(x, "faaliyetKod")}, {"ad", alt(x, "faaliyetAd")}, {"bitis", alt(x, "bitTar")}});
        v["faaliyet"] = faaliyet;
    }
    const IstekSonucu akt = _istek(s, QStringLiteral("/etebligat/etebligat/gercek-tuzel-aktivasyon-sorgula"));
    if (akt.cevap && !akt.cevap->empty() && !akt.cevap->is_null()) {
        // The contact fields are looked for under "data" only when the top level has neither of
        // them; one field at the top is enough to stay there, so the two levels are not mixed.
        const Json& a = alt(*akt.cevap, "eposta").is_null() && alt(*akt.cevap, "cepTelefonu").is_null() &&
                                alt(*akt.cevap, "data").is_object()
                            ? alt(*akt.cevap, "data")
                            : *akt.cevap;
        v["etebligat"] = {{"eposta", alt(a, "eposta")}, {"cepTelefonu", alt(a, "cepTelefonu")}};
    }
    return v;
}

// Finds the latest tax plate, has the portal produce its PDF and saves it. The path, the year and
// the row's details are returned for the result file.
Json _levha(Surucu& s, const QString& hedef, const QString& dizin) {
    Json satirlar = Json::array();
    int yil = 0;
    const int bu_yil = QDate::currentDate().year();
    // The current year is asked first and the previous one only if that list is empty: in 2025 it
    // tries 2025, then 2024. A failed request throws at once, so it is not mistaken for a year
    // without a plate.
    for (const int y : {bu_yil, bu_yil - 1}) {
        Json govde = _LISTE_META();
        govde["data"] = {{"donem", altyapi::ss(QString::number(y))}};
        const IstekSonucu r = _istek(s, QStringLiteral("/api/eVergi-levhasi/eVergi-levhasi-listele"), govde);
        if (!r.cevap) throw GibHatasi(r.sebep);
        const Json& l = alt(*r.cevap, "data");
        if (l.is_array() && !l.empty()) {
            satirlar = l;
            yil = y;
            break;
        }
    }
    // Having no plate is a valid answer, not an error: sorgula stores it as data and it counts as
    // a success. The return also keeps levha_sec from giving -1, which is no usable index.
    if (satirlar.empty()) return Json{{"yok", true}};
    const Json& satir = satirlar[size_t(levha_sec(satirlar))];
    const Json govde{{"data",
                      {{"dogrulanacakTcknVkn", altyapi::ss(hedef)},
                       {"dogrulanacakOnayKodu", alt(satir, "onayKodu")},
                       {"belgeDili", "tr"}}}};
    const IstekSonucu r = _istek(s, QStringLiteral("/api/eVergi-levhasi/eVergi-levhasi-dogrula-pdf-diger"), govde);
    QString baglanti = r.cevap ? _metin(*r.cevap, "reportLink") : QString();
    if (baglanti.isEmpty() && r.cevap) baglanti = _metin(alt(*r.cevap, "data"), "reportLink");
    if (baglanti.isEmpty()) throw GibHatasi(r.sebep.isEmpty() ? QStringLiteral("levha bağlantısı gelmedi") : r.sebep);
    const auto [durum, bayt] = _baglanti_indir(s, baglanti);
    if (durum != 200) throw GibHatasi(QStringLiteral("levha indirilemedi (%1)").arg(durum));
    const auto [icerik, uzanti] = cekirdek::gib_sorgu::zarftan_pdf(bayt);
    altyapi::klasor_olustur(dizin);
    // The tax type and approval code come from the portal, so the finished name goes through
    // _guvenli before it is joined to the folder.
    const QString ad = cekirdek::beyanname_takip::_guvenli(
        QStringLiteral("%1 - %2 - %3.%4")
            .arg(QString::number(yil), _metin(satir, "VergiTuru").trimmed(), _metin(satir, "onayKodu"), uzanti));
    const QString yol = yaz_dosya(QDir(dizin).filePath(ad), icerik);
    _yaz(QStringLiteral("[OK] %1 vergi levhası indirildi").arg(yil));
    return Json{{"yol", altyapi::ss(yol)},
                {"yil", yil},
                {"onay_kodu", alt(satir, "onayKodu")},
                {"onay_zamani", alt(satir, "OnayZamani")},
                {"vergi", alt(satir, "VergiTuru")},
                {"vd", alt(satir, "vergiDairesi")}};
}

// Runs the named queries for one client and writes one JSON file. Without a password or a browser,
// or after a failed login, it returns that code before any result file is written. Afterwards each
// query keeps its own error, and the result is TAMAM as soon as one of them brought data.
int sorgula(const QString& kimlik, const QString& cikti, const QStringList& sorgular, bool kopru,
            const QString& belge_dizin, const QStringList& belge_idler, bool belge_oto) {
    namespace ms = cekirdek::musteri_sifre;
    Giris g;
    try {
        const ms::Degerler d = ms::oku(kimlik).portal(QStringLiteral("gib_ivd"));
        g = {d.value(QStringLiteral("kullanici")).trimmed(), d.value(QStringLiteral("parola")).trimmed()};
    } catch (...) {
        _yaz(QStringLiteral("DURDU: ") + _hata_cumlesi());
        return SIFRE_YOK;
    }
    // Checked before a browser is started, so a client without a password costs no login attempt.
    if (g.kullanici.isEmpty() || g.parola.isEmpty()) {
        _yaz(QStringLiteral("DURDU: Bu firmanın GİB şifresi girilmemiş — cari kart › Şifre Bilgileri."));
        return SIFRE_YOK;
    }
    const QString klasor = vr::kayit_klasoru(QStringLiteral("gib"));
    std::unique_ptr<Surucu> s;
    try {
        s = _surucu();
    } catch (...) {
        _yaz(QStringLiteral("DURDU: ") + _hata_cumlesi());
        return HATA;
    }
    const QString hedef = rakamlar(kimlik);
    // An open session is reused only if it belongs to this very client. An identity without digits
    // never matches; in the other cases the old session is closed first, so that one client's data
    // cannot be filed under another.
    if (!hedef.isEmpty() && _oturumdaki_vkn(*s) == hedef) {
        _yaz(QStringLiteral("[OK] GİB oturumu zaten açık — giriş yapılmadı"));
    } else {
        _cikis(*s);
        if (const int kod = giris(*s, g, klasor, kopru); kod != TAMAM) return kod;
    }

    Json sonuc{{"kimlik", altyapi::ss(kimlik)},
               {"zaman", altyapi::ss(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")))},
               {"sorgular", Json::object()}};
    const QString sonuc_dizini = QFileInfo(cikti).absolutePath();
    bool biri_tamam = false;
    for (const QString& ad : sorgular) {
        Json kayit = Json::object();
        const std::string a = altyapi::ss(ad);
        if (EKRANLAR().contains(ad)) {
            _yaz(QStringLiteral("  … %1 okunuyor")
                     .arg(ad == QLatin1String("sicil") ? QStringLiteral("sicil bilgileri") : QStringLiteral("vergi levhası")));
            try {
                // The screen is opened before its service is asked, and the pause gives the page
                // time to settle.
                s->yukle(portal_adresi() + EKRANLAR().value(ad));
                _bekle(4);
                if (ad == QLatin1String("sicil")) {
                    kayit["veri"] = _sicil(*s);
                    _yaz(QStringLiteral("[OK] sicil bilgileri okundu"));
                } else {
                    kayit["veri"] = _levha(*s, hedef, sonuc_dizini);
                }
            } catch (...) {
                const QString h = _hata_cumlesi();
                // The whole record is replaced, not extended, so it holds either "veri" or "hata"
                // and the success test below can rely on that.
                kayit = Json{{"hata", altyapi::ss(h)}};
                _yaz(QStringLiteral("  [!] %1 alınamadı: %2").arg(ad, h));
            }
        } else {
            const Sorgu& q = SORGULAR()[ad];
            _yaz(QStringLiteral("  … %1 okunuyor")
                     .arg(ad == QLatin1String("tebligat") ? QStringLiteral("tebligatlar") : QStringLiteral("borçlar")));
            IstekSonucu r;
            try {
                s->yukle(portal_adresi() + q.ekran);
                _bekle(4);
                r = _istek(*s, q.servis, q.govde);
            } catch (...) {
                // An exception is turned into an answerless result, so a page that did not open
                // and a service that refused are reported by the same branch.
                r = {std::nullopt, _hata_cumlesi()};
            }
            if (!r.cevap) {
                kayit = Json{{"hata", altyapi::ss(r.sebep)}};
                _yaz(QStringLiteral("  [!] %1 alınamadı: %2").arg(ad, r.sebep));
            } else {
                kayit["veri"] = *r.cevap;
                if (ad == QLatin1String("tebligat")) {
                    const Json& l = alt(alt(*r.cevap, "data"), "tebligatDtoList");
                    _yaz(QStringLiteral("[OK] %1 tebligat okundu").arg(l.is_array() ? int(l.size()) : 0));
                    // Documents need a folder and, besides that, either the automatic mode or at
                    // least one id. The list l refers into r, which lives until the end of this
                    // pass.
                    if (!belge_dizin.isEmpty() && (belge_oto || !belge_idler.isEmpty()))
                        kayit["belgeler"] = _belgeler(*s, l, belge_dizin, belge_idler, belge_oto);
                } else {
                    const Json& l = cevaptan(*r.cevap, "borclar");
                    _yaz(QStringLiteral("[OK] %1 borç kalemi okundu").arg(l.is_array() ? int(l.size()) : 0));
                }
            }
        }
        if (kayit.contains("veri")) biri_tamam = true;
        sonuc["sorgular"][a] = kayit;
    }
    // Leaves the browser on the portal's start page for the next run. A failure here is ignored
    // because the answers are already in memory and still have to be written.
    try {
        s->yukle(portal_adresi());
    } catch (...) {
    }
    altyapi::klasor_olustur(sonuc_dizini);
    yaz_dosya(cikti, altyapi::json_metni(sonuc, 1));
    // Printed only after the write has succeeded, so whoever reads this line can open the file.
    _yaz(QStringLiteral("SONUC_DOSYASI: ") + cikti);
    return biri_tamam ? TAMAM : HATA;
}

} // namespace gib_robot
