/*
 * Builds the navigation column once, in the constructor, and afterwards only changes what its
 * widgets show. Items made by `oge_yap` are registered twice: in `dugmeler_` for lookup by key and
 * in `sirali_` for walks over all of them. A click leaves as `gidilecek` and marks nothing here;
 * the active mark changes only through `aktifi_ayarla`. The width drives the mode: a resize calls
 * `dar_kip`, which hides or restores the texts. The module heading and the footer line depend on
 * both their content and the mode, so each method touching either side recomputes their
 * visibility.
 */
#include "Arayuz/kabuk/parca_rail.h"

#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/hizmet/surum.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace arayuz::parca_rail {

namespace {

constexpr char IKON_RENGI[] = "#cfe0e8";
constexpr char AKTIF_IKON_RENGI[] = "#ffffff";
constexpr qreal IKON_PUNTO = 11;
// The glyph is drawn at 11 pt centred in a 32 px square; the rail shows the square's middle
// at its own size, so the glyph keeps its 11 pt instead of being scaled down to the button's
// icon size.
constexpr int IKON_KENARI = 20;
// The thin bar of the scrolling middle part, on the rail's dark ground.
constexpr char KAYDIRMA_CUBUGU[] =
    "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; border: none; }"
    "QScrollBar::handle:vertical { background: rgba(255,255,255,0.22); border-radius: 3px; min-height: 24px; }"
    "QScrollBar::handle:vertical:hover { background: rgba(255,255,255,0.35); }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; background: none; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }";

QIcon ikon(const QString& anahtar, bool aktif) {
    const QPixmap tam =
        bicim::font_ikon(IKON.value(anahtar), IKON_PUNTO, QColor(aktif ? AKTIF_IKON_RENGI : IKON_RENGI)).pixmap(32, 32);
    // Equal margin on both sides of the square: for a 32 px wide pixmap (32 - 20) / 2 = 6, so the
    // copy starts at (6, 6) and is 20 px wide and high.
    const int kenar = (tam.width() - IKON_KENARI) / 2;
    return QIcon(tam.copy(kenar, kenar, IKON_KENARI, IKON_KENARI));
}

} // namespace

QString modul_basligi(const QString& firma) {
    if (firma.isEmpty()) return QStringLiteral("MODÜLLER");
    // Cutting in UTF-16 units could split a surrogate pair. A name of 30 characters keeps 22, one
    // of 10 keeps all 10. Upper-casing comes after the cut, so a letter that grows ("ß" to "SS")
    // can make the heading longer than the limit.
    const QList<uint> harfler = firma.toUcs4();  // characters, not UTF-16 units
    const qsizetype n = std::min<qsizetype>(harfler.size(), BASLIK_HARFI);
    // QString::toUpper follows Unicode's language-independent mapping: "i" -> "I".
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(harfler.constData()), n).toUpper();
}

ModulSeridi::ModulSeridi(QWidget* ust) : QFrame(ust) {
    setObjectName(QStringLiteral("modulSeridi"));
    setProperty("dar", false);
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 12, 0, 8);
    dikey->setSpacing(0);

    // Kept as a member because `dar_kip` changes its left margin.
    marka_ = new QHBoxLayout;
    marka_->setContentsMargins(13, 0, 12, 14);
    marka_->setSpacing(9);
    auto* amblem = new QLabel(this);
    amblem->setFixedSize(AMBLEM, AMBLEM);
    amblem->setPixmap(bicim::marka_amblemi(AMBLEM));
    marka_->addWidget(amblem);
    auto* sutun = new QVBoxLayout;
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    marka_adi_ = new QLabel(QString::fromUtf8(cekirdek::surum::UYGULAMA), this);
    marka_adi_->setObjectName(QStringLiteral("railMarka"));
    alt_marka_ = new QLabel(QStringLiteral("MALİ MÜŞAVİR"), this);
    alt_marka_->setObjectName(QStringLiteral("railAltMarka"));
    sutun->addWidget(marka_adi_);
    sutun->addWidget(alt_marka_);
    marka_->addLayout(sutun, 1);
    dikey->addLayout(marka_);

    // The groups and their items scroll when the window is shorter than they are, so that the
    // rail never sets the main window's minimum height (the company page in a 1024 × 680
    // area). The brand above and the footer below stay in place.
    kaydirma_ = new QScrollArea(this);
    kaydirma_->setObjectName(QStringLiteral("railKaydirma"));
    kaydirma_->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width. With the horizontal bar off, a wider content would
    // be cut off in narrow mode with no way to reach it.
    kaydirma_->setWidgetResizable(true);
    kaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    kaydirma_->verticalScrollBar()->setStyleSheet(QString::fromLatin1(KAYDIRMA_CUBUGU));
    // Room for one item at least; the width is the rail's to decide (56 px in narrow mode).
    kaydirma_->setMinimumSize(1, IKON_KENARI + 2 * 8);
    auto* icerik = new QWidget(kaydirma_);
    icerik->setObjectName(QStringLiteral("railIcerik"));
    auto* orta = new QVBoxLayout(icerik);
    orta->setContentsMargins(0, 0, 0, 0);
    orta->setSpacing(0);

    calisma_ = grup_basligi(QStringLiteral("ÇALIŞMA"));
    orta->addWidget(calisma_);
    orta->addWidget(oge_yap(QStringLiteral("anasayfa"), QStringLiteral("Ana Sayfa")));
    orta->addWidget(oge_yap(QStringLiteral("firmalar"), QStringLiteral("Firmalar")));
    orta->addWidget(oge_yap(QStringLiteral("aykapanis"), QStringLiteral("Ay Kapanışı")));

    modul_basligi_ = new bicim::EtiketDar(QStringLiteral("MODÜLLER"), this);
    modul_basligi_->setObjectName(QStringLiteral("railGrup"));
    modul_basligi_->setToolTip(QString());
    orta->addWidget(modul_basligi_);
    // One box around the module items lets the whole group be hidden at once, while each item
    // keeps its own shown or hidden state.
    modul_kutusu_ = new QWidget(this);
    auto* kutu = new QVBoxLayout(modul_kutusu_);
    kutu->setContentsMargins(0, 0, 0, 0);
    kutu->setSpacing(0);
    for (const auto& [anahtar, etiket] : MODULLER) {
        QPushButton* d = oge_yap(anahtar, etiket);
        d->setParent(modul_kutusu_);
        kutu->addWidget(d);
    }
    orta->addWidget(modul_kutusu_);

    ofis_ = grup_basligi(QStringLiteral("OFİS İŞLEMLERİ"));
    orta->addWidget(ofis_);
    for (const auto& [anahtar, etiket] : OFIS) orta->addWidget(oge_yap(anahtar, etiket));
    // Takes the spare height, so the items stay together at the top in a tall window.
    orta->addStretch(1);
    // The scroll area takes ownership of the content here and turns on its background filling, so
    // the filling has to be switched off after this call, not before.
    kaydirma_->setWidget(icerik);
    // Transparent, so that the rail's own ground shows through.
    icerik->setAutoFillBackground(false);
    kaydirma_->viewport()->setAutoFillBackground(false);
    dikey->addWidget(kaydirma_, 1);

    auto* alt = new QWidget(this);
    auto* alt_dikey = new QVBoxLayout(alt);
    alt_dikey->setContentsMargins(0, 8, 0, 0);
    alt_dikey->setSpacing(0);
    auto* cizgi = new QFrame(alt);
    cizgi->setObjectName(QStringLiteral("railCizgi"));
    alt_dikey->addWidget(cizgi);
    QPushButton* ayarlar = oge_yap(QStringLiteral("ayarlar"), QStringLiteral("Ayarlar"));
    ayarlar->setParent(alt);
    alt_dikey->addWidget(ayarlar);
    kunye_ = new QLabel(alt);
    kunye_->setObjectName(QStringLiteral("railKunye"));
    kunye_->setWordWrap(true);
    kunye_->hide();
    alt_dikey->addWidget(kunye_);
    dikey->addWidget(alt);

    // Starts with no company open. It looks up every key of `MODULLER` without a null check, so it
    // must come after the loop that creates those items.
    moduller_goster(false);
    setMinimumWidth(DAR);
    setMaximumWidth(GENIS);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

QLabel* ModulSeridi::grup_basligi(const QString& metin) {
    auto* e = new QLabel(metin, this);
    e->setObjectName(QStringLiteral("railGrup"));
    return e;
}

// Creates an item and registers it under its key. Keys must be unique: a second item with the same
// key would replace the first in `dugmeler_`, while both stayed in `sirali_`. The parent given
// here is provisional; the layouts or the caller move the item to its final place.
QPushButton* ModulSeridi::oge_yap(const QString& anahtar, const QString& etiket) {
    auto* d = new QPushButton(etiket, this);
    d->setObjectName(QStringLiteral("railDugme"));
    d->setCursor(Qt::PointingHandCursor);
    d->setToolTip(etiket);
    d->setIcon(ikon(anahtar, false));
    d->setIconSize(QSize(IKON_KENARI, IKON_KENARI));
    d->setProperty("anahtar", anahtar);
    // `dar_kip` empties the button's text, so the label is kept here for the return to wide mode.
    d->setProperty("tam_metin", etiket);
    d->setProperty("aktif", false);
    connect(d, &QPushButton::clicked, this, [this, anahtar] { Q_EMIT gidilecek(anahtar); });
    dugmeler_.insert(anahtar, d);
    sirali_ << d;
    return d;
}

// No list and an empty list differ: without a list all the modules are shown, with an empty one
// none. For {"banka", "z"} just those two remain. Closing the group leaves the old heading text in
// place, hidden.
void ModulSeridi::moduller_goster(bool goster, const QString& firma, const std::optional<QStringList>& anahtarlar) {
    moduller_acik_ = goster;
    modul_kutusu_->setVisible(goster);
    modul_basligi_->setVisible(goster && !dar_);
    for (const auto& [anahtar, etiket] : MODULLER)
        dugmeler_.value(anahtar)->setVisible(!anahtarlar || anahtarlar->contains(anahtar));
    if (goster) {
        modul_basligi_->setText(modul_basligi(firma));
        modul_basligi_->setToolTip(firma);  // the whole name, not the heading
    }
}

void ModulSeridi::aktifi_ayarla(const QString& anahtar) {
    for (QPushButton* d : sirali_) {
        const QString kendi = d->property("anahtar").toString();
        const bool secili = !anahtar.isEmpty() && kendi == anahtar;
        // Unchanged items are skipped, which spares restyling and redrawing the icon; normally
        // only the old and the new active item get past this line. The scrolling below still runs
        // when the same key is set again. It leaves out the settings item, which lies outside the
        // scrolling part, and modules that are hidden.
        if (d->property("aktif").toBool() == secili) continue;
        d->setProperty("aktif", secili);
        // A style sheet rule keyed on a property is not re-evaluated when the property changes, so
        // the button is restyled after the new value is set.
        bicim::yeniden_cila(d);
        d->setIcon(ikon(kendi, secili));
    }
    // The active item is brought into view when the middle part scrolls.
    if (QPushButton* d = dugmeler_.value(anahtar); d && kaydirma_->widget()->isAncestorOf(d) && d->isVisibleTo(this))
        kaydirma_->ensureWidgetVisible(d, 0, 0);
}

void ModulSeridi::kunye_yaz(const QString& metin) {
    // The text is stored in narrow mode too; `dar_kip` reads it back from the label to decide
    // whether to show it when the rail widens.
    kunye_->setText(metin);
    kunye_->setToolTip(metin);
    kunye_->setVisible(!metin.isEmpty() && !dar_);
}

void ModulSeridi::dar_kip(bool dar) {
    // Resizes arrive in long runs during a drag; only a change of mode does any work. The initial
    // `dar_` of false matches the wide state the constructor builds.
    if (dar == dar_) return;
    dar_ = dar;
    for (QPushButton* d : sirali_) d->setText(dar ? QString() : d->property("tam_metin").toString());
    // The module heading is left out of this list because it must stay hidden in wide mode too
    // while no company's modules are shown; it is handled at the end.
    for (QLabel* e : {calisma_, ofis_, marka_adi_, alt_marka_}) e->setVisible(!dar);
    QMargins m = marka_->contentsMargins();
    // In the 56 px rail, 14 px on the left and the 28 px emblem leave 14 px on the right, so the
    // emblem is centred.
    m.setLeft(dar ? 14 : 13);
    marka_->setContentsMargins(m);
    kunye_->setVisible(!kunye_->text().isEmpty() && !dar);
    setProperty("dar", dar);
    bicim::yeniden_cila(this);
    // The items' padding and alignment come from a rule keyed on the rail's property.
    for (QPushButton* d : sirali_) bicim::yeniden_cila(d);
    modul_basligi_->setVisible(moduller_acik_ && !dar);
}

// The width is constant and does not follow the labels, so switching mode cannot change the
// requested width and set off another switch.
QSize ModulSeridi::sizeHint() const { return {GENIS, QFrame::sizeHint().height()}; }

QSize ModulSeridi::minimumSizeHint() const { return {DAR, QFrame::minimumSizeHint().height()}; }

void ModulSeridi::resizeEvent(QResizeEvent* olay) {
    QFrame::resizeEvent(olay);
    // `width()` is already the new width here: 149 gives narrow mode, 150 wide.
    dar_kip(width() < DAR_ESIGI);
}

} // namespace arayuz::parca_rail
