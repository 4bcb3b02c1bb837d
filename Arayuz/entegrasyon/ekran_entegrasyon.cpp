#include "Arayuz/entegrasyon/ekran_entegrasyon.h"

#include "Arayuz/beyanname/parca_is_ilerleme.h"
#include "Arayuz/entegrasyon/diyalog_firma_raporu.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/beyanname/ofis_firmalar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace arayuz {

namespace en = cekirdek::entegrasyon;
namespace b = bicim;
using altyapi::Json;
using entegrasyon::SatirOzeti;

namespace {

const QString MODUL = QStringLiteral("entegrasyon");

const QString YARDIM = QStringLiteral(
    "Velon'nın Akıllı Entegrasyon Noktası (e-Fatura · e-Arşiv · GİB 5000/30000 · TÜRMOB · İşnet …) eklediğiniz firmalarda "
    "sorgulanır.\n\n"
    "'Firma Ekle / Düzenle…' ile firmayı ve kullandığı kaynakları seçin; liste siz kaldırana dek kayıtlı kalır.\n\n"
    "GETİR VE LİSTELE: Velon'nın kendi '…'den Getir' işlemini çalıştırır — belgeleri kaynaktan çekip Velon'nın belge "
    "listesine KAYDEDER (muhasebe fişi yazmaz; daha önce gelmiş belge tekrar eklenmez). Aynı aralığı yeniden sorgulamak "
    "GERİYE DÖNÜK kesilmiş faturaları da getirir. GİB belgeleri ay ay sorgulanır (01.09–30.09, sonra 01.10–…). TÜRMOB "
    "sorguları kontör harcar.\n\n"
    "YALNIZ LİSTELE: Velon'ya hiçbir şey kaydetmez, yalnız belge listesini okur.\n\n"
    "EKRANDA NE VAR: her firmanın son sorgu zamanı, Velon'daki fatura sayısı ve ALIŞ TEVKİFATLI fatura adedi (KDV2 "
    "beyannamesi verilecek firmalar). Tutar okunmaz — tevkifat bilgisi Velon'nın belge türünden gelir; tutarlar ve muhasebe "
    "işlemleri Velon'dadır.\n\n"
    "TİK: firma adının başındaki kutuyu işaretleyin — 'Getir ve Listele', 'Yalnız Listele', 'Kaynakları Düzenle' ve "
    "'Listeden Kaldır' TİKLİ firmalarla çalışır; hiç tik yoksa düğmeler eklenen BÜTÜN firmaları sorgular. 'Toplu "
    "Sorgula…' penceresinden de firma seçip tek seferde sorgulatabilirsiniz. Firma adına çift tık raporu açar.\n\n"
    "MÜKERRER: aynı fatura birden çok kaynaktan gelirse (ör. e-Fatura Alış + TÜRMOB Alış) fatura no + VKN aynı olduğu için "
    "TEK satır gösterilir; fatura sayısı da tekil sayılır.\n\n"
    "İLK SORGU İPUCU: firmanın hangi kaynakları kullandığını bilmiyorsanız 'Firma Ekle / Düzenle…'de 'Bütün Kaynakları "
    "İşaretle' deyip bir kez sorgulayın; belge çıkmayan kaynaklar için 'Kullanılmayanları Kaldır' önerisi gelir.\n\n"
    "E-ARŞİV ALIŞ seçili firmalarda ayrıca Velon'nın 'E-Arşiv Faturaları Sorgulama' (İnteraktif VD) ekranı da sorgulanır: "
    "Getir'in görüntüsünü indiremediği faturalar (Turkcell, Türksat …) oradan listeye eklenir; fatura no + VKN aynı olanlar "
    "bir kez gösterilir.");

QHBoxLayout* satir_duzeni() {
    auto* s = new QHBoxLayout;
    s->setContentsMargins(2, 0, 2, 0);
    s->setSpacing(8);
    return s;
}

QLabel* not_etiketi(const QString& metin = {}) {
    auto* l = new QLabel(metin);
    l->setObjectName(QStringLiteral("altbaslik"));
    l->setTextFormat(Qt::PlainText);
    return l;
}

QString firma_gorunen_adi(const en::Firma& f) { return f.ad.isEmpty() ? f.kisa_ad : f.ad; }

// The "ALIŞ TEVKİFAT" cell of a count.
QTableWidgetItem* tevkifat_ogesi(int adet) {
    auto* o = new QTableWidgetItem(entegrasyon::tevkifat_metni(adet));
    o->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    o->setData(Qt::UserRole, adet);
    if (adet) {
        o->setFont(b::kalin(10));
        o->setToolTip(entegrasyon::tevkifat_ipucu(adet));
    }
    return o;
}

} // namespace

QString donem_kisa(const QComboBox* kutu) {
    if (!kutu) return {};
    return entegrasyon::donem_kisa_metni(kutu->currentData().toString(), kutu->currentText());
}

QStringList sorgu_hedefleri(const QStringList& eklenenler, const QStringList& tikli, const QSet<QString>& gizli) {
    if (gizli.isEmpty()) return tikli;
    const QStringList taban = tikli.isEmpty() ? eklenenler : tikli;
    QStringList acik;
    for (const QString& sid : taban)
        if (!cekirdek::ofis_firmalar::gizli_mi(cekirdek::ofis_firmalar::anahtarlar(sid, QStringList()), MODUL, {}, &gizli))
            acik << sid;
    return acik.isEmpty() ? tikli : acik;
}

std::map<QString, QStringList> kaldirilacak_kaynaklar(const Json& havuz) {
    std::map<QString, QStringList> l;
    for (const auto& [sid, kodlar] : en::kullanilmayan_kaynaklar(havuz))
        if (kodlar.size() < en::secim(havuz, sid).size()) l[sid] = kodlar;
    return l;
}

const QStringList& EkranEntegrasyon::BASLIKLAR() {
    static const QStringList b{QStringLiteral("FİRMA"),     QStringLiteral("VKN"),    QStringLiteral("KAYNAKLAR"),
                               QStringLiteral("SON SORGU"), QStringLiteral("FATURA"), QStringLiteral("ALIŞ TEVKİFAT")};
    return b;
}

const QList<std::pair<QString, std::optional<int>>>& EkranEntegrasyon::_SON_SORGU() {
    static const QList<std::pair<QString, std::optional<int>>> l{
        {QStringLiteral("Son sorgu: tümü"), std::nullopt},
        {QStringLiteral("Bugün sorgulananlar"), 0},
        {QStringLiteral("Son 7 günde sorgulananlar"), 7},
        {QStringLiteral("Son 30 günde sorgulananlar"), 30},
        {QStringLiteral("7 günden eski / hiç sorgulanmamış"), -7},
        {QStringLiteral("Hiç sorgulanmamış"), -1},
    };
    return l;
}

bool EkranEntegrasyon::son_sorgu_uyar(const QString& zaman, std::optional<int> gun, const QDate& bugun) {
    return entegrasyon::son_sorgu_uyar(zaman, gun, bugun);
}

// ---- Building --------------------------------------------------------------------------------

EkranEntegrasyon::EkranEntegrasyon(QWidget* ust) : QWidget(ust), havuz(en::_bos_havuz()) {
    setObjectName(QStringLiteral("ekran_entegrasyon"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(20, 16, 20, 14);
    d->setSpacing(10);
    // From the top: title band, query row, filter row, job strip, tick row, the board, the
    // empty note, the bottom note.
    const auto [bant, ad_kutusu] = _baslik_bandi_kur(d);
    QWidget* sorgu = _sorgu_satiri_kur(d);
    QWidget* suzgec = _suzgec_satiri_kur(d);
    _alt_parcalar_kur(d);
    _tablo_kur(d);
    b::daraltilabilir({bant, ad_kutusu, baslik, sorgu, suzgec, serit, tik_satiri, bos_notu});
    _baglantilari_kur();
    basliklari_kur();
    _doldur();
    _dugmeleri_tazele();
}

// The title band: back button, icon, title and subtitle, the add and bulk-query buttons.
std::pair<QWidget*, QWidget*> EkranEntegrasyon::_baslik_bandi_kur(QVBoxLayout* d) {
    auto* bant = new QFrame(this);
    bant->setObjectName(QStringLiteral("kapanisSerit"));
    auto* bd = new QHBoxLayout(bant);
    bd->setContentsMargins(14, 10, 14, 10);
    bd->setSpacing(12);
    dugme_geri = new QPushButton(QStringLiteral("‹ Ana Sayfa"), bant);
    dugme_geri->hide();
    ikon = new QLabel(bant);
    ikon->setPixmap(b::font_ikon(0xE9F5, 16).pixmap(28, 28));
    ikon->setFixedSize(28, 28);
    auto* ad_kutusu = new QWidget(bant);
    auto* ak = new QVBoxLayout(ad_kutusu);
    ak->setContentsMargins(0, 0, 0, 0);
    ak->setSpacing(1);
    baslik = new QLabel(QStringLiteral("Entegrasyon"), ad_kutusu);
    baslik->setObjectName(QStringLiteral("sayfaBasligi"));
    altbaslik = new b::EtiketDar(QString(), ad_kutusu);
    altbaslik->setObjectName(QStringLiteral("altbaslik"));
    altbaslik->setTextFormat(Qt::PlainText);
    ak->addWidget(baslik);
    ak->addWidget(altbaslik);
    dugme_ekle = new QPushButton(QStringLiteral("Firma Ekle / Düzenle…"), bant);
    dugme_ekle->setObjectName(QStringLiteral("birincil"));
    dugme_ekle->setToolTip(QStringLiteral("Sorgulanacak firmaları ve kullandıkları kaynakları seçin ya da kaldırın."));
    dugme_toplu = new QPushButton(QStringLiteral("Toplu Sorgula…"), bant);
    dugme_toplu->setToolTip(
        QStringLiteral("Sorgulanacak firmaları bir pencereden seçip tek seferde sorgulatır (seçtikleriniz listede tiklenir)."));
    bd->addWidget(dugme_geri);
    bd->addWidget(ikon);
    bd->addWidget(ad_kutusu, 1);
    bd->addWidget(dugme_ekle);
    bd->addWidget(dugme_toplu);
    d->addWidget(bant);
    return {bant, ad_kutusu};
}

// The query row: the date range with its quick ranges, "Getir ve Listele" and "Yalnız Listele".
QWidget* EkranEntegrasyon::_sorgu_satiri_kur(QVBoxLayout* d) {
    auto* sorgu = new QWidget(this);
    auto* sq = satir_duzeni();
    sorgu->setLayout(sq);
    auto tarih_kutusu = [this](const QDate& g) {
        auto* t = new yazilan_alan::TarihKutusu(g, this);
        t->setMinimumWidth(std::max(118, t->minimumSizeHint().width()));
        return t;
    };
    const auto [ilk, son] = en::varsayilan_aralik(bugunku());
    tarih_bas = tarih_kutusu(ilk);
    tarih_bit = tarih_kutusu(son);
    // A label and its date box stay together when the row wraps.
    auto cift = [](QLabel* etiket, QWidget* kutu) {
        auto* w = new QWidget;
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(6);
        l->addWidget(etiket);
        l->addWidget(kutu);
        return w;
    };
    QList<QWidget*> sol{cift(not_etiketi(QStringLiteral("Başlangıç")), tarih_bas), cift(not_etiketi(QStringLiteral("Bitiş")), tarih_bit)};
    for (const auto& [etiket, anahtar] : {std::pair{QStringLiteral("Bu ay"), QStringLiteral("bu_ay")},
                                          std::pair{QStringLiteral("Geçen ay"), QStringLiteral("gecen_ay")},
                                          std::pair{QStringLiteral("Son 3 ay"), QStringLiteral("son_3_ay")}}) {
        QPushButton* a = b::kucuk_dugme(etiket, {}, sorgu);
        a->setProperty("aralik", anahtar);
        connect(a, &QPushButton::clicked, this, [this, anahtar = anahtar] {
            const auto [x, y] = en::hizli_aralik(anahtar, bugunku());
            tarih_bas->setDate(x);
            tarih_bit->setDate(y);
        });
        aralik_dugmeleri << a;
        sol << a;
    }
    // The dates and the quick ranges flow onto a second line on a narrow page rather than
    // squeezing the date boxes under their text.
    sq->addWidget(new b::SaranDugmeler(sol, sorgu, false, true), 1);
    sq->addSpacing(10);
    dugme_getir = new QPushButton(QStringLiteral("Getir ve Listele"), sorgu);
    dugme_getir->setObjectName(QStringLiteral("birincil"));
    dugme_getir->setToolTip(QStringLiteral(
        "Velon'nın '…'den Getir' işlemini çalıştırır: belgeleri kaynaktan çekip Velon'nın belge listesine kaydeder (muhasebe fişi "
        "YAZMAZ) — aynı aralığı yeniden sorgulamak geriye dönük kesilenleri de getirir — sonra listeyi okur. TÜRMOB sorgusu "
        "kontör harcar."));
    dugme_listele = new QPushButton(QStringLiteral("Yalnız Listele"), sorgu);
    dugme_listele->setToolTip(QStringLiteral(
        "Velon'ya hiçbir şey kaydetmez; yalnız Velon'daki belge listesini okur (son sorgu zamanı · fatura sayısı · alış "
        "tevkifatı)."));
    sq->addWidget(dugme_getir);
    sq->addWidget(dugme_listele);
    d->addWidget(sorgu);
    return sorgu;
}

// The filter row: search, last-query filter, the KDV2 filter with its period, the reports.
QWidget* EkranEntegrasyon::_suzgec_satiri_kur(QVBoxLayout* d) {
    auto* suzgec = new QWidget(this);
    auto* fs = satir_duzeni();
    suzgec->setLayout(fs);
    arama = new QLineEdit(suzgec);
    arama->setPlaceholderText(QStringLiteral("Listede ara…"));
    arama->setClearButtonEnabled(true);
    son_sorgu_kutusu = new QComboBox(suzgec);
    for (const auto& [etiket, gun] : _SON_SORGU()) son_sorgu_kutusu->addItem(etiket, gun ? QVariant(*gun) : QVariant());
    son_sorgu_kutusu->setToolTip(QStringLiteral("Firmaları son sorgulama tarihine göre süzer."));
    tevkifat_kutusu = new QCheckBox(QStringLiteral("Yalnız alış tevkifatı olanlar (KDV2)"), suzgec);
    tevkifat_kutusu->setToolTip(QStringLiteral(
        "Seçilen dönemde tevkifatlı ALIŞ faturası gelmiş firmalar — KDV2 beyannamesi verilecek firmaların listesi."));
    donem_kutusu = new QComboBox(suzgec);
    donem_kutusu->setToolTip(QStringLiteral("ALIŞ TEVKİFAT sütununun ve KDV2 süzgecinin dönemi (fatura tarihine göre)."));
    entegrasyon::donem_kutusu_doldur(donem_kutusu, {}, std::nullopt, QStringLiteral("onceki_ay"), bugunku());
    dugme_son_rapor = new QPushButton(QStringLiteral("Son Sorgu Raporu…"), suzgec);
    dugme_son_rapor->setToolTip(QStringLiteral(
        "Son sorgunun genel raporu: sorgulanamayan ve sırası gelmeyen firma × kaynaklar, sebepleri ve ne yapılacağı."));
    dugme_firma_raporu = new QPushButton(QStringLiteral("Firma Raporu…"), suzgec);
    dugme_firma_raporu->setToolTip(QStringLiteral("Seçili firmanın raporu (firma adına çift tık da açar)."));
    yardim = b::soru_balonu(YARDIM, suzgec);
    arama->setMinimumWidth(180);
    arama->setMaximumWidth(360);
    // One flowing row: on a narrow window it wraps instead of squeezing the captions.
    fs->addWidget(new b::SaranDugmeler({arama, son_sorgu_kutusu, tevkifat_kutusu, donem_kutusu, dugme_son_rapor,
                                        dugme_firma_raporu, yardim},
                                       suzgec, false, true),
                  1);
    d->addWidget(suzgec);
    return suzgec;
}

// The job strip and the tick row.
void EkranEntegrasyon::_alt_parcalar_kur(QVBoxLayout* d) {
    // The job strip.
    serit = new IlerlemeSeridi(this);
    serit->hide();
    d->addWidget(serit);

    // The tick row.
    tik_satiri = new QWidget(this);
    auto* ts = satir_duzeni();
    ts->setSpacing(6);
    tik_satiri->setLayout(ts);
    dugme_tumu = b::kucuk_dugme(QStringLiteral("Tümünü Tikle"),
                                QStringLiteral("Görünen bütün firmaları tikler; hepsi tikliyse tikleri kaldırır."), tik_satiri);
    tik_notu = not_etiketi();
    dugme_kaynak_duzenle =
        b::kucuk_dugme(QStringLiteral("Kaynakları Düzenle…"), QStringLiteral("Tikli firmaların kaynaklarını düzenler."), tik_satiri);
    dugme_kaldir = b::kucuk_dugme(
        QStringLiteral("Listeden Kaldır"),
        QStringLiteral("Tikli firmaları entegrasyon listesinden kaldırır (sorgu geçmişi silinmez; tekrar eklenince görünür)."),
        tik_satiri);
    dugme_kullanilmayan = b::kucuk_dugme(
        QStringLiteral("Kullanılmayanları Kaldır"),
        QStringLiteral("Sorgulanmış, hata vermemiş ama hiç belge getirmemiş (kayıt yok / menüde yok) kaynakları firmaların listesinden "
                       "çıkarır."),
        tik_satiri);
    ts->addWidget(dugme_tumu);
    ts->addWidget(tik_notu);
    ts->addWidget(dugme_kaynak_duzenle);
    ts->addWidget(dugme_kaldir);
    ts->addStretch(1);
    ts->addWidget(dugme_kullanilmayan);
    tik_notu->setMinimumWidth(tik_notu->fontMetrics().horizontalAdvance(QStringLiteral("Tik yok — işlemler bütün firmalara")) + 8);
    d->addWidget(tik_satiri);
}

// The board, the empty note in its place and the bottom note.
void EkranEntegrasyon::_tablo_kur(QVBoxLayout* d) {
    tablo = new QTableWidget(0, int(BASLIKLAR().size()), this);
    tablo->setHorizontalHeaderLabels(BASLIKLAR());
    tablo->verticalHeader()->hide();
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tablo->setAlternatingRowColors(true);
    tablo->setWordWrap(false);
    tablo->setSortingEnabled(false);
    tablo->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView* ust_baslik = tablo->horizontalHeader();
    ust_baslik->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ust_baslik->setSectionsClickable(true);
    ust_baslik->setSectionResizeMode(QHeaderView::Interactive);
    ust_baslik->setSectionResizeMode(S_KAYNAK, QHeaderView::Stretch);
    const int genislik[] = {260, 100, 0, 120, 90, 200};
    for (int c = 0; c < 6; ++c)
        if (genislik[c]) tablo->setColumnWidth(c, genislik[c]);
    b::kaydirmali_daralt({tablo});
    d->addWidget(tablo, 1);

    // The empty note.
    bos_notu = not_etiketi();
    bos_notu->setAlignment(Qt::AlignCenter);
    bos_notu->setWordWrap(true);
    bos_notu->hide();
    d->addWidget(bos_notu, 1);

    // The bottom note.
    alt_notu = new b::EtiketDar(QString(), this);
    alt_notu->setObjectName(QStringLiteral("altbaslik"));
    alt_notu->setTextFormat(Qt::PlainText);
    d->addWidget(alt_notu);
}

// What every button, box and the board do.
void EkranEntegrasyon::_baglantilari_kur() {
    connect(dugme_geri, &QPushButton::clicked, this, [this] { Q_EMIT geri_istendi(); });
    connect(dugme_ekle, &QPushButton::clicked, this, [this] { ekle_ac(secili_firmalar()); });
    connect(dugme_toplu, &QPushButton::clicked, this, &EkranEntegrasyon::toplu_ac);
    connect(dugme_getir, &QPushButton::clicked, this, [this] { _baslat(true); });
    connect(dugme_listele, &QPushButton::clicked, this, [this] { _baslat(false); });
    connect(arama, &QLineEdit::textChanged, this, &EkranEntegrasyon::_suz);
    connect(son_sorgu_kutusu, &QComboBox::currentIndexChanged, this, [this] {
        basliklari_kur();
        _suz();
    });
    connect(tevkifat_kutusu, &QCheckBox::toggled, this,
            [this](bool acik) { tevkifat_suz_ayarla(acik ? QStringLiteral("var") : QString()); });
    connect(donem_kutusu, &QComboBox::currentIndexChanged, this, [this] {
        basliklari_kur();
        tevkifat_sutunu();
        _suz();
    });
    connect(dugme_son_rapor, &QPushButton::clicked, this, [this] {
        if (son_kosu_raporu().empty()) {
            Q_EMIT bilgi(QStringLiteral("Henüz rapor taşıyan bir sorgu yok — bir sorgu çalıştırın."));
            return;
        }
        kosu_raporu_ac();
    });
    connect(dugme_firma_raporu, &QPushButton::clicked, this, [this] {
        const QStringList s = secili_firmalar();
        if (!s.isEmpty()) rapor_ac(s.first());
    });
    connect(serit->dugme_durdur, &QPushButton::clicked, this, &EkranEntegrasyon::serit_dugmesi);
    connect(dugme_tumu, &QPushButton::clicked, this, &EkranEntegrasyon::tumunu_tikle);
    connect(dugme_kaynak_duzenle, &QPushButton::clicked, this, [this] {
        const QStringList t = tikli_firmalar();
        if (!t.isEmpty()) ekle_ac(t);
    });
    connect(dugme_kaldir, &QPushButton::clicked, this, [this] { tikleri_kaldir(); });
    connect(dugme_kullanilmayan, &QPushButton::clicked, this, [this] { kullanilmayanlari_kaldir(); });
    connect(tablo, &QTableWidget::itemSelectionChanged, this, &EkranEntegrasyon::_dugmeleri_tazele);
    connect(tablo, &QTableWidget::cellDoubleClicked, this, [this](int satir, int) { rapor_ac(satir_firma(satir)); });
    connect(tablo, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* o) {
        if (dolduruluyor || !o || o->column() != S_FIRMA) return;
        const QString sid = o->data(Qt::UserRole).toString();
        if (sid.isEmpty()) return;
        if (o->checkState() == Qt::Checked)
            tikler.insert(sid);
        else
            tikler.remove(sid);
        _dugmeleri_tazele();
    });
    QHeaderView* ust_baslik = tablo->horizontalHeader();
    connect(ust_baslik, &QHeaderView::sectionClicked, this, [this, ust_baslik](int sutun) {
        std::unique_ptr<QMenu> m(baslik_menusu(sutun));
        if (!m) return;
        const QPoint yer(ust_baslik->sectionViewportPosition(sutun), ust_baslik->height());
        if (QAction* a = m->exec(ust_baslik->mapToGlobal(yer))) baslik_secimi(a->data());
    });
    connect(tablo, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        std::unique_ptr<QMenu> m(baglam_menusu(tablo->rowAt(p.y())));
        if (m) m->exec(tablo->viewport()->mapToGlobal(p));
    });
}

QDate EkranEntegrasyon::bugunku() const { return bugun.isValid() ? bugun : QDate::currentDate(); }

// ---- Refresh and fill --------------------------------------------------------------------------

QString EkranEntegrasyon::havuz_yolu() const { return en::havuz_yolu(kok); }

void EkranEntegrasyon::yenile() {
    havuz = en::havuz_oku(havuz_yolu());
    Json bt;
    try {
        bt = cekirdek::beyanname_takip::havuz_oku(cekirdek::beyanname_takip::havuz_yolu(kok));
    } catch (...) {
        bt = Json::object();
    }
    try {
        programdaki = cekirdek::beyanname_takip::programdaki_firmalar();
    } catch (...) {
        programdaki.clear();
    }
    firmalar = en::firmalar(bt, programdaki);
    gizli = cekirdek::ofis_firmalar::gizliler(MODUL, kok);
    _doldur();
    const Json& kosular = havuz.contains("kosular") && havuz["kosular"].is_array() ? havuz["kosular"] : Json::array();
    if (!kosular.empty() && kosular.back().is_object()) {
        const Json& son = kosular.back();
        auto metin = [&](const char* ad) {
            return son.contains(ad) && son[ad].is_string() ? QString::fromStdString(son[ad].get<std::string>()) : QString();
        };
        altbaslik->setText(QStringLiteral("Son sorgu: %1 · %2").arg(en::_zaman_tr(metin("zaman")), metin("ozet")));
    } else if (firmalar.isEmpty()) {
        altbaslik->setText(QStringLiteral(
            "Firma listesi Velon'dan gelir — 'Firma Ekle / Düzenle…' penceresinde 'Velon'dan Firma Listesini Al' deyin."));
    } else {
        altbaslik->setText(QStringLiteral("Firmaları ekleyip 'Getir ve Listele' deyin."));
    }
    _dugmeleri_tazele();
}

void EkranEntegrasyon::_doldur() {
    dolduruluyor = true;
    eklenenler = en::eklenen_firmalar(havuz, firmalar);
    QSet<QString> kurul;
    for (const en::Firma& f : eklenenler) kurul.insert(f.sirket_id);
    tikler.intersect(kurul);

    tablo->clearContents();
    tablo->setRowCount(int(eklenenler.size()));
    ozetler.clear();
    std::set<QString, std::greater<>> aylar;
    for (const en::Firma& f : eklenenler) {
        ozetler << entegrasyon::_kaynak_metni(havuz, f.sirket_id);
        for (const QString& a : en::belge_aylari(ozetler.back().belgeler)) aylar.insert(a);
    }
    const QString onceki = donem_kutusu->currentData().toString();
    entegrasyon::donem_kutusu_doldur(donem_kutusu, QStringList(aylar.begin(), aylar.end()), onceki, QStringLiteral("onceki_ay"),
                                     bugunku());
    basliklari_kur();
    for (int r = 0; r < eklenenler.size(); ++r) hucreleri_kur(r);

    const bool bos = eklenenler.isEmpty();
    tablo->setVisible(!bos);
    tik_satiri->setVisible(!bos);
    bos_notu->setVisible(bos);
    if (bos) {
        QSet<QString> klasorler;
        for (const auto& [anahtar, klasor] : programdaki) klasorler.insert(klasor);
        bos_notu->setText(entegrasyon::bos_not(int(klasorler.size())));
    }
    dolduruluyor = false;
    _suz();
}

void EkranEntegrasyon::hucreleri_kur(int r) {
    const en::Firma& f = eklenenler[r];
    const SatirOzeti& s = ozetler[r];
    auto* ad = new QTableWidgetItem(firma_gorunen_adi(f));
    ad->setFont(b::kalin(10));
    ad->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    ad->setCheckState(tikler.contains(f.sirket_id) ? Qt::Checked : Qt::Unchecked);
    ad->setData(Qt::UserRole, f.sirket_id);
    ad->setToolTip(QStringLiteral("%1\nVelon kısa adı: %2\nKutu: toplu işlem tiki · Çift tık: firma raporu").arg(f.ad, f.kisa_ad));
    tablo->setItem(r, S_FIRMA, ad);
    tablo->setItem(r, S_VKN, new QTableWidgetItem(f.vkn));
    auto* kaynak = new QTableWidgetItem(s.kaynak);
    kaynak->setToolTip(entegrasyon::kaynak_ipucu(s));
    tablo->setItem(r, S_KAYNAK, kaynak);
    tablo->setItem(r, S_ZAMAN, new QTableWidgetItem(entegrasyon::zaman_metni(s.zaman)));
    auto* fatura = new QTableWidgetItem(entegrasyon::fatura_metni(s));
    fatura->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fatura->setData(Qt::UserRole, s.belge);
    fatura->setToolTip(entegrasyon::fatura_ipucu(s));
    tablo->setItem(r, S_FATURA, fatura);
    tablo->setItem(r, S_TEVKIFAT, tevkifat_ogesi(en::alis_tevkifat(s.belgeler, donem_kutusu->currentData().toString(), bugunku())));
}

void EkranEntegrasyon::tevkifat_sutunu() {
    const bool onceki = dolduruluyor;
    dolduruluyor = true;
    const QString kip = donem_kutusu->currentData().toString();
    for (int r = 0; r < ozetler.size() && r < tablo->rowCount(); ++r)
        tablo->setItem(r, S_TEVKIFAT, tevkifat_ogesi(en::alis_tevkifat(ozetler[r].belgeler, kip, bugunku())));
    dolduruluyor = onceki;
}

void EkranEntegrasyon::basliklari_kur() {
    const bool suz = !tevkifat_suz.isEmpty();
    auto* t = new QTableWidgetItem(entegrasyon::tevkifat_basligi(donem_kisa(donem_kutusu), suz));
    t->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    t->setToolTip(entegrasyon::tevkifat_baslik_ipucu(donem_kutusu->currentText()));
    if (suz) {
        t->setFont(b::kalin(10));
        t->setForeground(QColor(b::RENK_OK));
    }
    tablo->setHorizontalHeaderItem(S_TEVKIFAT, t);
    const bool etkin = son_sorgu_kutusu->currentData().isValid();
    auto* z = new QTableWidgetItem(entegrasyon::son_sorgu_basligi(etkin));
    z->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    z->setToolTip(QStringLiteral("Tıklayın: son sorgu tarihine göre süzgeç."));
    if (etkin) z->setFont(b::kalin(10));
    tablo->setHorizontalHeaderItem(S_ZAMAN, z);
    // The filter-aware titles and the times never show clipped: a column narrower than its
    // title (the header's semi-bold face and padding) or a query time widens to fit.
    QFont baslik_yazisi = tablo->horizontalHeader()->font();
    baslik_yazisi.setPointSizeF(10);
    baslik_yazisi.setWeight(QFont::Bold);
    const QFontMetrics bm(baslik_yazisi);
    const int zaman_gen = std::max(bm.horizontalAdvance(z->text()) + 24,
                                   tablo->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 00:00")) + 20);
    if (tablo->columnWidth(S_ZAMAN) < zaman_gen) tablo->setColumnWidth(S_ZAMAN, zaman_gen);
    const int tevk_gen = bm.horizontalAdvance(t->text()) + 24;
    if (tablo->columnWidth(S_TEVKIFAT) < tevk_gen) tablo->setColumnWidth(S_TEVKIFAT, tevk_gen);
}

// ---- Filtering ---------------------------------------------------------------------------------

bool EkranEntegrasyon::satir_gizli_mi(int r) const {
    if (r < 0 || r >= eklenenler.size()) return false;
    return cekirdek::ofis_firmalar::gizli_mi(cekirdek::ofis_firmalar::anahtarlar(eklenenler[r].sirket_id, QStringList()), MODUL,
                                             kok, &gizli);
}

int EkranEntegrasyon::satir_tevkifat(int r) const {
    const QTableWidgetItem* o = tablo->item(r, S_TEVKIFAT);
    return o ? o->data(Qt::UserRole).toInt() : 0;
}

void EkranEntegrasyon::_suz() {
    const QString anahtar = en::_kat(arama->text().trimmed());
    const QVariant gun_v = son_sorgu_kutusu->currentData();
    const std::optional<int> gun = gun_v.isValid() ? std::optional<int>(gun_v.toInt()) : std::nullopt;
    int gorunen = 0, gizli_sayi = 0;
    for (int r = 0; r < eklenenler.size(); ++r) {
        const en::Firma& f = eklenenler[r];
        bool sakla = false;
        if (satir_gizli_mi(r)) {
            sakla = true;
            ++gizli_sayi;
        } else {
            if (!anahtar.isEmpty() && !en::_kat(f.ad + QLatin1Char(' ') + f.kisa_ad).contains(anahtar) && !f.vkn.contains(anahtar))
                sakla = true;
            else if (r < ozetler.size() && !son_sorgu_uyar(ozetler[r].zaman, gun, bugunku()))
                sakla = true;
            else if (tevkifat_suz == QLatin1String("var") && satir_tevkifat(r) == 0)
                sakla = true;
            else if (tevkifat_suz == QLatin1String("yok") && satir_tevkifat(r) != 0)
                sakla = true;
        }
        tablo->setRowHidden(r, sakla);
        if (!sakla) ++gorunen;
    }
    alt_notu->setText(entegrasyon::alt_not(gorunen, int(eklenenler.size()), gizli_sayi));
    _dugmeleri_tazele();
}

void EkranEntegrasyon::tevkifat_suz_ayarla(const QString& suz) {
    tevkifat_suz = suz;
    {
        const QSignalBlocker kilit(tevkifat_kutusu);
        tevkifat_kutusu->setChecked(suz == QLatin1String("var"));
    }
    basliklari_kur();
    _suz();
}

QMenu* EkranEntegrasyon::baslik_menusu(int sutun) {
    if (sutun == S_TEVKIFAT) {
        auto* m = new QMenu(this);
        for (const auto& [etiket, veri] : {std::pair{QStringLiteral("Tümü"), QString()},
                                           std::pair{QStringLiteral("Alış tevkifatı olanlar (KDV2)"), QStringLiteral("var")},
                                           std::pair{QStringLiteral("Alış tevkifatı olmayanlar"), QStringLiteral("yok")}}) {
            QAction* a = m->addAction(etiket);
            a->setCheckable(true);
            a->setChecked(tevkifat_suz == veri);
            a->setData(QVariantList{QStringLiteral("tevk"), veri});
        }
        m->addSeparator();
        QMenu* alt = m->addMenu(QStringLiteral("Dönem: %1").arg(donem_kutusu->currentText()));
        for (int i = 0; i < donem_kutusu->count(); ++i) {
            if (donem_kutusu->itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator")) {
                alt->addSeparator();
                continue;
            }
            QAction* a = alt->addAction(donem_kutusu->itemText(i));
            a->setCheckable(true);
            a->setChecked(i == donem_kutusu->currentIndex());
            a->setData(QVariantList{QStringLiteral("donem"), i});
        }
        return m;
    }
    if (sutun == S_ZAMAN) {
        auto* m = new QMenu(this);
        for (int i = 0; i < son_sorgu_kutusu->count(); ++i) {
            QAction* a = m->addAction(son_sorgu_kutusu->itemText(i));
            a->setCheckable(true);
            a->setChecked(i == son_sorgu_kutusu->currentIndex());
            a->setData(QVariantList{QStringLiteral("son"), i});
        }
        return m;
    }
    return nullptr;
}

void EkranEntegrasyon::baslik_secimi(const QVariant& veri) {
    const QVariantList l = veri.toList();
    if (l.size() != 2) return;
    const QString tur = l[0].toString();
    if (tur == QLatin1String("tevk"))
        tevkifat_suz_ayarla(l[1].toString());
    else if (tur == QLatin1String("donem"))
        donem_kutusu->setCurrentIndex(l[1].toInt());
    else if (tur == QLatin1String("son"))
        son_sorgu_kutusu->setCurrentIndex(l[1].toInt());
}

// ---- Ticks and selection -----------------------------------------------------------------------

QString EkranEntegrasyon::satir_firma(int satir) const {
    const QTableWidgetItem* o = tablo->item(satir, S_FIRMA);
    return o ? o->data(Qt::UserRole).toString() : QString();
}

QStringList EkranEntegrasyon::tikli_firmalar() const {
    QStringList l;
    for (const en::Firma& f : eklenenler)
        if (tikler.contains(f.sirket_id)) l << f.sirket_id;
    return l;
}

void EkranEntegrasyon::tikleri_ayarla(const QStringList& sirket_idler) {
    tikler = QSet<QString>(sirket_idler.begin(), sirket_idler.end());
    const bool onceki = dolduruluyor;
    dolduruluyor = true;
    for (int r = 0; r < tablo->rowCount(); ++r)
        if (QTableWidgetItem* o = tablo->item(r, S_FIRMA))
            o->setCheckState(tikler.contains(o->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    dolduruluyor = onceki;
    _dugmeleri_tazele();
}

QStringList EkranEntegrasyon::secili_firmalar() const {
    QStringList l;
    const QModelIndexList secim = tablo->selectionModel() ? tablo->selectionModel()->selectedRows(S_FIRMA) : QModelIndexList();
    for (const QModelIndex& i : secim) {
        if (tablo->isRowHidden(i.row())) continue;
        const QString sid = satir_firma(i.row());
        if (!sid.isEmpty() && !l.contains(sid)) l << sid;
    }
    return l;
}

void EkranEntegrasyon::tumunu_tikle() {
    QStringList acik;
    for (int r = 0; r < eklenenler.size(); ++r)
        if (!tablo->isRowHidden(r)) acik << eklenenler[r].sirket_id;
    if (acik.isEmpty()) return;
    const bool hepsi = std::all_of(acik.begin(), acik.end(), [this](const QString& s) { return tikler.contains(s); });
    QSet<QString> yeni = tikler;
    for (const QString& s : acik) {
        if (hepsi)
            yeni.remove(s);
        else
            yeni.insert(s);
    }
    tikleri_ayarla(QStringList(yeni.begin(), yeni.end()));
}

void EkranEntegrasyon::_dugmeleri_tazele() {
    const int n = int(tikli_firmalar().size());
    const int toplam = int(eklenenler.size());
    const bool herhangi = !en::isaretli_firmalar(havuz).isEmpty();
    const QString ek = entegrasyon::kapsam_eki(n, toplam);
    dugme_getir->setText(QStringLiteral("Getir ve Listele") + ek);
    dugme_listele->setText(QStringLiteral("Yalnız Listele") + ek);
    for (QPushButton* d : {dugme_getir, dugme_listele, dugme_toplu}) d->setEnabled(herhangi && !calisiyor);
    dugme_ekle->setEnabled(!calisiyor);
    int gorunen_secili = 0;
    if (tablo->selectionModel())
        for (const QModelIndex& i : tablo->selectionModel()->selectedRows(S_FIRMA))
            if (!tablo->isRowHidden(i.row())) ++gorunen_secili;
    dugme_firma_raporu->setEnabled(gorunen_secili == 1);
    dugme_son_rapor->setEnabled(true);
    tik_notu->setText(n > 0 ? QStringLiteral("%1 tikli").arg(n) : QStringLiteral("Tik yok — işlemler bütün firmalara"));
    dugme_tumu->setText(toplam > 0 && n == toplam ? QStringLiteral("Tikleri Kaldır") : QStringLiteral("Tümünü Tikle"));
    dugme_kaynak_duzenle->setEnabled(n > 0 && !calisiyor);
    dugme_kaldir->setText(n > 0 ? QStringLiteral("Listeden Kaldır (%1)").arg(n) : QStringLiteral("Listeden Kaldır"));
    dugme_kaldir->setEnabled(n > 0 && !calisiyor);
    int u = 0;
    for (const auto& [sid, kodlar] : kaldirilacak_kaynaklar(havuz)) u += int(kodlar.size());
    dugme_kullanilmayan->setText(QStringLiteral("Kullanılmayanları Kaldır (%1)").arg(u));
    dugme_kullanilmayan->setVisible(u > 0);
    dugme_kullanilmayan->setEnabled(!calisiyor);
}

const en::Firma* EkranEntegrasyon::firma(const QString& sid) const {
    for (const en::Firma& f : firmalar)
        if (f.sirket_id == sid) return &f;
    return nullptr;
}

QString EkranEntegrasyon::firma_adi(const QString& sid) const {
    if (const en::Firma* f = firma(sid)) {
        const QString a = firma_gorunen_adi(*f);
        if (!a.isEmpty()) return a;
    }
    return sid;
}

} // namespace arayuz
