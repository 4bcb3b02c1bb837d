#pragma once
// The company's book type and official title, kept in `Firma_Ozel_Kurallar/firma_bilgileri.json`.
//
// The book type (balance-sheet basis or business ledger) decides which modules a company
// shows; this module is the one source of that list. A company without a recorded type, or
// with an unknown or damaged value, is a balance-sheet company, so no company is ever left
// without modules and older companies keep working without any file being written. Changing
// the type deletes nothing.
//
// Every operation takes the company folder (never the company key). Reads never raise:
// a missing, unreadable or malformed file reads as "bilanco", not recorded, and an empty
// title. Writers return false on failure (the store logs why) and keep every other key of
// the file; they write behind the company's write guard (firma::FirmaYazimi), so a company
// that is gone, or a rule folder that is a link to outside, is refused and nothing is made.
// The bank engine reads `unvan` from the same file.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace cekirdek::defter {

inline const QString DOSYA_ADI = QStringLiteral("firma_bilgileri.json");
inline constexpr int SEMA = 1;

inline const QString BILANCO = QStringLiteral("bilanco");  // balance-sheet basis; the default
inline const QString ISLETME = QStringLiteral("isletme");  // business ledger

// One book type with its display name and description.
struct TurBilgisi {
    QString kod;
    QString ad;
    QString aciklama;
};
// The types in screen order: "bilanco", then "isletme".
const QList<TurBilgisi>& TURLER();
// Module keys each type opens, in screen order.
const QMap<QString, QStringList>& MODULLER();
// Short names for narrow columns: "Bilanço", "İşletme".
const QMap<QString, QString>& KISA_AD();

// The stored type as read.
struct Kayit {
    QString defter_turu = BILANCO;  // always one of the two codes
    bool kayitli = false;           // true only when the file holds one of the two codes
    bool operator==(const Kayit&) const = default;
};

// `Firma_Ozel_Kurallar/firma_bilgileri.json` of the company folder.
QString dosya_yolu(const QString& dizin);

// The type code: the text trimmed and lower-cased when it is one of the two codes, else
// "bilanco" (empty and unknown values included).
QString gecerli(const QString& tur);

Kayit oku(const QString& dizin);
QString turu(const QString& dizin);
bool kayitli_mi(const QString& dizin);

// Records the type; true when it is recorded (also when the file already held it, which is
// then left untouched). An unknown type is refused with false and nothing is written.
bool yaz(const QString& dizin, const QString& tur);

// The stored title trimmed; empty when absent or when the file is not an object.
QString unvan(const QString& dizin);
// Stores the title with every run of white space collapsed to one blank and trimmed; an
// empty title removes the key. True when stored (or already stored as it is).
bool unvan_yaz(const QString& dizin, const QString& metin);

// Display name, description, short name and module keys of gecerli(tur).
QString tur_adi(const QString& tur);
QString tur_aciklamasi(const QString& tur);
QString kisa_ad(const QString& tur);
QStringList moduller(const QString& tur);

} // namespace cekirdek::defter
