// Writes the voucher import template: sablon_uret <output.xlsx>
// (the shipped copy is Sablon/fis_aktarim_sablon.xlsx).
#include "Altyapi/xlsx_fis_sablonu.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    QTextStream hata(stderr);
    const QStringList args = uygulama.arguments();
    if (args.size() != 2) {
        hata << "Kullanım: sablon_uret <çıktı.xlsx>\n";
        return 2;
    }
    const auto d = altyapi::xlsx::fis_sablonu_yaz(args.at(1));
    if (!d) {
        hata << d.hata().cumle() << '\n';
        return 1;
    }
    return 0;
}
