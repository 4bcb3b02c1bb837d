// Sealed files: what is sealed opens again for the same user, the disk never holds the plain
// text, a damaged or foreign file opens as nothing, and the per-user key is made once.
#include "Altyapi/muhurlu_dosya.h"

#include "dosya_yardim.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest>

class TstMuhurluDosya : public QObject {
    Q_OBJECT

    GeciciKok kok;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(kok.gecerli());
        kok.ortam("XDG_DATA_HOME", kok.yol("veri"));
    }

    void gidip_gelir() {
        const QByteArray acik = R"({"durum": "var", "anahtar": "eyJhbGciOi.gizli.deger"})";
        const QString yol = kok.yol("ozel/sonuc.json");
        QVERIFY(QDir().mkpath(kok.yol("ozel")));
        QString hata;
        QVERIFY2(altyapi::muhurlu_yaz(yol, acik, &hata), qPrintable(hata));
        const QByteArray disk = test_destek::dosya_oku(yol);
        QVERIFY(!disk.contains("gizli"));
        QVERIFY(!disk.contains("anahtar"));
        QCOMPARE(QFileInfo(yol).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        QCOMPARE(altyapi::muhurlu_oku(yol), std::optional<QByteArray>(acik));
        // Two seals of one text differ (a fresh nonce each time) and both open.
        const std::optional<QByteArray> a = altyapi::muhurle(acik), b = altyapi::muhurle(acik);
        QVERIFY(a && b && *a != *b);
        QCOMPARE(altyapi::muhru_ac(*b), std::optional<QByteArray>(acik));
        QCOMPARE(altyapi::muhru_ac(*altyapi::muhurle({})), std::optional<QByteArray>(QByteArray()));
        // The key file is the user's alone.
        const QString anahtar = kok.yol("veri/Kalemto/muhur.anahtar");
        QVERIFY(QFileInfo::exists(anahtar));
        QCOMPARE(QFileInfo(anahtar).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    }

    void bozuk_ya_da_yabanci() {
        const std::optional<QByteArray> m = altyapi::muhurle("gizli");
        QVERIFY(m);
        QByteArray bozuk = *m;
        bozuk[bozuk.size() - 20] = char(bozuk.at(bozuk.size() - 20) ^ 1);
        QVERIFY(!altyapi::muhru_ac(bozuk));
        QVERIFY(!altyapi::muhru_ac("gizli"));              // plain text is no seal
        QVERIFY(!altyapi::muhru_ac(m->left(10)));
        QVERIFY(!altyapi::muhurlu_oku(kok.yol("yok.json")));
        // Another user's key (here: another key file) cannot open it.
        GeciciKok baska;
        baska.ortam("XDG_DATA_HOME", baska.yol("veri"));
        QVERIFY(!altyapi::muhru_ac(*m));
        QVERIFY(altyapi::muhru_ac(*altyapi::muhurle("x")));
    }
};

QTEST_GUILESS_MAIN(TstMuhurluDosya)
#include "tst_muhurlu_dosya.moc"
