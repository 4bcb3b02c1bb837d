// The invoices downloaded from Velon: the breakdown dump, the office-read cache, the company's
// Velon id, the source choice and the fetch mode, the one-company plan, the merge of the
// robot's result into the rule file (and the office pool), the invoice identity and the dates.
#include "Altyapi/atomik_dosya.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_akis_ic.h"
#include "Cekirdek/firma/velon_esleme.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "destek/entegrasyon_sonucu.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/json_esit.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <filesystem>
#include <memory>

using namespace cekirdek;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
namespace en = cekirdek::entegrasyon;
using test_destek::EntegrasyonSonucu;
using test_destek::FirmaKurucu;

namespace {

// Folder key of the company that Ortam builds and that nearly every test works on. Several
// expected values repeat it, such as the plan's ad and the pool's adlar entry, so a new value here
// must be carried into them.
const QString F = QStringLiteral("DEMO");

Json js(const char* metin) { return Json::parse(metin); }

// Copies the elements, non-objects such as "bozuk" or 5 included, so the tests can hand malformed
// rows on to the code under test and count what is left of them.
QList<Json> liste(const Json& j) {
    QList<Json> l;
    for (const Json& e : j) l.append(e);
    return l;
}

// A file that can't be opened reads as empty. The before and after comparisons therefore also hold
// when the file did not exist at either moment.
QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One test's private world: a temporary data root, the applied settings and the DEMO company. The
// member order matters, because f is built inside kok and must be destroyed before it. The caches
// outlive a single test, so they are dropped on the way in and again on the way out; otherwise one
// test could read another's content.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    Ortam() {
        ayarlar::uygula();
        fa::onbellegi_dus();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
    }
    ~Ortam() { fa::onbellegi_dus(); }
    // Velon's customer name, tax number and (when given) the learned company id.
    void esleme(const QString& musteri, const QString& vkn = {}, const QString& sid = {},
                const QString& sirket_adi = {}) const {
        const QString dizin = QDir(kok.firmalar_dizini()).filePath(F);
        std::optional<velon_gonder::Kimlik> k;
        // An empty sid leaves k unset, so the mapping is saved without a learned id. Tests use
        // that to tell a company with a Velon id from one without.
        if (!sid.isEmpty()) k = velon_gonder::Kimlik{sid, sirket_adi, "2026-09-01 10:00"};
        // A failing QVERIFY leaves only this helper: the test is marked failed, but its body runs
        // on without the mapping. The macro returns without a value, which is also why the helper
        // is void.
        QVERIFY(velon_gonder::esleme_kaydet(dizin, {{velon_gonder::VELON, musteri}}, vkn, k));
        fa::onbellegi_dus();
    }
    Json kurallar() const { return fa::_kural_oku(F); }
    QList<Json> kayitlar() const { return liste(kurallar()["velon_kayitlar"]); }
    // Finds a record by the exact spelling of its number, with no folding, and takes the first
    // match. A null value comes back when nothing matches.
    Json kayit(const QString& no) const {
        for (const Json& k : kayitlar())
            if (altyapi::qs(k["fatura_no"].get<std::string>()) == no) return k;
        return Json();
    }
};

// A row of the dump with the 20 % columns and a total.
Json dokum(const char* no, double matrah, double kdv, double toplam) {
    return Json{{"Fatura Numarası", no}, {"%20'lik Matrah", matrah}, {"%20'lik KDV", kdv}, {"Toplam", toplam}};
}

} // namespace

// Each slot that needs files or caches creates its own Ortam, so the slots don't depend on their
// order. Those that only call pure conversions do without one. A slot whose name ends in _data
// supplies the rows for the slot of the same name.
class TstFaturaVelon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- Breakdown dump ---------------------------------------------------------------------------

    void dokum_birlestir_data() {
        QTest::addColumn<QString>("satirlar");
        QTest::addColumn<QString>("beklenen");  // fields of invoice "A1"
        // The 5 % row falls into the 20 % field: 20 + 2.5 = 22.5. The bases add up to 100 + 50 +
        // 1000 + 30 = 1180 and the totals to 1302.5, which is exactly base plus tax, so
        // diger_vergi is 0. Note that kdv_0 carries the base of the zero-rated row, 30, and not
        // its tax. Rates and amounts come as text or as numbers.
        QTest::newRow("satır düzeni oran başına toplanır, %5 → %20")
            << R"([{"FATURA_NO": "A1", "KDV_ORANI": "20", "KDV_MATRAHI": 100, "KDV_TUTARI": 20, "TOPLAM": 120},
                  {"FATURA_NO": "A1", "KDV_ORANI": 5, "KDV_MATRAHI": 50, "KDV_TUTARI": 2.5, "TOPLAM": 52.5},
                  {"FATURA_NO": "A1", "KDV_ORANI": 10, "KDV_MATRAHI": "1.000,00", "KDV_TUTARI": "100,00", "TOPLAM": 1100},
                  {"FATURA_NO": "A1", "KDV_ORANI": 0, "KDV_MATRAHI": 30, "KDV_TUTARI": 0, "TOPLAM": 30}])"
            << R"({"kdv_20": 22.5, "kdv_10": 100, "kdv_0": 30, "matrah": 1180, "toplam": 1302.5, "diger_vergi": 0})";
        // The payable amount is not summed over the rows of an invoice: 500 and 400 give 500, not
        // 900. With no base or tax columns it serves as both matrah and toplam. The "x" row must
        // leave no entry, since the result may hold A1 alone.
        QTest::newRow("yalnız ödenecek")
            << R"([{"Belge No": "x"}, {"BELGE_NO": "A1", "ODENECEK": 500}, {"BELGE_NO": "A1", "ODENECEK": 400}])"
            << R"({"matrah": 500, "toplam": 500, "kdv_0": 0, "diger_vergi": 0, "kdv_20": 0})";
        // Same payable-only shape, but the special base moves the amount into kdv_0 as well, where
        // the previous case expects 0.
        QTest::newRow("ödenecek ve özel matrah")
            << R"([{"NO": "A1", "ODENECEK": "150", "OZELMATRAH": 150}])"
            << R"({"matrah": 150, "toplam": 150, "kdv_0": 150, "ozel_matrah": 150, "diger_vergi": 0})";
        // The rest is total less base less tax: 120.04 - 100 - 20 = 0.04, small enough to count as
        // rounding.
        QTest::newRow("kalan 0,04 atılır")
            << R"([{"Fatura Numarası": "A1", "%20'lik Matrah": 100, "%20'lik KDV": 20, "Toplam": 120.04}])"
            << R"({"matrah": 100, "kdv_20": 20, "toplam": 120.04, "diger_vergi": 0})";
        // The kept side of the limit. In binary, 120.05 - 120 comes out a hair below 0.05, so a
        // bare ">= 0.05" on the unrounded difference would lose this case.
        QTest::newRow("kalan 0,05 kalır")
            << R"([{"Fatura Numarası": "A1", "%20'lik Matrah": 100, "%20'lik KDV": 20, "Toplam": 120.05}])"
            << R"({"matrah": 100, "kdv_20": 20, "toplam": 120.05, "diger_vergi": 0.05})";
        // The blanks around " A1 " are trimmed, so both rows describe one invoice. The withholding
        // "0" gives way to the later "5/10", while the type keeps the first row's TEVKIFAT and
        // ignores IADE. The string and the number at the end of the list are skipped.
        QTest::newRow("%1 ve %10'luk başlıklar, tevkifat ve tür")
            << R"([{"Fatura Numarası": " A1 ", "%1'lik Matrah": 100, "%1'lik KDV": 1, "%10'luk Matrah": 10,
                    "%10'luk KDV": 1, "Tevkifat Oranı": "0", "Fatura Türü": "TEVKIFAT", "Toplam": 112},
                  {"Fatura Numarası": "A1", "Tevkifat Oranı": "5/10", "Fatura Türü": "IADE"}, "bozuk", 7])"
            << R"({"kdv_1": 1, "kdv_10": 1, "matrah": 110, "toplam": 112, "tevkifat": "5/10", "fatura_turu": "TEVKIFAT"})";
    }
    void dokum_birlestir() {
        QFETCH(QString, satirlar);
        QFETCH(QString, beklenen);
        const Json d = fa::velon_dokum_birlestir(liste(Json::parse(satirlar.toStdString())));
        QCOMPARE(int(d.size()), 1);
        // Must come before the lookups below: d is const, and reading an absent key of a const
        // Json is not allowed.
        QVERIFY(d.contains("A1"));
        const Json b = Json::parse(beklenen.toStdString());
        // Only the fields named in the expected text are checked, so a case can leave the others
        // out. Numbers get a tolerance of 0.005 because they are sums of doubles; that is still
        // fine enough to separate a rest of 0.05 from 0. Text must match exactly.
        for (auto it = b.begin(); it != b.end(); ++it) {
            if (it.value().is_number())
                QVERIFY2(std::abs(d["A1"][it.key()].get<double>() - it.value().get<double>()) < 0.005,
                         (it.key() + " " + d["A1"].dump()).c_str());
            else
                QCOMPARE(d["A1"][it.key()], it.value());
        }
    }

    void merkez_anahtar_ve_sayi() {
        // Header keys lose blanks and tabs, and both i and ı become a plain I, so the spelling of
        // a Turkish header doesn't matter. The percent sign and the apostrophe stay.
        QCOMPARE(fa::_merkez_anahtar("%1'lik Matrah"), QStringLiteral("%1'LIKMATRAH"));
        QCOMPARE(fa::_merkez_anahtar(" Fatura\tNumarası "), QStringLiteral("FATURANUMARASI"));
        QCOMPARE(fa::_merkez_sayi(Json()), 0.0);
        // A boolean is not an amount: true gives 0, not 1. Null, empty and non-numeric text end in
        // 0 too, without an error.
        QCOMPARE(fa::_merkez_sayi(Json(true)), 0.0);
        QCOMPARE(fa::_merkez_sayi(Json("")), 0.0);
        QCOMPARE(fa::_merkez_sayi(Json("abc")), 0.0);
        QCOMPARE(fa::_merkez_sayi(Json("1.234,56")), 1234.56);
        QCOMPARE(fa::_merkez_sayi(Json(12.5)), 12.5);
    }

    // ---- Identity and dates ------------------------------------------------------------------------

    void kimlik_ve_tarih() {
        // The identity is direction, number and tax number joined by bars. The number keeps only
        // letters and digits, in upper case and without Turkish marks, so "GIB2026/000001" and
        // "gib2026000001" are one invoice. The tax number keeps its digits and is not padded here,
        // and a missing one leaves the last bar in place. "iade" counts as a purchase.
        QCOMPARE(fa::fatura_kimlik("alis", "GIB2026/000001", "0123456789"), QStringLiteral("alis|GIB2026000001|0123456789"));
        QCOMPARE(fa::fatura_kimlik("ALIŞ", "gib2026000001", "0123456789"), fa::fatura_kimlik("alis", "GIB2026/000001", "0123456789"));
        QCOMPARE(fa::fatura_kimlik("iade", "şç-1", "12 34"), QStringLiteral("alis|SC1|1234"));
        QCOMPARE(fa::fatura_kimlik("Satış", "a", {}), QStringLiteral("satis|A|"));
        // Slashed and dotted dates are read day first. Text that is no date comes back trimmed
        // instead of being emptied, so nothing is lost.
        QCOMPARE(fa::_tarih_iso(" 05/09/2026 "), QStringLiteral("2026-09-05"));
        QCOMPARE(fa::_tarih_iso("05.09.2026"), QStringLiteral("2026-09-05"));
        QCOMPARE(fa::_tarih_iso("2026-09-05"), QStringLiteral("2026-09-05"));
        QCOMPARE(fa::_tarih_iso("  "), QString());
        QCOMPARE(fa::_tarih_iso(" Eylül "), QStringLiteral("Eylül"));
        QCOMPARE(fa::_tarih_gosterim("2026-09-05"), QStringLiteral("05.09.2026"));
        QCOMPARE(fa::_tarih_gosterim(" Eylül "), QStringLiteral("Eylül"));
        // Month 13 makes this no date, so the text is returned as it stands and not rearranged.
        QCOMPARE(fa::_tarih_gosterim("2026-13-05"), QStringLiteral("2026-13-05"));
    }

    // ---- Office-read cache -------------------------------------------------------------------------

    void ofis_onbellegi() {
        Ortam o;
        int okuma = 0;
        // Stands in for the real file read. The running count goes into the content, so a result
        // shows which read produced it and not just that some read took place.
        const auto okuyucu = [&](const QString& y) {
            ++okuma;
            return Json{{"yol", y.toStdString()}, {"okuma", okuma}};
        };
        const QString yol = o.kok.yol("ofis.json");
        QVERIFY(altyapi::atomik_yaz(yol, "{}").tamam);
        const auto a = fa::_ofis_havuzu_oku(yol, okuyucu);
        const auto b = fa::_ofis_havuzu_oku(yol, okuyucu);
        QCOMPARE(okuma, 1);
        QCOMPARE(a.get(), b.get());  // one content shared by the readers
        // The path stays the same but the content grows from 2 to 14 bytes, and the next call has
        // to notice that and read again.
        QVERIFY(altyapi::atomik_yaz(yol, "{\"degisti\": 1}").tamam);
        QCOMPARE((*fa::_ofis_havuzu_oku(yol, okuyucu))["okuma"], Json(2));
        // Above eight paths the cache starts again.
        for (int i = 0; i < 8; ++i) fa::_ofis_havuzu_oku(o.kok.yol(QString("yok_%1.json").arg(i)), okuyucu);
        // Two reads so far plus eight new paths make 10. The file ofis.json already holds one
        // place, so the eighth new path is the ninth overall and restarts the cache. That is why
        // ofis.json is read once more below and served from the cache after that. Paths without a
        // file go through the reader as well.
        QCOMPARE(okuma, 10);
        fa::_ofis_havuzu_oku(yol, okuyucu);
        QCOMPARE(okuma, 11);
        fa::_ofis_havuzu_oku(yol, okuyucu);
        QCOMPARE(okuma, 11);
        // Dropping the caches without a company empties it; with a company it stays.
        fa::onbellegi_dus(F);
        fa::_ofis_havuzu_oku(yol, okuyucu);
        QCOMPARE(okuma, 11);
        fa::onbellegi_dus();
        fa::_ofis_havuzu_oku(yol, okuyucu);
        QCOMPARE(okuma, 12);
    }

    // ---- Company resolution ------------------------------------------------------------------------

    void firma_coz_data() {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QStringList>("esleme");  // customer name, tax number, id, Velon's name
        QTest::addColumn<QStringList>("beklenen");  // sirket_id, ad, kisa_ad, vkn
        // The company index names the id of a mapping by its folder.
        QTest::newRow("eşlemedeki kimlik") << F << QStringList{"Demo Kısa", "", "101", "Demo Velon A.Ş."}
                                           << QStringList{"101", "DEMO", "DEMO", ""};
        // The mapping's tax number belongs to customer 201, yet the learned id 202 wins. The name
        // and tax number returned are then those of customer 202, not the mapping's.
        QTest::newRow("eşlemenin kimliği vergi numarasından önce")
            << F << QStringList{"ÇAĞ", "0123456789", "202", "Eski Ad"} << QStringList{"202", "Çağ Ltd", "ÇAĞ", "1111111111"};
        QTest::newRow("vergi numarası") << F << QStringList{"Başka Ad", "0123456789"}
                                        << QStringList{"201", "Dağ Gıda A.Ş.", "DAĞ", "0123456789"};
        QTest::newRow("katlanmış kısa ad") << F << QStringList{"çağ"} << QStringList{"202", "Çağ Ltd", "ÇAĞ", "1111111111"};
        // The pool has no short name for 203, so the mapped customer name fills kisa_ad. The next
        // case has no mapping either, and there the full name is used.
        QTest::newRow("katlanmış ad") << F << QStringList{"Arı Yapı"} << QStringList{"203", "ARI YAPI", "Arı Yapı", "2222222222"};
        QTest::newRow("boşluklu anahtar") << QString("Arı_Yapı") << QStringList{}
                                          << QStringList{"203", "ARI YAPI", "ARI YAPI", "2222222222"};
        // An unknown company is no error: sirket_id stays empty and the name is the folder key
        // with its underscores turned into blanks.
        QTest::newRow("bilinmeyen") << QString("Bilinmez_Firma") << QStringList{}
                                    << QStringList{"", "Bilinmez Firma", "Bilinmez Firma", ""};
    }
    void firma_coz() {
        QFETCH(QString, firma);
        QFETCH(QStringList, esleme);
        QFETCH(QStringList, beklenen);
        Ortam o;
        // The folder must exist before a mapping can be saved into it. For the cases that use F it
        // is the folder Ortam has already built.
        FirmaKurucu diger(o.kok.veri_koku(), firma);
        QVERIFY(beyanname_takip::havuz_yaz(js(R"({"musteriler": {
            "0123456789": {"sirket_id": "201", "ad": "Dağ Gıda A.Ş.", "kisa_ad": "DAĞ"},
            "1111111111": {"sirket_id": "202", "ad": "Çağ Ltd", "kisa_ad": "ÇAĞ"},
            "2222222222": {"sirket_id": "203", "ad": "ARI YAPI", "kisa_ad": ""}}})")));
        Json havuz = en::_bos_havuz();
        if (!esleme.isEmpty()) {
            const QString dizin = diger.dizin();
            std::optional<velon_gonder::Kimlik> k;
            // QStringList::value gives an empty string past the end, so the shorter rows simply
            // have no id and no tax number.
            if (esleme.value(2).size()) k = velon_gonder::Kimlik{esleme.value(2), esleme.value(3), "2026-09-01 10:00"};
            QVERIFY(velon_gonder::esleme_kaydet(dizin, {{velon_gonder::VELON, esleme.value(0)}}, esleme.value(1), k));
        }
        // The customer pool and the mapping have just been written to disk; the lookup must not
        // answer from anything cached before that.
        fa::onbellegi_dus();
        const fa::VelonFirma v = fa::velon_firma_coz(firma, &havuz);
        QCOMPARE((QStringList{v.sirket_id, v.ad, v.kisa_ad, v.vkn}), beklenen);
    }

    // ---- Sources, fetch mode and plan --------------------------------------------------------------

    void kaynaklar_ve_getir() {
        Ortam o;
        QCOMPARE(fa::VARSAYILAN_VELON_KAYNAKLAR().value("alis"),
                 (QStringList{"gib_efatura_alis", "gib_ebelge_alis", "gib_esmm_alis"}));
        QCOMPARE(fa::VARSAYILAN_VELON_KAYNAKLAR().value("satis"),
                 (QStringList{"gib_efatura_satis", "gib_530", "gib_ebelge_satis", "gib_esmm_satis"}));
        // Without a Velon id the choice lives in the rule file only.
        const QByteArray havuz_once = oku(en::havuz_yolu());
        // The codes come back in the order of the source table, not of the call, and the unknown
        // one is dropped.
        QCOMPARE(fa::velon_kaynaklari_yaz(F, {"utts", "gib_efatura_satis", "bilinmez", "gib_efatura_alis"}),
                 (QStringList{"gib_efatura_alis", "gib_efatura_satis", "utts"}));
        QCOMPARE(oku(en::havuz_yolu()), havuz_once);
        QCOMPARE(o.kurallar()["velon_kaynaklar"], js(R"(["gib_efatura_alis", "gib_efatura_satis", "utts"])"));
        QCOMPARE(o.kurallar()["firma"], Json("DEMO"));
        // Writing one direction keeps the other.
        QCOMPARE(fa::velon_kaynaklari_yaz(F, {"gib_esmm_alis", "gib_530"}, "alis"), (QStringList{"gib_esmm_alis"}));
        QCOMPARE(fa::velon_kaynaklar(F), (QStringList{"gib_efatura_satis", "gib_esmm_alis"}));
        QCOMPARE(fa::velon_kaynaklar(F, "satis"), (QStringList{"gib_efatura_satis"}));
        // Without a direction the new codes replace everything.
        QCOMPARE(fa::velon_kaynaklari_yaz(F, {"gib_530"}), (QStringList{"gib_530"}));
        // A saved choice without purchase codes reads as empty; the default sources do not step
        // back in.
        QCOMPARE(fa::velon_kaynaklar(F, "alis"), QStringList());

        // With a Velon id the pool holds the same choice and the name; it is written here only
        // when the caller gave none.
        o.esleme("Demo", {}, "101", "Demo Velon A.Ş.");
        QCOMPARE(fa::velon_kaynaklari_yaz(F, {"gib_efatura_alis"}, "alis"), (QStringList{"gib_efatura_alis"}));
        Json havuz = en::havuz_oku();
        // The write named only a purchase code, but the pool receives the whole choice, including
        // the gib_530 kept from the rule file.
        QCOMPARE(en::secim(havuz, "101"), (QStringList{"gib_efatura_alis", "gib_530"}));
        QCOMPARE(havuz["adlar"]["101"], Json("DEMO"));
        // Reading joins the pool's marks with the file's.
        en::secim_yaz(havuz, "101", {"gib_efatura_alis", "utts"});
        QVERIFY(en::havuz_yaz(havuz));
        fa::onbellegi_dus();
        QCOMPARE(fa::velon_kaynaklar(F, "alis"), (QStringList{"gib_efatura_alis", "utts"}));
        Json verilen = en::havuz_oku();
        const QByteArray once = oku(en::havuz_yolu());
        // No codes and no direction clear the whole choice. Because a pool is passed in, only that
        // object changes; writing it to disk is left to the caller, as the unchanged bytes below
        // show.
        QCOMPARE(fa::velon_kaynaklari_yaz(F, {}, {}, &verilen), QStringList());
        QVERIFY(!verilen["secim"].contains("101"));  // an empty choice removes the entry
        QCOMPARE(oku(en::havuz_yolu()), once);

        // Fetching is on until it is switched off, also for an empty company key.
        QVERIFY(fa::velon_getir(F));
        QVERIFY(fa::velon_getir({}));
        QCOMPARE(fa::velon_getir_yaz(F, false), fa::kural_yolu(F));
        QVERIFY(!fa::velon_getir(F));
        QCOMPARE(o.kurallar()["velon_kaynaklar"], Json::array());  // other keys stay
    }

    void plan() {
        Ortam o;
        o.esleme("Demo", "0123456789", "101", "Demo Velon A.Ş.");
        Json havuz = en::_bos_havuz();
        // Without a saved choice there is nothing to plan, although default sources exist.
        QVERIFY(fa::velon_plan_kur(F, "alis", &havuz).isEmpty());
        fa::velon_kaynaklari_yaz(F, {"gib_efatura_alis", "utts", "gib_efatura_satis"}, {}, &havuz);
        // Known invoices: positive totals with number and source, both directions, repeats kept.
        fa::_kural_yaz(F, [](Json& d) {
            // A2 falls out for its zero total, the utts row for its empty number and "bozuk" for
            // not being an object. The total "10,00" is text but counts as positive.
            d["velon_kayitlar"] = js(R"([{"yon": "alis", "fatura_no": "A1", "kaynak_kod": "gib_efatura_alis", "toplam": 120},
                {"yon": "alis", "fatura_no": "A2", "kaynak_kod": "gib_efatura_alis", "toplam": 0},
                {"yon": "satis", "fatura_no": "S1", "kaynak_kod": "gib_efatura_satis", "toplam": "10,00"},
                {"yon": "alis", "fatura_no": "", "kaynak_kod": "utts", "toplam": 5},
                {"yon": "alis", "fatura_no": "A1", "kaynak_kod": "gib_efatura_alis", "toplam": 3}, "bozuk"])");
        });
        const en::Plan p = fa::velon_plan_kur(F, "alis", &havuz);
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0].sirket_id, QStringLiteral("101"));
        QCOMPARE(p[0].ad, QStringLiteral("DEMO"));
        QCOMPARE(p[0].kisa_ad, QStringLiteral("DEMO"));
        QCOMPARE(p[0].kaynaklar, (QStringList{"gib_efatura_alis", "utts"}));
        // Compared byte for byte, so key order and the absence of blanks are part of the contract.
        // The known list also names the sales invoice S1, although this plan is for purchases, and
        // holds A1 twice.
        QCOMPARE(en::plan_metni(p),
                 QByteArray(R"([{"sirket_id":"101","ad":"DEMO","kisa_ad":"DEMO","kaynaklar":["gib_efatura_alis","utts"],)"
                            R"("fatura_detay":true,"bilinen":{"gib_efatura_alis":["A1","A1"],"gib_efatura_satis":["S1"]}}])"));
        // Given codes are put in table order and kept to the direction.
        QCOMPARE(fa::velon_plan_kur(F, "satis", &havuz, QStringList{"gib_esmm_satis", "utts", "gib_efatura_satis"})[0].kaynaklar,
                 (QStringList{"gib_efatura_satis", "gib_esmm_satis"}));
        // utts is no sales source, so no code is left and the plan is empty rather than a company
        // without sources.
        QVERIFY(fa::velon_plan_kur(F, "satis", &havuz, QStringList{"utts"}).isEmpty());
    }

    // ---- Merge of a download -----------------------------------------------------------------------

    void sonuc_isle() {
        Ortam o;
        o.esleme("Demo", {}, "101", "Demo");
        EntegrasyonSonucu r;
        Json yakit = EntegrasyonSonucu::belge("UT1", "03/09/2026", "UTTS", "", "", {}, {}, {}, "34ABC1");
        yakit["odeme_tutari"] = "120,00";
        // One result with all the outcomes side by side: a listing with breakdown, a failed fetch
        // whose listing is still usable, a source that failed as a whole and a second company that
        // could not be opened. One failure must not cost the rows of the others.
        r.firma("101", "Demo")
            .kaynak("gib_efatura_alis")
            .getir(Json::array(), {}, "Şifre tanımlı değil", true)
            .liste(Json{EntegrasyonSonucu::belge("A1", "02/09/2026", "e-Fatura", "123456789", " Satıcı A.Ş. ", {}, "F-77"),
                        EntegrasyonSonucu::belge("B1", "04/09/2026", "", "2222222222", "Beta"),
                        EntegrasyonSonucu::belge("GIB2026/000001", "05/09/2026", "e-Fatura", "3333333333", "Gama"),
                        EntegrasyonSonucu::belge("gib2026000001", "05/09/2026", "e-Fatura", "3333333333", "Gama Ltd"),
                        EntegrasyonSonucu::belge("", "05/09/2026", "e-Fatura", "3333333333", "Numarasız")})
            .detay(Json{dokum("A1", 100, 20, 120), Json{{"Fatura Numarası", "A1"}, {"Fatura Türü", "TEVKIFAT"}}})
            .kaynak("utts")
            .getir(Json::array(), {}, "Portal yanıt vermedi")
            .liste(Json{yakit})
            .kaynak("gib_esmm_alis")
            .kaynak_hatasi("Menü açılmadı")
            .firma("102", "Başka", {}, "Firmaya geçilemedi");
        Json havuz = en::_bos_havuz();
        const fa::VelonSonucu s = fa::velon_sonuc_isle(F, "alis", r.json(), &havuz);
        // Six rows are listed. The one without a number is skipped and the two spellings of
        // GIB2026000001 share one identity, which leaves A1, B1, that invoice and UT1.
        QCOMPARE(s.yeni, 4);
        QCOMPARE(s.eklenen, 4);
        QCOMPARE(s.guncellenen, 1);  // the second writing of GIB2026000001
        QCOMPARE(s.detayli, 2);      // A1 and the fuel row
        QCOMPARE(s.toplam, 4);
        // Source errors carry the source's display name, while the company error stands alone.
        // "Şifre tanımlı değil", which was passed with true, must not show up here.
        QCOMPARE(s.hatalar, (QStringList{"UTTS Akaryakıt: Portal yanıt vermedi", "e-SMM Alış: Menü açılmadı", "Firmaya geçilemedi"}));
        const Json a1 = o.kayit("A1");
        // The listing gave nine digits; stored tax numbers are filled with zeros on the left to
        // ten.
        QCOMPARE(a1["vkn"], Json("0123456789"));
        QCOMPARE(a1["tarih"], Json("2026-09-02"));
        // The type comes from the breakdown's second row and overrides the listing's e-Fatura.
        QCOMPARE(a1["fatura_tipi"], Json("TEVKIFAT"));
        QCOMPARE(a1["unvan"], Json("Satıcı A.Ş."));
        QCOMPARE(a1["kaynak"], Json("velon"));
        QCOMPARE(a1["velon_fis_no"], Json("F-77"));
        QCOMPARE(a1["matrah"], Json(100.0));
        QCOMPARE(a1["kdv_20"], Json(20.0));
        QCOMPARE(a1["toplam"], Json(120.0));
        QCOMPARE(o.kayit("B1")["fatura_tipi"], Json("FATURA"));
        // The lookup is by exact spelling, so this also shows that the later writing replaced the
        // stored number along with the name.
        QCOMPARE(o.kayit("gib2026000001")["unvan"], Json("Gama Ltd"));
        const Json ut = o.kayit("UT1");
        // The fuel row only has a payable amount, which is split at 20 %: 120 / 1.2 = 100 base and
        // 20 tax. With no seller name, the plate stands in for it.
        QCOMPARE(ut["toplam"], Json(120.0));
        QCOMPARE(ut["matrah"], Json(100.0));
        QCOMPARE(ut["kdv_20"], Json(20.0));
        QCOMPARE(ut["unvan"], Json("Plaka 34ABC1"));
        // The same result entered the given pool, with a run record without report.
        QVERIFY(havuz["sonuc"]["101"].contains("gib_efatura_alis"));
        QCOMPARE(int(havuz["kosular"].size()), 1);
        QVERIFY(!havuz["kosular"][0].contains("rapor"));

        // Listed again without breakdown, by a second source of the direction: the amounts stay,
        // the rest is new, and it counts as updated, not detailed. The e-archive query fills the
        // amountless B1 and leaves A1 alone.
        Json e1 = EntegrasyonSonucu::ivd_satiri("B1", "04/09/2026", "2222222222", "Beta   Ticaret");
        e1["odenecekTutar"] = "110,00";
        e1["vergilerToplami"] = "10,00";
        e1["kdvOran"] = "10";
        Json e2 = EntegrasyonSonucu::ivd_satiri("A1", "02/09/2026", "0123456789", "Başka");
        e2["odenecekTutar"] = 999;
        Json e3 = EntegrasyonSonucu::ivd_satiri("E1", "06/09/2026", "44", "Yeni   Arşiv");
        Json e4 = EntegrasyonSonucu::ivd_satiri("E2", "07/09/2026", "55", "Dolu");
        // The tax exceeds the payable amount on purpose: 50 - 60 would make the base -10. The 5 %
        // rate again lands in the 20 % field.
        e4["odenecekTutar"] = 50;
        e4["vergilerToplami"] = 60;
        e4["kdvOran"] = "5";
        EntegrasyonSonucu r2;
        r2.firma("101", "Demo")
            .kaynak("gib_ebelge_alis")
            .liste(Json{EntegrasyonSonucu::belge("A1", "02/09/2026", "e-Arşiv", "0123456789", "Satıcı Yeni Ad")})
            .ivd(Json{e1, e2, e3, e4});
        const fa::VelonSonucu s2 = fa::velon_sonuc_isle(F, "alis", r2.json());
        // Only A1 counts as updated; B1, filled by the query, is counted under detayli. E1 and E2
        // are new, which takes the total from 4 to 6, and E1 is not detailed because it has no
        // amounts.
        QCOMPARE(s2.guncellenen, 1);
        QCOMPARE(s2.yeni, 2);
        QCOMPARE(s2.detayli, 2);  // B1 filled and E2
        QCOMPARE(s2.toplam, 6);
        const Json a1b = o.kayit("A1");
        QCOMPARE(a1b["kaynak_kod"], Json("gib_ebelge_alis"));
        QCOMPARE(a1b["unvan"], Json("Satıcı Yeni Ad"));
        QCOMPARE(a1b["toplam"], Json(120.0));
        QCOMPARE(a1b["kdv_20"], Json(20.0));
        const Json b1 = o.kayit("B1");
        QCOMPARE(b1["toplam"], Json(110.0));
        // The base is payable less tax, 110 - 10 = 100, and the rate 10 selects kdv_10. The query
        // adds amounts only: the name remains "Beta".
        QCOMPARE(b1["matrah"], Json(100.0));
        QCOMPARE(b1["kdv_10"], Json(10.0));
        QCOMPARE(b1["unvan"], Json("Beta"));
        const Json e1k = o.kayit("E1");
        QCOMPARE(e1k["fatura_tipi"], Json("E-ARŞİV"));
        QCOMPARE(e1k["vkn"], Json("0000000044"));
        QCOMPARE(e1k["unvan"], Json("Yeni Arşiv"));
        QCOMPARE(e1k["tarih"], Json("2026-09-06"));
        QVERIFY(!e1k.contains("velon_fis_no"));
        const Json e2k = o.kayit("E2");
        QCOMPARE(e2k["kdv_20"], Json(60.0));
        QCOMPARE(e2k["matrah"], Json(0.0));  // never below zero
    }

    // A result without companies still rewrites the file; a sales merge counts sales only.
    void bos_sonuc_ve_yon() {
        Ortam o;
        fa::_kural_yaz(F, [](Json& d) {
            d["velon_kayitlar"] = js(R"([{"yon": "satis", "fatura_no": "S1"}, {"fatura_no": "A1"}, 5, {"yon": "alis", "fatura_no": "A2"}])");
            d["firma"] = "ESKI";
        });
        const fa::VelonSonucu s = fa::velon_sonuc_isle(F, "satis", js("{}"));
        // Only S1 is a sale. A1 has no direction and is counted with the purchases, as is an
        // unknown direction in the call, hence the 2 further down.
        QCOMPARE((QList<int>{s.toplam, s.yeni, s.eklenen, s.guncellenen, s.detayli}), (QList<int>{1, 0, 0, 0, 0}));
        QVERIFY(s.hatalar.isEmpty());
        QCOMPARE(int(o.kayitlar().size()), 3);  // the non-object element is gone
        QCOMPARE(o.kurallar()["firma"], Json("DEMO"));
        QCOMPARE(fa::velon_sonuc_isle(F, "bilinmez", js("{}")).toplam, 2);
        // A sales source listed in a purchase download is stored as a sale.
        EntegrasyonSonucu r;
        r.firma("101").kaynak("gib_efatura_satis").liste(Json{EntegrasyonSonucu::belge("S2", "01/09/2026", "", "1", "Alıcı")});
        // The total stays at 2 because it counts purchases and S2 went in as a sale: the source's
        // direction outranks that of the call. No Velon id has been learned here, and the merge
        // works without one.
        QCOMPARE(fa::velon_sonuc_isle(F, "alis", r.json()).toplam, 2);
        QCOMPARE(o.kayit("S2")["yon"], Json("satis"));
    }

    // A rule file that cannot be written: the error reaches the caller, the pool stays unmerged.
    void yazma_hatasi_havuzu_birakir() {
        Ortam o;
        // Puts a rule file in place first, so the byte comparison at the end has real content to
        // protect.
        fa::velon_getir_yaz(F, true);
        const QString yol = fa::kural_yolu(F);
        const QByteArray once = oku(yol);
        EntegrasyonSonucu r;
        r.firma("101").kaynak("gib_efatura_alis").liste(Json{EntegrasyonSonucu::belge("A1", "01/09/2026", "", "1", "X")});
        Json havuz = en::_bos_havuz();
        const Json havuz_once = havuz;
        // Makes writes to this path fail as if another process held the file. The empty path
        // further down lifts it again.
        altyapi::tutulan_yol_kancasi(yol);
        QVERIFY_THROWS_EXCEPTION(std::filesystem::filesystem_error, fa::velon_sonuc_isle(F, "alis", r.json(), &havuz));
        altyapi::tutulan_yol_kancasi({});
        QCOMPARE(oku(yol), once);
        // The rule file has to be written before the pool is touched. Merged in the other order,
        // the pool would keep a result that the company's own file never received.
        QCOMPARE(havuz, havuz_once);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include must follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstFaturaVelon)
#include "tst_fatura_velon.moc"
