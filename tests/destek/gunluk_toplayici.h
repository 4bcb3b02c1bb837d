#pragma once
// Collects every line block the core's log writes while alive (tests of the core only).
#include "Cekirdek/hizmet/gunluk.h"

#include <QString>
#include <QStringList>
#include <mutex>

namespace test_destek {

struct GunlukToplayici {
    QStringList bloklar;
    std::mutex m;
    int kimlik;
    GunlukToplayici() {
        kimlik = cekirdek::gunluk::dinleyici_ekle([this](const QString& b) {
            std::lock_guard<std::mutex> k(m);
            bloklar << b;
        });
    }
    ~GunlukToplayici() { cekirdek::gunluk::dinleyici_kaldir(kimlik); }
    // How many blocks contain `parca`.
    int say(const QString& parca) {
        std::lock_guard<std::mutex> k(m);
        int n = 0;
        for (const QString& b : bloklar)
            if (b.contains(parca)) ++n;
        return n;
    }
};

} // namespace test_destek
