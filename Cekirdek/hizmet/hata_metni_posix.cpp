// Operating-system error numbers (errno) that have their own sentence.
#include "Cekirdek/hizmet/hata_metni.h"

#include <cerrno>
#include <optional>

namespace cekirdek::hata_metni {

// Both standard categories carry errno values on this platform, so one switch serves them. A code
// of any other category gives no answer, while an errno without a case of its own gives `diger`.
std::optional<SistemHatasi> yerel_sistem_hatasi(const std::error_code& kod) {
    if (kod.category() != std::system_category() && kod.category() != std::generic_category()) return std::nullopt;
    switch (kod.value()) {
    case EACCES:
    case EPERM: return SistemHatasi::erisim;
    case ENOENT: return SistemHatasi::yok;
    case EISDIR:
    case ENOTDIR: return SistemHatasi::yol_turu;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return SistemHatasi::yer_yok;
    default: return SistemHatasi::diger;
    }
}

} // namespace cekirdek::hata_metni
