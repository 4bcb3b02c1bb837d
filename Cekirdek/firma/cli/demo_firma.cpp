// demo_firma <veri kökü>: sets up the sample company DEMO (a chart of accounts in Velon's
// list layout, one bank account and a statement of 24 movements from 1 April to 25 June
// 2026) under <veri kökü>/Firmalar, as the program's own sample-company button does.
// Exit 0 when set up, 1 when the name is taken or the file system refused, 2 on wrong usage.
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <exception>

namespace sentetik = cekirdek::sentetik;

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    const QStringList arg = uygulama.arguments().mid(1);
    if (arg.size() != 1 || arg[0].trimmed().isEmpty()) {
        std::fputs("Kullanım: demo_firma <veri kökü>\n", stderr);
        return 2;
    }
    try {
        const sentetik::Kurulum k = sentetik::firma_kur(QDir(arg[0]).absolutePath());
        if (!k.kuruldu) {
            std::fprintf(stderr, "HATA: %s adı kullanılıyor (%s); hiçbir şeye dokunulmadı: %s\n",
                         qPrintable(sentetik::DEMO_ADI), qPrintable(k.sebep), qPrintable(QDir::toNativeSeparators(k.dizin)));
            return 1;
        }
        std::printf("Demo firma kuruldu: %s (%d hareket)\n", qPrintable(QDir::toNativeSeparators(k.dizin)),
                    k.hareket.value_or(0));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "HATA: Demo firma kurulamadı. %s\n",
                     qPrintable(cekirdek::hata_metni::kullanici_cumlesi(e, {}, false)));
        return 1;
    }
}
