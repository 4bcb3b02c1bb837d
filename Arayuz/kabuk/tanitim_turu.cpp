#include "Arayuz/kabuk/tanitim_turu.h"

#include "Arayuz/ortak/bicim.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QFontMetrics>
#include <QVBoxLayout>
#include <algorithm>

namespace arayuz::tanitim_turu {

namespace {

// The widgets the open stop watches, kept in a child of the bubble.
const QString IZLENENLER = QStringLiteral("turIzlenenler");
class Izlenenler : public QObject {
public:
    using QObject::QObject;
    QList<QPointer<QWidget>> liste;
};

} // namespace

TanitimTuru::TanitimTuru(QWidget* ana, QList<Durak> duraklar)
    : QDialog(ana, Qt::Tool | Qt::FramelessWindowHint), ana_(ana), duraklar_(std::move(duraklar)) {
    setObjectName(QStringLiteral("turBalonu"));
    setModal(false);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(16, 12, 16, 12);
    d->setSpacing(8);
    sayac = new QLabel(this);
    sayac->setObjectName(QStringLiteral("kartBaslik"));
    d->addWidget(sayac);
    baslik = new QLabel(this);
    baslik->setFont(bicim::kalin(11));
    d->addWidget(baslik);
    metin = new QLabel(this);
    metin->setWordWrap(true);
    d->addWidget(metin);
    auto* satir = new QHBoxLayout;
    satir->setSpacing(8);
    dugme_kapat = new QPushButton(QString::fromUtf8(KAPAT), this);
    dugme_kapat->setAutoDefault(false);
    satir->addWidget(dugme_kapat);
    satir->addStretch(1);
    dugme_ileri = new QPushButton(QString::fromUtf8(ILERI), this);
    dugme_ileri->setObjectName(QStringLiteral("birincil"));
    dugme_ileri->setDefault(true);
    satir->addWidget(dugme_ileri);
    d->addLayout(satir);
    connect(dugme_kapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(dugme_ileri, &QPushButton::clicked, this, [this] { _ileri(); });
}

void TanitimTuru::baslat() {
    if (duraklar_.isEmpty()) return;
    indis_ = 0;
    _durak_goster();
    show();
    raise();
    activateWindow();
    // Enter presses "İleri", Esc closes: the bubble takes the keys while it is in front.
    dugme_ileri->setFocus();
}

void TanitimTuru::_ileri() {
    if (indis_ >= duraklar_.size() - 1) {
        accept();
        return;
    }
    ++indis_;
    _durak_goster();
}

void TanitimTuru::_durak_goster() {
    const Durak& D = duraklar_.at(indis_);
    const bool son = indis_ == duraklar_.size() - 1;
    sayac->setText(QString::fromUtf8(SAYAC).arg(indis_ + 1).arg(duraklar_.size()));
    baslik->setText(D.baslik);
    metin->setText(D.metin);
    // A wrapped label would otherwise take the narrowest width that holds its words: the text
    // runs to its full width, up to the limit, and the height follows that width. The fonts
    // are those of the style sheet, so the widgets are polished first.
    ensurePolished();
    metin->ensurePolished();
    metin->setFixedWidth(std::min(METIN_GENISLIK, metin->fontMetrics().horizontalAdvance(D.metin) + 4));
    dugme_ileri->setText(QString::fromUtf8(son ? BITTI : ILERI));
    adjustSize();
    // The target is read only now: the function may switch the page first.
    QWidget* hedef = D.hedef ? D.hedef() : nullptr;
    hedef_ = hedef;
    // The target and its ancestors are watched: a page just switched to places its buttons a
    // turn later, and the bubble follows them.
    auto* izlenen = findChild<QObject*>(IZLENENLER, Qt::FindDirectChildrenOnly);
    if (!izlenen) {
        izlenen = new Izlenenler(this);
        izlenen->setObjectName(IZLENENLER);
    }
    QList<QPointer<QWidget>>& liste = static_cast<Izlenenler*>(izlenen)->liste;
    for (const QPointer<QWidget>& w : std::as_const(liste))
        if (w && !acik_kalanlar_.contains(w)) w->removeEventFilter(this);
    liste.clear();
    for (QWidget* w = hedef; w && !w->isWindow(); w = w->parentWidget()) {
        w->installEventFilter(this);
        liste.append(w);
    }
    _konumlan(hedef);
}

void TanitimTuru::acik_birak(QWidget* w) {
    if (!w || acik_kalanlar_.contains(w)) return;
    acik_kalanlar_.append(w);
    w->installEventFilter(this);
    if (isVisible()) _konumlan(hedef_);
}

bool TanitimTuru::eventFilter(QObject* nesne, QEvent* olay) {
    switch (olay->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        // The strip came (a notice posted meanwhile, such as the first backup's), grew or
        // went: the open stop is placed again, clear of it.
        if (isVisible()) _konumlan(hedef_);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(nesne, olay);
}

QPoint TanitimTuru::engelden_kac(const QPoint& konum, const QSize& boyut, const QRect& engel, const QRect& alan) {
    if (!QRect(konum, boyut).intersects(engel)) return konum;
    const int y = std::max(engel.top() - KENAR - boyut.height(), alan.top() + KENAR);
    return {konum.x(), y};
}

QPoint TanitimTuru::sinirla(const QPoint& capa, const QSize& boyut, const QRect& alan) {
    // Raised to the left/top margin first, then lowered to the right/bottom one, which wins
    // when the bubble does not fit.
    int x = std::max(capa.x(), alan.left() + KENAR);
    x = std::min(x, alan.right() - boyut.width() - KENAR);
    int y = std::max(capa.y(), alan.top() + KENAR);
    y = std::min(y, alan.bottom() - boyut.height() - KENAR);
    return {x, y};
}

void TanitimTuru::_konumlan(QWidget* hedef) {
    QPoint capa;
    if (hedef && hedef->isVisible()) {
        capa = hedef->mapToGlobal(hedef->rect().bottomLeft() + QPoint(0, KENAR));
    } else if (ana_) {
        const QPoint merkez = ana_->mapToGlobal(ana_->rect().center());
        capa = merkez - QPoint(width() / 2, height() / 2);
    } else {
        capa = pos();
    }
    QScreen* ekran = QGuiApplication::screenAt(capa);
    if (!ekran) ekran = QGuiApplication::primaryScreen();
    if (!ekran) {
        move(capa);
        return;
    }
    const QRect alan = ekran->availableGeometry();
    QPoint konum = sinirla(capa, size(), alan);
    for (const QPointer<QWidget>& w : acik_kalanlar_)
        if (w && w->isVisible()) konum = engelden_kac(konum, size(), QRect(w->mapToGlobal(QPoint(0, 0)), w->size()), alan);
    move(konum);
}

void TanitimTuru::done(int sonuc) {
    QDialog::done(sonuc);
    Q_EMIT bitti();
}

} // namespace arayuz::tanitim_turu
