#pragma once
// Files that hold a secret (a password list, an API key or token a robot hands over): never
// written in plain form. The content is sealed for the current user of this computer and only
// the sealed bytes reach the disk; the reader unseals them. On Windows the seal is the Data
// Protection API of the current user; here it is authenticated encryption (AES-256-GCM) under
// a random key kept in a file that only this user can read, in the user's own data folder.
// Both robots and the application use this one module, so what one seals the other opens.
#include <QByteArray>
#include <QString>
#include <optional>

namespace altyapi {

// The sealed form of `acik`; nothing when the seal cannot be made (no key could be made or
// read), with the reason in `hata`.
std::optional<QByteArray> muhurle(const QByteArray& acik, QString* hata = nullptr);
// The content of sealed bytes; nothing when they were not sealed by this user or are damaged.
std::optional<QByteArray> muhru_ac(const QByteArray& muhurlu);

// Seals `acik` and writes it to `yol` (atomically, readable by this user only). False, with the
// reason in `hata`, when it could not be sealed or written; nothing is left in plain form.
bool muhurlu_yaz(const QString& yol, const QByteArray& acik, QString* hata = nullptr);
// Reads and unseals `yol`; nothing when it is missing, unreadable or cannot be unsealed.
std::optional<QByteArray> muhurlu_oku(const QString& yol);

} // namespace altyapi
