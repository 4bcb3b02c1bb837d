// The light reading and identity helpers of bulk statement loading: the rule-file IBAN, the
// file kind, the quick text of PDF and XLSX statements, the period and date count, and the
// key search on digit boundaries.
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/toplu_ekstre.h"
#include "destek/pdf_fikstur.h"
#include "destek/xlsx_python.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace cekirdek;
using altyapi::HucreDegeri;

// Checks the helpers that recognise a bank statement from its name and text alone, comparing their
// results with fixed expected values. Most checks are table driven: a slot ending in `_data`
// declares the columns and rows, and Qt Test then runs the slot of the same name once per row,
// where QFETCH reads the columns by name and type. The text reader has no table; it builds its own
// PDF and workbooks in a temporary folder and reads them back. The slots share no state, so each
// can run alone.
class TstTopluEkstre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void iban_temiz_data() {
        QTest::addColumn<QString>("banka");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("biçimli") << "Örnek Bankası - TR12 0006 2000 1234 5678 9012 34" << "TR120006200012345678901234";
        QTest::newRow("küçük harf") << "Örnek - tr120006200012345678901234" << "TR120006200012345678901234";
        QTest::newRow("uzun tire") << "Örnek – TR120006200012345678901234" << "TR120006200012345678901234";
        QTest::newRow("şube yapışık") << "Örnek - TR120006200012345678901234(Kadıköy)" << "TR120006200012345678901234";
        // Only 22 characters once the spaces are gone; a Turkish IBAN has 26, so the result is
        // empty and not a partial number.
        QTest::newRow("kısa") << "Örnek - TR12 0006 2000 1234 5678 90" << "";
        QTest::newRow("IBAN yok") << "Örnek Bankası" << "";
        QTest::newRow("boş") << "" << "";
    }
    void iban_temiz() {
        QFETCH(QString, banka);
        QFETCH(QString, beklenen);
        QCOMPARE(toplu_ekstre::iban_temiz(banka), beklenen);
    }

    // The pattern runs on raw text, so unlike iban_temiz it keeps the single spaces in what it
    // captures, and refuses a lower-case "tr" or two spaces in a row.
    void iban_deseni_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("bitişik") << "IBAN: TR120006200012345678901234" << "TR120006200012345678901234";
        QTest::newRow("dörtlü") << "TR12 0006 2000 1234 5678 9012 34" << "TR12 0006 2000 1234 5678 9012 34";
        QTest::newRow("küçük tr") << "tr120006200012345678901234" << "";
        QTest::newRow("çift boşluk") << "TR12  0006200012345678901234" << "";
    }
    void iban_deseni() {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QCOMPARE(toplu_ekstre::_IBAN_DESEN().match(metin).captured(0), beklenen);
    }

    void dosya_turu_data() {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("beklenen");
        // The extension is decided before the name: a PDF counts as a statement even when it is
        // called a chart of accounts.
        QTest::newRow("pdf") << "/a/Hesap Planı.PDF" << "ekstre";
        QTest::newRow("plan") << "/a/hesap_planı_2026.xlsx" << "plan";
        QTest::newRow("plan xls") << "/a/HESAP PLANI.xls" << "plan";
        QTest::newRow("muavin") << "/a/102 Muavin.xlsx" << "muavin";
        QTest::newRow("yalnız hesap") << "/a/hesap_hareketleri.xlsx" << "ekstre";
        QTest::newRow("csv") << "/a/ekstre.csv" << "";
        QTest::newRow("uzantısız") << "/a/ekstre" << "";
    }
    void dosya_turu() {
        QFETCH(QString, yol);
        QFETCH(QString, beklenen);
        QCOMPARE(toplu_ekstre::dosya_turu(yol), beklenen);
    }

    void donem_ve_adet_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("donem");
        QTest::addColumn<int>("adet");
        QTest::newRow("tek ay") << "03.04.2026 KIRA\n15/04/2026 EFT" << "2026-04" << 2;
        // The range runs from the earliest month to the latest, not from the first date in the
        // text to the last: June, April, May gives April – June.
        QTest::newRow("çok ay") << "03.06.2026 x 01.04.2026 y 12.05.2026" << "2026-04 – 2026-06" << 3;
        // Month 13 and the years 1999 and 2101 are neither counted nor allowed to widen the
        // period, which leaves one date.
        QTest::newRow("geçersiz ay ve yıl") << "03.13.2026 03.04.1999 03.04.2101 01.02.2026" << "2026-02" << 1;
        // A letter or digit touching either end rules a date out, so longer numbers do not yield
        // false dates.
        QTest::newRow("sözcük içinde") << "A03.04.2026 103.04.2026 03.04.20261" << "" << 0;
        QTest::newRow("tarih yok") << "Hesap özeti" << "" << 0;
    }
    void donem_ve_adet() {
        QFETCH(QString, metin);
        QFETCH(QString, donem);
        QFETCH(int, adet);
        const auto [d, n] = toplu_ekstre::_donem_ve_adet(metin);
        QCOMPARE(d, donem);
        QCOMPARE(n, adet);
    }

    void anahtar_gecer_data() {
        QTest::addColumn<QString>("duz");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("sınırda") << "HESAPNO12345678901|X" << "12345678901" << true;
        // The slash is dropped before the search, so the key becomes 12341234567; letters on
        // either side are valid boundaries.
        QTest::newRow("şube/hesap") << "SUBE12341234567X" << "1234/1234567" << true;
        QTest::newRow("uzun sayının içi") << "9123456789012" << "12345678901" << false;
        // The first hit follows a 9 and is rejected, so the search has to go on to the second one,
        // after the bar.
        QTest::newRow("ikinci geçiş sınırda") << "912345678901|12345678901" << "12345678901" << true;
        // Without its slash this key is empty, and an empty string is found in any text, so it
        // must be refused explicitly.
        QTest::newRow("boş anahtar") << "123" << "/" << false;
    }
    void anahtar_gecer() {
        QFETCH(QString, duz);
        QFETCH(QString, anahtar);
        QFETCH(bool, beklenen);
        QCOMPARE(toplu_ekstre::_anahtar_gecer(duz, anahtar), beklenen);
    }

    // The first page of a PDF; the first 40 rows of an XLSX with whole-number floats without
    // decimals; empty for another extension and for a broken file.
    void metin_al() {
        QTemporaryDir d;
        const QString pdf = d.filePath(QStringLiteral("ekstre.pdf"));
        QVERIFY(destek::satirli_pdf_yaz(pdf, {{QStringLiteral("Hesap Özeti TR120006200012345678901234")},
                                             {QStringLiteral("İkinci sayfa")}}));
        const QString pm = toplu_ekstre::_metin_al(pdf);
        QVERIFY2(pm.contains(QStringLiteral("TR120006200012345678901234")), qPrintable(pm));
        QVERIFY(!pm.contains(QStringLiteral("İkinci")));

        altyapi::XlsxYazici y;
        const int s = y.sayfa_ekle(QStringLiteral("Hareketler"));
        // The account number does not fit in 32 bits and must come back without an exponent or
        // decimals; the zero is kept in this format.
        y.satir_yaz(s, 1, {HucreDegeri::metin(QStringLiteral("Hesap No")), HucreDegeri::sayi(12345678901.0),
                           HucreDegeri::sayi(0), HucreDegeri::sayi(12.5)});
        // Row 2 is skipped on purpose: it must come back as an empty line and still count towards
        // the 40.
        y.satir_yaz(s, 3, {HucreDegeri::metin(QStringLiteral("03.04.2026")), HucreDegeri::metin(QStringLiteral("KIRA"))});
        for (int r = 4; r <= 45; ++r) y.yaz(s, r, 1, HucreDegeri::metin(QStringLiteral("satır %1").arg(r)));
        const int s2 = y.sayfa_ekle(QStringLiteral("Diğer"));
        y.yaz(s2, 1, 1, HucreDegeri::metin(QStringLiteral("ikinci sayfa")));
        const QString xlsx = d.filePath(QStringLiteral("ekstre.xlsx"));
        QVERIFY(y.kaydet(xlsx));
        const QStringList satirlar = toplu_ekstre::_metin_al(xlsx).split(u'\n');
        QCOMPARE(satirlar.size(), 40);
        QCOMPARE(satirlar.at(0), QStringLiteral("Hesap No 12345678901 0 12.5"));
        QCOMPARE(satirlar.at(1), QString());
        QCOMPARE(satirlar.at(2), QStringLiteral("03.04.2026 KIRA"));
        QCOMPARE(satirlar.last(), QStringLiteral("satır 40"));

        // A legacy workbook: empty, zero and false cells are left out.
        QString h;
        // xlwt counts rows from 0, so the loop writes "satır 3" to "satır 45", again past the
        // limit. The script prints "ok" only after saving, which is what the check looks for.
        QVERIFY2(destek::python_calistir(QStringLiteral(R"PY(
import sys, xlwt
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("Hareketler")
ws.write(0, 0, "Hesap No"); ws.write(0, 1, 12345678901); ws.write(0, 2, 0); ws.write(0, 3, ""); ws.write(0, 4, "Şube")
ws.write(1, 0, 12.5); ws.write(1, 1, False); ws.write(1, 2, "03.04.2026")
for r in range(2, 45): ws.write(r, 0, "satır %d" % (r + 1))
wb.add_sheet("Diğer").write(0, 0, "ikinci")
wb.save(sys.argv[1])
print("ok")
)PY"), {d.filePath(QStringLiteral("ekstre.xls"))}, &h).startsWith("ok"), qPrintable(h));
        const QStringList xls = toplu_ekstre::_metin_al(d.filePath(QStringLiteral("ekstre.xls"))).split(u'\n');
        QCOMPARE(xls.size(), 40);
        // Skipped cells leave no extra space behind: the 0 and the empty cell between the number
        // and "Şube" vanish completely.
        QCOMPARE(xls.at(0), QStringLiteral("Hesap No 12345678901 Şube"));
        QCOMPARE(xls.at(1), QStringLiteral("12.5 03.04.2026"));
        QCOMPARE(xls.last(), QStringLiteral("satır 40"));

        QFile b(d.filePath(QStringLiteral("bozuk.xlsx")));
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("bu bir çalışma kitabı değil");
        b.close();
        QCOMPARE(toplu_ekstre::_metin_al(b.fileName()), QString());
        QCOMPARE(toplu_ekstre::_metin_al(d.filePath(QStringLiteral("yok.pdf"))), QString());
        // The copy still holds PDF content, so the empty result shows that the extension selects
        // the reader.
        QFile::copy(pdf, d.filePath(QStringLiteral("ekstre.csv")));
        QCOMPARE(toplu_ekstre::_metin_al(d.filePath(QStringLiteral("ekstre.csv"))), QString());
    }
};

// Generates main(). The moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(TstTopluEkstre)
#include "tst_toplu_ekstre.moc"
