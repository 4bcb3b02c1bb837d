// banka_aktarim_denetim <FIRMA>: audits the voucher workbook of the company's main bank account,
// prints every check and writes the audit report and the review file.
#include "Altyapi/cikti.h"
#include "Altyapi/motor_durdu.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/ortak.h"
#include "Fis_Ortak/komut.h"
#include "Banka_Aktarim/denetim.h"
#include "Banka_Aktarim/denetim_raporu.h"
#include "Banka_Aktarim/ekstre.h"

#include <QDir>
#include <QCoreApplication>
#include <QStringList>
#include <exception>

using namespace banka_aktarim;
using namespace banka_aktarim::denetim;

namespace {

QString kullanim() {
    return QStringLiteral("Kullanım: banka_aktarim_denetim <FIRMA>  (FIRMA: %1 altındaki firma klasörünün adı)")
        .arg(QDir::toNativeSeparators(QStringLiteral("Firmalar/")));
}

// Detail lines shown per check on the console.
constexpr int KONSOL_AYRINTI = 8;

int calistir(const QString& firma, const altyapi::Cikti& cikti) {
    const DenetimSonucu s = denetle(firma, {}, cikti);
    const Denetim& D = s.D;
    QString ad = json_metin(json_al(s.kural, "firma"));
    if (ad.isEmpty()) ad = firma;
    const QString esit(78, u'='), cizgi(78, u'-');
    cikti(esit);
    cikti(QStringLiteral("DENETİM: ") + ad);
    cikti(esit);
    if (!D.gozden_gecirme.isEmpty()) {
        cikti(QStringLiteral("GÖZDEN GEÇİRME (akıl süzgeci — dosyayı geçersiz saymaz):"));
        for (const Bulgu& b : D.gozden_gecirme) {
            const QChar isaret = b.seviye == UYARI ? u'!' : b.seviye == OK ? u'+' : u'i';
            cikti(QStringLiteral("  ") + isaret + u' ' + b.metin);
        }
        cikti(cizgi);
    }
    const QString girinti(10, u' ');
    for (const Kontrol& k : D.sonuclar) {
        cikti(SIMGE(k.durum) + u' ' + k.ad.leftJustified(46, u' ') + u' ' + k.ozet);
        for (const QString& satir : k.satirlar.mid(0, KONSOL_AYRINTI)) cikti(girinti + QStringLiteral("- ") + satir);
        if (k.satirlar.size() > KONSOL_AYRINTI)
            cikti(girinti + QStringLiteral("… +%1 kayıt daha").arg(k.satirlar.size() - KONSOL_AYRINTI));
    }
    cikti(cizgi);
    cikti(QStringLiteral("%1 kontrol | %2 hata | %3 uyarı").arg(D.sonuclar.size()).arg(D.hata_sayisi()).arg(D.uyari_sayisi()));
    cikti(QStringLiteral("Rapor: ") + yaz(s));
    return D.hata_sayisi() > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    const QStringList arg = uygulama.arguments().mid(1);
    const altyapi::Cikti hata = altyapi::Cikti::standart_hata();
    if (arg.size() != 1 || arg[0].trimmed().isEmpty() || arg[0].startsWith(u'-')) {
        hata(kullanim());
        return CIKIS_KULLANIM;
    }
    const QString firma = arg[0];
    ekstre_onbellegi_kullan(false);  // one run reads its statement once
    arsiv_onbellegi_kullan(false);   // and its archive once, for the readers of one audit
    ham_hareketleri_sakla(false);    // nor its statement as read past the checks that read it
    // The audit writes its report and review beside the workbook: a writing job.
    return firma_komutu_calistir(
        firma, FirmaIsi::Yazar, [&](const QString&) { return calistir(firma, altyapi::Cikti::standart()); }, hata);
}
