// Command line of the Z report voucher generator: `<program> <FIRMA>`.
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"

#include "Fis_Ortak/komut.h"

#include <QFileInfo>

namespace z_raporu_aktarim {

QString komut_veri_koku() { return fis_ortak::komut_veri_koku_bul(); }

int main(const QStringList& argumanlar, const altyapi::Cikti& cikti, const altyapi::Cikti& hata) {
    return firma_komutu(argumanlar, QStringLiteral("z_raporu_aktarim"),
                        QStringLiteral("  Havuzdaki (Fis_Raporu/z_raporu_kayitlari.json) ONAYLI Z kayıtlarından hasılat fişi üretir. "
                                       "Kayıtlar arayüzün Z RAPORU sekmesinden (fotoğraf + onay) girilir."),
                        hata, [&](const QString& firma) { rapor(firma, uret(firma), cikti); });
}

int firma_komutu(const QStringList& argumanlar, const QString& varsayilan_ad, const QString& aciklama,
                 const altyapi::Cikti& hata, const std::function<void(const QString& firma)>& calistir) {
    const QString komut = argumanlar.isEmpty() ? varsayilan_ad : QFileInfo(argumanlar.first()).fileName();
    if (argumanlar.size() != 2 || argumanlar.at(1).trimmed().isEmpty() || argumanlar.at(1).startsWith(u'-')) {
        hata(QStringLiteral("Kullanım: ") + komut + QStringLiteral(" <FIRMA>"));
        hata(aciklama);
        return fis_ortak::CIKIS_KULLANIM;
    }
    const QString firma = argumanlar.at(1);
    return fis_ortak::firma_komutu_calistir(
        firma, fis_ortak::FirmaIsi::Yazar,
        [&](const QString&) {
            calistir(firma);
            return fis_ortak::CIKIS_TAMAM;
        },
        hata);
}

} // namespace z_raporu_aktarim
