#include "Cekirdek/beyanname/gib_sorgu.h"

#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>

namespace cekirdek::gib_sorgu {

QString dosya_yolu(const QString& kok) { return QDir(beyanname_takip::ofis_dizini(kok)).filePath(DOSYA_ADI); }

Json oku(const QString& yol) {
    sema::Okuma o = sema::dosya_oku(yol);
    if (o.durum == sema::Durum::yok) o.veri = Json::object();
    else if (o.durum != sema::Durum::tamam || !o.veri.is_object())
        throw DegerHatasi(QStringLiteral("GİB sorgu kayıtları okunamadı: %1").arg(QDir::toNativeSeparators(yol)));
    Json veri = std::move(o.veri);
    if (!veri.contains("firmalar") || !veri["firmalar"].is_object()) veri["firmalar"] = Json::object();
    return veri;
}

TebligatOzeti tebligat_ozeti(const Json& kayit) {
    TebligatOzeti o;
    const Json& t = fis_ortak::json_al(kayit, "tebligat");
    if (!t.is_object()) return o;
    o.var = true;
    o.zaman = fis_ortak::json_metin(fis_ortak::json_al(t, "zaman"));
    const Json& liste = fis_ortak::json_al(t, "liste");
    if (liste.is_array()) {
        o.toplam = int(liste.size());
        for (const Json& e : liste)
            if (fis_ortak::json_metin(fis_ortak::json_al(e, "okuma")).trimmed().isEmpty()) ++o.okunmamis;
    }
    const Json& yeni = fis_ortak::json_al(t, "yeni");
    if (yeni.is_array()) o.yeni = int(yeni.size());
    return o;
}

} // namespace cekirdek::gib_sorgu
