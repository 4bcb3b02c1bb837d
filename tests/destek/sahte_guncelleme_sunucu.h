#pragma once
// A loopback fake of the update server: plain HTTP or TLS on 127.0.0.1, answers scripted
// per path, every request recorded. It lives in the test's thread; a client that waits in
// a nested event loop of the same thread is served while it waits.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>

namespace destek {

struct SahteCevap {
    int durum = 200;
    QByteArray govde;
    QList<QPair<QByteArray, QByteArray>> basliklar;
    bool uzunluk_yok = false;   // no Content-Length: the body ends when the connection closes
    int parca_sayisi = 1;       // the body is sent in this many pieces ...
    int parca_arasi_ms = 0;     // ... with this pause before each piece
    int kesinti_ms = 0;         // after the first piece, fall silent this long and then close
};

struct KayitliIstek {
    QByteArray yontem;
    QByteArray yol;
    QMap<QByteArray, QByteArray> basliklar;  // names lower-cased
};

// A certificate for 127.0.0.1 / localhost made with the openssl tool for one test run.
struct TestSertifikasi {
    QSslCertificate sertifika;
    QSslKey anahtar;
    QString hata;  // why none could be made (no openssl)
    bool gecerli() const { return !sertifika.isNull() && !anahtar.isNull(); }
};
TestSertifikasi test_sertifikasi_uret(const QString& klasor);

class SahteGuncellemeSunucu : public QTcpServer {
    Q_OBJECT
public:
    explicit SahteGuncellemeSunucu(QObject* ust = nullptr);
    ~SahteGuncellemeSunucu() override;

    bool baslat();                                               // plain HTTP
    bool tls_baslat(const QSslCertificate& s, const QSslKey& a); // HTTPS
    QString adres() const;  // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>"

    void cevap_koy(const QByteArray& yol, const SahteCevap& cevap);
    // A JSON body with status 200 and Content-Type application/json.
    void json_koy(const QByteArray& yol, const QByteArray& json, int durum = 200);

    QList<KayitliIstek> istekler() const { return istekler_; }
    int istek_sayisi() const { return istekler_.size(); }
    int istek_sayisi(const QByteArray& yol) const;
    void temizle() { istekler_.clear(); }

protected:
    void incomingConnection(qintptr tanitici) override;

private:
    void baglanti_kur(QTcpSocket* soket);
    void istegi_cevapla(QTcpSocket* soket, const QByteArray& baslik);

    bool tls_ = false;
    QSslCertificate sertifika_;
    QSslKey anahtar_;
    QMap<QByteArray, SahteCevap> cevaplar_;
    QList<KayitliIstek> istekler_;
};

} // namespace destek
