/*
 * Joins two fixed names onto the data root; a throwing root lookup and an empty root both give an
 * empty path.
 */
#include "Cekirdek/fatura_fis.h"

#include "Cekirdek/ayarlar.h"

#include <QDir>

namespace cekirdek::fatura_fis {

QString genel_yol() {
    QString kok;
    try {
        kok = ayarlar::veri_koku();
    } catch (...) {
        return {};
    }
    if (kok.isEmpty()) return {};
    return QDir(QDir(kok).filePath(OFIS_DIZINI)).filePath(GENEL_TANIM_ADI);
}

} // namespace cekirdek::fatura_fis
