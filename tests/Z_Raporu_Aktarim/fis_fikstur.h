#pragma once
// Small fixtures of the Z report and free voucher tests: a company under a temporary data
// root with a chart workbook (written by openpyxl), pool files in the document vouchers'
// format, and an independent read-back of the written workbook through openpyxl.
#include "destek/firma_kurucu.h"

#include "Altyapi/json_yazici.h"
#include "Altyapi/para.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/havuz.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace fis_fikstur {

using altyapi::Json;

inline QString python() {
    const QString p = qEnvironmentVariable("KALEMTO_PYTHON");
    return p.isEmpty() ? QStringLiteral("/usr/bin/python3") : p;
}

// Runs a Python script with arguments; returns its standard output (empty on failure).
inline QByteArray python_calistir(const QString& betik, const QStringList& argumanlar = {}) {
    QProcess p;
    p.start(python(), QStringList{QStringLiteral("-c"), betik} + argumanlar);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("python: %s", p.readAllStandardError().constData());
        return {};
    }
    return p.readAllStandardOutput();
}

// Rows from row 2 of the active sheet: each cell as text, dates as DD.MM.YYYY, numbers with
// two decimals; plus the sheet's frozen pane under the key "panes".
inline Json xlsx_oku(const QString& yol) {
    const QByteArray cikti = python_calistir(
        QStringLiteral("import sys, json, datetime, openpyxl\n"
                       "wb = openpyxl.load_workbook(sys.argv[1]); ws = wb.active\n"
                       "def m(v):\n"
                       "    if v is None: return ''\n"
                       "    if isinstance(v, datetime.datetime): return v.strftime('%d.%m.%Y')\n"
                       "    if isinstance(v, (int, float)): return '%.2f' % v\n"
                       "    return str(v)\n"
                       "rows = [[m(c.value) for c in r] for r in ws.iter_rows(min_row=2, max_col=14)]\n"
                       "print(json.dumps({'rows': rows, 'panes': ws.freeze_panes}, ensure_ascii=False))\n"),
        {yol});
    const auto j = altyapi::json_coz(cikti);
    return j ? *j : Json::object();
}

// Account codes under the chart form: the first main-account code among `adaylar` that the
// shipped general bank rules do not forbid.
inline QString serbest_kod(const QStringList& adaylar) {
    const Json genel = fis_ortak::json_oku(fis_ortak::GENEL_KURAL());
    for (const QString& k : adaylar)
        if (fis_ortak::tdhp_ihlalleri({k}, genel).isEmpty()) return k;
    return adaylar.first();
}

// A code that the shipped general bank rules forbid (empty when they forbid nothing).
inline QString yasak_kod() {
    const Json genel = fis_ortak::json_oku(fis_ortak::GENEL_KURAL());
    const Json& gruplar = fis_ortak::json_al(fis_ortak::json_al(genel, "tdhp"), "dogrudan_kayit_yasak");
    if (!gruplar.is_array()) return {};
    for (const Json& g : gruplar) {
        const Json& onekler = fis_ortak::json_al(g, "onekler");
        if (!onekler.is_array() || onekler.empty()) continue;
        QString onek = fis_ortak::json_metin(onekler.front()).trimmed();
        while (onek.size() < 3) onek += u'0';
        return onek + QStringLiteral(".01.001");
    }
    return {};
}

// The VAT split table: columns brut, oran and the expected net and VAT as fixed texts.
inline void kdv_ayristir_sutunlari() {
    QTest::addColumn<double>("brut");
    QTest::addColumn<double>("oran");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("kdv");
}

// One row of that table: net and VAT as expected, and together exactly the gross.
inline void kdv_ayristir_dogrula() {
    QFETCH(double, brut);
    QFETCH(double, oran);
    QFETCH(QString, net);
    QFETCH(QString, kdv);
    const auto [n, k] = fis_ortak::kdv_ayristir(brut, oran);
    QCOMPARE(altyapi::sabit_metin(n), net);
    QCOMPARE(altyapi::sabit_metin(k), kdv);
    QCOMPARE(altyapi::sabit_metin(altyapi::yuvarla2(n + k)), altyapi::sabit_metin(brut));
    QVERIFY(altyapi::para_esit(n + k, brut));
}

inline QByteArray dosya(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace fis_fikstur
