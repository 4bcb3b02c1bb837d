// The office view widgets offscreen: the view dropdown with its tooltip and its refill (no
// change signal, a choice that disappears falls back to the first item), the hide/show entries
// of a context menu and the modules they pass, and the notice sentences.
#include "Arayuz/beyanname/parca_gorunum.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "ekran_goruntusu.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QAbstractItemView>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz;
namespace pg = arayuz::parca_gorunum;
namespace bt = cekirdek::beyanname_takip;

namespace {

// Item texts in display order. Comparing the whole list checks wording, order and number of items
// together; kodlar() does the same for the codes stored as item data.
QStringList metinler(const QComboBox* k) {
    QStringList l;
    for (int i = 0; i < k->count(); ++i) l << k->itemText(i);
    return l;
}

QStringList kodlar(const QComboBox* k) {
    QStringList l;
    for (int i = 0; i < k->count(); ++i) l << k->itemData(i).toString();
    return l;
}

} // namespace

class TstParcaGorunum : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // KALEMTO_PROGRAM_DIZINI must be a string literal, since it is joined to "/Yazitipi" at
        // compile time inside QStringLiteral.
        bicim::yazitiplerini_yukle(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/Yazitipi"));
        qApp->setStyleSheet(bicim::STIL);
    }

    void gorunum_kutusu() {
        QWidget sayfa;
        auto* satir = new QHBoxLayout(&sayfa);
        satir->addWidget(new QLabel(QStringLiteral("Görünüm:")));
        QComboBox* kutu = pg::gorunum_kutusu();
        // Adding the box to the page's layout makes the page its parent, so the box is destroyed
        // with sayfa and needs no delete.
        satir->addWidget(kutu);
        satir->addStretch(1);
        QCOMPARE(kutu->objectName(), QStringLiteral("kutuGorunum"));
        QCOMPARE(kutu->sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The longest fixed label, "Yalnız gizlenenler", has exactly 18 characters. With this size
        // policy the width follows that minimum instead of the items, so a longer label needs a
        // larger number; the pixel check further down guards the result.
        QCOMPARE(kutu->minimumContentsLength(), 18);
        QCOMPARE(kutu->toolTip().split(u'\n'),
                 (QStringList{"Hangi firmalar listelensin:",
                              "· Etkin müşteriler — bu yılın Velon müşteri listesindekiler ve programdaki firmalar",
                              "· + Eski müşteriler — artık müşteriniz olmayanlar da",
                              "· + Gizlenenler — 'Gizle' dediğiniz firmalar da (soluk görünür)",
                              "· Yalnız gizlenenler — geri getirmek için"}));

        QSignalSpy degisim(kutu, &QComboBox::currentIndexChanged);
        // The flag decides whether the former customers' entry is offered, and the number is the
        // count of hidden firms shown in the label, so 3 gives "+ Gizlenenler (3)".
        pg::gorunum_doldur(kutu, true, 3);
        QCOMPARE(metinler(kutu), (QStringList{"Etkin müşteriler", "+ Eski müşteriler", "+ Gizlenenler (3)", "Tümü",
                                              "Yalnız gizlenenler"}));
        QCOMPARE(kodlar(kutu), bt::GORUNUMLER());
        QCOMPARE(kutu->currentData().toString(), bt::GORUNUM_ETKIN);

        // A choice still offered stays; the count follows.
        kutu->setCurrentIndex(kutu->findData(bt::GORUNUM_TUMU));
        // setCurrentIndex() has just emitted a change of its own. Clearing the spy leaves only
        // what the refill might emit, which must be nothing.
        degisim.clear();
        pg::gorunum_doldur(kutu, true, 0);
        QCOMPARE(kutu->currentData().toString(), bt::GORUNUM_TUMU);
        // A count of zero keeps the entry in the list. It sits at index 2 because the former
        // customers' entry is present before it.
        QCOMPARE(kutu->itemText(2), QStringLiteral("+ Gizlenenler (0)"));
        QCOMPARE(degisim.count(), 0);

        // Former customers can no longer be told apart: back to the first item, silently.
        kutu->setCurrentIndex(kutu->findData(bt::GORUNUM_ESKI));
        degisim.clear();
        // With false the list shrinks from five items to four and the code chosen above is no
        // longer among them.
        pg::gorunum_doldur(kutu, false, 3);
        QCOMPARE(metinler(kutu),
                 (QStringList{"Etkin müşteriler", "+ Gizlenenler (3)", "Tümü", "Yalnız gizlenenler"}));
        QCOMPARE(kutu->currentText(), QStringLiteral("Etkin müşteriler"));
        QCOMPARE(degisim.count(), 0);
        // The refill must leave the box unblocked; otherwise later choices by the user would reach
        // no slot.
        QVERIFY(!kutu->signalsBlocked());

        sayfa.resize(420, 48);
        sayfa.show();
        // The layout gives the box its real width once the page is shown, so the width is measured
        // only after the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        QVERIFY(kutu->width() >= kutu->fontMetrics().horizontalAdvance(QStringLiteral("Yalnız gizlenenler")));
        ekran_goruntusu(&sayfa, QStringLiteral("parca_gorunum_kutu"));
        kutu->showPopup();
        // The open list lives in a popup window of its own, so the picture is taken of the view's
        // window and not of sayfa.
        ekran_goruntusu(kutu->view()->window(), QStringLiteral("parca_gorunum_liste"));
        kutu->hidePopup();
    }

    void gizle_menusu_data() {
        QTest::addColumn<bool>("gizli");
        QTest::addColumn<QStringList>("etiketler");
        QTest::newRow("görünen") << false
                                 << QStringList{"Gizle (bu ekranda)", "Gizle (bütün Ofis ekranlarında)"};
        QTest::newRow("gizli") << true << QStringList{"Göster (bu ekranda)", "Göster (bütün Ofis ekranlarında)"};
    }
    void gizle_menusu() {
        QFETCH(bool, gizli);
        QFETCH(QStringList, etiketler);
        QMenu menu;
        // One list per callback, each entry being the modules passed by one triggered action.
        // Keeping them apart shows whether an entry called the wrong callback.
        QList<QStringList> gizlenen, gosterilen;
        pg::gizle_menusu(
            &menu, gizli, QStringLiteral("beyanname"), [&](const QStringList& m) { gizlenen << m; },
            [&](const QStringList& m) { gosterilen << m; });
        const QList<QAction*> eylemler = menu.actions();
        QStringList l;
        for (QAction* a : eylemler) l << a->text();
        QCOMPARE(l, etiketler);
        menu.adjustSize();
        ekran_goruntusu(&menu, QStringLiteral("parca_gorunum_menu_") + QTest::currentDataTag());
        // Triggered in menu order, so the first call must pass only the current module,
        // "beyanname", and the second all three office modules.
        for (QAction* a : eylemler) a->trigger();
        const QList<QStringList> beklenen{{"beyanname"}, {"cari", "beyanname", "entegrasyon"}};
        // For a visible firm the calls must land in gizlenen and for a hidden one in gosterilen;
        // the next check requires the opposite list to stay empty.
        QCOMPARE(gizli ? gosterilen : gizlenen, beklenen);
        QVERIFY((gizli ? gizlenen : gosterilen).isEmpty());
    }

    void bildirim_data() {
        QTest::addColumn<QStringList>("adlar");
        QTest::addColumn<QStringList>("moduller");
        QTest::addColumn<QString>("modul");
        QTest::addColumn<bool>("gizlendi");
        QTest::addColumn<QString>("beklenen");
        const QStringList hepsi{"cari", "beyanname", "entegrasyon"};
        // A single firm is called by its name; from two on, the sentence gives the number instead.
        QTest::newRow("bir firma") << QStringList{"ORNEK LTD"} << QStringList{"beyanname"} << "beyanname" << true
                                   << "ORNEK LTD gizlendi — Beyanname Takibi ekranında görünmez. Geri getirmek: "
                                      "Görünüm › + Gizlenenler.";
        // The way back depends on the current module: although "entegrasyon" is among the hidden
        // modules here, the screen is "beyanname", so the hint still points to the view dropdown.
        QTest::newRow("üç firma her yerde")
            << QStringList{"A", "B", "C"} << hepsi << "beyanname" << true
            << "3 firma gizlendi — Müşteri Cari, Beyanname Takibi, Entegrasyon ekranlarında görünmez. Geri getirmek: "
               "Görünüm › + Gizlenenler.";
        // Three names with one empty count as 2 firms. The module "fatura" gets no screen name in
        // the sentence, which leaves one screen and therefore the singular "ekranında".
        QTest::newRow("boş ad düşer") << QStringList{"", "A", "B"} << QStringList{"cari", "fatura"} << "cari" << true
                                      << "2 firma gizlendi — Müşteri Cari ekranında görünmez. Geri getirmek: Görünüm › "
                                         "+ Gizlenenler.";
        // The firm name contains "%1", the marker QString::arg() replaces. It must come out
        // unchanged, so text filled in after the name must not land inside it. This module also
        // has its own hint for bringing a firm back.
        QTest::newRow("entegrasyon")
            << QStringList{"%1 LTD"} << QStringList{"entegrasyon"} << "entegrasyon" << true
            << "%1 LTD gizlendi — Entegrasyon ekranında görünmez. Geri getirmek: Firma Ekle / Düzenle › "
               "'Gizlenenleri de göster' › Göster.";
        // The modules are passed as "entegrasyon", "cari" but named as Müşteri Cari, Entegrasyon:
        // the sentence follows a fixed order, not the order of the input. A firm shown again gets
        // no hint about the way back.
        QTest::newRow("gösterildi") << QStringList{"A", "B"} << QStringList{"entegrasyon", "cari"} << "cari" << false
                                    << "2 firma yeniden görünür: Müşteri Cari, Entegrasyon.";
    }
    void bildirim() {
        QFETCH(QStringList, adlar);
        QFETCH(QStringList, moduller);
        QFETCH(QString, modul);
        QFETCH(bool, gizlendi);
        QFETCH(QString, beklenen);
        QCOMPARE(pg::gizle_bildirimi(adlar, moduller, modul, gizlendi), beklenen);
    }
};

QTEST_MAIN(TstParcaGorunum)
#include "tst_parca_gorunum.moc"
