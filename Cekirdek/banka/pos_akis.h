#pragma once
// POS commission run of a bank account: the POS engine's voucher and report wrapped as every
// core flow wraps an engine, with the depot copy and the POS last-run entry; the quick summary
// of the last POS voucher rebuilt from the produced file; and the discovery of a statement's
// commission pattern for the bank-account dialog.
//
//   const PosSonucu S = pos_akis::pos_aktarim_yap("ORNEK", ilerleme, pos_kural_yolu);
//   S.durum_metni();   // "2 fiş · 37,50 TL komisyon — uyarı yok."
//   if (auto K = pos_akis::pos_kayitli_ozet("ORNEK")) ...;   // the cached record itself
//
// `pos_aktarim_yap` raises MotorHatasi for every expected failure (see banka_akis.h); the
// summary and the discovery never raise.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/banka/banka_akis.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

namespace cekirdek::pos_akis {

using altyapi::Json;
using banka_akis::Ilerleme;

// One POS voucher.
struct PosFisi {
    QString no;
    QDate tarih;
    QString aciklama;
    int adet = 0;          // POS movements in the voucher
    double komisyon = 0;   // rounded to 2 decimals as it grows
    double net = 0;        // bank amounts of those movements; 0 when rebuilt from the file
};

// One POS movement left out of the voucher.
struct AtlananPos {
    QDateTime tarih;
    QString aciklama;
    double tutar = 0;      // signed bank amount
    QString sebep;         // "komisyon deseni eşleşmedi" or "komisyon 0,00"
};

// One row of the POS listing.
struct PosHareketi {
    QDateTime tarih;
    QString aciklama;
    double komisyon = 0;
    std::optional<double> net;  // the bank amount credited; none when rebuilt from the file
    QString fis_no;
    QString evrak_no;
};

// The result of a POS run or of its saved summary.
struct PosSonucu {
    QString firma;
    QString dizin;
    QString banka;          // the POS rule file's banka_tam, else its banka
    QString hesap_kodu;     // the bank account's code
    QString hesap_eki;      // output-name suffix: the code for an extra account, empty for the main one
    QString kural_yolu;     // the POS rule file
    QString banka_adi;      // `banka` up to the first " - "
    QString donem;
    QString ekstre_yolu;
    std::pair<QString, QString> gider_hesabi;  // debited with the commission
    std::pair<QString, QString> pos_hesabi;    // credited with the commission
    QString desen;
    QString ondalik_ayraci;
    QString xlsx_yolu;
    QString rapor_yolu;
    QString yayin_durumu;
    QString yayin_yolu;
    QString yayin_adi;
    int hareket_sayisi = 0;  // statement movements in the POS scope
    int pos_sayisi = 0;      // recognised POS lines
    int kayit_sayisi = 0;    // POS movements written to the voucher
    double toplam_komisyon = 0;
    double toplam_net = 0;
    QList<PosFisi> fisler;
    QList<PosHareketi> dokum;
    QList<AtlananPos> atlananlar;
    QStringList uyarilar;
    QStringList gunluk;
    bool kayittan = false;
    Json kayit_gecmis = Json::object();  // the account's POS last-run entry

    // Every POS movement writes an expense debit and a POS-inflows credit line.
    int satir_sayisi() const { return 2 * kayit_sayisi; }
    // The gross takings.
    double brut() const;
    // Commission per cent of the gross, not rounded; 0.0 without gross.
    double oran() const;
    QString durum_metni() const;
};

// Runs the POS engine for the bank account whose POS rule file is `kural_yolu` (empty = the
// main account's): the voucher, its report, the depot copy (kind "pos", named with the
// account code also for the main account) and the last-run entry "POS".
PosSonucu pos_aktarim_yap(const QString& firma, const Ilerleme& ilerleme = {}, const QString& kural_yolu = {});

// The summary of the newest POS output of the company (with `kural_yolu`, of that POS rule
// file) rebuilt from the produced voucher; none when there is none or on any failure. A
// cache hit returns the cached record itself.
std::shared_ptr<const PosSonucu> pos_kayitli_ozet(const QString& firma, const QString& kural_yolu = {});

// Drops the saved-summary entries of the company (all with an empty key); their number.
int onbellek_dus(const QString& firma = {});

// The commission pattern of the account's statement (the main account's without a code):
// the analyser's map, else the office library's pattern for the bank measured on the
// statement (`kutuphaneden` true); none when neither holds or the statement cannot be read.
std::optional<Json> desen_kesfet(const QString& firma, const QString& hesap_kodu = {});

// (IBAN, bank text) of the account (the main account without a code); two empty texts when
// it is not found or the accounts cannot be listed.
std::pair<QString, QString> _banka_kimligi(const QString& dizin, const QString& hesap_kodu = {});

// "Son koşuda %d uyarı vardı — metinleri Aktarım Raporu'nda."
QString kayit_uyarisi(int uyari);

} // namespace cekirdek::pos_akis
