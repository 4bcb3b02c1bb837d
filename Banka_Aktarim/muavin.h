#pragma once
// Velon's sub-ledger export ("Muavin Defter") of an account: finding the workbook in the
// company folder and reading it into a plain record (the heading account, the date range,
// the carried-forward line and every booked line with its own day). The balance check and
// the cash-account check of the core read downloaded sub-ledgers through the same calls,
// so the stop texts below are matched by callers.
#include "Altyapi/xlsx_hucre.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Banka_Aktarim/ortak.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace banka_aktarim {

inline const QString ALT_MUAVIN = QStringLiteral("Muavin");
const QStringList& MUAVIN_UZANTILARI();  // ".xlsx", ".xls" (compared case-insensitively)

// One booked line of a sub-ledger.
struct MuavinSatiri {
    std::optional<QDate> tarih;  // voucher date (TARİH column)
    QString fis_no;              // FİŞ NO as written, empty when the column is missing
    QString tip;                 // TİP as written, empty when missing
    QString aciklama;            // white space runs reduced to one blank, ends trimmed
    double borc = 0;             // two decimals
    double alacak = 0;           // two decimals
    std::optional<QDate> gun;    // first day written in the description
    bool operator==(const MuavinSatiri&) const = default;
};

// The sub-ledger as read.
struct Muavin {
    QString hesap;       // account code of the heading, empty when none
    QString hesap_adi;   // account name of the heading, empty when none
    QString aralik;      // date-range text of the heading, empty when none
    double devir_borc = 0;
    double devir_alacak = 0;
    QList<MuavinSatiri> satirlar;
    // "'Muavin' sayfası okundu" when the table stood on a sheet other than the one read by
    // default (the first of an .xls, the active one of an .xlsx); empty otherwise.
    QString sayfa_bilgisi;
};

// Muavin/ for the main account (empty code or the main account's code), else
// Muavin/<hesap_kodu>. Creates nothing; a code that cannot be a folder name stops.
QString muavin_dizini(const QString& dizin, const QString& hesap_kodu = {});

// The stop text when the folder holds no sub-ledger workbook.
QString muavin_yok_cumlesi(const QString& klasor);

// The workbook to read: the last .xlsx/.xls of the folder in code-point order (Excel's
// "~$" lock files left out). Stops (altyapi::MotorDurdu) when there is none.
QString muavin_bul(const QString& dizin, const QString& hesap_kodu = {});

// Every row of the sheet, the workbook opened by its content whatever its name: the sheet
// holding the column header row (the default sheet first: an .xls's first sheet, an
// .xlsx's active one), else the default sheet. A legacy workbook's rows are padded to the
// used width and its date mode returned; an XLSX sheet is counted by its real cells, date
// mode nothing. A file that is no workbook, or one that cannot be read, throws
// DosyaOkumaHatasi.
std::pair<std::vector<altyapi::XlsxSatiri>, std::optional<bool>> _muavin_satirlari(const QString& yol);

// The first DD.MM.YYYY / DD/MM/YYYY of a text (year 2000-2100, a real calendar day).
std::optional<QDate> _gun_ayikla(const QString& metin);

// Day of a date cell; serial numbers only from a legacy workbook (`tarih_1904` present).
std::optional<QDate> _muavin_tarih(const altyapi::HucreDegeri& v, std::optional<bool> tarih_1904);

// The sub-ledger record. Stops without a column header row (naming the sheets searched) or
// without any booked row. A totals row ("Toplam", "Ara Toplam") is no booked row.
Muavin muavin_oku(const QString& yol);

} // namespace banka_aktarim
