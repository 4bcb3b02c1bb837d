// The main window on a real X display (a private Xvfb at 1366 × 768), in the program's own
// look: what only a display's order of events shows. A display maps the window and resizes it
// after the first layout, so pages are laid out again from inside the layout passes that
// resized them, where the offscreen platform lays them out once.
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_karsilama.h"
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/kabuk/parca_rail.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "pencere_ortami.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QtTest/QtTest>

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace arayuz;

namespace {

pid_t ekranda_xvfb = 0;
QByteArray ekranda_hata;

void ekranda_xvfb_kapat() {
    if (ekranda_xvfb <= 0) return;
    ::kill(ekranda_xvfb, SIGTERM);
    ::waitpid(ekranda_xvfb, nullptr, 0);
    ekranda_xvfb = 0;
}

// Starts Xvfb on a free display (it writes the display's number to the pipe) and returns the
// number, or -1 with the reason in `ekranda_hata`. Before the application object exists, so
// without Qt's process class.
int ekranda_xvfb_baslat() {
    int boru[2];
    if (::pipe(boru) != 0) return ekranda_hata = "boru açılamadı", -1;
    const pid_t pid = ::fork();
    if (pid < 0) return ekranda_hata = "süreç başlatılamadı", -1;
    if (pid == 0) {
        ::close(boru[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // a killed test takes its display with it
        const std::string fd = std::to_string(boru[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1366x768x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(boru[1]);
    ekranda_xvfb = pid;
    std::atexit(ekranda_xvfb_kapat);
    std::string okunan;
    pollfd p{boru[0], POLLIN, 0};
    while (okunan.find('\n') == std::string::npos && ::poll(&p, 1, 20000) > 0) {
        char tampon[32];
        const ssize_t n = ::read(boru[0], tampon, sizeof tampon);
        if (n <= 0) break;
        okunan.append(tampon, size_t(n));
    }
    ::close(boru[0]);
    if (okunan.find('\n') == std::string::npos) {
        ekranda_xvfb_kapat();
        return ekranda_hata = "Xvfb başlamadı ('xvfb' paketi kurulu olmalı)", -1;
    }
    return std::atoi(okunan.c_str());
}

// The data root of a main-window test, the first-start tour already shown: on a display the
// tour would walk the window to its own pages 700 ms after the show, amid the test's steps.
struct EkrandaKok : PencereKoku {
    EkrandaKok() {
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kalemto"), QStringLiteral("Masaustu"))
            .setValue(QString::fromLatin1(AnaPencere::TUR_GOSTERILDI), QStringLiteral("1"));
    }
};

// The window shown on the display with its daily backup ended.
bool ekranda_goster(AnaPencere& p) {
    p.show();
    return QTest::qWaitForWindowExposed(&p) && yedek_bitsin(p);
}

// Every layout request the last step set off, handled (a request handled posts the next).
void ekranda_otur() {
    for (int i = 0; i < 5; ++i) QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TstAnaPencereEkranda : public QObject {
    Q_OBJECT
public:
    // The platform is chosen when the application object is made: the display must run by then.
    static void initMain() {
        const int no = ekranda_xvfb_baslat();
        if (no < 0) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return;
        }
        qputenv("DISPLAY", QByteArray(":") + QByteArray::number(no));
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("QT_QPA_PLATFORM", "xcb");
    }

private Q_SLOTS:
    void initTestCase() {
        if (!ekranda_hata.isEmpty()) {
            if (qEnvironmentVariable("CI") == QStringLiteral("true")) QFAIL(ekranda_hata.constData());
            QSKIP(ekranda_hata.constData());
        }
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QApplication::setStyle(QStringLiteral("Fusion"));
        bicim::yazitiplerini_yukle(QDir(QStringLiteral(KALEMTO_PROGRAM_DIZINI)).filePath(QStringLiteral("Yazitipi")));
        qApp->setStyleSheet(bicim::STIL);
    }

    // The window as the program shows it on a 1366 × 768 display; the sample company opened
    // from the home page's list by a double click: the company page comes up laid out, with its
    // bank list, and nothing of it lies outside the window.
    void firma_ana_sayfadan_acilir() {
        EkrandaKok o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        QVERIFY(ekranda_goster(p));
        QVERIFY(p.screen()->availableGeometry().contains(p.frameGeometry()));
        QListWidget* liste = p.ekran_karsilama->liste;
        QCOMPARE(liste->count(), 1);
        const QRect satir = liste->visualItemRect(liste->item(0));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, satir.center());
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, satir.center());
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        QTRY_VERIFY(p.ekran_firma->isVisible() && p.ekran_firma->sekme_bankalar->tablo->isVisible());
        ekranda_otur();
        QVERIFY(p.ekran_firma->sekme_bankalar->tablo->rowCount() >= 1);
        const QRect pencere(QPoint(0, 0), p.size());
        const QWidget* calistir = p.ekran_firma->sekme_bankalar->dugme_calistir;
        QVERIFY(calistir->isVisible());
        QVERIFY(pencere.contains(QRect(calistir->mapTo(&p, QPoint(0, 0)), calistir->size())));
        ekran_goruntusu(&p, QStringLiteral("ana_pencere_ekranda_firma"));
        // Back home and in again: the page laid out a second time on the display.
        p.yigin->setCurrentWidget(p.ekran_karsilama);
        QCoreApplication::processEvents();
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, satir.center());
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        QCoreApplication::processEvents();
        QVERIFY(calistir->isVisible());
    }

    // The sample company after a bank run, on the display at the laptop sizes: every page of
    // the rail, every tab of the result panel, both layers with and without the rule panel,
    // the account's detail and the list, each laid out after the window was resized under it.
    // Each step handles the events it set off before the next; the page stays whole.
    void sayfalar_ekranda() {
        EkrandaKok o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        QVERIFY(ekranda_goster(p));
        QVERIFY(p.aktarimi_baslat(QStringLiteral("DEMO")));
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 240000);
        EkranFirma* e = p.ekran_firma;
        SekmeBankalar* sb = e->sekme_bankalar;
        ekran_sonuc::EkranSonuc* ps = sb->sonuc;
        QVERIFY(sb->odakta() && ps->sonuc);
        for (const QSize boy : {QSize(1280, 720), QSize(1366, 740), QSize(1100, 700)}) {
            p.resize(boy);
            ekranda_otur();
            for (int i = 0; i < ps->sekmeler->count(); ++i) {
                ps->sekmeler->setCurrentIndex(i);
                ekranda_otur();
            }
            ps->sekmeler->setCurrentWidget(ps->sayfa_ekstre);
            for (const bool ayrinti : {true, false})
                for (const bool kural : {true, false}) {
                    ps->dugme_ayrinti->setChecked(ayrinti);
                    if (kural) ps->_kural_panelini_ac();
                    else ps->_kural_panelini_kapat();
                    ekranda_otur();
                    QVERIFY2(ps->tablo_ekstre->isVisible(), qPrintable(QStringLiteral("%1x%2 ayrıntı %3 kural %4 panel %5 sayfa %6 odak %7").arg(boy.width()).arg(boy.height()).arg(ayrinti).arg(kural).arg(ps->isVisible()).arg(ps->sayfa_ekstre->isVisible()).arg(sb->odakta())));
                }
            sb->_odak_kapat();
            ekranda_otur();
            QVERIFY(sb->tablo->isVisible());
            for (const auto& [anahtar, _] : parca_rail::MODULLER) {
                p._raile_git(anahtar);
                ekranda_otur();
            }
            for (const QString& anahtar : {QStringLiteral("anasayfa"), QStringLiteral("firmalar"),
                                           QStringLiteral("beyanname"), QStringLiteral("musteri_cari"),
                                           QStringLiteral("entegrasyon")}) {
                p._raile_git(anahtar);
                ekranda_otur();
            }
            p.firmayi_ac(QStringLiteral("DEMO"));
            p._raile_git(QStringLiteral("banka"));
            ekranda_otur();
            sb->_odaklan(sb->secili_kod());
            ekranda_otur();
            QVERIFY(sb->odakta());
        }
        ekran_goruntusu(&p, QStringLiteral("ana_pencere_ekranda_detay"));
    }
};

QTEST_MAIN(TstAnaPencereEkranda)
#include "tst_ana_pencere_ekranda.moc"
