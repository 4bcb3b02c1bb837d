// The robot's command lines as whole argument lists (the executable's prefix and a test's),
// readiness, the background-login test over the in-memory vault, the year of a period, the
// vouchers of a generated file and the send report.
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/velon/kimlik.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "destek/dosya_yardim.h"
#include "gecici_kok.h"

#include <QDir>
#include <QtTest>

using namespace cekirdek;
using Kunyeler = QList<QPair<QString, QString>>;

namespace {

// A voucher workbook: a header row, then (number, date or text) rows.
bool fis_dosyasi_yaz(const QString& yol, const QList<QPair<altyapi::HucreDegeri, altyapi::HucreDegeri>>& satirlar) {
    altyapi::XlsxYazici y;
    const int s = y.sayfa_ekle(QStringLiteral("Sayfa1"));
    y.baslik_yaz(s, 1, {QStringLiteral("Fiş No"), QStringLiteral("Fiş Tarihi"), QStringLiteral("Fiş Açıklama")});
    int r = 2;
    for (const auto& [no, tarih] : satirlar)
        y.satir_yaz(s, r++, {no, tarih, altyapi::HucreDegeri::metin(QStringLiteral("açıklama"))});
    return bool(y.kaydet(yol));
}

altyapi::HucreDegeri m(const char* t) { return altyapi::HucreDegeri::metin(QString::fromUtf8(t)); }
altyapi::HucreDegeri g(int yil, int ay, int gun) { return altyapi::HucreDegeri::tarih(QDate(yil, ay, gun)); }

} // namespace

class TstVelonGonder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { velon_gonder::robot_oneki_ayarla({}); }

    void onek() {
#ifdef Q_OS_WIN
        const QString exe = QDir(paket::KOK()).filePath(QStringLiteral("Kalemto.exe"));
#else
        const QString exe = QDir(paket::KOK()).filePath(QStringLiteral("Kalemto"));
#endif
        QVERIFY(velon_gonder::dondurulmus());
        QCOMPARE(velon_gonder::robot_komutu(), (QStringList{exe, "--velon-gonder"}));
        QCOMPARE(velon_gonder::robot_yolu(), exe);

        velon_gonder::robot_oneki_ayarla({"/yok/sahte", "senaryo"});
        QCOMPARE(velon_gonder::robot_komutu({"--oturum-durumu"}), (QStringList{"/yok/sahte", "senaryo", "--oturum-durumu"}));
        QCOMPARE(velon_gonder::robot_yolu(), QStringLiteral("/yok/sahte"));
        const auto [hazir, sebep] = velon_gonder::robot_hazir();
        QVERIFY(!hazir);
        QCOMPARE(sebep, QStringLiteral("Robot bulunamadı: %1").arg(QDir::toNativeSeparators("/yok/sahte")));

        GeciciKok kok;
        const QString var = kok.yol("robot");
        QVERIFY(test_destek::dosya_yaz(var, "x"));
        velon_gonder::robot_oneki_ayarla({var});
        QCOMPARE(velon_gonder::robot_hazir(), (std::pair<bool, QString>{true, {}}));

        velon_gonder::robot_oneki_ayarla({});
        QCOMPARE(velon_gonder::robot_komutu().first(), exe);
    }

    void komutlar_data() {
        QTest::addColumn<QStringList>("komut");
        QTest::addColumn<QStringList>("beklenen");  // after the prefix
        using namespace velon_gonder;
        QTest::newRow("gönder: her şeyle") << gonder_komutu("/f/a.xlsx", "ÖRNEK A.Ş.", "111", "2026", "42")
                                           << QStringList{"/f/a.xlsx", "--firma", "ÖRNEK A.Ş.", "--bagli", "--sormadan",
                                                          "--vergi-no", "111", "--donem", "2026", "--sirket-id", "42"};
        QTest::newRow("gönder: boşlar yok") << gonder_komutu("/f/a.xlsx", "ÖRNEK", "", "", "")
                                            << QStringList{"/f/a.xlsx", "--firma", "ÖRNEK", "--bagli", "--sormadan"};
        QTest::newRow("gönder: yalnız kimlik") << gonder_komutu("/f/a.xlsx", "ÖRNEK", "", "", "42")
                                               << QStringList{"/f/a.xlsx", "--firma", "ÖRNEK", "--bagli", "--sormadan",
                                                              "--sirket-id", "42"};
        QTest::newRow("rapor: her şeyle")
            << rapor_komutu("muavin", "ÖRNEK", "/t/m.xlsx", "42", {"--hesap-ilk", "102", "--tarih-ilk", "01/01/2026"})
            << QStringList{"--rapor-indir", "muavin", "--hedef", "/t/m.xlsx", "--firma", "ÖRNEK", "--sirket-id", "42",
                           "--hesap-ilk", "102", "--tarih-ilk", "01/01/2026"};
        QTest::newRow("rapor: firmasız") << rapor_komutu("musteri-listesi", "", "/t/l.json")
                                         << QStringList{"--rapor-indir", "musteri-listesi", "--hedef", "/t/l.json"};
        QTest::newRow("oturum aç: elle") << oturum_ac_komutu() << QStringList{"--oturum-ac"};
        QTest::newRow("oturum aç: kimlikle") << oturum_ac_komutu(true)
                                             << QStringList{"--oturum-ac", "--kimlikle", "--captcha-koprusu", "--gizli"};
        QTest::newRow("oturum aç: kimlikle, gizlemeden") << oturum_ac_komutu(true, false)
                                                         << QStringList{"--oturum-ac", "--kimlikle", "--captcha-koprusu"};
        QTest::newRow("oturum aç: göster") << oturum_ac_komutu(true, true, true)
                                           << QStringList{"--oturum-ac", "--kimlikle", "--captcha-koprusu", "--gizli",
                                                          "--pencere-goster"};
        QTest::newRow("oturum aç: elle, göster") << oturum_ac_komutu(false, true, true)
                                                 << QStringList{"--oturum-ac", "--pencere-goster"};
        QTest::newRow("tazele") << oturum_tazele_komutu() << QStringList{"--oturum-tazele"};
        QTest::newRow("gizle") << pencere_gizle_komutu() << QStringList{"--pencere-gizle"};
        QTest::newRow("kapat") << oturum_kapat_komutu() << QStringList{"--oturum-kapat"};
    }
    void komutlar() {
        QFETCH(QStringList, komut);
        QFETCH(QStringList, beklenen);
        QCOMPARE(komut, velon_gonder::robot_komutu() + beklenen);
    }

    void donem_yili_data() {
        QTest::addColumn<QString>("donem");
        QTest::addColumn<QString>("yil");
        QTest::newRow("ay aralığı") << "2026-04_2026-06" << "2026";
        QTest::newRow("boşluklu") << "  2025-12 " << "2025";
        QTest::newRow("boş") << "" << "";
        QTest::newRow("kısa") << "202" << "";
        QTest::newRow("rakam değil") << "20a6-01" << "";
        QTest::newRow("yazı") << "Nisan 2026" << "";
    }
    void donem_yili() {
        QFETCH(QString, donem);
        QFETCH(QString, yil);
        QCOMPARE(velon_gonder::donem_yili(donem), yil);
    }

    void fis_kunyeleri() {
        GeciciKok kok;
        const QString yol = kok.yol("ORNEK_banka_aktarim_2026-04.xlsx");
        QVERIFY(fis_dosyasi_yaz(yol, {{m("300426"), g(2026, 4, 30)},
                                      {m("300426"), g(2026, 4, 30)},  // a voucher's second line
                                      {m("  "), g(2026, 4, 30)},      // no number
                                      {altyapi::HucreDegeri::sayi(310526), m(" 31.05.2026 ")},
                                      {m(" 300626-1 "), altyapi::HucreDegeri()}}));
        QCOMPARE(velon_gonder::fis_kunyeleri(yol),
                 (Kunyeler{{"300426", "30.04.2026"}, {"310526", "31.05.2026"}, {"300626-1", ""}}));

        QVERIFY(test_destek::dosya_yaz(kok.yol("bozuk.xlsx"), "PK bozuk"));
        QCOMPARE(velon_gonder::fis_kunyeleri(kok.yol("bozuk.xlsx")), Kunyeler{});
        QCOMPARE(velon_gonder::fis_kunyeleri(kok.yol("yok.xlsx")), Kunyeler{});
    }

    void gonderim_raporu_data() {
        QTest::addColumn<Kunyeler>("kunyeler");
        QTest::addColumn<QStringList>("nolar");
        QTest::addColumn<QString>("rapor");
        Kunyeler yedi;
        for (int i = 1; i <= 7; ++i) yedi.append({QStringLiteral("%1").arg(i * 100), QStringLiteral("0%1.04.2026").arg(i)});
        QTest::newRow("yedi fiş") << yedi << QStringList{"9"}
                                  << "✔ Velon'a işlendi — 7 fiş: 100 (01.04.2026) · … · 700 (07.04.2026)";
        QTest::newRow("altı fiş, tarihsiz biri")
            << Kunyeler{{"1", "01.04.2026"}, {"2", ""}, {"3", "x"}, {"4", "y"}, {"5", "z"}, {"6", "w"}} << QStringList{}
            << "✔ Velon'a işlendi — 6 fiş: 1 (01.04.2026) · 2 · 3 (x) · 4 (y) · 5 (z) · 6 (w)";
        QTest::newRow("boş numaralar sayılmaz") << Kunyeler{{" ", "01.04.2026"}, {"7", " 02.04.2026 "}} << QStringList{}
                                                << "✔ Velon'a işlendi — 1 fiş: 7 (02.04.2026)";
        QTest::newRow("yalnız Velon numaraları") << Kunyeler{} << QStringList{"11", " ", "12"}
                                                 << "✔ Velon'a işlendi — 2 fiş (Velon no: 11, 12)";
        QTest::newRow("yedi Velon numarası") << Kunyeler{} << QStringList{"1", "2", "3", "4", "5", "6", "7"}
                                             << "✔ Velon'a işlendi — 7 fiş (Velon no: 1 … 7)";
        QTest::newRow("hiçbiri") << Kunyeler{{"", ""}} << QStringList{" "} << "✔ Velon'a işlendi.";
    }
    void gonderim_raporu() {
        QFETCH(Kunyeler, kunyeler);
        QFETCH(QStringList, nolar);
        QFETCH(QString, rapor);
        QCOMPARE(velon_gonder::gonderim_raporu(kunyeler, nolar), rapor);
    }

    void arka_plan_hazir() {
        GeciciKok kok;
        auto kasa_ = std::make_shared<kasa::BellekKasasi>();
        kasa::kasa_kur(kasa_);
        QVERIFY(!velon_gonder::arka_plan_hazir());
        for (const kimlik::Alan& a : kimlik::alanlar(velon_gonder::VELON))
            if (a.zorunlu) QVERIFY(kasa_->yaz(kimlik::hesap_adi(velon_gonder::VELON, a.kod), "12345").tamam());
        QVERIFY(velon_gonder::arka_plan_hazir());
        // A vault that cannot be reached answers no, never a failure.
        kasa_->durum_ayarla(kasa::KasaDurumu::Erisilemez);
        QVERIFY(!velon_gonder::arka_plan_hazir());
        kasa::kasa_kur(nullptr);
    }
};

QTEST_GUILESS_MAIN(TstVelonGonder)
#include "tst_velon_gonder.moc"
