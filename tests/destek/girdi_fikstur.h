#pragma once
// Readable upload inputs. Every upload reads the chosen file with the reader the engine will
// read it with before anything of the company changes, so a test's chosen file must be one of
// its kind. The bytes depend on the text given alone: the same text gives the same bytes,
// another text other bytes (byte-identity tests rely on both).
//
//   QFile::write(kucuk_pdf("mayis"));            // a PDF no statement layout knows
//   QFile::write(okunur_pdf("mayis"));           // a PDF statement the reader reads
//   girdi_yaz(yol, "mayis");                    // the kind the file name asks for
#include "destek/firma_kurucu.h"
#include "destek/mutabakat_kurucu.h"

#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/firma/firma.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <tuple>

namespace test_destek {

// A one-page PDF of the content stream `akis` on a page `genislik` x 200 points, in Helvetica
// as font F1; `dolgu` goes into an object no page uses (a large file that reads as fast as a
// small one).
inline QByteArray tek_sayfa_pdf(const QByteArray& akis, int genislik, const QByteArray& dolgu = {}) {
    QList<QByteArray> nesneler{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(genislik) +
            " 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(akis.size()) + " >>\nstream\n" + akis + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    if (!dolgu.isEmpty())
        nesneler << "<< /Length " + QByteArray::number(dolgu.size()) + " >>\nstream\n" + dolgu + "\nendstream";
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> yerler;
    for (qsizetype i = 0; i < nesneler.size(); ++i) {
        yerler << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + nesneler[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(nesneler.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype y : yerler) pdf += QByteArray::number(y).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(nesneler.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// `metin` (Latin letters) as a PDF string.
inline QByteArray pdf_yazisi(const QString& metin) {
    QByteArray yazi = metin.toLatin1();
    return yazi.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
}

// A one-page PDF whose first line is `metin` (Latin letters) above two dated rows with an
// amount and a balance and no column header: it looks like a statement that no statement
// layout fits, which an upload refuses and whose layout is defined from the file.
inline QByteArray kucuk_pdf(const QString& metin, const QByteArray& dolgu = {}) {
    const QByteArray akis = "BT /F1 12 Tf 20 160 Td (" + pdf_yazisi(metin) +
                            ") Tj 0 -20 Td (01.04.2026 A 1,00 2,00) Tj 0 -20 Td (02.04.2026 B 1,00 3,00) Tj ET";
    return tek_sayfa_pdf(akis, 300, dolgu);
}

// A one-page PDF statement the bank-independent reader reads: `metin` (Latin letters) as its
// title line above a Tarih · Aciklama · Tutar · Bakiye table of two movements described "A" and
// "B", each followed by `ek` (statements of two accounts need movements of their own); `dolgu`
// as for kucuk_pdf.
inline QByteArray okunur_pdf(const QString& metin, const QByteArray& dolgu = {}, const QByteArray& ek = {}) {
    const QList<std::tuple<int, int, QByteArray>> hucreler{
        {20, 170, pdf_yazisi(metin)}, {20, 150, "Tarih"},  {100, 150, "Aciklama"}, {230, 150, "Tutar"},
        {300, 150, "Bakiye"},         {20, 130, "01.04.2026"}, {100, 130, "A" + ek}, {230, 130, "1,00"},
        {300, 130, "2,00"},           {20, 110, "02.04.2026"}, {100, 110, "B" + ek}, {230, 110, "1,00"},
        {300, 110, "3,00"}};
    QByteArray akis = "BT /F1 10 Tf";
    for (const auto& [x, y, t] : hucreler)
        akis += " 1 0 0 1 " + QByteArray::number(x) + ' ' + QByteArray::number(y) + " Tm (" + t + ") Tj";
    return tek_sayfa_pdf(akis + " ET", 400, dolgu);
}

// An Excel statement (Tarih, Açıklama, Tutar, Bakiye) with one movement described by `metin`.
inline QString ekstre_xlsx_yaz(const QString& yol, const QString& metin) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    altyapi::XlsxYazici y;
    const int s = y.sayfa_ekle(QStringLiteral("Hareketler"));
    y.baslik_yaz(s, 1, {QStringLiteral("Tarih"), QStringLiteral("Açıklama"), QStringLiteral("Tutar"), QStringLiteral("Bakiye")});
    y.yaz(s, 2, 1, altyapi::HucreDegeri::metin(QStringLiteral("03.04.2026")));
    y.yaz(s, 2, 2, altyapi::HucreDegeri::metin(metin));
    y.yaz(s, 2, 3, altyapi::HucreDegeri::sayi(-250.0));
    y.yaz(s, 2, 4, altyapi::HucreDegeri::sayi(750.0));
    y.kaydet(yol);
    return yol;
}

// A chart of accounts with the main bank account and one account named `metin`.
inline QString plan_xlsx_yaz(const QString& yol, const QString& metin) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    altyapi::XlsxYazici y;
    const int s = y.sayfa_ekle(QStringLiteral("Hesap Planı"));
    y.baslik_yaz(s, 1, {QStringLiteral("HESAP KODU"), QStringLiteral("HESAP ADI")});
    y.yaz(s, 2, 1, altyapi::HucreDegeri::metin(QStringLiteral("102.01.001")));
    y.yaz(s, 2, 2, altyapi::HucreDegeri::metin(QStringLiteral("ANA BANKA")));
    y.yaz(s, 3, 1, altyapi::HucreDegeri::metin(QStringLiteral("320.01.001")));
    y.yaz(s, 3, 2, altyapi::HucreDegeri::metin(metin));
    y.kaydet(yol);
    return yol;
}

// A sub-ledger of the main bank account with one booked line described by `metin`.
inline QString muavin_girdisi_yaz(const QString& yol, const QString& metin) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    return muavin_xlsx_yaz(yol, QStringLiteral("102.01.001 ANA BANKA"),
                           {MuavinFikstur{QDate(2026, 4, 3), metin, 0.0, 250.0, QStringLiteral("1")}}, 1000.0);
}

// A readable input at `yol` of the kind its name asks for, told apart by `metin`: a PDF
// statement for ".pdf"; for ".xlsx" a chart when the name holds HESAP and PLAN (or begins with
// "Plan"), a sub-ledger when it holds MUAVIN, else an Excel statement. Any other name gets
// `metin` as its bytes (nothing reads it: the upload refuses its extension first).
inline QString girdi_yaz(const QString& yol, const QString& metin) {
    const QString ad = QFileInfo(yol).fileName();
    const QString k = cekirdek::firma::arama_anahtari(QFileInfo(yol).completeBaseName());
    if (ad.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QFile d(yol);
        if (d.open(QIODevice::WriteOnly)) d.write(okunur_pdf(metin));
        return yol;
    }
    if (ad.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) {
        if ((k.contains(QLatin1String("HESAP")) && k.contains(QLatin1String("PLAN"))) || k.startsWith(QLatin1String("PLAN")))
            return plan_xlsx_yaz(yol, metin);
        if (k.contains(QLatin1String("MUAVIN"))) return muavin_girdisi_yaz(yol, metin);
        return ekstre_xlsx_yaz(yol, metin);
    }
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile d(yol);
    if (d.open(QIODevice::WriteOnly)) d.write(metin.toUtf8());
    return yol;
}

} // namespace test_destek
