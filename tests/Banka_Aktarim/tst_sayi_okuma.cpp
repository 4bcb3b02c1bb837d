/*
 * Checks how statement cells become numbers and how a set of rows becomes one consistent reading.
 * The tests go from the smallest step to the largest: one text to a number, the vote on which
 * separator writing the cells use, the score of how well amounts explain the balances, and finally
 * the choice of the best reading, which depends on all three. Rows with text cells feed the vote
 * and the final choice, while ready numeric records feed the score directly. No test keeps state
 * for another, so they can run in any order.
 */
#include "Banka_Aktarim/sayi_okuma.h"

#include <QtTest>

#include <cmath>
#include <optional>

using namespace banka_aktarim;

namespace {

// Gives every row the same date and description, so a test that depends on row order can only get
// it from the amounts and balances. The "yon" key is left out when empty, which makes a missing
// cell rather than a blank one; "tutar" and "bakiye" are inserted even when empty.
HamSatir ham(const QString& tutar, const QString& bakiye, const QString& yon = {}) {
    HamSatir h;
    h.hucre.insert(QStringLiteral("tarih"), QStringLiteral("01.03.2026"));
    h.hucre.insert(QStringLiteral("aciklama"), QStringLiteral("x"));
    h.hucre.insert(QStringLiteral("tutar"), tutar);
    h.hucre.insert(QStringLiteral("bakiye"), bakiye);
    if (!yon.isEmpty())
        h.hucre.insert(QStringLiteral("yon"), yon);
    h.gun = 1;
    h.ay = 3;
    h.yil = 2026;
    return h;
}

// Roles of a layout with one signed amount column. Tests with separate debit and credit columns,
// or with a direction column, build their own set.
const QSet<QString> TUTARLI = {QStringLiteral("tarih"), QStringLiteral("aciklama"), QStringLiteral("tutar"),
                               QStringLiteral("bakiye")};

// `ek` is the overdraft balance, negative when money is owed; at 0 the record behaves as one of an
// account without overdraft.
YorumKaydi kayit(double tutar, double bakiye, double ek = 0) {
    YorumKaydi k;
    k.tutar = tutar;
    k.bakiye = bakiye;
    k.ek = ek;
    return k;
}

} // namespace

// Qt runs a slot once for each row that the slot of the same name ending in `_data` adds, so the
// two must agree on column names and types.
class TstSayiOkuma : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sayi_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("ayrac");
        QTest::addColumn<bool>("var");
        QTest::addColumn<double>("deger");
        QTest::newRow("tr binlik") << "1.234,56" << "tr" << true << 1234.56;
        QTest::newRow("tr eksi") << "-45,00" << "tr" << true << -45.0;
        QTest::newRow("tr arti") << "+65.000,00" << "tr" << true << 65000.0;
        QTest::newRow("tr milyon") << "1.234.567,89" << "tr" << true << 1234567.89;
        // The same text is valid in both writings with different values: the dot groups thousands
        // under "tr" and gives 163000, but marks decimals under "en" and gives 163.
        QTest::newRow("tr 163.000") << "163.000" << "tr" << true << 163000.0;
        QTest::newRow("en 163.000") << "163.000" << "en" << true << 163.0;
        QTest::newRow("en binlik") << "1,234.56" << "en" << true << 1234.56;
        QTest::newRow("en 163,000") << "163,000" << "en" << true << 163000.0;
        QTest::newRow("tr iki ondalik") << "1,2,3" << "tr" << false << 0.0;
        QTest::newRow("en iki ondalik") << "1.2.3" << "en" << false << 0.0;
        QTest::newRow("en ile tr yazimi") << "1.234,56" << "en" << false << 0.0;
        // A group after a thousands separator must have exactly three digits; five digits here, or
        // one digit in the next row, make the whole text unreadable instead of giving a wrong
        // number.
        QTest::newRow("tr uc haneli olmayan grup") << "21.12337" << "tr" << false << 0.0;
        QTest::newRow("tr tek haneli gruplar") << "1.2.3,4" << "tr" << false << 0.0;
        // A trailing B turns the amount negative, as do the brackets and the Unicode minus sign
        // further down.
        QTest::newRow("tr B yonu") << "131,03 B" << "tr" << true << -131.03;
        QTest::newRow("bosluklu") << " 1 234,50 " << "tr" << true << 1234.5;
        QTest::newRow("harf") << "12a" << "tr" << false << 0.0;
        QTest::newRow("bos") << "" << "tr" << false << 0.0;
        QTest::newRow("isaret yalniz") << "-" << "tr" << false << 0.0;
        QTest::newRow("nokta ile baslar") << ".5" << "en" << false << 0.0;
        QTest::newRow("TL ekli") << "5,00TL" << "tr" << true << 5.0;
        QTest::newRow("parantez") << "(1.234,56)" << "tr" << true << -1234.56;
        QTest::newRow("eksi isareti") << QStringLiteral("\u2212" "1,234.56") << "en" << true << -1234.56;
        QTest::newRow("lira isareti") << QStringLiteral("₺ 12,50") << "tr" << true << 12.5;
    }
    void sayi() {
        QFETCH(QString, metin);
        QFETCH(QString, ayrac);
        QFETCH(bool, var);
        QFETCH(double, deger);
        const std::optional<double> s = _gnl_sayi(metin, ayrac);
        QCOMPARE(s.has_value(), var);
        // The value is compared only where a number is expected; the 0.0 in the other rows is just
        // filler. The tolerance is there because decimals such as 1234.56 have no exact binary
        // form.
        if (var)
            QVERIFY2(std::abs(*s - deger) < 1e-9, qPrintable(QString::number(*s, 'f', 6)));
    }

    void ayrac_oyu_data() {
        QTest::addColumn<QStringList>("metinler");
        QTest::addColumn<QString>("oy");
        QTest::newRow("ikisi de, virgul son") << QStringList{"1.234,56"} << "tr";
        QTest::newRow("ikisi de, nokta son") << QStringList{"1,234.56"} << "en";
        QTest::newRow("cok nokta") << QStringList{"1.234.567"} << "tr";
        QTest::newRow("cok virgul") << QStringList{"1,234,567"} << "en";
        QTest::newRow("tek nokta iki hane") << QStringList{"12.50"} << "en";
        QTest::newRow("tek virgul iki hane") << QStringList{"12,50"} << "tr";
        // Three digits after a single separator fit both writings, as thousands or as decimals, so
        // the cell abstains. Two digits, as in 12.50, can only be decimals and do count.
        QTest::newRow("tek nokta uc hane") << QStringList{"163.000"} << "";
        QTest::newRow("tek virgul uc hane") << QStringList{"163,000"} << "";
        QTest::newRow("ayracsiz") << QStringList{"1500"} << "";
        QTest::newRow("isaretli") << QStringList{"-12,50", "+1,5"} << "tr";
        QTest::newRow("karisik uc en bir tr") << QStringList{"1.50", "2.50", "3.50", "4,50"} << "en";
        // One vote for each side cancels out to an empty result, while three against one in the
        // row above gives the majority.
        QTest::newRow("esit") << QStringList{"1.50", "4,50"} << "";
        QTest::newRow("sayi degil") << QStringList{"abc", "12,5x"} << "";
    }
    void ayrac_oyu() {
        QFETCH(QStringList, metinler);
        QFETCH(QString, oy);
        QList<HamSatir> l;
        for (const QString& m : metinler)
            l << ham(m, QString());
        QCOMPARE(_gnl_ayrac_oyu(l, TUTARLI), oy);
        // roles the columns do not carry give no vote
        QCOMPARE(_gnl_ayrac_oyu(l, {QStringLiteral("bakiye")}), QString());
    }

    // The share is counted over links between neighbours, not over records: 21 records have 20
    // links, so one broken link gives 19/20 = 0.95, and 5 records with two broken give 2/4 = 0.5.
    // With no link at all the share is 0, not 1.
    void zincir_puani_data() {
        QTest::addColumn<int>("kayit_sayisi");
        QTest::addColumn<int>("kirik_sayisi");
        QTest::addColumn<double>("pay");
        QTest::newRow("bos") << 0 << 0 << 0.0;
        QTest::newRow("tek kayit") << 1 << 0 << 0.0;
        QTest::newRow("yirmi bir kayit tam") << 21 << 0 << 1.0;
        QTest::newRow("yirmi bir kayit bir kirik") << 21 << 1 << 0.95;
        QTest::newRow("bes kayit iki kirik") << 5 << 2 << 0.5;
    }
    void zincir_puani() {
        QFETCH(int, kayit_sayisi);
        QFETCH(int, kirik_sayisi);
        QFETCH(double, pay);
        QList<YorumKaydi> l;
        double bakiye = 1000;
        for (int i = 0; i < kayit_sayisi; ++i) {
            // Signs alternate and sizes differ, so the amounts are 10, -11, 12, -13 and so on, and
            // a link cannot hold by a repeated amount.
            const double t = (i % 2 ? -1 : 1) * (10.0 + i);
            bakiye += t;
            // the first `kirik_sayisi` links (from the second record on) get a wrong balance
            const bool boz = i >= 1 && i <= kirik_sayisi;
            l << kayit(t, boz ? bakiye + 50.0 * i : bakiye);
            if (boz)
                bakiye += 50.0 * i;  // later links measured from the printed balance hold again
        }
        const ZincirPuani p = _zincir_puani(l);
        QCOMPARE(p.kirik, kirik_sayisi);
        QVERIFY2(std::abs(p.pay - pay) < 1e-9, qPrintable(QString::number(p.pay)));
    }

    void zincir_toleransi_ve_ek_hesap() {
        // 0.01 off holds, 0.02 off breaks; money moved between balance and overdraft holds
        QList<YorumKaydi> l = {kayit(0, 100), kayit(-50, 50.01), kayit(10, 60.03)};
        ZincirPuani p = _zincir_puani(l);
        QCOMPARE(p.kirik, 1);
        // The chain is held by balance and overdraft together: 0 - 500 + 200 = -300 equals 0 -
        // 300, although the balance itself stays at 0 while 200 comes in.
        l = {kayit(0, 0, -500), kayit(200, 0, -300), kayit(-100, -100, -300)};
        p = _zincir_puani(l);
        QCOMPARE(p.kirik, 0);
        QCOMPARE(p.pay, 1.0);
    }

    void oy_ile_binlik_cek() {
        // two movements written 163.000,00: both separators keep the chain, the vote decides
        const QList<HamSatir> l = {ham("163.000,00", "200.000,00"), ham("-37.000,00", "163.000,00")};
        const auto y = _gnl_en_iyi_yorum(l, TUTARLI);
        QVERIFY(y);
        QCOMPARE(y->ayrac, QStringLiteral("tr"));
        QCOMPARE(y->kayitlar.first().tutar, 163000.0);
    }

    // Both readings keep the chain, 200 - 37 = 163 and 200000 - 37000 = 163000, and three-digit
    // endings give no vote. The tie then goes to "tr", so the first balance is 200 and not 200000.
    void oysuz_tr_once() {
        const QList<HamSatir> l = {ham("163,000", "200,000"), ham("-37,000", "163,000")};
        QCOMPARE(_gnl_ayrac_oyu(l, TUTARLI), QString());
        const auto y = _gnl_en_iyi_yorum(l, TUTARLI);
        QVERIFY(y);
        QCOMPARE(y->ayrac, QStringLiteral("tr"));
        QCOMPARE(y->pay, 1.0);
        QCOMPARE(y->kayitlar.first().bakiye, 200.0);
    }

    void duzen_ayraci_sabit() {
        // a layout fixing "tr" on numbers printed 1,234.56: only "tr" is tried, and no cell is one
        // number in that writing
        QList<HamSatir> l;
        // The balances follow from the amounts, for instance 10,000.00 - 250.10 = 9,749.90, so the
        // free run reaches a full share under "en".
        l << ham("1,234.56", "10,000.00") << ham("-250.10", "9,749.90") << ham("1,000.25", "10,750.15")
          << ham("-0.15", "10,750.00");
        const auto serbest = _gnl_en_iyi_yorum(l, TUTARLI);
        QVERIFY(serbest);
        QCOMPARE(serbest->ayrac, QStringLiteral("en"));
        QCOMPARE(serbest->pay, 1.0);
        QVERIFY(!_gnl_en_iyi_yorum(l, TUTARLI, QStringLiteral("tr")));
    }

    void yon_hucresi_data() {
        QTest::addColumn<QString>("yon");
        QTest::addColumn<double>("tutar");
        QTest::newRow("B") << "B" << -100.0;
        QTest::newRow("b") << "b" << -100.0;
        QTest::newRow("A") << "A" << 100.0;
        QTest::newRow("BORC") << "BORÇ" << 100.0;
        QTest::newRow("bos") << "" << 100.0;
    }
    // Both rows print the same balance, so the chain cannot hold with a non-zero amount, yet a
    // reading is still returned. The order is fixed because the chain could not tell the two
    // directions apart. A lone B in either case makes the amount negative; the word BORÇ leaves
    // its sign as it is.
    void yon_hucresi() {
        QFETCH(QString, yon);
        QFETCH(double, tutar);
        QSet<QString> roller = TUTARLI;
        roller.insert(QStringLiteral("yon"));
        const QList<HamSatir> l = {ham("100,00", "1.000,00", yon), ham("100,00", "1.000,00", yon)};
        const auto y = _gnl_en_iyi_yorum(l, roller, QString(), QStringLiteral("kronolojik"));
        QVERIFY(y);
        QCOMPARE(y->kayitlar.first().tutar, tutar);
    }

    void okunamayan_satir_siniri_data() {
        QTest::addColumn<int>("bozuk");
        QTest::addColumn<bool>("kullanilir");
        QTest::newRow("yuzde on") << 2 << true;
        QTest::newRow("yuzde on bes") << 3 << false;
    }
    void okunamayan_satir_siniri() {
        QFETCH(int, bozuk);
        QFETCH(bool, kullanilir);
        QList<HamSatir> l;
        double b = 0;
        // The running balance also grows on the unreadable rows, so the readable ones after them
        // still link up. Two bad rows in 20 are dropped and 18 records remain; three, or 15
        // percent, make the whole reading unusable.
        for (int i = 0; i < 20; ++i) {
            b += 10;
            l << ham(QStringLiteral("10,00"), i < bozuk ? QStringLiteral("yok") : QString::number(b, 'f', 2).replace('.', ','));
        }
        const auto y = _gnl_en_iyi_yorum(l, TUTARLI);
        QCOMPARE(y.has_value(), kullanilir);
        if (y)
            QCOMPARE(y->kayitlar.size(), 20 - bozuk);
    }

    // Read from the bottom, 100 + 100 = 200 and 200 - 50 = 150 hold. Read as printed, 150 + 100 is
    // not 200 and 200 + 100 is not 100, so both links break and the share is 0.
    void ters_sira() {
        // printed newest first: the reversed order holds the chain
        QList<HamSatir> l = {ham("-50,00", "150,00"), ham("100,00", "200,00"), ham("100,00", "100,00")};
        auto y = _gnl_en_iyi_yorum(l, TUTARLI);
        QVERIFY(y);
        QCOMPARE(y->pay, 1.0);
        QCOMPARE(y->kayitlar.first().bakiye, 100.0);
        QCOMPARE(y->kayitlar.last().bakiye, 150.0);
        // a layout saying "kronolojik" keeps the printed order and fails the chain
        y = _gnl_en_iyi_yorum(l, TUTARLI, QString(), QStringLiteral("kronolojik"));
        QVERIFY(y);
        QCOMPARE(y->kayitlar.first().bakiye, 150.0);
        QCOMPARE(y->pay, 0.0);
    }

    // The sign comes from the column, not from the text: a credit of 1.000,00 becomes +1000 and a
    // debit of 100,00 becomes -100, which matches 1000 - 100 = 900. The empty "tutar" cell that
    // ham inserts plays no part, since that role is not in the set.
    void borc_alacak() {
        const QSet<QString> roller = {QStringLiteral("tarih"), QStringLiteral("aciklama"), QStringLiteral("borc"),
                                      QStringLiteral("alacak"), QStringLiteral("bakiye")};
        HamSatir a = ham({}, "1.000,00");
        a.hucre.insert(QStringLiteral("alacak"), QStringLiteral("1.000,00"));
        HamSatir b = ham({}, "900,00");
        b.hucre.insert(QStringLiteral("borc"), QStringLiteral("100,00"));
        const auto y = _gnl_en_iyi_yorum({a, b}, roller);
        QVERIFY(y);
        QCOMPARE(y->kayitlar[0].tutar, 1000.0);
        QCOMPARE(y->kayitlar[1].tutar, -100.0);
        QCOMPARE(y->pay, 1.0);
    }

    // A single record has no neighbour to check against, so nothing supports either writing and no
    // reading is given; an empty list ends the same way.
    void tek_kayit_kullanilmaz() {
        QVERIFY(!_gnl_en_iyi_yorum({ham("1,00", "1,00")}, TUTARLI));
        QVERIFY(!_gnl_en_iyi_yorum({}, TUTARLI));
    }
};

QTEST_GUILESS_MAIN(TstSayiOkuma)
#include "tst_sayi_okuma.moc"
