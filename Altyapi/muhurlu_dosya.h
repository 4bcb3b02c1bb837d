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

// ---- Result files of a job that hand a secret over ------------------------------------------
// The file lies in a private folder of the reader's making (a real folder, owned by this user,
// without any permission for group or others); the writer creates it exclusively, never
// through a link, with mode 0600, and the reader refuses a file or folder that others may
// reach, unseals once and deletes the file, and the folder when it is then empty, whatever the
// reading gave. On Windows the folder test is that it is a real folder (the user's temporary
// folder is the user's alone).

// Whether `klasor` is such a private folder.
bool ozel_klasor_mu(const QString& klasor);

enum class SonucYazimi {
    yazildi,
    guvensiz_klasor,  // the folder is missing, a link, another's or reachable by others
    yazilamadi,       // the file exists already, is a link, or could not be sealed or written
};
// Seals `acik` into the new file `yol`; the reason of a failure in `hata`. Nothing is left on
// disk when it fails.
SonucYazimi sonuc_muhurle(const QString& yol, const QByteArray& acik, QString* hata = nullptr);
// The unsealed content of `yol`, or nothing (missing, a link, not a plain file, reachable by
// others, in a folder others may reach, or not unsealable); the file is deleted in every case
// and its folder too when it is left empty.
std::optional<QByteArray> sonuc_ac_sil(const QString& yol);

} // namespace altyapi
