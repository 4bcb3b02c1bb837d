// The system's reasons for failed file operations: the common ones as Turkish sentences,
// from error codes, from the texts of Qt's file classes and from real failures (a read-only
// file system, a full device); every other reason as the system gave it.
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/dosya_kilidi.h"
#include "Altyapi/sistem_nedeni.h"
#include "salt_okunur_klasor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

const QString SALT_OKUNUR = QStringLiteral("Disk salt okunur; buraya yazılamaz.");
const QString YER_YOK = QStringLiteral("Diskte yer kalmadı — yer açıp yeniden deneyin.");
const QString ERISIM = QStringLiteral("Erişim izni yok; bu dosya ya da klasör için yetkiniz bulunmuyor.");
const QString YOK = QStringLiteral("Dosya ya da klasör bulunamadı.");
const QString KULLANIMDA = QStringLiteral("Dosya kullanımda; başka bir program açık tutuyor olabilir.");

} // namespace

class TstSistemNedeni : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kodlar_data() {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("cumle");
#ifdef Q_OS_UNIX
        QTest::newRow("salt okunur") << int(EROFS) << SALT_OKUNUR;
        QTest::newRow("yer yok") << int(ENOSPC) << YER_YOK;
        QTest::newRow("kota dolu") << int(EDQUOT) << YER_YOK;
        QTest::newRow("erişim") << int(EACCES) << ERISIM;
        QTest::newRow("izin") << int(EPERM) << ERISIM;
        QTest::newRow("yok") << int(ENOENT) << YOK;
        QTest::newRow("meşgul") << int(EBUSY) << KULLANIMDA;
        QTest::newRow("çalışan program") << int(ETXTBSY) << KULLANIMDA;
        // Any other reason stays the system's own text.
        QTest::newRow("başka") << int(EINVAL) << QString::fromLocal8Bit(std::strerror(EINVAL));
        QTest::newRow("klasör var") << int(EEXIST) << QString::fromLocal8Bit(std::strerror(EEXIST));
#endif
    }
    void kodlar() {
        QFETCH(int, kod);
        QFETCH(QString, cumle);
        QCOMPARE(altyapi::sistem_nedeni(kod), cumle);
        // Qt's file classes carry only the text of the code; it tells the same reason.
        QCOMPARE(altyapi::dosya_nedeni(qt_error_string(kod)), cumle);
        // Through the standard library's codes, in both of its categories.
        QCOMPARE(altyapi::sistem_nedeni(std::error_code(kod, std::generic_category())), cumle);
        QCOMPARE(altyapi::sistem_nedeni(std::error_code(kod, std::system_category())), cumle);
    }

    void baska_metin_degismez() {
        QCOMPARE(altyapi::dosya_nedeni(QString()), QString());
        QCOMPARE(altyapi::dosya_nedeni(QStringLiteral("Unknown error")), QStringLiteral("Unknown error"));
        // A text that merely contains a known one is another reason.
        const QString uzun = qt_error_string(EACCES) + QStringLiteral(" (ayrıntı)");
        QCOMPARE(altyapi::dosya_nedeni(uzun), uzun);
    }

    void bulunmayan_dosya() {
        QTemporaryDir d;
        QFile f(d.filePath(QStringLiteral("yok/dosya.txt")));
        QVERIFY(!f.open(QIODevice::ReadOnly));
        QCOMPARE(altyapi::dosya_nedeni(f), YOK);
    }

    void salt_okunur_klasore_yazma() {
        QTemporaryDir d;
        SALT_OKUNUR_KLASOR(ro, d.filePath(QStringLiteral("salt_okunur")));
        const QString hedef = QDir(ro.yol()).filePath(QStringLiteral("ayarlar.json"));

        QFile f(hedef);
        QVERIFY(!f.open(QIODevice::WriteOnly));
        QCOMPARE(altyapi::dosya_nedeni(f), SALT_OKUNUR);

        const altyapi::YazmaSonucu y = altyapi::atomik_yaz(hedef, "{}");
        QVERIFY(!y.tamam);
        QCOMPARE(y.hata, SALT_OKUNUR);
        QVERIFY(!QFileInfo::exists(hedef));

        QCOMPARE(altyapi::klasor_olustur(QDir(ro.yol()).filePath(QStringLiteral("Firmalar/A"))), SALT_OKUNUR);
        QCOMPARE(altyapi::klasor_olustur(ro.yol()), QString());  // already there

        altyapi::DosyaKilidi kilit(QDir(ro.yol()).filePath(QStringLiteral(".kilit")));
        QCOMPARE(kilit.al(), altyapi::DosyaKilidi::Durum::Hata);
        QCOMPARE(kilit.hata(), SALT_OKUNUR);
    }

    void klasor_olusturma() {
        QTemporaryDir d;
        const QString yeni = d.filePath(QStringLiteral("a/b/c"));
        QCOMPARE(altyapi::klasor_olustur(yeni), QString());
        QVERIFY(QFileInfo(yeni).isDir());
        QCOMPARE(altyapi::klasor_olustur(QString()), YOK);
        // A file in the way: the system's own reason.
        QFile dosya(d.filePath(QStringLiteral("dosya")));
        QVERIFY(dosya.open(QIODevice::WriteOnly));
        dosya.close();
        const QString neden = altyapi::klasor_olustur(d.filePath(QStringLiteral("dosya/alt")));
        QVERIFY(!neden.isEmpty());
        QVERIFY(!QFileInfo(d.filePath(QStringLiteral("dosya/alt"))).exists());
    }

#ifdef Q_OS_LINUX
    void dolu_aygit() {
        // /dev/full refuses every write with "no space left on device".
        QFile f(QStringLiteral("/dev/full"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) QSKIP("/dev/full açılamadı");
        QCOMPARE(f.write("x", 1), qint64(-1));
        QCOMPARE(altyapi::dosya_nedeni(f), YER_YOK);
    }
#endif
};

QTEST_GUILESS_MAIN(TstSistemNedeni)
#include "tst_sistem_nedeni.moc"
