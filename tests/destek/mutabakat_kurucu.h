#pragma once
// Sub-ledger fixtures for reconciliation tests: Velon's "Muavin Defter" layout written with
// our own workbook writer (heading account, date range, column header, carried-forward
// line, booked lines, footer).
//
//   QList<MuavinFikstur> s = velon_satirlari("102.01.001", ekstre_satirlari);  // as uploaded
//   muavin_xlsx_yaz(f.dizin() + "/Muavin/muavin.xlsx", "102.01.001 ANA BANKA", s, 1000.0);
#include "destek/firma_kurucu.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace test_destek {

struct MuavinFikstur {
    QDate tarih;        // voucher date (TARİH column)
    QString aciklama;
    double borc = 0;
    double alacak = 0;
    QString fis_no;
};

// Writes the workbook; `devir` is the carried-forward debit (a negative value a credit).
// Returns the path.
QString muavin_xlsx_yaz(const QString& yol, const QString& baslik_hesap, const QList<MuavinFikstur>& satirlar,
                        double devir = 0.0, const QString& aralik = QStringLiteral("01.04.2026 - 30.04.2026"));

// Sub-ledger lines of statement rows as Velon shows this program's uploaded vouchers:
// description "DD/MM/YYYY-YYYYMMDD-000N-<text>", voucher date the month's last day.
QList<MuavinFikstur> velon_satirlari(const QList<EkstreSatiri>& ekstre);

} // namespace test_destek
