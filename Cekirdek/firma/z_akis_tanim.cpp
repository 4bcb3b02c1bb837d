// The company's Z definitions: the reader for the windows, the one write gate, the leaf
// accounts and suggestions of the definitions window, and the readers of the general Z rules.
#include "Cekirdek/firma/z_akis.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/para.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/firma/z_akis_ic.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/hesap_plani.h"
#include "Fis_Ortak/yaprak_hesaplar.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace cekirdek::z_akis {

using altyapi::ss;
using fis_ortak::_al;
using fis_ortak::_metin;
using fis_ortak::_sayi;
using fis_ortak::N;

// Written into each definitions file under the key `_`, as a hint for someone who opens the JSON
// by hand; `z_tanim_oku` does not pass it on.
const QString TANIM_NOTU = QStringLiteral(
    "Bu dosya arayüzdeki 'Z RAPORU -> Z Tanımları…' penceresiyle yazıldı. Genel kurallar "
    "Kurallar/z_raporu_genel_kurallar.json içindedir; buradaki alanlar onları EZER.");

// The percent sign comes first, as Turkish writes it: a rate of 20 reads `%20`. `z_kural_yaz` uses
// it to name the rate in its error texts.
QString oran_metni(double oran) { return u'%' + fis_ortak::g_metni(oran); }

// Empty when the company has no definitions file; `z_tanim_oku` relies on that.
QString z_kural_yolu(const QString& firma) { return z_raporu_aktarim::kural_yolu_bul(_dizin(firma)); }

// Flattens `hesaplar` and `ayarlar` into one map. A missing, unreadable or non-map file gives an
// empty object instead of an error, so callers can't tell these cases apart. Otherwise all seven
// keys are present, whatever the file lacks.
Json z_tanim_oku(const QString& firma) {
    const QString yol = z_kural_yolu(firma);
    if (yol.isEmpty()) return Json::object();
    Json j;
    try {
        j = fis_ortak::json_oku(yol);
    } catch (const std::exception&) {
        return Json::object();
    }
    if (!j.is_object()) return Json::object();
    const Json& h = _al(j, "hesaplar");
    const Json& a = _al(j, "ayarlar");
    // With this and the `kopru` check below, a field of the wrong type reads as empty, so callers
    // can walk the lists and the map without testing them again.
    const auto liste = [](const Json& v) { return v.is_array() ? v : Json::array(); };
    const Json& kopru = _al(h, "kopru");
    Json t = Json::object();
    t["kural_yolu"] = ss(yol);
    t["kdv"] = liste(_al(h, "kdv"));
    t["tahsilat"] = liste(_al(h, "tahsilat"));
    t["kopru"] = kopru.is_object() ? kopru : Json::object();
    t["kip"] = ss(_metin(_al(a, "kip")));
    t["belge_turu"] = ss(_metin(_al(a, "belge_turu")));
    t["fis_eki"] = ss(_metin(_al(a, "fis_eki")));
    return t;
}

namespace {

// Trims only the name; the code is stored as given, so callers trim it first.
Json hesap_json(const QString& kod, const QString& ad) { return Json{{"kod", ss(kod)}, {"ad", ss(ad.trimmed())}}; }

} // namespace

// Every check runs before the company folder is touched: a `DegerHatasi` leaves the existing
// definitions as they were. Returns the path written.
QString z_kural_yaz(const QString& firma, const QList<OranCifti>& ciftler, const QList<std::pair<QString, Hesap>>& tahsilat,
                    const Hesap& kopru, const QString& kip, const QString& belge_turu, const QString& fis_eki) {
    const QString dizin = _dizin(firma);
    Json kdv = Json::array();
    for (const OranCifti& c : ciftler) {
        const QString satis = c.satis.first.trimmed();
        const QString vergi = c.kdv.first.trimmed();
        // A zero rate may have a sales account alone. With 0 and `600.01` but no VAT account,
        // `kdv` becomes an empty map, which the saved summary reads as a rate without a VAT line.
        // A zero rate with both accounts takes the ordinary path below.
        if (c.oran == 0.0 && !satis.isEmpty() && vergi.isEmpty()) {
            kdv.push_back(Json{{"oran", 0.0}, {"satis", hesap_json(satis, c.satis.second)}, {"kdv", Json::object()}});
            continue;
        }
        if (satis.isEmpty() || vergi.isEmpty())
            throw DegerHatasi(QStringLiteral("%1 için satış ve KDV hesabının ikisi de seçilmeli.").arg(oran_metni(c.oran)));
        // Lines of a voucher are told apart by their account, so one account can't serve as both
        // sides of a pair. Different rates may still share an account.
        if (satis == vergi)
            throw DegerHatasi(QStringLiteral("%1 için satış ve KDV hesabı aynı olamaz.").arg(oran_metni(c.oran)));
        kdv.push_back(Json{{"oran", altyapi::yuvarla2(c.oran)},
                           {"satis", hesap_json(satis, c.satis.second)},
                           {"kdv", hesap_json(vergi, c.kdv.second)}});
    }
    // Reached with an empty list only when no pairs were passed, since an incomplete pair has
    // already thrown.
    if (kdv.empty()) throw DegerHatasi(QStringLiteral("En az bir KDV oranı için hesap çifti seçilmeli."));

    Json th = Json::array();
    for (const auto& [tur, hesap] : tahsilat) {
        const QString kod = hesap.first.trimmed();
        // A collection kind without an account is optional and is simply left out, unlike the
        // bridge account below.
        if (kod.isEmpty()) continue;
        th.push_back(Json{{"tur", ss(tur)}, {"kod", ss(kod)}, {"ad", ss(hesap.second.trimmed())}});
    }
    const QString kopru_kodu = kopru.first.trimmed();
    if (kopru_kodu.isEmpty())
        throw DegerHatasi(QStringLiteral(
            "Köprü hesap seçilmedi. Tahsilat kırılımı olmayan Z raporlarında (aylık kümülatif raporların çoğu) borç ayağı "
            "bu hesaba yazılır — örn. 120.01.999 Z Raporları."));
    const QString kopru_adi = kopru.second.trimmed().isEmpty() ? QStringLiteral("Z Raporları") : kopru.second.trimmed();

    Json ayarlar = Json::object();
    // Any other value is dropped, not refused. The key is then missing, `z_tanim_oku` returns an
    // empty text and the saved summary falls back to `gunluk`.
    if (kip == QStringLiteral("gunluk") || kip == QStringLiteral("aylik")) ayarlar["kip"] = ss(kip);
    // `QString::toUpper` ignores the locale, so `i` becomes `I` and not the Turkish dotted
    // capital.
    const QString bt = belge_turu.trimmed().toUpper();
    if (!bt.isEmpty()) ayarlar["belge_turu"] = ss(bt);
    const QString ek = fis_eki.trimmed();
    if (!ek.isEmpty()) ayarlar["fis_eki"] = ss(ek);

    Json veri = Json::object();
    veri["_"] = ss(TANIM_NOTU);
    veri["firma"] = ss(firma);
    veri["hesaplar"] = Json{{"kdv", kdv}, {"tahsilat", th}, {"kopru", hesap_json(kopru_kodu, kopru_adi)}};
    if (!ayarlar.empty()) veri["ayarlar"] = ayarlar;

    const QString ozel = QDir(dizin).filePath(fis_ortak::ALT_KURAL);
    // Stays alive until the function returns, so finding the path, writing and dropping the caches
    // all happen within its lifetime.
    const firma::FirmaYazimi yazim(dizin);
    yazim.icerde(ozel);
    altyapi::klasor_olustur(ozel);
    // A file that already exists is rewritten where it was found; only a company without one gets
    // a new file in the `ALT_KURAL` folder.
    QString yol = z_raporu_aktarim::kural_yolu_bul(dizin);
    if (yol.isEmpty()) yol = QDir(ozel).filePath(z_raporu_aktarim::OZEL_KURAL_ADI);
    yazim.depo(yol);
    kural_duzen::_yaz(yol, veri);
    // Must follow the write: dropped earlier, a cache could be filled again from the old
    // definitions.
    firma::onbellekleri_dus(firma);
    return yol;
}

// A plan that can't be read gives an empty list, the same as a plan without leaf accounts.
QList<Hesap> plan_secenekleri(const QString& firma) {
    fis_ortak::HesapPlani plan;
    try {
        plan = fis_ortak::plan_oku(_dizin(firma));
    } catch (const std::exception&) {
        return {};
    }
    return fis_ortak::yaprak_hesaplar(plan);
}

namespace {

// Folded name and code of an option, for the "contains" tests.
QString katli(const Hesap& h) { return N(h.second) + u' ' + N(h.first); }

QString bosluksuz(QString s) {
    s.remove(u' ');
    return s;
}

// The first match in list order wins, so the order of the options decides between several fitting
// accounts. `onek` is tested against the code, not the name.
template <class Kosul>
std::optional<Hesap> ilk(const QList<Hesap>& l, const QString& onek, Kosul kosul) {
    for (const Hesap& h : l)
        if (h.first.startsWith(onek) && kosul(h)) return h;
    return std::nullopt;
}

// Only the option is folded; `parca` is compared as given and must already be in folded form, such
// as `YEMEK`.
std::optional<Hesap> ilk_iceren(const QList<Hesap>& l, const QString& onek, const QString& parca) {
    return ilk(l, onek, [&](const Hesap& h) { return katli(h).contains(parca); });
}

// Looks for the rate after a percent sign first. The lookahead refuses a further digit, so rate 1
// matches `%1` and `% 1` but not `%10`; the escape keeps a decimal point literal.
std::optional<Hesap> oran_hesabi(const QList<Hesap>& l, const QString& onek, double oran) {
    const QRegularExpression desen(QStringLiteral("%\\s*") + QRegularExpression::escape(fis_ortak::g_metni(oran)) +
                                   QStringLiteral("(?!\\d)"));
    if (auto h = ilk(l, onek, [&](const Hesap& h) { return desen.match(katli(h)).hasMatch(); })) return h;
    const QString rakam = QString::number(qint64(oran));
    return ilk(l, onek, [&](const Hesap& h) {
        const QString s = bosluksuz(katli(h));
        // Spaces are already gone, so `% 0` is caught as well: an account marked as zero-rated is
        // not offered for another rate.
        if (s.contains(QStringLiteral("%0"))) return false;
        QString noktasiz = s;
        noktasiz.remove(u'.');
        return noktasiz.contains(rakam);
    });
}

} // namespace

// Suggestions only: a field with no fitting account stays empty, and nothing is written here.
HesapOnerileri hesap_onerileri(const QList<Hesap>& secenekler, const QList<double>& oranlar) {
    HesapOnerileri o;
    for (double oran : oranlar) {
        if (oran == 0.0) {
            const auto satis = ilk(secenekler, QStringLiteral("600"), [](const Hesap& h) {
                const QString ad = N(h.second);
                // Apostrophes, straight or curly, go along with the spaces, so a folded `KDV'SIZ
                // SATIS` becomes `KDVSIZSATIS` and matches `KDVSIZ`.
                QString kesme = bosluksuz(ad);
                kesme.remove(u'\'');
                kesme.remove(QChar(0x2019));
                return bosluksuz(ad).contains(QStringLiteral("%0")) || ad.contains(QStringLiteral("ISTISNA")) ||
                       kesme.contains(QStringLiteral("KDVSIZ"));
            });
            // No VAT account is suggested for a zero rate; `z_kural_yaz` accepts such a pair.
            o.kdv[oran] = {satis, std::nullopt};
            continue;
        }
        o.kdv[oran] = {oran_hesabi(secenekler, QStringLiteral("600"), oran), oran_hesabi(secenekler, QStringLiteral("391"), oran)};
    }
    o.nakit = ilk(secenekler, QStringLiteral("100"), [](const Hesap&) { return true; });
    o.pos = ilk_iceren(secenekler, QStringLiteral("108"), QStringLiteral("POS"));
    // Any `108` account will do once none mentions POS; the meal account below has no such
    // catch-all.
    if (!o.pos) o.pos = ilk(secenekler, QStringLiteral("108"), [](const Hesap&) { return true; });
    o.yemek = ilk_iceren(secenekler, QStringLiteral("108"), QStringLiteral("YEMEK"));
    if (!o.yemek) o.yemek = ilk_iceren(secenekler, QStringLiteral("127"), QStringLiteral("YEMEK"));
    // Tried from the most specific to the loosest, and `120` before `108`; each step runs only if
    // the one before found nothing.
    o.kopru = ilk_iceren(secenekler, QStringLiteral("120"), QStringLiteral("Z RAPOR"));
    if (!o.kopru) o.kopru = ilk_iceren(secenekler, QStringLiteral("120"), QStringLiteral("Z "));
    if (!o.kopru) o.kopru = ilk_iceren(secenekler, QStringLiteral("108"), QStringLiteral("Z RAPOR"));
    return o;
}

namespace {

// The general Z rules, or nothing when the file is missing or not valid JSON.
std::optional<Json> genel_kural() {
    try {
        return fis_ortak::json_oku(z_raporu_aktarim::GENEL_KURAL());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

QList<double> genel_oranlar() {
    const auto g = genel_kural();
    // The built-in rates stand in only for a file that can't be read. A readable file without a
    // rate list gives an empty list.
    if (!g) return {0, 1, 10, 20};
    QList<double> l;
    const Json& liste = _al(_al(*g, "kdv"), "oranlar");
    if (!liste.is_array()) return l;
    for (const Json& e : liste)
        if (e.is_number())
            if (const auto v = _sayi(e)) l.append(*v);
    return l;
}

QList<std::pair<QString, QString>> tahsilat_turleri() {
    const auto g = genel_kural();
    // As with the rates, these two kinds apply only when the file can't be read; a readable file
    // without kinds gives none.
    if (!g) return {{QStringLiteral("nakit"), QStringLiteral("Nakit (Kasa)")}, {QStringLiteral("pos"), QStringLiteral("Kredi kartı (POS)")}};
    QList<std::pair<QString, QString>> l;
    for (const Json& e : ic::nesneler(_al(*g, "tahsilat_turleri"))) {
        const QString tur = _metin(_al(e, "tur")).trimmed();
        // `tur` is the key that ties a collection to its account, so an entry without it is
        // unusable.
        if (tur.isEmpty()) continue;
        l.append({tur, _metin(_al(e, "etiket"))});
    }
    return l;
}

} // namespace cekirdek::z_akis
