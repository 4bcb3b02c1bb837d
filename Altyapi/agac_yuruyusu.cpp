/*
 * Walks folders and judges write paths by asking what each entry on the way is itself, before any
 * link is followed. Paths are first made absolute and clean as text, then rebuilt from a root one
 * part at a time, with the kind of each step looked up on disk. The listing runs only after that
 * check finds no link on the way. The write guard makes a similar descent from the company folder,
 * but lets a link pass when its resolved target stays inside. No state is kept between calls, so
 * an answer holds only for the moment of the look-up.
 */
#include "Altyapi/agac_yuruyusu.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace altyapi {

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity HARF = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity HARF = Qt::CaseSensitive;
#endif

// Works on the text and leaves links unresolved; a canonical path would hide the very links the
// callers look for.
QString temiz(const QString& yol) { return QDir::cleanPath(QFileInfo(yol).absoluteFilePath()); }

// QFileInfo answers isDir and isFile for a link's target; the link itself is asked first.
std::optional<GirdiTuru> tur(const QFileInfo& fi) {
    // A dangling link fails exists(), so asking that first would report it as missing.
    if (fi.isSymbolicLink() || fi.isJunction()) return GirdiTuru::Baglanti;
    if (!fi.exists()) return std::nullopt;
    if (fi.isDir()) return GirdiTuru::Klasor;
    if (fi.isFile()) return GirdiTuru::Dosya;
    return GirdiTuru::Ozel;
}

QString alt(const QString& klasor, const QString& ad) {
    return klasor.endsWith(u'/') ? QString(klasor + ad) : QString(klasor + u'/' + ad);
}

} // namespace

std::optional<GirdiTuru> girdi_turu(const QString& yol) {
    if (yol.isEmpty()) return std::nullopt;
    return tur(QFileInfo(yol));
}

QString disari_uzanan(const QString& kok, const QString& yol) {
    const QString k = temiz(kok);
    const QString y = temiz(yol);
    if (y.compare(k, HARF) == 0) return {};
    // The character after the root must be a separator: with root "/a/b", "/a/bc" shares the
    // prefix but lies outside. Equality was handled above, so y is longer than k here.
    const bool icinde = y.startsWith(k, HARF) && (k.endsWith(u'/') || y.at(k.size()) == u'/');
    if (!icinde) return y;
    // The root and every folder below it down to the path's own folder.
    const QStringList parcalar = y.mid(k.size()).split(u'/', Qt::SkipEmptyParts);
    QString adim = k;
    for (qsizetype i = 0;; ++i) {
        const std::optional<GirdiTuru> t = girdi_turu(adim);
        if (t == GirdiTuru::Baglanti) return adim;
        if (t != GirdiTuru::Klasor) return {};  // nothing can lie below a missing folder or a file
        // The last part is never appended: for "/k/a/b" under "/k" the loop asks "/k" and "/k/a",
        // then stops.
        if (i + 1 >= parcalar.size()) return {};
        adim = alt(adim, parcalar[i]);
    }
}

Yuruyus bagsiz_yuru(const QString& kok, const QString& klasor, bool derin) {
    Yuruyus s;
    const QString k = temiz(klasor);
    s.disari = disari_uzanan(kok, k);
    if (!s.disari.isEmpty()) return s;
    // The check above leaves out its end point, and everything when both paths are equal, so the
    // folder itself is asked here.
    const std::optional<GirdiTuru> t = girdi_turu(k);
    if (t == GirdiTuru::Baglanti) {
        s.disari = k;
        return s;
    }
    if (t != GirdiTuru::Klasor) return s;
    QStringList bekleyen{k};
    while (!bekleyen.isEmpty()) {
        const QString d = bekleyen.takeFirst();
        const QFileInfoList l =
            QDir(d).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& fi : l) {
            const std::optional<GirdiTuru> g = tur(fi);
            if (!g) continue;  // gone meanwhile
            const QString yol = alt(d, fi.fileName());
            s.girdiler.append({yol, *g});
            if (derin && *g == GirdiTuru::Klasor) bekleyen << yol;
        }
    }
    // A folder's path is a prefix of its contents' paths and so sorts before them.
    std::sort(s.girdiler.begin(), s.girdiler.end(),
              [](const YuruyusGirdisi& a, const YuruyusGirdisi& b) { return a.yol < b.yol; });
    return s;
}

QString firma_klasoru(const QString& yol) {
    if (yol.isEmpty()) return {};
    const QStringList p = temiz(yol).split(u'/');
    // Starting three from the end leaves room for a company name and something below it:
    // "/v/Firmalar/ABC/x.md" gives "/v/Firmalar/ABC", while "/v/Firmalar/ABC" alone gives nothing.
    for (qsizetype i = p.size() - 3; i >= 0; --i)
        if (p[i] == QLatin1String("Firmalar") && !p[i + 1].isEmpty()) return p.mid(0, i + 2).join(u'/');
    return {};
}

QString firmadaki_yol(const QString& yol) {
    const QString y = temiz(yol);
    if (const QString kok = firma_klasoru(y); !kok.isEmpty() && y.size() > kok.size() + 1) return y.mid(kok.size() + 1);
    const QFileInfo fi(y);
    return fi.dir().dirName() + u'/' + fi.fileName();
}

QString yazim_baglantisi(const QString& yol, bool klasor_dahil) {
    // The made-up last part lets the company folder itself count as a folder to write into.
    const QString kok = firma_klasoru(klasor_dahil ? QString(temiz(yol) + QStringLiteral("/_")) : yol);
    if (kok.isEmpty()) return {};
    const std::optional<GirdiTuru> t = girdi_turu(kok);
    if (t == GirdiTuru::Baglanti) return kok;
    if (t != GirdiTuru::Klasor) return {};
    // Link targets are compared in resolved form, so the root must be resolved too, in case a link
    // lies above it.
    const QString gercek_kok = QFileInfo(kok).canonicalFilePath();
    const QString y = temiz(yol);
    const QStringList parcalar = y.mid(kok.size()).split(u'/', Qt::SkipEmptyParts);
    const qsizetype son = klasor_dahil ? parcalar.size() : parcalar.size() - 1;
    QString adim = kok;
    for (qsizetype i = 0; i < son; ++i) {
        adim = alt(adim, parcalar[i]);
        const std::optional<GirdiTuru> g = girdi_turu(adim);
        if (g == GirdiTuru::Baglanti) {
            // A link that stays inside the company folder keeps the write there.
            const QString hedef = QFileInfo(adim).canonicalFilePath();
            // A dangling link resolves to an empty path and so counts as leading out.
            const bool icinde = !hedef.isEmpty() && QFileInfo(hedef).isDir() &&
                                (hedef.compare(gercek_kok, HARF) == 0 ||
                                 hedef.startsWith(gercek_kok + u'/', HARF));
            if (!icinde) return adim;
        } else if (g != GirdiTuru::Klasor) {
            return {};  // nothing can lie below a missing folder or a file
        }
    }
    return {};
}

QString baglanti_nedeni(const QString& baglanti) {
    return QStringLiteral("“%1” klasörü firma klasörünün dışına uzanan bir bağlantı; bağlantının gösterdiği yere bir "
                          "şey yazılmasın diye hiçbir şey yazılmadı. Bağlantının yerine gerçek klasörü koyup yeniden "
                          "deneyin.")
        .arg(QFileInfo(baglanti).fileName());
}

} // namespace altyapi
