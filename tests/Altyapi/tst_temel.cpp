#include "Altyapi/atomik_dosya.h"
#include "Altyapi/para.h"
#include "Altyapi/yol_korumasi.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstTemel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void yuvarlama_data() {
        QTest::addColumn<double>("deger");
        QTest::addColumn<QString>("metin");
        QTest::newRow("2.675 asagi") << 2.675 << "2.67";
        QTest::newRow("0.125 cift") << 0.125 << "0.12";
        QTest::newRow("0.375 cift") << 0.375 << "0.38";
        QTest::newRow("-0.004") << -0.004 << "-0.00";
        QTest::newRow("1.005") << 1.005 << "1.00";
        QTest::newRow("buyuk") << 1234567.891 << "1234567.89";
    }
    void yuvarlama() {
        QFETCH(double, deger);
        QFETCH(QString, metin);
        QCOMPARE(altyapi::sabit_metin(deger), metin);
        QCOMPARE(altyapi::sabit_metin(altyapi::yuvarla2(deger)), metin);
    }

    void ad_korumasi_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("gecerli");
        QTest::newRow("firma") << "ABC_LTD" << true;
        QTest::newRow("kod") << "102.01.001" << true;
        QTest::newRow("bos") << "" << false;
        QTest::newRow("bosluk") << "  " << false;
        QTest::newRow("nokta") << "." << false;
        QTest::newRow("iki nokta") << ".." << false;
        QTest::newRow("bolu") << "a/b" << false;
        QTest::newRow("ters bolu") << "a\\b" << false;
        QTest::newRow("surucu") << "C:x" << false;
        QTest::newRow("denetim") << QString("a") + QChar(1) << false;
    }
    void ad_korumasi() {
        QFETCH(QString, ad);
        QFETCH(bool, gecerli);
        QCOMPARE(altyapi::guvenli_ad_mi(ad), gecerli);
        QCOMPARE(altyapi::guvenli_alt_yol("/k", ad).has_value(), gecerli);
    }

    void atomik_yazma_basarisizlikta_eskiyi_korur() {
        QTemporaryDir d;
        const QString yol = d.filePath("a.json");
        QVERIFY(altyapi::atomik_yaz(yol, "eski"));
        auto r = altyapi::atomik_yaz(yol, "yeni", ".tmp", [](const QString&, const QString&) { return QStringLiteral("paylaşım ihlali"); });
        QVERIFY(!r);
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("eski"));
        QVERIFY(!QFile::exists(yol + ".tmp"));
        QVERIFY(altyapi::atomik_yaz(yol, "yeni"));
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("yeni"));
    }
};

QTEST_GUILESS_MAIN(TstTemel)
#include "tst_temel.moc"
