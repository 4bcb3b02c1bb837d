// banka_aktarim <FIRMA>: one bank run of the company's main account.
#include "Altyapi/cikti.h"
#include "Altyapi/motor_durdu.h"
#include "Altyapi/yol_korumasi.h"
#include "Banka_Aktarim/cerceve.h"
#include "Banka_Aktarim/kurallar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <exception>

using namespace banka_aktarim;

namespace {

const char* const KULLANIM = "Kullanım: banka_aktarim <FIRMA>  (FIRMA: Firmalar\\ altındaki firma klasörünün adı)";

// The data root of an engine command line: VELON_VERI_KOKU when it names an existing
// folder, else the program folder.
void veri_kokunu_ayarla() {
    const QString kok = qEnvironmentVariable("VELON_VERI_KOKU");
    if (!kok.isEmpty() && QFileInfo(kok).isDir()) KOK_ayarla(QDir(kok).absolutePath());
}

int calistir(const QString& firma, const altyapi::Cikti& cikti) {
    const QString dizin = firma_dizini(firma);
    const Json kural = kurallari_yukle(dizin);
    Q_UNUSED(kural);
    Q_UNUSED(cikti);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    const QStringList arg = uygulama.arguments().mid(1);
    const altyapi::Cikti hata = altyapi::Cikti::standart_hata();
    if (arg.size() != 1 || arg[0].startsWith(u'-')) {
        hata(QString::fromUtf8(KULLANIM));
        return 2;
    }
    const QString firma = arg[0];
    if (!altyapi::guvenli_ad_mi(firma)) {
        hata(guvensiz_firma_cumlesi(firma));
        return 2;
    }
    veri_kokunu_ayarla();
    try {
        return calistir(firma, altyapi::Cikti::standart());
    } catch (const altyapi::MotorDurdu& d) {
        hata(d.cumle());
        return 1;
    } catch (const std::exception& e) {
        hata(QStringLiteral("HATA: beklenmeyen hata: ") + QString::fromUtf8(e.what()));
        return 1;
    }
}
