// Company names and creation: the folder name made from free text, the reasons a name is
// refused in their order, the search key against the engine's fold, and a new company with
// its folders and book type.
#include "Cekirdek/ayarlar.h"
#include "Cekirdek/defter.h"
#include "Cekirdek/firma.h"
#include "Cekirdek/hatalar.h"
#include "Fis_Ortak/cerceve.h"
#include "gecici_kok.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

using namespace cekirdek;

namespace {

const QString REZERVE = QStringLiteral("'%1' Windows'ta ayrılmış bir addır, klasör açılamaz.");
const QString UZUN = QStringLiteral("Firma adı çok uzun (en fazla 80 karakter).");
const QString KARAKTER = QStringLiteral("Şu karakterler kullanılamaz: <>:\"/\\|?*");

struct Kok {
    GeciciKok kok;
    Kok() { ayarlar::uygula(); }
};

QStringList agac(const QString& kok) {
    QStringList l;
    QDirIterator it(kok, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) l << QDir(kok).relativeFilePath(it.next());
    l.sort();
    return l;
}

} // namespace

class TstFirmaAd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ad_duzelt_data() {
        QTest::addColumn<QString>("ham");
        QTest::addColumn<QString>("ad");
        QTest::newRow("kısaltmalar") << "Ltd. Şti." << "LTD_ŞTİ";
        QTest::newRow("boşluklar ve virgül") << " örnek yapı, san. ve tic. " << "ÖRNEK_YAPI_SAN_VE_TİC";
        QTest::newRow("iç tire kalır") << "-kırmızı-kalem-" << "KIRMIZI-KALEM";
        QTest::newRow("yalnız nokta") << "..." << "";
        QTest::newRow("bölü ayırır") << "A/B" << "A_B";
        QTest::newRow("yasak karakterler") << "a<b>c:d\"e\\f|g?h*i" << "A_B_C_D_E_F_G_H_İ";
        QTest::newRow("noktalı virgül, sekme") << "x;y\t\tz" << "X_Y_Z";
        QTest::newRow("uçta alt çizgi") << "_.abc_-" << "ABC";
        QTest::newRow("denetim karakteri ayırır") << QString("ab") + QChar(0x01) + "cd" << "AB_CD";
        QTest::newRow("yönlendirme karakteri") << QString("ab") + QChar(0x202E) + "cd" << "AB_CD";
        QTest::newRow("ı ve i") << "ışık ilaç" << "IŞIK_İLAÇ";
        QTest::newRow("boş") << "" << "";
    }
    void ad_duzelt() {
        QFETCH(QString, ham);
        QFETCH(QString, ad);
        const QString s = firma::ad_duzelt(ham);
        QCOMPARE(s, ad);
        // What it makes fails the name check only by being empty, reserved, long or taken.
        for (const QChar c : s) {
            QVERIFY(!firma::_GECERSIZ_KARAKTER.contains(c));
            QVERIFY(!c.isSpace());
        }
        QVERIFY(!s.startsWith(u'.'));
        if (!s.isEmpty()) {
            Kok k;
            QCOMPARE(firma::ad_sorunu(s), QString());
        }
    }

    void arama_anahtari_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("anahtar");
        QTest::newRow("küçük") << "saturn" << "SATURN";
        QTest::newRow("Ü") << "SATÜRN" << "SATURN";
        QTest::newRow("â ve ğ") << "kâğıt" << "KAGIT";
        QTest::newRow("İ") << "İstanbul" << "ISTANBUL";
        QTest::newRow("Â katlanmaz") << "Â" << "Â";
        QTest::newRow("Î katlanmaz") << "Î" << "Î";
        QTest::newRow("şeker") << "şeker" << "SEKER";
        QTest::newRow("boş") << "" << "";
    }
    void arama_anahtari() {
        QFETCH(QString, metin);
        QFETCH(QString, anahtar);
        QCOMPARE(firma::arama_anahtari(metin), anahtar);
        QCOMPARE(firma::arama_anahtari(metin), fis_ortak::N(metin));
    }

    void ad_sorunu_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sorun");
        QTest::newRow("boş") << "" << "Firma adı boş olamaz.";
        QTest::newRow("yalnız boşluk") << "   " << "Firma adı boş olamaz.";
        QTest::newRow("CON") << "CON" << REZERVE.arg("CON");
        QTest::newRow("con") << "con" << REZERVE.arg("con");
        QTest::newRow("Com1.firma") << "Com1.firma" << REZERVE.arg("Com1.firma");
        QTest::newRow("LPT9") << "LPT9" << REZERVE.arg("LPT9");
        QTest::newRow("nul.txt") << "nul.txt" << REZERVE.arg("nul.txt");
        QTest::newRow("COM0 serbest") << "COM0" << "";
        QTest::newRow("LPT0 serbest") << "LPT0" << "";
        QTest::newRow("CONSOL serbest") << "CONSOL" << "";
        QTest::newRow("80 karakter") << QString(80, u'Ş') << "";
        QTest::newRow("81 karakter") << QString(81, u'A') << UZUN;
        QTest::newRow("baştaki nokta") << ".GIZLI" << "Firma adı nokta ile başlayamaz.";
        QTest::newRow("yasak karakter") << "A?B" << KARAKTER;
        QTest::newRow("yasak karakter rezerve addan önce") << "CON:" << KARAKTER;
        QTest::newRow("rezerve ad noktadan önce") << ".CON" << "Firma adı nokta ile başlayamaz.";
        QTest::newRow("denetim karakteri") << QString("A") + QChar(0x07) << KARAKTER;
        QTest::newRow("var olan klasör") << "ORNEK" << "'ORNEK' zaten var.";
        QTest::newRow("uzun ve var olan") << QString(81, u'B') << UZUN;
    }
    void ad_sorunu() {
        QFETCH(QString, ad);
        QFETCH(QString, sorun);
        Kok k;
        QVERIFY(QDir().mkpath(QDir(k.kok.firmalar_dizini()).filePath("ORNEK")));
        QVERIFY(QDir().mkpath(QDir(k.kok.firmalar_dizini()).filePath(QString(81, u'B'))));
        QCOMPARE(firma::ad_sorunu(ad), sorun);
    }

    void olustur_isletme() {
        Kok k;
        QDir(k.kok.firmalar_dizini()).removeRecursively();  // the companies folder comes with it
        const firma::Firma f = firma::firma_olustur("X", "isletme");
        QCOMPARE(f.ad, QString("X"));
        QVERIFY(f.defter_kayitli);
        QCOMPARE(f.defter_turu, defter::ISLETME);
        QCOMPARE(f.liste_durumu().metin, QString("İşletme defteri"));
        QCOMPARE(agac(k.kok.firmalar_dizini()),
                 QStringList({"X", "X/Banka_Ekstresi", "X/Firma_Ozel_Kurallar",
                              "X/Firma_Ozel_Kurallar/firma_bilgileri.json", "X/Fis_Raporu", "X/Hesap_Plani"}));
        // The same name again is refused with the name check's sentence.
        try {
            firma::firma_olustur("X", "isletme");
            QFAIL("ikinci kez oluşturuldu");
        } catch (const DegerHatasi& e) {
            QCOMPARE(e.cumle(), QString("'X' zaten var."));
        }
    }

    void olustur_tursuz_data() {
        QTest::addColumn<QString>("tur");
        QTest::newRow("tür yok") << "";
        QTest::newRow("bilinmeyen tür") << "serbest_meslek";
    }
    void olustur_tursuz() {
        QFETCH(QString, tur);
        Kok k;
        const firma::Firma f = firma::firma_olustur("YENI_FIRMA", tur);
        QVERIFY(!f.defter_kayitli);
        QCOMPARE(f.defter_turu, defter::BILANCO);
        QCOMPARE(f.durum_metni(), QString("Eksik: kural dosyası, hesap planı, banka ekstresi"));
        QCOMPARE(agac(f.dizin), QStringList({"Banka_Ekstresi", "Firma_Ozel_Kurallar", "Fis_Raporu", "Hesap_Plani"}));
    }

    void olustur_reddeder_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sorun");
        QTest::newRow("rezerve") << "PRN" << REZERVE.arg("PRN");
        QTest::newRow("üst klasör") << "../DISARI" << KARAKTER;
        QTest::newRow("nokta") << ".." << "Firma adı nokta ile başlayamaz.";
        QTest::newRow("boş") << "" << "Firma adı boş olamaz.";
    }
    void olustur_reddeder() {
        QFETCH(QString, ad);
        QFETCH(QString, sorun);
        Kok k;
        const QStringList once = agac(k.kok.veri_koku());
        try {
            firma::firma_olustur(ad, "isletme");
            QFAIL("oluşturuldu");
        } catch (const DegerHatasi& e) {
            QCOMPARE(e.cumle(), sorun);
        }
        QCOMPARE(agac(k.kok.veri_koku()), once);
    }

    // A file in the way of a subfolder is a file-system failure, not a sentence of the check.
    void olustur_dosya_sistemi_hatasi() {
        Kok k;
        QVERIFY(QDir().mkpath(k.kok.firmalar_dizini()));
        QFile engel(QDir(k.kok.veri_koku()).filePath("Firmalar"));
        QVERIFY(QDir(k.kok.firmalar_dizini()).removeRecursively());
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();
        QVERIFY_THROWS_EXCEPTION(std::filesystem::filesystem_error, firma::firma_olustur("Y", ""));
    }
};

QTEST_GUILESS_MAIN(TstFirmaAd)
#include "tst_firma_ad.moc"
