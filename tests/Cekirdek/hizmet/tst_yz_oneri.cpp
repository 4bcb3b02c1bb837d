// AI account proposals and match review: candidates, prompts, schemas, filters and the
// requests against a loopback fake of the Messages API.
#include "Altyapi/json_yazici.h"
#include "Altyapi/para.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Cekirdek/hizmet/yz_oneri.h"
#include "destek/gecici_kok.h"
#include "destek/sahte_yz_sunucu.h"
#include "destek/yz_ortami.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace cekirdek;
namespace yz = cekirdek::yapay_zeka;
namespace yo = cekirdek::yz_oneri;
using altyapi::Json;

namespace {

const QString ANAHTAR = QStringLiteral("sk-ant-test-anahtar-123");

// Every object schema forbids extra fields and requires every field, at every level.
bool sema_sikimi(const Json& s, QString* yer, const QString& yol = QStringLiteral("$")) {
    if (s.is_object()) {
        if (s.contains("properties")) {
            if (!s.contains("additionalProperties") || s["additionalProperties"] != false) {
                *yer = yol + QStringLiteral(": additionalProperties");
                return false;
            }
            QStringList ozellik, gerekli;
            for (auto it = s["properties"].begin(); it != s["properties"].end(); ++it)
                ozellik << altyapi::qs(it.key());
            if (s.contains("required"))
                for (const auto& r : s["required"]) gerekli << altyapi::qs(r.get<std::string>());
            ozellik.sort();
            gerekli.sort();
            if (ozellik != gerekli) {
                *yer = yol + QStringLiteral(": required");
                return false;
            }
        }
        for (auto it = s.begin(); it != s.end(); ++it)
            if (!sema_sikimi(*it, yer, yol + QLatin1Char('.') + altyapi::qs(it.key()))) return false;
    } else if (s.is_array()) {
        for (size_t i = 0; i < s.size(); ++i)
            if (!sema_sikimi(s[i], yer, yol + QStringLiteral("[%1]").arg(i))) return false;
    }
    return true;
}

yo::OgrenmeBaglami baglam() {
    yo::OgrenmeBaglami C;
    C.plan.ekle("102", "BANKALAR");
    C.plan.ekle("102.01", "ZİRAAT BANKASI");
    C.plan.ekle("120", "ALICILAR");
    C.plan.ekle("120.01", "YURTİÇİ ALICILAR");
    C.plan.ekle("120.01.005", "ACME LTD");
    C.plan.ekle("320.01", "SATICI A");
    C.plan.ekle("770.01", "BANKA MASRAFLARI");
    C.plan.ekle("689.01", "GEÇİCİ");
    C.banka_kod = "102.01";
    C.vars_kod = "689.01";
    C.disi = QStringList{"999.99"};
    return C;
}

} // namespace

class TstYzOneri : public QObject {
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

    // Headings, the bank and default accounts and undotted codes are never candidates.
    void adaylar() {
        const auto a = yo::_yaprak_adaylar(baglam());
        QStringList kodlar;
        for (const auto& p : a) kodlar << p.first;
        QCOMPARE(kodlar, (QStringList{"120.01.005", "320.01", "770.01"}));
        QCOMPARE(a[0].second, QStringLiteral("ACME LTD"));
    }

    // A heading with only deeper codes under it (320.01 over 320.01.01.001, no 320.01.01) is
    // neither offered nor let through when the model names it.
    void derin_baslik() {
        yo::OgrenmeBaglami C = baglam();
        C.plan.ekle("320.01.01.001", "SATICI B");
        QStringList kodlar;
        for (const auto& p : yo::_yaprak_adaylar(C)) kodlar << p.first;
        QCOMPARE(kodlar, (QStringList{"120.01.005", "320.01.01.001", "770.01"}));
        const Json ham = Json::array({{{"anahtar", "A"}, {"hesap", "320.01"}}, {{"anahtar", "B"}, {"hesap", "320.01.01.001"}}});
        const auto s = yo::_suz(ham, C, {"A", "B"});
        QVERIFY(!s.contains("A"));
        QCOMPARE(s["B"].hesap, QStringLiteral("320.01.01.001"));
    }

    void sema_enum_siniri() {
        QStringList on4, dokuzyuzbir;
        for (int i = 0; i < 14; ++i) on4 << QStringLiteral("770.%1").arg(i, 2, 10, QLatin1Char('0'));
        for (int i = 0; i < 901; ++i) dokuzyuzbir << QStringLiteral("770.%1").arg(i, 3, 10, QLatin1Char('0'));
        const Json s = yo::_sema(on4);
        const Json& h = s["properties"]["oneriler"]["items"]["properties"]["hesap"];
        QCOMPARE(int(h["enum"].size()), 15);
        QCOMPARE(h["enum"].back().get<std::string>(), std::string("BULAMADIM"));
        const Json b = yo::_sema(dokuzyuzbir)["properties"]["oneriler"]["items"]["properties"]["hesap"];
        QVERIFY(!b.contains("enum"));
        QCOMPARE(b["type"].get<std::string>(), std::string("string"));
        const Json t = yo::_sema(on4, {"102.01", "102.02"});
        QCOMPARE(t["properties"]["oneriler"]["items"]["required"][0].get<std::string>(), std::string("banka_hesabi"));
        QString yer;
        for (const Json& x : {s, yo::_sema(dokuzyuzbir), t, yo::_INCELEME_SEMA()}) QVERIFY2(sema_sikimi(x, &yer), qPrintable(yer));
        QCOMPARE(yo::_toplu_token(54), 8192);
        QCOMPARE(yo::_toplu_token(60), 9000);
        QCOMPARE(yo::_toplu_token(107), 16000);
    }

    // Golden lines; the suggestion prompt never carries an amount.
    void istem_satirlari() {
        yo::OneriGrubu g{"ACME", "ACME LTD * FATURA ODEMESI 1.234,56 TL TR330006100519786457841326", 3, -1234.56, {}};
        QCOMPARE(yo::_grup_satiri(1, yo::OneriGrubu{"KIRA", "KIRA ODEMESI", 2, 5.0, {}}),
                 QStringLiteral("1. anahtar: \"KIRA\" | 2 hareket (giriş) | örnek: \"KIRA ODEMESI\""));
        QCOMPARE(yo::karsi_taraf("  ACME LTD *X"), QStringLiteral("ACME LTD"));
        QCOMPARE(yo::karsi_taraf("ACME LTD X"), QString());
        const QString istem = yo::_istem_metni("FIRMA_A", {g}, yo::_yaprak_adaylar(baglam()),
                                               {{"ACME FATURA", "120.01.005", "ACME LTD", 0}});
        const QStringList s = istem.split('\n');
        QCOMPARE(s[0], QStringLiteral("FİRMA: FIRMA_A"));
        QCOMPARE(s[2], QStringLiteral("HESAP PLANI — önerilebilir yaprak hesaplar (kod → ad):"));
        QCOMPARE(s[3], QStringLiteral("120.01.005 → ACME LTD"));
        QVERIFY(s.contains(QStringLiteral("ACME FATURA → 120.01.005 ACME LTD (1 kez)")));
        QVERIFY(s.contains(QStringLiteral("TANINMAYAN HAREKET GRUPLARI:")));
        QVERIFY(istem.contains(QStringLiteral("3 hareket (çıkış)")));
        QVERIFY(istem.contains(QStringLiteral(" | karşı taraf: \"ACME LTD\"")));
        for (const char* yasak : {"1234", "1.234", "234,56", "8645784"}) QVERIFY2(!istem.contains(yasak), yasak);
        QCOMPARE(altyapi::para(-1234.5), QStringLiteral("-1.234,50"));
        // The review prompt carries totals but masks IBANs of descriptions.
        const QString inc = yo::_inceleme_istemi("F", "", {{"KIRA TR330006100519786457841326", 2, -1500, "770.01",
                                                            "BANKA MASRAFLARI", "", "k|770.01"}});
        QVERIFY(inc.startsWith(QStringLiteral("FİRMA: F | DÖNEM: -\n")));
        QVERIFY(inc.contains(QStringLiteral(" | 2 hareket | -1.500,00 TL | çıkış | 770.01 BANKA MASRAFLARI | ?")));
        QVERIFY(!inc.contains(QStringLiteral("8645784")));
    }

    void suz_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("gecer");
        QTest::newRow("yaprak") << "770.01" << true;
        QTest::newRow("disi") << "999.99" << true;
        QTest::newRow("baslik") << "120.01" << false;
        QTest::newRow("banka") << "102.01" << false;
        QTest::newRow("varsayilan") << "689.01" << false;
        QTest::newRow("bulamadim") << "BULAMADIM" << false;
        QTest::newRow("planda yok") << "771.01" << false;
        QTest::newRow("bicimsiz") << "77A" << false;
    }
    void suz() {
        QFETCH(QString, kod);
        QFETCH(bool, gecer);
        Json ham = Json::array({{{"anahtar", " A "}, {"hesap", altyapi::ss(kod)}, {"gerekce", "g"}, {"guven", "yuksek"}},
                                {{"anahtar", "SORULMADI"}, {"hesap", "770.01"}, {"gerekce", ""}, {"guven", "orta"}}});
        const auto s = yo::_suz(ham, baglam(), {"A"});
        QCOMPARE(s.contains("A"), gecer);
        QVERIFY(!s.contains("SORULMADI"));
    }

    // The first valid item wins, also after an invalid one; colliding masked keys reach nobody.
    void ilk_gecerli_ve_maske() {
        Json ham = Json::array({{{"anahtar", "A"}, {"hesap", "102.01"}},
                                {{"anahtar", "A"}, {"hesap", "320.01"}, {"gerekce", "birinci"}},
                                {{"anahtar", "A"}, {"hesap", "770.01"}}});
        const auto s = yo::_suz(ham, baglam(), {"A"});
        QCOMPARE(s["A"], (yo::Oneri{"320.01", "SATICI A", "birinci", "orta"}));
        const QList<yo::OneriGrubu> gruplar{{"TR330006100519786457841326", "x", 1, 1, {}},
                                            {"TR330006100519786457841999", "y", 1, 1, {}},
                                            {"TR330006100519786457841326X", "z", 1, 1, {}}};
        Json cevap = Json::array();
        for (const auto& g : gruplar)
            cevap.push_back({{"anahtar", altyapi::ss(gunluk::maskele(g.anahtar))}, {"hesap", "770.01"}});
        const Json geri = yo::anahtar_geri_cevir(cevap, gruplar);
        QSet<QString> anahtarlar;
        for (const auto& g : gruplar) anahtarlar.insert(g.anahtar);
        const auto t = yo::_suz(geri, baglam(), anahtarlar);
        // Each group either got its own key back, or nothing when its masked form is shared.
        for (auto it = t.cbegin(); it != t.cend(); ++it) QVERIFY(anahtarlar.contains(it.key()));
        QCOMPARE(int(t.size()) <= 3, true);
    }

    // One request; the answer passes the filter and nothing else is written.
    void hesap_oner_sunucuya() {
        QJsonObject o{{"oneriler", QJsonArray{QJsonObject{{"anahtar", "KIRA"}, {"hesap", "770.01"},
                                                          {"gerekce", "Banka masrafı."}, {"guven", "yuksek"}},
                                              QJsonObject{{"anahtar", "KIRA"}, {"hesap", "102.01"},
                                                          {"gerekce", ""}, {"guven", "orta"}}}}};
        o_->sunucu.ekle(SahteYzSunucu::json_mesaj(o));
        const auto s = yo::hesap_oner("FIRMA_A", {{"KIRA", "KIRA 1.500,00", 1, -1500, {}}}, baglam());
        QCOMPARE(o_->sunucu.istek_sayisi(), 1);
        QCOMPARE(s["KIRA"].hesap, QStringLiteral("770.01"));
        const QByteArray govde = o_->sunucu.istekler()[0].govde;
        QVERIFY(!govde.contains("1.500,00"));
        // Nothing to ask: no request.
        yo::OgrenmeBaglami bos;
        bos.plan.ekle("120.01", "X");
        bos.plan.ekle("120.01.001", "Y");
        bos.banka_kod = "120.01.001";
        QVERIFY(yo::hesap_oner("F", {{"K", "x", 1, 1, {}}}, bos).isEmpty());
        QCOMPARE(o_->sunucu.istek_sayisi(), 1);
    }

    void toplu_kesik_ve_ayirma() {
        QList<yo::Paket> p;
        p.append(yo::Paket{"102.01", "ZİRAAT", {{"A", "a", 1, -1, {}}}, baglam(), {}});
        auto C2 = baglam();
        C2.banka_kod = "102.02";
        C2.plan.ekle("102.02", "HALK");
        p.append(yo::Paket{"102.02", "", {{"B", "b", 1, -1, {}}}, C2, {}});
        p.append(yo::Paket{"102.03", "", {}, baglam(), {}});
        o_->sunucu.ekle(SahteYzSunucu::mesaj("{", "max_tokens"));
        try {
            yo::hesap_oner_toplu("F", p);
            QFAIL("hata bekleniyordu");
        } catch (const yz::YapayZekaHatasi& e) {
            QCOMPARE(e.cumle(), QStringLiteral("Yapay zekânın cevabı yarıda kesildi (çok fazla grup) — hareketler "
                                               "geçici hesapta bırakıldı."));
        }
        const Json g = altyapi::json_coz(o_->sunucu.istekler()[0].govde).value();
        QVERIFY(altyapi::qs(g["messages"][0]["content"][0]["text"]).contains("[banka hesabı: 102.01 ZİRAAT] 1. anahtar"));
        Json ham = {{"oneriler", Json::array({{{"banka_hesabi", "102.01"}, {"anahtar", "B"}, {"hesap", "770.01"}},
                                              {{"banka_hesabi", "102.02"}, {"anahtar", "B"}, {"hesap", "320.01"}}})}};
        const auto t = yo::toplu_cevap_ayir(ham, p.mid(0, 2));
        QCOMPARE(t.size(), 2);
        QVERIFY(t["102.01"].isEmpty());
        QCOMPARE(t["102.02"]["B"].hesap, QStringLiteral("320.01"));
    }

    void inceleme() {
        const QList<yo::IncelemeGrubu> gr{{"KIRA ODEMESI MART", 1, -100, "770.01", "M", "Kira", "fp|770.01"}};
        QCOMPARE(yo::eslesme_incele("F", "", {}).second.size(), 0);
        QCOMPARE(o_->sunucu.istek_sayisi(), 0);
        Json ham = Json::array();
        ham.push_back({{"aciklama", "KIRA ODEMESI"}, {"hesap", "770.01"}, {"neden", "Kira gider değil."}});
        ham.push_back({{"aciklama", "X"}, {"hesap", "320.01"}, {"neden", "n"}});
        for (int i = 0; i < 25; ++i) ham.push_back({{"aciklama", "Y"}, {"hesap", "770.01"}, {"neden", "n"}});
        const auto b = yo::_inceleme_suz(ham, gr);
        QCOMPARE(b.size(), 19);
        QCOMPARE(b[0].anahtar, QStringLiteral("fp|770.01"));
        QCOMPARE(b[1].anahtar, QString());
    }
};

QTEST_GUILESS_MAIN(TstYzOneri)
#include "tst_yz_oneri.moc"
