/*
 * Implements the system calls with Win32, the shell and the C runtime. The identity, stream and
 * opening calls ask the recording hook first, and an answer from it replaces the real action.
 * Paths are held with forward slashes on the Qt side and take native separators just before they
 * reach the shell. The queries bypass the hook and fall back to a default folder or 0 when the
 * system gives nothing.
 */
#include "Altyapi/sistem.h"
#include "Altyapi/sistem_ic.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <io.h>
#include <objbase.h>
#include <malloc.h>
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace altyapi {

QString program_dizini() {
    wchar_t yol[32768];
    const DWORD n = GetModuleFileNameW(nullptr, yol, DWORD(std::size(yol)));
    if (n == 0) return QFileInfo(QStringLiteral(".")).absoluteFilePath();
    return QFileInfo(QString::fromWCharArray(yol, int(n))).absolutePath();
}

// `_heapmin` returns unused heap memory to the system; blocks still in use are not moved.
void bos_bellegi_birak() { _heapmin(); }

void yigini_uzun_sureye_ayarla() {}

qint64 yerlesik_bellek() {
    PROCESS_MEMORY_COUNTERS s{};
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &s, sizeof(s))) return 0;
    return qint64(s.WorkingSetSize);
}

void uygulama_kimligi_ayarla(const QString& kimlik) {
    // Only the presence of an answer counts: a hook that answers false still prevents the real
    // call.
    if (ic::kancaya_sor(QStringLiteral("uygulama_kimligi"), kimlik)) return;
    const std::wstring k = kimlik.toStdWString();
    (void)SetCurrentProcessExplicitAppUserModelID(k.c_str());
}

int standart_akislari_onar() {
    if (const auto cevap = ic::kancaya_sor(QStringLiteral("akislari_onar"), {})) return *cevap ? 1 : 0;
    int onarilan = 0;
    FILE* akislar[] = {stdin, stdout, stderr};
    for (int fd = 0; fd <= 2; ++fd) {
        // -1 marks an invalid descriptor and -2 one with no stream attached, as in a windowed
        // start; any other handle is a working stream and stays as it is.
        if (_get_osfhandle(fd) != -1 && _get_osfhandle(fd) != -2) continue;
        FILE* f = nullptr;
        // Reopening the runtime's own FILE object keeps stdin, stdout and stderr valid for code
        // that already uses them.
        if (_wfreopen_s(&f, L"NUL", fd == 0 ? L"r" : L"w", akislar[fd]) == 0) ++onarilan;
    }
    return onarilan;
}

bool kabukla_ac(const QString& yol) {
    if (const auto cevap = ic::kancaya_sor(QStringLiteral("kabukla_ac"), yol)) return *cevap;
    // A web address keeps its slashes; only a path takes the native separators.
    const bool adres = yol.contains(QLatin1String("://"));
    const std::wstring y = (adres ? yol : QDir::toNativeSeparators(yol)).toStdWString();
    // ShellExecuteW returns a number dressed as a handle: values above 32 mean success, the rest
    // are error codes.
    return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", y.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

bool gezginde_goster(const QString& yol) {
    if (const auto cevap = ic::kancaya_sor(QStringLiteral("gezginde_goster"), yol)) return *cevap;
    const std::wstring y = QDir::toNativeSeparators(QFileInfo(yol).absoluteFilePath()).toStdWString();
    // The shell call needs COM on this thread; a thread that already has it keeps its mode.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    PIDLIST_ABSOLUTE liste = ILCreateFromPathW(y.c_str());
    // No item list can be made for a path that does not exist, so such a file reports false and no
    // window opens.
    if (!liste) {
        if (SUCCEEDED(com)) CoUninitialize();
        return false;
    }
    // With a count of 0, the list names the item itself: the shell opens its parent folder and
    // selects it there.
    const bool tamam = SUCCEEDED(SHOpenFolderAndSelectItems(liste, 0, nullptr, 0));
    // The item list belongs to this function and is released before COM is closed.
    ILFree(liste);
    if (SUCCEEDED(com)) CoUninitialize();
    return tamam;
}

QString indirilenler_dizini() {
    // The Downloads known folder as the shell keeps it when the user moved it.
    wchar_t deger[32768];
    DWORD boyut = sizeof(deger);
    const LSTATUS r = RegGetValueW(HKEY_CURRENT_USER,
                                   L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                                   L"{374DE290-123F-4565-9164-39C4925E467B}", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ,
                                   nullptr, deger, &boyut);
    if (r == ERROR_SUCCESS) {
        const QString yol = QDir::fromNativeSeparators(QString::fromWCharArray(deger));
        if (!yol.isEmpty() && QFileInfo(yol).isDir()) return QDir::cleanPath(yol);
    }
    // Reached when the registry read fails, the value is empty or its folder does not exist; this
    // path is returned without a check.
    return QDir(QDir::homePath()).filePath(QStringLiteral("Downloads"));
}

QString sistem_yazitipi_dizini() {
    QString windir = qEnvironmentVariable("WINDIR");
    // An unset and an empty variable are treated alike, so the result is never a path relative to
    // the current folder for want of WINDIR.
    if (windir.isEmpty()) windir = QStringLiteral("C:\\Windows");
    return QDir(windir).filePath(QStringLiteral("Fonts"));
}

QSettings::Format qt_ayar_bicimi() { return QSettings::NativeFormat; }

} // namespace altyapi
