// The resolution of a centre row into its legs' accounts, the remainder counter and the chart
// search; the account suggestions, the cell conditions and the rules built from a row, and the
// VAT accounts of a rate.
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_akis_belge.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/json_esit.h"

#include <QtTest>

#include <memory>

using namespace cekirdek;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
using test_destek::FirmaKurucu;

namespace {

const QString F = QStringLiteral("DEMO");

Json js(const char* metin) { return Json::parse(metin); }
Json js(const QString& metin) { return Json::parse(metin.toStdString()); }
// A missing field reads as empty text, so a row without tax number still yields an invoice key.
QString q(const Json& j, const char* a) { return altyapi::qs(j.value(a, std::string())); }

// Some names repeat across classes on purpose: ALFA is in 120 and 320, BETA in 159 and 320, GAMA
// in 320 and 336. A new account holding one of these words would change the results of the chart
// searches below.
const QList<QPair<QString, QString>> PLAN{
    {"100.01", "MERKEZ KASA"},     {"153.01", "TİCARİ MAL"},       {"159.01", "BETA AVANS"},
    {"191.01.01", "İND KDV %1"},   {"191.01.08", "İND KDV %8"},    {"191.01.10", "İND KDV %10"},   {"191.01.20", "İND KDV %20"},
    {"191.02.20", "SORUMLU KDV"},  {"320.01.001", "ALFA TİCARET"}, {"320.01.002", "BETA GIDA"},
    {"320.01.003", "GAMA YAPI"},   {"336.01", "GAMA DİĞER"},       {"391.01.20", "HES KDV %20"},
    {"600.01", "YURTİÇİ SATIŞ"},   {"689.01", "KONAKLAMA GİDERİ"}, {"740.01", "HİZMET ÜRETİM"},
    {"770.01", "GENEL GİDER"},     {"770.02", "SIFIR ORANLI"},     {"120.01.001", "ALFA ALICI"}};

// Builds one cell of the VAT matrix: rate, VAT type and the account they lead to.
Json hucre(double oran, const char* tur, const char* kod) {
    return Json{{"oran", oran}, {"tur", tur}, {"hesap", {{"kod", kod}}}};
}

// Sets up a company with chart, drop words and VAT matrix, and clears the shared cache and rule
// path on both ends so that no context outlives its temporary root.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    Ortam() {
        ayarlar::uygula();
        fa::onbellegi_dus();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        f->plan_yaz(PLAN);
        fa::_genel_kural_yolu_ayarla(f->json_yaz("genel_kurallar.json", js(R"({"atilacak_kelimeler": ["LTD", "ŞTİ", "A.Ş."]})")));
        // Rate 20 has three cells, so the rate alone does not choose an account; the VAT type has
        // to be known too. Rate 8 has no cell although its account is in the chart, which
        // kdv_hesaplari relies on when it adds a sixth.
        fa::kdv_tanim_yaz(F, {hucre(20, "yurtici", "191.01.20"), hucre(10, "yurtici", "191.01.10"),
                              hucre(1, "yurtici", "191.01.01"), hucre(20, "sorumlu", "191.02.20"),
                              hucre(20, "normal", "391.01.20")});
    }
    ~Ortam() {
        fa::_genel_kural_yolu_ayarla({});
        fa::onbellegi_dus();
    }
};

// Flattens a resolution into plain keys, so a table row can list just the fields it cares about.
// The leg states get a "d_" prefix to keep them apart from the accounts of the same legs. The
// per-rate account maps are left out and are checked in kayitli_tanimlarla.
Json cozum_json(const fa::MerkezCozumu& c) {
    Json eksik = Json::array();
    for (double o : c.kdv_eksik) eksik.push_back(o);
    return Json{{"kimlik", altyapi::ss(c.kimlik)},
                {"sinif", altyapi::ss(c.sinif)},
                {"matrah", altyapi::ss(c.matrah)},
                {"matrah_ad", altyapi::ss(c.matrah_ad)},
                {"matrah_kaynak", altyapi::ss(c.matrah_kaynak)},
                {"matrah_not", altyapi::ss(c.matrah_not)},
                {"matrah0", altyapi::ss(c.matrah0)},
                {"matrah0_kaynak", altyapi::ss(c.matrah0_kaynak)},
                {"matrah0_not", altyapi::ss(c.matrah0_not)},
                {"matrah0_tutar", c.matrah0_tutar},
                {"kdv_turu", altyapi::ss(c.kdv_turu)},
                {"kdv_kaynak", altyapi::ss(c.kdv_kaynak)},
                {"kdv_eksik", eksik},
                {"kdv_ozet", altyapi::ss(c.kdv_ozet)},
                {"kalan", c.kalan},
                {"kalan_tur", altyapi::ss(c.kalan_tur)},
                {"kalan_kaynak", altyapi::ss(c.kalan_kaynak)},
                {"kalan_vergi", c.kalan_vergi},
                {"diger_hesap", altyapi::ss(c.diger_hesap)},
                {"diger_kaynak", altyapi::ss(c.diger_kaynak)},
                {"diger_not", altyapi::ss(c.diger_not)},
                {"toplam", altyapi::ss(c.toplam)},
                {"toplam_ad", altyapi::ss(c.toplam_ad)},
                {"toplam_kaynak", altyapi::ss(c.toplam_kaynak)},
                {"toplam_not", altyapi::ss(c.toplam_not)},
                {"d_matrah", altyapi::ss(c.durumlar.value("matrah"))},
                {"d_kdv", altyapi::ss(c.durumlar.value("kdv"))},
                {"d_diger", altyapi::ss(c.durumlar.value("diger"))},
                {"d_toplam", altyapi::ss(c.durumlar.value("toplam"))},
                {"tam", c.tam}};
}

// A purchase of 100 + 20 % VAT from an unknown party; `toplam` and the remainder as given.
QString alis(double toplam = 120, double kalan = 0, const char* ek = "") {
    // The extra text lands just before the closing brace, so it has to start with a comma. It may
    // repeat a field already written, in which case the later value counts; the remainder counter
    // test changes invoice and tax numbers that way.
    return QString(R"({"yon": "alis", "fatura_no": "A-1", "vkn": "1111111111", "unvan": "ZETA LTD", "matrah": 100,
                       "kdv_20": 20, "toplam": %1, "diger_vergi": %2 %3})")
        .arg(toplam)
        .arg(kalan)
        .arg(QString::fromUtf8(ek));
}

// The condition matches the tax number used by alis(), while the target key is free, so the same
// rule can steer whichever leg a test needs.
Json vkn_kurali(int sira, const char* ad, const char* hedef, const Json& deger) {
    Json k{{"sira", sira},
           {"ad", ad},
           {"kosullar", {{{"alan", "vkn"}, {"tip", "icerir"}, {"deger", "1111111111"}}}}};
    k[hedef] = deger;
    return k;
}

} // namespace

// A row holds an invoice, its hand-made mapping, the party rules, flags that switch definitions on
// or off in the context, and the expected fields. The expectation is partial: what a row does not
// name is not compared.
void satir_coz_tablosu() {
    QTest::addColumn<QString>("satir");
    QTest::addColumn<QString>("esleme");
    QTest::addColumn<QString>("kurallar");
    QTest::addColumn<QStringList>("bayraklar");
    QTest::addColumn<QString>("beklenen");
    // Expected base account when neither a mapping nor a rule decides; rows append their own
    // fields to it and close the brace.
    const QString gm = R"("matrah": "770.01", "matrah_ad": "GENEL GİDER", "matrah_kaynak": "genel tanım · normal fatura · %20")";
    // With nothing chosen by hand, the base comes from the general definition and VAT from the
    // matrix. ZETA is not in the chart, so the total leg stays open and the whole row is
    // incomplete. The key also shows that A-1 is written as A1.
    QTest::newRow("genel tanım %20") << alis() << "{}" << "[]" << QStringList{}
        << "{" + gm + R"(, "d_matrah": "tam", "d_kdv": "tam", "kdv_ozet": "%20 → 191.01.20", "kalan": 0,
             "kalan_tur": "", "kalan_kaynak": "", "matrah0_tutar": 0, "d_diger": "yok", "d_toplam": "eksik",
             "sinif": "normal", "kimlik": "alis|A1|1111111111", "tam": false})";
    // 100 + 20 + 5 makes 125, so a remainder of 5 is left. Without a hint about its kind it counts
    // as base at 0 %, not as a tax, and takes the account of the general 0 % definition.
    QTest::newRow("kalan %0 matrah, genel %0") << alis(125, 5) << "{}" << "[]" << QStringList{"sifir"}
        << "{" + gm + R"(, "kalan": 5, "kalan_tur": "matrah0", "kalan_kaynak": "varsayılan", "kalan_vergi": false,
             "matrah0": "770.02", "matrah0_kaynak": "genel tanım · %0", "matrah0_tutar": 5, "d_matrah": "tam"})";
    // No 0 % definition exists here, so the base account chosen by hand also carries the remainder
    // of 5.
    QTest::newRow("kalan %0 matrah, elle matrah") << alis(125, 5) << R"({"matrah": "153.01"})" << "[]" << QStringList{}
        << "{\"matrah\": \"153.01\", \"matrah_kaynak\": \"elle\", \"matrah0\": \"153.01\",\n"
"               \"matrah0_kaynak\": \"faturanın matrah hesabı (elle)\", \"matrah0_tutar\": 5, \"d_matrah\": \"tam\"}";
    // The 20 % base has its account, yet the leg counts as incomplete because the 5 at 0 % has
    // none. A general base account, unlike one chosen by hand, is not reused for it.
    QTest::newRow("kalan %0 matrah, hesapsız")
        << alis(125, 5) << "{}" << "[]" << QStringList{}
        << "{" + gm + ", \"matrah0\": \"\", \"matrah0_tutar\": 5, \"d_matrah\": \"eksik\",\n"
"             \"matrah0_not\": \"Genel Tanımlar'da %0 satırının matrah hesabı yok — tanımlayın ya da bu faturaya seçin\"}";
    // On an invoice with withholding the remainder is not taken as 0 % base, even though a 0 %
    // definition is present. The VAT type changes as well, so 20 % leads to 191.02.20 instead of
    // 191.01.20.
    QTest::newRow("tevkifatlı") << alis(125, 5, R"(, "tevkifat": "5/10")") << "{}" << "[]" << QStringList{"sifir"}
        << R"({"sinif": "tevkifat", "matrah0_tutar": 0, "matrah0": "", "kdv_turu": "sorumlu",
               "kdv_kaynak": "tevkifatlı fatura", "kdv_ozet": "%20 → 191.02.20", "d_kdv": "tam"})";
    // Base and VAT make 120, which is 0.05 above the total of 119.95. No room is left for a 0 %
    // base, so its amount stays 0, while the stated remainder of 5 is still reported.
    QTest::newRow("aşım 0,05") << alis(119.95, 5) << "{}" << "[]" << QStringList{"sifir"}
        << R"({"kalan": 5, "kalan_tur": "matrah0", "matrah0_tutar": 0, "matrah0": ""})";
    // A tax type chosen by hand moves the 5 from the base leg to the other-tax leg, which has its
    // own general account keyed by direction and type.
    QTest::newRow("elle konaklama, genel hesap") << alis(125, 5) << R"({"diger_tur": "konaklama"})" << "[]"
        << QStringList{"konaklama"}
        << R"({"kalan_tur": "konaklama", "kalan_kaynak": "elle", "kalan_vergi": true, "diger_hesap": "689.01",
               "diger_kaynak": "genel tanım · konaklama vergisi", "d_diger": "tam", "matrah0_tutar": 0})";
    // The mapping does name an account for 0 % base, but it must not stand in for the missing tax
    // account; the leg stays open and the note says where to define one.
    QTest::newRow("elle konaklama, hesapsız") << alis(125, 5) << R"({"diger_tur": "konaklama", "matrah0": "770.02"})" << "[]"
        << QStringList{}
        << "{\"kalan_vergi\": true, \"diger_hesap\": \"\", \"d_diger\": \"eksik\",\n"
"               \"diger_not\": \"Genel Tanımlar'da konaklama vergisi hesabı yok (alım faturaları) — tanımlayın ya da bu faturaya seçin\"}";
    // An abbreviation keeps its capitals inside the sentence.
    QTest::newRow("elle ÖİV, hesapsız") << alis(125, 5) << R"({"diger_tur": "oiv", "matrah0": "770.02"})" << "[]"
        << QStringList{}
        << "{\"kalan_vergi\": true, \"diger_hesap\": \"\", \"d_diger\": \"eksik\",\n"
"               \"diger_not\": \"Genel Tanımlar'da ÖİV (özel iletişim vergisi) hesabı yok (alım faturaları) — tanımlayın ya da bu "
"faturaya seçin\"}";
    QTest::newRow("elle ÖTV, genel hesap") << alis(125, 5) << R"({"diger_tur": "otv"})" << "[]" << QStringList{"otv"}
        << R"({"kalan_tur": "otv", "diger_hesap": "689.01", "diger_kaynak": "genel tanım · ÖTV", "d_diger": "tam"})";
    // The matrix has a "normal" cell for 20 %, but its account belongs to sales. The hand-made
    // choice is kept as it is, and the rate is reported as missing instead of being booked to
    // 391.01.20.
    QTest::newRow("elle KDV türü öbür yönün") << alis() << R"({"kdv_turu": "normal"})" << "[]" << QStringList{}
        << R"({"kdv_turu": "normal", "kdv_kaynak": "elle", "kdv_eksik": [20], "d_kdv": "eksik", "kdv_ozet": "%20 → ?"})";
    // Both rules match, and each leg looks for its own target: the first rule has just a payment
    // account, so the base comes from the second. A rule also goes before the general definition
    // of 770.01. A source without a rule name shows the number alone.
    QTest::newRow("ödeme kuralı ve sonraki matrah kuralı") << alis() << "{}"
        << R"([{"sira": 1, "ad": "Zeta", "kosullar": [{"alan": "vkn", "tip": "icerir", "deger": "1111111111"}],
                "odeme": {"kod": "320.01.001"}},
               {"sira": 2, "kosullar": [{"alan": "unvan", "tip": "icerir", "deger": "ZETA"}], "matrah": {"kod": "153.01"}}])"
        << QStringList{}
        << R"({"matrah": "153.01", "matrah_kaynak": "kural #2", "toplam": "320.01.001", "toplam_kaynak": "kural #1 Zeta",
               "toplam_ad": "ALFA TİCARET", "d_toplam": "tam", "d_matrah": "tam", "tam": true})";
    // Builds a rule that holds a search word instead of a fixed payment account; the chart search
    // behind it is the one plan_ara tests directly.
    const auto olcut = [](const char* deger) {
        return QString(R"([{"sira": 1, "ad": "Ölçüt", "kosullar": [{"alan": "vkn", "tip": "icerir", "deger": "1111111111"}],
                            "odeme_ara": {"tip": "icerir", "deger": "%1"}}])")
            .arg(deger);
    };
    // The lower-case word still matches. 120.01.001 ALFA ALICI contains it too, but a purchase
    // gets the class 3 card.
    QTest::newRow("ölçüt: tek yaprak") << alis() << "{}" << olcut("alfa") << QStringList{}
        << "{\"toplam\": \"320.01.001\", \"toplam_kaynak\": \"kural #1 Ölçüt (hesap planında 'alfa')\"}";
    QTest::newRow("ölçüt: 1. ve 3. sınıf") << alis() << "{}" << olcut("BETA") << QStringList{}
        << "{\"toplam\": \"320.01.002\", \"toplam_kaynak\": \"kural #1 Ölçüt (hesap planında 'BETA')\"}";
    // 320.01.003 and 336.01 both fit a purchase, so no account is picked. The general total
    // account is switched on to show that an ambiguous search ends the lookup: falling back to
    // 100.01 would hide that the rule needs narrowing.
    QTest::newRow("ölçüt: iki 3. sınıf, arama durur") << alis() << "{}" << olcut("GAMA") << QStringList{"genel_toplam"}
        << R"({"toplam": "", "d_toplam": "eksik", "toplam_not":
               "kural #1 Ölçüt: hesap planında 'GAMA' ölçütüne 2 hesap uyuyor (320.01.003, 336.01…) — kuralı daraltın ya da kodu seçin"})";
    // The same general total account is used once no rule speaks for the leg, and with it the row
    // becomes complete.
    QTest::newRow("genel toplam") << alis() << "{}" << "[]" << QStringList{"genel_toplam"}
        << R"({"toplam": "100.01", "toplam_kaynak": "genel tanım · normal fatura · %20", "d_toplam": "tam", "tam": true})";
    // Without tax number and rule, the party is found by its name. The invoice has no VAT, so that
    // leg is "yok", which does not count as missing, and the summary lists the domestic cells by
    // rising rate.
    QTest::newRow("cari araması") << R"({"yon": "alis", "fatura_no": "B-1", "unvan": "Beta Gıda Pazarlama", "matrah": 10,
                                        "toplam": 10})" << "{}" << "[]" << QStringList{}
        << R"({"toplam": "320.01.002", "d_kdv": "yok", "kdv_ozet": "%1 → 191.01.01 · %10 → 191.01.10 · %20 → 191.01.20"})";
    QTest::newRow("KDV yok, matris boş") << R"({"yon": "satis", "fatura_no": "S", "matrah": 10, "toplam": 10})" << "{}" << "[]"
        << QStringList{"kdvsiz"} << "{\"d_kdv\": \"yok\", \"kdv_ozet\": \"KDV Tanımları'ndan\"}";
    // Accounts from definitions do not depend on the chart, so the base keeps its code and loses
    // just its name. The total depends on the party search and finds nothing.
    QTest::newRow("hesap planı yok") << alis() << "{}" << "[]" << QStringList{"plansiz"}
        << R"({"matrah": "770.01", "matrah_ad": "", "toplam": "", "toplam_ad": "", "toplam_not": "", "d_toplam": "eksik"})";
}

class TstFaturaCozum : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void satir_coz_data() { satir_coz_tablosu(); }
    void satir_coz() {
        QFETCH(QString, satir);
        QFETCH(QString, esleme);
        QFETCH(QString, kurallar);
        QFETCH(QStringList, bayraklar);
        QFETCH(QString, beklenen);
        Ortam o;
        // The cached context is const and shared, so the flags work on a copy of it.
        auto B = std::make_shared<fa::MuhasebeBaglam>(*fa::muhasebe_baglami(F));
        QVERIFY(B->hazir());
        // The key is direction, invoice class and rate. This entry has to exist before the total
        // account is added to it below, since a later insert under the same key would replace the
        // whole entry.
        B->genel.insert({"alis", "normal", 20.0}, js(R"({"matrah": {"kod": "770.01"}})"));
        if (bayraklar.contains("sifir")) B->genel.insert({"alis", "normal", 0.0}, js(R"({"matrah": {"kod": "770.02"}})"));
        if (bayraklar.contains("genel_toplam"))
            B->genel[{"alis", "normal", 20.0}]["toplam"] = js(R"({"kod": "100.01"})");
        if (bayraklar.contains("konaklama")) B->genel_diger.insert({"alis", "konaklama"}, js(R"({"kod": "689.01"})"));
        if (bayraklar.contains("otv")) B->genel_diger.insert({"alis", "otv"}, js(R"({"kod": "689.01"})"));
        if (bayraklar.contains("kdvsiz")) B->kdv.clear();
        if (bayraklar.contains("plansiz")) {
            // The party pool and its head words are emptied together, as the two lists must keep
            // the same length.
            B->plan.clear();
            B->cari.clear();
            B->cari_bas.clear();
        }
        for (const Json& k : js(kurallar)) B->kurallar.append(k);
        const Json s = js(satir);
        // The mapping is stored under the key made by the same function the resolver's callers
        // use. Passing it, even when empty, keeps stored mappings out of the result.
        const Json eslemeler{{fa::fatura_kimlik(q(s, "yon"), q(s, "fatura_no"), q(s, "vkn")).toStdString(), js(esleme)}};
        const fa::MerkezCozumu c = fa::merkez_satir_coz(F, s, B, &eslemeler);
        const Json r = cozum_json(c);
        const Json b = js(beklenen);
        // Runs over the expected keys alone; on a mismatch the whole resolution is printed, so the
        // cause can be read without a debugger.
        for (auto it = b.begin(); it != b.end(); ++it) QVERIFY2(r[it.key()] == it.value(), (it.key() + ": " + r.dump()).c_str());
        // Checked for each table row: an invoice counts as undefined exactly when at least one leg
        // is "eksik". A leg marked "yok" has nothing to book and does not make it so.
        QCOMPARE(fa::tanimsiz_mi(c), r["d_matrah"] == "eksik" || r["d_kdv"] == "eksik" || r["d_diger"] == "eksik" ||
                                         r["d_toplam"] == "eksik");
    }

    // Without context and mappings the stored ones are read.
    void kayitli_tanimlarla() {
        Ortam o;
        const Json s = js(alis());
        // The mapping is written for this invoice's key first, because the next call gets neither
        // context nor mappings and has to load both for the company.
        fa::merkez_esleme_toplu_yaz(F, {fa::fatura_kimlik("alis", "A-1", "1111111111")}, js(R"({"toplam": "320.01.003"})"));
        const fa::MerkezCozumu c = fa::merkez_satir_coz(F, s);
        QCOMPARE(c.toplam, QStringLiteral("320.01.003"));
        QCOMPARE(c.toplam_kaynak, QStringLiteral("elle"));
        QCOMPARE(c.kdv_hesaplari.value(20), QStringLiteral("191.01.20"));
        QCOMPARE(c.kdv_adlari.value(20), QStringLiteral("İND KDV %20"));
    }

    void kalan_turu_ve_kullanim() {
        // The order of decision is a known type chosen by hand, then the rule's type, then "diger"
        // when the rule has just an account, and last the default of 0 % base.
        QCOMPARE(fa::kalan_turu_karari(js(R"({"diger_tur": "oiv"})")), (QPair<QString, QString>{"oiv", "elle"}));
        const Json kural = js(R"({"sira": 3, "ad": "K", "diger_tur": "otv"})");
        // The unknown type "x" is skipped rather than refused, so the rule decides, even though an
        // account was chosen by hand.
        QCOMPARE(fa::kalan_turu_karari(js(R"({"diger_tur": "x", "diger_hesap": "689.01"})"), &kural),
                 (QPair<QString, QString>{"otv", "kural #3 K"}));
        const Json hesapli = js(R"({"sira": 4, "diger": {"kod": "689.01"}})");
        QCOMPARE(fa::kalan_turu_karari(Json::object(), &hesapli), (QPair<QString, QString>{"diger", "kural #4"}));
        // An account chosen by hand does not settle the type by itself; the remainder stays 0 %
        // base.
        QCOMPARE(fa::kalan_turu_karari(js(R"({"diger_hesap": "689.01"})")), (QPair<QString, QString>{"matrah0", "varsayılan"}));

        Ortam o;
        auto B = std::make_shared<fa::MuhasebeBaglam>(*fa::muhasebe_baglami(F));
        // A sales rule comes first in the list, yet the purchase row takes its own direction's rule.
        B->kurallar = {js(R"({"sira": 1, "kosullar": [{"alan": "vkn", "tip": "icerir", "deger": "1111111111"},
                                                       {"alan": "yon", "tip": "icerir", "deger": "Satış"}], "diger_tur": "damga"})"),
                       vkn_kurali(2, "", "diger_tur", "otv")};
        // The second and third row replace invoice and tax number through the extra text, so the
        // party rules no longer match them. The fourth has no remainder.
        const QList<Json> satirlar{js(alis(125, 5)), js(alis(125, 5, R"(, "fatura_no": "A-2", "vkn": "2")")),
                                   js(alis(125, 5, R"(, "fatura_no": "A-3", "vkn": "3")")), js(alis())};
        const Json eslemeler{{"alis|A3|3", {{"diger_tur", "konaklama"}}}};
        const QMap<QString, int> sayim = fa::genel_diger_kullanim(F, satirlar, B, &eslemeler);
        // A-1 follows the purchase rule to "otv", A-2 has no rule and falls to the default, and
        // A-3 takes its mapping. The row without remainder is not counted, so four rows give a sum
        // of three.
        QCOMPARE(sayim, (QMap<QString, int>{{"otv", 1}, {"matrah0", 1}, {"konaklama", 1}}));
    }

    void plan_ara() {
        Ortam o;
        const auto B = fa::muhasebe_baglami(F);
        // The result is code, name and note. A search that ran without a hit explains itself in
        // the note.
        QCOMPARE(fa::plan_ara(*B, "icerir", "XYZ"), std::make_tuple(QString(), QString(), QStringLiteral("hesap planında 'XYZ' içerir hesap yok")));
        // An empty match type or a blank word means there was nothing to search for, so the note
        // stays empty as well and callers can tell this from a failed search.
        QCOMPARE(fa::plan_ara(*B, "", "XYZ"), std::make_tuple(QString(), QString(), QString()));
        QCOMPARE(fa::plan_ara(*B, "icerir", "  "), std::make_tuple(QString(), QString(), QString()));
        // The word is compared with codes as well as names: three leaves begin with 320.01.00, and
        // the note names them instead of picking one.
        QCOMPARE(fa::plan_ara(*B, "baslar", "320.01.00"), std::make_tuple(QString(), QString(),
                 QStringLiteral("hesap planında '320.01.00' ölçütüne 3 hesap uyuyor (320.01.001, 320.01.002, 320.01.003…) — kuralı daraltın ya da kodu seçin")));
        QCOMPARE(fa::plan_ara(*B, "biter", "alici", "satis"), std::make_tuple(QStringLiteral("120.01.001"), QStringLiteral("ALFA ALICI"), QString()));
        // For sales the class 1 leaf wins over the class 3 one.
        QCOMPARE(std::get<0>(fa::plan_ara(*B, "icerir", "BETA", "satis")), QStringLiteral("159.01"));
    }

    // ---- Suggestions --------------------------------------------------------------------------------

    void rol_sirasi_ve_sik_hesaplar() {
        const QList<QPair<QString, QString>> l{{"100.01", "K"}, {"153.01", "M"}, {"600.01", "S"}, {"740.01", "H"}};
        // For a purchase base, 153.01 and 740.01 move to the front, and the remaining accounts
        // follow in their former order. Nothing is dropped from the list.
        QCOMPARE(fa::plan_rol_sirasi(l, "matrah", "alis"),
                 (QList<QPair<QString, QString>>{{"153.01", "M"}, {"740.01", "H"}, {"100.01", "K"}, {"600.01", "S"}}));
        QCOMPARE(fa::plan_rol_sirasi(l, "matrah", "satis").first().first, QStringLiteral("600.01"));
        // An unknown role leaves the order untouched.
        QCOMPARE(fa::plan_rol_sirasi(l, "bilinmez", "alis"), l);

        Ortam o;
        QList<Json> kurallar;
        // Each rule gets its own tax number, so the four stay separate rules that all name 153.01.
        for (int i = 0; i < 4; ++i)
            kurallar << Json{{"kosullar", {{{"alan", "vkn"}, {"tip", "icerir"}, {"deger", std::to_string(i + 1)}}}},
                             {"matrah", {{"kod", "153.01"}}}};
        fa::muhasebe_kural_yaz(F, kurallar);
        fa::merkez_esleme_toplu_yaz(F, {"alis|A|1", "alis|B|2", "alis|C|3"}, js(R"({"matrah": "770.01", "toplam": "320.01"})"));
        // 770.01 comes from three mapped invoices and 153.01 from four rules, yet 770.01 leads: a
        // mapping counts for more than a rule. A plain count would turn the order round with 4
        // against 3.
        QCOMPARE(fa::sik_hesaplar(F, "matrah"),
                 (QList<QPair<QString, QString>>{{"770.01", "GENEL GİDER"}, {"153.01", "TİCARİ MAL"}}));
        QVERIFY(fa::sik_hesaplar(F, "toplam").isEmpty());  // 320.01 is no leaf
        QCOMPARE(fa::sik_hesaplar(F, "matrah", std::nullopt, 1).size(), 1);
        QVERIFY(fa::sik_hesaplar(F, "kdv").isEmpty());
    }

    void cari_onerileri() {
        // The suggestions need just the party pool, so a bare context without company or cache is
        // enough.
        fa::MuhasebeBaglam B;
        B.cari = {{"320.01.002", "ALFA GIDA", {"ALFA", "GIDA"}, {}, {}},
                  {"120.01.001", "ALFA GIDA", {"ALFA", "GIDA"}, {}, {}},
                  {"320.01.001", "ALFA TİCARET", {"ALFA", "TICARET"}, {}, {}},
                  {"329.01", "TICARETHANE", {"TICARETHANE"}, {}, {}},
                  {"320.09", "BETA", {"BETA"}, {}, {}}};
        // Three cards share two words with the title and come first, the class 3 ones ahead of 120
        // because this is a purchase. TICARETHANE matches merely through its beginning and comes
        // last; BETA shares nothing and is left out.
        QCOMPARE(fa::cari_onerileri(&B, "Alfa Ticaret Gıda A.Ş."),
                 (QList<QPair<QString, QString>>{{"320.01.001", "ALFA TİCARET"}, {"320.01.002", "ALFA GIDA"},
                                                  {"120.01.001", "ALFA GIDA"}, {"329.01", "TICARETHANE"}}));
        // For a sale the class 1 card moves to the front. Reading with value(0) turns an empty
        // list into a failed comparison instead of an access out of range.
        QCOMPARE(fa::cari_onerileri(&B, "Alfa Ticaret Gıda", "satis").value(0).first, QStringLiteral("120.01.001"));
        QCOMPARE(fa::cari_onerileri(&B, "Alfa Ticaret Gıda", "alis", 2).size(), 2);
        QVERIFY(fa::cari_onerileri(&B, "AŞ").isEmpty());
        // A null context is allowed and gives an empty list.
        QVERIFY(fa::cari_onerileri(nullptr, "Alfa").isEmpty());
    }

    void belge_on_eki_data() {
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("onek");
        // Three characters of series, four of year and nine of serial number make 16, and the
        // first three are the prefix.
        QTest::newRow("e-belge düzeni") << "GIB2026000000123" << "GIB";
        // Outer blanks are removed before the length is judged, and in the 16-character layout a
        // digit may be part of the series.
        QTest::newRow("e-belge düzeni, rakamlı seri") << " A1B2026000000123 " << "A1B";
        QTest::newRow("15 karakter, harfle başlar") << "ABC123456789012" << "ABC";
        // A number that starts with a digit has no prefix; the cell condition below then has to
        // use the whole number.
        QTest::newRow("rakamla başlar") << "2026000123" << "";
        QTest::newRow("alt çizgi durdurur") << "FT_12" << "FT";
        QTest::newRow("boş") << "  " << "";
    }
    void belge_on_eki() {
        QFETCH(QString, no);
        QFETCH(QString, onek);
        QCOMPARE(fa::belge_on_eki(no), onek);
    }

    void hucre_kosullari() {
        Ortam o;
        // The type field is empty while the kind field is filled, so the "tur" cell has to take
        // its value from the second one.
        const Json satir = js(R"({"yon": "alis", "fatura_no": "GIB2026000000123", "vkn": "1111111111",
                                  "unvan": "Zeta Yapı Ltd. Şti.", "fatura_tipi": "", "fatura_turu": "TEVKIFAT",
                                  "kaynak": "velon", "kaynak_kod": "gib_efatura_alis"})");
        // The result is the rule condition, a sentence describing it, and the leg the cell points
        // to. The leg is empty where the cell does not suggest one, as with the invoice number.
        const auto [k1, b1, o1] = fa::hucre_kosulu("belge", satir);
        JSON_ESIT(k1, js(R"({"alan": "fatura_no", "tip": "baslar", "deger": "GIB"})"));
        QCOMPARE(b1, QStringLiteral("Belge No: GIB2026000000123 — belgeye göre tanımlama (numarası 'GIB' ile başlayanlar)"));
        QCOMPARE(o1, QString());
        Json rakamli = satir;
        rakamli["fatura_no"] = "2026-77";
        // Without a series prefix the condition changes from "baslar" with the prefix to "icerir"
        // with the full number.
        const auto [k2, b2, o2] = fa::hucre_kosulu("belge", rakamli);
        JSON_ESIT(k2, js(R"({"alan": "fatura_no", "tip": "icerir", "deger": "2026-77"})"));
        QCOMPARE(b2, QStringLiteral("Belge No: 2026-77 — belgeye göre tanımlama"));
        // The condition holds the label shown to the user, e-Fatura, and not the raw source code
        // of the row.
        const auto [k3, b3, o3] = fa::hucre_kosulu("kaynak", satir);
        JSON_ESIT(k3, js(R"({"alan": "kaynak", "tip": "icerir", "deger": "e-Fatura"})"));
        QCOMPARE(b3, QStringLiteral("Kaynak: e-Fatura — bu kaynaktan gelen faturalar"));
        const auto [k4, b4, o4] = fa::hucre_kosulu("tur", satir);
        JSON_ESIT(k4, js(R"({"alan": "fatura_tipi", "tip": "icerir", "deger": "TEVKIFAT"})"));
        const auto [k5, b5, o5] = fa::hucre_kosulu("vkn", satir);
        QCOMPARE(b5, QStringLiteral("VKN / TCKN: 1111111111 — bu carinin faturaları (Zeta Yapı Ltd. Şti.)"));
        // The legal-form words are dropped and the rest is put in capitals, so the condition does
        // not depend on how the company type is written. The party cell points to the total leg.
        const auto [k6, b6, o6] = fa::hucre_kosulu("cari", satir);
        JSON_ESIT(k6, js(R"({"alan": "unvan", "tip": "icerir", "deger": "ZETA YAPI"})"));
        QCOMPARE(b6, QStringLiteral("Cari: Zeta Yapı Ltd. Şti. — ünvanında 'ZETA YAPI' geçen faturalar"));
        QCOMPARE(o6, QStringLiteral("toplam"));
        // A VAT cell has no condition of its own kind; it keys by the party's tax number and just
        // sets the leg to "kdv".
        const auto [k7, b7, o7] = fa::hucre_kosulu("kdv", satir);
        JSON_ESIT(k7, js(R"({"alan": "vkn", "tip": "icerir", "deger": "1111111111"})"));
        QCOMPARE(b7, QStringLiteral("Cari: Zeta Yapı Ltd. Şti. (VKN 1111111111) — bu carinin faturaları"));
        QCOMPARE(o7, QStringLiteral("kdv"));
        // The tax-number cell of a row without tax number falls back to the name.
        Json vknsiz = satir;
        vknsiz["vkn"] = "";
        const auto [k8, b8, o8] = fa::hucre_kosulu("vkn", vknsiz);
        JSON_ESIT(k8, js(R"({"alan": "unvan", "tip": "icerir", "deger": "ZETA YAPI"})"));
        QCOMPARE(o8, QString());
        // A name of legal-form words only keys by its first 30 characters.
        QCOMPARE(fa::unvan_anahtari("  Ltd. Şti. A.Ş. Ltd. Şti. A.Ş. Ltd. Şti. "), QStringLiteral("Ltd. Şti. A.Ş. Ltd. Şti. A.Ş. "));
    }

    // ---- Rules built from a row ---------------------------------------------------------------------

    void bacak_kurallari() {
        Ortam o;
        const Json satir = js(R"({"yon": "alis", "fatura_no": "GIB2026000000123", "vkn": "1111111111", "unvan": "ZETA LTD"})");
        // One rule with party and direction conditions that already fills payment and remainder;
        // the blocks below each start from it and change one leg, so side effects on the other
        // targets show.
        const Json cari = js(R"({"sira": 1, "ad": "Zeta", "kosullar": [{"alan": "vkn", "tip": "icerir", "deger": "1111111111"},
                                 {"alan": "yon", "tip": "icerir", "deger": "Alım"}], "odeme": {"kod": "320.01.001"},
                                 "diger": {"kod": "689.01"}, "diger_tur": "konaklama"})");
        QVERIFY(fa::cari_kurali_mi(cari));
        // A rule counts as a party rule through its tax-number condition; a direction or a series
        // prefix alone does not make it one.
        QVERIFY(!fa::cari_kurali_mi(js(R"({"kosullar": [{"alan": "yon", "tip": "icerir", "deger": "Alım"}]})")));
        QVERIFY(!fa::cari_kurali_mi(js(R"({"kosullar": [{"alan": "fatura_no", "tip": "baslar", "deger": "GIB"}]})")));
        QCOMPARE(fa::bacak_cari_kurali({cari}, satir, "alis"), 0);
        // The tax number fits, but the rule is limited to purchases, so asking for sales gives -1
        // instead of an index.
        QCOMPARE(fa::bacak_cari_kurali({cari}, satir, "satis"), -1);

        // A base account for the party changes its rule; no second rule.
        {
            const auto [l, i, notu] = fa::bacak_kurali_kur({cari}, satir, "alis", "matrah", "153.01", "TİCARİ MAL", {});
            QCOMPARE(l.size(), 1);
            QCOMPARE(i, 0);
            QCOMPARE(notu, QStringLiteral("'Zeta' kuralı"));
            JSON_ESIT(l[0]["matrah"], js(R"({"kod": "153.01", "ad": "TİCARİ MAL"})"));
            // Changing the base must leave the payment account of the same rule as it was.
            QCOMPARE(l[0]["odeme"]["kod"], Json("320.01.001"));
        }
        // A total by series prefix, shadowed by the party's rule above, is moved over it.
        {
            const Json kosul = js(R"({"alan": "fatura_no", "tip": "baslar", "deger": "GIB"})");
            const auto [l, i, notu] = fa::bacak_kurali_kur({cari}, satir, "alis", "toplam", "100.01", "KASA", {}, kosul);
            QCOMPARE(l.size(), 2);
            // The index points at the new rule, which now stands first. Had it been added at the
            // end, the party rule would still match first and 320.01.001 would win over 100.01 for
            // this invoice.
            QCOMPARE(i, 0);
            QCOMPARE(notu, QStringLiteral("yeni kural açıldı · 'Zeta' kuralının önüne alındı"));
            QCOMPARE(l[0]["ad"], Json("GIB alışları"));
            JSON_ESIT(l[0]["kosullar"], js(R"([{"alan": "fatura_no", "tip": "baslar", "deger": "GIB"},
                                                {"alan": "yon", "tip": "icerir", "deger": "Alım"}])"));
            QCOMPARE(l[0]["odeme"]["kod"], Json("100.01"));
            // Conditions are compared without regard to case and outer blanks, so the same prefix
            // typed differently finds the existing rule.
            QCOMPARE(fa::bacak_kosul_kurali(l, js(R"({"alan": "fatura_no", "tip": "baslar", "deger": " gib "})")), 0);
            // Written through the direction's writer the order holds.
            fa::yon_kurallari_yaz(F, "alis", l);
            const QList<Json> yazilan = fa::yon_kurallari(F, "alis");
            QCOMPARE(yazilan[0]["ad"], Json("GIB alışları"));
            // Closes the loop: the row is turned into a rule record and resolved against the rules
            // read back, and its payment target comes from the moved rule.
            QCOMPARE(fa::kural_hedefleri(fa::merkez_kural_kaydi(satir), yazilan).value("odeme")["ad"], Json("GIB alışları"));
        }
        // "matrah0" as remainder type drops the rule's other-tax account.
        {
            const auto [l, i, notu] = fa::bacak_kurali_kur({cari}, satir, "alis", "kalan", {}, {}, {}, std::nullopt, {}, "matrah0");
            QCOMPARE(l[0]["diger_tur"], Json("matrah0"));
            QVERIFY(!l[0].contains("diger"));
        }
        // A new counter-party rule is named after the party; a VAT type goes to `kdv_turu`.
        {
            // The VAT leg takes a type instead of an account, so code and name may stay empty
            // here.
            const auto [l, i, notu] = fa::bacak_kurali_kur({}, satir, "alis", "kdv", {}, {}, "sorumlu");
            QCOMPARE(notu, QStringLiteral("yeni kural açıldı"));
            QCOMPARE(l[0]["ad"], Json("ZETA LTD alışları"));
            QCOMPARE(l[0]["kdv_turu"], Json("sorumlu"));
            QCOMPARE(l[0]["kosullar"][0], js(R"({"alan": "vkn", "tip": "icerir", "deger": "1111111111"})"));
            // Works on the list returned by the first call: the party rule now exists, so the
            // total is added to it. The name passed in does not rename it, as the note still
            // carries the old one.
            const auto [l2, i2, notu2] = fa::bacak_kurali_kur(l, satir, "alis", "toplam", "320.01.001", "", {}, std::nullopt, "Adlı");
            QCOMPARE(notu2, QStringLiteral("'ZETA LTD alışları' kuralı"));
        }
    }

    // Each row breaks one input and leaves the others acceptable, so the sentence shown belongs to
    // that input alone.
    void bacak_kurali_reddi_data() {
        QTest::addColumn<QString>("bacak");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("kdv");
        QTest::addColumn<QString>("kalan");
        QTest::addColumn<bool>("bos_kosul");
        QTest::addColumn<QString>("cumle");
        QTest::newRow("bacak") << "tevkifat" << "360.01" << "" << "" << false << "Bu bacak kuralla seçilemez: 'tevkifat'";
        QTest::newRow("koşul") << "matrah" << "153.01" << "" << "" << true << "Kuralın koşulu boş.";
        // "kdv" is a valid leg but not a kind of remainder, so it is refused here.
        QTest::newRow("kalan türü") << "kalan" << "" << "" << "kdv" << false << "Tanınmayan kalan tutar türü: 'kdv'";
        QTest::newRow("KDV türü") << "kdv" << "" << "uydurma" << "" << false << "Tanınmayan KDV türü: 'uydurma'";
        QTest::newRow("hesap") << "toplam" << "  " << "" << "" << false << "Hesap seçilmedi.";
    }
    void bacak_kurali_reddi() {
        QFETCH(QString, bacak);
        QFETCH(QString, kod);
        QFETCH(QString, kdv);
        QFETCH(QString, kalan);
        QFETCH(bool, bos_kosul);
        QFETCH(QString, cumle);
        const Json satir = js(R"({"yon": "alis", "fatura_no": "A", "vkn": "1111111111", "unvan": "ZETA"})");
        std::optional<Json> kosul;
        // A missing condition and a blank one differ: without one the rule is built from the
        // party, while a blank value is an error.
        if (bos_kosul) kosul = js(R"({"alan": "unvan", "tip": "icerir", "deger": " "})");
        try {
            fa::bacak_kurali_kur({}, satir, "alis", bacak, kod, {}, kdv, kosul, {}, kalan);
            // Without this line a call that throws nothing would let the row pass.
            QFAIL("kabul edildi");
        } catch (const DegerHatasi& e) {
            QCOMPARE(e.cumle(), cumle);
        }
    }

    void kdv_hesaplari() {
        // Two cells share rate 20 with different types, both on sales accounts, and the one
        // purchase cell has rate 10. Direction, rate and account can therefore each be wrong on
        // their own.
        const QList<Json> h{js(R"({"oran": 20, "tur": "normal", "hesap": {"kod": "391.01.20", "ad": "HES KDV %20"}})"),
                            js(R"({"oran": 10, "tur": "yurtici", "hesap": {"kod": "191.01.10", "ad": "İND KDV %10"}})"),
                            js(R"({"oran": 20, "tur": "tevkifat_5_10", "hesap": {"kod": "391.02", "ad": "TEVK"}})")};
        // The account exists at this rate, but its type belongs to sales, so a purchase gets no
        // type.
        QCOMPARE(fa::kdv_turu_bul(h, Json(20), "alis", "391.01.20"), QString());
        QCOMPARE(fa::kdv_turu_bul(h, Json(20), "alis", "191.01.10"), QString());
        // The rate may come as text and the code with blanks around it.
        QCOMPARE(fa::kdv_turu_bul(h, Json("10"), "alis", " 191.01.10 "), QStringLiteral("yurtici"));
        QCOMPARE(fa::kdv_turu_bul(h, Json(20), "satis", "391.01.20"), QStringLiteral("normal"));
        // A rate that is no number gives an empty type, whereas the cell writer below throws on
        // such a rate.
        QCOMPARE(fa::kdv_turu_bul(h, Json("yirmi"), "satis", "391.01.20"), QString());
        // Both sales types at 20 % are offered, each account name followed by the label of its
        // type so the user can tell them apart.
        QCOMPARE(fa::kdv_oneri_hesaplari(h, Json(20), "satis"),
                 (QList<QPair<QString, QString>>{{"391.01.20", "HES KDV %20 · Hesaplanan KDV (normal)"},
                                                  {"391.02", "TEVK · Tevkifatlı 5/10"}}));
        QVERIFY(fa::kdv_oneri_hesaplari(h, Json(20), "alis").isEmpty());
        // The one-cell writer goes through the matrix gate.
        Ortam o;
        fa::kdv_hucresi_yaz(F, Json("8"), "yurtici", "191.01.08");
        QCOMPARE(fa::kdv_hesabi(fa::kdv_tanimlari(F), 8, "alis").first, QStringLiteral("191.01.08"));
        // The set-up writes five cells; a new rate adds a sixth and leaves the others in place.
        QCOMPARE(fa::kdv_tanimlari(F).size(), 6);
        QVERIFY_THROWS_EXCEPTION(DegerHatasi, fa::kdv_hucresi_yaz(F, Json("on"), "yurtici", "191.01.01"));
        // 191.01 is a group with accounts below it, not a leaf of the chart, and is refused.
        QVERIFY_THROWS_EXCEPTION(DegerHatasi, fa::kdv_hucresi_yaz(F, Json(10), "yurtici", "191.01"));
    }
};

// The tests need no window system, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(TstFaturaCozum)
#include "tst_fatura_cozum.moc"
