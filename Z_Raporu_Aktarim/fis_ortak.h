#pragma once
// What the Z report and the free voucher generators share: the voucher line, reading
// numbers and texts of pool records, the pool reader, the leaf test, grouping lines into
// vouchers, splitting a month at the detail limit, writing the import workbook and the
// formatting helpers of the run summaries and reports.
#include "Altyapi/cikti.h"
#include "Altyapi/json_yazici.h"
#include "Altyapi/para.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace z_raporu_aktarim {

using altyapi::Json;
using Plan = fis_ortak::HesapPlani;

constexpr int FIS_SAYISI_SINIRI = 50;
constexpr int FIS_DETAY_SINIRI = 390;
inline const QString ONAYLI = QStringLiteral("onayli");
inline const QString TASLAK = QStringLiteral("taslak");

// One row of the voucher import workbook; one of `borc` and `alacak` is 0.0.
struct FisSatiri {
    QString fis_no;
    QDate fis_tarihi;
    QString fis_aciklama;
    QString kod;
    QString evrak_no;
    QDate evrak_tarihi;
    QString detay;
    double borc = 0;
    double alacak = 0;
};

// A JSON number (not true/false) or a text that reads as a finite number; else nothing.
std::optional<double> _sayi(const Json& j);
// The value of a JSON item as text (numbers in shortest form, null as empty text).
QString _metin(const Json& j);
// A member of an object, or null.
const Json& _al(const Json& j, const char* anahtar);
// Truth of a JSON value as a rule file means it (fis_ortak::kural_anahtari, off when
// absent): false, null, 0, "" and empty lists or objects are false.
bool _dogru_mu(const Json& j);

// Record objects of the pool file `yol` (`kayitlar`); a missing file has none. A file that
// cannot be read, is not valid JSON or is not a pool (not an object, `kayitlar` not a list)
// stops the run with a sentence naming `tanim` (the pool as the user knows it) and the file.
QList<Json> havuz_oku(const QString& yol, const QString& tanim);

// True when no other code of the chart begins with `kod` followed by a dot (any depth
// below counts, also when the levels between are missing from the chart): the chart's one
// heading rule, fis_ortak::baslik_mi.
bool yaprak_mi(const Plan& plan, const QString& kod);

// An engine stop whose lines are joined; the message begins and ends with a line break.
[[noreturn]] void durdur(const QStringList& satirlar);

// Line blocks of one month in order -> part number of each block (0 = the month is not
// split). A new part begins when the current part holds lines and the next block would
// carry it past the limit; a block is never cut. A limit of 0 or below never splits.
std::vector<int> parcalara_bol(const std::vector<int>& blok_satirlari, int sinir);

// Writes the voucher lines into a copy of the template at `yol` (temporary file beside it,
// then replaced in one step). Stops when another program holds the output file.
void fis_dosyasi_yaz(const QString& yol, const std::vector<FisSatiri>& satirlar, const QString& belge_turu);
// Writes the workbook of company `firma` into its report folder (`<taban>` named for the
// period `donem`) and returns its path.
QString fis_dosyasini_uret(const QString& dizin, const QString& firma, const QString& taban, const QString& donem,
                           const std::vector<FisSatiri>& satirlar, const QString& belge_turu);

// ---- Grouping prepared records into monthly vouchers --------------------------------------
// The pool record's number (`no`; 0 when missing or not a number).
long long kayit_no(const Json& kayit);

// The approved pool records that may enter the vouchers, in pool order. Records already
// taken into a report (`rapor_id`) are counted in `arsivli`, the others not approved in
// `taslak`.
std::vector<Json> onaylilari_sec(const QList<Json>& kayitlar, int& arsivli, int& taslak);

// Stops with `ilk`, then the reasons of the first ten skipped records.
[[noreturn]] void atlananlarla_durdur(const QString& ilk, const std::vector<std::pair<Json, QString>>& atlanan);

// A voucher line of prepared record `h` (voucher number, date and description, document
// number and date from the record), amounts rounded to cents.
template <class Kayit>
FisSatiri fis_satiri(const Kayit& h, const QString& kod, const QString& detay, double borc, double alacak) {
    FisSatiri s;
    s.fis_no = h.fis_no;
    s.fis_tarihi = h.fis_tarihi;
    s.fis_aciklama = h.fis_aciklama;
    s.kod = kod;
    s.evrak_no = h.evrak_no;
    s.evrak_tarihi = h.tarih;
    s.detay = detay;
    s.borc = altyapi::yuvarla2(borc);
    s.alacak = altyapi::yuvarla2(alacak);
    return s;
}

// One voucher per calendar month of the prepared records (`tarih`, `kayit`, `fis_no`,
// `fis_tarihi`, `fis_aciklama`, `evrak_no`). The records are sorted by (date, record number);
// a month's voucher number is its last date as DDMMYYYY followed by `ek`, its description
// `aciklama(last date)`. `blok(h)` is called for each record in order once its voucher fields
// are set; it sets the document number and returns the record's lines. A month whose lines
// pass `sinir` is split between records into "<number>-<part>" (recorded in `bolunen`).
// The lines are appended to `satirlar`; returns the record dates in voucher order.
template <class Kayit, class Aciklama, class Blok>
QList<QDate> aylik_fislere_dagit(std::vector<Kayit>& kayitlar, const QString& ek, int sinir, Aciklama aciklama,
                                 Blok blok, std::vector<FisSatiri>& satirlar, std::map<QString, int>& bolunen) {
    std::stable_sort(kayitlar.begin(), kayitlar.end(), [](const Kayit& a, const Kayit& b) {
        if (a.tarih != b.tarih) return a.tarih < b.tarih;
        return kayit_no(a.kayit) < kayit_no(b.kayit);
    });
    std::map<std::pair<int, int>, std::vector<size_t>> aylar;
    for (size_t i = 0; i < kayitlar.size(); ++i) aylar[{kayitlar[i].tarih.year(), kayitlar[i].tarih.month()}].push_back(i);

    QList<QDate> tarihler;
    for (auto& [ay, sira] : aylar) {
        QDate referans;
        for (size_t i : sira) referans = std::max(referans, kayitlar[i].tarih);
        const QString taban = referans.toString(QStringLiteral("ddMMyyyy")) + ek;
        const QString fis_aciklamasi = aciklama(referans);
        std::vector<std::vector<FisSatiri>> bloklar;
        for (size_t i : sira) {
            Kayit& h = kayitlar[i];
            h.fis_no = taban;
            h.fis_tarihi = referans;
            h.fis_aciklama = fis_aciklamasi;
            bloklar.push_back(blok(h));
            tarihler << h.tarih;
        }
        std::vector<int> boylar;
        for (const auto& b : bloklar) boylar.push_back(int(b.size()));
        const std::vector<int> parca = parcalara_bol(boylar, sinir);
        int parca_sayisi = 0;
        for (size_t j = 0; j < sira.size(); ++j) {
            Kayit& h = kayitlar[sira[j]];
            if (parca[j] > 0) {
                h.fis_no = taban + u'-' + QString::number(parca[j]);
                parca_sayisi = std::max(parca_sayisi, parca[j]);
            }
            for (FisSatiri& s : bloklar[j]) {
                s.fis_no = h.fis_no;
                satirlar.push_back(s);
            }
        }
        if (parca_sayisi > 0) bolunen[taban] = parca_sayisi;
    }
    return tarihler;
}

// The distinct voucher numbers of the lines, sorted.
QStringList fis_nolari(const std::vector<FisSatiri>& satirlar);

// ---- Run summaries and reports ------------------------------------------------------------
struct FisOzeti {
    QString fis_no;
    QDate tarih;
    QString aciklama;
    int satir = 0;
    double borc = 0;
    double alacak = 0;
};
// Lines grouped by voucher number, listed by (voucher date, voucher number).
std::vector<FisOzeti> fis_ozetleri(const std::vector<FisSatiri>& satirlar);

// printf-style helpers counting characters.
QString sola(const QString& s, int genislik);   // %-Ns
QString saga(const QString& s, int genislik);   // %Ns
QString g_metni(double x);                      // %g
QString tarih_metni(const QDate& d);            // DD.MM.YYYY
QString ondalik_metni(double x);                // a plain decimal number ("1.5", "20.0")

// Lines joined with CR LF and a final line end, written atomically as UTF-8.
void rapor_dosyasi_yaz(const QString& yol, const QStringList& satirlar);

// Debit and credit totals of the lines, summed in cents.
std::pair<double, double> borc_alacak_toplami(const std::vector<FisSatiri>& satirlar);

// Warnings both reports give; each is empty text when it does not apply.
QString dengesiz_fis_uyarisi(const std::vector<FisOzeti>& fisler);   // vouchers whose sides differ
QString atlanan_uyarisi(size_t atlanan);                             // approved records left out
QString bolunen_uyarisi(const std::map<QString, int>& bolunen);      // months split at the detail limit

// The amount a voucher shows in the voucher tables.
using FisTutari = double (*)(const FisOzeti&);

// Run summary: the voucher table (heading, rule, one row a voucher).
void fis_tablosu_yazdir(const altyapi::Cikti& yazdir, const std::vector<FisOzeti>& fisler, FisTutari tutar);
// Run summary: the warnings (or "no warnings"), a blank line and the workbook to upload.
void ozet_sonu_yazdir(const altyapi::Cikti& yazdir, const QStringList& uyarilar, const QString& cikti);
// Markdown report: the voucher table and the warnings sections.
void fis_tablosu_md(QStringList& md, const std::vector<FisOzeti>& fisler, FisTutari tutar);
void uyarilar_md(QStringList& md, const QStringList& uyarilar);
// Writes the Markdown report `<taban>` of company `firma` for `donem` into its report folder
// and prints where it went.
void rapor_md_yaz(const QString& dizin, const QString& firma, const QString& taban, const QString& donem,
                  const QStringList& md, const altyapi::Cikti& yazdir);

// ---- Command line ---------------------------------------------------------------------------
// `<program> <FIRMA>`: prints the usage (`Kullanım: <program> <FIRMA>`, then `aciklama`) to
// `hata` and returns 2 on a wrong command line; else runs `calistir(firma)` as a writing
// company job of the engines' shared command line (data root, company folder, the company's
// run lock) and returns 0, or prints the stop to `hata` and returns 1.
int firma_komutu(const QStringList& argumanlar, const QString& varsayilan_ad, const QString& aciklama,
                 const altyapi::Cikti& hata, const std::function<void(const QString& firma)>& calistir);

} // namespace z_raporu_aktarim
