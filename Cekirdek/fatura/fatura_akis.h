#pragma once
// The invoice flow: the company's invoice pool with its directions and import lists, the
// preview and import of an integrator's Excel list into it, and the dropping of its in-memory
// data as the company store uses it (file names in fatura_dosyalari.h); the company's invoice
// rule file with its writing discipline, the chart leaves, the VAT types and the VAT matrix,
// the column roles and the accounting rules, the general definitions; the summary and archiving
// of an import list; the accounting context with the counterparty search on the chart; the VAT
// matrix suggestions.
//
// The pool `Fis_Raporu/fatura_kayitlari.json` carries only what the integrator's list says:
// the fixed fields and the integrator's own columns under their own titles. It has one write
// gate; every operation that changes it reads it under the store lock, changes it in memory
// and writes the whole file once, however many records it touches. Records stay JSON objects,
// so keys this module does not know and the order of `alanlar` survive every rewrite.
#include "Altyapi/json_yazici.h"
#include "Banka_Aktarim/hesap_plani.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/fatura/fatura_excel.h"
#include "Cekirdek/firma/fatura_dosyalari.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace cekirdek::fatura_akis {

using altyapi::Json;

// Drops the invoice core's in-memory data of the company `ad` (its accounting contexts; the
// chart cache follows the chart file's own signature); without a company, empties the flow's
// chart, accounting-context and office-pool caches. Never fails, also when there is nothing to
// drop. Every definition writer calls it with the company; the company store reaches it as its
// `fatura` flow cache.
void onbellegi_dus(const QString& ad = {});

// ---- Directions --------------------------------------------------------------------------------

// (code, display name) of the two ledgers, purchase first.
const QList<QPair<QString, QString>>& YONLER();
const QStringList& YON_KODLARI();
const QHash<QString, QString>& YON_ADLARI();  // "Alım Faturaları", "Satış Faturaları"
const QHash<QString, QString>& YON_KISA();    // "ALIM", "SATIŞ"
// No direction stated.
inline const QString YON_YOK;

// "alis", "satis" or empty: ALIS, ALIM, GELEN are purchase, SATIS, GIDEN sales (folded,
// trimmed, whole value); anything else, invoice types such as IADE included, is none.
QString yon_normal(const QString& deger);
QString yon_normal(const Json& deger);
// The display name of a direction; "Yönü belirtilmemiş" for anything else.
QString yon_adi(const QString& deger);
// The direction the file name hints (folder ignored), when exactly one is hinted.
QString yon_tahmin(const QString& dosya);
// The record's normalised direction; empty for a record without one.
QString kayit_yonu(const Json& kayit);
// The records of that direction in their order; an empty value selects the direction-less.
QList<Json> yone_gore(const QList<Json>& kayitlar, const QString& yon);
// The ledger of an integration source code, or empty.
QString kaynak_yonu(const QString& kod);

// ---- The invoice pool ------------------------------------------------------------------------

inline constexpr int SEMA = 1;
// The pool's description line.
extern const QString ACIKLAMA;

// The company folder (through the company-key guard: DegerHatasi for a bad key).
QString _dizin(const QString& firma);

// All invoice records (archived lists included) and all import lists, in stored order.
QList<Json> kayitlar(const QString& firma);
QList<Json> listeler(const QString& firma);
// The titles of the dynamic columns to show: every list's `sutunlar` in list order, then the
// further keys of `alanlar` of the records (all records of the pool without `kayitlar`).
QStringList sutun_basliklari(const QString& firma);
QStringList sutun_basliklari(const QString& firma, const QList<Json>& kayitlar);
// Whether two records are the same invoice: equal reduced numbers, and equal tax numbers
// unless one of them has none. Records without number are never the same invoice.
bool ayni_fatura(const Json& a, const Json& b);
// Moves the records to the target ledger (an unknown target: direction-less); how many
// changed, 0 without a write when none did.
int yon_ata(const QString& firma, const QList<qint64>& nolar, const QString& hedef);
// The import lists, in stored order, with at least one record (archived ones included) of
// that direction. Records and lists may be passed in to spare a read.
QList<Json> yon_listeleri(const QString& firma, const QString& yon,
                          const std::optional<QList<Json>>& kayitlar = std::nullopt,
                          const std::optional<QList<Json>>& listeler = std::nullopt);
// Deletes those records; how many were deleted (lists and copies stay).
int kayitlari_sil(const QString& firma, const QList<qint64>& nolar);
// Deletes a whole import: its records in either ledger, the list, its copy file unless another
// list points at it, and its history row. (records deleted, copy file deleted).
std::pair<int, bool> liste_sil(const QString& firma, const QString& liste_id);
// The ids of the archived lists.
QSet<QString> arsivli_liste_idler(const QString& firma);
// The working set: records of lists that are not archived, of one direction when given.
QList<Json> aktif_kayitlar(const QString& firma, const QString& yon = {});

// The pool path under a company folder.
QString _havuz_yolu(const QString& dizin);
// The invoice number reduced for comparison: letters and digits, upper case.
QString _no_normal(const QString& no);
// A counterparty's title as invoices are compared by it: folded words without the legal forms
// ("ZETA LİMİTED ŞİRKETİ" and "Zeta Ltd." give "ZETA").
QString _unvan_katli(const QString& unvan);
// A new list id from the time (YYYYmmdd_HHMMSS, then "_2", "_3", ... when taken).
QString _yeni_liste_id(const QList<Json>& listeler, const QDateTime& zaman);
// Keeps a copy of an imported file in the company's `Fatura/` folder and returns its path
// relative to the company folder; a file already in that folder is not copied. Raises
// std::runtime_error on a file-system failure.
QString _dosya_kaydet(const QString& dizin, const QString& yol, const QDateTime& zaman);

// ---- Preview and import of an Excel list ------------------------------------------------------

using fatura_excel::FaturaExcelHatasi;

// What an import would add, before anything is written.
struct Onizleme {
    QString firma;
    QString yol;
    QString sayfa;
    QStringList sayfalar;
    fatura_excel::Satirlar satirlar;
    bool kesik = false;  // the sheet held more rows than were read
    std::optional<fatura_excel::Esleme> esleme;
    QList<Json> kayitlar;
    QList<fatura_excel::Atlanan> atlanan;
    QList<int> mukerrer;  // positions in `kayitlar`, ascending
    // Records that say something new of an invoice the pool holds (`sonraki_soz`): other figures
    // (`duzeltme`), a cancellation (`iptal`), and rows this list gives twice with the same
    // figures (`cift_satir`, the later ones). They are added, never duplicates, and the centre
    // holds them back; positions in `kayitlar`, ascending.
    QList<int> duzeltme, iptal, cift_satir;
    QString yz_notu;
    QString yon;
    QString yon_ipucu;
    // Amount columns that share one role (one column keeps it) and how many invoices they leave
    // in doubt; derived again with the records.
    QStringList rol_notlari;
    // Why the list cannot go in as it was read: a sheet of the workbook that holds rows of the
    // list but cannot be read with it (`sayfa_reti`, set by the preview), or party columns that
    // cannot be told apart or put the company on the wrong side (`taraf_reti`, derived again with
    // the records). The import is refused with the sentence; the preview shows it first.
    QString sayfa_reti;
    QString taraf_reti;
    // The direction the party columns were chosen for, when the list has both parties' columns
    // and the counterparty's therefore depend on it.
    std::optional<QString> taraf_yonu;

    // Records an import would add: records minus duplicates.
    int alinacak() const;
    QString durum_metni() const;
};

struct IceAlmaSonucu {
    QString firma;
    QString liste_id;
    QString dosya;
    int eklenen = 0;
    int mukerrer = 0;
    int duzeltme = 0;  // corrections, cancellations and double rows added (see `Onizleme`)
    int iptal = 0;
    int cift_satir = 0;
    int atlanan = 0;
    int sorunlu = 0;
    QString kopya;
    QString yon;
    QString hata;

    QString durum_metni() const;
};

// Progress: (percent, message).
using Ilerleme = std::function<void(int, const QString&)>;

// Reads and maps the file (asking the AI once when `yz` is on and a key is stored) and marks
// the duplicates; writes nothing. Raises FaturaExcelHatasi when the file cannot be read or
// has no rows.
Onizleme liste_onizle(const QString& firma, const QString& yol, const QString& sayfa = {}, bool yz = true,
                      const Ilerleme& ilerleme = {});
// Derives the records, skipped rows and duplicates again from the preview's rows and mapping.
Onizleme& yeniden_coz(Onizleme& o);
// Adds the preview's records that are no duplicates to the pool in one write and keeps a copy
// of the file. Failures come in `hata`; the pool is then unchanged.
IceAlmaSonucu liste_al(const Onizleme& o);

// ---- The invoice rule file ----------------------------------------------------------------------
//
// Every invoice definition of a company lives in `Firma_Ozel_Kurallar/fatura_kurallari.json`:
// a hand-editable JSON object without schema stamp, each top-level key owned by one writer
// (`kdv` the VAT matrix, `muhasebe` the column roles, `muhasebe_kurallari` the rules, ...).
// Keys no writer knows survive every write. A file that exists but is no JSON object reads as
// an empty object and is never replaced: every writer refuses with a sentence naming it.

// The rule file of the company (through the company-key guard); the file need not exist.
QString kural_yolu(const QString& firma);
// The file's object; an empty object when it is missing, unreadable, no JSON or no object.
// The object read is kept per file by the file's signature (path, modification time, size):
// a call reads the file again only when it changed on disk or was written through
// `_kural_yaz`, or the module's caches were dropped. `_kural_dosyasi` hands out the kept
// object itself (shared, never changed), `_kural_oku` a copy.
Json _kural_oku(const QString& firma);
std::shared_ptr<const Json> _kural_dosyasi(const QString& firma);
// How many times a rule file has been read and parsed in this process (measurements, tests).
int _kural_okuma_sayisi();
// The one write of the rule file every key owner goes through. Under the file's lock (the
// in-process lock of the path and the store lock beside it) it reads the file (missing:
// empty; unreadable or no object: DegerHatasi naming the file, nothing written), sets
// `firma`, lets `degistir` replace the owner's key (it may read the file and refuse with
// DegerHatasi: nothing is written then), drops the company's contexts and writes through the
// rule-file writer. Returns the path; the writer's file-system error reaches the caller and
// the old file stays. A company folder that does not exist is refused, never created.
QString _kural_yaz(const QString& firma, const std::function<void(Json& dosya)>& degistir);
// How many rule files `_kural_yaz` has written in this process (measurements, tests).
int _kural_yazma_sayisi();
// The fixed note of key `_`, set by the VAT matrix writer.
extern const QString KURAL_NOTU;

// A file signature: (absolute path, modification time in ns, size) of each file, with
// (path, 0, 0) for a file that cannot be examined.
using DosyaImzasi = QList<fis_ortak::DosyaImzasi>;
DosyaImzasi _dosya_imzasi(const QStringList& yollar);

// The most companies a cache of this module holds; a new one beyond it empties the cache.
inline constexpr int _ONBELLEK_SINIRI = 8;

// ---- Chart leaves ----------------------------------------------------------------------------

// The accounts a voucher line may use, as (code, name) sorted by code then name: every chart
// code that is no dotted prefix of another code (770 and 770.01 are headings of 770.01.005,
// whether 770.01 exists or not) and, without dot, no beginning of another undotted code (1
// and 10 are headings of 100). Empty without a readable chart. Cached per company by the
// chart file's signature; a copy is handed out.
QList<QPair<QString, QString>> plan_secenekleri(const QString& firma);
// The full chart (headings included), from the same cached read; empty without a chart.
fis_ortak::HesapPlani _plan_ham(const QString& firma);
// How many chart workbooks the leaf cache has read in this process (measurements, tests).
int _plan_okuma_sayisi();

// ---- VAT types and the VAT matrix -------------------------------------------------------------

// One VAT type: code, display name, direction ("alis" or "satis"), account prefix and the
// name keys that recognise it in an account name (compared on Turkish-folded text).
struct KdvTuru {
    QString kod;
    QString ad;
    QString yon;
    QString onek;
    QStringList anahtarlar;
};
// The twelve VAT types in table order (the matrix's row order and every tie order).
const QList<KdvTuru>& KDV_TURLERI();
// Code -> display name, code -> direction.
const QHash<QString, QString>& KDV_TUR_ADLARI();
const QHash<QString, QString>& KDV_TUR_YONU();
// The default type of a direction: "alis" -> "yurtici", "satis" -> "normal".
const QHash<QString, QString>& KDV_VARSAYILAN();
// The general withholding type, whose empty cell falls back to the `normal` cell of its rate.
inline const QString GENEL_TEVKIFAT_TURU = QStringLiteral("tevkifat");

// The rate written with a percent sign next to a number, read by the invoice list reader.
using fatura_excel::oran_ayikla;

// The company's VAT matrix cells from key `kdv`, each {oran (2 decimals), tur, hesap {kod,
// ad}}; rows of the older two-role form ({oran, hesaplanan, indirilecek}, neither `tur` nor
// `hesap`) read as a `normal` and a `yurtici` cell; unreadable rates, unknown types and cells
// without an account are dropped; sorted by rate, then type order. No file: no cells.
QList<Json> kdv_tanimlari(const QString& firma);
// The account of a VAT leg: the first cell of the rate (rounded to two decimals) and the type
// (trimmed; empty: the direction's default) with an account; an unknown type or one of the
// other direction gives nothing, and only the general withholding type falls back to the
// `normal` cell of its rate. ("", "") when there is no account.
QPair<QString, QString> kdv_hesabi(const QList<Json>& hucreler, const std::optional<double>& oran,
                                   const QString& yon, const QString& tur = {});
// The VAT accounts of a document under VAT withholding, as every voucher books them: on
// purchases the `sorumlu` cell of each rate; on sales the cell of the withheld share `pay`
// ("7/10" → `tevkifat_7_10`) when it holds one of the rates, else the general withholding cell
// (falling back to the normal one), else the share's cell is the one to define. While the chosen
// cell holds one of the rates, a rate it lacks takes its direction's plain cell (purchases
// yurtiçi, sales the general withholding cell).
struct TevkifatKdvHesaplari {
    QString tur;                                      // the withholding cell's VAT type
    QMap<double, QPair<QString, QString>> hesaplar;   // rate → (code, name)
    QList<double> eksik;                              // rates without an account, in order
};
TevkifatKdvHesaplari tevkifat_kdv_hesaplari(const QList<Json>& hucreler, const QString& yon, const QString& pay,
                                            const QList<double>& oranlar);
// The matrix check shared by every matrix writer: rows {oran, tur, hesap} (`hesap` an object
// with `kod` or a (code, name) pair; the name is taken from the chart) to clean cells sorted
// by rate and type order. A row without account is dropped, and so is a `tevkifat` row
// repeating the `normal` account of its rate; a bad rate, an unknown type, an account that is
// no leaf, a (rate, type) twice or one account in two cells raise DegerHatasi.
QList<Json> _kdv_temizle(const QList<Json>& satirlar, const QHash<QString, QString>& yapraklar);
// The one write gate of the matrix: the rows replace the whole matrix; also sets `_`.
// DegerHatasi without a chart or for a bad row, nothing written; returns the file's path.
QString kdv_tanim_yaz(const QString& firma, const QList<Json>& satirlar);

// ---- Column roles ------------------------------------------------------------------------------

// (code, display name) of the roles of a dynamic column, in this order: matrah, kdv, odenecek,
// yok.
const QList<QPair<QString, QString>>& ROLLER();

// The VAT rates the law knows (today's and those of past years).
const QList<double>& YASAL_KDV_ORANLARI();
struct SutunRolu {
    QString rol;
    std::optional<double> oran;
    bool kayitli = false;  // stored by the user; false for a guess
    bool operator==(const SutunRolu&) const = default;
};

// The role of a column title from its words, with the rate its title writes: a base
// ("MATRAH", or a VAT-less amount such as "KDV HARIÇ", "KDV'SIZ", "KDVSIZ"), then a VAT
// column ("KDV", but a VAT-inclusive total "KDV DAHIL" is payable), then a payable total
// (without rate), else `yok`. A withholding title ("Tevkifat", "Tevkif Edilen KDV") is `yok`.
std::pair<QString, std::optional<double>> sutun_rolu_tahmin(const QString& baslik);
// Whether a title names the withheld VAT ("Tevkifat", "Tevkif Edilen KDV", "KDV Tevkifat Tutarı").
bool tevkifat_basligi_mi(const QString& baslik);
// The share of the VAT a withholding cell gives: "5/10", "%50", "50%", or a bare number under a
// title that names a rate ("Tevkifat Oranı": 5 → 5/10, 50 → %50), from 0 to 1; nothing for an
// amount or an empty cell.
std::optional<double> tevkifat_orani(const QString& baslik, const altyapi::HucreDegeri& h);
// A column title as stored roles and rule conditions match it: folded, with its period and date
// parts set aside ("Dönem 03.2026", "31.03.2026", "Mart 2026"), so that next month's list
// keeps what this month's was given.
QString baslik_anahtari(const QString& baslik);
// The entry of `nesne` (title -> value) that stands for `baslik`: the same title; else the one
// title with the same key; else the one whose key ends in the title's key after a blank (a title
// joined to a report line above the table by an older reading). Null when none, or several.
const Json& baslik_degeri(const Json& nesne, const QString& baslik);

// The roles of the titles (default: every dynamic column of the pool): the stored role when
// it is one of the four codes (stored under the title or one that matches it, `baslik_degeri`),
// else the guess. Guesses are never written.
QHash<QString, SutunRolu> sutun_rolleri(const QString& firma,
                                        const std::optional<QStringList>& basliklar = std::nullopt);
// Replaces the stored roles with `roller` (title -> {rol, oran} or the role code alone);
// empty titles are skipped. DegerHatasi for an unknown role or a bad rate; needs no chart.
QString sutun_rolleri_yaz(const QString& firma, const Json& roller);

// ---- Accounting rules -----------------------------------------------------------------------------

// Condition fields with their display names (besides these, any dynamic column title).
const QList<QPair<QString, QString>>& KOSUL_ALANLARI();
const QHash<QString, QString>& KOSUL_ALAN_ADLARI();
// The five targets of a rule in this order: matrah, odeme, kdv_turu, diger, matrah0.
const QStringList& KURAL_HEDEFLERI();
// The kinds of a VAT-free remainder (`diger_tur`) with their display names.
const QList<QPair<QString, QString>>& KALAN_SECENEKLERI();
inline const QString KALAN_MATRAH = QStringLiteral("matrah0");
// The criteria of the chart search for a payable account.
const QStringList& ODEME_ARA_TIPLERI();

// The company's rules from key `muhasebe_kurallari`: objects with at least one condition
// object, `sira` a whole number (its place from 1 when missing), account fields as trimmed
// {kod, ad}, `kdv_turu` only when it is a VAT type (else empty), `diger_tur` and `odeme_ara`
// only when valid; sorted by `sira`. No file: none. Never fails on the file.
QList<Json> muhasebe_kurallari(const QString& firma);

// The raw values a condition on `alan` tests: `*` the title, tax number, invoice type and
// invoice number; `yon` the direction's display name (empty without direction); `kaynak` the
// source; a fixed field its value; any other field the dynamic column of that title. A
// missing field gives no value.
QList<Json> kural_alan_degerleri(const Json& kayit, const QString& alan);
// True when every condition of the rule holds for the record (a rule without conditions
// never holds); a field without a value fails its condition whatever its type.
bool kural_uydu(const Json& kural, const Json& kayit);
// Whether the rule defines the target.
bool _hedef_tanimli(const Json& kural, const QString& hedef);
// One rule per target: in the given order each rule takes the targets it defines that no
// earlier rule took, when it matches the record (a rule with nothing left to take is not
// tested). Target -> its rule.
QHash<QString, Json> kural_hedefleri(const Json& kayit, const QList<Json>& kurallar);
// A rule held elsewhere and the targets it defines (`_hedef_tanimli`), worked out once.
struct SiraliKural {
    const Json* kural = nullptr;
    QStringList hedefler;
};
QList<SiraliKural> _sirali_kurallar(const QList<Json>& kurallar);
// The same over such rules: target -> the rule's address, nothing copied (a ledger resolves
// every invoice against the same rules).
QHash<QString, const Json*> kural_hedef_adresleri(const Json& kayit, const QList<SiraliKural>& kurallar);
// "kural #<sira>" and the name after a blank when there is one; empty for no rule.
QString kural_kaynak_metni(const Json& kural);
// The conditions as one readable line joined by " ve "; `yon_haric` leaves direction
// conditions out.
QString kural_ozeti(const Json& kural, bool yon_haric = false);
// The sorted (field, type, folded value, folded second value) of the conditions, direction
// conditions left out.
QList<QStringList> _kosul_imzasi(const Json& kural);
// The first rule, other than `atla`, with the same conditions; -1 for none or for a rule with
// direction conditions only.
int ayni_kosullu_kural(const QList<Json>& kurallar, const Json& kural, int atla = -1);
// An old rule with what the new rule fills in taken over; what it leaves empty stays.
Json kural_birlestir(const Json& eski, const Json& yeni);
// The one write gate of the rules: the list in priority order replaces the key, `sira`
// renumbered from 1. DegerHatasi "<n>. kural: ..." for the first bad rule, nothing written.
QString muhasebe_kural_yaz(const QString& firma, const QList<Json>& kurallar);
// The conditions of rule number `no` checked and cleaned ({alan, tip, deger, deger2}).
Json _kosullari_dogrula(const Json& ham, int no);
// {kod, ad} trimmed; an empty pair for anything but an object.
Json _hesap_alani(const Json& deger);
// A remainder-kind code, or empty.
QString _diger_tur(const Json& deger);
// {tip, deger} of a valid payable search (a criterion of ODEME_ARA_TIPLERI and a non-empty
// value), or an empty object.
Json _odeme_ara_alani(const Json& deger);
// The rule proposed for an invoice's counter party: `vkn` icerir the tax number, else
// `unvan` icerir the first three words of the folded title longer than two letters (no such
// word: no condition); `sira` 0, the title's first 40 characters as name, no targets.
Json kural_onerisi(const Json& kayit);
// How many of the records the rule matches.
int kural_eslesme_sayisi(const Json& kural, const QList<Json>& kayitlar);
// A cell as an amount: a number as it is, a text in Turkish notation; nothing else.
std::optional<double> _tutar_deger(const Json& deger);

// ---- Invoices downloaded from Velon ----------------------------------------------------------
//
// The second origin of the invoice centre: what Velon's integration point lists for the
// company, with the per-invoice amount breakdown the robot downloads, kept in the rule file
// under `velon_kayitlar`. The company's source choice is shared with the integration board.

// The sources offered when a company chose none: direction → codes in table order.
const QHash<QString, QStringList>& VARSAYILAN_VELON_KAYNAKLAR();
// An amount of a dump or a row: nothing, empty text or a truth value 0; a number as it is;
// any other value through the amount parser, 0 when unreadable.
double _merkez_sayi(const Json& deger);
// A dump header as a key: Turkish-folded to capitals, white space removed.
QString _merkez_anahtar(const QString& baslik);
// The breakdown dump rows summed per invoice number: number → {kdv_1 … kdv_20, kdv_0,
// diger_vergi, matrah, toplam, ozel_matrah, tevkifat, fatura_turu}.
Json velon_dokum_birlestir(const QList<Json>& satirlar);
// An office file through the office-read cache (path → signature and content); the content
// is shared read-only. Above 8 paths the cache is emptied first.
std::shared_ptr<const Json> _ofis_havuzu_oku(const QString& yol, const std::function<Json(const QString&)>& okuyucu);

// The company as Velon knows it; `sirket_id` may be empty.
struct VelonFirma {
    QString sirket_id;
    QString ad;
    QString kisa_ad;
    QString vkn;
};
// Resolves the company's Velon id and names: mapping id, "sid:" key of the company index,
// tax number in the office company list, folded short name or name.
VelonFirma velon_firma_coz(const QString& firma, const Json* havuz = nullptr);
// The chosen sources (pool selection and rule file joined), of one direction when given.
QStringList velon_kaynaklar(const QString& firma, const QString& yon = {}, const Json* havuz = nullptr);
// Stores the choice (of one direction when given, keeping the other's) in the rule file and,
// when the company has a Velon id, in the pool (written here only when not given).
QStringList velon_kaynaklari_yaz(const QString& firma, const QStringList& kodlar, const QString& yon = {},
                                 Json* havuz = nullptr);
// The fetch mode: true when never saved or without a company.
bool velon_getir(const QString& firma);
QString velon_getir_yaz(const QString& firma, bool getir);
// The one-company plan of a download (with `fatura_detay` and `bilinen`), empty without any
// source of the direction.
entegrasyon::Plan velon_plan_kur(const QString& firma, const QString& yon, const Json* havuz = nullptr,
                                 const std::optional<QStringList>& kodlar = std::nullopt);
// What a download merge did.
struct VelonSonucu {
    int toplam = 0;       // stored records of the direction
    int yeni = 0;         // records appended
    int eklenen = 0;      // the same
    int guncellenen = 0;  // list rows that updated a known record
    int detayli = 0;      // records with amounts
    QStringList hatalar;  // robot warnings in order
};
// Merges the robot's result into `velon_kayitlar` and writes the rule file; with a pool also
// into the pool in memory (the caller writes it).
VelonSonucu velon_sonuc_isle(const QString& firma, const QString& yon, const Json& veri, Json* havuz = nullptr);
// "<yon>|<NO>|<VKN>": direction ("alis" unless sales), folded number of 0-9 A-Z, tax digits.
QString fatura_kimlik(const QString& yon, const QString& no, const QString& vkn = {});
// The invoices met so far, each once, as `ayni_fatura` tells them apart: the same direction
// and number are one invoice when their tax numbers are equal or one of them has none. Every
// reader that joins invoices of several origins (the centre, the voucher, its report) counts
// with it; a row without number is never one met before.
class FaturaKumesi {
public:
    // Whether the centre row's invoice (`ayni_fatura`: its number, and its tax number, or its
    // title and date where one side has none; `yon` the default direction) was met before; when
    // not, it is met now.
    bool tekrar_mi(const Json& satir, const QString& yon = {});
    // The same, giving the place (`yer`) handed over when the earlier invoice was met, or -1
    // when it is met now under `yer`.
    int onceki(const Json& satir, const QString& yon, int yer);
    // How many distinct invoices were met.
    int sayi() const { return sayi_; }
    // The places of every row met so far that is the same invoice as the row, in the order met;
    // nothing is met by asking.
    QList<int> hepsi(const Json& satir, const QString& yon = {}) const;
    // Meets the row under `yer` beside the earlier rows of the same invoice: a later word of an
    // invoice (a correction, a cancellation) is kept with what was said before.
    void ekle(const Json& satir, const QString& yon, int yer);

private:
    static QString anahtar_(const Json& satir, const QString& yon);
    QHash<QString, QList<QPair<Json, int>>> gorulen_;  // "<yon>|<NO>" -> the invoices met under it
    int sayi_ = 0;
};

// ---- A later word of an invoice ----------------------------------------------------------------
//
// A list that gives an invoice the company already holds (an earlier list, an archived month,
// Velon) says one of three things of it: the same (equal figures, the same standing: a
// duplicate), other figures (a correction: both records are held back until the wrong one is
// deleted), or that it was cancelled (its status is not a live one: the invoice is never booked
// as live). The figures are the centre row's total, base and VAT to the kuruş.
enum class SonrakiSoz { Ayni, Duzeltme, Iptal };
// What the centre row `sonraki` says of the invoice beside the centre row `onceki` of it.
SonrakiSoz sonraki_soz(const Json& onceki, const Json& sonraki);
// Whether the centre row's own status (or a later list's) cancels it.
bool iptal_satiri(const Json& satir);
// "5.746,00 TL (KDV 957,67)": the figures a correction is named by.
QString rakam_metni(const Json& satir);
// "Temmuz 2026": the month of the row's date whose voucher books it.
QString fis_ayi(const Json& satir);
// ISO date of a date text, the trimmed text when unreadable, empty for nothing.
QString _tarih_iso(const QString& tarih);
// ISO date of an invoice record: its `tarih_iso`, else its `tarih` read as a date.
QString kayit_tarihi_iso(const Json& kayit);
// "DD.MM.YYYY" of an ISO date, any other value trimmed.
QString _tarih_gosterim(const QString& tarih);

// ---- Invoice centre rows, exclusions, manual mappings and rules per direction -----------------
//
// One centre row per invoice of either origin (a JSON object: kimlik, yon, kaynak, kaynak_kod,
// fatura_tipi, fatura_turu, fatura_no, tarih, tarih_iso, vkn, unvan, kdv_1 … kdv_20, kdv_0,
// diger_vergi, matrah, toplam, tevkifat, velon_fis_no; Excel rows `no` and `alanlar`). Per
// invoice identity the rule file keeps exclusions (`merkez_haric`) and manual mappings
// (`merkez_eslemeler`); both survive re-downloads and re-imports of the same invoice.

// The fields of a manual mapping in order: matrah, toplam, diger_tur, diger_hesap, kdv_turu,
// matrah0.
const QStringList& MERKEZ_ESLEME_ALANLARI();
// Leg → the mapping field that decides it.
const QHash<QString, QString>& BACAK_ELLE_ALANI();

// The centre rows of a direction from the origin "velon" (stored service records, then the
// office pool's documents not stored yet) or "excel" (the pool's active records), sorted by
// ISO date then number; excluded invoices dropped, or kept with `haric` when asked for. Each
// invoice's later word is on its rows (`sonraki_soz`): a row another record of the invoice
// cancels, or whose cancellation a closed month (an archived list) or Velon booked, is `iptal`;
// a correction's records and a row one list gives twice with the same figures are held back;
// the sentence naming the records and figures is in `tutar_sorunu`.
QList<Json> merkez_kayitlar(const QString& firma, const QString& yon, const QString& koken = QStringLiteral("velon"),
                            const Json* havuz = nullptr, bool haric_dahil = false);
// A pool record as a centre row: amounts from its columns by the column roles, one column per
// amount role (`tutar_rolleri`); a row whose candidate columns disagree carries the sentence in
// `tutar_sorunu`, and the voucher leaves it out.
Json _excel_kaydi_merkez_satiri(const Json& kayit, const QHash<QString, SutunRolu>& roller,
                               const QList<double>& oranlar = YASAL_KDV_ORANLARI());

// One role, one column. Two columns of one list that hold the same amount role (the payable
// total, the base or the VAT of one rate) are never added: the column with the stronger title
// keeps the role (a stored role before a guess; "Ödenecek" before "Genel/Fatura Toplam", before
// "Vergiler/KDV Dahil", before any other total; a title naming its role or rate before one that
// does not; the leftmost of equals) and the others count for nothing. A base or VAT column
// without a rate beside columns with rates is their total and counts for nothing either.
//
// A cell of an amount column that is not one number (words around it, "12abc") is the problem
// of its invoice ("Ödenecek Tutar okunamadı: KDV %20 dahil 1.200,00"), never a number gathered
// from its digits. A column whose title names a rate ("KDV Oranı", "Oran", "%") has no amount
// role while a column of the same tax holding amounts stands beside it.
struct TutarSutunu {
    QString baslik;
    std::optional<double> deger;  // nothing when only the layout is asked
    QString okunamayan;           // the cell's text when it holds no one number
};
// The amount columns of a record's dynamic columns: number cells and texts that are one number
// (`fatura_excel::sayi_coz`) with their value, other texts with their text.
QList<TutarSutunu> tutar_sutunlari(const Json& alanlar);
// Whether a column title names a rate rather than an amount.
bool oran_basligi_mi(const QString& baslik);
struct TutarRolleri {
    QList<QPair<QString, double>> yuvalar;  // (centre-row field, amount) of the columns that count
    bool odenecek = false;                  // a column holds the payable total
    QStringList rolsuz;                     // the titles that lost their role, in column order
    QStringList notlar;                     // one sentence per role shared by several columns
    QString sorun;                          // an amount cell that does not read, else the first
                                            // pair of candidates whose amounts differ
    QString okunamayan;                     // the sentence of an amount cell that does not read
    double tevkifat = 0;                    // the withheld VAT of a withholding column
    QString diger_tur;                      // the other tax a column names ("konaklama", "otv", "oiv")
};
// A VAT column without a rate is split by the list's per-rate base columns, or booked at the
// rate its VAT ÷ base proves among `oranlar` (within a kuruş per line); a rate column without a
// VAT column gives the VAT as base × rate, proven against the gross. What cannot be proven is
// the record's `sorun`, naming the columns and figures; it is never booked at another rate.
TutarRolleri tutar_rolleri(const QList<TutarSutunu>& sutunlar, const QHash<QString, SutunRolu>& roller,
                           const QList<double>& oranlar = YASAL_KDV_ORANLARI());
// The one table of document states every list reader (invoices, free-voucher documents,
// expenses) goes by: a document that stands ("Onaylandı", "Kabul Edildi", "Gönderildi", an empty
// cell), one that does not ("İptal", "İptal Edildi", "Silindi", "Reddedildi", "Red Edildi",
// "Alıcı Tarafından Reddedildi", "İtiraz Edildi" and the like), and a word the table does not
// know, which holds its document back until someone has looked.
enum class BelgeDurumu { Gecerli, Gecersiz, Bilinmiyor };
BelgeDurumu belge_durumu(const QString& durum);
// Whether a column title names a status ("Durum", "Fatura Durumu", "Statü").
bool durum_basligi_mi(const QString& baslik);
// The first status cell (title, word) of a record's dynamic columns in the given state.
std::optional<QPair<QString, QString>> durum_hucresi(const Json& alanlar, BelgeDurumu tur);
// A status column that says the invoice was cancelled, deleted, rejected or objected to: the
// sentence that keeps it out of the voucher, else nothing.
QString iptal_sorunu(const Json& alanlar);
// A status column whose word the table does not know: the sentence that holds the invoice
// back naming it, else nothing.
QString bilinmeyen_durum_sorunu(const Json& alanlar);
// The currency a record's column names ("Para Birimi", "Döviz Cinsi": USD, EUR, …; nothing for
// lira) and the rate of its rate column ("Kur", "Döviz Kuru"), when the list has one.
struct DovizOkumasi {
    QString cins;
    std::optional<double> kur;
    QString kur_basligi;
};
DovizOkumasi doviz_okumasi(const Json& alanlar);
// The company's VAT rates: those of its VAT matrix, else the legal ones.
QList<double> firma_kdv_oranlari(const QString& firma);
// Identity → exclusion time ("?" for an empty time).
QMap<QString, QString> merkez_haric(const QString& firma);
// Excludes (or restores) the invoices; how many changed state, 0 without a write.
int merkez_haric_yaz(const QString& firma, const QStringList& kimlikler, bool haric = true);
// Identity → manual mapping (a copy).
Json merkez_eslemeler(const QString& firma);
// Writes one mapping for every identity (merged into the stored one, or replacing it) in one
// write; DegerHatasi for an unknown VAT type, nothing written. Returns the identities given.
int merkez_esleme_toplu_yaz(const QString& firma, const QStringList& kimlikler, const Json& esleme, bool birlestir = true);
// Removes the named fields (all without) of the identities' mappings; how many had one.
int merkez_esleme_kaldir(const QString& firma, const QStringList& kimlikler,
                         const std::optional<QStringList>& alanlar = std::nullopt);
// The direction an accounting rule serves: "alis" or "satis".
QString kural_yonu(const Json& kural);
// The indexes of the rules with those of the direction first, each group in rule order.
QList<qsizetype> _yon_kural_sirasi(const QList<Json>& kurallar, const QString& yon);
// The company's rules of that direction in rule order.
QList<Json> yon_kurallari(const QString& firma, const QString& yon);
// Replaces the direction's rules (each given its direction condition), keeping the other's;
// purchases first. The rule gate's DegerHatasi reaches the caller, nothing written.
QString yon_kurallari_yaz(const QString& firma, const QString& yon, const QList<Json>& kurallar);
// The record the rule engine tests for a centre row ({yon, unvan, vkn, fatura_tipi,
// fatura_no, tarih, kaynak, alanlar}).
Json merkez_kural_kaydi(const Json& satir);
// excel, efatura, earsiv, esmm, utts or entegrator.
QString belge_sinifi(const Json& satir);
// The source column's text of a row.
QString kaynak_adi(const Json& satir);
// Every centre row of one direction (both without a valid one) over all periods, service rows
// first, each identity once; exclusions dropped.
QList<Json> merkez_tum_satirlar(const QString& firma, const QString& yon = {});
// Their rule records.
QList<Json> merkez_kural_kayitlari(const QString& firma, const QString& yon = {});

// ---- Import list summary and archive ---------------------------------------------------------

struct ListeOzeti {
    std::optional<Json> kunye;  // the list record
    int kayit = 0;              // the pool records of the list
    QString donem;              // YYYY-MM, or YYYY-MM_YYYY-MM from the first to the last date
    QString yon;                // the records' common direction, or empty
    Json olculer = Json::object();  // "Fatura", and "Tutar" when a payable column holds numbers
    QString dosya;              // the list's file name
};
ListeOzeti liste_ozeti(const QString& firma, const QString& liste_id);
// Archives the import into the history store (module `fatura`, key the list id); the
// invoices stay in the pool and only leave the working set. The new or updated row, or none
// when the store's write failed; DegerHatasi without the list or without records.
std::optional<gecmis_deposu::GecmisKaydi> liste_arsivle(const QString& firma, const QString& liste_id);

// ---- General definitions ---------------------------------------------------------------------
//
// A company's default accounts for the invoices no manual choice and no rule decides: per
// direction a table of (invoice class, VAT rate) rows with a base and a total account, stored
// under `genel_tanimlar` of the rule file; the row's VAT account is the VAT matrix cell of the
// rate and the type that belongs to the direction and class. A second table per direction holds
// one account per other-tax type for the part of a total that is neither base nor VAT.

// The invoice classes in table order, with their display names and base rates.
inline const QString SINIF_NORMAL = QStringLiteral("normal");
inline const QString SINIF_TEVKIFAT = QStringLiteral("tevkifat");
const QStringList& SINIFLAR();
const QHash<QString, QString>& SINIF_ADLARI();     // "Normal fatura", "Tevkifatlı fatura"
const QHash<QString, QList<double>>& GENEL_ORANLAR();
// The VAT type of a table part: (direction, class) -> type.
QString GENEL_KDV_TURU(const QString& yon, const QString& sinif);
// The cells of a row: kdv, matrah, toplam.
const QStringList& GENEL_ALANLARI();
// The other-tax types in code order, their display names and the screen's row order.
const QStringList& DIGER_VERGI_TURLERI();
const QHash<QString, QString>& DIGER_VERGI_ADLARI();
// A name as a sentence writes it inside: lower case by the Turkish rules (İ → i, I → ı), while
// an abbreviation (a word of two or more letters, all capitals: ÖİV, ÖTV, KDV) stays as written.
QString cumle_ici_ad(const QString& ad);
const QStringList& GENEL_DIGER_TURLERI();
// The VAT amount fields of a centre row: rate -> field, in rate order 1, 8, 10, 18, 20.
const QList<QPair<double, QString>>& MERKEZ_KDV_ALANLARI();

// A value read as a number and rounded to two decimals; nothing when it is no number.
std::optional<double> _oran_anahtari(const Json& deger);

// (direction, class, rate) -> {matrah?, toplam?}, each {kod, ad}.
using GenelTanimlar = QMap<std::tuple<QString, QString, double>, Json>;
// (direction, type) -> {kod, ad}.
using GenelDigerTanimlar = QMap<QPair<QString, QString>, Json>;
// A rate's part of an invoice base: (rate, base).
using OranParcasi = QPair<double, double>;

struct GenelHesap {
    QString kod;
    QString ad;
    QString sinif;  // the class whose cell gave the account
};
struct GenelMatrah {
    QString kod;
    QString kaynak;
    QList<Json> dagilim;  // {oran, tutar, kod, ad} per part when the parts use several accounts
    QString notu;
};

// Whether the invoice carries VAT withholding: a `tevkifat` text other than empty and the
// zeros, else TEVKIFAT in the folded invoice type and kind. The voucher uses the same test.
bool fatura_tevkifatli(const Json& satir);
// The remainder of the total that is neither base nor VAT, never below 0 (a return invoice
// counts it by its absolute value).
double merkez_kalan(const Json& satir);
GenelTanimlar genel_tanim_coz(const Json& genel);
GenelTanimlar genel_tanimlar(const QString& firma);
// The account of a cell, the withholding class falling back to the normal class of the rate.
GenelHesap genel_hesap(const GenelTanimlar& tanimlar, const QString& yon, const QString& sinif, double oran,
                       const QString& alan);
// The rates of a table part, ascending: the base rates, the matrix cells of the part's VAT
// type, the stored rows and the extra rates (only above 0 for the withholding class).
QList<double> genel_oranlar(const QString& yon, const QString& sinif, const QList<Json>& hucreler,
                            const GenelTanimlar& tanimlar, const QList<double>& ek = {});
// The shown rows of a direction {sinif, oran, kdv, matrah, toplam}, every cell a {kod, ad}.
QList<Json> genel_satirlari(const QString& firma, const QString& yon,
                            const QHash<QString, QList<double>>& ek = {},
                            const std::optional<QList<Json>>& hucreler = std::nullopt,
                            const std::optional<GenelTanimlar>& tanimlar = std::nullopt);
// Writes a direction's table and the VAT cells its rows carry; DegerHatasi, nothing written.
QString genel_tanim_yaz(const QString& firma, const QString& yon, const QList<Json>& satirlar);
// Writes one cell (kdv, matrah or toplam; an empty code clears it) through the table writer.
QString genel_hucre_yaz(const QString& firma, const QString& yon, const Json& sinif, const Json& oran,
                        const QString& alan, const QString& kod);
// The base split over the VAT rates; nothing when the breakdown does not hold.
std::optional<QList<OranParcasi>> oran_parcalari(const Json& satir);
GenelMatrah _genel_matrah(const GenelTanimlar& tanimlar, const QString& yon, const QString& sinif, const Json& satir,
                          const std::optional<QList<OranParcasi>>& parcalar);
// (code, source text) of the total account; ("", "") leaves it to the counterparty search.
QPair<QString, QString> _genel_toplam(const GenelTanimlar& tanimlar, const QString& yon, const QString& sinif,
                                      const Json& satir, const std::optional<QList<OranParcasi>>& parcalar);
// (class, rate) -> the number of invoices falling on that row.
QMap<QPair<QString, double>, int> genel_kullanim(const QList<Json>& satirlar);
GenelDigerTanimlar genel_diger_coz(const Json& genel);
GenelDigerTanimlar genel_diger_tanimlari(const QString& firma);
QString genel_diger_yaz(const QString& firma, const QString& yon, const QString& tur, const QString& kod);

// ---- Accounting context and counterparty search -------------------------------------------------

// Everything a list's resolution needs of a company, read once. Built contexts never change.
struct MuhasebeBaglam {
    QString firma;
    QHash<QString, SutunRolu> roller;
    QList<Json> kurallar;
    // Per direction the indexes of `kurallar` with the direction's own rules first, each group
    // in rule order (filled with the rules; a context built by hand may leave it empty).
    QHash<QString, QList<qsizetype>> kural_sirasi;
    QList<QStringList> kural_hedef_tanimlari;  // per rule, the targets it defines (same filling)
    QList<Json> kdv;
    GenelTanimlar genel;
    GenelDigerTanimlar genel_diger;
    QHash<QString, QString> plan;                 // chart leaves
    QList<banka_aktarim::CariKayit> cari;         // the counterparty cards, in code order
    QList<QStringList> cari_bas;                  // the head-word group of each card
    Json cari_ayar = Json::object();              // `cari_esleme` of the general bank rules
    QString notu;
    bool hazir() const { return !plan.isEmpty(); }
};

// The company's context for the titles (all dynamic columns without), cached by the chart and
// rule files' signatures: the same object while both are unchanged. Never writes.
std::shared_ptr<const MuhasebeBaglam> muhasebe_baglami(const QString& firma,
                                                       const std::optional<QStringList>& basliklar = std::nullopt);
// The counterparty cards of the full chart under the general bank rules, leaving out the VAT
// accounts (the matrix's and every 191 / 391 code).
QList<banka_aktarim::CariKayit> _cari_havuzu(const fis_ortak::HesapPlani& plan, const Json& genel_kurallar,
                                             const QList<Json>& kdv);
// The head-word group of a card: the distinctive words of the first word of its name that has any.
QStringList _bas_grubu(const banka_aktarim::CariKayit& kart);
// Whether the title's words hold one of the head words (cut and joined writings with L > 0).
bool _bas_tutar(const QStringList& bas, const QStringList& sozler, int kirpik);
// The general bank rules object (empty when missing or unreadable). Tests may point it at
// another file; an empty path restores the program's.
Json _genel_kurallar();
void _genel_kural_yolu_ayarla(const QString& yol);

struct CariBulgu {
    QString kod;
    QString ad;
    QString kaynak;
};
// The counterparty card of an invoice title: head word in the title, card class fitting the
// direction (negative amount a purchase, positive a sale), scored by the bank engine's matcher.
// May append one sentence to `notlar`. Never fails.
std::optional<CariBulgu> cari_hesap_bul(const MuhasebeBaglam& B, const QString& unvan, double tutar,
                                        QStringList* notlar = nullptr);

// ---- VAT matrix suggestions ---------------------------------------------------------------------

// (rate, type) -> a cell {kod, ad, oneri}.
using KdvHucresi = QPair<double, QString>;
using KdvHucreleri = QMap<KdvHucresi, Json>;

struct KdvOnerisi {
    QString firma;
    QList<double> oranlar;
    KdvHucreleri hucreler;
    QList<QPair<QString, QString>> secenekler;
    QMap<KdvHucresi, QString> gerekceler;
    QString yz_notu;
    bool yz_kullanildi = false;
    QString oran_kaynagi;  // "liste", "tanim", "plan" or empty
    int kayitli = 0;
};

struct KdvYzSonucu {
    KdvHucreleri hucreler;
    QMap<KdvHucresi, QString> gerekceler;
    QString notu;
    bool kullanildi = false;
    int doldu = 0;
};

QList<double> listedeki_oranlar(const QString& firma);
// The rate an account stands for: a rate written with "%" in its name, else the last code part
// of one or two digits in 1..100. 0 or none: nothing.
std::optional<double> hesap_orani(const QString& kod, const QString& ad);
QList<double> plandaki_oranlar(const QList<QPair<QString, QString>>& yapraklar);
// The leaves under the prefix whose folded name and code write the rate at digit boundaries.
QList<QPair<QString, QString>> oran_adaylari(const QList<QPair<QString, QString>>& yapraklar, const QString& onek,
                                             double oran);
std::optional<QPair<QString, QString>> _tur_adayi(const QList<QPair<QString, QString>>& adaylar, const QString& tur);
QMap<KdvHucresi, QPair<QString, QString>> kdv_onerileri(const QList<QPair<QString, QString>>& yapraklar,
                                                         const QList<double>& oranlar);
QList<KdvHucresi> kdv_bos_hucreler(const QList<double>& oranlar, const KdvHucreleri& hucreler);
// The VAT matrix dialog's opening data; writes nothing.
KdvOnerisi kdv_oner(const QString& firma, const Ilerleme& ilerleme = {});
// Asks the AI layer for the empty cells of used types; writes nothing, never raises.
KdvYzSonucu kdv_yz_tamamla(const QString& firma, const QList<double>& oranlar, const KdvHucreleri& hucreler,
                           const QList<QPair<QString, QString>>& yapraklar, const Ilerleme& ilerleme = {});

// ---- Resolution of a centre row ------------------------------------------------------------------

// Leg states.
inline const QString BACAK_TAM = QStringLiteral("tam");
inline const QString BACAK_EKSIK = QStringLiteral("eksik");
inline const QString BACAK_YOK = QStringLiteral("yok");

// The accounts of every voucher leg of one invoice, with the source of each decision and the
// reason where none could be made. Codes are chart codes, names the chart's (empty when the
// code is not in the chart).
struct MerkezCozumu {
    QString kimlik;
    QString sinif;  // "tevkifat" or "normal"
    QString matrah, matrah_ad, matrah_kaynak, matrah_not;
    QList<Json> matrah_dagilim;  // {oran, tutar, kod, ad} when the rates go to different accounts
    QString matrah0, matrah0_ad, matrah0_kaynak, matrah0_not;
    double matrah0_tutar = 0;  // the separate 0 % base; 0 when not split off
    QString kdv_turu, kdv_kaynak;
    QMap<double, QString> kdv_hesaplari, kdv_adlari;  // rate → code, name
    QList<double> kdv_eksik;                           // rates with VAT but no account
    QString kdv_ozet;
    double kalan = 0;
    QString kalan_tur, kalan_kaynak;
    bool kalan_vergi = false;
    double kalan_matrah = 0;
    double diger_tutar = 0;
    QString diger_tur, diger_hesap, diger_ad, diger_kaynak, diger_not;
    QString toplam, toplam_ad, toplam_kaynak, toplam_not;
    QMap<QString, QString> durumlar;  // matrah, kdv, diger, toplam → BACAK_*
    bool tam = false;
};

// Resolves one centre row. Without a context the company's cached one is used, without
// mappings the stored ones are read; with both given nothing is read. Never raises for a row.
MerkezCozumu merkez_satir_coz(const QString& firma, const Json& satir,
                              std::shared_ptr<const MuhasebeBaglam> baglam = nullptr, const Json* eslemeler = nullptr);
// True when any leg is "eksik".
bool tanimsiz_mi(const MerkezCozumu& c);
// (remainder type, source) from the invoice's mapping and the rule giving its `diger` target;
// without either, a sales row whose list named the tax beside the VAT (`diger_vergi_turu`:
// accommodation tax, ÖTV, ÖİV) books it as that tax — collected for the state, never revenue —
// and any other remainder is a 0 % base.
QPair<QString, QString> kalan_turu_karari(const Json& esleme, const Json* kural = nullptr, const Json* satir = nullptr);
// Remainder type → number of rows with a remainder of that type.
QMap<QString, int> genel_diger_kullanim(const QString& firma, const QList<Json>& satirlar,
                                        std::shared_ptr<const MuhasebeBaglam> baglam = nullptr,
                                        const Json* eslemeler = nullptr);
// The chart leaf a criterion names: (code, name, reason), either a code or a reason; three
// empty texts for an empty criterion.
std::tuple<QString, QString, QString> plan_ara(const MuhasebeBaglam& B, const QString& tip, const QString& deger,
                                               const QString& yon = QStringLiteral("alis"));

// ---- Account suggestions and rules built from a row ------------------------------------------------
//
// The title key of a counter party (`unvan_anahtari`) and the one-cell write of the VAT matrix
// (`kdv_hucresi_yaz`) are in fatura_akis_belge.h, shared with the document vouchers.

// The scopes of a decision: this invoice, the counter party's invoices, a condition's invoices.
inline const QString KAPSAM_BU_FATURA = QStringLiteral("fatura");
inline const QString KAPSAM_CARININ = QStringLiteral("cari");
inline const QString KAPSAM_KOSULUN = QStringLiteral("kosul");
// Leg → the rule target that decides it (matrah, toplam→odeme, diger, kdv→kdv_turu,
// kalan→diger, matrah0).
const QHash<QString, QString>& BACAK_KURAL_HEDEFI();
// (leg, direction) → the code prefixes listed first for it.
const QMap<QPair<QString, QString>, QStringList>& ROL_ONEKLERI();

using HesapCiftleri = QList<QPair<QString, QString>>;
// The leaves with the leg's prefixes first, each group in the given order; nothing dropped.
HesapCiftleri plan_rol_sirasi(const HesapCiftleri& yapraklar, const QString& bacak, const QString& yon);
// The accounts the company used most for the leg (a mapping counts 3, a rule 2), leaves only.
HesapCiftleri sik_hesaplar(const QString& firma, const QString& bacak,
                           const std::optional<HesapCiftleri>& yapraklar = std::nullopt, int sinir = 8);
// The counter-account cards sharing words with the name, best first.
HesapCiftleri cari_onerileri(const MuhasebeBaglam* B, const QString& unvan, const QString& yon = QStringLiteral("alis"),
                             int sinir = 6);
// The series prefix of an invoice number, or empty.
QString belge_on_eki(const QString& no);
// (condition, heading, focused leg) of a clicked cell of a row.
std::tuple<Json, QString, QString> hucre_kosulu(const QString& sutun, const Json& satir);
// Whether the rule describes one counter party (tax number or name conditions only).
bool cari_kurali_mi(const Json& kural);
// (condition, heading) of the row's counter party.
QPair<Json, QString> bacak_cari_kosulu(const Json& satir);
// The first counter-party rule matching the row, or -1.
int bacak_cari_kurali(const QList<Json>& kurallar, const Json& satir, const QString& yon);
// The first rule whose only condition besides the direction is this one, or -1.
int bacak_kosul_kurali(const QList<Json>& kurallar, const Json& kosul);
// Field, type and folded trimmed value of a condition.
QString _kosul_anahtari(const Json& kosul);
// Writes one leg's decision into the rule of the condition (or of the row's counter party),
// opening one when there is none, and moves it over a rule that would shadow it for this row.
// (new list, position of the rule, note); writes nothing. DegerHatasi for a bad decision.
std::tuple<QList<Json>, int, QString> bacak_kurali_kur(const QList<Json>& kurallar, const Json& satir, const QString& yon,
                                                       const QString& bacak, const QString& kod, const QString& ad,
                                                       const QString& kdv_turu,
                                                       const std::optional<Json>& kosul = std::nullopt,
                                                       const QString& kural_adi = {}, const QString& kalan_turu = {});
// The VAT type whose matrix cell at the rate holds the account for the direction, or empty.
QString kdv_turu_bul(const QList<Json>& hucreler, const Json& oran, const QString& yon, const QString& kod);
// (code, "account name · type name") of every cell of the rate and direction.
HesapCiftleri kdv_oneri_hesaplari(const QList<Json>& hucreler, const Json& oran, const QString& yon);

} // namespace cekirdek::fatura_akis
