#pragma once
// The hidden-company registry of the office pages (`Ofis/ofis_firmalar.json`, schema 1): which
// companies each office page (a module of the registry) leaves out. Hiding deletes nothing and
// is undone by showing; the file holds visibility flags only, never a second company store.
//
// `gizli` maps a company key ("sid:" plus the Velon company id when it is known, else the tax
// or ID number as text) to a map of module name -> local time of hiding, YYYY-mm-dd HH:MM.
// A key whose map holds no module any more leaves the file. Read and written through the
// schema layer: a missing, damaged or foreign-shaped file hides nothing. Every write holds the
// store lock from its read to its replace, and a file that exists but cannot be opened now is
// never replaced. No GUI toolkit; no company record.
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace cekirdek::ofis_firmalar {

inline const QString DOSYA_ADI = QStringLiteral("ofis_firmalar.json");
inline constexpr int SEMA = 1;

// The modules, in their order: client accounts, declaration tracking, integration board.
inline const QString CARI = QStringLiteral("cari");
inline const QString BEYANNAME = QStringLiteral("beyanname");
inline const QString ENTEGRASYON = QStringLiteral("entegrasyon");
const QStringList& MODULLER();
// Module -> the name of its screen.
const std::map<QString, QString>& MODUL_ADLARI();

// `Ofis/ofis_firmalar.json` under the data root `kok` (the current one when empty).
QString yol(const QString& kok = {});

// The key to hide a company under: "sid:" and the trimmed company id when there is one, else
// the trimmed identity (possibly empty).
QString anahtar(const QString& sirket_id, const QString& kimlik);
// Every key to test or show a company by: the "sid:" key when there is a company id, then each
// identity, trimmed, not empty and not listed yet, in the order given.
QStringList anahtarlar(const QString& sirket_id, const QStringList& kimlikler);
QStringList anahtarlar(const QString& sirket_id, const QString& kimlik);

// Hides one key in the given modules (names other than the three are ignored); the first
// time of hiding of a module stays. True when the file was written; false for an empty key,
// no known module, a file that could not be opened, or a refused or failed write.
bool gizle(const QString& anahtar, const QStringList& moduller, const QString& kok = {});
bool gizle(const QString& anahtar, const QString& modul, const QString& kok = {});
// Clears the given modules' flags of all given keys. True when something changed and the file
// was written; false otherwise, with nothing written.
bool goster(const QStringList& anahtarlar, const QStringList& moduller, const QString& kok = {});
bool goster(const QStringList& anahtarlar, const QString& modul, const QString& kok = {});

// The keys hidden in the module `modul`; the empty set when nothing is stored or the file
// cannot be read.
QSet<QString> gizliler(const QString& modul, const QString& kok = {});
// Whether any of the keys, trimmed, is hidden in the module. `kume`, a set `gizliler` gave for
// the same module, spares a page one file read per row; without it the file is read.
bool gizli_mi(const QStringList& anahtarlar, const QString& modul, const QString& kok = {},
              const QSet<QString>* kume = nullptr);
// The number of keys hidden in at least one module.
int gizli_sayisi(const QString& kok = {});

// Tests: the clock the hiding times are taken from; an empty function restores the local time.
void saat_ayarla(std::function<QDateTime()> saat);

} // namespace cekirdek::ofis_firmalar
