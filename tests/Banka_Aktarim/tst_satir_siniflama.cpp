/*
 * Checks how statement rows are told apart and how the movements among them are accepted by their
 * balances. The first half feeds descriptions, page texts and whole rows to the classifier, which
 * is built from the table's titles and the lines above them. The second half works on movement
 * records: zincir_karari() tests that each balance follows from the one before it, and
 * gun_icinde_sirala() first puts the rows of a day in the order that makes this true. The records
 * and rows are made by hand, so no workbook or PDF is read.
 */
#include "Banka_Aktarim/satir_siniflama.h"
#include "Banka_Aktarim/zincir_kabulu.h"

#include "Altyapi/dis_kitap.h"
#include "Fis_Ortak/cerceve.h"

#include <QtTest>

using namespace banka_aktarim;
using satir::BakiyeSozu;
using satir::SatirTuru;

// Lets these types be columns of the test tables. The macro specializes a Qt template, so it has
// to stand outside any namespace.
Q_DECLARE_METATYPE(satir::BakiyeSozu)
Q_DECLARE_METATYPE(satir::SatirTuru)
Q_DECLARE_METATYPE(satir::SatirIcerigi)

namespace {

// A movement in April 2026, so gun must stay between 1 and 30. The row number is made from day and
// balance and may repeat: balances 1100 and 1050 on day 1 both give 10. It therefore cannot serve
// to tell records apart.
YorumKaydi kayit(int gun, double tutar, double bakiye, double ek = 0) {
    YorumKaydi k;
    k.ham.gun = gun;
    k.ham.ay = 4;
    k.ham.yil = 2026;
    k.ham.satir = gun * 10 + int(bakiye) % 10;
    k.tutar = tutar;
    k.bakiye = bakiye;
    k.ek = ek;
    return k;
}

// The balances in printed order. They differ from each other in every list compared this way, so
// they are enough to show the order of the rows.
QList<double> bakiyeler(const QList<YorumKaydi>& l) {
    QList<double> b;
    for (const auto& k : l) b << k.bakiye;
    return b;
}

// The flags are set by hand and are not worked out from the cells, so a caller must keep the two
// in agreement. aciklama_disi is set by the title, IBAN, period, page number and footer rows
// below.
satir::SatirIcerigi icerik(bool tarih, bool tutar, bool bakiye, const QString& aciklama, const QStringList& hucreler,
                           bool aciklama_disi = false) {
    satir::SatirIcerigi s;
    s.tarih = tarih;
    s.tutar = tutar;
    s.bakiye = bakiye;
    s.aciklama = aciklama;
    s.hucreler = hucreler;
    s.aciklama_disi = aciklama_disi;
    return s;
}

} // namespace

class TstSatirSiniflama : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bakiye_sozu_data() {
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<BakiyeSozu>("beklenen");
        QTest::newRow("devir") << "DEVİR" << BakiyeSozu::Acilis;
        // A date in front of the word does not turn the balance row into a movement.
        QTest::newRow("tarihli devir") << "31.03.2026 TARİHLİ DEVİR" << BakiyeSozu::Acilis;
        QTest::newRow("devreden bakiye") << "Devreden Bakiye" << BakiyeSozu::Acilis;
        QTest::newRow("nakli yekun") << "NAKLİ YEKÜN" << BakiyeSozu::Acilis;
        QTest::newRow("onceki bakiye") << "Önceki Bakiye:" << BakiyeSozu::Acilis;
        QTest::newRow("acilis bakiyesi") << "AÇILIŞ BAKİYESİ" << BakiyeSozu::Acilis;
        QTest::newRow("donem basi") << "Dönem Başı Bakiyesi" << BakiyeSozu::Acilis;
        QTest::newRow("donem sonu") << "DÖNEM SONU BAKİYESİ" << BakiyeSozu::Kapanis;
        // The balance written behind the words, with its currency, is passed over too.
        QTest::newRow("kapanis") << "Kapanış bakiyesi 50.000,00 TL" << BakiyeSozu::Kapanis;
        QTest::newRow("gun sonu") << "GÜN SONU BAKİYESİ" << BakiyeSozu::Kapanis;
        // Small letters with the dotted i must fold to the same text as the capital İ of "DEVİR".
        QTest::newRow("kucuk i") << "devir bakiyesi" << BakiyeSozu::Acilis;
        // Movements that use the words.
        QTest::newRow("devir gelen eft") << "HESABA DEVİR GELEN EFT AHMET" << BakiyeSozu::Yok;
        // Opening word and all, this is a fee: a further word that does not belong to a balance
        // title makes the text a movement.
        QTest::newRow("hesap acilis ucreti") << "HESAP AÇILIŞ ÜCRETİ" << BakiyeSozu::Yok;
        QTest::newRow("donem sonu faizi") << "DÖNEM SONU FAİZ TAHAKKUKU" << BakiyeSozu::Yok;
        // "DEVİR" alone is enough, "AÇILIŞ" alone is not; it needs the word for balance beside it.
        QTest::newRow("acilis tek basina") << "AÇILIŞ" << BakiyeSozu::Yok;
        QTest::newRow("bos") << "" << BakiyeSozu::Yok;
    }
    void bakiye_sozu() {
        QFETCH(QString, aciklama);
        QFETCH(BakiyeSozu, beklenen);
        QCOMPARE(satir::bakiye_sozu(aciklama), beklenen);
    }

    void bakiye_satiri_sayilarla() {
        using std::nullopt;
        // Opening: empty, 0, or its balance written again; a real amount is a movement.
        QVERIFY(satir::bakiye_satiri_mi(BakiyeSozu::Acilis, nullopt, 50000.0, nullopt));
        // The arguments are the kind of words, the row's amount, its balance and the balance
        // before it. The opening cases have no balance before them, so they are decided by the
        // amount and the row's own balance.
        QVERIFY(satir::bakiye_satiri_mi(BakiyeSozu::Acilis, 0.0, 50000.0, nullopt));
        QVERIFY(satir::bakiye_satiri_mi(BakiyeSozu::Acilis, 50000.0, 50000.0, nullopt));
        // 1.200 is neither 0 nor the 50.000 balance, so the row moves money in spite of its words.
        QVERIFY(!satir::bakiye_satiri_mi(BakiyeSozu::Acilis, 1200.0, 50000.0, nullopt));
        // Closing: empty, 0, or the balance before it.
        QVERIFY(satir::bakiye_satiri_mi(BakiyeSozu::Kapanis, 71174.08, 71174.08, 71174.08));
        QVERIFY(satir::bakiye_satiri_mi(BakiyeSozu::Kapanis, nullopt, 71174.08, 71174.08));
        // 71.174,08 + 100 = 71.274,08: the amount explains the change of the balance, so this is a
        // real movement.
        QVERIFY(!satir::bakiye_satiri_mi(BakiyeSozu::Kapanis, 100.0, 71274.08, 71174.08));
        // Without balance words an empty amount does not make a balance row.
        QVERIFY(!satir::bakiye_satiri_mi(BakiyeSozu::Yok, nullopt, 1.0, nullopt));
    }

    void sayfa_numarasi_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("sayfa 2/5") << "Sayfa 2/5" << true;
        QTest::newRow("sayfa: 2") << "Sayfa: 2" << true;
        // Bare numbers count as a page number when they have the form "page / pages".
        QTest::newRow("2 / 5") << "2 / 5" << true;
        QTest::newRow("page of") << "Page 2 of 5" << true;
        QTest::newRow("tireli") << "- 3 -" << true;
        QTest::newRow("2. sayfa") << "2. Sayfa" << true;
        // Also digits with slashes, but with three parts: a date must not be lost as a page
        // number.
        QTest::newRow("tarih") << "01/04/2026" << false;
        // Begins with the letters of "Sayfa" but goes on as a description.
        QTest::newRow("metin") << "Sayfalar arası EFT" << false;
    }
    void sayfa_numarasi() {
        QFETCH(QString, metin);
        QFETCH(bool, beklenen);
        QCOMPARE(satir::sayfa_numarasi_mi(metin), beklenen);
    }

    void satir_turu_data() {
        QTest::addColumn<satir::SatirIcerigi>("s");
        QTest::addColumn<SatirTuru>("beklenen");
        QTest::newRow("bos") << icerik(false, false, false, "", {"", " "}) << SatirTuru::Bos;
        QTest::newRow("hareket") << icerik(true, true, true, "EFT", {"01.04.2026", "EFT", "100", "200"})
                                 << SatirTuru::Hareket;
        // Amount and balance without a date: the day is to be taken from a row above.
        QTest::newRow("gunu ustte") << icerik(false, true, true, "EFT", {"", "EFT", "100", "200"})
                                    << SatirTuru::GunuUstte;
        // Only a description, so the text continues a neighbouring movement.
        QTest::newRow("devam") << icerik(false, false, false, "FATURA NO 123", {"", "FATURA NO 123", "", ""})
                               << SatirTuru::Devam;
        // The flags are the same as in the "devam" row; only the match with the table's own titles
        // keeps the repeated header out of a movement's description.
        QTest::newRow("tekrar baslik") << icerik(false, false, false, "Açıklama",
                                                 {"Tarih", "Açıklama", "Tutar", "Bakiye"})
                                       << SatirTuru::Sayfa;
        QTest::newRow("tekrar unvan") << icerik(false, false, false, "", {"ÖRNEK BANKASI A.Ş. HESAP HAREKETLERİ"}, true)
                                      << SatirTuru::Sayfa;
        QTest::newRow("iban satiri") << icerik(false, false, false, "TR00 0009", {"IBAN", "TR00 0009"}, true)
                                     << SatirTuru::Sayfa;
        // Has a date but no amount, like the "tarihli tutarsiz" row below. It is a page row
        // because the same line stands above the table.
        QTest::newRow("tarihli donem satiri") << icerik(true, false, false, "", {"01.04.2026 - 30.06.2026"}, true)
                                              << SatirTuru::Sayfa;
        // This text is not among the lines above the table; it is known by its form as a page
        // number.
        QTest::newRow("sayfa no") << icerik(false, false, false, "", {"Sayfa 2/5"}, true) << SatirTuru::Sayfa;
        QTest::newRow("sayfa toplami") << icerik(false, true, false, "SAYFA TOPLAMI", {"", "SAYFA TOPLAMI", "9"})
                                       << SatirTuru::Sayfa;
        // The flags are those of the "hareket" row, so the text has to make the difference.
        QTest::newRow("devir") << icerik(true, true, true, "DEVİR", {"31.03.2026", "DEVİR", "5", "5"})
                               << SatirTuru::Bakiye;
        QTest::newRow("tarihli tutarsiz") << icerik(true, false, false, "EFT", {"01.04.2026", "EFT"})
                                          << SatirTuru::Okunamaz;
        // Flagged like the repeated title, but the text is not known from above the table, so it
        // is reported as unreadable instead of being dropped.
        QTest::newRow("altbilgi") << icerik(false, false, false, "", {"Bu belge elektronik ortamda üretilmiştir"}, true)
                                  << SatirTuru::Okunamaz;
    }
    void satir_turu() {
        QFETCH(satir::SatirIcerigi, s);
        QFETCH(SatirTuru, beklenen);
        // The last line above the table is empty on purpose of the "bos" row: a blank row must
        // come out as Bos, not as a repeated line.
        const satir::TabloSiniflamasi t({"Tarih", "Açıklama", "Tutar", "Bakiye"},
                                        {{"ÖRNEK BANKASI A.Ş. HESAP HAREKETLERİ"}, {"IBAN", "TR00 0009"},
                                         {"01.04.2026 - 30.06.2026"}, {}});
        QCOMPARE(t.tur(s), beklenen);
    }

    // The one folding the tests compare with: the fast one for the letters statements are written
    // in, N's own for any other, the same text either way.
    void katlama_data() {
        QTest::addColumn<QString>("metin");
        QTest::newRow("turkce") << QStringLiteral("  Açılış\tBAKİYESİ ığüşöç ÇĞÜŞÖ İı âî  ");
        // Holds a no-break space, a line separator and a zero-width space, which look like plain
        // spacing or like nothing at all.
        QTest::newRow("bosluklar") << QStringLiteral("\u00A0DÖNEM\u2028SONU\u200B  bakiyesi\n");
        QTest::newRow("sapkali") << QStringLiteral("û Â Î");
        QTest::newRow("baska harfler") << QStringLiteral("Straße Ünal é");
        QTest::newRow("bos") << QStringLiteral(" \u200B ");
    }
    void katlama() {
        QFETCH(QString, metin);
        // The text already there shows that katla_ekle() appends: it keeps what it finds, puts no
        // separator in between and trims only the part it adds.
        QString k = QStringLiteral("ÖN");
        satir::katla_ekle(k, metin);
        QCOMPARE(k, QStringLiteral("ÖN") + fis_ortak::N(altyapi::baslik_metni(metin)).trimmed());
    }

    // A workbook's number cell is folded only when a test needs its text: a title line holding
    // one is still found again, a movement row beside it is still a movement.
    void sayi_hucreli_satir() {
        // The title line is given as text while the row below holds the number 12345, so the
        // number must fold to "12345" without decimals to match.
        const satir::TabloSiniflamasi t({"Tarih", "Açıklama", "Tutar", "Bakiye"}, {{"Hesap No", "12345"}});
        const altyapi::HucreDegeri ad = altyapi::HucreDegeri::metin(QStringLiteral("HESAP NO"));
        const altyapi::HucreDegeri no = altyapi::HucreDegeri::sayi(12345);
        satir::KatliSatir k;
        k.yeni();
        k.aciklama_disi = true;
        k.hucre(ad);
        k.hucre(no);
        QCOMPARE(t.tur(k), SatirTuru::Sayfa);
        // Starts the second row in the same object; the cells given before belong to the title
        // line.
        k.yeni();
        k.tarih = k.tutar = k.bakiye = true;
        const altyapi::HucreDegeri hareket[] = {altyapi::HucreDegeri::tarih(QDate(2026, 4, 1)),
                                                altyapi::HucreDegeri::metin(QStringLiteral("Devir")), no, no};
        // The second argument marks the description cell; here "Devir" is the only text cell, so
        // it is the only one marked.
        for (const altyapi::HucreDegeri& v : hareket) k.hucre(v, v.metin_mi());
        // Date, amount and balance are all present, and "Devir" makes it a balance row.
        QCOMPARE(t.tur(k), SatirTuru::Bakiye);
    }

    // Every link must hold; the overdraft column explains an internal move; balance rows give the
    // chain its ends.
    void zincir_karari() {
        const QList<YorumKaydi> tam = {kayit(1, 100, 1100), kayit(1, -50, 1050), kayit(2, 25, 1075)};
        ZincirKarari z = banka_aktarim::zincir_karari(tam);
        QVERIFY(z.kabul);
        // Three records have two links, 1100 - 50 = 1050 and 1050 + 25 = 1075. The first record
        // has none before it, and -1 means that no link is broken.
        QCOMPARE(z.halka, 2);
        QCOMPARE(z.ilk_kirik, -1);

        // One broken link of twenty-one is still a refusal (the share only chooses).
        QList<YorumKaydi> uzun;
        double b = 0;
        for (int i = 0; i < 21; ++i) uzun << kayit(1 + i, 10, b += 10);
        // The balances run 10, 20 and so on up to 210. Raising four of them by 5 breaks the link
        // into index 12 (120 + 10 against 135) and the one into index 16 (165 + 10 against 170),
        // while those between still hold. That leaves 18 of 20 links, a share of 0.9.
        uzun[12].bakiye += 5;
        uzun[13].bakiye += 5;
        uzun[14].bakiye += 5;
        uzun[15].bakiye += 5;
        z = banka_aktarim::zincir_karari(uzun);
        QVERIFY(!z.kabul);
        QCOMPARE(z.ilk_kirik, 12);
        QVERIFY(z.pay >= 0.9);

        // The overdraft pays the balance back: the sum of both stays, the link holds.
        QList<YorumKaydi> ek = {kayit(1, -500, -200, 0), kayit(1, 200, 0, -200)};
        QVERIFY(banka_aktarim::zincir_karari(ek).kabul);

        // The opening balance of a balance row is the first link; the closing one the last.
        QVERIFY(banka_aktarim::zincir_karari(tam, {1000.0, 1075.0}).kabul);
        // 900 + 100 is not 1100, so the break is at index 0, the first record; the empty second
        // value leaves the end unchecked.
        z = banka_aktarim::zincir_karari(tam, {900.0, {}});
        QVERIFY(!z.kabul);
        QCOMPARE(z.ilk_kirik, 0);
        z = banka_aktarim::zincir_karari(tam, {1000.0, 1000.0});
        // The last balance is 1075, not 1000. A break at the closing balance is given as the
        // number of records, one past the last index.
        QCOMPARE(z.ilk_kirik, 3);
    }

    // Rows of one day printed newest first are put in the order their balances run; days in
    // order stay as printed.
    void gun_icinde_sirala() {
        // Day 2 printed newest first, day 3 too (the first day without a balance before it).
        QList<YorumKaydi> l = {kayit(1, 100, 1100), kayit(2, 30, 1180), kayit(2, 50, 1150), kayit(3, -80, 1090),
                               kayit(3, -10, 1170)};
        // Returns the number of days it reordered and changes the list in place. Day 1 ends at
        // 1100, so day 2 must run 1100 + 50 = 1150, then + 30 = 1180; day 3 goes on with 1180 - 10
        // = 1170, then - 80 = 1090.
        QCOMPARE(banka_aktarim::gun_icinde_sirala(l), 2);
        QCOMPARE(bakiyeler(l), (QList<double>{1100, 1150, 1180, 1170, 1090}));
        QVERIFY(banka_aktarim::zincir_karari(l).kabul);

        // The first day reversed, proven by the day after it.
        l = {kayit(1, 20, 1030), kayit(1, 10, 1010), kayit(2, 5, 1035)};
        // Reversed, the day runs 1010 + 20 = 1030, and 1030 + 5 = 1035 on day 2 confirms its end.
        QCOMPARE(banka_aktarim::gun_icinde_sirala(l), 1);
        QCOMPARE(bakiyeler(l), (QList<double>{1010, 1030, 1035}));

        // No order makes the day whole: left as printed.
        l = {kayit(1, 10, 1010), kayit(2, 20, 1040), kayit(2, 5, 1099)};
        // Taken before the call, which works on l itself. After 1010 neither row of day 2 can come
        // first: 1010 + 20 is not 1040 and 1010 + 5 is not 1099.
        const QList<double> once = bakiyeler(l);
        QCOMPARE(banka_aktarim::gun_icinde_sirala(l), 0);
        QCOMPARE(bakiyeler(l), once);
    }
};

// Runs without a GUI, on a core application.
QTEST_GUILESS_MAIN(TstSatirSiniflama)
#include "tst_satir_siniflama.moc"
