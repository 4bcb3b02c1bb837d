// The month chooser of learning from Velon's journal on the sample company after a real bank
// run (its archive starts in April 2026): the default months and summary, the gap note, the
// presets and the disabled accept, the year change, January without a statement, and the bank
// box; with a look at the window.
#include "Arayuz/ekstre/diyalog_velon_ogren.h"
#include "Arayuz/ekstre/diyalog_kapilari.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QtTest>

#include <memory>

using arayuz::diyalog_velon_ogren::VelonOgrenDiyalogu;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;

namespace {

// Returns the captions of the ticked month boxes in the order of `ay_kutulari`, so a comparison
// also checks the calendar order. The year is not part of it; `aylar()` gives the months with
// their year.
QStringList isaretli(const VelonOgrenDiyalogu& d) {
    QStringList l;
    for (const QCheckBox* k : d.ay_kutulari)
        if (k->isChecked()) l << k->text();
    return l;
}

QStringList ogeler(const QComboBox* k) {
    QStringList l;
    for (int i = 0; i < k->count(); ++i) l << k->itemText(i);
    return l;
}

} // namespace

// The company and its bank run are built once and shared by the tests, while each test opens
// windows of its own. A test that needs a different company changes a copy of `demo_`.
class TstDiyalogVelonOgren : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;
    fm::Firma demo_;

private Q_SLOTS:
    // The order matters: the bank run needs the company on disk, and `demo_` is read after both. A
    // failed check here makes Qt Test skip the test functions. The last check guards the tests
    // that pick entry 1 of the bank box.
    void initTestCase() {
        kok_ = std::make_unique<PencereKoku>();
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI).xlsx_yolu.isEmpty());
        demo_ = fm::firma_bilgisi(sn::DEMO_ADI);
        QVERIFY(!demo_.banka_hesaplari.isEmpty());
    }
    // Runs after each test function and each data row, so a box nobody answered fails the test
    // that caused it.
    void cleanup() { QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u','))); }
    void cleanupTestCase() { kok_.reset(); }

    void ozet_metni_data() {
        QTest::addColumn<QStringList>("aylar");
        QTest::addColumn<QString>("metin");
        QTest::newRow("üç ay") << QStringList{"2026-01", "2026-02", "2026-03"}
                               << "Velon'dan 01.01.2026 – 31.03.2026 yevmiyesi indirilecek · 3 ay incelenecek.";
        // The range runs from the first to the last chosen month, and the gap is what lies
        // between: January to March spans 3 months, 2 are chosen, so 1 is downloaded but not
        // examined.
        QTest::newRow("boşluklu") << QStringList{"2026-01", "2026-03"}
                                  << "Velon'dan 01.01.2026 – 31.03.2026 yevmiyesi indirilecek · 2 ay incelenecek "
                                     "(aradaki 1 ay indirilir ama incelenmez).";
        // The end date is the real last day of the month: 2024 is a leap year, so February ends on
        // the 29th.
        QTest::newRow("artık yıl şubatı") << QStringList{"2024-02"}
                                          << "Velon'dan 01.02.2024 – 29.02.2024 yevmiyesi indirilecek · 1 ay incelenecek.";
        // No months give an empty text; the window shows its own request to pick a month instead.
        QTest::newRow("hiç") << QStringList{} << "";
    }
    void ozet_metni() {
        QFETCH(QStringList, aylar);
        QFETCH(QString, metin);
        QCOMPARE(arayuz::diyalog_velon_ogren::ozet_metni(aylar), metin);
    }

    void varsayilan_ve_on_ayarlar() {
        // The fixed date keeps the expected years and months independent of the day the test runs.
        VelonOgrenDiyalogu d(demo_, nullptr, QDate(2026, 7, 10));
        QCOMPARE(d.windowTitle(), QStringLiteral("Velon'dan Öğren — DEMO"));
        QCOMPARE(ogeler(d.yil), (QStringList{"2027", "2026", "2025", "2024", "2023"}));
        QCOMPARE(d.yil->currentText(), QStringLiteral("2026"));
        // The archive begins in April 2026, so the months of that year before it are ticked:
        // January to March.
        QCOMPARE(isaretli(d), (QStringList{"Ocak", "Şubat", "Mart"}));
        QCOMPARE(d.ozet->text(), QStringLiteral("Velon'dan 01.01.2026 – 31.03.2026 yevmiyesi indirilecek · 3 ay incelenecek."));
        QCOMPARE(d.aylar(), (QStringList{"2026-01", "2026-02", "2026-03"}));
        QVERIFY(d.dugme_al->isEnabled() && d.dugme_al->isDefault());

        // January and March only: the gap note.
        d.ay_kutulari[1]->setChecked(false);
        QCOMPARE(d.ozet->text(), QStringLiteral("Velon'dan 01.01.2026 – 31.03.2026 yevmiyesi indirilecek · 2 ay "
                                                "incelenecek (aradaki 1 ay indirilir ama incelenmez)."));

        // The year moves the range and keeps the months.
        d.yil->setCurrentIndex(d.yil->findData(2024));
        // February, unticked above, stays off under the new year, which shows that the ticks are
        // kept apart from the year.
        QCOMPARE(d.aylar(), (QStringList{"2024-01", "2024-03"}));
        QVERIFY(d.ozet->text().startsWith(QStringLiteral("Velon'dan 01.01.2024 – 31.03.2024")));

        // "Hiçbiri" refuses; a tick enables again; "Tümü" keeps the year; the preset restores both.
        QTest::mouseClick(d.dugme_hicbiri, Qt::LeftButton);
        QCOMPARE(d.ozet->text(), QStringLiteral("En az bir ay seçin."));
        QVERIFY(!d.dugme_al->isEnabled());
        QVERIFY(d.aylar().isEmpty());
        // Index 11 is December. `setChecked` emits `toggled` but not `clicked`, so this also
        // checks that the window reacts to changes made from code.
        d.ay_kutulari[11]->setChecked(true);
        QVERIFY(d.dugme_al->isEnabled());
        QTest::mouseClick(d.dugme_tumu, Qt::LeftButton);
        QCOMPARE(d.aylar().size(), 12);
        QCOMPARE(d.aylar().first(), QStringLiteral("2024-01"));
        QTest::mouseClick(d.dugme_onceki, Qt::LeftButton);
        QCOMPARE(d.yil->currentText(), QStringLiteral("2026"));
        QCOMPARE(d.aylar(), (QStringList{"2026-01", "2026-02", "2026-03"}));
    }

    void banka_kutusu() {
        VelonOgrenDiyalogu d(demo_, nullptr, QDate(2026, 7, 10));
        QCOMPARE(ogeler(d.banka), (QStringList{"Tüm bankalar", "102.01.001 · ÖRNEK BANKASI TL"}));
        QVERIFY(d.hesap().isEmpty());
        // Entry 0 stands for all banks and yields an empty account; any other entry yields the
        // bare code, without the name shown after the dot.
        d.banka->setCurrentIndex(1);
        QCOMPARE(d.hesap(), QStringLiteral("102.01.001"));

        // A company without bank accounts: only "Tüm bankalar".
        fm::Firma bos = demo_;
        // Only the copy loses its accounts, as later tests still need those in `demo_`.
        bos.banka_hesaplari.clear();
        VelonOgrenDiyalogu d2(bos, nullptr, QDate(2026, 7, 10));
        QCOMPARE(ogeler(d2.banka), QStringList{"Tüm bankalar"});
        QVERIFY(d2.hesap().isEmpty());
    }

    // Opened in January with no statement loaded: the whole previous year, the current year
    // still first in the box.
    void ocakta_ekstresiz() {
        fm::Firma yeni = demo_;
        yeni.ad = QStringLiteral("YENI");
        // An empty directory of its own keeps the new company away from the archive of the sample
        // one, which would otherwise set the default months.
        yeni.dizin = QDir(cekirdek::ayarlar::veri_koku()).filePath(QStringLiteral("bos_firma"));
        QVERIFY(QDir().mkpath(yeni.dizin));
        // On 15 January 2027 no month of 2027 is complete, so the default falls back to all twelve
        // months of 2026.
        VelonOgrenDiyalogu d(yeni, nullptr, QDate(2027, 1, 15));
        QCOMPARE(d.yil->itemText(0), QStringLiteral("2027"));
        QCOMPARE(d.yil->currentText(), QStringLiteral("2026"));
        QCOMPARE(d.aylar().size(), 12);
        QCOMPARE(d.aylar().last(), QStringLiteral("2026-12"));
    }

    // The door without a hook opens the real window and reads its choice.
    void kapi() {
        // The answer is registered before the door is called, because the call returns only after
        // the window has closed.
        auto k = kutuyu_yanitla::yanitla(
            [](QWidget* w, KutuKaydi&) {
                auto* d = qobject_cast<VelonOgrenDiyalogu*>(w);
                d->banka->setCurrentIndex(1);
                QTest::mouseClick(d->dugme_al, Qt::LeftButton);
            },
            kutuyu_yanitla::tur<VelonOgrenDiyalogu>());
        const auto S = arayuz::diyaloglar::velon_ogren(demo_, nullptr);
        QVERIFY(k->goruldu);
        // The door is given no date, so the months may depend on the current day; only their
        // presence is checked.
        QVERIFY(S.kabul && !S.aylar.isEmpty());
        QCOMPARE(S.hesap, QStringLiteral("102.01.001"));
    }

    // Enter accepts through the default button; Esc rejects.
    void tuslar() {
        VelonOgrenDiyalogu d(demo_, nullptr, QDate(2026, 7, 10));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        ekran_goruntusu(&d, QStringLiteral("diyalog_velon_ogren"));
        // The label wraps its text, so it needs at least the height for its actual width or lines
        // would be cut off. The sizes are final only once the window is shown.
        QVERIFY(d.ozet->height() >= d.ozet->heightForWidth(d.ozet->width()));
        // The key goes to the dialog itself, which passes Enter on to its default button, here
        // `dugme_al`.
        QTest::keyClick(&d, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        VelonOgrenDiyalogu e(demo_, nullptr, QDate(2026, 7, 10));
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QTest::keyClick(&e, Qt::Key_Escape);
        QCOMPARE(e.result(), int(QDialog::Rejected));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it; without
// that the Q_OBJECT members would be undefined at link time.
QTEST_MAIN(TstDiyalogVelonOgren)
#include "tst_diyalog_velon_ogren.moc"
