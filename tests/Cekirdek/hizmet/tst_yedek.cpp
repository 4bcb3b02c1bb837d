// Daily backups: the zip's entries and manifest, once a day, rotation by count and size, the
// pruning of deletion safety copies, and restores that never write outside the company tree.
#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/yedek.h"
#include "destek/dosya_yardim.h"
#include "destek/gecici_kok.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <memory>

using namespace cekirdek;

namespace {

// Every fixture file goes through this one helper.
void yaz(const QString& yol, const QByteArray& icerik) { test_destek::dosya_yaz(yol, icerik); }

QByteArray oku(const QString& yol) { return test_destek::dosya_oku(yol); }

// A sparse file of the given size (no disk space used).
void seyrek(const QString& yol, qint64 boyut) {
    // QFile does not create missing folders, so the parent is made first.
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Growing the file by its length gives the rotation tests gigabyte sizes without writing the
    // bytes.
    QVERIFY(f.resize(boyut));
}

// Sets a modification time so that age rules can be tested without waiting.
void zaman_koy(const QString& yol, const QDateTime& t) {
    QFile f(yol);
    // ReadWrite keeps the contents. WriteOnly alone would empty the file and so change the size
    // that the size rules look at.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(t, QFileDevice::FileModificationTime));
}

// The relative paths of the files below a folder, hidden ones included. Taken over the whole
// temporary root before and after a call, it also shows files written outside the company tree.
QStringList agac(const QString& kok) {
    QStringList l;
    QDirIterator it(kok, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) l << QDir(kok).relativeFilePath(it.next());
    l.sort();
    return l;
}

// The size limits are counted in binary units. A 64-bit constant keeps products such as 20 * GIB
// from overflowing.
constexpr qint64 GIB = 1073741824LL;

} // namespace

// Every test gets a temporary root with its own backup folder. yedek::DIZIN() and the read hook
// live outside this object, so init() has to set both again for each test.
class TstYedek : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;

    QString firmalar() const { return kok_->firmalar_dizini(); }
    QString veri(const QString& g) const { return kok_->veri_koku() + "/" + g; }

    // Builds two companies plus data beside Firmalar. Four company files and four files under
    // Kutuphane and Ofis are to be backed up. The rest are caches, lock files, archives and
    // half-written files that must be left out.
    void fikstur() {
        yaz(firmalar() + "/ACME/Firma_Ozel_Kurallar/banka_aktarim_kurallari.json", "{}");
        yaz(firmalar() + "/ACME/Fis_Raporu/fis.xlsx", "xlsx");
        // This file and kilitli.json are ordinary ones. They are skipped only in a test whose read
        // hook refuses them.
        yaz(firmalar() + "/ACME/Fis_Raporu/acik.xlsx", "excelde açık");
        yaz(firmalar() + "/ACME/Fis_Raporu/analiz.ONBELLEK", "önbellek");
        yaz(firmalar() + "/ACME/Fis_Raporu/~$fis.xlsx", "kilit");
        yaz(firmalar() + "/ACME/.Arsiv/eski.json", "arşiv");
        // An archive folder below another folder, with a level of its own inside: the whole branch
        // has to be left out.
        yaz(firmalar() + "/ACME/Banka_Ekstresi/.Arsiv/derin/e.pdf", "arşiv");
        yaz(firmalar() + "/BETA/Banka_Ekstresi/ekstre.pdf", "pdf");
        // leftovers of writes cut short by a crash
        yaz(firmalar() + "/ACME/Fis_Raporu/fis.xlsx.tmp", "yarım");
        yaz(firmalar() + "/ACME/Firma_Ozel_Kurallar/ogrenilen.json.TMP", "yarım");
        // The temporary suffix may be followed by random characters, so testing for names that end
        // in .tmp would not be enough.
        yaz(firmalar() + "/BETA/kayit.json.tmp8Fq2", "yarım");
        yaz(veri("Ofis/beyannameler.json.tmp"), "yarım");
        yaz(veri("Kutuphane/bankalar.json"), "{}");
        yaz(veri("Ofis/beyannameler.json"), "[]");
        yaz(veri("Ofis/alt/not.txt"), "not");
        yaz(veri("Ofis/kilitli.json"), "kilitli");
        yaz(veri("Ofis/x.onbellek"), "ö");
        // Incoming statements are no part of the backup, although they lie in the same data root.
        yaz(veri("Gelen_Ekstreler/yeni.pdf"), "yedeklenmez");
    }

private Q_SLOTS:
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        QVERIFY(kok_->gecerli());
        // Has to run after the new root exists, because it points the backup folder at the current
        // settings. The next line makes sure that the tests do not write into another folder.
        ayarlar::uygula();
        QCOMPARE(yedek::DIZIN(), ayarlar::varsayilan_yedek_dizini());
        yedek::okuma_denetcisi_koy({});
    }
    void cleanup() {
        yedek::okuma_denetcisi_koy({});
        kok_.reset();
    }

    // Follows one backup through all it leaves behind: the result, the zip's entries and the lines
    // of the manifest.
    void yedek_girdileri_ve_manifest() {
        fikstur();
        // files held by another program cannot be read: skipped and listed, the backup goes on
        yedek::okuma_denetcisi_koy([](const QString& yol) {
            // The condition covers both names, as || binds tighter than ?:. One refused file lies
            // inside Firmalar and one outside, so both parts of the backup are tried.
            return yol.endsWith("acik.xlsx") || yol.endsWith("kilitli.json") ? QStringLiteral("Erişim engellendi")
                                                                             : QString();
        });
        const auto s = yedek::al(firmalar());
        QVERIFY(!s.atlandi);
        QVERIFY(QFileInfo(s.yol).isFile());
        QCOMPARE(QFileInfo(s.yol).absolutePath(), QDir(ayarlar::varsayilan_yedek_dizini()).absolutePath());
        QVERIFY(QFileInfo(s.yol).fileName().contains(QRegularExpression("^Firmalar_[0-9]{8}_[0-9]{6}\\.zip$")));
        // Three company files and three from Kutuphane and Ofis. The manifest is not counted.
        QCOMPARE(s.dosya, 6);
        QCOMPARE(s.bayt, QFileInfo(s.yol).size());
        // Data from outside Firmalar carries the prefix _disaridan, in this list as in the zip, so
        // it cannot be taken for a company folder.
        QCOMPARE(s.atlanan, (QStringList{"ACME/Fis_Raporu/acik.xlsx  (Erişim engellendi)",
                                         "_disaridan/Ofis/kilitli.json  (Erişim engellendi)"}));

        auto z = altyapi::ZipOkuyucu::ac(s.yol);
        QVERIFY(z.tamam());
        // The complete list of entries. A cache, archive or temporary file that slipped in would
        // show up here.
        QCOMPARE((*z)->adlar(), (QStringList{"ACME/Firma_Ozel_Kurallar/banka_aktarim_kurallari.json",
                                             "ACME/Fis_Raporu/fis.xlsx",
                                             "BETA/Banka_Ekstresi/ekstre.pdf",
                                             "_disaridan/Kutuphane/bankalar.json",
                                             "_disaridan/Ofis/alt/not.txt",
                                             "_disaridan/Ofis/beyannameler.json",
                                             "manifest.txt"}));
        QCOMPARE((*z)->oku("ACME/Fis_Raporu/fis.xlsx").deger(), QByteArray("xlsx"));
        const QStringList m = QString::fromUtf8((*z)->oku("manifest.txt").deger()).split('\n');
        QCOMPARE(m.value(0), QStringLiteral("Kalemto — Firmalar yedeği"));
        QVERIFY(m.value(1).contains(QRegularExpression("^Alındı : [0-9]{2}\\.[0-9]{2}\\.[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}$")));
        QCOMPARE(m.value(2), QStringLiteral("Kaynak : ") + QDir::toNativeSeparators(firmalar()));
        // This line counts the files under Firmalar alone: 3 taken and 1 skipped, while the result
        // above says 6 and lists 2. The skipped files from outside still get their own ATLANDI
        // line below.
        QCOMPARE(m.value(3), QStringLiteral("Dosya  : 3 alındı, 1 atlandı"));
        QCOMPARE(m.value(4), QString());
        QCOMPARE(m.value(5), QStringLiteral("ATLANDI: ACME/Fis_Raporu/acik.xlsx  (Erişim engellendi)"));
        QCOMPARE(m.value(6), QStringLiteral("ATLANDI: _disaridan/Ofis/kilitli.json  (Erişim engellendi)"));
        // The text ends with a line break, so split() yields an empty last element and eight parts
        // in all.
        QCOMPARE(m.value(7), QString());
        QCOMPARE(m.size(), 8);
        QCOMPARE(yedek::firma_sayisi(s.yol), 2);
    }
    // Without a Firmalar folder the backup counts as skipped, and no empty zip is left that could
    // pass for a real backup.
    void firmalar_yoksa_atlanir() {
        QDir(firmalar()).removeRecursively();
        const auto s = yedek::al(firmalar());
        QVERIFY(s.atlandi);
        QVERIFY(s.yol.isEmpty());
        QVERIFY(yedek::yedekler().isEmpty());
    }
    void zip_yazilamazsa_yol_bos() {
        fikstur();
        yaz(kok_->yol("engel"), "dosya, klasör değil");
        // The target lies below a regular file, so no folder can be made for it on any platform.
        const auto s = yedek::al(firmalar(), kok_->yol("engel/Firmalar_x.zip"));
        // Not the same as skipped: a backup was due and failed. Callers tell the two apart by
        // atlandi and find the reason as the last entry of atlanan.
        QVERIFY(!s.atlandi);
        QVERIFY(s.yol.isEmpty());
        QVERIFY(!s.atlanan.isEmpty());
        QVERIFY(s.atlanan.last().startsWith("YEDEK ALINAMADI: "));
    }
    // The second call on the same day does nothing at all, not even the rotation.
    void gunde_bir_kez() {
        fikstur();
        const auto ilk = yedek::gunluk_yedek(firmalar());
        QVERIFY(!ilk.atlandi);
        QVERIFY(!ilk.yol.isEmpty());
        QVERIFY(yedek::bugun_yedek_var_mi());
        // an old backup beyond the limit must survive the skipped second run too
        for (int i = 0; i < 15; ++i)
            yaz(yedek::DIZIN() + QStringLiteral("/Firmalar_202001%1_000000.zip").arg(i + 10, 2, 10, QChar('0')), "z");
        // 15 old files (stamps 20200110 to 20200124) and today's make 16, more than the default of
        // 14. A run that rotated would delete some, yet all 16 must still be there.
        const auto ikinci = yedek::gunluk_yedek(firmalar());
        QVERIFY(ikinci.atlandi);
        QVERIFY(ikinci.yol.isEmpty());
        QCOMPARE(ikinci.dosya, 0);
        QVERIFY(ikinci.silinen.isEmpty());
        QCOMPARE(yedek::yedekler().size(), 16);
    }
    void arka_plan_yedegi_hata_firlatmaz() {
        fikstur();
        // the backup folder cannot be created: a file stands where it should be
        QDir(ayarlar::varsayilan_yedek_dizini()).removeRecursively();
        // A regular file with the folder's name makes creating the folder fail.
        yaz(ayarlar::varsayilan_yedek_dizini(), "dosya");
        QVERIFY_THROWS_EXCEPTION(CumleliHata, yedek::al(firmalar()));
        // The same failure as above, but returned in the result: the sentence of the exception
        // becomes the one entry of atlanan, so a background call needs no catch.
        const auto s = yedek::gunluk_yedek_hatasiz(firmalar());
        QVERIFY(s.yol.isEmpty());
        QVERIFY(!s.atlandi);
        QCOMPARE(s.atlanan.size(), 1);
        QVERIFY(s.atlanan.first().startsWith("Yedek klasörü oluşturulamadı: "));
    }
    // Only names with a real date and time count as backups. This matters for deletion as well,
    // because buda() works on the same kind of list.
    void gecersiz_damga_listelenmez() {
        yaz(yedek::DIZIN() + "/Firmalar_20261301_000000.zip", "z");  // month 13
        yaz(yedek::DIZIN() + "/Firmalar_kopya.zip", "z");
        yaz(yedek::DIZIN() + "/Firmalar_20260102_030405.zip", "zz");
        yaz(yedek::DIZIN() + "/Firmalar_20260102_030405.zip.tmp", "z");
        const auto l = yedek::yedekler();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().damga, QStringLiteral("20260102_030405"));
        // Two bytes, unlike the other files here, so the size shows which file was listed.
        QCOMPARE(l.first().boyut, 2);
        QCOMPARE(yedek::toplam_boyut(), 2);
        // A size limit of 0 still leaves the newest backup alone. The files that are not listed
        // are not deleted either, as the next line shows.
        QVERIFY(yedek::buda(1, 0).isEmpty());
        QVERIFY(QFile::exists(yedek::DIZIN() + "/Firmalar_20261301_000000.zip"));
    }
    // The count limit by itself: 15 files with a limit of 14 remove exactly one.
    void rotasyon_adet() {
        // 15 backups of 1 GiB each (sparse): the newest 14 stay (14 GiB would pass the size
        // limit, so the size pass is given room here to show the count pass alone)
        for (int i = 1; i <= 15; ++i) seyrek(yedek::DIZIN() + QStringLiteral("/Firmalar_202601%1_120000.zip").arg(i, 2, 10, QChar('0')), GIB);
        const QStringList silinen = yedek::buda(14, 20 * GIB);
        // The oldest is chosen by the stamp in the name. The files were all made just now, so
        // their modification times would not separate the days.
        QCOMPARE(silinen, (QStringList{yedek::DIZIN() + "/Firmalar_20260101_120000.zip"}));
        QCOMPARE(yedek::yedekler().size(), 14);
        // The list starts with the newest backup.
        QCOMPARE(yedek::yedekler().first().damga, QStringLiteral("20260115_120000"));
    }
    // The size limit together with the count limit, first with equal files and then with one that
    // exceeds the limit alone.
    void rotasyon_boyut() {
        for (int i = 1; i <= 15; ++i) seyrek(yedek::DIZIN() + QStringLiteral("/Firmalar_202601%1_120000.zip").arg(i, 2, 10, QChar('0')), GIB);
        // defaults: 14 backups, 10 GiB in all → the newest 10 stay
        QCOMPARE(yedek::buda().size(), 5);
        QCOMPARE(yedek::yedekler().size(), 10);
        // Exactly 10 GiB remains: a total equal to the limit is allowed, so one more deletion
        // would be too many.
        QCOMPARE(yedek::toplam_boyut(), 10 * GIB);
        // the newest alone above the limit: every other one goes, the newest stays
        seyrek(yedek::DIZIN() + "/Firmalar_20260201_120000.zip", 11 * GIB);
        yedek::buda();
        const auto l = yedek::yedekler();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().damga, QStringLiteral("20260201_120000"));
        // a count below one counts as one
        seyrek(yedek::DIZIN() + "/Firmalar_20250101_120000.zip", 1);
        // Two files are left at this point and one goes, so a count of 0 does not empty the
        // folder.
        QCOMPARE(yedek::buda(0, EN_COK()).size(), 1);
    }
    // The copies made before a deletion are pruned by the file's age and by total size. The newest
    // copy stays however old it is.
    void silinenler_budanir() {
        const QString d = temizlik::SILINEN_DIZINI();
        QCOMPARE(d, yedek::DIZIN() + "/Silinenler");
        const QDateTime simdi = QDateTime::currentDateTime();
        seyrek(d + "/a.zip", 10);
        zaman_koy(d + "/a.zip", simdi.addDays(-120));  // newest of all but old: stays
        // The extension in capitals must be recognised, otherwise this file would stay for good.
        seyrek(d + "/b.ZIP", 10);
        zaman_koy(d + "/b.ZIP", simdi.addDays(-130));
        seyrek(d + "/c.zip", 10);
        zaman_koy(d + "/c.zip", simdi.addDays(-125));
        yaz(d + "/not.txt", "x");
        // The oldest file of all, but not a zip, so the pruning has to pass it over.
        zaman_koy(d + "/not.txt", simdi.addDays(-200));
        QStringList s = temizlik::silinenleri_buda();
        // Sorted so that the test does not depend on the order in which the files were deleted.
        s.sort();
        QCOMPARE(s, (QStringList{d + "/b.ZIP", d + "/c.zip"}));
        QVERIFY(QFile::exists(d + "/a.zip") && QFile::exists(d + "/not.txt"));
        // size pass: three fresh 1 GiB copies exceed 2 GiB, the oldest goes
        QFile::remove(d + "/a.zip");
        // k0 is from now, k1 one day old and k2 two days old. All are young enough, so the age
        // rule cannot be what removes one.
        for (int i = 0; i < 3; ++i) {
            seyrek(d + QStringLiteral("/k%1.zip").arg(i), GIB);
            zaman_koy(d + QStringLiteral("/k%1.zip").arg(i), simdi.addDays(-i));
        }
        QCOMPARE(temizlik::silinenleri_buda(), (QStringList{d + "/k2.zip"}));
        // The remaining two add up to exactly 2 GiB, which is still within the limit.
        QVERIFY(temizlik::silinenleri_buda().isEmpty());
        QDir(d).removeRecursively();
        // A missing folder means nothing to prune and is no error.
        QVERIFY(temizlik::silinenleri_buda().isEmpty());
    }
    // The daily backup also prunes the deletion copies and reports them in silinen_kopya, apart
    // from the rotated backups in silinen.
    void gunluk_yedek_silinenleri_de_budar() {
        fikstur();
        seyrek(temizlik::SILINEN_DIZINI() + "/yeni.zip", 1);
        seyrek(temizlik::SILINEN_DIZINI() + "/eski.zip", 1);
        // Past the age limit at 91 days. yeni.zip is newer, so the rule that keeps the newest copy
        // does not protect this one.
        zaman_koy(temizlik::SILINEN_DIZINI() + "/eski.zip", QDateTime::currentDateTime().addDays(-91));
        const auto s = yedek::gunluk_yedek(firmalar());
        QCOMPARE(s.silinen_kopya, (QStringList{temizlik::SILINEN_DIZINI() + "/eski.zip"}));
        QVERIFY(s.silinen.isEmpty());
    }

    // ---- restore ----
    // A backup holding any entry that cannot be restored where its name says is refused whole:
    // nothing is extracted, nothing is set aside, the current tree stays in place.
    void geri_donus_kotu_girdiler_data() {
        // adlar holds the entries added to an otherwise ordinary zip, kotu the name that the
        // refusal has to show, which is not always the added name.
        QTest::addColumn<QStringList>("adlar");
        QTest::addColumn<QString>("kotu");
        QTest::newRow("ust") << QStringList{"../evil"} << "../evil";
        QTest::newRow("mutlak") << QStringList{"/abs"} << "/abs";
        // Backslashes separate folders on Windows, so this would climb out of the tree there
        // although it is a single name elsewhere.
        QTest::newRow("ters bolu") << QStringList{"a\\..\\x"} << "a\\..\\x";
        QTest::newRow("surucu") << QStringList{"C:/surucu.txt"} << "C:/surucu.txt";
        QTest::newRow("icte ust") << QStringList{"ACME/../../yukari.txt"} << "ACME/../../yukari.txt";
        // Windows drops trailing dots from names, so a part made of dots alone would not end up
        // under its own name.
        QTest::newRow("uc nokta") << QStringList{"ACME/..."} << "ACME/...";
        QTest::newRow("ofis altindan ust") << QStringList{"_disaridan/../../evil"} << "_disaridan/../../evil";
        // U+202E reverses the text after it and so can hide the real extension. The message writes
        // the character out as a code, as it would otherwise garble the sentence too.
        QTest::newRow("yon karakteri") << QStringList{QString("ACME/fis") + QChar(0x202E) + "xslx.exe"}
                                       << QString("ACME/fis<U+202E>xslx.exe");
        // ACME would be a file while the other entries need it as a folder, so the two cannot both
        // be extracted.
        QTest::newRow("klasor yerine dosya") << QStringList{"ACME", "ACME/b.txt"} << "ACME";
        // a.txt is one of the ordinary entries added by the test. An entry below it turns that
        // file into a folder, and the message names a.txt, not the new entry.
        QTest::newRow("dosyanin altinda girdi") << QStringList{"ACME/Fis_Raporu/a.txt/b.txt"} << "ACME/Fis_Raporu/a.txt";
        QTest::newRow("nokta dosya") << QStringList{"."} << ".";
    }
    void geri_donus_kotu_girdiler() {
        QFETCH(QStringList, adlar);
        QFETCH(QString, kotu);
        // Data that is in place before the restore, so that its survival can be checked.
        yaz(firmalar() + "/ESKI/dosya.txt", "şimdiki veri");
        const QString zip = kok_->yol("disaridan.zip");
        {
            altyapi::ZipYazici z(zip);
            // An ordinary entry comes before the bad ones. A restore that checked the names one at
            // a time while extracting would already have written this file.
            z.ekle_bayt("ACME/Fis_Raporu/a.txt", "iyi");
            for (const QString& ad : adlar) z.ekle_bayt(ad, "kötü");
            z.ekle_bayt("_disaridan/Ofis/beyannameler.json", "ofis");
            z.ekle_bayt("manifest.txt", "m");
            QVERIFY(z.kapat().tamam());
        }
        {
            auto z = altyapi::ZipOkuyucu::ac(zip);
            QVERIFY(z.tamam());
            // Makes sure the zip really holds the names as given. If the writer had altered them,
            // the refusal would prove nothing.
            for (const QString& ad : adlar) QVERIFY2((*z)->var_mi(ad), qPrintable(ad));
        }
        const QStringList once = agac(kok_->yol());
        // agac() sees files alone, so the top-level names are recorded too. A set-aside or
        // extraction folder that stayed behind empty would show up here.
        const QStringList once_kok = QDir(kok_->veri_koku()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        try {
            yedek::geri_don(zip, firmalar());
            QFAIL("DegerHatasi bekleniyordu");
        } catch (const DegerHatasi& e) {
            // The whole sentence is compared, including the promise that the current data is still
            // there, which the checks below then confirm.
            QCOMPARE(e.cumle(), QStringLiteral("Yedek açılamadı:\nyedekte yerine açılamayacak bir girdi var: \"%1\" "
                                               "(Firmalar klasörünün dışını gösteren, geçersiz karakterli ya da bir "
                                               "klasörün yerine düşen ad) — yedekten hiçbir şey açılmadı.\n\n"
                                               "Önceki veriniz duruyor:\n%2")
                                    .arg(kotu, QDir::toNativeSeparators(firmalar())));
        }
        // nothing changed anywhere: no set-aside folder, no extraction folder, nothing outside
        QCOMPARE(agac(kok_->yol()), once);
        QCOMPARE(QDir(kok_->veri_koku()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), once_kok);
        QCOMPARE(oku(firmalar() + "/ESKI/dosya.txt"), QByteArray("şimdiki veri"));
        QVERIFY(!QFile::exists("/abs"));
    }

    // Extraction is capped: contents far larger than the zip itself (a zip bomb) are refused
    // before anything is written.
    void geri_donus_boyut_siniri() {
        yaz(firmalar() + "/ESKI/dosya.txt", "şimdiki veri");
        const QString zip = kok_->yol("bomba.zip");
        {
            altyapi::ZipYazici z(zip);
            z.ekle_bayt("ACME/a.txt", "iyi");
            // Eight MiB of zeros, which shrink to a small fraction of that when compressed.
            z.ekle_bayt("ACME/sifirlar.bin", QByteArray(8 << 20, '\0'));
            QVERIFY(z.kapat().tamam());
        }
        // Checks the fixture itself: the zip times the allowed factor must stay below the 8388608
        // bytes inside, or the limit would not be reached.
        QVERIFY(QFileInfo(zip).size() * yedek::EN_COK_ACILMA_KATI < (8 << 20));
        const QStringList once = agac(kok_->yol());
        try {
            yedek::geri_don(zip, firmalar());
            QFAIL("DegerHatasi bekleniyordu");
        } catch (const DegerHatasi& e) {
            // The sentence states the size of the contents, 8 MiB written as 8.0 MB.
            QVERIFY2(e.cumle().startsWith("Yedek açılamadı:\nyedeğin içindekiler 8.0 MB tutuyor; bu, "), qPrintable(e.cumle()));
            QVERIFY2(e.cumle().contains("yedek dosyasının 50 katından fazla"), qPrintable(e.cumle()));
            QVERIFY(e.cumle().endsWith("\n\nÖnceki veriniz duruyor:\n" + QDir::toNativeSeparators(firmalar())));
        }
        QCOMPARE(agac(kok_->yol()), once);
        // nor does a directory that declares less than the entry holds get it past the cap
        {
            altyapi::ZipYazici z(zip);
            z.ekle_bayt("ACME/sifirlar.bin", QByteArray(8 << 20, '\0'));
            QVERIFY(z.kapat().tamam());
        }
        // The zip is rebuilt with one entry and its declared size is changed by hand. The first
        // match of each signature therefore belongs to that entry.
        QByteArray b = oku(zip);
        // A zip states the size twice, in the local header before the data and in the central
        // directory at the end. Both are changed so that they agree with each other. The explicit
        // length of 4 fixes how many bytes are searched for.
        for (const QByteArray& imza : {QByteArray("PK\x03\x04", 4), QByteArray("PK\x01\x02", 4)}) {
            const qsizetype i = b.indexOf(imza);
            QVERIFY(i >= 0);
            // The field lies 22 bytes into a local header and 24 bytes into a central one, which
            // has an additional version field. The third signature byte tells the two apart.
            const qsizetype alan = i + (imza[2] == '\x03' ? 22 : 24);  // uncompressed size
            // The size is stored with the lowest byte first, so 10, 0, 0, 0 reads as 10.
            for (int k = 0; k < 4; ++k) b[alan + k] = k == 0 ? char(10) : char(0);
        }
        yaz(zip, b);
        {
            auto z = altyapi::ZipOkuyucu::ac(zip);
            QVERIFY(z.tamam());
            // Confirms that the reader now believes the small number, so the size check made
            // beforehand has nothing to object to.
            QCOMPARE((*z)->girdiler().at(0).boyut, quint64(10));
        }
        try {
            yedek::geri_don(zip, firmalar());
            QFAIL("DegerHatasi bekleniyordu");
        } catch (const DegerHatasi& e) {
            // Just the beginning is compared, because the reason is a different one from the first
            // refusal.
            QVERIFY2(e.cumle().startsWith("Yedek açılamadı:\n"), qPrintable(e.cumle()));
        }
        QCOMPARE(agac(kok_->yol()), once);
        // the same contents in a zip that holds them without compression are restored
        {
            altyapi::ZipYazici z(zip);
            z.ekle_bayt("ACME/a.txt", "iyi");
            // Stored without compression, the zip is about as large as its contents. The ratio is
            // near 1, so size alone is no reason to refuse.
            z.ekle_bayt("ACME/sifirlar.bin", QByteArray(8 << 20, '\0'), {}, altyapi::ZipYazici::Sikistirma::Yok);
            QVERIFY(z.kapat().tamam());
        }
        const auto s = yedek::geri_don(zip, firmalar());
        QCOMPARE(s.dosya, 2);
        QCOMPARE(QFileInfo(firmalar() + "/ACME/sifirlar.bin").size(), qint64(8 << 20));
    }
    // With no company tree in place there is nothing to set aside, so arsivlenen stays empty and
    // the restore creates the folder.
    void geri_donus_firmalar_yokken() {
        QDir(firmalar()).removeRecursively();
        const QString zip = kok_->yol("y.zip");
        {
            altyapi::ZipYazici z(zip);
            z.ekle_bayt("ACME/a.txt", "1");
            z.ekle_bayt("BETA/b/c.txt", "2");
            QVERIFY(z.kapat().tamam());
        }
        const auto s = yedek::geri_don(zip, firmalar());
        QCOMPARE(s.arsivlenen, QString());
        QCOMPARE(s.dosya, 2);
        QCOMPARE(oku(firmalar() + "/BETA/b/c.txt"), QByteArray("2"));
    }
    // A round trip through a real backup. No read hook is set here, so acik.xlsx is part of it.
    void geri_donus_tam_yedek() {
        fikstur();
        const auto y = yedek::al(firmalar());
        QDir(firmalar()).removeRecursively();
        const auto s = yedek::geri_don(y.yol, firmalar());
        // The four company files. Entries under _disaridan and the manifest are neither counted
        // nor written into Firmalar.
        QCOMPARE(s.dosya, 4);
        QCOMPARE(agac(firmalar()), (QStringList{"ACME/Firma_Ozel_Kurallar/banka_aktarim_kurallari.json",
                                                "ACME/Fis_Raporu/acik.xlsx", "ACME/Fis_Raporu/fis.xlsx",
                                                "BETA/Banka_Ekstresi/ekstre.pdf"}));
    }
    // Refusals caused by the zip file itself: one that does not exist and one that cannot be
    // opened as a zip.
    void geri_donus_hatalari() {
        yaz(firmalar() + "/ESKI/dosya.txt", "şimdiki veri");
        const QString yok = kok_->yol("yok.zip");
        try {
            yedek::geri_don(yok, firmalar());
            QFAIL("DegerHatasi bekleniyordu");
        } catch (const DegerHatasi& e) {
            QCOMPARE(e.cumle(), QStringLiteral("Yedek dosyası bulunamadı: ") + QDir::toNativeSeparators(yok));
        }
        // a damaged zip changes nothing: the current tree stays where it is
        const QString bozuk = kok_->yol("bozuk.zip");
        // Starts with the signature of a zip, so looking at the first bytes alone would not detect
        // the damage.
        yaz(bozuk, "PK\x03\x04 bu bir zip değil");
        try {
            yedek::geri_don(bozuk, firmalar());
            QFAIL("DegerHatasi bekleniyordu");
        } catch (const DegerHatasi& e) {
            QVERIFY2(e.cumle().startsWith("Yedek açılamadı:\n"), qPrintable(e.cumle()));
            QVERIFY(e.cumle().endsWith("\n\nÖnceki veriniz duruyor:\n" + QDir::toNativeSeparators(firmalar())));
        }
        // The company count answers 0 for a damaged or missing zip and does not throw, unlike the
        // restore.
        QCOMPARE(yedek::firma_sayisi(bozuk), 0);
        QCOMPARE(yedek::firma_sayisi(yok), 0);
        QCOMPARE(agac(firmalar()), QStringList{"ESKI/dosya.txt"});
        // Firmalar is the only entry left in the data root, so neither failed restore left a
        // folder behind.
        QCOMPARE(QDir(kok_->veri_koku()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"Firmalar"});
    }
    // The rule for a single name, without a zip around it. Conflicts between two entries cannot be
    // seen here and are covered by the restore tests.
    void girdi_adlari_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("guvenli");
        QTest::newRow("normal") << "ACME/Fis_Raporu/a.xlsx" << true;
        // A single dot stays in the same folder and is accepted, as is the trailing slash of a
        // folder entry in the next row.
        QTest::newRow("nokta parca") << "ACME/./a.txt" << true;
        QTest::newRow("klasor") << "ACME/" << true;
        QTest::newRow("ust") << "../evil" << false;
        QTest::newRow("icte ust") << "a/../../b" << false;
        QTest::newRow("mutlak") << "/abs" << false;
        QTest::newRow("ters bolu") << "a\\..\\x" << false;
        QTest::newRow("surucu") << "C:/x" << false;
        // On Windows this means a path relative to the current folder of drive C, so a drive
        // letter is refused without a slash too.
        QTest::newRow("surucu goreli") << "C:x" << false;
        QTest::newRow("bos parca") << "a//b" << false;
        QTest::newRow("uc nokta") << "a/..." << false;
        QTest::newRow("denetim karakteri") << QString("a\nb") << false;
        // Put together from pieces because a plain string literal would end at the zero character.
        QTest::newRow("nul") << QString("a") + QChar(0) + "b" << false;
        QTest::newRow("yon karakteri") << QString("ACME/a") + QChar(0x202E) + "txt.exe" << false;
        // Letters outside ASCII and spaces are ordinary in company names, so the character check
        // must not reject them.
        QTest::newRow("turkce") << QStringLiteral("ÇAĞRI_LTD/Fiş Raporu/ğüşiöç.xlsx") << true;
        QTest::newRow("bos") << "" << false;
    }
    void girdi_adlari() {
        QFETCH(QString, ad);
        QFETCH(bool, guvenli);
        QCOMPARE(yedek::guvenli_girdi_adi(ad), guvenli);
    }
    // Companies are the distinct top folders: ACME has two entries but counts once. Dotted
    // folders, _disaridan and files at the top level such as the manifest are left out, which
    // gives 2.
    void firma_sayisi_ofisi_saymaz() {
        const QString zip = kok_->yol("s.zip");
        altyapi::ZipYazici z(zip);
        z.ekle_bayt("ACME/a.txt", "1");
        z.ekle_bayt("ACME/b/c.txt", "1");
        z.ekle_bayt("BETA/a.txt", "1");
        z.ekle_bayt(".gizli/a.txt", "1");
        z.ekle_bayt("_disaridan/Ofis/a.json", "1");
        z.ekle_bayt("_disaridan/Kutuphane/bankalar.json", "1");
        z.ekle_bayt("manifest.txt", "1");
        // The zip has to be closed before it is read, because its central directory is written at
        // the end.
        QVERIFY(z.kapat().tamam());
        QCOMPARE(yedek::firma_sayisi(zip), 2);
    }

private:
    // Stands outside the private slots, since Qt Test would run a slot without parameters as a
    // test.
    static qint64 EN_COK() { return yedek::EN_COK_BAYT; }
};

QTEST_GUILESS_MAIN(TstYedek)
#include "tst_yedek.moc"
