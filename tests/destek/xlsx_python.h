#pragma once
// Runs Python (KALEMTO_PYTHON, with openpyxl) as the independent check of workbooks.
#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QString>
#include <QStringList>

namespace destek {

// Runs `betik` with the arguments; returns standard output. On a failed run `hata` gets
// the exit code and the error stream, and the result is empty.
QByteArray python_calistir(const QString& betik, const QStringList& argumanlar, QString* hata = nullptr);

// The cells of a sheet as openpyxl reads them (values only, formulas as stored results):
// {"sheets": [...], "active": n, "epoch1904": bool, "cells": [[row, col, kind, value], ...]}
// kind: "s" text, "n" number, "b" truth value, "dt" date-time ("YYYY-MM-DDTHH:MM:SS"), "e" error.
// `sayfa` empty = the active sheet.
QJsonDocument openpyxl_dokum(const QString& yol, const QString& sayfa = {}, QString* hata = nullptr);
// The same for several workbooks read by one Python: one dump per path, in their order; empty
// when any of them cannot be read (`hata` then names it).
QList<QJsonDocument> openpyxl_dokumler(const QStringList& yollar, const QString& sayfa = {}, QString* hata = nullptr);

} // namespace destek
