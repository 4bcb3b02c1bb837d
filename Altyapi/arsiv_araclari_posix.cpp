#include "Altyapi/arsiv_araclari.h"

#include <QStandardPaths>

namespace altyapi::ic {

// libarchive's bsdtar (it reads RAR and 7Z as well), unrar where it is installed, then p7zip.
// bsdtar's -n keeps a name from taking a folder's content; 7z has no such switch, so a name
// that is also a folder must never reach it (the caller refuses such an archive).
QList<ArsivAraci> platform_arsiv_araclari(const QString& arsiv, const QString& secim) {
    QList<ArsivAraci> l;
    if (const QString p = QStandardPaths::findExecutable(QStringLiteral("bsdtar")); !p.isEmpty())
        l.append({p,
                  {QStringLiteral("-xOf"), arsiv, QStringLiteral("-n"), QStringLiteral("--null"), QStringLiteral("-T"), secim},
                  {QStringLiteral("-tvf"), arsiv},
                  ListeBicimi::tar});
    if (const QString p = QStandardPaths::findExecutable(QStringLiteral("unrar")); !p.isEmpty())
        l.append({p,
                  {QStringLiteral("p"), QStringLiteral("-inul"), QStringLiteral("-y"), QStringLiteral("-p-"), QStringLiteral("-scfl"),
                   arsiv, QLatin1Char('@') + secim},
                  {QStringLiteral("lt"), QStringLiteral("-p-"), arsiv},
                  ListeBicimi::unrar});
    if (const QString p = QStandardPaths::findExecutable(QStringLiteral("7z")); !p.isEmpty())
        l.append({p,
                  {QStringLiteral("x"), QStringLiteral("-so"), QStringLiteral("-y"), QStringLiteral("-p"), QStringLiteral("-spd"),
                   QStringLiteral("-scsUTF-8"), arsiv, QStringLiteral("-i@") + secim},
                  {QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-p"), arsiv},
                  ListeBicimi::yedi});
    return l;
}

} // namespace altyapi::ic
