#pragma once
// JSON text for every store and rule file we write. Key order is the order the owner
// built (ordered_json); non-ASCII characters are written as they are.
#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace altyapi {

using Json = nlohmann::ordered_json;

// json.dumps-like text: `girinti` spaces per level, ", " / ": " separators as the indented
// form has them, optional CR LF line ends and a final line break.
QByteArray json_metni(const Json& deger, int girinti, bool crlf = false, bool son_satir_sonu = true);

// Parses UTF-8 JSON; nothing when the text is not valid JSON. Duplicate keys keep the last.
std::optional<Json> json_coz(const QByteArray& metin, QString* hata = nullptr);

inline QString qs(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string ss(const QString& s) { return s.toStdString(); }

} // namespace altyapi
