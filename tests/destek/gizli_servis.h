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
#include <QTest>
#include <memory>
#include <optional>

// Inside a test function that needs the vault: without a running service the test is
// skipped with the reason, except under CI (CI=true), where it fails: a green CI run must
// have touched the real vault.
#define GIZLI_SERVIS_GEREKLI(calisiyor, neden)                                                      \
    do {                                                                                           \
        if (!(calisiyor)) {                                                                        \
            const QString gizli_servis_neden_ = QStringLiteral("Secret Service başlatılamadı: ") + (neden); \
            if (GizliServis::ci_altinda()) QFAIL(qPrintable(gizli_servis_neden_));                 \
            QSKIP(qPrintable(gizli_servis_neden_));                                                \
        }                                                                                          \
    } while (0)

class GizliServis {
public:
    GizliServis();
    ~GizliServis();
    GizliServis(const GizliServis&) = delete;
    GizliServis& operator=(const GizliServis&) = delete;

    // Starts both daemons and waits until the login collection is there. False with the
    // reason in `neden` when the service cannot start here.
    bool baslat(QString* neden = nullptr);
    // `baslat`, tried again after a failed start (a daemon slow to come up on a busy machine).
    bool baslat_yeniden_dene(QString* neden = nullptr, int deneme = 2);
    // Whether the tests run under CI (the variable CI is "true" or "1").
    static bool ci_altinda();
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
