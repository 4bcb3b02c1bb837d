/*
 * Reads .xls workbooks through XlsKitap and checks cells, dates, formula results, reading limits
 * and error sentences. Python scripts run by initTestCase write workbooks into the shared folder
 * d_; others come from the source tree, and some cases write their own. A case opens a file, takes
 * a sheet by number or name and compares cells, with rows, columns and sheets counted from 0.
 * Failures can show at opening or only when a sheet is taken. The reading limits and the
 * environment hook hold for the whole process, so a case that sets them puts them back before it
 * checks the result.
 */
#include "Altyapi/biff_formul.h"
#include "Altyapi/xls_okuyucu.h"
#include "destek/xlsx_python.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using altyapi::DosyaHatasi;
using altyapi::HucreDegeri;
using altyapi::XlsKitap;

namespace {
// extern makes these mere declarations, so the long scripts can stand below the class that uses
// them.
extern const char* const XLWT_FIKSTUR;
extern const char* const FORMUL_BOZUK_FIKSTUR;
// The source folder has to be a macro holding a string literal, as it is joined with the path at
// compile time.
QString fikstur(const QString& ad) { return QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Altyapi/fikstur/") + ad; }
// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray dosya_oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// d_ lives as long as the test object, so the generated workbooks serve all the cases and are
// removed at the end.
class TstXlsOkuyucu : public QObject {
    Q_OBJECT
    QTemporaryDir d_;

private Q_SLOTS:
    // Runs once, before the tests and their data functions. Each script prints "ok" as its last
    // step, so a missing interpreter, a missing xlwt or a failed assertion shows here with the
    // error text in h; after a failure Qt runs none of the tests.
    void initTestCase() {
        QString h;
        const QByteArray c = destek::python_calistir(XLWT_FIKSTUR, {d_.path()}, &h);
        QVERIFY2(c.startsWith("ok"), qPrintable(h));
        const QByteArray f = destek::python_calistir(FORMUL_BOZUK_FIKSTUR, {d_.path()}, &h);
        QVERIFY2(f.startsWith("ok"), qPrintable(h));
    }

    void ilk_sayfa_okunur() {
        auto k = XlsKitap::ac(d_.filePath("ekstre.xls"));
        // hata() is asked for only when there is no workbook, as the message may be evaluated even
        // when the check holds.
        QVERIFY2(k, k ? "" : qPrintable(k.hata().cumle()));
        QCOMPARE(k->sayfa_adlari(), (QStringList{"Hareketler", "Diğer"}));
        QVERIFY(!k->tarih_1904());
        auto s = k->sayfa();
        QVERIFY(s);
        QCOMPARE(s->ad, QString("Hareketler"));
        QCOMPARE(s->hucre(0, 0).metin(), QString("Tarih"));
        QCOMPARE(s->hucre(0, 1).metin(), QString("Açıklama"));
        QCOMPARE(s->hucre(1, 0), HucreDegeri::tarih(QDate(2026, 6, 30)));
        QCOMPARE(s->hucre(1, 1).metin(), QString("EFT ŞİŞLİ ÇĞÜ"));
        QCOMPARE(s->hucre(1, 2), HucreDegeri::sayi(-1234.56));
        QCOMPARE(s->hucre(1, 3), HucreDegeri::sayi(42));
        QCOMPARE(s->hucre(2, 0), HucreDegeri::tarih_saat(QDateTime(QDate(2026, 7, 1), QTime(10, 34, 57))));
        // A text that looks like a date and time stays a text.
        QCOMPARE(s->hucre(2, 1).metin(), QString("30.06.2026-10:34:57"));
        // The script writes nothing into row 3, so the cell is blank, yet the row counts: the last
        // cell is in row 4, which makes 5 rows.
        QVERIFY(s->hucre(3, 0).bos_mu());
        QCOMPARE(s->hucre(4, 4).metin(), QString("son"));
        QCOMPARE(s->satir_sayisi(), 5);
        auto d = k->sayfa("Diğer");
        QVERIFY(d);
        QCOMPARE(d->hucre(0, 0).metin(), QString("ikinci"));
        QCOMPARE(k->sayfa("Yok").hata().tur, DosyaHatasi::Tur::SayfaYok);
        // As serial day numbers for readers that decide dates themselves.
        auto n = k->sayfa(0, XlsKitap::Tarihler::Sayi);
        QCOMPARE(n->hucre(1, 0), HucreDegeri::sayi(46203));
        // The time is the fraction of the day: 10:34:57 is 38097 seconds, and 38097 / 86400 =
        // 0.4409375, so the cell holds 46204.4409375.
        QCOMPARE(n->hucre(2, 0).sayi(), 46204 + (10 * 3600 + 34 * 60 + 57) / 86400.0);
        QVERIFY(altyapi::xls_okuyucu_surumu().startsWith("FreeXL "));
        QCOMPARE(k->etkin_sayfa(), 0);
    }

    // The sheet the workbook was saved on, from its window record.
    void etkin_sayfa() {
        auto k = XlsKitap::ac(d_.filePath("etkin.xls"));
        QVERIFY2(k, k ? "" : qPrintable(k.hata().cumle()));
        QCOMPARE(k->etkin_sayfa(), 1);
        // etkin_sayfa() counts like sayfa(), so its answer can be passed straight on.
        QCOMPARE(k->sayfa(k->etkin_sayfa())->hucre(0, 0).metin(), QString("etkin"));
    }

    // The light reading: every sheet cut to its first rows, the rest neither sent nor kept.
    void ilk_satirlar() {
        auto k = XlsKitap::ac(d_.filePath("ekstre.xls"), 2);
        QVERIFY2(k, k ? "" : qPrintable(k.hata().cumle()));
        QCOMPARE(k->sayfa_adlari(), (QStringList{"Hareketler", "Diğer"}));
        auto s = k->sayfa();
        QVERIFY(s);
        // The same sheet has 5 rows when read in full.
        QCOMPARE(s->satir_sayisi(), 2);
        QCOMPARE(s->hucre(1, 1).metin(), QString("EFT ŞİŞLİ ÇĞÜ"));
        QCOMPARE(k->sayfa("Diğer")->hucre(0, 0).metin(), QString("ikinci"));
        // A limit above the sheet's length adds no rows.
        QCOMPARE(XlsKitap::ac(d_.filePath("ekstre.xls"), 100)->sayfa()->satir_sayisi(), 5);
    }

    void tarih_1904() {
        auto k = XlsKitap::ac(d_.filePath("mac.xls"));
        QVERIFY(k);
        QVERIFY(k->tarih_1904());
        QCOMPARE(k->sayfa()->hucre(0, 0), HucreDegeri::tarih(QDate(2026, 3, 1)));
        // The 1904 system starts 1462 days later: the same day is 46082 in the 1900 system, and
        // 46082 - 1462 = 44620.
        QCOMPARE(k->sayfa(0, XlsKitap::Tarihler::Sayi)->hucre(0, 0), HucreDegeri::sayi(44620));
    }

    // The workbook is parsed in the reader program; however that program ends badly (a crash
    // inside the library, its time or memory limit), the caller gets the one sentence and
    // this process goes on.
    // Formula cells give the result of their last calculation, as LibreOffice and gnumeric
    // saved it (BIFF8; gnumeric's BIFF7 too): numbers in their cell's format (a date format
    // gives a date), texts (one longer than a record, through CONTINUE records, which
    // gnumeric writes without their flags byte), truth values, errors and the empty text;
    // the cells beside them are as before.
    void formul_sonuclari_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<int>("sayfa");
        QTest::addColumn<QString>("hucre");
        QTest::addColumn<bool>("seri");  // dates as serial numbers
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("yazi");
        using T = HucreDegeri::Tur;
        // 10000 characters, more than the 8224 bytes a BIFF8 record can hold, so the text has to
        // be put together from several records.
        const QString uzun = QStringLiteral("ab").repeated(5000);
        for (const char* d : {"formul_libreoffice.xls", "formul_gnumeric.xls", "formul_gnumeric_biff7.xls"}) {
            const auto r = [&](const char* h, int s, bool seri, T t, const QString& y) {
                QTest::addRow("%s %s%s", d, h, seri ? " seri" : "") << QString(d) << s << QString(h) << seri << int(t) << y;
            };
            r("A1", 0, false, T::Tarih, "2026-04-01");
            // The same cell as above, read as a number: the day 2026-04-01 has the serial 46113.
            r("A1", 0, true, T::Sayi, "46113");
            r("A2", 0, false, T::TarihSaat, "2026-04-01 10:34:57");
            r("A3", 0, false, T::Metin, uzun);
            r("A4", 0, false, T::Metin, "HAVALE GELEN");
            r("A5", 0, false, T::Hata, "#N/A");
            r("A6", 0, false, T::Mantik, "TRUE");
            r("A7", 0, false, T::Sayi, "-1234.56");
            // The empty text is a result of its own and must come out as text, not as a blank
            // cell.
            r("A8", 0, false, T::Metin, "");
            r("A9", 0, false, T::Hata, "#DIV/0!");
            r("B1", 0, false, T::Sayi, "100");
            r("B2", 0, false, T::Sayi, "200");
            r("B3", 0, false, T::Sayi, "199.99");
            r("C1", 0, false, T::Metin, "düz metin");
            // The same address as 199.99 on the first sheet, so a result filed under the wrong
            // sheet would show.
            r("B3", 1, false, T::Sayi, "3");
            r("C3", 1, false, T::Metin, "3a");
        }
        // a date formula of a workbook in the 1904 date system
        QTest::newRow("1904 A1") << "formul_1904_libreoffice.xls" << 0 << "A1" << false << int(T::Tarih) << "2026-04-01";
        // 46113 - 1462 = 44651, the same day as in the other files.
        QTest::newRow("1904 A1 seri") << "formul_1904_libreoffice.xls" << 0 << "A1" << true << int(T::Sayi) << "44651";
    }
    void formul_sonuclari() {
        QFETCH(QString, dosya);
        QFETCH(int, sayfa);
        QFETCH(QString, hucre);
        QFETCH(bool, seri);
        QFETCH(int, tur);
        QFETCH(QString, yazi);
        auto k = XlsKitap::ac(fikstur(dosya));
        QVERIFY2(k, k ? "" : qPrintable(k.hata().cumle()));
        auto s = k->sayfa(sayfa, seri ? XlsKitap::Tarihler::Sayi : XlsKitap::Tarihler::Tarih);
        QVERIFY2(s, s ? "" : qPrintable(s.hata().cumle()));
        // Addresses count from 1 and cells from 0: "C3" becomes column 3 - 1 = 2 and row 3 - 1 =
        // 2. Taking one letter is enough, as the table stays within columns A to C.
        const int sutun = altyapi::xlsx::sutun_numarasi(hucre.left(1)) - 1;
        // A reference into the sheet, so s has to stay alive through the checks below.
        const HucreDegeri& h = s->hucre(hucre.mid(1).toInt() - 1, sutun);
        QCOMPARE(int(h.tur()), tur);
        // Texts and errors are compared by their content, the other kinds by their written form,
        // such as "TRUE" or "2026-04-01".
        QCOMPARE(h.tur() == HucreDegeri::Tur::Metin || h.tur() == HucreDegeri::Tur::Hata ? h.metin() : h.yazi(), yazi);
    }

    // The light reading leaves out formula cells below its rows as well.
    void formul_ilk_satirlar() {
        auto k = XlsKitap::ac(fikstur("formul_libreoffice.xls"), 2);
        QVERIFY(k);
        auto s = k->sayfa();
        QVERIFY(s);
        QCOMPARE(s->satir_sayisi(), 2);
        QCOMPARE(s->hucre(1, 1), HucreDegeri::sayi(200));
    }

    // A formula cell whose result the file does not hold (a text result without its STRING
    // record, a result of no known kind, a number that is none) is an error naming the cell,
    // never an empty cell or 0; the other sheets read as before.
    void formul_sonucu_yok_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("hucre");
        // The script puts its one formula at row 1, column 2, which is C2. The three files differ
        // only in the 8 result bytes of that formula.
        QTest::newRow("metin kaydi yok") << d_.filePath("formul_metinsiz.xls") << "Hareketler!C2";
        QTest::newRow("bilinmeyen tur") << d_.filePath("formul_turu_yok.xls") << "Hareketler!C2";
        QTest::newRow("sayi degil") << d_.filePath("formul_nan.xls") << "Hareketler!C2";
    }
    void formul_sonucu_yok() {
        QFETCH(QString, dosya);
        QFETCH(QString, hucre);
        // Opening succeeds even though a result is lacking; the error belongs to the sheet and
        // comes when that sheet is taken.
        auto k = XlsKitap::ac(dosya);
        QVERIFY2(k, k ? "" : qPrintable(k.hata().cumle()));
        auto s = k->sayfa(0);
        QVERIFY(!s);
        QCOMPARE(int(s.hata().tur), int(DosyaHatasi::Tur::FormulDegeriYok));
        QCOMPARE(s.hata().ayrinti, hucre);
        QCOMPARE(s.hata().cumle(), QDir::toNativeSeparators(dosya) + QStringLiteral(" dosyasında ") + hucre +
                                       QStringLiteral(" hücresindeki formülün hesaplanmış değeri yok; dosyayı Excel'de "
                                                      "açıp yeniden kaydedin (Excel formülleri hesaplayıp sonuçlarını "
                                                      "yazar)."));
        // The second sheet has no formula and must stay readable.
        QVERIFY(k->sayfa(1));
    }

    // A workbook stream under 4096 bytes lives in the compound file's mini stream.
    void kucuk_akis() {
        auto k = XlsKitap::ac(d_.filePath("kucuk_akis.xls"));
        QVERIFY2(k, k ? "" : qPrintable(k.hata().cumle()));
        auto s = k->sayfa(0);
        QVERIFY2(s, s ? "" : qPrintable(s.hata().cumle()));
        QCOMPARE(s->hucre(0, 0).metin(), QStringLiteral("Tarih"));
        // A cell of kind text without characters, which is not the same as a blank cell.
        QCOMPARE(s->hucre(1, 2), HucreDegeri::metin(QString()));  // xlwt stores no result: the empty text
    }

    // The formula reading keeps within what the file holds, whatever is damaged: every cut
    // and every changed byte of a workbook gives formula results or a reason.
    void formul_okuma_bozuk_dosyada_tasmaz() {
        const QByteArray tam = dosya_oku(fikstur("formul_libreoffice.xls"));
        // A fixture that could not be read would come back empty, and the loops below would then
        // check nothing.
        QVERIFY(tam.size() > 4096);
        const std::vector<std::uint8_t> b(tam.begin(), tam.end());
        // Called directly, not through the reader program, so a bad access would hit this very
        // process. The intact file is read first to show that the counts below it are right before
        // anything is damaged.
        const altyapi::biff::Kitap saglam = altyapi::biff::formul_sonuclari(b);
        QVERIFY2(saglam.tamam, saglam.neden.c_str());
        QCOMPARE(saglam.sayfalar.size(), size_t(2));
        QCOMPARE(saglam.sayfalar[0].hucreler.size(), size_t(11));
        int sonuclu = 0;
        // Starts with n = 0, the empty input, and then cuts at every 61st byte, so that cuts fall
        // inside headers and records alike.
        for (size_t n = 0; n < b.size(); n += 61) {
            const std::vector<std::uint8_t> kesik(b.begin(), b.begin() + std::ptrdiff_t(n));
            const altyapi::biff::Kitap k = altyapi::biff::formul_sonuclari(kesik);
            QVERIFY(k.tamam || !k.neden.empty());
        }
        for (size_t i = 0; i < b.size(); i += 7) {
            // Inverting always changes the byte. 0xFF and 0 push lengths and sector numbers to
            // their extremes, though a byte that already has that value leaves the file as it was.
            for (const std::uint8_t deger : {std::uint8_t(b[i] ^ 0xFF), std::uint8_t(0xFF), std::uint8_t(0)}) {
                // A fresh copy for each try, so that only one byte at a time differs from the
                // intact file.
                std::vector<std::uint8_t> bozuk = b;
                bozuk[i] = deger;
                const altyapi::biff::Kitap k = altyapi::biff::formul_sonuclari(bozuk);
                QVERIFY(k.tamam || !k.neden.empty());
                sonuclu += k.tamam;
            }
        }
        QVERIFY(sonuclu > 0);
    }

    void okuyucu_durursa_cumle_data() {
        QTest::addColumn<QByteArray>("kanca");
        QTest::addColumn<int>("sure_ms");
        QTest::addColumn<qint64>("bellek");
        QTest::addColumn<bool>("okunur");
        // The limits are 1 GiB here and 128 MiB (128 << 20) in the memory row. Only the row that
        // never ends has a short time limit, as it has to wait until the limit runs out.
        QTest::newRow("coker") << QByteArray("cok") << 60000 << (qint64(1) << 30) << false;
        QTest::newRow("bitmez") << QByteArray("bekle") << 1500 << (qint64(1) << 30) << false;
        QTest::newRow("bellek siniri") << QByteArray("bellek") << 60000 << (qint64(128) << 20) << false;
        // the same demand within the usual limit reads normally: the limit is what stopped it
        QTest::newRow("bellek sinir icinde") << QByteArray("bellek") << 60000 << (qint64(1) << 30) << true;
    }
    void okuyucu_durursa_cumle() {
        QFETCH(QByteArray, kanca);
        QFETCH(int, sure_ms);
        QFETCH(qint64, bellek);
        QFETCH(bool, okunur);
        // Without the program every reading would fail, and the rows that expect a failure could
        // pass for the wrong reason.
        QVERIFY(QFileInfo(altyapi::xls::okuyucu_programi()).isFile());
        altyapi::SurecSinirlari sinir;
        sinir.sure_ms = sure_ms;
        sinir.bellek_bayt = bellek;
        altyapi::xls::okuma_sinirlari_koy(sinir);
        // The reader program inherits the environment, so the hook has to be set before ac()
        // starts it.
        qputenv("KALEMTO_XLS_OKU_SINAMA", kanca);
        const QString yol = d_.filePath("ekstre.xls");
        auto k = XlsKitap::ac(yol);
        // Both settings are undone before the checks, since a failing check returns at once and
        // would leave them in force for the cases that follow.
        qunsetenv("KALEMTO_XLS_OKU_SINAMA");
        altyapi::xls::okuma_sinirlari_koy(std::nullopt);
        if (okunur) {
            QVERIFY2(k, k ? "" : qPrintable(k.hata().cumle()));
            QCOMPARE(k->sayfa()->hucre(1, 1).metin(), QString("EFT ŞİŞLİ ÇĞÜ"));
            return;
        }
        QVERIFY(!k);
        QCOMPARE(int(k.hata().tur), int(DosyaHatasi::Tur::Okunamadi));
        // The sentence is the same for a crash, a timeout and a memory limit; what happened goes
        // into ayrinti, checked below.
        QCOMPARE(k.hata().cumle(), QDir::toNativeSeparators(yol) + QStringLiteral(" okunamadı (dosya bozuk olabilir)."));
        QVERIFY(!k.hata().ayrinti.isEmpty());
        // the next reading is not affected
        QVERIFY(XlsKitap::ac(yol));
    }

    // A workbook too large for the reader: said as such, with saving it as .xlsx as the way
    // out (downloading it again cannot help), whether the reader refused it or hit its limit.
    void buyuk_kitap_data() {
        QTest::addColumn<QByteArray>("kanca");
        // An empty hook means that no limit is set either, so here the usual limits apply.
        QTest::newRow("okuyucu reddetti") << QByteArray();
        QTest::newRow("bellek sınırı") << QByteArray("bellek");
    }
    void buyuk_kitap() {
        QFETCH(QByteArray, kanca);
        const QString yol = d_.filePath("buyuk.xls");
        {
            // The block closes the file before it is read, so everything written has reached it.
            // The bad workbook script left a file of this name, which opening for writing empties.
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray b = dosya_oku(d_.filePath("ekstre.xls"));
            // The first 8 bytes, the compound file signature, stay, and the rest is inverted: the
            // file still looks like a workbook but cannot be parsed.
            for (qsizetype i = 8; i < b.size(); ++i) b[i] = char(~uchar(b[i]));
            f.write(b);
            // The zeros alone are as long as BUYUK_KITAP_BAYT, so with the content before them the
            // file is longer than that, whatever the value is.
            f.write(QByteArray(altyapi::xls::BUYUK_KITAP_BAYT, '\0'));
        }
        altyapi::SurecSinirlari sinir;
        sinir.bellek_bayt = qint64(128) << 20;
        if (!kanca.isEmpty()) {
            altyapi::xls::okuma_sinirlari_koy(sinir);
            qputenv("KALEMTO_XLS_OKU_SINAMA", kanca);
        }
        auto k = XlsKitap::ac(yol);
        // Undone in both rows; where nothing was set, this changes nothing.
        qunsetenv("KALEMTO_XLS_OKU_SINAMA");
        altyapi::xls::okuma_sinirlari_koy(std::nullopt);
        QVERIFY(!k);
        const QString c = k.hata().cumle();
        QVERIFY2(c.contains(QStringLiteral("okunamayacak kadar büyük")), qPrintable(c));
        QVERIFY2(c.contains(QStringLiteral("\"Farklı Kaydet\" ile .xlsx olarak kaydedin")), qPrintable(c));
        QVERIFY2(!c.contains(QStringLiteral("yeniden indirip")), qPrintable(c));
        // Frees the space for the cases that follow. When a check above fails, the file stays
        // until d_ is removed.
        QFile::remove(yol);
    }

    // A date cell in a format of the workbook's own says whether it writes the month first
    // (LibreOffice's and gnumeric's Excel 97), as numbers too.
    void ay_once_hucre_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<bool>("ay_once");
        // Each of the two prefixes has three files: month first, month first with a time, and day
        // first as the counterexample.
        for (const char* u : {"lo", "gn"}) {
            QTest::newRow(u) << QStringLiteral("%1_ay_once_tek_ay.xls").arg(QLatin1String(u)) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 saatli").arg(QLatin1String(u))))
                << QStringLiteral("%1_ay_once_saatli.xls").arg(QLatin1String(u)) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 gün önce").arg(QLatin1String(u))))
                << QStringLiteral("%1_gun_ay_takas.xls").arg(QLatin1String(u)) << false;
        }
    }
    void ay_once_hucre() {
        QFETCH(QString, dosya);
        QFETCH(bool, ay_once);
        const QString yol = QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/ekstre_tablo_korpusu/") + dosya;
        auto k = XlsKitap::ac(yol);
        QVERIFY2(k, k ? "" : qPrintable(k.hata().cumle()));
        auto s = k->sayfa();
        QVERIFY(s);
        QVERIFY(s->hucre(4, 0).tarih_mi());
        QCOMPARE(s->hucre(4, 0).ay_once(), ay_once);
        auto n = k->sayfa(0, XlsKitap::Tarihler::Sayi);
        QVERIFY(n && n->hucre(4, 0).sayi_mi());
        // The light reading says the same.
        auto h = XlsKitap::ac(yol, 6);
        QVERIFY(h);
        QCOMPARE(h->sayfa()->hucre(4, 0).ay_once(), ay_once);
    }

    void bozuk_girdiler_data() {
        // hal picks how the file is made: 0 writes none, 4 opens it and writes nothing, the others
        // write the content named by the row.
        QTest::addColumn<int>("hal");
        QTest::addColumn<int>("tur");
        QTest::newRow("yok") << 0 << int(DosyaHatasi::Tur::DosyaYok);
        QTest::newRow("kesik") << 1 << int(DosyaHatasi::Tur::Bozuk);
        QTest::newRow("metin") << 2 << int(DosyaHatasi::Tur::BicimDisi);
        QTest::newRow("adi degismis xlsx") << 3 << int(DosyaHatasi::Tur::BicimDisi);
        QTest::newRow("bos") << 4 << int(DosyaHatasi::Tur::BicimDisi);
        QTest::newRow("ole imzali cop") << 5 << int(DosyaHatasi::Tur::Bozuk);
    }
    void bozuk_girdiler() {
        QFETCH(int, hal);
        QFETCH(int, tur);
        const QString yol = d_.filePath(QString("bozuk%1.xls").arg(hal));
        const QByteArray tam = dosya_oku(d_.filePath("ekstre.xls"));
        if (hal > 0) {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Long enough to keep the 512-byte header, but most of what the header points to is
            // gone.
            if (hal == 1) f.write(tam.left(1200));
            if (hal == 2) f.write("Tarih\tTutar\n30.06.2026\t5\n");
            if (hal == 3) f.write(QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x'));
            if (hal == 5) {
                // the signature, then the rest of the file with every byte turned
                QByteArray b = tam;
                for (qsizetype i = 8; i < b.size(); ++i) b[i] = char(~uchar(b[i]));
                f.write(b);
            }
        }
        auto k = XlsKitap::ac(yol);
        // A damaged workbook may be refused at opening or only when its sheet is taken. Either is
        // accepted, but the kind of error has to be the row's.
        DosyaHatasi h;
        if (k) {
            auto s = k->sayfa();
            QVERIFY(!s);
            h = s.hata();
        } else {
            h = k.hata();
        }
        QCOMPARE(int(h.tur), tur);
        // Whatever the kind, the sentence has to name the file.
        QVERIFY(h.cumle().contains(QString("bozuk%1.xls").arg(hal)));
    }
};

namespace {
// Writes ekstre.xls, mac.xls and etkin.xls into the folder given as first argument. The cases
// compare with these very values and positions, so a change here needs one there; row 3 of the
// first sheet is left out on purpose of the blank cell check.
const char* const XLWT_FIKSTUR = R"PY(
import sys, datetime, xlwt
d = sys.argv[1]
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("Hareketler")
tarih = xlwt.easyxf(num_format_str="DD.MM.YYYY")
zaman = xlwt.easyxf(num_format_str="DD.MM.YYYY HH:MM:SS")
for i, b in enumerate(["Tarih", "Açıklama", "Tutar", "Adet"]): ws.write(0, i, b)
ws.write(1, 0, datetime.date(2026, 6, 30), tarih); ws.write(1, 1, "EFT ŞİŞLİ ÇĞÜ"); ws.write(1, 2, -1234.56); ws.write(1, 3, 42)
ws.write(2, 0, datetime.datetime(2026, 7, 1, 10, 34, 57), zaman); ws.write(2, 1, "30.06.2026-10:34:57")
ws.write(4, 4, "son")
wb.add_sheet("Diğer").write(0, 0, "ikinci")
wb.save(d + "/ekstre.xls")
m = xlwt.Workbook(); m.dates_1904 = True
m.add_sheet("Mac").write(0, 0, datetime.date(2026, 3, 1), tarih)
m.save(d + "/mac.xls")
e = xlwt.Workbook(encoding="utf-8")
e.add_sheet("Ocak").write(0, 0, "ilk")
e.add_sheet("Şubat").write(0, 0, "etkin")
e.set_active_sheet(1)
e.save(d + "/etkin.xls")
print("ok")
)PY";
// bozuk() finds the one FORMULA result and replaces 8 bytes with 8, so no record length or offset
// moves; the assertion stops the script if the pattern is not unique. The second half follows the
// sector chain to take out the Workbook stream, drops the zeros after its last record and builds a
// new file: sector 0 holds the FAT, 1 the directory, 2 the mini FAT, and the mini stream starts at
// 3. A stream of 1000 bytes would be padded to 1024, that is 16 mini sectors in 2 sectors. The raw
// literal leaves b"\0" for Python to read.
const char* const FORMUL_BOZUK_FIKSTUR = R"PY(
import sys, struct, xlwt
d = sys.argv[1]

def kitap():
    wb = xlwt.Workbook(encoding="utf-8")
    ws = wb.add_sheet("Hareketler")
    ws.write(0, 0, "Tarih")
    ws.write(1, 2, xlwt.Formula("1+2"))
    wb.add_sheet("Diğer").write(0, 0, "ikinci")
    return wb

# xlwt stores no result: the empty text (type 3) in the FORMULA record's result field.
BOS = bytes([3, 0, 0, 0, 0, 0, 0xFF, 0xFF])
def bozuk(ad, sonuc):
    kitap().save(d + "/" + ad)
    b = open(d + "/" + ad, "rb").read()
    assert b.count(BOS) == 1
    open(d + "/" + ad, "wb").write(b.replace(BOS, sonuc))
bozuk("formul_metinsiz.xls", bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF]))   # a text, no STRING record
bozuk("formul_turu_yok.xls", bytes([7, 0, 0, 0, 0, 0, 0xFF, 0xFF]))   # no such kind
bozuk("formul_nan.xls", struct.pack("<d", float("nan")))

# The same workbook with its stream in the mini stream of a compound file of our own making.
kitap().save(d + "/buyuk.xls")
b = open(d + "/buyuk.xls", "rb").read()
ss = 512
fat_s = struct.unpack_from("<I", b, 0x4C)[0]
fat = struct.unpack_from("<128I", b, (fat_s + 1) * ss)
def zincir(s):
    l = []
    while s != 0xFFFFFFFE:
        l.append(s); s = fat[s]
    return l
dizin = b"".join(b[(s + 1) * ss:(s + 2) * ss] for s in zincir(struct.unpack_from("<I", b, 0x30)[0]))
for i in range(0, len(dizin), 128):
    e = dizin[i:i + 128]
    if e[:16] == "Workbook".encode("utf-16-le"):
        akis = b"".join(b[(s + 1) * ss:(s + 2) * ss] for s in zincir(struct.unpack_from("<I", e, 0x74)[0]))
        akis = akis[:struct.unpack_from("<I", e, 0x78)[0]]
p = 0  # the records, without the zeros after the last one
while p + 4 <= len(akis) and akis[p:p + 4] != b"\0\0\0\0":
    p += 4 + struct.unpack_from("<H", akis, p + 2)[0]
akis = akis[:p]
assert len(akis) < 4096
mini = akis + b"\0" * (-len(akis) % 64)
k = len(mini) // 64
n = (len(mini) + ss - 1) // ss
FREE, END = 0xFFFFFFFF, 0xFFFFFFFE
fat = [0xFFFFFFFD, END, END] + [4 + j if j < n - 1 else END for j in range(n)]
fat += [FREE] * (128 - len(fat))
minifat = [j + 1 if j < k - 1 else END for j in range(k)] + [FREE] * (128 - k)
def girdi(ad, tur, renk, sol, sag, cocuk, ilk, boyut):
    a = ad.encode("utf-16-le") + b"\0\0" if ad else b""
    return (a.ljust(64, b"\0") + struct.pack("<HBB3I", len(a), tur, renk, sol, sag, cocuk) + b"\0" * 36 +
            struct.pack("<III", ilk, boyut, 0))
dz = (girdi("Root Entry", 5, 1, FREE, FREE, 1, 3, len(mini)) + girdi("Workbook", 2, 1, FREE, FREE, FREE, 0, len(akis))
      + girdi("", 0, 0, FREE, FREE, FREE, 0, 0) * 2)
# signature, class id, versions, byte order, sector shifts, reserved; then the directory
# sectors, FAT sectors, first directory sector, transaction, mini cutoff, first mini FAT
# sector, mini FAT sectors, first DIFAT sector, DIFAT sectors; the FAT's one sector is 0
h = (bytes.fromhex("D0CF11E0A1B11AE1") + b"\0" * 16 + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6 +
     struct.pack("<9I", 0, 1, 1, 0, 4096, 2, 1, END, 0) + struct.pack("<I", 0) + struct.pack("<I", FREE) * 108)
assert len(h) == 512
open(d + "/kucuk_akis.xls", "wb").write(h + struct.pack("<128I", *fat) + dz + struct.pack("<128I", *minifat) +
                                       mini.ljust(n * ss, b"\0"))
print("ok")
)PY";
} // namespace

// No display is needed, as only a core application is set up. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstXlsOkuyucu)
#include "tst_xls_okuyucu.moc"
