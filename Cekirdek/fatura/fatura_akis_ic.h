#pragma once
// What the invoice flow's own files share: the pool as read, its one write gate, its log, and
// the helpers of the rule-file writers.
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/sema.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace cekirdek::fatura_akis {

gunluk::Gunlukcu _log();

// The pool as read: its records and lists (objects only), how the file read, and whether a
// newer schema wrote it (then every write is refused).
struct Havuz {
    QList<Json> kayitlar;
    QList<Json> listeler;
    sema::Durum durum = sema::Durum::yok;
    bool yeni_sema = false;
};
Havuz _havuz_oku(const QString& dizin);
// The one writer of the pool: records and lists in, success out. The caller holds the
// store lock (DepoKilidi on the pool path) from its read to this write.
bool _havuz_yaz(const QString& dizin, const QList<Json>& kayitlar, const QList<Json>& listeler);

// A record's `no` as a whole number: 0 when missing or empty, nothing when it is no number.
std::optional<qint64> _kayit_no(const Json& kayit);
// "YYYY-MM-DD HH:MM" of a moment, as the pool stores times.
QString _zaman_metni(const QDateTime& zaman);
// Whether the file lies directly in the company's `Fatura/` folder (absolute folders compared
// case-folded).
bool _girdi_klasorunde(const QString& dizin, const QString& yol);

// The chart leaves as code -> name (empty without a readable chart).
QHash<QString, QString> _yaprak_haritasi(const QString& firma);
// The VAT matrix cells of a rule file's object, as `kdv_tanimlari` reads them.
QList<Json> _kdv_coz(const Json& dosya);
// Drops the accounting contexts of the company (all of them without a company).
void _baglamlari_dus(const QString& ad);

// Empties the office-read cache.
void _ofis_onbellegini_bosalt();
// The office integration pool and the declaration pool through the office-read cache.
std::shared_ptr<const Json> _ofis_entegrasyon();
std::shared_ptr<const Json> _ofis_beyanname();

// A member as text: empty for a missing member, an object or a list.
QString _alan_metni(const Json& j, const char* anahtar);
// "satis" for the sales direction, "alis" for anything else.
QString _yon_kesin(const QString& yon);

// A value in its literal form for a refusal sentence: a text in single quotes, anything else
// as JSON writes it.
QString _temsil(const Json& deger);

} // namespace cekirdek::fatura_akis
