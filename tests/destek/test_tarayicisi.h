#pragma once
// A real browser for the tests: Debian's chromium, headful on the test program's virtual
// display, with a temporary profile and a DevTools port on the loopback address (the port is
// the one the browser picked; `--no-sandbox` only when the tests run as root). One browser
// per test program (a cold start takes seconds); tests open and close tabs in it. Host names
// never resolve in it, so pages reach nothing but loopback addresses; its home is a temporary
// folder, so downloads land in `indirilenler()`.
//
//   auto& tarayici = destek::TestTarayicisi::paylasilan();
//   QString neden;
//   HIZMET_GEREKLI(tarayici.baslat(&neden), neden);
//   const QString sekme = tarayici.sekme_ac(velon.uygulama_url()).value("id").toString();
//   QVERIFY(tarayici.baslik_bekle(sekme, "ALFA [ 2026 ]", 20000));
//
// The small DevTools client here serves the tests only (target list, tabs, a command over a
// tab's WebSocket); the robot has its own.
#include "sanal_ekran.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace destek {

class TestTarayicisi {
public:
    TestTarayicisi();
    ~TestTarayicisi();
    TestTarayicisi(const TestTarayicisi&) = delete;
    TestTarayicisi& operator=(const TestTarayicisi&) = delete;

    // The browser of this test program, on `SanalEkran::paylasilan()`; closed when the
    // application object goes.
    static TestTarayicisi& paylasilan();
    // The browser binary (the real one, not Debian's wrapper script); empty when missing.
    static QString program();

    // Starts the display when needed, then the browser, and waits for its DevTools port.
    // Later calls answer whether it still runs. False with the reason when it cannot start.
    bool baslat(QString* neden = nullptr, const QStringList& ek_argumanlar = {});
    void durdur();
    bool calisiyor() const;
    quint16 port() const { return port_; }
    QString devtools_adresi() const;  // "127.0.0.1:<port>", as a driver's debuggerAddress
    QString profil() const;
    // Where the browser saves a download by itself (its own temporary home's Downloads).
    QString indirilenler() const;
    const SanalEkran& ekran() const { return *ekran_; }

    // DevTools' HTTP endpoints (blocking, bounded).
    QJsonArray hedefler(QString* hata = nullptr) const;  // /json/list
    QJsonObject hedef(const QString& id) const;         // one target of the list, or empty
    QJsonObject sekme_ac(const QString& adres, QString* hata = nullptr) const;  // /json/new
    bool sekme_kapat(const QString& id) const;
    // Waits up to `sure_ms` until the target's title is `baslik`; the last title seen goes to
    // `son`.
    bool baslik_bekle(const QString& id, const QString& baslik, int sure_ms, QString* son = nullptr) const;

    // One command over the target's WebSocket: its `result`, or empty with the reason.
    QJsonObject komut(const QString& id, const QString& yontem, const QJsonObject& parametreler = {},
                      int sure_ms = 15000, QString* hata = nullptr) const;
    // A script's value in the target's top document (promises awaited).
    QJsonValue calistir(const QString& id, const QString& ifade, QString* hata = nullptr) const;
    // Waits up to `sure_ms` until the script gives true; the script's last error goes to `hata`.
    bool kosul_bekle(const QString& id, const QString& ifade, int sure_ms, QString* hata = nullptr) const;
    // The tab's page as PNG bytes.
    QByteArray ekran_goruntusu(const QString& id, QString* hata = nullptr) const;

private:
    QByteArray http_(const QByteArray& yontem, const QString& yol, QString* hata) const;

    SanalEkran* ekran_ = nullptr;
    std::unique_ptr<QTemporaryDir> profil_;
    std::unique_ptr<QProcess> surec_;
    quint16 port_ = 0;
    QString hata_;
};

// A further browser of a test, with a profile folder and a port of the test's choosing (the
// robot's own window, the tax-portal robot's, an old headless one): the robot's port and
// process queries are tested on real processes. `program` may be a link to the browser under
// another name (a process named "msedge"). Ended with the object, killed with its children.
class EkTarayici {
public:
    EkTarayici() = default;
    ~EkTarayici();
    EkTarayici(const EkTarayici&) = delete;
    EkTarayici& operator=(const EkTarayici&) = delete;

    // `port` 0: the browser picks one. Starts the display when needed.
    bool baslat(const QString& profil, quint16 port = 0, const QStringList& ek_argumanlar = {},
                const QString& program = {}, QString* neden = nullptr);
    void durdur();
    bool calisiyor() const;
    quint16 port() const { return port_; }
    qint64 pid() const;

private:
    std::unique_ptr<QProcess> surec_;
    std::unique_ptr<QTemporaryDir> ev_;
    quint16 port_ = 0;
};

} // namespace destek
