#pragma once
// What the main-window tests share: a temporary data root that also holds the Qt settings
// stores (so no test reads or writes the user's own), the wait for the window's daily
// backup, whose notice would otherwise take the strip and the status line, and a job that
// holds the window's job slot.
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/ortak/isciler.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "gecici_kok.h"

#include <QSemaphore>
#include <QSettings>
#include <QTest>

#include <memory>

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

// A job of company `firma` that waits until the test releases `serbest` (a minute at most).
class BekleyenIsci : public arayuz::isciler::_Isci {
public:
    BekleyenIsci(std::shared_ptr<QSemaphore> serbest, const QString& firma)
        : _Isci(firma), serbest_(std::move(serbest)) {}

protected:
    QVariant _isi_yap() override {
        serbest_->tryAcquire(1, 60000);
        return {};
    }

private:
    std::shared_ptr<QSemaphore> serbest_;
};
