#pragma once
// The credential vault: secrets live only in the operating system's vault (Windows
// Credential Manager, the Secret Service elsewhere) under the service "Kalemto", never in a
// file. Calls are synchronous and may be made from any thread; the vault work itself runs on
// one background thread of its own while the caller waits in a local event loop.
// Tests replace the vault with `BellekKasasi` through `kasa_kur`.
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/surum.h"

#include <QString>
#include <map>
#include <memory>
#include <mutex>

namespace cekirdek::kasa {

// Service name of every entry (the product's short name).
inline const QString SERVIS = QString::fromLatin1(surum::KISA_AD);

enum class KasaDurumu {
    Tamam,       // done (read: the value is in `deger`)
    KayitYok,    // no entry under that user name
    Erisilemez,  // no vault in this installation / session
    Hata,        // any other failure; `ayrinti` holds the technical text for the log
};

struct KasaSonucu {
    KasaDurumu durum = KasaDurumu::Hata;
    QString deger;    // the secret read (only for a successful read)
    QString ayrinti;  // technical detail of a failure, never shown to the user

    bool tamam() const { return durum == KasaDurumu::Tamam; }
};

// A failure of the vault, carried with a sentence for the user.
class KasaHatasi : public CumleliHata {
public:
    using CumleliHata::CumleliHata;
};

class Kasa {
public:
    virtual ~Kasa() = default;
    virtual KasaSonucu oku(const QString& kullanici) = 0;
    virtual KasaSonucu yaz(const QString& kullanici, const QString& deger) = 0;
    // Removing an absent entry reports KayitYok.
    virtual KasaSonucu sil(const QString& kullanici) = 0;
};

// The operating system's vault through QtKeychain, without its plain-file fallback.
class SistemKasasi : public Kasa {
public:
    explicit SistemKasasi(QString servis = SERVIS, int zaman_asimi_ms = 60000);
    KasaSonucu oku(const QString& kullanici) override;
    KasaSonucu yaz(const QString& kullanici, const QString& deger) override;
    KasaSonucu sil(const QString& kullanici) override;

private:
    QString servis_;
    int zaman_asimi_ms_;
};

// An in-memory vault for tests; it counts its calls and can play an unavailable or failing
// vault.
class BellekKasasi : public Kasa {
public:
    KasaSonucu oku(const QString& kullanici) override;
    KasaSonucu yaz(const QString& kullanici, const QString& deger) override;
    KasaSonucu sil(const QString& kullanici) override;

    // Every later call answers with this state (Tamam restores normal work).
    void durum_ayarla(KasaDurumu d);
    std::map<QString, QString> kayitlar() const;
    int okuma_sayisi() const;
    int yazma_sayisi() const;
    int silme_sayisi() const;

private:
    mutable std::mutex kilit_;
    std::map<QString, QString> kayitlar_;
    KasaDurumu zorla_ = KasaDurumu::Tamam;
    int okuma_ = 0, yazma_ = 0, silme_ = 0;
};

// The vault in use (the system vault unless a test installed another).
std::shared_ptr<Kasa> kasa();
// Installs a vault for the whole process; nullptr restores the system vault.
void kasa_kur(std::shared_ptr<Kasa> yeni);

} // namespace cekirdek::kasa
