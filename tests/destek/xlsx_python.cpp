/*
 * Runs a Python script in a child process and turns what it prints into JSON documents. The
 * workbook dumps go through one embedded script, which prints a line of JSON for each path; a
 * failed run gives an empty list, even if some workbooks had been read.
 */
#include "xlsx_python.h"

#include <QProcess>

namespace destek {

QByteArray python_calistir(const QString& betik, const QStringList& argumanlar, QString* hata) {
    const QString py = qEnvironmentVariable("KALEMTO_PYTHON", QStringLiteral("/usr/bin/python3"));
    QProcess p;
    p.start(py, QStringList{QStringLiteral("-c"), betik} + argumanlar);
    // Also false when the interpreter cannot be started; a process still running after 120 s is
    // killed when `p` is destroyed.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (hata)
            *hata = QStringLiteral("python çıkış %1: %2").arg(p.exitCode()).arg(QString::fromUtf8(p.readAllStandardError()));
        return {};
    }
    return p.readAllStandardOutput();
}

QList<QJsonDocument> openpyxl_dokumler(const QStringList& yollar, const QString& sayfa, QString* hata) {
    // The order of the type tests matters: in Python a bool is also an int and a datetime is also
    // a date, so the narrower type is asked first.
    static const QString betik = QStringLiteral(R"PY(
import sys, json, datetime, openpyxl
def dokum(yol, sayfa):
    wb = openpyxl.load_workbook(yol, data_only=True)
    ws = wb[sayfa] if sayfa else wb.active
    cells = []
    for row in ws.iter_rows():
        for c in row:
            v = c.value
            if v is None:
                continue
            if isinstance(v, bool): k, v = "b", v
            elif isinstance(v, (int, float)): k, v = "n", float(v)
            elif isinstance(v, datetime.datetime): k, v = "dt", v.strftime("%Y-%m-%dT%H:%M:%S")
            elif isinstance(v, datetime.date): k, v = "dt", v.strftime("%Y-%m-%dT00:00:00")
            elif isinstance(v, datetime.time): k, v = "t", v.strftime("%H:%M:%S")
            elif c.data_type == "e": k, v = "e", str(v)
            else: k, v = "s", str(v)
            cells.append([c.row, c.column, k, v])
    return {"sheets": wb.sheetnames, "active": wb.sheetnames.index(wb.active.title),
            "epoch1904": wb.epoch.year == 1904, "cells": cells}
for yol in sys.argv[2:]:
    try:
        print(json.dumps(dokum(yol, sys.argv[1]), ensure_ascii=False))
    except Exception:
        print(yol, file=sys.stderr)
        raise
)PY");
    // The sheet name takes the first argument even when empty, so the paths always begin at the
    // second.
    const QByteArray b = python_calistir(betik, QStringList{sayfa} + yollar, hata);
    QList<QJsonDocument> sonuc;
    if (b.isEmpty()) return sonuc;
    // JSON text escapes line breaks inside cells, so one line is one workbook.
    for (const QByteArray& satir : b.split('\n'))
        if (!satir.trimmed().isEmpty()) sonuc << QJsonDocument::fromJson(satir);
    return sonuc;
}

QJsonDocument openpyxl_dokum(const QString& yol, const QString& sayfa, QString* hata) {
    // `value(0)` gives a null document when the list is empty.
    return openpyxl_dokumler({yol}, sayfa, hata).value(0);
}

} // namespace destek
