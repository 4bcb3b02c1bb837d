#pragma once
// Whole-file reads and writes of the tests.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace test_destek {

// The bytes of the file, empty when it cannot be read.
inline QByteArray dosya_oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the file anew (its folders made first); false when it cannot be opened.
inline bool dosya_yaz(const QString& yol, const QByteArray& icerik) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    f.write(icerik);
    return true;
}

} // namespace test_destek
