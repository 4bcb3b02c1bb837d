#pragma once
// Accounts added in the program and pending for Velon. A new account is validated, written at
// once as a row of the company's local chart workbook (so rules and vouchers can use it) and
// listed in `Hesap_Plani/velon_bekleyen_hesaplar.json`. The pending accounts go to Velon
// together as one chart-import CSV (cp1254, ";", CR LF, columns from Velon's template); only an
// account that the chart downloaded from Velon afterwards holds counts as added
// (`bekleyenleri_kapat`), Velon's page after the upload is not trusted. Every close is recorded
// in `Hesap_Plani/velon_hesap_ekleme.json` (newest first, 50 records).
//
// Every function that takes `dizin` takes the company folder. Failures with a sentence are
// MotorHatasi; validation itself is pure and never throws.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/banka/plan_esitle.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::hesap_ekle {

using altyapi::Json;
using Plan = plan_esitle::Plan;

inline const QString BEKLEYEN_DOSYASI = QStringLiteral("velon_bekleyen_hesaplar.json");
inline const QString GECMIS_DOSYASI = QStringLiteral("velon_hesap_ekleme.json");
inline const QString SONUC_DOSYASI = QStringLiteral("hesap_ekle_sonuc.json");
inline const QString CSV_ADI = QStringLiteral("hesap_plani_aktarim.csv");
inline const QString SABLON_GORELI = QStringLiteral("Sablon/hesap_plani_aktarim.csv");
inline const QString VARSAYILAN_BASLIK = QStringLiteral(
    "Hesap Kodu*;Hesap Adı*;Vergi No;Vergi Dairesi;T.C. Kimlik No;Adres;Döviz;E-Posta;Kdv Oran;Kdv Hesap Kodu");
inline constexpr int SEMA = 1;
inline constexpr int GECMIS_SINIRI = 50;
inline constexpr int NOT_SINIRI = 300;
inline constexpr int EKLENEN_SINIRI = 20;

inline const QString EKLENDI = QStringLiteral("eklendi");      // found in Velon's chart after a sync
inline const QString EKLENMEDI = QStringLiteral("eklenmedi");  // not found

inline const QString PLAN_YAZILAMADI =
    QStringLiteral("Hesap planı dosyası yazılamadı — Excel'de açık olabilir, kapatıp tekrar deneyin.");
inline const QString BEKLEYEN_YAZILAMADI = QStringLiteral("Bekleyen hesaplar dosyası yazılamadı.");

// An account as the new-account form gives it.
struct Hesap {
    QString kod;
    QString ad;
    QString vergi_no;  // optional tax number
    QString tckn;      // optional identity number
    bool operator==(const Hesap&) const = default;
};

// A pending account as stored: code without dots at the ends, name with blank runs reduced,
// the digits of both numbers, the local time of adding (YYYY-MM-DDTHH:MM:SS).
struct Bekleyen {
    QString kod, ad, vergi_no, tckn, zaman;
    Hesap hesap() const { return {kod, ad, vergi_no, tckn}; }
    bool operator==(const Bekleyen&) const = default;
};

struct GecmisKaydi {
    QString zaman, kod, ad, durum, not_;
    bool operator==(const GecmisKaydi&) const = default;
};

struct Dogrulama {
    QStringList hatalar;   // any keeps the account from being added
    QStringList uyarilar;  // only inform
};

struct Kapanis {
    QList<QPair<QString, QString>> eklenen;  // (code, name in Velon)
    QList<QPair<QString, QString>> kalan;    // (code, name), still pending
};

// ---- Validation and proposals -------------------------------------------------------------------
Dogrulama dogrula(const Hesap& hesap, const Plan& plan);
// The code trimmed, dots stripped at both ends, up to its last dot; empty without a dot.
QString ust_kod(const QString& kod);
// Digits followed by any groups of a dot and optional digits ("320.", "320.001.").
bool kod_benzeri(const QString& metin);
// Characters of the name Velon does not accept, in order of first appearance, each once.
QStringList gecersiz_karakterler(const QString& ad);
// The group under which new leaves of `ust` belong (the largest child group, the smallest
// code on equal sizes, while every child is itself a group).
QString alt_gruba_in(const Plan& plan, const QString& ust);
// The next free code under `ust`; empty for an empty `ust`.
QString kod_onerisi(const Plan& plan, const QString& ust);
// The parent to propose when the form opens, or empty.
QString ust_onerisi(const Plan& plan, const QString& secili_kod, const QString& arama);

// ---- CSV ----------------------------------------------------------------------------------------------
// `Sablon/hesap_plani_aktarim.csv` of the program folder.
QString sablon_yolu();
// "<company key>_hesap_plani_aktarim.csv", the name of the form's download.
QString indirme_adi(const QString& firma_adi);
// The template's header fields (the default template for an empty path); the built-in header
// when the file is missing, unreadable or its first line is empty.
QStringList sablon_basliklari(const QString& yol = {});
// Lines of the file, header first; the template's headers when `basliklar` is empty.
QStringList csv_satirlari(const QList<Hesap>& hesaplar, const QStringList& basliklar = {});
// Writes the file in cp1254 (through "<target>.tmp"); the written path.
QString csv_yaz(const QList<Hesap>& hesaplar, const QString& hedef, const QStringList& basliklar = {});

// ---- Pending accounts and history ---------------------------------------------------------------------
QString bekleyen_yolu(const QString& dizin);
QString gecmis_yolu(const QString& dizin);
QList<Bekleyen> bekleyenler(const QString& dizin);
// Validates again, adds the chart row first, then the pending record; removes the row again
// when the pending list cannot be written. `plan` is read from the company's chart when absent.
Bekleyen bekleyene_ekle(const QString& dizin, const Hesap& hesap, const std::optional<Plan>& plan = std::nullopt);
// Withdraws a pending account: its chart row and its record go; false when it was not pending.
bool bekleyen_sil(const QString& dizin, const QString& kod);
// Closes the pending accounts Velon's chart holds and keeps the others (their chart rows put
// back), with a history record for each.
Kapanis bekleyenleri_kapat(const QString& dizin, const Plan& velon_plani, const QString& velon_notu = {});
QList<GecmisKaydi> gecmis(const QString& dizin);
// Never fails.
void gecmise_yaz(const QString& dizin, const QString& kod, const QString& ad, const QString& durum,
                 const QString& not_ = {});
// Accounts added from the program that `plan` holds, newest first, each once, at most `sinir`.
QList<QPair<QString, QString>> eklenenler(const QString& dizin, const Plan& plan, int sinir = EKLENEN_SINIRI);
// The robot's `hesap_ekle_sonuc.json` in `dizin` (the CSV's folder); an empty object otherwise.
Json sonuc_oku(const QString& dizin);
// (whether Velon's chart holds the code, its name there or empty).
QPair<bool, QString> sonuc_degerlendir(const QString& kod, const Plan& plan);

// ---- Local chart edits ----------------------------------------------------------------------------------
// Appends the accounts the chart lacks; the number of rows added.
int yerel_plana_ekle(const QString& dizin, const QList<Hesap>& hesaplar);
// Deletes the rows below the header whose code is one of `kodlar`; the number deleted.
int yerel_plandan_sil(const QString& dizin, const QStringList& kodlar);

} // namespace cekirdek::hesap_ekle
