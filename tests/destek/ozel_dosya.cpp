/*
 * Makes each entry after creating its parent folder, and returns whether the call succeeded.
 */
#include "destek/ozel_dosya.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace test_destek {

bool boru_yap(const QString& yol) {
#ifdef Q_OS_WIN
    Q_UNUSED(yol);
    return false;
#else
    QDir().mkpath(QFileInfo(yol).absolutePath());
    // An entry already at `yol` makes this fail.
    return ::mkfifo(QFile::encodeName(yol).constData(), 0600) == 0;
#endif
}

bool kirik_baglanti_yap(const QString& yol) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    // The link stays broken only while its folder holds no olmayan_hedef.
    return QFile::link(QFileInfo(yol).absolutePath() + QStringLiteral("/olmayan_hedef"), yol);
}

} // namespace test_destek
