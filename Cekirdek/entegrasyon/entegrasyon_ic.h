#pragma once
// Small readers the board's source files share.
#include "Cekirdek/entegrasyon/entegrasyon.h"

#include "Fis_Ortak/cerceve.h"

#include <string>

namespace cekirdek::entegrasyon::ic {

using fis_ortak::json_al;

inline std::string s(const QString& q) { return q.toStdString(); }
inline QString q(const std::string& s) { return QString::fromStdString(s); }

// A field as text (numbers in shortest form; absent, null, maps and lists as empty text).
inline QString metin(const Json& j, const char* anahtar) {
    const Json& v = json_al(j, anahtar);
    if (v.is_object() || v.is_array()) return {};
    return fis_ortak::json_metin(v);
}
inline const Json& al(const Json& j, const QString& anahtar) { return json_al(j, anahtar.toStdString().c_str()); }

// A whole number of a field (0 when not a number or out of range).
int tamsayi(const Json& j);
// A field as a flag: true only for a JSON true (and non-zero numbers).
bool bayrak(const Json& j, bool varsayilan = false);

// The digits of a text; padded with zeros on the left to 10 when there are some but fewer.
QString vkn_dolgulu(const QString& metin);

} // namespace cekirdek::entegrasyon::ic
