/*
 * Fits the tabs of a QTabWidget into its width by trying levels from loosest to tightest. Resize
 * and Show events caught by the filter, and direct calls, lead to uygula, which sets a level,
 * measures the bar and stops at the first that fits.
 */
#include "Arayuz/ortak/sekme_sigdirici.h"

#include "Arayuz/ortak/bicim.h"

#include <QEvent>
#include <QTabBar>
#include <QTabWidget>

namespace arayuz::bicim {

SekmeSigdirici::SekmeSigdirici(QTabWidget* sekmeler) : QObject(sekmeler), sekmeler_(sekmeler) {
    setObjectName(QStringLiteral("sekmeSigdirici"));
    sekmeler->installEventFilter(this);
}

int SekmeSigdirici::_alan() const {
    int alan = sekmeler_->width();
    // isHidden, unlike isVisible, lets a corner widget count even before the window is shown.
    for (const Qt::Corner k : {Qt::TopLeftCorner, Qt::TopRightCorner})
        if (const QWidget* w = sekmeler_->cornerWidget(k); w && !w->isHidden()) alan -= w->sizeHint().width();
    return alan - 4;
}

void SekmeSigdirici::_duzeyi_kur(int duzey) {
    QTabBar* cubuk = sekmeler_->tabBar();
    const bool siki = duzey >= 1;
    if (cubuk->property("siki").toBool() != siki) {
        cubuk->setProperty("siki", siki);
        yeniden_cila(cubuk);
    }
    const bool simgesiz = duzey >= 2;
    // A non-empty simgeler_ marks the icons as taken away; without this test a repeated level 2
    // would save blank icons over the real ones.
    if (simgesiz && simgeler_.isEmpty()) {
        for (int i = 0; i < cubuk->count(); ++i) {
            simgeler_ << cubuk->tabIcon(i);
            cubuk->setTabIcon(i, QIcon());
        }
    } else if (!simgesiz && !simgeler_.isEmpty()) {
        for (int i = 0; i < cubuk->count() && i < simgeler_.size(); ++i) cubuk->setTabIcon(i, simgeler_[i]);
        simgeler_.clear();
    }
    duzey_ = duzey;
}

void SekmeSigdirici::uygula() {
    if (!sekmeler_ || uyguluyor_ || sekmeler_->width() <= 0) return;
    // Changing padding or icons may resize the widget and come back through the filter; the flag
    // stops that.
    uyguluyor_ = true;
    const int alan = _alan();
    int duzey = 0;
    // Starts from 0 each time, so steps are undone when room returns. With 500 available and
    // widths of 620 and 540, both fail and level 2 is applied unmeasured.
    for (; duzey < 2; ++duzey) {
        _duzeyi_kur(duzey);
        if (sekmeler_->tabBar()->sizeHint().width() <= alan) break;
    }
    _duzeyi_kur(duzey);
    uyguluyor_ = false;
}

bool SekmeSigdirici::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == sekmeler_ && (olay->type() == QEvent::Resize || olay->type() == QEvent::Show)) uygula();
    return QObject::eventFilter(nesne, olay);
}

SekmeSigdirici* sekme_basliklarini_sigdir(QTabWidget* sekmeler) {
    if (!sekmeler) return nullptr;
    auto* s = sekmeler->findChild<SekmeSigdirici*>(QStringLiteral("sekmeSigdirici"), Qt::FindDirectChildrenOnly);
    if (!s) s = new SekmeSigdirici(sekmeler);
    s->uygula();
    return s;
}

} // namespace arayuz::bicim
