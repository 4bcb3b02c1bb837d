#pragma once
// What the main-window tests share: a temporary data root that also holds the Qt settings
// stores (so no test reads or writes the user's own), and the wait for the window's daily
// backup, whose notice would otherwise take the strip and the status line.
#include "Arayuz/ana_pencere.h"
#include "Cekirdek/ayarlar.h"
#include "gecici_kok.h"

#include <QSettings>
#include <QTest>

struct PencereKoku {
    GeciciKok kok;
    PencereKoku() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, kok.yol(QStringLiteral("qt")));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        cekirdek::ayarlar::uygula();
    }
};

inline bool yedek_bitsin(arayuz::AnaPencere& p) {
    return QTest::qWaitFor([&] { return !p._yedek_yurutucu; }, 60000);
}
