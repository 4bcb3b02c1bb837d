#pragma once
// Excel statements of any bank: the header row is found by its column names, the rows
// below it are movements until the table ends.
#include "Altyapi/cikti.h"
#include "Altyapi/xlsx_hucre.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Banka_Aktarim/ekstre.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace banka_aktarim {

using altyapi::HucreDegeri;
using ExcelSatiri = altyapi::XlsxSatiri;

// The rows of the statement's sheet: the workbook is opened by its content (altyapi::DisKitap;
// formulas give their last calculated values), and the sheet is the one read by default
// (XLSX: active; XLS: first) when it has the header row, else the first other sheet that has
// it (altyapi::baslikli_sayfa); with no header anywhere, the default sheet. Rows may differ
// in length. A workbook that cannot be opened, or a file that is no workbook (an HTML page or
// a CSV text saved as .xls), throws EkstreOkumaHatasi with the sentence saying so.
// `hesap` as for the reader: the account whose sheet is taken (ekstre_hesabi of the path without it).
std::vector<ExcelSatiri> _excel_satirlar(const QString& yol, const std::optional<EkstreHesabi>& hesap = std::nullopt);
// Those rows with the sheets they come from: where each sheet after the first starts among them,
// and every sheet's name in order (both empty for a statement on one sheet).
struct SayfaliSatirlar {
    std::vector<ExcelSatiri> satirlar;
    QList<size_t> sayfa_baslari;
    QStringList sayfa_adlari;
};
SayfaliSatirlar _excel_sayfali_satirlar(const QString& yol, const std::optional<EkstreHesabi>& hesap = std::nullopt);
// A row of such rows (1 the first) as a sentence names it before ". satır": its number, or in a
// statement joined from several sheets the sheet and that sheet's own row ("'Sayfa2' sayfası 7"),
// as the user finds it in the workbook.
QString excel_satir_adi(const QList<size_t>& sayfa_baslari, const QStringList& sayfa_adlari, qsizetype satir);

// Amount of a cell: a number cell's value; a text with a comma read the Turkish way
// (1.234,56), without a comma as a plain decimal (1234.56); else nothing.
std::optional<double> _xl_sayi(const HucreDegeri& v);
std::optional<double> _xl_sayi(const QString& metin);

// Day of a date column's cell at 00:00: a date or date-time cell; a whole number of this
// century's day serials (46113 is 1 April 2026); or a text D.M.YYYY or D.M.YY (one or two
// digits of day and month, ".", "/" or "-" between them; 26 is 2026), YYYY-MM-DD or D <month>
// YYYY (01 Nisan 2026, 1 Nis 2026), optionally followed by "-", "T" or white space and
// anything (a time of day). A text of that shape naming no calendar day throws
// EkstreOkumaHatasi.
std::optional<QDateTime> _xl_tarih(const HucreDegeri& v);
std::optional<QDateTime> _xl_tarih(const QString& metin);

// The cell's text as a reader sees it: a text cell's text, empty for an empty cell, the
// readable form of any other value.
QString _xl_metin(const HucreDegeri& v);

// The movement list of an Excel statement; stops (altyapi::MotorDurdu) without a header
// row on any sheet (naming the sheets searched) or without a balance column, on an amount cell
// that is no amount with movements below it, and when the balance chain holds under no
// interpretation of the separator, the signs and the order (the sentence names the first row
// where it breaks). A sheet other than the default one is said on `cikti` ("  BİLGİ:
// 'Hareketler' sayfası okundu"), and so is an interpretation other than the signs as written
// in the printed order.
// Of a workbook with several statement tables, the sheet of `hesap` (without it, of
// `ekstre_hesabi(yol)`) is read; none or several naming it stop naming the sheets. Balance rows,
// continued descriptions, a day written once and repeated page lines are read as such
// (Banka_Aktarim/satir_siniflama.h); rows of one day are put in the order the chain proves, the
// days must run one way, and every link must hold (Banka_Aktarim/zincir_kabulu.h).
// With `hafif`, the light texts of the workbook's sheets (hafif_metinler, Banka_Aktarim/
// ekstre_kimligi.h) taken from the sheets read, where the reader has them; else nothing.
HareketListesi _ekstre_oku_excel(const QString& yol, const altyapi::Cikti& cikti = altyapi::Cikti(),
                                 const std::optional<EkstreHesabi>& hesap = std::nullopt,
                                 std::optional<QStringList>* hafif = nullptr);

} // namespace banka_aktarim
