// The Excel list preview offscreen over lists written with our XLSX writer: the cell texts,
// the sheet and title-row boxes, role changes that keep or give up columns, the ledger hint,
// the 60-row table with its colours and tooltips, duplicates inside one list, and that no
// correction reaches the AI service.
#include "Arayuz/fatura/diyalog_fatura_excel.h"
#include "Arayuz/ortak/bicim.h"
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "firma_kurucu.h"
#include "yz_ortami.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace arayuz::diyalog_fatura_excel;
using altyapi::HucreDegeri;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
namespace fe = cekirdek::fatura_excel;

namespace {

using Hucreler = QList<HucreDegeri>;

// A workbook with one sheet per (name, rows); every row a list of cells.
QString kitap_yaz(GeciciKok& kok, const QString& ad, const QList<QPair<QString, QList<Hucreler>>>& sayfalar) {
    altyapi::XlsxYazici x;
    for (const auto& [sayfa, satirlar] : sayfalar) {
        const int s = x.sayfa_ekle(sayfa);
        for (int r = 0; r < satirlar.size(); ++r)
            for (int c = 0; c < satirlar[r].size(); ++c) x.yaz(s, r + 1, c + 1, satirlar[r][c]);
    }
    const QString yol = kok.yol(QStringLiteral("girdi/") + ad);
    QDir().mkpath(QFileInfo(yol).absolutePath());
    if (!x.kaydet(yol)) return {};
    return yol;
}

HucreDegeri m(const QString& t) { return HucreDegeri::metin(t); }
HucreDegeri s(double d) { return HucreDegeri::sayi(d); }

const Hucreler BASLIK{m("Fatura No"), m("Fatura Tarihi"), m("Ünvan"), m("VKN"), m("Fatura Tipi"), m("Tutar")};

Hucreler satir(int i, const QString& tarih = "15.09.2026", double tutar = 100) {
    return {m(QStringLiteral("ABC2026%1").arg(i, 9, 10, QLatin1Char('0'))), m(tarih), m(QStringLiteral("FİRMA %1 LTD").arg(i)),
            m("1234567890"), m("SATIS"), s(tutar)};
}

QList<Hucreler> liste(int n) {
    QList<Hucreler> l{BASLIK};
    for (int i = 1; i <= n; ++i) l << satir(i);
    return l;
}

QComboBox* rol_kutusu(FaturaExcelDiyalogu& d, const QString& kod) {
    for (const auto& [k, kutu] : d.rol_kutulari)
        if (k == kod) return kutu;
    return nullptr;
}

// The column index a field's box has chosen, -1 for "— yok —".
int rol_sutunu(FaturaExcelDiyalogu& d, const QString& kod) {
    const QVariant v = rol_kutusu(d, kod)->currentData();
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

void sutun_sec(FaturaExcelDiyalogu& d, const QString& kod, int indis) {
    QComboBox* k = rol_kutusu(d, kod);
    k->setCurrentIndex(indis < 0 ? 0 : k->findData(indis));
}

} // namespace

class TstDiyalogFaturaExcel : public QObject {
    Q_OBJECT

    std::unique_ptr<YzOrtami> ortam_;
    std::unique_ptr<test_destek::FirmaKurucu> firma_;

    fa::Onizleme onizle(const QString& yol) { return fa::liste_onizle("DEMO", yol, {}, false); }

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    void init() {
        ortam_ = std::make_unique<YzOrtami>();
        cekirdek::ayarlar::uygula();
        firma_ = std::make_unique<test_destek::FirmaKurucu>(ortam_->kok.veri_koku(), "DEMO");
    }
    void cleanup() {
        firma_.reset();
        ortam_.reset();
    }

    void metinler_data() {
        QTest::addColumn<QString>("ne");
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("iso") << "tarih" << "2026-09-15" << "15.09.2026";
        QTest::newRow("iso değil") << "tarih" << " 15.09.2026 " << "15.09.2026";
        QTest::newRow("boş") << "tarih" << "" << "";
        QTest::newRow("kısa") << "tarih" << "2026-9-15" << "2026-9-15";
        QTest::newRow("harf A") << "harf" << "0" << "A";
        QTest::newRow("harf Z") << "harf" << "25" << "Z";
        QTest::newRow("27. sütun") << "harf" << "26" << "27";
    }
    void metinler() {
        QFETCH(QString, ne);
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(ne == "tarih" ? iso_tarih(girdi) : sutun_harfi(girdi.toInt()), beklenen);
    }

    void hucre_metinleri() {
        QCOMPARE(hucre_metni(Json()), QString());
        QCOMPARE(hucre_metni(Json(1234.5)), QStringLiteral("1.234,50"));
        QCOMPARE(hucre_metni(Json(1234567)), QStringLiteral("1.234.567,00"));
        QCOMPARE(hucre_metni(Json(true)), QStringLiteral("Evet"));
        QCOMPARE(hucre_metni(Json(false)), QStringLiteral("Hayır"));
        QCOMPARE(hucre_metni(Json("İADE")), QStringLiteral("İADE"));
    }

    // A one-sheet file keeps the sheet box off; a second sheet is read when chosen and its
    // own guess replaces the mapping.
    void sayfalar() {
        const QString tek = kitap_yaz(ortam_->kok, "tek.xlsx", {{"Faturalar", liste(3)}});
        FaturaExcelDiyalogu d1(onizle(tek));
        QVERIFY(!d1.sayfa_kutusu->isEnabled());
        QCOMPARE(d1.windowTitle(), QStringLiteral("Fatura Listesini İçeri Al — tek.xlsx"));

        QList<Hucreler> ikinci{{m("Rapor: Eylül")}, {}, BASLIK};
        for (int i = 10; i < 15; ++i) ikinci << satir(i);
        const QString iki = kitap_yaz(ortam_->kok, "iki.xlsx", {{"Bos", {{m("not")}}}, {"Liste", ikinci}});
        FaturaExcelDiyalogu d2(onizle(iki));
        QVERIFY(d2.sayfa_kutusu->isEnabled());
        d2.sayfa_kutusu->setCurrentIndex(1);
        QCOMPARE(d2.O.sayfa, QStringLiteral("Liste"));
        QCOMPARE(d2.O.kayitlar.size(), 5);
        QCOMPARE(d2.baslik_kutusu->value(), 3);
        QCOMPARE(d2.tablo->rowCount(), 5);
        QCOMPARE(d2.dugme_al->text(), QStringLiteral("İçeri Al (5 fatura)"));
    }

    // A list going on on a second sheet under its header: the sheet chosen by hand keeps the
    // sheets after it, as the first reading did, and names the sheet before it, not read.
    void secilen_sayfanin_devami() {
        QList<Hucreler> ikinci{BASLIK};
        for (int i = 4; i <= 5; ++i) ikinci << satir(i);
        const QString yol = kitap_yaz(ortam_->kok, "devam.xlsx", {{"Faturalar", liste(3)}, {"Faturalar (2)", ikinci}});
        FaturaExcelDiyalogu d(onizle(yol));
        QCOMPARE(d.O.kayitlar.size(), 5);
        const QString devam = QStringLiteral("Liste 'Faturalar (2)' sayfasında aynı başlıkla sürüyor — o sayfanın 2 satırı da okundu.");
        QVERIFY2(esleme_notu(d.O).contains(devam), qPrintable(esleme_notu(d.O)));
        d.sayfa_kutusu->setCurrentIndex(1);
        QCOMPARE(d.O.kayitlar.size(), 2);
        QVERIFY2(esleme_notu(d.O).contains(QStringLiteral("'Faturalar' sayfasında da aynı başlıkla fatura satırları var ama seçilen "
                                                          "'Faturalar (2)' sayfasından önce — okunmadı")),
                 qPrintable(esleme_notu(d.O)));
        d.sayfa_kutusu->setCurrentIndex(0);
        QCOMPARE(d.O.kayitlar.size(), 5);
        QVERIFY2(esleme_notu(d.O).contains(devam), qPrintable(esleme_notu(d.O)));
        QCOMPARE(d.dugme_al->text(), QStringLiteral("İçeri Al (5 fatura)"));
    }

    // Moving the title row down keeps the fields on their column indexes where the new row
    // still has those columns; a field whose column is gone is given up.
    void baslik_satiri() {
        QList<Hucreler> l{{m("Fatura No"), m("Fatura Tarihi"), m("Ünvan"), m("VKN"), m("Fatura Tipi"), m("Tutar"), m("Not")}};
        l << Hucreler{m("A1"), m("01.09.2026"), m("X"), m("1"), m("SATIS"), s(1), m("")};
        for (int i = 1; i <= 3; ++i) l << satir(i);
        const QString yol = kitap_yaz(ortam_->kok, "baslik.xlsx", {{"S", l}});
        FaturaExcelDiyalogu d(onizle(yol));
        QCOMPARE(d.baslik_kutusu->value(), 1);
        QCOMPARE(rol_sutunu(d, "fatura_no"), 0);
        QCOMPARE(rol_sutunu(d, "unvan"), 2);
        d.baslik_kutusu->setValue(2);
        QCOMPARE(d.O.esleme->baslik_satiri, 1);
        QCOMPARE(d.O.esleme->kaynak, fe::KAYNAK_ELLE);
        QCOMPARE(rol_sutunu(d, "fatura_no"), 0);
        QCOMPARE(rol_sutunu(d, "unvan"), 2);
        QCOMPARE(rol_sutunu(d, "tarih"), 1);
        // The row taken for titles names no amount column: the preview says which roles no column takes.
        QCOMPARE(d.esleme_etiketi->text(),
                 QStringLiteral("Sütunları siz düzenlediniz. · Bulunamayan tutar sütunu: Matrah, Ödenecek tutar (sütunlar: 1) — "
                                "Muhasebe Tanımları › Sütun rolleri'nden seçin."));
    }

    // Without a title row the box shows 1, every field box is marked, and only a change of
    // the value builds a mapping.
    void baslik_yok() {
        const QString yol = kitap_yaz(ortam_->kok, "duz.xlsx", {{"S", {{m("tek hücre")}}}});
        FaturaExcelDiyalogu d(onizle(yol));
        QCOMPARE(d.O.esleme->baslik_satiri, -1);
        QCOMPARE(d.baslik_kutusu->value(), 1);
        for (const auto& [kod, kutu] : d.rol_kutulari) {
            QCOMPARE(kutu->count(), 1);
            QVERIFY(kutu->property("eksik").toBool());
        }
        QVERIFY(!d.dugme_al->isEnabled());
        QVERIFY(d.durum->text().startsWith(QStringLiteral("Eşlenmemiş alan: Ünvanı/Adı Soyadı, Vkn/Tckn, Fatura Tipi, Fatura Tarihi, "
                                                          "Fatura No. — bu alanlar boş kalacak.")));
        QCOMPARE(d.O.esleme->kaynak, fe::KAYNAK_TAHMIN);
    }

    // Two fields on one column: the earlier field in field order keeps it.
    void ayni_sutun() {
        const QString yol = kitap_yaz(ortam_->kok, "ayni.xlsx", {{"S", liste(3)}});
        FaturaExcelDiyalogu d(onizle(yol));
        const int unvan = rol_sutunu(d, "unvan");
        QVERIFY(unvan >= 0);
        sutun_sec(d, "fatura_no", unvan);
        QCOMPARE(rol_sutunu(d, "unvan"), unvan);
        QCOMPARE(rol_sutunu(d, "fatura_no"), -1);
        QVERIFY(rol_kutusu(d, "fatura_no")->property("eksik").toBool());
        QVERIFY(d.durum->text().startsWith(QStringLiteral("Eşlenmemiş alan: Fatura No.")));
        // Records without a number are still shown; the button counts what would be taken.
        QCOMPARE(d.O.kayitlar.size(), 3);
    }

    // The file name's hint warns while the other ledger is chosen and never changes it.
    void yon_ipucu() {
        const QString yol = kitap_yaz(ortam_->kok, "Satış Faturaları Eylül.xlsx", {{"S", liste(2)}});
        fa::Onizleme o = onizle(yol);
        QCOMPARE(o.yon_ipucu, QStringLiteral("satis"));
        o.yon = "alis";
        FaturaExcelDiyalogu d(o);
        QCOMPARE(d.yon_kutusu->currentData().toString(), QStringLiteral("alis"));
        QCOMPARE(d.yon_etiketi->text(), QStringLiteral("⚠ Dosya adı 'Satış Faturaları' listesi olduğunu söylüyor — kontrol edin."));
        QVERIFY(d.yon_etiketi->styleSheet().contains("#9a6700"));
        d.yon_kutusu->setCurrentIndex(d.yon_kutusu->findData("satis"));
        QCOMPARE(d.O.yon, QStringLiteral("satis"));
        QCOMPARE(d.yon_etiketi->text(), QStringLiteral("Faturalar yalnız bu listede görünür; ötekine karışmaz."));
        QVERIFY(!d.yon_etiketi->styleSheet().contains("#9a6700"));
        // A preview without a ledger takes purchases.
        fa::Onizleme bos = onizle(yol);
        bos.yon.clear();
        FaturaExcelDiyalogu d2(bos);
        QCOMPARE(d2.O.yon, QStringLiteral("alis"));
    }

    // 61 records: 60 rows, the table's tooltip and the whole count on the button; Vazgeç and
    // İçeri Al set `kabul` as they should.
    void altmis_bir() {
        const QString yol = kitap_yaz(ortam_->kok, "uzun.xlsx", {{"S", liste(61)}});
        FaturaExcelDiyalogu d(onizle(yol));
        QCOMPARE(d.O.kayitlar.size(), 61);
        QCOMPARE(d.tablo->rowCount(), ONIZLEME_SATIR);
        QCOMPARE(d.tablo->toolTip(), QStringLiteral("Önizlemede ilk 60 satır gösteriliyor; içeri alınacak satır sayısı alttaki durum "
                                                    "satırında yazar."));
        QCOMPARE(d.dugme_al->text(), QStringLiteral("İçeri Al (61 fatura)"));
        QVERIFY(d.dugme_al->isEnabled());
        QTest::mouseClick(d.dugme_al, Qt::LeftButton);
        QVERIFY(d.kabul);
        FaturaExcelDiyalogu d2(onizle(yol));
        QTest::keyClick(&d2, Qt::Key_Escape);
        QVERIFY(!d2.kabul);
    }

    // Cells of the table: a row the list gives twice in the warning colour with its tooltip
    // from the second occurrence on (both are taken), numbers in the money format and
    // right-aligned, an unreadable date left empty with the row in the warning colour.
    void tablo_hucreleri() {
        QList<Hucreler> l{BASLIK};
        l << satir(1, "15.09.2026", 1234.5) << satir(2, "31.02.2026") << satir(1, "15.09.2026", 1234.5);
        const QString yol = kitap_yaz(ortam_->kok, "hucre.xlsx", {{"S", l}});
        FaturaExcelDiyalogu d(onizle(yol));
        QVERIFY(d.O.mukerrer.isEmpty());
        QCOMPARE(d.O.cift_satir, QList<int>{2});
        QCOMPARE(d.dugme_al->text(), QStringLiteral("İçeri Al (3 fatura)"));
        const int tutar = d.tablo->columnCount() - 1;
        QCOMPARE(d.tablo->horizontalHeaderItem(tutar)->text(), QStringLiteral("Tutar"));
        QCOMPARE(d.tablo->item(0, tutar)->text(), QStringLiteral("1.234,50"));
        QVERIFY(d.tablo->item(0, tutar)->textAlignment() & Qt::AlignRight);
        QCOMPARE(d.tablo->item(0, 4)->text(), QStringLiteral("15.09.2026"));
        // The unreadable date.
        QCOMPARE(d.tablo->item(1, 4)->text(), QString());
        QCOMPARE(d.tablo->item(1, 1)->foreground().color(), QColor("#9a6700"));
        QVERIFY(d.tablo->item(1, 1)->toolTip().contains(QStringLiteral("tarih okunamadı")));
        // The repeated record.
        QCOMPARE(d.tablo->item(2, 1)->foreground().color(), QColor("#9a6700"));
        QCOMPARE(d.tablo->item(2, 1)->toolTip(), QStringLiteral("Bu fatura listede aynı tutarla iki kez var — ikisi de alınır; "
                                                                "çift satır olabilir, fazla olan kayıt silinene dek fişe girmez."));
        QVERIFY(d.durum->text().contains(QStringLiteral("listede İKİ KEZ")));
        QVERIFY(!d.durum->text().contains(QStringLiteral("ZATEN VAR")));
        QVERIFY(d.kisim2_etiketi->text().startsWith(QStringLiteral("2. KISIM — bu entegratörün kendi sütunları (1): Tutar")));
        ekran_goruntusu(&d, "diyalog_fatura_excel");
    }

    // Every record already in the pool: nothing to take.
    void hepsi_havuzda() {
        const QString yol = kitap_yaz(ortam_->kok, "havuz.xlsx", {{"S", liste(2)}});
        fa::Onizleme o = onizle(yol);
        o.yon = "alis";
        QCOMPARE(fa::liste_al(o).hata, QString());
        FaturaExcelDiyalogu d(onizle(yol));
        QCOMPARE(d.O.mukerrer.size(), 2);
        // Duplicates are muted with their tooltip.
        QCOMPARE(d.tablo->item(0, 1)->foreground().color(), QColor("#5c7080"));
        QCOMPARE(d.tablo->item(0, 1)->toolTip(), QStringLiteral("Bu fatura havuzda ZATEN VAR — içeri alınmayacak (mükerrer)."));
        QVERIFY(!d.dugme_al->isEnabled());
        QCOMPARE(d.dugme_al->text(), QStringLiteral("İçeri Al"));
    }

    // Corrections work on the cells in memory: the AI service hears nothing.
    void yapay_zeka_sorulmaz() {
        QVERIFY(ortam_->baslat());
        const QString yol = kitap_yaz(ortam_->kok, "yzsiz.xlsx", {{"S", liste(4)}});
        FaturaExcelDiyalogu d(onizle(yol));
        d.baslik_kutusu->setValue(2);
        d.baslik_kutusu->setValue(1);
        sutun_sec(d, "vkn", -1);
        sutun_sec(d, "vkn", 3);
        d.yon_kutusu->setCurrentIndex(1);
        QCOMPARE(ortam_->sunucu.istek_sayisi(), 0);
    }
};

QTEST_MAIN(TstDiyalogFaturaExcel)
#include "tst_diyalog_fatura_excel.moc"
