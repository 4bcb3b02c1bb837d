// Windows error codes that have a common reason.
#include "Altyapi/sistem_nedeni.h"
#include "Altyapi/sistem_nedeni_ic.h"

#include <windows.h>

namespace altyapi::sistem_nedeni_ic {

namespace {
// These must match the cases of `neden` below, because `dosya_nedeni` searches only this list when
// it has a text and no code.
constexpr int KODLAR[] = {
    ERROR_WRITE_PROTECT, ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL, ERROR_ACCESS_DENIED, ERROR_FILE_NOT_FOUND,
    ERROR_PATH_NOT_FOUND, ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION, ERROR_USER_MAPPED_FILE,
};
} // namespace

std::optional<Neden> neden(int kod) {
    switch (kod) {
    case ERROR_WRITE_PROTECT: return Neden::salt_okunur;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return Neden::yer_yok;
    case ERROR_ACCESS_DENIED: return Neden::erisim;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return Neden::yok;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    // A file with an open memory mapping is held by its user just as a shared or locked one is, so
    // it gets the same reason.
    case ERROR_USER_MAPPED_FILE: return Neden::kullanimda;
    default: return std::nullopt;
    }
}

std::span<const int> kodlar() { return KODLAR; }

QString sistem_metni(int kod) {
    wchar_t* metin = nullptr;
    // The system allocates the buffer, hence the LocalFree below. Inserts are ignored because no
    // arguments are supplied for placeholders in the message.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, DWORD(kod), 0, reinterpret_cast<LPWSTR>(&metin), 0, nullptr);
    // System messages end in a line break, which would otherwise stand before the code: on an
    // English system 87 reads "The parameter is incorrect. (87)".
    QString s = n && metin ? QString::fromWCharArray(metin, int(n)).trimmed() : QString();
    if (metin) LocalFree(metin);
    return s.isEmpty() ? QStringLiteral("Windows hata kodu %1").arg(kod) : QStringLiteral("%1 (%2)").arg(s, QString::number(kod));
}

} // namespace altyapi::sistem_nedeni_ic

namespace altyapi {

int son_sistem_kodu() { return int(GetLastError()); }
void sistem_kodunu_sifirla() { SetLastError(0); }

} // namespace altyapi
