/*
 * Runs the desktop program up to its exit code. The look is applied before the main window is
 * built, so the window starts with it; `pencere` is declared after `uygulama` and is therefore
 * destroyed first, as Qt requires of widgets.
 */
#include "Arayuz/kalemto.h"

#include "Arayuz/ana_pencere.h"
#include "Arayuz/uygulama.h"
#include "Cekirdek/ayarlar.h"
#include "Cekirdek/gunluk.h"
#include "Cekirdek/paket.h"
#include "Cekirdek/surum.h"

namespace arayuz::kalemto {

int main(int argc, char** argv) {
    namespace gunluk = cekirdek::gunluk;
    cekirdek::paket::yukle();
    const gunluk::Gunlukcu gunlukcu =
        gunluk::kur(QString::fromUtf8(cekirdek::surum::SURUM), cekirdek::ayarlar::veri_koku());

    UygulamaQ uygulama(argc, argv);
    gorunumu_kur(uygulama, kaynak_dizini());

    AnaPencere pencere;
    pencere.show();
    gunlukcu.info(QStringLiteral("Ana pencere açıldı"));

    const int kod = uygulama.exec();
    gunlukcu.info(QStringLiteral("Uygulama kapandı (çıkış kodu %1)").arg(kod));
    return kod;
}

} // namespace arayuz::kalemto
