#include "Altyapi/muhurlu_dosya.h"

#include "Altyapi/atomik_dosya.h"

#include <QFile>

namespace altyapi {

bool muhurlu_yaz(const QString& yol, const QByteArray& acik, QString* hata) {
    const std::optional<QByteArray> m = muhurle(acik, hata);
    if (!m) return false;
    const YazmaSonucu s = atomik_yaz(yol, *m);
    if (!s) {
        if (hata) *hata = s.hata;
        return false;
    }
    QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

std::optional<QByteArray> muhurlu_oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return muhru_ac(f.readAll());
}

} // namespace altyapi
