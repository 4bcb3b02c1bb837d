#include "Altyapi/dosya_kilidi.h"

#include "Altyapi/sistem_nedeni.h"

#include <string>
#include <windows.h>

namespace altyapi {

namespace {

// The locked byte lies far beyond the (empty) file, so that no reader of the file ever
// meets the lock.
constexpr DWORD KILIT_UST = 0x7FFFFFFF;

QString sistem_hatasi(DWORD kod) { return sistem_nedeni(int(kod)); }

} // namespace

DosyaKilidi::DosyaKilidi(QString yol, Tur tur) : yol_(std::move(yol)), tur_(tur) {}

DosyaKilidi::~DosyaKilidi() { birak(); }

DosyaKilidi::Durum DosyaKilidi::al() {
    if (tutuyor()) return Durum::Alindi;
    hata_.clear();
    const std::wstring ad = yol_.toStdWString();
    // Not inherited (no security attributes); shared so that copying or backing up the
    // folder can still open the file.
    HANDLE h = CreateFileW(ad.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        hata_ = sistem_hatasi(GetLastError());
        return Durum::Hata;
    }
    OVERLAPPED o{};
    o.Offset = 0;
    o.OffsetHigh = KILIT_UST;
    if (!LockFileEx(h, (tur_ == Tur::Paylasimli ? 0 : LOCKFILE_EXCLUSIVE_LOCK) | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &o)) {
        const DWORD e = GetLastError();
        CloseHandle(h);
        if (e == ERROR_LOCK_VIOLATION || e == ERROR_IO_PENDING) return Durum::Mesgul;
        hata_ = sistem_hatasi(e);
        return Durum::Hata;
    }
    tutamak_ = reinterpret_cast<qintptr>(h);
    return Durum::Alindi;
}

void DosyaKilidi::birak() {
    if (!tutuyor()) return;
    HANDLE h = reinterpret_cast<HANDLE>(tutamak_);
    tutamak_ = YOK;
    OVERLAPPED o{};
    o.OffsetHigh = KILIT_UST;
    UnlockFileEx(h, 0, 1, 0, &o);
    CloseHandle(h);
}

} // namespace altyapi
