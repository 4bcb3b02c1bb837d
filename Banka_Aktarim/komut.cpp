/*
 * Takes the data root from the environment and turns exceptions that leave a job into a printed
 * sentence and an exit code.
 */
#include "Banka_Aktarim/komut.h"

#include "Altyapi/motor_durdu.h"
#include "Banka_Aktarim/cerceve.h"
#include "Banka_Aktarim/ekstre.h"

#include <QDir>
#include <QFileInfo>

namespace banka_aktarim {

void komut_veri_koku() {
    const QString kok = qEnvironmentVariable("VELON_VERI_KOKU");
    // A value that is empty or names no folder is ignored without a message.
    if (!kok.isEmpty() && QFileInfo(kok).isDir()) KOK_ayarla(QDir(kok).absolutePath());
}

int komut_calistir(const std::function<int()>& is, const altyapi::Cikti& hata) {
    try {
        return is();
    } catch (const altyapi::MotorDurdu& d) {
        hata(d.cumle());
    } catch (const DosyaOkumaHatasi& e) {
        hata(e.cumle());
    } catch (const std::exception& e) {
        hata(QStringLiteral("HATA: beklenmeyen hata: ") + QString::fromUtf8(e.what()));
    }
    // Reached only after a handler has printed.
    return 1;
}

} // namespace banka_aktarim
