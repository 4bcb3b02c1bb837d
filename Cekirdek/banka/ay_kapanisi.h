#pragma once
// The month-end status report: for a chosen month, one row per bank account of every company
// that says whether the month's statement movements are there, whether consecutive statements
// of the account chain without a jump in the balance, whether a bank voucher covering the month
// was produced, whether its audit passed, whether the month reached Velon, and the one next
// step; beside the rows stand company notes for the Z voucher and the reconciliation.
//
// Two findings are made nowhere else: the missing statement (no movement in the month and none
// after it) and the balance continuity between consecutive statements of an account. Every
// loaded statement is consistent in itself and passes the audit; only the jump of the balance
// between two of them shows movements that reached no voucher.
//
//   const Rapor R = ay_kapanisi::ay_kapanisi("2026-09");
//   R.ozet();                      // "Eylül 2026 — 2 firma · 3 banka hesabı · 1 hazır · 2 yapılacak"
//   calistir(hedefler_of(R.calistirilacaklar()), ilerleme);
//
// Building a report reads stored records only (the movement archive, the output listing, the
// history store, the upload ledger, the Z pool): it runs no engine, reads no statement and
// writes nothing. `velon_isaretle` writes the upload ledger alone; `calistir` produces through
// the bank run of one account, account by account. No GUI toolkit.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/bekleyen_isler.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_ciktilar.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace cekirdek::ay_kapanisi {

using altyapi::Json;
using banka_akis::Ilerleme;
using bekleyen_isler::CalistirmaHedefi;

// ---- Levels, tolerance, months ---------------------------------------------------------------

// Levels of cells, rows and notes (also the colour key of the page).
inline const QString TAMAM = QStringLiteral("tamam");
inline const QString BILGI = QStringLiteral("bilgi");
inline const QString EYLEM = QStringLiteral("eylem");
inline const QString UYARI = QStringLiteral("uyari");
inline const QString HATA = QStringLiteral("hata");
// Severity for sorting: hata 0, uyari 1, eylem 2, bilgi 3, tamam 4, any other value 9.
int siddet(const QString& seviye);

// Half a kuruş: two amounts meet when they differ by no more than this.
inline constexpr double TOLERANS = 0.005;

// The Turkish month names, January first ("Ocak" … "Aralık").
const QStringList& AY_ADLARI();

// "2026-09" -> "Eylül 2026" (a one-digit month is read too); a key that cannot be read as a
// year and a month from 1 to 12 comes back unchanged.
QString ay_etiketi(const QString& ay);
// First and last day of the month of a key; none when the key cannot be read.
std::optional<std::pair<QDate, QDate>> ay_sinirlari(const QString& ay);
// The key of the calendar month before `bugun`: the default month to close.
QString onceki_ay(const QDate& bugun = QDate::currentDate());
// `adet` keys, newest first, beginning with the month of `bugun`.
QStringList son_aylar(int adet = 12, const QDate& bugun = QDate::currentDate());
// (first day, last day) of an output period label: "2026-09", "2026-04_2026-06" or
// "2026-04-01_2026-06-05"; none when a piece cannot be read or the start lies after the end.
std::optional<std::pair<QDate, QDate>> donem_araligi(const QString& donem);

// ---- Records -------------------------------------------------------------------------------

// One boundary between two consecutive statements of an account.
struct Kopukluk {
    QString onceki;      // file name of the earlier statement
    QString sonraki;     // file name of the later statement
    QDate onceki_son;    // last day of the earlier statement
    QDate sonraki_ilk;   // first day of the later statement
    double kapanis = 0;  // the earlier statement's closing balance on its last day
    double acilis = 0;   // the later statement's opening balance on its first day
    bool tutuyor = true;         // the two balances meet
    bool dogrulanamadi = false;  // the boundary cannot be tested
    bool kmh = false;            // ... because an overdraft balance moved on a boundary day

    // acilis − kapanis, rounded to two decimals.
    double fark() const;
    // Neither holding nor untestable.
    bool kopuk() const { return !tutuyor && !dogrulanamadi; }
};

// One cell of the table.
struct Hucre {
    QString metin = QStringLiteral("—");
    QString seviye = BILGI;
    QString ipucu;
    bool operator==(const Hucre&) const = default;
};

// The row of one bank account.
struct HesapSatiri {
    QString firma;       // company key
    QString hesap;       // account code
    QString banka;       // the account's bank display name
    QString kural_yolu;  // the account's rule file
    Hucre ekstre;        // statement
    Hucre bakiye;        // balance continuity
    Hucre uretim;        // voucher production
    Hucre denetim;       // audit
    Hucre velon;         // upload to Velon
    QString adim;        // next step
    QString seviye = TAMAM;
    bool calistirilabilir = false;  // the month-end run may produce this account
    QString engel;                  // what prevents production; empty when nothing does
    // Filled only when the month has movements that are not wholly uploaded.
    QString firma_dizin;
    QStringList velon_bekleyen;  // upload-ledger keys of the waiting ranges
};

// A company note not tied to a bank account.
struct FirmaNotu {
    QString firma;
    QString metin;
    QString seviye = EYLEM;
    QString hedef = QStringLiteral("firma");  // the screen the note opens: "firma" or "z"
    bool operator==(const FirmaNotu&) const = default;
};

// The report of one month.
struct Rapor {
    QString ay;
    QList<HesapSatiri> satirlar;
    QList<FirmaNotu> notlar;
    // (company key, reason) of companies whose records could not be read; an empty key when the
    // company list itself failed.
    QList<QPair<QString, QString>> okunamayan;
    int firma_sayisi = 0;  // companies that gave at least one row or note

    // The rows the month-end run may produce.
    QList<HesapSatiri> calistirilacaklar() const;
    // Rows at level tamam.
    int hazir_sayisi() const;
    // "Eylül 2026 — 2 firma · 3 banka hesabı · 1 hazır · 1 hata · 2 yapılacak · 1 bakılmalı";
    // "Eylül 2026 — incelenecek banka hesabı yok" without rows and notes.
    QString ozet() const;
};

// The result of running the missing productions.
struct CalistirmaSonucu {
    struct Uretilen {
        QString firma, hesap, durum;  // durum: the run's status text, or empty
    };
    struct Hata {
        QString firma, hesap, neden;  // neden: first line of the failure
    };
    QList<Uretilen> uretilen;
    QList<Hata> hatalar;

    // "2 hesap üretildi", followed by " · 1 hesap üretilemedi" when any failed.
    QString durum_metni() const;
};

// ---- The pure parts ------------------------------------------------------------------------

// The chain ends of one day: reading ("b", "b-e", "b+e", in this order) -> (opening, closing),
// only for the readings whose chain has exactly one open end on each side.
using ZincirUclari = QList<QPair<QString, QPair<double, double>>>;

// The chain ends of the archive records of one statement on one day. Records whose amount is
// within the tolerance of zero are left out; nothing is guessed when a day's chain is ambiguous.
ZincirUclari zincir_uclari(const QList<Json>& kayitlar);
// The boundaries between consecutive statements of one account's archive section
// (`hareketler`, `kaynaklar`). Overlapping statements form no boundary.
QList<Kopukluk> bakiye_surekliligi(const Json& bolum);

// The row of bank account `h` of company `f` for month `ay`, given the company's movement
// archive (account code -> section), its output records and its archived output keys. Reads
// the upload ledger. An unreadable month key is refused (DegerHatasi).
HesapSatiri hesap_satiri(const firma::Firma& f, const firma::BankaHesabi& h, const QString& ay, const Json& arsiv,
                         const QList<firma::Cikti>& ciktilar, const QSet<QString>& arsiv_anahtarlari);
// The Z and reconciliation notes of company `f` for month `ay`. Reads the Z pool.
QList<FirmaNotu> firma_notlari(const firma::Firma& f, const QString& ay, const QList<firma::Cikti>& ciktilar);

// The movement archive of the company folder as this report reads it: account code -> section
// with `kaynaklar` and the records' `anahtar`, `t`, `tu`, `b`, `e`, `k`. Empty when missing or
// unreadable.
Json hareket_arsivi(const QString& dizin);

// ---- The report and its two writers ----------------------------------------------------------

// The report of month `ay` (empty: the previous month) over every company. One company's
// unreadable records list it in `okunamayan` and the report goes on. An unreadable month key
// is refused (DegerHatasi).
Rapor ay_kapanisi(const QString& ay = {}, const Ilerleme& ilerleme = {});

// Marks the row's waiting upload-ledger ranges uploaded; the number of records that changed.
// Writes nothing else and never raises.
int velon_isaretle(const HesapSatiri& satir);

// The run targets of report rows.
QList<CalistirmaHedefi> hedefler(const QList<HesapSatiri>& satirlar);

// Title of the one job in which the main window runs `calistir`.
inline const QString IS_BASLIGI = QStringLiteral("Ay kapanışı");

// Produces one target; returns the run's status text. The month-end run's own calls go to
// the full bank run of the account, without the AI stage.
using HesapUretici = std::function<QString(const CalistirmaHedefi& hedef)>;
// The full bank run of one account: banka_akis::aktarim_yap.
QString banka_kosusu(const CalistirmaHedefi& hedef);

// Produces the targets sorted by (company key, account code), one after the other through the
// bank run; every failure is caught and listed per target. Never raises for one account.
CalistirmaSonucu calistir(const QList<CalistirmaHedefi>& hedefler, const Ilerleme& ilerleme = {});
// The same with another producer in place of the bank run (tests, dry runs).
CalistirmaSonucu calistir(const QList<CalistirmaHedefi>& hedefler, const Ilerleme& ilerleme,
                          const HesapUretici& uretici);

} // namespace cekirdek::ay_kapanisi
