#pragma once
// Building blocks of the AI answers' JSON schemas and of reading the answers back, shared by
// every proposal and reading module. An object schema allows no extra field and requires every
// field it names, at every level.
#include "Altyapi/json_yazici.h"

#include <QStringList>
#include <cmath>
#include <optional>

namespace cekirdek::yz_sema {

using altyapi::Json;

inline Json dizi(const QStringList& l) {
    Json j = Json::array();
    for (const QString& s : l) j.push_back(altyapi::ss(s));
    return j;
}

inline Json nesne(const Json& ozellikler) {
    Json s = Json::object();
    s["type"] = "object";
    s["properties"] = ozellikler;
    Json gerekli = Json::array();
    for (auto it = ozellikler.begin(); it != ozellikler.end(); ++it) gerekli.push_back(it.key());
    s["required"] = gerekli;
    s["additionalProperties"] = false;
    return s;
}

inline Json metin_t() { return Json{{"type", "string"}}; }
inline Json sayi_t() { return Json{{"type", "number"}}; }
inline Json sayi_bos_t() { return Json{{"type", Json::array({"number", "null"})}}; }
inline Json enum_t(const QStringList& l) { return Json{{"type", "string"}, {"enum", dizi(l)}}; }
inline Json dizi_t(const Json& oge) { return Json{{"type", "array"}, {"items", oge}}; }

// The list of an answer: the answer itself when it is an array, else its array field `ad`, else
// an empty array.
inline Json liste(const Json& ham, const char* ad) {
    if (ham.is_array()) return ham;
    if (ham.is_object()) {
        const auto it = ham.find(ad);
        if (it != ham.end() && it->is_array()) return *it;
    }
    return Json::array();
}

// A whole number: an integer, an integral float or a text of digits; nothing otherwise.
inline std::optional<qint64> tam_sayi(const Json& j) {
    if (j.is_number_integer() || j.is_number_unsigned()) return j.get<qint64>();
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return qint64(d);
        return std::nullopt;
    }
    if (j.is_string()) {
        bool tamam = false;
        const qint64 n = altyapi::qs(j.get<std::string>()).trimmed().toLongLong(&tamam);
        if (tamam) return n;
    }
    return std::nullopt;
}

} // namespace cekirdek::yz_sema
