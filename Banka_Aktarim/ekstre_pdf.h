#pragma once
// PDF statements: the dispatch by the first page, the line readers of the three known
// bank layouts (İş Bankası, Garanti BBVA, Akbank), and the stop when no reader gets
// movements out of a PDF. Every other PDF goes to the bank-independent reader with the
// user-defined statement layouts.
#include "Banka_Aktarim/ekstre_genel_pdf.h"
#include "Altyapi/cikti.h"
#include "Altyapi/pdf_kelimeler.h"
#include "Banka_Aktarim/ekstre.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace banka_aktarim {

// Turkish number text: "." removed, "," as decimal point (1.234,56 -> 1234.56).
double _f(const QString& metin);

// The text lines of a page, built from its word boxes (visual rows, words joined by single
// blanks), each trimmed.
QStringList pdf_satirlari(const altyapi::PdfSayfa& sayfa);
// The whole text of a page as those lines joined by line breaks.
QString pdf_sayfa_metni(const altyapi::PdfSayfa& sayfa);

// "isbank", "garanti", "akbank" or empty text, from the first page of an opened PDF.
QString _pdf_duzen(const altyapi::PdfBelge& pdf);
QString _pdf_duzen_metinden(const QString& ilk_sayfa_metni);

// The known layouts' movements, oldest first. An amount or a balance printed with a currency
// word or sign is read with it; the first currency other than the lira goes to `para` (where
// it is printed, as the bank-independent reader names it), for the caller's currency check.
HareketListesi _ekstre_oku_pdf_isbank(const altyapi::PdfBelge& pdf, std::optional<TutarParasi>* para = nullptr);
HareketListesi _ekstre_oku_pdf_garanti(const altyapi::PdfBelge& pdf, std::optional<TutarParasi>* para = nullptr);
HareketListesi _ekstre_oku_pdf_akbank(const altyapi::PdfBelge& pdf, std::optional<TutarParasi>* para = nullptr);

// Label words of a Garanti BBVA statement (its Etiket column).
QSet<QString> _garanti_etiket_sozlugu(const altyapi::PdfBelge& pdf);
struct GarantiOrta {
    QString aciklama;
    QString etiket;
};
GarantiOrta _garanti_etiket_ayir(const QString& orta, const QSet<QString>& sozluk);

// Garanti BBVA's own count of records: the count of a line such as
// "… tarih aralığında 12 kayıt bulunmuştur", or nothing.
std::optional<int> _grt_kayit_sayisi(const QString& satir);

// Movements of a PDF statement, oldest first. Stops (altyapi::MotorDurdu) with the
// nine-line message when neither a known layout nor the bank-independent reader applies;
// a file that is no readable PDF throws altyapi::PdfHatasi. With `hesap`, a currency other than
// that card's printed beside an amount or a balance on any page stops the read naming the row
// (banka_aktarim::doviz_sart), whatever else the reading gave; on a known layout such a currency
// stops the read without `hesap` too (then against the lira).
HareketListesi _ekstre_oku_pdf(const QString& yol, const altyapi::Cikti& cikti = {},
                               const std::optional<EkstreHesabi>& hesap = std::nullopt);

// The first line of that stop; the application finds unreadable PDF statements by it.
inline const QString PDF_OKUNAMADI_ONEKI = QStringLiteral("HATA: PDF ekstre okunamadı:");
QString pdf_okunamadi_mesaji(const QString& yol, const QString& neden);
// The stop for a known layout's reading whose balance chain breaks: names the movement where
// it breaks.
struct ZincirKarari;
QString pdf_zincir_tutmuyor(const QString& yol, const HareketListesi& hareketler, const ZincirKarari& z);

// The stop for a PDF that shows no statement at all (no dated rows with an amount and a
// balance): it names what the file looks like and, since no layout could read it, does not
// offer the layout definition.
inline const QString PDF_EKSTRE_DEGIL_CUMLESI = QStringLiteral("Bu PDF bir banka ekstresi gibi görünmüyor:");
inline const QString PDF_EKSTRE_DEGIL_ONEKI = QStringLiteral("HATA: ") + PDF_EKSTRE_DEGIL_CUMLESI;
QString pdf_ekstre_degil_mesaji(const QString& yol, const QString& gorunum);

} // namespace banka_aktarim
