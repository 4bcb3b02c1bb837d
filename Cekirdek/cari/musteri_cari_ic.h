#pragma once
// What the parts of the client accounts share and nobody else needs.
#include "Altyapi/json_yazici.h"
#include "Fis_Ortak/cerceve.h"

#include <QString>
#include <optional>
#include <string>

namespace cekirdek::musteri_cari::ic {

using altyapi::Json;
using fis_ortak::json_al;

// A JSON key of a text.
inline std::string k(const QString& s) { return s.toStdString(); }
// A key's value as trimmed text (empty for a missing key or a non-text value's own form).
QString metin(const Json& j, const char* anahtar);
// A key's value of a map, or null; tolerates `j` of any type.
const Json& al(const Json& j, const QString& anahtar);
// A whole number of a number or a text ("4"), else nothing.
std::optional<int> tamsayi(const Json& j);
// Only ASCII digits, at least one.
bool rakamlar(const QString& s);
// A stored amount (number or plain text); 0 when unreadable.
double tutar(const Json& j);
// Blanks and dots off both ends of a name.
QString uclari_temizle(const QString& s);
// Copies `kaynak` into `klasor` (created when missing) under `ad` made free, keeping its
// modification time; the copy's path. File-system failures raise.
QString zamanli_kopyala(const QString& kaynak, const QString& klasor, const QString& ad);
// The record of the identity in `veri`, or an empty record standing in for it.
const Json& kayit_ya_da_bos(const Json& veri, const QString& kimlik);

} // namespace cekirdek::musteri_cari::ic
