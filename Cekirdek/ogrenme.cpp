/*
 * Loads the learned-matches store for a caller that means to write it back, and turns the read
 * failures it catches into one MotorHatasi sentence. The path is worked out here only to be named
 * in that sentence; the engine's loader gets the folder and finds the file itself.
 */
#include "Cekirdek/ogrenme.h"

#include "Altyapi/motor_durdu.h"
#include "Cekirdek/hatalar.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFileInfo>

#include <system_error>

namespace cekirdek::ogrenme {

namespace {

// Where the engine's reader looks: the company folder itself, else the rule folder.
QString hafiza_yolu(const QString& dizin) {
    // A file in the company folder wins over one in the rule folder. When neither exists, the
    // rule-folder path comes back untested.
    const QString kok = QDir(dizin).filePath(QStringLiteral("ogrenilen.json"));
    if (QFileInfo(kok).isFile()) return kok;
    return QDir(dizin).filePath(fis_ortak::ALT_KURAL + QStringLiteral("/ogrenilen.json"));
}

} // namespace

QString okunamayan_hafiza_cumlesi(const QString& yol, const QString& ayrinti) {
    return QStringLiteral("Öğrenilen eşleştirmeler dosyası okunamadı (%1): %2\n\nDosyanın üzerine yazılmadı — "
                          "yazılsaydı hafızadaki bütün eşleştirmeler kaybolurdu. Dosyayı düzeltin ya da yedekten geri "
                          "alın, sonra tekrar deneyin.")
        .arg(QDir::toNativeSeparators(yol), ayrinti);
}

banka_aktarim::OgrenilenSozluk yazilacak_hafiza(const QString& dizin) {
    const QString yol = hafiza_yolu(dizin);
    try {
        return banka_aktarim::ogrenilen_yukle(dizin);
    } catch (const fis_ortak::JsonOkumaHatasi& e) {
        // This failure can carry the path it arose at, which is preferred to the one worked out
        // beforehand; the latter is used when it carries none.
        throw MotorHatasi(okunamayan_hafiza_cumlesi(e.yol().isEmpty() ? yol : e.yol(), e.ayrinti()));
    } catch (const altyapi::MotorDurdu& e) {
        throw MotorHatasi(okunamayan_hafiza_cumlesi(yol, e.cumle()));
    } catch (const altyapi::DosyaOkumaHatasi& e) {
        throw MotorHatasi(okunamayan_hafiza_cumlesi(yol, e.cumle()));
    } catch (const altyapi::Json::exception& e) {
        throw MotorHatasi(okunamayan_hafiza_cumlesi(yol, QString::fromUtf8(e.what())));
    } catch (const std::system_error& e) {
        throw MotorHatasi(okunamayan_hafiza_cumlesi(yol, QString::fromLocal8Bit(e.what())));
    }
}

} // namespace cekirdek::ogrenme
