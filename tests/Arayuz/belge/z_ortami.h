#pragma once
// What the Z screen tests share: reading a file's bytes, and a pool that another program holds
// (destek/havuz_tutucu.h).
#include "destek/havuz_tutucu.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QtTest/QtTest>

inline QByteArray dosya_baytlari(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
