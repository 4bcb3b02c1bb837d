// The free-voucher tab: its frame, the documents page with the list, filters and marks, and
// the button states. The definitions page, the accounting record and the work cycle hang on
// this frame.
#include "Arayuz/belge/sekme_serbest.h"
#include "Arayuz/belge/bekleyen_kurtarma.h"

#include "Arayuz/belge/diyalog_serbest_gecmis.h"
#include "Arayuz/fatura/parca_baslik_suzgec.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QTimer>
#include <QFontMetrics>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace arayuz::sekme_serbest {

namespace {

// Rich text for the help balloon at the end of the filter chips. Its base rule in numbers: 20 of
// VAT at 10% gives a base of 20 × 100 / 10 = 200, and on a document of 250 the remaining 30
// becomes the 0% line.
const QString YARDIM = QStringLiteral(
    "<p>Her belge KDV ORANINA GÖRE satırlara bölünür: satırın MATRAHI kendi KDV'sinden geriye hesaplanır (matrah = KDV × "
    "100 / oran), oranların karşılamadığı tutar %0 satırıdır.</p>"
    "<p>Hesaplar fatura modülündeki gibi tanımlardan gelir: TANIMLAR sayfasında GENEL tanımlar KDV oranına göre matrah ve "
    "karşı hesabı (kasa ya da banka) verir, ÖZEL tanımlar koşula göre (satıcı, VKN, tür, tutar) bunları ezer. Öncelik: elle "
    "› özel › genel.</p>"
    "<p>ÖKC fişlerinde esneklik: 'bütün oranlar' matrah hesabı fişin bütün KDV satırlarını aynı hesaba yazar; bir oranın "
    "kendi hesabı o satırı ayrı hesaba gönderir (örneğin %1 gıda mutfağa, %20 temizliğe).</p>"
    "<p>Toplu iş: satırları işaretleyin, 'İşaretlileri Tanımla…' düğmesine basın, muhasebe kaydında bir satıra tıklayıp "
    "hesap seçin, sonra altta nereye yazılacağını seçin: yalnız bu belgeler, satıcının bütün belgeleri (özel tanım), bütün "
    "belgeler (genel tanım). Bir hücreye çift tıklamak o belgenin kaydını açar.</p>"
    "<p>RENKLER: hücre YEŞİL ise tanımlı, TURUNCU ise eksik.</p>"
    "<p>Excel gibi başlık süzgeci: bir sütun başlığına basın, değerleri seçin (KDV %, satıcı, tarih, hesap, durum) ve "
    "uygulayın; örneğin yalnız %10'u seçip görünen satırları işaretleyin ve bir kerede tanımlayın. Hesap ve durum "
    "sütunlarında hatalı değerler (turuncu '?') topluca seçilebilir ya da kaldırılabilir; ✓ başlığı işaret menüsünü açar "
    "(tümünü işaretle, işaretleri kaldır, hatalıları işaretle).</p>"
    "<p>KDV hesapları FATURA modülünün 'KDV Tanımları'ndan gelir (ortak tanım).</p>"
    "<p>Hesapları tamam olan belgeler 'Fiş Oluştur' ile aya bir fişe yazılır.</p>");

// Shown in the empty table only while a company is chosen; without one _tabloyu_doldur passes an
// empty note.
const QString BOS_NOT = QStringLiteral(
    "Henüz kayıt yok — 'Belge Ekle…' ile ÖKC fişi/fatura görseli ya da PDF, 'Excel Listesi Ekle…' ile masraf listesi "
    "ekleyin.");

// Stays visible as long as the company has no plan path; goster decides this on each call.
const QString PLAN_UYARISI = QStringLiteral(
    "Hesap planı yüklenmeden hesap atanamaz ve fiş üretilemez — Firma Yönetimi'nden 'Hesap Planı Yükle' ile planı ekleyin. "
    "Belge eklemek serbesttir.");

constexpr char32_t IKON_EKLE = 59621, IKON_YENI = 59152, IKON_GECMIS = 59420;

// The search box asks for the width it keeps, so the wrapping row places it whole.
class AramaKutusu : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // The larger value wins in each direction: with a minimum width of 300 and a natural hint of
    // 140, the row is told 300.
    QSize sizeHint() const override { return QLineEdit::sizeHint().expandedTo(minimumSize()); }
};

// The class goes into the object name, which the style picks its look by, so several buttons may
// share one name and findChild by name is no way to reach a particular one. The button has no
// parent yet; the row it is put in takes it.
QPushButton* dugme(const QString& metin, const QString& ipucu, const char* sinif = nullptr) {
    auto* d = new QPushButton(metin);
    if (!ipucu.isEmpty()) d->setToolTip(ipucu);
    if (sinif) d->setObjectName(QString::fromLatin1(sinif));
    return d;
}

} // namespace

// The definitions page, built beside its behaviour.
QWidget* SekmeSerbest_tanim_sayfasi(SekmeSerbest* s);

// Builds the whole tab before any company is known, so the refresh methods called from _kur must
// cope with an empty firma.
SekmeSerbest::SekmeSerbest(QWidget* ust) : QWidget(ust) {
    setObjectName(QStringLiteral("sekme_serbest"));
    _kur();
}

// Builds the widgets from top to bottom, then connects them, then runs the first refresh. The
// order matters: the connections and _dugmeleri_tazele dereference buttons from all three rows, so
// a row built later would still be an unset pointer at that point.
void SekmeSerbest::_kur() {
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(4, 8, 4, 4);
    dikey->setSpacing(6);

    uyari = new QLabel(PLAN_UYARISI);
    uyari->setObjectName(QStringLiteral("uyari"));
    uyari->setProperty("sinif", QStringLiteral("uyari"));
    uyari->setWordWrap(true);
    uyari->hide();
    dikey->addWidget(uyari);

    ic_sekmeler = new QTabWidget;
    dikey->addWidget(ic_sekmeler, 1);

    // ---- Documents page ----
    sayfa_belgeler = new QWidget;
    auto* belge_dikey = new QVBoxLayout(sayfa_belgeler);
    belge_dikey->setContentsMargins(0, 6, 0, 0);
    belge_dikey->setSpacing(6);

    _belge_seridini_kur(belge_dikey);
    _suzgec_seridini_kur(belge_dikey);
    _liste_tablosunu_kur(belge_dikey);
    ic_sekmeler->addTab(sayfa_belgeler, QStringLiteral("BELGELER"));

    _tanim_sayfasini_ekle();
    _alt_seridi_kur(dikey);
    bicim::daraltilabilir({uyari, durum, toplam_etiketi, alt_serit, ust_serit, suzgec_serit, sayfa_belgeler});
    // The inner pages give up their minimums too: the tab never raises the window's size.
    bicim::kaydirmali_daralt({tablo, ic_sekmeler});

    // Connected after all the widgets exist, so the initial settings above cannot run a filter
    // pass on a half-built tab.
    _liste_baglantilari_kur();
    _basliklari_yaz();
    _dugmeleri_tazele();
}

// The documents page's top row: adding, the search box and deleting.
void SekmeSerbest::_belge_seridini_kur(QVBoxLayout* belge_dikey) {
    dugme_ekle = dugme(QStringLiteral("Belge Ekle…"),
                       QStringLiteral("ÖKC fişi / fatura görseli, PDF ya da masraf listesi Excel'i ekler. Görsel ve PDF'i yapay "
                                      "zekâ okur (belge başına bir çağrı); Excel listesi satır satır okunur, yapay zekâ "
                                      "kullanılmaz."));
    dugme_ekle->setIcon(bicim::font_ikon(IKON_EKLE, 11));
    dugme_excel = dugme(QStringLiteral("Excel Listesi Ekle…"),
                        QStringLiteral("ÖKC fişi / masraf LİSTESİ Excel'i: TARİH ve TOPLAM sütunları şart; SATICI · VKN · FİŞ NO · "
                                       "KDV %1 · KDV %10 · KDV %20 · MATRAH %20 gibi sütunlar da okunur (bir fişte birden çok KDV "
                                       "oranı). Yapay zekâ kullanılmaz."));
    arama = new AramaKutusu;
    arama->setPlaceholderText(QStringLiteral("ara: satıcı · belge no · hesap · tarih…"));
    arama->setClearButtonEnabled(true);
    // Wide enough for its hint; the row wraps instead of cutting it.
    arama->setMinimumWidth(arama->fontMetrics().horizontalAdvance(arama->placeholderText()) + 48);
    dugme_sil = dugme(QStringLiteral("Belgeyi Sil"),
                      QStringLiteral("İşaretli satırların (işaret yoksa seçili satırların) BELGELERİNİ siler; belge kopyası "
                                     "başka kayıt kullanmıyorsa o da gider."),
                      "tehlikeli");
    dugme_bos_sil = dugme(QStringLiteral("Boş Kayıtları Sil"),
                          QStringLiteral("Tutarı 0,00 okunan kayıtlar fişe girmez; bu düğme onları topluca siler."));
    // Hidden until _dugmeleri_tazele finds records with a zero amount.
    dugme_bos_sil->hide();
    ust_serit = new bicim::SaranDugmeler({dugme_ekle, dugme_excel, arama, dugme_sil, dugme_bos_sil}, nullptr, true, true);
    belge_dikey->addWidget(ust_serit);
}

// The filter chips and the marking buttons, a wrapping row.
void SekmeSerbest::_suzgec_seridini_kur(QVBoxLayout* belge_dikey) {
    QList<QWidget*> suzgecler;
    cipler = new QButtonGroup(this);
    // Exclusive, so checking one chip from code unchecks the previous one; the resets rely on that
    // and only check chip 0.
    cipler->setExclusive(true);
    // A chip's position in _CIPLER is also its button id. Chip 0 starts checked and is the one
    // goster and suzgecleri_temizle return to, and the tooltips below belong to positions 2 and 3,
    // so reordering the list means adjusting these numbers too.
    for (int i = 0; i < _CIPLER().size(); ++i) {
        auto* c = dugme(_CIPLER()[i].metin, {}, "cip");
        c->setCheckable(true);
        // _cip reads this key back from the checked button; the filter works with the key and not
        // with the visible text.
        c->setProperty("cip", _CIPLER()[i].anahtar);
        if (i == 0) c->setChecked(true);
        if (i == 2) c->setToolTip(QStringLiteral("Hesabı, KDV hesabı ya da karşı hesabı eksik olan satırlar (TURUNCU hücreler)."));
        if (i == 3) c->setToolTip(QStringLiteral("Tarihi, tutarı ya da KDV oranı okunamayan belgeler — çift tıklayıp düzeltin."));
        cipler->addButton(c, i);
        suzgecler << c;
    }
    suzgecler << bicim::soru_balonu(YARDIM);
    dugme_suzgec_temizle = dugme(QStringLiteral("Süzgeçleri Temizle"),
                                 QStringLiteral("Başlık süzgeçleri, çip ve arama kalkar — bütün liste görünür."), "kucuk");
    // Shown by _suzgeci_uygula only while a header filter, a chip or a search text is in force.
    dugme_suzgec_temizle->hide();
    dugme_gorunenler =
        dugme(QStringLiteral("Görünenleri İşaretle"), QStringLiteral("Süzgeçte görünen bütün satırları işaretler."), "kucuk");
    dugme_isaret_kaldir = dugme(QStringLiteral("İşaretleri Kaldır"), {}, "kucuk");
    dugme_isaret_kaldir->hide();
    dugme_tanimla = dugme(QStringLiteral("İşaretlileri Tanımla…"),
                          QStringLiteral("İşaretli satırların BİRLEŞİK muhasebe kaydını açar: satıra tıklayıp hesap seçin — yalnız "
                                         "bu belgelere, satıcılarının bütün belgelerine (özel tanım) ya da bütün belgelere (genel "
                                         "tanım)."),
                          "birincil");
    suzgecler << dugme_suzgec_temizle << dugme_gorunenler << dugme_isaret_kaldir << dugme_tanimla;
    suzgec_serit = new bicim::SaranDugmeler(suzgecler, nullptr, true, true);
    belge_dikey->addWidget(suzgec_serit);
}

// The documents table and the totals line under it.
void SekmeSerbest::_liste_tablosunu_kur(QVBoxLayout* belge_dikey) {
    model = new SerbestListeModeli(this);
    tablo = new bicim::YatayKaymayanGorunum;
    // The model is set before the column widths and the selection connections, because the header
    // has no sections to size and the view no selection model for these rows without it.
    tablo->setModel(model);
    tablo->verticalHeader()->hide();
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view must not reorder rows: row i of the table is taken as item i of model->satirlar()
    // by the filter, the marks and the selection. It also leaves header clicks free for the filter
    // menus.
    tablo->setSortingEnabled(false);
    tablo->setContextMenuPolicy(Qt::CustomContextMenu);
    tablo->setWordWrap(false);
    // sectionClicked is emitted only for clickable sections, and the header menus hang on that
    // signal.
    tablo->horizontalHeader()->setSectionsClickable(true);
    tablo->horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < SUTUN_SAYISI; ++c) tablo->setColumnWidth(c, _SUTUNLAR()[c].genislik);
    // The amount columns take the width their widest amount needs as drawn.
    bicim::tutar_sutunlari(tablo, {S_MATRAH, S_KDV, S_TOPLAM});
    bicim::esnek_sutun(tablo, S_SATICI, 130);
    bicim::bos_tablo_notu(tablo, {});
    belge_dikey->addWidget(tablo, 1);

    auto* bilgi_satiri = new QHBoxLayout;
    bilgi_satiri->setSpacing(10);
    toplam_etiketi = new bicim::EtiketDar;
    toplam_etiketi->setWordWrap(true);  // the totals wrap, never cut
    {
        // Height for width lets the layout give the label more lines when its width shrinks;
        // without it wrapped text could be cut at the bottom.
        QSizePolicy sp = toplam_etiketi->sizePolicy();
        sp.setHeightForWidth(true);
        toplam_etiketi->setSizePolicy(sp);
    }
    QFont kalin = toplam_etiketi->font();
    kalin.setBold(true);
    kalin.setPointSize(10);
    toplam_etiketi->setFont(kalin);
    // The ready count and the waiting-drafts sentence wrap in the room the totals leave: the
    // totals keep their one line (`_toplam_genisligi`).
    hazir_etiketi = new QLabel;
    hazir_etiketi->setObjectName(QStringLiteral("altbaslik"));
    hazir_etiketi->setWordWrap(true);
    hazir_etiketi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    {
        // With the Ignored policy the length of the sentence has no say in the row's width, so a
        // long note wraps and does not push the tab wider.
        QSizePolicy sp = hazir_etiketi->sizePolicy();
        sp.setHorizontalPolicy(QSizePolicy::Ignored);
        sp.setHeightForWidth(true);
        hazir_etiketi->setSizePolicy(sp);
    }
    hazir_etiketi->setMinimumWidth(0);
    // Fires only when the label holds a link, which means rich text; _dugmeleri_tazele switches
    // the format.
    connect(hazir_etiketi, &QLabel::linkActivated, this, [this] { _kurtarilanlari_kaydet(); });
    // Stretch 0 keeps the totals at the width set by _toplam_genisligi, and stretch 1 gives the
    // sentence whatever is left.
    bilgi_satiri->addWidget(toplam_etiketi, 0);
    bilgi_satiri->addWidget(hazir_etiketi, 1);
    belge_dikey->addLayout(bilgi_satiri);
}

// The definitions page, refreshed when it comes to the front after a change.
void SekmeSerbest::_tanim_sayfasini_ekle() {
    sayfa_tanimlar = SekmeSerbest_tanim_sayfasi(this);
    sayfa_tanimlar->setObjectName(QStringLiteral("sayfa_tanimlar"));
    ic_sekmeler->addTab(sayfa_tanimlar, QStringLiteral("TANIMLAR"));
    // The flag puts off the work: _tabloyu_doldur sets it on each refill, and the page is rebuilt
    // only when someone looks at it.
    connect(ic_sekmeler, &QTabWidget::currentChanged, this, [this](int i) {
        if (ic_sekmeler->widget(i) == sayfa_tanimlar && tanimlar_kirli) tanimlar_tazele();
    });
    // Index 1 holds because the documents page was added before this one; goster's refill likewise
    // writes its count to tab 0.
    ic_sekmeler->setTabToolTip(1, QStringLiteral("GENEL TANIMLAR (KDV oranına göre matrah ve karşı hesap) ve ÖZEL TANIMLAR "
                                                 "(koşul → hesap). Öncelik: elle › özel › genel."));
}

// The state line and the voucher buttons under the inner tabs.
void SekmeSerbest::_alt_seridi_kur(QVBoxLayout* dikey) {
    // Placed outside the inner tabs, so the state line and the voucher buttons stay in view on
    // both pages.
    durum = new QLabel;
    durum->setObjectName(QStringLiteral("durum"));
    durum->setWordWrap(true);
    dikey->addWidget(durum);

    dugme_uret = dugme(QStringLiteral("Fiş Oluştur"),
                       QStringLiteral("Hesapları tamamlanmış belgelerden Velon fiş dosyasını üretir — banka gibi aya bir fiş, fiş "
                                      "no eki -97. Hesabı eksik ya da sorunlu belgeler fişe girmez."));
    dugme_yeni = dugme(QStringLiteral("Yeni Serbest Fiş"),
                       QStringLiteral("Çalışma alanını yeni fişe hazırlar. Üretilmiş bir fiş varsa önce Geçmiş'e almayı önerir "
                                      "(geri alınabilir)."));
    dugme_yeni->setIcon(bicim::font_ikon(IKON_YENI, 11));
    dugme_gecmise_al = dugme(QStringLiteral("Kaydet ve Geçmişe Al"),
                             QStringLiteral("Üretilmiş fişe giren belgeleri Geçmiş'e bağlar; çalışma alanı temizlenir, sonraki "
                                            "belgeler yeni fişe girer. Geri alınabilir (Geçmiş penceresi)."));
    dugme_gecmis = dugme(QStringLiteral("Geçmiş"), {});
    dugme_gecmis->setIcon(bicim::font_ikon(IKON_GECMIS, 11));
    alt_serit = new bicim::SaranDugmeler({dugme_uret, dugme_yeni, dugme_gecmise_al, dugme_gecmis}, nullptr, true, true);
    dikey->addWidget(alt_serit);
}

// What the list, its filters and the buttons do.
void SekmeSerbest::_liste_baglantilari_kur() {
    // The guard lets code clear the box without a filter pass of its own; the code that raises it
    // runs one pass afterwards.
    connect(arama, &QLineEdit::textChanged, this, [this] {
        if (!arama_susuyor_) _suzgeci_uygula();
    });
    // idClicked comes from a user's click, not from setChecked, so code that changes the chip has
    // to apply the filter itself.
    connect(cipler, &QButtonGroup::idClicked, this, [this] { _suzgeci_uygula(); });
    connect(dugme_suzgec_temizle, &QPushButton::clicked, this, &SekmeSerbest::suzgecleri_temizle);
    connect(dugme_gorunenler, &QPushButton::clicked, this, [this] { isaret_uygula(QStringLiteral("hepsi")); });
    connect(dugme_isaret_kaldir, &QPushButton::clicked, this, [this] { isaret_uygula(QStringLiteral("hicbiri")); });
    connect(tablo->horizontalHeader(), &QHeaderView::sectionClicked, this, &SekmeSerbest::_baslik_tiklandi);
    connect(model, &SerbestListeModeli::isaret_degisti, this, &SekmeSerbest::_dugmeleri_tazele);
    connect(tablo->selectionModel(), &QItemSelectionModel::selectionChanged, this, &SekmeSerbest::_dugmeleri_tazele);
    // The selection signal is connected again after each reset in case the view has a different
    // selection model by then. UniqueConnection refuses the second connection when it is still the
    // same one, so a selection change does not run the refresh several times.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        connect(tablo->selectionModel(), &QItemSelectionModel::selectionChanged, this, &SekmeSerbest::_dugmeleri_tazele,
                Qt::UniqueConnection);
    });
    connect(dugme_tanimla, &QPushButton::clicked, this, &SekmeSerbest::toplu_tanimla);
    connect(tablo, &QTableView::doubleClicked, this, &SekmeSerbest::_cift_tik);
    // The point arrives in viewport coordinates, hence the viewport's mapToGlobal; mapping from
    // the table itself would be off by the header's height. No menu is opened where _menu gives
    // null.
    connect(tablo, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (QMenu* menu = _menu(p)) menu->popup(tablo->viewport()->mapToGlobal(p));
    });
    connect(dugme_gecmis, &QPushButton::clicked, this, &SekmeSerbest::_gecmis_tiklandi);
    connect(dugme_gecmise_al, &QPushButton::clicked, this, &SekmeSerbest::_gecmise_tiklandi);
    connect(dugme_yeni, &QPushButton::clicked, this, &SekmeSerbest::_yeni_baslat);
    connect(dugme_ekle, &QPushButton::clicked, this, [this] { _belge_ekle(false); });
    connect(dugme_excel, &QPushButton::clicked, this, [this] { _belge_ekle(true); });
    // The targets are worked out at the moment of the click, from the marks or else the selection.
    connect(dugme_sil, &QPushButton::clicked, this, [this] { _kayitlari_sil(_hedef_belgeler()); });
    // The numbers are read again at the click, since the count on the button may be older than the
    // records. A failed read leaves an empty list.
    connect(dugme_bos_sil, &QPushButton::clicked, this, [this] {
        if (!firma) return;
        QList<int> nolar;
        try {
            nolar = sa::bos_kayit_nolari(firma->ad);
        } catch (...) {
            nolar.clear();
        }
        _kayitlari_sil(nolar);
    });
    // The tab does not produce the voucher itself; it only asks for it by signal, with the
    // company's name.
    connect(dugme_uret, &QPushButton::clicked, this, [this] {
        if (firma) Q_EMIT uretim_istendi(firma->ad);
    });
}

// ---- Company and refill ----

void SekmeSerbest::goster(const cekirdek::firma::Firma& f) { goster(std::optional<cekirdek::firma::Firma>(f)); }

// Shows a company, or empties the tab when there is none. A call with the same company is a plain
// refresh that keeps marks, filters and the last result; a different name starts clean.
void SekmeSerbest::goster(const std::optional<cekirdek::firma::Firma>& f) {
    // Kept before the member is overwritten below, since the comparison further down needs the old
    // name.
    const QString onceki = onceki_firma_;
    // The cached options depend on the company and on the time of its account plan, so loading a
    // newer plan for the same company drops them too. A missing plan time counts as an empty
    // QDateTime.
    const QPair<QString, QDateTime> secenek_anahtari{f ? f->ad : QString(),
                                                    f && f->plan_zamani() ? *f->plan_zamani() : QDateTime()};
    if (secenek_anahtari != secenek_anahtari_) {
        secenekler_.reset();
        secenek_anahtari_ = secenek_anahtari;
    }
    firma = f;
    onceki_firma_ = f ? f->ad : QString();
    // Without a company only the rows and marks are cleared. The remembered name is now empty, so
    // the next company counts as a change and the search, chip and header filters are reset then.
    if (!f) {
        model->isaretler.clear();
        model->doldur({});
        bicim::bos_tablo_notu(tablo, {});
        uyari->hide();
        tanimlar_kirli = true;
        _suzgeci_uygula();
        return;
    }
    // Marks are keyed by record numbers, and the same number can occur in another company, so they
    // must not survive the switch.
    if (f->ad != onceki) {
        model->isaretler.clear();
        sonuc.reset();
        son_sonuc = QVariant();
        // Clearing the box would otherwise filter the previous company's rows, which are still in
        // the model; _tabloyu_doldur applies the filters once to the new ones.
        arama_susuyor_ = true;
        arama->clear();
        arama_susuyor_ = false;
        durum->clear();
        cipler->button(0)->setChecked(true);
        baslik_suzgec.clear();
    }
    uyari->setVisible(f->plan_yolu.isEmpty());
    _tabloyu_doldur();
}

// Reads the rows anew, fills the model, reapplies the filters and updates the tab's count. Marks
// and filters are left to the caller, so a refill after an edit keeps them. A failed read gives an
// empty list.
void SekmeSerbest::_tabloyu_doldur() {
    // The flag spans both the model reset and the filter pass, and is lowered only when the two
    // are done.
    model->dolduruluyor = true;
    QList<sa::ListeSatiri> satirlar;
    if (firma) {
        try {
            satirlar = sa::liste_satirlari(firma->ad);
        } catch (...) {
            satirlar.clear();
        }
    }
    model->doldur(satirlar);
    bicim::bos_tablo_notu(tablo, firma ? BOS_NOT : QString());
    // Has to follow the refill: hiding goes by row number, and the same number may now stand for
    // another record.
    _suzgeci_uygula();
    model->dolduruluyor = false;
    // A document can take several rows, so the numbers are counted through a set: rows numbered 7,
    // 7 and 8 show as "BELGELER (2)".
    QSet<int> belgeler;
    for (const sa::ListeSatiri& s : satirlar) belgeler.insert(s.no);
    ic_sekmeler->setTabText(0, belgeler.isEmpty() ? QStringLiteral("BELGELER")
                                                  : QStringLiteral("BELGELER (%1)").arg(belgeler.size()));
    // The definitions are marked stale in any case, and rebuilt at once only if their page is in
    // front; otherwise the tab change does it.
    tanimlar_kirli = true;
    if (ic_sekmeler->currentWidget() == sayfa_tanimlar) tanimlar_tazele();
}

// With no chip checked the key is empty, which _suzgeci_uygula takes as no chip in force.
QString SekmeSerbest::_cip() const {
    const auto* d = cipler->checkedButton();
    return d ? d->property("cip").toString() : QString();
}

bool SekmeSerbest::gorunur_mu(int satir) const { return !tablo->isRowHidden(satir); }

// The single place where header filters, chip and search text meet. It hides rows without touching
// the model, then brings the totals, header, clear button and button states in line, so a change
// to one of the filters needs only this call.
void SekmeSerbest::_suzgeci_uygula() {
    const QString cip = _cip();
    const QString anahtar = bicim_arama(arama->text());
    const QList<sa::ListeSatiri>& satirlar = model->satirlar();
    QList<bool> gorunur;
    gorunur.reserve(satirlar.size());
    // Repainting is held back during the loop, so a long list is redrawn once and not row by row.
    tablo->setUpdatesEnabled(false);
    for (int i = 0; i < satirlar.size(); ++i) {
        const bool g = _satir_uyar(satirlar[i], baslik_suzgec, cip, anahtar);
        gorunur << g;
        // Hidden equal to wanted-visible means the state is wrong, and only then is the row
        // touched: a hidden row that should show, or a shown row that should hide.
        if (tablo->isRowHidden(i) == g) tablo->setRowHidden(i, !g);
    }
    tablo->setUpdatesEnabled(true);
    // gorunur runs parallel to satirlar, one flag a row, so the totals can follow what is visible.
    toplam_etiketi->setText(toplam_metni(satirlar, gorunur));
    // The width is measured from the text, so it is set after the text.
    _toplam_genisligi();
    _basliklari_yaz();
    // A search of blanks alone does not count as a filter here.
    dugme_suzgec_temizle->setVisible(!baslik_suzgec.isEmpty() || !cip.isEmpty() || !arama->text().trimmed().isEmpty());
    _dugmeleri_tazele();
}

// Gives the totals the width of their one line, but never more than the tab can spare. At a tab
// width of 1000 the room is 1000 - 160 - 40 = 800: a line of 620 gets 620, a line of 900 gets 800
// and wraps. On a tab narrower than 200 the room is negative and the width becomes 0.
void SekmeSerbest::_toplam_genisligi() {
    constexpr int CUMLE_EN_AZ = 160;  // the sentence beside the totals: a few words a line
    const int satir = toplam_etiketi->fontMetrics().horizontalAdvance(toplam_etiketi->tamMetin()) +
                      toplam_etiketi->contentsMargins().left() + toplam_etiketi->contentsMargins().right() + 2;
    const int oda = width() - CUMLE_EN_AZ - 40;
    const int en = std::max(0, std::min(satir, oda));
    // Its width is a fixed one the row lays out: a label free to shrink (no width of its own
    // to ask for) would be given none, the sentence then drawn over it from the row's start.
    if (QSizePolicy sp = toplam_etiketi->sizePolicy(); sp.horizontalPolicy() != QSizePolicy::Fixed) {
        sp.setHorizontalPolicy(QSizePolicy::Fixed);
        toplam_etiketi->setSizePolicy(sp);
    }
    // setFixedWidth sets the minimum and the maximum, so both are compared. Skipping an unchanged
    // width spares a new layout on each resize step.
    if (toplam_etiketi->minimumWidth() != en || toplam_etiketi->maximumWidth() != en) toplam_etiketi->setFixedWidth(en);
}

// The room for the totals depends on the tab's own width, so it is worked out again after each
// resize.
void SekmeSerbest::resizeEvent(QResizeEvent* olay) {
    QWidget::resizeEvent(olay);
    _toplam_genisligi();
}

// Hands the model the columns that have a filter, then emits the change signal on its behalf,
// because the header repaints its titles only when told to.
void SekmeSerbest::_basliklari_yaz() {
    const QList<int> k = baslik_suzgec.keys();
    model->suzgecli = QSet<int>(k.begin(), k.end());
    Q_EMIT model->headerDataChanged(Qt::Horizontal, 0, SUTUN_SAYISI - 1);
}

// Switches a button between the primary look and the plain one by its object name. A new name does
// not restyle a widget by itself, hence the repolish, and an unchanged name returns early to avoid
// that cost on each refresh. The add button's icon is drawn in a fixed colour, so it is made anew
// to suit the background.
void SekmeSerbest::_birincil_yap(QPushButton* d, bool birincil) {
    const QString ad = birincil ? QStringLiteral("birincil") : QString();
    if (d->objectName() == ad) return;
    d->setObjectName(ad);
    bicim::yeniden_cila(d);
    if (d == dugme_ekle) d->setIcon(bicim::font_ikon(IKON_EKLE, 11, birincil ? QColor(Qt::white) : QColor(bicim::VURGU)));
}

// The user's decision on a damaged file of waiting drafts: what was read of it is stored.
void SekmeSerbest::_kurtarilanlari_kaydet() {
    if (!firma) return;
    // Answering no leaves the damaged file and the list as they are.
    if (!bekleyen_kurtarma::sor(this, QStringLiteral("Bekleyen belgeler"), bekleyen_kurtarma::BELGE_SORUSU)) return;
    try {
        sa::bozuk_bekleyenleri_kaydet(firma->ad);
    } catch (...) {
        modal::bildir(this, QMessageBox::Warning, QStringLiteral("Bekleyen belgeler"), cekirdek::hata_metni::kullanici_cumlesi());
    }
    // Runs after an error as well, so the list shows whatever did get stored.
    _tabloyu_doldur();
    _dugmeleri_tazele();
}

// Gathers the facts into g, lets _dugme_durumu decide, then writes the outcome to the widgets. It
// runs after each filter pass, mark or selection change. Each group of reads has its own try, so
// one that fails falls back to zero or false and the others keep their values.
void SekmeSerbest::_dugmeleri_tazele() {
    DugmeGirdisi g;
    g.satirlar = model->satirlar();
    g.isaretli = int(model->isaretler.size());
    // Counted by the same method the delete button uses, so the number it is based on matches what
    // a click would target.
    g.hedef_belge = int(_hedef_belgeler().size());
    g.plan = firma && !firma->plan_yolu.isEmpty();
    g.canli = sonuc.has_value();
    if (firma) {
        try {
            g.gecmis = int(sa::gecmis_listesi(firma->ad).size());
        } catch (...) {
            g.gecmis = 0;
        }
        try {
            g.bekleyen = !sa::uretim_bekliyor(firma->ad).empty();
        } catch (...) {
            g.bekleyen = false;
        }
        try {
            // Drafts that waited beside a held pool go in once it is free, never waiting for
            // another program's lock; the note says only what still waits and why.
            const sa::BeklemeDurumu b = sa::bekleme_durumu(firma->ad, true);
            // The refill is put off to the event loop because this method is itself called from
            // _tabloyu_doldur through _suzgeci_uygula; calling it directly would refill the model
            // in the middle of a refill.
            if (b.kaydedilen > 0) QTimer::singleShot(0, this, [this] { _tabloyu_doldur(); });
            g.taslak = b.bekleyen;
            g.taslak_bozuk = b.bozuk;
            g.taslak_nedeni = b.neden;
        } catch (...) {
            g.taslak = 0;
        }
        try {
            // The two counts share one try, so a failure in the second also discards the first and
            // both become 0.
            g.aktif = int(sa::aktif_kayitlar(firma->ad).size());
            g.bos = int(sa::bos_kayit_nolari(firma->ad).size());
        } catch (...) {
            g.aktif = g.bos = 0;
        }
    }
    const DugmeDurumlari d = _dugme_durumu(g);
    dugme_uret->setEnabled(d.uret_etkin);
    _birincil_yap(dugme_uret, d.uret_birincil);
    _birincil_yap(dugme_ekle, d.ekle_birincil);
    dugme_tanimla->setText(d.tanimla_metni);
    dugme_tanimla->setEnabled(d.tanimla_etkin);
    dugme_isaret_kaldir->setVisible(d.kaldir_gorunur);
    dugme_sil->setText(d.sil_metni);
    dugme_sil->setEnabled(d.sil_etkin);
    dugme_bos_sil->setVisible(d.bos_gorunur);
    dugme_bos_sil->setText(d.bos_metni);
    dugme_gecmis->setText(d.gecmis_metni);
    dugme_gecmise_al->setEnabled(d.gecmise_al_etkin);
    dugme_yeni->setEnabled(d.yeni_etkin);
    // Only the damaged-drafts note carries a link (the user's decision).
    hazir_etiketi->setTextFormat(g.taslak_bozuk ? Qt::RichText : Qt::PlainText);
    hazir_etiketi->setText(d.hazir_metni);
    // The bottom row is placed again on each call; the two rows above the list go through
    // _seritleri_diz, which skips needless placements.
    alt_serit->yeniden_diz();
    _seritleri_diz();
}

void SekmeSerbest::_seritleri_diz() {
    // The two rows above the list are placed again only when a button came, went or changed
    // its text (a placement takes the search box's focus, restored here).
    const auto imza = [](const bicim::SaranDugmeler* s) {
        QString m;
        for (const QWidget* w : s->dugmeler()) {
            m += w->isHidden() ? u'-' : u'+';
            if (auto* b = qobject_cast<const QAbstractButton*>(w)) m += b->text();
            m += u'\x1f';
        }
        return m;
    };
    const bool odak = arama->hasFocus();
    // Each row is paired with a pointer to its stored signature, so the assignment in the loop
    // reaches the member and the next call compares against it.
    for (auto [serit, son] : {std::pair{ust_serit, &ust_imza_}, std::pair{suzgec_serit, &suzgec_imza_}}) {
        const QString yeni = imza(serit);
        if (yeni == *son) continue;
        *son = yeni;
        serit->yeniden_diz();
    }
    // Focus is given back only if the box had it before, so a refresh never pulls the cursor away
    // from another widget.
    if (odak && !arama->hasFocus()) arama->setFocus();
}

// ---- Header filters ----

parca_baslik_suzgec::SuzgecMenusu* SekmeSerbest::baslik_menusu(int sutun) {
    namespace pbs = parca_baslik_suzgec;
    // The mark column has its own menu, and an empty list has no values to offer; the caller opens
    // nothing on null.
    if (sutun <= S_ISARET || sutun >= SUTUN_SAYISI || model->satirlar().isEmpty()) return nullptr;
    // Counted over every row, hidden ones included.
    QMap<QString, int> sayac;
    // operator[] starts a new value at 0, so three rows with the same value end with a count of 3.
    for (const sa::ListeSatiri& s : model->satirlar()) ++sayac[suzgec_degeri(s, sutun)];
    pbs::Secenekler secenek;
    secenek.sirali = deger_sirasi(sutun, sayac.keys());
    bool renkli = false;
    // Stops at the first value that has a colour; the colour function and its hint are set only
    // when there is at least one.
    for (auto it = sayac.cbegin(); it != sayac.cend() && !renkli; ++it) renkli = menu_rengi(sutun, it.key()).has_value();
    if (renkli) {
        // The column is captured by value, since the menu calls this after the method has
        // returned.
        secenek.zemin = [sutun](const QString& deger) { return menu_rengi(sutun, deger); };
        secenek.ipucu = QStringLiteral("Turuncu = eksik ('?') · yeşil = tanımlı / hazır");
    }
    if (hatali_sutun(sutun)) {
        QStringList hatalilar;
        for (auto it = sayac.cbegin(); it != sayac.cend(); ++it)
            if (hatali_deger(sutun, it.key())) hatalilar << it.key();
        secenek.hatalilar = hatalilar;
        secenek.hatali_metni = QStringLiteral("Hatalıları");
    }
    // nullopt means the column has no filter, which is different from a filter whose set happens
    // to be empty.
    const pbs::Secim mevcut = baslik_suzgec.contains(sutun) ? pbs::Secim(baslik_suzgec.value(sutun)) : std::nullopt;
    pbs::SuzgecMenusu* m = pbs::suzgec_menusu(
        this, _SUTUNLAR()[sutun].baslik, sayac, mevcut,
        [this, sutun](const pbs::Secim& secim) { baslik_suzgec_uygula(sutun, secim); }, secenek);
    m->menu->setObjectName(QStringLiteral("baslik_menusu"));
    // The menu is built anew for each click, so it deletes itself on closing and would otherwise
    // pile up as a child of the tab.
    m->menu->setAttribute(Qt::WA_DeleteOnClose);
    return m;
}

// Sets one column's filter and leaves the others alone. No value removes the column's entry, while
// an empty set is stored and still counts as a filter.
void SekmeSerbest::baslik_suzgec_uygula(int sutun, const std::optional<QSet<QString>>& degerler) {
    if (degerler) baslik_suzgec.insert(sutun, *degerler);
    else baslik_suzgec.remove(sutun);
    _suzgeci_uygula();
}

// Resets header filters, chip and search together. The search box is silenced and the chip set
// from code, so the list is filtered once at the end and not after each step.
void SekmeSerbest::suzgecleri_temizle() {
    baslik_suzgec.clear();
    cipler->button(0)->setChecked(true);
    arama_susuyor_ = true;
    arama->clear();
    arama_susuyor_ = false;
    _suzgeci_uygula();
}

// Opens the mark menu or the value menu under the clicked header, by popup, which returns without
// waiting for a choice.
void SekmeSerbest::_baslik_tiklandi(int sutun) {
    QMenu* menu = nullptr;
    if (sutun == S_ISARET) menu = isaret_menusu();
    else if (parca_baslik_suzgec::SuzgecMenusu* m = baslik_menusu(sutun)) menu = m->menu;
    if (!menu) return;
    QHeaderView* b = tablo->horizontalHeader();
    // A column partly scrolled off to the left has a negative position, such as -40; the menu then
    // starts at the header's left edge.
    const int x = std::max(0, b->sectionViewportPosition(sutun));
    menu->popup(b->mapToGlobal(QPoint(x, b->height())));
}

// ---- Marks and targets ----

QMenu* SekmeSerbest::isaret_menusu() {
    // Each count follows the rule its action applies in isaret_uygula: the marking ones count
    // visible rows only, while unmarking the faulty ones also covers hidden rows.
    int gorunen = 0, hatali_gorunen = 0, hatali_isaretli = 0;
    for (int i = 0; i < model->satirlar().size(); ++i) {
        const sa::ListeSatiri& s = model->satir(i);
        const bool g = gorunur_mu(i);
        if (g) ++gorunen;
        if (g && !s.hazir()) ++hatali_gorunen;
        if (!s.hazir() && model->isaretler.contains(SerbestListeModeli::anahtar(s))) ++hatali_isaretli;
    }
    const int isaretli = int(model->isaretler.size());
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("isaret_menusu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // An action with a count of 0 is disabled. The mode is captured by value because the action
    // fires after this method has ended, and it is also kept as the action's data.
    const auto ekle = [&](const QString& metin, int sayi, const QString& kip) {
        QAction* a = menu->addAction(metin.arg(sayi));
        a->setEnabled(sayi > 0);
        a->setData(kip);
        connect(a, &QAction::triggered, this, [this, kip] { isaret_uygula(kip); });
    };
    ekle(QStringLiteral("Görünenlerin Tümünü İşaretle (%1)"), gorunen, QStringLiteral("hepsi"));
    ekle(QStringLiteral("Tüm İşaretleri Kaldır (%1)"), isaretli, QStringLiteral("hicbiri"));
    menu->addSeparator();
    ekle(QStringLiteral("Hatalıları İşaretle — '?' olanlar (%1)"), hatali_gorunen, QStringLiteral("hatali"));
    ekle(QStringLiteral("Hatalıların İşaretini Kaldır (%1)"), hatali_isaretli, QStringLiteral("hatali_kaldir"));
    return menu;
}

// Applies one of four modes to the marks. "hepsi" and "hatali" add to the existing marks and touch
// visible rows only; "hatali_kaldir" takes the mark off rows that are not ready, hidden or not. A
// mode that matches none leaves the marks unchanged.
void SekmeSerbest::isaret_uygula(const QString& kip) {
    for (int i = 0; i < model->satirlar().size(); ++i) {
        const sa::ListeSatiri& s = model->satir(i);
        const Anahtar a = SerbestListeModeli::anahtar(s);
        if (kip == QLatin1String("hepsi") && gorunur_mu(i)) model->isaretler.insert(a);
        else if (kip == QLatin1String("hatali") && gorunur_mu(i) && !s.hazir()) model->isaretler.insert(a);
        else if (kip == QLatin1String("hatali_kaldir") && !s.hazir()) model->isaretler.remove(a);
    }
    // Clears the set as a whole and not row by row, so marks whose rows are no longer in the list
    // go too.
    if (kip == QLatin1String("hicbiri")) model->isaretler.clear();
    model->isaretleri_yaz();
    _dugmeleri_tazele();
}

// Walks the rows and not the set, so the result comes in list order and holds only marks that
// still have a row.
QList<Anahtar> SekmeSerbest::isaretli_hedefler() const {
    QList<Anahtar> l;
    for (const sa::ListeSatiri& s : model->satirlar())
        if (model->isaretler.contains(SerbestListeModeli::anahtar(s))) l << SerbestListeModeli::anahtar(s);
    return l;
}

// Rows hidden by a filter can stay selected, so they are left out here: an action must not reach a
// row the user cannot see. The selection gives no fixed order, hence the sort by row.
QList<sa::ListeSatiri> SekmeSerbest::_secili_satirlar() const {
    QList<int> satirlar;
    for (const QModelIndex& i : tablo->selectionModel()->selectedRows())
        if (gorunur_mu(i.row())) satirlar << i.row();
    std::sort(satirlar.begin(), satirlar.end());
    QList<sa::ListeSatiri> l;
    for (int r : satirlar) l << model->satir(r);
    return l;
}

// Marks win over the selection, which counts only when nothing is marked. Marks on hidden rows are
// included. Several rows of one document collapse into its number: marks on 7, 7 and 9 give 7 and
// 9, in ascending order.
QList<int> SekmeSerbest::_hedef_belgeler() const {
    QSet<int> nolar;
    if (!model->isaretler.isEmpty()) {
        for (const Anahtar& a : model->isaretler) nolar.insert(a.first);
    } else {
        for (const sa::ListeSatiri& s : _secili_satirlar()) nolar.insert(s.no);
    }
    // Number 0 is not taken as a document, so it never becomes a target.
    nolar.remove(0);
    QList<int> l(nolar.begin(), nolar.end());
    std::sort(l.begin(), l.end());
    return l;
}

// ---- Results, history and drops (the work cycle builds on these) ----

void SekmeSerbest::_gecmis_tiklandi() {
    if (!firma) return;
    diyalog_serbest_gecmis::SerbestGecmisDiyalogu d(firma->ad, this);
    modal::ac(d);
    // Looking through the history without changing it costs no refill and sends no signal.
    if (!d.degisti) return;
    _tabloyu_doldur();
    Q_EMIT degisti();
}

} // namespace arayuz::sekme_serbest
