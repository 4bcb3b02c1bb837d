#pragma once
// Daily zip copies of the company tree `Firmalar/` (with the office library and the office
// folder) in the backup folder outside the data root, their rotation, and the restore of the
// company tree from such a copy.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace cekirdek::yedek {

inline constexpr char ON_EK[] = "Firmalar_";
inline constexpr char DAMGA_BICIMI[] = "yyyyMMdd_HHmmss";
inline constexpr char EK_ON_EK[] = "_disaridan/";
inline constexpr char ONCEKI_ON_EK[] = "Firmalar.OncekiHali ";
inline constexpr int EN_COK_ADET = 14;
inline constexpr qint64 EN_COK_BAYT = 10737418240LL;
inline constexpr char MANIFEST[] = "manifest.txt";

// Left out of a backup: `.Arsiv` folders, ".onbellek" files, "~$" office lock files, the
// program's own lock files (".kilit": the store and run locks, empty files that only mean
// something while a program holds them), and the temporary files a write cut short leaves
// behind (any name holding ".tmp": "a.json.tmp", "a.xlsx.tmp1"), all in any case.
inline const QStringList ATLANAN_KLASORLER{QStringLiteral(".Arsiv")};
inline const QStringList ATLANAN_UZANTILAR{QStringLiteral(".onbellek"), QStringLiteral(".kilit")};
inline const QStringList ATLANAN_ON_EKLER{QStringLiteral("~$")};
inline const QStringList ATLANAN_ARA_EKLER{QStringLiteral(".tmp")};
// A restore extracts at most this many times the zip's own size (and never more than the
// free space of the disk that takes it).
inline constexpr qint64 EN_COK_ACILMA_KATI = 50;

// The current backup folder (set by the settings), read at every use.
QString DIZIN();

struct Yedek {
    QString yol;
    QString damga;
    qint64 boyut = 0;
    QDateTime zaman;
};

struct YedekSonucu {
    QString yol;          // the zip, empty when no backup was written
    int dosya = 0;        // files taken, office files included
    QStringList atlanan;
    qint64 bayt = 0;
    bool atlandi = false; // no backup was attempted
    QStringList silinen;        // backups deleted by rotation (daily run)
    QStringList silinen_kopya;  // deletion safety copies pruned (daily run)
};

struct GeriDonusSonucu {
    QString arsivlenen;  // the set-aside folder, empty when there was no company tree
    int dosya = 0;       // entries extracted
};

// Backups in DIZIN(), newest first by stamp; empty when the folder is missing.
QList<Yedek> yedekler();
bool bugun_yedek_var_mi();
qint64 toplam_boyut();

// Takes a backup of `firmalar_dizini` (and of `Kutuphane` and `Ofis` beside it) into
// `hedef`, or into DIZIN() under a new name. Throws CumleliHata when DIZIN() cannot be made.
YedekSonucu al(const QString& firmalar_dizini, const QString& hedef = {});

// Rotation: beyond the newest `en_cok_adet`, then by total size; the newest always stays.
QStringList buda(int en_cok_adet = EN_COK_ADET, qint64 en_cok_bayt = EN_COK_BAYT);

// At most one backup a day: `al`, `buda` and the pruning of the deletion safety copies.
YedekSonucu gunluk_yedek(const QString& firmalar_dizini);

// The daily backup as the start-up worker runs it: never raises; a failure becomes a result
// with an empty `yol`, its text in `atlanan` and `atlandi` false (and is logged).
YedekSonucu gunluk_yedek_hatasiz(const QString& firmalar_dizini);

// Restores the company tree. The zip is checked and extracted into a temporary folder beside
// `firmalar_dizini` first; only then does the current tree become the set-aside folder and
// the extracted tree take its place. A zip holding any entry that could not be extracted
// where its name says (an unsafe name, a file where another entry needs a folder), or whose
// contents would exceed the free space or EN_COK_ACILMA_KATI times its size, is refused
// before anything is written. Throws DegerHatasi with a finished sentence.
GeriDonusSonucu geri_don(const QString& zip_yolu, const QString& firmalar_dizini);

// Companies in a backup; 0 when the zip cannot be opened.
int firma_sayisi(const QString& zip_yolu);

// Whether a zip entry name may be extracted below a folder: relative, "/" separated, no
// "..", no drive, no backslash, no control or bidirectional-control character.
bool guvenli_girdi_adi(const QString& ad);

// Tests only: decides whether a file can be read before it is taken into a backup (an error
// text, or empty when readable). An empty function restores the real check.
using OkumaDenetcisi = std::function<QString(const QString& yol)>;
void okuma_denetcisi_koy(OkumaDenetcisi denetci);

} // namespace cekirdek::yedek
