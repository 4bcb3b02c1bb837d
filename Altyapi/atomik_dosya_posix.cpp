#include "Altyapi/atomik_dosya.h"

#include "Altyapi/sistem_nedeni.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace altyapi {

namespace {

QString sistem_metni(int e) { return sistem_nedeni(e); }

int kilitle(int fd, int islem) {
    int r;
    do r = ::flock(fd, islem);
    while (r != 0 && errno == EINTR);
    return r;
}

// Whether `yol` still names the file open as `fd`.
bool ayni_dosya(int fd, const QString& yol) {
    struct stat a, b;
    if (::fstat(fd, &a) != 0 || ::lstat(QFile::encodeName(yol).constData(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

QString dosya_esitle(QFile& f) {
    if (::fsync(f.handle()) != 0) return sistem_metni(errno);
    return {};
}

// The writer holds its temporary with an exclusive lock from its creation to the replace;
// the lock dies with the process, so a killed writer's file is free for the next one to
// clear. A clearer that took the file between its creation and this lock has removed the
// name: the writer then makes a new one.
bool gecici_sahiplen(QFile& f, const QString& yol) {
    if (kilitle(f.handle(), LOCK_EX) != 0 && errno != ENOLCK && errno != EOPNOTSUPP && errno != EINVAL)
        return false;
    return ayni_dosya(f.handle(), yol);
}

bool kapatmadan_tasinir() { return true; }

void birakilmis_geciciyi_sil(const QString& yol, bool eski) {
    const QByteArray ad = QFile::encodeName(yol);
    const int fd = ::open(ad.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    if (kilitle(fd, LOCK_EX | LOCK_NB) == 0) {
        if (ayni_dosya(fd, yol)) ::unlink(ad.constData());
    } else if (errno != EWOULDBLOCK && eski) {
        // Locks do not work on this file system: only the age tells.
        if (ayni_dosya(fd, yol)) ::unlink(ad.constData());
    }
    ::close(fd);
}

void klasoru_esitle(const QString& klasor) {
    const int fd = ::open(QFile::encodeName(klasor).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // some file systems refuse this for folders; the replace itself has happened
    ::close(fd);
}

SistemHatasi yerine_koy_ayrintili(const QString& gecici, const QString& hedef) {
    if (std::rename(QFile::encodeName(gecici).constData(), QFile::encodeName(hedef).constData()) == 0) return {};
    const int e = errno;
    const auto tur = (e == EACCES || e == EPERM || e == EBUSY) ? SistemHatasi::Tur::Erisim : SistemHatasi::Tur::Diger;
    return {tur, sistem_metni(e)};
}

// Access refused or busy is what a file held by another program looks like here.
bool acik_tutuluyor(SistemHatasi::Tur tur) { return tur == SistemHatasi::Tur::Tutuluyor || tur == SistemHatasi::Tur::Erisim; }

SistemHatasi tutuluyor_hatasi() { return {SistemHatasi::Tur::Erisim, sistem_metni(EACCES)}; }

} // namespace altyapi
