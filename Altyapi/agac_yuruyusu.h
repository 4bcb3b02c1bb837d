#pragma once
// The one walk of a folder for callers that delete, move or rewrite what it lists: it never
// follows a link. An entry is told by what it is itself (a link is a link, whatever it points
// at, or at nothing), a link to a folder is never entered, and the way from a trusted root
// down to the folder must be real folders only: a link anywhere on it would send the caller's
// deletions to the link's target, so the walk lists nothing and names the link instead.
#include <QList>
#include <QString>
#include <optional>

namespace altyapi {

// What an entry is, without following a link.
enum class GirdiTuru : quint8 {
    Dosya,     // a regular file
    Klasor,    // a real folder
    Baglanti,  // a symbolic link or a junction, to a file, a folder or nothing
    Ozel,      // anything else: a named pipe, a socket, a device
};

struct YuruyusGirdisi {
    QString yol;  // absolute and clean
    GirdiTuru tur = GirdiTuru::Dosya;
    bool operator==(const YuruyusGirdisi&) const = default;
};

// The kind of `yol` itself; nothing when there is no entry of that name (a dangling link is
// an entry).
std::optional<GirdiTuru> girdi_turu(const QString& yol);

// The first path on the way from `kok` down to `yol` that is not a real folder where one is
// needed: `kok` itself or a folder between it and `yol` (`yol` itself not included) that is a
// link; `yol` itself when it does not lie in or below `kok` by its text. Empty when the way
// is clean; a missing folder on the way ends the check (nothing can lie below it).
QString disari_uzanan(const QString& kok, const QString& yol);

// A listing, or the path that kept it from being made.
struct Yuruyus {
    QList<YuruyusGirdisi> girdiler;  // sorted by path
    QString disari;                  // the link (or the path outside `kok`) on the way; empty when listed
    bool tamam() const { return disari.isEmpty(); }
};

// The entries of `klasor` (hidden and special ones too) and, with `derin`, of every real
// folder below it, a folder listed before what it holds. `klasor` must lie in or below `kok`
// with real folders all the way, itself included: otherwise nothing is listed and `disari`
// names the first link (or `klasor` itself when it lies outside `kok`). A missing `klasor`,
// or one that is no folder, gives an empty listing.
Yuruyus bagsiz_yuru(const QString& kok, const QString& klasor, bool derin = false);

// ---- Writes under a company ----
// Every writer of a file or a folder under a company folder asks this guard: the atomic writer
// (Altyapi/atomik_dosya.h), the folder maker `klasor_olustur` and the copy `dosya_kopyala`
// (Altyapi/sistem_nedeni.h) ask it for their callers, and the store lock before its lock file.
// A folder on the way that is a link sends the write wherever the link points, out of the
// company.

// The company folder "<…>/Firmalar/<FIRMA>" that `yol` lies below (by its text, the nearest
// "Firmalar" above it); empty for a path in no company folder.
QString firma_klasoru(const QString& yol);
// A path as a sentence for the user names it, without the machine's folders: inside a company
// folder the part below it ("Fis_Raporu/x.md"), else its folder and name.
QString firmadaki_yol(const QString& yol);

// The link through which a write of `yol` would leave its company folder: the company folder
// itself when it is a link, or a folder between it and `yol` that is a link leading out of it
// (a dangling one too); `yol` itself is not asked (a replace puts a file where a link stood).
// With `klasor_dahil`, `yol` is a folder to be written into and is asked too. Empty when the
// way is clean or `yol` lies in no company folder.
QString yazim_baglantisi(const QString& yol, bool klasor_dahil = false);

// The refusal of such a write, for the user: the link by its name only.
QString baglanti_nedeni(const QString& baglanti);

} // namespace altyapi
