#pragma once
// The one guard through which a company key, an account code or any other name taken
// from outside becomes a path: it must name one entry directly inside its folder.
#include <QString>
#include <optional>

namespace altyapi {

// True for a character no name taken from outside may hold: NUL and the other C0 and C1
// control characters, DEL, and the bidirectional controls (marks, embeddings, overrides,
// isolates) that make a name read differently from what it is on disk.
bool yasak_karakter_mi(QChar c);
// True when `metin` holds a character of `yasak_karakter_mi`.
bool yasak_karakter_var_mi(const QString& metin);

// True when `ad` can stand as a single folder or file name: not empty or blank, not "." or
// "..", no path separator, no drive colon, no character of `yasak_karakter_mi`.
bool guvenli_ad_mi(const QString& ad);

// `klasor/ad` when `ad` passes `guvenli_ad_mi`, else nothing.
std::optional<QString> guvenli_alt_yol(const QString& klasor, const QString& ad);

// True when `yol` is a regular file, after following links: false for a folder, a broken
// link, a named pipe, a socket or a device, none of which a reader may open (a pipe
// without a writer blocks its reader for ever).
bool duz_dosya_mi(const QString& yol);

// True when `ad` is longer than one folder or file name may be: 255 UTF-16 units on Windows,
// 255 bytes of the file-name encoding here.
bool ad_cok_uzun_mu(const QString& ad);

// A refused name as a sentence may show it: each character of `yasak_karakter_mi` written
// as "<U+XXXX>", so the sentence shows what the name holds instead of being reordered.
QString gorunur_ad(const QString& ad);

} // namespace altyapi
