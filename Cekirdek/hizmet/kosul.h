#pragma once
// Condition criteria shared by the screen filters and the accounting rules, the parser for
// amounts typed in Turkish notation, and the Turkish folding used for text comparison.
// Pure functions over their arguments and constant tables; callable from any thread.
//
// The two uses differ for an amount that cannot be read: a screen filter with a half-typed
// number filters nothing (every row stays visible, a hint says what to type), while a rule
// whose threshold or target cannot be read never matches.
#include "Altyapi/json_yazici.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <array>
#include <optional>

namespace cekirdek::kosul {

struct AramaTipi {
    QStringView etiket;  // screen label
    QStringView kod;     // code stored in condition records
};

// The criteria in screen order.
inline constexpr std::array<AramaTipi, 8> ARAMA_TIPLERI{{
    {u"içerir", u"icerir"},
    {u"ile başlar", u"baslar"},
    {u"ile biter", u"biter"},
    {u"eşit (tutar)", u"esit"},
    {u"küçük (tutar <)", u"kucuk"},
    {u"büyük (tutar >)", u"buyuk"},
    {u"arasında (tutar)", u"arasinda"},
    {u"boş ise (—)", u"bos"},
}};

inline constexpr std::array<QStringView, 4> TUTAR_TIPLERI{{u"esit", u"kucuk", u"buyuk", u"arasinda"}};
inline constexpr std::array<QStringView, 3> METIN_TIPLERI{{u"icerir", u"baslar", u"biter"}};

bool tutar_tipi_mi(QStringView tip);
bool metin_tipi_mi(QStringView tip);

// The label of a criterion code (the TIP_ADLARI mapping); empty for an unknown code.
QString tip_adi(QStringView tip);

// An amount typed in Turkish notation ("1.234,56", "₺1.234,56", "1.234,56 TL", "-10.000",
// "1234.56"), signed; nothing when it cannot be read. A Unicode minus sign counts as a
// minus; when both "." and "," occur, the one that comes last is the decimal separator
// (altyapi::tutar_oku with TutarYazimi::Yazilan).
std::optional<double> tutar_coz(const QString& metin);

// Screen filter: whether an amount passes an amount criterion with already parsed bounds.
// Without a (needed) bound the filter passes everything. 0.005 of rounding noise is allowed.
bool tutar_uydu(QStringView tip, double tutar, std::optional<double> a1, std::optional<double> a2 = std::nullopt);

// Screen filter for one table row. `katli` is the row's folded description, `anahtar` the
// folded search text, `bekleyen` whether the row is still undecided (shown with "—").
bool arama_uydu(QStringView tip, const QString& katli, double tutar, bool bekleyen,
                const QString& anahtar, std::optional<double> a1, std::optional<double> a2 = std::nullopt);

// The hint for the filter's counter label, or an empty text. `anahtar` as typed.
QString arama_ipucu(QStringView tip, const QString& anahtar, std::optional<double> a1,
                    std::optional<double> a2 = std::nullopt);

// Whether the filter narrows the table at all.
bool arama_aktif(QStringView tip, const QString& anahtar, std::optional<double> a1,
                 std::optional<double> a2 = std::nullopt);

// Rule condition: whether the field value `hedef` (text, number or nothing = null variant)
// satisfies the condition. An unreadable amount or threshold never matches; an empty text
// key never matches.
bool kosul_uydu(QStringView tip, const QVariant& hedef, const QVariant& deger,
                const QVariant& deger2 = QVariant());

// Turkish folding for text comparison: ç ğ ı ö ş ü â î and their capitals (with dotted İ and
// plain I) to plain Latin letters, then upper case.
QString katla(const QString& s);

// Readable summary of a condition record {alan, tip, deger, deger2}; `alan_adi` replaces the
// record's field name when given. A record that is not a map gives an empty text.
QString kosul_metni(const QVariant& kosul, const QString& alan_adi = QString());
QString kosul_metni(const altyapi::Json& kosul, const QString& alan_adi = QString());

// A JSON value as the variant the functions above take (null -> null variant, numbers,
// truth values, texts, objects -> QVariantMap, lists -> QVariantList).
QVariant json_deger(const altyapi::Json& deger);

} // namespace cekirdek::kosul
