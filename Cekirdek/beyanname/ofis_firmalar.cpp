#include "Cekirdek/beyanname/ofis_firmalar.h"

#include "Cekirdek/firma/fatura_fis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/sema.h"

#include <QDir>

namespace cekirdek::ofis_firmalar {

QString yol(const QString& kok) {
    const QString k = kok.isEmpty() ? ayarlar::veri_koku() : kok;
    return QDir(QDir(k).filePath(fatura_fis::OFIS_DIZINI)).filePath(DOSYA_ADI);
}

QSet<QString> gizliler(const QString& modul, const QString& kok) {
    QSet<QString> l;
    const sema::Okuma o = sema::dosya_oku(yol(kok));
    if (o.durum != sema::Durum::tamam || !o.veri.is_object()) return l;
    const auto g = o.veri.find("gizli");
    if (g == o.veri.end() || !g->is_object()) return l;
    const std::string m = modul.toStdString();
    for (auto it = g->begin(); it != g->end(); ++it)
        if (it.value().is_object() && it.value().contains(m)) {
            const QString anahtar = QString::fromStdString(it.key()).trimmed();
            if (!anahtar.isEmpty()) l.insert(anahtar);
        }
    return l;
}

} // namespace cekirdek::ofis_firmalar
