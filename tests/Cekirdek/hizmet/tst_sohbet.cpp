// The chat engine against the loopback fake of the Messages API: a plain answer and what its
// request carries, the four tools on the sample company, the turn limit, failures that leave
// the history as it was (and what they cost), the pruning of long histories.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/firma/firma_sohbet.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/maliyet.h"
#include "Cekirdek/hizmet/sohbet.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "destek/json_esit.h"
#include "destek/yz_ortami.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTest>

Q_DECLARE_METATYPE(SahteYzSunucu::Yanit)

using namespace cekirdek;
namespace yz = cekirdek::yapay_zeka;
using altyapi::Json;
using sohbet::Sohbet;

namespace {

const QString ANAHTAR = QStringLiteral("sk-ant-test-anahtar-123");
// (10 × 4 + 5 × 20) / 1e6 dollars: one turn of the fake's default counts.
constexpr double TUR_USD = 0.00014;

Json govde(const SahteYzSunucu::Istek& i) { return *altyapi::json_coz(i.govde); }

bool yaz(const QString& yol, const QByteArray& veri) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    return f.open(QIODevice::WriteOnly) && f.write(veri) == veri.size();
}

Json mesaj(const char* rol, const Json& icerik) { return Json{{"role", rol}, {"content", icerik}}; }
Json soru(const QString& metin) { return mesaj("user", Json::array({yz::metin_blogu(metin)})); }
Json arac_sonucu() {
    return mesaj("user", Json::parse(R"([{"type":"tool_result","tool_use_id":"t","content":"x"}])"));
}
Json yanit() { return mesaj("assistant", Json::array({yz::metin_blogu(QStringLiteral("c"))})); }

} // namespace

class TstSohbet : public QObject {
    Q_OBJECT

    std::unique_ptr<YzOrtami> o_;

    QString firma_dizini() const { return o_->kok.firmalar_dizini() + QStringLiteral("/DEMO"); }

private Q_SLOTS:
    void initTestCase() { firma::sohbet_okuyucularini_kur(); }
    void init() {
        o_ = std::make_unique<YzOrtami>();
        QVERIFY(o_->baslat());
        ayarlar::uygula();
        yz::anahtar_kaydet(ANAHTAR);
    }
    void cleanup() { o_.reset(); }

    // One turn without tools: one request, no tool call, the answer is the streamed text; the
    // request carries the model, the cached system block, the four tools, the images first,
    // the context in <baglam> and the question last. Its cost reaches the month, the send log
    // and the running total.
    void tek_tur() {
        const QString gorsel = o_->kok.yol(QStringLiteral("ekran.png"));
        QVERIFY(yaz(gorsel, QByteArray("\x89PNG\r\n\x1a\n", 8)));
        o_->sunucu.ekle(SahteYzSunucu::akis_metni({QStringLiteral("**Merhaba**"), QStringLiteral(", nasıl "),
                                                   QStringLiteral("yardımcı olayım?")}));
        Sohbet s;
        s.toplam_maliyet = 0.5;
        QStringList akan;
        const Json baglam = Json{{"acik_ekran", "firma_sayfasi"}, {"aktif_firma", "ŞEKER"}};
        const sohbet::Cevap c = s.sor(QStringLiteral("Selam"), {gorsel}, baglam, [&](const QString& p) { akan << p; });

        QCOMPARE(o_->sunucu.istek_sayisi(), 1);
        QCOMPARE(c.arac_sayisi, 0);
        QCOMPARE(c.metin, akan.join(QString()));
        QCOMPARE(c.metin, QStringLiteral("**Merhaba**, nasıl yardımcı olayım?"));
        QVERIFY(qAbs(c.maliyet - TUR_USD) < 1e-12);
        QVERIFY(qAbs(c.toplam_maliyet - (0.5 + TUR_USD)) < 1e-12);
        QVERIFY(qAbs(s.toplam_maliyet - c.toplam_maliyet) < 1e-12);
        QCOMPARE(c.maliyet_metni(), QStringLiteral("≈ $0.0001 (toplam $0.5001)"));
        QVERIFY(qAbs(maliyet::harcama() - TUR_USD) < 1e-12);
        const auto kayitlar = yz_kayit::kayitlar();
        QCOMPARE(kayitlar.size(), size_t(1));
        QCOMPARE(kayitlar[0].islev, QStringLiteral("sohbet"));
        QCOMPARE(kayitlar[0].firma, QString());
        QCOMPARE(kayitlar[0].adet, qint64(0));

        const Json g = govde(o_->sunucu.istekler().at(0));
        JSON_ESIT(g["model"], Json(altyapi::ss(yz::MODEL)));
        JSON_ESIT(g["max_tokens"], Json(8192));
        JSON_ESIT(g["stream"], Json(true));
        QCOMPARE(g["system"].size(), size_t(1));
        JSON_ESIT(g["system"][0]["cache_control"], (Json{{"type", "ephemeral"}}));
        QCOMPARE(altyapi::qs(g["system"][0]["text"].get<std::string>()), sohbet::_SISTEM);
        QStringList araclar;
        for (const Json& a : g["tools"]) {
            araclar << altyapi::qs(a["name"].get<std::string>());
            JSON_ESIT(a["input_schema"]["type"], Json("object"));
            JSON_ESIT(a["input_schema"]["additionalProperties"], Json(false));
        }
        QCOMPARE(araclar, (QStringList{QStringLiteral("firmalari_listele"), QStringLiteral("firma_durumu"),
                                       QStringLiteral("rapor_oku"), QStringLiteral("gorev_olustur")}));
        QCOMPARE(g["messages"].size(), size_t(1));
        const Json& icerik = g["messages"][0]["content"];
        QCOMPARE(icerik.size(), size_t(3));
        JSON_ESIT(icerik[0]["type"], Json("image"));
        JSON_ESIT(icerik[0]["source"]["media_type"], Json("image/png"));
        JSON_ESIT(icerik[1], yz::metin_blogu(QStringLiteral(
                                 "<baglam>{\"acik_ekran\":\"firma_sayfasi\",\"aktif_firma\":\"ŞEKER\"}</baglam>")));
        JSON_ESIT(icerik[2], yz::metin_blogu(QStringLiteral("Selam")));

        // The history: the question and the answer as received.
        QCOMPARE(s.gecmis.size(), size_t(2));
        JSON_ESIT(s.gecmis[1]["role"], Json("assistant"));
        JSON_ESIT(s.gecmis[1]["content"][0]["text"], Json("**Merhaba**, nasıl yardımcı olayım?"));
        // "Yeni Sohbet" empties the history and keeps the total.
        s.sifirla();
        QVERIFY(s.gecmis.empty());
        QVERIFY(qAbs(s.toplam_maliyet - c.toplam_maliyet) < 1e-12);
    }

    // The tools on the sample company and on names and kinds from outside.
    void araclar_data() {
        QTest::addColumn<QString>("arac");
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("baslangic");  // the result begins with this
        QTest::addColumn<QString>("icerir");     // and holds this
        QTest::newRow("liste") << "firmalari_listele" << "{}" << "[\n {\n  \"ad\": \"DEMO\"" << "\"banka_hesabi_sayisi\": 1";
        QTest::newRow("durum, katlanmış ad") << "firma_durumu" << R"({"firma":"demo"})" << "{\n \"ad\": \"DEMO\""
                                             << "\"kod\": \"102.01.001\"";
        QTest::newRow("durum, bilinmeyen ad") << "firma_durumu" << R"({"firma":"YOK'TUR"})"
                                              << "HATA: firma yok: \"YOK'TUR\". Mevcut firmalar: DEMO" << "";
        QTest::newRow("durum, firma alanı yok") << "firma_durumu" << "{}" << "HATA: firma yok: ''. Mevcut firmalar: DEMO"
                                                << "";
        QTest::newRow("rapor yok") << "rapor_oku" << R"({"firma":"DEMO","tur":"pos"})"
                                   << "HATA: DEMO için 'pos' raporu bulunamadı — önce aktarım çalıştırılmalı." << "";
        QTest::newRow("bilinmeyen rapor türü") << "rapor_oku" << R"({"firma":"DEMO","tur":"../../gizli"})"
                                               << "HATA: bilinmeyen rapor türü: '../../gizli'" << "";
        QTest::newRow("rapor, en yenisi") << "rapor_oku" << R"({"firma":"Demo","tur":"aktarim"})"
                                          << "DOSYA: DEMO_banka_aktarim_raporu_2026-02.md\n\nyeni rapor" << "";
        QTest::newRow("bilinmeyen araç") << "dosya_sil" << "{}" << "HATA: bilinmeyen araç: dosya_sil" << "";
        QTest::newRow("görev, panosuz") << "gorev_olustur" << R"({"firma":"DEMO","tur":"banka_aktarim","gerekce":"g"})"
                                        << "HATA: görev panosu erişilemez (arayüz dışında çalışıyorsun)." << "";
        QTest::newRow("görev, bilinmeyen tür") << "gorev_olustur" << R"({"firma":"DEMO","tur":"sil"})"
                                               << "HATA: bilinmeyen görev türü: 'sil'" << "";
    }
    void araclar() {
        QFETCH(QString, arac);
        QFETCH(QString, girdi);
        QFETCH(QString, baslangic);
        QFETCH(QString, icerir);
        QVERIFY(sentetik::firma_kur(ayarlar::veri_koku()).kuruldu);
        const QString rapor = firma_dizini() + QStringLiteral("/Fis_Raporu/DEMO_banka_aktarim_raporu_");
        QVERIFY(yaz(rapor + QStringLiteral("2026-01.md"), "eski rapor"));
        QVERIFY(yaz(rapor + QStringLiteral("2026-02.md"), "yeni rapor"));
        QFile eski(rapor + QStringLiteral("2026-01.md"));
        QVERIFY(eski.open(QIODevice::ReadWrite));
        QVERIFY(eski.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
        eski.close();
        const QString sonuc = Sohbet()._arac_calistir(arac, Json::parse(girdi.toStdString()), {});
        QVERIFY2(sonuc.startsWith(baslangic), qPrintable(sonuc));
        QVERIFY2(sonuc.contains(icerir), qPrintable(sonuc));
    }

    // Without companies an unknown name says so; a long audit report arrives cut.
    void firmasiz_ve_uzun_rapor() {
        QCOMPARE(sohbet::_arac_firma_durumu(Json{{"firma", "X"}}), QStringLiteral("HATA: firma yok: 'X'. Mevcut firmalar: (hiç yok)"));
        QVERIFY(sentetik::firma_kur(ayarlar::veri_koku()).kuruldu);
        QByteArray uzun(30000, 'a');
        uzun.replace(24999, 1, "Z");
        QVERIFY(yaz(firma_dizini() + QStringLiteral("/DEMO_banka_denetim_raporu_2026-03.md"), uzun));
        const QString s = sohbet::_arac_rapor_oku(Json{{"firma", "DEMO"}, {"tur", "denetim"}});
        const QString bas = QStringLiteral("DOSYA: DEMO_banka_denetim_raporu_2026-03.md\n\n");
        QVERIFY(s.startsWith(bas));
        QCOMPARE(s.size(), bas.size() + 25000 + 2 + sohbet::KIRPILDI.size());
        QVERIFY(s.endsWith(QStringLiteral("aZ\n\n… (rapor uzun, kırpıldı)")));
        // A newer report of two-byte letters, far beyond the cut: the same 25,000 characters.
        QVERIFY(yaz(firma_dizini() + QStringLiteral("/Fis_Raporu/DEMO_banka_denetim_raporu_2026-04.md"),
                    QStringLiteral("ş").repeated(80000).toUtf8()));
        const QString s2 = sohbet::_arac_rapor_oku(Json{{"firma", "DEMO"}, {"tur", "denetim"}});
        const QString bas2 = QStringLiteral("DOSYA: DEMO_banka_denetim_raporu_2026-04.md\n\n");
        QCOMPARE(s2, bas2 + QStringLiteral("ş").repeated(25000) + QStringLiteral("\n\n") + sohbet::KIRPILDI);
    }

    // The tools know the companies only through the readers installed from above: with none
    // the office reads as empty though a company is on disk; the store's readers list it.
    void okuyucular_disaridan() {
        struct Geri {
            ~Geri() { firma::sohbet_okuyucularini_kur(); }
        } geri;
        QVERIFY(sentetik::firma_kur(ayarlar::veri_koku()).kuruldu);
        sohbet::firma_okuyuculari_ayarla({});
        QCOMPARE(Sohbet()._arac_calistir(QStringLiteral("firmalari_listele"), Json::object(), {}), QStringLiteral("[]"));
        QVERIFY(!sohbet::_firma_dogrula(QStringLiteral("DEMO")));
        QCOMPARE(sohbet::_arac_firma_durumu(Json{{"firma", "DEMO"}}),
                 QStringLiteral("HATA: firma yok: 'DEMO'. Mevcut firmalar: (hiç yok)"));
        QCOMPARE(sohbet::_arac_rapor_oku(Json{{"firma", "DEMO"}, {"tur", "denetim"}}),
                 QStringLiteral("HATA: firma yok: 'DEMO'. Mevcut firmalar: (hiç yok)"));

        firma::sohbet_okuyucularini_kur();
        const QString liste = Sohbet()._arac_calistir(QStringLiteral("firmalari_listele"), Json::object(), {});
        const auto j = altyapi::json_coz(liste.toUtf8());
        QVERIFY2(j && j->is_array() && j->size() == 1, qPrintable(liste));
        JSON_ESIT((*j)[0]["ad"], Json("DEMO"));
        JSON_ESIT((*j)[0]["banka_hesabi_sayisi"], Json(1));
        QCOMPARE(sohbet::_firma_dogrula(QStringLiteral("demo")).value_or(QString()), QStringLiteral("DEMO"));
        QVERIFY(sohbet::_arac_firma_durumu(Json{{"firma", "DEMO"}}).startsWith(QStringLiteral("{\n \"ad\": \"DEMO\"")));
    }

    // The model calls a tool, then answers: the tool note, the tool result in the next request,
    // and a task filed through the callback with its confirmation.
    void arac_turu_ve_gorev() {
        QVERIFY(sentetik::firma_kur(ayarlar::veri_koku()).kuruldu);
        o_->sunucu.ekle(SahteYzSunucu::akis(
            {SahteYzSunucu::AkisBlogu::metin({QStringLiteral("Bakıyorum. ")}),
             SahteYzSunucu::AkisBlogu::arac(QStringLiteral("t1"), QStringLiteral("firma_durumu"), QJsonObject{{"firma", "demo"}}),
             SahteYzSunucu::AkisBlogu::arac(QStringLiteral("t2"), QStringLiteral("gorev_olustur"),
                                            QJsonObject{{"firma", "DEMO"}, {"tur", "banka_aktarim"}, {"gerekce", "Ay sonu."}})},
            QStringLiteral("tool_use")));
        o_->sunucu.ekle(SahteYzSunucu::akis_metni({QStringLiteral("Görev eklendi.")}));
        Sohbet s;
        QList<QPair<QString, QString>> notlar;
        QStringList istenen;
        const sohbet::Cevap c = s.sor(
            QStringLiteral("DEMO'yu çalıştır"), {}, std::nullopt, {},
            [&](const QString& ad, const Json& g) { notlar.append({ad, QString::fromStdString(g.dump())}); },
            [&](const QString& tur, const QString& firma, const QString& gerekce) -> std::optional<int> {
                istenen << tur << firma << gerekce;
                return 7;
            });
        QCOMPARE(c.arac_sayisi, 2);
        QCOMPARE(c.metin, QStringLiteral("Bakıyorum. Görev eklendi."));
        QCOMPARE(notlar.size(), 2);
        QCOMPARE(notlar[0].first, QStringLiteral("firma_durumu"));
        QCOMPARE(notlar[0].second, QStringLiteral(R"({"firma":"demo"})"));
        QCOMPARE(istenen, (QStringList{QStringLiteral("banka_aktarim"), QStringLiteral("DEMO"), QStringLiteral("Ay sonu.")}));
        QVERIFY(qAbs(c.maliyet - 2 * TUR_USD) < 1e-12);

        QCOMPARE(o_->sunucu.istek_sayisi(), 2);
        const Json ikinci = govde(o_->sunucu.istekler().at(1))["messages"];
        QCOMPARE(ikinci.size(), size_t(3));
        JSON_ESIT(ikinci[1]["content"][1]["input"], (Json{{"firma", "demo"}}));
        const Json& sonuclar = ikinci[2]["content"];
        QCOMPARE(sonuclar.size(), size_t(2));
        JSON_ESIT(sonuclar[0]["type"], Json("tool_result"));
        JSON_ESIT(sonuclar[0]["tool_use_id"], Json("t1"));
        QVERIFY(sonuclar[0]["content"].get<std::string>().find("\"ad\": \"DEMO\"") != std::string::npos);
        JSON_ESIT(sonuclar[1]["content"],
                  Json("Görev #7 panoya eklendi: DEMO — Banka aktarımı (üretim + denetim). Durum: ONAY BEKLİYOR. "
                       "Kullanıcı onaylarsa çalışır; sonucu görev panosunda ve sonuç ekranında görecek."));
        QCOMPARE(s.gecmis.size(), size_t(4));

        // A callback that gives no number.
        const QString yok = s._arac_gorev_olustur(Json{{"firma", "DEMO"}, {"tur", "mutabakat"}},
                                                  [](const QString&, const QString&, const QString&) { return 0; });
        QCOMPARE(yok, QStringLiteral("HATA: görev eklenemedi."));
    }

    // A question that keeps calling tools: eight requests, then the turn-limit sentence.
    void tur_siniri() {
        o_->sunucu.varsayilan(SahteYzSunucu::akis_araci(QStringLiteral("t"), QStringLiteral("firmalari_listele"), {}));
        Sohbet s;
        QStringList akan;
        const sohbet::Cevap c = s.sor(QStringLiteral("?"), {}, std::nullopt, [&](const QString& p) { akan << p; });
        QCOMPARE(o_->sunucu.istek_sayisi(), 8);
        QCOMPARE(c.arac_sayisi, 8);
        QCOMPARE(c.metin, QStringLiteral("\n\n(Araç döngüsü sınırına ulaşıldı — soruyu daraltıp tekrar deneyin.)"));
        QCOMPARE(akan, QStringList{c.metin});
        // The question, then eight turns of a call and its results.
        QCOMPARE(s.gecmis.size(), size_t(17));
        JSON_ESIT(s.gecmis[16]["content"][0]["content"], Json("[]"));
    }

    // Failures during the turns leave the history as it was; the turns already answered stay
    // in the month's record but not in the running total.
    void hatada_gecmis_geri_gelir_data() {
        QTest::addColumn<QList<SahteYzSunucu::Yanit>>("senaryo");
        QTest::addColumn<QString>("cumle");
        QTest::addColumn<int>("odenen");  // turns booked
        const auto arac = SahteYzSunucu::akis_araci(QStringLiteral("t"), QStringLiteral("firmalari_listele"), {});
        QTest::newRow("üçüncü turda servis hatası")
            << QList<SahteYzSunucu::Yanit>{arac, arac, SahteYzSunucu::hata(401, QStringLiteral("authentication_error"))}
            << QStringLiteral("API anahtarı geçersiz ya da iptal edilmiş — Ayarlar'dan kontrol edin.") << 2;
        QTest::newRow("ret") << QList<SahteYzSunucu::Yanit>{arac, SahteYzSunucu::akis_metni({QStringLiteral("Hayır")},
                                                                                            QStringLiteral("refusal"))}
                             << QStringLiteral("Model bu isteği yanıtlamayı reddetti.") << 2;
        QTest::newRow("bağlantı koptu") << QList<SahteYzSunucu::Yanit>{}
                                        << QStringLiteral("Yapay zekâ sunucusuna ulaşılamadı — internet bağlantısını "
                                                          "kontrol edip yeniden deneyin.")
                                        << 0;
    }
    void hatada_gecmis_geri_gelir() {
        QFETCH(QList<SahteYzSunucu::Yanit>, senaryo);
        QFETCH(QString, cumle);
        QFETCH(int, odenen);
        Sohbet s;
        s.gecmis = Json::array({soru(QStringLiteral("önceki")), yanit()});
        s.toplam_maliyet = 0.25;
        const Json once = s.gecmis;
        for (const auto& y : senaryo) o_->sunucu.ekle(y);
        o_->sunucu.varsayilan(SahteYzSunucu::kapat());
        try {
            s.sor(QStringLiteral("yeni"));
            QFAIL("hata beklenirdi");
        } catch (const sohbet::SohbetHatasi& e) {
            QCOMPARE(e.cumle(), cumle);
        }
        JSON_ESIT(s.gecmis, once);
        QCOMPARE(s.toplam_maliyet, 0.25);
        QVERIFY(qAbs(maliyet::harcama() - odenen * TUR_USD) < 1e-12);
        QCOMPARE(int(yz_kayit::kayitlar().size()), odenen);
    }

    // Images are checked before anything is sent: a 9 MiB image makes no request.
    void buyuk_gorsel() {
        const QString gorsel = o_->kok.yol(QStringLiteral("buyuk.png"));
        QVERIFY(yaz(gorsel, QByteArray(9 * 1024 * 1024, 'x')));
        Sohbet s;
        s.gecmis = Json::array({soru(QStringLiteral("önceki")), yanit()});
        const Json once = s.gecmis;
        try {
            s.sor(QStringLiteral("bu ne?"), {gorsel});
            QFAIL("hata beklenirdi");
        } catch (const sohbet::SohbetHatasi& e) {
            QCOMPARE(e.cumle(), QStringLiteral("Görsel çok büyük (9.0 MB > 8 MB): buyuk.png"));
        }
        QCOMPARE(o_->sunucu.istek_sayisi(), 0);
        JSON_ESIT(s.gecmis, once);
    }

    // Without a key the AI layer's own sentence passes through, nothing is sent.
    void anahtarsiz() {
        yz::anahtar_sil();
        Sohbet s;
        QVERIFY_THROWS_EXCEPTION(yz::YapayZekaHatasi, s.sor(QStringLiteral("?")));
        QCOMPARE(o_->sunucu.istek_sayisi(), 0);
        QVERIFY(s.gecmis.empty());
    }

    // An answer without content is kept with a note, so that the next request stays valid.
    void bos_cevap() {
        o_->sunucu.ekle(SahteYzSunucu::akis({}));
        Sohbet s;
        const sohbet::Cevap c = s.sor(QStringLiteral("?"));
        QCOMPARE(c.metin, QString());
        JSON_ESIT(s.gecmis[1]["content"], Json::array({yz::metin_blogu(QStringLiteral("(boş cevap)"))}));
    }

    // Pruning before a question: at most 40 messages, cut only before a real question.
    void budama_data() {
        QTest::addColumn<QString>("desen");  // S: question, Y: answer, A: tool results
        QTest::addColumn<int>("kalan");
        QTest::newRow("kırk") << QString(QStringLiteral("SY").repeated(20)) << 40;
        // 41 messages whose 40th from the end (index 1) is a tool result: the cut moves to index 3.
        QTest::newRow("araç sonucunda kesilmez") << QStringLiteral("SAYS") + QStringLiteral("YS").repeated(18) + QStringLiteral("Y") << 38;
        QTest::newRow("gerçek soru yok") << QStringLiteral("S") + QStringLiteral("YA").repeated(20) << 0;
    }
    void budama() {
        QFETCH(QString, desen);
        QFETCH(int, kalan);
        Sohbet s;
        for (const QChar c : desen)
            s.gecmis.push_back(c == QLatin1Char('S') ? soru(QStringLiteral("s")) : c == QLatin1Char('A') ? arac_sonucu() : yanit());
        const Json son = s.gecmis.back();
        s._gecmisi_buda();
        QCOMPARE(int(s.gecmis.size()), kalan);
        if (kalan > 0) {
            JSON_ESIT(s.gecmis.back(), son);
            JSON_ESIT(s.gecmis[0]["content"][0]["type"], Json("text"));
            JSON_ESIT(s.gecmis[0]["role"], Json("user"));
        }
    }
};

QTEST_GUILESS_MAIN(TstSohbet)
#include "tst_sohbet.moc"
