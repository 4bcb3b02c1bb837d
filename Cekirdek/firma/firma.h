#pragma once
// Companies and what the company store knows of each: a company is a folder under the
// companies folder of the data root, and its folder name is the company key.
//
// `firma_bilgisi` finds one company as it is on disk now, `firmalari_listele` all of them.
// Discovery only reads and creates nothing: it lists folders, tests whether files exist and
// reads small JSON files (rule files, learned matches, last-run records, the Velon mapping,
// the book type); it never opens a statement or a chart workbook. Inputs that are missing
// (`eksikler`) are told apart from inputs that are present but cannot be read
// (`okunamayanlar`), so that a locked or damaged file is never reported as absent. One
// broken company never fails the list.
//
// `firma_dizini` is the one guard through which a company key becomes a path: a key that is
// not one name directly inside the companies folder ("..", "A/B", empty, a drive path) is
// refused with "Geçersiz firma adı: %s" (DegerHatasi) before any path is built. Every
// operation of the store that takes a key goes through it.
//
// The records are plain values built anew on every call; nobody caches or writes them back.
// Discovery keeps no state and may run on the GUI thread and in workers alike.
#include "Altyapi/json_yazici.h"
#include "Altyapi/motor_durdu.h"
#include "Cekirdek/firma/firma_tazelik.h"  // output freshness, in this namespace
#include "Cekirdek/firma/velon_esleme.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>

namespace cekirdek::firma {

using altyapi::Json;

// ---- Folders and fixed files -----------------------------------------------------------------

// The companies folder `Firmalar` under the current data root, asked at every use.
QString FIRMALAR_DIZINI();

// General rules and the voucher template of the program folder.
QString GENEL_KURAL_YOLU();      // Kurallar/banka_aktarim_genel_kurallar.json
QString SABLON_YOLU();           // Sablon/fis_aktarim_sablon.xlsx
QString POS_GENEL_KURAL_YOLU();  // Kurallar/pos_masrafi_genel_kurallar.json
QString Z_GENEL_KURAL_YOLU();    // Kurallar/z_raporu_genel_kurallar.json

// The four standard subfolders of a company, in this order: Firma_Ozel_Kurallar,
// Hesap_Plani, Banka_Ekstresi, Fis_Raporu.
const QStringList& ALT_KLASORLER();

// The refusal shown when a bank account is to be added before a chart is loaded.
extern const QString PLAN_YOK_MESAJI;

// Names of the inputs of a bank run, as `eksikler` and `okunamayanlar` list them.
inline const QString KURAL_DOSYASI = QStringLiteral("kural dosyası");
inline const QString HESAP_PLANI = QStringLiteral("hesap planı");
inline const QString BANKA_EKSTRESI = QStringLiteral("banka ekstresi");

// Levels of the company list's status column.
inline const QString OK = QStringLiteral("OK");
inline const QString UYARI = QStringLiteral("UYARI");
inline const QString HATA = QStringLiteral("HATA");
inline const QString SOLUK = QStringLiteral("SOLUK");

// ---- The company key ---------------------------------------------------------------------------

// "Geçersiz firma adı: %s" with the key as a sentence may show it.
QString gecersiz_ad_cumlesi(const QString& ad);
// The company's folder `Firmalar/<ad>` under the current data root, formed anew at every
// call; creates nothing. Refuses (DegerHatasi, gecersiz_ad_cumlesi) a key that does not name
// one entry directly inside the companies folder.
QString firma_dizini(const QString& ad);

// ---- The company's run lock --------------------------------------------------------------------
//
// One writer at a time per company, across programs and threads: every entry of the core that
// writes into a company folder (its deletion and reset, uploads, account deletions and rule
// writes, the archive, the runs, learning) holds the company's run lock for as long as it
// works. It is the lock file `.calisma.kilit` the engines' command lines hold as well
// (fis_ortak::FirmaKilidi), so a command-line run and the desktop exclude each other.
//
//     const QString dizin = firma_dizini(ad);
//     const CalismaKilidi kilit(dizin);
//
// Another program or another thread holding it is a stop at once, before anything is written:
// MotorHatasi with fis_ortak::FIRMA_MESGUL_CUMLESI. The thread that holds the company already
// takes it again at no cost (the holds are counted and the lock goes with the last), so an
// entry that calls another locked entry of the same company neither refuses nor waits for
// itself. Where the file system cannot lock at all the work goes on with the exclusion inside
// this program only, and the log says why. The lock file is never deleted; only the company's
// deletion removes it, under its own hold, with the folder.
class CalismaKilidi {
public:
    // `dizin`: the company folder, already through the key guard.
    explicit CalismaKilidi(const QString& dizin);
    ~CalismaKilidi();
    CalismaKilidi(const CalismaKilidi&) = delete;
    CalismaKilidi& operator=(const CalismaKilidi&) = delete;

private:
    QString anahtar_;
};

// ---- Records -----------------------------------------------------------------------------------

// One bank account as its rule file defines it.
struct BankaHesabi {
    QString kod;         // ledger code in the chart (102.01.001); never empty in a built record
    QString ad;          // account name
    QString banka;       // the rule file's free bank text: bank name, " - ", IBAN
    QString kural_yolu;  // the rule file that defines the account
    bool ana = false;    // the main account (the company's first rule file)
    QString ekstre_yolu;     // the account's current statement, empty when none
    QString belge_turu;      // ayarlar.belge_turu
    QString fis_eki;         // ayarlar.fis_eki (voucher-number suffix of an extra account)
    QString pos_kural_yolu;  // the POS rule file linked to the account, empty when none
    QString para_birimi = QStringLiteral("TRY");  // ISO currency code

    // True when the currency (empty read as "TRY") is not "TRY".
    bool doviz() const;
    // File name of the statement; empty when none.
    QString ekstre_adi() const;
    // Local time of the statement's modification (the upload moment); none without a
    // statement or when the time cannot be read.
    std::optional<QDateTime> ekstre_zamani() const;
    // The bank part of `banka`: before the first " - ", then before the first " – ",
    // trimmed, then before the first "(", trimmed; `ad` when nothing is left.
    QString banka_adi() const;
    // The first hyphen-separated piece of `banka` (en dashes read as hyphens) that, trimmed,
    // begins with "TR" in any case and holds at least ten digits, trimmed but otherwise as
    // written (spaces kept); empty when none.
    QString iban() const;
    bool pos_var() const { return !pos_kural_yolu.isEmpty(); }
    // "102.01.001 · Örnek Bankası".
    QString etiket() const;

    bool operator==(const BankaHesabi&) const = default;
};

// The matches learned from Velon's journal.
struct YevmiyeOzeti {
    int adet = 0;
    QString son;  // the greatest adding date, as written
    bool operator==(const YevmiyeOzeti&) const = default;
};

// A text of the company list's status column with its level (OK, UYARI, HATA, SOLUK).
struct ListeDurumu {
    QString metin;
    QString seviye;
    bool operator==(const ListeDurumu&) const = default;
};

// One company as found on disk.
struct Firma {
    QString ad;     // company key (folder name)
    QString dizin;  // company folder
    QString kural_yolu;      // main rule file: the first of the bank rule files
    QString plan_yolu;       // the chart workbook the engine would use
    QString ekstre_yolu;     // the main account's statement the engine would use
    QString pos_kural_yolu;  // the company-level POS rule file (the main account's first)
    QString z_kural_yolu;    // the Z definitions file
    int ogrenilen_sayisi = 0;
    YevmiyeOzeti yevmiye_ozeti;
    QString son_xlsx;  // newest produced bank voucher workbook
    QList<BankaHesabi> banka_hesaplari;  // main account first, then the extra accounts
    Json son_islem = Json::object();      // last-run record
    Json son_mutabakat = Json::object();  // last reconciliation record
    velon_gonder::Esleme program_eslemesi;
    QString defter_turu = QStringLiteral("bilanco");
    bool defter_kayitli = false;
    QStringList eksikler;       // "kural dosyası", "hesap planı", "banka ekstresi", in that order
    QStringList okunamayanlar;  // "hesap planı", "banka ekstresi": present but unreadable

    // Rule file, chart and statement all found: a bank run can start.
    bool hazir() const;
    // POS rule file, chart and statement all found.
    bool pos_hazir() const;
    // "Hazır"; "Okunamadı: … (dosya açık ya da bozuk olabilir)[ · Eksik: …]"; "Eksik: …".
    QString durum_metni() const;
    // The status column of the company management list.
    ListeDurumu liste_durumu() const;
    int hesap_sayisi() const { return int(banka_hesaplari.size()); }
    bool isletme() const;
    QString defter_adi() const;
    QStringList moduller() const;
    // The short name in the accounting program `kod` (Velon's without a code); empty when
    // not defined.
    QString program_adi(const QString& kod = {}) const;
    QString vergi_no() const { return program_eslemesi.vergi_no; }
    QString velon_kimligi() const { return program_eslemesi.sirket_id; }
    // "2 · Örnek Bankası, Başka Bankası"; empty without accounts.
    QString banka_metni() const;
    // Empty without a main rule file; "Öğrenilmedi"; "191 eşleştirme".
    QString ogrenme_metni() const;
    QString son_islem_metni() const;
    QString son_durum_metni() const;
    QString son_durum_seviyesi() const;
    // "✔ 12.08.2026" or "fark · 12.08.2026"; empty without a record.
    QString son_mutabakat_metni() const;
    // "✔ öğrenildi · 03.05.2026 · 12 eşleşme"; empty without journal matches.
    QString yevmiye_metni() const;
    // `son` of the journal summary at local midnight in seconds since the epoch; 0 when it
    // does not read as YYYY-MM-DD.
    qint64 yevmiye_zamani() const;
    // The period in the name of `son_xlsx` ("2026-04_2026-06"); empty without a workbook or
    // when the name carries none.
    QString son_donem_ham() const;
    // "2026-04 – 2026-06"; "var" for a workbook named without period; empty without one.
    QString son_donem() const;
    QString ekstre_adi() const;
    QString plan_adi() const;
    // Local time of the chart file's modification (the upload moment); none without a chart
    // or when the time cannot be read.
    std::optional<QDateTime> plan_zamani() const;
};

// ---- Discovery -----------------------------------------------------------------------------

// The finders of the chart and of a statement that discovery calls: the engine's
// `hesap_plani_bul` and `ekstre_bul` unless replaced. A finder reports "nothing there" with
// the engine's stop (altyapi::MotorDurdu); any other failure means the input is present but
// cannot be read.
struct Bulucular {
    std::function<QString(const QString& dizin)> plan;
    std::function<QString(const QString& dizin, const QString& hesap_kodu)> ekstre;
};
// The engine's finders.
Bulucular motor_bulucular();

// The state of one company as found now. Never fails for missing or unreadable inputs;
// refuses a bad key (firma_dizini).
Firma firma_bilgisi(const QString& ad);
Firma firma_bilgisi(const QString& ad, const Bulucular& bulucular);

// Every company, sorted by key in plain character-code order (so names beginning with Ç, Ö,
// Ş, Ü or İ come after Z). Entries beginning with "." are no companies, nor are entries the
// key guard refuses. Empty when the companies folder does not exist; a companies folder that
// cannot be listed raises its file-system error.
QList<Firma> firmalari_listele();

// ---- In-memory caches --------------------------------------------------------------------------

// The saved-summary caches of the flows, dropped in this order.
enum class OzetOnbellegi { banka, pos, z };
// A flow registers how its summary cache drops a company's entries (all entries for an
// empty key) when the cache is built; registering a kind again replaces its dropper, an
// empty function removes it.
void ozet_onbellegi_kaydet(OzetOnbellegi tur, std::function<void(const QString& ad)> dusur);

// The flows' own in-memory data (the bank and POS runs' saved summaries, the invoice core's
// caches). The module that keeps the data introduces its dropper once when it is loaded, so the
// company store never names a flow above it; a kind introduced again replaces its dropper.
enum class AkisOnbellegi { banka, pos, fatura };
void akis_onbellegi_tanit(AkisOnbellegi tur, std::function<void(const QString& ad)> dusur);
// Drops one flow's data of the company `ad` (every company's for an empty key); nothing when
// the flow is not part of the program. Never raises.
void akis_onbellegini_dus(AkisOnbellegi tur, const QString& ad = {});

// Drops the in-memory summaries after a deletion or change of a company's files (every
// company's for an empty key): the bank, POS and Z flows' summary caches, then the engines'
// chart and statement caches entirely. Caches keyed by file signature notice a changed file
// but not a deleted one, so every writer that deletes or replaces inputs or outputs calls
// this. Never raises.
void onbellekleri_dus(const QString& ad = {});

// ---- Finder and quiet calls ------------------------------------------------------------------

// Whether an engine stop caught from a finder means "nothing found": every stop does except
// the refusal of a found entry that is no regular file (a folder, a broken link, a pipe),
// which is an input present but unreadable.
bool _bulunamadi_mi(const altyapi::MotorDurdu& durus);
// Logs a failure a quiet or finder call swallowed (the technical text; no user sentence).
void _yutulan_hata(const char* neden, std::exception_ptr hata);

// Runs `bulucu(args…)`: (result, false) when found; (none, false) when the finder reported
// that nothing was found; (none, true) on any other failure.
template <class F, class... A>
auto _bulucu(F&& bulucu, A&&... args)
    -> std::pair<std::optional<std::decay_t<std::invoke_result_t<F, A...>>>, bool> {
    using R = std::decay_t<std::invoke_result_t<F, A...>>;
    try {
        return {std::optional<R>(std::invoke(std::forward<F>(bulucu), std::forward<A>(args)...)), false};
    } catch (const altyapi::MotorDurdu& e) {
        const bool yok = _bulunamadi_mi(e);
        if (!yok) _yutulan_hata("bulucu", std::current_exception());
        return {std::nullopt, !yok};
    } catch (...) {
        _yutulan_hata("bulucu", std::current_exception());
        return {std::nullopt, true};
    }
}

// Runs a finder or a reader and gives its empty value on any failure, the engine's "not
// found" stop included.
template <class F, class... A>
auto _sessiz(F&& is, A&&... args) -> std::decay_t<std::invoke_result_t<F, A...>> {
    using R = std::decay_t<std::invoke_result_t<F, A...>>;
    try {
        return std::invoke(std::forward<F>(is), std::forward<A>(args)...);
    } catch (const altyapi::MotorDurdu&) {
        return R{};
    } catch (...) {
        _yutulan_hata("sessiz", std::current_exception());
        return R{};
    }
}

// ---- Resolvers shared by the store ---------------------------------------------------------

// Every bank rule file of the company folder, the main file first (the engine's list).
QStringList _kural_yollari_bul(const QString& dizin);
// The account a rule file defines; none when the file cannot be opened or parsed, is no
// object, or has an empty `banka_hesabi.kod`. The general rules are not merged in.
std::optional<BankaHesabi> _banka_hesabi_oku(const QString& yol, bool ana);
// `ayarlar.para_birimi` of a rule object, trimmed and upper-cased; "TRY" when absent or empty.
QString _para_birimi_oku(const Json& kural);
// The POS rule file of an account (the main account's for an empty code); empty when none.
QString _pos_kural_yolu_bul(const QString& dizin, const QString& hesap_kodu = {});
// The learned matches' path: `ogrenilen.json` in the company folder when it exists there,
// else in `Firma_Ozel_Kurallar/`. Never creates a folder.
QString _ogrenilen_yolu(const QString& dizin);

// The longest bank account code the store takes, in characters: the code names the account's
// statement and sub-ledger folders and ends the names of its outputs.
inline constexpr int AZAMI_HESAP_KODU_UZUNLUGU = 64;
// Whether a bank account code can stand in those names: it passes the one name guard
// (altyapi::guvenli_ad_mi: no "..", ".", separator, drive colon or control character) and
// holds at most AZAMI_HESAP_KODU_UZUNLUGU characters.
bool _hesap_kodu_ad_olur_mu(const QString& kod);
// The refusal of a code that cannot: the engines' own sentence "HATA: banka hesap kodu
// geçersiz: '…' — …" (fis_ortak::guvensiz_hesap_kodu_cumlesi), a long code cut short in it.
QString gecersiz_hesap_kodu_cumlesi(const QString& kod);


// ---- Bank account and POS rule files -----------------------------------------------------------
//
// A bank account exists as its rule file in `Firma_Ozel_Kurallar/`: the main account's
// `banka_aktarim_kurallari.json`, an extra account's `banka_aktarim_kurallari_<ek>.json`
// ("_2", "_3" … after the suffix when taken). Its POS definition is a second file,
// `pos_masrafi_kurallari[_<ek>].json`, linked to the account by `banka_hesabi.kod`. Every
// writer below writes through the rule-file writer and drops the company's caches afterwards;
// keys it does not own stay as they were. Refusals are DegerHatasi with the user's sentence,
// raised before anything is written.

// Default names the dialogs leave empty.
inline const QString BEKLEYEN_HESAP_ADI = QStringLiteral("Bekleyen hareketler");
inline const QString POS_GIDER_ADI = QStringLiteral("Pos Komisyon Giderleri");
inline const QString POS_GIRIS_ADI = QStringLiteral("Pos Girişleri");

// The POS prefill of the bank dialog, read from one POS rule file (texts empty when absent).
struct PosDetay {
    QString gider_kod;
    QString gider_ad;
    QString pos_kod;
    QString pos_ad;
    QString belge_turu;      // ayarlar.belge_turu
    QStringList anahtarlar;  // pos_satiri.anahtarlar
    QString regex;           // komisyon_deseni.regex
    QString ondalik_ayraci;
    QString ondalik_notu;    // komisyon_deseni.ondalik_ayraci_notu
    Json kesif = Json::object();  // a copy of the measured values
};

// The bank dialog's prefill of one account, read from its rule file alone.
struct BankaDetay {
    QString banka_adi;  // bank part of `banka` (BankaHesabi::banka_adi); empty without `banka`
    QString iban;       // BankaHesabi::iban
    QString kod;
    QString ad;
    QString varsayilan_kod;
    QString varsayilan_ad;
    QString belge_turu;
    QString fis_eki;
    QString para_birimi = QStringLiteral("TRY");  // upper case; "TRY" when absent
    bool para_birimi_kayitli = false;             // the file stores a currency
    int kural_sayisi = 0;                         // entries of `kurallar`
    std::optional<PosDetay> pos;                  // the account's POS prefill; none without one
};

// A chosen account of the POS voucher: code and name.
using HesapSecimi = std::pair<QString, QString>;

// File-name suffix of an extra account from its bank name: Turkish folding, lower case,
// everything but letters, digits and blanks made a blank, the words joined by "_"; "banka"
// when nothing is left ("Türkiye İş Bankası" -> "turkiye_is_bankasi").
QString _dosya_eki(const QString& banka_adi);

// Creates the rule file of a new bank account and returns its path: the main file for the
// company's first account, else the first free extra name for the bank's suffix. The IBAN is
// stored upper-cased with single blanks inside `banka` ("<bank> - <IBAN>"); the currency only
// when it is not "TRY". Refuses, in this order: an empty bank name, an empty account code, a
// code that cannot stand in a name (_hesap_kodu_ad_olur_mu; gecersiz_hesap_kodu_cumlesi), a
// missing company folder, a company without chart of accounts (PLAN_YOK_MESAJI), a code that a
// readable rule file of the company already defines.
QString banka_ekle(const QString& ad, const QString& banka_adi, const QString& hesap_kodu,
                   const QString& hesap_adi = {}, const QString& varsayilan_kod = {},
                   const QString& varsayilan_ad = {}, const QString& iban = {},
                   const QString& belge_turu = QStringLiteral("MF"), const QString& fis_eki = {},
                   const QString& para_birimi = QStringLiteral("TRY"));

// The prefill of the rule file `kural_yolu` (without the general rules) with the POS prefill
// of the POS file that belongs to its code. A file that cannot be opened or parsed raises the
// reader's error (fis_ortak::JsonOkumaHatasi).
BankaDetay banka_detay(const QString& kural_yolu);

// Updates the identity fields of an account's rule file in place (the file keeps its name):
// `banka`, `banka_hesabi.kod/ad`, `varsayilan_hesap.kod/ad`, `ayarlar.belge_turu`,
// `ayarlar.fis_eki` (removed when empty) and, when a currency is given, `ayarlar.para_birimi`
// (removed for empty or "TRY"; none leaves it untouched). Every other key stays. The POS file
// of the old code follows the new code and bank text; its failures never fail the update.
// Refuses an empty bank name, an empty code, a code that cannot stand in a name (as
// banka_ekle), a missing rule file and a code another rule file of the company defines.
void banka_guncelle(const QString& ad, const QString& kural_yolu, const QString& banka_adi,
                    const QString& hesap_kodu, const QString& hesap_adi = {}, const QString& varsayilan_kod = {},
                    const QString& varsayilan_ad = {}, const QString& iban = {},
                    const QString& belge_turu = QStringLiteral("MF"), const QString& fis_eki = {},
                    const std::optional<QString>& para_birimi = std::nullopt);

// Writes the POS definition of the account `hesap_kodu` and returns its path: the POS file
// that already belongs to the account is rewritten; otherwise the main POS file for the main
// account (when no POS file has that name yet), else a file of the account's extra names that
// no longer reads (its own, which its code can no longer be read from; one whose text names
// the code first), else the first free extra name. Only the
// earlier `ayarlar` survives a rewrite; a document type given is stored (an empty one removes
// it). An earlier file that cannot be read is first copied into `.Eski/` beside it. The
// pattern is then offered to the office library (failures ignored). Refuses an empty account
// code, an expense or POS-entries account not chosen (in that order), the same code for both,
// a pattern without `regex`, and a missing company folder.
QString pos_kural_yaz(const QString& ad, const QString& hesap_kodu, const QString& banka_adi,
                      const HesapSecimi& gider, const HesapSecimi& pos_girisleri, const Json& desen,
                      const QString& iban = {}, const std::optional<QString>& belge_turu = std::nullopt);

// The POS prefill of a POS rule file; none for an empty path or a file that cannot be read.
std::optional<PosDetay> pos_detay(const QString& yol);

// ---- Period settings and statement summary -------------------------------------------------------
//
// `ayarlar.donem_aylari` (month keys "YYYY-MM", ascending, no repeats) and
// `ayarlar.tarih_araligi` ({bas, bit}, either open) of a bank account's rule file narrow what
// a run books; an absent key means no narrowing and the writers remove a key rather than
// store an empty value. Readers never raise; writers refuse with DegerHatasi and let a parse
// error of an existing file reach the caller.

// The stored month keys, trimmed, blank ones skipped, in stored order; empty when the file
// cannot be read or holds none.
QStringList donem_aylari(const QString& kural_yolu);
// Stores the months trimmed, without blanks and repeats, sorted; an empty result removes the
// key. Returns the list written. "Kural dosyası bulunamadı: %s" for a missing file.
QStringList donem_aylari_yaz(const QString& kural_yolu, const QStringList& aylar);
// (bas, bit) of the day limit, empty for an open bound; ("", "") without a limit or readable file.
std::pair<QString, QString> donem_araligi(const QString& kural_yolu);
// Stores the day limit holding only the given bounds (both empty removes it) and returns the
// trimmed pair. Bounds are checked first (a calendar date YYYY-MM-DD, start not after end),
// then the file.
std::pair<QString, QString> donem_araligi_yaz(const QString& kural_yolu, const QString& bas = {},
                                              const QString& bit = {});

// One month of a statement: key "YYYY-MM", movements, first and last movement day (ISO).
struct EkstreAyi {
    QString ay;
    int adet = 0;
    QString ilk;
    QString son;
    bool operator==(const EkstreAyi&) const = default;
};

// What a loaded statement covers; all empty when there is no readable statement.
struct EkstreOzeti {
    QString bas;               // earliest movement day (ISO)
    QString bit;               // latest movement day (ISO)
    QList<EkstreAyi> aylar;    // months with movements, ascending
    std::map<QString, int> gunler;  // ISO day -> movements
    bool bos() const { return bas.isEmpty() && bit.isEmpty() && aylar.isEmpty() && gunler.empty(); }
    bool operator==(const EkstreOzeti&) const = default;
};

// The summary of the statement the bank run of the account (the main account for an empty
// `kural_yolu`) would read, found as the engine finds it. Computed once per statement file
// version (path, modification time, size) and served from memory afterwards; safe from any
// thread. Refuses a bad company key (firma_dizini).
EkstreOzeti ekstre_ozeti(const QString& ad, const QString& kural_yolu = {});
// The summary's months as (key, movements).
QList<std::pair<QString, int>> ekstre_aylari(const QString& ad, const QString& kural_yolu = {});

// The one line that tells the chosen period: "Tüm aylar (6 ay)", "2 / 5 ay — 2026-04, 2026-06",
// followed by " · gün sınırı: …" when a day limit is set.
QString donem_notu(const QStringList& secili, const QList<std::pair<QString, int>>& tum_aylar,
                   const std::pair<QString, QString>& aralik = {});

// "YYYY-MM-DD…" as "DD.MM.YYYY"; a text whose first ten characters are no date unchanged.
QString _gun_tr(const QString& metin);
// banka_hesabi.kod of the merged rules the engine loads for `kural_yolu` (the main rule file
// when empty) in the company folder `dizin`; empty on any failure.
QString _hesap_kodu_coz(const QString& dizin, const QString& kural_yolu);


// ---- Company names, creation and deletion --------------------------------------------------------
//
// The company key is a folder name that Windows must accept and that looks like the office's
// other names: upper case with Turkish letters, words joined by "_". `ad_duzelt` makes one from
// free text, `ad_sorunu` says why a key cannot be a new company, `firma_olustur` creates one and
// `firma_sil` deletes one for good behind a safety copy outside the data root.

// The nine characters Windows forbids in folder names, in this order.
inline const QString _GECERSIZ_KARAKTER = QStringLiteral("<>:\"/\\|?*");
// The reserved device names AUX, CON, NUL, PRN, COM1-COM9, LPT1-LPT9, COM¹-COM³, LPT¹-LPT³,
// CONIN$ and CONOUT$ (COM0 and LPT0 are free).
const QSet<QString>& _REZERVE_ADLAR();
// The Turkish upper-case pairs applied before general upper-casing: i→İ, ı→I, ç→Ç, ğ→Ğ, ö→Ö,
// ş→Ş, ü→Ü.
const QList<std::pair<QChar, QChar>>& _BUYUK();
// The longest company key, in characters.
inline constexpr int AZAMI_AD_UZUNLUGU = 80;

// The folder name for free text; may be empty. Trimmed and upper-cased the Turkish way; the
// forbidden characters and ".", ",", ";" separate words; words are joined by "_"; no ".", "_"
// or "-" at either end ("Ltd. Şti." -> "LTD_ŞTİ", "A/B" -> "A_B", "..." -> "").
QString ad_duzelt(const QString& ham);

// The search key of a name: the bank engine's Turkish fold itself. Every name search folds
// both the query and the candidates with it ("şeker" and "SEKER" meet); empty for an empty text.
QString arama_anahtari(const QString& s);

// The sentence that tells why `ad` cannot be a new company folder, the empty text when it can.
// The first failing rule wins: empty (or blank), a forbidden character (the control
// characters count with the nine), a reserved device name before the first "." (blanks that
// end it dropped, as Windows does), a leading ".", a final "." or blank, more than 80
// characters, an entry of that name in the companies folder.
QString ad_sorunu(const QString& ad);

// Creates the company `ad` as given (callers pass a name made by `ad_duzelt`): its folder and
// the four standard subfolders, and the book type when one is given (an unknown type or a
// failed write is logged and leaves a balance-sheet company). Raises DegerHatasi with the
// `ad_sorunu` sentence before anything is created; file-system failures propagate
// (std::filesystem::filesystem_error). Returns the company as discovery finds it.
Firma firma_olustur(const QString& ad, const QString& defter_turu = {});

// The refusal when the safety copy of a deletion cannot be made: nothing is deleted then.
inline const QString YEDEK_YOK_CUMLESI =
    QStringLiteral("Silme öncesi güvenlik yedeği alınamadı — hiçbir şey silinmedi.");

// Deletes the company `ad` for good: its folder and everything in it (statements, chart, rule
// files, learned matches, records, vouchers) leave the data root after a safety zip of the
// whole folder ("Firma_<ad>_<stamp>.zip", entries beginning with the key) in the safety folder
// outside the data root. Returns the zip's path. Refuses with DegerHatasi, deleting nothing: a
// key that is not one company of the companies folder ("Geçersiz firma adı: …"), a missing
// folder ("Firma klasörü yok: …"), a safety zip that could not be made (YEDEK_YOK_CUMLESI).
// A store of the company being written holds the deletion back at most `depo_beklemesi()`
// milliseconds, then refuses it (FIRMAYA_YAZILIYOR of kayit_kilidi.h), deleting nothing; no
// store writer gets in from the safety copy to the removal (FirmaSilimi).
// A folder that is still there after the deletion (a file open in another program) raises
// "Firma klasörü silinemedi: …" with its advice; the zip holds everything then.
QString firma_sil(const QString& ad);

} // namespace cekirdek::firma
