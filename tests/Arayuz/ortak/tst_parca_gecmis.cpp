// The shared history list on the sample company: measure cells (no window), the columns in
// first-seen order, the order kept by a header click, restoring several rows and a row the
// store no longer holds, no company, the detail card with a failing extra-rows callable and
// its restore button, and the window around the tab.
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_gecmis.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QtTest>

#include <stdexcept>

using namespace arayuz;
namespace pg = arayuz::parca_gecmis;
namespace gd = cekirdek::gecmis_deposu;
namespace sn = cekirdek::sentetik;
using Json = gd::Json;

namespace {

// The root member is built before the constructor body runs, so it is in place when the settings
// are applied and the sample company is written under veri_koku(). Each test that needs the
// company creates its own Ortam first.
struct Ortam {
    GeciciKok kok;
    Ortam() {
        cekirdek::ayarlar::uygula();
        sn::firma_kur(cekirdek::ayarlar::veri_koku(), sn::DEMO_ADI, sn::TOHUM);
    }
    // An older record with "Fiş" 3, then a newer one with "Fatura" 138 and "Tutar" 50403038.10.
    void iki_kayit() {
        // The two records share no measure key, so in the table each one leaves blanks under the
        // other's columns.
        Json eski = Json::object();
        eski["Fiş"] = 3;
        // A failing QVERIFY here returns only from this helper; the calling test goes on, which is
        // why the callers check sayi() themselves.
        QVERIFY(gd::arsivle(sn::DEMO_ADI, QStringLiteral("banka"), QStringLiteral("eski.xlsx"), QStringLiteral("Eski iş"),
                            QStringLiteral("2026-04"), QStringLiteral("eski özet"), eski));
        Json yeni = Json::object();
        yeni["Fatura"] = 138;
        yeni["Tutar"] = 50403038.10;
        QVERIFY(gd::arsivle(sn::DEMO_ADI, QStringLiteral("fatura"), QStringLiteral("yeni.json"), QStringLiteral("Yeni iş"),
                            QStringLiteral("2026-05"), QStringLiteral("yeni özet"), yeni));
    }
};

QStringList basliklar(QTableWidget* t) {
    QStringList l;
    for (int c = 0; c < t->columnCount(); ++c) l << t->horizontalHeaderItem(c)->text();
    return l;
}

// Reads item() without a null check, so every cell in the column must hold an item, blank ones
// included.
QStringList sutun(QTableWidget* t, int c) {
    QStringList l;
    for (int r = 0; r < t->rowCount(); ++r) l << t->item(r, c)->text();
    return l;
}

// Select adds to what is already selected, so the clear is what drops rows left from an earlier
// call. The Rows flag widens column 0 to the whole row.
void sec(QTableWidget* t, const QList<int>& satirlar) {
    t->clearSelection();
    for (int r : satirlar)
        t->selectionModel()->select(t->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

class TstParcaGecmis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The input is JSON text, so the parser decides whether a value is an integer, a fraction or a
    // boolean; "sayi" tells whether the cell also carries a numeric value beside its text.
    void olcu_hucresi_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("sayi");
        QTest::newRow("tamsayı") << "138" << "138" << true;
        QTest::newRow("tutar") << "50403038.1" << "50.403.038,10" << true;
        // One million is where whole numbers change form: 1000000 is grouped and gets two
        // decimals, 999999 stays as typed. A fraction gets two decimals at any size, as 12.5
        // becomes 12,50.
        QTest::newRow("milyon") << "1000000" << "1.000.000,00" << true;
        QTest::newRow("milyonun altı") << "999999" << "999999" << true;
        QTest::newRow("eksi tam") << "-42" << "-42" << true;
        QTest::newRow("kesirli küçük") << "12.5" << "12,50" << true;
        // A boolean is shown as text and must not pass for the number 1.
        QTest::newRow("doğruluk") << "true" << "true" << false;
        QTest::newRow("metin") << "\"3 fiş\"" << "3 fiş" << false;
    }
    void olcu_hucresi() {
        QFETCH(QString, json);
        const pg::OlcuHucresi h = pg::olcu_hucresi(Json::parse(json.toStdString()));
        QTEST(h.metin, "metin");
        QTEST(h.deger.has_value(), "sayi");
    }

    // Columns in first-seen order, cells, an order a header click does not change.
    void liste() {
        Ortam o;
        o.iki_kayit();
        qApp->setStyleSheet(bicim::STIL);
        pg::GecmisSekmesi s;
        s.yenile(sn::DEMO_ADI);
        QCOMPARE(s.sayi(), 2);
        // Measures are collected from the newest record down, so "Fatura" and "Tutar" come before
        // "Fiş" although "Fiş" was archived first. The summary stays last, after all measures.
        QCOMPARE(basliklar(s.tablo), (QStringList{QStringLiteral("Arşivlendi"), QStringLiteral("Başlık"),
                                                  QStringLiteral("Dönem"), QStringLiteral("Fatura"),
                                                  QStringLiteral("Tutar"), QStringLiteral("Fiş"), QStringLiteral("Özet")}));
        QCOMPARE(sutun(s.tablo, 1), (QStringList{QStringLiteral("Yeni iş"), QStringLiteral("Eski iş")}));
        // A measure the record lacks gives an empty cell, not a zero.
        QCOMPARE(sutun(s.tablo, 3), (QStringList{QStringLiteral("138"), QString()}));
        QCOMPARE(sutun(s.tablo, 4), (QStringList{QStringLiteral("50.403.038,10"), QString()}));
        QCOMPARE(sutun(s.tablo, 5), (QStringList{QString(), QStringLiteral("3")}));
        QVERIFY(s.tablo->item(0, 4)->textAlignment() & Qt::AlignRight);
        QCOMPARE(s.sayac->text(), QStringLiteral("2 kayıt"));
        QVERIFY(!s.dugme_geri_al->isEnabled());
        // The header receives mouse events on its viewport; the point lies 5 pixels inside section
        // 1, the title column. An ascending sort by title would put "Eski iş" first, so the
        // unchanged order shows that the click did not apply one.
        QTest::mouseClick(s.tablo->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(s.tablo->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
        QCOMPARE(sutun(s.tablo, 1), (QStringList{QStringLiteral("Yeni iş"), QStringLiteral("Eski iş")}));

        // The window around the tab.
        QWidget ust;
        // Declared after ust, so p is destroyed first and the parent has no child left to delete a
        // second time.
        std::unique_ptr<pg::GecmisPenceresi> p(pg::gecmis_penceresi(&ust, sn::DEMO_ADI));
        QCOMPARE(p->windowTitle(), QStringLiteral("Geçmiş — DEMO"));
        QCOMPARE(p->gecmis->sayi(), 2);
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        ekran_goruntusu(p.get(), QStringLiteral("gecmis_penceresi"));
    }

    // Three selected rows go back with one notice and three signals in table order; a row
    // the store dropped meanwhile counts as a failure.
    void geri_al() {
        Ortam o;
        o.iki_kayit();
        QVERIFY(gd::arsivle(sn::DEMO_ADI, QStringLiteral("pos"), QStringLiteral("ucuncu.xlsx"), QString()));
        pg::GecmisSekmesi s;
        s.yenile(sn::DEMO_ADI);
        QCOMPARE(s.sayi(), 3);
        // The ids are copied now because a restore refreshes the list and empties kayitlar.
        const QStringList idler{s.kayitlar[0].id, s.kayitlar[1].id, s.kayitlar[2].id};
        QSignalSpy bilgi(&s, &pg::GecmisSekmesi::bilgi);
        QSignalSpy alindi(&s, &pg::GecmisSekmesi::geri_alindi);
        sec(s.tablo, {0, 1, 2});
        QCOMPARE(s.dugme_geri_al->text(), QStringLiteral("↶ Çalışma Alanına Geri Al (3)"));
        QTest::mouseClick(s.dugme_geri_al, Qt::LeftButton);
        QCOMPARE(bilgi.count(), 1);
        QCOMPARE(bilgi.first().first().toString(), QStringLiteral("3 kayıt çalışma alanına geri alındı."));
        QCOMPARE(alindi.count(), 3);
        for (int i = 0; i < 3; ++i) QCOMPARE(alindi.at(i).first().toString(), idler[i]);
        QCOMPARE(s.sayi(), 0);
        QCOMPARE(s.sayac->text(), QStringLiteral("Geçmiş boş"));

        // The first half restored everything, so the store needs new records.
        o.iki_kayit();
        s.yenile();
        QCOMPARE(s.sayi(), 2);
        // Restored straight through the store without a yenile(), so row 1 in the tab is now
        // stale.
        QVERIFY(gd::geri_al(sn::DEMO_ADI, s.kayitlar[1].id));
        bilgi.clear();
        alindi.clear();
        sec(s.tablo, {0, 1});
        s.geri_al_secili();
        // Success and failure are told apart in two notices: a single restored row is named by its
        // title, failed rows are only counted. The signal comes for the restored row alone.
        QCOMPARE(bilgi.count(), 2);
        QCOMPARE(bilgi.at(0).first().toString(), QStringLiteral("'Yeni iş' çalışma alanına geri alındı."));
        QCOMPARE(bilgi.at(1).first().toString(), QStringLiteral("1 geçmiş kaydı düşürülemedi — dosya yazılamadı."));
        QCOMPARE(alindi.count(), 1);
    }

    void firmasiz() {
        // Only the root is set up here, with no sample company, and yenile() gets no name.
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        pg::GecmisSekmesi s;
        s.yenile();
        QCOMPARE(s.sayi(), 0);
        QCOMPARE(s.sayac->text(), QStringLiteral("Geçmiş boş"));
        QVERIFY(!s.dugme_geri_al->isEnabled());
        QVERIFY(!s.dugme_kunye->isEnabled());
    }

    // The card: its rows (a failing extra-rows callable adds none), and its restore button.
    void kunye() {
        Ortam o;
        o.iki_kayit();
        // The exception must stay inside the tab: the card still opens, with its ordinary rows.
        pg::GecmisSekmesi s({}, {}, [](const QString&, const pg::GecmisKaydi&) -> QList<QPair<QString, QString>> {
            throw std::runtime_error("okunamadı");
        });
        s.yenile(sn::DEMO_ADI);
        QStringList etiketler;
        // The answer is registered before kunye_ac because the card is answered while that call
        // runs. A failing QVERIFY in the lambda leaves only the lambda.
        auto kapat = kutuyu_yanitla::yanitla([&](QWidget* k, KutuKaydi&) {
            auto* d = qobject_cast<pg::GecmisDetayDiyalogu*>(k);
            QVERIFY(d);
            for (int r = 0; r < d->tablo->rowCount(); ++r) etiketler << d->tablo->item(r, 0)->text();
            d->dugme_kapat->click();
        });
        s.kunye_ac(0);
        QVERIFY(kapat->goruldu);
        QCOMPARE(kapat->baslik, QStringLiteral("Geçmiş — Yeni iş"));
        // The title appears in the window's caption rather than as a row, and "Fiş" is absent
        // because it belongs to the other record.
        QCOMPARE(etiketler, (QStringList{QStringLiteral("Modül"), QStringLiteral("Arşivlendi"), QStringLiteral("Dönem"),
                                         QStringLiteral("Fatura"), QStringLiteral("Tutar"), QStringLiteral("Özet")}));
        QCOMPARE(s.sayi(), 2);
        // With two records the valid rows are 0 and 1. No answer is registered for this call.
        s.kunye_ac(7);  // outside the list: nothing opens

        QSignalSpy alindi(&s, &pg::GecmisSekmesi::geri_alindi);
        auto geri = kutuyu_yanitla::dugme(QStringLiteral("↶ Çalışma Alanına Geri Al"));
        // Row 1 is the older record, so "Yeni iş" is the one left after the restore.
        s.kunye_ac(1);
        QVERIFY(geri->goruldu);
        QCOMPARE(alindi.count(), 1);
        QCOMPARE(s.sayi(), 1);
        QCOMPARE(s.kayitlar.first().baslik, QStringLiteral("Yeni iş"));
        QVERIFY(kutuyu_yanitla::yanitsizlar().isEmpty());
    }
};

QTEST_MAIN(TstParcaGecmis)
#include "tst_parca_gecmis.moc"
