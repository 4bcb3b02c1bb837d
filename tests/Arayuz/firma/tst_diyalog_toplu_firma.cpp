// The bulk company import over workbooks written with our own XLSX writer: the column letters,
// the proposed column and header, the candidates' states, the header number "yok", one sheet
// against several, the summary without a book type, creating the companies, and an
// unreadable workbook.
#include "Arayuz/firma/diyalog_firma.h"
#include "Arayuz/firma/diyalog_toplu_firma.h"
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::diyalog_toplu_firma;
namespace df = cekirdek::defter;
namespace fm = cekirdek::firma;

namespace {

using Tablo = QList<QStringList>;

// A workbook of one sheet per (name, rows); every cell a text.
QString kitap_yaz(const QString& yol, const QList<std::pair<QString, Tablo>>& sayfalar) {
    // Rows and columns are counted from 0 in the lists and from 1 in the writer, hence the + 1 on
    // both. Empty texts are not written, so such a cell is absent from the sheet. A failed save
    // returns an empty path, which the callers check before they open the dialog.
    altyapi::XlsxYazici x;
    for (const auto& [ad, satirlar] : sayfalar) {
        const int s = x.sayfa_ekle(ad);
        for (int r = 0; r < satirlar.size(); ++r)
            for (int c = 0; c < satirlar[r].size(); ++c)
                if (!satirlar[r][c].isEmpty()) x.yaz(s, r + 1, c + 1, altyapi::HucreDegeri::metin(satirlar[r][c]));
    }
    return x.kaydet(yol).tamam() ? yol : QString();
}

// Finds the radio button by its "kod" property, not by its label, and clicks it so that the dialog
// reacts as to a user. A code that no button carries changes nothing.
void defter_sec(arayuz::diyalog_firma::DefterSecici* s, const QString& kod) {
    for (QRadioButton* r : s->dugmeler)
        if (r->property("kod").toString() == kod) r->click();
}

// Column 0 holds the name as it stands in the workbook, so the search uses the raw spelling and
// returns the first match. The lambda durum() uses the result without checking for -1, so it may
// be asked only about names that are in the table.
int satir_bul(const QTableWidget* t, const QString& ham) {
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 0)->text() == ham) return r;
    return -1;
}

} // namespace

// The root and the company DEMO are made once and shared. Qt Test runs the functions in the order
// of their declaration, so companies created by onizleme_ve_ekleme() are still registered when the
// later ones run.
class TstDiyalogTopluFirma : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;

    // Puts the workbooks under the shared temporary root, so their file names must differ between
    // the tests.
    QString yol(const QString& ad) const { return kok_->kok.yol(ad); }

private Q_SLOTS:
    void initTestCase() {
        kok_ = std::make_unique<PencereKoku>();
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku(), QStringLiteral("DEMO")).kuruldu);
    }
    void cleanup() { QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u','))); }
    void cleanupTestCase() { kok_.reset(); }

    void sutun_harfi_data() {
        QTest::addColumn<int>("indeks");
        QTest::addColumn<QString>("harf");
        // The letters count without a zero digit, so the length changes after 26 and after 26 +
        // 676 = 702 columns. Index 25 is Z and 26 is AA; 701 = 26 * 26 + 25 is ZZ and 702 is AAA.
        // The pairs sit on both sides of these steps.
        for (const auto& [i, h] : QList<std::pair<int, const char*>>{{0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"},
                                                                      {52, "BA"}, {701, "ZZ"}, {702, "AAA"}})
            QTest::newRow(h) << i << QString::fromLatin1(h);
    }
    void sutun_harfi() {
        QFETCH(int, indeks);
        QFETCH(QString, harf);
        QCOMPARE(_sutun_harfi(indeks), harf);
    }

    // The proposed header and name column; the states of the candidates; no type keeps the
    // button disabled; a chosen type creates the new ones.
    void onizleme_ve_ekleme() {
        // The names stand in the middle column, between a running number and a tax number, so a
        // proposal that merely took the first column would fail. The five rows cover a new name,
        // its repetition, an invalid one, a registered one and another new one.
        const QString k = kitap_yaz(yol(QStringLiteral("liste.xlsx")),
                                    {{QStringLiteral("Müşteriler"),
                                      {{QStringLiteral("Sıra"), QStringLiteral("Firma Unvanı"), QStringLiteral("Vergi No")},
                                       {QStringLiteral("1"), QStringLiteral("Akdeniz Gıda Ltd. Şti."), QStringLiteral("111")},
                                       {QStringLiteral("2"), QStringLiteral("akdeniz gıda ltd şti"), QStringLiteral("112")},
                                       {QStringLiteral("3"), QStringLiteral("12345"), QStringLiteral("113")},
                                       {QStringLiteral("4"), QStringLiteral("Demo"), QStringLiteral("114")},
                                       {QStringLiteral("5"), QStringLiteral("Kuzey Yapı"), QStringLiteral("115")}}}});
        QVERIFY(!k.isEmpty());
        TopluFirmaDiyalogu d(k);
        QVERIFY(!d.hata);
        QCOMPARE(d.baslik->text(), QStringLiteral("liste.xlsx"));
        QVERIFY(!d.sayfa->isEnabled());  // one sheet
        // The item's data is the index from 0, while its text shows the letter: 1 is column B. The
        // header spin box counts rows from 1 instead, which leaves its 0 free for "yok".
        QCOMPARE(d.sutun->currentData().toInt(), 1);
        QCOMPARE(d.sutun->currentText(), QStringLiteral("B  —  Firma Unvanı"));
        QCOMPARE(d.baslik_satiri->value(), 1);
        QCOMPARE(d.tablo->rowCount(), 5);
        const auto durum = [&](const QString& ham) { return d.tablo->item(satir_bul(d.tablo, ham), 2)->text(); };
        QCOMPARE(durum(QStringLiteral("Akdeniz Gıda Ltd. Şti.")), QStringLiteral("eklenecek"));
        // Repetition is judged on the cleaned-up name, not on the spelling: both rows lead to
        // AKDENİZ_GIDA_LTD_ŞTİ, and the first one keeps its place. In the same way "Demo" meets
        // the registered DEMO.
        QCOMPARE(durum(QStringLiteral("akdeniz gıda ltd şti")), QStringLiteral("listede tekrar ediyor"));
        QCOMPARE(durum(QStringLiteral("12345")), QStringLiteral("geçersiz (firma adı yalnız rakam olamaz)"));
        QCOMPARE(durum(QStringLiteral("Demo")), QStringLiteral("zaten kayıtlı"));
        QVERIFY(!d.tablo->item(satir_bul(d.tablo, QStringLiteral("12345")), 1)->font().bold());
        QVERIFY(d.tablo->item(satir_bul(d.tablo, QStringLiteral("Kuzey Yapı")), 1)->font().bold());
        // The groups add up to the rows read: 2 + 1 + 2 = 5. The two skipped rows are the
        // repetition and the name made of digits.
        QCOMPARE(d.ozet->text(),
                 QStringLiteral("5 satır okundu · 2 yeni firma · 1 zaten kayıtlı · 2 atlanacak  ·  ⚠ defter türünü seçin"));
        QVERIFY(!d.dugme_ekle->isEnabled());
        QCOMPARE(d.dugme_ekle->text(), QStringLiteral("2 Firmayı Ekle"));

        // "yok": the header row becomes a candidate too.
        d.baslik_satiri->setValue(0);
        QCOMPARE(d.baslik_satiri->text(), QStringLiteral("yok"));
        // The sheet has six rows; without a header none of them is set aside, so the count goes
        // from 5 to 6.
        QCOMPARE(d.tablo->rowCount(), 6);
        QVERIFY(satir_bul(d.tablo, QStringLiteral("Firma Unvanı")) >= 0);
        // The header is put back before the companies are added; otherwise "Firma Unvanı" would
        // remain among the candidates.
        d.baslik_satiri->setValue(1);

        defter_sec(d.defter, df::ISLETME);
        QVERIFY(d.ozet->text().endsWith(QStringLiteral("  ·  hepsi İşletme defteri olarak açılacak")));
        QVERIFY(d.dugme_ekle->isEnabled());
        QTest::mouseClick(d.dugme_ekle, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The result keeps the order of the sheet and holds the cleaned-up names, which are also
        // the ones firma_dizini() takes in the check below.
        QCOMPARE(d.eklenen, (QStringList{QStringLiteral("AKDENİZ_GIDA_LTD_ŞTİ"), QStringLiteral("KUZEY_YAPI")}));
        for (const QString& a : d.eklenen) QCOMPARE(df::turu(fm::firma_dizini(a)), df::ISLETME);
    }

    // Several sheets: the list is enabled and another sheet is read; all registered names give
    // a disabled "Ekle".
    void sayfalar() {
        // The first sheet has a header and one registered name, the second has names from its
        // first row on. Switching between them therefore shows that the header is proposed anew
        // for each sheet.
        const QString k = kitap_yaz(yol(QStringLiteral("iki.xlsx")),
                                    {{QStringLiteral("Bir"), {{QStringLiteral("Firma"), QStringLiteral("Not")}, {QStringLiteral("DEMO"), {}}}},
                                     {QStringLiteral("İki"), {{QStringLiteral("Batı Tekstil")}, {QStringLiteral("Doğu Un")}}}});
        QVERIFY(!k.isEmpty());
        TopluFirmaDiyalogu d(k);
        QVERIFY(d.sayfa->isEnabled());
        QCOMPARE(d.sayfa->count(), 2);
        QCOMPARE(d.dugme_ekle->text(), QStringLiteral("Ekle"));
        QVERIFY(!d.dugme_ekle->isEnabled());
        QVERIFY(d.ozet->text().startsWith(QStringLiteral("1 satır okundu · 0 yeni firma · 1 zaten kayıtlı · 0 atlanacak")));
        d.sayfa->setCurrentIndex(1);
        // Both rows count as candidates: no header is taken from a sheet that has none.
        QCOMPARE(d.tablo->rowCount(), 2);
        QCOMPARE(d.tablo->item(0, 1)->text(), QStringLiteral("BATI_TEKSTİL"));
        d.reject();
        // Reading and previewing must leave no trace on disk; a company folder may appear only
        // after the add button.
        QVERIFY(!QDir(fm::firma_dizini(QStringLiteral("BATI_TEKSTİL"))).exists());
    }

    // A list longer than the reader's limit says how many rows it left out.
    void uzun_liste() {
        Tablo t{{QStringLiteral("Firma")}};
        // With the header the sheet has AZAMI_SATIR + 3 rows. The header counts towards the limit
        // too, so the summary has to report 3 rows left out and not 2.
        for (int i = 0; i < cekirdek::toplu_firma::AZAMI_SATIR + 2; ++i) t << QStringList{QStringLiteral("Firma %1").arg(i)};
        const QString k = kitap_yaz(yol(QStringLiteral("uzun.xlsx")), {{QStringLiteral("Liste"), t}});
        QVERIFY(!k.isEmpty());
        TopluFirmaDiyalogu d(k);
        QVERIFY2(d.ozet->text().contains(QStringLiteral("sonraki 3 satır alınmadı")), qPrintable(d.ozet->text()));
        d.reject();
    }

    void okunamayan() {
        const QString k = yol(QStringLiteral("bozuk.xlsx"));
        QFile f(k);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("bu bir Excel dosyası değil");
        // The file is closed before the dialog opens it, so that the text is really on disk and
        // the failure comes from its contents.
        f.close();
        // The box appears while the constructor is running, so its answer is prepared first. The
        // constructor still completes, and the failure is read from hata.
        auto kutu = kutuyu_yanitla::kapat();
        TopluFirmaDiyalogu d(k);
        QVERIFY(d.hata);
        QVERIFY(kutu->goruldu);
        QCOMPARE(kutu->baslik, QStringLiteral("Excel okunamadı"));
        // Only the beginning is compared, because the reason after the line break comes from the
        // reader.
        QVERIFY2(kutu->metin.startsWith(QStringLiteral("Dosya açılamadı:\n")), qPrintable(kutu->metin));
    }

    void goruntu() {
        // In a full run onizleme_ve_ekleme() has already created two of these names, so the states
        // in the picture depend on what ran before and none of them is compared here.
        const QString k = kitap_yaz(yol(QStringLiteral("resim.xlsx")),
                                    {{QStringLiteral("Liste"),
                                      {{QStringLiteral("Müşteri Adı")}, {QStringLiteral("Akdeniz Gıda Ltd. Şti.")},
                                       {QStringLiteral("DEMO")}, {QStringLiteral("12345")}, {QStringLiteral("Kuzey Yapı")}}}});
        TopluFirmaDiyalogu d(k);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCoreApplication::processEvents();
        ekran_goruntusu(&d, QStringLiteral("diyalog_toplu_firma"));
        // The summary wraps, so the height it needs depends on its width; a smaller height would
        // cut off its last line.
        QVERIFY(d.ozet->height() >= d.ozet->heightForWidth(d.ozet->width()));
        d.reject();
    }
};

QTEST_MAIN(TstDiyalogTopluFirma)
#include "tst_diyalog_toplu_firma.moc"
