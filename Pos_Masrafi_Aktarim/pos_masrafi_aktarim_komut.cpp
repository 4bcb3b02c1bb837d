// Command line of the POS commission voucher: `<program> <FIRMA> [<BANKA HESAP KODU>]`.
#include "Pos_Masrafi_Aktarim/pos_masrafi_aktarim.h"

#include "Altyapi/motor_durdu.h"
#include "Fis_Ortak/komut.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

namespace pos_masrafi_aktarim {

namespace {

QString kullanim(const QString& komut) {
    return QStringLiteral("Kullanım: %1 <FIRMA> [<BANKA HESAP KODU>]\n"
                          "  Hesap kodu verilmezse ANA hesabın POS'u üretilir. Çok bankalı firmada her hesabın kendi "
                          "POS kural dosyası ve kendi fişi vardır.")
        .arg(komut);
}

// An account code is turned into its rule file here, so that an unknown code stops with the names
// of the POS files that do exist. Without a code yol stays empty and uret gets an empty path.
int calistir(const QString& firma, const QString& dizin, const QString& hesap_kodu, const altyapi::Cikti& cikti) {
    QString yol;
    if (!hesap_kodu.isEmpty()) {
        yol = kural_yolu_bul(dizin, hesap_kodu);
        if (yol.isEmpty()) {
            QStringList adlar;
            for (const QString& y : kural_yollari(dizin)) adlar << QFileInfo(y).fileName();
            throw altyapi::MotorDurdu(QStringLiteral("\nHATA: %1 hesabında POS tanımı yok.\n  Tanımlı POS dosyaları: %2\n")
                                          .arg(hesap_kodu, adlar.isEmpty() ? QStringLiteral("yok")
                                                                           : adlar.join(QStringLiteral(", "))));
        }
    }
    const PosUretimSonucu u = uret(firma, yol, cikti);
    // The warning count that rapor returns is dropped: a voucher with warnings still ends with 0,
    // and failures arrive as exceptions.
    rapor(firma, u, cikti);
    return 0;
}

} // namespace

int aktarim_main(const QStringList& argumanlar, const altyapi::Cikti& cikti, const altyapi::Cikti& hata) {
    // An empty list has no program name to show, hence the fixed one.
    const QString komut =
        argumanlar.isEmpty() ? QStringLiteral("pos_masrafi_aktarim") : QFileInfo(argumanlar.first()).fileName();
    const QStringList arg = argumanlar.mid(1);
    // A first argument that starts with '-' gets the usage text, so '--help' is never looked up as
    // a company.
    if (arg.isEmpty() || arg.size() > 2 || arg.first().trimmed().isEmpty() || arg.first().startsWith(u'-')) {
        hata(kullanim(komut));
        return fis_ortak::CIKIS_KULLANIM;
    }
    const QString firma = arg.first();
    return fis_ortak::firma_komutu_calistir(
        firma, fis_ortak::FirmaIsi::Yazar,
        [&](const QString& dizin) {
            // A second argument of blanks trims to empty and so counts as no account code.
            return calistir(firma, dizin, arg.size() > 1 ? arg.at(1).trimmed() : QString(), cikti);
        },
        hata);
}

} // namespace pos_masrafi_aktarim
