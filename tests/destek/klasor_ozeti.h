#pragma once
// A folder's contents by bytes, for tests that show a refused action changed nothing:
//
//   const auto once = klasor_ozeti(dizin);
//   ... the refused action ...
//   QCOMPARE(ozet_farki(once, klasor_ozeti(dizin)), QString());
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>

namespace test_destek {

// Every file and folder under `dizin` (hidden ones too) by its path relative to `dizin`, with
// the SHA-256 of a file's bytes; a folder ends in "/" and has none.
inline QMap<QString, QByteArray> klasor_ozeti(const QString& dizin) {
    QMap<QString, QByteArray> m;
    QDirIterator it(dizin, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        const QString goreli = QDir(dizin).relativeFilePath(yol);
        if (QFileInfo(yol).isDir()) {
            m.insert(goreli + u'/', {});
            continue;
        }
        QFile f(yol);
        m.insert(goreli, f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                                     : QByteArray("okunamadı"));
    }
    return m;
}

// What differs between two summaries, one line per path ("silindi: …", "değişti: …",
// "eklendi: …"); empty when they are equal.
inline QString ozet_farki(const QMap<QString, QByteArray>& once, const QMap<QString, QByteArray>& sonra) {
    QStringList l;
    for (auto it = once.begin(); it != once.end(); ++it) {
        if (!sonra.contains(it.key())) l << QStringLiteral("silindi: ") + it.key();
        else if (sonra.value(it.key()) != it.value()) l << QStringLiteral("değişti: ") + it.key();
    }
    for (auto it = sonra.begin(); it != sonra.end(); ++it)
        if (!once.contains(it.key())) l << QStringLiteral("eklendi: ") + it.key();
    return l.join(u'\n');
}

} // namespace test_destek
