/*
 * Wraps a QtTest check in a macro, so a mismatch also ends the calling test function.
 */
#pragma once
// Json values compared with their texts shown on failure.
#include "Altyapi/json_yazici.h"

#include <QString>
#include <QtTest>

// Each argument is evaluated once, into a local, and the do-while makes the macro a single
// statement.
#define JSON_ESIT(a, b)                                                                              \
    do {                                                                                             \
        const altyapi::Json ja_ = (a);                                                               \
        const altyapi::Json jb_ = (b);                                                               \
        QVERIFY2(ja_ == jb_, qPrintable(QString::fromStdString(ja_.dump() + " != " + jb_.dump()))); \
    } while (0)
