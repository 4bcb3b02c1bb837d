// Tax and identity numbers: check digits, the user's sentence, the one-digit difference.
#include "Cekirdek/hizmet/vergi_kimlik.h"

#include <QtTest>

using namespace cekirdek::vergi_kimlik;

// Each slot ending in _data supplies the rows for the slot with the same name before the suffix.
// Qt Test finds the pairs by name, so the two have to be renamed together.
class TstVergiKimlik : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gecerlilik_data();
    void gecerlilik();
    void sorun_cumleleri_data();
    void sorun_cumleleri();
    void tek_hane_data();
    void tek_hane();
    void sayi_olarak_verilen();
};

void TstVergiKimlik::gecerlilik_data() {
    QTest::addColumn<QString>("no");
    QTest::addColumn<bool>("tckn");
    QTest::addColumn<bool>("vkn");
    // Digits 1, 3, 5, 7 and 9 add up to 2 and the even places to 0, so the tenth is 7 * 2 - 0 =
    // 14, giving 4. The first ten add up to 6, which is the last digit.
    QTest::newRow("gecerli tckn") << "10000000146" << true << false;
    // 7*1 - 36 = -29: the remainder is taken in 0..9, giving 1.
    QTest::newRow("tckn eksi fark") << "19090909018" << true << false;
    QTest::newRow("tckn son hane yanlis") << "10000000147" << false << false;
    // The tenth digit is 5 here, where the rule gives 4.
    QTest::newRow("tckn onuncu yanlis") << "10000000156" << false << false;
    // The same check digits after a leading zero: never an identity number.
    QTest::newRow("tckn sifirla baslar") << "01000000146" << false << false;
    // Spaces and dots are dropped before the digits are counted, also at both ends.
    QTest::newRow("tckn bosluk ve nokta") << " 100 000.001 46 " << true << false;
    // Each of the first nine digits plus its place value (9 down to 1) ends in 0, so the sum is 0
    // and so is the check digit.
    QTest::newRow("gecerli vkn") << "1234567890" << false << true;
    // A number with mixed steps: the nine values are 5, 5, 7, 8, 4, 2, 1, 5 and 7, their sum is
    // 44, and the check digit is 10 - 4 = 6.
    QTest::newRow("vkn bes ile") << "5012345676" << false << true;
    // Every x is 9 here, so every y becomes 9 instead of 0.
    QTest::newRow("vkn dokuz kurali") << "0123456789" << false << true;
    // The nine values of 9 add up to 81, so the check digit is 9. If they were left at 0, this
    // number ending in 0 would pass.
    QTest::newRow("vkn dokuz kurali yanlis") << "0123456780" << false << false;
    // Zeros do not cancel out, because the place value is added first: the sum is 49, which asks
    // for a 1 at the end.
    QTest::newRow("on sifir") << "0000000000" << false << false;
    // Letters, the colon and the dashes are ignored like the other separators.
    QTest::newRow("vkn harfli") << "VKN: 123-456-78-90" << false << true;
    QTest::newRow("vkn son hane yanlis") << "1234567891" << false << false;
    QTest::newRow("dokuz hane") << "123456789" << false << false;
    QTest::newRow("bos") << "" << false << false;
}

void TstVergiKimlik::gecerlilik() {
    QFETCH(QString, no);
    QFETCH(bool, tckn);
    QFETCH(bool, vkn);
    QCOMPARE(tckn_gecerli(no), tckn);
    QCOMPARE(vkn_gecerli(no), vkn);
    // gecerli() accepts either kind, so its expected value follows from the two columns and needs
    // none of its own.
    QCOMPARE(gecerli(no), tckn || vkn);
}

// An empty sentence means there is nothing to report. The column is a QVariant because sorun()
// also has to cope with a value that is not set at all.
void TstVergiKimlik::sorun_cumleleri_data() {
    QTest::addColumn<QVariant>("no");
    QTest::addColumn<QString>("cumle");
    const QString uzunluk = QStringLiteral(
        "VKN/TCKN '%1' %2 hane okundu (vergi no 10, TC 11 hane olmalı) — kayda çift tıklayıp belgedeki numarayı girin.");
    const QString gecersiz = QStringLiteral(
        "%1 '%2' geçersiz (kontrol hanesi tutmuyor, yanlış okunmuş) — kayda çift tıklayıp belgedeki numarayı girin.");
    QTest::newRow("bos") << QVariant(QString()) << QString();
    QTest::newRow("hic") << QVariant() << QString();
    // Text without a single digit is treated like an empty field and not as a number of length 0.
    QTest::newRow("rakamsiz") << QVariant(QStringLiteral("yok")) << QString();
    QTest::newRow("gecerli vkn") << QVariant(QStringLiteral("1234567890")) << QString();
    QTest::newRow("gecerli tckn") << QVariant(QStringLiteral("10000000146")) << QString();
    // The sentence shows the digits without the spaces, and the length is counted on them: 9, not
    // 12.
    QTest::newRow("dokuz hane") << QVariant(QStringLiteral("12 345 678 9")) << uzunluk.arg("123456789").arg(9);
    QTest::newRow("on iki hane") << QVariant(QStringLiteral("123456789012")) << uzunluk.arg("123456789012").arg(12);
    // Ten digits are judged as a VKN and eleven as a TCKN, so the length alone picks the label in
    // the sentence.
    QTest::newRow("vkn yanlis") << QVariant(QStringLiteral("1234567891")) << gecersiz.arg("VKN", "1234567891");
    QTest::newRow("tckn yanlis") << QVariant(QStringLiteral("10000000147")) << gecersiz.arg("TCKN", "10000000147");
}

void TstVergiKimlik::sorun_cumleleri() {
    QFETCH(QVariant, no);
    QFETCH(QString, cumle);
    QCOMPARE(sorun(no), cumle);
}

// True means that the two numbers are equal or that one changed, missing or extra digit explains
// the difference.
void TstVergiKimlik::tek_hane_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("yakin");
    // Equal once the dots are dropped, so separators do not count as a difference.
    QTest::newRow("esit") << "1234567890" << "123.456.7890" << true;
    QTest::newRow("bir degisik") << "1234567890" << "1234567899" << true;
    // The last two digits are swapped, which makes two changed places.
    QTest::newRow("iki degisik") << "1234567890" << "1234567809" << false;
    QTest::newRow("uzunluk farki iki") << "1234567890" << "12345678" << false;
    QTest::newRow("bos ve bir") << "" << "7" << true;
    // Leaving out the leading 1 gives 234567890, which still differs from 234567891 in the last
    // digit. A missing and a changed digit together are too much.
    QTest::newRow("farkli yer hem silme hem degisim") << "1234567890" << "234567891" << false;
    // An extra digit inserted at every possible place of a 10-digit number.
    const QString on = QStringLiteral("1234567890");
    // Runs up to and including size(), so the digit is also appended at the end: 11 places for 10
    // digits.
    for (int i = 0; i <= on.size(); ++i) {
        QString onbir = on;
        onbir.insert(i, u'5');
        QTest::addRow("eklenmis %d", i) << on << onbir << true;
        // The same pair the other way round, since the answer must not depend on which number is
        // the longer one.
        QTest::addRow("eklenmis ters %d", i) << onbir << on << true;
    }
}

void TstVergiKimlik::tek_hane() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, yakin);
    QCOMPARE(tek_hane_farki(a, b), yakin);
}

void TstVergiKimlik::sayi_olarak_verilen() {
    // A number held as a spreadsheet value keeps its digits (no exponent, no ".0").
    QCOMPARE(temiz(QVariant(1234567890.0)), QStringLiteral("1234567890"));
    // Ends in ten zeros, which a short number format would turn into an exponent such as 1e+10.
    QCOMPARE(temiz(QVariant(10000000000.0)), QStringLiteral("10000000000"));
    // Larger than a 32-bit integer can hold, so the conversion has to go through 64 bits.
    QCOMPARE(temiz(QVariant(qint64(10000000146))), QStringLiteral("10000000146"));
    // A double holds an eleven-digit whole number exactly, so the check digits survive the
    // conversion.
    QVERIFY(tckn_gecerli(QVariant(10000000146.0)));
    QVERIFY(vkn_gecerli(QVariant(qint64(1234567890))));
    QCOMPARE(temiz(QVariant()), QString());
}

QTEST_GUILESS_MAIN(TstVergiKimlik)
#include "tst_vergi_kimlik.moc"
