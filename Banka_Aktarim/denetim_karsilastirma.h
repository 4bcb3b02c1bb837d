#pragma once
// The audit's comparisons between the re-derived written movements and the rows of the
// voucher workbook: presence, balances, line counts, accounts, amounts, bank legs, codes,
// numbers, dates, texts, empty columns, voucher rules, limits, the bank reconciliation, the
// general balance and the movements left on the default account.
#include "Banka_Aktarim/denetim.h"

namespace banka_aktarim::denetim {

// Appends the comparison checks, in their fixed order, for the preparation `hz` (written
// movements, full period list, opening balance, skipped movements, split map, chart, rules and
// settings) and the workbook rows `satirlar`.
void karsilastir(Denetim& D, const Hazirlik& hz, const QList<AktarimSatiri>& satirlar);

} // namespace banka_aktarim::denetim
