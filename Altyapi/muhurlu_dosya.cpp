#include "Altyapi/muhurlu_dosya.h"

#include "Altyapi/atomik_dosya.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace altyapi {

namespace {

#ifndef Q_OS_WIN
// The folder's own state, never through a link.
bool ozel_mi(const QByteArray& yol) {
    struct stat st {};
    if (::lstat(yol.constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}
#endif

} // namespace

bool ozel_klasor_mu(const QString& klasor) {
    if (klasor.isEmpty()) return false;
#ifndef Q_OS_WIN
    return ozel_mi(QFile::encodeName(QDir::cleanPath(QFileInfo(klasor).absoluteFilePath())));
#else
    const QFileInfo f(klasor);
    return f.isDir() && !f.isSymLink();
#endif
}

SonucYazimi sonuc_muhurle(const QString& yol, const QByteArray& acik, QString* hata) {
    const QString klasor = QFileInfo(yol).absolutePath();
    if (yol.isEmpty() || !ozel_klasor_mu(klasor)) {
        if (hata) *hata = QStringLiteral("klasör bu kullanıcıya özel değil: %1").arg(QDir::toNativeSeparators(klasor));
        return SonucYazimi::guvensiz_klasor;
    }
    const std::optional<QByteArray> m = muhurle(acik, hata);
    if (!m) return SonucYazimi::yazilamadi;
#ifndef Q_OS_WIN
    const QByteArray ad = QFile::encodeName(QFileInfo(yol).absoluteFilePath());
    const int fd = ::open(ad.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (hata) *hata = QStringLiteral("sonuç dosyası yeni açılamadı: %1").arg(QDir::toNativeSeparators(yol));
        return SonucYazimi::yazilamadi;
    }
    qsizetype yazilan = 0;
    while (yazilan < m->size()) {
        const ssize_t n = ::write(fd, m->constData() + yazilan, size_t(m->size() - yazilan));
        if (n <= 0) break;
        yazilan += n;
    }
    const bool tamam = yazilan == m->size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!tamam) {
        ::unlink(ad.constData());
        if (hata) *hata = QStringLiteral("sonuç dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(yol));
        return SonucYazimi::yazilamadi;
    }
#else
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(*m) != m->size() || !f.flush()) {
        f.close();
        f.remove();
        if (hata) *hata = QStringLiteral("sonuç dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(yol));
        return SonucYazimi::yazilamadi;
    }
    f.close();
#endif
    return SonucYazimi::yazildi;
}

std::optional<QByteArray> sonuc_ac_sil(const QString& yol) {
    if (yol.isEmpty()) return std::nullopt;
    const QString tam = QFileInfo(yol).absoluteFilePath();
    const QString klasor = QFileInfo(tam).absolutePath();
    std::optional<QByteArray> b;
#ifndef Q_OS_WIN
    const QByteArray ad = QFile::encodeName(tam);
    const int fd = ::open(ad.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0 &&
            ozel_klasor_mu(klasor)) {
            QByteArray veri;
            char tampon[8192];
            ssize_t n = 0;
            while ((n = ::read(fd, tampon, sizeof tampon)) > 0) veri.append(tampon, n);
            if (n == 0) b = muhru_ac(veri);
        }
        ::close(fd);
    }
    ::unlink(ad.constData());
    ::rmdir(QFile::encodeName(klasor).constData());  // only when left empty
#else
    const QFileInfo f(tam);
    if (f.isFile() && !f.isSymLink() && ozel_klasor_mu(klasor)) b = muhurlu_oku(tam);
    QFile::remove(tam);
    QDir().rmdir(klasor);
#endif
    return b;
}

bool muhurlu_yaz(const QString& yol, const QByteArray& acik, QString* hata) {
    const std::optional<QByteArray> m = muhurle(acik, hata);
    if (!m) return false;
    const YazmaSonucu s = atomik_yaz(yol, *m);
    if (!s) {
        if (hata) *hata = s.hata;
        return false;
    }
    QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

std::optional<QByteArray> muhurlu_oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return muhru_ac(f.readAll());
}

} // namespace altyapi
