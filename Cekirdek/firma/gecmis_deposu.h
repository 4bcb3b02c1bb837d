#pragma once
// The history store: the one archive of closed work ("Geçmişe Al") shared by every module.
//
// Archiving is a view decision, not a move: the store holds only the item's key and a
// summary, the item itself (an invoice in its pool, a voucher file in `Fis_Raporu/` and its
// copy in the template depot) stays where it is. A module's working list hides every key
// archived under its module code; restoring ("Çalışma Alanına Geri Al") drops the row, and so
// does regenerating or deleting the item. Archiving a key again updates its row in place.
//
// The store is the schema-1 file `Fis_Raporu/gecmis.json` of the company (`sema`: one-space
// indent, `_sema` 1, atomic replace):
//
//   aciklama  fixed text
//   kayitlar  rows in the order they were first archived (oldest first), all modules
//
// A missing or broken store reads as empty. Writers report a failure by their result (none,
// false) and log the reason; the only raised error is the value error of an empty module or
// key (and the company-key guard's refusal). Each read-change-write holds a per-file lock
// (KayitKilidi), so two changes of this process or of two programs never lose one another.
#include "Altyapi/json_yazici.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace cekirdek::gecmis_deposu {

using altyapi::Json;

inline const QString DOSYA = QStringLiteral("gecmis.json");
inline constexpr int SEMA = 1;
// The fixed `aciklama` of the file.
extern const QString ACIKLAMA;

// Module codes with their display names, in this order.
const QList<std::pair<QString, QString>>& MODUL_ADLARI();
// The modules of one bank account's work: banka, kmh, pos.
const QStringList& BANKA_MODULLERI();

// One row of the store. A missing field reads as empty text or an empty map.
struct GecmisKaydi {
    QString id;       // module code, "_", archive time YYYYmmdd_HHMMSS (then "_2", "_3", ...)
    QString modul;    // module code
    QString anahtar;  // the module's own key of the item
    QString baslik;   // title shown in the list
    QString donem;    // period text
    QString zaman;    // time of the first archiving, YYYY-MM-DD HH:MM
    QString ozet;     // summary line
    Json olculer = Json::object();  // measure name -> value, one column of the history tab each
    Json veri = Json::object();     // module data to reopen or trace the item

    // The row map of the nine fields.
    Json sozluk() const;
    // The module's display name; the code itself for a code outside MODUL_ADLARI.
    QString modul_adi() const;

    bool operator==(const GecmisKaydi&) const = default;
};

// `Fis_Raporu/gecmis.json` of the company. Refuses a bad company key (DegerHatasi).
QString yol(const QString& firma);

// The rows, newest first (the reverse of the stored order). `moduller` is one code or a
// family of codes; an empty list means every module.
QList<GecmisKaydi> listele(const QString& firma, const QStringList& moduller = {});
QList<GecmisKaydi> listele(const QString& firma, const QString& modul);
// The row with that id, or none.
std::optional<GecmisKaydi> bul(const QString& firma, const QString& kayit_id);
// The newest row of the module (or family; empty = every module) with that key; none for an
// empty key.
std::optional<GecmisKaydi> anahtarla_bul(const QString& firma, const QStringList& moduller, const QString& anahtar);
std::optional<GecmisKaydi> anahtarla_bul(const QString& firma, const QString& modul, const QString& anahtar);
// The non-empty keys archived in the module (or family; empty = every module).
QSet<QString> arsivli_anahtarlar(const QString& firma, const QStringList& moduller);
QSet<QString> arsivli_anahtarlar(const QString& firma, const QString& modul);

// Archives an item. The same module and key archived again updates its row in place:
// `baslik` and `donem` take the new values when given (non-empty), `ozet`, `olculer` and `veri`
// are replaced, `guncelleme` is set to now; `id`, `zaman` and the row's place stay. A new row
// takes the title or else the key. An empty (trimmed) module or key is refused (DegerHatasi
// "Geçmiş kaydı modül ve anahtar ister."). The record written, or none when writing failed.
// A new row takes `kimlik` as its id when given and still free (from `siradaki_kimlik`).
std::optional<GecmisKaydi> arsivle(const QString& firma, const QString& modul, const QString& anahtar,
                                   const QString& baslik, const QString& donem = {}, const QString& ozet = {},
                                   const std::optional<Json>& olculer = std::nullopt,
                                   const std::optional<Json>& veri = std::nullopt, const QString& kimlik = {});
// The id `arsivle` of that module and key would give now: the row's own when the key is
// archived, else a new one. A store that marks its records with the id before the row is
// written can never be left with a row whose records are unmarked: a mark without its row
// counts as no mark.
QString siradaki_kimlik(const QString& firma, const QString& modul, const QString& anahtar);

// The history key of a produced output: the file name of its `yol`, without folders; empty
// when the record has no path.
QString cikti_anahtari(const Json& cikti);
// Archives a produced output of the output listing (a record map with `yol`, `tur`, `grup`,
// `etiket`, `banka_adi`, `hesap`, `donem`, `ozet`, `yayin_adi`, `velon`, and optionally
// `fis_sayisi` and `satir_sayisi`). None, nothing written, without a key. Neither the working
// file nor its depot copy is touched.
std::optional<GecmisKaydi> cikti_arsivle(const QString& firma, const Json& cikti);

// Drops every row with that id; true when a row was dropped and the file written (no write
// when no row had the id).
bool geri_al(const QString& firma, const QString& kayit_id);
// Drops the row of that key (found as `anahtarla_bul` finds it); true when one was dropped.
bool anahtar_dus(const QString& firma, const QString& modul, const QString& anahtar);

} // namespace cekirdek::gecmis_deposu
