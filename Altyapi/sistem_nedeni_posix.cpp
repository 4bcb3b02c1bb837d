// errno values that have a common reason.
#include "Altyapi/sistem_nedeni_ic.h"

#include <cerrno>
#include <cstring>

namespace altyapi::sistem_nedeni_ic {

namespace {
constexpr int KODLAR[] = {
    EROFS, ENOSPC,
#ifdef EDQUOT
    EDQUOT,
#endif
    EACCES, EPERM, ENOENT, EBUSY, ETXTBSY,
};
} // namespace

std::optional<Neden> neden(int kod) {
    switch (kod) {
    case EROFS: return Neden::salt_okunur;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return Neden::yer_yok;
    case EACCES:
    case EPERM: return Neden::erisim;
    case ENOENT: return Neden::yok;
    case EBUSY:
    case ETXTBSY: return Neden::kullanimda;
    default: return std::nullopt;
    }
}

std::span<const int> kodlar() { return KODLAR; }

QString sistem_metni(int kod) { return QString::fromLocal8Bit(std::strerror(kod)); }

} // namespace altyapi::sistem_nedeni_ic
