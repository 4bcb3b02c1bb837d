/*
 * Brings up a D-Bus session bus and a keyring daemon in a temporary folder and points this process
 * at them. `baslat` goes in a fixed order: folder, bus, bus address, keyring daemon, readiness
 * poll, and last the change of this process's environment. Each step needs the one before it, and
 * a failure at any step runs `durdur`, so a later attempt begins with a new folder. `dizin_`,
 * `adres_` and `anahtarlik_` carry the state between the methods.
 */
#include "gizli_servis.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

namespace {

// The environment for the helper processes: the XDG folders lie under `kok`, and the display
// variables go so that nothing ties them to the desktop. An empty `adres` removes the inherited
// bus address, which is how the bus itself is started, as it has no address yet.
QProcessEnvironment daemon_ortami(const QString& kok, const QString& adres) {
    QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
    o.insert(QStringLiteral("HOME"), kok + QStringLiteral("/ev"));
    o.insert(QStringLiteral("XDG_DATA_HOME"), kok + QStringLiteral("/veri"));
    o.insert(QStringLiteral("XDG_CONFIG_HOME"), kok + QStringLiteral("/ayar"));
    o.insert(QStringLiteral("XDG_CACHE_HOME"), kok + QStringLiteral("/onbellek"));
    o.insert(QStringLiteral("XDG_RUNTIME_DIR"), kok + QStringLiteral("/calisma"));
    o.remove(QStringLiteral("DISPLAY"));
    o.remove(QStringLiteral("WAYLAND_DISPLAY"));
    o.remove(QStringLiteral("GNOME_KEYRING_CONTROL"));
    if (adres.isEmpty())
        o.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    else
        o.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adres);
    return o;
}

// Asks the process to end, and kills it if it is still there after 3 seconds. Null and already
// ended processes are accepted, so `durdur` can call it in any state.
void sonlandir(QProcess* p) {
    if (!p || p->state() == QProcess::NotRunning) return;
    p->terminate();
    if (!p->waitForFinished(3000)) {
        p->kill();
        p->waitForFinished(3000);
    }
}

} // namespace

GizliServis::GizliServis() = default;

GizliServis::~GizliServis() { durdur(); }

bool GizliServis::calisiyor() const { return anahtarlik_ && anahtarlik_->state() == QProcess::Running; }

QString GizliServis::veriyolu_adresi() const { return adres_; }

QString GizliServis::ev() const { return dizin_ ? dizin_->path() + QStringLiteral("/ev") : QString(); }

// Unlike `daemon_ortami`, this keeps the caller's HOME and XDG folders: a client reaches the vault
// through the bus address alone.
QProcessEnvironment GizliServis::cocuk_ortami() const {
    QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
    o.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adres_);
    o.remove(QStringLiteral("DISPLAY"));
    return o;
}

// Asks the service for its default collection. A successful exit is not enough, because the Secret
// Service answers "/" when the alias has no collection; the reply must hold a path below
// /collection/. `dizin_` must be set. `hata` is filled even on success, with the tool's output.
bool GizliServis::isim_hazir(const QString& dbus_send, QString* hata) const {
    QProcess p;
    p.setProcessEnvironment(daemon_ortami(dizin_->path(), adres_));
    p.start(dbus_send, {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                        QStringLiteral("--dest=org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                        QStringLiteral("org.freedesktop.Secret.Service.ReadAlias"), QStringLiteral("string:default")});
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
        if (hata) *hata = QStringLiteral("dbus-send yanıt vermedi");
        return false;
    }
    const QString cikti = QString::fromUtf8(p.readAllStandardOutput());
    if (hata) *hata = QString(QString::fromUtf8(p.readAllStandardError()) + QLatin1Char(' ') + cikti).simplified();
    return p.exitCode() == 0 && cikti.contains(QStringLiteral("/org/freedesktop/secrets/collection/"));
}

bool GizliServis::baslat(QString* neden) {
    // The message is built before `durdur` runs, so a caller may put the daemon's own output into
    // it although `durdur` destroys the process.
    auto hata = [&](const QString& m) {
        if (neden) *neden = m;
        durdur();
        return false;
    };
    if (calisiyor()) return true;
    const QString dbus_daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    const QString dbus_send = QStandardPaths::findExecutable(QStringLiteral("dbus-send"));
    const QString anahtarlik = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (dbus_daemon.isEmpty() || dbus_send.isEmpty())
        return hata(QStringLiteral("dbus-daemon / dbus-send bulunamadı (dbus-daemon, dbus-bin paketleri)"));
    if (anahtarlik.isEmpty()) return hata(QStringLiteral("gnome-keyring-daemon bulunamadı (gnome-keyring paketi)"));

    dizin_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kalemto_gizli_XXXXXX"));
    if (!dizin_->isValid()) return hata(QStringLiteral("geçici klasör oluşturulamadı"));
    const QString kok = dizin_->path();
    for (const char* alt : {"ev", "veri", "ayar", "onbellek", "calisma"}) QDir(kok).mkpath(QString::fromLatin1(alt));
    // The XDG rules want the runtime folder open to its owner alone (0700). The bus socket is
    // created here too.
    QFile::setPermissions(kok + QStringLiteral("/calisma"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The private bus: a session bus without service activation, so that no second keyring
    // daemon is started behind ours by a call that comes too early. Its first output line
    // is its address.
    const QString yapilandirma = kok + QStringLiteral("/veriyolu.conf");
    {
        QFile f(yapilandirma);
        if (!f.open(QIODevice::WriteOnly)) return hata(QStringLiteral("veri yolu ayarı yazılamadı"));
        f.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                               "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                               "<busconfig>\n  <type>session</type>\n  <listen>unix:dir=%1</listen>\n"
                               "  <auth>EXTERNAL</auth>\n  <policy context=\"default\">\n"
                               "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n    <allow eavesdrop=\"true\"/>\n"
                               "    <allow own=\"*\"/>\n  </policy>\n</busconfig>\n")
                    .arg(kok + QStringLiteral("/calisma"))
                    .toUtf8());
    }
    // The bus outlives this process's last call: the GLib D-Bus connection in this process
    // raises SIGTERM when its session bus goes away, so the bus is stopped by a small
    // watcher right after this process has ended (or at once if the bus itself ends).
    const QString adres_dosyasi = kok + QStringLiteral("/veriyolu.adres");
    // The "sh" after the script fills $0, so $1 is the bus program, $2 its configuration, $3 the
    // address file and $4 this process's id. `kill -0` sends no signal and just tests that a
    // process exists; the loop looks every 0.2 seconds.
    const QString betik = QStringLiteral(
        "\"$1\" --config-file=\"$2\" --nofork --nopidfile --print-address=1 >\"$3\" 2>/dev/null & b=$!; "
        "while kill -0 \"$4\" 2>/dev/null && kill -0 $b 2>/dev/null; do sleep 0.2; done; kill $b 2>/dev/null");
    {
        QProcess izleyici;
        izleyici.setProgram(QStringLiteral("/bin/sh"));
        izleyici.setArguments({QStringLiteral("-c"), betik, QStringLiteral("sh"), dbus_daemon, yapilandirma, adres_dosyasi,
                               QString::number(QCoreApplication::applicationPid())});
        izleyici.setProcessEnvironment(daemon_ortami(kok, {}));
        izleyici.setStandardInputFile(QProcess::nullDevice());
        izleyici.setStandardOutputFile(QProcess::nullDevice());
        izleyici.setStandardErrorFile(QProcess::nullDevice());
        // Detached, since the destructor of an ordinary QProcess would kill the watcher at the end
        // of this block.
        if (!izleyici.startDetached()) return hata(QStringLiteral("dbus-daemon başlatılamadı"));
    }
    QDeadlineTimer son(10000);
    while (!son.hasExpired()) {
        QFile f(adres_dosyasi);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray satir = f.readLine();
            // The file may be read while the bus is still writing it. A line without its newline,
            // such as "unix:path=/tm", counts as unfinished and is read again after 50 ms.
            if (satir.endsWith('\n')) {
                adres_ = QString::fromUtf8(satir).trimmed();
                break;
            }
        }
        QThread::msleep(50);
    }
    if (adres_.isEmpty()) return hata(QStringLiteral("dbus-daemon adres vermedi"));

    // The keyring daemon in the foreground, fed an empty password for the login keyring.
    anahtarlik_ = std::make_unique<QProcess>();
    anahtarlik_->setProcessEnvironment(daemon_ortami(kok, adres_));
    anahtarlik_->setProcessChannelMode(QProcess::MergedChannels);
    anahtarlik_->start(anahtarlik, {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                                    QStringLiteral("--components=secrets")});
    if (!anahtarlik_->waitForStarted(5000)) return hata(QStringLiteral("gnome-keyring-daemon başlatılamadı"));
    anahtarlik_->write("\n");
    anahtarlik_->waitForBytesWritten(3000);  // QProcess writes only while it is waited on
    anahtarlik_->closeWriteChannel();

    QString son_hata;
    QDeadlineTimer bekle(15000);
    bool hazir = false;
    while (!bekle.hasExpired()) {
        // A daemon that has ended cannot become ready, so the rest of the 15 seconds is not waited
        // out.
        if (anahtarlik_->state() != QProcess::Running) break;
        if (isim_hazir(dbus_send, &son_hata)) {
            hazir = true;
            break;
        }
        QThread::msleep(100);
    }
    if (!hazir) {
        const QString cikti = QString::fromUtf8(anahtarlik_->readAll()).trimmed();
        return hata(QStringLiteral("Secret Service hazır olmadı: %1 %2").arg(son_hata, cikti));
    }

    // Done last, so a failed start leaves this process's variable as it was. The old value is
    // saved before it is overwritten, and `adres_kuruldu_` tells `durdur` that there is something
    // to restore.
    eski_adres_.reset();
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) eski_adres_ = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", adres_.toUtf8());
    adres_kuruldu_ = true;
    return true;
}

// Each failed `baslat` has cleaned up after itself, so the next round starts anew. Two failures
// for the same reason give that reason once; different ones are joined as "A | B".
bool GizliServis::baslat_yeniden_dene(QString* neden, int deneme) {
    QStringList nedenler;
    for (int i = 0; i < deneme; ++i) {
        QString n;
        if (baslat(&n)) return true;
        nedenler << n;
    }
    nedenler.removeDuplicates();
    if (neden) *neden = nedenler.join(QStringLiteral(" | "));
    return false;
}

bool GizliServis::ci_altinda() {
    const QString ci = qEnvironmentVariable("CI").trimmed().toLower();
    return ci == QLatin1String("true") || ci == QLatin1String("1");
}

// May be called repeatedly and after a half-finished start: the flag lets the variable be restored
// once. The keyring daemon is stopped before its folder is deleted.
void GizliServis::durdur() {
    sonlandir(anahtarlik_.get());
    anahtarlik_.reset();
    if (adres_kuruldu_) {
        if (eski_adres_)
            qputenv("DBUS_SESSION_BUS_ADDRESS", *eski_adres_);
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        adres_kuruldu_ = false;
    }
    dizin_.reset();
}
