// The invoice centre's rows over both origins, the exclusions and manual mappings per invoice
// identity, the accounting rules per direction, and the rule records, classes and source texts.
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_oturum.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/firma/velon_esleme.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/entegrasyon_sonucu.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/json_esit.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <memory>

using namespace cekirdek;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
namespace en = cekirdek::entegrasyon;
using test_destek::EntegrasyonSonucu;
using test_destek::FirmaKurucu;

namespace {

// One firm code serves all the tests that touch files, so what keeps them apart is the fresh Ortam
// and the dropped cache, not the code.
const QString F = QStringLiteral("DEMO");

Json js(const char* metin) { return Json::parse(metin); }

// A missing key reads as empty text, so comparing with an empty string does not tell an absent
// field from an empty one. Where that matters the tests use contains() instead.
QString m(const Json& j, const char* a) { return altyapi::qs(j.value(a, std::string())); }

// Takes one field from each row in row order, adding an empty entry where the field is missing.
// One comparison therefore checks the count, the order and the values together.
QStringList alan(const QList<Json>& satirlar, const char* a) {
    QStringList l;
    for (const Json& r : satirlar) l << m(r, a);
    return l;
}

// The account codes that the rules and mappings below name come from this plan. 999.99 is left out
// of it, and the rule naming that code is the one yon_kurallari_yaz expects to be refused.
const QList<QPair<QString, QString>> PLAN{{"153.01", "TİCARİ MAL"},  {"191.01", "İND KDV %20"}, {"320.01", "SATICI"},
                                          {"391.01", "HES KDV %20"}, {"600.01", "YURTİÇİ SATIŞ"}, {"120.01", "ALICI"},
                                          {"770.01", "GENEL GİDER"}};

// A firm in its own temporary root for one test. kok is declared before f because f is built from
// its path, and members are destroyed in reverse order, so the firm goes before the folder.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    // The cache is dropped before the firm is set up, since an earlier test in the same process
    // used the same firm code and its rows could otherwise be served here.
    Ortam() {
        ayarlar::uygula();
        fa::onbellegi_dus();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        f->plan_yaz(PLAN);
    }
    // The destructor body runs before the members are destroyed, so the cache is emptied while the
    // firm and its folder still exist.
    ~Ortam() { fa::onbellegi_dus(); }
    // Assigns the whole stored service list, so a second call replaces the first one.
    // okuma_oturumu relies on that: after its second call A-3 is the one invoice left.
    void velon_kayitlari(const Json& l) const {
        fa::_kural_yaz(F, [&](Json& d) { d["velon_kayitlar"] = l; });
    }
    // An integrator list imported through the reader (tax numbers padded there).
    void excel(const QList<QStringList>& satirlar, const QString& yon = "alis") const {
        // Writes the rows as a workbook, previews it and imports the preview, so a test gets rows
        // that went through the real reader. A failing check in here returns from this helper
        // alone; the test is marked failed but goes on.
        altyapi::XlsxYazici x;
        const int s = x.sayfa_ekle("Faturalar");
        // Cells count from 1, so satirlar[0], the titles, lands in row 1. Empty texts are not
        // written at all, which leaves a truly blank cell, and amounts go in as text such as
        // "20,00" for the reader to parse.
        for (int r = 0; r < int(satirlar.size()); ++r)
            for (int c = 0; c < int(satirlar[r].size()); ++c)
                if (!satirlar[r][c].isEmpty()) x.yaz(s, r + 1, c + 1, altyapi::HucreDegeri::metin(satirlar[r][c]));
        const QString yol = kok.yol(QString("girdi/liste_%1.xlsx").arg(QDateTime::currentMSecsSinceEpoch()));
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QVERIFY(x.kaydet(yol));
        fa::Onizleme o = fa::liste_onizle(F, yol, {}, false);
        // The direction is set on the preview before the import takes it, so the caller decides it
        // whatever the preview worked out from the sheet.
        o.yon = yon;
        QCOMPARE(fa::liste_al(o).hata, QString());
    }
};

// There is no base column among these titles, so the base has to be derived: a payable of 120,00
// with 20,00 VAT gives 100, and 50,00 with a blank VAT cell gives 50.
const QStringList BASLIK{"Fatura No", "Fatura Tarihi", "Ünvan", "VKN", "KDV %20", "Ödenecek Tutar"};

} // namespace

// Qt Test runs each private slot as a test and feeds a slot from the one with the same name plus
// _data. The class holds no state; tests that need files build their own Ortam.
class TstFaturaMerkez : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- Excel rows --------------------------------------------------------------------------------

    void excel_satiri_data() {
        // alanlar holds the raw columns of one list row. beklenen names just the amounts to check,
        // so a key left out of it is not looked at.
        QTest::addColumn<QString>("alanlar");
        QTest::addColumn<QString>("roller");  // title → {rol, oran}; titles missing are guessed
        QTest::addColumn<QString>("beklenen");
        // The base is the payable less the VAT, 120 - 20 = 100. The text column adds nothing to
        // the amounts.
        QTest::newRow("ödenecek ve %20 KDV, matrahsız")
            << R"({"Ödenecek Tutar": 120, "KDV %20": "20,00", "Açıklama": "kırtasiye"})" << "{}"
            << R"({"matrah": 100, "kdv_20": 20, "toplam": 120, "diger_vergi": 0, "kdv_0": 0})";
        // With no VAT column the whole payable becomes the base, and other taxes stay 0.
        QTest::newRow("yalnız ödenecek") << R"({"Ödenecek Tutar": 118})" << "{}"
                                         << R"({"matrah": 118, "kdv_20": 0, "toplam": 118, "diger_vergi": 0})";
        // No total column, so the total is built up: 100 + 10 + 1 = 111.
        QTest::newRow("toplamsız: matrah + KDV")
            << R"({"Matrah": 100, "KDV %10": 10, "KDV %1": 1})" << "{}"
            << R"({"matrah": 100, "kdv_10": 10, "kdv_1": 1, "toplam": 111, "diger_vergi": 0})";
        // The base is 100 + 50 = 150, with the 50 also kept as the zero-rate part in kdv_0. The 5
        // at rate 5 goes to kdv_20, while rate 8 has its own field. What is left, 157 - 150 - 5 -
        // 1 = 1, becomes diger_vergi.
        QTest::newRow("kayıtlı roller, %0 matrah, tanınmayan oran %20'ye, kalan")
            << R"({"Tutar A": 100, "Tutar B": 50, "Vergi": 5, "Vergi 2": 1, "Genel": 157})"
            << R"({"Tutar A": {"rol": "matrah", "oran": 20}, "Tutar B": {"rol": "matrah", "oran": 0},
                   "Vergi": {"rol": "kdv", "oran": 5}, "Vergi 2": {"rol": "kdv", "oran": 8}, "Genel": {"rol": "odenecek"}})"
            << R"({"matrah": 150, "kdv_0": 50, "kdv_20": 5, "kdv_8": 1, "toplam": 157, "diger_vergi": 1})";
        // 10 - 20 would be negative, so the base stops at 0 and nothing is passed on to other
        // taxes.
        QTest::newRow("KDV toplamı aşarsa matrah 0") << R"({"Ödenecek Tutar": 10, "KDV %20": 20})" << "{}"
                                                      << R"({"matrah": 0, "toplam": 10, "diger_vergi": 0})";
    }
    void excel_satiri() {
        QFETCH(QString, alanlar);
        QFETCH(QString, roller);
        QFETCH(QString, beklenen);
        QHash<QString, fa::SutunRolu> r;
        const Json rj = Json::parse(roller.toStdString());
        for (auto it = rj.begin(); it != rj.end(); ++it) {
            // A role without a rate stays empty instead of becoming 0, because 0 is a real rate
            // here: 'Tutar B' uses it to mark a zero-rate base.
            std::optional<double> oran;
            if (it.value().contains("oran")) oran = it.value()["oran"].get<double>();
            r.insert(altyapi::qs(it.key()), fa::SutunRolu{m(it.value(), "rol"), oran, true});
        }
        const Json kayit{{"no", 7},           {"yon", "alis"},  {"fatura_no", "A-1"},
                         {"tarih", "2026-09-05"}, {"vkn", "0123456789"}, {"unvan", "ALFA"},
                         {"fatura_tipi", ""}, {"alanlar", Json::parse(alanlar.toStdString())}};
        // The conversion is called directly with the record and its roles, so these cases need no
        // firm and no file.
        const Json s = fa::_excel_kaydi_merkez_satiri(kayit, r);
        const Json b = Json::parse(beklenen.toStdString());
        for (auto it = b.begin(); it != b.end(); ++it)
            QVERIFY2(std::abs(s[it.key()].get<double>() - it.value().get<double>()) < 0.005, (it.key() + " " + s.dump()).c_str());
        // The identity joins direction, invoice number and tax number with bars. The number loses
        // its dash, A-1 becoming A1, and the date takes no part.
        QCOMPARE(m(s, "kimlik"), QStringLiteral("alis|A1|0123456789"));
        QCOMPARE(m(s, "kaynak"), QStringLiteral("excel"));
        // The record has an empty type, so the direction supplies the text.
        QCOMPARE(m(s, "fatura_tipi"), QStringLiteral("ALIŞ"));
        // The stored ISO date comes out twice, once in day-first form and once unchanged in
        // tarih_iso.
        QCOMPARE(m(s, "tarih"), QStringLiteral("05.09.2026"));
        QCOMPARE(m(s, "tarih_iso"), QStringLiteral("2026-09-05"));
        QCOMPARE(s["no"], Json(7));
        // The raw columns travel with the row unchanged, whatever was derived from them.
        QCOMPARE(s["alanlar"], kayit["alanlar"]);
        // No withholding column gives an empty text here, not the number 0.
        QCOMPARE(s["tevkifat"], Json(""));
    }

    // One role, one column: two columns of one amount role are never added. The stronger title
    // keeps the role; when the candidates disagree the row carries the sentence instead.
    void tek_rol_tek_sutun_data() {
        // sorun is the expected beginning of the sentence on the row. An empty one means the row
        // must not have the tutar_sorunu key at all.
        QTest::addColumn<QString>("alanlar");
        QTest::addColumn<QString>("roller");  // stored roles; titles missing are guessed
        QTest::addColumn<QString>("beklenen");
        QTest::addColumn<QString>("sorun");
        // Both columns say 1200, so they count as one total of 1200 and not as 2400, and no
        // sentence is written.
        QTest::newRow("iki ödenecek, eşit")
            << R"({"Matrah": 1000, "KDV %20": 200, "Vergiler Dahil Toplam Tutar": 1200, "Ödenecek Tutar": 1200})" << "{}"
            << R"({"matrah": 1000, "kdv_20": 200, "toplam": 1200, "diger_vergi": 0})" << "";
        // 600 and 560 disagree. 'Ödenecek Tutar' is the stronger title, so the total is 560, and
        // the sentence names both columns with their amounts.
        QTest::newRow("iki ödenecek, farklı")
            << R"({"Matrah": 500, "KDV %20": 100, "Vergiler Dahil Toplam Tutar": 600, "Ödenecek Tutar": 560})" << "{}"
            << R"({"matrah": 500, "kdv_20": 100, "toplam": 560})"
            << "'Ödenecek Tutar' (560,00) ile 'Vergiler Dahil Toplam Tutar' (600,00) aynı tutarı göstermiyor — fişe hangisinin "
               "gireceğini Muhasebe Tanımları › Sütun rolleri'nden seçin.";
        // The stored role beats the stronger title, so the total is 600. The disagreement with the
        // guessed column is still reported, now with the stored column named first.
        QTest::newRow("kayıtlı rol tahmini geçer")
            << R"({"Vergiler Dahil Toplam Tutar": 600, "Ödenecek Tutar": 560, "Matrah": 500, "KDV %20": 100})"
            << R"({"Vergiler Dahil Toplam Tutar": {"rol": "odenecek"}})"
            << R"({"toplam": 600, "diger_vergi": 0})" << "'Vergiler Dahil Toplam Tutar' (600,00) ile 'Ödenecek Tutar'";
        // The role "yok" takes the 600 column out of the choice. The remaining 560 is then checked
        // against 500 + 100 = 600 and fails, so the sentence is about the sum and not about two
        // totals.
        QTest::newRow("kayıtlı yok rolü aday bırakmaz")
            << R"({"Vergiler Dahil Toplam Tutar": 600, "Ödenecek Tutar": 560, "Matrah": 500, "KDV %20": 100})"
            << R"({"Vergiler Dahil Toplam Tutar": {"rol": "yok"}})" << R"({"toplam": 560, "matrah": 500})"
            << "'Matrah' 500,00 ile 'KDV %20' 100,00 (600,00) 'Ödenecek Tutar' (560,00) tutmuyor — fatura fişe girmez.";
        // Two titles for the same rate hold the same 200, which is counted once. The base is then
        // 1200 - 200 = 1000; adding them would have given 800.
        QTest::newRow("aynı orana iki KDV")
            << R"({"KDV Tutarı %20": 200, "KDV %20": 200, "Ödenecek Tutar": 1200})" << "{}"
            << R"({"kdv_20": 200, "matrah": 1000, "toplam": 1200})" << "";
        // Columns of one role with different rates are parts of one amount and are added: 1000 +
        // 500 = 1500 for the base, 200 + 50 for the VAT, 1750 in all.
        QTest::newRow("oranlar ayrı, toplanır")
            << R"({"KDV %20 Matrah": 1000, "KDV %10 Matrah": 500, "KDV %20 KDV": 200, "KDV %10 KDV": 50, "Ödenecek Tutar": 1750})"
            << "{}" << R"({"matrah": 1500, "kdv_20": 200, "kdv_10": 50, "toplam": 1750, "diger_vergi": 0})" << "";
        // A column without a rate that equals the sum of the rated ones is their total, 1500 =
        // 1000 + 500 and 250 = 200 + 50, so it is not added again. The total comes to 1500 + 250 =
        // 1750.
        QTest::newRow("oransız toplam sütunu oranlılara eşit")
            << R"({"Matrah": 1500, "Matrah %20": 1000, "Matrah %10": 500, "KDV": 250, "KDV %20": 200, "KDV %10": 50})" << "{}"
            << R"({"matrah": 1500, "kdv_20": 200, "kdv_10": 50, "toplam": 1750})" << "";
        // Here the column without a rate says 260 against 200 + 50 = 250. The rated amounts stay
        // on the row and the sentence reports the gap.
        QTest::newRow("oransız toplam sütunu tutmuyor")
            << R"({"KDV": 260, "KDV %20": 200, "KDV %10": 50, "Ödenecek Tutar": 1760})" << "{}" << R"({"kdv_20": 200, "kdv_10": 50})"
            << "'KDV' (260,00) oranlı KDV sütunlarının toplamını (250,00) tutmuyor";
        // The gross against the base and VAT: a larger one holds other taxes, a smaller one is held back.
        QTest::newRow("brüt fazlası diğer vergi")
            << R"({"Net Tutar": 300, "KDV Tutarı": 60, "Brüt Tutar": 366})" << "{}"
            << R"({"matrah": 300, "kdv_20": 60, "toplam": 366, "diger_vergi": 6})" << "";
        // 60 on 300 is 20%, so the rate is settled, but 300 + 60 = 360 is more than the gross of
        // 340. A gross below base plus VAT cannot be explained by other taxes.
        QTest::newRow("brüt matrah + KDV'den küçük")
            << R"({"Net Tutar": 300, "KDV Tutarı": 60, "Brüt Tutar": 340})" << "{}" << R"({"matrah": 300, "kdv_20": 60})"
            << "'Net Tutar' 300,00 ile 'KDV Tutarı' 60,00 (360,00) 'Brüt Tutar' (340,00) tutmuyor — fatura fişe girmez.";
        // The gross lies two kuruş below 1.750,00, which is already too far. The sentence lists
        // the rated columns joined with a plus sign and gives their sums.
        QTest::newRow("oranlı sütunlar, brüt küçük")
            << R"({"Matrah %20": 1000, "KDV %20": 200, "Matrah %10": 500, "KDV %10": 50, "Genel Toplam": 1749.98})" << "{}"
            << R"({"matrah": 1500, "kdv_20": 200, "kdv_10": 50})"
            << "'Matrah %20' + 'Matrah %10' 1.500,00 ile 'KDV %20' + 'KDV %10' 250,00 (1.750,00) 'Genel Toplam' (1.749,98) "
               "tutmuyor — fatura fişe girmez.";
        // 359.99 against 360 is one kuruş of rounding and passes. Together with the 1749.98 case
        // this fixes the tolerance between one and two kuruş.
        QTest::newRow("brüt bir kuruş eksik")
            << R"({"Net Tutar": 300, "KDV Tutarı": 60, "Brüt Tutar": 359.99})" << "{}" << R"({"matrah": 300, "kdv_20": 60})" << "";
        // Beside a withholding column the payable is the gross less the withheld VAT.
        QTest::newRow("tevkifat, ödenecek tutmuyor")
            << R"({"Matrah": 1000, "KDV %20": 200, "Brüt Tutar": 1200, "Tevkif Edilen KDV": 100, "Ödenecek Tutar": 1150})" << "{}"
            << R"({"matrah": 1000, "kdv_20": 200})"
            << "'Ödenecek Tutar' (1.150,00) 'Brüt Tutar' 1.200,00 − 'Tevkif Edilen KDV' 100,00 (1.100,00) tutmuyor — fatura "
               "fişe girmez.";
        // A withholding column holding 0 still brings in the check of payable against gross: 600 -
        // 0 = 600, not 560.
        QTest::newRow("sıfır tevkifat, ödenecek brütten az")
            << R"({"Matrah": 500, "KDV %20": 100, "Genel Toplam": 600, "KDV Tevkifat Tutarı": 0, "Ödenecek Tutar": 560})" << "{}"
            << R"({"matrah": 500, "kdv_20": 100})"
            << "'Ödenecek Tutar' (560,00) 'Genel Toplam' 600,00 − 'KDV Tevkifat Tutarı' 0,00 (600,00) tutmuyor — fatura fişe "
               "girmez.";
        // The gross and the payable apart by the withheld VAT are one invoice's two totals: the
        // payable is booked, the invoice a withholding one.
        QTest::newRow("tevkifat tutuyor, fatura tevkifatlı girer")
            << R"({"Matrah": 1000, "KDV %20": 200, "Brüt Tutar": 1200, "Tevkifat": 100, "Ödenecek Tutar": 1100})" << "{}"
            << R"({"matrah": 1000, "kdv_20": 200, "toplam": 1100})" << "";
        // The VAT reckoned on the base with the ÖTV is proven there, also without a base column;
        // without the ÖTV column the same figures prove no rate.
        QTest::newRow("ÖTV, matrah sütunu yok")
            << R"({"ÖTV": 100, "KDV": 220, "Ödenecek Tutar": 1320})" << "{}"
            << R"({"matrah": 1000, "kdv_20": 220, "toplam": 1320, "diger_vergi": 100})" << "";
        // 220 on 1000 is 22%, which is no known rate, so kdv_20 stays 0. In the case before, the
        // 100 of ÖTV raises the base to 1100, and 220 on 1100 is exactly 20%.
        QTest::newRow("ÖTV sütunu olmadan oran kanıtlanmaz")
            << R"({"Matrah": 1000, "KDV": 220, "Ödenecek Tutar": 1320})" << "{}" << R"({"matrah": 1000, "kdv_20": 0})"
            << "KDV'nin oranı kanıtlanamadı: 'Matrah' 1.000,00, 'KDV' 220,00 (KDV ÷ matrah %22)";
        // A discount leaves the base after it: the VAT base column where the list has one; the
        // goods total less the discount where it is the only base; a discount that is not the
        // difference of the two, or one of two goods totals, holds the invoice back.
        QTest::newRow("iskonto, KDV matrahı sonrası")
            << R"({"Mal Hizmet Toplam Tutarı": 1100, "İskonto": 100, "KDV Matrahı": 1000, "KDV %20": 200, "Ödenecek Tutar": 1200})"
            << "{}" << R"({"matrah": 1000, "kdv_20": 200, "toplam": 1200, "diger_vergi": 0})" << "";
        // 1100 - 50 = 1050 does not reach the 1000 of the other base column, so the discount does
        // not explain the difference. In the case above 1100 - 100 = 1000 did.
        QTest::newRow("iskonto farkı tutmuyor")
            << R"({"Mal Hizmet Toplam Tutarı": 1100, "İskonto": 50, "Vergi Hariç Tutar": 1000, "KDV %20": 200,
                   "Ödenecek Tutar": 1200})"
            << "{}" << R"({"matrah": 1000})"
            << "'Vergi Hariç Tutar' (1.000,00) ile 'Mal Hizmet Toplam Tutarı' (1.100,00) aynı tutarı göstermiyor";
        // The discount of 100 could belong to the 20% or the 10% goods total, and the choice would
        // change the base of each rate, so the row gets the sentence instead of a guess.
        QTest::newRow("iskonto, iki mal hizmet tutarı")
            << R"({"Mal Hizmet Tutarı %20": 1100, "Mal Hizmet Tutarı %10": 500, "İskonto": 100, "KDV %20": 200, "KDV %10": 50,
                   "Ödenecek Tutar": 1750})"
            << "{}" << R"({"kdv_20": 200, "kdv_10": 50})"
            << "'İskonto' (100,00) matrah sütunlarından hangisinden düşüleceği bilinmiyor — fatura fişe girmez";
    }
    void tek_rol_tek_sutun() {
        QFETCH(QString, alanlar);
        QFETCH(QString, roller);
        QFETCH(QString, beklenen);
        QFETCH(QString, sorun);
        QHash<QString, fa::SutunRolu> r;
        const Json rj = Json::parse(roller.toStdString());
        // The rate is left empty for these roles, so a rate in these cases comes from the column
        // title or from the amounts.
        for (auto it = rj.begin(); it != rj.end(); ++it) r.insert(altyapi::qs(it.key()), fa::SutunRolu{m(it.value(), "rol"), {}, true});
        const Json kayit{{"no", 1}, {"yon", "alis"}, {"fatura_no", "A-1"}, {"tarih", "2026-09-05"},
                         {"alanlar", Json::parse(alanlar.toStdString())}};
        const Json s = fa::_excel_kaydi_merkez_satiri(kayit, r);
        const Json b = Json::parse(beklenen.toStdString());
        for (auto it = b.begin(); it != b.end(); ++it)
            QVERIFY2(std::abs(s[it.key()].get<double>() - it.value().get<double>()) < 0.005, (it.key() + " " + s.dump()).c_str());
        // The sentence is compared by its beginning, which lets a case give just the part that
        // matters. With no sentence expected, the key itself must be missing; an empty text would
        // fail.
        const QString bulunan = m(s, "tutar_sorunu");
        if (sorun.isEmpty()) QVERIFY2(!s.contains("tutar_sorunu"), qPrintable(bulunan));
        else QVERIFY2(bulunan.startsWith(sorun), qPrintable(bulunan));
    }

    // ---- Service rows and both origins -------------------------------------------------------------

    void servis_satirlari_ve_havuz() {
        Ortam o;
        // Ties the test firm to company 101, the same id that the pool's selection and result use
        // below.
        QVERIFY(velon_gonder::esleme_kaydet(o.f->dizin(), {{velon_gonder::VELON, "Demo"}}, {},
                                            velon_gonder::Kimlik{"101", "Demo", "2026-09-01 10:00"}));
        // Each stored row has its own purpose: B-2 also appears in the pool and carries an extra
        // field, A-9 has no direction, and S-1 is a sale that must stay out of the purchase list.
        o.velon_kayitlari(js(R"([
            {"yon": "alis", "kaynak": "velon", "kaynak_kod": "gib_efatura_alis", "fatura_tipi": "e-Fatura",
             "fatura_no": "B-2", "tarih": "2026-09-07", "vkn": "0123456789", "unvan": "Stored", "toplam": 120, "ozel": "kalır"},
            {"kaynak_kod": "gib_efatura_alis", "fatura_no": "A-9", "tarih": "2026-09-07", "vkn": "1", "toplam": 5},
            {"yon": "satis", "kaynak_kod": "gib_efatura_satis", "fatura_no": "S-1", "tarih": "2026-09-01", "vkn": "2"}])"));
        // The pool lists B-2 again and one invoice no download stored.
        Json havuz = en::_bos_havuz();
        en::secim_yaz(havuz, "101", {"gib_efatura_alis"});
        EntegrasyonSonucu r;
        r.firma("101", "Demo", {"gib_efatura_alis"})
            .kaynak("gib_efatura_alis")
            .liste(Json{EntegrasyonSonucu::belge("B-2", "07/09/2026", "e-Fatura", "0123456789", "Pool"),
                        EntegrasyonSonucu::belge("C-3", "01/09/2026", "", "3333333333", "Havuzdan", {}, "V-5")});
        en::sonuc_isle(havuz, r.json());
        // The pool is handed in directly, so the result depends on the stored rows and on this
        // pool alone.
        const QList<Json> l = fa::merkez_kayitlar(F, "alis", "velon", &havuz);
        // Rows come by date. A-9 and B-2 share 7 September and follow in number order although B-2
        // was stored first, and B-2 appears once despite being in both places.
        QCOMPARE(alan(l, "fatura_no"), (QStringList{"C-3", "A-9", "B-2"}));
        // For B-2 the stored title wins over the one in the pool. C-3, which was not stored, is
        // built from the pool entry.
        QCOMPARE(alan(l, "unvan"), (QStringList{"Havuzdan", "", "Stored"}));
        const Json& c3 = l[0];
        QCOMPARE(m(c3, "kimlik"), QStringLiteral("alis|C3|3333333333"));
        QCOMPARE(m(c3, "fatura_tipi"), QStringLiteral("ALIŞ"));
        QCOMPARE(m(c3, "tarih"), QStringLiteral("01.09.2026"));
        QCOMPARE(m(c3, "tarih_iso"), QStringLiteral("2026-09-01"));
        QCOMPARE(m(c3, "velon_fis_no"), QStringLiteral("V-5"));
        QCOMPARE(m(c3, "kaynak_kod"), QStringLiteral("gib_efatura_alis"));
        // No amount was given for C-3 in the pool, so the total is the number 0.0 and code reading
        // the row still finds a number there.
        QCOMPARE(c3["toplam"], Json(0.0));
        const Json& b2 = l[2];
        // The document kind stored as fatura_tipi is found under fatura_turu on the finished row.
        QCOMPARE(m(b2, "fatura_turu"), QStringLiteral("e-Fatura"));
        QCOMPARE(m(b2, "tarih"), QStringLiteral("07.09.2026"));
        // A field the centre has no use for is still carried over from the stored record.
        QCOMPARE(m(b2, "ozel"), QStringLiteral("kalır"));
        QCOMPARE(m(l[1], "yon"), QStringLiteral("alis"));  // no direction: a purchase
        QCOMPARE(alan(fa::merkez_kayitlar(F, "satis", "velon", &havuz), "fatura_no"), QStringList{"S-1"});
        // A bad pool or an unknown company: the stored rows only.
        const Json bozuk = js("[1]");
        // Two rows are left, A-9 and B-2. C-3 came from the pool and disappears with it, without
        // an error.
        QCOMPARE(fa::merkez_kayitlar(F, "alis", "velon", &bozuk).size(), 2);
    }

    void iki_koken_bir_kez() {
        Ortam o;
        // A-1 is in the service list here and in the Excel list below, under different titles, so
        // the surviving title shows which origin won.
        o.velon_kayitlari(js(R"([{"yon": "alis", "kaynak_kod": "gib_efatura_alis", "fatura_no": "A-1", "tarih": "2026-09-02",
                                   "vkn": "0123456789", "unvan": "SERVİS", "toplam": 120}])"));
        // The Excel list wrote the tax number without its leading zero.
        o.excel({BASLIK, {"A-1", "02.09.2026", "ALFA", "123456789", "20,00", "120,00"},
                 {"A-2", "03.09.2026", "BETA", "2222222222", "", "50,00"}});
        const QList<Json> ex = fa::merkez_kayitlar(F, "alis", "excel");
        // The nine-digit tax number comes back with its zero, so the identity of the Excel A-1
        // equals that of the service row. Without it the same invoice would be listed twice.
        QCOMPARE(alan(ex, "kimlik"), (QStringList{"alis|A1|0123456789", "alis|A2|2222222222"}));
        // 120 - 20 = 100 for A-1. The blank VAT cell of A-2 counts as 0, so its base is the full
        // 50.
        QCOMPARE(ex[0]["matrah"], Json(100.0));
        QCOMPARE(ex[1]["matrah"], Json(50.0));
        QCOMPARE(ex[1]["kdv_20"], Json(0.0));
        // Service rows come first, followed by the Excel rows whose identity is not there yet. A-1
        // therefore keeps the service title and just A-2 is added from Excel.
        const QList<Json> hepsi = fa::merkez_tum_satirlar(F);
        QCOMPARE(alan(hepsi, "unvan"), (QStringList{"SERVİS", "BETA"}));
        QCOMPARE(alan(fa::merkez_tum_satirlar(F, "satis"), "unvan"), QStringList());
        const QList<Json> kk = fa::merkez_kural_kayitlari(F);
        QCOMPARE(kk.size(), 2);
        QCOMPARE(m(kk[0], "kaynak"), QStringLiteral("e-Fatura"));
        QCOMPARE(m(kk[1], "kaynak"), QStringLiteral("Excel"));
        // The list has no Matrah column. The derived base is put among the fields under that name,
        // beside the list's own titles, so a rule can refer to it.
        QCOMPARE(kk[1]["alanlar"]["Matrah"], Json(50.0));
        QCOMPARE(kk[1]["alanlar"]["Ödenecek Tutar"], Json(50.0));
        // An excluded invoice shows up nowhere.
        QCOMPARE(fa::merkez_haric_yaz(F, {"alis|A2|2222222222"}), 1);
        QCOMPARE(fa::merkez_tum_satirlar(F).size(), 1);
    }

    // A reading session hands out the rows it built, and reads again once the file changed.
    void okuma_oturumu() {
        Ortam o;
        o.velon_kayitlari(js(R"([{"yon": "alis", "kaynak_kod": "gib_efatura_alis", "fatura_no": "A-2", "tarih": "2026-09-03",
                                   "vkn": "1111111111", "unvan": "İKİ"},
                                  {"yon": "alis", "kaynak_kod": "gib_efatura_alis", "fatura_no": "A-1", "tarih": "2026-09-02",
                                   "vkn": "1111111111", "unvan": "BİR"}])"));
        // Read before a session is open, as the reference that the rows handed out inside the
        // session must equal.
        const QList<Json> oturumsuz = fa::merkez_kayitlar(F, "alis");
        // The session lasts as long as this object, here until the test ends, so the reads below
        // all happen inside it.
        const fa::OkumaOturumu oturum;
        {
            const fa::OkumaOturumu ic;  // nested: the outer session keeps the rows
            QCOMPARE(fa::merkez_kayitlar(F, "alis"), oturumsuz);
        }
        // The inner session has ended by now, and the outer one must still hand out the same rows.
        QCOMPARE(fa::merkez_kayitlar(F, "alis"), oturumsuz);
        QCOMPARE(alan(fa::merkez_kayitlar(F, "alis"), "fatura_no"), (QStringList{"A-1", "A-2"}));
        // This list keeps the stored order, A-2 before A-1, while merkez_kayitlar sorts by date.
        // Sorting for one must not reorder the rows kept for the other.
        QCOMPARE(alan(fa::merkez_tum_satirlar(F, "alis"), "fatura_no"), (QStringList{"A-2", "A-1"}));
        QCOMPARE(fa::merkez_kayitlar(F, "satis"), QList<Json>());
        // An exclusion written meanwhile applies to the kept rows.
        QCOMPARE(fa::merkez_haric_yaz(F, {"alis|A2|1111111111"}), 1);
        QCOMPARE(alan(fa::merkez_kayitlar(F, "alis"), "fatura_no"), QStringList{"A-1"});
        // alan adds one entry per row even where the field is missing, so the size counts both
        // rows, the excluded one included.
        QCOMPARE(alan(fa::merkez_kayitlar(F, "alis", "velon", nullptr, true), "haric").size(), 2);
        // Index 1 is A-2, the later of the two by date, and it carries the mark of its exclusion.
        QVERIFY(!m(fa::merkez_kayitlar(F, "alis", "velon", nullptr, true)[1], "haric").isEmpty());
        // A new download stored meanwhile is read.
        o.velon_kayitlari(js(R"([{"yon": "alis", "kaynak_kod": "gib_efatura_alis", "fatura_no": "A-3", "tarih": "2026-09-01",
                                   "vkn": "1111111111", "unvan": "ÜÇ"}])"));
        QCOMPARE(alan(fa::merkez_kayitlar(F, "alis"), "fatura_no"), QStringList{"A-3"});
        QCOMPARE(alan(fa::merkez_tum_satirlar(F, "alis"), "unvan"), QStringList{"ÜÇ"});
    }

    // ---- Exclusions and manual mappings ----------------------------------------------------------

    // A rule file written by a newer version (`_sema` 99) keeps its newer entry: an exclusion
    // is refused with the sentence and the file stays byte for byte.
    void yeni_surum_kural_dosyasi() {
        Ortam o;
        const QString yol = fa::kural_yolu(F);
        QVERIFY(QDir().mkpath(QFileInfo(yol).absolutePath()));
        {
            QFile f(yol);
            // The file is written directly and not through _kural_yaz, since the test needs
            // exactly this content on disk. The block closes it before it is read again.
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(R"({"_sema": 99, "firma": "ORNEK", "yeni_surum_alani": {"x": 1}})");
        }
        // Setting up the firm may already have filled the cache. Dropping it makes the next call
        // read the file just written.
        fa::onbellegi_dus();
        // Opens the file anew on each call, so both comparisons see what is on disk and not what
        // the process remembers.
        const auto baytlar = [&] {
            QFile f(yol);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray once = baytlar();
        // Stays empty if nothing is thrown, so a call that is wrongly accepted fails the
        // comparison with the expected sentence below.
        QString cumle;
        try {
            fa::merkez_haric_yaz(F, {fa::fatura_kimlik("alis", "A-1", "1")});
        } catch (const CumleliHata& e) {
            cumle = e.cumle();
        }
        QCOMPARE(cumle, cekirdek::kural_duzen::YENI_KURAL_CUMLESI);
        QCOMPARE(baytlar(), once);
    }

    void haric_ve_esleme() {
        Ortam o;
        o.velon_kayitlari(js(R"([{"yon": "alis", "fatura_no": "A-1", "vkn": "1", "toplam": 10},
                                   {"yon": "alis", "fatura_no": "A-2", "vkn": "2", "toplam": 20}])"));
        const QString a1 = fa::fatura_kimlik("alis", "A-1", "1");
        // An empty pool, so the lists below hold stored rows alone.
        const Json bos = Json::object();
        // Writes are checked as a difference from this value, because the setup above has already
        // written through the same function.
        int yazma = fa::_kural_yazma_sayisi();
        // Blank identities are skipped, so three given ones count as one exclusion.
        QCOMPARE(fa::merkez_haric_yaz(F, {a1, " ", ""}), 1);
        QCOMPARE(fa::merkez_haric_yaz(F, {a1}), 0);  // already excluded: no write
        QCOMPARE(fa::_kural_yazma_sayisi() - yazma, 1);
        QCOMPARE(alan(fa::merkez_kayitlar(F, "alis", "velon", &bos), "fatura_no"), QStringList{"A-2"});
        const QList<Json> dahil = fa::merkez_kayitlar(F, "alis", "velon", &bos, true);
        QCOMPARE(dahil.size(), 2);
        // The mark on an excluded row is the time of the exclusion down to the minute, in the form
        // 2026-09-05 10:30. A-1 comes first in the list.
        QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$").match(m(dahil[0], "haric")).hasMatch());
        QCOMPARE(fa::merkez_haric(F).keys(), QStringList{a1});

        // Mappings: merge keeps stored fields, replace drops them; one write for many invoices.
        yazma = fa::_kural_yazma_sayisi();
        // The empty identity is skipped, so 2 invoices are counted. The code is stored trimmed and
        // the unknown field x is dropped, as the comparison two calls below shows.
        QCOMPARE(fa::merkez_esleme_toplu_yaz(F, {a1, "alis|A2|2", ""}, js(R"({"matrah": " 153.01 ", "kdv_turu": "yurtici", "x": 1})")), 2);
        QCOMPARE(fa::_kural_yazma_sayisi() - yazma, 1);
        // Merging adds toplam and leaves the rest. An empty matrah does not erase the stored
        // 153.01; taking a field out is the work of merkez_esleme_kaldir.
        QCOMPARE(fa::merkez_esleme_toplu_yaz(F, {a1}, js(R"({"toplam": "320.01", "matrah": ""})")), 1);
        JSON_ESIT(fa::merkez_eslemeler(F)[a1.toStdString()], js(R"({"matrah": "153.01", "toplam": "320.01", "kdv_turu": "yurtici"})"));
        // With false the new fields replace the mapping, so matrah and kdv_turu are gone
        // afterwards.
        QCOMPARE(fa::merkez_esleme_toplu_yaz(F, {a1}, js(R"({"toplam": "320.01"})"), false), 1);
        JSON_ESIT(fa::merkez_eslemeler(F)[a1.toStdString()], js(R"({"toplam": "320.01"})"));
        // A refused VAT type writes nothing.
        yazma = fa::_kural_yazma_sayisi();
        // The VAT type is checked before anything is stored, so the mapping written above survives
        // and the write count stays the same.
        try {
            fa::merkez_esleme_toplu_yaz(F, {a1}, js(R"({"kdv_turu": "uydurma"})"));
            QFAIL("kabul edildi");
        } catch (const DegerHatasi& e) {
            QCOMPARE(e.cumle(), QStringLiteral("Tanınmayan KDV türü: 'uydurma'"));
        }
        QCOMPARE(fa::_kural_yazma_sayisi() - yazma, 0);
        // With nothing but a blank identity there is nothing to map, and the file is not written.
        QCOMPARE(fa::merkez_esleme_toplu_yaz(F, {" "}, js(R"({"toplam": "320.01"})")), 0);
        QCOMPARE(fa::_kural_yazma_sayisi() - yazma, 0);
        // Removing fields: the last field takes the mapping with it.
        QCOMPARE(fa::merkez_esleme_kaldir(F, {"alis|A2|2"}, QStringList{"matrah"}), 1);
        JSON_ESIT(fa::merkez_eslemeler(F)["alis|A2|2"], js(R"({"kdv_turu": "yurtici"})"));
        QCOMPARE(fa::merkez_esleme_kaldir(F, {"alis|A2|2"}, QStringList{"kdv_turu"}), 1);
        QVERIFY(!fa::merkez_eslemeler(F).contains("alis|A2|2"));
        yazma = fa::_kural_yazma_sayisi();
        // Neither identity has a mapping any more, so the count is 0 and no write happens.
        QCOMPARE(fa::merkez_esleme_kaldir(F, {"alis|A2|2", "yok"}), 0);
        QCOMPARE(fa::_kural_yazma_sayisi() - yazma, 0);

        // Restoring brings the invoice back with its mapping.
        QCOMPARE(fa::merkez_haric_yaz(F, {a1, "alis|A2|2"}, false), 1);
        // Restoring the last excluded invoice removes the whole key instead of leaving an empty
        // object behind.
        QVERIFY(!fa::_kural_oku(F).contains("merkez_haric"));
        QCOMPARE(fa::merkez_kayitlar(F, "alis", "velon", &bos).size(), 2);
        QVERIFY(fa::merkez_eslemeler(F).contains(a1.toStdString()));
        // Without a field list the entire mapping of the invoice is removed.
        QCOMPARE(fa::merkez_esleme_kaldir(F, {a1}), 1);
        QCOMPARE(fa::merkez_eslemeler(F), Json::object());
    }

    // ---- Rules per direction -----------------------------------------------------------------------

    void kural_yonu_data() {
        QTest::addColumn<QString>("kural");
        QTest::addColumn<QString>("yon");
        // The rule's own yon decides first. The base account 153.01 would point to a purchase, and
        // the answer is still a sale.
        QTest::newRow("kendi yönü") << R"({"yon": "Satış", "matrah": {"kod": "153.01"}})" << "satis";
        QTest::newRow("yon içerir Satış, alış matrahı")
            << R"({"kosullar": [{"alan": "yon", "tip": "icerir", "deger": "Satış"}], "matrah": {"kod": "153.01"}})" << "satis";
        // The other way round: 600.01 is a sales account, but the condition on yon outranks it and
        // the rule counts as a purchase.
        QTest::newRow("yon Alım Faturaları, satış matrahı")
            << R"({"kosullar": [{"alan": "yon", "tip": "esit", "deger": "Alım Faturaları"}], "matrah": {"kod": "600.01"}})" << "alis";
        // A value that names no direction is passed over and the next yon condition is tried.
        // "satis" is understood without Turkish letters as well.
        QTest::newRow("yon değeri karar vermez, sonraki verir")
            << R"({"kosullar": [{"alan": "yon", "tip": "icerir", "deger": "x"}, {"alan": "yon", "tip": "icerir", "deger": "satis"}]})"
            << "satis";
        // Only conditions on the yon field speak for a direction, so SATIŞ inside a company title
        // means nothing. A rule with no sign at all is a purchase.
        QTest::newRow("işaretsiz") << R"({"kosullar": [{"alan": "unvan", "tip": "icerir", "deger": "SATIŞ"}]})" << "alis";
        // With no direction given, the accounts decide. In the Turkish chart of accounts 600 is
        // domestic sales and 120 is customers, so either one marks a sale.
        QTest::newRow("6 ile başlayan matrah") << R"({"matrah": {"kod": "600.01"}})" << "satis";
        QTest::newRow("12 ile başlayan ödeme") << R"({"odeme": {"kod": "120.01"}})" << "satis";
        // With neither a direction nor an account, the VAT type alone is enough to decide.
        QTest::newRow("satış KDV türü") << R"({"kdv_turu": "tevkifat_2_10"})" << "satis";
        QTest::newRow("alış KDV türü") << R"({"kdv_turu": "sorumlu", "odeme": {"kod": "320.01"}})" << "alis";
    }
    void kural_yonu() {
        QFETCH(QString, kural);
        QFETCH(QString, yon);
        QCOMPARE(fa::kural_yonu(Json::parse(kural.toStdString())), yon);
    }

    void yon_kurallari_yaz() {
        Ortam o;
        // Builds a rule with one title condition and a base account. The extra pair of braces
        // makes kosullar an array holding a single object.
        const auto kural = [](const char* unvan, const char* matrah) {
            return Json{{"kosullar", {{{"alan", "unvan"}, {"tip", "icerir"}, {"deger", unvan}}}}, {"matrah", {{"kod", matrah}}}};
        };
        fa::yon_kurallari_yaz(F, "satis", {kural("S1", "600.01")});
        // The third rule has no conditions and is not among the stored rules read back below,
        // where the purchases end at A2.
        fa::yon_kurallari_yaz(F, "alis", {kural("A1", "153.01"), kural("A2", "770.01"), Json{{"matrah", {{"kod", "153.01"}}}}});
        // The second write for sales replaces S1 and leaves the purchases alone.
        fa::yon_kurallari_yaz(F, "satis", {kural("S2", "600.01"), kural("S3", "600.01")});
        const QList<Json> hepsi = fa::muhasebe_kurallari(F);
        QStringList ozet;
        // Each entry shows the order number, the first condition and the last one. The last is the
        // direction condition added on writing, since kural gives none.
        for (const Json& k : hepsi)
            ozet << QString("%1 %2 %3").arg(k["sira"].get<int>()).arg(m(k["kosullar"][0], "deger"), m(k["kosullar"].back(), "deger"));
        // Purchases come before sales although sales were written first, and the numbers run from
        // 1 to 4 across both directions.
        QCOMPARE(ozet, (QStringList{"1 A1 Alım", "2 A2 Alım", "3 S2 Satış", "4 S3 Satış"}));
        QCOMPARE(fa::yon_kurallari(F, "alis").size(), 2);
        QCOMPARE(fa::yon_kurallari(F, "satis").size(), 2);
        // A direction condition given by the caller is replaced, never doubled.
        Json s = kural("S4", "600.01");
        // The opposite direction is given on purpose. The stored rule must end with two
        // conditions, the title and Satış, and not carry Alım as well.
        s["kosullar"].push_back(Json{{"alan", "yon"}, {"tip", "icerir"}, {"deger", "Alım"}});
        fa::yon_kurallari_yaz(F, "satis", {s});
        const QList<Json> satis = fa::yon_kurallari(F, "satis");
        QCOMPARE(satis.size(), 1);
        QCOMPARE(int(satis[0]["kosullar"].size()), 2);
        QCOMPARE(m(satis[0]["kosullar"][1], "deger"), QStringLiteral("Satış"));
        // A rule the gate refuses writes nothing.
        const QByteArray once = [&] {
            QFile f(fa::kural_yolu(F));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // 999.99 is not in the firm's plan. The bytes read before and after must be equal, so the
        // purchase rules stored earlier are still in place.
        QVERIFY_THROWS_EXCEPTION(DegerHatasi, fa::yon_kurallari_yaz(F, "alis", {kural("A9", "999.99")}));
        QFile f(fa::kural_yolu(F));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), once);
    }

    // ---- Rule records, classes and source texts ---------------------------------------------------

    void kural_kaydi() {
        const Json satir = js(R"({"yon": "iade", "unvan": "ALFA", "vkn": "1", "fatura_tipi": "IADE", "fatura_no": "A-1",
            "tarih": "05.09.2026", "tarih_iso": "2026-09-05", "kaynak": "excel", "matrah": 100, "toplam": 125, "kdv_1": 1,
            "kdv_8": 8, "kdv_10": 0, "kdv_20": 16, "diger_vergi": 0, "alanlar": {"Toplam": 999, "Not": "x"}})");
        // A direction of iade becomes alis. The derived amounts are added under readable names,
        // but a column of the list itself wins: Toplam stays 999 and not 125. kdv_8 and tarih_iso
        // do not appear in the record.
        JSON_ESIT(fa::merkez_kural_kaydi(satir), js(R"({"yon": "alis", "unvan": "ALFA", "vkn": "1", "fatura_tipi": "IADE",
            "fatura_no": "A-1", "tarih": "05.09.2026", "kaynak": "Excel", "alanlar": {"Matrah": 100.0, "Toplam": 999,
            "%1 KDV": 1.0, "%10 KDV": 0.0, "%20 KDV": 16.0, "Diğer Vergiler": 0.0, "Not": "x"}})"));
    }

    void sinif_ve_kaynak_data() {
        // belge_sinifi and kaynak_adi are checked on the same row because they may draw on
        // different fields of it.
        QTest::addColumn<QString>("satir");
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QString>("kaynak");
        // The class follows the origin, excel, while the name shown still follows the source code
        // the row carries. Without a code, as in the next row, the name is Excel.
        QTest::newRow("excel") << R"({"kaynak": "excel", "kaynak_kod": "gib_efatura_alis"})" << "excel" << "e-Fatura";
        QTest::newRow("excel satırı") << R"({"kaynak": "excel"})" << "excel" << "Excel";
        QTest::newRow("e-Fatura") << R"({"kaynak_kod": "gib_efatura_satis"})" << "efatura" << "e-Fatura";
        // An unknown code that contains efatura is still classed as one.
        QTest::newRow("bilinmez efatura") << R"({"kaynak_kod": "x_efatura_y"})" << "efatura" << "e-Fatura";
        QTest::newRow("e-Arşiv") << R"({"kaynak_kod": "gib_ebelge_alis"})" << "earsiv" << "e-Arşiv";
        QTest::newRow("5000/30000") << R"({"kaynak_kod": "gib_530"})" << "earsiv" << "GİB 5000/30000";
        QTest::newRow("e-SMM") << R"({"kaynak_kod": "gib_esmm_alis"})" << "esmm" << "e-SMM";
        QTest::newRow("UTTS kodu") << R"({"kaynak_kod": "utts"})" << "utts" << "UTTS Akaryakıt";
        // The type alone puts the row in this class, whatever its code says; the name still
        // follows the code.
        QTest::newRow("UTTS türü") << R"({"kaynak_kod": "turmob_alis", "fatura_tipi": "utts"})" << "utts" << "TÜRMOB";
        QTest::newRow("NetteCap") << R"({"kaynak_kod": "nettecap_gelir"})" << "entegrator" << "NetteCap";
        QTest::newRow("İşnet") << R"({"kaynak_kod": "isnet_alis"})" << "entegrator" << "İşnet";
        // A code that matches nothing falls back to the general class and the general name.
        QTest::newRow("bilinmez") << R"({"kaynak_kod": "baska"})" << "entegrator" << "Entegratör";
    }
    void sinif_ve_kaynak() {
        QFETCH(QString, satir);
        QFETCH(QString, sinif);
        QFETCH(QString, kaynak);
        const Json s = Json::parse(satir.toStdString());
        QCOMPARE(fa::belge_sinifi(s), sinif);
        QCOMPARE(fa::kaynak_adi(s), kaynak);
    }

    void sabitler() {
        // The list is compared with its order, so adding, removing or moving a mapping field has
        // to be matched here.
        QCOMPARE(fa::MERKEZ_ESLEME_ALANLARI(), (QStringList{"matrah", "toplam", "diger_tur", "diger_hesap", "kdv_turu", "matrah0"}));
        QCOMPARE(fa::BACAK_ELLE_ALANI().value("diger"), QStringLiteral("diger_hesap"));
        QCOMPARE(fa::BACAK_ELLE_ALANI().value("kdv"), QStringLiteral("kdv_turu"));
        // The size is fixed as well, so a new entry in this map fails the test until it is counted
        // here.
        QCOMPARE(fa::BACAK_ELLE_ALANI().size(), 5);
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TstFaturaMerkez)
#include "tst_fatura_merkez.moc"
