#pragma once
// Words of a PDF document with their boxes, page by page, through poppler's C++ library.
// Boxes are in points with the origin at the top left of the page (y grows downwards):
// `sol`/`sag` are the left and right edges, `ust`/`alt` the top and bottom.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace altyapi {

struct PdfKelime {
    QString metin;
    double sol = 0;
    double sag = 0;
    double ust = 0;
    double alt = 0;
};

struct PdfSayfa {
    QString metin;                // the page's plain text in reading order (lines end with '\n')
    QList<PdfKelime> kelimeler;   // words in the extractor's reading order
    double genislik = 0;          // page size in points
    double yukseklik = 0;
};

// A file that is no PDF, a broken or password-protected PDF, a page that cannot be read.
// `what()` is a technical detail for the log; `cumle()` a Turkish sentence naming the file.
class PdfHatasi : public std::runtime_error {
public:
    PdfHatasi(QString cumle, const std::string& ayrinti)
        : std::runtime_error(ayrinti), cumle_(std::move(cumle)) {}
    const QString& cumle() const noexcept { return cumle_; }

private:
    QString cumle_;
};

// An opened PDF. Pages are extracted when first asked for and kept. Copies share the
// document; a PdfBelge is not meant to be used by two threads at once.
class PdfBelge {
public:
    // Opens the file; throws PdfHatasi when it is no readable PDF.
    static PdfBelge ac(const QString& yol);

    const QString& yol() const;
    int sayfa_sayisi() const;
    // Page `i` (0-based); throws PdfHatasi for an index out of range or an unreadable page.
    const PdfSayfa& sayfa(int i) const;
    // Every page in order.
    QList<PdfSayfa> sayfalar() const;

private:
    friend QStringList pdf_duz_metinler(const QString& yol);
    struct Ic;
    std::shared_ptr<Ic> ic_;
};

// The plain text of every page in the extractor's physical layout (each visual row one line,
// columns kept apart by blanks); a page without text gives an empty text. Throws PdfHatasi.
QStringList pdf_duz_metinler(const QString& yol);

// Shorthand: every page of the file (throws PdfHatasi).
QList<PdfSayfa> pdf_sayfalari(const QString& yol);

} // namespace altyapi
