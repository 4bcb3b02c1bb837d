// banka_aktarim_mutabakat <FIRMA> [--kural <kural dosyası>] [--muavin <muavin dosyası>]:
// reconciles a bank account with Velon's sub-ledger; exit 0 reconciled, 1 not, 2 wrong usage.
#include "Altyapi/cikti.h"
#include "Banka_Aktarim/cerceve.h"
#include "Banka_Aktarim/mutabakat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

int main(int argc, char** argv) {
    QCoreApplication uygulama(argc, argv);
    // Data root: VELON_VERI_KOKU when it names an existing folder, else the program folder.
    const QString kok = qEnvironmentVariable("VELON_VERI_KOKU");
    if (!kok.isEmpty() && QFileInfo(kok).isDir()) banka_aktarim::KOK_ayarla(QDir(kok).absolutePath());
    return banka_aktarim::mutabakat_modulu::main(uygulama.arguments(), altyapi::Cikti::standart(),
                                                 altyapi::Cikti::standart_hata());
}
