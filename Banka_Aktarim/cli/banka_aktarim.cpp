// banka_aktarim <FIRMA>: one bank run of the company's main account.
#include "Altyapi/cikti.h"
#include "Altyapi/motor_durdu.h"
#include "Banka_Aktarim/ortak.h"
#include "Banka_Aktarim/ekstre.h"
#include "Fis_Ortak/komut.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/rapor.h"
#include "Banka_Aktarim/uretim.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cmath>
#include <exception>

using namespace banka_aktarim;

namespace {

QString kullanim() {
    return QStringLiteral("Kullanım: banka_aktarim <FIRMA>  (FIRMA: %1 altındaki firma klasörünün adı)")
        .arg(QDir::toNativeSeparators(QStringLiteral("Firmalar/")));
}

// Padding never cuts: a text longer than n stays whole and pushes the columns after it to the
// right.
QString sol(const QString& s, int n) { return s.leftJustified(n, u' '); }
QString sag(const QString& s, int n) { return s.rightJustified(n, u' '); }

// uret must come first, since rapor and the summary work from its result. The exit code is 0
// whenever both return, even if the balance line prints HATA; a failure leaves only as an
// exception.
int calistir(const QString& firma, const altyapi::Cikti& cikti) {
    const UretimSonucu u = uret(firma, {}, cikti);
    const RaporSonucu r = rapor(firma, u, cikti);
    const QString v_kod = json_metin(json_al(json_al(u.kural, "varsayilan_hesap"), "kod"));
    cikti(QStringLiteral("Hareket : %1").arg(u.hareketler.size()));
    cikti(QStringLiteral("Fiş no  : ") + u.fis_no_kaynagi.fis_nolar.join(QStringLiteral(", ")));
    cikti(QStringLiteral("Borç    : ") + para(r.tb));
    cikti(QStringLiteral("Alacak  : ") + para(r.ta));
    // The totals are compared with a tolerance of half a hundredth, because sums of fractions may
    // carry rounding residue: a difference of 0.004 prints OK, one of 0.01 prints HATA.
    cikti(QStringLiteral("Denge   : ") + (std::abs(r.tb - r.ta) < 0.005 ? QStringLiteral("OK") : QStringLiteral("HATA")));
    cikti(QStringLiteral("Dengesiz fiş: ") + (r.dengesiz.isEmpty() ? QStringLiteral("yok") : r.dengesiz.join(QStringLiteral(", "))));
    cikti(v_kod + QStringLiteral(" -> %1 hareket").arg(r.bekleyen.size()));
    cikti(QStringLiteral("102 net: ") + para(r.net102) + QStringLiteral(" | ekstre: ") + para(r.ekstre102));
    cikti(QString());
    cikti(sol(QStringLiteral("HESAP"), 14) + u' ' + sag(QStringLiteral("BORÇ"), 14) + u' ' + sag(QStringLiteral("ALACAK"), 14) +
          u' ' + sag(QStringLiteral("BAKİYE"), 14));
    // The last amount is debit minus credit, so borc 100 and alacak 250 show as -150. The name
    // comes last, cut to 34 characters and not padded.
    for (auto it = r.ozet.cbegin(); it != r.ozet.cend(); ++it)
        cikti(sol(it.key(), 14) + u' ' + sag(para(it->borc), 14) + u' ' + sag(para(it->alacak), 14) + u' ' +
              sag(para(it->borc - it->alacak), 14) + QStringLiteral("  ") + it->ad.left(34));
    cikti(QString());
    cikti(QStringLiteral("XLSX  : ") + u.cikti);
    cikti(QStringLiteral("Rapor : ") + r.yol);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    const QStringList arg = uygulama.arguments().mid(1);
    const altyapi::Cikti hata = altyapi::Cikti::standart_hata();
    // The count is tested first, so arg[0] is read only when it exists. A leading dash gets the
    // usage text instead of being taken as a company name. Trimming serves this test only; the
    // name is passed on as typed.
    if (arg.size() != 1 || arg[0].trimmed().isEmpty() || arg[0].startsWith(u'-')) {
        hata(kullanim());
        return CIKIS_KULLANIM;
    }
    const QString firma = arg[0];
    // Must stand before the run starts, as the statement is read inside it.
    ekstre_onbellegi_kullan(false);  // one run reads its statement once
    // The summary goes to standard output and hata to standard error, so redirecting the one
    // leaves the other visible.
    return firma_komutu_calistir(
        firma, FirmaIsi::Yazar, [&](const QString&) { return calistir(firma, altyapi::Cikti::standart()); }, hata);
}
