#pragma once
// Check digits of Turkish tax numbers (VKN, 10 digits) and identity numbers (TCKN, 11
// digits), a one-sentence explanation of a bad number, and the one-digit difference test
// used to correct a misread number from earlier evidence. Every function first keeps only
// the digits of its input, so blanks, dots and letters around them do not matter.
#include <QString>
#include <QVariant>

namespace cekirdek::vergi_kimlik {

// The digits of `v` (empty for nothing); whole numbers held as numbers keep all digits.
QString temiz(const QVariant& v);
// The digits of a text, in order (a number as written, its blanks, dots and letters dropped).
QString rakamlar(const QString& metin);

bool tckn_gecerli(const QVariant& no);
bool vkn_gecerli(const QVariant& no);
// The identity-number test for 11 digits, otherwise the tax-number test.
bool gecerli(const QVariant& no);

// Empty when the cleaned number is empty or valid; otherwise a sentence for the user.
QString sorun(const QVariant& no);

// Equal numbers, or numbers that differ by one inserted, deleted or changed digit.
bool tek_hane_farki(const QVariant& a, const QVariant& b);

} // namespace cekirdek::vergi_kimlik
