#pragma once
// Writes test PDFs with words placed at given coordinates: A4 at 72 dpi (one device unit
// is one point, origin at the top left), DejaVu Sans so that Turkish letters come back
// as they were written. Needs a QGuiApplication (tests use QTEST_MAIN, offscreen).
//
// Positions name the box the PDF text extractor reports for a word: `x` its left edge
// (or, right-aligned, its right edge) and `ust` its top.
#include <QList>
#include <QString>
#include <memory>

namespace destek {

struct CizilenKelime {
    QString metin;
    int sayfa = 0;     // 0-based
    double sol = 0;
    double sag = 0;
    double ust = 0;
    double alt = 0;
};

// One cell of a row: text, left edge (or right edge when `saga` is true).
struct FiksturHucre {
    double x = 0;
    QString metin;
    bool saga = false;
};

class PdfFikstur {
public:
    explicit PdfFikstur(double punto = 9.0);
    ~PdfFikstur();
    PdfFikstur(const PdfFikstur&) = delete;
    PdfFikstur& operator=(const PdfFikstur&) = delete;

    static constexpr double A4_GENISLIK = 595.28;
    static constexpr double A4_YUKSEKLIK = 841.89;

    void punto(double p);
    double punto() const;
    // Height of a word box at the current size (top to bottom).
    double kutu_yuksekligi() const;

    // Writes `metin` (one or more words separated by single blanks) from left edge `x`.
    // Returns the boxes of its words as they were drawn.
    QList<CizilenKelime> yaz(double x, double ust, const QString& metin);
    // The same with the right edge of the text at `sag`.
    QList<CizilenKelime> saga_yaz(double sag, double ust, const QString& metin);
    // Several cells on one line.
    void satir(double ust, const QList<FiksturHucre>& hucreler);
    // Width the text takes at the current size.
    double genislik(const QString& metin) const;

    void yeni_sayfa();
    int sayfa() const;

    // Every word drawn so far, in drawing order.
    const QList<CizilenKelime>& kelimeler() const;

    // Ends the document and writes it to `yol`; false (with a reason) on failure.
    // The fixture cannot be drawn on afterwards.
    bool kaydet(const QString& yol, QString* hata = nullptr);

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

// Writes a PDF of plain lines (one text per line from the top margin, `adim` points apart)
// on as many pages as the list of pages holds. For statements read by their text lines.
bool satirli_pdf_yaz(const QString& yol, const QList<QStringList>& sayfalar, double punto = 8.0,
                     double adim = 12.0, QString* hata = nullptr);

} // namespace destek
