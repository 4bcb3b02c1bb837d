/*
 * Turns a counter of values into a tickable list inside a popup menu and reduces the ticks to a
 * Secim when the user applies. The ticks live in the source model, so entries hidden by the search
 * proxy keep theirs. Mouse clicks arrive through the view's signal and Space through an event
 * filter or the content widget, and both end in tikla(). Typing in the search box first re-filters
 * and then ticks the matches. uygula() reads only the visible rows during a search and all rows
 * otherwise, calls the callback and closes the menu.
 */
#include "Arayuz/fatura/parca_baslik_suzgec.h"

#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/firma/firma.h"

#include <QApplication>
#include <QBrush>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace arayuz::parca_baslik_suzgec {

namespace {

using cekirdek::firma::arama_anahtari;

// The whole content of the menu. It swallows the mouse events that reach it, so that a click
// on the heading or on empty space never counts as choosing the menu's action (which would
// close the menu without applying), and handles Enter and Space.
class _Kutu : public QWidget {
public:
    std::function<void()> uygula;
    std::function<void()> tikla;
    QLineEdit* ara = nullptr;

    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    // Receives the keys that the focused child did not take: Enter applies, Space toggles the
    // list's current entry. Other keys go to QWidget, which leaves them unaccepted so that the
    // menu can have them.
    void keyPressEvent(QKeyEvent* e) override {
        const bool giris = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (giris && ara && ara->hasFocus()) {
            e->accept();  // the search box's own return signal has applied already
            return;
        }
        if (giris) {
            e->accept();
            if (uygula) uygula();
            return;
        }
        if (e->key() == Qt::Key_Space) {
            e->accept();
            if (tikla) tikla();
            return;
        }
        QWidget::keyPressEvent(e);
    }
};

// On the list: an item view takes Space for its selection and never passes it on.
class _BoslukSuzgeci : public QObject {
public:
    _BoslukSuzgeci(std::function<void()> tikla, QObject* ust) : QObject(ust), tikla_(std::move(tikla)) {}

protected:
    // Returning true ends the event here; otherwise the view's own selection handling would run on
    // top of the toggle. Key releases and other keys pass on.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
            if (tikla_) tikla_();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> tikla_;
};

} // namespace

QString baslik_metni(const QString& baslik) { return QStringLiteral("%1 — gösterilecekler").arg(baslik); }

// An empty value with 3 rows reads "(boş)  (3)". This is display text only; the entry's
// Qt::UserRole keeps the empty value.
QString oge_metni(const QString& deger, int adet) {
    return QStringLiteral("%1  (%2)").arg(deger.isEmpty() ? BOS_DEGER : deger).arg(adet);
}

QString hatali_sec_metni(const QString& hatali_metni, int satir) { return QStringLiteral("%1 Seç (%2)").arg(hatali_metni).arg(satir); }

// With a given order {B, A, B, C} and a counter holding A, B and D the result is {B, A}: the
// repeat, the uncounted C and the unlisted D are dropped. Without one, the folded keys are
// computed once per value before sorting, and values with equal keys keep the map's order.
QStringList sirali_degerler(const QMap<QString, int>& sayac, const std::optional<QStringList>& sirali) {
    QStringList l;
    if (sirali) {
        QSet<QString> gorulen;
        for (const QString& d : *sirali)
            if (sayac.contains(d) && !gorulen.contains(d)) {
                gorulen << d;
                l << d;
            }
        return l;
    }
    l = sayac.keys();
    QHash<QString, QString> anahtar;
    for (const QString& d : l) anahtar.insert(d, arama_anahtari(d));
    std::stable_sort(l.begin(), l.end(), [&](const QString& a, const QString& b) { return anahtar.value(a) < anahtar.value(b); });
    return l;
}

// One entry gets the height of two, 60; ten get 268; twelve reach the limit of 320 exactly, and
// longer lists scroll.
int liste_yuksekligi(int adet) { return std::min(320, 26 * std::max(adet, 2) + 8); }

SuzgecMenusu::SuzgecMenusu(QWidget* parent, const QString& baslik_, const QMap<QString, int>& sayac, const Secim& mevcut,
                           std::function<void(const Secim&)> uygula_cb, const Secenekler& s)
    : uygula_cb_(std::move(uygula_cb)) {
    menu = new QMenu(parent);
    // The menu owns this object and, through it, the model and the proxy, so deleting the menu
    // releases them all.
    setParent(menu);

    auto* kutu = new _Kutu(menu);
    auto* dikey = new QVBoxLayout(kutu);
    dikey->setContentsMargins(10, 8, 10, 8);
    dikey->setSpacing(6);

    baslik = new QLabel(baslik_metni(baslik_), kutu);
    baslik->setFont(bicim::kalin(10));
    dikey->addWidget(baslik);
    if (!s.ipucu.isEmpty()) {
        ipucu = new QLabel(s.ipucu, kutu);
        ipucu->setObjectName(QStringLiteral("altbaslik"));
        ipucu->setWordWrap(true);
        dikey->addWidget(ipucu);
    }

    ara = new QLineEdit(kutu);
    ara->setPlaceholderText(QStringLiteral("listede ara… (Enter = uygula)"));
    ara->setClearButtonEnabled(true);
    // While the box is hidden the user cannot search, so uygula() finds it empty and reads every
    // row.
    ara->setVisible(sayac.size() > 6);
    dikey->addWidget(ara);

    // The values.
    model = new QStandardItemModel(this);
    const QStringList degerler_ = sirali_degerler(sayac, s.sirali);
    model->setRowCount(int(degerler_.size()));
    model->setColumnCount(1);
    for (int i = 0; i < degerler_.size(); ++i) {
        const QString& d = degerler_.at(i);
        const QString metin = oge_metni(d, sayac.value(d));
        auto* oge = new QStandardItem(metin);
        // The check box is drawn but the view cannot toggle it by itself: every toggle goes
        // through the menu's own click and key handling, so one click toggles once.
        oge->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        oge->setData(d, Qt::UserRole);
        oge->setToolTip(metin);
        // The key is folded from the whole entry text, row count included, not from the value
        // alone.
        oge->setData(arama_anahtari(metin), ROL_KATLI);
        // Without a filter every value starts ticked. With one, a value that the earlier choice
        // does not contain, such as one that has since appeared in the column, starts unticked.
        oge->setData((!mevcut || mevcut->contains(d)) ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        if (s.zemin)
            if (const std::optional<QColor> r = s.zemin(d)) oge->setData(QBrush(*r), Qt::BackgroundRole);
        model->setItem(i, 0, oge);
    }
    gorunum = new QSortFilterProxyModel(this);
    gorunum->setSourceModel(model);
    gorunum->setFilterRole(ROL_KATLI);
    gorunum->setFilterCaseSensitivity(Qt::CaseSensitive);  // both sides folded already

    liste = new QListView(kutu);
    liste->setModel(gorunum);
    liste->setUniformItemSizes(true);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // As wide as the longest entry, within reason; a longer one is shortened in its middle, so
    // its row count at the end stays in sight (the whole entry is its tooltip).
    liste->setTextElideMode(Qt::ElideMiddle);
    int en_genis = 0;
    for (int i = 0; i < model->rowCount(); ++i)
        en_genis = std::max(en_genis, liste->fontMetrics().horizontalAdvance(model->item(i)->text()));
    // The 48 px are added to the text before clamping: a text of 180 gives 228 and so 260, one of
    // 400 gives 448, one of 600 gives 520.
    liste->setMinimumWidth(std::clamp(en_genis + 48, 260, 520));
    liste->setMaximumHeight(liste_yuksekligi(int(degerler_.size())));
    dikey->addWidget(liste);

    // Select all / none.
    auto* satir = new QHBoxLayout;
    dugme_tumu = new QPushButton(QStringLiteral("Tümünü Seç"), kutu);
    dugme_hicbiri = new QPushButton(QStringLiteral("Tümünü Kaldır"), kutu);
    for (QPushButton* d : {dugme_tumu, dugme_hicbiri}) {
        d->setObjectName(QStringLiteral("kucuk"));
        // With auto-default off, Enter on a focused button does not click it but rises to the
        // content widget, which applies the filter.
        d->setAutoDefault(false);
        satir->addWidget(d);
    }
    satir->addStretch(1);
    dikey->addLayout(satir);

    // Faulty values present in the counter.
    int hatali_satir = 0;
    // A faulty value listed twice is counted once, and one absent from the counter not at all. The
    // number on the button is the sum of rows, not of values: {X, X, Y} with only X counted, at 4
    // rows, gives 4.
    if (s.hatalilar)
        for (const QString& d : *s.hatalilar)
            if (sayac.contains(d) && !hatali_.contains(d)) {
                hatali_ << d;
                hatali_satir += sayac.value(d);
            }
    if (!hatali_.isEmpty()) {
        auto* hs = new QHBoxLayout;
        dugme_hatali_sec = new QPushButton(hatali_sec_metni(s.hatali_metni, hatali_satir), kutu);
        dugme_hatali_sec->setToolTip(QStringLiteral("Hatalı değerlerin (turuncu '?' · eksik) işaretini koyar — öteki seçimlere dokunmaz."));
        dugme_hatali_kaldir = new QPushButton(QStringLiteral("%1 Kaldır").arg(s.hatali_metni), kutu);
        dugme_hatali_kaldir->setToolTip(QStringLiteral("Hatalı değerlerin işaretini kaldırır — yalnız hazır olanlar görünür."));
        for (QPushButton* d : {dugme_hatali_sec, dugme_hatali_kaldir}) {
            d->setObjectName(QStringLiteral("kucuk"));
            d->setAutoDefault(false);
            hs->addWidget(d);
        }
        hs->addStretch(1);
        dikey->addLayout(hs);
        connect(dugme_hatali_sec, &QPushButton::clicked, this, [this] { hatali_sec(); });
        connect(dugme_hatali_kaldir, &QPushButton::clicked, this, [this] { hatali_kaldir(); });
    }

    auto* son = new QHBoxLayout;
    son->addStretch(1);
    dugme_uygula = new QPushButton(QStringLiteral("Uygula"), kutu);
    dugme_uygula->setObjectName(QStringLiteral("birincil"));
    dugme_uygula->setAutoDefault(false);
    son->addWidget(dugme_uygula);
    dikey->addLayout(son);

    kutu->ara = ara;
    kutu->uygula = [this] { uygula(); };
    kutu->tikla = [this] { odaktakini_tikla(); };
    // The list is the filter object's parent, so both are deleted together.
    liste->installEventFilter(new _BoslukSuzgeci([this] { odaktakini_tikla(); }, liste));

    connect(liste, &QListView::clicked, this, [this](const QModelIndex& i) { tikla(i); });
    connect(dugme_tumu, &QPushButton::clicked, this, [this] { hepsi(true); });
    connect(dugme_hicbiri, &QPushButton::clicked, this, [this] { hepsi(false); });
    connect(dugme_uygula, &QPushButton::clicked, this, [this] { uygula(); });
    connect(ara, &QLineEdit::textChanged, this, [this](const QString& m) { _ara_degisti(m); });
    connect(ara, &QLineEdit::returnPressed, this, [this] { uygula(); });

    auto* eylem = new QWidgetAction(menu);
    // The action takes ownership of the content widget.
    eylem->setDefaultWidget(kutu);
    menu->addAction(eylem);
}

// Accepts an index of the proxy or of the source model and maps the former, because the check
// state is changed on the source item. An invalid index is ignored.
void SuzgecMenusu::tikla(const QModelIndex& i) {
    if (!i.isValid()) return;
    const QModelIndex k = i.model() == gorunum ? gorunum->mapToSource(i) : i;
    QStandardItem* oge = model->itemFromIndex(k);
    if (!oge) return;
    oge->setCheckState(oge->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void SuzgecMenusu::odaktakini_tikla() {
    const QModelIndex i = liste->currentIndex();
    if (i.isValid()) tikla(i);  // an index of the view is never a hidden entry
}

// Walks the proxy, so entries hidden by the search keep their ticks. Changing ticks inside the
// loop does not move rows, because the proxy filters on ROL_KATLI and not on the check state.
void SuzgecMenusu::hepsi(bool isaretli) {
    const Qt::CheckState d = isaretli ? Qt::Checked : Qt::Unchecked;
    for (int r = 0; r < gorunum->rowCount(); ++r) model->itemFromIndex(gorunum->mapToSource(gorunum->index(r, 0)))->setCheckState(d);
}

// Walks the source model instead of the proxy, which is how it also reaches entries the search
// hides.
void SuzgecMenusu::_hatali(bool isaretli) {
    if (hatali_.isEmpty()) return;
    for (int r = 0; r < model->rowCount(); ++r)
        if (hatali_.contains(model->item(r)->data(Qt::UserRole).toString()))
            model->item(r)->setCheckState(isaretli ? Qt::Checked : Qt::Unchecked);
}

void SuzgecMenusu::hatali_sec() { _hatali(true); }
void SuzgecMenusu::hatali_kaldir() { _hatali(false); }

// The filter is set first so that hepsi() ticks the new matches. Each change of a non-blank search
// ticks all matches again, including any the user had just cleared; emptying the box leaves the
// ticks as they are.
void SuzgecMenusu::_ara_degisti(const QString& metin) {
    gorunum->setFilterFixedString(arama_anahtari(metin));
    if (!metin.trimmed().isEmpty()) hepsi(true);
}

// Runs once per menu; the counter is raised before the callback, so a call from inside it returns
// at once. During a search, hidden entries are left out even when ticked: with 8 ticked values and
// 2 matches the result holds 2.
void SuzgecMenusu::uygula() {
    if (uygulanan_ > 0) return;
    const bool arama = !ara->text().trimmed().isEmpty();
    QSet<QString> secilen;
    if (arama) {
        for (int r = 0; r < gorunum->rowCount(); ++r) {
            const QModelIndex i = gorunum->index(r, 0);
            if (i.data(Qt::CheckStateRole).toInt() == Qt::Checked) secilen << i.data(Qt::UserRole).toString();
        }
    } else {
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->item(r)->checkState() == Qt::Checked) secilen << model->item(r)->data(Qt::UserRole).toString();
    }
    ++uygulanan_;
    // Ticking everything means no filter, so it yields an empty optional. Ticking nothing in a
    // list that has entries yields a set with no values, which is a different result.
    const Secim sonuc = secilen.size() == model->rowCount() ? Secim() : Secim(secilen);
    if (uygula_cb_) uygula_cb_(sonuc);
    menu->close();
}

QStringList SuzgecMenusu::degerler() const {
    QStringList l;
    for (int r = 0; r < model->rowCount(); ++r) l << model->item(r)->data(Qt::UserRole).toString();
    return l;
}

QStringList SuzgecMenusu::gorunen_degerler() const {
    QStringList l;
    for (int r = 0; r < gorunum->rowCount(); ++r) l << gorunum->index(r, 0).data(Qt::UserRole).toString();
    return l;
}

// Counts ticked entries hidden by the search too, so during a search it can return more than
// uygula() would hand over.
QStringList SuzgecMenusu::isaretli_degerler() const {
    QStringList l;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->item(r)->checkState() == Qt::Checked) l << model->item(r)->data(Qt::UserRole).toString();
    return l;
}

SuzgecMenusu* suzgec_menusu(QWidget* parent, const QString& baslik, const QMap<QString, int>& sayac, const Secim& mevcut,
                            std::function<void(const Secim&)> uygula, const Secenekler& secenekler) {
    return new SuzgecMenusu(parent, baslik, sayac, mevcut, std::move(uygula), secenekler);
}

} // namespace arayuz::parca_baslik_suzgec
