// The job strip against the scripted fake robot, offscreen: one job at a time, the line
// reactions (the raw log, progress, voucher numbers, the learned company id), every ending of a
// report job reported exactly once, the window flag and `--arka-plan`, the status look over the
// in-memory vault, and a send that passed the robot's cut step.
#include "Altyapi/xlsx_yazici.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/velon/diyalog_captcha.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/velon/kimlik.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "destek/dosya_yardim.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "sahte_robot.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace arayuz;
namespace vg = cekirdek::velon_gonder;

namespace {

// Longest wait for one condition, in milliseconds. Waits end as soon as the condition holds, so a
// passing test does not spend this time.
constexpr int BEKLE_MS = 30000;

// Waits for the signal unless it came already.
bool sinyal_bekle(QSignalSpy& spy, int adet = 1) {
    // Compares with >=, so a surplus signal does not turn into a timeout. Tests that care about
    // "exactly once" compare the count afterwards. The spy has to exist before the job starts,
    // since it records only from its construction on.
    return QTest::qWaitFor([&] { return spy.count() >= adet; }, BEKLE_MS);
}

// Runs the queued calls of the event loop (a failed start ends on the next turn).
void olaylari_isle() {
    // Several turns, because a call handled in one turn may queue another. Tests run this before
    // counting signals, so that a late duplicate would show up.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The path is a parameter because a send reads the vouchers from a real file, while a refused
// start can do with an invented one. With banka_adi set, the job title names the bank and not the
// label.
cekirdek::firma::Cikti cikti(const QString& yol) {
    cekirdek::firma::Cikti c;
    c.yol = yol;
    c.donem = QStringLiteral("2026-04_2026-06");
    c.banka_adi = QStringLiteral("ÖRNEK BANKASI TL");
    c.etiket = QStringLiteral("Banka Aktarım Şablonu");
    c.hesap = QStringLiteral("102.01.001");
    return c;
}

} // namespace

// A test scripts the robot's runs, starts a job on seridi_, waits for the signal that ends it
// (bitti for a send, rapor_bitti for a report, bilgi for session and window jobs) and then
// compares the strip's public widgets with the calls the fake robot recorded. Gates set with bekle
// hold a run at a known point until serbest_birak opens them. Whether giris_bilgisi_kaydet was
// called decides which way a lost session is recovered: background login first, or straight to the
// manual one.
class TstParcaVelonIs : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // Shared with the program through kasa_kur. The test keeps its own handle so that it can store
    // a login in the middle of a test.
    std::shared_ptr<cekirdek::kasa::BellekKasasi> kasa_;
    std::unique_ptr<SahteRobot> robot_;
    // Stands for the panel around the strip and owns it as its parent widget.
    std::unique_ptr<QWidget> pencere_;
    // Not owned: it is deleted together with pencere_ and set anew in init.
    VelonIsSeridi* seridi_ = nullptr;

    // A voucher file of three vouchers.
    QString fis_dosyasi() {
        // Lies under the temporary root in the company's own report folder, and the file name
        // carries the same period as cikti.
        const QString yol = kok_->firmalar_dizini() + "/ORNEK/Fis_Raporu/ORNEK_banka_aktarim_2026-04_2026-06.xlsx";
        QDir().mkpath(QFileInfo(yol).absolutePath());
        altyapi::XlsxYazici y;
        const int s = y.sayfa_ekle("Sayfa1");
        y.baslik_yaz(s, 1, {"Fiş No", "Fiş Tarihi"});
        // Row 1 holds the headings, so the data starts at row 2.
        int r = 2;
        // Four rows but three vouchers: 300426 stands on two rows, as a voucher with two lines
        // does. The closing report must therefore say 3 and name 300426 once.
        for (const auto& [no, gun] : QList<QPair<QString, QDate>>{{"300426", {2026, 4, 30}},
                                                                   {"300426", {2026, 4, 30}},
                                                                   {"310526", {2026, 5, 31}},
                                                                   {"300626", {2026, 6, 30}}})
            y.satir_yaz(s, r++, {altyapi::HucreDegeri::metin(no), altyapi::HucreDegeri::tarih(gun)});
        // QVERIFY leaves its function with a plain return, which does not compile in a function
        // that returns a QString. The void lambda takes that return; a failed save still marks the
        // test as failed.
        [&] { QVERIFY(bool(y.kaydet(yol))); }();
        return yol;
    }

    void giris_bilgisi_kaydet() {
        // Fills just the required fields, which is enough for the strip to count a login as
        // stored. The value itself does not matter, because the robot is a script.
        for (const cekirdek::kimlik::Alan& a : cekirdek::kimlik::alanlar(vg::VELON))
            if (a.zorunlu) kasa_->yaz(cekirdek::kimlik::hesap_adi(vg::VELON, a.kod), "12345");
    }

    // The raw log as the strip holds it. The text is there even while the log area is hidden, so
    // tests can read it without opening the details.
    QString ham() const { return seridi_->kayit_alani->toPlainText(); }

private Q_SLOTS:
    // The program's own look, as the user sees the screens.
    void initTestCase() {
        // Applied to the whole application before the first strip is built, so that widths and
        // screenshots come from the same fonts and style sheet in each test.
        QApplication::setStyle(QStringLiteral("Fusion"));
        bicim::yazitiplerini_yukle(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/Yazitipi"));
        qApp->setStyleSheet(bicim::STIL);
    }
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        cekirdek::ayarlar::uygula();
        // A new empty vault for each test: without giris_bilgisi_kaydet the strip finds no stored
        // login. It is installed before the strip is built.
        kasa_ = std::make_shared<cekirdek::kasa::BellekKasasi>();
        cekirdek::kasa::kasa_kur(kasa_);
        robot_ = std::make_unique<SahteRobot>();
        // The outputs panel's width: the strip must live in it without widening it.
        pencere_ = std::make_unique<QWidget>();
        auto* d = new QVBoxLayout(pencere_.get());
        // The stretch takes up the spare height and keeps the strip at the bottom edge.
        d->addStretch(1);
        seridi_ = new VelonIsSeridi(pencere_.get());
        // Ten minutes is far beyond the 30 s waits, so the end state of a job stays readable until
        // the test calls kapat().
        seridi_->pencere_donus_ms = 600000;  // the status look comes back only when a test asks
        d->addWidget(seridi_);
        // 340 is the width that later tests compare with minimumSizeHint.
        pencere_->resize(340, 420);
        pencere_->show();
        // A security-code dialog that a test does not answer is closed: the code is not given.
        modal::kanca() = [](QDialog&) {};
    }
    void cleanup() {
        // Removed first, because the hook of a test may refer to local variables of a function
        // that has returned by now.
        modal::kanca() = nullptr;
        // The strip goes while robot, vault and root still exist, so whatever it does on
        // destruction still finds them.
        pencere_.reset();
        robot_.reset();
        // Takes the vault out of the program before the test drops its own handle.
        cekirdek::kasa::kasa_kur(nullptr);
        kasa_.reset();
        kok_.reset();
    }

    // ---- One job at a time -------------------------------------------------------------------

    void ikinci_baslatma_reddedilir() {
        // The gate "devam" keeps the run alive after its two lines, so all refusals below are
        // tried against a job that is really running.
        robot_->kosu().satir("  [OK] oturum AÇIK").satir("  … dosya verildi, 'Yükle' tıklanıyor").bekle("devam").cikis(0);
        QSignalSpy durum(seridi_, &VelonIsSeridi::is_durumu);
        QSignalSpy bitti(seridi_, &VelonIsSeridi::bitti);
        QVERIFY(seridi_->baslat("ORNEK", cikti(fis_dosyasi()), "ÖRNEK A.Ş.", "111"));
        // The second status signal belongs to the line with "…". Waiting for it makes sure that
        // the step label already shows that line and not the one before.
        QVERIFY(sinyal_bekle(durum, 2));
        QVERIFY(seridi_->calisiyor() && seridi_->mesgul());
        QCOMPARE(seridi_->is_adi->text(), QStringLiteral("Velon'a Gönder · ORNEK · ÖRNEK BANKASI TL"));
        // The step is the robot's line without its leading blanks and "… " mark.
        QCOMPARE(seridi_->adim->text(), QStringLiteral("dosya verildi, 'Yükle' tıklanıyor"));
        // The status line names job and company but leaves out the bank that the title shows.
        QCOMPARE(durum.last().at(0).toString(),
                 QStringLiteral("Velon'a Gönder · ORNEK — dosya verildi, 'Yükle' tıklanıyor"));
        QCOMPARE(seridi_->dugme_durdur->text(), QStringLiteral("Durdur"));
        QVERIFY(!seridi_->ilerleme->isHidden());
        olaylari_isle();
        ekran_goruntusu(pencere_.get(), "velon_is_seridi_calisiyor");

        // Taken before the refused starts, which must neither clear the log nor add to it.
        const QString ham_once = ham();
        // All four ways to start a job have to refuse while one runs, and by returning false
        // alone: the title, the step, the log and firma_adi are compared afterwards.
        QVERIFY(!seridi_->baslat("BASKA", cikti("/x.xlsx"), "B"));
        QVERIFY(!seridi_->rapor_baslat("BASKA", "yevmiye", "Yevmiye · Velon", "B", kok_->yol("y.xlsx")));
        QVERIFY(!seridi_->oturum_isi(true));
        QVERIFY(!seridi_->pencere_isi(true));
        // Created after the four refused calls, so the count of one belongs to the click.
        QSignalSpy bilgi(seridi_, &VelonIsSeridi::bilgi);
        seridi_->dugme_baglan->click();  // the strip's own button says why it refused
        QCOMPARE(bilgi.count(), 1);
        QCOMPARE(bilgi.at(0).at(0).toString(), VelonIsSeridi::MESGUL);
        QCOMPARE(seridi_->is_adi->text(), QStringLiteral("Velon'a Gönder · ORNEK · ÖRNEK BANKASI TL"));
        QCOMPARE(seridi_->adim->text(), QStringLiteral("dosya verildi, 'Yükle' tıklanıyor"));
        QCOMPARE(ham(), ham_once);
        QCOMPARE(seridi_->firma_adi, QStringLiteral("ORNEK"));
        // A single recorded call proves that no refused start reached the robot.
        QCOMPARE(robot_->cagrilar().size(), 1);
        // `--firma` carries the customer name and not the company key "ORNEK", and `--donem` is
        // the year out of "2026-04_2026-06". `--arka-plan` comes last, since no window is on
        // screen.
        QCOMPARE(robot_->cagrilar().at(0).argumanlar,
                 (QStringList{seridi_->kayit.yol, "--firma", "ÖRNEK A.Ş.", "--bagli", "--sormadan", "--vergi-no", "111",
                              "--donem", "2026", "--arka-plan"}));

        // Opens the gate so that the job can end by itself before cleanup.
        robot_->serbest_birak("devam");
        QVERIFY(sinyal_bekle(bitti));
        QVERIFY(!seridi_->calisiyor());
    }

    // ---- Lines -------------------------------------------------------------------------------

    void satirlar_ve_gonderim_raporu() {
        const QString yol = fis_dosyasi();
        // One run with the lines the strip must treat specially: an id line without an id, a real
        // one, security-code requests, a byte that is not valid UTF-8, and two voucher-number
        // lines. Each oku() waits for one line of input, so a question left unanswered would hold
        // the run until the test times out.
        robot_->kosu()
            .satir("OTURUM_SEBEBI: acik")
            .satir("  [OK] oturum AÇIK")
            .satir("FIRMA_KIMLIGI:   | BOŞ KİMLİK")
            .satir("FIRMA_KIMLIGI: 42 | ÖRNEK LTD ")
            .bekle("kimlik")
            .satir("")
            .satir("CAPTCHA_RESMI: /tmp/captcha_101010.png")
            .satir(">>> ROBOT SİZİ BEKLİYOR: resimdeki güvenlik kodunu yazın.")
            .oku()
            .satir("CAPTCHA_RESMI_YOK")
            .oku()
            .ham("  bozuk \xff bayt\n")
            .satir("SONUÇ: 3/3 fiş kesildi")
            .satir("FIS_NOLARI: 1, 2")
            .yaz("FIS_NOLARI:  7 , , 8")
            .cikis(0);
        QSignalSpy kimlik(seridi_, &VelonIsSeridi::kimlik_ogrenildi);
        QSignalSpy bitti(seridi_, &VelonIsSeridi::bitti);
        QSignalSpy durum(seridi_, &VelonIsSeridi::is_durumu);
        QVERIFY(seridi_->baslat("ORNEK", cikti(yol), "ÖRNEK A.Ş."));

        // The learned id comes at once, before the end; the empty one never.
        QVERIFY(sinyal_bekle(kimlik));
        // The run still waits at the gate "kimlik", so this shows that the id was passed on during
        // the job and not at its end.
        QCOMPARE(bitti.count(), 0);
        // Id and name are split at "|" and trimmed: " 42 | ÖRNEK LTD " gives "42" and "ÖRNEK LTD".
        QCOMPARE(kimlik.at(0), (QVariantList{"42", "ÖRNEK LTD"}));
        robot_->serbest_birak("kimlik");
        QVERIFY(sinyal_bekle(bitti));
        QCOMPARE(kimlik.count(), 1);

        // The second voucher-number line wins, also when it ends without a line feed.
        QCOMPARE(bitti.at(0), (QVariantList{true, QStringList{"7", "8"}}));
        // Each security-code question got exactly one line (the code not given).
        QCOMPARE(robot_->cagrilar().at(0).girdiler, (QStringList{"", ""}));

        // Lines meant for the strip itself stay out of the log, while the text meant for the user
        // stays in. The invalid byte 0xFF turns into U+FFFD and does not cut the line, and the
        // voucher line keeps its uneven blanks.
        const QString h = ham();
        QVERIFY2(!h.contains("OTURUM_SEBEBI") && !h.contains("CAPTCHA_RESMI"), qPrintable(h));
        QVERIFY(h.contains(">>> ROBOT SİZİ BEKLİYOR"));
        QVERIFY(h.contains(QStringLiteral("  bozuk \uFFFD bayt")));
        QVERIFY(h.endsWith("FIS_NOLARI:  7 , , 8"));

        QCOMPARE(seridi_->adim->text(), QStringLiteral("Tamamlandı."));
        // The same button stops a running job and closes the view of a finished one, so its text
        // tells which state the strip is in.
        QCOMPARE(seridi_->dugme_durdur->text(), QStringLiteral("Kapat"));
        QVERIFY(seridi_->ilerleme->isHidden());
        QVERIFY(!seridi_->sonuc->isHidden());
        // Numbers and dates here are those of the file from fis_dosyasi, one entry per voucher.
        // The robot's own numbers, 7 and 8, go to the tooltip.
        const QString rapor = QStringLiteral("✔ Velon'a işlendi — 3 fiş: 300426 (30.04.2026) · 310526 (31.05.2026) · "
                                             "300626 (30.06.2026)");
        // The label holds HTML with two colours, hence the comparison with the escaped text and
        // the search for the colours in the text itself.
        QVERIFY2(seridi_->sonuc->text().contains(rapor.toHtmlEscaped()), qPrintable(seridi_->sonuc->text()));
        QVERIFY(seridi_->sonuc->text().contains(QStringLiteral("⚠ ") + vg::BOLME_UYARISI.toHtmlEscaped()));
        QVERIFY(seridi_->sonuc->text().contains(bicim::RENK_OK) && seridi_->sonuc->text().contains(bicim::RENK_UYARI));
        // One voucher per line, then the numbers of the last FIS_NOLARI line; the blank entry
        // between the commas is dropped.
        QCOMPARE(seridi_->sonuc->toolTip(), QStringLiteral("300426 · 30.04.2026\n310526 · 31.05.2026\n300626 · 30.06.2026\n"
                                                          "Velon fiş numaraları: 7, 8"));
        // The status line takes the report as plain text, without the escaping of the label.
        QCOMPARE(durum.last().at(0).toString(), QStringLiteral("Velon'a Gönder · ORNEK — ") + rapor);
        olaylari_isle();
        ekran_goruntusu(pencere_.get(), "velon_is_seridi_gonderim_raporu");
        // A long report never widens the panel.
        QVERIFY2(pencere_->minimumSizeHint().width() <= 340, qPrintable(QString::number(pencere_->minimumSizeHint().width())));

        // "Kapat" returns to the status look.
        QVERIFY(seridi_->kapat());
        // The result line must go as well, or the old verdict would stand beside the idle state.
        QVERIFY(seridi_->sonuc->isHidden());
    }

    void ilerleme_ve_asamalar() {
        const QString hedef = robot_->yol("beyanname_takip.json");
        // Blank stage names are dropped, so the first ASAMALAR line gives three stages and the
        // second, all blank, gives no signal. "2/3" alone lacks the other fields and is ignored.
        // "1/3|9/9|Liste|" is passed on although it lies behind "2/3". One stage signal plus two
        // progress signals make the three counted below.
        robot_->kosu()
            .satir("ASAMALAR: Liste | | Beyannameler|İndirme")
            .satir("ASAMALAR:  | ")
            .satir("ILERLEME: 2/3|1/4|Beyannameler|ÖRNEK A.Ş.")
            .satir("ILERLEME: 2/3")
            .satir("ILERLEME: 1/3|9/9|Liste|")
            .dosya(hedef, "{}")
            .satir("INDIRILEN: " + hedef)
            .cikis(0);
        QSignalSpy veri(seridi_, &VelonIsSeridi::ilerleme_veri);
        QSignalSpy bitti(seridi_, &VelonIsSeridi::rapor_bitti);
        QVERIFY(seridi_->rapor_baslat("Ofis", "beyanname-takip", "Beyanname Takibi · Velon", "", "", "", {},
                                      vg::robot_komutu({"--rapor-indir", "beyanname-takip", "--hedef", hedef})));
        QVERIFY(sinyal_bekle(bitti));
        // The job was started with an empty target, so the path in the signal comes from the
        // robot's INDIRILEN line.
        QCOMPARE(bitti.at(0), (QVariantList{"Ofis", "beyanname-takip", hedef}));
        QCOMPARE(veri.count(), 3);
        QCOMPARE(veri.at(0).at(0).toMap().value("asamalar").toStringList(),
                 (QStringList{"Liste", "Beyannameler", "İndirme"}));
        // The last field of a progress line arrives as metin.
        QCOMPARE(veri.at(1).at(0).toMap().value("metin").toString(), QStringLiteral("ÖRNEK A.Ş."));
        QCOMPARE(veri.at(2).at(0).toMap().value("k").toInt(), 1);
        // The ready-made command ran with only `--arka-plan` added.
        QCOMPARE(robot_->cagrilar().at(0).argumanlar,
                 (QStringList{"--rapor-indir", "beyanname-takip", "--hedef", hedef, "--arka-plan"}));
        // A finished download is not yet a finished job: the strip waits in this state until the
        // caller reports what it did with the file.
        QCOMPARE(seridi_->adim->text(), QStringLiteral("İndirildi — işleniyor…"));
        QCOMPARE(seridi_->sonuc->text(), QStringLiteral("✔ Velon'dan indirildi."));

        // The caller's own closing line.
        QSignalSpy durum(seridi_, &VelonIsSeridi::is_durumu);
        // The text replaces the provisional result, gets the "✔" in front and goes to the status
        // line under the job's title.
        seridi_->sonuc_bildir("12 beyanname işlendi");
        QCOMPARE(seridi_->adim->text(), QStringLiteral("Tamamlandı."));
        QCOMPARE(seridi_->sonuc->text(), QStringLiteral("✔ 12 beyanname işlendi"));
        QCOMPARE(durum.last().at(0).toString(), QStringLiteral("Beyanname Takibi · Velon · Ofis — 12 beyanname işlendi"));
    }

    // ---- Every ending of a report job, reported once -------------------------------------------

    void rapor_bitti_bir_kez_data() {
        // durum picks the scripted run in the test, and yol_var says whether the signal must carry
        // the target path or an empty one. adim and sonuc are the two lines the strip ends with.
        QTest::addColumn<QString>("durum");
        QTest::addColumn<bool>("yol_var");
        QTest::addColumn<QString>("adim");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("başarılı") << "basarili" << true << "İndirildi — işleniyor…" << "✔ Velon'dan indirildi.";
        QTest::newRow("hesap ekle") << "hesap_ekle" << true << "Yüklendi — plan eşitlenecek…" << "✔ Velon'a yüklendi.";
        QTest::newRow("başarısız") << "basarisiz" << false << "Tamamlanamadı." << "✕ DURDU: Rapor ekranı açılmadı.";
        // %1 stands for the target path, which is known only after init has made the robot's
        // folder. The robot names a file that does not exist, so the job counts as failed and the
        // robot's last line serves as the reason.
        QTest::newRow("dosya yok") << "dosya_yok" << false << "Tamamlanamadı." << "✕ INDIRILEN: %1";
        // The step line carries the whole message here, so the result stays empty.
        QTest::newRow("oturum yok") << "oturum_yok" << false
                                    << "Velon'a arka planda bağlanılamadı — iş durdu; beyannamelerde eksikler e-Beyanname'den alınır."
                                    << "";
        QTest::newRow("durduruldu") << "durduruldu" << false << "Durduruldu." << "✕ durduruldu";
        // The robot's notice on the way (its last line a fragment of it) is not why the job ended.
        QTest::newRow("durduruldu, yolda ileti") << "durduruldu_ileti" << false << "Durduruldu." << "✕ durduruldu";
        QTest::newRow("başlatılamadı") << "baslatilamadi" << false << "Tamamlanamadı."
                                       << "✕ HATA: robot başlatılamadı — yok_robot çalıştırılamıyor.";
    }
    // Runs each ending through the same checks: one rapor_bitti, no bitti, the right path, the
    // closing texts, and a strip that takes a new job afterwards.
    void rapor_bitti_bir_kez() {
        QFETCH(QString, durum);
        QFETCH(bool, yol_var);
        QFETCH(QString, adim);
        QFETCH(QString, sonuc);
        const QString hedef = robot_->yol("muavin.xlsx");
        const QString tur = durum == "hesap_ekle" ? "hesap-ekle" : "muavin";
        // The file is written before the line that names it, because the strip passes the path on
        // only for a file that exists.
        if (durum == "basarili" || durum == "hesap_ekle")
            robot_->kosu().dosya(hedef, "x").satir("INDIRILEN: " + hedef).cikis(0);
        else if (durum == "basarisiz")
            robot_->kosu().satir("DURDU: Rapor ekranı açılmadı.").satir("  Ekran dökümü: /tmp/k").cikis(1);
        else if (durum == "dosya_yok")
            robot_->kosu().satir("INDIRILEN: " + hedef).cikis(0);
        else if (durum == "oturum_yok") {
            // The background login fails too: a report job then ends at once.
            giris_bilgisi_kaydet();
            // A lost session with a stored login leads to a second run, the background login. When
            // that fails too, the report ends without a window for a manual login.
            robot_->kosu("--rapor-indir").satir("OTURUM_SEBEBI: pencere_yok").satir("BAĞLANILAMADI — Velon oturumu yok.").cikis(3);
            robot_->kosu("--kimlikle").satir("DURDU: Velon giriş bilgilerini kabul etmedi.").cikis(1);
        }
        else if (durum == "durduruldu")
            robot_->kosu().satir("  … rapor hazırlanıyor").bekle("asla").cikis(0);
        else if (durum == "durduruldu_ileti")
            robot_->kosu()
                .satir("Robotun kullanabileceği Velon penceresi yok.")
                .satir("  pencerede her zamanki gibi giriş yapın ve o pencereyi AÇIK BIRAKIN —")
                .satir("  gün boyu bütün gönderimler onu kullanır.")
                .bekle("asla")
                .cikis(0);
        else
            vg::robot_oneki_ayarla({kok_->yol("yok_robot")});
        // Has an effect only in the row with %1; the other texts stay as they are.
        sonuc.replace("%1", hedef);

        QSignalSpy bitti(seridi_, &VelonIsSeridi::rapor_bitti);
        // Watches the signal of a send, which a report must not emit in any ending.
        QSignalSpy gonderim(seridi_, &VelonIsSeridi::bitti);
        bool durdurdu_okunan = false;
        // Reads kullanici_durdurdu inside the signal, as a receiver would. The strip therefore has
        // to set the flag before it emits rapor_bitti, not after.
        connect(seridi_, &VelonIsSeridi::rapor_bitti, this, [&] { durdurdu_okunan = seridi_->kullanici_durdurdu; });
        QVERIFY(seridi_->rapor_baslat("ORNEK", tur, "Muavin · Velon · 102.01.001", "ÖRNEK A.Ş.", hedef, "42",
                                      {"--hesap-ilk", "102.01.001"}));
        // Holds for the missing program as well: the failed start is reported on a later turn of
        // the event loop, so callers see the same order as with a real run.
        QVERIFY(seridi_->calisiyor());
        const bool durduruldu = durum.startsWith("durduruldu");
        if (durum == "durduruldu_ileti") {
            // Waits for the last line of the notice, so that it is the newest output when the stop
            // comes. The reason must still be "durduruldu" and not that line.
            QVERIFY(QTest::qWaitFor([&] { return ham().contains("gün boyu"); }, BEKLE_MS));
            QTest::mouseClick(seridi_->dugme_durdur, Qt::LeftButton);
        } else if (durduruldu) {
            QSignalSpy d(seridi_, &VelonIsSeridi::is_durumu);
            // Waits for the first status line, so the click stops a run that has already begun to
            // report.
            QVERIFY(sinyal_bekle(d));
            QTest::mouseClick(seridi_->dugme_durdur, Qt::LeftButton);
        }
        QVERIFY(sinyal_bekle(bitti));
        olaylari_isle();
        // Counted after extra turns of the event loop, where a second report of the same ending
        // would arrive.
        QCOMPARE(bitti.count(), 1);
        QCOMPARE(gonderim.count(), 0);
        // Company key, kind and path. The path is empty in each ending that brought no file, and
        // that is how a receiver tells success from failure.
        QCOMPARE(bitti.at(0), (QVariantList{"ORNEK", tur, yol_var ? hedef : QString()}));
        QCOMPARE(durdurdu_okunan, durduruldu);
        if (durduruldu) QCOMPARE(seridi_->son_sebep(), QStringLiteral("durduruldu"));
        QVERIFY(!seridi_->calisiyor());
        QCOMPARE(seridi_->adim->text(), adim);
        QCOMPARE(seridi_->sonuc->text(), sonuc);
        QCOMPARE(seridi_->dugme_durdur->text(), QStringLiteral("Kapat"));
        // A program that did not start leaves no recorded call, so this row checks the log text
        // and the others check the arguments.
        if (durum == "baslatilamadi") {
            QCOMPARE(ham(), QStringLiteral("HATA: robot başlatılamadı — yok_robot çalıştırılamıyor."));
        } else {
            // The fixed order is kind, target, customer name, company id, the caller's extra
            // options, and `--arka-plan` last.
            QCOMPARE(robot_->cagrilar().at(0).argumanlar,
                     (QStringList{"--rapor-indir", tur, "--hedef", hedef, "--firma", "ÖRNEK A.Ş.", "--sirket-id", "42",
                                  "--hesap-ilk", "102.01.001", "--arka-plan"}));
        }
        // A later start works as usual.
        vg::robot_oneki_ayarla(SahteRobot::onek(QFileInfo(robot_->yol("senaryo.json")).absolutePath()));
        // This run ends with code 0 but names no file. It shows that the strip reports a second
        // job normally after any of the endings, and that an empty label gives the general title.
        robot_->kosu().cikis(0);
        QVERIFY(seridi_->rapor_baslat("ORNEK", tur, "", "", hedef));
        QVERIFY(sinyal_bekle(bitti, 2));
        QCOMPARE(seridi_->is_adi->text(), QStringLiteral("Velon'dan Rapor · ORNEK"));
    }

    // Every job's title says each of its words once: the name line and the status line alike,
    // with the labels and company arguments the program's callers pass for each kind.
    void is_basliklari_data() {
        // is selects the way the job is started, etiket and firma are the caller's words, and
        // baslik is the exact title expected from them.
        QTest::addColumn<QString>("is");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("baslik");
        // Takes const char*, which QtTest stores as QString in a QString column, so the rows can
        // stay plain literals.
        auto rapor = [](const char* ad, const char* tur, const char* etiket, const char* firma, const char* baslik) {
            QTest::newRow(ad) << "rapor" << tur << etiket << firma << baslik;
        };
        rapor("hesap planı", "hesap-plani", "Hesap Planı · Velon", "ORNEK", "Hesap Planı · Velon · ORNEK");
        rapor("hesap ekle", "hesap-ekle", "Hesap Ekle · Velon", "ORNEK", "Hesap Ekle · Velon · ORNEK");
        rapor("yevmiye", "yevmiye", "Yevmiye · Velon", "ORNEK", "Yevmiye · Velon · ORNEK");
        rapor("muavin", "muavin", "Muavin · Velon · 102.01.001", "ORNEK", "Muavin · Velon · 102.01.001 · ORNEK");
        rapor("kasa muavini", "muavin", "Kasa muavini · Velon · 100.01", "ORNEK", "Kasa muavini · Velon · 100.01 · ORNEK");
        // The company is "Velon" and the label already ends with it, so the title must not append
        // it a second time.
        rapor("firma listesi", "firma-listesi", "Bilanço Firmaları · Velon", "Velon", "Bilanço Firmaları · Velon");
        rapor("müşteri listesi", "musteri-listesi", "Müşteri Listesi · Velon", "Velon", "Müşteri Listesi · Velon");
        rapor("fiş detayları", "isletme-detay", "Fiş detayları · Velon", "ORNEK", "Fiş detayları · Velon · ORNEK");
        rapor("hızlı fiş", "hizli-fis", "Hızlı Fiş · Velon'ya", "ORNEK", "Hızlı Fiş · Velon'ya · ORNEK");
        rapor("fatura entegrasyonu", "fatura-entegrasyon", "Alış Faturaları · Velon", "ORNEK",
              "Alış Faturaları · Velon · ORNEK");
        rapor("entegrasyon", "entegrasyon", "Entegrasyon · Velon", "Ofis", "Entegrasyon · Velon · Ofis");
        rapor("beyanname takibi", "beyanname-takip", "Beyanname Takibi · Velon", "Ofis", "Beyanname Takibi · Velon · Ofis");
        rapor("e-Beyan anahtarı", "gib-api-anahtari", "e-Beyan anahtarı · Velon", "Ofis", "e-Beyan anahtarı · Velon · Ofis");
        rapor("şifreler", "velon-sifreleri", "Şifreler · Velon", "ORNEK", "Şifreler · Velon · ORNEK");
        rapor("mizan", "mizan", "Mizan · Velon · 2026", "ORNEK", "Mizan · Velon · 2026 · ORNEK");
        // An empty label is replaced by "Velon'dan Rapor". "Velon" still follows, because
        // "Velon'dan Rapor" is a different part from "Velon".
        rapor("etiketsiz rapor", "yevmiye", "", "Velon", "Velon'dan Rapor · Velon");
        // A send names the account by its bank, else by the file's label, never by a blank.
        QTest::newRow("gönderim") << "gonder" << "" << "ÖRNEK BANKASI TL" << "ORNEK"
                                  << "Velon'a Gönder · ORNEK · ÖRNEK BANKASI TL";
        QTest::newRow("gönderim, bankasız") << "gonder" << "" << "" << "ORNEK" << "Velon'a Gönder · ORNEK · Banka Aktarım Şablonu";
        // A bank named like the company would repeat "ORNEK", so the title leaves it out
        // altogether.
        QTest::newRow("gönderim, firma adlı banka") << "gonder" << "" << "ORNEK" << "ORNEK" << "Velon'a Gönder · ORNEK";
        QTest::newRow("oturum açma") << "oturum_ac" << "" << "" << "" << "Velon oturumu · arka planda açılıyor";
        QTest::newRow("oturum kapatma") << "oturum_kapat" << "" << "" << "" << "Velon oturumu · kapatılıyor";
        QTest::newRow("pencere gösterme") << "pencere_goster" << "" << "" << "" << "Velon penceresi · ekrana getiriliyor";
        QTest::newRow("pencere gizleme") << "pencere_gizle" << "" << "" << "" << "Velon penceresi · gizleniyor";
    }
    void is_basliklari() {
        QFETCH(QString, is);
        QFETCH(QString, tur);
        QFETCH(QString, etiket);
        QFETCH(QString, firma);
        QFETCH(QString, baslik);
        // The same short run with exit code 1 serves all kinds, because titles are compared here
        // and not results.
        robot_->kosu().satir("  [OK] oturum AÇIK").satir("  … ekran açılıyor").cikis(1);
        QSignalSpy durum(seridi_, &VelonIsSeridi::is_durumu);
        QSignalSpy bilgi(seridi_, &VelonIsSeridi::bilgi);
        QSignalSpy rapor_bitti(seridi_, &VelonIsSeridi::rapor_bitti);
        QSignalSpy bitti(seridi_, &VelonIsSeridi::bitti);
        if (is == "rapor") {
            QVERIFY(seridi_->rapor_baslat(firma, tur, etiket, "ÖRNEK A.Ş.", robot_->yol("rapor.xlsx")));
        } else if (is == "gonder") {
            cekirdek::firma::Cikti c = cikti(fis_dosyasi());
            // For a send the etiket column is the bank's name. The empty one in "bankasız" makes
            // the title fall back to the label set in cikti.
            c.banka_adi = etiket;
            QVERIFY(seridi_->baslat(firma, c, "ÖRNEK A.Ş."));
        } else if (is.startsWith("oturum")) {
            QVERIFY(seridi_->oturum_isi(is == "oturum_ac"));
        } else {
            QVERIFY(seridi_->pencere_isi(is == "pencere_goster"));
        }
        // Compared before any output is read and again after the end, since the robot's lines must
        // change the step and not the title.
        QCOMPARE(seridi_->is_adi->text(), baslik);
        // Each kind ends with its own signal; waiting for the wrong one would run into the
        // timeout.
        if (is == "rapor") QVERIFY(sinyal_bekle(rapor_bitti));
        else if (is == "gonder") QVERIFY(sinyal_bekle(bitti));
        else QVERIFY(sinyal_bekle(bilgi));
        olaylari_isle();
        QCOMPARE(seridi_->is_adi->text(), baslik);
        // The status lines of a job carry its title before the step; a session or window job's
        // closing message is a whole sentence of its own.
        QVERIFY(!durum.isEmpty());
        // Splits each status line at its first " — ". "Velon'a Gönder · ORNEK — ekran açılıyor"
        // leaves "Velon'a Gönder · ORNEK" to compare, and a line without the dash is taken whole.
        for (const QList<QVariant>& d : std::as_const(durum)) {
            const QString satir = d.at(0).toString();
            const qsizetype tire = satir.indexOf(QStringLiteral(" — "));
            const QString bas = tire < 0 ? satir : satir.left(tire);
            if (is == "rapor") QCOMPARE(bas, baslik);
            else if (is == "gonder") QCOMPARE(bas, QStringLiteral("Velon'a Gönder · ") + firma);
            const QStringList parcalar = bas.split(QStringLiteral(" · "));
            // A set drops repeated parts, so equal sizes mean that no word group between the " · "
            // marks occurs twice.
            QCOMPARE(QSet<QString>(parcalar.begin(), parcalar.end()).size(), parcalar.size());
            // An empty part or two blanks in a row would come from a missing label or company
            // joined in without a check.
            QVERIFY2(!parcalar.contains(QString()) && !satir.contains("  "), qPrintable(satir));
        }
    }

    void baslatilamayan_gonderim() {
        // Points the robot command at a program that does not exist, so starting the process
        // fails.
        vg::robot_oneki_ayarla({kok_->yol("yok_robot")});
        QSignalSpy bitti(seridi_, &VelonIsSeridi::bitti);
        QVERIFY(seridi_->baslat("ORNEK", cikti(fis_dosyasi()), "ÖRNEK A.Ş."));
        // The job counts as running until the failure has been reported, and a second start is
        // refused meanwhile. Otherwise one click too many could begin a job whose predecessor has
        // not ended.
        QVERIFY(seridi_->calisiyor());
        QVERIFY(!seridi_->baslat("ORNEK", cikti(fis_dosyasi()), "ÖRNEK A.Ş."));
        QVERIFY(sinyal_bekle(bitti));
        olaylari_isle();
        QCOMPARE(bitti.count(), 1);
        // The failed start is reported like any failed send: false and no voucher numbers.
        QCOMPARE(bitti.at(0), (QVariantList{false, QStringList{}}));
        QCOMPARE(seridi_->sonuc->text(), QStringLiteral("✕ HATA: robot başlatılamadı — yok_robot çalıştırılamıyor."));
        // The robot never reached the cut, so the result carries no warning about vouchers that
        // may exist in Velon.
        QVERIFY(!seridi_->kesim_basladi);
    }

    // ---- A send that passed the cut ------------------------------------------------------------

    void kesim_sonrasi_basarisiz_data() {
        QTest::addColumn<bool>("kesim");
        QTest::addColumn<int>("kod");  // -1: stopped by the user
        QTest::newRow("kesimden sonra çıkış 1") << true << 1;
        // Exit code 4 normally starts the recovery of a lost session and then runs the job again.
        // After the cut this must not happen, because a second run could cut the same vouchers
        // twice.
        QTest::newRow("kesimden sonra çıkış 4") << true << 4;
        QTest::newRow("kesimden sonra çıkış 2") << true << 2;
        // A stop by the user has the same doubt as a failure once the cut was reached, so it needs
        // the same warning.
        QTest::newRow("kesimden sonra durduruldu") << true << -1;
        QTest::newRow("kesimden önce çıkış 1") << false << 1;
        QTest::newRow("kesimden önce durduruldu") << false << -1;
    }
    void kesim_sonrasi_basarisiz() {
        QFETCH(bool, kesim);
        QFETCH(int, kod);
        // The run is kept in a variable because its lines depend on the row.
        auto k = robot_->kosu();
        k.satir("  [OK] Tümünü Seç");
        // This line is what sets kesim_basladi. "Tümünü Seç" before it does not, as the rows with
        // kesim false show.
        if (kesim) k.satir("  [OK] Fiş Kes");
        k.satir("DURDU: Velon sonuç yazmadı.");
        if (kod < 0) k.bekle("asla");
        // For a stopped run the exit code does not matter, since the gate "asla" in front of it is
        // not opened.
        k.cikis(kod < 0 ? 0 : kod);
        QSignalSpy bitti(seridi_, &VelonIsSeridi::bitti);
        QSignalSpy durum(seridi_, &VelonIsSeridi::is_durumu);
        QVERIFY(seridi_->baslat("ORNEK", cikti(fis_dosyasi()), "ÖRNEK A.Ş."));
        if (kod < 0) {
            // Each "[OK]" line gives one status signal, so two are awaited with the cut and one
            // without it.
            QVERIFY(sinyal_bekle(durum, kesim ? 2 : 1));
            // The stop has to come after the strip has read the DURDU line, because that line is
            // expected as the reason even though the user ended the run.
            QVERIFY(QTest::qWaitFor([&] { return ham().contains("DURDU"); }, BEKLE_MS));
            seridi_->durdur();
        }
        QVERIFY(sinyal_bekle(bitti));
        olaylari_isle();
        QCOMPARE(bitti.count(), 1);
        QCOMPARE(bitti.at(0).at(0).toBool(), false);
        QCOMPARE(seridi_->kesim_basladi, kesim);
        // The flag tells a stop by the user from a failure, although both report false.
        QCOMPARE(seridi_->kullanici_durdurdu, kod < 0);
        QCOMPARE(seridi_->adim->text(), kod < 0 ? QStringLiteral("Durduruldu.") : QStringLiteral("Tamamlanamadı."));
        QString beklenen = QStringLiteral("✕ DURDU: Velon sonuç yazmadı.");
        // The warning is added to the reason and does not replace it, and it appears in the rows
        // with the cut only.
        if (kesim) beklenen += QStringLiteral(" — fişler Velon'da KESİLMİŞ olabilir: yeniden göndermeden önce Velon'da kontrol edin.");
        QCOMPARE(seridi_->sonuc->text(), beklenen);
        QVERIFY(seridi_->sonuc->styleSheet().contains(bicim::RENK_HATA));
        // Nothing was repeated.
        QCOMPARE(robot_->cagrilar().size(), 1);
    }

    // The verdict of an upload after the cut reads as one sentence: a partial cut names
    // "EKSİK KESİM" with Velon's numbers, an unread cut joins its lines; no doubled mark.
    void kesim_sonrasi_sonuc_data() {
        // satirlar is the robot's output after the cut, and sonuc the one sentence that the strip
        // must make of it.
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("sonuc");
        // The voucher numbers come before the verdict in the output but stand in brackets inside
        // the sentence. The lines about the evidence file and the open window are left out.
        QTest::newRow("eksik kesim, numaralı")
            << QStringList{"FIS_NOLARI: V0004, V0005", "", "SONUÇ: 2 fiş kesildi ama 3 bekleniyordu —",
                           "  EKSİK KESİM: Velon ekranında kalan (hatalı) fişleri inceleyin.", "Kanıt dosyası: /k/gonderim_kaniti.txt",
                           "Velon pencereniz açık kaldı — bir sonraki gönderim için hazır."}
            << "✕ EKSİK KESİM: 2 fiş kesildi ama 3 bekleniyordu (Velon fiş no: V0004, V0005) — Velon ekranında kalan (hatalı) "
               "fişleri inceleyin; dosyayı yeniden göndermeden önce Velon'da kontrol edin.";
        // Without a FIS_NOLARI line the brackets disappear entirely and do not stay behind empty.
        QTest::newRow("eksik kesim")
            << QStringList{"SONUÇ: 2 fiş kesildi ama 3 bekleniyordu —", "  EKSİK KESİM: Velon ekranında kalan (hatalı) fişleri inceleyin."}
            << "✕ EKSİK KESİM: 2 fiş kesildi ama 3 bekleniyordu — Velon ekranında kalan (hatalı) fişleri inceleyin; dosyayı "
               "yeniden göndermeden önce Velon'da kontrol edin.";
        // No count is known here, so the two lines are joined as they are. They already tell the
        // user to check first, and the general warning is not added on top.
        QTest::newRow("kesim okunamadı")
            << QStringList{"SONUÇ: kesme mesajı doğrulanamadı — Velon ekranından kontrol edin.",
                           "  Kaç fişin kesildiğini Velon'da görmeden dosyayı yeniden GÖNDERMEYİN.", "Kanıt dosyası: /k/x.txt"}
            << "✕ SONUÇ: kesme mesajı doğrulanamadı — Velon ekranından kontrol edin. Kaç fişin kesildiğini Velon'da görmeden "
               "dosyayı yeniden GÖNDERMEYİN.";
    }
    void kesim_sonrasi_sonuc() {
        QFETCH(QStringList, satirlar);
        QFETCH(QString, sonuc);
        auto k = robot_->kosu();
        k.satir("  [OK] Fiş Kes");
        for (const QString& l : satirlar) k.satir(l);
        // All rows end with exit code 2, so the differences in the result come from the lines
        // alone.
        k.cikis(2);
        QSignalSpy bitti(seridi_, &VelonIsSeridi::bitti);
        QVERIFY(seridi_->baslat("ORNEK", cikti(fis_dosyasi()), "ÖRNEK A.Ş."));
        QVERIFY(sinyal_bekle(bitti));
        olaylari_isle();
        QVERIFY(seridi_->kesim_basladi);
        QCOMPARE(seridi_->sonuc->text(), sonuc);
        // The SONUÇ line of a partial cut ends in a dash. Joining it without removing that dash
        // would leave "; —" in the middle of the sentence.
        QVERIFY(!seridi_->sonuc->text().contains(QStringLiteral("; —")));
    }

    // ---- The window flag and `--arka-plan` -----------------------------------------------------

    void pencere_ve_arka_plan() {
        // Begins with the window job, since its success sets the flag that the later parts of this
        // test depend on.
        robot_->kosu("--pencere-goster").cikis(0);
        QSignalSpy bilgi(seridi_, &VelonIsSeridi::bilgi);
        QSignalSpy bitti(seridi_, &VelonIsSeridi::bitti);
        QSignalSpy rapor(seridi_, &VelonIsSeridi::rapor_bitti);
        QVERIFY(seridi_->pencere_isi(true));
        QVERIFY(sinyal_bekle(bilgi));
        QCOMPARE(bilgi.last().at(0).toString(),
                 QStringLiteral("✔ Velon penceresi ekranda — Velon'da bu pencerede çalışın; Chrome'dan ayrıca girmeyin "
                                "(aynı oturum). İşiniz bitince 'Velon'u Arka Plana Al'."));
        // Showing the window also goes through the login options, and it differs from the
        // background opening further below only in the last option.
        QCOMPARE(robot_->cagrilar().at(0).argumanlar,
                 (QStringList{"--oturum-ac", "--kimlikle", "--captcha-koprusu", "--gizli", "--pencere-goster"}));
        QVERIFY(seridi_->kapat());
        // The button offers the opposite of the current state, so its text is the visible form of
        // the window flag.
        QCOMPARE(seridi_->dugme_goster->text(), QStringLiteral("Velon'u Arka Plana Al"));

        // A send leaves the window on screen and warns the user first.
        robot_->kosu().cikis(0);
        // Emptied so that the next count covers the send alone.
        bilgi.clear();
        QVERIFY(seridi_->baslat("ORNEK", cikti(fis_dosyasi()), "ÖRNEK A.Ş."));
        // The warning is there as soon as baslat returns, before the robot's run can have
        // finished.
        QCOMPARE(bilgi.count(), 1);
        QVERIFY(bilgi.at(0).at(0).toString().startsWith("Program Velon penceresinde çalışıyor — iş bitene kadar"));
        QVERIFY(sinyal_bekle(bitti));
        // With the window on screen the option is left out, or the robot would put away a window
        // the user is looking at.
        QVERIFY(!robot_->cagrilar().at(1).argumanlar.contains("--arka-plan"));
        seridi_->kapat();
        QCOMPARE(seridi_->dugme_goster->text(), QStringLiteral("Velon'u Arka Plana Al"));

        // A report job puts it away.
        robot_->kosu().cikis(1);
        QVERIFY(seridi_->rapor_baslat("ORNEK", "yevmiye", "Yevmiye · Velon", "ÖRNEK A.Ş.", robot_->yol("y.xlsx")));
        QVERIFY(sinyal_bekle(rapor));
        // A report adds `--arka-plan` even with the window on screen. The button text then goes
        // back to "Velon'a Gir", although this run failed with code 1.
        QVERIFY(robot_->cagrilar().at(2).argumanlar.endsWith("--arka-plan"));
        seridi_->kapat();
        QCOMPARE(seridi_->dugme_goster->text(), QStringLiteral("Velon'a Gir"));

        // A session job without the window on screen runs in the background too.
        robot_->kosu().satir("DURDU: Velon giriş bilgilerini kabul etmedi.").cikis(1);
        QSignalSpy durum(seridi_, &VelonIsSeridi::is_durumu);
        QVERIFY(seridi_->oturum_isi(true));
        QCOMPARE(seridi_->is_adi->text(), QStringLiteral("Velon oturumu · arka planda açılıyor"));
        // A session job has no progress to count, so the bar stays hidden.
        QVERIFY(seridi_->ilerleme->isHidden());
        QVERIFY(sinyal_bekle(durum));
        QCOMPARE(robot_->cagrilar().at(3).argumanlar,
                 (QStringList{"--oturum-ac", "--kimlikle", "--captcha-koprusu", "--gizli", "--arka-plan"}));
        // The message points to the settings and to the log, where the robot's own reason stands.
        // It appears as a warning in the step line, and the result line stays hidden.
        QCOMPARE(seridi_->adim->text(),
                 QStringLiteral("Arka planda giriş yapılamadı. Giriş bilgilerinizi Ayarlar › Muhasebe Programı bölümünde "
                                "kontrol edin; sebep aşağıdaki kayıtta yazar."));
        QVERIFY(seridi_->adim->styleSheet().contains(bicim::RENK_UYARI));
        QVERIFY(seridi_->sonuc->isHidden());
    }

    // ---- The status look -----------------------------------------------------------------------

    void durum_gorunumu() {
        // durum_tazele reads the vault, which is still empty here, so the strip hides itself as a
        // whole.
        seridi_->durum_tazele();
        QVERIFY(seridi_->isHidden());  // no stored login: no background connection to show

        giris_bilgisi_kaydet();
        seridi_->durum_tazele();
        QVERIFY(!seridi_->isHidden());
        // In the idle state the widgets of a job are hidden, and only the step line and the
        // connect button remain.
        QVERIFY(seridi_->is_adi->isHidden() && seridi_->ilerleme->isHidden() && seridi_->sonuc->isHidden());
        QVERIFY(seridi_->kayit_alani->isHidden() && seridi_->dugme_ayrinti->isHidden() && seridi_->dugme_durdur->isHidden());
        QVERIFY(!seridi_->dugme_baglan->isHidden());
        // There is no session yet, so there is nothing to close or to show.
        QVERIFY(seridi_->dugme_oturum_kapat->isHidden() && seridi_->dugme_goster->isHidden());
        QCOMPARE(seridi_->adim->text(), QStringLiteral("Hazır — bağlantı açık, yeni iş verilebilir."));
        QCOMPARE(seridi_->adim->toolTip(), QStringLiteral("İlk gönderimde Velon bağlantısı kendiliğinden kurulur."));
        olaylari_isle();
        ekran_goruntusu(pencere_.get(), "velon_is_seridi_durum");

        // A session that opened shows the close and show buttons.
        robot_->kosu().cikis(0);
        QSignalSpy bilgi(seridi_, &VelonIsSeridi::bilgi);
        // Connecting with a stored login is a session job, and its success marks the session as
        // open for the buttons checked next.
        seridi_->dugme_baglan->click();
        QVERIFY(sinyal_bekle(bilgi));
        QCOMPARE(bilgi.last().at(0).toString(), QStringLiteral("✔ Velon bağlantısı HAZIR — yeni iş verilebilir."));
        QTest::mouseClick(seridi_->dugme_durdur, Qt::LeftButton);  // "Kapat"
        // The connect button gives way to the close and show buttons, so the two sets do not
        // appear together.
        QVERIFY(seridi_->dugme_baglan->isHidden());
        QVERIFY(!seridi_->dugme_oturum_kapat->isHidden() && !seridi_->dugme_goster->isHidden());
        QCOMPARE(seridi_->dugme_goster->text(), QStringLiteral("Velon'a Gir"));
        // With arguments, durum_tazele puts a given text and colour in place of the standard line;
        // the buttons are not touched by the checks here.
        seridi_->durum_tazele("Velon'dan indirildi.", bicim::RENK_OK);
        QCOMPARE(seridi_->adim->text(), QStringLiteral("Velon'dan indirildi."));
        QVERIFY(seridi_->adim->styleSheet().contains(bicim::RENK_OK));

        // Closing the session hides them again.
        robot_->kosu("--oturum-kapat").cikis(0);
        bilgi.clear();
        QVERIFY(seridi_->oturum_isi(false));
        QVERIFY(sinyal_bekle(bilgi));
        QCOMPARE(bilgi.last().at(0).toString(), QStringLiteral("Velon penceresi kapatıldı."));
        // The end state of the closing job stays up until kapat() brings the idle look back, now
        // with the connect button again.
        seridi_->kapat();
        QVERIFY(!seridi_->dugme_baglan->isHidden());
        QVERIFY(seridi_->dugme_oturum_kapat->isHidden());
    }

    void ayrinti_ham_kaydi_gosterir() {
        robot_->kosu().satir("  [OK] oturum AÇIK").satir("DURDU: Velon cevap vermedi.").cikis(1);
        QSignalSpy bitti(seridi_, &VelonIsSeridi::bitti);
        QVERIFY(seridi_->baslat("ORNEK", cikti(fis_dosyasi()), "ÖRNEK A.Ş."));
        QVERIFY(sinyal_bekle(bitti));
        // The log is filled during the job but stays closed until the user asks for it.
        QVERIFY(seridi_->kayit_alani->isHidden());
        QTest::mouseClick(seridi_->dugme_ayrinti, Qt::LeftButton);
        QVERIFY(!seridi_->kayit_alani->isHidden());
        // The log keeps the indentation that the step and result lines strip off.
        QCOMPARE(ham(), QStringLiteral("  [OK] oturum AÇIK\nDURDU: Velon cevap vermedi."));
        // son_sebep gives the robot's line without the "✕" that the result label puts in front.
        QCOMPARE(seridi_->son_sebep(), QStringLiteral("DURDU: Velon cevap vermedi."));
        olaylari_isle();
        ekran_goruntusu(pencere_.get(), "velon_is_seridi_ayrinti");
        // An open log must not make the panel wider either.
        QVERIFY(pencere_->minimumSizeHint().width() <= 340);
        QVERIFY(seridi_->kapat());
        // kapat() also releases the details button, so the next job starts with a closed log.
        QVERIFY(!seridi_->dugme_ayrinti->isChecked());
    }

    // ---- Session recovery --------------------------------------------------------------------

    // The robot options of every process after the first `bas` ones.
    QList<QStringList> argumanlar(int bas = 0) const {
        // Callers pass 1 to leave out the job's own run. The function stands among the slots but
        // returns a value, so QtTest does not run it as a test.
        QList<QStringList> l;
        const QList<SahteRobot::Cagri> c = robot_->cagrilar();
        for (int i = bas; i < c.size(); ++i) l << c.at(i).argumanlar;
        return l;
    }

    void elle_giris_kirk_denemede_vazgecer() {
        // No pause between polls, so the whole series runs through within the usual wait.
        seridi_->giris_ara_ms = 0;
        // Exit code 4 means the session is lost. No login is stored in this test, so the strip
        // goes straight to the manual login.
        robot_->kosu("--bagli").satir("OTURUM_SEBEBI: giris_yok").cikis(4);
        robot_->kosu("--oturum-ac").satir("  [OK] Velon penceresi açık — giriş sayfası").cikis(0);
        // One scripted poll per allowed round, each answering "no login". A run too many would
        // show up in the number of calls below.
        for (int i = 0; i < VelonIsSeridi::_GIRIS_TURU; ++i) robot_->kosu("--oturum-durumu").satir("GİRİŞ YOK").cikis(4);
        QSignalSpy bitti(seridi_, &VelonIsSeridi::bitti);
        QSignalSpy durum(seridi_, &VelonIsSeridi::is_durumu);
        QSignalSpy bilgi(seridi_, &VelonIsSeridi::bilgi);
        QVERIFY(seridi_->baslat("ORNEK", cikti(fis_dosyasi()), "ÖRNEK A.Ş."));
        QVERIFY(sinyal_bekle(bitti));
        olaylari_isle();
        QCOMPARE(bitti.count(), 1);
        QCOMPARE(bitti.at(0), (QVariantList{false, QStringList{}}));
        QVERIFY(!seridi_->calisiyor());
        QCOMPARE(seridi_->adim->text(),
                 QStringLiteral("Velon'a giriş yapıldığını göremedim. Giriş yaptıysanız düğmeye tekrar basın."));
        QCOMPARE(seridi_->dugme_durdur->text(), QStringLiteral("Kapat"));
        QVERIFY(seridi_->ilerleme->isHidden());
        // The last status line is the one of the waiting state; the step label holds the full
        // explanation.
        QCOMPARE(durum.last().at(0).toString(), QStringLiteral("Velon'a Gönder · ORNEK — giriş bekleniyor"));
        QVERIFY(bilgi.contains(QVariantList{QStringLiteral(
            "Velon oturumu yok — gönderim penceresi açılıyor, giriş yapın; gönderim kendiliğinden sürecek.")}));
        // Without stored credentials the manual opening comes first, alone; then the polls,
        // without `--arka-plan`, exactly 40 of them.
        const QList<QStringList> a = argumanlar(1);
        // The opening plus the polls, 1 + 40 = 41 entries. The job's own run is left out by
        // argumanlar(1).
        QCOMPARE(a.size(), 1 + VelonIsSeridi::_GIRIS_TURU);
        QCOMPARE(a.at(0), QStringList{"--oturum-ac"});
        for (int i = 1; i < a.size(); ++i) QCOMPARE(a.at(i), QStringList{"--oturum-durumu"});
        // The lines of the opening and the polls stay out of the raw log.
        QVERIFY(!ham().contains("GİRİŞ YOK") && !ham().contains("giriş sayfası"));
    }

    void arka_plan_sonra_elle_sonra_vazgecer() {
        giris_bilgisi_kaydet();
        seridi_->giris_ara_ms = 0;
        // The full chain: the job loses the session, the background login fails, the manual
        // opening succeeds, the first poll finds the login, and the job runs again. It then loses
        // the session a second time, and the strip gives up instead of starting over.
        robot_->kosu("--bagli").satir("OTURUM_SEBEBI: pencere_yok").cikis(3);
        robot_->kosu("--kimlikle").satir("DURDU: Velon giriş bilgilerini kabul etmedi.").cikis(1);
        robot_->kosu("--oturum-ac").cikis(0);
        robot_->kosu("--oturum-durumu").cikis(0);
        robot_->kosu("--bagli").satir("OTURUM_SEBEBI: pencere_yok").cikis(3);
        QSignalSpy bitti(seridi_, &VelonIsSeridi::bitti);
        QSignalSpy durum(seridi_, &VelonIsSeridi::is_durumu);
        QSignalSpy bilgi(seridi_, &VelonIsSeridi::bilgi);
        QVERIFY(seridi_->baslat("ORNEK", cikti(fis_dosyasi()), "ÖRNEK A.Ş."));
        QVERIFY(sinyal_bekle(bitti));
        olaylari_isle();
        QCOMPARE(bitti.count(), 1);
        QCOMPARE(bitti.at(0), (QVariantList{false, QStringList{}}));
        QCOMPARE(seridi_->adim->text(),
                 QStringLiteral("Velon oturumu açılamadı. Gönderim penceresinde giriş yapıp düğmeye tekrar basın."));
        QVERIFY(seridi_->adim->styleSheet().contains(bicim::RENK_HATA));
        QCOMPARE(durum.last().at(0).toString(), QStringLiteral("Velon'a Gönder · ORNEK — oturum açılamadı"));
        // This text differs from the one without a stored login: it says that the background login
        // was tried and where its data can be corrected.
        QVERIFY(bilgi.contains(QVariantList{QStringLiteral(
            "Arka planda giriş yapılamadı — Velon açılıyor, giriş yapın. (Giriş bilgileri: Ayarlar › Muhasebe Programı.)")}));
        const QList<QStringList> a = argumanlar();
        QCOMPARE(a.size(), 5);
        QCOMPARE(a.at(1), (QStringList{"--oturum-ac", "--kimlikle", "--captcha-koprusu", "--gizli", "--arka-plan"}));
        // The manual opening carries neither `--gizli` nor `--arka-plan`, because the user has to
        // see the window to log in.
        QCOMPARE(a.at(2), QStringList{"--oturum-ac"});
        QCOMPARE(a.at(3), QStringList{"--oturum-durumu"});
        QCOMPARE(a.at(4), a.at(0));  // the job ran again, unchanged
        QVERIFY(!seridi_->calisiyor());
    }

    void rapor_arka_plan_basarisiz_hemen_biter() {
        giris_bilgisi_kaydet();
        const QString hedef = robot_->yol("muavin.xlsx");
        // Reports may run unattended, so after a failed background login the strip does not ask
        // for a manual one. Two runs are all that may happen.
        robot_->kosu("--rapor-indir").cikis(4);
        robot_->kosu("--kimlikle").cikis(1);
        QSignalSpy rapor(seridi_, &VelonIsSeridi::rapor_bitti);
        QSignalSpy gonderim(seridi_, &VelonIsSeridi::bitti);
        QSignalSpy durum(seridi_, &VelonIsSeridi::is_durumu);
        QVERIFY(seridi_->rapor_baslat("ORNEK", "muavin", "", "ÖRNEK A.Ş.", hedef));
        QVERIFY(sinyal_bekle(rapor));
        olaylari_isle();
        QCOMPARE(rapor.count(), 1);
        QCOMPARE(rapor.at(0), (QVariantList{"ORNEK", "muavin", QString()}));
        QCOMPARE(gonderim.count(), 0);
        // Shown as a warning and not as an error, unlike a send that gave up after its second
        // loss.
        QVERIFY(seridi_->adim->styleSheet().contains(bicim::RENK_UYARI));
        QCOMPARE(durum.last().at(0).toString(), QStringLiteral("Velon'dan Rapor · ORNEK — Velon'a bağlanılamadı"));
        // Nothing opened a window for the user.
        QCOMPARE(robot_->cagrilar().size(), 2);
        QVERIFY(!seridi_->calisiyor());
    }

    void ilerleyen_rapor_yeniden_dener() {
        giris_bilgisi_kaydet();
        const QString hedef = robot_->yol("takip.json");
        // Each of the first three runs advances and then loses the session; the fourth does not
        // advance, so the fifth loss is the third recovery since the last advance.
        for (const char* ilerleme : {"ILERLEME: 1/3|1/2|Sorgu|ilk", "ILERLEME: 1/3|2/2|Sorgu|ikinci",
                                     "ILERLEME: 2/3||İndirme|üçüncü", "ILERLEME: 2/3||İndirme|aynı"}) {
            // The position counts as an advance, the text does not. "1/3|1/2" to "1/3|2/2" moves
            // the inner count and "2/3" the outer one, but "2/3||İndirme|aynı" repeats the place
            // of the line before it.
            robot_->kosu("--rapor-indir").satir(ilerleme).cikis(4);
            // The background login succeeds each time, so nothing but the limit on recoveries can
            // end the job.
            robot_->kosu("--kimlikle").cikis(0);
        }
        robot_->kosu("--rapor-indir").cikis(4);
        QSignalSpy rapor(seridi_, &VelonIsSeridi::rapor_bitti);
        QVERIFY(seridi_->rapor_baslat("Ofis", "beyanname-takip", "Beyanname Takibi", "", hedef));
        QVERIFY(sinyal_bekle(rapor));
        olaylari_isle();
        QCOMPARE(rapor.count(), 1);
        QCOMPARE(rapor.at(0).at(2).toString(), QString());
        QCOMPARE(seridi_->adim->text(),
                 QStringLiteral("Velon oturumu açılamadı. Gönderim penceresinde giriş yapıp düğmeye tekrar basın."));
        int isler = 0;
        // contains gives a bool, which adds 1 for each run of the report and 0 for each login.
        for (const QStringList& a : argumanlar()) isler += a.contains("--rapor-indir");
        QCOMPARE(isler, 5);
        // Five report runs with four logins between them: 5 + 4 = 9. The fifth loss is not
        // followed by another login.
        QCOMPARE(robot_->cagrilar().size(), 9);
    }

    void yoklamalar_arasinda_durdur() {
        seridi_->giris_ara_ms = 600000;  // the next poll comes only when the test calls it
        // Code 4 without a stored login leads to the manual opening, which succeeds and leaves the
        // strip waiting for the first poll.
        robot_->kosu("--bagli").cikis(4);
        robot_->kosu("--oturum-ac").cikis(0);
        QSignalSpy bitti(seridi_, &VelonIsSeridi::bitti);
        QSignalSpy durum(seridi_, &VelonIsSeridi::is_durumu);
        QVERIFY(seridi_->baslat("ORNEK", cikti(fis_dosyasi()), "ÖRNEK A.Ş."));
        QVERIFY(sinyal_bekle(durum));  // "— Velon'a giriş yapmanız bekleniyor"
        QCOMPARE(durum.last().at(0).toString(), QStringLiteral("Velon'a Gönder · ORNEK — Velon'a giriş yapmanız bekleniyor"));
        // The opening process ends; the strip then waits between polls and still counts as running.
        QProcess* surec = seridi_->findChildren<QProcess*>().value(0);
        QVERIFY(surec);
        // Both conditions are needed: the call may be recorded while the process is still running,
        // and the test wants the pause in which no process exists.
        QVERIFY(QTest::qWaitFor([&] { return robot_->cagrilar().size() == 2 && surec->state() == QProcess::NotRunning; },
                                BEKLE_MS));
        olaylari_isle();
        QVERIFY(seridi_->calisiyor());
        // The pause belongs to the job, so a new start is refused just as during a run.
        QVERIFY(!seridi_->baslat("ORNEK", cikti(fis_dosyasi()), "ÖRNEK A.Ş."));
        QCOMPARE(bitti.count(), 0);
        // No process is left to kill here, so durdur has to end the job itself. The signal is
        // already there when it returns, without a turn of the event loop.
        seridi_->durdur();
        QCOMPARE(seridi_->adim->text(), QStringLiteral("Durduruldu."));
        QCOMPARE(bitti.count(), 1);
        QCOMPARE(bitti.at(0), (QVariantList{false, QStringList{}}));
        QVERIFY(!seridi_->calisiyor());
        // The pending poll does nothing.
        seridi_->_giris_bekle();
        olaylari_isle();
        QCOMPARE(robot_->cagrilar().size(), 2);
        QCOMPARE(seridi_->adim->text(), QStringLiteral("Durduruldu."));
        QCOMPARE(bitti.count(), 1);
    }

    // The login is asked for only while its window is there: a window that never opened or that
    // the user closed ends the job at once, with its own end state, not 200 s of "GİRİŞ YAPIN".
    void elle_giris_penceresi_gidince_biter_data() {
        // rapor chooses between a report and a send, and acildi says whether the window appeared
        // at first. sonuc is empty when the robot gave no reason of its own.
        QTest::addColumn<bool>("rapor");
        QTest::addColumn<bool>("acildi");
        QTest::addColumn<QString>("adim");
        QTest::addColumn<QString>("sonuc");
        const QString kapandi = QStringLiteral(
            "Velon penceresi kapandı — giriş yapılmadı, iş durdu. Yeniden denemek için düğmeye tekrar basın.");
        const QString acilamadi =
            QStringLiteral("Giriş için Velon penceresi açılamadı — iş durdu. Yeniden denemek için düğmeye tekrar basın.");
        QTest::newRow("gönderim, pencere kapatıldı") << false << true << kapandi << QString();
        QTest::newRow("rapor, pencere kapatıldı") << true << true << kapandi << QString();
        // The opening failed with a reason from the robot, which goes to the result line while the
        // step line says what it means for the job.
        QTest::newRow("gönderim, pencere açılamadı")
            << false << false << acilamadi << QStringLiteral("✕ DURDU: Bu bilgisayarda Chromium bulunamadı.");
        QTest::newRow("rapor, pencere açılamadı") << true << false << acilamadi
                                                 << QStringLiteral("✕ DURDU: Bu bilgisayarda Chromium bulunamadı.");
    }
    void elle_giris_penceresi_gidince_biter() {
        QFETCH(bool, rapor);
        QFETCH(bool, acildi);
        QFETCH(QString, adim);
        QFETCH(QString, sonuc);
        seridi_->giris_ara_ms = 0;
        const QString hedef = robot_->yol("yevmiye.xlsx");
        // A send is recognised by `--bagli`, a report by `--rapor-indir`; the rest of the course
        // is the same for both.
        robot_->kosu(rapor ? "--rapor-indir" : "--bagli").satir("OTURUM_SEBEBI: dustu_giris_sayfasi").cikis(4);
        if (acildi) {
            robot_->kosu("--oturum-ac").satir("  [OK] Velon penceresi açık — giriş sayfası").cikis(0);
            // The first poll still finds the login page (code 4), so the strip goes on waiting.
            // Only code 3, no window, ends the job.
            robot_->kosu("--oturum-durumu").satir("BAĞLANILAMADI — Velon giriş sayfasında.").cikis(4);
            // The user closes the browser while the strip asks for the login.
            robot_->kosu("--oturum-durumu").bekle("kapatildi").satir("BAĞLANILAMADI — Velon penceresi yok.").cikis(3);
        } else {
            robot_->kosu("--oturum-ac").satir("  … tarayıcı aranıyor").satir("DURDU: Bu bilgisayarda Chromium bulunamadı.").cikis(1);
        }
        QSignalSpy bitti(seridi_, &VelonIsSeridi::bitti);
        QSignalSpy rapor_bitti(seridi_, &VelonIsSeridi::rapor_bitti);
        QSignalSpy durum(seridi_, &VelonIsSeridi::is_durumu);
        QVERIFY(rapor ? seridi_->rapor_baslat("ORNEK", "yevmiye", "Yevmiye · Velon", "ÖRNEK A.Ş.", hedef)
                      : seridi_->baslat("ORNEK", cikti(fis_dosyasi()), "ÖRNEK A.Ş."));
        const QString baslik = rapor ? QStringLiteral("Yevmiye · Velon · ORNEK") : QStringLiteral("Velon'a Gönder · ORNEK");
        if (acildi) {
            // Four calls are the job, the opening and two polls. The second poll is held at its
            // gate, so the strip can be examined while it asks for the login.
            QVERIFY(QTest::qWaitFor([&] { return robot_->cagrilar().size() == 4; }, BEKLE_MS));
            QVERIFY(seridi_->calisiyor());
            QVERIFY2(seridi_->adim->text().contains("GİRİŞ YAPIN"), qPrintable(seridi_->adim->text()));
            QCOMPARE(durum.last().at(0).toString(), baslik + " — Velon'a giriş yapmanız bekleniyor");
            robot_->serbest_birak("kapatildi");
        }
        // Picks the spy of the signal that this kind of job must emit; the other one has to stay
        // at zero.
        QSignalSpy& son = rapor ? rapor_bitti : bitti;
        QVERIFY(sinyal_bekle(son));
        olaylari_isle();
        QCOMPARE(bitti.count(), rapor ? 0 : 1);
        QCOMPARE(rapor_bitti.count(), rapor ? 1 : 0);
        if (rapor) QCOMPARE(rapor_bitti.at(0), (QVariantList{"ORNEK", "yevmiye", QString()}));
        else QCOMPARE(bitti.at(0), (QVariantList{false, QStringList{}}));
        QVERIFY(!seridi_->calisiyor());
        QCOMPARE(seridi_->adim->text(), adim);
        QVERIFY(seridi_->adim->styleSheet().contains(bicim::RENK_UYARI));
        // The result label is shown only when there is a reason to print, so no bare "✕" can
        // appear.
        QCOMPARE(seridi_->sonuc->isHidden(), sonuc.isEmpty());
        if (!sonuc.isEmpty()) QCOMPARE(seridi_->sonuc->text(), sonuc);
        QCOMPARE(seridi_->dugme_durdur->text(), QStringLiteral("Kapat"));
        QVERIFY(seridi_->ilerleme->isHidden());
        QCOMPARE(durum.last().at(0).toString(),
                 baslik + (acildi ? " — Velon penceresi kapandı" : " — Velon penceresi açılamadı"));
        // No poll follows the end, and the lines of the opening stay out of the raw log.
        const int cagri = robot_->cagrilar().size();
        // With a window: job, opening, two polls. Without one: job and opening, and no poll, since
        // there is nothing to log in to.
        QCOMPARE(cagri, acildi ? 4 : 2);
        // Stands for a timer that fires late; the number of calls must stay the same after it.
        seridi_->_giris_bekle();
        olaylari_isle();
        QCOMPARE(robot_->cagrilar().size(), cagri);
        QVERIFY(!ham().contains("Chromium") && !ham().contains("giriş sayfası"));
        olaylari_isle();
        ekran_goruntusu(pencere_.get(), acildi ? "velon_is_seridi_pencere_kapandi" : "velon_is_seridi_pencere_acilamadi");
    }

    // ---- Security-code bridge ----------------------------------------------------------------

    void guvenlik_kodu_koprusu() {
        QTemporaryDir dizin;
        const QString png = dizin.filePath("captcha_101010.png");
        {
            // The pixels of a new QImage are undefined until filled. The picture only has to load,
            // so its content does not matter.
            QImage r(240, 70, QImage::Format_RGB32);
            r.fill(Qt::lightGray);
            QVERIFY(r.save(png, "PNG"));
        }
        // Four questions, and the second comes without a picture. The gate "son" keeps the process
        // alive after the last answer, so the texts checked below come from the answers and not
        // from the end of the run.
        robot_->kosu("--kimlikle")
            .satir("")
            .satir("CAPTCHA_RESMI: " + png)
            .satir(">>> ROBOT SİZİ BEKLİYOR: resimdeki güvenlik kodunu yazın.")
            .oku()
            .satir("CAPTCHA_RESMI_YOK")
            .oku()
            .satir("CAPTCHA_RESMI: " + png)
            .oku()
            .satir("CAPTCHA_RESMI: " + png)
            .oku()
            .bekle("son")
            .cikis(1);
        // Dialog by dialog: a typed code, the countdown's end, a black-and-white request, closing.
        struct Gorulen {
            // What was seen of a dialog, copied while it was open, because the dialog may be gone
            // when the checks run.
            QString baslik;
            bool resim;
            bool yenilenebilir;
            QWidget* ust;
        };
        QList<Gorulen> gorulen;
        QStringList adimlar;
        // Replaces the hook from init, which left dialogs unanswered. It is called once per dialog
        // and must close it, or the robot's question would stay open. The step text is noted here
        // because it changes again after the answer.
        modal::kanca() = [&](QDialog& k) {
            auto* d = qobject_cast<CaptchaDiyalogu*>(&k);
            QVERIFY(d);
            adimlar << seridi_->adim->text();
            gorulen << Gorulen{d->windowTitle(), !d->resim->pixmap().isNull(), d->yenilenebilir, d->parentWidget()};
            // The entry for this dialog has just been added, so the size counts from 1.
            switch (gorulen.size()) {
            case 1:
                // The blanks around the code must not reach the robot.
                QTest::keyClicks(d->kutu, " 7kq2 ");
                QTest::mouseClick(d->dugme_gonder, Qt::LeftButton);
                break;
            // Drives the countdown by hand until the dialog closes itself. Running out of time
            // asks for a new picture and does not count as giving up.
            case 2:
                while (d->isVisible()) d->_tik();
                break;
            case 3:
                // This button closes the dialog too, but sends the request CAPTCHA_SB in place of
                // a code.
                QTest::mouseClick(d->dugme_sb, Qt::LeftButton);
                break;
            default:
                // Closing without a code sends an empty line. The robot reads exactly one line per
                // question, so silence would leave it waiting.
                d->close();
            }
        };
        QSignalSpy durum(seridi_, &VelonIsSeridi::is_durumu);
        QVERIFY(seridi_->oturum_isi(true));
        // value(0) gives an empty entry as long as no call is recorded, where at(0) would fail.
        QVERIFY(QTest::qWaitFor([&] { return robot_->cagrilar().value(0).girdiler.size() == 4; }, BEKLE_MS));
        olaylari_isle();
        QCOMPARE(robot_->cagrilar().at(0).girdiler, (QStringList{"7kq2", vg::CAPTCHA_YENI, vg::CAPTCHA_SB, ""}));
        QCOMPARE(gorulen.size(), 4);
        for (const Gorulen& g : gorulen) {
            QCOMPARE(g.baslik, QStringLiteral("Velon güvenlik kodu"));
            QVERIFY(g.yenilenebilir);
            // The parent is the window around the strip, not the strip itself, so the dialog
            // belongs to the visible window.
            QCOMPARE(g.ust, pencere_.get());
        }
        // The second dialog must not show the picture of the first one again, since that code is
        // no longer the one asked for.
        QVERIFY(gorulen.at(0).resim && !gorulen.at(1).resim && gorulen.at(2).resim);
        QCOMPARE(adimlar.at(0), QStringLiteral("Velon güvenlik kodu istedi — kodu yazın."));
        QVERIFY(durum.contains(QVariantList{QStringLiteral("Velon oturumu · oturum — güvenlik kodu bekleniyor")}));
        // The process is still held at its gate, so this text follows from the empty answer. It is
        // a warning, because giving no code is the user's choice.
        QCOMPARE(seridi_->adim->text(),
                 QStringLiteral("Güvenlik kodu girilmedi — giriş yapılmadı, Velon'da hiçbir şey değişmedi."));
        QVERIFY(seridi_->adim->styleSheet().contains(bicim::RENK_UYARI));
        // The security-code lines never reach the raw log.
        QVERIFY(!ham().contains("CAPTCHA"));
        robot_->serbest_birak("son");
    }

    // ---- Refresh -----------------------------------------------------------------------------

    void oturum_tazeleme() {
        // Not while the session is not known open.
        QVERIFY(!seridi_->oturum_acik());
        QVERIFY(!seridi_->oturum_tazele());
        // The refusal happens before any process is started.
        QCOMPARE(robot_->cagrilar().size(), 0);

        robot_->kosu("--oturum-ac").cikis(0);
        QSignalSpy bilgi(seridi_, &VelonIsSeridi::bilgi);
        QVERIFY(seridi_->oturum_isi(true));
        QVERIFY(sinyal_bekle(bilgi));
        // Exit code 0 of the opening is what marks the session as open; a refresh is accepted from
        // here on.
        QVERIFY(seridi_->oturum_acik());
        seridi_->kapat();

        // Not while a job runs.
        robot_->kosu("--bagli").bekle("is").cikis(0);
        QSignalSpy bitti(seridi_, &VelonIsSeridi::bitti);
        QVERIFY(seridi_->baslat("ORNEK", cikti(fis_dosyasi()), "ÖRNEK A.Ş."));
        // The session counts as open now, so the running job is the only reason for this refusal.
        QVERIFY(!seridi_->oturum_tazele());
        robot_->serbest_birak("is");
        QVERIFY(sinyal_bekle(bitti));
        olaylari_isle();

        // A refresh that finds the session gone marks it closed and says nothing.
        robot_->kosu("--oturum-tazele").cikis(4);
        // Noted so that the silent refresh can be shown to leave the step line alone.
        const QString adim_once = seridi_->adim->text();
        QSignalSpy durum(seridi_, &VelonIsSeridi::is_durumu);
        bilgi.clear();
        QVERIFY(seridi_->oturum_tazele());
        QVERIFY(!seridi_->oturum_tazele());  // one at a time
        // A refresh emits no signal when it ends, so the test has to poll its state.
        QVERIFY(QTest::qWaitFor([&] { return !seridi_->tazeleniyor(); }, BEKLE_MS));
        olaylari_isle();
        QVERIFY(!seridi_->oturum_acik());
        QCOMPARE(bilgi.count(), 0);
        QCOMPARE(durum.count(), 0);
        QCOMPARE(seridi_->adim->text(), adim_once);
        // A refresh runs in the background, because the user did not ask for it and should not see
        // a window.
        QCOMPARE(argumanlar().last(), (QStringList{"--oturum-tazele", "--arka-plan"}));
        seridi_->kapat();
        QVERIFY(!seridi_->dugme_baglan->isHidden());
        QCOMPARE(seridi_->dugme_baglan->text(), QStringLiteral("Velon'a Bağlan"));

        // A job start kills a running refresh, which then changes nothing.
        robot_->kosu("--oturum-ac").cikis(0);
        bilgi.clear();
        QVERIFY(seridi_->oturum_isi(true));
        QVERIFY(sinyal_bekle(bilgi));
        seridi_->kapat();
        // Code 4 would mark the session closed if the strip still listened to this run, so the
        // check of oturum_acik() further below shows that the killed refresh is ignored.
        robot_->kosu("--oturum-tazele").bekle("asla").cikis(4);
        robot_->kosu("--rapor-indir").cikis(0);
        QVERIFY(seridi_->oturum_tazele());
        // Counted from the start: opening, send, refresh, opening, refresh. The fifth call means
        // that the refresh process is really running.
        QVERIFY(QTest::qWaitFor([&] { return robot_->cagrilar().size() == 5; }, BEKLE_MS));
        QVERIFY(seridi_->tazeleniyor());
        QSignalSpy rapor(seridi_, &VelonIsSeridi::rapor_bitti);
        QVERIFY(seridi_->rapor_baslat("ORNEK", "muavin", "", "ÖRNEK A.Ş.", robot_->yol("m.xlsx")));
        // The refresh must be over as soon as the start returns, so that two robot runs do not
        // work on the same session.
        QVERIFY(!seridi_->tazeleniyor());
        QVERIFY(sinyal_bekle(rapor));
        olaylari_isle();
        QVERIFY(seridi_->oturum_acik());

        // Not while a login is awaited.
        seridi_->giris_ara_ms = 600000;
        // The job loses the session and, with no stored login, opens the window for a manual one.
        // The long poll interval then keeps the strip in the waiting state.
        robot_->kosu("--bagli").cikis(4);
        robot_->kosu("--oturum-ac").cikis(0);
        QVERIFY(seridi_->baslat("ORNEK", cikti(fis_dosyasi()), "ÖRNEK A.Ş."));
        // The report, this send and its opening come on top of the five earlier calls: 5 + 3 = 8.
        QVERIFY(QTest::qWaitFor([&] { return robot_->cagrilar().size() == 8; }, BEKLE_MS));
        olaylari_isle();
        QVERIFY(seridi_->calisiyor());
        QVERIFY(!seridi_->oturum_tazele());
        seridi_->durdur();
        // The refused refresh and the stop added no call.
        QCOMPARE(robot_->cagrilar().size(), 8);
    }

    // The watch against a stand-in window system: the robot's own window in front during a job
    // is never taken for the user's wish, neither during the job nor after it while it stays in
    // front; a window the user brings forward later comes on screen once.
    void pencere_izleme() {
        // Handle of the window in front, with 0 for none. The test changes it between two looks,
        // as a change of windows would.
        quintptr onde = 0;
        QList<quintptr> alinan;
        seridi_->pencere_onde = [&] { return onde; };
        // Records each handle that the strip wants on screen and reports success.
        seridi_->pencere_ekrana_al = [&](quintptr h) {
            alinan << h;
            return true;
        };
        robot_->kosu("--bagli").bekle("is").cikis(0);
        QSignalSpy bitti(seridi_, &VelonIsSeridi::bitti);
        QVERIFY(seridi_->baslat("ORNEK", cikti(fis_dosyasi()), "ÖRNEK A.Ş."));
        onde = 0x51;  // the robot brought its window forward during the job
        // The watch is called by hand, so each look happens at a known point of the job.
        seridi_->_pencere_izle();
        robot_->serbest_birak("is");
        QVERIFY(sinyal_bekle(bitti));
        olaylari_isle();
        seridi_->kapat();
        seridi_->_pencere_izle();  // still in front after the job: still the robot's own
        QVERIFY(alinan.isEmpty());
        QCOMPARE(seridi_->dugme_goster->text(), QStringLiteral("Velon'a Gir"));

        // The strip needs one look without the window in between. Only a window that comes forward
        // again after that is taken for the user's wish.
        onde = 0;  // it went back; then the user brings it forward
        seridi_->_pencere_izle();
        onde = 0x51;
        seridi_->_pencere_izle();
        // Exactly one entry: the window was brought on screen once, and the button changed along
        // with it.
        QCOMPARE(alinan, QList<quintptr>{0x51});
        QCOMPARE(seridi_->dugme_goster->text(), QStringLiteral("Velon'u Arka Plana Al"));
        QCOMPARE(seridi_->adim->text(),
                 QStringLiteral("✔ Velon penceresi ekranda — Velon'da bu pencerede çalışın; Chrome'dan ayrıca girmeyin. "
                                "İşiniz bitince küçültebilirsiniz."));
        // A failing move changes nothing.
        seridi_->pencere_ekrana_al = [&](quintptr) { return false; };
        // Again one look with nothing in front and then another handle, so this counts as a new
        // wish whose move fails.
        onde = 0;
        seridi_->_pencere_izle();
        onde = 0x77;
        seridi_->_pencere_izle();
        QCOMPARE(alinan.size(), 1);
    }

    // Without a window system the watch finds nothing in front and moves nothing.
    void pencere_izleme_dokunmaz() {
        // pencere_onde and pencere_ekrana_al are left at their defaults here, in contrast to the
        // test above.
        const QString adim_once = seridi_->adim->text();
        // Repeated looks, because a first one may only note a state that a later one would act on.
        for (int i = 0; i < 4; ++i) seridi_->_pencere_izle();
        QCOMPARE(seridi_->adim->text(), adim_once);
        QCOMPARE(robot_->cagrilar().size(), 0);
    }
};

// The test class is declared in this .cpp file, so its generated .moc is included here at the end.
QTEST_MAIN(TstParcaVelonIs)
#include "tst_parca_velon_is.moc"
