/*
 * Checks the turning of lira doubles into whole kuruş: kurus() on single amounts, and KurusToplami
 * as a running sum of them. The table slots run once per row, and the long-sum slot feeds the same
 * amounts to a KurusToplami and to a plain double, so that the two totals can be set side by side.
 * The last slot covers subtraction and adding one total to another.
 */
#include "Altyapi/para.h"

#include <QtTest>
#include <cmath>
#include <limits>

using altyapi::KurusToplami;

class TstKurusToplami : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kurus_data() {
        QTest::addColumn<double>("tutar");
        QTest::addColumn<qint64>("beklenen");
        QTest::newRow("tam") << 1234.5 << qint64(123450);
        QTest::newRow("saklandığı gibi aşağı") << 2.675 << qint64(267);  // 2.675 is stored just below
        QTest::newRow("saklandığı gibi yukarı") << 12.345 << qint64(1235);  // 12.345 is stored just above
        // -0.125 is stored exactly, so -12.5 kuruş is a true tie and goes to the even -12.
        QTest::newRow("tam yarım çifte") << -0.125 << qint64(-12);
        QTest::newRow("eksi") << -99.99 << qint64(-9999);
        QTest::newRow("sıfır") << 0.0 << qint64(0);
        QTest::newRow("büyük") << 100000000000.07 << qint64(10000000000007);
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
        QTest::newRow("sonsuz") << std::numeric_limits<double>::infinity() << qint64(0);
    }
    void kurus() {
        QFETCH(double, tutar);
        QFETCH(qint64, beklenen);
        QCOMPARE(altyapi::kurus(tutar), beklenen);
    }

    // Long totals where adding the doubles misses: the kuruş total is the sum of the cents.
    void uzun_toplam_data() {
        QTest::addColumn<QList<double>>("tutarlar");
        QTest::addColumn<qint64>("beklenen");
        QTest::addColumn<bool>("double_tutmaz");  // summed as doubles, the rounded total differs
        QTest::newRow("0,1 + 0,2") << QList<double>{0.1, 0.2} << qint64(30) << false;
        QList<double> buyuk{100000000000.0};
        // Near 1e11 doubles lie 2^-16 apart, so each 0.1 is added as about 0.1000061; a thousand
        // of them drift by 0.0061, enough to round one kuruş too high.
        for (int i = 0; i < 1000; ++i) buyuk << 0.1;
        QTest::newRow("yüz milyar + bin kez 0,10") << buyuk << qint64(10000000010000) << true;
        QList<double> gidip_gelen;
        for (int i = 0; i < 1000; ++i) gidip_gelen << 1000000000.01 << -1000000000.0;
        QTest::newRow("giriş çıkış") << gidip_gelen << qint64(1000) << false;
    }
    void uzun_toplam() {
        QFETCH(QList<double>, tutarlar);
        QFETCH(qint64, beklenen);
        QFETCH(bool, double_tutmaz);
        KurusToplami t;
        double d = 0;
        for (double x : tutarlar) {
            t += x;
            d += x;
        }
        QCOMPARE(t.kurus(), beklenen);
        QCOMPARE(t.tl(), double(beklenen) / 100.0);
        // QCOMPARE allows doubles a small relative difference, so the written texts are compared
        // as well.
        QCOMPARE(altyapi::sabit_metin(t.tl()), altyapi::sabit_metin(double(beklenen) / 100.0));
        if (double_tutmaz) QVERIFY(altyapi::kurus(d) != beklenen);
    }

    void cikarma_ve_birlestirme() {
        KurusToplami borc, alacak;
        borc += 0.1;
        borc += 0.2;
        alacak += 0.3;
        QCOMPARE(borc.tl(), 0.3);  // as doubles 0.1 + 0.2 is 0.30000000000000004
        QVERIFY(0.1 + 0.2 != 0.3);
        // net is a copy, so borc still holds 30 kuruş and reaches 60 once alacak is added.
        KurusToplami net = borc;
        net -= 0.3;
        QCOMPARE(net.kurus(), qint64(0));
        borc += alacak;
        QCOMPARE(borc.kurus(), qint64(60));
    }
};

QTEST_GUILESS_MAIN(TstKurusToplami)
#include "tst_kurus_toplami.moc"
