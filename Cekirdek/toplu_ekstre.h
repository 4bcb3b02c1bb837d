#pragma once
// Bulk statement loading: the light reading and the identity helpers that tell which file is
// a statement, of which period, and whose IBAN it shows. The bank cards, the statement inbox
// and the bulk statement dialog share them. Reading is light on purpose (the first page of a
// PDF, the first 40 rows of a workbook) so that a dozen files do not freeze a window; the full
// reading happens in the bank run.
#include "Altyapi/xlsx_hucre.h"

#include <QRegularExpression>
#include <QString>
#include <utility>

namespace cekirdek::toplu_ekstre {

// The IBAN as statements print it: "TR" in capitals, an optional white-space character, a
// digit, then 23 further digits each optionally preceded by one white-space character (a
// match is "TR" and 24 digits once white space is removed).
const QRegularExpression& _IBAN_DESEN();

// The IBAN of a rule file's free bank text as "TR" and 24 digits, or empty: the first
// hyphen-separated piece (en dashes read as hyphens) that, without blanks and upper-cased,
// begins with "TR" and holds at least 20 digits; its leading "TR" and 24 digits when it begins
// with them (a branch name glued behind is cut off), else empty.
QString iban_temiz(const QString& banka_metni);

// The text of one cell: a float without a fraction as a whole number (an account number
// stored as a number keeps its digits), any other value as its plain text.
QString _hucre_metni(const altyapi::HucreDegeri& deger);

// The light text of a statement file: the first page of a PDF, or the first 40 rows of the
// first sheet of an .xlsx (every cell holding a value) or .xls (cells neither empty nor zero)
// workbook, cells joined by blanks, rows by line feeds. Empty for another extension and on
// any failure.
QString _metin_al(const QString& yol);

// The file kind from the name alone: "ekstre" for .pdf; for .xls/.xlsx "plan" when the folded
// name without extension holds both HESAP and PLAN, "muavin" when it holds MUAVIN, else
// "ekstre"; empty for any other extension.
QString dosya_turu(const QString& yol);

// (period label, number of dates) of a text: dates written dd.mm.yyyy or dd/mm/yyyy standing
// as a word, month 1-12, year 2000-2100; one month gives "YYYY-MM", several the first and the
// last joined by " – "; ("", 0) without dates.
std::pair<QString, int> _donem_ve_adet(const QString& metin);

// Whether the identity key, without its "/", occurs in the prepared (folded, blank-free) text
// at a place where neither the character before nor the one after it is a digit.
bool _anahtar_gecer(const QString& duz, const QString& anahtar);

} // namespace cekirdek::toplu_ekstre
