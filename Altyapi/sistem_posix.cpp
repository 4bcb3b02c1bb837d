#include "Altyapi/sistem.h"

#include <QFileInfo>
#include <limits.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

namespace altyapi {

QString program_dizini() {
    char yol[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", yol, sizeof(yol) - 1);
    if (n <= 0) return QFileInfo(QStringLiteral(".")).absoluteFilePath();
    yol[n] = '\0';
    return QFileInfo(QString::fromLocal8Bit(yol)).absolutePath();
}

void bos_bellegi_birak() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

} // namespace altyapi
