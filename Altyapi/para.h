#pragma once
// Money: doubles rounded to cents as their stored value lies (an exact half goes to the
// even cent), through correctly rounded fixed formatting. Compare within 0.005. And the one
// reader of written amounts and numeric values, and the strict readers of what a person types
// into an amount or a date field.
#include <QDate>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace altyapi {

// The value rounded to two decimals (2.675 -> 2.67, since 2.675 is stored just below).
double yuvarla2(double x);

// Correctly rounded fixed text with `basamak` decimals and '.' as separator ("1234.50").
QString sabit_metin(double x, int basamak = 2);

// Turkish money text: two decimals rounded as yuvarla2, "." between thousands, "," before the
// decimals, the minus sign in front and kept for a value that rounds to zero
// (1234567.891 -> "1.234.567,89", -1234.5 -> "-1.234,50", -0.004 -> "-0,00").
QString para(double x);

// An amount as shown to a person: para() and " TL" (1234.5 -> "1.234,50 TL"); an exact zero of
// either sign is "0,00 TL".
QString para_tl(double x);

inline bool para_esit(double a, double b) { return (a - b) < 0.005 && (b - a) < 0.005; }

// How a text writes a number. Every writing first trims the text; once its separators are
// settled, the rest must be a plain decimal: an optional sign, digits with at most one ".",
// or "." and digits ("5.", ".5"). Only Duz and Hucre also take an exponent ("1e3").
enum class TutarYazimi {
    // As a program writes it: "." the decimal point, no grouping, an optional exponent
    // ("-12.5", "1e3"). Numeric rule values, numeric JSON text, plain cells.
    Duz,
    // A statement cell: with a comma every "." is dropped and "," is the decimal point
    // ("1.234,56"); without one it is Duz ("1.234" is 1.234).
    Hucre,
    // Every "." groups thousands, "," is the decimal point ("1.234" is 1234, "-1.234,5").
    Turkce,
    // Every "," groups thousands, "." is the decimal point ("1,234.5").
    Ingilizce,
    // The last "." or "," is the decimal separator, every one before it is dropped
    // ("216,000.00" and "216.000,00" are both 216000); without either, a plain decimal.
    SonAyrac,
    // One separator, "." or ",", is the decimal point ("12,50" and "12.50"); none groups.
    TekAyrac,
    // Typed by a person: every character but digits, ".", ",", "+" and "-" is dropped ("TL",
    // "₺", blanks), a Unicode minus counts as "-"; with a comma, "." groups thousands unless a
    // "." comes after the last comma (then "," groups: "1,234.56"); without a comma, "." groups
    // thousands when the first group has one to three digits and every later one exactly
    // three ("1.234" is 1234, "1234.5" is 1234.5). A lone sign is no number.
    Yazilan,
    // A fee or collection box, Turkish writing first: every character but digits, ".", "," and
    // "-" is dropped; with a comma every "." groups thousands ("5.000,50"); without one, "."
    // groups thousands when there are several or the text ends in "." and exactly three digits
    // ("5.000", "1234.567" is 1234567), else it is the decimal point ("12.5"). Only separators
    // and a sign left ("-", "-,.") is no number, nor is "5-5".
    TurkceOnce,
};

// The number `metin` writes under `yazim`, or nothing when it writes none. Never NaN or an
// infinity: "nan", "inf" and numbers beyond the double range ("1e400") give nothing, and
// then `sonlu_degil`, when given, is set (it is cleared otherwise).
std::optional<double> tutar_oku(const QString& metin, TutarYazimi yazim, bool* sonlu_degil = nullptr);
// A JSON number (a finite one) as it is, or a JSON text read under `yazim`; a truth value,
// null, a list or an object gives nothing.
std::optional<double> tutar_oku(const nlohmann::ordered_json& deger, TutarYazimi yazim,
                                bool* sonlu_degil = nullptr);

// ---- What a person types into a field --------------------------------------------------
// Statements and lists are read as their writers wrote them (tutar_oku above, lenient where
// the writing asks for it); a field a person types into is read strictly, so that a typing
// slip is refused beside the field and never stored as another amount or another day.

// A typed amount: blanks at either end; "TL" or "₺" once, before or after the number, with or
// without a blank; an optional sign ("+", "-" or a minus sign) right before the digits; the
// digits either ungrouped or grouped by "." in threes after a first group of one to three;
// then at most one "," with one or two decimals ("1.234,56", "-5", "1234,5", "5.000 TL"). Anything
// else is no amount ("12abc", "12,345,6", "1.5", "1234.56", "1,234"), nor is more than fifteen
// integer digits.
std::optional<double> yazilan_tutar(const QString& metin);
// The sentence beside a field whose amount is none: "Tutar anlaşılamadı: 12abc" (the text as
// typed, trimmed).
QString tutar_anlasilamadi(const QString& metin);

// A typed day: blanks at either end, then "gg.aa.yyyy" (day and month of one or two digits,
// "." or "/" between them, a four-digit year) or "yyyy-aa-gg". A day the calendar lacks is
// none ("31.02.2026", "29.02.2027"; "29.02.2028" is a day). `sorun`, when given, gets the
// sentence for none ("31.02.2026 diye bir gün yok" for the right shape, else
// "Tarih anlaşılamadı: %1 — gg.aa.yyyy biçiminde yazın", for a blank field "Tarih yazılmadı —
// gg.aa.yyyy biçiminde yazın") and is cleared for a day.
std::optional<QDate> yazilan_tarih(const QString& metin, QString* sorun = nullptr);

// An amount in whole kuruş, rounded as yuvarla2 (2.675 -> 267, -0.125 -> -12); 0 for NaN or
// an infinity.
qint64 kurus(double x);

// A money total kept in whole kuruş: every amount is rounded to the cent as it is added, so
// the total is exactly the sum of those cents, however many there are (summed as doubles,
// binary fractions drift and a long total can miss its last cent).
//
//   KurusToplami borc;
//   for (const Satir& s : satirlar) borc += s.borc;
//   r.borc = borc.tl();
class KurusToplami {
public:
    KurusToplami& operator+=(double tutar) { k_ += altyapi::kurus(tutar); return *this; }
    KurusToplami& operator-=(double tutar) { k_ -= altyapi::kurus(tutar); return *this; }
    KurusToplami& operator+=(const KurusToplami& o) { k_ += o.k_; return *this; }
    qint64 kurus() const { return k_; }
    double tl() const { return double(k_) / 100.0; }

private:
    qint64 k_ = 0;
};

} // namespace altyapi
