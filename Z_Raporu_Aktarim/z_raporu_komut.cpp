// Command line of the Z report voucher generator: `<program> <FIRMA>`.
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"

#include "Altyapi/motor_durdu.h"
#include "Altyapi/sistem.h"
#include "Banka_Aktarim/cerceve.h"

#include <QFileInfo>

namespace z_raporu_aktarim {

QString komut_veri_koku() {
    const QString ortam = qEnvironmentVariable("VELON_VERI_KOKU");
    if (!ortam.isEmpty() && QFileInfo(ortam).isDir()) return QFileInfo(ortam).absoluteFilePath();
    return altyapi::program_dizini();
}

int main(const QStringList& argumanlar, const altyapi::Cikti& cikti, const altyapi::Cikti& hata) {
    return firma_komutu(argumanlar, QStringLiteral("z_raporu_aktarim"),
                        QStringLiteral("  Havuzdaki (Fis_Raporu/z_raporu_kayitlari.json) ONAYLI Z kayıtlarından hasılat fişi üretir. "
                                       "Kayıtlar arayüzün Z RAPORU sekmesinden (fotoğraf + onay) girilir."),
                        hata, [&](const QString& firma) { rapor(firma, uret(firma), cikti); });
}

int firma_komutu(const QStringList& argumanlar, const QString& varsayilan_ad, const QString& aciklama,
                 const altyapi::Cikti& hata, const std::function<void(const QString& firma)>& calistir) {
    const QString komut = argumanlar.isEmpty() ? varsayilan_ad : QFileInfo(argumanlar.first()).fileName();
    if (argumanlar.size() != 2 || argumanlar.at(1).trimmed().isEmpty()) {
        hata(QStringLiteral("Kullanım: ") + komut + QStringLiteral(" <FIRMA>"));
        hata(aciklama);
        return 2;
    }
    banka_aktarim::KOK_ayarla(komut_veri_koku());
    const QString firma = argumanlar.at(1);
    try {
        calistir(firma);
        return 0;
    } catch (const altyapi::MotorDurdu& d) {
        hata(d.cumle());
        return 1;
    } catch (const std::exception& e) {
        hata(QString::fromUtf8(e.what()));
        return 1;
    }
}

} // namespace z_raporu_aktarim
