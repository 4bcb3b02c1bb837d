#pragma once
// The window's pulse: a 10 ms timer on the event loop and the longest gap between its ticks,
// so that a test sees whether anything held the window's thread.
//
//   Nabiz n;
//   dugme->click();
//   const qint64 cagri = n.simdi();  // the call's time, counted as a gap too
//   ...
//   n.dur();  // n.en_uzun: the longest unanswered stretch in ms
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

struct Nabiz {
    QElapsedTimer saat;
    qint64 son = 0, en_uzun = 0;
    QTimer zaman;

    Nabiz() {
        QObject::connect(&zaman, &QTimer::timeout, [this] { simdi(); });
        saat.start();
        zaman.start(10);
    }
    // The time since the start; the stretch since the last tick counts as a gap.
    qint64 simdi() {
        const qint64 t = saat.elapsed();
        en_uzun = std::max(en_uzun, t - son);
        son = t;
        return t;
    }
    void dur() { zaman.stop(); }
};
