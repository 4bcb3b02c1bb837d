// The main window's chart work with the scripted robot on an offscreen window: the pending-
// accounts gate turning a production or a send into upload, chart download and proof before
// the job runs by itself; Velon refusing an account; a busy strip; a robot that stopped after
// Velon's upload button; the sync without differences, the first sync and the difference
// window; business-ledger companies; the bounded waits of the chain; adding a pending account;
// a send from the outputs panel held at the gate and going on after the chart sync.
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/ortak/parca_hesap_ekle.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Cekirdek/banka/hesap_ekle.h"
#include "Cekirdek/banka/plan_esitle.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/velon_esleme.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "destek/firma_kurucu.h"
#include "destek/modal_kutu.h"
#include "pencere_ortami.h"
#include "sahte_robot.h"

#include <QFile>
#include <QtTest/QtTest>

using namespace arayuz;
namespace pb = arayuz::parca_bildirim;
namespace he = cekirdek::hesap_ekle;
namespace pe = cekirdek::plan_esitle;
using test_destek::FirmaKurucu;

namespace {

// The main window with every notice recorded as "LEVEL|text".
class KayitliPencere : public AnaPencere {
public:
    QStringList bildirimler;
    void bildir(const QString& mesaj, const QString& seviye) override {
        bildirimler << seviye.toUpper() + QLatin1Char('|') + mesaj;
        AnaPencere::bildir(mesaj, seviye);
    }
    bool var(const QString& parca) const {
        return std::any_of(bildirimler.begin(), bildirimler.end(), [&](const QString& b) { return b.contains(parca); });
    }
};

QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QList<QPair<QString, QString>> YEREL{{"100", "KASA"}, {"100.01", "MERKEZ KASA"}, {"320", "SATICILAR"},
                                           {"320.001", "SATICI A"}};

QStringList kodlar(const QList<he::Bekleyen>& l) {
    QStringList k;
    for (const he::Bekleyen& b : l) k << b.kod;
    return k;
}

} // namespace

class TstAnaPencerePlan : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> ortam_;
    std::unique_ptr<SahteRobot> robot_;
    std::unique_ptr<KayitliPencere> p_;
    std::unique_ptr<FirmaKurucu> f_;

    VelonIsSeridi* serit() { return p_->ciktilar->is_seridi; }
    QString dizin() const { return f_->dizin(); }

    // Velon's chart as a workbook, written beside the company for the robot to hand over.
    QByteArray velon_plani(const QList<QPair<QString, QString>>& hesaplar) {
        const QString yol = f_->plan_yaz(hesaplar, QStringLiteral("velon_plani_%1.xlsx").arg(++sira_));
        const QByteArray b = oku(yol);
        QFile::remove(yol);
        return b;
    }
    int sira_ = 0;

    void bekleyen_ekle(const QString& kod, const QString& ad) { he::bekleyene_ekle(dizin(), {kod, ad, {}, {}}); }

    // The upload run: the result file beside the CSV, then the exit.
    void yukleme_kosusu(bool yuklendi, int cikis, const QStringList& satirlar = {}) {
        altyapi::Json j = altyapi::Json::object();
        j["yuklendi"] = yuklendi;
        j["durum"] = cikis == 0 ? "tamam" : "hata";
        j["satirlar"] = altyapi::Json::array();
        for (const QString& s : satirlar) j["satirlar"].push_back(s.toStdString());
        j["kodlar"] = altyapi::Json::array();
        SahteRobot::Kosu k = robot_->kosu(QStringLiteral("hesap-ekle"));
        k.dosya(QStringLiteral("@--hedef:hesap_ekle_sonuc.json"), QByteArray::fromStdString(j.dump()));
        if (cikis == 0) k.satir(QStringLiteral("[OK] 2 hesap Velon'a gönderildi (Velon kabul etti) (KAYA)")).indirilen("@--hedef");
        else k.hata(QStringLiteral("DURDU: Velon hesabı eklemedi — ") + satirlar.value(0));
        k.cikis(cikis);
    }
    void plan_kosusu(const QList<QPair<QString, QString>>& hesaplar) {
        robot_->kosu(QStringLiteral("hesap-plani"))
            .dosya(QStringLiteral("@--hedef"), velon_plani(hesaplar))
            .indirilen(QStringLiteral("@--hedef"))
            .cikis(0);
    }
    // A run that keeps the strip busy until released.
    void mesgul_tut() {
        robot_->kosu(QStringLiteral("mizan")).satir("  … rapor hazırlanıyor").bekle(QStringLiteral("birak")).cikis(1);
        QVERIFY(serit()->rapor_baslat(QStringLiteral("KAYA"), QStringLiteral("mizan"), QStringLiteral("Mizan"), {},
                                      QStringLiteral("/tmp/yok.xlsx")));
        QTRY_VERIFY_WITH_TIMEOUT(!robot_->cagrilar().isEmpty(), 60000);
    }
    QStringList robot_turleri() const {
        QStringList l;
        for (const SahteRobot::Cagri& c : robot_->cagrilar()) l << c.argumanlar.value(c.argumanlar.indexOf("--rapor-indir") + 1);
        return l;
    }
    bool zincir_bitsin() {
        return QTest::qWaitFor([&] { return !p_->_hesap_ekle_istek && !serit()->calisiyor(); }, 120000);
    }

private Q_SLOTS:
    void init() {
        ortam_ = std::make_unique<PencereKoku>();
        robot_ = std::make_unique<SahteRobot>();
        f_ = std::make_unique<FirmaKurucu>(cekirdek::ayarlar::veri_koku(), QStringLiteral("KAYA"));
        f_->plan_yaz(YEREL);
        QVERIFY(cekirdek::velon_gonder::esleme_yaz(dizin(), QStringLiteral("KAYA LTD")));
        p_ = std::make_unique<KayitliPencere>();
        serit()->pencere_donus_ms = 600000;
        QVERIFY(yedek_bitsin(*p_));
    }
    void cleanup() {
        if (serit()->calisiyor()) robot_->serbest_birak(QStringLiteral("birak"));
        const bool durdu = QTest::qWaitFor([&] { return !serit()->calisiyor(); }, 60000);
        p_.reset();
        robot_.reset();
        f_.reset();
        ortam_.reset();
        QVERIFY2(durdu, "the job strip was still running");
    }

    // Without pending accounts the gate lets production and sending through silently.
    void bekleyensiz_gecer() {
        int calisan = 0;
        QVERIFY(p_->_bekleyen_kapisi(QStringLiteral("KAYA"), [&] { ++calisan; }, false));
        QVERIFY(p_->_bekleyen_kapisi(QStringLiteral("KAYA"), [&] { ++calisan; }, true));
        QCOMPARE(calisan, 0);
        QVERIFY(p_->bildirimler.filter(QStringLiteral("KAYA")).isEmpty());
        QVERIFY(robot_->cagrilar().isEmpty());
    }

    // Pending accounts: upload, chart download, proof, then the job by itself through the gate
    // once more; a refused account stays pending and in the local chart.
    void zincir_data() {
        QTest::addColumn<bool>("gonderim");
        QTest::addColumn<bool>("reddedilen");
        QTest::addColumn<int>("calisan");   // runs of the deferred job
        QTest::addColumn<QString>("son");   // the chain's closing sentence (part)
        QTest::addColumn<QString>("seviye");
        QTest::newRow("üretim, hepsi eklendi") << false << false << 1
                                               << "KAYA — 2 yeni hesap Velon'a eklendi ve plan eşitlendi (100.02, 320.002)."
                                               << "OK";
        QTest::newRow("gönderim, hepsi eklendi") << true << false << 1
                                                 << "KAYA — 2 yeni hesap Velon'a eklendi ve plan eşitlendi (100.02, 320.002)."
                                                 << "OK";
        QTest::newRow("üretim, biri reddedildi")
            << false << true << 1
            << "KAYA — Velon şu hesapları eklemedi: 320.002 — programda bekliyorlar. Velon'un mesajı: 320.002 hesap zaten "
               "mevcut. Ayrıntı: 'Yapılan iş › Ayrıntı'. Fiş yine de üretiliyor — Velon'a göndermeden önce planı eşitleyin."
            << "HATA";
        QTest::newRow("gönderim, biri reddedildi")
            << true << true << 0
            << "KAYA — Velon şu hesapları eklemedi: 320.002 — programda bekliyorlar. Velon'un mesajı: 320.002 hesap zaten "
               "mevcut. Ayrıntı: 'Yapılan iş › Ayrıntı'. Fiş Velon'a GÖNDERİLMEDİ."
            << "HATA";
    }
    void zincir() {
        QFETCH(bool, gonderim);
        QFETCH(bool, reddedilen);
        QFETCH(int, calisan);
        QFETCH(QString, son);
        QFETCH(QString, seviye);
        bekleyen_ekle(QStringLiteral("100.02"), QStringLiteral("ŞUBE KASA"));
        bekleyen_ekle(QStringLiteral("320.002"), QStringLiteral("SATICI B"));
        yukleme_kosusu(true, 0, reddedilen ? QStringList{QStringLiteral("320.002 hesap zaten mevcut")} : QStringList{});
        QList<QPair<QString, QString>> velon = YEREL;
        velon << QPair<QString, QString>{"100.02", "ŞUBE KASA"};
        if (!reddedilen) velon << QPair<QString, QString>{"320.002", "SATICI B"};
        plan_kosusu(velon);

        // The job calls the gate again, as every starter does.
        int gecen = 0, cagri = 0;
        bool kapi_acikti = false;
        std::function<void()> is;
        is = [&] {
            ++cagri;
            if (!p_->_bekleyen_kapisi(QStringLiteral("KAYA"), is, gonderim)) return;
            kapi_acikti = p_->_kapi_gec;
            ++gecen;
        };
        auto fark_penceresi = kutuyu_yanitla::kapat();
        QVERIFY(!p_->_bekleyen_kapisi(QStringLiteral("KAYA"), is, gonderim));
        const QString uyari = QStringLiteral("UYARI|KAYA — Velon'a gönderilmemiş 2 yeni hesap var (100.02, 320.002): önce Velon'a "
                                             "eklenip plan eşitleniyor, ardından %1.")
                                  .arg(gonderim ? QStringLiteral("fiş Velon'a gönderilecek") : QStringLiteral("fiş üretilecek"));
        QCOMPARE(p_->bildirimler.last(), uyari);
        QVERIFY(p_->var(QStringLiteral("KAYA — 2 yeni hesap Velon'a gönderiliyor (100.02, 320.002); ardından plan Velon ile "
                                       "eşitlenecek ve iş sürecek. İlerleme alt çubukta.")));
        QVERIFY(zincir_bitsin());
        QTRY_COMPARE_WITH_TIMEOUT(gecen, calisan, 20000);
        if (calisan == 0) {
            QTest::qWait(1000);
            QCOMPARE(cagri, 0);
        }
        QCOMPARE(gecen, calisan);
        if (calisan) QVERIFY(kapi_acikti);
        QVERIFY(!fark_penceresi->goruldu);  // a chain's sync opens no difference window
        QVERIFY(!p_->_kapi_gec);
        QCOMPARE(robot_turleri(), (QStringList{"hesap-ekle", "hesap-plani"}));
        QVERIFY2(p_->bildirimler.contains(seviye + QLatin1Char('|') + son), qPrintable(p_->bildirimler.join('\n')));
        // The refused account stays pending and in the local chart.
        const QStringList kalan = kodlar(he::bekleyenler(dizin()));
        QCOMPARE(kalan, reddedilen ? QStringList{"320.002"} : QStringList{});
        QVERIFY(pe::mevcut_plan(dizin()).contains(QStringLiteral("320.002")));
        // The upload got the CSV of both accounts; its folder is gone.
        const QStringList a = robot_->cagrilar().at(0).argumanlar;
        const QString csv = a.value(a.indexOf("--hedef") + 1);
        QVERIFY(csv.endsWith(QStringLiteral("/hesap_plani_aktarim.csv")));
        QVERIFY(QFileInfo(csv).fileName().size() > 0);
        QVERIFY(!QFileInfo::exists(QFileInfo(csv).absolutePath()));
        QVERIFY(a.contains(QStringLiteral("KAYA LTD")));
    }

    // A send from the outputs panel with a pending account: the chain runs first and the send
    // goes on by itself once the chart proved the account; a chain that could not prove it
    // holds the send back and starts no send process.
    void panelden_gonderim_data() {
        QTest::addColumn<QString>("durum");  // "eklendi", "reddedildi", "yuklenemedi"
        QTest::addColumn<QString>("son");    // the chain's closing sentence (part)
        QTest::newRow("eşitlendi") << "eklendi" << "OK|KAYA — 1 yeni hesap Velon'a eklendi ve plan eşitlendi (320.002).";
        QTest::newRow("Velon reddetti")
            << "reddedildi"
            << "HATA|KAYA — Velon şu hesapları eklemedi: 320.002 — programda bekliyorlar. Velon'un mesajı: 320.002 hesap "
               "zaten mevcut. Ayrıntı: 'Yapılan iş › Ayrıntı'. Fiş Velon'a GÖNDERİLMEDİ.";
        QTest::newRow("yükleme durdu") << "yuklenemedi" << "HATA|KAYA — Yeni hesaplar Velon'a gönderilemedi — ";
    }
    void panelden_gonderim() {
        QFETCH(QString, durum);
        QFETCH(QString, son);
        const QString fis = f_->dosya_yaz(QStringLiteral("Fis_Raporu/KAYA_banka_aktarim_2026-01.xlsx"), QByteArray("PK\x03\x04 fis"));
        bekleyen_ekle(QStringLiteral("320.002"), QStringLiteral("SATICI B"));
        if (durum == QLatin1String("yuklenemedi")) {
            yukleme_kosusu(false, 1, {QStringLiteral("Beklenmeyen cevap")});
        } else {
            const bool reddedildi = durum == QLatin1String("reddedildi");
            yukleme_kosusu(true, 0, reddedildi ? QStringList{QStringLiteral("320.002 hesap zaten mevcut")} : QStringList{});
            QList<QPair<QString, QString>> velon = YEREL;
            if (!reddedildi) velon << QPair<QString, QString>{"320.002", "SATICI B"};
            plan_kosusu(velon);
        }
        // The send process is told by the voucher file among its options.
        robot_->kosu(fis).satir(QStringLiteral("  [OK] Fiş Kes")).satir(QStringLiteral("FIS_NOLARI: 7")).cikis(0);
        const auto gonderim_cagrisi = [&] {
            for (const SahteRobot::Cagri& c : robot_->cagrilar())
                if (c.argumanlar.contains(fis)) return true;
            return false;
        };

        p_->firmayi_ac(QStringLiteral("KAYA"));
        CiktilarPaneli* panel = p_->ciktilar;
        QTRY_COMPARE_WITH_TIMEOUT(panel->kartlar.size(), 1, 20000);
        QCOMPARE(panel->kartlar.first().kayit.yol, fis);
        auto fark_penceresi = kutuyu_yanitla::kapat();
        // What the card's "Velon'a Gönder" asks for (a hand-made file is no fresh output: no button).
        panel->gonder(panel->kartlar.first().kayit);
        // Held at the gate: no send yet, the chain announced.
        QVERIFY(!panel->gonderim);
        QVERIFY2(p_->var(QStringLiteral("UYARI|KAYA — Velon'a gönderilmemiş 1 yeni hesap var (320.002): önce Velon'a eklenip "
                                        "plan eşitleniyor, ardından fiş Velon'a gönderilecek.")),
                 qPrintable(p_->bildirimler.join('\n')));
        QTRY_VERIFY2_WITH_TIMEOUT(p_->var(son), qPrintable(p_->bildirimler.join('\n')), 120000);
        if (durum == QLatin1String("eklendi")) {
            // The send went on by itself, through the stored customer name, to its end.
            QTRY_VERIFY_WITH_TIMEOUT(gonderim_cagrisi(), 60000);
            QTRY_VERIFY_WITH_TIMEOUT(p_->var(QStringLiteral(".  ⚠ ") + cekirdek::velon_gonder::BOLME_UYARISI), 60000);
            QVERIFY(p_->var(QStringLiteral("Velon'a gönderiliyor — ilerleme alttaki 'Yapılan iş' bölümünde.")));
            QVERIFY(!panel->gonderim);
            QVERIFY(he::bekleyenler(dizin()).isEmpty());
            const SahteRobot::Cagri son_cagri = robot_->cagrilar().last();
            QVERIFY(son_cagri.argumanlar.contains(fis));
            QVERIFY(son_cagri.argumanlar.contains(QStringLiteral("KAYA LTD")));
            QCOMPARE(robot_turleri().mid(0, 2), (QStringList{"hesap-ekle", "hesap-plani"}));
        } else {
            QVERIFY(zincir_bitsin());
            QTest::qWait(1000);
            QVERIFY(!gonderim_cagrisi());
            QVERIFY(!panel->gonderim);
            QVERIFY(!serit()->calisiyor());
            QVERIFY(!p_->var(QStringLiteral("Velon'a gönderiliyor — ilerleme alttaki 'Yapılan iş' bölümünde.")));
            QCOMPARE(kodlar(he::bekleyenler(dizin())), QStringList{"320.002"});
        }
        QVERIFY(!fark_penceresi->goruldu);
        QVERIFY(!p_->_kapi_gec);
    }

    // While the chain uploads, the strip's steps show in company management's chart status.
    void yukleme_adimlari() {
        bekleyen_ekle(QStringLiteral("100.02"), QStringLiteral("ŞUBE KASA"));
        robot_->kosu(QStringLiteral("hesap-ekle"))
            .satir(QStringLiteral("  … 'Hesap Planı Aktar' açılıyor"))
            .bekle(QStringLiteral("birak"))
            .cikis(1);
        p_->ekran_firmalar->yenile();
        p_->ekran_firmalar->firma_sec(QStringLiteral("KAYA"));
        QVERIFY(p_->_plan_esitle(QStringLiteral("KAYA")));
        QCOMPARE(p_->ekran_firmalar->_plan_isi, QStringLiteral("KAYA"));
        QTRY_VERIFY_WITH_TIMEOUT(p_->ekran_firmalar->ipucu->text().contains(QStringLiteral("Yeni hesaplar Velon'a ekleniyor: ")),
                                 60000);
        QVERIFY2(!p_->ekran_firmalar->ipucu->text().contains(QStringLiteral("ekleniyor: KAYA")),
                 qPrintable(p_->ekran_firmalar->ipucu->text()));
        robot_->serbest_birak(QStringLiteral("birak"));
        QVERIFY(zincir_bitsin());
        QVERIFY(p_->ekran_firmalar->_plan_isi.isEmpty());
    }

    // A robot that stopped after Velon's upload button still leads to the chart download; one
    // that never pressed it ends the chain with the strip's reason.
    void yuklemeden_sonra_durdu_data() {
        QTest::addColumn<bool>("yuklendi");
        QTest::newRow("düğmeye basıldı") << true;
        QTest::newRow("düğmeye basılmadı") << false;
    }
    void yuklemeden_sonra_durdu() {
        QFETCH(bool, yuklendi);
        bekleyen_ekle(QStringLiteral("100.02"), QStringLiteral("ŞUBE KASA"));
        yukleme_kosusu(yuklendi, 1, {QStringLiteral("Beklenmeyen cevap")});
        QList<QPair<QString, QString>> velon = YEREL;
        velon << QPair<QString, QString>{"100.02", "ŞUBE KASA"};
        if (yuklendi) plan_kosusu(velon);
        QVERIFY(p_->_plan_esitle(QStringLiteral("KAYA")));
        QVERIFY(zincir_bitsin());
        if (yuklendi) {
            QCOMPARE(robot_turleri(), (QStringList{"hesap-ekle", "hesap-plani"}));
            QVERIFY(p_->bildirimler.contains(
                QStringLiteral("OK|KAYA — 1 yeni hesap Velon'a eklendi ve plan eşitlendi (100.02).")));
            QVERIFY(he::bekleyenler(dizin()).isEmpty());
        } else {
            QCOMPARE(robot_turleri(), QStringList{"hesap-ekle"});
            QVERIFY2(p_->var(QStringLiteral("HATA|KAYA — Yeni hesaplar Velon'a gönderilemedi — DURDU: Velon hesabı eklemedi — "
                                            "Beklenmeyen cevap. Hesaplar programda bekliyor; tekrar 'Hs.Planı Eşitle' deyin.")),
                     qPrintable(p_->bildirimler.join('\n')));
            QCOMPARE(kodlar(he::bekleyenler(dizin())), QStringList{"100.02"});
        }
    }

    // With the strip busy a production goes on with the warning, a send is refused.
    void serit_mesgul_data() {
        QTest::addColumn<bool>("gonderim");
        QTest::newRow("üretim") << false;
        QTest::newRow("gönderim") << true;
    }
    void serit_mesgul() {
        QFETCH(bool, gonderim);
        bekleyen_ekle(QStringLiteral("100.02"), QStringLiteral("ŞUBE KASA"));
        mesgul_tut();
        int calisan = 0;
        const bool devam = p_->_bekleyen_kapisi(QStringLiteral("KAYA"), [&] { ++calisan; }, gonderim);
        QCOMPARE(devam, !gonderim);
        QCOMPARE(calisan, 0);
        QCOMPARE(p_->bildirimler.at(p_->bildirimler.size() - 2), QStringLiteral("UYARI|") + VelonIsSeridi::MESGUL);
        if (gonderim)
            QCOMPARE(p_->bildirimler.last(),
                     QStringLiteral("HATA|KAYA — 1 yeni hesap (100.02) Velon'a gönderilmedi ve plan eşitlenemedi; Velon bu "
                                    "hesapları tanımadığı için fişi reddeder. Önce 'Hs.Planı Eşitle' deyin."));
        else
            QCOMPARE(p_->bildirimler.last(),
                     QStringLiteral("UYARI|KAYA — 1 yeni hesap (100.02) Velon'a henüz gönderilmedi; fiş yine de üretiliyor. "
                                    "Velon'a göndermeden önce 'Hs.Planı Eşitle' deyin."));
        QVERIFY(!p_->_hesap_ekle_istek);
    }

    // A plain sync: unchanged writes nothing and opens no window; a first chart is taken; an
    // updated chart opens the difference window on the next turn.
    void esitleme_data() {
        QTest::addColumn<int>("durum");  // 0 unchanged, 1 first, 2 updated
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("aynı") << 0 << "Plan Velon ile aynı (4 hesap)";
        QTest::newRow("ilk") << 1 << "Plan alındı (4 hesap)";
        QTest::newRow("güncellendi") << 2 << "Plan eşitlendi (5 hesap)";
    }
    void esitleme() {
        QFETCH(int, durum);
        QFETCH(QString, sonuc);
        if (durum == 1) QVERIFY(QFile::remove(dizin() + QStringLiteral("/Hesap_Plani/hesap_plani_firma.xlsx")));
        QList<QPair<QString, QString>> velon = YEREL;
        if (durum == 2) velon << QPair<QString, QString>{"100.02", "ŞUBE KASA"};
        plan_kosusu(velon);
        const QByteArray once = oku(dizin() + QStringLiteral("/Hesap_Plani/hesap_plani_firma.xlsx"));
        auto pencere = kutuyu_yanitla::kapat();
        QVERIFY(p_->_plan_esitle(QStringLiteral("KAYA")));
        QVERIFY(p_->bildirimler.contains(QStringLiteral("OK|KAYA — hesap planı Velon'dan isteniyor (Velon'da hiçbir şey "
                                                        "değişmez). İlerleme alt çubukta.")));
        QVERIFY(zincir_bitsin());
        QVERIFY2(QTest::qWaitFor([&] { return serit()->sonuc->text() == QStringLiteral("✔ ") + sonuc; }, 20000),
                 qPrintable(p_->bildirimler.join('\n')));
        QCOMPARE(robot_turleri(), QStringList{"hesap-plani"});
        const QStringList a = robot_->cagrilar().at(0).argumanlar;
        QVERIFY(a.value(a.indexOf("--hedef") + 1).endsWith(QStringLiteral("/hesap_plani_velon.xlsx")));
        QVERIFY(QFileInfo(a.value(a.indexOf("--hedef") + 1)).absolutePath().contains(QStringLiteral("velon_plan_")));
        QVERIFY(!QFileInfo::exists(QFileInfo(a.value(a.indexOf("--hedef") + 1)).absolutePath()));
        if (durum == 0) QCOMPARE(oku(dizin() + QStringLiteral("/Hesap_Plani/hesap_plani_firma.xlsx")), once);
        if (durum == 2) {
            QTRY_VERIFY_WITH_TIMEOUT(pencere->goruldu, 20000);
        } else {
            QTest::qWait(200);
            QVERIFY(!pencere->goruldu);
        }
        QVERIFY(p_->_plan_gecici.isEmpty());
    }

    // A failed download names the job's own cause, the one the job strip shows, and the missing
    // short name beside it as a note.
    void indirme_basarisiz() {
        QVERIFY(QFile::remove(cekirdek::velon_gonder::_yol(dizin())));
        robot_->kosu(QStringLiteral("hesap-plani")).hata(QStringLiteral("DURDU: Velon giriş penceresi kapatıldı.")).cikis(1);
        QVERIFY(p_->_plan_esitle(QStringLiteral("KAYA")));
        QVERIFY(zincir_bitsin());
        QTRY_VERIFY_WITH_TIMEOUT(p_->var(QStringLiteral("HATA|KAYA — hesap planı Velon'dan alınamadı: DURDU: Velon giriş "
                                                        "penceresi kapatıldı. Ayrıca firmanın Velon'daki kısa adı kayıtlı "
                                                        "değil — Firma Yönetimi › 'Düzenle…' ile girin. Elle yükleme yolu "
                                                        "('Hesap Planı Yükle') yerinde.")),
                                 20000);
        QVERIFY2(p_->ciktilar->is_seridi->sonuc->text().contains(QStringLiteral("DURDU: Velon giriş penceresi kapatıldı")),
                 qPrintable(p_->ciktilar->is_seridi->sonuc->text()));
    }

    // A business-ledger company can neither sync nor add accounts.
    void isletme_defteri() {
        QVERIFY(cekirdek::defter::yaz(dizin(), cekirdek::defter::ISLETME));
        QVERIFY(!p_->_plan_esitle(QStringLiteral("KAYA")));
        QCOMPARE(p_->bildirimler.last(), QStringLiteral("UYARI|") + pe::ISLETME_MESAJI);
        QCOMPARE(p_->_hesap_bekleyene_ekle(QStringLiteral("KAYA"), {QStringLiteral("100.02"), QStringLiteral("ŞUBE"), {}, {}}),
                 std::pair(false, QStringLiteral("İşletme defterinde hesap planı yok.")));
        QVERIFY(robot_->cagrilar().isEmpty());
    }

    void bekleyene_ekle() {
        QCOMPARE(p_->_hesap_bekleyene_ekle({}, {QStringLiteral("100.02"), QStringLiteral("ŞUBE"), {}, {}}),
                 std::pair(false, QStringLiteral("Açık firma yok.")));
        const auto [hatali, cumle] = p_->_hesap_bekleyene_ekle(QStringLiteral("KAYA"), {QStringLiteral("320"), QStringLiteral("X"), {}, {}});
        QVERIFY(!hatali);
        QCOMPARE(cumle, QStringLiteral("Ana hesap (ör. 320) eklenmez — altına bir hesap yazın (ör. 320.001)."));
        QCOMPARE(p_->_hesap_bekleyene_ekle(QStringLiteral("KAYA"), {QStringLiteral("100.02"), QStringLiteral("ŞUBE KASA"), {}, {}}),
                 std::pair(true, QStringLiteral("100.02 ŞUBE KASA eklendi (Velon'a gönderilmedi · 1 bekleyen — 'Hs.Planı "
                                                "Eşitle' ile gönderilir)")));
        QCOMPARE(p_->_hesap_bekleyene_ekle(QStringLiteral("KAYA"), {QStringLiteral("320.002"), QStringLiteral("SATICI B"), {}, {}})
                     .second,
                 QStringLiteral("320.002 SATICI B eklendi (Velon'a gönderilmedi · 2 bekleyen — 'Hs.Planı Eşitle' ile gönderilir)"));
        QCOMPARE(kodlar(p_->_bekleyen_hesaplar(QStringLiteral("KAYA"))), (QStringList{"100.02", "320.002"}));
        // The window's gate is the picker's door.
        const auto kapi = parca_hesap_ekle::kapi();
        QVERIFY(kapi);
        QVERIFY(robot_->cagrilar().isEmpty());
    }

    // The chain's download waits at most 20 × 300 ms for a busy strip; the deferred job too,
    // and then runs through the gate once.
    void sinirli_bekleme() {
        mesgul_tut();
        AnaPencere::HesapEkleIstegi z;
        z.firma = QStringLiteral("KAYA");
        z.asama = QStringLiteral("esitle");
        p_->_hesap_ekle_istek = z;
        p_->_hesap_ekle_esitle_baslat();
        QTRY_COMPARE_WITH_TIMEOUT(p_->_hesap_ekle_istek ? p_->_hesap_ekle_istek->deneme : -1, 20, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!p_->_hesap_ekle_istek, 30000);
        QVERIFY(p_->var(QStringLiteral("HATA|KAYA — Yeni hesaplar Velon'a gönderildi ama plan eşitlemesi başlatılamadı — "
                                       "'Hs.Planı Eşitle' ile tekrar deneyin.")));
        bool gecti = false;
        p_->_sonra_calistir([&] { gecti = p_->_kapi_gec; });
        QTRY_VERIFY_WITH_TIMEOUT(gecti, 30000);
        QVERIFY(serit()->calisiyor());
        QVERIFY(!p_->_kapi_gec);
    }
};

QTEST_MAIN(TstAnaPencerePlan)
#include "tst_ana_pencere_plan.moc"
