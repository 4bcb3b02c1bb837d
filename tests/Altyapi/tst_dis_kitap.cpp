// Workbooks clients bring: the kind of a file by its first bytes, opening by content, the
// sheet rule and the folding of header texts.
#include "Altyapi/dis_kitap.h"
#include "Altyapi/xlsx_yazici.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using altyapi::BaslikliSayfa;
using altyapi::DisKitap;
using altyapi::DosyaHatasi;
using altyapi::HucreDegeri;
using altyapi::IcerikTuru;
using altyapi::XlsxSayfa;

namespace {

QString korpus(const QString& ad) {
    return QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/ekstre_korpusu/") + ad;
}

QString fikstur(const QString& ad) { return QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Altyapi/fikstur/") + ad; }

QByteArray dosya_oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool dosya_yaz(const QString& yol, const QByteArray& b) {
    QFile f(yol);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

// A workbook whose sheets each hold the given first-column texts; `etkin` the active sheet.
void kitap_yaz(const QString& yol, const QList<QPair<QString, QStringList>>& sayfalar, int etkin = 0) {
    altyapi::XlsxYazici y;
    for (const auto& [ad, metinler] : sayfalar) {
        const int s = y.sayfa_ekle(ad);
        for (int r = 0; r < metinler.size(); ++r) y.yaz(s, r + 1, 1, HucreDegeri::metin(metinler[r]));
    }
    y.etkin_sayfa_yap(etkin);
    QVERIFY(y.kaydet(yol));
}

// The test of a reader whose header is a cell "Tarih".
bool tarihli(const XlsxSayfa& s) {
    for (const auto& satir : s.satirlar)
        for (const HucreDegeri& h : satir)
            if (h.metin_mi() && h.metin() == QStringLiteral("Tarih")) return true;
    return false;
}

} // namespace

class TstDisKitap : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void icerik_turu_data() {
        QTest::addColumn<QByteArray>("bas");
        QTest::addColumn<int>("tur");
        const auto t = [](IcerikTuru x) { return int(x); };
        QTest::newRow("bos") << QByteArray() << t(IcerikTuru::Bos);
        QTest::newRow("zip") << QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) + QByteArray(40, 'x') << t(IcerikTuru::Xlsx);
        QTest::newRow("ods") << QByteArray("PK\x03\x04", 4) + QByteArray(26, '\0') + "mimetype" +
                                    "application/vnd.oasis.opendocument.spreadsheetPK"
                             << t(IcerikTuru::Ods);
        QTest::newRow("ole") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10) << t(IcerikTuru::Xls);
        QTest::newRow("biff4") << QByteArray("\x09\x04\x06\x00\x00\x00\x10\x00", 8) << t(IcerikTuru::EskiXls);
        QTest::newRow("pdf") << QByteArray("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n") << t(IcerikTuru::Pdf);
        QTest::newRow("pdf onunde cop") << QByteArray("\r\n  %PDF-1.4\n") << t(IcerikTuru::Pdf);
        QTest::newRow("html") << QByteArray("\n<!DOCTYPE html>\n<html><body><table>") << t(IcerikTuru::Html);
        QTest::newRow("html bom") << QByteArray("\xEF\xBB\xBF<HTML><HEAD>") << t(IcerikTuru::Html);
        QTest::newRow("html utf16") << QByteArray("\xFF\xFE<\0t\0a\0b\0l\0e\0>\0<\0t\0r\0>\0", 24) << t(IcerikTuru::Html);
        QTest::newRow("yalniz tablo") << QByteArray("<style>td{}</style>\n<table border=1><tr><td>Tarih</td>")
                                      << t(IcerikTuru::Html);
        QTest::newRow("web sayfasi") << QByteArray("MIME-Version: 1.0\r\nContent-Type: multipart/related;") << t(IcerikTuru::Html);
        QTest::newRow("xml tablo") << QByteArray("<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
                                                 "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\">")
                                   << t(IcerikTuru::XmlTablo);
        QTest::newRow("csv utf8") << QByteArray("Tarih;Açıklama;Tutar\r\n01.04.2026;KİRA;-100,00\r\n") << t(IcerikTuru::Metin);
        QTest::newRow("csv cp1254") << QByteArray("Tarih;A\xE7\xFDklama;Tutar\n01.04.2026;K\xDDRA;-100\n") << t(IcerikTuru::Metin);
        QTest::newRow("sekmeli utf16") << QByteArray("\xFF\xFET\0a\0r\0i\0h\0\t\0T\0u\0t\0a\0r\0", 24) << t(IcerikTuru::Metin);
        QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1A\n") << t(IcerikTuru::Resim);
        QTest::newRow("jpeg") << QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF", 10) << t(IcerikTuru::Resim);
        QTest::newRow("ikili") << QByteArray("\x01\x02\x03\x00\x00\x05\x06\x07\x08\x00\x11\x12", 12) << t(IcerikTuru::Bilinmiyor);
    }
    void icerik_turu() {
        QFETCH(QByteArray, bas);
        QFETCH(int, tur);
        QCOMPARE(int(altyapi::icerik_turu(bas)), tur);
    }

    // The producers' own files: what each is, whatever its name says.
    void korpus_dosyalari_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("tur");
        QTest::newRow("libreoffice") << "xls_libreoffice.xls" << int(IcerikTuru::Xls);
        QTest::newRow("gnumeric") << "xls_gnumeric.xls" << int(IcerikTuru::Xls);
        QTest::newRow("xlsx adi xls") << "xls_xlsx_adi_xls.xls" << int(IcerikTuru::Xlsx);
        QTest::newRow("xls adi xlsx") << "xls_xls_adi_xlsx.xlsx" << int(IcerikTuru::Xls);
        QTest::newRow("html") << "xls_html.xls" << int(IcerikTuru::Html);
        QTest::newRow("csv") << "xls_csv.xls" << int(IcerikTuru::Metin);
    }
    void korpus_dosyalari() {
        QFETCH(QString, ad);
        QFETCH(int, tur);
        QCOMPARE(int(altyapi::dosya_icerigi(korpus(ad)).value_or(IcerikTuru::Bos)), tur);
    }

    // Opened by content; what is no workbook is refused with a sentence saying what it is.
    void icerige_gore_acilir() {
        for (const QString& ad : {QStringLiteral("xls_xlsx_adi_xls.xls"), QStringLiteral("xls_xls_adi_xlsx.xlsx")}) {
            auto k = DisKitap::ac(korpus(ad));
            QVERIFY2(k, k ? "" : qPrintable(k.hata().cumle()));
            QCOMPARE(k->sayfa_adlari(), QStringList{QStringLiteral("Hesap Hareketleri")});
            auto s = k->sayfa(k->varsayilan_sayfa());
            QVERIFY(s);
            QCOMPARE(s->hucre(3, 1).metin(), QStringLiteral("Açıklama"));
            QCOMPARE(s->hucre(4, 2), HucreDegeri::sayi(71174.08));
        }
        QCOMPARE(int(DisKitap::ac(korpus("xls_xlsx_adi_xls.xls"))->tur()), int(IcerikTuru::Xlsx));
        QCOMPARE(int(DisKitap::ac(korpus("xls_xls_adi_xlsx.xlsx"))->tur()), int(IcerikTuru::Xls));

        const auto ret = [](const QString& ad) {
            auto k = DisKitap::ac(korpus(ad));
            return k ? DosyaHatasi{} : k.hata();
        };
        const DosyaHatasi html = ret("xls_html.xls");
        QCOMPARE(int(html.tur), int(DosyaHatasi::Tur::BaskaTur));
        QCOMPARE(html.cumle(), QDir::toNativeSeparators(korpus("xls_html.xls")) +
                                   QStringLiteral(": Bu dosya bir HTML sayfası, Excel dosyası değil: Excel'de açıp "
                                                  ".xlsx olarak kaydedin."));
        const DosyaHatasi csv = ret("xls_csv.xls");
        QCOMPARE(int(csv.tur), int(DosyaHatasi::Tur::BaskaTur));
        QVERIFY2(csv.cumle().endsWith(QStringLiteral(": Bu dosya bir CSV ya da düz metin dosyası, Excel dosyası değil: "
                                                     "Excel'de açıp .xlsx olarak kaydedin.")),
                 qPrintable(csv.cumle()));

        QTemporaryDir d;
        const QString bos = d.filePath(QStringLiteral("bos.xlsx"));
        QVERIFY(dosya_yaz(bos, {}));
        QVERIFY(DisKitap::ac(bos).hata().cumle().contains(QStringLiteral("Bu dosya boş")));
        QCOMPARE(int(DisKitap::ac(d.filePath(QStringLiteral("yok.xls"))).hata().tur), int(DosyaHatasi::Tur::DosyaYok));
    }

    void sayfa_kurali_data() {
        QTest::addColumn<QStringList>("adlar");
        QTest::addColumn<QList<QStringList>>("icerik");
        QTest::addColumn<int>("etkin");
        QTest::addColumn<int>("okunan");  // -1: none
        QTest::addColumn<QString>("bilgi");
        QTest::addColumn<QString>("aranan");
        const QStringList basliksiz{QStringLiteral("Hesap özeti"), QStringLiteral("Müşteri No 123")};
        const QStringList baslikli{QStringLiteral("HESAP HAREKETLERİ"), QStringLiteral("Tarih")};
        QTest::newRow("varsayilan sayfada") << QStringList{"Hareketler", "Diğer"} << QList<QStringList>{baslikli, baslikli}
                                            << 0 << 0 << QString() << QString("aranan sayfa: 'Hareketler'");
        QTest::newRow("ikinci sayfada") << QStringList{"Özet", "Hareketler"} << QList<QStringList>{basliksiz, baslikli}
                                        << 0 << 1 << QString("'Hareketler' sayfası okundu")
                                        << QString("aranan sayfalar: 'Özet', 'Hareketler'");
        // the active sheet is the default one; the others are searched in their order
        QTest::newRow("etkin sayfa once") << QStringList{"A", "B", "C"} << QList<QStringList>{baslikli, basliksiz, baslikli}
                                          << 2 << 2 << QString() << QString("aranan sayfa: 'C'");
        QTest::newRow("etkin basliksiz") << QStringList{"A", "B", "C"} << QList<QStringList>{basliksiz, baslikli, basliksiz}
                                         << 2 << 1 << QString("'B' sayfası okundu")
                                         << QString("aranan sayfalar: 'C', 'A', 'B'");
        QTest::newRow("hicbirinde") << QStringList{"Özet", "Notlar"} << QList<QStringList>{basliksiz, basliksiz} << 0 << -1
                                    << QString() << QString("aranan sayfalar: 'Özet', 'Notlar'");
    }
    void sayfa_kurali() {
        QFETCH(QStringList, adlar);
        QFETCH(QList<QStringList>, icerik);
        QFETCH(int, etkin);
        QFETCH(int, okunan);
        QFETCH(QString, bilgi);
        QFETCH(QString, aranan);
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("kitap.xlsx"));
        QList<QPair<QString, QStringList>> sayfalar;
        for (int i = 0; i < adlar.size(); ++i) sayfalar.append({adlar[i], icerik[i]});
        kitap_yaz(yol, sayfalar, etkin);
        auto b = altyapi::baslikli_sayfa(yol, tarihli);
        QVERIFY2(b, b ? "" : qPrintable(b.hata().cumle()));
        QCOMPARE(b->indeks, okunan);
        QCOMPARE(bool(b->sayfa), okunan >= 0);
        if (okunan >= 0) {
            QCOMPARE(b->sayfa->ad, adlar[okunan]);
            QCOMPARE(b->varsayilan, okunan == etkin);
        }
        QCOMPARE(b->bilgi(), bilgi);
        QCOMPARE(b->aranan_sayfalar(), aranan);
    }

    // A legacy workbook: the table on its second sheet is found there.
    void sayfa_kurali_xls() {
        auto ikinci_sayfa = altyapi::baslikli_sayfa(korpus("xls_libreoffice_ikinci_sayfa.xls"), tarihli);
        QVERIFY2(ikinci_sayfa, ikinci_sayfa ? "" : qPrintable(ikinci_sayfa.hata().cumle()));
        QCOMPARE(ikinci_sayfa->indeks, 1);
        QCOMPARE(ikinci_sayfa->bilgi(), QStringLiteral("'Hareketler' sayfası okundu"));
        // a sheet that cannot be read is passed over while another has the header, and is
        // the answer when none has
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("kirik.xls"));
        QByteArray b = dosya_oku(fikstur("formul_libreoffice.xls"));
        // the STRING record that holds the result of the first sheet's A4 made unknown
        const qsizetype m = b.indexOf("HAVALE GELEN");
        QVERIFY(m > 7);
        QCOMPARE(b.mid(m - 7, 2), QByteArray("\x07\x02"));
        b[m - 6] = '\x7F';
        QVERIFY(dosya_yaz(yol, b));
        auto k = DisKitap::ac(yol);
        QVERIFY(k);
        QVERIFY(!k->sayfa(0));
        auto ikinci = altyapi::baslikli_sayfa(*k, [](const XlsxSayfa& s) { return s.hucre(0, 0).metin() == "ikinci"; });
        QVERIFY(ikinci);
        QCOMPARE(ikinci->indeks, 1);
        auto hic = altyapi::baslikli_sayfa(*k, [](const XlsxSayfa&) { return false; });
        QVERIFY(!hic);
        QCOMPARE(int(hic.hata().tur), int(DosyaHatasi::Tur::FormulDegeriYok));
    }

    void baslik_metni_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("katli");
        QTest::newRow("duz") << "Tarih" << "Tarih";
        QTest::newRow("kenar bosluklari") << "  HESAP KODU " << "HESAP KODU";
        QTest::newRow("satir sonu") << "İşlem\nTarihi" << "İşlem Tarihi";
        QTest::newRow("crlf ve girinti") << "Borç\r\n   Tutarı" << "Borç Tutarı";
        QTest::newRow("kesilmez bosluk") << QString::fromUtf8("İşlem\u00a0Tutarı") << "İşlem Tutarı";
        QTest::newRow("dar kesilmez ve sekme") << QString::fromUtf8("Ek\u202fHesap\tBakiyesi") << "Ek Hesap Bakiyesi";
        QTest::newRow("tekrarli bosluk") << "Açıklama    /  İzahat" << "Açıklama / İzahat";
        QTest::newRow("satir ayirici") << QString::fromUtf8("Valör\u2028Tarihi") << "Valör Tarihi";
        QTest::newRow("sifir genislik") << QString::fromUtf8("\ufeffBa\u200bkiye") << "Bakiye";
        QTest::newRow("yumusak tire") << QString::fromUtf8("Açık\u00adlama") << "Açıklama";
        QTest::newRow("yalniz bosluk") << QString::fromUtf8(" \u00a0\n") << "";
    }
    void baslik_metni() {
        QFETCH(QString, metin);
        QFETCH(QString, katli);
        QCOMPARE(altyapi::baslik_metni(metin), katli);
    }
};

QTEST_GUILESS_MAIN(TstDisKitap)
#include "tst_dis_kitap.moc"
