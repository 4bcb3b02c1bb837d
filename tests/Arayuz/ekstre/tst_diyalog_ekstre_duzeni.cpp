// The statement-layout window over a generated PDF statement whose header the engine does not
// know ("Gün · Detay · Hareket Bedeli · Kalan", 500 chained movements): the mapping by hand and
// its green band with 200 preview rows, a mapping without balance, an option changed after a
// green preview, saving into a layouts file and deleting it, an Excel path, and the AI button
// with the fake AI service and without a key; with a look at the window.
#include "Arayuz/ekstre/diyalog_ekstre_duzeni.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Altyapi/para.h"
#include "Cekirdek/firma/ekstre_duzen.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pdf_fikstur.h"
#include "pencere_ortami.h"
#include "yz_ortami.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

using arayuz::diyalog_ekstre_duzeni::EkstreDuzeniDiyalogu;
namespace ed = cekirdek::ekstre_duzen;

namespace {

// 500 chained movements under the unknown header, over as many pages as they need.
bool ekstre_yaz(const QString& yol, int adet) {
    destek::PdfFikstur f(8);
    double y = 90;
    double bakiye = 1000;
    const auto baslik = [&f] {
        f.yaz(40, 30, QStringLiteral("ÖRNEK KATILIM BANKASI HESAP DÖKÜMÜ"));
        f.yaz(40, 42, QStringLiteral("Dönem: 01.01.2026 - 31.12.2026"));
        f.satir(70, {{40, "Gün"}, {100, "Detay"}, {430, "Hareket Bedeli", true}, {540, "Kalan", true}});
    };
    baslik();
    const QDate ilk(2026, 1, 1);
    for (int i = 0; i < adet; ++i) {
        if (y > 800) {
            f.yeni_sayfa();
            baslik();
            y = 90;
        }
        const double tutar = (i % 3 == 0) ? 125.5 + i : -(40.25 + i % 17);
        bakiye = altyapi::yuvarla2(bakiye + tutar);
        f.satir(y, {{40, ilk.addDays(i / 3).toString(QStringLiteral("dd.MM.yyyy"))},
                    {100, QStringLiteral("HAREKET %1 ÖRNEK").arg(i + 1)},
                    {430, altyapi::para(tutar), true},
                    {540, altyapi::para(bakiye), true}});
        y += 12;
    }
    return f.kaydet(yol);
}

void rolleri_koy(EkstreDuzeniDiyalogu& d, const QStringList& roller) {
    for (int i = 0; i < d._kutular.size(); ++i) {
        QComboBox* k = d._kutular[i].second;
        k->setCurrentIndex(k->findData(roller.value(i)));
    }
}

const QStringList DORT_ROL{"tarih", "aciklama", "tutar", "bakiye"};

} // namespace

class TstDiyalogEkstreDuzeni : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;
    QTemporaryDir dizin_;
    QString pdf_;

    QString duzen_yolu() const { return dizin_.filePath(QStringLiteral("Kurallar/ekstre_duzenleri.json")); }

private Q_SLOTS:
    void initTestCase() {
        kok_ = std::make_unique<PencereKoku>();
        QVERIFY(dizin_.isValid());
        pdf_ = dizin_.filePath(QStringLiteral("ekstre.pdf"));
        QVERIFY(ekstre_yaz(pdf_, 500));
    }
    void cleanup() { QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u','))); }
    void cleanupTestCase() { kok_.reset(); }

    void eleme_ve_kayit() {
        EkstreDuzeniDiyalogu d(pdf_, nullptr, duzen_yolu());
        QCOMPARE(d.windowTitle(), QStringLiteral("Ekstre Düzenini Tanımla — ekstre.pdf"));
        QVERIFY2(d.analiz.hata.isEmpty(), qPrintable(d.analiz.hata));
        QCOMPARE(d._kutular.size(), 4);

        // No balance: the reason and no save.
        rolleri_koy(d, {"tarih", "aciklama", "tutar", ""});
        QVERIFY(d.bant->text().startsWith(QStringLiteral("✗ ")));
        QCOMPARE(d.bant->objectName(), QStringLiteral("uyari"));
        QVERIFY(!d.dugme_kaydet->isEnabled());

        // The four roles: green, 200 rows of 500.
        rolleri_koy(d, DORT_ROL);
        QCOMPARE(d.roller(), DORT_ROL);
        QCOMPARE(d.bant->text(), QStringLiteral("✔ bakiye zinciri %100 tutuyor (0 kırık halka) — 500 hareket"));
        QCOMPARE(d.bant->objectName(), QStringLiteral("basari"));
        QCOMPARE(d.tablo->rowCount(), 200);
        QCOMPARE(d.tablo->item(0, 0)->text(), QStringLiteral("01.01.2026"));
        QVERIFY(d.dugme_kaydet->isEnabled());

        // An option changed after the green preview: stale until "Önizle".
        d.kutu_ondalik->setCurrentIndex(d.kutu_ondalik->findData(QStringLiteral("en")));
        QVERIFY(d.bant->text().endsWith(EkstreDuzeniDiyalogu::SECENEK_EKI));
        QVERIFY(!d.dugme_kaydet->isEnabled());
        d.kutu_ondalik->setCurrentIndex(d.kutu_ondalik->findData(QString()));
        QVERIFY(!d.dugme_kaydet->isEnabled());
        QTest::mouseClick(d.dugme_onizle, Qt::LeftButton);
        QVERIFY(d.dugme_kaydet->isEnabled());
        QVERIFY(!d.bant->text().contains(EkstreDuzeniDiyalogu::SECENEK_EKI));

        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // 880 × 620 where the screen has the room; on a lower one the body scrolls and the
        // window keeps its frame on the screen.
        const QSize alan = arayuz::bicim::pencere_alani(&d);
        QVERIFY(d.width() >= 880 && d.height() >= std::min(620, alan.height()));
        QVERIFY2(d.height() <= alan.height(), qPrintable(QStringLiteral("%1 > %2").arg(d.height()).arg(alan.height())));
        QVERIFY(d.dugme_kaydet->isVisible() && d.bant->isVisible());
        ekran_goruntusu(&d, QStringLiteral("diyalog_ekstre_duzeni"));
        QVERIFY(d.bant->height() >= d.bant->heightForWidth(d.bant->width()));

        d.ad->setText(QStringLiteral("Örnek Katılım"));
        QTest::mouseClick(d.dugme_kaydet, Qt::LeftButton);
        QVERIFY(d.kaydedildi);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const auto L = ed::listele(duzen_yolu());
        QCOMPARE(L.size(), 1);
        QCOMPARE(QString::fromStdString(L[0].value("eklendi", std::string())), QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(QString::fromStdString(L[0].value("ad", std::string())), QStringLiteral("Örnek Katılım"));

        // Opened again: the saved layout loads; deleting asks, "Vazgeç" keeps it.
        EkstreDuzeniDiyalogu e(pdf_, nullptr, duzen_yolu());
        QVERIFY(!e.dugme_sil->isHidden());
        QCOMPARE(e.ad->text(), QStringLiteral("Örnek Katılım"));
        QCOMPARE(e.roller(), DORT_ROL);
        auto k = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        QTest::mouseClick(e.dugme_sil, Qt::LeftButton);
        QCOMPARE(k->varsayilan, QStringLiteral("Vazgeç"));
        QCOMPARE(ed::listele(duzen_yolu()).size(), 1);
        k = kutuyu_yanitla::dugme(QStringLiteral("Tanımı Sil"));
        QTest::mouseClick(e.dugme_sil, Qt::LeftButton);
        QVERIFY(k->goruldu);
        QVERIFY(ed::listele(duzen_yolu()).isEmpty());
        QCOMPARE(e.bant->text(), QStringLiteral("Kayıtlı tanım silindi."));
        QVERIFY(e.dugme_sil->isHidden());
        QVERIFY(!e.kaydedildi);
    }

    // The statement whose signs stand as tokens of their own after the numbers, under headers
    // the engine does not know: the dialog the refusal sends the user to reads it (green band,
    // every movement signed), and its saved layout is the one the engine then applies.
    void isaret_ayri_okunur() {
        const QString yol = QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/pdf_korpusu/rl_isaret_ayri.pdf");
        const QString duzen = dizin_.filePath(QStringLiteral("isaret/ekstre_duzenleri.json"));
        EkstreDuzeniDiyalogu d(yol, nullptr, duzen);
        QVERIFY2(d.analiz.hata.isEmpty(), qPrintable(d.analiz.hata));
        QCOMPARE(d._kutular.size(), 4);
        rolleri_koy(d, DORT_ROL);
        QCOMPARE(d.bant->text(), QStringLiteral("✔ bakiye zinciri %100 tutuyor (0 kırık halka) — 24 hareket"));
        QVERIFY(d.dugme_kaydet->isEnabled());
        int cikan = 0;
        for (int r = 0; r < d.tablo->rowCount(); ++r)
            if (d.tablo->item(r, 1)->text().startsWith(u'-')) ++cikan;
        QCOMPARE(cikan, 9);  // the sample company's nine payments
        QTest::mouseClick(d.dugme_kaydet, Qt::LeftButton);
        QVERIFY(d.kaydedildi);
        QCOMPARE(ed::listele(duzen).size(), 1);
    }

    void excel_yolu() {
        const QString xlsx = dizin_.filePath(QStringLiteral("ekstre.xlsx"));
        QFile f(xlsx);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("PK");
        f.close();
        EkstreDuzeniDiyalogu d(xlsx, nullptr, duzen_yolu());
        QCOMPARE(d.bant->text(), QStringLiteral("Düzen tanımı yalnız PDF ekstreler içindir — Excel okuyucusu başlık satırını "
                                                "zaten kendi buluyor."));
        QVERIFY(!d.dugme_kaydet->isEnabled() && !d.dugme_onizle->isEnabled());
    }

    // The AI button: without a key nothing is sent; with the fake service the roles are filled
    // and the band says they are the AI's.
    void yapay_zeka() {
        YzOrtami o;
        QVERIFY(o.baslat());
        {
            EkstreDuzeniDiyalogu d(pdf_, nullptr, duzen_yolu());
            QTest::mouseClick(d.dugme_yz, Qt::LeftButton);
            QCOMPARE(d.bant->text(), QStringLiteral("Yapay zekâ anahtarı kayıtlı değil (Ayarlar › Yapay Zekâ) — sütunları elle "
                                                    "eşleyin. Hiçbir şey gönderilmedi."));
            QVERIFY(o.sunucu.istekler().isEmpty());
        }
        cekirdek::yapay_zeka::anahtar_kaydet(QStringLiteral("sk-ant-test-anahtar-123"));
        o.sunucu.ekle(SahteYzSunucu::json_mesaj(QJsonObject{
            {"sutunlar", QJsonArray{QJsonObject{{"no", "0"}, {"rol", "tarih"}}, QJsonObject{{"no", "1"}, {"rol", "aciklama"}},
                                    QJsonObject{{"no", "2"}, {"rol", "tutar"}}, QJsonObject{{"no", "3"}, {"rol", "bakiye"}}}}}));
        EkstreDuzeniDiyalogu d(pdf_, nullptr, duzen_yolu());
        rolleri_koy(d, {"", "", "", ""});
        QTest::mouseClick(d.dugme_yz, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(d.bant->text().endsWith(EkstreDuzeniDiyalogu::YZ_EKI), 30000);
        QCOMPARE(d.roller(), DORT_ROL);
        QVERIFY(d.bant->text().startsWith(QStringLiteral("✔ bakiye zinciri %100")));
        QVERIFY(d.dugme_yz->isEnabled());
        d.reject();
        cekirdek::yapay_zeka::anahtar_sil();
    }
};

QTEST_MAIN(TstDiyalogEkstreDuzeni)
#include "tst_diyalog_ekstre_duzeni.moc"
