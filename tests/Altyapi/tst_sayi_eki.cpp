// The endings after a number follow its reading: each digit word, the tens, hundreds and the
// scale words, decimals read after "virgül", percentages, thousands groups, times, and every
// ending.
#include "Altyapi/sayi_eki.h"

#include <QtTest>

using altyapi::SayiEki;

// Lets addColumn and QFETCH carry the enum as a table value. It has to stand at global scope,
// before the first use.
Q_DECLARE_METATYPE(altyapi::SayiEki)

class TstSayiEki : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void iyelik_data() {
        QTest::addColumn<QString>("sayi");
        QTest::addColumn<QString>("beklenen");
        // The last word read decides the ending: 12 ends in "iki" and takes 'si, 110 in "on" and
        // takes 'u, 2000000 in "milyon" and takes 'u. A zero after the comma is read too, so %99,0
        // ends in "sıfır" and not in "dokuz". In 1.000 the dot groups thousands: "bin" gives 'i,
        // where a decimal reading would give the 'ı of "sıfır". The empty text gets the same
        // ending as 0.
        const QList<QPair<QString, QString>> tablo{
            {"0", "0'ı"},         {"1", "1'i"},         {"2", "2'si"},       {"3", "3'ü"},
            {"4", "4'ü"},         {"5", "5'i"},         {"6", "6'sı"},       {"7", "7'si"},
            {"8", "8'i"},         {"9", "9'u"},         {"10", "10'u"},      {"20", "20'si"},
            {"30", "30'u"},       {"40", "40'ı"},       {"50", "50'si"},     {"60", "60'ı"},
            {"70", "70'i"},       {"80", "80'i"},       {"90", "90'ı"},      {"100", "100'ü"},
            {"300", "300'ü"},     {"1000", "1000'i"},   {"2000000", "2000000'u"},
            {"3000000000", "3000000000'ı"},             {"12", "12'si"},     {"101", "101'i"},
            {"110", "110'u"},     {"1.000", "1.000'i"}, {"1.250", "1.250'si"},
            {"%52", "%52'si"},    {"%100", "%100'ü"},   {"%0", "%0'ı"},      {"%52,3", "%52,3'ü"},
            {"%12.5", "%12.5'i"}, {"%99,0", "%99,0'ı"}, {"%1,06", "%1,06'sı"}, {"-2", "-2'si"},
            {"", "'ı"},
        };
        // The empty input gets a name of its own, as its row would otherwise have none.
        for (const auto& [s, b] : tablo) QTest::newRow(qPrintable(s.isEmpty() ? QStringLiteral("bos") : s)) << s << b;
    }
    void iyelik() {
        QFETCH(QString, sayi);
        QFETCH(QString, beklenen);
        QCOMPARE(altyapi::sayi_ekli(sayi, SayiEki::Iyelik), beklenen);
    }

    void ekler_data() {
        QTest::addColumn<qint64>("sayi");
        QTest::addColumn<SayiEki>("ek");
        QTest::addColumn<QString>("beklenen");
        // The qint64 parameter matters: a bare 2 streamed into the row would be an int and not
        // match the column's type. The name joins number and ending, since 5, for one, comes up
        // under several endings.
        const auto satir = [](qint64 n, SayiEki e, const char* b) {
            QTest::addRow("%lld_%d", n, int(e)) << n << e << QString::fromUtf8(b);
        };
        satir(2, SayiEki::IyelikIlgi, "2'sinin");
        satir(5, SayiEki::IyelikIlgi, "5'inin");
        satir(6, SayiEki::IyelikIlgi, "6'sının");
        // "iki" ends in a vowel and needs the joining y; "dokuz" takes the bare vowel.
        satir(2, SayiEki::Belirtme, "2'yi");
        satir(9, SayiEki::Belirtme, "9'u");
        satir(6, SayiEki::Yonelme, "6'ya");
        satir(3, SayiEki::Yonelme, "3'e");
        satir(10, SayiEki::Yonelme, "10'a");
        // After a voiceless consonant the d turns into t: "üç" and "kırk" give 'te and 'ta, "bin"
        // and "sekiz" keep 'de.
        satir(3, SayiEki::Bulunma, "3'te");
        satir(40, SayiEki::Bulunma, "40'ta");
        satir(1000, SayiEki::Bulunma, "1000'de");
        satir(8, SayiEki::Bulunma, "8'de");
        satir(5, SayiEki::Ayrilma, "5'ten");
        satir(60, SayiEki::Ayrilma, "60'tan");
        satir(9, SayiEki::Ayrilma, "9'dan");
        satir(2, SayiEki::Ilgi, "2'nin");
        satir(5, SayiEki::Ilgi, "5'in");
        satir(3, SayiEki::Ilgi, "3'ün");
        satir(90, SayiEki::Ilgi, "90'ın");
    }

    // Times read as their hour and minutes, a time on the hour as its hour alone.
    void saat_data() {
        QTest::addColumn<QString>("saat");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("14:05") << QStringLiteral("14:05") << QStringLiteral("14:05'ten");
        QTest::newRow("14:30") << QStringLiteral("14:30") << QStringLiteral("14:30'dan");
        // This row shows that the minutes are dropped: "on beş" gives 'ten, while a spoken "sıfır"
        // would give 'dan. The two rows below take 'dan either way.
        QTest::newRow("15:00") << QStringLiteral("15:00") << QStringLiteral("15:00'ten");
        QTest::newRow("09:00") << QStringLiteral("09:00") << QStringLiteral("09:00'dan");
        QTest::newRow("10:00") << QStringLiteral("10:00") << QStringLiteral("10:00'dan");
    }
    void saat() {
        QFETCH(QString, saat);
        QFETCH(QString, beklenen);
        QCOMPARE(altyapi::sayi_ekli(saat, SayiEki::Ayrilma), beklenen);
    }
    void ekler() {
        QFETCH(qint64, sayi);
        QFETCH(SayiEki, ek);
        QFETCH(QString, beklenen);
        QCOMPARE(altyapi::sayi_ekli(sayi, ek), beklenen);
    }
};

QTEST_GUILESS_MAIN(TstSayiEki)
#include "tst_sayi_eki.moc"
