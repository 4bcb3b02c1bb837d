#pragma once
// The review of anomalies after the audit's checks: findings an accountant should look at
// although no rule is broken, and the review file that lists them.
#include "Banka_Aktarim/denetim_sonucu.h"
#include "Banka_Aktarim/hazirlik.h"

#include <optional>

namespace banka_aktarim::denetim {

// The findings for the written movements of `hz` (the full period list is `hz.donem`). May throw;
// the audit turns a failure into its single failure finding.
QList<Bulgu> gozden_gecir(const Hazirlik& hz);

// Writes `<FIRMA>_banka_gozden_gecirme[_<dönem>][__<kod>].md` under Fis_Raporu and returns its
// path; nothing (empty text) when there is no written movement.
QString gozden_gecirme_yaz(const Denetim& D, const QString& dizin, const QString& firma,
                           const HareketListesi& hareketler, const Json& kural,
                           const std::optional<DonemBilgi>& donem);

} // namespace banka_aktarim::denetim
