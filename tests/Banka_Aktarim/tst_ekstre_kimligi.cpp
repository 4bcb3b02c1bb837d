// Whose statement a file is, on the sample company: the run and the upload read one check of
// every sheet's title (fikstur/hesap_kimligi/uret.py made the files, by three producers). A
// workbook of two accounts gives the company's own voucher whichever sheet holds its account;
// a USD account's one-sheet statement put in the TL account's place is refused by the run and by
// the upload, naming both, and leaves the outputs and the statement folder as they were; the
// company's statement without an IBAN in its title is read (its descriptions' counterparty IBAN
// says nothing of whose statement it is). A title IBAN whose mod-97 check fails still claims an
// account (refused the same), a sample one with check digits 00 claims none (read).
#include "Banka_Aktarim/ekstre_excel.h"
#include "Banka_Aktarim/ekstre_kimligi.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/korpus_firmasi.h"

#include <QDir>
#include <QtTest>

namespace sn = cekirdek::sentetik;
namespace ba = banka_aktarim;
using test_destek::KorpusFirmasi;

namespace {

QString fikstur(const QString& ad) {
    return QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/hesap_kimligi/") + ad;
}

const QString USD_IBAN = QStringLiteral("TR12 0009 9000 0000 0999 8887 76");
const QString DEMO_IBAN = QStringLiteral("TR25 0009 9012 3456 7890 1234 56");

// The sentence the upload onto the main account refuses with; empty when it loads.
QString yuklemenin_sozu(const QString& yol) {
    try {
        cekirdek::firma::ekstre_ekle(sn::DEMO_ADI, yol, cekirdek::firma::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari.value(0));
    } catch (const cekirdek::CumleliHata& e) {
        return e.cumle();
    }
    return {};
}

} // namespace

class TstEkstreKimligi : public QObject {
    Q_OBJECT
    test_destek::DemoFisi demo;

private Q_SLOTS:
    void initTestCase() {
        KorpusFirmasi f;
        demo = test_destek::DemoFisi(test_destek::DETAY);
    }

    void hesabin_ekstresi_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QStringList>("ret");  // parts of the refusal; empty: the company's own voucher
        const QStringList baska = {
            QStringLiteral("Bu ekstre bu kartın hesabına ait değil: başlığında IBAN %1 yazıyor (firmanın hiçbir banka "
                           "kartında yok), ekstrenin okunduğu kart ÖRNEK BANKASI TL (102.01.001) — bu kartın IBAN'ı %2.")
                .arg(USD_IBAN, DEMO_IBAN)};
        // A title IBAN whose mod-97 check fails is the statement's claim all the same.
        const QStringList denetimsiz = {
            QStringLiteral("Bu ekstre bu kartın hesabına ait değil: başlığında IBAN %1 yazıyor (firmanın hiçbir banka "
                           "kartında yok), ekstrenin okunduğu kart ÖRNEK BANKASI TL (102.01.001) — bu kartın IBAN'ı %2.")
                .arg(QStringLiteral("TR47 0009 9000 0000 0999 8887 76"), DEMO_IBAN)};
        for (const char* u : {"opx_%1.xlsx", "lo_%1.xls", "gn_%1.xlsx"}) {
            const auto ad = [u](const char* d) { return QString::fromLatin1(u).arg(QLatin1String(d)); };
            QTest::newRow(qPrintable(ad("tl_ilk"))) << ad("tl_ilk") << QStringList();
            QTest::newRow(qPrintable(ad("ikinci_sayfada"))) << ad("ikinci_sayfada") << QStringList();
            QTest::newRow(qPrintable(ad("ibansiz"))) << ad("ibansiz") << QStringList();
            QTest::newRow(qPrintable(ad("usd_tek_sayfa"))) << ad("usd_tek_sayfa") << baska;
            QTest::newRow(qPrintable(ad("usd_denetimsiz"))) << ad("usd_denetimsiz") << denetimsiz;
            QTest::newRow(qPrintable(ad("ornek_iban"))) << ad("ornek_iban") << QStringList();
        }
    }
    // The run with the file in place, then the upload of it onto the main account.
    void hesabin_ekstresi() {
        QFETCH(QString, dosya);
        QFETCH(QStringList, ret);
        const QString yol = fikstur(dosya);
        {
            KorpusFirmasi f;
            ba::uret(sn::DEMO_ADI);
            const auto once = f.ciktilarin_ozeti();
            f.ekstreyi_koy(yol);
            if (ret.isEmpty()) {
                demo.karsilastir(dosya);
            } else {
                const QString cumle = test_destek::durdugu();
                for (const QString& p : ret) QVERIFY2(cumle.contains(p), qPrintable(cumle));
                QVERIFY2(cumle.startsWith(QStringLiteral("HATA: ")) && cumle.contains(QStringLiteral("Fiş yazılmadı")),
                         qPrintable(cumle));
                QCOMPARE(test_destek::ozet_farki(once, f.ciktilarin_ozeti()), QString());
            }
        }
        KorpusFirmasi f;
        const auto once = test_destek::klasor_ozeti(f.dizin + QStringLiteral("/Banka_Ekstresi"));
        const QString cumle = yuklemenin_sozu(yol);
        if (ret.isEmpty()) {
            QVERIFY2(cumle.isEmpty(), qPrintable(cumle));
            QCOMPARE(QDir(f.dizin + QStringLiteral("/Banka_Ekstresi")).entryList(QDir::Files), QStringList{QFileInfo(yol).fileName()});
            demo.karsilastir(dosya);
        } else {
            for (const QString& p : ret) QVERIFY2(cumle.contains(p), qPrintable(cumle));
            QCOMPARE(test_destek::ozet_farki(once, test_destek::klasor_ozeti(f.dizin + QStringLiteral("/Banka_Ekstresi"))),
                     QString());
        }
    }

    // The titles the run proves are taken from the sheets the reader read: the same texts a light
    // reading of the file gives, for every sheet, whichever sheet the account chose; a legacy
    // workbook hands over none (the check reads it itself).
    void okuyucunun_hafif_metinleri() {
        fis_ortak::BankaHesabi b;
        b.kod = QStringLiteral("102.01.001");
        b.banka = QStringLiteral("ÖRNEK BANKASI TL - ") + DEMO_IBAN;
        b.iban = QString(DEMO_IBAN).remove(u' ');
        const ba::EkstreHesabi hesap{b.kod, {b}};
        int karsilastirilan = 0;
        for (const QString& ad : QDir(fikstur({})).entryList({QStringLiteral("*.xlsx"), QStringLiteral("*.xls")})) {
            std::optional<QStringList> hafif;
            QCOMPARE(ba::_ekstre_oku_excel(fikstur(ad), {}, hesap, &hafif).isEmpty(), false);
            if (ad.endsWith(QLatin1String(".xls"))) {
                QVERIFY2(!hafif, qPrintable(ad));
                continue;
            }
            QVERIFY2(hafif, qPrintable(ad));
            QCOMPARE(*hafif, ba::hafif_metinler(fikstur(ad)));
            ++karsilastirilan;
        }
        QCOMPARE(karsilastirilan, 12);
    }

    // The USD statement of a registered USD account: refused in the TL account's place naming
    // both cards, read in its own account's.
    void baska_kartin_ekstresi() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        ba::ekstre_onbellegi_dus();
        const sn::Kurulum k = sn::firma_kur(kok.veri_koku(), sn::DEMO_ADI, sn::TOHUM, true);
        QVERIFY(k.kuruldu);
        const QString kural = cekirdek::firma::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari.value(1).kural_yolu;
        QFile f(kural);
        QVERIFY(f.open(QIODevice::ReadOnly));
        altyapi::Json j = altyapi::Json::parse(f.readAll().toStdString());
        f.close();
        j["banka"] = QString(QStringLiteral("ÖRNEK USD - ") + USD_IBAN).toStdString();
        j["ayarlar"]["para_birimi"] = "USD";  // a USD card: the statement's "(USD)" is its own currency
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString(j.dump(2)));
        f.close();
        cekirdek::firma::onbellekleri_dus(sn::DEMO_ADI);

        const QString yol = fikstur(QStringLiteral("opx_usd_tek_sayfa.xlsx"));
        const QDir tl(k.dizin + QStringLiteral("/Banka_Ekstresi"));
        QVERIFY(QFile::remove(tl.filePath(QStringLiteral("hesap_hareketleri.xlsx"))));
        QVERIFY(QFile::copy(yol, tl.filePath(QStringLiteral("usd.xlsx"))));
        ba::ekstre_onbellegi_dus();
        const QString cumle = test_destek::durdugu();
        QVERIFY2(cumle.startsWith(QStringLiteral(
                     "HATA: Bu ekstre başka bir kartın hesabına ait: başlığında ÖRNEK USD (102.01.002) kartının IBAN'ı ya "
                     "da hesap numarası yazıyor (IBAN %1), ekstrenin okunduğu kart ÖRNEK BANKASI TL (102.01.001) — bu "
                     "kartın IBAN'ı %2.")
                                          .arg(USD_IBAN, DEMO_IBAN)),
                 qPrintable(cumle));

        // In its own account's folder it is that account's statement.
        const QDir usd(k.dizin + QStringLiteral("/Banka_Ekstresi/102.01.002"));
        for (const QString& e : usd.entryList(QDir::Files)) QVERIFY(QFile::remove(usd.filePath(e)));
        QVERIFY(QFile::copy(yol, usd.filePath(QStringLiteral("usd.xlsx"))));
        ba::ekstre_onbellegi_dus();
        QCOMPARE(ba::ekstre_oku(usd.filePath(QStringLiteral("usd.xlsx"))).size(), 4);
        QCOMPARE(ba::hesap_uyusmazligi(usd.filePath(QStringLiteral("usd.xlsx")),
                                       ba::ekstre_hesabi(usd.filePath(QStringLiteral("usd.xlsx")))),
                 QString());
    }
};

QTEST_MAIN(TstEkstreKimligi)
#include "tst_ekstre_kimligi.moc"
