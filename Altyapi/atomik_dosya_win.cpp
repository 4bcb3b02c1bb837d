#include "Altyapi/atomik_dosya.h"

#include "Altyapi/sistem_nedeni.h"

#include <QDir>
#include <QFile>
#include <windows.h>
#include <io.h>

namespace altyapi {

namespace {

QString sistem_metni(DWORD e) { return sistem_nedeni(int(e)); }

LPCWSTR yerel(const QString& yol) { return reinterpret_cast<LPCWSTR>(yol.utf16()); }

} // namespace

QString dosya_esitle(QFile& f) {
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(f.handle()));
    if (h != INVALID_HANDLE_VALUE && !FlushFileBuffers(h)) return sistem_metni(GetLastError());
    return {};
}

// An open file cannot be deleted by another process here (it is opened without delete
// sharing), so holding it open is the lock.
bool gecici_sahiplen(QFile&, const QString&) { return true; }

// ... and it cannot be renamed while open either: the writer closes it just before.
bool kapatmadan_tasinir() { return false; }

// Between its close and its replace a live temporary is not held; only age tells it from a
// leftover here. Deleting one that is still open fails, which leaves it alone.
void birakilmis_geciciyi_sil(const QString& yol, bool eski) {
    if (eski) DeleteFileW(yerel(QDir::toNativeSeparators(yol)));
}

void klasoru_esitle(const QString&) {}  // the replace is written through (MOVEFILE_WRITE_THROUGH)

SistemHatasi yerine_koy_ayrintili(const QString& gecici, const QString& hedef) {
    const QString g = QDir::toNativeSeparators(gecici), h = QDir::toNativeSeparators(hedef);
    if (MoveFileExW(yerel(g), yerel(h), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
    const DWORD e = GetLastError();
    SistemHatasi::Tur tur = SistemHatasi::Tur::Diger;
    if (e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION) tur = SistemHatasi::Tur::Tutuluyor;
    else if (e == ERROR_ACCESS_DENIED) tur = SistemHatasi::Tur::Erisim;
    return {tur, QStringLiteral("MoveFileEx: ") + sistem_metni(e)};
}

// Only a sharing or lock violation says that another program holds the file.
bool acik_tutuluyor(SistemHatasi::Tur tur) { return tur == SistemHatasi::Tur::Tutuluyor; }

SistemHatasi tutuluyor_hatasi() {
    return {SistemHatasi::Tur::Tutuluyor, QStringLiteral("MoveFileEx: ") + sistem_metni(ERROR_SHARING_VIOLATION)};
}

} // namespace altyapi
