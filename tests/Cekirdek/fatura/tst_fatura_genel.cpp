// The general definitions of the invoice rule file: the class test, the remainder, the split of
// a base over its VAT rates, the base and total accounts they give with their source texts and
// notes, the shown rows and usage counts, and the writers with their refusals and what a cell
// write leaves alone.
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_akis_ic.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/json_esit.h"

#include <QFile>
#include <QtTest>

#include <memory>

using namespace cekirdek;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
using test_destek::FirmaKurucu;

using Parcalar = std::optional<QList<fa::OranParcasi>>;
// The optional has two empty states that the tests keep apart: no value means the split failed,
// while an empty list means there was nothing to split. The registration lets QtTest carry the
// type through a data column and back out with QFETCH.
Q_DECLARE_METATYPE(Parcalar)

namespace {

const QString F = QStringLiteral("DEMO");

// The chart every `Ortam` starts with. Refusals depend on its shape: 770 and 770.01 have accounts
// below them and so count as headers, while 770.01.001 can be posted to. The names matter too,
// because writers are given only a code and the tests expect the chart's name beside it.
const QList<QPair<QString, QString>> PLAN{
    {"153.01.001", "TİCARİ MAL A"}, {"153.01.002", "TİCARİ MAL B"}, {"153.01.003", "TİCARİ MAL C"},
    {"191.01.01", "İND KDV %1"},    {"191.01.10", "İND KDV %10"},   {"191.01.20", "İND KDV %20"},
    {"191.02.20", "SORUMLU %20"},   {"191.02.08", "SORUMLU %8"},    {"391.01.20", "HES KDV %20"},
    {"320.01.001", "TEDARİKÇİ A"},  {"320.01.002", "TEDARİKÇİ B"}, {"600.01.001", "YURTİÇİ SATIŞ"},
    {"120.01.001", "ALICI A"},      {"770", "GENEL YÖNETİM"},       {"770.01", "GY ALT"},
    {"770.01.001", "KIRTASİYE"},    {"740.01.001", "KONAKLAMA GİDERİ"}};

Json js(const char* metin) { return Json::parse(metin); }

// A file that cannot be opened reads as empty bytes, just like a file with no content.
QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Json dosya(const QString& yol) { return Json::parse(oku(yol).toStdString()); }

// Runs the call and gives back the sentence of its `DegerHatasi`. Other exception types pass
// through and fail the test.
QString hata(const std::function<void()>& f) {
    try {
        f();
    } catch (const DegerHatasi& e) {
        return e.cumle();
    }
    // Reached only when the call did not throw, so comparing with a non-empty sentence also proves
    // that the refusal happened.
    return {};
}

// A firm with a chart in its own root, made anew for each test that touches files. `kok` is
// declared before `f` because members are destroyed in reverse order, so the root outlives the
// builder that uses its path.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    Ortam() {
        ayarlar::uygula();
        fa::onbellegi_dus();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        f->plan_yaz(PLAN);
    }
    // Every `Ortam` uses the same firm code, so rows cached in one test could answer for the next.
    // The cache is therefore dropped here as well as in the constructor.
    ~Ortam() { fa::onbellegi_dus(); }
    // Asks the code under test for the path, while `kural_yaz` uses a relative one. Both must name
    // the same file, or the before and after checks would read something other than what was set
    // up.
    QString kural() const { return fa::kural_yolu(F); }
    // Writes the JSON as given, without the checks of the writers, so a test can store states they
    // would refuse, such as an account missing from the chart. It does not drop the cache, so call
    // it before the first read of the rules.
    void kural_yaz(const Json& j) const { f->json_yaz("Firma_Ozel_Kurallar/fatura_kurallari.json", j); }
};

// The read form of stored rows.
fa::GenelTanimlar tanim(const char* metin) { return fa::genel_tanim_coz(js(metin)); }

} // namespace

// QtTest finds the private slots by name through the meta-object. A slot ending in `_data` fills
// the table for the slot of the same name without that ending, so the two must be renamed
// together.
class TstFaturaGenel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- Class and remainder ---------------------------------------------------------------------

    void tevkifat_testi_data() {
        // The ratio text is tried first in its zero spellings "0,00", "0.0" and "0", which alone
        // do not make a withholding invoice. The type fields can still do so when the ratio is
        // empty or zero.
        QTest::addColumn<QString>("satir");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("sıfır metni, satış") << R"({"tevkifat": "0,00", "fatura_tipi": "SATIŞ"})" << false;
        QTest::newRow("boş, tevkifatlı tip") << R"({"tevkifat": "", "fatura_tipi": "TEVKİFATLI"})" << true;
        // A ratio such as 5/10 is not a plain number, and here it has blanks around it. It still
        // counts, with no type field present.
        QTest::newRow("oran metni") << R"({"tevkifat": " 5/10 "})" << true;
        // The word is found in `fatura_turu` as well as in `fatura_tipi`, and in mixed case as
        // well as in Turkish capitals.
        QTest::newRow("0.0 ve türde tevkifat") << R"({"tevkifat": "0.0", "fatura_turu": "Tevkifat"})" << true;
        QTest::newRow("hiçbiri") << R"({"tevkifat": "0"})" << false;
    }
    void tevkifat_testi() {
        QFETCH(QString, satir);
        QFETCH(bool, beklenen);
        QCOMPARE(fa::fatura_tevkifatli(Json::parse(satir.toStdString())), beklenen);
    }

    void kalan_data() {
        QTest::addColumn<QString>("satir");
        QTest::addColumn<double>("beklenen");
        // The sign is judged against the total. With a total of 100, -12 leaves nothing; with a
        // total of -100 the invoice is a return, so the same -12 counts as 12.
        QTest::newRow("eksi, artı toplam") << R"({"diger_vergi": -12, "toplam": 100})" << 0.0;
        QTest::newRow("eksi, iade") << R"({"diger_vergi": -12, "toplam": -100})" << 12.0;
        // Amounts may arrive as Turkish text: "7,456" is 7.456 and rounds to 7.46, and "1.000,00"
        // is one thousand, not one.
        QTest::newRow("metin") << R"({"diger_vergi": "7,456", "toplam": "1.000,00"})" << 7.46;
        // 0.004 rounds to 0.00, so it leaves no remainder.
        QTest::newRow("kuruştan az") << R"({"diger_vergi": 0.004, "toplam": 10})" << 0.0;
        // Text that is not a number gives 0 rather than an exception.
        QTest::newRow("sayı değil") << R"({"diger_vergi": "x", "toplam": 10})" << 0.0;
    }
    void kalan() {
        QFETCH(QString, satir);
        QFETCH(double, beklenen);
        // QCOMPARE compares doubles with a relative tolerance, which shrinks to nothing at zero.
        // The rows expecting 0.0 therefore accept only an exact zero.
        QCOMPARE(fa::merkez_kalan(Json::parse(satir.toStdString())), beklenen);
    }

    // ---- The split -------------------------------------------------------------------------------

    void bolme_data() {
        QTest::addColumn<QString>("satir");
        QTest::addColumn<Parcalar>("beklenen");
        // Each part is worked back from its VAT: 18 at 18 % gives 100 and 10 at 20 % gives 50,
        // which together make up the base of 150.
        QTest::newRow("iki oran") << R"({"matrah": 150, "kdv_18": 18, "kdv_20": 10})"
                                  << Parcalar(QList<fa::OranParcasi>{{18, 100}, {20, 50}});
        // The VAT accounts for 150 of the 170, so the remaining 20 becomes a part at rate 0,
        // placed after the others.
        QTest::newRow("artan %0") << R"({"matrah": 170, "kdv_18": 18, "kdv_20": 10})"
                                  << Parcalar(QList<fa::OranParcasi>{{18, 100}, {20, 50}, {0, 20}});
        // The VAT implies a base of 150 but the invoice has only 100, so the split fails with no
        // value instead of giving parts that exceed the base.
        QTest::newRow("kırılım matrahı aşıyor") << R"({"matrah": 100, "kdv_18": 18, "kdv_20": 10})" << Parcalar();
        // The base of a return is negative, but the part carries its absolute amount, 80. Without
        // any VAT the whole base falls to rate 0.
        QTest::newRow("iade, KDV yok") << R"({"matrah": -80})" << Parcalar(QList<fa::OranParcasi>{{0, 80}});
        // A base below one kuruş counts as none. The result is an empty list and not a failure,
        // even though 5 of VAT at 20 % would imply a base of 25.
        QTest::newRow("matrah yok") << R"({"matrah": 0.004, "kdv_20": 5})" << Parcalar(QList<fa::OranParcasi>{});
    }
    void bolme() {
        QFETCH(QString, satir);
        QFETCH(Parcalar, beklenen);
        QCOMPARE(fa::oran_parcalari(Json::parse(satir.toStdString())), beklenen);
    }

    // ---- The deciders ----------------------------------------------------------------------------

    void matrah_hesabi() {
        // Rates 20 and 18 share one account while 10 has its own, which the cases below use for
        // agreement and disagreement. The row of class "bozuk" and the bare 5 are malformed;
        // decoding gets past them, and the missing account at 1 % further down shows that the
        // first is not taken as a normal row.
        const fa::GenelTanimlar t = tanim(R"({"alis": [
            {"sinif": "normal", "oran": 20, "matrah": {"kod": "153.01.001", "ad": "A"}},
            {"sinif": "normal", "oran": 10, "matrah": {"kod": "153.01.002", "ad": "B"}},
            {"sinif": "normal", "oran": 18, "matrah": {"kod": "153.01.001", "ad": "A"}},
            {"sinif": "tevkifat", "oran": 10, "matrah": {"kod": "153.01.003", "ad": "C"}},
            {"sinif": "bozuk", "oran": 1, "matrah": {"kod": "153.01.003"}}, 5]})");
        const Json bos = Json::object();

        // Two accounts: the largest part's, a distribution of both parts and both rates named.
        fa::GenelMatrah m = fa::_genel_matrah(t, "alis", fa::SINIF_NORMAL, bos, QList<fa::OranParcasi>{{20, 800}, {10, 200}});
        // 800 at 20 % outweighs 200 at 10 %, so the 20 % account stands for the whole invoice.
        QCOMPARE(m.kod, QString("153.01.001"));
        QCOMPARE(m.kaynak, QString("genel tanım · %20 → 153.01.001 · %10 → 153.01.002"));
        QCOMPARE(m.dagilim.size(), 2);
        JSON_ESIT(m.dagilim[1], js(R"({"oran": 10.0, "tutar": 200.0, "kod": "153.01.002", "ad": "B"})"));
        QVERIFY(m.notu.isEmpty());

        // One account for both rates: no distribution.
        m = fa::_genel_matrah(t, "alis", fa::SINIF_NORMAL, bos, QList<fa::OranParcasi>{{18, 100}, {20, 50}});
        QCOMPARE(m.kod, QString("153.01.001"));
        // With a single account the source text names the class and both rates, instead of pairing
        // each rate with an account.
        QCOMPARE(m.kaynak, QString("genel tanım · normal fatura · %18, %20"));
        QVERIFY(m.dagilim.isEmpty());

        // A rate without base account.
        m = fa::_genel_matrah(t, "alis", fa::SINIF_NORMAL, bos, QList<fa::OranParcasi>{{20, 50}, {1, 5}, {0, 3}});
        // One rate without an account voids the result, although 20 % has one and is the largest
        // part. The note names only the missing rates, in the order of the parts.
        QCOMPARE(m.kod, QString());
        QCOMPARE(m.notu, QString("Genel Tanımlar'da %1, %0 için matrah hesabı yok (normal fatura) — tanımlayın ya da "
                                 "özel tanım yazın"));

        // The failed split: the VAT rates must agree on one account.
        const Json ayni = js(R"({"kdv_18": 18, "kdv_20": 10})");
        // Without parts there are no amounts to weigh, so only the rates with VAT on the invoice
        // are looked up. 18 and 20 both lead to 153.01.001, which is taken, and the source text
        // names no rate.
        m = fa::_genel_matrah(t, "alis", fa::SINIF_NORMAL, ayni, std::nullopt);
        QCOMPARE(m.kod, QString("153.01.001"));
        QCOMPARE(m.kaynak, QString("genel tanım · normal fatura"));
        // Here 10 leads to 153.01.002 and 20 to 153.01.001. With no amounts to choose by, the
        // account stays empty and the note says why.
        m = fa::_genel_matrah(t, "alis", fa::SINIF_NORMAL, js(R"({"kdv_10": 18, "kdv_20": 10})"), std::nullopt);
        QCOMPARE(m.kod, QString());
        QCOMPARE(m.notu, QString("matrah KDV oranlarına bölünemedi (KDV kırılımı matrahı tutmuyor) — özel tanım yazın "
                                 "ya da elle seçin"));
        // An empty split: nothing, no note.
        m = fa::_genel_matrah(t, "alis", fa::SINIF_NORMAL, bos, QList<fa::OranParcasi>{});
        QVERIFY(m.kod.isEmpty() && m.notu.isEmpty());

        // A withholding purchase without a withholding base at 20 % takes the normal row's.
        const Json satir = js(R"({"tevkifat": "5/10", "matrah": 100, "kdv_20": 20})");
        QVERIFY(fa::fatura_tevkifatli(satir));
        // 20 of VAT at 20 % covers the base of 100, so there is a single part at 20 %. The only
        // withholding row is at 10 %, hence the fallback, and the source text names the class
        // where the account was found.
        m = fa::_genel_matrah(t, "alis", fa::SINIF_TEVKIFAT, satir, fa::oran_parcalari(satir));
        QCOMPARE(m.kod, QString("153.01.001"));
        QCOMPARE(m.kaynak, QString("genel tanım · normal fatura · %20"));
        // At 10 % both classes have a base account. The withholding one, 153.01.003, wins over the
        // normal 153.01.002, and `sinif` reports which class supplied it.
        const fa::GenelHesap h = fa::genel_hesap(t, "alis", fa::SINIF_TEVKIFAT, 10, "matrah");
        QCOMPARE(h.kod, QString("153.01.003"));
        QCOMPARE(h.sinif, fa::SINIF_TEVKIFAT);
        // The definitions hold purchase rows only, and a sales lookup does not borrow from them.
        QCOMPARE(fa::genel_hesap(t, "satis", fa::SINIF_NORMAL, 20, "matrah").kod, QString());
    }

    // The total goes to one account chosen by a single leading rate, so ties matter, and they
    // break differently: parts of 500 and 500 take the first one's 10 %, while equal VAT of 50 and
    // 50 without a split takes 20 %.
    void toplam_hesabi() {
        // Only normal rows are stored, so the first case, asked as a withholding purchase, also
        // shows the fallback to the normal class.
        const fa::GenelTanimlar t = tanim(R"({"alis": [
            {"sinif": "normal", "oran": 10, "toplam": {"kod": "320.01.001", "ad": "A"}},
            {"sinif": "normal", "oran": 20, "toplam": {"kod": "320.01.002", "ad": "B"}}]})");
        // Equal parts: the first one's rate.
        QCOMPARE(fa::_genel_toplam(t, "alis", fa::SINIF_TEVKIFAT, Json::object(),
                                   QList<fa::OranParcasi>{{10, 500}, {20, 500}}),
                 (QPair<QString, QString>{"320.01.001", "genel tanım · normal fatura · %10"}));
        // No split, equal VAT: the higher rate.
        QCOMPARE(fa::_genel_toplam(t, "alis", fa::SINIF_NORMAL, js(R"({"kdv_10": 50, "kdv_20": 50})"), std::nullopt),
                 (QPair<QString, QString>{"320.01.002", "genel tanım · normal fatura · %20"}));
        // No cell at the rate: left to the counterparty search.
        QCOMPARE(fa::_genel_toplam(t, "alis", fa::SINIF_NORMAL, Json::object(), QList<fa::OranParcasi>{{0, 5}}),
                 (QPair<QString, QString>{}));
    }

    void kullanim_sayilari() {
        // The first invoice splits at 18 and 20. The second is covered by 20 % alone but has 5 of
        // other tax. The third is a withholding invoice whose split fails, as its VAT implies 150
        // against a base of 100. The last has no amounts.
        const QList<Json> satirlar{js(R"({"matrah": 150, "kdv_18": 18, "kdv_20": 10})"),
                                   js(R"({"matrah": 100, "kdv_20": 20, "diger_vergi": 5, "toplam": 125})"),
                                   js(R"({"matrah": 100, "kdv_18": 18, "kdv_20": 10, "tevkifat": "5/10"})"),
                                   js(R"({"matrah": 0, "toplam": 0})")};
        const QMap<QPair<QString, double>, int> s = fa::genel_kullanim(satirlar);
        // Normal 20 is counted for the first two invoices, and normal 0 comes from the second
        // one's other tax of 5. The failed split still counts at its VAT rates, 18 and 20, and the
        // empty invoice adds nothing.
        const QMap<QPair<QString, double>, int> beklenen{{{"normal", 18}, 1}, {{"normal", 20}, 2}, {{"normal", 0}, 1},
                                                         {{"tevkifat", 18}, 1}, {{"tevkifat", 20}, 1}};
        QCOMPARE(s, beklenen);
    }

    // ---- Shown rows ------------------------------------------------------------------------------

    void gosterilen_satirlar() {
        Ortam o;
        o.kural_yaz(js(R"({"kdv": [{"oran": 20, "tur": "yurtici", "hesap": {"kod": "191.01.20", "ad": "X"}},
                                   {"oran": 8, "tur": "sorumlu", "hesap": {"kod": "191.02.08", "ad": "Y"}}],
                           "genel_tanimlar": {"alis": [{"sinif": "normal", "oran": 5,
                                                        "matrah": {"kod": "153.01.001", "ad": "A"}}]}})"));
        // The direction is given as "ALIM" and still selects the purchase rows. The last argument
        // adds rates in use by class, here 0 and 18 for withholding.
        const QList<Json> l = fa::genel_satirlari(F, "ALIM", {{fa::SINIF_TEVKIFAT, {0, 18}}});
        QStringList anahtarlar;
        for (const Json& r : l)
            anahtarlar << QString::fromStdString(r["sinif"].get<std::string>()) + ":" + QString::number(r["oran"].get<double>());
        // Several rates show with nothing stored for them, such as normal 0, 1 and 10. Normal 5
        // comes from the stored row, withholding 8 from the `sorumlu` VAT cell and withholding 18
        // from the rates in use. Withholding 0 is left out even though it was passed in. Rows go
        // by class, then by rising rate.
        QCOMPARE(anahtarlar, QStringList({"normal:0", "normal:1", "normal:5", "normal:10", "normal:20", "tevkifat:1",
                                          "tevkifat:8", "tevkifat:10", "tevkifat:18", "tevkifat:20"}));
        // Index 4 is normal 20. Its VAT account comes from the `kdv` matrix, not from
        // `genel_tanimlar`, and unset cells appear as empty code and name rather than being
        // absent.
        JSON_ESIT(l[4], js(R"({"sinif": "normal", "oran": 20.0, "kdv": {"kod": "191.01.20", "ad": "X"},
                               "matrah": {"kod": "", "ad": ""}, "toplam": {"kod": "", "ad": ""}})"));
        QCOMPARE(l[2]["matrah"]["kod"].get<std::string>(), std::string("153.01.001"));
    }

    // ---- Writers ---------------------------------------------------------------------------------

    void hucre_yazimi() {
        Ortam o;
        // Two VAT cells share the rate 20 and differ only in `tur`, so a write that matched on the
        // rate alone would hit the wrong one. The other sections are there to show what a cell
        // write leaves in place.
        const Json ilk = js(R"({"firma": "DEMO", "kdv": [
                {"oran": 20, "tur": "yurtici", "hesap": {"kod": "191.01.20", "ad": "X"}},
                {"oran": 20, "tur": "normal", "hesap": {"kod": "391.01.20", "ad": "Y"}}],
            "genel_tanimlar": {"satis": [{"sinif": "normal", "oran": 20, "toplam": {"kod": "120.01.001", "ad": "A"}}],
                               "diger": {"alis": {"konaklama": {"kod": "740.01.001", "ad": "K"}}}},
            "muhasebe": {"X": {"rol": "kdv"}}})");
        o.kural_yaz(ilk);

        // A VAT account at rate 0 is refused; clearing it is accepted.
        QCOMPARE(hata([&] { fa::genel_hucre_yaz(F, "alis", "normal", 0, "kdv", "191.01.01"); }),
                 QString("Alım Faturaları · Normal fatura · %0: %0 faturada KDV tutarı olmaz — KDV hesabı seçilmez."));
        JSON_ESIT(dosya(o.kural()), ilk);
        // An empty code clears the cell, and the writer returns the path of the rule file.
        QCOMPARE(fa::genel_hucre_yaz(F, "alis", "normal", 0, "kdv", ""), o.kural());

        // A base cell: the other direction, the other-tax table and the other VAT types stay.
        fa::genel_hucre_yaz(F, "alis", "normal", 20, "matrah", " 153.01.001 ");
        Json d = dosya(o.kural());
        // The code was passed with blanks around it and is stored trimmed, with the name taken
        // from the chart. Cells that were not set are not written into the row.
        JSON_ESIT(d["genel_tanimlar"]["alis"],
                  js(R"([{"sinif": "normal", "oran": 20.0, "matrah": {"kod": "153.01.001", "ad": "TİCARİ MAL A"}}])"));
        JSON_ESIT(d["genel_tanimlar"]["satis"], ilk["genel_tanimlar"]["satis"]);
        JSON_ESIT(d["genel_tanimlar"]["diger"], ilk["genel_tanimlar"]["diger"]);
        QCOMPARE(d["kdv"].size(), std::size_t(2));
        QCOMPARE(d["kdv"][1]["hesap"]["kod"].get<std::string>(), std::string("391.01.20"));
        JSON_ESIT(d["muhasebe"], ilk["muhasebe"]);

        // The VAT cell of the withholding purchase row: the matrix gains a `sorumlu` cell.
        fa::genel_hucre_yaz(F, "alis", "tevkifat", 20, "kdv", "191.02.20");
        // The cell is read back without dropping the cache by hand, so the write must be visible
        // to the next read. A withholding purchase keeps its VAT under `sorumlu`, and the
        // `yurtici` account at the same rate stays as it was.
        QCOMPARE(fa::kdv_hesabi(fa::kdv_tanimlari(F), 20, "alis", "sorumlu").first, QString("191.02.20"));
        QCOMPARE(fa::kdv_hesabi(fa::kdv_tanimlari(F), 20, "alis", "yurtici").first, QString("191.01.20"));

        // Withholding at 0 has no row; at 8 the row is created.
        QCOMPARE(hata([&] { fa::genel_hucre_yaz(F, "alis", "tevkifat", 0, "matrah", "153.01.002"); }),
                 QString("Genel tabloda Tevkifatlı fatura %0 satırı yok."));
        fa::genel_hucre_yaz(F, "alis", "tevkifat", 8, "matrah", "153.01.002");
        // Normal 8 has no base account to fall back on, so this code can only come from the new
        // withholding row.
        QCOMPARE(fa::genel_hesap(fa::genel_tanimlar(F), "alis", "tevkifat", 8, "matrah").kod, QString("153.01.002"));
    }

    void yazim_redleri_data() {
        QTest::addColumn<QString>("yon");
        QTest::addColumn<QString>("sinif");
        // Kept as JSON text so that a row can pass a string where a number is expected.
        QTest::addColumn<QString>("oran");  // JSON
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("cumle");
        QTest::newRow("yön") << "iade" << "normal" << "20" << "matrah" << "153.01.001" << "Yön alış ya da satış olmalı.";
        QTest::newRow("alan") << "alis" << "normal" << "20" << "hesap" << "153.01.001" << "Tanınmayan alan: 'hesap'";
        // An unknown class is shown by its raw name, while a known one is shown by its label, as
        // in the next row.
        QTest::newRow("sınıf") << "alis" << "ozel" << "20" << "matrah" << "153.01.001"
                               << "Genel tabloda ozel %20 satırı yok.";
        // A rate that is not a number is refused even though normal invoices do have a row at 0;
        // the sentence prints it as %0.
        QTest::newRow("oran sayı değil") << "alis" << "normal" << "\"x\"" << "matrah" << "153.01.001"
                                         << "Genel tabloda Normal fatura %0 satırı yok.";
        QTest::newRow("oran aralık dışı") << "alis" << "normal" << "150" << "matrah" << "153.01.001"
                                          << "KDV oranı 0 ile 100 arasında olmalı: 150.0";
        // 770.01 is in the chart but has 770.01.001 below it, so it is a header.
        QTest::newRow("başlık hesap") << "satis" << "normal" << "20" << "toplam" << "770.01"
                                      << "Satış Faturaları · Normal fatura · %20 · toplam (cari): 770.01 hesabı hesap "
                                         "planında bulunamadı ya da BAŞLIK hesap (altında kırılım var) — Velon başlık "
                                         "hesaba fiş yazmaz.";
        // The clash is with a stored cell: the test's rule file already has 120.01.001 as the
        // total account of this row.
        QTest::newRow("aynı hesap") << "satis" << "normal" << "20" << "matrah" << "120.01.001"
                                    << "Satış Faturaları · Normal fatura · %20: matrah ve toplam hesabı aynı olamaz — "
                                       "fişin iki bacağı aynı hesaba yazılamaz.";
        // 391.01.20 already sits at 20 % for the same VAT type. Uniqueness holds across the whole
        // VAT matrix, not just within the written row.
        QTest::newRow("KDV hesabı başka hücrede") << "satis" << "normal" << "10" << "kdv" << "391.01.20"
                                                  << "391.01.20 hesabı iki hücrede birden seçilmiş: %10 Hesaplanan KDV "
                                                     "(normal) ve %20 Hesaplanan KDV (normal). Her hücrenin hesabı "
                                                     "FARKLI olmalı.";
    }
    void yazim_redleri() {
        QFETCH(QString, yon);
        QFETCH(QString, sinif);
        QFETCH(QString, oran);
        QFETCH(QString, alan);
        QFETCH(QString, kod);
        QFETCH(QString, cumle);
        Ortam o;
        o.kural_yaz(js(R"({"kdv": [{"oran": 20, "tur": "normal", "hesap": {"kod": "391.01.20"}}],
            "genel_tanimlar": {"satis": [{"sinif": "normal", "oran": 20, "toplam": {"kod": "120.01.001"}}]}})"));
        // The snapshot is of raw bytes, so even a rewrite with equal content but other formatting
        // would fail the comparison at the end.
        const QByteArray once = oku(o.kural());
        QCOMPARE(hata([&] { fa::genel_hucre_yaz(F, yon, Json(sinif.toStdString()), Json::parse(oran.toStdString()), alan, kod); }),
                 cumle);
        QCOMPARE(oku(o.kural()), once);
    }

    void tablo_yazimi_redleri() {
        Ortam o;
        // A stale cell elsewhere in the matrix refuses with the matrix's sentence.
        o.kural_yaz(js(R"({"kdv": [{"oran": 1, "tur": "yurtici", "hesap": {"kod": "191.99.01"}}]})"));
        const QByteArray once = oku(o.kural());
        QCOMPARE(hata([&] { fa::genel_hucre_yaz(F, "satis", "normal", 20, "matrah", "600.01.001"); }),
                 QString("%1 · Yurtiçi tevkifatsız alımlar: 191.99.01 hesabı hesap planında bulunamadı ya da BAŞLIK hesap "
                         "(altında kırılım var) — Velon başlık hesaba fiş yazmaz."));
        // The number 20 and the text "20,00" are the same rate, so these two rows are duplicates.
        const QList<Json> iki{js(R"({"sinif": "normal", "oran": 20})"), js(R"({"sinif": "normal", "oran": "20,00"})")};
        QCOMPARE(hata([&] { fa::genel_tanim_yaz(F, "alis", iki); }), QString("Normal fatura %20 iki kez yazılmış."));
        // A class that is not text is refused with its value in the sentence.
        QCOMPARE(hata([&] { fa::genel_tanim_yaz(F, "alis", {js(R"({"sinif": 3, "oran": 20})")}); }),
                 QString("Tanınmayan fatura sınıfı: 3"));
        QCOMPARE(oku(o.kural()), once);

        // A second firm in the same root without a chart. The code written next is valid for DEMO,
        // so only the missing chart can cause the refusal.
        FirmaKurucu plansiz(o.kok.veri_koku(), "PLANSIZ");
        QCOMPARE(hata([&] { fa::genel_hucre_yaz("PLANSIZ", "alis", "normal", 20, "matrah", "153.01.001"); }),
                 QString("Hesap planı okunamadı — genel tanım yazılamaz. Önce firmanın hesap planını yükleyin."));
        // The refusal comes before anything is written, so no rule file is left behind for the
        // firm.
        QVERIFY(!QFile::exists(fa::kural_yolu("PLANSIZ")));
    }

    void diger_vergi_tablosu() {
        Ortam o;
        // A general row is stored first, so the end of the test can show that removing the whole
        // `diger` table leaves it alone.
        o.kural_yaz(js(R"({"genel_tanimlar": {"alis": [{"sinif": "normal", "oran": 20, "matrah": {"kod": "153.01.001"}}]}})"));
        fa::genel_diger_yaz(F, "satis", "otv", "770.01.001");
        fa::genel_diger_yaz(F, "alis", "konaklama", "740.01.001");
        // The result is keyed by direction and tax type together, so the same tax can have a
        // different account for purchases and sales.
        fa::GenelDigerTanimlar d = fa::genel_diger_tanimlari(F);
        QCOMPARE(d.size(), 2);
        JSON_ESIT(d.value({"satis", "otv"}), js(R"({"kod": "770.01.001", "ad": "KIRTASİYE"})"));
        // VAT has its own matrix and is not a type of this table.
        QCOMPARE(hata([&] { fa::genel_diger_yaz(F, "alis", "kdv", "770.01.001"); }), QString("Tanınmayan vergi türü: 'kdv'"));
        QCOMPARE(hata([&] { fa::genel_diger_yaz(F, "alis", "otv", "770"); }),
                 QString("770 hesabı hesap planında bulunamadı ya da BAŞLIK hesap (altında kırılım var) — Velon başlık "
                         "hesaba fiş yazmaz."));

        // Clearing the last sales cell removes `diger.satis`; the last purchase cell `diger`.
        fa::genel_diger_yaz(F, "satis", "otv", "");
        // The file itself is read here, because an empty object left behind would not show in the
        // decoded table.
        Json j = dosya(o.kural());
        QVERIFY(!j["genel_tanimlar"]["diger"].contains("satis"));
        QVERIFY(j["genel_tanimlar"]["diger"].contains("alis"));
        fa::genel_diger_yaz(F, "alis", "konaklama", "");
        j = dosya(o.kural());
        QVERIFY(!j["genel_tanimlar"].contains("diger"));
        QCOMPARE(j["genel_tanimlar"]["alis"].size(), std::size_t(1));

        // Clearing needs no chart.
        FirmaKurucu plansiz(o.kok.veri_koku(), "PLANSIZ");
        // The same firm without a chart was refused when setting an account; an empty code has
        // nothing to look up and is accepted.
        fa::genel_diger_yaz("PLANSIZ", "alis", "damga", "");
        QVERIFY(fa::genel_diger_tanimlari("PLANSIZ").isEmpty());
    }
};

// The tests need no window system, so this main sets up only a core application. The moc file is
// included after the class because a `Q_OBJECT` class defined in a .cpp file needs its generated
// code compiled in the same unit.
QTEST_GUILESS_MAIN(TstFaturaGenel)
#include "tst_fatura_genel.moc"
