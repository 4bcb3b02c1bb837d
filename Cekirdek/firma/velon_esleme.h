#pragma once
// The company's mapping to its customer entry in Velon, `Firma_Ozel_Kurallar/velon_gonder.json`:
// Velon's customer name (which differs from the folder name), the tax number the robot
// verifies, the company's short names in other accounting programs, and the Velon company id
// the robot learned once it had verified the company.
//
// The mapping is a company file that the company record carries, so it lives with the company
// store: its reading side, which every subsystem uses, and its three writers, which keep the
// file's rules. The robot's command lines, built from the mapping, live with the robot's core
// (Cekirdek/velon/velon_gonder.h). The file is a schema-1 store of `sema`; a missing, damaged
// or non-object file reads as an empty mapping, and reading never raises.
//
// Rules every writer keeps:
//   - the file exists only while a program name or the tax number is not empty;
//   - a learned id never stands without a Velon customer name;
//   - a changed Velon customer name drops the learned id (a stale id would take the robot
//     straight to another customer), unless the writer passes an identity itself.
// A writer reads, changes and replaces the file under the store lock; a file that exists but
// cannot be read right now is never replaced from an empty reading.
//
// Every operation takes the company folder (never the company key).
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace cekirdek::velon_gonder {

inline const QString DOSYA_ADI = QStringLiteral("velon_gonder.json");
inline constexpr int SEMA = 1;
// Velon's code among the accounting-program codes of a mapping.
inline const QString VELON = QStringLiteral("velon");

// The mapping as read. Texts are trimmed, empty when absent.
struct Esleme {
    QString musteri_adi;  // Velon's customer name: the `velon` entry of `programlar`
    QString vergi_no;
    // Program code → the company's short name there, in the file's order; only entries
    // whose code and name are not empty. The Velon entry falls back to the old top-level
    // `musteri_adi` of files written before program names existed.
    QList<QPair<QString, QString>> programlar;
    QString sirket_id;      // the learned Velon company id, empty until learned
    QString sirket_adi;     // the company's name as Velon showed it when the id was learned
    QString kimlik_zamani;  // local time of learning, "YYYY-MM-DD HH:MM"

    // The short name in program `kod`; empty when none.
    QString program(const QString& kod) const;
    // True when nothing at all is mapped.
    bool bos() const;
    bool operator==(const Esleme&) const = default;
};

// `Firma_Ozel_Kurallar/velon_gonder.json` of the company folder.
QString _yol(const QString& firma_dizini);

// Reads the mapping; never raises.
Esleme esleme_oku(const QString& firma_dizini);

// The identity the robot learned for a company in Velon.
struct Kimlik {
    QString sirket_id;
    QString sirket_adi;
    QString kimlik_zamani;  // "YYYY-MM-DD HH:MM"
};

// Program code and short name pairs, in the order they are written.
using Programlar = QList<QPair<QString, QString>>;

// Stores the program names (entries with an empty code or name dropped, names trimmed) and the
// trimmed tax number. With neither left the file is deleted (a missing file is no error) and
// the result is true. Without `kimlik` the stored identity stays only while the stored Velon
// name equals the new one; a given identity is written as given (none without a Velon name).
// Returns whether the file was written: false for a refused or failed write, a file that
// cannot be read right now, or a store another program keeps locked. A folder that cannot be
// created raises std::filesystem::filesystem_error.
bool esleme_kaydet(const QString& firma_dizini, const Programlar& programlar, const QString& vergi_no = {},
                   const std::optional<Kimlik>& kimlik = std::nullopt);
// Stores Velon's customer name (trimmed; false for an empty one) with the tax number, keeping
// the other programs' names; through `esleme_kaydet`, so a changed name drops the learned id
// and an empty tax number clears the stored one. The first-send dialog's write.
bool esleme_yaz(const QString& firma_dizini, const QString& musteri_adi, const QString& vergi_no = {});
// Learns the company id the robot verified (name optional: the stored one stays without it).
// False for an empty id or a mapping without a Velon customer name (nothing is written); true
// without writing when the stored id and name are already these, so the file's time does not
// move on every send; otherwise the identity is stored with the current local time.
bool kimlik_yaz(const QString& firma_dizini, const QString& sirket_id, const QString& sirket_adi = {});

} // namespace cekirdek::velon_gonder
