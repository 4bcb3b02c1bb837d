// The jobs on the robot's window as a whole, on the fake Velon site with a robot-profile
// chromium under the test's own display: opening a session over a working one (nothing typed),
// over another browser kind, over a window without a session (with and without the stored
// credentials), moving the window on and off the screen (read back over DevTools), closing
// it (every tab, the browser gone), the answers without a window, and a fresh hidden window
// with the start arguments in their order.
#include "Cekirdek/hizmet/kasa.h"
#include "Velon_Gonder/devtools.h"
#include "Velon_Gonder/oturum.h"
#include "Velon_Gonder/pencere_isleri.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/tarayici.h"
#include "Velon_Gonder/velon_ekrani.h"
#include "Velon_Gonder/velon_robot.h"
#include "destek/gecici_kok.h"
#include "destek/gizli_servis.h"
#include "destek/kalemto_cocugu.h"
#include "destek/sahte_velon.h"
#include "destek/sahte_velon_robot.h"
#include "destek/test_tarayicisi.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <csignal>

namespace r = velon_robot;
namespace kasa = cekirdek::kasa;
using destek::SahteVelon;
using destek::VelonOturumu;
using Satirlar = destek::RobotSatirlari;

class TstPencereIsleri : public QObject {
    Q_OBJECT

    SahteVelon velon;
    std::unique_ptr<GeciciKok> kok;
    destek::EkTarayici robot;
    std::unique_ptr<r::Surucu> s;
    std::shared_ptr<kasa::BellekKasasi> kasa_;
    QString hata_;
    // The vault of the robot children, started by the first test that needs it.
    std::unique_ptr<GizliServis> servis_;
    QString servis_neden_;

    void uygulama() {
        s->ust_belgeye();
        s->yukle(velon.uygulama_url());
        QTRY_VERIFY_WITH_TIMEOUT(r::_velon_arayuzu_hazir(*s), 20000);
    }
    QJsonObject pencere_sinirlari() {
        const int id = s->cdp(QStringLiteral("Browser.getWindowForTarget")).value("windowId").toInt();
        return s->cdp(QStringLiteral("Browser.getWindowBounds"), {{"windowId", id}}).value("bounds").toObject();
    }

    // The Velon credentials in the Secret Service for a robot child, without a two-factor key;
    // the child's environment with the test's display.
    QProcessEnvironment cocuk_kasasi(GizliServis& servis) {
        kasa::SistemKasasi vault;
        const destek::VelonHesap h = velon.hesap();
        for (const auto& [ad, deger] : {std::pair{QStringLiteral("velon_uye_no"), h.uye_no},
                                        std::pair{QStringLiteral("velon_kullanici_adi"), h.kullanici},
                                        std::pair{QStringLiteral("velon_parola"), h.parola}})
            if (!vault.yaz(ad, deger).tamam()) qWarning("kasaya yazılamadı: %s", qPrintable(ad));
        vault.sil(QStringLiteral("velon_2fa_anahtari"));
        QProcessEnvironment o = servis.cocuk_ortami();
        o.insert(QStringLiteral("DISPLAY"), destek::SanalEkran::paylasilan().ekran());
        return o;
    }
    // Closes the window a robot child left, read from the saved port.
    void cocugun_penceresini_kapat() {
        r::kipler().BAGLANMA_PORTU = r::_kayitli_port();
        const quint16 port = quint16(r::kipler().BAGLANMA_PORTU);
        Satirlar sessiz;
        if (port && r::_port_acik(port)) r::oturum_kapat();
        if (port) QTRY_VERIFY_WITH_TIMEOUT(!r::_port_acik(port), 20000);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(velon.baslat());
        kok = std::make_unique<GeciciKok>();
        destek::robot_ortami_kur(*kok, velon);
        kasa_ = std::make_shared<kasa::BellekKasasi>();
        kasa::kasa_kur(kasa_);
        const destek::VelonHesap h = velon.hesap();
        kasa_->yaz(QStringLiteral("velon_uye_no"), h.uye_no);
        kasa_->yaz(QStringLiteral("velon_kullanici_adi"), h.kullanici);
        kasa_->yaz(QStringLiteral("velon_parola"), h.parola);

        s = destek::robot_penceresi_ac(robot, &hata_);
        HIZMET_GEREKLI(s, hata_);
        // A browser the robot starts itself lands on the test's display, with a home of its own.
        kok->ortam("DISPLAY", destek::SanalEkran::paylasilan().ekran());
        kok->ortam("HOME", kok->yol(QStringLiteral("ev")));
    }

    void cleanupTestCase() {
        if (s) s->birak();
        robot.durdur();
        // A window the robot started itself is not the test's child.
        if (r::_port_acik()) r::_robot_tarayicisini_kapat();
        kasa::kasa_kur(nullptr);
        servis_.reset();
        kok.reset();
        r::ortami_yeniden_oku();
    }

    void init() {
        velon.sifirla();
        r::kipler() = r::Kipler{};
        r::kipler().BAGLANMA_PORTU = robot.port();
    }

    void argumanlar() {
        const QStringList a = r::tarayici_argumanlari(9333, QStringLiteral("/p/prof"), true, QStringLiteral("http://g/giris"));
        QCOMPARE(a.mid(0, 8), (QStringList{"--remote-debugging-port=9333", "--user-data-dir=/p/prof", "--no-first-run",
                                           "--no-default-browser-check", "--disable-popup-blocking",
                                           "--hide-crash-restore-bubble", "--disable-sync",
                                           "--disable-features=LocalNetworkAccessChecks,PrivateNetworkAccessSendPreflights,"
                                           "PrivateNetworkAccessRespectPreflightResults,BlockInsecurePrivateNetworkRequests,"
                                           "msImplicitSignin"}));
        QCOMPARE(a.mid(8, 3), (QStringList{"--window-position=-32000,-32000", "--window-size=1600,1100", "--start-minimized"}));
        QCOMPARE(a.last(), QStringLiteral("http://g/giris"));
        QVERIFY(!r::tarayici_argumanlari(9333, QStringLiteral("/p"), false, QStringLiteral("x")).contains("--start-minimized"));
    }

    // A working session is never touched, whatever was asked.
    void zaten_acik() {
        uygulama();
        velon.kayitlari_temizle();
        Satirlar satirlar;
        QCOMPARE(r::oturum_ac({}, true, false), 0);
        QCOMPARE(satirlar.cikti.mid(satirlar.cikti.size() - 2),
                 (QStringList{"Velon oturumu ZATEN AÇIK — yeni pencere açılmadı.", "  Oturumdaki firma: ALFA"}));
        QCOMPARE(velon.istek_sayisi(QStringLiteral("giris.erp")), 0);

        // Another browser kind asked: no second window, five lines, the open one used.
        satirlar.cikti.clear();
        QCOMPARE(r::oturum_ac(QStringLiteral("edge"), false, false), 0);
        QCOMPARE(satirlar.cikti.mid(0, 5), (QStringList{"NOT: gönderim penceresi hâlihazırda Chromium ile açık;",
                                                        "  Microsoft Edge istediniz ama ikinci pencere AÇILMADI —",
                                                        "  hangisine gönderileceği belirsizleşirdi.",
                                                        "  Microsoft Edge'a geçmek için: açık pencereyi kapatıp",
                                                        "  --oturum-ac --tarayici edge deyin."}));
        QCOMPARE(satirlar.cikti.at(5), QStringLiteral("Velon oturumu ZATEN AÇIK — yeni pencere açılmadı."));
        QVERIFY(robot.calisiyor());
    }

    // A window without a session: the login page without credentials, the robot's login with them.
    void oturumsuz_pencere() {
        s->ust_belgeye();
        s->yukle(velon.giris_url());
        velon.oturum_koy(VelonOturumu::GirisSayfasi);
        Satirlar satirlar;
        QCOMPARE(r::oturum_ac({}, false, false), 0);
        QVERIFY(satirlar.cikti.contains(QStringLiteral("Velon penceresi açık ama oturum kapalı — giriş sayfası getiriliyor.")));
        QCOMPARE(satirlar.cikti.last(), QStringLiteral("  Açık pencerede giriş yapıp MALİ MÜŞAVİR PAKETİ'ne girin."));
        QCOMPARE(s->adres(), r::GIRIS_URL());

        satirlar.cikti.clear();
        QCOMPARE(r::oturum_ac({}, true, false), 0);
        QVERIFY2(satirlar.cikti.last().startsWith(QStringLiteral("  [OK] oturum hazır")), qPrintable(satirlar.cikti.join('\n')));
        QCOMPARE(r::oturum_kontrol().durum, QStringLiteral("acik"));
    }

    // On the screen at 40, 40, then maximised; back off-screen at -32000 in the normal state.
    void konumla() {
        uygulama();
        Satirlar satirlar;
        QCOMPARE(r::pencere_konumla(true), 0);
        QCOMPARE(satirlar.cikti.last(), QStringLiteral("Velon penceresi EKRANDA — Velon'da bu pencerede çalışın (aynı oturum, kimse "
                                                       "kimseyi atmaz). Chrome'dan ayrıca girmeyin."));
        // Maximising is the window manager's work; Xvfb has none, so the state may stay normal.
        QTRY_COMPARE_WITH_TIMEOUT(pencere_sinirlari().value("left").toInt(), 40, 10000);
        QCOMPARE(pencere_sinirlari().value("top").toInt(), 40);
        QVERIFY(QStringList({"maximized", "normal"}).contains(pencere_sinirlari().value("windowState").toString()));
        QCOMPARE(r::pencere_konumla(false), 0);
        QCOMPARE(satirlar.cikti.last(), QStringLiteral("Velon penceresi gizlendi — oturum arka planda açık kalıyor."));
        QTRY_COMPARE_WITH_TIMEOUT(pencere_sinirlari().value("left").toInt(), -32000, 10000);
        QCOMPARE(pencere_sinirlari().value("windowState").toString(), QStringLiteral("normal"));
        QCOMPARE(pencere_sinirlari().value("width").toInt(), 1440);
    }

    // Closing: every tab, so the browser exits; then both jobs find no window.
    void kapat() {
        s->yeni_pencere();
        s->birak();
        s.reset();
        Satirlar satirlar;
        QCOMPARE(r::oturum_kapat(), 0);
        QCOMPARE(satirlar.cikti.last(), QStringLiteral("Velon penceresi kapatıldı."));
        QTRY_VERIFY_WITH_TIMEOUT(!robot.calisiyor(), 20000);
        QCOMPARE(r::oturum_kapat(), 0);
        QCOMPARE(satirlar.cikti.last(), QStringLiteral("Robotun penceresi zaten açık değil."));
        QCOMPARE(r::pencere_konumla(false), 3);
        QCOMPARE(satirlar.cikti.last(), QStringLiteral("Robotun Velon penceresi açık değil — önce 'Velon'a Bağlan'."));
    }

    // No window at all: a fresh hidden browser on a free port, saved, on the login page.
    void taze_pencere() {
        r::kipler().BAGLANMA_PORTU = r::_bos_port();
        // Only this test's own windows count (other local folders' robot windows are not ours).
        QVERIFY2(r::_devtools_adaylari().isEmpty(), "testin kendi robot penceresi açık kalmış");
        Satirlar satirlar;
        QCOMPARE(r::oturum_ac({}, false, true), 0);
        QVERIFY2(satirlar.cikti.contains(QStringLiteral("Velon Chromium ile ARKA PLANDA açıldı (pencere görünmez).")),
                 qPrintable(satirlar.cikti.join('\n')));
        QCOMPARE(satirlar.cikti.last(), QStringLiteral("  açtığınız Velon'a bağlanılamaz (sebebi aşağıda, --yardim-tarayici)."));
        const quint16 port = quint16(r::kipler().BAGLANMA_PORTU);
        QVERIFY(r::_port_acik(port));
        QCOMPARE(r::_kayitli_port(), port);
        s = destek::surucu_bagla(port, destek::SanalEkran::paylasilan().cocuk_ortami(), &hata_);
        QVERIFY2(s, qPrintable(hata_));
        QTRY_COMPARE_WITH_TIMEOUT(s->adres(), r::GIRIS_URL(), 20000);
        QVERIFY(pencere_sinirlari().value("left").toInt() <= -2000 ||
                pencere_sinirlari().value("windowState").toString() == QLatin1String("minimized"));
        s->birak();
        s.reset();
        QCOMPARE(r::oturum_kapat(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!r::_port_acik(port), 20000);
    }

    // A hidden window meets the two-factor screen with no key in the vault: the robot, run as
    // the program's child with the credentials in the Secret Service, stops with its three
    // lines and sends no code.
    void ikifa_gizli_anahtarsiz() {
        if (!servis_) {
            servis_ = std::make_unique<GizliServis>();
            servis_->baslat_yeniden_dene(&servis_neden_);
        }
        GIZLI_SERVIS_GEREKLI(servis_->calisiyor(), servis_neden_);
        QVERIFY(QFileInfo::exists(kalemto_programi()));
        const QProcessEnvironment o = cocuk_kasasi(*servis_);
        const destek::VelonHesap h0 = velon.hesap();
        destek::VelonHesap h = h0;
        h.ikifa_anahtari = QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");
        velon.hesap_koy(h);
        r::kipler().BAGLANMA_PORTU = r::_bos_port();
        // Only this test's own windows count (other local folders' robot windows are not ours).
        QVERIFY2(r::_devtools_adaylari().isEmpty(), "testin kendi robot penceresi açık kalmış");

        const KalemtoCocugu c = kalemto_calistir(
            {QStringLiteral("--velon-gonder"), QStringLiteral("--oturum-ac"), QStringLiteral("--kimlikle"), QStringLiteral("--gizli")},
            o, kok->yol());
        // The browser the child started is closed whatever the outcome.
        cocugun_penceresini_kapat();
        QVERIFY2(c.hata.endsWith(QStringLiteral("DURDU: Velon 2FA kodu istedi ama kasada anahtar yok.\n"
                                                "  '--2fa-tanimla' ile QR'ın altındaki gizli anahtarı\n"
                                                "  kaydedin; robot kodu kendisi üretecek.\n")),
                 qPrintable(c.cikti + QStringLiteral("\n---\n") + c.hata));
        QCOMPARE(c.kod, 1);
        QVERIFY(velon.istek_sayisi(QStringLiteral("dogrulama.erp")) >= 1);
        for (const destek::VelonIstek& i : velon.istekler(QStringLiteral("dogrulama.erp")))
            QCOMPARE(i.yontem, QStringLiteral("GET"));
        QVERIFY(!c.cikti.contains(h0.parola) && !c.hata.contains(h0.parola));
    }

    // The background login as the application starts it: a hidden fresh window, the vault in
    // the Secret Service, a security code asked through the bridge and answered on standard
    // input (first a black-and-white refresh, then the code).
    void kopru_ile_arka_plan_girisi() {
        if (!servis_) {
            servis_ = std::make_unique<GizliServis>();
            servis_->baslat_yeniden_dene(&servis_neden_);
        }
        GIZLI_SERVIS_GEREKLI(servis_->calisiyor(), servis_neden_);
        QVERIFY(QFileInfo::exists(kalemto_programi()));
        const QProcessEnvironment o = cocuk_kasasi(*servis_);
        destek::VelonHesap h = velon.hesap();
        h.guvenlik_ekrani = 1;
        h.gecen_kodlar = {QStringLiteral("K7M2P")};
        velon.hesap_koy(h);
        // The shared window holds the robot's profile: it goes first (also when run alone).
        if (s) s->birak();
        s.reset();
        robot.durdur();
        r::kipler().BAGLANMA_PORTU = r::_bos_port();
        QVERIFY2(r::_devtools_adaylari().isEmpty(), "testin kendi robot penceresi açık kalmış");

        const KalemtoCocugu c = kalemto_calistir({QStringLiteral("--velon-gonder"), QStringLiteral("--oturum-ac"), QStringLiteral("--kimlikle"),
                                                  QStringLiteral("--captcha-koprusu"), QStringLiteral("--gizli")},
                                                 o, kok->yol(), QByteArray("__SIYAH_BEYAZ__\nK7M2P\n"));
        cocugun_penceresini_kapat();
        const QString hepsi = c.cikti + QStringLiteral("\n---\n") + c.hata;
        QCOMPARE(c.kod, 0);
        const QStringList satirlar = c.cikti.split(QLatin1Char('\n'));
        const QStringList resimler = satirlar.filter(QRegularExpression(QStringLiteral("^CAPTCHA_RESMI: ")));
        QVERIFY2(resimler.size() == 2, qPrintable(hepsi));
        for (const QString& l : resimler) {
            const QFileInfo f(l.mid(15).trimmed());
            QVERIFY2(f.size() > 0, qPrintable(l));
            QVERIFY(f.fileName().startsWith(QLatin1String("captcha_")) && f.fileName().endsWith(QLatin1String(".png")));
            QVERIFY2(f.absolutePath().contains(QLatin1String("/oturum_")), qPrintable(f.absolutePath()));
        }
        QCOMPARE(satirlar.count(QStringLiteral(">>> ROBOT SİZİ BEKLİYOR: resimdeki güvenlik kodunu yazın.")), 2);
        QVERIFY(satirlar.contains(QStringLiteral("  … yeni güvenlik kodu isteniyor (siyah-beyaz)")));
        QVERIFY2(satirlar.contains(QStringLiteral("Velon Chromium ile ARKA PLANDA açıldı (pencere görünmez).")), qPrintable(hepsi));
        QVERIFY(satirlar.contains(QStringLiteral("  … ürün AYNI pencerede açılıyor (pop-up'sız yol)")));
        QVERIFY2(c.cikti.contains(QStringLiteral("  [OK] oturum hazır")), qPrintable(hepsi));
        const QList<destek::VelonOlay> y = velon.olaylar(QStringLiteral("captcha_yenile"));
        QCOMPARE(y.size(), 1);
        QCOMPARE(y.first().ayrinti.value("siyah_beyaz"), QStringLiteral("1"));
        QVERIFY(!hepsi.contains(h.parola));
    }

    // A refused login in the open window is final: the window stays, no fresh one is started
    // and the credentials are sent once.
    void ret_kesin() {
        destek::EkTarayici pencere;
        QString neden;
        HIZMET_GEREKLI(pencere.baslat(r::_profil_dizini(QStringLiteral("chrome")), 0, {}, {}, &neden), neden);
        r::kipler().BAGLANMA_PORTU = pencere.port();
        r::kipler().SORMADAN = true;
        destek::VelonHesap h = velon.hesap();
        h.reddet = true;
        velon.hesap_koy(h);
        Satirlar satirlar;
        try {
            r::oturum_ac({}, true, false);
            QFAIL("durmadı");
        } catch (const r::Durdurma& d) {
            QVERIFY2(d.mesaj().startsWith(QStringLiteral("DURDU: Velon girişi reddetti — ")), qPrintable(d.mesaj()));
        }
        QVERIFY(!satirlar.cikti.contains(QStringLiteral("  … robotun Velon penceresi kapatılıp temiz pencerede yeniden giriliyor")));
        QVERIFY(pencere.calisiyor());
        QCOMPARE(r::kipler().BAGLANMA_PORTU, int(pencere.port()));
        int gonderilen = 0;
        for (const destek::VelonIstek& i : velon.istekler(QStringLiteral("giris.erp")))
            if (i.yontem == QLatin1String("POST")) ++gonderilen;
        QCOMPARE(gonderilen, 1);
    }

    // The robot's login in its open window does not come through (the login page hangs): that
    // window is killed and the login runs again in a fresh window of its own.
    void askida_pencere() {
        destek::EkTarayici pencere;
        QString neden;
        HIZMET_GEREKLI(pencere.baslat(r::_profil_dizini(QStringLiteral("chrome")), 0, {}, {}, &neden), neden);
        const quint16 eski_port = pencere.port();
        r::kipler().BAGLANMA_PORTU = eski_port;
        r::kipler().SORMADAN = true;
        destek::VelonHesap h = velon.hesap();
        h.giris_askida = 1;
        velon.hesap_koy(h);
        Satirlar satirlar;
        // The fresh window the robot started is closed whatever the outcome.
        const auto kapat = qScopeGuard([&] { cocugun_penceresini_kapat(); });
        int kod = -1;
        try {
            kod = r::oturum_ac({}, true, false);
        } catch (const r::Durdurma& d) {
            satirlar.hata << d.mesaj();
        }
        QVERIFY2(kod == 0, qPrintable(satirlar.cikti.join('\n') + QStringLiteral("\n---\n") + satirlar.hata.join('\n')));
        QVERIFY(satirlar.cikti.contains(QStringLiteral("Velon penceresi açık ama oturum kapalı — giriş sayfası getiriliyor.")));
        const QStringList sorun = satirlar.cikti.filter(QStringLiteral("  [!] Mevcut Velon penceresinde giriş olmadı: "));
        QCOMPARE(sorun.size(), 1);
        QVERIFY(satirlar.cikti.contains(QStringLiteral("  … robotun Velon penceresi kapatılıp temiz pencerede yeniden giriliyor")));
        QVERIFY(satirlar.cikti.contains(QStringLiteral("Velon giriş sayfası Chromium ile açıldı.")));
        QVERIFY2(satirlar.cikti.last().startsWith(QStringLiteral("  [OK] oturum hazır")), qPrintable(satirlar.cikti.last()));
        // The hung window is gone; the session lives in the fresh one, on a port of its own.
        QTRY_VERIFY_WITH_TIMEOUT(!pencere.calisiyor(), 20000);
        QVERIFY(!r::_port_acik(eski_port));
        QVERIFY(r::kipler().BAGLANMA_PORTU != int(eski_port));
        QCOMPARE(r::_kayitli_port(), quint16(r::kipler().BAGLANMA_PORTU));
        QCOMPARE(r::oturum_kontrol().durum, QStringLiteral("acik"));
        // The hung window never got the credentials: they went out once, in the fresh window.
        int gonderilen = 0;
        for (const destek::VelonIstek& i : velon.istekler(QStringLiteral("giris.erp")))
            if (i.yontem == QLatin1String("POST")) ++gonderilen;
        QCOMPARE(gonderilen, 1);
    }

    // A browser started on a profile that a running robot window holds hands its start over to
    // that window and never opens its own port; the running window is found and used. The
    // window does not answer while the robot looks for it (stopped); the browser the robot
    // starts wakes it first, then hands over.
    void profil_kullanimda() {
        destek::EkTarayici pencere;
        QString neden;
        HIZMET_GEREKLI(pencere.baslat(r::_profil_dizini(QStringLiteral("chrome")), 0, {}, {}, &neden), neden);
        const quint16 port = pencere.port();
        const qint64 pid = pencere.pid();
        const QString sarmal = kok->yol(QStringLiteral("bin/chromium"));
        QDir().mkpath(QFileInfo(sarmal).absolutePath());
        {
            QFile f(sarmal);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("#!/bin/sh\nkill -CONT %1\nexec '%2' \"$@\"\n")
                        .arg(QString::number(pid), destek::TestTarayicisi::program())
                        .toUtf8());
            f.close();
            QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        r::tarayici_ortami_kur(r::TarayiciOrtami{{{QStringLiteral("chrome"), QStringLiteral("Chromium"), {sarmal}}}, {}});
        r::kipler().BAGLANMA_PORTU = port;
        QVERIFY(::kill(pid_t(pid), SIGSTOP) == 0);
        const auto geri = qScopeGuard([&] {
            ::kill(pid_t(pid), SIGCONT);
            r::tarayici_ortami_kur(std::nullopt);
        });
        Satirlar satirlar;
        QCOMPARE(r::oturum_ac({}, false, false), 0);
        QVERIFY2(satirlar.cikti.contains(QStringLiteral("  … Chromium zaten çalışıyordu, o pencereye bağlanılıyor.")),
                 qPrintable(satirlar.cikti.join('\n')));
        QVERIFY(!satirlar.cikti.contains(QStringLiteral("  [!] Chromium başlatılamadı (profil uyumsuz ya da kilitli olabilir)")));
        QCOMPARE(r::kipler().BAGLANMA_PORTU, int(port));
        QCOMPARE(r::_kayitli_port(), port);
        QVERIFY(pencere.calisiyor());
        // The second start's address reached the running window.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QJsonValue& v : r::devtools_listesi(port).value_or(QJsonArray()))
                    if (v.toObject().value(QStringLiteral("url")).toString() == r::GIRIS_URL()) return true;
                return false;
            }(),
            20000);
    }
};

QTEST_GUILESS_MAIN(TstPencereIsleri)
#include "tst_pencere_isleri.moc"
