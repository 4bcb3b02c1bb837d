// The free voucher through the main window: a reading of images added from the tab runs in the
// job slot against the loopback fake AI service and lands on the tab's list; a production from
// the tab runs in the job slot and lands on the tab (status line and status bar); a reached
// cost cap refuses images but lets a request of spreadsheet lists only run.
#include "Arayuz/belge/sekme_serbest.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Cekirdek/hizmet/gorevler.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "destek/sahte_yz_sunucu.h"
#include "destek/serbest_fikstur.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz;
using altyapi::Json;
using test_destek::J;

namespace {

bool is_bitsin(AnaPencere& p) { return QTest::qWaitFor([&] { return !p.is_suruyor(); }, 180000); }

} // namespace

class TstAnaPencereSerbest : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;
    std::unique_ptr<test_destek::FirmaKurucu> f_;
    const QString F = QStringLiteral("F");

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(bicim::STIL); }
    void init() {
        kok_ = std::make_unique<PencereKoku>();
        f_ = std::make_unique<test_destek::FirmaKurucu>(kok_->kok.veri_koku(), F);
        f_->plan_yaz({{"100.01", "Merkez Kasa"}, {"191.20", "KDV %20"}, {"770.01", "Mutfak"}});
        f_->json_yaz(QStringLiteral("Fis_Raporu/serbest_fis_kayitlari.json"),
                     Json{{"_sema", 1},
                          {"kayitlar", Json::array({test_destek::serbest_fis(
                                           1, 120, J(R"([{"oran": 20, "kdv": 20}])"),
                                           R"({"hesap": {"kod": "770.01"}, "karsi": {"kod": "100.01"},
                                               "kdv_hesaplar": {"20": {"kod": "191.20", "kaynak": "elle"}}})")})}});
    }
    void cleanup() {
        AnaPencere::yz_hakki_kancasi = {};
        f_.reset();
        kok_.reset();
        QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u',')));
    }

    // Two images added with "Belge Ekle…": the job "Belge okuma" reads them through the fake
    // service (one read, one the service refuses: an empty record and a warning); the records
    // land on the tab's list and the tab's status line and the notice carry the sentence.
    void okuma() {
        auto kasa = std::make_shared<cekirdek::kasa::BellekKasasi>();
        cekirdek::kasa::kasa_kur(kasa);
        struct KasaBirak {
            ~KasaBirak() { cekirdek::kasa::kasa_kur(nullptr); }
        } birak;
        SahteYzSunucu sunucu;
        QVERIFY(sunucu.baslat());
        kok_->kok.ortam(cekirdek::yapay_zeka::TEST_ADRESI_ORTAMI, sunucu.adres());
        cekirdek::yapay_zeka::anahtar_kaydet(QStringLiteral("sk-ant-test-anahtar-123"));
        const QJsonObject belge{{"tur", "okc_fisi"}, {"tarih", "03.08.2026"}, {"belge_no", "F-77"}, {"satici", "Bim"},
                                {"toplam", 240.0}, {"kdv", QJsonArray{QJsonObject{{"oran", 20}, {"kdv", 40.0}}}}};
        sunucu.ekle(SahteYzSunucu::json_mesaj(QJsonObject{{"belgeler", QJsonArray{belge}}}));
        sunucu.ekle(SahteYzSunucu::hata(400, QStringLiteral("invalid_request_error"), QStringLiteral("bozuk istek")));
        QStringList yollar;
        for (const char* ad : {"fis_a.png", "fis_b.png"}) {
            QImage i(40, 60, QImage::Format_RGB32);
            i.fill(Qt::white);
            yollar << kok_->kok.yol(QString::fromLatin1(ad));
            QVERIFY(i.save(yollar.last(), "PNG"));
        }

        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        p.ekran_firma->firmayi_ac(F);
        auto* sekme = p.ekran_firma->sekme_serbest;
        QCOMPARE(sekme->model->rowCount(), 1);
        QString baslik;
        sekme->dosya_secici = [&](QWidget*, const QString& b, const QString&) {
            baslik = b;
            return yollar;
        };
        QTest::mouseClick(sekme->dugme_ekle, Qt::LeftButton);
        QCOMPARE(baslik, QStringLiteral("Belge ekle"));
        QVERIFY(is_bitsin(p));
        QCOMPARE(sunucu.istek_sayisi(), 2);
        QCOMPARE(cekirdek::gorevler::yukle().size(), 1);
        QCOMPARE(cekirdek::gorevler::yukle().first().baslik, QStringLiteral("F — Belge okuma"));
        // The read record and the empty one of the refused file, beside the record already there.
        QTRY_COMPARE(sekme->model->rowCount(), 3);
        const QList<Json> kayitlar = cekirdek::serbest_akis::kayitlar(F);
        QCOMPARE(kayitlar.size(), 3);
        QCOMPARE(kayitlar[1]["belge_no"], Json("F-77"));
        QCOMPARE(kayitlar[1]["brut"], Json(240.0));
        QVERIFY(!kayitlar[2].value("sorunlar", Json::array()).empty());
        const QString cumle = sekme->durum->text();
        QVERIFY2(cumle.startsWith(QStringLiteral("2 dosya işlendi, 2 yeni kayıt düştü")), qPrintable(cumle));
        QVERIFY2(cumle.contains(QStringLiteral("1 dosya okunamadı")), qPrintable(cumle));
        QCOMPARE(p.bildirim_seridi()->text(), cumle);
        QCOMPARE(p.bildirim_seridi()->property("seviye").toString(), QStringLiteral("uyari"));
        QCOMPARE(p.ekran_firma->aktif_modul(), QStringLiteral("serbest"));
        QVERIFY(!sekme->son_okuma.isNull());
    }

    void uretim() {
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        p.ekran_firma->firmayi_ac(F);
        auto* sekme = p.ekran_firma->sekme_serbest;
        QSignalSpy durum(p.statusBar(), &QStatusBar::messageChanged);
        QVERIFY(sekme->dugme_uret->isEnabled());
        QTest::mouseClick(sekme->dugme_uret, Qt::LeftButton);
        QVERIFY(is_bitsin(p));
        QTRY_VERIFY(sekme->sonuc.has_value());
        QVERIFY2(sekme->durum->text().startsWith(QStringLiteral("Fiş üretildi: 1 fiş · 120,00 TL belge toplamı")),
                 qPrintable(sekme->durum->text()));
        QStringList mesajlar;
        for (const auto& m : durum) mesajlar << m.at(0).toString();
        QVERIFY2(mesajlar.contains(QStringLiteral("F — Serbest fiş: %1").arg(sekme->sonuc->durum_metni())), qPrintable(mesajlar.join(u'|')));
        QVERIFY(sekme->dugme_gecmise_al->isEnabled());
        ekran_goruntusu(&p, QStringLiteral("ana_pencere_serbest_sonuc"));
    }

    void tavan() {
        AnaPencere p;
        QVERIFY(yedek_bitsin(p));
        AnaPencere::yz_hakki_kancasi = []() -> std::pair<bool, QString> {
            return {true, QStringLiteral("Aylık tavan 5,00 $ doldu.")};
        };
        QVERIFY(!p.serbest_okuma_baslat(F, {QStringLiteral("/yok/fis.png"), QStringLiteral("/yok/liste.xlsx")}));
        QCOMPARE(p.bildirim_seridi()->text(), QStringLiteral("Aylık tavan 5,00 $ doldu. Belgeler okunmadı, kayıt açılmadı."));
        QCOMPARE(p.bildirim_seridi()->property("seviye").toString(), QStringLiteral("uyari"));
        QVERIFY(!p.is_suruyor());
        QVERIFY(cekirdek::gorevler::yukle().isEmpty());
        // Lists only: the reading runs (its failure on a missing file ends in the job's error box).
        auto kutular = kutuyu_yanitla::yanitla([](QWidget* k, KutuKaydi&) { k->close(); }, {}, true);
        QVERIFY(p.serbest_okuma_baslat(F, {QStringLiteral("/yok/liste.xlsx"), QStringLiteral("/yok/b.csv")}));
        QVERIFY(is_bitsin(p));
        QCOMPARE(cekirdek::gorevler::yukle().size(), 1);
    }
};

QTEST_MAIN(TstAnaPencereSerbest)
#include "tst_ana_pencere_serbest.moc"
