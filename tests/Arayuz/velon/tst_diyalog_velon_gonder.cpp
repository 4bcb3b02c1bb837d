// The first-send dialog against the scripted fake robot, offscreen: one light check at the
// first showing, a send during it, the required customer name, the customer list without a
// session, closing while a job runs, and the door function that callers open it through.
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/velon/diyalog_velon_gonder.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"
#include "sahte_robot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace arayuz;
namespace vg = cekirdek::velon_gonder;

namespace {

// Upper bound in milliseconds for a wait. qWaitFor returns as soon as its condition holds, so only
// a hanging job costs the full 30 s.
constexpr int BEKLE_MS = 30000;

// Leaves banka_adi unset, so the title falls back to etiket. The period "2026-04_2026-06" is
// expected in the title as "2026-04 – 2026-06".
cekirdek::firma::Cikti cikti() {
    cekirdek::firma::Cikti c;
    c.yol = QStringLiteral("/yok/ORNEK_banka_aktarim_2026-04_2026-06.xlsx");
    c.donem = QStringLiteral("2026-04_2026-06");
    c.etiket = QStringLiteral("Banka Aktarım Şablonu");
    c.hesap = QStringLiteral("102.01.001");
    return c;
}

} // namespace

// Each test scripts the robot's runs first and builds the dialog afterwards, because showing the
// dialog already starts a run. It then drives the public widgets and compares texts, signals, the
// mapping in dizin_ and the calls the fake robot recorded. Root, robot and folder are new for each
// test, so no mapping carries over.
class TstDiyalogVelonGonder : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    std::unique_ptr<SahteRobot> robot_;
    QString dizin_;

    // Spins the event loop until the dialog reports no running job. Returns false on timeout, so
    // callers wrap it in QVERIFY.
    bool bitsin(const VelonGonderDiyalogu& d) {
        return QTest::qWaitFor([&] { return !d.calisiyor(); }, BEKLE_MS);
    }

private Q_SLOTS:
    // The program's own look, as the user sees the screens.
    void initTestCase() {
        // Style, fonts and style sheet belong to the application, so setting them once here covers
        // the dialogs of all tests and their screenshots.
        QApplication::setStyle(QStringLiteral("Fusion"));
        bicim::yazitiplerini_yukle(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/Yazitipi"));
        qApp->setStyleSheet(bicim::STIL);
    }
    // The temporary root comes first and the company folder is asked for after the settings are
    // applied. The folder is created because the tests keep the mapping in it.
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        cekirdek::ayarlar::uygula();
        dizin_ = cekirdek::firma::firma_dizini("ORNEK");
        QVERIFY(QDir().mkpath(dizin_));
        robot_ = std::make_unique<SahteRobot>();
    }
    // Tears down in the reverse order of init: the robot goes while the temporary root still
    // exists.
    void cleanup() {
        robot_.reset();
        kok_.reset();
    }

    void baslik_ve_isik_metinleri_data() {
        // kod is the exit code of the status run, satirlar its output lines, metin the light's
        // expected text. Codes 3 and -1 (not started) must read alike, and a company line counts
        // only with code 0: "firma: X" with code 4 leaves no trace.
        QTest::addColumn<int>("kod");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("metin");
        // Two lines name a company here. The first one wins and keeps its own spelling, so "firma:
        // ikinci" must not appear.
        QTest::newRow("açık, firmalı") << 0 << QStringList{"AÇIK — oturum açık", "Açık FİRMA: ÖRNEK LTD", "firma: ikinci"}
                                       << "🟢 Velon oturumu açık — gönderime hazır.  (Açık FİRMA: ÖRNEK LTD)";
        QTest::newRow("açık, firmasız") << 0 << QStringList{"AÇIK — oturum açık"}
                                        << "🟢 Velon oturumu açık — gönderime hazır.";
        QTest::newRow("giriş yok") << 4 << QStringList{"firma: X"}
                                   << "🔴 Velon penceresi açık ama GİRİŞ YOK (ya da oturum zaman aşımına uğradı) — o "
                                      "pencerede giriş yapın.";
        QTest::newRow("pencere yok") << 3 << QStringList{}
                                     << "🔴 Otomatik gönderimin kullanabileceği Velon penceresi yok — Gönder'e basarsanız "
                                        "Velon kendiliğinden açılır.";
        QTest::newRow("başlatılamadı") << -1 << QStringList{}
                                       << "🔴 Otomatik gönderimin kullanabileceği Velon penceresi yok — Gönder'e basarsanız "
                                          "Velon kendiliğinden açılır.";
    }
    void baslik_ve_isik_metinleri() {
        QFETCH(int, kod);
        QFETCH(QStringList, satirlar);
        QFETCH(QString, metin);
        QCOMPARE(VelonGonderDiyalogu::isik_metni(kod, satirlar), metin);
        auto c = cikti();
        QCOMPARE(VelonGonderDiyalogu::baslik_metni(c), QStringLiteral("Banka Aktarım Şablonu · 102.01.001 — 2026-04 – 2026-06"));
        // A known bank name takes the place of the label; account and period stay as they were.
        c.banka_adi = "ÖRNEK BANKASI TL";
        QCOMPARE(VelonGonderDiyalogu::baslik_metni(c), QStringLiteral("ÖRNEK BANKASI TL · 102.01.001 — 2026-04 – 2026-06"));
    }

    void tek_isik_kontrolu() {
        // satir writes a whole line, while yaz leaves the last one without a line feed. Exit code
        // 0 means an open session.
        robot_->kosu("--oturum-durumu").satir("").satir("AÇIK — Velon oturumu açık.").yaz("  Açık firma: ÖRNEK LTD").cikis(0);
        VelonGonderDiyalogu d("ORNEK", cikti());
        QCOMPARE(d.windowTitle(), QStringLiteral("Velon'a Gönder — ORNEK"));
        QCOMPARE(d.musteri_adi->text(), QStringLiteral("ORNEK"));  // no stored name: the company key
        QVERIFY(!d.calisiyor());
        d.show();
        // The check starts inside show(), so the dialog is busy before the event loop has run
        // once.
        QVERIFY(d.calisiyor());
        QCOMPARE(d.isik->text(), QStringLiteral("⏳ Velon oturumu kontrol ediliyor…"));
        // The light check must not hold up a send: Gönder stays usable while the three other robot
        // buttons are locked.
        QVERIFY(d.dugme_gonder->isEnabled());
        QVERIFY(!d.dugme_ac->isEnabled() && !d.dugme_yenile->isEnabled() && !d.dugme_listele->isEnabled());
        QVERIFY(bitsin(d));
        // The last line came without a line feed and still named the open company.
        QCOMPARE(d.isik->text(), QStringLiteral("🟢 Velon oturumu açık — gönderime hazır.  (Açık firma: ÖRNEK LTD)"));
        QVERIFY(d.isik->styleSheet().contains(bicim::RENK_OK));
        QVERIFY(d.metin_alani->toPlainText().isEmpty());
        QVERIFY(d.dugme_ac->isEnabled() && d.dugme_yenile->isEnabled() && d.dugme_listele->isEnabled());
        QCoreApplication::processEvents();
        ekran_goruntusu(&d, "velon_gonder_diyalogu");
        // Hiding and showing again must not start a second check, hence still one recorded call
        // below.
        d.hide();
        d.show();
        QCoreApplication::processEvents();
        QVERIFY(!d.calisiyor());
        QCOMPARE(robot_->cagrilar().size(), 1);
        QCOMPARE(robot_->cagrilar().at(0).argumanlar, QStringList{"--oturum-durumu"});
    }

    void isik_sirasinda_gonder() {
        // Seeds a mapping with a second program and a learned id, to see which parts a changed
        // customer name keeps and which it drops.
        vg::esleme_kaydet(dizin_, {{"velon", "ESKİ AD"}, {"logo", "ORN"}}, "111",
                          vg::Kimlik{"42", "ESKİ AD LTD", "2026-01-01 10:00"});
        // The gate "asla" is not released in this test, so the check is still running when Gönder
        // is clicked.
        robot_->kosu("--oturum-durumu").satir("… bağlanılıyor").bekle("asla").cikis(0);
        VelonGonderDiyalogu d("ORNEK", cikti());
        QCOMPARE(d.musteri_adi->text(), QStringLiteral("ESKİ AD"));
        QCOMPARE(d.vergi_no->text(), QStringLiteral("111"));
        QSignalSpy istek(&d, &VelonGonderDiyalogu::gonderim_istendi);
        d.show();
        QVERIFY(d.calisiyor());
        // The blanks around both values must be gone from the signal and from the stored mapping.
        d.musteri_adi->setText("  ÖRNEK A.Ş. ");
        d.vergi_no->setText(" 1234567890 ");
        QTest::mouseClick(d.dugme_gonder, Qt::LeftButton);
        QCOMPARE(istek.count(), 1);
        QCOMPARE(istek.at(0), (QVariantList{"ÖRNEK A.Ş.", "1234567890"}));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // Accepting the dialog also ends the check that was still running.
        QVERIFY(!d.calisiyor());
        // The name went into the mapping; the changed name dropped the learned id.
        const vg::Esleme e = vg::esleme_oku(dizin_);
        QCOMPARE(e.musteri_adi, QStringLiteral("ÖRNEK A.Ş."));
        QCOMPARE(e.vergi_no, QStringLiteral("1234567890"));
        QCOMPARE(e.program("logo"), QStringLiteral("ORN"));
        QVERIFY(e.sirket_id.isEmpty());
        // One more turn of the event loop would bring out a late second request.
        QCoreApplication::processEvents();
        QCOMPARE(istek.count(), 1);
    }

    void bos_ad_reddedilir() {
        robot_->kosu("--oturum-durumu").cikis(3);
        VelonGonderDiyalogu d("ORNEK", cikti());
        QSignalSpy istek(&d, &VelonGonderDiyalogu::gonderim_istendi);
        d.show();
        QVERIFY(bitsin(d));
        // A name of blanks counts as empty: the dialog stays open, emits nothing and writes no
        // mapping file.
        d.musteri_adi->setText("   ");
        QTest::mouseClick(d.dugme_gonder, Qt::LeftButton);
        QCOMPARE(istek.count(), 0);
        QVERIFY(d.isVisible());
        QCOMPARE(d.not_satiri->text(),
                 QStringLiteral("Velon'daki müşteri adını yazın — otomatik gönderim firmayı bu adla seçer."));
        QVERIFY(d.not_satiri->styleSheet().contains(bicim::RENK_HATA));
        QVERIFY(!QFileInfo::exists(vg::_yol(dizin_)));
        // The refusal goes to the note line only; the light keeps the text for exit code 3.
        QCOMPARE(d.isik->text(), VelonGonderDiyalogu::isik_metni(3, {}));
        QVERIFY(d.isik->styleSheet().contains(bicim::RENK_HATA));
    }

    void listele_oturumsuz() {
        robot_->kosu("--oturum-durumu").cikis(3);
        robot_->kosu("--musteriler")
            .satir("BAĞLANILAMADI — açık bir Velon oturumu yok.")
            .satir("  'Velon'u Aç' deyip giriş yapın.")
            .yaz("NOT: ikinci pencere açılmadı.")
            .cikis(3);
        VelonGonderDiyalogu d("ORNEK", cikti());
        d.show();
        QVERIFY(bitsin(d));
        // Old text in the output area, which the listing must replace and not extend.
        d.metin_alani->setPlainText("eski liste");
        QTest::mouseClick(d.dugme_listele, Qt::LeftButton);
        QVERIFY(d.calisiyor());
        // Unlike the light check, a listing locks Gönder as well until it ends.
        QVERIFY(!d.dugme_gonder->isEnabled() && !d.dugme_listele->isEnabled());
        QVERIFY(bitsin(d));
        QCOMPARE(d.metin_alani->toPlainText(),
                 QStringLiteral("— Velon müşteri listesi okunuyor (birkaç saniye) —\n"
                                "BAĞLANILAMADI — açık bir Velon oturumu yok.\n"
                                "  'Velon'u Aç' deyip giriş yapın.\n"
                                "NOT: ikinci pencere açılmadı.\n"
                                "— müşteri listesi okunamadı (oturum kapalı olabilir; 'Velon'u Aç' deyip giriş yapın) —"));
        QVERIFY(d.dugme_gonder->isEnabled());
        QCoreApplication::processEvents();
        ekran_goruntusu(&d, "velon_gonder_diyalogu_liste");
        QCOMPARE(robot_->cagrilar().at(1).argumanlar, QStringList{"--musteriler"});
    }

    void velon_u_ac_isigi_yeniler() {
        // Three runs are used in turn: the check at the first showing (3), the opening (0), and
        // the check that follows it by itself (0).
        robot_->kosu("--oturum-durumu").cikis(3);
        robot_->kosu("--oturum-ac").satir("  [OK] Velon giriş sayfası açıldı").cikis(0);
        robot_->kosu("--oturum-durumu").satir("AÇIK — Velon oturumu açık.").cikis(0);
        VelonGonderDiyalogu d("ORNEK", cikti());
        d.show();
        QVERIFY(bitsin(d));
        QTest::mouseClick(d.dugme_ac, Qt::LeftButton);
        QVERIFY(!d.dugme_gonder->isEnabled());
        // Waits for the light's text, because the second check, not the end of the opening, turns
        // it green.
        QVERIFY(QTest::qWaitFor([&] { return d.isik->text().startsWith("🟢"); }, BEKLE_MS));
        QCOMPARE(d.metin_alani->toPlainText(),
                 QStringLiteral("— Velon açılıyor (girişi siz yapacaksınız) —\n  [OK] Velon giriş sayfası açıldı"));
        QCOMPARE(robot_->cagrilar().size(), 3);
    }

    void vazgec_isi_durdurur() {
        robot_->kosu("--oturum-durumu").bekle("asla").cikis(0);
        VelonGonderDiyalogu d("ORNEK", cikti());
        QSignalSpy istek(&d, &VelonGonderDiyalogu::gonderim_istendi);
        d.show();
        QVERIFY(d.calisiyor());
        // Escape must reject the dialog and stop the held run, without a request or a mapping
        // file.
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!d.calisiyor());
        QCOMPARE(istek.count(), 0);
        QVERIFY(!QFileInfo::exists(vg::_yol(dizin_)));
    }

    void kapi_islevi() {
        robot_->kosu("--oturum-durumu").cikis(4);
        // velon_gonder returns only after its dialog has closed, so the answer has to be
        // registered before the call.
        auto kayit = kutuyu_yanitla::yanitla(
            [](QWidget* kutu, KutuKaydi&) {
                auto* d = qobject_cast<VelonGonderDiyalogu*>(kutu);
                // A failed QVERIFY leaves just this lambda; kayit->goruldu and the result are
                // therefore checked again after the call.
                QVERIFY(d);
                d->musteri_adi->setText("ÖRNEK A.Ş.");
                QTest::mouseClick(d->dugme_gonder, Qt::LeftButton);
            },
            kutuyu_yanitla::tur<VelonGonderDiyalogu>("Velon'a Gönder — ORNEK"));
        const diyaloglar::VelonGonderSecimi s = diyaloglar::velon_gonder("ORNEK", cikti(), nullptr);
        QVERIFY(kayit->goruldu);
        QVERIFY(s.kabul);
        QCOMPARE(s.musteri_adi, QStringLiteral("ÖRNEK A.Ş."));
        QCOMPARE(s.vergi_no, QString());
        QCOMPARE(vg::esleme_oku(dizin_).musteri_adi, QStringLiteral("ÖRNEK A.Ş."));

        // The second round cancels: kabul is false and no name comes back, although the mapping
        // already holds one from the first round.
        auto vazgec = kutuyu_yanitla::dugme("Vazgeç", kutuyu_yanitla::tur<VelonGonderDiyalogu>());
        robot_->kosu("--oturum-durumu").cikis(4);
        const diyaloglar::VelonGonderSecimi s2 = diyaloglar::velon_gonder("ORNEK", cikti(), nullptr);
        QVERIFY(vazgec->dugme_bulundu);
        QVERIFY(!s2.kabul && s2.musteri_adi.isEmpty());
    }
};

// Q_OBJECT sits in a .cpp file here, so the generated .moc has to be included at the end.
QTEST_MAIN(TstDiyalogVelonGonder)
#include "tst_diyalog_velon_gonder.moc"
