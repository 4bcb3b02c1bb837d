// The free-voucher pool and the reading of documents into it: numbering, deleting with the
// copies, duplicates, validation, the AI reading (through the loopback fake service), Excel
// lists and the refusals that come before anything is copied.
#include "Altyapi/xlsx_yazici.h"
#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/belge/isletme_gider.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/fatura/fatura_excel.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "destek/firma_kurucu.h"
#include "destek/havuz_tutucu.h"
#include "destek/sahte_yz_sunucu.h"
#include "destek/xlsx_python.h"
#include "destek/yz_ortami.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>
#include <functional>
#include <memory>

using namespace cekirdek;
namespace sa = cekirdek::serbest_akis;
using altyapi::HucreDegeri;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

const QString F = QStringLiteral("ORNEK");
const QString ANAHTAR = QStringLiteral("sk-ant-test-anahtar-123");

QString sor(const std::function<void()>& f) {
    try {
        f();
    } catch (const CumleliHata& e) {
        return e.cumle();
    }
    return {};
}

HucreDegeri T(const char* m) { return HucreDegeri::metin(QString::fromUtf8(m)); }
HucreDegeri S(double d) { return HucreDegeri::sayi(d); }

Json kayit(const char* belge_no, const char* tarih, double brut, const char* satici = "", const char* vkn = "") {
    return Json{{"belge_no", belge_no}, {"tarih", tarih}, {"brut", brut}, {"satici", satici}, {"vkn", vkn}};
}

QStringList metinler(const Json& l) {
    QStringList s;
    for (const Json& m : l) s << QString::fromStdString(m.get<std::string>());
    return s;
}

} // namespace

Q_DECLARE_METATYPE(altyapi::Json)

class TstSerbestAkis : public QObject {
    Q_OBJECT

    std::unique_ptr<YzOrtami> o_;
    std::unique_ptr<FirmaKurucu> f_;

    QString png(const QString& ad) {
        QImage i(8, 8, QImage::Format_RGB32);
        i.fill(Qt::white);
        const QString y = o_->kok.yol(ad);
        if (!i.save(y, "PNG")) return {};
        return y;
    }
    QString xlsx(const QString& ad, const QList<QList<HucreDegeri>>& satirlar) {
        altyapi::XlsxYazici x;
        const int s = x.sayfa_ekle("Liste");
        for (int r = 0; r < satirlar.size(); ++r)
            for (int c = 0; c < satirlar[r].size(); ++c) x.yaz(s, r + 1, c + 1, satirlar[r][c]);
        const QString y = o_->kok.yol(ad);
        return x.kaydet(y) ? y : QString();
    }
    Json havuz() const {
        QFile f(QDir(f_->dizin()).filePath("Fis_Raporu/serbest_fis_kayitlari.json"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return Json::parse(f.readAll().toStdString());
    }
    static SahteYzSunucu::Yanit belgeler(const QJsonArray& l) {
        return SahteYzSunucu::json_mesaj(QJsonObject{{"belgeler", l}});
    }

private Q_SLOTS:
    void init() {
        o_ = std::make_unique<YzOrtami>();
        QVERIFY(o_->baslat());
        ayarlar::uygula();
        f_ = std::make_unique<FirmaKurucu>(o_->kok.veri_koku(), F);
        yapay_zeka::anahtar_kaydet(ANAHTAR);
    }
    void cleanup() {
        f_.reset();
        o_.reset();
    }

    // Numbers: one more than the highest, the stored production record's numbers included;
    // the defaults in their order; deleting frees copies no other record uses.
    void numara_ve_silme() {
        QCOMPARE(sa::kayit_ekle(F, Json{{"tur", "fatura"}, {"belge", "Serbest_Fis/ortak.png"}}), 1);
        QCOMPARE(sa::kayit_ekle(F, Json{{"belge", "Serbest_Fis/ortak.png"}}), 2);
        QCOMPARE(sa::kayit_ekle(F, Json{{"no", 99}, {"belge", "Serbest_Fis/tek.png"}}), 3);
        const Json h = havuz();
        QCOMPARE(h["aciklama"], Json(sa::ACIKLAMA.toStdString()));
        QCOMPARE(h["_sema"], Json(1));
        QStringList anahtarlar;
        for (auto it = h["kayitlar"][0].begin(); it != h["kayitlar"][0].end(); ++it) anahtarlar << QString::fromStdString(it.key());
        QCOMPARE(anahtarlar, (QStringList{"no", "tur", "tarih", "belge_no", "satici", "vkn", "brut", "kdv", "kdv_ayristir", "yon",
                                          "hesap", "karsi", "kdv_hesaplar", "kaynak", "belge", "kaynak_dosya", "durum", "guven",
                                          "notu", "sorunlar", "eklenme"}));
        QCOMPARE(h["kayitlar"][0]["tur"], Json("fatura"));

        // The production record keeps its numbers, and a plain write keeps the record.
        QVERIFY(sa::_havuz_yaz(f_->dizin(), sa::kayitlar(F), Json{{"nolar", {3, 7}}, {"atlanan", {9}}}));
        QVERIFY(sa::_havuz_yaz(f_->dizin(), sa::kayitlar(F)));
        QCOMPARE(sa::_son_uretim_oku(f_->dizin())["atlanan"], Json({9}));
        QCOMPARE(sa::kayit_ekle(F, Json::object()), 10);

        for (const char* ad : {"ortak.png", "tek.png"}) f_->dosya_yaz(QString("Serbest_Fis/") + ad, "x");
        const QString disari = o_->kok.yol("disari.png");
        QFile d(disari);
        QVERIFY(d.open(QIODevice::WriteOnly));
        d.close();
        QCOMPARE(sa::kayit_ekle(F, Json{{"belge", "../../../disari.png"}}), 11);
        QCOMPARE(sa::kayitlari_sil(F, {1, 3, 11, 42}), 3);
        QVERIFY(QFile::exists(f_->dizin() + "/Serbest_Fis/ortak.png"));
        QVERIFY(!QFile::exists(f_->dizin() + "/Serbest_Fis/tek.png"));
        QVERIFY(QFile::exists(disari));  // never outside the company folder
        QCOMPARE(sa::kayitlari_sil(F, {2}), 1);
        QVERIFY(!QFile::exists(f_->dizin() + "/Serbest_Fis/ortak.png"));
        QCOMPARE(sa::kayitlari_sil(F, {2}), 0);

        // Explicit nothing removes the production record; a damaged pool is never written over.
        QVERIFY(sa::_havuz_yaz(f_->dizin(), sa::kayitlar(F), sa::SonUretim::kaldir()));
        QVERIFY(!havuz().contains("son_uretim"));
        f_->dosya_yaz("Fis_Raporu/serbest_fis_kayitlari.json", "{bozuk");
        QCOMPARE(sa::kayit_ekle(F, Json::object()), 0);
        QVERIFY(sa::kayitlar(F).isEmpty());
    }

    void ayni_belge_data() {
        QTest::addColumn<Json>("a");
        QTest::addColumn<Json>("b");
        QTest::addColumn<bool>("ayni");
        QTest::newRow("numara ve tarih") << kayit("a-1", "2026-08-01", 10) << kayit("A-1 ", "2026-08-01", 99) << true;
        QTest::newRow("Türkçe harf") << kayit("ŞÇ1", "2026-08-01", 10) << kayit("sc1", "2026-08-01", 10) << true;
        QTest::newRow("tarih farklı") << kayit("A-1", "2026-08-01", 10) << kayit("A-1", "2026-08-02", 10) << false;
        QTest::newRow("numarasız, tutar yakın") << kayit("", "2026-08-01", 10) << kayit("B", "2026-08-01", 10.004) << true;
        QTest::newRow("numarasız, tutar uzak") << kayit("", "2026-08-01", 10) << kayit("", "2026-08-01", 10.01) << false;
        QTest::newRow("numarasız, tarihsiz") << kayit("", "", 10) << kayit("", "", 10) << false;
        QTest::newRow("numarasız, sıfır") << kayit("", "2026-08-01", 0) << kayit("", "2026-08-01", 0) << false;
        // The seller is part of a document's identity: its tax number, else its title.
        QTest::newRow("numarasız, iki satıcı")
            << kayit("", "2026-08-01", 10, "ALFA LTD") << kayit("", "2026-08-01", 10, "BETA AŞ") << false;
        QTest::newRow("numarasız, bir satıcı iki yazım")
            << kayit("", "2026-08-01", 10, "Alfa Ltd. Şti.") << kayit("", "2026-08-01", 10, "ALFA LİMİTED ŞİRKETİ") << true;
        QTest::newRow("numaralı, iki VKN")
            << kayit("A-1", "2026-08-01", 10, "ALFA", "1234567890") << kayit("A-1", "2026-08-01", 10, "ALFA", "2345678901") << false;
        QTest::newRow("bir VKN, unvan farklı yazılmış")
            << kayit("A-1", "2026-08-01", 10, "ALFA", "1234567890") << kayit("A-1", "2026-08-01", 10, "ALFA GIDA", "1234567890") << true;
        QTest::newRow("satıcısı yazılmamış") << kayit("", "2026-08-01", 10, "ALFA LTD") << kayit("", "2026-08-01", 10) << true;
    }
    void ayni_belge() {
        QFETCH(Json, a);
        QFETCH(Json, b);
        QFETCH(bool, ayni);
        QCOMPARE(sa::ayni_belge(a, b), ayni);
        // The index a reading drops its records through finds the same pairs.
        sa::BelgeDizini d;
        d.ekle(a, 7);
        QCOMPARE(d.bul(b).has_value(), ayni);
        if (ayni) QCOMPARE(d.bul(b)->second, 7);
    }

    // A list is dropped in one pass whatever its length: a row that gives an earlier row's
    // number with another amount is held back naming both, the others take consecutive
    // numbers; a sheet past the lists' limit is read up to its limit of documents (its header
    // and a title above it are none), and the reading's sentence says so.
    void uzun_liste() {
        QList<QList<HucreDegeri>> satirlar{{T("Ağustos 2026 belgeleri")}, {}, {T("Tarih"), T("Belge No"), T("Toplam")}};
        const int n = cekirdek::fatura_excel::AZAMI_SATIR;
        for (int i = 0; i <= n; ++i)
            satirlar << QList<HucreDegeri>{T("05.08.2026"), HucreDegeri::metin(QStringLiteral("B%1").arg(i == 1 ? 0 : i)), HucreDegeri::sayi(10 + i % 50)};
        const sa::SerbestOkumaSonucu s = sa::belge_oku(F, {xlsx("uzun.xlsx", satirlar)});
        // The first 20,000 documents, the second held back beside the first.
        QCOMPARE(s.eklenen.size(), n);
        QCOMPARE(s.mukerrer, 0);
        QCOMPARE(s.bekletilen,
                 QStringList{"B0 · 05.08.2026: 1 no'lu kayıtta 10,00 TL, bu okumada 11,00 TL — düzeltme mi? Doğru tutarı kayda "
                             "çift tıklayıp onaylayın, yanlış olan kaydı silin."});
        QCOMPARE(s.eklenen.first(), 1);
        QCOMPARE(s.eklenen.last(), n);
        QCOMPARE(sa::kayitlar(F).size(), n);
        QVERIFY2(s.durum_metni().contains(QStringLiteral("uzun.xlsx: Dosyada 20.000 satırdan fazlası var — yalnız ilk 20.000 "
                                                          "satır okundu; listeyi bölüp ayrı ayrı içeri alın.")),
                 qPrintable(s.durum_metni()));
    }

    void dogrula_data() {
        QTest::addColumn<Json>("k");
        QTest::addColumn<QStringList>("sorunlar");
        QTest::newRow("temiz") << Json{{"tarih", "2026-08-01"}, {"brut", 120}, {"kdv", {{{"oran", 20}, {"kdv", 20}}}}}
                               << QStringList{};
        QTest::newRow("boş") << Json::object()
                             << QStringList{"Tarih okunamadı — belge tarihini girin.",
                                            "Tutar okunamadı (0,00) — belge toplamını girin."};
        QTest::newRow("oransız KDV") << Json{{"tarih", "2026-08-01"}, {"brut", 100}, {"kdv", {{{"oran", 0}, {"kdv", 30}}}}}
                                     << QStringList{"KDV tutarı (30,00) okundu ama ORANI okunamadı — kayda çift tıklayıp oranı girin."};
        QTest::newRow("ayrıştırmasız") << Json{{"tarih", "2026-08-01"}, {"brut", 100}, {"kdv_ayristir", false},
                                                {"kdv", {{{"oran", 0}, {"kdv", 30}}}}}
                                        << QStringList{};
    }
    void dogrula() {
        QFETCH(Json, k);
        QFETCH(QStringList, sorunlar);
        QCOMPARE(sa::dogrula(k), sorunlar);
    }

    // The AI's raw reading becomes pool fields only through the conversion.
    void yz_cevir() {
        const Json b = Json::parse(R"({"tur":"tahsilat","tarih":" 29/07/2026 ","belge_no":"  N-1 ","satici":"ACME",
            "toplam":"yok","kdv":[{"oran":"x","kdv":0},{"oran":null,"kdv":5.556},{"oran":19.999,"net":100,"kdv":"?"},"z"],
            "guven":"orta","notu":"n","vkn":"123 456 7890","kalemler":["a"]})");
        const Json k = sa::_yz_kayit_cevir(b, "Serbest_Fis/a.png", "a.png");
        QCOMPARE(k["tur"], Json("tahsilat"));
        QCOMPARE(k["tarih"], Json("2026-07-29"));
        QCOMPARE(k["belge_no"], Json("N-1"));
        QCOMPARE(k["brut"], Json(0.0));
        QCOMPARE(k["kdv"], Json::parse(R"([{"oran":0.0,"kdv":5.56},{"oran":20.0,"net":100.0}])"));
        QCOMPARE(k["kdv_ayristir"], Json(false));
        QCOMPARE(k["yon"], Json("gelir"));
        QCOMPARE(k["vkn"], Json("1234567890"));
        QVERIFY(!k.contains("kalemler"));
        const Json d = sa::_yz_kayit_cevir(Json{{"tur", "makbuz"}, {"tarih", "31.02.2026"}, {"toplam", 10}}, "b", "b");
        QCOMPARE(d["tur"], Json("diger"));
        QCOMPARE(d["tarih"], Json(""));
        QCOMPARE(d["yon"], Json("gider"));
    }

    // Images through the fake service: a read one, a duplicate of an archived one, an
    // unreadable one (its copy kept, an empty record, one failure); the status sentence.
    void belge_okuma() {
        const QString a = png("fiş 1.JPG"), b = png("b.png"), c = png("c.png");
        const QJsonObject belge{{"tur", "okc_fisi"}, {"tarih", "01.08.2026"}, {"belge_no", "F-9"}, {"toplam", 120.0},
                                {"kdv", QJsonArray{QJsonObject{{"oran", 20}, {"kdv", 20.0}}}}};
        o_->sunucu.ekle(belgeler({belge}));
        o_->sunucu.ekle(belgeler({belge}));
        o_->sunucu.ekle(SahteYzSunucu::hata(400, "invalid_request_error", "bozuk istek"));
        QList<int> yuzdeler;
        QStringList mesajlar;
        sa::SerbestOkumaSonucu s;
        QCOMPARE(sor([&] {
                     s = sa::belge_oku(F, {a, "", b, c}, [&](int y, const QString& m) {
                         yuzdeler << y;
                         mesajlar << m;
                     });
                 }),
                 QString());
        QCOMPARE(o_->sunucu.istek_sayisi(), 3);
        QCOMPARE(s.dosya_sayisi, 3);
        QCOMPARE(s.eklenen.size(), 2);
        QCOMPARE(s.mukerrer, 1);
        QCOMPARE(s.sorunlu, 1);
        QCOMPARE(s.hatalar.size(), 1);
        QCOMPARE(s.hatalar[0].first, QString("c.png"));
        QCOMPARE(yuzdeler, (QList<int>{1, 33, 66, 100}));
        QCOMPARE(mesajlar[0], QString("fiş 1.JPG okunuyor… (1/3)"));
        QCOMPARE(mesajlar.last(), s.durum_metni());
        QCOMPARE(s.durum_metni(), QString("3 dosya işlendi, 2 yeni kayıt düştü · 1 belge zaten kayıtlıydı — MÜKERRER, atlandı · "
                                          "1 kayıtta eksik/sorunlu alan var (çift tıklayıp düzeltin) · 1 dosya okunamadı (boş "
                                          "kayıt açıldı) — Hesapları TANIMLAR'dan gelmeyen satırları işaretleyip 'İşaretlileri "
                                          "Tanımla…' deyin."));
        const QList<Json> l = sa::kayitlar(F);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0]["brut"], Json(120.0));
        QCOMPARE(l[0]["kaynak_dosya"], Json("fiş 1.JPG"));
        const QString kopya = QString::fromStdString(l[0]["belge"].get<std::string>());
        QVERIFY2(QRegularExpression("^Serbest_Fis/fiş 1 \\d{8}_\\d{6}\\.jpg$").match(kopya).hasMatch(), qPrintable(kopya));
        QVERIFY(QFile::exists(f_->dizin() + "/" + kopya));
        QCOMPARE(l[1]["kaynak_dosya"], Json("c.png"));
        QCOMPARE(l[1]["durum"], Json("taslak"));
        QCOMPARE(metinler(l[1]["sorunlar"]), QStringList{s.hatalar[0].second});
        QVERIFY(QFile::exists(f_->dizin() + "/" + QString::fromStdString(l[1]["belge"].get<std::string>())));

        // Archived earlier: still a duplicate.
        QList<Json> arsivli = l;
        arsivli[0]["rapor_id"] = "SR20260801_120000";
        QVERIFY(sa::_havuz_yaz(f_->dizin(), arsivli));
        o_->sunucu.ekle(belgeler({belge}));
        const int kopyalar = int(QDir(f_->dizin() + "/Serbest_Fis").entryList(QDir::Files).size());
        QCOMPARE(sa::belge_oku(F, {a}).mukerrer, 1);
        QCOMPARE(sa::aktif_kayitlar(F).size(), 1);
        QCOMPARE(int(QDir(f_->dizin() + "/Serbest_Fis").entryList(QDir::Files).size()), kopyalar);

        // Two documents of one name copied in one second: the second gets "_2"; the same bytes
        // again are the copy made already; a file already in the folder is not copied.
        QVERIFY(QDir().mkpath(o_->kok.yol("ikinci")));
        const QString a2 = o_->kok.yol("ikinci/fiş 1.JPG");
        {
            QFile d(a2);
            QVERIFY(d.open(QIODevice::WriteOnly));
            d.write("başka bir belgenin baytları");
        }
        const QString k1 = sa::belge_kaydet(F, a), k2 = sa::belge_kaydet(F, a2);
        QCOMPARE(sa::belge_kaydet(F, a), k1);
        QCOMPARE(sa::belge_kaydet(F, a2), k2);
        const QRegularExpression ad("^Serbest_Fis/fiş 1 (\\d{8}_\\d{6})(_(\\d+))?\\.jpg$");
        const auto m1 = ad.match(k1), m2 = ad.match(k2);
        QVERIFY2(m1.hasMatch() && m2.hasMatch() && k1 != k2, qPrintable(k1 + " " + k2));
        if (m1.captured(1) == m2.captured(1)) QCOMPARE(m2.captured(3).toInt(), std::max(m1.captured(3).toInt(), 1) + 1);
        QCOMPARE(sa::belge_kaydet(F, f_->dizin() + "/" + k1), k1);
        QCOMPARE(QFileInfo(f_->dizin() + "/" + k1).lastModified(), QFileInfo(a).lastModified());
    }

    // A paid reading while another program holds the pool: the record is kept as a draft
    // beside the pool and the status says why ("0 yeni kayıt" never stands for it); the next
    // reading, with the pool free, stores it first.
    void havuz_tutulurken() {
        const QString a = png("a.png"), b = png("b.png");
        const QJsonObject belge{{"tur", "okc_fisi"}, {"tarih", "01.08.2026"}, {"belge_no", "F-9"}, {"toplam", 120.0},
                                {"kdv", QJsonArray{QJsonObject{{"oran", 20}, {"kdv", 20.0}}}}};
        const QString bekleme = QDir(f_->dizin()).filePath("Fis_Raporu/" + sa::BEKLEYEN_OKUMALAR);
        o_->sunucu.ekle(belgeler({belge}));
        {
            HavuzTutucu tutucu(QDir(f_->dizin()).filePath("Fis_Raporu/serbest_fis_kayitlari.json"));
            QVERIFY(tutucu.tutuyor());
            const sa::SerbestOkumaSonucu s = sa::belge_oku(F, {a});
            QCOMPARE(o_->sunucu.istek_sayisi(), 1);
            QVERIFY(s.eklenen.isEmpty());
            QCOMPARE(s.bekleyen, 1);
            QCOMPARE(s.havuz_cumlesi, sa::HAVUZ_YAZILAMADI);
            QVERIFY2(s.durum_metni().startsWith("1 dosya işlendi · Kayıt havuzu yazılamadı — dosya başka bir programda açık "
                                                "olabilir. Okunan 1 kayıt taslak olarak bekliyor"),
                     qPrintable(s.durum_metni()));
            QVERIFY(!s.durum_metni().contains("0 yeni kayıt"));
            QVERIFY(sa::kayitlar(F).isEmpty());
            QCOMPARE(sa::bekleyen_okuma_sayisi(F), 1);
            // The free-voucher add says why it wrote nothing.
            QString neden;
            QCOMPARE(sa::kayit_ekle(F, Json{{"tarih", "2026-08-02"}}, &neden), 0);
            QCOMPARE(neden, sa::HAVUZ_YAZILAMADI);
        }
        QVERIFY(QFileInfo::exists(bekleme));
        o_->sunucu.ekle(belgeler({QJsonObject{{"tur", "okc_fisi"}, {"tarih", "02.08.2026"}, {"belge_no", "F-10"}, {"toplam", 60.0}}}));
        const sa::SerbestOkumaSonucu s2 = sa::belge_oku(F, {b});
        QCOMPARE(s2.bekleyen, 0);
        QStringList nolar;
        for (const Json& k : sa::kayitlar(F)) nolar << QString::fromStdString(k.value("belge_no", std::string()));
        QCOMPARE(nolar, (QStringList{"F-9", "F-10"}));
        QVERIFY(!QFileInfo::exists(bekleme));
    }

    // Without a key a list is still read whole and images give empty records; the status
    // sentence counts the failure.
    void anahtarsiz() {
        yapay_zeka::anahtar_sil();
        const QString l = xlsx("liste.xlsx", {{T("Tarih"), T("Toplam"), T("Belge No")},
                                              {T("01.08.2026"), T("100,00"), T("1")},
                                              {T("02.08.2026"), T("50,00"), T("2")},
                                              {T("01.08.2026"), T("70,00"), T("1")}});
        const sa::SerbestOkumaSonucu s = sa::belge_oku(F, {l, png("r.png")});
        QCOMPARE(o_->sunucu.istek_sayisi(), 0);
        // The list's second number 1 of that day with another amount is held back, not dropped.
        QCOMPARE(s.eklenen.size(), 4);
        QCOMPARE(s.mukerrer, 0);
        QCOMPARE(s.bekletilen.size(), 1);
        QCOMPARE(s.sorunlu, 1);
        QCOMPARE(s.hatalar.size(), 1);
        QCOMPARE(s.hatalar[0].second, QString("API anahtarı kayıtlı değil — belge okunamadı, değerleri kayda çift tıklayıp elle girin."));
        const QList<Json> k = sa::kayitlar(F);
        QCOMPARE(k[0]["kaynak"], Json("liste"));
        QCOMPARE(k[0]["tur"], Json("liste"));
        QCOMPARE(k[0]["kaynak_dosya"], Json("liste.xlsx"));
        QCOMPARE(k[3]["kaynak"], Json("belge"));
    }

    // A document read again is looked up by one identity in the free-voucher and the expense
    // pool alike: the same figures are a duplicate, other figures a correction held back as a
    // draft naming both, and a row a list gives twice is kept twice, the second held back as a
    // possible double row; "zaten kayıtlıydı" only for what the pool holds with those figures.
    void liste_yeniden_data() {
        QTest::addColumn<bool>("gider");      // the expense pool of a business-ledger company
        QTest::addColumn<QStringList>("ilk");  // rows of the first list: date|number|seller|total|VAT
        QTest::addColumn<QStringList>("ikinci");
        QTest::addColumn<bool>("fise_girdi");  // the first list's records went into a voucher
        QTest::addColumn<int>("eklenen");      // the second reading's
        QTest::addColumn<int>("mukerrer");
        QTest::addColumn<QStringList>("bekletilen");
        const QStringList ilk{"01.08.2026|A-1|ALFA LTD|1200|200", "02.08.2026|A-2|ALFA LTD|500|0"};
        const QStringList duzeltilmis{"01.08.2026|A-1|ALFA LTD|1320|220", "02.08.2026|A-2|ALFA LTD|500|0"};
        const QString duzeltme = QStringLiteral("A-1 · 01.08.2026: 1 no'lu kayıtta 1.200,00 TL (KDV 200,00), bu okumada 1.320,00 TL "
                                                "(KDV 220,00) — düzeltme mi? Doğru tutarı kayda çift tıklayıp onaylayın, yanlış olan "
                                                "kaydı silin.");
        const QStringList iki_satir{"03.08.2026||ŞOK MARKET|85,40|", "03.08.2026||ŞOK MARKET|85,40|"};
        const QString cift = QStringLiteral("ŞOK MARKET · 03.08.2026: listede aynı tutarla (85,40 TL) iki kez var — çift satır "
                                            "olabilir; ikisi de ayrı belgeyse kayda çift tıklayıp onaylayın, değilse bu kaydı (no 2) silin.");
        for (const bool g : {false, true}) {
            const char* p = g ? "gider, " : "serbest, ";
            QTest::newRow(qPrintable(p + QString("düzeltilmiş liste")))
                << g << ilk << duzeltilmis << false << 1 << 1 << QStringList{duzeltme};
            QTest::newRow(qPrintable(p + QString("aynı liste yeniden"))) << g << ilk << ilk << false << 0 << 2 << QStringList{};
            // Two equal rows of one list: the first reading keeps both (checked below), the
            // same list again adds nothing.
            QTest::newRow(qPrintable(p + QString("iki eşit satır"))) << g << QStringList{} << iki_satir << false << 2 << 0
                                                                      << QStringList{cift};
            QTest::newRow(qPrintable(p + QString("iki eşit satır yeniden"))) << g << iki_satir << iki_satir << false << 0 << 2
                                                                              << QStringList{};
        }
        // A correction of a document a produced voucher holds says where to reverse it.
        QTest::newRow("gider, fişe girmiş belgenin düzeltmesi")
            << true << ilk << duzeltilmis << true << 1 << 1
            << QStringList{duzeltme + QStringLiteral(" 1 no'lu kayıt fişe girdi: o fişteki kaydı Velon'da düzeltin.")};
    }
    void liste_yeniden() {
        QFETCH(bool, gider);
        QFETCH(QStringList, ilk);
        QFETCH(QStringList, ikinci);
        QFETCH(bool, fise_girdi);
        QFETCH(int, eklenen);
        QFETCH(int, mukerrer);
        QFETCH(QStringList, bekletilen);
        yapay_zeka::anahtar_sil();
        const QString firma = gider ? QStringLiteral("ISLETME") : F;
        std::unique_ptr<FirmaKurucu> isletme;
        if (gider) {
            isletme = std::make_unique<FirmaKurucu>(o_->kok.veri_koku(), firma);
            QVERIFY(defter::yaz(isletme->dizin(), defter::ISLETME));
        }
        int sira = 0;
        const auto liste = [&](const QStringList& satirlar) {
            QList<QList<HucreDegeri>> h{{T("Tarih"), T("Belge No"), T("Satıcı"), T("Toplam"), T("KDV")}};
            for (const QString& s : satirlar) {
                QList<HucreDegeri> r;
                for (const QString& c : s.split(u'|')) r << (c.isEmpty() ? HucreDegeri() : HucreDegeri::metin(c));
                h << r;
            }
            return xlsx(QStringLiteral("liste%1.xlsx").arg(++sira), h);
        };
        struct Okuma {
            int eklenen, mukerrer;
            QStringList bekletilen;
            QString durum;
        };
        const auto oku = [&](const QStringList& satirlar) {
            if (gider) {
                const auto s = isletme_gider::belge_oku(firma, {liste(satirlar)});
                return Okuma{int(s.eklenen.size()), s.mukerrer, s.bekletilen, s.durum_metni()};
            }
            const auto s = sa::belge_oku(firma, {liste(satirlar)});
            return Okuma{int(s.eklenen.size()), s.mukerrer, s.bekletilen, s.durum_metni()};
        };
        const auto kayitlar = [&] { return gider ? isletme_gider::kayitlar(firma) : sa::kayitlar(firma); };
        if (!ilk.isEmpty()) {
            const Okuma o = oku(ilk);
            QCOMPARE(o.eklenen, int(ilk.size()));
            if (fise_girdi) {
                const auto satir = gecmis_deposu::arsivle(firma, isletme_gider::MODUL, "ISLETME_isletme_gider_hizli_fis_2026-08.csv", "Gider");
                QVERIFY(satir);
                for (const Json& k : kayitlar())
                    QVERIFY(isletme_gider::kayit_guncelle(firma, k.value("no", 0), Json{{"rapor_id", satir->id.toStdString()}}));
            }
        }
        const int onceki = int(kayitlar().size());
        const Okuma o = oku(ikinci);
        QCOMPARE(o.bekletilen, bekletilen);
        QCOMPARE(o.eklenen, eklenen);
        QCOMPARE(o.mukerrer, mukerrer);
        QCOMPARE(o.durum.contains(QStringLiteral("zaten kayıtlı")), mukerrer > 0);
        if (!bekletilen.isEmpty())
            QVERIFY2(o.durum.contains(QStringLiteral("%1 kayıt fişe girmeden bekletildi — ").arg(bekletilen.size()) + bekletilen.first()),
                     qPrintable(o.durum));
        const QList<Json> son = kayitlar();
        QCOMPARE(int(son.size()), onceki + eklenen);
        // The record held back waits as a draft with its sentence until the user corrects it.
        if (!bekletilen.isEmpty()) {
            const Json& k = son.last();
            QCOMPARE(k["durum"], Json("taslak"));
            QVERIFY(k["sorunlar"].dump().find(bekletilen.first().toStdString()) != std::string::npos);
            const QStringList sorun = gider ? isletme_gider::kayit_sorunlari(k) : sa::dogrula(k);
            QVERIFY(sorun.contains(bekletilen.first()));
            // The earlier record of a correction waits beside it unless a voucher holds it.
            if (bekletilen.first().contains(QStringLiteral("düzeltme"))) {
                const Json& eski = son.first();
                const QStringList eski_sorun = gider ? isletme_gider::kayit_sorunlari(eski) : sa::dogrula(eski);
                QCOMPARE(eski_sorun.contains(QStringLiteral("A-1 · 01.08.2026: %1 no'lu kayıt aynı belgeyi 1.320,00 TL (KDV 220,00) "
                                                            "veriyor — düzeltme mi? Doğru tutarı onaylayın, yanlış olan kaydı silin.")
                                                 .arg(son.size())),
                         !fise_girdi);
            }
        }
    }

    // The list reader: header search, the roles, per-rate and single VAT columns, the rate
    // derived from amount and VAT, and its sentences.
    void excel_liste() {
        const QString y = xlsx("l.xlsx", {{T("Firma listesi")},
                                          {T("İşlem Tarihi"), T("Valör Tarihi"), T("Toplam KDV"), T("Ödenecek Tutar"),
                                           T("Satıcı Ünvanı"), T("VKN"), T("Belge Türü"), T("Fiş No"), T("KDV"), T("KDV %20"),
                                           T("Matrah %20")},
                                          {T("01.08.2026"), T(""), T(""), T("100,00"), T(" A "), S(1234567890), T("ÖKC fişi"),
                                           S(42), T("16,67"), T(""), T("")},
                                          {T("02.08.2026"), T(""), T(""), T("100,00"), T("B"), T("12"), T("e-Fatura"), T("7"),
                                           T("30,00"), T(""), T("")},
                                          {T("03.08.2026"), T(""), T(""), T("240,00"), T("C"), T(""), T(""), T(""), T("5,00"),
                                           T("40,00"), T("200,00")},
                                          {T(""), T(""), T(""), T("80,00")},
                                          {T(""), T(""), T(""), T("520,00")},
                                          {T("TOPLAM"), T(""), T(""), T("520,00")},
                                          {T(""), T("")}});
        const QList<Json> k = sa::_excel_liste_oku(y);
        // The totals below the list are no records: the labelled one, and the dateless one that
        // sums the rows above it.
        QCOMPARE(k.size(), 4);
        QCOMPARE(k[0]["tarih"], Json("2026-08-01"));
        QCOMPARE(k[0]["brut"], Json(100.0));
        QCOMPARE(k[0]["vkn"], Json("1234567890"));
        QCOMPARE(k[0]["belge_no"], Json("42"));
        QCOMPARE(k[0]["satici"], Json("A"));
        QCOMPARE(k[0]["tur"], Json("okc_fisi"));
        QCOMPARE(k[0]["kdv"], Json::parse(R"([{"oran":20.0,"kdv":16.67}])"));
        QCOMPARE(k[1]["tur"], Json("fatura"));
        QCOMPARE(k[1]["vkn"], Json(""));
        QCOMPARE(k[1]["kdv"], Json::parse(R"([{"oran":0.0,"kdv":30.0}])"));
        QCOMPARE(sa::dogrula(k[1]), QStringList{"KDV tutarı (30,00) okundu ama ORANI okunamadı — kayda çift tıklayıp oranı girin."});
        QCOMPARE(k[2]["tur"], Json("liste"));
        QCOMPARE(k[2]["kdv"], Json::parse(R"([{"oran":20.0,"kdv":40.0,"net":200.0}])"));
        QCOMPARE(k[2]["kdv_ayristir"], Json(true));
        QCOMPARE(sa::dogrula(k[3]), QStringList{"Tarih okunamadı — belge tarihini girin."});

        QList<QList<HucreDegeri>> derin(20, {T("x")});
        derin << QList<HucreDegeri>{T("Tarih"), T("Tutar")} << QList<HucreDegeri>{T("01.08.2026"), T("5")};
        QCOMPARE(sor([&] { sa::_excel_liste_oku(xlsx("d.xlsx", derin)); }),
                 QString("Excel listesinde başlık satırı bulunamadı.\nListede en az TARİH ve TOPLAM (ya da TUTAR) sütunları "
                         "olmalı (isteğe bağlı: AÇIKLAMA/SATICI · BELGE NO · VKN · KDV · KDV %1 · KDV %10 · KDV %20 · MATRAH "
                         "%20). İlk 20 satırda bu başlıklar aranır."));
        QCOMPARE(sor([&] { sa::_excel_liste_oku(xlsx("b.xlsx", {{T("Tarih"), T("Tutar")}, {T(""), T("")}})); }),
                 QString("Excel listesinde okunabilir satır yok — başlık bulundu ama altında tarih/tutar taşıyan satır çıkmadı."));
        QVERIFY(sor([&] { sa::_excel_liste_oku(o_->kok.yol("yok.xlsx")); }).startsWith("Excel listesi okunamadı: "));
    }

    // A legacy list reads like a new one; a tax number stored as a number keeps its digits.
    void xls_liste() {
        QString h;
        const QByteArray c = destek::python_calistir(R"PY(
import sys, xlwt
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("Liste")
for i, b in enumerate(["Tarih", "Toplam", "Vergi No", "KDV %10"]): ws.write(0, i, b)
ws.write(1, 0, "05.08.2026"); ws.write(1, 1, 110.0); ws.write(1, 2, 1234567890); ws.write(1, 3, 10.0)
wb.save(sys.argv[1])
print("ok")
)PY",
                                                     {o_->kok.yol("l.xls")}, &h);
        QVERIFY2(c.startsWith("ok"), qPrintable(h));
        const QList<Json> k = sa::_excel_liste_oku(o_->kok.yol("l.xls"));
        QCOMPARE(k.size(), 1);
        QCOMPARE(k[0]["vkn"], Json("1234567890"));
        QCOMPARE(k[0]["brut"], Json(110.0));
        QCOMPARE(k[0]["kdv"], Json::parse(R"([{"oran":10.0,"kdv":10.0}])"));
    }

    // Refusals before anything is copied or asked.
    void redler() {
        const QString p = png("a.png");
        const QString txt = o_->kok.yol("not.txt");
        QFile t(txt);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.close();
        QCOMPARE(sor([&] { sa::belge_oku(F, {p, txt}); }),
                 QString("Desteklenmeyen dosya türü: not.txt\nSerbest fişe görsel (PNG/JPG/WebP/GIF), PDF ya da Excel listesi "
                         "eklenebilir."));
        QCOMPARE(sor([&] { sa::belge_oku(F, {"", " "}); }), QString("Okunacak belge seçilmedi."));
        QCOMPARE(sor([&] { sa::belge_oku("YOK", {p}); }),
                 QString("Firma klasörü yok: %1").arg(QDir::toNativeSeparators(o_->kok.firmalar_dizini() + "/YOK")));
        QVERIFY(defter::yaz(f_->dizin(), defter::ISLETME));
        QVERIFY(sa::isletme_mi(F));
        QCOMPARE(sor([&] { sa::belge_oku(F, {p}); }), sa::ISLETME_MESAJI);
        QCOMPARE(o_->sunucu.istek_sayisi(), 0);
        QVERIFY(!QFileInfo::exists(f_->dizin() + "/Serbest_Fis") || QDir(f_->dizin() + "/Serbest_Fis").isEmpty());
    }

    // Archives: their documents are read, the notes reach the status, the work folder goes;
    // an archive without documents fails with one line per note.
    void arsivler() {
        yapay_zeka::anahtar_sil();
        QVERIFY(QDir().mkpath(o_->kok.yol("tmp")));
        o_->kok.ortam("TMPDIR", o_->kok.yol("tmp"));
        altyapi::ZipYazici z(o_->kok.yol("a.zip"));
        QFile pf(png("ic.png"));
        QVERIFY(pf.open(QIODevice::ReadOnly));
        z.ekle_bayt("klasor/ic.png", pf.readAll());
        z.ekle_bayt("oku.txt", "x");
        QVERIFY(z.kapat());
        const sa::SerbestOkumaSonucu s = sa::belge_oku(F, {o_->kok.yol("a.zip")});
        QCOMPARE(s.dosya_sayisi, 1);
        QCOMPARE(s.arsiv_notlari.size(), 1);
        QVERIFY(s.durum_metni().contains(" · a.zip: 1 dosya alındı, 1 dosya türü uygun olmadığı için atlandı. · "));
        QCOMPARE(sa::kayitlar(F)[0]["kaynak_dosya"], Json("ic.png"));
        // The work folder went with the reading.
        QCOMPARE(QDir(o_->kok.yol("tmp/Kalemto/ArsivAcma")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});

        altyapi::ZipYazici b(o_->kok.yol("b.zip"));
        b.ekle_bayt("oku.txt", "x");
        QVERIFY(b.kapat());
        QCOMPARE(sor([&] { sa::belge_oku(F, {o_->kok.yol("b.zip")}); }),
                 QString("Seçilen arşivlerde eklenebilir belge bulunamadı.\nb.zip: Arşivde uygun dosya yok (PNG JPG JPEG WEBP "
                         "GIF PDF XLSX XLS)."));
    }
};

QTEST_GUILESS_MAIN(TstSerbestAkis)
#include "tst_serbest_akis.moc"
