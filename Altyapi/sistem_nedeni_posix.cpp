// errno values that have a common reason.
#include "Altyapi/sistem_nedeni.h"
#include "Altyapi/sistem_nedeni_ic.h"

#include <cerrno>
#include <cstring>

namespace altyapi::sistem_nedeni_ic {

namespace {
// Keep this list in step with `errno_nedeni`: the text lookup in `dosya_nedeni` tries only these
// codes, so one missing here is recognised by number but not by its text.
constexpr int KODLAR[] = {
    EROFS, ENOSPC,
#ifdef EDQUOT
    EDQUOT,
#endif
    EACCES, EPERM, ENOENT, EBUSY, ETXTBSY,
};
} // namespace

std::optional<Neden> neden(int kod) { return errno_nedeni(kod); }

std::span<const int> kodlar() { return KODLAR; }

QString sistem_metni(int kod) { return QString::fromLocal8Bit(std::strerror(kod)); }

} // namespace altyapi::sistem_nedeni_ic

namespace altyapi {

int son_sistem_kodu() { return errno; }
// Successful calls need not clear errno, so an old value would otherwise survive.
void sistem_kodunu_sifirla() { errno = 0; }

} // namespace altyapi
