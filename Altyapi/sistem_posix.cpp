/*
 * Implements the system calls for POSIX, with parts that rely on Linux's /proc or on glibc. The
 * identity, stream and opening calls ask the recording hook first, and an answer from it replaces
 * the real action. Both openers end in `xdg_ac`, which starts a detached process. The folder and
 * memory queries bypass the hook and return a fallback or 0 when the system does not answer.
 */
#include "Altyapi/sistem.h"
#include "Altyapi/sistem_ic.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <fcntl.h>
#include <limits.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

namespace altyapi {

QString program_dizini() {
    char yol[PATH_MAX];
    // readlink adds no terminator, so one byte is kept free for the one written below.
    const ssize_t n = ::readlink("/proc/self/exe", yol, sizeof(yol) - 1);
    // Without /proc the current folder is the fallback, which need not be the program's own.
    if (n <= 0) return QFileInfo(QStringLiteral(".")).absoluteFilePath();
    yol[n] = '\0';
    return QFileInfo(QString::fromLocal8Bit(yol)).absolutePath();
}

void bos_bellegi_birak() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

void yigini_uzun_sureye_ayarla() {
#if defined(__GLIBC__)
    // A fixed threshold also turns off glibc's own raising of it after each large free.
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

qint64 yerlesik_bellek() {
    // Linux: the second field of /proc/self/statm is the resident size in pages.
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long long toplam = 0, yerlesik = 0;
    const bool okundu = std::fscanf(f, "%lld %lld", &toplam, &yerlesik) == 2;
    std::fclose(f);
    const long sayfa = ::sysconf(_SC_PAGESIZE);
    // Pages become bytes: 2560 pages of 4096 bytes give 10485760.
    return okundu && sayfa > 0 ? qint64(yerlesik) * sayfa : 0;
}

void uygulama_kimligi_ayarla(const QString& kimlik) {
    // No such identity outside Windows; only the hook sees the call.
    (void)ic::kancaya_sor(QStringLiteral("uygulama_kimligi"), kimlik);
}

int standart_akislari_onar() {
    if (const auto cevap = ic::kancaya_sor(QStringLiteral("akislari_onar"), {})) return *cevap ? 1 : 0;
    int onarilan = 0;
    // The ascending order matters because open returns the lowest free descriptor: with 0 open and
    // 1 closed it returns 1 itself, and no dup2 is needed.
    for (int fd = 0; fd <= 2; ++fd) {
        // F_GETFD fails only on a descriptor that is not open, so a stream that exists, redirected
        // or not, is left alone.
        if (::fcntl(fd, F_GETFD) != -1) continue;
        const int bos = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (bos < 0) continue;
        // When the device landed on another number it is duplicated onto the wanted one and the
        // extra descriptor is closed, or it would leak.
        if (bos != fd) {
            if (::dup2(bos, fd) < 0) {
                ::close(bos);
                continue;
            }
            ::close(bos);
        }
        ++onarilan;
    }
    return onarilan;
}

namespace {
bool xdg_ac(const QString& yol) {
    // True means only that xdg-open started, not that it found a program for the file.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {yol});
}
} // namespace

bool kabukla_ac(const QString& yol) {
    if (const auto cevap = ic::kancaya_sor(QStringLiteral("kabukla_ac"), yol)) return *cevap;
    return xdg_ac(yol);
}

bool gezginde_goster(const QString& yol) {
    if (const auto cevap = ic::kancaya_sor(QStringLiteral("gezginde_goster"), yol)) return *cevap;
    const QFileInfo bilgi(yol);
    // A path that does not exist is not a folder either, so its parent is opened.
    return xdg_ac(bilgi.isDir() ? bilgi.absoluteFilePath() : bilgi.absolutePath());
}

QString indirilenler_dizini() {
    // The desktop's own download folder (XDG user directories), then the usual one in the home.
    const QString masaustu = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const QString ev = QDir(QDir::homePath()).filePath(QStringLiteral("Downloads"));
    // Qt can name the home folder itself as the download location; that answer is passed over in
    // favour of `Downloads` below it.
    if (!masaustu.isEmpty() && QFileInfo(masaustu).isDir() &&
        QDir::cleanPath(masaustu) != QDir::cleanPath(QDir::homePath()))
        return QDir::cleanPath(masaustu);
    return ev;
}

QString sistem_yazitipi_dizini() {
    const QString windir = qEnvironmentVariable("WINDIR");
    return windir.isEmpty() ? QString() : QDir(windir).filePath(QStringLiteral("Fonts"));
}

QSettings::Format qt_ayar_bicimi() { return QSettings::IniFormat; }

} // namespace altyapi
