/*
 * Checks the PDF word reader against files the test writes itself. Each case works in a temporary
 * folder of its own, opens a file with PdfBelge::ac or pdf_sayfalari, and compares page counts,
 * word texts and word boxes with what was put in. Input that gives no usable document must end in
 * PdfHatasi or, for damaged content, in a document without pages. Where the message is looked at,
 * it has to name the file. No state passes from one case to the next.
 */
#include "Altyapi/pdf_kelimeler.h"
#include "destek/ozel_dosya.h"
#include "destek/pdf_fikstur.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using altyapi::PdfBelge;
using altyapi::PdfHatasi;

class TstPdfKelimeler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kutular_cizildigi_yerde() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("kutular.pdf"));
        destek::PdfFikstur f(9);
        f.yaz(40, 50, QStringLiteral("Tarih Açıklama"));
        f.saga_yaz(555.5, 50, QStringLiteral("Bakiye"));
        f.yaz(40, 63.25, QStringLiteral("ŞİŞLİ ĞÜÇÖı çay"));
        f.punto(7);
        f.saga_yaz(480, 63.25, QStringLiteral("-1.234,56"));
        f.yeni_sayfa();
        f.punto(11);
        f.yaz(72.5, 700.4, QStringLiteral("İkinci sayfa"));
        QVERIFY(f.kaydet(yol));

        const PdfBelge b = PdfBelge::ac(yol);
        QCOMPARE(b.sayfa_sayisi(), 2);
        QVERIFY(std::abs(b.sayfa(0).genislik - 595.28) < 1.0);
        QVERIFY(std::abs(b.sayfa(0).yukseklik - 841.89) < 1.0);

        const QList<destek::CizilenKelime>& cizilen = f.kelimeler();
        int toplam = 0;
        for (int s = 0; s < 2; ++s)
            toplam += b.sayfa(s).kelimeler.size();
        // Equal totals rule out extra words, such as one word read as two pieces; the loop below
        // then rules out missing ones.
        QCOMPARE(toplam, cizilen.size());
        for (const auto& c : cizilen) {
            const altyapi::PdfKelime* o = nullptr;
            // The last word with the same text wins, so no page here may draw one text twice. The
            // pointer leads into the page's list, which relies on sayfa() giving a page that
            // outlives this loop.
            for (const auto& k : b.sayfa(c.sayfa).kelimeler)
                if (k.metin == c.metin)
                    o = &k;
            // Ends the case when nothing matched, which the dereferences below depend on.
            QVERIFY2(o, qPrintable(c.metin));
            // arg() fills the lowest marker left, so a drawn word must not itself hold something
            // like %2.
            const QString ayrinti = QStringLiteral("%1: okunan %2 %3 %4 %5, cizilen %6 %7 %8 %9")
                                        .arg(c.metin).arg(o->sol).arg(o->sag).arg(o->ust).arg(o->alt)
                                        .arg(c.sol).arg(c.sag).arg(c.ust).arg(c.alt);
            QVERIFY2(std::abs(o->sol - c.sol) <= 0.5, qPrintable(ayrinti));
            QVERIFY2(std::abs(o->sag - c.sag) <= 0.5, qPrintable(ayrinti));
            QVERIFY2(std::abs(o->ust - c.ust) <= 0.5, qPrintable(ayrinti));
            QVERIFY2(std::abs(o->alt - c.alt) <= 0.5, qPrintable(ayrinti));
            // Only the variable's presence counts, so an empty value turns the printing on too.
            if (qEnvironmentVariableIsSet("PDF_KUTU_DOK"))
                qDebug().noquote() << ayrinti;
        }
        QVERIFY(b.sayfa(0).metin.contains(QStringLiteral("ŞİŞLİ")));
        QVERIFY(b.sayfa(1).metin.contains(QStringLiteral("İkinci sayfa")));
    }

    void satirli_pdf() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("satir.pdf"));
        QVERIFY(destek::satirli_pdf_yaz(yol, {{QStringLiteral("bir iki"), QStringLiteral("üç")}, {QStringLiteral("dört")}}));
        const auto sayfalar = altyapi::pdf_sayfalari(yol);
        QCOMPARE(sayfalar.size(), 2);
        // "bir iki" is one line but two words, so with "üç" the first page has 3.
        QCOMPARE(sayfalar[0].kelimeler.size(), 3);
        QCOMPARE(sayfalar[1].kelimeler.first().metin, QStringLiteral("dört"));
    }

    void pdf_olmayan_dosya_data() {
        QTest::addColumn<QByteArray>("icerik");
        QTest::newRow("metin") << QByteArray("Tarih;Aciklama;Tutar\n01.01.2026;x;5\n");
        QTest::newRow("bos") << QByteArray();
        QTest::newRow("kirik pdf") << QByteArray("%PDF-1.4\n1 0 obj << /Type /Catalog >>\ntrailer\n%%EOF\n");
        // The 4 signature bytes and "garbage" make 11; the twelfth byte is the literal's closing
        // zero.
        QTest::newRow("zip") << QByteArray("PK\x03\x04garbage", 12);
    }
    void pdf_olmayan_dosya() {
        QFETCH(QByteArray, icerik);
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("ekstre.pdf"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(icerik);
        f.close();
        // Set by either accepted ending, the exception or a document of zero pages. A document
        // with even one page leaves it false and fails the case.
        bool yakalandi = false;
        try {
            const PdfBelge b = PdfBelge::ac(yol);
            for (int i = 0; i < b.sayfa_sayisi(); ++i)
                (void)b.sayfa(i);
            // A damaged file that still opens must give pages without crashing; a file
            // without any page is no usable PDF either.
            yakalandi = b.sayfa_sayisi() == 0;
        } catch (const PdfHatasi& h) {
            yakalandi = true;
            QVERIFY(!h.cumle().isEmpty());
            QVERIFY(h.cumle().contains(QStringLiteral("ekstre.pdf")));
        }
        QVERIFY(yakalandi);
    }

    // A named pipe called like a statement is refused before it is opened (opening it would
    // wait for a writer for ever).
    void boru_acilmaz() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("x.pdf"));
        if (!test_destek::boru_yap(yol)) QSKIP("adlandırılmış boru yok");
        try {
            PdfBelge::ac(yol);
            QFAIL("PdfHatasi bekleniyordu");
        } catch (const PdfHatasi& h) {
            // The sentence ends in the bare file name, without the temporary folder's path.
            QCOMPARE(h.cumle(), QStringLiteral("PDF dosyası okunabilir bir dosya değil (klasör ya da özel bir girdi): x.pdf"));
        }
    }

    void olmayan_dosya_ve_sayfa() {
        QTemporaryDir d;
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, PdfBelge::ac(d.filePath(QStringLiteral("yok.pdf"))));
        const QString yol = d.filePath(QStringLiteral("tek.pdf"));
        QVERIFY(destek::satirli_pdf_yaz(yol, {{QStringLiteral("x")}}));
        const PdfBelge b = PdfBelge::ac(yol);
        // The file has one page, so 0 is its only index and 3 must throw.
        QVERIFY_THROWS_EXCEPTION(PdfHatasi, b.sayfa(3));
    }
};

QTEST_MAIN(TstPdfKelimeler)
#include "tst_pdf_kelimeler.moc"
