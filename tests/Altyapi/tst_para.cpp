// The one reader of written amounts: every writing on the same inputs, non-finite values,
// JSON numbers and texts, and the plain writing against Qt's own number reading. And the
// strict readers of typed amounts and days with their sentences.
#include "Altyapi/json_yazici.h"
#include "Altyapi/para.h"
#include "Altyapi/tablo_tutari.h"

#include <QtTest>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using altyapi::Json;
using altyapi::TutarYazimi;

// QtTest keeps table cells by meta type, so this lets the enum serve as a column type in addColumn
// and QFETCH. It has to stand at global scope, ahead of the first such use.
Q_DECLARE_METATYPE(altyapi::TutarYazimi)

namespace {

// NaN compares unequal even to itself, so rows holding it are told apart with std::isnan, never
// with ==.
constexpr double YOK = std::numeric_limits<double>::quiet_NaN();  // "no number" in the tables

// Holds one reading against one table cell, where NaN asks for an empty optional. A failed check
// returns from this helper only: QtTest records the failure, but the calling slot goes on to its
// next statement, so callers must not rely on the reading having matched.
void karsilastir(const std::optional<double>& okunan, double beklenen) {
    if (std::isnan(beklenen)) {
        QVERIFY2(!okunan, qPrintable(QStringLiteral("okunan: %1").arg(okunan ? *okunan : 0.0, 0, 'g', 17)));
    } else {
        QVERIFY(okunan.has_value());
        QCOMPARE(*okunan, beklenen);
    }
}

} // namespace

// Each slot ending in _data fills a table, and QtTest runs the slot of the same name without that
// ending once for each row. Slots with no table run once and loop over their own values. Rows
// share nothing, so a new case is one more line.
class TstPara : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs similar texts through the different writings, since the value depends on the writing:
    // 12,3,4 is unreadable as Turkce, 1234 as Ingilizce and 123.4 as SonAyrac. sonlu_degil is true
    // where the writing reads an infinity, a NaN or a value too large for a double; unreadable
    // text leaves it false.
    void metin_data() {
        QTest::addColumn<TutarYazimi>("yazim");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("beklenen");
        QTest::addColumn<bool>("sonlu_degil");

        const auto satir = [](const char* ad, TutarYazimi y, const QString& m, double b, bool s = false) {
            QTest::newRow(ad) << y << m << b << s;
        };
        const QString eksi = QString(QChar(0x2212));

        // Typed by a person.
        satir("yazilan binlik virgul", TutarYazimi::Yazilan, "1.234,56", 1234.56);
        satir("yazilan binlik", TutarYazimi::Yazilan, "1.234", 1234);
        satir("yazilan eksi", TutarYazimi::Yazilan, "-1.234,5", -1234.5);
        satir("yazilan unicode eksi", TutarYazimi::Yazilan, eksi + "1.234,50", -1234.5);
        satir("yazilan TL sonda", TutarYazimi::Yazilan, "1.234,56 TL", 1234.56);
        // A dot is not always grouping here: 1.234 above gives 1234, but this dot is the decimal
        // sign. The stricter yazilan_tutar refuses such a writing.
        satir("yazilan duz ondalik", TutarYazimi::Yazilan, "1234.5", 1234.5);
        satir("yazilan iki virgul", TutarYazimi::Yazilan, "12,3,4", YOK);
        satir("yazilan bos", TutarYazimi::Yazilan, "", YOK);
        satir("yazilan nan", TutarYazimi::Yazilan, "nan", YOK);
        satir("yazilan inf", TutarYazimi::Yazilan, "inf", YOK);
        // Letters are dropped from typed text, so no exponent is left: a finite amount.
        satir("yazilan 1e400", TutarYazimi::Yazilan, "1e400", 1400);
        satir("yazilan yalniz isaret", TutarYazimi::Yazilan, eksi, YOK);

        // Turkish statement text.
        satir("turkce binlik virgul", TutarYazimi::Turkce, "1.234,56", 1234.56);
        satir("turkce binlik", TutarYazimi::Turkce, "1.234", 1234);
        satir("turkce eksi", TutarYazimi::Turkce, " -1.234,5 ", -1234.5);
        satir("turkce iki virgul", TutarYazimi::Turkce, "12,3,4", YOK);
        // An exponent is not part of this writing, so the text is refused as unreadable and not as
        // too large; Duz sets the flag for the same text.
        satir("turkce us yok", TutarYazimi::Turkce, "1e400", YOK);
        satir("turkce bos", TutarYazimi::Turkce, "", YOK);
        satir("turkce TL", TutarYazimi::Turkce, "1.234,56 TL", YOK);

        // A statement cell: Turkish only when a comma is there.
        satir("hucre virgullu", TutarYazimi::Hucre, "1.234,56", 1234.56);
        satir("hucre virgulsuz", TutarYazimi::Hucre, "1.234", 1.234);
        satir("hucre us", TutarYazimi::Hucre, "1e3", 1000);
        satir("hucre iki virgul", TutarYazimi::Hucre, "12,3,4", YOK);
        satir("hucre inf", TutarYazimi::Hucre, "inf", YOK, true);

        satir("ingilizce binlik", TutarYazimi::Ingilizce, "1,234.5", 1234.5);
        // Commas are only grouping here, whatever the text meant.
        satir("ingilizce turkce yazim", TutarYazimi::Ingilizce, "1.234,5", 1.2345);
        satir("ingilizce iki virgul", TutarYazimi::Ingilizce, "12,3,4", 1234);

        // The last separator is the decimal one, every earlier one is dropped.
        satir("son ayrac nokta", TutarYazimi::SonAyrac, "216,000.00", 216000);
        satir("son ayrac virgul", TutarYazimi::SonAyrac, "216.000,00", 216000);
        satir("son ayrac eksi", TutarYazimi::SonAyrac, "-5,5", -5.5);
        satir("son ayrac uc parca", TutarYazimi::SonAyrac, "12,3,4", 123.4);
        satir("son ayrac ayracsiz", TutarYazimi::SonAyrac, "12", 12);
        satir("son ayrac nan", TutarYazimi::SonAyrac, "nan", YOK);

        satir("tek ayrac virgul", TutarYazimi::TekAyrac, "12,50", 12.5);
        satir("tek ayrac nokta", TutarYazimi::TekAyrac, "12.50", 12.5);
        satir("tek ayrac iki ayrac", TutarYazimi::TekAyrac, "1.234,5", YOK);

        // As a program writes it.
        satir("duz ondalik", TutarYazimi::Duz, "0.8", 0.8);
        satir("duz bosluklu eksi", TutarYazimi::Duz, " -3 ", -3);
        satir("duz us", TutarYazimi::Duz, "2.5e3", 2500);
        satir("duz nokta basta", TutarYazimi::Duz, ".5", 0.5);
        satir("duz nan", TutarYazimi::Duz, "nan", YOK, true);
        satir("duz inf", TutarYazimi::Duz, "inf", YOK, true);
        satir("duz eksi infinity", TutarYazimi::Duz, "-Infinity", YOK, true);
        satir("duz 1e400", TutarYazimi::Duz, "1e400", YOK, true);
        satir("duz uzun tam sayi", TutarYazimi::Duz, QString(400, u'9'), YOK, true);
        // Too small for a double is unreadable, not an infinity.
        satir("duz 1e-400", TutarYazimi::Duz, "1e-400", YOK);
        satir("duz bos", TutarYazimi::Duz, "", YOK);
        satir("duz iki virgul", TutarYazimi::Duz, "12,3,4", YOK);
        satir("duz turkce", TutarYazimi::Duz, "1.234,56", YOK);
        satir("duz TL", TutarYazimi::Duz, "12 TL", YOK);
        satir("duz harf", TutarYazimi::Duz, "abc", YOK);
    }
    void metin() {
        QFETCH(TutarYazimi, yazim);
        QFETCH(QString, metin);
        QFETCH(double, beklenen);
        QFETCH(bool, sonlu_degil);
        bool bayrak = !sonlu_degil;  // must be set either way
        karsilastir(altyapi::tutar_oku(metin, yazim, &bayrak), beklenen);
        QCOMPARE(bayrak, sonlu_degil);
        karsilastir(altyapi::tutar_oku(metin, yazim), beklenen);
        // The same text as a JSON text reads the same.
        karsilastir(altyapi::tutar_oku(Json(altyapi::ss(metin)), yazim), beklenen);
    }

    // The cells are raw JSON, so escaped quotes make a JSON text and bare digits a JSON number;
    // both can give an amount. true, null, a list and an object give none, and since they are no
    // infinite number either, the flag is false for them.
    void json_data() {
        QTest::addColumn<QByteArray>("deger");
        QTest::addColumn<double>("beklenen");
        QTest::addColumn<bool>("sonlu_degil");
        QTest::newRow("sayi") << QByteArray("12.5") << 12.5 << false;
        QTest::newRow("tam sayi") << QByteArray("-7") << -7.0 << false;
        QTest::newRow("sayi metni") << QByteArray("\"0.8\"") << 0.8 << false;
        QTest::newRow("turkce metin duz yazimda") << QByteArray("\"1.234,5\"") << YOK << false;
        QTest::newRow("inf metni") << QByteArray("\"inf\"") << YOK << true;
        QTest::newRow("nan metni") << QByteArray("\"NaN\"") << YOK << true;
        QTest::newRow("dogru") << QByteArray("true") << YOK << false;
        QTest::newRow("null") << QByteArray("null") << YOK << false;
        QTest::newRow("liste") << QByteArray("[1]") << YOK << false;
        QTest::newRow("nesne") << QByteArray("{\"a\":1}") << YOK << false;
    }
    void json() {
        QFETCH(QByteArray, deger);
        QFETCH(double, beklenen);
        QFETCH(bool, sonlu_degil);
        const Json j = Json::parse(deger.toStdString());
        bool bayrak = !sonlu_degil;
        karsilastir(altyapi::tutar_oku(j, TutarYazimi::Duz, &bayrak), beklenen);
        QCOMPARE(bayrak, sonlu_degil);
    }

    // A JSON value built in code may hold what no file can: it is refused the same way.
    void json_sonsuz_sayi() {
        for (const double d : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
            bool bayrak = false;
            QVERIFY(!altyapi::tutar_oku(Json(d), TutarYazimi::Duz, &bayrak));
            QVERIFY(bayrak);
        }
    }

    // What a person types: one decimal comma, thousands dots in threes, a sign, "TL"; anything
    // else is refused with its sentence, never read as another amount.
    void yazilan_tutar_data() {
        // yazilan_tutar reads strictly: a dot may only group thousands and a comma may only start
        // one or two decimals. Text that breaks this gives no amount, so a slip such as 12abc
        // cannot turn into 12.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("beklenen");
        QTest::newRow("12abc") << "12abc" << YOK;
        QTest::newRow("1.234,56") << "1.234,56" << 1234.56;
        QTest::newRow("-5") << "-5" << -5.0;
        QTest::newRow("12,345,6") << "12,345,6" << YOK;
        QTest::newRow("gruplanmamış") << "1234,5" << 1234.5;
        QTest::newRow("artı") << "+7" << 7.0;
        QTest::newRow("eksi işareti") << QStringLiteral("\u2212" "1.000") << -1000.0;
        QTest::newRow("TL sonda") << " 5.000 TL " << 5000.0;
        QTest::newRow("tl bitişik") << "5000tl" << 5000.0;
        QTest::newRow("₺ başta") << QStringLiteral("₺ 1.234,50") << 1234.5;
        QTest::newRow("bin milyon") << "1.234.567" << 1234567.0;
        QTest::newRow("sıfır") << "0" << 0.0;
        QTest::newRow("nokta ondalık") << "1234.56" << YOK;
        // Under a dot that only groups, 1.5 has a group of one digit; it is refused instead of
        // becoming 15 or 1.5.
        QTest::newRow("yanlış grup") << "1.5" << YOK;
        QTest::newRow("dört haneli grup") << "12.3456" << YOK;
        QTest::newRow("üç ondalık") << "1,234" << YOK;
        QTest::newRow("virgülle biten") << "12," << YOK;
        QTest::newRow("yalnız işaret") << "-" << YOK;
        QTest::newRow("boş") << "" << YOK;
        QTest::newRow("iç boşluk") << "1 000" << YOK;
        QTest::newRow("sondaki işaret") << "5-" << YOK;
        QTest::newRow("iki TL") << "TL 5 TL" << YOK;
        QTest::newRow("üs") << "1e3" << YOK;
        QTest::newRow("sonsuz") << "inf" << YOK;
        QTest::newRow("on altı hane") << "1234567890123456" << YOK;
    }
    void yazilan_tutar() {
        QFETCH(QString, metin);
        QFETCH(double, beklenen);
        karsilastir(altyapi::yazilan_tutar(metin), beklenen);
        // Refused rows also check the sentence that goes with the refusal. It quotes the trimmed
        // text, so the empty row expects the opening words alone.
        if (std::isnan(beklenen))
            QCOMPARE(altyapi::tutar_anlasilamadi(metin), QStringLiteral("Tutar anlaşılamadı: ") + metin.trimmed());
    }

    // An amount cell of a table is one number or none, under the separator the table uses;
    // what a cell proves about that separator.
    void tablo_tutari_data() {
        // ondalik is the separator passed to tablo_tutari; kanit is what ondalik_kaniti finds in
        // the text by itself. The second is not told the first, so one text has the same kanit
        // whatever the ondalik: 1.234,56 proves 0 in all three cases.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("ondalik");  // 0 Virgul, 1 Nokta, 2 Kendinden
        QTest::addColumn<double>("beklenen");
        QTest::addColumn<int>("kanit");    // -1 none
        const auto s = [](const char* ad, const QString& m, int o, double b, int k) {
            QTest::newRow(ad) << m << o << b << k;
        };
        s("tr", "1.234,56", 0, 1234.56, 0);
        s("en", "1,234.56", 1, 1234.56, 1);
        // The value is refused because the table uses a decimal dot, yet the text still proves a
        // decimal comma. Reading and proof are separate answers.
        s("en yaziminda tr", "1.234,56", 1, YOK, 0);
        s("kendinden tr", "1.234,56", 2, 1234.56, 0);
        s("kendinden en", "1,234.56", 2, 1234.56, 1);
        // Three digits after a lone separator may be a thousands group or three decimals.
        // Kendinden takes the group, 1234, but the cell proves nothing, hence -1.
        s("kendinden uc hane nokta", "1.234", 2, 1234.0, -1);
        s("kendinden uc hane virgul", "1,234", 2, 1234.0, -1);
        s("kendinden iki hane virgul", "12,5", 2, 12.5, 0);
        s("kendinden iki hane nokta", "12.50", 2, 12.5, 1);
        s("TL sonda", "1.234,56 TL", 0, 1234.56, 0);
        s("TL bitisik", "5,00TL", 0, 5.0, 0);
        s("TRY basta", "TRY 1.234,56", 0, 1234.56, 0);
        s("lira isareti", QStringLiteral("₺1.234,56"), 0, 1234.56, 0);
        s("lira isareti sonda eksi", QStringLiteral("-1.234,56 ₺"), 0, -1234.56, 0);
        // Parentheses stand for a minus, as do a minus sign, a dash and a trailing minus in the
        // rows below; together with a second sign they are refused.
        s("parantez", "(1.234,56)", 0, -1234.56, 0);
        s("parantez TL", "(1.234,56 TL)", 0, -1234.56, 0);
        s("eksi isareti", QStringLiteral("\u2212" "1.234,56"), 0, -1234.56, 0);
        s("kisa cizgi", QStringLiteral("\u2013" "131,03"), 0, -131.03, 0);
        s("sondaki eksi", "131,03-", 0, -131.03, 0);
        s("arti", "+65.000,00", 0, 65000.0, 0);
        s("bolunmez bosluk gruplu", QStringLiteral("1\u00A0234\u00A0567,89"), 0, 1234567.89, 0);
        s("bosluk gruplu", " 1 234,50 ", 0, 1234.5, 0);
        s("ince bosluk gruplu", QStringLiteral("12\u202F345.60"), 1, 12345.6, 1);
        // Dropping the space would join two numbers into 51.234,56. A group after a space needs
        // exactly three digits, and here it has one.
        s("bosluklu iki sayi", "5 1.234,56", 0, YOK, -1);
        s("bosluk grupsuz", "12 34,50", 0, YOK, -1);
        s("iki ondalik", "1,2,3", 0, YOK, -1);
        // One number in one writing: groups of three after a grouping separator, one decimal one.
        s("uc haneli olmayan grup", "21.12337", 0, YOK, 1);
        // Five digits cannot be a group, so the dot must be decimal and Kendinden reads 21.12337.
        // The row above fixes the comma as decimal, which leaves the dot no valid role.
        s("uc haneli olmayan grup kendinden", "21.12337", 2, 21.12337, 1);
        s("tek haneli gruplar", "1.2.3,4", 0, YOK, -1);
        s("tek haneli gruplar kendinden", "1.2.3,4", 2, YOK, -1);
        s("ilk grup uzun", "1234.567,89", 0, YOK, -1);
        s("ondaliktan sonra grup", "1,234.56", 0, YOK, 1);
        s("tam lira gruplu", "21.000", 0, 21000.0, -1);
        s("tam lira eksi gruplu", "-50.031", 0, -50031.0, -1);
        s("arti TL", "+71.174,08 TL", 0, 71174.08, 0);
        // A trailing capital B makes the amount negative and a trailing capital A leaves it
        // positive. The letter is the sign, so a minus or parentheses beside it are refused, as
        // -131,03 B would otherwise carry two.
        s("B yonu", "131,03 B", 0, -131.03, 0);
        s("A yonu", "71.174,08 A", 0, 71174.08, 0);
        s("B bitisik", "131,03B", 0, -131.03, 0);
        s("A yonu TL", "71.174,08 TL A", 0, 71174.08, 0);
        s("yon ve eksi", "-131,03 B", 0, YOK, -1);
        s("yon ve parantez", "(131,03) B", 0, YOK, -1);
        s("yalniz yon", "B", 0, YOK, -1);
        s("kucuk harf yon", "131,03 b", 0, YOK, -1);
        s("harf", "12a", 0, YOK, -1);
        s("kelime", "abc", 2, YOK, -1);
        s("bos", "", 2, YOK, -1);
        s("yalniz isaret", "-", 2, YOK, -1);
        s("yalniz TL", "TL", 2, YOK, -1);
        s("iki para birimi", "TL 5 TL", 2, YOK, -1);
        s("iki isaret", "--5", 2, YOK, -1);
        s("parantez ve eksi", "(-5)", 2, YOK, -1);
        s("us", "1e3", 2, YOK, -1);
        s("sonsuz", "inf", 2, YOK, -1);
        s("virgulle biter", "5,", 0, YOK, -1);
        s("ayracsiz", "1500", 0, 1500.0, -1);
    }
    void tablo_tutari() {
        QFETCH(QString, metin);
        QFETCH(int, ondalik);
        QFETCH(double, beklenen);
        QFETCH(int, kanit);
        // The column number is cast straight to the enum, so the rows hold only while Virgul,
        // Nokta and Kendinden keep the values 0, 1 and 2.
        karsilastir(altyapi::tablo_tutari(metin, altyapi::Ondalik(ondalik)), beklenen);
        const std::optional<altyapi::Ondalik> k = altyapi::ondalik_kaniti(metin);
        QCOMPARE(k ? int(*k) : -1, kanit);
    }

    // A typed day must be one of the calendar: 29 February only in a leap year.
    void yazilan_tarih_data() {
        // The two kinds of refusal have different sentences. Text of the right shape that names no
        // day is answered with "diye bir gün yok", as for 31.02.2026 and month 13; text of another
        // shape gets the format to type. An empty text has a sentence of its own.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QDate>("beklenen");  // invalid: none
        QTest::addColumn<QString>("sorun");
        QTest::newRow("31.02.2026") << "31.02.2026" << QDate() << "31.02.2026 diye bir gün yok";
        QTest::newRow("29.02.2028") << "29.02.2028" << QDate(2028, 2, 29) << "";
        QTest::newRow("29.02.2027") << "29.02.2027" << QDate() << "29.02.2027 diye bir gün yok";
        QTest::newRow("tek haneler") << " 3.4.2026 " << QDate(2026, 4, 3) << "";
        QTest::newRow("eğik çizgi") << "03/04/2026" << QDate(2026, 4, 3) << "";
        QTest::newRow("ISO") << "2026-12-31" << QDate(2026, 12, 31) << "";
        // Hyphens serve both orders, and the four-digit part tells which: at the end it is day
        // first, at the front, as in 2026-8-1, year first.
        QTest::newRow("tire") << "01-8-2026" << QDate(2026, 8, 1) << "";
        QTest::newRow("ISO tek haneler") << "2026-8-1" << QDate(2026, 8, 1) << "";
        QTest::newRow("tireli olmayan gün") << "31-04-2026" << QDate() << "31-04-2026 diye bir gün yok";
        QTest::newRow("ISO olmayan gün") << "2026-02-30" << QDate() << "2026-02-30 diye bir gün yok";
        QTest::newRow("13. ay") << "01.13.2026" << QDate() << "01.13.2026 diye bir gün yok";
        QTest::newRow("sıfırıncı gün") << "00.01.2026" << QDate() << "00.01.2026 diye bir gün yok";
        QTest::newRow("karışık ayraç") << "03.04/2026" << QDate() << "Tarih anlaşılamadı: 03.04/2026 — gg.aa.yyyy biçiminde yazın";
        QTest::newRow("iki haneli yıl") << "03.04.26" << QDate() << "Tarih anlaşılamadı: 03.04.26 — gg.aa.yyyy biçiminde yazın";
        QTest::newRow("harf") << "3 Nisan" << QDate() << "Tarih anlaşılamadı: 3 Nisan — gg.aa.yyyy biçiminde yazın";
        QTest::newRow("boş") << "" << QDate() << "Tarih yazılmadı — gg.aa.yyyy biçiminde yazın";
    }
    void yazilan_tarih() {
        QFETCH(QString, metin);
        QFETCH(QDate, beklenen);
        QFETCH(QString, sorun);
        // Starts with old text, so the rows with an empty sorun show that a successful reading
        // clears the sentence.
        QString cumle = QStringLiteral("önceki");
        const std::optional<QDate> g = altyapi::yazilan_tarih(metin, &cumle);
        QCOMPARE(g.value_or(QDate()), beklenen);
        // An optional holding an invalid date would pass the line above, because value_or gives an
        // invalid date for an empty one too; this tells the two apart.
        QCOMPARE(g.has_value(), beklenen.isValid());
        QCOMPARE(cumle, sorun);
    }

    // The plain writing takes exactly the finite numbers Qt's C-locale reading takes, with the
    // same value, so the rule values and cells read as before.
    void duz_qt_ile_ayni() {
        const QStringList metinler = {"0",     "-0",    "+5",     "5.",      ".5",    "-.5",   "00012.50", "1e5",
                                      "1E-3",  "+.5e2", " 12 ",   "\t7\n",   "1,5",   "1 000", "0x10",     "1e",
                                      "e5",    "--1",   "1.2.3",  "١٢",      "12a",   "",      ".",        "-",
                                      "1.7976931348623157e308", "4e-320", "1e-400", "inf",   "nan",      "1e400"};
        for (const QString& m : metinler) {
            bool tamam = false;
            const double qt = m.toDouble(&tamam);
            const auto bizim = altyapi::tutar_oku(m, TutarYazimi::Duz);
            const bool qt_okur = tamam && std::isfinite(qt);
            QVERIFY2(bizim.has_value() == qt_okur, qPrintable(m));
            if (qt_okur) QCOMPARE(*bizim, qt);
        }
    }

    // Rounding to cents gives what the correctly rounded text of two decimals reads back as,
    // bit for bit, whether the value is a whole number of cents already or lies beside one:
    // cents of either sign and their neighbouring doubles, halves stored above or below, the
    // signed zeros, values near the largest whole cents told without formatting, and values
    // spread over many sizes.
    void yuvarla2_metinle_ayni() {
        // The reference result: to_chars rounds the exact stored value to two decimals and
        // from_chars reads that text back to the nearest double. 2.675 is stored just below, so it
        // gives 2.67 and not 2.68.
        const auto metinle = [](double x) {
            // Fixed notation writes every digit: 1e300 needs 301 before the point, plus sign,
            // point and two decimals, so 400 is enough for any finite double.
            char t[400];
            const auto r = std::to_chars(t, t + sizeof(t), x, std::chars_format::fixed, 2);
            double d = x;
            std::from_chars(t, r.ptr, d, std::chars_format::fixed);
            return d;
        };
        QList<double> degerler = {0.0, -0.0, 2.675, -2.675, 0.125, -0.125, 0.005, -0.005, 0.015, 1e-300, -1e-300,
                                  9999999999999.99, -9999999999999.99, 1e13, -1e13, 1e13 + 0.25, 123456789012.345,
                                  1e15, 1e300, -1e300};
        for (qint64 k = -100000; k <= 100000; k += 7)
            degerler << double(k) / 100.0 << double(k) / 1000.0;
        std::mt19937_64 uretec(20261231);
        for (int i = 0; i < 20000; ++i) {
            // The exponent is drawn evenly, so sizes from 0.0001 to 1e15 are all well covered;
            // drawing the value itself evenly would put nearly all of them close to 1e15. The
            // second value of each round is a whole number of cents.
            const double kuvvet = std::pow(10.0, std::uniform_real_distribution<double>(-4.0, 15.0)(uretec));
            degerler << std::uniform_real_distribution<double>(-1.0, 1.0)(uretec) * kuvvet
                     << std::round(std::uniform_real_distribution<double>(-1e15, 1e15)(uretec)) / 100.0;
        }
        // Walks a copy, because appending to degerler while iterating over it would invalidate the
        // iterators. Each value gains its next double upwards and downwards, which trebles the
        // list.
        for (const double d : QList<double>(degerler))
            degerler << std::nextafter(d, 1e308) << std::nextafter(d, -1e308);
        for (const double x : degerler) {
            const double beklenen = metinle(x), bulunan = altyapi::yuvarla2(x);
            // Bits are compared since == holds 0.0 and -0.0 equal: -1e-300 must come out as -0.0,
            // and a lost sign would otherwise go unseen.
            if (std::memcmp(&beklenen, &bulunan, sizeof(double)) != 0)
                QFAIL(qPrintable(QStringLiteral("%1: %2 yerine %3")
                                     .arg(x, 0, 'g', 17)
                                     .arg(bulunan, 0, 'g', 17)
                                     .arg(beklenen, 0, 'g', 17)));
        }
    }

    // Money as shown: thousands grouped, the sign kept for a negative value that rounds to zero,
    // and with " TL" an exact zero of either sign reads as zero.
    void para_metni_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("para");
        QTest::addColumn<QString>("tl");
        QTest::newRow("binler") << 1234567.891 << "1.234.567,89" << "1.234.567,89 TL";
        QTest::newRow("eksi") << -1234.5 << "-1.234,50" << "-1.234,50 TL";
        QTest::newRow("sifir") << 0.0 << "0,00" << "0,00 TL";
        // para keeps the sign of -0.0, para_tl drops it. The next row is not an exact zero, so
        // -0.004 keeps its minus in both.
        QTest::newRow("eksi sifir") << -0.0 << "-0,00" << "0,00 TL";
        QTest::newRow("sifira yuvarlanan eksi") << -0.004 << "-0,00" << "-0,00 TL";
        QTest::newRow("kucuk") << 5.0 << "5,00" << "5,00 TL";
        QTest::newRow("sonsuz") << std::numeric_limits<double>::infinity() << "0,00" << "0,00 TL";
    }
    void para_metni() {
        QFETCH(double, x);
        QFETCH(QString, para);
        QFETCH(QString, tl);
        QCOMPARE(altyapi::para(x), para);
        QCOMPARE(altyapi::para_tl(x), tl);
    }
};

QTEST_GUILESS_MAIN(TstPara)
#include "tst_para.moc"
