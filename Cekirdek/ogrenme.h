#pragma once
// Learning into the company's learned-matches memory (`ogrenilen.json`) from the user's
// decisions. The one rule every writer of the whole store keeps: a store that exists but
// cannot be read is never rewritten, since the engine's writer replaces the file whole and
// would keep only the few new records.
#include "Banka_Aktarim/ogrenilen.h"

#include <QString>

namespace cekirdek::ogrenme {

// The sentence of a learned-matches file that exists but cannot be read (`ayrinti`: why).
QString okunamayan_hafiza_cumlesi(const QString& yol, const QString& ayrinti);

// The whole store of the company folder `dizin` for a write (no account filter; a missing
// file is an empty store). A file that exists but cannot be read or parsed, or is of another
// shape, raises MotorHatasi naming the file; nothing is written.
banka_aktarim::OgrenilenSozluk yazilacak_hafiza(const QString& dizin);

} // namespace cekirdek::ogrenme
