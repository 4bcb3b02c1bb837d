/*
 * Lets the user tick and order the widgets of the home page and saves the result. The list widget
 * is the only working state: yukle fills it, the presets and the reset button refill it, the move
 * buttons reorder it, and secilenler reads it from top to bottom. Settings are written only on the
 * way through accept, so cancelling leaves them as they were.
 */
#include "Arayuz/firma/diyalog_widget.h"

#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/hizmet/ayarlar.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace arayuz {

namespace ay = cekirdek::ayarlar;

namespace {

QPushButton* kucuk(const QString& metin, QWidget* ust) {
    auto* b = new QPushButton(metin, ust);
    b->setObjectName(QStringLiteral("kucuk"));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Counts the widgets of the "varsayilan" preset for the reset button's label, and falls back to
// the size of the whole catalogue if no such preset exists.
int varsayilan_sayisi() {
    for (const auto& s : ay::ANA_SAYFA_SABLONLARI())
        if (s.kod == QLatin1String("varsayilan")) return int(s.widgetlar.size());
    return int(ay::ANA_SAYFA_WIDGETLARI().size());
}

} // namespace

WidgetDuzenleDiyalogu::WidgetDuzenleDiyalogu(QWidget* ust) : QDialog(ust) {
    setWindowTitle(QStringLiteral("Ana Sayfa Widget'larını Düzenle"));
    setMinimumSize(640, 480);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(18, 16, 18, 14);
    d->setSpacing(10);
    auto* baslik = new QLabel(QStringLiteral("Ana Sayfa Widget'larını Özelleştir"), this);
    baslik->setObjectName(QStringLiteral("baslik"));
    d->addWidget(baslik);
    auto* not_ = new QLabel(QStringLiteral("Ana sayfada görmek istediğiniz modül kartlarını işaretleyin, sırasını "
                                           "değiştirin ya da çalışma döneminize uygun hazır bir pano şablonu seçin."),
                            this);
    not_->setObjectName(QStringLiteral("altbaslik"));
    not_->setWordWrap(true);
    d->addWidget(not_);

    QList<QWidget*> sablon_serisi;
    for (const auto& s : ay::ANA_SAYFA_SABLONLARI()) {
        const QString metin = s.kod == QLatin1String("varsayilan") ? QStringLiteral("Tam Büro Panosu (%1)").arg(s.widgetlar.size())
                                                                   : s.etiket;
        auto* b = kucuk(metin, this);
        // Copied because the lambda runs long after the loop variable has gone.
        const QString kod = s.kod;
        connect(b, &QPushButton::clicked, this, [this, kod] { sablon_uygula(kod); });
        sablon_dugmeleri << b;
        sablon_serisi << b;
    }
    // The presets wrap onto a second row in a narrow dialog.
    d->addWidget(new bicim::SaranDugmeler(sablon_serisi, this, false, true));

    liste = new QListWidget(this);
    liste->setSpacing(2);
    liste->setWordWrap(true);
    liste->setTextElideMode(Qt::ElideNone);
    liste->setResizeMode(QListView::Adjust);
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->addWidget(liste, 1);

    auto* tasima = new QHBoxLayout;
    tasima->setSpacing(6);
    dugme_yukari = kucuk(QStringLiteral("↑ Yukarı Taşı"), this);
    dugme_asagi = kucuk(QStringLiteral("↓ Aşağı Taşı"), this);
    dugme_sifirla = kucuk(QStringLiteral("Varsayılana Sıfırla (%1 Widget)").arg(varsayilan_sayisi()), this);
    tasima->addWidget(dugme_yukari);
    tasima->addWidget(dugme_asagi);
    tasima->addStretch(1);
    tasima->addWidget(dugme_sifirla);
    d->addLayout(tasima);

    auto* kutu = new QDialogButtonBox(this);
    dugme_kaydet = kutu->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::AcceptRole);
    dugme_kaydet->setObjectName(QStringLiteral("birincil"));
    dugme_vazgec = kutu->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    d->addWidget(kutu);

    connect(dugme_yukari, &QPushButton::clicked, this, &WidgetDuzenleDiyalogu::yukari_tasi);
    connect(dugme_asagi, &QPushButton::clicked, this, &WidgetDuzenleDiyalogu::asagi_tasi);
    connect(dugme_sifirla, &QPushButton::clicked, this, [this] { sablon_uygula(QStringLiteral("varsayilan")); });
    // Goes to this class's accept, which saves before closing.
    connect(kutu, &QDialogButtonBox::accepted, this, &WidgetDuzenleDiyalogu::accept);
    connect(kutu, &QDialogButtonBox::rejected, this, &WidgetDuzenleDiyalogu::reject);
    yukle(ay::ana_sayfa_widgetlari());
}

// Puts the given codes first, ticked and in their own order, then the rest of the catalogue
// unticked. With a catalogue of A, B, C and the codes C, A, C, X the list becomes C and A ticked,
// then B unticked: the repeat is skipped and the unknown X dropped.
void WidgetDuzenleDiyalogu::yukle(const QStringList& kodlar) {
    liste->clear();
    const auto& katalog = ay::ANA_SAYFA_WIDGETLARI();
    auto satir = [this](const ay::Widget& w, bool isaretli) {
        // Passing the list as parent already appends the item, so no addItem call follows.
        auto* o = new QListWidgetItem(w.baslik + QStringLiteral("  —  ") + w.aciklama, liste);
        o->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        o->setCheckState(isaretli ? Qt::Checked : Qt::Unchecked);
        // The code travels with the row, so secilenler does not depend on the displayed text.
        o->setData(Qt::UserRole, QString::fromLatin1(w.kod));
    };
    QStringList konan;
    for (const QString& k : kodlar) {
        if (konan.contains(k)) continue;
        for (const auto& w : katalog)
            if (k == QLatin1String(w.kod)) {
                satir(w, true);
                konan << k;
            }
    }
    for (const auto& w : katalog)
        if (!konan.contains(QLatin1String(w.kod))) satir(w, false);
    if (liste->count() > 0) liste->setCurrentRow(0);
}

// Replaces the ticks and order on screen without saving them. An unknown key leaves the list as it
// is.
void WidgetDuzenleDiyalogu::sablon_uygula(const QString& anahtar) {
    for (const auto& s : ay::ANA_SAYFA_SABLONLARI())
        if (s.kod == anahtar) {
            yukle(s.widgetlar);
            return;
        }
}

void WidgetDuzenleDiyalogu::yukari_tasi() {
    const int r = liste->currentRow();
    // Covers both the first row and -1, the value when no row is current.
    if (r <= 0) return;
    // takeItem hands the item over with its tick and code, and insertItem gives it back to the
    // list. Making it current again lets repeated presses move the same row.
    QListWidgetItem* o = liste->takeItem(r);
    liste->insertItem(r - 1, o);
    liste->setCurrentRow(r - 1);
}

void WidgetDuzenleDiyalogu::asagi_tasi() {
    const int r = liste->currentRow();
    if (r < 0 || r >= liste->count() - 1) return;
    QListWidgetItem* o = liste->takeItem(r);
    // Taking the item out shifts the rows below up by one, so r + 1 lands just after the next one:
    // A, B, C with A taken is B, C, and inserting at 1 gives B, A, C.
    liste->insertItem(r + 1, o);
    liste->setCurrentRow(r + 1);
}

// The order of the rows is the order saved; unticked rows are left out, so their position is not
// kept.
QStringList WidgetDuzenleDiyalogu::secilenler() const {
    QStringList l;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked) l << liste->item(i)->data(Qt::UserRole).toString();
    return l;
}

// Returns the list as the settings report it after the write, which need not be the list that was
// passed in.
QStringList WidgetDuzenleDiyalogu::kaydet() {
    ay::ana_sayfa_widgetlari_ayarla(secilenler());
    return ay::ana_sayfa_widgetlari();
}

void WidgetDuzenleDiyalogu::accept() {
    kaydet();
    QDialog::accept();
}

} // namespace arayuz
