#pragma once
// Overdraft (KMH, "ek hesap") use of a statement: the one test whether a statement shows
// it, the day-by-day analysis of its two forms (an overdraft-balance column, or a balance
// that falls below zero), and the separate overdraft voucher that books usage as bank
// debit / loan-account credit and the closing of a negative balance the other way round.
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/hesap_plani.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/mutabakat_sonucu.h"

#include <QList>
#include <QString>
#include <utility>

namespace banka_aktarim {

inline const QString KMH_FIS_EKI = QStringLiteral("99");
inline const QString KMH_FIS_ACIKLAMA = QStringLiteral("{ay_adi} KMH KULLANIMLARI");
inline const QString KMH_DETAY_ACIKLAMA = QStringLiteral("KMH (EK HESAP) KULLANIMI");
inline const QString KMH_KAPAMA_ACIKLAMA = QStringLiteral("KMH (EK HESAP) KAPAMA");
inline const QString KMH_TABAN = QStringLiteral("kmh_aktarim");  // base name of the voucher file

struct KmhAnalizi {
    bool var = false;
    QList<KmhGunu> gunluk;  // days with a non-zero figure, ascending
    double kullanim = 0;
    double tahsilat = 0;
    double kapama = 0;
    double borc_ilk = 0;
    double borc_son = 0;
    double acilis_bak = 0;
};

// True when any overdraft balance exceeds 0.005 in absolute value or any balance is
// below -0.005.
bool kmh_kullanildi(const HareketListesi& hareketler);

// (opening balance, opening overdraft balance); sets d_bak and d_ek of every movement.
std::pair<double, double> deltalar(HareketListesi& hareketler);

// (balance, overdraft balance) of the chain just before `h`, from the changes `deltalar` set
// over the whole statement: where the movement before it closed, so a period taken out of a
// longer statement opens where the month before ended (on the statement's first movement:
// its balance minus its amount, and its own overdraft balance).
std::pair<double, double> zincir_acilisi(const Hareket& h);

// The analysis of a non-empty list, oldest first. A whole statement gets its changes here;
// with `donem` the list is a period of a statement whose changes `deltalar` already set over
// all of it: they are kept, and the opening is the chain's (`zincir_acilisi` of the first).
KmhAnalizi kmh_analizi(HareketListesi& hareketler, bool donem = false);

// The loan account of the overdraft entries: the bank engine's `ek_hesap_coz`.
EkHesap kmh_hesabi_coz(const HesapPlani& plan, const QString& kod);

// Writes Fis_Raporu/<FIRMA>_kmh_aktarim[_<dönem>][__<hesap>].xlsx from M.kmh_gunluk and
// fills the voucher fields of M (a loan-account note goes to M.uyarilar). Returns the path.
QString kmh_fisi_uret(MutabakatKaydi& M, const Json& kural, const HesapPlani& plan, const HareketListesi& hareketler);

} // namespace banka_aktarim
