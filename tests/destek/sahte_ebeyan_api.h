#pragma once
// A loopback stand-in for the revenue administration's e-declaration REST API. It listens on
// 127.0.0.1 on a thread of its own (the client under test blocks its caller while a request
// runs) and serves the profile, the two declaration lists page by page and the PDFs of each
// module, as the test scripts them. A scripted answer for a path is used once, before the
// standard one: a status with a message body, a body that is no JSON, a connection closed
// unanswered, or one that is never answered. Every request is recorded with its method, path,
// query, headers and body.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>

class SahteEbeyanApi {
public:
    struct Yanit {
        enum class Tur { Normal, Kapat, Sessiz };
        Tur tur = Tur::Normal;
        int durum = 200;
        QByteArray govde;
        QByteArray icerik_turu = "application/json";
    };
    struct Istek {
        QByteArray yontem;
        QString yol;    // without the query
        QString sorgu;  // the query as sent
        QMap<QByteArray, QByteArray> basliklar;  // names in lower case
        QByteArray govde;
        QByteArray baslik(const QByteArray& ad) const { return basliklar.value(ad.toLower()); }
        bool baslik_var(const QByteArray& ad) const { return basliklar.contains(ad.toLower()); }
        QJsonObject json() const;
    };

    SahteEbeyanApi();
    ~SahteEbeyanApi();
    SahteEbeyanApi(const SahteEbeyanApi&) = delete;
    SahteEbeyanApi& operator=(const SahteEbeyanApi&) = delete;

    bool baslat();
    QString adres() const;  // "http://127.0.0.1:<port>"

    // The profile's `data`.
    void profil_koy(const QJsonObject& veri);
    // The declaration items of both lists, served `sayfa_boyu` per page; without `toplam`
    // the answers carry no `totalPages`.
    void beyannameler_koy(const QJsonArray& ogeler, int sayfa_boyu = 100, bool toplam = true);
    // The PDF of a module's declaration id; `belge` "beyanname" or "tahakkuk".
    void pdf_koy(const QString& modul, const QString& id, const QString& belge, const QByteArray& icerik);
    // A one-time answer for the next request of `yol` (without query).
    void yanit_koy(const QString& yol, const Yanit& y);

    QList<Istek> istekler() const;
    void temizle();

    // A JSON answer with the service's messages.
    static Yanit mesajli(int durum, const QStringList& hatalar, const QStringList& uyarilar = {});
    static Yanit ham(int durum, const QByteArray& govde, const QByteArray& icerik_turu = "text/plain");
    static Yanit kapat();
    static Yanit sessiz();

    struct Ic;

private:
    std::unique_ptr<Ic> ic_;
};
