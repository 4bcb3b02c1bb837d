/*
 * Turns the sheet rows of a voucher import workbook into FisKitabiSatiri records. Both ways in, a
 * sheet already loaded (fis_satirlari) and a file read row by row (fis_kitabi_tara), build their
 * rows through satir_al, so they leave out the same header and blank rows. fis_kitabi_oku is the
 * second way with a list as its receiver.
 */
#include "Fis_Ortak/fis_okuyucu.h"

#include "Altyapi/para.h"
#include "Altyapi/xlsx_okuyucu.h"

#include <algorithm>
#include <optional>

namespace fis_ortak {

namespace {

// The row at index `i` (row i + 1 of the sheet), or nothing when none of the 14 columns holds a value.
std::optional<FisKitabiSatiri> satir_al(const altyapi::XlsxSatiri& r, int i) {
    const auto c = [&](int sutun) -> const altyapi::HucreDegeri& { return r[size_t(sutun)]; };
    bool bos = true;
    // Stops at the first filled cell; a row with values only past column N counts as blank.
    for (int sutun = 0; sutun < FIS_SUTUN_SAYISI && bos; ++sutun) bos = c(sutun).bos_mu();
    if (bos) return std::nullopt;
    FisKitabiSatiri s;
    s.satir = i + 1;
    s.hucre_sayisi = int(r.size());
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
    return s;
}

} // namespace

QList<FisKitabiSatiri> fis_satirlari(const altyapi::XlsxSayfa& sayfa) {
    QList<FisKitabiSatiri> satirlar;
    // A sheet without rows would ask for -1 places, hence the floor of 0.
    satirlar.reserve(std::max(0, sayfa.satir_sayisi() - 1));
    for (int i = 1; i < sayfa.satir_sayisi(); ++i)
        if (std::optional<FisKitabiSatiri> s = satir_al(sayfa.satirlar[size_t(i)], i)) satirlar.push_back(std::move(*s));
    return satirlar;
}

altyapi::Sonuc<QList<FisKitabiSatiri>> fis_kitabi_oku(const QString& yol, FisSayfasi secim) {
    QList<FisKitabiSatiri> satirlar;
    const auto n = fis_kitabi_tara(
        yol, secim, [&](FisKitabiSatiri&& s) { satirlar.push_back(std::move(s)); }, [&](qsizetype ipucu) {
            // A second start repeats rows already gathered; without the clear they would stand
            // twice in the list.
            satirlar.clear();
            satirlar.reserve(ipucu);
        });
    if (!n) return n.hata();
    return satirlar;
}

altyapi::Sonuc<qsizetype> fis_kitabi_tara(const QString& yol, FisSayfasi secim,
                                         const std::function<void(FisKitabiSatiri&&)>& al,
                                         const std::function<void(qsizetype)>& bastan) {
    auto kitap = altyapi::XlsxKitap::ac(yol);
    if (!kitap) return kitap.hata();
    qsizetype n = 0;
    const altyapi::Durum d = kitap->sayfa_tara(
        secim == FisSayfasi::Etkin ? kitap->etkin_sayfa() : 0,
        [&](int i, altyapi::XlsxSatiri&& r) {
            if (i < 1) return;  // the header row
            if (std::optional<FisKitabiSatiri> s = satir_al(r, i)) {
                ++n;
                al(std::move(*s));
            }
        },
        [&](qsizetype ipucu) {
            // The count restarts with the rows, so the result matches what `al` got since the last
            // start.
            n = 0;
            if (bastan) bastan(ipucu);
        });
    // Rows may have reached `al` before the error; the receiver must drop them, as fis_kitabi_oku
    // does by returning only the error.
    if (!d) return d.hata();
    return n;
}

double tutar_degeri(const altyapi::HucreDegeri& h) {
    if (h.sayi_mi()) return h.sayi();
    if (h.metin_mi()) return altyapi::tutar_oku(h.metin(), altyapi::TutarYazimi::Duz).value_or(0.0);
    return 0;
}

} // namespace fis_ortak
