#pragma once
// The business-ledger expense pool `Fis_Raporu/isletme_gider_kayitlari.json` and the reading of
// expense documents into it: receipts, invoices, PDF files and Excel lists (archives expanded
// first) are copied into `Isletme_Gider/`, read (images and PDF by the AI layer, lists by the
// free-voucher list reader with the AI as a fallback), checked for duplicates over the whole
// pool and against the vouchers learned from Velon, given a repaired tax number when the
// seller's history proves one, and marked ready or draft. Records without evidence of an entry
// pattern get the AI's choice among the company's learned patterns. Written by this module only.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/belge/isletme_ogren.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace cekirdek::isletme_gider {

using altyapi::Json;

inline const QString KAYIT_DOSYASI = QStringLiteral("isletme_gider_kayitlari.json");
inline const QString GIRDI_KLASORU = QStringLiteral("Isletme_Gider");
inline constexpr int SEMA = 1;
inline const QString TASLAK = QStringLiteral("taslak");
inline const QString HAZIR = QStringLiteral("hazir");
// Accepted files: the free voucher's own list.
inline const QStringList& BELGE_UZANTILARI = serbest_akis::BELGE_UZANTILARI;
inline constexpr int _EXCEL_SATIR_SINIRI = 400;
// The history store's module of the expense CSV.
inline const QString MODUL = QStringLiteral("isletme_gider");

using DosyaMesaji = QPair<QString, QString>;

// The result of one reading.
struct OkumaSonucu {
    QString firma;
    int dosya_sayisi = 0;
    QList<int> eklenen;
    int mukerrer = 0;
    // Why each record added held back was held back (a correction, a repeated row).
    QStringList bekletilen;
    int velon_var = 0;
    int sorunlu = 0;
    QList<DosyaMesaji> hatalar;        // (file name, message)
    QMap<int, QString> kalip;          // record number → where its pattern came from
    QList<DosyaMesaji> arsiv_notlari;  // (archive name, message)
    int vkn_duzeltilen = 0;
    // Records the pool could not take, kept as drafts beside it (BEKLEYEN_OKUMALAR) until a
    // later reading finds it writable; `havuz_cumlesi` says why.
    int bekleyen = 0;
    QString havuz_cumlesi;
    // Failures of `hatalar` (their places) whose document got an empty record in the pool.
    QList<int> bos_acilan;
    // Records read that neither the pool nor its draft file could take, and why.
    int kaybolan = 0;
    QString kayip_nedeni;
    // The draft file found damaged: said until the user decides.
    QString bekleme_bozuk;
    QString durum_metni() const;
};

// The file beside the pool where read records wait for a pool that could not be written.
inline const QString BEKLEYEN_OKUMALAR = QStringLiteral("isletme_gider_bekleyen_okumalar.json");
// The waiting records dropped into the pool now; the number stored. Never raises.
int bekleyen_okumalari_kaydet(const QString& firma);
// The draft file as the tab shows it (`serbest_akis::_bekleme_durumu`), storing what the pool
// takes now with `kaydet`.
serbest_akis::BeklemeDurumu bekleme_durumu(const QString& firma, bool kaydet);

// "OKC" for a cash-register receipt, "FATURA" for an invoice, else "".
QString _db_ipucu(const QString& tur);

QString _havuz_yolu(const QString& dizin);
// The whole pool, archived records included (a missing or unreadable file: none).
QList<Json> kayitlar(const QString& firma);
// True when the record has no (or an empty) `rapor_id`.
bool aktif_mi(const Json& kayit);
// The records of the work area: without `rapor_id`, or with one that names no history row of
// the expense CSV while the history store reads as valid (a restore whose pool write failed).
QList<Json> aktif_kayitlar(const QString& firma);
// Writes the pool (stamps naming no history row cleared as above); false (logged) on failure.
// A stamp naming the history row `yeni_id`, which is written right after the pool, is kept
// though the row is not there yet.
bool _havuz_yaz(const QString& dizin, const QList<Json>& liste, const QString& yeni_id = {});
// MotorHatasi "GİDERLER yalnız İŞLETME DEFTERİ firmalarında çalışır." for any other company.
void _isletme_kapisi(const QString& firma);

// Adds one record over the defaults; its number, 0 when the pool write failed.
int kayit_ekle(const QString& firma, const Json& alanlar);
// Sets the fields and recomputes `sorunlar`; `durum` changes only when given. False when no
// record has the number or the write fails.
bool kayit_guncelle(const QString& firma, int no, const Json& alanlar);
// Removes the records, then the document copies no remaining record uses; the count removed.
int kayitlari_sil(const QString& firma, const QList<int>& nolar);

// The record's problems, in order.
QStringList kayit_sorunlari(const Json& kayit);
// What keeps a document with whole figures out of the expense CSV, as a sentence: a return (the
// CSV books expenses only), or withheld VAT whose share is no tenth that the "TEVKİFAT" column
// can name. Empty when nothing does.
QString csv_engeli(const Json& kayit);
// Repairs a misread tax number from the seller's history (one candidate one digit away);
// true when `kayit` was changed.
bool vkn_duzelt(const QString& firma, Json& kayit, const isletme_ogren::Profil* P = nullptr);
// (series, sequence) of a 16-character e-document number, else ("", the number trimmed, 40 chars).
QPair<QString, QString> evrak_bol(const QString& no);
// The free-voucher engine's per-rate VAT lines.
std::pair<std::vector<serbest_fis_aktarim::KdvSatiri>, QStringList> kdv_satirlari(const Json& kayit);
// The first sheet (XLS) or the active sheet (XLSX) as tab-separated text for the AI; "" on failure.
QString excel_metni(const QString& yol);
// Copies one document into `Isletme_Gider/`; its path relative to the company folder. Raises
// serbest_akis::KopyaHatasi.
QString belge_kaydet(const QString& firma, const QString& kaynak);
// One record through the pool's one lookup (`serbest_akis::_toplu_dus`): ("mukerrer", number
// of the record on file), ("duzeltme" or "cift_satir", new number of a record held back) or
// ("eklendi", new number; 0 when unwritten).
QPair<QString, int> _kayit_dus(const QString& firma, const Json& kayit);
// The records of one reading through the same lookup, against the pool and each other, in one
// pool write; `cumleler`, when given, gets each held-back record's sentence.
QList<QPair<QString, int>> _kayitlari_dus(const QString& firma, const QList<Json>& kayitlar, QStringList* cumleler = nullptr);

// The reading job; MotorHatasi for the refusals of a whole reading.
OkumaSonucu belge_oku(const QString& firma, const QStringList& yollar, const banka_akis::Ilerleme& ilerleme = {});
// The AI's choice of a learned pattern for the records without evidence; record → source sentence.
// The record keeps the pattern's id and its identity (`kalip_anahtari`), so that a later
// ranking does not make the id name another pattern.
QMap<int, QString> kaliplari_ata(const QString& firma, const QList<int>& nolar, const banka_akis::Ilerleme& ilerleme = {});

// ---- The expense quick-voucher CSV --------------------------------------------------------

inline const QString ISLEM = QStringLiteral("Gider");
// Document-level columns: a manual edit of one applies to every line of the document.
const QStringList& BELGE_ALANLARI();
using CsvSatiri = isletme_ogren::CsvSatiri;

// The record's learned pattern: `kalip_bul` with its seller, tax number, document-kind hint
// and stored AI choice. The stored choice counts only while the ranked id still names the
// pattern whose identity was stored with it, else the pattern of that identity, else none.
isletme_ogren::KalipBulgusu kalip_coz(const QString& firma, const Json& k, const isletme_ogren::Profil* P = nullptr);

struct SatirAlanlari {
    QMap<QString, QString> alanlar;
    QString kaynak;
    QStringList eksik;
};
// The pattern-based fields of the record's rows.
SatirAlanlari satir_alanlari(const QString& firma, const Json& k, const isletme_ogren::Profil* P = nullptr);

struct Atlanan {
    Json kayit;
    QString sebep;
};

struct GiderSonucu {
    QString yol;
    QString donem;
    QList<CsvSatiri> satirlar;
    QList<int> kayit_nolar;
    QList<Atlanan> atlananlar;
    QStringList uyarilar;
    QList<QPair<int, QString>> denetim;
    QMap<int, QString> kaynaklar;
    double net = 0, kdv = 0, brut = 0;
    QList<QPair<int, int>> satir_kaynagi;  // (record number, VAT line index) per row
    QList<QStringList> duzeltilen;          // per row, the columns a manual edit changed
    QStringList basliklar;
    // (record number, its `eklenme` and document copy) of every record that produced rows: a
    // number freed by a deletion and taken by a newer record must not be stamped with this CSV.
    QList<QPair<int, QString>> uretilen;
    int satir_sayisi() const { return int(satirlar.size()); }
};

QString cikti_yolu(const QString& firma, const QString& donem);
// Writes the expense CSV of the ready work-area records; MotorHatasi (gate) or DegerHatasi.
GiderSonucu hizli_fis_uret(const QString& firma);
// Stores one manual cell edit (`ilk`: the cell's text as the program produced it); typing the
// program's value back removes it. False when no record has the number or the write fails.
bool csv_duzeltme_yaz(const QString& firma, int no, int satir, const QString& alan, const QString& deger, const QString& ilk);
// Removes every manual edit of the records; the number changed (0 when the write fails).
int csv_duzeltme_sifirla(const QString& firma, const QList<int>& nolar);
// Applies the record's edits to row `d` of its VAT line `j`; the columns changed.
QStringList _duzeltme_uygula(const Json& k, int j, CsvSatiri& d, const QStringList& basliklar);
// Values used in Velon for the select columns of the edit box, most used first.
QMap<QString, QStringList> csv_secenekleri(const QString& firma);
// The newest produced expense CSV not archived yet, while work-area records exist; else "".
QString bekleyen_cikti(const QString& firma);

struct GecmisSonucu {
    QString id;
    QString donem;
    int kayit_sayisi = 0;
    int satir_sayisi = 0;
    int kalan = 0;  // work-area records that did not enter the CSV
};
GecmisSonucu gecmise_kaydet(const QString& firma, const GiderSonucu* S);
int gecmisten_geri_al(const QString& firma, const QString& kayit_id);
QList<gecmis_deposu::GecmisKaydi> gecmis_listesi(const QString& firma);
// Every expense CSV of the company, newest first.
QStringList csv_listesi(const QString& firma);
QStringList csv_sil(const QString& firma);

} // namespace cekirdek::isletme_gider
