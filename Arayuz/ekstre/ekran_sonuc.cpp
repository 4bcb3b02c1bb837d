#include "Arayuz/ekstre/ekran_sonuc.h"

#include "Altyapi/sistem.h"
#include "Arayuz/ortak/saran_sutun.h"
#include "Arayuz/ortak/sekme_sigdirici.h"
#include "Cekirdek/firma/firma_tazelik.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace arayuz::ekran_sonuc {

namespace {

namespace b = arayuz::bicim;
namespace fm = cekirdek::firma;

// The detail choice in the application's own Qt settings store.
const QString AYRINTI_ANAHTARI = QStringLiteral("pencere/panel_ayrinti");

std::unique_ptr<QSettings> ayar_deposu() {
    return std::make_unique<QSettings>(altyapi::qt_ayar_bicimi(), QSettings::UserScope,
                                       QCoreApplication::organizationName(), QCoreApplication::applicationName());
}

// A word-wrapping label that adds nothing to the window's minimum width.
void sarar_ve_daralir(QLabel* e) {
    e->setWordWrap(true);
    QSizePolicy p(QSizePolicy::Ignored, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    e->setSizePolicy(p);
    e->setMinimumWidth(0);
}

// A page of the tab widget with its vertical layout.
QWidget* sayfa(QWidget* ust, QVBoxLayout** yerlesim) {
    auto* s = new QWidget(ust);
    auto* d = new QVBoxLayout(s);
    d->setContentsMargins(8, 8, 8, 8);
    d->setSpacing(8);
    if (yerlesim) *yerlesim = d;
    return s;
}

QTreeWidget* agac(const QStringList& basliklar, int ilk_sutun, QWidget* ust) {
    auto* a = new QTreeWidget(ust);
    a->setHeaderLabels(basliklar);
    a->setColumnWidth(0, ilk_sutun);
    a->setAlternatingRowColors(true);
    b::kaydirmali_daralt({a});
    return a;
}

struct SekmeTanimi {
    const char* baslik;
    char32_t glif;
    const char* ipucu;
};

const SekmeTanimi SEKMELER[] = {
    {"Ekstre", 0xE8FD, "Ekstrenin tamamı — hesap kararı, kural yazma, süzgeç. Asıl çalışma alanı."},
    {"Hesap Özeti", 0xE9F9,
     "Fişin hesap dağılımı. Koda ya da ada ÇİFT TIK: o kalemin hareketleri pencerede açılır."},
    {"Kurallar", 0xF0E3, "Bu hesabın kural listesi — ekle · düzenle · sırala · sil. İLK eşleşen kural kazanır."},
    {"Denetim", 0xE721,
     "30'dan fazla otomatik kontrol + Gözden Geçirme: ekstre baştan okunup fiş satır satır doğrulanır."},
    {"Mutabakat", 0xE8AB, "Velon muavini ↔ banka ekstresi. Fişler Velon'a yüklendikten SONRA yapılan iş."},
    {"Özet", 0xEA37,
     "Kısa üretim özeti: fişler, denge, geçici hesaba düşenler, kural getirisi, YZ incelemesi."},
};

// The panel's property for its host: the statement table's height beyond its rows (see `_yer_ac`).
constexpr char YER_PAYI[] = "yer_payi";

const QString SEKME_EKSTRE = QStringLiteral("Ekstre");
const QString SEKME_MUTABAKAT = QStringLiteral("Mutabakat");

// The voucher card's numbers below its count: as many whole numbers as two lines of the card's
// width hold, then how many more ("+9 fiş daha"); none is cut, the tooltip has them all.
class FisNolari : public QLabel {
public:
    static constexpr int SATIR = 2;
    FisNolari(const QStringList& nolar, QWidget* ust) : QLabel(ust), nolar_(nolar) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setToolTip(nolar.join(QStringLiteral(", ")));
        yaz(300);
    }

protected:
    void resizeEvent(QResizeEvent* olay) override {
        QLabel::resizeEvent(olay);
        yaz(contentsRect().width());
    }

private:
    void yaz(int en) {
        if (en <= 0) return;
        const QFontMetrics fm = fontMetrics();
        const int sinir = SATIR * fm.lineSpacing();
        QString metin;
        for (int i = 1; i <= int(nolar_.size()); ++i) {
            QString aday = nolar_.mid(0, i).join(QStringLiteral(", "));
            if (i < nolar_.size()) aday += QStringLiteral(", +%1 fiş daha").arg(nolar_.size() - i);
            if (!metin.isEmpty() && fm.boundingRect(QRect(0, 0, en, 100000), Qt::TextWordWrap, aday).height() > sinir) break;
            metin = aday;
        }
        if (text() != metin) setText(metin);
    }
    QStringList nolar_;
};

} // namespace

// ---- Shared widgets ----

QFrame* _kart(const QString& baslik, const QString& deger, const QColor& renk, QWidget* ust) {
    auto* k = new QFrame(ust);
    k->setObjectName(QStringLiteral("kart"));
    QSizePolicy p = k->sizePolicy();
    p.setHorizontalPolicy(QSizePolicy::Ignored);
    k->setSizePolicy(p);
    k->setMinimumWidth(0);
    auto* d = new QVBoxLayout(k);
    d->setContentsMargins(12, 8, 12, 8);
    d->setSpacing(2);
    auto* b_ = new b::EtiketDar(baslik, k);
    b_->setObjectName(QStringLiteral("kartBaslik"));
    d->addWidget(b_);
    auto* v = new b::EtiketDar(deger, k);
    v->setObjectName(QStringLiteral("kartDeger"));
    v->setFont(b::kalin(13));
    QString stil = QStringLiteral("font-weight: bold; font-size: 13pt;");
    if (renk.isValid()) stil += QStringLiteral(" color: %1;").arg(renk.name());
    v->setStyleSheet(stil);
    d->addWidget(v);
    return k;
}

b::EtiketDar* _kart_degeri(QWidget* kart) {
    return kart ? kart->findChild<b::EtiketDar*>(QStringLiteral("kartDeger")) : nullptr;
}

QTableWidgetItem* _oge(const QString& metin, bool sag, bool kod, const QColor& renk, const QVariant& sirala) {
    auto* o = new QTableWidgetItem(metin);
    if (sag) o->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (kod) o->setFont(b::kod_yazitipi());
    if (renk.isValid()) o->setForeground(renk);
    if (sirala.isValid()) o->setData(Qt::UserRole, sirala);
    return o;
}

QTableWidget* _tablo(const QStringList& basliklar, const QList<int>& sayisal, QWidget* ust) {
    auto* t = new QTableWidget(0, int(basliklar.size()), ust);
    t->setHorizontalHeaderLabels(basliklar);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAlternatingRowColors(true);
    t->setSortingEnabled(true);
    QVariantList s;
    for (int i : sayisal) s << i;
    t->setProperty("sayisal", s);
    b::kaydirmali_daralt({t});
    return t;
}

void _kutu_daralt(QComboBox* kutu, int harf) {
    if (!kutu) return;
    kutu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    kutu->setMinimumContentsLength(harf);
    // The open list keeps the width of its longest entry.
    QAbstractItemView* liste = kutu->view();
    liste->setTextElideMode(Qt::ElideNone);
    auto genislet = [liste] { liste->setMinimumWidth(liste->sizeHintForColumn(0) + 8); };
    genislet();
    QAbstractItemModel* m = kutu->model();
    QObject::connect(m, &QAbstractItemModel::rowsInserted, liste, genislet);
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, liste, genislet);
    QObject::connect(m, &QAbstractItemModel::modelReset, liste, genislet);
    QObject::connect(m, &QAbstractItemModel::dataChanged, liste, genislet);
}

_KartOzeti::_KartOzeti(QWidget* ust, const QString& ayrac, int en_az) : QLabel(ust), ayrac_(ayrac), en_az_(en_az) {
    setTextFormat(Qt::PlainText);
    sarar_ve_daralir(this);
}

void _KartOzeti::setText(const QString& metin) {
    tam_ = metin;
    setToolTip(metin);
    yaz();
}

void _KartOzeti::katla(bool katli) {
    if (katli_ == katli) return;
    katli_ = katli;
    yaz();
}

void _KartOzeti::resizeEvent(QResizeEvent* olay) {
    QLabel::resizeEvent(olay);
    if (katli_) yaz();
}

int _KartOzeti::metin_yeri() const {
    // Framed (a style sheet's padding) the label keeps an indent of one "x" as its size hint
    // counts it.
    const int girinti = indent() >= 0 ? indent() : frameWidth() > 0 ? fontMetrics().horizontalAdvance(u'x') - 2 * margin() : 0;
    return contentsRect().width() - 2 * margin() - std::max(0, girinti);
}

int _KartOzeti::katli_en_az() const {
    const QStringList parcalar = tam_.split(ayrac_);
    const QString kalan = ayrac_.trimmed().isEmpty() ? QStringLiteral("…") : ayrac_ + QStringLiteral("…");
    const QString metin = parcalar.size() > en_az_ ? parcalar.mid(0, en_az_).join(ayrac_) + kalan : tam_;
    return fontMetrics().horizontalAdvance(metin) + (width() - metin_yeri());
}

void _KartOzeti::yaz() {
    const QStringList parcalar = tam_.split(ayrac_);
    // Between words "…" follows the last one shown; between parts it stands as a part.
    const QString kalan = ayrac_.trimmed().isEmpty() ? QStringLiteral("…") : ayrac_ + QStringLiteral("…");
    QString metin;
    bool sarar = true;
    if (katli_ && parcalar.size() > en_az_) {
        // The most leading parts whose line fits the room for text, as they read in the tooltip.
        const QFontMetrics fm = fontMetrics();
        const int yer = metin_yeri();
        for (qsizetype n = parcalar.size(); n >= en_az_ && sarar; --n) {
            metin = parcalar.mid(0, n).join(ayrac_);
            if (n < parcalar.size()) metin += kalan;
            sarar = fm.horizontalAdvance(metin) > yer;
        }
    }
    if (sarar) {
        // Inside a part the blanks do not break. Folded, only the first parts wrap (the rest is
        // in the tooltip): the band stays as low as its amounts allow.
        const bool kisa = katli_ && parcalar.size() > en_az_;
        if (kisa) {
            // The first parts as they read in the tooltip; an amount holds no blank to break at.
            metin = parcalar.mid(0, en_az_).join(ayrac_) + kalan;
        } else {
            QStringList bolunmez = parcalar;
            for (QString& p : bolunmez) p.replace(u' ', QChar(0x00A0));
            metin = bolunmez.join(ayrac_);
        }
    }
    if (wordWrap() != sarar) setWordWrap(sarar);
    if (QLabel::text() != metin) QLabel::setText(metin);
}

_DurumEtiketi::_DurumEtiketi(const QString& metin, QWidget* ust) : _KartOzeti(ust, QStringLiteral(" "), 1) {
    _KartOzeti::setText(metin);
    uygula();
}

void _DurumEtiketi::setText(const QString& metin) {
    _KartOzeti::setText(metin);
    uygula();
}

void _DurumEtiketi::dolgu_ayarla(QWidget* dolgu) {
    dolgu_ = dolgu;
    uygula();
}

void _DurumEtiketi::uygula() {
    const bool var = !tamMetin().isEmpty();
    if (!var) hide();
    else if (parentWidget() || isVisible()) show();  // a label without parent never opens as a window
    if (dolgu_) dolgu_->setVisible(!var);
}

_NotluSatir::_NotluSatir(QWidget* ust) : QWidget(ust) {
    // One column of two rows, each a box: the note's row and the buttons' row.
    izgara_ = new QGridLayout(this);
    izgara_->setContentsMargins(0, 0, 0, 0);
    izgara_->setVerticalSpacing(4);
    for (int r = 0; r < 2; ++r) {
        auto* satir = new QHBoxLayout;
        satir->setContentsMargins(0, 0, 0, 0);
        satir->setSpacing(6);
        izgara_->addLayout(satir, r, 0);
    }
}

void _NotluSatir::kur(const QList<QWidget*>& bas, QLabel* not_, QWidget* dolgu, const QList<QWidget*>& dugmeler) {
    bas_ = bas;
    this->not_ = not_;
    dolgu_ = dolgu;
    dugmeler_ = dugmeler;
    for (QWidget* w : bas_ + dugmeler_) w->setParent(this);
    if (not_) not_->setParent(this);
    if (dolgu_) dolgu_->setParent(this);
    ayri_.reset();
    yerlestir();
}

void _NotluSatir::resizeEvent(QResizeEvent* olay) {
    QWidget::resizeEvent(olay);
    yerlestir();
}

bool _NotluSatir::event(QEvent* olay) {
    // A button shown, hidden or renamed changes what the note keeps beside them.
    if (olay->type() == QEvent::LayoutRequest) yerlestir();
    return QWidget::event(olay);
}

void _NotluSatir::yerlestir() {
    if (!not_) return;
    auto* ust = static_cast<QHBoxLayout*>(izgara_->itemAtPosition(0, 0)->layout());
    auto* alt = static_cast<QHBoxLayout*>(izgara_->itemAtPosition(1, 0)->layout());
    const int bosluk = ust->spacing();
    int yan = 0;
    for (QWidget* w : bas_ + dugmeler_)
        if (!w->isHidden()) yan += w->sizeHint().width() + bosluk;
    const int en = isVisible() && width() > 0 ? width() : 1200;
    // Folded to one line (the table above needs the row), the note keeps what the buttons leave
    // beside them, its start and "…", its whole text in the tooltip: it never takes a line of
    // its own from the table.
    const auto* katlanan = qobject_cast<const _KartOzeti*>(not_);
    const bool ayri = !not_->isHidden() && !(katlanan && katlanan->katli()) && en - yan < _NOT_EN_AZ;
    if (ayri_ == ayri) return;
    ayri_ = ayri;
    for (QHBoxLayout* satir : {ust, alt})
        while (QLayoutItem* o = satir->takeAt(0)) delete o;
    // One row: the balloon, the note (or its filler), the buttons. Two: the note across the
    // row, below it the balloon and the buttons at the right.
    QHBoxLayout* dugme_satiri = ayri ? alt : ust;
    for (QWidget* w : bas_) dugme_satiri->addWidget(w);
    if (ayri) {
        ust->addWidget(not_, 1);
        if (dolgu_) alt->addWidget(dolgu_, 1);
        else alt->addStretch(1);
    } else {
        ust->addWidget(not_, 1);
        if (dolgu_) ust->addWidget(dolgu_, 1);
    }
    for (QWidget* w : dugmeler_) dugme_satiri->addWidget(w);
    izgara_->setVerticalSpacing(ayri ? 4 : 0);
}

// ---- The panel: construction ----

EkranSonuc::EkranSonuc(QWidget* ust, bool gomulu_) : QWidget(ust), gomulu(gomulu_) {
    setObjectName(QStringLiteral("ekranSonuc"));
    _uret_ipucu = uret_dugme_ipucu();
    _kur();
    // The stored detail choice; the button takes it without its toggle signal.
    _ayrinti = ayar_deposu()->value(AYRINTI_ANAHTARI, false).toBool();
    {
        const QSignalBlocker sus(dugme_ayrinti);
        dugme_ayrinti->setChecked(_ayrinti);
    }
    _ayrinti_uygula();
}

void EkranSonuc::_kur() {
    auto* d = new QVBoxLayout(this);
    // Embedded in the company page the panel packs its rows tighter: the statement table gets
    // the height.
    d->setSpacing(gomulu ? 6 : 10);
    if (gomulu) d->setContentsMargins(0, 0, 0, 0);
    else d->setContentsMargins(16, 14, 16, 14);

    // 1. Title bar (standing alone only).
    baslik_cubugu = new QWidget(this);
    auto* bc = new QHBoxLayout(baslik_cubugu);
    bc->setContentsMargins(0, 0, 0, 0);
    baslik = new QLabel(baslik_cubugu);
    baslik->setObjectName(QStringLiteral("baslik"));
    bc->addWidget(baslik);
    bc->addStretch(1);
    b::daraltilabilir({baslik_cubugu});
    if (gomulu) baslik_cubugu->hide();
    d->addWidget(baslik_cubugu);

    // 2. The chain row.
    zincir_satiri = new QWidget(this);
    auto* zs = new QHBoxLayout(zincir_satiri);
    zs->setContentsMargins(0, 0, 0, 0);
    b::daraltilabilir({zincir_satiri});
    zincir_seridi = new parca_adimlar::ZincirSeridi(zincir_satiri);
    zincir = zincir_seridi;
    zs->addWidget(zincir_seridi, 1);
    zincir_seridi->hide();
    connect(zincir_seridi, &parca_adimlar::ZincirSeridi::adim_tiklandi, this, &EkranSonuc::_zincir_tik);
    zincir_satiri->hide();
    d->addWidget(zincir_satiri);

    // 3. Status band.
    bant = new QLabel(this);
    bant->setObjectName(QStringLiteral("bant"));
    sarar_ve_daralir(bant);
    bant->setFont(b::kalin(11));
    bant->hide();
    d->addWidget(bant);

    // 4. Freshness strip: it lies over the summary strip's free part (beside the badge, before
    // "Ayrıntı"), so that coming and going it moves nothing sideways under the pointer; its
    // sentence wraps whole, the summary strip growing to its lines (`_tazeligi_yerlestir`).
    tazelik = new _KartOzeti(this, QStringLiteral(" "), 1);
    tazelik->setObjectName(QStringLiteral("tazelik"));
    tazelik->setStyleSheet(QStringLiteral("QLabel { padding: 2px 14px; border-radius: 6px; "
                                          "background: rgb(245,238,224); color: %1; }")
                               .arg(QString::fromLatin1(b::RENK_UYARI)));
    tazelik->hide();

    // 5. Card grid.
    kartlar = new QGridLayout;
    kartlar->setSpacing(8);
    d->addLayout(kartlar);

    // 6. Summary strip: badge, card summary, "Ayrıntı".
    ozet_seridi = new QWidget(this);
    auto* os = new QHBoxLayout(ozet_seridi);
    os->setContentsMargins(0, 0, 0, 0);
    os->setSpacing(10);
    kunye_rozet = new QLabel(ozet_seridi);
    kunye_rozet->setObjectName(QStringLiteral("kunyeRozet"));
    kunye_rozet->setFont(b::kalin(10));
    kunye_rozet->hide();
    os->addWidget(kunye_rozet);
    // Folded, the summary keeps one line: as many leading parts as fit, the debit, the credit
    // and the balance at least (an amount is never folded away); the badge beside it gives up
    // its date first (`_rozeti_sigdir`).
    kart_ozet = new _KartOzeti(ozet_seridi);
    kart_ozet->setObjectName(QStringLiteral("bilgi"));
    kart_ozet->hide();
    os->addWidget(kart_ozet, 1);
    os->addStretch(0);
    dugme_ayrinti = new QPushButton(QStringLiteral("Ayrıntı"), ozet_seridi);
    dugme_ayrinti->setObjectName(QStringLiteral("kucuk"));
    dugme_ayrinti->setCheckable(true);
    os->addWidget(dugme_ayrinti);
    b::daraltilabilir({ozet_seridi});
    d->addWidget(ozet_seridi);
    for (QWidget* w : {static_cast<QWidget*>(ozet_seridi), static_cast<QWidget*>(kunye_rozet), static_cast<QWidget*>(dugme_ayrinti)})
        w->installEventFilter(this);
    tazelik->installEventFilter(this);
    connect(dugme_ayrinti, &QPushButton::toggled, this, &EkranSonuc::_ayrinti_degisti);

    // 7. The tabs.
    sekmeler = new QTabWidget(this);
    sekmeler->setIconSize(QSize(18, 18));
    // On a narrow panel the captions shorten with "…" (each tab keeps its tooltip) before the
    // strip scrolls a tab half out of sight beside the "Öğren" corner.
    sekmeler->setElideMode(Qt::ElideRight);
    QVBoxLayout* y = nullptr;
    sayfa_ekstre = _ekstre_sekmesi_kur();
    tablo_ekstre->resizeColumnsToContents();  // empty: the headers' widths
    sayfa_hesap_ozeti = _ozet_tablosu_sar();
    tablo_ozet->resizeColumnsToContents();
    sayfa_kurallar = _kural_sekmesi_kur();
    sayfa_denetim = sayfa(sekmeler, &y);
    agac_denetim = agac({QStringLiteral("Kontrol"), QStringLiteral("Sonuç")}, 380, sayfa_denetim);
    agac_denetim->setObjectName(QStringLiteral("agacDenetim"));
    // Results with amounts wrap rather than shorten; the check names take what they need.
    b::sarili_agac(agac_denetim);
    connect(agac_denetim, &QTreeWidget::itemClicked, this, &EkranSonuc::_denetim_tiklandi);
    y->addWidget(agac_denetim, 1);
    sayfa_mutabakat = _mutabakat_sekmesi_kur();
    sayfa_ozet = _ozet_sekmesi_sar();
    const QList<QWidget*> sayfalar{sayfa_ekstre,   sayfa_hesap_ozeti, sayfa_kurallar,
                                   sayfa_denetim,  sayfa_mutabakat,   sayfa_ozet};
    for (int i = 0; i < sayfalar.size(); ++i) {
        const SekmeTanimi& t = SEKMELER[i];
        const int n = sekmeler->addTab(sayfalar[i], b::font_ikon(t.glif, 12, QColor(b::VURGU)),
                                       QString::fromUtf8(t.baslik));
        sekmeler->setTabToolTip(n, QString::fromUtf8(t.ipucu));
    }
    dugme_ogren = new QPushButton(b::font_ikon(0xE7BE, 12, QColor(Qt::white)), QStringLiteral("Öğren"), sekmeler);
    dugme_ogren->setObjectName(QStringLiteral("ogren"));
    dugme_ogren->setCursor(Qt::PointingHandCursor);
    dugme_ogren->setToolTip(QStringLiteral(
        "Ekstrenin TAMAMINI satır satır ayrı, geniş bir pencerede açar: hesap kararı verin, kural yazın, kaydedin. "
        "Aşağıdaki Ekstre sekmesiyle AYNI işi yapar — yalnız daha geniş bir alanda."));
    sekmeler->setCornerWidget(dugme_ogren, Qt::TopLeftCorner);
    // Captions whole: a tighter padding, then no icons, before any caption shortens.
    b::sekme_basliklarini_sigdir(sekmeler);
    connect(dugme_ogren, &QPushButton::clicked, this, &EkranSonuc::ekstre_istendi);
    connect(sekmeler, &QTabWidget::currentChanged, this, &EkranSonuc::_sekme_degisti);
    d->addWidget(sekmeler, 1);

    // 8. The bottom row.
    alt_satir = new QWidget(this);
    auto* alt = new QGridLayout(alt_satir);
    alt->setContentsMargins(0, 0, 0, 0);
    alt->setHorizontalSpacing(8);
    alt->setVerticalSpacing(6);
    dugme_uret = new QPushButton(uret_dugme_metni(), alt_satir);
    dugme_uret->setObjectName(QStringLiteral("birincil"));
    dugme_uret->setToolTip(_uret_ipucu);
    dugme_denetle = new QPushButton(QStringLiteral("Fişi Yeniden Denetle"), alt_satir);
    dugme_denetle->setToolTip(QStringLiteral(
        "ÜRETMEDEN yalnız denetler — diskteki dosya olduğu gibi sınanır, elle yaptığınız düzeltmeler korunur. "
        "Ekstre yine baştan okunur, dosyaya güvenilmez."));
    dugme_ac = new QPushButton(QStringLiteral("Velon Dosyasını Aç"), alt_satir);
    b::daraltilabilir({alt_satir});
    d->addWidget(alt_satir);
    connect(dugme_uret, &QPushButton::clicked, this, &EkranSonuc::_yeniden);
    connect(dugme_denetle, &QPushButton::clicked, this, &EkranSonuc::denetim_istendi);
    connect(dugme_ac, &QPushButton::clicked, this, [this] { _ac(sonuc ? sonuc->xlsx_yolu : QString()); });
    _alt_yerlestir();
}

// ---- Entry points ----

void EkranSonuc::goster(std::shared_ptr<AktarimSonucu> S) {
    if (!S) {
        temizle();
        return;
    }
    // 1-2.
    _ekstre_kararlarini_sor();
    sonuc = std::move(S);
    _iz_dizini.bosalt();
    _bekleyen_asil = sonuc->bekleyenler;
    // The pending list is the listing's pending rows, as every count of the panel reads them.
    if (!sonuc->ekstre_dokumu.isEmpty()) sonuc->bekleyenler = bekleyen_listesi(*_bekleyen_asil, sonuc->ekstre_dokumu);
    // 3-4.
    dugme_uret->setText(uret_dugme_metni());
    baslik->setText(baslik_metni(*sonuc));
    // 5-6.
    _bant_ayarla(*sonuc);
    tazeligi_tazele();
    _kartlari_kur(*sonuc);
    _zincir_tazele();
    // 7. The statement tab is filled when it is looked at.
    _ekstre_kuruldu = false;
    ekstre_modeli->bosalt();
    if (_gecerli_sekme() == SEKME_EKSTRE) _ekstre_kur();
    // 8-10.
    _sekmeleri_doldur();
    _mutabakat_sifirla();
    mutabakat_durumu_guncelle();
    _bakiye_sifirla();
    if (_gecerli_sekme() == SEKME_MUTABAKAT) _bakiye_tazele();
    if (sonuc->kmh_mutabakat) mutabakat_goster(*sonuc->kmh_mutabakat, false);
    // 11. A change of tab fills the statement tab.
    sekmeler->setCurrentIndex(0);
}

void EkranSonuc::temizle() {
    _ekstre_kararlarini_sor();
    sonuc.reset();
    _iz_dizini.bosalt();
    _bekleyen_asil.reset();
    _mutabakat_sifirla();
    mutabakat_durumu_guncelle();
    _bakiye_sifirla();
    _zinciri_goster(false);
    tazelik->hide();
    _tazeligi_yerlestir();
    _tazelik_rengi({}, {});
    bant->clear();
    _rozet_tam.clear();
    _rozet_kisa.clear();
    kunye_rozet->clear();
    kunye_rozet->setToolTip({});
    _ayrinti_zorunlu = false;
    _ayrinti_uygula();
    ekstre_modeli->bosalt();
    _ekstre_katli.clear();
    _ekstre_kuruldu = false;
    _ekstre_sifirla();
    _kural_geri_temizle();
    tablo_kural->setRowCount(0);
    kural_ozet->clear();
    _ortak_roller.clear();
    _kural_arac_durumu();
    _detay_kapat();
    tablo_ozet->setRowCount(0);
    ozet_notu->hide();
    _ozet_ipucunu_yaz();
    _kural_takibi_kur();
    agac_denetim->clear();
    agac_ozet->clear();
    _yz_dugme_durumu();
    _arsiv_durumu();
    _tanima_durumu();
}

int EkranSonuc::banka_ayarlari_degisti(const QString& belge_turu, const HesapCifti& varsayilan,
                                       const HesapCifti& banka_hesabi, const QString& banka_adi) {
    if (!sonuc) return 0;
    const QList<int> degisen = ayarlari_dokume_tasi(*sonuc, belge_turu, varsayilan, banka_hesabi, banka_adi);
    if (!degisen.isEmpty()) _iz_dizini.bosalt();
    if (_ekstre_kuruldu)
        for (int r : degisen) ekstre_modeli->satir_degisti(r);
    if (!sonuc->ekstre_dokumu.isEmpty()) _hesap_ozetini_tazele();
    tazeligi_tazele();
    return int(degisen.size());
}

void EkranSonuc::tazeligi_tazele() {
    if (!sonuc || sonuc->xlsx_yolu.isEmpty()) {
        tazelik->hide();
        _tazeligi_yerlestir();
        _tazelik_rengi({}, {});
        return;
    }
    std::optional<fm::Tazelik> T;
    try {
        T = fm::cikti_tazeligi(sonuc->firma, sonuc->xlsx_yolu, sonuc->kural_yolu);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();  // logged; the file is judged as unknown
    }
    const bool bayat = T && T->bayat();
    if (bayat) tazelik->setText(tazelik_seridi_metni(*T));
    tazelik->setVisible(bayat);
    _tazeligi_yerlestir();
    const DugmeTazeligi d = dugme_tazeligi(ekstre_kararlar.size(), T, sonuc->hata_sayisi());
    _tazelik_rengi(d.durum, d.sebep);
}

void EkranSonuc::gorunumu_uygula(bool basit_) {
    basit = basit_;
    _alt_sutun = 0;
    _alt_yerlestir();
}

void EkranSonuc::_sekmeye_git(const QString& ad, const QString& kip) {
    if (!ad.isEmpty())
        for (int i = 0; i < sekmeler->count(); ++i)
            if (sekmeler->tabText(i).startsWith(ad)) {
                sekmeler->setCurrentIndex(i);
                break;
            }
    if (!kip.isEmpty() && ekstre_kip) {
        const int j = ekstre_kip->findData(kip);
        if (j >= 0) ekstre_kip->setCurrentIndex(j);
    }
}

void EkranSonuc::_ac(const QString& yol) {
    if (yol.isEmpty() || !QFileInfo::exists(yol)) return;
    altyapi::kabukla_ac(yol);
}

int EkranSonuc::_sekme_indeksi(const QString& baslik_) const {
    for (int i = 0; i < sekmeler->count(); ++i)
        if (sekmeler->tabText(i) == baslik_) return i;
    return -1;
}

QString EkranSonuc::_gecerli_sekme() const { return sekmeler->tabText(sekmeler->currentIndex()); }

// ---- Band, badge and detail mode ----

void EkranSonuc::_bant_ayarla(const AktarimSonucu& S) {
    const BantRengi r = bant_rengi(S);
    bant->setStyleSheet(bant_stili(r));
    bant->setText(S.durum_metni());
    dugme_ac->setDefault(S.hata_sayisi() == 0);
    _rozet_ayarla(S, r.yazi);
}

void EkranSonuc::_rozet_ayarla(const AktarimSonucu& S, const QString& renk) {
    _rozet_tam = rozet_metni(S);
    _rozet_kisa = rozet_metni(S, true);
    kunye_rozet->setText(_rozet_tam);
    _rozeti_sigdir();
    kunye_rozet->setToolTip(S.durum_metni());
    kunye_rozet->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; font-size: 10pt; }").arg(renk));
    _ayrinti_zorunlu = S.hata_sayisi() > 0;
    _ayrinti_uygula();
}

void EkranSonuc::_ayrinti_degisti(bool acik) {
    _ayrinti = acik;
    ayar_deposu()->setValue(AYRINTI_ANAHTARI, acik);
    _ayrinti_uygula();
}

void EkranSonuc::_ayrinti_uygula() {
    const bool acik = _ayrinti || _ayrinti_zorunlu;
    const bool bant_var = !bant->text().isEmpty();
    const bool rozet_var = !kunye_rozet->text().isEmpty();
    dugme_ayrinti->setVisible(bant_var || rozet_var);
    dugme_ayrinti->setToolTip(ayrinti_ipucu(_ayrinti_zorunlu, acik));
    // The other layer gives way from the start again.
    _yer_bastan();
}

void EkranSonuc::_bant_gorunurlugu() {
    const bool acik = _ayrinti || _ayrinti_zorunlu;
    // The band is the verdict: it stays at any height, and folds into the badge only while a
    // rule is being written and the statement table needs its room.
    const bool katli = _yer_duzeyi >= 7 && !ekstre_kural_paneli->isHidden();
    const bool bant_acik = acik && !katli && !bant->text().isEmpty();
    const bool rozet_acik = (!acik || katli) && !kunye_rozet->text().isEmpty();
    if (bant->isHidden() == bant_acik) bant->setVisible(bant_acik);
    if (kunye_rozet->isHidden() == rozet_acik) kunye_rozet->setVisible(rozet_acik);
}

void EkranSonuc::_rozeti_sigdir() {
    // The summary beside the badge keeps its amounts whole on its line: where the strip cannot
    // give it that much beside the whole badge, the badge drops its date (the band's text in its
    // tooltip names it).
    QString metin = _rozet_tam;
    if (kart_ozet->isVisibleTo(ozet_seridi) && kart_ozet->katli() && _rozet_kisa != _rozet_tam && ozet_seridi->width() > 0) {
        const int bosluk = ozet_seridi->layout() ? ozet_seridi->layout()->spacing() : 10;
        const int ayrinti = dugme_ayrinti->isVisibleTo(ozet_seridi) ? dugme_ayrinti->sizeHint().width() + bosluk : 0;
        const int rozet = kunye_rozet->fontMetrics().horizontalAdvance(_rozet_tam) +
                          (kunye_rozet->width() - kunye_rozet->contentsRect().width()) + 2 * kunye_rozet->margin();
        if (rozet + bosluk + kart_ozet->katli_en_az() + ayrinti > ozet_seridi->width()) metin = _rozet_kisa;
    }
    if (kunye_rozet->text() != metin) kunye_rozet->setText(metin);
}

// ---- Cards ----

void EkranSonuc::_kartlari_kur(const AktarimSonucu& S) {
    for (QFrame* k : std::as_const(_kart_ogeleri)) {
        kartlar->removeWidget(k);
        delete k;
    }
    _kart_ogeleri.clear();
    const QList<KartDegeri> degerler = kart_degerleri(S);
    for (const KartDegeri& k : degerler)
        _kart_ogeleri << _kart(k.baslik, k.deger, k.renk.isEmpty() ? QColor() : QColor(k.renk), this);
    // The voucher card shows its count on the value's line and the first numbers whole below it,
    // wrapping between numbers and never cut; its tooltip has them all.
    for (int i = 0; i < degerler.size() && i < _kart_ogeleri.size(); ++i)
        if (degerler[i].baslik == QStringLiteral("Fiş") && !S.fis_nolar.isEmpty())
            if (auto* v = _kart_degeri(_kart_ogeleri[i])) {
                const QString tumu = S.fis_nolar.join(QStringLiteral(", "));
                v->setToolTip(tumu);
                v->setText(QString::number(S.fis_nolar.size()));
                auto* nolar = new FisNolari(S.fis_nolar, _kart_ogeleri[i]);
                nolar->setObjectName(QStringLiteral("kartFisNolari"));
                QSizePolicy p = nolar->sizePolicy();
                p.setHorizontalPolicy(QSizePolicy::Ignored);
                nolar->setSizePolicy(p);
                nolar->setMinimumWidth(0);
                _kart_ogeleri[i]->layout()->addWidget(nolar);
            }
    kart_ozet->setText(kart_ozeti(degerler));
    _rozeti_sigdir();
    _kart_sutun = 0;
    _kart_kompakt.reset();
    _kartlari_yerlestir();
}

void EkranSonuc::_kartlari_yerlestir() {
    if (_kart_ogeleri.isEmpty()) return;
    const bool acik = _ayrinti || _ayrinti_zorunlu;
    // 1. Collapsed or not (hidden cards stay in the grid): with the layer closed, on a low
    // panel, and while the statement table needs their room.
    const bool kompakt = kartlar_katli(acik, isVisible() ? height() : 0) || _yer_duzeyi >= 1;
    if (_kart_kompakt != kompakt) {
        for (QFrame* k : std::as_const(_kart_ogeleri)) k->setVisible(!kompakt);
        kart_ozet->setVisible(kompakt);
        _kart_kompakt = kompakt;
        _rozeti_sigdir();
    }
    // 2.
    _dar_kip_uygula();
    // 3. Columns, placed again only when their number changed.
    const int n = kart_sutun_sayisi(isVisible() ? width() : 0);
    if (n == _kart_sutun) return;
    for (QFrame* k : std::as_const(_kart_ogeleri)) kartlar->removeWidget(k);
    for (int i = 0; i < _kart_ogeleri.size(); ++i) kartlar->addWidget(_kart_ogeleri[i], i / n, i % n);
    for (int c = 0; c < 6; ++c) kartlar->setColumnStretch(c, c < n ? 1 : 0);
    _kart_sutun = n;
}

// ---- Room for the statement table ----

int EkranSonuc::_ekstre_gorunen_satir() const {
    const int satir = tablo_ekstre->verticalHeader()->defaultSectionSize();
    return satir > 0 ? tablo_ekstre->viewport()->height() / satir : 0;
}

void EkranSonuc::_yer_duzeyini_uygula(int duzey) {
    _yer_duzeyi = std::clamp(duzey, 0, int(_YER_SON));
    _bant_gorunurlugu();
    _kart_kompakt.reset();
    _kartlari_yerlestir();
    _zincir_gorunurlugu();
    kart_ozet->katla(_yer_duzeyi >= 3);
    _tazeligi_yerlestir();
    _rozeti_sigdir();
    ekstre_notu->katla(_yer_duzeyi >= 4);
    ekstre_alt_satiri->yerlestir();

    const bool adimlar = _yer_duzeyi < 5;
    if (kural_adimlar->isHidden() == adimlar) kural_adimlar->setVisible(adimlar);
    // Hidden, the steps stay readable over the panel.
    ekstre_kural_paneli->setToolTip(adimlar ? QString() : kural_adimlar->text());
    // The rule panel's note wraps whole until the table needs its last line: then it keeps one
    // line, its whole text in the tooltip.
    if (const bool sarili = _yer_duzeyi < 7; kural_notu->wordWrap() != sarili) {
        kural_notu->setWordWrap(sarili);
        kural_notu->setText(kural_notu->tamMetin());
    }
    _kural_satirlarini_diz();
    // The button strip folds into the menu at the top row's end.
    const bool serit = _yer_duzeyi < 6;
    if (ekstre_dugme_seridi->isHidden() == serit) ekstre_dugme_seridi->setVisible(serit);
    // And last the panel's bottom row: while a rule is written, or while a decision waits at the
    // last level, its line gives way. The run button then moves up beside the tabs where their
    // line holds it with their captions whole, the audit and open buttons joining the "⋯" menu;
    // where it does not, the row stays while a rule is written (its buttons in sight) and folds
    // into the menu while a decision waits (the statement's row with "Kaydet ve Hafızaya Al"
    // standing). Closing the rule panel brings the row back.
    const bool ekstrede = sekmeler->currentWidget() == sayfa_ekstre;
    bool alt = !ekstrede || ((_yer_duzeyi < 8 || ekstre_kural_paneli->isHidden()) &&
                             (_yer_duzeyi < 10 || ekstre_kararlar.isEmpty()));
    if (alt_satir && !_uret_koseye(!alt) && !ekstre_kural_paneli->isHidden()) alt = true;
    if (alt_satir && alt_satir->isHidden() == alt) alt_satir->setVisible(alt);
    // The statement's bottom row: its buttons join the menu, a decision to save brings it back.
    // Beside the rule panel it stays: the rule is written to be saved there.
    const bool ekstre_alti = _yer_duzeyi < 9 || !ekstre_kararlar.isEmpty() || !ekstre_kural_paneli->isHidden();
    if (ekstre_alt_satiri->isHidden() == ekstre_alti) ekstre_alt_satiri->setVisible(ekstre_alti);
    const bool menu = !serit || !ekstre_alti || (alt_satir && !alt);
    if (dugme_serit_menusu->isHidden() == menu) dugme_serit_menusu->setVisible(menu);
}

void EkranSonuc::_yer_bastan() {
    _yer_kazanci.clear();
    _yer_duzeyini_uygula(0);
    _yer_ac();
}

void EkranSonuc::_yer_ac() {
    // Only the statement table on screen knows its room.
    if (_yer_aciliyor || !isVisible() || sekmeler->currentWidget() != sayfa_ekstre || !tablo_ekstre->isVisible()) return;
    _yer_aciliyor = true;
    const int gereken = EKSTRE_EN_AZ_SATIR * tablo_ekstre->verticalHeader()->defaultSectionSize();
    // Hidden and shown parts post their layout requests; the layouts are settled here, inner
    // ones first, so that the table's height can be read at once. A widget's own layout tells
    // the layout around it of its new height only once it is settled itself (the summary strip's
    // badge and folded line; the rule panel's rows).
    const auto otur = [this] {
        for (QLayout* y : {ozet_seridi->layout(), ekstre_kural_paneli->layout(), ekstre_alt_satiri->layout(),
                           sayfa_ekstre->layout(), layout()})
            if (y) y->activate();
        if (QLayout* y = sayfa_ekstre->layout()) y->activate();
        return tablo_ekstre->viewport()->height();
    };
    int boy = tablo_ekstre->viewport()->height();
    while (boy < gereken && _yer_duzeyi < _YER_SON) {
        const int once = boy;
        _yer_duzeyini_uygula(_yer_duzeyi + 1);
        boy = otur();
        while (_yer_kazanci.size() < _yer_duzeyi) _yer_kazanci << 0;
        _yer_kazanci[_yer_duzeyi - 1] = boy - once;
    }
    while (_yer_duzeyi > 0 && boy - _yer_kazanci.value(_yer_duzeyi - 1) >= gereken) {
        _yer_duzeyini_uygula(_yer_duzeyi - 1);
        boy = otur();
        if (boy < gereken) {  // what the level gained grew meanwhile: it stays taken
            _yer_duzeyini_uygula(_yer_duzeyi + 1);
            const int once = boy;
            boy = otur();
            _yer_kazanci[_yer_duzeyi - 1] = boy - once;
            break;
        }
    }
    // What the table would keep beyond its rows with every level taken (the levels not taken
    // as they gained when last taken): the page holding the panel gives it more height while this
    // is negative and may take it back once it would stay at or above zero.
    int pay = boy - gereken;
    for (int k = _yer_duzeyi; k < _YER_SON; ++k) pay += _yer_kazanci.value(k);
    if (property(YER_PAYI).toInt() != pay || !property(YER_PAYI).isValid()) setProperty(YER_PAYI, pay);
    _yer_aciliyor = false;
}

void EkranSonuc::_dar_kip_uygula() {
    const bool dar = dar_mi(_ayrinti || _ayrinti_zorunlu, isVisible() ? height() : 0);
    if (dar == _dar_kip) return;
    _dar_kip = dar;
    _zincir_gorunurlugu();
}

// ---- Freshness colour ----

void EkranSonuc::_tazelik_rengi(const QString& durum, const QString& sebep) {
    dugme_uret->setStyleSheet(b::tazelik_dugme_stili(durum));
    dugme_uret->setToolTip(tazelik_ipucu(_uret_ipucu, {durum, sebep}));
}

// ---- Bottom row ----

bool EkranSonuc::_uret_koseye(bool kose) {
    const bool kosede = sekmeler->cornerWidget(Qt::TopRightCorner) == dugme_uret;
    if (kose == kosede) return true;
    if (kose) {
        alt_satir->layout()->removeWidget(dugme_uret);
        sekmeler->setCornerWidget(dugme_uret, Qt::TopRightCorner);
    } else {
        sekmeler->setCornerWidget(nullptr, Qt::TopRightCorner);
        dugme_uret->setParent(alt_satir);
    }
    dugme_uret->show();  // a new parent hides it
    // The tabs beside it tighten their captions, their icons going last; where even then a
    // caption would shorten, the run button stays on its row.
    b::sekme_basliklarini_sigdir(sekmeler);
    if (kose && sekmeler->tabBar()->sizeHint().width() + dugme_ogren->sizeHint().width() + dugme_uret->sizeHint().width() + 4 >
                    sekmeler->width()) {
        _uret_koseye(false);
        return false;
    }
    if (!kose) {
        _alt_sutun = 0;  // placed anew
        _alt_yerlestir();
    }
    return true;
}

void EkranSonuc::_alt_yerlestir() {
    auto* izgara = static_cast<QGridLayout*>(alt_satir->layout());
    QList<QPushButton*> dugmeler;
    QList<int> genislikler;
    for (QPushButton* d : {dugme_uret, dugme_denetle, dugme_ac})
        if (!d->isHidden() && d->parentWidget() == alt_satir) {
            dugmeler << d;
            genislikler << d->sizeHint().width() + 8;
        }
    const int n = b::sutun_sayisi(genislikler, isVisible() && width() > 0 ? width() : _BOS_GENISLIK);
    if (n == _alt_sutun) return;
    for (QPushButton* d : {dugme_uret, dugme_denetle, dugme_ac})
        if (d->parentWidget() == alt_satir) izgara->removeWidget(d);
    for (int i = 0; i < dugmeler.size(); ++i) izgara->addWidget(dugmeler[i], i / n, i % n);
    for (int c = 0; c <= 3; ++c) izgara->setColumnStretch(c, c == n ? 1 : 0);
    _alt_sutun = n;
}

void EkranSonuc::resizeEvent(QResizeEvent* olay) {
    QWidget::resizeEvent(olay);
    _kartlari_yerlestir();
    _alt_yerlestir();
    _mutabakat_kartlari_yerlestir();
    _yer_ac();
}

void EkranSonuc::_tazeligi_yerlestir() {
    // The summary under the strip keeps its own height while the strip grows over it.
    if (QLayout* y = ozet_seridi->layout())
        y->setAlignment(kart_ozet, tazelik->isHidden() ? Qt::Alignment() : Qt::AlignVCenter);
    if (tazelik->isHidden()) {
        if (ozet_seridi->minimumHeight() != 0) ozet_seridi->setMinimumHeight(0);
        return;
    }
    // The summary strip's free part: after the badge when it shows, before "Ayrıntı" when it
    // shows.
    const QRect serit(ozet_seridi->mapTo(this, QPoint(0, 0)), ozet_seridi->size());
    const int bosluk = ozet_seridi->layout() ? ozet_seridi->layout()->spacing() : 10;
    int sol = serit.left(), sag = serit.right();
    if (!kunye_rozet->isHidden()) sol = kunye_rozet->mapTo(this, QPoint(kunye_rozet->width(), 0)).x() + bosluk;
    if (!dugme_ayrinti->isHidden()) sag = dugme_ayrinti->mapTo(this, QPoint(0, 0)).x() - bosluk;
    // The sentence reads whole on the lines it needs: the summary strip grows to them and the
    // statement table's rows above its floor give way. Where the table needs that room too
    // (the summary folds to one line), the strip keeps the cause and the instruction and gives
    // the explanation between them to its tooltip.
    // The whole sentence stays the strip's own text and its tooltip; only what it shows changes.
    const QString metin = _yer_duzeyi >= 3 ? tazelik_seridi_kisa(tazelik->tamMetin()) : tazelik->tamMetin();
    if (tazelik->text() != metin) tazelik->QLabel::setText(metin);
    const int en = std::max(0, sag - sol + 1);
    const int taban = ozet_seridi->layout() ? ozet_seridi->layout()->sizeHint().height() : 0;
    const int gereken = std::max(taban, tazelik->heightForWidth(en));
    if (ozet_seridi->minimumHeight() != gereken) ozet_seridi->setMinimumHeight(gereken);
    const QRect yer(QPoint(sol, serit.top()), QSize(en, std::max(serit.height(), gereken)));
    if (tazelik->geometry() != yer) tazelik->setGeometry(yer);
    tazelik->raise();
}

// ---- Chain strip ----

void EkranSonuc::_zinciri_goster(bool istendi) {
    _zincir_istendi = istendi;
    _zincir_gorunurlugu();
}

void EkranSonuc::_zincir_gorunurlugu() {
    const bool gorunur = zincir && _zincir_istendi && (_ayrinti || _ayrinti_zorunlu) && !_dar_kip && _yer_duzeyi < 2;
    zincir_satiri->setVisible(gorunur);
    if (zincir) zincir->setVisible(gorunur);
}

void EkranSonuc::_zincir_tazele() {
    const std::optional<ZincirSayilari> z = sonuc ? zincir_sayilari(*sonuc) : std::nullopt;
    if (!z) {
        _zinciri_goster(false);
        return;
    }
    zincir_seridi->guncelle(z->okundu, z->atandi, z->tanimlanacak, ekstre_kararlar.size(), z->denetim_var, z->hata,
                            z->uyari);
    _zinciri_goster(true);
}

void EkranSonuc::_zincir_tik(const QString& adim) {
    using namespace parca_adimlar;
    if (adim == Z_OKUNDU) _sekmeye_git(SEKME_EKSTRE, QStringLiteral("tumu"));
    else if (adim == Z_ATANDI) _sekmeye_git(SEKME_EKSTRE, QStringLiteral("taninan"));
    else if (adim == Z_TANIMLANACAK) _sekmeye_git(SEKME_EKSTRE, QStringLiteral("bekleyen"));
    else if (adim == Z_KAYDET)
        _sekmeye_git(SEKME_EKSTRE, ekstre_kararlar.isEmpty() ? QStringLiteral("tumu") : QStringLiteral("karar"));
    else if (adim == Z_DENETIM) _sekmeye_git(QStringLiteral("Denetim"));
}

// ---- Requests and tabs ----

void EkranSonuc::_yeniden() {
    if (!sonuc) return;
    _ekstre_kararlarini_sor();
    if (sonuc) Q_EMIT yeniden_calistir_istendi(sonuc->firma);
}

void EkranSonuc::_sekme_degisti(int indeks) {
    // What gave way for the statement table holds on its own tab only.
    _yer_duzeyini_uygula(_yer_duzeyi);
    const QString ad = sekmeler->tabText(indeks);
    if (ad.startsWith(SEKME_EKSTRE)) {
        if (!_ekstre_kuruldu) _ekstre_kur();
    } else if (ad.startsWith(SEKME_MUTABAKAT)) {
        mutabakat_durumu_guncelle();
        _bakiye_tazele();
    }
}

void EkranSonuc::_ekstre_aramayi_sifirla() {
    // Boxes back to their first entries without filtering for each one.
    const QSignalBlocker s1(ekstre_ara), s2(ekstre_ara2), s3(ekstre_kip), s4(ekstre_arama_tipi);
    ekstre_ara->clear();
    ekstre_ara2->clear();
    ekstre_kip->setCurrentIndex(0);
    ekstre_arama_tipi->setCurrentIndex(0);
}

void EkranSonuc::_ekstre_sifirla() {
    _ekstre_aramayi_sifirla();
    _ekstre_gecici_onayli.clear();
    _gecici_hafiza.clear();
    _ekstre_asillar.clear();
    _kural_panelini_kapat();
    ekstre_notu->setText(_EKSTRE_NOTU);
    ekstre_ozet->setText({});
    ekstre_sayac->setText({});
    _ekstre_arac_durumu();
    _ekstre_gecici_durumu();
    _ekstre_kaydet_durumu();
    _ekstre_suz();
}

void EkranSonuc::_sekmeleri_doldur() {
    _kural_geri_temizle();
    if (!sonuc) return;
    _ozet_sekmesi_kur(*sonuc);
    _denetim_kur(*sonuc);
    _ozet_kur(*sonuc);
    _kural_kur(*sonuc);
}

} // namespace arayuz::ekran_sonuc
