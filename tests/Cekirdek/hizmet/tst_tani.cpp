// The diagnostics package: ortam.txt, masked log files and last-run records only; nothing
// from the deny list, unreadable records listed and skipped.
#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/tani.h"
#include "destek/gecici_kok.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <memory>

using namespace cekirdek;

namespace {

void yaz(const QString& yol, const QByteArray& icerik, int gun_once = 0) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(icerik);
    f.flush(); // buffered bytes written at close would move the time back to now
    if (gun_once) f.setFileTime(QDateTime::currentDateTime().addDays(-gun_once), QFileDevice::FileModificationTime);
}

} // namespace

class TstTani : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;

private Q_SLOTS:
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        QVERIFY(kok_->gecerli());
        kok_->kullanici_adi(QStringLiteral("ali"));
        tani::okuyucu_koy({});
    }
    void cleanup() {
        tani::okuyucu_koy({});
        kok_.reset();
    }

    void yasak_listesi_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("yasak");
        QTest::newRow("ekstre") << "Banka_Ekstresi/ekstre.PDF" << true;
        QTest::newRow("hesap plani") << "Hesap_Plani/plan.xlsx" << true;
        QTest::newRow("eski excel") << "muavin.XLS" << true;
        QTest::newRow("rapor") << "firmalar/ACME/rapor.md" << true;
        QTest::newRow("csv") << "yeni_hesaplar.csv" << true;
        QTest::newRow("onbellek") << "a.onbellek" << true;
        QTest::newRow("ogrenilen") << "firmalar/ACME/Ogrenilen.json" << true;
        QTest::newRow("ayarlar") << "ayarlar.json" << true;
        QTest::newRow("fatura havuzu") << "fatura_kayitlari.json" << true;
        QTest::newRow("son islem") << "firmalar/ACME/son_islem.json" << false;
        QTest::newRow("gunluk") << "log/kalemto.log.3" << false;
        QTest::newRow("ortam") << "ortam.txt" << false;
    }
    void yasak_listesi() {
        QFETCH(QString, ad);
        QFETCH(bool, yasak);
        QCOMPARE(tani::yasak_mi(ad), yasak);
    }

    void ortam_metni() {
        const QString t = tani::ortam_metni("1.140.0", "/home/ali/Belgeler/Kalemto");
        const QStringList s = t.split('\n');
        QCOMPARE(s.value(0), QStringLiteral("Kalemto tanılama — ortam bilgisi"));
        QVERIFY(s.value(1).startsWith(QStringLiteral("Oluşturma        : ")));
        QCOMPARE(s.value(2), QStringLiteral("Uygulama sürümü  : 1.140.0"));
        QVERIFY(s.contains(QStringLiteral("Veri kökü        : ") +
                           QDir::toNativeSeparators("/home/<kullanıcı>/Belgeler/Kalemto")));
        QVERIFY(s.contains(QStringLiteral("Yüklü bileşenler:")));
        QVERIFY(t.endsWith('\n'));
        QVERIFY(!t.contains("ali/"));
        QVERIFY(tani::ortam_metni("", "").contains(QStringLiteral("Uygulama sürümü  : ?\n")));
        QVERIFY(tani::ortam_metni("", "").contains(QStringLiteral("Veri kökü        : ?\n")));
    }

    void paket_icerigi() {
        const QString log = gunluk::LOG_DIZINI();
        yaz(log + "/kalemto.log",
            "2026-01-02 10:00:00 | INFO    | velon | IBAN TR33 0006 1005 1978 6457 8413 26 tutar 1.234,56 fiş 30042026\n");
        yaz(log + "/kalemto.log.1", "eski kayıt 123456789012\n", 2);
        yaz(log + "/kalemto.log.csv", "yanlış ad");
        yaz(log + "/baska.txt", "alınmaz");
        const QString f = kok_->firmalar_dizini();
        yaz(f + "/ACME/Fis_Raporu/son_islem.json",
            "{\"cikti\": \"/home/Ali/Belgeler/fis.xlsx\", \"tutar\": \"-45,00\", \"iban\": \"TR330006100519786457841326\"}");
        yaz(f + "/ACME/Fis_Raporu/fis.xlsx", "fiş");
        yaz(f + "/ACME/Fis_Raporu/hareket_arsivi.json", "{}");
        yaz(f + "/ACME/Firma_Ozel_Kurallar/ogrenilen.json", "{}");
        yaz(f + "/ACME/Banka_Ekstresi/ekstre.pdf", "pdf");
        yaz(f + "/ACME/Hesap_Plani/plan.xlsx", "plan");
        yaz(f + "/BETA/Fis_Raporu/son_islem.json", "{\"a\": \"\xff\xfe\"}");
        yaz(f + "/GAMA/Fis_Raporu/son_islem.json", "{}");
        yaz(f + "/.Eski/Fis_Raporu/son_islem.json", "{}");
        yaz(kok_->kullanici_dizini() + "/ayarlar.json", "{}");
        tani::okuyucu_koy([](const QString& yol, QString* hata) -> QByteArray {
            if (yol.contains("/GAMA/")) {
                *hata = QStringLiteral("Erişim engellendi");
                return {};
            }
            QFile dosya(yol);
            dosya.open(QIODevice::ReadOnly);
            return dosya.readAll();
        });

        const QString hedef = kok_->yol("Masaustu/Kalemto-tanilama.zip");
        yaz(hedef, "eski paket");
        const auto s = tani::tanilama_paketi(hedef, f, "1.140.0", kok_->veri_koku());
        QCOMPARE(s.yol, QFileInfo(hedef).absoluteFilePath());
        QCOMPARE(s.gunluk, 2);
        QCOMPARE(s.firma, 1);
        QCOMPARE(s.atlanan, (QStringList{"kalemto.log.csv", "BETA/son_islem.json (UTF-8 olarak okunamadı)",
                                         "GAMA/son_islem.json (Erişim engellendi)"}));

        auto z = altyapi::ZipOkuyucu::ac(hedef);
        QVERIFY(z.tamam());
        QCOMPARE((*z)->adlar(),
                 (QStringList{"ortam.txt", "log/kalemto.log", "log/kalemto.log.1", "firmalar/ACME/son_islem.json"}));
        for (const QString& ad : (*z)->adlar()) QVERIFY2(!tani::yasak_mi(ad), qPrintable(ad));
        const QString gunluk_metni = QString::fromUtf8((*z)->oku("log/kalemto.log").deger());
        QVERIFY2(gunluk_metni.contains("IBAN TR33 **** 26 tutar **,** fiş 30042026"), qPrintable(gunluk_metni));
        QCOMPARE(QString::fromUtf8((*z)->oku("log/kalemto.log.1").deger()), QStringLiteral("eski kayıt *********\n"));
        const QString kayit = QString::fromUtf8((*z)->oku("firmalar/ACME/son_islem.json").deger());
        QCOMPARE(kayit, QStringLiteral("{\"cikti\": \"/home/<kullanıcı>/Belgeler/fis.xlsx\", \"tutar\": \"-**,**\", "
                                       "\"iban\": \"TR33 **** 26\"}"));
        QVERIFY(QString::fromUtf8((*z)->oku("ortam.txt").deger()).startsWith("Kalemto tanılama — ortam bilgisi\n"));
    }
    void firmalar_yokken_ve_gunluksuz() {
        QDir(kok_->firmalar_dizini()).removeRecursively();
        const QString hedef = kok_->yol("yeni/klasor/paket.zip");
        const auto s = tani::tanilama_paketi(hedef, kok_->firmalar_dizini(), "1.140.0", kok_->veri_koku());
        QCOMPARE(s.gunluk, 0);
        QCOMPARE(s.firma, 0);
        auto z = altyapi::ZipOkuyucu::ac(hedef);
        QVERIFY(z.tamam());
        QCOMPARE((*z)->adlar(), QStringList{"ortam.txt"});
    }
};

QTEST_GUILESS_MAIN(TstTani)
#include "tst_tani.moc"
