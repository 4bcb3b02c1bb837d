#pragma once
// The hidden-company registry of the office modules (`Ofis/ofis_firmalar.json`): which
// companies each office page leaves out. The registry's screens store it; until they stand
// nothing is stored and no company is hidden.
#include <QSet>
#include <QString>

namespace cekirdek::ofis_firmalar {

inline const QString DOSYA_ADI = QStringLiteral("ofis_firmalar.json");

// The keys (taxpayer identity or "sid:" plus the Velon company id) hidden in the office
// module `modul` ("entegrasyon" for the integration board) under the data root `kok` (the
// current one when empty); the empty set when nothing is stored.
QSet<QString> gizliler(const QString& modul, const QString& kok = {});

} // namespace cekirdek::ofis_firmalar
