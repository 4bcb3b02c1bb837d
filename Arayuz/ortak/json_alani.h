#pragma once
// The readers of one field of a stored JSON record that the screens share.
#include "Altyapi/json_yazici.h"

#include <QString>

namespace arayuz {

// The value under `anahtar` of the object `j`; a null value when `j` is no object or the key is
// missing.
inline const altyapi::Json& json_alani(const altyapi::Json& j, const char* anahtar) {
    static const altyapi::Json bos;
    if (!j.is_object()) return bos;
    const auto it = j.find(anahtar);
    return it == j.end() ? bos : *it;
}

// The text under `anahtar` of the object `j`; empty when `j` is no object, the key is missing
// or its value is no string.
inline QString json_metni(const altyapi::Json& j, const char* anahtar) {
    if (!j.is_object()) return {};
    const auto it = j.find(anahtar);
    if (it == j.end() || !it->is_string()) return {};
    return altyapi::qs(it->get<std::string>());
}

} // namespace arayuz
