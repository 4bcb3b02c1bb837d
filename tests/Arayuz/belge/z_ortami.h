#pragma once
// What the Z screen tests share: reading a file's bytes, and a pool that another program holds
// (a `flock` child keeps the pool's store lock until the holder goes away; the store's wait is
// cut to 50 ms meanwhile, so a write gives up at once).
#include "Cekirdek/hizmet/depo_kilidi.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QtTest/QtTest>

inline QByteArray dosya_baytlari(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class HavuzTutucu {
public:
    explicit HavuzTutucu(const QString& havuz) {
        cekirdek::depo_beklemesi_ayarla(50);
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
        tutucu_.kill();
        tutucu_.waitForFinished();
        cekirdek::depo_beklemesi_ayarla(0);
    }
    HavuzTutucu(const HavuzTutucu&) = delete;
    HavuzTutucu& operator=(const HavuzTutucu&) = delete;
    bool tutuyor() const { return tutuyor_; }

private:
    QProcess tutucu_;
    bool tutuyor_ = false;
};
