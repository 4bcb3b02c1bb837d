#pragma once
// Update checks and verified downloads.
//
// `guncelleme` is the folder source: installer files in a folder named in the settings,
// versions read from file names only, integrity proven by a ".sha256" side file.
// `sunucu` is the server source: it asks the update server for the latest version and
// downloads the announced installer into the per-user updates folder, verifying its SHA-256.
// Neither source raises from a check: problems end up in the results.
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/surum.h"

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <functional>
#include <optional>

#include "Altyapi/json_yazici.h"

namespace cekirdek::guncelleme {

// Block size for hashing, downloading and the MB figures.
inline constexpr qint64 BLOK = 1048576;

enum class Durum { dogrulandi, kayit_yok, uyusmuyor, okunamadi };

struct Dogrulama {
    Durum durum = Durum::okunamadi;
    QString mesaj;
    // Only a verified installer may be started without asking; one without a record
    // only after the user has accepted an explicit warning; the other two never.
    bool baslatilabilir() const { return durum == Durum::dogrulandi; }
    bool uyariyla_baslatilabilir() const { return durum == Durum::dogrulandi || durum == Durum::kayit_yok; }
};

struct Kurulum {
    QString yol;
    QString surum;
};

// Thrown by sha256_dosya when the file cannot be read.
class DosyaHatasi : public CumleliHata {
public:
    using CumleliHata::CumleliHata;
};

// "Kalemto-Kurulum-X.Y.Z.exe" in any letter case; the version without leading zeros, or nothing.
std::optional<QString> kurulum_surumu(const QString& dosya_adi);

// A version text as a tuple of whole numbers; empty when a part is no whole number.
QList<qint64> uclu(const QString& surum);
// -1, 0, 1 comparing two version texts part by part.
int surum_karsilastir(const QString& a, const QString& b);

// SHA-256 of the file as 64 lower-case hexadecimal characters, streamed in 1 MiB blocks.
QString sha256_dosya(const QString& yol);  // throws DosyaHatasi

// Name of the side file beside an installer.
QString sha_kaydi_yolu(const QString& kurulum_yolu);

Dogrulama dogrula(const QString& yol);

std::optional<Kurulum> en_yeni_kurulum(const QString& klasor);
std::optional<Kurulum> kontrol(const QString& klasor, const QString& mevcut_surum = QString::fromUtf8(surum::SURUM));

// The text shown before an installer without an integrity record is started; the caller
// starts such an installer only after the user confirmed this warning.
QString kayitsiz_baslatma_uyarisi(const QString& kurulum_yolu);

} // namespace cekirdek::guncelleme

namespace cekirdek::sunucu {

inline constexpr char SURUM_UCU[] = "/api/kalemto/surum";
inline constexpr int SORGU_ZAMAN_ASIMI_SN = 8;      // whole version query
inline constexpr int INDIRME_ZAMAN_ASIMI_SN = 30;   // download: longest silence, not total time
inline constexpr int KONTROL_ARALIGI_DK = 10;

class SunucuHatasi : public CumleliHata {
public:
    SunucuHatasi(const QString& sebep, int kod = 0) : CumleliHata(sebep), kod_(kod) {}
    int kod() const noexcept { return kod_; }

private:
    int kod_;
};

struct Teklif {
    QString surum;
    QString dosya_url;
    QString sha256;
    std::optional<qint64> boyut;
    QString notlar;
};

struct KontrolSonucu {
    std::optional<Teklif> guncelleme;
    QString hata;
};

// The server's base address: the setting `guncelleme_sunucusu`, else VARSAYILAN_SUNUCU.
inline constexpr char AYAR_ANAHTARI[] = "guncelleme_sunucusu";
inline constexpr char VARSAYILAN_SUNUCU[] = "https://guncelleme.kalemto.com.tr";
QString sunucu_adresi();
// Stores the base address (http or https with a host); an empty value restores the default.
// Throws DegerHatasi for anything else. Returns the address now in force.
QString sunucu_adresi_ayarla(const QString& adres);

// `Guncellemeler` in the per-user folder.
QString GUNCELLEME_DIZINI();
// The file of the check state (`son_kontrol`).
QString durum_dosyasi();
// "Kalemto/1.140.0".
QByteArray kullanici_araci();

bool iletisim_acik();

// The JSON object of a GET of the server's base address plus `yol`; raises SunucuHatasi.
altyapi::Json istek(const QString& yol);

// An offer made from a version answer, or nothing.
std::optional<Teklif> guncelleme_var(const QString& mevcut_surum, const altyapi::Json& son_surum);

// Nothing when no check was made (switched off, or checked less than 10 minutes ago).
std::optional<KontrolSonucu> gunluk_kontrol(const QString& mevcut_surum = QString::fromUtf8(surum::SURUM),
                                            bool zorla = false);

using Ilerleme = std::function<void(int yuzde, const QString& metin)>;
// Path of the verified installer; raises SunucuHatasi.
QString indir(const Teklif& bilgi, const Ilerleme& ilerleme = {});

// Whether a download address may be used: https on the update server's host (an http
// address only when the configured server itself is plain http on this machine, as in tests).
bool indirme_adresi_uygun(const QString& dosya_url);

// --- test hooks ---
// Certificates trusted in addition to the system's for requests of this module.
void ek_guvenilen_sertifikalar(const QList<QSslCertificate>& sertifikalar);
// Shorter time limits for tests; 0 restores the defaults.
void zaman_asimlarini_koy(int sorgu_ms, int indirme_ms);

} // namespace cekirdek::sunucu
