#pragma once
// Links planted in a company folder, for the tests of the deletions, uploads and resets: a
// folder of the company moved out of the data root with a symbolic link left in its place,
// and a view of a tree that never follows a link, so that what lies behind one is compared
// on its own.
//
//   const QString dis = kok.yol("disari");
//   QVERIFY(test_destek::baglantiya_cevir(dizin, "Fis_Raporu", dis + "/Fis_Raporu"));
//   const auto once = test_destek::agac_ozeti(dis);
//   … the operation …
//   QCOMPARE(test_destek::agac_ozeti(dis), once);
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

namespace test_destek {

// Every entry below `klasor` by its relative path: a link as its target text, a folder as a
// mark, a file as the hash of its content, anything else as a mark of its own. Links are
// never followed.
inline QMap<QString, QByteArray> agac_ozeti(const QString& klasor) {
    QMap<QString, QByteArray> m;
    QDirIterator it(klasor, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString y = it.next();
        const QFileInfo fi(y);
        QByteArray ozet;
        if (fi.isSymLink()) {
            ozet = "bağlantı: " + fi.symLinkTarget().toUtf8();
        } else if (fi.isDir()) {
            ozet = "klasör";
        } else if (fi.isFile()) {
            QFile f(y);
            ozet = f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                                               : QByteArray("okunamadı");
        } else {
            ozet = "özel";
        }
        m.insert(QDir(klasor).relativeFilePath(y), ozet);
    }
    return m;
}

// Moves the file or folder `dizin/goreli` (a folder made first when missing) to `hedef` and
// leaves a symbolic link to it in its place. False when any step fails.
inline bool baglantiya_cevir(const QString& dizin, const QString& goreli, const QString& hedef) {
    const QString yer = QDir(dizin).filePath(goreli);
    if (!QFileInfo::exists(yer) && !QDir().mkpath(yer)) return false;
    if (!QDir().mkpath(QFileInfo(hedef).absolutePath())) return false;
    if (!QDir().rename(yer, hedef)) return false;
    return QFile::link(hedef, yer);
}

} // namespace test_destek
