// AI readings of Z report photos, documents and expense lists, and the entry-pattern choice:
// schemas, prompts, the pattern filter, the content blocks and the requests against a
// loopback fake of the Messages API.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/hizmet/maliyet.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Cekirdek/hizmet/yz_okuma.h"
#include "destek/gecici_kok.h"
#include "destek/sahte_yz_sunucu.h"
#include "destek/yz_ortami.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <functional>

using namespace cekirdek;
namespace yz = cekirdek::yapay_zeka;
namespace yo = cekirdek::yz_okuma;
using altyapi::Json;

namespace {

const QString ANAHTAR = QStringLiteral("sk-ant-test-anahtar-123");

QString yaz(const QString& yol, qint64 boyut) {
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly)) return {};
    QByteArray b(boyut, 'x');
    if (boyut >= 5) b.replace(0, 5, "%PDF-");
    f.write(b);
    return yol;
}

// The one request's body as JSON.
Json govde(const SahteYzSunucu& s, int i = 0) { return altyapi::json_coz(s.istekler()[i].govde).value(); }

QString sor(const std::function<void()>& f) {
    try {
        f();
        return {};
    } catch (const yz::YapayZekaHatasi& e) {
        return e.cumle();
    }
}

QStringList enumlar(const Json& s) {
    QStringList l;
    for (const Json& e : s["enum"]) l << altyapi::qs(e.get<std::string>());
    return l;
}

} // namespace

class TstYzOkuma : public QObject {
    Q_OBJECT

    std::unique_ptr<YzOrtami> o_;

private Q_SLOTS:
    void init() {
        o_ = std::make_unique<YzOrtami>();
        QVERIFY(o_->baslat());
        yz::anahtar_kaydet(ANAHTAR);
    }
    void cleanup() {
        o_.reset();
    }

    // The schemas fix types and enumerations; `kontrol` may be null, numbers may be null
    // where the reading may not know them.
    void semalar() {
        const Json z = yo::_Z_SEMA();
        const Json& r = z["properties"]["raporlar"]["items"]["properties"];
        QCOMPARE(enumlar(r["tur"]), (QStringList{"gunluk", "aylik", "belirsiz"}));
        QCOMPARE(enumlar(r["guven"]), (QStringList{"yuksek", "orta"}));
        QCOMPARE(r["toplam"]["type"], Json::array({"number", "null"}));
        QCOMPARE(r["kdv"]["items"]["properties"]["brut"]["type"], Json("number"));
        const Json& k = z["properties"]["kontrol"]["anyOf"];
        QCOMPARE(k[0]["properties"]["etiket"]["type"], Json("string"));
        QCOMPARE(k[1]["type"], Json("null"));
        const Json b = yo::_BELGE_SEMA()["properties"]["belgeler"]["items"];
        QCOMPARE(enumlar(b["properties"]["tur"]), yo::BELGE_TURLERI);
        QCOMPARE(b["required"].size(), size_t(10));
        const Json ks = yo::_kalip_sema({"7", "K2"})["properties"]["secimler"]["items"]["properties"];
        QCOMPARE(enumlar(ks["kalip"]), (QStringList{"7", "K2", "BILINMIYOR"}));
        QCOMPARE(ks["no"]["type"], Json("integer"));
    }

    // Golden lines of the pattern prompt: four vendors, three descriptions, no total.
    void kalip_istemi() {
        const QList<yo::Kalip> k{{"12", "ÖKC", "Fiş", "Gider · Yemek", 7, {"A", "B", "C", "D", "E"}, {"x", "y", "z", "w"}}};
        const QList<yo::GiderBelgesi> b{{3, "okc_fisi", "KAFE X", "yemek, içecek", 1234.56, yo::oranlar_metni({10, 20})}};
        QCOMPARE(yo::_kalip_istemi(b, k),
                 QStringLiteral("FİRMANIN VELON KALIPLARI:\n"
                                "- 12 · ÖKC · DB: Fiş · alt tür: Gider · Yemek · 7 fiş · örnek satıcı: A, B, C, D · "
                                "açıklama: x | y | z\n"
                                "\n"
                                "YENİ BELGELER:\n"
                                "- no 3 · okc_fisi · satıcı: KAFE X · kalemler: yemek, içecek · KDV oranları: %10, %20"));
        QCOMPARE(yo::oranlar_metni({0.5, 1}), QStringLiteral("%0.5, %1"));
        QVERIFY(yo::liste_istemi("a\tb").startsWith(QStringLiteral(
            "Aşağıda bir Excel LİSTESİ var (sekme ayraçlı, sayılar ham değer). Her satır ayrı bir belgedir; başlık ve "
            "TOPLAM satırlarını alma.\n\na\tb")));
    }

    void kalip_suz_data() {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<QString>("beklenen");  // "no=kalip/guven" joined by ";"
        QTest::newRow("geçerli") << R"([{"no":1,"kalip":"K1","guven":"yuksek","gerekce":" g "}])" << "1=K1/yuksek";
        QTest::newRow("bilinmiyor") << R"([{"no":1,"kalip":"BILINMIYOR","guven":"yuksek"}])" << "";
        QTest::newRow("bilinmeyen kimlik") << R"([{"no":1,"kalip":"K9"}])" << "";
        QTest::newRow("sorulmayan no") << R"([{"no":5,"kalip":"K1"}])" << "";
        QTest::newRow("numarasız") << R"([{"kalip":"K1"},{"no":null,"kalip":"K1"},{"no":"x","kalip":"K1"}])" << "";
        QTest::newRow("ikinci seçim yok sayılır") << R"([{"no":1,"kalip":"K2"},{"no":1,"kalip":"K1"}])" << "1=K2/orta";
        QTest::newRow("geçersizden sonra geçerli") << R"([{"no":1,"kalip":"K9"},{"no":1,"kalip":"K1"}])" << "1=K1/orta";
        QTest::newRow("güven boş ya da başka") << R"([{"no":1,"kalip":"K1","guven":""},{"no":2,"kalip":"K2","guven":"YUKSEK"}])" << "1=K1/orta;2=K2/orta";
        QTest::newRow("no metin ya da tam ondalık") << R"({"secimler":[{"no":"2","kalip":"K1"},{"no":1.0,"kalip":"K2"}]})" << "1=K2/orta;2=K1/orta";
        QTest::newRow("nesne olmayan öğe") << R"(["x",3,{"no":2,"kalip":"K1"}])" << "2=K1/orta";
    }
    void kalip_suz() {
        QFETCH(QString, cevap);
        QFETCH(QString, beklenen);
        const auto s = yo::isletme_kalip_suz(Json::parse(cevap.toStdString()), {"K1", "K2"}, {1, 2});
        QStringList l;
        for (auto it = s.cbegin(); it != s.cend(); ++it) l << QStringLiteral("%1=%2/%3").arg(it.key()).arg(it->kalip, it->guven);
        QCOMPARE(l.join(';'), beklenen);
        if (s.contains(1) && beklenen == "1=K1/yuksek") QCOMPARE(s[1].gerekce, QStringLiteral("g"));
    }

    // A PDF of exactly 8 MiB goes as a document block; one byte more, an unsupported file or
    // an unreadable PDF is refused before any request, also without a key.
    void belge_blogu_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<qint64>("boyut");  // -1: no file
        QTest::addColumn<QString>("tur");    // block type, or empty when refused
        QTest::addColumn<QString>("cumle");
        QTest::newRow("tam 8 MiB") << "fatura.pdf" << qint64(8388608) << "document" << QString();
        QTest::newRow("büyük harf PDF") << "FIS.PDF" << qint64(100) << "document" << QString();
        QTest::newRow("bir bayt fazla") << "buyuk.pdf" << qint64(8388609) << QString()
                                        << QStringLiteral("PDF çok büyük (8.0 MB > 8 MB): buyuk.pdf");
        QTest::newRow("12.5 MB") << "cok.pdf" << qint64(13107200) << QString()
                                 << QStringLiteral("PDF çok büyük (12.5 MB > 8 MB): cok.pdf");
        QTest::newRow("görsel") << "fis.JPG" << qint64(100) << "image" << QString();
        QTest::newRow("desteklenmeyen") << "tarama.bmp" << qint64(10) << QString()
                                        << QStringLiteral("Desteklenmeyen görsel türü: tarama.bmp (PNG/JPG/WebP/GIF olmalı)");
        QTest::newRow("okunamayan PDF") << "yok.pdf" << qint64(-1) << QString() << QStringLiteral("PDF okunamadı: ");
    }
    void belge_blogu() {
        QFETCH(QString, ad);
        QFETCH(qint64, boyut);
        QFETCH(QString, tur);
        QFETCH(QString, cumle);
        const QString yol = o_->kok.yol(ad);
        if (boyut >= 0) QVERIFY(!yaz(yol, boyut).isEmpty());
        if (!tur.isEmpty()) {
            QCOMPARE(sor([&] { yo::belge_oku(yol, "FIRMA_A"); }), QString());
            QCOMPARE(o_->sunucu.istek_sayisi(), 1);
            const Json g = govde(o_->sunucu);
            const Json& icerik = g["messages"][0]["content"];
            QCOMPARE(icerik.size(), size_t(2));
            QCOMPARE(icerik[0]["type"], Json(tur.toStdString()));
            if (tur == "document") {
                QCOMPARE(icerik[0]["source"]["media_type"], Json("application/pdf"));
                QCOMPARE(icerik[0]["source"]["type"], Json("base64"));
                const QByteArray veri =
                    QByteArray::fromBase64(QByteArray::fromStdString(icerik[0]["source"]["data"].get<std::string>()));
                QCOMPARE(veri.size(), boyut);
                QVERIFY(veri.startsWith("%PDF-"));
            }
            QCOMPARE(icerik[1]["text"], Json("Bu belgedeki değerleri oku ve JSON olarak döndür."));
            QCOMPARE(g["max_tokens"], Json(16000));
            QCOMPARE(yz_kayit::kayitlar()[0].islev, QStringLiteral("serbest_belge"));
            QCOMPARE(yz_kayit::kayitlar()[0].adet, qint64(1));
        } else {
            yz::anahtar_sil();  // file errors come before the key check
            const QString c = sor([&] { yo::belge_oku(yol); });
            QVERIFY2(c.startsWith(cumle), qPrintable(c));
            QCOMPARE(o_->sunucu.istek_sayisi(), 0);
            QVERIFY(!QFile::exists(yz_kayit::DOSYA()));
        }
    }

    // With a text the file is not read, even when it does not exist.
    void liste_metni() {
        o_->sunucu.ekle(SahteYzSunucu::json_mesaj(QJsonObject{
            {"belgeler", QJsonArray{QJsonObject{{"tur", "fatura"}, {"toplam", 120}}, "bozuk", 5}}}));
        QList<Json> b;
        QCOMPARE(sor([&] { b = yo::belge_oku(o_->kok.yol("olmayan.xlsx"), "F", QStringLiteral("Tarih\tTutar\n1\t2")); }),
                 QString());
        QCOMPARE(b.size(), 1);
        QCOMPARE(b[0]["tur"], Json("fatura"));
        const Json icerik = govde(o_->sunucu)["messages"][0]["content"];
        QCOMPARE(icerik.size(), size_t(1));
        QCOMPARE(icerik[0]["type"], Json("text"));
        QVERIFY(altyapi::qs(icerik[0]["text"].get<std::string>()).endsWith(QStringLiteral("alma.\n\nTarih\tTutar\n1\t2")));
    }

    // A cut, refused or unreadable document answer gives its own sentence and is booked.
    void belge_cevaplari_data() {
        QTest::addColumn<QString>("durma");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("cumle");
        QTest::newRow("kesik") << "max_tokens" << R"({"belgeler":[{"tur":"okc_fisi"}]})"
                               << QStringLiteral("Görselde çok fazla belge var, cevap yarıda kesildi — görseli "
                                                 "parçalara bölüp (ör. 20-30 fişlik) ayrı ayrı ekleyin.");
        QTest::newRow("ret") << "refusal" << ""
                             << QStringLiteral("Model bu belgeyi okumayı reddetti — değerleri kayda çift tıklayıp "
                                               "elle girin.");
        QTest::newRow("biçimsiz") << "end_turn" << "[1,2]"
                                  << QStringLiteral("Model beklenen biçimde cevap vermedi — belge okunamadı.");
    }
    void belge_cevaplari() {
        QFETCH(QString, durma);
        QFETCH(QString, metin);
        QFETCH(QString, cumle);
        o_->sunucu.ekle(SahteYzSunucu::mesaj(metin, durma, 1000, 16000));
        const QString yol = yaz(o_->kok.yol("fisler.png"), 64);
        QCOMPARE(sor([&] { yo::belge_oku(yol, "FIRMA_A"); }), cumle);
        QCOMPARE(yz_kayit::kayitlar().size(), size_t(1));
        QVERIFY(maliyet::harcama() > 0);
    }

    // Z photo: image block then the fixed text; null `kontrol` gives nothing, an object passes
    // as it came; non-object reports are dropped.
    void z_raporu() {
        const QString yol = yaz(o_->kok.yol("z.jpeg"), 32);
        const QJsonObject kontrol{{"adet", 41}, {"toplam", 23760}, {"topkdv", 3960}, {"etiket", "ARA TOPLAM"}};
        o_->sunucu.ekle(SahteYzSunucu::json_mesaj(QJsonObject{
            {"raporlar", QJsonArray{QJsonObject{{"tur", "gunluk"}, {"tarih", "2026-07-29"}}, 7, QJsonObject{{"tur", "aylik"}}}},
            {"kontrol", kontrol}}));
        o_->sunucu.ekle(SahteYzSunucu::json_mesaj(QJsonObject{{"raporlar", QJsonArray{}}, {"kontrol", QJsonValue::Null}}));
        yo::ZOkumasi z;
        QCOMPARE(sor([&] { z = yo::z_raporu_oku(yol, "FIRMA_A"); }), QString());
        QCOMPARE(z.raporlar.size(), 2);
        QCOMPARE(z.raporlar[1]["tur"], Json("aylik"));
        QVERIFY(z.kontrol);
        QCOMPARE(*z.kontrol, Json::parse(QJsonDocument(kontrol).toJson().toStdString()));
        QCOMPARE(sor([&] { z = yo::z_raporu_oku(yol); }), QString());
        QVERIFY(!z.kontrol);
        QVERIFY(z.raporlar.isEmpty());

        const Json g = govde(o_->sunucu);
        QCOMPARE(g["messages"][0]["content"][0]["source"]["media_type"], Json("image/jpeg"));
        QCOMPARE(g["messages"][0]["content"][1]["text"], Json("Bu fotoğraftaki Z raporunu oku ve değerleri JSON olarak döndür."));
        QCOMPARE(g["max_tokens"], Json(8192));
        QCOMPARE(g["output_config"]["format"]["schema"], yo::_Z_SEMA());
        QCOMPARE(yz_kayit::kayitlar()[0].islev, QStringLiteral("z_foto"));

        o_->sunucu.ekle(SahteYzSunucu::mesaj("", "refusal"));
        QCOMPARE(sor([&] { yo::z_raporu_oku(yol); }),
                 QStringLiteral("Model bu fotoğrafı okumayı reddetti — değerleri onay ekranından elle girin."));
        o_->sunucu.ekle(SahteYzSunucu::mesaj("Z raporu okunamadı"));
        QCOMPARE(sor([&] { yo::z_raporu_oku(yol); }),
                 QStringLiteral("Model beklenen biçimde cevap vermedi — fotoğraf okunamadı."));
        // A file error comes before the key check and sends nothing.
        yz::anahtar_sil();
        const int once = o_->sunucu.istek_sayisi();
        QCOMPARE(sor([&] { yo::z_raporu_oku(o_->kok.yol("z.tiff")); }),
                 QStringLiteral("Desteklenmeyen görsel türü: z.tiff (PNG/JPG/WebP/GIF olmalı)"));
        QCOMPARE(sor([&] { yo::z_raporu_oku(yol); }), yz::ANAHTAR_YOK);
        QCOMPARE(o_->sunucu.istek_sayisi(), once);
    }

    // No documents or no patterns: nothing sent. Otherwise one request for all documents.
    void kalip_sec() {
        const QList<yo::Kalip> k{{"K1", "ÖKC", "Fiş", "Yemek", 3, {"KAFE"}, {"yemek"}},
                                 {"K2", "Fatura", "Fatura", "Elektrik", 2, {}, {}}};
        const QList<yo::GiderBelgesi> b{{1, "okc_fisi", "KAFE X", "yemek", 10, "%10"},
                                        {2, "fatura", "ENERJİ", "elektrik faturası", 20, "%20"}};
        QVERIFY(yo::isletme_kalip_sec("F", {}, k).isEmpty());
        QVERIFY(yo::isletme_kalip_sec("F", b, {}).isEmpty());
        QCOMPARE(o_->sunucu.istek_sayisi(), 0);
        o_->sunucu.ekle(SahteYzSunucu::json_mesaj(QJsonObject{
            {"secimler", QJsonArray{QJsonObject{{"no", 1}, {"kalip", "K1"}, {"guven", "yuksek"}, {"gerekce", "Yemek fişi."}},
                                    QJsonObject{{"no", 2}, {"kalip", "BILINMIYOR"}, {"guven", "orta"}, {"gerekce", ""}},
                                    QJsonObject{{"no", 3}, {"kalip", "K2"}, {"guven", "orta"}, {"gerekce", ""}}}}}));
        yo::KalipSecimleri s;
        QCOMPARE(sor([&] { s = yo::isletme_kalip_sec("F", b, k); }), QString());
        QCOMPARE(s.keys(), QList<int>{1});
        QCOMPARE(s[1], (yo::KalipSecimi{"K1", "yuksek", "Yemek fişi."}));
        const Json g = govde(o_->sunucu);
        QCOMPARE(enumlar(g["output_config"]["format"]["schema"]["properties"]["secimler"]["items"]["properties"]["kalip"]),
                 (QStringList{"K1", "K2", "BILINMIYOR"}));
        const QString istem = altyapi::qs(g["messages"][0]["content"][0]["text"].get<std::string>());
        QVERIFY(istem.contains(QStringLiteral("- no 2 · fatura · satıcı: ENERJİ · kalemler: elektrik faturası · KDV oranları: %20")));
        QVERIFY(!istem.contains(QStringLiteral("20.00")));
        QCOMPARE(yz_kayit::kayitlar()[0].islev, QStringLiteral("isletme_kalip"));
        QCOMPARE(yz_kayit::kayitlar()[0].adet, qint64(2));
        o_->sunucu.ekle(SahteYzSunucu::mesaj("", "refusal"));
        QCOMPARE(sor([&] { yo::isletme_kalip_sec("F", b, k); }), QStringLiteral("Model bu isteği yanıtlamayı reddetti."));
        o_->sunucu.ekle(SahteYzSunucu::mesaj("yok"));
        QCOMPARE(sor([&] { yo::isletme_kalip_sec("F", b, k); }), QStringLiteral("Model beklenen biçimde cevap vermedi."));
    }

    // Readings write nothing under the data root: only the cost record and the send log of
    // the per-user folder change.
    void hicbir_sey_yazmaz() {
        const QString yol = yaz(o_->kok.yol("belge.pdf"), 100);
        o_->sunucu.varsayilan(SahteYzSunucu::json_mesaj(QJsonObject{{"belgeler", QJsonArray{QJsonObject{{"tur", "fatura"}}}},
                                                                 {"raporlar", QJsonArray{}}, {"secimler", QJsonArray{}}}));
        QCOMPARE(sor([&] { yo::belge_oku(yol, "FIRMA_A"); }), QString());
        QCOMPARE(sor([&] { yo::z_raporu_oku(yaz(o_->kok.yol("z.png"), 10), "FIRMA_A"); }), QString());
        QCOMPARE(sor([&] { yo::isletme_kalip_sec("FIRMA_A", {{1, "fatura", "", "", 0, ""}}, {{"K", "", "", "", 1, {}, {}}}); }),
                 QString());
        QDirIterator veri(o_->kok.veri_koku(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QVERIFY2(!veri.hasNext(), qPrintable(veri.hasNext() ? veri.next() : QString()));
        QStringList kullanici;
        QDirIterator k(o_->kok.kullanici_dizini(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (k.hasNext()) kullanici << QFileInfo(k.next()).fileName();
        kullanici.removeAll(QStringLiteral("kalemto.log"));
        kullanici.removeIf([](const QString& ad) { return ad.endsWith(DEPO_KILIDI_EKI); });  // the two stores' locks
        kullanici.sort();
        QCOMPARE(kullanici, (QStringList{"maliyet.json", "yz_gonderimleri.json"}));
    }
};

QTEST_GUILESS_MAIN(TstYzOkuma)
#include "tst_yz_okuma.moc"
