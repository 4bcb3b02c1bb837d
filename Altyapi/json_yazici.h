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

// Line ending of a text file written as text on this platform.
#ifdef Q_OS_WIN
inline constexpr bool METIN_CRLF = true;
#else
inline constexpr bool METIN_CRLF = false;
#endif
// Longest line (in characters, indentation included) a folded short list may become.
inline constexpr int KATLAMA_SINIRI = 96;

// Rule-file text, for files users also edit by hand: two spaces per level, then every list
// whose items are all texts folded onto its opening line ("anahtarlar": ["A", "B"],) when
// that line stays within KATLAMA_SINIRI characters; lists holding anything else (numbers,
// objects, lists) keep one item per line. One final line ending; CR LF when `crlf`.
QByteArray kural_metni(const Json& deger, bool crlf = METIN_CRLF);

// Deepest nesting of lists and objects a text may have. Nothing we write comes near it; a
// deeper text is refused before it is parsed, since copying or merging a value nested that
// deep would run out of stack.
inline constexpr int JSON_DERINLIK_SINIRI = 64;

// Why a text is not valid JSON.
struct JsonHatasi {
    enum class Tur {
        soz_dizimi,  // a character where none of its kind may stand
        yarim,       // the text ends before the value does
        derin,       // nested deeper than JSON_DERINLIK_SINIRI
        bos,         // no value at all (empty or blank text)
        deger,       // a value the parser cannot hold (a number out of range)
    };
    Tur tur = Tur::soz_dizimi;
    qsizetype satir = 0;  // 1-based line of the fault; 0 when the parser gave no place
    qsizetype sutun = 0;  // 1-based column on that line, counted in characters
    QString teknik;       // the parser's own (English) text: for the log, never for the user
    // Turkish description for a user sentence, e.g. "satır 2, sütun 1: söz dizimi hatası".
    QString aciklama() const;
};

// Parses UTF-8 JSON; nothing when the text is not valid JSON or nests deeper than
// JSON_DERINLIK_SINIRI. Duplicate keys keep the last.
std::optional<Json> json_coz(const QByteArray& metin, JsonHatasi* hata = nullptr);
// The same; `hata` receives the Turkish description (JsonHatasi::aciklama).
std::optional<Json> json_coz(const QByteArray& metin, QString* hata);

inline QString qs(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string ss(const QString& s) { return s.toStdString(); }

} // namespace altyapi
