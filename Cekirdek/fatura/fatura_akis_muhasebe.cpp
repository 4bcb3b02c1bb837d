// The company's accounting definitions in the invoice rule file: the roles of the pool's
// dynamic columns and the accounting rules with their matching, target choice, summaries,
// merging and their one write gate.
#include "Cekirdek/fatura/fatura_akis_ic.h"

#include "Altyapi/dis_kitap.h"
#include "Altyapi/para.h"
#include "Altyapi/tablo_tutari.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Fis_Ortak/cerceve.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace cekirdek::fatura_akis {

using altyapi::qs;
using altyapi::ss;

namespace {

// These codes are stored in the rule file and compared as they stand, so a changed spelling would
// orphan saved data. "matrah" serves twice, as a column role and as the account target of a rule.
const QString MATRAH = QStringLiteral("matrah");
const QString KDV = QStringLiteral("kdv");
const QString ODENECEK = QStringLiteral("odenecek");
const QString YOK = QStringLiteral("yok");
const QString YON = QStringLiteral("yon");
const QString HERHANGI = QStringLiteral("*");
const QString KAYNAK = QStringLiteral("kaynak");

const QString KURAL_PLAN_YOK =
    QStringLiteral("Hesap planı okunamadı — muhasebe kuralı yazılamaz. Önce firmanın hesap planını yükleyin.");

// The account targets of a rule with the labels of the refusal sentences.
struct HesapHedefi {
    // The key of the account object inside a rule; kod() reads it and the cleaned account is
    // stored under it again.
    const char* alan;
    QString etiket;
};
const QList<HesapHedefi>& HESAP_HEDEFLERI() {
    // One static list serves every call, so begin() and end() taken from two separate calls, as
    // muhasebe_kural_yaz does, belong to the same container.
    static const QList<HesapHedefi> l{{"matrah", QStringLiteral("matrah (gider/gelir)")},
                                      {"odeme", QStringLiteral("ödenecek tutar")},
                                      {"diger", QStringLiteral("diğer vergi")},
                                      {"matrah0", QStringLiteral("%0 matrah (KDV'siz)")}};
    return l;
}

QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }
// The trimmed code inside an account object such as {"kod": "770.01", "ad": "..."}. An empty
// result is how the rest of the code recognises "no account chosen".
QString kod(const Json& j, const char* anahtar) { return metin(fis_ortak::json_al(j, anahtar), "kod").trimmed(); }
const Json& al(const Json& j, const QString& anahtar) { return fis_ortak::json_al(j, anahtar.toUtf8().constData()); }

// Both keys are present but empty, so a rule without an account has the same shape as one with it.
Json bos_hesap() { return Json{{"kod", ""}, {"ad", ""}}; }

// "<n>. kural" and the rest of a rule sentence.
QString kural_cumlesi(int no, const QString& devami) { return QString::number(no) + QStringLiteral(". kural") + devami; }

// The first `n` characters (a pair of surrogates counts as one).
QString ilk_karakterler(const QString& s, int n) {
    // `kes` counts UTF-16 units while `i` counts characters. With n = 2, an emoji followed by "ab"
    // is cut after 3 units, so a pair is never split; a lone high surrogate at the very end
    // advances by one and stays inside the string.
    qsizetype kes = 0;
    for (int i = 0; kes < s.size() && i < n; ++i) kes += s.at(kes).isHighSurrogate() && kes + 1 < s.size() ? 2 : 1;
    return s.left(kes);
}

} // namespace

// ---- Column roles ------------------------------------------------------------------------------

const QList<QPair<QString, QString>>& ROLLER() {
    static const QList<QPair<QString, QString>> l{{MATRAH, QStringLiteral("Matrah → gider / gelir")},
                                                  {KDV, QStringLiteral("KDV")},
                                                  {ODENECEK, QStringLiteral("Ödenecek tutar")},
                                                  {YOK, QStringLiteral("Fişe girmez")}};
    return l;
}

namespace {

// Roles are matched exactly, case included; both the reader and the writer of the column roles
// rely on this test.
bool rol_mu(const QString& rol) {
    const auto& l = ROLLER();
    return std::any_of(l.begin(), l.end(), [&](const auto& r) { return r.first == rol; });
}

} // namespace

bool tevkifat_basligi_mi(const QString& baslik) { return altyapi::baslik_katla(baslik).contains(QLatin1String("TEVKIF")); }

// Returns the withheld share as a fraction above 0 and up to 1. The cell's own notation is tried
// first: "9/10" gives 0.9 and "%90" or "90 %" gives 0.9. A bare number counts only under a rate
// title, because elsewhere it may be an amount.
std::optional<double> tevkifat_orani(const QString& baslik, const altyapi::HucreDegeri& h) {
    const QString m = fatura_excel::_metin(h).trimmed();
    static const QRegularExpression onda(QStringLiteral("^(\\d{1,2})\\s*/\\s*(10|100)$"));
    // The percent sign may stand before or after the number, each form with its own capture group.
    // Only one group is ever filled, so joining the two captures yields the number; its decimal
    // comma becomes a dot before conversion.
    static const QRegularExpression yuzde(QStringLiteral("^(?:%\\s*(\\d{1,3}(?:[.,]\\d+)?)|(\\d{1,3}(?:[.,]\\d+)?)\\s*%)$"));
    std::optional<double> pay;
    if (const QRegularExpressionMatch x = onda.match(m); x.hasMatch()) pay = x.captured(1).toDouble() / x.captured(2).toDouble();
    else if (const QRegularExpressionMatch y = yuzde.match(m); y.hasMatch())
        pay = QString(y.captured(1) + y.captured(2)).replace(u',', u'.').toDouble() / 100.0;
    else if (oran_basligi_mi(baslik))
        if (const auto v = fatura_excel::sayi_coz(h); v && *v > 0) pay = *v <= 1 ? *v : *v <= 10 ? *v / 10.0 : *v / 100.0;
    // Filters all notations alike: "0/10" and "12/10" match the pattern but give 0 and 1.2, and
    // are turned away here. For bare numbers the scale depends on size: 0.9 stays, 9 is read as
    // tenths and 90 as hundredths, all giving 0.9, while 1 means the whole.
    if (!pay || *pay <= 0 || *pay > 1) return std::nullopt;
    return pay;
}

// Guesses role and rate from the title alone. The tests run from the most specific to the most
// general and the first hit decides, so their order is part of the result: many titles of bases
// and totals also contain "KDV".
std::pair<QString, std::optional<double>> sutun_rolu_tahmin(const QString& baslik) {
    const QString k = altyapi::baslik_katla(baslik);
    const std::optional<double> oran = oran_ayikla(baslik);
    // A rate column ("KDV Oranı", "KDV %") gives its row's rate, never an amount.
    if (oran_basligi_mi(baslik)) return {YOK, std::nullopt};
    // The withheld VAT ("Tevkif Edilen KDV", "KDV Tevkifat Tutarı") is no VAT of the invoice: it
    // only tells the gross from the payable.
    if (tevkifat_basligi_mi(baslik)) return {YOK, std::nullopt};
    // Must precede the plain KDV test, otherwise "KDV %20 Matrah" would become a VAT column.
    if (k.contains(QLatin1String("MATRAH"))) return {MATRAH, oran};
    // "Mal Hizmet Toplam Tutarı" is the goods and services total before VAT; "Net Tutar" too.
    static const QRegularExpression net(QStringLiteral("\\bNET\\b"));
    // The word boundaries keep "NET" from matching inside a longer word such as "INTERNET".
    if (k.contains(QLatin1String("MAL HIZMET")) || net.match(k).hasMatch()) return {MATRAH, oran};
    // An amount without VAT is a base, and one with VAT included the payable total: neither is
    // the VAT column its "KDV" would make it.
    for (const char* kdvsiz : {"KDV HARIC", "VERGI HARIC", "KDV'SIZ", "KDVSIZ"})
        if (k.contains(QLatin1String(kdvsiz))) return {MATRAH, oran};
    // A total covers all rates together, so it carries none, even when the title names one.
    if (k.contains(QLatin1String("KDV DAHIL"))) return {ODENECEK, std::nullopt};
    // Stands before the list of totals, so a title holding both "KDV" and "GENEL TOPLAM" is a VAT
    // column, not the payable.
    if (k.contains(QLatin1String("KDV"))) return {KDV, oran};
    for (const char* toplam : {"ODENECEK", "GENEL TOPLAM", "TOPLAM TUTAR", "VERGILER DAHIL", "FATURA TOPLAM", "BRUT"})
        if (k.contains(QLatin1String(toplam))) return {ODENECEK, std::nullopt};
    // An unrecognised title stays out of the voucher, but the rate found in it is still handed
    // back.
    return {YOK, oran};
}

// Reduces a title to what stays the same from one period to the next. "Dönem 03.2026 Ödenecek
// Tutar" loses the month and the period word and leaves only the words for the payable amount, so
// a role saved for March is found again in April.
QString baslik_anahtari(const QString& baslik) {
    QString k = kosul::katla(baslik);
    // Full dates come before month and year: on "01.03.2026" the shorter pattern would take
    // "03.2026" and leave a stray "01." in the key. The year pattern wants four digits starting
    // with 19 or 20, so a rate such as "%20" survives.
    static const QList<QRegularExpression> donemler{
        QRegularExpression(QStringLiteral("\\b\\d{1,2}[./-]\\d{1,2}[./-]\\d{2,4}\\b")),
        QRegularExpression(QStringLiteral("\\b\\d{4}[./-]\\d{1,2}(?:[./-]\\d{1,2})?\\b")),
        QRegularExpression(QStringLiteral("\\b\\d{1,2}[./-]\\d{4}\\b")),
        QRegularExpression(QStringLiteral("\\b(?:OCAK|SUBAT|MART|NISAN|MAYIS|HAZIRAN|TEMMUZ|AGUSTOS|EYLUL|EKIM|KASIM|"
                                          "ARALIK)\\b")),
        QRegularExpression(QStringLiteral("\\b(?:19|20)\\d{2}\\b")),
        QRegularExpression(QStringLiteral("\\bDONEM(?:I)?\\b")),
        QRegularExpression(QStringLiteral("[:()\\[\\]]")),
    };
    // Each match becomes a space rather than nothing, so neighbouring words do not grow together;
    // simplified() then collapses the extra spaces.
    for (const QRegularExpression& re : donemler) k.replace(re, QStringLiteral(" "));
    return k.simplified();
}

// Looks a title up in three steps: the exact key, then a single entry with the same period-free
// key, then a single entry where one key ends with the other. The result is a reference into
// `nesne`, or to a shared null value, so it must not outlive `nesne`.
const Json& baslik_degeri(const Json& nesne, const QString& baslik) {
    static const Json yok;
    if (!nesne.is_object()) return yok;
    if (const auto it = nesne.find(ss(baslik)); it != nesne.end()) return *it;
    const QString anahtar = baslik_anahtari(baslik);
    // A title made only of a period, such as "03.2026", has an empty key and would otherwise equal
    // every other title of that kind.
    if (anahtar.isEmpty()) return yok;
    const Json* ayni = nullptr;
    const Json* sonu = nullptr;
    int ayni_sayi = 0, sonu_sayi = 0;
    // A title joined to a report line ("Dönem 03.2026 Ödenecek Tutar", "Firma: DEMO Ödenecek
    // Tutar") had a period or a label set aside; a group title ("KDV %20 Matrah") had not, and
    // never stands for its sub-title alone.
    const auto rapor_satirli = [](const QString& b) { return baslik_anahtari(b) != kosul::katla(b).simplified(); };
    // Tested for the searched title too, since the report line may be joined to either side: to
    // the saved title or to the one now being looked up.
    const bool aranan_rapor_satirli = rapor_satirli(baslik);
    for (auto it = nesne.begin(); it != nesne.end(); ++it) {
        const QString b = qs(it.key());
        const QString k = baslik_anahtari(b);
        if (k == anahtar) {
            ayni = &*it;
            ++ayni_sayi;
        } else if ((rapor_satirli(b) && k.endsWith(u' ' + anahtar)) ||
                   (aranan_rapor_satirli && !k.isEmpty() && anahtar.endsWith(u' ' + k))) {
            // The space put before the suffix makes it start at a whole word. "Firma: DEMO
            // Ödenecek Tutar" thus answers for "Ödenecek Tutar", because its colon marks it as
            // joined to a report line.
            sonu = &*it;
            ++sonu_sayi;
        }
    }
    // An ambiguous title gets no value instead of an arbitrary one: two entries with the same key
    // return null, even if one suffix match exists as well.
    if (ayni_sayi == 1) return *ayni;
    if (ayni_sayi == 0 && sonu_sayi == 1) return *sonu;
    return yok;
}

// Gives each title a role: the saved one if it is valid, otherwise the guess from the title. The
// last member of SutunRolu tells the two apart, true for saved and false for guessed.
QHash<QString, SutunRolu> sutun_rolleri(const QString& firma, const std::optional<QStringList>& basliklar) {
    // The shared pointer must stay in scope for the whole function, as `kayitli` and `e` are
    // references into the file it holds.
    const std::shared_ptr<const Json> dosya = _kural_dosyasi(firma);
    const Json& kayitli = fis_ortak::json_al(*dosya, "muhasebe");
    // Without a list the known titles of the firm are used; a list that is given but empty yields
    // an empty result.
    const QStringList l = basliklar ? *basliklar : sutun_basliklari(firma);
    QHash<QString, SutunRolu> roller;
    for (const QString& b : l) {
        const Json& e = baslik_degeri(kayitli, b);
        if (e.is_object()) {
            const QString rol = metin(e, "rol");
            if (rol_mu(rol)) {
                const Json& o = fis_ortak::json_al(e, "oran");
                roller.insert(b, SutunRolu{rol, o.is_number() ? std::optional<double>(altyapi::yuvarla2(o.get<double>()))
                                                              : std::nullopt,
                                           true});
                continue;
            }
        }
        // Also reached when an entry exists but its role is unknown, so a damaged entry falls back
        // to the guess instead of hiding the column.
        const auto [rol, oran] = sutun_rolu_tahmin(b);
        roller.insert(b, SutunRolu{rol, oran, false});
    }
    return roller;
}

// Checks every entry before anything is written, so one bad role or rate throws and leaves the
// saved roles as they were. What passes replaces the whole "muhasebe" section: a title absent from
// `roller` loses its saved role.
QString sutun_rolleri_yaz(const QString& firma, const Json& roller) {
    Json temiz = Json::object();
    if (roller.is_object())
        for (const auto& [ad, deger] : roller.items()) {
            const QString baslik = qs(ad).trimmed();
            if (baslik.isEmpty()) continue;
            // A value may be an object with "rol" and "oran" or just the role itself.
            const Json& ham_rol = deger.is_object() ? fis_ortak::json_al(deger, "rol") : deger;
            const QString rol = fis_ortak::json_metin(ham_rol).trimmed();
            if (!ham_rol.is_string() || !rol_mu(rol))
                throw DegerHatasi(QStringLiteral("Tanınmayan sütun rolü: %1 (%2)").arg(_temsil(ham_rol), baslik));
            Json e{{"rol", ss(rol)}};
            const Json& ham_oran = fis_ortak::json_al(deger, "oran");
            // Null and blank text both mean "no rate given" and are accepted; any other value must
            // parse as a number.
            const bool oran_var = !ham_oran.is_null() && !(ham_oran.is_string() && fis_ortak::json_metin(ham_oran).trimmed().isEmpty());
            // Only a base or a VAT column belongs to a rate. For the other roles a rate is dropped
            // without being checked.
            if ((rol == MATRAH || rol == KDV) && oran_var) {
                const std::optional<double> o = altyapi::tutar_oku(ham_oran, altyapi::TutarYazimi::Duz);
                if (!o) throw DegerHatasi(QStringLiteral("%1: KDV oranı sayı olmalı (%2)").arg(baslik, _temsil(ham_oran)));
                // Rounded before the range test, so the value tested is the one stored.
                const double oran = altyapi::yuvarla2(*o);
                if (oran < 0 || oran > 100)
                    throw DegerHatasi(QStringLiteral("%1: KDV oranı 0 ile 100 arasında olmalı").arg(baslik));
                e["oran"] = oran;
            }
            // Titles that differ only in outer spaces end up under one key, and the last one read
            // stays.
            temiz[ss(baslik)] = std::move(e);
        }
    return _kural_yaz(firma, [&](Json& dosya) { dosya["muhasebe"] = temiz; });
}

// ---- Accounting rules: tables -------------------------------------------------------------------

const QList<QPair<QString, QString>>& KOSUL_ALANLARI() {
    static const QList<QPair<QString, QString>> l = [] {
        QList<QPair<QString, QString>> a{{HERHANGI, QStringLiteral("Herhangi bir sabit alan")}};
        // The fixed fields of the invoice list are taken over by code, so a field added there
        // becomes available to conditions without a change here.
        for (const fatura_excel::SabitAlan& s : fatura_excel::SABIT_ALANLAR()) a.append({s.kod, s.ad});
        a.append({KAYNAK, QStringLiteral("Kaynak (e-Fatura · e-Arşiv · TÜRMOB …)")});
        a.append({YON, QStringLiteral("Alım / satış")});
        return a;
    }();
    return l;
}

const QHash<QString, QString>& KOSUL_ALAN_ADLARI() {
    // Derived from KOSUL_ALANLARI to keep one source for the labels. A dynamic column title is not
    // in it; kural_ozeti then shows the title itself.
    static const QHash<QString, QString> h = [] {
        QHash<QString, QString> m;
        for (const auto& [kod, ad] : KOSUL_ALANLARI()) m.insert(kod, ad);
        return m;
    }();
    return h;
}

// The targets a rule can decide. _hedef_tanimli must recognise each code listed here, and the size
// of the list tells kural_hedef_adresleri when a record is complete.
const QStringList& KURAL_HEDEFLERI() {
    static const QStringList l{MATRAH, QStringLiteral("odeme"), QStringLiteral("kdv_turu"), QStringLiteral("diger"),
                               KALAN_MATRAH};
    return l;
}

const QList<QPair<QString, QString>>& KALAN_SECENEKLERI() {
    static const QList<QPair<QString, QString>> l{
        {KALAN_MATRAH, QStringLiteral("%0 matrah (KDV'siz kalem — harç, istisna)")},
        {QStringLiteral("konaklama"), QStringLiteral("Konaklama vergisi")},
        {QStringLiteral("oiv"), QStringLiteral("ÖİV (özel iletişim vergisi)")},
        {QStringLiteral("otv"), QStringLiteral("ÖTV")},
        {QStringLiteral("damga"), QStringLiteral("Damga vergisi")},
        {QStringLiteral("diger"), QStringLiteral("Diğer vergi")}};
    return l;
}

const QStringList& ODEME_ARA_TIPLERI() {
    static const QStringList l{QStringLiteral("icerir"), QStringLiteral("baslar"), QStringLiteral("biter")};
    return l;
}

// ---- Field helpers -----------------------------------------------------------------------------

Json _hesap_alani(const Json& deger) {
    // Rebuilds the account with exactly two trimmed texts; other keys of the object are dropped,
    // and anything that is not an object becomes the empty account.
    if (!deger.is_object()) return bos_hesap();
    return Json{{"kod", ss(metin(deger, "kod").trimmed())}, {"ad", ss(metin(deger, "ad").trimmed())}};
}

QString _diger_tur(const Json& deger) {
    // Accepts only a code from KALAN_SECENEKLERI, spelled exactly; everything else comes back
    // empty, which means "not set".
    if (!deger.is_string()) return {};
    const QString k = fis_ortak::json_metin(deger).trimmed();
    for (const auto& [kod, ad] : KALAN_SECENEKLERI())
        if (kod == k) return k;
    return {};
}

Json _odeme_ara_alani(const Json& deger) {
    if (!deger.is_object()) return Json::object();
    const QString tip = metin(deger, "tip").trimmed();
    const QString aranan = metin(deger, "deger").trimmed();
    // Half a search is no search: a valid type with a blank value, or a value with an unknown
    // type, gives an empty object. Callers test for that with empty().
    if (!ODEME_ARA_TIPLERI().contains(tip) || aranan.isEmpty()) return Json::object();
    return Json{{"tip", ss(tip)}, {"deger", ss(aranan)}};
}

std::optional<double> _tutar_deger(const Json& deger) {
    if (deger.is_number()) {
        const double d = deger.get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    // A list's cell is one number or none: the digits of a text with words around them are no amount.
    if (deger.is_string()) return fatura_excel::sayi_coz(altyapi::HucreDegeri::metin(qs(deger.get<std::string>())));
    return std::nullopt;
}

// ---- Reading the rules ---------------------------------------------------------------------------

QList<Json> muhasebe_kurallari(const QString& firma) {
    // Reads leniently where the writer is strict: an unusable entry is skipped and an unusable
    // field is blanked, and nothing is thrown here for it. Each returned rule is a normalised
    // copy.
    const std::shared_ptr<const Json> dosya = _kural_dosyasi(firma);
    const Json& liste = fis_ortak::json_al(*dosya, "muhasebe_kurallari");
    QList<Json> kurallar;
    if (!liste.is_array()) return kurallar;
    int yer = 0;
    for (const Json& e : liste) {
        // Counts every entry, the skipped ones too, so the fallback order number is the true
        // position in the file.
        ++yer;
        if (!e.is_object()) continue;
        Json kosullar = Json::array();
        if (const Json& l = fis_ortak::json_al(e, "kosullar"); l.is_array())
            for (const Json& k : l)
                if (k.is_object()) kosullar.push_back(k);
        // A rule left without a usable condition is dropped, as it would have nothing to match on.
        if (kosullar.empty()) continue;
        // Starting from a copy keeps keys this function does not know.
        Json r = e;
        const std::optional<double> sira = altyapi::tutar_oku(fis_ortak::json_al(e, "sira"), altyapi::TutarYazimi::Duz);
        // The limit keeps the cast within the range of int. 2.7 becomes 2, while a missing,
        // unreadable or huge number is replaced by the position in the file.
        r["sira"] = sira && std::abs(*sira) < 1e9 ? static_cast<int>(std::trunc(*sira)) : yer;
        r["ad"] = ss(metin(e, "ad"));
        r["kosullar"] = std::move(kosullar);
        r["matrah"] = _hesap_alani(fis_ortak::json_al(e, "matrah"));
        r["odeme"] = _hesap_alani(fis_ortak::json_al(e, "odeme"));
        for (const char* alan : {"diger", "matrah0"})
            if (e.contains(alan)) r[alan] = _hesap_alani(fis_ortak::json_al(e, alan));
        const QString tur = metin(e, "kdv_turu").trimmed();
        r["kdv_turu"] = ss(KDV_TUR_ADLARI().contains(tur) ? tur : QString());
        if (const QString d = _diger_tur(fis_ortak::json_al(e, "diger_tur")); !d.isEmpty()) r["diger_tur"] = ss(d);
        else r.erase("diger_tur");
        if (Json ara = _odeme_ara_alani(fis_ortak::json_al(e, "odeme_ara")); !ara.empty()) r["odeme_ara"] = std::move(ara);
        else r.erase("odeme_ara");
        kurallar.append(std::move(r));
    }
    // The first matching rule takes a target, so order decides the result. The stable sort keeps
    // the file order among rules with the same number.
    std::stable_sort(kurallar.begin(), kurallar.end(),
                     [](const Json& a, const Json& b) { return a["sira"].get<int>() < b["sira"].get<int>(); });
    return kurallar;
}

// ---- Matching and targets -------------------------------------------------------------------------

QList<Json> kural_alan_degerleri(const Json& kayit, const QString& alan) {
    // The values a condition is tested against. Nulls are left out, so the list can be empty, and
    // kural_uydu treats that as a failed condition.
    QList<Json> l;
    auto ekle = [&](const Json& d) {
        if (!d.is_null()) l.append(d);
    };
    if (alan == YON) {
        l.append(ss(YON_ADLARI().value(kayit_yonu(kayit))));
        return l;
    }
    if (alan == HERHANGI) {
        // "Any field" covers only these four fixed fields; source, direction and the dynamic
        // columns have to be named in the condition.
        for (const char* a : {"unvan", "vkn", "fatura_tipi", "fatura_no"}) ekle(fis_ortak::json_al(kayit, a));
        return l;
    }
    if (alan == KAYNAK || fatura_excel::SABIT_KODLAR().contains(alan)) {
        ekle(al(kayit, alan));
        return l;
    }
    // Any other name is a dynamic column title. It goes through baslik_degeri, so a condition
    // written for one period's title also finds the next period's column.
    ekle(baslik_degeri(fis_ortak::json_al(kayit, "alanlar"), alan));
    return l;
}

// All conditions must hold, and a condition holds if at least one value of its field satisfies it.
bool kural_uydu(const Json& kural, const Json& kayit) {
    const Json& kosullar = fis_ortak::json_al(kural, "kosullar");
    if (!kosullar.is_array()) return false;
    // Stays false when the list has no usable condition, so such a rule matches nothing instead of
    // everything.
    bool kosul_var = false;
    for (const Json& k : kosullar) {
        if (!k.is_object()) continue;
        kosul_var = true;
        const QString tip = metin(k, "tip");
        const QVariant deger = kosul::json_deger(fis_ortak::json_al(k, "deger"));
        const QVariant deger2 = kosul::json_deger(fis_ortak::json_al(k, "deger2"));
        const QList<Json> degerler = kural_alan_degerleri(kayit, metin(k, "alan"));
        if (std::none_of(degerler.begin(), degerler.end(), [&](const Json& v) {
                return kosul::kosul_uydu(tip, kosul::json_deger(v), deger, deger2);
            }))
            return false;
    }
    return kosul_var;
}

bool _hedef_tanimli(const Json& kural, const QString& hedef) {
    if (hedef == MATRAH || hedef == KALAN_MATRAH) return !kod(kural, hedef.toUtf8().constData()).isEmpty();
    // The payable side counts as decided by a fixed account or by a complete account search.
    if (hedef == QLatin1String("odeme"))
        return !kod(kural, "odeme").isEmpty() || !_odeme_ara_alani(fis_ortak::json_al(kural, "odeme_ara")).empty();
    if (hedef == QLatin1String("kdv_turu")) return !metin(kural, "kdv_turu").trimmed().isEmpty();
    if (hedef == QLatin1String("diger"))
        return !_diger_tur(fis_ortak::json_al(kural, "diger_tur")).isEmpty() || !kod(kural, "diger").isEmpty();
    return false;
}

// Works out each rule's targets once, so a caller with many records need not repeat it for every
// one. The entries point into `kurallar`, which must stay alive and unchanged while they are in
// use.
QList<SiraliKural> _sirali_kurallar(const QList<Json>& kurallar) {
    QList<SiraliKural> l;
    l.reserve(kurallar.size());
    for (const Json& k : kurallar) {
        SiraliKural s{&k, {}};
        for (const QString& h : KURAL_HEDEFLERI())
            if (_hedef_tanimli(k, h)) s.hedefler << h;
        l << s;
    }
    return l;
}

// Each target goes to the first matching rule that defines it, and later rules only fill the gaps.
// If rule 1 sets the base and rule 2 the base and the payable, a record matching both takes its
// base from 1 and its payable from 2.
QHash<QString, const Json*> kural_hedef_adresleri(const Json& kayit, const QList<SiraliKural>& kurallar) {
    QHash<QString, const Json*> alinan;
    const qsizetype hepsi = KURAL_HEDEFLERI().size();
    for (const SiraliKural& k : kurallar) {
        // Skips the costlier condition matching when a rule has no target still open.
        const bool yeni = std::any_of(k.hedefler.cbegin(), k.hedefler.cend(), [&](const QString& h) { return !alinan.contains(h); });
        if (!yeni || !kural_uydu(*k.kural, kayit)) continue;
        for (const QString& h : k.hedefler)
            if (!alinan.contains(h)) alinan.insert(h, k.kural);
        if (alinan.size() == hepsi) break;
    }
    return alinan;
}

// Copies the rules into the result, so unlike the pointers of kural_hedef_adresleri they remain
// valid after the rule list is gone.
QHash<QString, Json> kural_hedefleri(const Json& kayit, const QList<Json>& kurallar) {
    QHash<QString, Json> alinan;
    const QHash<QString, const Json*> h = kural_hedef_adresleri(kayit, _sirali_kurallar(kurallar));
    for (auto it = h.cbegin(); it != h.cend(); ++it) alinan.insert(it.key(), *it.value());
    return alinan;
}

// ---- Texts, signatures and merging ----------------------------------------------------------------

QString kural_kaynak_metni(const Json& kural) {
    if (!kural.is_object()) return {};
    // For order number 3 and the name "Kira" the text is "kural #3 Kira"; without a name it ends
    // after the number.
    QString s = QStringLiteral("kural #") + metin(kural, "sira");
    if (const QString ad = metin(kural, "ad").trimmed(); !ad.isEmpty()) s += u' ' + ad;
    return s;
}

QString kural_ozeti(const Json& kural, bool yon_haric) {
    QStringList parcalar;
    const Json& kosullar = fis_ortak::json_al(kural, "kosullar");
    if (kosullar.is_array())
        for (const Json& k : kosullar) {
            if (!k.is_object()) continue;
            const QString alan = metin(k, "alan");
            if (yon_haric && alan == YON) continue;
            parcalar << kosul::kosul_metni(k, KOSUL_ALAN_ADLARI().value(alan, alan));
        }
    return parcalar.join(QStringLiteral(" ve "));
}

// Two rules with the same signature have the same conditions apart from direction. Values are
// folded, so differences of case do not count.
QList<QStringList> _kosul_imzasi(const Json& kural) {
    QList<QStringList> imza;
    const Json& kosullar = fis_ortak::json_al(kural, "kosullar");
    if (kosullar.is_array())
        for (const Json& k : kosullar) {
            if (!k.is_object()) continue;
            const QString alan = metin(k, "alan");
            if (alan == YON) continue;
            imza.append({alan, metin(k, "tip"), kosul::katla(metin(k, "deger")).trimmed(),
                         kosul::katla(metin(k, "deger2")).trimmed()});
        }
    // Sorted so that the order in which the conditions were entered does not matter.
    std::sort(imza.begin(), imza.end());
    return imza;
}

// Returns the index of the first rule with the same conditions, or -1. `atla` is the index to pass
// over, for comparing a rule that is itself in the list.
int ayni_kosullu_kural(const QList<Json>& kurallar, const Json& kural, int atla) {
    const QList<QStringList> imza = _kosul_imzasi(kural);
    // A rule whose only condition is the direction has an empty signature; without this check all
    // such rules would count as equal.
    if (imza.isEmpty()) return -1;
    for (int i = 0; i < int(kurallar.size()); ++i)
        if (i != atla && _kosul_imzasi(kurallar[i]) == imza) return i;
    return -1;
}

// Lays the filled targets of `yeni` over `eski`. Empty fields never erase old ones, and the
// conditions and order number of `eski` are kept.
Json kural_birlestir(const Json& eski, const Json& yeni) {
    Json r = eski.is_object() ? eski : Json::object();
    for (const char* a : {"matrah", "odeme", "diger", "matrah0"})
        if (!kod(yeni, a).isEmpty()) r[a] = _hesap_alani(fis_ortak::json_al(yeni, a));
    for (const char* a : {"kdv_turu", "diger_tur"})
        if (const QString v = metin(yeni, a).trimmed(); !v.isEmpty()) r[a] = ss(v);
    if (Json ara = _odeme_ara_alani(fis_ortak::json_al(yeni, "odeme_ara")); !ara.empty()) {
        r["odeme_ara"] = std::move(ara);
        // The account must be cleared along with setting the search: muhasebe_kural_yaz drops a
        // search when an account is named, so the old account would win over the new search.
        r["odeme"] = bos_hesap();
    } else if (!kod(yeni, "odeme").isEmpty()) {
        r.erase("odeme_ara");
    }
    if (const QString ad = metin(yeni, "ad").trimmed(); !ad.isEmpty()) r["ad"] = ss(ad);
    return r;
}

// ---- Writing the rules -----------------------------------------------------------------------------

Json _kosullari_dogrula(const Json& ham, int no) {
    // Rebuilds each condition from its known keys only and throws at the first bad one. `no` is
    // the rule's position counted from 1, used in the refusal sentence.
    Json temiz = Json::array();
    if (ham.is_array())
        for (const Json& k : ham) {
            const QString alan = metin(k, "alan");
            if (alan.trimmed().isEmpty()) throw DegerHatasi(kural_cumlesi(no, QStringLiteral(": koşulun alanı seçilmemiş.")));
            const Json& ham_tip = fis_ortak::json_al(k, "tip");
            const QString tip = fis_ortak::json_metin(ham_tip);
            if (!ham_tip.is_string() || kosul::tip_adi(tip).isEmpty())
                throw DegerHatasi(kural_cumlesi(no, QStringLiteral(": tanınmayan koşul türü: ") + _temsil(ham_tip)));
            Json c{{"alan", ss(alan)}, {"tip", ss(tip)}};
            // The emptiness test is the one type that needs no value, so a value sent with it is
            // not stored.
            if (tip != QLatin1String("bos")) {
                const QString deger = metin(k, "deger");
                if (deger.trimmed().isEmpty())
                    throw DegerHatasi(kural_cumlesi(
                        no, QStringLiteral(": '%1' koşulunun değeri boş — aranacak metni ya da tutarı yazın.")
                                .arg(kosul::tip_adi(tip))));
                if (kosul::tutar_tipi_mi(tip) && !kosul::tutar_coz(deger))
                    throw DegerHatasi(kural_cumlesi(
                        no, QStringLiteral(": '%1' bir tutar değil — ör. 10.000 ya da 1.234,56").arg(deger)));
                // The text is stored as entered, even for an amount; the parse above only proves
                // that it can be read.
                c["deger"] = ss(deger);
                if (tip == QLatin1String("arasinda")) {
                    const QString deger2 = metin(k, "deger2");
                    if (!kosul::tutar_coz(deger2))
                        throw DegerHatasi(
                            kural_cumlesi(no, QStringLiteral(": 'arasında' için İKİ tutar girin (alt ve üst sınır).")));
                    c["deger2"] = ss(deger2);
                }
            }
            temiz.push_back(std::move(c));
        }
    if (temiz.empty())
        throw DegerHatasi(kural_cumlesi(
            no, QStringLiteral(": en az bir koşul gerekir — koşulsuz bir kural bütün faturalara uyardı.")));
    return temiz;
}

// All rules are checked before the single write at the end, so a refusal in the last rule leaves
// the saved list untouched. The given list replaces the saved one entirely; to change one rule,
// pass the others along.
QString muhasebe_kural_yaz(const QString& firma, const QList<Json>& kurallar) {
    const QHash<QString, QString> yapraklar = _yaprak_haritasi(firma);
    if (yapraklar.isEmpty()) throw DegerHatasi(KURAL_PLAN_YOK);
    Json liste = Json::array();
    int no = 0;
    for (const Json& kural : kurallar) {
        ++no;
        Json kosullar = _kosullari_dogrula(fis_ortak::json_al(kural, "kosullar"), no);

        QHash<QString, Json> hesaplar;
        for (const HesapHedefi& h : HESAP_HEDEFLERI()) {
            const QString k = kod(kural, h.alan);
            if (k.isEmpty()) {
                hesaplar.insert(QLatin1String(h.alan), bos_hesap());
                continue;
            }
            // The map holds only accounts that can be posted to, so a missing code is either
            // unknown or a heading account.
            if (!yapraklar.contains(k))
                throw DegerHatasi(kural_cumlesi(
                    no, QStringLiteral(" · %1: %2 hesabı hesap planında bulunamadı ya da BAŞLIK hesap (altında kırılım "
                                       "var) — Velon başlık hesaba fiş yazmaz.")
                            .arg(h.etiket, k)));
            // The name comes from the chart of accounts, not from the caller, so a stale or
            // mistyped name is not saved.
            hesaplar.insert(QLatin1String(h.alan), Json{{"kod", ss(k)}, {"ad", ss(yapraklar.value(k))}});
        }
        auto hesap_kodu = [&](const char* a) { return metin(hesaplar.value(QLatin1String(a)), "kod"); };

        const Json& ham_ara = fis_ortak::json_al(kural, "odeme_ara");
        Json ara = _odeme_ara_alani(ham_ara);
        // _odeme_ara_alani would silently discard a search whose type is missing or unknown. Since
        // a value was entered, the user is told instead.
        if (ara.empty() && ham_ara.is_object() && !metin(ham_ara, "deger").trimmed().isEmpty())
            throw DegerHatasi(kural_cumlesi(no, QStringLiteral(": cari araması için ölçüt seçin (içerir · ile başlar · ile biter).")));
        const Json& ham_tur = fis_ortak::json_al(kural, "kdv_turu");
        const QString kdv_turu = fis_ortak::json_metin(ham_tur).trimmed();
        const QString diger_tur = _diger_tur(fis_ortak::json_al(kural, "diger_tur"));
        const bool hesap_var = std::any_of(HESAP_HEDEFLERI().begin(), HESAP_HEDEFLERI().end(),
                                           [&](const HesapHedefi& h) { return !hesap_kodu(h.alan).isEmpty(); });
        if (!hesap_var && ara.empty() && diger_tur.isEmpty() && kdv_turu.isEmpty())
            throw DegerHatasi(kural_cumlesi(no, QStringLiteral(": en az bir hedef seçilmeli (matrah hesabı · %0 matrah "
                                                               "hesabı · cari hesabı · diğer vergi hesabı ya da türü · "
                                                               "KDV türü).")));
        const QString odeme = hesap_kodu("odeme");
        // Checked against both base accounts, and only when a payable account is set, as two empty
        // codes would otherwise count as equal.
        if (!odeme.isEmpty() && (odeme == hesap_kodu("matrah") || odeme == hesap_kodu("matrah0")))
            throw DegerHatasi(kural_cumlesi(
                no, QStringLiteral(": matrah ve ödeme hesabı aynı olamaz — fişin iki bacağı aynı hesaba yazılamaz.")));
        if (!kdv_turu.isEmpty() && (!ham_tur.is_string() || !KDV_TUR_ADLARI().contains(kdv_turu)))
            throw DegerHatasi(kural_cumlesi(no, QStringLiteral(": tanınmayan KDV türü: ") + _temsil(ham_tur)));

        Json r = Json::object();
        // The position in the list sets the order number and any number the caller sent is
        // ignored, so saved rules run 1, 2, 3 without gaps.
        r["sira"] = no;
        r["ad"] = ss(metin(kural, "ad").trimmed());
        r["kosullar"] = std::move(kosullar);
        r["matrah"] = hesaplar.value(QStringLiteral("matrah"));
        r["odeme"] = hesaplar.value(QStringLiteral("odeme"));
        r["kdv_turu"] = ss(kdv_turu);
        // These two keys are written only when an account is chosen, whereas "matrah" and "odeme"
        // are always present, empty if need be.
        for (const char* a : {"diger", "matrah0"})
            if (!hesap_kodu(a).isEmpty()) r[a] = hesaplar.value(QLatin1String(a));
        if (!diger_tur.isEmpty()) r["diger_tur"] = ss(diger_tur);
        // A payable account already named makes the search needless.
        if (!ara.empty() && odeme.isEmpty()) r["odeme_ara"] = std::move(ara);
        liste.push_back(std::move(r));
    }
    return _kural_yaz(firma, [&](Json& dosya) { dosya["muhasebe_kurallari"] = liste; });
}

// ---- Proposals and counts ----------------------------------------------------------------------------

Json kural_onerisi(const Json& kayit) {
    const QString vkn = metin(kayit, "vkn").trimmed();
    const QString unvan = metin(kayit, "unvan").trimmed();
    Json kosullar = Json::array();
    if (!vkn.isEmpty()) {
        // The tax number names the party; the way a title is written varies between lists.
        kosullar.push_back(Json{{"alan", "vkn"}, {"tip", "icerir"}, {"deger", ss(vkn)}});
    } else {
        static const QRegularExpression bosluk(QStringLiteral("\\s+"));
        QStringList sozler;
        // Words of one or two characters are passed over and the first three others kept: "ABC
        // GIDA SANAYI LTD" proposes "ABC GIDA SANAYI".
        for (const QString& s : kosul::katla(unvan).split(bosluk, Qt::SkipEmptyParts))
            if (s.size() > 2 && sozler.size() < 3) sozler << s;
        if (!sozler.isEmpty())
            kosullar.push_back(Json{{"alan", "unvan"}, {"tip", "icerir"}, {"deger", ss(sozler.join(u' '))}});
    }
    // A draft that cannot be saved as it is: muhasebe_kural_yaz refuses it until a target is
    // chosen, and also when neither tax number nor title gave a condition. The 0 is only a
    // placeholder, since writing renumbers the rules.
    return Json{{"sira", 0},          {"ad", ss(ilk_karakterler(unvan, 40))}, {"kosullar", std::move(kosullar)},
                {"matrah", bos_hesap()}, {"odeme", bos_hesap()},                {"kdv_turu", ""}};
}

int kural_eslesme_sayisi(const Json& kural, const QList<Json>& kayitlar) {
    // Counts the records the conditions match, whatever other rules exist; an earlier rule may
    // still take the targets of some of them.
    return int(std::count_if(kayitlar.begin(), kayitlar.end(), [&](const Json& k) { return kural_uydu(kural, k); }));
}

} // namespace cekirdek::fatura_akis
