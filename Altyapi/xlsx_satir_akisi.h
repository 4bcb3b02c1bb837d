#pragma once
// Rows of a worksheet written in one pass as XML text, compressed as they come, for sheets of
// many rows (the text of a large sheet is never held whole). The workbook
// stays open in the editor (styles, panes, widths and the other parts change there as
// usual); the rows below the sheet's own ones are emitted in order, each cell with the style
// it is given, and handed to the editor, which writes them into the sheet when it saves.
// Text goes to the shared-string table as metin_yaz puts it, numbers and dates are written
// as sayi_yaz and tarih_yaz write them, a style-only cell as stil_ata leaves it: the saved
// workbook holds the cells the editor's own calls would give, without a tree node per cell.
//
//   XlsxSatirAkisi a(kitap, sayfa);
//   a.satir(2);
//   a.metin(1, QStringLiteral("30042026"), metin_stili);
//   a.tarih(2, gun, tarih_stili);
//   a.sayi(8, 1250.4, tutar_stili);
//   a.bitir();                       // the rows go to the workbook
//   kitap.kaydet(hedef);
//
// Rows ascend, cells ascend within a row; a row without cells is left out. Errors (a cell
// outside the sheet, a text too long, a number that is not finite, rows out of order) are
// recorded in the editor like its own, and its kaydet reports them.
#include "Altyapi/xlsx_duzenleyici.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

namespace altyapi {

class XlsxSatirAkisi {
public:
    XlsxSatirAkisi(XlsxDuzenleyici& kitap, int sayfa);
    XlsxSatirAkisi(const XlsxSatirAkisi&) = delete;
    XlsxSatirAkisi& operator=(const XlsxSatirAkisi&) = delete;

    // Room for about this many rows of this many cells, taken at once, and in the shared-string
    // table for about one new text a row: a sheet of many rows then grows without copying its
    // text or rebuilding the table as it goes.
    void yer_ayir(int satir_sayisi, int sutun_sayisi);

    // Starts row `no` (after every row before it).
    void satir(int no);
    // Cells of the current row; `stil` is the cell's style index (0 = the default style).
    void metin(int sutun, const QString& metin, int stil);
    void sayi(int sutun, double sayi, int stil);
    // An invalid day writes nothing.
    void tarih(int sutun, const QDate& gun, int stil);
    // A cell without a value, only its style.
    void bos(int sutun, int stil);

    // Hands the rows to the workbook (once; nothing can be added after).
    void bitir();

private:
    bool hucre_ac_(int sutun, int stil, const char* tur);
    void hata_(const QString& ayrinti);

    XlsxDuzenleyici& kitap_;
    int sayfa_;
    bool tarih_1904_;
    // Tags with the sheet's element prefix.
    QByteArray satir_ac_, satir_kapa_, hucre_ac_metni_, deger_ac_, deger_kapa_;
    QByteArray metin_;          // the rows not yet compressed
    DeflateYazici sikistirici_; // the rows before them
    int satir_ = 0;             // current row (0 before the first)
    bool satir_acik_ = false;   // its <row> is written (it has a cell)
    int sutun_ = 0;             // last column written in the current row
    int r1_ = 0, r2_ = 0, c1_ = 0, c2_ = 0;
    struct SonMetin {
        QString metin;
        int indeks = -1;
    };
    std::vector<SonMetin> son_metinler_;  // per column: the last text and its shared-string index
    // The date style of each cell style a date was given with (few): found once, not per cell.
    std::vector<std::pair<int, int>> tarih_stilleri_;
    bool bitti_ = false;
    bool hatali_ = false;       // after an error nothing more is written
};

} // namespace altyapi
