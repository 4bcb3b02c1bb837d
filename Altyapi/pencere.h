#pragma once
// The window system's calls that the robot window tracker needs, one function each. On Windows
// they are the Win32 calls named beside them; elsewhere each answers its neutral value (0,
// false, empty) and does nothing. Window handles travel as integers.
#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <optional>

namespace altyapi::pencere {

quintptr on_pencere();                                   // GetForegroundWindow
bool simge_durumunda(quintptr hwnd);                     // IsIconic
QString sinif_adi(quintptr hwnd);                        // GetClassNameW, at most 64 characters
std::optional<QRect> dikdortgen(quintptr hwnd);          // GetWindowRect
std::optional<QRect> calisma_alani();                    // SystemParametersInfoW(SPI_GETWORKAREA)
bool konum_ver(quintptr hwnd, const QRect& r, unsigned bayraklar);  // SetWindowPos, no z-order change
bool goster(quintptr hwnd, int komut);                   // ShowWindow
bool one_getir(quintptr hwnd);                           // SetForegroundWindow
std::optional<QList<quintptr>> ust_pencereler();         // EnumWindows; none when it failed
quint32 surec_kimligi(quintptr hwnd);                    // GetWindowThreadProcessId
quintptr sahibi(quintptr hwnd);                          // GetWindow(GW_OWNER)
bool gorunur(quintptr hwnd);                             // IsWindowVisible
quint32 genis_stil(quintptr hwnd);                       // GetWindowLongW(GWL_EXSTYLE)
bool genis_stil_yaz(quintptr hwnd, quint32 stil);        // SetWindowLongW(GWL_EXSTYLE)
// GetExtendedTcpTable for IPv4 listeners with owning pids, unsorted: the raw table, none when
// the call failed.
std::optional<QByteArray> tcp_dinleyen_tablosu();

} // namespace altyapi::pencere
