// The sample company's own statement as other producers write it (office suites, libraries,
// hand-written workbook XML, PDF generators, bank-portal layouts; fikstur/ekstre_korpusu/uret.py
// made them): each gives the voucher of the original, line by line (account, debit, credit),
// and an audit without errors. A statement whose balance chain holds under no interpretation is
// refused with the row where it breaks and leaves every earlier output as it was.
#include "Altyapi/tablo_tutari.h"
#include "destek/korpus_firmasi.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

namespace sn = cekirdek::sentetik;
namespace ba = banka_aktarim;
using test_destek::KorpusFirmasi;

namespace {

QString korpus() { return QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/ekstre_korpusu"); }

// Files of the corpus that are no workbook under a workbook's name: refused with what they are.
const QMap<QString, QString> REDDEDILENLER = {{"xls_csv.xls", "CSV ya da düz metin dosyası"},
                                              {"xls_html.xls", "HTML sayfası"}};

} // namespace

class TstEkstreKorpusu : public QObject {
    Q_OBJECT

    test_destek::DemoFisi demo_fisi;

private Q_SLOTS:
    void initTestCase() {
        KorpusFirmasi f;
        demo_fisi = test_destek::DemoFisi(test_destek::YALNIZ_TUTARLAR);
        QVERIFY(demo_fisi.cizgiler().size() >= 48);
    }

    // One row per file of the corpus.
    void uretici_dosyasi_demonun_fisini_verir_data() {
        QTest::addColumn<QString>("yol");
        const QDir d(korpus());
        const QStringList dosyalar = d.entryList({"*.xlsx", "*.xls", "*.pdf"}, QDir::Files, QDir::Name);
        QVERIFY(dosyalar.size() >= 40);
        for (const QString& f : dosyalar) QTest::newRow(qPrintable(f)) << d.filePath(f);
    }
    void uretici_dosyasi_demonun_fisini_verir() {
        QFETCH(QString, yol);
        KorpusFirmasi f(yol);
        if (const QString ne = REDDEDILENLER.value(QFileInfo(yol).fileName()); !ne.isEmpty()) {
            const QString cumle = test_destek::durdugu(/*okunamayan_da=*/true);
            QVERIFY2(cumle.contains(ne) && cumle.contains(QStringLiteral("Excel'de açıp .xlsx olarak kaydedin")),
                     qPrintable(cumle));
            QVERIFY(f.fisler().isEmpty());
            return;
        }
        demo_fisi.karsilastir();
    }

    // Half of the debit signs flipped by hand: refused with the first row where the chain
    // breaks; the voucher, the report and the archive of the earlier run stay as they were.
    void zinciri_tutmayan_ekstre_reddedilir() {
        KorpusFirmasi f;
        ba::uret(sn::DEMO_ADI);
        const auto once = f.ciktilarin_ozeti();
        QVERIFY(!once.isEmpty());
        f.ekstreyi_koy(korpus() + QStringLiteral("/reddedilen/opx_yarim_isaret_cevrik.xlsx"));
        const QString cumle = test_destek::durdugu();
        static const QRegularExpression kalip(QStringLiteral(
            "^HATA: Ekstre bakiye zinciri (\\d+)\\. satırda tutmuyor: önceki bakiye (\\S+) \\+ tutar (\\S+) = (\\S+) "
            "olmalı, ekstrede (\\S+) yazıyor — .*fiş yazılmadı: .*opx_yarim_isaret_cevrik\\.xlsx\n  Çözüm: "));
        const QRegularExpressionMatch m = kalip.match(cumle);
        QVERIFY2(m.hasMatch(), qPrintable(cumle));
        const auto sayi = [](QString s) {
            s.replace(QChar(0x2212), u'-');
            return altyapi::tablo_tutari(s, altyapi::Ondalik::Virgul).value_or(1e18);
        };
        QVERIFY(m.captured(1).toInt() >= 6);  // a movement row below the header in row 4
        QVERIFY(altyapi::para_esit(sayi(m.captured(2)) + sayi(m.captured(3)), sayi(m.captured(4))));
        QVERIFY(!altyapi::para_esit(sayi(m.captured(4)), sayi(m.captured(5))));
        QCOMPARE(test_destek::ozet_farki(once, f.ciktilarin_ozeti()), QString());
    }
};

QTEST_MAIN(TstEkstreKorpusu)
#include "tst_ekstre_korpusu.moc"
