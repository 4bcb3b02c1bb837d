#include "Arayuz/ortak/kayan_govde.h"

#include <QAbstractItemModel>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace arayuz::bicim {

namespace {

// A body widget in `alan` holding `adet` items of `duzen` from `bas`, in order, with their
// stretches and alignments.
QWidget* _govdeye_tasi(QScrollArea* alan, QBoxLayout* duzen, int bas, int adet) {
    auto* govde = new QWidget(alan);
    govde->setObjectName(QStringLiteral("govde"));
    auto* ic = new QVBoxLayout(govde);
    ic->setContentsMargins(0, 0, 0, 0);
    ic->setSpacing(duzen->spacing());
    for (int i = 0; i < adet && bas < duzen->count(); ++i) {
        const int uzat = duzen->stretch(bas);
        QLayoutItem* o = duzen->takeAt(bas);
        if (QWidget* w = o->widget()) {
            ic->addWidget(w, uzat, o->alignment());
            delete o;
        } else if (QLayout* l = o->layout()) {
            l->setParent(nullptr);
            ic->addLayout(l, uzat);
        } else {
            ic->addItem(o);
        }
    }
    alan->setWidget(govde);
    return govde;
}

} // namespace

KayanGovde::KayanGovde(QWidget* ust) : QScrollArea(ust) {
    setObjectName(QStringLiteral("kayanGovde"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize KayanGovde::sizeHint() const {
    const QWidget* g = widget();
    if (!g) return QScrollArea::sizeHint();
    const int kenar = 2 * frameWidth();
    QSize s = g->sizeHint().expandedTo(g->minimumSizeHint()) + QSize(kenar, kenar);
    const QScreen* ekran = pencere_ekrani(this);
    if (ekran) {
        // What the dialog holds besides the body (a note, its buttons, margins) and the window
        // manager's frame stay on the screen with it.
        const int en_cok = std::max(160, ekran->availableGeometry().height() * 9 / 10 - disi());
        s.setHeight(std::min(s.height(), en_cok));
    }
    // The bar's width is kept for when the body scrolls (capped, or a note below growing), so
    // that it never covers the body's right edge.
    s.rwidth() += verticalScrollBar()->sizeHint().width();
    return s;
}

int KayanGovde::disi() const {
    const QWidget* pencere = parentWidget();
    const QLayout* l = pencere ? pencere->layout() : nullptr;
    if (!l) return DISI;
    const QMargins m = l->contentsMargins();
    int boy = m.top() + m.bottom(), oge = 0;
    const int en = pencere->width() - m.left() - m.right();
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* o = l->itemAt(i);
        if (o->widget() == this || o->isEmpty()) continue;
        boy += o->hasHeightForWidth() && en > 0 ? o->heightForWidth(en) : o->sizeHint().height();
        ++oge;
    }
    if (const auto* kutu = qobject_cast<const QBoxLayout*>(l)) boy += std::max(0, kutu->spacing()) * oge;
    return std::max(DISI, boy + cerceve_payi(pencere).height());
}

QSize KayanGovde::minimumSizeHint() const {
    const QWidget* g = widget();
    if (!g) return QScrollArea::minimumSizeHint();
    const int kenar = 2 * frameWidth();
    return {g->minimumSizeHint().width() + kenar + verticalScrollBar()->sizeHint().width(),
            std::min(g->minimumSizeHint().height(), 160) + kenar};
}

bool KayanGovde::eventFilter(QObject* nesne, QEvent* olay) {
    // Rows shown or hidden in the body change what it asks for (a wider label column).
    if (nesne == widget() && olay->type() == QEvent::LayoutRequest) updateGeometry();
    if (nesne == parentWidget() && olay->type() == QEvent::Show && !boyutlandi_) {
        boyutlandi_ = true;
        QWidget* pencere = parentWidget();
        if (QLayout* l = pencere->layout()) l->activate();
        pencere->resize(pencere->size().expandedTo(pencere->sizeHint()));
    }
    return QScrollArea::eventFilter(nesne, olay);
}

KayanGovde* govdeyi_kaydir(QDialog* pencere, QBoxLayout* duzen, int kalan) {
    auto* alan = new KayanGovde(pencere);
    _govdeye_tasi(alan, duzen, 0, std::max(0, duzen->count() - kalan));
    duzen->insertWidget(0, alan, 1);
    pencere->resize(pencere->sizeHint().expandedTo(pencere->minimumSizeHint()));
    pencere->installEventFilter(alan);
    ekranda_tut(pencere);
    return alan;
}

// ---- A page's upper part ----

UstKaydirma::UstKaydirma(int taban, QWidget* ust) : QScrollArea(ust), taban_(taban) {
    setObjectName(QStringLiteral("ustKaydirma"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QSizePolicy p = sizePolicy();
    p.setHorizontalPolicy(QSizePolicy::Ignored);
    p.setVerticalPolicy(QSizePolicy::Preferred);
    setSizePolicy(p);
}

int UstKaydirma::icerik_boyu() const {
    const QWidget* g = widget();
    if (!g) return 0;
    // Measured at the width without the scroll bar: what the part asks for does not change
    // when its bar comes or goes (which would bring or take the bar again).
    const int bar = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
    const int en = viewport()->width() > 0 ? viewport()->width() + bar : g->sizeHint().width();
    const int boy = g->hasHeightForWidth() ? g->heightForWidth(en) : g->sizeHint().height();
    return std::max(boy, g->minimumSizeHint().height());
}

QSize UstKaydirma::sizeHint() const {
    const QWidget* g = widget();
    if (!g) return QScrollArea::sizeHint();
    const int kenar = 2 * frameWidth();
    return {g->sizeHint().width() + kenar, icerik_boyu() + kenar};
}

QSize UstKaydirma::minimumSizeHint() const {
    const int kenar = 2 * frameWidth();
    return {0, std::min(icerik_boyu(), taban_) + kenar};
}

void UstKaydirma::gorunur_tut(QWidget* w) { tutulan_ = w; }

void UstKaydirma::resizeEvent(QResizeEvent* olay) {
    QScrollArea::resizeEvent(olay);
    // A narrower part wraps its body onto more rows: it asks for their height.
    if (width() != son_en_) {
        son_en_ = width();
        updateGeometry();
    }
    if (tutulan_ && widget() && widget()->isAncestorOf(tutulan_)) {
        if (sikisik())
            ensureWidgetVisible(tutulan_, 0, 0);
        else
            verticalScrollBar()->setValue(0);
    }
}

bool UstKaydirma::eventFilter(QObject* nesne, QEvent* olay) {
    // The content's layout requests (a strip wrapping onto a row more, a longer note) change
    // what this part asks for.
    if (widget() && nesne == widget() && olay->type() == QEvent::LayoutRequest) updateGeometry();
    // The body resized by the scroll area itself: its bar coming may wrap the body taller and
    // its going shorter again; one pass places it, a second one would turn for ever.
    if (widget() && nesne == widget() && olay->type() == QEvent::Resize) {
        if (govde_boyutlaniyor_) return false;
        govde_boyutlaniyor_ = true;
        const bool sonuc = QScrollArea::eventFilter(nesne, olay);
        govde_boyutlaniyor_ = false;
        return sonuc;
    }
    return QScrollArea::eventFilter(nesne, olay);
}

UstKaydirma* ustu_kaydir(QBoxLayout* duzen, int bas, int adet, int taban) {
    auto* alan = new UstKaydirma(taban, duzen->parentWidget());
    // It lies on the page's own ground, as the parts did before.
    alan->viewport()->setAutoFillBackground(false);
    _govdeye_tasi(alan, duzen, bas, adet)->setAutoFillBackground(false);
    duzen->insertWidget(bas, alan);
    return alan;
}

// ---- Rows kept by a table ----

namespace {

class SatirTabani : public QObject {
public:
    SatirTabani(QTableView* tablo, const QList<UstKaydirma*>& ustler, int en_az, int en_cok, QWidget* bildirilen)
        : QObject(tablo), tablo_(tablo), bildirilen_(bildirilen), en_az_(en_az), en_cok_(en_cok) {
        setObjectName(QStringLiteral("satirTabani"));
        tablo->installEventFilter(this);
        for (UstKaydirma* u : ustler)
            if (u) {
                ustler_ << u;
                u->installEventFilter(this);
            }
        modeli_izle();
        iste();
    }

    void modeli_izle() {
        QAbstractItemModel* m = tablo_ ? tablo_->model() : nullptr;
        if (m == model_) return;
        for (const auto& b : std::as_const(baglar_)) disconnect(b);
        baglar_.clear();
        model_ = m;
        if (!m) return;
        const auto tetik = [this] { iste(); };
        baglar_ << connect(m, &QAbstractItemModel::modelReset, this, tetik)
                << connect(m, &QAbstractItemModel::rowsInserted, this, tetik)
                << connect(m, &QAbstractItemModel::rowsRemoved, this, tetik)
                << connect(m, &QAbstractItemModel::layoutChanged, this, tetik);
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        switch (olay->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide: iste(); break;
        default: break;
        }
        // Hidden (a page behind another), it asks for no height: a stack of pages is as tall
        // as its tallest minimum.
        if (nesne == tablo_ && olay->type() == QEvent::Hide) {
            tablo_->setMinimumHeight(0);
            if (bildirilen_) bildirilen_->setProperty(YER_PAYI, QVariant());
        }
        return QObject::eventFilter(nesne, olay);
    }

private:
    // After the layout pass under way: a minimum set inside it would lay the page out from within.
    void iste() {
        if (bekliyor_) return;
        bekliyor_ = true;
        QMetaObject::invokeMethod(this, [this] { uygula(); }, Qt::QueuedConnection);
    }

    void uygula() {
        bekliyor_ = false;
        modeli_izle();
        if (!tablo_ || !tablo_->isVisible()) return;
        const QAbstractItemModel* m = tablo_->model();
        const int n = m ? m->rowCount(tablo_->rootIndex()) : 0;
        int satir = tablo_->verticalHeader()->defaultSectionSize();
        if (n > 0) satir = std::max(satir, tablo_->rowHeight(0));
        if (satir <= 0) return;
        // An empty table keeps the room of its least rows for its note.
        const int cok = n > 0 ? std::min(en_cok_, n) : en_az_;
        const int az = std::min(en_az_, cok);
        const int cerceve = tablo_->height() - tablo_->viewport()->height();
        // The room there is: a page made taller than its scroll area by this minimum has its
        // excess taken off (else the minimum would keep itself, the page's foot out of sight).
        int oda = tablo_->height() - tasan(), taban = 0;
        for (const auto& u : std::as_const(ustler_))
            if (u && u->isVisible()) {
                oda += u->height();
                taban += u->minimumSizeHint().height();
            }
        const int hedef = std::clamp((oda - taban - cerceve) / satir, az, cok);
        const int boy = cerceve + hedef * satir;
        if (tablo_->minimumHeight() != boy) tablo_->setMinimumHeight(boy);
        if (bildirilen_) {
            const int pay = oda - taban - cerceve - cok * satir;
            if (bildirilen_->property(YER_PAYI) != QVariant(pay)) bildirilen_->setProperty(YER_PAYI, pay);
        }
    }

    // How much the scroll areas around the table hold beyond their viewports' height; each
    // one's content and viewport are watched, the content's growth and the viewport's shrinking
    // (a strip shown above the area, the content at its minimum already) measured again.
    int tasan() {
        int fazla = 0;
        for (QWidget* w = tablo_->parentWidget(); w; w = w->parentWidget()) {
            auto* alan = qobject_cast<QScrollArea*>(w);
            QWidget* ic = alan ? alan->widget() : nullptr;
            if (!ic || !ic->isAncestorOf(tablo_)) continue;
            for (QWidget* izle : {ic, alan->viewport()})
                if (!izlenen_.contains(izle)) {
                    izlenen_ << izle;
                    izle->installEventFilter(this);
                }
            fazla += std::max(0, ic->height() - alan->viewport()->height());
        }
        return fazla;
    }

    static constexpr char YER_PAYI[] = "yer_payi";
    QPointer<QTableView> tablo_;
    QPointer<QWidget> bildirilen_;
    QList<QPointer<UstKaydirma>> ustler_;
    QList<QPointer<QWidget>> izlenen_;
    QPointer<QAbstractItemModel> model_;
    QList<QMetaObject::Connection> baglar_;
    int en_az_, en_cok_;
    bool bekliyor_ = false;
};

} // namespace

void satir_tabani(QTableView* tablo, const QList<UstKaydirma*>& ustler, int en_az, int en_cok, QWidget* bildirilen) {
    if (!tablo) return;
    delete tablo->findChild<QObject*>(QStringLiteral("satirTabani"), Qt::FindDirectChildrenOnly);
    new SatirTabani(tablo, ustler, en_az, en_cok, bildirilen);
}

} // namespace arayuz::bicim
