// The room a window has on its screen with a window manager's frame, on two offscreen laptop
// screens (1280 × 720 and 1366 × 768 side by side): the fitting of a rectangle, the frame kept
// free before it is known, the screen of a window not shown yet, and every dialog that sizes
// itself against the screen opened over a main window there: its frame with the common frame
// added lies wholly on the screen and its buttons inside it.
#include "Arayuz/belge/diyalog_serbest_onay.h"
#include "Arayuz/belge/diyalog_serbest_tanim.h"
#include "Arayuz/belge/diyalog_z_gecmis.h"
#include "Arayuz/belge/diyalog_z_onay.h"
#include "Arayuz/cari/cari_kart.h"
#include "Arayuz/cari/diyalog_adlar.h"
#include "Arayuz/cari/diyalog_cari_ekstre.h"
#include "Arayuz/cari/diyalog_cari_odeme.h"
#include "Arayuz/cari/diyalog_odeme_onizle.h"
#include "Arayuz/ekstre/diyalog_donem.h"
#include "Arayuz/ekstre/diyalog_hareket.h"
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ekstre/diyalog_yevmiye.h"
#include "Arayuz/ekstre/diyalog_yz_oneri.h"
#include "Arayuz/ekstre/sekme_pos.h"
#include "Arayuz/fatura/diyalog_fatura_excel.h"
#include "Arayuz/fatura/diyalog_fatura_kaydi.h"
#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/fatura/diyalog_fatura_muhasebe.h"
#include "Arayuz/fatura/diyalog_fatura_tanim.h"
#include "Arayuz/firma/diyalog_banka.h"
#include "Arayuz/firma/diyalog_banka_gecmis.h"
#include "Arayuz/firma/diyalog_temizlik.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/parca_gecmis.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "gecici_kok.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

using namespace arayuz;
namespace b = arayuz::bicim;
namespace sn = cekirdek::sentetik;
using Json = altyapi::Json;

namespace {

// The order matters: `initMain` writes the screens in this order, and the tests use the same index
// with `QGuiApplication::screens()`. `oda` also spells out the size of the second one, so changing
// it there means recomputing the expected sizes.
const QList<QSize> EKRANLAR{{1280, 720}, {1366, 768}};

// A window manager's common frame: a title bar of 32 px and a border of 4 on each side.
const QSize CERCEVE(2 * 4, 32 + 2 * 4);

using Kurucu = std::function<QDialog*(QWidget* ust)>;

// The sample company's first bank account.
cekirdek::firma::BankaHesabi ilk_hesap() {
    // Reads the company from the data root in force at the moment of the call, so the sample
    // company has to be set up first. With no accounts it yields a default account, because
    // `first()` must not be called on an empty list.
    const auto hesaplar = cekirdek::firma::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari;
    return hesaplar.isEmpty() ? cekirdek::firma::BankaHesabi{} : hesaplar.first();
}

// Each dialog that sizes itself, made as the program makes it over `ust`.
QList<std::pair<const char*, Kurucu>> diyalog_kurucular() {
    // The position in this list is the `sira` of a test row. `diyalog_ekranda_data` and
    // `diyalog_ekranda` each build the list anew and rely on the same order. The lambdas capture
    // nothing and touch no data until they are called, so building the list needs no company.
    return {
        {"ekstre_ogren",
         [](QWidget* u) {
             return new diyalog_oneri::OneriDiyalogu(cekirdek::oneri::oner(sn::DEMO_ADI, {}, false, ilk_hesap().kural_yolu), u);
         }},
        {"ekstre_yevmiye",
         [](QWidget* u) {
             // Just the company is filled in; the rest of the analysis keeps its default values.
             cekirdek::yevmiye::YevmiyeAnaliz a;
             a.firma = sn::DEMO_ADI;
             return new diyalog_yevmiye::YevmiyeDiyalogu(a, u);
         }},
        {"ekstre_donem",
         [](QWidget* u) {
             const auto h = ilk_hesap();
             return new diyalog_donem::DonemDiyalogu(sn::DEMO_ADI, h.kural_yolu, h.banka, {}, h.kod, u);
         }},
        {"ekstre_pos_ay", [](QWidget* u) { return new sekme_pos::AyDokumuDiyalogu(QStringLiteral("2026-04"), {}, false, u); }},
        {"ekstre_yz_oneri", [](QWidget* u) { return new diyalog_yz_oneri::YzOneriDiyalogu(sn::DEMO_ADI, {}, 0, {}, u); }},
        {"ekstre_hareket",
         [](QWidget* u) {
             return new diyalog_hareket::HareketDokumuDiyalogu(QStringLiteral("320.01"), QStringLiteral("SATICILAR"), {},
                                                               QStringLiteral("102.01"), QStringLiteral("689.01"), u);
         }},
        {"z_onay",
         [](QWidget* u) {
             // The dialog is given what `kayit_ekle` returns for this draft, so the record is
             // added to the sample company before the dialog is built. This too needs the company
             // set up in the same test row.
             const Json kayit{{"tur", "gunluk"},      {"tarih", "2026-04-01"},
                              {"z_no", "1000"},       {"durum", "taslak"},
                              {"kaynak", "foto"},     {"kdv", Json::array({Json{{"oran", 20}, {"brut", 412345678.9}}})}};
             return new diyalog_z_onay::ZOnayDiyalogu(sn::DEMO_ADI, {cekirdek::z_akis::kayit_ekle(sn::DEMO_ADI, kayit)}, u);
         }},
        {"z_gecmis", [](QWidget* u) { return new diyalog_z_gecmis::ZGecmisDiyalogu(sn::DEMO_ADI, Json::object(), u); }},
        {"serbest_onay", [](QWidget* u) { return new diyalog_serbest_onay::SerbestOnayDiyalogu(sn::DEMO_ADI, Json::object(), u); }},
        {"serbest_tanim", [](QWidget* u) { return new diyalog_serbest_tanim::SerbestTanimDiyalogu({}, std::nullopt, {}, u); }},
        {"gecmis", [](QWidget* u) -> QDialog* { return parca_gecmis::gecmis_penceresi(u, sn::DEMO_ADI); }},
        {"gecmis_detay", [](QWidget* u) { return new parca_gecmis::GecmisDetayDiyalogu({}, {}, u); }},
        {"cari_ekstre",
         [](QWidget* u) { return new cari::CariEkstreDiyalogu(Json(), QStringLiteral("A"), QStringLiteral("KARTAL"), 2026, u); }},
        {"cari_odeme",
         [](QWidget* u) {
             // Static, because the dialog lives on after the lambda returns and a local object
             // would be gone by then. The object is shared by the rows of both screens in one run,
             // so a change made to it in the first is still there in the second.
             static Json veri = Json::object();
             return new cari::OdemeKartiDiyalogu(Json::object(), veri, QStringLiteral("A"), QStringLiteral("KARTAL"), {}, u);
         }},
        {"cari_odeme_onizleme",
         [](QWidget* u) {
             static Json veri = Json::object();
             // Opened from the payment card on screen.
             auto* kart = new cari::OdemeKartiDiyalogu(Json::object(), veri, QStringLiteral("A"), QStringLiteral("KARTAL"), {}, u);
             // The returned pointer is the preview alone, so the checks measure the preview and
             // not the card. The card was given `u` as its parent and is left to it.
             kart->show();
             return new cari::OdemeOnizlemeDiyalogu(kart);
         }},
        {"cari_kart",
         [](QWidget* u) { return new cari::CariKartDiyalogu(Json::object(), QStringLiteral("A"), QStringLiteral("KARTAL"), 2026, u); }},
        {"cari_adlar",
         [](QWidget* u) {
             QList<cari::AdSatiri> satirlar;
             // Thirty rows, K0 to K29, so the dialog is measured with a long list and not an empty
             // one.
             for (int i = 0; i < 30; ++i)
                 satirlar << cari::AdSatiri{QStringLiteral("K%1").arg(i), QStringLiteral("KARTAL OTOMOTİV %1 LTD").arg(i), {}};
             return new cari::AdlarDiyalogu(satirlar, u);
         }},
        {"fatura_kural", [](QWidget* u) { return new diyalog_fatura_kural::FaturaKuralDiyalogu({}, {}, std::nullopt, {}, u); }},
        {"fatura_kaydi", [](QWidget* u) { return new diyalog_fatura_kaydi::FaturaKaydiDiyalogu(Json::object(), {}, {}, u); }},
        {"fatura_tanim", [](QWidget* u) { return new diyalog_fatura_tanim::FaturaTanimDiyalogu({}, u); }},
        {"fatura_muhasebe",
         [](QWidget* u) { return new diyalog_fatura_muhasebe::FaturaMuhasebeDiyalogu(sn::DEMO_ADI, {}, {}, {}, {}, {}, u); }},
        {"fatura_excel",
         [](QWidget* u) {
             cekirdek::fatura_akis::Onizleme o;
             o.firma = sn::DEMO_ADI;
             return new diyalog_fatura_excel::FaturaExcelDiyalogu(o, u);
         }},
        {"banka_gecmis",
         [](QWidget* u) {
             return new BankaGecmisDiyalogu(sn::DEMO_ADI, cekirdek::firma::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari, u);
         }},
        {"temizlik", [](QWidget* u) { return new diyalog_temizlik::TemizlikDiyalogu(sn::DEMO_ADI, u); }},
        {"banka", [](QWidget* u) { return new BankaDiyalogu(cekirdek::firma::firma_bilgisi(sn::DEMO_ADI), u); }},
    };
}

} // namespace

// Qt Test runs `initMain` before the application object is made, `initTestCase` once after it, and
// then the tests; a slot with the suffix `_data` fills the rows for the slot of the same name. If
// `initTestCase` fails, the tests are not run.
class TstEkranAlani : public QObject {
    Q_OBJECT
public:
    // The offscreen platform takes its screens from a configuration file, named before the
    // application object exists.
    static void initMain() {
        QJsonArray ekranlar;
        int x = 0;
        for (const QSize& e : EKRANLAR) {
            ekranlar.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("ekran%1x%2").arg(e.width()).arg(e.height())},
                                        {QStringLiteral("x"), x},
                                        {QStringLiteral("y"), 0},
                                        {QStringLiteral("width"), e.width()},
                                        {QStringLiteral("height"), e.height()},
                                        {QStringLiteral("logicalDpi"), 96},
                                        {QStringLiteral("logicalBaseDpi"), 96},
                                        {QStringLiteral("dpr"), 1}});
            // Puts the next screen at the right edge of the last: the first starts at x = 0, the
            // second at x = 1280. Positions on the second screen therefore need its own top left
            // corner added.
            x += e.width();
        }
        // The process number keeps test programs running at the same time from writing over each
        // other's file. `applicationPid` is static and works without an application object.
        const QString yol =
            QDir::temp().filePath(QStringLiteral("kalemto_ekran_alani_%1.json").arg(QCoreApplication::applicationPid()));
        QFile f(yol);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), ekranlar}}).toJson());
        f.close();
        // Qt reads this variable while it constructs the application object, so setting it any
        // later would have no effect on the screens.
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(yol));
        // Hands the path on to `initTestCase`, which removes the file; no test object exists yet
        // that could hold it.
        qputenv("KALEMTO_EKRAN_ALANI_EKRANLARI", QFile::encodeName(yol));
    }

private Q_SLOTS:
    void initTestCase() {
        // The platform has read the file by now. It is removed before the comparison, since a
        // failing `QCOMPARE` leaves the function at once and the file would stay behind.
        QFile::remove(qEnvironmentVariable("KALEMTO_EKRAN_ALANI_EKRANLARI"));
        // Later tests take screens by index, and `at()` must not be given an index beyond the
        // list.
        QCOMPARE(QGuiApplication::screens().size(), EKRANLAR.size());
        // The program's look: its style, its shipped fonts and its style sheet.
        QApplication::setStyle(QStringLiteral("Fusion"));
        // Text widths feed into the size hints of labels and buttons. With some fallback font the
        // dialogs would be measured at sizes the program does not show.
        b::yazitiplerini_yukle(QDir(QStringLiteral(KALEMTO_PROGRAM_DIZINI)).filePath(QStringLiteral("Yazitipi")));
        qApp->setStyleSheet(b::STIL);
    }

    void sigdir_data() {
        QTest::addColumn<QRect>("cerceve");
        QTest::addColumn<QRect>("beklenen");
        // The area starts at y = 40, as if a bar took the top of the screen, so a mix-up of the
        // area's corner with the origin shows. It ends at x = 1280 and y = 720.
        const QRect alan(0, 40, 1280, 680);
        QTest::newRow("alandan büyük") << QRect(-50, 0, 3000, 2000) << alan;
        QTest::newRow("solda ve yukarıda") << QRect(-200, -100, 800, 500) << QRect(0, 40, 800, 500);
        // Moved back without shrinking: 1280 − 800 = 480 and 720 − 500 = 220.
        QTest::newRow("sağda ve aşağıda") << QRect(1000, 600, 800, 500) << QRect(480, 220, 800, 500);
        QTest::newRow("içeride") << QRect(100, 100, 800, 500) << QRect(100, 100, 800, 500);
        // The axes are handled apart: the width 1500 is cut to 1280 and x goes to 0, while y = 50
        // and the height 400 already fit and stay.
        QTest::newRow("geniş, sağa taşan") << QRect(300, 50, 1500, 400) << QRect(0, 50, 1280, 400);
    }
    void sigdir() {
        QFETCH(QRect, cerceve);
        QFETCH(QRect, beklenen);
        // The same area as `alan` in `sigdir_data`; the expected rectangles hold for this one, so
        // the two must change together.
        QCOMPARE(b::sigdir(cerceve, QRect(0, 40, 1280, 680)), beklenen);
    }

    // No window manager frames an offscreen window: the common frame stays kept free for it,
    // shown or not; a dialog not shown yet takes the room of its parent's screen, and its
    // opening size the room and the shares asked.
    void oda() {
        QScreen* ikinci = QGuiApplication::screens().at(1);
        QWidget ust;
        ust.setScreen(ikinci);
        // The second screen begins at x = 1280, so a window left near the origin would lie on the
        // first one.
        ust.move(ikinci->availableGeometry().topLeft());
        ust.resize(800, 600);
        ust.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ust));
        QCOMPARE(b::cerceve_payi(&ust), CERCEVE);
        // Declared after its parent and so destroyed before it; in the other order the parent
        // would try to delete an object on the stack.
        QDialog d(&ust);
        QCOMPARE(b::pencere_ekrani(&d), ikinci);
        // 1366 − 8 = 1358 and 768 − 40 = 728.
        QCOMPARE(b::pencere_alani(&d), QSize(1366, 768) - CERCEVE);
        // The width is cut to the room, 1358; the height 500 fits and is kept.
        QCOMPARE(b::ekrana_sigan(&d, QSize(2000, 500)), QSize(1358, 500));
        // The shares are taken of the whole screen and cut to whole pixels: 0.9 × 1366 = 1229.4
        // gives 1229, and 0.85 × 768 = 652.8 gives 652. Taken of the room, the width would be
        // 1222.
        QCOMPARE(b::ekrana_sigan(&d, QSize(2000, 2000), 0.9, 0.85), QSize(1229, 652));
        // Shown, the dialog keeps its frame on its own screen, moved back from beyond its edge.
        b::ekrana_yerlestir(&d, QSize(2000, 2000));
        // From here 766 px remain to the right edge and 468 to the bottom, so a larger dialog
        // would stick out if it were not moved back.
        d.move(ikinci->geometry().topLeft() + QPoint(600, 300));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.screen(), ikinci);
        // The frame is added by hand to the client size, since the platform's own frame does not
        // stand for the common one.
        QVERIFY(ikinci->availableGeometry().contains(QRect(d.frameGeometry().topLeft(), d.size() + CERCEVE)));
    }

    // Each dialog opened over a main window that takes the laptop screen less the frame: with
    // a window manager's frame added it lies wholly on the screen, and every button outside
    // its scrolling parts lies inside it.
    void diyalog_ekranda_data() {
        QTest::addColumn<int>("ekran");
        QTest::addColumn<int>("sira");
        // Just the names and the number of builders are used here; no dialog is made, as no
        // company exists yet.
        const auto kurucular = diyalog_kurucular();
        for (int e = 0; e < EKRANLAR.size(); ++e)
            for (int i = 0; i < kurucular.size(); ++i)
                QTest::newRow(qPrintable(QStringLiteral("%1x%2/%3")
                                             .arg(EKRANLAR[e].width())
                                             .arg(EKRANLAR[e].height())
                                             .arg(QLatin1String(kurucular[i].first))))
                    << e << i;
    }
    void diyalog_ekranda() {
        QFETCH(int, ekran);
        QFETCH(int, sira);
        // Each row gets a fresh data root. Declared first, it is destroyed last, after the dialog
        // and the main window that may still use it.
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        // Has to come before the dialog is built: several builders read the company's accounts or
        // add a record to it.
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku(), sn::DEMO_ADI, sn::TOHUM, true).kuruldu);
        QScreen* s = QGuiApplication::screens().at(ekran);
        const QRect alan = s->availableGeometry();
        QWidget ana;
        ana.setScreen(s);
        ana.move(alan.topLeft());
        // 1272 × 680 on the first screen and 1358 × 728 on the second.
        ana.resize(alan.size() - CERCEVE);
        ana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ana));

        // Owned here although it has a parent: declared after `ana`, it is deleted first and takes
        // itself off the parent's children, so it is not deleted twice.
        std::unique_ptr<QDialog> d(diyalog_kurucular().at(sira).second(&ana));
        QVERIFY(d);
        // A dialog that deletes itself on closing would leave the `unique_ptr` with a dangling
        // pointer and a second delete.
        d->setAttribute(Qt::WA_DeleteOnClose, false);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // Layout and move events can post further events, so several passes let the size and
        // position settle before they are measured.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        QCOMPARE(d->screen(), s);
        // On the 1280 × 720 screen the largest dialog that can pass is 1272 × 680, with its frame
        // exactly at the screen's corner.
        const QRect cerceve(d->frameGeometry().topLeft(), d->size() + CERCEVE);
        const QString olcu = QStringLiteral("%1×%2 + çerçeve at %3,%4 on %5×%6")
                                 .arg(d->width())
                                 .arg(d->height())
                                 .arg(cerceve.x() - alan.x())
                                 .arg(cerceve.y() - alan.y())
                                 .arg(alan.width())
                                 .arg(alan.height());
        // Printed before the checks, so the log has the measures of passing rows too; the position
        // is relative to the dialog's screen.
        qInfo().noquote() << QTest::currentDataTag() << olcu;
        // A frame that is too large would fail the next check as well; testing the size first
        // tells a wrong size from a wrong position.
        QVERIFY2(cerceve.width() <= alan.width() && cerceve.height() <= alan.height(), qPrintable(u"büyük: " + olcu));
        QVERIFY2(alan.contains(cerceve), qPrintable(u"ekranın dışına taşıyor: " + olcu));
        for (const QAbstractButton* dugme : d->findChildren<QAbstractButton*>()) {
            // `findChildren` goes down through all levels, so it also finds buttons on hidden
            // pages and in child windows, which have coordinates of their own.
            if (!dugme->isVisibleTo(d.get()) || dugme->window() != d.get()) continue;
            bool kayan = false;
            // Climbs from the button to the dialog. Item views are scroll areas too, so a button
            // inside a table counts as scrolling: it may lie out of sight and still be reached.
            for (const QWidget* w = dugme->parentWidget(); w && w != d.get(); w = w->parentWidget())
                kayan = kayan || qobject_cast<const QAbstractScrollArea*>(w);
            if (kayan) continue;
            // A button's own position is relative to its direct parent, so it is mapped to the
            // dialog's coordinates, in which `rect()` starts at 0,0.
            const QRect yer(dugme->mapTo(d.get(), QPoint(0, 0)), dugme->size());
            QVERIFY2(d->rect().contains(yer), qPrintable(QStringLiteral("düğme \"%1\" pencerenin dışında").arg(dugme->text())));
        }
    }
};

// Supplies `main`, which calls `initMain` ahead of the application object. The moc include after
// it is needed because a class with `Q_OBJECT` is defined in this source file.
QTEST_MAIN(TstEkranAlani)
#include "tst_ekran_alani.moc"
