#pragma once
// The integration board's core: the twenty sources of Velon's integration point, the office
// pool `Ofis/entegrasyon.json` with each company's source choice, the plan and the robot
// command of a query run, the merge of the robot's result file into the pool and what the
// screens and the home page read from it. Nothing here shows anything or starts the robot;
// the main window runs the job and writes the pool.
#include "Altyapi/json_yazici.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace cekirdek::entegrasyon {

using altyapi::Json;

// ===== Sources, the pool and the companies on the board =====================================

inline const QString DOSYA_ADI = QStringLiteral("entegrasyon.json");
inline constexpr int SEMA = 1;

// One row of the source table: code, label and hint.
struct Kaynak {
    QString kod;
    QString ad;
    QString ipucu;
};
// The twenty sources in table order, the order of every list of codes in the system.
const QList<Kaynak>& KAYNAKLAR();
// The twenty codes in table order.
const QStringList& KODLAR();
// Code → label; `KAYNAK_ADI` is the same map.
const QMap<QString, QString>& AD();
inline const QMap<QString, QString>& KAYNAK_ADI() { return AD(); }
// Code → hint.
const QMap<QString, QString>& IPUCU();
// The check-box groups of the screens: "GİB", "Entegratör", "Diğer", codes in table order.
const QList<std::pair<QString, QStringList>>& KAYNAK_GRUPLARI();
// The label of a code, the code itself when it is not in the table.
QString kaynak_adi(const QString& kod);

// States of a source record.
inline const QString TAMAM = QStringLiteral("tamam");
inline const QString KAYIT_YOK = QStringLiteral("kayit_yok");
inline const QString HATA = QStringLiteral("hata");
inline const QString MENU_YOK = QStringLiteral("menu_yok");
inline const QString BEKLIYOR = QStringLiteral("bekliyor");

inline constexpr int BELGE_SINIRI = 3000;  // listed documents kept per source record
inline constexpr int HATA_SINIRI = 200;    // error history entries per company
inline constexpr int KOSU_SINIRI = 40;     // run records

// Direction of a source: "alis" (purchase or expense), "satis" (sales or income) or empty.
QString yon(const QString& kod);

// `Ofis/entegrasyon.json` under the data root `kok` (the current data root when empty).
QString havuz_yolu(const QString& kok = {});
// An empty pool: `secim`, `sonuc`, `hatalar` empty maps, `kosular` an empty list.
Json _bos_havuz();
// The pool through the schema store, repaired: a missing `secim`, `sonuc`, `hatalar` (maps) or
// `kosular` (list) is put back empty and `gece` is dropped. A missing file is the empty pool;
// a damaged one, or one that is no map or holds one of those keys wrongly typed, is copied
// into `.Eski` first (then read as the empty pool, or with the wrong keys put back empty); a
// file of a newer schema is read unchanged. Never raises.
Json havuz_oku(const QString& yol = {});
// The home page's read: the same repair, but a file that exists and cannot be read as a pool
// (damaged, no map, a key wrongly typed) raises (DegerHatasi), so a damaged pool shows as a failure there, never as "nothing to do".
// An absent file is the empty pool.
Json havuz_oku_kati(const QString& yol);
// Writes the whole pool; false when the store refused (newer schema) or failed (logged). A
// read-change-write goes through `havuz_guncelle`.
bool havuz_yaz(const Json& veri, const QString& yol = {});
// The one read-change-write of the pool (`yol` empty: `havuz_yolu()`): under the process-wide
// pool lock and the store lock (`DepoKilidi`, so a second program on the same data root waits
// too) the pool is read as `havuz_oku` reads it, `degistir` changes it, and it is written when
// `degistir` answers true. With `kati` a pool that exists and cannot be read as a pool is left
// as it is (as `havuz_oku_kati` reads). False, with nothing written, when the pool exists but
// could not be opened now (a file held by a synchronising tool must not be replaced by the few
// entries of one change), when it is damaged and `kati`, when the store lock could not be got,
// or when the write was refused or failed; true otherwise (`degistir` answering false
// included). `degistir` is not called when the pool cannot be read or locked. `sonra`, when
// given, receives the pool as written (as read when `degistir` answered false) whenever the
// step answers true. An exception of `degistir` passes through, nothing written. Never raises
// otherwise.
bool havuz_guncelle(const QString& yol, const std::function<bool(Json&)>& degistir, Json* sonra = nullptr,
                    bool kati = false);
// The robot's result file `DOSYA_ADI` of a run folder, as it lies: empty content is the empty
// map; a file that cannot be read or parsed raises.
Json sonuc_oku(const QString& yol);

// A company as the board and the plans handle it.
struct Firma {
    QString sirket_id;  // company id in Velon, the key of this subsystem
    QString ad;         // full name
    QString kisa_ad;    // short name of Velon's customer list
    QString vkn;        // tax or identity number, digits only; may be empty
    bool operator==(const Firma&) const = default;
};
// Tax numbers and "sid:" + company id → company folder name (the company store's index).
using ProgramFirmalari = std::map<QString, QString>;
// The companies that can be put on the board: the customers of the declaration pool with a
// company id (one row per id, a 10-digit number preferred), then the ids known only as "sid:"
// keys of the company index (`programdaki`; the company store's index when not given), sorted
// by folded name.
QList<Firma> firmalar(const Json& bt_havuz, const std::optional<ProgramFirmalari>& programdaki = std::nullopt);

// The board's folding for every name sort and search: ç ğ ı ö ş ü â î and their capitals to
// plain Latin letters, then upper case.
QString _kat(const QString& s);

// The company's marked codes, known codes only, in table order.
QStringList secim(const Json& havuz, const QString& sirket_id);
// Sets the company's marked codes in the pool map (known codes, table order, each once); an
// empty list removes the company's entry and nothing else. The caller writes the file.
void secim_yaz(Json& havuz, const QString& sirket_id, const QStringList& kodlar);
// The ids of the companies with at least one marked source, in the pool's order.
QStringList isaretli_firmalar(const Json& havuz);
// The companies shown on the board: every company with a marked source, from the company
// list or made from its `adlar` name (else its id), sorted by folded name.
QList<Firma> eklenen_firmalar(const Json& havuz, const QList<Firma>& firmalar_);

// ===== Dates, plan and robot command ========================================================

// The kind of the robot's report job of a board run.
inline const QString RAPOR_TURU = QStringLiteral("entegrasyon");

// A date as text: dd/MM/yyyy, dd.MM.yyyy or yyyy-MM-dd, one- or two-digit day and month;
// nothing otherwise.
std::optional<QDate> tarih_coz(const QString& metin);
std::optional<QDate> tarih_coz(const QDate& tarih);
// dd/MM/yyyy, empty when unreadable.
QString velon_tarih(const QDate& tarih);
QString velon_tarih(const QString& metin);
// (first day, last day): "bu_ay" this month to today, "gecen_ay" the previous month, any
// other name the first day of the month two months back to today.
std::pair<QDate, QDate> hizli_aralik(const QString& ad, const QDate& bugun = QDate());
// The board's initial range: the first day of the previous month to today.
std::pair<QDate, QDate> varsayilan_aralik(const QDate& bugun = QDate());
// Whether the document date lies in the period `kip`: empty (every date, even unreadable),
// "bu_ay", "onceki_ay", "son_3_ay", "bu_yil" or "ay:YYYY-MM"; `bugun` today when not given.
bool tarih_uyar(const QString& tarih, const QString& kip, const QDate& bugun = QDate());
// A run time: local time as YYYY-MM-DD HH:MM:SS (`an`, else now).
QString _simdi(const QDateTime& an = QDateTime());

// One company of a plan: the sources the robot queries for it.
struct PlanGirdisi {
    QString sirket_id;
    QString ad;
    QString kisa_ad;
    QStringList kaynaklar;  // in table order, never empty
    Json ek = Json::object();  // further fields after `kaynaklar`, in their order
};
using Plan = QList<PlanGirdisi>;
// Company id → the codes to query among its marked ones, or nothing for all of them; a company
// not in the map is not queried.
using KaynakSuz = std::map<QString, std::optional<QStringList>>;

// The plan: the companies with marked sources (only those of `sirket_idler` when given),
// narrowed by the source filter, sorted by folded name with nameless entries first.
Plan plan_kur(const Json& havuz, const QList<Firma>& firmalar_, const std::optional<QStringList>& sirket_idler = std::nullopt,
              const std::optional<KaynakSuz>& kaynak_suz = std::nullopt);
// The plan as JSON, fields in their order.
Json plan_json(const Plan& plan);
// The bytes of `plan.json`: UTF-8, non-ASCII unescaped, no indentation.
QByteArray plan_metni(const Plan& plan);
// A plan read back from its JSON (entries without id or codes, and unknown codes, left out;
// further fields kept in `ek`); anything but a list is the empty plan.
Plan plan_coz(const Json& j);
// The robot command of a board run: the report job "entegrasyon" into `hedef`, then
// "--tarih-ilk", "--tarih-son", "--plan" with their values and "--getir" last for a fetch.
QStringList komut(const QString& hedef, const QDate& bas, const QDate& bit, const QString& plan_yolu, bool getir);
// The time of today's newest run when it ran the same range, covers the request (a fetch run
// covers a list-only request) and left sources unreached; empty otherwise.
QString yarim_kosu(const Json& havuz, const QDate& bas, const QDate& bit, bool getir, const QDate& bugun = QDate());
// The plan without the sources finished for this request (same range, fetch covering it, run
// time `kosu_zamani` when given else today, state tamam, kayit_yok or menu_yok), and how many
// were taken out; entries left without codes are dropped.
std::pair<Plan, int> tamamlananlari_cikar(const Plan& plan, const Json& havuz, const QDate& bas, const QDate& bit,
                                          bool getir, const QDate& bugun = QDate(), const QString& kosu_zamani = {});

// ===== Merge of the robot's results =========================================================

inline constexpr int HATA_KAYIT_SINIRI = 30;   // distinct errors per source record
inline constexpr int PANO_UYARI_SINIRI = 20;   // warnings taken from the job-tracking panel
inline constexpr int UYARI_SINIRI = 40;        // warnings per source record
inline constexpr int NOT_SINIRI = 10;          // robot notes per run record

// What one merge did.
struct Sonuc {
    int firma = 0;
    int kaynak = 0;
    int belge = 0;
    int kaydedilen = 0;
    int hata = 0;
    QStringList notlar;
    QList<Json> sorgulanamayan;  // {sid, firma, kod, kaynak, mesaj, oneri}
    QList<Json> ulasilmayan;     // {sid, firma, kod, kaynak}
    // "%d firma · %d kaynak · %d belge", then " · %d yeni kaydedildi" and " · %d hata"
    // when not zero.
    QString ozet() const;
};

// The job-tracking panel of a fetch, counted.
struct PanoSinifi {
    int bulunan = 0;
    int kaydedilen = 0;
    int mevcut = 0;
    QStringList uyarilar;
    QStringList hatalar;
};
// (class, text) of a panel row (a map {c, t} or "class :: text"), both trimmed.
std::pair<QString, QString> _satir(const Json& satir);
PanoSinifi pano_sinifla(const Json& satirlar);
// A row of Velon's document search as the stored document record.
Json belge_sade(const Json& satir);
// A row of the e-archive query screen as a document record added from that screen.
Json ivd_belge(const Json& satir);
// Folds the e-archive query rows into the documents: (added, matched).
std::pair<int, int> ivd_birlestir(Json& belgeler, const Json& satirlar);
// Appends the error record to the list unless an equal one is there.
void _hata_ekle(Json& liste, const Json& kayit);

// Merges the robot's result `veri` into the pool map (run time `zaman`, now when empty).
// With `islenen` a company in the set is skipped and every merged one is added to it. With
// `kosu_yaz` the run record is appended.
Sonuc sonuc_isle(Json& havuz, const Json& veri, const QString& zaman = {}, QSet<QString>* islenen = nullptr,
                 bool kosu_yaz = true);
// The merge during a run: every company of the file but the last, each at most once; no run
// record.
Sonuc ara_isle(Json& havuz, const Json& veri, QSet<QString>& islenen, const QString& zaman);
// The in-run merge written: under the pool's lock (`havuz_guncelle` at `yol`) the finished
// companies of `veri` are merged into the pool as it lies now (`ara_isle`), and the pool is
// written when any was. The number merged; 0 when none was, or when the pool could not be read
// or written (then `islenen` is left as it was). A merge that raises passes through, nothing
// written.
int ara_isle_yaz(const QString& yol, const Json& veri, QSet<QString>& islenen, const QString& zaman);
// The end merge written: under the pool's lock the whole result is merged into the pool as it
// lies now (`sonuc_isle`, the run record appended) and the newest run record gets the run report
// `rapor`: the first 1500 failure rows (`sorgulanamayan`) and the first 3000 `ulasilmayan` rows.
// `S` receives the merge's figures (also when the write fails). False when the pool was not
// written. A merge that raises passes through, nothing written.
bool sonuc_isle_yaz(const QString& yol, const Json& veri, const QString& zaman, const QList<Json>& ulasilmayan,
                    Sonuc& S);
// A robot's result the pool could not take: kept beside the pool, in the folder
// BEKLEYEN_SONUCLAR next to it, named by the run's time, until a later run merges it.
inline const QString BEKLEYEN_SONUCLAR = QStringLiteral("entegrasyon_bekleyen_sonuclar");
// The folder of the pending results of the pool at `yol`.
QString bekleyen_sonuc_klasoru(const QString& yol);
// The pending results, oldest first.
QStringList bekleyen_sonuclar(const QString& yol);
// Moves the result file `dosya` of the run at `zaman` among the pending results; its new path,
// or empty text when it could not be moved (the file then stays where it is).
QString sonucu_beklet(const QString& yol, const QString& dosya, const QString& zaman);
// Merges the pending results into the pool, oldest first, each with its own run time; each
// merged one is removed. Stops at the first that cannot be written. The number merged. A file
// that is no result (damaged) is kept and skipped.
int bekleyen_sonuclari_isle(const QString& yol);
// Why the last failed change of the pool on this thread was not written, as the user reads it.
QString havuz_yazim_nedeni();
// Appends the run record (notes of the file into `S`) and keeps the newest KOSU_SINIRI.
void kosu_ekle(Json& havuz, const Json& veri, Sonuc& S, const QString& zaman = {});
// Planned sources the robot never reached: {sid, firma, kod, kaynak}; nothing for a company
// the robot failed to switch to.
QList<Json> ulasilmayanlar(const Plan& plan, const Json& veri);
// The source filter that queries exactly the report rows again (a row without code asks for
// all of the company's marked sources).
KaynakSuz yeniden_suzgec(const QList<Json>& satirlar);

// ===== What the screens read ===============================================================

// The advice for a known failure message of a query, or empty.
QString hata_onerisi(const QString& mesaj);

// A company × source cell of the board.
struct Hucre {
    QString metin;
    QString durum;
    QString ipucu;
};
Hucre hucre(const Json& havuz, const QString& sirket_id, const QString& kod);
// A run time as DD.MM.YYYY HH:MM; any other text unchanged.
QString _zaman_tr(const QString& zaman);
// One company's report: `kartlar`, `belgeler`, `hatalar` (newest first), `mukerrer`,
// `alis_tevkifat`, `muhasebelesmemis`, `onay_sorunlu`, `onay_bekleyen`, `sorunlu_muhasebelesmis`.
Json firma_raporu(const Json& havuz, const QString& sirket_id);

// A document number without any white space, in upper case.
QString _no_kat(const QString& no);
// Documents with cross-source duplicates merged, and how many were merged away.
struct Belgeler {
    QList<Json> belgeler;
    int birlesen = 0;
};
// Merges the documents (each carrying its source code `kod`) that are one invoice: the same
// direction and folded number, and the same tax number unless one of them has none.
Belgeler tekillestir(const QList<Json>& belgeler);
// The company's documents over its marked sources (every source with a record when
// `yalniz_secili` is false), in table order, duplicates merged.
Belgeler firma_belgeleri(const Json& havuz, const QString& sirket_id, bool yalniz_secili = true);
// Company id → its marked sources whose record came back empty (kayit_yok or menu_yok, no
// documents, nothing found); companies without such sources left out.
std::map<QString, QStringList> kullanilmayan_kaynaklar(const Json& havuz);

// Pending items of the board, one per company and kind, in the pool's order: {sirket_id, firma
// (the pool's name, else the id), tur, sayi, metin, ayrinti}. Companies whose id or "sid:"
// plus id is in `gizliler` are left out.
QList<Json> bekleyen_isler(const Json& havuz, const QSet<QString>& gizliler = {});
// Distinct months YYYY-MM of the readable document dates, newest first.
QStringList belge_aylari(const QList<Json>& belgeler);
// Whether an approval text is a problem state (cancelled, refused, objected, deleted, returned).
bool onay_sorunlu(const QString& onay);
// Whether an approval is pending.
bool onay_bekliyor(const QString& onay);
// The documents not yet booked: without voucher number and with an approval that is no problem.
int muhasebelesmemis(const QList<Json>& belgeler);
// Whether a document is an invoice under VAT withholding.
bool tevkifatli_mi(const Json& belge);
// The purchase documents under withholding in the period `kip` (see tarih_uyar), sorted by
// date (unreadable first) and number.
QList<Json> alis_tevkifat_belgeleri(const QList<Json>& belgeler, const QString& kip = {}, const QDate& bugun = QDate());
// Their number.
int alis_tevkifat(const QList<Json>& belgeler, const QString& kip = {}, const QDate& bugun = QDate());

// Installs what the board gives the home page: the integration card and the withholding
// radar of `pano`, filled from this pool, and the integration jobs of `bekleyen_isler`, the
// companies hidden on the board left out. Called once at start, before the first home page.
void pano_kaynagini_kur();

} // namespace cekirdek::entegrasyon
