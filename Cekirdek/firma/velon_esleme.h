#pragma once
// The company's mapping to its customer entry in Velon, `Firma_Ozel_Kurallar/velon_gonder.json`:
// Velon's customer name (which differs from the folder name), the tax number the robot
// verifies, the company's short names in other accounting programs, and the Velon company id
// the robot learned once it had verified the company.
//
// The mapping is a company file that the company record carries, so it lives with the company
// store; this header holds the reading side, which every subsystem uses. The robot's command
// lines, built from the mapping, live with the robot's core. The file is a schema-1 store of `sema`; a missing,
// damaged or non-object file reads as an empty mapping, and reading never raises.
//
// Every operation takes the company folder (never the company key).
#include <QList>
#include <QPair>
#include <QString>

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

} // namespace cekirdek::velon_gonder
