#pragma once
// Platform part of `sinirli_calistir` (surec_posix.cpp / surec_win.cpp); not for use above
// this layer.
#include "Altyapi/surec.h"

#include <QProcess>

namespace altyapi::ic {

// Binds the memory limit to a process about to be started, for as long as it lives.
class SurecSiniri {
public:
    SurecSiniri(QProcess& surec, const SurecSinirlari& sinir);  // before QProcess::start
    ~SurecSiniri();
    SurecSiniri(const SurecSiniri&) = delete;
    SurecSiniri& operator=(const SurecSiniri&) = delete;
    // Right after the process has started. Empty, or why the limit could not be bound (the
    // caller then kills the process rather than let it run without one).
    QString basladi();

private:
    QProcess& surec_;
    void* is_ = nullptr;  // Windows job object
};

} // namespace altyapi::ic
