#pragma once
// The robot window tracker behind the job strip's one-second window watch. The robot keeps its
// browser window off-screen at -32000, -32000; when such a window comes to the front (the user
// clicked its taskbar button) the watch brings it on screen, and robot windows lying in the
// hiding place are kept off the taskbar until they are on screen again. The tracker never
// starts a robot and never changes the robots' settings: it reads their settings files for the
// DevTools ports and changes only window positions and styles.
//
// The decisions are plain functions below; the window-system calls are in Altyapi/pencere.h,
// and on a system without them every operation answers its neutral value (0, false, empty).
// Everything runs on the GUI thread; the module state (the windows taken off the taskbar and
// the pid cache) belongs to it.
#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace arayuz::velon_pencere_izci {

// Both edges at or below this lie in the robot's hiding place.
inline constexpr int _SINIR = -30000;
// The window class of Chromium's top-level windows (Chrome and Edge alike).
inline const QString ROBOT_SINIFI = QStringLiteral("Chrome_WidgetWin_1");
inline constexpr quint32 WS_EX_TOOLWINDOW_ = 0x80;
inline constexpr quint32 WS_EX_APPWINDOW_ = 0x40000;
// Seconds the robot pids stay cached.
inline constexpr double PID_ONBELLEK_SN = 15.0;

// ---- Decisions ----
// Whether a window at (sol, ust) lies in the hiding place.
bool saklanma_yerinde(int sol, int ust);
// Whether the foreground window is the robot's hidden window: not minimised (Windows reports
// every minimised window at -32000 as well), of the robot class, with a known rectangle in the
// hiding place.
bool saklanan_robot_mu(bool simge_durumunda, const QString& sinif, const std::optional<QRect>& dikdortgen);
// The rectangle a window brought on screen returns to when the user restores it: three
// quarters of the work area, at least 800 × 600, at the work area's left + 40, top + 40.
QRect geri_donus_dikdortgeni(const QRect& calisma_alani);
// The new extended style of a robot window, or none when it is left alone: a hidden window
// (minimised or in the hiding place) that is no tool window becomes one (off the taskbar); a
// window on screen that is a tool window this module made so gets its taskbar button back.
std::optional<quint32> yeni_stil(quint32 stil, bool gizli, bool bizim_gizledigimiz);
// One row of the IPv4 listener table (six 32-bit words: state, local address, local port,
// remote address, remote port, owning pid): the local port (network order in the low 16 bits)
// and the pid.
struct TcpSatiri {
    int port = 0;
    quint32 pid = 0;
};
TcpSatiri tcp_satiri(const quint32 (&kelimeler)[6]);
// The non-zero pids of a whole table (a 32-bit row count, then the rows) listening on one of
// the ports; a short table gives what its complete rows give.
QSet<quint32> tablodaki_pidler(const QByteArray& tablo, const QList<int>& portlar);
// The non-zero integer `port` of each settings file, in order; a missing file, unreadable JSON
// or a bad value skips that file.
QList<int> ayar_portlari(const QStringList& dosyalar);

// ---- Operations ----
// The foreground window when it is a robot window in the hiding place, else 0.
quintptr ekran_disi_velon_onde();
// Moves the window on screen (the restore rectangle on the primary monitor) and maximises it;
// false without a handle or without a window system.
bool ekrana_al(quintptr hwnd);
// Takes robot windows in the hiding place off the taskbar and gives the button back to those
// on screen again; the number of windows changed. Never raises.
int robot_gorev_cubugu_gizle();
// The robots' DevTools ports: `gonder_ayarlari.json`, then `gib_ayarlari.json`, of the
// per-user local folder.
QList<int> _robot_portlari();
// Pids of the processes listening on those TCP ports.
QSet<quint32> _dinleyen_pidler(const QList<int>& portlar);
// The robot browser pids, cached for 15 s.
QSet<quint32> _robot_pidleri();
// The windows this module took off the taskbar.
QSet<quintptr>& _GIZLENEN();

} // namespace arayuz::velon_pencere_izci
