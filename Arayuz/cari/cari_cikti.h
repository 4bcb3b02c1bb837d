#pragma once
// What the client documents share on their way out: rich text rendered to an A4 PDF and to an
// image, and the file-name rule of the payment notice and the statement.
#include <QImage>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace arayuz::cari {

// Renders the markup onto A4 pages at 120 dpi into `yol` (its folder created when missing). A
// file that cannot be written raises a file-system error naming the path.
void pdf_yaz(const QString& html, const QString& yol);
// The "PDF Kaydet…" button of a client document: writes the PDF, notes "✔ PDF İndirilenler'e
// kaydedildi → <path>" and shows the download balloon at the button; a failure shows the
// "Kaydedilemedi" box with the user sentence and nothing else. Whether it was written.
bool pdf_kaydet_bildir(QWidget* ust, const QString& html, const QString& yol, QPushButton* dugme, QLabel* not_etiketi);
// The markup drawn alone on white: a 22 px document margin, text width `genislik`, the picture
// (width × olcek) + 1 by (height × olcek) + 1 pixels.
QImage html_goruntu(const QString& html, int genislik = 620, double olcek = 2.0);
// A file-name-safe form of a text: each of < > : / \ | ? * and the double quote becomes an
// underscore, then blanks and dots at both ends go.
QString _guvenli(const QString& metin);

} // namespace arayuz::cari
