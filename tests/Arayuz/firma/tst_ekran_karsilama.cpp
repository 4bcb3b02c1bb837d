// The home page and its widget editor: the greeting, the column counts and bars, the page
// without companies and on the sample company after a run, hand-made home-page data (pending
// groups, categories, bars), hiding widgets without a second read, the hidden-companies line,
// the company panel's keys and search, and the editor's presets, order and saving.
#include "Arayuz/firma/diyalog_widget.h"
#include "Arayuz/firma/ekran_karsilama.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/bekleyen_isler.h"
#include "Cekirdek/beyanname/ofis_firmalar.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/yedek.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QtTest>

using namespace arayuz;
namespace pn = cekirdek::pano;
namespace bi = cekirdek::bekleyen_isler;
namespace sn = cekirdek::sentetik;
namespace ay = cekirdek::ayarlar;

namespace {

// The firm name is padded to two digits but the text and path are not: n = 7 gives "FIRMA07" and
// "iş 7". With hedefli set, the item gets one target, and the run-all button tested further down
// counts such targets.
bi::Is is_(int tur, int n, bool hedefli = false) {
    bi::Is i = bi::yeni_is(tur, QStringLiteral("FIRMA%1").arg(n, 2, 10, QLatin1Char('0')), QStringLiteral("iş %1").arg(n));
    if (hedefli) i.hedefler = {{i.firma, QStringLiteral("102.01.001"), QStringLiteral("/k/%1.json").arg(n)}};
    return i;
}

// Searches the whole tree below w, not just direct children, and keeps findChildren order, which
// callers rely on with first(). An empty ad takes the text of every label.
QStringList metinler(QWidget* w, const QString& ad = {}) {
    QStringList l;
    for (QLabel* e : w->findChildren<QLabel*>()) {
        if (!ad.isEmpty() && e->objectName() != ad) continue;
        // For an EtiketDar the test reads tamMetin() instead of text(), so the comparison does not
        // hang on what the label shows at its present width.
        auto* d = qobject_cast<bicim::EtiketDar*>(e);
        l << (d ? d->tamMetin() : e->text());
    }
    return l;
}

// Returns an empty list when no button has that object name. Callers that go straight to first()
// or last() therefore need a card that really carries the button.
QList<QPushButton*> dugmeler(QWidget* w, const QString& ad) {
    QList<QPushButton*> l;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->objectName() == ad) l << b;
    return l;
}

// The stretch of a bar part inside its bar.
int esneme(QWidget* parca) {
    // The stretch belongs to the parent's layout, not to the widget, so it has to be asked for by
    // index. A layout that is not a QBoxLayout gives -1, which no expected value matches. The part
    // must have a parent widget.
    auto* d = qobject_cast<QBoxLayout*>(parca->parentWidget()->layout());
    return d ? d->stretch(d->indexOf(parca)) : -1;
}

// How many of the grid's cards stand in its first row.
int ilk_satir(QWidget* izgara, const QList<QWidget*>& ogeler) {
    // The cast is unchecked: izgara must already own a QGridLayout.
    auto* g = static_cast<QGridLayout*>(izgara->layout());
    int n = 0;
    for (QWidget* w : ogeler) {
        int r = -1, c = -1, rs = 0, cs = 0;
        const int at = g->indexOf(w);
        // A card that is not in the grid has no position and is left out of the count.
        if (at < 0) continue;
        g->getItemPosition(at, &r, &c, &rs, &cs);
        // With five cards in three columns, rows 0 and 1 hold three and two cards, so the result
        // is 3.
        n += r == 0 ? 1 : 0;
    }
    return n;
}

// The buttons are visible at their whole width inside `kap`, and none overlaps another.
bool ortusmeyen(const QList<QPushButton*>& dugmeler_, QWidget* kap) {
    QList<QRect> alanlar;
    for (QPushButton* b : dugmeler_) {
        // isVisible() also needs the ancestors to be shown, so this is false until the window is
        // up. A button narrower than its size hint would cut its caption.
        if (!b->isVisible() || b->width() < b->sizeHint().width()) return false;
        // Buttons can have different parents, so their rectangles are moved into the coordinates
        // of `kap` before they are compared. `kap` must be an ancestor of each button.
        const QRect r(b->mapTo(kap, QPoint(0, 0)), b->size());
        if (!kap->rect().contains(r)) return false;
        // Comparing with the earlier rectangles alone covers each pair once. Buttons that merely
        // touch pass: x 0 to 9 and x 10 to 19 share no pixel.
        for (const QRect& o : alanlar)
            if (o.intersects(r)) return false;
        alanlar << r;
    }
    return true;
}

// One joined string checks both the codes and their order. A stored empty list gives an empty
// string.
QString ayar_kodlari() { return ay::ana_sayfa_widgetlari().join(','); }

} // namespace

// Qt Test runs the private slots in order of declaration, with initTestCase() once at the start
// and cleanup() after each test. A slot ending in _data supplies the rows for the slot of the same
// name. The page and dialog tests declare a PencereKoku first, so it is destroyed after the
// widgets that follow it.
class TstEkranKarsilama : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Style, fonts and stylesheet are set before any widget exists, because the later checks of
    // widths, heights and wrapping depend on the text metrics they produce. KALEMTO_PROGRAM_DIZINI
    // must be a string literal, as it is joined to "/Yazitipi" at compile time.
    void initTestCase() {
        QApplication::setStyle(QStringLiteral("Fusion"));
        bicim::yazitiplerini_yukle(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/Yazitipi"));
        qApp->setStyleSheet(bicim::STIL);
    }
    // Runs after a failed test too. QCOMPARE and QVERIFY leave a test early, so without this a
    // hook still installed at that moment would answer a dialog of the next test.
    void cleanup() { modal::kanca() = nullptr; }

    // ---- Pure parts ------------------------------------------------------------------------

    void selam_data() {
        // The rows stand on both sides of the bounds 05:00, 12:00 and 18:00, so a bound moved by a
        // single minute in either direction fails a row.
        QTest::addColumn<QTime>("saat");
        QTest::addColumn<QString>("selam");
        QTest::newRow("04:59") << QTime(4, 59) << "İyi geceler";
        QTest::newRow("05:00") << QTime(5, 0) << "Günaydın";
        QTest::newRow("11:59") << QTime(11, 59) << "Günaydın";
        QTest::newRow("12:00") << QTime(12, 0) << "İyi günler";
        QTest::newRow("17:59") << QTime(17, 59) << "İyi günler";
        QTest::newRow("18:00") << QTime(18, 0) << "İyi akşamlar";
        QTest::newRow("23:59") << QTime(23, 59) << "İyi akşamlar";
    }
    void selam() {
        QFETCH(QTime, saat);
        QFETCH(QString, selam);
        // The date is fixed and only the time changes with the row, so the date text must come out
        // the same whatever the greeting.
        const Selam s = selam_metni(QDateTime(QDate(2026, 10, 1), saat));
        QCOMPARE(s.selam, selam);
        QCOMPARE(s.tarih, QStringLiteral("1 Ekim 2026, Perşembe"));
    }

    // Each pair is the last width before a step and the first width after it. The module grid goes
    // from 1 to 2 columns at 380 and to 3 at 680; the metric strip goes from 1 to 2 at 330 and
    // straight to 4 at 760.
    void sutunlar_data() {
        QTest::addColumn<bool>("modul");
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("sutun");
        QTest::newRow("modül 679") << true << 679 << 2;
        QTest::newRow("modül 680") << true << 680 << 3;
        QTest::newRow("modül 379") << true << 379 << 1;
        QTest::newRow("modül 380") << true << 380 << 2;
        QTest::newRow("ölçü 759") << false << 759 << 2;
        QTest::newRow("ölçü 760") << false << 760 << 4;
        QTest::newRow("ölçü 329") << false << 329 << 1;
        QTest::newRow("ölçü 330") << false << 330 << 2;
    }
    void sutunlar() {
        QFETCH(bool, modul);
        QFETCH(int, genislik);
        QFETCH(int, sutun);
        // The "modul" column picks the function under test, which lets one table serve both grids.
        QCOMPARE(modul ? modul_sutun_sayisi(genislik) : olcu_sutun_sayisi(genislik), sutun);
    }

    // The pairs are the stretches of the filled and the empty part. A metric bar never drops below
    // 1 filled: 0.004 rounds to 0 and is raised to 1 while the empty part stays 100, so the sum is
    // 101. 0.426 rounds to 43 and leaves 57. A module bar may be 0 filled, and its ratio is
    // clamped: 1.7 counts as 1 and -0.2 as 0.
    void cubuklar() {
        QCOMPARE(olcu_cubugu(0.0), (std::pair<int, int>{1, 100}));
        QCOMPARE(olcu_cubugu(0.004), (std::pair<int, int>{1, 100}));
        QCOMPARE(olcu_cubugu(0.426), (std::pair<int, int>{43, 57}));
        QCOMPARE(olcu_cubugu(1.0), (std::pair<int, int>{100, 0}));
        QCOMPARE(modul_cubugu(0.0), (std::pair<int, int>{0, 100}));
        QCOMPARE(modul_cubugu(1.7), (std::pair<int, int>{100, 0}));
        QCOMPARE(modul_cubugu(-0.2), (std::pair<int, int>{0, 100}));
    }

    // The trailing underscore matters: a member called metinler would hide the free helper of that
    // name inside this class, and the calls to it in the other tests would no longer compile.
    void metinler_() {
        QCOMPARE(rozet_metni({QStringLiteral("Velon"), QStringLiteral("Logo")}, 3),
                 QString(QChar(0xE787)) + QStringLiteral("  Muhasebe: Velon · Logo   ·   ") + QString(QChar(0xE73E)) +
                     QStringLiteral(" 3 Hazır"));
        // With no firms the part with the firm counts is left out altogether rather than shown as
        // 0, and an invalid QDateTime reads as "henüz yok".
        QCOMPARE(durum_metni({QStringLiteral("Velon")}, 0, 0, {}, QStringLiteral("/v")),
                 QStringLiteral("Muhasebe programı: Velon   ·   Son yedek: henüz yok   ·   Veri: /v"));
        // Day, month, hour and minute are padded to two digits: 5 March, 9:07 becomes "05.03.2026
        // 09:07".
        QCOMPARE(durum_metni({QStringLiteral("Velon")}, 4, 1, QDateTime(QDate(2026, 3, 5), QTime(9, 7)), QStringLiteral("/v")),
                 QStringLiteral("Muhasebe programı: Velon   ·   4 firma · 1 tanesi çalıştırmaya hazır   ·   Son yedek: "
                                "05.03.2026 09:07 ✔   ·   Veri: /v"));
    }

    // ---- The page --------------------------------------------------------------------------

    void firmasiz() {
        PencereKoku k;
        EkranKarsilama e;
        e.resize(1300, 800);
        e.show();
        // isHidden() tells whether the widget itself was hidden, whatever the state of its
        // ancestors, so this check need not wait for the window to be exposed.
        QVERIFY(e.liste->isHidden());
        QVERIFY(e.arama->isHidden());
        QVERIFY(!e.bos_etiket->isHidden());
        QVERIFY(!e.dugme_demo->isHidden());
        QCOMPARE(e.firma_sayisi->text(), QStringLiteral("(0)"));
        QVERIFY(!e.durum->tamMetin().contains(QStringLiteral(" firma · ")));
        // With nothing pending and no firm, the list is not left empty: its one card holds the
        // hint on how to begin.
        QCOMPARE(e.is_kartlari.size(), 1);
        QCOMPARE(metinler(e.is_kartlari.first(), QStringLiteral("bilgi")),
                 QStringList{"Henüz firma eklenmedi — sağdaki 'Yeni Firma Ekle' ile başlayın ya da programı denemek için "
                             "demo firmayı kurun."});
        QCOMPARE(e.is_basligi->text(), QStringLiteral("BEKLEYEN İŞLER"));
        QCOMPARE(e.dugme_widget->text(), QStringLiteral("Widget Ekle / Düzenle (8/8)"));
        QSignalSpy ac(&e, &EkranKarsilama::firma_acildi);
        // With no firm to open, the primary action must not emit firma_acildi, not even with an
        // empty name.
        e.birincil_eylem();
        QCOMPARE(ac.size(), 0);
    }

    void demo() {
        PencereKoku k;
        // The company and its run are made before the page is constructed, so the page's first
        // read already finds them.
        QVERIFY(sn::firma_kur(ay::veri_koku()).kuruldu);
        cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI);
        EkranKarsilama e;
        e.resize(1400, 900);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QCOMPARE(e.liste->count(), 1);
        QCOMPARE(e.liste->item(0)->text(), sn::DEMO_ADI);
        QCOMPARE(e.liste->item(0)->foreground().color(), QColor(bicim::RENK_OK));
        // rozet_yazisi keeps the badge text in one piece, while the page shows it through two
        // labels, checked separately below.
        QVERIFY(e.rozet_yazisi.contains(QStringLiteral("Muhasebe: Velon")));
        QVERIFY(e.rozet_yazisi.endsWith(QStringLiteral("1 Hazır")));
        QCOMPARE(e.rozet->text(), QStringLiteral("Muhasebe: Velon   ·"));
        QCOMPARE(e.rozet_hazir->text(), QStringLiteral("1 Hazır"));
        QVERIFY(e.durum->tamMetin().contains(QStringLiteral("1 firma · 1 tanesi çalıştırmaya hazır")));
        QVERIFY(e.durum->tamMetin().contains(QStringLiteral("Son yedek: henüz yok")));
        // The recent run from the real data.
        QCOMPARE(e.veri.son.size(), 1);
        const bi::SonIslem s = e.veri.son.first();
        QCOMPARE(e.son_satirlari.size(), 1);
        QWidget* satir = e.son_satirlari.first();
        QVERIFY(metinler(satir, QStringLiteral("sonZaman")).first().startsWith(QStringLiteral("bugün ")));
        QCOMPARE(metinler(satir, QStringLiteral("sonFirma")), QStringList{sn::DEMO_ADI});
        // The split is at the last " · ", so earlier separators stay in the text part: "A · B · C"
        // gives "A · B" and "C". The +3 below skips the three characters of the separator.
        const qsizetype ayir = s.metin.lastIndexOf(QStringLiteral(" · "));
        QVERIFY(ayir > 0);
        QCOMPARE(metinler(satir, QStringLiteral("sonMetin")), QStringList{s.metin.left(ayir)});
        QCOMPARE(metinler(satir, QStringLiteral("sonDurum")), QStringList{s.metin.mid(ayir + 3)});
        QSignalSpy is(&e, &EkranKarsilama::is_secildi);
        // The row is stored as a QWidget but has to be a QPushButton. click() emits at once, so
        // the spy can be read without waiting.
        qobject_cast<QPushButton*>(satir)->click();
        QCOMPARE(is.size(), 1);
        QCOMPARE(is.first().first().toMap(),
                 (QVariantMap{{QStringLiteral("firma"), sn::DEMO_ADI}, {QStringLiteral("hedef"), QStringLiteral("firma")}}));
        QVERIFY(!e.olcu_kutulari.isEmpty());
        QVERIFY(e.olcu_seridi->isVisible());
        // Layouts settle through posted events after a show or resize, so the size checks poll
        // with QTRY instead of reading once.
        QTRY_VERIFY(e.firma_paneli->width() <= 400);
        // Cards re-arranged by the grids' own widths.
        QTRY_COMPARE(ilk_satir(e.modul_izgarasi, e.modul_kartlari),
                     std::min<int>(int(e.modul_kartlari.size()), modul_sutun_sayisi(e.modul_izgarasi->width())));
        // The number of boxes caps the expected value, since a first row cannot hold more than
        // exist: two boxes in a strip wide enough for four columns still give 2.
        QTRY_COMPARE(ilk_satir(e.olcu_seridi, e.olcu_kutulari),
                     std::min<int>(int(e.olcu_kutulari.size()), olcu_sutun_sayisi(e.olcu_seridi->width())));
        // Makes sure the wide case really has three columns and at least three cards. The narrow
        // checks below build on this and need no cap for the modules.
        QVERIFY(ilk_satir(e.modul_izgarasi, e.modul_kartlari) == 3);
        ekran_goruntusu(&e, QStringLiteral("karsilama_demo_genis"));
        e.resize(820, 700);
        QTRY_VERIFY(e.firma_paneli->width() <= 400);
        QVERIFY2(e.minimumSizeHint().width() <= 820, qPrintable(QString::number(e.minimumSizeHint().width())));
        // Nothing of the left column is cut: its content fits the viewport, cards re-arranged.
        QTRY_VERIFY2(e.sol_kaydirma->widget()->width() <= e.sol_kaydirma->viewport()->width(),
                     qPrintable(QStringLiteral("%1 > %2").arg(e.sol_kaydirma->widget()->width()).arg(e.sol_kaydirma->viewport()->width())));
        QTRY_COMPARE(ilk_satir(e.modul_izgarasi, e.modul_kartlari), modul_sutun_sayisi(e.modul_izgarasi->width()));
        QVERIFY(ilk_satir(e.modul_izgarasi, e.modul_kartlari) < 3);
        QTRY_COMPARE(ilk_satir(e.olcu_seridi, e.olcu_kutulari), olcu_sutun_sayisi(e.olcu_seridi->width()));
        QVERIFY(ilk_satir(e.olcu_seridi, e.olcu_kutulari) < 4);
        QTRY_VERIFY(ortusmeyen({e.dugme_ayarlar, e.dugme_widget}, e.sol_kaydirma->widget()));
        // Maps the badge's right edge, not its left, into the scrolled content and holds it
        // against the viewport width.
        QTRY_VERIFY(e.rozet_hazir->isVisible() && e.rozet_hazir->mapTo(e.sol_kaydirma->widget(), QPoint(e.rozet_hazir->width(), 0)).x() <=
                                                      e.sol_kaydirma->viewport()->width());
        // Every card as high as its content asks.
        const auto yerlesti = [&] {
            // The lambda captures by reference and reads the current sizes at each call, so it can
            // be polled while the layout is still settling.
            for (QWidget* w : e.modul_kartlari + e.olcu_kutulari)
                if (w->height() < w->minimumSizeHint().height()) return false;
            return e.modul_izgarasi->height() >= e.modul_izgarasi->minimumSizeHint().height();
        };
        QTRY_VERIFY(yerlesti());
        // The boxes really stand in two columns: each about half the strip.
        QTRY_VERIFY(e.olcu_kutulari.first()->width() > e.olcu_seridi->width() / 3);
        ekran_goruntusu(&e, QStringLiteral("karsilama_demo_dar"));
        // Down to the narrowest window ("Ücret tanımlanmadı" beside its badge) no card cuts a
        // word of its value: a narrow card puts its badge below the value.
        bool altta = false;
        // `altta` gathers over both widths and all cards: it is enough that one card somewhere
        // puts its badge below the value, which is checked after the loop.
        for (const int en : {820, 700}) {
            e.resize(en, 640);
            QTRY_VERIFY(yerlesti());
            for (QWidget* k : std::as_const(e.modul_kartlari)) {
                const QLabel* deger = k->findChild<QLabel*>(QStringLiteral("modulWidgetDeger"));
                QVERIFY(deger);
                altta = altta || EkranKarsilama::rozet_altta(k);
                const QFontMetrics fm(deger->font());
                // A value may wrap between words, so the words are measured one by one with the
                // label's own font and not as a whole line.
                for (const QString& kelime : deger->text().split(u' ', Qt::SkipEmptyParts))
                    QTRY_VERIFY2(fm.horizontalAdvance(kelime) <= deger->contentsRect().width(),
                                 qPrintable(QStringLiteral("%1 px: '%2' %3 px, etiket %4 px")
                                                .arg(en)
                                                .arg(kelime)
                                                .arg(fm.horizontalAdvance(kelime))
                                                .arg(deger->contentsRect().width())));
            }
        }
        QVERIFY(altta);
        ekran_goruntusu(&e, QStringLiteral("karsilama_demo_700"));
        e.resize(820, 700);

        // A backup: its time on the status line.
        QVERIFY(!cekirdek::yedek::al(ay::veri_koku() + QStringLiteral("/Firmalar")).yol.isEmpty());
        // The status line was built before the backup and still said "henüz yok"; the refresh
        // makes it look again.
        e.yenile();
        // The expected time comes from the backup list and not from the clock, so a minute that
        // changes during the test does no harm.
        const auto y = cekirdek::yedek::yedekler();
        QVERIFY(!y.isEmpty());
        QVERIFY2(e.durum->tamMetin().contains(QStringLiteral("Son yedek: %1 ✔").arg(y.first().zaman.toString("dd.MM.yyyy HH:mm"))),
                 qPrintable(e.durum->tamMetin()));
    }

    // Hand-made data: the pending groups, categories, bars and hiding without a new read.
    void el_yapimi() {
        PencereKoku k;
        // Stored before the page is built, so the page starts with three of the eight widgets
        // active. The counts 2/8 and 0/8 further down follow from this.
        ay::ana_sayfa_widgetlari_ayarla({QStringLiteral("fis_ozeti"), QStringLiteral("z_moduller"), QStringLiteral("son_islemler")});
        EkranKarsilama e;
        e.resize(1300, 900);
        e.show();
        pn::Pano P;
        // Twenty firms of one kind, of which the first three carry a target: enough to overflow
        // the pills and to give the run button a count different from the number of firms.
        for (int i = 0; i < 20; ++i) P.isler << is_(bi::BAYAT, i, i < 3);
        // Starting at 40 keeps the names apart from the first group: FIRMA40 to FIRMA53 against
        // FIRMA00 to FIRMA19.
        for (int i = 0; i < 14; ++i) P.isler << is_(bi::URETILMEDI, 40 + i);
        P.olculer << pn::Olcu{QStringLiteral("Okunan hareket"), QStringLiteral("24"), {}, 0.0, {}}
                  << pn::Olcu{QStringLiteral("Güncel fiş dosyası"), QStringLiteral("1"), QStringLiteral("alt"), 0.5, {}};
        pn::ModulWidget z;
        z.kod = QStringLiteral("z_moduller");
        z.baslik = QStringLiteral("Z Raporu");
        z.deger = QStringLiteral("0");
        z.oran = 0.0;
        P.widgetlar[z.kod] = z;
        P.son << bi::SonIslem{QStringLiteral("FIRMA01"), QStringLiteral("2026-01-02 10:00"), QStringLiteral("Banka"), QStringLiteral("ok")};
        // Taken before the hand-made data is drawn, so the comparison near the end covers ciz(),
        // the category changes and the three hidden widgets together.
        const int okuma = e.pano_okuma;
        e.ciz(P);

        // Cards are made per kind of work, not per item: 34 items of two kinds give two cards.
        QCOMPARE(e.is_kartlari.size(), 2);
        const auto haplar0 = dugmeler(e.is_kartlari[0], QStringLiteral("isEtiket"));
        // A card shows at most 14 firms and then one pill for the rest: 20 firms give 14 + 1 pills
        // with "+6 firma". The second card has exactly 14 firms and so needs no extra pill.
        QCOMPARE(haplar0.size(), 15);
        QCOMPARE(haplar0.last()->text(), QStringLiteral("+6 firma"));
        QSignalSpy yonetim(&e, &EkranKarsilama::yonetim_istendi);
        haplar0.last()->click();
        QCOMPARE(yonetim.size(), 1);
        QCOMPARE(dugmeler(e.is_kartlari[1], QStringLiteral("isEtiket")).size(), 14);
        const auto hepsi = dugmeler(e.is_kartlari[0], QStringLiteral("hepsiniCalistir"));
        QCOMPARE(hepsi.size(), 1);
        // The number counts targets, not firms: 3 of the 20 items have one. The other card has
        // none and gets no button at all.
        QCOMPARE(hepsi.first()->text(), QStringLiteral("Hepsini Çalıştır (3 hesap)"));
        QVERIFY(dugmeler(e.is_kartlari[1], QStringLiteral("hepsiniCalistir")).isEmpty());
        QSignalSpy uret(&e, &EkranKarsilama::toplu_uret_istendi);
        hepsi.first()->click();
        QCOMPARE(uret.first().first().toList().size(), 3);
        // 20 + 14 = 34 items in total. The office category has no pending item, and its caption
        // then carries no number.
        QCOMPARE(e.hap_tumu->text(), QStringLiteral("Tümü (34)"));
        QCOMPARE(e.hap_ofis->text(), QStringLiteral("Entegrasyon · Ofis"));
        // Kept for the check after the category change: the heading sums up all pending work and
        // must not follow the filter.
        const QString baslik = e.is_basligi->text();
        QCOMPARE(baslik, QStringLiteral("BEKLEYEN İŞLER — ") + bi::ozet(P.isler));
        QSignalSpy is(&e, &EkranKarsilama::is_secildi);
        haplar0.first()->click();
        QCOMPARE(is.first().first().toMap().value(QStringLiteral("firma")).toString(), QStringLiteral("FIRMA00"));

        e.hap_ofis->click();
        QCOMPARE(e.kategori, QStringLiteral("ofis"));
        QVERIFY(e.hap_ofis->isChecked() && !e.hap_tumu->isChecked());
        QCOMPARE(e.hap_ofis->property("aktif").toBool(), true);
        QCOMPARE(e.is_kartlari.size(), 1);
        QVERIFY(metinler(e.is_kartlari.first()).first().startsWith(QStringLiteral("✔  Bu kategoride bekleyen iş yok — ")));
        QCOMPARE(e.is_basligi->text(), baslik);
        // An empty category means no filter, so both cards return.
        e.is_kategorisi_sec(QString());
        QCOMPARE(e.is_kartlari.size(), 2);

        // Bars: a metric at 0 keeps a sliver, a module card at 0 shows an empty bar.
        QCOMPARE(e.olcu_kutulari.size(), 2);
        QWidget* dolu = e.olcu_kutulari.first()->findChild<QWidget*>(QStringLiteral("panoCubukDolu"));
        QWidget* bos = e.olcu_kutulari.first()->findChild<QWidget*>(QStringLiteral("panoCubukBos"));
        QVERIFY(dolu && bos);
        // The same stretches that olcu_cubugu(0.0) gives, 1 and 100, here read back from the real
        // layout.
        QCOMPARE(esneme(dolu), 1);
        QCOMPARE(esneme(bos), 100);
        QCOMPARE(e.modul_kartlari.size(), 1);
        // At 0 the filled part is not created at all, rather than added with stretch 0.
        QVERIFY(!e.modul_kartlari.first()->findChild<QWidget*>(QStringLiteral("panoCubukDolu")));
        QVERIFY(e.modul_kartlari.first()->findChild<QWidget*>(QStringLiteral("panoCubukBos")));
        QCOMPARE(e.modul_sayisi->text(), QStringLiteral("(1 aktif modül kartı)"));
        // The only "×" of the metric strip sits on its last box.
        QVERIFY(dugmeler(e.olcu_kutulari.first(), QStringLiteral("widgetGizle")).isEmpty());
        QCOMPARE(dugmeler(e.olcu_kutulari.last(), QStringLiteral("widgetGizle")).size(), 1);
        // A recent text without " · ": no status part.
        QVERIFY(metinler(e.son_satirlari.first(), QStringLiteral("sonDurum")).isEmpty());

        // "×" on the module card: stored without it, redrawn, no second read.
        dugmeler(e.modul_kartlari.first(), QStringLiteral("widgetGizle")).first()->click();
        QCOMPARE(ayar_kodlari(), QStringLiteral("fis_ozeti,son_islemler"));
        QVERIFY(e.modul_kartlari.isEmpty());
        QVERIFY(e.modul_alani->isHidden());
        QCOMPARE(e.dugme_widget->text(), QStringLiteral("Widget Ekle / Düzenle (2/8)"));
        // The metric strip is one widget made of several boxes, so the button on its last box
        // hides the whole strip. Boxes and buttons are looked up afresh for each click, after the
        // redraw caused by the one before.
        dugmeler(e.olcu_kutulari.last(), QStringLiteral("widgetGizle")).first()->click();
        dugmeler(e.son_baslik, QStringLiteral("widgetGizle")).first()->click();
        // An empty selection is a valid setting and stays empty; it does not fall back to the
        // default eight.
        QCOMPARE(ayar_kodlari(), QString());
        QVERIFY(e.olcu_seridi->isHidden());
        QVERIFY(e.son_baslik->isHidden() && e.son_kutusu->isHidden());
        QCOMPARE(e.dugme_widget->text(), QStringLiteral("Widget Ekle / Düzenle (0/8)"));
        QCOMPARE(e.pano_okuma, okuma);
        // The pending work stays.
        QCOMPARE(e.is_kartlari.size(), 2);
        ekran_goruntusu(&e, QStringLiteral("karsilama_el_yapimi"));
        // And after a full refresh with everything off: still no strip, module area or recent section.
        e.yenile();
        // A full refresh costs exactly one read.
        QCOMPARE(e.pano_okuma, okuma + 1);
        QVERIFY(e.olcu_seridi->isHidden() && e.modul_alani->isHidden() && e.son_baslik->isHidden());
    }

    void gizli_firmalar() {
        PencereKoku k;
        // The two firms are hidden in different office lists, one by an id and one by a name, and
        // the line adds them up to 2.
        QVERIFY(cekirdek::ofis_firmalar::gizle(QStringLiteral("sid:1"), cekirdek::ofis_firmalar::BEYANNAME));
        QVERIFY(cekirdek::ofis_firmalar::gizle(QStringLiteral("ALFA"), cekirdek::ofis_firmalar::CARI));
        EkranKarsilama e;
        e.show();
        QVERIFY(!e.gizli_satiri->isHidden());
        QCOMPARE(e.gizli_satiri->text(), QStringLiteral("Ofis ekranlarında 2 firma gizli — Beyanname Takibi ›"));
        QSignalSpy ac(&e, &EkranKarsilama::modul_ac_istendi);
        e.gizli_satiri->click();
        QCOMPARE(ac.size(), 1);
        QCOMPARE(ac.first().first().toString(), QStringLiteral("beyanname"));
    }

    void firma_paneli() {
        PencereKoku k;
        // The names go through fromUtf8 because "SATÜRN" holds a letter outside ASCII. That letter
        // is also what the search check below needs.
        for (const char* ad : {"ALFA", "SATÜRN", "ZETA"}) QVERIFY(sn::firma_kur(ay::veri_koku(), QString::fromUtf8(ad)).kuruldu);
        EkranKarsilama e;
        e.resize(1200, 800);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        QCOMPARE(e.liste->count(), 3);
        QSignalSpy ac(&e, &EkranKarsilama::firma_acildi);
        // Ctrl+A stays in the list; a letter moves to the search.
        e.liste->setFocus();
        QTest::keyClick(e.liste, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(e.arama->text().isEmpty());
        QTest::keyClick(e.liste, Qt::Key_S);
        // The key that moves the focus must not be lost: it becomes the first letter of the
        // search.
        QCOMPARE(e.arama->text(), QStringLiteral("s"));
        QTRY_VERIFY(e.arama->hasFocus());
        // Typed in lower case and without the umlaut, it must still find "SATÜRN": the search
        // ignores both differences.
        e.arama->setText(QStringLiteral("saturn"));
        int gorunen = 0;
        // Filtering hides rows and does not remove them, so count() stays 3 and the visible ones
        // have to be counted by hand.
        for (int i = 0; i < e.liste->count(); ++i)
            if (!e.liste->item(i)->isHidden()) {
                ++gorunen;
                QCOMPARE(e.liste->item(i)->text(), QStringLiteral("SATÜRN"));
            }
        QCOMPARE(gorunen, 1);
        QTest::keyClick(e.arama, Qt::Key_Return);
        QCOMPARE(ac.size(), 1);
        QCOMPARE(ac.first().first().toString(), QStringLiteral("SATÜRN"));
        // Every row filtered out: Enter does nothing.
        e.arama->setText(QStringLiteral("yok böyle"));
        QTest::keyClick(e.arama, Qt::Key_Return);
        QCOMPARE(ac.size(), 1);
        // The selection survives a refresh.
        e.arama->clear();
        e.firma_sec(QStringLiteral("ZETA"));
        e.yenile();
        QCOMPARE(e.secili_firma_adi(), QStringLiteral("ZETA"));
        QVERIFY(!e.dugme_velon_baglan->isHidden() && !e.grup_velon->isHidden());
        // Without Velon among the programs its two ways are hidden.
        ay::muhasebe_programlari_ayarla({QStringLiteral("logo")});
        // The page takes over a changed program list on a refresh; it need not be built again.
        e.yenile();
        QVERIFY(e.dugme_velon_baglan->isHidden());
        QVERIFY(e.grup_velon->isHidden());
        QVERIFY(e.rozet_yazisi.contains(QStringLiteral("Muhasebe: Logo")));
    }

    // ---- The editor ------------------------------------------------------------------------

    void duzenleyici() {
        // The blocks share state through the stored setting, so their order matters: the first
        // saves three widgets, the second opens with them and cancels, the third saves an empty
        // list and the fourth opens with that. Each block needs a new dialog, because the rows are
        // filled from the setting on construction.
        PencereKoku k;
        {
            WidgetDuzenleDiyalogu d;
            QCOMPARE(d.liste->count(), 8);
            QCOMPARE(d.secilenler().size(), 8);
            QCOMPARE(d.sablon_dugmeleri.first()->text(), QStringLiteral("Tam Büro Panosu (8)"));
            QCOMPARE(d.dugme_sifirla->text(), QStringLiteral("Varsayılana Sıfırla (8 Widget)"));
            d.resize(700, 520);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            // The preset buttons whole and side by side or wrapped, none over another.
            QTRY_VERIFY(ortusmeyen(d.sablon_dugmeleri, &d));
            ekran_goruntusu(&d, QStringLiteral("widget_duzenleyici"));
            // The preset is found by its caption. If no caption matches, the pointer stays null
            // and the QVERIFY below ends the test before it is used.
            QPushButton* banka = nullptr;
            for (QPushButton* b : d.sablon_dugmeleri)
                if (b->text() == QStringLiteral("Banka · Fiş Odaklı")) banka = b;
            QVERIFY(banka);
            banka->click();
            QCOMPARE(d.secilenler(), (QStringList{"fis_ozeti", "z_moduller", "son_islemler"}));
            // Ticked rows come first, in the order of the preset, and the unticked ones follow.
            // Three codes fill rows 0 to 2, so row 3 is the first unticked one.
            QCOMPARE(d.liste->item(3)->checkState(), Qt::Unchecked);
            QCOMPARE(d.liste->item(3)->data(Qt::UserRole).toString(), QStringLiteral("beyanname"));
            // Nothing is stored before "Kaydet".
            QCOMPARE(ay::ana_sayfa_widgetlari().size(), 8);
            // Moving an unticked row is not stored.
            d.liste->setCurrentRow(7);
            d.yukari_tasi();
            // The selection moves along with the row, so repeated presses carry the same widget
            // further up.
            QCOMPARE(d.liste->currentRow(), 6);
            d.dugme_kaydet->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(ay::ana_sayfa_widgetlari(), (QStringList{"fis_ozeti", "z_moduller", "son_islemler"}));
        }
        {
            // Moving at the ends does nothing; "Vazgeç" stores nothing.
            WidgetDuzenleDiyalogu d;
            QCOMPARE(d.liste->currentRow(), 0);
            d.yukari_tasi();
            QCOMPARE(d.liste->item(0)->data(Qt::UserRole).toString(), QStringLiteral("fis_ozeti"));
            d.liste->setCurrentRow(7);
            d.asagi_tasi();
            QCOMPARE(d.liste->currentRow(), 7);
            d.liste->setCurrentRow(1);
            d.yukari_tasi();
            // An unknown preset changes nothing: the ticks and the swap made just before both
            // remain, as the next check shows.
            d.sablon_uygula(QStringLiteral("yok"));
            QCOMPARE(d.secilenler(), (QStringList{"z_moduller", "fis_ozeti", "son_islemler"}));
            d.dugme_vazgec->click();
            QCOMPARE(ay::ana_sayfa_widgetlari(), (QStringList{"fis_ozeti", "z_moduller", "son_islemler"}));
        }
        {
            // Nothing ticked: an empty list; the next opening shows every row unticked in catalogue order.
            WidgetDuzenleDiyalogu d;
            for (int i = 0; i < d.liste->count(); ++i) d.liste->item(i)->setCheckState(Qt::Unchecked);
            // kaydet() returns the list it stored, so the result can be checked without reading
            // the setting back.
            QCOMPARE(d.kaydet(), QStringList());
        }
        {
            WidgetDuzenleDiyalogu d;
            QStringList sira;
            for (int i = 0; i < d.liste->count(); ++i) {
                QCOMPARE(d.liste->item(i)->checkState(), Qt::Unchecked);
                sira << d.liste->item(i)->data(Qt::UserRole).toString();
            }
            QStringList katalog;
            // The expected order is taken from the catalogue itself, so this check holds when
            // widgets are added; the written-out counts of 8 elsewhere in these tests would then
            // have to change.
            for (const auto& w : ay::ANA_SAYFA_WIDGETLARI()) katalog << QString::fromLatin1(w.kod);
            QCOMPARE(sira, katalog);
        }
        {
            // An unknown code never appears and is dropped at the next save.
            WidgetDuzenleDiyalogu d;
            // yukle() fills the rows from the given list instead of the stored one, which lets the
            // test pass in a code that the catalogue does not have.
            d.yukle({QStringLiteral("eski_kart"), QStringLiteral("beyanname")});
            QCOMPARE(d.liste->count(), 8);
            QCOMPARE(d.secilenler(), QStringList{"beyanname"});
            QCOMPARE(d.kaydet(), QStringList{"beyanname"});
        }
    }

    // The page applies an accepted editor without reading the data again.
    void duzenleyici_sayfadan() {
        PencereKoku k;
        EkranKarsilama e;
        e.show();
        const int okuma = e.pano_okuma;
        // The answer has to be in place before the click, because the click opens a modal dialog
        // and returns only when that is closed. Without it the test would hang there.
        auto kayit = kutuyu_yanitla::yanitla([](QWidget* kutu, KutuKaydi&) {
            auto* d = qobject_cast<WidgetDuzenleDiyalogu*>(kutu);
            d->sablon_uygula(QStringLiteral("cari"));
            d->dugme_kaydet->click();
        });
        e.dugme_widget->click();
        // Proves that the dialog really opened; the checks after it would otherwise say nothing
        // about the editor.
        QVERIFY(kayit->goruldu);
        QCOMPARE(e.dugme_widget->text(), QStringLiteral("Widget Ekle / Düzenle (4/8)"));
        QCOMPARE(e.aktif, (QStringList{"musteri_cari", "gib_tebligat", "beyanname", "son_islemler"}));
        QCOMPARE(e.pano_okuma, okuma);
        auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        e.dugme_widget->click();
        QVERIFY(vazgec->goruldu);
        // After a cancel the page keeps the four widgets accepted before.
        QCOMPARE(e.aktif.size(), 4);
    }
};

// Supplies main() with the application object. The .moc include below is needed because the
// Q_OBJECT class is declared in a .cpp file; without it the class's meta-object code would be
// missing at link time.
QTEST_MAIN(TstEkranKarsilama)
#include "tst_ekran_karsilama.moc"
