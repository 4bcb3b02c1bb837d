#pragma once
// Workbooks that clients bring, for every reader of an outside table (bank statements, the
// chart, sub-ledgers, journals, business-ledger lists, invoice and free-voucher lists):
//
// - `icerik_turu` tells a file's kind by its first bytes, never by its name: an XLSX named
//   .xls and an .xls named .xlsx are what they are; an HTML page or a CSV text saved as .xls
//   is named as such.
// - `DisKitap::ac` opens either workbook kind by its content; any other kind is refused with
//   DosyaHatasi::Tur::BaskaTur, whose sentence says what the file is and what to do
//   ("Bu dosya bir HTML sayfası, Excel dosyası değil: Excel'de açıp .xlsx olarak kaydedin").
// - `baslikli_sayfa` is the sheet rule: the sheet a reader reads by default (XLSX: the
//   active one; XLS: the first) when the reader's own header test finds its header there,
//   else the first other sheet where it does. `bilgi()` gives the reader's information line
//   when another sheet was read ("'Hareketler' sayfası okundu"); with no sheet found,
//   `aranan_sayfalar()` names the sheets searched for the reader's stop sentence.
// - `baslik_metni` folds a header cell's text before a reader looks for its roles: line
//   breaks, tabs, no-break and other spaces and repeated blanks become one blank.
//
//   auto b = altyapi::baslikli_sayfa(yol, [](const altyapi::XlsxSayfa& s) { return bul(s).has_value(); });
//   if (!b) throw ...(b.hata().cumle());
//   if (!b->sayfa) throw ...("… başlık satırı bulunamadı: " + yol + " (" + b->aranan_sayfalar() + ")");
//   if (!b->bilgi().isEmpty()) cikti("  BİLGİ: " + b->bilgi());
#include "Altyapi/xls_okuyucu.h"
#include "Altyapi/xlsx_okuyucu.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace altyapi {

// What a file's first bytes say it is.
enum class IcerikTuru {
    Bos,         // no bytes at all
    Xlsx,        // a zip archive that is not an OpenDocument file (an Office Open XML workbook)
    Xls,         // an OLE2 compound file (a legacy Excel workbook)
    EskiXls,     // a bare BIFF2-BIFF4 workbook (Excel 2.x-4.x), no compound file
    Ods,         // an OpenDocument spreadsheet
    Pdf,
    Html,        // an HTML page or an Excel "web page" (MHTML)
    XmlTablo,    // an Excel 2003 XML spreadsheet
    Metin,       // text: CSV, tab-separated or any other plain text
    Resim,       // PNG, JPEG, GIF, WebP, TIFF, BMP
    Bilinmiyor,  // binary data of no kind above (a zip other than a workbook counts as Xlsx)
};

// How many leading bytes the test looks at.
inline constexpr int ICERIK_BAYTI = 4096;
IcerikTuru icerik_turu(const QByteArray& ilk_baytlar);
// The file's kind from its first bytes; nothing when it cannot be read.
std::optional<IcerikTuru> dosya_icerigi(const QString& yol);
// Whether the kind is a workbook that DisKitap opens.
inline bool calisma_kitabi_mi(IcerikTuru t) { return t == IcerikTuru::Xlsx || t == IcerikTuru::Xls; }
// The sentence for a file of kind `t` given to a reader of Excel workbooks (no final point):
// "Bu dosya bir HTML sayfası, Excel dosyası değil: Excel'de açıp .xlsx olarak kaydedin".
// Empty for the two workbook kinds.
QString excel_degil_cumlesi(IcerikTuru t);

class DisKitap {
public:
    // Opens the workbook at `yol` by its content. With `ilk_satirlar` > 0 a legacy workbook's
    // sheets hold only their first rows (XlsKitap::ac); XLSX sheets are read whole.
    static Sonuc<DisKitap> ac(const QString& yol, int ilk_satirlar = 0);

    IcerikTuru tur() const { return xls_ ? IcerikTuru::Xls : IcerikTuru::Xlsx; }
    const QString& yol() const { return yol_; }
    const QStringList& sayfa_adlari() const;
    bool tarih_1904() const;
    // The sheet a reader reads unless told otherwise: the active sheet of an XLSX workbook,
    // the first sheet of a legacy one.
    int varsayilan_sayfa() const;
    // Whether the sheet is hidden (known for XLSX workbooks; a legacy one's sheets count as shown).
    bool gizli_mi(int indeks) const;
    // A sheet's values; `tarihler` applies to legacy workbooks (XLSX dates stay dates).
    Sonuc<XlsxSayfa> sayfa(int indeks, XlsKitap::Tarihler tarihler = XlsKitap::Tarihler::Tarih) const;
    // The workbook underneath, for readers that need more (streaming an XLSX sheet).
    const XlsxKitap* xlsx() const { return xlsx_.get(); }
    const XlsKitap* xls() const { return xls_.get(); }

private:
    QString yol_;
    std::shared_ptr<const XlsxKitap> xlsx_;
    std::shared_ptr<const XlsKitap> xls_;
};

// The sheet a reader reads, found by its header test.
struct BaslikliSayfa {
    std::optional<XlsxSayfa> sayfa;  // nothing when no sheet has the header
    int indeks = -1;                 // the sheet read
    bool varsayilan = false;         // it is the sheet read by default
    QStringList aranan;              // the sheets searched, in the order searched

    // "'Hareketler' sayfası okundu" when a sheet other than the default one was read, else empty.
    QString bilgi() const;
    // "aranan sayfa: 'Sayfa1'" / "aranan sayfalar: 'Bilgi', 'Özet'".
    QString aranan_sayfalar() const;
};

using BaslikTesti = std::function<bool(const XlsxSayfa&)>;

// The sheet rule over an opened workbook. The default sheet first, then the others in
// order; a sheet that cannot be read is passed over while another may still have the header.
// With no sheet found: an error when a sheet could not be read (the default sheet's first),
// else a result without `sayfa`.
Sonuc<BaslikliSayfa> baslikli_sayfa(const DisKitap& kitap, const BaslikTesti& baslik_var,
                                    XlsKitap::Tarihler tarihler = XlsKitap::Tarihler::Tarih);
// The same, opening the file first.
Sonuc<BaslikliSayfa> baslikli_sayfa(const QString& yol, const BaslikTesti& baslik_var,
                                    XlsKitap::Tarihler tarihler = XlsKitap::Tarihler::Tarih);

// A header cell's text as the header searches compare it: trimmed, and every run of white
// space inside it (line breaks, tabs, no-break, narrow and other Unicode spaces) one blank;
// zero-width characters and soft hyphens left out. Letters are kept as they are: folding
// letters is the reader's own step after this one.
QString baslik_metni(const QString& metin);

// A header text folded for comparing it with a reader's hint words, both sides through this one
// step: `baslik_metni`, then the Turkish letters to their Latin ones whatever their case (ı, İ,
// i and I all become I; ş S, ğ G, ü U, ö O, ç C, â A, î I, û U) and upper case. "Belge
// Numarası", "BELGE NUMARASI" and "belge\nnumarasi" fold alike to "BELGE NUMARASI".
QString baslik_katla(const QString& metin);

} // namespace altyapi
