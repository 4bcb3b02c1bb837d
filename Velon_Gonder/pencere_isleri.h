#pragma once
// The jobs on the robot's browser window as a whole: opening a session (a window that still
// holds a working session is reused and never touched; otherwise a fresh browser on the login
// page, and with the stored credentials the robot's own login), closing the robot's browser
// (the user's only way out of a hidden window) and moving the window on or off the screen
// without touching its session.
#include "Velon_Gonder/tarayici.h"

#include <QString>
#include <QStringList>

namespace velon_robot {

// The start arguments of the robot's browser, in their order; the login page last.
QStringList tarayici_argumanlari(quint16 port, const QString& profil, bool gizli, const QString& adres);

// `--oturum-ac`: 0, 1, 3 or 4.
int oturum_ac(const QString& istenen_tarayici, bool kimlikle, bool gizli);
// `--oturum-kapat`: every tab closed, so the browser exits; 0 or 1.
int oturum_kapat();
// `--pencere-goster` (true) and `--pencere-gizle` (false): 0, 1 or 3.
int pencere_konumla(bool goster);

} // namespace velon_robot
