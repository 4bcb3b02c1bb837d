// Data-folder move: skip lists, copies with their times, renamed old folders, refusals,
// one unreadable file stopping the move, targets that already hold other files, and the old
// folders given their names back when the new root is refused after the copy.
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/tasima.h"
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

void yaz(const QString& yol, const QByteArray& icerik) { test_destek::dosya_yaz(yol, icerik); }

// Reads a file back as raw bytes, so the contents of a copy can be compared without any text
// decoding.
QByteArray oku(const QString& yol) { return test_destek::dosya_oku(yol); }

// Lists the files below a folder as relative paths, so the same expected list works for the old
// and the new root. Folders do not show up, so an empty one goes unnoticed here.
QStringList agac(const QString& kok) {
    QStringList l;
    // Hidden entries are asked for so that a wrongly copied dot file, such as .velon_kilit.json,
    // would appear in the list and fail the comparison.
    QDirIterator it(kok, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) l << QDir(kok).relativeFilePath(it.next());
    // QDirIterator promises no order. Sorting makes the result comparable with a fixed list.
    l.sort();
    return l;
}

// Names of the direct sub-folders, sorted by name. The tests use it to see whether a top folder
// kept its name or was given a .Tasindi_ one.
QStringList klasorler(const QString& kok) {
    return QDir(kok).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Every test works on a temporary root of its own: eski() is the data root that is moved, yeni()
// the target beside it. The hooks installed through tasima and ayarlar are not held by this
// object, so init() and cleanup() have to clear them.
class TstTasima : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    QString eski() const { return kok_->veri_koku(); }
    QString yeni() const { return kok_->yol("yeni"); }

    // Builds an old root in which exactly four files are to be moved: fis.xlsx, ekstre.pdf,
    // bankalar.json and a.pdf. The other files under Firmalar each meet a skip rule, and Baska is
    // not one of the moved folders. The counts in the tests rest on this, so a file added here
    // changes them.
    void fikstur() {
        yaz(eski() + "/Firmalar/ACME/Fis_Raporu/fis.xlsx", "fis");
        yaz(eski() + "/Firmalar/ACME/Muavin/muavin.xlsx", "muavin");
        yaz(eski() + "/Firmalar/ACME/Banka_Ekstresi/.Arsiv/eski.pdf", "arsiv");
        // A skipped folder deeper in the tree and in capitals: the rule has to hold at every depth
        // and whatever the case.
        yaz(eski() + "/Firmalar/ACME/Banka_Ekstresi/102.01/MUAVIN/x.xlsx", "muavin");
        yaz(eski() + "/Firmalar/ACME/Banka_Ekstresi/ekstre.pdf", "ekstre");
        yaz(eski() + "/Firmalar/ACME/Thumbs.db", "t");
        yaz(eski() + "/Firmalar/ACME/gecici.TMP", "t");
        yaz(eski() + "/Firmalar/ACME/~$fis.xlsx", "t");
        yaz(eski() + "/Firmalar/.velon_kilit.json", "{}");
        yaz(eski() + "/Kutuphane/bankalar.json", "{\"b\": 1}");
        yaz(eski() + "/Gelen_Ekstreler/Islendi/a.pdf", "gelen");
        yaz(eski() + "/Baska/dokunulmaz.txt", "x");
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so no test sees the folders
    // another one left.
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        QVERIFY(kok_->gecerli());
        tasima::okuma_denetcisi_koy({});
    }
    // Runs after a failed check as well. That is why the hooks are cleared here, even though some
    // tests also clear them on their own way out.
    void cleanup() {
        tasima::okuma_denetcisi_koy({});
        ayarlar::yazma_denetcisi_koy({});
        kok_.reset();
    }

    // Each row gives a name, whether it stands for a folder, and whether the move skips it. Mixed
    // case in the names shows that the comparison ignores case.
    void atlama_listeleri_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("klasor");
        QTest::addColumn<bool>("atlanir");
        QTest::newRow("Muavin klasoru") << "Muavin" << true << true;
        QTest::newRow(".ARSIV klasoru") << ".ARSIV" << true << true;
        // The same name as in the first row, now as a file: the folder list must not be applied to
        // files, so this one is moved.
        QTest::newRow("Muavin dosya adi") << "Muavin" << false << false;
        QTest::newRow("olagan klasor") << "Fis_Raporu" << true << false;
        QTest::newRow("thumbs.db") << "Thumbs.DB" << false << true;
        QTest::newRow("desktop.ini") << "desktop.ini" << false << true;
        QTest::newRow("yazma denemesi") << ".yazma_denemesi" << false << true;
        QTest::newRow("kilit dosyasi") << ".velon_kilit.json" << false << true;
        QTest::newRow(".tmp") << "x.TMP" << false << true;
        QTest::newRow(".crdownload") << "x.crdownload" << false << true;
        QTest::newRow(".part") << "x.Part" << false << true;
        QTest::newRow(".onbellek") << "analiz.onbellek" << false << true;
        QTest::newRow("~$") << "~$fis.xlsx" << false << true;
        QTest::newRow("olagan dosya") << "fis.xlsx" << false << false;
    }
    void atlama_listeleri() {
        QFETCH(QString, ad);
        QFETCH(bool, klasor);
        QFETCH(bool, atlanir);
        QCOMPARE(tasima::atlanir_mi(ad, klasor), atlanir);
    }

    // The full successful move: the summary first, then the copy with its progress calls, the time
    // stamps, and last the renamed old folders.
    void tasima_basarili() {
        fikstur();
        // A time well in the past, so that a copy stamped with the current time cannot be mistaken
        // for one that kept the original time.
        const QDateTime eski_zaman = QDateTime::currentDateTime().addDays(-30);
        {
            // setFileTime works on an open file. The inner block closes it again before the move,
            // which has to copy the file and rename the folder above it.
            QFile f(eski() + "/Firmalar/ACME/Fis_Raporu/fis.xlsx");
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(eski_zaman, QFileDevice::FileModificationTime));
        }
        // Taken before the move, because afterwards the old folders no longer carry the names that
        // are looked for.
        const auto oz = tasima::ozet(eski());
        QCOMPARE(oz.first, 4);
        // The bytes of the four moved files: "fis" 3, "ekstre" 6, the JSON text 8 and "gelen" 5,
        // which makes 22.
        QCOMPARE(oz.second, qint64(3 + 6 + 8 + 5));
        QList<QPair<int, int>> adimlar;
        QDir().mkpath(yeni());
        // The callback receives the number of files handled so far and the total.
        const auto s = tasima::tasi(eski(), yeni(), [&](int a, int b) { adimlar.append({a, b}); });
        QCOMPARE(s.dosya, 4);
        QCOMPARE(s.bayt, oz.second);
        QVERIFY(s.hatalar.isEmpty());
        // One call per file, and the total is already 4 at the first call, so the files are
        // counted before the copying starts.
        QCOMPARE(adimlar, (QList<QPair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
        // The complete list, not a sample: a skipped file that was copied after all would make it
        // longer.
        QCOMPARE(agac(yeni()), (QStringList{"Firmalar/ACME/Banka_Ekstresi/ekstre.pdf", "Firmalar/ACME/Fis_Raporu/fis.xlsx",
                                            "Gelen_Ekstreler/Islendi/a.pdf", "Kutuphane/bankalar.json"}));
        QCOMPARE(oku(yeni() + "/Kutuphane/bankalar.json"), QByteArray("{\"b\": 1}"));
        // Compared in whole seconds, since file systems differ in how finely they store a
        // modification time.
        QCOMPARE(QFileInfo(yeni() + "/Firmalar/ACME/Fis_Raporu/fis.xlsx").lastModified().toSecsSinceEpoch(),
                 eski_zaman.toSecsSinceEpoch());
        // no Ofis in the old root: the other three get a new name, nothing is deleted
        QCOMPARE(s.eski_adlar.size(), 3);
        // The new name is the old one plus a stamp of eight and six digits. Anchoring at both ends
        // rules out any further suffix.
        const QRegularExpression ad("^(Firmalar|Kutuphane|Gelen_Ekstreler)\\.Tasindi_[0-9]{8}_[0-9]{6}$");
        for (const QString& e : s.eski_adlar) {
            // The folders are renamed in place, so each one still lies directly in the old root.
            QCOMPARE(QFileInfo(e).absolutePath(), QDir(eski()).absolutePath());
            QVERIFY2(ad.match(QFileInfo(e).fileName()).hasMatch(), qPrintable(e));
        }
        // The entry for Firmalar comes first in the list. The next check builds its path on that.
        QVERIFY(QFileInfo(s.eski_adlar.first()).fileName().startsWith("Firmalar."));
        // Muavin was left out of the copy, so the renamed folder holds the only one there is. This
        // is why the old folders must be kept.
        QVERIFY(QFile::exists(s.eski_adlar.first() + "/ACME/Muavin/muavin.xlsx"));
        QVERIFY(!QFileInfo::exists(eski() + "/Firmalar"));
        QCOMPARE(oku(eski() + "/Baska/dokunulmaz.txt"), QByteArray("x"));
    }
    // A file that cannot be read stops the move after the copying and before the renaming, and a
    // second attempt may build on the copies already made.
    void okunamayan_dosya_tasimayi_durdurur() {
        fikstur();
        // The hook stands in for a file held by another program: the text it returns is the reason
        // for the failure, an empty string lets the read go ahead.
        tasima::okuma_denetcisi_koy([](const QString& yol) {
            return yol.endsWith("ekstre.pdf") ? QStringLiteral("Erişim engellendi") : QString();
        });
        int cagri = 0;
        try {
            tasima::tasi(eski(), yeni(), [&](int, int) { ++cagri; });
            QFAIL("DegerHatasi bekleniyordu");
        } catch (const DegerHatasi& e) {
            // The sentence names the file relative to the old root, with the platform's
            // separators, and puts the hook's text after it in brackets.
            QCOMPARE(e.cumle(), QStringLiteral("1 dosya kopyalanamadı — taşıma yapılmadı, program eski klasörle çalışmaya "
                                               "devam ediyor.\n\nİlk dosyalar:\n") +
                                    QDir::toNativeSeparators("Firmalar/ACME/Banka_Ekstresi/ekstre.pdf") +
                                    " (Erişim engellendi)");
        }
        QCOMPARE(cagri, 4);  // every other file was still tried
        // No folder carries a .Tasindi_ name, so the program can go on working with the old root.
        QCOMPARE(klasorler(eski()), (QStringList{"Baska", "Firmalar", "Gelen_Ekstreler", "Kutuphane"}));
        QCOMPARE(agac(yeni()).size(), 3);  // the copies made stay in the new root
        // tried again once the file can be read: the copies already made are no conflict
        tasima::okuma_denetcisi_koy({});
        const auto s = tasima::tasi(eski(), yeni());
        // The three files copied at the first attempt are counted again along with the one that
        // failed, so the result describes the whole move and not just the remainder.
        QCOMPARE(s.dosya, 4);
        QCOMPARE(s.eski_adlar.size(), 3);
    }
    // A file of the same name but with other contents in the target refuses the move. It differs
    // from the retry above, where the contents are equal.
    void hedefteki_farkli_dosyanin_uzerine_yazilmaz() {
        fikstur();
        yaz(yeni() + "/Firmalar/ACME/Fis_Raporu/fis.xlsx", "başka bilgisayarın fişi");
        try {
            tasima::tasi(eski(), yeni());
            QFAIL("DegerHatasi bekleniyordu");
        } catch (const DegerHatasi& e) {
            QVERIFY2(e.cumle().startsWith("Yeni klasörde aynı adlı, içeriği farklı 1 dosya var — taşıma yapılmadı"),
                     qPrintable(e.cumle()));
            // The path closes the sentence and is relative, so the user can find the file in
            // either root.
            QVERIFY(e.cumle().endsWith(QDir::toNativeSeparators("Firmalar/ACME/Fis_Raporu/fis.xlsx")));
        }
        QCOMPARE(oku(yeni() + "/Firmalar/ACME/Fis_Raporu/fis.xlsx"), QByteArray("başka bilgisayarın fişi"));
        // The target still holds just its own file. The comparison therefore happens before the
        // first copy: with fis.xlsx in conflict, the other three files were not copied either.
        QCOMPARE(agac(yeni()), QStringList{"Firmalar/ACME/Fis_Raporu/fis.xlsx"});
        QCOMPARE(klasorler(eski()), (QStringList{"Baska", "Firmalar", "Gelen_Ekstreler", "Kutuphane"}));
    }
    // Targets that are refused because of where they lie, followed by one that looks similar and
    // is accepted.
    void reddedilen_hedefler() {
        fikstur();
        // Expects a refusal with exactly the given sentence. Reaching QFAIL means that the move
        // went through.
        auto reddeder = [&](const QString& hedef, const QString& cumle) {
            try {
                tasima::tasi(eski(), hedef);
                QFAIL("DegerHatasi bekleniyordu");
            } catch (const DegerHatasi& e) {
                QCOMPARE(e.cumle(), cumle);
            }
        };
        reddeder(eski(), "Yeni klasör şu anki veri klasörüyle aynı.");
        // The same folder written differently. The paths have to be normalised before they are
        // compared, as a plain text comparison would let this one pass.
        reddeder(eski() + "/./", "Yeni klasör şu anki veri klasörüyle aynı.");
        // A target in here would be copied into itself and then be renamed together with its
        // parent.
        reddeder(eski() + "/Firmalar/yeni", "Yeni klasör, taşınan veri klasörlerinin içinde olamaz.");
        // A moved folder itself counts as lying inside, not just the folders below it.
        reddeder(eski() + "/Kutuphane", "Yeni klasör, taşınan veri klasörlerinin içinde olamaz.");
        QCOMPARE(klasorler(eski()), (QStringList{"Baska", "Firmalar", "Gelen_Ekstreler", "Kutuphane"}));
        // another sub-folder of the old root is accepted
        const auto s = tasima::tasi(eski(), eski() + "/Baska/yeni_kok");
        // Baska is not moved, so the new root inside it is neither a source of the copy nor
        // renamed afterwards, and the count stays at four.
        QCOMPARE(s.dosya, 4);
        QVERIFY(QFile::exists(eski() + "/Baska/yeni_kok/Firmalar/ACME/Fis_Raporu/fis.xlsx"));
    }
    // The new root passes the store's checks before the copy but is refused when it is to be
    // stored: the old folders get their names back and the old root stays in use.
    void gec_reddedilen_kokte_eski_adlar_geri_gelir() {
        fikstur();
        // Adds the one top folder that the fixture lacks. With it, all four folders are renamed,
        // hence the 4 further down.
        yaz(eski() + "/Ofis/beyannameler.json", "{}");
        // The root in use has to come from veri_koku_ayarla here, because the end of the test
        // reads it back. The environment variable is therefore given no value.
        kok_->ortam("VELON_VERI_KOKU", std::nullopt);
        ayarlar::veri_koku_ayarla(eski());
        QDir().mkpath(yeni());
        // The target passes the check at this point, so the later refusal cannot come from the
        // folder itself.
        QCOMPARE(ayarlar::veri_koku_denetle(yeni()), yeni());
        // From the rename of the old folders on, the new root's write test fails.
        const QString eski_firmalar = eski() + "/Firmalar";
        // The state of the old Firmalar folder drives the answer: while it exists the write test
        // passes, and once tasi() has renamed it "Disk dolu" is returned. The path is captured by
        // value because the hook may stay installed until cleanup(), when the local variable is
        // gone.
        ayarlar::yazma_denetcisi_koy([eski_firmalar](const QString&) {
            return QFileInfo::exists(eski_firmalar) ? QString() : QStringLiteral("Disk dolu");
        });
        const auto s = tasima::tasi(eski(), yeni());
        QCOMPARE(s.eski_adlar.size(), 4);
        // Confirms that the hook has switched over. Without the rename, the next step would not be
        // refused.
        QVERIFY(!QFileInfo::exists(eski_firmalar));
        try {
            ayarlar::veri_koku_ayarla(yeni());
            QFAIL("DegerHatasi bekleniyordu");
        } catch (const DegerHatasi& e) {
            QVERIFY2(e.cumle().startsWith("Bu klasöre yazılamıyor:"), qPrintable(e.cumle()));
        }
        // The returned list holds the folders that could not be given their names back, so an
        // empty one means complete success.
        QCOMPARE(tasima::geri_adlandir(s), QStringList());
        ayarlar::yazma_denetcisi_koy({});
        QCOMPARE(klasorler(eski()), (QStringList{"Baska", "Firmalar", "Gelen_Ekstreler", "Kutuphane", "Ofis"}));
        QCOMPARE(oku(eski() + "/Firmalar/ACME/Fis_Raporu/fis.xlsx"), QByteArray("fis"));
        // This file was never copied to the new root. Finding it here shows that the original
        // folder came back, not a copy.
        QCOMPARE(oku(eski() + "/Firmalar/ACME/Muavin/muavin.xlsx"), QByteArray("muavin"));
        QCOMPARE(oku(eski() + "/Ofis/beyannameler.json"), QByteArray("{}"));
        // The refused call must leave the stored root as it was.
        QCOMPARE(ayarlar::veri_koku(), eski());
        QCOMPARE(ayarlar::firma_sayisi(ayarlar::veri_koku()), 1);
    }
    void geri_adlandirmada_alinmis_ad_korunur() {
        fikstur();
        const auto s = tasima::tasi(eski(), yeni());
        QCOMPARE(s.eski_adlar.size(), 3);
        // Something created a new `Kutuphane` meanwhile: it is not replaced, that folder keeps
        // its moved name and is reported.
        yaz(eski() + "/Kutuphane/yeni.json", "yeni");
        // Firmalar and Gelen_Ekstreler are free and get their names back. Kutuphane is taken, so
        // its renamed folder is the one path returned.
        const QStringList kalan = tasima::geri_adlandir(s);
        QCOMPARE(kalan.size(), 1);
        QVERIFY(QFileInfo(kalan.first()).fileName().startsWith("Kutuphane.Tasindi_"));
        QCOMPARE(oku(kalan.first() + "/bankalar.json"), QByteArray("{\"b\": 1}"));
        // The two folders are not merged either: the new one holds just its own file.
        QCOMPARE(agac(eski() + "/Kutuphane"), QStringList{"yeni.json"});
        QCOMPARE(oku(eski() + "/Firmalar/ACME/Fis_Raporu/fis.xlsx"), QByteArray("fis"));
        QVERIFY(QFileInfo(eski() + "/Gelen_Ekstreler/Islendi/a.pdf").isFile());
        // Nothing was put aside: nothing to do.
        QCOMPARE(tasima::geri_adlandir(tasima::TasimaSonucu{}), QStringList());
    }
    // Each row lists files and folders to create in the target and says whether they count as
    // data. An empty top folder does not, nor do a loose file or a dotted folder directly under
    // Firmalar, while a company folder counts even when it is empty.
    void hedefte_veri_var_data() {
        QTest::addColumn<QStringList>("dosyalar");
        QTest::addColumn<QStringList>("klasorler");
        QTest::addColumn<bool>("var");
        QTest::newRow("bos") << QStringList{} << QStringList{} << false;
        QTest::newRow("bos Firmalar") << QStringList{} << QStringList{"Firmalar"} << false;
        QTest::newRow("yalniz noktali klasor ve dosya")
            << QStringList{"Firmalar/not.txt"} << QStringList{"Firmalar/.Eski"} << false;
        QTest::newRow("firma klasoru") << QStringList{} << QStringList{"Firmalar/ACME"} << true;
        QTest::newRow("bos Ofis") << QStringList{} << QStringList{"Ofis"} << false;
        QTest::newRow("dolu Ofis") << QStringList{"Ofis/beyannameler.json"} << QStringList{} << true;
    }
    void hedefte_veri_var() {
        QFETCH(QStringList, dosyalar);
        // This local hides the helper function of the same name for the rest of the test.
        QFETCH(QStringList, klasorler);
        QFETCH(bool, var);
        // With both lists empty nothing is created, so the first row asks about a target this test
        // has not touched. The row with a filled Ofis gives no folder and relies on yaz() to make
        // it.
        for (const QString& k : klasorler) QDir().mkpath(yeni() + "/" + k);
        for (const QString& d : dosyalar) yaz(yeni() + "/" + d, "x");
        QCOMPARE(tasima::hedefte_veri_var(yeni()), var);
    }
    // Kilobytes are whole numbers, cut off and not rounded, and at least 1: 2047 / 1024 gives 1,
    // 5000 / 1024 gives 4, and 0 still shows as 1 KB. Megabytes and gigabytes get one decimal.
    void boyut_metni_data() {
        QTest::addColumn<qint64>("bayt");
        QTest::addColumn<QString>("metin");
        QTest::newRow("0") << qint64(0) << "1 KB";
        QTest::newRow("10") << qint64(10) << "1 KB";
        QTest::newRow("2047") << qint64(2047) << "1 KB";
        QTest::newRow("5000") << qint64(5000) << "4 KB";
        // Exactly 1024 * 1024 bytes already belongs to the larger unit, so the limit itself is
        // included. The 1 GiB row checks the same for the next unit.
        QTest::newRow("1 MiB") << qint64(1048576) << "1.0 MB";
        QTest::newRow("1.5 GiB") << qint64(1610612736) << "1.5 GB";
        QTest::newRow("1 GiB") << qint64(1073741824) << "1.0 GB";
    }
    void boyut_metni() {
        QFETCH(qint64, bayt);
        QFETCH(QString, metin);
        QCOMPARE(tasima::boyut_metni(bayt), metin);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TstTasima)
#include "tst_tasima.moc"
