#pragma once
// A read-only folder for tests: an empty read-only file system (a small tmpfs) mounted on a
// folder that the fixture creates, unmounted when it goes away. Every write below it fails
// with the system's "read-only file system" (EROFS), whoever the test runs as. Mounting needs
// the right to (root, as CI runs); without it `hazir()` is false and `neden()` says why.
#include <QDir>
#include <QFile>
#include <QString>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#endif

class SaltOkunurKlasor {
public:
    explicit SaltOkunurKlasor(const QString& yol) : yol_(yol) {
#ifdef Q_OS_LINUX
        if (!QDir().mkpath(yol_)) {
            neden_ = QStringLiteral("klasör oluşturulamadı: %1").arg(yol_);
            return;
        }
        const QByteArray ad = QFile::encodeName(yol_);
        if (::mount("tmpfs", ad.constData(), "tmpfs", MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=64k") != 0) {
            neden_ = QStringLiteral("salt okunur dosya sistemi bağlanamadı (mount: %1)")
                         .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        bagli_ = true;
#else
        neden_ = QStringLiteral("salt okunur dosya sistemi yalnız Linux'ta bağlanır");
#endif
    }
    ~SaltOkunurKlasor() {
#ifdef Q_OS_LINUX
        if (bagli_) ::umount2(QFile::encodeName(yol_).constData(), MNT_DETACH);
#endif
    }
    SaltOkunurKlasor(const SaltOkunurKlasor&) = delete;
    SaltOkunurKlasor& operator=(const SaltOkunurKlasor&) = delete;

    bool hazir() const { return bagli_; }
    const QString& neden() const { return neden_; }
    const QString& yol() const { return yol_; }

private:
    QString yol_;
    QString neden_;
    bool bagli_ = false;
};

// Inside a test function: a read-only folder at `yol`, or the test stops (a failure under
// CI=true, where the machine must allow it; skipped elsewhere).
#define SALT_OKUNUR_KLASOR(ad, yol)                                                              \
    SaltOkunurKlasor ad(yol);                                                                    \
    if (!ad.hazir()) {                                                                           \
        if (qEnvironmentVariable("CI") == QLatin1String("true")) QFAIL(qPrintable(ad.neden()));  \
        QSKIP(qPrintable(ad.neden()));                                                           \
    }
