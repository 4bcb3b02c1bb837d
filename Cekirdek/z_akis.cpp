/*
 * Builds the paths of two rule files inside a company folder's rule subfolder. The record and
 * history functions return empty lists here, and the cache drop returns 0.
 */
#include "Cekirdek/z_akis.h"

#include "Cekirdek/firma.h"

#include <QDir>

namespace cekirdek::z_akis {

QString isletme_z_kural_yolu(const QString& dizin) {
    return QDir(dizin).filePath(fis_ortak::ALT_KURAL + u'/' + ISLETME_Z_KURAL_ADI);
}

QString serbest_kural_yolu(const QString& dizin) {
    return QDir(dizin).filePath(fis_ortak::ALT_KURAL + u'/' + SERBEST_KURAL_ADI);
}

QList<Json> aktif_kayitlar(const QString& firma) {
    (void)firma::firma_dizini(firma);
    return {};
}

QList<Json> gecmis_listesi(const QString& firma) {
    (void)firma::firma_dizini(firma);
    return {};
}

int onbellek_dus(const QString&) { return 0; }

} // namespace cekirdek::z_akis
