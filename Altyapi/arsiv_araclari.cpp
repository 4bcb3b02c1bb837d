#include "Altyapi/arsiv_araclari.h"

#include <QMutex>
#include <QMutexLocker>

namespace altyapi {

namespace {
struct Sinama {
    QMutex kilit;
    AracListesi liste;
    int sure_ms = 0;
};
Sinama& sinama() {
    static Sinama s;
    return s;
}
} // namespace

QList<ArsivAraci> arsiv_araclari(const QString& arsiv, const QString& ham) {
    AracListesi liste;
    {
        QMutexLocker k(&sinama().kilit);
        liste = sinama().liste;
    }
    return liste ? liste(arsiv, ham) : ic::platform_arsiv_araclari(arsiv, ham);
}

int arsiv_araci_suresi_ms() {
    QMutexLocker k(&sinama().kilit);
    return sinama().sure_ms > 0 ? sinama().sure_ms : ARSIV_ARACI_SURESI_MS;
}

void arsiv_araclari_sinama(AracListesi liste, int sure_ms) {
    QMutexLocker k(&sinama().kilit);
    sinama().liste = std::move(liste);
    sinama().sure_ms = sure_ms;
}

} // namespace altyapi
