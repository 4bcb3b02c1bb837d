// Command line of the Z report voucher generator: `<program> <FIRMA>`.
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"

#include "Fis_Ortak/komut.h"

namespace z_raporu_aktarim {

QString komut_veri_koku() { return fis_ortak::komut_veri_koku_bul(); }

// The lambda is the whole job for the firm that firma_komutu passes in: uret finishes before rapor
// prints, so a run that stops there shows no summary. The warning count is dropped and does not
// reach the exit status.
int main(const QStringList& argumanlar, const altyapi::Cikti& cikti, const altyapi::Cikti& hata) {
    return fis_ortak::firma_komutu(
        argumanlar, QStringLiteral("z_raporu_aktarim"),
        QStringLiteral("  Havuzdaki (Fis_Raporu/z_raporu_kayitlari.json) ONAYLI Z kayıtlarından hasılat fişi üretir. "
                       "Kayıtlar arayüzün Z RAPORU sekmesinden (fotoğraf + onay) girilir."),
        hata, [&](const QString& firma) { rapor(firma, uret(firma), cikti); });
}

} // namespace z_raporu_aktarim
