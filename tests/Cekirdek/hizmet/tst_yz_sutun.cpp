// AI column, VAT-cell and statement-role proposals: schemas (with a walk over every schema of
// the AI layer), prompts, filters and the requests against a loopback fake of the Messages API.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/hizmet/maliyet.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Cekirdek/hizmet/yz_okuma.h"
#include "Cekirdek/hizmet/yz_oneri.h"
#include "Cekirdek/hizmet/yz_sutun.h"
#include "destek/gecici_kok.h"
#include "destek/sahte_yz_sunucu.h"
#include "destek/yz_ortami.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <functional>

using namespace cekirdek;
namespace yz = cekirdek::yapay_zeka;
namespace ys = cekirdek::yz_sutun;
using altyapi::Json;

namespace {

const QString ANAHTAR = QStringLiteral("sk-ant-test-anahtar-123");

bool nesne_turu(const Json& s) {
    if (!s.is_object() || !s.contains("type")) return false;
    const Json& t = s["type"];
    if (t.is_string()) return t == "object";
    if (t.is_array())
        for (const Json& x : t)
            if (x == "object") return true;
    return false;
}

// Every object schema lists its fields, forbids extra ones and requires all of them, at
// every level (items, anyOf branches included).
bool sikimi(const Json& s, QString* yer, const QString& yol = QStringLiteral("$")) {
    if (s.is_object()) {
        if (nesne_turu(s) && !s.contains("properties")) {
            *yer = yol + QStringLiteral(": properties");
            return false;
        }
        if (s.contains("properties") && s["properties"].is_object()) {
            if (!s.contains("additionalProperties") || s["additionalProperties"] != false) {
                *yer = yol + QStringLiteral(": additionalProperties");
                return false;
            }
            QStringList ozellik, gerekli;
            for (auto it = s["properties"].begin(); it != s["properties"].end(); ++it) ozellik << altyapi::qs(it.key());
            if (s.contains("required"))
                for (const auto& r : s["required"]) gerekli << altyapi::qs(r.get<std::string>());
            ozellik.sort();
            gerekli.sort();
            if (ozellik != gerekli) {
                *yer = yol + QStringLiteral(": required");
                return false;
            }
            for (auto it = s["properties"].begin(); it != s["properties"].end(); ++it)
                if (!sikimi(*it, yer, yol + QLatin1Char('.') + altyapi::qs(it.key()))) return false;
        }
        for (const char* alt : {"items", "anyOf"})
            if (s.contains(alt) && !sikimi(s[alt], yer, yol + QLatin1Char('.') + QLatin1String(alt))) return false;
    } else if (s.is_array()) {
        for (size_t i = 0; i < s.size(); ++i)
            if (!sikimi(s[i], yer, yol + QStringLiteral("[%1]").arg(i))) return false;
    }
    return true;
}

QStringList kodlar(int n) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << QStringLiteral("191.%1").arg(i, 3, 10, QLatin1Char('0'));
    return l;
}

QString sor(const std::function<void()>& f) {
    try {
        f();
        return {};
    } catch (const yz::YapayZekaHatasi& e) {
        return e.cumle();
    }
}

Json govde(const SahteYzSunucu& s, int i = 0) { return altyapi::json_coz(s.istekler()[i].govde).value(); }
QString istem(const SahteYzSunucu& s, int i = 0) {
    return altyapi::qs(govde(s, i)["messages"][0]["content"][0]["text"].get<std::string>());
}

const QList<QPair<QString, QString>> SECENEKLER{{"191.01", "%20 İNDİRİLECEK KDV"},
                                                {"191.02", "%10 İNDİRİLECEK KDV"},
                                                {"391.01", "%20 HESAPLANAN KDV"},
                                                {"320.01", "SATICI"}};

} // namespace

class TstYzSutun : public QObject {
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

    // Every schema of the AI proposals and readings: no free field at any level.
    void tum_semalar_data() {
        QTest::addColumn<QString>("sema");
        auto ekle = [](const char* ad, const Json& s) { QTest::newRow(ad) << QString::fromStdString(s.dump()); };
        ekle("oneri 14", cekirdek::yz_oneri::_sema(kodlar(14)));
        ekle("oneri 901", cekirdek::yz_oneri::_sema(kodlar(901)));
        ekle("oneri toplu", cekirdek::yz_oneri::_sema(kodlar(3), {"102.01", "102.02"}));
        ekle("inceleme", cekirdek::yz_oneri::_INCELEME_SEMA());
        ekle("z raporu", cekirdek::yz_okuma::_Z_SEMA());
        ekle("belge", cekirdek::yz_okuma::_BELGE_SEMA());
        ekle("kalıp", cekirdek::yz_okuma::_kalip_sema({"K1", "K2"}));
        ekle("fatura 14", ys::_fatura_sema(14));
        ekle("fatura 901", ys::_fatura_sema(901));
        ekle("fatura 0", ys::_fatura_sema(0));
        ekle("kdv 3", ys::_kdv_sema(kodlar(3)));
        ekle("kdv 901", ys::_kdv_sema(kodlar(901)));
        ekle("ekstre 6", ys::_ekstre_sema(6));
    }
    void tum_semalar() {
        QFETCH(QString, sema);
        const Json s = Json::parse(sema.toStdString());
        QVERIFY(nesne_turu(s));
        QString yer;
        QVERIFY2(sikimi(s, &yer), qPrintable(yer));
    }

    // The words that the answer format and the filters depend on stand in the system prompts
    // exactly as sent.
    void sistem_sozcukleri() {
        auto hepsi = [](const QString& metin, const QStringList& sozcukler) {
            for (const QString& s : sozcukler)
                if (!metin.contains(QLatin1Char('"') + s + QLatin1Char('"'))) return s;
            return QString();
        };
        QCOMPARE(hepsi(ys::_KDV_SISTEM(), {"BULAMADIM", "yurtici", "sorumlu", "ithal", "normal", "tevkifat_X_10"}), QString());
        QCOMPARE(hepsi(ys::_EKSTRE_SISTEM(), ys::EKSTRE_ROLLERI), QString());
        QCOMPARE(hepsi(cekirdek::yz_okuma::_KALIP_SISTEM(), {"BILINMIYOR", "orta"}), QString());
        QCOMPARE(hepsi(cekirdek::yz_okuma::_BELGE_SISTEM(), cekirdek::yz_okuma::BELGE_TURLERI), QString());
        QCOMPARE(hepsi(cekirdek::yz_okuma::_Z_SISTEM(), {"gunluk", "aylik", "belirsiz", "yuksek", "orta"}), QString());
        for (const QString& a : ys::_FATURA_ALANLARI) QVERIFY2(ys::_FATURA_SISTEM().contains(a), qPrintable(a));
    }

    // Column locks: an enum of -1 … n-1 in every index field up to 900 columns, free above.
    void fatura_semasi() {
        const Json s = ys::_fatura_sema(14);
        Json beklenen = Json::array();
        for (int i = -1; i < 14; ++i) beklenen.push_back(i);
        QStringList alanlar;
        for (auto it = s["properties"]["sabit"]["properties"].begin(); it != s["properties"]["sabit"]["properties"].end(); ++it) {
            alanlar << altyapi::qs(it.key());
            QCOMPARE(it.value()["enum"], beklenen);
        }
        QCOMPARE(alanlar, ys::_FATURA_ALANLARI);
        QCOMPARE(s["properties"]["dinamik"]["items"]["properties"]["sutun"]["enum"], beklenen);
        QVERIFY(!s["properties"]["baslik_satiri"].contains("enum"));
        const Json b = ys::_fatura_sema(901);
        QVERIFY(!b["properties"]["sabit"]["properties"]["vkn"].contains("enum"));
        QCOMPARE(b["properties"]["sabit"]["properties"]["vkn"]["type"], Json("integer"));
        QCOMPARE(ys::_kdv_sema(kodlar(2))["properties"]["hucreler"]["items"]["properties"]["hesap"]["enum"],
                 Json::array({"191.000", "191.001", "BULAMADIM"}));
        QVERIFY(!ys::_kdv_sema(kodlar(901))["properties"]["hucreler"]["items"]["properties"]["hesap"].contains("enum"));
        const Json e = ys::_ekstre_sema(3)["properties"]["sutunlar"]["items"]["properties"];
        QCOMPARE(e["no"]["enum"], Json::array({"0", "1", "2"}));
        QCOMPARE(e["rol"]["enum"].size(), size_t(11));
        QCOMPARE(e["rol"]["enum"][0], Json(""));
    }

    // Golden prompts of the three builders.
    void istemler() {
        const QString uzun(50, QLatin1Char('A'));
        QCOMPARE(ys::_fatura_istemi({{"RAPOR", "", ""}, {"Unvan", "VKN", uzun}}, 1),
                 QStringLiteral("EXCEL DOSYASININ İLK SATIRLARI (satır indisi: hücreler):\n"
                                "\n"
                                "0: [0] RAPOR | [1]  | [2] \n"
                                "1: [0] Unvan | [1] VKN | [2] ") + uzun.left(40) +
                     QStringLiteral("\n\n(Programın başlık tahmini: 1. satır — katılmıyorsan kendi kararını yaz.)\n"
                                    "\n"
                                    "Başlık satırını ve sütun eşlemesini JSON olarak döndür."));
        QVERIFY(!ys::_fatura_istemi({{"a", "b"}}, -1).contains(QStringLiteral("tahmini")));

        const auto hucreler = ys::kdv_istekleri_duzelt({{20, "yurtici", "Yurt içi", "alis"},
                                                        {QStringLiteral("0.5"), " normal ", "", "satis"},
                                                        {QStringLiteral("abc"), "ithal", "", "alis"}});
        QCOMPARE(hucreler.size(), 2);
        QCOMPARE(ys::_kdv_istemi("FIRMA_A", hucreler, ys::kdv_adaylari(SECENEKLER)),
                 QStringLiteral("FİRMA: FIRMA_A\n"
                                "\n"
                                "HESAP PLANI — 391 ve 191 altındaki yaprak hesaplar (kod → ad):\n"
                                "191.01 → %20 İNDİRİLECEK KDV\n"
                                "191.02 → %10 İNDİRİLECEK KDV\n"
                                "391.01 → %20 HESAPLANAN KDV\n"
                                "\n"
                                "DOLDURULACAK HÜCRELER (oran · tür · yön):\n"
                                "%20 · yurtici · ALIŞ   (Yurt içi)\n"
                                "%0.5 · normal · SATIŞ\n"
                                "\n"
                                "Her hücre için hesabı JSON olarak döndür ('oran' ve 'tur' alanlarını YUKARIDAKİ gibi "
                                "aynen yaz)."));

        QCOMPARE(ys::_ekstre_istemi({"Tarih", "", "  ", "Açıklama"}),
                 QStringLiteral("SÜTUN BAŞLIKLARI:\n0. Tarih\n1. (boş)\n2. (boş)\n3. Açıklama"));
    }

    void kdv_suz_data() {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<QString>("beklenen");  // "oran/tur=hesap" joined by ";"
        QTest::newRow("geçerli") << R"([{"oran":20,"tur":"yurtici","hesap":"191.01","gerekce":" g "}])" << "20/yurtici=191.01";
        QTest::newRow("20.0 aynı hücre") << R"([{"oran":20.0,"tur":" yurtici ","hesap":"191.01"}])" << "20/yurtici=191.01";
        QTest::newRow("metin oran") << R"([{"oran":"10","tur":"yurtici","hesap":"191.02"}])" << "10/yurtici=191.02";
        QTest::newRow("sorulmayan hücre") << R"([{"oran":1,"tur":"yurtici","hesap":"191.02"}])" << "";
        QTest::newRow("tür karışmaz") << R"([{"oran":20,"tur":"sorumlu","hesap":"191.01"}])" << "";
        QTest::newRow("bulamadım") << R"([{"oran":20,"tur":"yurtici","hesap":"BULAMADIM"}])" << "";
        QTest::newRow("aday olmayan") << R"([{"oran":20,"tur":"yurtici","hesap":"320.01"}])" << "";
        QTest::newRow("oransız") << R"([{"tur":"yurtici","hesap":"191.01"},{"oran":"abc","tur":"yurtici","hesap":"191.01"}])" << "";
        QTest::newRow("bir hesap bir hücre") << R"([{"oran":20,"tur":"yurtici","hesap":"191.01"},{"oran":10,"tur":"yurtici","hesap":"191.01"}])"
                                             << "20/yurtici=191.01";
        QTest::newRow("dolu hücre yeniden dolmaz") << R"([{"oran":20,"tur":"yurtici","hesap":"191.01"},{"oran":20,"tur":"yurtici","hesap":"191.02"},{"oran":10,"tur":"yurtici","hesap":"191.02"}])"
                                                   << "10/yurtici=191.02;20/yurtici=191.01";
        QTest::newRow("geçersizden sonra geçerli") << R"({"hucreler":["x",{"oran":10,"tur":"yurtici","hesap":"391.99"},{"oran":10,"tur":"yurtici","hesap":"191.02"}]})"
                                                   << "10/yurtici=191.02";
    }
    void kdv_suz() {
        QFETCH(QString, cevap);
        QFETCH(QString, beklenen);
        const auto s = ys::fatura_kdv_suz(Json::parse(cevap.toStdString()), {"191.01", "191.02", "391.01"},
                                          {{20, "yurtici"}, {10, "yurtici"}});
        QStringList l;
        for (auto it = s.cbegin(); it != s.cend(); ++it)
            l << QStringLiteral("%1/%2=%3").arg(it.key().first).arg(it.key().second, it->hesap);
        QCOMPARE(l.join(';'), beklenen);
        if (beklenen == "20/yurtici=191.01" && cevap.contains("gerekce")) QCOMPARE(s.first().gerekce, QStringLiteral("g"));
    }

    void rol_suz_data() {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<int>("sutun");
        QTest::addColumn<QString>("beklenen");  // roles joined by ","
        QTest::newRow("tutar borç alacağı siler")
            << R"({"sutunlar":[{"no":"0","rol":"tarih"},{"no":"1","rol":"aciklama"},{"no":"2","rol":"tutar"},{"no":"3","rol":"borc"},{"no":"4","rol":"alacak"},{"no":"5","rol":"bakiye"}]})"
            << 6 << "tarih,aciklama,tutar,,,bakiye";
        QTest::newRow("tarih soldakinde kalır") << R"([{"no":"3","rol":"tarih"},{"no":"1","rol":"tarih"}])" << 4 << ",tarih,,";
        QTest::newRow("sütun dışı yok sayılır") << R"([{"no":"9","rol":"bakiye"},{"no":"-1","rol":"tarih"},{"no":2,"rol":"bakiye"}])" << 6 << ",,bakiye,,,";
        QTest::newRow("sonraki öğe değiştirir") << R"([{"no":"0","rol":"valor"},{"no":"0","rol":"tarih"},{"no":"1","rol":"ek"},{"no":"1","rol":""}])" << 2 << "tarih,";
        QTest::newRow("bilinmeyen rol ve numarasız") << R"([{"no":"0","rol":"tutar2"},{"rol":"tarih"},{"no":"x","rol":"tarih"},{"no":"1","rol":5},"z"])" << 2 << ",";
        QTest::newRow("borç alacak tutarsız kalır") << R"([{"no":"0","rol":"borc"},{"no":"1","rol":"alacak"},{"no":"2","rol":"yon"},{"no":"3","rol":"tip"}])" << 4 << "borc,alacak,yon,tip";
        QTest::newRow("sütunsuz") << R"([{"no":"0","rol":"tarih"}])" << 0 << "";
    }
    void rol_suz() {
        QFETCH(QString, cevap);
        QFETCH(int, sutun);
        QFETCH(QString, beklenen);
        const QStringList r = ys::ekstre_rol_suz(Json::parse(cevap.toStdString()), sutun);
        QCOMPARE(r.size(), qsizetype(sutun));
        QCOMPARE(r.join(','), beklenen);
    }

    // Input errors come before the key check and send nothing; nothing to ask sends nothing.
    void istek_yok() {
        yz::anahtar_sil();
        QCOMPARE(sor([] { ys::fatura_sutun_esle({}, 5); }), QStringLiteral("Dosyadan okunacak satır yok."));
        QCOMPARE(sor([] { ys::ekstre_rol_oner({}); }), QStringLiteral("Başlık satırında sütun yok."));
        yz::anahtar_kaydet(ANAHTAR);
        QVERIFY(ys::fatura_kdv_oner("F", {{QStringLiteral("abc"), "yurtici", "", "alis"}}, SECENEKLER).isEmpty());
        QVERIFY(ys::fatura_kdv_oner("F", {}, SECENEKLER).isEmpty());
        QVERIFY(ys::fatura_kdv_oner("F", {{20, "yurtici", "", "alis"}}, {{"320.01", "X"}, {"193.01", "Y"}}).size() == 0);
        QCOMPARE(o_->sunucu.istek_sayisi(), 0);
        QVERIFY(!QFile::exists(yz_kayit::DOSYA()));
    }

    // The invoice-list request returns the parsed answer as it came, books the rows sent and
    // gives its own sentences.
    void fatura_sutun() {
        const QJsonObject cevap{{"baslik_satiri", 1},
                                {"sabit", QJsonObject{{"unvan", 0}, {"vkn", 1}, {"fatura_tipi", -1}, {"tarih", 7}, {"fatura_no", 2}}},
                                {"dinamik", QJsonArray{}},
                                {"notu", "Başlık ikinci satırda."}};
        o_->sunucu.ekle(SahteYzSunucu::json_mesaj(cevap));
        Json j;
        QCOMPARE(sor([&] { j = ys::fatura_sutun_esle({{"RAPOR"}, {"Unvan", "VKN", "No"}, {"A", "1", "2"}}, 3, 1, "FIRMA_A"); }),
                 QString());
        QCOMPARE(j, Json::parse(QJsonDocument(cevap).toJson().toStdString()));  // not validated here
        const Json g = govde(o_->sunucu);
        QCOMPARE(g["output_config"]["format"]["schema"], ys::_fatura_sema(3));
        QCOMPARE(g["max_tokens"], Json(8192));
        QVERIFY(istem(o_->sunucu).contains(QStringLiteral("(Programın başlık tahmini: 1. satır")));
        const auto k = yz_kayit::kayitlar();
        QCOMPARE(k[0].islev, QStringLiteral("fatura_sutun"));
        QCOMPARE(k[0].firma, QStringLiteral("FIRMA_A"));
        QCOMPARE(k[0].adet, qint64(3));
        o_->sunucu.ekle(SahteYzSunucu::mesaj("", "refusal"));
        QCOMPARE(sor([&] { ys::fatura_sutun_esle({{"a"}}, 1); }),
                 QStringLiteral("Model bu listeyi okumayı reddetti — sütunları önizleme penceresinden elle eşleyin."));
        o_->sunucu.ekle(SahteYzSunucu::mesaj("{\"baslik_satiri\":", "max_tokens"));
        QCOMPARE(sor([&] { ys::fatura_sutun_esle({{"a"}}, 1); }),
                 QStringLiteral("Model beklenen biçimde cevap vermedi — sütun eşlemesi alınamadı."));
    }

    // VAT cells: only 191/391 leaves are offered; the answer passes the filter.
    void kdv_oner() {
        o_->sunucu.ekle(SahteYzSunucu::json_mesaj(QJsonObject{
            {"hucreler", QJsonArray{QJsonObject{{"oran", 20}, {"tur", "yurtici"}, {"hesap", "191.01"}, {"gerekce", "Oran ve tür adda."}},
                                    QJsonObject{{"oran", 10}, {"tur", "yurtici"}, {"hesap", "191.01"}, {"gerekce", ""}},
                                    QJsonObject{{"oran", 1}, {"tur", "yurtici"}, {"hesap", "191.02"}, {"gerekce", ""}}}}}));
        ys::KdvOnerileri s;
        QCOMPARE(sor([&] {
                     s = ys::fatura_kdv_oner("FIRMA_A", {{20, "yurtici", "", "alis"}, {10.0, "yurtici", "", "alis"},
                                                         {QStringLiteral("abc"), "ithal", "", "alis"}}, SECENEKLER);
                 }),
                 QString());
        QCOMPARE(s.size(), 1);
        QCOMPARE(s.value({20, "yurtici"}), (ys::KdvOnerisi{"191.01", "Oran ve tür adda."}));
        const Json sema = govde(o_->sunucu)["output_config"]["format"]["schema"];
        QCOMPARE(sema, ys::_kdv_sema({"191.01", "191.02", "391.01"}));
        QVERIFY(!istem(o_->sunucu).contains(QStringLiteral("320.01")));
        QCOMPARE(yz_kayit::kayitlar()[0].islev, QStringLiteral("fatura_kdv"));
        QCOMPARE(yz_kayit::kayitlar()[0].adet, qint64(2));
        o_->sunucu.ekle(SahteYzSunucu::mesaj("", "refusal"));
        QCOMPARE(sor([&] { ys::fatura_kdv_oner("F", {{20, "yurtici", "", "alis"}}, SECENEKLER); }),
                 QStringLiteral("Model bu isteği yanıtlamayı reddetti — hesapları elle seçebilirsiniz."));
        o_->sunucu.ekle(SahteYzSunucu::mesaj("x"));
        QCOMPARE(sor([&] { ys::fatura_kdv_oner("F", {{20, "yurtici", "", "alis"}}, SECENEKLER); }),
                 QStringLiteral("Model beklenen biçimde cevap vermedi — öneri alınamadı."));
    }

    // Statement roles: only the headers leave the computer, without a company; the answer
    // passes the role filter.
    void ekstre_rolleri() {
        const QStringList basliklar{"Tarih", "Açıklama", "Tutar", "Borç", "Alacak", "Bakiye"};
        o_->sunucu.ekle(SahteYzSunucu::json_mesaj(QJsonObject{
            {"sutunlar", QJsonArray{QJsonObject{{"no", "0"}, {"rol", "tarih"}}, QJsonObject{{"no", "1"}, {"rol", "aciklama"}},
                                    QJsonObject{{"no", "2"}, {"rol", "tutar"}}, QJsonObject{{"no", "3"}, {"rol", "borc"}},
                                    QJsonObject{{"no", "4"}, {"rol", "alacak"}}, QJsonObject{{"no", "5"}, {"rol", "bakiye"}},
                                    QJsonObject{{"no", "9"}, {"rol", "tarih"}}}}}));
        QStringList r;
        QCOMPARE(sor([&] { r = ys::ekstre_rol_oner(basliklar); }), QString());
        QCOMPARE(r, (QStringList{"tarih", "aciklama", "tutar", "", "", "bakiye"}));
        QCOMPARE(istem(o_->sunucu),
                 QStringLiteral("SÜTUN BAŞLIKLARI:\n0. Tarih\n1. Açıklama\n2. Tutar\n3. Borç\n4. Alacak\n5. Bakiye"));
        QCOMPARE(govde(o_->sunucu)["output_config"]["format"]["schema"], ys::_ekstre_sema(6));
        const auto k = yz_kayit::kayitlar();
        QCOMPARE(k[0].islev, QStringLiteral("ekstre_duzeni"));
        QCOMPARE(k[0].firma, QString());
        QCOMPARE(k[0].adet, qint64(6));
        o_->sunucu.ekle(SahteYzSunucu::mesaj("", "refusal"));
        QCOMPARE(sor([&] { ys::ekstre_rol_oner({"Tarih"}); }),
                 QStringLiteral("Model bu başlıkları yorumlamayı reddetti — sütunları elle eşleyin."));
        o_->sunucu.ekle(SahteYzSunucu::mesaj("[]"));
        QCOMPARE(sor([&] { ys::ekstre_rol_oner({"Tarih"}); }), QStringLiteral("Model beklenen biçimde cevap vermedi."));
        // Proposals write nothing under the data root.
        QDirIterator veri(o_->kok.veri_koku(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QVERIFY(!veri.hasNext());
    }
};

QTEST_GUILESS_MAIN(TstYzSutun)
#include "tst_yz_sutun.moc"
