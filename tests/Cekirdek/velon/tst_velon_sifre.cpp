// One company's portal passwords from Velon's two raw tables: the folding, the column order of
// the header, the rows kept, the company and workplace of a name, the matching by Velon id and
// by a unique short name, the GİB and SGK results with their notes, the short name shared in
// the pool, and the result file read once and gone.
#include "Cekirdek/velon/velon_sifre.h"

#include "Altyapi/muhurlu_dosya.h"
#include "dosya_yardim.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace vs = cekirdek::velon_sifre;
using altyapi::Json;

Q_DECLARE_METATYPE(Json)

namespace {

Json tablo(const QStringList& basliklar, const Json& satirlar, const QString& durum = QStringLiteral("var")) {
    Json b = Json::array();
    for (const QString& s : basliklar) b.push_back(s.toStdString());
    return Json{{"durum", durum.toStdString()}, {"basliklar", b}, {"satirlar", satirlar}};
}

Json satir(const QString& ad, const QStringList& ids, const QStringList& d) {
    Json i = Json::array(), v = Json::array();
    for (const QString& s : ids) i.push_back(s.toStdString());
    for (const QString& s : d) v.push_back(s.toStdString());
    return Json{{"ad", ad.toStdString()}, {"ids", i}, {"d", v}};
}

const QStringList GIB_BASLIK{"SEC", "KISA AD", "KULLANICI ADI", "PAROLA", "SIFRE"};
const QStringList SGK_BASLIK{"SEC", "FIRMA", "KULLANICI ADI", "ISYERI KODU", "SISTEM SIFRESI", "ISYERI SIFRESI"};

QStringList strings(const Json& a) {
    QStringList l;
    for (const Json& s : a) l << QString::fromStdString(s.get<std::string>());
    return l;
}

} // namespace

class TstVelonSifre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void katlama_data() {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("Türkçe harfler") << "Çağrı Şükrü Öğüt İnşaat" << "CAGRI SUKRU OGUT INSAAT";
        QTest::newRow("küçük i ve ı") << "ilik ılık" << "ILIK ILIK";
        QTest::newRow("şapkalı") << "Âdem Îlim Ûmit" << "ADEM ILIM UMIT";
        QTest::newRow("boşluklar") << "  Kullanıcı   Adı \t" << "KULLANICI ADI";
    }
    void katlama() {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(vs::_kat(girdi), beklenen);
    }

    void sutun_sirasi_data() {
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("ŞİFRE, KULLANICI ADI, PAROLA") << QStringList{"Ad", "Şifre", "Kullanıcı Adı", "Parola"}
                                                     << QStringList{"sifre", "kullanici", "parola_eski"};
        QTest::newRow("varsayılan sıra") << GIB_BASLIK << QStringList{"kullanici", "parola_eski", "sifre"};
        QTest::newRow("bir kelime eksik") << QStringList{"SIFRE", "KULLANICI ADI"} << QStringList{"kullanici", "parola_eski", "sifre"};
        QTest::newRow("içeren hücre eşit sayılmaz") << QStringList{"SIFRE", "KULLANICI ADI", "ESKI PAROLA"}
                                                   << QStringList{"kullanici", "parola_eski", "sifre"};
    }
    void sutun_sirasi() {
        QFETCH(QStringList, basliklar);
        QFETCH(QStringList, beklenen);
        QCOMPARE(vs::sutun_sirasi(basliklar, vs::GIB_SUTUN()), beklenen);
    }

    void satirlar_ve_ad() {
        const Json t = tablo(GIB_BASLIK, Json::array({satir("  ALFA   YAPI ", {"1001"}, {" alfa ", "eski", "123456"}),
                                                       satir("Toplam", {}, {"x"}), satir("BETA", {}, {"b", "", ""})}));
        const QList<Json> l = vs::satirlar(t, vs::GIB_SUTUN());
        QCOMPARE(l.size(), 2);
        QCOMPARE(QString::fromStdString(l[0].dump()),
                 QStringLiteral(R"({"ad":"ALFA YAPI","ids":["1001"],"kullanici":"alfa","parola_eski":"eski","sifre":"123456"})"));
        QCOMPARE(vs::_sirket_ve_isyeri(QStringLiteral("ABC-DEF - MERKEZ - 2")), qMakePair(QStringLiteral("ABC-DEF"), QStringLiteral("MERKEZ - 2")));
        QCOMPARE(vs::_sirket_ve_isyeri(QStringLiteral(" ABC-DEF ")), qMakePair(QStringLiteral("ABC-DEF"), QString()));
    }

    void uyanlar_data() {
        QTest::addColumn<QString>("sirket_id");
        QTest::addColumn<QString>("kisa_ad");
        QTest::addColumn<bool>("tekil");
        QTest::addColumn<QStringList>("beklenen");  // names of the rows
        QTest::addColumn<QString>("sebep");
        QTest::newRow("kimlikle, ad başka") << "1001" << "BAŞKA" << true << QStringList{"ALFA"} << "";
        QTest::newRow("kimlik tabloda yok, ad eşit") << "9999" << "beta" << true << QStringList{"BETA"} << "";
        QTest::newRow("dört harf yalnız tam") << "" << "GAMA" << true << QStringList{} << "";
        QTest::newRow("on harflik önek uzun hücreye") << "" << "DELTA İNŞA" << true << QStringList{"DELTA INSAAT TICARET"} << "";
        QTest::newRow("hücre kısa adın başı") << "" << "DELTA INSAAT TICARET LTD" << true << QStringList{"DELTA INSAAT TICARET"} << "";
        QTest::newRow("kısa ad yok") << "" << " " << true << QStringList{} << "firmanın Velon kısa adı bilinmiyor";
        QTest::newRow("tekil değil") << "" << "BETA" << false << QStringList{}
                                     << "Velon'da 'BETA' kısa adlı birden çok müşteri var — hangisi olduğu ayırt edilemedi";
        QTest::newRow("tekil değil ama kimlik bulundu") << "1001" << "ALFA" << false << QStringList{"ALFA"} << "";
    }
    void uyanlar() {
        QFETCH(QString, sirket_id);
        QFETCH(QString, kisa_ad);
        QFETCH(bool, tekil);
        QFETCH(QStringList, beklenen);
        QFETCH(QString, sebep);
        const QList<Json> l = vs::satirlar(tablo(GIB_BASLIK, Json::array({satir("ALFA", {"1001"}, {"a", "", "1"}),
                                                                           satir("BETA", {"1002"}, {"b", "", "2"}),
                                                                           satir("GAMAX", {}, {"g", "", "3"}),
                                                                           satir("DELTA INSAAT TICARET", {}, {"d", "", "4"})})),
                                           vs::GIB_SUTUN());
        const vs::Uyanlar u = vs::_uyanlar(l, sirket_id, kisa_ad, tekil);
        QStringList adlar;
        for (const Json& r : u.satirlar) adlar << QString::fromStdString(r["ad"].get<std::string>());
        QCOMPARE(adlar, beklenen);
        QCOMPARE(u.sebep, sebep);
    }

    void firma_sifreleri_data() {
        QTest::addColumn<Json>("gib");
        QTest::addColumn<Json>("sgk");
        QTest::addColumn<QString>("kisa_ad");
        QTest::addColumn<bool>("tekil");
        QTest::addColumn<Json>("beklenen");  // {gib, sgk (workplace names), notlar, bilgiler}
        const Json sgk_bos = tablo(SGK_BASLIK, Json::array());
        QTest::newRow("tek GİB satırı, iki işyeri, ana önce")
            << tablo(GIB_BASLIK, Json::array({satir("ALFA", {}, {"u1", "eski", "123456"})}))
            << tablo(SGK_BASLIK, Json::array({satir("ALFA - KADIKOY SUBE", {}, {"k1", "22", "s1", "i1"}),
                                              satir("ALFA - ALFA", {}, {"k2", "11", "s2", "i2"}),
                                              satir("ALFA - BOS", {}, {"", "", "", ""})}))
            << "alfa" << true
            << Json{{"gib", {{"kullanici", "u1"}, {"parola", "123456"}}}, {"sgk", {"ALFA", "KADIKOY SUBE"}},
                    {"notlar", Json::array()}, {"bilgiler", Json::array()}};
        QTest::newRow("iki GİB satırı")
            << tablo(GIB_BASLIK, Json::array({satir("ALFA", {}, {"u1", "", "1"}), satir("ALFA", {}, {"u2", "", "2"})})) << sgk_bos
            << "ALFA" << true
            << Json{{"gib", nullptr}, {"sgk", Json::array()},
                    {"notlar", {"GİB: listede bu adla 2 satır var — eşleştirilmedi."}},
                    {"bilgiler", {"SGK: bu firmanın Velon'da e-Bildirge şifresi yok."}}};
        QTest::newRow("yalnız eski parola ve kullanıcı")
            << tablo(GIB_BASLIK, Json::array({satir("ALFA", {}, {"u1", "eski", ""})}))
            << tablo(SGK_BASLIK, Json::array({satir("ALFA", {}, {"", "", "", ""})})) << "ALFA" << true
            << Json{{"gib", {{"kullanici", "u1"}, {"parola", ""}}}, {"sgk", Json::array()},
                    {"notlar", {"GİB: Velon'da yalnız eski İnteraktif VD parolası var; Dijital VD şifresi (6 rakam) boş."}},
                    {"bilgiler", {"SGK: Velon'da bu firmanın e-Bildirge şifresi girilmemiş."}}};
        QTest::newRow("yalnız eski parola")
            << tablo(GIB_BASLIK, Json::array({satir("ALFA", {}, {"", "eski", ""})})) << sgk_bos << "ALFA" << true
            << Json{{"gib", nullptr}, {"sgk", Json::array()}, {"notlar", Json::array()},
                    {"bilgiler", {"GİB: Velon'da bu firmanın GİB şifresi girilmemiş.", "SGK: bu firmanın Velon'da e-Bildirge şifresi yok."}}};
        QTest::newRow("SGK yetkisiz, GİB listede yok")
            << tablo(GIB_BASLIK, Json::array({satir("BETA", {}, {"b", "", "1"})}))
            << Json{{"durum", "yetki"}, {"mesaj", "Bu ekrana yetkiniz yok."}} << "ALFA" << true
            << Json{{"gib", nullptr}, {"sgk", Json::array()},
                    {"notlar", {"SGK: Velon kullanıcısının bu ekrana yetkisi yok (Bu ekrana yetkiniz yok.)."}},
                    {"bilgiler", {"GİB: bu firma Velon'un GİB Şirket listesinde yok."}}};
        QTest::newRow("paylaşılan kısa ad")
            << tablo(GIB_BASLIK, Json::array({satir("ALFA", {}, {"u", "", "1"})}))
            << tablo(SGK_BASLIK, Json::array({satir("ALFA", {}, {"k", "1", "s", "i"})})) << "ALFA" << false
            << Json{{"gib", nullptr}, {"sgk", Json::array()},
                    {"notlar", {"GİB: Velon'da 'ALFA' kısa adlı birden çok müşteri var — hangisi olduğu ayırt edilemedi.",
                                "SGK: Velon'da 'ALFA' kısa adlı birden çok müşteri var — hangisi olduğu ayırt edilemedi."}},
                    {"bilgiler", Json::array()}};
        QTest::newRow("okunmamış tablolar") << Json{{"durum", "menu_yok"}} << Json() << "ALFA" << true
                                            << Json{{"gib", nullptr}, {"sgk", Json::array()},
                                                    {"notlar", {"GİB: Velon menüsünde bu ekran yok.", "SGK: okunamadı."}},
                                                    {"bilgiler", Json::array()}};
    }
    void firma_sifreleri() {
        QFETCH(Json, gib);
        QFETCH(Json, sgk);
        QFETCH(QString, kisa_ad);
        QFETCH(bool, tekil);
        QFETCH(Json, beklenen);
        Json ham = Json::object();
        ham["gib"] = gib;
        if (!sgk.is_null()) ham["sgk"] = sgk;
        const Json s = vs::firma_sifreleri(ham, {}, kisa_ad, tekil);
        QCOMPARE(QString::fromStdString(s["gib"].dump()), QString::fromStdString(beklenen["gib"].dump()));
        QStringList isyerleri;
        for (const Json& w : s["sgk"]) isyerleri << QString::fromStdString(w["isyeri"].get<std::string>());
        QCOMPARE(isyerleri, strings(beklenen["sgk"]));
        QCOMPARE(strings(s["notlar"]), strings(beklenen["notlar"]));
        QCOMPARE(strings(s["bilgiler"]), strings(beklenen["bilgiler"]));
        if (!s["sgk"].empty()) QCOMPARE(s["sgk"][0]["isyeri_kodu"].get<std::string>(), std::string("11"));
    }

    void tekil_mi() {
        const Json havuz = {{"musteriler",
                             {{"111", {{"kisa_ad", "Çağrı"}, {"sirket_id", "1001"}}},
                              {"222", {{"kisa_ad", "CAGRI"}, {"sirket_id", "1001"}}},
                              {"333", {{"kisa_ad", "BETA"}, {"sirket_id", "1002"}}},
                              {"444", {{"kisa_ad", "beta"}}}}}};
        QVERIFY(vs::tekil_mi(havuz, QStringLiteral("cagri")));   // one id twice
        QVERIFY(!vs::tekil_mi(havuz, QStringLiteral("Beta")));   // an id and another key
        QVERIFY(vs::tekil_mi(havuz, QStringLiteral("YOK")));
        QVERIFY(vs::tekil_mi(Json::object(), QStringLiteral("BETA")));
    }

    // The result file goes right after reading, also when it holds no valid JSON.
    void sonuc_oku_data() {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<bool>("dolu");
        QTest::newRow("geçerli") << QByteArray(R"({"gib": {"durum": "var"}})") << true;
        QTest::newRow("JSON değil") << QByteArray("{bozuk") << false;
        QTest::newRow("nesne değil") << QByteArray("[1]") << false;
    }
    void sonuc_oku() {
        QFETCH(QByteArray, icerik);
        QFETCH(bool, dolu);
        GeciciKok kok;
        kok.ortam("XDG_DATA_HOME", kok.yol("veri"));
        // A temporary folder of its own: other tests look for leftovers in the shared one.
        QVERIFY(QDir().mkpath(kok.yol("tmp")));
        kok.ortam("TMPDIR", kok.yol("tmp"));
        const QString yol = vs::sonuc_yolu(QStringLiteral("velon_sifre_"));
        QVERIFY(!yol.isEmpty());
        QVERIFY(!QFileInfo::exists(yol));
        QVERIFY(altyapi::ozel_klasor_mu(QFileInfo(yol).absolutePath()));
        QCOMPARE(altyapi::sonuc_muhurle(yol, icerik), altyapi::SonucYazimi::yazildi);
        const Json j = vs::sonuc_oku(yol);
        QCOMPARE(!j.empty(), dolu);
        QVERIFY(j.is_object());
        QVERIFY(!QFileInfo::exists(yol));
        QVERIFY(!QFileInfo::exists(QFileInfo(yol).absolutePath()));
        QVERIFY(yol.startsWith(kok.yol("tmp")));
    }
};

QTEST_GUILESS_MAIN(TstVelonSifre)
#include "tst_velon_sifre.moc"
