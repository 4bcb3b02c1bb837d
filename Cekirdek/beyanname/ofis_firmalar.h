#pragma once
// The hidden-company registry of the office modules (`Ofis/ofis_firmalar.json`, schema 1):
// which companies each office page leaves out. `gizli` maps a company key ("sid:" plus the
// Velon company id, else the tax or ID number) to a map of module name -> time of hiding.
// Only the reading exists here; the registry's screens hide and show.
#include <QSet>
#include <QString>

namespace cekirdek::ofis_firmalar {

inline const QString DOSYA_ADI = QStringLiteral("ofis_firmalar.json");

// `Ofis/ofis_firmalar.json` under the data root `kok` (the current one when empty).
QString yol(const QString& kok = {});

// The keys hidden in the office module `modul` ("entegrasyon" for the integration board);
// the empty set when nothing is stored or the file cannot be read. Writes nothing.
QSet<QString> gizliler(const QString& modul, const QString& kok = {});

} // namespace cekirdek::ofis_firmalar
