#pragma once
// What a row of a statement table is, by its content alone: a movement, a movement whose day
// stands in a row above (a date written once per day, merged cells), the second line of the
// description above, a balance row (opening or closing), page furniture (a repeated header, a
// repeated title line, a page number, a page total), an empty row, or something unreadable.
// The Excel reader, the PDF readers and the audit's independent counter classify rows with
// these functions, so they agree on which rows are movements. Numbers decide nothing here
// except in `bakiye_satiri_mi`: the caller reads them under the statement's own writing first.
#include "Altyapi/xlsx_hucre.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>
#include <optional>

namespace banka_aktarim::satir {

// ---- Folding -------------------------------------------------------------------------------
// A text folded as column headers are (`altyapi::baslik_metni`, then N: blanks reduced and
// trimmed, Turkish letters to Latin ones, upper case), written after what `hedef` holds. Every
// test below compares texts folded so; it allocates nothing once `hedef` has grown.
void katla_ekle(QString& hedef, QStringView metin);

// ---- Column roles --------------------------------------------------------------------------
// The role of a statement table's column by its header text: `_gnl_rol`'s, except that an
// amount header naming one side is that side's column: "Borç Tutarı", "Alacak Tutar", "Tutar
// (Borç)" are the debit and the credit column, not one amount column. The Excel reader and the
// audit's counter decide a header's role with this one function.
QString sutun_rolu(const QString& baslik);

// ---- Balance rows --------------------------------------------------------------------------
enum class BakiyeSozu {
    Yok,      // the description names no balance
    Acilis,   // "DEVİR", "DEVREDEN", "NAKLİ YEKÜN", "ÖNCEKİ BAKİYE", "AÇILIŞ/DÖNEM BAŞI BAKİYESİ"
    Kapanis,  // "DÖNEM SONU/KAPANIŞ BAKİYESİ", "GÜN SONU BAKİYESİ", "SAYFA SONU BAKİYESİ"
};

// The balance a description names, by its words (folded as column headers are: blanks
// reduced, then N). The description must be that phrase and nothing else than dates, amounts,
// punctuation and the words around a balance ("BAKİYE", "TL", "TARİHLİ", "İTİBARIYLA", …):
// "31.03.2026 DEVİR" and "DÖNEM SONU BAKİYESİ:" name one, "HESABA DEVİR GELEN EFT" names none.
BakiyeSozu bakiye_sozu(const QString& aciklama);
// The same of a description folded already (`katla_ekle`).
BakiyeSozu katli_bakiye_sozu(QStringView katli);

// Whether a row whose description names a balance is a balance row by its numbers (read under
// the statement's own writing; nothing = empty cell): an opening row's amount is empty, 0 or
// its own balance written again; a closing row's amount is empty, 0 or the balance before it
// (`onceki`, the balance of the last movement; without one, its own balance), sizes compared
// whatever their signs. A row that fails
// this is a movement that happens to use such words.
bool bakiye_satiri_mi(BakiyeSozu soz, std::optional<double> tutar, std::optional<double> bakiye,
                      std::optional<double> onceki);

// ---- Page furniture ------------------------------------------------------------------------
// A page number line: "Sayfa 2/5", "Sayfa: 2", "2 / 5", "Page 2 of 5", "- 2 -", "2. Sayfa".
bool sayfa_numarasi_mi(const QString& metin);
bool katli_sayfa_numarasi_mi(QStringView katli);
// A page or running total: a text with the word "TOPLAM" ("SAYFA TOPLAMI", "ARA TOPLAM",
// "GENEL TOPLAM", "TOPLAMLAR"), folded as headers are. `tur` asks it only of rows without a day
// whose description names no balance.
bool toplam_satiri_mi(const QString& metin);
bool katli_toplam_satiri_mi(QStringView katli);
// A row's texts as the repetition tests compare them: each cell folded and trimmed, empty
// cells left out, the rest joined by " | ".
QString satir_izi(const QStringList& hucreler);

// ---- Rows of a table -----------------------------------------------------------------------
// A row as its reader cut it: whether its date cell holds a day, an amount cell a number, the
// balance cell a number (empty cells hold none; a cell that is no number counts as none and
// the reader says so itself), the description's text, and the texts of all its cells.
struct SatirIcerigi {
    bool tarih = false;
    bool tutar = false;
    bool bakiye = false;
    QString aciklama;
    QStringList hucreler;       // every cell's text in column order, empty ones included
    bool aciklama_disi = false; // a cell other than the description (and the type column) holds text
};

enum class SatirTuru {
    Bos,        // nothing in it
    Hareket,    // a day and an amount
    GunuUstte,  // an amount and a balance without a day: the day of the movement above
    Devam,      // only description text: the description of the movement above goes on
    Bakiye,     // its description names a balance: `bakiye_satiri_mi` decides with the numbers
    Sayfa,      // the header or a title line again, a page number, a page total
    Okunamaz,   // none of these (a footer below the last movement; between movements a stop)
};

// A row as the classification reads it: its cells folded once into one buffer that the next
// row reuses (`yeni`), so a table is classified without an allocation per row. A workbook's
// number, date or truth cell is folded only when a test needs its text (a row that could be a
// repeated title or header), which movement rows never do.
class KatliSatir {
public:
    bool tarih = false;
    bool tutar = false;
    bool bakiye = false;
    bool aciklama_disi = false;  // a cell other than the description (and the type column) holds text

    // Empties the row for the next one, keeping its buffer.
    void yeni();
    // The next cell in column order; `aciklama` marks the description's cell.
    void hucre(QStringView metin, bool aciklama = false);
    void hucre(const altyapi::HucreDegeri& v, bool aciklama = false);
    // The description, where it is no cell of the row.
    void aciklama(QStringView metin);

    // The non-empty folded cells in order, and the folded description.
    qsizetype dolu_sayisi() const { return dolu_.size(); }
    QStringView dolu(qsizetype i) const;
    QStringView katli_aciklama() const;
    bool aciklama_bos() const { return aciklama_bos_; }  // the description holds only blanks
    // The balance the description names (`katli_bakiye_sozu`), folding it only when its first
    // word could start a balance phrase.
    BakiyeSozu aciklama_bakiye_sozu() const;

    // Whether the row's trace (`satir_izi`) is `iz`, which joins `ayrac` " | " in all.
    bool izi_mi(const QString& iz, qsizetype ayrac) const;

private:
    struct Parca {
        qsizetype bas = 0;
        qsizetype uzunluk = -1;                        // -1: not folded yet
        const altyapi::HucreDegeri* deger = nullptr;   // a cell folded by its text (`yazi`) when asked
        QStringView ham;                               // or a text cell's own text, folded when asked
        int no = -1;                                   // the cell's place in the row
    };
    QStringView parca(const Parca& p) const;
    mutable QString tampon_;
    mutable QVarLengthArray<Parca, 16> dolu_;
    mutable Parca aciklama_;
    bool aciklama_bos_ = true;
    int sayac_ = 0;
};

// The classification of one table: the header's texts and the rows above it (the title lines
// a printed export repeats on every page) are what later rows are compared with.
class TabloSiniflamasi {
public:
    TabloSiniflamasi(const QStringList& baslik, const QList<QStringList>& ust_satirlar);

    // What the row is. The order of the tests: empty, repeated header or title, page number
    // or total (rows without a day only), balance words, movement, movement without a day,
    // continuation, unreadable.
    SatirTuru tur(const KatliSatir& s) const;
    // The same of a row cut into texts (folded here).
    SatirTuru tur(const SatirIcerigi& s) const;

private:
    QStringList baslik_;         // folded header texts
    QStringList ust_izleri_;     // `satir_izi` of each non-empty row above the header
    QList<qsizetype> ust_ayraclari_;  // how many " | " each of them holds
};

} // namespace banka_aktarim::satir
