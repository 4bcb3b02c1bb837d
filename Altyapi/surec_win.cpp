#include "Altyapi/surec.h"

#include <windows.h>

namespace altyapi {

bool surec_yasiyor_mu(qint64 pid) {
    if (pid <= 0 || pid > qint64(0xFFFFFFFFu)) return false;
    HANDLE h = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!h) return false;
    DWORD kod = 0;
    const BOOL okundu = ::GetExitCodeProcess(h, &kod);
    ::CloseHandle(h);
    if (!okundu) return true;
    return kod == STILL_ACTIVE;
}

} // namespace altyapi
