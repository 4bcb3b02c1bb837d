#pragma once
// A small disk for tests: a tmpfs of a given size mounted on a folder the fixture creates (what
// stood in the folder is hidden until it goes away), and a filler file that takes all but a few
// bytes of it, so that the next writes fail with the system's "no space left" (ENOSPC), as on a
// full disk. Mounting needs the right to (root, as CI runs); without it `hazir()` is false and
// `neden()` says why.
#include <QDir>
#include <QFile>
#include <QString>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>
#endif

class DoluDisk {
public:
    DoluDisk(const QString& yol, qint64 boyut) : yol_(yol) {
#ifdef Q_OS_LINUX
        if (!QDir().mkpath(yol_)) {
            neden_ = QStringLiteral("klasör oluşturulamadı: %1").arg(yol_);
            return;
        }
        const QByteArray ad = QFile::encodeName(yol_);
        const QByteArray secenek = "size=" + QByteArray::number(boyut) + ",mode=0755";
        if (::mount("tmpfs", ad.constData(), "tmpfs", MS_NOSUID | MS_NODEV, secenek.constData()) != 0) {
            neden_ = QStringLiteral("küçük dosya sistemi bağlanamadı (mount: %1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        bagli_ = true;
#else
        Q_UNUSED(boyut);
        neden_ = QStringLiteral("küçük dosya sistemi yalnız Linux'ta bağlanır");
#endif
    }
    ~DoluDisk() {
#ifdef Q_OS_LINUX
        if (bagli_) ::umount2(QFile::encodeName(yol_).constData(), MNT_DETACH);
#endif
    }
    DoluDisk(const DoluDisk&) = delete;
    DoluDisk& operator=(const DoluDisk&) = delete;

    bool hazir() const { return bagli_; }
    const QString& neden() const { return neden_; }
    const QString& yol() const { return yol_; }

    // Bytes still free on the disk.
    qint64 bos() const {
#ifdef Q_OS_LINUX
        struct statvfs s {};
        if (::statvfs(QFile::encodeName(yol_).constData(), &s) != 0) return -1;
        return qint64(s.f_bavail) * qint64(s.f_frsize);
#else
        return -1;
#endif
    }
    // Fills the disk with a filler file until nothing is free; false when it could not be written.
    bool doldur() {
        QFile f(QDir(yol_).filePath(QStringLiteral(".dolgu")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
        const QByteArray parca(4096, 'x');
        while (f.write(parca) == parca.size()) {
        }
        // The last page's remainder too.
        while (f.write(parca.constData(), 1) == 1) {
        }
        return bos() == 0;
    }
    // Frees the disk again.
    void bosalt() { QFile::remove(QDir(yol_).filePath(QStringLiteral(".dolgu"))); }

private:
    QString yol_;
    QString neden_;
    bool bagli_ = false;
};

// Inside a test function: a small disk at `yol`, or the test stops (a failure under CI=true,
// where the machine must allow it; skipped elsewhere).
#define DOLU_DISK(ad, yol, boyut)                                                                \
    DoluDisk ad(yol, boyut);                                                                     \
    if (!ad.hazir()) {                                                                           \
        if (qEnvironmentVariable("CI") == QLatin1String("true")) QFAIL(qPrintable(ad.neden()));  \
        QSKIP(qPrintable(ad.neden()));                                                           \
    }
