/*
 * Answers questions about processes and ports by running Windows' own command-line tools and
 * parsing their text; the default browser comes from the registry instead. The tool calls go
 * through one helper that yields nothing when a tool cannot start or overruns its time, and the
 * callers turn that into an empty answer, 0 or false. No state is kept between calls, so an answer
 * is a snapshot: a process id in it may have ended by the time it is used.
 */
#include "Altyapi/surec_sorgu.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <optional>

#include <windows.h>

namespace altyapi {

namespace {

constexpr DWORD PENCERESIZ = 0x08000000;  // CREATE_NO_WINDOW

// Runs a system tool without a console window; its standard output, or nothing when it
// cannot start or takes longer than `sure_ms` (then it is killed).
std::optional<QByteArray> arac(const QString& program, const QStringList& argumanlar, int sure_ms) {
    QProcess p;
    p.setProgram(program);
    p.setArguments(argumanlar);
    // Qt calls this just before it creates the process; the flag is added with OR so that those Qt
    // has set stay.
    p.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments* a) { a->flags |= PENCERESIZ; });
    p.setStandardInputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(qMin(sure_ms, 10000))) return std::nullopt;
    if (!p.waitForFinished(sure_ms)) {
        p.kill();
        p.waitForFinished(2000);
        return std::nullopt;
    }
    // The tool's exit code is not looked at: a tool that ran and failed still returns its output,
    // and the caller's parsing decides what it is worth.
    return p.readAllStandardOutput();
}

// `netstat -ano -p TCP` lines: (local address, state, pid).
struct NetstatSatiri {
    QString yerel;
    qint64 pid = 0;
};
QList<NetstatSatiri> netstat_dinleyenler(int sure_ms) {
    QList<NetstatSatiri> l;
    const auto cikti = arac(QStringLiteral("netstat"), {QStringLiteral("-ano"), QStringLiteral("-p"), QStringLiteral("TCP")}, sure_ms);
    if (!cikti) return l;
    for (const QByteArray& ham : cikti->split('\n')) {
        const QStringList a = QString::fromLocal8Bit(ham).simplified().split(QLatin1Char(' '));
        if (a.size() < 5 || a.at(3).toUpper() != QLatin1String("LISTENING")) continue;
        bool sayi = false;
        const qint64 pid = a.at(4).toLongLong(&sayi);
        if (!sayi) continue;
        l.append({a.at(1), pid});
    }
    return l;
}

} // namespace

QHash<qint64, SurecBilgisi> surec_dokumu(const QStringList& adlar, int sure_ms) {
    QHash<qint64, SurecBilgisi> d;
    QStringList kosul;
    for (const QString& a : adlar) {
        QString t = a;
        // The name goes into a single-quoted string of the filter, which a quote of its own would
        // end early. Two names give Name='a.exe' OR Name='b.exe'.
        t.remove(QLatin1Char('\''));
        kosul << QStringLiteral("Name='%1'").arg(t);
    }
    // The console encoding is set first because the output is decoded as UTF-8 below; otherwise
    // letters outside ASCII in command lines would be garbled.
    const QString betik = QStringLiteral(
                              "[Console]::OutputEncoding=[Text.Encoding]::UTF8; Get-CimInstance Win32_Process -Filter \"%1\" | "
                              "Select-Object ProcessId,ParentProcessId,Name,CommandLine | ConvertTo-Json -Compress")
                              .arg(kosul.join(QStringLiteral(" OR ")));
    const auto cikti = arac(QStringLiteral("powershell"), {QStringLiteral("-NoProfile"), QStringLiteral("-Command"), betik}, sure_ms);
    if (!cikti) return d;
    const QJsonDocument j = QJsonDocument::fromJson(QString::fromUtf8(*cikti).toUtf8());
    // ConvertTo-Json writes a single process as a bare object and several as an array; wrapping
    // the object lets one loop serve both. Output that is no JSON gives an empty object, whose
    // missing id reads as 0 and is skipped.
    QJsonArray liste = j.isArray() ? j.array() : QJsonArray{j.object()};
    for (const QJsonValue& v : liste) {
        const QJsonObject o = v.toObject();
        const qint64 pid = o.value(QStringLiteral("ProcessId")).toInteger();
        if (pid <= 0) continue;
        d.insert(pid, {o.value(QStringLiteral("Name")).toString().toLower(), o.value(QStringLiteral("ParentProcessId")).toInteger(),
                       o.value(QStringLiteral("CommandLine")).toString()});
    }
    return d;
}

QList<qint64> adli_surecler(const QStringList& adlar, int sure_ms) {
    QList<qint64> l;
    const auto cikti = arac(QStringLiteral("tasklist"), {QStringLiteral("/fo"), QStringLiteral("csv"), QStringLiteral("/nh")}, sure_ms);
    if (!cikti) return l;
    QStringList aranan;
    for (const QString& a : adlar) aranan << a.toLower();
    for (const QByteArray& ham : cikti->split('\n')) {
        // Splitting at the quoted comma keeps commas inside a column intact. From
        // "chrome.exe","1234","Console" the first part still has its opening quote, which is
        // removed below.
        const QStringList a = QString::fromLocal8Bit(ham).trimmed().split(QStringLiteral("\",\""));
        if (a.size() < 2) continue;
        QString ad = a.at(0);
        ad.remove(QLatin1Char('"'));
        bool sayi = false;
        const qint64 pid = QString(a.at(1)).remove(QLatin1Char('"')).toLongLong(&sayi);
        if (sayi && aranan.contains(ad.toLower())) l << pid;
    }
    return l;
}

QList<DinlenenPort> yerel_dinlenen_portlar(int sure_ms) {
    QList<DinlenenPort> l;
    for (const NetstatSatiri& s : netstat_dinleyenler(sure_ms)) {
        // Narrower than port_dinleyicisi, which accepts any address beginning with 127.
        if (!s.yerel.startsWith(QLatin1String("127.0.0.1:"))) continue;
        bool sayi = false;
        const int port = s.yerel.mid(s.yerel.lastIndexOf(QLatin1Char(':')) + 1).toInt(&sayi);
        if (sayi && port > 0 && port <= 65535) l.append({quint16(port), s.pid});
    }
    return l;
}

qint64 port_dinleyicisi(quint16 port, int sure_ms) {
    if (port == 0) return 0;
    const QString son = QStringLiteral(":%1").arg(port);
    for (const NetstatSatiri& s : netstat_dinleyenler(sure_ms))
        if (s.yerel.startsWith(QLatin1String("127.")) && s.yerel.endsWith(son)) return s.pid;
    return 0;
}

bool surec_agacini_bitir(qint64 pid, int sure_ms) {
    if (pid <= 0) return false;
    // /T takes in the child processes and /F forces the end. True means that taskkill finished in
    // time, not that the process is gone.
    return arac(QStringLiteral("taskkill"), {QStringLiteral("/F"), QStringLiteral("/T"), QStringLiteral("/PID"), QString::number(pid)},
                sure_ms)
        .has_value();
}

QString varsayilan_tarayici_progid() {
    const QSettings s(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\Shell\\Associations\\UrlAssociations\\https\\UserChoice"),
                      QSettings::NativeFormat);
    // Without a stored choice the value is missing and the result is empty.
    return s.value(QStringLiteral("ProgId")).toString();
}

void cocugu_bize_bagla(QProcess& surec) {
    // Windows has no parent-death signal; the robot finds its own drivers left behind by
    // their command line and ends them.
    Q_UNUSED(surec);
}

} // namespace altyapi
