#include "Arayuz/ortak/ekran_alani.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace arayuz::bicim {

namespace {

// Offscreen no window manager frames a window.
bool ekransiz() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

// The frame's thickness as the window reads it now; offscreen windows draw no frame but read a
// margin of their own, which no window manager put there.
QSize okunan_cerceve(const QWidget* pencere) {
    if (ekransiz()) return {0, 0};
    return (pencere->frameGeometry().size() - pencere->size()).expandedTo(QSize(0, 0));
}

bool cercevelendi(const QWidget* pencere) { return !okunan_cerceve(pencere).isNull(); }

// Fits its window once it is shown and once more when the window manager has framed it: the
// manager tells the frame's thickness with a move or a resize after it mapped the window.
class EkrandaTutucu : public QObject {
public:
    explicit EkrandaTutucu(QWidget* pencere) : QObject(pencere), pencere_(pencere) {
        setObjectName(QStringLiteral("ekrandaTutucu"));
        pencere->installEventFilter(this);
        if (pencere->isVisible()) gosterildi();
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (nesne != pencere_) return false;
        switch (olay->type()) {
        case QEvent::Show: gosterildi(); break;
        case QEvent::Move:
        case QEvent::Resize:
            if (bekleniyor_ && cercevelendi(pencere_) && serbest()) {
                bekleniyor_ = false;
                ekrana_sigdir(pencere_, cerceve_payi(pencere_));
            }
            break;
        default: break;
        }
        return false;
    }

private:
    // A window of its own that the window manager does not size itself (an embedded dialog is
    // laid out by its parent).
    bool serbest() const { return pencere_->isWindow() && !pencere_->isMaximized() && !pencere_->isFullScreen(); }

    // Fitted once shown: a dialog is placed over its parent in its own show handler, after
    // the filters have seen the event. Until the window manager has framed the window only its
    // size is fitted: a move asked of a window not framed yet is carried out after the framing,
    // as the place of the window itself, and would put the title bar above the screen.
    void gosterildi() {
        bekleniyor_ = !cercevelendi(pencere_) && !ekransiz();
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!pencere_ || !pencere_->isVisible() || !serbest()) return;
                if (!bekleniyor_) return ekrana_sigdir(pencere_, cerceve_payi(pencere_));
                const QSize oda = pencere_alani(pencere_), boy = pencere_->size().boundedTo(oda);
                if (oda.isValid() && boy != pencere_->size()) pencere_->resize(boy);
            },
            Qt::QueuedConnection);
    }

    QPointer<QWidget> pencere_;
    bool bekleniyor_ = false;
};

} // namespace

QSize cerceve_payi(const QWidget* pencere) {
    const QSize kenar = okunan_cerceve(pencere->window());
    if (!kenar.isNull()) return kenar;
    return {2 * CERCEVE_KENARI, CERCEVE_BASLIGI + 2 * CERCEVE_KENARI};
}

QScreen* pencere_ekrani(const QWidget* pencere) {
    const QWidget* w = pencere->window();
    // A shown window lies on the screen that holds its middle: it may read the screen it was
    // made for while it stands where it was placed, over its parent on another. Screens of one
    // desktop share its coordinates; separate desktops each have their own.
    if (w->isVisible()) {
        const QPoint orta = w->frameGeometry().center();
        if (QScreen* kendi = w->screen())
            if (QScreen* ekran = kendi->virtualSiblingAt(orta)) return ekran;
        if (QScreen* ekran = QGuiApplication::screenAt(orta)) return ekran;
    }
    // A window not shown yet reads the screen its default place lies on; it opens over its
    // parent (over the parent's own parent while that is not shown either).
    while (!w->isVisible() && w->parentWidget()) w = w->parentWidget()->window();
    QScreen* ekran = w->screen();
    return ekran ? ekran : QGuiApplication::primaryScreen();
}

QSize pencere_alani(const QWidget* pencere) {
    const QScreen* ekran = pencere_ekrani(pencere);
    if (!ekran) return {};
    return (ekran->availableGeometry().size() - cerceve_payi(pencere)).expandedTo(QSize(0, 0));
}

QSize ekrana_sigan(const QWidget* pencere, QSize boy, double en_payi, double boy_payi) {
    const QScreen* ekran = pencere_ekrani(pencere);
    if (!ekran) return boy;
    const QSize a = ekran->availableGeometry().size();
    return boy.boundedTo(pencere_alani(pencere)).boundedTo(QSize(int(a.width() * en_payi), int(a.height() * boy_payi)));
}

QRect sigdir(const QRect& cerceve, const QRect& alan) {
    QRect r = cerceve;
    r.setWidth(std::min(r.width(), alan.width()));
    r.setHeight(std::min(r.height(), alan.height()));
    if (r.right() > alan.right()) r.moveRight(alan.right());
    if (r.bottom() > alan.bottom()) r.moveBottom(alan.bottom());
    if (r.left() < alan.left()) r.moveLeft(alan.left());
    if (r.top() < alan.top()) r.moveTop(alan.top());
    return r;
}

void ekrana_sigdir(QWidget* pencere, QSize kenar) {
    const QScreen* ekran = pencere_ekrani(pencere);
    if (!ekran) return;
    // The frame's own thickness stays outside the window's size.
    const QRect cerceve(pencere->frameGeometry().topLeft(), pencere->size() + kenar);
    const QRect r = sigdir(cerceve, ekran->availableGeometry());
    if (r == cerceve) return;
    pencere->resize(r.size() - kenar);
    if (r.topLeft() != cerceve.topLeft()) pencere->move(r.topLeft());
}

void ekranda_tut(QWidget* pencere) {
    if (!pencere || pencere->findChild<QObject*>(QStringLiteral("ekrandaTutucu"), Qt::FindDirectChildrenOnly))
        return;
    new EkrandaTutucu(pencere);
}

void ekrana_yerlestir(QWidget* pencere, QSize boy, double en_payi, double boy_payi) {
    pencere->resize(ekrana_sigan(pencere, boy, en_payi, boy_payi));
    ekranda_tut(pencere);
}

} // namespace arayuz::bicim
