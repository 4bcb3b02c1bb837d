#include "Arayuz/cari/cari_kart.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/para.h"
#include "Arayuz/beyanname/parca_gib_sorgu.h"
#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/cari/diyalog_cari_ekstre.h"
#include "Arayuz/cari/diyalog_cari_odeme.h"
#include "Arayuz/cari/parca_belge_menu.h"
#include "Arayuz/cari/parca_cari_sifre.h"
#include "Arayuz/cari/parca_mali_veriler.h"
#include "Arayuz/ortak/json_alani.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/yazilan_alan.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/beyanname/ebeyan_api.h"
#include "Cekirdek/beyanname/gib_sorgu.h"
#include "Cekirdek/cari/musteri_sifre.h"
#include "Cekirdek/velon/velon_sifre.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace arayuz::cari {

namespace mc = cekirdek::musteri_cari;
using altyapi::Json;

namespace {

constexpr int YOL_ROLU = Qt::UserRole;
constexpr int ID_ROLU = Qt::UserRole;
const QString RENK_HATA_STIL = QStringLiteral("color: %1;");

QString metin(const Json& j, const char* anahtar) { return json_metni(j, anahtar); }

QString ay_adi(int ay) { return cekirdek::beyanname_takip::ay_adi(ay); }

QString cumle(const QString& yol = {}) {
    return cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol);
}

bool bos_mu(const Json& j) {
    return j.is_null() || ((j.is_object() || j.is_array() || j.is_string()) && j.empty()) ||
           (j.is_string() && j.get<std::string>().empty());
}

QString kisa_ad(const QString& kisa) {
    return kisa.simplified().left(80);
}

QLabel* altbaslik(const QString& metin_, QWidget* ust) {
    auto* l = new QLabel(metin_, ust);
    l->setObjectName(QStringLiteral("altbaslik"));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

} // namespace

// The card's side of the main window's Velon jobs.
class KartCagrilari : public CariKartCagrilari {
public:
    explicit KartCagrilari(CariKartDiyalogu* kart) : CariKartCagrilari(kart), kart_(kart) {}
    void mizan_adim(const QString& metin) override { kart_->mizan_adim(metin); }
    void mizan_bitti(const QString& metin, bool hata) override { kart_->mizan_bitti(metin, hata); }
    QString mizan_yerlestir(int yil, const QString& yol, const QString& ad) override {
        return kart_->mali->mizan_yerlestir(yil, yol, ad);
    }
    void sifre_adim(const QString& metin) override { kart_->sifre_adim(metin); }
    void sifre_velon_bitti(const Json& listeler, const QString& sebep) override { kart_->sifre_velon_bitti(listeler, sebep); }

private:
    CariKartDiyalogu* kart_;
};

// ---- Shared helpers ----

QString _tarih_tr(const QString& iso) {
    if (iso.size() < 10 || iso.at(4) != u'-' || iso.at(7) != u'-') return iso;
    return QStringLiteral("%1.%2.%3").arg(iso.mid(8, 2), iso.mid(5, 2), iso.left(4));
}

_MetinOge::_MetinOge(const QString& metin_) : QTableWidgetItem(metin_) {}

bool _MetinOge::operator<(const QTableWidgetItem& diger) const {
    if (const auto* d = dynamic_cast<const _MetinOge*>(&diger))
        return cekirdek::firma::arama_anahtari(text()) < cekirdek::firma::arama_anahtari(d->text());
    return QTableWidgetItem::operator<(diger);
}

QString _imza(const Json& deger) { return QString::fromStdString(nlohmann::json::parse(deger.dump()).dump()); }

// ---- Construction ----

CariKartDiyalogu::CariKartDiyalogu(const Json& veri_, const QString& kimlik_, const QString& ad_, int yil_, QWidget* ust,
                                   int sekme, const QString& klasor_, const QString& klasor_adi_, const Json& havuz_,
                                   const QString& beyanname_klasoru_, const QString& programdaki_defter_)
    : QDialog(ust), veri(veri_), kimlik(kimlik_), ad(ad_.isEmpty() ? kimlik_ : ad_), yil(yil_), klasor(klasor_),
      klasor_adi(klasor_adi_), havuz(havuz_.is_object() ? havuz_ : Json::object()), beyanname_klasoru(beyanname_klasoru_),
      programdaki_defter(programdaki_defter_) {
    _kopyayi_hazirla();

    // 2. Frame.
    setWindowTitle(QStringLiteral("Cari Kart — %1").arg(ad));
    bicim::ekrana_yerlestir(this, QSize(860, 780));
    auto* dis = new QVBoxLayout(this);
    baslik_etiketi = new QLabel(ad, this);
    baslik_etiketi->setObjectName(QStringLiteral("sayfaBasligi"));
    baslik_etiketi->setTextFormat(Qt::PlainText);
    baslik_etiketi->setWordWrap(true);
    dis->addWidget(baslik_etiketi);
    kimlik_etiketi = altbaslik(QString(), this);
    dis->addWidget(kimlik_etiketi);

    // 3. Tabs.
    sekmeler = new QTabWidget(this);
    // Seven tabs side by side in the card's width, without scroll arrows.
    sekmeler->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 8px 6px; margin-right: 1px; }"));
    sekmeler->addTab(ucret_sekmesi_kur(), QStringLiteral("Ücret ve Hareketler"));
    sekmeler->addTab(bilgi_sekmesi_kur(), QStringLiteral("Firma Bilgileri"));
    sekmeler->addTab(dosya_sekmesi_kur(), QStringLiteral("Dosyalar"));
    _mali_sekmesi_kur();
    _odeme_sekmesi_kur();
    _sifre_sekmesi_kur();
    _sorgu_sekmesi_kur();
    dis->addWidget(sekmeler, 1);

    // 4. Error label and the button row.
    _alt_satir_kur(dis);

    // 5.-6. Whatever way the card closes, the query tab's robot and a password job stop.
    connect(this, &QDialog::finished, this, [this] {
        if (sorgu && sorgu->calisiyor()) sorgu->durdur();
        if (sifre_suruyor_ && velon_durdur) velon_durdur();
    });
    connect(sekmeler, &QTabWidget::currentChanged, this, &CariKartDiyalogu::sekme_degisti);
    ucret_alanlarini_doldur();
    tazele();
    _dosyalari_doldur();
    const int acilis = sekme == 1 ? BILGI : sekme == 2 ? DOSYA : UCRET;
    const QSignalBlocker kilit(sekmeler);
    sekmeler->setCurrentIndex(acilis);
}

// 1. The copy, the record, the tax number and the baselines.
void CariKartDiyalogu::_kopyayi_hazirla() {
    if (!veri.is_object()) veri = Json::object();
    if (!veri.contains("firmalar") || !veri["firmalar"].is_object()) veri["firmalar"] = Json::object();
    {
        Json& k = f();
        if (!k.contains("bilgiler") || !k["bilgiler"].is_object()) k["bilgiler"] = Json::object();
        if (metin(k["bilgiler"], "vergi_no").trimmed().isEmpty()) k["bilgiler"]["vergi_no"] = kimlik.toStdString();
    }
    taban_ = nlohmann::json::parse(f().dump());
    diger_taban_ = diger_kayitlar();
}

// The financial data and payment card strips stop a running trial-balance job through the
// main window, else the query tab's robot.
void CariKartDiyalogu::_mizani_ya_da_robotu_durdur() {
    if (mizan_suruyor_ && velon_durdur) velon_durdur();
    else if (sorgu) sorgu->durdur();
}

void CariKartDiyalogu::_mali_sekmesi_kur() {
    mali = new MaliVerilerSekmesi(klasor, mc::defter_turu(f(), programdaki_defter), yil, this);
    connect(mali, &MaliVerilerSekmesi::defter_degisti, this, &CariKartDiyalogu::defter_secildi);
    mali->ekle_oncesi = [this] { klasor_isaretle(); };
    mali->gib_iste = [this](const QList<int>& y) { _mali_gib_iste(y); };
    mali->mizan_iste = [this](const QList<int>& y) { _mali_mizan_iste(y); };
    mali_seridi = new IsSeridi([this] { _mizani_ya_da_robotu_durdur(); }, mali);
    if (auto* y = qobject_cast<QVBoxLayout*>(mali->layout())) y->insertWidget(y->indexOf(mali->tablo), mali_seridi);
    sekmeler->addTab(mali, QStringLiteral("Mali Veriler"));
}

void CariKartDiyalogu::_odeme_sekmesi_kur() {
    odeme = new OdemeKartiDiyalogu(havuz, veri, kimlik, ad, beyanname_klasoru, this, std::nullopt, true);
    odeme->ad_kalici = [this](const QString& kim, const QString& kisa, const QString& tam) { return ad_kalici(kim, kisa, tam); };
    odeme->dugme_ebeyan->setVisible(true);
    odeme->ebeyan_iste = [this](int y, int a) { _odeme_ebeyan_iste(y, a); };
    odeme_seridi = new IsSeridi([this] { _mizani_ya_da_robotu_durdur(); }, odeme);
    odeme->serit_yeri->addWidget(odeme_seridi);
    sekmeler->insertTab(ODEME, odeme, QStringLiteral("Ödeme Kartı"));
}

void CariKartDiyalogu::_sifre_sekmesi_kur() {
    sifre = new SifreSekmesi(kimlik, this);
    sifre->velon_iste = [this] { _sifre_velon_iste(); };
    sifre_seridi = new IsSeridi(
        [this] {
            if (sifre_suruyor_ && velon_durdur) velon_durdur();
        },
        sifre);
    sifre->serit_yeri->addWidget(sifre_seridi);
    sekmeler->addTab(sifre, QStringLiteral("Şifre Bilgileri"));
}

void CariKartDiyalogu::_sorgu_sekmesi_kur() {
    sorgu = new SorguSekmesi(sifre, this, {}, ad, klasor, [this] { klasor_isaretle(); });
    connect(sorgu, &SorguSekmesi::durum, this, &CariKartDiyalogu::portal_durum);
    connect(sorgu, &SorguSekmesi::ek_sonuc, this, &CariKartDiyalogu::portal_sonuc);
    cagrilar = new KartCagrilari(this);
    api_kullanilabilir = [] {
        try {
            return cekirdek::ebeyan_api::kullanilabilir();
        } catch (...) {
            return false;
        }
    };
    sekmeler->addTab(sorgu, QStringLiteral("Sorgulama"));
}

void CariKartDiyalogu::_alt_satir_kur(QVBoxLayout* dis) {
    hata_etiketi = new QLabel(this);
    hata_etiketi->setTextFormat(Qt::PlainText);
    hata_etiketi->setWordWrap(true);
    hata_etiketi->setStyleSheet(RENK_HATA_STIL.arg(QLatin1String(bicim::RENK_HATA)));
    hata_etiketi->hide();
    dis->addWidget(hata_etiketi);
    auto* alt = new QHBoxLayout;
    dugme_ekstre = new QPushButton(QStringLiteral("Cari Ekstre…"), this);
    dugme_ekstre->setToolTip(QStringLiteral("Müşteriye gönderilecek borç / alacak ekstresi (PDF)."));
    connect(dugme_ekstre, &QPushButton::clicked, this, &CariKartDiyalogu::_ekstre_ac);
    alt->addWidget(dugme_ekstre);
    alt->addStretch(1);
    dugme_cari_sil = new QPushButton(QStringLiteral("Cari Kaydını Sil…"), this);
    dugme_cari_sil->setObjectName(QStringLiteral("tehlikeli"));
    dugme_cari_sil->setToolTip(QStringLiteral(
        "Bu firmanın cari kaydını (ücretler, tahsilatlar, firma bilgileri) siler. Önce onay sorulur ve güvenlik kopyası "
        "alınır; Müşteri Listesi klasöründeki belgeler SİLİNMEZ."));
    connect(dugme_cari_sil, &QPushButton::clicked, this, &CariKartDiyalogu::_silmeyi_iste);
    alt->addWidget(dugme_cari_sil);
    auto* kutu = new QDialogButtonBox(this);
    dugme_kaydet = kutu->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::AcceptRole);
    dugme_kaydet->setObjectName(QStringLiteral("birincil"));
    dugme_kapat = kutu->addButton(QStringLiteral("Kapat"), QDialogButtonBox::RejectRole);
    connect(kutu, &QDialogButtonBox::accepted, this, &CariKartDiyalogu::accept);
    connect(kutu, &QDialogButtonBox::rejected, this, &CariKartDiyalogu::reject);
    alt->addWidget(kutu);
    dis->addLayout(alt);
}

void CariKartDiyalogu::_ekstre_ac() {
    CariEkstreDiyalogu d(f(), kimlik, ad, yil, this, klasor);
    modal::ac(d);
}

void CariKartDiyalogu::_silmeyi_iste() {
    sil_istendi = true;
    QDialog::reject();
}

CariKartDiyalogu::~CariKartDiyalogu() {
    api_durdur(20000);
    hedefi_sil();
}

Json& CariKartDiyalogu::f() { return mc::firma_kaydi(veri, kimlik, ad); }

nlohmann::json CariKartDiyalogu::diger_kayitlar() const {
    nlohmann::json d = nlohmann::json::parse(veri.contains("firmalar") ? veri["firmalar"].dump() : std::string("{}"));
    if (d.is_object()) d.erase(kimlik.toStdString());
    return d;
}

// ---- Fees and movements ----

QWidget* CariKartDiyalogu::ucret_sekmesi_kur() {
    auto* w = new QWidget;
    auto* y = new QVBoxLayout(w);
    _ucret_alanlari_kur(w, y);

    ozet_etiketi = new QLabel(w);
    ozet_etiketi->setFont(bicim::kalin(10));
    ozet_etiketi->setWordWrap(true);
    ozet_etiketi->setTextFormat(Qt::RichText);
    y->addWidget(ozet_etiketi);

    ay_tablosu = new QTableWidget(12, 5, w);
    ay_tablosu->setHorizontalHeaderLabels({QStringLiteral("AY"), QStringLiteral("ÜCRET"), QStringLiteral("DURUM"),
                                           QStringLiteral("TAHSİLAT"), QStringLiteral("BAKİYE")});
    ay_tablosu->verticalHeader()->hide();
    ay_tablosu->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ay_tablosu->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    ay_tablosu->setToolTip(QStringLiteral("ÜCRET hücresine çift tıklayıp o aya özel tutar yazabilirsiniz (kalın görünür). "
                                          "Aylık ücreti değiştirmek 12 ayı yeniden doldurur."));
    bicim::kaydirmali_daralt({ay_tablosu});
    ay_tablosu->setMinimumHeight(150);
    y->addWidget(ay_tablosu, 3);

    _tahsilat_bolumu_kur(w, y);

    connect(yil_kutusu, &QComboBox::currentIndexChanged, this, &CariKartDiyalogu::yil_secildi);
    connect(ucret_kutusu, &QLineEdit::editingFinished, this, &CariKartDiyalogu::ucret_degisti);
    connect(bas_ay_kutusu, &QComboBox::currentIndexChanged, this, &CariKartDiyalogu::ucret_degisti);
    connect(acilis_kutusu, &QLineEdit::editingFinished, this, &CariKartDiyalogu::acilis_degisti);
    connect(ay_tablosu, &QTableWidget::itemChanged, this, &CariKartDiyalogu::ay_degisti);
    connect(dugme_tahsilat_ekle, &QPushButton::clicked, this, &CariKartDiyalogu::tahsilat_ekle_sor);
    connect(dugme_tahsilat_duzenle, &QPushButton::clicked, this, &CariKartDiyalogu::tahsilat_duzenle_sor);
    connect(dugme_tahsilat_sil, &QPushButton::clicked, this, &CariKartDiyalogu::tahsilat_sil);
    connect(dugme_geri_al, &QPushButton::clicked, this, &CariKartDiyalogu::geri_al);
    connect(tahsilat_tablosu, &QTableWidget::itemSelectionChanged, this, &CariKartDiyalogu::tahsilat_dugmelerini_tazele);
    connect(tahsilat_tablosu, &QTableWidget::cellDoubleClicked, this, [this] { tahsilat_duzenle_sor(); });
    return w;
}

// The year, the monthly fee with its first month, and the opening balance.
void CariKartDiyalogu::_ucret_alanlari_kur(QWidget* w, QVBoxLayout* y) {
    auto* s1 = new QHBoxLayout;
    s1->addWidget(new QLabel(QStringLiteral("Yıl"), w));
    yil_kutusu = new QComboBox(w);
    const int bu_yil = QDate::currentDate().year();
    for (int v = bu_yil + 1; v >= bu_yil - 5; --v) yil_kutusu->addItem(QString::number(v), v);
    if (yil_kutusu->findData(yil) < 0) yil_kutusu->addItem(QString::number(yil), yil);
    yil_kutusu->setCurrentIndex(yil_kutusu->findData(yil));
    s1->addWidget(yil_kutusu);
    s1->addSpacing(12);
    s1->addWidget(new QLabel(QStringLiteral("Aylık muhasebe ücreti"), w));
    ucret_kutusu = new QLineEdit(w);
    ucret_kutusu->setPlaceholderText(QStringLiteral("ör. 5.000"));
    ucret_kutusu->setAlignment(Qt::AlignRight);
    ucret_kutusu->setMaximumWidth(130);
    s1->addWidget(ucret_kutusu);
    s1->addWidget(new QLabel(QStringLiteral("TL · başlangıç"), w));
    bas_ay_kutusu = new QComboBox(w);
    for (int a = 1; a <= 12; ++a) bas_ay_kutusu->addItem(ay_adi(a), a);
    bas_ay_kutusu->setToolTip(QStringLiteral("Firma yıl ortasında başladıysa ilk ayı seçin — öncesine ücret işlenmez."));
    s1->addWidget(bas_ay_kutusu);
    s1->addStretch(1);
    y->addLayout(s1);

    auto* s2 = new QHBoxLayout;
    s2->addWidget(new QLabel(QStringLiteral("Açılış bakiyesi (bu yıldan önceki borç)"), w));
    acilis_kutusu = new QLineEdit(w);
    acilis_kutusu->setPlaceholderText(QStringLiteral("0,00"));
    acilis_kutusu->setAlignment(Qt::AlignRight);
    acilis_kutusu->setMaximumWidth(130);
    acilis_kutusu->setToolTip(QStringLiteral("Programı kullanmaya başlamadan ÖNCE kalan borç. Bir kez, ilk yıl için girilir; "
                                             "sonraki yıllara kalan kendiliğinden devreder."));
    s2->addWidget(acilis_kutusu);
    s2->addStretch(1);
    y->addLayout(s2);
}

// The collections' title with their buttons, and their table.
void CariKartDiyalogu::_tahsilat_bolumu_kur(QWidget* w, QVBoxLayout* y) {
    auto* s3 = new QHBoxLayout;
    auto* baslik = new QLabel(QStringLiteral("TAHSİLATLAR"), w);
    baslik->setObjectName(QStringLiteral("kartBaslik"));
    s3->addWidget(baslik);
    s3->addStretch(1);
    dugme_tahsilat_ekle = new QPushButton(QStringLiteral("Tahsilat Ekle…"), w);
    dugme_tahsilat_ekle->setObjectName(QStringLiteral("birincil"));
    dugme_tahsilat_duzenle = new QPushButton(QStringLiteral("Düzenle…"), w);
    dugme_tahsilat_sil = new QPushButton(QStringLiteral("Sil"), w);
    dugme_tahsilat_sil->setObjectName(QStringLiteral("satirIslemSil"));
    dugme_geri_al = new QPushButton(QStringLiteral("↶ Geri Al"), w);
    dugme_geri_al->hide();
    for (QPushButton* d : {dugme_tahsilat_ekle, dugme_tahsilat_duzenle, dugme_tahsilat_sil, dugme_geri_al}) s3->addWidget(d);
    y->addLayout(s3);

    tahsilat_tablosu = new QTableWidget(0, 4, w);
    tahsilat_tablosu->setHorizontalHeaderLabels(
        {QStringLiteral("TARİH"), QStringLiteral("TÜR"), QStringLiteral("TUTAR"), QStringLiteral("AÇIKLAMA")});
    tahsilat_tablosu->verticalHeader()->hide();
    tahsilat_tablosu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tahsilat_tablosu->setSelectionBehavior(QAbstractItemView::SelectRows);
    tahsilat_tablosu->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tahsilat_tablosu->horizontalHeader()->setStretchLastSection(true);
    bicim::kaydirmali_daralt({tahsilat_tablosu});
    tahsilat_tablosu->setMinimumHeight(100);
    y->addWidget(tahsilat_tablosu, 2);
}

void CariKartDiyalogu::ucret_alanlarini_doldur() {
    dolduruluyor_ = true;
    const mc::UcretAyari u = mc::ucret_ayari(f(), yil);
    ucret_kutusu->setText(u.aylik > 0 ? bicim::para(u.aylik) : QString());
    ucret_kutusu->setToolTip(u.devreden ? QStringLiteral("Bu yıla ücret girilmedi — önceki yılın ücreti sürüyor.") : QString());
    bas_ay_kutusu->setCurrentIndex(std::clamp(u.bas_ay, 1, 12) - 1);
    const Json& a = f()["acilis"];
    const auto it = a.is_object() ? a.find("tutar") : a.end();
    acilis_kutusu->setText(a.is_object() && it != a.end() && it->is_number() && it->get<double>() != 0.0
                               ? bicim::para(it->get<double>())
                               : QString());
    dolduruluyor_ = false;
}

void CariKartDiyalogu::yil_secildi() {
    yil = yil_kutusu->currentData().toInt();
    ucret_alanlarini_doldur();
    tazele();
}

bool CariKartDiyalogu::ucret_yaz_(bool aylari_birak) {
    // Typed by a person: read strictly, so that "12abc" is refused and never stored as 12.
    QString sorun;
    const std::optional<double> yeni = yazilan_alan::tutar(ucret_kutusu, &sorun);
    if (!yeni) {
        _not(sorun);
        return false;
    }
    const mc::UcretAyari u = mc::ucret_ayari(f(), yil);
    std::map<int, QVariant> aylar;
    if (!u.devreden)
        for (const auto& [ay, tutar] : u.aylar) aylar[ay] = tutar;
    if (aylari_birak && std::abs(*yeni - u.aylik) > 0.004) aylar.clear();
    try {
        mc::ucret_yaz(veri, kimlik, yil, altyapi::yuvarla2(*yeni), bas_ay_kutusu->currentData().toInt(), aylar, ad);
    } catch (const cekirdek::DegerHatasi& e) {
        _not(e.cumle());
        return false;
    }
    _not({});
    return true;
}

void CariKartDiyalogu::ucret_degisti() {
    if (dolduruluyor_) return;
    if (ucret_yaz_(true)) tazele();
}

bool CariKartDiyalogu::ucret_uygula() { return ucret_yaz_(false); }

void CariKartDiyalogu::ay_degisti(QTableWidgetItem* oge) {
    if (dolduruluyor_ || !oge || oge->column() != 1) return;
    const int ay = oge->row() + 1;
    const auto tutar = altyapi::yazilan_tutar(oge->text());
    // The refresh runs after the cell's change notification has returned.
    auto sonra_tazele = [this] { QTimer::singleShot(0, this, [this] { tazele(); }); };
    if (!tutar || *tutar < 0) {
        _not(QStringLiteral("%1 ayının ücreti okunamadı.").arg(ay_adi(ay)));
        sonra_tazele();
        return;
    }
    const mc::UcretAyari u = mc::ucret_ayari(f(), yil);
    std::map<int, QVariant> aylar;
    if (!u.devreden)
        for (const auto& [a, t] : u.aylar) aylar[a] = t;
    aylar[ay] = altyapi::yuvarla2(*tutar);
    if (u.aylik <= 0.0 && ucret_kutusu->text().trimmed().isEmpty()) {
        dolduruluyor_ = true;
        ucret_kutusu->setText(QStringLiteral("0"));
        dolduruluyor_ = false;
    }
    QString sorun;
    const std::optional<double> aylik = yazilan_alan::tutar(ucret_kutusu, &sorun);
    if (!aylik) {
        _not(sorun);
        sonra_tazele();
        return;
    }
    try {
        mc::ucret_yaz(veri, kimlik, yil, altyapi::yuvarla2(*aylik), bas_ay_kutusu->currentData().toInt(), aylar, ad);
    } catch (const cekirdek::DegerHatasi& e) {
        _not(e.cumle());
        sonra_tazele();
        return;
    }
    _not({});
    sonra_tazele();
}

void CariKartDiyalogu::acilis_degisti() {
    if (dolduruluyor_) return;
    if (acilis_uygula()) {
        _not({});
        tazele();
    }
}

bool CariKartDiyalogu::acilis_uygula() {
    QString sorun;
    const std::optional<double> t = yazilan_alan::tutar(acilis_kutusu, &sorun);
    if (!t) {
        _not(sorun);
        return false;
    }
    const Json& k = f();
    const auto a = k.find("acilis");
    const double eski = a != k.end() && a->is_object() ? mc::tutar_coz(a->value("tutar", Json(0.0))).value_or(0.0) : 0.0;
    if (std::abs(altyapi::yuvarla2(*t) - eski) >= 0.005) mc::acilis_yaz(veri, kimlik, yil, altyapi::yuvarla2(*t), ad);
    return true;
}

void CariKartDiyalogu::tazele() {
    const Json kayit = f();
    kimlik_etiketi->setText(QStringLiteral("VKN/TCKN %1 · %2 yılı · %3 ay işlendi")
                                .arg(kimlik, QString::number(yil), QString::number(mc::islemis_ay(yil))));
    const mc::YilOzeti o = mc::ozet(kayit, yil);
    ozet_etiketi->setText(
        QStringLiteral("Devir %1  +  %2 aylık ücret %3  =  Toplam borç %4   ·   Tahsilat %5   ·   "
                       "<span style='color:%6'>Kalan %7</span>")
            .arg(altyapi::para_tl(o.devir), QString::number(o.ay), altyapi::para_tl(o.tahakkuk), altyapi::para_tl(o.borc), altyapi::para_tl(o.tahsilat),
                 QLatin1String(o.kalan > 0.004 ? bicim::RENK_UYARI : bicim::RENK_OK), altyapi::para_tl(o.kalan)));

    dolduruluyor_ = true;
    const QList<mc::AySatiri> aylar = mc::ay_dokumu(kayit, yil);
    QFont kalin9 = bicim::kalin(9);
    for (int r = 0; r < 12 && r < aylar.size(); ++r) {
        const mc::AySatiri& a = aylar[r];
        auto* ad_ogesi = new QTableWidgetItem(a.ad);
        ad_ogesi->setFlags(ad_ogesi->flags() & ~Qt::ItemIsEditable);
        ay_tablosu->setItem(r, 0, ad_ogesi);
        auto* ucret = new QTableWidgetItem(bicim::para(a.ucret));
        ucret->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (a.ozel) {
            ucret->setFont(kalin9);
            ucret->setToolTip(QStringLiteral("Bu aya özel tutar"));
        }
        ay_tablosu->setItem(r, 1, ucret);
        auto* durum = new QTableWidgetItem(a.isledi ? QStringLiteral("İşlendi") : QStringLiteral("Ayı gelince işlenecek"));
        durum->setForeground(QColor(a.isledi ? bicim::RENK_OK : bicim::RENK_SOLUK));
        if (!a.isledi)
            durum->setToolTip(QStringLiteral("%1 ayı başladığında bu ücret borca kendiliğinden eklenir — bir şey yapmanız "
                                             "gerekmez.")
                                  .arg(a.ad));
        durum->setFlags(durum->flags() & ~Qt::ItemIsEditable);
        ay_tablosu->setItem(r, 2, durum);
        auto* tahsilat = new QTableWidgetItem(a.tahsilat != 0.0 ? bicim::para(a.tahsilat) : QString());
        auto* bakiye = new QTableWidgetItem(bicim::para(a.bakiye));
        for (QTableWidgetItem* o_ : {tahsilat, bakiye}) {
            o_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            o_->setFlags(o_->flags() & ~Qt::ItemIsEditable);
            if (!a.isledi) o_->setForeground(QColor(bicim::RENK_SOLUK));
        }
        ay_tablosu->setItem(r, 3, tahsilat);
        ay_tablosu->setItem(r, 4, bakiye);
    }
    dolduruluyor_ = false;

    const QList<Json> satirlar = mc::tahsilatlar(kayit, yil);
    tahsilat_tablosu->setSortingEnabled(false);
    tahsilat_tablosu->clearContents();
    tahsilat_tablosu->setRowCount(int(satirlar.size()));
    for (int r = 0; r < satirlar.size(); ++r) {
        const Json& t = satirlar[r];
        auto* tarih = new QTableWidgetItem(_tarih_tr(metin(t, "tarih")));
        tarih->setData(ID_ROLU, metin(t, "id"));
        tahsilat_tablosu->setItem(r, 0, tarih);
        const QString tur = metin(t, "tur");
        const auto it = mc::TUR_ADI().find(tur);
        tahsilat_tablosu->setItem(r, 1, new QTableWidgetItem(it != mc::TUR_ADI().end() ? it->second : tur));
        const auto tt = t.find("tutar");
        tahsilat_tablosu->setItem(r, 2, new bicim::SayisalOge(tt != t.end() && tt->is_number() ? tt->get<double>() : 0.0));
        tahsilat_tablosu->setItem(r, 3, new QTableWidgetItem(metin(t, "aciklama")));
    }
    tahsilat_dugmelerini_tazele();
}

void CariKartDiyalogu::tahsilat_dugmelerini_tazele() {
    QSet<int> satirlar;
    for (const QTableWidgetItem* o : tahsilat_tablosu->selectedItems()) satirlar.insert(o->row());
    const int n = int(satirlar.size());
    dugme_tahsilat_duzenle->setEnabled(n == 1);
    dugme_tahsilat_sil->setEnabled(n >= 1);
    dugme_tahsilat_sil->setText(n > 1 ? QStringLiteral("Sil (%1)").arg(n) : QStringLiteral("Sil"));
}

void CariKartDiyalogu::tahsilat_uygula(const TahsilatDegerleri& v, const QString& eski_id) {
    QList<Json> eski;
    if (!eski_id.isEmpty()) eski = mc::tahsilat_sil(veri, kimlik, {eski_id});
    try {
        mc::tahsilat_ekle(veri, kimlik, v.tarih, v.tutarlar, v.aciklama, ad);
    } catch (const cekirdek::DegerHatasi& e) {
        // A refused edit keeps the collection it was to replace.
        if (!eski.isEmpty()) mc::tahsilat_geri_koy(veri, kimlik, eski, ad);
        _not(e.cumle());
        tazele();
        return;
    }
    const int tarih_yili = v.tarih.left(4).toInt();
    if (tarih_yili != yil && yil_kutusu->findData(tarih_yili) >= 0) {
        yil_kutusu->setCurrentIndex(yil_kutusu->findData(tarih_yili));  // refills and refreshes
        return;
    }
    tazele();
}

void CariKartDiyalogu::tahsilat_ekle_sor() {
    TahsilatDiyalogu d(ad, mc::ozet(f(), yil).kalan, std::nullopt, this);
    if (modal::ac(d) == QDialog::Accepted) tahsilat_uygula(d.degerler());
}

void CariKartDiyalogu::tahsilat_duzenle_sor() {
    QSet<int> satirlar;
    for (const QTableWidgetItem* o : tahsilat_tablosu->selectedItems()) satirlar.insert(o->row());
    if (satirlar.size() != 1) return;
    const QTableWidgetItem* o = tahsilat_tablosu->item(*satirlar.begin(), 0);
    const QString id = o ? o->data(ID_ROLU).toString() : QString();
    std::optional<Json> mevcut;
    for (const Json& t : mc::tahsilatlar(f()))
        if (metin(t, "id") == id) mevcut = t;
    if (!mevcut) return;
    TahsilatDiyalogu d(ad, std::nullopt, mevcut, this);
    if (modal::ac(d) == QDialog::Accepted) tahsilat_uygula(d.degerler(), id);
}

void CariKartDiyalogu::tahsilat_sil() {
    QStringList ids;
    QSet<int> goruldu;
    for (const QTableWidgetItem* o : tahsilat_tablosu->selectedItems()) {
        if (goruldu.contains(o->row())) continue;
        goruldu.insert(o->row());
        if (const QTableWidgetItem* t = tahsilat_tablosu->item(o->row(), 0)) ids << t->data(ID_ROLU).toString();
    }
    if (ids.isEmpty()) return;
    if (!bicim::onay_sor(this, QStringLiteral("Tahsilat silinsin mi?"),
                         QStringLiteral("%1 tahsilat satırı silinecek. Kaydet'e basana dek '↶ Geri Al' ile dönebilirsiniz.")
                             .arg(ids.size()),
                         QStringLiteral("Sil"), {}, false, true))
        return;
    geri_ = mc::tahsilat_sil(veri, kimlik, ids);
    dugme_geri_al->setVisible(!geri_.isEmpty());
    tazele();
}

void CariKartDiyalogu::geri_al() {
    mc::tahsilat_geri_koy(veri, kimlik, geri_, ad);
    geri_.clear();
    dugme_geri_al->hide();
    tazele();
}

// ---- Firm information ----

QWidget* CariKartDiyalogu::bilgi_sekmesi_kur() {
    auto* w = new QWidget;
    auto* y = new QVBoxLayout(w);
    auto* s = new QHBoxLayout;
    dugme_sicil = new QPushButton(QStringLiteral("GİB Sicilinden Doldur"), w);
    dugme_sicil->setObjectName(QStringLiteral("birincil"));
    dugme_sicil->setToolTip(QStringLiteral(
        "Dijital Vergi Dairesi'ndeki sicil kaydından adres, il/ilçe, vergi dairesi, ticaret sicil no, kuruluş tarihi, cep "
        "telefonu ve faaliyet kodunu getirip bu alanlara yazar. GİB şifresi 'Şifre Bilgileri' sekmesinden alınır."));
    s->addWidget(dugme_sicil);
    connect(dugme_sicil, &QPushButton::clicked, this, [this] { gib_iste(QStringLiteral("sicil")); });
    bilgi_notu = altbaslik(QString(), w);
    s->addWidget(bilgi_notu, 1);
    y->addLayout(s);
    sicil_seridi = new IsSeridi(
        [this] {
            if (sorgu) sorgu->durdur();
        },
        w);
    y->addWidget(sicil_seridi);

    auto* kaydirma = new QScrollArea(w);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto* icerik = new QWidget;
    auto* form = new QFormLayout(icerik);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const std::map<QString, QString> degerler = mc::bilgiler(f());
    for (const mc::BilgiAlani& a : mc::BILGI_ALANLARI()) {
        const auto it = degerler.find(a.anahtar);
        const QString deger = it != degerler.end() ? it->second : QString();
        QWidget* kutu = nullptr;
        if (a.cok_satir) {
            auto* k = new QPlainTextEdit(deger, icerik);
            k->setFixedHeight(a.anahtar == QLatin1String("adres") ? 70 : 110);
            kutu = k;
        } else {
            auto* k = new QLineEdit(deger, icerik);
            if (a.anahtar == QLatin1String("mersis")) k->setPlaceholderText(QStringLiteral("16 hane"));
            if (a.anahtar == QLatin1String("kurulus")) k->setPlaceholderText(QStringLiteral("GG.AA.YYYY"));
            k->setCursorPosition(0);
            kutu = k;
        }
        bilgi_kutulari[a.anahtar] = kutu;
        form->addRow(a.etiket, kutu);
    }
    kaydirma->setWidget(icerik);
    y->addWidget(kaydirma, 1);
    return w;
}

std::map<QString, QString> CariKartDiyalogu::bilgi_degerleri() const {
    std::map<QString, QString> d;
    for (const auto& [anahtar, kutu] : bilgi_kutulari) {
        QString v;
        if (auto* l = qobject_cast<QLineEdit*>(kutu)) v = l->text();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(kutu)) v = p->toPlainText();
        v = v.trimmed();
        if (!v.isEmpty()) d[anahtar] = v;
    }
    return d;
}

// ---- Files ----

QWidget* CariKartDiyalogu::dosya_sekmesi_kur() {
    auto* w = new QWidget;
    auto* y = new QVBoxLayout(w);
    klasor_etiketi = new bicim::EtiketDar(QString(), w);
    klasor_etiketi->setObjectName(QStringLiteral("altbaslik"));
    y->addWidget(klasor_etiketi);

    _dosya_dugmeleri_kur(w, y);
    _belge_tablosu_kur(w, y);
    _dosya_baglantilari_kur();
    return w;
}

// The document kind, the add and fetch buttons, the file buttons and the job strip.
void CariKartDiyalogu::_dosya_dugmeleri_kur(QWidget* w, QVBoxLayout* y) {
    tur_kutusu = new QComboBox(w);
    tur_kutusu->addItems(mc::BELGE_TURLERI());
    tur_kutusu->setToolTip(
        QStringLiteral("Seçilen tür dosya adının başına yazılır (ör. 'Vergi Levhası - levha.pdf'); 'Diğer' adı değiştirmez."));
    dugme_dosya_ekle = new QPushButton(QStringLiteral("Dosya Ekle…"), w);
    dugme_dosya_ekle->setObjectName(QStringLiteral("birincil"));
    dugme_levha = new QPushButton(QStringLiteral("Vergi Levhası Al (GİB)"), w);
    dugme_levha->setToolTip(QStringLiteral(
        "Dijital Vergi Dairesi'nden bu yılın (yoksa geçen yılın) güncel e-vergi levhasını indirip 'Vergi Levhası' türüyle "
        "buraya ekler. Aynı onay kodlu levha zaten varsa yeniden eklenmez."));
    dugme_dosya_indir = new QPushButton(QStringLiteral("İndir"), w);
    dugme_dosya_tumu = new QPushButton(QStringLiteral("Tümünü İndir"), w);
    dugme_dosya_tumu->setObjectName(QStringLiteral("birincil"));
    dugme_dosya_ac = new QPushButton(QStringLiteral("Aç"), w);
    dugme_klasor_ac = new QPushButton(QStringLiteral("Klasörü Aç"), w);
    dugme_dosya_sil = new QPushButton(QStringLiteral("Sil"), w);
    dugme_dosya_sil->setObjectName(QStringLiteral("satirIslemSil"));
    auto* tur_etiketi = new QLabel(QStringLiteral("Belge türü"), w);
    auto* sol = new bicim::SaranDugmeler({tur_etiketi, tur_kutusu, dugme_dosya_ekle, dugme_levha}, w, false, true);
    auto* sag = new bicim::SaranDugmeler({dugme_dosya_indir, dugme_dosya_tumu, dugme_dosya_ac, dugme_klasor_ac, dugme_dosya_sil},
                                         w, false, true);
    auto* s = new QHBoxLayout;
    s->addWidget(sol, 1);
    s->addWidget(sag, 1);
    y->addLayout(s);
    belge_seridi = new IsSeridi(
        [this] {
            if (sorgu) sorgu->durdur();
        },
        w);
    y->addWidget(belge_seridi);
}

void CariKartDiyalogu::_belge_tablosu_kur(QWidget* w, QVBoxLayout* y) {
    belge_tablosu = new DosyaBirakmaTablosu(0, 5, w);
    belge_tablosu->setHorizontalHeaderLabels(
        {QStringLiteral("DOSYA"), QStringLiteral("TÜR"), QStringLiteral("TARİH"), QStringLiteral("BOYUT"), QString()});
    belge_tablosu->verticalHeader()->hide();
    belge_tablosu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    belge_tablosu->setSelectionBehavior(QAbstractItemView::SelectRows);
    belge_tablosu->setSelectionMode(QAbstractItemView::SingleSelection);
    belge_tablosu->setContextMenuPolicy(Qt::CustomContextMenu);
    belge_tablosu->setAcceptDrops(true);
    belge_tablosu->viewport()->setAcceptDrops(true);
    belge_tablosu->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    const int genislik[] = {0, 160, 140, 80, 80};
    for (int c = 1; c < 5; ++c) belge_tablosu->setColumnWidth(c, genislik[c]);
    bicim::kaydirmali_daralt({belge_tablosu});
    belge_tablosu->setMinimumHeight(160);
    y->addWidget(belge_tablosu, 1);
    dosya_notu = altbaslik(QStringLiteral("Dosyaları buraya sürükleyip bırakabilirsiniz."), w);
    y->addWidget(dosya_notu);
}

void CariKartDiyalogu::_dosya_baglantilari_kur() {
    connect(dugme_levha, &QPushButton::clicked, this, [this] { gib_iste(QStringLiteral("levha")); });
    connect(dugme_dosya_ekle, &QPushButton::clicked, this, &CariKartDiyalogu::_dosya_ekle_sor);
    connect(dugme_dosya_indir, &QPushButton::clicked, this, [this] {
        if (const QString y_ = secili_belge(); !y_.isEmpty()) dosya_indir(y_);
    });
    connect(dugme_dosya_tumu, &QPushButton::clicked, this, [this] { tumunu_indir(); });
    connect(dugme_dosya_ac, &QPushButton::clicked, this, &CariKartDiyalogu::dosya_ac);
    connect(dugme_klasor_ac, &QPushButton::clicked, this, &CariKartDiyalogu::klasoru_ac);
    connect(dugme_dosya_sil, &QPushButton::clicked, this, [this] { dosya_sil(); });
    connect(belge_tablosu, &QTableWidget::itemSelectionChanged, this, &CariKartDiyalogu::dosya_dugmelerini_tazele);
    connect(belge_tablosu, &QTableWidget::cellClicked, this, [this](int r, int c) {
        if (c != 4) return;
        if (const QTableWidgetItem* o = belge_tablosu->item(r, 0)) dosya_indir(o->data(YOL_ROLU).toString());
    });
    connect(belge_tablosu, &QTableWidget::cellDoubleClicked, this, [this](int, int c) {
        if (c != 4) dosya_ac();
    });
    connect(belge_tablosu, &QWidget::customContextMenuRequested, this, &CariKartDiyalogu::dosya_menusu);
    connect(belge_tablosu, &DosyaBirakmaTablosu::dosyalar_birakildi, this, [this](const QStringList& l) { dosya_ekle(l); });
}

void CariKartDiyalogu::_dosya_ekle_sor() {
    const QString baslik = QStringLiteral("%1 — eklenecek belge(ler)").arg(tur_kutusu->currentText());
    const QStringList l = dosya_sec ? dosya_sec(baslik) : QFileDialog::getOpenFileNames(this, baslik);
    if (!l.isEmpty()) dosya_ekle(l);
}

QString CariKartDiyalogu::secili_belge() const {
    const QList<QTableWidgetItem*> l = belge_tablosu->selectedItems();
    if (l.isEmpty()) return {};
    const QTableWidgetItem* o = belge_tablosu->item(l.first()->row(), 0);
    return o ? o->data(YOL_ROLU).toString() : QString();
}

void CariKartDiyalogu::dosya_dugmelerini_tazele() {
    const bool var = !secili_belge().isEmpty();
    for (QPushButton* d : {dugme_dosya_ac, dugme_dosya_sil, dugme_dosya_indir}) d->setEnabled(var);
}

void CariKartDiyalogu::_dosyalari_doldur() {
    belge_tablosu->setSortingEnabled(false);
    belge_tablosu->clearContents();
    belge_tablosu->setRowCount(0);
    QList<mc::Belge> l;
    if (klasor.isEmpty()) {
        klasor_etiketi->setText(QStringLiteral("Klasör belirlenemedi."));
    } else {
        klasor_etiketi->setText(QStringLiteral("Klasör: %1").arg(QDir::toNativeSeparators(klasor)));
        l = mc::belgeler(klasor);
    }
    belge_tablosu->setRowCount(int(l.size()));
    QFont alti_cizili = belge_tablosu->font();
    alti_cizili.setUnderline(true);
    for (int r = 0; r < l.size(); ++r) {
        const mc::Belge& b = l[r];
        auto* ad_ogesi = new QTableWidgetItem(b.ad);
        ad_ogesi->setData(YOL_ROLU, b.yol);
        ad_ogesi->setToolTip(QDir::toNativeSeparators(b.yol));
        belge_tablosu->setItem(r, 0, ad_ogesi);
        belge_tablosu->setItem(r, 1, new QTableWidgetItem(b.tur.isEmpty() ? QStringLiteral("—") : b.tur));
        belge_tablosu->setItem(r, 2, new QTableWidgetItem(tarih_metni(b.tarih)));
        belge_tablosu->setItem(r, 3, new bicim::SayisalOge(double(b.boyut), boyut_metni(b.boyut)));
        auto* indir = new QTableWidgetItem(QStringLiteral("⬇ İndir"));
        indir->setForeground(QColor(bicim::VURGU));
        indir->setFont(alti_cizili);
        indir->setToolTip(QStringLiteral("Bu dosyayı indir"));
        belge_tablosu->setItem(r, 4, indir);
    }
    dosya_sayisi_ = int(l.size());
    if (sekmeler) {
        const int i = sekmeler->indexOf(belge_tablosu->parentWidget());
        if (i >= 0) sekmeler->setTabText(i, QStringLiteral("Dosyalar (%1)").arg(dosya_sayisi_));
    }
    dugme_dosya_tumu->setText(QStringLiteral("Tümünü İndir (%1)").arg(dosya_sayisi_));
    dugme_dosya_tumu->setEnabled(dosya_sayisi_ > 0);
    dosya_dugmelerini_tazele();
}

QStringList CariKartDiyalogu::dosya_ekle(const QStringList& yollar, const QString& tur_) {
    const QString tur = tur_.isEmpty() ? tur_kutusu->currentText() : tur_;
    if (klasor.isEmpty()) {
        dosya_notu->setText(QStringLiteral("⚠ Firma klasörü belirlenemedi — dosyalar kaydedilemez."));
        return {};
    }
    QStringList yeni, hatalar;
    for (const QString& y : yollar) {
        try {
            yeni << mc::belge_ekle(klasor, y, tur);
        } catch (...) {
            hatalar << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(y), cumle(y));
        }
    }
    if (!yeni.isEmpty()) klasor_isaretle();
    _dosyalari_doldur();
    QString n;
    if (!yeni.isEmpty()) n = QStringLiteral("✔ %1 dosya eklendi.").arg(yeni.size());
    if (!hatalar.isEmpty()) n += (n.isEmpty() ? QStringLiteral("⚠ ") : QStringLiteral("  ⚠ ")) + hatalar.join(QStringLiteral(" · "));
    if (!n.isEmpty()) dosya_notu->setText(n);
    return yeni;
}

QString CariKartDiyalogu::indirme_adi(const QString& yol) const {
    const QString ad_ = klasor_adi.isEmpty() ? QDir(klasor).dirName() : klasor_adi;
    return mc::onekli_ad(ad_, QFileInfo(yol).fileName());
}

QString CariKartDiyalogu::dosya_indir(const QString& yol) {
    if (yol.isEmpty()) return {};
    try {
        const QString yeni = mc::indir_kopyala(yol, indirme_adi(yol));
        dosya_notu->setText(QStringLiteral("✔ İndirilenler'e indi → %1").arg(QDir::toNativeSeparators(yeni)));
        indirme_bildir({yeni}, dugme_dosya_indir);
        return yeni;
    } catch (...) {
        dosya_notu->setText(QStringLiteral("⚠ ") + cumle(yol));
        return {};
    }
}

QStringList CariKartDiyalogu::tumunu_indir() {
    const QList<mc::Belge> l = klasor.isEmpty() ? QList<mc::Belge>{} : mc::belgeler(klasor);
    if (l.isEmpty()) return {};
    QStringList yeniler, hatalar;
    for (const mc::Belge& b : l) {
        try {
            yeniler << mc::indir_kopyala(b.yol, indirme_adi(b.yol));
        } catch (...) {
            hatalar << cumle(b.yol);
        }
    }
    dosya_notu->setText(QStringLiteral("✔ %1 dosya İndirilenler'e indi (%2)%3")
                            .arg(QString::number(yeniler.size()), QDir::toNativeSeparators(mc::indirilenler()),
                                 hatalar.isEmpty() ? QString() : QStringLiteral("  ⚠ ") + hatalar.join(QStringLiteral(" · "))));
    indirme_bildir(yeniler, dugme_dosya_tumu);
    return yeniler;
}

void CariKartDiyalogu::dosya_ac() {
    const QString yol = secili_belge();
    if (yol.isEmpty()) return;
    if (!arayuz::ac(yol))
        dosya_notu->setText(QStringLiteral("⚠ Çalıştırılabilir dosya güvenlik için açılmadı — klasörde seçili gösterildi."));
}

void CariKartDiyalogu::klasoru_ac() {
    if (klasor.isEmpty()) return;
    altyapi::klasor_olustur(klasor);
    klasorde_goster(klasor);
}

bool CariKartDiyalogu::dosya_sil() {
    const QString yol = secili_belge();
    if (yol.isEmpty()) return false;
    const QString ad_ = QFileInfo(yol).fileName();
    if (!bicim::onay_sor(this, QStringLiteral("Dosya silinsin mi?"),
                         QStringLiteral("%1 silinecek. Bu işlem geri alınamaz (güvenlik kopyası %2 altına "
                                        "alınır).")
                             .arg(ad_, QDir::toNativeSeparators(QStringLiteral("Yedekler/Silinenler"))),
                         QStringLiteral("Sil"), {}, false, true))
        return false;
    cekirdek::temizlik::guvenlik_yedegi({yol}, QFileInfo(yol).absolutePath(), QStringLiteral("musteri_belgesi"));
    const bool silindi = !cekirdek::temizlik::sil({yol}).isEmpty() && !QFileInfo::exists(yol);
    _dosyalari_doldur();
    dosya_notu->setText(silindi ? QStringLiteral("✔ Dosya silindi.")
                                : QStringLiteral("⚠ Dosya silinemedi — başka bir programda açık olabilir."));
    return silindi;
}

void CariKartDiyalogu::dosya_menusu(const QPoint& nokta) {
    parca_belge_menu::MenuAyarlari a;
    a.yol_al = [this](int r) {
        const QTableWidgetItem* o = belge_tablosu->item(r, 0);
        return o ? o->data(YOL_ROLU).toString() : QString();
    };
    a.turler = mc::BELGE_TURLERI();
    a.tur_secenekleri = mc::BELGE_TURLERI();
    a.onek_diger = false;
    a.yenile = [this] { _dosyalari_doldur(); };
    a.bildir = [this](const QString& m) { dosya_notu->setText(m); };
    a.indir = [this] { dosya_indir(secili_belge()); };
    a.sil = [this] { dosya_sil(); };
    parca_belge_menu::belge_menusu(this, belge_tablosu, nokta, a);
}

// ---- Marks written at once ----

void CariKartDiyalogu::klasor_isaretle() {
    if (klasor_adi.isEmpty() || !metin(f(), "klasor").isEmpty()) return;
    f()["klasor"] = klasor_adi.toStdString();
    taban_["klasor"] = klasor_adi.toStdString();
}

bool CariKartDiyalogu::ad_kalici(const QString& kim, const QString& kisa, const QString& tam) {
    if (kim == kimlik) {
        const QString k = kisa_ad(kisa);
        if (k.isEmpty()) taban_.erase("belge_adi");
        else taban_["belge_adi"] = k.toStdString();
    } else if (const Json* kayit = mc::kayit(veri, kim)) {
        diger_taban_[kim.toStdString()] = nlohmann::json::parse(kayit->dump());
    }
    return ad_kancasi ? ad_kancasi(kim, kisa, tam) : true;
}

void CariKartDiyalogu::defter_secildi(const QString& d) {
    if (d == mc::defter_turu(Json::object(), programdaki_defter)) f().erase("defter");
    else f()["defter"] = d.toStdString();
}

// ---- Change, save, close ----

nlohmann::json CariKartDiyalogu::form_kaydi() const {
    nlohmann::json k = nlohmann::json::parse(mc::kayit(veri, kimlik) ? mc::kayit(veri, kimlik)->dump() : std::string("{}"));
    nlohmann::json b = nlohmann::json::object();
    for (const auto& [anahtar, deger] : bilgi_degerleri()) b[anahtar.toStdString()] = deger.toStdString();
    k["bilgiler"] = b;
    return k;
}

bool CariKartDiyalogu::degisti_mi() const {
    if (sifre && sifre->degisti_mi()) return true;
    if (diger_kayitlar() != diger_taban_) return true;
    nlohmann::json taban = taban_;
    // The baseline's information as the form would store it (trimmed, empty ones left out).
    nlohmann::json b = nlohmann::json::object();
    if (taban.contains("bilgiler") && taban["bilgiler"].is_object())
        for (auto it = taban["bilgiler"].begin(); it != taban["bilgiler"].end(); ++it)
            if (it->is_string()) {
                const QString v = QString::fromStdString(it->get<std::string>()).trimmed();
                if (!v.isEmpty()) b[it.key()] = v.toStdString();
            }
    taban["bilgiler"] = b;
    return form_kaydi() != taban;
}

void CariKartDiyalogu::_not(const QString& m) {
    hata_etiketi->setText(m);
    hata_etiketi->setVisible(!m.isEmpty());
}

bool CariKartDiyalogu::kaydet() {
    // Every amount box must read before anything is kept: a box left with a slip keeps the card
    // open with its sentence, rather than closing it as saved with the old value.
    if (!ucret_uygula()) {
        sekmeler->setCurrentIndex(UCRET);
        ucret_kutusu->setFocus();
        return false;
    }
    if (!acilis_uygula()) {
        sekmeler->setCurrentIndex(UCRET);
        acilis_kutusu->setFocus();
        return false;
    }
    try {
        mc::bilgi_yaz(veri, kimlik, bilgi_degerleri(), ad);
    } catch (const cekirdek::DegerHatasi& e) {
        _not(e.cumle());
        sekmeler->setCurrentIndex(BILGI);
        return false;
    }
    if (const QString s = sifre->kaydet(); !s.isEmpty()) {
        _not(QStringLiteral("Şifreler kaydedilemedi: ") + s);
        sekmeler->setCurrentIndex(SIFRE);
        return false;
    }
    // Tidy: the shown year's empty fee entry goes; a record left with nothing at all goes too.
    Json& k = f();
    const std::string y = QString::number(yil).toStdString();
    if (k.contains("ucretler") && k["ucretler"].is_object() && k["ucretler"].contains(y)) {
        const Json& u = k["ucretler"][y];
        const double aylik = u.is_object() && u.contains("aylik") ? mc::tutar_coz(u["aylik"]).value_or(0.0) : 0.0;
        const bool aylar = u.is_object() && u.contains("aylar") && !bos_mu(u["aylar"]);
        if (std::abs(aylik) < 0.005 && !aylar) k["ucretler"].erase(y);
    }
    bool bos = true;
    for (auto it = k.begin(); it != k.end(); ++it)
        if (it.key() != "firma" && !bos_mu(it.value())) bos = false;
    if (bos) veri["firmalar"].erase(kimlik.toStdString());
    _not({});
    QDialog::accept();
    return true;
}

void CariKartDiyalogu::accept() { kaydet(); }

void CariKartDiyalogu::reject() {
    if (sil_istendi || !degisti_mi()) {
        QDialog::reject();
        return;
    }
    const auto secim = modal::kaydedilmedi_sor(this, QStringLiteral("Kartta kaydedilmemiş değişiklik var."));
    if (secim == modal::KapanisSecimi::Kaydet) kaydet();
    else if (secim == modal::KapanisSecimi::Kapat) QDialog::reject();
}

void CariKartDiyalogu::done(int sonuc) {
    // Every close first stops a running API worker; its result, arriving later, is dropped.
    api_durdur();
    hedefi_sil();
    QDialog::done(sonuc);
}

bool CariKartDiyalogu::kapaninca_sil() {
    if (!mizan_suruyor_) return false;
    kendini_sil_ = true;
    return true;
}

void CariKartDiyalogu::sekme_degisti(int i) {
    if (i == ODEME) {
        ucret_uygula();
        odeme->tazele();
    } else if (i == SORGU) {
        sorgu->tazele();
    }
}

// ---- Requests ----

namespace {

const QString BASKA_SORGU = QStringLiteral("⚠ Başka bir GİB sorgusu sürüyor — bitince deneyin.");
const QString VELON_YOK = QStringLiteral("⚠ Velon bağlantısı bu pencereden kullanılamıyor.");
const QString KLASOR_YOK = QStringLiteral("⚠ Firma klasörü belirlenemedi — dosyalar kaydedilemez.");

} // namespace

QString CariKartDiyalogu::sirket_id() const {
    const Json& m = havuz.contains("musteriler") && havuz["musteriler"].is_object() ? havuz["musteriler"] : Json::object();
    for (const QString& u : mc::uyeler(havuz, kimlik)) {
        const std::string k = u.toStdString();
        if (m.is_object() && m.contains(k)) {
            const QString id = metin(m[k], "sirket_id").trimmed();
            if (!id.isEmpty()) return id;
        }
    }
    return {};
}

MizanIstegi CariKartDiyalogu::mizan_istegi() const {
    MizanIstegi i;
    i.firma = mc::velon_adi(havuz, kimlik, ad);
    i.sirket_id = sirket_id();
    i.klasor = klasor;
    i.kart = cagrilar;
    return i;
}

SifreIstegi CariKartDiyalogu::sifre_istegi() const {
    SifreIstegi i;
    i.firma = i.kisa_ad = mc::velon_adi(havuz, kimlik, ad);
    i.sirket_id = sirket_id();
    i.tekil = cekirdek::velon_sifre::tekil_mi(havuz, i.kisa_ad);
    i.kart = cagrilar;
    return i;
}

IsSeridi* CariKartDiyalogu::portal_seridi() const {
    if (portal_istegi == QLatin1String("sicil")) return sicil_seridi;
    if (portal_istegi == QLatin1String("ebeyan")) return mali_seridi;
    if (portal_istegi == QLatin1String("ebeyan-donem")) return odeme_seridi;
    return belge_seridi;
}

bool CariKartDiyalogu::gib_iste(const QString& tur) {
    const bool levha = tur == QLatin1String("levha");
    QLabel* not_ = levha ? dosya_notu : bilgi_notu;
    if (levha && klasor.isEmpty()) {
        not_->setText(QStringLiteral("⚠ Firma klasörü belirlenemedi — levha kaydedilemez."));
        return false;
    }
    if (sorgu->calisiyor()) {
        not_->setText(BASKA_SORGU);
        return false;
    }
    if (!cekirdek::musteri_sifre::portal_hazir(sifre->topla(), QStringLiteral("gib_ivd"))) {
        not_->setText(QStringLiteral("⚠ GİB şifresi girilmemiş — 'Şifre Bilgileri' sekmesinde GİB Dijital Vergi Dairesi "
                                     "bilgilerini girin."));
        return false;
    }
    portal_istegi = tur;
    if (!sorgu->sorgula({tur})) {
        portal_istegi.clear();
        return false;
    }
    not_->clear();
    (levha ? belge_seridi : sicil_seridi)->basla(QStringLiteral("GİB'e bağlanılıyor…"));
    return true;
}

void CariKartDiyalogu::portal_durum(const QString& m, bool son) {
    if (portal_istegi.isEmpty()) return;
    IsSeridi* serit = portal_seridi();
    if (!son) {
        serit->adim_yaz(m);
        return;
    }
    const bool hata = m.contains(QStringLiteral("✕")) || m.contains(QStringLiteral("Sorgu tamamlanamadı"));
    serit->bitir(m, hata || m.contains(QStringLiteral("⚠")));
    if (hata) {
        portal_istegi.clear();
        hedefi_sil();
    }
}

void CariKartDiyalogu::portal_sonuc(const Json& sonuc) {
    portal_istegi.clear();
    if (!sonuc.is_object()) return;
    if (sonuc.contains("sicil")) {
        const Json& s_ = sonuc["sicil"];
        if (s_.is_object() && s_.contains("veri")) sicil_uygula(s_["veri"]);
        else bilgi_notu->setText(QStringLiteral("✕ Sicil alınamadı: %1").arg(metin(s_, "hata")));
    }
    if (sonuc.contains("levha")) levha_ekle(sonuc["levha"]);
    if (sonuc.contains("ebeyan")) mali->ebeyan_yerlestir(sonuc["ebeyan"]);
    if (sonuc.contains("ebeyan_donem")) odeme_ebeyan_isle(sonuc["ebeyan_donem"]);
}

QStringList CariKartDiyalogu::sicil_uygula(const Json& sicil) {
    QStringList degisen;
    const std::map<QString, QString> alanlar = cekirdek::gib_sorgu::sicil_alanlari(sicil);
    for (const mc::BilgiAlani& a : mc::BILGI_ALANLARI()) {
        const auto it = alanlar.find(a.anahtar);
        const auto kutu = bilgi_kutulari.find(a.anahtar);
        if (it == alanlar.end() || kutu == bilgi_kutulari.end() || it->second.trimmed().isEmpty()) continue;
        const QString v = it->second.trimmed();
        if (auto* l = qobject_cast<QLineEdit*>(kutu->second)) {
            if (l->text().trimmed() == v) continue;
            l->setText(v);
            l->setCursorPosition(0);
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(kutu->second)) {
            if (p->toPlainText().trimmed() == v) continue;
            p->setPlainText(v);
        }
        degisen << a.etiket;
    }
    bilgi_notu->setText(degisen.isEmpty()
                            ? QStringLiteral("✔ GİB sicili okundu — kart zaten güncel.")
                            : QStringLiteral("✔ GİB sicilinden %1 alan güncellendi: %2 — kalıcı olması için Kaydet'e basın.")
                                  .arg(QString::number(degisen.size()), degisen.join(QStringLiteral(", "))));
    return degisen;
}

QString CariKartDiyalogu::levha_ekle(const Json& sonuc) {
    const Json veri_ = sonuc.is_object() && sonuc.contains("veri") ? sonuc["veri"] : Json::object();
    const QString indirilen = metin(veri_, "yol");
    QString yeni;
    if (sonuc.is_object() && !metin(sonuc, "hata").isEmpty()) {
        dosya_notu->setText(QStringLiteral("✕ Vergi levhası alınamadı: %1").arg(metin(sonuc, "hata")));
    } else if (veri_.is_object() && veri_.contains("yok") && veri_["yok"].is_boolean() && veri_["yok"].get<bool>()) {
        dosya_notu->setText(QStringLiteral("GİB'de bu yıl ve geçen yıl için vergi levhası bulunamadı."));
    } else {
        const QString onay = metin(veri_, "onay_kodu").trimmed();
        const QString yil_ = veri_.contains("yil") ? (veri_["yil"].is_number() ? QString::number(veri_["yil"].get<int>())
                                                                                : metin(veri_, "yil"))
                                                   : QString();
        try {
            QString mevcut;
            if (!onay.isEmpty())
                for (const mc::Belge& b : mc::belgeler(klasor))
                    if (b.ad.contains(onay)) mevcut = b.yol;
            if (!mevcut.isEmpty()) {
                dosya_notu->setText(QStringLiteral("Güncel vergi levhası (%1, onay %2) zaten dosyalarda.").arg(yil_, onay));
                yeni = mevcut;
            } else {
                const QString hedef = QFileInfo(indirilen).absoluteDir().filePath(cekirdek::gib_sorgu::levha_dosya_adi(veri_));
                if (!QFileInfo(indirilen).isFile())
                    throw cekirdek::DegerHatasi(QStringLiteral("Dosya bulunamadı: %1").arg(QDir::toNativeSeparators(indirilen)));
                if (QFileInfo::exists(hedef) && hedef != indirilen) QFile::remove(hedef);
                if (hedef != indirilen && !QFile::rename(indirilen, hedef))
                    throw cekirdek::DegerHatasi(QStringLiteral("Dosya bulunamadı: %1").arg(QDir::toNativeSeparators(indirilen)));
                klasor_isaretle();
                yeni = mc::belge_ekle(klasor, hedef, QStringLiteral("Vergi Levhası"));
                QFile::remove(hedef);
                _dosyalari_doldur();
                dosya_notu->setText(QStringLiteral("✔ %1 vergi levhası eklendi (onay %2, %3).")
                                        .arg(yil_, onay, metin(veri_, "onay_zamani")));
            }
        } catch (...) {
            dosya_notu->setText(QStringLiteral("✕ ") + cumle(indirilen));
            yeni.clear();
        }
    }
    if (!indirilen.isEmpty() && QFileInfo::exists(indirilen)) QFile::remove(indirilen);
    return yeni;
}

void CariKartDiyalogu::_mali_gib_iste(const QList<int>& yillar) {
    if (klasor.isEmpty()) {
        mali->_not(KLASOR_YOK);
        return;
    }
    if (!yedek_ && api_kullanilabilir && api_kullanilabilir()) {
        QList<int> artan = yillar;
        std::sort(artan.begin(), artan.end());
        QStringList metinler;
        QVariantList yl;
        for (int y : artan) {
            metinler << QString::number(y);
            yl << y;
        }
        api_baslat(QStringLiteral("mali"),
                   {{QStringLiteral("mukellefler"), mc::uyeler(havuz, kimlik)}, {QStringLiteral("yillar"), yl}}, mali_seridi,
                   QStringLiteral("GİB e-Beyan'dan alınıyor — %1").arg(metinler.join(QStringLiteral(", "))));
        return;
    }
    yedek_ = false;
    if (!cekirdek::musteri_sifre::ebeyan_kayitli()) {
        mali->_not(QStringLiteral("⚠ Mali müşavir e-Beyanname bilgileri girilmemiş — Ayarlar › Ofis İşlemleri › e-Beyanname "
                                  "(Mali Müşavir)."));
        return;
    }
    if (sorgu->calisiyor()) {
        mali->_not(BASKA_SORGU);
        return;
    }
    portal_istegi = QStringLiteral("ebeyan");
    if (!sorgu->sorgula({QStringLiteral("ebeyan")}, true, {}, true, yillar)) {
        portal_istegi.clear();
        return;
    }
    mali->_not({});
    mali_seridi->basla(QStringLiteral("GİB'e bağlanılıyor (mali müşavir hesabı)…"));
}

void CariKartDiyalogu::_mali_mizan_iste(const QList<int>& yillar) {
    if (klasor.isEmpty()) {
        mali->_not(KLASOR_YOK);
        return;
    }
    if (mizan_suruyor_) {
        mali->_not(QStringLiteral("⚠ Mizan alma işi sürüyor — bitince deneyin."));
        return;
    }
    const QDate gun = bugun.isValid() ? bugun : QDate::currentDate();
    const int kanit = mc::gecici_kanit_ayi(klasor, havuz, mc::uyeler(havuz, kimlik), gun.year());
    MizanIstegi istek = mizan_istegi();
    QStringList aciklamalar;
    for (const mc::MizanAraligi& a : mc::mizan_araliklari(yillar, gun, kanit)) {
        if (a.ilk.isEmpty()) istek.atlanan << a.aciklama;
        else {
            istek.araliklar << a;
            aciklamalar << a.aciklama;
        }
    }
    if (istek.araliklar.isEmpty()) {
        mali->_not(QStringLiteral("⚠ ") + (istek.atlanan.isEmpty() ? QStringLiteral("Yıl seçilmedi.") : istek.atlanan.join(QStringLiteral(" · "))));
        return;
    }
    if (!velon_mizan) {
        mali->_not(VELON_YOK);
        return;
    }
    const auto [basladi, sebep] = velon_mizan(istek);
    if (!basladi) {
        mali->_not(QStringLiteral("⚠ ") + (sebep.isEmpty() ? QStringLiteral("Velon işi başlatılamadı.") : sebep));
        return;
    }
    mizan_suruyor_ = true;
    mali->_not({});
    mali_seridi->basla(QStringLiteral("Velon'dan mizan isteniyor — %1…").arg(aciklamalar.join(QStringLiteral(", "))));
}

void CariKartDiyalogu::mizan_adim(const QString& m) {
    if (mizan_suruyor_) mali_seridi->adim_yaz(m);
}

void CariKartDiyalogu::mizan_bitti(const QString& m, bool hata) {
    mizan_suruyor_ = false;
    mali->yenile();
    mali_seridi->bitir(m, hata);
    mali->_not(m);
    if (kendini_sil_) deleteLater();
}

void CariKartDiyalogu::_sifre_velon_iste() {
    if (sifre_suruyor_) {
        sifre->_not(QStringLiteral("⚠ Şifreler zaten Velon'dan alınıyor."));
        return;
    }
    const SifreIstegi istek = sifre_istegi();
    if (!velon_sifre) {
        sifre->_not(VELON_YOK);
        return;
    }
    const auto [basladi, sebep] = velon_sifre(istek);
    if (!basladi) {
        sifre->_not(QStringLiteral("⚠ ") + (sebep.isEmpty() ? QStringLiteral("Velon işi başlatılamadı.") : sebep));
        return;
    }
    sifre_suruyor_ = true;
    sifre_istegi_ = istek;
    sifre->_not({});
    sifre->dugme_velon->setEnabled(false);
    sifre_seridi->basla(QStringLiteral("Velon'dan şifre listeleri okunuyor — Velon'ya bağlanılıyor…"));
}

void CariKartDiyalogu::sifre_adim(const QString& m) {
    if (sifre_suruyor_) sifre_seridi->adim_yaz(m);
}

void CariKartDiyalogu::sifre_velon_bitti(const Json& listeler, const QString& sebep) {
    const SifreIstegi istek = sifre_suruyor_ ? sifre_istegi_ : sifre_istegi();
    sifre_suruyor_ = false;
    sifre_istegi_ = {};
    sifre->dugme_velon->setEnabled(true);
    sifre_seridi->bitir();
    if (listeler.is_null() || listeler.empty()) {
        sifre->_not(QStringLiteral("✕ Velon'dan şifre listeleri alınamadı%1.")
                        .arg(sebep.trimmed().isEmpty() ? QString() : QStringLiteral(" — ") + sebep.trimmed()));
        return;
    }
    sifre->velon_uygula(cekirdek::velon_sifre::firma_sifreleri(listeler, istek.sirket_id, istek.kisa_ad, istek.tekil));
    sekmeler->setCurrentIndex(SIFRE);
}

// ---- The e-declaration API and the period declarations ----

QStringList CariKartDiyalogu::tur_adlari(const Json& turler) const {
    QStringList l;
    if (turler.is_array())
        for (const Json& t : turler)
            if (t.is_string()) {
                const QString kod = altyapi::qs(t.get<std::string>());
                const auto it = cekirdek::beyanname_takip::TUR_ADI().find(kod);
                l << (it != cekirdek::beyanname_takip::TUR_ADI().end() ? it->second : kod);
            }
    return l;
}

void CariKartDiyalogu::hedefi_sil() {
    if (!hedef_dosyasi_.isEmpty()) QFile::remove(hedef_dosyasi_);
    hedef_dosyasi_.clear();
}

bool CariKartDiyalogu::api_baslat(const QString& tur, const QVariantMap& alanlar, IsSeridi* serit, const QString& baslik) {
    if (api_aktif_ || sorgu->calisiyor()) {
        serit->bitir(BASKA_SORGU, true);
        return false;
    }
    if (api_yurutucu_) {
        api_yurutucu_->bekle(20000);
        api_yurutucu_->deleteLater();
        api_yurutucu_ = nullptr;
    }
    api_isci_ = new isciler::EbeyanApiIscisi(tur, alanlar);
    api_yurutucu_ = new isciler::IsYurutucu(api_isci_, this);
    api_seridi_ = serit;
    connect(api_isci_, &isciler::EbeyanApiIscisi::ilerleme, this, [this](const QString& m) {
        if (api_seridi_) api_seridi_->adim_yaz(m);
    });
    connect(api_isci_, &isciler::EbeyanApiIscisi::bitti, this, &CariKartDiyalogu::api_bitti);
    connect(api_isci_, &isciler::EbeyanApiIscisi::hata, this, &CariKartDiyalogu::api_hata);
    serit->basla(baslik);
    api_aktif_ = true;
    api_yurutucu_->basla();
    return true;
}

void CariKartDiyalogu::api_durdur(int ms) {
    if (!api_yurutucu_) return;
    if (api_isci_) {
        api_isci_->durdur();
        QObject::disconnect(api_isci_, nullptr, this, nullptr);
    }
    api_aktif_ = false;
    api_yurutucu_->bekle(ms);
}

void CariKartDiyalogu::api_bitti(const QVariant& sonuc) {
    if (!api_aktif_) return;  // a result arriving after the worker was stopped is dropped
    api_aktif_ = false;
    const QString tur = api_isci_ ? api_isci_->is_turu : QStringLiteral("donem");
    const auto j = altyapi::json_coz(sonuc.toString().toUtf8());
    const Json r = j ? *j : Json::object();
    if (tur == QLatin1String("mali")) mali_api_isle(r);
    else odeme_api_isle(r);
}

void CariKartDiyalogu::api_hata(const QString& m) {
    if (!api_aktif_) return;
    api_aktif_ = false;
    IsSeridi* serit = api_seridi_ ? api_seridi_ : odeme_seridi;
    const QString tur = api_isci_ ? api_isci_->is_turu : QStringLiteral("donem");
    if (!cekirdek::musteri_sifre::ebeyan_kayitli()) {
        serit->bitir(QStringLiteral("✕ e-Beyan: ") + m, true);
        return;
    }
    serit->adim_yaz(QStringLiteral("e-Beyan: %1 — e-Beyanname'den (güvenlik kodu sorularak) deneniyor").arg(m));
    yedek_ = true;
    if (tur == QLatin1String("mali")) {
        _mali_gib_iste(api_isci_ ? api_isci_->yillar : QList<int>{});
    } else if (donem_) {
        _odeme_ebeyan_iste(donem_->first, donem_->second);
    } else {
        yedek_ = false;
    }
}

void CariKartDiyalogu::mali_api_isle(const Json& sonuc) {
    mali->ebeyan_yerlestir(sonuc);
    if (const QString dizin = metin(sonuc, "dizin"); !dizin.isEmpty()) QDir(dizin).removeRecursively();
    QList<int> eksik;
    if (sonuc.contains("veri") && sonuc["veri"].is_object() && sonuc["veri"].contains("bulunamayan"))
        for (const Json& b : sonuc["veri"]["bulunamayan"]) {
            if (b.is_number_integer()) eksik << b.get<int>();
            else if (b.is_string()) eksik << altyapi::qs(b.get<std::string>()).toInt();
        }
    if (!eksik.isEmpty() && cekirdek::musteri_sifre::ebeyan_kayitli()) {
        QStringList l;
        for (int y : eksik) l << QString::number(y);
        mali_seridi->adim_yaz(QStringLiteral("e-Beyan'da bulunamayan yıl: %1 — e-Beyanname'den (güvenlik kodu sorularak) aranıyor")
                                  .arg(l.join(QStringLiteral(", "))));
        yedek_ = true;
        _mali_gib_iste(eksik);
        return;
    }
    const QString n = mali->not_etiketi->text();
    mali_seridi->bitir(QStringLiteral("e-Beyan API: ") + n, n.startsWith(QStringLiteral("✕")));
}

void CariKartDiyalogu::_odeme_ebeyan_iste(int y, int a) {
    const bool hesap = cekirdek::musteri_sifre::ebeyan_kayitli();
    const bool api = api_kullanilabilir && api_kullanilabilir();
    QLabel* not_ = odeme->not_etiketi;
    if (!hesap && !api) {
        not_->setText(QStringLiteral("⚠ Ne e-Beyan API anahtarı ne mali müşavir e-Beyanname bilgileri girilmiş — Ayarlar › Ofis "
                                     "İşlemleri."));
        return;
    }
    if (sorgu->calisiyor() || api_aktif_) {
        not_->setText(BASKA_SORGU);
        return;
    }
    const QStringList kimlikler = mc::uyeler(havuz, kimlik);
    const Json hedef = cekirdek::beyanname_takip::ebeyan_donem_hedefi(havuz, kimlikler, y, a, beyanname_klasoru);
    QStringList atlanan;
    if (hedef.contains("atlanan") && hedef["atlanan"].is_array())
        for (const Json& p : hedef["atlanan"])
            if (p.is_array() && p.size() >= 2 && p[0].is_string() && p[1].is_string())
                atlanan << QStringLiteral("%1: %2").arg(tur_adlari(Json::array({p[0]})).value(0), altyapi::qs(p[1].get<std::string>()));
    const QString atlanan_metni = atlanan.join(QStringLiteral("; "));
    const QStringList turler = tur_adlari(hedef.value("turler", Json::array()));
    if (turler.isEmpty()) {
        not_->setText(QStringLiteral("Aranacak beyanname yok%1.")
                          .arg(atlanan_metni.isEmpty() ? QString() : QStringLiteral(" — ") + atlanan_metni));
        return;
    }
    const QString ay_adi_ = ay_adi(a);
    if (!yedek_ && api) {
        donem_ = std::make_pair(y, a);
        QStringList kodlar;
        for (const Json& t : hedef["turler"])
            if (t.is_string()) kodlar << altyapi::qs(t.get<std::string>());
        QString firma = mc::firma_adi(havuz, veri, kimlik);
        if (firma.isEmpty()) firma = ad;
        api_baslat(QStringLiteral("donem"),
                   {{QStringLiteral("yil"), y},
                    {QStringLiteral("ay"), a},
                    {QStringLiteral("mukellefler"), kimlikler},
                    {QStringLiteral("turler"), kodlar},
                    {QStringLiteral("firma"), firma},
                    {QStringLiteral("kisa_ad"), mc::velon_adi(havuz, kimlik, ad)},
                    {QStringLiteral("klasor"), beyanname_klasoru}},
                   odeme_seridi,
                   QStringLiteral("GİB e-Beyan'dan alınıyor — %1 %2: %3").arg(ay_adi_, QString::number(y), turler.join(QStringLiteral(", "))));
        return;
    }
    yedek_ = false;
    if (!hesap) {
        not_->setText(QStringLiteral("⚠ Mali müşavir e-Beyanname bilgileri girilmemiş — Ayarlar › Ofis İşlemleri › e-Beyanname "
                                     "(Mali Müşavir)."));
        return;
    }
    hedefi_sil();
    QTemporaryFile dosya(QDir(QDir::tempPath()).filePath(QStringLiteral("ebeyan_donem_XXXXXX.json")));
    dosya.setAutoRemove(false);
    if (!dosya.open() || dosya.write(QByteArray::fromStdString(hedef.dump())) < 0) {
        not_->setText(QStringLiteral("✕ Geçici dosya yazılamadı — sorgu başlatılmadı."));
        dosya.remove();
        return;
    }
    dosya.close();
    hedef_dosyasi_ = dosya.fileName();
    donem_hedefi_ = hedef;
    portal_istegi = QStringLiteral("ebeyan-donem");
    if (!sorgu->sorgula({QStringLiteral("ebeyan-donem")}, true, {}, true, {}, hedef_dosyasi_)) {
        portal_istegi.clear();
        hedefi_sil();
        return;
    }
    not_->clear();
    odeme_seridi->basla(QStringLiteral("e-Beyanname'ye bağlanılıyor — %1 %2: %3 aranacak%4")
                            .arg(ay_adi_, QString::number(y), turler.join(QStringLiteral(", ")),
                                 atlanan_metni.isEmpty() ? QString() : QStringLiteral(" (aranmayan — %1)").arg(atlanan_metni)));
}

void CariKartDiyalogu::odeme_ebeyan_isle(const Json& ham) {
    hedefi_sil();
    cekirdek::beyanname_takip::DonemSayaci r;
    QTemporaryFile dosya(QDir(QDir::tempPath()).filePath(QStringLiteral("ebeyan_sonuc_XXXXXX.json")));
    try {
        if (!dosya.open() || dosya.write(QByteArray::fromStdString(ham.dump())) < 0)
            throw std::runtime_error("geçici dosya yazılamadı");
        dosya.close();
        QStringList kimlikler;
        if (donem_hedefi_.contains("kimlikler") && donem_hedefi_["kimlikler"].is_array())
            for (const Json& k : donem_hedefi_["kimlikler"])
                if (k.is_string()) kimlikler << altyapi::qs(k.get<std::string>());
        if (kimlikler.isEmpty()) kimlikler << kimlik;
        QString firma = mc::firma_adi(havuz, veri, kimlik);
        if (firma.isEmpty()) firma = ad;
        r = cekirdek::beyanname_takip::ebeyan_donem_isle(dosya.fileName(), firma, mc::velon_adi(havuz, kimlik, ad), kimlikler, {},
                                                         beyanname_klasoru);
    } catch (...) {
        r = {};
        r.hatalar << cumle();
    }
    dosya.remove();
    havuz = cekirdek::beyanname_takip::havuz_oku();
    odeme->havuz_yaz(havuz);
    const QString c = cekirdek::beyanname_takip::ebeyan_donem_cumlesi(r);
    const bool hata = !r.hatalar.isEmpty() && r.indi == 0 && r.sgk == 0 && r.zaten == 0;
    odeme_seridi->bitir(c, hata);
    odeme->not_etiketi->setText(c);
}

void CariKartDiyalogu::odeme_api_isle(const Json& sonuc) {
    havuz = cekirdek::beyanname_takip::havuz_oku();
    odeme->havuz_yaz(havuz);
    const QString c = cekirdek::ebeyan_api::ozet_cumlesi(sonuc);
    odeme->not_etiketi->setText(c);
    QStringList eksik;
    if (donem_) {
        const Json h = cekirdek::beyanname_takip::ebeyan_donem_hedefi(havuz, mc::uyeler(havuz, kimlik), donem_->first,
                                                                     donem_->second, beyanname_klasoru, QDate(), false);
        eksik = tur_adlari(h.value("turler", Json::array()));
    }
    if (!eksik.isEmpty() && cekirdek::musteri_sifre::ebeyan_kayitli()) {
        odeme_seridi->adim_yaz(QStringLiteral("%1 — kalanlar (%2) e-Beyanname'den güvenlik kodu sorularak alınıyor")
                                   .arg(c, eksik.join(QStringLiteral(", "))));
        yedek_ = true;
        _odeme_ebeyan_iste(donem_->first, donem_->second);
        return;
    }
    QString son = c;
    if (!eksik.isEmpty())
        son += QStringLiteral("  · e-Beyan'da bulunamayan: %1 (SGK tahakkuku için Beyanname Takibi › 'Velon'dan Al')")
                   .arg(eksik.join(QStringLiteral(", ")));
    const bool sorunlu = sonuc.contains("hatalar") && sonuc["hatalar"].is_array() && !sonuc["hatalar"].empty();
    const auto sayi = [&](const char* k) { return sonuc.contains(k) && sonuc[k].is_number() ? sonuc[k].get<int>() : 0; };
    odeme_seridi->bitir(son, sorunlu && sayi("indi") == 0 && sayi("bulunan") == 0 && sayi("zaten") == 0);
}

} // namespace arayuz::cari
