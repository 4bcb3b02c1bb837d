#pragma once
// Money: doubles rounded to cents as their stored value lies (an exact half goes to the
// even cent), through correctly rounded fixed formatting. Compare within 0.005.
#include <QString>

namespace altyapi {

// The value rounded to two decimals (2.675 -> 2.67, since 2.675 is stored just below).
double yuvarla2(double x);

// Correctly rounded fixed text with `basamak` decimals and '.' as separator ("1234.50").
QString sabit_metin(double x, int basamak = 2);

// Turkish money text: two decimals rounded as yuvarla2, "." between thousands, "," before the
// decimals, the minus sign in front and kept for a value that rounds to zero
// (1234567.891 -> "1.234.567,89", -1234.5 -> "-1.234,50", -0.004 -> "-0,00").
QString para(double x);

inline bool para_esit(double a, double b) { return (a - b) < 0.005 && (b - a) < 0.005; }

} // namespace altyapi
