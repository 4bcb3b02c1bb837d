/*
 * Tests writing voucher lines into the template workbook, and what is left on disk when writing is
 * refused or fails. A finished workbook is inspected with openpyxl, so a mistake shared by the
 * project's own writer and reader would still show. The other tests catch MotorDurdu and compare
 * its sentence and the files left behind. Since fis_yaz requires balanced documents, the tests
 * aimed at a later failure use lines that balance.
 */
#include "Fis_Ortak/fis_yazici.h"
#include "destek/gecici_kok.h"
#include "destek/xlsx_python.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace fis_ortak;

namespace {
// Prints the active sheet as JSON. Each row becomes 14 cells, and each cell a list: value, number
// format, horizontal alignment, font name, bold, quote prefix, data type. The tests address these
// by position, so r2[7] at [1] is the number format of the eighth column. Dates are turned into
// ISO text because JSON has no date type.
const char* const DENETIM = R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
rows = []
for r in ws.iter_rows(min_row=1, max_row=ws.max_row):
    rows.append([[c.value if not hasattr(c.value, 'isoformat') else c.value.isoformat(),
                  c.number_format, c.alignment.horizontal, c.font.name, bool(c.font.b), c.quotePrefix,
                  c.data_type] for c in r[:14]])
print(json.dumps({"freeze": ws.freeze_panes, "cols": ws.max_column, "rows": rows}))
)PY";
} // namespace

class TstFisYazici : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void yazma_ve_okuma() {
        GeciciKok kok;
        const QString hedef = kok.yol("cikti.xlsx");
        QList<FisSatiri> s;
        // Two lines of one document, 1000 debit and 1000 credit, so the balance check passes.
        // Their descriptions differ on purpose: one begins with an equals sign, the other has it
        // in the middle.
        s << FisSatiri{"30042026", QDate(2026, 4, 30), "NİSAN BANKA HAREKETLERİ", "320.01.001", "20260410-0001",
                       QDate(2026, 4, 10), "=HYPERLINK(\"http://x\",\"a\")", 1000.0, 0, "BN"};
        s << FisSatiri{"30042026", QDate(2026, 4, 30), "NİSAN BANKA HAREKETLERİ", "102.01.001", "20260410-0001",
                       QDate(2026, 4, 10), "1=1", 0, 1000.0, "BN"};
        fis_yaz(hedef, s);
        QVERIFY(QFile::exists(hedef));
        // No temporary file may stay beside the output after a successful write.
        QVERIFY(!QFile::exists(hedef + ".tmp"));
        QString hata;
        const QByteArray cikti = destek::python_calistir(QString::fromUtf8(DENETIM), {hedef}, &hata);
        // Empty output means the script did not get as far as its print, for example because
        // openpyxl is not installed. The message then shows the error text and not a failed
        // comparison further down.
        QVERIFY2(!cikti.isEmpty(), qPrintable(hata));
        const QJsonObject o = QJsonDocument::fromJson(cikti).object();
        QCOMPARE(o["freeze"].toString(), QStringLiteral("A2"));
        QCOMPARE(o["cols"].toInt(), 14);
        const QJsonArray rows = o["rows"].toArray();
        // The header and the two lines: no other row of the template may remain in the sheet.
        QCOMPARE(rows.size(), 3);
        const QJsonArray r2 = rows[1].toArray();
        QCOMPARE(r2[0].toArray()[0].toString(), QStringLiteral("30042026"));
        // openpyxl returns a date cell as a datetime, hence the midnight time in the text. A date
        // stored as plain text would come back without it.
        QCOMPARE(r2[1].toArray()[0].toString(), QStringLiteral("2026-04-30T00:00:00"));
        // Excel treats the letters of a date format alike in either case, so the comparison does
        // too.
        QCOMPARE(r2[1].toArray()[1].toString().toUpper(), QStringLiteral("DD.MM.YYYY"));
        QCOMPARE(r2[1].toArray()[2].toString(), QStringLiteral("center"));
        QCOMPARE(r2[7].toArray()[0].toDouble(), 1000.0);
        QCOMPARE(r2[7].toArray()[1].toString(), QStringLiteral("#,##0.00"));
        QCOMPARE(r2[7].toArray()[2].toString(), QStringLiteral("right"));
        QCOMPARE(r2[8].toArray()[0].toDouble(), 0.0);
        QCOMPARE(r2[0].toArray()[3].toString(), QStringLiteral("Calibri"));
        QCOMPARE(r2[0].toArray()[4].toBool(), false);
        QCOMPARE(r2[0].toArray()[2].toString(), QStringLiteral("left"));
        // A formula-like description stays the same text, typed as text with the quote prefix.
        QCOMPARE(r2[6].toArray()[0].toString(), QStringLiteral("=HYPERLINK(\"http://x\",\"a\")"));
        // Type s is text; a formula would be reported as f. The quote prefix keeps the cell a text
        // when someone edits it in Excel.
        QCOMPARE(r2[6].toArray()[6].toString(), QStringLiteral("s"));
        QCOMPARE(r2[6].toArray()[5].toBool(), true);
        const QJsonArray r3 = rows[2].toArray();
        QCOMPARE(r3[6].toArray()[0].toString(), QStringLiteral("1=1"));
        // The equals sign is not the first character here, so the text cannot be taken for a
        // formula and gets no prefix.
        QCOMPARE(r3[6].toArray()[5].toBool(), false);
        QCOMPARE(r3[10].toArray()[0].toString(), QStringLiteral("BN"));
        // Header row stays as the template has it.
        QCOMPARE(rows[0].toArray()[0].toArray()[0].toString(), QStringLiteral("Fiş No"));
    }

    void dengesiz_ve_sablonsuz() {
        GeciciKok kok;
        const QString hedef = kok.yol("cikti.xlsx");
        // An older output is put in place first. Without it the test could not show that a stop
        // leaves the file alone.
        QFile eski(hedef);
        QVERIFY(eski.open(QIODevice::WriteOnly));
        eski.write("eski");
        eski.close();
        QList<FisSatiri> s;
        s << FisSatiri{"1", QDate(2026, 4, 30), "", "320", "E1", QDate(2026, 4, 30), "", 10.0, 0, "BN"};
        s << FisSatiri{"1", QDate(2026, 4, 30), "", "102", "E1", QDate(2026, 4, 30), "", 0, 9.99, "BN"};
        // Debit 10.00 against credit 9.99: a difference of one cent is enough to stop.
        QVERIFY_THROWS_EXCEPTION(altyapi::MotorDurdu, fis_yaz(hedef, s));
        // An empty list has no document that could be unbalanced, so this stop comes from the
        // missing template.
        QVERIFY_THROWS_EXCEPTION(altyapi::MotorDurdu, fis_yaz(hedef, {}, {kok.yol("yok.xlsx"), true}));
        // A stop leaves the earlier output untouched.
        QVERIFY(eski.open(QIODevice::ReadOnly));
        QCOMPARE(eski.readAll(), QByteArray("eski"));
    }

    // Every Evrak No balances over all its lines, wherever they stand in the list: lines of
    // one document apart from each other are added up before the check, and the first
    // unbalanced document (in the order the numbers first appear) is named with its totals.
    void evrak_dengesi_data() {
        QTest::addColumn<QStringList>("satirlar");  // "evrak borç alacak" per line
        QTest::addColumn<QString>("dengesiz");      // the document named, empty when written
        QTest::addColumn<QString>("toplamlar");     // its totals in the sentence
        QTest::newRow("ardisik belgeler") << QStringList{"E1 10 0", "E1 0 10", "E2 0 5", "E2 5 0"} << "" << "";
        QTest::newRow("ayrik satirlar toplamda dengeli")
            << QStringList{"E1 10 0", "E2 5 0", "E2 0 5", "E1 0 10"} << "" << "";
        // E1 has 10 on one side and 4 + 6 on the other. A check at each change of document would
        // already stop after the first line.
        QTest::newRow("ayrik, her parca dengesiz ama toplam dengeli")
            << QStringList{"E1 10 0", "E2 5 0", "E1 0 4", "E2 0 5", "E1 0 6"} << "" << "";
        QTest::newRow("ayrik satirlar toplamda dengesiz")
            << QStringList{"E1 10 0", "E2 5 0", "E2 0 5", "E1 0 9.99"} << "E1" << "borç 10,00, alacak 9,99";
        // Both documents are unbalanced and the lines of E2 end first, but E1 appeared first and
        // is the one named.
        QTest::newRow("ilk gorulen dengesiz belge")
            << QStringList{"E1 10 0", "E2 5 0", "E2 0 4", "E1 0 9"} << "E1" << "borç 10,00, alacak 9,00";
        QTest::newRow("dengeli belgeden sonra dengesiz")
            << QStringList{"E1 10 0", "E1 0 10", "E2 7 0", "E2 0 7.01"} << "E2" << "borç 7,00, alacak 7,01";
        // E1 is balanced after two lines and then returns with 3 and 3. Its totals go on to 13 and
        // 13 and no repeat is refused.
        QTest::newRow("tekrar eden dengeli belge")
            << QStringList{"E1 10 0", "E1 0 10", "E2 1 0", "E2 0 1", "E1 3 0", "E1 0 3"} << "" << "";
    }
    void evrak_dengesi() {
        QFETCH(QStringList, satirlar);
        QFETCH(QString, dengesiz);
        QFETCH(QString, toplamlar);
        GeciciKok kok;
        const QString hedef = kok.yol("cikti.xlsx");
        QList<FisSatiri> s;
        for (const QString& t : satirlar) {
            const QStringList p = t.split(u' ');
            s << FisSatiri{"1", QDate(2026, 4, 30), "", "320", p[0], QDate(2026, 4, 30), "", p[1].toDouble(),
                           p[2].toDouble(), "BN"};
        }
        // Stays empty when fis_yaz does not stop, which is how the balanced rows are recognised
        // below.
        QString cumle;
        try {
            fis_yaz(hedef, s);
        } catch (const altyapi::MotorDurdu& e) {
            cumle = e.cumle();
        }
        if (dengesiz.isEmpty()) {
            QVERIFY2(cumle.isEmpty(), qPrintable(cumle));
            QVERIFY(QFile::exists(hedef));
        } else {
            QVERIFY2(cumle.contains(dengesiz + QStringLiteral(" evrak numaralı")), qPrintable(cumle));
            QVERIFY2(cumle.contains(toplamlar), qPrintable(cumle));
            // The balance is checked before anything appears under the target name, so a refused
            // list leaves no file.
            QVERIFY(!QFile::exists(hedef));
        }
    }

    // A save that fails for another reason than a program holding the file says that the
    // file could not be written, with the system's reason and the path; it does not send
    // the user to close Excel.
    void yazilamayan_cikti_data() {
        QTest::addColumn<int>("hal");
        QTest::newRow("cikti adinda klasor") << 0;
        QTest::newRow("duz dosyanin altinda yol") << 1;
    }
    void yazilamayan_cikti() {
        QFETCH(int, hal);
        GeciciKok kok;
        QString hedef = kok.yol("cikti.xlsx");
        // A folder now occupies the name of the output file, so the finished workbook cannot be
        // put there.
        if (hal == 0) QVERIFY(QDir().mkpath(hedef));
        if (hal == 1) {
            QFile f(kok.yol("dosya"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            f.close();
            // dosya is a plain file, so the folder Fis_Raporu cannot be created beneath it. This
            // fails earlier than the other case, before there is a place to write to.
            hedef = kok.yol("dosya/Fis_Raporu/cikti.xlsx");
        }
        QList<FisSatiri> s;
        // The two lines balance at 10.00. Otherwise the stop would come from the balance check and
        // the sentence under test would not be reached.
        s << FisSatiri{"1", QDate(2026, 4, 30), "", "320", "E1", QDate(2026, 4, 30), "", 10.0, 0, "BN"};
        s << FisSatiri{"1", QDate(2026, 4, 30), "", "102", "E1", QDate(2026, 4, 30), "", 0, 10.0, "BN"};
        QString cumle;
        try {
            fis_yaz(hedef, s);
        } catch (const altyapi::MotorDurdu& d) {
            cumle = d.cumle();
        }
        QVERIFY2(cumle.startsWith(QStringLiteral("\nHATA: Çıktı dosyası yazılamadı (")), qPrintable(cumle));
        // The file by its folder and name, never the machine's path.
        QVERIFY2(cumle.contains(QStringLiteral("\n  %1/cikti.xlsx\n").arg(QFileInfo(hedef).dir().dirName())), qPrintable(cumle));
        QVERIFY2(!cumle.contains(kok.yol()), qPrintable(cumle));
        QVERIFY(cumle.endsWith(u'\n'));
        QVERIFY(!cumle.contains(QStringLiteral("başka bir programda")));
        QVERIFY(!cumle.contains(QStringLiteral("Excel")));
        // The system's reason stands between the parentheses.
        const qsizetype ac = cumle.indexOf(u'('), kapa = cumle.indexOf(QStringLiteral(").\n"));
        QVERIFY(ac > 0 && kapa > ac + 1);
        if (hal == 1) QVERIFY(cumle.contains(QStringLiteral("klasör oluşturulamadı")));
        // The folder in the way must still be a folder: a failed write may not delete or replace
        // it.
        if (hal == 0) QVERIFY(QFileInfo(hedef).isDir());
        // The pattern also matches names with something after .tmp, and hidden entries are
        // included, so a leftover temporary file is found under either form.
        QVERIFY(QDir(kok.yol()).entryList({"cikti.xlsx.tmp*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
    }
};

// Writing workbooks needs no window system, so these tests also run on a machine without a
// display.
QTEST_GUILESS_MAIN(TstFisYazici)
#include "tst_fis_yazici.moc"
