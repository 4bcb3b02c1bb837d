#pragma once
// Input uploads: putting the chart, a statement or a sub-ledger into its place. Replacing means
// deleting the older files behind a safety zip (a byte-identical copy excepted) and, for a statement, the
// outputs produced from it. The new file is copied in under a temporary name first, so that a
// failed copy leaves the old input and its outputs as they were.

#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_silme.h"  // Yukleme

#include <QDateTime>
#include <optional>
#include <utility>

namespace cekirdek::firma {

inline const QString ESKI_PLAN_DIZINI = QStringLiteral(".Eski");
inline const QString ESKI_EKSTRE_DIZINI = QStringLiteral(".Eski");
const QStringList& EKSTRE_UZANTILARI();  // ".pdf", ".xls", ".xlsx"

// Byte identity: equal sizes, then equal 64 KiB blocks; any read error makes them different.
bool _ayni_dosya(const QString& a, const QString& b);
// Files directly in `klasor` whose lower-case name ends in one of `uzantilar`, in name order.
QStringList _kok_ekstre_dosyalari(const QString& klasor, const QStringList& uzantilar = EKSTRE_UZANTILARI());
// The chart's name in `Hesap_Plani/`: the chosen name when its folded stem begins with
// "HESAP_PLANI", else "hesap_plani_" and the chosen name.
QString _plan_hedef_adi(const QString& kaynak_adi);
// (account code, is-main) of an account; ("", true) for none.
std::pair<QString, bool> _hesap_kimligi(const std::optional<BankaHesabi>& hesap);
// The account's statement folder (the root for none or the main account); refuses an unsafe code.
QString _ekstre_dizini(const QString& dizin, const std::optional<BankaHesabi>& hesap);

Yukleme hesap_plani_ekle(const QString& ad, const QString& kaynak);
Yukleme ekstre_ekle(const QString& ad, const QString& kaynak, const std::optional<BankaHesabi>& hesap = std::nullopt);
Yukleme ekstre_kaldir(const QString& ad, const std::optional<BankaHesabi>& hesap = std::nullopt);
Yukleme muavin_ekle(const QString& ad, const QString& kaynak, const QString& hesap_kodu = {});
// The sub-ledger the reconciliation would read with its modification time; ("", none) without one.
std::pair<QString, std::optional<QDateTime>> muavin_bilgisi(const QString& ad, const QString& hesap_kodu = {});

} // namespace cekirdek::firma
