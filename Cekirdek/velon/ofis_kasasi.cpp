#include "Cekirdek/velon/ofis_kasasi.h"

#include "Altyapi/json_yazici.h"
#include "Cekirdek/hizmet/gunluk.h"

#include <QStringList>

namespace cekirdek::musteri_sifre {

namespace {

gunluk::Gunlukcu gunluk_() { return gunluk::gunlukcu(QStringLiteral("musteri_sifre")); }

// The kind of a vault failure for the log (never a value).
QString hata_turu(const kasa::KasaSonucu& s) {
    return s.ayrinti.isEmpty() ? QStringLiteral("KasaHatasi") : s.ayrinti;
}

} // namespace

std::shared_ptr<kasa::Kasa> _kasa() {
    try {
        return kimlik::_kasa_bileseni();
    } catch (const kimlik::KimlikHatasi& e) {
        throw SifreHatasi(e.cumle());
    }
}

void _yaz(const std::shared_ptr<kasa::Kasa>& k, const QString& hesap, const QString& deger, const QString& ne) {
    const kasa::KasaSonucu s = k->yaz(hesap, deger);
    if (s.tamam()) return;
    if (s.durum == kasa::KasaDurumu::Erisilemez) throw SifreHatasi(kimlik::kasa_eksik_cumlesi());
    gunluk_().warning(QStringLiteral("kasa yazma hatası: %1").arg(hata_turu(s)));
    throw SifreHatasi(QStringLiteral("Şifre Windows kasasına yazılamadı (%1). Metin çok uzun olabilir ya da kasa "
                                     "kilitli; kısaltıp yeniden deneyin.")
                          .arg(ne));
}

void _okuma_hatasi(const kasa::KasaSonucu& s) {
    if (s.durum == kasa::KasaDurumu::Erisilemez) throw SifreHatasi(kimlik::kasa_eksik_cumlesi());
    // A vault that answers with a failure (locked, refused) is told apart from an absent
    // entry, so that nobody takes a stored secret for a missing one.
    gunluk_().warning(QStringLiteral("kasa okuma hatası: %1").arg(hata_turu(s)));
    throw SifreHatasi(QStringLiteral("Windows kimlik kasası şu an okunamadı — kasa kilitli olabilir. Bilgisayarı "
                                     "yeniden başlatıp tekrar deneyin."));
}

void _sil_hesap(const QString& hesap) {
    try {
        if (auto k = kasa::kasa()) k->sil(hesap);
    } catch (...) {
    }
}

QString _girdi_metni(const QList<std::pair<QString, QString>>& alanlar) {
    QStringList parcalar;
    for (const auto& [anahtar, deger] : alanlar)
        parcalar << altyapi::qs(altyapi::Json(altyapi::ss(anahtar)).dump()) + QStringLiteral(": ") +
                        altyapi::qs(altyapi::Json(altyapi::ss(deger)).dump());
    return QLatin1Char('{') + parcalar.join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace cekirdek::musteri_sifre
