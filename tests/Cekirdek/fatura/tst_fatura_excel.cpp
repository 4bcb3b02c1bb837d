// The integrator list reader: separator votes, numbers, dates and rates of cells, the header
// search and the hints of the fixed fields, column types, the conversion of rows (totals,
// skipped rows, problems), the check of the AI's mapping, and workbooks read from XLSX files
// written by our writer and from legacy .xls files (one in 1904 date mode) written by xlwt.
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/fatura/fatura_excel.h"
#include "destek/xlsx_python.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <initializer_list>

using altyapi::HucreDegeri;
using altyapi::Json;
namespace fe = cekirdek::fatura_excel;

// QTest keeps table cells in QVariant, so a type used with addColumn and QFETCH must be known to
// the meta-type system. The macro has to stand at global scope, ahead of the first use of the type
// in a test table.
Q_DECLARE_METATYPE(altyapi::HucreDegeri)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(fe::Satirlar)

namespace {

// The bytes of the literal are read as UTF-8, so Turkish letters in the tests reach the parsers as
// the characters they are.
HucreDegeri T(const char* s) { return HucreDegeri::metin(QString::fromUtf8(s)); }
HucreDegeri S(double d) { return HucreDegeri::sayi(d); }
// The arguments run year, month, day: G(2026, 8, 21) is 21 August 2026.
HucreDegeri G(int y, int a, int g) { return HucreDegeri::tarih(QDate(y, a, g)); }
// A default-built cell is the empty cell. Inside a row it holds a place, so the cells to its right
// keep their column index.
HucreDegeri B() { return {}; }
// R({}) is a row without cells, while R({B(), B()}) has two cells that are both empty. The tests
// use both forms because a reader may deliver a blank row either way.
fe::Satir R(std::initializer_list<HucreDegeri> h) { return fe::Satir(h); }

// One row of titles and one row of values under them.
fe::Satirlar baslik_listesi(const QStringList& b, const std::vector<HucreDegeri>& degerler) {
    std::vector<HucreDegeri> bas;
    for (const QString& s : b) bas.push_back(HucreDegeri::metin(s));
    // The value row goes in twice, so the list has three rows with the titles at index 0, and a
    // header index of 3 or more lies outside it.
    return {fe::Satir(bas), fe::Satir(degerler), fe::Satir(degerler)};
}

// "unvan=0 vkn=- ..." in fixed-field order.
QString rol_listesi(const fe::Esleme& e) {
    QStringList l;
    // The order comes from SABIT_KODLAR, not from the sheet, and a field without a column is
    // written as "-". One string comparison therefore also proves that the roles expected to be
    // missing are missing.
    for (const QString& k : fe::SABIT_KODLAR()) {
        const auto s = e.rol_sutunu(k);
        l << k + u'=' + (s ? QString::number(s->indis) : QStringLiteral("-"));
    }
    return l.join(u' ');
}

Json J(const char* s) { return Json::parse(s); }

// Comparing the dumped text checks more than the values: the order of the keys and the kind of a
// number count too, so 5.0 and "5" are different results.
QString dokum(const Json& j) { return altyapi::qs(j.dump()); }

// The extern makes this a declaration; a const pointer without it would need its value here. The
// script can then stand after the class while xls_kitabi already uses its name.
extern const char* const XLWT_FIKSTUR;

} // namespace

// QTest runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name without that ending. The workbook tests share the temporary directory d_, so
// they use different file names in it; the directory is removed together with the test object.
class TstFaturaExcel : public QObject {
    Q_OBJECT
    QTemporaryDir d_;

private Q_SLOTS:
    // ---- Cell parsers ---------------------------------------------------------------------

    // The vote of one text: "tr", "en" or none; a column of ambiguous texts only is "tr",
    // and number cells never vote.
    void ayrac_oylari_data() {
        // The columns must be declared before the first newRow, and their names and types must
        // match the QFETCH calls of the test slot.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("oy");
        // With both marks present the last one is the decimal mark: the comma here, the point in
        // the next row.
        QTest::newRow("1.234,56") << "1.234,56" << "tr";
        QTest::newRow("1,234.56") << "1,234.56" << "en";
        // A mark that occurs twice cannot be a decimal mark, so it groups thousands. Points that
        // group mean "tr", commas that group mean "en".
        QTest::newRow("1.234.567") << "1.234.567" << "tr";
        QTest::newRow("1,234,567") << "1,234,567" << "en";
        // One digit after the mark cannot be a group of three, so the comma is decimal and votes
        // "tr". Two digits after a point decide for "en" in the same way.
        QTest::newRow("12,5") << "12,5" << "tr";
        QTest::newRow("12.50") << "12.50" << "en";
        // One mark with exactly three digits behind it can be read both ways, as 1234 or as 1.234,
        // so the text gives no vote.
        QTest::newRow("1.234") << "1.234" << "";
        QTest::newRow("163,000") << "163,000" << "";
        // Six digits behind the comma are no thousands group, although 000 at the end might
        // suggest one.
        QTest::newRow("7720,000000") << "7720,000000" << "tr";
        QTest::newRow("boşluklu") << " 1 234,5 " << "tr";
        QTest::newRow("ayraçsız") << "1500" << "";
        QTest::newRow("nokta sonda") << "12." << "";
    }
    void ayrac_oylari() {
        QFETCH(QString, metin);
        QFETCH(QString, oy);
        const HucreDegeri h = HucreDegeri::metin(metin);
        // Alone the text gives its vote or "tr"; beside one "en" vote a "tr" vote ties (tr).
        QString bulunan;
        // Two probes are needed because a column without votes also answers "tr". Alone, "1.234"
        // gives "tr" just as "12,5" does. Beside "12.50" they part: "12,5" makes it one vote each
        // and the tie goes to "tr", whereas "1.234" adds nothing, the "en" vote wins and bulunan
        // stays empty.
        if (fe::sutun_ayraci({h}) == "en") bulunan = "en";
        else if (fe::sutun_ayraci({h, T("12.50")}) == "tr") bulunan = "tr";
        QCOMPARE(bulunan, oy);
    }
    void ayrac_sutunu() {
        QCOMPARE(fe::sutun_ayraci({}), QString("tr"));
        QCOMPARE(fe::sutun_ayraci({T("1.234"), T("163,000")}), QString("tr"));
        // The two numbers and the truth value give no votes, so the single text "12.50" decides
        // the column.
        QCOMPARE(fe::sutun_ayraci({S(1.5), S(2.5), HucreDegeri::mantik(true), T("12.50")}), QString("en"));
        // Two "en" votes beat one "tr" vote. In the next line it is one against one, and the tie
        // goes to "tr".
        QCOMPARE(fe::sutun_ayraci({T("12.50"), T("1,5"), T("2.75")}), QString("en"));
        QCOMPARE(fe::sutun_ayraci({T("12.50"), T("1,5")}), QString("tr"));
    }

    void sayi_coz_data() {
        QTest::addColumn<HucreDegeri>("hucre");
        QTest::addColumn<QString>("ayrac");
        QTest::addColumn<std::optional<double>>("sayi");
        // A named empty optional is used because QTest wants data of exactly the declared column
        // type; std::nullopt has a type of its own. For the same reason the expected numbers are
        // wrapped in std::optional<double>.
        const std::optional<double> yok;
        // Brackets around an amount are the accounting form of a negative number, so this reads as
        // -1234.56.
        QTest::newRow("parantez") << T("(1.234,56)") << "tr" << std::optional<double>(-1234.56);
        QTest::newRow("boşluk ve TL") << T("1 234,56 TL") << "tr" << std::optional<double>(1234.56);
        QTest::newRow("₺ önde") << T("₺12,50") << "tr" << std::optional<double>(12.5);
        QTest::newRow("TL bitişik") << T("12,50TL") << "tr" << std::optional<double>(12.5);
        QTest::newRow("artı") << T("+5") << "tr" << std::optional<double>(5);
        // Zero is a number and must come back as a filled optional, unlike the empty text and the
        // empty cell below, which give no value.
        QTest::newRow("sayı 0") << S(0) << "tr" << std::optional<double>(0);
        // A number cell already holds its value, so the separator passed along has no influence on
        // it.
        QTest::newRow("sayı") << S(-12.25) << "en" << std::optional<double>(-12.25);
        QTest::newRow("boş metin") << T("") << "tr" << yok;
        QTest::newRow("boş hücre") << B() << "tr" << yok;
        QTest::newRow("doğruluk") << HucreDegeri::mantik(true) << "tr" << yok;
        QTest::newRow("tarih") << G(2026, 8, 21) << "tr" << yok;
        QTest::newRow("en") << T("1,234.56") << "en" << std::optional<double>(1234.56);
        // A text that reads one way only is read so, whatever the column's separator.
        QTest::newRow("ayraç yok: tr") << T("1,234.56") << "" << std::optional<double>(1234.56);
        // Two digits after the point rule out a thousands group, so even in a "tr" column this is
        // 12.5 and not 1250.
        QTest::newRow("tr sütunda ondalık nokta") << T("12.50") << "tr" << std::optional<double>(12.5);
        // The text holds two numbers among words. It is refused as a whole; neither 20 nor 1200 is
        // picked out of it.
        QTest::newRow("kelimeli") << T("KDV %20 dahil 1.200,00") << "tr" << yok;
        // Points that group thousands need three digits after them, and a number has one decimal
        // mark at most, so neither reading fits.
        QTest::newRow("gruplanmamış noktalar") << T("1.2.3") << "tr" << yok;
        // The sign is U+2212, the typographic minus, which is a different character from the ASCII
        // hyphen tested in the next row.
        QTest::newRow("eksi işareti") << T("\u2212" "5,00") << "tr" << std::optional<double>(-5);
        QTest::newRow("eksi") << T("-1.234,5") << "tr" << std::optional<double>(-1234.5);
        QTest::newRow("usd küçük") << T("12,50 usd") << "tr" << std::optional<double>(12.5);
        // U+00A0, the non-breaking space, has to work as a thousands space like the ordinary one
        // in "1 234,56 TL".
        QTest::newRow("bölünmez boşluk") << HucreDegeri::metin(QStringLiteral("1\u00A0234,56")) << "tr"
                                         << std::optional<double>(1234.56);
        QTest::newRow("yalnız nokta") << T(".") << "tr" << yok;
        QTest::newRow("harf") << T("12a") << "tr" << yok;
        // A currency code glued to the digits is no amount; apart from them it is the currency.
        QTest::newRow("USD bitişik önde") << T("USD12") << "tr" << yok;
        QTest::newRow("EUR bitişik sonda") << T("12,50EUR") << "tr" << yok;
        QTest::newRow("USD ayrı önde") << T("USD 12") << "tr" << std::optional<double>(12);
        QTest::newRow("$ bitişik") << T("$12") << "tr" << std::optional<double>(12);
        QTest::newRow("iki ondalık") << T("1,2,3") << "tr" << yok;
    }
    void sayi_coz() {
        QFETCH(HucreDegeri, hucre);
        QFETCH(QString, ayrac);
        QFETCH(std::optional<double>, sayi);
        const std::optional<double> s = fe::sayi_coz(hucre, ayrac);
        // Presence is compared first. QCOMPARE leaves the slot when it fails, so the dereference
        // below is not reached with an empty s while a number is expected. For doubles QCOMPARE
        // tolerates a tiny relative difference.
        QCOMPARE(s.has_value(), sayi.has_value());
        if (sayi) QCOMPARE(*s, *sayi);
    }

    void tarih_coz_data() {
        QTest::addColumn<HucreDegeri>("hucre");
        QTest::addColumn<QString>("tarih");
        // A number counts as a date serial, a count of days, from 20000 to 80000 with both ends
        // included.
        QTest::newRow("seri 20000") << S(20000) << "1954-10-03";
        QTest::newRow("seri 80000") << S(80000) << "2119-01-11";
        // The lower limit is checked on the value as it stands: rounding 19999.99 to 20000 first
        // would wrongly let it in.
        QTest::newRow("seri 19999") << S(19999.99) << "";
        // The upper limit is also checked before the fraction goes. Cutting 80000.5 to 80000 first
        // would give a date.
        QTest::newRow("seri 80000,5") << S(80000.5) << "";
        // The fraction of a serial is the time of day, here 18:00. It is dropped and not rounded,
        // otherwise 46255.75 would become 22 August.
        QTest::newRow("seri kesirli") << S(46255.75) << "2026-08-21";
        QTest::newRow("saatli metin") << T("21.08.2026 10:30") << "2026-08-21";
        // Both numbers could be a month, so the day is taken first: 3 April, not 4 March. In the
        // next row 31 cannot be a month, and only then is the text read month first.
        QTest::newRow("gün önce") << T("03/04/2026") << "2026-04-03";
        QTest::newRow("ay önce") << T("12/31/2026") << "2026-12-31";
        QTest::newRow("ISO saatli") << T("2026-08-21T10:00") << "2026-08-21";
        // A two-digit year gets its century from its value: 26 becomes 2026, while 70 in the next
        // row becomes 1970.
        QTest::newRow("kısa yıl") << T("21.08.26") << "2026-08-21";
        QTest::newRow("kısa yıl 19xx") << T("1.1.70") << "1970-01-01";
        // A day the month does not have gives no date. It must not roll over into March.
        QTest::newRow("31 şubat") << T("31.02.2026") << "";
        QTest::newRow("tire") << T("5-3-2026") << "2026-03-05";
        QTest::newRow("yıl/ay/gün") << T("2026/8/21") << "2026-08-21";
        QTest::newRow("tarih hücresi") << G(2026, 8, 21) << "2026-08-21";
        QTest::newRow("tarih-saat hücresi")
            << HucreDegeri::tarih_saat(QDate(2026, 8, 21), QTime(23, 59)) << "2026-08-21";
        QTest::newRow("doğruluk") << HucreDegeri::mantik(true) << "";
        QTest::newRow("metin") << T("Toplam") << "";
        QTest::newRow("boş") << B() << "";
    }
    void tarih_coz() {
        QFETCH(HucreDegeri, hucre);
        QFETCH(QString, tarih);
        // The result is text in the form yyyy-MM-dd, and an empty text means that the cell holds
        // no date.
        QCOMPARE(fe::tarih_coz(hucre), tarih);
    }

    void oran_ayikla_data() {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<std::optional<double>>("oran");
        // The percent sign makes a number a rate. It may stand before or after the number, with a
        // space between them or without, and the rate may have a decimal comma.
        QTest::newRow("Kdv Matrahı %20") << "Kdv Matrahı %20" << std::optional<double>(20);
        QTest::newRow("Kdv%1") << "Kdv%1" << std::optional<double>(1);
        QTest::newRow("Matrah (18%)") << "Matrah (18%)" << std::optional<double>(18);
        QTest::newRow("KDV Tutarı % 10") << "KDV Tutarı % 10" << std::optional<double>(10);
        QTest::newRow("%0,5") << "%0,5" << std::optional<double>(0.5);
        // A rate of 150 is refused. The empty optional is also the answer to a title with a number
        // but no percent sign, such as "KDV 20" below.
        QTest::newRow("%150") << "%150" << std::optional<double>();
        QTest::newRow("yüzdesiz") << "Ödenecek Tutar Türk Lirası" << std::optional<double>();
        QTest::newRow("yüzdesiz sayı") << "KDV 20" << std::optional<double>();
    }
    void oran_ayikla() {
        QFETCH(QString, baslik);
        QFETCH(std::optional<double>, oran);
        QCOMPARE(fe::oran_ayikla(baslik), oran);
    }

    void hucre_metni() {
        // A whole number is written without a fraction, so an invoice number stored as a number
        // cell does not turn into "1234.0".
        QCOMPARE(fe::_metin(S(1234.0)), QString("1234"));
        QCOMPARE(fe::_metin(S(12.5)), QString("12.5"));
        QCOMPARE(fe::_metin(G(2026, 8, 1)), QString("01.08.2026"));
        QCOMPARE(fe::_metin(T("  a b ")), QString("a b"));
        QCOMPARE(fe::_metin(B()), QString());
        QCOMPARE(fe::_kucuk(QStringLiteral(" FATURA TİPİ ")), QStringLiteral("fatura tipi"));
        QCOMPARE(fe::_kucuk(QStringLiteral("FATURA TIPI")), QStringLiteral("fatura tıpı"));
        // The text "a" and the number 0 count as filled; the blank text and the empty cell do not,
        // which gives 2.
        QCOMPARE(fe::_dolu(R({T("a"), T(" "), B(), S(0)})), 2);
    }

    // ---- Layout ------------------------------------------------------------------------------

    void baslik_arama_data() {
        QTest::addColumn<fe::Satirlar>("satirlar");
        QTest::addColumn<int>("baslik");
        const fe::Satir veri = R({T("A-1"), T("ALFA LTD"), T("21.08.2026")});
        // The report title has one filled cell and the row after it has none, so the search passes
        // both and answers with the index in the list, 2.
        QTest::newRow("tek hücreli rapor başlığı")
            << fe::Satirlar{R({T("FATURA LİSTESİ — AĞUSTOS 2026")}), R({}),
                            R({T("Fatura No"), T("Ünvan"), T("Tarih")}), veri, veri}
            << 2;
        // The titles match well, but nothing follows them, and a header needs data below it. The
        // result -1 means no header.
        QTest::newRow("son satır başlık olmaz") << fe::Satirlar{R({T("not")}), R({T("Fatura No"), T("Ünvan")})} << -1;
        QTest::newRow("eşit puanda üstteki")
            << fe::Satirlar{R({T("a"), T("b")}), R({T("c"), T("d")}), R({T("e"), T("f")})} << 0;
        // The top row has more filled cells, three against two, but "Fatura No" is a known title
        // and outweighs the difference.
        QTest::newRow("ipucu puanı kazanır")
            << fe::Satirlar{R({T("a"), T("b"), T("c")}), R({T("Fatura No"), T("x")}), veri} << 1;
        // The three rows under the titles have one filled cell each. The next row with two cells
        // comes four rows down, which is too late to count as data of this header.
        QTest::newRow("altında dolu satır yok")
            << fe::Satirlar{R({T("Fatura No"), T("Ünvan")}), R({T("x")}), R({T("y")}), R({T("z")}), R({T("a"), T("b")})}
            << -1;
        // Texts of 61 characters are too long to be titles, so the top row drops out and the first
        // row of values, index 1, is the best one left.
        QTest::newRow("uzun metin sayılmaz")
            << fe::Satirlar{R({HucreDegeri::metin(QString(61, u'x')), HucreDegeri::metin(QString(61, u'y'))}), veri, veri}
            << 1;
        // The two lists differ by one filler row. In alt25 the header is the 25th row, index 24,
        // the last one the search looks at; in alt26 it is the 26th and out of reach.
        fe::Satirlar alt25, alt26;
        for (int i = 0; i < 24; ++i) alt25.push_back(R({T("not")}));
        alt26 = alt25;
        alt26.push_back(R({T("not")}));
        for (fe::Satirlar* s : {&alt25, &alt26}) {
            s->push_back(R({T("Fatura No"), T("Ünvan"), T("Tarih")}));
            s->push_back(veri);
            s->push_back(veri);
        }
        QTest::newRow("25. satır görülür") << alt25 << 24;
        QTest::newRow("26. satır görülmez") << alt26 << -1;
        QTest::newRow("boş") << fe::Satirlar{} << -1;
    }
    void baslik_arama() {
        QFETCH(fe::Satirlar, satirlar);
        QFETCH(int, baslik);
        QCOMPARE(fe::baslik_satiri_bul(satirlar), baslik);
    }

    // The fixed fields found from the titles. A strong hint counts where it begins a word, so
    // "tur" and "tip" no longer take a title that merely contains "fatura".
    void tahmin_data() {
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<QString>("roller");
        QTest::addColumn<QStringList>("notlar");
        // Fields that were not found share a single note, listed in fixed-field order.
        QTest::newRow("Fatura No / Tarihi / Tipi")
            << QStringList{"Fatura No", "Fatura Tarihi", "Fatura Tipi"}
            << "unvan=- vkn=- fatura_tipi=2 tarih=1 fatura_no=0"
            << QStringList{"Bulunamayan sütun: Ünvanı/Adı Soyadı, Vkn/Tckn — önizlemede seçin."};
        // Titles and hints fold alike: ASCII capitals, dotted and dotless letters.
        QTest::newRow("ASCII büyük I")
            << QStringList{"Fatura No", "Ünvan", "VKN", "Tarih", "FATURA TIPI"}
            << "unvan=1 vkn=2 fatura_tipi=4 tarih=3 fatura_no=0" << QStringList{};
        // The titles mix upper and lower case, İ and a line break inside a cell, and still have to
        // match the hints.
        QTest::newRow("Türkçe yazılmış başlıklar")
            << QStringList{"Belge Numarası", "Satıcı Unvanı", "Vergi Numarası", "BELGE TARİHİ", "Fatura\nTürü"}
            << "unvan=1 vkn=2 fatura_tipi=4 tarih=3 fatura_no=0" << QStringList{};
        QTest::newRow("Türkçe tür")
            << QStringList{"Belge Türü", "Belge No", "Müşteri", "Vergi No", "Düzenleme Tarihi"}
            << "unvan=2 vkn=3 fatura_tipi=0 tarih=4 fatura_no=1" << QStringList{};
        QTest::newRow("Alıcı Unvanı solda")
            << QStringList{"Alıcı Unvanı", "Alıcı VKN", "Fatura No", "Tarih", "Tür"}
            << "unvan=0 vkn=1 fatura_tipi=4 tarih=3 fatura_no=2" << QStringList{};
        QTest::newRow("Alıcı VKN solda")
            << QStringList{"Alıcı VKN", "Alıcı Unvanı", "Fatura No", "Tarih", "Tür"}
            << "unvan=0 vkn=- fatura_tipi=4 tarih=3 fatura_no=2"
            << QStringList{"Bulunamayan sütun: Vkn/Tckn — önizlemede seçin."};
        // "Senaryo" (TEMELFATURA, TICARIFATURA) is no invoice type.
        QTest::newRow("zayıf ipuçları")
            << QStringList{"Numara", "Ad Soyad", "Kimlik", "Tarih", "Senaryo"}
            << "unvan=1 vkn=2 fatura_tipi=- tarih=3 fatura_no=0"
            << QStringList{"Bulunamayan sütun: Fatura Tipi — önizlemede seçin."};
    }
    void tahmin() {
        QFETCH(QStringList, basliklar);
        QFETCH(QString, roller);
        QFETCH(QStringList, notlar);
        // The date column holds dates wherever it stands, the others text.
        std::vector<HucreDegeri> degerler;
        // The comparison is case-sensitive, so "BELGE TARİHİ" gets the text "v" and not a date. In
        // that row the date field is found from the title alone.
        for (const QString& b : basliklar) degerler.push_back(b.contains("Tarih") ? G(2026, 8, 21) : T("v"));
        const fe::Esleme e = fe::tahmin(baslik_listesi(basliklar, degerler), "Sayfa1");
        QCOMPARE(e.baslik_satiri, 0);
        // The mapping records where it came from: "tahmin" here, "elle" from esleme_kur and "yz"
        // from esleme_suz.
        QCOMPARE(e.kaynak, QString("tahmin"));
        QCOMPARE(rol_listesi(e), roller);
        QCOMPARE(e.notlar, notlar);
    }

    void tahmin_basliksiz() {
        const fe::Esleme e = fe::tahmin({R({T("tek")}), R({T("satır")})}, "S");
        QCOMPARE(e.baslik_satiri, -1);
        // Without a header the note asks the user to choose by hand; the list of missing columns
        // seen in the other notes does not appear.
        QCOMPARE(e.notlar, QStringList{"Tablo başlığı bulunamadı — başlık satırını ve sütunları elle seçin."});
        // Converting with a mapping whose header row is -1 must give no records and must not fail.
        QVERIFY(fe::kayitlara_cevir({R({T("tek")}), R({T("satır")})}, e).kayitlar.isEmpty());
    }

    // Types from the values: serial-range numbers are dates, amounts take their separator, an
    // empty title keeps a column with values below it, a column past the header's end goes.
    void sutun_turleri() {
        // The header has eight cells, two of them empty. The sixth column has the value "ek" below
        // it and stays; the seventh has nothing and goes. The first data row has a ninth cell,
        // "taşan", beyond the header's end, which gets no column.
        fe::Satirlar s{R({T("Fatura No"), T("Ünvan"), T("Tutar"), T("Seri"), T("Amount"), B(), B(), T("Not")}),
                       R({T("A1"), T("X"), T("1.234,56"), S(45000), T("1,234.50"), T("ek"), B(), T("n"), T("taşan")}),
                       R({T("A2"), T("Y"), T("12,5"), S(45100), T("12.75"), B(), B(), B()})};
        const QList<fe::Sutun> c = fe::sutunlari_kur(s, 0);
        QStringList ozet;
        // This arg overload takes strings and fills all places in one pass, so a percent sign and
        // digits inside a title would not be taken for a place marker. The last part, the
        // separator, is empty for columns that are not amounts.
        for (const fe::Sutun& x : c) ozet << QStringLiteral("%1:%2:%3:%4").arg(QString::number(x.indis), x.baslik, x.tur, x.ayrac);
        // The untitled column is named after its position counted from 1, so index 5 becomes
        // "Sütun 6". Dropping the column at index 6 does not renumber the next one: "Not" keeps
        // index 7, which the conversion needs to find its cells.
        QCOMPARE(ozet, (QStringList{"0:Fatura No:metin:", "1:Ünvan:metin:", "2:Tutar:tutar:tr", "3:Seri:tarih:",
                                    "4:Amount:tutar:en", "5:Sütun 6:metin:", "7:Not:metin:"}));
        // The list has three rows, so 3 is just past its end. Both this index and -1 must give no
        // columns.
        QVERIFY(fe::sutunlari_kur(s, 3).isEmpty());
        QVERIFY(fe::sutunlari_kur(s, -1).isEmpty());
        // The serial-range column is no amount: its values go into the record as text.
        const fe::Cevrim cv = fe::kayitlara_cevir(s, fe::tahmin(s, "S"));
        QCOMPARE(cv.kayitlar.size(), 2);
        // The object "alanlar" takes the columns without a fixed role, so number and name are
        // absent here. An empty cell leaves no key behind: the second record below has neither
        // "Sütun 6" nor "Not".
        QCOMPARE(dokum(cv.kayitlar[0]["alanlar"]),
                 QString(R"({"Tutar":1234.56,"Seri":"45000","Amount":1234.5,"Sütun 6":"ek","Not":"n"})"));
        QCOMPARE(dokum(cv.kayitlar[1]["alanlar"]), QString(R"({"Tutar":12.5,"Seri":"45100","Amount":12.75})"));
    }

    // Footer totals, blank rows, rows without number and counterparty, the problems of a
    // record, tax numbers padded to ten digits, and a later column of the same title.
    void kayitlara_cevir() {
        // The two blank rows stand here in both forms, without cells and with empty cells. The row
        // that has a tax number, a date and an amount but neither number nor name is no total row,
        // yet it cannot be identified as an invoice either.
        const fe::Satirlar s{
            R({T("Fatura No"), T("Ünvan"), T("VKN"), T("Tarih"), T("Tip"), T("Toplam"), T("Toplam")}),
            R({T("A-1"), T("ALFA LTD"), S(123456789), G(2026, 8, 21), T("SATIS"), T("1.000,00"), T("5,00")}),
            R({}),
            R({B(), B(), B(), B(), B(), B()}),
            R({T("TOPLAM"), B(), B(), B(), B(), T("1.000,00")}),
            R({T("TOPLAM"), B(), B(), G(2026, 8, 22), B(), T("10,00")}),
            R({B(), T("Genel Toplam:"), B(), B(), B(), T("1.010,00")}),
            R({B(), B(), T("1111111111"), G(2026, 8, 23), T("IADE"), T("3,00")}),
            R({B(), T("BETA AŞ"), T("TR 22-33"), T("bilinmez"), B(), T("7,00")}),
            R({T("A-9"), B(), T("12345678901"), B(), B(), T("abc")}),
        };
        const fe::Esleme e = fe::tahmin(s, "S");
        QCOMPARE(rol_listesi(e), QString("unvan=1 vkn=2 fatura_tipi=4 tarih=3 fatura_no=0"));
        // The conversion drops the two blank rows silently and reports the other skipped rows with
        // their number in the sheet, counted from 1. The first "TOPLAM" row has index 4 in the
        // list and is therefore reported as 5.
        const fe::Cevrim c = fe::kayitlara_cevir(s, e);
        // A row labelled "TOPLAM" is a total with a date too.
        QCOMPARE(c.atlanan, (QList<fe::Atlanan>{{5, "toplam satırı — fatura değil"},
                                                {6, "toplam satırı — fatura değil"},
                                                {7, "toplam satırı — fatura değil"},
                                                {8, "fatura no ve unvan boş — satır atlandı"}}));
        QCOMPARE(c.kayitlar.size(), 3);
        // The tax number came as a number cell and lost its leading zero; padding 123456789 to ten
        // digits restores "0123456789". Both amount columns are titled "Toplam" and share one key,
        // so the later value 5.0 replaces 1000.0.
        QCOMPARE(dokum(c.kayitlar[0]),
                 QString(R"({"unvan":"ALFA LTD","vkn":"0123456789","fatura_tipi":"SATIS","tarih":"2026-08-21",)"
                         R"("fatura_no":"A-1","alanlar":{"Toplam":5.0},"sorunlar":[]})"));
        // Of "TR 22-33" the digits 2233 remain and are padded to ten. An unreadable date leaves
        // the field empty and brings two problems, one quoting the cell and one for the empty
        // date. The missing type is not reported as a problem.
        QCOMPARE(dokum(c.kayitlar[1]),
                 QString(R"({"unvan":"BETA AŞ","vkn":"0000002233","fatura_tipi":"","tarih":"","fatura_no":"",)"
                         R"("alanlar":{"Toplam":7.0},"sorunlar":["tarih okunamadı: bilinmez","fatura numarası boş",)"
                         R"("fatura tarihi boş"]})"));
        // Eleven digits are the length of a personal tax number and stay as they are, neither cut
        // nor padded.
        QCOMPARE(dokum(c.kayitlar[2]["vkn"]), QString("\"12345678901\""));
        // A value that cannot be read as an amount is kept as its text, so nothing from the list
        // gets lost.
        QCOMPARE(dokum(c.kayitlar[2]["alanlar"]), QString(R"({"Toplam":"abc"})"));
        // An empty name is no problem as long as the row has a number; the missing date is the
        // only one reported.
        QCOMPARE(dokum(c.kayitlar[2]["sorunlar"]), QString(R"(["fatura tarihi boş"])"));
    }

    // A two-level header: group cells merged across their columns over the sub-titles, other
    // cells merged down both rows. The row under the group row is the header, titles join
    // "<group> <sub-title>", and neither title row becomes an invoice.
    void iki_katli_baslik() {
        // A merged cell keeps its text in its top left cell, so the rest of the merged area
        // arrives empty. The second row also ends one cell early, so the last title has to come
        // from the row above.
        const fe::Satirlar s{
            R({T("Fatura No"), T("Fatura Tarihi"), T("Satıcı"), B(), T("KDV %20"), B(), T("Ödenecek Tutar")}),
            R({B(), B(), T("Unvanı"), T("VKN"), T("Matrah"), T("KDV")}),
            R({T("A-1"), G(2026, 3, 5), T("ALFA LTD"), T("1234567890"), S(1000), S(200), S(1200)}),
            R({T("A-2"), G(2026, 3, 9), T("BETA AŞ"), T("2345678901"), S(500), S(100), S(600)}),
        };
        QCOMPARE(fe::baslik_satiri_bul(s), 1);
        const fe::Esleme e = fe::tahmin(s, "S");
        QCOMPARE(e.baslik_satiri, 1);
        QStringList adlar;
        for (const fe::Sutun& c : e.sutunlar) adlar << c.baslik;
        // "Satıcı" and "KDV %20" reach over the empty cell to their right and become prefixes of
        // two titles each. "Fatura No" and "Ödenecek Tutar" have no sub-title and stay as they
        // are, without doubling.
        QCOMPARE(adlar, (QStringList{"Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "KDV %20 Matrah",
                                     "KDV %20 KDV", "Ödenecek Tutar"}));
        QCOMPARE(rol_listesi(e), QString("unvan=2 vkn=3 fatura_tipi=- tarih=1 fatura_no=0"));
        QCOMPARE(e.notlar.first(),
                 QString("Başlık iki satırlı: üst satırdaki grup adları alt başlıkların önüne eklendi (ör. Satıcı Unvanı)."));
        const fe::Cevrim c = fe::kayitlara_cevir(s, e);
        // The group row lies above the header, so the conversion does not even list it as skipped.
        QVERIFY(c.atlanan.isEmpty());
        QCOMPARE(c.kayitlar.size(), 2);
        QCOMPARE(dokum(c.kayitlar[0]["alanlar"]),
                 QString(R"({"KDV %20 Matrah":1000.0,"KDV %20 KDV":200.0,"Ödenecek Tutar":1200.0})"));

        // The AI naming the group row is read from the row below it.
        const fe::Esleme y = fe::esleme_suz(J(R"({"baslik_satiri":0,"sabit":{"fatura_no":0,"tarih":1,"unvan":2,"vkn":3}})"), s, "S");
        // The answer named row 0, which is a group row, so the header moves to row 1 and the
        // titles are joined as in the automatic search.
        QCOMPARE(y.baslik_satiri, 1);
        QCOMPARE(y.sutunlar[4].baslik, QString("KDV %20 Matrah"));
        QCOMPARE(rol_listesi(y), QString("unvan=2 vkn=3 fatura_tipi=- tarih=1 fatura_no=0"));

        // The group row chosen by hand: the sub-title row below it is skipped, not imported.
        const fe::Esleme el = fe::esleme_kur(s, 0, "S", {{"fatura_no", 0}, {"tarih", 1}, {"unvan", 2}});
        // A choice made by hand keeps its header row, so the sub-titles now lie among the data.
        // The conversion has to recognise them as titles, reported as sheet row 2; otherwise they
        // would become an invoice.
        const fe::Cevrim ce = fe::kayitlara_cevir(s, el);
        QCOMPARE(ce.atlanan, (QList<fe::Atlanan>{{2, "başlık satırı — fatura değil"}}));
        QCOMPARE(ce.kayitlar.size(), 2);
    }

    // What is no group row: a report title merged over the table (even with a second cell beside
    // it), a plain header over its data, and a header repeated inside the table (skipped).
    void iki_katli_olmayan() {
        // The first row looks like a group row: a text, empty cells to its right and a second
        // text. Taken as one, it would put "ALIŞ FATURALARI" in front of the titles, which the
        // checks on the columns below rule out.
        const fe::Satirlar rapor{
            R({T("ALIŞ FATURALARI"), B(), B(), B(), T("Dönem 03.2026")}),
            R({T("Fatura No"), T("Tarih"), T("Ünvan"), T("KDV %20"), T("Ödenecek Tutar")}),
            R({T("A-1"), G(2026, 3, 5), T("ALFA LTD"), S(200), S(1200)}),
            R({T("Fatura No"), T("Tarih"), T("Ünvan"), T("KDV %20"), T("Ödenecek Tutar")}),
            R({T("A-2"), G(2026, 3, 6), T("BETA AŞ"), S(100), S(600)}),
        };
        QCOMPARE(fe::baslik_satiri_bul(rapor), 1);
        const fe::Esleme e = fe::tahmin(rapor, "S");
        QCOMPARE(e.sutunlar[0].baslik, QString("Fatura No"));
        QCOMPARE(e.sutunlar[4].baslik, QString("Ödenecek Tutar"));
        QVERIFY(!e.notlar.join(u' ').contains(QStringLiteral("iki satırlı")));
        const fe::Cevrim c = fe::kayitlara_cevir(rapor, e);
        // The header repeated between the two invoices has index 3 and is reported as sheet row 4.
        QCOMPARE(c.atlanan, (QList<fe::Atlanan>{{4, "başlık satırı — fatura değil"}}));
        QCOMPARE(c.kayitlar.size(), 2);
        // An invoice row whose amounts are text and whose date is missing stays an invoice.
        const fe::Satirlar metinli{R({T("Fatura No"), T("Ünvan"), T("Tutar")}), R({T("A-1"), T("ALFA"), T("1.200,00")}),
                                   R({T("A-2"), T("KDV DAİRESİ"), T("yok")})};
        // The last row holds nothing but texts, and "KDV DAİRESİ" even contains a word used in
        // titles. It must not be taken for a repeated header, so both rows become records.
        QCOMPARE(fe::kayitlara_cevir(metinli, fe::tahmin(metinli, "S")).kayitlar.size(), 2);
    }

    // The preview's choices: unknown codes and columns ignored, a column holds one role.
    void esleme_kur() {
        const fe::Satirlar s = baslik_listesi({"A", "B", "C"}, {T("1"), T("x"), G(2026, 1, 2)});
        // Column 0 is asked for by two fields and goes to fatura_no alone. The code "yok" is no
        // fixed field and column 9 does not exist, so both entries drop out without an error.
        const fe::Esleme e = fe::esleme_kur(s, 0, "S", {{"fatura_no", 0}, {"unvan", 0}, {"yok", 1}, {"tarih", 2}, {"vkn", 9}});
        QCOMPARE(e.kaynak, QString("elle"));
        QCOMPARE(rol_listesi(e), QString("unvan=- vkn=- fatura_tipi=- tarih=2 fatura_no=0"));
        // Three fields are missing, yet no note is written for a choice made by hand; eksik_roller
        // below still names them.
        QVERIFY(e.notlar.isEmpty());
        // A header row outside the list is turned into -1, the same value as for a list without a
        // header.
        QCOMPARE(fe::esleme_kur(s, 7, "S", {}).baslik_satiri, -1);
        // Of the three columns, 0 and 2 hold a role, so column 1 alone is left as a free one.
        QCOMPARE(e.dinamik().size(), 1);
        QCOMPARE(e.eksik_roller(), (QStringList{"unvan", "vkn", "fatura_tipi"}));
    }

    // Hand-made AI answers through the filter.
    void esleme_suz_data() {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<int>("baslik");
        QTest::addColumn<QString>("roller");
        QTest::addColumn<QStringList>("notlar");
        // A complete and valid answer passes without a note; the answer's own "notu" text does not
        // get into the list.
        QTest::newRow("başlık 0, notsuz")
            << R"({"baslik_satiri":0,"sabit":{"unvan":1,"vkn":2,"fatura_tipi":4,"tarih":3,"fatura_no":0},"dinamik":[],"notu":"x"})"
            << 0 << "unvan=1 vkn=2 fatura_tipi=4 tarih=3 fatura_no=0" << QStringList{};
        // Column 14 does not exist in a list of five columns. The filter says so, then looks the
        // field up by its title and notes that as well, so the user sees both steps.
        QTest::newRow("dosyada olmayan sütun")
            << R"({"baslik_satiri":0,"sabit":{"unvan":1,"vkn":2,"fatura_tipi":14,"tarih":3,"fatura_no":0}})"
            << 0 << "unvan=1 vkn=2 fatura_tipi=4 tarih=3 fatura_no=0"
            << QStringList{"Fatura Tipi için verilen sütun dosyada yok (14) — atlandı.",
                           "Fatura Tipi sütunu başlık adından bulundu."};
        // Two fields cannot share a column. The first in fixed-field order keeps it, and the
        // second is searched by title, which leads to column 2.
        QTest::newRow("iki alan bir sütunda")
            << R"({"baslik_satiri":0,"sabit":{"unvan":1,"vkn":1,"fatura_tipi":4,"tarih":3,"fatura_no":0}})"
            << 0 << "unvan=1 vkn=2 fatura_tipi=4 tarih=3 fatura_no=0"
            << QStringList{"Ünvanı/Adı Soyadı ile Vkn/Tckn aynı sütuna bağlanmış — ikincisi atlandı.",
                           "Vkn/Tckn sütunu başlık adından bulundu."};
        // The list has the rows 0 to 2, so header row 3 is refused and searched for. A column of
        // -1 means not given and brings no complaint, just the title search. The text "4" and the
        // number 3.0 are both accepted as column indexes.
        QTest::newRow("geçersiz başlık, arama bulur")
            << R"({"baslik_satiri":3,"sabit":{"unvan":1,"vkn":-1,"fatura_tipi":"4","tarih":3.0,"fatura_no":0}})"
            << 0 << "unvan=1 vkn=2 fatura_tipi=4 tarih=3 fatura_no=0"
            << QStringList{"Yapay zekânın verdiği başlık satırı geçersizdi (3) — dosyadan bulundu.",
                           "Vkn/Tckn sütunu başlık adından bulundu."};
        // A missing header row reads as -1. With an empty "sabit" all five fields come from the
        // titles, noted one by one in fixed-field order.
        QTest::newRow("başlık yok") << R"({"sabit":{}})" << 0 << "unvan=1 vkn=2 fatura_tipi=4 tarih=3 fatura_no=0"
                                    << QStringList{"Yapay zekânın verdiği başlık satırı geçersizdi (-1) — dosyadan bulundu.",
                                                   "Ünvanı/Adı Soyadı sütunu başlık adından bulundu.",
                                                   "Vkn/Tckn sütunu başlık adından bulundu.",
                                                   "Fatura Tipi sütunu başlık adından bulundu.",
                                                   "Fatura Tarihi sütunu başlık adından bulundu.",
                                                   "Fatura No. sütunu başlık adından bulundu."};
    }
    void esleme_suz() {
        QFETCH(QString, cevap);
        QFETCH(int, baslik);
        QFETCH(QString, roller);
        QFETCH(QStringList, notlar);
        const fe::Satirlar s = baslik_listesi({"Fatura No", "Ünvan", "VKN", "Tarih", "Tip"},
                                         {T("A1"), T("ALFA"), T("1234567890"), G(2026, 8, 21), T("SATIS")});
        // The answer goes through std::string as UTF-8, the encoding the JSON parser expects.
        const fe::Esleme e = fe::esleme_suz(Json::parse(cevap.toStdString()), s, "S");
        QCOMPARE(e.kaynak, QString("yz"));
        QCOMPARE(e.baslik_satiri, baslik);
        QCOMPARE(rol_listesi(e), roller);
        QCOMPARE(e.notlar, notlar);
    }

    // Labels of empty header cells, and a file without any header.
    void esleme_suz_etiket_ve_basliksiz() {
        const fe::Satirlar s{R({T("Fatura No"), B(), T("Tarih")}), R({T("A1"), T("ALFA"), G(2026, 8, 21)}),
                             R({T("A2"), T("BETA"), G(2026, 8, 22)})};
        const fe::Esleme e = fe::esleme_suz(
            J(R"({"baslik_satiri":0,"sabit":{"fatura_no":0,"tarih":2},"dinamik":[{"sutun":1,"etiket":"  Karşı Taraf  "},{"sutun":"x","etiket":"y"}]})"),
            s, "S");
        // The label for the column with the empty title is used with its outer spaces removed. The
        // second entry names its column "x", which is no index, and is passed over without an
        // error.
        QCOMPARE(e.sutunlar[1].baslik, QString("Karşı Taraf"));
        const fe::Satirlar t{R({T("tek")}), R({T("iki")})};
        const fe::Esleme b = fe::esleme_suz(J(R"({"baslik_satiri":0})"), t, "S");
        // Row 0 has one filled cell and is refused as a header, and the search then finds none
        // either, hence the two notes.
        QCOMPARE(b.baslik_satiri, -1);
        QCOMPARE(b.notlar, (QStringList{"Yapay zekânın verdiği başlık satırı geçersizdi (0) — dosyadan bulundu.",
                                        "Tablo başlığı bulunamadı."}));
        // A header row that is text and no number is an error to the caller, not a reason to
        // search. This differs from the unusable "sutun" above, which is merely ignored.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, fe::esleme_suz(J(R"({"baslik_satiri":"abc"})"), s, "S"));
    }

    // What the cells hold decides against a title, the AI's choice and the column's place: the
    // ETTN is no number, the tax numbers no name, the scenario no type.
    void roller_icerikten() {
        // The titles invite mistakes: "Satıcı VKN/TCKN" begins like the name column and stands to
        // its left, and "Senaryo" holds words ending in FATURA. The cells have to settle it.
        const fe::Satirlar s{
            R({T("ETTN"), T("Fatura No"), T("Satıcı VKN/TCKN"), T("Satıcı Unvanı"), T("Senaryo"), T("Fatura Tipi"), T("Tarih")}),
            R({T("3f2b8c1e-5a4d-4e7f-9b21-0c6d8e2f1a01"), T("A-1"), T("1234567890"), T("ALFA"), T("TEMELFATURA"), T("SATIS"),
               G(2026, 3, 5)}),
            R({T("7a9e0d44-1b2c-4d3e-8f56-9a0b1c2d3e02"), T("A-2"), T("12345678901"), T("BETA"), T("TICARIFATURA"), T("IADE"),
               G(2026, 3, 6)})};
        QCOMPARE(rol_listesi(fe::tahmin(s, "S")), QString("unvan=3 vkn=2 fatura_tipi=5 tarih=6 fatura_no=1"));
        const fe::Esleme e = fe::esleme_suz(
            J(R"({"baslik_satiri":0,"sabit":{"fatura_no":0,"unvan":2,"vkn":-1,"fatura_tipi":4,"tarih":6}})"), s, "S");
        QCOMPARE(rol_listesi(e), QString("unvan=3 vkn=2 fatura_tipi=5 tarih=6 fatura_no=1"));
        // The first three notes are the refusals, in fixed-field order and not in the order of the
        // answer. The notes after them are left out of this comparison.
        QCOMPARE(e.notlar.mid(0, 3), (QStringList{"Ünvanı/Adı Soyadı için verilen 'Satıcı VKN/TCKN' sütununun hücreleri bu alana uymuyor — atlandı.",
                                                  "Fatura Tipi için verilen 'Senaryo' sütununun hücreleri bu alana uymuyor — atlandı.",
                                                  "Fatura No. için verilen 'ETTN' sütununun hücreleri bu alana uymuyor — atlandı."}));
        // Only the ETTN names a number: the number stays missing.
        const fe::Satirlar y{R({T("ETTN"), T("Unvan"), T("Tarih")}),
                             R({T("3f2b8c1e-5a4d-4e7f-9b21-0c6d8e2f1a01"), T("ALFA"), G(2026, 3, 5)}),
                             R({T("7a9e0d44-1b2c-4d3e-8f56-9a0b1c2d3e02"), T("BETA"), G(2026, 3, 6)})};
        // A field is better left missing than filled with a column whose cells do not fit, because
        // the user can still choose it.
        QVERIFY(fe::tahmin(y, "S").eksik_roller().contains("fatura_no"));
    }

    // A period's subtotal below its invoices is no invoice; a counterparty whose name begins
    // with a total word is one.
    void ara_toplamlar() {
        // Total labels appear in two places, "Mart Toplamı" under the invoice number and "Genel
        // Toplam:" under the name. The first invoice has a name beginning with the same word and
        // must survive.
        const fe::Satirlar s{R({T("Fatura No"), T("Unvan"), T("Tarih"), T("Tutar")}),
                             R({T("A-1"), T("TOPLAM GIDA LTD"), G(2026, 3, 5), S(100)}),
                             R({T("A-2"), T("BETA"), G(2026, 3, 6), S(50)}),
                             R({T("Mart Toplamı"), B(), B(), S(150)}),
                             R({B(), T("Genel Toplam:"), B(), S(150)})};
        const fe::Cevrim c = fe::kayitlara_cevir(s, fe::tahmin(s, "S"));
        QCOMPARE(c.kayitlar.size(), 2);
        QCOMPARE(c.atlanan, (QList<fe::Atlanan>{{4, "toplam satırı — fatura değil"}, {5, "toplam satırı — fatura değil"}}));
        QVERIFY(fe::_toplam_etiketi_mi(QStringLiteral("Ağustos Toplamı")));
        QVERIFY(!fe::_toplam_etiketi_mi(QStringLiteral("Toplam Gıda")));
    }

    // A subtotal that names what it sums after the total word, or counts it in brackets, is a
    // total label; a name that begins or ends with a total word is none.
    void toplam_etiketleri_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("toplam");
        // A colon, dash or bracket directly after the total word introduces what was summed, so
        // the text is a label.
        QTest::newRow("iki nokta") << "Toplam: ALFA LTD" << true;
        QTest::newRow("tire") << "Ara Toplam - ALFA LTD" << true;
        QTest::newRow("parantez") << "TOPLAM (BETA AŞ)" << true;
        // The count in brackets does not hide that the words before it end in a total word.
        QTest::newRow("sayılı") << "ALFA LTD Toplamı (2 fatura)" << true;
        // Other words stand between the total word and the bracket, which makes it a name. The
        // same holds for the dash in the next row, where "Yapı" comes first.
        QTest::newRow("ad") << "Toplam Gıda Ltd (Şube)" << false;
        QTest::newRow("ad sonu") << "Toplam Yapı - Ahmet Yılmaz" << false;
    }
    void toplam_etiketleri() {
        QFETCH(QString, metin);
        QFETCH(bool, toplam);
        QCOMPARE(fe::_toplam_etiketi_mi(metin), toplam);
    }

    // ---- Workbooks ----------------------------------------------------------------------------

    // Our writer's workbook: sheet names, the first sheet without a name (or with a name the
    // workbook lacks), a named one, empty rows kept in place, dates as dates, the row limit.
    void xlsx_kitabi() {
        const QString yol = d_.filePath("liste.xlsx");
        altyapi::XlsxYazici x;
        // The writer counts rows and columns from 1 and the reader's result from 0, so the cell
        // written at 1, 1 is read at [0][0].
        const int a = x.sayfa_ekle("Özet"), b = x.sayfa_ekle("Faturalar");
        x.yaz(a, 1, 1, T("özet"));
        x.yaz(b, 1, 1, T("Fatura No"));
        x.yaz(b, 1, 2, T("Tarih"));
        for (int i = 0; i < 6; ++i) {
            // The entries begin in sheet row 3, leaving row 2 empty on purpose. Six of them, F-0
            // to F-5, fill the rows 3 to 8, so the sheet has eight rows.
            x.yaz(b, 3 + i, 1, HucreDegeri::metin(QStringLiteral("F-%1").arg(i)));
            x.yaz(b, 3 + i, 2, G(2026, 8, 1 + i));
        }
        QVERIFY(x.kaydet(yol));
        QCOMPARE(fe::sayfalar(yol), (QStringList{"Özet", "Faturalar"}));
        // No sheet named: the sheet saved active holds no list header, so the sheet that does is read and said.
        QCOMPARE(fe::satirlar(yol).size(), size_t(8));
        QVERIFY(fe::kitap_oku(yol, {}, 8).bilgi.contains("'Faturalar' sayfası okundu"));
        // Saved on the list's sheet, that sheet is read first, and nothing needs saying.
        x.etkin_sayfa_yap(b);
        QVERIFY(x.kaydet(yol));
        QCOMPARE(fe::kitap_oku(yol, {}, 8).sayfa, QString("Faturalar"));
        QVERIFY(fe::kitap_oku(yol, {}, 8).bilgi.isEmpty());
        // A sheet name the workbook lacks is no error; the reader falls back to the sheet it would
        // choose by itself.
        QCOMPARE(fe::satirlar(yol, "Yok")[0][0].deger().metin(), QString("Fatura No"));
        QCOMPARE(fe::satirlar(yol, "Özet")[0][0].deger().metin(), QString("özet"));
        // The flag starts with the opposite of the expected value, so the check also proves that
        // the call has set it.
        bool kesik = true;
        const fe::Satirlar s = fe::satirlar(yol, "Faturalar", fe::AZAMI_SATIR, &kesik);
        QVERIFY(!kesik);
        QCOMPARE(s.size(), size_t(8));
        // The empty sheet row 2 stays as a row without cells. If it were dropped, the indexes
        // would no longer match the rows of the sheet, and the row numbers reported for skipped
        // rows would be wrong.
        QVERIFY(s[1].empty());
        QCOMPARE(s[2][1], G(2026, 8, 1));
        const fe::Satirlar k = fe::satirlar(yol, "Faturalar", 5, &kesik);
        QVERIFY(kesik);
        QCOMPARE(k.size(), size_t(5));
        // With a limit of 5 the last row read is sheet row 5, which holds F-2, as the entries
        // begin in row 3 with F-0.
        QCOMPARE(k[4][0].metin(), QString("F-2"));
        const fe::KitapOkumasi o = fe::kitap_oku(yol, "Faturalar", 8);
        QCOMPARE(o.sayfa, QString("Faturalar"));
        // A limit equal to the number of rows does not count as cut; that takes at least one row
        // more.
        QVERIFY(!o.kesik);
        QVERIFY(fe::kesik_notu().contains("20.000 satırdan fazlası var"));
    }

    // A list on the sheets Ocak, Şubat and Mart under one header: read from its first sheet, by
    // itself or chosen by hand, it goes on on the sheets after it; a later sheet chosen by hand is
    // read with the sheets after it and names the ones before it, which were not read.
    void secilen_sayfa_devami_data() {
        QTest::addColumn<QString>("sayfa");
        QTest::addColumn<QStringList>("faturalar");
        QTest::addColumn<int>("devam");         // sheets read after the chosen one
        QTest::addColumn<QString>("okunmayan");
        // The sentence begins with " da" because the rows below put the sheet names and
        // "sayfasında" or "sayfalarında" in front of it. The place marker receives the chosen
        // sheet.
        const QString once = QStringLiteral(" da aynı başlıkla fatura satırları var ama seçilen '%1' sayfasından önce — okunmadı; "
                                            "listenin tamamı için önizlemede ilk sayfasını seçin.");
        QTest::newRow("kendisi") << "" << QStringList{"O-1", "O-2", "Ş-1", "M-1"} << 2 << "";
        QTest::newRow("ilk sayfa seçilmiş") << "Ocak" << QStringList{"O-1", "O-2", "Ş-1", "M-1"} << 2 << "";
        QTest::newRow("ikinci sayfa seçilmiş") << "Şubat" << QStringList{"Ş-1", "M-1"} << 1
                                               << "'Ocak' sayfasında" + once.arg("Şubat");
        QTest::newRow("son sayfa seçilmiş") << "Mart" << QStringList{"M-1"} << 0 << "'Ocak', 'Şubat' sayfalarında" + once.arg("Mart");
    }
    void secilen_sayfa_devami() {
        QFETCH(QString, sayfa);
        QFETCH(QStringList, faturalar);
        QFETCH(int, devam);
        QFETCH(QString, okunmayan);
        // The rows of the table write the same workbook under the same name again, so a run does
        // not depend on the one before it.
        const QString yol = d_.filePath("aylar.xlsx");
        altyapi::XlsxYazici x;
        const QList<QPair<QString, QStringList>> sayfalar{{"Ocak", {"O-1", "O-2"}}, {"Şubat", {"Ş-1"}}, {"Mart", {"M-1"}}};
        for (const auto& [ad, nolar] : sayfalar) {
            const int s = x.sayfa_ekle(ad);
            // The three sheets get the same titles, which is what marks the later ones as a
            // continuation of the first.
            x.baslik_yaz(s, 1, {"Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "VKN", "Matrah", "KDV", "Toplam"});
            for (int r = 0; r < nolar.size(); ++r) {
                x.yaz(s, r + 2, 1, HucreDegeri::metin(nolar[r]));
                x.yaz(s, r + 2, 2, G(2026, 3, 1 + r));
                x.yaz(s, r + 2, 3, T("ALFA LTD"));
                x.yaz(s, r + 2, 4, T("1234567890"));
                x.yaz(s, r + 2, 5, HucreDegeri::sayi(100));
                x.yaz(s, r + 2, 6, HucreDegeri::sayi(20));
                x.yaz(s, r + 2, 7, HucreDegeri::sayi(120));
            }
        }
        QVERIFY(x.kaydet(yol));
        const fe::KitapOkumasi o = fe::kitap_oku(yol, sayfa);
        QStringList okunan;
        // The loop starts behind the first header. A continued sheet may bring its own header or
        // blank rows into the joined rows; these are left out, so only the invoice numbers in
        // reading order are compared.
        for (size_t r = 1; r < o.satirlar.size(); ++r)
            if (!o.satirlar[r].empty() && o.satirlar[r][0].metin() != u"Fatura No") okunan << o.satirlar[r][0].metin();
        QCOMPARE(okunan, faturalar);
        QCOMPARE(o.devam.size(), devam);
        QCOMPARE(o.okunmayan, okunmayan);
        QCOMPARE(o.ret, QString());
    }

    // The reader's sentences: a missing file, a damaged one, one held by another program.
    void okuma_hatalari() {
        // The lambda turns the outcome into text: the sentence of the error, or an empty text if
        // the file could be read. An exception of another type is not caught and makes the test
        // fail.
        auto hata = [](const QString& yol) {
            try {
                fe::satirlar(yol);
            } catch (const fe::FaturaExcelHatasi& e) {
                return e.cumle();
            }
            return QString();
        };
        // The sentence names the file without its directory.
        QCOMPARE(hata(d_.filePath("yok.xlsx")), QString("Dosya bulunamadı: yok.xlsx"));
        const QString bozuk = d_.filePath("bozuk.xlsx");
        QFile f(bozuk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The first four bytes are the signature of a ZIP archive, so the file passes for a
        // workbook at first sight and fails when it is opened. The space after \x04 is needed: a
        // hex escape takes all hex digits that follow, and the b of "bu" is one.
        f.write("PK\x03\x04 bu bir çalışma kitabı değil");
        f.close();
        QVERIFY(hata(bozuk).startsWith("Excel dosyası okunamadı (bozuk.xlsx): "));
        // A text saved under a workbook's name is said to be no workbook.
        const QString metin = d_.filePath("metin.xlsx");
        QFile m(metin);
        QVERIFY(m.open(QIODevice::WriteOnly));
        m.write("Fatura No;Tarih;Tutar\nF-1;01.08.2026;100\n");
        m.close();
        // This file lacks the ZIP signature and gets a different sentence, one beginning with the
        // file name and not with the words for a damaged file.
        QVERIFY(hata(metin).startsWith("metin.xlsx: "));
        QVERIFY(hata(d_.path()).startsWith("Excel dosyası okunamadı ("));
        // The hook makes the path count as held by another program without starting one. The
        // damaged file is used again on purpose: its sentence changes, so being held is found out
        // before the content is judged.
        altyapi::tutulan_yol_kancasi(bozuk);
        QCOMPARE(hata(bozuk), QString("Dosya başka bir programda açık görünüyor (Excel?). Kapatıp yeniden deneyin: bozuk.xlsx"));
        // The empty path clears the hook, so the file does not count as held in the code that runs
        // afterwards.
        altyapi::tutulan_yol_kancasi({});
        try {
            fe::sayfalar(d_.filePath("yok.xls"));
            // Reached if no exception came; without this line the test would pass silently in that
            // case.
            QFAIL("hata bekleniyordu");
        } catch (const cekirdek::MotorHatasi& e) {
            QCOMPARE(e.cumle(), QString("Dosya bulunamadı: yok.xls"));
        }
    }

    // Legacy workbooks: dates come as dates in the workbook's own date mode, so a 1904-mode
    // list keeps its days; the row limit holds there too.
    void xls_kitabi() {
        QString h;
        // The script needs Python with the xlwt package and writes both files into the temporary
        // directory. It prints "ok" as its last step, so an error on the way shows as a missing
        // "ok", and h is then given as the message.
        const QByteArray c = destek::python_calistir(XLWT_FIKSTUR, {d_.path()}, &h);
        QVERIFY2(c.startsWith("ok"), qPrintable(h));
        for (const char* ad : {"liste.xls", "mac.xls"}) {
            const QString yol = d_.filePath(ad);
            QCOMPARE(fe::sayfalar(yol), (QStringList{"Faturalar", "Diğer"}));
            bool kesik = true;
            const fe::Satirlar s = fe::satirlar(yol, {}, fe::AZAMI_SATIR, &kesik);
            QVERIFY(!kesik);
            QCOMPARE(s.size(), size_t(4));
            // Serials in the 1904 mode are 1462 days smaller than in the usual one. A reader that
            // ignored the mode would turn 1 March 2026 in mac.xls into 28 February 2022.
            QCOMPARE(fe::tarih_coz(s[1][1]), QString("2026-03-01"));
            QCOMPARE(fe::tarih_coz(s[2][1]), QString("2026-08-21"));
            QCOMPARE(fe::sayi_coz(s[1][2]), std::optional<double>(1234.5));
            const fe::Cevrim cv = fe::kayitlara_cevir(s, fe::tahmin(s, "Faturalar"));
            // The third invoice has the amount 0.0 and is still a record.
            QCOMPARE(cv.kayitlar.size(), 3);
            QCOMPARE(dokum(cv.kayitlar[0]["tarih"]), QString("\"2026-03-01\""));
            QCOMPARE(fe::satirlar(yol, "Diğer")[0][0].deger().metin(), QString("ikinci"));
            // The limit counts the header too, so two rows are the titles and the first invoice.
            const fe::Satirlar k = fe::satirlar(yol, {}, 2, &kesik);
            QVERIFY(kesik);
            QCOMPARE(k.size(), size_t(2));
        }
    }
};

namespace {
// The lines begin at the left margin because Python reads their indentation. Legacy workbooks
// store a date as a plain number, and the date format on the cell is what marks it as a date,
// hence the style given to the second column. Both files get the same content, so one set of
// checks serves both date modes.
const char* const XLWT_FIKSTUR = R"PY(
import sys, datetime, xlwt
d = sys.argv[1]
tarih = xlwt.easyxf(num_format_str="DD.MM.YYYY")
for ad, mac in (("liste.xls", False), ("mac.xls", True)):
    wb = xlwt.Workbook(encoding="utf-8")
    wb.dates_1904 = mac
    ws = wb.add_sheet("Faturalar")
    for i, b in enumerate(["Fatura No", "Fatura Tarihi", "Tutar", "Ünvan"]): ws.write(0, i, b)
    for r, (no, gun, tutar) in enumerate([("A-1", datetime.date(2026, 3, 1), 1234.5),
                                          ("A-2", datetime.date(2026, 8, 21), 10.0),
                                          ("A-3", datetime.date(2026, 12, 31), 0.0)]):
        ws.write(r + 1, 0, no); ws.write(r + 1, 1, gun, tarih); ws.write(r + 1, 2, tutar); ws.write(r + 1, 3, "ŞİRKET ÇĞÜ")
    wb.add_sheet("Diğer").write(0, 0, "ikinci")
    wb.save(d + "/" + ad)
print("ok")
)PY";
} // namespace

// The macro writes a main function with a QCoreApplication, so the tests run without a display.
// The include after it brings in the moc output, which a Q_OBJECT class defined in a .cpp file
// needs.
QTEST_GUILESS_MAIN(TstFaturaExcel)
#include "tst_fatura_excel.moc"
