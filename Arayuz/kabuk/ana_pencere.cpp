#include "Arayuz/kabuk/ana_pencere.h"
#include "Altyapi/sistem_nedeni.h"
#include "Arayuz/kabuk/cekirdek_ekleri.h"

#include "Altyapi/sistem.h"
#include "Arayuz/kabuk/parca_rail.h"
#include "Arayuz/kabuk/sohbet_paneli.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/firma/ekran_ay_kapanisi.h"
#include "Arayuz/beyanname/ekran_beyanname.h"
#include "Arayuz/entegrasyon/ekran_entegrasyon.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/firma/ekran_karsilama.h"
#include "Arayuz/ekstre/diyalog_kapilari.h"
#include "Arayuz/cari/ekran_musteri_cari.h"
#include "Arayuz/firma/ekran_toplu.h"
#include "Cekirdek/firma/kutuphane.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gorevler.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/kilit.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/surum.h"
#include "Cekirdek/hizmet/yedek.h"
#include "Cekirdek/velon/velon_sifre.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QSplitter>
#include <QThread>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <utility>

namespace arayuz {

namespace {

namespace pb = parca_bildirim;
namespace gorevler = cekirdek::gorevler;

const QString HAZIR = QStringLiteral("Hazır");

qint64 simdi_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The job's progress dialog: while the job runs, neither Esc nor the title bar's close button
// hides it (a hidden dialog would no longer guard the window); only its skip button, where the
// job has one, reports, and the job's finisher closes it.
class IlerlemePenceresi : public QProgressDialog {
public:
    IlerlemePenceresi(const QString& metin, QWidget* ust) : QProgressDialog(metin, QString(), 0, 100, ust) {
        // The skip button only raises the cancel flag; the dialog stays until the job reports.
        QObject::disconnect(this, SIGNAL(canceled()), this, SLOT(cancel()));
        cubuk_ = new QProgressBar(this);
        cubuk_->setRange(0, 100);
        setBar(cubuk_);
    }
    bool kapanabilir = false;
    // The value straight on the bar: the dialog's own setValue runs the event loop while it is
    // modal, which would deliver the job's report inside this progress step.
    void deger(int yuzde) { cubuk_->setValue(yuzde); }

private:
    QProgressBar* cubuk_;

protected:
    void keyPressEvent(QKeyEvent* olay) override {
        if (olay->key() == Qt::Key_Escape && !kapanabilir) {
            olay->accept();
            return;
        }
        QProgressDialog::keyPressEvent(olay);
    }
    void closeEvent(QCloseEvent* olay) override {
        if (!kapanabilir) {
            olay->ignore();
            return;
        }
        QProgressDialog::closeEvent(olay);
    }
    void reject() override {
        if (kapanabilir) QProgressDialog::reject();
    }
};

} // namespace

// ---- _Yigin ----------------------------------------------------------------------------------

_Yigin::_Yigin(QWidget* ust) : QStackedWidget(ust) {
    connect(this, &QStackedWidget::currentChanged, this, [this] { _atalari_tazele(); });
}

QSize _Yigin::sizeHint() const {
    const QWidget* w = currentWidget();
    return w ? w->sizeHint() : QStackedWidget::sizeHint();
}

QSize _Yigin::minimumSizeHint() const {
    const QWidget* w = currentWidget();
    if (!w) return QStackedWidget::minimumSizeHint();
    // A minimum the page sets itself holds over its layout's hint.
    const QSize ipucu = w->minimumSizeHint();
    return {w->minimumWidth() > 0 ? w->minimumWidth() : ipucu.width(),
            w->minimumHeight() > 0 ? w->minimumHeight() : ipucu.height()};
}

void _Yigin::_atalari_tazele() {
    for (QWidget* w = this; w; w = w->parentWidget()) {
        if (QLayout* l = w->layout()) l->invalidate();
        w->updateGeometry();
    }
}

// ---- Construction ---------------------------------------------------------------------------------

std::function<bool()> AnaPencere::ekransiz_kancasi;

bool AnaPencere::ekransiz_mi() {
    if (ekransiz_kancasi) return ekransiz_kancasi();
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

AnaPencere::AnaPencere(QWidget* ust) : QMainWindow(ust) {
    kabuk::cekirdek_eklerini_kur();
    // 1. Title and settings store; the job slot and the suggestion cache start empty.
    // The title is the display name alone: the platform adds the application's display name to
    // every title that does not end with it ("Kalemto 1.140.0 — Kalemto"); the version stands
    // in the rail's footer and the status line.
    setWindowTitle(QString::fromUtf8(cekirdek::surum::UYGULAMA));
    ayarlar = new QSettings(altyapi::qt_ayar_bicimi(), QSettings::UserScope, QStringLiteral("Kalemto"),
                            QStringLiteral("Masaustu"), this);

    // 2-3. Pages, panes and the splitter.
    _kur_sayfalar();

    // 4. Content column: update strip, splitter, notification strip.
    auto* sutun = new QWidget(this);
    sutun->setObjectName(QStringLiteral("icerik_sutunu"));
    auto* dikey = new QVBoxLayout(sutun);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    guncelleme_seridi = _guncelleme_seridi_kur();
    dikey->addWidget(guncelleme_seridi, 0);
    dikey->addWidget(bolme, 1);
    // The notification strip lies over the status bar (placed there with the bar below): it
    // takes no room of the pages and nothing moves when it comes or goes.
    bildirim_ = new parca_bildirim::BildirimSeridi(this);

    // 5-6. The module rail, then the body: rail beside the content column.
    rail = new parca_rail::ModulSeridi(this);
    auto* govde = new QWidget(this);
    govde->setObjectName(QStringLiteral("govde"));
    auto* yatay = new QHBoxLayout(govde);
    yatay->setContentsMargins(0, 0, 0, 0);
    yatay->setSpacing(0);
    yatay->addWidget(rail, 0);
    yatay->addWidget(sutun, 1);
    setCentralWidget(govde);

    // 7. Every request of every screen.
    _baglantilari_kur();
    _raili_tazele();  // the home page's item active from the start

    // 8. Status bar.
    statusBar()->showMessage(HAZIR);
    // A timed message that runs out leaves the resting text, not an empty bar.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& m) {
        if (m.isEmpty()) statusBar()->showMessage(_dinlenme_metni());
    });
    durum_bilgi = new QLabel(this);
    durum_bilgi->setObjectName(QStringLiteral("altbaslik"));
    statusBar()->addPermanentWidget(durum_bilgi);
    // The bar is always as tall as one line of the strip: the band the strip covers is the
    // bar's whether a notice shows or not.
    bildirim_->bande_yerles(statusBar());
    // A warning or error stays until it is read: clicked, or seen on the page it was posted to
    // and that page left. Leaving the page hides it, so it never follows the user everywhere.
    connect(yigin, &QStackedWidget::currentChanged, this, [this] {
        const quintptr sayfa = bildirim_->property("sayfa").value<quintptr>();
        if (sayfa == 0 || !bildirim_->isVisible()) return;
        if (bildirim_->property("seviye").toString() == QLatin1String("ok")) return;
        if (reinterpret_cast<quintptr>(yigin->currentWidget()) != sayfa) bildirim_->gizle();
    });

    // 9. Geometry, the backup prepared, status line. The data safety itself (lock, library sync,
    // the backup started) is no part of the first frame: it follows the window's first paint, or
    // runs at the event loop's first turn for a window not on screen by then.
    _geometriyi_yukle();
    _yedegi_hazirla();
    _durum_bilgisi_tazele();
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isVisible())
                _veri_guvenligi_bir_kez();
            else  // a platform that holds the first frame back
                QTimer::singleShot(ILK_KARE_BEKLE_MS, this, &AnaPencere::_veri_guvenligi_bir_kez);
        },
        Qt::QueuedConnection);
}

void AnaPencere::_kur_sayfalar() {
    yigin = new _Yigin(this);
    yigin->setObjectName(QStringLiteral("yigin"));
    ekran_karsilama = new EkranKarsilama;
    ekran_firmalar = new EkranFirmalar;
    // The company page, the largest, is no part of the first frame: it takes its place (third,
    // after the company list) when first used, or once the first frame is painted.
    ekran_firma.kurucular([this] { return _firma_sayfasini_kur(); }, [this](EkranFirma* e) { _firma_sayfasini_bagla(e); });
    ekran_toplu = new EkranToplu;
    ekran_ay = new EkranAyKapanisi;
    for (QWidget* w : std::initializer_list<QWidget*>{ekran_karsilama, ekran_firmalar, ekran_toplu, ekran_ay}) yigin->addWidget(w);
    ekran_beyanname = new EkranBeyanname;
    yigin->addWidget(ekran_beyanname);
    ekran_cari = new EkranMusteriCari;
    yigin->addWidget(ekran_cari);
    ekran_entegrasyon = new EkranEntegrasyon;
    yigin->addWidget(ekran_entegrasyon);
    _beyanname_istek.clear();
    _mizan_istek.clear();
    _sifre_istek.clear();
    _entegrasyon_istek.clear();
    _hesap_ekle_istek.reset();
    _beyanname_yurutuculer.clear();
    yigin->setCurrentIndex(0);

    ciktilar = new CiktilarPaneli;
    sohbet_paneli = new SohbetPaneli;
    bolme = new QSplitter(Qt::Horizontal, this);
    bolme->setObjectName(QStringLiteral("bolme"));
    bolme->setChildrenCollapsible(false);
    bolme->addWidget(yigin);
    bolme->addWidget(ciktilar);
    bolme->addWidget(sohbet_paneli);
    bolme->setStretchFactor(0, 5);
    bolme->setStretchFactor(1, 2);
    bolme->setStretchFactor(2, 3);
    _bolmeyi_ayarla();
}

EkranFirma* AnaPencere::_firma_sayfasini_kur() {
    auto* e = new EkranFirma;
    // Keeps the current page: inserting before it would not change it, but a stack holding only
    // its first page would take the new one as current.
    QWidget* simdiki = yigin->currentWidget();
    yigin->insertWidget(yigin->indexOf(ekran_firmalar) + 1, e);
    if (simdiki) yigin->setCurrentWidget(simdiki);
    return e;
}

void AnaPencere::_baglantilari_kur() {
    _ofis_baglantilari_kur();
    _panel_baglantilari_kur();
    _karsilama_baglantilari_kur();
    _firmalar_baglantilari_kur();
    _hesap_kapisini_kur();
    _gorunumu_uygula();
    _toplu_ay_baglantilari_kur();
}

void AnaPencere::_ofis_baglantilari_kur() {
    const auto bilgi = [this](const QString& m) { bildir(m); };
    // Declaration tracking, client accounts, integration board.
    connect(ekran_beyanname, &EkranBeyanname::geri_istendi, this, &AnaPencere::_karsilamaya_don);
    connect(ekran_beyanname, &EkranBeyanname::velon_al_istendi, this, [this](const QVariantMap& i) { _beyanname_al(i); });
    connect(ekran_beyanname, &EkranBeyanname::api_al_istendi, this, &AnaPencere::_ebeyan_api_istek);
    connect(ekran_beyanname, &EkranBeyanname::ayarlar_istendi, this, &AnaPencere::_ayarlar);
    connect(ekran_beyanname, &EkranBeyanname::firma_acildi, this, &AnaPencere::firmayi_ac);
    connect(ekran_beyanname, &EkranBeyanname::bilgi, this, bilgi);
    connect(ekran_beyanname, &EkranBeyanname::durdur_istendi, this, &AnaPencere::_beyanname_durdur);
    connect(ekran_cari, &EkranMusteriCari::geri_istendi, this, &AnaPencere::_karsilamaya_don);
    connect(ekran_cari, &EkranMusteriCari::bilgi, this, bilgi);
    ekran_cari->velon_mizan = [this](const MizanIstegi& i) { return _cari_mizan_al(i); };
    ekran_cari->velon_durdur = [this] { _cari_mizan_durdur(); };
    ekran_cari->velon_sifre = [this](const SifreIstegi& i) { return _cari_sifre_velon(i); };
    connect(ekran_entegrasyon, &EkranEntegrasyon::geri_istendi, this, &AnaPencere::_karsilamaya_don);
    connect(ekran_entegrasyon, &EkranEntegrasyon::bilgi, this, bilgi);
    connect(ekran_entegrasyon, &EkranEntegrasyon::sorgu_istendi, this, [this](const QVariantMap& i) { _entegrasyon_baslat(i); });
    connect(ekran_entegrasyon, &EkranEntegrasyon::durdur_istendi, this, &AnaPencere::_entegrasyon_durdur);
    connect(ekran_entegrasyon, &EkranEntegrasyon::velon_listesi_istendi, this, &AnaPencere::_ofis_velon_listesi);
}

void AnaPencere::_panel_baglantilari_kur() {
    const auto bilgi = [this](const QString& m) { bildir(m); };
    // Rail.
    connect(rail, &parca_rail::ModulSeridi::gidilecek, this, &AnaPencere::_raile_git);

    // Chat pane and outputs pane.
    connect(sohbet_paneli, &SohbetPaneli::gonderildi, this, &AnaPencere::_sohbet_gonder);
    connect(sohbet_paneli, &SohbetPaneli::gorev_karari, this, &AnaPencere::_gorev_karari);
    connect(sohbet_paneli, &SohbetPaneli::yeni_sohbet_istendi, this, &AnaPencere::_sohbet_sifirla);
    connect(sohbet_paneli, &SohbetPaneli::ayarlar_istendi, this, &AnaPencere::_ayarlar);
    connect(ciktilar, &CiktilarPaneli::bilgi, this, bilgi);
    connect(ciktilar, &CiktilarPaneli::uyari, this, &AnaPencere::_uyari_bildir);
    connect(ciktilar, &CiktilarPaneli::is_durumu, this, &AnaPencere::_is_durumu);
    connect(ciktilar, &CiktilarPaneli::yeniden_uret, this, &AnaPencere::_yeniden_uret);

    // The Velon job strip.
    connect(ciktilar->is_seridi, &VelonIsSeridi::rapor_bitti, this, &AnaPencere::_rapor_bitti);
    connect(ciktilar->is_seridi, &VelonIsSeridi::is_durumu, this, &AnaPencere::_plan_adimi);
    connect(ciktilar->is_seridi, &VelonIsSeridi::ilerleme_veri, this, &AnaPencere::_is_ilerleme);
}

void AnaPencere::_karsilama_baglantilari_kur() {
    connect(ekran_karsilama, &EkranKarsilama::firma_acildi, this, &AnaPencere::firmayi_ac);
    connect(ekran_karsilama, &EkranKarsilama::yonetim_istendi, this, &AnaPencere::_firmalara_don);
    connect(ekran_karsilama, &EkranKarsilama::yeni_firma_istendi, this, &AnaPencere::_yeni_firma);
    connect(ekran_karsilama, &EkranKarsilama::demo_istendi, this, &AnaPencere::_demo_kur);
    connect(ekran_karsilama, &EkranKarsilama::ayarlar_istendi, this, &AnaPencere::_ayarlar);
    connect(ekran_karsilama, &EkranKarsilama::toplu_uret_istendi, this,
            [this](const QVariantList& l) { _ana_hepsini_uret(hedefleri_coz(l)); });
    connect(ekran_karsilama, &EkranKarsilama::ay_kapanisi_istendi, this, &AnaPencere::ay_kapanisini_ac);
    connect(ekran_karsilama, &EkranKarsilama::toplu_firma_istendi, this, &AnaPencere::_ana_toplu_firma);
    connect(ekran_karsilama, &EkranKarsilama::velon_baglan_istendi, this, &AnaPencere::_velon_baglan);
    connect(ekran_karsilama, &EkranKarsilama::velon_firmalari_istendi, this, &AnaPencere::_velon_firmalari);
    connect(ekran_karsilama, &EkranKarsilama::is_secildi, this, &AnaPencere::_bekleyen_ise_git);
    connect(ekran_karsilama, &EkranKarsilama::modul_ac_istendi, this, &AnaPencere::_raile_git);
}

void AnaPencere::_firmalar_baglantilari_kur() {
    connect(ekran_firmalar, &EkranFirmalar::ana_sayfa_istendi, this, &AnaPencere::_karsilamaya_don);
    connect(ekran_firmalar, &EkranFirmalar::firma_acildi, this, &AnaPencere::firmayi_ac);
    connect(ekran_firmalar, &EkranFirmalar::ayarlar_istendi, this, &AnaPencere::_ayarlar);
    connect(ekran_firmalar, &EkranFirmalar::demo_istendi, this, &AnaPencere::_demo_kur);
    connect(ekran_firmalar, &EkranFirmalar::toplu_ekstre_istendi, this, [this](const QString& f) { toplu_yukle(f); });
    connect(ekran_firmalar, &EkranFirmalar::yevmiye_istendi, this,
            [this](const QString& f, const QString& y) { yevmiye_baslat(f, y); });
    connect(ekran_firmalar, &EkranFirmalar::temizlik_istendi, this, &AnaPencere::_temizlik);
    connect(ekran_firmalar, &EkranFirmalar::plan_esitle_istendi, this, [this](const QString& f) { _plan_esitle(f); });
    connect(ekran_firmalar, &EkranFirmalar::velon_firmalari_istendi, this, &AnaPencere::_velon_firmalari);
    connect(ekran_firmalar, &EkranFirmalar::firma_silindi, this, &AnaPencere::_firmalar_silindi);
    connect(ekran_firmalar, &EkranFirmalar::velon_ogren_istendi, this, &AnaPencere::_velon_ogren);
    connect(ekran_firmalar, &EkranFirmalar::gelismis_istendi, this, &AnaPencere::gelismis_gorunume_gec);
}

void AnaPencere::_toplu_ay_baglantilari_kur() {
    const auto bilgi = [this](const QString& m) { bildir(m); };
    connect(ekran_toplu, &EkranToplu::geri_istendi, this, &AnaPencere::_topludan_don);
    connect(ekran_toplu, &EkranToplu::hesap_acildi, this, &AnaPencere::_toplu_hesap_ac);
    connect(ekran_toplu, &EkranToplu::uret_istendi, this, [this](const QString& f) { toplu_baslat(f, true); });
    connect(ekran_toplu, &EkranToplu::bilgi, this, bilgi);
    connect(ekran_toplu, &EkranToplu::yz_istendi, this, [this](const QString& f) { firma_yz_baslat(f); });
    connect(ekran_toplu, &EkranToplu::yz_yeniden_istendi, this, &AnaPencere::_yz_yeniden_ac);
    connect(ekran_toplu, &EkranToplu::degisti, ciktilar, &CiktilarPaneli::yenile);
    connect(ekran_ay, &EkranAyKapanisi::geri_istendi, this, &AnaPencere::_karsilamaya_don);
    connect(ekran_ay, &EkranAyKapanisi::hesap_acildi, this, &AnaPencere::_toplu_hesap_ac);
    connect(ekran_ay, &EkranAyKapanisi::firma_acildi, this, &AnaPencere::_ay_firma_ac);
    connect(ekran_ay, &EkranAyKapanisi::calistir_istendi, this,
            [this](const QVariantList& l) { ay_calistir(hedefleri_coz(l)); });
    connect(ekran_ay, &EkranAyKapanisi::gelen_isle_istendi, this, [this](const QVariantList& l) {
        QList<cekirdek::gelen_kutusu::GelenDosya> gelenler;
        for (const QVariant& v : l)
            if (v.canConvert<cekirdek::gelen_kutusu::GelenDosya>()) gelenler << v.value<cekirdek::gelen_kutusu::GelenDosya>();
        gelen_isle(gelenler);
    });
    connect(ekran_ay, &EkranAyKapanisi::gelen_tara_istendi, this, &AnaPencere::gelen_tara);
    connect(ekran_ay, &EkranAyKapanisi::bilgi, this, bilgi);
}

void AnaPencere::_firma_sayfasini_bagla(EkranFirma* e) {
    // Module changes; cleanup, connect and chart-sync requests; quick switch; learning from
    // Velon; the advanced view; the batch page.
    connect(e, &EkranFirma::modul_degisti, this, &AnaPencere::_raili_tazele);
    connect(e, &EkranFirma::temizlik_istendi, this, &AnaPencere::_temizlik);
    connect(e, &EkranFirma::velon_baglan_istendi, this, &AnaPencere::_velon_baglan);
    connect(e, &EkranFirma::plan_esitle_istendi, this, [this](const QString& f) { _plan_esitle(f); });
    connect(e, &EkranFirma::firma_degistir_istendi, this, &AnaPencere::_hizli_firma);
    connect(e, &EkranFirma::velon_ogren_istendi, this, &AnaPencere::_velon_ogren);
    connect(e, &EkranFirma::gelismis_istendi, this, &AnaPencere::gelismis_gorunume_gec);
    _gorunumu_uygula(true);
    connect(e, &EkranFirma::toplu_yukleme_istendi, this, &AnaPencere::toplu_yukle);
    connect(e, &EkranFirma::toplu_kosu_istendi, this, [this](const QString& f) { toplu_baslat(f); });
    connect(e, &EkranFirma::geri_istendi, this, &AnaPencere::_firmalara_don);
    _firma_islerini_bagla(e);
    connect(e, &EkranFirma::bilgi, this, [this](const QString& m) { bildir(m); });
    connect(e, &EkranFirma::acildi, this, &AnaPencere::_firma_acildi);
    _firma_ogrenmeyi_bagla(e);
    connect(e, &EkranFirma::bakiye_velon_istendi, this, &AnaPencere::_bakiye_velon);
    connect(e, &EkranFirma::kasa_muavin_istendi, this, &AnaPencere::_kasa_muavin);
    connect(e, &EkranFirma::degisti, ciktilar, &CiktilarPaneli::yenile);
    connect(e, &EkranFirma::odak_degisti, ciktilar, &CiktilarPaneli::odagi_ayarla);
    connect(e, &EkranFirma::modul_degisti, this, &AnaPencere::_modul_odagini_yansit);
}

void AnaPencere::_firma_islerini_bagla(EkranFirma* e) {
    // The company page's jobs: runs, readings, invoices.
    connect(e, &EkranFirma::banka_aktarim_istendi, this, [this](const QString& f, const QString& k) { aktarimi_baslat(f, k); });
    connect(e, &EkranFirma::pos_aktarim_istendi, this, [this](const QString& f, const QString& k) { pos_baslat(f, k); });
    connect(e, &EkranFirma::z_uretim_istendi, this, [this](const QString& f) { z_baslat(f); });
    connect(e, &EkranFirma::z_okuma_istendi, this, [this](const QString& f, const QStringList& y) { z_okuma_baslat(f, y); });
    connect(e, &EkranFirma::isletme_ogren_istendi, this, &AnaPencere::_isletme_ogren_velon_istendi);
    connect(e, &EkranFirma::isletme_aktar_istendi, this, &AnaPencere::_isletme_aktar);
    connect(e, &EkranFirma::gider_okuma_istendi, this,
            [this](const QString& f, const QStringList& y) { gider_okuma_baslat(f, y); });
    connect(e, &EkranFirma::serbest_okuma_istendi, this,
            [this](const QString& f, const QStringList& y) { serbest_okuma_baslat(f, y); });
    connect(e, &EkranFirma::serbest_uretim_istendi, this, [this](const QString& f) { serbest_baslat(f); });
    connect(e, &EkranFirma::fatura_velon_indir_istendi, this, &AnaPencere::_fatura_velon_indir_baslat);
    connect(e, &EkranFirma::fatura_velon_durdur_istendi, this, &AnaPencere::_fatura_velon_durdur);
    connect(e, &EkranFirma::fatura_fis_istendi, this, [this](const QVariantMap& i) { fatura_fis_baslat(i); });
    connect(e, &EkranFirma::yevmiye_istendi, this, [this](const QString& f, const QString& y) { yevmiye_baslat(f, y); });
    connect(e, &EkranFirma::fatura_okuma_istendi, this,
            [this](const QString& f, const QString& y) { fatura_okuma_baslat(f, y); });
    connect(e, &EkranFirma::fatura_kdv_tanim_istendi, this, [this](const QString& f) { fatura_kdv_baslat(f); });
}

void AnaPencere::_firma_ogrenmeyi_bagla(EkranFirma* e) {
    // Learning, suggestions, teaching, audit, AI and reconciliation of the bank statements.
    connect(e, &EkranFirma::ogrenme_istendi, this, [this](const QString& f, const QString& k) { ogrenmeyi_baslat(f, k); });
    connect(e, &EkranFirma::oneri_istendi, this, [this](const QString& f, const QString& k) { oneriyi_baslat(f, k); });
    connect(e, &EkranFirma::ogretme_istendi, this, [this](const QString& f, const QVariant& kararlar, const QString& k) {
        cekirdek::ogrenme::Kararlar liste;
        if (kararlar.metaType() == QMetaType::fromType<cekirdek::ogrenme::Kararlar>()) {
            liste = kararlar.value<cekirdek::ogrenme::Kararlar>();
        } else {
            const QVariantMap harita = kararlar.toMap();
            for (auto it = harita.cbegin(); it != harita.cend(); ++it) liste.append({it.key(), it.value().toString()});
        }
        ogretmeyi_baslat(f, liste, k);
    });
    connect(e, &EkranFirma::denetim_istendi, this, [this](const QString& f, const QString& k) { denetimi_baslat(f, k); });
    connect(e, &EkranFirma::yz_istendi, this,
            [this](const QString& f, const QString& k, const QVariant& s) { yz_baslat(f, k, s); });
    connect(e, &EkranFirma::yz_oneri_istendi, this, [this](const QString& f, const QString& k) { yz_oneri_baslat(f, k); });
    connect(e, &EkranFirma::mutabakat_istendi, this, [this](const QString& f, const QString& k) { mutabakati_baslat(f, k); });
}

AnaPencere::~AnaPencere() { _kapanis_bekle(); }

// ---- Data safety ------------------------------------------------------------------------------------

void AnaPencere::_veri_guvenligi() {
    const QString kok = cekirdek::ayarlar::veri_koku();
    // The lock warns, it never blocks; a failure counts as a lock without warning.
    QString uyari;
    try {
        uyari = cekirdek::kilit::kur(kok).uyari;
    } catch (...) {
        uyari.clear();
    }
    if (!uyari.isEmpty()) bildir(uyari, QString::fromLatin1(pb::UYARI));

    _kilit_zamanlayici = new QTimer(this);
    _kilit_zamanlayici->setInterval(cekirdek::kilit::TAZELEME_SANIYE * 1000);
    connect(_kilit_zamanlayici, &QTimer::timeout, this, &AnaPencere::_kilidi_tazele);
    _kilit_zamanlayici->start();

    try {
        cekirdek::kutuphane::esitle();
    } catch (...) {
        // The office library stays as it was; the next start tries again.
    }

    if (_yedek_yurutucu) _yedek_yurutucu->basla();
}

void AnaPencere::_yedegi_hazirla() {
    auto* isci = new isciler::YedekIscisi(cekirdek::paket::FIRMALAR_DIZINI());
    connect(isci, &isciler::YedekIscisi::bitti, this, &AnaPencere::_yedek_bitti);
    auto* y = new isciler::IsYurutucu(isci, this);
    // The executor goes once its thread has ended.
    connect(y->is_parcacigi(), &QThread::finished, y, &QObject::deleteLater);
    _yedek_yurutucu = y;
}

void AnaPencere::_veri_guvenligi_bir_kez() {
    // A window closed meanwhile takes no lock.
    if (_veri_guvenligi_yapildi || _kapandi) return;
    _veri_guvenligi_yapildi = true;
    _veri_guvenligi();
}

void AnaPencere::_kilidi_tazele() {
    try {
        cekirdek::kilit::tazele(cekirdek::ayarlar::veri_koku());
    } catch (...) {
    }
}

void AnaPencere::_yedek_bitti(const QVariant& sonuc) {
    _yedek_yurutucu = nullptr;
    _durum_bilgisi_tazele();
    if (!sonuc.canConvert<cekirdek::yedek::YedekSonucu>()) return;
    const auto S = sonuc.value<cekirdek::yedek::YedekSonucu>();
    if (S.atlandi) return;
    if (S.yol.isEmpty()) {
        bildir(QString::fromUtf8(YEDEK_ALINAMADI), QString::fromLatin1(pb::UYARI));
        return;
    }
    QString metin = QString::fromUtf8(YEDEK_ALINDI)
                        .arg(S.dosya)
                        .arg(QString::number(double(S.bayt) / 1048576.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')));
    if (!S.atlanan.isEmpty()) {
        metin += QString::fromUtf8(YEDEK_ATLANAN).arg(S.atlanan.size());
        bildir(metin, QString::fromLatin1(pb::UYARI));
        return;
    }
    // A warning still standing (the lock's) is not replaced by a passing success: the status
    // line already shows the new backup time.
    if (bildirim_->isVisible() && bildirim_->property("seviye").toString() != QLatin1String("ok")) return;
    bildir(metin, QString::fromLatin1(pb::OK));
}

void AnaPencere::_durum_bilgisi_tazele() {
    try {
        QStringList parcalar;
        parcalar << QStringLiteral("Veri: %1").arg(cekirdek::ayarlar::veri_koku());
        try {
            const QList<cekirdek::yedek::Yedek> liste = cekirdek::yedek::yedekler();
            parcalar << (liste.isEmpty() ? QStringLiteral("Son yedek: henüz yok")
                                         : QStringLiteral("Son yedek: %1 ✔")
                                               .arg(liste.first().zaman.toString(QStringLiteral("dd.MM.yyyy HH:mm"))));
        } catch (...) {
            // The line is shorter.
        }
        const QString surum = QStringLiteral("v%1").arg(QString::fromLatin1(cekirdek::surum::SURUM));
        parcalar << surum;
        durum_bilgi->setText(parcalar.join(QStringLiteral("   ·   ")));
        if (rail) rail->kunye_yaz(surum);
    } catch (...) {
        // The status line never stops the start.
    }
}

void AnaPencere::maliyet_tazele() {
    sohbet_paneli->durum_yenile();
    if (EkranFirma* e = ekran_firma.varsa(); e && e->sekme_bankalar) e->sekme_bankalar->sonuc->_yz_dugme_durumu();
}

// ---- Sample and new company ------------------------------------------------------------------------

void AnaPencere::_demo_kur() {
    const QString ad = cekirdek::sentetik::DEMO_ADI;
    cekirdek::sentetik::Kurulum K;
    try {
        K = cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku(), ad);
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, QString::fromUtf8(DEMO_KURULAMADI),
                      cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()));
        return;
    }
    if (!K.kuruldu)
        bildir(QString::fromUtf8(AD_KULLANIMDA).arg(ad), QString::fromLatin1(pb::UYARI));
    else
        bildir(QString::fromUtf8(DEMO_KURULDU).arg(ad).arg(K.hareket.value_or(0)), QString::fromLatin1(pb::OK));
    ekran_firmalar->yenile();
    ekran_firmalar->firma_sec(ad);
    ekran_karsilama->yenile();
    ekran_karsilama->firma_sec(ad);
}

void AnaPencere::_yeni_firma() {
    ekran_firmalar->_yeni_firma();
    ekran_karsilama->yenile();
    const QString secili = ekran_firmalar->secili_firma_adi();
    if (!secili.isEmpty()) ekran_karsilama->firma_sec(secili);
}

// ---- Geometry ------------------------------------------------------------------------------------

void AnaPencere::_geometriyi_yukle() {
    _en_azi_kur();
    const QByteArray g = ayarlar->value(QStringLiteral("pencere/geometri")).toByteArray();
    if (g.isEmpty() || !restoreGeometry(g)) resize(PENCERE_GENISLIK, PENCERE_YUKSEKLIK);
    _ekrana_sigdir();
}

void AnaPencere::_en_azi_kur() {
    QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!ekran) return;
    // The smallest room the pages work in, where the screen holds it with the frame; a smaller
    // screen keeps the pages' own minimums.
    const QSize alan = ekran->availableGeometry().size() - _cerceve_payi();
    const QSize en_az(PENCERE_EN_AZ_GENISLIK, PENCERE_EN_AZ_YUKSEKLIK);
    setMinimumSize(alan.width() >= en_az.width() && alan.height() >= en_az.height() ? en_az : QSize(0, 0));
}

QSize AnaPencere::_cerceve_payi() const {
    // Offscreen no window manager frames the window: it keeps the room it is given.
    if (ekransiz_mi()) return (frameGeometry().size() - size()).expandedTo(QSize(0, 0));
    return bicim::cerceve_payi(this);
}

void AnaPencere::_ekrana_sigdir() { bicim::ekrana_sigdir(this, _cerceve_payi()); }

// ---- First show and close ------------------------------------------------------------------------

void AnaPencere::showEvent(QShowEvent* olay) {
    QMainWindow::showEvent(olay);
    if (_tur_bakildi) return;
    _tur_bakildi = true;
    // The frame is known only now that the window is on screen: fit it again, and once more
    // when the window manager has framed it.
    _ekrana_sigdir();
    if (!ekransiz_mi()) bicim::ekranda_tut(this);
    if (!ayarlar->contains(QStringLiteral("pencere/tur_gosterildi")))
        QTimer::singleShot(TUR_MS, this, &AnaPencere::_tanitim_ilk);
    QTimer::singleShot(GUNCELLEME_ILK_MS, this, &AnaPencere::_guncelleme_kontrol);
    _denetim_zamanlayici = new QTimer(this);
    _denetim_zamanlayici->setInterval(DENETIM_TIK_MS);
    connect(_denetim_zamanlayici, &QTimer::timeout, this, &AnaPencere::_periyodik_tik);
    _ebeyan_api_zamanlayici = new QTimer(this);
    _ebeyan_api_zamanlayici->setInterval(EBEYAN_API_MS);
    connect(_ebeyan_api_zamanlayici, &QTimer::timeout, this, &AnaPencere::_ebeyan_api_zamanli);
    if (!ekransiz_mi()) {
        _denetim_zamanlayici->start();
        _ebeyan_api_zamanlayici->start();
        QTimer::singleShot(EBEYAN_API_ILK_MS, this, &AnaPencere::_ebeyan_api_zamanli);
    }
}

void AnaPencere::paintEvent(QPaintEvent* olay) {
    QMainWindow::paintEvent(olay);
    if (_ilk_kare_boyandi) return;
    _ilk_kare_boyandi = true;
    // From the event loop, once this frame is on screen: the data safety, then the company page.
    QMetaObject::invokeMethod(this, &AnaPencere::_veri_guvenligi_bir_kez, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!_kapandi) ekran_firma.get();
        },
        Qt::QueuedConnection);
}

void AnaPencere::closeEvent(QCloseEvent* olay) {
    // Asks nothing and refuses nothing, also while a job runs.
    if (!_kapandi) {
        if (_kilit_zamanlayici) _kilit_zamanlayici->stop();
        try {
            cekirdek::kilit::birak(cekirdek::ayarlar::veri_koku());
        } catch (...) {
        }
        ayarlar->setValue(QStringLiteral("pencere/geometri"), saveGeometry());
        ayarlar->setValue(_bolme_anahtari.isEmpty() ? QStringLiteral("pencere/bolme_ana") : _bolme_anahtari,
                          bolme->saveState());
        ayarlar->sync();
    }
    _kapanis_bekle();
    QMainWindow::closeEvent(olay);
}

void AnaPencere::_kapanis_bekle() {
    if (_kapandi) return;
    _kapandi = true;
    if (_kilit_zamanlayici) _kilit_zamanlayici->stop();
    // A backup prepared but never started goes with its thread.
    if (!_veri_guvenligi_yapildi) delete _yedek_yurutucu.data();
    // A window destroyed without a close releases its lock too.
    try {
        cekirdek::kilit::birak(cekirdek::ayarlar::veri_koku());
    } catch (...) {
    }
    QList<QPointer<isciler::IsYurutucu>> sira{yurutucu, sohbet_yurutucu, _yedek_yurutucu, _gelen_yurutucu,
                                             _sunucu_yurutucu, _indir_yurutucu, _beyanname_yurutucu};
    sira += _beyanname_yurutuculer;
    sira << _ebeyan_api_yurutucu;
    for (const QPointer<isciler::IsYurutucu>& y : sira)
        if (y && y->calisiyor()) {
            y->bekle(KAPANIS_BEKLE_MS);
            // A thread still running is left to the end of the process; its executor keeps it.
            if (y->calisiyor()) {
                _suren_is_kaldi = true;
                cekirdek::gunluk::gunlukcu(QStringLiteral("pencere"))
                    .warning(QStringLiteral("Kapanışta hâlâ süren iş: %1").arg(y->is_parcacigi()->objectName()));
            }
        }
}

// ---- The bank run ------------------------------------------------------------------------------------

QString AnaPencere::_dinlenme_metni() const {
    const QString firma = yigin ? _gosterilen_firma() : QString();
    return firma.isEmpty() ? HAZIR : firma;
}

void AnaPencere::bildir_kalici(const QString& mesaj, const QString& seviye) {
    bildir(mesaj, seviye);
    bildirim_->goster_mesaj(mesaj, seviye, true);
    _kalici_is_bekliyor = true;
}

void AnaPencere::_is_bildir(const QString& mesaj, const QString& seviye) {
    if (!_is_kalici_bildirimde || !bildirim_->kalici()) {
        bildir(mesaj, seviye);
        return;
    }
    // The user's notice stays; the run's result stands on its panel.
    if (auto* ps = ekran_firma->sekme_bankalar->sonuc; ps->sonuc) ps->bant->setToolTip(mesaj);
}

QString AnaPencere::_gosterilen_firma() const {
    const EkranFirma* e = ekran_firma.varsa();
    return e && yigin->currentWidget() == e ? e->firma.ad : QString();
}

void AnaPencere::_firma_acildi(const QString& firma) {
    // A notice posted over one company's page is about that company: it does not stand while
    // another company is open (a notice of no company's page stays).
    const QString sahibi = bildirim_->property("firma").toString();
    if (!bildirim_->isHidden() && !sahibi.isEmpty() && sahibi != firma) bildirim_->gizle();
    // Nor does the status line keep a finished job's words about the company left.
    if (!is_suruyor() && (_son_tamamlandi.isEmpty() || statusBar()->currentMessage() != _son_tamamlandi) &&
        yigin->currentWidget() == ekran_firma.varsa())
        statusBar()->showMessage(_dinlenme_metni());
}

void AnaPencere::bildir(const QString& mesaj, const QString& seviye) {
    _kalici_is_bekliyor = false;
    bildirim_->goster_mesaj(mesaj, seviye);
    // The page it belongs to is the one shown once the poster's handler is over (a handler may
    // post and then change the page); so is the company, unless it was posted over a company's
    // page.
    bildirim_->setProperty("sayfa", QVariant::fromValue<quintptr>(0));
    bildirim_->setProperty("firma", _gosterilen_firma());
    QTimer::singleShot(0, bildirim_, [this] {
        bildirim_->setProperty("sayfa", QVariant::fromValue(reinterpret_cast<quintptr>(yigin->currentWidget())));
        if (bildirim_->property("firma").toString().isEmpty()) bildirim_->setProperty("firma", _gosterilen_firma());
    });
    // The strip carries the message; the status line carries what runs now and the open company.
    // A job's completion time stays its ten seconds although the job's handler posts a notice.
    const QString simdiki = statusBar()->currentMessage();
    if (_son_tamamlandi.isEmpty() || simdiki != _son_tamamlandi) statusBar()->showMessage(_dinlenme_metni());
}

void AnaPencere::_uyari_bildir(const QString& mesaj) { bildir(mesaj, QString::fromLatin1(pb::UYARI)); }

// ---- The job slot --------------------------------------------------------------------------------

bool AnaPencere::is_suruyor() const { return yurutucu && yurutucu->calisiyor(); }

bool AnaPencere::_basla(isciler::_Isci* isci, const QString& firma, const QString& etiket, BittiFn bitti_fn,
                        std::optional<int> gorev_no, std::function<void()> iptal_fn, const QString& iptal_metni) {
    if (is_suruyor()) {
        _uyari_bildir(QString::fromUtf8(IS_SURUYOR));
        delete isci;
        return false;
    }
    const QString baslik = QStringLiteral("%1 — %2").arg(firma, etiket);
    _is_kalici_bildirimde = std::exchange(_kalici_is_bekliyor, false);
    if (gorev_no) {
        gorevler::guncelle(*gorev_no, QString::fromLatin1(gorevler::CALISIYOR));
        calisan_gorev = *gorev_no;
    } else {
        calisan_gorev = gorevler::ekle(baslik, firma);
    }
    _is_t0 = simdi_ms();
    _is_etiketi = etiket;

    // The slot's finishers first: the dialog is closed and the task settled before the handler.
    connect(isci, &isciler::_Isci::bitti, this, &AnaPencere::_is_bitti);
    connect(isci, &isciler::_Isci::hata, this, &AnaPencere::_is_hata);

    _ilerlemeyi_kapat();
    auto* pencere = new IlerlemePenceresi(QString::fromUtf8(HAZIRLANIYOR), this);
    pencere->setWindowTitle(baslik);
    pencere->setWindowModality(Qt::WindowModal);
    _iptal_fn = iptal_fn;
    if (iptal_fn) {
        pencere->setCancelButtonText(iptal_metni);
        connect(pencere, &QProgressDialog::canceled, this, &AnaPencere::_ilerleme_iptal);
    } else {
        pencere->setCancelButton(nullptr);
    }
    pencere->setMinimumDuration(0);
    pencere->setAutoClose(false);
    pencere->setAutoReset(false);
    pencere->setValue(0);
    pencere->show();
    ilerleme_penceresi = pencere;

    connect(isci, &isciler::_Isci::ilerleme, this, &AnaPencere::_ilerleme);
    connect(isci, &isciler::_Isci::bitti, this, [bitti_fn = std::move(bitti_fn)](const QVariant& sonuc) {
        if (bitti_fn) bitti_fn(sonuc);
    });
    connect(isci, &isciler::_Isci::hata, this, &AnaPencere::_hata);

    // The previous job's executor has finished (the slot was free); it goes with its worker.
    if (yurutucu) yurutucu->deleteLater();
    yurutucu = new isciler::IsYurutucu(isci, this);
    yurutucu->basla();
    return true;
}

void AnaPencere::_ilerleme_iptal() {
    if (_iptal_fn) _iptal_fn();
    if (ilerleme_penceresi) ilerleme_penceresi->setLabelText(QString::fromUtf8(ATLANIYOR));
}

void AnaPencere::_is_bitti(const QVariant& sonuc) {
    _ilerlemeyi_kapat();
    _gorev_sonuclandi(calisan_gorev, sonuc);
    _bellegi_birak();
}

void AnaPencere::_is_hata(const QString& mesaj) {
    _gorev_sonuclandi(calisan_gorev, QVariant(), mesaj);
    _bellegi_birak();
}

void AnaPencere::_bellegi_birak() {
    // Queued behind the job's result handler: by then the result's copies are gone, and what the
    // job let go goes back to the system instead of staying with the process until the next one.
    QMetaObject::invokeMethod(this, [] { altyapi::bos_bellegi_birak(); }, Qt::QueuedConnection);
}

void AnaPencere::_gorev_sonuclandi(int no, const QVariant& sonuc, const std::optional<QString>& hata) {
    if (no <= 0) return;
    if (hata)
        gorevler::guncelle(no, QString::fromLatin1(gorevler::HATA), *hata);
    else
        gorevler::guncelle(no, QString::fromLatin1(gorevler::TAMAM), isciler::durum_metni(sonuc));
    // The outputs panel comes with the company page; it is refreshed here then.
    if (_is_t0) {
        const double sn = double(simdi_ms() - *_is_t0) / 1000.0;
        _is_t0.reset();
        if (!hata) {
            const QString sure = QString::number(sn, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
            _son_tamamlandi = QStringLiteral("%1 tamamlandı · %2 sn").arg(_is_etiketi, sure);
            statusBar()->showMessage(_son_tamamlandi, TAMAMLANDI_MS);
        }
    }
}

void AnaPencere::_ilerleme(int yuzde, const QString& mesaj) {
    if (ilerleme_penceresi) {
        ilerleme_penceresi->setLabelText(mesaj);
        if (auto* ip = dynamic_cast<IlerlemePenceresi*>(ilerleme_penceresi.data()))
            ip->deger(yuzde);
        else
            ilerleme_penceresi->setValue(yuzde);
    }
    statusBar()->showMessage(mesaj);
}

void AnaPencere::_ilerlemeyi_kapat() {
    if (!ilerleme_penceresi) return;
    QProgressDialog* p = ilerleme_penceresi;
    ilerleme_penceresi = nullptr;
    if (auto* ip = dynamic_cast<IlerlemePenceresi*>(p)) ip->kapanabilir = true;
    p->reset();
    p->hide();
    p->deleteLater();
}

void AnaPencere::_firma_hazirla(const QString& ad, std::shared_ptr<cekirdek::banka_akis::AktarimSonucu> banka) {
    // A job's result is never written onto another company's page; the page stack stays.
    if (!ekran_firma || ad.isEmpty() || ekran_firma->firma.ad == ad) return;
    try {
        ekran_firma->firmayi_ac(ad, std::move(banka));
    } catch (...) {
        cekirdek::gunluk::gunlukcu(QStringLiteral("pencere"))
            .warning(QStringLiteral("Firma sayfası açılamadı: %1").arg(ad));
    }
}

void AnaPencere::_hata(const QString& mesaj) {
    _ilerlemeyi_kapat();
    // A failed step before the production does not stop an upload chain of the same company.
    const bool zincirin_sonucu = _son_toplu.canConvert<cekirdek::toplu_akis::TopluSonuc>() &&
                                 _son_toplu.value<cekirdek::toplu_akis::TopluSonuc>().firma == _yukleme_zinciri;
    if (!_yukleme_zinciri.isEmpty() && !_zincir_uretimde && zincirin_sonucu) {
        QTimer::singleShot(0, this, [this] { _zincir_devam(); });
    } else {
        _yukleme_zinciri.clear();
        _zincir_uretimde = false;
    }
    statusBar()->showMessage(QString::fromUtf8(TAMAMLANAMADI));

    const QString yol = okunamayan_ekstre(mesaj);
    QMessageBox kutu(this);
    kutu.setIcon(QMessageBox::Critical);
    kutu.setWindowTitle(QString::fromUtf8(TAMAMLANAMADI));
    kutu.setText(QString::fromUtf8(TAMAMLANAMADI) + QLatin1Char('.'));
    kutu.setInformativeText(mesaj);
    QPushButton* duzen = nullptr;
    if (!yol.isEmpty()) duzen = kutu.addButton(QString::fromUtf8(DUZEN_DUGMESI), QMessageBox::ActionRole);
    QPushButton* gunluk = kutu.addButton(QString::fromUtf8(GUNLUK_DUGMESI), QMessageBox::ActionRole);
    QPushButton* tamam = kutu.addButton(QMessageBox::Ok);
    kutu.setDefaultButton(tamam);
    kutu.setEscapeButton(tamam);
    modal::ac(kutu);
    const QAbstractButton* secilen = kutu.clickedButton();
    if (duzen && secilen == duzen) {
        ekstre_duzeni_tanimla(yol);
    } else if (secilen == gunluk) {
        const QString klasor = cekirdek::gunluk::LOG_DIZINI();
        altyapi::klasor_olustur(klasor);
        altyapi::kabukla_ac(klasor);
    }
}

QString AnaPencere::okunamayan_ekstre(const QString& mesaj) {
    static const QString ON_EK = QStringLiteral("HATA: PDF ekstre okunamadı:");
    const QStringList satirlar = mesaj.split(QLatin1Char('\n'));
    for (const QString& ham : satirlar) {
        const QString satir = ham.trimmed();
        if (!satir.startsWith(ON_EK)) continue;
        // After the line's second colon; a drive letter's colon stays in the path.
        const qsizetype ilk = satir.indexOf(QLatin1Char(':'));
        const qsizetype ikinci = satir.indexOf(QLatin1Char(':'), ilk + 1);
        const QString yol = satir.mid(ikinci + 1).trimmed();
        return yol.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? yol : QString();
    }
    return {};
}

void AnaPencere::ekstre_duzeni_tanimla(const QString& yol) {
    if (diyaloglar::ekstre_duzeni(yol, this).kaydedildi)
        bildir(QString::fromUtf8(DUZEN_KAYDEDILDI), QString::fromLatin1(pb::OK));
}

void AnaPencere::_is_durumu(const QString& mesaj) {
    statusBar()->showMessage(mesaj.isEmpty() ? HAZIR : mesaj);
    // The account-add chain's upload steps go to company management's chart status.
    if (_hesap_ekle_istek && _hesap_ekle_istek->asama == QLatin1String("yukle") && !mesaj.isEmpty()) {
        const qsizetype ayrac = mesaj.indexOf(QStringLiteral(" — "));
        ekran_firmalar->plan_isi_durumu(_hesap_ekle_istek->firma, QStringLiteral("Yeni hesaplar Velon'a ekleniyor: ") +
                                                                      (ayrac < 0 ? mesaj : mesaj.mid(ayrac + 3)));
    }
    // The declaration page takes the steps of its Velon fetch.
    if (!_beyanname_istek.isEmpty() && !mesaj.isEmpty()) ekran_beyanname->is_adimi(mesaj);
    // The client card whose Velon job runs takes the steps.
    if (!mesaj.isEmpty()) _cari_is_durumu(mesaj);
    // The business-ledger learning job's steps go to the learning strips of the company page.
    if (!_isl_ogren.isEmpty() && !mesaj.isEmpty()) ekran_firma->isletme_ogrenme_adimi(mesaj);
    // The invoice tab's job line follows its download.
    if (!_fatura_indir.isEmpty() && !mesaj.isEmpty()) ekran_firma->sekme_fatura->is_adimi(mesaj);
    // The customer-list jobs: company management's list display and the integration page.
    if (_firma_al && !mesaj.isEmpty()) ekran_firmalar->velon_firma_isi_durumu(mesaj);
    if (_ofis_liste_gecici && !mesaj.isEmpty()) ekran_entegrasyon->velon_listesi_durumu(mesaj, true);
}

void AnaPencere::_is_ilerleme(const QVariantMap& veri) {
    // Goes to the declaration, integration and invoice pages while their requests run.
    if (!_entegrasyon_istek.isEmpty()) ekran_entegrasyon->is_ilerleme(veri);
    if (!_beyanname_istek.isEmpty()) ekran_beyanname->is_ilerleme(veri);
    if (!_fatura_indir.isEmpty()) ekran_firma->sekme_fatura->is_ilerleme(veri);
}

} // namespace arayuz
