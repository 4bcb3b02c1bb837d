#include "Velon_Gonder/saat.h"

#include "Velon_Gonder/robot_ortami.h"

#include <QElapsedTimer>
#include <QThread>

namespace velon_robot {

namespace {

SaatIslevleri& kurulu() {
    static SaatIslevleri s;
    return s;
}

qint64 gercek_simdi() {
    static const QElapsedTimer baslangic = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return baslangic.elapsed();
}

} // namespace

qint64 simdi_ms() { return kurulu().simdi ? kurulu().simdi() : gercek_simdi(); }

void uyu(int ms) {
    if (ms <= 0) return;
    if (kurulu().uyu) {
        kurulu().uyu(ms);
        return;
    }
    QThread::msleep(static_cast<unsigned long>(ms));
}

void saat_kur(SaatIslevleri saat) { kurulu() = std::move(saat); }

bool kosul_bekle(int sinir_ms, int aralik_ms, const std::function<bool()>& kosul) {
    const qint64 son = simdi_ms() + sinir_ms;
    for (;;) {
        try {
            if (kosul()) return true;
        } catch (...) {
        }
        if (simdi_ms() >= son) return false;
        uyu(sure(aralik_ms));
    }
}

} // namespace velon_robot
