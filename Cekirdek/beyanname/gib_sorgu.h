#pragma once
// The office's tax-portal query store `Ofis/gib_sorgulari.json` (schema 1), as far as the
// home page reads it: `firmalar` maps a taxpayer identity to its record, whose `tebligat`
// part holds the e-notifications of the last query and whose `borc`.`ozet`.`gecmis` is the
// overdue tax debt. The tax-portal robot's results fill the store; here it is only read.
#include "Altyapi/json_yazici.h"

#include <QString>

namespace cekirdek::gib_sorgu {

using altyapi::Json;

inline const QString DOSYA_ADI = QStringLiteral("gib_sorgulari.json");
inline constexpr int SEMA = 1;

// `Ofis/gib_sorgulari.json` under the data root `kok` (the current one when empty).
QString dosya_yolu(const QString& kok = {});

// The store, always holding a `firmalar` map (an empty one in place of any other value).
// An absent file is the empty store; a file that exists but cannot be read, is no valid JSON
// or is no map raises (DegerHatasi). Writes nothing.
Json oku(const QString& yol);

// What the last query found of one taxpayer's e-notifications.
struct TebligatOzeti {
    QString zaman;      // time of the query, empty when unknown
    int toplam = 0;     // notifications listed
    int okunmamis = 0;  // those the taxpayer has not read (no `okuma` time)
    int yeni = 0;       // those new since the previous query
    bool var = false;   // notifications were queried at all
    bool operator==(const TebligatOzeti&) const = default;
};
// The notification summary of a taxpayer record (a record without a `tebligat` part: none
// queried).
TebligatOzeti tebligat_ozeti(const Json& kayit);

// Installs the e-notification and tax-debt card of the home page (`pano`): its slot is filled
// from this store from then on. Called once at start, before the first home page.
void pano_kaynagini_kur();

} // namespace cekirdek::gib_sorgu
