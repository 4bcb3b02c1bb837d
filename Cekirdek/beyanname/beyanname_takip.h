#pragma once
// The office's declaration pool `Ofis/beyannameler.json` (schema 1) and the declaration files
// folder beside it.
//
// The pool holds the approved declarations of every client taxpayer of the office, one record
// per taxpayer, type and period under its key `kimlik|tur|donem`; the record is the newest
// approved version and its `gecmis` holds the older ones. The files folder holds their PDF
// documents in a tree of year, month name and type folder, under names the program makes
// (`klasor_yolu`, `dosya_adi`); an archive entry's own name only tells which document it is.
//
// Here: the folders, the pool's reader and writer and its one read-change-write
// (`havuz_guncelle`, under the process-wide pool lock and the store lock), record keys and
// period identities, the safe-name rule every office module uses for names made of outside
// text (`_guvenli`), correction versions, the filing of declaration and SGK archives, the
// reading of accrual notices, and what the screens ask of a record: its documents, its file
// state, its due date and its payable amount; the merging of Velon's declaration-tracking
// results with their archives, the view rule of the office pages, the declaration list with its
// not-filed rows and MUHSGK periods, and the planning of Velon fetches and of the e-Beyanname
// completion with the filing of its result. An amount is only ever read from the notice
// itself: one that cannot be read stays null, never 0. No GUI toolkit; nothing here runs a
// robot or writes into a company folder. Logs under "cekirdek.beyanname_takip".
#include "Altyapi/json_yazici.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace cekirdek::beyanname_takip {

using altyapi::Json;

inline const QString DOSYA_ADI = QStringLiteral("beyannameler.json");
inline constexpr int SEMA = 1;
// Velon's state of an approved declaration; only such declarations are stored.
inline constexpr int ONAYLI = 2;
// Type code of the SGK rows derived from a MUHSGK declaration.
inline const QString SGK = QStringLiteral("SGK");
inline const QString MUHSGK = QStringLiteral("MUHSGK");
// The report kind under which the job strip runs a Velon declaration fetch.
inline const QString RAPOR_TURU = QStringLiteral("beyanname-takip");
inline constexpr char GUNLUK_ADI[] = "cekirdek.beyanname_takip";
// The default declaration files folder, inside the office folder.
inline const QString VARSAYILAN_KLASOR_ADI = QStringLiteral("Beyannameler");

// Document words of the file names.
inline const QString BELGE_BEYANNAME = QStringLiteral("beyanname");
inline const QString BELGE_TAHAKKUK = QStringLiteral("tahakkuk");
inline const QString BELGE_HIZMET = QStringLiteral("hizmet_listesi");

// ---- Vocabularies ----

// The known type codes in the order of the type filter.
const QStringList& TURLER();
// Folder name of each known type code (both provisional-tax types share "Gecici Vergi", both
// final trial balances "Kesin Mizan").
const std::map<QString, QString>& TUR_KLASORU();
// Display name of each known type code.
const std::map<QString, QString>& TUR_ADI();
// Types stored like the others but left out of every list and count: Form Ba, Form Bs and
// the two final trial balances.
const QSet<QString>& LISTEDE_YOK();
// The display name of a type; the code itself when it has none.
QString tur_adi(const QString& tur);

// Row state codes. The first four are file states computed from disk; the other four
// (`TURETILMIS`) belong only to rows the declaration list makes up.
namespace durumlar {
inline const QString TAMAM = QStringLiteral("tamam");
inline const QString INMEDI = QStringLiteral("inmedi");
inline const QString EKSIK = QStringLiteral("eksik");
inline const QString OKUNAMADI = QStringLiteral("okunamadi");
inline const QString VERILMEDI = QStringLiteral("verilmedi");
inline const QString BEKLENMIYOR = QStringLiteral("beklenmiyor");
inline const QString BELIRSIZ = QStringLiteral("belirsiz");
inline const QString MUHSGK_YOK = QStringLiteral("muhsgk_yok");
} // namespace durumlar
// State code -> its text ("Tamam", "İnmedi", "Eksik dosya", ...).
const std::map<QString, QString>& DURUM_METNI();
const QSet<QString>& TURETILMIS();
// MUHSGK filing period code -> its name ("aylik" "Aylık", "uc_aylik" "3 Aylık", "vermez" "Vermez").
const std::map<QString, QString>& PERIYOT_ADI();
// Source of a resolved MUHSGK period -> its text ("sgk", "elle", "velon").
const std::map<QString, QString>& PERIYOT_KAYNAGI();
// "Ocak" … "Aralık".
const QStringList& AYLAR();
// The name of month 1-12; "Donemsiz" for any other value.
QString ay_adi(int ay);

// ---- Folders ----
// Each takes an optional data root `kok`; without one the current data root is asked at
// every call.

// The office folder `Ofis` beside `Firmalar`: in `kok`, else in the parent of the current
// `Firmalar` folder. Home of every office store.
QString ofis_dizini(const QString& kok = {});
// `beyannameler.json` in the office folder.
QString havuz_yolu(const QString& kok = {});
// `Beyannameler` in the office folder.
QString varsayilan_klasor(const QString& kok = {});
// The declaration files folder in force: the one chosen in the settings while its parent
// folder exists, else the default. Stored paths are relative to it.
QString beyanname_klasoru(const QString& kok = {});

// ---- The pool ----

// The pool (`yol` empty: `havuz_yolu()`), read through the schema layer: a missing, unreadable
// or non-map file is the empty pool (an unparsable or non-map one is first copied to `.Eski`
// beside it, as is one with a key below wrongly typed, whose key is then dropped); a file of
// a newer schema is read unchanged. Every missing top-level key is added with a fresh empty
// value: `kayitlar`, `musteriler`, `muhsgk_periyot` (maps), `son_alma`, `son_yil` (texts),
// `sorgular` (list); `sgk_isyerleri` (list) is not added. Never raises. `okunamadi`, when
// given, tells whether a file stood there that could not be read as a pool (damaged, held by
// another program, no map, a key wrongly typed), for a screen that shows no figures then.
Json havuz_oku(const QString& yol = {}, bool* okunamadi = nullptr);
// Writes the pool; false when the schema layer refused (a file of a newer schema) or the write
// failed, both logged. Never raises. A read-change-write goes through `havuz_guncelle`.
bool havuz_yaz(const Json& veri, const QString& yol = {});
// The one read-change-write of the pool: under the process-wide pool lock and the store lock
// (`DepoKilidi`, so a second program on the same data root waits too) the pool is read as
// `havuz_oku` reads it, `degistir` changes it, and it is written when `degistir` answers true.
// False, with nothing written, when the pool exists but could not be opened now (a file held
// by a synchronising tool must not be replaced by the few records of one change), when the
// store lock could not be got, or when the write was refused or failed; true otherwise
// (`degistir` answering false included). `degistir` is not called when the pool cannot be
// opened or locked. An exception of `degistir` passes through, nothing written.
bool havuz_guncelle(const QString& yol, const std::function<bool(Json&)>& degistir);

// ---- Keys and periods ----

// Taxpayer identity of a Velon row or a record: the first of `vkn`, `tckn` whose text,
// trimmed, is neither empty nor "0"; else empty. Held as text, so a leading zero stays.
QString kimlik(const Json& satir);
// `kim`, `tur` and `donem` joined by "|".
QString anahtar(const QString& kim, const QString& tur, const QString& donem);

// A date written DDMMYYYY, DD/MM/YYYY, DD.MM.YYYY or YYYY-MM-DD (tried in this order, the
// text trimmed); an invalid date when none parses.
QDate _tarih_coz(const QString& metin);

// The period identity of a declaration.
struct Donem {
    QString donem;  // YYYY-MM, YYYY-Qn or YYYY; empty when the row cannot be stored
    int yil = 0;    // year of the period's last month
    int ay = 0;     // number of the period's last month, 1-12
    QString bas;    // first day, YYYY-MM-DD, or empty
    QString bit;    // last day, YYYY-MM-DD, or empty
    bool operator==(const Donem&) const = default;
};
// From the period's first and last day and Velon's period text (year/month, "2026/08"):
// 12 months or more are yearly, 3 to 11 months a quarter named by the quarter of the last
// month, 1 or 2 months the last month; without a last day Velon's year/month gives the month.
Donem donem_coz(const QString& donem_bas, const QString& donem_bit, const QString& beyan_donem = {});

// ---- Names ----

// A safe file or folder name made of outside text: the nine characters Windows forbids and
// every control or bidirectional character become "-", white space runs become one blank,
// blanks and dots leave the end, a Windows device name before any extension ("CON",
// "aux.pdf") gets "_" after it; at most 90 characters, a long name keeping its extension of
// 1-5 characters as first part, "…" and its last 32 characters; "Belge" for nothing left.
QString _guvenli(const QString& ad);
// The type folder of a code: the table's folder, else the code's safe name, "Diger" for none.
QString tur_klasoru(const QString& tur);
// The folder of a record's files: `klasor` (the declaration files folder; empty: the one in
// force), the year in four digits ("0000" when missing), the month name ("Donemsiz") and the
// type folder.
QString klasor_yolu(const QString& klasor, const Json& kayit);
// The file name of one document of a record: safe company name (else the identity, else
// "Firma"), type, period and the document word `belge`, the safe `ek` (a workplace suffix)
// and the record's own `surum_eki` when it carries one, joined by "_", with ".pdf".
QString dosya_adi(const Json& kayit, const QString& belge, const QString& ek = {});

// ---- Correction versions ----

// The digits of a version's approval time; with 12 digits or more the first 8, "-" and the
// next 4 ("2026-09-26 12:10:05" -> "20260926-1210"), with fewer all of them.
QString surum_eki(const QString& zaman);
// The history entry of a version (a record or a candidate): `zaman`, `aciklama` (from its
// `onay`), `beyanOid` (from its `velon`), copies of `onay`, `velon`, `dosyalar`, `tahakkuk`,
// and `indirme_hatasi` (empty when none).
Json _surum_kaydi(const Json& k);
// Gives the files of a version sent to history (`surum`, its entry) their suffixed names, so
// that the new version's files do not overwrite them; the entry's paths follow. Nothing
// happens without a files folder or a suffix. A failed move keeps the old path and is logged.
void _dosyalari_surume_tasi(const Json& kayit, Json& surum, const QString& klasor);

// One version of a record as the screens see it.
struct Surum {
    QString etiket;           // empty for a single version, else "Asıl", "Düzeltme 1", ...
    QString zaman;            // its `onay.zaman`, else its `zaman`, else empty
    bool guncel = false;      // true only for the record itself
    Json tahakkuk = Json::object();
    Json dosyalar = Json::object();
    Json oid;                 // `velon.beyanOid`, else the entry's `beyanOid`
    Json velon = Json::object();
    QString indirme_hatasi;
    Json kayit;               // the history entry, or the record itself
};
// The versions of a record, oldest first: its history entries that are maps, sorted by
// `zaman` (missing times first, equal ones in stored order), then the record itself.
QList<Surum> surumler(const Json& kayit);

// ---- Accrual notices ----

// The reading of a revenue administration accrual notice's text: `toplam` (number or null),
// `vade` (the items' latest due date, YYYY-MM-DD or empty), `kalemler`, `donem`
// (MM/YYYY-MM/YYYY or empty), `kabul` (DD/MM/YYYY or empty). Amounts only as 1.234,56.
Json tahakkuk_metni_coz(const QString& metin);
// The full reading of a notice file: as above, with `okundu` (a total was read) and `hata`
// (empty, "fişte TOPLAM satırı bulunamadı" or "tahakkuk fişi okunamadı: <sentence>"). The
// text is that of the first three pages. Never raises.
Json tahakkuk_oku(const QString& yol);

// What an SGK accrual notice says.
struct SgkOkuma {
    std::optional<double> net;  // "ÖDENECEK NET TUTAR", or nothing
    QString sicil;              // "Sicil No", or empty
};
SgkOkuma sgk_metni_coz(const QString& metin);

// ---- Archives ----

struct ZipSonucu {
    QString beyanname;  // absolute path written, empty when none
    QString tahakkuk;   // absolute path written, empty when none
    QString hata;       // empty, or "ZIP açılamadı: <sentence>" (the record then unchanged)
};
// Files a declaration archive into the record (or the view of an older version): the entries
// whose names hold "_BYN_" (declaration) or "_THK_" (accrual notice) are written into the
// record's folder under the program's names; the record's `dosyalar` gets their relative
// paths and, when a notice came, its `tahakkuk` the notice's reading. `klasor` empty: the
// declaration files folder in force.
ZipSonucu zip_isle(const QString& zip_yolu, Json& kayit, const QString& klasor = {});

struct SgkZipSonucu {
    Json isyerleri = Json::array();  // the workplace entries
    QString hata;                    // empty, or "ZIP açılamadı: <sentence>" (record unchanged)
};
// Files an SGK archive (pairs `_THK_<n>.pdf` and `_HZM_<n>.pdf`, one per workplace) into an
// SGK record: its `dosyalar` becomes the workplace list and its `tahakkuk` the sum of the
// nets when every workplace's was read.
SgkZipSonucu sgk_zip_isle(const QString& zip_yolu, Json& kayit, const QString& klasor = {});

// ---- Velon's declaration-tracking results ----
// The robot's result file `beyanname_takip.json` and the archives beside it become records,
// versions and files of the pool. Nothing here talks to Velon.

// An upload time as Velon writes it: DD/MM/YYYY, optionally blanks and HH:MM:SS, becomes
// YYYY-MM-DD HH:MM:SS (00:00:00 without a time); any other text stays, empty stays empty.
QString _zaman(const QString& s);
// The candidate record of one Velon row, first seen and last seen at `simdi`.
Json velon_kaydi(const Json& satir, const QString& simdi);
// The SGK record derived from a MUHSGK candidate or record `ana`: its fields without files,
// accrual and history, under the key of type "SGK", with `ana_oid` the MUHSGK's Velon id.
Json sgk_kaydi(const Json& ana);
// Whether a row yields an SGK record: a MUHSGK whose `ebildirgeSayisi`, read as a whole
// number (missing as 0), is above 0.
bool _sgk_turer_mi(const Json& satir);

// What one merge did.
struct Sayaclar {
    int yeni = 0;         // new records other than SGK
    int sgk = 0;          // new SGK records
    int guncellenen = 0;  // records that took a newer version
    int surum = 0;        // older versions added to a history
    int atlanan = 0;      // rows left out
    bool operator==(const Sayaclar&) const = default;
};
// Merges Velon's rows, in their order, into the pool `havuz` in memory: approved rows only,
// each as its record and, for a MUHSGK with SGK declarations, its SGK record; a correction
// becomes a new version and the older one goes to the record's history. With `klasor` (the
// declaration files folder) the files of a version sent to history take their suffixed names.
Sayaclar birlestir(Json& havuz, const Json& satirlar, const QString& simdi, const QString& klasor = {});

// Velon's customer table of the year `yil` as the pool's complete customer list: keyed by the
// digits of every tax and ID number; replaces the list whole when at least one key was found
// (`son_yil` becomes `yil` unless it is empty). The number of keys. In memory only.
int musterileri_isle(Json& havuz, const Json& kayitlar, const QString& yil);
// A partial customer table added to the complete list of the same year: only keys the list
// lacks; 0 and nothing changed without a list or for another year. The number of keys added.
int musterileri_ekle(Json& havuz, const Json& kayitlar, const QString& yil);
// The robot's archives of files that matched no declaration ("eslesmeyen_…" directly in
// `gecici`) moved, in name order, into `_eslesmeyen` of the declaration files folder under
// "<YYYYmmdd_HHMMSS>_<name>"; never over an existing file. The paths they were moved to.
QStringList eslesmeyenleri_tasi(const QString& gecici, const QString& klasor);
// The folder of the unmatched archives in the declaration files folder.
inline const QString ESLESMEYEN_KLASORU = QStringLiteral("_eslesmeyen");

// The result of one processed Velon fetch.
struct Sonuc {
    int yeni = 0;         // new records other than SGK
    int guncellenen = 0;  // records that took a newer version, SGK included
    int sgk = 0;          // new SGK records
    int atlanan = 0;      // rows left out
    int indirilen = 0;    // archives filed without a problem
    int musteri = 0;      // customer keys stored; 0 without a customer list
    int satir = 0;        // rows in the result
    int surum = 0;        // older versions added to histories
    QStringList hatalar;  // problems, in the order met
    Json sorgu = Json::object();  // the result's query, as it came
    // "5 satır okundu · 2 yeni beyanname · 1 güncellendi · 3 dosya seti indi · 1 sorun".
    QString ozet() const;
};
// Progress of a long step: a whole percent and a Turkish text.
using Ilerleme = std::function<void(int yuzde, const QString& mesaj)>;
// Processes the result file `json_yolu` of a Velon declaration fetch into the pool of the data
// root `kok`: customers, workplaces, rows, every downloaded archive (filed into `klasor`, the
// declaration files folder in force when empty, and deleted), the unmatched archives and one
// fetch record; the pool is read, changed and written under its lock (`havuz_guncelle`).
// `simdi` (YYYY-MM-DD HH:MM:SS) is the processing time, now when empty; `ilerleme` hears of
// every file set (a failure inside it is ignored); `otomatik` marks an unattended fetch. Only
// an archive that is a regular file directly in the result file's folder is filed or deleted.
// Raises only when the result file cannot be read (the pool then unchanged) or on an
// unexpected failure.
Sonuc velon_sonucunu_isle(const QString& json_yolu, const QString& kok = {}, const QString& klasor = {},
                          const QString& simdi = {}, const Ilerleme& ilerleme = {}, bool otomatik = false);

// ---- Views of the office pages ----
// Which rows an office page lists: former customers (missing from the year's customer list
// and not opened in the program), companies hidden in the page's module, or only those.
inline const QString GORUNUM_ETKIN = QStringLiteral("etkin");
inline const QString GORUNUM_ESKI = QStringLiteral("eski");
inline const QString GORUNUM_GIZLI = QStringLiteral("gizli");
inline const QString GORUNUM_TUMU = QStringLiteral("tumu");
inline const QString GORUNUM_YALNIZ_GIZLI = QStringLiteral("yalniz_gizli");
// The view codes in the order of the view dropdown.
const QStringList& GORUNUMLER();
struct GorunumKurali {
    bool eski = false;          // former customers shown
    bool gizli = false;         // hidden companies shown
    bool yalniz_gizli = false;  // only hidden companies
    bool operator==(const GorunumKurali&) const = default;
};
// The rule of a view code; an empty or unknown code is `etkin`.
GorunumKurali gorunum_kurali(const QString& gorunum);

// ---- Documents, state and payment ----

// One document of a record.
struct BelgeSatiri {
    QString etiket;    // "Beyanname", "Tahakkuk", "SGK tahakkuku · <sicil>", ...
    QString yol;       // absolute path, empty when nothing is stored
    bool var = false;  // the path names an existing regular file
    bool operator==(const BelgeSatiri&) const = default;
};
// The documents of a record in their fixed order (paths under `klasor`, empty: the one in
// force). A stored path that leads out of the files folder counts as none.
QList<BelgeSatiri> dosya_yollari(const Json& kayit, const QString& klasor = {});
// The documents of every version, labelled by version ("Asıl beyanname · 26.09").
QList<BelgeSatiri> surum_dosyalari(const Json& kayit, const QString& klasor = {});

// Whether an accrual notice is expected for the record: always for an SGK row, otherwise when
// its Velon data holds an accrual notice id (`velon`.`tahakkukOid`).
bool tahakkuk_bekleniyor(const Json& kayit);
// The file state code of a record, from disk and the stored readings (`durumlar`).
QString durum(const Json& kayit, const QString& klasor = {});
// The file state of the current version alone.
QString _surum_durumu(const Json& kayit, const QString& klasor = {});
// The due date of a record, YYYY-MM-DD or empty.
QString vade(const Json& kayit);
// The payable amount of a record, or nothing while an expected notice is unread.
std::optional<double> odenecek(const Json& kayit);

// One version of a payment breakdown.
struct OdemeSatiri {
    QString etiket;
    QString zaman;                 // approval time
    std::optional<double> tutar;   // its notice's total when read
    QString vade;                  // its due date, or empty
    bool operator==(const OdemeSatiri&) const = default;
};
// Per version of a corrected record; empty for an SGK record or one without history.
QList<OdemeSatiri> odeme_dokumu(const Json& kayit);
// Due date of an SGK accrual: the last day of the month after (yil, ay), YYYY-MM-DD; empty
// for a month outside 1-12 or a year outside 1-9999.
QString sgk_vadesi(int yil, int ay);

// (year, month) of the calendar month before `gun` (today when not given).
std::pair<int, int> onceki_ay(const QDate& gun = QDate());

// ---- The declaration list ----
// The rows of the declaration page: the stored declarations that pass its filters and the
// not-filed rows made up for taxpayers without a declaration of the chosen type and month,
// with file state, amount, due date, program company, MUHSGK period and hidden flag; and what
// the office pages share around it. Only `periyot_isaretle` and `kayit_sil` change anything,
// and only the pool they are given; the caller writes it.

// Tax numbers (digits) and "sid:" + Velon company id -> company folder name.
using ProgramFirmalari = std::map<QString, QString>;
// The map of the company folders opened in the program, from their Velon mapping files
// alone: a tax number names the later folder in name order, a Velon company id the earlier.
// One cached entry, rebuilt when the mapping files' signature or the companies folder
// changes; the caller gets its own copy. Never raises: any failure is the empty map.
ProgramFirmalari programdaki_firmalar();
// The company key of the identity as given, else of its digits, else of "sid:" + `sirket_id`;
// empty when none (always with an empty map).
QString programda_mi(const ProgramFirmalari& firmalar, const QString& kimlik, const QString& sirket_id = {});
// The search key of a text: the company store's Turkish folding in upper case.
QString _kat(const QString& s);

// A resolved MUHSGK filing period: (`aylik`, `uc_aylik`, `vermez` or empty) and its source
// (`sgk`, `elle`, `velon`, or empty with an open period).
struct Periyot {
    QString periyot;
    QString kaynak;
    bool acik() const { return periyot.isEmpty(); }
    bool operator==(const Periyot&) const = default;
};
using PeriyotCozucu = std::function<Periyot(const QString& kimlik)>;

// Names of a company: its name and short name.
struct FirmaAdi {
    QString ad;
    QString kisa_ad;
    bool operator==(const FirmaAdi&) const = default;
};
// The SGK filers in the order met: a taxpayer identity, or "kisa:" + short name for a workplace
// whose company short name matches no customer.
struct SgkVerenler {
    QStringList sira;
    QHash<QString, FirmaAdi> adlar;
    bool contains(const QString& k) const { return adlar.contains(k); }
    void koy(const QString& k, const FirmaAdi& a);
};
// The SGK filers from Velon's e-Bildirge workplace list and the pool's SGK records.
SgkVerenler sgk_verenler(const Json& havuz);
// Every customer identity -> all customer identities sharing its non-empty `sirket_id`,
// itself included.
std::map<QString, QSet<QString>> _sirket_gruplari(const Json& havuz);
// The resolver of MUHSGK periods, prepared in one pass over the pool; `sgk` is computed when
// not given. When an edited pool gives two identities of one group different marks, the
// identity's own mark wins, else the first marked identity of the group in text order.
PeriyotCozucu periyot_cozucu(const Json& havuz, const SgkVerenler* sgk = nullptr);
// Sets (`aylik`, `uc_aylik`, `vermez`) or removes (empty) the hand-set period of the
// identities in `muhsgk_periyot`, keeping one mark per company group. The number of
// identities whose mark changed. Any other code raises DegerHatasi before changing anything.
int periyot_isaretle(Json& havuz, const QStringList& kimlikler, const QString& periyot);
// The 26th of the month after `bitis_ay`, YYYY-MM-DD; empty for a month outside 1-12 or year 0.
QString muhsgk_vadesi(int yil, int bitis_ay);

// One line of the declaration list.
struct ListeSatiri {
    Json kayit = Json::object();  // the pool record, or the made-up record of a not-filed row
    QString durum;
    QString durum_metni;
    std::optional<double> tutar;  // never in a not-filed row
    QString vade;                 // YYYY-MM-DD or empty
    bool kapsam_disi = false;     // a former customer
    QString programda;            // company key of the program company, or empty
    QList<BelgeSatiri> dosyalar;
    Periyot periyot;              // MUHSGK rows only
    bool gizli = false;
    QString sirket_id;
};
// The rows of the declaration page, sorted by company name, type and period. `yil`, `ay` 0
// and `tur` empty choose all; `periyot_suz` is empty or "aylik", "uc_aylik", "vermez",
// "bilinmiyor"; `gizliler` the keys hidden on the declaration screen; `gorunum` a view code.
QList<ListeSatiri> liste(const Json& havuz, const QString& klasor = {}, int yil = 0, int ay = 0,
                         const QString& tur = {}, const QString& arama = {}, const ProgramFirmalari& firmalar = {},
                         const QString& periyot_suz = {}, const QSet<QString>& gizliler = {},
                         const QString& gorunum = {});
// The not-filed rows of a type and month for the taxpayers outside `verenler`.
QList<ListeSatiri> verilmeyen_satirlari(const Json& havuz, const QString& tur, int yil, int ay,
                                        const QSet<QString>& verenler, bool kapsam_disi = false,
                                        const PeriyotCozucu& periyot = {}, bool vermez_goster = false);
// The former customers among the pool's identities and `cari_kimlikleri`, sorted: outside a
// non-empty customer list, without a program company, not hidden in module `modul`.
QStringList eski_musteriler(const Json& havuz, const QSet<QString>& gizliler = {}, const QString& modul = {},
                            const ProgramFirmalari& programdaki = {}, const QStringList& cari_kimlikleri = {});

// The latest declaration of a taxpayer.
struct Kunye {
    QString son_donem;  // YYYY-MM, or YYYY
    QString son_tur;
    bool operator==(const Kunye&) const = default;
};
std::map<QString, Kunye> firma_kunyesi(const Json& havuz);
// "Son beyanname: 2026-08 (KDV1) · Son tahsilat: 15.04.2026 · Bu yılın Velon listesinde yok",
// the parts that apply.
QString kunye_ipucu(const Kunye& kunye, const QString& son_tahsilat = {}, bool disi = false);
// The (year, month) pairs of the records, newest first.
QList<std::pair<int, int>> donemler(const Json& havuz);
// The known list types, then the unknown codes met in the pool, sorted.
QStringList turler(const Json& havuz);

// The summary cards of the rows passed.
struct Ozet {
    int musteri = 0, satir = 0, verilmedi = 0, beklenmiyor = 0, belirsiz = 0, tamam = 0, bekleyen = 0,
        okunamadi = 0, okunan = 0;
    double toplam = 0.0;
    bool operator==(const Ozet&) const = default;
};
Ozet ozet(const QList<ListeSatiri>& satirlar);
// The rows as the workbook "Beyannameler" at `yol` (replaced); every text a text cell. A write
// failure raises a file error naming `yol`. Returns `yol`.
QString excel_aktar(const QList<ListeSatiri>& satirlar, const QString& yol);
// Removes the records of the keys from the pool in memory; files stay. The number removed.
int kayit_sil(Json& havuz, const QStringList& anahtarlar, const QString& klasor = {});

// ---- Fetch planning and e-Beyanname completion ----
// Which date range, filters and declaration ids a Velon fetch asks for, which ids are never
// sent to Velon again, which records are left for the e-Beyanname portal and when a record the
// portal did not have is tried again, the two robots' command lines, the reason shown for
// missing files, and the portal's completion result filed into the pool.

// Hours before a record the portal failed to complete is targeted again.
inline constexpr int EBEYAN_TEKRAR_SAAT = 6;
inline const QString SEBEP_YOK;
inline const QString SEBEP_EBEYAN_BEKLIYOR = QStringLiteral("ebeyan_bekliyor");
inline const QString SEBEP_EBEYAN_BULUNAMADI = QStringLiteral("ebeyan_bulunamadi");
inline const QString SEBEP_EBEYAN_BILGI_YOK = QStringLiteral("ebeyan_bilgi_yok");
inline const QString SEBEP_VELON_KIMLIK_BOZUK = QStringLiteral("velon_kimlik_bozuk");
inline const QString SEBEP_VELON_REDDETTI = QStringLiteral("velon_reddetti");

// DD/MM/YYYY, the form of Velon's date boxes.
QString _gg_aa_yyyy(const QDate& d);
using TarihAraligi = std::pair<QString, QString>;
// One day before the earliest to one day after the latest approval date of the records; without
// any, 1 January of the current year to today (`bugun`, today when invalid).
TarihAraligi secim_araligi(const QList<Json>& kayitlar, const QDate& bugun = QDate());
// 1 January of the period year to today, or to that day when today lies before it.
TarihAraligi donem_araligi(int donem_yil, const QDate& simdi = QDate());
// True when the id is not empty and only ASCII letters and digits: the one rule by which an id
// may be requested from Velon (the robot applies it too).
bool velon_kimligi_gecerli(const QString& oid);
bool velon_kimligi_gecerli(const Json& oid);
// The id a Velon download would use (an SGK record's `ana_oid`) is present and fails the rule.
bool velon_kimligi_bozuk(const Json& kayit);
// An earlier Velon download hung on the record.
bool velon_takildi(const Json& kayit);
// The (id, "beyan"/"sgk") pairs of the stalled records, sorted, for `takilan.json`.
QList<std::pair<QString, QString>> takilan_kimlikler(const Json& havuz);
// The records to download from Velon.
QList<Json> indirilecekler(const QList<Json>& kayitlar, const QString& klasor = {});
// The records left to the e-Beyanname portal (broken id or stalled, not SGK, files not complete).
QList<Json> ebeyana_kalanlar(const QList<Json>& kayitlar, const QString& klasor = {});
// The download list {"beyan": [...], "sgk": [...]} of the records.
Json indir_listesi(const QList<Json>& kayitlar);
// The Velon robot's declaration-tracking command.
QStringList sorgu_komutu(const QString& hedef, const QString& ilk, const QString& son, int yil = 0,
                         const QString& indir = {}, const QString& liste_yolu = {}, bool musteriler = true,
                         int donem_ay = 0, int donem_yil = 0, bool gibden_getir = false);
// The e-Beyanname completion targets (`anahtar`, `kimlik`, `firma`, `tur`, `bas`, `bit`,
// `yukleme`), sorted by company and type; with `anahtarlar` only those records, else those of
// `yil`-`ay` (none when either is 0). Records in their retry pause are skipped and, with
// `atlanan`, listed there with `anahtar`, `firma`, `tur` and `sonraki`. Reads the disk only.
Json ebeyan_hedefleri(const Json& havuz, const QString& klasor, int yil, int ay, const QStringList& anahtarlar = {},
                      const QString& simdi = {}, Json* atlanan = nullptr);
// The attempt time plus EBEYAN_TEKRAR_SAAT hours, YYYY-MM-DD HH:MM; empty without both the
// attempt time and its reason, or for an unreadable time.
QString ebeyan_sonraki_deneme(const Json& kayit);
// "2026-10-17 18:30:00" -> "17.10 18:30"; any other text unchanged.
QString saat_tr(const QString& iso);
// Why a record's files are missing: code, short text (at most 26 characters), long text.
struct InmemeSebebi {
    QString kod;
    QString kisa;
    QString uzun;
    bool operator==(const InmemeSebebi&) const = default;
};
// `ebeyan_bilgisi`: whether the office's e-Beyanname account is stored; nothing when unknown.
InmemeSebebi inmeme_sebebi(const Json& kayit, std::optional<bool> ebeyan_bilgisi = std::nullopt,
                           const QString& simdi = {});
// Stamps the present records of the keys with the attempt time `simdi` and the reason (else
// "e-Beyanname'ye girilemedi"), under the pool lock. The number stamped; 0 when the write failed.
int ebeyan_denemesi_yaz(const QStringList& anahtarlar, const QString& sebep = {}, const QString& kok = {},
                        const QString& simdi = {});
// The tax-portal robot's command for the office-wide search of missing declarations.
QStringList ebeyan_komutu(const QString& cikti, const QString& hedefler_yolu);
// What a completion result did.
struct EbeyanSonucu {
    int indi = 0;
    int bulunamadi = 0;
    QStringList hatalar;
};
// Files the tax-portal robot's completion result into the pool under its lock: the PDFs that
// are regular files in the result file's own folder are moved under the record's names; any
// other path counts as not delivered. Raises when the result cannot be read (pool unchanged).
EbeyanSonucu ebeyan_sonucunu_isle(const QString& json_yolu, const QString& kok = {}, const QString& klasor = {},
                                  const QString& simdi = {});

// ---- e-Beyanname period search ----
// What a taxpayer's period search on the tax portal (or through the e-declaration API) looks
// for, the filing of a period result into the pool, exactly as a Velon fetch would file it,
// and the sentence of its tally.

// The minute key of a time text: its first 12 digits (YYYYMMDDHHMM); empty for an empty value.
QString _dakika(const QString& z);
// Whether the version `s` of `kayit` has its files (an unreadable notice still counts).
bool _surum_tamam(const Json& kayit, const Surum& s, const QString& klasor = {});
// The last day of the month.
QDate _ay_sonu(int yil, int ay);
// The earliest filing day of a declaration of the period; `kip` "aylik", "ucaylik" or "yillik".
QDate _ilk_verilis(const QString& tur, const QString& kip, int yil, int ay);
// The search target {`kimlikler`, `yil`, `ay`, `turler`, `mevcut`, `sgk_var`, `atlanan`} of a
// taxpayer's identities for one period. Reads the disk (file states), writes nothing.
// `bugun` invalid: today. `duzeltme_ara` false asks only for what is still missing.
Json ebeyan_donem_hedefi(const Json& havuz, const QStringList& kimlikler, int yil, int ay, const QString& klasor = {},
                         const QDate& bugun = QDate(), bool duzeltme_ara = true);
// The record a period result opens for a declaration found under `kimlik`.
Json _ebeyan_kaydi(const QString& kimlik, const QString& tur, const Donem& donem, const QString& firma,
                   const QString& kisa_ad, const QString& zaman, const QString& thk, const QString& kaynak,
                   const QString& simdi);
// What a period result did.
struct DonemSayaci {
    int indi = 0;         // found declarations of which at least one file was filed
    int yeni = 0;         // records opened
    int sgk = 0;          // SGK archives filed
    int zaten = 0;        // versions the source did not fetch because they were complete
    QStringList hatalar;  // the source's problems, then those of processing
};
// Files a period result (the robot's or the API client's) into the pool of `kok` under its lock.
// Only regular files directly in the result file's folder are moved or deleted; any other path
// counts as not delivered. Raises when the result cannot be opened or read (pool unchanged).
DonemSayaci ebeyan_donem_isle(const QString& json_yolu, const QString& firma = {}, const QString& kisa_ad = {},
                              const QStringList& kimlikler = {}, const QString& kok = {}, const QString& klasor = {},
                              const QString& simdi = {});
// "✔ e-Beyanname: 1 beyanname indi · 1 zaten indirilmişti", with up to four problems.
QString ebeyan_donem_cumlesi(const DonemSayaci& r);

// Installs the declaration card of the home page (`pano`): its slot is filled from this pool
// from then on. Called once at start, before the first home page.
void pano_kaynagini_kur();

} // namespace cekirdek::beyanname_takip
