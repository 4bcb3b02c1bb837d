#pragma once
// Reading back our own voucher import workbook (the template filled by the voucher writer):
// its data rows from row 2 on, each with the cells of the 14 import columns by name, as the
// workbook holds them (stored values, formulas give their last results). What a cell means
// (trimmed text, an amount, a day) is left to the reader's own rules.
//
//   auto satirlar = fis_ortak::fis_kitabi_oku(yol, fis_ortak::FisSayfasi::Ilk);
//   if (!satirlar) ... satirlar.hata().cumle() ...
//   for (const fis_ortak::FisKitabiSatiri& s : *satirlar) ... s.hesap_kodu.yazi() ...
#include "Altyapi/xlsx_hucre.h"
#include "Altyapi/zip_arsiv.h"

#include <QList>
#include <QString>
#include <functional>

namespace altyapi {
class XlsxSayfa;
}

namespace fis_ortak {

// The columns of the import format, A to N, in order.
inline constexpr int FIS_SUTUN_SAYISI = 14;

// One data row of the workbook.
struct FisKitabiSatiri {
    int satir = 0;        // row number in the sheet (2 = first data row)
    int hucre_sayisi = 0; // one past the row's last column holding a value (all columns, not only A-N)

    altyapi::HucreDegeri fis_no;          // A  Fiş No
    altyapi::HucreDegeri fis_tarihi;      // B  Fiş Tarihi
    altyapi::HucreDegeri fis_aciklama;    // C  Fiş Açıklama
    altyapi::HucreDegeri hesap_kodu;      // D  Hesap Kodu
    altyapi::HucreDegeri evrak_no;        // E  Evrak No
    altyapi::HucreDegeri evrak_tarihi;    // F  Evrak Tarihi
    altyapi::HucreDegeri detay_aciklama;  // G  Detay Açıklama
    altyapi::HucreDegeri borc;            // H  Borç
    altyapi::HucreDegeri alacak;          // I  Alacak
    altyapi::HucreDegeri miktar;          // J  Miktar
    altyapi::HucreDegeri belge_turu;      // K  Belge Türü
    altyapi::HucreDegeri para_birimi;     // L  Para Birimi
    altyapi::HucreDegeri kur;             // M  Kur
    altyapi::HucreDegeri doviz_tutar;     // N  Döviz Tutar
};

// Which sheet of the workbook holds the rows.
enum class FisSayfasi {
    Ilk,    // the first sheet
    Etkin,  // the sheet the workbook opens on
};

// The data rows of `sayfa` from row 2 on, in order; a row without a value in any of the 14
// columns is left out.
QList<FisKitabiSatiri> fis_satirlari(const altyapi::XlsxSayfa& sayfa);

// Opens the workbook at `yol` and reads the rows of the chosen sheet; the reader's error when
// the file or the sheet cannot be read.
altyapi::Sonuc<QList<FisKitabiSatiri>> fis_kitabi_oku(const QString& yol, FisSayfasi sayfa = FisSayfasi::Ilk);
// Opens the workbook and hands the rows of the chosen sheet to `al` in order, as
// fis_kitabi_oku reads them, without holding the sheet (altyapi::XlsxKitap::sayfa_tara):
// `bastan` comes before the first row with about how many rows to expect, and again when the
// sheet must be read once more from its start (what `al` got is then dropped). The number of rows handed over, or the reader's
// error. `al` must not read this workbook.
altyapi::Sonuc<qsizetype> fis_kitabi_tara(const QString& yol, FisSayfasi sayfa,
                                         const std::function<void(FisKitabiSatiri&&)>& al,
                                         const std::function<void(qsizetype)>& bastan = {});

// An amount cell as a number: a number as is, a text writing a plain number ("1234.5",
// blanks around it allowed; altyapi::TutarYazimi::Duz) as that number, anything else
// (empty, other text, a date) 0.
double tutar_degeri(const altyapi::HucreDegeri& h);

} // namespace fis_ortak
