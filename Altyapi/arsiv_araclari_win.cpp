/*
 * Builds the list of command-line unpackers present on a Windows machine: for each one its path,
 * the arguments that write chosen members to standard output, the arguments that list the archive,
 * and the format of that listing. Entries stand in the order they are probed, and a tool whose
 * file does not exist is left out, so the list may be empty. Nothing is started here; the archive
 * path and the selection file's path are just placed into the argument lists.
 */
#include "Altyapi/arsiv_araclari.h"

#include <QDir>
#include <QFileInfo>

namespace altyapi::ic {

namespace {
// An unset variable and one holding an empty text both give the fallback; an empty folder name
// would make QDir look in the current folder.
QString ortam(const char* ad, const QString& varsayilan) {
    const QString v = qEnvironmentVariable(ad);
    return v.isEmpty() ? varsayilan : v;
}
} // namespace

// The system's tar.exe, then for the program-files folder and the 32-bit one WinRAR's UnRAR.exe
// and 7-Zip's 7z.exe, each writing the named members to standard output.
QList<ArsivAraci> platform_arsiv_araclari(const QString& arsiv, const QString& secim) {
    QList<ArsivAraci> l;
    const QString tar = QDir(ortam("SystemRoot", QStringLiteral("C:\\Windows"))).filePath(QStringLiteral("System32/tar.exe"));
    if (QFileInfo(tar).isFile())
        l.append({QDir::toNativeSeparators(tar),
                  {QStringLiteral("-xOf"), arsiv, QStringLiteral("-n"), QStringLiteral("--null"), QStringLiteral("-T"), secim},
                  {QStringLiteral("-tvf"), arsiv},
                  ListeBicimi::tar});
    const QString klasorler[] = {ortam("ProgramFiles", QStringLiteral("C:\\Program Files")),
                                 ortam("ProgramFiles(x86)", QStringLiteral("C:\\Program Files (x86)"))};
    // The outer loop runs over folders, so both tools of the first folder come before those of the
    // second.
    for (const QString& k : klasorler) {
        const QString unrar = QDir(k).filePath(QStringLiteral("WinRAR/UnRAR.exe"));
        if (QFileInfo(unrar).isFile())
            l.append({QDir::toNativeSeparators(unrar),
                      {QStringLiteral("p"), QStringLiteral("-inul"), QStringLiteral("-y"), QStringLiteral("-p-"),
                       QStringLiteral("-scfl"), arsiv, QLatin1Char('@') + secim},
                      {QStringLiteral("lt"), QStringLiteral("-p-"), arsiv},
                      ListeBicimi::unrar});
        const QString yedi = QDir(k).filePath(QStringLiteral("7-Zip/7z.exe"));
        if (QFileInfo(yedi).isFile())
            l.append({QDir::toNativeSeparators(yedi),
                      {QStringLiteral("x"), QStringLiteral("-so"), QStringLiteral("-y"), QStringLiteral("-p"),
                       QStringLiteral("-spd"), QStringLiteral("-scsUTF-8"), arsiv, QStringLiteral("-i@") + secim},
                      {QStringLiteral("l"), QStringLiteral("-slt"), QStringLiteral("-p"), arsiv},
                      ListeBicimi::yedi});
    }
    return l;
}

} // namespace altyapi::ic
