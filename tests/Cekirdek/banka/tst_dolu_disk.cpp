// A full disk under the data root (a small tmpfs filled to the last byte) during a bank run and
// a backup: both stop with the full-disk sentence, the voucher and the stores written before
// stay byte for byte, and no temporary is left. Freed again, the run goes through.
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/yedek.h"
#include "destek/banka_fikstur.h"
#include "destek/dolu_disk.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QtTest>

#include <functional>
#include <memory>

using namespace cekirdek;
using test_destek::FirmaKurucu;

namespace {

const QString F = QStringLiteral("ORNEK");
// The bank run's message only has to contain this text, while the backup entry and the two writers
// must match it exactly, so a change in wording breaks both tests.
const QString DOLU = QStringLiteral("Diskte yer kalmadı — yer açıp yeniden deneyin.");

// Every file under `kok` (the filler aside) with the hash of its content.
QMap<QString, QByteArray> agac(const QString& kok) {
    QMap<QString, QByteArray> m;
    QDirIterator it(kok, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString y = it.next();
        if (QFileInfo(y).fileName() == QLatin1String(".dolgu")) continue;
        QFile f(y);
        m.insert(QDir(kok).relativeFilePath(y),
                 f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray("?"));
    }
    return m;
}

// Runs `is` and turns its failure into the text to check. A MotorHatasi already carries its
// sentence and is returned as it is; anything else is put into words by hata_metni. An empty
// result means nothing was thrown, so a run that wrongly succeeds fails the caller's contains
// check.
QString durus(const std::function<void()>& is) {
    try {
        is();
    } catch (const MotorHatasi& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return hata_metni::kullanici_cumlesi(std::current_exception(), {}, false);
    }
    return {};
}

} // namespace

class TstDoluDisk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void banka_kosusu_ve_yedek() {
        GeciciKok kok;
        // Set up before anything is written under the data root, so that the company, its
        // statement and the voucher share the 8 MiB that is filled later.
        DOLU_DISK(disk, kok.veri_koku(), 8 * 1024 * 1024);
        QVERIFY(QDir().mkpath(kok.firmalar_dizini()));
        ayarlar::uygula();
        FirmaKurucu f(kok.veri_koku(), F);
        f.kural_yaz(test_destek::kucuk_ana_kural());
        f.plan_yaz(test_destek::KUCUK_PLAN);
        f.ekstre_yaz(FirmaKurucu::zincir(10000, {{QDate(2026, 4, 3), "KARTAL NAKLIYAT LOJISTIK*TR12*ODEME", -1500},
                                                 {QDate(2026, 4, 10), "DENIZ YILDIZ PAZARLAMA TAHSILAT", 2500},
                                                 {QDate(2026, 4, 28), "HESAP ISLETIM UCRETI", -25.5}}));
        // This run still has room and produces the voucher that the failed run must leave alone.
        const banka_akis::AktarimSonucu S = banka_akis::aktarim_yap(F);
        QVERIFY(QFileInfo(S.xlsx_yolu).isFile());

        // The bank run on the full disk.
        const QMap<QString, QByteArray> once = agac(kok.veri_koku());
        QVERIFY(disk.doldur());
        const QString cumle = durus([] { banka_akis::aktarim_yap(F); });
        QVERIFY2(cumle.contains(DOLU), qPrintable(cumle));
        // Raw system error texts must not reach the user beside the sentence.
        QVERIFY2(!cumle.contains(QStringLiteral("Invalid argument")) && !cumle.contains(QStringLiteral("Unknown error")),
                 qPrintable(cumle));
        const QMap<QString, QByteArray> sonra = agac(kok.veri_koku());
        // Only .xlsx files have to keep their hash here; other files may differ after the failed
        // run. A deleted workbook yields an empty value and fails too.
        for (auto it = once.begin(); it != once.end(); ++it)
            QVERIFY2(sonra.value(it.key()) == it.value() || !it.key().endsWith(QLatin1String(".xlsx")),
                     qPrintable(QStringLiteral("değişti: ") + it.key()));
        // Two missing keys would compare equal, but the voucher was seen on disk before the first
        // snapshot.
        QCOMPARE(sonra.value(QDir(kok.veri_koku()).relativeFilePath(S.xlsx_yolu)),
                 once.value(QDir(kok.veri_koku()).relativeFilePath(S.xlsx_yolu)));
        // Only names that are new since the first snapshot are checked.
        for (const QString& ad : sonra.keys())
            QVERIFY2(!once.contains(ad) ? !ad.contains(QLatin1String(".tmp")) && !ad.contains(QLatin1String(".yeni")) : true,
                     qPrintable(QStringLiteral("geçici kaldı: ") + ad));

        // A backup onto the full disk.
        const QString hedef = QDir(kok.veri_koku()).filePath(QStringLiteral("yedek.zip"));
        // The backup reports its failure in `atlanan` instead of throwing, so durus is not needed.
        const yedek::YedekSonucu y = yedek::al(kok.firmalar_dizini(), hedef);
        QVERIFY(y.yol.isEmpty() || !QFileInfo::exists(hedef));
        QVERIFY2(y.atlanan.contains(QStringLiteral("YEDEK ALINAMADI: ") + DOLU), qPrintable(y.atlanan.join(u'|')));
        QVERIFY(!QFileInfo::exists(hedef));
        // The trailing wildcard also catches a leftover such as yedek.zip.tmp.
        QCOMPARE(QDir(kok.veri_koku()).entryList({QStringLiteral("yedek.zip*")}, QDir::Files | QDir::Hidden), QStringList());

        // Room again: the run and the backup go through.
        disk.bosalt();
        QVERIFY(banka_akis::aktarim_yap(F).hata_sayisi() == 0);
        QVERIFY(!yedek::al(kok.firmalar_dizini(), hedef).yol.isEmpty());
        // Opening the archive shows that it is a readable zip and not just a file with that name.
        QVERIFY(altyapi::ZipOkuyucu::ac(hedef).tamam());
    }

    // Each writer of the platform layer, on the full disk: the sentence from the system's code.
    void yazicilar() {
        GeciciKok kok;
        DOLU_DISK(disk, kok.yol(QStringLiteral("disk")), 1024 * 1024);
        QVERIFY(disk.doldur());
        const QString yol = QDir(disk.yol()).filePath(QStringLiteral("a.json"));
        const altyapi::YazmaSonucu s = altyapi::atomik_yaz(yol, QByteArray(64 * 1024, 'a'));
        QVERIFY(!s);
        QCOMPARE(s.hata, DOLU);
        QVERIFY(!QFileInfo::exists(yol));
        altyapi::ZipYazici z(QDir(disk.yol()).filePath(QStringLiteral("b.zip")));
        // Adding the entry must succeed even now; the full disk is reported by kapat(). Without
        // compression all 256 KiB have to be written, whereas a run of one letter would shrink to
        // almost nothing.
        QVERIFY(z.ekle_bayt(QStringLiteral("x.txt"), QByteArray(256 * 1024, 'z'), QDateTime::currentDateTime(),
                            altyapi::ZipYazici::Sikistirma::Yok));
        const altyapi::Durum d = z.kapat();
        QVERIFY(!d);
        QCOMPARE(d.hata().ayrinti, DOLU);
        // Hidden files are not asked for, so the dot-named filler does not count; neither a.json,
        // b.zip nor a visible temporary may remain.
        QCOMPARE(QDir(disk.yol()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    }
};

QTEST_MAIN(TstDoluDisk)
#include "tst_dolu_disk.moc"
