#pragma once
// Reaching a Velon screen, filling its report form, pressing 'Rapor' and catching the file the
// browser downloads; the session gate every report job passes before it starts, the busy wait
// behind a request stuck on Velon's server, and the tests for a content frame that dropped to
// the login page or that shows a screen the Velon user has no right to.
//
// Velon's window is a frameset: the menu lives in `frm2`, screens load into the content frame
// `frm3`, the company box lives in `frm4`. The form operations below run their scripts in the
// document of `frm3` and leave the driver at the top document. Page scripts never raise into
// the robot: they answer null, an empty value or an error under `_hata`.
#include "Velon_Gonder/surucu.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace velon_robot {

inline constexpr int _MESGUL_SN = 60;  // wait while Velon does not answer the session probe

// Velon's menu records: (raw label, address) pairs of the page's `menuItems`.
using MenuKayitlari = QList<QPair<QString, QString>>;
// File name → size in bytes of the regular files of one folder.
using DosyaDurumu = QMap<QString, qint64>;

// The download extensions the report jobs wait for (partial downloads never match).
const QStringList& IZLENEN_UZANTILAR();
// The prefix of the temporary download folders; only such folders are ever deleted here.
inline constexpr char INDIRME_ONEKI[] = "velon_indir_";

// --- Screens and menus -------------------------------------------------------------------

// Velon's menu array read in every frame down to 4 levels; the longest list wins. Ends at the
// top document.
MenuKayitlari _menu_kayitlari(Surucu& s);
// The address of the first record whose address is not empty, is no "javascript:" address and
// contains the hint; empty when none.
QString menu_adresi_ipucu(const MenuKayitlari& kayitlar, const QString& ipucu);
// Opens the screen whose menu address holds the hint in the content frame, through the menu's
// own `aktar`, else by loading the stamped address into the content frame; stops with its
// sentence when the menu lacks it or no frame takes it.
void _ekrani_ac(Surucu& s, const QString& ipucu, const QString& etiket);
// Opens a menu address in the content frame: the menu's own `aktar`, else the stamped address
// loaded into the frame; ends at the top document; false when neither took it.
bool menu_adresini_ac(Surucu& s, const QString& adres);

// --- Report forms (the content frame) ------------------------------------------------------

// The content frame's selector ("frm3", a frame or an iframe).
const QString& ICERIK_CERCEVESI();
// Runs a script in the document of the content frame and comes back to the top document;
// raises when the frame is missing or the script fails.
QJsonValue icerikte(Surucu& s, const QString& betik, const QJsonArray& argumanlar = {});
// The same for an asynchronous script.
QJsonValue icerikte_async(Surucu& s, const QString& betik, const QJsonArray& argumanlar = {});

QString _FORM_BUL_JS();
QString _FORM_VAR_JS();
QString _SECIM_METNI_JS();
QString _FORM_KUR_JS();
QString _TARIH_ALANLARI_JS();
QString _ISL_DONEM_JS();
QString _PANO_JS();
QString _FIS_TIPI_JS();

// The name of the form to fill, or empty.
QString _form_bul(Surucu& s);
bool _form_var(Surucu& s, const QString& form);
// Selects the option of this text in every select box; the selected text read back, or empty.
QString _secim_metni(Surucu& s, const QString& metin);
// Writes (unless `sadece_oku`) the fields and reads them back: field → value shown (null for a
// field without an element); an error under `_hata`.
QJsonObject _form_kur(Surucu& s, const QString& form, const QJsonObject& alanlar, bool sadece_oku = false);
// The names of the visible inputs holding a date, in document order.
QStringList _tarih_alanlari(Surucu& s);
// The open period's first and last day (DD/MM/YYYY) from the content page, or nothing.
std::optional<QPair<QString, QString>> _isl_donem(Surucu& s);
// Velon's message board of the content frame: its last 400 characters and its error lines.
struct Pano {
    QString metin;
    int hata = 0;
};
std::optional<Pano> _pano(Surucu& s);

// --- Voucher types of the trial balance ------------------------------------------------------

// True when nothing is wanted; false for an empty value or "Tümü"; else whether the codes of
// the value equal the wanted ones (order free).
bool fis_tipi_tutuyor(const QString& okunan, const QStringList& istenen);
// Sets the voucher-type choice; dumps "fis_tipi" and stops when it does not hold.
void _fis_tipi_kur(Surucu& s, const QString& kutu, const QStringList& istenen, const QString& kayit_dizini);

// --- The report button and downloads -------------------------------------------------------

// Presses the content frame's 'Rapor' (natively, by script when the window is off-screen);
// whether a press went through. Ends at the top document.
bool _rapor_dugmesine_bas(Surucu& s);
// The Downloads folder.
QString _indirilenler_dizini();

// One DevTools command and its result; raises when the browser refuses it.
using DevToolsKomutu = std::function<QJsonObject(const QString& komut, const QJsonObject& parametreler)>;
// The folder the browser downloads into for this job: a fresh temporary folder when the
// browser accepts it for its downloads, else the Downloads folder.
QString _indirme_klasoru_kur(Surucu& s);
QString indirme_klasoru_kur(const DevToolsKomutu& komut);
// Puts the browser's download behaviour back and deletes a temporary download folder (never
// the Downloads folder nor any folder without the prefix).
void _indirme_klasoru_birak(Surucu& s, const QString& dizin);
void indirme_klasoru_birak(const DevToolsKomutu& komut, const QString& dizin);

// The folder state; unreadable folders and files are passed over.
DosyaDurumu _dosya_durumu(const QString& dizin);
// The one new file with a tracked extension, or empty (none, or more than one).
QString yeni_indirilen(const DosyaDurumu& onceki, const DosyaDurumu& simdiki,
                       const QStringList& uzantilar = IZLENEN_UZANTILAR());
// Where the download goes: empty for an empty target; the folder joined with the download's
// name when the target is a folder; else the target itself. An existing path gets a blank and
// the time stamp before its extension: nothing is ever overwritten.
using VarMi = std::function<bool(const QString& yol)>;
using Saat = std::function<QDateTime()>;
QString hedef_yolu_kur(const QString& hedef, const QString& kaynak_ad, const VarMi& var_mi = {}, const Saat& simdi = {});

// --- Session gate and content tests ----------------------------------------------------------

// The attached driver of a report job, or the exit code (3 or 4) it ends with instead.
struct RaporOturumu {
    std::unique_ptr<Surucu> surucu;
    int kod = 0;
};
RaporOturumu _rapor_oturumu();
// Nothing when the session may be used; else the exit code (the driver is then released).
std::optional<int> _oturumu_dogrula(std::unique_ptr<Surucu>& s);
// Probes until one answers other than "cevap_yok" or the (scaled) time is over; the last result.
QString _mesgul_bekle(Surucu& s, double sure_sn = _MESGUL_SN);
// Whether `frm3` exists and is still loading; false on any error.
bool _frm3_yukleniyor(Surucu& s);
// Whether any text is Velon's login page or its error page without a permission sentence.
bool icerik_dustu_mu(const QStringList& metinler);
bool _icerik_dustu_mu(Surucu& s);
// The first permission sentence in the window's texts, or empty.
QString _icerik_yetki_hatasi(Surucu& s);
// The stop sentence for a screen the Velon user may not open.
QString yetki_durdu_metni(const QString& velon_cumlesi, const QString& ekran);

// --- Dates ---------------------------------------------------------------------------------

// The range clipped into the open period (all DD/MM/YYYY); unchanged when the period is
// unreadable or the range misses it.
QPair<QString, QString> donem_icine_kirp(const QString& ilk, const QString& son, const QString& bas, const QString& bit);

} // namespace velon_robot
