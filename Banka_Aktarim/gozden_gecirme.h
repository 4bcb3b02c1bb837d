#pragma once
// The review of anomalies after the audit's checks: findings an accountant should look at
// although no rule is broken, and the review file that lists them.
#include "Banka_Aktarim/denetim_sonucu.h"
#include "Banka_Aktarim/hazirlik.h"

#include <QMap>
#include <optional>

namespace banka_aktarim::denetim {

// Thresholds of the review: the defaults, each overridable by `denetim.aykirilik.<key>` of the
// merged rules (the company file over the general one).
struct AykirilikAyarlari {
    int donem_kati = 5;              // period jump: above the median of earlier months times this
    int medyan_kati = 10;            // outlier: above the account's median amount times this
    double tek_hareket_orani = 0.25; // weight: above this share of the month's direction
    double gecici_orani = 0.1;       // pending share above which the pending finding adds its remark
    int en_az_kayit = 4;             // fewest records any statistic needs
    double kucuk_tutar = 1000.0;     // amounts below it are left out of the jump, outlier, weight and repeat scans
    bool operator==(const AykirilikAyarlari&) const = default;
};

// The defaults with each key under `denetim.aykirilik` converted to its default's kind: a
// whole-number key takes the whole part of a number or a text of digits, a fraction key a number
// or a decimal text; anything else leaves the default.
AykirilikAyarlari aykirilik_ayarlari(const Json& kural);

// A month YYYY-MM to its Turkish name ("2026-05" -> "MAYIS"); other texts unchanged.
QString _ay_ad(const QString& ay);

// Earlier totals per month (YYYY-MM) and account: every archive record of the account from
// another statement file, decided again with the run's own inputs (today's rules, learned
// matches, transfer identities and bank codes), absolute amounts summed. Records that cannot
// be decided again (unreadable record, day or amount, or a failing decision) are left out;
// each is listed in `karara_baglanamayan` as "day | description | reason" when given.
QMap<QString, QMap<QString, double>> arsiv_hesap_toplamlari(const Hazirlik& hz,
                                                            QStringList* karara_baglanamayan = nullptr);

// The findings for the written movements of `hz` (the full period list is `hz.donem`). May throw;
// the audit turns a failure into its single failure finding.
QList<Bulgu> gozden_gecir(const Hazirlik& hz);

// The single finding that replaces the list when the review fails with `neden`.
Bulgu gozden_gecirme_hatasi(const QString& neden);

// Writes `<FIRMA>_banka_gozden_gecirme[_<dönem>][__<kod>].md` under Fis_Raporu and returns its
// path; nothing (empty text) when there is no written movement.
QString gozden_gecirme_yaz(const Denetim& D, const QString& dizin, const QString& firma,
                           const HareketListesi& hareketler, const Json& kural,
                           const std::optional<DonemBilgi>& donem);

} // namespace banka_aktarim::denetim
