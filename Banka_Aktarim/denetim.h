#pragma once
// The audit of one bank account's voucher workbook: re-derives every value production should
// have written (through the one preparation of the written movements), reads the workbook and
// compares, then runs the review of anomalies. Writes nothing; the report is written by `yaz`.
#include "Altyapi/cikti.h"
#include "Altyapi/xlsx_hucre.h"
#include "Banka_Aktarim/denetim_sonucu.h"
#include "Banka_Aktarim/hazirlik.h"

#include <optional>

namespace banka_aktarim::denetim {

// Console marks of the states (seven characters each) and the badges of the report.
QString SIMGE(const QString& durum);
QString ROZET(const QString& durum);

// The audit's view of one data row of the voucher workbook.
struct AktarimSatiri {
    int satir = 0;                 // row number (2 = first data row)
    QString fis_no;                // column 1, trimmed text
    altyapi::HucreDegeri fis_tarihi;
    QString fis_aciklama;
    QString hesap;                 // column 4, trimmed text ("" when empty)
    QString evrak_no;              // column 5, trimmed text
    altyapi::HucreDegeri evrak_tarihi;
    QString detay;
    double borc = 0;               // 0 when empty
    double alacak = 0;
    altyapi::HucreDegeri belge;
    // Of Miktar, Para Birimi, Kur and Döviz Tutar (columns 10, 12, 13, 14), which must stay
    // empty and nearly always do: those holding a value, by column number, in column order.
    QList<std::pair<int, altyapi::HucreDegeri>> ek_sutunlar;
};

// The names of the columns kept in AktarimSatiri::ek_sutunlar, by column number.
QString ek_sutun_adi(int sutun);

// The rows of the first sheet from row 2 on; rows whose first cell is empty are left out.
// A workbook that cannot be opened throws DosyaOkumaHatasi with its sentence.
QList<AktarimSatiri> aktarim_satirlari_oku(const QString& yol);

// A cell value as text: text as is, numbers in their shortest form, a date as
// "YYYY-MM-DD HH:MM:SS", empty for an empty cell.
QString hucre_metni(const altyapi::HucreDegeri& h);

// The six values of an audit, plus the preparation it was derived from.
struct DenetimSonucu {
    Denetim D;
    QString dizin;                   // company folder
    QString firma;                   // company key
    HareketListesi hareketler;       // written movements (empty after an early stop)
    Json kural;                      // merged rules
    std::optional<DonemBilgi> donem; // period information (none after early stop 1)
    Hazirlik hazirlik;
};

// Audits the account whose rule file is `kural_yolu` (empty: the main account) of `firma`.
// Engine stops (missing rules, chart or statement, unreadable statement) pass through as
// altyapi::MotorDurdu; what the audit finds never throws. `cikti` takes the engine's
// information lines (for example the statement reader's notes).
DenetimSonucu denetle(const QString& firma, const QString& kural_yolu = {}, const altyapi::Cikti& cikti = {});

// Whether an audit keeps the statement as read (DonemBilgi::ham) in what it returns: on by
// default. Off (a program that runs one audit for its findings and report), the statement
// is let go once the checks that read it are done, before the workbook's rows are read, and
// DenetimSonucu::donem and the preparation then hold no `ham`.
void ham_hareketleri_sakla(bool sakla);

} // namespace banka_aktarim::denetim
