#pragma once
// Producing the monthly Z revenue voucher: the Z engine run with its output captured, its stop
// as a sentence, the result record for the screens, the production record in the pool, the
// outputs panel's archive mark, the named copy and the last-run record.
//
// Runs in the job slot's worker (one job at a time). The result record, the pool and the Z
// history are the Z flow's (Cekirdek/firma/z_akis.h).
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/z_akis.h"

#include <QString>

namespace cekirdek::z_akis {

// Produces the company's Z voucher and returns its result. MotorHatasi with a complete
// sentence: no company folder, the engine's own stop, a missing program component, the output
// file held open. After a failure nothing is recorded and the previous production record
// stays in the pool. `ilerleme` is called only when given.
ZSonucu z_aktarim_yap(const QString& firma, const banka_akis::Ilerleme& ilerleme = {});

} // namespace cekirdek::z_akis
