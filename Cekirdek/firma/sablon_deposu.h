#pragma once
// The template depot: beside the working voucher files in `Fis_Raporu/`, a named copy of every
// produced voucher for the user (company, bank, kind, period and account in its name) in the
// company's `Kullanici_Sablonlari/`, one folder per group, with the earlier versions of each
// copy in the group's `.Surumler/`.
//
// A production publishes its file (`yayinla`) and learns whether the content changed since the
// last publication; the comparison is on cell values (`imza`), never on bytes, since a
// workbook's inner time stamps change at every write. The output listing refreshes the copies
// by modification time only (`kopyala`). The grouping of the outputs panel lives here too:
// the groups with their names and section titles, and which groups each module's panel shows.
#include "Altyapi/json_yazici.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::sablon_deposu {

using altyapi::Json;

// The depot folder inside the company folder, and the version folder inside each group folder.
inline const QString ALT_DEPO = QStringLiteral("Kullanici_Sablonlari");
inline const QString SURUM_DIZINI = QStringLiteral(".Surumler");

// A depot group: code, display name, folder.
struct Grup {
    QString kod;
    QString ad;
    QString klasor;
};
// The groups in the order of the panel's sections.
const QList<Grup>& GRUPLAR();
// Output kind -> group (a kind not in the map goes to `diger`).
const QMap<QString, QString>& TUR_GRUBU();

// A module panel: key, short display name, its groups.
struct ModulCiktisi {
    QString anahtar;
    QString ad;
    QStringList gruplar;
};
const QList<ModulCiktisi>& MODUL_CIKTILARI();
// Groups every known module's panel shows as well.
const QStringList& HEP_GORUNEN_GRUPLAR();
// Output kind -> the module that owns it.
const QMap<QString, QString>& TUR_MODULU();

// Publication states.
inline const QString YENI = QStringLiteral("yeni");
inline const QString GUNCELLENDI = QStringLiteral("guncellendi");
inline const QString AYNI = QStringLiteral("ayni");

// What a publication did.
struct Yayin {
    QString durum;  // YENI, GUNCELLENDI or AYNI
    QString yol;    // the copy's path
    QString ad;     // the copy's name
    QString surum;  // the version this publication made; empty otherwise
    bool operator==(const Yayin&) const = default;
};

// Publishes the working file `kaynak` as the copy `ad` of group `grup`: a first copy is `yeni`;
// an existing copy with the same cell signature keeps its content and gets the modification
// time now (`ayni`); otherwise the old copy moves to `.Surumler/` under its version name and
// the working file replaces it (`guncellendi`). The new copy's modification time is now.
// File errors raise std::filesystem::filesystem_error; when the working file cannot be read
// nothing in the depot changes.
Yayin yayinla(const QString& dizin, const QString& kaynak, const QString& grup, const QString& ad);

// Refreshes the copy when the working file is more than a second newer than it (a missing
// copy counts as time 0), keeping the working file's times. One copy is written at a time per
// target. The copy's path when it exists, else empty; never raises.
QString kopyala(const QString& dizin, const QString& kaynak, const QString& grup, const QString& ad);

// The cell signature of a workbook: SHA-256 (lower-case hex) over, per sheet in workbook
// order, 0x1E and its title, then per row up to the last used row the cells' texts joined by
// 0x1F and a newline. Empty when the file cannot be read; never raises.
QString imza(const QString& yol);

// The copy's versions, newest first by modification time; empty when there are none.
QStringList surumler(const QString& dizin, const QString& grup, const QString& ad);

// "<company>_<bank>_<base>_<period>__<account>.xlsx", empty parts left out, company, bank
// and account passed through `ad_parcasi`.
QString sablon_adi(const QString& firma, const QString& banka_adi, const QString& taban, const QString& donem = {},
                   const QString& hesap = {});
// A name part: characters a file name cannot hold become blanks, runs of whitespace one "_",
// dots, underscores and blanks stripped from both ends; Turkish letters stay.
QString ad_parcasi(const QString& metin);

// The version body of a stem: the part before the last blank when what follows it begins with
// a time stamp YYYYmmdd_HHMMSS; otherwise the whole stem.
QString surum_govdesi(const QString& kok);

QString depo_dizini(const QString& dizin);
// The group folder (an unknown group: `Diger`); created first when `olustur`.
QString grup_dizini(const QString& dizin, const QString& grup, bool olustur = false);
QString sablon_yolu(const QString& dizin, const QString& grup, const QString& ad);

// Output kind -> group.
QString grup_kodu(const QString& tur);
// Display name ("Diğer" for an unknown group) / section title (upper-cased the Turkish way).
QString grup_adi(const QString& grup);
QString grup_basligi(const QString& grup);

// The module's groups joined with HEP_GORUNEN_GRUPLAR; nothing (no filter) for a key outside
// the module table.
std::optional<QSet<QString>> modul_gruplari(const QString& modul);
// Whether the module's panel shows the output record (`tur`, `grup`): always without a
// filter; an output whose kind has an owning module only in that module; otherwise when its
// group is among the module's groups.
bool modulde_gorunur(const QString& modul, const Json& cikti);
// The module's short display name; empty for a key outside the table.
QString modul_adi(const QString& modul);

} // namespace cekirdek::sablon_deposu
