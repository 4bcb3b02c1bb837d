// Command line of the free voucher generator: `<program> <FIRMA>`.
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"

#include "Fis_Ortak/komut.h"

namespace serbest_fis_aktarim {

// The callback given to firma_komutu generates for the company first and then reports to cikti;
// usage and argument errors go to hata. The warning count that rapor returns is not passed on as
// an exit code.
int main(const QStringList& argumanlar, const altyapi::Cikti& cikti, const altyapi::Cikti& hata) {
    return fis_ortak::firma_komutu(
        argumanlar, QStringLiteral("serbest_fis_aktarim"),
        QStringLiteral("  Havuzdaki (Fis_Raporu/serbest_fis_kayitlari.json) ONAYLI kayıtlardan Velon fişi üretir. "
                       "Kayıtlar arayüzün SERBEST FİŞ sekmesinden (belge + diyalog + onay) girilir."),
        hata, [&](const QString& firma) { rapor(firma, uret(firma), cikti); });
}

} // namespace serbest_fis_aktarim
