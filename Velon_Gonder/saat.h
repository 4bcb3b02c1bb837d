#pragma once
// The robot's clock: every wait and every pause of a job reads the time and sleeps through
// these two functions, so that the tests of long limits (a 25-s click, a 15-s waiting note)
// run on a clock of their own instead of waiting for real.
#include <QtGlobal>
#include <functional>

namespace velon_robot {

// Milliseconds of a monotonic clock.
qint64 simdi_ms();
// Sleeps `ms` milliseconds (nothing for 0 or less).
void uyu(int ms);

// Tests: replace both (empty functions restore the real clock).
struct SaatIslevleri {
    std::function<qint64()> simdi;
    std::function<void(int ms)> uyu;
};
void saat_kur(SaatIslevleri saat);

// Polls `kosul` until it holds or `sinir_ms` (a limit already scaled) passes, sleeping
// `aralik_ms` (scaled here) between tries; a try that raises counts as not holding. Whether it held.
bool kosul_bekle(int sinir_ms, int aralik_ms, const std::function<bool()>& kosul);

} // namespace velon_robot
