/*
 * Checks how movements get document and voucher numbers, how many lines a movement takes and how a
 * long voucher is split. Most numbering tests build bare movements from ISO dates, let
 * evrak_no_ata number them by day and then pass the same list to fis_no_ata, which writes voucher
 * numbers into it and returns a tally. The split tests set voucher numbers by hand, since fis_bol
 * works on movements that already carry them.
 */
#include "Banka_Aktarim/numara.h"

#include <QtTest>

using namespace banka_aktarim;

namespace {
Json js(const char* t) { return Json::parse(t); }
// The amount is the same for each movement, and numbers and description stay unset, so a test
// shows the effect of the dates alone.
HareketListesi hareketler(const QStringList& gunler) {
    HareketListesi l;
    for (const QString& g : gunler) {
        Hareket h;
        h.tarih = gun_tarihi(QDate::fromString(g, Qt::ISODate));
        h.tutar = -10;
        l << h;
    }
    return l;
}
QStringList alan(const HareketListesi& l, QString Hareket::*a) {
    QStringList s;
    for (const Hareket& h : l) s << h.*a;
    return s;
}
} // namespace

class TstNumara : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void evrak_numaralari() {
        auto l = hareketler({"2026-04-10", "2026-04-10", "2026-04-11"});
        evrak_no_ata(l, Json());
        QCOMPARE(alan(l, &Hareket::evrak_no), (QStringList{"20260410-0001", "20260410-0002", "20260411-0001"}));
        // Without the daily reset the counter runs on, so the third movement gets 0003 while its
        // prefix still follows its own date. The call also replaces the numbers given above.
        evrak_no_ata(l, js(R"({"sira_gunluk_sifirlanir":false})"));
        QCOMPARE(alan(l, &Hareket::evrak_no), (QStringList{"20260410-0001", "20260410-0002", "20260411-0003"}));
        // A day that comes back after another one goes on counting where it stopped.
        auto geri = hareketler({"2026-04-10", "2026-04-11", "2026-04-10", "2026-04-10"});
        evrak_no_ata(geri, Json());
        QCOMPARE(alan(geri, &Hareket::evrak_no),
                 (QStringList{"20260410-0001", "20260411-0001", "20260410-0002", "20260410-0003"}));
        // The width in {sira:3d} pads with spaces, not zeros: 1 becomes two spaces and a 1.
        evrak_no_ata(l, js(R"({"format":"E{sira:3d}/{yyyyaagg}"})"));
        QCOMPARE(l[0].evrak_no, QStringLiteral("E  1/20260410"));
        QVERIFY_THROWS_EXCEPTION(altyapi::MotorDurdu, evrak_no_ata(l, js(R"({"format":"{gun}-{sira}"})")));
    }

    void fis_numaralari_data() {
        QTest::addColumn<QStringList>("gunler");
        QTest::addColumn<QString>("ayar");
        QTest::addColumn<QStringList>("beklenen");
        // By default a month shares one voucher number, the date of its last movement as ddMMyyyy:
        // 3 and 28 April both give 28042026.
        QTest::newRow("ay son hareket") << QStringList{"2026-04-03", "2026-04-28"} << "{}"
                                        << QStringList{"28042026", "28042026"};
        QTest::newRow("takvim ay sonu") << QStringList{"2026-04-03", "2026-04-28"}
                                        << R"({"ay_referans_gunu":"takvim_ay_sonu"})"
                                        << QStringList{"30042026", "30042026"};
        QTest::newRow("aralik ay sonu") << QStringList{"2025-12-05"} << R"({"ay_referans_gunu":"takvim_ay_sonu"})"
                                        << QStringList{"31122025"};
        QTest::newRow("iki ay") << QStringList{"2026-04-03", "2026-05-02", "2026-05-20"} << "{}"
                                << QStringList{"03042026", "20052026", "20052026"};
        // A month whose movements come back after another month's: one voucher, dated by its
        // last movement wherever that stands.
        QTest::newRow("ay geri doner") << QStringList{"2026-04-03", "2026-05-02", "2026-04-28", "2026-05-20", "2026-04-05"}
                                       << "{}"
                                       << QStringList{"05042026", "20052026", "05042026", "20052026", "05042026"};
        // Scope ekstre joins the two-digit months of the statement: 04, 05 and 06 make 040506.
        QTest::newRow("ekstre") << QStringList{"2026-04-03", "2026-05-02", "2026-06-20"} << R"({"kapsam":"ekstre"})"
                                << QStringList{"040506", "040506", "040506"};
        // The months stay in time order over the new year, so December before January gives 1201,
        // not 0112.
        QTest::newRow("ekstre yil donumu") << QStringList{"2025-12-03", "2026-01-02"} << R"({"kapsam":"ekstre"})"
                                           << QStringList{"1201", "1201"};
        QTest::newRow("hareket") << QStringList{"2026-04-10", "2026-04-10"} << R"({"kapsam":"hareket"})"
                                 << QStringList{"20260410-0001", "20260410-0002"};
        QTest::newRow("ay bicimi") << QStringList{"2026-04-03"} << R"({"ay_format":"{yil}{ay}-{yy}/{yyyyaagg}"})"
                                   << QStringList{"202604-26/20260403"};
    }
    void fis_numaralari() {
        QFETCH(QStringList, gunler);
        QFETCH(QString, ayar);
        QFETCH(QStringList, beklenen);
        auto l = hareketler(gunler);
        // Document numbers come first: with scope hareket the expected voucher numbers equal them.
        evrak_no_ata(l, Json());
        const NumaraKaydi k = fis_no_ata(l, Json::parse(ayar.toStdString()));
        QCOMPARE(alan(l, &Hareket::fis_no), beklenen);
        // Counts movements, not vouchers: two April movements under one number still give 2.
        QCOMPARE(k.uretilen, gunler.size());
        QCOMPARE(k.ekstre, 0);
        // Leaves the first occurrence of each number, so fis_nolar is expected in order of first
        // appearance: 05042026, 20052026 for the month that comes back.
        beklenen.removeDuplicates();
        QCOMPARE(k.fis_nolar, beklenen);
        // The same statement numbered twice gives identical numbers.
        auto l2 = hareketler(gunler);
        evrak_no_ata(l2, Json());
        fis_no_ata(l2, Json::parse(ayar.toStdString()));
        QCOMPARE(alan(l2, &Hareket::fis_no), alan(l, &Hareket::fis_no));
    }

    void gruplar_ve_referans() {
        auto l = hareketler({"2026-04-03", "2026-04-28"});
        evrak_no_ata(l, Json());
        const auto k = fis_no_ata(l, Json());
        QCOMPARE(k.kapsam, QStringLiteral("ay"));
        QCOMPARE(l[0].fis_grup, QStringLiteral("2026-04"));
        QCOMPARE(l[0].fis_referans->date(), QDate(2026, 4, 28));
        QVERIFY_THROWS_EXCEPTION(altyapi::MotorDurdu, fis_no_ata(l, js(R"({"kapsam":"yil"})")));
        QVERIFY_THROWS_EXCEPTION(altyapi::MotorDurdu, fis_no_ata(l, js(R"({"ay_format":"{gun}"})")));
    }

    void aciklamadan_numara() {
        auto l = hareketler({"2026-04-03", "2026-04-10", "2026-04-28"});
        l[1].aciklama = QStringLiteral("Tahsilat fis no:   123 ek bilgi");
        evrak_no_ata(l, Json());
        // The capture group supplies the voucher number. The pattern is in capitals and the text
        // is not, so the match ignores case; \s* takes the three spaces. The other two movements
        // still get the April number.
        const auto k = fis_no_ata(l, js("{\"ekstre_desenleri\":[\"FIS NO:\\\\s*(\\\\d+)\"]}"));
        QCOMPARE(alan(l, &Hareket::fis_no), (QStringList{"28042026", "123", "28042026"}));
        QCOMPARE(k.ekstre, 1);
        QCOMPARE(k.uretilen, 2);
        QCOMPARE(k.fis_nolar, (QStringList{"28042026", "123"}));
        QVERIFY_THROWS_EXCEPTION(altyapi::MotorDurdu, fis_no_ata(l, js("{\"ekstre_desenleri\":[\"(abc\"]}")));
    }

    void ay_sonu() {
        QCOMPARE(_ay_sonu(QDate(2026, 2, 10)), QDate(2026, 2, 28));
        QCOMPARE(_ay_sonu(QDate(2024, 2, 1)), QDate(2024, 2, 29));
        QCOMPARE(_ay_sonu(QDate(2026, 12, 1)), QDate(2026, 12, 31));
    }

    void satir_sayisi() {
        Hareket h;
        h.tutar = -500;
        // Unsplit, a movement takes two lines. Split, it takes the counter line plus one line for
        // each part that changed, d_bak and d_ek: no change leaves 1, -200 and -300 make 3.
        QCOMPARE(hareket_satir_sayisi(h, false), 2);
        QCOMPARE(hareket_satir_sayisi(h, true), 1);
        h.d_bak = -200;
        h.d_ek = -300;
        QCOMPARE(hareket_satir_sayisi(h, true), 3);
        h.virman = true;
        QCOMPARE(hareket_satir_sayisi(h, true), 2);
        // An amount of 0.004 counts as no change, so d_ek adds no line.
        h.d_ek = 0.004;
        QCOMPARE(hareket_satir_sayisi(h, true), 1);
        // A zero amount that only moves the overdraft writes no 0/0 counter line.
        Hareket sifir;
        sifir.d_bak = 150;
        sifir.d_ek = -150.0 + 0.01;
        QCOMPARE(hareket_satir_sayisi(sifir, true), 2);
        QVERIFY(!karsi_satiri_var_mi(sifir, true));
        QVERIFY(karsi_satiri_var_mi(sifir, false));
    }

    void bolme() {
        HareketListesi l;
        for (int i = 0; i < 200; ++i) {
            Hareket h;
            h.fis_no = QStringLiteral("30042026");
            l << h;
        }
        // mid() gives a separate list, so l keeps all its 400 lines for the split below.
        auto l390 = l.mid(0, 195);
        QVERIFY(fis_bol(l390, false).isEmpty());  // exactly 390 lines: not split
        QCOMPARE(l390.last().fis_no, QStringLiteral("30042026"));
        const auto b = fis_bol(l, false);
        QCOMPARE(b.value("30042026"), 2);
        // Movement 195 of 200 (index 194) fills part one to 195 x 2 = 390 lines; the next one
        // opens part two.
        QCOMPARE(l[194].fis_no, QStringLiteral("30042026-1"));
        QCOMPARE(l[195].fis_no, QStringLiteral("30042026-2"));
        QCOMPARE(l[199].fis_no, QStringLiteral("30042026-2"));
        // No limit, zero or negative: no split.
        auto k = l;
        // The split above has already added suffixes, so the copy gets one common number again;
        // its 400 lines would pass the default limit.
        for (auto& h : k) h.fis_no = "X";
        QVERIFY(fis_bol(k, false, std::nullopt).isEmpty());
        QVERIFY(fis_bol(k, false, 0).isEmpty());
        QVERIFY(fis_bol(k, false, -5).isEmpty());
        // With the split on, a 3-line movement arriving at 389 opens the next part.
        HareketListesi e;
        for (int i = 0; i < 389; ++i) {
            Hareket h;
            h.fis_no = "F";
            h.tutar = -1;
            e << h;  // 1 line each (no balance or overdraft change)
        }
        Hareket uc;
        uc.fis_no = "F";
        uc.tutar = 15;
        uc.d_bak = 10;
        uc.d_ek = 5;
        // 389 + 3 = 392 passes 390, and since a movement is not cut, the whole of it goes to F-2.
        e << uc;
        const auto be = fis_bol(e, true);
        QCOMPARE(be.value("F"), 2);
        QCOMPARE(e[388].fis_no, QStringLiteral("F-1"));
        QCOMPARE(e[389].fis_no, QStringLiteral("F-2"));
        // One movement above the limit stays in its part.
        HareketListesi t{uc};
        // Three lines against a limit of 2: the count is 1, yet the number still gets the suffix
        // -1.
        QCOMPARE(fis_bol(t, true, 2).value("F"), 1);
        QCOMPARE(t[0].fis_no, QStringLiteral("F-1"));
    }
};

QTEST_GUILESS_MAIN(TstNumara)
#include "tst_numara.moc"
