#pragma once
// The robot's page toolkit: everything a job does on Velon's pages goes through these
// operations on the attached driver. Velon is built of nested named frames whose screens
// change without notice, so elements are found by their visible text or id in any frame;
// every click and every text read ends in the top document; a field is written and read
// back; actions are paced like a person's; a failed step leaves a dump of the page with
// passwords and identity numbers masked.
//
// Searches never raise (a failing script or frame switch counts as not found). A click by
// text and a wait for a text raise `ZamanAsimi` at their limit; a click by id answers false.
#include "Velon_Gonder/surucu.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace velon_robot {

inline constexpr int _DERINLIK = 4;        // frame levels searched below the top document
inline constexpr double _ADIM_SN = 25.0;   // limit of a click by text or by id
inline constexpr int UZUN_METIN = 64;      // longer texts are typed at once
inline constexpr int BENZERLIK_PAYI = 24;  // a containing text may be this much longer
inline constexpr int OGE_METNI = 120;      // characters of an element's text compared
inline constexpr int GOVDE_METNI = 20000;  // characters of a document's body text read

// Time-outs of the toolkit; the text is the sentence the caller shows.
class ZamanAsimi : public std::runtime_error {
public:
    explicit ZamanAsimi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()), mesaj_(mesaj) {}
    const QString& mesaj() const noexcept { return mesaj_; }

private:
    QString mesaj_;
};

// The factor on every pause (`KALEMTO_ROBOT_TEMPO` in tests, else 1); 0 switches pauses off.
double _TEMPO();

// Turkish folding of screen texts: ç ğ ı ö ş ü â î (and capitals) to plain Latin letters,
// upper case, runs of white space to one blank, ends trimmed.
QString _kat(const QString& metin);

// Back to the top document; a failure is passed over (the next command meets it).
void _ust_belgeye_don(Surucu& s);

// A finder: an element of the driver's current document, or nothing.
using Bulucu = std::function<std::optional<Oge>(Surucu&)>;

// The text finder's default element kinds.
const QStringList& METIN_ETIKETLERI();

// Visits the driver's current document, then every frame below it depth-first in document
// order down to `derinlik` levels, with the child indexes leading to it; a visitor answering
// true stops the walk and leaves the driver in its document (a visitor that fails counts as
// false). Whether it stopped.
bool _cerceve_yuru(Surucu& s, const std::function<bool(const QList<int>& yol)>& ziyaret, int derinlik = _DERINLIK);
// Searches the top document, then every frame depth-first in document order down to
// `derinlik` levels. A found element leaves the driver in its document; nothing found
// leaves it in the top document.
std::optional<Oge> _frame_bul(Surucu& s, const Bulucu& bulucu, int derinlik = _DERINLIK);
// What tells where a finder may find its element, by one script run in every document at once
// (see `_her_belgede`): the script, its arguments, and whether its result in one document lets
// the finder try there.
struct Yoklama {
    QString betik;
    QJsonArray argumanlar;
    std::function<bool(const QJsonValue&)> uygun;
};
// The same search entering only the documents where the script says the element may stand, in
// search order (a search that finds nothing sends one script when every frame can be reached
// from the top document).
std::optional<Oge> _frame_bul(Surucu& s, const Bulucu& bulucu, const Yoklama& yoklama, int derinlik = _DERINLIK);
// Where a CSS finder may find its element.
Yoklama _css_yoklamasi(const QString& css);
// The first element whose folded text equals the target (a BUTTON, A or INPUT first), else
// the first that contains it and is at most 24 characters longer (a clickable one first).
// A hidden element counts only with `gizli_dahil`; an `input` always counts.
Bulucu _metin_bulucu(const QString& metin, bool gizli_dahil = false, const QStringList& etiketler = METIN_ETIKETLERI());
// A finder by CSS.
Bulucu _css_bulucu(const QString& css);

// Clicks by text (by script), retrying the search every second; "'%s' bulunamadı" at the
// limit. A click that fails is passed to the caller.
void _tikla(Surucu& s, const QString& metin, double sure_sn = _ADIM_SN, bool gizli_dahil = false, bool duraksa = true);
// Clicks the element with this id: natively, by script when the window is off-screen. The
// search is retried every 0.5 s; once the element is found exactly one click command is sent,
// never a second (some clicks, such as cutting vouchers, cannot be undone). True when the
// click was sent and accepted, or sent and left waiting by a slow page; false at the limit
// without finding the element, or when the one click was refused.
bool _id_tikla(Surucu& s, const QString& kimlik, double sure_sn = _ADIM_SN);

// The results of the script `govde` (its `arguments` are `argumanlar`) in the current tab's
// documents in search order down to `derinlik` levels (a script that fails or gives nothing
// gives null): by one script from the top document when every frame's document can be reached
// from there (same origin), else frame by frame. Ends at the top document.
QJsonArray _her_belgede(Surucu& s, const QString& govde, const QJsonArray& argumanlar = {}, int derinlik = _DERINLIK);
// The result of `govde` in the first document in search order where it gives something (not
// null); the documents after it do not run the script (it may change what it reads). Ends at
// the top document.
std::optional<QJsonValue> _ilk_sonuc(Surucu& s, const QString& govde, const QJsonArray& argumanlar = {},
                                     int derinlik = _DERINLIK);
// The same, the driver left in that document; nothing, at the top document, when no document
// gives anything.
std::optional<QJsonValue> _ilk_belgede(Surucu& s, const QString& govde, const QJsonArray& argumanlar = {},
                                       int derinlik = _DERINLIK);
// The body texts of the current tab's documents in search order (hidden cache frames left
// out).
QStringList _pencere_metinleri(Surucu& s);
// The first window text that contains one of the parts (folded); "beklenen metin gelmedi: %s"
// at the limit. With a note, "    ... <note>" at the first poll that finds nothing and then at
// most every 15 s.
QString _metin_bekle(Surucu& s, const QStringList& parcalar, double sure_sn, const QString& not_metni = {});

// A person's pause: random between the bounds (seconds) times `_TEMPO`.
void _duraksa(double en_az = 0.45, double en_cok = 1.3);
// Types a text: more than 64 characters (or with `_TEMPO` 0) at once, else key by key with a
// pause after each.
void _tus_tus_yaz(Surucu& s, const Oge& o, const QString& metin);
// Writes a field in three verified tiers (keys, DevTools text insertion, the value setter);
// whether the field holds exactly the value at the end.
bool _alani_yaz(Surucu& s, const Oge& o, const QString& deger);

// "normal", "minimized", "maximized", "fullscreen", or empty when it cannot be read.
QString _pencere_durumu(Surucu& s);
// Whether the window is off-screen (minimised, or its left edge below -2000): measured once
// per process.
bool _ekran_disi(Surucu& s);
// Hides the window of a background job (never raises).
void _arka_plana_al(Surucu& s);
// The start command of a hidden browser: on Windows `--start-minimized` goes before the last
// argument (the address); elsewhere unchanged.
QStringList _gizli_baslat(bool gizli, const QStringList& komut);

// A page source with the values of sensitive input fields masked.
QString dokum_maskele(const QString& kaynak);
// A screenshot "dokum_<ad>.png" and the masked source of every document "dokum_<ad>_<n>.html"
// in `klasor` (never raises).
void _dokum_al(Surucu& s, const QString& klasor, const QString& ad);

// Whether the run may ask the user (neither hidden nor "without asking").
bool _sorulabilir();
// Asks and waits for one line; in a run that may not ask, stops with "DURDU: <question>".
void _sor(const QString& soru);
// Runs one step: true when it succeeded, false when the user did it by hand. A failure
// writes a dump and, in a run that may not ask, stops the job.
bool _adim(Surucu& s, const QString& klasor, const QString& adim, const std::function<void()>& eylem,
           const QString& elle);

// Gives every frame window whose name differs from its element's name the element's name;
// the number repaired (with its line when above 0).
int _cerceveleri_onar(Surucu& s);

// A page script of the robot's resources ("betikler/<ad>.js").
QString betik_metni(const QString& ad);

} // namespace velon_robot
