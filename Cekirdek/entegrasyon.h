#pragma once
// The integration board's office pool `Ofis/entegrasyon.json`, as far as the rest of the core
// reads it. The board fills the pool; until it stands there is no pool and no pending item.
#include "Altyapi/json_yazici.h"

#include <QList>
#include <QSet>
#include <QString>

namespace cekirdek::entegrasyon {

using altyapi::Json;

inline const QString DOSYA_ADI = QStringLiteral("entegrasyon.json");
inline constexpr int SEMA = 1;

// `Ofis/entegrasyon.json` under the data root `kok` (the current data root when empty).
QString havuz_yolu(const QString& kok = {});

// The pool with its missing top-level keys filled (empty maps): `secim`, `sonuc`, `hatalar`,
// `kosular`, `adlar`.
// An absent file is the empty pool. A file that exists but cannot be read, is no valid JSON
// or is no map raises (DegerHatasi): an unreadable pool is never taken for an empty one.
Json havuz_oku(const QString& yol);

// Pending items of the board, one per company and kind: {sirket_id, firma, tur ("hata" or
// "muhasebe"), sayi, metin, ayrinti}; companies whose id or "sid:" plus id is in `gizliler`
// are left out. The board defines no item kinds yet, so there are none.
QList<Json> bekleyen_isler(const Json& havuz, const QSet<QString>& gizliler = {});

} // namespace cekirdek::entegrasyon
