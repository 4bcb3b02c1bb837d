#include "Cekirdek/velon/velon_sifre.h"

#include "Altyapi/muhurlu_dosya.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

namespace cekirdek::velon_sifre {

namespace {

// The prefix of the private folders this module makes, so that only those are ever removed.
const QString KLASOR_ONEKI = QStringLiteral("kalemto_velon_sifre_");

} // namespace

QString sonuc_yolu(const QString& onek) {
    // A temporary folder is made with the owner's permissions alone (0700 here).
    QTemporaryDir dizin(QDir(QDir::tempPath()).filePath(KLASOR_ONEKI + QStringLiteral("XXXXXX")));
    if (!dizin.isValid()) return {};
    dizin.setAutoRemove(false);
    QFile::setPermissions(dizin.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString rastgele = QUuid::createUuid().toString(QUuid::Id128).left(16);
    return QDir(dizin.path()).filePath(onek + rastgele + QStringLiteral(".json"));
}

altyapi::Json sonuc_oku(const QString& yol) {
    if (yol.isEmpty()) return altyapi::Json::object();
    // One read: the file (and its folder, once empty) goes whatever the reading gives.
    const std::optional<QByteArray> b = altyapi::sonuc_ac_sil(yol);
    const QFileInfo klasor(QFileInfo(yol).absolutePath());
    if (klasor.isDir() && klasor.fileName().startsWith(KLASOR_ONEKI) &&
        QFileInfo(klasor.absolutePath()).absoluteFilePath() == QFileInfo(QDir::tempPath()).absoluteFilePath())
        QDir(klasor.absoluteFilePath()).removeRecursively();
    if (!b) return altyapi::Json::object();
    const std::optional<altyapi::Json> j = altyapi::json_coz(*b);
    return j && j->is_object() ? *j : altyapi::Json::object();
}

} // namespace cekirdek::velon_sifre
