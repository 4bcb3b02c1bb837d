// The file lock's bounded wait: a lock held throughout the wait is busy when the wait runs
// out, one given up during the wait is taken, no wait is one attempt, and a file that cannot
// be made is a failure at once. Shared holders coexist with each other and with no exclusive one.
#include "Altyapi/dosya_kilidi.h"

#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>

using altyapi::DosyaKilidi;

class TstDosyaKilidi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tutulan_kilit_beklemeden_sonra_mesgul() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("a.kilit"));
        DosyaKilidi tutan(yol);
        QCOMPARE(tutan.al(), DosyaKilidi::Durum::Alindi);
        DosyaKilidi bekleyen(yol);
        QCOMPARE(bekleyen.bekleyerek_al(30), DosyaKilidi::Durum::Mesgul);
        QVERIFY(!bekleyen.tutuyor());
        QCOMPARE(bekleyen.bekleyerek_al(0), DosyaKilidi::Durum::Mesgul);
        tutan.birak();
        QCOMPARE(bekleyen.bekleyerek_al(0), DosyaKilidi::Durum::Alindi);
        QCOMPARE(bekleyen.bekleyerek_al(0), DosyaKilidi::Durum::Alindi);  // holding already
    }

    // The holder gives the lock up once the other thread has started to wait for it.
    void birakilan_kilit_beklerken_alinir() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("a.kilit"));
        DosyaKilidi tutan(yol);
        QCOMPARE(tutan.al(), DosyaKilidi::Durum::Alindi);
        std::atomic<bool> basladi{false};
        DosyaKilidi::Durum sonuc = DosyaKilidi::Durum::Hata;
        DosyaKilidi bekleyen(yol);
        QThread* is = QThread::create([&] {
            basladi = true;
            sonuc = bekleyen.bekleyerek_al(60000);
        });
        is->start();
        while (!basladi) QThread::yieldCurrentThread();
        tutan.birak();
        QVERIFY(is->wait(60000));
        delete is;
        QCOMPARE(sonuc, DosyaKilidi::Durum::Alindi);
        QVERIFY(bekleyen.tutuyor());
    }

    // A second holder beside the first, for each pair of kinds: only two shared ones coexist;
    // the second gets the lock once the first lets go.
    void paylasimli_ve_ozel_data() {
        QTest::addColumn<bool>("ilk_paylasimli");
        QTest::addColumn<bool>("ikinci_paylasimli");
        QTest::addColumn<bool>("birlikte");
        QTest::newRow("paylaşımlı · paylaşımlı") << true << true << true;
        QTest::newRow("paylaşımlı · özel") << true << false << false;
        QTest::newRow("özel · paylaşımlı") << false << true << false;
        QTest::newRow("özel · özel") << false << false << false;
    }
    void paylasimli_ve_ozel() {
        QFETCH(bool, ilk_paylasimli);
        QFETCH(bool, ikinci_paylasimli);
        QFETCH(bool, birlikte);
        const auto tur = [](bool p) { return p ? DosyaKilidi::Tur::Paylasimli : DosyaKilidi::Tur::Ozel; };
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("a.kilit"));
        DosyaKilidi a(yol, tur(ilk_paylasimli)), b(yol, tur(ikinci_paylasimli));
        QCOMPARE(a.al(), DosyaKilidi::Durum::Alindi);
        QCOMPARE(b.bekleyerek_al(20), birlikte ? DosyaKilidi::Durum::Alindi : DosyaKilidi::Durum::Mesgul);
        a.birak();
        QCOMPARE(b.al(), DosyaKilidi::Durum::Alindi);
    }

    void acilamayan_dosya_hemen_hata() {
        QTemporaryDir d;
        DosyaKilidi k(d.filePath(QStringLiteral("yok/a.kilit")));
        QCOMPARE(k.bekleyerek_al(60000), DosyaKilidi::Durum::Hata);
        QVERIFY(!k.hata().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstDosyaKilidi)

#include "tst_dosya_kilidi.moc"
