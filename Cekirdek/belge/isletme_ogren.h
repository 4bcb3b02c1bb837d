#pragma once
// What a business-ledger company's entries in Velon look like, learned from Velon's own
// listings: the learning memory `Firma_Ozel_Kurallar/isletme_ogrenilen.json` (raw vouchers,
// never conclusions), the transfer log of quick-voucher CSV files that reached Velon, and the
// text rules every reader of those listings shares. No GUI, no engine, no network.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/hizmet/yz_okuma.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::isletme_ogren {

using altyapi::Json;

inline const QString DOSYA_ADI = QStringLiteral("isletme_ogrenilen.json");
inline constexpr int SEMA = 1;
inline const QString GELIR = QStringLiteral("gelir");
inline const QString GIDER = QStringLiteral("gider");
inline const QString AKTARIM_DOSYASI = QStringLiteral("isletme_velon_aktarim.json");

// ---- Text rules ------------------------------------------------------------------------------

// The listings' folding: the bank engine's Turkish fold, whitespace runs as one blank, trimmed.
QString katli(const QString& metin);
// A VAT rate: a number unchanged, else the first number of the text ("% 20" → 20, "1,5" → 1.5).
std::optional<double> oran_coz(const Json& v);
// The VAT code cell split at its bar: (code, withholding): "624 | 2/10" → ("624", "2/10").
QPair<QString, QString> kod_ayir(const QString& ham);
// An all-digit text, else the 4 to 6 digits that end the text; else empty.
QString faaliyet_ayir(const QString& ham);
// The withholding text, or empty for "", "Yok" and "-".
QString tevkifat_normal(const QString& v);
// "gelir" or "gider" when the document types show one kind only; else empty (ask the user).
QString islem_tahmin(const QStringList& belge_turleri);
// A title split into Velon's two name fields (surname or title, name or continuation).
QPair<QString, QString> unvan_bol(const QString& unvan, const QString& vkn = {});

// ---- Learned vouchers ------------------------------------------------------------------------

// One line of a learned voucher; amounts in lira (two decimals), quantity and unit price as read.
struct Satir {
    QString mal_hizmet_kodu;
    QString mal_hizmet_adi;
    QString aciklama;
    double miktar = 0;
    double birim_fiyat = 0;
    double tutar = 0;     // net
    QString tevkifat;     // "" when none
    std::optional<double> oran;
    double kdv = 0;
    double toplam = 0;    // gross
    double kredili = 0;   // paid by credit card
    // Detail file only.
    QString kayit_alt_turu, kayit_alt_turu_adi, donemsellik;

    Json json() const;
    static Satir jsondan(const Json& j);
    bool operator==(const Satir&) const = default;
};

// One voucher as a listing shows it and as the memory keeps it; texts trimmed, "" when absent.
struct Fis {
    QString islem;  // GELIR or GIDER
    QString tarih;  // "YYYY-MM-DD" (a dump keeps an unreadable date's text)
    QString evrak_no, seri_no, cari_kod, cari_ad, unvan, vkn, kdv_istisna, aciklama;
    QString kod_ham, kod, tevkifat, tablo_turu, kategori, belge_turu, belge_turu_db, alis_satis_turu;
    QString kayit_alt_turu, faaliyet_kodu, odeme_turu;
    QString sinif;  // never stored; filled by a computed profile
    QList<Satir> satirlar;
    QString kaynak;  // "fis_dokumu", "hizli_fis" or "velon_detay"
    // Detail file only.
    QString velon_fid, soyad, ad, adres, vergi_dairesi_kod, belge_turu_db_kod, alis_satis_turu_kod, kayit_alt_turu_adi;

    // Sum of the lines' gross amounts, two decimals.
    double brut() const;
    Json json() const;
    static Fis jsondan(const Json& j);
    bool operator==(const Fis&) const = default;
};
// The text fields of a voucher that merging compares, in record order (`kaynak` included).
const QList<QPair<const char*, QString Fis::*>>& FIS_METINLERI();

// Which class a document's amount belongs to, from the A4 income/expense list.
struct SinifSatiri {
    QString islem, tarih, evrak_no;
    QString sinif;  // "gider", "emtia" or "gelir"
    double tutar = 0;
    Json json() const;
    static SinifSatiri jsondan(const Json& j);
    bool operator==(const SinifSatiri&) const = default;
};

// One listing as read.
struct OkumaSonucu {
    QString yol;
    QString bicim;  // "fis_dokumu", "hizli_fis", "gelir_gider_listesi", "velon_detay"
    QString unvan;  // the workplace title the file names; empty when none
    QString donem;
    QList<Fis> fisler;
    QList<SinifSatiri> siniflar;
    QStringList uyarilar;
    Json adlar = Json::object();  // kind code → field → code → name (detail file)
    QString faaliyet_kodu;
    QString ozet() const;
};

// What one learning did.
struct OgrenmeSonucu {
    QList<OkumaSonucu> okunan;
    int yeni = 0;
    int zenginlesen = 0;
    int sinif = 0;
    QList<QPair<QString, QString>> hatalar;  // (file name, sentence)
    int toplam = 0;
    QString ozet() const;
};

// Reads one listing, recognising its format; `islem` is the kind of a voucher dump when the
// caller knows it. Raises MotorHatasi with a sentence for the user.
OkumaSonucu dosya_oku(const QString& yol, const QString& islem = {});
// Reads the listings in order and merges them into the company's memory (business-ledger
// companies only); a file naming another taxpayer is refused when `unvan_kontrol` is on.
OgrenmeSonucu ogren(const QString& firma, const QStringList& yollar, const QString& islem = {}, bool unvan_kontrol = true);

// A voucher's identity in the memory: kind, date text, folded number, gross sum.
QString _fis_anahtari(const Fis& f);
// True when the file's workplace title belongs to the company (key, Velon customer name or
// official title share a word with it).
bool _unvan_uyar(const QString& firma, const QString& unvan);

// ---- Memory ----------------------------------------------------------------------------------

// The memory file of the company (through the company-key guard).
QString hafiza_yolu(const QString& firma);
// The memory object; `fisler`, `siniflar` and `kaynaklar` always present as lists. A missing or
// unreadable file reads as empty.
Json hafiza_oku(const QString& firma);
// Deletes the memory; true when a file was deleted.
bool unut(const QString& firma);

// ---- Transfer log ----------------------------------------------------------------------------

// The file's signature as the log keeps it: modification time in ns, "|", size; empty for a
// file that cannot be examined.
QString _imza(const QString& yol);
// The log entry of the CSV when it was transferred with exactly its present content; else an
// empty object.
Json aktarim_oku(const QString& firma, const QString& csv_yol);
// Records the CSV as transferred now with the robot's summary (cut to 300 characters).
bool aktarim_yaz(const QString& firma, const QString& csv_yol, const QString& ozet = {});
// Records that a transfer of the CSV pressed "Fiş Kes" now and ended without proof of what Velon
// cut (`belirsiz` true, the reason as the summary): a resend of the same content asks first.
bool aktarim_belirsiz_yaz(const QString& firma, const QString& csv_yol, const QString& sebep);
// Whether an entry of `aktarim_oku` is such an unknown outcome.
bool aktarim_belirsiz_mi(const Json& kayit);
// After the CSV was touched (archiving sets its time): the entry `onceki` read before, kept
// with its time and summary, signed for the file as it is now. False when there was no entry.
bool aktarim_imzasini_tazele(const QString& firma, const QString& csv_yol, const Json& onceki);

// ---- Learned profile and entry patterns ------------------------------------------------------
// Everything below is computed afresh from the memory on each call; nothing is stored.

// The learned fields in screen order, with their labels.
inline const QStringList ALANLAR{QStringLiteral("kategori"),       QStringLiteral("belge_turu"),
                                 QStringLiteral("belge_turu_db"),  QStringLiteral("alis_satis_turu"),
                                 QStringLiteral("kayit_alt_turu"), QStringLiteral("faaliyet_kodu"),
                                 QStringLiteral("kod"),            QStringLiteral("tevkifat"),
                                 QStringLiteral("satir_aciklama"), QStringLiteral("kdv_istisna"),
                                 QStringLiteral("sinif")};
const QMap<QString, QString>& ALAN_ADLARI();
inline constexpr int KESIN_EN_AZ = 2;
inline constexpr double KESIN_ORAN = 0.8;

// One learned field value from a count of the vouchers' values.
struct Deger {
    QString deger;  // most frequent; on equal counts the one counted first
    int adet = 0;   // vouchers showing `deger`
    int toplam = 0; // vouchers showing any value
    double oran = 0;
    QList<QPair<QString, int>> secenekler;  // up to five, most frequent first
    bool kesin() const { return !deger.isEmpty() && adet >= KESIN_EN_AZ && oran >= KESIN_ORAN; }
    explicit operator bool() const { return !deger.isEmpty(); }
};
using AlanProfili = QMap<QString, Deger>;  // field of ALANLAR → value

// The value a voucher shows for one field of ALANLAR.
QString _alan_degeri(const Fis& f, const QString& alan);
AlanProfili _profil_kur(const QList<Fis>& fisler);

struct Profil {
    QList<Fis> fisler;  // memory order, classes assigned
    Json adlar = Json::object();
    QString faaliyet_kodu;
    QList<Fis> gelir, gider, z;
    QMap<QString, AlanProfili> genel;  // GELIR, GIDER
    AlanProfili z_profil;
    // Seller groups: (kind, seller key) → vouchers, in the order of their first voucher.
    QList<QPair<QPair<QString, QString>, QList<Fis>>> satici_gruplari;
    QSet<QString> velon;  // identities of the documents Velon holds

    bool bos() const { return fisler.isEmpty(); }
    static QString son_tarih(const QList<Fis>& fisler);
    QList<Fis> cari_fisleri(const QString& islem, const QString& unvan) const;
    Deger sinif_alt_turu(const QString& islem, const QString& sinif) const;
    bool velon_kayitli_mi(const QString& islem, const QString& tarih, const QString& evrak_no = {},
                          std::optional<double> toplam = std::nullopt) const;
};
Profil profil(const QString& firma);
// The same from a memory object.
Profil _profil_yap(const Json& hafiza);

// The quick-voucher headers that make up an entry pattern, in this order.
inline const QStringList KALIP_SUTUNLARI{QStringLiteral("KATEGORİ"),       QStringLiteral("BELGE TURU"),
                                         QStringLiteral("BELGE TÜRÜ(DB)"), QStringLiteral("ALIŞ/SATIŞ TÜRÜ"),
                                         QStringLiteral("KOD"),            QStringLiteral("KDV İSTİSNASI"),
                                         QStringLiteral("KAYIT ALT TÜRÜ"), QStringLiteral("TEVKİFAT")};
// A voucher's pattern identity: its texts of KALIP_SUTUNLARI.
QStringList _kalip_anahtari(const Fis& f);

struct Kalip {
    QString id;  // "G1", "L2"…: the rank, recomputed on every call
    QString islem;
    QMap<QString, QString> alanlar;  // header → value (non-empty identity values, "FAALIYET KODU")
    QList<Fis> fisler;
    int adet = 0;
    QString alt_tur_adi;
    QStringList saticilar;
    QStringList aciklamalar;
    QString son_tarih;
    QString aciklama_kipi;  // "unvan" or "sabit"
    QString aciklama_sabit;
    QStringList anahtar;  // the identity
};
QList<Kalip> kaliplar(const Profil& P, const QString& islem, bool yalniz_tam = true);
QList<yz_okuma::Kalip> kalip_ozetleri(const QList<Kalip>& kaliplar_);

struct KalipBulgusu {
    std::optional<Kalip> kalip;
    QString kaynak;      // the evidence in a sentence
    QList<Fis> fisler;   // the evidence vouchers
};
KalipBulgusu kalip_bul(const Profil& P, const QString& islem, const QString& satici = {}, const QString& vkn = {},
                       const QString& db_ipucu = {}, const QString& kalip_id = {});

// The text for the CSV's "KAYIT ALT TÜRÜ": a name as it is, a code by its learned name, else "".
QString kat_adi(const Profil& P, const QString& islem, const QString& deger);
QString _vkn_temiz(const QString& v);

// (header → value, notes) for a Z report row.
QPair<QMap<QString, QString>, QStringList> z_alanlari(const QString& firma);
QPair<QMap<QString, QString>, QStringList> z_alanlari(const QString& firma, const Profil& P);

struct GiderAlanlari {
    QMap<QString, QString> alanlar;
    QString kaynak;
    QStringList eksik;  // labels of the missing fields
};
GiderAlanlari gider_alanlari(const QString& firma, const QString& satici);
GiderAlanlari gider_alanlari(const QString& firma, const QString& satici, const Profil& P);

// The withheld share of "2/10" (0.2); 0 for anything else.
double tevkif_payi(const QString& tevkifat);

// One CSV row: header → text written.
using CsvSatiri = QMap<QString, QString>;
inline const QStringList DENETIM_GEREKLI{QStringLiteral("EVRAK TARİHİ"), QStringLiteral("KAYIT ALT TÜRÜ"),
                                         QStringLiteral("FAALIYET KODU"), QStringLiteral("KDV ORANI"),
                                         QStringLiteral("TUTAR"),        QStringLiteral("TOPLAM TUTAR")};
// An amount text of a CSV cell: points dropped, the comma read as the decimal separator;
// empty or unreadable is 0.
double _csv_tutari(const QString& m);
// (row number from 1, reason) for every row that fails a check; never blocks.
QList<QPair<int, QString>> satir_denetle(const QList<CsvSatiri>& satirlar, const QStringList& gerekli = DENETIM_GEREKLI);

QString durum_metni(const QString& firma);
QString durum_metni(const QString& firma, const Profil& P);
QString _tr_tarih(const QString& iso);
QString ogrenme_raporu(const QString& firma);
QString ogrenme_raporu(const QString& firma, const Profil& P);

// The title's distinctive words (legal-form and trade words left out), and the seller key made
// of the first three of them.
QStringList unvan_kelimeleri(const QString& ad);
QString cari_anahtari(const QString& ad);

} // namespace cekirdek::isletme_ogren
