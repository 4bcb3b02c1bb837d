#pragma once
// Rule loading: the general bank rules overlaid by one bank account's rule file, plus the
// company layer (the company's title, the shared role rules). Also the company's bank
// account list, IBAN extraction, the role-target check and the overdraft account. The switch
// reading, the layer merge, the TDHP check and the process caches it uses live in Fis_Ortak
// (cerceve.h, hesap_plani.h).
#include "Banka_Aktarim/ortak.h"

#include <QStringList>
#include <optional>

namespace banka_aktarim {

inline const QString FIRMA_BILGILERI_ADI = QStringLiteral("firma_bilgileri.json");
inline const QString ROL_HESAPLARI_ADI = QStringLiteral("rol_hesaplari.json");
inline constexpr int ROL_SIRA_TABANI = 1000;
// Code prefixes an invoice role may not target.
const QStringList& FATURA_ROL_YASAK_ONEK();

// The merged rule set of the main account (empty path) or of the account file `kural_yolu`.
// Stops (altyapi::MotorDurdu) when the file is missing or a rule file is not valid JSON.
Json kurallari_yukle(const QString& dizin, const QString& kural_yolu = {});

// Numeric values of a bank rule file, as paths of keys ("ogrenme.benzerlik_esigi"; "kurallar.*.sira"
// for the key of every rule). Written as a number or as numeric text; a text that writes a
// number but not a finite one ("inf", "nan", "1e400") stops the load with the rule file's
// sentence (the file, the key and the value), any other unreadable text keeps the default.
const QStringList& SAYISAL_KURAL_ANAHTARLARI();

// The rules with the company layer added (title, role rules after the account's rules).
Json _firma_katmani(const QString& dizin, Json kural);

// The trimmed `unvan` of the company information, or empty text.
QString firma_unvani_oku(const QString& dizin);

// {role code: {kod, ad[, ek_anahtarlar]}}; empty when missing, unreadable or malformed.
Json rol_hesaplari_oku(const QString& dizin);

// (fit, reason) for a role object and a target account code.
std::pair<bool, QString> rol_hedefi_uygun(const Json& rol, const QString& kod);

// Role rules of the company for the merged rules, numbered base + 1, base + 2, ...
Json rol_kurallari(const QString& dizin, const Json& kural, int taban = ROL_SIRA_TABANI);

// Paths of all the company's bank-account rule files, main file first.
QStringList kural_yollari(const QString& dizin);

// One record per readable rule file with a bank code, in kural_yollari order.
QList<BankaHesabi> banka_hesaplari(const QString& dizin);

// The short bank name of an account: its `banka` text up to " - ", else its name, else its code.
QString kisa_banka_adi(const BankaHesabi& h);

// IBAN without blanks in capitals, or empty text.
QString iban_ayikla(const QString& metin);

struct EkHesap {
    QString kod;
    QString not_metni;
};
// The overdraft loan account among the chart's codes; stops when none can be chosen.
EkHesap ek_hesap_coz(const QStringList& plan_kodlari, const QString& kod);

// A required key missing from the merged rules stops the run with a sentence.
void gerekli_anahtarlar(const Json& kural, const QStringList& anahtarlar);

} // namespace banka_aktarim
