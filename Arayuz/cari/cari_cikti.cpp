#include "Arayuz/cari/cari_cikti.h"
#include "Altyapi/sistem_nedeni.h"

#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <filesystem>
#include <system_error>

namespace arayuz::cari {

namespace {

[[noreturn]] void yazilamadi(const QString& yol) {
    throw std::filesystem::filesystem_error("PDF yazılamadı", std::filesystem::path(QDir::toNativeSeparators(yol).toStdU16String()),
                                            std::make_error_code(std::errc::permission_denied));
}

} // namespace

void pdf_yaz(const QString& html, const QString& yol) {
    const QString dizin = QFileInfo(yol).absolutePath();
    if (!altyapi::klasor_olustur(dizin).isEmpty()) yazilamadi(yol);
    QPdfWriter yazici(yol);
    yazici.setPageSize(QPageSize(QPageSize::A4));
    yazici.setResolution(120);
    QTextDocument belge;
    belge.setHtml(html);
    const QRect alan = yazici.pageLayout().paintRectPixels(yazici.resolution());
    belge.setPageSize(QSizeF(alan.size()));
    QPainter boya;
    // QPdfWriter opens its file only when painting starts.
    if (!boya.begin(&yazici)) yazilamadi(yol);
    const int sayfa = qMax(1, belge.pageCount());
    for (int i = 0; i < sayfa; ++i) {
        if (i > 0) yazici.newPage();
        boya.save();
        boya.translate(0, -i * alan.height());
        QAbstractTextDocumentLayout::PaintContext baglam;
        baglam.clip = QRectF(0, i * alan.height(), alan.width(), alan.height());
        boya.setClipRect(baglam.clip);
        belge.documentLayout()->draw(&boya, baglam);
        boya.restore();
    }
    if (!boya.end()) yazilamadi(yol);
    if (!QFileInfo(yol).isFile() || QFileInfo(yol).size() == 0) yazilamadi(yol);
}

bool pdf_kaydet_bildir(QWidget* ust, const QString& html, const QString& yol, QPushButton* dugme, QLabel* not_etiketi) {
    try {
        pdf_yaz(html, yol);
    } catch (...) {
        modal::bildir(ust, QMessageBox::Warning, QStringLiteral("Kaydedilemedi"),
                      cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol));
        return false;
    }
    not_etiketi->setText(QStringLiteral("✔ PDF İndirilenler'e kaydedildi → %1").arg(QDir::toNativeSeparators(yol)));
    indirme_bildir({yol}, dugme);
    return true;
}

QImage html_goruntu(const QString& html, int genislik, double olcek) {
    QTextDocument belge;
    belge.setDocumentMargin(22);
    belge.setHtml(html);
    belge.setTextWidth(genislik);
    const QSizeF boyut = belge.size();
    QImage resim(int(boyut.width() * olcek) + 1, int(boyut.height() * olcek) + 1, QImage::Format_ARGB32);
    resim.fill(Qt::white);
    QPainter boya(&resim);
    boya.setRenderHint(QPainter::Antialiasing);
    boya.setRenderHint(QPainter::TextAntialiasing);
    boya.scale(olcek, olcek);
    belge.drawContents(&boya);
    boya.end();
    return resim;
}

QString _guvenli(const QString& metin) {
    static const QString YASAK = QStringLiteral("<>:/\\|?*\"");
    QString s = metin;
    for (QChar& c : s)
        if (YASAK.contains(c)) c = QLatin1Char('_');
    qsizetype bas = 0, son = s.size();
    auto ucta = [](QChar c) { return c.isSpace() || c == QLatin1Char('.'); };
    while (bas < son && ucta(s.at(bas))) ++bas;
    while (son > bas && ucta(s.at(son - 1))) --son;
    return s.mid(bas, son - bas);
}

} // namespace arayuz::cari
