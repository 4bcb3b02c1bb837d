// Every writer under a company folder meets the same link guard: with a folder of the company
// (or the company folder itself) moved out of the data root and a symbolic link left in its
// place, the atomic writer, the archive writer, the folder maker, the copy, the schema store,
// its `.Eski` copy, the store lock and a record writer of the company write nothing behind the
// link, answer with the guard's sentence where they answer with a reason, and leave what the
// company holds as it was. A link that stays inside the company folder is written through.
#include "Altyapi/agac_yuruyusu.h"
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/sistem_nedeni.h"
#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"
#include "baglanti.h"
#include "dosya_yardim.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest/QtTest>

#include <functional>

namespace sema = cekirdek::sema;
using test_destek::agac_ozeti;
using test_destek::dosya_oku;
using test_destek::dosya_yaz;

namespace {

const QByteArray ESKI_KAYIT = "{\"_sema\": 1, \"eski\": true}";
const QByteArray FIRMA_KAYDI = "{\"ad\": \"ORNEK\"}";

// One writer of a file or folder of `Fis_Raporu/`: the reason it gave (empty when it wrote),
// or nothing for a writer that answers only whether it wrote.
struct Yazim {
    bool yazdi = false;
    std::optional<QString> neden;
};

Yazim yaz(const QString& yazici, const QString& rapor, const QString& kaynak) {
    const QString kayit = QDir(rapor).filePath(QStringLiteral("kayit.json"));
    if (yazici == QLatin1String("atomik")) {
        const altyapi::YazmaSonucu s = altyapi::atomik_yaz(kayit, "{\"yeni\": 1}");
        return {s.tamam, s.hata};
    }
    if (yazici == QLatin1String("zip")) {
        altyapi::ZipYazici z(QDir(rapor).filePath(QStringLiteral("paket.zip")));
        z.ekle_bayt(QStringLiteral("a.txt"), "a");
        const altyapi::Durum d = z.kapat();
        return {bool(d), z.hata() ? std::optional<QString>(z.hata()->ayrinti) : std::optional<QString>(QString())};
    }
    if (yazici == QLatin1String("klasor")) {
        const QString neden = altyapi::klasor_olustur(QDir(rapor).filePath(QStringLiteral("alt/derin")));
        return {neden.isEmpty(), neden};
    }
    if (yazici == QLatin1String("kopya")) {
        const QString neden = altyapi::dosya_kopyala(kaynak, QDir(rapor).filePath(QStringLiteral("kopya.pdf")));
        return {neden.isEmpty(), neden};
    }
    if (yazici == QLatin1String("sema")) return {sema::yaz(kayit, altyapi::Json{{"yeni", 1}}), std::nullopt};
    if (yazici == QLatin1String("eski")) return {!sema::arsivle(kayit, QStringLiteral("deneme")).isEmpty(), std::nullopt};
    if (yazici == QLatin1String("kilit")) {
        try {
            const cekirdek::DepoKilidi k(QDir(rapor).filePath(QStringLiteral("yeni_kayit.json")));
            return {true, QString()};
        } catch (const cekirdek::MotorHatasi& e) {
            return {false, e.cumle()};
        }
    }
    // A record writer of the company: its last-run record in Fis_Raporu/.
    const QString dizin = QFileInfo(rapor).absolutePath();
    try {
        return {!cekirdek::gecmis::yaz(dizin, cekirdek::gecmis::BANKA, QStringLiteral("2026-06")).isEmpty(), std::nullopt};
    } catch (const cekirdek::MotorHatasi&) {
        return {false, std::nullopt};
    }
}

} // namespace

class TstBaglantiKorumasi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void yazicilar_data() {
        QTest::addColumn<QString>("yazici");
        QTest::addColumn<QString>("baglanti");  // dis: Fis_Raporu leads out; firma: the company folder does; ic: stays inside
        for (const char* y : {"atomik", "zip", "klasor", "kopya", "sema", "eski", "kilit", "gecmis"})
            for (const char* b : {"dis", "firma", "ic"}) QTest::addRow("%s · %s", y, b) << QString(y) << QString(b);
    }
    void yazicilar() {
        QFETCH(QString, yazici);
        QFETCH(QString, baglanti);
        GeciciKok kok;
        QVERIFY(kok.gecerli());
        cekirdek::ayarlar::uygula();
        const QString dizin = QDir(kok.firmalar_dizini()).filePath(QStringLiteral("ORNEK"));
        const QString rapor = QDir(dizin).filePath(QStringLiteral("Fis_Raporu"));
        QVERIFY(dosya_yaz(QDir(dizin).filePath(QStringLiteral("firma.json")), FIRMA_KAYDI));
        QVERIFY(dosya_yaz(QDir(rapor).filePath(QStringLiteral("kayit.json")), ESKI_KAYIT));
        const QString kaynak = kok.yol(QStringLiteral("kaynak/ekstre.pdf"));
        QVERIFY(dosya_yaz(kaynak, "%PDF-1.4"));
        const QString dis = kok.yol(QStringLiteral("disari"));
        QString bag;  // the link the guard must name
        if (baglanti == QLatin1String("dis")) {
            QVERIFY(test_destek::baglantiya_cevir(dizin, QStringLiteral("Fis_Raporu"), dis + QStringLiteral("/Fis_Raporu")));
            bag = rapor;
        } else if (baglanti == QLatin1String("firma")) {
            QVERIFY(test_destek::baglantiya_cevir(kok.firmalar_dizini(), QStringLiteral("ORNEK"), dis + QStringLiteral("/ORNEK")));
            bag = dizin;
        } else {
            QVERIFY(test_destek::baglantiya_cevir(dizin, QStringLiteral("Fis_Raporu"), dizin + QStringLiteral("/Arsiv_Ic")));
        }
        QVERIFY(dosya_yaz(dis + QStringLiteral("/onceki.txt"), "dokunulmaz"));
        const auto dis_once = agac_ozeti(dis);
        const auto firma_once = agac_ozeti(dizin);

        const Yazim y = yaz(yazici, rapor, kaynak);

        if (bag.isEmpty()) {
            // A link inside the company keeps the write there.
            QVERIFY2(y.yazdi, qPrintable(y.neden.value_or(QString())));
            QCOMPARE(agac_ozeti(dis), dis_once);
            QCOMPARE(dosya_oku(QDir(dizin).filePath(QStringLiteral("firma.json"))), FIRMA_KAYDI);
            return;
        }
        QVERIFY(!y.yazdi);
        if (y.neden) QCOMPARE(*y.neden, altyapi::baglanti_nedeni(bag));
        // Nothing written behind the link, nothing of the company changed.
        QCOMPARE(agac_ozeti(dis), dis_once);
        QCOMPARE(agac_ozeti(dizin), firma_once);
        QCOMPARE(QFileInfo(bag).isSymLink(), true);
        QCOMPARE(dosya_oku(QDir(rapor).filePath(QStringLiteral("kayit.json"))), ESKI_KAYIT);
        QCOMPARE(dosya_oku(QDir(dizin).filePath(QStringLiteral("firma.json"))), FIRMA_KAYDI);
    }

    // The guard's own answers: the link by its name only, in Turkish; paths outside any company
    // folder are not asked.
    void koruma() {
        GeciciKok kok;
        const QString dizin = QDir(kok.firmalar_dizini()).filePath(QStringLiteral("ORNEK"));
        QCOMPARE(altyapi::firma_klasoru(dizin + QStringLiteral("/Fis_Raporu/a.json")), dizin);
        QCOMPARE(altyapi::firma_klasoru(dizin), QString());
        QCOMPARE(altyapi::firma_klasoru(kok.yol(QStringLiteral("ayarlar.json"))), QString());
        QVERIFY(test_destek::baglantiya_cevir(dizin, QStringLiteral("Banka_Ekstresi"), kok.yol(QStringLiteral("dis/B"))));
        const QString bag = dizin + QStringLiteral("/Banka_Ekstresi");
        QCOMPARE(altyapi::yazim_baglantisi(bag + QStringLiteral("/102/e.pdf")), bag);
        // The link itself as the target of a replace is no way out; as a folder to write into it is.
        QCOMPARE(altyapi::yazim_baglantisi(bag), QString());
        QCOMPARE(altyapi::yazim_baglantisi(bag, true), bag);
        const QString cumle = altyapi::baglanti_nedeni(bag);
        QVERIFY(cumle.startsWith(QStringLiteral("“Banka_Ekstresi” klasörü firma klasörünün dışına uzanan bir bağlantı")));
        QVERIFY(!cumle.contains(kok.yol()));
        // A link outside every company folder is the user's own choice.
        QVERIFY(QFile::link(kok.yol(QStringLiteral("dis")), kok.yol(QStringLiteral("kullanici_bag"))));
        QCOMPARE(altyapi::yazim_baglantisi(kok.yol(QStringLiteral("kullanici_bag/a.json"))), QString());
        QCOMPARE(altyapi::klasor_olustur(kok.yol(QStringLiteral("kullanici_bag/alt"))), QString());
    }
};

QTEST_GUILESS_MAIN(TstBaglantiKorumasi)
#include "tst_baglanti_korumasi.moc"
