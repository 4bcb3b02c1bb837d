#pragma once
// The sample company: a complete, working company made only of invented data, for a user who
// wants to try the program before using real data. A chart of accounts in the layout of
// Velon's chart list export, one bank statement of 24 movements whose balance chain holds
// and never goes below zero, and a bank rule file with ready rules, so that a bank run, the
// audit and every output work on it at once. Options build variants: a second bank account
// with an inter-bank transfer pair identified by IBAN, statements whose amounts are text
// cells, and a chart in a plain two-column layout.
//
// Titles begin with ÖRNEK, DENEME or NUMUNE and the IBANs carry bank codes 00099, 00098 and
// 00097, which belong to no bank; their check digits are computed correctly, because the
// engine derives transfer identities from an IBAN's structure.
//
// The movements come from `std::mt19937` seeded with the seed, mapped to ranges by our own
// functions (the standard distributions differ between compilers), so one seed gives the
// same movements on every build.
//
// Setting up never overwrites: when the company folder exists nothing is touched. A failure
// of the file system (no permission, a full disk) arrives as std::filesystem::filesystem_error
// naming the file; the steps before it stay done.
#include "Altyapi/json_yazici.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace cekirdek::sentetik {

using altyapi::Json;

// ---- Constants ---------------------------------------------------------------------------------

inline constexpr quint32 TOHUM = 20260815;  // default seed of the movement generator
inline const QString DEMO_ADI = QStringLiteral("DEMO");
inline const QString BANKA_KODU = QStringLiteral("102.01.001");
inline const QString BANKA_KODU_2 = QStringLiteral("102.01.002");
inline const QString BEKLEYEN_KODU = QStringLiteral("329.01.9999");
inline const QString BANKA_ADI = QStringLiteral("ÖRNEK BANKASI TL");
inline const QString BANKA_ADI_2 = QStringLiteral("DENEME KATILIM TL");
// The amount of the inter-bank transfer when none is given.
inline constexpr double VIRMAN_TUTARI = 125000.0;

// IBAN of the main account (bank 00099), of the second account (00098) and of the
// counterparty named in incoming transfers (00097), without blanks.
extern const QString IBAN_1;
extern const QString IBAN_2;
extern const QString IBAN_KARSI;

// "virman hareketi üretilmemiş"
extern const QString VIRMAN_YOK;
// "klasör zaten var"
extern const QString KLASOR_VAR;

// One account of the sample chart.
struct PlanHesabi {
    QString kod;
    QString ad;
};
// The chart skeleton, 28 accounts in their order.
const QList<PlanHesabi>& PLAN_ISKELET();
// The seven current accounts appended after the skeleton (two customers … two staff).
const QList<PlanHesabi>& CARILER();

// ---- Movements ---------------------------------------------------------------------------------

// One movement as the generator returns it.
struct Hareket {
    QDate tarih;
    QString aciklama;
    double tutar = 0;   // signed, two decimals, positive = money in
    double bakiye = 0;  // balance after the movement, two decimals
    bool operator==(const Hareket&) const = default;
};

// The IBAN (26 characters, ISO 13616 for Turkey) of a 5-digit bank code and an account
// number of at most 16 digits: TR, the check digits, the bank code, the reserved digit 0 and
// the account number right-aligned in 16 digits.
QString _iban(const QString& banka_kodu, const QString& hesap_no);

// The IBAN in groups of four characters separated by blanks (ayarlar::iban_bicimle).
QString iban_bicimli(const QString& iban);

// The movement list, oldest first, deterministic for a seed. With `virman_iban`, movement
// number `virman_gun` (from 0) is the transfer of |virman_tutar| (125000.00 when 0) to that
// account. Days run from `bas` to `bas` + 85.
//
// No movement takes a balance that is zero or above below zero: an outgoing movement that
// would is drawn as incoming (an ordinary one takes the incoming pattern of its kind, a fee
// becomes interest income at the same place of its range); when the transfer would, the
// latest outgoing movements before it are turned first, and when all before it are
// incoming, the transfer moves on to the next later day that a movement has. Only when no
// movement after it is left either does the largest incoming movement before it take the
// missing amount. The count, the transfer amount and the date range stay.
QList<Hareket> hareketler(quint32 tohum = TOHUM, int adet = 24, const QDate& bas = QDate(2026, 4, 1),
                          double baslangic_bakiye = 50000.0, const QString& virman_iban = {},
                          double virman_tutar = 0.0, int virman_gun = 10);

// Sorts by date and then description and rebuilds every balance from `baslangic`, each the
// previous balance plus the amount (in whole kuruş, so the chain holds to the cent).
void _zinciri_kur(QList<Hareket>& hareketler, double baslangic);

// The first movement whose description, blanks removed, holds the last 11 characters of
// IBAN_2. Throws DegerHatasi(VIRMAN_YOK) when there is none.
Hareket _virman_satiri(const QList<Hareket>& hareketler);

// ---- Files -------------------------------------------------------------------------------------

// The chart workbook, one sheet "Hesap Planı": the skeleton, then the current accounts, as
// text cells. Velon's list layout (default): title lines in B2..G5, the header "HESAP KODU "
// (with its trailing blank) in B7 and "HESAP ADI" in E7, the accounts from row 8 in columns
// B and E; the plain layout: the header in A1 and B1, the accounts from row 2. Missing
// folders are created. Returns the path.
QString hesap_plani_yaz(const QString& yol, bool velon_bicimi = true);

// The statement workbook, one sheet "Hesap Hareketleri": the title in A1, "IBAN" and the
// IBAN in groups of four in row 2, the headers Tarih, Açıklama, Tutar, Bakiye in row 4 and
// the movements from row 5 in the given order, the date as DD.MM.YYYY text and the amount
// and balance as numbers or, with `metin_hucre`, as text with two decimals and a point.
// Missing folders are created. Returns the path.
QString ekstre_yaz(const QString& yol, const QList<Hareket>& hareketler, const QString& iban,
                   bool metin_hucre = false);

// The rule-file document of a sample bank account, keys in their order: the comment, the
// company key (empty; firma_kur sets it), the bank text (with " - " and the IBAN in groups
// of four when given), the version, the account, the pending account, the settings (iban
// without blanks, fis_eki, each when given) and the five ready rules.
Json kurallar(const QString& banka_kodu = BANKA_KODU, const QString& banka_adi = BANKA_ADI,
              const QString& iban = {}, const QString& fis_eki = {});

// ---- Setting up --------------------------------------------------------------------------------

// What `firma_kur` did.
struct Kurulum {
    bool kuruldu = false;
    QString dizin;  // the company folder
    QString sebep;  // KLASOR_VAR when not set up
    // When set up:
    std::optional<int> hareket;        // movements of the main statement (24)
    std::optional<QString> iban;       // IBAN_1
    std::optional<double> virman_tutar;  // 125000.0
    // With the second account:
    std::optional<int> hareket_2;      // movements of its statement (13)
    std::optional<QString> iban_2;     // IBAN_2
};

// Sets up the company under `<kok>/Firmalar/<ad>/`: the four input folders, the chart
// `Hesap_Plani/hesap_plani_<ad in lower case>.xlsx`, the statement
// `Banka_Ekstresi/hesap_hareketleri.xlsx` and the rule file of the main account; with
// `iki_banka` also the second account 102.01.002 (its statement in
// `Banka_Ekstresi/102.01.002/`, its rule file with the suffix "7") and the transfer pair.
// When the folder exists, returns `kuruldu` false with KLASOR_VAR and touches nothing. A
// key that is no single folder name is refused (DegerHatasi, "Geçersiz firma adı: %s").
Kurulum firma_kur(const QString& kok, const QString& ad = DEMO_ADI, quint32 tohum = TOHUM,
                  bool iki_banka = false, bool metin_hucre = false, bool velon_bicimi = true);

} // namespace cekirdek::sentetik
