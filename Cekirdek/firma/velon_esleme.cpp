#include "Cekirdek/firma/velon_esleme.h"

#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>

namespace cekirdek::velon_gonder {

using altyapi::Json;

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.velon_gonder")); }

// A top-level value as trimmed text; empty when absent or null.
QString alan(const Json& veri, const char* anahtar) {
    return fis_ortak::json_metin(fis_ortak::json_al(veri, anahtar)).trimmed();
}

// A program name is a text or a number written as one; anything else is no name.
QString ad_metni(const Json& deger) {
    if (deger.is_string() || deger.is_number()) return fis_ortak::json_metin(deger).trimmed();
    return {};
}

} // namespace

QString Esleme::program(const QString& kod) const {
    for (const auto& [k, ad] : programlar)
        if (k == kod) return ad;
    return {};
}

bool Esleme::bos() const {
    return musteri_adi.isEmpty() && vergi_no.isEmpty() && programlar.isEmpty() && sirket_id.isEmpty() &&
           sirket_adi.isEmpty() && kimlik_zamani.isEmpty();
}

QString _yol(const QString& firma_dizini) {
    return QDir(firma_dizini).filePath(fis_ortak::ALT_KURAL + u'/' + DOSYA_ADI);
}

Esleme esleme_oku(const QString& firma_dizini) {
    Esleme e;
    try {
        const Json veri = sema::oku(_yol(firma_dizini), SEMA);
        if (!veri.is_object()) return e;

        if (const Json& p = fis_ortak::json_al(veri, "programlar"); p.is_object()) {
            for (auto it = p.begin(); it != p.end(); ++it) {
                const QString kod = altyapi::qs(it.key());
                const QString ad = ad_metni(it.value());
                if (kod.isEmpty() || ad.isEmpty()) continue;
                bool var = false;
                for (auto& [k, a] : e.programlar)
                    if (k == kod) { a = ad; var = true; }
                if (!var) e.programlar.append({kod, ad});
            }
        }
        // Files written before program names existed hold only the Velon name.
        const QString eski_ad = alan(veri, "musteri_adi");
        if (!eski_ad.isEmpty() && e.program(VELON).isEmpty()) e.programlar.append({VELON, eski_ad});

        e.musteri_adi = e.program(VELON);
        e.vergi_no = alan(veri, "vergi_no");
        e.sirket_id = alan(veri, "velon_sirket_id");
        e.sirket_adi = alan(veri, "velon_sirket_adi");
        e.kimlik_zamani = alan(veri, "velon_kimlik_zamani");
    } catch (const std::exception& ex) {
        log_().warning(QStringLiteral("Velon eşlemesi okunamadı (%1): %2")
                           .arg(gunluk::yol_maskele(_yol(firma_dizini)), QString::fromUtf8(ex.what())));
        return {};
    }
    return e;
}

} // namespace cekirdek::velon_gonder
