#include "Altyapi/xls_okuyucu.h"
#include "destek/xlsx_python.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using altyapi::DosyaHatasi;
using altyapi::HucreDegeri;
using altyapi::XlsKitap;

namespace {
extern const char* const XLWT_FIKSTUR;
QByteArray dosya_oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TstXlsOkuyucu : public QObject {
    Q_OBJECT
    QTemporaryDir d_;

private Q_SLOTS:
    void initTestCase() {
        QString h;
        const QByteArray c = destek::python_calistir(XLWT_FIKSTUR, {d_.path()}, &h);
        QVERIFY2(c.startsWith("ok"), qPrintable(h));
    }

    void ilk_sayfa_okunur() {
        auto k = XlsKitap::ac(d_.filePath("ekstre.xls"));
        QVERIFY2(k, k ? "" : qPrintable(k.hata().cumle()));
        QCOMPARE(k->sayfa_adlari(), (QStringList{"Hareketler", "Diğer"}));
        QVERIFY(!k->tarih_1904());
        auto s = k->sayfa();
        QVERIFY(s);
        QCOMPARE(s->ad, QString("Hareketler"));
        QCOMPARE(s->hucre(0, 0).metin(), QString("Tarih"));
        QCOMPARE(s->hucre(0, 1).metin(), QString("Açıklama"));
        QCOMPARE(s->hucre(1, 0), HucreDegeri::tarih(QDate(2026, 6, 30)));
        QCOMPARE(s->hucre(1, 1).metin(), QString("EFT ŞİŞLİ ÇĞÜ"));
        QCOMPARE(s->hucre(1, 2), HucreDegeri::sayi(-1234.56));
        QCOMPARE(s->hucre(1, 3), HucreDegeri::sayi(42));
        QCOMPARE(s->hucre(2, 0), HucreDegeri::tarih_saat(QDateTime(QDate(2026, 7, 1), QTime(10, 34, 57))));
        QCOMPARE(s->hucre(2, 1).metin(), QString("30.06.2026-10:34:57"));
        QVERIFY(s->hucre(3, 0).bos_mu());
        QCOMPARE(s->hucre(4, 4).metin(), QString("son"));
        QCOMPARE(s->satir_sayisi(), 5);
        auto d = k->sayfa("Diğer");
        QVERIFY(d);
        QCOMPARE(d->hucre(0, 0).metin(), QString("ikinci"));
        QCOMPARE(k->sayfa("Yok").hata().tur, DosyaHatasi::Tur::SayfaYok);
        // As serial day numbers for readers that decide dates themselves.
        auto n = k->sayfa(0, XlsKitap::Tarihler::Sayi);
        QCOMPARE(n->hucre(1, 0), HucreDegeri::sayi(46203));
        QCOMPARE(n->hucre(2, 0).sayi(), 46204 + (10 * 3600 + 34 * 60 + 57) / 86400.0);
        QVERIFY(altyapi::xls_okuyucu_surumu().startsWith("FreeXL "));
    }

    // The light reading: every sheet cut to its first rows, the rest neither sent nor kept.
    void ilk_satirlar() {
        auto k = XlsKitap::ac(d_.filePath("ekstre.xls"), 2);
        QVERIFY2(k, k ? "" : qPrintable(k.hata().cumle()));
        QCOMPARE(k->sayfa_adlari(), (QStringList{"Hareketler", "Diğer"}));
        auto s = k->sayfa();
        QVERIFY(s);
        QCOMPARE(s->satir_sayisi(), 2);
        QCOMPARE(s->hucre(1, 1).metin(), QString("EFT ŞİŞLİ ÇĞÜ"));
        QCOMPARE(k->sayfa("Diğer")->hucre(0, 0).metin(), QString("ikinci"));
        QCOMPARE(XlsKitap::ac(d_.filePath("ekstre.xls"), 100)->sayfa()->satir_sayisi(), 5);
    }

    void tarih_1904() {
        auto k = XlsKitap::ac(d_.filePath("mac.xls"));
        QVERIFY(k);
        QVERIFY(k->tarih_1904());
        QCOMPARE(k->sayfa()->hucre(0, 0), HucreDegeri::tarih(QDate(2026, 3, 1)));
        QCOMPARE(k->sayfa(0, XlsKitap::Tarihler::Sayi)->hucre(0, 0), HucreDegeri::sayi(44620));
    }

    // The workbook is parsed in the reader program; however that program ends badly (a crash
    // inside the library, its time or memory limit), the caller gets the one sentence and
    // this process goes on.
    void okuyucu_durursa_cumle_data() {
        QTest::addColumn<QByteArray>("kanca");
        QTest::addColumn<int>("sure_ms");
        QTest::addColumn<qint64>("bellek");
        QTest::addColumn<bool>("okunur");
        QTest::newRow("coker") << QByteArray("cok") << 60000 << (qint64(1) << 30) << false;
        QTest::newRow("bitmez") << QByteArray("bekle") << 1500 << (qint64(1) << 30) << false;
        QTest::newRow("bellek siniri") << QByteArray("bellek") << 60000 << (qint64(128) << 20) << false;
        // the same demand within the usual limit reads normally: the limit is what stopped it
        QTest::newRow("bellek sinir icinde") << QByteArray("bellek") << 60000 << (qint64(1) << 30) << true;
    }
    void okuyucu_durursa_cumle() {
        QFETCH(QByteArray, kanca);
        QFETCH(int, sure_ms);
        QFETCH(qint64, bellek);
        QFETCH(bool, okunur);
        QVERIFY(QFileInfo(altyapi::xls::okuyucu_programi()).isFile());
        altyapi::SurecSinirlari sinir;
        sinir.sure_ms = sure_ms;
        sinir.bellek_bayt = bellek;
        altyapi::xls::okuma_sinirlari_koy(sinir);
        qputenv("KALEMTO_XLS_OKU_SINAMA", kanca);
        const QString yol = d_.filePath("ekstre.xls");
        auto k = XlsKitap::ac(yol);
        qunsetenv("KALEMTO_XLS_OKU_SINAMA");
        altyapi::xls::okuma_sinirlari_koy(std::nullopt);
        if (okunur) {
            QVERIFY2(k, k ? "" : qPrintable(k.hata().cumle()));
            QCOMPARE(k->sayfa()->hucre(1, 1).metin(), QString("EFT ŞİŞLİ ÇĞÜ"));
            return;
        }
        QVERIFY(!k);
        QCOMPARE(int(k.hata().tur), int(DosyaHatasi::Tur::Okunamadi));
        QCOMPARE(k.hata().cumle(), QDir::toNativeSeparators(yol) + QStringLiteral(" okunamadı (dosya bozuk olabilir)."));
        QVERIFY(!k.hata().ayrinti.isEmpty());
        // the next reading is not affected
        QVERIFY(XlsKitap::ac(yol));
    }

    void bozuk_girdiler_data() {
        QTest::addColumn<int>("hal");
        QTest::addColumn<int>("tur");
        QTest::newRow("yok") << 0 << int(DosyaHatasi::Tur::DosyaYok);
        QTest::newRow("kesik") << 1 << int(DosyaHatasi::Tur::Bozuk);
        QTest::newRow("metin") << 2 << int(DosyaHatasi::Tur::BicimDisi);
        QTest::newRow("adi degismis xlsx") << 3 << int(DosyaHatasi::Tur::BicimDisi);
        QTest::newRow("bos") << 4 << int(DosyaHatasi::Tur::BicimDisi);
        QTest::newRow("ole imzali cop") << 5 << int(DosyaHatasi::Tur::Bozuk);
    }
    void bozuk_girdiler() {
        QFETCH(int, hal);
        QFETCH(int, tur);
        const QString yol = d_.filePath(QString("bozuk%1.xls").arg(hal));
        const QByteArray tam = dosya_oku(d_.filePath("ekstre.xls"));
        if (hal > 0) {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (hal == 1) f.write(tam.left(1200));
            if (hal == 2) f.write("Tarih\tTutar\n30.06.2026\t5\n");
            if (hal == 3) f.write(QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x'));
            if (hal == 5) {
                // the signature, then the rest of the file with every byte turned
                QByteArray b = tam;
                for (qsizetype i = 8; i < b.size(); ++i) b[i] = char(~uchar(b[i]));
                f.write(b);
            }
        }
        auto k = XlsKitap::ac(yol);
        DosyaHatasi h;
        if (k) {
            auto s = k->sayfa();
            QVERIFY(!s);
            h = s.hata();
        } else {
            h = k.hata();
        }
        QCOMPARE(int(h.tur), tur);
        QVERIFY(h.cumle().contains(QString("bozuk%1.xls").arg(hal)));
    }
};

namespace {
const char* const XLWT_FIKSTUR = R"PY(
import sys, datetime, xlwt
d = sys.argv[1]
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("Hareketler")
tarih = xlwt.easyxf(num_format_str="DD.MM.YYYY")
zaman = xlwt.easyxf(num_format_str="DD.MM.YYYY HH:MM:SS")
for i, b in enumerate(["Tarih", "Açıklama", "Tutar", "Adet"]): ws.write(0, i, b)
ws.write(1, 0, datetime.date(2026, 6, 30), tarih); ws.write(1, 1, "EFT ŞİŞLİ ÇĞÜ"); ws.write(1, 2, -1234.56); ws.write(1, 3, 42)
ws.write(2, 0, datetime.datetime(2026, 7, 1, 10, 34, 57), zaman); ws.write(2, 1, "30.06.2026-10:34:57")
ws.write(4, 4, "son")
wb.add_sheet("Diğer").write(0, 0, "ikinci")
wb.save(d + "/ekstre.xls")
m = xlwt.Workbook(); m.dates_1904 = True
m.add_sheet("Mac").write(0, 0, datetime.date(2026, 3, 1), tarih)
m.save(d + "/mac.xls")
print("ok")
)PY";
} // namespace

QTEST_GUILESS_MAIN(TstXlsOkuyucu)
#include "tst_xls_okuyucu.moc"
