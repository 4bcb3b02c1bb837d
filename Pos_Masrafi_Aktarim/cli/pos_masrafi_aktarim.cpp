// Command-line program: <FIRMA> [<BANKA HESAP KODU>].
#include "Pos_Masrafi_Aktarim/pos_masrafi_aktarim.h"

#include <QCoreApplication>
#include <QStringList>

// The application object comes first because arguments() needs it; the engine's exit code becomes
// that of the process.
int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    return pos_masrafi_aktarim::aktarim_main(uygulama.arguments(), altyapi::Cikti::standart(),
                                             altyapi::Cikti::standart_hata());
}
