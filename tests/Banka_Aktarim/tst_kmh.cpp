/*
 * Checks the overdraft (KMH) logic in two halves: finding usage and debt in a list of movements,
 * and writing the voucher for it. The analysis tests build their movements from day, amount,
 * balance and extra-account value. The voucher tests fill the daily totals of a MutabakatKaydi by
 * hand, so they do not depend on the analysis; kmh_fisi_uret then writes the workbook and records
 * path, numbers and warnings in the same record. The workbook is read back from disk to compare
 * its cells.
 */
#include "Altyapi/motor_durdu.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Banka_Aktarim/kmh.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"

#include <QDir>
#include <QtTest>

using namespace banka_aktarim;
using test_destek::FirmaKurucu;

namespace {

struct H {
    QDate gun;
    double tutar, bakiye, ek;
};

// Keeps the given order, which matters because changes are measured from one movement to the next.
// The description is the same on each row, so only dates and figures can influence a result.
HareketListesi hareketler(const QList<H>& l) {
    HareketListesi s;
    for (const H& h : l) {
        Hareket x;
        x.tarih = gun_tarihi(h.gun);
        x.tutar = h.tutar;
        x.bakiye = h.bakiye;
        x.ek = h.ek;
        x.aciklama = QStringLiteral("HAREKET");
        s.append(x);
    }
    return s;
}

HesapPlani plan(const QStringList& kodlar) {
    HesapPlani p;
    // The name is built from the code, so a test can tell which account a name was looked up for.
    for (const QString& k : kodlar) p.ekle(k, "HESAP " + k);
    return p;
}

// Returns the stop message, or an empty string if the call went through. Other exceptions are not
// caught and fail the test.
QString durus(const std::function<void()>& f) {
    try {
        f();
    } catch (const altyapi::MotorDurdu& d) {
        return d.cumle();
    }
    return {};
}

// Rows of the written voucher from row 2: (Fiş No, Fiş Tarihi, Fiş Açıklama, Hesap, Evrak No,
// Evrak Tarihi, Detay, Borç, Alacak, Belge Türü).
QList<QStringList> fis_satirlari(const QString& yol) {
    // A workbook that cannot be opened gives an empty list, so callers should check the size
    // before they index into it.
    QList<QStringList> l;
    auto k = altyapi::XlsxKitap::ac(yol);
    if (!k) return l;
    auto s = k->etkin();
    if (!s) return l;
    for (int r = 1; r < s->satir_sayisi(); ++r) {
        QStringList x;
        // Cell column 9 is left out, so index 9 of a returned row is column 10, the document type;
        // debit is index 7 and credit index 8.
        for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}) x << s->hucre(r, c).yazi();
        l << x;
    }
    return l;
}

} // namespace

class TstKmh : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kullanim_testi_data() {
        QTest::addColumn<QList<double>>("bakiye");
        QTest::addColumn<QList<double>>("ek");
        QTest::addColumn<bool>("var");
        QTest::newRow("hep sifir") << QList<double>{0, 0} << QList<double>{0, 0} << false;
        // One kuruş below zero already counts as usage, while -0.004 in the last row is rounding
        // noise and does not.
        QTest::newRow("tek -0,01 bakiye") << QList<double>{5, -0.01} << QList<double>{0, 0} << true;
        QTest::newRow("ek hesap") << QList<double>{0, 0} << QList<double>{0, -100} << true;
        QTest::newRow("esik alti") << QList<double>{-0.004, 1} << QList<double>{0.005, 0} << false;
    }
    void kullanim_testi() {
        QFETCH(QList<double>, bakiye);
        QFETCH(QList<double>, ek);
        QFETCH(bool, var);
        QList<H> l;
        // Each movement gets its own day from 1 April on. The loop runs over bakiye, so ek needs
        // at least as many values.
        for (int i = 0; i < bakiye.size(); ++i) l.append(H{QDate(2026, 4, 1 + i), 1.0, bakiye[i], ek[i]});
        QCOMPARE(kmh_kullanildi(hareketler(l)), var);
    }

    void ek_hesap_sutunu() {
        // -1.000 -> -1.500 on 5 April (500 usage), -1.200 the next day (300 repayment).
        auto l = hareketler({{QDate(2026, 4, 5), -200, 0, -1000}, {QDate(2026, 4, 5), -500, 0, -1500},
                             {QDate(2026, 4, 6), 300, 0, -1200}});
        // The analysis also writes into the list: d_ek of each movement is filled here and checked
        // below.
        const KmhAnalizi a = kmh_analizi(l);
        QVERIFY(a.var);
        QCOMPARE(l[0].d_ek, 0.0);  // no earlier value: the first change is zero
        QCOMPARE(l[1].d_ek, -500.0);
        QCOMPARE(a.gunluk.size(), 2);
        // The figures of a day are usage, repayment and closing, in that order. Only the change
        // from -1000 to -1500 counts, so the day has 500 and not 1500.
        QCOMPARE(a.gunluk[0], (KmhGunu{QDate(2026, 4, 5), 500, 0, 0}));
        QCOMPARE(a.gunluk[1], (KmhGunu{QDate(2026, 4, 6), 0, 300, 0}));
        QCOMPARE(a.kullanim, 500.0);
        QCOMPARE(a.tahsilat, 300.0);
        QCOMPARE(a.kapama, 0.0);
        QCOMPARE(a.borc_ilk, 1000.0);  // the first movement already shows debt: no usage on it
        QCOMPARE(a.borc_son, 1200.0);
        // The balance before the first movement: 0 after an amount of -200 means it was 200.
        QCOMPARE(a.acilis_bak, 200.0);
        // The totals must explain the change in debt: 500 - 300 - 0 = 200 = 1200 - 1000.
        QCOMPARE(a.kullanim - a.tahsilat - a.kapama, a.borc_son - a.borc_ilk);
    }

    void negatif_bakiye() {
        // 100 -> -250 (usage 250) -> -50 (closing 200) -> 400 (closing 50).
        auto l = hareketler({{QDate(2026, 4, 1), 100, 100, 0}, {QDate(2026, 4, 2), -350, -250, 0},
                             {QDate(2026, 4, 3), 200, -50, 0}, {QDate(2026, 4, 4), 450, 400, 0}});
        const KmhAnalizi a = kmh_analizi(l);
        // Of the 350 paid out, 100 was the account's own money, so only the part below zero is
        // usage. In the same way, only 50 of the final 450 closes debt.
        QCOMPARE(a.kullanim, 250.0);
        QCOMPARE(a.kapama, 250.0);
        QCOMPARE(a.tahsilat, 0.0);
        // 1 April stays above zero and gets no entry, so index 1 is 3 April.
        QCOMPARE(a.gunluk.size(), 3);
        QCOMPARE(a.gunluk[1], (KmhGunu{QDate(2026, 4, 3), 0, 0, 200}));
        QCOMPARE(a.borc_ilk, 0.0);
        QCOMPARE(a.borc_son, 0.0);
        // -0.0 compares equal to 0.0, so the check above cannot see a negative zero; the sign has
        // to be tested by itself.
        QVERIFY(!std::signbit(a.borc_son));
        // A negative opening balance is debt before the first movement.
        auto b = hareketler({{QDate(2026, 4, 1), 100, -700, 0}});
        const KmhAnalizi ab = kmh_analizi(b);
        // The opening balance is -700 - 100 = -800, and the 100 paid in closes part of it.
        QCOMPARE(ab.borc_ilk, 800.0);
        QCOMPARE(ab.kapama, 100.0);
    }

    void fis_uretimi() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "KMHFIS");
        Json kural = FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR", "320.99", "KMHFIS");
        // The spaces must be trimmed: the numbers below end in "-77".
        kural["ayarlar"]["kmh_fis_eki"] = "  77 ";
        // Usage and closing on 15 April, usage in May; the last movements with money fall
        // on 30 April and 31 May; a zero movement on 30 May is no reference.
        const HareketListesi l = hareketler({{QDate(2026, 4, 15), -10, 0, 0}, {QDate(2026, 4, 30), 5, 0, 0},
                                             {QDate(2026, 5, 3), -1, 0, 0}, {QDate(2026, 5, 31), 1, 0, 0}});
        MutabakatKaydi M;
        M.firma = "KMHFIS";
        M.dizin = f.dizin();
        M.donem = "2026-04_2026-05";
        // These totals are not derived from the movements in l, whose amounts differ; l only
        // supplies the reference date of each month.
        M.kmh_gunluk = {{QDate(2026, 4, 15), 120.5, 0, 20}, {QDate(2026, 4, 20), 0, 50, 0}, {QDate(2026, 5, 3), 30, 0, 0}};
        const QString yol = kmh_fisi_uret(M, kural, plan({"102.01.001", "300.01.001", "320.99"}), l);
        QCOMPARE(QFileInfo(yol).fileName(), QStringLiteral("KMHFIS_kmh_aktarim_2026-04_2026-05.xlsx"));
        QCOMPARE(QFileInfo(yol).dir().dirName(), QStringLiteral("Fis_Raporu"));
        QCOMPARE(M.kmh_fis_yolu, yol);
        // One voucher per month, numbered by the day, month and year of its reference date plus
        // the suffix: 30 April gives 30042026-77.
        QCOMPARE(M.kmh_fis_nolar, (QStringList{"30042026-77", "31052026-77"}));
        QCOMPARE(M.kmh_hesap, QStringLiteral("300.01.001"));
        QCOMPARE(M.kmh_hesap_adi, QStringLiteral("HESAP 300.01.001"));
        // Days are counted, not bookings: 15 April has both a usage and a closing but counts once.
        QCOMPARE(M.kmh_kayit_sayisi, 2);  // the repayment-only day is left out
        QVERIFY(M.uyarilar.isEmpty());

        const QList<QStringList> s = fis_satirlari(yol);
        // Three bookings of two rows each: usage and closing on 15 April, usage on 3 May.
        QCOMPARE(s.size(), 6);
        // Usage debits the bank account and credits 300.01.001; the closing at s[2] and s[3] has
        // the two accounts the other way round.
        QCOMPARE(s[0], (QStringList{"30042026-77", "2026-04-30", "NİSAN KMH KULLANIMLARI", "102.01.001",
                                    "20260415-0001-77", "2026-04-15", "KMH (EK HESAP) KULLANIMI", "120.5", "0", "BN"}));
        QCOMPARE(s[1][3], QStringLiteral("300.01.001"));
        QCOMPARE(s[1][8], QStringLiteral("120.5"));
        QCOMPARE(s[2], (QStringList{"30042026-77", "2026-04-30", "NİSAN KMH KULLANIMLARI", "300.01.001",
                                    "20260415-0002-77", "2026-04-15", "KMH (EK HESAP) KAPAMA", "20", "0", "BN"}));
        QCOMPARE(s[3][3], QStringLiteral("102.01.001"));
        QCOMPARE(s[3][8], QStringLiteral("20"));
        QCOMPARE(s[4][0], QStringLiteral("31052026-77"));
        QCOMPARE(s[4][2], QStringLiteral("MAYIS KMH KULLANIMLARI"));
        // The document number takes the movement's own day, not the voucher date, and its counter
        // is back at 0001 after 0002 in April.
        QCOMPARE(s[4][4], QStringLiteral("20260503-0001-77"));
    }

    void ek_hesap_eki_ve_kredi_hesabi() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "KMHEK");
        Json kural = FirmaKurucu::ana_kural("102.01.002", "Ek Banka - TR", "320.99", "KMHEK", "16");
        kural["ayarlar"]["ek_hesap_kodu"] = "300.01";  // a heading: the single leaf under 300 is used, with a note
        kural["ayarlar"]["belge_turu"] = "";
        const HareketListesi l = hareketler({{QDate(2026, 4, 10), -10, -10, 0}});
        MutabakatKaydi M;
        M.firma = "KMHEK";
        M.dizin = f.dizin();
        M.donem = "2026-04";
        // The account code goes into the file name after a double underscore, which keeps this
        // voucher apart from one for another account in the same period.
        M.hesap_eki = "102.01.002";
        M.kmh_gunluk = {{QDate(2026, 4, 10), 10, 0, 0}};
        const HesapPlani p = plan({"102.01.002", "300.01", "300.01.001"});
        const QString yol = kmh_fisi_uret(M, kural, p, l);
        QCOMPARE(QFileInfo(yol).fileName(), QStringLiteral("KMHEK_kmh_aktarim_2026-04__102.01.002.xlsx"));
        // The "16" given to ana_kural returns in the suffix, here as "16-99".
        QCOMPARE(M.kmh_fis_nolar, QStringList{"10042026-16-99"});
        QCOMPARE(M.uyarilar.size(), 1);
        QVERIFY(M.uyarilar[0].contains("300.01.001"));
        const QList<QStringList> s = fis_satirlari(yol);
        QCOMPARE(s[0][4], QStringLiteral("20260410-0001-16-99"));
        QCOMPARE(s[0][9], QStringLiteral("BN"));
        QCOMPARE(kmh_hesabi_coz(p, "300.01.001").kod, QStringLiteral("300.01.001"));

        // Nothing to book, and two leaves under 300 without a configured account: stops.
        MutabakatKaydi bos = M;
        // A repayment of 40 alone is neither usage nor closing, so nothing is left to write.
        bos.kmh_gunluk = {{QDate(2026, 4, 10), 0, 40, 0}};
        QCOMPARE(durus([&] { kmh_fisi_uret(bos, kural, p, l); }), QStringLiteral("HATA: yazılacak KMH kullanım kaydı yok."));
        // Without the setting the account must come from the plan, and two leaves leave no single
        // answer. The message has to name both and the key that settles it.
        kural["ayarlar"].erase("ek_hesap_kodu");
        const QString d = durus([&] { kmh_fisi_uret(M, kural, plan({"300.01.001", "300.01.002"}), l); });
        QVERIFY(d.contains("300.01.001") && d.contains("300.01.002"));
        QVERIFY(d.contains("ayarlar.ek_hesap_kodu"));
    }
};

QTEST_GUILESS_MAIN(TstKmh)
#include "tst_kmh.moc"
