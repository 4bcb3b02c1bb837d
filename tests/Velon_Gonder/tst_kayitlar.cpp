// The run folders and the test seams that move them: the pruning keeps the ten newest folders
// (the tax-portal robot's counted too), removes links without following them and never stops
// a job; the seams act only against a Velon on this machine.
#include "Cekirdek/hizmet/paket.h"
#include "Velon_Gonder/kayitlar.h"
#include "Velon_Gonder/robot_ortami.h"
#include "destek/gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <chrono>
#include <filesystem>

namespace r = velon_robot;

namespace {

void zaman_koy(const QString& yol, int dakika_once) {
    const auto t = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(dakika_once);
    std::filesystem::last_write_time(std::filesystem::path(yol.toStdString()), t);
}

} // namespace

class TstKayitlar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { r::ortami_yeniden_oku(); }

    void ortam_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("gecerli");
        QTest::newRow("iki 127.0.0.1") << "http://127.0.0.1:5001 http://127.0.0.1:5002/" << true;
        QTest::newRow("localhost ve ::1") << "http://LOCALHOST:1  http://[::1]:2" << true;
        QTest::newRow("127.1.2.3") << "http://127.1.2.3:1 https://127.0.0.1:2" << true;
        QTest::newRow("biri gerçek") << "https://giris.velon.example http://127.0.0.1:2" << false;
        QTest::newRow("tek adres") << "http://127.0.0.1:1" << false;
        QTest::newRow("üç adres") << "http://127.0.0.1:1 http://127.0.0.1:2 http://127.0.0.1:3" << false;
        QTest::newRow("yerel ada benzeyen") << "http://localhost.example.com:1 http://127.0.0.1:2" << false;
        QTest::newRow("dosya şeması") << "file://localhost/x http://127.0.0.1:2" << false;
        QTest::newRow("yok") << "" << false;
    }
    void ortam() {
        QFETCH(QString, adres);
        QFETCH(bool, gecerli);
        GeciciKok kok;
        kok.ortam(r::ADRES_ORTAMI, adres.isEmpty() ? std::nullopt : std::optional<QString>(adres));
        kok.ortam(r::KAYITLAR_ORTAMI, kok.yol(QStringLiteral("kayitlar")));
        kok.ortam(r::TEMPO_ORTAMI, QStringLiteral("0"));
        kok.ortam(r::SURE_CARPANI_ORTAMI, QStringLiteral("3"));
        r::ortami_yeniden_oku();
        QCOMPARE(r::test_ortami(), gecerli);
        if (gecerli) {
            QVERIFY(!r::test_adresleri()->giris.endsWith(QLatin1Char('/')));
            QVERIFY(!r::test_adresleri()->uygulama.endsWith(QLatin1Char('/')));
            QCOMPARE(r::kayit_koku(), kok.yol(QStringLiteral("kayitlar")));
            QCOMPARE(r::tempo_ortami(), std::optional<double>(0.0));
            QCOMPARE(r::sure(1000), 3000);
        } else {
            // Against the real service none of the seams acts.
            QCOMPARE(r::kayit_koku(), QDir(cekirdek::paket::KOK()).filePath(QStringLiteral("Velon_Gonder/Kayitlar")));
            QVERIFY(!r::tempo_ortami());
            QCOMPARE(r::sure(1000), 1000);
        }
    }

    void budama() {
        GeciciKok kok;
        const QString kayitlar = kok.yol(QStringLiteral("kayitlar"));
        kok.ortam(r::ADRES_ORTAMI, QStringLiteral("http://127.0.0.1:1 http://127.0.0.1:2"));
        kok.ortam(r::KAYITLAR_ORTAMI, kayitlar);
        r::ortami_yeniden_oku();
        // Twelve folders, minutes apart: gib_ folders among the newest and the oldest.
        QStringList adlar;
        for (int i = 0; i < 12; ++i)
            adlar << (i % 3 == 0 ? QStringLiteral("gib_%1").arg(i) : QStringLiteral("gonderim_%1").arg(i));
        const QString dis = kok.yol(QStringLiteral("dis"));
        QVERIFY(QDir().mkpath(dis));
        QFile(dis + QStringLiteral("/korunan.txt")).open(QIODevice::WriteOnly);
        for (int i = 0; i < adlar.size(); ++i) {
            const QString k = QDir(kayitlar).filePath(adlar.at(i));
            QVERIFY(QDir().mkpath(k + QStringLiteral("/alt")));
            QFile(k + QStringLiteral("/alt/dok.html")).open(QIODevice::WriteOnly);
            QVERIFY(QFile::link(dis, k + QStringLiteral("/disari")));
            zaman_koy(k, i);  // adlar[0] newest
        }
        QFile(QDir(kayitlar).filePath(QStringLiteral("not.txt"))).open(QIODevice::WriteOnly);
        r::_kayitlari_buda();
        QStringList kalan = QDir(kayitlar).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        kalan.sort();
        QStringList beklenen = adlar.mid(0, 10);
        beklenen.sort();
        QCOMPARE(kalan, beklenen);
        // What a link in a deleted folder pointed at is untouched; files at the root are no runs.
        QVERIFY(QFile::exists(dis + QStringLiteral("/korunan.txt")));
        QVERIFY(QFile::exists(QDir(kayitlar).filePath(QStringLiteral("not.txt"))));

        // A new run folder prunes first: ten remain, the new one among them.
        const QString yeni = r::kayit_klasoru(QStringLiteral("oturum"), QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)));
        QCOMPARE(yeni, QDir(kayitlar).filePath(QStringLiteral("oturum_20300102_030405")));
        QVERIFY(QFileInfo(yeni).isDir());
        QCOMPARE(QDir(kayitlar).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 11);
        r::_kayitlari_buda();
        const QStringList son = QDir(kayitlar).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(son.size(), 10);
        QVERIFY(son.contains(QStringLiteral("oturum_20300102_030405")));
        QVERIFY(!son.contains(adlar.at(9)));
    }

    // A root that cannot be made: nothing raises, the job goes on without a run folder.
    void budama_basarisiz() {
        GeciciKok kok;
        const QString dosya = kok.yol(QStringLiteral("dosya"));
        QFile(dosya).open(QIODevice::WriteOnly);
        kok.ortam(r::ADRES_ORTAMI, QStringLiteral("http://127.0.0.1:1 http://127.0.0.1:2"));
        kok.ortam(r::KAYITLAR_ORTAMI, dosya + QStringLiteral("/Kayitlar"));
        r::ortami_yeniden_oku();
        r::_kayitlari_buda();
        QCOMPARE(r::kayit_klasoru(QStringLiteral("gonderim")), QString());
    }
};

QTEST_GUILESS_MAIN(TstKayitlar)
#include "tst_kayitlar.moc"
