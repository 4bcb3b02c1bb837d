// The shared widgets and layout helpers, the notification strip and the module rail, on real
// offscreen widgets driven by QTest.
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/kabuk/parca_rail.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/kayan_govde.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QHelpEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QStyle>
#include <QTextDocument>
#include <QTableWidget>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QtTest/QtTest>

#include <memory>
#include <stdexcept>

using namespace arayuz;
namespace b = arayuz::bicim;
namespace pb = arayuz::parca_bildirim;
namespace pr = arayuz::parca_rail;

namespace {

QColor renk(const QImage& r, int x, int y) { return QColor::fromRgba(r.pixel(x, y)); }

// Counts the polish calls a widget's style receives.
class SayanStil : public QProxyStyle {
public:
    int cila = 0;
    void polish(QWidget* w) override {
        ++cila;
        QProxyStyle::polish(w);
    }
    using QProxyStyle::polish;
};

// A drag of a splitter handle by the mouse, as the user makes it.
void tutamagi_surukle(QSplitter* bolucu, int dy) {
    QSplitterHandle* tutamak = bolucu->handle(1);
    const QPoint orta = tutamak->rect().center();
    const auto gonder = [&](QEvent::Type tur, QPoint yer, Qt::MouseButtons basili) {
        QMouseEvent olay(tur, yer, tutamak->mapToGlobal(yer), Qt::LeftButton, basili, Qt::NoModifier);
        QApplication::sendEvent(tutamak, &olay);
    };
    gonder(QEvent::MouseButtonPress, orta, Qt::LeftButton);
    gonder(QEvent::MouseMove, orta + QPoint(0, dy), Qt::LeftButton);
    gonder(QEvent::MouseButtonRelease, orta + QPoint(0, dy), Qt::NoButton);
}

// Fires a running single-shot timer now, as its interval running out would.
void zamanlayiciyi_bitir(QTimer* zaman) {
    QVERIFY(zaman->isActive());
    QTimerEvent olay(zaman->timerId());
    QCoreApplication::sendEvent(zaman, &olay);
}

QPushButton* dugme(const QString& metin, QWidget* ust = nullptr) { return new QPushButton(metin, ust); }

// Grid cell of a widget in a grid layout, (-1, -1) when it is not in it.
QPoint hucre(QGridLayout* izgara, QWidget* w) {
    const int i = izgara->indexOf(w);
    if (i < 0) return {-1, -1};
    int r = 0, c = 0, rs = 0, cs = 0;
    izgara->getItemPosition(i, &r, &c, &rs, &cs);
    return {c, r};
}

// Row of a flowing strip an item sits in (the strip's grid holds one row layout per row), -1
// when it is in none.
int akis_satiri(QWidget* serit, QWidget* w) {
    auto* izgara = qobject_cast<QGridLayout*>(serit->layout());
    for (int i = 0; izgara && i < izgara->count(); ++i) {
        QLayout* satir = izgara->itemAt(i)->layout();
        if (!satir || satir->indexOf(w) < 0) continue;
        int r = 0, c = 0, rs = 0, cs = 0;
        izgara->getItemPosition(i, &r, &c, &rs, &cs);
        return r;
    }
    return -1;
}

} // namespace

namespace {

// An item of a fixed preferred size, so that strip placements do not depend on fonts.
class Kutu : public QWidget {
public:
    Kutu(int genislik, QWidget* ust = nullptr) : QWidget(ust), ipucu_(genislik, 24) {}
    QSize sizeHint() const override { return ipucu_; }

private:
    QSize ipucu_;
};

QList<QWidget*> kutular(const QList<int>& genislikler) {
    QList<QWidget*> l;
    for (int g : genislikler) l << new Kutu(g);
    return l;
}

// An item whose being placed resizes its strip, as a surrounding layout that the placing sets
// off would: `kalan` more times, each time to the other of two widths.
class IticiKutu : public Kutu {
public:
    IticiKutu(int genislik, int dar_, int genis_) : Kutu(genislik), dar(dar_), genis(genis_) {}
    QWidget* serit = nullptr;
    int dar, genis, kalan = 0;

protected:
    void resizeEvent(QResizeEvent* olay) override {
        Kutu::resizeEvent(olay);
        if (!serit || kalan <= 0) return;
        --kalan;
        serit->resize(serit->width() == dar ? genis : dar, serit->height());
    }
};

// The most opaque pixel of an icon drawn at 32 px.
QColor ikon_rengi(const QIcon& ikon) {
    const QImage r = ikon.pixmap(32, 32).toImage();
    QColor en;
    int alfa = -1;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const QColor c = renk(r, x, y);
            if (c.alpha() > alfa) alfa = c.alpha(), en = c;
        }
    return en;
}

} // namespace

class TstParcalar : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;

private Q_SLOTS:
    void initTestCase() {
        QApplication::setStyle(QStringLiteral("Fusion"));
        b::yazitiplerini_yukle(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/Yazitipi"));
        qApp->setStyleSheet(b::STIL);
    }
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, kok_->yol(QStringLiteral("qt")));
    }
    void cleanup() { kok_.reset(); }

    // ---- Wrapping geometry (pure) ----
    void sutun_sayisi_data() {
        QTest::addColumn<QList<int>>("genislikler");
        QTest::addColumn<int>("alan");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("hiç öğe") << QList<int>{} << 500 << 1;
        QTest::newRow("yere sığmayan tek öğe") << QList<int>{600} << 500 << 1;
        QTest::newRow("hiçbiri sığmıyor") << QList<int>{600, 700} << 500 << 1;
        QTest::newRow("500 px: iki sütun") << QList<int>{100, 200, 50, 300} << 500 << 2;
        QTest::newRow("650 px: dört sütun") << QList<int>{100, 200, 50, 300} << 650 << 4;
        QTest::newRow("550 px: üç sütun") << QList<int>{100, 200, 50, 300} << 550 << 3;
        QTest::newRow("tam sınırda") << QList<int>{100, 100, 100} << 300 << 3;
    }
    void sutun_sayisi() {
        QFETCH(QList<int>, genislikler);
        QFETCH(int, alan);
        QFETCH(int, beklenen);
        QCOMPARE(b::sutun_sayisi(genislikler, alan), beklenen);
    }

    void akis_satirlari_data() {
        QTest::addColumn<QList<int>>("genislikler");
        QTest::addColumn<int>("alan");
        QTest::addColumn<QList<QList<int>>>("beklenen");
        QTest::newRow("206 sığar, 312 sığmaz") << QList<int>{100, 100, 100} << 250 << QList<QList<int>>{{0, 1}, {2}};
        QTest::newRow("geniş öğe tek başına") << QList<int>{400} << 250 << QList<QList<int>>{{0}};
        QTest::newRow("geniş öğe ortada") << QList<int>{100, 400, 100} << 250
                                          << QList<QList<int>>{{0}, {1}, {2}};
        QTest::newRow("hepsi bir satırda") << QList<int>{100, 100, 100} << 312 << QList<QList<int>>{{0, 1, 2}};
        QTest::newRow("hiç öğe") << QList<int>{} << 250 << QList<QList<int>>{};
    }
    void akis_satirlari() {
        QFETCH(QList<int>, genislikler);
        QFETCH(int, alan);
        QFETCH(QList<QList<int>>, beklenen);
        QCOMPARE(b::akis_satirlari(genislikler, alan, 6), beklenen);
    }

    // ---- Wait cursor ----
    void bekleme_imleci_ic_ice_ve_hatada() {
        QVERIFY(!QApplication::overrideCursor());
        {
            b::bekleme_imleci dis;
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            QApplication::setOverrideCursor(QCursor(Qt::IBeamCursor));
            try {
                b::bekleme_imleci ic;
                QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
                throw std::runtime_error("dosya okunamadı");
            } catch (const std::runtime_error&) {
            }
            // The block left by the error gave back the cursor that was there before it.
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::IBeamCursor);
            QApplication::restoreOverrideCursor();
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    void soru_balonu() {
        std::unique_ptr<QLabel> e(b::soru_balonu(QStringLiteral("Ekstre PDF ya da Excel olabilir.")));
        QCOMPARE(e->text(), QStringLiteral("?"));
        QCOMPARE(e->objectName(), QStringLiteral("soru"));
        QCOMPARE(e->toolTip(), QStringLiteral("Ekstre PDF ya da Excel olabilir."));
        QCOMPARE(e->cursor().shape(), Qt::WhatsThisCursor);
    }

    // ---- Confirmation on the real box ----
    void onay_sor_data() {
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("Enter") << "enter" << false;
        QTest::newRow("Esc") << "esc" << false;
        QTest::newRow("başlık çubuğundan kapatma") << "kapat" << false;
        QTest::newRow("Vazgeç") << "vazgec" << false;
        QTest::newRow("adı verilen düğme") << "sil" << true;
    }
    void onay_sor() {
        QFETCH(QString, eylem);
        QFETCH(bool, beklenen);
        QWidget ust;
        ust.show();
        std::shared_ptr<KutuKaydi> kayit;
        if (eylem == "enter") kayit = kutuyu_yanitla::tus(Qt::Key_Return);
        else if (eylem == "esc") kayit = kutuyu_yanitla::tus(Qt::Key_Escape);
        else if (eylem == "kapat") kayit = kutuyu_yanitla::kapat();
        else if (eylem == "vazgec") kayit = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        else kayit = kutuyu_yanitla::dugme(QStringLiteral("Sil"));
        const bool sonuc = b::onay_sor(&ust, QStringLiteral("Firmayı sil"), QStringLiteral("<b>ACME</b> silinsin mi?"),
                                       QStringLiteral("Sil"), QStringLiteral("Güvenlik kopyası alınır."), true, true);
        QVERIFY(kayit->goruldu);
        QCOMPARE(sonuc, beklenen);
        QCOMPARE(kayit->baslik, QStringLiteral("Firmayı sil"));
        QCOMPARE(kayit->metin, QStringLiteral("<b>ACME</b> silinsin mi?"));
        QCOMPARE(kayit->ayrinti, QStringLiteral("Güvenlik kopyası alınır."));
        // Only the named button and "Vazgeç", never Qt's untranslated standard buttons.
        QCOMPARE(kayit->dugmeler, (QStringList{QStringLiteral("Sil"), QStringLiteral("Vazgeç")}));
    }

    void onay_sor_kutusunun_kurulusu_data() {
        QTest::addColumn<bool>("uyari");
        QTest::addColumn<bool>("yikici");
        QTest::newRow("uyarı, yıkıcı") << true << true;
        QTest::newRow("soru, kabul") << false << false;
    }
    void onay_sor_kutusunun_kurulusu() {
        QFETCH(bool, uyari);
        QFETCH(bool, yikici);
        QWidget ust;
        ust.show();
        QMessageBox::Icon simge = QMessageBox::NoIcon;
        QMessageBox::ButtonRole rol = QMessageBox::InvalidRole;
        QString varsayilan, kacis, ayrinti = QStringLiteral("-");
        Qt::TextFormat bicim = Qt::AutoText;
        auto kayit = kutuyu_yanitla::yanitla([&](QWidget* w, KutuKaydi&) {
            auto* mb = qobject_cast<QMessageBox*>(w);
            if (!mb) return w->close(), void();
            simge = mb->icon();
            ayrinti = mb->informativeText();
            bicim = mb->textFormat();
            for (QAbstractButton* d : mb->buttons())
                if (d->text() == QLatin1String("Aktar")) rol = mb->buttonRole(d);
            varsayilan = mb->defaultButton() ? mb->defaultButton()->text() : QString();
            kacis = mb->escapeButton() ? mb->escapeButton()->text() : QString();
            mb->close();
        });
        QVERIFY(!b::onay_sor(&ust, QStringLiteral("Aktarım"), QStringLiteral("Aktarılsın mı?"), QStringLiteral("Aktar"),
                             QString(), uyari, yikici));
        QVERIFY(kayit->goruldu);
        QCOMPARE(simge, uyari ? QMessageBox::Warning : QMessageBox::Question);
        QCOMPARE(rol, yikici ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
        QCOMPARE(varsayilan, QStringLiteral("Vazgeç"));
        QCOMPARE(kacis, QStringLiteral("Vazgeç"));
        QCOMPARE(ayrinti, QString());
        QCOMPARE(bicim, Qt::PlainText);
    }

    // ---- Elastic column ----
    void esnek_sutun() {
        QTableWidget t(4, 3);
        t.setColumnWidth(0, 100);
        t.setColumnWidth(1, 100);
        t.show();
        t.resize(520, 300);
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        b::esnek_sutun(&t, 2, 200);
        b::esnek_sutun(&t, 2, 150);
        QCOMPARE(t.findChildren<QObject*>(QStringLiteral("esnekSutun"), Qt::FindDirectChildrenOnly).size(), 1);
        QCOMPARE(t.findChild<QObject*>(QStringLiteral("esnekSutun"))->property("taban").toInt(), 150);
        QCOMPARE(t.horizontalHeader()->sectionResizeMode(2), QHeaderView::Interactive);
        QCOMPARE(t.columnWidth(2), std::max(150, t.viewport()->width() - 200));
        // It follows the viewport's width.
        t.resize(700, 300);
        QCoreApplication::processEvents();
        QCOMPARE(t.columnWidth(2), t.viewport()->width() - 200);
        // A hidden column leaves its room to the elastic one.
        t.setColumnHidden(1, true);
        b::esnek_sutun(&t, 2, 150);
        QCOMPARE(t.columnWidth(2), t.viewport()->width() - 100);
        t.setColumnHidden(1, false);
        // Never below the floor: the table scrolls sideways instead.
        t.resize(330, 300);
        QCoreApplication::processEvents();
        QCOMPARE(t.columnWidth(2), 150);
        QVERIFY(t.horizontalScrollBar()->maximum() > 0);
    }

    // ---- Amount columns ----
    // Amounts in the hundreds of millions and a bold, larger total row, in the table's font with
    // a wide padding (the Z records) or in the code font the free-voucher table draws them in:
    // each amount column holds every cell whole as the view draws it, the caption's width when
    // that is wider, and follows rows that come, change and go.
    void tutar_sutunlari_data() {
        QTest::addColumn<int>("dolgu");
        QTest::addColumn<bool>("kod");
        QTest::newRow("dolgulu hücreler") << 40 << false;
        QTest::newRow("kod yazıtipi") << 0 << true;
    }
    void tutar_sutunlari() {
        QFETCH(int, dolgu);
        QFETCH(bool, kod);
        QTableWidget t(3, 3);
        if (dolgu > 0) t.setStyleSheet(QStringLiteral("QTableView::item { padding: 0px %1px; }").arg(dolgu));
        t.setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("BRÜT"),
                                     QStringLiteral("KDV (BU SÜTUNUN BAŞLIĞI TUTARLARINDAN UZUN)")});
        const QFont hucre_yazisi = kod ? b::kod_yazitipi() : t.font();
        QFont kalin = hucre_yazisi;
        kalin.setBold(true);
        kalin.setPointSize(kalin.pointSize() + 4);
        const auto yaz = [&](int satir, int sutun, const QString& metin, const QFont& yazi) {
            auto* h = new QTableWidgetItem(metin);
            h->setFont(yazi);
            t.setItem(satir, sutun, h);
        };
        yaz(0, 1, QStringLiteral("412.345.795,90"), hucre_yazisi);
        yaz(1, 1, QStringLiteral("1,00"), hucre_yazisi);
        yaz(2, 1, QStringLiteral("49.481.481.548,00"), kalin);
        yaz(0, 2, QStringLiteral("1,00"), hucre_yazisi);
        t.resize(400, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        b::esnek_sutun(&t, 2, 60);
        b::tutar_sutunlari(&t, {1});
        b::tutar_sutunlari(&t, {1, 2});
        QCOMPARE(t.findChildren<QObject*>(QStringLiteral("tutarSutunlari"), Qt::FindDirectChildrenOnly).size(), 1);
        // Whole as the style draws it: the text's advance within the cell less its margins and padding.
        const int kenar = t.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &t) + 1;
        const auto sigar = [&](int satir, int sutun) {
            const QTableWidgetItem* h = t.item(satir, sutun);
            const QFont yazi = h->font().resolve(t.font());
            return t.columnWidth(sutun) - 2 * kenar - 2 * dolgu - 1 >= QFontMetrics(yazi).horizontalAdvance(h->text());
        };
        const auto hepsi_sigar = [&] {
            for (int r = 0; r < t.rowCount(); ++r)
                if (t.item(r, 1) && !sigar(r, 1)) return false;
            return true;
        };
        QVERIFY(hepsi_sigar());
        // The elastic column's floor is its caption's width.
        QVERIFY(t.columnWidth(2) >= t.horizontalHeader()->sectionSizeHint(2));
        QCOMPARE(t.findChild<QObject*>(QStringLiteral("esnekSutun"))->property("taban").toInt(), t.columnWidth(2));
        // A wider amount later widens its column.
        t.item(1, 1)->setFont(kalin);
        t.item(1, 1)->setText(QStringLiteral("-999.999.999.999,99"));
        QVERIFY(sigar(1, 1));
        const int iki_kalin = t.columnWidth(1);
        t.insertRow(3);
        yaz(3, 1, QStringLiteral("7.777.777.777.777.777,77"), kalin);
        QVERIFY(hepsi_sigar());
        // The widest amount gone or shortened, the column narrows to the widest one left.
        t.removeRow(3);
        QCOMPARE(t.columnWidth(1), iki_kalin);
        t.item(1, 1)->setText(QStringLiteral("2,00"));
        QVERIFY(t.columnWidth(1) < iki_kalin);
        QVERIFY(hepsi_sigar());
    }

    // ---- A dialog's scrolling body ----
    // The body holds a form of `satir` rows; a note of `not_satiri` lines and a button lie under
    // it, outside the body. Framed by a window manager the dialog fits its screen, the note is
    // read whole and the button is in sight; the body scrolls only when its rows do not fit.
    void govdeyi_kaydir_data() {
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("not_satiri");
        QTest::addColumn<bool>("kayar");
        QTest::newRow("kısa") << 4 << 2 << false;
        // Taller than the two thirds of the screen a new window gets, within the screen.
        QTest::newRow("ekranın üçte ikisinden uzun") << 12 << 2 << false;
        QTest::newRow("ekrandan uzun") << 60 << 2 << true;
        QTest::newRow("ekrandan uzun, uzun not") << 60 << 14 << true;
    }
    void govdeyi_kaydir() {
        QFETCH(int, satir);
        QFETCH(int, not_satiri);
        QFETCH(bool, kayar);
        QDialog d;
        auto* l = new QVBoxLayout(&d);
        auto* form = new QFormLayout;
        for (int i = 0; i < satir; ++i) form->addRow(QStringLiteral("Alan %1").arg(i), new QLineEdit(&d));
        l->addLayout(form);
        QStringList satirlar;
        for (int i = 0; i < not_satiri; ++i)
            satirlar << QStringLiteral("⚠ %1. engel: bu satır hesabın neden eklenemediğini anlatan uzun bir cümledir.").arg(i + 1);
        auto* not_ = new QLabel(satirlar.join(u'\n'), &d);
        not_->setWordWrap(true);
        l->addWidget(not_);
        auto* dugme = new QPushButton(QStringLiteral("Tamam"), &d);
        l->addWidget(dugme);
        b::KayanGovde* govde = b::govdeyi_kaydir(&d, l, 2);
        QVERIFY(!govde->isAncestorOf(not_) && !govde->isAncestorOf(dugme));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCoreApplication::processEvents();
        QVERIFY2(d.height() + b::cerceve_payi(&d).height() <= d.screen()->availableGeometry().height(),
                 qPrintable(QStringLiteral("%1 px").arg(d.height())));
        for (const QWidget* w : {static_cast<QWidget*>(not_), static_cast<QWidget*>(dugme)})
            QVERIFY(d.rect().contains(QRect(w->mapTo(&d, QPoint(0, 0)), w->size())));
        QVERIFY(not_->height() >= not_->heightForWidth(not_->width()));
        QCOMPARE(govde->verticalScrollBar()->maximum() > 0, kayar);
        if (!kayar) QCOMPARE(govde->height(), govde->widget()->sizeHint().height());
    }

    // ---- Eliding label ----
    void etiket_dar() {
        b::EtiketDar bos;
        QCOMPARE(bos.toolTip(), QString());
        QCOMPARE(bos.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);

        QWidget kap;
        auto* yatay = new QHBoxLayout(&kap);
        const QString uzun = QStringLiteral("Veri klasörü: C:/Users/muhasebe/OneDrive/Ofis/Kalemto/Firmalar/ACME Gıda Ltd Şti");
        auto* e = new b::EtiketDar(QStringLiteral("kısa"), &kap);
        yatay->addWidget(e);
        QCOMPARE(e->toolTip(), QStringLiteral("kısa"));
        kap.resize(160, 40);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        e->setText(uzun);
        QVERIFY(e->text().endsWith(QStringLiteral("…")));
        QVERIFY(e->text().size() < uzun.size());
        QCOMPARE(e->tamMetin(), uzun);
        QCOMPARE(e->toolTip(), uzun);
        // A long text never raises the window's minimum width.
        QVERIFY(kap.minimumSizeHint().width() < 100);
        kap.resize(1200, 40);
        QTRY_COMPARE(e->text(), uzun);
        e->setText(QString());
        QCOMPARE(e->toolTip(), QString());
        QCOMPARE(e->tamMetin(), QString());
    }

    void daraltilabilir_ve_kaydirmali() {
        QLabel a(QStringLiteral("uzun bir satır")), c;
        a.setMinimumWidth(300);
        QTableWidget t;
        t.setMinimumHeight(120);
        b::daraltilabilir({&a, nullptr, &c});
        b::kaydirmali_daralt({&t, nullptr});
        QCOMPARE(a.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        QCOMPARE(a.minimumWidth(), 0);
        QCOMPARE(a.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(t.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        QCOMPARE(t.sizePolicy().verticalPolicy(), QSizePolicy::Ignored);
        QCOMPARE(t.minimumHeight(), 120);
    }

    // ---- Wrapping button strip ----
    void saran_dugmeler_izgara() {
        QWidget kap;
        kap.resize(900, 200);
        const QList<QWidget*> ogeler = kutular({100, 200, 50, 300});
        auto* serit = new b::SaranDugmeler(ogeler, &kap);
        auto* izgara = qobject_cast<QGridLayout*>(serit->layout());
        QVERIFY(izgara);
        QCOMPARE(serit->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        QCOMPARE(ogeler[0]->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        serit->setGeometry(0, 0, 700, 100);
        for (int i = 0; i < 4; ++i) QCOMPARE(hucre(izgara, ogeler[i]), QPoint(i, 0));
        QCOMPARE(izgara->columnStretch(4), 1);
        serit->setGeometry(0, 0, 500, 100);
        QCOMPARE(hucre(izgara, ogeler[1]), QPoint(1, 0));
        QCOMPARE(hucre(izgara, ogeler[2]), QPoint(0, 1));
        QCOMPARE(hucre(izgara, ogeler[3]), QPoint(1, 1));
        QCOMPARE(izgara->columnStretch(2), 1);
        QCOMPARE(izgara->columnStretch(3), 0);
        QCOMPARE(izgara->columnStretch(4), 0);
        // A resize that gives the same placement changes nothing.
        const int dizme = serit->dizme_sayisi();
        serit->setGeometry(0, 0, 520, 100);
        QCOMPARE(serit->dizme_sayisi(), dizme);
        serit->yeniden_diz();
        QCOMPARE(serit->dizme_sayisi(), dizme + 1);
    }

    void saran_dugmeler_gizlileri_atlar() {
        // Inside a window not yet shown: every button not hidden by a call is placed.
        QWidget kap;
        const QList<QWidget*> ogeler = kutular({80, 80, 80});
        ogeler[1]->hide();
        auto* serit = new b::SaranDugmeler(ogeler, &kap, true);
        auto* izgara = qobject_cast<QGridLayout*>(serit->layout());
        QCOMPARE(hucre(izgara, ogeler[0]), QPoint(0, 0));
        QCOMPARE(hucre(izgara, ogeler[1]), QPoint(-1, -1));
        QCOMPARE(hucre(izgara, ogeler[2]), QPoint(1, 0));
        kap.resize(600, 100);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        QVERIFY(ogeler[1]->isHidden());
        ogeler[1]->show();
        serit->yeniden_diz();
        QCOMPARE(hucre(izgara, ogeler[1]), QPoint(1, 0));
        // All of them hidden by a call: the previous layout stays.
        const int dizme = serit->dizme_sayisi();
        for (QWidget* o : ogeler) o->hide();
        serit->yeniden_diz();
        QCOMPARE(serit->dizme_sayisi(), dizme);
        QCOMPARE(hucre(izgara, ogeler[2]), QPoint(2, 0));
    }

    void saran_dugmeler_akis() {
        QWidget kap;
        kap.resize(900, 200);
        const QList<QWidget*> ogeler = kutular({100, 100, 100, 30});
        ogeler[3]->hide();
        auto* serit = new b::SaranDugmeler(ogeler, &kap, false, true);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        const auto satir = [&](int i) { return akis_satiri(serit, ogeler[i]); };
        serit->setGeometry(0, 0, 250, 100);
        // Rows [0, 1], [2, 3], placed at once; the buttons stay the strip's own children.
        QCOMPARE((QList<int>{satir(0), satir(1), satir(2), satir(3)}), (QList<int>{0, 0, 1, 1}));
        for (QWidget* o : ogeler) QCOMPARE(o->parentWidget(), serit);
        QVERIFY(ogeler[0]->isVisible());
        QVERIFY(ogeler[3]->isHidden());
        QVERIFY(ogeler[0]->x() < ogeler[1]->x());
        QCOMPARE(ogeler[2]->x(), ogeler[0]->x());
        QVERIFY(ogeler[2]->y() > ogeler[0]->y());
        const int iki_satir = serit->sizeHint().height();
        const int dizme = serit->dizme_sayisi();
        serit->setGeometry(0, 0, 260, 100);
        QCOMPARE(serit->dizme_sayisi(), dizme);
        // Wider: one row; a row left over takes no room and no spacing.
        serit->setGeometry(0, 0, 600, 100);
        QCOMPARE((QList<int>{satir(0), satir(1), satir(2), satir(3)}), (QList<int>{0, 0, 0, 0}));
        QCOMPARE(ogeler[2]->y(), ogeler[0]->y());
        QVERIFY(ogeler[2]->isVisible());
        QVERIFY(ogeler[3]->isHidden());
        QCOMPARE(serit->sizeHint().height(), 24);
        QVERIFY(iki_satir > 2 * 24);
    }

    void saran_dugmeler_dizerken_boyut_degisir_data() {
        QTest::addColumn<int>("itme");
        QTest::newRow("bir kez") << 1;
        QTest::newRow("her yerleşişte") << 1000000;
    }
    void saran_dugmeler_dizerken_boyut_degisir() {
        // The strip is resized while it places (an item placed resizes what holds it): the
        // placement ends, on the width the strip has then, with every button in a row of it;
        // later widths are placed as they should be.
        QFETCH(int, itme);
        QWidget kap;
        kap.resize(900, 200);
        auto* itici = new IticiKutu(100, 250, 600);
        const QList<QWidget*> ogeler{new Kutu(100), new Kutu(100), itici};
        auto* serit = new b::SaranDugmeler(ogeler, &kap, false, true);
        itici->serit = serit;
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        serit->setGeometry(0, 0, 600, 100);
        const auto tek_satir = [&] {
            return akis_satiri(serit, ogeler[0]) == 0 && akis_satiri(serit, ogeler[1]) == 0 &&
                   akis_satiri(serit, ogeler[2]) == 0;
        };
        QVERIFY(tek_satir());
        itici->kalan = itme;
        serit->setGeometry(0, 0, 250, 100);
        for (QWidget* o : ogeler) {
            QVERIFY(o->isVisible());
            QVERIFY(akis_satiri(serit, o) >= 0);
        }
        if (itme == 1) {
            // Pushed back to 600 once: one row, as for 600.
            QCOMPARE(serit->width(), 600);
            QVERIFY(tek_satir());
        }
        // A width that kept going back and forth: a placement asked for fits the last one.
        itici->kalan = 0;
        serit->yeniden_diz();
        QCOMPARE(tek_satir(), serit->width() == 600);
        serit->setGeometry(0, 0, 250, 100);
        QVERIFY(!tek_satir());
        QCOMPARE(akis_satiri(serit, ogeler[0]), akis_satiri(serit, ogeler[1]));
        serit->setGeometry(0, 0, 600, 100);
        QVERIFY(tek_satir());
    }

    // A flowing strip re-placed from inside the layout pass that resized it, with a flowing
    // strip of its own in a row and a layout around it that its placing invalidates: nothing
    // is laid out twice at once or over items taken away (this crashed on a real display when
    // a company opened from the home page).
    void saran_dugmeler_ic_ice_yerlesim() {
        QWidget pencere;
        auto* dikey = new QVBoxLayout(&pencere);
        auto* ic = new b::SaranDugmeler(kutular({120, 120, 120}), nullptr, false, true);
        auto* serit = new b::SaranDugmeler(QList<QWidget*>{new Kutu(200), ic, new Kutu(90)}, nullptr, false, true);
        auto* izgara = new QGridLayout;
        izgara->addWidget(serit, 0, 0);
        izgara->addWidget(new Kutu(50), 1, 0);
        dikey->addLayout(izgara);
        dikey->addStretch(1);
        pencere.resize(900, 300);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        for (int g : {900, 380, 700, 260, 1100, 300, 900}) {
            pencere.resize(g, 300);
            QCoreApplication::processEvents();
            QTRY_VERIFY(akis_satiri(serit, ic) >= 0);
            for (QWidget* o : ic->dugmeler()) QVERIFY(o->isVisible());
            QVERIFY(serit->geometry().right() < g);
        }
    }

    // A folding row: what does not fit goes, from the last, into the menu at the end; the
    // menu's entries carry their buttons' captions and states and click them; a button hidden
    // through the row stays out of both; room again brings the buttons back. A resize is placed
    // once the events are handled, a call at once.
    void katlanan_dugmeler() {
        QWidget kap;
        kap.resize(900, 100);
        QList<QPushButton*> d;
        for (const QString& m : {QStringLiteral("Yeni Ekstre"), QStringLiteral("Geçmişe Al"), QStringLiteral("Geçmiş"),
                                 QStringLiteral("Dönem")}) {
            d << dugme(m);
            d.last()->setFixedWidth(100);
        }
        d[3]->setEnabled(false);
        auto* serit = new b::KatlananDugmeler(d, &kap);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        QPushButton* menu = serit->menu_dugmesi();
        const int m = std::max(menu->sizeHint().width(), menu->minimumSizeHint().width());
        QCOMPARE(serit->sizeHint().width(), 4 * 100 + 3 * 6);
        serit->setGeometry(0, 0, 500, 40);
        QTRY_VERIFY(serit->katlananlar().isEmpty());
        QVERIFY(menu->isHidden());
        for (QPushButton* x : d) QVERIFY(x->isVisible());
        // Room for the menu and two buttons.
        serit->setGeometry(0, 0, m + 2 * 106 + 3, 40);
        QTRY_COMPARE(serit->katlananlar(), (QList<QPushButton*>{d[2], d[3]}));
        QVERIFY(menu->isVisible() && d[0]->isVisible() && d[1]->isVisible());
        QVERIFY(d[2]->isHidden() && d[3]->isHidden());
        QVERIFY(menu->toolTip().contains(QStringLiteral("Geçmiş, Dönem")));
        // Renamed while folded: the tooltip and the entry read the new caption.
        d[3]->setText(QStringLiteral("Dönem: 04–06.2026"));
        QHelpEvent ipucu(QEvent::ToolTip, QPoint(2, 2), menu->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(menu, &ipucu);
        QVERIFY(menu->toolTip().contains(QStringLiteral("Geçmiş, Dönem: 04–06.2026")));
        Q_EMIT menu->menu()->aboutToShow();
        const QList<QAction*> girdiler = menu->menu()->actions();
        QCOMPARE(girdiler.size(), 2);
        QCOMPARE(girdiler[0]->text(), QStringLiteral("Geçmiş"));
        QCOMPARE(girdiler[1]->text(), QStringLiteral("Dönem: 04–06.2026"));
        QVERIFY(girdiler[0]->isEnabled());
        QVERIFY(!girdiler[1]->isEnabled());
        QSignalSpy tik(d[2], &QPushButton::clicked);
        girdiler[0]->trigger();
        QCOMPARE(tik.count(), 1);
        // Hidden through the row: out of the row and of the menu, and the next one moves up.
        serit->gorunur_yap(d[1], false);
        QVERIFY(d[1]->isHidden());
        QCOMPARE(serit->katlananlar(), (QList<QPushButton*>{d[3]}));
        QVERIFY(d[2]->isVisible());
        QCOMPARE(serit->istenenler(), (QList<QPushButton*>{d[0], d[2], d[3]}));
        serit->setGeometry(0, 0, 700, 40);
        QTRY_VERIFY(serit->katlananlar().isEmpty());
        QVERIFY(d[1]->isHidden() && d[3]->isVisible() && menu->isHidden());
        serit->gorunur_yap(d[1], true);
        for (QPushButton* x : d) QVERIFY(x->isVisible());
    }

    // ---- Button group ----
    void dugme_grubu() {
        QWidget kap;
        QPushButton* a = dugme(QStringLiteral("Velon'dan Al"));
        QPushButton* c = dugme(QStringLiteral("Yükle"));
        auto* grup = new b::DugmeGrubu(QString(), {a, nullptr, c}, true, &kap);
        QCOMPARE(grup->objectName(), QStringLiteral("dugmeGrubu"));
        QCOMPARE(grup->property("vurgu").toString(), QStringLiteral("evet"));
        QCOMPARE(grup->baslik_etiketi()->objectName(), QStringLiteral("dugmeGrubuBaslik"));
        QVERIFY(grup->baslik_etiketi()->isHidden());
        QCOMPARE(grup->dugmeler(), (QList<QWidget*>{a, c}));
        QCOMPARE(grup->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        grup->baslik_yaz(QStringLiteral("VELON"));
        QVERIFY(!grup->baslik_etiketi()->isHidden());
        QCOMPARE(grup->baslik_etiketi()->text(), QStringLiteral("VELON"));
        b::DugmeGrubu duz(QStringLiteral("ELLE"), {dugme(QStringLiteral("Ekle"))});
        QCOMPARE(duz.property("vurgu").toString(), QStringLiteral("hayir"));
        // Before the window is shown its buttons count as visible.
        QVERIFY(grup->tazele());
        a->hide();
        QVERIFY(grup->tazele());
        c->hide();
        QVERIFY(!grup->tazele());
        QVERIFY(grup->isHidden());
        c->show();
        QVERIFY(grup->tazele());
    }

    // A group in a flowing strip that gives it less than its one row: its buttons wrap onto
    // more rows inside its frame, each whole, the title at the top left; the frame stays inside
    // the strip. With room it is the one row of the same group standing alone, as wide and laid
    // out the same. `pay` is the strip's width in percent of that row, 0 for the title and the
    // widest button; `gizli` hides the middle button once shown (the group places again).
    void dugme_grubu_seritte_sarar_data() {
        QTest::addColumn<int>("pay");
        QTest::addColumn<bool>("gizli");
        QTest::newRow("geniş") << 150 << false;
        QTest::newRow("tam bir satır") << 100 << false;
        QTest::newRow("bir satıra az") << 96 << false;
        QTest::newRow("iki satır") << 75 << false;
        QTest::newRow("en dar") << 0 << false;
        QTest::newRow("geniş, bir düğme gizli") << 150 << true;
        QTest::newRow("dar, bir düğme gizli") << 80 << true;
    }
    void dugme_grubu_seritte_sarar() {
        QFETCH(int, pay);
        QFETCH(bool, gizli);
        const QStringList metinler{QStringLiteral("Hesap Planını Velon'dan Al (12 hesap bekliyor)…"),
                                   QStringLiteral("Bankaları Plandan Ekle…"), QStringLiteral("Velon'dan Öğren…")};
        const auto dugmeler = [&] {
            QList<QWidget*> l;
            for (const QString& m : metinler) l << dugme(m);
            return l;
        };
        // The same group alone in a plain row: the one row it has always had.
        QWidget yalniz;
        auto* yatay = new QHBoxLayout(&yalniz);
        yatay->setContentsMargins(0, 0, 0, 0);
        auto* tek = new b::DugmeGrubu(QStringLiteral("VELON'DAN"), dugmeler(), true);
        yatay->addWidget(tek);
        yatay->addStretch(1);
        yalniz.resize(1600, 100);
        QWidget kap;
        auto* dikey = new QVBoxLayout(&kap);
        dikey->setContentsMargins(0, 0, 0, 0);
        auto* grup = new b::DugmeGrubu(QStringLiteral("VELON'DAN"), dugmeler(), true);
        auto* elle = new b::DugmeGrubu(QStringLiteral("ELLE"), {dugme(QStringLiteral("Banka Ekle"))});
        auto* serit = new b::SaranDugmeler({grup, elle}, nullptr, true, true);
        dikey->addWidget(serit);
        dikey->addStretch(1);
        kap.resize(1600, 300);
        yalniz.show();
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&yalniz));
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        if (gizli) {
            for (b::DugmeGrubu* g : {tek, grup}) {
                g->dugmeler()[1]->hide();
                QVERIFY(g->tazele());
            }
        }
        QTRY_COMPARE(tek->size(), tek->sizeHint());
        const auto yer = [](QWidget* w, QWidget* ust) { return QRect(w->mapTo(ust, QPoint(0, 0)), w->size()); };
        int dugme_eni = 0, en_genis = 0, n = 0;
        for (QWidget* d : tek->dugmeler())
            if (!d->isHidden()) dugme_eni += d->width(), en_genis = std::max(en_genis, d->width()), ++n;
        const int bir_satir = tek->width();
        const int en_az = bir_satir - dugme_eni - 6 * (n - 1) + en_genis;
        const int genislik = pay == 0 ? en_az : bir_satir * pay / 100;
        QVERIFY(genislik >= en_az);
        kap.resize(genislik, 300);

        // What is wrong with the group as it stands; empty when nothing is.
        const auto kusur = [&]() -> QString {
            if (serit->width() != genislik) return QStringLiteral("şerit %1 px").arg(serit->width());
            const QRect cerceve = yer(grup, serit);
            if (cerceve.left() < 0 || cerceve.right() >= serit->width())
                return QStringLiteral("çerçeve %1..%2, şerit %3 px").arg(cerceve.left()).arg(cerceve.right()).arg(serit->width());
            if (grup->width() > bir_satir) return QStringLiteral("çerçeve içeriğinden geniş: %1").arg(grup->width());
            const QRect baslik = yer(grup->baslik_etiketi(), grup);
            if (!grup->baslik_etiketi()->isVisible() || !grup->rect().contains(baslik)) return QStringLiteral("başlık");
            QList<QRect> kutular;
            QSet<int> satirlar;
            for (int i = 0; i < metinler.size(); ++i) {
                QWidget* d = grup->dugmeler()[i];
                if (d->isHidden()) continue;
                const QRect r = yer(d, grup);
                if (!grup->rect().contains(r)) return QStringLiteral("çerçeve dışında: %1").arg(metinler[i]);
                if (d->width() < d->sizeHint().width()) return QStringLiteral("sıkışık: %1").arg(d->width());
                if (r.left() <= baslik.right() || r.top() < baslik.top()) return QStringLiteral("başlığın solunda ya da üstünde");
                for (const QRect& o : kutular)
                    if (o.intersects(r)) return QStringLiteral("üst üste");
                kutular << r;
                satirlar << r.top();
            }
            if (genislik >= bir_satir) {
                // As it stood alone: the same frame, title and buttons.
                if (satirlar.size() != 1 || grup->size() != tek->size()) return QStringLiteral("tek satır değil");
                if (baslik != yer(tek->baslik_etiketi(), tek)) return QStringLiteral("başlık yeri");
                for (int i = 0; i < metinler.size(); ++i)
                    if (yer(grup->dugmeler()[i], grup) != yer(tek->dugmeler()[i], tek)) return QStringLiteral("düğme yeri %1").arg(i);
                if (yer(elle, serit).top() != cerceve.top() && genislik >= bir_satir + 6 + elle->width())
                    return QStringLiteral("ELLE ayrı satırda");
            } else if (satirlar.size() < 2 || grup->height() <= tek->height()) {
                return QStringLiteral("sarmadı");
            }
            if (!serit->rect().contains(yer(elle, serit))) return QStringLiteral("ELLE şeridin dışında");
            return {};
        };
        QTRY_COMPARE_WITH_TIMEOUT(kusur(), QString(), 10000);
        ekran_goruntusu(&kap, QStringLiteral("dugme_grubu_seritte_") + QTest::currentDataTag());
        // Wide again: one row, as alone.
        kap.resize(bir_satir + 200, 300);
        QTRY_COMPARE(grup->size(), tek->size());
    }

    // ---- Content splitter ----
    void icerik_bolucu_data() {
        QTest::addColumn<int>("yukseklik");
        QTest::addColumn<int>("istenen");
        QTest::addColumn<int>("ust");
        QTest::addColumn<int>("alt");
        QTest::newRow("400 px: %60 sınırı") << 400 << 500 << 235 << 157;
        QTest::newRow("150 px: 120 tabanı") << 150 << 500 << 120 << 22;
        QTest::newRow("istenen sığar") << 400 << 180 << 180 << 212;
    }
    void icerik_bolucu() {
        QFETCH(int, yukseklik);
        QFETCH(int, istenen);
        QFETCH(int, ust);
        QFETCH(int, alt);
        b::IcerikBolucu bolucu;
        bolucu.setHandleWidth(8);
        bolucu.addWidget(new QWidget);
        bolucu.addWidget(new QWidget);
        QVERIFY(!bolucu.childrenCollapsible());
        bolucu.resize(300, yukseklik);
        bolucu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bolucu));
        QTRY_COMPARE(bolucu.height(), yukseklik);
        bolucu.ideal_ayarla(istenen);
        QCOMPARE(bolucu.sizes(), (QList<int>{ust, alt}));
    }

    // In a page taller than its scroll area the shares come from the part in sight, and follow
    // the viewport when it grows without resizing the page.
    void icerik_bolucu_kaydirmada_data() {
        QTest::addColumn<int>("gorunen");
        QTest::addColumn<int>("ust");
        QTest::newRow("300 px görünür: 60 %") << 300 << 175;
        QTest::newRow("150 px görünür: 120 tabanı") << 150 << 120;
        QTest::newRow("hepsi görünür") << 600 << 355;
    }
    void icerik_bolucu_kaydirmada() {
        QFETCH(int, gorunen);
        QFETCH(int, ust);
        QScrollArea alan;
        alan.setFrameShape(QFrame::NoFrame);
        alan.setWidgetResizable(true);
        alan.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* sayfa = new QWidget;
        auto* d = new QVBoxLayout(sayfa);
        d->setContentsMargins(0, 0, 0, 0);
        d->setSpacing(0);
        auto* bas = new QWidget;
        bas->setFixedHeight(20);
        d->addWidget(bas);
        auto* bolucu = new b::IcerikBolucu;
        bolucu->setHandleWidth(8);
        bolucu->addWidget(new QWidget);
        bolucu->addWidget(new QWidget);
        bolucu->setMinimumHeight(600);
        d->addWidget(bolucu);
        alan.setWidget(sayfa);
        alan.resize(300, 200);
        alan.show();
        QVERIFY(QTest::qWaitForWindowExposed(&alan));
        QTRY_COMPARE(bolucu->height(), 600);
        bolucu->ideal_ayarla(500);
        alan.resize(300, 20 + gorunen);
        QTRY_COMPARE(bolucu->sizes(), (QList<int>{ust, 592 - ust}));
    }

    // A lower pane with a table and other parts: the top pane leaves it three rows in sight
    // where 60 % would leave it fewer; the 120 px floor of the top pane still holds.
    void icerik_bolucu_alt_tablo_data() {
        QTest::addColumn<int>("yukseklik");
        QTest::addColumn<int>("satir");
        QTest::newRow("400 px: üç satır") << 400 << 3;
        QTest::newRow("900 px: istenen sığar") << 900 << 0;
    }
    void icerik_bolucu_alt_tablo() {
        QFETCH(int, yukseklik);
        QFETCH(int, satir);
        b::IcerikBolucu bolucu;
        bolucu.setHandleWidth(8);
        bolucu.addWidget(new QWidget);
        auto* alt = new QWidget;
        auto* d = new QVBoxLayout(alt);
        auto* not_ = new QLabel(QStringLiteral("Not"));
        not_->setFixedHeight(60);
        d->addWidget(not_);
        auto* tablo = new QTableWidget(10, 2);
        tablo->verticalHeader()->setDefaultSectionSize(30);
        tablo->setMinimumHeight(0);
        d->addWidget(tablo, 1);
        bolucu.addWidget(alt);
        bolucu.alt_tablo_ayarla(tablo);
        bolucu.resize(300, yukseklik);
        bolucu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bolucu));
        QTRY_COMPARE(bolucu.height(), yukseklik);
        bolucu.ideal_ayarla(500);
        if (satir) {
            QTRY_VERIFY2(tablo->viewport()->height() >= satir * 30, qPrintable(QString::number(tablo->viewport()->height())));
            QVERIFY(bolucu.sizes().value(0) >= 120);
            QVERIFY(bolucu.sizes().value(0) < int(0.6 * (yukseklik - 8)));
        } else {
            QTRY_COMPARE(bolucu.sizes().value(0), 500);
        }
    }

    // A page's upper part in an outer scroll area, as a module tab stands: on a short page it
    // scrolls down to its floor and the table below keeps as many rows as that leaves (eight
    // at most, four at least) with the page's foot in sight; on a tall page it stands whole.
    void ust_kaydirma_data() {
        QTest::addColumn<int>("yukseklik");
        QTest::addColumn<int>("en_az");
        QTest::addColumn<int>("en_cok");
        QTest::addColumn<bool>("kayar");
        QTest::addColumn<bool>("ayak");
        QTest::newRow("300 px: oda kadar satır") << 300 << 4 << 7 << true << true;
        QTest::newRow("400 px: sekiz satır, üst kayar") << 400 << 8 << 8 << true << true;
        QTest::newRow("900 px: üst bütün") << 900 << 9 << 100 << false << true;
        QTest::newRow("200 px: dört satır, sayfa kayar") << 200 << 4 << 4 << true << false;
    }
    void ust_kaydirma() {
        QFETCH(int, yukseklik);
        QFETCH(int, en_az);
        QFETCH(int, en_cok);
        QFETCH(bool, kayar);
        QFETCH(bool, ayak);
        QScrollArea dis;
        dis.setFrameShape(QFrame::NoFrame);
        dis.setWidgetResizable(true);
        auto* sayfa = new QWidget;
        auto* d = new QVBoxLayout(sayfa);
        d->setContentsMargins(0, 0, 0, 0);
        d->setSpacing(0);
        QList<QWidget*> seritler;
        for (int i = 0; i < 5; ++i) {
            auto* s = new QLabel(QStringLiteral("Şerit %1").arg(i));
            s->setFixedHeight(30);
            d->addWidget(s);
            seritler << s;
        }
        auto* tablo = new QTableWidget(40, 2);
        tablo->verticalHeader()->setDefaultSectionSize(30);
        b::kaydirmali_daralt({tablo});
        d->addWidget(tablo, 1);
        auto* ayak_seridi = new QLabel(QStringLiteral("Toplam"));
        ayak_seridi->setFixedHeight(30);
        d->addWidget(ayak_seridi);
        b::UstKaydirma* ust = b::ustu_kaydir(d, 0, 5, 40);
        ust->gorunur_tut(seritler[2]);
        b::satir_tabani(tablo, {ust}, 4, 8);
        QCOMPARE(d->count(), 3);
        QCOMPARE(ust->icerik_boyu(), 150);
        dis.setWidget(sayfa);
        dis.resize(300, yukseklik);
        dis.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dis));
        const auto satirlar = [&] { return tablo->viewport()->height() / 30; };
        QTRY_VERIFY2(satirlar() >= en_az && satirlar() <= en_cok && ust->sikisik() == kayar,
                     qPrintable(QStringLiteral("%1 satır, üst %2 px").arg(satirlar()).arg(ust->height())));
        QVERIFY(ust->height() >= 40);
        const int ayak_alti = ayak_seridi->mapTo(dis.viewport(), QPoint(0, ayak_seridi->height())).y();
        QCOMPARE(ayak_alti <= dis.viewport()->height(), ayak);
        // Scrolling, the part keeps the strip it was given in sight.
        if (kayar) QVERIFY(ust->viewport()->rect().contains(seritler[2]->mapTo(ust->viewport(), QPoint(0, 0))));
    }

    void icerik_bolucu_suruklenince_kullanicinin() {
        b::IcerikBolucu bolucu;
        bolucu.setHandleWidth(8);
        bolucu.addWidget(new QWidget);
        bolucu.ideal_ayarla(200);  // one pane: nothing to size
        bolucu.addWidget(new QWidget);
        bolucu.resize(300, 400);
        bolucu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bolucu));
        QTRY_COMPARE(bolucu.sizes(), (QList<int>{200, 192}));
        tutamagi_surukle(&bolucu, 40);
        QVERIFY(bolucu.surukledi());
        const QList<int> kullanici = bolucu.sizes();
        QVERIFY(kullanici != (QList<int>{200, 192}));
        bolucu.ideal_ayarla(100);
        QCOMPARE(bolucu.sizes(), kullanici);
        bolucu.ideal_ayarla(std::nullopt);
        QCOMPARE(bolucu.sizes(), kullanici);
    }

    // ---- Empty-table note ----
    void bos_tablo_notu() {
        QTableWidget t(3, 2);
        t.resize(420, 300);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        b::bos_tablo_notu(&t, QStringLiteral("Kayıtlar geçmişe taşındı."));
        QLabel* not_ = b::bos_tablo_etiketi(&t);
        QVERIFY(not_);
        QCOMPARE(not_->parentWidget(), t.viewport());
        QCOMPARE(not_->objectName(), QStringLiteral("altbaslik"));
        QVERIFY(not_->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(not_->wordWrap());
        QCOMPARE(not_->text(), QStringLiteral("Kayıtlar geçmişe taşındı."));
        QVERIFY(not_->isHidden());  // the table has rows
        t.setRowCount(0);
        t.resize(440, 320);  // the next resize of the view shows it
        QCoreApplication::processEvents();
        QVERIFY(!not_->isHidden());
        QCOMPARE(t.rowCount(), 0);  // no fake row
        const QSize alan = t.viewport()->size();
        QCOMPARE(not_->geometry(), QRect(24, 18, std::max(60, alan.width() - 48), std::max(20, alan.height() - 24)));
        // Later calls reuse the label; the empty text removes the note.
        b::bos_tablo_notu(&t, QString());
        QCOMPARE(b::bos_tablo_etiketi(&t), not_);
        QCOMPARE(t.viewport()->findChildren<QLabel*>().size(), 1);
        QVERIFY(not_->isHidden());
        b::bos_tablo_notu(nullptr, QStringLiteral("x"));
    }

    // ---- Table without sideways jumps ----
    void yatay_kaymayan_tablo() {
        const auto kur = [](QTableWidget& t) {
            t.setRowCount(30);
            t.setColumnCount(12);
            for (int c = 0; c < 12; ++c) t.setColumnWidth(c, 100);
            t.resize(350, 200);
            t.show();
        };
        QTableWidget duz;
        kur(duz);
        b::YatayKaymayanTablo tablo;
        kur(tablo);
        QVERIFY(QTest::qWaitForWindowExposed(&tablo));
        QVERIFY(QTest::qWaitForWindowExposed(&duz));
        duz.setCurrentCell(0, 3);
        QVERIFY(duz.horizontalScrollBar()->value() > 0);  // what the plain table does
        tablo.setCurrentCell(0, 3);
        QCOMPARE(tablo.horizontalScrollBar()->value(), 0);
        tablo.setCurrentCell(25, 3);
        QVERIFY(tablo.verticalScrollBar()->value() > 0);
        QCOMPARE(tablo.horizontalScrollBar()->value(), 0);
        tablo.horizontalScrollBar()->setValue(2);  // the bar still scrolls (one step per column)
        tablo.setCurrentCell(25, 0);
        QCOMPARE(tablo.horizontalScrollBar()->value(), 2);
    }

    // ---- Numeric item ----
    void sayisal_oge() {
        QTableWidget t(0, 1);
        const QList<std::optional<double>> degerler{10.0, 2.0, std::nullopt, -5.0, 2.5};
        for (const auto& d : degerler) {
            t.insertRow(t.rowCount());
            t.setItem(t.rowCount() - 1, 0, new b::SayisalOge(d));
        }
        t.sortItems(0, Qt::AscendingOrder);
        QStringList sira;
        for (int r = 0; r < t.rowCount(); ++r) sira << t.item(r, 0)->text();
        QCOMPARE(sira, (QStringList{"-5,00", "", "2,00", "2,50", "10,00"}));
        t.sortItems(0, Qt::DescendingOrder);
        QCOMPARE(t.item(0, 0)->text(), QStringLiteral("10,00"));

        const b::SayisalOge sifir(0.0);
        QCOMPARE(sifir.text(), QStringLiteral("0,00"));
        QCOMPARE(Qt::Alignment(sifir.textAlignment()), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(sifir.font().family(), b::kod_yazitipi().family());
        const b::SayisalOge yok(std::nullopt);
        QCOMPARE(yok.text(), QString());
        QCOMPARE(yok.deger(), 0.0);
        const b::SayisalOge gun(46082, QStringLiteral("01.03.2026"), true);
        QCOMPARE(gun.text(), QStringLiteral("01.03.2026"));
        QCOMPARE(Qt::Alignment(gun.textAlignment()), Qt::AlignLeft | Qt::AlignVCenter);
        QVERIFY(gun.font().family() != b::kod_yazitipi().family() || gun.font() == QFont());
        // Against another kind of item the text decides.
        const QTableWidgetItem metin(QStringLiteral("abc"));
        QVERIFY(b::SayisalOge(500.0) < metin);
        QVERIFY(!(b::SayisalOge(500.0) < QTableWidgetItem(QStringLiteral("1"))));
        QVERIFY(!(b::SayisalOge(500.0) < b::SayisalOge(2.0)));
    }

    // A screen's tools as the shared widgets build them, wide and narrow.
    void ortak_parcalarin_gorunumu_data() {
        QTest::addColumn<int>("genislik");
        QTest::newRow("geniş") << 760;
        QTest::newRow("dar") << 380;
    }
    void ortak_parcalarin_gorunumu() {
        QFETCH(int, genislik);
        QWidget kap;
        kap.setObjectName(QStringLiteral("kap"));
        kap.setStyleSheet(QStringLiteral("QWidget#kap { background: #ffffff; }"));
        auto* dikey = new QVBoxLayout(&kap);
        auto* ust = new QHBoxLayout;
        auto* yol = new b::EtiketDar(QStringLiteral("Veri klasörü: C:/Users/muhasebe/OneDrive/Ofis/Kalemto — son yedek 15.12.2026 09:40"));
        yol->setObjectName(QStringLiteral("altbaslik"));
        ust->addWidget(yol, 1);
        ust->addWidget(b::soru_balonu(QStringLiteral("Ekstreyi sürükleyip bırakabilirsiniz.")));
        dikey->addLayout(ust);
        auto* velon = new b::DugmeGrubu(QStringLiteral("VELON"),
                                        {dugme(QStringLiteral("Velon'dan Muavin Al")), dugme(QStringLiteral("Yevmiyeden Öğren"))}, true);
        auto* elle = new b::DugmeGrubu(QStringLiteral("ELLE"),
                                       {dugme(QStringLiteral("Ekstre Yükle")), dugme(QStringLiteral("Şablon Üret"))});
        auto* kayit = new b::DugmeGrubu(QStringLiteral("SEÇİLİ KAYIT"), {dugme(QStringLiteral("Düzenle")), dugme(QStringLiteral("Sil"))});
        auto* serit = new b::SaranDugmeler({velon, elle, kayit}, nullptr, false, true);
        dikey->addWidget(serit);
        auto* tablo = new b::YatayKaymayanTablo(0, 3);
        tablo->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Açıklama"), QStringLiteral("Tutar")});
        b::esnek_sutun(tablo, 1, 160);
        b::kaydirmali_daralt({tablo});
        dikey->addWidget(tablo, 1);
        kap.resize(genislik, 330);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        b::bos_tablo_notu(tablo, QStringLiteral("Bu dönemde hareket yok: kayıtlar geçmişe taşındı. Yeni ekstre yükleyin."));
        QCoreApplication::processEvents();
        // A group wider than the strip stands alone and wraps its buttons inside its frame.
        if (genislik < 400) QTRY_VERIFY(velon->height() > elle->height());
        ekran_goruntusu(&kap, QStringLiteral("ortak_parcalar_") + QTest::currentDataTag());
        // Groups never overlap and stay inside the strip, their buttons whole inside them; each
        // keeps its size hint where it has room.
        const QList<b::DugmeGrubu*> gruplar{velon, elle, kayit};
        for (int i = 0; i < gruplar.size(); ++i) {
            const QRect r(gruplar[i]->mapTo(serit, QPoint(0, 0)), gruplar[i]->size());
            QVERIFY(serit->rect().contains(r));
            if (gruplar[i] != velon || genislik > 700) QCOMPARE(gruplar[i]->size(), gruplar[i]->sizeHint());
            for (QWidget* d : gruplar[i]->dugmeler()) {
                QVERIFY(gruplar[i]->rect().contains(QRect(d->mapTo(gruplar[i], QPoint(0, 0)), d->size())));
                QVERIFY(d->width() >= d->sizeHint().width());
            }
            for (int j = 0; j < i; ++j)
                QVERIFY(!r.intersects(QRect(gruplar[j]->mapTo(serit, QPoint(0, 0)), gruplar[j]->size())));
        }
        QSet<int> satirlar;
        for (QWidget* g : gruplar) satirlar << g->mapTo(serit, QPoint(0, 0)).y();
        QCOMPARE(satirlar.size(), genislik > 700 ? 2 : 3);
        QVERIFY(!b::bos_tablo_etiketi(tablo)->isHidden());
        QVERIFY(kap.minimumSizeHint().width() <= genislik);
    }

    // ---- Notification strip ----
    void bildirim_seridi_kurulusu() {
        pb::BildirimSeridi serit;
        QCOMPARE(serit.objectName(), QStringLiteral("bildirim"));
        QVERIFY(serit.isHidden());
        QVERIFY(serit.wordWrap());
        QCOMPARE(serit.textFormat(), Qt::PlainText);
        QCOMPARE(serit.toolTip(), QStringLiteral("Kapatmak için tıklayın"));
        QCOMPARE(serit.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(pb::BildirimSeridi::SURE_MS, 6000);
        QCOMPARE(QString::fromLatin1(pb::OK), QStringLiteral("OK"));
        QCOMPARE(QString::fromLatin1(pb::UYARI), QStringLiteral("UYARI"));
        QCOMPARE(QString::fromLatin1(pb::HATA), QStringLiteral("HATA"));
    }

    void bildirim_suresi_data() {
        QTest::addColumn<int>("harf");
        QTest::addColumn<int>("sure");
        QTest::newRow("100 harf") << 100 << 6000;
        QTest::newRow("133 harf: 5.985 tabanın altında") << 133 << 6000;
        QTest::newRow("134 harf") << 134 << 6030;
        QTest::newRow("200 harf") << 200 << 9000;
        QTest::newRow("445 harf") << 445 << 20000;
        QTest::newRow("1000 harf") << 1000 << 20000;
    }
    void bildirim_suresi() {
        QFETCH(int, harf);
        QFETCH(int, sure);
        // Turkish letters count once each.
        const QString mesaj = QString(harf, QChar(u'ş'));
        pb::BildirimSeridi serit;
        serit.goster_mesaj(mesaj, QString::fromLatin1(pb::OK));
        QVERIFY(!serit.isHidden());
        QVERIFY(serit.zamanlayici()->isActive());
        QVERIFY(serit.zamanlayici()->isSingleShot());
        QCOMPARE(serit.zamanlayici()->interval(), sure);
        QCOMPARE(pb::BildirimSeridi::gosterme_suresi(mesaj), sure);
    }

    void bildirim_seviyesi_data() {
        QTest::addColumn<QString>("seviye");
        QTest::addColumn<QString>("ozellik");
        QTest::addColumn<bool>("kendiliginden_gider");
        QTest::newRow("OK") << "OK" << "ok" << true;
        QTest::newRow("boş seviye") << "" << "ok" << true;
        QTest::newRow("UYARI") << "UYARI" << "uyari" << false;
        QTest::newRow("HATA") << "HATA" << "hata" << false;
        QTest::newRow("üçünün dışında") << "NOT" << "not" << false;
    }
    void bildirim_seviyesi() {
        QFETCH(QString, seviye);
        QFETCH(QString, ozellik);
        QFETCH(bool, kendiliginden_gider);
        pb::BildirimSeridi serit;
        serit.goster_mesaj(QStringLiteral("Ekstre yüklendi."), seviye);
        QCOMPARE(serit.property("seviye").toString(), ozellik);
        QCOMPARE(serit.text(), QStringLiteral("Ekstre yüklendi."));
        QVERIFY(!serit.isHidden());
        QCOMPARE(serit.zamanlayici()->isActive(), kendiliginden_gider);
        serit.goster_mesaj(QStringLiteral("Varsayılan seviye."));
        QCOMPARE(serit.property("seviye").toString(), QStringLiteral("ok"));
        QVERIFY(serit.zamanlayici()->isActive());
    }

    void bildirim_uyari_geri_sayimi_durdurur() {
        pb::BildirimSeridi serit;
        serit.goster_mesaj(QStringLiteral("Firma eklendi."));
        QVERIFY(serit.zamanlayici()->isActive());
        serit.goster_mesaj(QStringLiteral("Veri klasörü başka bir bilgisayarda açık."), QString::fromLatin1(pb::UYARI));
        QVERIFY(!serit.zamanlayici()->isActive());
        QVERIFY(!serit.isHidden());
        // An OK message after the warning replaces it and goes after its own time.
        serit.goster_mesaj(QStringLiteral("Yedek alındı."));
        QCOMPARE(serit.property("seviye").toString(), QStringLiteral("ok"));
        QCOMPARE(serit.zamanlayici()->interval(), 6000);
        zamanlayiciyi_bitir(serit.zamanlayici());
        QVERIFY(serit.isHidden());
    }

    void bildirim_tiklayinca_gider() {
        QWidget kap;
        auto* serit = new pb::BildirimSeridi(&kap);
        kap.resize(400, 80);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        serit->setGeometry(0, 0, 400, 60);
        serit->goster_mesaj(QStringLiteral("Firma eklendi."));
        QVERIFY(serit->isVisible());
        QTest::mouseClick(serit, Qt::LeftButton, {}, QPoint(200, 20));
        QVERIFY(serit->isHidden());
        QVERIFY(!serit->zamanlayici()->isActive());
        serit->goster_mesaj(QStringLiteral("Hata oluştu."), QString::fromLatin1(pb::HATA));
        serit->gizle();
        QVERIFY(serit->isHidden());
    }

    void bildirim_isaretleri_duz_metin() {
        QWidget kap;
        auto* dikey = new QVBoxLayout(&kap);
        auto* serit = new pb::BildirimSeridi(&kap);
        dikey->addWidget(serit);
        kap.resize(420, 90);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        serit->goster_mesaj(QStringLiteral("<b>kalın</b> değil"), QString::fromLatin1(pb::UYARI));
        QCOMPARE(serit->text(), QStringLiteral("<b>kalın</b> değil"));
        // Shown literally: the plain text needs the room of its tag characters.
        QLabel zengin;
        zengin.setText(QStringLiteral("<b>kalın</b> değil"));
        QVERIFY(serit->fontMetrics().horizontalAdvance(serit->text()) > zengin.fontMetrics().horizontalAdvance(
                                                                            QStringLiteral("kalın değil")));
        QCOMPARE(serit->textFormat(), Qt::PlainText);
    }

    void bildir_ust_pencereye_sorar() {
        AnaPencere pencere;
        pencere.resize(700, 400);
        auto* sayfa = new QWidget(pencere.centralWidget());
        auto* ic = new QPushButton(QStringLiteral("iç"), sayfa);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        pb::BildirimSeridi* serit = pencere.bildirim_seridi();
        QVERIFY(serit && serit->isHidden());

        pb::bildir(ic, QStringLiteral("İşlem kaydedildi."), QString::fromLatin1(pb::UYARI));
        QVERIFY(serit->isVisible());
        QCOMPARE(serit->text(), QStringLiteral("İşlem kaydedildi."));
        QCOMPARE(serit->property("seviye").toString(), QStringLiteral("uyari"));
        ekran_goruntusu(&pencere, QStringLiteral("ana_pencere_bildirim"));
        const QImage goruntu = pencere.grab().toImage();
        const QPoint yer = serit->mapTo(&pencere, QPoint(serit->width() / 2, 3));
        const QColor zemin = renk(goruntu, yer.x(), yer.y());
        QVERIFY2(zemin.red() > zemin.green() && zemin.green() > zemin.blue(), qPrintable(zemin.name()));
        serit->gizle();

        // A widget inside a modal dialog: the dialog is its window, it posts nothing.
        QDialog pencere_ici(&pencere);
        auto* kutu_ici = new QPushButton(QStringLiteral("Tamam"), &pencere_ici);
        pencere_ici.setModal(true);
        pencere_ici.show();
        pb::bildir(kutu_ici, QStringLiteral("Görünmemeli."));
        QVERIFY(serit->isHidden());
        // Nor does a widget built on its own, nor no widget.
        QPushButton yalniz;
        pb::bildir(&yalniz, QStringLiteral("Görünmemeli."));
        pb::bildir(nullptr, QStringLiteral("Görünmemeli."));
        QVERIFY(serit->isHidden());
        pencere_ici.close();
        // The main window's own entry, the default level OK.
        pencere.bildir(QStringLiteral("Yedek alındı."));
        QCOMPARE(serit->property("seviye").toString(), QStringLiteral("ok"));
        QVERIFY(serit->zamanlayici()->isActive());
    }

    // The strip of the main window stands over the status bar, which keeps the strip's
    // one-line height whether a notice shows or not: it covers nothing of the pages, and a
    // one-line notice takes no room when it comes or goes. A message longer than the window
    // wraps onto as many lines as it needs, never cut: the bar grows to them while it shows (the
    // page gives those lines) and gives them back when it goes.
    void bildirim_durum_cubugunda_data() {
        QTest::addColumn<QSize>("boyut");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("sarili");
        const QString kisa = QStringLiteral("Yedek alındı.");
        const QString uzun = QStringLiteral("Fiş dosyası oluşturuldu: <b>24</b> hareket, 2 hesap bekliyor. ⚠ Fişleri "
                                            "Velon'da kontrol edin ve 'Fişleri Böl' ile bölün.\nBekleyen hareketleri "
                                            "Ekstre sekmesinde karara bağlayıp aktarımı yeniden çalıştırın.").repeated(2);
        QTest::newRow("1366×768 kısa") << QSize(1366, 768) << kisa << false;
        QTest::newRow("1366×768 uzun") << QSize(1366, 768) << uzun << true;
        QTest::newRow("1280×720 uzun") << QSize(1280, 720) << uzun << true;
        QTest::newRow("700×400 kısa") << QSize(700, 400) << kisa << false;
        QTest::newRow("700×400 iki satır") << QSize(700, 400) << QStringLiteral("Yedek alındı.\nKilit bırakıldı.") << true;
    }
    void bildirim_durum_cubugunda() {
        QFETCH(QSize, boyut);
        QFETCH(QString, mesaj);
        QFETCH(bool, sarili);
        AnaPencere pencere;
        pencere.resize(boyut);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QVERIFY(yedek_bitsin(pencere));
        pb::BildirimSeridi* serit = pencere.bildirim_seridi();
        serit->gizle();
        QCoreApplication::processEvents();
        QWidget* bant = pencere.statusBar();
        QVERIFY(bant->height() >= serit->tek_satir_boyu());
        const QRect bant_once = bant->geometry(), govde_once = pencere.centralWidget()->geometry();
        pencere.bildir(mesaj, QString::fromLatin1(pb::UYARI));
        // The bar keeps its foot at the window's bottom; the page above it gives the lines.
        QTRY_COMPARE(bant->geometry().bottom(), bant_once.bottom());
        QTRY_COMPARE(serit->geometry(), bant->geometry());
        QVERIFY(serit->isVisible());
        QCOMPARE(serit->text(), mesaj);
        QVERIFY(serit->wordWrap());
        QVERIFY(!serit->geometry().intersects(pencere.centralWidget()->geometry()));
        // Every line of the message in sight: the strip is as tall as the text wrapped at its width.
        QVERIFY2(serit->height() >= serit->heightForWidth(serit->width()),
                 qPrintable(QStringLiteral("%1 < %2").arg(serit->height()).arg(serit->heightForWidth(serit->width()))));
        QCOMPARE(serit->toolTip(), QStringLiteral("Kapatmak için tıklayın"));
        if (sarili) {
            QVERIFY(serit->height() > serit->tek_satir_boyu());
            QTRY_COMPARE(pencere.centralWidget()->height(), govde_once.height() - (bant->height() - bant_once.height()));
        } else {
            QCOMPARE(bant->geometry(), bant_once);
            QCOMPARE(pencere.centralWidget()->geometry(), govde_once);
        }
        // The window widened: the strip follows the bar, on as many lines or fewer.
        const int boy = serit->height();
        pencere.resize(boyut + QSize(200, 0));
        QTRY_COMPARE(bant->geometry().bottom(), pencere.height() - 1);
        QTRY_COMPARE(serit->geometry(), bant->geometry());
        QVERIFY(serit->height() <= boy);
        QVERIFY(serit->height() >= serit->heightForWidth(serit->width()));
        serit->gizle();
        QTRY_COMPARE(pencere.centralWidget()->height(), govde_once.height());
    }

    void bildirim_gorunumu() {
        QWidget kap;
        kap.setObjectName(QStringLiteral("kap"));
        kap.setStyleSheet(QStringLiteral("QWidget#kap { background: #ffffff; }"));
        auto* dikey = new QVBoxLayout(&kap);
        dikey->setContentsMargins(0, 10, 0, 10);
        QList<pb::BildirimSeridi*> seritler;
        const QList<QPair<QString, QString>> ornekler{
            {QStringLiteral("OK"), QStringLiteral("ACME Gıda Ltd. Şti. eklendi; Ağustos ekstresi yüklendi.")},
            {QStringLiteral("UYARI"),
             QStringLiteral("Veri klasörü şu anda başka bir bilgisayarda açık görünüyor (MUHASEBE-2, İstanbul). "
                            "Aynı firmada aynı anda çalışmayın; işiniz bitince diğer bilgisayardan çıkın.")},
            {QStringLiteral("HATA"), QStringLiteral("Beklenmeyen hata: Şablon dosyası okunamadı — günlüğe yazıldı.")},
        };
        for (const auto& [seviye, mesaj] : ornekler) {
            auto* s = new pb::BildirimSeridi(&kap);
            dikey->addWidget(s);
            s->goster_mesaj(mesaj, seviye);
            seritler << s;
        }
        // The room left over goes below the strips, so each keeps the height of its line (a
        // box layout would otherwise even them out) in whatever font the machine has.
        dikey->addStretch(1);
        kap.resize(560, std::max(260, dikey->totalHeightForWidth(560)));
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        QCoreApplication::processEvents();
        ekran_goruntusu(&kap, QStringLiteral("bildirim_seritleri"));
        // The long warning wraps onto more lines instead of widening the window or being cut.
        QVERIFY(seritler[1]->height() > seritler[0]->height());
        QVERIFY(seritler[1]->height() >= seritler[1]->heightForWidth(seritler[1]->width()));
        QVERIFY(kap.width() <= 560);
        QCOMPARE(seritler[1]->toolTip(), QStringLiteral("Kapatmak için tıklayın"));
        const QImage ok = seritler[0]->grab().toImage();
        const QImage uyari = seritler[1]->grab().toImage();
        const QImage hata = seritler[2]->grab().toImage();
        const auto zemin = [](const QImage& r) { return renk(r, r.width() / 2, 3); };
        const QColor z_ok = zemin(ok), z_uyari = zemin(uyari), z_hata = zemin(hata);
        QVERIFY2(z_ok.green() > z_ok.red() && z_ok.green() > z_ok.blue(), qPrintable(z_ok.name()));
        QVERIFY2(z_uyari.red() > z_uyari.green() && z_uyari.green() > z_uyari.blue(), qPrintable(z_uyari.name()));
        QVERIFY2(z_hata.red() > z_hata.green() && z_hata.blue() > z_hata.green(), qPrintable(z_hata.name()));
    }

    // ---- Module rail ----
    void rail_ogeleri() {
        QCOMPARE(pr::MODULLER.size(), 8);
        QStringList moduller;
        for (const auto& [a, e] : pr::MODULLER) moduller << a;
        QCOMPARE(moduller, (QStringList{"banka", "pos", "z", "fatura", "serbest", "hesap", "zgiris", "gider"}));
        QCOMPARE(pr::OFIS_ANAHTARLARI, (QStringList{"beyanname", "musteri_cari", "entegrasyon"}));
        QCOMPARE(pr::IKON.size(), 15);

        QWidget kap;
        kap.resize(400, 900);
        auto* rail = new pr::ModulSeridi(&kap);
        rail->moduller_goster(true);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        rail->setGeometry(0, 0, 198, 900);
        QCOMPARE(rail->objectName(), QStringLiteral("modulSeridi"));
        const QList<std::tuple<QString, QString, char32_t>> beklenen{
            {"anasayfa", "Ana Sayfa", 0xE80F},        {"firmalar", "Firmalar", 0xE731},
            {"aykapanis", "Ay Kapanışı", 0xE787},
            {"banka", "Banka", 0xE825},               {"pos", "POS Masrafı", 0xE90E},
            {"z", "Z Raporu", 0xE9F9},                {"fatura", "Fatura", 0xE8A5},
            {"serbest", "Serbest Fiş", 0xE8BD},       {"hesap", "Hesap Kontrolü", 0xE9D9},
            {"zgiris", "Z Raporu Girişi", 0xE9F9},    {"gider", "Giderler", 0xE8EF},
            {"beyanname", "Beyanname Takibi", 0xEADF}, {"musteri_cari", "Müşteri Cari", 0xE8AB},
            {"entegrasyon", "Entegrasyon", 0xE9F5},   {"ayarlar", "Ayarlar", 0xE713},
        };
        int onceki_y = -1;
        for (const auto& [anahtar, etiket, kod] : beklenen) {
            QPushButton* d = rail->dugme(anahtar);
            QVERIFY2(d, qPrintable(anahtar));
            QCOMPARE(d->objectName(), QStringLiteral("railDugme"));
            QCOMPARE(d->text(), etiket);
            QCOMPARE(d->toolTip(), etiket);
            QCOMPARE(d->property("anahtar").toString(), anahtar);
            QCOMPARE(d->property("tam_metin").toString(), etiket);
            QCOMPARE(d->property("aktif").toBool(), false);
            QCOMPARE(d->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(pr::IKON.value(anahtar), kod);
            QVERIFY(!d->icon().isNull());
            QVERIFY(d->isVisible());
            const int y = d->mapTo(rail, QPoint(0, 0)).y();
            QVERIFY2(y > onceki_y, qPrintable(anahtar));  // top to bottom in the table's order
            onceki_y = y;
        }
        QStringList basliklar;
        for (QLabel* e : rail->findChildren<QLabel*>(QStringLiteral("railGrup"))) basliklar << e->text();
        QCOMPARE(basliklar, (QStringList{"ÇALIŞMA", "MODÜLLER", "OFİS İŞLEMLERİ"}));
        QCOMPARE(rail->findChild<QLabel*>(QStringLiteral("railMarka"))->text(), QStringLiteral("Kalemto"));
        QCOMPARE(rail->findChild<QLabel*>(QStringLiteral("railAltMarka"))->text(), QStringLiteral("MALİ MÜŞAVİR"));
        QVERIFY(rail->findChild<QFrame*>(QStringLiteral("railCizgi")));
        QCOMPARE(rail->kunye()->objectName(), QStringLiteral("railKunye"));
        QVERIFY(rail->kunye()->isHidden());
        QCOMPARE(rail->sizeHint().width(), 198);
        QCOMPARE(rail->minimumSizeHint().width(), 56);
        QCOMPARE(rail->minimumWidth(), 56);
        QCOMPARE(rail->maximumWidth(), 198);
        QCOMPARE(rail->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);

        // A new rail starts with the module group hidden.
        pr::ModulSeridi yeni;
        QVERIFY(yeni.dugme("banka")->parentWidget()->isHidden());
        QVERIFY(yeni.modul_basligi_etiketi()->isHidden());
    }

    void rail_dar_kip() {
        QWidget kap;
        kap.resize(400, 900);
        auto* rail = new pr::ModulSeridi(&kap);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        QLabel* amblem = nullptr;
        for (QLabel* e : rail->findChildren<QLabel*>())
            if (e->minimumSize() == QSize(28, 28) && e->maximumSize() == QSize(28, 28)) amblem = e;
        QVERIFY(amblem);
        rail->setGeometry(0, 0, 149, 900);
        QVERIFY(rail->dar());
        QCoreApplication::processEvents();
        QCOMPARE(amblem->x(), 14);  // only the emblem stays, a step further in
        QCOMPARE(rail->property("dar").toBool(), true);
        for (QPushButton* d : rail->findChildren<QPushButton*>(QStringLiteral("railDugme"))) {
            QCOMPARE(d->text(), QString());
            QCOMPARE(d->toolTip(), d->property("tam_metin").toString());
        }
        for (const char* ad : {"railMarka", "railAltMarka"}) QVERIFY(rail->findChild<QLabel*>(ad)->isHidden());
        for (QLabel* e : rail->findChildren<QLabel*>(QStringLiteral("railGrup"))) QVERIFY(e->isHidden());
        // A narrow rail told to show the modules shows the items, not the heading.
        rail->moduller_goster(true, QStringLiteral("acme"));
        QVERIFY(rail->dugme("banka")->isVisible());
        QVERIFY(rail->modul_basligi_etiketi()->isHidden());
        rail->kunye_yaz(QStringLiteral("v1.140.0"));
        QVERIFY(rail->kunye()->isHidden());
        rail->aktifi_ayarla(QStringLiteral("banka"));
        QCOMPARE(rail->dugme("banka")->property("aktif").toBool(), true);

        rail->setGeometry(0, 0, 150, 900);
        QVERIFY(!rail->dar());
        QCoreApplication::processEvents();
        QCOMPARE(amblem->x(), 13);
        QCOMPARE(rail->dugme("banka")->text(), QStringLiteral("Banka"));
        QCOMPARE(rail->dugme("ayarlar")->text(), QStringLiteral("Ayarlar"));
        QVERIFY(!rail->modul_basligi_etiketi()->isHidden());
        QCOMPARE(rail->modul_basligi_etiketi()->text(), QStringLiteral("ACME"));
        QCOMPARE(rail->modul_basligi_etiketi()->toolTip(), QStringLiteral("acme"));
        QVERIFY(!rail->kunye()->isHidden());
        QVERIFY(rail->findChild<QLabel*>("railMarka")->isVisible());
        rail->kunye_yaz(QString());
        QVERIFY(rail->kunye()->isHidden());
    }

    void rail_pencerede_genislik() {
        // The fixed hint keeps the rail at 198 px whenever the window has room; a narrow window
        // squeezes it and narrow mode follows, without changing the hint.
        QWidget pencere;
        auto* yatay = new QHBoxLayout(&pencere);
        yatay->setContentsMargins(0, 0, 0, 0);
        yatay->setSpacing(0);
        auto* rail = new pr::ModulSeridi;
        auto* icerik = new QWidget;
        icerik->setMinimumWidth(300);
        icerik->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        yatay->addWidget(rail);
        yatay->addWidget(icerik);
        pencere.resize(1500, 800);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QTRY_COMPARE(rail->width(), 198);
        QVERIFY(!rail->dar());
        pencere.resize(400, 800);
        QTRY_COMPARE(rail->width(), 100);
        QVERIFY(rail->dar());
        QCOMPARE(rail->sizeHint().width(), 198);
        QVERIFY(pencere.minimumSizeHint().width() <= 56 + 300);
        pencere.resize(1500, 800);
        QTRY_COMPARE(rail->width(), 198);
        QVERIFY(!rail->dar());
    }

    // A window shorter than the rail's groups: the groups scroll between the brand and the
    // footer, so the rail asks for no more height than the brand, one item and the footer;
    // marking an item below the fold brings it into view. Wide and narrow alike.
    void rail_kisa_pencerede_kayar_data() {
        QTest::addColumn<int>("genislik");
        QTest::newRow("geniş") << 198;
        QTest::newRow("dar") << 56;
    }
    void rail_kisa_pencerede_kayar() {
        QFETCH(int, genislik);
        QWidget kap;
        kap.resize(400, 900);
        auto* rail = new pr::ModulSeridi(&kap);
        rail->moduller_goster(true, QStringLiteral("acme"));
        rail->kunye_yaz(QStringLiteral("v1.140.0"));
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        rail->setGeometry(0, 0, genislik, 900);
        QCoreApplication::processEvents();
        QScrollArea* orta = rail->kaydirma();
        QVERIFY(orta);
        QCOMPARE(orta->objectName(), QStringLiteral("railKaydirma"));
        QVERIFY(!orta->verticalScrollBar()->isVisible());  // tall enough: no bar
        const int tam = orta->widget()->sizeHint().height();
        QVERIFY2(rail->minimumSizeHint().height() < 300, qPrintable(QString::number(rail->minimumSizeHint().height())));
        QCOMPARE(rail->minimumSizeHint().width(), 56);

        rail->setGeometry(0, 0, genislik, 420);
        QCoreApplication::processEvents();
        QCOMPARE(rail->height(), 420);
        QVERIFY(orta->height() < tam);
        QScrollBar* cubuk = orta->verticalScrollBar();
        QVERIFY(cubuk->isVisible());
        QVERIFY(cubuk->maximum() > 0);
        QVERIFY(cubuk->width() <= 6);
        // The brand on top and the settings item at the foot stay in place.
        QPushButton* ayarlar = rail->dugme(QStringLiteral("ayarlar"));
        QVERIFY(!orta->widget()->isAncestorOf(ayarlar));
        QVERIFY(ayarlar->isVisible());
        QVERIFY(ayarlar->mapTo(rail, QPoint(0, ayarlar->height())).y() <= rail->height());
        QVERIFY(!orta->widget()->isAncestorOf(rail->findChild<QLabel*>(QStringLiteral("railMarka"))));
        // Every item is still in the rail, reachable by scrolling.
        for (const auto& [anahtar, etiket] : pr::MODULLER) QVERIFY(orta->widget()->isAncestorOf(rail->dugme(anahtar)));
        // The active item below the fold comes into view.
        QCOMPARE(cubuk->value(), 0);
        rail->aktifi_ayarla(QStringLiteral("entegrasyon"));
        QPushButton* son = rail->dugme(QStringLiteral("entegrasyon"));
        QVERIFY(cubuk->value() > 0);
        QVERIFY(orta->viewport()->rect().contains(
            QRect(son->mapTo(orta->viewport(), QPoint(0, 0)), son->size())));
        // The rail's dark ground shows through the scrolling part.
        const QImage resim = rail->grab().toImage();
        const QColor zemin = resim.pixelColor(genislik - 10, orta->geometry().top() + 2);
        QVERIFY2(zemin.lightness() < 90, qPrintable(zemin.name()));
        ekran_goruntusu(rail, QStringLiteral("rail_kisa_%1").arg(genislik));
    }

    void rail_modul_basligi_data() {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("uzun, noktalı i") << "istanbul örnek ticaret limited şirketi" << "ISTANBUL ÖRNEK TICARET";
        QTest::newRow("boş ad") << "" << "MODÜLLER";
        QTest::newRow("kısa") << "acme gıda" << "ACME GIDA";
        QTest::newRow("tam 22 harf") << "çağlar ışık öğütücü aş" << "ÇAĞLAR IŞIK ÖĞÜTÜCÜ AŞ";
    }
    void rail_modul_basligi() {
        QFETCH(QString, firma);
        QFETCH(QString, baslik);
        QCOMPARE(pr::modul_basligi(firma), baslik);
        pr::ModulSeridi rail;
        rail.moduller_goster(true, firma);
        QCOMPARE(rail.modul_basligi_etiketi()->tamMetin(), baslik);
        QCOMPARE(rail.modul_basligi_etiketi()->toolTip(), firma);
        QVERIFY(!rail.modul_basligi_etiketi()->isHidden());
        QVERIFY(rail.modul_basligi_etiketi()->tamMetin().size() <= 22);
    }

    void rail_modul_anahtarlari() {
        QWidget kap;
        kap.resize(400, 900);
        auto* rail = new pr::ModulSeridi(&kap);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        rail->setGeometry(0, 0, 198, 900);
        const auto gorunenler = [rail] {
            QStringList l;
            for (const auto& [a, e] : pr::MODULLER)
                if (rail->dugme(a)->isVisible()) l << e;
            return l;
        };
        QList<QPushButton*> ilk;
        for (const auto& [a, e] : pr::MODULLER) ilk << rail->dugme(a);
        rail->moduller_goster(true, QStringLiteral("bakkal"), QStringList{"zgiris", "gider"});
        QCOMPARE(gorunenler(), (QStringList{"Z Raporu Girişi", "Giderler"}));
        rail->moduller_goster(true, QStringLiteral("bakkal"), QStringList{});
        QCOMPARE(gorunenler(), QStringList());
        QVERIFY(rail->modul_basligi_etiketi()->isVisible());
        rail->moduller_goster(true, QStringLiteral("acme"), QStringList{"banka", "pos", "z", "fatura", "serbest", "hesap"});
        QCOMPARE(gorunenler(),
                 (QStringList{"Banka", "POS Masrafı", "Z Raporu", "Fatura", "Serbest Fiş", "Hesap Kontrolü"}));
        rail->moduller_goster(true, QStringLiteral("acme"));
        QCOMPARE(gorunenler().size(), 8);
        // Items are hidden, never deleted: a changed book type finds the same items.
        QList<QPushButton*> simdi;
        for (const auto& [a, e] : pr::MODULLER) simdi << rail->dugme(a);
        QCOMPARE(simdi, ilk);
        rail->moduller_goster(false);
        QCOMPARE(gorunenler(), QStringList());
        QVERIFY(rail->modul_basligi_etiketi()->isHidden());
        QVERIFY(rail->dugme("anasayfa")->isVisible());
    }

    void rail_aktif_oge() {
        QWidget kap;
        kap.resize(400, 900);
        auto* rail = new pr::ModulSeridi(&kap);
        rail->moduller_goster(true);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        rail->setGeometry(0, 0, 198, 900);
        const auto aktifler = [rail] {
            QStringList l;
            for (QPushButton* d : rail->findChildren<QPushButton*>(QStringLiteral("railDugme")))
                if (d->property("aktif").toBool()) l << d->property("anahtar").toString();
            return l;
        };
        rail->aktifi_ayarla(QStringLiteral("firmalar"));
        QCOMPARE(aktifler(), QStringList{"firmalar"});
        QCOMPARE(ikon_rengi(rail->dugme("firmalar")->icon()).name(), QStringLiteral("#ffffff"));
        QCOMPARE(ikon_rengi(rail->dugme("anasayfa")->icon()).name(), QStringLiteral("#cfe0e8"));
        rail->aktifi_ayarla(QStringLiteral("aykapanis"));
        QCOMPARE(aktifler(), QStringList{"aykapanis"});
        QCOMPARE(ikon_rengi(rail->dugme("firmalar")->icon()).name(), QStringLiteral("#cfe0e8"));
        rail->aktifi_ayarla(QStringLiteral("bilinmeyen"));
        QCOMPARE(aktifler(), QStringList());
        rail->aktifi_ayarla(QStringLiteral("beyanname"));
        rail->aktifi_ayarla(QString());
        QCOMPARE(aktifler(), QStringList());

        // The same key twice: the second call re-polishes nothing.
        SayanStil stil;
        const QList<QPushButton*> dugmeler = rail->findChildren<QPushButton*>(QStringLiteral("railDugme"));
        for (QPushButton* d : dugmeler) d->setStyle(&stil);
        stil.cila = 0;
        rail->aktifi_ayarla(QStringLiteral("banka"));
        QVERIFY(stil.cila > 0);
        stil.cila = 0;
        const qint64 ikon = rail->dugme("banka")->icon().cacheKey();
        rail->aktifi_ayarla(QStringLiteral("banka"));
        QCOMPARE(stil.cila, 0);
        QCOMPARE(rail->dugme("banka")->icon().cacheKey(), ikon);
        for (QPushButton* d : dugmeler) d->setStyle(nullptr);

        // Clicking the active item emits its key again.
        QSignalSpy giden(rail, &pr::ModulSeridi::gidilecek);
        QTest::mouseClick(rail->dugme("banka"), Qt::LeftButton);
        QTest::mouseClick(rail->dugme("banka"), Qt::LeftButton);
        QTest::mouseClick(rail->dugme("ayarlar"), Qt::LeftButton);
        QCOMPARE(giden.size(), 3);
        QCOMPARE(giden.at(0).at(0).toString(), QStringLiteral("banka"));
        QCOMPARE(giden.at(1).at(0).toString(), QStringLiteral("banka"));
        QCOMPARE(giden.at(2).at(0).toString(), QStringLiteral("ayarlar"));
        QCOMPARE(aktifler(), QStringList{"banka"});  // the rail decides nothing by itself
    }

    void rail_gorunumu_data() {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<QString>("firma");
        QTest::newRow("geniş") << 198 << "istanbul örnek ticaret limited şirketi";
        QTest::newRow("dar") << 56 << "istanbul örnek ticaret limited şirketi";
        QTest::newRow("geniş harfli ad") << 198 << "MUMCUOĞLU ÖĞÜŞ MAKİNA MÜMESSİLLİK";
    }
    void rail_gorunumu() {
        QFETCH(int, genislik);
        QFETCH(QString, firma);
        QWidget kap;
        kap.resize(300, 760);
        auto* rail = new pr::ModulSeridi(&kap);
        rail->moduller_goster(true, firma);
        rail->aktifi_ayarla(QStringLiteral("banka"));
        rail->kunye_yaz(QStringLiteral("v1.140.0"));
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        rail->setGeometry(0, 0, genislik, 760);
        QCOMPARE(rail->dar(), genislik < 150);
        QCoreApplication::processEvents();
        // The heading either fits whole or ends with "…"; it never runs past the rail's edge.
        b::EtiketDar* baslik = rail->modul_basligi_etiketi();
        if (!rail->dar()) {
            QVERIFY(baslik->geometry().right() < genislik);
            QVERIFY(baslik->text() == baslik->tamMetin() || baslik->text().endsWith(QStringLiteral("…")));
            QCOMPARE(baslik->toolTip(), firma);
        }
        ekran_goruntusu(rail, QStringLiteral("rail_") + QTest::currentDataTag());
        const QImage r = rail->grab().toImage();
        QPushButton* banka = rail->dugme("banka");
        const int orta = banka->mapTo(rail, banka->rect().center()).y();
        // The teal bar at the left edge of the active item, on the dark ink ground.
        for (int x = 0; x < 3; ++x) QCOMPARE(renk(r, x, orta).name(), QString::fromLatin1(b::DENIZ));
        QPushButton* pos = rail->dugme("pos");
        const int pos_orta = pos->mapTo(rail, pos->rect().center()).y();
        QCOMPARE(renk(r, 1, pos_orta).name(), QString::fromLatin1(b::VURGU));
        // The active item's icon is white, the others keep the light ink.
        QCOMPARE(ikon_rengi(banka->icon()).name(), QStringLiteral("#ffffff"));
        // Between the office items and the footer the ground is the dark ink.
        QPushButton* ent = rail->dugme("entegrasyon");
        const int bos_y = ent->mapTo(rail, QPoint(0, ent->height())).y() + 10;
        QCOMPARE(renk(r, genislik / 2, bos_y).name(), QString::fromLatin1(b::VURGU));
    }
};

QTEST_MAIN(TstParcalar)
#include "tst_parcalar.moc"
