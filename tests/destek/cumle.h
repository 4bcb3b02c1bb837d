#pragma once
// Small helpers of the core tests around refusals: the sentence a call stops with, and a
// safety folder that cannot be made (so every safety zip fails).
#include "Altyapi/motor_durdu.h"
#include "Cekirdek/firma/temizlik.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <functional>

namespace test_destek {

// The sentence `is` stopped with; empty when it ran through.
inline QString durus(const std::function<void()>& is) {
    try {
        is();
    } catch (const altyapi::MotorDurdu& e) {
        return e.cumle();
    }
    return {};
}

// A plain file stands where the safety folder would be made; true when it stands.
inline bool yedegi_engelle() {
    const QString s = cekirdek::temizlik::SILINEN_DIZINI();
    QDir(s).removeRecursively();
    QDir().mkpath(QFileInfo(s).absolutePath());
    QFile f(s);
    return f.open(QIODevice::WriteOnly) && f.write("engel") == 5;
}

} // namespace test_destek
