#pragma once
// POS commission voucher engine: the POS rule files of a company's bank accounts, their
// merge with the general POS rules, reading the commission out of a POS line's
// description, the voucher that books the commissions (`uret`), its console summary and
// Markdown report (`rapor`) and the command line. The data root is the bank engine's `KOK`.
//
//   const PosUretimSonucu u = uret("ORNEK", {}, cikti);   // stops: altyapi::MotorDurdu
//   const int uyari = rapor("ORNEK", u, cikti);            // "  UYARI: " lines on `cikti`
#include "Altyapi/cikti.h"
#include "Altyapi/json_yazici.h"
#include "Fis_Ortak/cerceve.h"
#include "Banka_Aktarim/ekstre.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace pos_masrafi_aktarim {

using altyapi::Json;
using fis_ortak::KOK;

// Kurallar/pos_masrafi_genel_kurallar.json in the program folder (fixed at start).
QString GENEL_KURAL();
inline const QString OZEL_KURAL_ADI = QStringLiteral("pos_masrafi_kurallari.json");
inline const QString EK_KURAL_ONEKI = QStringLiteral("pos_masrafi_kurallari_");
inline constexpr double ORAN_ALT = 0.5;
inline constexpr double ORAN_UST = 4.0;

// Every POS rule file of the company folder `dizin`, the main file first.
QStringList kural_yollari(const QString& dizin);
// banka_hesabi.kod of a POS rule file; empty when absent or unreadable.
QString pos_hesap_kodu(const QString& yol);
// The POS rule file of a bank account (the main account's when `hesap_kodu` is empty), or
// empty text.
QString kural_yolu_bul(const QString& dizin, const QString& hesap_kodu = {});
// (merged POS rules, path read). Stops when the general file or the account's file is
// missing or not valid JSON.
std::pair<Json, QString> kurallari_yukle(const QString& dizin, const QString& kural_yolu = {});
// Stops when a key the voucher needs is missing from the merged rules, or when the
// commission pattern is not a valid regular expression; both name `kural_yolu`.
void kural_dogrula(const Json& kural, const QString& kural_yolu);
// Bank rule file of the POS's bank account; empty text for the main account or an
// unknown code.
QString banka_kural_yolu(const QString& dizin, const QString& hesap_kodu);

// Amount of a raw number text under the decimal separator `ayrac` ("." or ","), rounded
// to cents; nothing when it does not read as a finite number.
std::optional<double> sayi(const QString& ham, const QString& ayrac);
// The commission in a description under `cfg` (`komisyon_deseni`), or nothing. A pattern
// that is not a valid regular expression stops the run; the stop names `kural_yolu` when
// given.
std::optional<double> komisyon_ayristir(const QString& aciklama, const Json& cfg,
                                        const QString& kural_yolu = {});
// No other chart code begins with `kod` followed by "." (fis_ortak::baslik_mi).
bool yaprak_mi(const fis_ortak::HesapPlani& plan, const QString& kod);

// ---- Production ------------------------------------------------------------------------------

// A recorded POS line: the statement movement (with the bank run's numbers) and what the POS
// voucher adds to it.
struct PosKaydi {
    banka_aktarim::Hareket hareket;
    double komisyon = 0;
    QString pos_fis_no;        // after the split into parts
    QString pos_evrak_no;
    QDate pos_fis_tarihi;
    QString pos_fis_aciklama;
};

// A POS line left out of the voucher, with the reason.
struct PosAtlanan {
    banka_aktarim::Hareket hareket;
    QString sebep;
};

// The run facts.
struct PosKunye {
    QString hesap_kodu;              // the bank account code
    QString hesap_eki;               // output-name account part
    QMap<QString, int> bolunen;      // split POS vouchers: base number -> parts
    QStringList cakisan_fis;         // POS voucher numbers a bank voucher also uses (sorted)
    QString kural_yolu;              // POS rule file read
    QString banka_kural_yolu;        // bank rule file read (empty for the main account)
    QString ekstre_yolu;             // statement file
    int ham_sayisi = 0;              // movements in the whole statement
    int pos_disarida = 0;            // POS lines the bank's period selection leaves out
};

// The run result of `uret`, in its order.
struct PosUretimSonucu {
    QString dizin;                              // company folder
    QString cikti;                              // written voucher workbook
    QString donem;                              // period label of the POS scope
    Json kural;                                 // merged POS rules
    fis_ortak::HesapPlani plan;
    banka_aktarim::HareketListesi hareketler;   // movements in the POS scope
    banka_aktarim::HareketListesi pos;          // POS lines among them
    QList<PosKaydi> kayitlar;                   // recorded POS lines
    QList<PosAtlanan> atlanan;                  // skipped POS lines
    PosKunye kunye;
};

// Base name of POS voucher workbooks; other parts of the program recognise them by it.
inline const QString CIKTI_TABANI = QStringLiteral("pos_masrafi");
inline const QString RAPOR_TABANI = QStringLiteral("pos_masrafi_raporu");

// The POS commission voucher of the bank account that the POS rule file `kural_yolu` (the
// main account's when empty) belongs to. Voucher and document numbers, the reference day and
// the split parts follow the bank run's written movements of that account. Writes
// Fis_Raporu/<firma>_pos_masrafi[_<dönem>][__<hesap>].xlsx; every stop is an
// altyapi::MotorDurdu with its sentence, and no file is written before the last check.
PosUretimSonucu uret(const QString& firma, const QString& kural_yolu = {}, const altyapi::Cikti& cikti = {});

// The console summary on `cikti` and the Markdown report beside the voucher; returns the
// number of warnings. The warnings go out as "  UYARI: " lines. An absent `kunye` reads as
// empty facts (the statement is then looked up again for the main account). A report that
// cannot be written stops with a sentence; the voucher stays.
int rapor(const QString& firma, const QString& dizin, const QString& cikti_yolu, const QString& donem,
          const Json& kural, const fis_ortak::HesapPlani& plan, const banka_aktarim::HareketListesi& hareketler,
          const banka_aktarim::HareketListesi& pos, const QList<PosKaydi>& kayitlar,
          const QList<PosAtlanan>& atlanan, const std::optional<PosKunye>& kunye, const altyapi::Cikti& cikti);
int rapor(const QString& firma, const PosUretimSonucu& u, const altyapi::Cikti& cikti);

// The warnings of a run, in their order (without the "UYARI: " prefix).
QStringList uyarilar(const QList<PosKaydi>& kayitlar, const QList<PosAtlanan>& atlanan, const PosKunye& kunye);

// Command line `<program> <FIRMA> [<BANKA HESAP KODU>]`: 0 after the voucher and its report,
// 1 on every stop (usage included), its message on `hata`.
int aktarim_main(const QStringList& argumanlar, const altyapi::Cikti& cikti, const altyapi::Cikti& hata);

} // namespace pos_masrafi_aktarim
