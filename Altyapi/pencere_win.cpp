/*
 * Wraps the Win32 window calls and one IP Helper query in Qt types, with window handles crossing
 * the interface as plain integers. `h` and `p` convert at that border, so callers need no Windows
 * header. The functions keep no state between calls; failures come back as an empty optional,
 * false, 0 or an empty text.
 */
#include "Altyapi/pencere.h"

#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include <vector>

namespace altyapi::pencere {

namespace {
HWND h(quintptr p) { return reinterpret_cast<HWND>(p); }
quintptr p(HWND w) { return reinterpret_cast<quintptr>(w); }

// `l` carries the address of the list in `ust_pencereler`, which outlives the synchronous
// enumeration. Returning FALSE would stop EnumWindows and make it report failure, and the handles
// gathered so far would be dropped.
BOOL CALLBACK topla(HWND w, LPARAM l) {
    reinterpret_cast<QList<quintptr>*>(l)->append(p(w));
    return TRUE;
}
} // namespace

quintptr on_pencere() { return p(GetForegroundWindow()); }
bool simge_durumunda(quintptr hwnd) { return IsIconic(h(hwnd)) != 0; }

QString sinif_adi(quintptr hwnd) {
    wchar_t ad[65] = {};
    // The count passed includes the terminator, so at most 63 characters come back and a longer
    // class name is cut.
    const int n = GetClassNameW(h(hwnd), ad, 64);
    return n > 0 ? QString::fromWCharArray(ad, n) : QString();
}

std::optional<QRect> dikdortgen(quintptr hwnd) {
    RECT r;
    if (!GetWindowRect(h(hwnd), &r)) return std::nullopt;
    // RECT's right and bottom lie just outside the window, while QRect's corner points are
    // inclusive: left 0 and right 100 become 0 to 99, width 100.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

std::optional<QRect> calisma_alani() {
    RECT r;
    // SPI_GETWORKAREA describes the primary monitor only, without its taskbar.
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) return std::nullopt;
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

bool konum_ver(quintptr hwnd, const QRect& r, unsigned bayraklar) {
    // The null handle equals HWND_TOP, so the window also moves to the top of the Z order unless
    // `bayraklar` contains SWP_NOZORDER.
    return SetWindowPos(h(hwnd), nullptr, r.x(), r.y(), r.width(), r.height(), bayraklar) != 0;
}

bool goster(quintptr hwnd, int komut) {
    // ShowWindow returns whether the window was visible before, not whether the call worked, so
    // its result cannot serve as the answer.
    ShowWindow(h(hwnd), komut);
    return true;
}

bool one_getir(quintptr hwnd) { return SetForegroundWindow(h(hwnd)) != 0; }

std::optional<QList<quintptr>> ust_pencereler() {
    QList<quintptr> liste;
    if (!EnumWindows(topla, reinterpret_cast<LPARAM>(&liste))) return std::nullopt;
    return liste;
}

quint32 surec_kimligi(quintptr hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h(hwnd), &pid);
    return pid;
}

quintptr sahibi(quintptr hwnd) { return p(GetWindow(h(hwnd), GW_OWNER)); }
bool gorunur(quintptr hwnd) { return IsWindowVisible(h(hwnd)) != 0; }
quint32 genis_stil(quintptr hwnd) { return static_cast<quint32>(GetWindowLongW(h(hwnd), GWL_EXSTYLE)); }

bool genis_stil_yaz(quintptr hwnd, quint32 stil) {
    // SetWindowLongW returns the previous style, and 0 can mean either failure or a style that was
    // 0. Clearing the error first lets the last line tell them apart.
    SetLastError(0);
    const LONG once = SetWindowLongW(h(hwnd), GWL_EXSTYLE, static_cast<LONG>(stil));
    return once != 0 || GetLastError() == 0;
}

std::optional<QByteArray> tcp_dinleyen_tablosu() {
    DWORD boy = 0;
    // The first call has no buffer and only asks for the size. The 64 spare bytes leave room for a
    // table that grows before the second call; growth beyond that gives nullopt.
    GetExtendedTcpTable(nullptr, &boy, FALSE, AF_INET, TCP_TABLE_OWNER_PID_LISTENER, 0);
    std::vector<char> tampon(boy + 64);
    boy = DWORD(tampon.size());
    if (GetExtendedTcpTable(tampon.data(), &boy, FALSE, AF_INET, TCP_TABLE_OWNER_PID_LISTENER, 0) != NO_ERROR)
        return std::nullopt;
    return QByteArray(tampon.data(), qsizetype(boy));
}

} // namespace altyapi::pencere
