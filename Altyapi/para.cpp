#include "Altyapi/para.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace altyapi {

QString sabit_metin(double x, int basamak) {
    if (!std::isfinite(x)) return QStringLiteral("0");
    char tampon[400];
    auto r = std::to_chars(tampon, tampon + sizeof(tampon), x, std::chars_format::fixed, basamak);
    return QString::fromLatin1(tampon, int(r.ptr - tampon));
}

double yuvarla2(double x) {
    if (!std::isfinite(x)) return x;
    char tampon[400];
    auto r = std::to_chars(tampon, tampon + sizeof(tampon) - 1, x, std::chars_format::fixed, 2);
    *r.ptr = '\0';
    return std::strtod(tampon, nullptr);
}

} // namespace altyapi
