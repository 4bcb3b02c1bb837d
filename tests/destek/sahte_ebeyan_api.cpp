#include "sahte_ebeyan_api.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <deque>
#include <map>
#include <mutex>

struct SahteEbeyanApi::Ic {
    mutable std::mutex kilit;
    std::map<QString, std::deque<Yanit>> senaryo;
    QJsonObject profil;
    QJsonArray ogeler;
    int sayfa_boyu = 100;
    bool toplam = true;
    QMap<QString, QByteArray> pdfler;  // "<modul>|<id>|<belge>"
    QList<Istek> istekler;

    QThread thread;
    QObject* baglam = nullptr;
    QTcpServer* sunucu = nullptr;
    quint16 port = 0;

    static Yanit json_yanit(const QJsonObject& o, int durum = 200) {
        Yanit y;
        y.durum = durum;
        y.govde = QJsonDocument(o).toJson(QJsonDocument::Compact);
        return y;
    }

    Yanit cevapla(Istek istek) {
        std::lock_guard<std::mutex> k(kilit);
        istekler.append(istek);
        if (auto it = senaryo.find(istek.yol); it != senaryo.end() && !it->second.empty()) {
            Yanit y = it->second.front();
            it->second.pop_front();
            return y;
        }
        if (istek.yol == QLatin1String("/kullanici/mukellef/profil")) return json_yanit({{"data", profil}});
        if (istek.yol == QLatin1String("/kullanici/beyanname/mukellef") ||
            istek.yol == QLatin1String("/kullanici/beyanname/kullanici")) {
            const int sayfa = istek.json().value("page").toInt();
            QJsonArray icerik;
            for (int i = sayfa * sayfa_boyu; i < std::min<int>(int(ogeler.size()), (sayfa + 1) * sayfa_boyu); ++i)
                icerik.append(ogeler[i]);
            QJsonObject veri{{"content", icerik}};
            if (toplam) veri["totalPages"] = (int(ogeler.size()) + sayfa_boyu - 1) / sayfa_boyu;
            return json_yanit({{"data", veri}, {"messages", QJsonObject()}});
        }
        if (istek.yol.endsWith(QLatin1String("/beyanname/pdf")) || istek.yol.endsWith(QLatin1String("/beyanname/pdf/tahakkuk"))) {
            const bool tahakkuk = istek.yol.endsWith(QLatin1String("/tahakkuk"));
            const QString modul = istek.yol.section(u'/', 1, 1);
            const QString id = QUrlQuery(istek.sorgu).queryItemValue(QStringLiteral("beyannameId"));
            const QString anahtar = modul + u'|' + id + u'|' + (tahakkuk ? QStringLiteral("tahakkuk") : QStringLiteral("beyanname"));
            if (pdfler.contains(anahtar)) {
                Yanit y;
                y.govde = pdfler.value(anahtar);
                y.icerik_turu = "application/pdf";
                return y;
            }
            return json_yanit({{"data", QJsonValue::Null},
                               {"messages", QJsonObject{{"warningMessages", QJsonArray{QJsonObject{{"message", "Belge bulunamadı"}}}}}}});
        }
        return json_yanit({}, 404);
    }

    void baglanti(QTcpSocket* soket) {
        auto tampon = std::make_shared<QByteArray>();
        QObject::connect(soket, &QTcpSocket::disconnected, soket, &QObject::deleteLater);
        QObject::connect(soket, &QTcpSocket::readyRead, soket, [this, soket, tampon] {
            tampon->append(soket->readAll());
            const qsizetype son = tampon->indexOf("\r\n\r\n");
            if (son < 0) return;
            const QList<QByteArray> satirlar = tampon->left(son).split('\n');
            Istek istek;
            const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
            istek.yontem = ilk.value(0);
            const QUrl u(QString::fromUtf8(ilk.value(1)));
            istek.yol = u.path();
            istek.sorgu = u.query(QUrl::FullyEncoded);
            qsizetype uzunluk = 0;
            for (qsizetype i = 1; i < satirlar.size(); ++i) {
                const QByteArray s = satirlar[i].trimmed();
                const qsizetype iki = s.indexOf(':');
                if (iki <= 0) continue;
                const QByteArray ad = s.left(iki).trimmed().toLower();
                istek.basliklar.insert(ad, s.mid(iki + 1).trimmed());
                if (ad == "content-length") uzunluk = s.mid(iki + 1).trimmed().toLongLong();
            }
            if (tampon->size() < son + 4 + uzunluk) return;
            istek.govde = tampon->mid(son + 4, uzunluk);
            tampon->clear();
            const Yanit y = cevapla(std::move(istek));
            if (y.tur == Yanit::Tur::Sessiz) return;
            if (y.tur == Yanit::Tur::Kapat) {
                soket->abort();
                return;
            }
            QByteArray c = "HTTP/1.1 " + QByteArray::number(y.durum) + " Durum\r\n";
            c += "content-type: " + y.icerik_turu + "\r\ncontent-length: " + QByteArray::number(y.govde.size()) +
                 "\r\nconnection: close\r\n\r\n" + y.govde;
            soket->write(c);
            soket->flush();
            soket->disconnectFromHost();
        });
    }
};

QJsonObject SahteEbeyanApi::Istek::json() const { return QJsonDocument::fromJson(govde).object(); }

SahteEbeyanApi::SahteEbeyanApi() : ic_(std::make_unique<Ic>()) {}

SahteEbeyanApi::~SahteEbeyanApi() {
    if (!ic_->thread.isRunning()) return;
    Ic* ic = ic_.get();
    QMetaObject::invokeMethod(ic->baglam, [ic] {
        if (ic->sunucu) {
            for (QTcpSocket* s : ic->sunucu->findChildren<QTcpSocket*>()) s->abort();
            delete ic->sunucu;
            ic->sunucu = nullptr;
        }
        ic->baglam->deleteLater();
    }, Qt::BlockingQueuedConnection);
    ic_->thread.quit();
    ic_->thread.wait();
}

bool SahteEbeyanApi::baslat() {
    ic_->thread.setObjectName(QStringLiteral("sahte_ebeyan_api"));
    ic_->thread.start();
    bool tamam = false;
    Ic* ic = ic_.get();
    ic->baglam = new QObject();
    ic->baglam->moveToThread(&ic->thread);
    QMetaObject::invokeMethod(ic->baglam, [ic, &tamam] {
        ic->sunucu = new QTcpServer();
        QObject::connect(ic->sunucu, &QTcpServer::newConnection, ic->sunucu, [ic] {
            while (QTcpSocket* s = ic->sunucu->nextPendingConnection()) {
                s->setParent(ic->sunucu);
                ic->baglanti(s);
            }
        });
        tamam = ic->sunucu->listen(QHostAddress::LocalHost, 0);
        ic->port = ic->sunucu->serverPort();
    }, Qt::BlockingQueuedConnection);
    return tamam;
}

QString SahteEbeyanApi::adres() const { return QStringLiteral("http://127.0.0.1:%1").arg(ic_->port); }

void SahteEbeyanApi::profil_koy(const QJsonObject& veri) {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->profil = veri;
}

void SahteEbeyanApi::beyannameler_koy(const QJsonArray& ogeler, int sayfa_boyu, bool toplam) {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->ogeler = ogeler;
    ic_->sayfa_boyu = std::max(1, sayfa_boyu);
    ic_->toplam = toplam;
}

void SahteEbeyanApi::pdf_koy(const QString& modul, const QString& id, const QString& belge, const QByteArray& icerik) {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->pdfler.insert(modul + u'|' + id + u'|' + belge, icerik);
}

void SahteEbeyanApi::yanit_koy(const QString& yol, const Yanit& y) {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->senaryo[yol].push_back(y);
}

QList<SahteEbeyanApi::Istek> SahteEbeyanApi::istekler() const {
    std::lock_guard<std::mutex> k(ic_->kilit);
    return ic_->istekler;
}

void SahteEbeyanApi::temizle() {
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->istekler.clear();
    ic_->senaryo.clear();
}

SahteEbeyanApi::Yanit SahteEbeyanApi::mesajli(int durum, const QStringList& hatalar, const QStringList& uyarilar) {
    auto liste = [](const QStringList& l) {
        QJsonArray a;
        for (const QString& s : l) a.append(QJsonObject{{"message", s}});
        return a;
    };
    return Ic::json_yanit({{"messages", QJsonObject{{"errorMessages", liste(hatalar)}, {"warningMessages", liste(uyarilar)}}}},
                          durum);
}

SahteEbeyanApi::Yanit SahteEbeyanApi::ham(int durum, const QByteArray& govde, const QByteArray& icerik_turu) {
    Yanit y;
    y.durum = durum;
    y.govde = govde;
    y.icerik_turu = icerik_turu;
    return y;
}

SahteEbeyanApi::Yanit SahteEbeyanApi::kapat() {
    Yanit y;
    y.tur = Yanit::Tur::Kapat;
    return y;
}

SahteEbeyanApi::Yanit SahteEbeyanApi::sessiz() {
    Yanit y;
    y.tur = Yanit::Tur::Sessiz;
    return y;
}
