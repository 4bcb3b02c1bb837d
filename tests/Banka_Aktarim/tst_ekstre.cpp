// Finding a company's statement and chart, the Excel statement reader, the cell
// conversions and the statement cache.
#include "Altyapi/pdf_kelimeler.h"
#include "Altyapi/xlsx_yazici.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/ekstre_excel.h"
#include "Banka_Aktarim/kurallar.h"
#include "Fis_Ortak/hesap_plani.h"
#include "destek/firma_kurucu.h"
#include "destek/ozel_dosya.h"
#include "destek/pdf_fikstur.h"
#include "destek/xlsx_python.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVariant>
#include <QtTest>

#include <filesystem>
#include <thread>

using namespace banka_aktarim;
using altyapi::HucreDegeri;
using test_destek::FirmaKurucu;

namespace {

// The arguments run day, month, year, the reverse of QDate, so an expected value reads like the
// statement text: gun(5, 3, 2026) stands for "05.03.2026". Swapping the first two still compiles
// and gives a valid other day whenever both are 12 or less.
QDateTime gun(int g, int a, int y) { return gun_tarihi(QDate(y, a, g)); }

// The type of the QVariant picks the kind of cell, so the quotes in a test row are part of the
// test: "100,00" becomes a text cell that the reader has to parse, 100.0 a number cell, and
// QDate(2026, 3, 9) a real date cell. Int and double both end as a number cell.
HucreDegeri hucre(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString:
        return HucreDegeri::metin(v.toString());
    case QMetaType::Double:
    case QMetaType::Int:
        return HucreDegeri::sayi(v.toDouble());
    case QMetaType::QDate:
        return HucreDegeri::tarih(v.toDate());
    case QMetaType::QDateTime:
        return HucreDegeri::tarih_saat(v.toDateTime());
    case QMetaType::Bool:
        return HucreDegeri::mantik(v.toBool());
    // An invalid QVariant matches none of the cases and becomes a default HucreDegeri. The "bos
    // hucre" row of xl_sayi_data relies on this, as it calls hucre() directly and not through
    // excel_yaz, which skips null values.
    default:
        return HucreDegeri();
    }
}

// A one-sheet workbook; a null QVariant leaves the cell empty.
void excel_yaz(const QString& yol, const QList<QVariantList>& satirlar) {
    // The writer gets a path whose folder may not exist yet, so the folder is made first; for a
    // path directly inside a temporary directory this changes nothing.
    QDir().mkpath(QFileInfo(yol).absolutePath());
    altyapi::XlsxYazici y;
    const int s = y.sayfa_ekle(QStringLiteral("Hareketler"));
    // The writer counts rows and columns from 1, so satirlar[0] is sheet row 1 and the first row
    // under a header there is row 2. The row numbers in the expected stop sentences follow from
    // this. Rows may differ in length, and an empty {} writes nothing but still takes up its row
    // number.
    for (int r = 0; r < satirlar.size(); ++r)
        for (int c = 0; c < satirlar[r].size(); ++c)
            if (!satirlar[r][c].isNull())
                y.yaz(s, r + 1, c + 1, hucre(satirlar[r][c]));
    const auto d = y.kaydet(yol);
    // The check macros leave the function with a bare return, so a helper that uses them has to
    // return void. On failure the test is marked failed and only this helper is left; the calling
    // test runs on to its next statement.
    QVERIFY2(d, qPrintable(yol));
}

// Writes a single byte, which is neither a PDF nor a workbook. That is enough for the finder
// tests, where name and place decide, and it also serves excel_acilamaz and uzantiya_gore_okuyucu
// as content that no reader can open.
void bos_dosya(const QString& yol) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Turns a stop into something QCOMPARE can show: the sentence of a MotorDurdu, or an empty string
// when f returned normally. Tests that expect a stop therefore have to compare the text or check
// that it is not empty. An exception of an unrelated type is not caught here and leaves the test
// method.
QString durus(const std::function<void()>& f) {
    try {
        f();
    } catch (const altyapi::MotorDurdu& d) {
        return d.cumle();
    }
    return {};
}

// Marks a cell that excel_yaz does not write at all. In a row it holds the place of the column: in
// {"03.03.2026", "TAHSİLAT", BOS, 250.0} the 250 lands under Alacak because BOS uses up the Borç
// position.
const QVariant BOS;

} // namespace

// The tests share one piece of state, the process-wide statement cache; files live in a
// QTemporaryDir local to the method and go away with it. Readers are called at two levels:
// _ekstre_oku_excel and _ekstre_oku_ham for the parsing rules, ekstre_oku where the cache or the
// choice of reader by extension matters. A slot ending in _data fills the table for the slot of
// the same name without that ending.
class TstEkstre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init before each test function and again before each data row. Without the
    // reset an entry left by an earlier test could count towards the limit in onbellek_tahliye,
    // which needs to start from an empty cache to know which entry is the oldest.
    void init() { ekstre_onbellegi_dus(); }

    // An empty role means that the column is ignored. The rows fix which word wins when a header
    // holds several: "Ek Hesap Bakiyesi" is ek although it contains the balance word, and "Vade
    // Tarihi" gets no role although it contains the date word. "İşlem" alone decides nothing,
    // since it occurs with tarih, aciklama, tutar and tip.
    void rol_tablosu_data() {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("rol");
        QTest::newRow("ek hesap bakiyesi") << "Ek Hesap Bakiyesi" << "ek";
        QTest::newRow("valor") << "Valör" << "valor";
        QTest::newRow("tarih") << "Tarih" << "tarih";
        QTest::newRow("islem tarihi") << "İşlem Tarihi" << "tarih";
        // The spaces around the text are deliberate: a header cell is matched after trimming.
        QTest::newRow("muhasebe tarihi") << " Muhasebe Tarihi " << "tarih";
        QTest::newRow("vade tarihi") << "Vade Tarihi" << "";
        QTest::newRow("sistem tarihi") << "Sistem Tarihi" << "";
        QTest::newRow("aciklama") << "Açıklama" << "aciklama";
        QTest::newRow("izahat") << "İzahat" << "aciklama";
        // Capitals with both the dotted İ and the dotless I: lower-casing without regard to
        // Turkish letters would turn ADI into "adi" and İ into something other than a plain i, so
        // this row guards the folding of both.
        QTest::newRow("islem adi") << "İŞLEM ADI" << "aciklama";
        QTest::newRow("bakiye") << "Bakiye" << "bakiye";
        QTest::newRow("borc") << "Borç" << "borc";
        QTest::newRow("cikis") << "Para Çıkışı" << "borc";
        QTest::newRow("alacak") << "Alacak" << "alacak";
        QTest::newRow("giris") << "Para Girişi" << "alacak";
        QTest::newRow("tutar") << "İşlem Tutarı" << "tutar";
        QTest::newRow("meblag") << "Meblağ" << "tutar";
        QTest::newRow("yon") << "B/A" << "yon";
        // The C++ literal holds one backslash, so the header under test is B\A.
        QTest::newRow("yon ters bolu") << "B\\A" << "yon";
        QTest::newRow("islem tipi") << "İşlem Tipi" << "tip";
        QTest::newRow("etiket") << "Etiket" << "tip";
        // "Tür" is accepted and "Türü" in the next row is not, so this role is matched on the
        // whole word and not on how the header begins.
        QTest::newRow("tur") << "Tür" << "tip";
        QTest::newRow("turu") << "Türü" << "";
        QTest::newRow("bilinmez") << "Hareket Bedeli" << "";
    }
    void rol_tablosu() {
        QFETCH(QString, baslik);
        QFETCH(QString, rol);
        QCOMPARE(_gnl_rol(baslik), rol);
    }

    // The rows describe an order of preference. PDFs come before Excel files; within a kind, a
    // file in the company root whose name says it is a statement comes before the statement
    // folder; among equals the last one is taken, so b.pdf beats a.pdf. The second column is the
    // account asked for, where empty means the main account.
    void ekstre_bul_data() {
        QTest::addColumn<QStringList>("dosyalar");
        QTest::addColumn<QString>("hesap");
        QTest::addColumn<QString>("beklenen");  // relative path, or "" for the stop
        const QString E = QStringLiteral("Banka_Ekstresi/");
        QTest::newRow("kokteki hesap ozeti pdf excelden once")
            << QStringList{"Nisan_HesapOzeti.pdf", E + "hareketler.xlsx"} << "" << "Nisan_HesapOzeti.pdf";
        QTest::newRow("son pdf") << QStringList{E + "a.pdf", E + "b.pdf"} << "" << E + "b.pdf";
        // The same file name is refused in the root and accepted in the statement folder by the
        // next row. In the folder the place is enough; in the root, where other documents lie too,
        // the name has to say what the file is.
        QTest::newRow("kokte adsiz pdf yok") << QStringList{"Belge-2026-08-05.pdf"} << "" << "";
        QTest::newRow("ekstre klasorunde adsiz pdf") << QStringList{E + "Belge-2026-08-05.pdf"} << "" << E + "Belge-2026-08-05.pdf";
        QTest::newRow("buyuk harfli uzanti") << QStringList{"MART_HESAPOZETI.PDF", E + "x.pdf"} << "" << "MART_HESAPOZETI.PDF";
        QTest::newRow("kelimeli pdf ikinci kademe")
            << QStringList{"Hesap Hareketleri Mart.pdf", E + "z.pdf"} << "" << "Hesap Hareketleri Mart.pdf";
        // Asking with the main account's own code is the same as asking with none: the file comes
        // from Banka_Ekstresi itself and not from a subfolder named after the code.
        QTest::newRow("ana hesap kodu ile") << QStringList{E + "a.pdf"} << "102.01.001" << E + "a.pdf";
        // Any account other than the main one looks only in its own subfolder. This row and the
        // next keep it from falling back to the root or to Banka_Ekstresi, where it would read the
        // main account's movements and book them to the wrong account.
        QTest::newRow("baska hesap kendi klasorunde")
            << QStringList{"x_HesapOzeti.pdf", E + "a.pdf", E + "102.01.016/b.pdf"} << "102.01.016" << E + "102.01.016/b.pdf";
        QTest::newRow("baska hesap kokten almaz")
            << QStringList{"x_HesapOzeti.pdf", E + "a.pdf", E + "ekstre.xlsx"} << "102.01.016" << "";
        // Lock files, charts of accounts and the program's own output workbooks are passed over
        // even inside the statement folder. Taking one would feed a result back in as a statement,
        // so a folder holding nothing else has to end in the stop.
        QTest::newRow("uretilen ve kilit dosyalari")
            << QStringList{E + "~$ekstre.xlsx", E + "hesap_plani_x.xlsx", E + "FIRMA_banka_aktarim_2026-05.xlsx",
                           E + "FIRMA_pos_masrafi.xlsx"}
            << "" << "";
        QTest::newRow("excel kelimeli kok once")
            << QStringList{"hesap_hareketleri.xlsx", E + "zz.xlsx"} << "" << "hesap_hareketleri.xlsx";
        // Both Excel extensions compete in one list, so the newer format gets no preference: b.xls
        // wins over a.xlsx because it comes last.
        QTest::newRow("excel xls ve xlsx birlikte") << QStringList{E + "a.xlsx", E + "b.xls"} << "" << E + "b.xls";
        QTest::newRow("kokte kelimesiz excel yok") << QStringList{"liste.xlsx"} << "" << "";
        // The name carries the word "ekstre", which would qualify it in the root, but the chart
        // prefix rules it out first.
        QTest::newRow("kokteki plan ekstre sayilmaz") << QStringList{"hesap_plani_ekstre.xlsx"} << "" << "";
    }
    void ekstre_bul() {
        QFETCH(QStringList, dosyalar);
        QFETCH(QString, hesap);
        QFETCH(QString, beklenen);
        QTemporaryDir kok;
        FirmaKurucu f(kok.path(), QStringLiteral("ORNEK"));
        // Without this rule file there is no main account, and the rows that tell 102.01.001 from
        // 102.01.016 would have nothing to compare with. The check of ana_hesap_kodu below
        // confirms this precondition before the finder is called.
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.001", "Ana Banka", "320.99"));
        for (const QString& d : dosyalar)
            bos_dosya(QDir(f.dizin()).filePath(d));
        QCOMPARE(ana_hesap_kodu(f.dizin()), QStringLiteral("102.01.001"));
        if (beklenen.isEmpty()) {
            // The folder named in the advice depends on the account: Banka_Ekstresi for the main
            // account or an empty code, otherwise the code itself, which is the name of the
            // subfolder. For 102.01.016 the sentence says to put the file under "102.01.016".
            const QString son = hesap.isEmpty() || hesap == QLatin1String("102.01.001") ? QStringLiteral("Banka_Ekstresi") : hesap;
            // The namespace has to be written out, because inside this class the plain name
            // ekstre_bul means the test slot and not the function under test. The same holds for
            // hesap_plani_bul further down.
            QCOMPARE(durus([&] { banka_aktarim::ekstre_bul(f.dizin(), hesap); }),
                     QStringLiteral("HATA: banka ekstresi bulunamadı: %1\nEkstreyi (PDF ya da Excel) %2 altına koyun — adı "
                                    "serbest. Firma köküne konacaksa adında 'hesap hareketleri'/'ekstre' geçmeli.")
                         .arg(f.dizin(), son));
        } else {
            QCOMPARE(banka_aktarim::ekstre_bul(f.dizin(), hesap), QDir(f.dizin()).filePath(beklenen));
        }
    }

    // No rule file, a file that is not JSON, and valid JSON without an account code all give an
    // empty string and no exception, so callers can ask for the main account before the company is
    // set up.
    void ana_hesap_kodu_sorunlu() {
        QTemporaryDir kok;
        FirmaKurucu f(kok.path(), QStringLiteral("ORNEK"));
        QCOMPARE(ana_hesap_kodu(f.dizin()), QString());
        f.dosya_yaz(QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json"), "{bozuk");
        QCOMPARE(ana_hesap_kodu(f.dizin()), QString());
        f.dosya_yaz(QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json"), "{\"banka_hesabi\": {}}");
        QCOMPARE(ana_hesap_kodu(f.dizin()), QString());
        // At this point the rule file names no main account, so the code is treated as another
        // account and gets its subfolder. The last check makes sure that asking for the path does
        // not create the folder as a side effect.
        QCOMPARE(ekstre_dizini(f.dizin(), QStringLiteral("102.01.016")),
                 QDir(f.dizin()).filePath(QStringLiteral("Banka_Ekstresi/102.01.016")));
        QVERIFY(!QFileInfo::exists(ekstre_dizini(f.dizin(), QStringLiteral("102.01.016"))));
    }

    // Root comes before Hesap_Plani, and inside the folder a file named hesap_plani_* comes before
    // a freely named one, even one later in the alphabet such as zz.xlsx. Only when no such name
    // exists does the last file of the folder count.
    void hesap_plani_bul_data() {
        QTest::addColumn<QStringList>("dosyalar");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("kok once") << QStringList{"hesap_plani_a.xlsx", "Hesap_Plani/hesap_plani_b.xlsx"} << "hesap_plani_a.xlsx";
        QTest::newRow("klasor adli") << QStringList{"Hesap_Plani/hesap_plani_b.xlsx", "Hesap_Plani/zz.xlsx"}
                                     << "Hesap_Plani/hesap_plani_b.xlsx";
        QTest::newRow("klasor serbest ad son") << QStringList{"Hesap_Plani/a.xlsx", "Hesap_Plani/b.xlsx"} << "Hesap_Plani/b.xlsx";
        QTest::newRow("buyuk harf") << QStringList{"HESAP_PLANI_X.XLSX"} << "HESAP_PLANI_X.XLSX";
        QTest::newRow("kilit dosyasi alinmaz") << QStringList{"Hesap_Plani/plan.xlsx", "Hesap_Plani/~$plan.xlsx"}
                                               << "Hesap_Plani/plan.xlsx";
        // The words in the name fit, yet the "~$" prefix marks a lock file that Excel keeps beside
        // an open workbook. It holds no chart, so the search has to end in the stop.
        QTest::newRow("yalniz kilit dosyasi") << QStringList{"Hesap_Plani/~$hesap_plani_x.xlsx"} << "";
        QTest::newRow("xls de plan") << QStringList{"hesap_plani_eski.xls"} << "hesap_plani_eski.xls";
        QTest::newRow("klasorde xls") << QStringList{"Hesap_Plani/Plan.XLS"} << "Hesap_Plani/Plan.XLS";
        // With equal base names the .xlsx is taken. This agrees with the rule that the last one
        // wins, since "hesap_plani_a.xlsx" sorts after its own beginning "hesap_plani_a.xls".
        QTest::newRow("ayni ad xlsx sonra") << QStringList{"hesap_plani_a.xls", "hesap_plani_a.xlsx"} << "hesap_plani_a.xlsx";
        QTest::newRow("csv sayilmaz") << QStringList{"hesap_plani_eski.csv"} << "";
    }
    void hesap_plani_bul() {
        QFETCH(QStringList, dosyalar);
        QFETCH(QString, beklenen);
        QTemporaryDir kok;
        FirmaKurucu f(kok.path(), QStringLiteral("ORNEK"));
        for (const QString& d : dosyalar)
            bos_dosya(QDir(f.dizin()).filePath(d));
        if (beklenen.isEmpty())
            QCOMPARE(durus([&] { banka_aktarim::hesap_plani_bul(f.dizin()); }),
                     QStringLiteral("HATA: hesap planı bulunamadı (hesap_plani_*.xlsx ya da .xls — firma kökünde ya da "
                                    "%1 altında): %2")
                         .arg(QDir::toNativeSeparators(QStringLiteral("Hesap_Plani/")), f.dizin()));
        else
            QCOMPARE(banka_aktarim::hesap_plani_bul(f.dizin()), QDir(f.dizin()).filePath(beklenen));
    }

    // What a finder would choose by its name must be a regular file: a named pipe would block
    // the reader for ever, a broken link or a device is no input. The finder stops naming it.
    void bulucular_yalniz_duz_dosya_alir_data() {
        QTest::addColumn<QString>("bulucu");
        QTest::addColumn<QString>("yer");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("eski");  // a regular file the finder would take otherwise
        // In this table the special entry is the one the finder prefers: x.pdf comes after a.pdf,
        // and a file with the right name in the root comes before the folder. If the regular file
        // were preferred, the test would not reach the check at all.
        QTest::newRow("ekstre pdf boru") << "ekstre" << "Banka_Ekstresi/x.pdf" << "boru" << "Banka_Ekstresi/a.pdf";
        QTest::newRow("ekstre kokte hesap ozeti boru")
            << "ekstre" << "Mart_HesapOzeti.pdf" << "boru" << "Banka_Ekstresi/a.pdf";
        QTest::newRow("ekstre excel kirik baglanti")
            << "ekstre" << "Banka_Ekstresi/hareketler.xlsx" << "kirik" << "Banka_Ekstresi/a.xlsx";
        QTest::newRow("baska hesap ekstresi boru")
            << "ekstre_baska" << "Banka_Ekstresi/102.01.016/y.pdf" << "boru" << "Banka_Ekstresi/102.01.016/a.pdf";
        QTest::newRow("hesap plani boru") << "plan" << "Hesap_Plani/hesap_plani_firma.xlsx" << "boru" << "Hesap_Plani/a.xlsx";
        QTest::newRow("hesap plani kirik baglanti") << "plan" << "hesap_plani_kok.xlsx" << "kirik" << "Hesap_Plani/a.xlsx";
    }
    void bulucular_yalniz_duz_dosya_alir() {
        QFETCH(QString, bulucu);
        QFETCH(QString, yer);
        QFETCH(QString, tur);
        QFETCH(QString, eski);
        QTemporaryDir kok;
        FirmaKurucu f(kok.path(), QStringLiteral("ORNEK"));
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.001", "Ana Banka", "320.99"));
        // Passing over the special entry would quietly read an older file instead.
        bos_dosya(QDir(f.dizin()).filePath(eski));
        const QString yol = QDir(f.dizin()).filePath(yer);
        // Where named pipes cannot be made, only this data row is skipped and the others still
        // run. The pipe must not be opened by the test either, since opening one for reading
        // blocks until a writer appears.
        if (tur == "boru" && !test_destek::boru_yap(yol)) QSKIP("adlandırılmış boru yok");
        if (tur == "kirik") QVERIFY(test_destek::kirik_baglanti_yap(yol));
        // The finder's return value is dropped on purpose: if it returned any path at all, durus
        // gives an empty string and the comparison below fails.
        const QString durma = durus([&] {
            if (bulucu == "plan") banka_aktarim::hesap_plani_bul(f.dizin());
            else banka_aktarim::ekstre_bul(f.dizin(), bulucu == "ekstre_baska" ? QStringLiteral("102.01.016") : QString());
        });
        QCOMPARE(durma, duz_dosya_degil_cumlesi(yol));
        // The expected sentence comes from the program's own function, so the comparison above
        // would not notice if that function left the path out. This line checks it separately, in
        // the form with the platform's separators that a user can look up.
        QVERIFY(durma.contains(QDir::toNativeSeparators(yol)));
    }

    // An account code becomes a statement folder only as one plain name.
    void ekstre_dizini_hesap_kodunu_denetler_data() {
        // Each code would leave the statement folder or disguise its name if it were joined to the
        // path as it is. The first begins with a harmless name and climbs afterwards, so looking
        // at the start of the code is not enough; the one with backslashes matters because Windows
        // treats them as separators.
        QTest::addColumn<QString>("kod");
        QTest::newRow("ust klasor") << "x/../../../../../disari";
        QTest::newRow("mutlak") << "/etc";
        QTest::newRow("iki nokta") << "..";
        QTest::newRow("ters bolu") << "..\\..\\x";
        // The string is joined from parts because a conversion from a C string literal stops at
        // the first NUL: "102\0x" would arrive as a plain "102" and test nothing.
        QTest::newRow("nul") << QString("102") + QChar(0) + QString("x");
        // U+202E is the right-to-left override. It has no shape of its own but reverses how the
        // following text is displayed, so a folder name holding it does not look like what it is.
        QTest::newRow("yon") << QString("102.01") + QChar(0x202E);
    }
    void ekstre_dizini_hesap_kodunu_denetler() {
        QFETCH(QString, kod);
        QTemporaryDir kok;
        FirmaKurucu f(kok.path(), QStringLiteral("ORNEK"));
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.001", "Ana Banka", "320.99"));
        // Both entry points have to refuse with the same sentence. Checking only ekstre_dizini
        // would leave open whether ekstre_bul validates the code before it starts searching.
        QCOMPARE(durus([&] { ekstre_dizini(f.dizin(), kod); }), guvensiz_hesap_kodu_cumlesi(kod));
        QCOMPARE(durus([&] { banka_aktarim::ekstre_bul(f.dizin(), kod); }), guvensiz_hesap_kodu_cumlesi(kod));
    }

    // The column sayi counts only when var is true; the 0.0 beside false is a filler and not an
    // expected result.
    void xl_sayi_data() {
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<bool>("var");
        QTest::addColumn<double>("sayi");
        QTest::newRow("tr binlik") << QVariant("1.234,56") << true << 1234.56;
        QTest::newRow("tr eksi") << QVariant("-45,00") << true << -45.0;
        QTest::newRow("nokta ondalik") << QVariant("1234.56") << true << 1234.56;
        // A dot with no comma is the decimal point, even with three digits after it: "1.234" is
        // 1.234 and not 1234. In the first row the comma settles the matter, so there the dot
        // groups thousands and "1.234,56" is 1234.56.
        QTest::newRow("nokta uc hane") << QVariant("1.234") << true << 1.234;
        QTest::newRow("bosluklu") << QVariant("  12,5 ") << true << 12.5;
        QTest::newRow("bos metin") << QVariant("") << false << 0.0;
        QTest::newRow("harf") << QVariant("abc") << false << 0.0;
        // QString's own conversion to double accepts "nan" as a number. Let through, it would
        // spoil each sum it enters, and since NaN equals nothing, each balance comparison too.
        QTest::newRow("nan") << QVariant("nan") << false << 0.0;
        QTest::newRow("sayi hucresi") << QVariant(-12.5) << true << -12.5;
        QTest::newRow("mantik hucresi") << QVariant(true) << false << 0.0;
        QTest::newRow("bos hucre") << QVariant() << false << 0.0;
    }
    void xl_sayi() {
        QFETCH(QVariant, deger);
        QFETCH(bool, var);
        QFETCH(double, sayi);
        const auto s = _xl_sayi(hucre(deger));
        // This comparison comes first because a mismatch returns from the test, so the optional is
        // dereferenced below only when it holds a value.
        QCOMPARE(s.has_value(), var);
        if (var)
            QCOMPARE(*s, sayi);
    }

    // A null QDateTime in the second column means that the text is no date. A time of day in the
    // input is dropped in each accepted row, so the expected value is the bare day.
    void xl_tarih_data() {
        QTest::addColumn<QVariant>("deger");
        QTest::addColumn<QDateTime>("gun");
        QTest::newRow("noktali") << QVariant("05.03.2026") << gun(5, 3, 2026);
        QTest::newRow("bolulu") << QVariant("05/03/2026") << gun(5, 3, 2026);
        QTest::newRow("isbank saatli") << QVariant("30.06.2026-10:34:57") << gun(30, 6, 2026);
        QTest::newRow("bosluk saatli") << QVariant(" 30.06.2026 10:34 ") << gun(30, 6, 2026);
        QTest::newRow("karisik ayrac") << QVariant("05.03/2026") << gun(5, 3, 2026);
        // After the year, white space or a hyphen may end the date and the rest is ignored. A
        // letter or another digit directly behind it, as in the rows "05.03.2026x" and
        // "05.03.20261", makes the whole text no date; the year is not cut down to four digits.
        QTest::newRow("sekme sonrasi") << QVariant("05.03.2026\tDEKONT") << gun(5, 3, 2026);
        QTest::newRow("dikey sekme sonrasi") << QVariant("05.03.2026\v1") << gun(5, 3, 2026);
        QTest::newRow("kisa cizgi sonrasi bos") << QVariant("05.03.2026-") << gun(5, 3, 2026);
        QTest::newRow("bitisik harf") << QVariant("05.03.2026x") << QDateTime();
        QTest::newRow("bes haneli yil") << QVariant("05.03.20261") << QDateTime();
        QTest::newRow("bolunmez bosluk sonrasi") << QVariant(QStringLiteral("05.03.2026\u00A0X")) << gun(5, 3, 2026);
        // The escapes are the Arabic-Indic digits for 05. They are digits by Unicode, so a pattern
        // that accepts any Unicode digit would match them; the reader is expected to take ASCII
        // digits only.
        QTest::newRow("arap rakamlari") << QVariant(QStringLiteral("\u0660\u0665.03.2026")) << QDateTime();
        QTest::newRow("tire ayrac") << QVariant("05-03-2026") << gun(5, 3, 2026);
        QTest::newRow("tek haneli gun") << QVariant("5.03.2026") << gun(5, 3, 2026);
        QTest::newRow("tek haneli gun ve ay") << QVariant("1.4.2026") << gun(1, 4, 2026);
        QTest::newRow("bolu saatli") << QVariant("30/06/2026-10:34:57") << gun(30, 6, 2026);
        QTest::newRow("iso saatli") << QVariant("2026-04-01T09:15:00") << gun(1, 4, 2026);
        QTest::newRow("iso bosluk saatli") << QVariant("2026-04-01 09:15") << gun(1, 4, 2026);
        QTest::newRow("iso bitisik harf") << QVariant("2026-04-01x") << QDateTime();
        // Guards the left end of the pattern: a search that may start inside the text would find
        // "05.03.2026" here and return a day that nobody wrote.
        QTest::newRow("uc haneli gun") << QVariant("105.03.2026") << QDateTime();
        QTest::newRow("iso") << QVariant("2026-03-05") << gun(5, 3, 2026);
        QTest::newRow("tarih hucresi") << QVariant(QDate(2026, 3, 5)) << gun(5, 3, 2026);
        QTest::newRow("tarih saat hucresi") << QVariant(QDateTime(QDate(2026, 3, 5), QTime(23, 59))) << gun(5, 3, 2026);
        // A day pasted as its serial number; other numbers are no day.
        QTest::newRow("gun sayisi") << QVariant(46086.0) << gun(5, 3, 2026);
        // Excel counts 25569 days up to 1 January 1970; 46086 is 20517 days later, which is 5
        // March 2026. The same number with a fraction is refused and not rounded, and 5 would be a
        // day in January 1900, so a small amount in a date column is not mistaken for a date.
        QTest::newRow("kesirli sayi") << QVariant(46086.5) << QDateTime();
        QTest::newRow("kucuk sayi") << QVariant(5.0) << QDateTime();
        QTest::newRow("iki haneli yil") << QVariant("01.04.26") << gun(1, 4, 2026);
        QTest::newRow("iki haneli yil bolulu saatli") << QVariant("01/04/26 10:15") << gun(1, 4, 2026);
        QTest::newRow("ay adi") << QVariant("01 Nisan 2026") << gun(1, 4, 2026);
        QTest::newRow("ay adi buyuk harf") << QVariant(QStringLiteral("3 AĞUSTOS 2026")) << gun(3, 8, 2026);
        QTest::newRow("ay adi kisa") << QVariant("1 Şub 2026") << gun(1, 2, 2026);
        // Month names match as a whole, either full or in the accepted short form: "Nisan" and
        // "Şub" are months, while "Nisanda" is not, although it begins with one.
        QTest::newRow("ay adi olmayan kelime") << QVariant("01 Nisanda 2026") << QDateTime();
        QTest::newRow("uc haneli yil") << QVariant("01.04.202") << QDateTime();
    }
    void xl_tarih() {
        QFETCH(QVariant, deger);
        // This local hides the helper gun() for the rest of the method; the column has the same
        // name.
        QFETCH(QDateTime, gun);
        const auto t = _xl_tarih(hucre(deger));
        // An empty optional is turned into a null QDateTime so that it meets the table's way of
        // writing "no date" in one comparison.
        QCOMPARE(t.value_or(QDateTime()), gun);
    }

    void xl_tarih_takvim_disi() {
        // The text has the form of a date, but the day does not exist. That has to be an exception
        // and not an empty result, because an empty result means "not a date" and the row could
        // then be passed over unnoticed. excel_takvim_disi_gun checks the sentence that the reader
        // makes from it.
        QVERIFY_THROWS_EXCEPTION(DosyaOkumaHatasi, _xl_tarih(HucreDegeri::metin(QStringLiteral("31.02.2026"))));
    }

    // Follows one sheet from top to bottom: a title, the header, a blank row, then a dated row
    // with no amount, none of which yields a movement. Two movements follow, and the dated row
    // without an amount below them ends the table. The balances agree: 1000 − 100 = 900 and 900 +
    // 250 = 1150.
    void excel_borc_alacak_ve_tablo_sonu() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("hareketler.XLSX"));
        excel_yaz(yol, {
                           {"ÖRNEK BANKASI HESAP HAREKETLERİ"},
                           {"İşlem Tarihi", "Açıklama", "Borç", "Alacak", "Bakiye", "İşlem Tipi"},
                           {},
                           {"01.03.2026", "boş satırdan sonra ilk", BOS, BOS, 1000.0},
                           {"02.03.2026", "  KİRA   ÖDEMESİ  ", "100,00", BOS, "900,00", " EFT "},
                           {"03.03.2026", "TAHSİLAT", BOS, 250.0, 1150.0, "Havale"},
                           {"04.03.2026", "İKİSİ BOŞ", BOS, BOS, 1150.0},
                       });
        const HareketListesi l = _ekstre_oku_ham(yol);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].tarih, gun(2, 3, 2026));
        // The text "100,00" stands under Borç, so it becomes money out, −100.0; the number 250.0
        // under Alacak keeps its plus sign.
        QCOMPARE(l[0].tutar, -100.0);
        QCOMPARE(l[0].bakiye, 900.0);
        // Spaces at the ends are cut and runs inside are reduced to one, so that later comparisons
        // of descriptions do not depend on the bank's padding.
        QCOMPARE(l[0].aciklama, QStringLiteral("KİRA ÖDEMESİ"));
        QCOMPARE(l[0].islem_tipi, QStringLiteral("EFT"));
        QCOMPARE(l[0].ek, 0.0);
        QVERIFY(l[0].saat.isEmpty() && l[0].kanal.isEmpty());
        QCOMPARE(l[1].tutar, 250.0);
        QCOMPARE(l[1].islem_tipi, QStringLiteral("Havale"));
        // A row with neither side between movements ends nothing: the read stops on it.
        excel_yaz(yol, {
                           {"İşlem Tarihi", "Açıklama", "Borç", "Alacak", "Bakiye"},
                           {"02.03.2026", "KİRA", "100,00", BOS, "900,00"},
                           {"04.03.2026", "İKİSİ BOŞ", BOS, BOS, 900.0},
                           {"05.03.2026", "TABLO BİTMEDİ", 1.0, BOS, 899.0},
                       });
        // Here a movement follows the row without amounts, so it cannot be the end of the table.
        // Ending there would silently lose the movement of 5 March. The sentence quotes the cells
        // joined by " | ", with the number 900.0 shown as 900.
        const QString cumle = durus([&] { _ekstre_oku_excel(yol); });
        QVERIFY2(cumle.startsWith(QStringLiteral("HATA: Excel ekstresinin 3. satırı okunamadı: '04.03.2026 | İKİSİ BOŞ | "
                                                 "900' — üstünde ve altında hareket var")),
                 qPrintable(cumle));
    }

    // Two sheets with statement tables: the one whose title names the account's IBAN is read,
    // given the account apart from the file's place (a file on its way in); without the account
    // neither sheet can be chosen.
    void excel_hesabin_sayfasi() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("iki_hesap.xlsx"));
        const QString iban = QStringLiteral("TR25 0009 9012 3456 7890 1234 56");
        altyapi::XlsxYazici y;
        // Lays out one sheet with the IBAN in row 1, the header in row 2 and a single movement in
        // row 3. The description is the sheet's own name, so the result tells which sheet was
        // read. The lambda writes into y by reference and has to run before y is saved.
        const auto sayfa = [&](const QString& ad, const QString& baslik_ibani, double tutar) {
            const int s = y.sayfa_ekle(ad);
            y.yaz(s, 1, 1, HucreDegeri::metin(QStringLiteral("IBAN")));
            y.yaz(s, 1, 2, HucreDegeri::metin(baslik_ibani));
            const QStringList b = {"Tarih", "Açıklama", "Tutar", "Bakiye"};
            for (int c = 0; c < b.size(); ++c) y.yaz(s, 2, c + 1, HucreDegeri::metin(b[c]));
            y.yaz(s, 3, 1, HucreDegeri::metin(QStringLiteral("01.04.2026")));
            y.yaz(s, 3, 2, HucreDegeri::metin(ad));
            y.yaz(s, 3, 3, HucreDegeri::sayi(tutar));
            y.yaz(s, 3, 4, HucreDegeri::sayi(100 + tutar));
        };
        // The sheet of the other account comes first, so a reader that simply took the first table
        // would return 5 and fail the test.
        sayfa(QStringLiteral("USD"), QStringLiteral("TR47 0009 9000 0000 0999 8887 76"), 5);
        sayfa(QStringLiteral("TL"), iban, 7);
        QVERIFY(y.kaydet(yol));
        BankaHesabi h;
        h.kod = QStringLiteral("102.01.001");
        h.banka = QStringLiteral("ÖRNEK BANKASI - ") + iban;
        // The account keeps its IBAN without spaces while the sheet shows it in groups of four, so
        // a match is possible only if the reader compares the two without regard to spacing.
        h.iban = QString(iban).remove(u' ');
        QStringList bilgi;
        const HareketListesi l = _ekstre_oku_ham(yol, altyapi::Cikti([&bilgi](const QString& m) { bilgi << m; }),
                                                 EkstreHesabi{h.kod, {h}});
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].aciklama, QStringLiteral("TL"));
        QVERIFY2(bilgi.join('\n').contains(QStringLiteral("'TL' sayfası okundu — başlığında bu hesabın IBAN'ı")),
                 qPrintable(bilgi.join('\n')));
        // The account's IBAN as a sheet's name.
        const QString adli = d.filePath(QStringLiteral("sayfa_adli.xlsx"));
        {
            altyapi::XlsxYazici z;
            // These sheets have no IBAN row, and the header is in row 1, so the sheet's name is
            // the only clue. Without spaces the IBAN has 26 characters and fits Excel's limit of
            // 31 for a sheet name. The last three characters go into the description to identify
            // the sheet.
            for (const QString& ad : {QStringLiteral("TR470009900000000999888776"), QString(h.iban)}) {
                const int s = z.sayfa_ekle(ad);
                const QStringList b = {"Tarih", "Açıklama", "Tutar", "Bakiye"};
                for (int c = 0; c < b.size(); ++c) z.yaz(s, 1, c + 1, HucreDegeri::metin(b[c]));
                z.yaz(s, 2, 1, HucreDegeri::metin(QStringLiteral("01.04.2026")));
                z.yaz(s, 2, 2, HucreDegeri::metin(ad.right(3)));
                z.yaz(s, 2, 3, HucreDegeri::sayi(1));
                z.yaz(s, 2, 4, HucreDegeri::sayi(2));
            }
            QVERIFY(z.kaydet(adli));
        }
        const HareketListesi a = _ekstre_oku_ham(adli, {}, EkstreHesabi{h.kod, {h}});
        QCOMPARE(a.size(), 1);
        QCOMPARE(a[0].aciklama, h.iban.right(3));
        // With no account passed, neither IBAN belongs to a known one, so the reader has to stop
        // and list both sheets with the reason for each instead of guessing.
        const QString c = durus([&] { _ekstre_oku_ham(yol); });
        QVERIFY2(c.startsWith(QStringLiteral("HATA: Excel ekstresinde 2 sayfada hesap hareketleri tablosu var: 'USD' (IBAN "
                                             "TR47 0009 9000 0000 0999 8887 76 firmanın hiçbir banka hesabında yok), 'TL' "
                                             "(IBAN TR25 0009 9012 3456 7890 1234 56 firmanın hiçbir banka hesabında yok)")),
                 qPrintable(c));
    }

    // Balance rows and the order of days: what the chain proves is read, what it disproves stops.
    void excel_bakiye_satirlari_ve_sira_data() {
        QTest::addColumn<QList<QVariantList>>("satirlar");
        QTest::addColumn<QList<double>>("tutarlar");  // the movements read; empty when the read stops
        QTest::addColumn<QString>("cumle");           // the start of the stop sentence
        const QVariantList baslik = {"Tarih", "Açıklama", "Tutar", "Bakiye"};
        // The first amount equals its balance, which is also how an opening row looks. It is still
        // a movement: the account starts at 0 and 0 + 50,000 = 50,000. Dropping it as an opening
        // balance would lose the incoming transfer.
        QTest::newRow("bos hesaba ilk hareket")
            << QList<QVariantList>{baslik, {"01.04.2026", "GELEN HAVALE", "50.000,00", "50.000,00"},
                                   {"02.04.2026", "KIRA", "-100,00", "49.900,00"}}
            << QList<double>{50000, -100} << QString();
        // Zero amount beside a balance of 50,000: the row only states where the chain starts. It
        // yields no movement, and the next row is checked against it: 50,000 − 100 = 49,900.
        QTest::newRow("devir sifir tutarli")
            << QList<QVariantList>{baslik, {"31.03.2026", "DEVİR", 0.0, "50.000,00"},
                                   {"01.04.2026", "KIRA", "-100,00", "49.900,00"}}
            << QList<double>{-100} << QString();
        // The word DEVİR alone does not make an opening row. An amount of 1,200 beside a balance
        // of 50,000 is a real movement, so both amounts have to come back.
        QTest::newRow("devir kelimeli hareket")
            << QList<QVariantList>{baslik, {"31.03.2026", "DEVİR", "1.200,00", "50.000,00"},
                                   {"01.04.2026", "KIRA", "-100,00", "49.900,00"}}
            << QList<double>{1200, -100} << QString();
        QTest::newRow("devir zincire uymuyor")
            << QList<QVariantList>{baslik, {"31.03.2026", "DEVİR", "50.000,00", "50.000,00"},
                                   {"01.04.2026", "KIRA", "-100,00", "40.100,00"},
                                   {"02.04.2026", "EFT", "-100,00", "40.000,00"}}
            << QList<double>{}
            << QStringLiteral("HATA: Ekstre bakiye zinciri 3. satırda tutmuyor: önceki bakiye 50.000,00 + tutar "
                              "−100,00 = 49.900,00 olmalı, ekstrede 40.100,00 yazıyor");
        QTest::newRow("donem sonu tutmuyor")
            << QList<QVariantList>{baslik, {"01.04.2026", "KIRA", "-100,00", "900,00"},
                                   {"02.04.2026", "EFT", "-100,00", "800,00"},
                                   {"02.04.2026", "DÖNEM SONU BAKİYESİ", QVariant(), "850,00"}}
            << QList<double>{}
            << QStringLiteral("HATA: Ekstre bakiye zinciri son harekette (3. satır) tutmuyor: son hareketten sonra "
                              "bakiye 800,00, dönem sonu bakiyesi satırı 850,00 yazıyor");
        // Newest first, so the chain runs from the bottom up: 1,000 − 100 = 900, 900 − 100 = 800,
        // which the end-of-day row on top confirms. The opening row's amount merely repeats its
        // balance and is not returned as a movement.
        QTest::newRow("yeniden eskiye devir en altta")
            << QList<QVariantList>{baslik, {"03.04.2026", "GÜN SONU BAKİYESİ", QVariant(), "800,00"},
                                   {"03.04.2026", "EFT", "-100,00", "800,00"},
                                   {"02.04.2026", "KIRA", "-100,00", "900,00"},
                                   {"31.03.2026", "DEVREDEN BAKİYE", "1.000,00", "1.000,00"}}
            << QList<double>{-100, -100} << QString();
        // The opening row stands in sheet row 4, but the sentence names row 3, the first movement
        // after it in time: 1,500 − 100 = 1,400 against the printed 900.
        QTest::newRow("yeniden eskiye devir tutmuyor")
            << QList<QVariantList>{baslik, {"03.04.2026", "EFT", "-100,00", "800,00"},
                                   {"02.04.2026", "KIRA", "-100,00", "900,00"},
                                   {"31.03.2026", "DEVREDEN BAKİYE", QVariant(), "1.500,00"}}
            << QList<double>{}
            << QStringLiteral("HATA: Ekstre bakiye zinciri 3. satırda tutmuyor: önceki bakiye 1.500,00 + tutar −100,00 "
                              "= 1.400,00 olmalı, ekstrede 900,00 yazıyor");
        // A wrong amount on a row whose balance cell is blank: the refusal names that row, not
        // the row below it whose printed balance shows the break.
        QTest::newRow("bakiyesi bos satirin tutari yanlis")
            << QList<QVariantList>{baslik, {"01.04.2026", "KIRA", "-100,00", "900,00"},
                                   {"02.04.2026", "EFT", "-150,00", QVariant()},
                                   {"03.04.2026", "FAST", "-100,00", "750,00"}}
            << QList<double>{}
            << QStringLiteral("HATA: Ekstre bakiye zinciri 3. satırda tutmuyor: 3. satırın bakiye hücresi boş; önceki "
                              "bakiye 900,00 + 3., 4. satırların tutarları −150,00 + −100,00 = 650,00 olmalı, 4. satırda "
                              "750,00 yazıyor — bakiyesi boş 3. satırın tutarı (ya da 4. satıra kadarki tutarlardan "
                              "biri) bakiyelerle kanıtlanamıyor");
        // Blank balances are bridged up to the next printed one: 900 − 50 − 30 − 100 = 720, while
        // row 5 prints 750. The first of the blank rows is named as the place to look.
        QTest::newRow("iki bakiyesi bos satir")
            << QList<QVariantList>{baslik, {"01.04.2026", "KIRA", "-100,00", "900,00"},
                                   {"02.04.2026", "EFT", "-50,00", QVariant()},
                                   {"02.04.2026", "HAVALE", "-30,00", QVariant()},
                                   {"03.04.2026", "FAST", "-100,00", "750,00"}}
            << QList<double>{}
            << QStringLiteral("HATA: Ekstre bakiye zinciri 3. satırda tutmuyor: 3., 4. satırların bakiye hücresi boş; "
                              "önceki bakiye 900,00 + 3., 4., 5. satırların tutarları −50,00 + −30,00 + −100,00 = 720,00 "
                              "olmalı, 5. satırda 750,00 yazıyor — bakiyesi boş 3. satırın tutarı");
        // The same bridge starting at an opening row, which shows that its balance counts as the
        // previous one: 1,000 − 150 − 100 = 750 against the printed 850.
        QTest::newRow("bakiyesi bos satir acilistan sonra")
            << QList<QVariantList>{baslik, {"31.03.2026", "DEVREDEN BAKİYE", QVariant(), "1.000,00"},
                                   {"01.04.2026", "EFT", "-150,00", QVariant()},
                                   {"02.04.2026", "FAST", "-100,00", "850,00"}}
            << QList<double>{}
            << QStringLiteral("HATA: Ekstre bakiye zinciri 3. satırda tutmuyor: 3. satırın bakiye hücresi boş; önceki "
                              "bakiye 1.000,00 + 3., 4. satırların tutarları −150,00 + −100,00 = 750,00 olmalı, 4. "
                              "satırda 850,00 yazıyor");
        // A blank balance is no error by itself. 900 − 50 − 100 = 750 matches the next printed
        // balance, which proves the amount between them, so all three movements are returned.
        QTest::newRow("bakiyesi bos satirin tutari dogru")
            << QList<QVariantList>{baslik, {"01.04.2026", "KIRA", "-100,00", "900,00"},
                                   {"02.04.2026", "EFT", "-50,00", QVariant()},
                                   {"03.04.2026", "FAST", "-100,00", "750,00"}}
            << QList<double>{-100, -50, -100} << QString();
        // A carried-forward row in the middle of the table repeats the running balance of 900. It
        // must neither end the table nor become a movement; it is only compared with the movement
        // above it.
        QTest::newRow("nakli yekun sayfa basinda")
            << QList<QVariantList>{baslik, {"01.04.2026", "KIRA", "-100,00", "900,00"},
                                   {QVariant(), "NAKLİ YEKÜN", QVariant(), "900,00"},
                                   {"02.04.2026", "EFT", "-100,00", "800,00"}}
            << QList<double>{-100, -100} << QString();
        // The movements themselves fit together, 900 − 100 = 800, so only the carried-forward
        // row's 950 reveals a difference, perhaps a lost row. The sentence points to row 2, the
        // last movement before it.
        QTest::newRow("nakli yekun tutmuyor")
            << QList<QVariantList>{baslik, {"01.04.2026", "KIRA", "-100,00", "900,00"},
                                   {QVariant(), "NAKLİ YEKÜN", QVariant(), "950,00"},
                                   {"02.04.2026", "EFT", "-100,00", "800,00"}}
            << QList<double>{}
            << QStringLiteral("HATA: Excel ekstresinde 2. satırdaki hareketten sonra bakiye 900,00, ama altındaki bakiye "
                              "satırı 950,00 yazıyor");
        // The balances 110, 120 and 130 chain without a break, yet the read stops: the dates go
        // 14, 13, 15, which is neither oldest first nor newest first, so one of them has to be
        // wrong.
        QTest::newRow("tarih geri gidiyor")
            << QList<QVariantList>{baslik, {"14.04.2026", "A", "10,00", "110,00"}, {"13.04.2026", "B", "10,00", "120,00"},
                                   {"15.04.2026", "C", "10,00", "130,00"}}
            << QList<double>{}
            << QStringLiteral("HATA: Excel ekstresinin 3. satırındaki tarih 13.04.2026, bir önceki hareketin tarihinden "
                              "(14.04.2026, 2. satır) önce — ekstrenin tarihleri tek yönde ilerlemiyor");
        // Date cells beside day-first texts past the 12th: the cells are read swapped back, where
        // every dated row agrees; a date cell past the 12th does not.
        QTest::newRow("gun ve ay yer degistirmis")
            << QList<QVariantList>{baslik, {QDate(2026, 1, 4), "A", "10,00", "110,00"},
                                   {"13.04.2026", "B", "10,00", "120,00"}, {QDate(2026, 2, 5), "C", "10,00", "130,00"}}
            << QList<double>{10, 10, 10} << QString();
        // 4 January swaps to 1 April and would fit beside 13 April, but the cell of 20 April
        // cannot be swapped, as there is no month 20. One reading no longer explains all the rows,
        // so the reader stops at the first doubtful cell and does not pick a date.
        QTest::newRow("gun ve ay yer degistirmis, uymayan hucre")
            << QList<QVariantList>{baslik, {QDate(2026, 1, 4), "A", "10,00", "110,00"},
                                   {"13.04.2026", "B", "10,00", "120,00"}, {QDate(2026, 4, 20), "C", "10,00", "130,00"}}
            << QList<double>{}
            << QStringLiteral("HATA: Excel ekstresinin 2. satırındaki tarih 04.01.2026 okunuyor, ama gün ile ay yer "
                              "değiştirince 01.04.2026 olur");
    }
    void excel_bakiye_satirlari_ve_sira() {
        QFETCH(QList<QVariantList>, satirlar);
        QFETCH(QList<double>, tutarlar);
        QFETCH(QString, cumle);
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("ekstre.xlsx"));
        excel_yaz(yol, satirlar);
        if (!cumle.isEmpty()) {
            const QString c = durus([&] { _ekstre_oku_excel(yol); });
            // Only the beginning is compared, because the sentence continues with further text
            // that this table does not spell out.
            QVERIFY2(c.startsWith(cumle), qPrintable(c));
            // The return is needed: the read below would raise the same stop again, this time
            // outside durus.
            return;
        }
        QList<double> okunan;
        for (const Hareket& h : _ekstre_oku_excel(yol)) okunan << h.tutar;
        QCOMPARE(okunan, tutarlar);
    }

    void excel_ek_hesap_ve_bakiye() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("ekstre.xlsx"));
        // The sheet has only the overdraft balance. It must not stand in for the missing Bakiye
        // column, since the chain could not be checked with it.
        excel_yaz(yol, {{"Tarih", "Açıklama", "Tutar", "Ek Hesap Bakiyesi"}, {"01.03.2026", "A", -5.0, -5.0}});
        QVERIFY(durus([&] { _ekstre_oku_excel(yol); })
                    .startsWith(QStringLiteral("HATA: Excel ekstresinde Bakiye sütunu yok — denetim bakiye zincirini "
                                               "doğrulayamaz: ") +
                                yol + QStringLiteral("\n  Çözüm: ")));
        // The amounts fit only the sum of both balances: 0 + (−5) = −5 after the first row, then
        // −5 + 10 = 5, which is 5 + 0 in the second. Bakiye alone goes from 0 to 5 on a movement
        // of 10. The amount −5.004 has to come back rounded to two decimals.
        excel_yaz(yol, {{"Tarih", "Açıklama", "Tutar", "Ek Hesap Bakiyesi", "Bakiye"},
                        {"01.03.2026", "A", -5.004, -5.0, 0.0},
                        {"01.03.2026", "B", 10.0, 0.0, 5.0}});
        const HareketListesi l = _ekstre_oku_excel(yol);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].ek, -5.0);
        QCOMPARE(l[0].bakiye, 0.0);
        QCOMPARE(l[0].tutar, -5.0);
        QCOMPARE(l[1].bakiye, 5.0);
        QCOMPARE(l[1].aciklama, QStringLiteral("B"));  // same day: printed order kept
    }

    void excel_basliksiz() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("liste.xlsx"));
        // Tarih, Tutar and Bakiye are there but Açıklama is not, so the row does not count as a
        // header. The sentence also names the sheet that was searched, which is the one excel_yaz
        // creates.
        excel_yaz(yol, {{"Tarih", "Tutar", "Bakiye"}, {"01.03.2026", 5.0, 5.0}});
        QCOMPARE(durus([&] { _ekstre_oku_excel(yol); }),
                 QStringLiteral("HATA: Excel ekstresinde Tarih/Açıklama/Tutar (ya da Borç+Alacak) başlık satırı "
                                "bulunamadı: %1 (aranan sayfa: 'Hareketler')\n  Çözüm: Bankanın internet şubesinden "
                                "'hesap hareketleri' Excel'ini (Tarih · Açıklama · Tutar · Bakiye sütunlu) indirin ya da "
                                "PDF ekstreyi yükleyin.")
                     .arg(yol));
        // a header with nothing readable under it gives an empty list
        excel_yaz(yol, {{"Tarih", "Açıklama", "Tutar", "Bakiye"}, {"TOPLAM", "", 0.0, 0.0}});
        // A header with no movements under it is a valid statement of a quiet period and gives an
        // empty list, unlike a sheet without a header, which stops the read.
        QVERIFY(_ekstre_oku_excel(yol).isEmpty());
    }

    void excel_yeniden_eskiye_ve_sutun_secimi() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("ters.xlsx"));
        // "Tarih" wins over an earlier dated column; the rightmost of identical headers counts
        excel_yaz(yol, {{"Valör", "İşlem Tarihi", "Tarih", "Açıklama", "Açıklama", "Tutar", "Bakiye"},
                        {"01.01.2000", "01.01.2000", "03.03.2026", "x", "SON", 30.0, 60.0},
                        {"01.01.2000", "01.01.2000", "02.03.2026", "x", "ORTA", 20.0, 30.0},
                        {"01.01.2000", "01.01.2000", "01.03.2026", "x", "İLK", 10.0, 10.0}});
        // The sheet is newest first, and the result has to be oldest first: İLK with 10/10, then
        // 10 + 20 = 30, then 30 + 30 = 60. The year 2000 dates and the "x" texts would show up
        // here if one of the wrong columns were read.
        const HareketListesi l = _ekstre_oku_excel(yol);
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].aciklama, QStringLiteral("İLK"));
        QCOMPARE(l[0].tarih, gun(1, 3, 2026));
        QCOMPARE(l[2].aciklama, QStringLiteral("SON"));
        // one movement keeps its order
        excel_yaz(yol, {{"Tarih", "Açıklama", "Tutar", "Bakiye"}, {QDate(2026, 3, 9), "TEK", 1.0, 1.0}});
        QCOMPARE(_ekstre_oku_excel(yol).first().tarih, gun(9, 3, 2026));
    }

    void excel_takvim_disi_gun() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("gecersiz.xlsx"));
        excel_yaz(yol, {{"Tarih", "Açıklama", "Tutar", "Bakiye"}, {"31.02.2026", "x", 1.0, 1.0}});
        // The macro checks only the type of the exception, here through ekstre_oku. The block
        // after it calls the Excel reader directly and compares the sentence, which adds the sheet
        // row and the quoted cell to what _xl_tarih reports.
        QVERIFY_THROWS_EXCEPTION(DosyaOkumaHatasi, ekstre_oku(yol));
        try {
            _ekstre_oku_excel(yol);
        } catch (const DosyaOkumaHatasi& h) {
            QCOMPARE(h.cumle(), QStringLiteral("HATA: Excel ekstresinin 2. satırındaki tarih takvimde yok: '31.02.2026' — "
                                               "tarihi düzeltip ekstreyi yeniden yükleyin: ") + yol);
        }
    }

    // Signs as the statement means them: debits written negative are money out, an unsigned
    // amount takes its direction from B/A; the chain chose the reading and says so.
    void excel_isaretler_zincirle_secilir_data() {
        // The three tables describe the same movements in different notations, so one set of
        // checks serves them all: +100, −30 and −15 with balances 100, 70 and 55. The column bilgi
        // is the middle of the note expected from the reader, empty when nothing had to be
        // reinterpreted.
        QTest::addColumn<QList<QVariantList>>("satirlar");
        QTest::addColumn<QString>("bilgi");
        // Read literally, a debit of −30 would be money in and give 130. The printed 70 proves
        // that it means money out. The last row has both sides filled: −20 out and 5 in make −15,
        // and 70 − 15 = 55.
        QTest::newRow("eksi borc") << QList<QVariantList>{{"Tarih", "Açıklama", "Borç", "Alacak", "Bakiye"},
                                                          {"01.03.2026", "GELEN", BOS, 100.0, 100.0},
                                                          {"02.03.2026", "GIDEN", -30.0, BOS, 70.0},
                                                          {"03.03.2026", "IKISI", -20.0, 5.0, 55.0}}
                                   << "borç sütunundaki eksi tutarlar çıkış olarak okundu";
        // The direction column may hold the letter or the whole word. "-30,00" with B stays −30
        // and is not turned round a second time, while the unsigned "15,00" with "Borç" becomes
        // −15.
        QTest::newRow("B/A") << QList<QVariantList>{{"Tarih", "Açıklama", "Tutar", "B/A", "Bakiye"},
                                                    {"01.03.2026", "GELEN", "100,00", "A", "100,00"},
                                                    {"02.03.2026", "GIDEN", "-30,00", "B", "70,00"},
                                                    {"03.03.2026", "IKISI", "15,00", "Borç", "55,00"}}
                             << "tutarların yönü B/A sütunundan okundu";
        QTest::newRow("yazildigi gibi") << QList<QVariantList>{{"Tarih", "Açıklama", "Borç", "Alacak", "Bakiye"},
                                                               {"01.03.2026", "GELEN", BOS, "100,00", "100,00 TL"},
                                                               {"02.03.2026", "GIDEN", "30", BOS, "70,00 TL"},
                                                               {"03.03.2026", "IKISI", "20,00", "5,00", "55,00 TL"}}
                                        << "";
    }
    void excel_isaretler_zincirle_secilir() {
        QFETCH(QList<QVariantList>, satirlar);
        QFETCH(QString, bilgi);
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("ekstre.xlsx"));
        excel_yaz(yol, satirlar);
        QStringList notlar;
        const HareketListesi l = _ekstre_oku_excel(yol, altyapi::Cikti([&](const QString& s) { notlar << s; }));
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[1].tutar, -30.0);
        QCOMPARE(l[2].tutar, -15.0);
        QCOMPARE(l[2].bakiye, 55.0);
        // The reader has to be silent when the signs were taken as written, so an extra note is a
        // failure too. Otherwise there is exactly one line, naming the reading chosen and how well
        // the chain holds.
        if (bilgi.isEmpty())
            QCOMPARE(notlar, QStringList());
        else
            QCOMPARE(notlar, QStringList{QStringLiteral("  BİLGİ: Excel ekstresinde %1 · bakiye zinciri %100 tutuyor "
                                                        "(0 kırık halka)").arg(bilgi)});
    }

    // An amount cell that is no amount on a dated row with a description: the read stops on it,
    // whether movements follow it or not (a movement the reader cannot read); a footer below the
    // last movement ends the table.
    void excel_okunamayan_tutar() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("ekstre.xlsx"));
        const QList<QVariantList> bas = {{"Tarih", "Açıklama", "Tutar", "Bakiye"},
                                         {"01.03.2026", "A", 10.0, 10.0},
                                         {"02.03.2026", "B", "12,5x", 22.5}};
        excel_yaz(yol, bas + QList<QVariantList>{{"03.03.2026", "C", 5.0, 27.5}});
        QCOMPARE(durus([&] { _ekstre_oku_excel(yol); }),
                 QStringLiteral("HATA: Excel ekstresinin 3. satırındaki Tutar hücresi tek bir tutar olarak okunamadı: "
                                "'12,5x'\n  Çözüm: hücreye yalnız tutarı yazın (1.234,56 · -1.234,56 · (1.234,56) · "
                                "1.234,56 TL) ve ekstreyi yeniden yükleyin: ") + yol);
        // Reads the same file again to keep its sentence for comparison. This has to happen before
        // the next excel_yaz overwrites the file.
        const QString ilk = durus([&] { _ekstre_oku_excel(yol); });
        excel_yaz(yol, bas + QList<QVariantList>{{"", "Sayfa toplamı", 15.0, BOS}});
        QCOMPARE(durus([&] { _ekstre_oku_excel(yol); }), ilk);
        // The unreadable row B is left out here. The footer has text in the amount column, but no
        // date, so it ends the table and does not stop the read; only movement A remains.
        excel_yaz(yol, {bas[0], bas[1], {"", "Bu belge bilgi amaçlıdır", "15 TL'dir", BOS}});
        QCOMPARE(_ekstre_oku_excel(yol).size(), 1);
    }

    // A chain that holds under no reading: refused with the first broken link.
    void excel_zincir_tutmuyor() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("ekstre.xlsx"));
        // Three rows make two links, and neither holds: 100 − 5 = 95 against 200, and 200 + 7 =
        // 207 against 300. That is the 0 percent in the sentence. The first row cannot break,
        // since there is no opening balance to check it against.
        excel_yaz(yol, {{"Tarih", "Açıklama", "Tutar", "Bakiye"},
                        {"01.03.2026", "A", 10.0, 100.0},
                        {"02.03.2026", "B", -5.0, 200.0},
                        {"03.03.2026", "C", 7.0, 300.0}});
        QCOMPARE(durus([&] { _ekstre_oku_excel(yol); }),
                 QStringLiteral("HATA: Ekstre bakiye zinciri 3. satırda tutmuyor: önceki bakiye 100,00 + tutar \u2212"
                                "5,00 = 95,00 olmalı, ekstrede 200,00 yazıyor — tutarlar bakiyeleri hiçbir okumayla "
                                "(ondalık ayracı, borç işareti, B/A yönü, sıra) izlemiyor, halkaların yalnız %0'ı "
                                "tutuyor; fiş yazılmadı: ") +
                     yol +
                     QStringLiteral("\n  Çözüm: dosyada elle değiştirilen tutar ya da bakiye varsa düzeltin; yoksa "
                                    "ekstreyi bankanın internet şubesinden yeniden indirin."));
    }

    void excel_acilamaz() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("bozuk.xlsx"));
        bos_dosya(yol);
        try {
            ekstre_oku(yol);
            // Reached only if the read returned normally; without this line a reader that accepts
            // the broken file would let the test pass.
            QFAIL("okundu");
        } catch (const DosyaOkumaHatasi& h) {
            QVERIFY(h.cumle().contains(QStringLiteral("bozuk.xlsx")));
        }
    }

    // Legacy .xls: real date cells are dates (the reader hands them over as dates).
    void eski_xls() {
        QTemporaryDir d;
        QString hata;
        // The workbook is made by a Python script with xlwt, because the writer used elsewhere
        // here produces .xlsx. xlwt counts rows from 0, so the header lands in sheet row 2. The
        // second sheet holds a lone "Tarih" cell and must not be taken for the statement. The
        // script prints "ok" last, which tells the test that the file was saved.
        const QByteArray c = destek::python_calistir(QStringLiteral(R"PY(
import sys, datetime, xlwt
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("Hesap Hareketleri")
t = xlwt.easyxf(num_format_str="DD.MM.YYYY")
for i, b in enumerate(["Tarih", "Açıklama", "Tutar", "Bakiye"]): ws.write(1, i, b)
ws.write(2, 0, datetime.date(2026, 6, 29), t); ws.write(2, 1, "EFT ŞİŞLİ"); ws.write(2, 2, -100.5); ws.write(2, 3, 899.5)
ws.write(3, 0, "30.06.2026-10:34:57"); ws.write(3, 1, "POS"); ws.write(3, 2, "1.000,50"); ws.write(3, 3, "1.900,00")
wb.add_sheet("Diğer").write(0, 0, "Tarih")
wb.save(sys.argv[1])
print("ok")
)PY"),
                                                     {d.filePath(QStringLiteral("ekstre.XLS"))}, &hata);
        // Without Python or xlwt there is no file to read, so the test is skipped and not failed;
        // the error text is passed on to show why.
        if (!c.startsWith("ok"))
            QSKIP(qPrintable(QStringLiteral("xlwt yok: ") + hata));
        const HareketListesi l = ekstre_oku(d.filePath(QStringLiteral("ekstre.XLS")));
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].tarih, gun(29, 6, 2026));
        QCOMPARE(l[0].tutar, -100.5);
        QCOMPARE(l[0].aciklama, QStringLiteral("EFT ŞİŞLİ"));
        QCOMPARE(l[1].tarih, gun(30, 6, 2026));
        QCOMPARE(l[1].tutar, 1000.5);
        QCOMPARE(l[1].bakiye, 1900.0);
    }

    // Checks two promises of the cache: a caller may change the list it received without affecting
    // later readers, and the notes of the first read are given again on the next one. Otherwise
    // the hint about an unrecognised PDF layout would appear only once per file.
    void onbellek_bagimsiz_kopya_ve_bilgi_satiri() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("genel.pdf"));
        destek::PdfFikstur f(8);
        f.satir(70, {{40, "Tarih"}, {100, "Açıklama"}, {430, "Tutar", true}, {540, "Bakiye", true}});
        f.satir(90, {{40, "01.03.2026"}, {100, "A"}, {430, "10,00", true}, {540, "110,00", true}});
        f.satir(102, {{40, "02.03.2026"}, {100, "B"}, {430, "-5,00", true}, {540, "105,00", true}});
        QVERIFY(f.kaydet(yol));
        QStringList bir, iki;
        HareketListesi a = ekstre_oku(yol, altyapi::Cikti([&](const QString& s) { bir << s; }));
        QCOMPARE(a.size(), 2);
        // Changes a text, fills in a field and removes a row, so that each kind of leak into the
        // cached copy would show in the second result.
        a[0].aciklama = QStringLiteral("DEĞİŞTİ");
        a[0].hesap = QStringLiteral("120.01");
        a.removeLast();
        const HareketListesi b = ekstre_oku(yol, altyapi::Cikti([&](const QString& s) { iki << s; }));
        QCOMPARE(b.size(), 2);
        QCOMPARE(b[0].aciklama, QStringLiteral("A"));
        QVERIFY(b[0].hesap.isEmpty());
        QCOMPARE(bir.size(), 1);
        QVERIFY(bir[0].startsWith(QStringLiteral("  BİLGİ: PDF düzeni tanınmadı")));
        QCOMPARE(iki, bir);
    }

    void onbellek_degisince_yeniden_okur() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("e.xlsx"));
        excel_yaz(yol, {{"Tarih", "Açıklama", "Tutar", "Bakiye"}, {"01.03.2026", "ESKİ", 1.0, 1.0}});
        QCOMPARE(ekstre_oku(yol).first().aciklama, QStringLiteral("ESKİ"));
        QFile dosya(yol);
        const QDateTime zaman = QFileInfo(yol).lastModified();
        excel_yaz(yol, {{"Tarih", "Açıklama", "Tutar", "Bakiye"}, {"01.03.2026", "YENİ METİN", 1.0, 1.0}});
        // setFileTime works only on an open file, and ReadWrite opens it without emptying it. The
        // time is moved five seconds past the old one, so the change is visible even where the
        // file system stores times coarsely or both writes fall within the same tick.
        QVERIFY(dosya.open(QIODevice::ReadWrite));
        QVERIFY(dosya.setFileTime(zaman.addSecs(5), QFileDevice::FileModificationTime));
        dosya.close();
        QCOMPARE(ekstre_oku(yol).first().aciklama, QStringLiteral("YENİ METİN"));
        // onbellekleri_dus empties the statement cache too
        onbellekleri_dus();
        QCOMPARE(ekstre_oku(yol).first().aciklama, QStringLiteral("YENİ METİN"));
    }

    // Seven files: the first one cached is evicted; a hit does not renew an entry. A file is
    // rewritten with the same size and modification time, so only a fresh read sees the change.
    void onbellek_tahliye() {
        QTemporaryDir d;
        const auto yaz = [&](int i, const QString& aciklama) {
            const QString yol = d.filePath(QStringLiteral("e%1.xlsx").arg(i));
            excel_yaz(yol, {{"Tarih", "Açıklama", "Tutar", "Bakiye"}, {"01.03.2026", aciklama, 1.0, 1.0}});
            return yol;
        };
        // Changes the content while size and modification time stay the same, so a cached entry
        // still looks valid. The new text has as many characters as the old one to keep the size
        // equal, and the final comparison proves that it did; with another size the later checks
        // would say nothing about eviction.
        const auto gizlice_degistir = [&](const QString& yol, const QString& aciklama) {
            // Going through UTF-16 keeps a path with non-ASCII letters intact on all platforms.
            // The std::filesystem time is read and put back in its own type, so no precision is
            // lost on the way.
            const std::filesystem::path p(yol.toStdU16String());
            const auto zaman = std::filesystem::last_write_time(p);
            const qint64 boyut = QFileInfo(yol).size();
            excel_yaz(yol, {{"Tarih", "Açıklama", "Tutar", "Bakiye"}, {"01.03.2026", aciklama, 1.0, 1.0}});
            std::filesystem::last_write_time(p, zaman);
            QCOMPARE(QFileInfo(yol).size(), boyut);
        };
        QStringList yollar;
        for (int i = 0; i < 7; ++i)
            yollar << yaz(i, QStringLiteral("AAAA%1").arg(i));
        QCOMPARE(ekstre_oku(yollar[0]).first().aciklama, QStringLiteral("AAAA0"));
        gizlice_degistir(yollar[0], QStringLiteral("BBBB0"));
        QCOMPARE(ekstre_oku(yollar[0]).first().aciklama, QStringLiteral("AAAA0"));  // from the cache
        // Entries 1 to 5 join entry 0 and fill the six places. The read of file 0 that follows is
        // a hit and still returns AAAA0 although the file on disk already says BBBB0.
        for (int i = 1; i < 6; ++i)
            ekstre_oku(yollar[i]);
        QCOMPARE(ekstre_oku(yollar[0]).first().aciklama, QStringLiteral("AAAA0"));  // six entries: still there
        ekstre_oku(yollar[6]);  // the seventh evicts the first inserted, hit or not
        QCOMPARE(ekstre_oku(yollar[0]).first().aciklama, QStringLiteral("BBBB0"));
    }

    // A stopped read must leave nothing behind. If an empty list were stored for this file, the
    // second call would return it and the user would see a statement without movements instead of
    // the reason for the stop.
    void durdurulan_okuma_saklanmaz() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("basliksiz.xlsx"));
        excel_yaz(yol, {{"x"}});
        QVERIFY(!durus([&] { ekstre_oku(yol); }).isEmpty());
        QVERIFY(!durus([&] { ekstre_oku(yol); }).isEmpty());
    }

    void onbellek_is_parcaciklari() {
        QTemporaryDir d;
        QStringList yollar;
        for (int i = 0; i < 8; ++i) {
            yollar << d.filePath(QStringLiteral("p%1.xlsx").arg(i));
            excel_yaz(yollar.last(), {{"Tarih", "Açıklama", "Tutar", "Bakiye"},
                                      {"01.03.2026", QStringLiteral("D%1").arg(i), 1.0, 1.0},
                                      {"02.03.2026", QStringLiteral("E%1").arg(i), 1.0, 2.0}});
        }
        // The threads only count mismatches, and the comparison is made once in the main thread
        // after they have finished, since a check macro inside a worker would merely return from
        // that worker's function.
        std::atomic<int> hata{0};
        std::vector<std::thread> ipler;
        for (int t = 0; t < 4; ++t)
            ipler.emplace_back([&, t] {
                for (int n = 0; n < 40; ++n) {
                    // The step of 3 shares no factor with 8, so each thread goes through all the
                    // files in eight steps: 0, 3, 6, 1, 4, 7, 2, 5 for t = 0. The others start one
                    // file further on. Eight files do not fit into six places, so entries are
                    // evicted while other threads read.
                    const int i = (n * 3 + t) % yollar.size();
                    HareketListesi l = ekstre_oku(yollar[i]);
                    if (l.size() != 2 || l[0].aciklama != QStringLiteral("D%1").arg(i))
                        ++hata;
                    // Spoils the thread's own list. If the lists shared data with the cache,
                    // another thread would read "bozuldu" and count an error.
                    l[0].aciklama = QStringLiteral("bozuldu");
                }
            });
        // The threads hold references to yollar and hata, so they have to end before the total is
        // read and before these locals and the temporary directory are destroyed.
        for (auto& i : ipler)
            i.join();
        QCOMPARE(hata.load(), 0);
    }

    void uzantiya_gore_okuyucu() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("ekstre.csv"));
        bos_dosya(yol);
        // The type of the exception shows which reader was chosen: an extension that is not an
        // Excel one goes to the PDF reader, which then refuses the content.
        QVERIFY_THROWS_EXCEPTION(altyapi::PdfHatasi, ekstre_oku(yol));
    }
};

// Supplies main(), which creates the application object and runs the slots. Because the Q_OBJECT
// class is defined in a .cpp file, its generated .moc has to be included in the same file, after
// the class.
QTEST_MAIN(TstEkstre)
#include "tst_ekstre.moc"
