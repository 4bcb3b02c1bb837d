#pragma once
// The browser's DevTools, reached without the WebDriver session: the HTTP endpoints of the
// DevTools port (`/json/version`, `/json/list`) and a command client over one tab's
// WebSocket that matches replies by their id. Waking frozen tabs uses these, never the
// driver: a switch through the driver can bring the window to the front.
//
// Everything here blocks with a time limit, needs no running event loop and may be used on
// any thread (each object stays on the thread that made it).
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QWebSocket;

namespace velon_robot {

// One HTTP exchange on this machine (no proxy, no redirect followed).
struct HttpCevabi {
    int durum = 0;           // HTTP status; 0 when none came
    QByteArray govde;
    QString hata;            // transport error text; empty when an answer came
    bool zaman_asimi = false;
};
// `ag`: a manager of the calling thread to send through (its connections are kept open for the
// next exchange); none: one of its own for this exchange.
HttpCevabi yerel_http(const QByteArray& yontem, const QUrl& adres, const QByteArray& govde, int sure_ms,
                      const QByteArray& icerik_turu = "application/json; charset=utf-8",
                      QNetworkAccessManager* ag = nullptr);

// `/json/version` of the port: its object, or nothing when it does not answer in time.
std::optional<QJsonObject> devtools_surum(quint16 port, int sure_ms = 5000);
// `/json/list` of the port: the targets, or nothing.
std::optional<QJsonArray> devtools_listesi(quint16 port, int sure_ms = 5000);

// One DevTools connection to a tab's WebSocket, without an Origin header.
class CdpBaglantisi {
public:
    CdpBaglantisi();
    ~CdpBaglantisi();
    CdpBaglantisi(const CdpBaglantisi&) = delete;
    CdpBaglantisi& operator=(const CdpBaglantisi&) = delete;

    // Opens the connection within `sure_ms`.
    bool ac(const QUrl& adres, int sure_ms = 5000);
    bool acik() const;
    void kapat();

    // Sends a command with the id `kimlik` (the next free one when 0); the id sent, or 0
    // when the connection is not open.
    int gonder(const QString& yontem, const QJsonObject& parametreler = {}, int kimlik = 0);
    // The reply whose id is `kimlik`, read within `sure_ms`; events and other replies are
    // skipped. Nothing at the limit or when the connection fails.
    std::optional<QJsonObject> _cdp_oku(int kimlik, int sure_ms);
    // Both: the reply of one command.
    std::optional<QJsonObject> komut(const QString& yontem, const QJsonObject& parametreler = {}, int sure_ms = 5000);

private:
    std::unique_ptr<QWebSocket> soket_;
    QList<QJsonObject> gelen_;
    int sonraki_ = 1;
    bool koptu_ = false;
};

} // namespace velon_robot
