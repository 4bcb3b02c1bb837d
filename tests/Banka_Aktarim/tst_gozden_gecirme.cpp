// The review of anomalies: thresholds, every finding in its order, and the review file.
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/gozden_gecirme.h"
#include "destek/firma_kurucu.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace banka_aktarim;
using namespace banka_aktarim::denetim;
using test_destek::FirmaKurucu;

namespace {

// The rule set shared by the tests: 102.01.001 is the statement's own account, 320.99 the one for
// undecided movements, and any description containing KIRA goes to 770.01. Movements made by H()
// already carry their account, so the KIRA rule matters where archived movements are decided
// again.
Json ana_kural() {
    Json k = FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR000006400000000000000001", "320.99");
    k["kurallar"].push_back(Json::parse(R"({"sira":2,"ad":"Kira","tip":"icerir","anahtarlar":["KIRA"],
                                            "hesap":"770.01","hesap_adi":"KIRA GIDERI"})"));
    return k;
}

// A movement as it stands after the rules have run: the account is given, not found. A negative
// amount is money leaving the bank. Balance and rule text stay unset, so a test that depends on
// the rule text sets it itself.
Hareket H(const QDate& g, double tutar, const QString& hesap, const QString& aciklama = QStringLiteral("ODEME")) {
    Hareket h;
    h.tarih = gun_tarihi(g);
    h.tutar = tutar;
    h.aciklama = aciklama;
    h.hesap = hesap;
    return h;
}

// Builds by hand the state a run would pass to the review, so the tests need no statement file on
// disk. The opening balance of 1,000,000 keeps the account above zero in tests that are not about
// overdraft; bekleyen_ve_kmh passes 100 instead.
Hazirlik hazirlik(const QString& dizin, const HareketListesi& yazilan, double acilis = 1e6) {
    Hazirlik hz;
    hz.firma = QStringLiteral("ORNEK");
    hz.dizin = dizin;
    hz.kural = ana_kural();
    hz.banka_kod = QStringLiteral("102.01.001");
    // These names end up in the finding texts, so renaming one breaks the expected sentences.
    // yon_secimi depends on 120.01 and 320.01 being absent here.
    for (const auto& [kod, ad] : QList<QPair<QString, QString>>{{"102.01.001", "ANA BANKA"},
                                                                 {"320.99", "BEKLEYEN"},
                                                                 {"760.01", "PAZARLAMA"},
                                                                 {"770.01", "KIRA GIDERI"}})
        hz.plan.ekle(kod, ad);
    // Tests that archive the current movements use this same file name, nisan_ekstre.xlsx, while
    // earlier months are archived under other names. Keep the two apart, or current movements and
    // history mix.
    hz.ekstre_yolu = dizin + QStringLiteral("/Banka_Ekstresi/nisan_ekstre.xlsx");
    // The period's movements and the written ones are the same list here; ilk_ekstre_temiz empties
    // the first alone to show that the review then says nothing.
    hz.donem = yazilan;
    hz.yazilan = yazilan;
    hz.ACILIS_BAK = acilis;
    return hz;
}

// Keeps the findings of one kind in their order, so a test can check its own scan without listing
// what the other scans report on the same small data.
QList<Bulgu> turden(const QList<Bulgu>& l, const QString& tur) {
    QList<Bulgu> s;
    for (const Bulgu& b : l)
        if (b.tur == tur) s << b;
    return s;
}

// The kinds in the order reported, for the tests where that order is itself the expectation.
QStringList turler(const QList<Bulgu>& l) {
    QStringList s;
    for (const Bulgu& b : l) s << b.tur;
    return s;
}

// Three earlier months of rent at 1,000 TL from another statement file.
void eski_kira(const QString& dizin) {
    // The account is left unset on purpose: 770.01 has to come from deciding these movements again
    // with the KIRA rule. Each month therefore adds exactly 1,000 TL to that account's history.
    HareketListesi eski;
    for (int ay = 1; ay <= 3; ++ay) {
        Hareket h;
        h.tarih = gun_tarihi(QDate(2026, ay, 5));
        h.tutar = -1000;
        // The balance falls by the rent each month: 49,000, 48,000, then 47,000.
        h.bakiye = 50000 - 1000 * ay;
        h.aciklama = QStringLiteral("KIRA ODEMESI");
        eski << h;
    }
    arsive_ekle(dizin, QStringLiteral("102.01.001"), QStringLiteral("ocak_mart_ekstre.xlsx"), eski);
}

} // namespace

// Most tests build a small list of movements, run gozden_gecir over it and compare one kind of
// finding word for word. The numbers are chosen around the default thresholds (5 times, 4 records,
// 1,000 TL, 25%, 10 times the median, 10% undecided), so changing a default shifts several
// expectations at once.
class TstGozdenGecirme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the JSON of the threshold section and the four values expected from it. A
    // value that cannot be used falls back to its own default without disturbing its neighbours or
    // stopping the run.
    void esikler_data() {
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<int>("donem_kati");
        QTest::addColumn<int>("en_az_kayit");
        QTest::addColumn<double>("kucuk_tutar");
        QTest::addColumn<double>("tek_hareket_orani");
        QTest::newRow("yok") << "" << 5 << 4 << 1000.0 << 0.25;
        QTest::newRow("bos") << R"({})" << 5 << 4 << 1000.0 << 0.25;
        QTest::newRow("bolum nesne degil") << R"([1])" << 5 << 4 << 1000.0 << 0.25;
        // A fractional number is cut, not rounded: 7.9 gives 7, where rounding would give 8.
        QTest::newRow("kesirli tam") << R"({"donem_kati": 7.9})" << 7 << 4 << 1000.0 << 0.25;
        // Text made of digits is accepted for a whole-number threshold, with blanks around it
        // ignored: " 6 " gives 6.
        QTest::newRow("rakam metni") << R"({"donem_kati": "12", "en_az_kayit": " 6 "})" << 12 << 6 << 1000.0 << 0.25;
        // Unlike the number 7.9 above, the text "7.5" is not cut to 7; the default 5 stays. For
        // the decimal thresholds such a text is valid, as "250.5" shows below.
        QTest::newRow("ondalik metin tama gecmez") << R"({"donem_kati": "7.5"})" << 5 << 4 << 1000.0 << 0.25;
        QTest::newRow("sayi olmayan metin") << R"({"kucuk_tutar": "bin lira"})" << 5 << 4 << 1000.0 << 0.25;
        QTest::newRow("kesir metni ve sayi") << R"({"kucuk_tutar": "250.5", "tek_hareket_orani": 0.4})" << 5 << 4
                                             << 250.5 << 0.4;
        // A boolean is no number here: true must not become a minimum of 1 record, and null must
        // not become 0 TL.
        QTest::newRow("dogruluk degeri") << R"({"en_az_kayit": true, "kucuk_tutar": null})" << 5 << 4 << 1000.0
                                         << 0.25;
    }
    void esikler() {
        QFETCH(QString, bolum);
        QFETCH(int, donem_kati);
        QFETCH(int, en_az_kayit);
        QFETCH(double, kucuk_tutar);
        QFETCH(double, tek_hareket_orani);
        Json kural = Json::object();
        // With an empty section text the "denetim" key is never created, which makes the "yok" row
        // differ from the "bos" row, where the section exists but holds nothing.
        if (!bolum.isEmpty()) kural["denetim"]["aykirilik"] = Json::parse(bolum.toStdString());
        const AykirilikAyarlari a = aykirilik_ayarlari(kural);
        QCOMPARE(a.donem_kati, donem_kati);
        QCOMPARE(a.en_az_kayit, en_az_kayit);
        QCOMPARE(a.kucuk_tutar, kucuk_tutar);
        QCOMPARE(a.tek_hareket_orani, tek_hareket_orani);
        // No row sets these last two thresholds, so they must keep their defaults whatever the
        // other four received.
        QCOMPARE(a.medyan_kati, 10);
        QCOMPARE(a.gecici_orani, 0.1);
    }

    // The rules file delivered with the program has to state the same thresholds as the defaults
    // in the code, so that a company whose rules lack the section is judged by the same numbers.
    void genel_kurallardaki_esikler() {
        const Json genel = json_oku(QStringLiteral(KALEMTO_PROGRAM_DIZINI) + "/Kurallar/banka_aktarim_genel_kurallar.json");
        QCOMPARE(aykirilik_ayarlari(genel), AykirilikAyarlari{});
        // The comparison above cannot notice a key missing from the file, since the default would
        // fill it in. Counting the six keys does.
        QCOMPARE(genel["denetim"]["aykirilik"].size(), size_t(6));
    }

    // A month number outside the calendar or text that is no month comes back unchanged, so a
    // damaged key still shows in a sentence instead of ending up as a wrong month.
    void ay_adi() {
        QCOMPARE(_ay_ad(QStringLiteral("2026-05")), QStringLiteral("MAYIS"));
        QCOMPARE(_ay_ad(QStringLiteral("2026-01")), QStringLiteral("OCAK"));
        QCOMPARE(_ay_ad(QStringLiteral("2026-13")), QStringLiteral("2026-13"));
        QCOMPARE(_ay_ad(QStringLiteral("2026-x1")), QStringLiteral("2026-x1"));
        QCOMPARE(_ay_ad(QStringLiteral("?")), QStringLiteral("?"));
    }

    // A learned record that decided the movements of two counterparties (an earlier version's
    // key "HAVALE GELEN" booking every payer's transfer to one account) is a finding naming the
    // record and the movements with the current account each would have had; a record whose
    // movements are one counterparty's is not.
    void ogrenilen_kayit_cok_cari() {
        QTemporaryDir d;
        // Marks the movement as decided by a learned record by writing the record's key into the
        // rule text, in the form "Ö öğrenilmiş (key)". The wording is part of the test's input and
        // has to match what the review looks for.
        auto ogrenilmis = [](const QDate& g, double tutar, const QString& hesap, const QString& aciklama,
                             const QString& iz) {
            Hareket h = H(g, tutar, hesap, aciklama);
            h.kural = QStringLiteral("Ö öğrenilmiş (%1)").arg(iz);
            return h;
        };
        // The first two share the key HAVALE GELEN but name ACME and DELTA, so they make a
        // finding. The last two share the key ACME INSAAT and both name ACME, though their
        // descriptions are laid out differently, so they make none.
        const HareketListesi l{
            ogrenilmis(QDate(2026, 4, 3), 500, "100.01", "HAVALE GELEN * ACME INSAAT * REF1234567", "HAVALE GELEN"),
            ogrenilmis(QDate(2026, 4, 9), 700, "100.01", "HAVALE GELEN * DELTA GIDA * REF7654321", "HAVALE GELEN"),
            ogrenilmis(QDate(2026, 4, 10), 300, "120.01.001", "ACME INSAAT * TR12 * REF1111111", "ACME INSAAT"),
            ogrenilmis(QDate(2026, 4, 12), 200, "120.01.001", "HAVALE GELEN * ACME INSAAT * REF2222222",
                       "ACME INSAAT")};
        Hazirlik hz = hazirlik(d.path(), l);
        hz.plan.ekle(QStringLiteral("100.01"), QStringLiteral("MERKEZ KASA"));
        hz.plan.ekle(QStringLiteral("120.01.001"), QStringLiteral("ACME INSAAT"));
        hz.plan.ekle(QStringLiteral("120.01.002"), QStringLiteral("DELTA GIDA"));
        // The current accounts are what lets the finding name the account each movement would have
        // had: ACME leads to 120.01.001 and DELTA to 120.01.002, while both were booked to 100.01.
        hz.cari = {CariKayit{QStringLiteral("120.01.001"), QStringLiteral("ACME INSAAT"), {"ACME", "INSAAT"}},
                   CariKayit{QStringLiteral("120.01.002"), QStringLiteral("DELTA GIDA"), {"DELTA", "GIDA"}}};
        arsive_ekle(d.path(), hz.banka_kod, QStringLiteral("nisan_ekstre.xlsx"), l);
        const QList<Bulgu> B = turden(gozden_gecir(hz), QStringLiteral("ogrenilen"));
        // A failed QCOMPARE leaves the test function, so checking the size first also guards the
        // B[0] accesses that follow. The other tests keep the same order.
        QCOMPARE(B.size(), 1);
        QCOMPARE(B[0].seviye, UYARI);
        QCOMPARE(B[0].hedef, QStringLiteral("ekstre"));
        QVERIFY2(B[0].metin.startsWith(QStringLiteral("Öğrenilmiş kayıt “HAVALE GELEN” (100.01 MERKEZ KASA) 2 farklı "
                                                      "karşı tarafın 2 hareketine karar verdi")),
                 qPrintable(B[0].metin));
        QCOMPARE(B[0].satirlar.size(), 2);
        QVERIFY2(B[0].satirlar[0].contains(QStringLiteral("ACME INSAAT")) &&
                     B[0].satirlar[0].endsWith(QStringLiteral("cari: 120.01.001 ACME INSAAT")),
                 qPrintable(B[0].satirlar[0]));
        QVERIFY2(B[0].satirlar[1].endsWith(QStringLiteral("cari: 120.01.002 DELTA GIDA")), qPrintable(B[0].satirlar[1]));
    }

    // A first statement (the archive holds only this file) with nothing else to say.
    void ilk_ekstre_temiz() {
        QTemporaryDir d;
        // The second payment is 120 of 220 TL, about 55% of the month's outflow and above the 25%
        // share, yet no weight finding is expected from two such small movements.
        const HareketListesi l{H(QDate(2026, 4, 3), -100, "770.01"), H(QDate(2026, 4, 4), -120, "770.01")};
        Hazirlik hz = hazirlik(d.path(), l);
        arsive_ekle(d.path(), hz.banka_kod, QStringLiteral("nisan_ekstre.xlsx"), l);
        const QList<Bulgu> B = gozden_gecir(hz);
        // The note that periods could not be compared is information, so it does not prevent the
        // "nothing found" line, and that line comes first.
        QCOMPARE(turler(B), (QStringList{"temiz", "donem"}));
        QCOMPARE(B[0].seviye, OK);
        QCOMPARE(B[0].hedef, QStringLiteral("denetim"));
        QVERIFY(B[0].metin.startsWith(QStringLiteral("Abukluk taraması dikkat çeken bir şey bulamadı")));
        QCOMPARE(B[1].seviye, BILGI);
        QCOMPARE(B[1].hedef, QStringLiteral("denetim"));
        QVERIFY(B[1].metin.startsWith(QStringLiteral("Dönem karşılaştırması yapılamadı — hareket arşivinde")));
        // No period movement: nothing at all.
        hz.donem.clear();
        QVERIFY(gozden_gecir(hz).isEmpty());
    }

    // Two of five movements wait on 320.99: 40%, above the 10% threshold, with a net of -500 + 200
    // = -300 TL. The same list, from an opening balance of 100, also drives the overdraft finding.
    void bekleyen_ve_kmh() {
        QTemporaryDir d;
        const HareketListesi l{H(QDate(2026, 4, 1), -500, "320.99", "BILINMEYEN GIDEN"),
                               H(QDate(2026, 4, 2), 200, "320.99", "BILINMEYEN GELEN"),
                               H(QDate(2026, 4, 2), 1000, "770.01"), H(QDate(2026, 4, 3), -10, "770.01"),
                               H(QDate(2026, 4, 4), -20, "770.01")};
        const QList<Bulgu> B = gozden_gecir(hazirlik(d.path(), l, 100));
        // Only the first three kinds are compared, because the order of these matters here and
        // later findings on the same data are left open.
        QCOMPARE(turler(B).mid(0, 3), (QStringList{"gecici", "kmh", "donem"}));
        QCOMPARE(B[0].seviye, UYARI);
        QCOMPARE(B[0].hedef, QStringLiteral("ekstre_bekleyen"));
        QCOMPARE(B[0].metin, QStringLiteral("2 hareket geçici hesapta (320.99) — toplam -300,00 TL · 5 hareketin 2 tanesi "
                                            "(%40) — kural eksiği olabilir"));
        QCOMPARE(B[0].satirlar, (QStringList{"01.04.2026 | -500,00 | BILINMEYEN GIDEN",
                                             "02.04.2026 | 200,00 | BILINMEYEN GELEN"}));
        QVERIFY(B[1].metin.startsWith(
            QStringLiteral("KMH kullanımı var: 2 gün banka hesabı eksiye düştü, en derin -400,00 TL (01.04.2026). 102 "
                           "varlık hesabıdır")));
        // The day's lowest balance counts, not its closing one. April 1 goes from 100 to -400;
        // April 2 reaches -200 after the 200 TL and closes at 800, and is still listed.
        QCOMPARE(B[1].satirlar, (QStringList{"01.04.2026 | gün içi en düşük -400,00 TL",
                                             "02.04.2026 | gün içi en düşük -200,00 TL"}));
    }

    void donem_sicramasi_data() {
        QTest::addColumn<double>("tutar");
        QTest::addColumn<bool>("bulgu");
        QTest::newRow("6 kat") << 6000.0 << true;
        // Exactly five times the earlier level is no finding; the total has to exceed the
        // threshold.
        QTest::newRow("5 kat esik") << 5000.0 << false;
    }
    void donem_sicramasi() {
        QFETCH(double, tutar);
        QFETCH(bool, bulgu);
        QTemporaryDir d;
        eski_kira(d.path());
        // The rent is split in two so that the month's total is what gets compared: each 3,000 TL
        // payment alone is 3 times the earlier 1,000 TL, and only their sum of 6,000 makes 6
        // times.
        const HareketListesi l{H(QDate(2026, 4, 5), -tutar / 2, "770.01", "KIRA NISAN 1"),
                               H(QDate(2026, 4, 6), -tutar / 2, "770.01", "KIRA NISAN 2")};
        const QList<Bulgu> B = turden(gozden_gecir(hazirlik(d.path(), l)), "donem");
        if (!bulgu) {
            QVERIFY(B.isEmpty());
            return;
        }
        QCOMPARE(B.size(), 1);
        QCOMPARE(B[0].seviye, UYARI);
        QCOMPARE(B[0].metin, QStringLiteral("770.01 KIRA GIDERI: NİSAN ayında 6.000,00 TL — önceki dönem(ler) 1.000,00 TL "
                                            "(6 kat). Dönem sıçraması: gözden geçirin."));
        QCOMPARE(B[0].satirlar, QStringList{QStringLiteral(
                                    "karşılaştırılan aylar: OCAK: 1.000,00 TL, ŞUBAT: 1.000,00 TL, MART: 1.000,00 TL")});
    }

    // History is decided again with the run's inputs: a transfer that production books to the
    // other own account by its bank code is no rent in the earlier months either.
    void arsiv_banka_kodlariyla_karar() {
        QTemporaryDir d;
        eski_kira(d.path());
        HareketListesi virmanlar;
        for (int ay = 1; ay <= 3; ++ay) {
            Hareket h;
            h.tarih = gun_tarihi(QDate(2026, ay, 6));
            h.tutar = -5000;
            // The description fits both the KIRA rule and the other bank's code. If the rule won,
            // each earlier month would total 6,000 TL on 770.01, April's 6,000 would look ordinary
            // and the finding below would disappear.
            h.aciklama = QStringLiteral("HAVALE BANKA 0010 KIRA HAVUZU");
            virmanlar << h;
        }
        arsive_ekle(d.path(), QStringLiteral("102.01.001"), QStringLiteral("ocak_mart_virman.xlsx"), virmanlar);
        const HareketListesi l{H(QDate(2026, 4, 5), -6000, "770.01", "KIRA NISAN")};
        Hazirlik hz = hazirlik(d.path(), l);
        BankaHesabi ana, ek;
        ana.kod = QStringLiteral("102.01.001");
        ana.iban = QStringLiteral("TR000006400000000000000001");
        ek.kod = QStringLiteral("102.01.002");
        ek.ad = QStringLiteral("Ek Banka");
        // In a Turkish IBAN the five digits after the check digits are the bank code, here 00010,
        // which is what ties "BANKA 0010" in the archived descriptions to this account.
        ek.iban = QStringLiteral("TR000001000123456789012345");
        hz.hesaplar = {ana, ek};
        // The codes are derived from the account list, so the list has to be filled first;
        // banka_kod tells which of the accounts is the statement's own.
        hz.kodlar = banka_kodu_kimlikleri(hz.hesaplar, hz.banka_kod);
        const auto toplam = arsiv_hesap_toplamlari(hz);
        // The totals carry these outflows as positive amounts: the archived -5,000 TL appears as
        // 5,000 under the other bank account, and the 1,000 TL of rent stays apart.
        QCOMPARE(toplam.value("2026-01").value("102.01.002"), 5000.0);
        QCOMPARE(toplam.value("2026-01").value("770.01"), 1000.0);
        const QList<Bulgu> B = turden(gozden_gecir(hz), "donem");
        QCOMPARE(B.size(), 1);
        QCOMPARE(B[0].seviye, UYARI);
        QVERIFY(B[0].metin.startsWith(QStringLiteral("770.01 KIRA GIDERI: NİSAN ayında 6.000,00 TL — önceki dönem(ler) "
                                                     "1.000,00 TL (6 kat).")));
    }

    // Archive records that cannot be decided again are counted and reported, not dropped
    // silently (and do not pass for "no earlier period").
    void arsiv_karara_baglanamayan() {
        // The damaged records are written straight into the archive's JSON, since a movement
        // passed through arsive_ekle could not hold a text as its amount or a bare number as a
        // record.
        QTemporaryDir d;
        const HareketListesi l{H(QDate(2026, 4, 3), -100, "770.01")};
        const Hazirlik hz = hazirlik(d.path(), l);
        arsive_ekle(d.path(), hz.banka_kod, QStringLiteral("nisan_ekstre.xlsx"), l);
        const QString yol = hareket_arsivi_yolu(d.path());
        Json arsiv = json_oku(yol);
        // A reference into the parsed archive, so the records added through it are part of what is
        // written back below.
        Json& kayitlar = arsiv["hesaplar"]["102.01.001"]["hareketler"];
        kayitlar.push_back(Json{{"t", "2026-03-05"}, {"tu", "bin"}, {"a", "KIRA MART"}, {"k", "mart.xlsx"}});
        kayitlar.push_back(Json{{"tu", -50.0}, {"a", "TARIHSIZ"}, {"k", "mart.xlsx"}});
        kayitlar.push_back(Json{{"t", "2026-03-07"}, {"tu", 0.0}, {"a", "SIFIR"}, {"k", "mart.xlsx"}});  // nothing to decide
        kayitlar.push_back(42);
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(altyapi::json_metni(arsiv, 1));
        // Closing flushes the file; the totals below are read from disk and would otherwise miss
        // the added records.
        f.close();
        QStringList baglanamayan;
        // Empty although the archive holds April's payment: the statement under review is not its
        // own history, and none of the added records yields an amount.
        QVERIFY(arsiv_hesap_toplamlari(hz, &baglanamayan).isEmpty());
        // The lines follow the archive's order. A missing date shows as "?", and the bare 42,
        // which has no fields at all, is reported with an empty description and its own reason.
        QCOMPARE(baglanamayan, (QStringList{"2026-03-05 | KIRA MART | tarih ya da tutar okunamadı",
                                            "? | TARIHSIZ | tarih ya da tutar okunamadı",
                                            "? |  | kayıt okunamadı"}));
        const QList<Bulgu> B = turden(gozden_gecir(hz), "donem");
        QCOMPARE(B.size(), 1);
        QCOMPARE(B[0].seviye, BILGI);
        QCOMPARE(B[0].hedef, QStringLiteral("denetim"));
        QCOMPARE(B[0].metin, QStringLiteral("Dönem karşılaştırması eksik: hareket arşivindeki 3 kayıt bugünkü kurallarla "
                                            "yeniden karara bağlanamadı — önceki ay toplamlarına girmedi."));
        QCOMPARE(B[0].satirlar, baglanamayan);
    }

    // With five payments of 100 and one of 5,000 the median stays 100 TL, so the limit is 1,000
    // and the large one stands out at 50 times. An average would already be pulled up to about 917
    // TL by that same payment.
    void aykiri_tutar() {
        QTemporaryDir d;
        HareketListesi l;
        for (int i = 1; i <= 5; ++i) l << H(QDate(2026, 4, i), -100, "760.01", QStringLiteral("REKLAM %1").arg(i));
        l << H(QDate(2026, 4, 20), -5000, "760.01", "REKLAM BUYUK");
        l << H(QDate(2026, 4, 21), -50000, "102.01.001", "KENDI HESABI");  // own codes are left out
        const QList<Bulgu> B = turden(gozden_gecir(hazirlik(d.path(), l)), "aykiri");
        QCOMPARE(B.size(), 1);
        QCOMPARE(B[0].metin, QStringLiteral("760.01 PAZARLAMA: 6 kaydın tipik tutarı 100,00 TL (medyan) — 1 kayıt "
                                            "medyanın 10 katını aşıyor, gözden geçirin."));
        QCOMPARE(B[0].satirlar, QStringList{QStringLiteral("20.04.2026 | -5.000,00 | REKLAM BUYUK")});
    }

    // Each month's outflow is 3 × 3,000 + 100 = 9,100 TL, so every 3,000 TL payment is 33% of it,
    // above the 25% threshold. Measured against both months together it would be about 16% and
    // nothing would be reported, so this also fixes that the share is taken per month.
    void agirlik_en_cok_bes() {
        QTemporaryDir d;
        HareketListesi l;
        for (int ay = 1; ay <= 2; ++ay) {
            for (int i = 1; i <= 3; ++i)
                l << H(QDate(2026, ay, i + 1), -3000, "770.01", QStringLiteral("ODEME %1-%2").arg(ay).arg(i));
            l << H(QDate(2026, ay, 10), -100, "770.01", QStringLiteral("KUCUK"));
        }
        const QList<Bulgu> B = turden(gozden_gecir(hazirlik(d.path(), l)), "agirlik");
        // Six payments qualify, three in each month. Five get a warning of their own, and the
        // sixth entry is an information line that counts the rest, here one.
        QCOMPARE(B.size(), 6);
        for (int i = 0; i < 5; ++i) QCOMPARE(B[i].seviye, UYARI);
        QCOMPARE(B[0].metin, QStringLiteral("02.01.2026 tarihli tek hareket -3.000,00 TL — OCAK ayının çıkış toplamının "
                                            "%33'ü (ODEME 1-1)"));
        QCOMPARE(B[5].seviye, BILGI);
        QCOMPARE(B[5].metin,
                 QStringLiteral("… ve 1 benzer ağırlık uyarısı daha (eşik: denetim.aykirilik.tek_hareket_orani)"));
    }

    // A payment returned on the same day for the same amount cancels out and must not be reported
    // as dominating its month, in either direction. The small movements around it give the month
    // ordinary traffic on both sides.
    void agirlik_ters_kayit_sayilmaz() {
        QTemporaryDir d;
        HareketListesi l{H(QDate(2026, 4, 5), -5000, "770.01", "HATALI ODEME"),
                         H(QDate(2026, 4, 5), 5000, "770.01", "HATALI ODEME IADE")};
        for (int i = 1; i <= 3; ++i) {
            l << H(QDate(2026, 4, 10 + i), -100, "760.01", QStringLiteral("GIDER %1").arg(i));
            l << H(QDate(2026, 4, 20 + i), 100, "760.01", QStringLiteral("GELIR %1").arg(i));
        }
        QVERIFY(turden(gozden_gecir(hazirlik(d.path(), l)), "agirlik").isEmpty());
        // Without the reversal the payment dominates its month's outflows.
        l[1].tutar = 4000;
        // At 4,000 TL the second movement no longer mirrors the first, so both count: 5,000 of
        // 5,300 TL going out and 4,000 of 4,300 TL coming in, one finding for each direction.
        QCOMPARE(turden(gozden_gecir(hazirlik(d.path(), l)), "agirlik").size(), 2);
    }

    void mukerrer_data() {
        QTest::addColumn<double>("tutar");
        QTest::addColumn<bool>("grup");
        QTest::newRow("1500") << -1500.0 << true;
        // The same repetition at 500 TL lies below the small-amount threshold of 1,000 TL and is
        // not reported.
        QTest::newRow("kucuk tutar") << -500.0 << false;
    }
    void mukerrer() {
        QFETCH(double, tutar);
        QFETCH(bool, grup);
        QTemporaryDir d;
        // The first two differ just in the number at the end of the description, which the
        // comparison ignores. The third has the same core and amount but falls on the next day, so
        // it stays out of the group.
        const HareketListesi l{H(QDate(2026, 4, 3), tutar, "770.01", "SERI ODEME 20260403"),
                               H(QDate(2026, 4, 3), tutar, "770.01", "SERI ODEME 20260404"),
                               H(QDate(2026, 4, 4), tutar, "770.01", "SERI ODEME")};
        const QList<Bulgu> B = turden(gozden_gecir(hazirlik(d.path(), l)), "mukerrer");
        QCOMPARE(B.size(), grup ? 1 : 0);
        if (!grup) return;
        QVERIFY(B[0].metin.startsWith(QStringLiteral("Aynı gün · aynı tutar · aynı açıklama çekirdeğiyle tekrarlanan 1 "
                                                     "grup var — mükerrer OLABİLİR")));
        // One line per group, with the count of 2 and the description of the group's first
        // movement as it was written.
        QCOMPARE(B[0].satirlar, QStringList{QStringLiteral("03.04.2026 | -1.500,00 TL × 2 | SERI ODEME 20260403")});
    }

    void yon_secimi() {
        QTemporaryDir d;
        HareketListesi l{H(QDate(2026, 4, 3), -10, "320.01", "A"), H(QDate(2026, 4, 4), -15, "320.01", "B"),
                         H(QDate(2026, 4, 5), 30, "120.01", "C")};
        // The direction rule is recognised from the rule text, so these three get it; the movement
        // added after the loop has none and must not be counted.
        for (Hareket& h : l) h.kural = QStringLiteral("K1 cari (X · yön: çıkış)");
        l << H(QDate(2026, 4, 6), 1, "770.01");
        const QList<Bulgu> B = turden(gozden_gecir(hazirlik(d.path(), l)), "yon");
        QCOMPARE(B.size(), 1);
        QVERIFY(B[0].metin.startsWith(QStringLiteral("3 hareketin carisi YÖN kuralıyla seçildi (2 hesap)")));
        // Accounts in code order; a code missing from the chart leaves its name empty.
        QCOMPARE(B[0].satirlar, (QStringList{"120.01  | 1 hareket | 30,00 TL", "320.01  | 2 hareket | -25,00 TL"}));
    }

    // Checks the writer alone: the findings are put into D by hand instead of coming from
    // gozden_gecir, and the file is compared whole, so any change to the header or to the line
    // format shows here.
    void dosya() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        const HareketListesi l{H(QDate(2026, 4, 3), -100, "770.01")};
        Json kural = ana_kural();
        Denetim D;
        // Nothing written without written movements.
        QCOMPARE(gozden_gecirme_yaz(D, f.dizin(), "ORNEK", {}, kural, std::nullopt), QString());
        // Header lines only.
        const QString yol = gozden_gecirme_yaz(D, f.dizin(), "ORNEK", l, kural, DonemBilgi{});
        QCOMPARE(yol, f.dizin() + "/Fis_Raporu/ORNEK_banka_gozden_gecirme_2026-04.md");
        QFile dosya(yol);
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        const QString bas = QStringLiteral(
            "# ORNEK — Gözden Geçirme\n\nDenetimin akıl süzgeci: 30+ deterministik kontrolün üstüne 'bak buna' diyen "
            "taramalar.\nHiçbir bulgu dosyayı geçersiz saymaz, hiçbir dosya değiştirilmez.\nEşikler: "
            "`Kurallar/banka_aktarim_genel_kurallar.json` → `denetim.aykirilik` (firma dosyası ezebilir).\n\n");
        QCOMPARE(QString::fromUtf8(dosya.readAll()), bas);
        dosya.close();
        // Findings with their badges and at most ten detail lines; an extra account's suffix.
        QStringList on_bir;
        for (int i = 0; i < 11; ++i) on_bir << QString::number(i);
        // The findings are written in the order given, not sorted by level, and each level has its
        // own badge.
        D.gozden_gecirme = {Bulgu{"gecici", UYARI, "U", on_bir}, Bulgu{"temiz", OK, "T"}, Bulgu{"donem", BILGI, "B"}};
        // With a suffix set for the account, the file name ends in the account's code, 102.01.001,
        // not in the "E" itself; two accounts of a company therefore do not overwrite each other's
        // review.
        kural["ayarlar"]["fis_eki"] = "E";
        DonemBilgi kismi;
        // A partial period puts the day, 2026-04-03, in the name instead of the month, which keeps
        // it apart from the review of the whole month.
        kismi.kismi = true;
        const QString yol2 = gozden_gecirme_yaz(D, f.dizin(), "ORNEK", l, kural, kismi);
        QCOMPARE(yol2, f.dizin() + "/Fis_Raporu/ORNEK_banka_gozden_gecirme_2026-04-03__102.01.001.md");
        QFile dosya2(yol2);
        QVERIFY(dosya2.open(QIODevice::ReadOnly));
        QString beklenen = bas + QStringLiteral("- ⚠️ U\n");
        // Eleven lines went in and ten are expected; the last one, "10", is dropped without a line
        // saying so.
        for (int i = 0; i < 10; ++i) beklenen += QStringLiteral("    - %1\n").arg(i);
        beklenen += QStringLiteral("- ✅ T\n- ℹ️ B\n");
        QCOMPARE(QString::fromUtf8(dosya2.readAll()), beklenen);
    }
};

// Runs on QCoreApplication, so the tests need no display; code that needs QGuiApplication or
// widgets cannot be tested here.
QTEST_GUILESS_MAIN(TstGozdenGecirme)
#include "tst_gozden_gecirme.moc"
