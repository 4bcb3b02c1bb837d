#include "Cekirdek/belge/isletme_z.h"

#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/sema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cekirdek::isletme_z {

namespace {

QString metin(const sema::Json& j, const char* anahtar) {
    if (!j.is_object() || !j.contains(anahtar) || !j[anahtar].is_string()) return {};
    return QString::fromStdString(j[anahtar].get<std::string>()).trimmed();
}

} // namespace

Tanim tanim_oku(const QString& firma) {
    try {
        const sema::Okuma o = sema::dosya_oku(z_akis::isletme_z_kural_yolu(firma::firma_dizini(firma)));
        if (o.durum != sema::Durum::tamam) return {};
        return {metin(o.veri, "kayit_alt_turu"), metin(o.veri, "faaliyet_kodu")};
    } catch (...) {
        return {};
    }
}

HizliFisSonucu kayitli_ozet(const QString& firma) {
    HizliFisSonucu S;
    try {
        const QString on_ek = firma + u'_' + z_akis::HIZLI_FIS_TABANI + u'_';
        const QDir rapor(firma::firma_dizini(firma) + QStringLiteral("/Fis_Raporu"));
        QFileInfo en_yeni;
        for (const QFileInfo& f : rapor.entryInfoList({on_ek + QStringLiteral("*.csv")}, QDir::Files)) {
            if (!f.fileName().startsWith(on_ek)) continue;  // the name filter ignores case
            if (!en_yeni.exists() || f.lastModified() > en_yeni.lastModified() ||
                (f.lastModified() == en_yeni.lastModified() && f.fileName() > en_yeni.fileName()))
                en_yeni = f;
        }
        if (!en_yeni.exists()) return {};
        QFile dosya(en_yeni.absoluteFilePath());
        if (!dosya.open(QIODevice::ReadOnly)) return {};
        int satir = 0;
        bool baslik = true;
        while (!dosya.atEnd()) {
            const QByteArray s = dosya.readLine().trimmed();
            if (baslik) {
                baslik = false;
                continue;
            }
            if (!s.isEmpty()) ++satir;
        }
        S.yol = en_yeni.absoluteFilePath();
        S.donem = en_yeni.completeBaseName().mid(on_ek.size());
        S.satir_sayisi = satir;
    } catch (...) {
        return {};
    }
    return S;
}

} // namespace cekirdek::isletme_z
