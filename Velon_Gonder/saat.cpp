#include "Velon_Gonder/saat.h"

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

} // namespace velon_robot
