#pragma once
// Processes of this computer: whether one is alive, and running one of our helper programs
// under limits.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace altyapi {

// Whether a process with this id is running on this computer. An id of 0 or less, or one
// that no process can have, is not alive. The test never disturbs the process. A failure of
// the test itself counts as alive.
bool surec_yasiyor_mu(qint64 pid);

// Limits of a helper program run by `sinirli_calistir`.
struct SurecSinirlari {
    int sure_ms = 60000;                      // wall-clock time until it is killed
    qint64 bellek_bayt = 1024LL << 20;        // address space (POSIX) / committed memory (Windows)
    qint64 cikti_bayt = 512LL << 20;          // standard output kept; more kills the program
    qint64 hata_bayt = 1LL << 20;             // standard error kept; the rest is dropped
    qint64 dosya_bayt = 0;                    // largest file the program may write (POSIX; 0: no limit)
};

struct SurecSonucu {
    enum class Bitis {
        Bitti,        // ended by itself; see `cikis_kodu`
        Coktu,        // ended by a signal or an abnormal exit (also when a memory limit hit it)
        SureAsildi,   // killed at the time limit
        CiktiAsildi,  // killed for writing more than the output limit
        Baslamadi,    // could not be started (missing, not executable)
    };
    Bitis bitis = Bitis::Baslamadi;
    int cikis_kodu = -1;
    QByteArray cikti;   // standard output
    QByteArray hata_cikti;  // standard error, up to `hata_bayt`
    QString ayrinti;    // technical detail for the log
    bool tamam() const { return bitis == Bitis::Bitti && cikis_kodu == 0; }
};

// Runs `program` with `argumanlar`, standard input empty, until it ends or breaks a limit
// of `sinir` (then it is killed). The memory limit is set inside the child before it runs
// its first instruction of its own where the platform allows it (POSIX); on Windows the
// child goes into a job object with a memory limit as soon as it exists. Blocks the caller;
// needs no event loop.
SurecSonucu sinirli_calistir(const QString& program, const QStringList& argumanlar,
                             const SurecSinirlari& sinir = {});

// Takes the program's standard output piece by piece as it arrives; false stops the program
// at once (it is killed and the run ends as `CiktiAsildi`).
using CiktiAlici = std::function<bool(const QByteArray& parca)>;
// The same run with standard output handed to `alici` instead of kept in `cikti`; `cikti_bayt`
// does not apply, the receiver decides how much it takes.
SurecSonucu sinirli_calistir(const QString& program, const QStringList& argumanlar, const SurecSinirlari& sinir,
                             const CiktiAlici& alici);

} // namespace altyapi
