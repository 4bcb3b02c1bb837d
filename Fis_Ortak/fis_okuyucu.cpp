#include "Fis_Ortak/fis_okuyucu.h"

#include "Altyapi/para.h"
#include "Altyapi/xlsx_okuyucu.h"

namespace fis_ortak {

QList<FisKitabiSatiri> fis_satirlari(const altyapi::XlsxSayfa& sayfa) {
    QList<FisKitabiSatiri> satirlar;
    for (int i = 1; i < sayfa.satir_sayisi(); ++i) {
        const auto c = [&](int sutun) -> const altyapi::HucreDegeri& { return sayfa.hucre(i, sutun); };
        bool bos = true;
        for (int sutun = 0; sutun < FIS_SUTUN_SAYISI && bos; ++sutun) bos = c(sutun).bos_mu();
        if (bos) continue;
        FisKitabiSatiri s;
        s.satir = i + 1;
        s.hucre_sayisi = int(sayfa.satirlar[size_t(i)].size());
        s.fis_no = c(0);
        s.fis_tarihi = c(1);
        s.fis_aciklama = c(2);
        s.hesap_kodu = c(3);
        s.evrak_no = c(4);
        s.evrak_tarihi = c(5);
        s.detay_aciklama = c(6);
        s.borc = c(7);
        s.alacak = c(8);
        s.miktar = c(9);
        s.belge_turu = c(10);
        s.para_birimi = c(11);
        s.kur = c(12);
        s.doviz_tutar = c(13);
        satirlar << s;
    }
    return satirlar;
}

altyapi::Sonuc<QList<FisKitabiSatiri>> fis_kitabi_oku(const QString& yol, FisSayfasi secim) {
    auto kitap = altyapi::XlsxKitap::ac(yol);
    if (!kitap) return kitap.hata();
    auto sayfa = secim == FisSayfasi::Etkin ? kitap->etkin() : kitap->sayfa(0);
    if (!sayfa) return sayfa.hata();
    return fis_satirlari(*sayfa);
}

double tutar_degeri(const altyapi::HucreDegeri& h) {
    if (h.sayi_mi()) return h.sayi();
    if (h.metin_mi()) return altyapi::tutar_oku(h.metin(), altyapi::TutarYazimi::Duz).value_or(0.0);
    return 0;
}

} // namespace fis_ortak
