#include "Altyapi/kullanici.h"

#include <iterator>
#include <windows.h>

namespace altyapi::ic {

QString isletim_sistemi_kullanici_adi() {
    wchar_t ad[257];  // UNLEN + 1
    DWORD n = DWORD(std::size(ad));
    if (!GetUserNameW(ad, &n) || n == 0) return {};
    // n counts the closing null.
    return QString::fromWCharArray(ad, int(n) - 1).trimmed();
}

} // namespace altyapi::ic
