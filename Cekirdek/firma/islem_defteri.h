#pragma once
// The upload ledger: per bank account, which date ranges of the statement were turned into a
// bank voucher file and whether that file reached Velon. It tells the accountant where the
// work left off (the first day of a new statement that is not in the books yet), suggests a
// period to the period window and warns of a duplicate upload. A range counts as covered
// only while its row is marked uploaded (`yuklendi`); a pending or cancelled row covers
// nothing, since a file that never reached Velon is not in the books.
//
// The ledger is no input of production: a missing or broken ledger reads as empty and never
// stops a run; one of another shape (no map, `hesaplar` no map) is copied into `.Eski` first. It is the schema-1 store `Fis_Raporu/islem_defteri.json` of the company folder
// (`sema`: one-space indent, `_sema` 1, atomic replace):
//
//   aciklama  fixed text
//   hesaplar  account code -> {"kayitlar": [row, ...]}, rows sorted by `bas`, then `bit`
//
// A row is identified by its range ("2026-07-01|2026-07-15"), not by its file name: the same
// range produced again replaces its row and keeps its upload status.
//
// Every operation takes `dizin`, the company folder. Reading never fails; writers report a
// failure by their result (an empty map, false) and log the reason. Each read-change-write
// holds a per-file lock (KayitKilidi), so two writers of this process or of two programs never
// lose a change.
#include "Altyapi/json_yazici.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::islem_defteri {

using altyapi::Json;

inline const QString DOSYA_ADI = QStringLiteral("islem_defteri.json");
inline constexpr int SEMA = 1;
// The fixed `aciklama` of the file.
inline const QString ACIKLAMA = QStringLiteral("Hangi tarih aralığının Velon'a aktarıldığı. ÜRETİM GİRDİSİ DEĞİLDİR.");

// Upload statuses; only `yuklendi` counts as in the books.
inline const QString BEKLIYOR = QStringLiteral("bekliyor");
inline const QString YUKLENDI = QStringLiteral("yuklendi");
inline const QString IPTAL = QStringLiteral("iptal");
// The three statuses, in this order.
const QStringList& DURUMLAR();
// Status -> its text ("Velon'a yüklenmedi", "Velon'a yüklendi", "kullanılmadı (iptal)").
const QMap<QString, QString>& DURUM_METNI();

// Levels of the where-did-I-leave-off report.
inline const QString YOK = QStringLiteral("yok");
inline const QString BILGI = QStringLiteral("bilgi");
inline const QString UYARI = QStringLiteral("uyari");

// A date range (first day, last day).
using Aralik = QPair<QDate, QDate>;

// Where the work on a statement left off.
struct Durum {
    QList<Json> kayitlar;     // all rows of the account, sorted
    QList<Json> bekleyenler;  // rows whose status is `bekliyor`
    QList<Aralik> kapsanan;   // the covered ranges, merged
    std::optional<QDate> onerilen_bas;  // the first day of the statement not covered
    std::optional<QDate> onerilen_bit;  // the statement's last day
    QStringList onerilen_aylar;         // months of the suggestion, "YYYY-MM"
    bool tamamlandi = false;            // the whole statement is covered
    QString seviye = YOK;               // YOK, BILGI or UYARI
    QString baslik;
    QString aciklama;

    // True when the account has at least one row.
    explicit operator bool() const { return !kayitlar.isEmpty(); }
    bool oneri_var() const { return onerilen_bas.has_value() && onerilen_bit.has_value(); }
};

// `Fis_Raporu/islem_defteri.json` of the company folder.
QString yolu(const QString& dizin);
// The `hesaplar` map; empty when the file is missing, broken or has no map there.
Json oku(const QString& dizin);
// The account's rows (maps only), sorted by `bas`, then `bit`.
QList<Json> kayitlar(const QString& dizin, const QString& hesap);
// The row key: `bas`, "|", `bit`.
QString anahtar(const QString& bas, const QString& bit);

// Writes or refreshes the row of a produced range: `uretim` now, the earlier row's status and
// upload time kept (a new row is `bekliyor`), then every field of `ek` that is not null
// (fields naming the row's own keys are left out). Other fields of an earlier row are not
// kept. Returns the row written; an empty map when the code or a day is empty or the write
// failed.
Json uretim_yaz(const QString& dizin, const QString& hesap, const QString& bas, const QString& bit,
                const Json& ek = Json::object());
// Sets the status of row `ah`; `yuklendi` stamps `velon_tarih` with now, the other two clear
// it. True when the file changed (false for no such row, or the status it already has). A
// status outside DURUMLAR is refused (DegerHatasi "Bilinmeyen Velon durumu: %s").
bool velon_isaretle(const QString& dizin, const QString& hesap, const QString& ah, const QString& durum_kodu);
// Removes one row; true when a row was removed and written.
bool kayit_sil(const QString& dizin, const QString& hesap, const QString& ah);
// Removes the account's section (when the account itself is deleted); true when it existed
// and the file was written.
bool hesap_kaydini_sil(const QString& dizin, const QString& hesap);

// Voucher files whose send stopped after Velon's cut had begun, with the cut left half or
// unknown: a later send of such a file asks first, after a restart too. Kept beside the
// accounts in `yarim_kesimler` (file name -> {"zaman", "neden", "fis_nolari"}), for every kind
// of voucher file. `yarim_kesim_yaz` keeps (replaces) the entry; `yarim_kesim` gives it, or
// nothing; `yarim_kesim_sil` drops it (true when it was there and the file was written).
bool yarim_kesim_yaz(const QString& dizin, const QString& dosya_adi, const QString& neden, const QStringList& fis_nolari = {});
std::optional<Json> yarim_kesim(const QString& dizin, const QString& dosya_adi);
bool yarim_kesim_sil(const QString& dizin, const QString& dosya_adi);

// Voucher files that went to Velon whole (every voucher cut), with the time of the send, the
// number of vouchers Velon cut and their numbers: a later send of such a file asks first, after
// a restart too, and for every kind of voucher file (only bank files have a ledger row that is
// marked uploaded). Kept beside the accounts in `gonderimler` (file name -> {"zaman",
// "fis_sayisi", "fis_nolari"}); `gonderim_yaz` keeps (replaces) the entry, `gonderim` gives it,
// or nothing; `gonderim_sil` drops it (true when it was there and the file was written).
bool gonderim_yaz(const QString& dizin, const QString& dosya_adi, int fis_sayisi, const QStringList& fis_nolari);
std::optional<Json> gonderim(const QString& dizin, const QString& dosya_adi);
bool gonderim_sil(const QString& dizin, const QString& dosya_adi);

// Merges ranges: pairs with a missing (invalid) day or a start after the end are dropped;
// overlapping and adjacent ranges (30.06 and 01.07) become one.
QList<Aralik> birlestir(const QList<Aralik>& araliklar);
// The account's uploaded ranges, merged.
QList<Aralik> kapsanan(const QString& dizin, const QString& hesap);
// The months from the month of `bas` to that of `bit`, both included ("YYYY-MM"); empty when a
// day is missing or `bas` is after `bit`.
QStringList aylar_arasi(const QDate& bas, const QDate& bit);

// The report for a statement from `ekstre_bas` to `ekstre_bit` (ISO days; empty when not
// known).
Durum durum(const QString& dizin, const QString& hesap, const QString& ekstre_bas = {}, const QString& ekstre_bit = {});
// Uploaded rows overlapping the chosen range (ISO days), in ledger order; none when a day of
// the range does not parse.
QList<Json> cakisan_kayitlar(const QString& dizin, const QString& hesap, const QString& bas, const QString& bit);
// "01.07.2026 – 15.07.2026 · 184 hareket · Velon'a yüklendi · 2026-07-20".
QString kayit_metni(const Json& k);

// The day of a text's first ten characters read as an ISO date; invalid when it does not
// parse.
QDate gun(const QString& metin);

} // namespace cekirdek::islem_defteri
