#include "Altyapi/sistem.h"

#include <QFileInfo>
#include <malloc.h>
#include <windows.h>

namespace altyapi {

QString program_dizini() {
    wchar_t yol[32768];
    const DWORD n = GetModuleFileNameW(nullptr, yol, DWORD(std::size(yol)));
    if (n == 0) return QFileInfo(QStringLiteral(".")).absoluteFilePath();
    return QFileInfo(QString::fromWCharArray(yol, int(n))).absolutePath();
}

void bos_bellegi_birak() { _heapmin(); }

} // namespace altyapi
