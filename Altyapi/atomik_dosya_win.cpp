#include "Altyapi/atomik_dosya.h"

#include <QFile>
#include <windows.h>
#include <io.h>

namespace altyapi {

QString dosya_esitle(QFile& f) {
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(f.handle()));
    if (h != INVALID_HANDLE_VALUE && !FlushFileBuffers(h)) return QStringLiteral("FlushFileBuffers %1").arg(GetLastError());
    return {};
}

QString yerine_koy(const QString& gecici, const QString& hedef) {
    if (!MoveFileExW(reinterpret_cast<LPCWSTR>(gecici.utf16()), reinterpret_cast<LPCWSTR>(hedef.utf16()),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return QStringLiteral("MoveFileEx %1").arg(GetLastError());
    return {};
}

} // namespace altyapi
