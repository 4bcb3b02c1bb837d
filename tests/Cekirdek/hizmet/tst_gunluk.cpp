// The log: line format and header, rotation, memory buffer, masking, crash and Qt records.
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/surum.h"
#include "destek/gunluk_toplayici.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <thread>
#include <vector>

using namespace cekirdek;

namespace {

// Gives an empty string when the file cannot be opened, so a missing log shows up as a failed
// content check in the caller. The file is opened without text mode, so line breaks are compared
// as they stand on disk.
QString dosya_metni(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Lines of the log that begin a record (continuation lines of a multi-line record excluded).
const QRegularExpression& satir_bicimi() {
    // Groups: 1 time, 2 level padded to seven characters, 3 logger name padded to at least 22, 4
    // message. The name is matched lazily, so it ends at the first " | " after 22 characters and a
    // later " | " stays in the message.
    static const QRegularExpression r(
        QStringLiteral(R"(^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d) \| (DEBUG  |INFO   |WARNING|ERROR  |CRITICAL) \| (.{22,}?) \| (.*)$)"));
    return r;
}

// Collects every written line block while alive.
using Toplayici = test_destek::GunlukToplayici;

} // namespace

// The log is process-wide state, so the tests that write a log file first point the per-user
// folder at a temporary root with GeciciKok, then call kur, write, and read the result from
// LOG_DOSYASI, the memory buffer or a listener. The GeciciKok object has to come before kur,
// because the log path is derived from the environment it sets.
class TstGunluk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after each test function and data row, also after a failed check. A second
    // kur on a live set-up adds no output, so the next test needs the earlier set-up released to
    // get a log in its own root.
    void cleanup() { gunluk::kurulumu_birak(); }

    void maskeleme_data() {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        // An IBAN keeps its first four characters and last two, whether grouped or not, and the
        // country letters come out in upper case.
        QTest::newRow("iban gruplu") << "TR12 0006 2000 1234 5678 9012 34" << "TR12 **** 34";
        QTest::newRow("iban bitisik") << "IBAN: TR120006200012345678901234." << "IBAN: TR12 **** 34.";
        QTest::newRow("iban kucuk harf") << "tr33 0001 0002 0003 0004 0005 67" << "TR33 **** 67";
        // An amount is a number with exactly two decimals, in Turkish or English notation; its
        // sign stays. The rows "1.234", "1234,5" and "0,125" below have no, one and three decimals
        // and stay readable.
        QTest::newRow("tutar tr") << "1.234,56" << "**,**";
        QTest::newRow("tutar eksi") << "-45,00" << "-**,**";
        QTest::newRow("tutar en") << "1,234.56" << "**,**";
        QTest::newRow("tutar nokta") << "100.00" << "**,**";
        QTest::newRow("yuzde") << "oran 12,50%" << "oran **,**%";
        QTest::newRow("binlik ondaliksiz") << "1.234" << "1.234";
        QTest::newRow("tek ondalik") << "1234,5" << "1234,5";
        QTest::newRow("uc ondalik") << "0,125" << "0,125";
        // "27.10" alone would look like an amount, but a further dot and digits follow, so the
        // date must survive.
        QTest::newRow("tarih") << "27.10.2026" << "27.10.2026";
        QTest::newRow("cumle sonu nokta") << "Tutar 1.234,56." << "Tutar **,**.";
        // A comma or dot after the decimals ends the amount when no digit follows it: "1.250,00,"
        // becomes "**,**,". This is the counterpart of the date row.
        QTest::newRow("cumle sonu virgul") << "1.250,00, 3,50 ve 7.00." << "**,**, **,** ve **,**.";
        // Runs of 9 and of 20 digits both become nine asterisks, so the mask does not show the
        // length. Runs of eight, such as 30042026 or the first part of 20260401-0003, are kept
        // because receipt and document numbers must stay traceable in the log.
        QTest::newRow("20 hane") << "No 12345678901234567890 bitti" << "No ********* bitti";
        QTest::newRow("9 hane") << "123456789" << "*********";
        QTest::newRow("fis no") << "Fiş 30042026 yazıldı" << "Fiş 30042026 yazıldı";
        QTest::newRow("evrak no") << "Evrak 20260401-0003" << "Evrak 20260401-0003";
        // All rules on one line: the eight-digit number stays while the amount and the IBAN next
        // to it are masked.
        QTest::newRow("karisik") << "30042026 fişi 1.250,00 TL TR12 0006 2000 1234 5678 9012 34"
                                 << "30042026 fişi **,** TL TR12 **** 34";
    }
    void maskeleme() {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(gunluk::maskele(girdi), beklenen);
    }

    // The user name is replaced wherever it occurs in the path, ignoring case: both the folder
    // "Ali" and the file name "ALI" change.
    void yol_maskeleme() {
        GeciciKok kok;
        kok.kullanici_adi(QStringLiteral("ali"));
        QCOMPARE(gunluk::yol_maskele(QStringLiteral("C:/Users/Ali/Belgeler/ALI.txt")),
                 QStringLiteral("C:/Users/<kullanıcı>/Belgeler/<kullanıcı>.txt"));
        QCOMPARE(gunluk::yol_maskele(QString()), QString());
        // The name must be taken literally. Used as a raw pattern, the dot in "a.b" would match
        // any character and "axb" would be masked too.
        kok.kullanici_adi(QStringLiteral("a.b"));
        QCOMPARE(gunluk::yol_maskele(QStringLiteral("/home/a.b/x/axb")), QStringLiteral("/home/<kullanıcı>/x/axb"));
    }

    // The login name comes from the system: a process started without USER, LOGNAME and
    // USERNAME (or with them naming someone else) still masks its own home folder.
    void kullanici_adi_sistemden_data() {
        QTest::addColumn<QString>("deger");  // "-" leaves the three variables unset
        QTest::newRow("degiskenler yok") << QStringLiteral("-");
        QTest::newRow("degiskenler bos") << QString();
        QTest::newRow("degiskenler baskasi") << QStringLiteral("baskasi");
    }
    void kullanici_adi_sistemden() {
        QFETCH(QString, deger);
        QProcess id;
        // The system's own id command gives the reference value, independently of the code under
        // test, so this test needs that command on the path.
        id.start(QStringLiteral("id"), {QStringLiteral("-un")});
        QVERIFY(id.waitForFinished(30000));
        const QString sistem = QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
        QVERIFY(!sistem.isEmpty());

        GeciciKok kok;
        // std::nullopt removes a variable while an empty string leaves it set but empty; the two
        // cases are separate rows because a lookup can treat them differently.
        for (const char* ad : {"USER", "LOGNAME", "USERNAME"})
            kok.ortam(ad, deger == QLatin1String("-") ? std::nullopt : std::optional<QString>(deger));
        QCOMPARE(gunluk::kullanici_adi(), sistem);
        QCOMPARE(gunluk::yol_maskele(QStringLiteral("/home/%1/Belgeler/x.pdf").arg(sistem)),
                 QStringLiteral("/home/<kullanıcı>/Belgeler/x.pdf"));
    }

    void baslik_ve_satir_bicimi() {
        GeciciKok kok;
        const QString veri = kok.veri_koku();
        gunluk::kur(QString::fromUtf8(surum::SURUM), veri);
        QCOMPARE(gunluk::LOG_DOSYASI(), QDir(kok.kullanici_dizini()).filePath(QStringLiteral("log/kalemto.log")));
        // The line break splits this record over two physical lines; the second one, "satır",
        // carries no time, level or name.
        gunluk::gunlukcu(QStringLiteral("cekirdek.deneme")).warning(QStringLiteral("iki\nsatır"));
        // At 32 characters this name is longer than the 22-character column; the line must still
        // match the format.
        gunluk::gunlukcu(QStringLiteral("cok.uzun.bir.gunlukcu.adi.burada")).info(QStringLiteral("uzun ad"));
        // Debug lies below the threshold, so this record must be absent; the total of nine
        // messages below proves it.
        gunluk::gunlukcu().debug(QStringLiteral("eşiğin altında"));
        // A second set-up neither adds an output nor writes a second header.
        gunluk::kur(QStringLiteral("9.9.9"), veri);
        gunluk::gunlukcu().info(QStringLiteral("son"));

        const QStringList satirlar = dosya_metni(gunluk::LOG_DOSYASI()).split(QLatin1Char('\n'));
        QVERIFY(satirlar.size() >= 10);
        QStringList mesajlar;
        // The text ends with a line break, so split leaves an empty last element, which the loop
        // leaves out. Here that makes 6 header lines, 2 lines for the split record, 2 more records
        // and the empty tail: 11 elements.
        for (int i = 0; i < satirlar.size() - 1; ++i) {
            if (satirlar[i] == QStringLiteral("satır")) continue;  // continuation of the two-line record
            const auto m = satir_bicimi().match(satirlar[i]);
            QVERIFY2(m.hasMatch(), qPrintable(satirlar[i]));
            QVERIFY(m.captured(3).size() >= 22);
            mesajlar << m.captured(4);
        }
        QCOMPARE(satirlar.last(), QString());  // final line break
        // value() gives an empty string past the end, so a header that is too short fails the
        // comparison instead of stopping on a bad index.
        QCOMPARE(mesajlar.value(0), QString(70, QLatin1Char('=')));
        // The version is spelled out here although kur received surum::SURUM, so raising the
        // version means changing this line too.
        QCOMPARE(mesajlar.value(1), QStringLiteral("Kalemto 1.140.0 başladı"));
        QVERIFY(mesajlar.value(2).contains(QStringLiteral(" · ")));
        QVERIFY(mesajlar.value(3).startsWith(QStringLiteral("Qt 6.")));
        QVERIFY(mesajlar.value(4) == QStringLiteral("Çalışan: kaynak kod") ||
                mesajlar.value(4) == QStringLiteral("Çalışan: paketlenmiş exe"));
        QCOMPARE(mesajlar.value(5), QStringLiteral("Veri kökü: %1").arg(gunluk::yol_maskele(veri)));
        QCOMPARE(mesajlar.value(6), QStringLiteral("iki"));
        QCOMPARE(mesajlar.value(7), QStringLiteral("uzun ad"));
        QCOMPARE(mesajlar.value(8), QStringLiteral("son"));
        QCOMPARE(mesajlar.size(), 9);
        // A logger made without a name writes as "velon", padded to the 22-character column; the
        // header uses the same name.
        QVERIFY(satirlar[0].contains(QStringLiteral(" | INFO    | velon                  | ")));
        QVERIFY(satirlar.contains(QStringLiteral("satır")));
        QCOMPARE(mesajlar.count(QString(70, QLatin1Char('='))), 1);
        // Once the file is open nothing is kept in memory; the buffer serves the case where the
        // file cannot be opened.
        QCOMPARE(gunluk::son_kayitlar(), QString());
    }

    void bos_surum_ve_kok() {
        GeciciKok kok;
        // An empty version and an empty data root each appear as "?" in the header. The log is
        // still found, since its path comes from the per-user folder and not from the data root
        // passed here.
        gunluk::kur(QString(), QString());
        const QString metin = dosya_metni(gunluk::LOG_DOSYASI());
        QVERIFY(metin.contains(QStringLiteral("| Kalemto ? başladı\n")));
        QVERIFY(metin.contains(QStringLiteral("| Veri kökü: ?\n")));
    }

    void kayitlar_maskelenir() {
        GeciciKok kok;
        gunluk::kur(QStringLiteral("1"), kok.veri_koku());
        // Masking covers the second argument, the trace, as well as the message. The trace follows
        // the message on a line of its own.
        gunluk::gunlukcu(QStringLiteral("cekirdek.x"))
            .error(QStringLiteral("Tutar 1.234,56 IBAN TR12 0006 2000 1234 5678 9012 34"), QStringLiteral("iz 1.234,56"));
        const QString metin = dosya_metni(gunluk::LOG_DOSYASI());
        QVERIFY(metin.contains(QStringLiteral("| Tutar **,** IBAN TR12 **** 34\niz 1.234,56\n")));
    }

    void dondurme() {
        GeciciKok kok;
        gunluk::kur(QStringLiteral("1"), kok.veri_koku());
        const auto g = gunluk::gunlukcu(QStringLiteral("cekirdek.dondurme"));
        const QString dolgu(1000, QLatin1Char('x'));
        // The volume has to fill the current file and all backups. If DOSYA_SINIRI or YEDEK_SAYISI
        // grows, this count has to grow with it, or the file count below falls short.
        for (int i = 0; i < 13 * 1024; ++i) g.info(dolgu);  // about 13 MiB
        const QStringList dosyalar = gunluk::dosyalar();
        QCOMPARE(dosyalar.size(), 1 + gunluk::YEDEK_SAYISI);
        QCOMPARE(QFileInfo(dosyalar.first()).fileName(), QStringLiteral("kalemto.log"));
        QStringList adlar;
        for (const QString& d : dosyalar) {
            adlar << QFileInfo(d).fileName();
            QVERIFY(QFileInfo(d).size() < gunluk::DOSYA_SINIRI);
            // A record here takes a little over 1000 bytes and a file is rotated before it reaches
            // the limit, so a closed file may fall short by about one record; 2000 bytes leaves
            // room for that. The current file, first in the list, may have any size below the
            // limit.
            QVERIFY(QFileInfo(d).size() > gunluk::DOSYA_SINIRI - 2000 || d == dosyalar.first());
        }
        adlar.sort();
        QCOMPARE(adlar, (QStringList{"kalemto.log", "kalemto.log.1", "kalemto.log.2", "kalemto.log.3",
                                     "kalemto.log.4", "kalemto.log.5"}));
        // The oldest backup is dropped instead of moving on to a sixth number.
        QVERIFY(!QFileInfo::exists(gunluk::LOG_DOSYASI() + QStringLiteral(".6")));
        // Every line of every file is one whole record.
        const QStringList satirlar = dosya_metni(gunluk::LOG_DOSYASI() + QStringLiteral(".3")).split(QLatin1Char('\n'));
        for (int i = 0; i < satirlar.size() - 1; ++i) QVERIFY(satir_bicimi().match(satirlar[i]).hasMatch());
    }

    void acilamayan_klasor_bellege_yazar() {
        GeciciKok kok;
        // The per-user folder's place is taken by a file: the log folder cannot be created.
        QDir().mkpath(kok.appdata());
        // The parent folder exists, so this creates a plain file exactly where kur needs a
        // directory.
        QFile engel(kok.kullanici_dizini());
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();
        gunluk::kur(QStringLiteral("1"), kok.veri_koku());
        gunluk::gunlukcu(QStringLiteral("cekirdek.x")).warning(QStringLiteral("bellekte 1.234,56"));
        const QString bellek = gunluk::son_kayitlar();
        const QStringList satirlar = bellek.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Two records: first the error that kur itself writes about the failed open, then the
        // warning. The buffered text is masked like the text in the file.
        QCOMPARE(satirlar.size(), 2);
        const auto ilk = satir_bicimi().match(satirlar[0]);
        QVERIFY(ilk.hasMatch());
        QCOMPARE(ilk.captured(2), QStringLiteral("ERROR  "));
        QVERIFY(ilk.captured(4).startsWith(QStringLiteral("Günlük dosyası açılamadı (")));
        QVERIFY(ilk.captured(4).contains(QStringLiteral(") — kayıtlar yalnız bellekte: ")));
        QVERIFY(satirlar[1].endsWith(QStringLiteral("| bellekte **,**")));
        QVERIFY(!bellek.contains(QString(70, QLatin1Char('='))));  // no header
        QVERIFY(gunluk::dosyalar().isEmpty());

        // The buffer stays bounded.
        const QString dolgu(1000, QLatin1Char('y'));
        // This writes about three million characters. The count must stay well above
        // BELLEK_SINIRI, otherwise the bound is never reached and the check says nothing.
        for (int i = 0; i < 3000; ++i) gunluk::gunlukcu().info(dolgu);
        QVERIFY(gunluk::son_kayitlar().size() <= gunluk::BELLEK_SINIRI);
        // The newest record must be whole at the end, so the buffer makes room by giving up older
        // text.
        QVERIFY(gunluk::son_kayitlar().endsWith(dolgu + QLatin1Char('\n')));
    }

    void kayitlar_karismaz() {
        GeciciKok kok;
        gunluk::kur(QStringLiteral("1"), kok.veri_koku());
        std::vector<std::thread> iscler;
        for (int t = 0; t < 8; ++t)
            iscler.emplace_back([t] {
                // t is captured by value, since the loop variable changes while the threads run.
                // Each thread makes its own logger, but they all write to the same file.
                const auto g = gunluk::gunlukcu(QStringLiteral("cekirdek.is%1").arg(t));
                // The long filler gives writes that are not serialised more chance to interleave
                // and break the line format.
                for (int i = 0; i < 300; ++i) g.info(QStringLiteral("kayıt %1 %2 ").arg(t).arg(i) + QString(200, QLatin1Char('z')));
            });
        // All threads have to finish before the file is read, or the count would depend on timing.
        for (auto& i : iscler) i.join();
        const QStringList satirlar = dosya_metni(gunluk::LOG_DOSYASI()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Six header lines plus 8 × 300 records give 2406. A torn or merged line would change this
        // count or fail the format check.
        QCOMPARE(satirlar.size(), 6 + 8 * 300);
        for (const QString& s : satirlar) QVERIFY(satir_bicimi().match(s).hasMatch());
    }

    void cokme_bir_kez_bildirilir() {
        GeciciKok kok;
        gunluk::kur(QStringLiteral("1"), kok.veri_koku());
        // The set of failures already reported outlives a single call, so it is emptied first to
        // make the counts below start from nothing.
        gunluk::bildirilenleri_sifirla();
        Toplayici t;
        int bildirim = 0;
        // cokme_yaz returns true when the failure should be shown to the user. The same failure
        // 2300 times gives one true, yet the log receives all 2300 records.
        for (int i = 0; i < 2300; ++i)
            if (gunluk::cokme_yaz(QStringLiteral("std::runtime_error"), QStringLiteral("satır bozuk"),
                                  QStringLiteral("  at tablo_doldur\n"), QStringLiteral("Qt olay döngüsü")))
                ++bildirim;
        QCOMPARE(bildirim, 1);
        // The order inside the record is heading with the context in brackets, then the trace,
        // then type and message. Without a context the brackets disappear, as the check with
        // "başka" shows.
        QCOMPARE(t.say(QStringLiteral("| YAKALANMAMIŞ İSTİSNA (Qt olay döngüsü)\n  at tablo_doldur\nstd::runtime_error: satır bozuk\n")), 2300);
        QVERIFY(gunluk::cokme_yaz(QStringLiteral("std::runtime_error"), QStringLiteral("başka"), {}));
        QVERIFY(!gunluk::cokme_yaz(QStringLiteral("std::runtime_error"), QStringLiteral("başka"), {}));
        QCOMPARE(t.say(QStringLiteral("| YAKALANMAMIŞ İSTİSNA\nstd::runtime_error: başka\n")), 2);
        // After the reset the same failure counts as new and is reported again.
        gunluk::bildirilenleri_sifirla();
        QVERIFY(gunluk::cokme_yaz(QStringLiteral("std::runtime_error"), QStringLiteral("başka"), {}));
    }

    void qt_mesajlari() {
        GeciciKok kok;
        gunluk::kur(QStringLiteral("1"), kok.veri_koku());
        Toplayici t;
        gunluk::qt_mesaj_yaz(QStringLiteral("WARNING"), QStringLiteral("uyarı 0"), QStringLiteral("a.cpp:12"));
        // The same text from the same place is written once per session, and the record says so in
        // its closing note.
        gunluk::qt_mesaj_yaz(QStringLiteral("WARNING"), QStringLiteral("uyarı 0"), QStringLiteral("a.cpp:12"));
        QCOMPARE(t.say(QStringLiteral("| QT WARNING: uyarı 0 [a.cpp:12] (aynı metin oturumda bir kez yazılır)\n")), 1);
        // With "uyarı 0" this makes 320 different warnings. Numbers 0 to 299 are written and 300
        // is not, so the limit counts different texts, 300 of them.
        for (int i = 1; i < 320; ++i) gunluk::qt_mesaj_yaz(QStringLiteral("WARNING"), QStringLiteral("uyarı %1").arg(i));
        QCOMPARE(t.say(QStringLiteral("QT WARNING: ")), gunluk::QT_UYARI_SINIRI);
        QCOMPARE(t.say(QStringLiteral("QT WARNING: uyarı 299 ")), 1);
        QCOMPARE(t.say(QStringLiteral("QT WARNING: uyarı 300 ")), 0);
        gunluk::qt_mesaj_yaz(QStringLiteral("DEBUG"), QStringLiteral("ayıklama"));
        QCOMPARE(t.say(QStringLiteral("ayıklama")), 0);
        // The warning limit is already used up here, yet a critical message still gets through. It
        // is logged as ERROR and followed by a stack dump, which the warnings do not have.
        gunluk::qt_mesaj_yaz(QStringLiteral("CRITICAL"), QStringLiteral("çöktü"), QStringLiteral("b.cpp:3"));
        QCOMPARE(t.say(QStringLiteral("| ERROR   | velon                  | QT CRITICAL: çöktü [b.cpp:3]\n")), 1);
        QCOMPARE(t.say(QStringLiteral("--- iş parçacığı ")), 1);
    }

    void qt_kancasi() {
        GeciciKok kok;
        gunluk::kur(QStringLiteral("1"), kok.veri_koku());
        Toplayici t;
        gunluk::qt_kancasi_kur();
        qWarning("kanca denemesi %d", 1);
        qDebug("ayıklama iletisi");
        // Gives Qt its default handler back before the checks, because a failing QCOMPARE returns
        // at once and would leave the hook installed.
        qInstallMessageHandler(nullptr);
        QCOMPARE(t.say(QStringLiteral("| WARNING | velon                  | QT WARNING: kanca denemesi 1")), 1);
        QCOMPARE(t.say(QStringLiteral("ayıklama iletisi")), 0);
    }

    void yigin_dokumu() {
        const QString d = gunluk::yigin_dokumu();
        // The frames differ between builds and platforms, so the test fixes just the opening that
        // the records above also search for.
        QVERIFY(d.startsWith(QStringLiteral("--- iş parçacığı ")));
    }

    void kurulmadan_dosya_yazilmaz() {
        GeciciKok kok;
        // Without kur a logger can still be called; it must not create the file, although
        // LOG_DOSYASI already names its path.
        gunluk::gunlukcu().info(QStringLiteral("erken"));
        QVERIFY(!QFileInfo::exists(gunluk::LOG_DOSYASI()));
        QVERIFY(gunluk::dosyalar().isEmpty());
    }

    void dizin_ortamdan() {
        GeciciKok kok;
        QCOMPARE(gunluk::DIZIN(), kok.kullanici_dizini());
        // APPDATA changes in the middle of the test, so the folder has to be worked out anew on
        // each call and not remembered. An empty value counts like a missing one: both lead to
        // .config/Kalemto under the home folder.
        kok.ortam("APPDATA", QString());
        QCOMPARE(gunluk::DIZIN(), QDir(kok.ev()).filePath(QStringLiteral(".config/Kalemto")));
        kok.ortam("APPDATA", std::nullopt);
        QCOMPARE(gunluk::LOG_DIZINI(), QDir(kok.ev()).filePath(QStringLiteral(".config/Kalemto/log")));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstGunluk)
#include "tst_gunluk.moc"
