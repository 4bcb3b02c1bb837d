/*
 * Decides whether a name from outside can be one entry of a folder, joins it to that folder and
 * makes a refused name showable. yasak_karakter_mi is the shared character test: guvenli_ad_mi
 * refuses by it and gorunur_ad escapes by it. The name tests look at the text alone; duz_dosya_mi
 * asks the file system.
 */
#include "Altyapi/yol_korumasi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace altyapi {

bool yasak_karakter_mi(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7f && u <= 0x9f)) return true;
    switch (u) {
    case 0x061C:                                            // Arabic letter mark
    case 0x200E: case 0x200F:                               // left-to-right / right-to-left marks
    case 0x202A: case 0x202B: case 0x202C: case 0x202D: case 0x202E:  // embeddings, overrides
    case 0x2066: case 0x2067: case 0x2068: case 0x2069:     // isolates
        return true;
    default:
        return false;
    }
}

bool yasak_karakter_var_mi(const QString& metin) {
    for (const QChar c : metin)
        if (yasak_karakter_mi(c)) return true;
    return false;
}

bool guvenli_ad_mi(const QString& ad) {
    if (ad.isEmpty() || ad.trimmed().isEmpty()) return false;
    if (ad == QLatin1String(".") || ad == QLatin1String("..")) return false;
    for (const QChar c : ad) {
        if (c == u'/' || c == u'\\' || c == u':' || yasak_karakter_mi(c)) return false;
    }
    return true;
}

std::optional<QString> guvenli_alt_yol(const QString& klasor, const QString& ad) {
    if (!guvenli_ad_mi(ad)) return std::nullopt;
    return QDir(klasor).filePath(ad);
}

bool duz_dosya_mi(const QString& yol) {
    // QFileInfo follows links and reports a file only for a regular one.
    const QFileInfo bilgi(yol);
    return bilgi.exists() && bilgi.isFile();
}

bool ad_cok_uzun_mu(const QString& ad) {
    constexpr qsizetype AD_SINIRI = 255;
#ifdef Q_OS_WIN
    return ad.size() > AD_SINIRI;
#else
    // Bytes count here, not letters: 128 letters "ş" take 256 bytes in UTF-8 and are over the
    // limit.
    return QFile::encodeName(ad).size() > AD_SINIRI;
#endif
}

// The code is padded to four hex digits: a tab shows as "<U+0009>", an override as "<U+202E>".
QString gorunur_ad(const QString& ad) {
    QString s;
    s.reserve(ad.size());
    for (const QChar c : ad) {
        if (yasak_karakter_mi(c))
            s += QStringLiteral("<U+%1>").arg(uint(c.unicode()), 4, 16, QLatin1Char('0')).toUpper();
        else
            s += c;
    }
    return s;
}

} // namespace altyapi
