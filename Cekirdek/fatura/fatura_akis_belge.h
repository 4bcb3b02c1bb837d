#pragma once
// What the document vouchers take of the invoice core besides the rule file's readers: the
// title key of a counter party and the one-cell write of the shared VAT matrix.
#include "Altyapi/json_yazici.h"

#include <QString>

namespace cekirdek::fatura_akis {

using altyapi::Json;

// The rule key of a counter party's title: its folded words that are not among the general
// bank rules' elimination words (legal forms, generic title words), have at least three
// characters and are not all digits; the first `en_cok` of them joined by a blank; when no
// word remains, the trimmed title cut to 30 characters.
QString unvan_anahtari(const QString& unvan, int en_cok = 2);

// Replaces the one VAT-matrix cell (rate rounded to two decimals, type) by the code (an empty
// code removes the cell) and writes the whole matrix through `kdv_tanim_yaz`, whose refusals
// (no chart, no leaf, one account in two cells, ...) pass unchanged. A rate that reads as no
// number is refused before anything is read. Returns the rule file's path.
QString kdv_hucresi_yaz(const QString& firma, const Json& oran, const QString& tur, const QString& kod);

} // namespace cekirdek::fatura_akis
