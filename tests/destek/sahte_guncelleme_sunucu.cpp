#include "sahte_guncelleme_sunucu.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSslSocket>
#include <QTimer>
#include <memory>

namespace destek {

TestSertifikasi test_sertifikasi_uret(const QString& klasor) {
    TestSertifikasi s;
    QDir().mkpath(klasor);
    const QString sertifika = klasor + QStringLiteral("/sunucu.crt");
    const QString anahtar = klasor + QStringLiteral("/sunucu.key");
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
             QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
             QStringLiteral("-keyout"), anahtar, QStringLiteral("-out"), sertifika, QStringLiteral("-days"),
             QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
    if (!p.waitForStarted(10000)) {
        s.hata = QStringLiteral("openssl başlatılamadı: ") + p.errorString();
        return s;
    }
    p.waitForFinished(30000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        s.hata = QStringLiteral("openssl hata verdi: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return s;
    }
    QFile fs(sertifika), fa(anahtar);
    if (fs.open(QIODevice::ReadOnly)) s.sertifika = QSslCertificate(fs.readAll(), QSsl::Pem);
    if (fa.open(QIODevice::ReadOnly)) s.anahtar = QSslKey(fa.readAll(), QSsl::Ec, QSsl::Pem);
    if (!s.gecerli()) s.hata = QStringLiteral("sertifika okunamadı");
    return s;
}

SahteGuncellemeSunucu::SahteGuncellemeSunucu(QObject* ust) : QTcpServer(ust) {}
SahteGuncellemeSunucu::~SahteGuncellemeSunucu() { close(); }

bool SahteGuncellemeSunucu::baslat() {
    tls_ = false;
    return listen(QHostAddress::LocalHost, 0);
}

bool SahteGuncellemeSunucu::tls_baslat(const QSslCertificate& s, const QSslKey& a) {
    tls_ = true;
    sertifika_ = s;
    anahtar_ = a;
    return QSslSocket::supportsSsl() && listen(QHostAddress::LocalHost, 0);
}

QString SahteGuncellemeSunucu::adres() const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(serverPort());
}

void SahteGuncellemeSunucu::cevap_koy(const QByteArray& yol, const SahteCevap& cevap) { cevaplar_[yol] = cevap; }

void SahteGuncellemeSunucu::json_koy(const QByteArray& yol, const QByteArray& json, int durum) {
    SahteCevap c;
    c.durum = durum;
    c.govde = json;
    c.basliklar = {{"Content-Type", "application/json; charset=utf-8"}};
    cevaplar_[yol] = c;
}

int SahteGuncellemeSunucu::istek_sayisi(const QByteArray& yol) const {
    int n = 0;
    for (const auto& i : istekler_)
        if (i.yol == yol) ++n;
    return n;
}

void SahteGuncellemeSunucu::incomingConnection(qintptr tanitici) {
    if (!tls_) {
        auto* soket = new QTcpSocket(this);
        soket->setSocketDescriptor(tanitici);
        baglanti_kur(soket);
        return;
    }
    auto* soket = new QSslSocket(this);
    if (!soket->setSocketDescriptor(tanitici)) {
        soket->deleteLater();
        return;
    }
    soket->setLocalCertificate(sertifika_);
    soket->setPrivateKey(anahtar_);
    soket->setPeerVerifyMode(QSslSocket::VerifyNone);
    connect(soket, &QSslSocket::sslErrors, soket, [soket](const QList<QSslError>&) { soket->abort(); });
    baglanti_kur(soket);
    soket->startServerEncryption();
}

void SahteGuncellemeSunucu::baglanti_kur(QTcpSocket* soket) {
    auto tampon = std::make_shared<QByteArray>();
    auto cevaplandi = std::make_shared<bool>(false);
    connect(soket, &QTcpSocket::disconnected, soket, &QObject::deleteLater);
    connect(soket, &QTcpSocket::readyRead, this, [this, soket, tampon, cevaplandi] {
        tampon->append(soket->readAll());
        if (*cevaplandi) return;
        const qsizetype son = tampon->indexOf("\r\n\r\n");
        if (son < 0) return;
        *cevaplandi = true;
        istegi_cevapla(soket, tampon->left(son));
    });
}

void SahteGuncellemeSunucu::istegi_cevapla(QTcpSocket* soket, const QByteArray& baslik) {
    const QList<QByteArray> satirlar = baslik.split('\n');
    KayitliIstek istek;
    const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
    istek.yontem = ilk.value(0);
    istek.yol = ilk.value(1);
    for (qsizetype i = 1; i < satirlar.size(); ++i) {
        const QByteArray s = satirlar[i].trimmed();
        const qsizetype iki = s.indexOf(':');
        if (iki > 0) istek.basliklar[s.left(iki).trimmed().toLower()] = s.mid(iki + 1).trimmed();
    }
    istekler_.append(istek);

    SahteCevap c;
    QByteArray yol = istek.yol;
    const qsizetype soru = yol.indexOf('?');
    if (soru >= 0) yol = yol.left(soru);
    if (cevaplar_.contains(yol)) {
        c = cevaplar_.value(yol);
    } else {
        c.durum = 404;
        c.govde = "{\"hata\": \"\"}";
    }
    QByteArray bas = "HTTP/1.1 " + QByteArray::number(c.durum) + " Durum\r\nConnection: close\r\n";
    for (const auto& [ad, deger] : c.basliklar) bas += ad + ": " + deger + "\r\n";
    if (!c.uzunluk_yok) bas += "Content-Length: " + QByteArray::number(c.govde.size()) + "\r\n";
    bas += "\r\n";
    soket->write(bas);

    const int parca = qMax(1, c.parca_sayisi);
    const qsizetype boy = (c.govde.size() + parca - 1) / parca;
    QList<QByteArray> parcalar;
    for (qsizetype i = 0; i < c.govde.size(); i += qMax<qsizetype>(boy, 1)) parcalar.append(c.govde.mid(i, boy));
    QPointer<QTcpSocket> s(soket);
    auto kapat = [s] {
        if (s) s->disconnectFromHost();
    };
    if (c.kesinti_ms > 0) {
        if (!parcalar.isEmpty()) soket->write(parcalar.first());
        QTimer::singleShot(c.kesinti_ms, soket, [s] {
            if (s) s->abort();
        });
        return;
    }
    if (c.parca_arasi_ms <= 0) {
        for (const auto& p : parcalar) soket->write(p);
        kapat();
        return;
    }
    for (int i = 0; i < parcalar.size(); ++i) {
        const QByteArray p = parcalar[i];
        const bool son = i + 1 == parcalar.size();
        QTimer::singleShot(c.parca_arasi_ms * (i + 1), soket, [s, p, son, kapat] {
            if (!s) return;
            s->write(p);
            if (son) kapat();
        });
    }
    if (parcalar.isEmpty()) kapat();
}

} // namespace destek
