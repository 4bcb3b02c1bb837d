#include "Altyapi/arsiv_araclari.h"

#include <QDir>
#include <QStandardPaths>

namespace altyapi::ic {

// libarchive's bsdtar (it reads RAR and 7Z as well), unrar where it is installed, then p7zip.
QList<ArsivAraci> platform_arsiv_araclari(const QString& arsiv, const QString& ham, const QString& secim) {
    QList<ArsivAraci> l;
    if (const QString p = QStandardPaths::findExecutable(QStringLiteral("bsdtar")); !p.isEmpty())
        l.append({p,
                  {QStringLiteral("-xf"), arsiv, QStringLiteral("-C"), ham, QStringLiteral("--null"), QStringLiteral("-T"), secim},
                  {QStringLiteral("-tvf"), arsiv},
                  ListeBicimi::tar});
    if (const QString p = QStandardPaths::findExecutable(QStringLiteral("unrar")); !p.isEmpty())
        l.append({p,
                  {QStringLiteral("x"), QStringLiteral("-o+"), QStringLiteral("-y"), QStringLiteral("-p-"), QStringLiteral("-scfl"),
                   arsiv, QLatin1Char('@') + secim, ham + QLatin1Char('/')},
                  {QStringLiteral("lt"), QStringLiteral("-p-"), arsiv},
                  ListeBicimi::unrar});
    if (const QString p = QStandardPaths::findExecutable(QStringLiteral("7z")); !p.isEmpty())
        l.append({p,
                  {QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-p"), QStringLiteral("-spd"), QStringLiteral("-scsUTF-8"),
                   QStringLiteral("-o") + ham, arsiv, QStringLiteral("-i@") + secim},
                  {QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-p"), arsiv},
                  ListeBicimi::yedi});
    return l;
}

} // namespace altyapi::ic
