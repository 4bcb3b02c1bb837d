#include "Altyapi/konsol.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace altyapi {

namespace {

volatile std::sig_atomic_t kesildi = 0;

void kesme_yakala(int) { kesildi = 1; }

// While it lives: an interrupt ends the blocked read (no restart) instead of the process, and
// with `gizli` on a terminal the echo is off. Both are put back as they were.
class OkumaKipi {
public:
    explicit OkumaKipi(bool gizli) {
        kesildi = 0;
        struct sigaction yeni {};
        yeni.sa_handler = kesme_yakala;
        sigemptyset(&yeni.sa_mask);
        yeni.sa_flags = 0;
        kesme_kuruldu_ = ::sigaction(SIGINT, &yeni, &eski_kesme_) == 0;
        if (gizli && ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &eski_uc_) == 0) {
            struct termios sessiz = eski_uc_;
            sessiz.c_lflag &= ~tcflag_t(ECHO);
            sessiz.c_lflag |= ECHONL;
            yanki_kapali_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &sessiz) == 0;
        }
    }
    ~OkumaKipi() {
        if (yanki_kapali_) {
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &eski_uc_);
            // The Enter the user typed was not echoed: end the prompt's line.
            if (kesildi) {
                std::fputc('\n', stdout);
                std::fflush(stdout);
            }
        }
        if (kesme_kuruldu_) ::sigaction(SIGINT, &eski_kesme_, nullptr);
    }
    OkumaKipi(const OkumaKipi&) = delete;
    OkumaKipi& operator=(const OkumaKipi&) = delete;

private:
    struct sigaction eski_kesme_ {};
    bool kesme_kuruldu_ = false;
    struct termios eski_uc_ {};
    bool yanki_kapali_ = false;
};

} // namespace

void konsolu_satirla() {
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    std::setvbuf(stderr, nullptr, _IOLBF, BUFSIZ);
}

QByteArray konsol_satiri_oku(bool gizli) {
    std::fflush(stdout);
    std::fflush(stderr);
    OkumaKipi kip(gizli);
    QByteArray satir;
    for (;;) {
        char c = 0;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n == 1) {
            if (c == '\n') break;
            satir.append(c);
            continue;
        }
        if (n < 0 && errno == EINTR && !kesildi) continue;
        // The end of input ends a last line without its line feed; an interrupt or an error
        // gives an empty line.
        if (n == 0) break;
        return {};
    }
    if (satir.endsWith('\r')) satir.chop(1);
    return satir;
}

} // namespace altyapi
