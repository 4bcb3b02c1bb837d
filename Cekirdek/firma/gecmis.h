#pragma once
// Last-run records of a company: small record files in `Fis_Raporu/` that every voucher flow
// leaves when it finishes, so that the company lists and output cards show what was last
// done and how its audit ended without reading a statement.
//
//   son_islem.json        the company's latest run (top level) and the latest run of each
//                         account and module (`hesaplar`, keyed "<account code>|<module>")
//   son_mutabakat.json    the last reconciliation (one per company)
//   son_toplu_kosu.json   the last batch run
//   son_yz_inceleme.json  the last AI review of each bank account (`kayitlar`)
//   son_yz_oneri.json     the AI suggestions shown per bank account (`kayitlar`); holds
//                         sample descriptions and amounts, so it never goes to the log
//
// Each file is a schema-1 store of `sema` (one-space indent, `_sema` 1, atomic replace); a
// missing, unreadable or non-map file reads as an empty map. Nothing here raises on a file
// problem: writers return the path written or an empty text, clearers whether the file
// changed. Each file's read-change-write holds a per-file lock (KayitKilidi), so two writers
// of this process or of two programs never lose an update. A record that cannot be written never invalidates
// the voucher it describes.
//
// Every operation takes `dizin`, the company folder. Times are local, "YYYY-MM-DD HH:MM".
#include "Altyapi/json_yazici.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::gecmis {

using altyapi::Json;

inline const QString DOSYA_ADI = QStringLiteral("son_islem.json");
inline const QString MUTABAKAT_DOSYA_ADI = QStringLiteral("son_mutabakat.json");
inline const QString TOPLU_DOSYA_ADI = QStringLiteral("son_toplu_kosu.json");
inline const QString YZ_DOSYA_ADI = QStringLiteral("son_yz_inceleme.json");
inline const QString YZ_ONERI_DOSYA_ADI = QStringLiteral("son_yz_oneri.json");
// The balance check's last result (written by the bank workflows' balance check).
inline const QString BAKIYE_DOSYA_ADI = QStringLiteral("son_bakiye_kontrolu.json");
inline constexpr int SEMA = 1;

// Module labels: the stored value of `modul`, also shown on screen.
inline const QString BANKA = QStringLiteral("Banka");
inline const QString POS = QStringLiteral("POS");
inline const QString Z = QStringLiteral("Z Raporu");
inline const QString SERBEST = QStringLiteral("Serbest Fiş");
inline const QString KASA = QStringLiteral("Kasa Düzeltme");
inline const QString FATURA_ALIS = QStringLiteral("Fatura Alış");
inline const QString FATURA_SATIS = QStringLiteral("Fatura Satış");

// Lower-case fragments of audit check names whose warnings are information only.
const QStringList& BILGI_UYARILARI();

// `Fis_Raporu/<ad>` of the company folder.
QString dosya_yolu(const QString& dizin, const QString& ad = DOSYA_ADI);
// Key of an entry of `hesaplar`: account code, "|", module label ("102.01.012|Banka", "|Z Raporu").
QString giris_anahtari(const QString& hesap, const QString& modul);

// ---- son_islem.json ----
// Writes the run as the top level and as the entry of its account and module. When
// `bekleyen` is not given and the existing entry has the same period and holds `bekleyen`,
// that count is carried over (a re-check keeps the pending count of the last full run; a
// run of another period drops it). `uyari_basliklari` is stored only when non-empty.
QString yaz(const QString& dizin, const QString& modul, const QString& donem, int hata = 0, int uyari = 0,
            const QString& ozet = {}, const QString& hesap = {}, const QStringList& uyari_basliklari = {},
            std::optional<int> bekleyen = std::nullopt);
// The top-level record with `hesaplar`; an empty map when none.
Json oku(const QString& dizin);
// The run of one account and module; an empty map when none. A file without `hesaplar`
// (written before entries existed) gives its top level only when module and account agree
// (`ana_mi`: the caller asks for the main bank account, which a top level without an
// account code stands for).
Json hesap_oku(const QString& dizin, const QString& hesap, const QString& modul, bool ana_mi = false);
// Drops the entry of that account and module; the top level stays. False when there was none.
bool hesap_kaydini_sil(const QString& dizin, const QString& hesap, const QString& modul = BANKA);

// The mark of an entry whose voucher is being replaced and that no audit has read yet: the
// entry's `denetim` holds DENETIM_BEKLIYOR. Only the next `yaz` of that entry (the audit's own
// record, of a run or of a re-check) clears it; the output card shows it as an unfinished audit.
inline const QString DENETIM_BEKLIYOR = QStringLiteral("denetim bekliyor");
bool denetim_bekliyor_mu(const Json& kayit);
// Marks the entry of that account and module. Without `donem` the entry keeps what it holds
// (one is created when there is none); with it the entry becomes a fresh one of that period
// holding `bekleyen` when given (what a re-check carries over). The path written, or empty.
QString denetim_bekliyor_yaz(const QString& dizin, const QString& modul, const QString& hesap,
                             const std::optional<QString>& donem = std::nullopt, std::optional<int> bekleyen = std::nullopt);
// Puts back `onceki` (an empty map: no entry) as the entry of that account and module, but only
// while the entry still carries the mark: for a run that stopped before it replaced anything.
// True when the file changed.
bool denetim_bekliyor_geri_al(const QString& dizin, const QString& modul, const QString& hesap, const Json& onceki);

// ---- son_mutabakat.json ----
// Replaces the reconciliation record; `fark` and `aciklanamayan` rounded to 2 decimals.
QString mutabakat_yaz(const QString& dizin, const QString& donem, const QString& hesap = {}, double fark = 0.0,
                      double aciklanamayan = 0.0, bool temiz = false, const QString& ozet = {},
                      const QString& kmh_fis = {});
Json mutabakat_oku(const QString& dizin);
// Deletes the file when its `hesap` equals `hesap`; false otherwise or when it cannot be removed.
bool mutabakat_kaydini_sil(const QString& dizin, const QString& hesap);

// ---- son_toplu_kosu.json ----
// Writes a copy of `kayit` (a map; anything else counts as empty) with `tarih` set to now.
QString toplu_yaz(const QString& dizin, const Json& kayit);
Json toplu_oku(const QString& dizin);

// ---- son_yz_inceleme.json ----
// Replaces the account's review entry (the entry moves to the end of `kayitlar`).
// `supheliler` is stored as a list (anything else as an empty one), `incelenen` sorted
// without repeats.
QString yz_yaz(const QString& dizin, const QString& hesap, const QString& donem, const QString& ozet = {},
               const Json& supheliler = Json::array(), double girdi_zamani = 0.0, const QString& notu = {},
               const QStringList& incelenen = {});
// All entries by account code / the account's entry; an empty map when none.
Json yz_oku_tumu(const QString& dizin);
Json yz_oku(const QString& dizin, const QString& hesap);
// Drops the account's review entry; false when there was none.
bool yz_kaydini_sil(const QString& dizin, const QString& hesap);

// ---- son_yz_oneri.json ----
// Writes the account's suggestion entry: `sorulan` becomes the earlier identities (only those
// also in `mevcut` when it is given) joined with the given ones, sorted without repeats;
// `son_oneriler` is replaced by the given list; `tarih` is now.
QString yz_oneri_yaz(const QString& dizin, const QString& hesap, const QStringList& sorulan = {},
                     const Json& son_oneriler = Json::array(),
                     const std::optional<QStringList>& mevcut = std::nullopt);
Json yz_oneri_oku_tumu(const QString& dizin);
Json yz_oneri_oku(const QString& dizin, const QString& hesap);

// ---- Display texts of a last-run record ----
// "2026-06" → "Haziran"; "2026-11_2027-02" → "Kasım–Şubat"; a label of another form (a day
// range) unchanged; empty → empty.
QString donem_metni(const QString& donem);
// Period text, a blank and the module label, trimmed ("Haziran Banka"); empty record → empty.
QString islem_metni(const Json& kayit);

// Warnings split into those to look at and those that are information only.
struct UyariAyrimi {
    int bakilmali = 0;
    int bilgi = 0;
    bool operator==(const UyariAyrimi&) const = default;
};
// Without titles every warning is to be looked at; otherwise a title containing a fragment
// of BILGI_UYARILARI is information, and when the total differs from the number of titles
// the information count is cut to the total and the rest of the total is to be looked at.
UyariAyrimi uyari_ayir(const Json& kayit);
// "%d hata", "%d bakılmalı · %d bilgi", "%d bakılmalı", "Temiz · %d bilgi", "Temiz"; empty
// for an empty record.
QString durum_metni(const Json& kayit);
// "HATA", "UYARI" (something to look at), "OK" (also with information-only warnings), or
// empty for an empty record.
QString durum_seviyesi(const Json& kayit);

} // namespace cekirdek::gecmis
