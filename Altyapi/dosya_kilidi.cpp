#include "Altyapi/dosya_kilidi.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

namespace altyapi {

// The lock is given no waiting queue of its own on either system (flock and LockFileEx block
// without a limit), so a bounded wait asks again: soon at first, since most holders keep the
// lock for one read-change-write of a small file, then every 20 ms.
DosyaKilidi::Durum DosyaKilidi::bekleyerek_al(int en_cok_ms) {
    const QDeadlineTimer son(std::max(en_cok_ms, 0));
    qint64 ara = 1;
    for (;;) {
        const Durum d = al();
        if (d != Durum::Mesgul) return d;
        const qint64 kalan = son.remainingTime();
        if (kalan <= 0) return Durum::Mesgul;
        QThread::msleep(ulong(std::min(ara, kalan)));
        ara = std::min<qint64>(ara * 2, 20);
    }
}

} // namespace altyapi
