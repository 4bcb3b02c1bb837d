/*
 * Decides whether values satisfy a condition type, for two callers with opposite rules on
 * incomplete input. Search matching takes prepared text and parsed amounts and lets everything
 * through until its input is complete; condition matching takes raw variants, folds and parses
 * them itself, and fails when a part is missing. Both hand amounts to the same comparison, so
 * bounds and tolerance agree. Conditions are also turned into readable text, with JSON converted
 * to variants first. No state is kept between calls.
 */
#include "Cekirdek/hizmet/kosul.h"

#include "Altyapi/para.h"

#include <QLocale>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace cekirdek::kosul {

namespace {

constexpr double PAY = 0.005;  // rounding noise allowed at every bound

bool icinde(QStringView tip, const auto& liste) {
    for (const QStringView k : liste)
        if (k == tip) return true;
    return false;
}

bool sayi_turu_mu(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The text of a field value: empty for nothing, whole numbers without decimals.
QString metni(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        // Below 1e15 a double holds whole numbers exactly and the cast fits, so 1200.0 becomes
        // "1200". NaN and infinity must be ruled out before the cast.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    return v.toString();
}

// An amount from a field value or threshold: numbers as they are, truth values and nothing
// give no amount, anything else is parsed as typed text.
std::optional<double> tutari(const QVariant& v) {
    if (!v.isValid() || v.isNull() || v.typeId() == QMetaType::Bool) return std::nullopt;
    if (sayi_turu_mu(v)) {
        const double d = v.toDouble();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    return tutar_coz(metni(v));
}

} // namespace

bool tutar_tipi_mi(QStringView tip) { return icinde(tip, TUTAR_TIPLERI); }
bool metin_tipi_mi(QStringView tip) { return icinde(tip, METIN_TIPLERI); }

QString tip_adi(QStringView tip) {
    for (const auto& t : ARAMA_TIPLERI)
        if (t.kod == tip) return t.etiket.toString();
    return QString();
}

std::optional<double> tutar_coz(const QString& metin) {
    return altyapi::tutar_oku(metin, altyapi::TutarYazimi::Yazilan);
}

bool tutar_uydu(QStringView tip, double tutar, std::optional<double> a1, std::optional<double> a2) {
    // A missing bound passes every amount, which suits a search still being typed; `kosul_uydu`
    // has to refuse missing bounds before it calls this.
    if (!a1) return true;
    if (tip == u"arasinda") {
        if (!a2) return true;
        // The bounds may come in either order: 200 and 100 accept 150, and also 99.996 because of
        // the tolerance.
        const double alt = std::min(*a1, *a2), ust = std::max(*a1, *a2);
        return alt - PAY <= tutar && tutar <= ust + PAY;
    }
    if (tip == u"esit") return std::fabs(tutar - *a1) <= PAY;
    if (tip == u"kucuk") return tutar < *a1 - PAY;
    if (tip == u"buyuk") return tutar > *a1 + PAY;
    return true;
}

// Folds nothing itself: `katli` and `anahtar` are compared as given, so the caller must have put
// both through the same folding. A type that is neither listed here nor an amount type searches
// anywhere in the text.
bool arama_uydu(QStringView tip, const QString& katli, double tutar, bool bekleyen,
                const QString& anahtar, std::optional<double> a1, std::optional<double> a2) {
    if (tip == u"bos") return bekleyen;
    if (tutar_tipi_mi(tip)) return tutar_uydu(tip, tutar, a1, a2);
    if (anahtar.isEmpty()) return true;
    if (tip == u"baslar") return katli.startsWith(anahtar);
    if (tip == u"biter") return katli.endsWith(anahtar);
    return katli.contains(anahtar);
}

// Explains states in which the amount filter lets everything through although something was typed:
// text that gave no amount, or a range with only its first bound.
QString arama_ipucu(QStringView tip, const QString& anahtar, std::optional<double> a1, std::optional<double> a2) {
    if (tutar_tipi_mi(tip) && !anahtar.isEmpty() && !a1)
        return QStringLiteral("tutar girin — ör. 1.234,56");
    if (tip == u"arasinda" && a1 && !a2) return QStringLiteral("iki tutar girin (alt ve üst sınır)");
    return QString();
}

// Follows the pass-through cases of `arama_uydu`: a range with only 100 entered filters nothing
// yet, so it is not active. Keep the two in step.
bool arama_aktif(QStringView tip, const QString& anahtar, std::optional<double> a1, std::optional<double> a2) {
    if (tip == u"bos") return true;
    if (tip == u"arasinda") return a1.has_value() && a2.has_value();
    if (tutar_tipi_mi(tip)) return a1.has_value();
    return !anahtar.isEmpty();
}

bool kosul_uydu(QStringView tip, const QVariant& hedef, const QVariant& deger, const QVariant& deger2) {
    // Text of spaces alone counts as empty, but a numeric zero does not, since its text is "0".
    if (tip == u"bos") return metni(hedef).trimmed().isEmpty();
    if (tutar_tipi_mi(tip)) {
        const std::optional<double> tutar = tutari(hedef);
        // A field without a readable amount matches no amount type; it is not taken as zero, which
        // would satisfy "smaller than 100".
        if (!tutar) return false;
        const std::optional<double> a1 = tutari(deger);
        if (!a1) return false;
        std::optional<double> a2;
        if (tip == u"arasinda") {
            a2 = tutari(deger2);
            if (!a2) return false;
        }
        return tutar_uydu(tip, *tutar, a1, a2);
    }
    const QString anahtar = katla(metni(deger));
    // Every text starts with, ends with and contains the empty string, so without this check a
    // condition lacking its value would match every record.
    if (anahtar.isEmpty()) return false;
    const QString metin = katla(metni(hedef));
    if (tip == u"baslar") return metin.startsWith(anahtar);
    if (tip == u"biter") return metin.endsWith(anahtar);
    return metin.contains(anahtar);
}

// Letters are replaced before upper-casing because `toUpper` ignores the locale and would keep ş
// and Ş distinct from s. "Işık" becomes "Isik" and then "ISIK", the same as "IŞIK" gives.
QString katla(const QString& s) {
    static constexpr char16_t kaynak[] = u"çğıöşüâîÇĞİIÖŞÜÂÎ";
    static constexpr char16_t hedef[] = u"cgiosuaiCGIIOSUAI";
    // The tables are paired by index; a letter added to only one of them stops the build.
    static_assert(sizeof(kaynak) == sizeof(hedef));
    QString t = s;
    for (QChar& c : t) {
        for (size_t i = 0; i + 1 < sizeof(kaynak) / sizeof(char16_t); ++i) {
            if (c.unicode() == kaynak[i]) {
                c = QChar(hedef[i]);
                break;
            }
        }
    }
    return t.toUpper();
}

QString kosul_metni(const QVariant& kosul, const QString& alan_adi) {
    if (kosul.typeId() != QMetaType::QVariantMap && kosul.typeId() != QMetaType::QVariantHash) return QString();
    const QVariantMap k = kosul.typeId() == QMetaType::QVariantMap
                              ? kosul.toMap()
                              : [&] {
                                    QVariantMap m;
                                    const QVariantHash h = kosul.toHash();
                                    for (auto it = h.begin(); it != h.end(); ++it) m.insert(it.key(), it.value());
                                    return m;
                                }();
    const QString tip = metni(k.value(QStringLiteral("tip")));
    QString etiket = tip_adi(tip);
    // A type code without a label is shown as it stands, so the sentence keeps its middle part.
    if (etiket.isEmpty()) etiket = tip;
    const QString ad = alan_adi.isEmpty() ? metni(k.value(QStringLiteral("alan"))) : alan_adi;
    const QString d1 = metni(k.value(QStringLiteral("deger")));
    if (tip == u"bos") return ad + QStringLiteral(" boş ise");
    if (tip == u"arasinda")
        return ad + u' ' + etiket + u' ' + d1 + QStringLiteral(" – ") + metni(k.value(QStringLiteral("deger2")));
    return ad + u' ' + etiket + u' ' + d1;
}

QString kosul_metni(const altyapi::Json& kosul, const QString& alan_adi) {
    if (!kosul.is_object()) return QString();
    return kosul_metni(json_deger(kosul), alan_adi);
}

// Works recursively through objects and arrays. Unsigned numbers keep their own type, so values
// above the signed 64-bit range survive; null becomes an invalid variant, which `metni` renders as
// empty text.
QVariant json_deger(const altyapi::Json& d) {
    switch (d.type()) {
    case altyapi::Json::value_t::boolean: return d.get<bool>();
    case altyapi::Json::value_t::number_integer: return QVariant::fromValue(d.get<qint64>());
    case altyapi::Json::value_t::number_unsigned: return QVariant::fromValue(d.get<quint64>());
    case altyapi::Json::value_t::number_float: return d.get<double>();
    case altyapi::Json::value_t::string: return altyapi::qs(d.get<std::string>());
    case altyapi::Json::value_t::object: {
        QVariantMap m;
        for (auto it = d.begin(); it != d.end(); ++it) m.insert(altyapi::qs(it.key()), json_deger(it.value()));
        return m;
    }
    case altyapi::Json::value_t::array: {
        QVariantList l;
        for (const auto& e : d) l.append(json_deger(e));
        return l;
    }
    default: return QVariant();
    }
}

} // namespace cekirdek::kosul
