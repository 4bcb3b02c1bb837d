#pragma once
// The office-wide definitions of the invoice vouchers, as the company store uses them.
#include <QString>

namespace cekirdek::fatura_fis {

// The folder and file of the office's general definitions (the general document-type codes
// among them) under the data root.
inline const QString OFIS_DIZINI = QStringLiteral("Ofis");
inline const QString GENEL_TANIM_ADI = QStringLiteral("genel_tanimlar.json");

// `Ofis/genel_tanimlar.json` under the current data root; empty when the data root cannot be
// located. Creates nothing.
QString genel_yol();

} // namespace cekirdek::fatura_fis
