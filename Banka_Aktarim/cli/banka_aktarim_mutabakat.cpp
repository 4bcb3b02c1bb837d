// banka_aktarim_mutabakat <FIRMA> [--kural <kural dosyası>] [--muavin <muavin dosyası>]:
// reconciles a bank account with Velon's sub-ledger; exit 0 reconciled, 1 not, 2 wrong usage.
#include "Altyapi/cikti.h"
#include "Altyapi/motor_durdu.h"
#include "Fis_Ortak/komut.h"
#include "Banka_Aktarim/mutabakat.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    const altyapi::Cikti hata = altyapi::Cikti::standart_hata();
    // The data root first: `main` works under the root its caller set.
    try {
        banka_aktarim::komut_veri_koku();
    } catch (const altyapi::MotorDurdu& d) {
        hata(d.cumle());
        return banka_aktarim::CIKIS_DURDU;
    }
    return banka_aktarim::mutabakat_modulu::main(uygulama.arguments(), altyapi::Cikti::standart(), hata);
}
