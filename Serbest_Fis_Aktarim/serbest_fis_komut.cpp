// Command line of the free voucher generator: `<program> <FIRMA>`.
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"

#include "Altyapi/motor_durdu.h"
#include "Altyapi/sistem.h"
#include "Banka_Aktarim/cerceve.h"

#include <QFileInfo>

namespace serbest_fis_aktarim {

int main(const QStringList& argumanlar, const altyapi::Cikti& cikti, const altyapi::Cikti& hata) {
    const QString komut = argumanlar.isEmpty() ? QStringLiteral("serbest_fis_aktarim") : QFileInfo(argumanlar.first()).fileName();
    if (argumanlar.size() != 2 || argumanlar.at(1).trimmed().isEmpty()) {
        hata(QStringLiteral("Kullanım: ") + komut + QStringLiteral(" <FIRMA>"));
        hata(QStringLiteral("  Havuzdaki (Fis_Raporu/serbest_fis_kayitlari.json) ONAYLI kayıtlardan Velon fişi üretir. "
                            "Kayıtlar arayüzün SERBEST FİŞ sekmesinden (belge + diyalog + onay) girilir."));
        return 2;
    }
    banka_aktarim::KOK_ayarla(z_raporu_aktarim::komut_veri_koku());
    const QString firma = argumanlar.at(1);
    try {
        const SerbestUretSonucu u = uret(firma);
        rapor(firma, u, cikti);
        return 0;
    } catch (const altyapi::MotorDurdu& d) {
        hata(d.cumle());
        return 1;
    } catch (const std::exception& e) {
        hata(QString::fromUtf8(e.what()));
        return 1;
    }
}

} // namespace serbest_fis_aktarim
