/*
 * Builds two file paths inside a given company folder by joining names; neither function creates
 * or checks anything on disk.
 */
#include "Cekirdek/firma/fatura_dosyalari.h"

#include "Fis_Ortak/cerceve.h"

#include <QDir>

namespace cekirdek::fatura_akis {

QString dizin_kural_yolu(const QString& dizin) {
    return QDir(QDir(dizin).filePath(fis_ortak::ALT_KURAL)).filePath(OZEL_KURAL_ADI);
}

QString kayit_yolu(const QString& dizin) {
    return QDir(QDir(dizin).filePath(fis_ortak::ALT_RAPOR)).filePath(KAYIT_DOSYASI);
}

} // namespace cekirdek::fatura_akis
