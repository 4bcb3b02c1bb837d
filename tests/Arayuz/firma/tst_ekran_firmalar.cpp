// Company management on real offscreen widgets: the cells, colours and counter of a list with
// the sample company after a run, a business-ledger company and a company without a chart; the
// empty card; the search against the selection; typing into the search; what a business-ledger
// or a several-company selection shows; the chart job's state; the chart difference window
// opened from the chart cell (and its rows without a window); the quick company switch.
#include "Arayuz/firma/diyalog_firma.h"
#include "Arayuz/firma/diyalog_hizli_firma.h"
#include "Arayuz/firma/dosya_secici.h"
#include "Arayuz/firma/diyalog_plan_farki.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Altyapi/json_yazici.h"
#include "Cekirdek/banka/plan_esitle.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/firma/firma_ciktilar.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"
#include "salt_okunur_klasor.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QUrl>
#include <QPushButton>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest/QtTest>

using namespace arayuz;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;
using altyapi::Json;

namespace {

// The host window a test builds around the page. It is also the notice receiver: the page gets
// nothing but this window as its parent, yet what it reports arrives in notlar in the order it was
// posted, so tests compare both the texts and their number.
struct Pencere : QWidget, parca_bildirim::BildirimAlicisi {
    QStringList notlar;  // "LEVEL|message"
    EkranFirmalar* sayfa;
    explicit Pencere(int genislik = 1280) {
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(0, 0, 0, 0);
        // The page reads the company folders while it is built: the tests check rows without
        // calling yenile() first. Companies a test needs must therefore be on disk before the
        // Pencere is constructed.
        sayfa = new EkranFirmalar(this);
        d->addWidget(sayfa);
        // With the margins at zero the page is exactly as wide as the window, which lets a test
        // choose the page width through the constructor argument.
        resize(genislik, 720);
    }
    void bildir(const QString& mesaj, const QString& seviye) override { notlar << seviye + u'|' + mesaj; }
};

// Declared first in the tests, so it is destroyed last, after the windows that read its folders.
// The dialog hooks are reached through a reference and outlive a test; resetting them here keeps
// one test's hook from answering the next test's dialogs.
struct Ortam : PencereKoku {
    ~Ortam() { diyaloglar::kancalar() = {}; }
    // Creates the sample company under the given name and returns its folder, or an empty string
    // when the setup did not succeed. A caller that depends on the company can check the result
    // for emptiness, as sutun_paylasimi() does.
    QString kur(const QString& ad) {
        const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku(), ad, sn::TOHUM, false);
        return K.kuruldu ? K.dizin : QString();
    }
    // A bare folder is enough to be listed as a company, and the folder's name is the company's
    // name. It holds no files, which sil_soru() relies on when it expects a notice with 0 files.
    QString bos_firma(const QString& ad) {
        const QString dizin = fm::FIRMALAR_DIZINI() + u'/' + ad;
        QDir().mkpath(dizin);
        return dizin;
    }
    // DEMO after a run, a business-ledger company and a company without a chart.
    void uc_firma() {
        const QString demo = kur(sn::DEMO_ADI);
        // These values come back as cell texts in liste(): the period 2026-06 with BANKA reads
        // "Haziran Banka" in the ISLEM column, and the two warnings become the two bullet lines of
        // the DURUM tooltip. Changing one here means changing the expectation there.
        cekirdek::gecmis::yaz(demo, cekirdek::gecmis::BANKA, QStringLiteral("2026-06"), 0, 2, QStringLiteral("özet"),
                              QStringLiteral("102.01.001"), {QStringLiteral("Bakiye zinciri"), QStringLiteral("Tarih sırası")});
        // QVERIFY returns from the enclosing function, so the helper has to be void, and a failure
        // here ends uc_firma() but not the test that called it.
        QVERIFY(cekirdek::defter::yaz(bos_firma(QStringLiteral("ISLETME")), cekirdek::defter::ISLETME));
        const QString plansiz = kur(QStringLiteral("PLANSIZ"));
        QDir plan(plansiz + QStringLiteral("/Hesap_Plani"));
        // The company is first built complete and then loses the files of its chart folder, so the
        // chart is what sets it apart from a full sample company. The file list is taken before
        // the loop starts, so removing files does not disturb the iteration.
        for (const QString& a : plan.entryList(QDir::Files)) plan.remove(a);
    }
};

// Geometry, focus and isVisible() mean something only once the window is on screen. The result is
// false when the window is not exposed in time, so callers wrap it in QVERIFY.
bool hazir(QWidget& w) {
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

// Finds the row by name each time, because sorting and refreshing move the rows and an index kept
// from earlier may point at another company. Returns -1 when the name is not listed; rows hidden
// by the search are still found.
int satir(EkranFirmalar* e, const QString& ad) {
    for (int i = 0; i < e->tablo->rowCount(); ++i)
        if (e->tablo->item(i, EkranFirmalar::FIRMA)->text() == ad) return i;
    return -1;
}

// The item is dereferenced without a check, so the company must be in the table and the cell must
// have an item.
QColor renk(EkranFirmalar* e, const QString& ad, int sutun) {
    return e->tablo->item(satir(e, ad), sutun)->foreground().color();
}

// A sync record as the chart sync stores it.
Json kayit(const QString& zaman, const QString& durum, int toplam, const Json& eklenen, const Json& silinen,
           const Json& degisen, const Json& kullanilan = Json::object()) {
    Json k = Json::object();
    k["zaman"] = zaman.toStdString();
    k["durum"] = durum.toStdString();
    k["toplam"] = toplam;
    // The added and deleted lists hold pairs of code and name; the renamed list holds triples of
    // code, old name and new name. The last argument maps a deleted code to the files that still
    // use it and is an empty object when left out.
    k["eklenen"] = eklenen;
    k["silinen"] = silinen;
    k["adi_degisen"] = degisen;
    k["kullanilan_silinen"] = kullanilan;
    return k;
}

// Replaces the whole sync history of one company. The records are written in the order given, and
// the difference window lists them in that same order, so callers pass the newest first.
void esitleme_yaz(const QString& dizin, const QList<Json>& kayitlar) {
    Json v = Json::object();
    v["_sema"] = 1;
    v["kayitlar"] = Json::array();
    for (const Json& k : kayitlar) v["kayitlar"].push_back(k);
    // The path comes from the sync module itself, so the test writes where the window will read.
    // The file is closed when f goes out of scope, which puts the bytes on disk before a page is
    // built.
    QFile f(cekirdek::plan_esitle::gecmis_yolu(dizin));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(v.dump(1)));
}

// One added, two deleted and one renamed account, four changes in all. Of the two deleted codes
// only 120.01.009 is listed as still in use, so the same record shows a row with a warning and a
// row without one.
Json guncel_kayit() {
    Json kullanilan = Json::object();
    kullanilan["120.01.009"] = Json::array({"banka_102.json", "ogrenilen.json"});
    return kayit(QStringLiteral("2026-10-01T14:05:00"), cekirdek::plan_esitle::GUNCELLENDI, 40,
                 Json::array({Json::array({"320.01.004", "Şahin Ticaret"})}),
                 Json::array({Json::array({"120.01.009", "Eski Müşteri"}), Json::array({"120.01.010", "Başka"})}),
                 Json::array({Json::array({"100.01", "Kasa", "Merkez Kasa"})}), kullanilan);
}

} // namespace

class TstEkranFirmalar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The three companies: the counter, DEMO's row, the ledger's and the chartless company's
    // placeholders and colours, the sort by chart date and the look at two widths.
    void liste() {
        Ortam o;
        o.uc_firma();
        qApp->setStyleSheet(bicim::STIL);
        Pencere w;
        EkranFirmalar* e = w.sayfa;
        QVERIFY(hazir(w));
        // DEMO and PLANSIZ are the two balance-sheet companies, and one of them counts as ready;
        // ISLETME is the single business-ledger one.
        QCOMPARE(e->alt->tamMetin(), QStringLiteral("3 firma · 2 bilanço (1 hazır) · 1 işletme"));
        QCOMPARE(e->tablo->rowCount(), 3);
        QCOMPARE(e->tablo->item(0, 0)->text(), QStringLiteral("DEMO"));  // sorted by name at first
        QCOMPARE(e->tablo->horizontalHeaderItem(EkranFirmalar::PROGRAM)->text(), QStringLiteral("VELON ADI"));

        // The expected date and status text are taken from the company model instead of being
        // written out, so the test does not depend on the day it runs. plan_zamani() is
        // dereferenced below, which needs a company that has a chart.
        const fm::Firma demo = fm::firma_bilgisi(sn::DEMO_ADI);
        const int d = satir(e, sn::DEMO_ADI);
        QCOMPARE(e->tablo->item(d, EkranFirmalar::DEFTER)->text(), QStringLiteral("Bilanço"));
        QCOMPARE(renk(e, sn::DEMO_ADI, EkranFirmalar::DEFTER), QColor(bicim::RENK_SOLUK));
        const QString plan = e->tablo->item(d, EkranFirmalar::PLAN)->text();
        QCOMPARE(plan, QStringLiteral("✔ ") + demo.plan_zamani()->toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(renk(e, sn::DEMO_ADI, EkranFirmalar::PLAN), QColor(bicim::RENK_OK));
        QVERIFY(e->tablo->item(d, EkranFirmalar::PLAN)->toolTip().contains(QStringLiteral("Velon ile henüz eşitlenmedi.")));
        QCOMPARE(e->tablo->item(d, EkranFirmalar::ISLEM)->text(), QStringLiteral("Haziran Banka"));
        QCOMPARE(e->tablo->item(d, EkranFirmalar::DURUM)->text(), demo.liste_durumu().metin);
        QCOMPARE(e->tablo->item(d, EkranFirmalar::DURUM)->toolTip(),
                 QStringLiteral("Denetim uyarıları:\n· Bakiye zinciri\n· Tarih sırası"));
        QCOMPARE(e->tablo->item(d, EkranFirmalar::MUTABAKAT)->text(), QStringLiteral("—"));

        const QString isletme = QStringLiteral("ISLETME");
        // A missing chart is shown in two ways. For the ledger company it is a plain dash in the
        // pale colour; for PLANSIZ below it is "— yok" in the warning colour, because there
        // loading the chart is the next step.
        for (const int s : {int(EkranFirmalar::PLAN), int(EkranFirmalar::YEVMIYE)}) {
            QCOMPARE(e->tablo->item(satir(e, isletme), s)->text(), QStringLiteral("—"));
            QCOMPARE(renk(e, isletme, s), QColor(bicim::RENK_SOLUK));
        }
        QVERIFY(e->tablo->item(satir(e, isletme), EkranFirmalar::DEFTER)->font().bold());

        const QString plansiz = QStringLiteral("PLANSIZ");
        QCOMPARE(e->tablo->item(satir(e, plansiz), EkranFirmalar::PLAN)->text(), QStringLiteral("— yok"));
        QCOMPARE(renk(e, plansiz, EkranFirmalar::PLAN), QColor(bicim::RENK_UYARI));
        QVERIFY(e->tablo->item(satir(e, plansiz), EkranFirmalar::PLAN)
                    ->toolTip()
                    .startsWith(QStringLiteral("Hesap planı yüklenmedi — banka hesabı eklenemez")));
        QCOMPARE(e->tablo->item(satir(e, plansiz), EkranFirmalar::YEVMIYE)->text(), QStringLiteral("— yok"));

        // Chart date ascending: the companies without a chart come first.
        e->tablo->sortItems(EkranFirmalar::PLAN, Qt::AscendingOrder);
        // DEMO is the one company with a chart date, so in ascending order it lands in the last of
        // the three rows, index 2.
        QCOMPARE(e->tablo->item(2, 0)->text(), QStringLiteral("DEMO"));
        // A refresh keeps the user's sort.
        e->yenile();
        QCOMPARE(e->tablo->item(2, 0)->text(), QStringLiteral("DEMO"));

        e->firma_sec(sn::DEMO_ADI);
        QCoreApplication::sendPostedEvents();  // the changed captions laid out before the picture
        ekran_goruntusu(&w, QStringLiteral("firmalar_genis"));
        // The new layout arrives through the event loop, so the checks that follow retry instead
        // of reading the geometry once.
        w.resize(760, 720);
        // A strip with a single row is about as high as one button. More than 10 pixels above that
        // height means the buttons have moved on to a second row.
        QTRY_VERIFY(e->eylem_seridi->height() > e->dugme_ac->height() + 10);  // the action strip wraps
        QVERIFY(e->eylem_seridi->width() <= w.width());
        // The toolbar's groups wrap too, and the bottom block stands below the table with its
        // hint below the strip.
        QTRY_VERIFY(e->grup_elle->mapTo(e, QPoint()).y() > e->grup_velon_al->mapTo(e, QPoint()).y());
        QTRY_VERIFY(e->ipucu->geometry().top() >= e->eylem_seridi->geometry().bottom());
        QTRY_VERIFY(e->alt_blok->geometry().top() >= e->tablo->geometry().bottom());
        ekran_goruntusu(&w, QStringLiteral("firmalar_dar"));
    }

    // The columns share the page's width: no sideways scroll down to a laptop's page, the date,
    // count and book columns keep their whole content, and a cut company name shows whole in
    // its tooltip.
    void sutun_paylasimi_data() {
        QTest::addColumn<int>("genislik");
        // The numbers are widths of the page, not of the screen: a 1280 screen leaves it 1060 and
        // a 1366 screen 1140, the rest being taken up beside the page.
        QTest::newRow("1280 ekranın sayfası") << 1060;
        QTest::newRow("1366 ekranın sayfası") << 1140;
        QTest::newRow("geniş") << 1600;
    }
    void sutun_paylasimi() {
        QFETCH(int, genislik);
        Ortam o;
        o.uc_firma();
        const QString uzun = QStringLiteral("ÇOK UZUN ADLI GIDA TARIM HAYVANCILIK İNŞAAT TURİZM SANAYİ VE TİCARET LTD ŞTİ");
        // A fourth company whose name is wider than its column on the two narrow pages. The row is
        // looked up later by this exact text, so the name must reach the list unchanged.
        QVERIFY(!o.kur(uzun).isEmpty());
        qApp->setStyleSheet(bicim::STIL);
        Pencere w(genislik);
        EkranFirmalar* e = w.sayfa;
        QVERIFY(hazir(w));
        QTableWidget* t = e->tablo;
        const QHeaderView* yb = t->horizontalHeader();
        // The left edge of the MUTABAKAT column plus its width is its right edge, and it must lie
        // inside the viewport. The check retries because the column widths settle after the window
        // is shown.
        QTRY_VERIFY(yb->sectionViewportPosition(EkranFirmalar::MUTABAKAT) + yb->sectionSize(EkranFirmalar::MUTABAKAT) <=
                    t->viewport()->width());
        QVERIFY(t->horizontalScrollBar()->maximum() == 0);
        // sizeHintForColumn() is public in QAbstractItemView but protected in the table view, so
        // it can be called only through the base pointer. The call is virtual and still gives the
        // table's own answer.
        const QAbstractItemView* g = t;
        for (const int s : {int(EkranFirmalar::DEFTER), int(EkranFirmalar::PLAN), int(EkranFirmalar::YEVMIYE),
                            int(EkranFirmalar::ISLEM), int(EkranFirmalar::MUTABAKAT)})
            QVERIFY2(yb->sectionSize(s) >= g->sizeHintForColumn(s), qPrintable(QString::number(s)));
        // The long name is cut on the narrow pages; its tooltip has it whole.
        const QModelIndex i = t->model()->index(satir(e, uzun), EkranFirmalar::FIRMA);
        // Measures the name with the table's font against the column's real width, so the style
        // sheet has to be set before this point. The next line pins the outcome: cut at 1060 and
        // 1140, whole at 1600.
        const bool kisa = t->fontMetrics().horizontalAdvance(uzun) > yb->sectionSize(EkranFirmalar::FIRMA);
        QCOMPARE(kisa, genislik < 1600);
        if (kisa) {
            const QRect r = t->visualRect(i);
            // Plays the tooltip request of a mouse resting on the cell by calling the delegate
            // directly, without moving a pointer. The event carries the point in viewport
            // coordinates and again in screen coordinates, where the tip is placed.
            QHelpEvent olay(QEvent::ToolTip, r.center(), t->viewport()->mapToGlobal(r.center()));
            QStyleOptionViewItem secenek;
            secenek.initFrom(t->viewport());
            secenek.rect = r;
            QVERIFY(t->itemDelegate()->helpEvent(&olay, t, secenek, i));
            // Checks just the start of the text, which leaves room for further lines below the
            // name. The tip is hidden afterwards so that it does not stay up for the next width.
            QTRY_VERIFY(QToolTip::text().startsWith(uzun));
            QToolTip::hideText();
        }
    }

    void bos() {
        // No company is created here, so the page starts on an empty list.
        Ortam o;
        qApp->setStyleSheet(bicim::STIL);
        Pencere w;
        EkranFirmalar* e = w.sayfa;
        QVERIFY(hazir(w));
        QVERIFY(e->bos_kart->isVisible());
        QVERIFY(!e->tablo->isVisible());
        QVERIFY(!e->arama->isVisible());
        QVERIFY(!e->ipucu->isVisible());
        // isHidden() is true only for a widget that is itself hidden, not for one that merely sits
        // in a hidden parent. The loop therefore requires every one of these buttons to be hidden
        // on its own, besides the groups checked below.
        for (QPushButton* d : {e->dugme_ac, e->dugme_duzenle, e->dugme_klasor, e->dugme_sil, e->dugme_plan, e->dugme_temizle,
                               e->dugme_gelismis, e->dugme_plan_velon})
            QVERIFY2(d->isHidden(), qPrintable(d->text()));
        QVERIFY(e->grup_temel->isHidden() && e->grup_bakim->isHidden());
        QVERIFY(!e->grup_elle->isHidden());
        QCOMPARE(e->alt->tamMetin(), QStringLiteral("Henüz firma yok — Velon'dan alın ya da elle ekleyin"));
        // The card's labels are found by their text through a recursive search, so the check does
        // not depend on how the card is laid out.
        const QList<QLabel*> etiketler = e->bos_kart->findChildren<QLabel*>();
        QVERIFY(std::any_of(etiketler.cbegin(), etiketler.cend(),
                            [](QLabel* l) { return l->text() == QStringLiteral("Kalemto'a hoş geldiniz"); }));
        QVERIFY(std::any_of(etiketler.cbegin(), etiketler.cend(), [](QLabel* l) {
            return l->text().contains(QStringLiteral("1.  Firmanızı ekleyin")) &&
                   l->text().contains(QStringLiteral("3.  Banka hesabını tanımlayıp ekstreyi yükleyin"));
        }));
        // The spy has to exist before the click to catch the signal. What is checked is that the
        // page asks for the sample company once.
        QSignalSpy demo(e, &EkranFirmalar::demo_istendi);
        QTest::mouseClick(e->dugme_bos_demo, Qt::LeftButton);
        QCOMPARE(demo.count(), 1);
        ekran_goruntusu(&w, QStringLiteral("firmalar_bos"));
    }

    // The search against the selection, Enter in the search, typing into the table.
    void arama() {
        Ortam o;
        o.uc_firma();
        Pencere w;
        EkranFirmalar* e = w.sayfa;
        QVERIFY(hazir(w));
        e->tablo->setFocus();
        QTest::keyClick(e->tablo, Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A went to the table, and the delete button's caption follows the number of selected
        // companies.
        QCOMPARE(e->secili_firmalar().size(), 3);
        QCOMPARE(e->dugme_sil->text(), QStringLiteral("Seçilenleri Sil (3)"));
        // Typing "ş" goes to the search, which folds it: DEMO (no S) is hidden.
        QKeyEvent s_tusu(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ş"));
        QApplication::sendEvent(e->tablo, &s_tusu);
        QCOMPARE(e->arama->text(), QStringLiteral("ş"));
        QVERIFY(e->arama->hasFocus());
        QVERIFY(e->tablo->isRowHidden(satir(e, sn::DEMO_ADI)));
        QVERIFY(!e->tablo->isRowHidden(satir(e, QStringLiteral("ISLETME"))));
        QVERIFY(!e->tablo->isRowHidden(satir(e, QStringLiteral("PLANSIZ"))));
        // All three rows were selected before the search. The selection now counts two, since
        // secili_firmalar() leaves out rows the search has hidden, and the delete caption follows
        // it.
        QCOMPARE(e->secili_firmalar().size(), 2);
        QCOMPARE(e->dugme_sil->text(), QStringLiteral("Seçilenleri Sil (2)"));
        // Ctrl+C stays in the table.
        e->tablo->setFocus();
        QTest::keyClick(e->tablo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(e->arama->text(), QStringLiteral("ş"));

        // The selected DEMO hidden by the search: Enter opens the first visible row.
        e->arama->clear();
        e->firma_sec(sn::DEMO_ADI);
        e->arama->setText(QStringLiteral("plan"));
        QSignalSpy acilan(e, &EkranFirmalar::firma_acildi);
        QTest::keyClick(e->arama, Qt::Key_Return);
        QCOMPARE(acilan.count(), 1);
        QCOMPARE(acilan.first().at(0).toString(), QStringLiteral("PLANSIZ"));
        // Nothing visible: Enter opens nothing.
        e->arama->setText(QStringLiteral("yokboyle"));
        QTest::keyClick(e->arama, Qt::Key_Return);
        // The spy still holds the one signal from the step before; a second one would mean that
        // Enter had opened a hidden row.
        QCOMPARE(acilan.count(), 1);
    }

    // A business-ledger selection hides the chart and journal buttons; two companies leave only
    // delete; the third header follows the first chosen program.
    void secim_kurallari() {
        Ortam o;
        o.uc_firma();
        Pencere w;
        EkranFirmalar* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firma_sec(QStringLiteral("ISLETME"));
        // For a ledger company these buttons are hidden, not merely disabled as they are for a
        // selection of several companies further down.
        for (QPushButton* d : {e->dugme_plan, e->dugme_toplu_ekstre, e->dugme_yevmiye, e->dugme_plan_velon, e->dugme_yevmiye_velon})
            QVERIFY2(d->isHidden(), qPrintable(d->text()));
        QVERIFY(e->grup_velon->isHidden());
        QCOMPARE(e->ipucu->text(), QStringLiteral("İşletme defteri — 'Firmayı Aç' ile Z Raporu Girişi ve Giderler'e geçin."));
        // The same button changes its caption with the chart: "Al" for PLANSIZ, which has none
        // yet, and "Eşitle" for DEMO, which has one to compare with. Learning from the journal
        // stays disabled until there is a chart.
        e->firma_sec(QStringLiteral("PLANSIZ"));
        QVERIFY(!e->grup_velon->isHidden());
        QVERIFY(!e->dugme_plan->isHidden());
        QCOMPARE(e->dugme_plan->text(), QStringLiteral("Hesap Planı Yükle"));
        QCOMPARE(e->dugme_plan_velon->text(), QStringLiteral("Planı Velon'dan Al"));
        QCOMPARE(e->ipucu->text(), QStringLiteral("Sıradaki adım: hesap planını yükleyin — 'Planı Velon'dan Al' ya da "
                                                  "'Hesap Planı Yükle'."));
        QVERIFY(!e->dugme_yevmiye->isEnabled());
        e->firma_sec(sn::DEMO_ADI);
        QCOMPARE(e->dugme_plan_velon->text(), QStringLiteral("Planı Velon ile Eşitle"));
        QVERIFY(e->ipucu->text().startsWith(QStringLiteral("Ekstre: ")));

        // Two companies: of the selection's buttons only delete is enabled.
        e->tablo->selectionModel()->select(e->tablo->model()->index(satir(e, QStringLiteral("PLANSIZ")), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(e->secili_firmalar().size(), 2);
        QVERIFY(e->dugme_sil->isEnabled());
        for (QPushButton* d : {e->dugme_ac, e->dugme_duzenle, e->dugme_klasor, e->dugme_plan, e->dugme_plan_velon,
                               e->dugme_yevmiye, e->dugme_yevmiye_velon, e->dugme_toplu_ekstre, e->dugme_temizle})
            QVERIFY2(!d->isEnabled(), qPrintable(d->text()));
        QCOMPARE(e->ipucu->text(),
                 QStringLiteral("2 firma seçili — 'Seçilenleri Sil' hepsine uygulanır; öteki işler tek firma ister."));

        // Zirve first: "ZİRVE ADI"; Velon not chosen, no Velon button anywhere.
        cekirdek::ayarlar::muhasebe_programlari_ayarla({QStringLiteral("zirve")});
        e->yenile();
        QCOMPARE(e->tablo->horizontalHeaderItem(EkranFirmalar::PROGRAM)->text(), QStringLiteral("ZİRVE ADI"));
        QVERIFY(e->grup_velon->isHidden() && e->grup_velon_al->isHidden());
        e->firma_sec(QStringLiteral("PLANSIZ"));
        QCOMPARE(e->ipucu->text(), QStringLiteral("Sıradaki adım: hesap planını yükleyin — 'Hesap Planı Yükle'."));
        // Simple view hides the journal column and the advanced buttons.
        cekirdek::ayarlar::basit_gorunum_ayarla(true);
        // The view setting is applied through its own call; no new reading of the companies is
        // needed for it.
        e->gorunumu_uygula();
        QVERIFY(e->tablo->isColumnHidden(EkranFirmalar::YEVMIYE));
        QVERIFY(e->dugme_temizle->isHidden() && e->dugme_toplu_ekstre->isHidden() && !e->dugme_gelismis->isHidden());
        // Both settings are put back to what other tests count on, such as the "VELON ADI" header
        // in liste() and the Velon buttons in plan_isi().
        cekirdek::ayarlar::basit_gorunum_ayarla(false);
        cekirdek::ayarlar::muhasebe_programlari_ayarla({QStringLiteral("velon")});
    }

    void plan_isi() {
        Ortam o;
        o.uc_firma();
        Pencere w;
        EkranFirmalar* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firma_sec(sn::DEMO_ADI);
        // The first argument names the company the job runs for, the second is its current stage.
        // The stage text appears in the hint, while the cell and the button show fixed wording.
        e->plan_isi_durumu(sn::DEMO_ADI, QStringLiteral("Velon'a bağlanılıyor…"));
        QCOMPARE(e->secili_firma_adi(), sn::DEMO_ADI);
        QCOMPARE(e->tablo->item(satir(e, sn::DEMO_ADI), EkranFirmalar::PLAN)->text(), QStringLiteral("⟳ Velon'dan alınıyor…"));
        QCOMPARE(e->dugme_plan_velon->text(), QStringLiteral("Velon'dan alınıyor…"));
        QCOMPARE(e->ipucu->text(), QStringLiteral("Hesap planı Velon'dan alınıyor — Velon'a bağlanılıyor…"));
        QVERIFY(!e->dugme_plan_velon->isEnabled());
        e->firma_sec(QStringLiteral("PLANSIZ"));
        // With another company selected the button stays disabled, so a second chart job cannot be
        // started from it while one runs. The hint, however, belongs to the selected company and
        // does not mention DEMO's job.
        QVERIFY(!e->dugme_plan_velon->isEnabled());
        QVERIFY(!e->ipucu->text().startsWith(QStringLiteral("Hesap planı Velon'dan")));
        // Two empty strings end the job: the button works again and DEMO's cell goes back to the
        // check mark with the chart date.
        e->plan_isi_durumu({}, {});
        QVERIFY(e->dugme_plan_velon->isEnabled());
        QVERIFY(e->tablo->item(satir(e, sn::DEMO_ADI), EkranFirmalar::PLAN)->text().startsWith(QStringLiteral("✔ ")));

        // The customer-list job.
        e->velon_firma_isi_durumu(QStringLiteral("Velon'a bağlanılıyor…"));
        QVERIFY(!e->dugme_velon_bilanco->isEnabled() && !e->dugme_velon_isletme->isEnabled());
        QCOMPARE(e->alt->tamMetin(), QStringLiteral("Velon'dan firma listesi alınıyor — Velon'a bağlanılıyor…"));
        // An empty stage text ends this job too, and the counter line returns to the same figures
        // as before.
        e->velon_firma_isi_durumu({});
        QVERIFY(e->dugme_velon_bilanco->isEnabled());
        QCOMPARE(e->alt->tamMetin(), QStringLiteral("3 firma · 2 bilanço (1 hazır) · 1 işletme"));

        // The journal cell: a ledger company gets the business-ledger notice, a chartless one its own.
        e->firma_sec(QStringLiteral("ISLETME"));
        // The signal is emitted by hand, so the test does not depend on whether the platform
        // activates a cell by single or double click.
        Q_EMIT e->tablo->cellActivated(satir(e, QStringLiteral("ISLETME")), EkranFirmalar::YEVMIYE);
        e->firma_sec(QStringLiteral("PLANSIZ"));
        Q_EMIT e->tablo->cellActivated(satir(e, QStringLiteral("PLANSIZ")), EkranFirmalar::YEVMIYE);
        // Exactly two notices, one for each journal cell. This also shows that the job states
        // above changed only cells, captions and hints and posted nothing.
        QCOMPARE(w.notlar.size(), 2);
        QVERIFY(w.notlar[0].startsWith(QStringLiteral("UYARI|İşletme defterinde yevmiye öğrenmesi yok")));
        QCOMPARE(w.notlar[1], QStringLiteral("UYARI|PLANSIZ için önce hesap planını yükleyin — yevmiyeden öğrenme hesap kodu yazar."));
        // Any other column opens the company.
        QSignalSpy acilan(e, &EkranFirmalar::firma_acildi);
        Q_EMIT e->tablo->cellActivated(satir(e, QStringLiteral("PLANSIZ")), EkranFirmalar::DURUM);
        QCOMPARE(acilan.count(), 1);
    }

    void fark_satirlari() {
        namespace pf = diyalog_plan_farki;
        const QList<QStringList> s = pf::satirlar(guncel_kayit());
        QCOMPARE(s.size(), 4);
        // A row is made of kind, code, old name, new name and note. An added account has no old
        // name, a deleted one no new name, and a renamed one has both. The kinds come in the order
        // added, deleted, renamed.
        QCOMPARE(s[0], (QStringList{pf::YENI, QStringLiteral("320.01.004"), {}, QStringLiteral("Şahin Ticaret"), {}}));
        QCOMPARE(s[1], (QStringList{pf::SILINDI, QStringLiteral("120.01.009"), QStringLiteral("Eski Müşteri"), {},
                                    QStringLiteral("⚠ tanımlarınızda kullanılıyor: banka_102.json, ogrenilen.json — bu "
                                                   "koda Velon fiş yazmaz")}));
        // The second deleted account is not in use, so it has no note. value() also yields an
        // empty string if the row has no fifth field.
        QCOMPARE(s[2].value(4), QString());
        QCOMPARE(s[3], (QStringList{pf::ADI_DEGISTI, QStringLiteral("100.01"), QStringLiteral("Kasa"),
                                    QStringLiteral("Merkez Kasa"), {}}));
        // An empty object and a null value both give no rows, so a record without the lists needs
        // no check by the caller.
        QVERIFY(pf::satirlar(Json::object()).isEmpty());
        QVERIFY(pf::satirlar(Json()).isEmpty());
    }

    // The chart cell opens the difference window on DEMO's hand-written history.
    void plan_farki() {
        Ortam o;
        o.uc_firma();
        const QString demo = fm::firma_dizini(sn::DEMO_ADI);
        // The history must be in place before the page and the window read it. The three records
        // cover the three outcomes of a sync: updated, unchanged and first import.
        esitleme_yaz(demo, {guncel_kayit(),
                            kayit(QStringLiteral("2026-09-01T09:00:00"), cekirdek::plan_esitle::DEGISMEDI, 40, Json::array(),
                                  Json::array(), Json::array()),
                            kayit(QStringLiteral("2026-08-01T09:00:00"), cekirdek::plan_esitle::ILK, 39, Json::array(),
                                  Json::array(), Json::array())});
        qApp->setStyleSheet(bicim::STIL);
        Pencere w;
        EkranFirmalar* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firma_sec(sn::DEMO_ADI);
        // The answer function only collects values, and they are compared after the emit returns.
        // A QVERIFY inside it would leave just the lambda, and the dialog would stay open.
        QStringList girisler, gorulen;
        QString sayac_ilk, sayac_arama, sayac_degismedi;
        bool not_kalin = false, not_renkli = false;
        auto kutu = kutuyu_yanitla::yanitla([&](QWidget* k, KutuKaydi&) {
            auto* d = qobject_cast<PlanFarkDiyalogu*>(k);
            // Leaves any other box alone; the later check of goruldu together with the collected
            // lists shows whether the right window came.
            if (!d) return;
            for (int i = 0; i < d->esitleme->count(); ++i) girisler << d->esitleme->itemText(i);
            for (int r = 0; r < d->tablo->rowCount(); ++r) gorulen << d->tablo->item(r, 0)->text();
            // Row 1 is the deleted account 120.01.009, the one still used in two files, so its
            // note has to be bold and in the warning colour.
            const QTableWidgetItem* n = d->tablo->item(1, PlanFarkDiyalogu::NOT);
            not_kalin = n->font().bold();
            not_renkli = n->foreground().color() == QColor(bicim::RENK_UYARI);
            sayac_ilk = d->sayac->text();
            ekran_goruntusu(d, QStringLiteral("plan_farki"));
            // Two rows carry "silindi" as their kind, yet the counter drops to 0 of 4: the search
            // does not look at the kind column.
            d->arama->setText(QStringLiteral("silindi"));
            sayac_arama = d->sayac->text();
            // "sahin" must find "Şahin Ticaret" in row 0 and hide row 1. A wrong filter adds a
            // remark to the counter text, so the comparison at the end fails and its message says
            // why.
            d->arama->setText(QStringLiteral("sahin"));
            if (d->tablo->isRowHidden(0) || !d->tablo->isRowHidden(1)) sayac_arama += QStringLiteral(" (süzgeç yanlış)");
            d->arama->clear();
            // Index 1 is the unchanged sync. The row count is appended to the counter text, so one
            // comparison covers both the message and the emptied table.
            d->esitleme->setCurrentIndex(1);
            sayac_degismedi = d->sayac->text() + QStringLiteral("|%1").arg(d->tablo->rowCount());
            d->dugme_kapat->click();
        });
        Q_EMIT e->tablo->cellActivated(satir(e, sn::DEMO_ADI), EkranFirmalar::PLAN);
        QVERIFY(kutu->goruldu);
        // The counts of the first entry come from the lengths of its three lists: 1, 2 and 1. The
        // total stored in the record appears in the other two entries, as 40 and 39 accounts.
        QCOMPARE(girisler, (QStringList{QStringLiteral("01.10.2026 14:05 — güncellendi: 1 yeni · 2 silinen · 1 adı değişen"),
                                        QStringLiteral("01.09.2026 09:00 — Velon ile aynıydı (40 hesap)"),
                                        QStringLiteral("01.08.2026 09:00 — ilk kez Velon'dan alındı (39 hesap)")}));
        QCOMPARE(gorulen, (QStringList{QStringLiteral("yeni"), QStringLiteral("silindi"), QStringLiteral("silindi"),
                                       QStringLiteral("adı değişti")}));
        QVERIFY(not_kalin && not_renkli);
        QCOMPARE(sayac_ilk, QStringLiteral("4 / 4 değişiklik"));
        QCOMPARE(sayac_arama, QStringLiteral("0 / 4 değişiklik"));
        QCOMPARE(sayac_degismedi, QStringLiteral("Bu eşitlemede fark yoktu.|0"));

        // A company never synced: only the empty-history note.
        const fm::Firma plansiz = fm::firma_bilgisi(QStringLiteral("PLANSIZ"));
        // The window is shown directly, without the page. No history was written for this company,
        // and its chart files are gone, hence the line saying that no chart is loaded.
        PlanFarkDiyalogu d(plansiz, &w);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(d.bos_not->isVisible());
        QVERIFY(!d.tablo->isVisible() && !d.esitleme->isVisible() && !d.arama->isVisible() && !d.sayac->isVisible());
        QCOMPARE(d.plan_satiri->text(), QStringLiteral("Hesap planı yüklü değil."));
    }

    void hizli_firma() {
        Ortam o;
        o.kur(sn::DEMO_ADI);
        for (const QString& ad : {QStringLiteral("INCI"), QStringLiteral("KARA"), QStringLiteral("İPEK"), QStringLiteral("ZEYTIN")})
            o.bos_firma(ad);
        HizliFirmaDiyalogu d(sn::DEMO_ADI);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.liste->count(), 4);  // the open company left out
        QCOMPARE(d.sayac->text(), QStringLiteral("4 firma"));
        QTest::keyClicks(d.arama, QStringLiteral("i"));
        QStringList gorunen;
        for (int i = 0; i < d.liste->count(); ++i)
            if (!d.liste->item(i)->isHidden()) gorunen << d.liste->item(i)->text();
        // İPEK comes last because İ (U+0130) has a higher code than Z; the list is not in Turkish
        // alphabetical order.
        QCOMPARE(gorunen, (QStringList{QStringLiteral("INCI"), QStringLiteral("ZEYTIN"), QStringLiteral("İPEK")}));
        QCOMPARE(d.liste->currentItem()->text(), QStringLiteral("INCI"));
        QTest::keyClick(d.arama, Qt::Key_Up);  // first: nothing moves
        QCOMPARE(d.liste->currentItem()->text(), QStringLiteral("INCI"));
        // The arrow keys are sent to the search box but move the list. Two steps lead from INCI
        // over ZEYTIN to İPEK, passing over KARA, which is hidden between the first two.
        QTest::keyClick(d.arama, Qt::Key_Down);
        QTest::keyClick(d.arama, Qt::Key_Down);
        QCOMPARE(d.liste->currentItem()->text(), QStringLiteral("İPEK"));
        QTest::keyClick(d.arama, Qt::Key_Down);  // last: nothing moves
        QCOMPARE(d.liste->currentItem()->text(), QStringLiteral("İPEK"));
        // The text cursor still stands behind the one typed letter, so moving through the list
        // does not interfere with typing.
        QCOMPARE(d.arama->cursorPosition(), 1);
        // No match: Enter chooses nothing although a hidden item is still current.
        QTest::keyClicks(d.arama, QStringLiteral("xyz"));
        QCOMPARE(d.sayac->text(), QStringLiteral("Eşleşen firma yok."));
        QTest::keyClick(d.arama, Qt::Key_Return);
        QVERIFY(d.isVisible());
        QVERIFY(d.secilen.isEmpty());
        d.arama->setText(QStringLiteral("ka"));
        QTest::keyClick(d.arama, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.secilen, QStringLiteral("KARA"));

        // Through the company page's door, without a hook: the real dialog.
        auto kutu = kutuyu_yanitla::yanitla([](QWidget* k, KutuKaydi&) {
            if (auto* h = qobject_cast<HizliFirmaDiyalogu*>(k)) {
                h->arama->setText(QStringLiteral("zey"));
                QTest::keyClick(h->arama, Qt::Key_Return);
            }
        });
        const auto S = hizli_firma_sec(sn::DEMO_ADI, nullptr);
        QVERIFY(kutu->goruldu);
        QVERIFY(S.kabul);
        QCOMPARE(S.ad, QStringLiteral("ZEYTIN"));
    }

    // The office's only company open: the switch says there is no other, not that none matches.
    void hizli_firma_tek() {
        Ortam o;
        o.kur(sn::DEMO_ADI);
        // The open company is left out of the list, so with a single company nothing remains. The
        // wording differs from "Eşleşen firma yok.", which belongs to a search without a match.
        HizliFirmaDiyalogu d(sn::DEMO_ADI);
        QCOMPARE(d.liste->count(), 0);
        QCOMPARE(d.sayac->text(), QStringLiteral("Geçilecek başka firma yok."));
    }

    // ---- Actions ----

    // A new company through the real dialog, with a tax number: created, selected, the
    // mapping holds the digits and the notice names the office modules; without one, the
    // advice.
    void yeni_firma() {
        Ortam o;
        o.kur(sn::DEMO_ADI);
        Pencere w;
        EkranFirmalar* e = w.sayfa;
        QVERIFY(hazir(w));
        const auto doldur = [](const QString& ad, const QString& vergi) {
            // Both texts are captured by value. The arguments are temporaries that end with the
            // call to doldur(), while the lambda runs later, when the dialog opens. The returned
            // object tells whether the dialog was seen.
            return kutuyu_yanitla::yanitla([ad, vergi](QWidget* k, KutuKaydi&) {
                auto* d = qobject_cast<diyalog_firma::YeniFirmaDiyalogu*>(k);
                if (!d) return;
                d->alan_ad->setText(ad);
                d->alan_vergi->setText(vergi);
                d->defter->sec(cekirdek::defter::BILANCO);
                QTest::mouseClick(d->dugme_ekle, Qt::LeftButton);
            });
        };
        // This search would hide the new company's row. The page has to clear it after adding, or
        // the new company could not be seen as selected.
        e->arama->setText(QStringLiteral("demo"));
        auto k = doldur(QStringLiteral("örnek yapı ltd. şti."), QStringLiteral("123 456 7890"));
        e->_yeni_firma();
        QVERIFY(k->goruldu);
        QVERIFY(e->arama->text().isEmpty());
        // The typed name becomes the folder name: upper case by Turkish rules (i to İ, ı to I),
        // full stops dropped and spaces turned into underscores.
        QCOMPARE(e->secili_firma_adi(), QStringLiteral("ÖRNEK_YAPI_LTD_ŞTİ"));
        QCOMPARE(cekirdek::velon_gonder::esleme_oku(fm::firma_dizini(QStringLiteral("ÖRNEK_YAPI_LTD_ŞTİ"))).vergi_no,
                 QStringLiteral("1234567890"));
        QCOMPARE(w.notlar.value(0), QStringLiteral("OK|ÖRNEK_YAPI_LTD_ŞTİ eklendi (Bilanço esası). Sıradaki adım: hesap "
                                                   "planını yükleyin, sonra firmayı açıp banka ekleyin. Beyanname Takibi "
                                                   "ve Müşteri Cari'de de görünür."));
        k = doldur(QStringLiteral("Vergisiz"), QString());
        e->_yeni_firma();
        QVERIFY(w.notlar.value(1).endsWith(QStringLiteral(" Beyanname Takibi ve Müşteri Cari'de görünmesi için "
                                                          "Düzenle…'den vergi no girin.")));
        // Without a tax number no mapping file is written at all. The path again shows the Turkish
        // capital: "Vergisiz" is stored as VERGİSİZ.
        QVERIFY(!QFile::exists(cekirdek::velon_gonder::_yol(fm::firma_dizini(QStringLiteral("VERGİSİZ")))));
        // Cancelled: nothing.
        auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        e->_yeni_firma();
        QVERIFY(vazgec->goruldu);
        QCOMPARE(w.notlar.size(), 2);
    }

    // Deleting three companies of which one folder cannot be deleted: two go, the box lists
    // the third, the signal carries two keys, and the notice counts those two folders' files.
    void sil_uc() {
        Ortam o;
        o.kur(QStringLiteral("BIR"));
        o.kur(QStringLiteral("IKI"));
        const QString uc = o.kur(QStringLiteral("UC"));
        // A locked folder inside UC makes deleting that company fail while the other two can go.
        // The object has to live until the end of the test, as it holds the lock during the click.
        SaltOkunurKlasor kilit(uc + QStringLiteral("/Banka_Ekstresi/kilitli"));
        if (!kilit.hazir()) {
            // Where the lock cannot be set up the test is skipped, but with CI set to "true" it
            // fails instead, so the case cannot quietly go unchecked there.
            QVERIFY2(qEnvironmentVariable("CI") != QLatin1String("true"), qPrintable(kilit.neden()));
            QSKIP(qPrintable(kilit.neden()));
        }
        // Counted before the deletion, as the folders are gone when the notice is compared. UC's
        // files are left out because that company stays.
        const int dosya = fm::dosya_sayisi(fm::firma_dizini(QStringLiteral("BIR"))) +
                          fm::dosya_sayisi(fm::firma_dizini(QStringLiteral("IKI")));
        Pencere w;
        EkranFirmalar* e = w.sayfa;
        QVERIFY(hazir(w));
        e->tablo->setFocus();
        QTest::keyClick(e->tablo, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(e->secili_firmalar().size(), 3);
        QSignalSpy silinen(e, &EkranFirmalar::firma_silindi);
        auto soru = kutuyu_yanitla::dugme(QStringLiteral("Kalıcı Olarak Sil"));
        // Two boxes appear one after the other within a single click, so both answers are prepared
        // beforehand. The title test keeps this one from taking the question box.
        auto hata = kutuyu_yanitla::kapat([](QWidget* k) { return k->windowTitle() == QStringLiteral("Firma silinemedi"); });
        QTest::mouseClick(e->dugme_sil, Qt::LeftButton);
        QVERIFY(soru->goruldu);
        QCOMPARE(soru->baslik, QStringLiteral("Firmaları sil"));
        QCOMPARE(soru->metin, QStringLiteral("3 firma listeden kaldırılsın mı?\n\nBIR, IKI, UC"));
        // The cancel button is both the default and the escape button, so neither Enter nor Esc
        // confirms the deletion.
        QCOMPARE(soru->kacis, QStringLiteral("Vazgeç"));
        QCOMPARE(soru->varsayilan, QStringLiteral("Vazgeç"));
        QVERIFY(hata->goruldu);
        QVERIFY2(hata->metin.startsWith(QStringLiteral("Silinemeyenler:\nUC: ")), qPrintable(hata->metin));
        // One signal for the whole batch, carrying the deleted names as a list, not one signal per
        // company.
        QCOMPARE(silinen.count(), 1);
        QCOMPARE(silinen.first().at(0).toStringList(), (QStringList{QStringLiteral("BIR"), QStringLiteral("IKI")}));
        QVERIFY(w.notlar.last().startsWith(QStringLiteral("OK|2 firma silindi (%1 dosya). Güvenlik kopyaları: ").arg(dosya)));
        QCOMPARE(e->firmalar.size(), 1);
        QCOMPARE(e->firmalar.first().ad, QStringLiteral("UC"));
    }

    // Fifteen companies: twelve keys and the rest as a count; Enter and Esc delete nothing;
    // rows hidden by the search survive.
    void sil_soru() {
        Ortam o;
        // The number is padded to two digits, F01 to F15. That makes the order by name the numeric
        // order, and it lets "f1" match F10 to F15 without F01.
        for (int i = 1; i <= 15; ++i) o.bos_firma(QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')));
        Pencere w;
        EkranFirmalar* e = w.sayfa;
        QVERIFY(hazir(w));
        e->tablo->setFocus();
        QTest::keyClick(e->tablo, Qt::Key_A, Qt::ControlModifier);
        for (const Qt::Key tus : {Qt::Key_Return, Qt::Key_Escape}) {
            auto soru = kutuyu_yanitla::tus(tus);
            e->_sil_tiklandi();
            QVERIFY(soru->goruldu);
            // Twelve names are written out and the remaining 15 - 12 = 3 become "(+3)".
            QCOMPARE(soru->metin, QStringLiteral("15 firma listeden kaldırılsın mı?\n\nF01, F02, F03, F04, F05, F06, F07, "
                                                 "F08, F09, F10, F11, F12 … (+3)"));
            QCOMPARE(e->firmalar.size(), 15);
        }
        // "F1" hides F01–F09: only the visible ones are asked about and deleted.
        e->arama->setText(QStringLiteral("f1"));
        // All fifteen rows were selected, but only F10 to F15 are visible, which makes 6. Deleting
        // them leaves 15 - 6 = 9.
        QCOMPARE(e->secili_firmalar().size(), 6);
        auto soru = kutuyu_yanitla::dugme(QStringLiteral("Kalıcı Olarak Sil"));
        e->_sil_tiklandi();
        QVERIFY(soru->metin.startsWith(QStringLiteral("6 firma listeden kaldırılsın mı?")));
        QCOMPARE(e->firmalar.size(), 9);
        for (const fm::Firma& f : e->firmalar) QVERIFY(!f.ad.startsWith(QStringLiteral("F1")));
        QVERIFY(w.notlar.last().startsWith(QStringLiteral("OK|6 firma silindi (0 dosya).")));
    }

    // A journal .XLS dropped below the rows teaches the selected company; a PDF drag is
    // refused; a business ledger and a chartless company get the reason.
    void yevmiye_birak() {
        Ortam o;
        o.uc_firma();
        Pencere w;
        EkranFirmalar* e = w.sayfa;
        QVERIFY(hazir(w));
        QMimeData pdf, xls;
        pdf.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/yevmiye.pdf"))});
        // The PDF in front is passed over and the extension is matched regardless of case. The
        // paths need not exist, as only their names are looked at here.
        xls.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf")), QUrl::fromLocalFile(QStringLiteral("/tmp/YEVMIYE.XLS"))});
        QVERIFY(EkranFirmalar::_yevmiye_dosyasi(&pdf).isEmpty());
        QCOMPARE(EkranFirmalar::_yevmiye_dosyasi(&xls), QStringLiteral("/tmp/YEVMIYE.XLS"));
        QDragEnterEvent gir(QPoint(5, 5), Qt::CopyAction, &pdf, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e, &gir);
        QVERIFY(!gir.isAccepted());
        QDragEnterEvent gir2(QPoint(5, 5), Qt::CopyAction, &xls, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e, &gir2);
        QVERIFY(gir2.isAccepted());

        QSignalSpy istek(e, &EkranFirmalar::yevmiye_istendi);
        e->firma_sec(sn::DEMO_ADI);
        // Below the last row of the table.
        const QPoint alt = e->tablo->viewport()->mapTo(e, QPoint(10, e->tablo->viewport()->height() - 3));
        QVERIFY(e->tablo->rowAt(e->tablo->viewport()->height() - 3) < 0);
        QDropEvent birak(alt, Qt::CopyAction, &xls, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(e, &birak);
        QCOMPARE(istek.count(), 1);
        QCOMPARE(istek.first().at(0).toString(), sn::DEMO_ADI);
        QCOMPARE(istek.first().at(1).toString(), QStringLiteral("/tmp/YEVMIYE.XLS"));

        // A given row decides over the selection: DEMO is still selected, yet the notice is about
        // ISLETME.
        e->_yevmiye_birak(QStringLiteral("/tmp/y.xlsx"), satir(e, QStringLiteral("ISLETME")));
        QVERIFY(w.notlar.last().startsWith(QStringLiteral("UYARI|ISLETME — ")));
        e->_yevmiye_birak(QStringLiteral("/tmp/y.xlsx"), satir(e, QStringLiteral("PLANSIZ")));
        QCOMPARE(w.notlar.last(), QStringLiteral("UYARI|PLANSIZ için önce hesap planını yükleyin — yevmiyeden öğrenme "
                                                 "hesap kodu yazar."));
        e->tablo->clearSelection();
        // Row -1 stands for a drop outside the rows. With the selection cleared there is no
        // company left to fall back on, so the page asks for a row.
        e->_yevmiye_birak(QStringLiteral("/tmp/y.xlsx"), -1);
        QCOMPARE(w.notlar.last(), QStringLiteral("UYARI|Dosya bir firmanın satırına bırakılmalı — yevmiye o firmaya öğretilir."));
        // Still the single request from the accepted drop; the three refused ones posted a notice
        // and emitted nothing.
        QCOMPARE(istek.count(), 1);
    }

    // The details action posts the dialog's summary; the chart upload names the stored file.
    void duzenle_ve_plan() {
        Ortam o;
        o.kur(sn::DEMO_ADI);
        Pencere w;
        EkranFirmalar* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firma_sec(sn::DEMO_ADI);
        auto k = kutuyu_yanitla::yanitla([](QWidget* kutu, KutuKaydi&) {
            if (auto* d = qobject_cast<diyalog_firma::FirmaDuzenleDiyalogu*>(kutu)) {
                d->alan_velon->setText(QStringLiteral("Demo Gıda"));
                QTest::mouseClick(d->dugme_kaydet, Qt::LeftButton);
            }
        });
        QTest::mouseClick(e->dugme_duzenle, Qt::LeftButton);
        QVERIFY(k->goruldu);
        QCOMPARE(w.notlar.last(), QStringLiteral("OK|Firma bilgileri kaydedildi · DEMO — Velon: Demo Gıda"));
        QCOMPARE(e->secili_firma_adi(), sn::DEMO_ADI);

        // Read again after the edit, since saving the details refreshes the list; the chart path
        // must be known to copy the file.
        const auto f = e->secili_firma();
        QVERIFY(f && !f->plan_yolu.isEmpty());
        // The upload is made from a copy outside the company's folder, so the source is not the
        // stored chart itself. Its name returns in the notice behind the prefix "hesap_plani_".
        const QString kopya = o.kok.yol(QStringLiteral("plan_kopyasi.xlsx"));
        QVERIFY(QFile::copy(f->plan_yolu, kopya));
        // Stands in for the file picker. It hands over the copy only when the title and the filter
        // are the expected ones; otherwise it returns an empty list, no chart is chosen and the
        // notice check fails.
        dosya_secici::kanca() = [&](QWidget*, const QString& baslik, const QString&, const QString& suzgec, bool) {
            if (baslik != QStringLiteral("DEMO — hesap planı Excel'i") || suzgec != QStringLiteral("Hesap planı (*.xlsx *.xls);;Tüm dosyalar (*)"))
                return QStringList{};
            return QStringList{kopya};
        };
        QTest::mouseClick(e->dugme_plan, Qt::LeftButton);
        // The hook is shared state and its lambda refers to the local kopya, so it must be removed
        // before this function ends.
        dosya_secici::kanca() = {};
        QVERIFY2(w.notlar.last().startsWith(QStringLiteral("OK|DEMO — hesap planı yüklendi: hesap_plani_plan_kopyasi.xlsx")),
                 qPrintable(w.notlar.last()));
    }
};

// Creates the QApplication the widgets need and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstEkranFirmalar)
#include "tst_ekran_firmalar.moc"
