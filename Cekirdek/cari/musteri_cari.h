#pragma once
// The office's client accounts `Ofis/musteri_cari.json` (schema 1): per taxpayer identity the
// monthly fees of each year, an opening balance and the collections, beside the client's
// information, group, payment-card choices, work-done marks and documents folder. Accruals,
// carry-overs, debts and remaining balances are never stored; they are computed here from the
// entries on every read, so a changed fee corrects every figure at once.
//
// Here: the store and its writers, the amount parser of the fee and collection boxes, the fee
// rules, collections and balances; the client list derived from the declaration pool; the
// client's information, groups, work-done marks, documents folder and documents; and the
// Downloads functions every download button uses. Writers change the store they are given
// (validating their whole input first, so a failed call leaves it untouched); the caller
// writes it with `yaz`. No GUI toolkit; nothing here talks to Velon or writes the pool.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/hizmet/sema.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace cekirdek::musteri_cari {

using altyapi::Json;

inline const QString DOSYA_ADI = QStringLiteral("musteri_cari.json");
inline constexpr int SEMA = 1;

// ---- The store ----

// `Ofis/musteri_cari.json` under the data root `kok` (the current one when empty).
QString dosya_yolu(const QString& kok = {});

// The store at `yol` (empty: `dosya_yolu()`), always holding a `firmalar` map. A missing file,
// an unreadable one, one whose top level is no map and one whose `firmalar` is no map (each
// copied to `.Eski` first, and read as damaged) is the empty store; a file of a newer schema
// is read unchanged (and `yaz` refuses it later). `durum`, when given, receives the file's
// read state: a screen refuses edits over a store that exists but could not be opened
// (`okunamadi`, `bozuk`), since writing it back would lose the file.
Json oku(const QString& yol = {}, sema::Durum* durum = nullptr);
// Creates the office folder and writes the store through the schema layer; false when the
// write failed or was refused (a file of a newer schema).
bool yaz(const Json& veri, const QString& yol = {});
// The empty client record named `ad`.
Json _bos_firma(const QString& ad = {});
// The record of the identity, created from the empty record when absent; missing fields of
// the empty record are added; an empty `firma` takes `ad` when one is given.
Json& firma_kaydi(Json& veri, const QString& kimlik, const QString& ad = {});
// The record of the identity as it stands, or nothing (no record, or not a map).
const Json* kayit(const Json& veri, const QString& kimlik);

// The amount of a fee or collection box: a number as it is; a text in Turkish writing first
// ("5.000", "5000" and "5.000,00" are 5000, "12.5" is 12.5), rounded to two decimals;
// nothing for text that writes no number ("5-5", "-"). Negatives pass; writers decide.
std::optional<double> tutar_coz(const QVariant& s);
std::optional<double> tutar_coz(const QString& s);
std::optional<double> tutar_coz(const Json& s);

// ---- Fees ----

// Payment kinds in their order, and key -> caption.
const QStringList& TAHSILAT_TURLERI();
const std::map<QString, QString>& TUR_ADI();

struct UcretAyari {
    double aylik = 0.0;
    int bas_ay = 1;
    std::map<int, double> aylar;  // month -> its own fee
    bool devreden = false;        // carried over from an earlier year's entry
};
// The year's fee setting: its own non-empty entry, else the monthly fee of the nearest earlier
// year with one (start month and month fees never carry over).
UcretAyari ucret_ayari(const Json& f, int yil);
// The twelve month fees of the year (0 before the start month).
std::array<double, 12> ay_ucretleri(const Json& f, int yil);
// Months accrued in `yil` as of `simdi` (today when invalid): 12 before, 0 after, the current
// month included in the current year.
int islemis_ay(int yil, const QDate& simdi = QDate());
// Sum of the accrued months' fees, two decimals.
double tahakkuk(const Json& f, int yil, const QDate& simdi = QDate());
// Replaces the year's fee entry. Raises DegerHatasi ("Aylık ücreti sayı olarak girin (ör.
// 5.000).", "Başlangıç ayı 1–12 arasında olmalı.", "<Ay> ayının ücreti okunamadı.") before
// anything changes. A month fee within 0.004 of `aylik` is not stored.
void ucret_yaz(Json& veri, const QString& kimlik, int yil, const QVariant& aylik, int bas_ay = 1,
               const std::map<int, QVariant>& aylar = {}, const QString& ad = {});
// Sets the one opening balance; an empty or unreadable amount, or 0, clears it.
void acilis_yaz(Json& veri, const QString& kimlik, int yil, const QVariant& tutar, const QString& ad = {});

// ---- Collections ----

// The record's collection lines (records only); of one year when `yil` is not 0; by date,
// then recording time.
QList<Json> tahsilatlar(const Json& f, int yil = 0);
// The latest collection date of every year, DD.MM.YYYY, or empty.
QString son_tahsilat(const Json& f);
// The year's collections, two decimals.
double tahsilat_toplami(const Json& f, int yil);
// One kind and its typed amount.
using TutarGirdisi = std::pair<QString, QVariant>;
// Appends one line per kind with an amount. Raises DegerHatasi ("Tahsilat tarihi okunamadı.",
// "Tanınmayan tahsilat türü: <kind>", "Tahsilat tutarı eksi olamaz.", "En az bir tutar girin
// (nakit, kredi kartı, havale ya da diğer).") before anything changes. `simdi` is the
// recording time (YYYY-MM-DD HH:MM:SS; now when empty). The added lines.
QList<Json> tahsilat_ekle(Json& veri, const QString& kimlik, const QString& tarih, const QList<TutarGirdisi>& tutarlar,
                          const QString& aciklama = {}, const QString& ad = {}, const QString& simdi = {});
// Removes the lines of the ids; the removed ones in stored order (for undo). Creates nothing.
QList<Json> tahsilat_sil(Json& veri, const QString& kimlik, const QStringList& ids);
// Appends the given lines whose id is not present yet (undo of a removal).
void tahsilat_geri_koy(Json& veri, const QString& kimlik, const QList<Json>& satirlar, const QString& ad = {});

// ---- Balances ----

// The client's first year (fees, collections, opening balance); 0 when none.
int _ilk_yil(const Json& f);
// Balance at the start of the year.
double devir(const Json& f, int yil, const QDate& simdi = QDate());

// One client's figures of a year.
struct YilOzeti {
    double aylik = 0.0;     // the year's monthly fee (carried over from an earlier year when unset)
    double devir = 0.0;     // balance at the start of the year
    double tahakkuk = 0.0;  // fees accrued in the year up to now
    double borc = 0.0;      // devir + tahakkuk
    double tahsilat = 0.0;  // collected in the year
    double kalan = 0.0;     // borc - tahsilat
    int ay = 0;             // months accrued
    QString son_tahsilat;   // date of the year's last collection line, YYYY-MM-DD, or empty
};
// The year summary of a client record (an empty record for a client without one), as of the
// day `simdi` (today when not given): the current month counts as accrued.
YilOzeti ozet(const Json& kayit, int yil, const QDate& simdi = QDate());

// One month of the client card's breakdown.
struct AySatiri {
    int ay = 0;
    QString ad;
    double ucret = 0.0;
    bool isledi = false;   // accrued
    bool ozel = false;     // a month fee of its own is stored
    double tahsilat = 0.0;
    double bakiye = 0.0;   // running balance at the month's end, two decimals
};
QList<AySatiri> ay_dokumu(const Json& f, int yil, const QDate& simdi = QDate());

// ---- The client list ----

using beyanname_takip::ProgramFirmalari;

// One client (one company, twins joined).
struct FirmaSatiri {
    QString kimlik;           // the representative identity
    QString ad;               // display name
    bool kapsam_disi = false; // outside the current customer list (a former customer)
    bool gizli = false;       // hidden in the client-accounts module
    QString programda;        // company folder in the program, or empty
    QString sirket_id;        // Velon company id, or empty
    QStringList uyeler;       // every identity of the company, the representative first
};
// Client rows sorted by folded name. `eski`: former customers shown (replaced by the view's
// switches when `gorunum` is given; without a view hidden clients are shown).
QList<FirmaSatiri> firmalar(const Json& havuz, const Json& cari, bool eski = false,
                            const ProgramFirmalari& programdaki = {}, const QSet<QString>& gizliler = {},
                            const QString& gorunum = {});

// Month figures of one client.
struct AyOzeti {
    double borc = 0.0;          // debt up to the month's end
    double tahsilat = 0.0;      // collected in the month
    double tahsilat_kum = 0.0;  // collected in the year up to the month's end
    double kalan = 0.0;         // balance at the month's end
    double ay_ucret = 0.0;      // the month's fee when accrued
    std::map<QString, double> turler;  // the month's collections per kind
};
AyOzeti ay_ozeti(const Json& f, int yil, int ay, const QDate& simdi = QDate());

// One list row: the client row, its contact, the year's (or month's) figures.
struct Satir : FirmaSatiri {
    QString yetkili;
    QString telefon;          // mobile, else phone
    double aylik = 0.0;
    double devir = 0.0;
    double tahakkuk = 0.0;
    double borc = 0.0;
    double tahsilat = 0.0;
    double kalan = 0.0;
    int ay = 0;
    QString son_tahsilat;
    QString is_bitti;         // the work-done mark of the chosen period, or empty
    double ay_ucret = 0.0;    // month view only
    double tahsilat_kum = 0.0;// month view only
    std::map<QString, double> turler;  // collections per payment kind (of the year or month)
};

// What the client accounts page asks of the list besides pool, store and year.
struct ListeSecimi {
    bool eski = false;
    QString arama;
    QDate simdi;
    int ay = 0;                                  // 1-12: month view; 0: year view
    std::optional<std::pair<int, int>> is_ay;    // the period whose work-done mark is shown
    ProgramFirmalari programdaki;
    QSet<QString> gizliler;
    QString gorunum;
};
QList<Satir> liste(const Json& havuz, const Json& cari, int yil, const ListeSecimi& secim);
// The home page's list: the current year's rows in the default view, nothing hidden.
QList<Satir> liste(const Json& havuz, const Json& cari, int yil, const QDate& simdi = QDate());

struct Toplamlar {
    int firma = 0;          // rows
    int ucretli = 0;        // rows with a monthly fee above 0
    double borc = 0.0;      // sums rounded to two decimals
    double tahsilat = 0.0;
    double kalan = 0.0;
    int borclu = 0;         // rows whose `kalan` is above 0.004
    std::map<QString, double> turler;  // per payment kind
};
Toplamlar toplamlar(const QList<Satir>& satirlar);
std::map<QString, double> tur_dagilimi(const QList<Satir>& satirlar);

// The name on the client card and documents: the record's `firma`, else the first declaration
// record of any identity of the company, else the customer list's `ad`, `kisa_ad`, else the
// identity.
QString firma_adi(const Json& havuz, const Json& veri, const QString& kimlik);

// Counts for the deletion question.
struct SilOzeti {
    int ay = 0;                  // months with a fee above 0, every fee year
    int tahsilat = 0;            // collection lines
    double tahsilat_tutar = 0.0;
    bool bilgi = false;          // information stored
    bool hareketli = false;      // fee months, collections or an opening balance
};
SilOzeti sil_ozeti(const Json& f);

struct SilmeSonucu {
    bool silindi = false;
    QString zip;                   // the safety copy, or empty
    std::optional<SilOzeti> ozet;  // nothing when there was no record
    QString hata;                  // why nothing was deleted, or empty
};
// Deletes the client's record from the store file `yol` (empty: `dosya_yolu()`) under the
// store lock, after a safety zip of it; the client leaves its group. Nothing is deleted (and
// `hata` says why) without a record, when the store exists but could not be opened, when the
// safety zip could not be written (YEDEK_ALINAMADI), or when the write failed. The documents
// folder is never touched.
SilmeSonucu cari_sil(const QString& kimlik, const QString& yol = {});

// ---- Information ----

struct BilgiAlani {
    QString anahtar;
    QString etiket;
    bool cok_satir = false;
};
const std::vector<BilgiAlani>& BILGI_ALANLARI();
const QSet<QString>& BILGI_ADLARI();
// Replaces the client's information with the given fields (empty ones dropped, values
// trimmed). Raises DegerHatasi ("Tanınmayan bilgi alanı: <key>", "E-posta adresi geçerli
// görünmüyor: <value>", "MERSİS no 16 haneli olmalı.") before anything changes.
void bilgi_yaz(Json& veri, const QString& kimlik, const std::map<QString, QString>& bilgiler, const QString& ad = {});
std::map<QString, QString> bilgiler(const Json& f);

// ---- Groups ----

inline const QString TOPLU = QStringLiteral("toplu");
inline const QString FIRMA_KIPI = QStringLiteral("firma");
struct Grup {
    QString ad;
    QStringList uyeler;  // the client first, then the others in stored order
    QString muhasebe;    // TOPLU or FIRMA_KIPI
    bool operator==(const Grup&) const = default;
};
// The client's group; nothing when its record lists no group, not the client, or fewer than
// two members.
std::optional<Grup> grup(const Json& veri, const QString& kimlik);
// Writes the client's group with the given members (the client need not be among them); the
// group afterwards (nothing when it no longer has one). `adlar` names created records.
std::optional<Grup> grup_yaz(Json& veri, const QString& kimlik, const QStringList& uyeler, const QString& ad = {},
                             const std::map<QString, QString>& adlar = {});
// Sets the group's accounting mode on every member; false when the client has no group.
bool grup_muhasebe_kipi_yaz(Json& veri, const QString& kimlik, bool toplu);
void _gruptan_cikar(Json& veri, const QString& kimlik);
void _grup_kaldir(Json& veri, const QString& kimlik);

// ---- Work-done marks ----

QString is_bitti(const Json& f, int yil, int ay);
// Marks (the first time stays) or unmarks the period; the stored time or empty. `simdi`, a
// YYYY-MM-DDTHH:MM text, stands in for the local time.
QString is_bitti_yaz(Json& veri, const QString& kimlik, int yil, int ay, bool bitti, const QString& ad = {},
                     const QString& simdi = {});
std::pair<int, int> is_donemi(int yil, int ay = 0, const QDate& simdi = QDate());
// The previous month; in January, December of the year before.
std::pair<int, int> varsayilan_odeme_donemi(const QDate& simdi = QDate());

// ---- Folders ----

inline const QString LISTE_DIZIN_ADI = QStringLiteral("Müşteri Listesi");
QString varsayilan_liste_klasoru(const QString& kok = {});
// The client documents folder chosen in the settings, else the default; with an explicit data
// root the setting is not read.
QString liste_klasoru(const QString& kok = {});
// The identity twins of a company: itself, then the other identities of the customer list with
// the same `sirket_id`, sorted.
QStringList uyeler(const Json& havuz, const QString& kimlik);
// The company's short name in Velon.
QString velon_adi(const Json& havuz, const QString& kimlik, const QString& ad = {});
// The client's documents folder name: a stored `klasor` that can stand as one name, else the
// safe Velon short name (with the identity in brackets when another company's gives the same).
QString klasor_adi(const Json& havuz, const Json& cari, const QString& kimlik, const QString& ad = {});
QString firma_klasoru(const Json& havuz, const Json& cari, const QString& kimlik, const QString& ad = {},
                      const QString& kok = {});

// ---- Documents ----

const QStringList& BELGE_TURLERI();
inline const QString DIGER = QStringLiteral("Diğer");

struct Belge {
    QString ad;
    QString yol;
    QString tur;     // from the name's prefix, or empty
    QString tarih;   // modification time, YYYY-MM-DD HH:MM
    qint64 boyut = 0;
};
// The files directly in `klasor` (not "~$…", not "…" beginning with a dot), by name without
// regard to case; the type from `turler` (BELGE_TURLERI when empty).
QList<Belge> belgeler(const QString& klasor, const QStringList& turler = {});
// Copies `kaynak` into `klasor` under the type's prefix ("Diğer" none) and a free name.
QString belge_ekle(const QString& klasor, const QString& kaynak, const QString& tur);
QString belge_yeniden_adlandir(const QString& yol, const QString& yeni_govde, const QStringList& turler = {});
QString belge_tur_degistir(const QString& yol, const QString& yeni_tur, const QStringList& turler = {},
                           bool onek_diger = false);
QString belge_tasi(const QString& yol, const QString& hedef_dizin);
// Replaces the document with a new file under the old type prefix. The old file goes into a
// safety zip first; when that zip cannot be written nothing changes (YEDEK_ALINAMADI).
QString belge_degistir(const QString& yol, const QString& yeni_kaynak, const QStringList& turler = {},
                       bool onek_diger = false);
std::pair<QString, QString> _tur_ayir(const QString& ad, const QStringList& turler);
QString _guvenli_ad(const QString& ad);
// A Downloads name with the client in front ("<onek> - <dosya>") unless it starts with it.
QString onekli_ad(const QString& onek, const QString& dosya);

// ---- Downloads ----

// The user's Downloads folder.
QString indirilenler();
// `yol` when nothing is there, else the first free "<stem> (n)<ext>", n from 2.
QString benzersiz_yol(const QString& yol);
// Copies the content of `kaynak` into Downloads (or `dizin`) under the safe `ad` (default the
// source's name) at a free path, modified now; the copy's path. Raises DegerHatasi "Dosya
// bulunamadı: <path>" for a missing source.
QString indir_kopyala(const QString& kaynak, const QString& ad = {}, const QString& dizin = {});

// ---- Payment card ----
// The monthly payment notice of a client: the period's tax and SGK payments with amounts and
// due dates from the accrual notices of the pool, the other payments entered by hand and the
// accounting fee owed (always as of the current month). An amount that could not be read never
// enters a line or a total; it is named in `okunamayan`.

struct VergiSatiri {
    QString anahtar;        // line key: kdv, kdv2, sgk, muhtasar, or the type code
    QString ad;             // "KDV 1 Ödemesi", ...
    double tutar = 0.0;
    QString vade;           // earliest due date YYYY-MM-DD, or empty
    QStringList turler;     // display names, one per declaration
    double hesaplanan = 0.0;
    bool elle = false;      // the manual SSK amount replaced it
    QStringList okunamayan; // display names of its declarations whose amount could not be read
};
struct DigerOdeme {
    QString ad;
    double tutar = 0.0;
};
struct KartDosyasi {
    QString etiket;
    QString yol;
    bool var = false;
};
struct OdemeKarti;
struct GrupUyesi;
// What only a group card carries.
struct GrupKarti {
    QString grup_ad;
    bool grup_muh_toplu = false;
    QString firma_ad;
    QString firma_belge_ad;
    std::vector<GrupUyesi> uyeler;  // the other members, in group order
    double grup_vergi = 0.0;
    double grup_muhasebe = 0.0;
    double grup_diger = 0.0;
    double grup_genel = 0.0;
};
struct OdemeKarti {
    int yil = 0;
    int ay = 0;
    QList<VergiSatiri> vergiler;
    double vergi_toplam = 0.0;
    QList<DigerOdeme> diger;
    double diger_toplam = 0.0;
    double muhasebe_gecmis = 0.0;
    double muhasebe_cari = 0.0;
    double hesaplanan_gecmis = 0.0;
    double hesaplanan_cari = 0.0;
    bool gecmis_dahil = true;
    bool cari_dahil = true;
    double muhasebe_toplam = 0.0;
    std::pair<int, int> muhasebe_ay;
    double genel = 0.0;
    QStringList okunamayan;
    QList<KartDosyasi> dosyalar;
    std::optional<GrupKarti> grup;  // only on a group card
};
struct GrupUyesi {
    QString kimlik;
    QString ad;
    OdemeKarti kart;
    QString belge_ad;
};

// The card of one client record `f` (an empty record for a client without one) for the period;
// `klasor` the declaration files folder (without it no accrual file is listed).
OdemeKarti odeme_karti(const Json& havuz, const Json& f, const QString& kimlik, int yil, int ay,
                       const QString& klasor = {}, const QDate& simdi = QDate());
// The client's card, a group card when it has a group; fetches (creates) its record in `veri`.
OdemeKarti grup_odeme_karti(const Json& havuz, Json& veri, const QString& kimlik, int yil, int ay,
                            const QString& klasor = {}, const QDate& simdi = QDate(), const QString& ad = {});
// (past-period fee, current-period fee) owed at the end of the month.
std::pair<double, double> muhasebe_borcu(const Json& f, int yil, int ay, const QDate& simdi = QDate());

struct OdemeAyari {
    std::optional<double> cari;
    std::optional<double> gecmis;
    std::optional<double> sgk;
    bool cari_dahil = true;
    bool gecmis_dahil = true;
};
OdemeAyari odeme_ayari(const Json& f, int yil, int ay);
// Writes the period's fee choices (an invalid QVariant or blank text: computed); `sgk` left out
// keeps the stored SSK amount. Raises DegerHatasi "<name> tutarı okunamadı: <value>".
void odeme_ayari_yaz(Json& veri, const QString& kimlik, int yil, int ay, const QVariant& cari, const QVariant& gecmis,
                     bool cari_dahil = true, bool gecmis_dahil = true, const QString& ad = {},
                     const std::optional<QVariant>& sgk = std::nullopt);
void sgk_tutari_yaz(Json& veri, const QString& kimlik, int yil, int ay, const QVariant& deger, const QString& ad = {});
QList<DigerOdeme> diger_odemeler(const Json& f, int yil, int ay);
// One typed row of the other payments: name and amount text.
using DigerGirdisi = std::pair<QString, QString>;
void diger_odemeler_yaz(Json& veri, const QString& kimlik, int yil, int ay, const QList<DigerGirdisi>& satirlar,
                        const QString& ad = {});
QString belge_adi(const Json& veri, const QString& kimlik);
void belge_adi_yaz(Json& veri, const QString& kimlik, const QString& kisa, const QString& ad = {});

// Printing forms.
inline const QString ODEME_BILGISI_ETIKET = QStringLiteral("Muhasebe ücreti ödemesi");
QString kimlik_etiketi(const QString& kimlik);
QString odeme_bilgisi_metni();
QString _tr_tarih(const QString& iso);

// One printed item: label, amount, due date.
struct Kalem {
    QString ad;
    double tutar = 0.0;
    QString vade;  // YYYY-MM-DD or empty
    bool tutarsiz = false;  // a line without an amount (an accrual not known yet): `ad` only
};
// One printed line of a single card.
struct BolumSatiri {
    QString ad;
    double tutar = 0.0;
    QString vade;  // DD.MM.YYYY or empty
    bool kalin = false;
    bool tutarsiz = false;  // a line without an amount (an accrual not known yet): `ad` only
};
QList<std::pair<QString, OdemeKarti>> odeme_bolumleri(const QString& ad, const OdemeKarti& k);
QList<std::pair<QString, double>> muhasebe_satirlari(const OdemeKarti& k);
bool grup_toplu_mu(const OdemeKarti& k);
std::pair<QList<Kalem>, double> grup_firma_kalemleri(const OdemeKarti& kk, bool toplu);
// The group-total fee section (empty in the per-firm mode; the mode from the card when not given).
std::pair<QList<std::pair<QString, double>>, double> grup_muhasebe(const QString& ad, const OdemeKarti& k,
                                                                 std::optional<bool> toplu = std::nullopt);
double bolum_toplami(const OdemeKarti& kk, bool muhasebe = true);
QList<BolumSatiri> _bolum_satirlari(const OdemeKarti& k, bool muhasebe = true);
// Whether a tax line has an amount to print: a manual SSK amount stands for it, or one of its
// declarations was read. A line none of whose amounts is known is never printed as 0,00.
bool tutari_belli(const VergiSatiri& s);
// The tax lines a notice prints, in card order: those whose amount is known.
QList<VergiSatiri> basilan_vergiler(const OdemeKarti& k);
// The lines a notice prints in place of the amounts of one card's own section not known yet,
// one per declaration: "<display name> tutarı henüz belli değil — ayrıca bildirilecek".
QStringList belirsiz_tutar_satirlari(const OdemeKarti& k);
// Whether the notice's totals leave out an amount not known yet (on a group card, any section's).
bool toplam_kismi(const OdemeKarti& k);
// A total's label on the notice: `etiket`, marked " (kısmi)" when the section's sums leave an
// amount out.
QString toplam_etiketi(const QString& etiket, bool kismi);
// The text form: lines joined by line feeds, none at the end.
QString odeme_metni(const QString& ad, const OdemeKarti& k);
// The workbook form at `yol` (replaced); a file error raises. Returns `yol`.
QString odeme_excel(const QString& ad, const OdemeKarti& k, const QString& yol, const QString& buro = {},
                    const QDate& simdi = QDate());

// ---- Current-account statement ----

struct EkstreSatiri {
    QString tarih;  // YYYY-MM-DD
    QString aciklama;
    double borc = 0.0;
    double alacak = 0.0;
    double bakiye = 0.0;
};
QList<EkstreSatiri> ekstre_satirlari(const Json& f, int yil, const QDate& simdi = QDate());
// The statement as rich text with no outside resource; every data text escaped. `tarih` the
// issue date YYYY-MM-DD.
QString ekstre_html(const QString& ad, const QString& kimlik, int yil, const QList<EkstreSatiri>& satirlar,
                    const QString& buro, const QString& tarih);
QString ekstre_excel(const QString& ad, const QString& kimlik, int yil, const QList<EkstreSatiri>& satirlar,
                     const QString& yol, const QString& buro = {});

// ---- Financial data ----
// `Mali Veriler/<year>/` in the client's documents folder: every file named by its type
// prefix; declarations and accrual notices keep one file a year, Velon's trial balances
// replace the earlier Velon one and never a hand-added file.

inline const QString MALI_DIZIN_ADI = QStringLiteral("Mali Veriler");
inline const QString MIZAN_VELON_ONEK = QStringLiteral("Mizan - Velon ");
inline const QString MIZAN_KAPANIS_HARIC = QStringLiteral("0,1,2,3");
// Book type -> caption.
const std::vector<std::pair<QString, QString>>& DEFTERLER();
const QStringList& MALI_DIGER();
const QStringList& TEK_DOSYA_BOLUMLERI();
// (main sections, other sections) of the book type ("bilanco" for an unknown one).
std::pair<QStringList, QStringList> mali_turler(const QString& defter_turu);
const QStringList& mali_tum_turler();
QString defter_turu(const Json& f, const QString& programdaki = {});
QString mali_klasoru(const QString& firma_klasoru, int yil);
QList<int> mali_yillari(const QString& firma_klasoru);
QList<Belge> mali_belgeler(const QString& firma_klasoru, int yil);
QList<std::pair<QString, int>> mali_ozet(const QString& firma_klasoru, int yil, const QString& defter);
QString mali_belge_ekle(const QString& firma_klasoru, int yil, const QString& kaynak, const QString& tur);
QStringList _mali_eskiler(const QString& firma_klasoru, int yil, const QString& tur, const QStringList& haric = {});
// Deletes the old files after a safety zip; without the zip nothing is deleted (0).
int _mali_sil(const QString& firma_klasoru, int yil, const QStringList& eski);
std::pair<QString, int> mali_degistir(const QString& firma_klasoru, int yil, const QString& kaynak, const QString& tur,
                                      const QString& ad = {});
int takvim_gecici_ayi(const QDate& bugun = QDate());
int gecici_kanit_ayi(const QString& firma_klasoru, const Json& havuz, const QStringList& kimlikler, int yil);

struct MizanAraligi {
    int yil = 0;
    QString ilk;       // DD/MM/YYYY, empty when the year is skipped
    QString son;
    QString ad;        // file name to store under
    QString fis_tipi;  // voucher-type filter (past years)
    QString aciklama;
};
QList<MizanAraligi> mizan_araliklari(const QList<int>& yillar, const QDate& bugun = QDate(), int kanit_ayi = 0);
// Files a downloaded Velon trial balance as "Mizan - <ad>", replacing the year's earlier Velon
// ones after a safety zip (without it they stay and the count is 0).
std::pair<QString, int> mizan_velon_yerlestir(const QString& firma_klasoru, int yil, const QString& kaynak,
                                              const QString& ad);

// Installs the client-accounts card of the home page (`pano`): its slot is filled from this
// store and the declaration pool from then on. Called once at start, before the first home
// page.
void pano_kaynagini_kur();

} // namespace cekirdek::musteri_cari
