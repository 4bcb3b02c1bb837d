#pragma once
// The voucher import template shipped as Sablon/fis_aktarim_sablon.xlsx: one sheet whose
// first row holds the 14 column titles of the import format, bold, with the panes frozen
// below it and no data rows. Made by the `sablon_uret` tool with this function.
#include "Altyapi/zip_arsiv.h"

#include <QStringList>

namespace altyapi::xlsx {

// Column titles of the voucher import format, columns A to N.
const QStringList& fis_sutunlari();
// Name of the template's (only, active) sheet.
QString fis_sablonu_sayfa_adi();
// Writes the template to `yol` (atomically). The same call always gives the same bytes.
Durum fis_sablonu_yaz(const QString& yol);

} // namespace altyapi::xlsx
