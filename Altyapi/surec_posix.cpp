#include "Altyapi/surec.h"
#include "Altyapi/surec_siniri.h"

#include <cerrno>
#include <limits>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#include <sys/types.h>

namespace altyapi {

bool surec_yasiyor_mu(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    // The null signal only asks whether the process exists and may be signalled.
    if (::kill(static_cast<pid_t>(pid), 0) == 0) return true;
    return errno != ESRCH;  // EPERM: it exists and belongs to someone else
}

namespace ic {

SurecSiniri::SurecSiniri(QProcess& surec, const SurecSinirlari& sinir) : surec_(surec) {
    const rlim_t bellek = sinir.bellek_bayt > 0 ? rlim_t(sinir.bellek_bayt) : RLIM_INFINITY;
    // Runs in the child between fork and exec: only async-signal-safe calls. A limit that
    // cannot be set ends the child before it runs the program.
    const rlim_t dosya = sinir.dosya_bayt > 0 ? rlim_t(sinir.dosya_bayt) : RLIM_INFINITY;
    surec_.setChildProcessModifier([bellek, dosya] {
        const rlimit as{bellek, bellek};
        const rlimit core{0, 0};  // a crash leaves no core file in the user's folder
        if (::setrlimit(RLIMIT_AS, &as) != 0) ::_exit(127);
        if (dosya != RLIM_INFINITY) {
            const rlimit fs{dosya, dosya};
            if (::setrlimit(RLIMIT_FSIZE, &fs) != 0) ::_exit(127);
        }
        ::setrlimit(RLIMIT_CORE, &core);
    });
}

SurecSiniri::~SurecSiniri() = default;

QString SurecSiniri::basladi() { return {}; }

} // namespace ic

} // namespace altyapi
