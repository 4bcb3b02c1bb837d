#pragma once
// POS commission voucher engine: the POS rule files of a company's bank accounts, their
// merge with the general POS rules, and reading the commission out of a POS line's
// description. The data root is the bank engine's `KOK`.
#include "Altyapi/json_yazici.h"
#include "Banka_Aktarim/cerceve.h"
#include "Banka_Aktarim/hesap_plani.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace pos_masrafi_aktarim {

using altyapi::Json;
using banka_aktarim::KOK;

// Kurallar/pos_masrafi_genel_kurallar.json in the program folder (fixed at start).
QString GENEL_KURAL();
inline const QString OZEL_KURAL_ADI = QStringLiteral("pos_masrafi_kurallari.json");
inline const QString EK_KURAL_ONEKI = QStringLiteral("pos_masrafi_kurallari_");
inline constexpr double ORAN_ALT = 0.5;
inline constexpr double ORAN_UST = 4.0;
inline constexpr int FIS_SAYISI_SINIRI = 50;

// Every POS rule file of the company folder `dizin`, the main file first.
QStringList kural_yollari(const QString& dizin);
// banka_hesabi.kod of a POS rule file; empty when absent or unreadable.
QString pos_hesap_kodu(const QString& yol);
// The POS rule file of a bank account (the main account's when `hesap_kodu` is empty), or
// empty text.
QString kural_yolu_bul(const QString& dizin, const QString& hesap_kodu = {});
// (merged POS rules, path read). Stops when the general file or the account's file is
// missing or not valid JSON.
std::pair<Json, QString> kurallari_yukle(const QString& dizin, const QString& kural_yolu = {});
// Stops when a key the voucher needs is missing from the merged rules, or when the
// commission pattern is not a valid regular expression; both name `kural_yolu`.
void kural_dogrula(const Json& kural, const QString& kural_yolu);
// Bank rule file of the POS's bank account; empty text for the main account or an
// unknown code.
QString banka_kural_yolu(const QString& dizin, const QString& hesap_kodu);

// Amount of a raw number text under the decimal separator `ayrac` ("." or ","), rounded
// to cents; nothing when it does not read as a finite number.
std::optional<double> sayi(const QString& ham, const QString& ayrac);
// The commission in a description under `cfg` (`komisyon_deseni`), or nothing. A pattern
// that is not a valid regular expression stops the run; the stop names `kural_yolu` when
// given.
std::optional<double> komisyon_ayristir(const QString& aciklama, const Json& cfg,
                                        const QString& kural_yolu = {});
// No other chart code begins with `kod` followed by ".".
bool yaprak_mi(const banka_aktarim::HesapPlani& plan, const QString& kod);

} // namespace pos_masrafi_aktarim
