#pragma once
// A store that another program holds: a `flock` child keeps the store's lock until the holder
// goes away (or `birak()` ends it); the store's wait is cut to 50 ms meanwhile, so a write
// gives up at once.
#include "Cekirdek/hizmet/depo_kilidi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QtTest/QtTest>

class HavuzTutucu {
public:
    explicit HavuzTutucu(const QString& havuz) {
        cekirdek::depo_beklemesi_ayarla(50);
        // The store's folder is there, as it is for a pool another program holds.
        QDir().mkpath(QFileInfo(havuz).absolutePath());
        // Without forking, so that killing the holder frees the lock (a forked `sleep` would keep it).
        tutucu_.start(QStringLiteral("flock"),
                      {QStringLiteral("-F"), cekirdek::depo_kilit_yolu(havuz), QStringLiteral("sleep"), QStringLiteral("60")});
        if (!tutucu_.waitForStarted(30000)) return;
        // The lock is held once a guard of our own cannot take it.
        tutuyor_ = QTest::qWaitFor([&] {
            if (!QFile::exists(cekirdek::depo_kilit_yolu(havuz))) return false;
            cekirdek::DepoKilidi dene(havuz, std::nothrow);
            return !dene;
        }, 30000);
    }
    ~HavuzTutucu() {
        birak();
        cekirdek::depo_beklemesi_ayarla(0);
    }
    // The other program ends: its lock goes with it.
    void birak() {
        if (tutucu_.state() == QProcess::NotRunning) return;
        tutucu_.kill();
        tutucu_.waitForFinished();
    }
    HavuzTutucu(const HavuzTutucu&) = delete;
    HavuzTutucu& operator=(const HavuzTutucu&) = delete;
    bool tutuyor() const { return tutuyor_; }

private:
    QProcess tutucu_;
    bool tutuyor_ = false;
};
