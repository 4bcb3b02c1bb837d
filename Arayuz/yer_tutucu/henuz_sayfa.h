#pragma once
// What a dialog seam does when neither a test hook nor a dialog stands behind it.
#include "Arayuz/ortak/parca_bildirim.h"

#include <QString>
#include <QWidget>

namespace arayuz::yer_tutucu {

// Posts "Bu bölüm henüz hazır değil: <label>" at warning level to the window of `ust`.
inline void henuz_hazir_degil(QWidget* ust, const QString& etiket) {
    parca_bildirim::bildir(ust, QStringLiteral("Bu bölüm henüz hazır değil: %1").arg(etiket),
                           QString::fromLatin1(parca_bildirim::UYARI));
}

} // namespace arayuz::yer_tutucu
