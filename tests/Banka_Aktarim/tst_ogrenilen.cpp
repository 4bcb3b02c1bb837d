#include "Banka_Aktarim/ogrenilen.h"
#include "destek/firma_kurucu.h"

#include <QFile>
#include <QtTest>

using namespace banka_aktarim;
using test_destek::FirmaKurucu;

namespace {
Json kayit(const char* iz, const char* hesap) {
    return Json{{"parmak_izi", iz}, {"hesap", hesap}, {"hesap_adi", ""}, {"ornek", iz}, {"kaynak", "sor"},
                {"adet", 1}, {"son", "2026-04-01"}, {"eklenme", "2026-04-01"}};
}
} // namespace

class TstOgrenilen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void konum() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        QCOMPARE(ogrenilen_yolu(f.dizin()), f.dizin() + "/Firma_Ozel_Kurallar/ogrenilen.json");
        f.dosya_yaz("ogrenilen.json", "{}");
        QCOMPARE(ogrenilen_yolu(f.dizin()), f.dizin() + "/ogrenilen.json");
    }

    void kaydet_ve_yukle() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        QVERIFY(ogrenilen_yukle(f.dizin()).bos());
        Json dosya;
        dosya["kayitlar"] = Json::array();
        Json b = kayit("ZEYTIN AS", "320.01.002");
        b["not"] = "elle eklendi";  // unknown key kept
        dosya["kayitlar"].push_back(b);
        dosya["kayitlar"].push_back(kayit("BANKA B VIRMAN", "102.01.001"));  // points at account A
        dosya["kayitlar"].push_back(kayit("ARMUT LTD", "320.01.001"));
        dosya["kayitlar"].push_back(Json{{"hesap", "1"}});  // no fingerprint
        f.json_yaz("Firma_Ozel_Kurallar/ogrenilen.json", dosya);

        // Account A's load leaves out the record aimed at A itself; B's load uses it.
        OgrenilenSozluk a = ogrenilen_yukle(f.dizin(), nullptr, "102.01.001");
        QCOMPARE(a.kayitlar.size(), size_t(2));
        QVERIFY(!a.kayitlar.contains("BANKA B VIRMAN"));
        QVERIFY(ogrenilen_yukle(f.dizin(), nullptr, "102.01.002").kayitlar.contains("BANKA B VIRMAN"));
        QCOMPARE(a.kayitlar["ZEYTIN AS"]["_kel"], (Json::array({"ZEYTIN", "AS"})));

        // A save from A's context keeps the left-out record; sorting and key order hold.
        a.kayitlar["ELMA INSAAT"] = kayit("ELMA INSAAT", "320.01.003");
        const QString yol = ogrenilen_kaydet(f.dizin(), a, "ORNEK A.Ş.");
        QVERIFY(!QFile::exists(yol + ".tmp"));
        const Json y = json_oku(yol);
        std::vector<std::string> ust;
        for (auto it = y.begin(); it != y.end(); ++it) ust.push_back(it.key());
        QCOMPARE(ust, (std::vector<std::string>{"_", "_gizli", "_nasil", "surum", "firma", "guncelleme", "kayitlar"}));
        QCOMPARE(y["firma"].get<std::string>(), std::string("ORNEK A.Ş."));
        QStringList izler;
        for (const Json& k : y["kayitlar"]) izler << json_metin(json_al(k, "parmak_izi"));  // one record has none
        QCOMPARE(izler, (QStringList{"", "ARMUT LTD", "BANKA B VIRMAN", "ELMA INSAAT", "ZEYTIN AS"}));
        const Json& zeytin = y["kayitlar"][4];
        QCOMPARE(zeytin["not"].get<std::string>(), std::string("elle eklendi"));
        QVERIFY(!zeytin.contains("_kel"));
        std::vector<std::string> anahtarlar;
        for (auto it = zeytin.begin(); it != zeytin.end(); ++it) anahtarlar.push_back(it.key());
        QCOMPARE(anahtarlar, (std::vector<std::string>{"parmak_izi", "hesap", "hesap_adi", "ornek", "kaynak", "adet",
                                                       "son", "eklenme", "not"}));
        // Reloading and saving again gives the same records.
        const OgrenilenSozluk tekrar = ogrenilen_yukle(f.dizin(), nullptr, "102.01.001");
        ogrenilen_kaydet(f.dizin(), tekrar, "ORNEK A.Ş.");
        QCOMPARE(json_oku(yol)["kayitlar"], y["kayitlar"]);

        // A caller that now holds a record with the left-out fingerprint replaces it.
        OgrenilenSozluk c = tekrar;
        c.kayitlar["BANKA B VIRMAN"] = kayit("BANKA B VIRMAN", "102.01.003");
        ogrenilen_kaydet(f.dizin(), c, "F");
        int adet = 0;
        const Json son = json_oku(yol);
        for (const Json& k : son["kayitlar"])
            if (json_al(k, "parmak_izi") == "BANKA B VIRMAN") { ++adet; QCOMPARE(k["hesap"].get<std::string>(), std::string("102.01.003")); }
        QCOMPARE(adet, 1);

        // An unparsable file reaches the caller.
        f.dosya_yaz("Firma_Ozel_Kurallar/ogrenilen.json", "{ bozuk");
        QVERIFY_THROWS_EXCEPTION(JsonOkumaHatasi, ogrenilen_yukle(f.dizin()));
    }

    // A store of another shape, or nested deeper than any reader takes, is refused like
    // unparsable JSON (read as empty, the next save would replace every learned match); the
    // reason says in Turkish where the file breaks, the file stays as it was.
    void okunamayan_dosya_data() {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QString>("ayrinti");
        QTest::newRow("liste") << QByteArray("[1,2,3]") << "dosyanın tamamı tek bir nesne ({ … }) olmalı";
        QTest::newRow("kayitlar nesne") << QByteArray(R"({"kayitlar": {"a": 1}})") << "'kayitlar' bir liste değil";
        QTest::newRow("söz dizimi") << QByteArray("{\n\"kayitlar\": [\n}") << "satır 3, sütun 1: söz dizimi hatası";
        QTest::newRow("çok derin") << QByteArray(R"({"kayitlar": [{"parmak_izi": "A", "x": )") + QByteArray(200000, '[') +
                                          QByteArray(200000, ']') + "}]}"
                                   << "satır 1, sütun 101: liste/nesne iç içe 64 düzeyden derin";
    }
    void okunamayan_dosya() {
        QFETCH(QByteArray, icerik);
        QFETCH(QString, ayrinti);
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        const QString yol = f.dosya_yaz("Firma_Ozel_Kurallar/ogrenilen.json", icerik);
        QString bulunan, metin;
        try {
            ogrenilen_yukle(f.dizin());
        } catch (const JsonOkumaHatasi& e) {
            bulunan = e.ayrinti();
            metin = QString::fromUtf8(e.what());
        }
        QVERIFY2(bulunan.endsWith(ayrinti), qPrintable(bulunan));
        QVERIFY(metin.contains(yol));
        QVERIFY(!metin.contains(QLatin1String("json.exception")));
        QFile d(yol);
        QVERIFY(d.open(QIODevice::ReadOnly));
        QCOMPARE(d.readAll(), icerik);
    }

    // Keys that a hand edit or the core wrote, those beginning with "_" included, and list
    // items that are not records survive a load and a save; only the load's working key goes.
    void bilinmeyen_anahtarlar_korunur() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        Json b = kayit("ZEYTIN AS", "320.01.002");
        b["_not"] = "elle: kira ödemesi";
        b["_gecmis"] = Json::array({"320.01.001"});
        Json dosya;
        dosya["kayitlar"] = Json::array({b, "serbest not"});
        f.json_yaz("Firma_Ozel_Kurallar/ogrenilen.json", dosya);
        const QString yol = ogrenilen_kaydet(f.dizin(), ogrenilen_yukle(f.dizin()), "F");
        const Json y = json_oku(yol);
        QCOMPARE(y["kayitlar"].size(), size_t(2));
        QCOMPARE(y["kayitlar"][0], Json("serbest not"));
        Json beklenen = b;
        QCOMPARE(y["kayitlar"][1], beklenen);
        QVERIFY(!y["kayitlar"][1].contains("_kel"));
    }

    void arama() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        Json dosya;
        dosya["kayitlar"] = Json::array({kayit("ORNEK INSAAT TICARET LIMITED SIRKETI", "320.01.001"),
                                         kayit("ORNEK TICARET LTD", "320.01.009")});
        f.json_yaz("Firma_Ozel_Kurallar/ogrenilen.json", dosya);
        const QSet<QString> ele{"TICARET", "LIMITED", "SIRKETI", "LTD"};
        const OgrenilenSozluk s = ogrenilen_yukle(f.dizin(), &ele);
        QCOMPARE(s.kayitlar["ORNEK INSAAT TICARET LIMITED SIRKETI"]["_kel"], (Json::array({"ORNEK", "INSAAT"})));
        auto b = ogrenilen_ara("ORNEK TICARET LTD*TR12 3456*KIRA", s, 0.8, 2);
        QVERIFY(b);
        QCOMPARE(b->tur, QStringLiteral("tam"));
        b = ogrenilen_ara("ORNEK INSAAT TIC.LTD.STI.*TR00*X", s, 0.8, 2);
        QVERIFY(b);
        QCOMPARE(b->tur, QStringLiteral("benzer"));
        QCOMPARE(json_metin(b->kayit["hesap"]), QStringLiteral("320.01.001"));
        QVERIFY(!ogrenilen_ara("ORNEK", s, 0.8, 2));                      // one word is below the minimum
        QVERIFY(!ogrenilen_ara("ORNEK INSAAT TIC.LTD.STI.", s, 0, 2));   // threshold 0: similar off
        QVERIFY(!ogrenilen_ara("ORNEK INSAAT", OgrenilenSozluk{}, 0.8, 2));

        // Equal best ratio: different accounts give no match, the same account the first.
        Json d2;
        d2["kayitlar"] = Json::array({kayit("ALFA BETA", "320.01.001"), kayit("BETA ALFA", "320.01.002")});
        f.json_yaz("Firma_Ozel_Kurallar/ogrenilen.json", d2);
        QVERIFY(!ogrenilen_ara("ODEME ALFA XX BETA", ogrenilen_yukle(f.dizin()), 0.8, 2));
        d2["kayitlar"][1]["hesap"] = "320.01.001";
        f.json_yaz("Firma_Ozel_Kurallar/ogrenilen.json", d2);
        b = ogrenilen_ara("ODEME ALFA XX BETA", ogrenilen_yukle(f.dizin()), 0.8, 2);
        QVERIFY(b);
        QCOMPARE(json_metin(b->kayit["parmak_izi"]), QStringLiteral("ALFA BETA"));
    }

    // Records of earlier versions: one keyed on the fingerprint they gave a text whose first
    // field is a short type word still matches exactly; one keyed on the transaction type alone
    // matches nothing, exactly or as a similar record, and stays in the store.
    void eski_kayitlar() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        Json dosya;
        dosya["kayitlar"] = Json::array({kayit("EFT ACME LTD", "320.01.001"), kayit("HAVALE GELEN", "100.01"),
                                         kayit("ORNEK TICARET LTD", "120.01.001")});
        f.json_yaz("Firma_Ozel_Kurallar/ogrenilen.json", dosya);
        const OgrenilenSozluk s = ogrenilen_yukle(f.dizin());
        QCOMPARE(s.kayitlar.size(), size_t(3));
        auto b = ogrenilen_ara("EFT * ACME LTD * REF123456", s, 0.8, 2);
        QVERIFY(b);
        QCOMPARE(b->tur, QStringLiteral("tam"));
        QCOMPARE(json_metin(b->kayit["hesap"]), QStringLiteral("320.01.001"));
        QVERIFY(!ogrenilen_ara("HAVALE GELEN * KARADENIZ NAKLIYAT * REF1234567", s, 0.8, 2));
        QVERIFY(!ogrenilen_ara("HAVALE GELEN", s, 0.8, 2));
        b = ogrenilen_ara("HAVALE GELEN * ORNEK TICARET LTD * REF1234567", s, 0.8, 2);
        QVERIFY(b);
        QCOMPARE(json_metin(b->kayit["hesap"]), QStringLiteral("120.01.001"));
    }
};

QTEST_GUILESS_MAIN(TstOgrenilen)
#include "tst_ogrenilen.moc"
