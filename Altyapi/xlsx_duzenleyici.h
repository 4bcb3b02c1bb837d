#pragma once
// In-place XLSX editor: opens a workbook, changes cells, rows, styles, panes and column
// widths, and saves the whole package through a temporary file and an atomic replace.
// Everything it does not touch (styles, number formats, quote prefixes, frozen panes,
// other parts) is written back as it was. Also makes new, empty workbooks.
//
// Rows and columns are 1-based as in Excel ("A1" = row 1, column 1); sheets are indices
// into sayfa_adlari(). Text goes to the shared-string table, escaped for XML (control
// characters as `_xHHHH_`, a literal `_xHHHH_` guarded by `_x005F_`).
// Formulas are not rewritten when rows move.
#include "Altyapi/xlsx_hucre.h"
#include "Altyapi/zip_arsiv.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace altyapi {

enum class YatayHizalama { Genel, Sol, Orta, Sag };

// Changes to a cell style; unset fields keep the base style's value.
struct HucreStili {
    std::optional<QString> yazi_tipi;    // font name ("Calibri")
    std::optional<double> boyut;         // font size in points
    std::optional<bool> kalin;           // bold
    std::optional<QString> dolgu;        // solid fill colour "RRGGBB" or "AARRGGBB"; "" = no fill
    std::optional<QString> sayi_bicimi;  // number format code: "DD.MM.YYYY", "#,##0.00", "@", "General"
    std::optional<YatayHizalama> yatay;  // horizontal alignment
    std::optional<bool> tirnak_oneki;    // quote prefix: the cell is shown as text as typed

    bool bos_mu() const {
        return !yazi_tipi && !boyut && !kalin && !dolgu && !sayi_bicimi && !yatay && !tirnak_oneki;
    }
};

class XlsxDuzenleyici {
public:
    static Sonuc<XlsxDuzenleyici> ac(const QString& yol);
    // A new workbook with these sheets (at least one; names of at most 31 characters
    // without []:*?/\ and distinct without regard to case).
    static Sonuc<XlsxDuzenleyici> yeni(const QStringList& sayfa_adlari);

    XlsxDuzenleyici(XlsxDuzenleyici&&) noexcept;
    XlsxDuzenleyici& operator=(XlsxDuzenleyici&&) noexcept;
    ~XlsxDuzenleyici();

    QStringList sayfa_adlari() const;
    std::optional<int> sayfa_bul(const QString& ad) const;
    int etkin_sayfa() const;
    void etkin_sayfa_yap(int sayfa);
    bool tarih_1904() const;
    // Adds an empty worksheet at the end; returns its index, or nothing for a bad name.
    std::optional<int> sayfa_ekle(const QString& ad);

    // Cell values. `stil` < 0 keeps the cell's style (a new cell takes its row's or column's).
    void metin_yaz(int sayfa, int satir, int sutun, const QString& metin, int stil = -1);
    void sayi_yaz(int sayfa, int satir, int sutun, double sayi, int stil = -1);
    void mantik_yaz(int sayfa, int satir, int sutun, bool deger, int stil = -1);
    // Dates are serial numbers; a cell whose style shows no date gets "DD.MM.YYYY"
    // (with " HH:MM:SS" for a date-time) added to its style.
    void tarih_yaz(int sayfa, int satir, int sutun, const QDate& gun, int stil = -1);
    void tarih_saat_yaz(int sayfa, int satir, int sutun, const QDateTime& zaman, int stil = -1);
    void deger_yaz(int sayfa, int satir, int sutun, const HucreDegeri& deger, int stil = -1);
    // Removes the value (and formula) and keeps the style.
    void temizle(int sayfa, int satir, int sutun);

    // Styles: the index of a cell's style, and styles derived from others. A derived
    // style identical to an existing one reuses it.
    int hucre_stili(int sayfa, int satir, int sutun) const;
    void stil_ata(int sayfa, int satir, int sutun, int stil);
    int stil_turet(int taban_stil, const HucreStili& degisim);
    // Sets the quote-prefix flag on the cell's own style.
    void tirnak_oneki_ver(int sayfa, int satir, int sutun);
    // Number format code of a style ("General" for the default).
    QString stil_sayi_bicimi(int stil) const;

    // Frozen panes with `sol_ust` as the first free cell ("A2" freezes row 1); "" unfreezes.
    void donmus_bolme(int sayfa, const QString& sol_ust);
    void sutun_genisligi(int sayfa, int sutun, double genislik);

    // Last row holding any cell (0 for an empty sheet).
    int son_satir(int sayfa) const;
    // Inserts `adet` empty rows before row `once`, moving the rows below down.
    void satir_ekle(int sayfa, int once, int adet = 1);
    // Deletes rows `satir`..`satir+adet-1`, moving the rows below up.
    void satir_sil(int sayfa, int satir, int adet = 1);

    // First error of a value that cannot be written (kaydet reports it too).
    const std::optional<DosyaHatasi>& hata() const;
    // Records an error of the caller's (a file error without a path gets the workbook's);
    // the first error stays.
    void hata_bildir(const DosyaHatasi& hata);

    // Rows given as text, for sheets of many rows (XlsxSatirAkisi, xlsx_satir_akisi.h).
    // The shared-string index metin_yaz gives `metin` (added when new); nothing, with the
    // error recorded, for a text longer than a cell holds (`satir`, `sutun` name the cell).
    std::optional<int> paylasilan_metin(int satir, int sutun, const QString& metin);
    // Room for about `adet` new shared strings, so that a large sheet's table does not grow
    // step by step.
    void paylasilan_metin_yeri_ayir(qsizetype adet);
    // The style of a date written with style `stil`: tarih_yaz adds "DD.MM.YYYY" to a style
    // that shows plain numbers.
    int tarih_stili(int stil);
    // Element prefix of the sheet's XML ("" or, say, "x:").
    QByteArray sayfa_oneki(int sayfa) const;
    // Finished `<row>` elements of the sheet, written after its own rows when it is saved;
    // their cells take rows `ilk_satir`..`son_satir` and columns `ilk_sutun`..`son_sutun`
    // (the used range grows by them). Rows of the sheet from `ilk_satir` on must hold no
    // cells (empty ones are dropped, with their heights); the editor's own view of the sheet
    // (cells, son_satir) does not see the given rows. Replaces rows given before.
    void satir_metni_ver(int sayfa, DeflateParcasi satirlar, int ilk_satir, int son_satir, int ilk_sutun, int son_sutun);

    // Writes the workbook to `hedef` (a temporary file beside it, then a replace);
    // on failure the previous `hedef` stays byte-identical.
    Durum kaydet(const QString& hedef, const YerDegistirici& yer_degistir = {});

private:
    XlsxDuzenleyici();
    static Sonuc<XlsxDuzenleyici> kur_(XlsxDuzenleyici d, bool bos_olabilir);
public:
    struct Ic;

private:
    std::unique_ptr<Ic> ic_;
};

} // namespace altyapi
