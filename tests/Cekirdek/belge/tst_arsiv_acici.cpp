// The archive opener: members of the wanted kinds are handed back flattened, under safe and
// unique names, within the size and count limits; everything else becomes a note.
#include "Altyapi/arsiv_araclari.h"
#include "Altyapi/kullanici.h"
#include "Cekirdek/belge/arsiv_acici.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <zip.h>

namespace aa = cekirdek::arsiv_acici;

namespace {

const QStringList FOTO{".png", ".jpg", ".jpeg", ".webp", ".gif"};
const QStringList BELGE{".png", ".jpg", ".jpeg", ".webp", ".gif", ".pdf", ".xlsx", ".xls"};

struct Uye {
    QByteArray ad;          // bytes as stored
    QByteArray veri;
    bool isaretsiz = false;  // stored without the UTF-8 mark (the bytes in a DOS code page)
    bool sifreli = false;
    qint64 sifir = -1;       // a member of this many zero bytes in place of `veri`
};

} // namespace

Q_DECLARE_METATYPE(Uye)

namespace {

// A zip written with libzip itself, so that names, marks and encryption are exactly as given.
bool zip_yaz(const QString& yol, const QList<Uye>& uyeler) {
    static QByteArray sifirlar;
    int hata = 0;
    zip_t* za = zip_open(QFile::encodeName(yol).constData(), ZIP_CREATE | ZIP_TRUNCATE, &hata);
    if (!za) return false;
    QList<QByteArray> tut;
    for (const Uye& u : uyeler)
        if (sifirlar.size() < u.sifir) sifirlar = QByteArray(u.sifir, '\0');  // one buffer for every zero member
    for (const Uye& u : uyeler) {
        zip_source_t* k = nullptr;
        if (u.sifir >= 0) {
            k = zip_source_buffer(za, sifirlar.constData(), zip_uint64_t(u.sifir), 0);
        } else {
            tut << u.veri;
            k = zip_source_buffer(za, tut.last().constData(), zip_uint64_t(tut.last().size()), 0);
        }
        const zip_int64_t i = zip_file_add(za, u.ad.constData(), k, u.isaretsiz ? ZIP_FL_ENC_CP437 : ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            zip_source_free(k);
            zip_discard(za);
            return false;
        }
        if (u.sifreli && zip_file_set_encryption(za, zip_uint64_t(i), ZIP_EM_TRAD_PKWARE, "parola") != 0) {
            zip_discard(za);
            return false;
        }
    }
    return zip_close(za) == 0;
}

QByteArray zip_bayt(const QList<Uye>& uyeler) {
    QTemporaryDir d;
    const QString y = d.filePath("x.zip");
    if (!zip_yaz(y, uyeler)) return {};
    QFile f(y);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QStringList adlar(const QStringList& yollar) {
    QStringList l;
    for (const QString& y : yollar) l << QFileInfo(y).fileName();
    return l;
}

QString notlar(const aa::Genisletme& g) {
    QStringList l;
    for (const auto& [a, n] : g.notlar) l << a + ": " + n;
    return l.join('\n');
}

// Writes a zip by hand from a JSON description, so that the directory may say what the data
// is not: {"ad", "bas" (its first bytes), "sifir" (zero bytes) and/or "veri", "bildirilen"
// (declared size), "kip" (Unix mode), "adet" (copies named <n>_<ad>)}. The deflated data of a
// description is made once.
const char* const ZIP_YAZICI = R"PY(
import json, struct, sys, zlib
cikti, tanim = sys.argv[1], json.loads(sys.argv[2])
yerel, merkez, konum = bytearray(), bytearray(), 0
with open(cikti, 'wb') as f:
    girdi = 0
    for t in tanim:
        veri = t.get('veri', '').encode()
        bas = t.get('bas', '').encode()
        sifir = t.get('sifir', 0)
        c = zlib.compressobj(6, zlib.DEFLATED, -15)
        crc, parcalar, kalan = zlib.crc32(bas), [c.compress(bas)], sifir
        blok = bytes(min(sifir, 1 << 20))
        while kalan > 0:
            p = blok[:min(kalan, len(blok))]
            crc = zlib.crc32(p, crc); parcalar.append(c.compress(p)); kalan -= len(p)
        crc = zlib.crc32(veri, crc); parcalar.append(c.compress(veri)); parcalar.append(c.flush())
        sikismis = b''.join(parcalar)
        boyut = t.get('bildirilen', len(bas) + sifir + len(veri))
        kip = t.get('kip')
        dis = (kip << 16) if kip is not None else 0
        adet = t.get('adet', 1)
        for n in range(adet):
            ad = (('%d_' % n) if adet > 1 else '') + t['ad']
            ad = ad.encode()
            bas = struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, 0x800, 8, 0, 0x21, crc & 0xffffffff,
                              len(sikismis), boyut, len(ad), 0) + ad
            merkez += struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, (3 << 8) | 20, 20, 0x800, 8, 0, 0x21,
                                  crc & 0xffffffff, len(sikismis), boyut, len(ad), 0, 0, 0, 0, dis, konum) + ad
            f.write(bas); f.write(sikismis)
            konum += len(bas) + len(sikismis)
            girdi += 1
    f.write(merkez)
    f.write(struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, girdi, girdi, len(merkez), konum, 0))
)PY";

// Runs a python3 script with arguments; true when it ended with 0.
bool python(const char* betik, const QStringList& argumanlar, QString& hata) {
    const QString py = QStandardPaths::findExecutable("python3");
    if (py.isEmpty()) {
        hata = "python3 kurulu değil";
        return false;
    }
    QProcess p;
    p.start(py, QStringList{"-c", QString::fromUtf8(betik)} + argumanlar);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        hata = QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    return true;
}

// A tar (whatever its name) with one regular photo beside a symbolic link, a hard link, a
// pipe and two devices, every one named like a photo.
const char* const TAR_YAZICI = R"PY(
import io, sys, tarfile
t = tarfile.open(sys.argv[1], 'w')
def ekle(ad, tur, veri=b'', hedef=''):
    ti = tarfile.TarInfo(ad); ti.type = tur; ti.linkname = hedef; ti.devmajor, ti.devminor = 1, 3
    ti.size = len(veri)
    t.addfile(ti, io.BytesIO(veri) if veri else None)
if sys.argv[2] == 'foto':
    ekle('z1.png', tarfile.REGTYPE, b'PNG1')
ekle('bag.png', tarfile.SYMTYPE, hedef='/etc/passwd')
ekle('sert.png', tarfile.LNKTYPE, hedef='z1.png')
ekle('boru.png', tarfile.FIFOTYPE)
ekle('aygit.png', tarfile.CHRTYPE)
ekle('blok.png', tarfile.BLKTYPE)
t.close()
)PY";

// The regular files under a folder, links and other kinds included in the count.
QStringList dosyalar(const QString& dizin) {
    QStringList l;
    if (dizin.isEmpty()) return l;
    QDirIterator it(dizin, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) l << it.next();
    return l;
}

// The tools of this computer, only those whose program name is in `adlar`.
void yalniz_araclar(const QStringList& adlar) {
    altyapi::arsiv_araclari_sinama([adlar](const QString& a, const QString& s) {
        QList<altyapi::ArsivAraci> l;
        for (const auto& arac : altyapi::ic::platform_arsiv_araclari(a, s))
            if (adlar.contains(QFileInfo(arac.program).fileName())) l << arac;
        return l;
    });
}

// While it lives no file of this process may grow past `bayt`: a write beyond fails instead.
struct DosyaSiniri {
    rlimit eski{};
    explicit DosyaSiniri(rlim_t bayt) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &eski);
        rlimit yeni = eski;
        yeni.rlim_cur = bayt;
        setrlimit(RLIMIT_FSIZE, &yeni);
    }
    ~DosyaSiniri() { setrlimit(RLIMIT_FSIZE, &eski); }
};

bool arac_var(const QString& ad) {
    if (!QStandardPaths::findExecutable(ad).isEmpty()) return true;
    return false;
}

} // namespace

class TstArsivAcici : public QObject {
    Q_OBJECT

    QTemporaryDir d_;
    QString yol(const QString& ad) const { return d_.filePath(ad); }

private Q_SLOTS:
    void init() { QVERIFY(d_.isValid()); }
    void cleanup() { altyapi::arsiv_araclari_sinama({}); }

    void arsiv_mi_data() {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("zip") << "a/b.ZIP" << true;
        QTest::newRow("rar") << "x.rar" << true;
        QTest::newRow("7z") << "x.7Z" << true;
        QTest::newRow("pdf") << "x.pdf" << false;
        QTest::newRow("boş") << "" << false;
        QTest::newRow("tar") << "x.tar.gz" << false;
    }
    void arsiv_mi() {
        QFETCH(QString, yol);
        QFETCH(bool, beklenen);
        QCOMPARE(aa::arsiv_mi(yol), beklenen);
    }

    // One zip, one expansion: the names handed back, the notes, and every file directly in a
    // target folder inside the work folder.
    void zip_genislet_data() {
        QTest::addColumn<QList<Uye>>("uyeler");
        QTest::addColumn<QStringList>("uzantilar");
        QTest::addColumn<QStringList>("beklenen");
        QTest::addColumn<QString>("not_");
        QTest::newRow("alt klasör ve atlanan")
            << QList<Uye>{{"Fotolar/ocak/z1.JPG", "a"}, {"readme.txt", "b"}} << FOTO << QStringList{"z1.JPG"}
            << "z.zip: 1 dosya alındı, 1 dosya türü uygun olmadığı için atlandı.";
        QTest::newRow("aynı ad") << QList<Uye>{{"a/z.jpg", "1"}, {"b/z.jpg", "2"}} << FOTO
                                 << QStringList{"z.jpg", "z_2.jpg"} << "";
        QTest::newRow("dışarı çıkan adlar")
            << QList<Uye>{{"../../x.jpg", "1"}, {"C:\\x.jpg", "2"}, {"..", "3"}} << FOTO << QStringList{"x.jpg", "x_2.jpg"}
            << "z.zip: 2 dosya alındı, 1 dosya türü uygun olmadığı için atlandı.";
        QTest::newRow("işaretsiz 857") << QList<Uye>{{"\x87\x8D\xA7 \x9F\x98.jpg", "1", true}} << FOTO
                                       << QStringList{QStringLiteral("çığ şİ.jpg")} << "";
        QTest::newRow("857 tanımsız bayt: 437") << QList<Uye>{{"a\xD5.jpg", "1", true}} << FOTO
                                                << QStringList{QStringLiteral("a╒.jpg")} << "";
        QTest::newRow("UTF-8") << QList<Uye>{{"Ödeme/fiş.PDF", "1"}} << BELGE << QStringList{QStringLiteral("fiş.PDF")} << "";
        QTest::newRow("yasak karakterler") << QList<Uye>{{"a<b>|?*\x01.jpg ..", "1", true}} << FOTO
                                           << QStringList{"a_b_____.jpg"} << "";
        QTest::newRow("uygun yok") << QList<Uye>{{"a.txt", "1"}} << BELGE << QStringList{}
                                   << "z.zip: Arşivde uygun dosya yok (PNG JPG JPEG WEBP GIF PDF XLSX XLS).";
        QTest::newRow("şifreli istenmeyen") << QList<Uye>{{"gizli.txt", "1", false, true}, {"a.png", "2"}} << FOTO
                                            << QStringList{"a.png"}
                                            << "z.zip: 1 dosya alındı, 1 dosya türü uygun olmadığı için atlandı.";
        QTest::newRow("şifreli istenen") << QList<Uye>{{"a.png", "2"}, {"gizli.jpg", "1", false, true}} << FOTO
                                         << QStringList{}
                                         << "z.zip: 'z.zip' şifreli — şifresiz arşiv seçin ya da önce açıp dosyaları seçin.";
        const QByteArray ic = zip_bayt({{"p1.jpg", "1"}, {"p2.png", "2"}, {"derin.zip", zip_bayt({{"d.jpg", "3"}})}});
        QTest::newRow("iç zip") << QList<Uye>{{"ic.zip", ic}} << FOTO << QStringList{"p1.jpg", "p2.png"}
                                << "z.zip: 2 dosya alındı, 1 dosya türü uygun olmadığı için atlandı.";
        QTest::newRow("bozuk iç zip") << QList<Uye>{{"ic.zip", "PK\x03\x04 bozuk"}, {"a.jpg", "1"}} << FOTO
                                      << QStringList{"a.jpg"}
                                      << "ic.zip: 'ic.zip' açılamadı — ZIP bozuk ya da ZIP değil.";
    }
    void zip_genislet() {
        QFETCH(QList<Uye>, uyeler);
        QFETCH(QStringList, uzantilar);
        QFETCH(QStringList, beklenen);
        QFETCH(QString, not_);
        QVERIFY(zip_yaz(yol("z.zip"), uyeler));
        const aa::Genisletme g = aa::genislet({yol("z.zip")}, uzantilar);
        QVERIFY(!g.dizin.isEmpty());
        QVERIFY(QFileInfo(g.dizin).fileName().startsWith("arsiv_"));
        QCOMPARE(adlar(g.yollar), beklenen);
        QCOMPARE(notlar(g), not_);
        for (const QString& y : g.yollar) {
            const QFileInfo fi(y);
            QVERIFY2(fi.isFile(), qPrintable(y));
            QCOMPARE(fi.dir().absolutePath(), QFileInfo(g.yollar.first()).dir().absolutePath());
            QCOMPARE(QFileInfo(fi.dir().absolutePath()).dir().absolutePath(), QDir(g.dizin).absolutePath());
            QVERIFY(fi.dir().dirName().startsWith('a'));
        }
        aa::temizle(g.dizin);
        QVERIFY(!QFileInfo::exists(g.dizin));
    }

    // A member name longer than a file system takes is cut, keeping its extension; two names
    // that are alike once cut stay two files, and the other members are read as usual.
    void uzun_ad() {
        const QByteArray uzun(300, 'A');
        const QByteArray cok_baytli = QString(200, QChar(0x015F)).toUtf8();  // 'ş', two bytes each
        QVERIFY(zip_yaz(yol("u.zip"), {{"normal.pdf", "n"},
                                       {"dir/" + uzun + ".pdf", "1"},
                                       {uzun + "B.pdf", "2"},
                                       {cok_baytli + ".JPG", "3"}}));
        const aa::Genisletme g = aa::genislet({yol("u.zip")}, BELGE);
        QCOMPARE(notlar(g), QString());
        QCOMPARE(g.yollar.size(), 4);
        QStringList icerik;
        for (const QString& y : g.yollar) {
            const QString ad = QFileInfo(y).fileName();
            QVERIFY2(ad.toUtf8().size() <= 150, qPrintable(ad));
            QFile f(y);
            QVERIFY(f.open(QIODevice::ReadOnly));
            icerik << QString::fromUtf8(f.readAll());
        }
        const QStringList ad = adlar(g.yollar);
        QCOMPARE(ad.filter("normal.pdf").size(), 1);
        QVERIFY(ad.contains(QString(uzun.left(146)) + ".pdf"));
        QVERIFY(ad.contains(QString(uzun.left(144)) + "_2.pdf"));
        QVERIFY(ad.contains(QString(73, QChar(0x015F)) + ".JPG"));
        icerik.sort();
        QCOMPARE(icerik, (QStringList{"1", "2", "3", "n"}));
        aa::temizle(g.dizin);
    }

    // The contents are the members' own, also for two members of one name.
    void icerik_ve_sira() {
        QVERIFY(zip_yaz(yol("b.zip"), {{"y.jpg", "ye"}, {"x.jpg", "iks"}}));
        const aa::Genisletme g = aa::genislet({"a.pdf", yol("b.zip"), "c.png"}, BELGE);
        QCOMPARE(adlar(g.yollar), (QStringList{"a.pdf", "x.jpg", "y.jpg", "c.png"}));
        QFile f(g.yollar[1]);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("iks"));
        QVERIFY(g.notlar.isEmpty());
        aa::temizle(g.dizin);

        const aa::Genisletme yok = aa::genislet({"a.pdf", "", "c.png"}, BELGE);
        QCOMPARE(yok.yollar, (QStringList{"a.pdf", "", "c.png"}));
        QVERIFY(yok.dizin.isEmpty());
        QVERIFY(yok.notlar.isEmpty());
        aa::temizle({});
    }

    // 60 MiB is taken, one byte more is skipped; 2000 files are taken, the 2001st fails the
    // archive; a broken or missing archive is a note and the other paths go on.
    void sinirlar() {
        // A member of exactly 60 MiB that holds something (its first byte), one byte more that is never read.
        QVERIFY(zip_yaz(yol("buyuk.zip"), {{"tam.jpg", "J" + QByteArray(62914559, '\0')}, {"fazla.jpg", {}, false, false, 62914561}}));
        aa::Genisletme g = aa::genislet({yol("buyuk.zip")}, FOTO);
        QCOMPARE(adlar(g.yollar), QStringList{"tam.jpg"});
        QCOMPARE(QFileInfo(g.yollar[0]).size(), qint64(62914560));
        QCOMPARE(notlar(g), QString("buyuk.zip: 1 dosya alındı, 1 dosya 60 MB'tan büyük olduğu için atlandı."));
        aa::temizle(g.dizin);

        QList<Uye> l;
        for (int i = 0; i < 2000; ++i) l.append(Uye{QStringLiteral("f%1.jpg").arg(i).toUtf8(), "x"});
        QVERIFY(zip_yaz(yol("2000.zip"), l));
        l.append(Uye{"son.jpg", "x"});
        QVERIFY(zip_yaz(yol("2001.zip"), l));
        QFile bozuk(yol("bozuk.zip"));
        QVERIFY(bozuk.open(QIODevice::WriteOnly));
        bozuk.write("bu bir zip değil");
        bozuk.close();
        g = aa::genislet({yol("2000.zip"), yol("2001.zip"), yol("bozuk.zip"), yol("olmayan.zip"), "d.png"}, FOTO);
        QCOMPARE(g.yollar.size(), 2001);
        QCOMPARE(g.yollar.last(), QString("d.png"));
        QCOMPARE(notlar(g), QString("2001.zip: '2001.zip' çok büyük (2 GB / 2000 dosya sınırı aşıldı).\n"
                                    "bozuk.zip: 'bozuk.zip' açılamadı — ZIP bozuk ya da ZIP değil.\n"
                                    "olmayan.zip: Arşiv açılamadı: dosya bulunamadı"));
        aa::temizle(g.dizin);
    }

    // A 7z through this computer's tools; a link member named like a photo is never handed
    // back, whatever it points to.
    void yedi_z() {
        const QString yedi = QStandardPaths::findExecutable("7z");
        if (yedi.isEmpty()) {
            if (qEnvironmentVariable("CI") == "true") QFAIL("7z kurulu değil");
            QSKIP("7z kurulu değil");
        }
        QDir(d_.path()).mkpath("kaynak/alt");
        QFile gizli(yol("gizli.txt"));
        QVERIFY(gizli.open(QIODevice::WriteOnly));
        gizli.write("GIZLI-ICERIK");
        gizli.close();
        QFile f(yol("kaynak/alt/z1.jpg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("foto");
        f.close();
        QFile n(yol("kaynak/not.txt"));
        QVERIFY(n.open(QIODevice::WriteOnly));
        n.close();
        QVERIFY(QFile::link(yol("gizli.txt"), yol("kaynak/bag.jpg")));
        QProcess p;
        p.setWorkingDirectory(yol("kaynak"));
        p.start(yedi, {"a", "-snl", yol("x.7z"), "."});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const aa::Genisletme g = aa::genislet({yol("x.7z")}, FOTO);
        QCOMPARE(adlar(g.yollar), QStringList{"z1.jpg"});
        QFile z(g.yollar[0]);
        QVERIFY(z.open(QIODevice::ReadOnly));
        QCOMPARE(z.readAll(), QByteArray("foto"));
        QCOMPARE(notlar(g), QString("x.7z: 1 dosya alındı, 2 dosya türü uygun olmadığı için atlandı."));
        QDirIterator it(g.dizin, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) QVERIFY2(!it.next().isEmpty() && !it.fileInfo().isSymLink(), qPrintable(it.filePath()));
        aa::temizle(g.dizin);
    }

    // The tool list through the seam: a tool whose listing runs past its time is stopped and the
    // next tried; one that fails after giving part of a wanted file is no answer (what was
    // written is thrown away) and the next is tried; all failing is one Turkish note by the kind
    // of failure, the tools' own words left out; none is the "no tool" note.
    void araclar() {
        QFile r(yol("x.rar"));
        QVERIFY(r.open(QIODevice::WriteOnly));
        r.write("Rar!");
        r.close();
        const QString sh = QStandardPaths::findExecutable("sh");
        const QString liste = "printf '%s\\n' '-rw-r--r--  0 0 0 4 Dec 16 18:08 a/b/f.jpg' '-rw-r--r--  0 0 0 2 Dec 16 18:08 n.txt'";
        altyapi::arsiv_araclari_sinama(
            [&](const QString&, const QString&) {
                return QList<altyapi::ArsivAraci>{
                    {sh, {"-c", "exit 0"}, {"-c", "sleep 30"}, altyapi::ListeBicimi::tar},
                    {sh, {"-c", "printf yar; exit 3"}, {"-c", liste}, altyapi::ListeBicimi::tar},
                    {sh, {"-c", "printf 'tam\\n'"}, {"-c", liste}, altyapi::ListeBicimi::tar}};
            },
            300);
        aa::Genisletme g = aa::genislet({yol("x.rar")}, FOTO);
        QCOMPARE(adlar(g.yollar), QStringList{"f.jpg"});
        QCOMPARE(notlar(g), QString("x.rar: 1 dosya alındı, 1 dosya türü uygun olmadığı için atlandı."));
        QFile alinan(g.yollar[0]);
        QVERIFY(alinan.open(QIODevice::ReadOnly));
        QCOMPARE(alinan.readAll(), QByteArray("tam\n"));
        QCOMPARE(dosyalar(g.dizin).size(), 1);
        QVERIFY(!QFileInfo::exists(QFileInfo(g.yollar[0]).dir().filePath("_secim_1")));
        QVERIFY(!QFileInfo::exists(QFileInfo(g.yollar[0]).dir().filePath("_secim_2")));
        aa::temizle(g.dizin);

        // Only a failing tool: nothing it gave is taken.
        altyapi::arsiv_araclari_sinama([&](const QString&, const QString&) {
            return QList<altyapi::ArsivAraci>{
                {sh, {"-c", "printf tam; echo 'ERROR: /tmp/x.rar : Is not archive' >&2; exit 1"}, {"-c", liste},
                 altyapi::ListeBicimi::tar}};
        });
        g = aa::genislet({yol("x.rar")}, FOTO);
        QVERIFY(g.yollar.isEmpty());
        QCOMPARE(notlar(g), QString("x.rar: 'x.rar' açılamadı — arşiv bozuk ya da RAR/7Z değil."));
        QCOMPARE(dosyalar(g.dizin), QStringList{});
        aa::temizle(g.dizin);

        altyapi::arsiv_araclari_sinama([&](const QString&, const QString&) {
            return QList<altyapi::ArsivAraci>{{sh, {"-c", "exit 0"}, {"-c", "echo ilk >&2; exit 2"}, altyapi::ListeBicimi::tar},
                                              {sh, {"-c", "exit 0"}, {"-c", "echo '  Unsupported Method  ' >&2; exit 2"}, altyapi::ListeBicimi::tar}};
        });
        g = aa::genislet({yol("x.rar")}, FOTO);
        QVERIFY(g.yollar.isEmpty());
        QCOMPARE(notlar(g), QString("x.rar: 'x.rar' açılamadı — bu arşivin biçimi ya da sıkıştırması desteklenmiyor; "
                                    "dosyaları ZIP olarak yeniden ekleyin."));
        aa::temizle(g.dizin);

        altyapi::arsiv_araclari_sinama([](const QString&, const QString&) { return QList<altyapi::ArsivAraci>{}; });
        g = aa::genislet({yol("x.rar")}, FOTO);
        QCOMPARE(notlar(g), QString("x.rar: 'x.rar' açmak için bu bilgisayarda araç bulunamadı (WinRAR ya da 7-Zip kurun "
                                    "veya arşivi ZIP yapın)."));
        aa::temizle(g.dizin);
    }

    // What a tool gives is written by this process, each member cut at the size its listing
    // gave: a tool that gives more than it listed (here without end) is stopped and its archive
    // refused, and no file ever grows past what the listing declared (a write beyond the
    // process's file limit would fail, and the note would be a different one). A tool that
    // gives less than it listed is no answer either.
    void arac_bildirdiginden_fazla_veremez_data() {
        QTest::addColumn<QString>("komut");
        QTest::newRow("sonsuz") << QString("yes");
        QTest::newRow("bir bayt fazla") << QString("printf 'abcdefghijklmnopq'");
        QTest::newRow("eksik") << QString("printf 'abcdefghijkl'");
    }
    void arac_bildirdiginden_fazla_veremez() {
        QFETCH(QString, komut);
        QFile r(yol("s.7z"));
        QVERIFY(r.open(QIODevice::WriteOnly));
        r.write("7z");
        r.close();
        const QString sh = QStandardPaths::findExecutable("sh");
        const QString liste =
            "printf '%s\\n' '-rw-r--r--  0 0 0 8 Dec 16 18:08 a.jpg' '-rw-r--r--  0 0 0 8 Dec 16 18:08 b.jpg'";
        altyapi::arsiv_araclari_sinama([&](const QString&, const QString&) {
            return QList<altyapi::ArsivAraci>{{sh, {"-c", komut}, {"-c", liste}, altyapi::ListeBicimi::tar}};
        });
        aa::Genisletme g;
        {
            // Room for the 12-byte list file the tool reads, less than two members together.
            const DosyaSiniri sinir(12);
            g = aa::genislet({yol("s.7z")}, FOTO);
        }
        QVERIFY(g.yollar.isEmpty());
        QCOMPARE(notlar(g), QString("s.7z: 's.7z' açılamadı — arşiv bozuk ya da RAR/7Z değil."));
        QCOMPARE(dosyalar(g.dizin), QStringList{});
        aa::temizle(g.dizin);

        // The same tool giving exactly what it listed: both members, in order.
        altyapi::arsiv_araclari_sinama([&](const QString&, const QString&) {
            return QList<altyapi::ArsivAraci>{{sh, {"-c", "printf 'abcdefghijklmnop'"}, {"-c", liste}, altyapi::ListeBicimi::tar}};
        });
        g = aa::genislet({yol("s.7z")}, FOTO);
        QCOMPARE(adlar(g.yollar), (QStringList{"a.jpg", "b.jpg"}));
        QFile b(g.yollar[1]);
        QVERIFY(b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), QByteArray("ijklmnop"));
        aa::temizle(g.dizin);
    }

    // A photo "a.png" beside members stored under a folder of the same name: every tool would
    // take the folder's content with the name, so the archive is refused with a sentence
    // before any tool is asked for a member, and nothing is written. The same for a name
    // that two members share.
    void ad_hem_dosya_hem_klasor_data() {
        QTest::addColumn<QString>("arac");
        QTest::newRow("7z") << QString("7z");
        QTest::newRow("bsdtar") << QString("bsdtar");
    }
    void ad_hem_dosya_hem_klasor() {
        QFETCH(QString, arac);
        const QString yedi = QStandardPaths::findExecutable("7z");
        if (yedi.isEmpty() || !arac_var(arac)) {
            if (qEnvironmentVariable("CI") == "true") QFAIL("7z ya da bsdtar kurulu değil");
            QSKIP("7z ya da bsdtar kurulu değil");
        }
        QDir(d_.path()).mkpath("k1/a.png");
        QDir(d_.path()).mkpath("k2");
        for (int i = 0; i < 8; ++i) {
            QFile f(yol(QString("k1/a.png/p%1.bin").arg(i)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(4 << 20));
        }
        QFile foto(yol("k2/a.png"));
        QVERIFY(foto.open(QIODevice::WriteOnly));
        foto.write("PNG");
        foto.close();
        QFile diger(yol("k1/b.png"));
        QVERIFY(diger.open(QIODevice::WriteOnly));
        diger.write("B");
        diger.close();
        for (const auto& [klasor, uyeler] : {std::pair<QString, QStringList>{"k1", {"a.png", "b.png"}}, {"k2", {"a.png"}}}) {
            QProcess p;
            p.setWorkingDirectory(yol(klasor));
            p.start(yedi, QStringList{"a", "-bd", yol("x.7z")} + uyeler);
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 0);
        }
        yalniz_araclar({arac});
        const aa::Genisletme g = aa::genislet({yol("x.7z")}, FOTO);
        QVERIFY(g.yollar.isEmpty());
        QCOMPARE(notlar(g), QString("x.7z: 'x.7z' alınmadı: içindeki 'a.png' adı hem bir dosyanın hem bir klasörün adı. "
                                    "Dosyaları ayrı adlarla ya da ZIP olarak yeniden ekleyin."));
        QCOMPARE(dosyalar(g.dizin), QStringList{});
        aa::temizle(g.dizin);

        // Two members of one name.
        QFile::remove(yol("y.tar"));
        QProcess t;
        t.setWorkingDirectory(yol("k2"));
        t.start(QStandardPaths::findExecutable("bsdtar"), {"-cf", yol("y.tar"), "a.png", "a.png"});
        QVERIFY(t.waitForFinished(60000));
        QCOMPARE(t.exitCode(), 0);
        QFile::remove(yol("y.7z"));
        QVERIFY(QFile::rename(yol("y.tar"), yol("y.7z")));
        const aa::Genisletme iki = aa::genislet({yol("y.7z")}, FOTO);
        QVERIFY(iki.yollar.isEmpty());
        QCOMPARE(notlar(iki), QString("y.7z: 'y.7z' alınmadı: içinde 'a.png' adıyla birden çok dosya var. Dosyaları ayrı "
                                      "adlarla ya da ZIP olarak yeniden ekleyin."));
        aa::temizle(iki.dizin);
    }

    // What the listing shows decides before the tool writes anything: absolute, ".." and device
    // entries and links are never named to the tool, and an archive over the limits is refused
    // without unpacking.
    void liste_once() {
        QFile r(yol("y.rar"));
        QVERIFY(r.open(QIODevice::WriteOnly));
        r.write("Rar!");
        r.close();
        const QString sh = QStandardPaths::findExecutable("sh");
        const QString isaret = yol("acildi");
        const QString liste =
            "printf '%s\\n' '-rw-r--r--  0 0 0 2 Dec 16 18:08 ../yukari.jpg' '-rw-r--r--  0 0 0 2 Dec 16 18:08 /mutlak.jpg' "
            "'-rw-r--r--  0 0 0 2 Dec 16 18:08 c:\\\\x.jpg' 'crw-r--r--  0 0 0 0 Dec 16 18:08 aygit.jpg' "
            "'lrwxrwxrwx  0 0 0 0 Dec 16 18:08 bag.jpg -> /etc/passwd' 'drwxr-xr-x  0 0 0 0 Dec 16 18:08 alt/' "
            "'-rw-r--r--  0 0 0 2 Dec 16 18:08 alt/i*yi [1].jpg'";
        // The tool gives its one photo only when the list file names exactly that member.
        const QString ac = QString("touch '%1'; [ \"$(tr '\\0' '\\n' < \"$1\")\" = 'alt/i\\*yi \\[1\\].jpg' ] && printf xy")
                               .arg(isaret);
        altyapi::arsiv_araclari_sinama([&](const QString&, const QString& secim) {
            return QList<altyapi::ArsivAraci>{{sh, {"-c", ac, "sh", secim}, {"-c", liste}, altyapi::ListeBicimi::tar}};
        });
        aa::Genisletme g = aa::genislet({yol("y.rar")}, FOTO);
        QCOMPARE(adlar(g.yollar), QStringList{"i_yi [1].jpg"});
        QCOMPARE(notlar(g), QString("y.rar: 1 dosya alındı, 5 dosya türü uygun olmadığı için atlandı."));
        aa::temizle(g.dizin);

        QFile::remove(isaret);
        QString buyuk = "printf '%s\\n'";
        for (int i = 0; i < 36; ++i) buyuk += QString(" '-rw-r--r--  0 0 0 62914560 Dec 16 18:08 f%1.jpg'").arg(i);
        altyapi::arsiv_araclari_sinama([&](const QString&, const QString& secim) {
            return QList<altyapi::ArsivAraci>{{sh, {"-c", ac, "sh", secim}, {"-c", buyuk}, altyapi::ListeBicimi::tar}};
        });
        g = aa::genislet({yol("y.rar")}, FOTO);
        QCOMPARE(notlar(g), QString("y.rar: 'y.rar' çok büyük (2 GB / 2000 dosya sınırı aşıldı)."));
        QVERIFY(!QFileInfo::exists(isaret));
        aa::temizle(g.dizin);
    }

    void liste_bicimleri() {
        const QByteArray yedi = "Path = x.7z\nType = 7z\n\n----------\nPath = d\nSize = 0\nAttributes = D drwxr-xr-x\n\n"
                                "Path = d/a b.png\nSize = 3\nAttributes = A -rw-r--r--\n\nPath = l.png\nSize = 11\n"
                                "Attributes = A lrwxrwxrwx\n\nPath = w.jpg\nSize = 5\nAttributes = A\n";
        const auto l = altyapi::liste_coz(altyapi::ListeBicimi::yedi, yedi);
        QVERIFY(l);
        QCOMPARE(l->size(), 4);
        QCOMPARE((*l)[1].ad, QString("d/a b.png"));
        QCOMPARE((*l)[1].boyut, qint64(3));
        QVERIFY((*l)[0].tur == altyapi::ArsivUyesi::Tur::klasor);
        QVERIFY((*l)[2].tur == altyapi::ArsivUyesi::Tur::baglanti);
        QVERIFY((*l)[3].tur == altyapi::ArsivUyesi::Tur::dosya);
        QVERIFY(!altyapi::liste_coz(altyapi::ListeBicimi::yedi, "7-Zip: cannot open"));
        QVERIFY(!altyapi::liste_coz(altyapi::ListeBicimi::tar, "bsdtar: Error opening archive"));
        const auto u = altyapi::liste_coz(altyapi::ListeBicimi::unrar, "  Name: a.jpg\n  Type: File\n  Size: 4\n\n  Name: b\n  Type: Directory\n");
        QVERIFY(u);
        QCOMPARE(u->size(), 2);
        QCOMPARE(u->first().boyut, qint64(4));
        QCOMPARE(altyapi::secim_icerigi(altyapi::ListeBicimi::tar, {"a*[b].jpg", "c.jpg"}), QByteArray("a\\*\\[b\\].jpg\0c.jpg\0", 19));
        QCOMPARE(altyapi::secim_icerigi(altyapi::ListeBicimi::yedi, {"a*.jpg"}), QByteArray("a*.jpg\n"));
    }

    // A zip's directory decides before anything is written. While it is read no file of this
    // process may pass 1 MiB, so a member streamed before the refusal would show as a write
    // failure: 40 members of 59 MiB together, or 10,000 photos, are refused untouched; a
    // member holding more than it declares is cut off there and its archive refused; links
    // and pipes are skipped for their kind, too large members counted apart.
    void zip_dizini_once_data() {
        QTest::addColumn<QString>("tanim");
        QTest::addColumn<QStringList>("beklenen");
        QTest::addColumn<QString>("not_");
        const QString buyuk = "b.zip: 'b.zip' çok büyük (2 GB / 2000 dosya sınırı aşıldı).";
        QTest::newRow("40 × 59 MiB") << R"([{"ad": "z.png", "sifir": 61865984, "adet": 40}])" << QStringList{} << buyuk;
        QTest::newRow("10.000 foto") << R"([{"ad": "z.png", "veri": "x", "adet": 10000}])" << QStringList{} << buyuk;
        QTest::newRow("boyutunu saklayan")
            << R"([{"ad": "a.png", "veri": "ok"}, {"ad": "yalan.png", "bas": "PNG", "sifir": 5242880, "bildirilen": 1000}])"
            << QStringList{} << "b.zip: 'b.zip' açılamadı — ZIP bozuk ya da ZIP değil.";
        QTest::newRow("bağlantı ve boru")
            << R"([{"ad": "z1.png", "veri": "foto"}, {"ad": "bag.png", "veri": "/etc/passwd", "kip": 41471},
                  {"ad": "boru.png", "veri": "", "kip": 4516}])"
            << QStringList{"z1.png"} << "b.zip: 1 dosya alındı, 2 dosya türü uygun olmadığı için atlandı.";
        QTest::newRow("büyük ayrı sayılır")
            << R"([{"ad": "z1.png", "veri": "foto"}, {"ad": "dev.png", "veri": "x", "bildirilen": 62914561},
                  {"ad": "not.txt", "veri": "x"}])"
            << QStringList{"z1.png"}
            << "b.zip: 1 dosya alındı; 1 dosya türü uygun olmadığı için, 1 dosya 60 MB'tan büyük olduğu için atlandı.";
        QTest::newRow("yalnız büyük") << R"([{"ad": "dev.png", "veri": "x", "bildirilen": 62914561}])" << QStringList{}
                                      << "b.zip: Arşivde uygun dosya yok (PNG JPG JPEG WEBP GIF). 1 dosya 60 MB'tan büyük "
                                         "olduğu için atlandı.";
    }
    void zip_dizini_once() {
        QFETCH(QString, tanim);
        QFETCH(QStringList, beklenen);
        QFETCH(QString, not_);
        QString hata;
        if (!python(ZIP_YAZICI, {yol("b.zip"), tanim}, hata)) QFAIL(qPrintable(hata));
        QVERIFY(QFileInfo(yol("b.zip")).size() < (4 << 20));
        aa::Genisletme g;
        {
            const DosyaSiniri sinir(1 << 20);
            g = aa::genislet({yol("b.zip")}, FOTO);
        }
        QCOMPARE(notlar(g), not_);
        QCOMPARE(adlar(g.yollar), beklenen);
        QCOMPARE(dosyalar(g.dizin).size(), beklenen.size());
        aa::temizle(g.dizin);
    }

    // The limits hold for one expansion as a whole: two archives of 800 photos are taken, a
    // third is refused with its own sentence, and nothing of it stays in the work folder.
    void okuma_siniri() {
        QString hata;
        for (const QString& ad : QStringList{"bir.zip", "iki.zip", "uc.zip"})
            if (!python(ZIP_YAZICI, {yol(ad), R"([{"ad": "z.png", "veri": "x", "adet": 800}])"}, hata)) QFAIL(qPrintable(hata));
        const aa::Genisletme g = aa::genislet({yol("bir.zip"), yol("iki.zip"), yol("uc.zip"), "d.png"}, FOTO);
        QCOMPARE(g.yollar.size(), 1601);
        QCOMPARE(g.yollar.last(), QString("d.png"));
        QCOMPARE(notlar(g), QString("uc.zip: 'uc.zip' alınmadı: seçilen arşivler birlikte 2 GB / 2000 dosya sınırını aşıyor."));
        QCOMPARE(dosyalar(g.dizin).size(), 1600);
        aa::temizle(g.dizin);
    }

    // A 7z whose contents (or also names) are encrypted is refused by its own sentence and
    // nothing of it is kept, whichever tools this computer has.
    void sifreli_yedi_z_data() {
        QTest::addColumn<QStringList>("secenek");
        QTest::addColumn<QStringList>("araclar");
        QTest::newRow("içerik") << QStringList{"-pX"} << QStringList{"bsdtar", "7z"};
        QTest::newRow("içerik, yalnız bsdtar") << QStringList{"-pX"} << QStringList{"bsdtar"};
        QTest::newRow("içerik, yalnız 7z") << QStringList{"-pX"} << QStringList{"7z"};
        QTest::newRow("adlar da") << QStringList{"-pX", "-mhe=on"} << QStringList{"bsdtar", "7z"};
        QTest::newRow("adlar da, yalnız bsdtar") << QStringList{"-pX", "-mhe=on"} << QStringList{"bsdtar"};
    }
    void sifreli_yedi_z() {
        QFETCH(QStringList, secenek);
        QFETCH(QStringList, araclar);
        for (const QString& a : QStringList{"7z", "bsdtar"})
            if (!arac_var(a)) QFAIL(qPrintable(a + " kurulu değil"));
        QDir(d_.path()).mkpath("k");
        for (const QString& ad : QStringList{"z1.png", "z2.jpg"}) {
            QFile f(yol("k/" + ad));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(69, 'P'));
        }
        QProcess p;
        p.setWorkingDirectory(yol("k"));
        p.start(QStandardPaths::findExecutable("7z"), QStringList{"a", "-bd", "-y"} + secenek + QStringList{yol("e.7z"), "."});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        yalniz_araclar(araclar);
        const aa::Genisletme g = aa::genislet({yol("e.7z")}, FOTO);
        QCOMPARE(notlar(g), QString("e.7z: 'e.7z' şifreli; şifresini açıp yeniden ekleyin."));
        QVERIFY(g.yollar.isEmpty());
        QCOMPARE(dosyalar(g.dizin), QStringList{});
        aa::temizle(g.dizin);
    }

    // A tar handed over under a RAR name, whose links, pipe and devices are named like photos:
    // only the regular photo is taken, through every listing the tools give.
    void baglanti_ve_aygitlar_data() {
        QTest::addColumn<QStringList>("araclar");
        QTest::addColumn<bool>("foto");
        QTest::addColumn<QString>("not_");
        const QString bes = "t.rar: 1 dosya alındı, 5 dosya türü uygun olmadığı için atlandı.";
        QTest::newRow("bsdtar ve 7z") << QStringList{"bsdtar", "7z"} << true << bes;
        QTest::newRow("yalnız bsdtar") << QStringList{"bsdtar"} << true << bes;
        QTest::newRow("yalnız 7z") << QStringList{"7z"} << true << bes;
        QTest::newRow("fotosuz, yalnız 7z") << QStringList{"7z"} << false
                                           << "t.rar: Arşivde uygun dosya yok (PNG JPG JPEG WEBP GIF).";
    }
    void baglanti_ve_aygitlar() {
        QFETCH(QStringList, araclar);
        QFETCH(bool, foto);
        QFETCH(QString, not_);
        for (const QString& a : araclar)
            if (!arac_var(a)) QFAIL(qPrintable(a + " kurulu değil"));
        QString hata;
        if (!python(TAR_YAZICI, {yol("t.rar"), foto ? "foto" : "yok"}, hata)) QFAIL(qPrintable(hata));
        yalniz_araclar(araclar);
        const aa::Genisletme g = aa::genislet({yol("t.rar")}, FOTO);
        QCOMPARE(notlar(g), not_);
        QCOMPARE(adlar(g.yollar), foto ? QStringList{"z1.png"} : QStringList{});
        const QStringList d = dosyalar(g.dizin);
        QCOMPARE(d.size(), foto ? 1 : 0);
        if (foto) {
            QFile f(g.yollar[0]);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("PNG1"));
            QVERIFY(!QFileInfo(g.yollar[0]).isSymLink());
        }
        aa::temizle(g.dizin);
    }

    // What the tools print stays out of the user's sentence: a file that is no archive reads
    // as damaged, by the archive's own name.
    void arac_metni_kullaniciya_gitmez() {
        for (const QString& a : QStringList{"7z", "bsdtar"})
            if (!arac_var(a)) QFAIL(qPrintable(a + " kurulu değil"));
        QFile f(yol("07a_cop.rar"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 300; ++i) f.putChar(char((i * 73 + 11) & 0xff));
        f.close();
        const aa::Genisletme g = aa::genislet({yol("07a_cop.rar")}, FOTO);
        QCOMPARE(notlar(g), QString("07a_cop.rar: '07a_cop.rar' açılamadı — arşiv bozuk ya da RAR/7Z değil."));
        QVERIFY(g.yollar.isEmpty());
        aa::temizle(g.dizin);
    }

    // A member with nothing in it — no byte, or zero bytes only in its first 4 KB — is never
    // written to the work folder, whether the zip reader or a tool (7z, bsdtar) opens it: it
    // comes back as a note naming it, and the work folder holds only the members taken. A
    // member whose beginning holds anything besides zeros is taken. The empty files are named
    // first. The archives are tiny: the zero members compress to almost nothing.
    void bos_uyeler_data() {
        QTest::addColumn<QString>("arac");
        QTest::addColumn<QStringList>("uyeler");  // name=content; "0" is 1 MiB of zero bytes, nothing is an empty file
        QTest::addColumn<QStringList>("beklenen");
        QTest::addColumn<QString>("not_");
        const QString BOS = "Dosya boş (0 bayt) — okunacak bir şey yok; belgenin asıl dosyasını yeniden ekleyin.";
        const QString SIFIR = "Dosyanın içi boş (yalnız sıfır baytlar) — yarım kalmış bir kopya olabilir; belgenin asıl dosyasını "
                              "yeniden ekleyin.";
        const QStringList karisik{"a.png=PNG-veri", "s.png=0", "b0.jpg=", "b1.jpg=", "ara.png=~"};
        for (const char* arac : {"zip", "7z", "bsdtar"}) {
            const QString z = QString(arac) == "zip" ? "z.zip" : "z.7z";
            QTest::addRow("%s, karışık", arac) << QString(arac) << karisik << QStringList{"a.png", "ara.png"}
                                               << z + ": 'b0.jpg', 'b1.jpg' alınmadı: " + BOS + "\n" + z + ": 's.png' alınmadı: " + SIFIR;
            QTest::addRow("%s, yalnız boşlar", arac) << QString(arac) << QStringList{"b.jpg=", "s.png=0"} << QStringList{}
                                                     << z + ": 'b.jpg' alınmadı: " + BOS + "\n" + z + ": 's.png' alınmadı: " + SIFIR;
        }
        QStringList yedi;
        for (int i = 0; i < 7; ++i) yedi << QStringLiteral("b%1.jpg=0").arg(i);
        QTest::newRow("zip, yedi sıfır dolu") << QString("zip") << yedi << QStringList{}
                                              << "z.zip: 'b0.jpg', 'b1.jpg', 'b2.jpg', 'b3.jpg', 'b4.jpg' ve 2 dosya daha alınmadı: " + SIFIR;
    }
    void bos_uyeler() {
        QFETCH(QString, arac);
        QFETCH(QStringList, uyeler);
        QFETCH(QStringList, beklenen);
        QFETCH(QString, not_);
        const auto icerik = [](const QString& t) {
            // "~": 100 zero bytes, then the data
            return t == "0" ? QByteArray(1 << 20, '\0') : t == "~" ? QByteArray(100, '\0') + "PNG" : t.toUtf8();
        };
        QString arsiv;
        if (arac == "zip") {
            QList<Uye> l;
            for (const QString& u : uyeler) {
                const QString t = u.section('=', 1);
                l.append(t == "0" ? Uye{u.section('=', 0, 0).toUtf8(), {}, false, false, 1 << 20} : Uye{u.section('=', 0, 0).toUtf8(), icerik(t)});
            }
            arsiv = yol("z.zip");
            QVERIFY(zip_yaz(arsiv, l));
        } else {
            const QString yedi = QStandardPaths::findExecutable("7z");
            if (yedi.isEmpty() || !arac_var(arac)) {
                if (qEnvironmentVariable("CI") == "true") QFAIL("7z ya da bsdtar kurulu değil");
                QSKIP("7z ya da bsdtar kurulu değil");
            }
            QTemporaryDir kaynak;
            QStringList adlar_;
            for (const QString& u : uyeler) {
                QFile f(kaynak.filePath(u.section('=', 0, 0)));
                QVERIFY(f.open(QIODevice::WriteOnly));
                QVERIFY(f.write(icerik(u.section('=', 1))) >= 0);
                adlar_ << u.section('=', 0, 0);
            }
            arsiv = yol("z.7z");
            QFile::remove(arsiv);
            QProcess p;
            p.setWorkingDirectory(kaynak.path());
            p.start(yedi, QStringList{"a", arsiv} + adlar_);
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 0);
            QVERIFY2(QFileInfo(arsiv).size() < 64 * 1024, qPrintable(QString::number(QFileInfo(arsiv).size())));
            yalniz_araclar({arac});
        }
        const aa::Genisletme g = aa::genislet({arsiv}, FOTO);
        QStringList alinan = adlar(g.yollar);
        alinan.sort();
        QCOMPARE(alinan, beklenen);
        // Nothing else was ever written into the work folder.
        QStringList calisma = adlar(dosyalar(g.dizin));
        calisma.sort();
        QCOMPARE(calisma, beklenen);
        QCOMPARE(notlar(g), not_);
        aa::temizle(g.dizin);
    }

    // Work folders a crash left behind for more than a day go at the next expansion.
    void eski_klasorler() {
        altyapi::sistem_kullanici_adi_yerine(QStringLiteral("h7 sinama"));
        const QString kok = QDir(QDir::tempPath()).filePath("Kalemto-h7_sinama/ArsivAcma");
        QVERIFY(QDir().mkpath(kok + "/arsiv_eski"));
        QCOMPARE(QProcess::execute("touch", {"-d", "2 days ago", kok + "/arsiv_eski"}), 0);
        QVERIFY(zip_yaz(yol("z.zip"), {{"a.jpg", "1"}}));
        const aa::Genisletme g = aa::genislet({yol("z.zip")}, FOTO);
        QVERIFY(!QFileInfo::exists(kok + "/arsiv_eski"));
        QVERIFY(QFileInfo(g.dizin).isDir());
        QVERIFY(g.dizin.startsWith(kok + "/"));
        QCOMPARE(QFileInfo(kok).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        aa::temizle(g.dizin);

        // A user root that is a link (someone else may have laid it) is never used.
        altyapi::sistem_kullanici_adi_yerine(QStringLiteral("h7 bag"));
        const QString bag = QDir(QDir::tempPath()).filePath("Kalemto-h7_bag");
        QFile::remove(bag);
        QVERIFY(QFile::link(d_.path(), bag));
        bool reddedildi = false;
        try {
            aa::genislet({yol("z.zip")}, FOTO);
        } catch (const std::runtime_error&) {
            reddedildi = true;
        }
        QFile::remove(bag);
        QVERIFY(reddedildi);
        QVERIFY(!QFileInfo::exists(d_.path() + "/ArsivAcma"));
    }
};

QTEST_GUILESS_MAIN(TstArsivAcici)
#include "tst_arsiv_acici.moc"
