#include "Altyapi/surec.h"

#include <cerrno>
#include <limits>
#include <signal.h>
#include <sys/types.h>

namespace altyapi {

bool surec_yasiyor_mu(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    // The null signal only asks whether the process exists and may be signalled.
    if (::kill(static_cast<pid_t>(pid), 0) == 0) return true;
    return errno != ESRCH;  // EPERM: it exists and belongs to someone else
}

} // namespace altyapi
