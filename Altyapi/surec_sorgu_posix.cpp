#include "Altyapi/surec_sorgu.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <optional>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace altyapi {

namespace {

QByteArray dosya(const QString& yol, qint64 en_cok = 1 << 20) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(en_cok);
}

QList<qint64> surecler() {
    QList<qint64> l;
    const QStringList adlar = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& a : adlar) {
        bool sayi = false;
        const qint64 pid = a.toLongLong(&sayi);
        if (sayi && pid > 0) l << pid;
    }
    return l;
}

// The parent from /proc/<pid>/stat (the name in brackets may hold blanks and brackets).
qint64 ebeveyni(qint64 pid) {
    const QByteArray stat = dosya(QStringLiteral("/proc/%1/stat").arg(pid), 4096);
    const qsizetype kapanis = stat.lastIndexOf(')');
    if (kapanis < 0) return 0;
    const QList<QByteArray> alanlar = stat.mid(kapanis + 2).split(' ');
    return alanlar.size() > 1 ? alanlar.at(1).toLongLong() : 0;
}

// The image name: the program file's name of the command line's first word, else comm.
// Chromium rewrites its process title: its whole command line then stands in the first word,
// joined by blanks; the part before the first blank is taken when it names a file.
QString goruntu_adi(qint64 pid, const QByteArray& ham_komut) {
    const QString ilk = QString::fromLocal8Bit(ham_komut.left(ham_komut.indexOf('\0')));
    if (!ilk.isEmpty()) {
        const qsizetype bosluk = ilk.indexOf(QLatin1Char(' '));
        if (bosluk > 0 && !QFileInfo(ilk).isFile()) {
            const QString program = ilk.left(bosluk);
            if (QFileInfo(program).isFile()) return QFileInfo(program).fileName().toLower();
        }
        return QFileInfo(ilk).fileName().toLower();
    }
    return QString::fromLocal8Bit(dosya(QStringLiteral("/proc/%1/comm").arg(pid), 256)).trimmed().toLower();
}

// Socket inode → local port of the listening TCP sockets on 127.x.x.x (IPv4 only: the
// browser's DevTools and the drivers listen there).
QHash<quint64, quint16> dinleyen_soketler(std::optional<quint16> yalniz) {
    QHash<quint64, quint16> s;
    const QList<QByteArray> satirlar = dosya(QStringLiteral("/proc/net/tcp"), 16 << 20).split('\n');
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        const QList<QByteArray> a = satirlar.at(i).simplified().split(' ');
        if (a.size() < 10) continue;
        if (a.at(3) != "0A") continue;  // LISTEN
        const QList<QByteArray> yerel = a.at(1).split(':');
        if (yerel.size() != 2) continue;
        bool tamam = false;
        const quint32 adres = yerel.at(0).toUInt(&tamam, 16);
        if (!tamam) continue;
        // The address is in the kernel's byte order: the first octet is the lowest byte.
        if ((adres & 0xFF) != 127) continue;
        const quint16 port = quint16(yerel.at(1).toUInt(&tamam, 16));
        if (!tamam || (yalniz && port != *yalniz)) continue;
        const quint64 inode = a.at(9).toULongLong(&tamam);
        if (tamam && inode > 0) s.insert(inode, port);
    }
    return s;
}

// Which process holds each socket inode.
QHash<quint64, qint64> soket_sahipleri(const QHash<quint64, quint16>& soketler, const QDeadlineTimer& son) {
    QHash<quint64, qint64> sahip;
    if (soketler.isEmpty()) return sahip;
    for (const qint64 pid : surecler()) {
        if (son.hasExpired()) break;
        const QDir fd(QStringLiteral("/proc/%1/fd").arg(pid));
        for (const QString& g : fd.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
            const QString hedef = QFile::symLinkTarget(fd.filePath(g));
            const QString adi = QFileInfo(hedef).fileName();
            if (!adi.startsWith(QLatin1String("socket:["))) continue;
            const quint64 inode = adi.mid(8, adi.size() - 9).toULongLong();
            if (soketler.contains(inode) && !sahip.contains(inode)) sahip.insert(inode, pid);
        }
        if (sahip.size() == soketler.size()) break;
    }
    return sahip;
}

} // namespace

QHash<qint64, SurecBilgisi> surec_dokumu(const QStringList& adlar, int sure_ms) {
    QHash<qint64, SurecBilgisi> d;
    const QDeadlineTimer son(sure_ms);
    QSet<QString> aranan;
    for (const QString& a : adlar) aranan.insert(a.toLower());
    for (const qint64 pid : surecler()) {
        if (son.hasExpired()) return {};
        const QByteArray ham = dosya(QStringLiteral("/proc/%1/cmdline").arg(pid));
        const QString ad = goruntu_adi(pid, ham);
        if (!aranan.contains(ad)) continue;
        QByteArray komut = ham;
        while (komut.endsWith('\0')) komut.chop(1);
        komut.replace('\0', ' ');
        d.insert(pid, {ad, ebeveyni(pid), QString::fromLocal8Bit(komut)});
    }
    return d;
}

QList<qint64> adli_surecler(const QStringList& adlar, int sure_ms) {
    const QHash<qint64, SurecBilgisi> d = surec_dokumu(adlar, sure_ms);
    QList<qint64> l = d.keys();
    std::sort(l.begin(), l.end());
    return l;
}

QList<DinlenenPort> yerel_dinlenen_portlar(int sure_ms) {
    const QDeadlineTimer son(sure_ms);
    const QHash<quint64, quint16> soketler = dinleyen_soketler(std::nullopt);
    const QHash<quint64, qint64> sahip = soket_sahipleri(soketler, son);
    QList<DinlenenPort> l;
    QSet<quint16> gorulen;
    for (auto it = soketler.cbegin(); it != soketler.cend(); ++it) {
        if (gorulen.contains(it.value())) continue;
        gorulen.insert(it.value());
        l.append({it.value(), sahip.value(it.key())});
    }
    return l;
}

qint64 port_dinleyicisi(quint16 port, int sure_ms) {
    if (port == 0) return 0;
    const QDeadlineTimer son(sure_ms);
    const QHash<quint64, quint16> soketler = dinleyen_soketler(port);
    const QHash<quint64, qint64> sahip = soket_sahipleri(soketler, son);
    for (auto it = sahip.cbegin(); it != sahip.cend(); ++it)
        if (it.value() > 0) return it.value();
    return 0;
}

bool surec_agacini_bitir(qint64 pid, int sure_ms) {
    if (pid <= 1) return false;
    // Descendants first are found from the parents of every process, before anything dies.
    QHash<qint64, QList<qint64>> cocuklar;
    for (const qint64 p : surecler()) cocuklar[ebeveyni(p)].append(p);
    QList<qint64> agac{pid};
    for (qsizetype i = 0; i < agac.size(); ++i) agac += cocuklar.value(agac.at(i));
    bool tamam = ::kill(pid_t(pid), SIGKILL) == 0 || errno == ESRCH;
    for (qsizetype i = 1; i < agac.size(); ++i) ::kill(pid_t(agac.at(i)), SIGKILL);
    // The kill is done when the process is gone (or a zombie waiting for its parent).
    const QDeadlineTimer son(sure_ms);
    while (tamam && !son.hasExpired()) {
        const QByteArray stat = dosya(QStringLiteral("/proc/%1/stat").arg(pid), 4096);
        const qsizetype k = stat.lastIndexOf(')');
        if (stat.isEmpty() || (k > 0 && stat.mid(k + 2, 1) == "Z")) return true;
        QThread::msleep(50);
    }
    return false;
}

QString varsayilan_tarayici_progid() { return {}; }

void cocugu_bize_bagla(QProcess& surec) {
#ifdef Q_OS_LINUX
    // Runs in the child between fork and exec.
    surec.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#else
    Q_UNUSED(surec);
#endif
}

} // namespace altyapi
