#pragma once
// Document numbers (one per movement) and voucher numbers (shared by the movements of one
// voucher), derived only from the written movements and the rules, and the voucher split
// at the detail-line limit.
#include "Banka_Aktarim/ekstre.h"
#include "Fis_Ortak/fis_bolme.h"

#include <QMap>
#include <QStringList>

namespace banka_aktarim {

// The numbering record of fis_no_ata (the producer adds `bolunen` and rewrites `fis_nolar`).
struct NumaraKaydi {
    int ekstre = 0;        // numbers taken from descriptions
    int uretilen = 0;      // numbers generated
    QString kapsam;        // the scope used
    QStringList fis_nolar; // distinct voucher numbers, order of first appearance
    std::optional<QMap<QString, int>> bolunen;  // number before the split -> parts
};

// Fills a brace format ("{ad}", "{ad:04d}") from the named values; an unknown placeholder
// stops the run with a sentence naming `ne` (the setting the format came from).
QString bicim_doldur(const QString& bicim, const QMap<QString, QVariant>& degerler, const QString& ne);

// Sets `evrak_no` of every movement (statement order).
void evrak_no_ata(HareketListesi& hareketler, const Json& ayar);

// Sets `fis_no`, `fis_grup`, `fis_referans`; movements must carry `evrak_no`.
NumaraKaydi fis_no_ata(HareketListesi& hareketler, const Json& ayar);

// Last day of the calendar month.
QDate _ay_sonu(const QDate& g);
QDateTime _ay_sonu(const QDateTime& t);

// True when the written movement gets a counter-account line: always without the overdraft
// split; with it, not for an internal overdraft move nor for a zero amount.
bool karsi_satiri_var_mi(const Hareket& h, bool ek_ayir);
// The detail lines the workbook holds for a written movement: 2 without the overdraft split;
// with it the counter line when there is one, one bank line when the demand balance changed
// and one overdraft line when the overdraft balance changed. Production, the split and the
// audit count with this one rule.
int hareket_satir_sayisi(const Hareket& h, bool ek_ayir);

// Splits vouchers above `sinir` detail lines into parts "<no>-1", "<no>-2", ... in place
// (fisleri_bol, each movement with hareket_satir_sayisi lines); returns {number before the
// split: parts}, empty when nothing was split.
QMap<QString, int> fis_bol(HareketListesi& hareketler, bool ek_ayir, std::optional<int> sinir = FIS_DETAY_SINIRI);

} // namespace banka_aktarim
