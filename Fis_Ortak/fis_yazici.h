#pragma once
// The voucher import workbook: a copy of the template (Sablon/fis_aktarim_sablon.xlsx) whose
// active sheet gets one row per voucher line from row 2, in the 14 columns of the import
// format, with the column styles and number formats, panes frozen at A2. Every voucher
// generator (bank, overdraft, POS, Z report, free voucher) writes through `fis_yaz`.
//
//   QList<FisSatiri> satirlar = ...;
//   fis_yaz(hedef_yolu, satirlar);         // throws altyapi::MotorDurdu with a sentence
#include "Fis_Ortak/cerceve.h"

#include <QDate>
#include <QList>
#include <QString>

namespace fis_ortak {

// One voucher line (one row of the workbook), the one line type of every voucher generator.
struct FisSatiri {
    QString fis_no;          // 1  Fiş No
    QDate fis_tarihi;        // 2  Fiş Tarihi
    QString fis_aciklama;    // 3  Fiş Açıklama (cut to 200 characters)
    QString kod;             // 4  Hesap Kodu
    QString evrak_no;        // 5  Evrak No
    QDate evrak_tarihi;      // 6  Evrak Tarihi
    QString detay;           // 7  Detay Açıklama (cut to 250 characters)
    double borc = 0;         // 8  Borç (rounded to cents)
    double alacak = 0;       // 9  Alacak (rounded to cents)
    QString belge_turu;      // 11 Belge Türü
};

struct FisYazmaAyari {
    QString sablon;                // empty = SABLON()
    bool evrak_dengesi = true;     // each Evrak No's debit and credit must agree within 0.005
};

// Builds the workbook in memory, checks it, then writes it to a temporary file beside
// `hedef` and replaces `hedef` in one step. Stops when the template is missing or
// unreadable, when a document's lines do not balance, or when `hedef` cannot be written:
// held by another program (`cikti_acik_cumlesi`), or for any other reason (a sentence with
// the system's reason and the path).
void fis_yaz(const QString& hedef, const QList<FisSatiri>& satirlar, const FisYazmaAyari& ayar = {});

// The stop for an output file that another program holds.
QString cikti_acik_cumlesi(const QString& yol);

} // namespace fis_ortak
