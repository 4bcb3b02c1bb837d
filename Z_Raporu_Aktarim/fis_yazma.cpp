// Writing the voucher lines of the Z report and free voucher generators into the import
// workbook through the bank engine's voucher writer (template copy, temporary file beside
// the output, one-step replace).
#include "Z_Raporu_Aktarim/fis_ortak.h"

#include "Fis_Ortak/fis_yazici.h"

namespace z_raporu_aktarim {

void fis_dosyasi_yaz(const QString& yol, const std::vector<FisSatiri>& satirlar, const QString& belge_turu) {
    QList<fis_ortak::FisSatiri> satirlar_;
    satirlar_.reserve(qsizetype(satirlar.size()));
    for (const FisSatiri& s : satirlar) {
        fis_ortak::FisSatiri b;
        b.fis_no = s.fis_no;
        b.fis_tarihi = s.fis_tarihi;
        b.fis_aciklama = s.fis_aciklama;
        b.hesap_kodu = s.kod;
        b.evrak_no = s.evrak_no;
        b.evrak_tarihi = s.evrak_tarihi;
        b.detay_aciklama = s.detay;
        b.borc = s.borc;
        b.alacak = s.alacak;
        b.belge_turu = belge_turu;
        satirlar_.append(b);
    }
    // An unbalanced voucher is written and flagged by the run report, never refused here.
    fis_ortak::FisYazmaAyari ayar;
    ayar.evrak_dengesi = false;
    fis_ortak::fis_yaz(yol, satirlar_, ayar);
}

} // namespace z_raporu_aktarim
