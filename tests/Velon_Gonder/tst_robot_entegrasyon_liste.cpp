// The reading steps' pure parts: Velon's invoice dump workbook read into rows (a tax number
// kept as its digits, dates as dd/MM/yyyy, headerless and empty cells left out), the document
// rows of the table's `fatura` attributes, the UTTS rows and the numbers a detail dump asks for.
#include "Altyapi/xlsx_yazici.h"
#include "Velon_Gonder/entegrasyon_liste.h"
#include "destek/gecici_kok.h"

#include <QFile>
#include <QJsonArray>
#include <QTest>

namespace r = velon_robot;
using altyapi::HucreDegeri;
using altyapi::Json;

class TstEntegrasyonListe : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok;

private Q_SLOTS:
    void init() { kok = std::make_unique<GeciciKok>(); }
    void cleanup() { kok.reset(); }

    void dokum_oku() {
        altyapi::XlsxYazici y;
        const int s = y.sayfa_ekle(QStringLiteral("Faturalar"));
        y.baslik_yaz(s, 1, {QStringLiteral(" Fatura No "), QStringLiteral("VKN"), QStringLiteral("Fatura Tarihi"), QStringLiteral("Matrah"),
                            QString(), QStringLiteral("Açıklama"), QStringLiteral("Vkn\nAlıcı"), QStringLiteral("Onaylı")});
        y.satir_yaz(s, 2,
                    {HucreDegeri::metin(QStringLiteral("GIB2026000000001")), HucreDegeri::sayi(1234567890.0),
                     HucreDegeri::tarih(QDate(2026, 9, 5)), HucreDegeri::sayi(100.5), HucreDegeri::metin(QStringLiteral("başlıksız")),
                     HucreDegeri::metin(QString()), HucreDegeri::sayi(98765432101.0), HucreDegeri::mantik(true)});
        y.satir_yaz(s, 3, {HucreDegeri(), HucreDegeri(), HucreDegeri(), HucreDegeri(), HucreDegeri::metin(QStringLiteral("yalnız başlıksız"))});
        y.satir_yaz(s, 4,
                    {HucreDegeri::metin(QStringLiteral("GIB2026000000002")), HucreDegeri::sayi(12.5), HucreDegeri(), HucreDegeri::sayi(7)});
        const QString yol = kok->yol(QStringLiteral("dokum.xlsx"));
        QVERIFY(y.kaydet(yol));

        const Json l = r::fatura_dokum_oku(yol);
        QCOMPARE(l.size(), std::size_t(2));
        const Json bir = Json::parse(R"({"Fatura No": "GIB2026000000001", "VKN": "1234567890", "Fatura Tarihi": "05/09/2026",
                                         "Matrah": 100.5, "Vkn\nAlıcı": "98765432101", "Onaylı": true})");
        QCOMPARE(l[0], bir);
        QCOMPARE(QString::fromStdString(l[0].begin().key()), QStringLiteral("Fatura No"));
        QCOMPARE(l[1], Json::parse(R"({"Fatura No": "GIB2026000000002", "VKN": 12.5, "Matrah": 7})"));
        QVERIFY(l[1]["Matrah"].is_number_integer());
    }

    void dokum_okunmaz() {
        const QString yol = kok->yol(QStringLiteral("bozuk.xlsx"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("bu bir çalışma kitabı değil");
        f.close();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, r::fatura_dokum_oku(yol));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, r::fatura_dokum_oku(kok->yol(QStringLiteral("yok.xlsx"))));
    }

    // A row whose attribute is missing or not JSON is left out; the others stay as Velon keeps them.
    void fatura_satirlari() {
        const QJsonArray a{QStringLiteral("{\"belge_numarasi\": \"B1\", \"ettn\": \"x#1\", \"tutar\": 10}"), QStringLiteral("{bozuk"),
                           QJsonValue(), QStringLiteral("[1, 2]"), QStringLiteral(R"({"belge_numarasi": "B2"})")};
        const Json l = r::aen_fatura_satirlari(a);
        QCOMPARE(l.size(), std::size_t(2));
        QCOMPARE(l[0], Json({{"belge_numarasi", "B1"}, {"ettn", "x#1"}, {"tutar", 10}}));
        QCOMPARE(QString::fromStdString(l[0].begin().key()), QStringLiteral("belge_numarasi"));
        QCOMPARE(l[1]["belge_numarasi"], Json("B2"));
    }

    void utts_satiri() {
        const Json u = r::aen_utts_satiri({"", "1", " UT  001 ", "1234567890", "Akaryakıt A.Ş.", "34 ABC 12", "", "", "03/09/2026",
                                           "1.250,00"});
        QCOMPARE(u, Json::parse(R"({"belge_numarasi": "UT 001", "alici_vkn_tckn": "1234567890", "alici_unvan_ad_soyad": "Akaryakıt A.Ş.",
                                    "belge_turu": "UTTS", "belge_tarihi": "03/09/2026", "fis_no": "", "onay_durumu": "",
                                    "plaka": "34 ABC 12", "odeme_tutari": "1.250,00"})"));
    }

    void dokum_numaralari() {
        const Json satirlar = Json::parse(R"([{"belge_numarasi": "A1"}, {"belge_numarasi": " "}, {"x": 1}, {"belge_numarasi": "A2"},
                                              {"belge_numarasi": "A3"}])");
        QCOMPARE(r::aen_dokum_numaralari(satirlar, {"A2"}), (QStringList{"A1", "A3"}));
        QVERIFY(r::_FATURA_DOKUM_YOK().contains("qr_alis"));
        QVERIFY(r::_FATURA_DOKUM_YOK().contains("utts"));
        QVERIFY(!r::_FATURA_DOKUM_YOK().contains("gib_530"));
    }
};

QTEST_GUILESS_MAIN(TstEntegrasyonListe)
#include "tst_robot_entegrasyon_liste.moc"
