#pragma once
// The voucher upload's decisions that need no browser: how many vouchers a file holds, what
// Velon's processing board says (parse count, vouchers cut, cut finished or failed), which
// voucher numbers belong to this upload, Velon's rejection sentences, the ceiling of the cut
// wait and the verdict of a run. Cutting cannot be undone in Velon, so every doubt here
// counts against going on.
#include "Altyapi/xlsx_hucre.h"
#include "Velon_Gonder/surucu.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace velon_robot {

inline constexpr int FIS_SAYISI_SINIRI = 50;  // Velon silently takes only the first 50
inline constexpr int _YUKLEME_SN = 1200;
inline constexpr int _KESIM_SESSIZ = 75;

// The file's vouchers: the distinct non-empty values of the first sheet's column A from row 2
// on, trimmed, in the order met, and the years of their dates (a date cell, or a text day such
// as 01.04.2026, 01/04/2026 or 2026-04-01). Nothing when the file cannot be read: a file whose vouchers
// cannot be counted is never sent.
struct FisSayimi {
    int sayi = 0;
    QStringList numaralar;
    QStringList yillar;  // the years of the vouchers' dates (column B), ascending, each once
};
std::optional<FisSayimi> xlsx_fis_sayisi(const QString& yol);

// The year of a voucher date as the file writes it; empty when it is no day.
QString fis_tarihi_yili(const altyapi::HucreDegeri& h);

// "<n> adet fiş excel içinden ayrıştırıldı" (both verb spellings, dotted or dotless letters,
// any case): n, or 0.
int ayristirilan_sayi(const QString& metin);
// The numbers of the "<no> numaralı fiş başarıyla kesildi" lines, in order, each once.
QStringList fis_nolarini_ayikla(const QString& metin);

// The board's cut counters.
struct KesimSayaci {
    int fis_satiri = 0;                // "<no> numaralı fiş başarıyla kesildi" lines
    int bitis_satiri = 0;              // "<n> adet fiş kesildi" lines
    std::optional<int> son_bitis;      // n of the last cut-finished line
    QList<int> bitis_sayilari;         // n of every cut-finished line, in order
};
KesimSayaci pano_kesim_sayaci(const QString& metin);
// "<n> adet fiş kesilirken hata" lines.
int pano_hata_sayaci(const QString& metin);
// The count of the last cut-finished line added after the first `taban` ones; nothing when no
// line was added (a line of an earlier upload of the session never counts for this one).
std::optional<int> tabandan_sonraki_kesim(const QString& metin, int taban);

// One voucher's result on the import screen.
struct FisSonucu {
    QString no;
    QString sinif;  // the result span's class ("success", "error", "warning", …)
    QString mesaj;  // white space collapsed, at most 200 characters
    int secim = -1; // 1 ticked, 0 not, -1 no selection box
    bool operator==(const FisSonucu&) const = default;
};
// Each message of an "error" result, white space collapsed, once each, in list order.
QStringList velon_red_mesajlari(const QList<FisSonucu>& sonuclar);

// The list's numbers when it has any (exact: Velon writes only this file's vouchers there);
// else the board's, the last `beklenen` of them (with a note) when the board holds more.
QPair<QStringList, QString> fis_nolari_sec(const QStringList& dom_nolari, const QStringList& metin_nolari,
                                           std::optional<int> beklenen);

// The board's sentences in the order they stand (parse counts, voucher cut lines, cut-finished
// and cut-failed lines), white space collapsed; any other text is left out.
QStringList pano_cumleleri(const QString& metin);
// The board's sentences written since `taban` was read: what stands after the longest run of
// sentences that `simdi` shares with the start of `taban` (a board that shows its earlier lines
// again begins with them; one that was cleared shares nothing), joined by line ends. A voucher
// cut line that `taban` held beyond that run and the board shows again elsewhere (below this
// cut's first line, say) is no new line: it stood there before the press.
QString yeni_pano_metni(const QStringList& taban, const QStringList& simdi);

// This upload's cut as the voucher list shows it. Velon empties the list and writes only this
// file's vouchers there, so every row is this upload's whatever number it carries (Velon may
// write a number of its own over the file's). A row counts only when its result box changed
// after "Fiş Kes" was pressed (`once` is the list as it stood just before the press: a row is
// compared with the row of the same number there, else with the row at the same place).
struct BuKesim {
    int satir = 0;      // rows of the list
    int yazili = 0;     // rows whose box changed since the press
    int basarili = 0;   // … to a success
    int hatali = 0;     // … to an error
    QStringList nolar;  // numbers of the rows cut, as Velon shows them, in list order
    QList<int> kesilen_sira;   // places in the list of the rows cut, in list order
    QList<FisSonucu> yeniler;  // the rows whose box changed, in list order
    // Whether the list holds this upload's rows at all (Velon may empty it after the cut).
    bool var() const { return satir > 0; }
    // Every row shows its voucher cut or refused (a box with any other text is not yet an answer).
    bool tamam() const { return satir > 0 && basarili + hatali >= satir; }
};
BuKesim bu_kesim(const QList<FisSonucu>& simdi, const QList<FisSonucu>& once);

// What the board wrote after the press: voucher cut lines and their numbers, cut-finished and
// cut-failed lines.
struct PanoKesimi {
    KesimSayaci sayac;
    int hata = 0;
    QStringList nolar;
    // The numbers of the voucher cut lines that name one of this upload's vouchers (`adlar`: the
    // numbers its rows show, else the file's); a line naming another voucher is an earlier
    // upload's, shown again.
    QStringList bu_yuklemenin(const QStringList& adlar) const;
    // The count the board gives for this upload: its voucher cut lines that name this upload's
    // vouchers; nothing when it names none. A cut-finished or cut-failed line names no voucher
    // and is never a count of its own: Velon shows earlier uploads' lines again.
    std::optional<int> sayi(const QStringList& adlar) const;
};
PanoKesimi pano_kesimi(const QString& yeni_metin);

// What the board's lines written after the baseline (`yeni_metin`, in their order) say of this
// cut's end: a cut-finished or cut-failed line counts only after a voucher cut line that names
// one of this upload's vouchers (`adlar`). Before any such line it is an earlier upload's,
// brought back onto the board late (after the baseline settled).
struct PanoSonu {
    bool bitti = false;      // a cut-finished line of this cut
    bool reddetti = false;   // a cut-failed line of this cut
};
PanoSonu pano_bu_kesimin_sonu(const QString& yeni_metin, const QStringList& adlar);

// The number cut from this upload's own evidence. The list's rows confirm a cut; the board's
// lines of this upload only back them up. The list's count stands when the board gives none or
// the same; when the two differ, or only the board gives one, the number is unproven (nothing),
// never a full send. `not_metni` says which count was taken, or why none was.
struct KesimSayisi {
    std::optional<int> sayi;
    QString not_metni;
    bool uyusmadi = false;  // the board gave a count the list's rows do not confirm
};
KesimSayisi kesim_sayisi(const std::optional<int>& liste, const std::optional<int>& pano);

// What a cut has shown so far, kept across the readings of its wait: a voucher once seen cut
// stays cut with the number it last showed, whatever a later reading shows (Velon may take the
// page away in the middle of the cut, a session timeout say, and a reading then holds nothing).
// The list's rows count; the board's lines of this upload only while no row was ever read.
struct KesimIzi {
    QMap<int, QString> satirlar;  // place in the list -> number of the row seen cut (may be empty)
    QStringList pano;             // the board's numbers of this upload, in order, once each
    bool satir_goruldu = false;   // a reading held the list's rows
    // One reading: the rows as they stand (with what `bu_kesim` made of them) and the board's
    // numbers of this upload.
    void ekle(const QList<FisSonucu>& satirlar_, const BuKesim& kesim, const QStringList& pano_nolari);
    // How many vouchers were seen cut.
    int sayi() const;
    // Their numbers: the rows' in list order; the board's when the rows show fewer.
    QStringList nolar() const;
};

// Seconds the cut may take: 30 per voucher, at least 150, at most 1200.
int kesim_tavani(int fis_sayisi);

// The verdict of an upload: the "SONUÇ:" line and its further lines, and the exit code. `k`
// vouchers cut as this upload's own evidence shows it, nothing when it cannot be read;
// `ayristirilan` Velon's parse count when known; `dosyadaki` the file's count. Without a parse
// count the file's count is the expectation. Only a count that was read can be a full send.
struct GonderimSonucu {
    QStringList satirlar;
    int kod = 2;
};
GonderimSonucu gonderim_sonucu(std::optional<int> k, std::optional<int> ayristirilan, int dosyadaki);

// --- On the import screen ----------------------------------------------------------------

// The vouchers of the first document (top first) whose voucher list holds any; empty without
// a list. Ends at the top document.
QList<FisSonucu> _fis_sonuclari(Surucu& s);
int _fis_div_sayisi(Surucu& s);
// (vouchers in the list, vouchers whose result box holds any text).
QPair<int, int> _kesim_ilerlemesi(Surucu& s);
// The list's rows kept through the cut: `_kesim_kaydini_baslat`, just before "Fiş Kes", has the
// page keep the rows at every change, so rows that Velon writes and then empties are still read.
struct KesimSatirlari {
    QList<FisSonucu> satirlar;
    bool canli = false;  // the list holds them now (else they are its last rows before it emptied)
};
bool _kesim_kaydini_baslat(Surucu& s);
KesimSatirlari _kesim_satirlari(Surucu& s);
// The board's whole content: every frame's text, hidden parts included, joined by line ends.
QString _pano_butun_metni(Surucu& s);
// The board counters over that content.
KesimSayaci _pano_sayaci(Surucu& s);
int _pano_hata(Surucu& s);

// What stood on the import screen before anything of the cut was pressed.
struct KesimTabani {
    QStringList pano;           // the board's sentences, hidden ones included, once settled after "Kapat"
    QList<FisSonucu> sonuclar;  // the result boxes just before "Fiş Kes"
    QStringList dosya_nolari;   // the file's vouchers
};
// The end of the cut wait: this upload's rows as they stood (and as last seen while the list
// still held them), what the board wrote after the press, and the reason (empty when the cut
// ended normally).
struct KesimBeklemesi {
    BuKesim kesim;
    QList<FisSonucu> son_liste;  // the last reading of the list that held rows
    PanoKesimi pano;
    KesimIzi iz;                 // every voucher seen cut during the wait
    QString neden;
    bool oturum_dustu = false;   // Velon's page turned into a login or session-timeout page
};
// Waits for the cut after "Fiş Kes": until every row of the list shows its voucher cut or
// refused, or nothing on the page has changed for the quiet limit since the last change (a row
// still blank then was not cut), or the session drops (Velon shows its login or
// session-timeout page instead), or the ceiling. The progress it prints never falls. The board's cut-finished line never ends the
// wait while the list holds this upload's rows; without them it does, a short while later.
KesimBeklemesi _fis_kesim_bekle(Surucu& s, int beklenen, const KesimTabani& taban);

struct GonderIstegi;
// The upload job: 0, 2, 3 or 4; a stop ends the run with 1.
int gonder(const GonderIstegi& istek);

} // namespace velon_robot
