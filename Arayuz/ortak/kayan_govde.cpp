#include "Arayuz/ortak/kayan_govde.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace arayuz::bicim {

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
    const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (ekran) {
        // The dialog's buttons, margins and frame stay on the screen below the body.
        const int en_cok = std::max(160, ekran->availableGeometry().height() * 9 / 10 - DISI);
        if (s.height() > en_cok) {
            s.setHeight(en_cok);
            s.rwidth() += verticalScrollBar()->sizeHint().width();
        }
    }
    return s;
}

QSize KayanGovde::minimumSizeHint() const {
    const QWidget* g = widget();
    if (!g) return QScrollArea::minimumSizeHint();
    const int kenar = 2 * frameWidth();
    return {g->minimumSizeHint().width() + kenar + verticalScrollBar()->sizeHint().width(),
            std::min(g->minimumSizeHint().height(), 160) + kenar};
}

KayanGovde* govdeyi_kaydir(QDialog* pencere, QBoxLayout* duzen, int kalan) {
    auto* alan = new KayanGovde(pencere);
    auto* govde = new QWidget(alan);
    govde->setObjectName(QStringLiteral("govde"));
    auto* ic = new QVBoxLayout(govde);
    ic->setContentsMargins(0, 0, 0, 0);
    ic->setSpacing(duzen->spacing());
    const int tasinan = std::max(0, duzen->count() - kalan);
    for (int i = 0; i < tasinan; ++i) {
        const int uzat = duzen->stretch(0);
        QLayoutItem* o = duzen->takeAt(0);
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
    duzen->insertWidget(0, alan, 1);
    return alan;
}

} // namespace arayuz::bicim
