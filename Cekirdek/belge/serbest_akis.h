#pragma once
// The free-voucher record pool of a balance-sheet company and the reading of its loose
// documents into it: receipts, invoice images and PDFs through the AI layer (one request per
// file), Excel lists deterministically. Each document becomes one unapproved ("taslak")
// record; reading never assigns an account, and the amounts and VAT of the document are never
// made up. A document that cannot be read still gets its copy and an empty record that the
// user fills in by hand.
//
// The pool `Fis_Raporu/serbest_fis_kayitlari.json` is written only through `_havuz_yaz`, read
// through the free-voucher engine's tolerant reader. `belge_oku` runs on a worker thread of
// the job slot; everything else is called on the GUI thread.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/belge/serbest_tanim.h"
#include "Cekirdek/fatura/fatura_bacak.h"
#include "Fis_Ortak/havuz.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <variant>

namespace cekirdek::serbest_akis {

using altyapi::Json;

inline const QString TASLAK = fis_ortak::TASLAK;
inline const QString ONAYLI = fis_ortak::ONAYLI;

// Accepted files: images, PDF, then Excel lists (compared on the lower-cased name).
inline const QStringList BELGE_UZANTILARI{QStringLiteral(".png"), QStringLiteral(".jpg"),  QStringLiteral(".jpeg"),
                                          QStringLiteral(".webp"), QStringLiteral(".gif"), QStringLiteral(".pdf"),
                                          QStringLiteral(".xlsx"), QStringLiteral(".xls")};

inline const QString ACIKLAMA = QStringLiteral(
    "Serbest fiş kayıt havuzu — belgeden okunan/elle girilen kayıtlar. Fişe yalnız durum='onayli' ve hesabı "
    "atanmış kayıtlar girer (motor: Serbest_Fis_Aktarim).");

inline const QString ISLETME_MESAJI = QStringLiteral(
    "Bu firma İŞLETME DEFTERİ (2. sınıf) tutuyor — serbest fiş çift taraflı kayıt olduğu için bu firmada "
    "kullanılmaz. Defter türü yanlışsa Firma Yönetimi › 'Düzenle…' ile değiştirin.");

// The direction a document type always has (collection receipts are income, payment receipts
// expense); empty for every other type.
QString _yon_turden(const QString& tur);

// One file name (or archive name) with its message.
using DosyaMesaji = QPair<QString, QString>;

// The result of one reading job.
struct SerbestOkumaSonucu {
    QString firma;
    int dosya_sayisi = 0;           // files read, after archive expansion
    QList<int> eklenen;             // numbers of the records added
    int mukerrer = 0;               // duplicates skipped
    // Why each record added held back was held back: another figure for a document on file
    // (a correction) or a row repeated in one list.
    QStringList bekletilen;
    int sorunlu = 0;                // added records with problems
    QList<DosyaMesaji> hatalar;     // (file name, message)
    QList<DosyaMesaji> arsiv_notlari;  // (archive or list name, note)
    // Records of this reading the pool could not take: kept as drafts beside it (BEKLEYEN_OKUMALAR)
    // until a later reading finds it writable; `havuz_cumlesi` says why.
    int bekleyen = 0;
    QString havuz_cumlesi;
    // Failures of `hatalar` (their places) whose document got an empty record in the pool.
    QList<int> bos_acilan;
    // Records read that neither the pool nor its draft file could take, and why.
    int kaybolan = 0;
    QString kayip_nedeni;
    // The draft file found damaged (`bozuk_bekleme_notu`): said until the user decides.
    QString bekleme_bozuk;

    QString durum_metni() const;
};

// The stored production record as a pool write should leave it: kept (the default), replaced
// by a value, or removed.
struct SonUretim {
    enum class Tur { Koru, Degistir, Kaldir };
    Tur tur = Tur::Koru;
    Json deger;
    SonUretim() = default;
    SonUretim(Json d) : tur(Tur::Degistir), deger(std::move(d)) {}
    static SonUretim kaldir() {
        SonUretim s;
        s.tur = Tur::Kaldir;
        return s;
    }
};

// A document that could not be copied into the company folder: the system's reason.
class KopyaHatasi : public std::runtime_error {
public:
    explicit KopyaHatasi(const QString& neden) : std::runtime_error(neden.toStdString()), neden_(neden) {}
    const QString& neden() const { return neden_; }

private:
    QString neden_;
};

// Progress of a reading: whole percent and a line for the user.
using Ilerleme = std::function<void(int yuzde, const QString& mesaj)>;

// ---- The pool -----------------------------------------------------------------------------

// The whole pool, archived records included. A bad company key is refused (DegerHatasi).
QList<Json> kayitlar(const QString& firma);
// True when the record has no (or an empty) `rapor_id`.
bool aktif_mi(const Json& kayit);
QList<Json> aktif_kayitlar(const QString& firma);
// True when the company keeps the business ledger; any failure counts as false.
bool isletme_mi(const QString& firma);

// Writes the pool of the company folder `dizin`; false when the folder cannot be made or the
// write is refused (newer schema) or fails.
bool _havuz_yaz(const QString& dizin, const QList<Json>& liste, const SonUretim& son_uretim = {});
// The stored production record, or an empty object.
Json _son_uretim_oku(const QString& dizin);

// Adds one record laid over the defaults; its number, or 0 when the pool write failed, with
// the sentence for the user in `neden` when given (`yazim_cumlesi`).
int kayit_ekle(const QString& firma, const Json& alanlar, QString* neden = nullptr);
// Why the last failed change of the pool on this thread was not written: the disk's own
// reason (no space left, a read-only disk), else HAVUZ_YAZILAMADI.
QString yazim_cumlesi();
// The file beside the pool where read records wait for a pool that could not be written.
inline const QString BEKLEYEN_OKUMALAR = QStringLiteral("serbest_fis_bekleyen_okumalar.json");
// The waiting records dropped into the pool now (each through `kayit_dus`); the number stored.
// What the pool still cannot take keeps waiting. Never raises.
int bekleyen_okumalari_kaydet(const QString& firma);
// The number of records waiting beside the pool (what still reads of a damaged file).
int bekleyen_okuma_sayisi(const QString& firma);
// The field that names a record waiting beside a pool. It stays on the record in the pool, so
// that a record stored before the program was cut off is known again and never stored twice.
inline const char* const BEKLEME_KIMLIGI = "bekleme_kimligi";
// The mark of a draft file that was found damaged: what could be read of it waits for the
// user's decision (its damaged form is kept in .Eski).
inline const char* const BOZUK_ISARETI = "bozuk_bulundu";
// The draft file of read records that wait beside a pool (shared by the document pools), as
// read: the entries under `alan` (objects; the Z file's "okumalar" each hold one photo's
// reports, a list of objects under "kayitlar"); `bozuk` when it is damaged — no JSON, or JSON of another shape (a top-level list,
// a number or a text where the list belongs, an entry that is no object) — or still marked so
// (the entries are then what could be read of it); `okunamadi` when it cannot be opened now, or
// when it is damaged and its copy could not be kept, so nothing may replace it. Writes nothing
// but the .Eski copy of a damaged file.
struct BekleyenDosyasi {
    QList<Json> kayitlar;
    bool bozuk = false;
    bool okunamadi = false;
};
BekleyenDosyasi _bekleyen_dosyasi(const QString& yol, const char* alan = "kayitlar");
// Writes the draft file (removed when nothing waits and it is not marked damaged).
bool _bekleyenleri_yaz(const QString& yol, const QList<Json>& l, const char* alan = "kayitlar", bool bozuk = false);
// Gives the record its waiting identity when it has none; whether one was given.
bool _kimlik_ver(Json& kayit);
// The waiting identities of the records a pool file holds, with their numbers.
QHash<QString, int> _havuzdaki_kimlikler(const QString& havuz);
// The draft file `ad` of the company folder `dizin` (in `Fis_Raporu/`).
QString bekleyen_yolu(const QString& dizin, const QString& ad);
// A production's refusal while records wait beside the pool: their number and why the pool
// did not take them (`neden`, the pool's or the disk's sentence).
QString bekleyen_cumlesi(int n, const QString& neden);
// A production's refusal while the draft file `yol` is damaged: the file (its folder and name),
// the number of entries still read of it, and what to do.
QString bozuk_bekleyen_cumlesi(const QString& yol, int n);
// The same refusal when the damaged file's copy could not be kept in .Eski: nothing replaces it.
QString yedeksiz_bekleyen_cumlesi(const QString& yol);
// A reading's word on the draft file `yol` as read (`d`, `n` entries still read of it): the
// damage and the user's decision it waits for (`bozuk_bekleyen_cumlesi`, or
// `yedeksiz_bekleyen_cumlesi` when its copy could not be kept); empty when it is sound.
QString bozuk_bekleme_notu(const QString& yol, const BekleyenDosyasi& d, int n);
// A production's refusal while another program holds the draft file `yol` itself.
QString bekleme_tutuluyor_cumlesi(const QString& yol);
// That refusal as the last storing of drafts on this thread met it (`_bekleyenleri_dusur`, the
// Z readings' own storing); empty when the draft file was not held. `_bekleyen_kapisi` clears it.
QString& _bekleme_engeli();
// The gate of every production of a document pool: what waits in the draft file `yol` is
// stored (`kaydet`) first; MotorHatasi while some still waits (`sayi`; the sentence `cumle`,
// else `bekleyen_cumlesi` with the pool's reason), while the file is damaged and the user has
// not decided, or while it cannot be opened.
void _bekleyen_kapisi(const QString& yol, const char* alan, const std::function<int()>& kaydet, const std::function<int()>& sayi,
                      const std::function<QString(int)>& cumle = {});
// The user's decision on a damaged draft file: what could be read of it waits as ordinary
// drafts again (the damaged form stays in .Eski); the number of entries kept, 0 when the file
// is not damaged. MotorHatasi when it cannot be written.
int _bozuk_bekleyenleri_kabul_et(const QString& dizin, const QString& yol, const char* alan = "kayitlar");
// The production's gate of the free-voucher pool (`_bekleyen_kapisi`).
void bekleyenler_kaydedilmeli(const QString& firma);
// The user's decision on the free-voucher draft file when it was found damaged: what was read
// of it is stored now; the number stored. MotorHatasi.
int bozuk_bekleyenleri_kaydet(const QString& firma);
// The failure segments of a reading's status line: the failures whose document got an empty
// record (`acilan`, the `sinir` segment when each is the AI cost cap's refusal), every other
// failure with its own reason ("… okunamadı: …"), and the records lost with their reason.
// `birim` names a file ("dosya", "fotoğraf").
QStringList _hata_parcalari(const QList<DosyaMesaji>& hatalar, const QList<int>& acilan, int kaybolan,
                            const QString& kayip_nedeni, const QString& birim, const QString& sinir);
// The segment of documents whose reading the AI cost cap refused, a blank record opened each.
inline const QString DOSYA_SINIRI = QStringLiteral(
    "%1 dosya okunamadı — bu ayın yapay zekâ harcama sınırı doldu (sınır ay başında yenilenir); boş kayıt açıldı");
// Why a record was lost: the pool's reason, and the draft file's when it is another.
QString _kayip_nedeni(const QString& havuz, const QString& bekleme);
// A list reader's refusal with the program's copy named as the user knows the file.
QString _kopyasiz_cumle(QString cumle, const QString& kopya_yolu, const QString& ad);
// The head of a reading's status line: "N dosya işlendi" with `eklenen` (the added count's
// phrase) unless nothing was added and records wait, then the waiting records with `cumle`.
// The status part of the records a reading held back (`bekletilen`); empty when none.
QString _bekletilen_parcasi(const QStringList& bekletilen);
QStringList _okuma_basi(int dosya_sayisi, const QString& eklenen, bool eklenen_yok, int bekleyen, const QString& cumle);
// One more record kept in the draft file (false when even that cannot be written).
bool _bekleyene_ekle(const QString& dizin, const QString& yol, const Json& kayit);
// A record the pool did not take waits beside it in the draft file `bekleme`, counted in the
// reading's result `s` with the pool's reason; when even that cannot be written it is lost,
// and the result says why. Whether it waits.
template <class Sonuc>
bool _bekletmeye_al(const QString& dizin, const QString& bekleme, const Json& kayit, Sonuc& s) {
    const QString neden = yazim_cumlesi();
    if (_bekleyene_ekle(dizin, bekleme, kayit)) {
        ++s.bekleyen;
        s.havuz_cumlesi = neden;
        return true;
    }
    ++s.kaybolan;
    s.kayip_nedeni = _kayip_nedeni(neden, yazim_cumlesi());
    return false;
}
// The waiting records dropped into the pool through `dus` (the new number, 0 when the pool did
// not take it), under the pool's lock, then the file's; a record the pool holds already by its
// identity is not stored again. A damaged file waits for the user. The number stored.
int _bekleyenleri_dusur(const QString& dizin, const QString& havuz, const QString& yol,
                        const std::function<int(const Json&)>& dus);
// What waits in a draft file as a tab shows it: the drafts stored now (`kaydedilen`), the drafts
// still waiting (`bekleyen`; of a damaged file what still reads), whether the file is damaged,
// and why they wait (`neden`: another program holding the pool or the draft file, else the
// pool's refusal — a newer version's pool, a full disk); `neden` is empty when nothing waits.
struct BeklemeDurumu {
    int kaydedilen = 0;
    int bekleyen = 0;
    bool bozuk = false;
    QString neden;
};
// The reason said while another program holds the pool.
inline const QString HAVUZ_TUTULUYOR_BEKLEMESI =
    QStringLiteral("kayıt havuzu başka bir programda açık; serbest kalınca kaydedilecek");
// The draft file `yol` beside the pool `havuz` of the company folder `dizin`: with `dus` (as
// `_bekleyenleri_dusur`) its drafts are stored first when neither file is held — never
// waiting for another program's lock; without it the file is only looked at.
BeklemeDurumu _bekleme_durumu(const QString& dizin, const QString& havuz, const QString& yol,
                              const std::function<int(const Json&)>& dus = {});
// `_bekleme_durumu` of the free-voucher draft file, storing what the pool takes now with `kaydet`.
BeklemeDurumu bekleme_durumu(const QString& firma, bool kaydet);
// Deletes the records in one write, then the copies no remaining record uses; the count
// deleted (0 when nothing matched or the write failed, and then no copy is deleted).
int kayitlari_sil(const QString& firma, const QList<int>& nolar);
// Whether two records are one document: one number and date, or without a number on either
// side one date and gross; never two sellers (their tax numbers, else their titles, differ).
bool ayni_belge(const Json& a, const Json& b);
// The record's data problems, in order; empty when none.
QStringList dogrula(const Json& kayit);
// A record through the pool's one lookup (`_toplu_dus`): ("mukerrer", number of the record
// on file), ("duzeltme" or "cift_satir", new number of a record held back) or ("eklendi", new
// number; 0 when unwritten).
QPair<QString, int> kayit_dus(const QString& firma, const Json& kayit);
// The records of one reading through the same lookup, against the pool and each other in
// order, and into the pool in one write: for each one answer as `kayit_dus` gives (0 for all
// added when the write failed); `cumleler`, when given, gets the sentence of each record held
// back (empty for the others).
QList<QPair<QString, int>> kayitlari_dus(const QString& firma, const QList<Json>& kayitlar, QStringList* cumleler = nullptr);

// The records by what `ayni_belge` compares: every record of a document in the order added,
// found without comparing it with every record.
class BelgeDizini {
public:
    // One record of a document on file, with the figures it carries.
    struct Yer {
        qsizetype sira;
        int no;
        std::pair<QString, QString> satici;  // tax number, folded title
        long long brut_kurus, kdv_kurus;
    };
    void ekle(const Json& kayit, int no);
    // (order added, number) of the first record that is the same document.
    std::optional<std::pair<qsizetype, int>> bul(const Json& kayit) const;
    // Every record that is the same document, in the order added.
    QList<Yer> hepsi(const Json& kayit) const;

private:
    QHash<QString, QList<Yer>> numarali_, numarasiz_brut_, brut_;
    qsizetype sira_ = 0;
};
// A document's figures in kuruş: its gross and its VAT.
std::pair<long long, long long> belge_rakamlari(const Json& kayit);
// Drops the records into a pool list under its lock, each one looked up among the records on
// file and those before it in the list:
// - a record on file with the same figures makes it ("mukerrer", that record's number);
// - the same document with other figures (a later list's correction, or one list giving one
//   number twice) is added held back ("duzeltme"), its problem naming both figures;
// - a row equal to an earlier row of the same list is added held back as a possible double
//   row ("cift_satir"): two equal receipts of a day are both kept until the user says;
// - the others are added ("eklendi").
// Added records get `yeni(kayit, no)` appended from `son_no` + 1 on; then `yaz(havuz)` once,
// whose failure makes every added one ("eklendi", 0). `cumleler` gets each record's sentence
// of why it is held back (empty for the others).
QList<QPair<QString, int>> _toplu_dus(QList<Json> havuz, const QList<Json>& kayitlar, long long son_no,
                                      const std::function<std::optional<long long>(const Json&)>& no_al,
                                      const std::function<Json(const Json&, long long)>& yeni,
                                      const std::function<bool(const QList<Json>&)>& yaz,
                                      QStringList* cumleler = nullptr);

// Copies one document into `Serbest_Fis/`; its path relative to the company folder. Raises
// KopyaHatasi.
QString belge_kaydet(const QString& firma, const QString& kaynak);
// The full path of the record's document: only a regular file inside the company folder
// (temizlik::kayitli_dosya); empty when the record has none, the file is gone or the stored
// path leads elsewhere.
QString belge_yolu(const QString& firma, const Json& kayit);

// ---- Reading ------------------------------------------------------------------------------

// One AI-read document as pool fields.
Json _yz_kayit_cevir(const Json& belge, const QString& belge_yolu, const QString& kaynak_dosya);
// One Excel list read into taslak records; raises MotorHatasi. A sheet longer than the lists'
// limit is read up to it, and `not_` (when given) then holds the sentence that says so.
QList<Json> _excel_liste_oku(const QString& yol, QString* not_ = nullptr);
// Whether a file name is an Excel list, or any accepted document (BELGE_UZANTILARI); the
// name's case does not matter.
bool _excel_mi(const QString& ad);
bool _kabul_mu(const QString& ad);
// Reads documents and archives of documents into the pool; raises MotorHatasi.
SerbestOkumaSonucu belge_oku(const QString& firma, const QStringList& yollar, const Ilerleme& ilerleme = {});
// The same for paths that are no archives.
SerbestOkumaSonucu _belge_oku_ic(const QString& firma, const QStringList& yollar, const Ilerleme& ilerleme = {});

// ---- List lines and their accounts -----------------------------------------------------------

inline const QString HAVUZ_YAZILAMADI =
    QStringLiteral("Kayıt havuzu yazılamadı — dosya başka bir programda açık olabilir.");
// A pool whose file does not read (%1: the file within the company).
inline const QString BOZUK_HAVUZ = QStringLiteral(
    "Serbest fiş kayıt havuzu bozuk, okunamadı (%1) — kayıt eklenmedi, dosyaya dokunulmadı. Dosyayı düzeltin ya da "
    "yedeğinden geri yükleyin.");

// (code, name); empty texts when unresolved.
using Hesap = QPair<QString, QString>;

// One list line: one VAT line of one active record (or the one line of a record that cannot
// be split, with an empty key).
struct ListeSatiri {
    int no = 0;
    QString anahtar;              // "20", "-" for a record whose VAT is not split, empty: not split-able
    std::optional<double> oran;
    Json kayit;
    double matrah = 0;
    double kdv = 0;
    double toplam = 0;
    Hesap hesap;
    bool hesap_ozel = false;      // the line has its own manual base account
    QString hesap_kaynak;
    QString hesap_tip;            // elle, kural, genel or empty
    Hesap kdv_hesap;
    QString kdv_kaynak;           // elle, tanim or empty
    Hesap karsi;
    QString karsi_kaynak;
    QString karsi_tip;
    // The VAT the buyer withholds of this line, and for an expense document the account the
    // document's withheld VAT is owed on (the invoice voucher's withholding account).
    double tevkifat = 0;
    Hesap tevkifat_hesap;
    QString tevkifat_kaynak;
    QString sorun;                // the first data problem of the document
    QStringList eksik;            // "hesap", "%20 KDV hesabı", "karşı hesap"
    bool ilk = false;
    int belge_satiri = 0;

    bool hazir() const { return sorun.isEmpty() && eksik.isEmpty(); }
    QString durum_metni() const;
};

// A marked line: (record number, line key); an empty key stands for the whole document.
using Hedef = QPair<int, QString>;

// The lines of the records (default: the active ones, pool order) with their accounts resolved
// afresh; the VAT matrix cells and the definitions are read once when not given. Writes nothing.
QList<ListeSatiri> liste_satirlari(const QString& firma, const std::optional<QList<Json>>& kayitlar = std::nullopt,
                                   const std::optional<QList<Json>>& hucreler = std::nullopt,
                                   const std::optional<serbest_tanim::Tanim>& tanim = std::nullopt);
// Rebuilds the record's definition accounts, VAT accounts, problems and state in memory;
// whether it is ready. Reads no file.
// `tevkifat_hesabi` gives the withholding account (code, name, source) when a document needs it.
bool _durum_kur(Json& kayit, const QList<Json>& hucreler, const serbest_tanim::Tanim& tanim,
                const std::function<std::tuple<QString, QString, QString>()>& tevkifat_hesabi = {});
// Removes every account that came from a definition.
void _otomatikleri_ayikla(Json& kayit);
// When every line would use one account, that account becomes the document's (manual) one.
void _satir_hesaplarini_sadelestir(Json& kayit);
// {kod, ad} trimmed, from a (code, name) pair or an object.
Json _hesap_sozluk(const Json& h);
// Re-resolves every active record; writes the pool only when something changed; the number
// of ready active records. A failed write is left for the next refresh, or with `yazilmali`
// raises MotorHatasi naming the pool and its cause (a newer version's pool, a full disk).
int durumlari_tazele(const QString& firma, bool yazilmali = false);
// The user's choice for the marked lines: (records updated, records ready). MotorHatasi.
QPair<int, int> muhasebelestir(const QString& firma, const QList<Hedef>& hedefler, const Json& hesap = {},
                               const Json& karsi = {}, const QString& yon = {}, const QMap<QString, Json>& kdv = {});
// Clears every manual account of the active records; the count. MotorHatasi.
int hesaplari_kaldir(const QString& firma, const QList<int>& nolar);
// Removes the manual choice of `alan` ("matrah", "karsi", "kdv") on the lines; the count.
int elle_kaldir(const QString& firma, const QList<Hedef>& hedefler, const QString& alan);
// Sets the direction of active records (collection and payment receipts keep theirs).
int yon_ata(const QString& firma, const QList<int>& nolar, const QString& yon);
// Saves the correction window's fields on record `no`; the record's data problems.
QStringList kayit_onayla(const QString& firma, int no, const Json& alanlar);
// The selectable accounts: chart leaves without the codes the general bank rules forbid (cash
// and bank stay), sorted by code; empty without a readable chart.
QList<Hesap> plan_yapraklari(const QString& firma);
// The accounts most used in the company's free-voucher records, archived ones included.
QList<Hesap> sik_hesaplar(const QString& firma, int sinir = 10);
// Numbers of the active records whose gross is 0.00 or less, ascending.
QList<int> bos_kayit_nolari(const QString& firma);

// ---- Accounting record, production and history -----------------------------------------------

using fatura_fis::Bacak;
using fatura_fis::TopluBacak;
// A leg of the accounting record: of one document, or summed over several (also the
// all-rates summary leg).
using KayitBacagi = std::variant<Bacak, TopluBacak>;

// (legs, problem texts) of the marked lines; `toplu` defaults to "more than one document".
QPair<QList<KayitBacagi>, QStringList> muhasebe_kaydi(const QList<ListeSatiri>& satirlar,
                                                      std::optional<bool> toplu = std::nullopt);
QString bacak_adi(const Bacak& b);
QString bacak_adi(const TopluBacak& b);
QString bacak_adi(const KayitBacagi& b);

struct SerbestFisi {
    QString no;
    QString tarih;    // YYYY-MM-DD
    QString aciklama;
    int satir = 0;
    double tutar = 0;
};

struct SerbestSonucu {
    QString firma;
    QString dizin;
    QString donem;
    QString xlsx_yolu;
    QString rapor_yolu;
    QString yayin_durumu;
    QString yayin_yolu;
    QString yayin_adi;
    double toplam_brut = 0;
    QList<int> kayit_nolar;
    QList<SerbestFisi> fisler;
    QList<QPair<Json, QString>> atlananlar;
    int taslak_sayisi = 0;      // active records not approved, left out of the voucher
    QString taslak_sebepleri;   // what holds them back, by document; empty when they only wait
    QStringList uyarilar;
    QStringList gunluk;

    QString durum_metni() const;
};

inline const QString GECMIS_ACIKLAMA = QStringLiteral(
    "Serbest fiş GEÇMİŞİ — 'Kaydet ve Geçmişe Al' ile kapanan üretimlerin özetleri. Kayıtların kendisi havuzda durur "
    "(rapor_id ile bağlı).");
inline const QString GECMIS_ACIKLAMA_GERI = QStringLiteral("Serbest fiş GEÇMİŞİ.");

// Produces the free voucher of the company (worker thread). MotorHatasi.
SerbestSonucu serbest_aktarim_yap(const QString& firma, const Ilerleme& ilerleme = {});
// The stored production record while its voucher is open, else an empty object.
Json uretim_bekliyor(const QString& firma);
// Archives the produced voucher's records; the new history entry. MotorHatasi.
Json gecmise_kaydet(const QString& firma, const SerbestSonucu* S = nullptr);
// The history entries, newest first.
QList<Json> gecmis_listesi(const QString& firma);
inline const QString GECMIS_YAZILAMADI =
    QStringLiteral("Serbest fiş geçmişi yazılamadı — dosya başka bir programda açık olabilir.");
// A restore refused with its cause: the records stayed in the history, nothing changed.
inline QString geri_alinamadi_cumlesi(const QString& neden) {
    return QStringLiteral("Geri alınamadı: %1 Kayıtlar Geçmiş'te kaldı, hiçbir şey değişmedi.").arg(neden);
}
// Returns the records of an entry to the work area and drops the entry in one step under the
// pool's and the history's locks; the count. A refusal of either lock or write changes nothing
// and raises MotorHatasi with `geri_alinamadi_cumlesi`.
int gecmis_geri_al(const QString& firma, const QString& rapor_id);
// "gecmise" or "sil"; a sentence for the user. MotorHatasi.
QString yeni_baslat(const QString& firma, const QString& karar);

} // namespace cekirdek::serbest_akis

// Carried from the reading worker to the free-voucher tab in a QVariant.
Q_DECLARE_METATYPE(cekirdek::serbest_akis::SerbestOkumaSonucu)
// Carried from the production worker to the free-voucher tab.
Q_DECLARE_METATYPE(cekirdek::serbest_akis::SerbestSonucu)
