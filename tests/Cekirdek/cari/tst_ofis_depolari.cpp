// The office-wide stores (client accounts, declarations, integration) are written only where
// they stand: with the office folder or the store file replaced by a link to a place outside,
// a write is refused with the sentence naming the link, and nothing behind the link changes
// (neither the store nor its lock file).
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/ofis_deposu.h"
#include "destek/baglanti.h"
#include "destek/gunluk_toplayici.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace cekirdek;
using altyapi::Json;

namespace {

QString depo_yolu(const QString& depo) {
    if (depo == QStringLiteral("müşteri cari")) return musteri_cari::dosya_yolu();
    if (depo == QLatin1String("beyanname")) return beyanname_takip::havuz_yolu();
    return entegrasyon::havuz_yolu();
}

// One write of the store through its own writer, changing nothing; true when written.
bool yaz(const QString& depo) {
    const auto ayni = [](Json&) { return true; };
    if (depo == QStringLiteral("müşteri cari")) return musteri_cari::yaz(Json{{"firmalar", Json::object()}});
    if (depo == QLatin1String("beyanname")) return beyanname_takip::havuz_guncelle({}, ayni);
    return entegrasyon::havuz_guncelle({}, ayni);
}

} // namespace

class TstOfisDepolari : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void baglanti_data() {
        QTest::addColumn<QString>("depo");
        QTest::addColumn<bool>("klasor");  // the office folder is the link, else the store file
        for (const char* d : {"müşteri cari", "beyanname", "entegrasyon"})
            for (const bool klasor : {true, false})
                QTest::addRow("%s · %s", d, klasor ? "klasör" : "dosya") << QString::fromUtf8(d) << klasor;
    }
    void baglanti() {
        QFETCH(QString, depo);
        QFETCH(bool, klasor);
        GeciciKok kok;
        ayarlar::uygula();
        const QString yol = depo_yolu(depo);
        QVERIFY(yaz(depo));
        QVERIFY(QFileInfo(yol).isFile());
        const QFileInfo fi(yol);
        const QString dis = kok.yol(QStringLiteral("disari"));
        const QString bag = klasor ? fi.absolutePath() : fi.absoluteFilePath();
        QVERIFY(test_destek::baglantiya_cevir(QFileInfo(bag).absolutePath(), QFileInfo(bag).fileName(),
                                              QDir(dis).filePath(QFileInfo(bag).fileName())));
        const auto dis_once = test_destek::agac_ozeti(dis);

        test_destek::GunlukToplayici gunluk;
        QVERIFY(!yaz(depo));
        QCOMPARE(gunluk.say(OFIS_DEPOSU_BAGLANTI.arg(QDir::toNativeSeparators(QDir::cleanPath(bag)))), 1);
        QCOMPARE(test_destek::agac_ozeti(dis), dis_once);
        QVERIFY(QFileInfo(bag).isSymLink());
    }

    // Deleting a client's record refuses the same way, with the sentence as its answer.
    void cari_silme_baglantida_durur() {
        GeciciKok kok;
        ayarlar::uygula();
        const QString yol = musteri_cari::dosya_yolu();
        QVERIFY(musteri_cari::yaz(Json{{"firmalar", Json{{"1111111111", Json{{"firma", "A"}}}}}}));
        const QString dis = kok.yol(QStringLiteral("disari"));
        const QString ofis = QFileInfo(yol).absolutePath();
        QVERIFY(test_destek::baglantiya_cevir(QFileInfo(ofis).absolutePath(), QFileInfo(ofis).fileName(),
                                              QDir(dis).filePath(QFileInfo(ofis).fileName())));
        const auto dis_once = test_destek::agac_ozeti(dis);
        const musteri_cari::SilmeSonucu r = musteri_cari::cari_sil(QStringLiteral("1111111111"));
        QCOMPARE(r.hata, OFIS_DEPOSU_BAGLANTI.arg(QDir::toNativeSeparators(QDir::cleanPath(ofis))));
        QCOMPARE(test_destek::agac_ozeti(dis), dis_once);
    }
};

QTEST_GUILESS_MAIN(TstOfisDepolari)
#include "tst_ofis_depolari.moc"
