// Bulk company import: reading a list from XLSX and legacy XLS alike, guessing the header row
// and the name column, the candidates' states in their order, and creation that skips what
// cannot be added and goes on past a failure.
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/toplu_firma.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/xlsx_python.h"
#include "gecici_kok.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

using namespace cekirdek;
using altyapi::HucreDegeri;
using toplu_firma::Aday;
using toplu_firma::Satirlar;

namespace {

// Gives a test its own root. The member is constructed before the constructor body runs, so the
// settings are applied once the temporary root exists. Declare it first in a test, because the
// paths used afterwards come from it.
struct Kok {
    GeciciKok kok;
    Kok() { ayarlar::uygula(); }
};

// Lists everything below a folder as relative paths, hidden entries and nested folders included.
// The iterator promises no order, so the list is sorted before it is compared.
QStringList agac(const QString& kok) {
    QStringList l;
    QDirIterator it(kok, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) l << QDir(kok).relativeFilePath(it.next());
    l.sort();
    return l;
}

// The list as an office keeps it: a one-cell title, an empty row, the header, then the rows.
// A second sheet "Notlar" and the list on the active sheet "Liste".
void liste_yaz(const QString& yol) {
    altyapi::XlsxYazici y;
    const int notlar = y.sayfa_ekle("Notlar");
    y.yaz(notlar, 1, 1, HucreDegeri::metin("not"));
    const int s = y.sayfa_ekle("Liste");
    // The active sheet is deliberately the second one, so a reader that simply takes the first
    // sheet would return "not" and fail.
    y.etkin_sayfa_yap(s);
    y.yaz(s, 1, 1, HucreDegeri::metin("MÜŞTERİ LİSTESİ 2026"));
    // The writer counts rows and columns from 1, so row 3 here is index 2 in BEKLENEN. Rows 2 and
    // 6 are never written, yet must come back as empty rows so that the indices keep matching the
    // sheet.
    y.satir_yaz(s, 3, {HucreDegeri::metin("Sıra"), HucreDegeri::metin("Firma Ünvanı"), HucreDegeri::metin("Vergi No")});
    // The padding around the name must be trimmed on reading, and whole numbers must come back
    // without a fraction or exponent: 1.0 as "1", 1234567890.0 as "1234567890". The 12.5 of the
    // next row keeps its fraction.
    y.satir_yaz(s, 4, {HucreDegeri::sayi(1.0), HucreDegeri::metin("  Örnek Ltd.  "), HucreDegeri::sayi(1234567890.0)});
    y.satir_yaz(s, 5, {HucreDegeri::sayi(2.0), HucreDegeri::metin("ÖRNEK LTD"), HucreDegeri::sayi(12.5)});
    // The empty last cell must leave no trace: BEKLENEN expects two cells in this row, not three.
    y.satir_yaz(s, 7, {HucreDegeri::sayi(3.0), HucreDegeri::metin("Kırmızı Kalem"), HucreDegeri{}});
    QVERIFY(y.kaydet(yol));
}

// The rows both formats must yield for the list sheet. It has to change together with liste_yaz
// and XLWT_LISTE, which write the same cells.
const Satirlar BEKLENEN = {
    {"MÜŞTERİ LİSTESİ 2026"},
    {},
    {"Sıra", "Firma Ünvanı", "Vergi No"},
    {"1", "Örnek Ltd.", "1234567890"},
    {"2", "ÖRNEK LTD", "12.5"},
    {},
    {"3", "Kırmızı Kalem"},
};

// Writes the same two sheets as liste_yaz, but xlwt counts from 0, so row 2 here is row 3 there.
// No active sheet is chosen. The "ok" is printed after the save, so seeing it means the script ran
// to its end.
const char* const XLWT_LISTE = R"PY(
import sys, xlwt
wb = xlwt.Workbook(encoding="utf-8")
wb.add_sheet("Notlar").write(0, 0, "not")
ws = wb.add_sheet("Liste")
ws.write(0, 0, u"MÜŞTERİ LİSTESİ 2026")
for i, b in enumerate([u"Sıra", u"Firma Ünvanı", "Vergi No"]): ws.write(2, i, b)
ws.write(3, 0, 1.0); ws.write(3, 1, u"  Örnek Ltd.  "); ws.write(3, 2, 1234567890.0)
ws.write(4, 0, 2.0); ws.write(4, 1, u"ÖRNEK LTD"); ws.write(4, 2, 12.5)
ws.write(6, 0, 3.0); ws.write(6, 1, u"Kırmızı Kalem")
wb.save(sys.argv[1])
print("ok")
)PY";

// Flattens candidates into one string so that a single comparison covers their order, names,
// states and reasons. A candidate without a reason gets no parentheses: "KISA=yeni", but
// "VAR_OLAN=var(bu firma zaten kayıtlı)".
QString durumlar(const QList<Aday>& l) {
    QStringList s;
    for (const Aday& a : l) s << a.ad + u'=' + a.durum + (a.aciklama.isEmpty() ? QString() : u'(' + a.aciklama + u')');
    return s.join(u'|');
}

} // namespace

// Each slot is a test; a slot ending in _data fills the table for the slot of the same name, which
// then runs once per row. Tests that touch the disk create their own Kok, so none depends on files
// left by another.
class TstTopluFirma : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void xlsx_okuma() {
        Kok k;
        const QString yol = k.kok.yol("liste.xlsx");
        liste_yaz(yol);
        QCOMPARE(toplu_firma::sayfalar(yol), QStringList({"Notlar", "Liste"}));
        QCOMPARE(toplu_firma::satirlar(yol), BEKLENEN);                // the active sheet
        QCOMPARE(toplu_firma::satirlar(yol, "Yok Böyle"), BEKLENEN);   // a missing name falls back
        QCOMPARE(toplu_firma::satirlar(yol, "Notlar"), Satirlar({{"not"}}));
        // Empty rows use up the limit too: three rows are the title, the gap and the header.
        QCOMPARE(toplu_firma::satirlar(yol, "Liste", 3), BEKLENEN.mid(0, 3));
        // The pair is header row, then name column, both counted from 0: row 2 is the header and
        // column 1 is "Firma Ünvanı".
        QCOMPARE(toplu_firma::tahmin(toplu_firma::satirlar(yol)), std::make_pair(2, 1));
    }

    void xls_okuma() {
        Kok k;
        // The upper-case extension is intended: choosing the reader must not depend on the case of
        // the suffix.
        const QString yol = k.kok.yol("liste.XLS");
        QString hata;
        const QByteArray cikti = destek::python_calistir(XLWT_LISTE, {yol}, &hata);
        QVERIFY2(cikti.trimmed() == "ok", qPrintable(hata));
        QCOMPARE(toplu_firma::sayfalar(yol), QStringList({"Notlar", "Liste"}));
        // The list is the second sheet here, so it has to be asked for by name; without a name, or
        // with an unknown one, the first sheet is read.
        QCOMPARE(toplu_firma::satirlar(yol, "Liste"), BEKLENEN);
        QCOMPARE(toplu_firma::satirlar(yol), Satirlar({{"not"}}));  // the first sheet
        QCOMPARE(toplu_firma::satirlar(yol, "Yok Böyle"), Satirlar({{"not"}}));
        QCOMPARE(toplu_firma::satirlar(yol, "Liste", 4), BEKLENEN.mid(0, 4));
    }

    // Rows past the limit are not read, but counted: the dialog says how many were left out.
    // Rows without a value (a blank cell) are not counted.
    void sinir_otesi_satirlar_sayilir_data() {
        QTest::addColumn<QString>("uzanti");
        QTest::addColumn<int>("azami");
        QTest::addColumn<int>("satir");     // rows written with a name
        QTest::addColumn<int>("atlanan");
        QTest::newRow("xlsx, varsayılan sınır") << "xlsx" << toplu_firma::AZAMI_SATIR << toplu_firma::AZAMI_SATIR + 3 << 3;
        // Exactly at the limit: the rows below the names hold only blanks, so nothing may be
        // reported as left out.
        QTest::newRow("xlsx, sınırda") << "xlsx" << toplu_firma::AZAMI_SATIR << toplu_firma::AZAMI_SATIR << 0;
        // With 10 names and a limit of 4, rows 5 to 10 are left out, which makes 6. The two blank
        // rows after them must not raise this to 8.
        QTest::newRow("xlsx, küçük sınır") << "xlsx" << 4 << 10 << 6;
        QTest::newRow("xls, küçük sınır") << "xls" << 4 << 10 << 6;
        QTest::newRow("xls, sınırın altında") << "xls" << 40 << 10 << 0;
    }
    void sinir_otesi_satirlar_sayilir() {
        QFETCH(QString, uzanti);
        QFETCH(int, azami);
        QFETCH(int, satir);
        QFETCH(int, atlanan);
        Kok k;
        const QString yol = k.kok.yol("liste." + uzanti);
        // Row i (0-based) holds "FIRMA i"; after the names two rows hold only blanks.
        if (uzanti == QLatin1String("xlsx")) {
            altyapi::XlsxYazici y;
            const int s = y.sayfa_ekle("Liste");
            for (int i = 0; i < satir; ++i) y.yaz(s, i + 1, 1, HucreDegeri::metin(QStringLiteral("FIRMA %1").arg(i)));
            // Two kinds of blank: a cell of spaces directly below the names, then, after an
            // untouched row, an empty text in the second column. The xlwt script writes the same
            // cells at n and n + 2, counted from 0.
            y.yaz(s, satir + 1, 1, HucreDegeri::metin("   "));
            y.yaz(s, satir + 3, 2, HucreDegeri::metin(""));
            QVERIFY(y.kaydet(yol));
        } else {
            QString hata;
            const QByteArray cikti = destek::python_calistir(
                "import sys, xlwt\n"
                "wb = xlwt.Workbook(encoding='utf-8'); ws = wb.add_sheet('Liste')\n"
                "n = int(sys.argv[2])\n"
                "for i in range(n): ws.write(i, 0, 'FIRMA %d' % i)\n"
                "ws.write(n, 0, '   '); ws.write(n + 2, 1, '')\n"
                "wb.save(sys.argv[1]); print('ok')\n",
                {yol, QString::number(satir)}, &hata);
            QVERIFY2(cikti.trimmed() == "ok", qPrintable(hata));
        }
        const toplu_firma::Okuma o = toplu_firma::oku(yol, {}, azami);
        // Past the limit the size is exact. Below it, as with 10 names and a limit of 40, only a
        // lower bound is checked, since trailing blank rows may be included.
        if (satir >= azami) QCOMPARE(o.satirlar.size(), azami);
        else QVERIFY(o.satirlar.size() >= satir);  // the blank rows below the names are read too
        QCOMPARE(o.satirlar.first(), QStringList({"FIRMA 0"}));
        QCOMPARE(o.azami, azami);
        QCOMPARE(o.atlanan, atlanan);
        QCOMPARE(toplu_firma::satirlar(yol, {}, azami), o.satirlar);
        // The note is empty when nothing was left out, so it can serve as the test for showing it.
        // With a limit of 4 and 10 names it reports 4 rows read and 6 not taken.
        QCOMPARE(o.atlanan_notu(),
                 atlanan == 0 ? QString()
                              : QStringLiteral("Listenin ilk %1 satırı okundu; sonraki %2 satır alınmadı. Kalan "
                                               "firmaları ayrı bir listeyle ekleyin.")
                                    .arg(QString::number(azami), QString::number(atlanan)));
    }

    // Two failures are kept apart by type: a missing file is a DegerHatasi, a file that exists but
    // cannot be parsed is a DosyaOkumaHatasi. An exception of another type is not caught here and
    // fails the test.
    void okuma_hatalari() {
        Kok k;
        const QString yok = k.kok.yol("yok.xlsx");
        try {
            toplu_firma::satirlar(yok);
            QFAIL("okundu");
        } catch (const DegerHatasi& e) {
            QCOMPARE(e.cumle(), "Dosya bulunamadı: " + QDir::toNativeSeparators(yok));
        }
        QVERIFY_THROWS_EXCEPTION(DegerHatasi, toplu_firma::sayfalar(k.kok.yol("yok.xls")));
        // Not a workbook: the reader's sentence, naming the file.
        for (const QString ad : {"bozuk.xlsx", "bozuk.xls"}) {
            const QString yol = k.kok.yol(ad);
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("bu bir çalışma kitabı değil");
            // Closing flushes the text to disk before the reader opens the file.
            f.close();
            try {
                toplu_firma::satirlar(yol);
                QFAIL("okundu");
            } catch (const altyapi::DosyaOkumaHatasi& e) {
                QVERIFY2(e.cumle().contains(ad), qPrintable(e.cumle()));
            }
        }
    }

    // Scores a header cell as a hint for the name column: 2 for words such as firma, ünvan,
    // müşteri or cari, 1 for ad or isim, 0 otherwise. Whole words count, not beginnings, so
    // "Adres" and "Firmanın" score 0, while an underscore or a slash separates words.
    void ipucu_puani_data() {
        QTest::addColumn<QString>("hucre");
        QTest::addColumn<int>("puan");
        QTest::newRow("Unvanı") << "Unvanı" << 2;
        QTest::newRow("Adı") << "Adı" << 1;
        QTest::newRow("ADI") << "ADI" << 1;
        QTest::newRow("Adres") << "Adres" << 0;
        QTest::newRow("Müşteri Ünvanı") << "Müşteri Ünvanı" << 2;
        QTest::newRow("MÜŞTERİ") << "MÜŞTERİ" << 2;
        QTest::newRow("Hesap Adı") << "Hesap Adı" << 1;
        QTest::newRow("Cari_Kod") << "Cari_Kod" << 2;
        QTest::newRow("Ad/Soyad") << "Ad/Soyad" << 1;
        QTest::newRow("Firmanın") << "Firmanın" << 0;
        QTest::newRow("İSİM") << "İSİM" << 1;
        QTest::newRow("Vergi No") << "Vergi No" << 0;
        QTest::newRow("Türkçesiz FIRMA ADI") << "FIRMA ADI" << 2;
        QTest::newRow("Türkçesiz MUSTERI") << "MUSTERI" << 2;
        QTest::newRow("Türkçesiz CARI") << "CARI KOD" << 2;
        QTest::newRow("Türkçesiz ADRES") << "ADRES" << 0;
    }
    void ipucu_puani() {
        QFETCH(QString, hucre);
        QFETCH(int, puan);
        QCOMPARE(toplu_firma::_ipucu_puani(hucre), puan);
    }

    // Numeric means digits with optional dots, commas or spaces, and at least one digit.
    // Separators alone, an empty text, a letter or a minus sign make it false.
    void sayisal_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("sayisal");
        QTest::newRow("rakam") << "12345" << true;
        QTest::newRow("ayraçlı") << "1.234,50" << true;
        QTest::newRow("boşluklu") << "123 456" << true;
        QTest::newRow("yalnız nokta") << "..." << false;
        QTest::newRow("boş") << "" << false;
        QTest::newRow("harfli") << "12A" << false;
        QTest::newRow("eksi") << "-12" << false;
    }
    void sayisal() {
        QFETCH(QString, metin);
        QFETCH(bool, sayisal);
        QCOMPARE(toplu_firma::_sayisal(metin), sayisal);
    }

    // Expected results are the header row, or -1 when none is recognised, and the name column.
    // Without a header the column with the most text cells is chosen.
    void tahmin_data() {
        QTest::addColumn<Satirlar>("satirlar");
        QTest::addColumn<int>("baslik");
        QTest::addColumn<int>("sutun");
        QTest::newRow("başlık üstünde tek hücre") << BEKLENEN << 2 << 1;
        QTest::newRow("Adı, Adres'i yener")
            << Satirlar{{"Adres", "Adı"}, {"İstanbul", "Örnek"}, {"Ankara", "Başka"}} << 0 << 1;
        // The higher score wins even further down: "Cari Ünvan" in row 3 scores 2 against 1 for
        // "Hesap Adı" in row 0. The empty row counts in the index.
        QTest::newRow("Cari Ünvan, Hesap Adı'nı yener")
            << Satirlar{{"Hesap Adı", "Kod"}, {"Kasa", "100"}, {}, {"Cari Ünvan", "Not"}, {"Örnek Ltd", "x"}} << 3 << 0;
        // "Firma No" scores 2, but two of the three values below it are numbers, so it is refused
        // as a header. Column 1 then wins on text, with four text cells against two.
        QTest::newRow("sayısal sütun başlığıyla seçilmez")
            << Satirlar{{"Firma No", "Açıklama"}, {"101", "Örnek"}, {"102", "Başka"}, {"x", "Üçüncü"}} << -1 << 1;
        // Column 1 has three text cells, column 2 has two because the empty one does not count,
        // and column 0 has none.
        QTest::newRow("ipucu yok: en metinsel sütun")
            << Satirlar{{"1", "Örnek", "a"}, {"2", "Başka", ""}, {"3", "Üçüncü", "b"}} << -1 << 1;
        QTest::newRow("eşitlikte soldaki") << Satirlar{{"a", "b"}, {"c", "d"}} << -1 << 0;
        QTest::newRow("hiç metin yok") << Satirlar{{"1", "2"}, {"3"}} << -1 << 0;
        QTest::newRow("boş sayfa") << Satirlar{} << -1 << 0;
        // The header cell has 46 characters, 6 plus 40, so its "Firma" is ignored as a hint;
        // column 1 is still chosen, with two text cells against one.
        QTest::newRow("kırk karakterden uzun başlık")
            << Satirlar{{"Sıra", QString("Firma ") + QString(40, u'x')}, {"1", "Örnek"}} << -1 << 1;
        QTest::newRow("aynı puan: önceki satır")
            << Satirlar{{"x", "Firma"}, {"Müşteri", "Örnek"}, {"Başka", "Yeni"}} << 0 << 1;
    }
    void tahmin() {
        QFETCH(Satirlar, satirlar);
        QFETCH(int, baslik);
        QFETCH(int, sutun);
        QCOMPARE(toplu_firma::tahmin(satirlar), std::make_pair(baslik, sutun));
    }

    // The header is searched for in the first 25 rows only. At index 25 "Firma" is not seen; once
    // one row is removed it sits at index 24 and is found.
    void tahmin_yirmi_bes_satir() {
        Satirlar s(25, QStringList{"a", "b"});
        s.append(QStringList{"Firma", "Not"});
        s.append(QStringList{"Örnek", "x"});
        QCOMPARE(toplu_firma::tahmin(s).first, -1);
        s.removeFirst();
        QCOMPARE(toplu_firma::tahmin(s), std::make_pair(24, 0));
    }

    void adaylar_durumlari() {
        Kok k;
        // The folder is in mixed case while the candidate becomes VAR_OLAN; the two must still
        // count as the same company.
        QVERIFY(QDir().mkpath(QDir(k.kok.firmalar_dizini()).filePath("Var_Olan")));
        // Eleven rows follow the header, and the two with a blank name yield no candidate at all,
        // leaving nine. "..." is different: it has text but no usable name, so it stays in the
        // list as invalid.
        const Satirlar s{{"Firma", "No"},   {"Örnek Ltd.", "1"}, {"ÖRNEK LTD", "2"}, {"12345", "3"},
                         {"...", "4"},      {"var olan", "5"},   {"Var Olan", "6"},  {"CON", "7"},
                         {"", "8"},         {"   ", "9"},        {"Yeni A.Ş."},      {"Kısa"}};
        // The arguments are the name column and then the header row, the reverse of the pair
        // tahmin returns. A repeat is reported before an existing company: the first "var olan" is
        // var, the second tekrar.
        const QList<Aday> l = toplu_firma::adaylar(s, 0, 0);
        QCOMPARE(durumlar(l), QString("ÖRNEK_LTD=yeni|ÖRNEK_LTD=tekrar(listede birden çok kez geçiyor)"
                                      "|12345=gecersiz(firma adı yalnız rakam olamaz)|=gecersiz(ada çevrilemedi)"
                                      "|VAR_OLAN=var(bu firma zaten kayıtlı)|VAR_OLAN=tekrar(listede birden çok kez geçiyor)"
                                      "|CON=gecersiz('CON' Windows'ta ayrılmış bir addır, klasör açılamaz.)"
                                      "|YENİ_A_Ş=yeni|KISA=yeni"));
        QCOMPARE(l.at(0).ham, QString("Örnek Ltd."));
        QVERIFY(l.at(0).eklenebilir());
        QVERIFY(!l.at(4).eklenebilir());
        // Without a header row nothing is skipped; nothing was written.
        QCOMPARE(toplu_firma::adaylar(s, 0).size(), l.size() + 1);
        // Building the preview must not touch the disk: only the folder made at the start may be
        // there.
        QCOMPARE(agac(k.kok.firmalar_dizini()), QStringList({"Var_Olan"}));
    }

    void olustur_atlar_ve_devam_eder() {
        Kok k;
        QVERIFY(QDir().mkpath(QDir(k.kok.firmalar_dizini()).filePath("VAR")));
        const Satirlar s{{"Müşteri Adı"}, {"var"}, {"Bir"}, {"Engel"}, {"iki"}, {"bir"}};
        // The preview has to come before the blocking file is created, so that ENGEL is still a
        // new candidate and fails only during creation.
        const QList<Aday> l = toplu_firma::adaylar(s, 0, 0);
        // A file named as a company takes its place after the preview: that one fails alone.
        QFile engel(QDir(k.kok.firmalar_dizini()).filePath("ENGEL"));
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();
        // Returns the names created and the error sentences. "var" and the second "bir" are
        // skipped without an error, since their states already rule them out; İKİ comes after
        // ENGEL in the list, so its creation shows that the run went on.
        const auto [olusan, hatalar] = toplu_firma::olustur(l, defter::ISLETME);
        QCOMPARE(olusan, QStringList({"BİR", "İKİ"}));
        QCOMPARE(hatalar, QStringList({"ENGEL: 'ENGEL' zaten var."}));
        // A folder alone is not enough: each created company must also have its ledger recorded
        // with the type passed to olustur.
        for (const QString& ad : olusan) {
            const firma::Firma f = firma::firma_bilgisi(ad);
            QVERIFY(f.defter_kayitli);
            QCOMPARE(f.defter_turu, defter::ISLETME);
        }
        // The existing company must stay untouched: its folder was empty and no ledger may have
        // been put into it.
        QCOMPARE(agac(QDir(k.kok.firmalar_dizini()).filePath("VAR")), QStringList());
    }
};

// Runs the tests on a core application without a GUI. The .moc include below is needed because the
// Q_OBJECT class is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(TstTopluFirma)
#include "tst_toplu_firma.moc"
