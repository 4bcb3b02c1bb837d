#pragma once
// The one source of the program's version and of its names.
#include <QString>

namespace cekirdek::surum {

// Program version: major.feature.fix.
inline constexpr char SURUM[] = "1.140.0";
// Display name (window title, log header, messages).
inline constexpr char UYGULAMA[] = "Kalemto";
// File name (executable, installer names, update-request client name).
inline constexpr char DOSYA_ADI[] = "Kalemto";
// Short name: per-user folder, credential-vault service, Qt organisation.
inline constexpr char KISA_AD[] = "Kalemto";
// Qt application name.
inline constexpr char QT_UYGULAMA_ADI[] = "Kalemto";
// Mutex name kept for the installer; the program never creates or tests it.
inline constexpr char MUTEX[] = "Kalemto";

// Display name and version joined by one blank ("Kalemto 1.140.0").
QString surum_metni();

} // namespace cekirdek::surum
