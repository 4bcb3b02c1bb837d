#pragma once
// Amount cells of tables (statements, lists): the strict reader of what one cell writes, and
// what the writing proves about the table's decimal separator. Part of the money module
// (Altyapi/para.cpp), in a header of its own so that its readers alone depend on it.
#include <QString>
#include <optional>

namespace altyapi {

// ---- Amount cells of tables -------------------------------------------------------------------
// A statement's or a list's amount cell is one number or a problem: the strict reader below
// never reads a part of a cell, a second number in it, or a word as a number. The caller turns
// "nothing" into a sentence naming the row and the text.

// Which separator of a table's amounts is the decimal one.
enum class Ondalik {
    Virgul,     // "." groups thousands, "," is the decimal point (1.234,56)
    Nokta,      // "," groups thousands, "." is the decimal point (1,234.56)
    Kendinden,  // each text decides: the last of both separators is the decimal one, a repeated
                // one groups, a single one followed by exactly three digits groups (1.234 and
                // 1,234 are 1234), any other single one is the decimal point (12,5 and 12.50)
};

// The one number an amount cell writes, or nothing. Blanks (no-break ones too) at either end;
// "TL", "TRY" or "₺" once before or after the number, with or without a blank; a minus in front
// as "-", the minus sign U+2212 or another dash (U+2010 to U+2015, U+FE63, U+FF0D), or a "-"
// after the number, or the whole number in parentheses; a "+" in front; then digits with "."
// and ",", blanks (no-break, thin) allowed only between groups of three digits before the
// decimals ("1 234,56"); or, in place of every sign, a "B" (money out, a debit balance: minus)
// or an "A" (money in, a credit balance) after the number ("131,03 B", "71.174,08 A"). Under
// Virgul "." groups thousands and "," is the decimal point; under Nokta the other way round.
// One writing only: at most one decimal separator and no grouping one after it, and a grouping
// separator only between groups of exactly three digits after a first group of one to three
// ("21.12337", "1.2.3,4" and "1,234.56" are no number under Virgul). Words, two numbers,
// exponents, "nan" and "inf" are no number.
std::optional<double> tablo_tutari(const QString& metin, Ondalik ondalik);

// What the way an amount cell is written proves about its decimal separator, or nothing when it
// proves nothing (no separator, or one separator followed by exactly three digits: 163,000 can
// be either): both separators, the one written last is the decimal one; several "." and no ","
// Virgul, several "," and no "." Nokta; a single "." not followed by exactly three characters
// Nokta, a single "," likewise Virgul. A text that is no amount cell, or none under the
// separator it would prove ("1,2,3"), proves nothing.
std::optional<Ondalik> ondalik_kaniti(const QString& metin);

// Whether an amount cell writes that it holds no amount: blanks only, or a dash alone ("-",
// "–", "—", "−"), as statements and accounting formats print the unused side of a debit and
// credit pair. Such a cell is an empty cell, never a word of the description.
bool tutarsiz_hucre(const QString& metin);

} // namespace altyapi
