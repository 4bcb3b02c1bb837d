#pragma once
// Vouchers from a pool of approved records, as the Z report and the free voucher generators
// make them: reading numbers, texts and dates of pool records, the pool reader, the VAT split,
// grouping the records' lines into one voucher per month (split at the detail limit), writing
// the import workbook and the formatting helpers of the run summaries and reports.
#include "Altyapi/cikti.h"
#include "Altyapi/json_yazici.h"
#include "Altyapi/para.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/fis_bolme.h"
#include "Fis_Ortak/fis_yazici.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace fis_ortak {

inline const QString ONAYLI = QStringLiteral("onayli");
inline const QString TASLAK = QStringLiteral("taslak");

// A JSON number (not true/false) or a text that reads as a finite number; else nothing.
std::optional<double> _sayi(const Json& j);
// The value of a JSON item as text (json_metin: numbers in shortest form, null as empty text).
QString _metin(const Json& j);
// A member of an object, or null (json_al).
const Json& _al(const Json& j, const char* anahtar);
// The date in the first ten characters of a text as YYYY-MM-DD (month and day may have
// one digit), or nothing. Anything that is not a text gives nothing.
std::optional<QDate> havuz_gunu(const QString& s);
std::optional<QDate> havuz_gunu(const Json& j);
// Truth of a JSON value as a rule file means it (kural_anahtari, off when absent): false,
// null, 0, "" and empty lists or objects are false.
bool _dogru_mu(const Json& j);

// Record objects of the pool file `yol` (`kayitlar`); a missing file has none. A file that
// cannot be read, is not valid JSON or is not a pool (not an object, `kayitlar` not a list)
// stops the run with a sentence naming `tanim` (the pool as the user knows it) and the file.
QList<Json> havuz_oku(const QString& yol, const QString& tanim);

// (net, VAT) of a VAT-inclusive amount at `oran` percent: net = gross / (1 + rate / 100)
// rounded to cents, VAT = gross - net rounded to cents (so both add up to the gross).
std::pair<double, double> kdv_ayristir(double brut, double oran);

// An engine stop whose lines are joined; the message begins and ends with a line break.
[[noreturn]] void durdur(const QStringList& satirlar);

// Writes the voucher lines, each with the document kind `belge_turu`, through the voucher
// writer into a copy of the template at `yol` (temporary file beside it, then replaced in one
// step); an unbalanced voucher is written and left to the run report. Stops when another
// program holds the output file.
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
// `taslak` (and kept in `taslaklar` when given).
std::vector<Json> onaylilari_sec(const QList<Json>& kayitlar, int& arsivli, int& taslak, std::vector<Json>* taslaklar = nullptr);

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
// pass `sinir` is split between records into "<number>-<part>" (fisleri_bol; recorded in
// `bolunen`).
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
    std::vector<size_t> fis_sirasi;               // records in voucher order
    std::vector<std::vector<FisSatiri>> bloklar;  // their lines
    QStringList nolar;
    std::vector<int> boylar;
    for (auto& [ay, sira] : aylar) {
        QDate referans;
        for (size_t i : sira) referans = std::max(referans, kayitlar[i].tarih);
        const QString taban = referans.toString(QStringLiteral("ddMMyyyy")) + ek;
        const QString fis_aciklamasi = aciklama(referans);
        for (size_t i : sira) {
            Kayit& h = kayitlar[i];
            h.fis_no = taban;
            h.fis_tarihi = referans;
            h.fis_aciklama = fis_aciklamasi;
            bloklar.push_back(blok(h));
            tarihler << h.tarih;
            fis_sirasi.push_back(i);
            nolar << taban;
            boylar.push_back(int(bloklar.back().size()));
        }
    }
    for (const auto& [no, parca] : fisleri_bol(nolar, boylar, sinir)) bolunen[no] = parca;
    for (size_t j = 0; j < fis_sirasi.size(); ++j) {
        Kayit& h = kayitlar[fis_sirasi[j]];
        h.fis_no = nolar[qsizetype(j)];
        for (FisSatiri& s : bloklar[j]) {
            s.fis_no = h.fis_no;
            satirlar.push_back(s);
        }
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

} // namespace fis_ortak
