/*
 * Exchanges with a browser's DevTools port on the loopback address, over blocking HTTP requests
 * and over a WebSocket kept by `CdpBaglantisi`. Each wait goes through `bekle`, which spins a
 * local event loop, so socket signals still arrive on a thread that runs no loop of its own.
 * Incoming messages land in `gelen_`, where `_cdp_oku` looks for the reply whose id `gonder`
 * returned. A connection has to be opened with `ac` before `gonder` or `komut` gives anything.
 */
#include "Velon_Gonder/devtools.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QWebSocket>
#include <memory>

namespace velon_robot {

namespace {

// Runs the calling thread's events until `bitti` holds or `sure_ms` passes; true when it held.
template <typename Kosul, typename Baglayici>
bool bekle(int sure_ms, Kosul bitti, Baglayici bagla) {
    // The condition is tested before anything is connected, because a signal that has already
    // fired would not come again and the wait would then last the whole limit.
    if (bitti()) return true;
    QEventLoop dongu;
    QTimer sure;
    sure.setSingleShot(true);
    QObject::connect(&sure, &QTimer::timeout, &dongu, &QEventLoop::quit);
    bagla(dongu);
    sure.start(qMax(1, sure_ms));
    while (!bitti() && sure.isActive()) dongu.exec();
    return bitti();
}

QUrl yerel(quint16 port, const QString& yol) { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(QString::number(port), yol)); }

} // namespace

HttpCevabi yerel_http(const QByteArray& yontem, const QUrl& adres, const QByteArray& govde, int sure_ms,
                      const QByteArray& icerik_turu, QNetworkAccessManager* ag) {
    HttpCevabi c;
    std::unique_ptr<QNetworkAccessManager> kendi;
    if (!ag) {
        kendi = std::make_unique<QNetworkAccessManager>();
        ag = kendi.get();
    }
    // Set on a manager passed in as well, where it stays in force after this call.
    ag->setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest istek(adres);
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!govde.isEmpty() || yontem == "POST") istek.setHeader(QNetworkRequest::ContentTypeHeader, icerik_turu);
    QNetworkReply* cevap = ag->sendCustomRequest(istek, yontem, govde);
    const bool bitti = bekle(
        sure_ms, [cevap] { return cevap->isFinished(); },
        [cevap](QEventLoop& d) { QObject::connect(cevap, &QNetworkReply::finished, &d, &QEventLoop::quit); });
    if (!bitti) {
        c.zaman_asimi = true;
        c.hata = QStringLiteral("%1 ms içinde cevap gelmedi").arg(sure_ms);
        cevap->abort();
    } else {
        c.durum = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        c.govde = cevap->readAll();
        // An answer such as 404 leaves `hata` empty; only a missing status, 0, is a transport
        // error, so callers compare `durum` themselves.
        if (c.durum == 0) c.hata = cevap->errorString();
    }
    // Deleted at once, since `deleteLater` needs an event loop that the calling thread may not
    // run.
    delete cevap;
    return c;
}

std::optional<QJsonObject> devtools_surum(quint16 port, int sure_ms) {
    const HttpCevabi c = yerel_http("GET", yerel(port, QStringLiteral("/json/version")), {}, sure_ms);
    if (c.durum != 200) return std::nullopt;
    const QJsonDocument d = QJsonDocument::fromJson(c.govde);
    if (!d.isObject()) return std::nullopt;
    return d.object();
}

std::optional<QJsonArray> devtools_listesi(quint16 port, int sure_ms) {
    const HttpCevabi c = yerel_http("GET", yerel(port, QStringLiteral("/json/list")), {}, sure_ms);
    if (c.durum != 200) return std::nullopt;
    // Undecodable bytes become replacement characters rather than failing the whole list.
    const QJsonDocument d = QJsonDocument::fromJson(QString::fromUtf8(c.govde).toUtf8());
    if (!d.isArray()) return std::nullopt;
    return d.array();
}

CdpBaglantisi::CdpBaglantisi() = default;

CdpBaglantisi::~CdpBaglantisi() { kapat(); }

bool CdpBaglantisi::ac(const QUrl& adres, int sure_ms) {
    kapat();
    // No origin: the browser accepts a DevTools client without one, and refuses pages.
    soket_ = std::make_unique<QWebSocket>(QString(), QWebSocketProtocol::VersionLatest);
    soket_->setProxy(QNetworkProxy::NoProxy);
    koptu_ = false;
    QWebSocket* s = soket_.get();
    // The socket is the context object of these connections, so they end with it and do not
    // outlive the `this` they capture.
    QObject::connect(s, &QWebSocket::textMessageReceived, s, [this](const QString& m) {
        const QJsonDocument d = QJsonDocument::fromJson(m.toUtf8());
        if (d.isObject()) gelen_.append(d.object());
    });
    QObject::connect(s, &QWebSocket::disconnected, s, [this] { koptu_ = true; });
    QObject::connect(s, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), s, [this](QAbstractSocket::SocketError) { koptu_ = true; });
    s->open(adres);
    bekle(
        sure_ms, [this, s] { return koptu_ || s->state() == QAbstractSocket::ConnectedState; },
        [s](QEventLoop& d) {
            QObject::connect(s, &QWebSocket::connected, &d, &QEventLoop::quit);
            QObject::connect(s, &QWebSocket::disconnected, &d, &QEventLoop::quit);
            QObject::connect(s, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), &d, &QEventLoop::quit);
        });
    // The wait also ends on an error, so the state decides here and not the end of the wait.
    if (!acik()) {
        kapat();
        return false;
    }
    return true;
}

bool CdpBaglantisi::acik() const { return soket_ && !koptu_ && soket_->state() == QAbstractSocket::ConnectedState; }

void CdpBaglantisi::kapat() {
    if (!soket_) return;
    // Disconnected before `abort`, so that closing on purpose does not run the handlers that set
    // `koptu_`.
    QObject::disconnect(soket_.get(), nullptr, nullptr, nullptr);
    soket_->abort();
    soket_.reset();
    gelen_.clear();
}

int CdpBaglantisi::gonder(const QString& yontem, const QJsonObject& parametreler, int kimlik) {
    if (!acik()) return 0;
    if (kimlik <= 0) kimlik = sonraki_;
    // Keeps later automatic ids above those already used: with `sonraki_` at 1, an explicit 7
    // makes the next one 8, and an explicit 3 after that leaves it at 8.
    sonraki_ = qMax(sonraki_, kimlik + 1);
    const QJsonObject mesaj{{QStringLiteral("id"), kimlik}, {QStringLiteral("method"), yontem},
                            {QStringLiteral("params"), parametreler}};
    soket_->sendTextMessage(QString::fromUtf8(QJsonDocument(mesaj).toJson(QJsonDocument::Compact)));
    soket_->flush();
    return kimlik;
}

std::optional<QJsonObject> CdpBaglantisi::_cdp_oku(int kimlik, int sure_ms) {
    if (!soket_) return std::nullopt;
    auto bul = [this, kimlik]() -> std::optional<QJsonObject> {
        for (qsizetype i = 0; i < gelen_.size(); ++i) {
            // An event carries no id and reads as 0 here, so `kimlik` has to be a positive id.
            if (gelen_.at(i).value(QStringLiteral("id")).toInt() == kimlik) {
                const QJsonObject o = gelen_.takeAt(i);
                return o;
            }
        }
        // Events and replies to others are not kept.
        gelen_.clear();
        return std::nullopt;
    };
    std::optional<QJsonObject> sonuc;
    QWebSocket* s = soket_.get();
    bekle(
        qMax(50, sure_ms),
        [&] {
            // `bul` takes the reply out of `gelen_`, and `bekle` tests this condition again after
            // it held, so the reply is kept in `sonuc`; a second search would come back empty.
            // Searching before looking at `koptu_` still delivers a reply that came in just ahead
            // of a disconnect.
            if (!sonuc) sonuc = bul();
            return sonuc.has_value() || koptu_;
        },
        [s](QEventLoop& d) {
            QObject::connect(s, &QWebSocket::textMessageReceived, &d, &QEventLoop::quit);
            QObject::connect(s, &QWebSocket::disconnected, &d, &QEventLoop::quit);
        });
    return sonuc;
}

std::optional<QJsonObject> CdpBaglantisi::komut(const QString& yontem, const QJsonObject& parametreler, int sure_ms) {
    const int kimlik = gonder(yontem, parametreler);
    if (kimlik == 0) return std::nullopt;
    return _cdp_oku(kimlik, sure_ms);
}

} // namespace velon_robot
