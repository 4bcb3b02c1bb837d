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

    // The result layer: only into a private folder, only a new file, never through a link; the
    // reader refuses what others may reach and leaves neither file nor empty folder.
    void sonuc_katmani() {
        const QByteArray acik = R"({"anahtar": "gizli.deger"})";
        const QFileDevice::Permissions ozel = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        const QString klasor = kok.yol("sonuc_ozel");
        QVERIFY(QDir().mkpath(klasor));
        QVERIFY(QFile::setPermissions(klasor, ozel));
        QVERIFY(altyapi::ozel_klasor_mu(klasor));
        const QString yol = klasor + "/sonuc.json";
        QString hata;
        QCOMPARE(altyapi::sonuc_muhurle(yol, acik, &hata), altyapi::SonucYazimi::yazildi);
        QVERIFY(!test_destek::dosya_oku(yol).contains("gizli"));
        QCOMPARE(QFileInfo(yol).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // A second writer never replaces the file.
        QCOMPARE(altyapi::sonuc_muhurle(yol, "baska"), altyapi::SonucYazimi::yazilamadi);
        QCOMPARE(altyapi::sonuc_ac_sil(yol), std::optional<QByteArray>(acik));
        QVERIFY(!QFileInfo::exists(yol));
        QVERIFY(!QFileInfo::exists(klasor));  // left empty, so it goes

        // A folder others may read, or a planted link, is refused by the writer.
        const QString acik_klasor = kok.yol("herkese");
        QVERIFY(QDir().mkpath(acik_klasor));
        QVERIFY(QFile::setPermissions(acik_klasor, ozel | QFileDevice::ReadOther | QFileDevice::ExeOther));
        QVERIFY(!altyapi::ozel_klasor_mu(acik_klasor));
        QCOMPARE(altyapi::sonuc_muhurle(acik_klasor + "/s.json", acik, &hata), altyapi::SonucYazimi::guvensiz_klasor);
        QVERIFY(!QFileInfo::exists(acik_klasor + "/s.json"));
        QCOMPARE(altyapi::sonuc_muhurle(kok.yol("yok/s.json"), acik), altyapi::SonucYazimi::guvensiz_klasor);
        const QString ikinci = kok.yol("ikinci");
        QVERIFY(QDir().mkpath(ikinci));
        QVERIFY(QFile::setPermissions(ikinci, ozel));
        const QString hedef = kok.yol("calinan.json");
        QVERIFY(QFile::link(hedef, ikinci + "/s.json"));
        QCOMPARE(altyapi::sonuc_muhurle(ikinci + "/s.json", acik), altyapi::SonucYazimi::yazilamadi);
        QVERIFY(!QFileInfo::exists(hedef));
        QVERIFY(QFile::link(ikinci, kok.yol("bag")));
        QVERIFY(!altyapi::ozel_klasor_mu(kok.yol("bag")));

        // The reader: a sealed file others may read is refused and still deleted.
        const std::optional<QByteArray> m = altyapi::muhurle(acik);
        QVERIFY(m);
        const QString okunur = ikinci + "/okunur.json";
        QVERIFY(test_destek::dosya_yaz(okunur, *m));
        QVERIFY(QFile::setPermissions(okunur, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        QCOMPARE(altyapi::sonuc_ac_sil(okunur), std::nullopt);
        QVERIFY(!QFileInfo::exists(okunur));
        // In a folder others may read: refused, deleted; the folder keeps what else it holds.
        const QString orada = acik_klasor + "/s.json";
        QVERIFY(test_destek::dosya_yaz(orada, *m));
        QVERIFY(QFile::setPermissions(orada, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(test_destek::dosya_yaz(acik_klasor + "/kalan.txt", "x"));
        QCOMPARE(altyapi::sonuc_ac_sil(orada), std::nullopt);
        QVERIFY(!QFileInfo::exists(orada));
        QVERIFY(QFileInfo::exists(acik_klasor + "/kalan.txt"));
        // A link in place of the file is never followed; it goes, its target stays.
        QVERIFY(test_destek::dosya_yaz(hedef, *m));
        QCOMPARE(altyapi::sonuc_ac_sil(ikinci + "/s.json"), std::nullopt);
        QVERIFY(QFileInfo::exists(hedef));
        QVERIFY(!QFileInfo(ikinci + "/s.json").isSymLink());
        QCOMPARE(altyapi::sonuc_ac_sil({}), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TstMuhurluDosya)
#include "tst_muhurlu_dosya.moc"
