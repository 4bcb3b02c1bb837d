#pragma once
// The office-wide definitions of the invoice vouchers, as the company store uses them.
#include "Cekirdek/hizmet/ayarlar.h"

#include <QDate>
#include <QString>
#include <optional>
#include <utility>

namespace cekirdek::fatura_fis {

// The folder and file of the office's general definitions (the general document-type codes
// among them) under the data root.
inline const QString OFIS_DIZINI = ayarlar::OFIS_DIZIN_ADI;
inline const QString GENEL_TANIM_ADI = QStringLiteral("genel_tanimlar.json");

// `Ofis/genel_tanimlar.json` under the current data root; empty when the data root cannot be
// located. Creates nothing.
QString genel_yol();

// The period of an invoice voucher file read back from its name (folder and extension
// ignored): after the first "_fatura_alis_" or "_fatura_satis_" either one month "YYYY-MM",
// two months "YYYY-MM_YYYY-MM" (first day of the first to last day of the second) or two
// ISO days "YYYY-MM-DD_YYYY-MM-DD". None for anything else, an invalid date or a period
// that ends before it begins.
std::optional<std::pair<QDate, QDate>> donemden_aralik(const QString& yol);

} // namespace cekirdek::fatura_fis
