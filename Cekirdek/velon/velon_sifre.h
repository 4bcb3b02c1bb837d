#pragma once
// The result file of the Velon robot's "velon-sifreleri" report (Velon's tax-portal and
// e-Bildirge password lists of every customer): reserved in a fresh folder that only the current
// user can read, written sealed by the robot, read once by the application and deleted at once
// with its folder, whatever the job's end. The lists are never logged or kept.
#include "Altyapi/json_yazici.h"

#include <QString>

namespace cekirdek::velon_sifre {

// The report kind.
inline const QString RAPOR_TURU = QStringLiteral("velon-sifreleri");

// A new file name "<onek><random>.json" in a fresh private folder (made now; the file is not);
// empty when no private folder can be made.
QString sonuc_yolu(const QString& onek);
// The map in the result file (empty when it is missing or cannot be read or unsealed); the file
// and its private folder are deleted in every case.
altyapi::Json sonuc_oku(const QString& yol);

} // namespace cekirdek::velon_sifre
