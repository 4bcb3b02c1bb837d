// The step strips: the wrapping base places its cells by the width it has and hides the arrow
// before the first stage of every row; the chain strip shows exactly the counts it is given,
// with the state colours of the shared style sheet taking effect at once.
#include "Arayuz/ekstre/parca_adimlar.h"
#include "Arayuz/ortak/bicim.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QtTest>

using namespace arayuz::parca_adimlar;
namespace b = arayuz::bicim;

class TstParcaAdimlar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void zincir_metinleri_data() {
        QTest::addColumn<QList<int>>("sayilar");  // read, assigned, to define, unsaved
        QTest::addColumn<bool>("denetim");
        QTest::addColumn<int>("hata");
        QTest::addColumn<int>("uyari");
        QTest::addColumn<QStringList>("metinler");
        QTest::addColumn<QStringList>("durumlar");
        QTest::newRow("bekleyen ve uyarı")
            << QList<int>{100, 85, 10, 0} << true << 0 << 2
            << QStringList{"Okundu 100", "Otomatik atandı 85", "Tanımlanacak 10", "Kaydedildi ✔", "Denetim 0 hata / 2 uyarı"}
            << QStringList{"ok", "ok", "uyari", "ok", "uyari"};
        QTest::newRow("hepsi çözüldü, kaydedilmemiş")
            << QList<int>{24, 24, 0, 3} << true << 1 << 4
            << QStringList{"Okundu 24", "Otomatik atandı 24", "Tanımlanacak 0", "Kaydedilmedi (3)", "Denetim 1 hata / 4 uyarı"}
            << QStringList{"ok", "ok", "ok", "hata", "hata"};
        QTest::newRow("boş, denetimsiz")
            << QList<int>{0, 0, 0, 0} << false << 0 << 0
            << QStringList{"Okundu 0", "Otomatik atandı 0", "Tanımlanacak 0", "Kaydedildi ✔", "Denetim —"}
            << QStringList{"bekliyor", "ok", "ok", "ok", "bekliyor"};
    }
    void zincir_metinleri() {
        QFETCH(QList<int>, sayilar);
        QFETCH(bool, denetim);
        QFETCH(int, hata);
        QFETCH(int, uyari);
        QFETCH(QStringList, metinler);
        QFETCH(QStringList, durumlar);
        ZincirSeridi z;
        const QStringList anahtarlar{Z_OKUNDU, Z_ATANDI, Z_TANIMLANACAK, Z_KAYDET, Z_DENETIM};
        for (const QString& a : anahtarlar) QVERIFY(z.durum(a).isEmpty());
        z.guncelle(sayilar[0], sayilar[1], sayilar[2], sayilar[3], denetim, hata, uyari);
        for (int i = 0; i < anahtarlar.size(); ++i) {
            QCOMPARE(z.metin(anahtarlar[i]), metinler[i]);
            QCOMPARE(z.durum(anahtarlar[i]), durumlar[i]);
            QVERIFY(!z._dugmeler.value(anahtarlar[i])->toolTip().isEmpty());
        }
        if (sayilar[3] > 0) QVERIFY(z._dugmeler.value(Z_KAYDET)->toolTip().contains(QString::number(sayilar[3]) + u" karar"));
    }

    // A state change restyles the button at once: its text colour follows the style sheet.
    void durum_rengi() {
        qApp->setStyleSheet(b::STIL);
        ZincirSeridi z;
        z.resize(1200, 40);
        z.show();
        QVERIFY(QTest::qWaitForWindowExposed(&z));
        QPushButton* t = z._dugmeler.value(Z_TANIMLANACAK);
        z.guncelle(10, 5, 5, 0, false);
        QCOMPARE(t->palette().color(QPalette::ButtonText), QColor(b::RENK_UYARI));
        z.guncelle(10, 10, 0, 0, false);
        QCOMPARE(t->palette().color(QPalette::ButtonText), QColor(b::RENK_OK));
        QCOMPARE(t->objectName(), QStringLiteral("adim"));
        QCOMPARE(t->cursor().shape(), Qt::PointingHandCursor);
        qApp->setStyleSheet({});
    }

    // Wide: one row, only the first arrow hidden. Narrow: several rows, the first cell of every
    // row without its arrow; the strip never asks for width.
    void sarma() {
        ZincirSeridi z;
        z.guncelle(1000, 900, 100, 12, true, 3, 40);
        z.resize(1200, 60);
        z.show();
        QVERIFY(QTest::qWaitForWindowExposed(&z));
        QCOMPARE(z.sutun(), 5);
        auto oklar = [&] {
            QList<bool> l;
            for (const QString& a : z.anahtarlar()) l << z._dugmeler.value(a)->parentWidget()->findChild<QLabel*>()->isVisibleTo(&z);
            return l;
        };
        QCOMPARE(oklar(), (QList<bool>{false, true, true, true, true}));
        z.resize(260, 200);
        QTRY_VERIFY(z.sutun() < 5);
        const int n = z.sutun();
        const QList<bool> l = oklar();
        for (int i = 0; i < l.size(); ++i) QCOMPARE(l[i], i % n != 0);
        QCOMPARE(z.minimumSizeHint().width() <= 260 || z.sizePolicy().horizontalPolicy() == QSizePolicy::Ignored, true);
        QCOMPARE(z.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    }

    void tiklama() {
        ZincirSeridi z;
        z.guncelle(3, 2, 1, 0, false);
        QSignalSpy spy(&z, &_SaranSerit::adim_tiklandi);
        z._dugmeler.value(Z_DENETIM)->click();
        z._dugmeler.value(Z_TANIMLANACAK)->click();
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy[0][0].toString(), Z_DENETIM);
        QCOMPARE(spy[1][0].toString(), Z_TANIMLANACAK);
        QCOMPARE(z.metin(Z_TANIMLANACAK), QStringLiteral("Tanımlanacak 1"));  // pressing changes nothing
    }
};

QTEST_MAIN(TstParcaAdimlar)
#include "tst_parca_adimlar.moc"
