#pragma once
// The room a top-level window has on its screen with the frame a window manager puts around
// it. A window manager frames a window after it is mapped; until then the frame reads as
// nothing and a common frame (a title bar and a border on each side) is kept free for it, so
// that the framed window lies wholly on the screen, its title bar and its buttons in sight.
//
//   bicim::ekrana_yerlestir(this, QSize(1060, 700));            // at most the room
//   bicim::ekrana_yerlestir(this, QSize(880, 620), 0.9, 0.85);  // and these shares of the screen
//
// The window then keeps its frame on the screen: once it is shown and once more when the
// window manager has framed it (`ekranda_tut`).
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace arayuz::bicim {

// A common frame: the title bar and the border on each side.
inline constexpr int CERCEVE_BASLIGI = 32;
inline constexpr int CERCEVE_KENARI = 4;

// What the frame adds to the window's size: its real thickness once a window manager framed
// it, before that (and where none frames it, as offscreen) a common frame's.
QSize cerceve_payi(const QWidget* pencere);

// The screen the window lies on; one not shown yet opens over its parent, on the parent's.
QScreen* pencere_ekrani(const QWidget* pencere);

// The most the window's own size may be: its screen's available area less its frame.
QSize pencere_alani(const QWidget* pencere);

// `boy` within the room, and within `en_payi` × `boy_payi` of the screen's available area.
QSize ekrana_sigan(const QWidget* pencere, QSize boy, double en_payi = 1.0, double boy_payi = 1.0);

// The window's rectangle fitted into the screen area: size clipped first, then moved so that
// the right and bottom edges and last the left and top edges lie inside.
QRect sigdir(const QRect& cerceve, const QRect& alan);

// Fits the window with a frame of `kenar` into its screen's available area now: smaller where
// it is larger, moved where it lies partly outside.
void ekrana_sigdir(QWidget* pencere, QSize kenar);

// Keeps the window's frame on its screen: fitted once it is shown (a dialog after it was placed
// over its parent) and once more when the window manager has framed it (a maximised or
// full-screen window is left to the manager).
void ekranda_tut(QWidget* pencere);

// Resizes the window to `boy` within the room (`ekrana_sigan`) and keeps it on its screen
// (`ekranda_tut`).
void ekrana_yerlestir(QWidget* pencere, QSize boy, double en_payi = 1.0, double boy_payi = 1.0);

} // namespace arayuz::bicim
