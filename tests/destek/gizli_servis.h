#pragma once
// A private Secret Service for one test program: its own session bus (dbus-daemon) and a
// keyring daemon with the secrets component, whose login keyring is created and unlocked
// with an empty password. Both run with a temporary HOME, XDG_DATA_HOME and
// XDG_RUNTIME_DIR, so nothing touches the real user's keyring. While it runs, this process's
// DBUS_SESSION_BUS_ADDRESS points at the private bus. `durdur` (or the destructor) stops the
// keyring daemon and restores the variable; the bus itself ends right after this process
// (a GLib connection to a session bus that goes away would raise SIGTERM in this process).
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class GizliServis {
public:
    GizliServis();
    ~GizliServis();
    GizliServis(const GizliServis&) = delete;
    GizliServis& operator=(const GizliServis&) = delete;

    // Starts both daemons and waits until the login collection is there. False with the
    // reason in `neden` when the service cannot start here.
    bool baslat(QString* neden = nullptr);
    void durdur();
    bool calisiyor() const;

    QString veriyolu_adresi() const;  // the private bus
    QString ev() const;                // the daemons' temporary HOME
    // The environment of a child process that should use the same vault.
    QProcessEnvironment cocuk_ortami() const;

private:
    bool isim_hazir(const QString& dbus_send, QString* hata) const;

    std::unique_ptr<QTemporaryDir> dizin_;
    std::unique_ptr<QProcess> anahtarlik_;
    QString adres_;
    std::optional<QByteArray> eski_adres_;
    bool adres_kuruldu_ = false;
};
