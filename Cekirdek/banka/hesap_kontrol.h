#pragma once
// Account corrections that Velon does not offer itself; the one check today is the cash
// account (100) that shows a credit balance.
//
// The cash account's sub-ledger (downloaded from Velon from 1 January of the year) is read
// into end-of-day balances: the rows of one day are summed before the balance is compared
// with zero, so a negative between two rows of one day raises nothing. Every day that ends
// below zero gets a correction rounded up to a multiple of 1.000 TL, which raises the
// balance of every later day, so one shortage is corrected once; a negative opening gets a
// carry-over correction dated the period's first day. The user may change each day's
// amount; `fis_uret` then writes one voucher per month with cash debit against the chosen
// counter-account credit. Nothing is written before the user asks, nothing goes to Velon
// from here.
//
//   auto A = hesap_kontrol::kasa_analiz(muavin_yolu, bas, bit, "100.01");
//   hesap_kontrol::sonuc_kaydet(firma, A);
//   A = hesap_kontrol::elle_ayarla(A, "2026-01-05", 3000.0);
//   const QString yol = hesap_kontrol::fis_uret(firma, A, "331.01", "ORTAK", {}, {});
//
// Input errors are DegerHatasi; a sub-ledger that cannot be read or belongs to another
// account, nothing to correct, a refused counter-account, too many vouchers, an output held
// by another program and nothing to archive are MotorHatasi. Every call is a short file
// operation on the caller's thread.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_ciktilar.h"
#include "Fis_Ortak/fis_yazici.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>

namespace cekirdek::hesap_kontrol {

using altyapi::Json;

inline const QString FIS_EK = QStringLiteral("-96");       // voucher and document number suffix
inline constexpr double YUVARLAMA = 1000;                   // rounding step of an automatic correction, TL
inline constexpr int FIS_SAYISI_SINIRI = 50;                // vouchers in one file (Velon's import limit)
inline constexpr double ORTAK_NAKIT_SINIRI = 30000.0;       // daily cash limit partner ↔ company, TL
const QStringList& ORTAK_ONEKLERI();                        // "131", "231", "331", "431"
inline const QString KASA_ONEKI = QStringLiteral("100");
inline const QString TABAN = QStringLiteral("kasa_duzeltme");
inline const QString AYAR_DOSYASI = QStringLiteral("hesap_kontrol.json");        // in Firma_Ozel_Kurallar/
inline const QString SONUC_DOSYASI = QStringLiteral("hesap_kontrol_sonuc.json");  // in Fis_Raporu/
inline constexpr int SEMA = 1;
inline constexpr double TOLERANS = 0.005;
inline const QString VARSAYILAN_ACIKLAMA = QStringLiteral("KASA AÇIĞI KAPATMA - {karsi}");
inline const QString VARSAYILAN_BELGE_TURU = QStringLiteral("MF");
// Module code of the history store and key of the carry-over correction.
inline const QString GECMIS_MODULU = QStringLiteral("kasa");
inline const QString DEVIR = QStringLiteral("devir");

// One correction.
struct Duzeltme {
    QDate tarih;              // the day corrected (the period's first day for the carry-over)
    double bakiye_once = 0;   // end-of-day balance before it, earlier corrections included
    double tutar = 0;         // the correction (cash debit); 0 allowed for a manual amount
    double bakiye_sonra = 0;  // bakiye_once + tutar, two decimals
    bool devir = false;       // carry-over correction of a negative opening
    bool elle = false;        // amount set by the user

    // "devir" for the carry-over correction, else the day as an ISO date.
    QString anahtar() const;
    bool operator==(const Duzeltme&) const = default;
};

// The analysis of one cash account over one period.
struct KasaAnaliz {
    QString hesap;       // cash account code
    QString hesap_adi;   // its name from the sub-ledger
    QDate bas, bit;      // the period's first and last day
    double acilis = 0;   // opening balance (before any correction)
    double kapanis = 0;  // closing balance without corrections
    double en_dusuk = 0;              // lowest balance without corrections, from the opening
    std::optional<QDate> en_dusuk_tarih;  // its day; none when the year has no record
    int gun_sayisi = 0;   // days with movements inside the period
    int satir_sayisi = 0; // rows of the sub-ledger
    QList<Duzeltme> duzeltmeler;  // in day order
    QStringList uyarilar;
    QList<QPair<QDate, double>> gunluk;  // (day, net of the day), ascending, inside the period
    std::map<QString, double> elle;      // correction key → manual amount

    // Sum of the corrections, two decimals.
    double toplam() const;
    // Some correction exceeds the tolerance.
    bool ters_var() const;
    // Corrections whose balance after stays below −0.005 (a manual amount too small).
    QList<Duzeltme> kalan_eksi() const;
    // Corrections whose amount exceeds `sinir` + 0.005.
    QList<Duzeltme> sinir_asanlar(double sinir = ORTAK_NAKIT_SINIRI) const;
    // The summary sentence.
    QString ozet() const;
};

// The shortage rounded up to a multiple of `adim`: 0 when not above the tolerance; rounded
// to two decimals when the step is not positive.
double yukari_yuvarla(double acik, double adim = YUVARLAMA);

// (code, name) of the chart's leaf cash accounts ("100" or "100.…"), by code; empty without
// a chart.
QList<QPair<QString, QString>> kasa_hesaplari(const QString& firma);
// (code, name) offered as counter-accounts: the chart's leaves less the codes beginning
// "100" and less those the general rules forbid for direct posting.
QList<QPair<QString, QString>> karsi_secenekleri(const QString& firma);

// The settings map (without `_sema`); empty when missing or unreadable.
Json ayar_oku(const QString& firma);
// Stores the given fields (key → value) when one of them differs from what is stored; true
// when stored or nothing changed, false when the write was refused or failed.
bool ayar_yaz(const QString& firma, const Json& alanlar);

// The trimmed code is a partner prefix or begins with one followed by ".".
bool ortak_hesabi_mi(const QString& kod);
// The company's `ortak_nakit_siniri` when it is a positive number, else 30.000.
double nakit_siniri(const QString& firma);
// The partner-limit warning for counter-account `karsi_kod` (empty: not chosen yet), or
// empty text.
QString sinir_uyarisi(const QString& firma, const KasaAnaliz& A, const QString& karsi_kod = {});

// The download range in Velon's date form: ("01/01/<year of bas>", bit as dd/mm/yyyy).
std::pair<QString, QString> muavin_araligi(const QDate& bas, const QDate& bit);
// Nothing, or DegerHatasi for a missing day, an end before the start or two years.
void aralik_dogrula(const QDate& bas, const QDate& bit);

// The analysis of the sub-ledger file `yol` for the period, expecting cash account `hesap`
// when given. Writes nothing.
KasaAnaliz kasa_analiz(const QString& yol, const QDate& bas, const QDate& bit, const QString& hesap = {},
                       double adim = YUVARLAMA);
// `A` with its corrections rebuilt from `gunluk`, keeping manual amounts. An analysis read
// back without its daily nets keeps its corrections as they are.
KasaAnaliz duzeltmeleri_kur(const KasaAnaliz& A, double adim = YUVARLAMA);
// `A` rebuilt after setting the manual amount of `anahtar` (no amount: back to automatic).
// A negative amount is refused (DegerHatasi), so is a change to an analysis whose daily nets
// are not at hand.
KasaAnaliz elle_ayarla(const KasaAnaliz& A, const QString& anahtar, std::optional<double> tutar,
                       double adim = YUVARLAMA);
// Whether the amounts of `A` can be changed: it has its daily nets, or no day correction.
bool duzenlenebilir(const KasaAnaliz& A);

// Stores the analysis in Fis_Raporu/; true when stored.
bool sonuc_kaydet(const QString& firma, const KasaAnaliz& A);
// (analysis, time stored), or (none, empty) when missing or incomplete.
std::pair<std::optional<KasaAnaliz>, QString> sonuc_oku(const QString& firma);

// The produced cash-correction outputs not archived; empty on any failure.
QList<firma::Cikti> calisan_fisler(const QString& firma);
// Archives every working voucher; the number archived. The stored analysis is deleted only
// when every voucher was archived. MotorHatasi when there is none.
int gecmise_al(const QString& firma);
// Deletes the stored analysis (a missing file is no failure); false when it stays.
bool calisma_alanini_bosalt(const QString& firma);
// Archived cash-correction records; 0 on failure.
int gecmis_sayisi(const QString& firma);

// Empty text when the counter-account `kod` is acceptable against cash account `kasa`,
// else the first reason.
QString karsi_dogrula(const QString& firma, const QString& kasa, const QString& kod);
// The document type: white space removed, upper case, at most 10 characters; empty gives "MF".
QString belge_turu_temiz(const QString& metin);
// One line description from the pattern ({karsi}, {tarih}).
QString aciklama_kur(const QString& sablon, const QString& karsi_ad, const QDate& tarih);

// The voucher lines: one voucher per month of the corrections above the tolerance.
QList<fis_ortak::FisSatiri> fis_satirlari(const KasaAnaliz& A, const QString& karsi_kod, const QString& karsi_ad,
                                          const QString& aciklama, const QString& belge_turu = VARSAYILAN_BELGE_TURU);
// Fis_Raporu/<FIRMA>_kasa_duzeltme_<period>.xlsx; with more than one cash leaf in the chart
// the cash code follows as the account part ("__100.02").
QString cikti_yolu(const QString& firma, const KasaAnaliz& A);
// Writes the correction voucher; its path.
QString fis_uret(const QString& firma, const KasaAnaliz& A, const QString& karsi_kod, const QString& karsi_ad,
                 const QString& aciklama, const QString& belge_turu);

} // namespace cekirdek::hesap_kontrol
