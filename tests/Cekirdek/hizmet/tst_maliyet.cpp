// The monthly AI cost record, the cap and its one blocking decision, and the send log.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/maliyet.h"
#include "Cekirdek/hizmet/sema.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "destek/gecici_kok.h"
#include "destek/json_esit.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>
#include <cmath>
#include <limits>
#include <mutex>

using namespace cekirdek;
using altyapi::Json;

namespace {

QByteArray dosya(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Json json(const QString& yol) {
    const auto j = altyapi::json_coz(dosya(yol));
    return j ? *j : Json();
}

const QString NOT_KULLANICI_10 = QStringLiteral(
    "Aylık yapay zekâ sınırınız doldu ($10,00 / $10,00). Yeni soru ve inceleme başlatılamaz. Sınırı Ayarlar › Yapay "
    "Zekâ bölümünden yükseltebilir ya da kaldırabilirsiniz. Fiş üretimi, denetim ve mutabakat bu sınırdan "
    "ETKİLENMEZ — onlar yapay zekâ kullanmaz.");

// Send-log records for a prepared file.
Json kayit(const QString& zaman, const QString& islev, const QString& firma, int adet, double usd) {
    Json k = Json::object();
    k["zaman"] = altyapi::ss(zaman);
    k["islev"] = altyapi::ss(islev);
    k["firma"] = altyapi::ss(firma);
    k["adet"] = adet;
    k["usd"] = usd;
    return k;
}

} // namespace

class TstMaliyet : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;

private Q_SLOTS:
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        QDir().mkpath(ayarlar::kullanici_dizini());
    }
    void cleanup() {
        yapay_zeka::test_program_anahtari_ayarla({});
        kok_.reset();
    }

    void maliyet_hesapla() {
        QVERIFY(qAbs(maliyet::maliyet_hesapla(1000, 500, 2000, 300) - 0.0159) < 1e-12);
        QCOMPARE(maliyet::maliyet_hesapla(0, 0), 0.0);
        QVERIFY(qAbs(maliyet::maliyet_hesapla(1000000, 1000000) - 24.0) < 1e-12);
    }

    void usd_metni_data() {
        QTest::addColumn<double>("tutar");
        QTest::addColumn<QString>("metin");
        QTest::newRow("1.37") << 1.37 << QStringLiteral("1,37");
        QTest::newRow("12.5") << 12.5 << QStringLiteral("12,50");
        QTest::newRow("1234.5") << 1234.5 << QStringLiteral("1234,50");
        QTest::newRow("0") << 0.0 << QStringLiteral("0,00");
        QTest::newRow("küçük") << 0.0159 << QStringLiteral("0,02");
        QTest::newRow("sayı değil") << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("0,00");
    }
    void usd_metni() {
        QFETCH(double, tutar);
        QFETCH(QString, metin);
        QCOMPARE(maliyet::usd(tutar), metin);
    }

    // Nothing, a negative cost or a non-number writes nothing and returns the spending.
    void ekle_yazmayanlar_data() {
        QTest::addColumn<double>("tutar");
        QTest::newRow("0") << 0.0;
        QTest::newRow("eksi") << -1.5;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("sonsuz") << std::numeric_limits<double>::infinity();
    }
    void ekle_yazmayanlar() {
        QFETCH(double, tutar);
        QCOMPARE(maliyet::ekle(tutar), 0.0);
        QVERIFY(!QFile::exists(maliyet::DOSYA()));
        QCOMPARE(maliyet::ekle(0.25), 0.25);
        const QByteArray once = dosya(maliyet::DOSYA());
        QCOMPARE(maliyet::ekle(tutar), 0.25);
        QCOMPARE(dosya(maliyet::DOSYA()), once);
    }

    // Months add up separately, values rounded to 6 decimals; earlier months stay.
    void aylar() {
        QCOMPARE(maliyet::ekle(1.5, QStringLiteral("2026-07")), 1.5);
        QCOMPARE(maliyet::ekle(0.1234567, QStringLiteral("2026-07")), 1.623457);
        QCOMPARE(maliyet::ekle(2.0, QStringLiteral("2026-08")), 2.0);
        QCOMPARE(maliyet::harcama(QStringLiteral("2026-07")), 1.623457);
        QCOMPARE(maliyet::harcama(QStringLiteral("2026-08")), 2.0);
        QCOMPARE(maliyet::harcama(QStringLiteral("2026-09")), 0.0);
        const Json j = json(maliyet::DOSYA());
        JSON_ESIT(j["_sema"], Json(1));
        QCOMPARE(j["aylar"].size(), size_t(2));
        QVERIFY(dosya(maliyet::DOSYA()).contains("\r\n"));
        // The current month is the default.
        maliyet::ekle(0.5);
        QCOMPARE(maliyet::harcama(), 0.5);
        QCOMPARE(maliyet::harcama(maliyet::bu_ay()), 0.5);
    }

    // A hand-edited file: values that are not numbers read as 0, other keys stay.
    void elle_duzenlenmis_dosya() {
        QVERIFY(sema::yaz(maliyet::DOSYA(), Json::parse(R"({"aylar":{"2026-07":"pahalı","2026-08":3},"not":"x"})")));
        QCOMPARE(maliyet::harcama(QStringLiteral("2026-07")), 0.0);
        QCOMPARE(maliyet::ekle(1.0, QStringLiteral("2026-07")), 1.0);
        QCOMPARE(maliyet::harcama(QStringLiteral("2026-08")), 3.0);
        JSON_ESIT(json(maliyet::DOSYA())["not"], Json("x"));
        // A broken file reads as empty (a copy is kept by the store reader).
        QFile f(maliyet::DOSYA());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{bozuk");
        f.close();
        QCOMPARE(maliyet::harcama(QStringLiteral("2026-08")), 0.0);
    }

    void tavan_karari_data() {
        QTest::addColumn<double>("tavan");
        QTest::addColumn<double>("harcama");
        QTest::addColumn<bool>("asildi");
        QTest::addColumn<QString>("metin");
        QTest::newRow("9.99 / 10") << 10.0 << 9.99 << false << QStringLiteral("Bu ay: $9,99 / $10,00");
        QTest::newRow("10 / 10") << 10.0 << 10.0 << true << QStringLiteral("Bu ay: $10,00 / $10,00");
        QTest::newRow("aşıldı") << 10.0 << 12.5 << true << QStringLiteral("Bu ay: $12,50 / $10,00");
        QTest::newRow("tavansız") << 0.0 << 1000.0 << false << QStringLiteral("Bu ay: $1000,00");
        QTest::newRow("harcamasız") << 0.0 << 0.0 << false << QStringLiteral("Bu ay: $0,00");
    }
    void tavan_karari() {
        QFETCH(double, tavan);
        QFETCH(double, harcama);
        QFETCH(bool, asildi);
        QFETCH(QString, metin);
        maliyet::tavan_ayarla(tavan);
        maliyet::ekle(harcama);
        QCOMPARE(maliyet::tavan_asildi_mi(), asildi);
        const maliyet::Durum d = maliyet::durum();
        QCOMPARE(d.asildi, asildi);
        QCOMPARE(d.metin, metin);
        QCOMPARE(d.tavan, tavan);
        QCOMPARE(d.harcama, harcama);
        if (asildi && harcama == 10.0)
            QCOMPARE(d.not_, NOT_KULLANICI_10);
        else if (!asildi)
            QCOMPARE(d.not_, QString());
    }

    void tavan_ayari() {
        QStringList satirlar;
        std::mutex m;
        const int kimlik = gunluk::dinleyici_ekle([&](const QString& s) {
            std::lock_guard<std::mutex> k(m);
            if (s.contains(QStringLiteral("cekirdek.maliyet"))) satirlar << s.trimmed();
        });
        QCOMPARE(maliyet::tavan_ayarla(12.345), 12.345);
        JSON_ESIT(ayarlar::deger(QString::fromLatin1(maliyet::TAVAN_ALANI)), Json(12.35));
        QCOMPARE(maliyet::tavan(), 12.35);
        QCOMPARE(maliyet::tavan_ayarla(-3), 0.0);
        QVERIFY(!ayarlar::oku().contains(maliyet::TAVAN_ALANI));
        QCOMPARE(maliyet::tavan(), 0.0);
        QCOMPARE(maliyet::tavan_ayarla(std::numeric_limits<double>::quiet_NaN()), 0.0);
        gunluk::dinleyici_kaldir(kimlik);
        QCOMPARE(satirlar.size(), 3);
        QVERIFY2(satirlar[0].contains(QStringLiteral("Aylık yapay zekâ tavanı: $")), qPrintable(satirlar[0]));
        QVERIFY(satirlar[1].endsWith(QStringLiteral("Aylık yapay zekâ tavanı: sınırsız")));
    }

    // The stored setting read as a number: negative and non-numbers give no cap.
    void tavan_okuma_data() {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<double>("tavan");
        QTest::newRow("sayı") << QStringLiteral("7.5") << 7.5;
        QTest::newRow("eksi") << QStringLiteral("-4") << 0.0;
        QTest::newRow("metin sayı") << QStringLiteral("\"6\"") << 6.0;
        QTest::newRow("metin") << QStringLiteral("\"çok\"") << 0.0;
        QTest::newRow("liste") << QStringLiteral("[1]") << 0.0;
        QTest::newRow("boş") << QStringLiteral("null") << 0.0;
    }
    void tavan_okuma() {
        QFETCH(QString, deger);
        QFETCH(double, tavan);
        QVERIFY(ayarlar::deger_yaz(QString::fromLatin1(maliyet::TAVAN_ALANI), Json::parse(deger.toStdString())));
        QCOMPARE(maliyet::tavan(), tavan);
    }

    // With a program key the cap is 5 dollars whatever the setting says.
    void program_tavani() {
        yapay_zeka::test_program_anahtari_ayarla(QStringLiteral("sk-ant-program"));
        QVERIFY(ayarlar::deger_yaz(QString::fromLatin1(maliyet::TAVAN_ALANI), 50));
        QCOMPARE(maliyet::tavan(), 5.0);
        maliyet::ekle(5.0);
        const maliyet::Durum d = maliyet::durum();
        QVERIFY(d.asildi);
        QCOMPARE(d.metin, QStringLiteral("Bu ay: $5,00 / $5,00"));
        QCOMPARE(d.not_, QStringLiteral("Bu ayın yapay zekâ kullanım hakkı doldu; ay başında yenilenir. Fiş üretimi, "
                                        "denetim ve mutabakat bundan etkilenmez."));
    }

    // With a cap set, a cost that cannot be stored blocks new requests until it is stored;
    // the spending shown includes it.
    void saklanamayan_maliyet_engeller() {
        maliyet::tavan_ayarla(10);
        maliyet::ekle(1.0);
        QVERIFY(!maliyet::tavan_asildi_mi());
        // The cost file becomes unwritable: a folder stands in its place.
        QVERIFY(QFile::remove(maliyet::DOSYA()));
        QVERIFY(QDir().mkpath(maliyet::DOSYA()));
        QCOMPARE(maliyet::ekle(0.5), 0.5);
        QCOMPARE(maliyet::harcama(), 0.5);
        QVERIFY(maliyet::tavan_asildi_mi());
        const maliyet::Durum d = maliyet::durum();
        QVERIFY(d.asildi);
        QVERIFY(d.not_.contains(QStringLiteral("kaydedilemediği")));
        // Once the file can be written, the waiting cost is stored and the block lifts.
        QVERIFY(QDir().rmdir(maliyet::DOSYA()));
        QVERIFY(!maliyet::tavan_asildi_mi());
        JSON_ESIT(json(maliyet::DOSYA())["aylar"][altyapi::ss(maliyet::bu_ay())], Json(0.5));
        QCOMPARE(maliyet::ekle(0.25), 0.75);
    }

    // A cost file of a newer version is never overwritten: `ekle` still returns the total;
    // with a cap set it blocks, without one it does not.
    void yeni_surum_dosyasi() {
        const QByteArray yeni = "{\"_sema\": 2, \"aylar\": {}}";
        {
            QFile f(maliyet::DOSYA());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(yeni);
        }
        QVERIFY(!maliyet::tavan_asildi_mi());
        maliyet::tavan_ayarla(10);
        QVERIFY(maliyet::tavan_asildi_mi());
        QVERIFY(maliyet::durum().not_.contains(QStringLiteral("kaydedilemediği")));
        QCOMPARE(dosya(maliyet::DOSYA()), yeni);
        QFile::remove(maliyet::DOSYA());
        QVERIFY(!maliyet::tavan_asildi_mi());

        {
            QFile f(yz_kayit::DOSYA());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{\"_sema\": 3, \"kayitlar\": []}");
        }
        QVERIFY(!yz_kayit::yaz(QStringLiteral("z_foto")));
    }

    // Bookings from several threads are all kept.
    void eszamanli_kayit() {
        std::vector<std::unique_ptr<QThread>> isler;
        for (int i = 0; i < 8; ++i) {
            isler.emplace_back(QThread::create([i] {
                for (int j = 0; j < 25; ++j) {
                    maliyet::ekle(0.01);
                    yz_kayit::yaz(QStringLiteral("banka_oneri"), QStringLiteral("F%1").arg(i), 1, 0.01);
                }
            }));
            isler.back()->start();
        }
        for (auto& t : isler) QVERIFY(t->wait(60000));
        QVERIFY(qAbs(maliyet::harcama() - 2.0) < 1e-9);
        QCOMPARE(yz_kayit::kayitlar().size(), size_t(200));
        const auto o = yz_kayit::ozet();
        QCOMPARE(o.cagri, 200);
        QCOMPARE(o.adet, qint64(200));
        QCOMPARE(o.usd, 2.0);
        QCOMPARE(o.firmalar.size(), 8);
    }

    // A record's fields in their order, `karakter` only when not 0, cost to 6 decimals.
    void kayit_alanlari() {
        QVERIFY(yz_kayit::yaz(QStringLiteral("banka_oneri"), QStringLiteral("ACME"), 12, 0.01234567, 640));
        QVERIFY(yz_kayit::yaz(QStringLiteral("z_foto"), QStringLiteral("ACME"), 1, 0.002));
        QVERIFY(yz_kayit::yaz(QStringLiteral("sohbet")));
        const Json j = json(yz_kayit::DOSYA());
        JSON_ESIT(j["_sema"], Json(1));
        const Json& l = j["kayitlar"];
        QCOMPARE(l.size(), size_t(3));
        std::vector<std::string> anahtarlar;
        for (auto it = l[0].begin(); it != l[0].end(); ++it) anahtarlar.push_back(it.key());
        QCOMPARE(anahtarlar, (std::vector<std::string>{"zaman", "islev", "firma", "adet", "usd", "karakter"}));
        JSON_ESIT(l[0]["usd"], Json(0.012346));
        QVERIFY(!l[1].contains("karakter"));
        JSON_ESIT(l[2]["firma"], Json(""));
        JSON_ESIT(l[2]["adet"], Json(0));
        const QString zaman = altyapi::qs(l[0]["zaman"].get<std::string>());
        QVERIFY(QDateTime::fromString(zaman, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());

        const auto k = yz_kayit::kayitlar();
        QCOMPARE(k[0].islev, QStringLiteral("sohbet"));
        QCOMPARE(k[0].islev_adi, QStringLiteral("Sohbet"));
        QCOMPARE(k[2].islev_adi, QStringLiteral("Bekleyen hareketlere hesap önerisi"));
        QCOMPARE(k[2].karakter, qint64(640));
    }

    // At most 3000 records: the oldest goes; listing 100 gives the newest first.
    void en_fazla_kayit() {
        Json liste = Json::array();
        for (int i = 0; i < 3000; ++i)
            liste.push_back(kayit(QStringLiteral("2026-05-01 10:00:00"), i == 2999 ? QStringLiteral("serbest_belge")
                                                                                 : QStringLiteral("z_foto"),
                                  QStringLiteral("F%1").arg(i), i, 0));
        QVERIFY(sema::yaz(yz_kayit::DOSYA(), Json{{"kayitlar", liste}}));
        auto k = yz_kayit::kayitlar(100);
        QCOMPARE(k.size(), size_t(100));
        QCOMPARE(k[0].firma, QStringLiteral("F2999"));
        QCOMPARE(k[0].islev_adi, QStringLiteral("serbest_belge"));
        QCOMPARE(k[99].firma, QStringLiteral("F2900"));

        QVERIFY(yz_kayit::yaz(QStringLiteral("fatura_kdv"), QStringLiteral("YENI"), 4));
        k = yz_kayit::kayitlar();
        QCOMPARE(k.size(), size_t(3000));
        QCOMPARE(k.front().firma, QStringLiteral("YENI"));
        QCOMPARE(k.front().islev_adi, QStringLiteral("KDV hesabı önerisi"));
        QCOMPARE(k.back().firma, QStringLiteral("F1"));
    }

    // Month totals count the records stamped in that month only.
    void ozet() {
        Json liste = Json::array({
            kayit(QStringLiteral("2026-08-01 00:00:00"), QStringLiteral("banka_oneri"), QStringLiteral("B"), 5, 0.01),
            kayit(QStringLiteral("2026-08-31 23:59:59"), QStringLiteral("z_foto"), QStringLiteral("A"), 1, 0.00005),
            kayit(QStringLiteral("2026-08-15 12:00:00"), QStringLiteral("sohbet"), QString(), 0, 0.02),
            kayit(QStringLiteral("2026-09-01 00:00:00"), QStringLiteral("z_foto"), QStringLiteral("C"), 1, 1.0),
        });
        liste.push_back("bozuk kayıt");
        QVERIFY(sema::yaz(yz_kayit::DOSYA(), Json{{"kayitlar", liste}}));
        const auto o = yz_kayit::ozet(QStringLiteral("2026-08"));
        QCOMPARE(o.cagri, 3);
        QCOMPARE(o.adet, qint64(6));
        QCOMPARE(o.usd, 0.0301);
        QCOMPARE(o.firmalar, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        QCOMPARE(yz_kayit::ozet(QStringLiteral("2026-09")).cagri, 1);
        QCOMPARE(yz_kayit::ozet(QStringLiteral("2026-10")).cagri, 0);
        QCOMPARE(yz_kayit::kayitlar().size(), size_t(4));
    }

    void okunamayan_kayit_dosyasi() {
        QFile f(yz_kayit::DOSYA());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[[[");
        f.close();
        QCOMPARE(yz_kayit::kayitlar().size(), size_t(0));
        QCOMPARE(yz_kayit::ozet().cagri, 0);
        QVERIFY(yz_kayit::yaz(QStringLiteral("z_foto"), QStringLiteral("A"), 1));
        QCOMPARE(yz_kayit::kayitlar().size(), size_t(1));
    }
};

QTEST_GUILESS_MAIN(TstMaliyet)
#include "tst_maliyet.moc"
