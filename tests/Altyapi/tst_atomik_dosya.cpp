#include "Altyapi/atomik_dosya.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

using altyapi::SistemHatasi;

namespace {

QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool yaz(const QString& yol, const QByteArray& b, int yas_sn = 0) {
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.flush()) return false;
    return !yas_sn || f.setFileTime(QDateTime::currentDateTime().addSecs(-yas_sn), QFileDevice::FileModificationTime);
}

// Another process's writer holding its temporary: an exclusive lock on the file, as the
// atomic writer takes it.
class TutulanDosya {
public:
    explicit TutulanDosya(const QString& yol) {
#ifdef Q_OS_UNIX
        fd_ = ::open(QFile::encodeName(yol).constData(), O_RDWR);
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
#else
        Q_UNUSED(yol);
#endif
    }
    ~TutulanDosya() {
#ifdef Q_OS_UNIX
        if (fd_ >= 0) ::close(fd_);
#endif
    }
    bool tutuyor() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace

class TstAtomikDosya : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every write has a name of its own beside the target, after the caller's temporary name.
    void her_yazimin_kendi_gecicisi_data() {
        QTest::addColumn<QString>("ek");
        QTest::newRow(".tmp") << ".tmp";
        QTest::newRow(".yeni") << ".yeni";
    }
    void her_yazimin_kendi_gecicisi() {
        QFETCH(QString, ek);
        QTemporaryDir d;
        const QString hedef = d.filePath("kayit.json");
        QVERIFY(yaz(hedef, "eski"));
        QStringList adlar;
        for (int i = 0; i < 2; ++i) {
            const auto r = altyapi::atomik_yaz(hedef, "yeni", ek, [&](const QString& g, const QString& h) {
                adlar << g;
                // The content is complete in the temporary file; the target is still the old one.
                if (oku(g) != "yeni" || oku(h) != "eski") return SistemHatasi(QStringLiteral("beklenmeyen içerik"));
                return altyapi::yerine_koy_ayrintili(g, h);
            });
            QVERIFY2(r, qPrintable(r.hata));
            QCOMPARE(oku(hedef), QByteArray("yeni"));
            QVERIFY(yaz(hedef, "eski"));
        }
        const QRegularExpression bicim(QRegularExpression::anchoredPattern(QRegularExpression::escape(hedef + ek) + "\\.[a-z0-9]{10}"));
        QCOMPARE(adlar.size(), 2);
        QVERIFY2(bicim.match(adlar[0]).hasMatch(), qPrintable(adlar[0]));
        QVERIFY2(bicim.match(adlar[1]).hasMatch(), qPrintable(adlar[1]));
        QVERIFY(adlar[0] != adlar[1]);
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kayit.json"});
    }

    // What earlier writers left is cleared by the next writer of the same target, their unique
    // temporaries by the next writer into the folder; what a live writer holds, what is too
    // fresh to judge without a lock and other files stay.
    void birakilan_geciciler_temizlenir_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("yas_sn");
        QTest::addColumn<bool>("tutulan");
        QTest::addColumn<bool>("kalir");
        QTest::newRow("kimsenin tutmadigi gecici") << "rapor.txt.tmp.k3j9x0aa2b" << 0 << false << false;
        QTest::newRow("yazicisi canli gecici") << "rapor.txt.tmp.k3j9x0aa2b" << 0 << true << true;
        QTest::newRow("yazicisi canli eski gecici") << "rapor.txt.tmp.k3j9x0aa2b" << 600 << true << true;
        QTest::newRow("eski duz ad") << "rapor.txt.tmp" << 300 << false << false;
        QTest::newRow("taze duz ad") << "rapor.txt.tmp" << 0 << false << true;
        QTest::newRow("eski kutuphane artigi") << "rapor.txt.tmp.Ab3xYz" << 300 << false << false;
        QTest::newRow("taze kutuphane artigi") << "rapor.txt.tmp.Ab3xYz" << 0 << false << true;
        QTest::newRow("baska dosya") << "rapor.txt.tmpl" << 300 << false << true;
        // The unheld temporaries of the folder's other writers (a killed one's) go as well.
        QTest::newRow("baska ekin gecicisi") << "rapor.txt.yeni.k3j9x0aa2b" << 300 << false << false;
        QTest::newRow("baska hedefin gecicisi") << "rapor.txt.eski.tmp.k3j9x0aa2b" << 300 << false << false;
        QTest::newRow("baska hedefin taze gecicisi") << "virman_defteri.json.tmp.k3j9x0aa2b" << 0 << false << false;
        QTest::newRow("baska hedefin canli gecicisi") << "virman_defteri.json.tmp.k3j9x0aa2b" << 0 << true << true;
        QTest::newRow("baska hedefin kutuphane artigi") << "virman_defteri.json.tmp.Ab3xYz" << 300 << false << true;
        QTest::newRow("bilinmeyen ekli dosya") << "rapor.son.k3j9x0aa2b" << 300 << false << true;
    }
    void birakilan_geciciler_temizlenir() {
        QFETCH(QString, ad);
        QFETCH(int, yas_sn);
        QFETCH(bool, tutulan);
        QFETCH(bool, kalir);
#ifndef Q_OS_UNIX
        if (!yas_sn) QSKIP("a fresh temporary is judged by its lock here only");
#endif
        QTemporaryDir d;
        const QString hedef = d.filePath("rapor.txt");
        const QString artik = d.filePath(ad);
        QVERIFY(yaz(artik, "yarım", yas_sn));
        std::optional<TutulanDosya> tutan;
        if (tutulan) {
            tutan.emplace(artik);
            QVERIFY(tutan->tutuyor());
        }
        const auto r = altyapi::atomik_yaz(hedef, "yeni");
        QVERIFY2(r, qPrintable(r.hata));
        QCOMPARE(oku(hedef), QByteArray("yeni"));
        QCOMPARE(QFileInfo::exists(artik), kalir);
        if (kalir) QCOMPARE(oku(artik), QByteArray("yarım"));
        QStringList beklenen{"rapor.txt"};
        if (kalir) beklenen << ad;
        beklenen.sort();
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), beklenen);
    }

    // A failed write says what kind of refusal it was and why, and leaves nothing behind.
    void basarisizligin_turu_data() {
        QTest::addColumn<int>("hal");
        QTest::addColumn<bool>("tutuluyor");
        QTest::newRow("hedef adinda klasor") << 0 << false;
        QTest::newRow("duz dosyanin altinda yol") << 1 << false;
        QTest::newRow("tutulan hedef") << 2 << true;
        QTest::newRow("turu bilinmeyen ret") << 3 << false;
    }
    void basarisizligin_turu() {
        QFETCH(int, hal);
        QFETCH(bool, tutuluyor);
        QTemporaryDir d;
        QString hedef = d.filePath("cikti.xlsx");
        altyapi::YerDegistirici yd;
        if (hal == 0) QVERIFY(QDir(d.path()).mkdir("cikti.xlsx"));
        if (hal == 1) {
            QVERIFY(yaz(d.filePath("dosya"), "x"));
            hedef = d.filePath("dosya/alt/cikti.xlsx");
        }
        if (hal == 2)
            yd = [](const QString&, const QString&) { return SistemHatasi(SistemHatasi::Tur::Tutuluyor, QStringLiteral("paylaşım ihlali")); };
        if (hal == 3) yd = [](const QString&, const QString&) { return QStringLiteral("disk dolu"); };
        const QStringList once = QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const altyapi::YazmaSonucu r = altyapi::atomik_yaz(hedef, "yeni", ".tmp", yd);
        QVERIFY(!r);
        QCOMPARE(r.tutuluyor(), tutuluyor);
        QVERIFY(r.tur != SistemHatasi::Tur::Yok);
        QVERIFY(!r.hata.isEmpty());
        if (hal == 1) QVERIFY2(r.hata.contains(QStringLiteral("klasör oluşturulamadı")), qPrintable(r.hata));
        if (hal == 2) QCOMPARE(r.hata, QStringLiteral("paylaşım ihlali"));
        if (hal == 3) QCOMPARE(r.hata, QStringLiteral("disk dolu"));
        QCOMPARE(QDir(d.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), once);
        if (hal == 0) QVERIFY(QFileInfo(hedef).isDir());
    }

    // Written in pieces: until `tamamla` the target is untouched, and a writer dropped
    // before it leaves no file.
    void parca_parca_yazma() {
        QTemporaryDir d;
        const QString hedef = d.filePath("a.bin");
        QVERIFY(yaz(hedef, "eski"));
        {
            altyapi::AtomikYazici y(hedef);
            QVERIFY(y.ac());
            QVERIFY(y.yaz("0123456789"));
            QVERIFY(y.konuma_git(2));
            QVERIFY(y.yaz("ab"));
            QCOMPARE(y.konum(), qint64(4));
            QCOMPARE(y.boyut(), qint64(10));
            QCOMPARE(oku(hedef), QByteArray("eski"));
            QVERIFY(y.tamamla());
        }
        QCOMPARE(oku(hedef), QByteArray("01ab456789"));
        {
            altyapi::AtomikYazici y(hedef);
            QVERIFY(y.ac());
            QVERIFY(y.yaz("yarım"));
        }
        QCOMPARE(oku(hedef), QByteArray("01ab456789"));
        QCOMPARE(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.bin"});
    }
};

QTEST_GUILESS_MAIN(TstAtomikDosya)
#include "tst_atomik_dosya.moc"
