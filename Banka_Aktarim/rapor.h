#pragma once
// The transfer report of a bank run (Markdown, Fis_Raporu/<F>_banka_aktarim_raporu_<dönem>.md)
// and the totals read back from the written workbook.
#include "Banka_Aktarim/uretim.h"

#include <tuple>

namespace banka_aktarim {

struct HesapOzeti {
    double borc = 0, alacak = 0;
    QString ad;
};

struct RaporSonucu {
    QString yol;                       // 0
    double tb = 0;                     // 1 total debit as read
    double ta = 0;                     // 2 total credit as read
    QStringList dengesiz;              // 3 unbalanced voucher numbers
    HareketListesi bekleyen;           // 4 written movements on the default account
    QMap<QString, HesapOzeti> ozet;    // 5 per account code
    double net102 = 0;                 // 6
    double ekstre102 = 0;              // 7
};

// Writes the report for a run; the workbook is read back for the totals. Throws on read or
// write failures.
// Report lines explaining why own transfers stayed without a counter bank: EFT codes named
// in the descriptions, accounts without an IBAN, other accounts whose statements do not cover
// the period. Decides and writes nothing; an unreadable account list gives no lines.
QStringList _belirsiz_sebepleri(const QString& dizin, const Json& kural, const HareketListesi& belirsizler,
                                const HareketListesi& yazilan, const HareketListesi& atlananlar);

RaporSonucu rapor(const QString& firma, const UretimSonucu& u, const altyapi::Cikti& cikti = {});

} // namespace banka_aktarim
