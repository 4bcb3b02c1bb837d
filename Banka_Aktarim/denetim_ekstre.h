#pragma once
// The statement checks of the audit: a second, independent count of the statement's movement
// lines and amounts against the engine's reading, the balance chain of that reading, and the
// movement archive against the statement.
//
// The counters work from line starts and text patterns of their own, never from the engine's
// readers (column positions, header roles, balance chains), so a fault of one method shows as a
// difference. Reading a file (its rows or its page text) is kept apart from counting: every
// counter has a form that takes the rows or text lines directly.
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/denetim_sonucu.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/ekstre_excel.h"

#include "Altyapi/tablo_tutari.h"

#include <QDate>
#include <QPair>
#include <QStringList>
#include <optional>
#include <vector>

namespace banka_aktarim::denetim {

struct AktarimSatiri;

// Movement lines counted and the sum of their signed amounts; `beyan` is the record count the
// statement declares itself (Garanti BBVA only), nothing when it states none.
// One counted movement line: its row in the sheet (1 = the first; 0 for a PDF line), the line's
// text for a PDF, its day when the counter read one, and its signed amount.
struct SayilanSatir {
    int satir = 0;
    QString metin;
    QDate gun;
    double tutar = 0;
};

struct Sayim {
    int adet = 0;
    double toplam = 0;
    std::optional<int> beyan;
    QList<SayilanSatir> satirlar;  // the counted lines in the statement's order
    // The period a workbook's title rows state ("Dönem: 01.04.2026 - 30.06.2026"), read by the
    // count itself; nothing where they state none.
    std::optional<QPair<QDate, QDate>> donem;
};

// ---- Column roles of a header -------------------------------------------------------------
// The columns a statement's header names, as the independent count reads them: each header text
// folded and given its role by the role table (`_gnl_rol`), a text naming debit and credit at
// once being a direction column ("yon"). Positions are column numbers for a sheet and the order
// of the header's words for a PDF line; -1 for none.
struct SayimBasligi {
    int tarih = -1, tutar = -1, borc = -1, alacak = -1, bakiye = -1, ek = -1, yon = -1;
    // The amount columns' order among the numeric columns (amount, debit, credit, balance,
    // overdraft), left to right.
    QStringList sayisal;
    // An amount column, or both a debit and a credit one: the header of a movement table.
    bool gecerli() const { return tutar >= 0 || (borc >= 0 && alacak >= 0); }
};
// The header of texts by position (empty texts give no column): the first column of each role
// holds; the balance column is never the amount, wherever it stands.
SayimBasligi sayim_basligi(const QList<QPair<int, QString>>& basliklar);
// The header two PDF text lines name together ("İşlem Açıklama Bakiye İşlem" over "Tarihi
// Tutarı"): the words of the lower line complete, in order, the upper line's words that name no
// column alone. An empty header when their numbers differ.
SayimBasligi iki_satirli_baslik(const QString& ust, const QString& alt);
// The header a PDF text line names, its words taken in order ("Ek Hesap Bakiyesi" and "İşlem
// Tipi" read as one header each).
SayimBasligi satir_basligi(const QString& satir);
// Of `adet` number tokens on a line, the one that is the amount under header `b` (the numbers
// stand in the header's numeric columns, the last in the last; with debit and credit columns side
// by side, one of them is empty and the amount stands in their place); nothing when the line's
// numbers do not fill them.
std::optional<int> tutar_sirasi(const SayimBasligi& b, int adet);

// ---- Values -------------------------------------------------------------------------------
// A text amount with decimals in one writing (altyapi::tablo_tutari, each text by its own
// writing): 1.234,56 · 1,234.56 · 1234,5 · -600000.00 · +71.174,08 TL · 131,03 B. Anything
// else (a whole number too, a document number) is no amount here.
std::optional<double> _xl_metin_sayi(const QString& metin);
// A cell of a column whose header names it an amount, a debit or a credit: a number cell, or
// its text as one amount cell (a whole number too: "153600", "21.000") under the separator its
// writing proves, else under `ondalik`.
std::optional<double> _bo_al_sayi(const altyapi::HucreDegeri& h,
                                  altyapi::Ondalik ondalik = altyapi::Ondalik::Kendinden);
// The last "." or "," is the decimal separator, the others are dropped.
double _gen_sayi_coz(const QString& metin);

// ---- Reading --------------------------------------------------------------------------------
// The plain text of every page of a PDF, split at line feeds, each line trimmed (throws
// altyapi::PdfHatasi for a file that is no readable PDF).
QStringList pdf_metin_satirlari(const QString& yol);
// "isbank", "garanti", "akbank" or empty text: the layout the engine's dispatch recognises.
QString _pdf_duzeni(const QString& yol);

// ---- Counters on rows and lines ------------------------------------------------------------
Sayim excel_satir_sayimi(const std::vector<ExcelSatiri>& satirlar);
Sayim akbank_satir_sayimi(const QStringList& satirlar);
Sayim garanti_satir_sayimi(const QStringList& satirlar);
Sayim isbank_satir_sayimi(const QStringList& satirlar);
Sayim genel_satir_sayimi(const QStringList& satirlar);

// ---- Counters on files ---------------------------------------------------------------------
// `hesap`: the account whose sheet is counted in a workbook of several (as the reader takes it).
Sayim _excel_bagimsiz_sayim(const QString& yol, const std::optional<EkstreHesabi>& hesap = std::nullopt);
Sayim _akbank_bagimsiz_sayim(const QString& yol);
Sayim _garanti_bagimsiz_sayim(const QString& yol);
Sayim _genel_bagimsiz_sayim(const QString& yol);
// The counter that fits the path: Excel for .xls/.xlsx (any case), else by the PDF layout.
Sayim bagimsiz_sayim(const QString& ekstre_yolu, const std::optional<EkstreHesabi>& hesap = std::nullopt);

// ---- The engine's own count before it writes -----------------------------------------------
// The sentence that stops a voucher when the independent count of the statement `ekstre_yolu`
// and the movements the reader read differ in number: it names the first counted row (its row
// number in a sheet, its text in a PDF) that no read movement stands for, or else the first read
// movement the count has none for. Empty when both counts agree.
QString okunmayan_satir_cumlesi(const QString& ekstre_yolu, const HareketListesi& hareketler,
                                const std::optional<EkstreHesabi>& hesap = std::nullopt);
QString okunmayan_satir_cumlesi(const QString& ekstre_yolu, const Sayim& sayim, const HareketListesi& hareketler);

// ---- Checks ---------------------------------------------------------------------------------
// "Ekstre kayıt beyanı" (only with a declared count), "Ekstre ayrıştırma", "Ekstre tutar
// toplamı", "Ekstre bakiye zinciri". `hareketler` is the whole statement with d_bak, d_ek and
// virman set.
// Gives the count it compared with.
Sayim ekstre_ic_tutarlilik(Denetim& D, const QString& ekstre_yolu, const HareketListesi& hareketler);

// Every voucher line's date (Evrak Tarihi) lies inside the period the statement's title states
// and in its voucher's month (Fiş Tarihi): a line booked on a date the statement does not
// cover, or in another month's voucher, is an error. Says nothing where all hold and the
// statement states no period.
void fis_tarihleri_kontrolu(Denetim& D, const Sayim& sayim, const QList<AktarimSatiri>& satirlar);

// The checks of a count already made (the same four checks).
void sayim_kontrolleri(Denetim& D, const Sayim& sayim, const HareketListesi& hareketler);

// "Hareket arşivi"; "Önceki fişte olan hareketler" for the movements the run left out as held by
// another voucher of the account (`fiste_olanlar`), and "Çakışan ekstre dönemi" for the other
// movements the archive holds twice.
void arsiv_kontrolu(Denetim& D, const QString& dizin, const QString& hesap_kodu, const QString& ekstre_yolu,
                    const HareketListesi& hareketler,
                    const QList<FistekiHareket>& fiste_olanlar = {});

} // namespace banka_aktarim::denetim
