/*
 * Draws words at given positions into a PDF held in memory and records the box of each one. All
 * text goes through yaz, which the right-aligned, row and whole-document helpers call. Painter,
 * writer, font and page number live in one shared Ic. The first kaydet finishes the document:
 * after it yaz and yeni_sayfa do nothing, and a further kaydet writes the same bytes again.
 */
#include "destek/pdf_fikstur.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace destek {

namespace {

// Loads the first font file that exists and registers, and caches its family for later fixtures.
// When none does, the plain family name is left to the system's font matching.
QString dejavu_ailesi() {
    static QString aile;
    if (!aile.isEmpty())
        return aile;
    const QStringList yollar = {
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
        QStringLiteral("/usr/share/fonts/TTF/DejaVuSans.ttf"),
        QStringLiteral("/usr/share/fonts/dejavu/DejaVuSans.ttf"),
    };
    for (const QString& y : yollar) {
        if (!QFile::exists(y))
            continue;
        const int id = QFontDatabase::addApplicationFont(y);
        if (id >= 0) {
            const QStringList aileler = QFontDatabase::applicationFontFamilies(id);
            if (!aileler.isEmpty()) {
                aile = aileler.first();
                return aile;
            }
        }
    }
    aile = QStringLiteral("DejaVu Sans");
    return aile;
}

} // namespace

// Members are destroyed in reverse order, so the painter goes before the writer it paints on, and
// the writer before its buffer.
struct PdfFikstur::Ic {
    QBuffer tampon;
    std::unique_ptr<QPdfWriter> yazici;
    std::unique_ptr<QPainter> ressam;
    QFont yazi;
    double punto = 9.0;
    int sayfa = 0;
    bool bitti = false;
    QList<CizilenKelime> kelimeler;

    // Measured against the writer, not the screen, so widths are in the same units as the drawing.
    QFontMetricsF olcu() const { return QFontMetricsF(yazi, yazici.get()); }
};

PdfFikstur::PdfFikstur(double punto) : ic_(std::make_unique<Ic>()) {
    Q_ASSERT_X(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), "PdfFikstur",
               "QGuiApplication gerekli (QTEST_MAIN)");
    ic_->tampon.open(QIODevice::WriteOnly);
    ic_->yazici = std::make_unique<QPdfWriter>(&ic_->tampon);
    // At 72 dpi one unit is one point; with the zero margins below, coordinates are points from
    // the page's top left corner.
    ic_->yazici->setResolution(72);
    ic_->yazici->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                           QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    ic_->yazici->setCreator(QStringLiteral("Kalemto test"));
    ic_->yazi = QFont(dejavu_ailesi());
    ic_->yazi.setHintingPreference(QFont::PreferNoHinting);
    ic_->yazi.setKerning(false);
    ic_->yazi.setStyleStrategy(QFont::PreferDefault);
    // No painter exists yet, so this sets only the font, which the painter receives below.
    this->punto(punto);
    // Painting starts the first page, so the resolution and page layout must be set before this.
    ic_->ressam = std::make_unique<QPainter>(ic_->yazici.get());
    ic_->ressam->setFont(ic_->yazi);
}

// Covers a fixture that was never saved: its painter is still active and must end while the writer
// exists.
PdfFikstur::~PdfFikstur() {
    if (ic_->ressam && ic_->ressam->isActive())
        ic_->ressam->end();
}

void PdfFikstur::punto(double p) {
    ic_->punto = p;
    ic_->yazi.setPointSizeF(p);
    if (ic_->ressam)
        ic_->ressam->setFont(ic_->yazi);
}

double PdfFikstur::punto() const { return ic_->punto; }

double PdfFikstur::kutu_yuksekligi() const {
    const QFontMetricsF m = ic_->olcu();
    return m.ascent() + m.descent();
}

double PdfFikstur::genislik(const QString& metin) const { return ic_->olcu().horizontalAdvance(metin); }

// Each word is drawn and recorded on its own, and a run of spaces counts as one. If "AB" is 12
// wide and a space 3, "AB  CD" at x 30 puts AB at 30 to 42 and CD from 45.
QList<CizilenKelime> PdfFikstur::yaz(double x, double ust, const QString& metin) {
    QList<CizilenKelime> sonuc;
    if (ic_->bitti)
        return sonuc;
    const QFontMetricsF m = ic_->olcu();
    // drawText takes the baseline, while `ust` is the top of the box: top 30 with ascent 8 and
    // descent 2 gives baseline 38 and bottom 40.
    const double taban = ust + m.ascent();
    const double bosluk = m.horizontalAdvance(QLatin1Char(' '));
    double konum = x;
    const QStringList sozler = metin.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& s : sozler) {
        ic_->ressam->drawText(QPointF(konum, taban), s);
        CizilenKelime k;
        k.metin = s;
        k.sayfa = ic_->sayfa;
        k.sol = konum;
        k.sag = konum + m.horizontalAdvance(s);
        k.ust = ust;
        k.alt = ust + m.ascent() + m.descent();
        ic_->kelimeler.append(k);
        sonuc.append(k);
        konum = k.sag + bosluk;
    }
    return sonuc;
}

QList<CizilenKelime> PdfFikstur::saga_yaz(double sag, double ust, const QString& metin) {
    // Spaces are reduced first as yaz will do, so the measured width is the drawn one and the last
    // word ends at `sag`.
    const QString tek = metin.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    return yaz(sag - genislik(tek), ust, tek);
}

void PdfFikstur::satir(double ust, const QList<FiksturHucre>& hucreler) {
    for (const FiksturHucre& h : hucreler) {
        if (h.saga)
            saga_yaz(h.x, ust, h.metin);
        else
            yaz(h.x, ust, h.metin);
    }
}

void PdfFikstur::yeni_sayfa() {
    if (ic_->bitti)
        return;
    ic_->yazici->newPage();
    // Pages count from 0, and words drawn from here on carry the new number.
    ++ic_->sayfa;
}

int PdfFikstur::sayfa() const { return ic_->sayfa; }

const QList<CizilenKelime>& PdfFikstur::kelimeler() const { return ic_->kelimeler; }

bool PdfFikstur::kaydet(const QString& yol, QString* hata) {
    if (!ic_->bitti) {
        // Ending the painter completes the PDF in the buffer, so it must come before the bytes are
        // read.
        ic_->ressam->end();
        ic_->bitti = true;
        ic_->tampon.close();
    }
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (hata)
            *hata = f.errorString();
        return false;
    }
    const QByteArray veri = ic_->tampon.data();
    // A short write counts as a failure too; `hata` may be null and is set only on failure.
    if (f.write(veri) != veri.size()) {
        if (hata)
            *hata = f.errorString();
        return false;
    }
    f.close();
    return true;
}

bool satirli_pdf_yaz(const QString& yol, const QList<QStringList>& sayfalar, double punto, double adim,
                     QString* hata) {
    PdfFikstur f(punto);
    for (int i = 0; i < sayfalar.size(); ++i) {
        if (i > 0)
            f.yeni_sayfa();
        double ust = 30.0;
        for (const QString& s : sayfalar[i]) {
            // A blank line draws nothing but still moves down: with `adim` 12 the third line is at
            // 54 whether or not the second has text.
            if (!s.trimmed().isEmpty())
                f.yaz(30.0, ust, s);
            ust += adim;
        }
    }
    return f.kaydet(yol, hata);
}

} // namespace destek
