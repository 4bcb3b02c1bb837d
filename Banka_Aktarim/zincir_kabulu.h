#pragma once
// Whether a statement reading is proven: the one acceptance every statement reader (Excel, the
// known and the bank-independent PDF layouts) and the audit apply. A reading is accepted only
// when every link of its balance chain holds, a link of an internal overdraft move holding by
// the overdraft column; the share of holding links chooses between interpretations
// (sayi_okuma.h) and never accepts one. Also the one reordering the chain may prove: rows of
// one day put in the order their balances run.
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/sayi_okuma.h"

#include <optional>

namespace banka_aktarim {

// The balances the statement's balance rows give beside its movements (balance plus
// overdraft): the one before the first movement, the one after the last.
struct ZincirUclari {
    std::optional<double> acilis;
    std::optional<double> kapanis;
};

struct ZincirKarari {
    bool kabul = false;    // every link holds
    int halka = 0;         // links measured, the links to the balance rows included
    int kirik = 0;         // broken links
    // The first broken link: the index of the movement whose link to the one before it (to the
    // opening balance for 0) breaks; the number of movements for the link to the closing
    // balance; -1 when none breaks.
    int ilk_kirik = -1;
    double pay = 1.0;      // share of holding links (1 without links)
};

// Whether the link from a movement with balance `once_bakiye` and overdraft `once_ek` to the
// next one (`bakiye`, `ek`, `tutar`) holds: balance plus overdraft moved by the amount, or
// an internal overdraft move (their sum stays, the overdraft changes, the amount is not 0).
bool halka_tutar(double once_bakiye, double once_ek, double bakiye, double ek, double tutar);

// The decision over records (readers) or movements (the audit) in their order.
ZincirKarari zincir_karari(const QList<YorumKaydi>& kayitlar, const ZincirUclari& uclar = {});
ZincirKarari zincir_karari(const HareketListesi& hareketler, const ZincirUclari& uclar = {});

// Rows of one day (consecutive records of one date) put in the order in which their links
// hold, from the balance before the day (the opening balance, or for the first day whichever
// start lets the whole day hold), where the printed order breaks a link inside the day or into
// it. A day no order makes whole is left as printed. Gives the number of days reordered.
int gun_icinde_sirala(QList<YorumKaydi>& kayitlar, std::optional<double> acilis = {});

} // namespace banka_aktarim
