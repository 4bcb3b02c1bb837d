/*
 * Converts between Unicode text and Windows-1254 bytes through one table for the upper 128 bytes,
 * while ASCII passes straight through. The encoding lookup is derived from the decoding table, so
 * the two directions agree.
 */
#include "Altyapi/cp1254.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringView>
#include <array>

namespace altyapi::cp1254 {

namespace {

constexpr char32_t TANIMSIZ = 0xFFFD;

// Code points of the bytes 0x80–0xFF; the rest is ASCII.
const std::array<char32_t, 128>& ust_yari() {
    static const std::array<char32_t, 128> t = [] {
        std::array<char32_t, 128> a{};
        for (int i = 0; i < 128; ++i) a[size_t(i)] = char32_t(0x80 + i);  // Latin-1 by default
        const char32_t c1[32] = {0x20AC, TANIMSIZ, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, TANIMSIZ, TANIMSIZ, TANIMSIZ,
                                 TANIMSIZ, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, TANIMSIZ, TANIMSIZ, 0x0178};
        // Has to follow the Latin-1 fill, which puts control characters at 0x80–0x9F.
        for (int i = 0; i < 32; ++i) a[size_t(i)] = c1[i];
        a[0xD0 - 0x80] = 0x011E;  // Ğ
        a[0xDD - 0x80] = 0x0130;  // İ
        a[0xDE - 0x80] = 0x015E;  // Ş
        a[0xF0 - 0x80] = 0x011F;  // ğ
        a[0xFD - 0x80] = 0x0131;  // ı
        a[0xFE - 0x80] = 0x015F;  // ş
        return a;
    }();
    return t;
}

const QHash<char32_t, char>& ters() {
    static const QHash<char32_t, char> h = [] {
        // Undefined bytes get no entry, so a U+FFFD in the text is reported as not encodable.
        QHash<char32_t, char> m;
        const auto& t = ust_yari();
        for (int i = 0; i < 128; ++i)
            if (t[size_t(i)] != TANIMSIZ) m.insert(t[size_t(i)], char(0x80 + i));
        return m;
    }();
    return h;
}

} // namespace

Kodlama kodla(const QString& metin) {
    Kodlama k;
    k.bayt.reserve(metin.size());
    const auto& h = ters();
    // Whole code points, so a character outside the BMP is looked up and reported once, not as two
    // surrogates.
    const QList<uint> noktalar = metin.toUcs4();
    for (uint u : noktalar) {
        const char32_t c = char32_t(u);
        if (c < 0x80) {
            k.bayt.append(char(c));
            continue;
        }
        // U+0130 gives 0xDD; U+00DD, whose Latin-1 place it took, is not found.
        const auto it = h.constFind(c);
        if (it != h.constEnd()) {
            k.bayt.append(*it);
            continue;
        }
        const QString karakter = QString::fromUcs4(&c, 1);
        if (!k.kodlanamayan.contains(karakter)) k.kodlanamayan += karakter;
    }
    return k;
}

QString coz(const QByteArray& bayt) {
    QString s;
    s.reserve(bayt.size());
    const auto& t = ust_yari();
    for (char b : bayt) {
        // Where char is signed, 0xD0 would be negative and pass the ASCII test below.
        const auto u = static_cast<unsigned char>(b);
        const char32_t c = u < 0x80 ? char32_t(u) : t[size_t(u - 0x80)];
        s += QString::fromUcs4(&c, 1);
    }
    return s;
}

QString utf8_ya_da_coz(const QByteArray& bayt) {
    // The mark alone decides: invalid bytes after it don't lead to the code page.
    if (bayt.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bayt.mid(3));
    // Stateless makes a sequence cut off at the end an error: a lone 0xDD fails here and `coz`
    // reads it as U+0130.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString metin = utf8.decode(bayt);
    if (!utf8.hasError()) return metin;
    return coz(bayt);
}

} // namespace altyapi::cp1254
