// Reading Z photos through the loopback fake AI service: archives expanded and cleaned away,
// refusals before anything is copied, blank drafts for every failure, the cost-cap sentence,
// overlapping roll photos, derived rates, the closing approval, and links in archives.
#include "Cekirdek/belge/z_oku.h"

#include "Altyapi/kullanici.h"
#include "Altyapi/para.h"
#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/maliyet.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Cekirdek/belge/isletme_gider.h"
#include "Cekirdek/belge/isletme_z.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/belge/z_uretim.h"
#include "destek/cumle.h"
#include "destek/havuz_tutucu.h"
#include "destek/firma_kurucu.h"
#include "destek/json_esit.h"
#include "destek/yz_ortami.h"
#include "destek/z_ay_fikstur.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <memory>

using namespace cekirdek;
namespace z = cekirdek::z_akis;
using altyapi::Json;
using test_destek::durus;
using test_destek::FirmaKurucu;

namespace {

const QString F = QStringLiteral("ORNEK");

QByteArray png_bayt(QRgb renk) {
    QImage i(8, 8, QImage::Format_RGB32);
    i.fill(renk);
    QByteArray b;
    QBuffer t(&b);
    t.open(QIODevice::WriteOnly);
    i.save(&t, "PNG");
    return b;
}

SahteYzSunucu::Yanit cevap(const QJsonArray& raporlar, const QJsonValue& kontrol = QJsonValue::Null, qint64 girdi = 10) {
    return SahteYzSunucu::json_mesaj(QJsonObject{{"raporlar", raporlar}, {"kontrol", kontrol}}, girdi);
}

QJsonObject gun(const char* tarih, const char* z_no, double brut, bool kirilim = true) {
    QJsonObject r{{"tur", "gunluk"}, {"tarih", tarih}, {"z_no", z_no}, {"toplam", brut}, {"guven", "yuksek"}};
    r["kdv"] = kirilim ? QJsonArray{QJsonObject{{"oran", 20}, {"brut", brut}, {"net", QJsonValue::Null}, {"kdv", QJsonValue::Null}}}
                       : QJsonArray{};
    if (!kirilim) r["toplam"] = QJsonValue::Null;
    return r;
}

// The user's work folders of the archive opener that still exist.
int calisma_klasorleri() {
    QString k = altyapi::sistem_kullanici_adi();
    k.replace(u' ', u'_');
    const QDir d(QDir(QDir::tempPath()).filePath("Kalemto-" + k + "/ArsivAcma"));
    return int(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

class TstZOku : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;
    std::unique_ptr<YzOrtami> o_;
    std::unique_ptr<FirmaKurucu> f_;

    QString foto(const QString& ad, QRgb renk = 0xff112233) {
        const QString y = o_->kok.yol(ad);
        QFile f(y);
        if (!f.open(QIODevice::WriteOnly) || f.write(png_bayt(renk)) < 0) return {};
        return y;
    }
    Json kayit(int no) const {
        for (const Json& k : z::kayitlar(F))
            if (k.value("no", 0) == no) return k;
        return Json();
    }

private Q_SLOTS:
    // The archive work folders are counted below: other test programs running beside this one
    // open archives too, so this one gets a temporary folder of its own.
    void initTestCase() {
        QVERIFY(tmp_.isValid());
        qputenv("TMPDIR", tmp_.path().toLocal8Bit());
        QCOMPARE(QDir::tempPath(), tmp_.path());
    }

    void init() {
        o_ = std::make_unique<YzOrtami>();
        QVERIFY(o_->baslat());
        ayarlar::uygula();
        f_ = std::make_unique<FirmaKurucu>(o_->kok.veri_koku(), F);
        yapay_zeka::anahtar_kaydet(QStringLiteral("sk-ant-test-anahtar-123"));
    }
    void cleanup() {
        f_.reset();
        o_.reset();
    }

    // A photo of no byte, or one whose bytes are all zero (a cut copy), is refused with its
    // cause before anything is copied into the company or sent to the AI service, on its own
    // and inside an archive; the Z, free-voucher and expense readings alike.
    void bos_fotograf_data() {
        QTest::addColumn<QString>("havuz");
        QTest::addColumn<QString>("bicim");
        for (const char* h : {"z", "serbest", "gider"}) {
            QTest::addRow("%s, 0 bayt", h) << QString::fromLatin1(h) << QStringLiteral("bos");
            QTest::addRow("%s, sıfırlarla dolu", h) << QString::fromLatin1(h) << QStringLiteral("sifir");
            QTest::addRow("%s, arşivde 0 bayt ve sıfırlarla dolu", h) << QString::fromLatin1(h) << QStringLiteral("arsiv");
        }
    }
    void bos_fotograf() {
        QFETCH(QString, havuz);
        QFETCH(QString, bicim);
        if (havuz == u"gider") defter::yaz(f_->dizin(), defter::ISLETME);
        o_->sunucu.varsayilan(cevap({}));
        const QByteArray sifir(200 * 1024, '\0');
        QStringList yollar;
        if (bicim == u"arsiv") {
            const QString zip = o_->kok.yol("bos.zip");
            altyapi::ZipYazici y(zip);
            for (int i = 0; i < 3; ++i) QVERIFY(y.ekle_bayt(QStringLiteral("b%1.jpg").arg(i), QByteArray()));
            QVERIFY(y.ekle_bayt("s.png", sifir));
            QVERIFY(y.kapat());
            yollar << zip;
        } else {
            const QString yol = o_->kok.yol(bicim == u"bos" ? "bos.jpg" : "sifir.png");
            QFile d(yol);
            QVERIFY(d.open(QIODevice::WriteOnly));
            if (bicim == u"sifir") QCOMPARE(d.write(sifir), sifir.size());
            d.close();
            yollar << yol;
        }
        QString m;
        int eklenen = 0;
        // An archive holding only such members gives nothing to read: the reading stops with the
        // archive's notes.
        const QString durdu = durus([&] {
            if (havuz == u"z") {
                const z::ZOkumaSonucu S = z::z_oku(F, yollar);
                m = S.durum_metni();
                eklenen = int(S.eklenen.size());
            } else if (havuz == u"serbest") {
                const serbest_akis::SerbestOkumaSonucu S = serbest_akis::belge_oku(F, yollar);
                m = S.durum_metni();
                eklenen = int(S.eklenen.size());
            } else {
                const isletme_gider::OkumaSonucu S = isletme_gider::belge_oku(F, yollar);
                m = S.durum_metni();
                eklenen = int(S.eklenen.size());
            }
        });
        QCOMPARE(durdu.isEmpty(), bicim != u"arsiv");
        if (!durdu.isEmpty()) m = durdu;
        QCOMPARE(o_->sunucu.istek_sayisi(), 0);
        QCOMPARE(eklenen, 0);
        const QString klasor = havuz == u"z" ? QStringLiteral("Z_Raporu") : havuz == u"serbest" ? QStringLiteral("Serbest_Fis")
                                                                                                 : isletme_gider::GIRDI_KLASORU;
        QCOMPARE(QDir(QDir(f_->dizin()).filePath(klasor)).entryList(QDir::Files), QStringList());
        if (bicim != u"sifir") QVERIFY2(m.contains(QStringLiteral("Dosya boş (0 bayt)")), qPrintable(m));
        if (bicim != u"bos") QVERIFY2(m.contains(QStringLiteral("Dosyanın içi boş (yalnız sıfır baytlar)")), qPrintable(m));
        QVERIFY2(!m.contains(QStringLiteral("boş kayıt açıldı")), qPrintable(m));
    }

    // The same photo read three times (from outside the company) keeps one copy in Z_Raporu/:
    // the copy is known by its bytes, whatever the photo's name.
    void ayni_fotograf_bir_kopya() {
        o_->sunucu.varsayilan(cevap({}));
        const QString a = foto("a.png");
        QVERIFY(!a.isEmpty());
        const QString b = o_->kok.yol("baska_ad.png");
        QVERIFY(QFile::copy(a, b));
        for (const QString& y : {a, a, b}) z::z_oku(F, {y});
        QCOMPARE(QDir(QDir(f_->dizin()).filePath("Z_Raporu")).entryList(QDir::Files).size(), 1);
        // Another photo is copied as its own.
        z::z_oku(F, {foto("c.png", 0xff445566)});
        QCOMPARE(QDir(QDir(f_->dizin()).filePath("Z_Raporu")).entryList(QDir::Files).size(), 2);
    }

    void zip_arsivi() {
        const QString zip = o_->kok.yol("fotolar.zip");
        {
            altyapi::ZipYazici y(zip);
            for (int i = 0; i < 4; ++i) QVERIFY(y.ekle_bayt(QStringLiteral("klasor/z%1.png").arg(i), png_bayt(0xff000000 + i)));
            QVERIFY(y.ekle_bayt("ozet.pdf", "%PDF-1.4"));
            QVERIFY(y.kapat());
        }
        const int once = calisma_klasorleri();
        o_->sunucu.varsayilan(cevap({}));
        QList<int> yuzdeler;
        const z::ZOkumaSonucu S = z::z_oku(F, {zip}, [&](int y, const QString&) { yuzdeler << y; });
        QCOMPARE(o_->sunucu.istek_sayisi(), 4);
        QCOMPARE(S.foto_sayisi, 4);
        QCOMPARE(S.eklenen.size(), 4);
        QVERIFY(S.hatalar.isEmpty());
        QCOMPARE(yuzdeler, (QList<int>{1, 25, 50, 75, 100}));
        QVERIFY(S.durum_metni().contains("fotolar.zip: 4 dosya alındı, 1 dosya türü uygun olmadığı için atlandı."));
        QCOMPARE(kayit(1)["sorunlar"], Json::array({"Fotoğrafta Z raporu bulunamadı — değerleri elle girin."}));
        QVERIFY(QString::fromStdString(kayit(1)["gorsel"].get<std::string>()).startsWith("Z_Raporu/z0 "));
        QCOMPARE(calisma_klasorleri(), once);

        // A failing third request: the work folder goes all the same.
        o_->sunucu.temizle();
        o_->sunucu.ekle(cevap({}));
        o_->sunucu.ekle(cevap({}));
        for (int i = 0; i < 3; ++i) o_->sunucu.ekle(SahteYzSunucu::hata(500));
        o_->sunucu.varsayilan(cevap({}));
        const z::ZOkumaSonucu S2 = z::z_oku(F, {zip});
        QCOMPARE(S2.hatalar.size(), 1);
        QCOMPARE(S2.eklenen.size(), 4);
        QVERIFY(S2.durum_metni().contains("1 fotoğraf okunamadı (boş kayıt açıldı)"));
        QCOMPARE(calisma_klasorleri(), once);
    }

    void retler() {
        const QString p = foto("a.png");
        const QString t = o_->kok.yol("not.txt");
        QFile(t).open(QIODevice::WriteOnly);
        QCOMPARE(durus([&] { z::z_oku(F, {p, t}); }),
                 QStringLiteral("Desteklenmeyen dosya türü: not.txt\nZ raporu fotoğrafı PNG/JPG/WebP/GIF ya da bunları içeren ZIP/RAR "
                                "olmalı."));
        QVERIFY(!QFileInfo::exists(QDir(f_->dizin()).filePath("Z_Raporu")) ||
                QDir(QDir(f_->dizin()).filePath("Z_Raporu")).isEmpty());
        QCOMPARE(o_->sunucu.istek_sayisi(), 0);
        QCOMPARE(durus([&] { z::z_oku(F, {"", " "}); }), QStringLiteral("Okunacak fotoğraf seçilmedi."));
        QVERIFY(durus([&] { z::z_oku("YOK", {p}); }).startsWith(QStringLiteral("Firma klasörü yok: ")));
        const QString bos = o_->kok.yol("bos.zip");
        {
            altyapi::ZipYazici y(bos);
            QVERIFY(y.ekle_bayt("a.txt", "x"));
            QVERIFY(y.kapat());
        }
        QCOMPARE(durus([&] { z::z_oku(F, {bos}); }),
                 QStringLiteral("Seçilen arşivlerde Z raporu fotoğrafı bulunamadı.\nbos.zip: Arşivde uygun dosya yok (PNG JPG JPEG "
                                "WEBP GIF)."));
    }

    void anahtarsiz_ve_sinir() {
        yapay_zeka::anahtar_sil();
        const QStringList uc{foto("a.png"), foto("b.png"), foto("c.png")};
        z::ZOkumaSonucu S = z::z_oku(F, uc);
        QCOMPARE(S.eklenen.size(), 3);
        QCOMPARE(S.hatalar.size(), 3);
        QCOMPARE(S.hatalar[0].second, QStringLiteral("API anahtarı kayıtlı değil — fotoğraf okunamadı, değerleri onay ekranından elle girin."));
        QVERIFY(S.durum_metni().contains("3 fotoğraf okunamadı (boş kayıt açıldı)"));
        QCOMPARE(o_->sunucu.istek_sayisi(), 0);

        // The cap is reached after the first request.
        yapay_zeka::anahtar_kaydet(QStringLiteral("sk-ant-test-anahtar-123"));
        maliyet::tavan_ayarla(0.01);
        o_->sunucu.varsayilan(cevap({}, QJsonValue::Null, 100000));  // $0.40
        S = z::z_oku(F, uc);
        QCOMPARE(o_->sunucu.istek_sayisi(), 1);
        QCOMPARE(S.hatalar.size(), 2);
        QVERIFY(S.hatalar[0].second.contains("sınırınız doldu"));
        QVERIFY(S.durum_metni().contains("2 fotoğraf OKUNMADI — bu ayın yapay zekâ harcama sınırı doldu"));
        // A photo whose copy fails opened no record: it is said apart, with its reason.
        QVERIFY(QDir().mkpath(o_->kok.yol("klasor.png")));
        S = z::z_oku(F, uc + QStringList{o_->kok.yol("klasor.png")});
        QCOMPARE(S.hatalar.size(), 4);
        QVERIFY(S.hatalar[3].second.startsWith("Fotoğraf kopyalanamadı: "));
        QVERIFY2(S.durum_metni().contains("3 fotoğraf OKUNMADI — bu ayın yapay zekâ harcama sınırı doldu"), qPrintable(S.durum_metni()));
        QVERIFY2(S.durum_metni().contains(" · klasor.png okunamadı: Fotoğraf kopyalanamadı: "), qPrintable(S.durum_metni()));
        QVERIFY(!S.durum_metni().contains("4 fotoğraf okunamadı"));
    }

    // Another program holds the pool beyond the wait: the paid reading is not lost. Its reports
    // wait as drafts beside the pool and the status line says so; the next reading, with the
    // pool free, stores them first, with the photo's bottom total, before its own.
    void havuz_tutulurken() {
        const QString py = QStandardPaths::findExecutable("python3");
        if (py.isEmpty()) QFAIL("python3 kurulu değil");
        depo_beklemesi_ayarla(300);
        const QString havuz = z::_havuz_yolu(f_->dizin());
        QVERIFY(QDir().mkpath(QFileInfo(havuz).absolutePath()));
        // One process holding the pool's lock file until it is killed.
        QProcess tutan;
        tutan.start(py, {"-c", "import fcntl, sys, time\nf = open(sys.argv[1], 'a')\nfcntl.flock(f, fcntl.LOCK_EX)\n"
                               "print('tuttu', flush=True)\ntime.sleep(120)",
                         depo_kilit_yolu(havuz)});
        // Holding once its line is whole.
        QByteArray satir;
        while (!satir.endsWith('\n') && tutan.waitForReadyRead(60000)) satir += tutan.readAllStandardOutput();
        QCOMPARE(satir, QByteArray("tuttu\n"));

        o_->sunucu.ekle(cevap({gun("2026-08-01", "101", 120), gun("2026-08-02", "102", 240)},
                              QJsonObject{{"donem", "2026-08"}, {"toplam", 360}}));
        o_->sunucu.ekle(cevap({gun("2026-08-03", "103", 360)}));
        const z::ZOkumaSonucu S = z::z_oku(F, {foto("a.png"), foto("b.png", 0xff445566)});
        QCOMPARE(o_->sunucu.istek_sayisi(), 2);
        QVERIFY(S.eklenen.isEmpty());
        QCOMPARE(S.bekleyen, 3);
        QVERIFY(S.havuz_tutuluyor);
        QVERIFY(S.hatalar.isEmpty());
        QVERIFY2(S.durum_metni().startsWith("2 fotoğraf işlendi · Z havuzu şu an başka bir pencerede "
                                            "açık; okunan rapor taslak olarak bekliyor — kapatınca kaydedilecek"),
                 qPrintable(S.durum_metni()));
        QVERIFY(z::kayitlar(F).isEmpty());
        QVERIFY(QFileInfo::exists(QDir(f_->dizin()).filePath("Fis_Raporu/" + z::BEKLEYEN_OKUMALAR)));

        // The other program closes: the next reading stores what waited, then its own photo.
        tutan.kill();
        QVERIFY(tutan.waitForFinished(60000));
        o_->sunucu.ekle(cevap({gun("2026-08-04", "104", 480)}));
        const z::ZOkumaSonucu S2 = z::z_oku(F, {foto("c.png", 0xff778899)});
        QCOMPARE(S2.bekleyen, 0);
        QVERIFY(!S2.havuz_tutuluyor);
        QStringList znolar;
        for (const Json& k : z::kayitlar(F)) znolar << QString::fromStdString(k.value("z_no", std::string()));
        QCOMPARE(znolar, (QStringList{"101", "102", "103", "104"}));
        QVERIFY(!QFileInfo::exists(QDir(f_->dizin()).filePath("Fis_Raporu/" + z::BEKLEYEN_OKUMALAR)));
        // The first photo's bottom total came along with its two days.
        QCOMPARE(z::kontroller(F).size(), 1);
        QCOMPARE(S2.eklenen.size(), 1);
        depo_beklemesi_ayarla(0);
    }

    // A reading said to wait is stored as soon as the pool is free: while another program holds
    // the pool, every production of it refuses with the number of readings waiting; once the
    // holder ends, the production stores the reading first (approved as the reading would have
    // approved it) and books all three days.
    void bekleyen_uretimden_once() {
        test_destek::z_ayi_kur(*f_);
        const QString bekleme = QDir(f_->dizin()).filePath("Fis_Raporu/" + z::BEKLEYEN_OKUMALAR);
        {
            HavuzTutucu tutucu(z::_havuz_yolu(f_->dizin()));
            QVERIFY(tutucu.tutuyor());
            o_->sunucu.ekle(cevap({gun("2026-08-05", "105", 900)}));
            const z::ZOkumaSonucu S = z::z_oku(F, {foto("gun5.png")});
            QCOMPARE(S.bekleyen, 1);
            QVERIFY(QFileInfo::exists(bekleme));
            QCOMPARE(z::bekleyen_okuma_sayisi(F), 1);
            QCOMPARE(z::kayitlar(F).size(), 2);
            // Held: nothing is stored, and neither production books the two days alone.
            QCOMPARE(z::bekleyen_okumalari_kaydet(F, true), 0);
            QCOMPARE(durus([&] { z::z_aktarim_yap(F); }), z::bekleyen_cumlesi(1));
            QCOMPARE(durus([&] { isletme_z::hizli_fis_uret(F); }), z::bekleyen_cumlesi(1));
            QVERIFY(z::bekleyen_cumlesi(1).startsWith("1 okuma kayda geçmeyi bekliyor — önce kaydedin"));
            tutucu.birak();
            const z::ZSonucu U = z::z_aktarim_yap(F);
            QCOMPARE(altyapi::para(U.toplam_brut), QStringLiteral("2.700,00"));
        }
        QCOMPARE(z::bekleyen_okuma_sayisi(F), 0);
        QVERIFY(!QFileInfo::exists(bekleme));
        QStringList znolar;
        for (const Json& k : z::kayitlar(F)) znolar << QString::fromStdString(k.value("z_no", std::string()));
        QCOMPARE(znolar, (QStringList{"103", "104", "105"}));
    }

    void serit_ve_onay() {
        // Day 2 is cut on the first photo and whole on the second; day 1 shows on both.
        o_->sunucu.ekle(cevap({gun("2026-08-01", "101", 120), gun("2026-08-02", "102", 0, false)}));
        o_->sunucu.ekle(cevap({gun("2026-08-01", "101", 120), gun("2026-08-02", "102", 240), gun("2026-08-03", "103", 360)}));
        const z::ZOkumaSonucu S = z::z_oku(F, {foto("s1.png"), foto("s2.png", 0xff445566)});
        QCOMPARE(S.eklenen.size(), 3);
        QCOMPARE(S.guncellenen.size(), 1);
        QCOMPARE(S.mukerrer, 1);
        QCOMPARE(z::kayitlar(F).size(), 3);
        QCOMPARE(S.dogrulanan, 3);
        QCOMPARE(S.sorunlu, 0);
        QVERIFY(S.durum_metni().endsWith(" — Velon şablonunu üretebilirsiniz."));
        QVERIFY(S.durum_metni().contains("1 eksik kayıt yeni fotoğraftan TAMAMLANDI"));
        QVERIFY(S.durum_metni().contains("1 blok zaten kayıtlıydı — MÜKERRER, atlandı"));

        // A draft without problems saved by hand is approved by the next reading that adds
        // nothing; a draft with a problem never is.
        const int temiz = z::kayit_ekle(F, Json{{"tur", "gunluk"}, {"tarih", "2026-08-05"}, {"z_no", "105"}, {"durum", "taslak"},
                                                 {"kdv", Json::array({Json{{"oran", 20}, {"brut", 60}}})}});
        const int sorunlu = z::kayit_ekle(F, Json{{"durum", "taslak"}, {"sorunlar", Json::array({"eksik"})}});
        o_->sunucu.ekle(cevap({gun("2026-08-01", "101", 120)}));
        const z::ZOkumaSonucu S2 = z::z_oku(F, {foto("s3.png")});
        QVERIFY(S2.eklenen.isEmpty());
        QCOMPARE(kayit(temiz)["durum"], "onayli");
        QCOMPARE(kayit(sorunlu)["durum"], "taslak");
        QVERIFY(S2.durum_metni().endsWith(" — İşaretli kayıtları gözden geçirin."));
    }

    void cevirme_data() {
        QTest::addColumn<Json>("rapor");
        QTest::addColumn<Json>("kdv");
        QTest::addColumn<QString>("notu");
        QTest::newRow("türetilen") << Json{{"tur", "gunluk"}, {"toplam", 23760.0}, {"topkdv", 2160.02}}
                                   << Json::parse(R"([{"oran": 10.0, "brut": 23760.0, "net": 21599.98, "kdv": 2160.02}])")
                                   << "KDV oranı TOPKDV/TOPLAM'dan %10 türetildi.";
        QTest::newRow("kdv'siz") << Json{{"tur", "aylik"}, {"toplam", 500.0}, {"topkdv", 0.0}, {"notu", "şerit"}}
                                 << Json::parse(R"([{"oran": 0.0, "brut": 500.0, "net": 500.0, "kdv": 0.0}])")
                                 << "şerit · TOPKDV 0,00 — %0 (KDV'siz) satış olarak alındı.";
        QTest::newRow("oturmayan") << Json{{"tur", "gunluk"}, {"toplam", 100.0}, {"topkdv", 3.0}} << Json::array()
                                   << "TOPKDV/TOPLAM oranı yasal KDV oranlarına oturmadı — kırılımı elle girin.";
        QTest::newRow("belirsiz") << Json{{"tur", "belirsiz"}, {"kdv", Json::parse(R"([{"oran": 20, "brut": 120.004, "net": "x"}, 5])")}}
                                  << Json::parse(R"([{"oran": 20.0, "brut": 120.0}])")
                                  << "Günlük mü aylık mı fotoğraftan anlaşılamadı — kontrol edin.";
    }
    void cevirme() {
        QFETCH(Json, rapor);
        QFETCH(Json, kdv);
        QFETCH(QString, notu);
        rapor["nakit"] = 10.004;
        rapor["pos"] = 0;
        const Json k = z::yz_kayit_cevir(rapor, "Z_Raporu/a.png", "foto", QList<double>{0, 1, 10, 20});
        JSON_ESIT(k["kdv"], kdv);
        QCOMPARE(QString::fromStdString(k["notu"].get<std::string>()), notu);
        QCOMPARE(k["tur"], rapor["tur"] == "aylik" ? "aylik" : "gunluk");
        JSON_ESIT(k["tahsilat"], Json::parse(R"([{"tur": "nakit", "tutar": 10.0}])"));
        QCOMPARE(k["guven"], "orta");
        QCOMPARE(k["durum"], "taslak");
        QCOMPARE(k["gorsel"], "Z_Raporu/a.png");
    }

    // A link member named like a photo never reaches the AI service.
    void arsivde_baglanti() {
        const QString yedi = QStandardPaths::findExecutable("7z");
        if (yedi.isEmpty()) {
            if (qEnvironmentVariable("CI") == "true") QFAIL("7z kurulu değil");
            QSKIP("7z kurulu değil");
        }
        const QString gizli = foto("gizli.png", 0xffabcdef);
        QDir().mkpath(o_->kok.yol("kaynak"));
        QVERIFY(QFile::copy(foto("gercek.png"), o_->kok.yol("kaynak/gercek.png")));
        QVERIFY(QFile::link(gizli, o_->kok.yol("kaynak/bag.png")));
        QProcess p;
        p.setWorkingDirectory(o_->kok.yol("kaynak"));
        p.start(yedi, {"a", "-snl", o_->kok.yol("x.7z"), "."});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        o_->sunucu.varsayilan(cevap({}));
        const z::ZOkumaSonucu S = z::z_oku(F, {o_->kok.yol("x.7z")});
        QCOMPARE(S.foto_sayisi, 1);
        QCOMPARE(o_->sunucu.istek_sayisi(), 1);
        const QByteArray gizli_b64 = png_bayt(0xffabcdef).toBase64();
        for (const auto& i : o_->sunucu.istekler()) QVERIFY(!i.govde.contains(gizli_b64));
    }
};

QTEST_GUILESS_MAIN(TstZOku)
#include "tst_z_oku.moc"
