#pragma once
// Processes of this computer as the browser robot needs them: which processes of a few names
// run (with parent and command line), who listens on a loopback port, which loopback ports are
// listened on, a process tree ended with its descendants, the user's default browser, and a
// child that ends with us. Each query has a time limit, answers empty on any failure and never
// opens a console window.
#include <QHash>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace altyapi {

// One running process.
struct SurecBilgisi {
    QString ad;          // image name in lower case ("chromium", "chrome.exe", …)
    qint64 ebeveyn = 0;  // parent process id
    QString komut;       // command line, arguments joined by blanks; empty when unknown
};

// The running processes whose image name (lower case) is one of `adlar`, by process id. On
// Windows the names carry ".exe". Empty when the query fails or takes longer than `sure_ms`.
QHash<qint64, SurecBilgisi> surec_dokumu(const QStringList& adlar, int sure_ms = 20000);

// The ids of the running processes whose image name (lower case) is one of `adlar` — the
// cheap list (no command lines), for when the dump is not needed or failed.
QList<qint64> adli_surecler(const QStringList& adlar, int sure_ms = 25000);

// One listening TCP socket on a loopback address.
struct DinlenenPort {
    quint16 port = 0;
    qint64 pid = 0;  // 0 when the owner cannot be told
};
// Every TCP port listened on at 127.0.0.1 (with its owner), in the system's order; empty when
// the query fails.
QList<DinlenenPort> yerel_dinlenen_portlar(int sure_ms = 25000);
// The process that listens on 127.x.x.x at `port`, or 0.
qint64 port_dinleyicisi(quint16 port, int sure_ms = 25000);

// Ends the process `pid` with all its descendants; whether the tool (or the signals) could be
// sent within `sure_ms`.
bool surec_agacini_bitir(qint64 pid, int sure_ms = 15000);

// The user's choice of program for https links (Windows' ProgId), or empty (also everywhere
// else).
QString varsayilan_tarayici_progid();

// Makes `surec` (not started yet) end when this process ends, however it ends (Linux: the
// parent-death signal). Elsewhere nothing is done: a child left behind is found and ended by
// its owner's next run.
void cocugu_bize_bagla(QProcess& surec);

} // namespace altyapi
