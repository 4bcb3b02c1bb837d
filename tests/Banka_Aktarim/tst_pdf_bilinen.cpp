// The three known bank layouts on generated statements, and the dispatch by the first page.
#include "Banka_Aktarim/ekstre_kimligi.h"
#include "Banka_Aktarim/ekstre_pdf.h"
#include "destek/pdf_fikstur.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace banka_aktarim;
using destek::PdfFikstur;

namespace {

// Arguments run day, month, year, the order the statements print, and are turned round for QDate:
// gun(27, 6, 2026) is 27 June 2026. The time of day plays no part here; the tests compare it
// separately through saat.
QDateTime gun(int g, int a, int y) { return gun_tarihi(QDate(y, a, g)); }

// Reads through the same dispatch the program enters by, so the layout is chosen from the file and
// not by the test. Exceptions are not caught, which gecersiz_gun needs. Information lines are not
// expected for these layouts; if some arrive they show up as a warning beside the test's own
// result.
HareketListesi pdf_oku(const QString& yol) {
    QStringList bilgi;
    // The lambda holds bilgi by reference, so the list has to be declared before the read and stay
    // alive until the check below.
    HareketListesi l = _ekstre_oku_pdf(yol, altyapi::Cikti([&](const QString& s) { bilgi << s; }));
    if (!bilgi.isEmpty())
        qWarning() << "beklenmeyen bilgi" << bilgi;
    return l;
}

// A Garanti BBVA row: date, description, label, amount and balance with "TL".
void garanti_satiri(PdfFikstur& f, double y, const QString& tarih, const QString& aciklama, const QString& etiket,
                    const QString& tutar, const QString& bakiye) {
    // A cell is x, text and an optional flag for right alignment, in which case x is the right
    // edge. Amounts of different length therefore end at the same 470 and 560, under their
    // headings.
    f.satir(y, {{30, tarih},
                {90, aciklama},
                {330, etiket},
                {470, tutar + QStringLiteral(" TL"), true},
                {560, bakiye + QStringLiteral(" TL"), true}});
}

// Read from left to right the cells give "Tarih Açıklama Etiket Tutar Bakiye", the heading that
// duzen_anahtari_data ties to this layout. The x values must stay equal to those in
// garanti_satiri, or labels and amounts would no longer stand under their headings.
void garanti_basligi(PdfFikstur& f, double y) {
    f.satir(y, {{30, QStringLiteral("Tarih")},
                {90, QStringLiteral("Açıklama")},
                {330, QStringLiteral("Etiket")},
                {470, QStringLiteral("Tutar"), true},
                {560, QStringLiteral("Bakiye"), true}});
}

} // namespace

// Most tests write a small PDF into dizin_, read it back through pdf_oku and compare the movements
// field by field; the others call one parsing helper directly. Qt Test runs each slot ending in
// _data first and then repeats its partner once per row. The directory is shared by the whole run,
// so a test that writes a file needs a name of its own. Statements are drawn newest first where
// they hold several movements, while the expected lists are oldest first.
class TstPdfBilinen : public QObject {
    Q_OBJECT

    QTemporaryDir dizin_;

private Q_SLOTS:
    // An empty expected key means that no known layout fits, which leaves the file to the
    // bank-independent reader.
    void duzen_anahtari_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("duzen");
        QTest::newRow("isbank") << "Hesap Özeti\nTarih/Saat İşlem Kanalı Tutar" << "isbank";
        // Both headings are present, and the one with "Tarih/Saat" wins although it comes later
        // and in the middle of a line. This fixes the precedence of the checks.
        QTest::newRow("isbank garanti basligina ragmen")
            << "Tarih Açıklama Etiket Tutar Bakiye\nx Tarih/Saat y" << "isbank";
        QTest::newRow("garanti") << "Sayın X\nTarih Açıklama Etiket Tutar Bakiye" << "garanti";
        // The heading may be broken over two lines, and its first three words are enough.
        QTest::newRow("garanti satir arasi") << "Tarih\nAçıklama Etiket" << "garanti";
        QTest::newRow("akbank") << "AKBANK\n  TARİH SAAT VALÖR FİŞ NO TUTAR BAKİYE B/A AÇIKLAMA" << "akbank";
        // Undotted and unaccented letters are accepted in TARIH and VALOR, as the next row shows,
        // but not in FIS: that word has to keep its Turkish letters.
        QTest::newRow("akbank noktasiz") << "TARIH SAAT VALOR FIS NO" << "";
        QTest::newRow("akbank I ile") << "TARIH SAAT VALOR FİŞ NO TUTAR" << "akbank";
        // This heading counts only at the start of a line. Leading spaces are allowed, as in the
        // "akbank" row, but another word before it is not.
        QTest::newRow("akbank satir ortasinda") << "x TARİH SAAT VALÖR FİŞ NO" << "";
        QTest::newRow("genel") << "Tarih Açıklama Tutar Bakiye" << "";
    }
    void duzen_anahtari() {
        QFETCH(QString, metin);
        QFETCH(QString, duzen);
        QCOMPARE(_pdf_duzen_metinden(metin), duzen);
    }

    // Dots group the thousands and the comma starts the decimals, so "12.345.678,90" has to lose
    // two dots before it becomes 12345678.9.
    void turkce_sayi_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("deger");
        QTest::newRow("binlik") << "1.234,56" << 1234.56;
        QTest::newRow("eksi") << "-45,00" << -45.0;
        QTest::newRow("milyon") << "12.345.678,90" << 12345678.9;
        // QCOMPARE on doubles is relative, and with zero on one side it leaves no tolerance: the
        // result must be exactly 0.
        QTest::newRow("sifir") << "0,00" << 0.0;
    }
    void turkce_sayi() {
        QFETCH(QString, metin);
        QFETCH(double, deger);
        QCOMPARE(_f(metin), deger);
    }

    // In this layout text stands above the row it belongs to: lines are collected until a dated
    // row comes, and that row's own tail is added last. The balances chain through balance plus
    // overdraft. From 200,00 the movement of -2.000,00 leads to 0,00 and -1.800,00, then +1.500,00
    // leads to 0,00 and -300,00. The line before the heading must not reach a description.
    void isbank() {
        const QString yol = dizin_.filePath(QStringLiteral("isbank.pdf"));
        QVERIFY(destek::satirli_pdf_yaz(
            yol,
            {{
                 QStringLiteral("TÜRKİYE İŞ BANKASI HESAP ÖZETİ"),
                 QStringLiteral("ÖNCE GELEN SATIR"),
                 QStringLiteral("Tarih/Saat İşlem Kanal Tutar Bakiye Ek Hesap Bakiyesi Açıklama"),
                 QStringLiteral("EFT GÖNDEREN ÖRNEK AŞ"),
                 QStringLiteral("FATURA NO 123"),
                 QStringLiteral("30/06/2026-10:34:57 İNTERNET 1.500,00 0,00 -300,00 01 EFT MART ÖDEMESİ"),
                 QStringLiteral("BU SATIR SİLİNECEK"),
                 QStringLiteral("Sayfa 1"),
                 QStringLiteral("ŞUBE İŞLEMİ"),
                 QStringLiteral("29/06/2026-09:00:05 ŞUBE -2.000,00 0,00 -1.800,00 A1 Ek Hesap FAİZ TAHSİLATI"),
                 QStringLiteral("SAYFA SONUNDA KALAN"),
             },
             {
                 QStringLiteral("Tarih/Saat İşlem Kanal Tutar Bakiye Ek Hesap Bakiyesi Açıklama"),
                 QStringLiteral("28/06/2026-23:59:59 POS 200,00 200,00 0,00 07 POS"),
                 QStringLiteral("27/06/2026-08:15:00 ATM -50,00 0,00 0,00 99 Para Çekme"),
             }}));
        QCOMPARE(_pdf_duzen(altyapi::PdfBelge::ac(yol)), QStringLiteral("isbank"));
        const HareketListesi l = pdf_oku(yol);
        // The pages print 30, 29, 28 and 27 June in that order, so the reader has to join both
        // pages and turn the list round.
        QCOMPARE(l.size(), 4);
        // oldest first
        QCOMPARE(l[0].tarih, gun(27, 6, 2026));
        QCOMPARE(l[0].saat, QStringLiteral("08:15:00"));
        QCOMPARE(l[0].kanal, QStringLiteral("ATM"));
        QCOMPARE(l[0].islem_tipi, QStringLiteral("Para Çekme"));
        // Nothing stands between the row above and this one, and the row's tail is used up by the
        // two-word type. In Qt a null QString equals an empty one, so this asks for no text at
        // all.
        QCOMPARE(l[0].aciklama, QString());
        QCOMPARE(l[0].tutar, -50.0);
        QCOMPARE(l[1].tarih, gun(28, 6, 2026));
        QCOMPARE(l[1].islem_tipi, QStringLiteral("POS"));
        // the description started at the page's foot joins its row at the top of the next page
        QCOMPARE(l[1].aciklama, QStringLiteral("SAYFA SONUNDA KALAN"));
        // The type is two words long here; the rest of the row, "FAİZ TAHSİLATI", goes to the
        // description.
        QCOMPARE(l[2].islem_tipi, QStringLiteral("Ek Hesap"));
        // the page number between two lines of a description is passed over
        QCOMPARE(l[2].aciklama, QStringLiteral("BU SATIR SİLİNECEK ŞUBE İŞLEMİ FAİZ TAHSİLATI"));
        QCOMPARE(l[2].bakiye, 0.0);
        // The third amount is the overdraft balance and is kept apart from bakiye; adding the two
        // gives the figure that the balance chain follows.
        QCOMPARE(l[2].ek, -1800.0);
        QCOMPARE(l[3].tarih, gun(30, 6, 2026));
        QCOMPARE(l[3].saat, QStringLiteral("10:34:57"));
        QCOMPARE(l[3].kanal, QStringLiteral("İNTERNET"));
        QCOMPARE(l[3].tutar, 1500.0);
        QCOMPARE(l[3].bakiye, 0.0);
        QCOMPARE(l[3].ek, -300.0);
        QCOMPARE(l[3].islem_tipi, QStringLiteral("EFT"));
        QCOMPARE(l[3].aciklama, QStringLiteral("EFT GÖNDEREN ÖRNEK AŞ FATURA NO 123 MART ÖDEMESİ"));
    }

    // A known layout's reading whose balance chain breaks (a row lost from the statement)
    // stops naming the movement where it breaks; nothing is accepted on a share of links.
    void bilinen_duzen_zinciri_tutmazsa() {
        // Slip numbers jump from 123453 to 123455 to show the lost row. Two of the three links
        // still hold: 10.000,00 - 1.500,00 = 8.500,00 and 8.500,00 - 100,00 = 8.400,00. The one
        // from 2.000,00 does not, and that must be enough to stop.
        const QString yol = dizin_.filePath(QStringLiteral("akbank_eksik.pdf"));
        QVERIFY(destek::satirli_pdf_yaz(
            yol, {{
                     QStringLiteral("TARİH SAAT VALÖR FİŞ NO TUTAR BAKİYE B/A AÇIKLAMA"),
                     QStringLiteral("08.03.2026 09:00 08.03.2026 123457 100,00 8.400,00 B SU FATURASI"),
                     QStringLiteral("07.03.2026 14:22 07.03.2026 123456 1.500,00 8.500,00 B ELEKTRİK FATURASI"),
                     QStringLiteral("06.03.2026 10:00 06.03.2026 123455 10.000,00 10.000,00 A HAVALE GELEN"),
                     QStringLiteral("05.03.2026 09:01 06.03.2026 123453 0,00 2.000,00 A"),
                 }}));
        try {
            _ekstre_oku_pdf(yol);
            // Reached only if the read returns normally; without it a reading that was wrongly
            // accepted would pass the test.
            QFAIL("durmadı");
        } catch (const altyapi::MotorDurdu& d) {
            QVERIFY2(d.cumle().startsWith(QStringLiteral(
                         "HATA: PDF ekstrenin bakiye zinciri 06.03.2026 tarihli 'HAVALE GELEN' hareketinde tutmuyor: "
                         "önceki bakiye 2.000,00 + tutar 10.000,00 = 12.000,00 olmalı, ekstrede 10.000,00 yazıyor")),
                     qPrintable(d.cumle()));
            QVERIFY(d.cumle().contains(QStringLiteral("fiş yazılmadı: ") + yol));
        }
    }

    // The balances chain over the page break: 35.000,00 + 65.000,00 = 100.000,00, then - 15.000,00
    // = 85.000,00. Lines below a row continue that row, unlike the layout in isbank(), where they
    // lead up to the next one.
    void garanti() {
        const QString yol = dizin_.filePath(QStringLiteral("garanti.pdf"));
        PdfFikstur f(8);
        f.yaz(30, 20, QStringLiteral("T. Garanti Bankası A.Ş."));
        f.yaz(30, 32, QStringLiteral("www.garantibbva.com.tr"));
        f.yaz(30, 44, QStringLiteral("Sayın ÖRNEK TİCARET AŞ"));
        f.yaz(30, 56, QStringLiteral("IBAN : TR12 0006 2000 0000 0000 0000 01"));
        garanti_basligi(f, 80);
        garanti_satiri(f, 100, "05.03.2026", "KIRA ODEMESI", "Para Transferi", "-15.000,00", "85.000,00");
        f.yaz(90, 112, QStringLiteral("REF 12345"));
        // "Para" is written in the description column on purpose. It is also a word of the label
        // "Para Transferi", so it tests the splitting by dictionary rather than by position.
        garanti_satiri(f, 124, "03.03.2026", "ÖDEME Para", "Diğer", "+65.000,00", "100.000,00");
        f.yaz(540, 136, QStringLiteral("1 / 2"));  // the page footer never joins a description
        // The count of 3 agrees with the rows drawn: two on this page and one on the next.
        f.yaz(30, 160, QStringLiteral("01.03.2026 - 31.03.2026 tarih aralığında 3 kayıt bulunmuştur"));
        f.yaz(540, 160, QStringLiteral("1"));  // page number on the skipped record-count line
        f.yeni_sayfa();
        garanti_basligi(f, 40);
        f.yaz(90, 60, QStringLiteral("SONRAKİ SAYFADAN DEVAM"));
        garanti_satiri(f, 72, "01.03.2026", "POS TAHSILATI", "Diğer", "5.000,00", "35.000,00");
        QVERIFY(f.kaydet(yol));

        const altyapi::PdfBelge pdf = altyapi::PdfBelge::ac(yol);
        QCOMPARE(_pdf_duzen(pdf), QStringLiteral("garanti"));
        // The dictionary holds single words, not whole labels: "Para Transferi" gives two entries
        // and the repeated "Diğer" gives one. The column heading itself is not among them.
        const QSet<QString> sozluk = _garanti_etiket_sozlugu(pdf);
        QCOMPARE(sozluk, (QSet<QString>{"Para", "Transferi", "Diğer"}));

        const HareketListesi l = pdf_oku(yol);
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].tarih, gun(1, 3, 2026));
        QCOMPARE(l[0].aciklama, QStringLiteral("POS TAHSILATI"));
        QCOMPARE(l[0].islem_tipi, QStringLiteral("Diğer"));
        QCOMPARE(l[0].tutar, 5000.0);
        QCOMPARE(l[1].tarih, gun(3, 3, 2026));
        // the description's last word is a label word: it goes to the label; the next page's
        // first line continues this (last read) movement; the record count is never a continuation
        QCOMPARE(l[1].aciklama, QStringLiteral("ÖDEME SONRAKİ SAYFADAN DEVAM"));
        QCOMPARE(l[1].islem_tipi, QStringLiteral("Para Diğer"));
        QCOMPARE(l[1].tutar, 65000.0);
        QCOMPARE(l[1].bakiye, 100000.0);
        QCOMPARE(l[2].aciklama, QStringLiteral("KIRA ODEMESI REF 12345"));
        QCOMPARE(l[2].islem_tipi, QStringLiteral("Para Transferi"));
        QCOMPARE(l[2].tutar, -15000.0);
        // This layout prints no overdraft, time or channel, so those fields must stay at zero or
        // empty instead of picking up a neighbouring cell.
        QCOMPARE(l[2].ek, 0.0);
        QVERIFY(l[2].saat.isEmpty() && l[2].kanal.isEmpty());
    }

    // The label is taken from the right end: words move over as long as they are in the
    // dictionary, and the first one that is not ends the label.
    void garanti_etiket_ayir_data() {
        QTest::addColumn<QString>("orta");
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<QString>("etiket");
        QTest::newRow("iki kelimelik etiket") << "KIRA ODEMESI Para Transferi" << "KIRA ODEMESI" << "Para Transferi";
        QTest::newRow("etiketsiz") << "KIRA ODEMESI" << "KIRA ODEMESI" << "";
        QTest::newRow("hepsi etiket") << "Para Diğer" << "" << "Para Diğer";
        // "Para" is a dictionary word, but ODEMESI stands between it and the end, so it stays in
        // the description and only "Diğer" is split off.
        QTest::newRow("ortada etiket kelimesi") << "Para ODEMESI Diğer" << "Para ODEMESI" << "Diğer";
    }
    void garanti_etiket_ayir() {
        QFETCH(QString, orta);
        QFETCH(QString, aciklama);
        QFETCH(QString, etiket);
        const GarantiOrta o = _garanti_etiket_ayir(orta, {"Para", "Transferi", "Diğer"});
        QCOMPARE(o.aciklama, aciklama);
        QCOMPARE(o.etiket, etiket);
    }

    void garanti_kayit_sayisi() {
        QCOMPARE(_grt_kayit_sayisi(QStringLiteral("01.03.2026 - 31.03.2026 tarih aralığında 12 kayıt bulunmuştur")), 12);
        // The words alone are not enough: without the date range in front there is no count, so a
        // description that merely mentions records is not taken for the summary line.
        QVERIFY(!_grt_kayit_sayisi(QStringLiteral("12 kayıt bulunmuştur")));
    }

    // The letter after the balance gives the sign, B for money out and A for money in, while the
    // amount is printed unsigned. The second line has the full shape of a movement but stands
    // before the heading, so the size check of 3 proves that reading starts only below it. The
    // page number and the bank's own line at the foot must not extend "HAVALE GELEN", which the
    // next page continues.
    void akbank() {
        const QString yol = dizin_.filePath(QStringLiteral("akbank.pdf"));
        QVERIFY(destek::satirli_pdf_yaz(
            yol,
            {{
                 QStringLiteral("AKBANK T.A.Ş. HESAP HAREKETLERİ"),
                 QStringLiteral("07.03.2026 14:22 07.03.2026 1 9,99 9,99 B TABLODAN ÖNCE"),
                 QStringLiteral("TARİH SAAT VALÖR FİŞ NO TUTAR BAKİYE B/A AÇIKLAMA"),
                 QStringLiteral("07.03.2026 14:22 07.03.2026 123456 1.500,00 8.500,00 B ELEKTRİK FATURASI"),
                 QStringLiteral("ABONE NO 998877"),
                 QStringLiteral("06.03.2026 10:00 06.03.2026 123455 10.000,00 10.000,00 A HAVALE GELEN"),
                 QStringLiteral("2 / 5"),
                 QStringLiteral("AKBANK T.A.Ş. Genel Müdürlük"),
             },
             {
                 QStringLiteral("TARİH SAAT VALÖR FİŞ NO TUTAR BAKİYE B/A AÇIKLAMA"),
                 QStringLiteral("ÖNCEKİ SAYFANIN DEVAMI"),
                 QStringLiteral("05.03.2026 09:01 06.03.2026 123454 0,00 0,00 A"),
             }}));
        const HareketListesi l = pdf_oku(yol);
        QCOMPARE(l.size(), 3);
        // The row also carries a second date, 06.03.2026; the movement takes the first.
        QCOMPARE(l[0].tarih, gun(5, 3, 2026));
        QCOMPARE(l[0].aciklama, QString());
        QCOMPARE(l[0].saat, QStringLiteral("09:01"));
        QCOMPARE(l[1].tarih, gun(6, 3, 2026));
        QCOMPARE(l[1].tutar, 10000.0);
        QCOMPARE(l[1].aciklama, QStringLiteral("HAVALE GELEN ÖNCEKİ SAYFANIN DEVAMI"));
        QCOMPARE(l[2].tarih, gun(7, 3, 2026));
        QCOMPARE(l[2].saat, QStringLiteral("14:22"));
        QCOMPARE(l[2].tutar, -1500.0);
        QCOMPARE(l[2].bakiye, 8500.0);
        QCOMPARE(l[2].aciklama, QStringLiteral("ELEKTRİK FATURASI ABONE NO 998877"));
        QVERIFY(l[2].kanal.isEmpty() && l[2].islem_tipi.isEmpty());
    }

    // A known layout whose rows do not match gives an empty list; there is no fallback.
    void bilinen_duzen_bos_liste() {
        const QString yol = dizin_.filePath(QStringLiteral("isbank_bos.pdf"));
        QVERIFY(destek::satirli_pdf_yaz(yol, {{QStringLiteral("Tarih/Saat Tutar Bakiye"), QStringLiteral("Hareket yok")}}));
        QVERIFY(pdf_oku(yol).isEmpty());
    }

    // A known layout's amounts printed in another currency are refused as the bank-independent
    // reader's are, naming the page, the row, the currency and the card; the lira's sign or word
    // is the card's own.
    void bilinen_duzen_dovizi_data() {
        // An empty cumle marks a file that must be read; otherwise it is a part that the refusal
        // has to contain. The amounts in the foreign rows are consistent (10.000,00 - 1.500,00 =
        // 8.500,00), so a refusal there comes from the currency and not from a broken chain.
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("cumle");
        const QString akbank = QStringLiteral("TARİH SAAT VALÖR FİŞ NO TUTAR BAKİYE B/A AÇIKLAMA");
        const QString isbank = QStringLiteral("Tarih/Saat İşlem Kanal Tutar Bakiye Ek Hesap Bakiyesi Açıklama");
        const QString garanti = QStringLiteral("Tarih Açıklama Etiket Tutar Bakiye");
        QTest::newRow("akbank USD")
            << QStringList{akbank, "07.03.2026 14:22 07.03.2026 123456 1.500,00 USD 8.500,00 USD B ELEKTRİK FATURASI",
                           "06.03.2026 10:00 06.03.2026 123455 10.000,00 USD 10.000,00 USD A HAVALE GELEN"}
            << "1. sayfada 07.03.2026 tarihli 'ELEKTRİK FATURASI' satırında tutarın yanında '1.500,00 USD' yazıyor "
               "(ABD doları (USD))";
        // The statement prints the date with slashes and a time, but the message gives it as
        // 30.06.2026.
        QTest::newRow("isbank €")
            << QStringList{isbank, "30/06/2026-10:34:57 İNTERNET 1.500,00 € 1.500,00 € 0,00 01 EFT MART ÖDEMESİ"}
            << "1. sayfada 30.06.2026 tarihli 'MART ÖDEMESİ' satırında tutarın yanında '1.500,00 €' yazıyor (euro (EUR))";
        QTest::newRow("garanti EUR")
            << QStringList{garanti, "05.03.2026 KIRA ODEMESI Diğer -15.000,00 EUR 85.000,00 EUR",
                           "03.03.2026 POS TAHSILATI Diğer +100.000,00 EUR 100.000,00 EUR"}
            << "satırında tutarın yanında '-15.000,00 EUR' yazıyor (euro (EUR))";
        QTest::newRow("akbank ₺") << QStringList{akbank, "07.03.2026 14:22 07.03.2026 123456 1.500,00 ₺ 8.500,00 ₺ "
                                                         "A HAVALE GELEN"}
                                 << "";
    }
    void bilinen_duzen_dovizi() {
        QFETCH(QStringList, satirlar);
        QFETCH(QString, cumle);
        // The row's tag becomes the file name, so tags must stay distinct.
        const QString yol = dizin_.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        QVERIFY(destek::satirli_pdf_yaz(yol, {satirlar}));
        // Makes sure that a known layout is being tested; if the heading were not recognised, the
        // bank-independent reader would answer instead.
        QVERIFY(!_pdf_duzen(altyapi::PdfBelge::ac(yol)).isEmpty());
        if (cumle.isEmpty()) {
            const HareketListesi l = pdf_oku(yol);
            QCOMPARE(l.size(), 1);
            QCOMPARE(l[0].tutar, 1500.0);
            QCOMPARE(l[0].bakiye, 8500.0);
            return;
        }
        try {
            _ekstre_oku_pdf(yol);
            QFAIL("durmadı");
        } catch (const altyapi::MotorDurdu& d) {
            QVERIFY2(d.cumle().startsWith(QStringLiteral("HATA: ") + DOVIZ_UYUSMAZLIGI_ONEKI), qPrintable(d.cumle()));
            QVERIFY2(d.cumle().contains(cumle), qPrintable(d.cumle()));
            QVERIFY2(d.cumle().contains(QStringLiteral("bir Türk lirası (TRY) hesabı")), qPrintable(d.cumle()));
            QVERIFY(d.cumle().contains(QStringLiteral("Fiş yazılmadı: ") + yol));
        }
    }

    // The row fits the layout's pattern but 31 February is no calendar day. It must raise an error
    // instead of dropping out of the list like a line that does not match.
    void gecersiz_gun() {
        const QString yol = dizin_.filePath(QStringLiteral("akbank_31.pdf"));
        QVERIFY(destek::satirli_pdf_yaz(yol, {{QStringLiteral("TARİH SAAT VALÖR FİŞ NO TUTAR BAKİYE B/A AÇIKLAMA"),
                                               QStringLiteral("31.02.2026 14:22 07.03.2026 1 1,00 1,00 B X")}}));
        QVERIFY_THROWS_EXCEPTION(EkstreOkumaHatasi, pdf_oku(yol));
    }
};

// Supplies main(), so this file is a test program of its own. The moc include has to follow the
// class because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(TstPdfBilinen)
#include "tst_pdf_bilinen.moc"
