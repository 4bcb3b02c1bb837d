#pragma once
// The office's declaration pool `Ofis/beyannameler.json` (schema 1), as far as the home page
// reads it: the path, a reader that fills the missing top-level keys, the type table, the
// month names and the few rules the home page's declaration card needs. The declaration
// tracking screens fill the pool; until they stand it is read here and never written.
#include "Altyapi/json_yazici.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>

namespace cekirdek::beyanname_takip {

using altyapi::Json;

inline const QString DOSYA_ADI = QStringLiteral("beyannameler.json");
inline constexpr int SEMA = 1;

// Type code of the SGK rows derived from a MUHSGK declaration.
inline const QString SGK = QStringLiteral("SGK");
// Types stored like the others but left out of every list and count: Form Ba, Form Bs and
// the two final trial balances.
const QSet<QString>& LISTEDE_YOK();
// "Ocak" … "Aralık".
const QStringList& AYLAR();
// Display name of each known type code.
const std::map<QString, QString>& TUR_ADI();
// The display name of a type; the code itself when it has none.
QString tur_adi(const QString& tur);

// `Ofis/beyannameler.json` under the data root `kok` (the current one when empty).
QString havuz_yolu(const QString& kok = {});

// The pool with every missing top-level key filled with a fresh empty value: `kayitlar`,
// `musteriler`, `muhsgk_periyot` (maps), `son_alma`, `son_yil` (texts), `sorgular` (list).
// An absent file is the empty pool. A file that exists but cannot be read, is no valid JSON
// or is no map raises (DegerHatasi), so that a damaged pool is never shown as an empty one.
// Writes nothing.
Json havuz_oku(const QString& yol);

// Whether an accrual notice is expected for the record: always for an SGK row, otherwise when
// its Velon data holds an accrual notice id (`velon`.`tahakkukOid`).
bool tahakkuk_bekleniyor(const Json& kayit);

// (year, month) of the calendar month before `gun` (today when not given).
std::pair<int, int> onceki_ay(const QDate& gun = QDate());

// Installs the declaration card of the home page (`pano`): its slot is filled from this pool
// from then on. Called once at start, before the first home page.
void pano_kaynagini_kur();

} // namespace cekirdek::beyanname_takip
