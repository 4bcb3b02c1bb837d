// Template depot: publication by cell content with versions, refresh by time, the cell
// signature's byte layout, copy names, and the grouping of the outputs panel.
#include "Altyapi/xlsx_yazici.h"
#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/firma/sablon_deposu.h"
#include "destek/dosya_yardim.h"
#include "destek/gecici_kok.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QtTest>
#include <filesystem>
#include <thread>
#include <vector>

using namespace cekirdek;
using altyapi::HucreDegeri;
using test_destek::dosya_oku;
using test_destek::dosya_yaz;
namespace sd = cekirdek::sablon_deposu;

namespace {

// A voucher workbook of two sheets; `tutar` is the one amount that changes.
void fis_yaz(const QString& yol, double tutar) {
    // Date, text and number cells plus a second sheet give the signature several kinds of content
    // to cover, while only this amount varies between calls. 100.25 against 100.26 is the smallest
    // change the tests publish.
    altyapi::XlsxYazici y;
    const int s = y.sayfa_ekle("Fiş");
    y.baslik_yaz(s, 1, {"Tarih", "Açıklama", "Tutar"});
    y.satir_yaz(s, 2, {HucreDegeri::tarih(QDate(2026, 4, 3)), HucreDegeri::metin("Havale"), HucreDegeri::sayi(tutar)});
    const int d = y.sayfa_ekle("Özet");
    y.yaz(d, 1, 1, HucreDegeri::metin("Toplam"));
    // QVERIFY returns from this helper alone: a failed save marks the test as failed, but the
    // caller goes on with its next line.
    QVERIFY(y.kaydet(yol));
}

// The same workbook packed again with other inner time stamps, as a new write would leave it.
void yeniden_paketle(const QString& yol, const QDateTime& zaman) {
    {
        auto z = altyapi::ZipOkuyucu::ac(yol);
        QVERIFY(z);
        altyapi::ZipYazici yazici(yol);
        for (const altyapi::ZipGirdisi& g : (*z)->girdiler()) {
            auto veri = (*z)->oku(g.ad);
            QVERIFY(veri);
            // Names, order and contents of the entries are carried over and only the time differs,
            // so the archive's bytes change while the cells stay equal.
            yazici.ekle_bayt(g.ad, *veri, zaman);
        }
        QVERIFY(yazici.kapat());
    }
}

// Sets the modification time the depot reads. QFile can set a file time only while the file is
// open, and ReadWrite keeps the contents where WriteOnly would truncate them.
void zaman_koy(const QString& yol, const QDateTime& z) {
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(z, QFileDevice::FileModificationTime));
}

// The five seconds leave room for slow writes and coarse file times, while ESKI lies far outside
// them. That lets the tests tell a freshly stamped file from one that kept its old time.
bool simdiye_yakin(const QString& yol) {
    return std::abs(QFileInfo(yol).lastModified().secsTo(QDateTime::currentDateTime())) <= 5;
}

// The fixed past time put on files. As a version stamp it reads 20260102_093015, which the
// expected names below spell out, so changing it means changing them too.
const QDateTime ESKI(QDate(2026, 1, 2), QTime(9, 30, 15));

} // namespace

class TstSablonDeposu : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // Company folder and working file of the current test, filled by init(). The working file
    // itself is not created there; a test writes it when it needs one.
    QString dizin_, is_;
    // Non-ASCII letters and the dots of the account code are there on purpose: they must survive
    // in paths, version names and the split between stem and extension.
    const QString ad_ = "DEMO_İş_Bankası_banka_aktarim_2026-04__102.01.002.xlsx";

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so no test sees the depot
    // another one left behind.
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        dizin_ = kok_->firmalar_dizini() + "/DEMO";
        is_ = dizin_ + "/Fis_Raporu/DEMO_banka_aktarim_2026-04__102.01.002.xlsx";
        QDir().mkpath(dizin_ + "/Fis_Raporu");
    }
    // Runs after a failed check as well, so the temporary root is released before the next init()
    // builds its own.
    void cleanup() { kok_.reset(); }

    // Follows one copy through its life: first publication, unchanged republication, a changed
    // amount, then two more replacements within the same stamp. The steps build on each other,
    // because each publication is judged against the copy the previous one left.
    void yayin_dongusu() {
        const QString hedef = sd::sablon_yolu(dizin_, "banka", ad_);
        QCOMPARE(hedef, dizin_ + "/Kullanici_Sablonlari/Banka/" + ad_);

        fis_yaz(is_, 100.25);
        // An old time on the working file makes the later check meaningful: the published copy
        // must carry the present time, not the time of its source. kopyala, tested below, does the
        // opposite and keeps the source's time.
        zaman_koy(is_, ESKI);
        sd::Yayin y = sd::yayinla(dizin_, is_, "banka", ad_);
        // Compares the whole result, so the empty last field also states that a first publication
        // replaces nothing and names no version.
        QCOMPARE(y, (sd::Yayin{sd::YENI, hedef, ad_, {}}));
        QCOMPARE(dosya_oku(hedef), dosya_oku(is_));
        QVERIFY(simdiye_yakin(hedef));
        QVERIFY(sd::surumler(dizin_, "banka", ad_).isEmpty());

        // Regenerated with the same cells: the workbook's bytes differ, the copy stays.
        const QByteArray ilk = dosya_oku(hedef);
        fis_yaz(is_, 100.25);
        yeniden_paketle(is_, QDateTime(QDate(2026, 5, 1), QTime(8, 0)));
        // Guards the premise of this step. If the repacked file had equal bytes, the AYNI result
        // would not show that cells rather than bytes are compared.
        QVERIFY(dosya_oku(is_) != ilk);
        // Ageing the copy first makes the time check below prove that an unchanged publication
        // still renews the copy's time, although its bytes are left alone.
        zaman_koy(hedef, ESKI);
        y = sd::yayinla(dizin_, is_, "banka", ad_);
        QCOMPARE(y.durum, sd::AYNI);
        QVERIFY(y.surum.isEmpty());
        QCOMPARE(dosya_oku(hedef), ilk);
        QVERIFY(simdiye_yakin(hedef));
        // The version folder comes into being with the first replaced copy, so after two
        // publications without a change it must not exist.
        QVERIFY(!QDir(dizin_ + "/Kullanici_Sablonlari/Banka/.Surumler").exists());

        // One amount changed: the old copy becomes a version stamped with its own time.
        fis_yaz(is_, 100.26);
        zaman_koy(hedef, ESKI);
        y = sd::yayinla(dizin_, is_, "banka", ad_);
        const QString surum_klasoru = dizin_ + "/Kullanici_Sablonlari/Banka/.Surumler/";
        // completeBaseName cuts at the last dot only. The name holds 102.01.002, and baseName
        // would stop at its first dot and lose ".01.002".
        const QString kok = QFileInfo(ad_).completeBaseName();
        QCOMPARE(y.durum, sd::GUNCELLENDI);
        // The stamp is the replaced copy's modification time, set to ESKI just above: 2026-01-02
        // 09:30:15 becomes " 20260102_093015" after a blank.
        QCOMPARE(y.surum, surum_klasoru + kok + " 20260102_093015.xlsx");
        QCOMPARE(dosya_oku(y.surum), ilk);
        QCOMPARE(dosya_oku(hedef), dosya_oku(is_));
        QVERIFY(simdiye_yakin(hedef));

        // Two more changes whose replaced copies carry the same second: "-2", then "-3".
        for (int i = 2; i <= 3; ++i) {
            // Gives 102.26 and then 103.26. Each differs from the copy in the depot, so both
            // rounds replace it and have to file a version.
            fis_yaz(is_, 100.26 + i);
            // Puts the same second on the copy again, so its stamp collides with the versions
            // already filed. The loop counter is also the expected suffix.
            zaman_koy(hedef, ESKI);
            y = sd::yayinla(dizin_, is_, "banka", ad_);
            QCOMPARE(y.surum, surum_klasoru + kok + QStringLiteral(" 20260102_093015-%1.xlsx").arg(i));
        }
        // The three versions were filed with one and the same time. Setting them a day apart fixes
        // the order the listing has to return.
        zaman_koy(surum_klasoru + kok + " 20260102_093015.xlsx", ESKI.addDays(-2));
        zaman_koy(surum_klasoru + kok + " 20260102_093015-2.xlsx", ESKI.addDays(-1));
        zaman_koy(surum_klasoru + kok + " 20260102_093015-3.xlsx", ESKI);
        // A version of another copy of the same bank is not among this copy's versions.
        QVERIFY(dosya_yaz(surum_klasoru + kok + "_ek 20260102_093015.xlsx", "x"));
        // Newest first by file time. A descending sort by name would fail here, since '.' sorts
        // after '-' and would put the version without a suffix at the top.
        QCOMPARE(sd::surumler(dizin_, "banka", ad_),
                 (QStringList{surum_klasoru + kok + " 20260102_093015-3.xlsx",
                              surum_klasoru + kok + " 20260102_093015-2.xlsx",
                              surum_klasoru + kok + " 20260102_093015.xlsx"}));
    }

    void okunamayan_ve_eksik_calisma_dosyasi() {
        const QString hedef = sd::sablon_yolu(dizin_, "kmh", "DEMO_kmh.xlsx");
        fis_yaz(is_, 5);
        sd::yayinla(dizin_, is_, "kmh", "DEMO_kmh.xlsx");
        // Not a workbook: its signature is empty, so the copy is versioned and replaced.
        QVERIFY(dosya_yaz(is_, "bozuk değil mi?"));
        QVERIFY(sd::imza(is_).isEmpty());
        const sd::Yayin y = sd::yayinla(dizin_, is_, "kmh", "DEMO_kmh.xlsx");
        QCOMPARE(y.durum, sd::GUNCELLENDI);
        QCOMPARE(dosya_oku(hedef), QByteArray("bozuk değil mi?"));
        // The list holds exactly the path that yayinla returned, which ties the reported version
        // to the file found on disk.
        QCOMPARE(sd::surumler(dizin_, "kmh", "DEMO_kmh.xlsx"), QStringList{y.surum});
        // A working file that is gone raises, and the depot stays as it was.
        QFile::remove(is_);
        QVERIFY_THROWS_EXCEPTION(std::filesystem::filesystem_error, sd::yayinla(dizin_, is_, "kmh", "DEMO_kmh.xlsx"));
        QCOMPARE(dosya_oku(hedef), QByteArray("bozuk değil mi?"));
        // Still one version: the failed publication must not have filed the current copy away
        // before it noticed that the source was missing.
        QCOMPARE(sd::surumler(dizin_, "kmh", "DEMO_kmh.xlsx").size(), 1);
        // The same failure for a name never published, where a half-made target would be the
        // visible trace.
        QVERIFY_THROWS_EXCEPTION(std::filesystem::filesystem_error, sd::yayinla(dizin_, is_, "kmh", "DEMO_yeni.xlsx"));
        QVERIFY(!QFileInfo::exists(sd::sablon_yolu(dizin_, "kmh", "DEMO_yeni.xlsx")));
    }

    // kopyala decides by modification time and not by content. The texts "ilk" and "ikinci"
    // therefore differ on purpose, so that a copy made at the wrong moment shows in the bytes.
    void zamana_gore_kopya() {
        const QString hedef = sd::sablon_yolu(dizin_, "pos", "DEMO_pos.xlsx");
        QVERIFY(sd::kopyala(dizin_, is_, "pos", "DEMO_pos.xlsx").isEmpty());  // no working file, no copy
        // The group folder is made even when there was nothing to copy.
        QVERIFY(QFileInfo(sd::grup_dizini(dizin_, "pos")).isDir());
        QVERIFY(dosya_yaz(is_, "ilk"));
        zaman_koy(is_, ESKI);
        QCOMPARE(sd::kopyala(dizin_, is_, "pos", "DEMO_pos.xlsx"), hedef);
        QCOMPARE(dosya_oku(hedef), QByteArray("ilk"));
        QCOMPARE(QFileInfo(hedef).lastModified(), ESKI);  // the working file's time kept
        // Within the tolerance, or a copy newer than the working file: nothing is copied.
        QVERIFY(dosya_yaz(is_, "ikinci"));
        // 900 ms newer than the copy, which carries ESKI. The difference counts as equal time, and
        // the call still returns the target's path because a usable copy is there.
        zaman_koy(is_, ESKI.addMSecs(900));
        QCOMPARE(sd::kopyala(dizin_, is_, "pos", "DEMO_pos.xlsx"), hedef);
        QCOMPARE(dosya_oku(hedef), QByteArray("ilk"));
        zaman_koy(is_, ESKI.addSecs(-100));
        QCOMPARE(sd::kopyala(dizin_, is_, "pos", "DEMO_pos.xlsx"), hedef);
        QCOMPARE(dosya_oku(hedef), QByteArray("ilk"));
        // Many listings at once: the copy ends whole, and no temporary file stays behind.
        QVERIFY(dosya_yaz(is_, QByteArray(3 << 20, 'k')));
        // 100 seconds past the copy's time, so the copy is due when the threads start and they
        // compete to replace it.
        zaman_koy(is_, ESKI.addSecs(100));
        std::vector<std::thread> isler;
        // The threads only count wrong results; the QCOMPARE itself runs on the test's own thread
        // after the joins.
        std::atomic<int> bos{0};
        for (int i = 0; i < 8; ++i)
            isler.emplace_back([&] {
                if (sd::kopyala(dizin_, is_, "pos", "DEMO_pos.xlsx") != hedef) ++bos;
            });
        // Joined before anything is read, because the threads use this function's locals by
        // reference and the file is final only when all have finished.
        for (auto& t : isler) t.join();
        QCOMPARE(bos.load(), 0);
        QCOMPARE(dosya_oku(hedef), QByteArray(3 << 20, 'k'));
        // QDir::Hidden is needed for the check to catch a leftover temporary file with a hidden
        // name as well.
        QCOMPARE(QDir(sd::grup_dizini(dizin_, "pos")).entryList(QDir::Files | QDir::Hidden), QStringList{"DEMO_pos.xlsx"});
        // An unwritable place gives an empty result instead of raising.
        QVERIFY(dosya_yaz(dizin_ + "/Kullanici_Sablonlari/Z_Raporu", "dosya"));
        // The plain file written above occupies the name of the group's folder, so that folder
        // cannot be made.
        QVERIFY(sd::kopyala(dizin_, is_, "z_raporu", "DEMO_z.xlsx").isEmpty());
    }

    void imza_bayt_duzeni() {
        altyapi::XlsxYazici y;
        const int a = y.sayfa_ekle("Aç");
        y.satir_yaz(a, 1, {HucreDegeri::metin("x"), HucreDegeri::sayi(1.5), HucreDegeri::mantik(true)});
        // Leaves row 2 and cell A3 unwritten. The signature has to show such gaps, otherwise
        // moving a value to another cell would go unnoticed.
        y.yaz(a, 3, 2, HucreDegeri::metin("y"));
        const int b = y.sayfa_ekle("B");
        y.yaz(b, 1, 1, HucreDegeri::tarih(QDate(2026, 4, 30)));
        const QString yol = kok_->yol("imza.xlsx");
        QVERIFY(y.kaydet(yol));
        // A sheet starts with 0x1E and its name, with no line end between the name and the first
        // row. Cells are parted by 0x1F and rows end in a newline, padded to the sheet's width:
        // with three columns the empty row 2 is two separators, and row 3 is separator, "y",
        // separator.
        const QByteArray beklenen = QString(QChar(0x1E) + QString("Aç") + "x" + QChar(0x1F) + "1.5" + QChar(0x1F) + "TRUE\n" +
                                            QChar(0x1F) + QChar(0x1F) + "\n" + QChar(0x1F) + "y" + QChar(0x1F) + "\n" +
                                            QChar(0x1E) + "B" + "2026-04-30\n")
                                        .toUtf8();
        QCOMPARE(sd::imza(yol), QString::fromLatin1(QCryptographicHash::hash(beklenen, QCryptographicHash::Sha256).toHex()));
        // A missing file gives an empty signature instead of raising, unlike yayinla, which throws
        // for a missing working file.
        QVERIFY(sd::imza(kok_->yol("yok.xlsx")).isEmpty());
    }

    void adlar_data() {
        QTest::addColumn<QString>("banka");
        QTest::addColumn<QString>("donem");
        QTest::addColumn<QString>("hesap");
        QTest::addColumn<QString>("ad");
        QTest::newRow("tam") << "İş Bankası" << "2026-04_2026-06" << "102.01.002"
                             << "DEMO_İş_Bankası_banka_aktarim_2026-04_2026-06__102.01.002.xlsx";
        // Empty parts vanish together with their separator: no bank and no period leave
        // "DEMO_banka_aktarim", and the account follows after its double underscore.
        QTest::newRow("bankasız dönemsiz") << "" << "" << "102.01.002" << "DEMO_banka_aktarim__102.01.002.xlsx";
        QTest::newRow("hesapsız") << "Garanti" << "2026-04" << "" << "DEMO_Garanti_banka_aktarim_2026-04.xlsx";
        // The slash turns into one underscore, the run of colon, blank and quote into another, and
        // the closing quote is trimmed: A_B_C.
        QTest::newRow("yol karakterli banka") << "A/B: \"C\"" << "" << "" << "DEMO_A_B_C_banka_aktarim.xlsx";
    }
    void adlar() {
        QFETCH(QString, banka);
        QFETCH(QString, donem);
        QFETCH(QString, hesap);
        QFETCH(QString, ad);
        QCOMPARE(sd::sablon_adi("DEMO", banka, "banka_aktarim", donem, hesap), ad);
    }

    void ad_parcasi_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("parca");
        // Only the dot at the end is cut; the one inside "A.Ş" stays.
        QTest::newRow("unvan") << "İŞ BANKASI A.Ş." << "İŞ_BANKASI_A.Ş";
        QTest::newRow("boşluklar") << "  Yapı \t Kredi  " << "Yapı_Kredi";
        QTest::newRow("yasak karakterler") << "a\\b/c:d*e?f\"g<h>i|j" << "a_b_c_d_e_f_g_h_i_j";
        QTest::newRow("uçlardaki nokta ve alt çizgi") << "._..x_y.__" << "x_y";
        // Dots and slashes alone leave nothing, so a relative path cannot become a name part.
        QTest::newRow("yalnız yol") << "../.." << "";
    }
    void ad_parcasi() {
        QFETCH(QString, metin);
        QFETCH(QString, parca);
        QCOMPARE(sd::ad_parcasi(metin), parca);
    }

    void gruplar() {
        QStringList basliklar;
        // Collected in the order of GRUPLAR(), so this also fixes the order of the groups. The
        // titles need Turkish capitals, as in "FİŞİ" with dotted İ.
        for (const sd::Grup& g : sd::GRUPLAR()) basliklar << sd::grup_basligi(g.kod);
        QCOMPARE(basliklar, (QStringList{"BANKA", "KMH KULLANIM FİŞİ", "POS EKSTRESİ", "Z RAPORU", "FATURA", "DİĞER"}));
        QCOMPARE(sd::grup_adi("bilinmeyen"), QString("Diğer"));
        QCOMPARE(sd::grup_dizini(dizin_, "bilinmeyen"), dizin_ + "/Kullanici_Sablonlari/Diger");
        QCOMPARE(sd::grup_dizini(dizin_, "kmh"), dizin_ + "/Kullanici_Sablonlari/KMH_Kullanim_Fisi");
        QCOMPARE(sd::grup_kodu("isletme_z"), QString("z_raporu"));
        QCOMPARE(sd::grup_kodu("fatura_satis"), QString("fatura"));
        QCOMPARE(sd::grup_kodu("kasa"), QString("diger"));
        QCOMPARE(sd::grup_kodu("yeni_tur"), QString("diger"));
        QCOMPARE(sd::modul_adi("pos"), QString("POS masrafı"));
        QVERIFY(sd::modul_adi("").isEmpty());
        // No set at all, which differs from an empty set: an empty module key does not filter, as
        // the visibility rows below confirm.
        QVERIFY(!sd::modul_gruplari(""));
        QCOMPARE(*sd::modul_gruplari("gider"), QSet<QString>{"diger"});
        QCOMPARE(*sd::modul_gruplari("banka"), (QSet<QString>{"banka", "kmh", "pos", "diger"}));
    }

    void modulde_gorunur_data() {
        QTest::addColumn<QString>("modul");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("gorunur");
        // "kasa" and unknown kinds share the group "diger", so the group alone cannot decide. The
        // rows show that "kasa" belongs to the "hesap" module, while an unowned kind appears under
        // "banka", whose groups include "diger".
        QTest::newRow("kasa fatura modülünde değil") << "fatura" << "kasa" << false;
        QTest::newRow("kasa kendi modülünde") << "hesap" << "kasa" << true;
        QTest::newRow("kasa serbest modülünde değil") << "serbest" << "kasa" << false;
        QTest::newRow("sahipsiz diğer banka modülünde") << "banka" << "diger_bir_tur" << true;
        QTest::newRow("boş anahtar süzmez") << "" << "kasa" << true;
        QTest::newRow("tüm çıktılar sekmesi") << "tumu" << "fatura_alis" << true;
        QTest::newRow("fatura alış faturada") << "fatura" << "fatura_alis" << true;
        QTest::newRow("pos banka modülünde") << "banka" << "pos" << true;
        QTest::newRow("banka pos modülünde değil") << "pos" << "banka" << false;
        QTest::newRow("z girişte") << "zgiris" << "isletme_z" << true;
    }
    void modulde_gorunur() {
        QFETCH(QString, modul);
        QFETCH(QString, tur);
        QFETCH(bool, gorunur);
        // Builds the output's record with its kind and the group derived from that kind, the two
        // fields handed to the visibility check.
        const altyapi::Json cikti{{"tur", tur.toStdString()}, {"grup", sd::grup_kodu(tur).toStdString()}};
        QCOMPARE(sd::modulde_gorunur(modul, cikti), gorunur);
    }

    void surum_govdesi_data() {
        QTest::addColumn<QString>("kok");
        QTest::addColumn<QString>("govde");
        QTest::newRow("damgalı") << "DEMO_a__1 20260102_093015" << "DEMO_a__1";
        QTest::newRow("ekli damga") << "DEMO_a__1 20260102_093015-2" << "DEMO_a__1";
        // A stamp needs eight digits, an underscore and six digits. With only four digits for the
        // time, the text counts as part of the name and nothing is cut.
        QTest::newRow("kısa damga") << "DEMO_a__1 20260102_0930" << "DEMO_a__1 20260102_0930";
        QTest::newRow("damgasız boşluk") << "DEMO a" << "DEMO a";
        QTest::newRow("boşluksuz") << "DEMO_a" << "DEMO_a";
    }
    void surum_govdesi() {
        QFETCH(QString, kok);
        QFETCH(QString, govde);
        QCOMPARE(sd::surum_govdesi(kok), govde);
    }
};

// Starts the tests under QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TstSablonDeposu)
#include "tst_sablon_deposu.moc"
