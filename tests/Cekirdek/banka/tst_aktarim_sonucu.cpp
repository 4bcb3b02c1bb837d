// The bank run's result record: the status band texts of a saved summary and of a run, the
// counts from the last-run entry against the parsed report, balance and row helpers.
#include "Cekirdek/banka/aktarim_sonucu.h"

#include <QtTest>

using namespace cekirdek::banka_akis;
using altyapi::Json;

namespace {

// Makes a report with the given number of passed, warning and failed checks, in that order. Only
// the failed ones carry a detail line.
QList<DenetimSatiri> kontroller(int ok, int uyari, int hata) {
    QList<DenetimSatiri> l;
    for (int i = 0; i < ok; ++i) l.append({QStringLiteral("K%1").arg(i), "OK", "geçti", {}});
    for (int i = 0; i < uyari; ++i) l.append({QStringLiteral("U%1").arg(i), "UYARI", "bak", {}});
    for (int i = 0; i < hata; ++i) l.append({QStringLiteral("H%1").arg(i), "HATA", "kötü", {"a"}});
    return l;
}

// Makes a last-run entry. With nullptr as the date the "tarih" key is left out altogether, which
// is not the same as an empty date in the entry.
Json giris(int hata, int uyari, const char* tarih = "2026-05-02 10:15") {
    Json k = {{"modul", "Banka"}, {"donem", "2026-04"}, {"hata", hata}, {"uyari", uyari}};
    if (tarih) k["tarih"] = tarih;
    return k;
}

} // namespace

// Each test fills the fields of an AktarimSonucu in memory, so the texts and counts are checked
// without a run or a file.
class TstAktarimSonucu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void durum_metni_data() {
        QTest::addColumn<bool>("kayittan");
        QTest::addColumn<Json>("kayit");
        QTest::addColumn<QList<DenetimSatiri>>("denetim");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("hata");
        QTest::addColumn<int>("uyari");
        QTest::addColumn<bool>("ayrisik");

        // The entry is empty but a report exists, so both the counts and the time come from the
        // report: 2 errors and 1 warning out of 3 + 1 + 2 checks.
        QTest::newRow("kayıt 1: rapordan") << true << Json::object() << kontroller(3, 1, 2)
                                           << "RAPORDAN (02.05.2026 10:16) — 2 hata · 1 uyarı. Denetim sekmesinde "
                                              "ayrıntısı var; tazelemek için 'Fişi Yeniden Denetle'."
                                           << 2 << 1 << false;
        QTest::newRow("kayıt 2: hiçbir şey") << true << Json::object() << QList<DenetimSatiri>{}
                                             << "KAYITTAN — üretilmiş dosyanın özeti. Denetim kaydı yok; doğrulamak "
                                                "için 'Fişi Yeniden Denetle'."
                                             << 0 << 0 << false;
        // Entry and report disagree, 1 error against 2. The entry wins for the text and the
        // counts, and the difference shows only in the last column. The text points to the audit
        // tab because there is a report to look at.
        QTest::newRow("kayıt 3: hata, rapor ayrışık")
            << true << giris(1, 0) << kontroller(5, 0, 2)
            << "KAYITTAN (2026-05-02 10:15) — son denetim 1 HATA vermişti — ayrıntısı DENETİM sekmesinde. "
               "Aktarımı Velon'a YÜKLEMEYİN."
            << 1 << 0 << true;
        // With no report there is nothing to differ from, so the last column stays false and the
        // text does not mention the tab.
        QTest::newRow("kayıt 3: hata, rapor yok")
            << true << giris(3, 1) << QList<DenetimSatiri>{}
            << "KAYITTAN (2026-05-02 10:15) — son denetim 3 HATA vermişti. Aktarımı Velon'a YÜKLEMEYİN." << 3 << 1
            << false;
        QTest::newRow("kayıt 4: uyarı") << true << giris(0, 2) << kontroller(4, 2, 0)
                                        << "KAYITTAN (2026-05-02 10:15) — son denetim TEMİZ, 2 uyarı. Doğrulamak için "
                                           "'Fişi Yeniden Denetle'."
                                        << 0 << 2 << false;
        // A difference in warnings alone, 0 against 1, is enough to set the last column. The
        // missing date leaves empty brackets in the text.
        QTest::newRow("kayıt 5: temiz, tarihsiz") << true << giris(0, 0, nullptr) << kontroller(4, 1, 0)
                                                  << "KAYITTAN () — son denetim TEMİZ. Doğrulamak için 'Fişi Yeniden "
                                                     "Denetle'."
                                                  << 0 << 0 << true;
        // For a fresh run the checks themselves count and the entry is ignored: it says 0 errors,
        // the result says 2, and this is not reported as a difference.
        QTest::newRow("koşu 1: hata") << false << giris(0, 0) << kontroller(20, 1, 2)
                                      << "HATA — 2 kontrol başarısız. Aktarımı Velon'a YÜKLEMEYİN." << 2 << 1 << false;
        QTest::newRow("koşu 2: uyarı") << false << Json::object() << kontroller(20, 3, 0)
                                       << "TEMİZ — hata yok, 3 uyarı var." << 0 << 3 << false;
        QTest::newRow("koşu 3: temiz") << false << Json::object() << kontroller(29, 0, 0)
                                       << "TEMİZ — 29 kontrolün tamamı geçti." << 0 << 0 << false;
    }
    void durum_metni() {
        QFETCH(bool, kayittan);
        QFETCH(Json, kayit);
        QFETCH(QList<DenetimSatiri>, denetim);
        QFETCH(QString, metin);
        QFETCH(int, hata);
        QFETCH(int, uyari);
        QFETCH(bool, ayrisik);
        AktarimSonucu S;
        S.kayittan = kayittan;
        S.kayit_denetim = kayit;
        S.denetim = denetim;
        // Set for every row, but shown only where the text is built from the report. It is one
        // minute later than the entry's date, so a mix-up of the two would show.
        S.kayit_rapor_zamani = QStringLiteral("02.05.2026 10:16");
        QCOMPARE(S.durum_metni(), metin);
        QCOMPARE(S.hata_sayisi(), hata);
        QCOMPARE(S.uyari_sayisi(), uyari);
        // Warnings do not matter here: a result with 3 warnings and no error still counts as
        // clean.
        QCOMPARE(S.temiz(), hata == 0);
        QCOMPARE(S.kayit_rapor_ayrisik(), ayrisik);
        // This counts the checks in the report even where the error and warning counts come from
        // the entry, so it is 0 when there is no report.
        QCOMPARE(S.kontrol_sayisi(), int(denetim.size()));
    }

    void denetim_listeleri() {
        AktarimSonucu S;
        S.denetim = {{"A", "HATA", "", {}}, {"B", "UYARI", "", {}}, {"C", "OK", "", {}}, {"D", "HATA", "", {}},
                     {"E", "BILGI", "", {}}};
        // The lists keep the order of the checks, so D follows A. The "BILGI" check falls into
        // neither list and has no badge.
        QCOMPARE(S.hatalar().size(), 2);
        QCOMPARE(S.hatalar()[1].ad, QStringLiteral("D"));
        QCOMPARE(S.uyarilar().size(), 1);
        QCOMPARE(S.uyarilar()[0].ad, QStringLiteral("B"));
        QCOMPARE(S.denetim[0].rozet(), QStringLiteral("❌"));
        QCOMPARE(S.denetim[1].rozet(), QStringLiteral("⚠️"));
        QCOMPARE(S.denetim[2].rozet(), QStringLiteral("✅"));
        QCOMPARE(S.denetim[4].rozet(), QString());
    }

    void dengede_data() {
        QTest::addColumn<double>("borc");
        QTest::addColumn<double>("alacak");
        QTest::addColumn<bool>("dengede");
        // The two uneven rows put the limit between 0.004 and 0.006. They lean to opposite sides,
        // debit then credit, so the size of the difference counts and not its sign.
        QTest::newRow("0,004") << 100.004 << 100.0 << true;
        QTest::newRow("0,006") << 100.0 << 100.006 << false;
        QTest::newRow("eşit") << 0.0 << 0.0 << true;
    }
    void dengede() {
        QFETCH(double, borc);
        QFETCH(double, alacak);
        QFETCH(bool, dengede);
        AktarimSonucu S;
        S.toplam_borc = borc;
        S.toplam_alacak = alacak;
        QCOMPARE(S.dengede(), dengede);
    }

    void satirlar() {
        // An account missing from the plan is marked in the text itself. The third case has no
        // code at all, and a fixed phrase stands in for it.
        QCOMPARE((KuralSatiri{2, "Kira", "770.01", "", false, false}).hedef_metni(),
                 QStringLiteral("770.01  <<< HESAP PLANINDA YOK"));
        QCOMPARE((KuralSatiri{2, "Kira", "770.01", "KIRA GIDERI", true, false}).hedef_metni(),
                 QStringLiteral("770.01 KIRA GIDERI"));
        QCOMPARE((KuralSatiri{1, "Cari", "", "", true, true}).hedef_metni(), QStringLiteral("(hesap planındaki cari)"));
        // Zero counts as incoming; the smallest negative amount, -0.01, is already outgoing.
        QCOMPARE((BekleyenHareket{{}, "X", 0.0}).yon(), QStringLiteral("giriş"));
        QCOMPARE((BekleyenHareket{{}, "X", -0.01}).yon(), QStringLiteral("çıkış"));
        // 10.105 - 0.1 = 10.005 must come out as 10.01: half a hundredth rounds up. The deviation
        // below follows the same rule, 250.555 becoming 250.56.
        QCOMPARE((HesapOzeti{"1", "A", 10.105, 0.1}).bakiye(), 10.01);
        AktarimSonucu S;
        S.banka_net = 1250.555;
        S.banka_ekstre = 1000.0;
        QCOMPARE(S.banka_sapmasi(), 250.56);
        QCOMPARE(para(1234567.891), QStringLiteral("1.234.567,89"));
        // Nothing above set these fields, so the last two checks pin the defaults: learning is on,
        // and the two optional parts are absent.
        QCOMPARE(S.ogrenme_etkin, true);
        QVERIFY(!S.pos && !S.kmh_mutabakat);
    }
};

QTEST_GUILESS_MAIN(TstAktarimSonucu)
#include "tst_aktarim_sonucu.moc"
