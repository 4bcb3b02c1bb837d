#pragma once
// One bank run of one bank account: rules, chart, statement, period, archive, decisions,
// transfer detections and book, numbering, the voucher workbook and the transfer book.
// Thread-safe apart from the company folder it writes; output lines go to `cikti` only.
#include "Altyapi/cikti.h"
#include "Banka_Aktarim/hazirlik.h"
#include "Fis_Ortak/fis_yazici.h"

#include <QMap>

namespace banka_aktarim {

// The thirteen values of a run, in their order, and the lines it wrote.
struct UretimSonucu {
    QString dizin;                  // 0
    QString cikti;                  // 1 path of the written workbook
    Json kural;                     // 2 merged rules
    HesapPlani plan;                // 3
    HareketListesi hareketler;      // 4 written movements
    double ACILIS_BAK = 0;          // 5
    double ACILIS_EK = 0;           // 6
    bool EK_AYIR = false;           // 7
    NumaraKaydi fis_no_kaynagi;     // 8
    QMap<QString, QString> adlar;   // 9 account code -> name
    HareketListesi atlananlar;      // 10 skipped transfers
    HareketListesi sifirlar;        // 11 zero rows
    DonemBilgi donem_bilgi;         // 12
    // The voucher workbook's lines as written, from row 2 on (what the report totals).
    QList<FisSatiri> fis_satirlari;
    // The period's movements a voucher of this account already holds, left out of this one.
    QList<FistekiHareket> fiste_olanlar;
};

// The full run of the main account (empty `kural_yolu`) or of the account whose rule file is
// given. Stops with altyapi::MotorDurdu carrying the sentence.
UretimSonucu uret(const QString& firma, const QString& kural_yolu = {}, const altyapi::Cikti& cikti = {});

} // namespace banka_aktarim
