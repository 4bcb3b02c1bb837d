#pragma once
// Bulk company import from an Excel list. Offices lay their client lists out in every way, so
// nothing is assumed of the layout: the sheet is read as rows of cell texts, the header row
// and the column of company names are guessed from hint words over mostly textual columns,
// and every row becomes a candidate with its state. Reading, guessing and listing write
// nothing; only `olustur`, after the user has confirmed the preview, creates folders, and one
// company's failure never stops the others.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace cekirdek::toplu_firma {

// Rows read from a sheet at most.
inline constexpr int AZAMI_SATIR = 5000;
// Rows searched for the header row, and the longest header cell that is a column name.
inline constexpr int BASLIK_ARAMA_SATIRI = 25;
inline constexpr int BASLIK_AZAMI_KARAKTER = 40;

// Header hints: strong ones score 2, weak ones 1.
const QStringList& _GUCLU_IPUCU();
const QStringList& _ZAYIF_IPUCU();
// Turkish lower-case pairs applied before general lower-casing: İ→i, I→ı, Ç→ç, Ğ→ğ, Ö→ö, Ş→ş,
// Ü→ü, Â→a, Î→i.
const QList<std::pair<QChar, QChar>>& _KUCUK();

// States of a candidate.
inline const QString YENI = QStringLiteral("yeni");          // can be created
inline const QString VAR = QStringLiteral("var");            // a company of that name exists
inline const QString TEKRAR = QStringLiteral("tekrar");      // repeated in the list
inline const QString GECERSIZ = QStringLiteral("gecersiz");  // cannot be a folder name

// One candidate row.
struct Aday {
    QString ham;      // the cell as read (trimmed)
    QString ad;       // the folder name made from it; empty when none could be made
    QString durum;    // YENI, VAR, TEKRAR or GECERSIZ
    QString aciklama; // the reason shown beside the state
    bool eklenebilir() const { return durum == YENI; }
    bool operator==(const Aday&) const = default;
};

using Satirlar = QList<QStringList>;

// The workbook's sheet names in order. ".xls" (any case) is read by the legacy reader, any
// other file by the XLSX reader. "Dosya bulunamadı: %s" (DegerHatasi) for a missing file; an
// unreadable workbook raises the reader's sentence (altyapi::DosyaOkumaHatasi), a missing
// reader program the missing-component failure (hata_metni::BilesenEksik).
QStringList sayfalar(const QString& yol);

// At most `azami` rows of the sheet `sayfa` as cell texts: empty for an empty cell, a
// whole-number float without decimals (12.0 -> "12"), anything else its text, trimmed. An empty
// name, or one the workbook lacks, reads the first sheet (XLS) or the active sheet (XLSX).
// Failures as `sayfalar`.
Satirlar satirlar(const QString& yol, const QString& sayfa = {}, int azami = AZAMI_SATIR);

// What one read of a sheet gave: its first rows and how many rows beyond the limit were left
// out, so that a long list is never cut short without a word.
struct Okuma {
    Satirlar satirlar;        // as `satirlar` gives them
    int azami = AZAMI_SATIR;  // the limit of the read
    int atlanan = 0;          // rows past the limit holding at least one non-empty cell, not read

    // "Listenin ilk 5000 satırı okundu; sonraki 12 satır alınmadı. Kalan firmaları ayrı bir
    // listeyle ekleyin." for the import dialog; empty when nothing was left out.
    QString atlanan_notu() const;
    bool operator==(const Okuma&) const = default;
};
// `satirlar` with the count of the rows left out. Failures as `sayfalar`.
Okuma oku(const QString& yol, const QString& sayfa = {}, int azami = AZAMI_SATIR);

// (header row index, name column index); the header index is -1 when no header row was found.
std::pair<int, int> tahmin(const Satirlar& satirlar);

// The candidates of the rows below `baslik_satiri` (-1 skips none) whose cell in `sutun`,
// trimmed, is not empty, in row order. Writes nothing.
QList<Aday> adaylar(const Satirlar& satirlar, int sutun, int baslik_satiri = -1);

// Creates every addable candidate in order with the book type (none when empty): (created
// company keys, error lines "<name>: <sentence>").
std::pair<QStringList, QStringList> olustur(const QList<Aday>& adaylar, const QString& defter_turu = {});

// ---- Helpers, shared with the tests ----
QString _kucuk(const QString& metin);
// Not empty, and digits only once ".", "," and blanks are removed.
bool _sayisal(const QString& metin);
// 0, 1 or 2: the strongest hint a word of the header cell begins with, being at most two
// characters longer than it; words and hints are compared lower-cased the Turkish way ("/" and
// "_" read as blanks), and also by their search keys, so that "FIRMA" finds "firma".
int _ipucu_puani(const QString& hucre);
// More than half of the non-empty cells of the column below the header row are not numeric
// (and there is at least one).
bool _metinsel(const Satirlar& satirlar, int sutun, int baslik_satiri);

} // namespace cekirdek::toplu_firma
