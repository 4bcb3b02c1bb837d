// Windows error codes (system category) that have their own sentence.
#include "Cekirdek/hizmet/hata_metni.h"

#include <optional>

namespace cekirdek::hata_metni {

std::optional<SistemHatasi> yerel_sistem_hatasi(const std::error_code& kod) {
    if (kod.category() != std::system_category()) return std::nullopt;
    switch (kod.value()) {
    case 5:    // ERROR_ACCESS_DENIED
    case 32:   // ERROR_SHARING_VIOLATION
    case 33:   // ERROR_LOCK_VIOLATION
        return SistemHatasi::erisim;
    case 2:    // ERROR_FILE_NOT_FOUND
    case 3:    // ERROR_PATH_NOT_FOUND
    case 15:   // ERROR_INVALID_DRIVE
    case 53:   // ERROR_BAD_NETPATH
    case 67:   // ERROR_BAD_NET_NAME
    case 161:  // ERROR_BAD_PATHNAME
        return SistemHatasi::yok;
    case 267:  // ERROR_DIRECTORY
        return SistemHatasi::yol_turu;
    case 39:   // ERROR_HANDLE_DISK_FULL
    case 112:  // ERROR_DISK_FULL
        return SistemHatasi::yer_yok;
    default:
        return std::nullopt;  // the portable conditions decide
    }
}

} // namespace cekirdek::hata_metni
