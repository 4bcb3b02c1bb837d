// The sample company's statement as office suites save it in the legacy Excel format
// (fikstur/ekstre_korpusu/xls_*, made by xls_uret.sh): each file gives the same voucher as the
// company's own statement and a clean audit, or is refused with the sentence that says what
// the file is.
#include "Banka_Aktarim/denetim.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/uretim.h"
#include "Cekirdek/firma/sentetik.h"
#include "Fis_Ortak/cerceve.h"
#include "destek/gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace banka_aktarim;
namespace sentetik = cekirdek::sentetik;

namespace {

QString korpus(const QString& ad) {
    return QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/ekstre_korpusu/") + ad;
}

// What a voucher books, line by line: account, debit, credit.
QStringList fis(const UretimSonucu& u) {
    QStringList l;
    for (const FisSatiri& s : u.fis_satirlari)
        l << QStringLiteral("%1 %2 %3").arg(s.kod, QString::number(s.borc, 'f', 2), QString::number(s.alacak, 'f', 2));
    return l;
}

// Sets up DEMO under a fresh data root with `ekstre` (a corpus file) in place of its own
// statement; empty: its own.
QString demo_kur(const GeciciKok& kok, const QString& ekstre) {
    fis_ortak::KOK_ayarla(kok.veri_koku());
    const sentetik::Kurulum k = sentetik::firma_kur(kok.veri_koku());
    if (!k.kuruldu) return {};
    if (ekstre.isEmpty()) return k.dizin;
    const QString klasor = k.dizin + QStringLiteral("/Banka_Ekstresi/");
    if (!QFile::remove(klasor + QStringLiteral("hesap_hareketleri.xlsx"))) return {};
    if (!QFile::copy(korpus(ekstre), klasor + ekstre)) return {};
    return k.dizin;
}

QString bulgular(const denetim::Denetim& d) {
    QStringList l;
    for (const denetim::Kontrol& k : d.sonuclar)
        if (k.durum != denetim::OK) l << k.durum + QStringLiteral(" ") + k.ad + QStringLiteral(": ") + k.ozet;
    return l.join(QLatin1Char('\n'));
}

} // namespace

class TstXlsKorpusu : public QObject {
    Q_OBJECT
    QStringList demo_fisi_;

private Q_SLOTS:
    void initTestCase() {
        GeciciKok kok;
        QVERIFY(!demo_kur(kok, {}).isEmpty());
        demo_fisi_ = fis(uret(sentetik::DEMO_ADI));
        QVERIFY(demo_fisi_.size() >= 48);
    }
    void init() { ekstre_onbellegi_dus(); }

    void demo_fisi_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("bilgi");  // the reader's information line, if any
        QTest::newRow("libreoffice") << "xls_libreoffice.xls" << QString();
        QTest::newRow("gnumeric") << "xls_gnumeric.xls" << QString();
        QTest::newRow("libreoffice formullu") << "xls_libreoffice_formul.xls" << QString();
        QTest::newRow("gnumeric formullu") << "xls_gnumeric_formul.xls" << QString();
        QTest::newRow("libreoffice baslik") << "xls_libreoffice_baslik.xls" << QString();
        QTest::newRow("gnumeric baslik") << "xls_gnumeric_baslik.xls" << QString();
        QTest::newRow("libreoffice ikinci sayfa") << "xls_libreoffice_ikinci_sayfa.xls"
                                                  << QString("  BİLGİ: 'Hareketler' sayfası okundu");
        QTest::newRow("gnumeric ikinci sayfa") << "xls_gnumeric_ikinci_sayfa.xls"
                                               << QString("  BİLGİ: 'Hareketler' sayfası okundu");
        QTest::newRow("xlsx adi xls") << "xls_xlsx_adi_xls.xls" << QString();
        QTest::newRow("xls adi xlsx") << "xls_xls_adi_xlsx.xlsx" << QString();
    }
    void demo_fisi() {
        QFETCH(QString, dosya);
        QFETCH(QString, bilgi);
        GeciciKok kok;
        QVERIFY(!demo_kur(kok, dosya).isEmpty());
        altyapi::ToplayanCikti t;
        const UretimSonucu u = uret(sentetik::DEMO_ADI, {}, t.cikti());
        QCOMPARE(u.hareketler.size(), 24);
        QCOMPARE(fis(u), demo_fisi_);
        if (bilgi.isEmpty())
            QVERIFY2(!t.satirlar().join('\n').contains(QStringLiteral("sayfası okundu")), qPrintable(t.satirlar().join('\n')));
        else
            QVERIFY2(t.satirlar().contains(bilgi), qPrintable(t.satirlar().join('\n')));
        const denetim::DenetimSonucu d = denetim::denetle(sentetik::DEMO_ADI);
        QVERIFY2(d.D.hata_sayisi() == 0, qPrintable(bulgular(d.D)));
    }

    // An HTML page or a CSV text saved as .xls: refused with what the file is and what to
    // do; no voucher is written.
    void excel_olmayan_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("cumle");
        QTest::newRow("html") << "xls_html.xls"
                              << "Bu dosya bir HTML sayfası, Excel dosyası değil: Excel'de açıp .xlsx olarak kaydedin.";
        QTest::newRow("csv") << "xls_csv.xls"
                             << "Bu dosya bir CSV ya da düz metin dosyası, Excel dosyası değil: Excel'de açıp .xlsx "
                                "olarak kaydedin.";
    }
    void excel_olmayan() {
        QFETCH(QString, dosya);
        QFETCH(QString, cumle);
        GeciciKok kok;
        const QString dizin = demo_kur(kok, dosya);
        QVERIFY(!dizin.isEmpty());
        const QString yol = dizin + QStringLiteral("/Banka_Ekstresi/") + dosya;
        try {
            uret(sentetik::DEMO_ADI);
            QFAIL("okundu");
        } catch (const altyapi::DosyaOkumaHatasi& h) {
            QCOMPARE(h.cumle(), QDir::toNativeSeparators(yol) + QStringLiteral(": ") + cumle);
        }
        QVERIFY(QDir(dizin + QStringLiteral("/Fis_Raporu")).entryList({QStringLiteral("*.xlsx")}, QDir::Files).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstXlsKorpusu)
#include "tst_xls_korpusu.moc"
