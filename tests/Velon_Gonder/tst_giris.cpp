// The robot's own login on the fake Velon sign-on pages in a robot-profile chromium, with the
// credentials in an in-memory vault and the security-code answers given as the caller's lines:
// the missing credentials, the security-code bridge with fresh and black-and-white images and
// its limits, the rejection, the two-factor code from the stored key and its cap, and both ways
// of opening the product tile. The pure page-text tests as a table.
#include "Cekirdek/hizmet/kasa.h"
#include "Velon_Gonder/baglan.h"
#include "Velon_Gonder/giris.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sayfa.h"
#include "Velon_Gonder/tarayici.h"
#include "Velon_Gonder/velon_ekrani.h"
#include "Velon_Gonder/velon_robot.h"
#include "destek/gecici_kok.h"
#include "destek/sahte_velon.h"
#include "destek/sahte_velon_robot.h"
#include "destek/test_tarayicisi.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>
#include <QRegularExpression>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace r = velon_robot;
namespace kasa = cekirdek::kasa;
using destek::SahteVelon;

namespace {

const QString ANAHTAR = QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");

using Satirlar = destek::RobotSatirlari;

} // namespace

class TstGiris : public QObject {
    Q_OBJECT

    SahteVelon velon;
    std::unique_ptr<GeciciKok> kok;
    destek::EkTarayici robot;
    std::unique_ptr<r::Surucu> s;
    std::shared_ptr<kasa::BellekKasasi> kasa_;
    QStringList cevaplar_;  // the caller's answers to security-code lines, in turn
    QString hata_;

    void kimlik_koy(const QString& ikifa = {}) {
        const destek::VelonHesap h = velon.hesap();
        kasa_->yaz(QStringLiteral("velon_uye_no"), h.uye_no);
        kasa_->yaz(QStringLiteral("velon_kullanici_adi"), h.kullanici);
        kasa_->yaz(QStringLiteral("velon_parola"), h.parola);
        if (ikifa.isEmpty())
            kasa_->sil(QStringLiteral("velon_2fa_anahtari"));
        else
            kasa_->yaz(QStringLiteral("velon_2fa_anahtari"), ikifa);
    }

    // The login; the stop's text, or empty when it returned (its code in `kod`).
    QString gir(int* kod = nullptr) {
        try {
            const int k = r::_kimlikle_gir(*s);
            if (kod) *kod = k;
        } catch (const r::Durdurma& d) {
            r::_ust_belgeye_don(*s);
            return d.mesaj();
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(velon.baslat());
        kok = std::make_unique<GeciciKok>();
        destek::robot_ortami_kur(*kok, velon);
        kasa_ = std::make_shared<kasa::BellekKasasi>();
        kasa::kasa_kur(kasa_);
        r::okuyucu_kur([this](bool) { return cevaplar_.isEmpty() ? QString() : cevaplar_.takeFirst(); });

        // The robot's own window: its profile folder tells it from foreign ones.
        s = destek::robot_penceresi_ac(robot, &hata_);
        HIZMET_GEREKLI(s, hata_);
    }

    void cleanupTestCase() {
        if (s) s->birak();
        robot.durdur();
        r::okuyucu_kur({});
        kasa::kasa_kur(nullptr);
        kok.reset();
        r::ortami_yeniden_oku();
    }

    void init() {
        velon.sifirla();
        r::kipler() = r::Kipler{};
        r::kipler().BAGLANMA_PORTU = robot.port();
        r::kipler().CAPTCHA_KOPRUSU = true;
        cevaplar_.clear();
        kimlik_koy();
        try {
            s->ust_belgeye();
            s->yukle(QStringLiteral("about:blank"));
        } catch (...) {
        }
    }

    // --- Pure ------------------------------------------------------------------------------

    void sayfa_metinleri_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("ikifa");
        QTest::addColumn<QString>("red");
        QTest::newRow("giriş formu, 2FA bağlantılarıyla")
            << "Velon Ortak Giriş Üye Numarası Kullanıcı Adı Parola GİRİŞ İki aşamalı doğrulama (2FA) nedir?" << false << "";
        QTest::newRow("doğrulama ekranı") << "İki Aşamalı Doğrulama Authenticator uygulamanızdaki 6 haneli kodu" << true << "";
        QTest::newRow("yalnız 2FA") << "2FA kodunu giriniz" << true << "";
        QTest::newRow("ret") << "Müşteri No, Kullanıcı Adı veya Parola hatalıdır Üye Numarası Parola" << false
                             << "Müşteri No, Kullanıcı Adı veya Parola hatalıdır";
        QTest::newRow("güvenlik kodu") << "Lütfen resimdeki güvenlik kodunu giriniz." << false << "";
    }
    void sayfa_metinleri() {
        QFETCH(QString, metin);
        QFETCH(bool, ikifa);
        QFETCH(QString, red);
        const QString k = r::_kat(metin);
        QCOMPARE(r::iki_fa_ekrani_mi(k), ikifa);
        QCOMPARE(r::giris_hatasi(k), red);
    }

    // --- On the sign-on pages --------------------------------------------------------------

    // Nothing is typed without the whole login: a half attempt only counts against the account.
    void kimlik_yok() {
        kasa_->sil(QStringLiteral("velon_parola"));
        Satirlar satirlar;
        int kod = -1;
        QCOMPARE(gir(&kod), QString());
        QCOMPARE(kod, 4);
        QCOMPARE(satirlar.hata, (QStringList{QStringLiteral("DURDU: kayıtlı giriş bilgisi yok."),
                                             QStringLiteral("  Uygulamada: Ayarlar › Muhasebe Programı › Program Bağlantısı."),
                                             QStringLiteral("  Komut satırında: --tanimla")}));
        QCOMPARE(velon.istek_sayisi(QStringLiteral("giris.erp")), 0);
    }

    void guvenlik_kodu_data() {
        QTest::addColumn<QStringList>("cevaplar");
        QTest::addColumn<QString>("durdurma");
        QTest::addColumn<QString>("satir");
        QTest::addColumn<int>("yenileme");
        const QString girilmedi = QStringLiteral("DURDU: güvenlik kodu girilmedi — giriş yapılmadı, Velon'da hiçbir şey değişmedi.");
        QTest::newRow("yeni ve siyah-beyaz kod, sonra doğru kod")
            << QStringList{"__YENI_KOD__", "__SIYAH_BEYAZ__", "K7M2P"} << "" << "  … yeni güvenlik kodu isteniyor (siyah-beyaz)"
            << 2;
        QStringList on_bir;
        for (int i = 0; i < 11; ++i) on_bir << QStringLiteral("__YENI_KOD__");
        QTest::newRow("on birinci yenileme") << on_bir << girilmedi << "  Güvenlik kodu 10 kez yenilendi, girilmedi." << 10;
        QTest::newRow("boş cevap") << QStringList{""} << girilmedi << "  Güvenlik kodu girilmedi." << 0;
        QTest::newRow("dördüncü kod ekranı")
            << QStringList{"YANLIS1", "YANLIS2", "YANLIS3", "K7M2P"}
            << "DURDU: güvenlik kodu 3 kez kabul edilmedi — giriş yapılmadı.\n  Velon'da iki aşamalı doğrulamayı açarsanız "
               "güvenlik kodu hiç çıkmaz."
            << "  … güvenlik kodu girildi, Velon yanıtı bekleniyor" << 0;
    }
    void guvenlik_kodu() {
        QFETCH(QStringList, cevaplar);
        QFETCH(QString, durdurma);
        QFETCH(QString, satir);
        QFETCH(int, yenileme);
        destek::VelonHesap h = velon.hesap();
        h.guvenlik_ekrani = 1;
        h.gecen_kodlar = {QStringLiteral("K7M2P")};
        velon.hesap_koy(h);
        cevaplar_ = cevaplar;
        Satirlar satirlar;
        int kod = -1;
        QCOMPARE(gir(&kod), durdurma);
        QVERIFY2(satirlar.cikti.contains(satir), qPrintable(satirlar.cikti.join('\n')));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("captcha_yenile")), yenileme);
        // Every question came with its image.
        const QStringList resimler = satirlar.cikti.filter(QRegularExpression(QStringLiteral("^CAPTCHA_RESMI: ")));
        QCOMPARE(resimler.size(), qMin<qsizetype>(cevaplar.size(), 11) - (durdurma.contains(QLatin1String("3 kez")) ? 1 : 0));
        for (const QString& l : resimler) QVERIFY2(QFileInfo(l.mid(15)).size() > 0, qPrintable(l));
        QVERIFY(satirlar.cikti.contains(QStringLiteral(">>> ROBOT SİZİ BEKLİYOR: resimdeki güvenlik kodunu yazın.")));
        if (yenileme == 2) {
            const QList<destek::VelonOlay> y = velon.olaylar(QStringLiteral("captcha_yenile"));
            QCOMPARE(y.at(0).ayrinti.value("siyah_beyaz"), QStringLiteral("0"));
            QCOMPARE(y.at(1).ayrinti.value("siyah_beyaz"), QStringLiteral("1"));
        }
        if (durdurma.isEmpty()) {
            QCOMPARE(kod, 0);
            QVERIFY2(satirlar.cikti.last().startsWith(QStringLiteral("  [OK] oturum hazır — ")), qPrintable(satirlar.cikti.last()));
            QVERIFY(r::_velon_arayuzu_hazir(*s));
        }
        // Codes reach Velon only as a person typed them: none when none was given.
        int gonderilen = 0;
        for (const destek::VelonIstek& i : velon.istekler(QStringLiteral("guvenlik.erp")))
            if (i.yontem == QLatin1String("POST")) ++gonderilen;
        QCOMPARE(gonderilen, durdurma.contains(QLatin1String("girilmedi")) ? 0 : qMin<int>(int(cevaplar.size()) - yenileme, 3));
    }

    // 'GİRİŞ' brings no reaction: the form stays on screen, filled, past the 90-s limit. When
    // the security-code screen comes while the robot looks again after its dump (drawn late),
    // the login goes on with a new limit for the form; a form that stays stops the login.
    void gec_cizilen_guvenlik_kodu_data() {
        QTest::addColumn<bool>("cizilir");
        QTest::addColumn<QString>("durdurma");
        QTest::newRow("geç çizilen güvenlik kodu") << true << "";
        QTest::newRow("tepki yok")
            << false << "DURDU: GİRİŞ düğmesi tepki vermedi — giriş formu 90 sn sonra hâlâ ekranda.";
    }
    void gec_cizilen_guvenlik_kodu() {
        QFETCH(bool, cizilir);
        QFETCH(QString, durdurma);
        destek::VelonHesap h = velon.hesap();
        h.giris_tepkisiz = true;
        h.guvenlik_ekrani = 1;
        h.gecen_kodlar = {QStringLiteral("K7M2P")};
        velon.hesap_koy(h);
        cevaplar_ = {QStringLiteral("K7M2P")};
        QDir kayitlar(kok->yol(QStringLiteral("kayitlar")));
        const auto dokum_var = [&] {
            QDirIterator it(kayitlar.path(), {QStringLiteral("dokum_giris_tepki_yok.png")}, QDir::Files, QDirIterator::Subdirectories);
            return it.hasNext();
        };
        if (dokum_var()) kayitlar.removeRecursively();
        // Once 'GİRİŞ' was pressed the robot's clock runs 5 s ahead at every pause, so the
        // reaction limit comes without waiting for it; the pause after the dump is where Velon
        // draws its code screen (the test sends the form and waits for the screen's image).
        QElapsedTimer gercek;
        gercek.start();
        qint64 ileri = 0;
        bool cizildi = false;
        r::saat_kur({[&] { return gercek.elapsed() + ileri; },
                     [&](int ms) {
                         if (ms > 0) QThread::msleep(ulong(ms));
                         if (cizildi || velon.olay_sayisi(QStringLiteral("giris_basildi")) == 0) return;
                         if (cizilir && dokum_var()) {
                             cizildi = true;
                             s->ust_belgeye();
                             s->betik(QStringLiteral("HTMLFormElement.prototype.submit.call(document.getElementById('girisForm'));"
                                                     "return true;"));
                             QElapsedTimer t;
                             t.start();
                             while (t.elapsed() < 30000 && !s->betik(QStringLiteral(
                                                                  "var c = document.getElementById('captcha');"
                                                                  "return !!(c && c.complete && c.offsetParent !== null);"))
                                                                  .toBool())
                                 QThread::msleep(50);
                             return;
                         }
                         ileri += 5000;
                     }});
        const auto saat = qScopeGuard([] { r::saat_kur({}); });
        Satirlar satirlar;
        int kod = -1;
        QCOMPARE(gir(&kod), durdurma);
        QVERIFY(dokum_var());
        const QString gec = QStringLiteral("  güvenlik kodu ekranı geç çizildi — devam ediliyor");
        QCOMPARE(satirlar.cikti.contains(gec), cizilir);
        if (cizilir) {
            QCOMPARE(kod, 0);
            QVERIFY2(satirlar.cikti.last().startsWith(QStringLiteral("  [OK] oturum hazır")), qPrintable(satirlar.cikti.join('\n')));
            // The code came after the late screen, through the bridge.
            QVERIFY(satirlar.cikti.indexOf(gec) < satirlar.cikti.indexOf(QStringLiteral("  … güvenlik kodu girildi, Velon yanıtı bekleniyor")));
        } else {
            QCOMPARE(velon.istek_sayisi(QStringLiteral("guvenlik.erp")), 0);
        }
    }

    // Without an image the caller is told so and may still answer.
    void captcha_resmi_yok() {
        cevaplar_ = {QStringLiteral("K7M2P")};
        Satirlar satirlar;
        QCOMPARE(r::_captcha_sor({}), QStringLiteral("K7M2P"));
        QCOMPARE(satirlar.cikti, (QStringList{QString(), QStringLiteral("CAPTCHA_RESMI_YOK"),
                                              QStringLiteral(">>> ROBOT SİZİ BEKLİYOR: resimdeki güvenlik kodunu yazın.")}));
    }

    // A refused login stops at once with Velon's sentence; the code screen never comes.
    void reddedildi() {
        destek::VelonHesap h = velon.hesap();
        h.reddet = true;
        velon.hesap_koy(h);
        QCOMPARE(gir(), QStringLiteral("DURDU: Velon girişi reddetti — \"Müşteri No, Kullanıcı Adı veya Parola hatalıdır\".\n"
                                       "  Giriş bilgilerini Ayarlar › Muhasebe Programı bölümünde kontrol edin."));
        QCOMPARE(velon.istekler(QStringLiteral("giris.erp")).size() - 1, 1);  // the page, then one post
        // The password never shows in what the run kept.
        QDirIterator it(kok->yol(QStringLiteral("kayitlar")), QDir::Files, QDirIterator::Subdirectories);
        bool dokum = false;
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains(h.parola.toUtf8()), qPrintable(f.fileName()));
            dokum = dokum || f.fileName().contains(QLatin1String("dokum_giris_reddedildi"));
        }
        QVERIFY(dokum);
    }

    void ikifa_data() {
        QTest::addColumn<QString>("kasadaki");
        QTest::addColumn<bool>("gizli");
        QTest::addColumn<QString>("durdurma");
        QTest::addColumn<int>("kodlar");
        QTest::newRow("doğru anahtar") << ANAHTAR << false << "" << 1;
        QTest::newRow("gizli pencere, anahtar yok")
            << "" << true
            << "DURDU: Velon 2FA kodu istedi ama kasada anahtar yok.\n  '--2fa-tanimla' ile QR'ın altındaki gizli anahtarı\n"
               "  kaydedin; robot kodu kendisi üretecek."
            << 0;
        QTest::newRow("yanlış anahtar, üç kod")
            << "JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP" << false
            << "DURDU: Velon 2FA kodunu 3 kez kabul etmedi — kasadaki anahtarı '--2fa-tanimla' ile kontrol edin." << 3;
    }
    void ikifa() {
        QFETCH(QString, kasadaki);
        QFETCH(bool, gizli);
        QFETCH(QString, durdurma);
        QFETCH(int, kodlar);
        destek::VelonHesap h = velon.hesap();
        h.ikifa_anahtari = ANAHTAR;
        velon.hesap_koy(h);
        kimlik_koy(kasadaki);
        r::kipler().GIZLI = gizli;
        // A wrong key: the wait for the login after each code runs out, after a short limit of
        // the test's own.
        const QByteArray sinir = QByteArray(r::SINIR_ORTAMI_ONEKI) + "IKIFA_GIRIS";
        const auto sinir_geri = qScopeGuard([&] {
            kok->ortam(sinir.constData(), std::nullopt);
            r::ortami_yeniden_oku();
        });
        if (kodlar > 1) {
            kok->ortam(sinir.constData(), QStringLiteral("3000"));
            r::ortami_yeniden_oku();
        }
        Satirlar satirlar;
        int kod = -1;
        QCOMPARE(gir(&kod), durdurma);
        int gonderilen = 0;
        for (const destek::VelonIstek& i : velon.istekler(QStringLiteral("dogrulama.erp")))
            if (i.yontem == QLatin1String("POST")) ++gonderilen;
        QCOMPARE(gonderilen, kodlar);
        QCOMPARE(satirlar.cikti.count(QStringLiteral("  [OK] 2FA kodu robot tarafından girildi")), kodlar);
        if (durdurma.isEmpty()) QCOMPARE(kod, 0);
        if (kodlar == 3) {
            QDirIterator it(kok->yol(QStringLiteral("kayitlar")), {QStringLiteral("dokum_2fa_reddedildi.png")}, QDir::Files,
                            QDirIterator::Subdirectories);
            QVERIFY(it.hasNext());
        }
    }

    // The product tile: a visible window clicks it natively and the application opens its own
    // window; a window off the screen goes straight to the same-window path.
    void urun_kutusu_data() {
        QTest::addColumn<bool>("ekran_disi");
        QTest::addColumn<QString>("satir");
        QTest::newRow("görünür pencere") << false << "  … ürün kutusuna basıldı, uygulama penceresi bekleniyor";
        QTest::newRow("ekran dışı pencere") << true << "  … ürün AYNI pencerede açılıyor (pop-up'sız yol)";
    }
    void urun_kutusu() {
        QFETCH(bool, ekran_disi);
        QFETCH(QString, satir);
        r::kipler().EKRAN_DISI = ekran_disi;
        Satirlar satirlar;
        int kod = -1;
        QCOMPARE(gir(&kod), QString());
        QCOMPARE(kod, 0);
        QVERIFY2(satirlar.cikti.contains(satir), qPrintable(satirlar.cikti.join('\n')));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("urun")), 1);
        QCOMPARE(satirlar.cikti.contains(QStringLiteral("  … ürün kutusuna basıldı, uygulama penceresi bekleniyor")), !ekran_disi);
        QVERIFY(satirlar.cikti.contains(QStringLiteral("  [OK] giriş tamamlandı")));
        QVERIFY(r::velon_uygulamasi_mi(s->adres()));
    }

    // A tab that already left the product screen (its one-time form went out) never gets the
    // form again: the robot only waits for the application, and dumps the page when none comes.
    void urun_sayfasi_ayrildi_data() {
        QTest::addColumn<bool>("uygulama");
        QTest::newRow("uygulama açılmış") << true;
        QTest::newRow("başka sayfa") << false;
    }
    void urun_sayfasi_ayrildi() {
        QFETCH(bool, uygulama);
        r::kipler().EKRAN_DISI = true;
        s->ust_belgeye();
        s->yukle(uygulama ? velon.uygulama_url() : velon.giris_adresi() + QStringLiteral("/VELONSSO/ssoBitti.erp"));
        if (uygulama) QTRY_VERIFY_WITH_TIMEOUT(r::_velon_arayuzu_hazir(*s), 20000);
        velon.kayitlari_temizle();
        QTemporaryDir dizin;
        Satirlar satirlar;
        QCOMPARE(r::_urun_ac(*s, dizin.path()), uygulama);
        QVERIFY2(satirlar.cikti.contains(QStringLiteral("  [!] sayfa ürün ekranından ayrılmış — form YENİDEN gönderilmiyor "
                                                        "(token tek kullanımlık), arayüz bekleniyor")),
                 qPrintable(satirlar.cikti.join('\n')));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("urun")), 0);
        QCOMPARE(velon.istek_sayisi(QStringLiteral("ssoGiris.do")), 0);
        QCOMPARE(QFileInfo::exists(QDir(dizin.path()).filePath(QStringLiteral("dokum_urun_secimi.png"))), !uygulama);
    }
};

QTEST_GUILESS_MAIN(TstGiris)
#include "tst_giris.moc"
