// The free voucher through the main window: a production from the tab runs in the job slot
// and lands on the tab (status line and status bar); a reached cost cap refuses images but
// lets a request of spreadsheet lists only run.
#include "Arayuz/belge/sekme_serbest.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Cekirdek/hizmet/gorevler.h"
#include "destek/serbest_fikstur.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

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
