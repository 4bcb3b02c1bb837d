#pragma once
// Inter-bank transfer identity: identity keys from the IBANs of the company's other bank
// accounts, found in descriptions at non-digit boundaries whatever separators the bank
// prints; the bank's EFT code as a weaker form that counts only when the company has a
// single account at that bank; bank names by EFT code from the general rules file.
#include "Banka_Aktarim/ortak.h"

#include <QHash>
#include <QMap>
#include <optional>

namespace banka_aktarim {

// Identity table: keys in account order (IBAN, last 11 characters, branch and account).
using VirmanKimlikleri = QList<QPair<QString, BankaHesabi>>;
// Bank-code table: unpadded EFT code -> account, or nothing for two or more accounts.
using BankaKodlari = QHash<QString, std::optional<BankaHesabi>>;

VirmanKimlikleri virman_kimlikleri(const QList<BankaHesabi>& hesaplar, const QString& haric_kod = {});

// Unpadded EFT code of an IBAN ("TR..00064..." -> "64"), or empty text.
QString eft_kodu(const QString& iban);

BankaKodlari banka_kodu_kimlikleri(const QList<BankaHesabi>& hesaplar, const QString& haric_kod = {});

// The account whose bank code the description holds. Narrow: the BANKA form only; wide:
// all four code forms.
std::optional<BankaHesabi> banka_kodu_ara(const QString& aciklama, const BankaKodlari& tablo, bool genis = false);

// (codes found by all four forms, each once in order, unpadded; the counter account
// number written after the star fields, or empty text).
QPair<QStringList, QString> banka_kodlarini_bul(const QString& aciklama);

// EFT code -> bank name of the general rules file (cached under the file's signature).
QMap<QString, QString> eft_bankalari();
// Bank name for an EFT code (zero-padded or not) or an IBAN; empty text when unknown.
QString eft_banka_adi(const QString& kod);

struct VirmanBulgu {
    BankaHesabi hesap;
    bool banka_kodundan = false;  // found by the bank code (`_kaynak` = "banka_kodu")
};
// Identity search, then (with a bank-code table, and only when `kendi_bas` is empty or a
// word of the description) the narrow bank-code search.
std::optional<VirmanBulgu> virman_ara(const QString& aciklama, const VirmanKimlikleri& kimlikler,
                                      const BankaKodlari* banka_kodlari = nullptr, const QString& kendi_bas = {});

} // namespace banka_aktarim
