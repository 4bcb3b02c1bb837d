#pragma once
// A loopback stand-in for the AI service's Messages API. It listens on 127.0.0.1 on a
// thread of its own, records every request (method, path, headers, body) and answers each
// one with the next scripted answer, or with the default answer when the script is empty.
// An answer can also close the connection unanswered (a connection failure) or never
// answer (a time-out).
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

class SahteYzSunucu {
public:
    struct Yanit {
        enum class Tur { Normal, Kapat, Sessiz };
        Tur tur = Tur::Normal;
        int durum = 200;
        QByteArray govde;
        QList<QPair<QByteArray, QByteArray>> basliklar;  // extra headers
        QByteArray icerik_turu = "application/json";    // content-type of the answer
    };

    // One content block of a scripted event stream: a text block streamed in the given
    // pieces, or (with `arac_adi`) a tool-use block whose JSON input is sent in two pieces.
    struct AkisBlogu {
        QStringList parcalar;
        QString arac_id;
        QString arac_adi;
        QJsonObject arac_girdisi;
        static AkisBlogu metin(const QStringList& parcalar) { return {parcalar, {}, {}, {}}; }
        static AkisBlogu arac(const QString& id, const QString& ad, const QJsonObject& girdi) {
            return {{}, id, ad, girdi};
        }
    };

    struct Istek {
        QByteArray yontem;
        QByteArray yol;
        QMap<QByteArray, QByteArray> basliklar;  // names in lower case
        QByteArray govde;
        QByteArray baslik(const QByteArray& ad) const { return basliklar.value(ad.toLower()); }
        QJsonObject json() const;
    };

    SahteYzSunucu();
    ~SahteYzSunucu();
    SahteYzSunucu(const SahteYzSunucu&) = delete;
    SahteYzSunucu& operator=(const SahteYzSunucu&) = delete;

    // Starts listening on 127.0.0.1 (a free port); false when it cannot.
    bool baslat();
    void durdur();
    quint16 port() const;
    QString adres() const;  // "http://127.0.0.1:<port>"

    void ekle(const Yanit& y);       // appends one answer to the script
    void varsayilan(const Yanit& y);  // answer once the script is used up
    QList<Istek> istekler() const;
    int istek_sayisi() const;
    void temizle();  // drops recorded requests and the remaining script

    // A Messages API answer with one text block, the stop reason and usage counts.
    static Yanit mesaj(const QString& metin, const QString& durma_sebebi = QStringLiteral("end_turn"),
                       qint64 girdi = 10, qint64 cikti = 5, qint64 onbellek_okuma = 0,
                       qint64 onbellek_yazma = 0);
    // A Messages API answer with a structured (JSON) text block.
    static Yanit json_mesaj(const QJsonObject& nesne, qint64 girdi = 10, qint64 cikti = 5);
    // The token-counting endpoint's answer.
    static Yanit token_sayimi(qint64 girdi = 8);
    // An API error answer with its error type and message.
    static Yanit hata(int durum, const QString& tur = QStringLiteral("api_error"),
                      const QString& mesaj = QStringLiteral("error"));
    static Yanit kapat();
    static Yanit sessiz();

    // A streamed Messages answer (server-sent events): message_start with the input counts,
    // the blocks in order, message_delta with the stop reason and output count, message_stop.
    static Yanit akis(const QList<AkisBlogu>& bloklar, const QString& durma_sebebi = QStringLiteral("end_turn"),
                      qint64 girdi = 10, qint64 cikti = 5, qint64 onbellek_okuma = 0, qint64 onbellek_yazma = 0);
    // A streamed answer of one text block in these pieces.
    static Yanit akis_metni(const QStringList& parcalar, const QString& durma_sebebi = QStringLiteral("end_turn"),
                            qint64 girdi = 10, qint64 cikti = 5);
    // A streamed answer that calls one tool (stop reason "tool_use").
    static Yanit akis_araci(const QString& id, const QString& ad, const QJsonObject& girdi, qint64 giris = 10,
                            qint64 cikti = 5);
    // A raw event stream: (event name, data) pairs, sent as they are; no message_stop is added.
    static Yanit olaylar(const QList<QPair<QByteArray, QJsonObject>>& olaylar);

    struct Ic;

private:
    std::unique_ptr<Ic> ic_;
};
