/*
 * Tells whether a process is alive and holds a helper program in a job object. The job is prepared
 * before the child exists, the running child is put into it by basladi, and the destructor closes
 * it. A failed preparation leaves is_ null, which basladi later reports as text.
 */
#include "Altyapi/surec.h"
#include "Altyapi/surec_siniri.h"

#include <windows.h>

namespace altyapi {

bool surec_yasiyor_mu(qint64 pid) {
    // Process ids are 32 bits wide here; the cast below would turn 4294967301 into 5, another
    // process.
    if (pid <= 0 || pid > qint64(0xFFFFFFFFu)) return false;
    HANDLE h = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!h) return false;
    DWORD kod = 0;
    const BOOL okundu = ::GetExitCodeProcess(h, &kod);
    ::CloseHandle(h);
    if (!okundu) return true;
    // An ended process can still be opened while someone holds a handle to it, so the exit code
    // decides.
    return kod == STILL_ACTIVE;
}

namespace ic {

// A job object holds the child: its committed memory is capped, and closing the job (when
// the run ends, however it ends) kills whatever is still in it.
SurecSiniri::SurecSiniri(QProcess& surec, const SurecSinirlari& sinir) : surec_(surec) {
    HANDLE is = ::CreateJobObjectW(nullptr, nullptr);
    if (!is) return;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION bilgi{};
    bilgi.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    if (sinir.bellek_bayt > 0) {
        bilgi.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
        // The cap counts per process, so a child started inside the job gets the same amount for
        // itself.
        bilgi.ProcessMemoryLimit = SIZE_T(sinir.bellek_bayt);
    }
    if (!::SetInformationJobObject(is, JobObjectExtendedLimitInformation, &bilgi, sizeof(bilgi))) {
        ::CloseHandle(is);
        return;
    }
    is_ = is;
}

SurecSiniri::~SurecSiniri() {
    if (is_) ::CloseHandle(static_cast<HANDLE>(is_));
}

QString SurecSiniri::basladi() {
    if (!is_) return QStringLiteral("iş nesnesi kurulamadı (%1)").arg(::GetLastError());
    HANDLE h = ::OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, DWORD(surec_.processId()));
    if (!h) return QStringLiteral("OpenProcess %1").arg(::GetLastError());
    const BOOL tamam = ::AssignProcessToJobObject(static_cast<HANDLE>(is_), h);
    // Saved before CloseHandle, which may overwrite the error.
    const DWORD hata = ::GetLastError();
    ::CloseHandle(h);
    if (!tamam) return QStringLiteral("AssignProcessToJobObject %1").arg(hata);
    return {};
}

} // namespace ic

} // namespace altyapi
