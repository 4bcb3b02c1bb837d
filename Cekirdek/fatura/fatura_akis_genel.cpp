// The general definitions of the invoice rule file: the default base and total accounts per
// direction, invoice class and VAT rate, the other-tax accounts, the split of an invoice base
// over its VAT rates, the deciders that take accounts from them and their validating writers.
#include "Cekirdek/fatura/fatura_akis_ic.h"

#include "Altyapi/para.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/havuz.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"

#include <algorithm>
#include <cmath>

namespace cekirdek::fatura_akis {

using altyapi::qs;
using altyapi::ss;

namespace {

const QString MATRAH = QStringLiteral("matrah");
const QString TOPLAM = QStringLiteral("toplam");
const QString KDV = QStringLiteral("kdv");

const QString GENEL_PLAN_YOK =
    QStringLiteral("Hesap planı okunamadı — genel tanım yazılamaz. Önce firmanın hesap planını yükleyin.");
const QString YON_HATASI = QStringLiteral("Yön alış ya da satış olmalı.");
const QString BASLIK_HESAP =
    QStringLiteral("hesabı hesap planında bulunamadı ya da BAŞLIK hesap (altında kırılım var) — Velon başlık hesaba "
                   "fiş yazmaz.");

QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }
QString g(double x) { return fis_ortak::g_metni(x); }
Json bos_hesap() { return Json{{"kod", ""}, {"ad", ""}}; }

// An amount that cannot be read counts as 0, so such a field acts like a missing one in the sums
// and limits below.
double tutar(const Json& satir, const char* alan) {
    const std::optional<double> t = _tutar_deger(fis_ortak::json_al(satir, alan));
    return t ? *t : 0.0;
}

// The place of a class in a stored table: normal rows first, withholding rows after them.
int sinif_sirasi(const QString& s) { return s == SINIF_NORMAL ? 0 : 1; }

// The code of a cell given to a writer: an object with `kod`, a (code, name) pair or a code.
QString hucre_kodu(const Json& h) {
    if (h.is_object()) return metin(h, "kod").trimmed();
    if (h.is_array()) return h.empty() ? QString() : fis_ortak::json_metin(h.front()).trimmed();
    if (h.is_string()) return fis_ortak::json_metin(h).trimmed();
    // Null, a number or another kind of value gives an empty code, which the writers take as "no
    // account" and not as an error. A code therefore has to be given as text, even when it
    // consists of digits.
    return {};
}

// A direction as the writers take it: purchases or sales, else the direction sentence.
QString yazilacak_yon(const QString& yon) {
    const QString y = yon_normal(yon);
    if (y.isEmpty()) throw DegerHatasi(YON_HATASI);
    return y;
}

QString sinif_metni(const QString& sinif) { return SINIF_ADLARI().value(sinif).toLower(); }

// The rates with a VAT amount of at least 0.01, in rate order.
QList<QPair<double, double>> kdv_tutarlari(const Json& satir) {
    QList<QPair<double, double>> l;
    for (const auto& [oran, alan] : MERKEZ_KDV_ALANLARI()) {
        // The absolute value is used, so a row with negative figures is split by size like a
        // positive one.
        const double t = altyapi::yuvarla2(std::abs(tutar(satir, alan.toUtf8().constData())));
        if (t >= 0.01) l.append({oran, t});
    }
    return l;
}

// The part with the largest amount, the first of equal ones.
int en_buyuk_parca(const QList<OranParcasi>& parcalar) {
    // The result is 0 for an empty list too, so callers must check for that before they index with
    // it.
    int en = 0;
    for (int i = 1; i < int(parcalar.size()); ++i)
        if (std::abs(parcalar[i].second) > std::abs(parcalar[en].second)) en = i;
    return en;
}

} // namespace

// Prepares a name for the middle of a sentence. A word of two or more letters with no lower-case
// one is taken as an abbreviation and kept; other words are lower-cased. "Konaklama vergisi"
// becomes "konaklama vergisi", while "ÖTV" stays as it is.
QString cumle_ici_ad(const QString& ad) {
    QString r;
    r.reserve(ad.size());
    qsizetype i = 0;
    while (i < ad.size()) {
        // Blanks, digits and punctuation are copied unchanged, and they also end a word.
        if (!ad[i].isLetter()) {
            r += ad[i++];
            continue;
        }
        qsizetype j = i;
        bool kucuk_var = false;
        for (; j < ad.size() && ad[j].isLetter(); ++j)
            if (ad[j].isLower()) kucuk_var = true;
        const QString kelime = ad.mid(i, j - i);
        if (!kucuk_var && kelime.size() >= 2) r += kelime;
        else
            for (const QChar c : kelime) r += c == u'İ' ? QChar(u'i') : c == u'I' ? QChar(u'ı') : c.toLower();
        i = j;
    }
    return r;
}

// ---- Tables ------------------------------------------------------------------------------------

const QStringList& SINIFLAR() {
    // `satirlari_kur` builds its row groups in this order, and `sinif_sirasi` gives stored rows
    // the same one.
    static const QStringList l{SINIF_NORMAL, SINIF_TEVKIFAT};
    return l;
}

const QHash<QString, QString>& SINIF_ADLARI() {
    static const QHash<QString, QString> h{{SINIF_NORMAL, QStringLiteral("Normal fatura")},
                                           {SINIF_TEVKIFAT, QStringLiteral("Tevkifatlı fatura")}};
    return h;
}

// The rates that have a row even when nothing is defined; `genel_oranlar` adds further ones.
// Withholding has no 0 % row, since what is withheld is a share of the VAT.
const QHash<QString, QList<double>>& GENEL_ORANLAR() {
    static const QHash<QString, QList<double>> h{{SINIF_NORMAL, {0, 1, 10, 20}}, {SINIF_TEVKIFAT, {1, 10, 20}}};
    return h;
}

// Names the VAT-matrix type whose cells stand in the general table for a direction and class. The
// table and the matrix share these cells, so reading and writing must both go through this
// mapping. A direction other than `satis` counts as a purchase.
QString GENEL_KDV_TURU(const QString& yon, const QString& sinif) {
    const bool tevkifat = sinif == SINIF_TEVKIFAT;
    if (yon == QLatin1String("satis")) return tevkifat ? GENEL_TEVKIFAT_TURU : QStringLiteral("normal");
    return tevkifat ? QStringLiteral("sorumlu") : QStringLiteral("yurtici");
}

const QStringList& GENEL_ALANLARI() {
    static const QStringList l{KDV, MATRAH, TOPLAM};
    return l;
}

// `genel_diger_coz` reads only these types and `genel_diger_yaz` accepts only these, so an entry
// stored under another type is ignored.
const QStringList& DIGER_VERGI_TURLERI() {
    static const QStringList l{QStringLiteral("otv"), QStringLiteral("konaklama"), QStringLiteral("damga"),
                               QStringLiteral("oiv"), QStringLiteral("diger")};
    return l;
}

const QHash<QString, QString>& DIGER_VERGI_ADLARI() {
    static const QHash<QString, QString> h{{QStringLiteral("otv"), QStringLiteral("ÖTV")},
                                           {QStringLiteral("konaklama"), QStringLiteral("Konaklama vergisi")},
                                           {QStringLiteral("damga"), QStringLiteral("Damga vergisi")},
                                           {QStringLiteral("oiv"), QStringLiteral("ÖİV")},
                                           {QStringLiteral("diger"), QStringLiteral("Diğer")}};
    return h;
}

// The same five types as `DIGER_VERGI_TURLERI` in another order. A new type has to go into both
// lists and into the name table.
const QStringList& GENEL_DIGER_TURLERI() {
    static const QStringList l{QStringLiteral("konaklama"), QStringLiteral("oiv"), QStringLiteral("otv"),
                               QStringLiteral("damga"), QStringLiteral("diger")};
    return l;
}

// Ties each VAT rate to the row field that holds its amount. The ascending order matters, because
// `_genel_toplam` relies on it to prefer the higher rate on equal amounts. 8 and 18 have no fixed
// row in `GENEL_ORANLAR`.
const QList<QPair<double, QString>>& MERKEZ_KDV_ALANLARI() {
    static const QList<QPair<double, QString>> l{{1, QStringLiteral("kdv_1")},
                                                 {8, QStringLiteral("kdv_8")},
                                                 {10, QStringLiteral("kdv_10")},
                                                 {18, QStringLiteral("kdv_18")},
                                                 {20, QStringLiteral("kdv_20")}};
    return l;
}

// Brings a rate to the two-decimal form in which it serves as a key. Rates are compared with `==`
// and looked up in maps, so a rate that skips this rounding may miss its row. Returns nothing when
// the value cannot be read.
std::optional<double> _oran_anahtari(const Json& deger) {
    // A rate written by hand may carry its percent sign ("%20").
    const std::optional<double> o =
        deger.is_string() ? kosul::tutar_coz(qs(deger.get<std::string>())) : _tutar_deger(deger);
    if (!o) return std::nullopt;
    return altyapi::yuvarla2(*o);
}

// ---- Class and remainder -------------------------------------------------------------------------

bool fatura_tevkifatli(const Json& satir) {
    const QString t = metin(satir, "tevkifat").trimmed();
    // Only these spellings count as no share. Other non-empty text makes the row a withholding
    // invoice without a look at its type.
    static const QStringList sifirlar{QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0,0"),
                                      QStringLiteral("0,00")};
    if (!t.isEmpty() && !sifirlar.contains(t)) return true;
    // With no share given, the two type texts decide. The blank between them keeps the end of one
    // and the start of the other from forming the word together.
    return kosul::katla(metin(satir, "fatura_tipi") + u' ' + metin(satir, "fatura_turu")).contains(QLatin1String("TEVKIFAT"));
}

// Returns the remainder as 0 or as at least 0.01. When the total is negative, the sign is dropped:
// a total of -120 with a `diger_vergi` of -5 gives 5, while a total of 120 with -5 gives 0.
double merkez_kalan(const Json& satir) {
    const double diger = tutar(satir, "diger_vergi");
    // A remainder below zero on a plain invoice is a data error, never a tax.
    const double k = altyapi::yuvarla2(tutar(satir, "toplam") < 0 ? std::abs(diger) : diger);
    return k < 0.01 ? 0.0 : k;
}

// ---- Reading --------------------------------------------------------------------------------------

GenelTanimlar genel_tanim_coz(const Json& genel) {
    // Reading is lenient, unlike writing: a row with an unknown class or an unreadable rate is
    // skipped, so one broken row does not take the rest of the table with it.
    GenelTanimlar t;
    for (const QString& yon : YON_KODLARI()) {
        const Json& satirlar = fis_ortak::json_al(genel, yon.toUtf8().constData());
        if (!satirlar.is_array()) continue;
        for (const Json& s : satirlar) {
            if (!s.is_object()) continue;
            const Json& ham_sinif = fis_ortak::json_al(s, "sinif");
            const QString sinif = fis_ortak::json_metin(ham_sinif);
            if (!ham_sinif.is_string() || !SINIFLAR().contains(sinif)) continue;
            const std::optional<double> oran = _oran_anahtari(fis_ortak::json_al(s, "oran"));
            if (!oran) continue;
            Json r = Json::object();
            for (const char* alan : {"matrah", "toplam"}) {
                const Json& h = fis_ortak::json_al(s, alan);
                if (h.is_object() && !metin(h, "kod").trimmed().isEmpty())
                    r[alan] = Json{{"kod", ss(metin(h, "kod").trimmed())}, {"ad", ss(metin(h, "ad"))}};
            }
            // A row is kept even when neither account could be read. Its key still gives the rate
            // a line in the table through `genel_oranlar`.
            t.insert({yon, sinif, *oran}, r);
        }
    }
    return t;
}

GenelTanimlar genel_tanimlar(const QString& firma) {
    return genel_tanim_coz(fis_ortak::json_al(*_kural_dosyasi(firma), "genel_tanimlar"));
}

// Looks up one account of the general table. A withholding invoice without an account at this rate
// takes the one of the normal row, but not the other way round. The returned class tells which row
// answered, so the source text can name it.
GenelHesap genel_hesap(const GenelTanimlar& tanimlar, const QString& yon, const QString& sinif, double oran,
                       const QString& alan) {
    const double o = altyapi::yuvarla2(oran);
    QStringList siniflar{sinif};
    if (sinif == SINIF_TEVKIFAT) siniflar << SINIF_NORMAL;
    for (const QString& s : siniflar) {
        const Json satir = tanimlar.value({yon, s, o});
        const Json& h = fis_ortak::json_al(satir, alan.toUtf8().constData());
        if (const QString kod = metin(h, "kod").trimmed(); !kod.isEmpty()) return {kod, metin(h, "ad"), s};
    }
    return {};
}

// Gathers the rates that get a row: the fixed ones, those with a matrix cell of the matching type,
// those already defined and the caller's extras. A normal table whose only addition is a cell at
// 18 has the rates 0, 1, 10, 18 and 20.
QList<double> genel_oranlar(const QString& yon, const QString& sinif, const QList<Json>& hucreler,
                            const GenelTanimlar& tanimlar, const QList<double>& ek) {
    QList<double> l = GENEL_ORANLAR().value(sinif);
    const QString tur = GENEL_KDV_TURU(yon, sinif);
    for (const Json& h : hucreler)
        if (metin(h, "tur") == tur)
            if (const auto o = _oran_anahtari(fis_ortak::json_al(h, "oran"))) l << *o;
    for (auto it = tanimlar.cbegin(); it != tanimlar.cend(); ++it)
        if (std::get<0>(it.key()) == yon && std::get<1>(it.key()) == sinif) l << std::get<2>(it.key());
    for (double e : ek) {
        const double o = altyapi::yuvarla2(e);
        // An extra rate of 0 makes no withholding row. A write to that cell through
        // `genel_hucre_yaz` is therefore refused, unless the row exists from another source.
        if (sinif == SINIF_TEVKIFAT && o <= 0) continue;
        l << o;
    }
    std::sort(l.begin(), l.end());
    // `unique` removes only neighbouring duplicates, so the sort has to come first. Exact
    // comparison works because the rates were rounded in the same way.
    l.erase(std::unique(l.begin(), l.end()), l.end());
    return l;
}

namespace {

// Gives both fields in any case, empty when there is no code, so that the rows of the table have
// one shape.
Json hesap_cifti(const Json& h) {
    const QString kod = metin(h, "kod").trimmed();
    if (kod.isEmpty()) return bos_hesap();
    return Json{{"kod", ss(kod)}, {"ad", ss(metin(h, "ad"))}};
}

// Builds the full table of a direction, with the VAT account from the matrix and the other two
// from the general definitions. `genel_hucre_yaz` feeds these rows back into `tabloyu_yerlestir`,
// so the field names here and there must agree.
QList<Json> satirlari_kur(const QString& yon, const QHash<QString, QList<double>>& ek, const QList<Json>& hucreler,
                          const GenelTanimlar& tanimlar) {
    QList<Json> l;
    for (const QString& sinif : SINIFLAR()) {
        const QString tur = GENEL_KDV_TURU(yon, sinif);
        for (double oran : genel_oranlar(yon, sinif, hucreler, tanimlar, ek.value(sinif))) {
            Json kdv = bos_hesap();
            for (const Json& h : hucreler) {
                const auto o = _oran_anahtari(fis_ortak::json_al(h, "oran"));
                if (o && *o == oran && metin(h, "tur") == tur) {
                    kdv = hesap_cifti(fis_ortak::json_al(h, "hesap"));
                    break;
                }
            }
            // Binding the returned temporary to a const reference keeps it alive for the two reads
            // below.
            const Json& kayit = tanimlar.value({yon, sinif, oran});
            l.append(Json{{"sinif", ss(sinif)},
                          {"oran", oran},
                          {"kdv", kdv},
                          {"matrah", hesap_cifti(fis_ortak::json_al(kayit, "matrah"))},
                          {"toplam", hesap_cifti(fis_ortak::json_al(kayit, "toplam"))}});
        }
    }
    return l;
}

} // namespace

// An unknown direction yields the purchase table, whereas the writers refuse it. Passing both
// `hucreler` and `tanimlar` saves reading the rule file; `dosya` is then null and is not touched.
QList<Json> genel_satirlari(const QString& firma, const QString& yon, const QHash<QString, QList<double>>& ek,
                            const std::optional<QList<Json>>& hucreler, const std::optional<GenelTanimlar>& tanimlar) {
    QString y = yon_normal(yon);
    if (y.isEmpty()) y = QStringLiteral("alis");
    const std::shared_ptr<const Json> dosya = !hucreler || !tanimlar ? _kural_dosyasi(firma) : nullptr;
    return satirlari_kur(y, ek, hucreler ? *hucreler : _kdv_coz(*dosya),
                         tanimlar ? *tanimlar : genel_tanim_coz(fis_ortak::json_al(*dosya, "genel_tanimlar")));
}

// ---- Writing a direction's table ------------------------------------------------------------------

namespace {

// The object under `genel_tanimlar`, made one when it is missing or broken.
Json& genel_nesnesi(Json& dosya) {
    if (!dosya.contains("genel_tanimlar") || !dosya["genel_tanimlar"].is_object())
        dosya["genel_tanimlar"] = Json::object();
    return dosya["genel_tanimlar"];
}

// Validates the rows against the chart and the file as read under the lock and puts the
// direction's table and the merged matrix into the file object.
void tabloyu_yerlestir(Json& dosya, const QString& yon, const QList<Json>& satirlar,
                       const QHash<QString, QString>& yapraklar) {
    // Keeps the sort keys beside the finished row, so the sort does not have to read them back out
    // of the JSON.
    struct Tutulan {
        QString sinif;
        double oran;
        Json satir;
    };
    QList<Tutulan> tutulan;
    QSet<QPair<QString, qint64>> gorulen;
    QSet<QPair<QString, qint64>> degisen;  // (type, rate) of the replaced matrix cells
    QList<Json> yeni_hucreler;
    for (const Json& s : satirlar) {
        const Json& ham_sinif = fis_ortak::json_al(s, "sinif");
        const QString sinif = fis_ortak::json_metin(ham_sinif);
        if (!ham_sinif.is_string() || !SINIFLAR().contains(sinif))
            throw DegerHatasi(QStringLiteral("Tanınmayan fatura sınıfı: %1").arg(_temsil(ham_sinif)));
        const Json& ham_oran = fis_ortak::json_al(s, "oran");
        const std::optional<double> oran = _oran_anahtari(ham_oran);
        if (!oran || *oran < 0 || *oran > 100)
            throw DegerHatasi(QStringLiteral("KDV oranı 0 ile 100 arasında olmalı: %1").arg(_temsil(ham_oran)));
        // The rate enters the keys as the integer from `kurus`, so equality in the sets does not
        // hang on floating-point values.
        const QPair<QString, qint64> anahtar{sinif, altyapi::kurus(*oran)};
        if (gorulen.contains(anahtar))
            throw DegerHatasi(QStringLiteral("%1 %%2 iki kez yazılmış.").arg(SINIF_ADLARI().value(sinif), g(*oran)));
        gorulen.insert(anahtar);
        const QString etiket = QStringLiteral("%1 · %2 · %%3").arg(YON_ADLARI().value(yon), SINIF_ADLARI().value(sinif), g(*oran));

        // A missing `kdv` field leaves the matrix cell alone, while a present but empty one
        // deletes it: the key goes into `degisen` and no new cell follows.
        if (s.is_object() && s.contains("kdv")) {
            const QString tur = GENEL_KDV_TURU(yon, sinif);
            const QString kod = hucre_kodu(s["kdv"]);
            // Only a chosen account is refused at 0 %. An empty one has to pass, because the rows
            // from `satirlari_kur` carry the field at this rate too.
            if (!kod.isEmpty() && *oran == 0)
                throw DegerHatasi(etiket + QStringLiteral(": %0 faturada KDV tutarı olmaz — KDV hesabı seçilmez."));
            degisen.insert({tur, altyapi::kurus(*oran)});
            if (!kod.isEmpty())
                yeni_hucreler.append(Json{{"oran", *oran}, {"tur", ss(tur)}, {"hesap", Json{{"kod", ss(kod)}}}});
        }

        Json r{{"sinif", ss(sinif)}, {"oran", *oran}};
        QString kodlar[2];
        int i = 0;
        for (const auto& [alan, ad] : {std::pair{"matrah", "matrah"}, std::pair{"toplam", "toplam (cari)"}}) {
            const QString kod = hucre_kodu(fis_ortak::json_al(s, alan));
            kodlar[i++] = kod;
            if (kod.isEmpty()) continue;
            // One lookup covers an unknown code and a header account alike, since the map holds
            // only accounts without a breakdown below them.
            if (!yapraklar.contains(kod))
                throw DegerHatasi(QStringLiteral("%1 · %2: %3 ").arg(etiket, QString::fromUtf8(ad), kod) + BASLIK_HESAP);
            // The stored name is the one in the chart; a name sent along by the caller is ignored.
            r[alan] = Json{{"kod", ss(kod)}, {"ad", ss(yapraklar.value(kod))}};
        }
        if (!kodlar[0].isEmpty() && kodlar[0] == kodlar[1])
            throw DegerHatasi(QStringLiteral("%1: matrah ve toplam hesabı aynı olamaz — fişin iki bacağı aynı hesaba "
                                             "yazılamaz.")
                                  .arg(etiket));
        // A row with neither account is not stored. The fixed rates come back by themselves in
        // `satirlari_kur`, but another rate disappears from the table unless a matrix cell still
        // holds it.
        if (r.contains("matrah") || r.contains("toplam")) tutulan.append({sinif, *oran, std::move(r)});
    }

    // The current matrix without the replaced cells, plus the new ones, checked whole.
    QList<Json> matris;
    // Only cells whose type and rate were given in the rows are left out. Cells of types outside
    // this table, and those with an unreadable rate, are handed on to the check unchanged.
    for (const Json& h : _kdv_coz(dosya)) {
        const auto o = _oran_anahtari(fis_ortak::json_al(h, "oran"));
        if (o && degisen.contains({metin(h, "tur"), altyapi::kurus(*o)})) continue;
        matris.append(h);
    }
    matris += yeni_hucreler;
    Json kdv = Json::array();
    for (Json& h : _kdv_temizle(matris, yapraklar)) kdv.push_back(std::move(h));

    std::stable_sort(tutulan.begin(), tutulan.end(), [](const Tutulan& a, const Tutulan& b) {
        if (sinif_sirasi(a.sinif) != sinif_sirasi(b.sinif)) return sinif_sirasi(a.sinif) < sinif_sirasi(b.sinif);
        return a.oran < b.oran;
    });
    Json tablo = Json::array();
    for (Tutulan& t : tutulan) tablo.push_back(std::move(t.satir));
    // The file object is changed only from here on, after the row checks and `_kdv_temizle`. A
    // refusal by either leaves it as it was read.
    genel_nesnesi(dosya)[ss(yon)] = std::move(tablo);
    dosya["kdv"] = std::move(kdv);
}

} // namespace

// Replaces the whole table of one direction: a stored row that is not in `satirlar` is dropped,
// while the other direction stays. An empty chart is refused up front with a message of its own;
// otherwise the first account would be reported as unknown.
QString genel_tanim_yaz(const QString& firma, const QString& yon, const QList<Json>& satirlar) {
    const QString y = yazilacak_yon(yon);
    const QHash<QString, QString> yapraklar = _yaprak_haritasi(firma);
    if (yapraklar.isEmpty()) throw DegerHatasi(GENEL_PLAN_YOK);
    return _kural_yaz(firma, [&](Json& dosya) { tabloyu_yerlestir(dosya, y, satirlar, yapraklar); });
}

// Changes one field by rebuilding the direction's table, replacing the field and sending all rows
// through `tabloyu_yerlestir`. A single edit thus meets the same checks as a full save, and an
// account elsewhere in the table that has left the chart also stops it.
QString genel_hucre_yaz(const QString& firma, const QString& yon, const Json& sinif, const Json& oran,
                        const QString& alan, const QString& kod) {
    const QString y = yazilacak_yon(yon);
    if (!GENEL_ALANLARI().contains(alan)) throw DegerHatasi(QStringLiteral("Tanınmayan alan: %1").arg(_temsil(Json(ss(alan)))));
    const QString s = fis_ortak::json_metin(sinif);
    const std::optional<double> o = _oran_anahtari(oran);
    const QString satir_yok = QStringLiteral("Genel tabloda %1 %%2 satırı yok.")
                                  .arg(SINIF_ADLARI().value(s, s), g(o ? *o : 0.0));
    if (!sinif.is_string() || !SINIFLAR().contains(s) || !o) throw DegerHatasi(satir_yok);
    const QHash<QString, QString> yapraklar = _yaprak_haritasi(firma);
    if (yapraklar.isEmpty()) throw DegerHatasi(GENEL_PLAN_YOK);
    // The rows are built from the file as read under its lock, so that a write between the
    // read and this one is never undone.
    return _kural_yaz(firma, [&](Json& dosya) {
        // The rate is passed as an extra, so that its row exists even if it was not defined
        // before, such as 18 % for normal invoices.
        QList<Json> satirlar = satirlari_kur(y, {{s, {*o}}}, _kdv_coz(dosya),
                                             genel_tanim_coz(fis_ortak::json_al(dosya, "genel_tanimlar")));
        bool bulundu = false;
        for (Json& r : satirlar)
            if (metin(r, "sinif") == s && r["oran"].get<double>() == *o) {
                // An empty code clears the field, since the writer takes it as no account.
                r[ss(alan)] = Json{{"kod", ss(kod.trimmed())}};
                bulundu = true;
            }
        if (!bulundu) throw DegerHatasi(satir_yok);
        tabloyu_yerlestir(dosya, y, satirlar, yapraklar);
    });
}

// ---- The split and the deciders ---------------------------------------------------------------------

std::optional<QList<OranParcasi>> oran_parcalari(const Json& satir) {
    // There are three outcomes: an empty list when there is no base, a list of parts, or nothing
    // when the VAT amounts do not fit the base. Callers must keep the last apart from the first,
    // as it means that the split is unknown and not that the base is zero.
    const double matrah = altyapi::yuvarla2(std::abs(tutar(satir, "matrah")));
    if (matrah < 0.01) return QList<OranParcasi>{};
    const QList<QPair<double, double>> kdvler = kdv_tutarlari(satir);
    // Without VAT the base is one 0 % part: a base of 500 gives the single part 0 % with 500.
    if (kdvler.isEmpty()) return QList<OranParcasi>{{0.0, matrah}};
    double toplam_kdv = 0;
    Json kdv = Json::array();
    for (const auto& [oran, t] : kdvler) {
        toplam_kdv += t;
        kdv.push_back(Json{{"oran", oran}, {"kdv", t}});
    }
    try {
        // The gross amount is rebuilt from base and VAT: 1000 and 200 give 1200. The row's own
        // total is not used, since other taxes or withheld VAT can make it differ.
        const auto [satirlar, sorunlar] =
            serbest_fis_aktarim::kdv_satirlari(Json{{"brut", altyapi::yuvarla2(matrah + toplam_kdv)}, {"kdv", kdv}});
        if (!sorunlar.isEmpty()) return std::nullopt;
        QList<OranParcasi> l;
        for (const serbest_fis_aktarim::KdvSatiri& k : satirlar) {
            const double net = altyapi::yuvarla2(k.net);
            if (std::abs(net) >= 0.01) l.append({altyapi::yuvarla2(k.oran), net});
        }
        return l;
    } catch (const std::exception&) {
        // An exception is treated like a reported problem, so a row that cannot be split can still
        // have its other legs resolved.
        return std::nullopt;
    }
}

// Chooses the base account from the general table. With a split, each part needs an account, and
// different accounts give a breakdown in `dagilim`. Without one, a single account is accepted only
// when the rates with VAT all lead to it.
GenelMatrah _genel_matrah(const GenelTanimlar& tanimlar, const QString& yon, const QString& sinif, const Json& satir,
                          const std::optional<QList<OranParcasi>>& parcalar) {
    GenelMatrah m;
    if (!parcalar) {
        QList<double> oranlar;
        for (const auto& [oran, t] : kdv_tutarlari(satir)) oranlar << oran;
        if (oranlar.isEmpty()) oranlar << 0.0;
        GenelHesap ilk;
        bool ayni = true;
        for (int i = 0; i < int(oranlar.size()); ++i) {
            const GenelHesap h = genel_hesap(tanimlar, yon, sinif, oranlar[i], MATRAH);
            if (i == 0) ilk = h;
            // An empty code counts as a mismatch, even when it is empty at each rate, so one
            // undefined rate is enough to leave the account open.
            if (h.kod.isEmpty() || h.kod != ilk.kod) ayni = false;
        }
        if (ayni) {
            m.kod = ilk.kod;
            m.kaynak = QStringLiteral("genel tanım · ") + sinif_metni(ilk.sinif);
        } else {
            m.notu = QStringLiteral("matrah KDV oranlarına bölünemedi (KDV kırılımı matrahı tutmuyor) — özel tanım "
                                    "yazın ya da elle seçin");
        }
        return m;
    }
    // An invoice without a base gets neither an account nor a note, because nothing is missing.
    if (parcalar->isEmpty()) return m;
    QList<GenelHesap> hesaplar;
    QStringList eksik;
    for (const OranParcasi& p : *parcalar) {
        const GenelHesap h = genel_hesap(tanimlar, yon, sinif, p.first, MATRAH);
        if (h.kod.isEmpty()) eksik << QStringLiteral("%") + g(p.first);
        hesaplar.append(h);
    }
    // The gaps are collected over all parts first, so one note names them together, as in "%1,
    // %10".
    if (!eksik.isEmpty()) {
        m.notu = QStringLiteral("Genel Tanımlar'da %1 için matrah hesabı yok (%2) — tanımlayın ya da özel tanım yazın")
                     .arg(eksik.join(QStringLiteral(", ")), sinif_metni(sinif));
        return m;
    }
    const int en = en_buyuk_parca(*parcalar);
    m.kod = hesaplar[en].kod;
    QSet<QString> farkli;
    for (const GenelHesap& h : hesaplar) farkli.insert(h.kod);
    // With 1000 at 20 % on 153.20 and 300 at 10 % on 153.10, `kod` is 153.20, the account of the
    // larger part, and `dagilim` has two entries. If both rates led to one account, `dagilim`
    // would stay empty and `kod` would cover the whole base.
    if (farkli.size() > 1) {
        QStringList yazi;
        for (int i = 0; i < int(parcalar->size()); ++i) {
            const OranParcasi& p = parcalar->at(i);
            m.dagilim.append(Json{{"oran", p.first}, {"tutar", p.second}, {"kod", ss(hesaplar[i].kod)},
                                  {"ad", ss(hesaplar[i].ad)}});
            yazi << QStringLiteral("%%1 → %2").arg(g(p.first), hesaplar[i].kod);
        }
        m.kaynak = QStringLiteral("genel tanım · ") + yazi.join(QStringLiteral(" · "));
    } else {
        QStringList oranlar;
        for (const OranParcasi& p : *parcalar) oranlar << QStringLiteral("%") + g(p.first);
        m.kaynak = QStringLiteral("genel tanım · %1 · %2").arg(sinif_metni(hesaplar[en].sinif), oranlar.join(QStringLiteral(", ")));
    }
    return m;
}

// The total is a single leg, so one rate has to stand for the invoice: that of the largest base
// part or, without parts, of the largest VAT amount. Parts of 1000 at 10 % and 400 at 20 % look up
// the 10 % row. Two empty strings mean that no account is defined.
QPair<QString, QString> _genel_toplam(const GenelTanimlar& tanimlar, const QString& yon, const QString& sinif,
                                      const Json& satir, const std::optional<QList<OranParcasi>>& parcalar) {
    double oran = 0;
    if (parcalar && !parcalar->isEmpty()) {
        oran = parcalar->at(en_buyuk_parca(*parcalar)).first;
    } else {
        // When there is no VAT amount either, the loop does not run and the 0 % row is used.
        double en = -1;
        for (const auto& [o, t] : kdv_tutarlari(satir))
            if (t >= en) {  // the higher rate on equal amounts: the rates come ascending
                en = t;
                oran = o;
            }
    }
    const GenelHesap h = genel_hesap(tanimlar, yon, sinif, oran, TOPLAM);
    if (h.kod.isEmpty()) return {};
    return {h.kod, QStringLiteral("genel tanım · %1 · %%2").arg(sinif_metni(h.sinif), g(oran))};
}

// Counts how many invoices use each row of the general table. An invoice counts once for each of
// its rates, so one with 10 % and 20 % parts adds to two rows, and the counts can sum to more than
// the number of invoices.
QMap<QPair<QString, double>, int> genel_kullanim(const QList<Json>& satirlar) {
    QMap<QPair<QString, double>, int> sayim;
    for (const Json& s : satirlar) {
        const QString sinif = fatura_tevkifatli(s) ? SINIF_TEVKIFAT : SINIF_NORMAL;
        // The remainder counts as a 0 % part of the base.
        Json r = s.is_object() ? s : Json::object();
        const double taban = altyapi::yuvarla2(std::abs(tutar(s, "matrah")) + merkez_kalan(s));
        if (taban < 0.01) continue;
        r["matrah"] = taban;
        QSet<double> oranlar;
        if (const auto p = oran_parcalari(r)) {
            for (const OranParcasi& x : *p) oranlar.insert(x.first);
        } else {
            // When the base cannot be split, the rates with a VAT amount stand in for the parts.
            for (const auto& [o, t] : kdv_tutarlari(s)) oranlar.insert(o);
        }
        for (double o : oranlar) ++sayim[{sinif, o}];
    }
    return sayim;
}

// ---- The other-tax table ---------------------------------------------------------------------------

GenelDigerTanimlar genel_diger_coz(const Json& genel) {
    GenelDigerTanimlar t;
    const Json& diger = fis_ortak::json_al(genel, "diger");
    for (const QString& yon : YON_KODLARI()) {
        const Json& tablo = fis_ortak::json_al(diger, yon.toUtf8().constData());
        if (!tablo.is_object()) continue;
        for (const QString& tur : DIGER_VERGI_TURLERI()) {
            const Json& h = fis_ortak::json_al(tablo, tur.toUtf8().constData());
            // An entry without a code is left out, so a key in the result means that an account is
            // defined for that direction and type.
            if (const QString kod = metin(h, "kod").trimmed(); h.is_object() && !kod.isEmpty())
                t.insert({yon, tur}, Json{{"kod", ss(kod)}, {"ad", ss(metin(h, "ad"))}});
        }
    }
    return t;
}

GenelDigerTanimlar genel_diger_tanimlari(const QString& firma) {
    return genel_diger_coz(fis_ortak::json_al(*_kural_dosyasi(firma), "genel_tanimlar"));
}

// Sets the account of one direction and tax type, or removes it when the code is empty. Removal
// does not need the chart, so it works even when the chart cannot be read. Type and account are
// checked before the file is opened for writing.
QString genel_diger_yaz(const QString& firma, const QString& yon, const QString& tur, const QString& kod) {
    const QString y = yazilacak_yon(yon);
    if (!DIGER_VERGI_TURLERI().contains(tur))
        throw DegerHatasi(QStringLiteral("Tanınmayan vergi türü: %1").arg(_temsil(Json(ss(tur)))));
    const QString k = kod.trimmed();
    QString ad;
    if (!k.isEmpty()) {
        const QHash<QString, QString> yapraklar = _yaprak_haritasi(firma);
        if (yapraklar.isEmpty()) throw DegerHatasi(GENEL_PLAN_YOK);
        if (!yapraklar.contains(k)) throw DegerHatasi(k + u' ' + BASLIK_HESAP);
        ad = yapraklar.value(k);
    }
    return _kural_yaz(firma, [&](Json& dosya) {
        Json& genel = genel_nesnesi(dosya);
        // A missing or malformed level is replaced by an empty object, here and for the direction
        // below, so that the entry has a place to go.
        if (!genel.contains("diger") || !genel["diger"].is_object()) genel["diger"] = Json::object();
        Json& diger = genel["diger"];
        const std::string ys = ss(y);
        if (!diger.contains(ys) || !diger[ys].is_object()) diger[ys] = Json::object();
        if (k.isEmpty()) diger[ys].erase(ss(tur));
        else diger[ys][ss(tur)] = Json{{"kod", ss(k)}, {"ad", ss(ad)}};
        // Emptied levels are removed from the inside out, so deleting the last entry leaves no
        // empty objects behind. `diger` refers into `genel` and must not be used once it has been
        // erased there.
        if (diger[ys].empty()) diger.erase(ys);
        if (diger.empty()) genel.erase("diger");
    });
}

} // namespace cekirdek::fatura_akis
