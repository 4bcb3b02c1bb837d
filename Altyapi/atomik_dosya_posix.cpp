#include "Altyapi/atomik_dosya.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace altyapi {

QString dosya_esitle(QFile& f) {
    if (::fsync(f.handle()) != 0) return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

QString yerine_koy(const QString& gecici, const QString& hedef) {
    if (std::rename(QFile::encodeName(gecici).constData(), QFile::encodeName(hedef).constData()) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

} // namespace altyapi
