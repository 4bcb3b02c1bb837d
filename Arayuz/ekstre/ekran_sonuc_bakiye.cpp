// The balance band of the result panel: the shown account, the months chosen for the check,
// the check run with an opening balance from Velon or typed by the user, and its failure.
#include "Arayuz/ekstre/ekran_sonuc.h"

#include "Cekirdek/hizmet/hata_metni.h"

namespace arayuz::ekran_sonuc {

namespace bk = cekirdek::bakiye_kontrolu;

std::optional<std::pair<QString, QString>> EkranSonuc::_bakiye_hesap() const {
    if (!sonuc || sonuc->firma.isEmpty()) return std::nullopt;
    return std::make_pair(sonuc->firma, _ekstre_kural_yolu());
}

void EkranSonuc::bakiye_velon_bitti(const QString& metin) {
    if (metin.isEmpty()) return;
    bakiye_hatasi = metin;
    bakiye_elle_acik = true;
    _bakiye_tazele();
}

std::optional<bk::Sonuc> EkranSonuc::bakiye_kontrol_et(double acilis, const QString& kaynak, std::optional<double> donem_net) {
    const auto hesap = _bakiye_hesap();
    if (!hesap) {
        bakiye_velon_bitti(QStringLiteral("Bakiye kontrolü için önce bir hesabın sonucunu açın."));
        return std::nullopt;
    }
    try {
        bk::Sonuc s = bk::kontrol(hesap->first, hesap->second, bk::AcilisGirdisi(acilis), kaynak, donem_net, {},
                                  _bakiye_aylar.first, _bakiye_aylar.second);
        bakiye_hatasi.clear();
        bakiye_elle_acik = false;
        bakiye_sonucu = s;
        _bakiye_goster(s);
        return s;
    } catch (...) {
        bakiye_velon_bitti(cekirdek::hata_metni::kullanici_cumlesi());
        return std::nullopt;
    }
}

void EkranSonuc::_bakiye_goster(const bk::Sonuc& s) {
    bakiye_sonucu = s;
    ++bakiye_cizim;
    _bakiye_tazele();
}

} // namespace arayuz::ekran_sonuc
