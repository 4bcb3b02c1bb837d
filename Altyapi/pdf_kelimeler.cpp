/*
 * Opens a PDF through poppler and turns its pages into text and word boxes. Opening runs a chain
 * of checks, each with its own PdfHatasi, before poppler parses the file, so a PdfBelge that ac()
 * returns holds an unlocked document. Pages are then extracted on demand into a cache that copies
 * of the object share. The physical-layout text takes a separate path that asks poppler directly
 * and leaves that cache alone.
 */
#include "Altyapi/pdf_kelimeler.h"
#include "Altyapi/yol_korumasi.h"

#include <QFile>
#include <QFileInfo>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>
#include <poppler/cpp/poppler-rectangle.h>

#include <map>
#include <mutex>
#include <vector>

namespace altyapi {

namespace {

// poppler reports damaged objects on stderr by default; the caller gets our own error.
void sessiz_hata(const std::string&, void*) {}

// The handler is global to poppler, so it is installed once per process, before the first document
// is loaded; call_once keeps this true when several threads open files.
void poppler_hazirla() {
    static std::once_flag bayrak;
    std::call_once(bayrak, [] { poppler::set_debug_error_function(&sessiz_hata, nullptr); });
}

QString us(const poppler::ustring& u) {
    // The byte array has no terminating zero, so its size must go along with the pointer.
    const poppler::byte_array b = u.to_utf8();
    return QString::fromUtf8(b.data(), qsizetype(b.size()));
}

QString ad_of(const QString& yol) { return QFileInfo(yol).fileName(); }

} // namespace

struct PdfBelge::Ic {
    QString yol;
    std::unique_ptr<poppler::document> belge;
    // Mutable because sayfa() is const yet fills it; keyed by the 0-based page index.
    mutable std::map<int, PdfSayfa> sayfalar;
};

PdfBelge PdfBelge::ac(const QString& yol) {
    poppler_hazirla();
    QFile f(yol);
    if (!f.exists())
        throw PdfHatasi(QStringLiteral("PDF dosyası bulunamadı: %1").arg(yol), "pdf dosyasi yok");
    // Opening a named pipe blocks until someone writes to it; a device may never end.
    if (!duz_dosya_mi(yol))
        throw PdfHatasi(QStringLiteral("PDF dosyası okunabilir bir dosya değil (klasör ya da özel bir girdi): %1")
                            .arg(ad_of(yol)),
                        "pdf duz dosya degil");
    if (!f.open(QIODevice::ReadOnly))
        throw PdfHatasi(QStringLiteral("PDF dosyası açılamadı: %1").arg(yol),
                        QString(QStringLiteral("pdf acilamadi: ") + f.errorString()).toStdString());
    // The signature may stand anywhere in the first 1024 bytes, so a file with some bytes ahead of
    // its header still passes.
    const QByteArray bas = f.peek(1024);
    f.close();
    if (!bas.contains("%PDF-"))
        throw PdfHatasi(QStringLiteral("Dosya bir PDF değil: %1").arg(ad_of(yol)), "pdf imzasi yok");

    const QByteArray yerel = QFile::encodeName(yol);
    std::unique_ptr<poppler::document> d(poppler::document::load_from_file(std::string(yerel.constData(), size_t(yerel.size()))));
    if (!d)
        throw PdfHatasi(QStringLiteral("PDF dosyası bozuk ya da okunamıyor: %1").arg(ad_of(yol)), "poppler belgeyi acamadi");
    // poppler hands back a document object even when a password is missing, so the null check
    // above does not catch this case.
    if (d->is_locked())
        throw PdfHatasi(QStringLiteral("PDF dosyası parolalı, okunamıyor: %1").arg(ad_of(yol)), "pdf kilitli");

    PdfBelge b;
    b.ic_ = std::make_shared<Ic>();
    b.ic_->yol = yol;
    b.ic_->belge = std::move(d);
    return b;
}

const QString& PdfBelge::yol() const { return ic_->yol; }

int PdfBelge::sayfa_sayisi() const { return ic_->belge->pages(); }

const PdfSayfa& PdfBelge::sayfa(int i) const {
    auto bul = ic_->sayfalar.find(i);
    if (bul != ic_->sayfalar.end())
        return bul->second;
    // Indexes are 0-based but the sentence counts from one: sayfa(3) on a three-page file reports
    // page 4.
    if (i < 0 || i >= sayfa_sayisi())
        throw PdfHatasi(QStringLiteral("PDF dosyasında %1. sayfa yok: %2").arg(i + 1).arg(ad_of(ic_->yol)),
                        "sayfa numarasi disarida");
    std::unique_ptr<poppler::page> p(ic_->belge->create_page(i));
    if (!p)
        throw PdfHatasi(QStringLiteral("PDF dosyasının %1. sayfası okunamadı: %2").arg(i + 1).arg(ad_of(ic_->yol)),
                        "sayfa olusturulamadi");
    // Filled locally and cached only at the end, so a page that fails midway leaves no partial
    // entry.
    PdfSayfa s;
    const poppler::rectf r = p->page_rect();
    s.genislik = r.width();
    s.yukseklik = r.height();
    // An empty rectangle means the whole page.
    s.metin = us(p->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout));
    const std::vector<poppler::text_box> kutular = p->text_list();
    s.kelimeler.reserve(qsizetype(kutular.size()));
    for (const poppler::text_box& k : kutular) {
        PdfKelime w;
        w.metin = us(k.text());
        // Blank boxes are dropped, so the list can end up shorter than the reserved size.
        if (w.metin.trimmed().isEmpty())
            continue;
        const poppler::rectf b = k.bbox();
        w.sol = b.left();
        w.sag = b.right();
        w.ust = b.top();
        w.alt = b.bottom();
        s.kelimeler.append(std::move(w));
    }
    // Map nodes stay put on later inserts, so references handed out earlier remain valid while
    // some copy of the PdfBelge lives.
    return ic_->sayfalar.emplace(i, std::move(s)).first->second;
}

QList<PdfSayfa> PdfBelge::sayfalar() const {
    QList<PdfSayfa> hepsi;
    for (int i = 0; i < sayfa_sayisi(); ++i)
        hepsi.append(sayfa(i));
    return hepsi;
}

QList<PdfSayfa> pdf_sayfalari(const QString& yol) { return PdfBelge::ac(yol).sayfalar(); }

QStringList pdf_duz_metinler(const QString& yol) {
    const PdfBelge b = PdfBelge::ac(yol);
    QStringList metinler;
    for (int i = 0; i < b.sayfa_sayisi(); ++i) {
        // Not routed through sayfa(), whose text has the non-physical layout and which would also
        // extract word boxes.
        std::unique_ptr<poppler::page> p(b.ic_->belge->create_page(i));
        if (!p)
            throw PdfHatasi(QStringLiteral("PDF dosyasının %1. sayfası okunamadı: %2").arg(i + 1).arg(ad_of(yol)),
                            "sayfa olusturulamadi");
        metinler << us(p->text(poppler::rectf(), poppler::page::physical_layout));
    }
    return metinler;
}

} // namespace altyapi
