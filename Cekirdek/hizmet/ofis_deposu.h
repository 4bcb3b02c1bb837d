#pragma once
// The office-wide stores of the data root (client accounts, declarations, integration) live in
// the office folder and are written only where they stand: a store whose folder, file or lock
// file is a link (one a synchronised or shared data folder brought along) would have its
// writer, or the store lock's file, reach the link's target, which may lie anywhere. Such a
// write is refused with a sentence naming the link; nothing is written, not even the lock file.
// The folders above the office folder are the user's own choice and are not looked at.
#include "Altyapi/agac_yuruyusu.h"
#include "Cekirdek/hizmet/depo_kilidi.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace cekirdek {

// "%1": the link, native separators.
inline const QString OFIS_DEPOSU_BAGLANTI =
    QStringLiteral("Bu yol bir bağlantı, kayıt dosyası bağlantının gösterdiği yere yazılmasın diye değişiklik "
                   "yazılmadı: %1\n\nBağlantının yerine gerçek klasörü ya da dosyayı koyup yeniden deneyin.");

// Why the store `yol` must not be written (the sentence), or empty when its folder, the file
// and its lock file are no links.
inline QString ofis_deposu_engeli(const QString& yol) {
    const QFileInfo fi(yol);
    for (const QString& y : {fi.absolutePath(), fi.absoluteFilePath(), depo_kilit_yolu(yol)})
        if (altyapi::girdi_turu(y) == altyapi::GirdiTuru::Baglanti)
            return OFIS_DEPOSU_BAGLANTI.arg(QDir::toNativeSeparators(QDir::cleanPath(y)));
    return {};
}

} // namespace cekirdek
