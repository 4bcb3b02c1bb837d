/*
 * Tests the zip writer and reader together: ZipYazici collects entries and puts the archive in
 * place at kapat, and ZipOkuyucu reads them back whole, to a file or as a stream. Python's zipfile
 * confirms several archives independently. Other tests damage archives, refuse the final replace,
 * or drop a writer, and check that the old target survives with nothing left beside it. For the
 * race test the program starts itself twice as child processes, which the main function sends to
 * yarisan_yazici instead of the test run.
 */
#include "Altyapi/zip_arsiv.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using altyapi::Durum;
using altyapi::DosyaHatasi;
using altyapi::ZipOkuyucu;
using altyapi::ZipYazici;
using altyapi::DeflateParcasi;
using altyapi::DeflateYazici;

namespace {
// A file that cannot be opened gives the same empty array as an empty file; bozuk_girdiler relies
// on this for a missing path and for a folder.
QByteArray dosya_oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void dosya_yaz(const QString& yol, const QByteArray& b) {
    // A failed check leaves only this helper; the calling test runs on, though it is already
    // marked as failed.
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// Counts yazan.txt as well, so the loop below adds the entries 1 to 39.
constexpr int YARISAN_GIRDI = 40;

// One of the racing writers (a child process of this test): `kez` archives of
// YARISAN_GIRDI entries written over `hedef`; after each, the target must be a whole
// archive of either writer. Exit code 0 when every write succeeded and every check held.
int yarisan_yazici(const QString& hedef, const QString& kimlik, int kez) {
    QByteArray dolgu;
    // The multiplication scatters the numbers, so the filler is not one repeated pattern and the
    // entries take real work to compress and write.
    for (int i = 0; i < 3000; ++i) dolgu += QByteArray::number(i * 7919 % 10007) + ' ';
    for (int n = 0; n < kez; ++n) {
        // Each round uses a new writer, because a writer accepts no entries after kapat.
        ZipYazici z(hedef);
        z.ekle_bayt(QStringLiteral("yazan.txt"), kimlik.toUtf8());
        for (int i = 1; i < YARISAN_GIRDI; ++i) z.ekle_bayt(QStringLiteral("veri/%1.txt").arg(i), dolgu + QByteArray::number(n));
        const altyapi::Durum d = z.kapat();
        if (!d) {
            fprintf(stderr, "%s: yazılamadı: %s\n", qPrintable(kimlik), qPrintable(d.hata().cumle() + " " + d.hata().ayrinti));
            return 1;
        }
        // Between kapat and this line the other process may have replaced the target. So the
        // archive found may be from either writer, and yazan.txt is not compared with the own
        // name.
        auto o = ZipOkuyucu::ac(hedef);
        // The count comes from the archive's directory; reading one entry also unpacks data and
        // checks its CRC.
        if (!o || (*o)->girdiler().size() != size_t(YARISAN_GIRDI) || !(*o)->oku(QStringLiteral("veri/1.txt"))) {
            fprintf(stderr, "%s: hedef eksik arşiv: %s\n", qPrintable(kimlik), o ? "girdiler eksik" : qPrintable(o.hata().cumle()));
            return 2;
        }
    }
    return 0;
}

#if defined(__GLIBC__)
// Gives the bytes in blocks currently handed out by malloc. Freed memory that the allocator keeps
// for itself is not counted.
size_t kullanilan_bellek() { return mallinfo2().uordblks; }
#endif
} // namespace

class TstZipArsiv : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void yazip_okur() {
        QTemporaryDir d;
        QByteArray buyuk;
        // Comes to 1,288,890 bytes, so the size check after writing asks for an archive below
        // 644,445 bytes.
        for (int i = 0; i < 200000; ++i) buyuk += QByteArray::number(i) + ';';
        dosya_yaz(d.filePath("disk.bin"), buyuk);
        // The folder cikti does not exist yet, so the writer has to create it. The same holds for
        // geri, used by disari_yaz below.
        const QString hedef = d.filePath("cikti/arsiv.zip");
        {
            ZipYazici z(hedef);
            QVERIFY(z.ekle_bayt(QStringLiteral("manifest.txt"), "satır 1\n"));
            QVERIFY(z.ekle_klasor(QStringLiteral("Firmalar/ÇİĞDEM")));
            QVERIFY(z.ekle_dosya(QStringLiteral("Firmalar/ÇİĞDEM/büyük.bin"), d.filePath("disk.bin")));
            QVERIFY(z.ekle_bayt(QStringLiteral("bos.txt"), QByteArray()));
            // Nothing may appear under the target name until kapat.
            QVERIFY(!QFile::exists(hedef));
            QVERIFY(z.kapat());
        }
        QVERIFY(!QFile::exists(hedef + ".tmp"));
        QVERIFY(dosya_oku(hedef).size() < buyuk.size() / 2);  // deflated

        auto z = ZipOkuyucu::ac(hedef);
        QVERIFY2(z, z ? "" : qPrintable(z.hata().cumle()));
        // The names come back in the order of adding, and the folder entry has gained a trailing
        // slash.
        QCOMPARE((*z)->adlar(), (QStringList{"manifest.txt", "Firmalar/ÇİĞDEM/", "Firmalar/ÇİĞDEM/büyük.bin", "bos.txt"}));
        QVERIFY((*z)->girdiler()[1].klasor);
        QCOMPARE((*z)->oku("manifest.txt").deger(), QByteArray("satır 1\n"));
        QCOMPARE((*z)->oku("Firmalar/ÇİĞDEM/büyük.bin").deger(), buyuk);
        QCOMPARE((*z)->oku("bos.txt").deger(), QByteArray());
        QCOMPARE((*z)->oku("yok.txt").hata().tur, DosyaHatasi::Tur::GirdiYok);
        QVERIFY((*z)->disari_yaz("Firmalar/ÇİĞDEM/büyük.bin", d.filePath("geri/b.bin")));
        QCOMPARE(dosya_oku(d.filePath("geri/b.bin")), buyuk);

        // An independent reader agrees.
        const QString py = qEnvironmentVariable("KALEMTO_PYTHON", "/usr/bin/python3");
        QProcess p;
        // testzip reads every entry and returns None when all CRCs match.
        p.start(py, {"-c", "import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); print(z.testzip()); "
                           "print(len(z.read('Firmalar/ÇİĞDEM/büyük.bin')))", hedef});
        QVERIFY(p.waitForFinished(30000));
        // Output ending in a newline splits into a last empty string; taking the first two parts
        // drops it.
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).split('\n').mid(0, 2),
                 (QStringList{"None", QString::number(buyuk.size())}));

        // Reading from memory gives the same entries.
        auto m = ZipOkuyucu::bellekten_ac(dosya_oku(hedef), "bellek");
        QVERIFY(m);
        QCOMPARE((*m)->oku("manifest.txt").deger(), QByteArray("satır 1\n"));
    }

    // An entry whose middle was compressed in pieces beforehand reads back whole, with its
    // CRC, here and in an independent reader; an empty beginning, middle or end included.
    void parcali_girdi_data() {
        // The numbers are byte counts: the plain beginning, each piece compressed beforehand, and
        // the plain end.
        QTest::addColumn<int>("on");
        QTest::addColumn<QList<int>>("parcalar");
        QTest::addColumn<int>("son");
        QTest::newRow("üçü de dolu") << 300 << QList<int>{70000, 1, 250000} << 40;
        QTest::newRow("orta boş") << 300 << QList<int>{} << 40;
        QTest::newRow("baş ve son boş") << 0 << QList<int>{5000} << 0;
        QTest::newRow("hepsi boş") << 0 << QList<int>{} << 0;
    }
    void parcali_girdi() {
        QFETCH(int, on);
        QFETCH(QList<int>, parcalar);
        QFETCH(int, son);
        // Returns exactly n bytes, cutting the last number if needed. The letter before each
        // number differs for beginning, middle and end, so parts joined in the wrong order would
        // not compare equal.
        auto metin = [](int n, char c) {
            QByteArray b;
            for (int i = 0; b.size() < n; ++i) b += c + QByteArray::number(i * 7919 % 100003) + ' ';
            return b.left(n);
        };
        const QByteArray bas = metin(on, 'a'), bit = metin(son, 'z');
        QByteArray beklenen = bas;
        DeflateYazici d;
        // Each piece is handed over separately but all go into one DeflateYazici, so the result is
        // a single compressed middle. With no pieces, bitir is called on a writer that was given
        // nothing.
        for (int n : parcalar) {
            const QByteArray p = metin(n, 'm');
            d.ekle(p.constData(), p.size());
            beklenen += p;
        }
        const DeflateParcasi orta = d.bitir();
        beklenen += bit;
        QTemporaryDir dz;
        const QString hedef = dz.filePath("p.zip");
        {
            ZipYazici z(hedef);
            // The entries before and after show that the joined one leaves the archive's offsets
            // right: sonra.txt is found only if the size written for the entry before it is
            // correct.
            QVERIFY(z.ekle_bayt(QStringLiteral("once.txt"), "önce"));
            QVERIFY(z.ekle_parcali(QStringLiteral("xl/sayfa.xml"), bas, orta, bit));
            QVERIFY(z.ekle_bayt(QStringLiteral("sonra.txt"), "sonra"));
            QVERIFY(z.kapat());
        }
        auto z = ZipOkuyucu::ac(hedef);
        QVERIFY2(z, z ? "" : qPrintable(z.hata().cumle()));
        const auto okunan = (*z)->oku("xl/sayfa.xml");
        QVERIFY2(okunan, okunan ? "" : qPrintable(okunan.hata().cumle()));
        // In the first data row this is 300 + 70000 + 1 + 250000 + 40 = 320341 bytes.
        QCOMPARE(okunan.deger(), beklenen);
        QCOMPARE((*z)->oku("sonra.txt").deger(), QByteArray("sonra"));
        QProcess p;
        p.start(qEnvironmentVariable("KALEMTO_PYTHON", "/usr/bin/python3"),
                {"-c", "import zipfile,sys,zlib; z=zipfile.ZipFile(sys.argv[1]); print(z.testzip()); "
                       "print(len(z.read('xl/sayfa.xml')))", hedef});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).split('\n').mid(0, 2),
                 (QStringList{"None", QString::number(beklenen.size())}));
    }

    void zip64_cok_girdi() {
        // More entries than the classic end record can count need the zip64 records.
        QTemporaryDir d;
        const QString yol = d.filePath("cok.zip");
        {
            ZipYazici z(yol);
            // The classic end record counts entries in 16 bits, up to 65535, so 70000 exceeds it.
            // Storing the entries without compression keeps the loop cheap.
            for (int i = 0; i < 70000; ++i) z.ekle_bayt(QString("d/%1.txt").arg(i), QByteArray::number(i), {}, ZipYazici::Sikistirma::Yok);
            QVERIFY(z.kapat());
        }
        auto z = ZipOkuyucu::ac(yol);
        QVERIFY(z);
        QCOMPARE((*z)->girdiler().size(), size_t(70000));
        // The content of each entry is its own number, so reading the last one shows that its
        // offset is right as well.
        QCOMPARE((*z)->oku("d/69999.txt").deger(), QByteArray("69999"));
        QProcess p;
        p.start(qEnvironmentVariable("KALEMTO_PYTHON", "/usr/bin/python3"),
                {"-c", "import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); print(len(z.namelist()), z.read('d/12345.txt').decode())", yol});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.readAllStandardOutput().trimmed(), QByteArray("70000 12345"));
    }

    void bozuk_girdiler_data() {
        // The first number selects the input built in bozuk_girdiler, the second is the expected
        // error kind cast to int.
        QTest::addColumn<int>("hal");
        QTest::addColumn<int>("tur");
        QTest::newRow("yok") << 0 << int(DosyaHatasi::Tur::DosyaYok);
        QTest::newRow("kesik") << 1 << int(DosyaHatasi::Tur::Bozuk);
        QTest::newRow("zip degil") << 2 << int(DosyaHatasi::Tur::BicimDisi);
        QTest::newRow("bos dosya") << 3 << int(DosyaHatasi::Tur::BicimDisi);
        QTest::newRow("klasor") << 4 << int(DosyaHatasi::Tur::BicimDisi);
    }
    void bozuk_girdiler() {
        QFETCH(int, hal);
        QFETCH(int, tur);
        QTemporaryDir d;
        const QString tam = d.filePath("tam.zip");
        {
            ZipYazici z(tam);
            QByteArray b;
            for (int i = 0; i < 5000; ++i) b += QByteArray::number(i * 7919 % 10007);
            z.ekle_bayt("a.txt", b);
            QVERIFY(z.kapat());
        }
        const QString yol = d.filePath("girdi.zip");
        // The cut keeps the start of the first entry but loses the directory at the end of the
        // archive. It must therefore count as a damaged zip and not as another format. For case 0
        // nothing is written and the path stays missing.
        if (hal == 1) dosya_yaz(yol, dosya_oku(tam).left(dosya_oku(tam).size() / 2));
        if (hal == 2) dosya_yaz(yol, "Tarih;Açıklama\n01.01.2026;x\n");
        if (hal == 3) dosya_yaz(yol, QByteArray());
        // Makes a folder under the name where a file is expected.
        if (hal == 4) QVERIFY(QDir(d.path()).mkdir("girdi.zip"));
        auto z = ZipOkuyucu::ac(yol);
        QVERIFY(!z);
        QCOMPARE(int(z.hata().tur), tur);
        QVERIFY(z.hata().cumle().contains("girdi.zip"));
        QVERIFY(z.hata().cumle().endsWith('.'));
        // The same content must be refused from memory. The missing file and the folder arrive
        // here as empty bytes, so their kinds would differ from those above and only the refusal
        // is checked.
        auto m = ZipOkuyucu::bellekten_ac(dosya_oku(yol), "girdi.zip");
        QVERIFY(!m);
    }

    void hasarli_icerik_hata_verir() {
        // A stored entry whose bytes were changed after writing fails its CRC check.
        QTemporaryDir d;
        const QString yol = d.filePath("a.zip");
        ZipYazici z(yol);
        // Stored without compression, the letters stand in the file as they are and can be found
        // and changed there.
        z.ekle_bayt("a.txt", QByteArray(1000, 'A'), {}, ZipYazici::Sikistirma::Yok);
        QVERIFY(z.kapat());
        QByteArray b = dosya_oku(yol);
        const int i = b.indexOf(QByteArray(100, 'A'));
        QVERIFY(i > 0);
        // The change lies 50 bytes into the 1000 of the content, so headers and directory stay
        // intact.
        b[i + 50] = 'B';
        dosya_yaz(yol, b);
        auto r = ZipOkuyucu::ac(yol);
        // Opening still succeeds; the damage comes to light only when the content is read.
        QVERIFY(r);
        auto v = (*r)->oku("a.txt");
        QVERIFY(!v);
        QCOMPARE(v.hata().tur, DosyaHatasi::Tur::Bozuk);
        QVERIFY(!(*r)->disari_yaz("a.txt", d.filePath("c.txt")));
        // A failed extraction leaves no partial file behind.
        QVERIFY(!QFile::exists(d.filePath("c.txt")));
        // Read as a stream, the same entry gives its bytes and then the error at the end.
        auto a = (*r)->parca_akisi("a.txt");
        QVERIFY(a);
        char tampon[300];
        qint64 toplam = 0;
        // With a buffer of 300 the 1000 bytes need at least four calls. The loop ends at 0 or at a
        // negative result, so only bitir tells whether the content was right.
        for (qint64 n; (n = (*a)->oku(tampon, sizeof tampon)) > 0;) toplam += n;
        QCOMPARE(toplam, 1000);
        const Durum son = (*a)->bitir();
        QVERIFY(!son);
        QCOMPARE(son.hata().tur, DosyaHatasi::Tur::Bozuk);
    }

    // A part read as a stream gives exactly the whole read's bytes, in pieces of any size;
    // the whole read's refusals hold for it before anything is read.
    void parca_akisi_butun_okuma_gibi() {
        QTemporaryDir d;
        const QString yol = d.filePath("p.zip");
        QByteArray icerik;
        for (int i = 0; i < 50000; ++i) icerik += QByteArray::number(i * 7919 % 10007) + ' ';
        ZipYazici z(yol);
        z.ekle_bayt("xl/sheet.xml", icerik);
        // These 8,388,608 blanks shrink to very little, and it is this entry that the part
        // functions refuse as too large at the end of the test.
        z.ekle_bayt("bomba.xml", QByteArray(8 << 20, ' '));
        QVERIFY(z.kapat());
        auto r = ZipOkuyucu::ac(yol);
        QVERIFY(r);
        // One byte at a time, an odd size that fits no round block, and 1 MiB, which is more than
        // the whole content of under 300,000 bytes.
        for (const qint64 parca : {qint64(1), qint64(4093), qint64(1) << 20}) {
            auto a = (*r)->parca_akisi("xl/sheet.xml");
            QVERIFY(a);
            QByteArray okunan;
            QByteArray tampon(int(parca), '\0');
            // Only the n bytes just read are taken; the rest of the buffer may hold bytes of an
            // earlier call.
            for (qint64 n; (n = (*a)->oku(tampon.data(), parca)) > 0;) okunan += tampon.left(int(n));
            QVERIFY((*a)->bitir());
            QCOMPARE(okunan, icerik);
        }
        // Stopped early: bitir reads the rest and still checks it.
        auto a = (*r)->parca_akisi("xl/sheet.xml");
        QVERIFY(a);
        char c;
        QCOMPARE((*a)->oku(&c, 1), 1);
        QVERIFY((*a)->bitir());
        QCOMPARE((*r)->parca_akisi("yok.xml").hata().tur, DosyaHatasi::Tur::GirdiYok);
        // The refusal comes from opening the stream, so a caller never receives the first bytes of
        // such an entry.
        QCOMPARE((*r)->parca_akisi("bomba.xml").hata().tur, DosyaHatasi::Tur::CokBuyuk);
        QCOMPARE((*r)->parca_oku("bomba.xml").hata().tur, DosyaHatasi::Tur::CokBuyuk);
    }

    void basarisiz_kayit_eskiyi_korur() {
        QTemporaryDir d;
        const QString yol = d.filePath("yedek.zip");
        {
            ZipYazici z(yol);
            z.ekle_bayt("eski.txt", "eski");
            QVERIFY(z.kapat());
            // Closing twice never replaces the written archive with an empty one.
            QVERIFY(!z.ekle_bayt("sonra.txt", "x"));
            // A second kapat reports failure, and the archive written by the first one stays as it
            // is.
            QVERIFY(!z.kapat());
        }
        QCOMPARE(ZipOkuyucu::ac(yol).deger()->adlar(), QStringList{"eski.txt"});
        const QByteArray onceki = dosya_oku(yol);
        {
            ZipYazici z(yol);
            z.ekle_bayt("yeni.txt", "yeni");
            // The function given to kapat takes the place of the step that moves the finished
            // archive to its target. The text it returns is the reason for a refusal, so the old
            // file must stay.
            auto r = z.kapat([](const QString&, const QString&) { return QStringLiteral("paylaşım ihlali"); });
            QVERIFY(!r);
            QCOMPARE(r.hata().tur, DosyaHatasi::Tur::Yazilamadi);
        }
        {
            ZipYazici z(yol);
            // The failed add is remembered: kapat refuses to write an archive that lacks an entry
            // the caller asked for.
            QVERIFY(!z.ekle_dosya("olmayan.bin", d.filePath("olmayan.bin")));
            QVERIFY(!z.kapat());
        }
        {
            ZipYazici z(yol);
            z.ekle_bayt("yarim.txt", "yarım");
            // dropped without kapat
        }
        // After a refused replace, a failed add and a dropped writer, the first archive must be
        // unchanged byte for byte, and no temporary file may remain.
        QCOMPARE(dosya_oku(yol), onceki);
        QCOMPARE(QDir(d.path()).entryList(QDir::Files), QStringList{"yedek.zip"});
    }

    // A replace refused because another program holds the target keeps that kind, so the
    // caller can say so; any other refusal is a write failure with the system's reason.
    void tutulan_hedef_turu_data() {
        QTest::addColumn<bool>("tutulan");
        QTest::newRow("tutulan") << true;
        QTest::newRow("baska ret") << false;
    }
    void tutulan_hedef_turu() {
        QFETCH(bool, tutulan);
        QTemporaryDir d;
        const QString yol = d.filePath("a.zip");
        ZipYazici z(yol);
        z.ekle_bayt("a.txt", "a");
        // Both rows return the same reason text and differ only in its kind, so the kind alone
        // must decide the error kind and the wording.
        const auto r = z.kapat([&](const QString&, const QString&) {
            return altyapi::SistemHatasi(tutulan ? altyapi::SistemHatasi::Tur::Tutuluyor : altyapi::SistemHatasi::Tur::Diger,
                                         QStringLiteral("sistemin sebebi"));
        });
        QVERIFY(!r);
        QCOMPARE(r.hata().tur, tutulan ? DosyaHatasi::Tur::Tutuluyor : DosyaHatasi::Tur::Yazilamadi);
        QCOMPARE(r.hata().ayrinti, QStringLiteral("sistemin sebebi"));
        QVERIFY(r.hata().cumle().contains("a.zip"));
        // The advice to close the file in the other program may appear only when the target is
        // really held.
        QCOMPARE(r.hata().cumle().contains(QStringLiteral("başka bir programda açık; dosyayı kapatıp")), tutulan);
        // Hidden files are listed too, so a leftover temporary file with a leading dot would be
        // noticed.
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Two processes writing one archive at once: each write lands whole, none is lost to
    // the other's temporary file, and nothing is left beside the target.
    void eszamanli_iki_surec() {
        QTemporaryDir d;
        const QString hedef = d.filePath("Fis_Raporu/FIRMA_banka_aktarim_2026-04.xlsx");
        // The folder is made before the children start, so neither depends on the other to create
        // it.
        QVERIFY(QDir().mkpath(d.filePath("Fis_Raporu")));
        QProcess a, b;
        // Passes the children's error output through, so that messages from yarisan_yazici show up
        // in the test log.
        a.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        b.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // With the program name this makes five arguments, the count the main function tests for.
        // Each child writes the same target 150 times under its own name.
        a.start(QCoreApplication::applicationFilePath(), {"--yarisan-yazici", hedef, "A", "150"});
        b.start(QCoreApplication::applicationFilePath(), {"--yarisan-yazici", hedef, "B", "150"});
        QVERIFY(a.waitForFinished(300000));
        QVERIFY(b.waitForFinished(300000));
        // An exit code means something only after a normal exit, so a crash is ruled out first.
        QCOMPARE(a.exitStatus(), QProcess::NormalExit);
        QCOMPARE(b.exitStatus(), QProcess::NormalExit);
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        auto z = ZipOkuyucu::ac(hedef);
        QVERIFY(z);
        // Which process wrote last is open, but both write the same number of entries, so the
        // count must hold either way.
        QCOMPARE((*z)->girdiler().size(), size_t(YARISAN_GIRDI));
        QCOMPARE(QDir(d.filePath("Fis_Raporu")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"FIRMA_banka_aktarim_2026-04.xlsx"});
    }

    // Empty entries cost no memory once the writer is gone.
    void bos_girdiler_bellek_birakmaz() {
#if defined(__GLIBC__)
        QTemporaryDir d;
        constexpr int N = 100000;
        // Adds the empty entries and gives the archive up; the writer is destroyed at the end of
        // the call, so memory still in use afterwards was left behind.
        const auto doldur = [&] {
            ZipYazici z(d.filePath("bos.zip"));
            for (int i = 0; i < N; ++i) z.ekle_bayt(QStringLiteral("b%1").arg(i), QByteArray());
            z.vazgec();
        };
        doldur();  // the first round may grow caches that stay
        const size_t once = kullanilan_bellek();
        doldur();
        const size_t sonra = kullanilan_bellek();
        // Allows less than one byte per entry, 100,000 in all. A single block left for each entry
        // would already exceed that, while small unrelated growth passes.
        QVERIFY2(sonra < once + size_t(N), qPrintable(QStringLiteral("%1 bayt kaldı").arg(qint64(sonra) - qint64(once))));
#else
        QSKIP("the allocator's counters are read through glibc");
#endif
    }
};

// The check for a child comes before the test object and qExec, which would otherwise read the
// child's arguments as its own options. A child returns the code from yarisan_yazici, and that is
// the exit code eszamanli_iki_surec compares with 0.
KALEMTO_TEST_ANA(int argc, char** argv) {
    // A racing writer started by `eszamanli_iki_surec`.
    if (argc == 5 && qstrcmp(argv[1], "--yarisan-yazici") == 0) {
        QCoreApplication app(argc, argv);
        return yarisan_yazici(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), atoi(argv[4]));
    }
    QCoreApplication app(argc, argv);
    TstZipArsiv t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_zip_arsiv.moc"
