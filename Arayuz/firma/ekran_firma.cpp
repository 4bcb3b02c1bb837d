// The company page: header band, step row, module tabs, opening and refreshing, the chart
// job state and loading a chart of accounts.
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/ortak/saran_etiket.h"

#include "Arayuz/firma/dosya_secici.h"
#include "Arayuz/firma/diyalog_hizli_firma.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Arayuz/ortak/test_kancalari.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/banka/hesap_ekle.h"
#include "Cekirdek/banka/ogrenme.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QScrollArea>
#include <QSizePolicy>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>
#include <QVBoxLayout>

namespace arayuz {

namespace fm = cekirdek::firma;

namespace {

// The width the header keeps for the company's name, shortened or not.
constexpr int AD_EN_AZ = 150;

const QString DEGISTIR_IPUCU = QStringLiteral(
    "Başka bir firmaya hızlıca geçer (Ctrl+K) — adını yazın, Enter. Açık sekme (Banka · Z · Fatura …) yeni "
    "firmada da açılır.");
const QString TEMIZLE_IPUCU = QStringLiteral(
    "Bu firmanın YÜKLENEN ve ÜRETİLEN verisini katman katman siler (fişler · hafıza · Z/fatura kayıtları · "
    "ekstreler); tanımlar (banka hesapları, kurallar, hesap planı) korunur.");
const QString GELISMIS_IPUCU = QStringLiteral(
    "Basit görünümde gizlenen ileri düzey düğmeleri açar: Toplu Ekstre, Tümünü Çalıştır, Ortak Hesaplar, toplu "
    "Dönem, Temizle, Excel Düzeltmelerinden Öğren. Ayarlar › Genel'den yeniden gizlenir.");
const QString BAGLAN_IPUCU = QStringLiteral(
    "Velon oturumunu arka planda açar (kimlik Ayarlar'da kayıtlıysa; güvenlik kodu sorulursa pencere gelir). "
    "Hangi sekmede olursanız olun aynı iş.");
const QString PLAN_IPUCU = QStringLiteral(
    "Bu firmanın hesap planını Velon'dan indirir; fark yoksa dosyaya dokunmaz, fark varsa eşitler ve neyin "
    "değiştiğini gösterir.");
const QString PLAN_BEKLEYEN_IPUCU = QStringLiteral(
    "%1 yeni hesap Velon'a henüz gönderilmedi — 'Eşitle' önce onları Velon'a ekler, sonra planı Velon ile "
    "eşitler.");
const QString PLAN_YUKLENEMEDI = QStringLiteral("Hesap planı yüklenemedi");
const QString VELON_MENUSU_IPUCU = QStringLiteral("Velon'a bağlanma ve hesap planını eşitleme.");

// A decision list that holds nothing: nothing to teach.
bool _bos_kararlar(const QVariant& k) {
    if (!k.isValid() || k.isNull()) return true;
    if (k.metaType() == QMetaType::fromType<cekirdek::ogrenme::Kararlar>())
        return k.value<cekirdek::ogrenme::Kararlar>().isEmpty();
    if (k.metaType() == QMetaType::fromType<QVariantMap>()) return k.toMap().isEmpty();
    if (k.metaType() == QMetaType::fromType<QVariantList>()) return k.toList().isEmpty();
    return false;
}

QPushButton* dugme(const QString& metin, QWidget* ust, const QString& ipucu = {}) {
    auto* d = new QPushButton(metin, ust);
    if (!ipucu.isEmpty()) d->setToolTip(ipucu);
    return d;
}

} // namespace

// ---- Action-row note ---------------------------------------------------------------------------------

_EylemNotu::_EylemNotu(SekmeBankalar* sahip_, QWidget* ust) : QLabel(ust), sahip(sahip_) {
    setObjectName(QStringLiteral("altbaslik"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

void _EylemNotu::setText(const QString& metin, bool kalici_) {
    kalici = kalici_;
    QLabel::setText(metin);
    if (sahip) sahip->_eylem_gorunurlugu();
}

// ---- Header line -------------------------------------------------------------------------------------

QString kunye_metni(const fm::Firma& f) {
    if (f.ad.isEmpty()) return {};
    QStringList parcalar;
    parcalar << cekirdek::defter::kisa_ad(f.defter_turu);
    if (!f.isletme())
        parcalar << (f.hesap_sayisi() > 0 ? QStringLiteral("%1 banka hesabı").arg(f.hesap_sayisi())
                                          : QStringLiteral("banka hesabı yok"));
    const QString son = f.son_islem_metni();
    if (!son.isEmpty()) {
        QString parca = QStringLiteral("son işlem: ") + son;
        const QString durum = f.son_durum_metni();
        if (!durum.isEmpty()) parca += QStringLiteral(" · ") + durum;
        parcalar << parca;
    }
    parcalar.removeAll(QString());
    return parcalar.join(QStringLiteral("  ·  "));
}

// ---- Building ----------------------------------------------------------------------------------------

const QList<std::pair<QString, QString>>& EkranFirma::_SEKME_BASLIK() {
    static const QList<std::pair<QString, QString>> b{
        {QStringLiteral("banka"), QStringLiteral("BANKALAR")},
        {QStringLiteral("pos"), QStringLiteral("POS EKSTRELERİ")},
        {QStringLiteral("z"), QStringLiteral("Z RAPORU")},
        {QStringLiteral("fatura"), QStringLiteral("FATURA")},
        {QStringLiteral("serbest"), QStringLiteral("SERBEST FİŞ")},
        {QStringLiteral("hesap"), QStringLiteral("HESAP KONTROLÜ")},
        {QStringLiteral("zgiris"), QStringLiteral("Z RAPORU GİRİŞİ")},
        {QStringLiteral("gider"), QStringLiteral("GİDERLER")},
    };
    return b;
}

namespace {

// The module tabs' place: it never asks the window for the shown tab's width or height. On a
// short screen (1024 × 768 with a task bar) the wrapped strips of a narrow company column would
// otherwise make the page taller than the window, and beside the outputs pane on a laptop the
// tab's widest row wider than the page; the tab scrolls instead.
class _ModulKaydirma : public QScrollArea {
public:
    _ModulKaydirma(QWidget* icerik, QWidget* ust) : QScrollArea(ust) {
        setObjectName(QStringLiteral("modulKaydirma"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // A tab narrower than its content scrolls sideways rather than losing its right edge.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setWidget(icerik);
    }
    QSize minimumSizeHint() const override { return {0, 120}; }
    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QScrollArea::sizeHint(); }
};

// The module tabs, their bar hidden for good (the rail chooses the tab). A tab widget counts its
// bar in its sizes even while the bar is hidden, which would make every module page one bar
// taller than it is and the module area scroll by that much; these sizes are the page stack's
// own (a hidden page, of the Ignored policy, asks for nothing) in the tab widget's frame.
class _ModulSekmeleri : public QTabWidget {
public:
    explicit _ModulSekmeleri(QWidget* ust) : QTabWidget(ust) { tabBar()->hide(); }
    QSize sizeHint() const override { return cerceveli(yigin() ? yigin()->sizeHint() : QSize()); }
    QSize minimumSizeHint() const override { return cerceveli(yigin() ? yigin()->minimumSizeHint() : QSize()); }

private:
    const QStackedWidget* yigin() const {
        return findChild<const QStackedWidget*>(QStringLiteral("qt_tabwidget_stackedwidget"), Qt::FindDirectChildrenOnly);
    }
    QSize cerceveli(const QSize& ic) const {
        QStyleOptionTabWidgetFrame o;
        initStyleOption(&o);
        return style()->sizeFromContents(QStyle::CT_TabWidget, &o, ic.expandedTo(QSize(0, 0)), this);
    }
};

} // namespace

EkranFirma::EkranFirma(QWidget* ust) : QWidget(ust) {
    setObjectName(QStringLiteral("ekran_firma"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(20, 10, 20, 8);
    d->setSpacing(8);

    // 1. Header band.
    d->addWidget(_ust_seridi_kur());

    // 2. Step row: the setup step strip's place, then the VELON group.
    adim_satiri = new QWidget(this);
    adim_satiri->setObjectName(QStringLiteral("adim_satiri"));
    auto* adim = new QHBoxLayout(adim_satiri);
    adim->setContentsMargins(0, 0, 0, 0);
    adim->setSpacing(8);
    adim_yeri = new QWidget(this);
    adim_yeri->setObjectName(QStringLiteral("adim_yeri"));
    bicim::daraltilabilir({adim_yeri});
    {
        // As tall as the strip's wrapped rows: a short window shrinks the module tabs, never
        // the strip's buttons.
        QSizePolicy p = adim_yeri->sizePolicy();
        p.setVerticalPolicy(QSizePolicy::Fixed);
        adim_yeri->setSizePolicy(p);
    }
    {
        auto* yd = new QHBoxLayout(adim_yeri);
        yd->setContentsMargins(0, 0, 0, 0);
        adim_seridi = new AdimSeridi(adim_yeri);
        adim_seridi->hide();
        yd->addWidget(adim_seridi);
    }
    dugme_velon_baglan = dugme(QStringLiteral("Velon'a Bağlan"), this, BAGLAN_IPUCU);
    dugme_velon_baglan->setIcon(bicim::font_ikon(0xE898, 10));
    dugme_plan_velon = dugme(plan_dugmesi_metni(false, false, 0), this, PLAN_IPUCU);
    grup_velon = new bicim::DugmeGrubu(QStringLiteral("VELON"), {dugme_velon_baglan, dugme_plan_velon}, true, this);
    grup_velon->layout()->setContentsMargins(10, 2, 6, 2);
    adim->addWidget(adim_yeri, 1);
    adim->addStretch(0);
    adim->addWidget(grup_velon, 0, Qt::AlignVCenter);
    d->addWidget(adim_satiri);

    // 3. Next-step note.
    // The next-step sentence wraps on a narrow page rather than losing its end.
    sonraki_adim = SaranEtiket::duz(QString(), this, "sonrakiAdim");
    bicim::daraltilabilir({sonraki_adim});
    sonraki_adim->hide();
    d->addWidget(sonraki_adim);

    // 4. The module tabs, made once.
    sekmeler = new _ModulSekmeleri(this);
    sekmeler->setObjectName(QStringLiteral("sekmeler"));
    d->addWidget(new _ModulKaydirma(sekmeler, this), 1);
    sekme_bankalar = new SekmeBankalar(this);
    sekme_pos = new ::arayuz::sekme_pos::SekmePos(this);
    sekme_z = new ::arayuz::sekme_z::SekmeZ(this);
    sekme_fatura = new sekme_fatura::SekmeFatura(this);
    sekme_serbest = new ::arayuz::sekme_serbest::SekmeSerbest(this);
    sekme_hesap = new ::arayuz::sekme_hesap_kontrol::SekmeHesapKontrol(this);
    sekme_zgiris = new ::arayuz::sekme_isletme::SekmeZGirisi(this);
    sekme_gider = new ::arayuz::sekme_isletme::SekmeGiderler(this);
    const QList<QWidget*> widgetlar{sekme_bankalar, sekme_pos,   sekme_z,      sekme_fatura,
                                    sekme_serbest,  sekme_hesap, sekme_zgiris, sekme_gider};
    for (int i = 0; i < widgetlar.size(); ++i) {
        widgetlar[i]->hide();  // off the tab widget until its book type shows it
        _modul_sekmeleri.append({_SEKME_BASLIK()[i].first, widgetlar[i]});
        widgetlar[i]->installEventFilter(this);  // its `yer_payi`
    }
    _sekmeleri_diz(cekirdek::defter::BILANCO);
    connect(sekmeler, &QTabWidget::currentChanged, this, [this] { _sekme_degisti(); });
    connect(adim_seridi, &AdimSeridi::adim_tiklandi, this, [this](const QString& k) { _adim_tiklandi(k); });
    // Files dragged from Explorer (refused while no company is open).
    setAcceptDrops(true);

    _sayfa_dugmelerini_bagla();
    _banka_isteklerini_bagla();
    _sekme_isteklerini_bagla();
}

// The header band: the way back, the quick switch, the company's name and line, the folder
// and cleanup buttons and the folded VELON menu.
QFrame* EkranFirma::_ust_seridi_kur() {
    auto* serit = new QFrame(this);
    serit->setObjectName(QStringLiteral("kapanisSerit"));
    auto* sd = new QHBoxLayout(serit);
    sd->setContentsMargins(12, 2, 12, 2);
    sd->setSpacing(8);
    dugme_geri = dugme(QStringLiteral("‹ Firmalar"), serit);
    dugme_degistir = dugme(QStringLiteral("⇄ Değiştir"), serit, DEGISTIR_IPUCU);
    auto* ad_kutusu = new QWidget(serit);
    auto* ak = new QVBoxLayout(ad_kutusu);
    ak->setContentsMargins(0, 0, 0, 0);
    ak->setSpacing(0);
    // A long name is elided with "…", the whole of it in the tooltip.
    baslik = new bicim::EtiketDar(QString(), ad_kutusu);
    baslik->setObjectName(QStringLiteral("sayfaBasligi"));
    baslik->setTextFormat(Qt::PlainText);
    kunye = new bicim::EtiketDar(QString(), ad_kutusu);
    kunye->setObjectName(QStringLiteral("altbaslik"));
    kunye->setTextFormat(Qt::PlainText);
    ak->addWidget(baslik);
    ak->addWidget(kunye);
    bicim::daraltilabilir({ad_kutusu, baslik});
    // On a narrow window the name shortens but never goes: the buttons beside it keep their
    // captions and the name keeps the start of it.
    ad_kutusu->setMinimumWidth(AD_EN_AZ);  // px
    dugme_temizle = dugme(QStringLiteral("Temizle…"), serit, TEMIZLE_IPUCU);
    dugme_gelismis = dugme(QStringLiteral("Gelişmiş…"), serit, GELISMIS_IPUCU);
    dugme_gelismis->hide();
    dugme_klasor = dugme(QStringLiteral("Klasörü Aç"), serit);
    dugme_velon_menusu = dugme(QStringLiteral("VELON"), serit, VELON_MENUSU_IPUCU);
    dugme_velon_menusu->setObjectName(QStringLiteral("velon_menusu"));
    dugme_velon_menusu->setIcon(bicim::font_ikon(0xE898, 10));
    {
        auto* menu = new QMenu(dugme_velon_menusu);
        menu->setToolTipsVisible(true);
        dugme_velon_menusu->setMenu(menu);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { _velon_menusunu_doldur(menu); });
    }
    dugme_velon_menusu->hide();
    sd->addWidget(dugme_geri);
    sd->addWidget(dugme_degistir);
    sd->addWidget(ad_kutusu, 1);
    sd->addWidget(dugme_temizle);
    sd->addWidget(dugme_gelismis);
    sd->addWidget(dugme_klasor);
    sd->addWidget(dugme_velon_menusu);
    return serit;
}

void EkranFirma::_sayfa_dugmelerini_bagla() {
    // Buttons of the page.
    connect(dugme_geri, &QPushButton::clicked, this, [this] { Q_EMIT geri_istendi(); });
    connect(dugme_degistir, &QPushButton::clicked, this, [this] { hizli_firma_ac(); });
    connect(dugme_temizle, &QPushButton::clicked, this, [this] {
        if (!firma.ad.isEmpty()) Q_EMIT temizlik_istendi(firma.ad);
    });
    connect(dugme_gelismis, &QPushButton::clicked, this, [this] { Q_EMIT gelismis_istendi(); });
    connect(dugme_klasor, &QPushButton::clicked, this, [this] { _klasoru_ac(); });
    connect(dugme_velon_baglan, &QPushButton::clicked, this, [this] { Q_EMIT velon_baglan_istendi(); });
    connect(dugme_plan_velon, &QPushButton::clicked, this, [this] {
        if (!firma.ad.isEmpty()) Q_EMIT plan_esitle_istendi(firma.ad);
    });
}

void EkranFirma::_banka_isteklerini_bagla() {
    // The bank accounts tab's requests, completed with the company key and the selected
    // account's rule file.
    const auto anahtarli = [this](auto isaret) {
        return [this, isaret] {
            if (!firma.ad.isEmpty()) Q_EMIT(this->*isaret)(firma.ad, _secili_kural_yolu());
        };
    };
    connect(sekme_bankalar, &SekmeBankalar::aktarim_istendi, this, anahtarli(&EkranFirma::banka_aktarim_istendi));
    connect(sekme_bankalar, &SekmeBankalar::aktarim_hesap_istendi, this, [this](const QString& kural) {
        if (!firma.ad.isEmpty() && !kural.isEmpty()) Q_EMIT banka_aktarim_istendi(firma.ad, kural);
    });
    connect(sekme_bankalar, &SekmeBankalar::denetim_istendi, this, anahtarli(&EkranFirma::denetim_istendi));
    connect(sekme_bankalar, &SekmeBankalar::yz_oneri_istendi, this, anahtarli(&EkranFirma::yz_oneri_istendi));
    connect(sekme_bankalar, &SekmeBankalar::ogrenme_istendi, this, anahtarli(&EkranFirma::ogrenme_istendi));
    connect(sekme_bankalar, &SekmeBankalar::oneri_istendi, this, anahtarli(&EkranFirma::oneri_istendi));
    connect(sekme_bankalar, &SekmeBankalar::mutabakat_istendi, this, anahtarli(&EkranFirma::mutabakat_istendi));
    connect(sekme_bankalar, &SekmeBankalar::yz_istendi, this, [this] {
        const auto S = sekme_bankalar->sonuc->sonuc;
        if (!firma.ad.isEmpty() && S) Q_EMIT yz_istendi(firma.ad, _secili_kural_yolu(), QVariant::fromValue(*S));
    });
    connect(sekme_bankalar, &SekmeBankalar::ogret_istendi, this, [this](const QVariant& kararlar) {
        if (!firma.ad.isEmpty() && !_bos_kararlar(kararlar)) Q_EMIT ogretme_istendi(firma.ad, kararlar, _secili_kural_yolu());
    });
    connect(sekme_bankalar, &SekmeBankalar::bakiye_velon_istendi, this, &EkranFirma::bakiye_velon_istendi);
    connect(sekme_bankalar, &SekmeBankalar::plan_istendi, this, [this] { _hesap_plani_yukle(); });
    connect(sekme_bankalar, &SekmeBankalar::plan_esitle_istendi, this, [this] {
        if (!firma.ad.isEmpty()) Q_EMIT plan_esitle_istendi(firma.ad);
    });
    connect(sekme_bankalar, &SekmeBankalar::velon_ogren_istendi, this, [this] {
        if (!firma.ad.isEmpty()) Q_EMIT velon_ogren_istendi(firma.ad);
    });
    connect(sekme_bankalar, &SekmeBankalar::toplu_yukleme_istendi, this, [this] {
        if (!firma.ad.isEmpty()) Q_EMIT toplu_yukleme_istendi(firma.ad, {});
    });
    connect(sekme_bankalar, &SekmeBankalar::toplu_kosu_istendi, this, [this] {
        if (!firma.ad.isEmpty()) Q_EMIT toplu_kosu_istendi(firma.ad);
    });
    connect(sekme_bankalar, &SekmeBankalar::degisti, this, [this] {
        yenile();
        Q_EMIT degisti();
    });
    connect(sekme_bankalar, &SekmeBankalar::odak_degisti, this, &EkranFirma::odak_degisti);
    connect(sekme_bankalar, &SekmeBankalar::odak_degisti, this, [this] { _adimlari_tazele(); });
    connect(sekme_bankalar, &SekmeBankalar::sikisma_degisti, this, [this] { _adimlari_tazele(); });
}

void EkranFirma::_sekme_isteklerini_bagla() {
    // The other tabs' requests: those that name the company already pass on unchanged, while
    // a company is open.
    const auto acikken = [this](auto isaret) {
        return [this, isaret](auto... a) {
            if (!firma.ad.isEmpty()) Q_EMIT(this->*isaret)(a...);
        };
    };
    const auto tazele_ve_bildir = [this] {
        yenile();
        Q_EMIT degisti();
    };
    // POS.
    connect(sekme_pos, &::arayuz::sekme_pos::SekmePos::aktarim_istendi, this, acikken(&EkranFirma::pos_aktarim_istendi));
    connect(sekme_pos, &::arayuz::sekme_pos::SekmePos::hesap_duzenle_istendi, this, [this](const QString& kod) {
        if (!firma.ad.isEmpty()) sekme_bankalar->_pos_hesap_duzenle(kod);
    });
    connect(sekme_pos, &::arayuz::sekme_pos::SekmePos::pos_tanimla_istendi, this, [this] { _pos_tanimla(); });
    // Z report.
    connect(sekme_z, &::arayuz::sekme_z::SekmeZ::uretim_istendi, this, acikken(&EkranFirma::z_uretim_istendi));
    connect(sekme_z, &::arayuz::sekme_z::SekmeZ::okuma_istendi, this, acikken(&EkranFirma::z_okuma_istendi));
    connect(sekme_z, &::arayuz::sekme_z::SekmeZ::degisti, this, tazele_ve_bildir);
    // Invoices.
    connect(sekme_fatura, &sekme_fatura::SekmeFatura::okuma_istendi, this, acikken(&EkranFirma::fatura_okuma_istendi));
    connect(sekme_fatura, &sekme_fatura::SekmeFatura::kdv_tanim_istendi, this, acikken(&EkranFirma::fatura_kdv_tanim_istendi));
    connect(sekme_fatura, &sekme_fatura::SekmeFatura::velon_fatura_indir_istendi, this,
            acikken(&EkranFirma::fatura_velon_indir_istendi));
    connect(sekme_fatura, &sekme_fatura::SekmeFatura::velon_durdur_istendi, this, [this] { Q_EMIT fatura_velon_durdur_istendi(); });
    connect(sekme_fatura, &sekme_fatura::SekmeFatura::fatura_fis_istendi, this, acikken(&EkranFirma::fatura_fis_istendi));
    connect(sekme_fatura, &sekme_fatura::SekmeFatura::velon_ogren_istendi, this, acikken(&EkranFirma::velon_ogren_istendi));
    connect(sekme_fatura, &sekme_fatura::SekmeFatura::yevmiye_istendi, this, acikken(&EkranFirma::yevmiye_istendi));
    connect(sekme_fatura, &sekme_fatura::SekmeFatura::bilgi, this, &EkranFirma::bilgi);
    connect(sekme_fatura, &sekme_fatura::SekmeFatura::degisti, this, tazele_ve_bildir);
    // The business-ledger tabs: the Z input reads photos like the Z report tab.
    connect(sekme_zgiris, &::arayuz::sekme_isletme::SekmeZGirisi::okuma_istendi, this, acikken(&EkranFirma::z_okuma_istendi));
    connect(sekme_gider, &::arayuz::sekme_isletme::SekmeGiderler::okuma_istendi, this, acikken(&EkranFirma::gider_okuma_istendi));
    for (::arayuz::sekme_isletme::_IsletmeSekmesi* t : {static_cast<::arayuz::sekme_isletme::_IsletmeSekmesi*>(sekme_zgiris),
                                           static_cast<::arayuz::sekme_isletme::_IsletmeSekmesi*>(sekme_gider)}) {
        connect(t, &::arayuz::sekme_isletme::_IsletmeSekmesi::ogrenme_baslat_istendi, this,
                [this](const QString& f) { _isletme_ogren_baslat(f); });
        connect(t, &::arayuz::sekme_isletme::_IsletmeSekmesi::aktar_istendi, this, acikken(&EkranFirma::isletme_aktar_istendi));
        connect(t, &::arayuz::sekme_isletme::_IsletmeSekmesi::bilgi, this, &EkranFirma::bilgi);
        connect(t, &::arayuz::sekme_isletme::_IsletmeSekmesi::degisti, this, tazele_ve_bildir);
    }
    // Free voucher.
    connect(sekme_serbest, &::arayuz::sekme_serbest::SekmeSerbest::okuma_istendi, this, acikken(&EkranFirma::serbest_okuma_istendi));
    connect(sekme_serbest, &::arayuz::sekme_serbest::SekmeSerbest::uretim_istendi, this, acikken(&EkranFirma::serbest_uretim_istendi));
    connect(sekme_serbest, &::arayuz::sekme_serbest::SekmeSerbest::bilgi, this, &EkranFirma::bilgi);
    connect(sekme_serbest, &::arayuz::sekme_serbest::SekmeSerbest::degisti, this, tazele_ve_bildir);
    // Cash check: the outputs panel follows; the page itself has nothing to refresh.
    connect(sekme_hesap, &::arayuz::sekme_hesap_kontrol::SekmeHesapKontrol::muavin_istendi, this, acikken(&EkranFirma::kasa_muavin_istendi));
    connect(sekme_hesap, &::arayuz::sekme_hesap_kontrol::SekmeHesapKontrol::bilgi, this, &EkranFirma::bilgi);
    connect(sekme_hesap, &::arayuz::sekme_hesap_kontrol::SekmeHesapKontrol::degisti, this, [this] { Q_EMIT degisti(); });
}

// ---- Tabs --------------------------------------------------------------------------------------------

namespace {

// Only the shown module tab sizes the page: a hidden tab's minimum (the invoice tab's tables, say)
// would otherwise hold the whole window taller than a small screen while the bank tab is shown.
// Hidden tabs get the Ignored policy; the shown one gets its own policy back.
void yalniz_gorunen_olcer(QTabWidget* sekmeler) {
    static const char* const OZGUN = "_ozgun_boyut_politikasi";
    for (int i = 0; i < sekmeler->count(); ++i) {
        QWidget* w = sekmeler->widget(i);
        if (!w->property(OZGUN).isValid()) w->setProperty(OZGUN, QVariant::fromValue(w->sizePolicy()));
        w->setSizePolicy(w == sekmeler->currentWidget() ? w->property(OZGUN).value<QSizePolicy>()
                                                        : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
    }
    sekmeler->updateGeometry();
}

} // namespace

void EkranFirma::_sekmeleri_diz(const QString& tur) {
    const QString t = cekirdek::defter::gecerli(tur);
    if (t == _dizilen_tur) return;
    _dizilen_tur = t;
    {
        // The tabs leave the tab widget alive; no tab change is told for a half-arranged widget.
        const QSignalBlocker kilit(sekmeler);
        while (sekmeler->count() > 0) sekmeler->removeTab(0);
        for (const QString& anahtar : cekirdek::defter::moduller(t))
            for (const auto& [k, w] : _modul_sekmeleri)
                if (k == anahtar)
                    for (const auto& [bk, baslik_] : _SEKME_BASLIK())
                        if (bk == anahtar) sekmeler->addTab(w, baslik_);
    }
    sekmeler->setCurrentIndex(0);
    yalniz_gorunen_olcer(sekmeler);
}

void EkranFirma::_sekme_degisti() {
    yalniz_gorunen_olcer(sekmeler);
    if (sekmeler->currentWidget() == sekme_fatura) sekme_fatura->hazirla();
    _adimlari_tazele();
    Q_EMIT modul_degisti();
}

QString EkranFirma::aktif_modul() const {
    const QWidget* w = sekmeler->currentWidget();
    for (const auto& [k, s] : _modul_sekmeleri)
        if (s == w) return k;
    return {};
}

void EkranFirma::module_git(const QString& anahtar) {
    for (const auto& [k, s] : _modul_sekmeleri) {
        if (k != anahtar) continue;
        const int i = sekmeler->indexOf(s);
        if (i >= 0) sekmeler->setCurrentIndex(i);
        return;
    }
}

void EkranFirma::z_sekmesine_git() { module_git(QStringLiteral("z")); }
void EkranFirma::fatura_sekmesine_git() { module_git(QStringLiteral("fatura")); }

// ---- Opening and refreshing ----------------------------------------------------------------------------

void EkranFirma::_sekmelere_ver(bool acilis) {
    // Only the tabs the company's book shows are loaded: a balance-sheet company loads no
    // business-ledger tab, a business-ledger company none of the balance-sheet ones.
    const auto gorunur = [this](QWidget* w) { return sekmeler->indexOf(w) >= 0; };
    if (gorunur(sekme_bankalar)) sekme_bankalar->goster(firma, acilis);
    if (gorunur(sekme_pos)) sekme_pos->goster(firma);
    if (gorunur(sekme_z)) sekme_z->goster(firma);
    // The invoice tab is built only while it is the one in front.
    if (sekmeler->currentWidget() == sekme_fatura)
        sekme_fatura->goster(firma);
    else
        sekme_fatura->ertele(firma);
    if (gorunur(sekme_serbest)) sekme_serbest->goster(firma);
    if (gorunur(sekme_hesap)) sekme_hesap->goster(firma);
    if (acilis) {
        if (gorunur(sekme_zgiris)) sekme_zgiris->goster(firma);
        if (gorunur(sekme_gider)) sekme_gider->goster(firma);
    }
}

void EkranFirma::firmayi_ac(const QString& ad, std::shared_ptr<cekirdek::banka_akis::AktarimSonucu> banka) {
    const fm::Firma f = fm::firma_bilgisi(ad);
    firma = f;
    sonraki_yer_ayrildi_ = false;
    static_cast<bicim::EtiketDar*>(baslik)->setText(f.ad);
    _kunye_yaz();
    _sekmeleri_diz(f.defter_turu);
    sekmeler->setCurrentIndex(0);
    sekme_bankalar->acilis_sonucu(std::move(banka));
    _sekmelere_ver(true);
    _velon_grubunu_tazele();
    _adimlari_tazele();
    Q_EMIT acildi(f.ad);
}

void EkranFirma::yenile() {
    if (firma.ad.isEmpty()) {
        sonraki_adim->hide();
        adim_seridi->hide();
        _adim_satirini_katla();
        return;
    }
    ++yenileme_sayisi;
    firma = fm::firma_bilgisi(firma.ad);
    _sekmelere_ver(false);
    _kunye_yaz();
    _adimlari_tazele();
}

void EkranFirma::_kunye_yaz() {
    QString metin;
    try {
        metin = kunye_metni(firma);
    } catch (...) {
        metin.clear();
    }
    kunye->setText(metin);
}

bool EkranFirma::geri_bir_katman() {
    if (sekmeler->currentWidget() != sekme_bankalar || !sekme_bankalar->odakta()) return false;
    sekme_bankalar->_odak_kapat();
    return true;
}

void EkranFirma::gorunumu_uygula() {
    bool basit = false;
    try {
        basit = cekirdek::ayarlar::basit_gorunum();
    } catch (...) {
        basit = false;
    }
    dugme_temizle->setVisible(!basit);
    dugme_gelismis->setVisible(basit);
    try {
        sekme_bankalar->gorunumu_uygula(basit);
    } catch (...) {
    }
}

// ---- VELON group and the chart job ------------------------------------------------------------------------

void EkranFirma::_velon_grubunu_tazele() {
    const bool kullan = velon_secili();
    dugme_plan_velon->setVisible(firma.ad.isEmpty() || !firma.isletme());
    if (kullan)
        grup_velon->tazele();
    else
        grup_velon->hide();
    if (dugme_plan_velon->isEnabled()) plan_velon_durumu(false);
    _adim_satirini_katla();
}

void EkranFirma::_adim_satirini_katla() {
    // Without the step strip the step row would hold the VELON group alone: the row folds
    // away and the group's buttons open from the header band, so that the tab below (an
    // account's detail with its statement table) gets the row's height.
    // The band folds into one line with it: the company's line under the name gives its
    // height too (the company list tells the same).
    const bool katli = adim_seridi->isHidden();
    // What folding gives the tab below, for the bank list to know when it may unfold again.
    if (katli && !adim_satiri->isHidden()) {
        const int bosluk = layout() ? layout()->spacing() : 0;
        sekme_bankalar->sayfa_kazanci = adim_satiri->height() + bosluk + (kunye->isHidden() ? 0 : kunye->height());
    }
    adim_satiri->setVisible(!katli);
    kunye->setVisible(!katli);
    dugme_velon_menusu->setVisible(katli && !grup_velon->isHidden());
}

void EkranFirma::_velon_menusunu_doldur(QMenu* menu) {
    QList<QPushButton*> gorunenler;
    for (QPushButton* d : {dugme_velon_baglan, dugme_plan_velon})
        if (!d->isHidden()) gorunenler << d;
    bicim::menuyu_dugmelerle_doldur(menu, gorunenler);
}

void EkranFirma::plan_velon_durumu(bool calisiyor) {
    dugme_plan_velon->setEnabled(!calisiyor);
    const int n = calisiyor ? 0 : bekleyen_hesap_sayisi();
    sekme_bankalar->bekleyen_hesap = n;
    dugme_plan_velon->setText(plan_dugmesi_metni(calisiyor, !firma.plan_yolu.isEmpty(), n));
    dugme_plan_velon->setToolTip(n > 0 ? PLAN_BEKLEYEN_IPUCU.arg(n) : PLAN_IPUCU);
    sekme_bankalar->plan_velon_durumu(calisiyor);
}

int EkranFirma::bekleyen_hesap_sayisi() const {
    if (firma.ad.isEmpty()) return 0;
    try {
        return int(cekirdek::hesap_ekle::bekleyenler(firma.dizin).size());
    } catch (...) {
        return 0;
    }
}

// ---- Chart of accounts, quick switch, folder ---------------------------------------------------------------

void EkranFirma::_hesap_plani_yukle() {
    if (firma.ad.isEmpty()) return;
    const QString ad = firma.ad;
    const QString yol = dosya_secici::dosya_sec(this, QStringLiteral("%1 — hesap planı Excel'i").arg(ad), firma.dizin,
                                                QStringLiteral("Hesap planı (*.xlsx *.xls);;Tüm dosyalar (*)"));
    if (yol.isEmpty()) return;
    fm::Yukleme y;
    try {
        const bicim::bekleme_imleci imlec;
        y = fm::hesap_plani_ekle(ad, yol);
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, PLAN_YUKLENEMEDI,
                      cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol));
        return;
    }
    yenile();
    // The page's own chart button names the chart it now has.
    if (dugme_plan_velon->isEnabled()) plan_velon_durumu(false);
    parca_bildirim::bildir(this,
                           QStringLiteral("%1 — hesap planı yüklendi: %2%3").arg(ad, QFileInfo(y.yol).fileName(), _arsiv_notu(y)),
                           QString::fromLatin1(parca_bildirim::OK));
}

void EkranFirma::hizli_firma_ac() {
    const auto K = hizli_firma_sec(firma.ad, this);
    if (K.kabul && !K.ad.isEmpty()) Q_EMIT firma_degistir_istendi(K.ad);
}

void EkranFirma::_klasoru_ac() {
    if (firma.ad.isEmpty() || !QFileInfo(firma.dizin).isDir()) return;
    try {
        klasor_ac(firma.dizin);
    } catch (...) {
        parca_bildirim::bildir(this, cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()),
                               QString::fromLatin1(parca_bildirim::HATA));
    }
}

QString EkranFirma::_secili_kural_yolu() const { return sekme_bankalar->secili_kural_yolu(); }

// ---- Result entry points -------------------------------------------------------------------------------------

void EkranFirma::banka_sonucu(const cekirdek::banka_akis::AktarimSonucu& S) {
    banka_sonucu(std::make_shared<cekirdek::banka_akis::AktarimSonucu>(S));
}

void EkranFirma::banka_sonucu(std::shared_ptr<cekirdek::banka_akis::AktarimSonucu> S) {
    if (!S) return;
    sekme_bankalar->sonucu_goster(std::move(S));
    module_git(QStringLiteral("banka"));
    yenile();
}

void EkranFirma::pos_sonucu(const cekirdek::pos_akis::PosSonucu& S) {
    sekme_pos->sonucu_goster(S);
    module_git(QStringLiteral("pos"));
    yenile();
}

void EkranFirma::z_sonucu(const cekirdek::z_akis::ZSonucu& S) {
    sekme_z->sonucu_goster(S);
    module_git(QStringLiteral("z"));
    yenile();
}

void EkranFirma::serbest_sonucu(const cekirdek::serbest_akis::SerbestSonucu& S) {
    sekme_serbest->sonucu_goster(QVariant::fromValue(S));
    module_git(QStringLiteral("serbest"));
    yenile();
}

void EkranFirma::mutabakat_sonucu(const cekirdek::banka_akis::MutabakatSonucu& S) {
    sekme_bankalar->mutabakat_sonucu(S);
    module_git(QStringLiteral("banka"));
}

void EkranFirma::z_okuma_sonucu(const cekirdek::z_akis::ZOkumaSonucu& S) {
    yenile();
    if (firma.isletme()) {
        module_git(QStringLiteral("zgiris"));
        sekme_zgiris->z_okuma_sonucu(QVariant::fromValue(S));
    } else {
        module_git(QStringLiteral("z"));
        sekme_z->onay_ac(S.eklenen);
    }
}

void EkranFirma::serbest_okuma_sonucu(const cekirdek::serbest_akis::SerbestOkumaSonucu& S) {
    yenile();
    module_git(QStringLiteral("serbest"));
    sekme_serbest->okuma_sonucu(QVariant::fromValue(S));
}

void EkranFirma::gider_okuma_sonucu(const QVariant& S) {
    yenile();
    module_git(QStringLiteral("gider"));
    sekme_gider->okuma_sonucu(S);
}

void EkranFirma::fatura_okuma_sonucu(const cekirdek::fatura_akis::Onizleme& O) {
    fatura_sekmesine_git();
    sekme_fatura->onizleme_ac(QVariant::fromValue(O));
}

void EkranFirma::fatura_kdv_sonucu(const cekirdek::fatura_akis::KdvOnerisi& O) {
    fatura_sekmesine_git();
    sekme_fatura->tanim_ac(QVariant::fromValue(O));
}

// ---- POS definition ------------------------------------------------------------------------------------------

namespace {

const QString POS_BIRDEN_COK = QStringLiteral(
    "POS geliri olan hesabın satırında 'Düzenle'yi açıp 'Bu hesapta POS geliri var' kutusunu işaretleyin.");
const QString POS_HESAP_YOK = QStringLiteral("Önce banka hesabını ekleyin — POS tanımı banka kartının içindedir.");

} // namespace

void EkranFirma::_pos_tanimla() {
    if (firma.ad.isEmpty()) return;
    module_git(QStringLiteral("banka"));
    const auto& H = firma.banka_hesaplari;
    if (H.size() == 1 && !H.first().kod.isEmpty())
        sekme_bankalar->_pos_hesap_duzenle(H.first().kod);
    else
        Q_EMIT bilgi(H.isEmpty() ? POS_HESAP_YOK : POS_BIRDEN_COK);
}

// ---- Learning from Velon (business ledger) ------------------------------------------------------------------

void EkranFirma::_isletme_ogren_baslat(const QString& firma_) {
    if (firma_.isEmpty()) return;
    ::arayuz::sekme_isletme::_IsletmeSekmesi::_OGRENEN().insert(firma_);
    sekme_zgiris->ogrenme_seridini_tazele();
    sekme_gider->ogrenme_seridini_tazele();
    Q_EMIT isletme_ogren_istendi(firma_);
}

void EkranFirma::isletme_ogrenme_adimi(const QString& adim) {
    for (::arayuz::sekme_isletme::_IsletmeSekmesi* t : {static_cast<::arayuz::sekme_isletme::_IsletmeSekmesi*>(sekme_zgiris),
                                           static_cast<::arayuz::sekme_isletme::_IsletmeSekmesi*>(sekme_gider)})
        if (!t->ogrenme_seridi->isHidden()) t->ogrenme_seridini_tazele(adim);
}

void EkranFirma::isletme_ogrenme_bitti(const QString& firma_) {
    const QString anahtar = firma_.isEmpty() ? firma.ad : firma_;
    ::arayuz::sekme_isletme::_IsletmeSekmesi::_OGRENEN().remove(anahtar);
    if (firma.ad.isEmpty() || firma.ad != anahtar) return;
    const QList<::arayuz::sekme_isletme::_IsletmeSekmesi*> sekmeler_{sekme_zgiris, sekme_gider};
    // One tab failing to refresh leaves the other its turn.
    for (::arayuz::sekme_isletme::_IsletmeSekmesi* t : sekmeler_) {
        try {
            t->_ogrenme_sonrasi();
        } catch (...) {
            cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
        }
    }
    for (::arayuz::sekme_isletme::_IsletmeSekmesi* t : sekmeler_) t->ogrenme_bitti_sonrasi(anahtar);
}

} // namespace arayuz
