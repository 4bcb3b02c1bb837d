// Command-line program: <FIRMA> as its only argument.
#include "Pos_Masrafi_Aktarim/pos_masrafi_desen_analiz.h"

#include <QStringList>

// No QCoreApplication exists here, so the arguments are decoded from the local 8-bit encoding by
// hand, program name first.
int main(int argc, char** argv) {
    QStringList argumanlar;
    for (int i = 0; i < argc; ++i) argumanlar << QString::fromLocal8Bit(argv[i]);
    return pos_masrafi_aktarim::desen_analiz_main(argumanlar, altyapi::Cikti::standart(),
                                                  altyapi::Cikti::standart_hata());
}
