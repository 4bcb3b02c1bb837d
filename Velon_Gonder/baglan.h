#pragma once
// Attaching a job to the robot's open browser and releasing it, and keeping the browser fit
// for background work: tabs the browser froze are woken over DevTools connections of their
// own (at every attach and then every minute), the browser's tab-sleeping preferences are
// switched off in the robot profile before it starts, and a background job keeps the window
// out of the user's way. No job opens a browser of its own.
#include "Altyapi/json_yazici.h"
#include "Velon_Gonder/surucu.h"

#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

namespace velon_robot {

inline constexpr int _BAGLANMA_SN = 40;
inline constexpr int _UYANIK_ARALIK_SN = 60;
inline constexpr int _GIZLI_X = -32000;

// Once-per-process flags: the keep-awake thread was started; the window watcher runs for this
// browser process (0: none).
extern bool _UYANIK;
extern qint64 _BEKCI;

// The driver attached to the robot browser on the current port; stops the job with one of
// its sentences when there is no window, it does not answer in time, or attaching fails.
std::unique_ptr<Surucu> _bagli_surucu();
// Ends the driver's connection, never the browser.
void _birak(std::unique_ptr<Surucu>& surucu);

// Sets the three tab-sleeping preferences to false in `veri` (in place); whether anything
// changed.
bool uyku_tercihlerini_isle(altyapi::Json& veri);
// Writes them into the profile's `Default/Preferences` before the browser starts.
bool _uyku_tercihlerini_kapat(const QString& profil);

// A web tab: type "page" and an http(s) address.
bool sekme_uyandirilacak_mi(const QJsonObject& hedef);
// Wakes the web tabs of the port (the current one when none is given); the number found
// frozen. Never raises; with `bildir` a line names them.
int _sekmeleri_uyandir(std::optional<quint16> port = std::nullopt, bool bildir = false);
// Starts the keep-awake thread "velon-uyanik-tut" once per process.
void _uyanik_tut_baslat(std::optional<quint16> port = std::nullopt);
// The window watcher (Windows only; nothing here).
void _pencere_bekcisi_baslat(quint16 port);
// Wraps the driver's window switching once: a background job's window is hidden again after
// every switch and new tab.
void _arka_plana_bagla(Surucu& surucu);

} // namespace velon_robot
