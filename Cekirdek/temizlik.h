#pragma once
// Clean-up services of the company store: the safety zips written before deletions, and the
// reading of an output file name back into its family and bank account, which the output
// listing, the deletions and the bank-account archive share.
#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::temizlik {

inline constexpr int SILINEN_GUN = 90;
inline constexpr qint64 SILINEN_BAYT = 2147483648LL;

// The folder of the safety zips (`Silinenler` inside the backup folder), read at every use.
QString SILINEN_DIZINI();

// Deletes old safety zips (name ending ".zip", any case) in SILINEN_DIZINI(): the newest
// always stays; every other one older than `gun` days goes, then, while more than one is left
// and their total exceeds `en_cok_bayt`, the oldest goes. Returns the deleted paths; never raises.
QStringList silinenleri_buda(int gun = SILINEN_GUN, qint64 en_cok_bayt = SILINEN_BAYT);

// ---- Output identity ----
// Bases of the output names, per family, in trial order: a longer base before a base it
// begins with, so that a report is never taken for a voucher.
const QStringList& BANKA_TABANLARI();    // bank: reports, review, reconciliation, overdraft and bank vouchers
const QStringList& POS_TABANLARI();      // POS report and voucher
const QStringList& Z_TABANLARI();        // Z report and voucher (the quick-voucher CSV counts here too)
const QStringList& SERBEST_TABANLARI();  // free voucher report and voucher
const QStringList& KASA_TABANLARI();     // cash correction voucher
const QStringList& FATURA_TABANLARI();   // invoice reports and vouchers
const QStringList& FIRMA_GENELI();       // company-wide: the batch-run report

// What an output file name says of its file.
struct CiktiKimligi {
    QString taban;  // the base of its family
    QString hesap;  // the extra bank account's code after "__"; empty for the main account
                    // and for company-wide outputs
    bool operator==(const CiktiKimligi&) const = default;
};

// The identity of an output file name: it must begin with the company key and "_"; the rest
// without its extension splits at the first "__" into stem and account code; the first base
// (families in the order above) that equals the stem, or that the stem begins with followed
// by "_", gives the base. Nothing for files that are no output (record files, caches, files
// the user put there, another company's files).
std::optional<CiktiKimligi> cikti_kimligi(const QString& firma, const QString& dosya_adi);

// Whether an output of this identity belongs to a bank account: its base is of the bank or
// POS family and, for the main account (`ana`), it carries no account code, or, for an
// extra account, its account code is `hesap_kodu`. Outputs of other families belong to none.
bool hesaba_ait_mi(const CiktiKimligi& kimlik, const QString& hesap_kodu, bool ana);

} // namespace cekirdek::temizlik
