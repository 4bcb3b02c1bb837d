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

QString para(double x) {
    QString s = sabit_metin(x, 2);
    if (!std::isfinite(x)) s = QStringLiteral("0.00");
    QString isaret;
    if (s.startsWith(u'-')) { isaret = QStringLiteral("-"); s.remove(0, 1); }
    const qsizetype nokta = s.indexOf(u'.');
    QString tam = nokta < 0 ? s : s.left(nokta);
    const QString kesir = nokta < 0 ? QStringLiteral("00") : s.mid(nokta + 1);
    QString gruplu;
    const qsizetype n = tam.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) gruplu += u'.';
        gruplu += tam.at(i);
    }
    return isaret + gruplu + u',' + kesir;
}

} // namespace altyapi
