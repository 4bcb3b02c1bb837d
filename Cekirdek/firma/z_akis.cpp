#include "Cekirdek/firma/z_akis.h"

#include "Cekirdek/firma/firma.h"

#include <QDir>

namespace cekirdek::z_akis {

QString isletme_z_kural_yolu(const QString& dizin) {
    return QDir(dizin).filePath(fis_ortak::ALT_KURAL + u'/' + ISLETME_Z_KURAL_ADI);
}

QString serbest_kural_yolu(const QString& dizin) {
    return QDir(dizin).filePath(fis_ortak::ALT_KURAL + u'/' + SERBEST_KURAL_ADI);
}

bool aktif_mi(const Json& kayit) {
    const Json& r = fis_ortak::_al(kayit, "rapor_id");
    return r.is_null() || fis_ortak::_metin(r).trimmed().isEmpty();
}

QList<Json> aktif_kayitlar(const QString& firma) {
    const QString dizin = firma::firma_dizini(firma);
    QList<Json> aktifler;
    for (const Json& k : z_raporu_aktarim::kayitlari_oku(dizin))
        if (aktif_mi(k)) aktifler.append(k);
    return aktifler;
}

QList<Json> gecmis_listesi(const QString& firma) {
    (void)firma::firma_dizini(firma);
    return {};
}

QString z_kural_yolu(const QString& firma) { return z_raporu_aktarim::kural_yolu_bul(firma::firma_dizini(firma)); }

int onbellek_dus(const QString&) { return 0; }

} // namespace cekirdek::z_akis
