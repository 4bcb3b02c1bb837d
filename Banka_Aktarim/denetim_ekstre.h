#pragma once
// The statement checks of the audit: a second, independent count of the statement's movement
// lines and amounts against the engine's reading, the balance chain of that reading, and the
// movement archive against the statement.
//
// The counters work from line starts and text patterns of their own, never from the engine's
// readers (column positions, header roles, balance chains), so a fault of one method shows as a
// difference. Reading a file (its rows or its page text) is kept apart from counting: every
// counter has a form that takes the rows or text lines directly.
#include "Banka_Aktarim/denetim_sonucu.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/ekstre_excel.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace banka_aktarim::denetim {

// Movement lines counted and the sum of their signed amounts; `beyan` is the record count the
// statement declares itself (Garanti BBVA only), nothing when it states none.
struct Sayim {
    int adet = 0;
    double toplam = 0;
    std::optional<int> beyan;
};

// ---- Values -------------------------------------------------------------------------------
// A text amount in one of three shapes (1.234,56 · 1,234.56 · 1234,5 / -600000.00): the last
// "." or "," is the decimal separator. Anything else (a whole number too) is no amount.
std::optional<double> _xl_metin_sayi(const QString& metin);
// A cell of a debit or credit column: a number cell, a text amount, or a text of an optional
// "-" and digits only read as a whole number.
std::optional<double> _bo_al_sayi(const altyapi::HucreDegeri& h);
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
Sayim _excel_bagimsiz_sayim(const QString& yol);
Sayim _akbank_bagimsiz_sayim(const QString& yol);
Sayim _garanti_bagimsiz_sayim(const QString& yol);
Sayim _genel_bagimsiz_sayim(const QString& yol);
// The counter that fits the path: Excel for .xls/.xlsx (any case), else by the PDF layout.
Sayim bagimsiz_sayim(const QString& ekstre_yolu);

// ---- Checks ---------------------------------------------------------------------------------
// "Ekstre kayıt beyanı" (only with a declared count), "Ekstre ayrıştırma", "Ekstre tutar
// toplamı", "Ekstre bakiye zinciri". `hareketler` is the whole statement with d_bak, d_ek and
// virman set.
void ekstre_ic_tutarlilik(Denetim& D, const QString& ekstre_yolu, const HareketListesi& hareketler);

// The checks of a count already made (the same four checks).
void sayim_kontrolleri(Denetim& D, const Sayim& sayim, const HareketListesi& hareketler);

// "Hareket arşivi" and, when the archive holds a movement twice, "Çakışan ekstre dönemi".
void arsiv_kontrolu(Denetim& D, const QString& dizin, const QString& hesap_kodu, const QString& ekstre_yolu,
                    const HareketListesi& hareketler);

} // namespace banka_aktarim::denetim
