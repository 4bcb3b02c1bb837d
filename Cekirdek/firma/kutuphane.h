#pragma once
// The office library: what the office has learned about the structure of banks, not the data
// of companies — the way a bank writes its POS commission into its descriptions, and the
// column layouts of bank statements. Its folder lies directly under the data root, beside
// `Firmalar`, and holds the office library file `bankalar.json`; the daily backup takes the
// folder into its extras and the data-folder move carries it.
//
// The library is a source: the engines keep reading only their own files (the layouts file
// of the program folder, a company's POS rule files), which the library feeds. It is safe to
// lose: every read or write failure is logged and turns into an empty or false result, and
// nothing of it is used before it is validated against the statement at hand. It holds no
// IBAN, company, counterparty or amount: a bank is keyed by its EFT code or by its folded
// name. No state in memory; every call reads the file and writes it back whole only when
// something changed. GUI-thread functions, no lock.
//
//   kutuphane::pos_deseni_ogren(iban, banka, desen);          // after a POS rule file write
//   const Json olcum = kutuphane::pos_deseni_dene(iban, banka, hareketler);
//   kutuphane::esitle();                                       // at start-up
#include "Altyapi/json_yazici.h"
#include "Banka_Aktarim/ekstre.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Fis_Ortak/cerceve.h"

#include <QString>

namespace cekirdek::kutuphane {

using altyapi::Json;

inline constexpr const char* DIZIN_ADI = ayarlar::KUTUPHANE_DIZIN_ADI;
inline constexpr char DOSYA_ADI[] = "bankalar.json";
inline constexpr int SEMA = 1;

// The fixed `_aciklama` text of the library file.
QString ACIKLAMA();

// The folder `Kutuphane` in the data root (asked anew at every call).
QString dizin();
// dizin()/bankalar.json
QString dosya();

// ---- Bank identity (pure) --------------------------------------------------------------------
// The EFT code of an IBAN (its five-digit bank code without leading zeros), or empty text.
QString eft_kodu(const QString& iban);
// The bank name without IBANs, parenthesised parts and hyphens, white space collapsed.
QString banka_adi_sadelestir(const QString& ad);
// "eft:<code>" from the IBAN (or from an IBAN inside the name), else "ad:<folded simplified
// name>"; empty text when there is neither.
QString banka_anahtari(const QString& iban = {}, const QString& ad = {});

// ---- The file --------------------------------------------------------------------------------
// The two maps of the library, each a JSON object: bank key -> bank entry (`pos`,
// `ogrenildi`, `ad`), and signature -> statement layout record.
struct Icerik {
    Json bankalar = Json::object();
    Json ekstre_duzenleri = Json::object();
};
// A missing, unreadable or malformed file reads as two empty maps.
Icerik oku();

// ---- POS commission patterns -------------------------------------------------------------------
// A pattern is the map of up to five fields `anahtarlar`, `regex`, `yakalanan_grup`,
// `ondalik_ayraci`, `etiket`; other fields given are not stored.
//
// Learns a bank's POS pattern live; true when it was written or the library already holds a
// pattern for this bank. A pattern already stored as it is leaves the file untouched.
bool pos_deseni_ogren(const QString& iban, const QString& ad, const Json& desen);
// The bank's stored pattern, an empty object when it has none.
Json pos_deseni(const QString& iban = {}, const QString& ad = {});
// The measurement of a stored pattern on a statement's movements in the form of the POS
// pattern analyser's result (with `kutuphaneden` true), or an empty object when the pattern
// does not hold on them (no POS line, no commission read, rate outside the accepted band).
Json desen_dogrula(const Json& desen, const banka_aktarim::HareketListesi& hareketler);
// Tries the bank's stored pattern on a statement: the measurement, or an empty object.
Json pos_deseni_dene(const QString& iban, const QString& ad, const banka_aktarim::HareketListesi& hareketler);

// ---- Statement layouts -------------------------------------------------------------------------
// Stores a layout record under its `imza`; true without a write when the same record is
// already there.
bool duzen_ogren(const Json& kayit);
// Removes a layout; true when the library does not hold it.
bool duzen_unut(const QString& imza);

// ---- Start-up ----------------------------------------------------------------------------------
// Learns the pattern of every company's POS rule files (migration mode); reads and writes the
// library once. The number of banks whose pattern changed.
int pos_gocu();

struct EsitlemeOzeti {
    int alinan = 0;   // layouts copied from the layouts file into the library
    int yazilan = 0;  // library layouts written back into the layouts file
    int pos = 0;      // banks whose POS pattern the migration changed
};
// The start-up synchronisation: the layouts file and the library each receive the layouts
// the other holds and they lack, then the POS migration runs. Never raises.
EsitlemeOzeti esitle(const QString& duzen_yolu = fis_ortak::EKSTRE_DUZEN());

} // namespace cekirdek::kutuphane
