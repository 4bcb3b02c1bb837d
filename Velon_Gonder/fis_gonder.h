#pragma once
// The voucher upload's decisions that need no browser: how many vouchers a file holds, what
// Velon's processing board says (parse count, vouchers cut, cut finished or failed), which
// voucher numbers belong to this upload, Velon's rejection sentences, the ceiling of the cut
// wait and the verdict of a run. Cutting cannot be undone in Velon, so every doubt here
// counts against going on.
#include "Velon_Gonder/surucu.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace velon_robot {

inline constexpr int FIS_SAYISI_SINIRI = 50;  // Velon silently takes only the first 50
inline constexpr int _YUKLEME_SN = 1200;
inline constexpr int _KESIM_SESSIZ = 75;

// The file's vouchers: the distinct non-empty values of the first sheet's column A from row 2
// on, trimmed, in the order met. Nothing when the file cannot be read: a file whose vouchers
// cannot be counted is never sent.
struct FisSayimi {
    int sayi = 0;
    QStringList numaralar;
};
std::optional<FisSayimi> xlsx_fis_sayisi(const QString& yol);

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
};
// Each message of an "error" result, white space collapsed, once each, in list order.
QStringList velon_red_mesajlari(const QList<FisSonucu>& sonuclar);

// The list's numbers when it has any (exact: Velon writes only this file's vouchers there);
// else the board's, the last `beklenen` of them (with a note) when the board holds more.
QPair<QStringList, QString> fis_nolari_sec(const QStringList& dom_nolari, const QStringList& metin_nolari,
                                           std::optional<int> beklenen);

// This upload's cut as its own result rows prove it: the rows of the voucher list matched to
// the file's vouchers, a row counting only when its result box changed after "Fiş Kes" was
// pressed (`once` is the list as it stood just before the press). The board never counts:
// it may hide an earlier upload's lines and show them again.
struct BuKesim {
    int satir = 0;      // rows of the list that are vouchers of this file
    int yabanci = 0;    // rows that are not (no number, a number not in the file, a number twice)
    int yazili = 0;     // this file's rows whose box changed since the press
    int basarili = 0;   // … to a success
    int hatali = 0;     // … to an error
    QStringList nolar;  // numbers of the rows cut, in list order
    // Whether the rows prove a count: a list that holds this file's vouchers and nothing else.
    bool kanitli() const { return satir > 0 && yabanci == 0; }
};
BuKesim bu_kesim(const QList<FisSonucu>& simdi, const QList<FisSonucu>& once, const QStringList& dosya_nolari);

// Seconds the cut may take: 30 per voucher, at least 150, at most 1200.
int kesim_tavani(int fis_sayisi);

// The verdict of an upload: the "SONUÇ:" line and its further lines, and the exit code. `k`
// vouchers cut as this upload's own rows prove it, nothing when they cannot prove a count;
// `ayristirilan` Velon's parse count when known; `dosyadaki` the file's count. Without a parse
// count the file's count is the expectation. Only a proven count can be a full send.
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
// The board's whole content: every frame's text, hidden parts included, joined by line ends.
QString _pano_butun_metni(Surucu& s);
// The board counters over that content.
KesimSayaci _pano_sayaci(Surucu& s);
int _pano_hata(Surucu& s);

// What stood on the import screen before anything of the cut was pressed.
struct KesimTabani {
    KesimSayaci pano;           // the board's whole content, read before "Kapat"
    int hata = 0;               // its cut-failed lines
    QList<FisSonucu> sonuclar;  // the result boxes just before "Fiş Kes"
    QStringList dosya_nolari;   // the file's vouchers
};
// The end of the cut wait: this upload's rows as they stood, the reason (empty when the cut
// ended normally) and whether the board gained a cut-finished line over its baseline.
struct KesimBeklemesi {
    BuKesim kesim;
    QString neden;
    bool pano_bitti = false;
};
// Waits for the cut after "Fiş Kes". The board's new lines only tell that Velon has finished;
// what was cut is read from the result rows.
KesimBeklemesi _fis_kesim_bekle(Surucu& s, int beklenen, const KesimTabani& taban);

struct GonderIstegi;
// The upload job: 0, 2, 3 or 4; a stop ends the run with 1.
int gonder(const GonderIstegi& istek);

} // namespace velon_robot
