#pragma once
// The rule-file writer and the chart code list of the rule editing.
//
// `_yaz` is the one writer of every hand-editable rule or definition file of the core layer
// (bank and POS rule files and their period settings, the rule editor, bank cards, invoice
// and Z definitions): two-space JSON with short text lists folded onto one line
// (altyapi::kural_metni), written to `<file>.yeni` and put in place with one replace. A bank
// run reading at the same time sees the old or the new file, never half of one. Writers of
// rule files also drop the in-process caches afterwards (the company store's
// `onbellekleri_dus`), which this writer does not do by itself.
//
// The rule editor: the one gate through which the screens change the `kurallar` list of a
// bank account's rule file. Every operation reads the whole document, changes entries of
// `kurallar` only and writes it back through `_yaz` in its key order; every refusal comes
// before any write. Refusals throw DegerHatasi with a finished sentence; a missing,
// unreadable or invalid file (a byte-order mark included) throws fis_ortak::JsonOkumaHatasi.
// Shared role rules are never stored in a rule file: they are listed after the file's own
// rules, numbered from max(ROL_SIRA_TABANI, highest `sira`) + 1.
#include "Altyapi/json_yazici.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::kural_duzen {

using altyapi::Json;

// Writes `veri` (a JSON object) to `yol` in the folded layout with a final line ending, as
// text (CR LF on Windows). No retry: a failure of the write or the replace throws
// std::filesystem::filesystem_error naming the file, and the target keeps its old content.
// A missing folder is created.
void _yaz(const QString& yol, const Json& veri);
// The schema of rule files this version writes; a file whose `_sema` is above it was written
// by a newer version and `_yaz` refuses it (DegerHatasi with YENI_KURAL_CUMLESI), untouched.
inline constexpr int KURAL_SEMASI = 1;
inline const QString YENI_KURAL_CUMLESI =
    QStringLiteral("Kural dosyası programın daha yeni bir sürümüyle yazılmış; bu sürüm onun üzerine yazmaz, dosya olduğu "
                   "gibi duruyor. Programı güncelleyip yeniden deneyin.");

// One chart row for the account pickers.
struct PlanSatiri {
    QString kod;
    QString ad;
    bool yaprak = false;  // no other code begins with this code and "."
    bool operator==(const PlanSatiri&) const = default;
};

// The company's chart (found and read through the engine's cached reader) sorted by code as
// text. A code is a leaf unless the next code begins with it followed by "."; a top-level
// code without sub-accounts is a leaf here. A missing chart or one without readable codes
// stops with the engine's sentence (MotorHatasi); callers treat that as a company without
// a chart.
QList<PlanSatiri> hesap_plani_kodlari(const QString& dizin);

// ---- Rule editing ----------------------------------------------------------------------------

// Rule types in this order: "icerir", "ile_baslar", "hesap_plani_cari" (the current-account
// rule, K1 in the engine's decisions wherever it stands).
const QStringList& TIPLER();
// Display name of a type; an unknown type shows its raw key.
QString TIP_ADI(const QString& tip);
inline const QString CARI_TIPI = QStringLiteral("hesap_plani_cari");
// Numbering base of the shared role rules (the engine's).
inline constexpr int ROL_SIRA_TABANI = 1000;
// Folder of the archive copies of deleted rules, beside the rule file.
inline const QString ESKI_DIZINI = QStringLiteral(".Eski");

// Chart code → name.
using Plan = QMap<QString, QString>;

// One rule as the editor shows it.
struct Kural {
    int sira = 0;
    QString tip;
    QString ad;
    QStringList anahtarlar;
    QString hesap;           // empty when none
    QString hesap_adi;
    bool planda_var = true;  // the target code is in the chart
    bool ortak = false;      // a shared role rule (not stored in the file)
    QString rol;             // role code of a shared rule

    QString tip_adi() const;
    QString anahtar_metni() const;  // keys joined by ", "
    QString hedef_metni() const;
    bool silinebilir() const;       // false for the current-account rule only
};

// The undo record of a deletion, kept by the screen that deleted.
struct SilinenKural {
    int sira = 0;        // the place the rule had
    Json kural;          // copy of the removed entry (old `sira`)
    QString arsiv_yolu;  // archive copy, empty when none was written
    QString kaynak;      // the rule file
    QString ad;          // the rule's name
    QString metin() const;
};

// What spreading a rule did.
struct Yayilma {
    QList<QPair<QString, int>> eklenen;      // (file name, new sira)
    QList<QPair<QString, int>> guncellenen;  // (file name, sira)
    int hedef_sayisi = 0;                    // the company's other bank rule files
    int toplam() const { return int(eklenen.size() + guncellenen.size()); }
    QString metin() const;
};

// The file's rules by `sira`, then (when `ortak`) the shared role rules of the account.
QList<Kural> kurallari_listele(const QString& kural_yolu, const Plan& plan = {}, bool ortak = true);

// The company folder of a rule file: the parent of `Firma_Ozel_Kurallar`, else the file's
// own folder (absolute).
QString firma_dizini(const QString& kural_yolu);

// The shared role rule entries of this account (`veri`: the file's content when already
// read); empty on any failure.
Json ortak_kurallar(const QString& kural_yolu, const std::optional<Json>& veri = std::nullopt);

// The first text rule whose key matches the description, by the engine's own test, with the
// key as written; (none, "") when none does.
std::pair<std::optional<Kural>, QString> eslesen_kural(const QList<Kural>& kurallar, const QString& aciklama);

// Appends a text rule at the end; returns its `sira`.
int kural_ekle(const QString& kural_yolu, const QString& tip, const QStringList& anahtarlar, const QString& hesap,
               const QString& hesap_adi = {}, const QString& ad = {});

// Updates the rule in place (an absent field stays); returns `sira`.
int kural_guncelle(const QString& kural_yolu, int sira, const std::optional<QString>& tip = std::nullopt,
                   const std::optional<QStringList>& anahtarlar = std::nullopt,
                   const std::optional<QString>& hesap = std::nullopt,
                   const std::optional<QString>& hesap_adi = std::nullopt,
                   const std::optional<QString>& ad = std::nullopt);

// Deletes the rule, renumbers the rest in list order and writes an archive copy.
SilinenKural kural_sil(const QString& kural_yolu, int sira);

// Puts a deleted rule back at its old place (the end when the list got shorter); returns the
// place it took and deletes the archive copy.
int kural_geri_al(const QString& kural_yolu, const std::optional<SilinenKural>& silinen);

// Swaps the rule with its neighbour (`yon` -1 up, +1 down) and renumbers; writes nothing
// when there is no such rule or neighbour.
void sirala(const QString& kural_yolu, int sira, int yon);

// Absolute paths of the bank rule files in the folder of `kural_yolu`, the main file first.
QStringList firma_kural_dosyalari(const QString& kural_yolu);

// Writes the rule into the company's other bank rule files (updating the same rule in
// place, appending it otherwise).
Yayilma kural_yay(const QString& kural_yolu, int sira);

// The generated rule name: "<first key> içeren|ile başlayan[ → <target name>]".
QString _ad_uret(const QString& tip, const QStringList& anahtarlar, const QString& hesap_adi = {});

} // namespace cekirdek::kural_duzen
