#include "Altyapi/arsiv_araclari.h"

#include <QDir>
#include <QStandardPaths>

namespace altyapi::ic {

// libarchive's bsdtar (it reads RAR and 7Z as well), unrar where it is installed, then p7zip.
QList<ArsivAraci> platform_arsiv_araclari(const QString& arsiv, const QString& ham) {
    QList<ArsivAraci> l;
    if (const QString p = QStandardPaths::findExecutable(QStringLiteral("bsdtar")); !p.isEmpty())
        l.append({p, {QStringLiteral("-xf"), arsiv, QStringLiteral("-C"), ham}});
    if (const QString p = QStandardPaths::findExecutable(QStringLiteral("unrar")); !p.isEmpty())
        l.append({p, {QStringLiteral("x"), QStringLiteral("-o+"), QStringLiteral("-y"), QStringLiteral("-p-"), arsiv,
                      ham + QLatin1Char('/')}});
    if (const QString p = QStandardPaths::findExecutable(QStringLiteral("7z")); !p.isEmpty())
        l.append({p, {QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-p"), QStringLiteral("-o") + ham, arsiv}});
    return l;
}

} // namespace altyapi::ic
