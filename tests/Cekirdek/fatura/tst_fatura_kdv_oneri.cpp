// The VAT matrix dialog's proposals: the rate of an account, the candidates of a rate at digit
// boundaries, the choice of a type among them, the opening data with its one-account-one-cell
// rule, the empty cells and the AI completion against the loopback fake service.
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_akis_ic.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "destek/firma_kurucu.h"
#include "destek/yz_ortami.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <memory>

using namespace cekirdek;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
namespace yz = cekirdek::yapay_zeka;
using test_destek::FirmaKurucu;

Q_DECLARE_METATYPE(std::optional<double>)

namespace {

const QString F = QStringLiteral("DEMO");
const QString ANAHTAR = QStringLiteral("sk-ant-test-anahtar-123");

const QList<QPair<QString, QString>> PLAN{
    {"191.01.020", "İTHAL VE YURTİÇİ KDV %20"}, {"191.02.020", "SORUMLU KDV %20"},
    {"191.03.010", "YURTİÇİ İND KDV %10"},      {"391.01.020", "HESAPLANAN KDV 2/10 %20"},
    {"391.02.020", "HESAPLANAN KDV %20"},       {"391.03.001", "HESAPLANAN KDV ON"},
    {"600.01.001", "YURTİÇİ SATIŞ %20"}};

QStringList kodlar(const QList<QPair<QString, QString>>& l) {
    QStringList k;
    for (const auto& [kod, ad] : l) k << kod;
    return k;
}

// "rate/type=code" of each cell, a "*" after a suggestion.
QStringList hucre_listesi(const fa::KdvHucreleri& h) {
    QStringList l;
    for (auto it = h.cbegin(); it != h.cend(); ++it)
        l << QStringLiteral("%1/%2=%3%4")
                 .arg(it.key().first)
                 .arg(it.key().second, QString::fromStdString((*it)["kod"].get<std::string>()),
                      (*it)["oneri"].get<bool>() ? "*" : "");
    return l;
}

struct Ortam {
    YzOrtami yz;
    std::unique_ptr<FirmaKurucu> f;
    Ortam() {
        ayarlar::uygula();
        fa::onbellegi_dus();
        f = std::make_unique<FirmaKurucu>(yz.kok.veri_koku(), F);
        f->plan_yaz(PLAN);
        f->json_yaz("Firma_Ozel_Kurallar/fatura_kurallari.json",
                    Json::parse(R"({"kdv": [{"oran": 20, "tur": "yurtici", "hesap": {"kod": "191.02.020"}}]})"));
        fa::_havuz_yaz(f->dizin(), {},
                       {Json::parse(R"({"id": "L1", "sutunlar": ["KDV %10", "Matrah %20", "Açıklama"]})")});
    }
    ~Ortam() { fa::onbellegi_dus(); }
};

} // namespace

class TstFaturaKdvOneri : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hesap_orani_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<std::optional<double>>("oran");
        QTest::newRow("kodda") << "191.108.20" << "İND KDV" << std::optional<double>(20);
        QTest::newRow("adda") << "191.01.5" << "KDV %18" << std::optional<double>(18);
        QTest::newRow("üç haneli son parça") << "191.01.001" << "İND KDV" << std::optional<double>();
        QTest::newRow("%0") << "191.01.20" << "KDV %0" << std::optional<double>();
        QTest::newRow("kod 0") << "191.01.00" << "X" << std::optional<double>();
    }
    void hesap_orani() {
        QFETCH(QString, kod);
        QFETCH(QString, ad);
        QFETCH(std::optional<double>, oran);
        QCOMPARE(fa::hesap_orani(kod, ad), oran);
    }

    void adaylar() {
        const QList<QPair<QString, QString>> y{{"191.01.010", "İND KDV %10"}, {"191.108.20", "İND KDV"},
                                               {"191.10.001", "İND KDV"},     {"191.05.001", "İND KDV %0,5"},
                                               {"391.01.001", "HES KDV %10"}};
        QVERIFY(fa::oran_adaylari(y, "191", 1).isEmpty());
        QCOMPARE(kodlar(fa::oran_adaylari(y, "191", 20)), QStringList{"191.108.20"});
        QCOMPARE(kodlar(fa::oran_adaylari(y, "191", 10)), QStringList({"191.01.010", "191.10.001"}));
        QCOMPARE(kodlar(fa::oran_adaylari(y, "191", 0.5)), QStringList{"191.05.001"});
        QCOMPARE(fa::plandaki_oranlar(y), QList<double>({0.5, 10, 20}));

        // A 2/10 withholding account is no normal account; with none left, no suggestion.
        const QList<QPair<QString, QString>> a{{"391.01.01", "HES KDV 2/10 TEVKİFATLI %20"}, {"391.01.02", "HES KDV %20"}};
        QCOMPARE(fa::_tur_adayi(a, "normal")->first, QString("391.01.02"));
        QVERIFY(!fa::_tur_adayi(a.mid(0, 1), "normal"));
        QCOMPARE(fa::_tur_adayi(a, "tevkifat_2_10")->first, QString("391.01.01"));
    }

    void acilis_verisi() {
        Ortam o;
        QList<int> adimlar;
        const fa::KdvOnerisi k = fa::kdv_oner(F, [&](int y, const QString&) { adimlar << y; });
        QCOMPARE(adimlar, QList<int>({10, 35}));
        QCOMPARE(k.oranlar, QList<double>({10, 20}));
        QCOMPARE(k.oran_kaynagi, QString("liste"));
        QCOMPARE(k.kayitli, 1);
        QVERIFY(k.yz_notu.isEmpty() && !k.yz_kullanildi && k.gerekceler.isEmpty());
        // The İTHAL + YURTİÇİ leaf goes to `ithal` only; the 2/10 leaf to the 10 % column only;
        // the saved account is never suggested for `sorumlu`.
        QCOMPARE(hucre_listesi(k.hucreler), QStringList({"10/tevkifat_2_10=391.01.020*", "10/yurtici=191.03.010*",
                                                         "20/ithal=191.01.020*", "20/normal=391.02.020*",
                                                         "20/yurtici=191.02.020"}));
        QCOMPARE(fa::kdv_bos_hucreler({0, 10, 20}, k.hucreler),
                 QList<fa::KdvHucresi>({{10, "ithal"}, {10, "normal"}, {20, "tevkifat_2_10"}}));

        FirmaKurucu plansiz(o.yz.kok.veri_koku(), "PLANSIZ");
        const fa::KdvOnerisi p = fa::kdv_oner("PLANSIZ");
        QCOMPARE(p.yz_notu, QString("Hesap planı okunamadı — önce firmanın hesap planını yükleyin."));
        QVERIFY(p.hucreler.isEmpty() && p.oranlar.isEmpty() && p.secenekler.isEmpty());
    }

    void yz_tamamlama() {
        Ortam o;
        QVERIFY(o.yz.baslat());
        yz::anahtar_kaydet(ANAHTAR);
        const fa::KdvOnerisi k = fa::kdv_oner(F);
        // The first answer repeats an account already in the matrix.
        o.yz.sunucu.ekle(SahteYzSunucu::json_mesaj(QJsonObject{
            {"hucreler", QJsonArray{QJsonObject{{"oran", 10}, {"tur", "ithal"}, {"hesap", "191.01.020"}, {"gerekce", "x"}},
                                    QJsonObject{{"oran", 10}, {"tur", "normal"}, {"hesap", "391.03.001"},
                                                {"gerekce", "Hesaplanan KDV."}}}}}));
        QList<int> adimlar;
        const fa::KdvYzSonucu r =
            fa::kdv_yz_tamamla(F, k.oranlar, k.hucreler, k.secenekler, [&](int y, const QString&) { adimlar << y; });
        QCOMPARE(o.yz.sunucu.istek_sayisi(), 1);
        const QString istem = QString::fromStdString(
            Json::parse(o.yz.sunucu.istekler()[0].govde.toStdString())["messages"][0]["content"][0]["text"].get<std::string>());
        for (const char* h : {"%10 · ithal · ALIŞ", "%10 · normal · SATIŞ", "%20 · tevkifat_2_10 · SATIŞ"})
            QVERIFY2(istem.contains(QString::fromUtf8(h)), h);
        QCOMPARE(adimlar, QList<int>({40, 100}));
        QVERIFY(r.kullanildi);
        QCOMPARE(r.doldu, 1);
        QCOMPARE(r.notu, QString("Yapay zekâ 1 hesap önerdi — mavi yazılı hücreler ÖNERİDİR, değiştirebilirsiniz. 2 hücre "
                                 "hâlâ boş: planınızda karşılığı bulunamadı."));
        QCOMPARE(r.hucreler.size(), k.hucreler.size() + 1);
        QCOMPARE(r.hucreler.value({10, "normal"})["kod"].get<std::string>(), std::string("391.03.001"));
        QVERIFY(!r.hucreler.contains({10, "ithal"}));
        QCOMPARE(r.gerekceler.value({10, "normal"}), QString("Hesaplanan KDV."));

        // Refusal and an answer of the wrong form: the note and the cells unchanged.
        o.yz.sunucu.ekle(SahteYzSunucu::mesaj("", "refusal"));
        fa::KdvYzSonucu h = fa::kdv_yz_tamamla(F, k.oranlar, k.hucreler, k.secenekler);
        QCOMPARE(h.notu, QString("Yapay zekâ önerisi alınamadı (Model bu isteği yanıtlamayı reddetti — hesapları elle "
                                 "seçebilirsiniz.) — hesapları elle seçebilirsiniz."));
        QCOMPARE(hucre_listesi(h.hucreler), hucre_listesi(k.hucreler));
        QVERIFY(!h.kullanildi);
        o.yz.sunucu.ekle(SahteYzSunucu::mesaj("x"));
        h = fa::kdv_yz_tamamla(F, k.oranlar, k.hucreler, k.secenekler);
        QCOMPARE(h.notu, QString("Yapay zekâ önerisi alınamadı (Model beklenen biçimde cevap vermedi — öneri alınamadı.) — "
                                 "hesapları elle seçebilirsiniz."));
        QCOMPARE(o.yz.sunucu.istek_sayisi(), 3);

        // Nothing empty, no chart, no key: their notes and no request.
        o.yz.sunucu.temizle();
        QCOMPARE(fa::kdv_yz_tamamla(F, {0}, k.hucreler, k.secenekler).notu,
                 QString("Bütün hücrelerin hesabı dolu — yapay zekâya sorulacak bir şey yok. (%0 hesapsız kalabilir: "
                         "istisna/ihraç kayıtlı faturada KDV hesabı yoktur.)"));
        QCOMPARE(fa::kdv_yz_tamamla(F, k.oranlar, k.hucreler, {}).notu,
                 QString("Hesap planı okunamadı — yapay zekâ önerisi yapılamaz."));
        yz::anahtar_sil();
        QCOMPARE(fa::kdv_yz_tamamla(F, k.oranlar, k.hucreler, k.secenekler).notu,
                 QString("Yapay zekâ anahtarı tanımlı değil — bulunamayan hesapları elle seçin (Ayarlar › Yapay Zekâ)."));
        QCOMPARE(o.yz.sunucu.istek_sayisi(), 0);
    }
};

QTEST_GUILESS_MAIN(TstFaturaKdvOneri)
#include "tst_fatura_kdv_oneri.moc"
