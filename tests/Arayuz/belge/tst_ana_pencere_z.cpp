// The Z report through the main window: a photo reading from the Z tab runs in the job slot
// against the loopback fake AI service and opens the approval window on the added records; a
// reached cost cap starts nothing; a production shows its cards on the tab and its status line.
#include "Arayuz/belge/sekme_z.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gorevler.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Z_Raporu_Aktarim/fis_fikstur.h"
#include "destek/firma_kurucu.h"
#include "destek/yz_ortami.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz;
using altyapi::Json;
using test_destek::FirmaKurucu;
namespace z = cekirdek::z_akis;

namespace {

const QString F = QStringLiteral("F");

SahteYzSunucu::Yanit cevap(const QJsonArray& raporlar) {
    return SahteYzSunucu::json_mesaj(QJsonObject{{"raporlar", raporlar}, {"kontrol", QJsonValue::Null}});
}

QJsonObject gun(const char* tarih, const char* z_no, double brut) {
    return QJsonObject{{"tur", "gunluk"}, {"tarih", tarih}, {"z_no", z_no}, {"toplam", brut}, {"guven", "yuksek"},
                       {"kdv", QJsonArray{QJsonObject{{"oran", 20}, {"brut", brut}, {"net", QJsonValue::Null},
                                                      {"kdv", QJsonValue::Null}}}}};
}

bool is_bitsin(AnaPencere& p) { return QTest::qWaitFor([&] { return !p.is_suruyor(); }, 180000); }

} // namespace

class TstAnaPencereZ : public QObject {
    Q_OBJECT

    std::unique_ptr<YzOrtami> o_;
    std::unique_ptr<FirmaKurucu> f_;

    QString foto() {
        QImage i(40, 60, QImage::Format_RGB32);
        i.fill(Qt::white);
        const QString y = o_->kok.yol(QStringLiteral("z1.png"));
        return i.save(y, "PNG") ? y : QString();
    }

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(bicim::STIL); }
    void init() {
        o_ = std::make_unique<YzOrtami>();
        QVERIFY(o_->baslat());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, o_->kok.yol(QStringLiteral("qt")));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        cekirdek::ayarlar::uygula();
        f_ = std::make_unique<FirmaKurucu>(o_->kok.veri_koku(), F);
        const QString satis = fis_fikstur::serbest_kod({QStringLiteral("600.01"), QStringLiteral("649.01")});
        f_->plan_yaz({{"100.01", "Merkez Kasa"}, {"108.99", "Z Köprü"}, {satis, "Satışlar"}, {satis + ".001", "Satış %20"},
                      {"391.01.020", "KDV %20"}});
        z::z_kural_yaz(F, {{20, {satis + ".001", "Satış %20"}, {"391.01.020", "KDV %20"}}}, {}, {"108.99", "Z Köprü"},
                       QStringLiteral("aylik"));
        cekirdek::yapay_zeka::anahtar_kaydet(QStringLiteral("sk-ant-test-anahtar-123"));
    }
    void cleanup() {
        AnaPencere::yz_hakki_kancasi = {};
        f_.reset();
        o_.reset();
        QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u',')));
    }

    // Photos from the Z tab: the job slot reads them; the approval window opens on the added
    // records; the notice carries the reading's status sentence.
    void okuma() {
        o_->sunucu.ekle(cevap({gun("2026-08-01", "101", 120), gun("2026-08-02", "102", 240)}));
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        p.ekran_firma->firmayi_ac(F);
        auto onay = kutuyu_yanitla::dugme(QStringLiteral("Kapat"), [](QWidget* k) {
            return k->windowTitle().contains(QStringLiteral("Z kaydı onayı"));
        });
        auto* sekme = p.ekran_firma->sekme_z;
        sekme->foto_secici = [y = foto()](QWidget*) { return QStringList{y}; };
        QTest::mouseClick(sekme->dugme_foto, Qt::LeftButton);
        QVERIFY(is_bitsin(p));
        QTRY_VERIFY(onay->goruldu);
        QCOMPARE(onay->baslik, QStringLiteral("F — Z kaydı onayı  (1/2)"));
        QCOMPARE(cekirdek::gorevler::yukle().size(), 1);
        QCOMPARE(cekirdek::gorevler::yukle().first().baslik, QStringLiteral("F — Z raporu fotoğrafı okuma"));
        QCOMPARE(z::aktif_kayitlar(F).size(), 2);
        QVERIFY2(p.bildirim_seridi()->text().contains(QStringLiteral("fotoğraf")), qPrintable(p.bildirim_seridi()->text()));
        QCOMPARE(p.ekran_firma->aktif_modul(), QStringLiteral("z"));
        QCOMPARE(o_->sunucu.istek_sayisi(), 1);
    }

    // A reached cap: the sentence of the cost record and nothing started.
    void tavan() {
        AnaPencere p;
        QVERIFY(yedek_bitsin(p));
        AnaPencere::yz_hakki_kancasi = []() -> std::pair<bool, QString> {
            return {true, QStringLiteral("Aylık tavan 5,00 $ doldu.")};
        };
        QVERIFY(!p.z_okuma_baslat(F, {foto()}));
        QCOMPARE(p.bildirim_seridi()->text(), QStringLiteral("Aylık tavan 5,00 $ doldu. Belgeler okunmadı, kayıt açılmadı."));
        QVERIFY(!p.is_suruyor());
        QVERIFY(cekirdek::gorevler::yukle().isEmpty());
        QCOMPARE(o_->sunucu.istek_sayisi(), 0);
    }

    // A production from the tab: the cards on the tab, "F — Z: …" in the status bar.
    void uretim() {
        Json k{{"tur", "gunluk"}, {"tarih", "2026-08-01"}, {"z_no", "1"}, {"durum", "onayli"},
               {"kdv", Json::array({Json{{"oran", 20}, {"brut", 120}}})}};
        z::kayit_ekle(F, k);
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        p.ekran_firma->firmayi_ac(F);
        auto* sekme = p.ekran_firma->sekme_z;
        QSignalSpy durum(p.statusBar(), &QStatusBar::messageChanged);
        QVERIFY(sekme->dugme_uret->isEnabled());
        QTest::mouseClick(sekme->dugme_uret, Qt::LeftButton);
        QVERIFY(is_bitsin(p));
        QTRY_VERIFY(sekme->sonuc.has_value());
        QVERIFY(!sekme->sonuc->kayittan);
        QVERIFY(sekme->kartlar.size() >= 4);
        QVERIFY(!sekme->bant->isHidden());
        QStringList mesajlar;
        for (const auto& m : durum) mesajlar << m.at(0).toString();
        QVERIFY2(mesajlar.contains(QStringLiteral("F — Z: %1").arg(sekme->sonuc->durum_metni())), qPrintable(mesajlar.join(u'|')));
        QVERIFY2(p.bildirim_seridi()->text().contains(QStringLiteral("Fişleri Velon'da kontrol edin")),
                 qPrintable(p.bildirim_seridi()->text()));
        QVERIFY(sekme->dugme_hafiza->isEnabled());
        ekran_goruntusu(&p, QStringLiteral("ana_pencere_z_sonuc"));
    }
};

QTEST_MAIN(TstAnaPencereZ)
#include "tst_ana_pencere_z.moc"
