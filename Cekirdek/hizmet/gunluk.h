#pragma once
// The program's one log file and its masking filter.
//
// Every logger (the central `velon` logger and the module loggers "cekirdek.<module>",
// "arayuz.<module>", ...) writes into the same output, through the same masking filter and
// at the same level threshold. The output is the rotating file `kalemto.log` in the
// per-user folder, or a bounded memory buffer when that file cannot be opened. Logging never
// raises and never stops the work; it is safe from any thread.
#include <QString>
#include <QStringList>
#include <functional>

namespace cekirdek::gunluk {

enum class Seviye : int { DEBUG = 10, INFO = 20, WARNING = 30, ERROR = 40, CRITICAL = 50 };

// "DEBUG", "INFO", "WARNING", "ERROR", "CRITICAL".
QString seviye_adi(Seviye seviye);

inline constexpr qint64 DOSYA_SINIRI = 2097152;       // bytes per log file
inline constexpr int YEDEK_SAYISI = 5;                // kalemto.log.1 … .5
inline constexpr char MASKE_TUTAR[] = "**,**";
inline constexpr char MASKE_SAYI[] = "*********";
inline constexpr int QT_UYARI_SINIRI = 300;           // distinct Qt warnings written per run
inline constexpr char MERKEZ_AD[] = "velon";          // the central logger
inline constexpr char TARIH_BICIMI[] = "yyyy-MM-dd HH:mm:ss";
// Upper bound of the memory buffer (characters); the oldest lines are dropped beyond it.
inline constexpr qsizetype BELLEK_SINIRI = 1048576;

// Per-user folder: `Kalemto` in APPDATA, else `.config/Kalemto` in the home folder.
// Read from the environment at every call.
QString DIZIN();
QString LOG_DIZINI();   // DIZIN()/log
QString LOG_DOSYASI();  // LOG_DIZINI()/kalemto.log

class Gunlukcu {
public:
    explicit Gunlukcu(QString ad = QString::fromLatin1(MERKEZ_AD)) : ad_(std::move(ad)) {}
    const QString& ad() const { return ad_; }

    // One record. `iz` (a traceback) is written after the message, unmasked.
    void kaydet(Seviye seviye, const QString& mesaj, const QString& iz = {}) const;
    void debug(const QString& mesaj) const { kaydet(Seviye::DEBUG, mesaj); }
    void info(const QString& mesaj) const { kaydet(Seviye::INFO, mesaj); }
    void warning(const QString& mesaj) const { kaydet(Seviye::WARNING, mesaj); }
    void error(const QString& mesaj, const QString& iz = {}) const { kaydet(Seviye::ERROR, mesaj, iz); }
    void critical(const QString& mesaj, const QString& iz = {}) const { kaydet(Seviye::CRITICAL, mesaj, iz); }
    bool etkin(Seviye seviye) const;

private:
    QString ad_;
};

// The logger of that name; without a name, the central logger `velon`.
Gunlukcu gunlukcu(const QString& ad = {});

// Sets the log up once per process (a second call returns at once) and writes the header
// line set; on a folder or file that cannot be opened the records go to the memory buffer.
// Records written before `kur` are not part of the log.
Gunlukcu kur(const QString& surum, const QString& veri_koku, Seviye seviye = Seviye::INFO);
bool kuruldu_mu();

// Masks IBANs (country code, check digits and last two digits kept), amounts and runs of
// nine or more digits. Dates, voucher and document numbers stay readable.
QString maskele(const QString& metin);
// Every occurrence (any case) of the current user's login name becomes "<kullanıcı>".
QString yol_maskele(const QString& yol);
// The login name used by `yol_maskele`: the system's, else USER, LOGNAME or USERNAME; read at
// each call.
QString kullanici_adi();

// Logs an uncaught exception; true when this fault (type name + ":" + text) is new in this run.
bool cokme_yaz(const QString& tur, const QString& deger, const QString& iz, const QString& nereden = {});
void bildirilenleri_sifirla();

// Threads of the program, one block each; never raises.
QString yigin_dokumu();

// Qt's own messages; `tur` is "FATAL", "CRITICAL", "WARNING", ... Never raises.
void qt_mesaj_yaz(const QString& tur, const QString& metin, const QString& yer = {});
// Installs a Qt message handler that passes Qt's messages to `qt_mesaj_yaz`.
void qt_kancasi_kur();

// The memory buffer's text (empty when the file output is in use).
QString son_kayitlar();
// The log files (kalemto.log and its rotations) in LOG_DIZINI(), newest first.
QStringList dosyalar();

// Observers of every written line block (already formatted and masked). Tests use them to
// read what a module logged without a log file.
using Dinleyici = std::function<void(const QString& satirlar)>;
int dinleyici_ekle(Dinleyici dinleyici);
void dinleyici_kaldir(int kimlik);

// Tests only: closes the output and forgets the set-up and the run's crash and Qt warning
// keys, so that `kur` may run again as in a new run.
void kurulumu_birak();

} // namespace cekirdek::gunluk
