#include "Cekirdek/hizmet/kasa.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include <qt6keychain/keychain.h>

namespace cekirdek::kasa {

namespace {

// One call waiting for the vault thread. The caller blocks on `bitti_sinyali` without
// running an event loop of its own: a nested loop would deliver the caller's timers and
// posted events in the middle of whatever called the vault (a window half built, a slot
// half done). The vault thread fills in the result under `kilit`; an answer that comes after
// the caller's time-out lands in this shared record and is dropped with it.
struct Bekleme {
    std::mutex kilit;
    std::condition_variable bitti_sinyali;
    bool bitti = false;
    KasaSonucu sonuc;
};

// The thread on which every QtKeychain job runs. QtKeychain queues its jobs on an object
// of the thread that first used it, so all jobs go to this one long-lived thread whatever
// thread the caller is on.
class KasaIsParcacigi {
public:
    static KasaIsParcacigi& ornek() {
        static KasaIsParcacigi* o = new KasaIsParcacigi();  // lives as long as the process
        return *o;
    }

    // Runs `is` on the vault thread; false when the thread is no longer available.
    bool gonder(std::function<void()> is) {
        std::lock_guard<std::mutex> k(kilit_);
        if (kapandi_) return false;
        if (!thread_) {
            thread_ = new QThread();
            thread_->setObjectName(QStringLiteral("kasa"));
            nesne_ = new QObject();
            nesne_->moveToThread(thread_);
            thread_->start();
            if (QCoreApplication::instance()) qAddPostRoutine(&KasaIsParcacigi::kapat);
        }
        return QMetaObject::invokeMethod(nesne_, std::move(is), Qt::QueuedConnection);
    }

    // Stops the thread when the application object goes away.
    static void kapat() {
        auto& o = ornek();
        QThread* t = nullptr;
        {
            std::lock_guard<std::mutex> k(o.kilit_);
            o.kapandi_ = true;
            t = o.thread_;
        }
        if (t) {
            t->quit();
            t->wait(3000);
        }
    }

private:
    std::mutex kilit_;
    QThread* thread_ = nullptr;
    QObject* nesne_ = nullptr;
    bool kapandi_ = false;
};

KasaSonucu is_sonucu(QKeychain::Job* is, const QString& deger) {
    KasaSonucu s;
    switch (is->error()) {
    case QKeychain::NoError:
        s.durum = KasaDurumu::Tamam;
        s.deger = deger;
        break;
    case QKeychain::EntryNotFound:
        s.durum = KasaDurumu::KayitYok;
        break;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        s.durum = KasaDurumu::Erisilemez;
        s.ayrinti = is->errorString();
        break;
    default:
        s.durum = KasaDurumu::Hata;
        s.ayrinti = is->errorString();
        break;
    }
    return s;
}

enum class Islem { Oku, Yaz, Sil };

KasaSonucu calistir(const QString& servis, Islem islem, const QString& kullanici, const QString& deger,
                    int zaman_asimi_ms) {
    auto bekleme = std::make_shared<Bekleme>();

    auto bitir = [bekleme](KasaSonucu s) {
        {
            std::lock_guard<std::mutex> k(bekleme->kilit);
            bekleme->sonuc = std::move(s);
            bekleme->bitti = true;
        }
        bekleme->bitti_sinyali.notify_all();
    };

    const bool gitti = KasaIsParcacigi::ornek().gonder([servis, islem, kullanici, deger, bitir] {
        QKeychain::Job* is = nullptr;
        if (islem == Islem::Oku) {
            auto* j = new QKeychain::ReadPasswordJob(servis);
            QObject::connect(j, &QKeychain::Job::finished, j, [bitir](QKeychain::Job* b) {
                auto* r = static_cast<QKeychain::ReadPasswordJob*>(b);
                bitir(is_sonucu(b, r->error() == QKeychain::NoError ? r->textData() : QString()));
            });
            is = j;
        } else if (islem == Islem::Yaz) {
            auto* j = new QKeychain::WritePasswordJob(servis);
            j->setTextData(deger);
            QObject::connect(j, &QKeychain::Job::finished, j,
                             [bitir](QKeychain::Job* b) { bitir(is_sonucu(b, QString())); });
            is = j;
        } else {
            auto* j = new QKeychain::DeletePasswordJob(servis);
            QObject::connect(j, &QKeychain::Job::finished, j,
                             [bitir](QKeychain::Job* b) { bitir(is_sonucu(b, QString())); });
            is = j;
        }
        is->setAutoDelete(true);
        // Never the plain-file store: a secret lives only in the vault.
        is->setInsecureFallback(false);
        is->setKey(kullanici);
        is->start();
    });
    if (!gitti) {
        KasaSonucu s;
        s.durum = KasaDurumu::Erisilemez;
        s.ayrinti = QStringLiteral("kimlik kasası iş parçacığı kapandı");
        return s;
    }

    std::unique_lock<std::mutex> k(bekleme->kilit);
    if (bekleme->bitti_sinyali.wait_for(k, std::chrono::milliseconds(zaman_asimi_ms), [&] { return bekleme->bitti; }))
        return bekleme->sonuc;
    KasaSonucu s;
    s.durum = KasaDurumu::Hata;
    s.ayrinti = QStringLiteral("kimlik kasası %1 ms içinde yanıt vermedi").arg(zaman_asimi_ms);
    return s;
}

std::mutex& kasa_kilidi() { static std::mutex m; return m; }
std::shared_ptr<Kasa>& kurulu_kasa() { static std::shared_ptr<Kasa> k; return k; }

} // namespace

SistemKasasi::SistemKasasi(QString servis, int zaman_asimi_ms)
    : servis_(std::move(servis)), zaman_asimi_ms_(zaman_asimi_ms) {}

KasaSonucu SistemKasasi::oku(const QString& kullanici) {
    return calistir(servis_, Islem::Oku, kullanici, QString(), zaman_asimi_ms_);
}

KasaSonucu SistemKasasi::yaz(const QString& kullanici, const QString& deger) {
    return calistir(servis_, Islem::Yaz, kullanici, deger, zaman_asimi_ms_);
}

KasaSonucu SistemKasasi::sil(const QString& kullanici) {
    return calistir(servis_, Islem::Sil, kullanici, QString(), zaman_asimi_ms_);
}

KasaSonucu BellekKasasi::oku(const QString& kullanici) {
    std::lock_guard<std::mutex> k(kilit_);
    ++okuma_;
    KasaSonucu s;
    if (zorla_ != KasaDurumu::Tamam) {
        s.durum = zorla_;
        s.ayrinti = QStringLiteral("bellek kasası: zorlanan durum");
        return s;
    }
    const auto it = kayitlar_.find(kullanici);
    if (it == kayitlar_.end()) {
        s.durum = KasaDurumu::KayitYok;
        return s;
    }
    s.durum = KasaDurumu::Tamam;
    s.deger = it->second;
    return s;
}

KasaSonucu BellekKasasi::yaz(const QString& kullanici, const QString& deger) {
    std::lock_guard<std::mutex> k(kilit_);
    ++yazma_;
    KasaSonucu s;
    if (zorla_ != KasaDurumu::Tamam) {
        s.durum = zorla_;
        s.ayrinti = QStringLiteral("bellek kasası: zorlanan durum");
        return s;
    }
    kayitlar_[kullanici] = deger;
    s.durum = KasaDurumu::Tamam;
    return s;
}

KasaSonucu BellekKasasi::sil(const QString& kullanici) {
    std::lock_guard<std::mutex> k(kilit_);
    ++silme_;
    KasaSonucu s;
    if (zorla_ != KasaDurumu::Tamam) {
        s.durum = zorla_;
        s.ayrinti = QStringLiteral("bellek kasası: zorlanan durum");
        return s;
    }
    s.durum = kayitlar_.erase(kullanici) ? KasaDurumu::Tamam : KasaDurumu::KayitYok;
    return s;
}

void BellekKasasi::durum_ayarla(KasaDurumu d) {
    std::lock_guard<std::mutex> k(kilit_);
    zorla_ = d;
}

std::map<QString, QString> BellekKasasi::kayitlar() const {
    std::lock_guard<std::mutex> k(kilit_);
    return kayitlar_;
}

int BellekKasasi::okuma_sayisi() const { std::lock_guard<std::mutex> k(kilit_); return okuma_; }
int BellekKasasi::yazma_sayisi() const { std::lock_guard<std::mutex> k(kilit_); return yazma_; }
int BellekKasasi::silme_sayisi() const { std::lock_guard<std::mutex> k(kilit_); return silme_; }

std::shared_ptr<Kasa> kasa() {
    std::lock_guard<std::mutex> k(kasa_kilidi());
    auto& p = kurulu_kasa();
    if (!p) p = std::make_shared<SistemKasasi>();
    return p;
}

void kasa_kur(std::shared_ptr<Kasa> yeni) {
    std::lock_guard<std::mutex> k(kasa_kilidi());
    kurulu_kasa() = std::move(yeni);
}

} // namespace cekirdek::kasa
