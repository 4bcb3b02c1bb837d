// Whether the robot's Velon session is usable: the page classification and the reason labels
// as tables, and on the fake Velon site in a robot-profile chromium the liveness poll over
// several tabs, the refresh, status and customer-list commands with their lines and exit
// codes, the session-dropped exit and the reload of an empty company frame. One robot window
// for the program; the commands attach to it as they do in a job.
#include "Velon_Gonder/baglan.h"
#include "Velon_Gonder/oturum.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/tarayici.h"
#include "Velon_Gonder/velon_robot.h"
#include "destek/gecici_kok.h"
#include "destek/sahte_velon.h"
#include "destek/sahte_velon_robot.h"
#include "destek/test_tarayicisi.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>

namespace r = velon_robot;
using destek::SahteVelon;
using destek::VelonCevap;
using destek::VelonIstek;
using destek::VelonOturumu;

namespace {

using Satirlar = destek::RobotSatirlari;

} // namespace

class TstOturum : public QObject {
    Q_OBJECT

    SahteVelon velon;
    std::unique_ptr<GeciciKok> kok;
    destek::EkTarayici robot;
    std::unique_ptr<r::Surucu> s;  // the test's own hands in the robot window
    QString hata_;

    QString uyg(const QString& yol) const { return velon.uygulama_adresi() + QStringLiteral("/Velon/") + yol; }

    // Exactly `n` tabs; the handles in the driver's order.
    QStringList sekmeler(int n) {
        QStringList l = s->pencereler();
        while (l.size() < n) {
            s->yeni_pencere();
            l = s->pencereler();
        }
        for (qsizetype i = n; i < l.size(); ++i) {
            s->pencereye_gec(l.at(i));
            s->pencereyi_kapat();
        }
        l = l.mid(0, n);
        s->pencereye_gec(l.first());
        return l;
    }
    void ac(const QString& sekme, const QString& adres) {
        s->pencereye_gec(sekme);
        s->ust_belgeye();
        s->yukle(adres);
    }
    void uygulama(const QString& sekme) {
        ac(sekme, velon.uygulama_url());
        QTRY_VERIFY_WITH_TIMEOUT(r::_velon_arayuzu_hazir(*s), 20000);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(velon.baslat());
        kok = std::make_unique<GeciciKok>();
        destek::robot_ortami_kur(*kok, velon);
        // A page of the application host without Velon's interface, stuck in the last
        // sign-on step by its address.
        velon.ekran_ekle(QStringLiteral("t/ssoGiris.do"), {}, [](SahteVelon& site, const VelonIstek&, const QString&) {
            return VelonCevap::html(site.sayfa(QStringLiteral("<html><head><title>Velon</title></head><body>Yönlendiriliyor…</body></html>")));
        });
        // A tab whose home-page fetch answers 500.
        velon.ekran_ekle(QStringLiteral("t/h/sayfa.do"), {}, [](SahteVelon& site, const VelonIstek&, const QString&) {
            return VelonCevap::html(site.sayfa(QStringLiteral("<html><head><title>Liste</title></head><body>Liste</body></html>")));
        });
        velon.ekran_ekle(QStringLiteral("t/h/musteriBilgileri.do"), {}, [](SahteVelon&, const VelonIstek&, const QString&) {
            return VelonCevap::html(QStringLiteral("<html><body>Sunucuda beklenmeyen bir hata oluştu.</body></html>"), 500);
        });

        // The robot's own window: its profile folder tells it from foreign ones.
        s = destek::robot_penceresi_ac(robot, &hata_);
        HIZMET_GEREKLI(s, hata_);
    }

    void cleanupTestCase() {
        destek::robot_penceresi_kapat(s, robot, kok);
    }

    void init() {
        velon.sifirla();
        r::kipler() = r::Kipler{};
        r::kipler().BAGLANMA_PORTU = robot.port();
    }

    // --- Tables --------------------------------------------------------------------------

    void tazeleme_sonucu_data() {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("yönlendirilen giriş sayfası") << 200 << "https://giris.example/VELONSSO/giris.erp" << "Giriş" << "dustu";
        QTest::newRow("giriş sayfası, durum ne olursa") << 500 << "https://u.example/velon/GIRIS.DO" << "" << "dustu";
        QTest::newRow("giriş yapınız") << 200 << "" << "Lütfen tekrar giriş yapınız." << "dustu";
        QTest::newRow("ortak giriş") << 200 << "" << "Velon Ortak Giriş" << "dustu";
        QTest::newRow("oturum zaman aşımı") << 200 << "" << "Oturumunuz zaman aşımına uğradı." << "dustu";
        QTest::newRow("büyük harfle zaman aşımı") << 200 << "" << "OTURUMUNUZ ZAMAN AŞIMINA UĞRADI" << "dustu";
        QTest::newRow("başka bir zaman aşımı") << 200 << "" << "Rapor isteği zaman aşımına uğradı, tekrar deneyin." << "acik";
        QTest::newRow("velon hata, oturum") << 200 << "" << "VELON HATA\nBir hata oluştu." << "dustu";
        QTest::newRow("velon hata, yetki") << 200 << "" << "VELON HATA\nBu ekrana erişim yetkiniz yok." << "acik";
        QTest::newRow("500 uygulama sayfası") << 500 << "https://u.example/Velon/musteriBilgileri.do" << "Hata" << "hata";
        QTest::newRow("ağ hatası") << 0 << "" << "TypeError: Failed to fetch" << "hata";
        QTest::newRow("açık") << 200 << "https://u.example/Velon/musteriBilgileri.do" << "Şu an ALFA şirketinin" << "acik";
    }
    void tazeleme_sonucu() {
        QFETCH(int, durum);
        QFETCH(QString, adres);
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QCOMPARE(r::tazeleme_sonucu(durum, adres, metin), beklenen);
    }

    void oturum_sebebi_data() {
        QTest::addColumn<QString>("sonuc");
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("açık") << "acik" << "" << "acik";
        QTest::newRow("düştü") << "dustu" << "" << "dustu_giris_sayfasi";
        QTest::newRow("cevap yok") << "cevap_yok" << "" << "cevap_yok";
        QTest::newRow("pencere yok") << "pencere_yok" << "" << "pencere_yok";
        QTest::newRow("giriş yok") << "giris_yok" << "" << "pencere_yok";
        QTest::newRow("hata, giriş adresiyle") << "hata" << "https://g.example/VELONSSO/giris.erp" << "dustu_giris_sayfasi";
        QTest::newRow("hata") << "hata" << "" << "hata";
        QTest::newRow("bilinmeyen") << "baska" << "" << "pencere_yok";
        QTest::newRow("boş") << "" << "" << "pencere_yok";
    }
    void oturum_sebebi() {
        QFETCH(QString, sonuc);
        QFETCH(QString, adres);
        QFETCH(QString, beklenen);
        QCOMPARE(r::oturum_sebebi(sonuc, adres), beklenen);
    }

    void yetki_hatasi() {
        QCOMPARE(r::yetki_hatasi(QStringLiteral("VELON HATA\n  Bu   işlem için\tYETKİNİZ   YOK  \nson")),
                 QStringLiteral("Bu işlem için YETKİNİZ YOK"));
        const QString uzun = QStringLiteral("Sadece admin kullanıcılar ") + QString(300, QLatin1Char('x'));
        QCOMPARE(r::yetki_hatasi(uzun).size(), 200);
        QVERIFY(r::yetki_hatasi(QStringLiteral("Oturumunuz sona ermiştir.")).isEmpty());
        QCOMPARE(r::yetki_hatasi(QStringLiteral("a\r\nKullanıcının ERİŞİM yetkisi yok")), QStringLiteral("Kullanıcının ERİŞİM yetkisi yok"));
    }

    // --- On the robot window -------------------------------------------------------------

    // The first application tab answers "hata", the second "acik": the poll goes on to it.
    void yoklama() {
        const QStringList t = sekmeler(3);
        ac(t.at(0), QStringLiteral("about:blank"));
        ac(t.at(1), uyg(QStringLiteral("t/h/sayfa.do")));
        uygulama(t.at(2));
        QCOMPARE(r::_oturum_yokla(*s), QStringLiteral("acik"));
        QCOMPARE(s->betik_ms(), 30000);
        ac(t.at(2), QStringLiteral("about:blank"));
        QCOMPARE(r::_oturum_yokla(*s), QStringLiteral("hata"));
        ac(t.at(1), QStringLiteral("about:blank"));
        QCOMPARE(r::_oturum_yokla(*s), QStringLiteral("pencere_yok"));
        uygulama(t.at(2));
        velon.oturum_koy(VelonOturumu::GirisSayfasi);
        QCOMPARE(r::_oturum_yokla(*s), QStringLiteral("dustu"));
        velon.oturum_koy(VelonOturumu::HataSayfasi);
        QCOMPARE(r::_oturum_yokla(*s), QStringLiteral("dustu"));
        velon.yetki_yok(QStringLiteral("musteriBilgileri.do"));
        velon.oturum_koy(VelonOturumu::Acik);
        QCOMPARE(r::_oturum_yokla(*s), QStringLiteral("acik"));
    }

    void tazele_data() {
        QTest::addColumn<int>("oturum");  // -1: no application tab
        QTest::addColumn<QString>("sebep");
        QTest::addColumn<QString>("satir");
        QTest::addColumn<int>("kod");
        QTest::newRow("açık") << int(VelonOturumu::Acik) << "acik" << "TAZELENDİ — Velon oturumu açık." << 0;
        QTest::newRow("düşmüş") << int(VelonOturumu::GirisSayfasi) << "dustu_giris_sayfasi"
                                << "OTURUM DÜŞMÜŞ — bir sonraki işte yeniden giriş yapılacak." << 4;
        QTest::newRow("askıda") << int(VelonOturumu::Askida) << "cevap_yok"
                                << "OTURUM CEVAP VERMİYOR — Velon 25 sn içinde yanıt vermedi (takılmış bir istek oturumu "
                                   "kilitlemiş olabilir); bir sonraki işte yeniden giriş yapılacak."
                                << 4;
        QTest::newRow("uygulama sekmesi yok") << -1 << "pencere_yok"
                                              << "OTURUM YOK — Velon penceresinde açık uygulama bulunamadı (pencere giriş "
                                                 "sayfasında olabilir)."
                                              << 4;
    }
    void tazele() {
        QFETCH(int, oturum);
        QFETCH(QString, sebep);
        QFETCH(QString, satir);
        QFETCH(int, kod);
        const QStringList t = sekmeler(1);
        if (oturum < 0)
            ac(t.at(0), velon.giris_url());
        else
            uygulama(t.at(0));
        if (oturum >= 0) velon.oturum_koy(VelonOturumu(oturum), 60);
        Satirlar satirlar;
        QCOMPARE(r::oturum_tazele(), kod);
        QVERIFY2(satirlar.cikti.contains(QStringLiteral("OTURUM_SEBEBI: ") + sebep), qPrintable(satirlar.cikti.join('\n')));
        QCOMPARE(satirlar.cikti.last(), satir);
        QVERIFY(robot.calisiyor());
        velon.oturum_koy(VelonOturumu::Acik);
    }

    void durum() {
        const QStringList t = sekmeler(2);
        ac(t.at(0), velon.giris_url());
        uygulama(t.at(1));
        Satirlar satirlar;
        QCOMPARE(r::oturum_durumu(), 0);
        QCOMPARE(satirlar.cikti, (QStringList{QStringLiteral("AÇIK — Velon oturumu açık — gönderime hazır."),
                                              QStringLiteral("  Velon hesabı: kullanici=robot · uye_no=40021"),
                                              QStringLiteral("  Müşteri listesi: 3 kayıt"),
                                              QStringLiteral("  Oturumdaki firma: ALFA")}));

        // Velon dropped the session while the window still shows its screens: the page's answer
        // decides, and the session is not one ready to send.
        velon.oturum_koy(VelonOturumu::GirisSayfasi);
        satirlar.cikti.clear();
        QCOMPARE(r::oturum_durumu(), 4);
        QCOMPARE(satirlar.cikti,
                 QStringList{QStringLiteral("BAĞLANILAMADI — Velon oturumu düşmüş: pencere açık ama Velon yeniden giriş istiyor.\n"
                                            "  Yapılacak: o pencerede giriş yapıp VELON MALİ MÜŞAVİR PAKETİ'ne girin.")});
        velon.oturum_koy(VelonOturumu::Acik);

        // At the login page: 4 and no reason line; a tab stuck in the last sign-on step is no
        // session either.
        ac(t.at(1), uyg(QStringLiteral("t/ssoGiris.do")));
        satirlar.cikti.clear();
        const r::Oturum o = r::oturum_kontrol();
        QCOMPARE(o.durum, QStringLiteral("giris_yok"));
        QCOMPARE(r::oturum_durumu(), 4);
        QCOMPARE(satirlar.cikti.size(), 1);
        QCOMPARE(satirlar.cikti.first(),
                 QStringLiteral("BAĞLANILAMADI — Velon penceresi açık ama giriş yapılmamış (ya da oturum zaman aşımına uğramış).\n"
                                "  Yapılacak: o pencerede giriş yapıp VELON MALİ MÜŞAVİR PAKETİ'ne girin."));
        for (const QString& l : satirlar.cikti) QVERIFY(!l.startsWith(QLatin1String("OTURUM_SEBEBI")));
    }

    void musteriler_data() {
        QTest::addColumn<QString>("ara");
        QTest::addColumn<QStringList>("beklenen");
        const QString son = QStringLiteral("Gönderimde --firma değerini BU listedeki adla verin.");
        QTest::newRow("katlanmış arama") << "cag" << QStringList{"Açık Velon hesabında 3 müşteri · 'cag' ile eşleşen 1:",
                                                                  "  ÇAĞRI", "", son};
        QTest::newRow("eşleşme yok") << "zzz" << QStringList{"Açık Velon hesabında 3 müşteri · 'zzz' ile eşleşen 0:", "", son};
    }
    void musteriler() {
        QFETCH(QString, ara);
        QFETCH(QStringList, beklenen);
        const QStringList t = sekmeler(2);
        ac(t.at(0), QStringLiteral("about:blank"));
        uygulama(t.at(1));
        Satirlar satirlar;
        QCOMPARE(r::musterileri_listele(ara), 0);
        // Notes of attaching are indented too but come before the head line.
        const qsizetype bas = satirlar.cikti.indexOf(beklenen.first());
        QVERIFY2(bas >= 0, qPrintable(satirlar.cikti.join('\n')));
        QCOMPARE(satirlar.cikti.mid(bas), beklenen);
    }

    void musteriler_oturumsuz() {
        const QStringList t = sekmeler(1);
        ac(t.at(0), velon.giris_url());
        Satirlar satirlar;
        QCOMPARE(r::musterileri_listele({}), 3);
        QCOMPARE(satirlar.cikti.size(), 1);
        const QStringList satir = satirlar.cikti.first().split(QLatin1Char('\n'));
        QVERIFY(satir.first().startsWith(QStringLiteral("BAĞLANILAMADI — ")));
        for (const QString& l : satir.mid(1)) QVERIFY2(l.startsWith(QLatin1String("  ")), qPrintable(l));
    }

    // The session-dropped exit: the login page in the window, the reason line and the stop
    // lines, 4; also when the page cannot be loaded (only the last line differs).
    void oturumu_tazele() {
        const QStringList t = sekmeler(1);
        uygulama(t.at(0));
        std::unique_ptr<r::Surucu> is = r::_bagli_surucu();
        Satirlar satirlar;
        QCOMPARE(r::_oturumu_tazele(is, QStringLiteral("firma kutusu okunamadı")), 4);
        QVERIFY(!is);
        QCOMPARE(satirlar.cikti.last(), QStringLiteral("OTURUM_SEBEBI: dustu_giris_sayfasi"));
        QCOMPARE(satirlar.hata, (QStringList{QStringLiteral("DURDU: firma kutusu okunamadı — Velon oturumu düşmüş görünüyor."),
                                             QStringLiteral("  Fiş YÜKLENMEDİ, Velon'da hiçbir şey değişmedi."),
                                             QStringLiteral("  Gönderim penceresinde giriş sayfası açıldı: GİRİŞ YAPIN,"),
                                             QStringLiteral("  gönderim kendiliğinden devam edecek.")}));
        s->pencereye_gec(t.at(0));
        QCOMPARE(s->adres(), r::GIRIS_URL());
        QVERIFY(r::_oturum_dustu_mu(*s));
        QCOMPARE(r::oturum_kontrol().durum, QStringLiteral("giris_yok"));

        satirlar.cikti.clear();
        satirlar.hata.clear();
        std::unique_ptr<r::Surucu> yok;
        QCOMPARE(r::_oturumu_tazele(yok, QStringLiteral("oturum cevap vermedi"), QStringLiteral("cevap_yok")), 4);
        QCOMPARE(satirlar.cikti, QStringList{QStringLiteral("OTURUM_SEBEBI: cevap_yok")});
        QCOMPARE(satirlar.hata.size(), 3);
        QCOMPARE(satirlar.hata.last(), QStringLiteral("  Gönderim penceresi kapanmış olabilir — yenisi açılacak."));
    }

    // An empty company frame is reloaded with the session's period; the session stays.
    void firma_kutusu_kurtar() {
        const QStringList t = sekmeler(1);
        uygulama(t.at(0));
        QVERIFY(!r::_oturum_dustu_mu(*s));
        s->betik(QStringLiteral("window.frames['frm4'].location.replace('about:blank'); return 1;"));
        QTRY_VERIFY_WITH_TIMEOUT(r::_sirket_kutusu(*s).bos(), 20000);
        velon.kayitlari_temizle();
        Satirlar satirlar;
        const auto [kutu, durum] = r::_firma_kutusu_kurtar(*s);
        QCOMPARE(durum, QStringLiteral("acik"));
        QCOMPARE(kutu.secili, QStringLiteral("1001"));
        QCOMPARE(kutu.secenekler.size(), 3);
        const QList<VelonIstek> ustler = velon.istekler(QStringLiteral("TopFrameAction.do"));
        QCOMPARE(ustler.size(), 1);
        QCOMPARE(ustler.first().sorgu_degeri(QStringLiteral("DONEM_ID")), QStringLiteral("5002"));
        QVERIFY(!ustler.first().sorgu_degeri(QStringLiteral("time")).isEmpty());
        QCOMPARE(satirlar.cikti,
                 (QStringList{QStringLiteral("  … Velon oturumu açık ama firma çerçevesi boş — çerçeve yeniden yükleniyor (oturum kapatılmıyor)"),
                              QStringLiteral("  [OK] firma çerçevesi yeniden yüklendi — iş sürüyor")}));

        // A lost session is not repaired here.
        velon.oturum_koy(VelonOturumu::GirisSayfasi);
        QCOMPARE(r::_firma_kutusu_kurtar(*s).second, QStringLiteral("dustu"));
    }

    // The test's driver lent to a job: the job starts no driver program of its own, begins in
    // the top document of the window, and gives the session back as it found it (the test's
    // window, the top document, the test's limits). Against a Velon that is not on this machine
    // every job starts its own driver.
    void ortak_surucu() {
        const QStringList t = sekmeler(2);
        uygulama(t.at(0));
        const std::optional<r::Oge> cerceve = s->bul(QStringLiteral("frame, iframe"));
        QVERIFY(cerceve);
        s->cerceveye(*cerceve);
        const QString ustte_mi = QStringLiteral("return window === window.top;");
        QVERIFY(!s->betik(ustte_mi).toBool());
        Satirlar satirlar;
        std::unique_ptr<r::Surucu> is = r::_bagli_surucu();
        QVERIFY(is->ortak());
        QCOMPARE(is->surucu_pid(), qint64(0));
        QVERIFY(is->betik(ustte_mi).toBool());
        QCOMPARE(is->pencere(), t.at(0));
        is->pencereye_gec(t.at(1));
        is->sureleri_kur(std::nullopt, 300);
        r::_birak(is);
        QVERIFY(s->bagli());
        QCOMPARE(s->pencere(), t.at(0));
        QVERIFY(s->betik(ustte_mi).toBool());
        // The job's short script limit is gone with it.
        QCOMPARE(s->async_betik(QStringLiteral("var bitti = arguments[arguments.length - 1]; setTimeout(function () { bitti(7); }, 1200);"))
                     .toInt(),
                 7);

        const QString adresler = velon.giris_adresi() + QLatin1Char(' ') + velon.uygulama_adresi();
        const auto geri = qScopeGuard([&] {
            kok->ortam(r::ADRES_ORTAMI, adresler);
            r::ortami_yeniden_oku();
        });
        kok->ortam(r::ADRES_ORTAMI, QStringLiteral("https://giris.example https://uygulama.example"));
        r::ortami_yeniden_oku();
        std::unique_ptr<r::Surucu> kendi = r::_bagli_surucu();
        QVERIFY(!kendi->ortak());
        QVERIFY(kendi->surucu_pid() > 0);
        r::_birak(kendi);
        QVERIFY(s->bagli());
        QCOMPARE(s->pencere(), t.at(0));
    }

    // Last: the robot window closed, nothing listens on its port.
    void pencere_yok() {
        s->birak();
        robot.durdur();
        r::kipler().BAGLANMA_PORTU = r::_bos_port();
        if (!r::_devtools_adaylari().isEmpty()) QSKIP("bu bilgisayarda başka bir robot penceresi açık");
        Satirlar satirlar;
        QCOMPARE(r::oturum_tazele(), 3);
        QCOMPARE(satirlar.cikti, (QStringList{QStringLiteral("OTURUM_SEBEBI: pencere_yok"),
                                              QStringLiteral("BAĞLANILAMADI — robotun Velon penceresi açık değil.")}));
        satirlar.cikti.clear();
        QCOMPARE(r::oturum_durumu(), 3);
        QCOMPARE(satirlar.cikti, QStringList{QStringLiteral("BAĞLANILAMADI — ") + r::_ACMA_MESAJI});
        satirlar.cikti.clear();
        QCOMPARE(r::musterileri_listele(QStringLiteral("alfa")), 3);
        QCOMPARE(satirlar.cikti.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TstOturum)
#include "tst_oturum.moc"
