#pragma once
// Reconciliation of one bank account with Velon's sub-ledger (or, without one, with the
// voucher the bank run generated): movement matching, the explanation of the difference by
// generated vouchers (transfers booked on the other account, lines of this account's own
// voucher) and by overdraft use, the status sentence, the workbook and the report, and the
// command line `banka_aktarim_mutabakat <FIRMA> [--kural <dosya>] [--muavin <dosya>]`.
//
//   auto M = mutabakat_modulu::calistir("ORNEK");          // writes voucher, workbook, report
//   bool ok = temiz(M);  QString s = mutabakat_modulu::durum_metni(M);
#include "Altyapi/cikti.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/hesap_plani.h"
#include "Banka_Aktarim/muavin.h"
#include "Banka_Aktarim/mutabakat_sonucu.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace banka_aktarim::mutabakat_modulu {

// What one reconciliation computes: the result, the merged rules, the chart and the
// movements compared.
struct MutabakatHesabi {
    MutabakatKaydi M;
    Json kural;
    HesapPlani plan;
    HareketListesi hareketler;
};

// Computes; writes nothing. `kural_yolu` empty = the main account; `muavin_yolu` a file to
// use instead of the one in the sub-ledger folder; `muavinsiz` asks for the mode without a
// sub-ledger. The statement reader's information lines go to `cikti`.
MutabakatHesabi mutabakat(const QString& firma, const QString& kural_yolu = {}, const QString& muavin_yolu = {},
                          bool muavinsiz = false, const altyapi::Cikti& cikti = {});

// `mutabakat`, then the overdraft voucher (when `fis_uret` and it fits), the workbook and
// the report; the result with its paths.
MutabakatKaydi calistir(const QString& firma, const QString& kural_yolu = {}, const QString& muavin_yolu = {},
                        bool fis_uret = true, bool muavinsiz = false, const altyapi::Cikti& cikti = {});

// The one status sentence of a result.
QString durum_metni(const MutabakatKaydi& M);
// The same over the result's dictionary (`mutabakat_json`); empty for an empty one.
QString durum_metni(const Json& veri);

// (statement extras, sub-ledger extras): two passes, on (day, direction, kuruş) and then on
// (direction, kuruş).
std::pair<QList<Fazla>, QList<Fazla>> karsilastir(const HareketListesi& hareketler, const Muavin& muavin);

struct FazlaSiniflari {
    QList<Fazla> virman;  // booked on the other bank account (transfer book)
    QList<Fazla> fis;     // written in this account's generated bank voucher
    QList<Fazla> kalan;
};
// Sorts the statement extras into the three classes, in their order. `donem` is the period
// label of the generated voucher. Appends its warning to `uyarilar` when given.
FazlaSiniflari fazlalari_sinifla(const QString& dizin, const QString& firma, const QString& hesap_kodu,
                                 const QString& donem, const QString& hesap_eki, const QList<Fazla>& fazlalar,
                                 QStringList* uyarilar = nullptr);

// The workbook Fis_Raporu/<FIRMA>_banka_mutabakat[_<dönem>][__<hesap>].xlsx; sets xlsx_yolu.
QString mutabakat_xlsx_yaz(MutabakatKaydi& M);
// The report Fis_Raporu/<FIRMA>_banka_mutabakat_raporu[_<dönem>][__<hesap>].md; sets
// rapor_yolu. Written after the overdraft voucher and the workbook.
QString rapor_yaz(MutabakatKaydi& M);

// The command line; `argv[0]` is the program. Works under the data root KOK as the caller set
// it and holds the company's run lock (komut.h). 0 reconciled, 1 not or a stop, 2 wrong usage.
int main(const QStringList& argv, const altyapi::Cikti& cikti, const altyapi::Cikti& hata);

} // namespace banka_aktarim::mutabakat_modulu
