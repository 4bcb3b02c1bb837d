#include "Altyapi/surec.h"
#include "Altyapi/surec_siniri.h"

#include <QProcessEnvironment>

#include <algorithm>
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

namespace {

#if defined(__SANITIZE_ADDRESS__)
// A build with AddressSanitizer: its programs reserve terabytes of address space before their
// first instruction of their own, so an address-space limit would stop every one of them at
// its start. There the memory limit is the sanitizer's own, given to the child through its
// options: resident memory, and no single allocation above the limit (it fails as with the
// address-space limit, the program sees no memory).
constexpr bool ADRES_SINIRI = false;
void denetim_bellek_siniri(QProcess& surec, qint64 bayt) {
    if (bayt <= 0) return;
    QProcessEnvironment ortam = surec.processEnvironment();
    if (ortam.isEmpty()) ortam = QProcessEnvironment::systemEnvironment();
    const QString mb = QString::number(std::max<qint64>(1, bayt >> 20));
    QString secenekler = ortam.value(QStringLiteral("ASAN_OPTIONS"));
    if (!secenekler.isEmpty()) secenekler += u':';
    secenekler += QStringLiteral("hard_rss_limit_mb=%1:max_allocation_size_mb=%1:allocator_may_return_null=1").arg(mb);
    ortam.insert(QStringLiteral("ASAN_OPTIONS"), secenekler);
    surec.setProcessEnvironment(ortam);
}
#else
constexpr bool ADRES_SINIRI = true;
void denetim_bellek_siniri(QProcess&, qint64) {}
#endif

} // namespace

SurecSiniri::SurecSiniri(QProcess& surec, const SurecSinirlari& sinir) : surec_(surec) {
    if (!ADRES_SINIRI) denetim_bellek_siniri(surec_, sinir.bellek_bayt);
    const rlim_t bellek = ADRES_SINIRI && sinir.bellek_bayt > 0 ? rlim_t(sinir.bellek_bayt) : RLIM_INFINITY;
    // Runs in the child between fork and exec: only async-signal-safe calls. A limit that
    // cannot be set ends the child before it runs the program.
    const rlim_t dosya = sinir.dosya_bayt > 0 ? rlim_t(sinir.dosya_bayt) : RLIM_INFINITY;
    surec_.setChildProcessModifier([bellek, dosya] {
        const rlimit as{bellek, bellek};
        const rlimit core{0, 0};  // a crash leaves no core file in the user's folder
        if (bellek != RLIM_INFINITY && ::setrlimit(RLIMIT_AS, &as) != 0) ::_exit(127);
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
