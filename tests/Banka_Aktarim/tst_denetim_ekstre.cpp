// The audit's independent statement counts, the four statement checks and the archive checks.
#include "Altyapi/xlsx_yazici.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/denetim.h"
#include "Banka_Aktarim/denetim_ekstre.h"
#include "Banka_Aktarim/hazirlik.h"
#include "destek/firma_kurucu.h"
#include "destek/pdf_fikstur.h"
#include "destek/xlsx_python.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace banka_aktarim;
using namespace banka_aktarim::denetim;
using altyapi::HucreDegeri;
using test_destek::FirmaKurucu;

namespace {

// The chart has one supplier, one customer and the account 320.99 that the rules name for
// movements without a match.
const QList<QPair<QString, QString>> PLAN = {{"102.01.001", "ANA BANKA"},
                                            {"320.01.001", "KARTAL NAKLIYAT LOJISTIK"},
                                            {"120.01.001", "DENIZ YILDIZ PAZARLAMA"},
                                            {"320.99", "BEKLEYEN"}};

Json ana_kural() { return FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR000006400000000000000001", "320.99"); }

const Kontrol* bul(const Denetim& D, const QString& ad) {
    for (const Kontrol& k : D.sonuclar)
        if (k.ad == ad) return &k;
    return nullptr;
}

// Gives "yok" for a check that was not added, so a test can compare for absence as well as for a
// state without handling a null pointer.
QString durum(const Denetim& D, const QString& ad) {
    const Kontrol* k = bul(D, ad);
    return k ? k->durum : QStringLiteral("yok");
}

// Test literals contain Turkish letters, so the bytes are decoded as UTF-8 before they become a
// text cell.
HucreDegeri m(const char* t) { return HucreDegeri::metin(QString::fromUtf8(t)); }
HucreDegeri s(double d) { return HucreDegeri::sayi(d); }

// A one-sheet workbook from cells; empty cells stay unwritten.
void kitap_yaz(const QString& yol, const std::vector<ExcelSatiri>& satirlar) {
    // The target folder may not exist yet, and saving needs it.
    QDir().mkpath(QFileInfo(yol).absolutePath());
    altyapi::XlsxYazici y;
    const int sayfa = y.sayfa_ekle(QStringLiteral("Hareketler"));
    // Indexes count from 0 here, but the writer's rows and columns from 1. A cell made with m("")
    // is skipped, so the saved sheet has a true gap there and not an empty text.
    for (int r = 0; r < int(satirlar.size()); ++r)
        for (int c = 0; c < int(satirlar[size_t(r)].size()); ++c)
            if (!satirlar[size_t(r)][size_t(c)].bos_mu()) y.yaz(sayfa, r + 1, c + 1, satirlar[size_t(r)][size_t(c)]);
    QVERIFY2(y.kaydet(yol), qPrintable(yol));
}

// Sets only what a statement row states. The balance differences the chain check relies on come
// from bakiye_degisimleri, which has to run over the finished list first.
Hareket hareket(const QDate& g, double tutar, double bakiye, const QString& aciklama = QStringLiteral("X")) {
    Hareket h;
    h.tarih = gun_tarihi(g);
    h.tutar = tutar;
    h.bakiye = bakiye;
    h.aciklama = aciklama;
    return h;
}

} // namespace

// Tests the second way of reading a statement, which counts and adds up its rows apart from the
// main reader so that the two can be compared. The tests go from single amounts through header
// roles and row counts to the checks that set a count against a list of movements, and end with
// whole company folders and the archive. Several checks are fed hand-made lists or counts, so that
// a disagreement can be produced on purpose.
class TstDenetimEkstre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The column "var" says whether the text may count as an amount when nothing is known about
    // its cell. The rule is strict: one or two decimals are required, so that document numbers and
    // dates are not added to the total.
    void metin_tutar_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("var");
        QTest::addColumn<double>("deger");
        QTest::newRow("tr binlik") << "1.234,56" << true << 1234.56;
        QTest::newRow("en binlik") << "1,234.56" << true << 1234.56;
        QTest::newRow("tek ondalik") << "1234,5" << true << 1234.5;
        QTest::newRow("eksi nokta") << "-600000.00" << true << -600000.0;
        QTest::newRow("bosluklu") << "  -12,30 " << true << -12.3;
        QTest::newRow("milyon") << "12.345.678,90" << true << 12345678.9;
        // A whole number could just as well be a document number, so it is refused here; a debit
        // or credit cell accepts the same text.
        QTest::newRow("tam sayi belge no") << "153600" << false << 0.0;
        // Three digits after a single separator could be a thousands group or decimals, so the
        // text is not read as an amount.
        QTest::newRow("uc ondalik") << "12,345" << false << 0.0;
        QTest::newRow("bozuk binlik") << "1.23,45" << false << 0.0;
        QTest::newRow("metin") << "EFT" << false << 0.0;
        QTest::newRow("tarih") << "01.03.2026" << false << 0.0;
        QTest::newRow("arti TL") << "+71.174,08 TL" << true << 71174.08;
        // A trailing B marks a debit and turns the sign: 131,03 B becomes -131.03.
        QTest::newRow("B yonu") << "131,03 B" << true << -131.03;
        QTest::newRow("bir sayi olmayan gruplar") << "1.2.3,4" << false << 0.0;
        // Refused on its own for the same doubt, yet read as 21000 when it stands in a known
        // amount column, as case 7 of the sheet counts shows.
        QTest::newRow("tam lira gruplu") << "21.000" << false << 0.0;
    }
    void metin_tutar() {
        QFETCH(QString, metin);
        QFETCH(bool, var);
        QFETCH(double, deger);
        const auto d = _xl_metin_sayi(metin);
        QCOMPARE(d.has_value(), var);
        // The value is compared only where one is expected, since reading an empty optional would
        // be undefined.
        if (var) QCOMPARE(*d, deger);
    }

    // A cell under a debit or credit heading is known to hold an amount, so whole numbers are
    // accepted, unlike in the strict reading above. The fallback of -1 is no expected value in
    // this test, so a missing result cannot pass as a match.
    void borc_alacak_hucresi() {
        QCOMPARE(_bo_al_sayi(m("153600")).value_or(-1), 153600.0);
        QCOMPARE(_bo_al_sayi(m("0")).value_or(-1), 0.0);
        QCOMPARE(_bo_al_sayi(m("1.500,25")).value_or(-1), 1500.25);
        QCOMPARE(_bo_al_sayi(s(42)).value_or(-1), 42.0);
        // A logical cell must not slip through as 1 or 0, and an empty one is no amount, whereas
        // the text "0" is a real zero.
        QVERIFY(!_bo_al_sayi(HucreDegeri::mantik(true)));
        QVERIFY(!_bo_al_sayi(m("")));
        QCOMPARE(_bo_al_sayi(m("12 TL")).value_or(-1), 12.0);
        // Parentheses mean a negative amount, and the next line expects the same from the
        // typographic minus sign U+2212, which is a different character from the hyphen.
        QCOMPARE(_bo_al_sayi(m("(1.500,25)")).value_or(-1), -1500.25);
        QCOMPARE(_bo_al_sayi(HucreDegeri::metin(QStringLiteral("\u2212" "1.500,25 TL"))).value_or(-1), -1500.25);
        // A currency mark may follow the number, but further words make the cell a text.
        QVERIFY(!_bo_al_sayi(m("12 TL fazla")));
        // The last separator is taken as the decimal one, so both 216,000.00 and 216.000,00 give
        // 216000.
        QCOMPARE(_gen_sayi_coz(QStringLiteral("216,000.00")), 216000.0);
        QCOMPARE(_gen_sayi_coz(QStringLiteral("216.000,00")), 216000.0);
        QCOMPARE(_gen_sayi_coz(QStringLiteral("-5,5")), -5.5);
    }

    // The number in "durum" picks the table built in the switch below; the other two columns are
    // the expected row count and the signed total.
    void excel_sayimi_data() {
        QTest::addColumn<int>("durum");
        QTest::addColumn<int>("adet");
        QTest::addColumn<double>("toplam");
        QTest::newRow("tutar sutunu") << 0 << 2 << 50.0;
        // Works out to -153449.50, the same value that case 1 sets again from its own rows.
        QTest::newRow("borc alacak sube kodlu") << 1 << 3 << 153600.0 - 100.0 + 250.5 - 153600.0 * 2;
        QTest::newRow("tutar basligi borc alacaga gecirmez") << 2 << 2 << 10.0;
        QTest::newRow("arti isaretli TL ekli") << 6 << 2 << 71174.08 - 1234.56;
        QTest::newRow("tam lira tutarlar virgullu tutarlar arasinda") << 7 << 3 << 1234.56 + 21000.0 - 50031.0;
        QTest::newRow("tutarsiz devir satiri sayilmaz") << 8 << 2 << -100.0 + 250.0;
        QTest::newRow("bakiye tutardan once") << 9 << 3 << -50.0 - 131.03 + 71174.08;
        QTest::newRow("iki haneli yil ay adi gun sayisi") << 10 << 3 << 6.0;
        QTest::newRow("ilk sayi kurali tam sayi metni almaz") << 3 << 1 << -75.0;
        QTest::newRow("tarih hucresi ve kisa tarih") << 4 << 2 << 14.0;
        QTest::newRow("B/A sutunu") << 5 << 3 << -50.0 - 100.0 + 25.0;
    }
    void excel_sayimi() {
        QFETCH(int, durum);
        QFETCH(int, adet);
        QFETCH(double, toplam);
        std::vector<ExcelSatiri> r;
        switch (durum) {
        case 0:
            // The total row has no date in the date column and is left out: -50 + 100 = 50 from
            // two rows. Counting it would double the total.
            r = {{m("Tarih"), m("Açıklama"), m("Tutar"), m("Bakiye")},
                 {m("01.03.2026"), m("A"), s(-50), s(950)},
                 {m("02/03/2026"), m("B"), m("100,00"), m("1.050,00")},
                 {m("Toplam"), m(""), s(50), s(1050)}};
            break;
        case 1:
            // The branch code 1234 is a number standing before the amounts and must not be taken
            // for one. The last row has a date but no amount, so three rows count.
            r = {{m("Hesap Hareketleri")},
                 {m("Tarih"), m("Şube"), m("Açıklama"), m("Borç"), m("Alacak"), m("Bakiye")},
                 {m("01.03.2026"), s(1234), m("A"), s(100), m(""), s(900)},
                 {m("02.03.2026"), s(1234), m("B"), m(""), m("250,50"), s(1150.5)},
                 {m("03.03.2026"), s(1234), m("C"), m("153600"), m("0"), s(0)},
                 {m("04.03.2026"), s(1234), m("DEVIR")}};
            // 153600 debit, 0 credit: credit minus debit.
            toplam = -100.0 + 250.5 - 153600.0;
            break;
        case 2:
            // Both kinds of columns are present and disagree: the amounts give 5 + 5 = 10, while
            // credit minus debit would give -7.
            r = {{m("Tarih"), m("Borç"), m("Alacak"), m("İşlem Tutarı"), m("Bakiye")},
                 {m("01.03.2026"), s(3), s(0), s(5), s(5)},
                 {m("02.03.2026"), s(4), s(0), s(5), s(10)}};
            // The amount column, never the debit column before it.
            break;
        case 3:
            // The voucher number 153600 comes before the amount and would be a large false total.
            // The second row has no readable amount, so only -75 counts.
            r = {{m("Tarih"), m("Fiş No"), m("Tutar"), m("Bakiye")},
                 {m("01.03.2026"), m("153600"), m("-75,00"), m("925,00")},
                 {m("02.03.2026"), m("153601"), m("bilgi")}};
            break;
        case 4:
            // A real date cell and a date written without leading zeros both open a movement row,
            // also without a balance column: 9 + 5 = 14.
            r = {{m("Tarih"), m("Tutar")}, {HucreDegeri::tarih(QDate(2026, 3, 1)), s(9)}, {m("1.3.2026"), s(5)}};
            break;
        case 5:
            // The direction column gives the sign, whatever the amount's own; a description "B"
            // gives none.
            r = {{m("Tarih"), m("Açıklama"), m("Tutar"), m("B/A"), m("Bakiye")},
                 {m("2026-03-01"), m("B"), s(50), m("B"), s(950)},
                 {m("02.03.2026 10:15"), m("A"), m("-100,00"), m("b"), s(850)},
                 {m("03.03.2026"), m("B"), m("25,00 TL"), m("A"), s(875)}};
            break;
        case 6:
            // Plus sign, thousands points and currency mark together in one text: 71174.08 -
            // 1234.56 = 69939.52.
            r = {{m("Tarih"), m("Açıklama"), m("Tutar"), m("Bakiye")},
                 {m("01.04.2026"), m("GELEN EFT"), m("+71.174,08 TL"), m("121.174,08 TL")},
                 {m("02.04.2026"), m("KIRA"), m("-1.234,56 TL"), m("119.939,52 TL")}};
            break;
        case 7:
            // Whole liras written with the grouping point only, among amounts with decimals.
            r = {{m("Tarih"), m("Açıklama"), m("Tutar"), m("Bakiye")},
                 {m("01.04.2026"), m("A"), m("1.234,56"), m("51.234,56")},
                 {m("02.04.2026"), m("B"), m("21.000"), m("72.234,56")},
                 {m("03.04.2026"), m("C"), m("-50.031"), m("22.203,56")}};
            break;
        case 8:
            // The carried-over row has a date and a balance but no amount. Its 1000 must not be
            // taken as a movement, so the result is two rows and -100 + 250 = 150.
            r = {{m("Tarih"), m("Açıklama"), m("Tutar"), m("Bakiye")},
                 {m("31.03.2026"), m("DEVİR"), m(""), m("1.000,00")},
                 {m("01.04.2026"), m("A"), m("-100,00"), m("900,00")},
                 {m("02.04.2026"), m("B"), m("250,00"), m("1.150,00")}};
            break;
        case 9:
            // The balance column stands before the amount; directions as trailing B and A.
            r = {{m("Tarih"), m("Açıklama"), m("Bakiye"), m("Tutar")},
                 {m("01.04.2026"), m("A"), s(950), s(-50)},
                 {m("02.04.2026"), m("B"), m("818,97 A"), m("131,03 B")},
                 {m("03.04.2026"), m("C"), m("71.993,05 A"), m("71.174,08 A")}};
            break;
        case 10:
            // Three further ways to write a date: a two-digit year, a month name and a bare day
            // count. In Excel's numbering 46115 is 3 April 2026, so the third row follows the
            // other two.
            r = {{m("Tarih"), m("Açıklama"), m("Tutar"), m("Bakiye")},
                 {m("01.04.26"), m("A"), s(1), s(1)},
                 {m("02 Nisan 2026"), m("B"), s(2), s(3)},
                 {s(46115), m("C"), s(3), s(6)}};
            break;
        }
        const Sayim c = excel_satir_sayimi(r);
        // The sums are built from binary fractions, so both sides are rounded to two decimals
        // before they are compared.
        QCOMPARE(c.adet, adet);
        QCOMPARE(altyapi::yuvarla2(c.toplam), altyapi::yuvarla2(toplam));
        // None of these tables states how many records it holds, so no declared count may be made
        // up.
        QVERIFY(!c.beyan);
    }

    void pdf_satir_sayimlari_data() {
        QTest::addColumn<QString>("duzen");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<int>("adet");
        QTest::addColumn<double>("toplam");
        QTest::addColumn<int>("beyan");  // -1 = none
        // The B or A after the balance gives the sign of the amount: -1500 + 250 = -1250. The
        // heading line has no date in front and is not counted.
        QTest::newRow("akbank") << "akbank"
                                << QStringList{"TARİH SAAT VALÖR FİŞ NO TUTAR BAKİYE B/A AÇIKLAMA",
                                               "01.03.2026 10:15 01.03.2026 123 1.500,00 8.500,00 B KIRA",
                                               "02.03.2026 11:00 02.03.2026 124 250,00 8.750,00 A TAHSILAT"}
                                << 2 << -1250.0 << -1;
        // Without a direction letter the sign is unknown, so the row counts as a movement but adds
        // nothing to the total.
        QTest::newRow("akbank yonsuz satir sayilir toplanmaz")
            << "akbank" << QStringList{"03.03.2026 09:00 03.03.2026 125 99,00 8.651,00 MASRAF"} << 1 << 0.0 << -1;
        // A movement line needs both an amount and a balance, so the one with a single amount is
        // passed over and -1000 + 20 = -980 remains. Two lines declare a count, 83 and 2, and the
        // later one is kept.
        QTest::newRow("garanti beyanli")
            << "garanti"
            << QStringList{"01.01.2026 - 31.03.2026 tarih aralığında 83 kayıt bulunmuştur",
                           "05.03.2026 EFT GIDEN Transfer -1.000,00 TL 9.000,00 TL",
                           "06.03.2026 TEK TUTARLI 5,00 TL", "07.03.2026 GELEN +20,00 TL 9.020,00 TL",
                           "01.01.2026 - 31.03.2026 tarih aralığında 2 kayıt bulunmuştur"}
            << 2 << -980.0 << 2;
        // A stamped line can count even without amounts: three are counted, but only two carry
        // numbers, 1500 - 2000 = -500.
        QTest::newRow("isbank")
            << "isbank"
            << QStringList{"Tarih/Saat İşlem Kanal Tutar Bakiye", "30/06/2026-10:34:57 İNTERNET 1.500,00 1.200,00 x",
                           "29/06/2026-09:00:05 ŞUBE -2.000,00 0,00 -1.800,00 A1", "29/06/2026-09:00:06",
                           "28/06/2026-09:00:06 POS"}
            << 3 << -500.0 << -1;
        // With no bank layout known, a line counts when it has an amount and a balance. The single
        // amount and the percentage are left out, and B makes the first amount negative: -216000 +
        // 50 = -215950.
        QTest::newRow("genel")
            << "" << QStringList{"Tarih Açıklama Tutar Bakiye", "1.3.2026 KIRA 216,000.00 B 1.000,00",
                                 "02-03-2026 GELEN 50,00 1.050,00", "03/03/2026 TEK 12,00", "04.03.2026 ORAN 1,2345 %"}
            << 2 << -215950.0 << -1;
        // A PDF printing the balance before the amount: the header's order decides.
        QTest::newRow("genel bakiye tutardan once")
            << "" << QStringList{"İşlem Tarihi Açıklama Bakiye Tutar", "01.03.2026 KIRA 950,00 -50,00",
                                 "02.03.2026 GELEN 1.200,00 250,00"}
            << 2 << 200.0 << -1;
        // Three numbers per line here; the heading shows that the amount is the first of them: -50
        // + 250 = 200.
        QTest::newRow("genel ek hesap bakiyesi")
            << "" << QStringList{"Tarih Açıklama Tutar Bakiye Ek Hesap Bakiyesi", "01.03.2026 KIRA -50,00 950,00 0,00",
                                 "02.03.2026 GELEN 250,00 1.200,00 0,00"}
            << 2 << 200.0 << -1;
    }
    // The header's roles: the balance never the amount, one column per role, words of a PDF line.
    void sayim_basligi_rolleri() {
        const SayimBasligi b = sayim_basligi({{0, "İşlem Tarihi"}, {1, "Açıklama"}, {2, "Bakiye"}, {3, "İşlem Tutarı"},
                                              {4, "Borç/Alacak"}, {5, "Ek Hesap Bakiyesi"}});
        QCOMPARE(b.tarih, 0);
        QCOMPARE(b.bakiye, 2);
        QCOMPARE(b.tutar, 3);
        QCOMPARE(b.yon, 4);
        QCOMPARE(b.ek, 5);
        // Only the columns that print numbers, in the order of the heading. Date, description and
        // direction are left out because this list is matched against the numbers found on a line.
        QCOMPARE(b.sayisal, QStringList({"bakiye", "tutar", "ek"}));
        // With as many numbers as columns, the amount has the place it has in the heading, counted
        // from 0.
        QCOMPARE(tutar_sirasi(b, 3).value_or(-1), 1);
        // One number too many is taken to stand before the columns, as in a description, so the
        // place moves from 1 to 2.
        QCOMPARE(tutar_sirasi(b, 4).value_or(-1), 2);
        // With one number missing it is open which column is empty, so no place is given and
        // nothing is guessed.
        QVERIFY(!tutar_sirasi(b, 2));
        // Here the heading is one line of words and not cells. "Ek Hesap Bakiyesi" has to become
        // one overdraft column and not a second balance.
        const SayimBasligi p = satir_basligi(QStringLiteral("Tarih Açıklama Tutar Bakiye Ek Hesap Bakiyesi"));
        QCOMPARE(p.sayisal, QStringList({"tutar", "bakiye", "ek"}));
        QVERIFY(p.gecerli());
        const SayimBasligi ba = satir_basligi(QStringLiteral("Tarih Açıklama Borç Alacak Bakiye"));
        QCOMPARE(ba.sayisal, QStringList({"borc", "alacak", "bakiye"}));
        // A debit/credit line prints only one of the two amounts beside the balance. Two numbers
        // are therefore complete: the amount comes first when the balance is last, and second when
        // the balance leads, as the next line checks.
        QCOMPARE(tutar_sirasi(ba, 2).value_or(-1), 0);
        QCOMPARE(tutar_sirasi(satir_basligi(QStringLiteral("Tarih Açıklama Bakiye Borç Alacak")), 2).value_or(-1), 1);
        QVERIFY(!satir_basligi(QStringLiteral("Hesap Hareketleri")).gecerli());
    }

    void pdf_satir_sayimlari() {
        QFETCH(QString, duzen);
        QFETCH(QStringList, satirlar);
        QFETCH(int, adet);
        QFETCH(double, toplam);
        QFETCH(int, beyan);
        // An empty or unnamed layout falls through to the general count, which works from the
        // heading line alone.
        const Sayim c = duzen == "akbank"    ? akbank_satir_sayimi(satirlar)
                        : duzen == "garanti" ? garanti_satir_sayimi(satirlar)
                        : duzen == "isbank"  ? isbank_satir_sayimi(satirlar)
                                             : genel_satir_sayimi(satirlar);
        QCOMPARE(c.adet, adet);
        QCOMPARE(altyapi::yuvarla2(c.toplam), toplam);
        QCOMPARE(c.beyan.value_or(-1), beyan);
    }

    // The text lines come from the PDF's own text, and the Garanti count adds the declared-count
    // check before the line count.
    void garanti_pdf_beyan_kontrolu() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("garanti.pdf"));
        // The closing line declares 3 records, but only two rows are printed, so the declaration
        // must be what fails.
        QVERIFY(destek::satirli_pdf_yaz(
            yol, {{QStringLiteral("Tarih Açıklama Etiket Tutar Bakiye"),
                   QStringLiteral("05.03.2026 EFT GIDEN Transfer -1.000,00 TL 9.000,00 TL"),
                   QStringLiteral("07.03.2026 GELEN Transfer 20,00 TL 9.020,00 TL"),
                   QStringLiteral("01.03.2026 - 31.03.2026 tarih aralığında 3 kayıt bulunmuştur")}}));
        QCOMPARE(_pdf_duzeni(yol), QStringLiteral("garanti"));
        QVERIFY(pdf_metin_satirlari(yol).contains(QStringLiteral("07.03.2026 GELEN Transfer 20,00 TL 9.020,00 TL")));
        const Sayim c = bagimsiz_sayim(yol);
        QCOMPARE(c.adet, 2);
        QCOMPARE(c.beyan.value_or(-1), 3);
        // Stands for the main reader's result and agrees with the printed rows: 9000 + 20 = 9020.
        HareketListesi l{hareket(QDate(2026, 3, 5), -1000, 9000), hareket(QDate(2026, 3, 7), 20, 9020)};
        // Fills in the balance changes that the chain check compares, so it has to come before the
        // consistency check.
        bakiye_degisimleri(l);
        Denetim D;
        ekstre_ic_tutarlilik(D, yol, l);
        // Three checks apply to any statement; the one on the declared count is added in front
        // because this file states a number.
        QCOMPARE(D.sonuclar.size(), 4);
        QCOMPARE(D.sonuclar[0].ad, QStringLiteral("Ekstre kayıt beyanı"));
        QCOMPARE(D.sonuclar[0].durum, HATA);
        QCOMPARE(D.sonuclar[0].ozet, QStringLiteral("ekstre '3 kayıt' diyor, ayrıştırıcı 2 hareket okudu"));
        QCOMPARE(D.sonuclar[0].satirlar, QStringList{QStringLiteral("ekstre beyanı: 3 | ayrıştırıcı: 2")});
        // Count, total and chain still pass, as they compare the reader with the rows and not with
        // the declaration. The total is -1000 + 20 = -980.
        QCOMPARE(D.sonuclar[1].ozet, QStringLiteral("2 hareket, bağımsız sayımla uyumlu"));
        QCOMPARE(D.sonuclar[2].ozet, QStringLiteral("-980,00 TL, iki yöntemle aynı"));
        QCOMPARE(D.sonuclar[3].ozet, QStringLiteral("2 hareketin tamamı Bakiye/Ek Hesap sütunlarıyla tutarlı"));
    }

    // Statements whose cells stand at column positions: the page text still gives one line per
    // row, and both methods agree with the engine's reading.
    void konumlu_pdf_data() {
        QTest::addColumn<bool>("garanti");
        QTest::newRow("garanti") << true;
        QTest::newRow("genel") << false;
    }
    void konumlu_pdf() {
        QFETCH(bool, garanti);
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("ekstre.pdf"));
        destek::PdfFikstur f(8);
        if (garanti) {
            // Writes one row with its cells at fixed horizontal positions, so the text has to be
            // put together again by height on the page.
            const auto satir = [&](double y, const char* t, const char* a, const char* e, const char* tu, const char* b) {
                f.satir(y, {{30, t}, {90, a}, {330, e}, {470, QString::fromUtf8(tu) + " TL", true},
                            {560, QString::fromUtf8(b) + " TL", true}});
            };
            f.yaz(30, 44, QStringLiteral("Sayın ÖRNEK TİCARET AŞ"));
            f.satir(80, {{30, "Tarih"}, {90, "Açıklama"}, {330, "Etiket"}, {470, "Tutar", true}, {560, "Bakiye", true}});
            // The rows are printed with the newest first. Read upwards the balances fit: 35000 +
            // 65000 = 100000, then -15000 gives 85000.
            satir(100, "05.03.2026", "KIRA ODEMESI", "Para Transferi", "-15.000,00", "85.000,00");
            satir(124, "03.03.2026", "ÖDEME", "Diğer", "+65.000,00", "100.000,00");
            satir(136, "01.03.2026", "POS TAHSILATI", "Diğer", "5.000,00", "35.000,00");
            f.yaz(30, 160, QStringLiteral("01.03.2026 - 31.03.2026 tarih aralığında 3 kayıt bulunmuştur"));
        } else {
            f.satir(70, {{40, "Tarih"}, {100, "Açıklama"}, {430, "Tutar", true}, {540, "Bakiye", true}});
            // The second balance follows from the first: 1310 - 5 = 1305.
            f.satir(90, {{40, "01.03.2026"}, {100, "KIRA"}, {430, "1.210,00", true}, {540, "1.310,00", true}});
            f.satir(102, {{40, "02.03.2026"}, {100, "MASRAF"}, {430, "-5,00", true}, {540, "1.305,00", true}});
        }
        QVERIFY(f.kaydet(yol));
        // The main reader takes the list from the same file that the independent count opens again
        // by its path, so agreement here means two separate readings.
        HareketListesi l = ekstre_oku(yol);
        QCOMPARE(l.size(), garanti ? 3 : 2);
        bakiye_degisimleri(l);
        Denetim D;
        ekstre_ic_tutarlilik(D, yol, l);
        // Only the first layout declares its number of records, so it alone has the fourth check.
        QCOMPARE(D.sonuclar.size(), garanti ? 4 : 3);
        for (const Kontrol& k : D.sonuclar) QVERIFY2(k.durum == OK, qPrintable(k.ad + ": " + k.ozet));
        if (garanti) QCOMPARE(D.sonuclar[0].ozet, QStringLiteral("ekstre '3 kayıt' diyor, ayrıştırıcı da 3 okudu"));
    }

    // Every voucher line's date inside the period the statement's title states and in its
    // voucher's month, checked apart from the reader; the count reads the period itself.
    void fis_tarihleri() {
        // Builds a voucher line with its number taken from the voucher date. The document date may
        // be a date cell or a text, since a workbook can hold either.
        const auto satir = [](int no, const QDate& fis, const QVariant& evrak) {
            AktarimSatiri s;
            s.satir = no;
            s.fis_no = fis.toString(QStringLiteral("ddMMyyyy"));
            s.fis_tarihi = altyapi::HucreDegeri::tarih(fis);
            s.evrak_tarihi = evrak.typeId() == QMetaType::QDate ? altyapi::HucreDegeri::tarih(evrak.toDate())
                                                                 : altyapi::HucreDegeri::metin(evrak.toString());
            return s;
        };
        const std::vector<ExcelSatiri> ekstre = {
            {altyapi::HucreDegeri::metin(QStringLiteral("Dönem: 01.04.2026 - 30.04.2026"))},
            {altyapi::HucreDegeri::metin(QStringLiteral("Tarih")), altyapi::HucreDegeri::metin(QStringLiteral("Açıklama")),
             altyapi::HucreDegeri::metin(QStringLiteral("Tutar")), altyapi::HucreDegeri::metin(QStringLiteral("Bakiye"))}};
        // The table has a title and headings but no movement; the period comes from the title line
        // and must be found all the same.
        const Sayim sayim = excel_satir_sayimi(ekstre);
        QVERIFY(sayim.donem);
        QCOMPARE(sayim.donem->first, QDate(2026, 4, 1));
        QCOMPARE(sayim.donem->second, QDate(2026, 4, 30));

        Denetim D;
        // Both ends count as inside, as 1 April shows, and a date held as text is read like a date
        // cell.
        fis_tarihleri_kontrolu(D, sayim, {satir(2, QDate(2026, 4, 28), QDate(2026, 4, 1)),
                                          satir(3, QDate(2026, 4, 28), QStringLiteral("28.04.2026"))});
        QCOMPARE(D.hata_sayisi(), 0);
        // Swapped dates booked in January's voucher, a line in another month's voucher.
        fis_tarihleri_kontrolu(D, sayim, {satir(2, QDate(2026, 1, 4), QDate(2026, 1, 4)),
                                          satir(3, QDate(2026, 4, 28), QDate(2026, 3, 4))});
        // One error for the period and one for the month; the first call added none to this same
        // list.
        QCOMPARE(D.hata_sayisi(), 2);
        // Row 2 lies in January together with its voucher, so only row 3, dated March in an April
        // voucher, breaks the month rule. Both rows fall outside the stated April period, which
        // gives the 2 below.
        QCOMPARE(D.sonuclar.last().ozet, QStringLiteral("1 fiş satırının evrak tarihi fişinin ayında değil"));
        QCOMPARE(D.sonuclar[D.sonuclar.size() - 2].ozet,
                 QStringLiteral("2 fiş satırının tarihi ekstrenin başlığındaki dönemin (01.04.2026 - 30.04.2026) dışında"));
        // Without a stated period only the voucher's month is checked, and nothing is said when it holds.
        Denetim D2;
        fis_tarihleri_kontrolu(D2, Sayim{}, {satir(2, QDate(2026, 1, 4), QDate(2026, 1, 4))});
        QVERIFY(D2.sonuclar.isEmpty());
    }

    void sayim_farklari() {
        // The second balance rises by 1060 - 950 = 110 although the amount is 100, so the single
        // link between the two rows does not hold.
        HareketListesi l{hareket(QDate(2026, 3, 1), -50, 950), hareket(QDate(2026, 3, 2), 100, 1060, "KOPUK ZINCIR")};
        bakiye_degisimleri(l);
        Denetim D;
        // The count claims 3 rows and 40.00 against the list's 2 movements and 50.00, so each of
        // the three checks has its own reason to fail.
        sayim_kontrolleri(D, Sayim{3, 40.0, std::nullopt, {}, {}}, l);
        QCOMPARE(D.sonuclar.size(), 3);
        QCOMPARE(D.sonuclar[0].durum, HATA);
        QCOMPARE(D.sonuclar[0].ozet, QStringLiteral("ekstrede 3 hareket satırı var, ayrıştırıcı 2 okudu"));
        QCOMPARE(D.sonuclar[0].satirlar, QStringList{QStringLiteral("ekstre: 3 satır | ayrıştırıcı: 2 hareket")});
        QCOMPARE(D.sonuclar[1].durum, HATA);
        QCOMPARE(D.sonuclar[1].ozet, QStringLiteral("bağımsız toplam 40,00, ayrıştırıcı 50,00"));
        // The one link broken: a reading the balances do not confirm.
        QCOMPARE(D.sonuclar[2].durum, HATA);
        QCOMPARE(D.sonuclar[2].ozet, QStringLiteral("Ekstre bakiye zinciri tutmuyor: 1 halkanın yalnız %0'ı tutuyor "
                                                    "(1 satır uyumsuz) — okunan tutarlar ekstrenin bakiyelerini izlemiyor"));
        QCOMPARE(D.sonuclar[2].satirlar,
                 QStringList{QStringLiteral("02.03.2026 KOPUK ZINCIR | Δbakiye 110,00 + Δek 0,00 ≠ 100,00")});
        // An internal overdraft move is expected to leave balance + overdraft unchanged.
        Hareket v = hareket(QDate(2026, 3, 3), 200, 1260);
        HareketListesi l2{l[1], v};
        // The overdraft is set before the changes are worked out, because they decide whether a
        // movement is an internal transfer. Here +200 in the bank and -200 in the overdraft cancel
        // out, and the amount of 200 is not expected in the sum.
        l2[1].ek = -200;
        bakiye_degisimleri(l2);
        QVERIFY(l2[1].virman);
        Denetim D2;
        // Count and total agree with the list this time, 100 + 200 = 300, which leaves the chain
        // as the point under test.
        sayim_kontrolleri(D2, Sayim{2, 300.0, std::nullopt, {}, {}}, l2);
        QCOMPARE(durum(D2, "Ekstre bakiye zinciri"), OK);
        // One broken link of six that no overdraft column explains: the balances disprove the
        // reading, however few such links there are.
        HareketListesi l3;
        double b = 1000;
        for (int i = 0; i < 7; ++i) {
            // The fifth balance jumps by 60 for an amount of 10, from 1040 to 1100; the other five
            // links hold.
            b += i == 4 ? 60 : 10;
            l3 << hareket(QDate(2026, 3, 1 + i), 10, b);
        }
        bakiye_degisimleri(l3);
        Denetim D3;
        // Seven movements of 10 match the count and total given here, so no other difference could
        // explain the error.
        sayim_kontrolleri(D3, Sayim{7, 70.0, std::nullopt, {}, {}}, l3);
        QCOMPARE(durum(D3, "Ekstre bakiye zinciri"), HATA);
    }

    // Statements read through the bank run's preparation: an .xls whose every cell is text, and
    // a debit/credit statement with a branch-code column.
    void firma_ekstreleri_data() {
        QTest::addColumn<bool>("xls");
        QTest::newRow("metin hucreli xls") << true;
        QTest::newRow("borc alacak sube kodu") << false;
    }
    void firma_ekstreleri() {
        QFETCH(bool, xls);
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        f.kural_yaz(ana_kural());
        f.plan_yaz(PLAN);
        if (xls) {
            QString hata;
            const QString yol = f.dizin() + "/Banka_Ekstresi/ekstre.xls";
            // The old .xls format is written through Python's xlwt. Each value is a string, and
            // the amounts mix decimal point and decimal comma in one column.
            const QByteArray c = destek::python_calistir(QStringLiteral(R"PY(
import sys, xlwt
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("Hareketler")
rows = [["HESAP HAREKETLERİ", "", "", ""],
        ["Tarih", "Açıklama", "Tutar", "Bakiye"],
        ["01.03.2026", "KARTAL NAKLIYAT ODEME", "-600000.00", "400000.00"],
        ["02/03/2026", "DENIZ YILDIZ TAHSILAT", "1.250,50", "401.250,50"],
        ["03.03.2026", "MASRAF", "-12,5", "401238.00"],
        ["Toplam", "", "-598762.00", ""]]
for r, row in enumerate(rows):
    for c, v in enumerate(row):
        if v: ws.write(r, c, v)
wb.save(sys.argv[1])
print("ok")
)PY"),
                                                         {yol}, &hata);
            // Without Python or xlwt this data row is skipped and not failed; the .xlsx row still
            // runs.
            if (!c.startsWith("ok")) QSKIP(qPrintable(QStringLiteral("xlwt ile .xls yazılamadı: ") + hata));
        } else {
            // Holds the same three amounts as the other file, split into debit and credit. The
            // branch code again stands before them as a number that must not be counted.
            kitap_yaz(f.dizin() + "/Banka_Ekstresi/ekstre.xlsx",
                      {{m("Tarih"), m("Şube Kodu"), m("Açıklama"), m("Borç"), m("Alacak"), m("Bakiye")},
                       {m("01.03.2026"), s(1234), m("KARTAL NAKLIYAT ODEME"), s(600000), m(""), s(400000)},
                       {m("02.03.2026"), s(1234), m("DENIZ YILDIZ TAHSILAT"), m(""), m("1.250,50"), s(401250.5)},
                       {m("03.03.2026"), s(1234), m("MASRAF"), m("12,50"), m(""), s(401238)}});
        }
        // Preparation with .uretim = false reads the statement as an audit does and leaves no
        // archive record.
        const Hazirlik hz = hareketleri_hazirla("ORNEK", {}, {.uretim = false});
        QCOMPARE(hz.donem_bilgi.ham.size(), 3);
        Denetim D;
        ekstre_ic_tutarlilik(D, hz.ekstre_yolu, hz.donem_bilgi.ham);
        // Neither file declares a number of records, so that check must be absent and not merely
        // passed.
        QCOMPARE(durum(D, "Ekstre kayıt beyanı"), QStringLiteral("yok"));
        QCOMPARE(durum(D, "Ekstre ayrıştırma"), OK);
        QCOMPARE(durum(D, "Ekstre tutar toplamı"), OK);
        // Both forms give -600000 + 1250.50 - 12.50 = -598762.
        QCOMPARE(bul(D, "Ekstre tutar toplamı")->ozet, QStringLiteral("-598.762,00 TL, iki yöntemle aynı"));
        QCOMPARE(durum(D, "Ekstre bakiye zinciri"), OK);
    }

    // The archive against the statement: no record, the same movements, a movement added after
    // production, and two statement files covering one month.
    void arsiv() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        f.kural_yaz(ana_kural());
        f.plan_yaz(PLAN);
        QList<test_destek::Hareket3> l{{QDate(2026, 4, 3), "KARTAL NAKLIYAT ODEME", -1500},
                                       {QDate(2026, 4, 10), "DENIZ YILDIZ TAHSILAT", 2500}};
        f.ekstre_yaz(FirmaKurucu::zincir(10000, l));
        // This local function hides the library's denetle inside the test. It prepares with
        // .uretim = false, so that the audit cannot itself create the archive record it is looking
        // for.
        const auto denetle = [] {
            const Hazirlik hz = hareketleri_hazirla("ORNEK", {}, {.uretim = false});
            Denetim D;
            arsiv_kontrolu(D, hz.dizin, hz.banka_kod, hz.ekstre_yolu, hz.donem_bilgi.ham);
            return D;
        };
        Denetim D = denetle();
        QCOMPARE(D.sonuclar.size(), 1);
        QCOMPARE(D.sonuclar[0].durum, UYARI);
        QVERIFY(D.sonuclar[0].ozet.startsWith(QStringLiteral("bu ekstre için arşiv kaydı yok")));

        // Only a preparation with .uretim = true records the statement's movements in the archive.
        hareketleri_hazirla("ORNEK", {}, {.uretim = true});
        D = denetle();
        QCOMPARE(D.sonuclar.size(), 1);
        QCOMPARE(D.sonuclar[0].durum, OK);
        QCOMPARE(D.sonuclar[0].ozet, QStringLiteral("2 hareket arşivle birebir · arşivde toplam 2 hareket, 1 ekstre dosyasından"));

        // A movement added to the statement without producing again.
        l << test_destek::Hareket3{QDate(2026, 4, 20), "SONRADAN EKLENEN", -100};
        // Overwrites the same statement file, so the archive still holds 2 movements under a file
        // that now has 3.
        f.ekstre_yaz(FirmaKurucu::zincir(10000, l));
        D = denetle();
        QCOMPARE(D.sonuclar.size(), 1);
        QCOMPARE(D.sonuclar[0].ad, QStringLiteral("Hareket arşivi"));
        QCOMPARE(D.sonuclar[0].durum, UYARI);
        QCOMPARE(D.sonuclar[0].ozet,
                 QStringLiteral("arşiv bu ekstreyle ayrışıyor: arşivde 2, ekstrede 3 hareket — ekstre dosyası üretimden "
                                "sonra değişmiş olabilir, aktarımı yeniden çalıştırın"));

        // A second statement file of the same month, produced too.
        hareketleri_hazirla("ORNEK", {}, {.uretim = true});
        f.ekstre_yaz(FirmaKurucu::zincir(10000, l), "Banka_Ekstresi/zz_ekstre.xlsx");
        // The company now has two statement files with the same content; the next line makes sure
        // that the new one was taken, since the rest of the test relies on it.
        const Hazirlik hz = hareketleri_hazirla("ORNEK", {}, {.uretim = true});
        QCOMPARE(QFileInfo(hz.ekstre_yolu).fileName(), QStringLiteral("zz_ekstre.xlsx"));
        D = denetle();
        QCOMPARE(D.sonuclar.size(), 2);
        QCOMPARE(D.sonuclar[0].durum, OK);
        // The archive holds 3 movements from each file, 6 in all. The current statement still
        // matches its own record, so this check is OK and the overlap is reported as a separate
        // warning.
        QCOMPARE(D.sonuclar[0].ozet, QStringLiteral("3 hareket arşivle birebir · arşivde toplam 6 hareket, 2 ekstre dosyasından"));
        QCOMPARE(D.sonuclar[1].ad, QStringLiteral("Çakışan ekstre dönemi"));
        QCOMPARE(D.sonuclar[1].durum, UYARI);
        QCOMPARE(D.sonuclar[1].ozet, QStringLiteral("3 hareket İKİ AYRI ekstre dosyasında birden var — aynı hareketleri "
                                                    "ikinci kez fişe yazıyor olabilirsiniz"));
        QCOMPARE(D.sonuclar[1].satirlar.size(), 3);
        // The detail names both files, the current one first, so the user can tell which of them
        // repeats the movement.
        QCOMPARE(D.sonuclar[1].satirlar[0],
                 QStringLiteral("2026-04-03 | -1.500,00 | KARTAL NAKLIYAT ODEME  (zz_ekstre.xlsx ↔ hesap_hareketleri.xlsx)"));
        QCOMPARE(arsiv_cakismalari(f.dizin(), "102.01.001").size(), 3);
        // The search is limited to one bank account, so a code without records gives an empty
        // list.
        QVERIFY(arsiv_cakismalari(f.dizin(), "102.01.999").isEmpty());
    }

    // The count's sentence names a row the reader left out of a statement continued on a second
    // sheet by that sheet and its own row, as the user finds it in the workbook; on one sheet, by
    // its number.
    void okunmayan_satir_sayfasiyla_data() {
        // The column "atlanan" is the index, counted from 0, of the movement to drop, and "yer" is
        // the place the sentence must name for it.
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<int>("atlanan");
        QTest::addColumn<QString>("yer");
        // Movement 16 lies on the second sheet, and its row is counted from the top of that sheet:
        // row 3, not a running number over both sheets.
        QTest::newRow("ikinci sayfa") << "opx_sayfa_devam_basliksiz.xlsx" << 16 << "'Sayfa2' sayfası 3. satırdaki";
        QTest::newRow("ilk sayfa") << "opx_sayfa_devam_basliksiz.xlsx" << 2 << "'Sayfa1' sayfası 7. satırdaki";
        QTest::newRow("tek sayfa") << "opx_devir.xlsx" << 16 << "22. satırdaki";
    }
    void okunmayan_satir_sayfasiyla() {
        QFETCH(QString, dosya);
        QFETCH(int, atlanan);
        QFETCH(QString, yer);
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        // The account of the corpus's statements.
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR250009901234567890123456", "320.99"));
        f.plan_yaz(PLAN);
        const QString yol = f.dizin() + QStringLiteral("/Banka_Ekstresi/") + dosya;
        // The statement is copied into the company's folder, so the test works on its own copy and
        // the shared sample stays unchanged.
        QVERIFY(QFile::copy(QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/ekstre_tablo_korpusu/") + dosya,
                            yol));
        HareketListesi l = _ekstre_oku_excel(yol);
        // Makes sure the whole statement was read; the indexes in the data rows lead to the named
        // places only in the full list.
        QCOMPARE(l.size(), 24);
        // Taking one movement out of a complete reading imitates a reader that missed that row, so
        // the sentence has to find it again from the file.
        l.removeAt(atlanan);
        const QString c = okunmayan_satir_cumlesi(yol, l);
        // The two spaces in front and the one behind mark off the whole place. They keep "22."
        // from matching inside a longer number or after a sheet name, which a one-sheet statement
        // must not show.
        QVERIFY2(c.contains(QStringLiteral("  ") + yer + QLatin1Char(' ')), qPrintable(c));
    }
};

// QTEST_MAIN sets up a GUI application when the test is built with the Gui module, unlike the
// guiless main of the other test program.
QTEST_MAIN(TstDenetimEkstre)
#include "tst_denetim_ekstre.moc"
