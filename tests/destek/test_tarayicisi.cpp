/*
 * Runs real chromium processes for the tests and drives them over DevTools. Both browser classes
 * start theirs through one routine, which builds the arguments and the environment and then polls
 * the profile folder for the port the browser wrote there. Target list, new tab and close go over
 * HTTP on that port; a command opens a WebSocket whose address is looked up in the target list,
 * and scripts, condition waits and screenshots are built on that command. Calls block the test, on
 * a local event loop or by polling. Until `baslat` has succeeded the queries give empty results.
 */
#include "test_tarayicisi.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <csignal>
#include <sys/types.h>

namespace destek {

namespace {

// A plain pointer, not a static object: the post routine deletes it while the application object
// is being taken down, not during static destruction.
TestTarayicisi* paylasilan_tarayici = nullptr;
// Used twice, as the origin the browser is told to allow and as the origin `komut` connects with.
// The two must stay the same string or the browser refuses the WebSocket handshake.
const QString DEVTOOLS_KOKENI = QStringLiteral("http://127.0.0.1");

void paylasilani_kapat() {
    // Set to null after the delete, so a later `paylasilan()` builds a new object instead of
    // returning a dangling one.
    delete paylasilan_tarayici;
    paylasilan_tarayici = nullptr;
}

// Starts one browser of the tests: `program` with the profile folder `profil`, the DevTools
// port argument `port` ("0": the browser picks one), a home of its own `ev` and `ek` further
// arguments, on the test display; waits up to 60 s for the port the browser writes into the
// profile. False with the reason when it does not come up.
bool tarayici_surecini_baslat(QProcess& surec, const QString& program, const QString& profil, const QString& port,
                              const QString& ev, const QStringList& ek, quint16* acilan, QString* neden) {
    QStringList arg{
        QStringLiteral("--user-data-dir=") + profil,
        QStringLiteral("--remote-debugging-port=") + port,
        // The DevTools WebSocket takes this client's origin only; a page of any site (whose
        // origin carries a port) is refused.
        QStringLiteral("--remote-allow-origins=") + DEVTOOLS_KOKENI,
        QStringLiteral("--no-first-run"),
        QStringLiteral("--no-default-browser-check"),
        QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"),
        QStringLiteral("--disable-sync"),
        QStringLiteral("--disable-default-apps"),
        QStringLiteral("--disable-client-side-phishing-detection"),
        QStringLiteral("--disable-domain-reliability"),
        QStringLiteral("--disable-features=Translate,MediaRouter,OptimizationHints,AutofillServerCommunication"),
        QStringLiteral("--metrics-recording-only"),
        QStringLiteral("--no-pings"),
        QStringLiteral("--password-store=basic"),
        QStringLiteral("--disable-dev-shm-usage"),
        // Loopback only: no host name resolves, so nothing leaves the machine.
        QStringLiteral("--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1 , EXCLUDE localhost"),
        QStringLiteral("--lang=tr-TR"),
        QStringLiteral("--window-position=0,0"),
        QStringLiteral("--window-size=1400,900"),
    };
    // The sandbox guards against hostile pages; these browsers open only the fake sites on
    // loopback with name resolution off, and in a container an unprivileged user often cannot
    // create the namespaces the sandbox needs (as root it refuses to start at all).
    arg << QStringLiteral("--no-sandbox");
    // The caller's arguments follow the fixed ones; `about:blank` is the address to open, so the
    // first tab loads nothing.
    arg << ek << QStringLiteral("about:blank");

    // Both callers start the display before coming here, so its number is known when the
    // environment is taken.
    QProcessEnvironment ortam = SanalEkran::paylasilan().cocuk_ortami();
    // A home of its own: the browser's downloads and settings stay in the temporary folder.
    QDir().mkpath(QDir(ev).filePath(QStringLiteral("Downloads")));
    ortam.insert(QStringLiteral("HOME"), ev);
    // An inherited XDG folder would win over HOME, so both are set to places under `ev` as well.
    ortam.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(ev).filePath(QStringLiteral(".xdg_ayar")));
    ortam.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(ev).filePath(QStringLiteral(".xdg_onbellek")));
    ortam.insert(QStringLiteral("LANGUAGE"), QStringLiteral("tr"));
    surec.setProgram(program);
    surec.setArguments(arg);
    surec.setProcessEnvironment(ortam);
    // Files instead of pipes: nothing here reads the output while the browser runs, and the end of
    // hata.txt becomes the reason when no port appears.
    surec.setStandardOutputFile(QDir(ev).filePath(QStringLiteral("cikti.txt")));
    surec.setStandardErrorFile(QDir(ev).filePath(QStringLiteral("hata.txt")));
    cocugu_bagla(surec);
    surec.start();
    if (!surec.waitForStarted(10000)) {
        if (neden) *neden = QStringLiteral("chromium başlatılamadı: %1").arg(surec.errorString());
        return false;
    }
    // The browser writes the port it chose into the profile.
    const QString port_dosyasi = QDir(profil).filePath(QStringLiteral("DevToolsActivePort"));
    QDeadlineTimer son(60000);
    // The state is part of the condition so that a browser that exits during its start is reported
    // at once, not after the full 60 s.
    while (!son.hasExpired() && surec.state() == QProcess::Running) {
        QFile f(port_dosyasi);
        if (f.open(QIODevice::ReadOnly)) {
            bool sayi = false;
            const int p = f.readLine().trimmed().toInt(&sayi);
            // The file may exist before its content does: "45123" on the first line gives 45123,
            // while an empty file leaves `sayi` false and the loop looks again.
            if (sayi && p > 0) {
                *acilan = quint16(p);
                return true;
            }
        }
        // The pause between two looks. Unlike a plain sleep it returns early when the browser
        // exits, and it updates `state()` without a running event loop.
        surec.waitForFinished(200);
    }
    QFile h(QDir(ev).filePath(QStringLiteral("hata.txt")));
    const QString son_satirlar = h.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(h.readAll().right(600)) : QString();
    if (neden) *neden = QStringLiteral("chromium DevTools portunu açmadı: %1").arg(son_satirlar.trimmed());
    return false;
}

} // namespace

TestTarayicisi::TestTarayicisi() = default;

TestTarayicisi::~TestTarayicisi() { durdur(); }

TestTarayicisi& TestTarayicisi::paylasilan() {
    // Only the object is made here; the browser process waits for `baslat`.
    if (!paylasilan_tarayici) {
        paylasilan_tarayici = new TestTarayicisi();
        // Post routines run last-in first-out: the browser closes before its display.
        SanalEkran::paylasilan();
        qAddPostRoutine(paylasilani_kapat);
    }
    return *paylasilan_tarayici;
}

QString TestTarayicisi::program() {
    // Debian's /usr/bin/chromium is a shell wrapper; the browser itself lies beside its libraries.
    const QString gercek = QStringLiteral("/usr/lib/chromium/chromium");
    // Without that file the PATH is searched. Nothing found gives an empty string, which both
    // `baslat` functions check before they start anything.
    if (QFileInfo(gercek).isExecutable()) return gercek;
    return QStandardPaths::findExecutable(QStringLiteral("chromium"));
}

bool TestTarayicisi::baslat(QString* neden, const QStringList& ek_argumanlar) {
    // A set `surec_` means a start was already tried, whether it worked or not, so `ek_argumanlar`
    // of a later call has no effect. `durdur` leaves `surec_` set, so a stopped browser is not
    // started again either. Failures before `surec_` is made (display, program, temporary folder)
    // leave it null, and the next call tries anew.
    if (surec_) {
        if (!calisiyor() && neden) *neden = hata_.isEmpty() ? QStringLiteral("chromium durdu.") : hata_;
        return calisiyor();
    }
    // Keeps the reason in `hata_` too, so that calls after a failed start can give it again.
    auto olmadi = [&](const QString& cumle) {
        hata_ = cumle;
        if (neden) *neden = cumle;
        return false;
    };
    // `ekran()` dereferences this pointer, so it may be called only once `baslat` has come this
    // far.
    ekran_ = &SanalEkran::paylasilan();
    QString ekran_nedeni;
    if (!ekran_->baslat(&ekran_nedeni)) return olmadi(ekran_nedeni);
    const QString yol = program();
    if (yol.isEmpty()) return olmadi(QStringLiteral("chromium bulunamadı — 'chromium' paketi kurulu olmalı."));
    // One temporary folder holds both the profile ("profil") and the browser's home ("ev"), so
    // removing it clears both.
    profil_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kalemto_tarayici_XXXXXX"));
    if (!profil_->isValid()) return olmadi(QStringLiteral("Tarayıcı profili için geçici klasör açılamadı."));

    QDir().mkpath(indirilenler());
    surec_ = std::make_unique<QProcess>();
    QString neden_;
    if (!tarayici_surecini_baslat(*surec_, yol, profil_->filePath(QStringLiteral("profil")), QStringLiteral("0"),
                                  profil_->filePath(QStringLiteral("ev")), ek_argumanlar, &port_, &neden_)) {
        // Ends a browser that runs but never gave its port. `neden_` already holds the end of
        // hata.txt, which is deleted here with the folder.
        durdur();
        surec_ = std::make_unique<QProcess>();  // a failed start is not tried again
        return olmadi(neden_);
    }
    return true;
}

// Asks the browser to end and kills it only after 8 s without an exit. A second call finds no
// running process and no folder and does nothing more, so the destructor may follow an explicit
// stop.
void TestTarayicisi::durdur() {
    if (surec_ && surec_->state() != QProcess::NotRunning) {
        surec_->terminate();
        if (!surec_->waitForFinished(8000)) {
            surec_->kill();
            surec_->waitForFinished(5000);
        }
    }
    port_ = 0;
    if (profil_) {
        // The browser's helper processes may still write into the profile for a moment.
        const QString yol = profil_->path();
        // Up to 30 tries with 100 ms between them, about 3 s of waiting; after that the destructor
        // of QTemporaryDir makes the last try.
        for (int i = 0; i < 30 && QFileInfo::exists(yol); ++i) {
            if (QDir(yol).removeRecursively()) break;
            QThread::msleep(100);
        }
        profil_.reset();
    }
}

// The port is set only when the start has succeeded and goes back to 0 in `durdur`, so a browser
// still coming up does not count as running.
bool TestTarayicisi::calisiyor() const { return surec_ && surec_->state() == QProcess::Running && port_ != 0; }

QString TestTarayicisi::devtools_adresi() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

QString TestTarayicisi::indirilenler() const {
    return profil_ ? profil_->filePath(QStringLiteral("ev/Downloads")) : QString();
}

QString TestTarayicisi::profil() const { return profil_ ? profil_->filePath(QStringLiteral("profil")) : QString(); }

// One blocking request to the DevTools port. `hata` is written only on failure, so a caller that
// judges by it must pass an empty string; an empty body alone does not tell failure from an empty
// answer.
QByteArray TestTarayicisi::http_(const QByteArray& yontem, const QString& yol, QString* hata) const {
    if (!calisiyor()) {
        if (hata) *hata = QStringLiteral("tarayıcı çalışmıyor");
        return {};
    }
    QNetworkAccessManager ag;
    QNetworkRequest istek(QUrl(QStringLiteral("http://%1%2").arg(devtools_adresi(), yol)));
    // A stalled transfer is aborted after 10 s, which also emits `finished`, so the loop below
    // cannot wait for ever.
    istek.setTransferTimeout(10000);
    QNetworkReply* cevap = ag.sendCustomRequest(istek, yontem);
    QEventLoop dongu;
    QObject::connect(cevap, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
    // A reply that has already finished will not emit the signal again; entering the loop then
    // would hang.
    if (!cevap->isFinished()) dongu.exec();
    const QByteArray govde = cevap->readAll();
    if (cevap->error() != QNetworkReply::NoError && hata) *hata = cevap->errorString();
    // Only queues the deletion; the reply is still alive for the `error()` call that follows.
    cevap->deleteLater();
    return cevap->error() == QNetworkReply::NoError ? govde : QByteArray();
}

QJsonArray TestTarayicisi::hedefler(QString* hata) const {
    // A failed request parses to a null document and so to an empty array; only `hata` tells it
    // from an empty list.
    return QJsonDocument::fromJson(http_("GET", QStringLiteral("/json/list"), hata)).array();
}

// Fetches the whole list anew on each call, so title and WebSocket address are current. A closed
// tab and a failed request both give an empty object.
QJsonObject TestTarayicisi::hedef(const QString& id) const {
    for (const QJsonValue& v : hedefler())
        if (v.toObject().value(QStringLiteral("id")).toString() == id) return v.toObject();
    return {};
}

QJsonObject TestTarayicisi::sekme_ac(const QString& adres, QString* hata) const {
    // Chromium accepts PUT for this endpoint and refuses GET. The answer describes the new target;
    // its "id" is what the other calls take.
    return QJsonDocument::fromJson(http_("PUT", QStringLiteral("/json/new?") + adres, hata)).object();
}

bool TestTarayicisi::sekme_kapat(const QString& id) const {
    QString hata;
    http_("GET", QStringLiteral("/json/close/") + id, &hata);
    // The body is not looked at: `http_` fills `hata` only when the request failed.
    return hata.isEmpty();
}

bool TestTarayicisi::baslik_bekle(const QString& id, const QString& baslik, int sure_ms, QString* son) const {
    QDeadlineTimer bitis(sure_ms);
    // The title is compared before the deadline is checked, so even `sure_ms` 0 gives one look.
    // The match is exact.
    for (;;) {
        const QString b = hedef(id).value(QStringLiteral("title")).toString();
        if (son) *son = b;
        if (b == baslik) return true;
        if (bitis.hasExpired()) return false;
        QThread::msleep(150);
    }
}

QJsonObject TestTarayicisi::komut(const QString& id, const QString& yontem, const QJsonObject& parametreler, int sure_ms,
                                  QString* hata) const {
    const QString ws = hedef(id).value(QStringLiteral("webSocketDebuggerUrl")).toString();
    if (ws.isEmpty()) {
        if (hata) *hata = QStringLiteral("hedef yok: ") + id;
        return {};
    }
    // A new socket for each command, so what one command enables in its DevTools session does not
    // last until the next.
    QWebSocket soket(DEVTOOLS_KOKENI);
    QEventLoop dongu;
    QTimer sure;
    sure.setSingleShot(true);
    QObject::connect(&sure, &QTimer::timeout, &dongu, &QEventLoop::quit);
    QJsonObject sonuc;
    // Stands when the timer ends the loop first. An empty text is the mark of success at the end,
    // so each handler either clears or replaces it.
    QString hata_metni = QStringLiteral("süre doldu");
    QObject::connect(&soket, &QWebSocket::connected, &dongu, [&] {
        const QJsonObject mesaj{{QStringLiteral("id"), 1}, {QStringLiteral("method"), yontem}, {QStringLiteral("params"), parametreler}};
        soket.sendTextMessage(QString::fromUtf8(QJsonDocument(mesaj).toJson(QJsonDocument::Compact)));
    });
    QObject::connect(&soket, &QWebSocket::textMessageReceived, &dongu, [&](const QString& m) {
        const QJsonObject o = QJsonDocument::fromJson(m.toUtf8()).object();
        // Events of the page carry no id and read as 0 here; only the answer to the one command
        // sent has id 1.
        if (o.value(QStringLiteral("id")).toInt() != 1) return;
        if (o.contains(QStringLiteral("error"))) {
            hata_metni = o.value(QStringLiteral("error")).toObject().value(QStringLiteral("message")).toString();
        } else {
            sonuc = o.value(QStringLiteral("result")).toObject();
            hata_metni.clear();
        }
        dongu.quit();
    });
    // A tab or browser that goes away during the command ends the wait here instead of at the time
    // limit.
    QObject::connect(&soket, &QWebSocket::disconnected, &dongu, [&] {
        hata_metni = QStringLiteral("bağlantı kapandı: ") + soket.closeReason() + QLatin1Char(' ') + soket.errorString();
        dongu.quit();
    });
    // Started before the socket opens, so the limit covers connecting as well as the answer.
    sure.start(sure_ms);
    soket.open(QUrl(ws));
    dongu.exec();
    QObject::disconnect(&soket, nullptr, &dongu, nullptr);  // closing below is no failure
    soket.abort();
    // Written on success too, as an empty text, unlike in `http_`.
    if (hata) *hata = hata_metni;
    return hata_metni.isEmpty() ? sonuc : QJsonObject();
}

QJsonValue TestTarayicisi::calistir(const QString& id, const QString& ifade, QString* hata) const {
    QString h;
    // `returnByValue` brings the value itself instead of a handle to an object in the page. For `1
    // + 1` the command's result holds an inner "result" whose "value" is 2, hence the second
    // lookup at the end.
    const QJsonObject s = komut(id, QStringLiteral("Runtime.evaluate"),
                                {{QStringLiteral("expression"), ifade},
                                 {QStringLiteral("returnByValue"), true},
                                 {QStringLiteral("awaitPromise"), true}},
                                15000, &h);
    // A script that throws is still an answered command, so its error has to be taken from the
    // result.
    if (h.isEmpty() && s.contains(QStringLiteral("exceptionDetails")))
        h = s.value(QStringLiteral("exceptionDetails")).toObject().value(QStringLiteral("text")).toString();
    if (hata) *hata = h;
    return h.isEmpty() ? s.value(QStringLiteral("result")).toObject().value(QStringLiteral("value")) : QJsonValue();
}

bool TestTarayicisi::kosul_bekle(const QString& id, const QString& ifade, int sure_ms, QString* hata) const {
    QDeadlineTimer bitis(sure_ms);
    for (;;) {
        // `toBool` is true only for a JSON boolean: a script giving 1 or a text never meets the
        // condition, so write `!!x`. Each look rewrites `hata`, so an error from a page still
        // loading is gone once a later look succeeds.
        if (calistir(id, ifade, hata).toBool()) return true;
        if (bitis.hasExpired()) return false;
        QThread::msleep(150);
    }
}

QByteArray TestTarayicisi::ekran_goruntusu(const QString& id, QString* hata) const {
    const QJsonObject s = komut(id, QStringLiteral("Page.captureScreenshot"), {{QStringLiteral("format"), QStringLiteral("png")}},
                                20000, hata);
    // The picture arrives as base64 text; after a failed command there is no "data" and the result
    // is empty.
    return QByteArray::fromBase64(s.value(QStringLiteral("data")).toString().toLatin1());
}

EkTarayici::~EkTarayici() { durdur(); }

bool EkTarayici::baslat(const QString& profil, quint16 port, const QStringList& ek_argumanlar, const QString& program,
                        QString* neden) {
    // Each call ends the previous browser and starts a new one, so one object can be used again
    // with another profile or port.
    durdur();
    QString ekran_nedeni;
    if (!SanalEkran::paylasilan().baslat(&ekran_nedeni)) {
        if (neden) *neden = ekran_nedeni;
        return false;
    }
    const QString yol = program.isEmpty() ? TestTarayicisi::program() : program;
    if (yol.isEmpty()) {
        if (neden) *neden = QStringLiteral("chromium bulunamadı — 'chromium' paketi kurulu olmalı.");
        return false;
    }
    ev_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kalemto_ek_tarayici_XXXXXX"));
    QDir().mkpath(profil);
    // A profile used before may still hold the port file of its last browser; the wait for the
    // port would take that old number at once.
    QFile::remove(QDir(profil).filePath(QStringLiteral("DevToolsActivePort")));
    surec_ = std::make_unique<QProcess>();
    if (!tarayici_surecini_baslat(*surec_, yol, profil, QString::number(port), ev_->path(), ek_argumanlar, &port_, neden)) {
        durdur();
        return false;
    }
    return true;
}

void EkTarayici::durdur() {
    if (surec_ && surec_->state() != QProcess::NotRunning) {
        // Killed with its helper processes: a stopped (SIGSTOP) browser ignores a polite end.
        ::kill(pid_t(surec_->processId()), SIGCONT);
        surec_->kill();
        surec_->waitForFinished(5000);
    }
    // Dropped, unlike in the shared browser, so `pid()` gives 0 from here on. Only the temporary
    // home is removed below; the profile folder is the caller's and stays.
    surec_.reset();
    port_ = 0;
    if (ev_) {
        for (int i = 0; i < 30 && QFileInfo::exists(ev_->path()); ++i) {
            if (QDir(ev_->path()).removeRecursively()) break;
            QThread::msleep(100);
        }
        ev_.reset();
    }
}

bool EkTarayici::calisiyor() const { return surec_ && surec_->state() == QProcess::Running && port_ != 0; }

qint64 EkTarayici::pid() const { return surec_ ? surec_->processId() : 0; }

} // namespace destek
