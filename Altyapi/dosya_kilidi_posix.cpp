/*
 * Implements the lock with flock on a descriptor that stays open for as long as the lock is held;
 * `tutamak_` stores that descriptor and is set only after flock succeeds.
 */
#include "Altyapi/dosya_kilidi.h"

#include "Altyapi/sistem_nedeni.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace altyapi {

DosyaKilidi::DosyaKilidi(QString yol, Tur tur) : yol_(std::move(yol)), tur_(tur) {}

DosyaKilidi::~DosyaKilidi() { birak(); }

DosyaKilidi::Durum DosyaKilidi::al() {
    if (tutuyor()) return Durum::Alindi;
    hata_.clear();
    const QByteArray ad = QFile::encodeName(yol_);
    int fd;
    do {
        // Read-only access is enough, since flock grants even an exclusive lock on such a
        // descriptor.
        fd = ::open(ad.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        hata_ = sistem_nedeni(errno);
        return Durum::Hata;
    }
    // flock belongs to this open file description: a second descriptor of this process
    // is refused like another process.
    int r;
    do {
        r = ::flock(fd, (tur_ == Tur::Paylasimli ? LOCK_SH : LOCK_EX) | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        // Saved first, because close may overwrite errno.
        const int e = errno;
        ::close(fd);
        // Contention is an ordinary outcome: `hata_` stays empty, and `bekleyerek_al` retries on
        // Mesgul alone.
        if (e == EWOULDBLOCK || e == EAGAIN) return Durum::Mesgul;
        hata_ = sistem_nedeni(e);
        return Durum::Hata;
    }
    tutamak_ = fd;
    return Durum::Alindi;
}

void DosyaKilidi::birak() {
    if (!tutuyor()) return;
    const int fd = int(tutamak_);
    tutamak_ = YOK;
    ::flock(fd, LOCK_UN);
    ::close(fd);
}

} // namespace altyapi
