#include "Altyapi/yol_korumasi.h"

#include <QDir>

namespace altyapi {

bool guvenli_ad_mi(const QString& ad) {
    if (ad.isEmpty() || ad.trimmed().isEmpty()) return false;
    if (ad == QLatin1String(".") || ad == QLatin1String("..")) return false;
    for (const QChar c : ad) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    }
    return true;
}

std::optional<QString> guvenli_alt_yol(const QString& klasor, const QString& ad) {
    if (!guvenli_ad_mi(ad)) return std::nullopt;
    return QDir(klasor).filePath(ad);
}

} // namespace altyapi
