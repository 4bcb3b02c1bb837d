// The e-Beyan REST client against the loopback fake: headers and bodies of every request,
// paging, status sentences, the reachability gate and what reaches the log, the period and
// yearly runs with their PDFs, and the pure rules (types, ranges, schedule, sentences), the
// token command and the sealed result file.
#include "Cekirdek/beyanname/ebeyan_api.h"

#include "Altyapi/muhurlu_dosya.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "dosya_yardim.h"
#include "gecici_kok.h"
#include "gunluk_toplayici.h"
#include "sahte_ebeyan_api.h"

#include <QDir>
#include <QTcpServer>
#include <QtTest>

using namespace cekirdek;
using namespace cekirdek::ebeyan_api;
using altyapi::Json;

namespace {

const Bilgi BILGI{QStringLiteral("GIZLIANAHTAR123"), QStringLiteral("1234567890")};
const QByteArray PDF = "%PDF-1.4\nbeyan\n%%EOF\n";

QJsonObject oge(const QString& id, const QString& tur, const QString& vkn, const QString& bas, const QString& bit,
                const QString& islem = QStringLiteral("2026-10-20T09:00:00"), const QString& modul = {}) {
    QJsonObject t{{"kod", tur}, {"kisaAd", tur}};
    if (!modul.isEmpty()) t["modul"] = modul;
    return {{"beyannameId", id},     {"beyannameTuru", t},      {"mukellefVkn", vkn},
            {"donemBaslangicTarih", bas}, {"donemBitisTarih", bit}, {"islemTarihi", islem},
            {"mukellefUnvan", QStringLiteral("ÖRNEK   LTD ")}, {"tahakkukOid", QString("T" + id)}};
}

QString qs(const Json& j) { return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString(); }

} // namespace

class TstEbeyanApiIstemci : public QObject {
    Q_OBJECT

    GeciciKok kok;
    SahteEbeyanApi servis;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(kok.gecerli());
        ayarlar::uygula();
        QVERIFY(servis.baslat());
        kok.ortam(TEST_ADRESI, servis.adres());
        velon_gonder::robot_oneki_ayarla({"robot", "--velon-gonder"});
    }
    void cleanupTestCase() { velon_gonder::robot_oneki_ayarla({}); }
    void init() {
        servis.temizle();
        servis.beyannameler_koy({});
        _zaman_asimi_ayarla(0);
    }

    void adres() {
        QCOMPARE(PROD(), servis.adres());
        kok.ortam(TEST_ADRESI, QStringLiteral("http://10.0.0.5:80"));
        QCOMPARE(PROD(), PROD_VARSAYILAN);  // only loopback for tests
        kok.ortam(TEST_ADRESI, servis.adres());
    }

    void istek_basliklari() {
        servis.profil_koy({{"adSoyad", "Ayşe Kaya"}});
        test_destek::GunlukToplayici gunluk;
        QCOMPARE(baglanti_sina(BILGI), QStringLiteral("Bağlantı tamam — Ayşe Kaya."));
        servis.beyannameler_koy({oge("1", "KDV1", "1111111111", "2026-09-01", "2026-09-30")});
        beyannameler(QDate(2026, 9, 1), QDate(2026, 9, 30), BILGI, QStringLiteral("111-111-1111"));
        beyannameler(QDate(2026, 9, 1), QDate(2026, 9, 30), BILGI);
        servis.pdf_koy("kdv1", "1", "beyanname", PDF);
        QCOMPARE(pdf("kdv1", "1", "beyanname", BILGI, "1111111111"), PDF);

        const QList<SahteEbeyanApi::Istek> l = servis.istekler();
        QCOMPARE(l.size(), 4);
        for (const auto& i : l) {
            QCOMPARE(i.baslik("Authorization"), QByteArray("Bearer GIZLIANAHTAR123"));
            QCOMPARE(i.baslik("CHANNEL"), QByteArray("ENTEGRATOR"));
            QCOMPARE(i.baslik("ENTEGRATOR"), QByteArray("1234567890 - Kalemto"));
            QCOMPARE(i.baslik("Accept"), QByteArray("application/json, application/pdf, */*"));
            QCOMPARE(i.baslik_var("Content-Type"), i.yontem == "POST");
        }
        QCOMPARE(l[0].yontem, QByteArray("GET"));
        QCOMPARE(l[0].yol, QStringLiteral("/kullanici/mukellef/profil"));
        QCOMPARE(l[0].baslik("MUKELLEF-VKN"), QByteArray("1234567890"));
        QCOMPARE(l[1].yol, QStringLiteral("/kullanici/beyanname/mukellef"));
        QCOMPARE(l[1].baslik("MUKELLEF-VKN"), QByteArray("1111111111"));
        QCOMPARE(l[1].baslik("Content-Type"), QByteArray("application/json"));
        const QJsonObject govde = l[1].json();
        QCOMPARE(govde["beyannameDurum"].toArray(), QJsonArray{"ONAYLANDI"});
        QCOMPARE(govde["beyannameDonemTarihi"].toObject(), (QJsonObject{{"baslangic", "2026-09-01"}, {"bitis", "2026-09-30"}}));
        QCOMPARE(govde["page"].toInt(), 0);
        QCOMPARE(govde["size"].toInt(), 100);
        QCOMPARE(l[2].yol, QStringLiteral("/kullanici/beyanname/kullanici"));
        QCOMPARE(l[2].baslik("MUKELLEF-VKN"), QByteArray("1234567890"));
        QCOMPARE(l[3].yol, QStringLiteral("/kdv1/beyanname/pdf"));
        QCOMPARE(l[3].sorgu, QStringLiteral("beyannameId=1"));
        // Only method and path reach the log; never the key or the query.
        servis.yanit_koy("/kdv1/beyanname/pdf", SahteEbeyanApi::mesajli(500, {}));
        QVERIFY_THROWS_EXCEPTION(ApiHatasi, pdf("kdv1", "1", "beyanname", BILGI, "1111111111"));
        QCOMPARE(gunluk.say(QStringLiteral("e-Beyan API GET /kdv1/beyanname/pdf → 500")), 1);
        QCOMPARE(gunluk.say(QStringLiteral("GIZLIANAHTAR123")), 0);
        QCOMPARE(gunluk.say(QStringLiteral("beyannameId")), 0);
    }

    void sayfalar() {
        QJsonArray ogeler;
        for (int i = 0; i < 5; ++i) ogeler.append(oge(QString::number(i), "KDV1", "1111111111", "2026-09-01", "2026-09-30"));
        servis.beyannameler_koy(ogeler, 2);
        QCOMPARE(beyannameler(QDate(2026, 9, 1), QDate(2026, 9, 30), BILGI).size(), 5);
        QCOMPARE(servis.istekler().size(), 3);  // pages 0, 1, 2 of totalPages 3
        servis.temizle();
        servis.beyannameler_koy(ogeler, 2, false);
        QCOMPARE(beyannameler(QDate(2026, 9, 1), QDate(2026, 9, 30), BILGI).size(), 2);
        QCOMPARE(servis.istekler().size(), 1);
        // A stop request before a page ends the listing.
        servis.temizle();
        servis.beyannameler_koy(ogeler, 2);
        int sorulan = 0;
        QCOMPARE(beyannameler(QDate(2026, 9, 1), QDate(2026, 9, 30), BILGI, {}, [&] { return ++sorulan > 1; }).size(), 2);
        // An empty page ends it.
        servis.temizle();
        servis.yanit_koy("/kullanici/beyanname/kullanici",
                         SahteEbeyanApi::ham(200, R"({"data": {"content": [], "totalPages": 9}})", "application/json"));
        QVERIFY(beyannameler(QDate(2026, 9, 1), QDate(2026, 9, 30), BILGI).isEmpty());
        QCOMPARE(servis.istekler().size(), 1);
        // Content missing but messages present.
        servis.yanit_koy("/kullanici/beyanname/kullanici", SahteEbeyanApi::mesajli(200, {"Dönem hatalı"}, {"Dikkat"}));
        try {
            beyannameler(QDate(2026, 9, 1), QDate(2026, 9, 30), BILGI);
            QFAIL("hata beklenirdi");
        } catch (const ApiHatasi& e) {
            QCOMPARE(e.metin(), QStringLiteral("GİB: Dönem hatalı; Dikkat"));
        }
    }

    void durum_cumleleri_data() {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("cumle");
        const QString iki = QStringLiteral(
            "e-Beyan API anahtarı geçersiz ya da silinmiş — Dijital Vergi Dairesi › e-Beyan › Entegrasyon Yönetimi'nden "
            "yeni anahtar oluşturup Ayarlar › Ofis İşlemleri'ne girin");
        QTest::newRow("401") << 401 << QByteArray(R"({"messages": {"errorMessages": [{"message": " x "}, {"message": "x"}]}})")
                             << iki + " (GİB: x)";
        QTest::newRow("503 boş") << 503 << QByteArray() << "GİB e-Beyan servisi şu an cevap vermiyor (503)";
        QTest::newRow("404") << 404 << QByteArray("<html>") << "GİB bu kaydı bulamadı";
        QTest::newRow("429") << 429 << QByteArray() << "GİB çok sık istek dedi — birkaç dakika sonra tekrar deneyin";
        QTest::newRow("403") << 403 << QByteArray()
                             << "GİB isteği reddetti (yetki) — mali müşavir VKN/TCKN'sini ve anahtarın bu hesaba ait olduğunu "
                                "kontrol edin";
        QTest::newRow("418") << 418 << QByteArray(R"({"messages": {"warningMessages": [{"message": "çay"}]}})")
                             << "GİB isteği kabul etmedi (418) (GİB: çay)";
    }
    void durum_cumleleri() {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(QString, cumle);
        servis.yanit_koy("/kullanici/mukellef/profil", SahteEbeyanApi::ham(durum, govde));
        try {
            baglanti_sina(BILGI);
            QFAIL("hata beklenirdi");
        } catch (const ApiHatasi& e) {
            QCOMPARE(e.metin(), cumle);
        }
    }

    void anlasilmaz_cevap() {
        servis.yanit_koy("/kullanici/mukellef/profil", SahteEbeyanApi::ham(200, "[1, 2]", "application/json"));
        QVERIFY_THROWS_EXCEPTION(ApiHatasi, baglanti_sina(BILGI));
        try {
            servis.yanit_koy("/kullanici/mukellef/profil", SahteEbeyanApi::ham(200, "<html>"));
            baglanti_sina(BILGI);
        } catch (const ApiHatasi& e) {
            QCOMPARE(e.metin(), QStringLiteral("GİB'den anlaşılamayan cevap geldi."));
        }
        try {
            baglanti_sina(Bilgi{});
            QFAIL("hata beklenirdi");
        } catch (const ApiHatasi& e) {
            QCOMPARE(e.metin(), QStringLiteral("e-Beyan API anahtarı ve VKN/TCKN girilmemiş."));
        }
    }

    void erisim() {
        _erisim_unut();
        // A refused connection: a port that nobody listens on.
        quint16 bos_port = 0;
        {
            QTcpServer s;
            QVERIFY(s.listen(QHostAddress::LocalHost, 0));
            bos_port = s.serverPort();
        }
        kok.ortam(TEST_ADRESI, QStringLiteral("http://127.0.0.1:%1").arg(bos_port));
        try {
            baglanti_sina(BILGI);
            QFAIL("hata beklenirdi");
        } catch (const ApiHatasi& e) {
            QCOMPARE(e.metin(), ERISIM_YOK.arg("127.0.0.1"));
        }
        QCOMPARE(erisim_durumu().durum, QStringLiteral("yok"));
        const QDateTime z = QDateTime::fromString(erisim_durumu().zaman, "yyyy-MM-dd HH:mm:ss");
        QVERIFY(erisim_yok_mu(z.addSecs(23 * 3600)));
        QVERIFY(!erisim_yok_mu(z.addSecs(25 * 3600)));
        QCOMPARE(qs(ayarlar::deger(ERISIM_AYARI)["durum"]), QStringLiteral("yok"));
        QVERIFY(!erisim_sina(2.0));

        // A silent service runs into the time limit: unreachable too.
        QTcpServer sessiz;  // accepts nothing, answers nothing
        QVERIFY(sessiz.listen(QHostAddress::LocalHost, 0));
        kok.ortam(TEST_ADRESI, QStringLiteral("http://127.0.0.1:%1").arg(sessiz.serverPort()));
        _zaman_asimi_ayarla(300);
        QVERIFY_THROWS_EXCEPTION(ApiHatasi, baglanti_sina(BILGI));
        QCOMPARE(erisim_durumu().durum, QStringLiteral("yok"));

        // An error status clears the mark; a later success writes nothing.
        kok.ortam(TEST_ADRESI, servis.adres());
        _zaman_asimi_ayarla(0);
        QVERIFY(erisim_sina(5.0));
        QCOMPARE(erisim_durumu().durum, QStringLiteral("var"));
        erisim_yaz(false);
        servis.yanit_koy("/kullanici/mukellef/profil", SahteEbeyanApi::mesajli(403, {}));
        QVERIFY_THROWS_EXCEPTION(ApiHatasi, baglanti_sina(BILGI));
        QCOMPARE(erisim_durumu().durum, QStringLiteral("var"));
        const Json kayit = ayarlar::deger(ERISIM_AYARI);
        ayarlar::deger_yaz(ERISIM_AYARI, Json{{"durum", "var"}, {"zaman", "elle"}});
        baglanti_sina(BILGI);
        QCOMPARE(qs(ayarlar::deger(ERISIM_AYARI)["zaman"]), QStringLiteral("elle"));
        Q_UNUSED(kayit);
    }

    void donem_al() {
        QTemporaryDir d;
        servis.beyannameler_koy({oge("1", "KDV1", "1111111111", "2026-09-01", "2026-09-30"),
                                 oge("1", "KDV1", "1111111111", "2026-09-01", "2026-09-30"),  // same id twice
                                 oge("2", "Kurumlar Geçici", "2222222222", "2026-07-01", "2026-09-30", "2026-11-14T10:00:00"),
                                 oge("3", "KDV1", "3333333333", "2026-09-01", "2026-09-30", "2026-10-21 08:00:00"),
                                 oge("4", "KDV1", "1111111111", "2026-08-01", "2026-08-31")});
        servis.pdf_koy("kdv1", "1", "beyanname", PDF);
        servis.pdf_koy("kdv1", "1", "tahakkuk", PDF);
        servis.pdf_koy("kurumlar-gecici", "2", "tahakkuk", PDF);  // no declaration PDF
        QStringList adimlar;
        const QSet<QString> mevcut{QStringLiteral("3333333333|KDV1|202610210800")};
        const Json r = al(2026, 9, d.path(), {}, {}, mevcut, true, BILGI, [&](const QString& s) { adimlar << s; });
        QCOMPARE(qs(r["kaynak"]), QStringLiteral("e-Beyan API"));
        QCOMPARE(r["zaten"].get<int>(), 1);
        QCOMPARE(r["sonuclar"].size(), size_t(2));
        QCOMPARE(r["bulunan_turler"], Json::array({"KDV1", "KGECICI"}));
        const Json& a = r["sonuclar"][0];
        QCOMPARE(qs(a["donem"]), QStringLiteral("09/2026-09/2026"));
        QCOMPARE(qs(a["yukleme"]), QStringLiteral("20.10.2026 - 09:00:00"));
        QCOMPARE(qs(a["firma"]), QStringLiteral("ÖRNEK LTD"));
        QCOMPARE(qs(a["thk"]), QStringLiteral("T1"));
        QCOMPARE(qs(a["beyanname"]), QDir(d.path()).filePath("api_1_bey.pdf"));
        QCOMPARE(qs(a["tahakkuk"]), QDir(d.path()).filePath("api_1_tah.pdf"));
        QCOMPARE(qs(a["hata"]), QString());
        QCOMPARE(test_destek::dosya_oku(qs(a["beyanname"])), PDF);
        const Json& b = r["sonuclar"][1];
        QCOMPARE(qs(b["tur"]), QStringLiteral("KGECICI"));
        QCOMPARE(qs(b["modul"]), QStringLiteral("kurumlar-gecici"));
        QCOMPARE(qs(b["donem"]), QStringLiteral("07/2026-09/2026"));
        QVERIFY(qs(b["hata"]).startsWith(QStringLiteral("GİB beyanname PDF'i vermedi")));
        QCOMPARE(qs(b["beyanname"]), QString());
        QCOMPARE(adimlar.first(), QStringLiteral("GİB e-Beyan'dan liste alınıyor"));
        QVERIFY(adimlar.contains(QStringLiteral("1/3 ÖRNEK LTD · KDV1 indiriliyor")));

        // A missing accrual notice is no problem.
        servis.beyannameler_koy({oge("5", "KDV2", "1111111111", "2026-09-01", "2026-09-30")});
        servis.pdf_koy("kdv2", "5", "beyanname", PDF);
        const Json r2 = al(2026, 9, d.path(), {"1111111111"}, {"kdv2"}, {}, true, BILGI);
        QCOMPARE(r2["sonuclar"].size(), size_t(1));
        QCOMPARE(qs(r2["sonuclar"][0]["hata"]), QString());
        QCOMPARE(qs(r2["sonuclar"][0]["tahakkuk"]), QString());
        QCOMPARE(r2["aranan"], Json::array({"KDV2"}));

        // A stop request before the second row.
        servis.beyannameler_koy({oge("1", "KDV1", "1111111111", "2026-09-01", "2026-09-30"),
                                 oge("6", "KDV1", "4444444444", "2026-09-01", "2026-09-30")});
        int soru = 0;
        const Json r3 = al(2026, 9, d.path(), {}, {}, {}, true, BILGI, {}, [&] { return ++soru > 2; });
        QCOMPARE(r3["sonuclar"].size(), size_t(1));
        QCOMPARE(r3["hatalar"], Json::array({"Kullanıcı durdurdu — kalanlar alınmadı."}));

        // Month 0 lists the year and downloads nothing.
        servis.temizle();
        const Json r4 = al(2026, 0, d.path(), {}, {}, {}, true, BILGI);
        QCOMPARE(r4["sonuclar"].size(), size_t(2));
        QCOMPARE(qs(r4["sonuclar"][0]["beyanname"]), QString());
        for (const auto& i : servis.istekler()) QVERIFY(!i.yol.contains("/pdf"));
        QCOMPARE(servis.istekler()[0].json()["beyannameDonemTarihi"].toObject()["baslangic"].toString(),
                 QStringLiteral("2026-01-01"));
    }

    void mali() {
        QTemporaryDir d;
        const int bu_yil = QDate::currentDate().year();
        servis.beyannameler_koy({oge("10", "KURUMLAR", "1111111111", QStringLiteral("%1-01-01").arg(bu_yil - 1),
                                     QStringLiteral("%1-12-31").arg(bu_yil - 1))});
        servis.pdf_koy("kurumlar", "10", "beyanname", PDF);
        const Json r = mali_al({"1111111111"}, {bu_yil - 1, bu_yil - 1, bu_yil}, d.path(), BILGI);
        QCOMPARE(qs(r["kaynak"]), QStringLiteral("e-Beyan API"));
        const Json& y = r["veri"]["yillar"][QString::number(bu_yil - 1).toStdString()];
        QCOMPARE(qs(y["donem"]), QStringLiteral("%1 Kurumlar Vergisi").arg(bu_yil - 1));
        QCOMPARE(qs(y["beyanname"]), QDir(d.path()).filePath(QStringLiteral("api_%1_bey.pdf").arg(bu_yil - 1)));
        QVERIFY(!y.contains("hata"));
        QCOMPARE(r["veri"]["bulunamayan"], Json::array({bu_yil}));
    }

    void saf_kurallar() {
        QCOMPARE(sorgu_araligi(2026, 3), std::pair(QDate(2026, 1, 1), QDate(2026, 3, 31)));
        QCOMPARE(sorgu_araligi(2026, 12), std::pair(QDate(2026, 1, 1), QDate(2026, 12, 31)));
        QCOMPARE(sorgu_araligi(2026, 2), std::pair(QDate(2026, 2, 1), QDate(2026, 2, 28)));
        QCOMPARE(sorgu_araligi(2026, 0), std::pair(QDate(2026, 1, 1), QDate(2026, 12, 31)));
        const Json ceyrek{{"donem", "01/2026-03/2026"}};
        QVERIFY(donem_ay_uyar(ceyrek, 2026, 3));
        QVERIFY(!donem_ay_uyar(ceyrek, 2026, 1));
        QVERIFY(donem_ay_uyar(ceyrek, 2026, 0));
        QVERIFY(!donem_ay_uyar(Json{{"donem", "1/2026-3/2026"}}, 2026, 3));
        QCOMPARE(tur_kodu(Json{{"beyannameTuru", "Kurumlar Geçici"}}), QStringLiteral("KGECICI"));
        QCOMPARE(tur_kodu(Json{{"beyannameTuru", {{"kod", "KGECICI"}}}}), QStringLiteral("KGECICI"));
        QCOMPARE(tur_kodu(Json{{"beyannameTuru", "Gelir Geçici"}}), QStringLiteral("GGECICI"));
        QCOMPARE(tur_kodu(Json{{"beyannameTuru", "muh-sgk"}}), QStringLiteral("MUHSGK"));
        QCOMPARE(modul_adi(Json{{"beyannameTuru", {{"kod", "KDV1"}, {"modul", "/KDV1/"}}}}), QStringLiteral("kdv1"));
        QCOMPARE(modul_adi(Json{{"beyannameTuru", "GELIR"}}), QStringLiteral("gelir"));
        QVERIFY(!dto_sonuc(Json{{"beyannameTuru", "KDV1"}, {"mukellefVkn", "1"}, {"donemBitisTarih", "2026-09-30"}}));
        const std::optional<Json> s = dto_sonuc(Json{{"beyannameTuru", "KDV1"}, {"mukellefTckn", "12345678901"}, {"id", " 7 "},
                                                     {"donemBitisTarih", "30.09.2026"}});
        QVERIFY(s);
        QCOMPARE(qs((*s)["donem"]), QStringLiteral("09/2026-09/2026"));
        QCOMPARE(qs((*s)["yukleme"]), QString());
        QCOMPARE(qs((*s)["id"]), QStringLiteral("7"));
        QVERIFY(_tarih("2026-09-30T10:11:12.345Z").isValid());
        QVERIFY(_tarih("30/09/2026").isValid());
        QVERIFY(!_tarih("2026/09/30").isValid());

        ayarlar::EbeyanZamanlama z;
        z.kip = "gunluk";
        z.bas = 22;
        z.bit = 6;
        const QDate g(2026, 10, 5);
        QVERIFY(zamani_geldi(z, QDateTime(g, QTime(23, 0)), {}));
        QVERIFY(zamani_geldi(z, QDateTime(g, QTime(5, 0)), {}));
        QVERIFY(!zamani_geldi(z, QDateTime(g, QTime(12, 0)), {}));
        z.bas = 0;
        z.bit = 24;
        QVERIFY(zamani_geldi(z, QDateTime(g, QTime(12, 0)), "bozuk"));
        QVERIFY(zamani_geldi(z, QDateTime(g.addDays(1), QTime(0, 10)), "2026-10-05 23:50:00"));
        QVERIFY(!zamani_geldi(z, QDateTime(g, QTime(23, 55)), "2026-10-05 23:50:00"));
        z.kip = "saatlik";
        z.aralik = 3;
        QVERIFY(!zamani_geldi(z, QDateTime(g, QTime(11, 59)), "2026-10-05 09:00:00"));
        QVERIFY(zamani_geldi(z, QDateTime(g, QTime(12, 0)), "2026-10-05 09:00:00"));
        z.kip = "kapali";
        QVERIFY(!zamani_geldi(z, QDateTime(g, QTime(12, 0)), {}));
        QCOMPARE(otomatik_donem(QDate(2027, 1, 15)), (QList<std::pair<int, int>>{{2026, 12}}));
        QCOMPARE(ozet_cumlesi(Json{{"bulunan", 0}}), QStringLiteral("e-Beyan API: 0 onaylı beyanname bulundu"));
        QCOMPARE(ozet_cumlesi(Json::object()), QStringLiteral("e-Beyan API: yeni beyanname yok"));
        QCOMPARE(ozet_cumlesi(Json{{"bulunan", 3}, {"indi", 2}, {"yeni", 1}, {"zaten", 1}, {"hatalar", {"a", "b", "c", "d", "e"}}}),
                 QStringLiteral("e-Beyan API: 3 onaylı beyanname bulundu · 2 beyanname indi · 1 kayıt listeye eklendi · 1 zaten "
                                "indirilmişti  ⚠ a · b · c · d"));
        QCOMPARE(entegrator_basligi("123 456 7890"), QStringLiteral("1234567890 - Kalemto"));
        QCOMPARE(KIPLER().size(), 2 + 1);
    }

    void mevcut() {
        const QString klasor = kok.yol("Beyanname");
        Json k{{"kimlik", "1111111111"}, {"tur", "KDV1"}, {"donem", "2026-09"}, {"yil", 2026}, {"ay", 9},
               {"onay", {{"zaman", "2026-10-20 09:00:30"}}}, {"dosyalar", Json::object()}, {"gecmis", Json::array()}};
        const QString yol = QDir(beyanname_takip::klasor_yolu(klasor, k)).filePath("b.pdf");
        QVERIFY(QDir().mkpath(QFileInfo(yol).absolutePath()));
        QVERIFY(test_destek::dosya_yaz(yol, "%PDF"));
        k["dosyalar"]["beyanname"] = altyapi::ss(QDir(klasor).relativeFilePath(yol));
        Json sgk = k;
        sgk["tur"] = "SGK";
        const Json havuz{{"kayitlar", {{"a", k}, {"b", sgk}}}};
        const QSet<QString> m = mevcut_anahtarlar(havuz, klasor);
        QCOMPARE(m, QSet<QString>{"1111111111|KDV1|202610200900"});
        QVERIFY(m.contains(_sonuc_anahtari(Json{{"kimlik", "1111111111"}, {"tur", "KDV1"}, {"yukleme", "20.10.2026 - 09:00:59"}})));
    }

    void robot_koprusu() {
        QCOMPARE(token_komutu("/o/s.json"),
                 (QStringList{"robot", "--velon-gonder", "--gib-sorgu", "ofis", "--cikti", "/o/s.json", "--sorgu", "ebeyan-token",
                              "--captcha-koprusu"}));
        QCOMPARE(token_komutu("s", true).last(), QStringLiteral("--yenile"));

        QTemporaryDir d;
        const QString ozel = QDir(d.path()).filePath("ozel");
        QVERIFY(QDir().mkpath(ozel));
        QFile::setPermissions(ozel, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString yol = QDir(ozel).filePath("eb_anahtar_1.json");
        QVERIFY(altyapi::muhurlu_yaz(yol, R"({"durum": "var", "anahtar": "k"})"));
        QCOMPARE(sonuc_oku(yol), Json({{"durum", "var"}, {"anahtar", "k"}}));
        QVERIFY(!QFileInfo::exists(yol));
        QVERIFY(!QFileInfo::exists(ozel));
        // An unreadable file is deleted too; a folder that still holds something stays.
        QVERIFY(test_destek::dosya_yaz(QDir(d.path()).filePath("kalan.txt"), "x"));
        QVERIFY(test_destek::dosya_yaz(QDir(d.path()).filePath("duz.json"), R"({"durum": "var"})"));
        QCOMPARE(sonuc_oku(QDir(d.path()).filePath("duz.json")), Json::object());
        QVERIFY(!QFileInfo::exists(QDir(d.path()).filePath("duz.json")));
        QVERIFY(QFileInfo::exists(d.path()));
        QCOMPARE(sonuc_oku({}), Json::object());
    }
};

QTEST_GUILESS_MAIN(TstEbeyanApiIstemci)
#include "tst_ebeyan_api_istemci.moc"
