#pragma once
// Processes of this computer.
#include <QtGlobal>

namespace altyapi {

// Whether a process with this id is running on this computer. An id of 0 or less, or one
// that no process can have, is not alive. The test never disturbs the process. A failure of
// the test itself counts as alive.
bool surec_yasiyor_mu(qint64 pid);

} // namespace altyapi
