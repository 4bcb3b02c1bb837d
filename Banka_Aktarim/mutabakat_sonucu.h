#pragma once
// The reconciliation result of one bank account: every figure, list, warning and output
// path one run finds. The core keeps it as the run's data (`mutabakat_json`), the workbook
// and the report are written from it, and the overdraft voucher fills its voucher fields.
#include "Banka_Aktarim/ortak.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace banka_aktarim {

// A statement movement or a sub-ledger amount without a partner.
struct Fazla {
    std::optional<QDate> tarih;  // a sub-ledger item's day may be missing
    double tutar = 0;            // signed (sub-ledger: debit +, credit -)
    QString aciklama;
    bool operator==(const Fazla&) const = default;
};

// Overdraft figures of one calendar day.
struct KmhGunu {
    QDate gun;
    double kullanim = 0;  // usage to be booked
    double tahsilat = 0;  // repayment shown as statement lines
    double kapama = 0;    // closing of a negative balance to be booked
    bool operator==(const KmhGunu&) const = default;
};

struct MutabakatKaydi {
    QString firma;
    QString dizin;
    QString hesap_kodu;
    QString hesap_adi;
    QString ekstre_yolu;
    QString muavin_yolu;
    bool muavinsiz = false;
    QString muavin_hesap;
    QString muavin_aralik;
    QString donem;
    QString hesap_eki;
    double muavin_borc = 0;
    double muavin_alacak = 0;
    double ekstre_giris = 0;
    double ekstre_cikis = 0;
    int sifir_sayisi = 0;
    int muavin_satir = 0;
    int ekstre_hareket = 0;
    QList<Fazla> ekstre_fazlasi;
    QList<Fazla> muavin_fazlasi;
    QList<Fazla> fazla_virman;
    double fazla_virman_tutar = 0;
    QList<Fazla> fazla_fis;
    double fazla_fis_tutar = 0;
    QList<Fazla> fazla_kalan;
    double aciklanan_net = 0;
    double devir_borc = 0;
    double devir_alacak = 0;
    double devir_net = 0;
    double muavin_bakiye = 0;
    double ekstre_bakiye = 0;
    double bakiye_farki = 0;
    bool kmh_var = false;
    QList<KmhGunu> kmh_gunluk;
    double kmh_kullanim = 0;
    double kmh_tahsilat = 0;
    double kmh_kapama = 0;
    double kmh_borc_ilk = 0;
    double kmh_borc_son = 0;
    double aciklanamayan = 0;
    bool kmh_fisi_uygun = false;
    QStringList uyarilar;
    QString rapor_yolu;
    QString xlsx_yolu;
    QString kmh_fis_yolu;
    QStringList kmh_fis_nolar;
    QString kmh_hesap;
    QString kmh_hesap_adi;
    int kmh_kayit_sayisi = 0;
};

// Clean: the unexplained difference below 0.05 and no extras on either side.
bool temiz(const MutabakatKaydi& M);

// The same over the result's dictionary (`mutabakat_json`); false for an empty one.
bool temiz(const Json& veri);

// The result as a dictionary with every key (days as YYYY-MM-DD, a missing day as null,
// a day of the overdraft list as [day, usage, repayment, closing]).
Json mutabakat_json(const MutabakatKaydi& M);
// The fields of a dictionary written by `mutabakat_json` back into a result (missing keys
// keep their defaults).
MutabakatKaydi mutabakat_kaydi(const Json& veri);

} // namespace banka_aktarim
