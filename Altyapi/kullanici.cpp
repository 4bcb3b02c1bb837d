#include "Altyapi/kullanici.h"

#include <mutex>

namespace altyapi {

namespace ic {
QString isletim_sistemi_kullanici_adi();  // kullanici_posix.cpp / kullanici_win.cpp
}

namespace {

std::mutex& yerine_kilidi() {
    static std::mutex m;
    return m;
}

std::optional<QString>& yerine_gecen() {
    static std::optional<QString> ad;
    return ad;
}

} // namespace

QString sistem_kullanici_adi() {
    {
        std::lock_guard<std::mutex> k(yerine_kilidi());
        if (yerine_gecen()) return *yerine_gecen();
    }
    return ic::isletim_sistemi_kullanici_adi();
}

void sistem_kullanici_adi_yerine(const std::optional<QString>& ad) {
    std::lock_guard<std::mutex> k(yerine_kilidi());
    yerine_gecen() = ad;
}

} // namespace altyapi
