#pragma once
// Input uploads: putting the chart, a statement or a sub-ledger into its place. Replacing means
// deleting the older files behind a safety zip (a byte-identical copy excepted) and, for a statement, the
// outputs produced from it. The new file is copied beside its place under a temporary name
// first, then the safety zip is written, then the new file takes its place in one step, and
// only then goes what the zip holds: a failed copy or zip leaves the old input and its outputs
// as they were (a zip that cannot be written refuses with YEDEK_ALINAMADI), and a process cut
// off at any point leaves the account with its old statement or its new one. A folder reached
// through a link is refused (temizlik::DISARI_UZANIYOR) before anything changes. Every upload
// holds the company's run lock (CalismaKilidi) from its folder check to its end.
//
// Before anything of the company is created, moved or deleted, the chosen file is read with
// the very reader the engine will read it with (`girdi_okunur_sart`): a file that reader
// cannot read is refused with its sentence and the account keeps its input, its outputs and
// its step strip as they were.

#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_silme.h"  // Yukleme

#include <QDateTime>
#include <functional>
#include <optional>
#include <utility>

namespace cekirdek::firma {

inline const QString ESKI_PLAN_DIZINI = QStringLiteral(".Eski");
inline const QString ESKI_EKSTRE_DIZINI = QStringLiteral(".Eski");
const QStringList& EKSTRE_UZANTILARI();  // ".pdf", ".xls", ".xlsx"

// Byte identity: equal sizes, then equal 64 KiB blocks; any read error makes them different.
bool _ayni_dosya(const QString& a, const QString& b);
// Entries directly in `klasor` that are no folder and whose lower-case name ends in one of
// `uzantilar`, in name order; links are not followed (a link is listed as itself), and a
// `klasor` that is a link lists nothing.
QStringList _kok_ekstre_dosyalari(const QString& klasor, const QStringList& uzantilar = EKSTRE_UZANTILARI());
// The chart's name in `Hesap_Plani/`: the chosen name when its folded stem begins with
// "HESAP_PLANI", else "hesap_plani_" and the chosen name.
QString _plan_hedef_adi(const QString& kaynak_adi);
// (account code, is-main) of an account; ("", true) for none.
std::pair<QString, bool> _hesap_kimligi(const std::optional<BankaHesabi>& hesap);
// The account's statement folder (the root for none or the main account); refuses an unsafe code.
QString _ekstre_dizini(const QString& dizin, const std::optional<BankaHesabi>& hesap);

// What an upload brings, for the reading check.
enum class GirdiTuru { HesapPlani, Ekstre, Muavin };
// Reads `kaynak` as the engine will read it once it is in place: a chart through the chart
// reader, a statement through the statement readers, a sub-ledger through the sub-ledger
// reader. A file they cannot read is refused (DegerHatasi) in two paragraphs: "Hesap planı
// okunamadı: %s" / "Ekstre okunamadı: %s" / "Muavin okunamadı: %s" with the file's name, then
// the reader's own sentence: whatever the run would refuse, a PDF statement whose layout no
// reader knows yet too (its layout is defined from the chosen file). Every upload
// path runs it (the three uploads below call it themselves); a caller that moves or archives
// anything before the upload calls it first. Returns the reader's note of the sheet it read
// when that is not the workbook's default one ("'Hesap Planı' sayfası okundu"), else empty; for a
// statement, the reader's notes one a line (the sheet read, the signs read, rows left out, the
// order). A statement no movement of which is read, or whose second count finds a row the reader
// did not read, is refused with that sentence.
QString girdi_okunur_sart(GirdiTuru tur, const QString& kaynak);

// A statement read as girdi_okunur_sart reads it, for the account it goes onto: `hesap` of
// company `ad`, its main account for none; an account not stored yet (one about to be defined
// from the file's IBAN) is read as one more of the company's. Its titles are proven to be that
// account's first (banka_karti::kart_uyusmazligi: the refusal names both accounts). The road
// that moves or archives anything before ekstre_ekle calls this first, with the same account.
// A statement whose movements stand in another card's movement archive (the one lookup of the
// bank run, banka_aktarim::arsivde_ara) is refused too, naming that card: the same movements are
// never booked on two cards.
QString ekstre_okunur_sart(const QString& ad, const QString& kaynak, const std::optional<BankaHesabi>& hesap);
// That refusal alone ("Ekstre bu karta yüklenmedi: <file>", a blank line, the sentence), or empty:
// for the bulk dialog's gates, which read the file for the card it is assigned to. A file that
// cannot be read gives empty text (its reading refuses it).
QString baska_kartta_cumlesi(const QString& ad, const QString& kaynak, const std::optional<BankaHesabi>& hesap);

Yukleme hesap_plani_ekle(const QString& ad, const QString& kaynak);
Yukleme ekstre_ekle(const QString& ad, const QString& kaynak, const std::optional<BankaHesabi>& hesap = std::nullopt);
Yukleme ekstre_kaldir(const QString& ad, const std::optional<BankaHesabi>& hesap = std::nullopt);
Yukleme muavin_ekle(const QString& ad, const QString& kaynak, const QString& hesap_kodu = {});
// Test hook, process-wide: called with the name of each step of a statement replacement as it
// ends ("kopya": the new file waits beside its place; "yedek": the safety zip is written;
// "yerine": the new file is in place; "silme": one older input is deleted; "ciktilar": the old
// statement's outputs are gone). An empty function removes it.
void _yukleme_kancasi_koy(std::function<void(const QString& adim)> kanca);
// The sub-ledger the reconciliation would read with its modification time; ("", none) without one.
std::pair<QString, std::optional<QDateTime>> muavin_bilgisi(const QString& ad, const QString& hesap_kodu = {});

} // namespace cekirdek::firma
