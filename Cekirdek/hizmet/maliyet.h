#pragma once
// What the AI service cost and what was sent to it.
//
// `maliyet`: dollars spent per calendar month in `maliyet.json`, the monthly cap from the
// settings and the one decision that stops new AI requests. `yz_kayit`: the content-free
// send log `yz_gonderimleri.json`. Both files live in the per-user folder; each has a
// process-wide lock of its own around its read-change-write, and the store lock of the file
// (DepoKilidi) against a second program there. No function here raises toward
// the request layer (`tavan_ayarla` alone reports a settings file that cannot be written).
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace cekirdek::maliyet {

inline constexpr char DOSYA_ADI[] = "maliyet.json";
inline constexpr int SEMA = 1;
inline constexpr char TAVAN_ALANI[] = "yz_aylik_tavan_usd";
inline constexpr double SINIRSIZ = 0.0;
inline constexpr double PROGRAM_TAVANI = 5.0;

// Dollars per million tokens.
struct Fiyat {
    double girdi;
    double cikti;
    double c_okuma;
    double c_yazma;
};
inline constexpr Fiyat FIYAT{4.0, 20.0, 0.2, 5.0};

// The cost file's path in the per-user folder (read at every call).
QString DOSYA();

// The current month as YYYY-MM (local time).
QString bu_ay();

// Dollars spent in the month (default: the current month); 0 when nothing is recorded.
// A cost that could not be stored in this run counts as well.
double harcama(const QString& ay = {});

// Adds one request's cost to the month and returns the month's new total. A cost that is
// not a number, or is 0 or less, writes nothing.
double ekle(double usd, const QString& ay = {});

// The monthly cap in dollars; 0 = none. Fixed at PROGRAM_TAVANI while a program key is built in.
double tavan();

// Stores a new cap (0 or less removes it) and returns the amount applied (not rounded).
// Raises DegerHatasi when the settings file cannot be written.
double tavan_ayarla(double usd);

// The one blocking decision: true means no new AI request may start. With a cap set, a cost
// that could not be stored (or a cost file that this version may not write) blocks as well,
// so a failing booking never lifts the cap.
bool tavan_asildi_mi();

struct Durum {
    double harcama = 0;
    double tavan = 0;
    bool asildi = false;
    QString metin;  // indicator line
    QString not_;   // reason sentence while blocked, else empty
};
Durum durum();

// A dollar amount for the texts: two decimals, decimal comma ("1,37").
QString usd(double tutar);

// Dollars for one answer's token counts (not rounded).
double maliyet_hesapla(qint64 girdi, qint64 cikti, qint64 onbellek_okuma = 0, qint64 onbellek_yazma = 0);

} // namespace cekirdek::maliyet

namespace cekirdek::yz_kayit {

inline constexpr char DOSYA_ADI[] = "yz_gonderimleri.json";
inline constexpr int SEMA = 1;
inline constexpr int EN_FAZLA = 3000;

// Kind code → label shown beside each record.
const std::map<QString, QString>& ISLEVLER();

QString DOSYA();

struct Kayit {
    QString zaman;  // YYYY-MM-DD HH:MM:SS, local time
    QString islev;
    QString firma;
    qint64 adet = 0;
    double usd = 0;
    qint64 karakter = 0;  // stored only when not 0
    QString islev_adi;    // label (or the kind code itself)
};

// Appends one record; whether it was written. Never raises.
bool yaz(const QString& islev, const QString& firma = {}, qint64 adet = 0, double usd = 0,
         qint64 karakter = 0) noexcept;

// Records newest first; at most `en_fazla` when above 0.
std::vector<Kayit> kayitlar(int en_fazla = 0);

struct Ozet {
    int cagri = 0;
    qint64 adet = 0;
    double usd = 0;  // rounded to 4 decimals
    QStringList firmalar;
};
// Totals of one month (default: the current month).
Ozet ozet(const QString& ay = {});

} // namespace cekirdek::yz_kayit
