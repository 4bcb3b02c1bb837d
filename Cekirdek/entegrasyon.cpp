#include "Cekirdek/entegrasyon.h"

#include "Cekirdek/ayarlar.h"
#include "Cekirdek/fatura_fis.h"
#include "Cekirdek/hatalar.h"
#include "Cekirdek/sema.h"

#include <QDir>

namespace cekirdek::entegrasyon {

QString havuz_yolu(const QString& kok) {
    const QString k = kok.isEmpty() ? ayarlar::veri_koku() : kok;
    return QDir(QDir(k).filePath(fatura_fis::OFIS_DIZINI)).filePath(DOSYA_ADI);
}

Json havuz_oku(const QString& yol) {
    // Read without the store's side effects: a damaged pool is reported, not copied away.
    sema::Okuma o = sema::dosya_oku(yol);
    if (o.durum == sema::Durum::yok) o.veri = Json::object();
    else if (o.durum != sema::Durum::tamam || !o.veri.is_object())
        throw DegerHatasi(QStringLiteral("Entegrasyon havuzu okunamadı: %1").arg(QDir::toNativeSeparators(yol)));
    Json havuz = std::move(o.veri);
    for (const char* anahtar : {"secim", "sonuc", "hatalar", "kosular", "adlar"})
        if (!havuz.contains(anahtar)) havuz[anahtar] = Json::object();
    return havuz;
}

QList<Json> bekleyen_isler(const Json&, const QSet<QString>&) { return {}; }

} // namespace cekirdek::entegrasyon
