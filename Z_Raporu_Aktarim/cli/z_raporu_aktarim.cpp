// Command-line program: <FIRMA> as its only argument.
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"

#include <QStringList>

int main(int argc, char** argv) {
    QStringList argumanlar;
    for (int i = 0; i < argc; ++i) argumanlar << QString::fromLocal8Bit(argv[i]);
    return z_raporu_aktarim::main(argumanlar, altyapi::Cikti::standart(), altyapi::Cikti::standart_hata());
}
