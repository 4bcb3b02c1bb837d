// The free-voucher history window over a temporary company with two archived productions:
// restoring several rows at once, no selection, the empty note, a pool that another program
// holds (the row stays and the reason shows), and closing without a restore.
#include "Arayuz/belge/diyalog_serbest_gecmis.h"
#include "Arayuz/ortak/bicim.h"
#include "destek/serbest_fikstur.h"
#include "ekran_goruntusu.h"
#include "z_ortami.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::diyalog_serbest_gecmis;
namespace sa = cekirdek::serbest_akis;
using altyapi::Json;
using test_destek::J;
using test_destek::serbest_fis;

class TstDiyalogSerbestGecmis : public QObject {
    Q_OBJECT

    std::unique_ptr<test_destek::SerbestOrtam> o_;

    void sec(SerbestGecmisDiyalogu& d, const QList<int>& satirlar) {
        d.tablo->clearSelection();
        for (int r : satirlar)
            d.tablo->selectionModel()->select(d.tablo->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    void init() {
        o_ = std::make_unique<test_destek::SerbestOrtam>(QList<QPair<QString, QString>>{{"100.01", "Kasa"}});
        o_->havuz_yaz(Json::array({serbest_fis(1, 120, Json::array(), R"({"rapor_id": "SR1"})"),
                                   serbest_fis(2, 60, Json::array(), R"({"rapor_id": "SR2"})"), serbest_fis(3, 30, Json::array())}));
        o_->f->json_yaz(QStringLiteral("Fis_Raporu/serbest_fis_gecmis.json"),
                        J(R"({"raporlar": [{"rapor_id": "SR1", "zaman": "2026-08-31 10:00", "donem": "2026-08", "kayit_sayisi": 1,
                                             "fis_sayisi": 1, "toplam": 1234.5, "xlsx": "a.xlsx", "rapor": "a.md"},
                                            {"rapor_id": "SR2", "zaman": "2026-09-30 11:00", "donem": "2026-09", "kayit_sayisi": 1,
                                             "fis_sayisi": 1, "toplam": 60}]})"));
    }
    void cleanup() { o_.reset(); }

    void satirlar_ve_geri_alma() {
        SerbestGecmisDiyalogu d(o_->firma);
        QCOMPARE(d.windowTitle(), QStringLiteral("Serbest Fiş — Geçmiş"));
        QCOMPARE(d.tablo->rowCount(), 2);
        QCOMPARE(d.tablo->item(0, 0)->text(), QStringLiteral("2026-09-30 11:00"));  // newest first
        QCOMPARE(d.tablo->item(1, 4)->text(), QStringLiteral("1.234,50"));
        QCOMPARE(d.tablo->item(1, 2)->text(), QStringLiteral("1"));
        d.show();
        ekran_goruntusu(&d, QStringLiteral("serbest_gecmis"));
        // No selection: nothing.
        d.dugme_geri_al->click();
        QVERIFY(!d.degisti);
        QCOMPARE(d.tablo->rowCount(), 2);
        // Both at once.
        sec(d, {0, 1});
        d.dugme_geri_al->click();
        QVERIFY(d.degisti);
        QCOMPARE(d.tablo->rowCount(), 0);
        QCOMPARE(sa::aktif_kayitlar(o_->firma).size(), 3);
        QVERIFY(d.isVisible());  // the window stays open
        QVERIFY(arayuz::bicim::bos_tablo_etiketi(d.tablo));
        QCOMPARE(arayuz::bicim::bos_tablo_etiketi(d.tablo)->text(), QStringLiteral("Henüz geçmişe alınmış üretim yok."));
        QVERIFY(d.hata->isHidden());
    }

    // A pool that another program holds: that row stays, the reason shows.
    void kilitli_havuz() {
        SerbestGecmisDiyalogu d(o_->firma);
        {
            HavuzTutucu tutucu(o_->havuz_yolu());
            QVERIFY(tutucu.tutuyor());
            sec(d, {1});
            d.dugme_geri_al->click();
        }
        QVERIFY(!d.degisti);
        QCOMPARE(d.tablo->rowCount(), 2);
        QVERIFY(!d.hata->isHidden());
        QVERIFY2(d.hata->text().contains(sa::HAVUZ_YAZILAMADI), qPrintable(d.hata->text()));
        QVERIFY2(!d.hata->text().contains(o_->havuz_yolu()), qPrintable(d.hata->text()));
        QCOMPARE(sa::aktif_kayitlar(o_->firma).size(), 1);
    }

    void kapatma() {
        SerbestGecmisDiyalogu d(o_->firma);
        d.show();
        d.close();
        QVERIFY(!d.degisti);
    }
};

QTEST_MAIN(TstDiyalogSerbestGecmis)
#include "tst_diyalog_serbest_gecmis.moc"
