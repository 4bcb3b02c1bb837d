#pragma once
// The Z report flow of the document vouchers: the Z record pool with its bottom-total checks
// and production record, the company's Z definitions, record validation and duplicate
// readings, bottom-total approval and bulk approval, the Z history (archive and restore) and
// the saved summary of the last Z voucher.
//
// The pool `Fis_Raporu/z_raporu_kayitlari.json` is written here only (`_havuz_yaz`) and read
// from disk on every call. Every read-change-write holds the pool's store lock (KayitKilidi)
// for the whole step: the GUI thread, the job slot's worker and a second program share it.
// A pool that exists but cannot be read is never taken for an empty one: reads raise the
// engine's stop naming the file, and every change refuses before writing.
//
// Record numbers are never given twice: the pool keeps the highest number ever given in
// `son_no`, so a record added after the highest was deleted cannot inherit a number that an
// archive mark or a business-ledger CSV already booked.
//
// Producing the voucher itself (`z_aktarim_yap`) runs the engine and publishes the named copy;
// it lives with the document vouchers (Cekirdek/belge/z_uretim.h).
#include "Altyapi/json_yazici.h"
#include "Fis_Ortak/havuz.h"
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>

namespace cekirdek::z_akis {

using altyapi::Json;

// Definitions in `Firma_Ozel_Kurallar/`: the business-ledger Z definitions and the free-voucher
// definitions.
inline const QString ISLETME_Z_KURAL_ADI = QStringLiteral("isletme_z_kurallari.json");
inline const QString SERBEST_KURAL_ADI = QStringLiteral("serbest_fis_kurallari.json");
// The Z history in `Fis_Raporu/`.
inline const QString GECMIS_DOSYASI = QStringLiteral("z_raporu_gecmis.json");
inline constexpr int GECMIS_SEMA = 1;
// Base of the business-ledger Z quick voucher `<FIRMA>_z_raporu_hizli_fis_<DÖNEM>.csv` in
// `Fis_Raporu/`.
inline const QString HIZLI_FIS_TABANI = QStringLiteral("z_raporu_hizli_fis");
// Record states (`durum`) and the VAT split, the engine's own, so screens never include it.
inline const QString ONAYLI = fis_ortak::ONAYLI;
inline const QString TASLAK = fis_ortak::TASLAK;
using fis_ortak::kdv_ayristir;

// Paths of the two definition files of a company folder.
QString isletme_z_kural_yolu(const QString& dizin);
QString serbest_kural_yolu(const QString& dizin);

// ---- Record pool ----------------------------------------------------------------------------

// The Z engine's record pool in `Fis_Raporu/`.
inline const QString KAYIT_DOSYASI = z_raporu_aktarim::KAYIT_DOSYASI;
inline constexpr int SEMA = 1;
// The fixed note at the head of the pool.
extern const QString HAVUZ_ACIKLAMASI;
// The sentence of every failed pool write that a flow reports.
extern const QString HAVUZ_YAZILAMADI;

// The company's folder through the one key guard (a bad key: DegerHatasi), asked of the
// settings at every call.
QString _dizin(const QString& firma);
// The pool path inside a company folder.
QString _havuz_yolu(const QString& dizin);

// Every record of the pool (drafts, approved, archived) in file order, through the engine's
// reader: none without a pool; a pool that cannot be read raises the engine's stop
// (altyapi::MotorDurdu) naming the file.
QList<Json> kayitlar(const QString& firma);

// True when the record has no (or an empty) `rapor_id`: it is in the work area.
bool aktif_mi(const Json& kayit);
// The records of the work area, in file order; raises like `kayitlar`.
QList<Json> aktif_kayitlar(const QString& firma);
// Ascending numbers of the active records (non-zero `no`) whose gross is 0,00 or less.
QList<int> bos_kayit_nolari(const QString& firma);

// The bottom-total checks (maps only); empty when the file or the key is missing or unreadable.
QList<Json> kontroller_oku(const QString& dizin);
QList<Json> kontroller(const QString& firma);
// A copy of the production record; an empty map when missing, not a map or unreadable.
Json _son_uretim_oku(const QString& dizin);

// The only writer of the pool: `aciklama`, `kayitlar` (the list given), `kontroller`,
// `son_uretim` (only when non-empty), `son_no`, `_sema` 1 through the schema writer. Checks
// and production record not given are re-read from the file and kept; an empty production
// record given drops it. False (logged) when the folder cannot be made, the existing file
// cannot be read, another program holds the pool, or the schema writer refuses.
bool _havuz_yaz(const QString& dizin, const QList<Json>& liste, const std::optional<QList<Json>>& kontroller = std::nullopt,
                const std::optional<Json>& son_uretim = std::nullopt);

// Adds a record with the defaults (`tur` gunluk, empty texts and lists, `kaynak` elle, `durum`
// taslak, `eklenme` now) and the caller's fields laid over them; the new number, or 0 when
// the pool could not be read or written, with the sentence for the user in `neden` when given
// (`yazim_cumlesi`).
int kayit_ekle(const QString& firma, const Json& alanlar = Json::object(), QString* neden = nullptr);
// Why the last failed change of the pool on this thread was not written, for the screen: the
// disk's own reason (no space left, a read-only disk), else HAVUZ_YAZILAMADI.
QString yazim_cumlesi();
// Lays the given fields over record `no` (a field given as null is stored null). False when
// no record has the number (nothing written), or the read or the write failed.
bool kayit_guncelle(const QString& firma, int no, const Json& alanlar);
// Removes record `no`; its photo copy goes too when no remaining record carries it.
bool kayit_sil(const QString& firma, int no);
// Removes the records in one write; each photo copy no remaining record carries is deleted
// once, after the write. The number removed; 0 when none matched or the write failed.
int kayitlari_sil(const QString& firma, const QList<int>& nolar);
// Full path of the record's photo copy (relative paths against the company folder); empty when
// it has none or the file is gone.
QString gorsel_yolu(const QString& firma, const Json& kayit);

// The record's gross: the sum of the breakdown's `brut` (0 when any is not a number); when
// that is zero, `toplam` (0,00 when absent or not a number).
double kayit_brut(const Json& kayit);
// (rate or none, VAT) per breakdown entry whose rate and gross read: the report's VAT when it
// reads, else the split's; without any, (none, `topkdv`) when that is non-zero.
QList<std::pair<std::optional<double>, double>> kayit_kdv_kirilimi(const Json& kayit);
double kayit_kdv(const Json& kayit);

// ---- Definitions ----------------------------------------------------------------------------

// An account: (code, name).
using Hesap = std::pair<QString, QString>;
// One rate of the definitions: the sales and the calculated-VAT account (empty code: none).
struct OranCifti {
    double oran = 0;
    Hesap satis;
    Hesap kdv;
};
// The fixed note `_` of the definitions file.
extern const QString TANIM_NOTU;

// The path of the company's Z definitions file (in `Firma_Ozel_Kurallar/`, else at the
// company root); empty when the company has none.
QString z_kural_yolu(const QString& firma);
// The definitions for the windows: `kural_yolu`, `kdv`, `tahsilat`, `kopru`, `kip`,
// `belge_turu`, `fis_eki`; an empty map when there is no file or it is not valid JSON.
Json z_tanim_oku(const QString& firma);
// The one write gate of the definitions; the path written. Refusals raise DegerHatasi with
// their sentence and write nothing; a file-system failure reaches the caller (the file keeps
// its content). Drops the company's caches after the write.
QString z_kural_yaz(const QString& firma, const QList<OranCifti>& ciftler,
                    const QList<std::pair<QString, Hesap>>& tahsilat, const Hesap& kopru,
                    const QString& kip = QStringLiteral("gunluk"), const QString& belge_turu = {},
                    const QString& fis_eki = {});
// The leaf accounts of the company's chart, by code as text; empty without a readable chart.
QList<Hesap> plan_secenekleri(const QString& firma);

// Suggestions of the definitions window for a company without definitions.
struct HesapOnerileri {
    std::map<double, std::pair<std::optional<Hesap>, std::optional<Hesap>>> kdv;  // rate -> (sales, VAT)
    std::optional<Hesap> nakit, pos, yemek, kopru;
};
HesapOnerileri hesap_onerileri(const QList<Hesap>& secenekler, const QList<double>& oranlar);

// Known VAT rates of the general Z rules ([0, 1, 10, 20] when the file is missing or not
// valid JSON; empty when the key is absent).
QList<double> genel_oranlar();
// Collection kinds (kind, label) of the general Z rules, in display order (the two fallbacks
// when the file is missing or not valid JSON; empty when the key is absent).
QList<std::pair<QString, QString>> tahsilat_turleri();

// ---- Validation and duplicate readings ----------------------------------------------------------

// "%20", "%0.5": a rate as the texts print it.
QString oran_metni(double oran);
// The record's problem sentences in step order; empty when none.
QStringList dogrula(const Json& kayit, const QList<double>& oranlar = {}, double tolerans = 0.1);
// The legal rate of a report that prints only TOPLAM and TOPKDV, or 0.0.
double oran_turet(const Json& toplam, const Json& topkdv, const QList<double>& oranlar);
double oran_turet(double toplam, double topkdv, const QList<double>& oranlar);
// The digits of `z_no` in order; empty when none.
QString _z_no_rakam(const Json& kayit);
// True when the two records describe one Z document (symmetric).
bool ayni_belge(const Json& a, const Json& b);
// The one lookup of a Z day over everything the company holds of it: the work area and the
// history alike (archived records stay in the pool under their mark). The records of `havuz`
// other than `kayit` itself (by number) that are the same Z document (ayni_belge), in pool
// order, each with whether its gross is the same to the kuruş. Every road asks it: a reading
// (kayit_dus), a hand entry's approval (toplu_onayla), a restore (gecmis_geri_al) and
// production.
struct ZGunu {
    Json kayit;
    bool ayni_tutar = false;
};
QList<ZGunu> ayni_z_gunleri(const QList<Json>& havuz, const Json& kayit);
// The record's problems from the pool, a sentence per other record of the same day: the same
// figures approved or in an archived voucher ("zaten kayıtlı" — never booked twice), the same
// figures in another draft, other figures (a clash: a second register, or a misread). Empty
// when the day is the record's alone.
QStringList z_gunu_sorunlari(const QList<Json>& havuz, const Json& kayit);
// True when another record holds the same day with the same figures approved or archived: the
// record would book that revenue a second time.
bool z_gunu_kayitli_mi(const QList<Json>& havuz, const Json& kayit);
// True when a breakdown item is a map with a present, non-zero `brut`.
bool _verili_mi(const Json& kayit);

inline const QString EKLENDI = QStringLiteral("eklendi");
inline const QString GUNCELLENDI = QStringLiteral("guncellendi");
inline const QString MUKERRER = QStringLiteral("mukerrer");
// Drops a reading into the pool: (eklendi | guncellendi | mukerrer, number). The same day with
// the same figures anywhere in the pool is one record (mukerrer); a cut block of a draft is
// completed (guncellendi); the same day with other figures is kept as a record of its own
// (eklendi), the clash written on it and on the active records it meets. A failed write gives
// number 0 with the result; so does a pool that cannot be read.
std::pair<QString, int> kayit_dus(const QString& firma, const Json& kayit);

// ---- Bottom totals and bulk approval -----------------------------------------------------------

struct DipSonucu {
    bool tutuyor = false;
    int adet = 0;
    std::optional<double> beklenen_adet;
    double toplam = 0;
    double kdv = 0;
    std::optional<double> beklenen_toplam;
    std::optional<double> beklenen_kdv;
    QString aciklama;
    QString ay;
};

DipSonucu dip_toplam_karsilastir(const QList<Json>& kayitlar, const Json& kontrol, double tolerans = 0.02);
// The record's month YYYY-MM (from `tarih`, else `donem`), or empty.
QString kayit_ayi(const Json& kayit);
// Stores a photo's printed total as a check covering `kapsam_nolar`; true when a new entry
// was added and written.
bool dip_kontrol_ekle(const QString& firma, const Json& kontrol, const QList<int>& kapsam_nolar);
// The record numbers a check covers.
QSet<int> _nolar(const Json& kontrol);
// The candidates of a month (`ay`, `toplam`, `topkdv`, `zaman`), newest reading first.
QList<Json> _ay_kontrolleri(const QList<Json>& kontroller_, const QString& ay, const QSet<int>& kapali_nolar);
// The result of one month; nothing without a candidate.
std::optional<DipSonucu> _ay_dip_karsilastir(const QList<Json>& aktif_ay, const QList<Json>& arsiv_ay,
                                             const QList<Json>& adaylar);
// One result per month with active records and an open candidate, months ascending; writes
// nothing.
QList<DipSonucu> dip_ozeti(const QString& firma);
// The same, and approves the problem-free records of matching months (`gecerleme`
// dip_toplam) after removing every "DİP TOPLAM" sentence; one write when anything changed.
QList<DipSonucu> dip_degerlendir(const QString& firma);

struct TopluOnay {
    QList<int> onaylanan;                  // in pool order
    QList<std::pair<int, QString>> sebepler;  // (number, first problem); (0, sentence) on a failed write
};
// Re-validates and approves the targeted active drafts (none given: every record), the pool's
// sentences of the same day (z_gunu_sorunlari) among their problems; a day the pool already
// holds approved or archived with the same figures is never approved, even when problems are
// let through.
TopluOnay toplu_onayla(const QString& firma, const QList<int>& nolar = {}, bool yalniz_sorunsuz = true);

// ---- Production result and saved summary -------------------------------------------------------

// One voucher of the file.
struct ZFisi {
    QString no;
    QString tarih;  // YYYY-MM-DD after production; the cell's text in a saved summary
    QString aciklama;
    int satir = 0;
    double tutar = 0;
};

struct KdvDagilimi {
    double brut = 0;
    double net = 0;
    double kdv = 0;
};

// The result of one production, or of a saved summary (`kayittan`).
struct ZSonucu {
    QString firma;
    QString dizin;
    QString kural_yolu;
    QString donem;
    QString kip = QStringLiteral("gunluk");
    QString belge_turu = QStringLiteral("MF");
    QString xlsx_yolu;
    QString rapor_yolu;
    QString yayin_durumu;
    QString yayin_yolu;
    QString yayin_adi;
    int kayit_sayisi = 0;
    int taslak_sayisi = 0;
    int satir_sayisi = 0;
    double toplam_brut = 0;
    double toplam_kdv = 0;
    double toplam_kopru = 0;
    std::map<double, std::pair<Json, Json>> oranlar;  // rate -> (sales, VAT) accounts as used
    std::map<QString, Json> tahsilat;                 // kind -> definition entry
    Json kopru = Json::object();
    std::map<double, KdvDagilimi> kdv_dagilim;
    std::map<QString, double> tahsilat_dagilim;       // kind (and "kopru") -> amount
    QList<int> kayit_nolar;
    bool hafizada = false;
    QList<ZFisi> fisler;
    QList<std::pair<Json, QString>> atlananlar;       // (record, reason)
    QStringList uyarilar;
    QStringList gunluk;
    bool kayittan = false;
    Json kayit_gecmis = Json::object();

    QString durum_metni() const;
};

// The production record of a finished result, as the pool stores it.
Json _uretim_kaydi(const ZSonucu& S);
// Rate keys of the distributions: the rate in its shortest form ("20", "8.5").
QString _oran_anahtari(double oran);
// The distribution as stored: rate text -> {brut, net, kdv}.
Json _kdv_dagilim_json(const std::map<double, KdvDagilimi>& d);

// The last Z voucher rebuilt from the file on disk (`kayittan`), or nothing. Never raises.
std::optional<ZSonucu> z_kayitli_ozet(const QString& firma);

// Drops the saved-summary cache entries of the company (all entries for an empty key); the
// number of entries dropped. Never raises.
int onbellek_dus(const QString& firma = {});

// ---- Z history ------------------------------------------------------------------------------

QString _gecmis_yolu(const QString& dizin);
// The raw entries, oldest first; none when the file is missing or unreadable.
QList<Json> _gecmis_oku(const QString& dizin);
// Writes the entries whole; false on a failure (logged). A history file that exists but does
// not parse is copied aside (sema::arsivle) before it is written over.
bool _gecmis_yaz(const QString& dizin, const QList<Json>& liste);
// The Z history, newest first. Refuses a bad company key (DegerHatasi).
QList<Json> gecmis_listesi(const QString& firma);
// The pool records archived under `rapor_id`, in pool order.
QList<Json> gecmis_kayitlari(const QString& firma, const QString& rapor_id);
// (full path of the entry's `xlsx`, of its `rapor`); each empty when unnamed or gone.
std::pair<QString, QString> gecmis_dosya_yollari(const QString& firma, const Json& kayit);
// The production record while its voucher waits to be archived; else an empty map.
Json uretim_bekliyor(const QString& firma);
// Archives the produced voucher (the live result when it is one, else the pool's production
// record); the new history entry. MotorHatasi with a sentence for the user.
Json gecmise_kaydet(const QString& firma, const ZSonucu* S = nullptr);
// Takes off archive marks that name no row of their history (see the work area's rule); the
// number of records changed. Production runs it first so the engine books what the screens
// show in the work area.
int _arsiv_isaretlerini_onar(const QString& dizin);
// Takes the archive mark `rapor_id` off its records and drops its history entry; the number
// of records returned to the work area (0 when a write failed or a store was held: nothing
// changed then, and `neden`, when given, receives why — the history file or the pool, held by
// another program or refused by the disk; empty when nothing was refused). A returned day the
// pool already holds (the work area, another voucher) is said: the sentences go on both
// records' problems and into `notlar`.
int gecmis_geri_al(const QString& firma, const QString& rapor_id, QString* neden = nullptr,
                   QStringList* notlar = nullptr);
// The history file's own refusal.
extern const QString GECMIS_YAZILAMADI;

// ---- Reading photos ----------------------------------------------------------------------

// The result of one reading of Z photos; `eklenen` holds the numbers of the records the
// reading added, in reading order. The reading itself (`z_oku`) and `durum_metni` live with
// the document readers (Cekirdek/belge/z_oku.h).
struct ZOkumaSonucu {
    QString firma;
    int foto_sayisi = 0;
    QList<int> eklenen;
    QList<int> guncellenen;
    int mukerrer = 0;
    int sorunlu = 0;
    int dogrulanan = 0;
    int tutmayan = 0;
    QList<DipSonucu> kontroller;
    QList<std::pair<QString, QString>> hatalar;       // (photo file name, reason)
    QList<std::pair<QString, QString>> arsiv_notlari;  // (archive name, message)
    // Reports (and blank drafts) of this reading the pool could not take, kept as drafts beside
    // it until a later reading finds it free; `havuz_tutuluyor` when another window or program
    // held it.
    int bekleyen = 0;
    bool havuz_tutuluyor = false;
    QString havuz_cumlesi;  // why an unwritable pool did not take them (a full disk, …)
    // Failures of `hatalar` (their places) whose photo got a blank draft in the pool.
    QList<int> bos_acilan;
    // Reports (and blank drafts) that neither the pool nor its draft file could take, and why.
    int kaybolan = 0;
    QString kayip_nedeni;
    // The file of waiting readings found damaged: said until the user decides.
    QString bekleme_bozuk;

    QString durum_metni() const;
};

} // namespace cekirdek::z_akis
