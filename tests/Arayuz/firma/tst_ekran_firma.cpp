// The company page on real offscreen widgets: the sample company opened by the main window
// (header, tabs, the account row, the ready note, the run request), a business-ledger company,
// a company without a chart, pending accounts and the chart job state, the VELON group by the
// chosen accounting programs, loading a chart of accounts, the quick switch and the folder.
#include "Arayuz/firma/diyalog_banka.h"
#include "Arayuz/firma/dosya_secici.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/ortak/test_kancalari.h"
#include "Altyapi/sistem.h"
#include "Cekirdek/banka/hesap_ekle.h"
#include "Cekirdek/banka/ogrenme.h"
#include "Cekirdek/belge/isletme_z.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest/QtTest>

#include <filesystem>

using namespace arayuz;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;

namespace {

// A window that takes notices, around the page.
struct Pencere : QWidget, parca_bildirim::BildirimAlicisi {
    QStringList notlar;  // "LEVEL|message"
    EkranFirma* sayfa;
    Pencere() {
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(0, 0, 0, 0);
        sayfa = new EkranFirma(this);
        d->addWidget(sayfa);
        resize(1280, 760);
    }
    void bildir(const QString& mesaj, const QString& seviye) override { notlar << seviye + u'|' + mesaj; }
};

struct Ortam : PencereKoku {
    ~Ortam() {
        diyaloglar::kancalar() = {};
        dosya_secici::kanca() = {};
        altyapi::sistem_kancasi_kur({});
    }
    QString kur(const QString& ad, bool iki_banka = false) {
        const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku(), ad, sn::TOHUM, iki_banka);
        return K.kuruldu ? K.dizin : QString();
    }
    QString plansiz(const QString& ad) {
        const QString dizin = kur(ad);
        QDir plan(dizin + QStringLiteral("/Hesap_Plani"));
        for (const QString& a : plan.entryList(QDir::Files)) plan.remove(a);
        return dizin;
    }
};

QStringList basliklar(QTabWidget* t) {
    QStringList l;
    for (int i = 0; i < t->count(); ++i) l << t->tabText(i);
    return l;
}

bool hazir(QWidget& w) {
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

} // namespace

class TstEkranFirma : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The sample company as the main window opens it: title, header line, six tabs with
    // BANKALAR in front and no tab bar, its one account row and the ready note; the run
    // button asks for the account's bank run.
    void demo() {
        Ortam o;
        QVERIFY(!o.kur(sn::DEMO_ADI).isEmpty());
        qApp->setStyleSheet(bicim::STIL);
        AnaPencere p;
        p.resize(1420, 800);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(yedek_bitsin(p));
        p.bildirim_seridi()->gizle();
        p.firmayi_ac(sn::DEMO_ADI);
        EkranFirma* e = p.ekran_firma;
        SekmeBankalar* s = e->sekme_bankalar;
        QCOMPARE(p.yigin->currentWidget(), e);
        QCOMPARE(e->baslik->text(), QStringLiteral("DEMO"));
        QCOMPARE(e->kunye->tamMetin(), QStringLiteral("Bilanço  ·  1 banka hesabı"));
        QCOMPARE(e->kunye->toolTip(), e->kunye->tamMetin());
        QCOMPARE(basliklar(e->sekmeler), (QStringList{QStringLiteral("BANKALAR"), QStringLiteral("POS EKSTRELERİ"),
                                                      QStringLiteral("Z RAPORU"), QStringLiteral("FATURA"),
                                                      QStringLiteral("SERBEST FİŞ"), QStringLiteral("HESAP KONTROLÜ")}));
        QCOMPARE(e->sekmeler->currentWidget(), static_cast<QWidget*>(s));
        QCOMPARE(e->aktif_modul(), QStringLiteral("banka"));
        QVERIFY(!e->sekmeler->tabBar()->isVisible());

        const fm::BankaHesabi h = e->firma.banka_hesaplari.value(0);
        QCOMPARE(s->tablo->rowCount(), 1);
        QCOMPARE(s->tablo->item(0, SekmeBankalar::BANKA_ADI)->text(), sn::BANKA_ADI);
        const QString iban = s->tablo->item(0, SekmeBankalar::BANKA_IBAN)->text();
        QCOMPARE(iban, bicim::iban_kisa(h.iban()));
        QVERIFY2(iban.contains(QStringLiteral(" … ")), qPrintable(iban));
        QCOMPARE(s->tablo->item(0, SekmeBankalar::BANKA_KOD)->text(), sn::BANKA_KODU);
        QTableWidgetItem* belge = s->tablo->item(0, SekmeBankalar::BANKA_BELGE);
        // No document type of its own: the one the engine writes on its vouchers.
        QCOMPARE(belge->text(), QStringLiteral("BN"));
        QCOMPARE(belge->foreground().color(), QColor(bicim::RENK_SOLUK));
        QTableWidgetItem* ekstre = s->tablo->item(0, SekmeBankalar::BANKA_EKSTRE);
        QCOMPARE(ekstre->text(), QStringLiteral("✔ ") + h.ekstre_zamani()->toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(ekstre->foreground().color(), QColor(bicim::RENK_OK));
        QCOMPARE(s->not_etiketi->text(),
                 QStringLiteral("Hazır: ÖRNEK BANKASI TL fişi üretilir ve denetimden geçirilir."));
        QVERIFY(s->not_etiketi->kalici);
        QCOMPARE(s->yigin->currentWidget(), s->bos);
        QVERIFY(s->plan_uyarisi->isHidden());
        QVERIFY(s->dugme_plan->isHidden());
        QCOMPARE(e->dugme_plan_velon->text(), QStringLiteral("Hs.Planı Eşitle"));
        QTest::qWait(100);
        // Every row button in sight (the buttons, or the menu holding them on a narrow list)
        // keeps the width its caption needs.
        for (QPushButton* b : s->tablo->cellWidget(0, SekmeBankalar::BANKA_ISLEM)->findChildren<QPushButton*>())
            if (b->isVisible()) QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
        ekran_goruntusu(&p, QStringLiteral("firma_sayfasi_demo"));

        QSignalSpy istek(e, &EkranFirma::banka_aktarim_istendi);
        QTest::mouseClick(s->dugme_calistir, Qt::LeftButton);
        QCOMPARE(istek.count(), 1);
        QCOMPARE(istek.first().at(0).toString(), QStringLiteral("DEMO"));
        QCOMPARE(istek.first().at(1).toString(), h.kural_yolu);
        QVERIFY(p.is_suruyor());
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 180000);
        // The run's result stands in the panel as the account's live result.
        QVERIFY(s->sonuc->sonuc && !s->sonuc->sonuc->kayittan);
        QCOMPARE(s->yigin->currentWidget(), static_cast<QWidget*>(s->sonuc));
        QVERIFY(s->_sonuc_hafiza.contains(sn::BANKA_KODU));
        QVERIFY2(e->kunye->tamMetin().startsWith(QStringLiteral("Bilanço  ·  1 banka hesabı  ·  son işlem: ")),
                 qPrintable(e->kunye->tamMetin()));
        QTest::qWait(100);
        ekran_goruntusu(&p, QStringLiteral("firma_sayfasi_demo_sonuc"));
    }

    // A business-ledger company: only its two tabs, the Z input in front, no chart button, the
    // header "İşletme"; the bank module is out of reach. The tabs themselves live on.
    void isletme() {
        Ortam o;
        QVERIFY(cekirdek::defter::yaz(o.kur(QStringLiteral("ISLETME")), cekirdek::defter::ISLETME));
        QVERIFY(!o.kur(QStringLiteral("BILANCO")).isEmpty());
        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        QWidget* banka = e->sekme_bankalar;
        e->firmayi_ac(QStringLiteral("BILANCO"));
        e->module_git(QStringLiteral("fatura"));
        QCOMPARE(e->aktif_modul(), QStringLiteral("fatura"));
        QCOMPARE(e->sekme_fatura->kurulum, 1);  // built when it came to the front
        QSignalSpy degisim(e, &EkranFirma::modul_degisti);
        e->firmayi_ac(QStringLiteral("ISLETME"));
        QCOMPARE(basliklar(e->sekmeler), (QStringList{QStringLiteral("Z RAPORU GİRİŞİ"), QStringLiteral("GİDERLER")}));
        QCOMPARE(e->aktif_modul(), QStringLiteral("zgiris"));
        QCOMPARE(e->kunye->tamMetin(), QStringLiteral("İşletme"));
        QVERIFY(e->dugme_plan_velon->isHidden());
        QVERIFY(e->sekme_zgiris->firma && e->sekme_zgiris->firma->ad == QStringLiteral("ISLETME"));
        // The invoice tab, off the tab widget, records the company and reads nothing yet.
        QVERIFY(e->sekme_fatura->ertelendi);
        e->module_git(QStringLiteral("banka"));
        e->module_git(QStringLiteral("yok"));
        QCOMPARE(e->aktif_modul(), QStringLiteral("zgiris"));
        e->module_git(QStringLiteral("gider"));
        QCOMPARE(e->aktif_modul(), QStringLiteral("gider"));
        QVERIFY(degisim.count() >= 1);
        QVERIFY(!e->geri_bir_katman());

        // Back to a balance-sheet company: the same tab widgets, BANKALAR in front.
        e->firmayi_ac(QStringLiteral("BILANCO"));
        QCOMPARE(e->sekmeler->count(), 6);
        QCOMPARE(e->sekmeler->widget(0), banka);
        QCOMPARE(e->aktif_modul(), QStringLiteral("banka"));
        QVERIFY(!e->dugme_plan_velon->isHidden());
        e->module_git(QStringLiteral("pos"));
        e->firmayi_ac(QStringLiteral("BILANCO"));
        QCOMPARE(e->aktif_modul(), QStringLiteral("banka"));
    }

    // Without a chart: the warning strip and "Hesap Planı Yükle" on the bank tab, "Hs.Planı Al"
    // on the page; cancelling the chart file chooser changes nothing. A picture of the page.
    void plansiz() {
        Ortam o;
        const QString dizin = o.plansiz(QStringLiteral("PLANSIZ"));
        qApp->setStyleSheet(bicim::STIL);
        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firmayi_ac(QStringLiteral("PLANSIZ"));
        SekmeBankalar* s = e->sekme_bankalar;
        QVERIFY(s->plan_uyarisi->isVisible());
        QVERIFY(s->dugme_plan->isVisible());
        QCOMPARE(e->dugme_plan_velon->text(), QStringLiteral("Hs.Planı Al"));
        QCOMPARE(s->dugme_plan_velon->text(), QStringLiteral("Hs.Planı Al"));
        for (QPushButton* d : {s->dugme_banka_ekle, s->dugme_plandan, s->dugme_ortak, s->dugme_toplu_yukle})
            QVERIFY2(!d->isEnabled(), qPrintable(d->text()));
        QCOMPARE(s->not_etiketi->text(), QStringLiteral("Eksik: hesap planı — aktarım çalıştırılamaz."));
        QTest::qWait(100);
        ekran_goruntusu(&w, QStringLiteral("firma_sayfasi_plansiz"));

        QStringList cagri;
        dosya_secici::kanca() = [&](QWidget*, const QString& baslik, const QString& d, const QString& suzgec, bool coklu) {
            cagri = {baslik, d, suzgec, coklu ? QStringLiteral("çok") : QStringLiteral("tek")};
            return QStringList{};
        };
        QTest::mouseClick(s->dugme_plan, Qt::LeftButton);
        QCOMPARE(cagri, (QStringList{QStringLiteral("PLANSIZ — hesap planı Excel'i"), dizin,
                                     QStringLiteral("Hesap planı (*.xlsx *.xls);;Tüm dosyalar (*)"), QStringLiteral("tek")}));
        QVERIFY(w.notlar.isEmpty());
        QVERIFY(QDir(dizin + QStringLiteral("/Hesap_Plani")).entryList(QDir::Files).isEmpty());
        QVERIFY(!s->plan_var);
    }

    // Loading a chart: a byte-identical copy deletes nothing and says so; a new chart makes the
    // company whole; a ".xls" file is refused in a box with the store's sentence.
    void hesap_plani_yukle() {
        Ortam o;
        const QString dizin = o.kur(sn::DEMO_ADI);
        const QString plan = fm::firma_bilgisi(sn::DEMO_ADI).plan_yolu;
        QVERIFY(!plan.isEmpty());
        const QString kopya = o.kok.yol(QStringLiteral("kopya/") + QFileInfo(plan).fileName());
        QVERIFY(QDir().mkpath(QFileInfo(kopya).absolutePath()));
        QVERIFY(QFile::copy(plan, kopya));
        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firmayi_ac(sn::DEMO_ADI);
        QString secilen = kopya;
        dosya_secici::kanca() = [&](QWidget*, const QString&, const QString&, const QString&, bool) {
            return QStringList{secilen};
        };
        Q_EMIT e->sekme_bankalar->plan_istendi();
        QCOMPARE(w.notlar, QStringList{QStringLiteral("OK|DEMO — hesap planı yüklendi: %1 — aynı dosya zaten yüklüydü, "
                                                      "şablonlarınıza dokunulmadı.")
                                           .arg(QFileInfo(plan).fileName())});
        QVERIFY(QFileInfo::exists(plan));
        QVERIFY(!QFileInfo::exists(QFileInfo(plan).absolutePath() + QStringLiteral("/.Eski")));

        // A company without a chart gets one; the page follows at once.
        const QString plansiz = o.plansiz(QStringLiteral("PLANSIZ"));
        e->firmayi_ac(QStringLiteral("PLANSIZ"));
        QVERIFY(!e->sekme_bankalar->plan_var);
        w.notlar.clear();
        QTest::mouseClick(e->sekme_bankalar->dugme_plan, Qt::LeftButton);
        QCOMPARE(w.notlar.size(), 1);
        QVERIFY2(w.notlar.first().startsWith(QStringLiteral("OK|PLANSIZ — hesap planı yüklendi: ")), qPrintable(w.notlar.first()));
        QVERIFY(w.notlar.first().endsWith(QStringLiteral(".xlsx.")));
        QVERIFY(e->sekme_bankalar->plan_var);
        QVERIFY(e->sekme_bankalar->plan_uyarisi->isHidden());
        QCOMPARE(e->dugme_plan_velon->text(), QStringLiteral("Hs.Planı Eşitle"));
        QVERIFY(QFileInfo::exists(plansiz + QStringLiteral("/Hesap_Plani/") + QFileInfo(kopya).fileName()));

        // The wrong kind of file: the box with the store's own sentence, nothing else.
        secilen = o.kok.yol(QStringLiteral("kopya/plan.csv"));
        QFile xls(secilen);
        QVERIFY(xls.open(QIODevice::WriteOnly));
        xls.write("eski");
        xls.close();
        QString beklenen;
        try {
            fm::hesap_plani_ekle(QStringLiteral("PLANSIZ"), secilen);
        } catch (...) {
            beklenen = cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), {}, false);
        }
        QVERIFY(beklenen.startsWith(QStringLiteral("Hesap planı Excel olmalı")));
        w.notlar.clear();
        const auto kutu = kutuyu_yanitla::kapat();
        e->_hesap_plani_yukle();
        QVERIFY(kutu->goruldu);
        QCOMPARE(kutu->baslik, QStringLiteral("Hesap planı yüklenemedi"));
        QCOMPARE(kutu->metin, beklenen);
        QVERIFY(w.notlar.isEmpty());
        QVERIFY(e->sekme_bankalar->plan_var);
        Q_UNUSED(dizin);
    }

    // Pending accounts count on the chart buttons of the page and of the tab; a chart job
    // locks both and zeroes the tab's count; without Velon the group goes and the tab's one is
    // titled KURULUM.
    void bekleyen_ve_velon() {
        Ortam o;
        const QString dizin = o.kur(sn::DEMO_ADI);
        for (int i = 0; i < 3; ++i)
            cekirdek::hesap_ekle::bekleyene_ekle(
                dizin, {QStringLiteral("320.01.%1").arg(10 + i, 3, 10, QLatin1Char('0')),
                        QStringLiteral("YENİ SATICI %1").arg(i + 1), {}, {}});
        Pencere w;
        EkranFirma* e = w.sayfa;
        SekmeBankalar* s = e->sekme_bankalar;
        QVERIFY(hazir(w));
        e->firmayi_ac(sn::DEMO_ADI);
        QCOMPARE(e->bekleyen_hesap_sayisi(), 3);
        QCOMPARE(e->dugme_plan_velon->text(), QStringLiteral("Hs.Planı Eşitle (3 yeni)"));
        QVERIFY(e->dugme_plan_velon->toolTip().startsWith(QStringLiteral("3 yeni hesap Velon'a henüz gönderilmedi — ")));
        QCOMPARE(s->bekleyen_hesap, 3);
        QCOMPARE(s->dugme_plan_velon->text(), QStringLiteral("Hs.Planı Eşitle (3 yeni)"));

        e->plan_velon_durumu(true);
        for (QPushButton* d : {e->dugme_plan_velon, s->dugme_plan_velon}) {
            QCOMPARE(d->text(), QStringLiteral("Velon'dan alınıyor…"));
            QVERIFY(!d->isEnabled());
        }
        QCOMPARE(s->bekleyen_hesap, 0);
        // A refresh while the job runs leaves the lock alone.
        e->yenile();
        QVERIFY(!s->dugme_plan_velon->isEnabled());
        e->plan_velon_durumu(false);
        QVERIFY(e->dugme_plan_velon->isEnabled());
        QCOMPARE(s->dugme_plan_velon->text(), QStringLiteral("Hs.Planı Eşitle (3 yeni)"));

        QSignalSpy esitle(e, &EkranFirma::plan_esitle_istendi);
        QTest::mouseClick(s->dugme_plan_velon, Qt::LeftButton);
        QTest::mouseClick(e->dugme_plan_velon, Qt::LeftButton);
        QCOMPARE(esitle.count(), 2);
        QCOMPARE(esitle.last().at(0).toString(), QStringLiteral("DEMO"));

        QVERIFY(e->grup_velon->isVisible());
        cekirdek::ayarlar::muhasebe_programlari_ayarla({QStringLiteral("logo")});
        e->firmayi_ac(sn::DEMO_ADI);
        QVERIFY(e->grup_velon->isHidden());
        QCOMPARE(s->grup_velon->baslik_etiketi()->text(), QStringLiteral("KURULUM"));
        QCOMPARE(s->grup_velon->property("vurgu").toString(), QStringLiteral("hayir"));
        QVERIFY(s->dugme_plan_velon->isHidden());
        QVERIFY(s->dugme_velon_ogren->isHidden());
        QVERIFY(s->grup_velon->isVisible());  // "Bankaları Plandan Ekle…" is still there
    }

    // The header line's parts, and the simple view's buttons.
    void kunye_ve_gorunum() {
        fm::Firma f;
        QCOMPARE(kunye_metni(f), QString());
        f.ad = QStringLiteral("F");
        QCOMPARE(kunye_metni(f), QStringLiteral("Bilanço  ·  banka hesabı yok"));
        f.banka_hesaplari = {fm::BankaHesabi{}, fm::BankaHesabi{}};
        QCOMPARE(kunye_metni(f), QStringLiteral("Bilanço  ·  2 banka hesabı"));
        f.defter_turu = cekirdek::defter::ISLETME;
        QCOMPARE(kunye_metni(f), QStringLiteral("İşletme"));

        Ortam o;
        QVERIFY(!o.kur(sn::DEMO_ADI).isEmpty());
        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firmayi_ac(sn::DEMO_ADI);
        cekirdek::ayarlar::basit_gorunum_ayarla(true);
        e->gorunumu_uygula();
        QVERIFY(e->dugme_temizle->isHidden());
        QVERIFY(!e->dugme_gelismis->isHidden());
        for (QPushButton* d : {e->sekme_bankalar->dugme_ortak, e->sekme_bankalar->dugme_toplu_yukle,
                               e->sekme_bankalar->dugme_toplu_kos, e->sekme_bankalar->dugme_toplu_donem})
            QVERIFY2(d->isHidden(), qPrintable(d->text()));
        QVERIFY(e->sekme_bankalar->grup_tum->isHidden());
        QVERIFY(e->sekme_bankalar->sonuc->basit);
        cekirdek::ayarlar::basit_gorunum_ayarla(false);
        e->gorunumu_uygula();
        QVERIFY(!e->dugme_temizle->isHidden());
        QVERIFY(e->dugme_gelismis->isHidden());
        QVERIFY(!e->sekme_bankalar->grup_tum->isHidden());
    }

    // The quick switch through its seam; the folder through the system's calls.
    void hizli_gecis_ve_klasor() {
        Ortam o;
        const QString dizin = o.kur(sn::DEMO_ADI);
        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        QSignalSpy gecis(e, &EkranFirma::firma_degistir_istendi);
        QStringList sorulan;
        diyaloglar::HizliFirmaSonucu cevap;
        diyaloglar::kancalar().hizli_firma = [&](const QString& f, QWidget*) {
            sorulan << f;
            return cevap;
        };
        e->hizli_firma_ac();
        e->firmayi_ac(sn::DEMO_ADI);
        cevap = {true, QStringLiteral("IKINCI")};
        QTest::mouseClick(e->dugme_degistir, Qt::LeftButton);
        QCOMPARE(sorulan, (QStringList{QString(), QStringLiteral("DEMO")}));
        QCOMPARE(gecis.count(), 1);
        QCOMPARE(gecis.first().at(0).toString(), QStringLiteral("IKINCI"));

        QStringList cagrilar;
        bool kabul = true;
        altyapi::sistem_kancasi_kur([&](const QString& islem, const QString& deger) {
            cagrilar << islem + u'|' + deger;
            return kabul;
        });
        QTest::mouseClick(e->dugme_klasor, Qt::LeftButton);
        QCOMPARE(cagrilar, QStringList{QStringLiteral("kabukla_ac|") + dizin});
        // A file is shown in its folder.
        cagrilar.clear();
        const QString plan = e->firma.plan_yolu;
        klasor_ac(plan);
        QCOMPARE(cagrilar, QStringList{QStringLiteral("gezginde_goster|") + plan});
        // The shell refuses: a file error naming the path, and on the page a notice.
        kabul = false;
        bool hata = false;
        try {
            klasor_ac(dizin);
        } catch (const std::filesystem::filesystem_error& h) {
            hata = QString::fromStdU16String(h.path1().u16string()) == dizin;
        }
        QVERIFY(hata);
        QTest::mouseClick(e->dugme_klasor, Qt::LeftButton);
        QCOMPARE(w.notlar.size(), 1);
        QVERIFY2(w.notlar.first().startsWith(QStringLiteral("HATA|")), qPrintable(w.notlar.first()));
        QVERIFY(w.notlar.first().contains(QStringLiteral("DEMO")));
    }
    // A bank run through the main window opens the account's detail: the way back instead of
    // the company-wide buttons, the result panel's own run button, the action row only for a
    // passing note. Esc closes the detail, a second Esc leaves the page.
    void banka_detayi() {
        Ortam o;
        QVERIFY(!o.kur(sn::DEMO_ADI).isEmpty());
        qApp->setStyleSheet(bicim::STIL);
        AnaPencere p;
        p.resize(1420, 860);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(yedek_bitsin(p));
        p.bildirim_seridi()->gizle();
        QVERIFY(p.aktarimi_baslat(sn::DEMO_ADI));
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 180000);
        EkranFirma* e = p.ekran_firma;
        SekmeBankalar* s = e->sekme_bankalar;
        QCOMPARE(p.yigin->currentWidget(), e);
        QVERIFY(s->sonuc->sonuc && !s->sonuc->sonuc->kayittan);
        QVERIFY(s->odakta());
        QCOMPARE(s->_odak_kod, sn::BANKA_KODU);
        QCOMPARE(s->dugme_tum_bankalar->text(), QStringLiteral("‹ Bankalar (1)"));
        QVERIFY(!s->dugme_tum_bankalar->isHidden());
        QVERIFY(!s->odak_etiketi->isHidden());
        QVERIFY(s->odak_etiketi->tamMetin().startsWith(sn::BANKA_ADI + QStringLiteral(" · ") + sn::BANKA_KODU));
        QVERIFY(s->kurulum_satiri->isHidden());
        QVERIFY(s->grup_tum->isHidden());
        QVERIFY(s->arama->isHidden());
        QVERIFY(!s->dongu_kutusu->isHidden());
        // Offered in the detail: on the row, or in its menu where the row is too narrow.
        QVERIFY(s->dongu_kutusu->istenenler().contains(s->dugme_gecmise_al));
        QCOMPARE(s->yigin->currentWidget(), static_cast<QWidget*>(s->sonuc));
        QVERIFY(s->dugme_calistir->isHidden());
        QVERIFY(s->not_etiketi->kalici);
        QVERIFY(s->not_etiketi->text().startsWith(QStringLiteral("Hazır: ")));
        QVERIFY(s->eylem_kutu->isHidden());
        // The detail's single row is not clipped: the table is at least one measured row high.
        QTRY_VERIFY(s->tablo->height() >= s->tablo->horizontalHeader()->height() + SekmeBankalar::_SATIR);
        QTest::qWait(100);
        ekran_goruntusu(&p, QStringLiteral("firma_sayfasi_banka_detayi"));
        // The page's step row folds into its header band: the VELON buttons open from the band's
        // menu, each entry with its button's text and state, and an entry clicks its button.
        QVERIFY(e->adim_satiri->isHidden() && e->kunye->isHidden());
        QVERIFY(e->dugme_velon_menusu->isVisible());
        QCOMPARE(e->dugme_velon_menusu->parentWidget(), e->dugme_geri->parentWidget());
        QMenu* vm = e->dugme_velon_menusu->menu();
        QVERIFY(vm);
        Q_EMIT vm->aboutToShow();
        QStringList girdiler;
        for (QAction* a : vm->actions()) girdiler << a->text();
        QCOMPARE(girdiler, (QStringList{e->dugme_velon_baglan->text(), e->dugme_plan_velon->text()}));
        QSignalSpy baglan(e, &EkranFirma::velon_baglan_istendi);
        vm->actions().first()->trigger();
        QCOMPARE(baglan.count(), 1);
        e->dugme_plan_velon->setEnabled(false);
        Q_EMIT vm->aboutToShow();
        QCOMPARE(vm->actions().size(), 2);
        QVERIFY(!vm->actions().last()->isEnabled());
        e->dugme_plan_velon->setEnabled(true);
        // A result or reason sentence brings the row back; the standing sentence hides it again.
        s->not_etiketi->setText(QStringLiteral("Dönem seçildi: 2026-03."));
        QVERIFY(!s->eylem_kutu->isHidden());
        s->_secim_degisti();
        QVERIFY(s->eylem_kutu->isHidden());

        QTest::keyClick(&p, Qt::Key_Escape);
        QVERIFY(!s->odakta());
        QCOMPARE(p.yigin->currentWidget(), e);
        QVERIFY(s->yigin->isHidden());
        QVERIFY(s->sonuc->sonuc);  // the data stays for the next click
        QVERIFY(!s->kurulum_satiri->isHidden());
        QVERIFY(!s->arama->isHidden());
        QVERIFY(s->dugme_tum_bankalar->isHidden());
        QVERIFY(!s->dugme_calistir->isHidden());
        QVERIFY(!s->eylem_kutu->isHidden());
        for (int r = 0; r < s->tablo->rowCount(); ++r) QVERIFY(!s->tablo->isRowHidden(r));
        QCOMPARE(s->tablo->minimumHeight(), SekmeBankalar::_TABAN);
        // The list shows the step strip again, with the VELON group beside it.
        QVERIFY(!e->adim_satiri->isHidden() && !e->kunye->isHidden());
        QVERIFY(e->grup_velon->isVisible());
        QVERIFY(e->dugme_velon_menusu->isHidden());
        QTest::keyClick(&p, Qt::Key_Escape);
        QCOMPARE(p.yigin->currentWidget(), static_cast<QWidget*>(p.ekran_firmalar));
    }

    // The free voucher's results reach its tab as the records themselves and bring it to the
    // front.
    void serbest_sonuclari() {
        Ortam o;
        QVERIFY(!o.kur(sn::DEMO_ADI).isEmpty());
        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firmayi_ac(sn::DEMO_ADI);
        cekirdek::serbest_akis::SerbestOkumaSonucu O;
        O.firma = sn::DEMO_ADI;
        O.dosya_sayisi = 2;
        O.eklenen = {4, 5};
        e->serbest_okuma_sonucu(O);
        QCOMPARE(e->aktif_modul(), QStringLiteral("serbest"));
        const auto okunan = e->sekme_serbest->son_okuma.value<cekirdek::serbest_akis::SerbestOkumaSonucu>();
        QCOMPARE(okunan.dosya_sayisi, 2);
        QCOMPARE(okunan.eklenen, (QList<int>{4, 5}));
        e->module_git(QStringLiteral("banka"));
        cekirdek::serbest_akis::SerbestSonucu S;
        S.firma = sn::DEMO_ADI;
        S.donem = QStringLiteral("2026-06");
        e->serbest_sonucu(S);
        QCOMPARE(e->aktif_modul(), QStringLiteral("serbest"));
        QCOMPARE(e->sekme_serbest->son_sonuc.value<cekirdek::serbest_akis::SerbestSonucu>().donem, QStringLiteral("2026-06"));
    }

    // A page opened for a live bank result shows that result as a page opened first and given
    // the result does, though the company has a saved summary of its other account: the same
    // account selected and in detail, the same focus signals, tab and panel; the live result
    // itself on the panel. A result of another company is not taken by the page.
    void canli_sonucla_acilis() {
        Ortam o;
        QVERIFY(!o.kur(sn::DEMO_ADI, true).isEmpty());
        QVERIFY(!o.kur(QStringLiteral("BASKA")).isEmpty());
        namespace ba = cekirdek::banka_akis;
        // The saved summary of the first account, which the page would show on opening.
        const ba::AktarimSonucu kayitli = ba::aktarim_yap(sn::DEMO_ADI);
        QCOMPARE(kayitli.banka_hesabi.first, sn::BANKA_KODU);
        QVERIFY(ba::kayitli_ozet(sn::DEMO_ADI));
        const auto canli = std::make_shared<ba::AktarimSonucu>();
        canli->firma = sn::DEMO_ADI;
        canli->banka_hesabi = {sn::BANKA_KODU_2, sn::BANKA_ADI_2};
        const auto durum = [](EkranFirma* e, const QSignalSpy& odak) {
            SekmeBankalar* s = e->sekme_bankalar;
            int gorunen = 0;
            for (int r = 0; r < s->tablo->rowCount(); ++r) gorunen += s->tablo->isRowHidden(r) ? 0 : 1;
            QStringList odaklar;
            for (const auto& a : odak) odaklar << a.first().toString();
            return QStringList{s->secili_kod(), s->_odak_kod, e->aktif_modul(), QString::number(gorunen),
                               QString::number(s->yigin->currentWidget() == s->sonuc), QString::number(s->yigin->isHidden()),
                               QString::number(s->arama->isHidden()), s->dugme_tum_bankalar->text(), s->sonuc->baslik->text(),
                               QString::number(s->sonuc->sekmeler->currentIndex()), QString::number(s->_sonuc_hafiza.size()),
                               odaklar.join(u',')};
        };
        Pencere once_acilan, sonucla_acilan, baska;
        QVERIFY(hazir(once_acilan) && hazir(sonucla_acilan) && hazir(baska));
        QSignalSpy odak1(once_acilan.sayfa, &EkranFirma::odak_degisti), odak2(sonucla_acilan.sayfa, &EkranFirma::odak_degisti);
        once_acilan.sayfa->firmayi_ac(sn::DEMO_ADI);
        QVERIFY(once_acilan.sayfa->sekme_bankalar->sonuc->sonuc);
        QCOMPARE(once_acilan.sayfa->sekme_bankalar->sonuc->sonuc->banka_hesabi.first, sn::BANKA_KODU);
        once_acilan.sayfa->banka_sonucu(*canli);
        sonucla_acilan.sayfa->firmayi_ac(sn::DEMO_ADI, canli);
        sonucla_acilan.sayfa->banka_sonucu(canli);
        QCoreApplication::processEvents();
        const QStringList beklenen = durum(once_acilan.sayfa, odak1);
        QCOMPARE(beklenen.first(), sn::BANKA_KODU_2);
        QCOMPARE(durum(sonucla_acilan.sayfa, odak2), beklenen);
        QCOMPARE(sonucla_acilan.sayfa->sekme_bankalar->sonuc->sonuc, canli);
        QCOMPARE(sonucla_acilan.sayfa->sekme_bankalar->_sonuc_hafiza.value(sn::BANKA_KODU_2), canli);
        // Another company's page keeps to its own records.
        baska.sayfa->firmayi_ac(QStringLiteral("BASKA"), canli);
        QVERIFY(baska.sayfa->sekme_bankalar->_sonuc_hafiza.isEmpty());
        QVERIFY(baska.sayfa->sekme_bankalar->sonuc->sonuc != canli);
        QVERIFY(!baska.sayfa->sekme_bankalar->_acilis_sonucu);
    }

    // Two accounts: a result of the second while the first's detail is open switches the
    // detail; the focus codes reach the outputs panel; a reconciliation opens its account's
    // detail without refreshing the page.
    void iki_hesap_sonuclari() {
        Ortam o;
        QVERIFY(!o.kur(sn::DEMO_ADI, true).isEmpty());
        AnaPencere p;
        p.resize(1420, 860);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(yedek_bitsin(p));
        p.firmayi_ac(sn::DEMO_ADI);
        EkranFirma* e = p.ekran_firma;
        SekmeBankalar* s = e->sekme_bankalar;
        QCOMPARE(s->tablo->rowCount(), 2);
        QVERIFY(!s->odakta());
        QSignalSpy odak(e, &EkranFirma::odak_degisti);
        const auto sonuc = [&](const QString& kod, const QString& ad) {
            cekirdek::banka_akis::AktarimSonucu S;
            S.firma = sn::DEMO_ADI;
            S.banka_hesabi = {kod, ad};
            return S;
        };
        e->banka_sonucu(sonuc(sn::BANKA_KODU, sn::BANKA_ADI));
        QCOMPARE(s->_odak_kod, sn::BANKA_KODU);
        QCOMPARE(p.ciktilar->hesap_odagi(), sn::BANKA_KODU);
        e->banka_sonucu(sonuc(sn::BANKA_KODU_2, sn::BANKA_ADI_2));
        QCOMPARE(s->_odak_kod, sn::BANKA_KODU_2);
        QCOMPARE(p.ciktilar->hesap_odagi(), sn::BANKA_KODU_2);
        QCOMPARE(s->secili_kod(), sn::BANKA_KODU_2);
        QCOMPARE(s->sonuc->sonuc->banka_hesabi.first, sn::BANKA_KODU_2);
        QCOMPARE(s->_sonuc_hafiza.size(), 2);
        QCOMPARE(s->dugme_tum_bankalar->text(), QStringLiteral("‹ Bankalar (2)"));
        int gorunen = 0;
        for (int r = 0; r < s->tablo->rowCount(); ++r) gorunen += s->tablo->isRowHidden(r) ? 0 : 1;
        QCOMPARE(gorunen, 1);
        s->_odak_kapat();
        QStringList kodlar;
        for (const auto& a : odak) kodlar << a.first().toString();
        QCOMPARE(kodlar, (QStringList{sn::BANKA_KODU, sn::BANKA_KODU_2, QString()}));
        QCOMPARE(p.ciktilar->hesap_odagi(), QString());

        // The reconciliation of the second account: its detail, the panel's reconciliation,
        // no refresh of the page.
        const int yenileme = e->yenileme_sayisi;
        cekirdek::banka_akis::MutabakatSonucu M;
        M.firma = sn::DEMO_ADI;
        M.veri = altyapi::Json{{"hesap_kodu", sn::BANKA_KODU_2.toStdString()}};
        e->mutabakat_sonucu(M);
        QCOMPARE(s->_odak_kod, sn::BANKA_KODU_2);
        QVERIFY(s->sonuc->mutabakat_sonucu.has_value());
        QCOMPARE(s->yigin->currentWidget(), static_cast<QWidget*>(s->sonuc));
        QVERIFY(!s->yigin->isHidden());
        QCOMPARE(e->aktif_modul(), QStringLiteral("banka"));
        QCOMPARE(e->yenileme_sayisi, yenileme);
        // A bank result does refresh it.
        e->banka_sonucu(sonuc(sn::BANKA_KODU, sn::BANKA_ADI));
        QCOMPARE(e->yenileme_sayisi, yenileme + 1);
    }

    // The relays that must stay silent, and the cash check's change that reaches the window
    // without a refresh.
    void sessiz_istekler() {
        Ortam o;
        QVERIFY(!o.kur(sn::DEMO_ADI).isEmpty());
        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        SekmeBankalar* s = e->sekme_bankalar;
        QSignalSpy yz(e, &EkranFirma::yz_istendi);
        QSignalSpy ogretme(e, &EkranFirma::ogretme_istendi);
        QSignalSpy banka(e, &EkranFirma::banka_aktarim_istendi);
        QSignalSpy pos(e, &EkranFirma::pos_aktarim_istendi);
        QSignalSpy z(e, &EkranFirma::z_uretim_istendi);
        QSignalSpy kasa(e, &EkranFirma::kasa_muavin_istendi);
        QSignalSpy degisti(e, &EkranFirma::degisti);
        // No company open: nothing leaves.
        Q_EMIT s->aktarim_istendi();
        Q_EMIT e->sekme_pos->aktarim_istendi(QStringLiteral("DEMO"), QStringLiteral("pos.json"));
        Q_EMIT e->sekme_z->uretim_istendi(QStringLiteral("DEMO"));
        Q_EMIT e->sekme_hesap->muavin_istendi(QStringLiteral("DEMO"), QStringLiteral("100"), QDate(2026, 1, 1),
                                              QDate(2026, 1, 31));
        QCOMPARE(banka.count() + pos.count() + z.count() + kasa.count(), 0);

        e->firmayi_ac(sn::DEMO_ADI);
        // The AI review with no result shown, teaching nothing, a load of no account.
        Q_EMIT s->yz_istendi();
        Q_EMIT s->ogret_istendi(QVariant::fromValue(cekirdek::ogrenme::Kararlar{}));
        Q_EMIT s->ogret_istendi(QVariant());
        Q_EMIT s->aktarim_hesap_istendi(QString());
        QCOMPARE(yz.count() + ogretme.count() + banka.count(), 0);
        // With a company the same relays go through.
        Q_EMIT s->aktarim_hesap_istendi(QStringLiteral("kural.json"));
        QCOMPARE(banka.count(), 1);
        QCOMPARE(banka.first(), (QVariantList{QStringLiteral("DEMO"), QStringLiteral("kural.json")}));
        Q_EMIT e->sekme_pos->aktarim_istendi(QStringLiteral("DEMO"), QStringLiteral("pos.json"));
        QCOMPARE(pos.count(), 1);
        Q_EMIT e->sekme_hesap->muavin_istendi(QStringLiteral("DEMO"), QStringLiteral("100"), QDate(2026, 1, 1),
                                              QDate(2026, 1, 31));
        QCOMPARE(kasa.count(), 1);
        QCOMPARE(kasa.first().at(1).toString(), QStringLiteral("100"));

        const int yenileme = e->yenileme_sayisi;
        Q_EMIT e->sekme_hesap->degisti();
        QCOMPARE(degisti.count(), 1);
        QCOMPARE(e->yenileme_sayisi, yenileme);
        Q_EMIT e->sekme_z->degisti();
        QCOMPARE(degisti.count(), 2);
        QCOMPARE(e->yenileme_sayisi, yenileme + 1);
    }

    // A Z photo reading lands in the Z input tab of a business-ledger company, and opens the
    // Z report tab's approval window for exactly the added records of a balance-sheet one.
    void z_okuma_sonucu() {
        Ortam o;
        QVERIFY(cekirdek::defter::yaz(o.kur(QStringLiteral("ISLETME")), cekirdek::defter::ISLETME));
        QVERIFY(!o.kur(QStringLiteral("BILANCO")).isEmpty());
        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        cekirdek::z_akis::ZOkumaSonucu S;
        S.eklenen = {3, 4};

        e->firmayi_ac(QStringLiteral("ISLETME"));
        e->module_git(QStringLiteral("gider"));
        S.firma = QStringLiteral("ISLETME");
        e->z_okuma_sonucu(S);
        QCOMPARE(e->aktif_modul(), QStringLiteral("zgiris"));
        QVERIFY(e->sekme_zgiris->son_okuma.isValid());
        QCOMPARE(e->sekme_zgiris->son_okuma.value<cekirdek::z_akis::ZOkumaSonucu>().eklenen, (QList<int>{3, 4}));

        // The balance-sheet company's approval window opens on exactly the added records.
        e->firmayi_ac(QStringLiteral("BILANCO"));
        S.firma = QStringLiteral("BILANCO");
        S.eklenen = {cekirdek::z_akis::kayit_ekle(S.firma), cekirdek::z_akis::kayit_ekle(S.firma)};
        e->sekme_zgiris->son_okuma = {};
        auto onay = kutuyu_yanitla::kapat([](QWidget* k) { return k->windowTitle().contains(QStringLiteral("Z kaydı onayı")); });
        e->z_okuma_sonucu(S);
        QCOMPARE(e->aktif_modul(), QStringLiteral("z"));
        QVERIFY(onay->goruldu);
        QCOMPARE(onay->baslik, QStringLiteral("BILANCO — Z kaydı onayı  (1/2)"));
        QVERIFY(!e->sekme_zgiris->son_okuma.isValid());
    }

    // Defining POS goes through the bank account dialog of the one account; with two there is
    // only the hint, with none the sentence about adding the account first.
    void pos_tanimla_data() {
        QTest::addColumn<int>("hesap");
        QTest::addColumn<QString>("not_");
        QTest::newRow("bir") << 1 << QString();
        QTest::newRow("iki") << 2
                             << QStringLiteral("POS geliri olan hesabın satırında 'Düzenle'yi açıp 'Bu hesapta POS "
                                               "geliri var' kutusunu işaretleyin.");
        QTest::newRow("yok") << 0 << QStringLiteral("Önce banka hesabını ekleyin — POS tanımı banka kartının içindedir.");
    }
    void pos_tanimla() {
        QFETCH(int, hesap);
        QFETCH(QString, not_);
        Ortam o;
        const QString dizin = o.kur(sn::DEMO_ADI, hesap == 2);
        QVERIFY(!dizin.isEmpty());
        if (hesap == 0) {
            QDir kurallar(dizin + QStringLiteral("/Firma_Ozel_Kurallar"));
            for (const QString& a : kurallar.entryList({QStringLiteral("banka_aktarim_kurallari*.json")}, QDir::Files))
                QVERIFY(kurallar.remove(a));
        }
        Pencere w;
        EkranFirma* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firmayi_ac(sn::DEMO_ADI);
        QCOMPARE(e->firma.banka_hesaplari.size(), hesap);
        e->module_git(QStringLiteral("pos"));
        QSignalSpy bilgi(e, &EkranFirma::bilgi);
        // The edit dialog of the account opens (it is closed unanswered here).
        QStringList acilan;
        auto kutu = kutuyu_yanitla::yanitla(
            [&](QWidget* k, KutuKaydi&) {
                if (auto* d = qobject_cast<BankaDiyalogu*>(k)) acilan << d->duzenlenen_kod;
            },
            {}, true);
        Q_EMIT e->sekme_pos->pos_tanimla_istendi();
        QCOMPARE(e->aktif_modul(), QStringLiteral("banka"));
        if (not_.isEmpty()) {
            QCOMPARE(bilgi.count(), 0);
            QVERIFY(w.notlar.isEmpty());
            QCOMPARE(acilan, QStringList{sn::BANKA_KODU});
            QCOMPARE(e->sekme_bankalar->secili_kod(), sn::BANKA_KODU);
        } else {
            QVERIFY(w.notlar.isEmpty());
            QVERIFY(acilan.isEmpty());
            QCOMPARE(bilgi.count(), 1);
            QCOMPARE(bilgi.first().at(0).toString(), not_);
        }
        // The POS tab's account edit reaches the same dialog for the code it names.
        if (hesap == 2) {
            Q_EMIT e->sekme_pos->hesap_duzenle_istendi(sn::BANKA_KODU_2);
            QCOMPARE(acilan, QStringList{sn::BANKA_KODU_2});
            QCOMPARE(e->sekme_bankalar->secili_kod(), sn::BANKA_KODU_2);
        }
    }

    // Learning from Velon: the start puts the company in the shared set and opens both strips;
    // the window cannot start the robot and ends the chain at once. An end for another company
    // leaves the shown tabs as they are.
    void isletme_ogrenme() {
        Ortam o;
        QVERIFY(cekirdek::defter::yaz(o.kur(QStringLiteral("ISLETME")), cekirdek::defter::ISLETME));
        AnaPencere p;
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(yedek_bitsin(p));
        p.firmayi_ac(QStringLiteral("ISLETME"));
        EkranFirma* e = p.ekran_firma;
        auto& ogrenen = ::arayuz::sekme_isletme::_IsletmeSekmesi::_OGRENEN();
        ogrenen.clear();
        QSignalSpy istek(e, &EkranFirma::isletme_ogren_istendi);
        // The page's own start, without the window: key in, strips open, the request.
        QObject::disconnect(e, &EkranFirma::isletme_ogren_istendi, &p, nullptr);
        e->_isletme_ogren_baslat(QStringLiteral("ISLETME"));
        QCOMPARE(istek.count(), 1);
        QVERIFY(ogrenen.contains(QStringLiteral("ISLETME")));
        QVERIFY(!e->sekme_zgiris->ogrenme_seridi->isHidden());
        QVERIFY(!e->sekme_gider->ogrenme_seridi->isHidden());
        e->isletme_ogrenme_adimi(QStringLiteral("Fişler okunuyor…"));
        QCOMPARE(e->sekme_zgiris->ogrenme_seridi->text(), QStringLiteral("Fişler okunuyor…"));
        QCOMPARE(e->sekme_gider->ogrenme_seridi->text(), QStringLiteral("Fişler okunuyor…"));
        // An end for another company: the set loses that key only.
        ogrenen.insert(QStringLiteral("BASKA"));
        e->isletme_ogrenme_bitti(QStringLiteral("BASKA"));
        QVERIFY(!ogrenen.contains(QStringLiteral("BASKA")));
        QVERIFY(ogrenen.contains(QStringLiteral("ISLETME")));
        QCOMPARE(e->sekme_zgiris->sonrasi, 0);
        QVERIFY(e->sekme_zgiris->bitti.isEmpty());
        QVERIFY(!e->sekme_gider->ogrenme_seridi->isHidden());
        // The empty key is the open company's.
        e->isletme_ogrenme_bitti(QString());
        QVERIFY(!ogrenen.contains(QStringLiteral("ISLETME")));
        QCOMPARE(e->sekme_zgiris->sonrasi, 1);
        QCOMPARE(e->sekme_gider->sonrasi, 1);
        QCOMPARE(e->sekme_gider->bitti, QStringLiteral("ISLETME"));
        QVERIFY(e->sekme_zgiris->ogrenme_seridi->isHidden());

        // Through the window: the robot cannot start, so the key leaves the set at once.
        connect(e, &EkranFirma::isletme_ogren_istendi, &p, &AnaPencere::_isletme_ogren_velon_istendi);
        cekirdek::velon_gonder::robot_oneki_ayarla({QStringLiteral("/yok/robot")});
        Q_EMIT e->sekme_gider->ogrenme_baslat_istendi(QStringLiteral("ISLETME"));
        cekirdek::velon_gonder::robot_oneki_ayarla({});
        QCOMPARE(istek.count(), 2);
        QVERIFY(ogrenen.isEmpty());
        QVERIFY(e->sekme_gider->ogrenme_seridi->isHidden());
        QCOMPARE(e->sekme_gider->sonrasi, 2);
    }

    // The business-ledger Z definition, trimmed, and nothing from a broken file.
    void isletme_z_tanimi() {
        Ortam o;
        const QString dizin = o.kur(QStringLiteral("ISLETME"));
        QVERIFY(!dizin.isEmpty());
        namespace iz = cekirdek::isletme_z;
        QCOMPARE(iz::tanim_oku(QStringLiteral("ISLETME")).kayit_alt_turu, QString());
        QFile f(cekirdek::z_akis::isletme_z_kural_yolu(dizin));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"kayit_alt_turu": " Perakende ", "faaliyet_kodu": "4711"})");
        f.close();
        const iz::Tanim T = iz::tanim_oku(QStringLiteral("ISLETME"));
        QCOMPARE(T.kayit_alt_turu, QStringLiteral("Perakende"));
        QCOMPARE(T.faaliyet_kodu, QStringLiteral("4711"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{\"kayit_alt_turu\": ");
        f.close();
        const iz::Tanim B = iz::tanim_oku(QStringLiteral("ISLETME"));
        QVERIFY(B.kayit_alt_turu.isEmpty() && B.faaliyet_kodu.isEmpty());
        QVERIFY(iz::tanim_oku(QStringLiteral("../ISLETME")).kayit_alt_turu.isEmpty());

        // The newest quick-voucher CSV and its data lines.
        QCOMPARE(iz::kayitli_ozet(QStringLiteral("ISLETME")).yol, QString());
        QDir().mkpath(dizin + QStringLiteral("/Fis_Raporu"));
        const auto yaz = [&](const QString& ad, const QByteArray& icerik, int saniye) {
            QFile c(dizin + QStringLiteral("/Fis_Raporu/") + ad);
            QVERIFY(c.open(QIODevice::WriteOnly));
            c.write(icerik);
            c.setFileTime(QDateTime::currentDateTime().addSecs(saniye), QFileDevice::FileModificationTime);
            c.close();
        };
        yaz(QStringLiteral("ISLETME_z_raporu_hizli_fis_2026-03.csv"), "baslik\na\nb\nc\n", -100);
        yaz(QStringLiteral("ISLETME_z_raporu_hizli_fis_2026-04.csv"), "baslik\na\nb\n", -10);
        yaz(QStringLiteral("BASKA_z_raporu_hizli_fis_2026-05.csv"), "baslik\na\n", 0);
        const iz::HizliFisSonucu H = iz::kayitli_ozet(QStringLiteral("ISLETME"));
        QVERIFY(H.yol.endsWith(QStringLiteral("ISLETME_z_raporu_hizli_fis_2026-04.csv")));
        QCOMPARE(H.donem, QStringLiteral("2026-04"));
        QCOMPARE(H.satir_sayisi(), 2);
    }
};

QTEST_MAIN(TstEkranFirma)
#include "tst_ekran_firma.moc"
