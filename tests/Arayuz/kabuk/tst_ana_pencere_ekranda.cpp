// The main window on a real X display (a private Xvfb at 1366 × 768, with a second screen at
// 1280 × 720 and a third at 1440 × 900, and a window manager, openbox, framing the windows on
// each), in the program's own
// look: what only a display's order of events shows. A display maps the window and resizes it
// after the first layout, so pages are laid out again from inside the layout passes that resized
// them, where the offscreen platform lays them out once; the window manager adds its frame after
// the window is mapped.
#include "Altyapi/xlsx_yazici.h"
#include "Arayuz/belge/sekme_isletme.h"
#include "Arayuz/belge/sekme_serbest.h"
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/fatura/sekme_fatura.h"
#include "Arayuz/firma/dosya_secici.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_karsilama.h"
#include "Arayuz/firma/parca_adimlar.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/kabuk/parca_rail.h"
#include "Arayuz/kabuk/tanitim_turu.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/test_kancalari.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/belge/isletme_gider.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "fatura_fikstur.h"
#include "firma_kurucu.h"
#include "girdi_fikstur.h"
#include "havuz_tutucu.h"
#include "islem_hucreleri.h"
#include "isletme_fikstur.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"
#include "serbest_fikstur.h"
#include "yerlesim_denetimi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QFile>
#include <QtEndian>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QHeaderView>
#include <QStandardPaths>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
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
// The window manager of each of the display's three screens.
pid_t ekranda_yoneticiler[3] = {0, 0, 0};
QByteArray ekranda_hata;
// The folder where Xvfb keeps the display's memory as a file (`-fbdir`).
std::string ekranda_bellek;

void ekranda_xvfb_kapat() {
    for (pid_t* p : {&ekranda_yoneticiler[0], &ekranda_yoneticiler[1], &ekranda_yoneticiler[2], &ekranda_xvfb}) {
        if (*p <= 0) continue;
        ::kill(*p, SIGTERM);
        ::waitpid(*p, nullptr, 0);
        *p = 0;
    }
    if (!ekranda_bellek.empty()) {
        ::unlink((ekranda_bellek + "/Xvfb_screen0").c_str());
        ::unlink((ekranda_bellek + "/Xvfb_screen1").c_str());
        ::unlink((ekranda_bellek + "/Xvfb_screen2").c_str());
        ::rmdir(ekranda_bellek.c_str());
        ekranda_bellek.clear();
    }
}

// Starts the window manager on screen `ekran` of display `no` and waits until it runs: openbox
// runs its start-up command once it manages the screen, and that command writes a line to a
// pipe of ours (the wait has a bound of 30 s). False with the reason in `ekranda_hata`.
bool ekranda_yonetici_baslat(int no, int ekran_no) {
    int boru[2];
    if (::pipe(boru) != 0) return ekranda_hata = "boru açılamadı", false;
    const pid_t pid = ::fork();
    if (pid < 0) return ekranda_hata = "süreç başlatılamadı", false;
    if (pid == 0) {
        ::close(boru[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        const std::string ekran = ":" + std::to_string(no) + "." + std::to_string(ekran_no);
        ::setenv("DISPLAY", ekran.c_str(), 1);
        // The start-up command reaches the pipe through a path of this process's descriptor.
        const std::string komut = "sh -c 'echo hazir > /proc/" + std::to_string(::getpid()) + "/fd/" +
                                  std::to_string(boru[1]) + "'";
        ::execlp("openbox", "openbox", "--sm-disable", "--startup", komut.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ekranda_yoneticiler[ekran_no] = pid;
    ::close(boru[1]);
    std::string okunan;
    pollfd p{boru[0], POLLIN, 0};
    while (okunan.find('\n') == std::string::npos && ::poll(&p, 1, 30000) > 0) {
        char tampon[32];
        const ssize_t n = ::read(boru[0], tampon, sizeof tampon);
        if (n <= 0) break;
        okunan.append(tampon, size_t(n));
    }
    ::close(boru[0]);
    if (okunan.find("hazir") == std::string::npos)
        return ekranda_hata = "pencere yöneticisi başlamadı ('openbox' paketi kurulu olmalı)", false;
    return true;
}

// Starts Xvfb on a free display (it writes the display's number to the pipe) and returns the
// number, or -1 with the reason in `ekranda_hata`. Before the application object exists, so
// without Qt's process class.
int ekranda_xvfb_baslat() {
    int boru[2];
    if (::pipe(boru) != 0) return ekranda_hata = "boru açılamadı", -1;
    char bellek[] = "/tmp/kalemto_ekranda_XXXXXX";
    if (!::mkdtemp(bellek)) return ekranda_hata = "geçici klasör açılamadı", -1;
    ekranda_bellek = bellek;
    const pid_t pid = ::fork();
    if (pid < 0) return ekranda_hata = "süreç başlatılamadı", -1;
    if (pid == 0) {
        ::close(boru[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // a killed test takes its display with it
        const std::string fd = std::to_string(boru[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1366x768x24", "-screen", "1", "1280x720x24",
                 "-screen", "2", "1440x900x24",
                 "-fbdir", ekranda_bellek.c_str(), "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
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

// The window framed by the window manager (the frame reads larger than the window once the
// manager has told its thickness), and the frame, the status bar among it, wholly on the
// screen's available area.
bool cercevesiyle_ekranda(AnaPencere& p) {
    const auto cerceveli = [&p] { return p.frameGeometry().height() > p.geometry().height(); };
    const auto icinde = [&p] {
        const QRect alan = p.screen()->availableGeometry();
        const QWidget* durum = p.statusBar();
        return alan.contains(p.frameGeometry()) && alan.contains(QRect(durum->mapToGlobal(QPoint(0, 0)), durum->size()));
    };
    if (!QTest::qWaitFor(cerceveli, 30000)) return qWarning("pencere çerçevelenmedi"), false;
    if (!QTest::qWaitFor(icinde, 30000)) {
        const QRect f = p.frameGeometry(), a = p.screen()->availableGeometry();
        qWarning("çerçeve %d,%d %d×%d, ekran %d,%d %d×%d", f.x(), f.y(), f.width(), f.height(), a.x(), a.y(), a.width(),
                 a.height());
        return false;
    }
    return true;
}

// The window on the display's screen `ekran`, shown and framed there.
bool ekraninda_cercevesiyle(AnaPencere& p, int ekran) {
    p.setScreen(QGuiApplication::screens().at(ekran));
    return ekranda_goster(p) && cercevesiyle_ekranda(p);
}

// The pictures' names of a test on the window's screen: "<ad>_<en>x<boy>_".
QString resim_oneki(const AnaPencere& p, const char* ad) {
    const QSize boy = p.screen()->size();
    return QStringLiteral("%1_%2x%3_").arg(QString::fromLatin1(ad)).arg(boy.width()).arg(boy.height());
}

// The whole display as it stands, read from the display's own memory (an XWD file: a header of
// big-endian 32-bit fields, the colour map, then the rows). Reading the root window back
// through the server instead shows some windows drawn on it, the first-run tour's bubble
// among them, as black rectangles. Null unless the memory holds 32-bit pixels in the byte
// order of RGB32.
QImage ekranda_bellek_resmi(int ekran_no = 0) {
    QFile f(QString::fromStdString(ekranda_bellek + "/Xvfb_screen" + std::to_string(ekran_no)));
    if (ekranda_bellek.empty() || !f.open(QIODevice::ReadOnly)) return {};
    const QByteArray veri = f.readAll();
    const auto alan = [&veri](int i) { return qFromBigEndian<quint32>(veri.constData() + 4 * i); };
    if (veri.size() < 100) return {};
    const quint32 baslik = alan(0), en = alan(4), boy = alan(5), sira = alan(7), bit = alan(11), satir = alan(12),
                  renkler = alan(19);
    const qint64 bas = qint64(baslik) + 12 * qint64(renkler);
    if (bit != 32 || sira != 0 || alan(14) != 0xff0000 || QSysInfo::ByteOrder != QSysInfo::LittleEndian ||
        bas + qint64(satir) * boy > veri.size())
        return {};
    return QImage(reinterpret_cast<const uchar*>(veri.constData() + bas), int(en), int(boy), int(satir),
                  QImage::Format_RGB32)
        .copy();
}

// Pictures for people, when $KALEMTO_GORUNTU_DIZINI is set: the window's grab, and the whole
// display with the window manager's frame and every window on it.
void ekranda_resim(QWidget& p, const QString& ad) {
    ekran_goruntusu(&p, ad);
    const QString dizin = qEnvironmentVariable("KALEMTO_GORUNTU_DIZINI");
    if (dizin.isEmpty()) return;
    QCoreApplication::processEvents();  // what the window drew, handed to the display
    QGuiApplication::sync();
    const QImage ekran = ekranda_bellek_resmi(int(QGuiApplication::screens().indexOf(p.screen())));
    if (!ekran.isNull()) ekran.save(QDir(dizin).filePath(ad + QStringLiteral("_ekran.png")), "PNG");
}

// The sample company as a client's: two accounts at one bank under a long name, a long title.
void musteri_firmasi_kur() {
    namespace sn = cekirdek::sentetik;
    const QString kok = cekirdek::ayarlar::veri_koku();
    QVERIFY(sn::firma_kur(kok, sn::DEMO_ADI, sn::TOHUM, true).kuruldu);
    test_destek::FirmaKurucu(kok, sn::DEMO_ADI)
        .unvan_yaz(QStringLiteral("ÖRNEK GIDA TARIM HAYVANCILIK İNŞAAT TURİZM OTOMOTİV SANAYİ VE DIŞ TİCARET LİMİTED ŞİRKETİ"));
    for (const cekirdek::firma::BankaHesabi& h : cekirdek::firma::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari) {
        QFile f(h.kural_yolu);
        QVERIFY(f.open(QIODevice::ReadOnly));
        altyapi::Json k = altyapi::Json::parse(f.readAll().toStdString());
        f.close();
        k["banka"] = QString(QStringLiteral("TÜRKİYE ÖRNEK KATILIM BANKASI ANONİM ŞİRKETİ KURUMSAL TL - ") + h.iban()).toStdString();
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString(k.dump(2)));
    }
}

// The notification strip while it shows: within the status bar's band, over nothing of the
// window's body, and over no visible part of any widget of the page in front (its last rows,
// its button rows), with the height of its one line of text. False with the reason printed.
bool serit_bantta(AnaPencere& p) {
    const QWidget* s = p.bildirim_seridi();
    const auto yeri = [&p](const QWidget* w) { return QRect(w->mapTo(&p, QPoint(0, 0)), w->size()); };
    const QRect serit = yeri(s), bant = yeri(p.statusBar()), govde = yeri(p.centralWidget());
    const auto yaz = [](const char* neden, const QRect& r) {
        qWarning("%s: %d,%d %d×%d", neden, r.x(), r.y(), r.width(), r.height());
        return false;
    };
    if (!s->isVisible()) return yaz("şerit görünmüyor", serit);
    if (!bant.contains(serit)) return yaz("şerit durum çubuğunun dışına taşıyor", serit);
    if (serit.intersects(govde)) return yaz("şerit sayfa gövdesini örtüyor", serit.intersected(govde));
    QWidget* sayfa = p.yigin->currentWidget();
    for (QWidget* w : sayfa->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        const QRect gorunen = w->visibleRegion().boundingRect().translated(w->mapTo(&p, QPoint(0, 0)));
        if (gorunen.intersects(serit))
            return yaz(qPrintable(QStringLiteral("şerit %1 (%2) üstünde").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())),
                       gorunen.intersected(serit));
    }
    if (s->contentsRect().height() < s->fontMetrics().height()) return yaz("şeridin satırı kesik", s->contentsRect());
    return true;
}

// What is wrong with the visible button groups of a page, the empty text when nothing is: a
// group reaching sideways past a widget that holds it (within the page), or a button of it not
// whole inside its frame or narrower than its size hint.
QString gruplarin_kusuru(QWidget* sayfa) {
    const auto yatayda = [sayfa](const QWidget* w) {
        const int x = w->mapTo(sayfa, QPoint(0, 0)).x();
        return std::pair{x, x + w->width()};
    };
    for (bicim::DugmeGrubu* g : sayfa->findChildren<bicim::DugmeGrubu*>()) {
        if (!g->isVisible()) continue;
        const QString ad = g->baslik_etiketi()->text();
        const auto [sol, sag] = yatayda(g);
        for (const QWidget* a = g->parentWidget(); a && a != sayfa->parentWidget(); a = a->parentWidget()) {
            const auto [a_sol, a_sag] = yatayda(a);
            if (sol < a_sol || sag > a_sag)
                return QStringLiteral("%1: %2..%3, %4 (%5) %6..%7")
                    .arg(ad).arg(sol).arg(sag).arg(QString::fromLatin1(a->metaObject()->className()), a->objectName()).arg(a_sol).arg(a_sag);
        }
        for (QWidget* d : g->dugmeler()) {
            if (!d->isVisible()) continue;
            const auto* dugme = qobject_cast<const QAbstractButton*>(d);
            const QString metin = dugme ? dugme->text() : d->objectName();
            if (!g->rect().contains(QRect(d->mapTo(g, QPoint(0, 0)), d->size())))
                return QStringLiteral("%1: '%2' çerçevenin dışında").arg(ad, metin);
            if (d->width() < d->sizeHint().width()) return QStringLiteral("%1: '%2' sıkışık").arg(ad, metin);
        }
    }
    return {};
}

// Every layout request the last step set off, handled (a request handled posts the next).
void ekranda_otur() {
    for (int i = 0; i < 5; ++i) QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Opens company `ad` from the home page's list by a click and a double click, as a user does.
void ana_sayfadan_ac(AnaPencere& p, const QString& ad) {
    QListWidget* liste = p.ekran_karsilama->liste;
    QTRY_VERIFY(liste->isVisible() && liste->count() >= 2);
    QListWidgetItem* satir = nullptr;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->data(Qt::UserRole).toString() == ad) satir = liste->item(i);
    QVERIFY(satir);
    liste->scrollToItem(satir);
    const QPoint orta = liste->visualItemRect(satir).center();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, orta);
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, orta);
    QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
    ekranda_otur();
}

// The bank list in sight at step `adim`: the table shown with at least one whole row.
void banka_listesi_gorunur(SekmeBankalar* sb, const char* adim) {
    ekranda_otur();
    const auto tam = [&] {
        if (!sb->isVisible() || sb->odakta() || !sb->tablo->isVisible() || sb->tablo->rowCount() == 0) return false;
        const QRect satir = sb->tablo->visualRect(sb->tablo->model()->index(0, 0));
        return sb->tablo->viewport()->visibleRegion().boundingRect().contains(satir);
    };
    QVERIFY2(QTest::qWaitFor(tam, 5000),
             qPrintable(QStringLiteral("%1: tablo %2 (gizli %3, satır %4), arama %5, odak '%6'")
                            .arg(QString::fromUtf8(adim))
                            .arg(sb->tablo->isVisible())
                            .arg(sb->tablo->isHidden())
                            .arg(sb->tablo->rowCount())
                            .arg(sb->arama->isVisible())
                            .arg(sb->_odak_kod)));
}

// The rows the statement table keeps at least below a fresh opening's bank list, whose setup
// row with "Banka Ekle" and toolbar stay in sight, on screen `ekran` of the display (1366 × 768,
// 1280 × 720, framed).
int acilis_tabani(int ekran) { return ekran == 0 ? 8 : 5; }

// Whole inside the window and inside the part of the list block in sight.
bool blokta_gorunur(SekmeBankalar* sb, const QWidget* w) {
    if (!w->isVisible()) return false;
    const QWidget* v = sb->ust_kaydirma->viewport();
    const QRect r(w->mapTo(v, QPoint(0, 0)), w->size());
    const QWidget* p = sb->window();
    return v->rect().contains(r) && QRect(QPoint(0, 0), p->size()).contains(QRect(w->mapTo(p, QPoint(0, 0)), w->size()));
}

// The list with its account's result below at step `adim`: in sight the list keeps its setup
// row with "Banka Ekle", its toolbar and the selected account's row whole, and the statement
// table at least `taban` rows.
void sonuc_tabaninda(SekmeBankalar* sb, int taban, const char* adim) {
    banka_listesi_gorunur(sb, adim);
    if (QTest::currentTestFailed()) return;
    ekran_sonuc::EkranSonuc* ps = sb->sonuc;
    QCOMPARE(sb->yigin->currentWidget(), static_cast<QWidget*>(ps));
    QVERIFY(ps->sonuc);
    const auto satir = [&] {
        const int h = ps->tablo_ekstre->verticalHeader()->defaultSectionSize();
        return ps->tablo_ekstre->isVisible() && h > 0 ? ps->tablo_ekstre->viewport()->visibleRegion().boundingRect().height() / h : 0;
    };
    const auto secili_satir = [&] {
        const QList<QTableWidgetItem*> secili = sb->tablo->selectedItems();
        if (secili.isEmpty()) return false;
        const QRect yer = sb->tablo->visualRect(sb->tablo->model()->index(secili.first()->row(), 0));
        return sb->tablo->viewport()->visibleRegion().boundingRect().contains(yer) &&
               blokta_gorunur(sb, sb->tablo->viewport());
    };
    const auto tamam = [&] {
        return satir() >= taban && blokta_gorunur(sb, sb->kurulum_satiri) && blokta_gorunur(sb, sb->dugme_banka_ekle) &&
               blokta_gorunur(sb, sb->arac_seridi) && secili_satir();
    };
    const bool yerinde = QTest::qWaitFor(tamam, 5000);
    qInfo("%s: ekstre tablosu %d satır", adim, satir());
    QVERIFY2(yerinde,
             qPrintable(QStringLiteral("%1: ekstre tablosu %2 satır, %3 gerekir (sonuç paneli %4 px); kurulum satırı %5, "
                                       "'Banka Ekle' %6, araç çubuğu %7, seçili hesabın satırı %8")
                            .arg(QString::fromUtf8(adim))
                            .arg(satir())
                            .arg(taban)
                            .arg(ps->isVisible() ? ps->height() : 0)
                            .arg(blokta_gorunur(sb, sb->kurulum_satiri))
                            .arg(blokta_gorunur(sb, sb->dugme_banka_ekle))
                            .arg(blokta_gorunur(sb, sb->arac_seridi))
                            .arg(secili_satir())));
}


// Whole in sight: shown, and no part of it clipped away by a scroll area or a parent.
bool butun_gorunur(const QWidget* w) {
    return w->isVisible() && w->visibleRegion().boundingRect() == w->rect();
}

// The states of `durumlar_ekranda` that still fall short on the display, each handed on as a
// finding ("<state>" on every screen, "<screen>/<state>" on one): their faults are printed, not
// failed, until the screen is mended and the state is taken off this list.
const QStringList EKRANDA_BILINEN{};

// The layout audit's offenders of window `pencere` in state `durum` that lie in `alan`, the
// part of the window the state is about (an amount shortened counts), one line each; empty when
// the state shows whole. The window is let settle first.
QStringList alandaki_kusurlar(QWidget* pencere, const QWidget* alan, const QString& durum) {
    namespace yd = destek::yerlesim;
    yd::Secenekler secenek;
    secenek.tutar_kisaltmasi = true;
    if (!yd::otursun(pencere)) return {durum + QStringLiteral(": yerleşim oturmadı")};
    QStringList l;
    for (const yd::Bulgu& b : yd::denetle(pencere, durum, secenek))
        if (b.nesne && (b.nesne == alan || alan->isAncestorOf(b.nesne))) l << yd::satir(b);
    return l;
}

} // namespace

class TstAnaPencereEkranda : public QObject {
    Q_OBJECT
public:
    // The platform is chosen when the application object is made: the display must run by then.
    static void initMain() {
        const int no = ekranda_xvfb_baslat();
        if (no < 0 || !ekranda_yonetici_baslat(no, 0) || !ekranda_yonetici_baslat(no, 1) ||
            !ekranda_yonetici_baslat(no, 2)) {
            ekranda_xvfb_kapat();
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
        QVERIFY(cercevesiyle_ekranda(p));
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

    // The bank table in every order a user walks: the sample company opened from the home page,
    // run with "Aktarımı Çalıştır", then "Ana Sayfa" and another company with a bank opened from
    // the home page's list; then F5, the quick switch back to the first company and the home
    // page's way to it. On each screen of the display (1366 × 768 and 1280 × 720, framed) the
    // table stays in sight with its first row whole whenever the bank list is; opened with its
    // saved result, the company keeps its setup row with "Banka Ekle", its toolbar and the
    // selected account's row whole, and the statement table its opening floor.
    void banka_tablosu_her_sirada_data() {
        QTest::addColumn<int>("ekran");
        QTest::newRow("1366x768") << 0;
        QTest::newRow("1280x720") << 1;
    }
    void banka_tablosu_her_sirada() {
        QFETCH(int, ekran);
        EkrandaKok o;
        musteri_firmasi_kur();
        if (QTest::currentTestFailed()) return;
        const QString diger = QStringLiteral("DENIZ_TEKSTIL");
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku(), diger).kuruldu);
        QCOMPARE(QGuiApplication::screens().size(), 3);
        AnaPencere p;
        QVERIFY(ekraninda_cercevesiyle(p, ekran));
        const auto ac = [&](const QString& ad) { ana_sayfadan_ac(p, ad); };
        SekmeBankalar* sb = p.ekran_firma->sekme_bankalar;
        // The list in sight: the table shown with at least one whole row.
        const auto tablo_gorunur = [&](const char* adim) { banka_listesi_gorunur(sb, adim); };
        ac(cekirdek::sentetik::DEMO_ADI);
        tablo_gorunur("ilk açılış");
        if (QTest::currentTestFailed()) return;
        QVERIFY(sb->dugme_calistir->isVisible());
        QTest::mouseClick(sb->dugme_calistir, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 240000);
        ekranda_otur();
        QVERIFY(sb->odakta());
        QTest::mouseClick(p.rail->dugme(QStringLiteral("anasayfa")), Qt::LeftButton);
        ekranda_otur();
        QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);
        ac(diger);
        tablo_gorunur("başka firma");
        if (QTest::currentTestFailed()) return;
        ekranda_resim(p, QStringLiteral("ekranda_banka_tablosu_%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        QTest::keyClick(&p, Qt::Key_F5);
        tablo_gorunur("F5");
        if (QTest::currentTestFailed()) return;
        // Back to the first company, whose saved result still has pending movements: by the
        // quick switch, then from the home page. The list keeps its rows whole and the statement
        // table below its floor; the page's band folds for it.
        const auto sonuc_tabani = [&](const char* adim) {
            sonuc_tabaninda(sb, acilis_tabani(ekran), adim);
            if (QTest::currentTestFailed()) return;
            QVERIFY(sb->sonuc->sonuc->kayittan);
        };
        diyaloglar::kancalar().hizli_firma = [](const QString&, QWidget*) {
            return diyaloglar::HizliFirmaSonucu{true, cekirdek::sentetik::DEMO_ADI};
        };
        QTest::keyClick(&p, Qt::Key_K, Qt::ControlModifier);
        diyaloglar::kancalar().hizli_firma = nullptr;
        QCOMPARE(p.ekran_firma->firma.ad, cekirdek::sentetik::DEMO_ADI);
        sonuc_tabani("Ctrl+K");
        ekranda_resim(p, QStringLiteral("ekranda_ctrl_k_%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        if (QTest::currentTestFailed()) return;
        QTest::mouseClick(p.rail->dugme(QStringLiteral("anasayfa")), Qt::LeftButton);
        ekranda_otur();
        ac(diger);
        tablo_gorunur("başka firma yeniden");
        if (QTest::currentTestFailed()) return;
        QTest::mouseClick(p.rail->dugme(QStringLiteral("anasayfa")), Qt::LeftButton);
        ekranda_otur();
        ac(cekirdek::sentetik::DEMO_ADI);
        sonuc_tabani("kayıtlı sonuçla açılış");
        ekranda_resim(p, QStringLiteral("ekranda_kayitli_sonuc_%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    }

    // The company opened with its result below, on each screen of the display: the sample
    // company run in this session, left on its bank list ("‹ Bankalar") and opened again after
    // a business-ledger company (whose page has no bank list of this kind), and a company whose
    // saved result keeps movements pending an account, opened from the home page and by the
    // quick switch, then left for another module tab and back, and the window resized under it.
    // Each time the list keeps its setup row with "Banka Ekle", its toolbar and the selected
    // account's row whole, and the statement table below its opening floor (8 rows at
    // 1366 × 768, 5 at 1280 × 720).
    void sonucla_acilis_ekranda_data() { banka_tablosu_her_sirada_data(); }
    void sonucla_acilis_ekranda() {
        QFETCH(int, ekran);
        EkrandaKok o;
        musteri_firmasi_kur();
        if (QTest::currentTestFailed()) return;
        const QString kok = cekirdek::ayarlar::veri_koku();
        const QString bekleyen = QStringLiteral("BEKLEYEN_HAREKETLI");
        const auto b = cekirdek::sentetik::firma_kur(kok, bekleyen, cekirdek::sentetik::TOHUM, true);
        QVERIFY(b.kuruldu);
        // A rule of its main account gone before its run.
        cekirdek::kural_duzen::kural_sil(cekirdek::oneri::ana_kural_yolu(b.dizin), 5);
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(bekleyen).bekleyenler.isEmpty());
        const QString isletme = QStringLiteral("ISLETME");
        const auto i = cekirdek::sentetik::firma_kur(kok, isletme);
        QVERIFY(i.kuruldu);
        QVERIFY(cekirdek::defter::yaz(i.dizin, cekirdek::defter::ISLETME));
        AnaPencere p;
        QVERIFY(ekraninda_cercevesiyle(p, ekran));
        const QString etiket = QString::fromLatin1(QTest::currentDataTag());
        SekmeBankalar* sb = p.ekran_firma->sekme_bankalar;
        const auto ana_sayfaya = [&] {
            QTest::mouseClick(p.rail->dugme(QStringLiteral("anasayfa")), Qt::LeftButton);
            ekranda_otur();
            QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);
        };
        ana_sayfadan_ac(p, cekirdek::sentetik::DEMO_ADI);
        banka_listesi_gorunur(sb, "ilk açılış");
        if (QTest::currentTestFailed()) return;
        QTest::mouseClick(sb->dugme_calistir, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 240000);
        ekranda_otur();
        QVERIFY(sb->odakta());
        QTest::mouseClick(sb->dugme_tum_bankalar, Qt::LeftButton);
        banka_listesi_gorunur(sb, "‹ Bankalar");
        if (QTest::currentTestFailed()) return;
        ana_sayfaya();
        ana_sayfadan_ac(p, isletme);
        ana_sayfaya();
        ana_sayfadan_ac(p, cekirdek::sentetik::DEMO_ADI);
        sonuc_tabaninda(sb, acilis_tabani(ekran), "canlı sonuçla yeniden açılış");
        ekranda_resim(p, QStringLiteral("ekranda_canli_sonucla_yeniden_acilis_") + etiket);
        if (QTest::currentTestFailed()) return;
        QVERIFY(!sb->sonuc->sonuc->kayittan);
        ana_sayfaya();
        ana_sayfadan_ac(p, bekleyen);
        sonuc_tabaninda(sb, acilis_tabani(ekran), "bekleyen hareketli kayıtlı sonuçla açılış");
        ekranda_resim(p, QStringLiteral("ekranda_bekleyen_acilis_") + etiket);
        if (QTest::currentTestFailed()) return;
        QVERIFY(sb->sonuc->sonuc->kayittan && !sb->sonuc->sonuc->bekleyenler.isEmpty());
        ana_sayfaya();
        ana_sayfadan_ac(p, isletme);
        diyaloglar::kancalar().hizli_firma = [bekleyen](const QString&, QWidget*) { return diyaloglar::HizliFirmaSonucu{true, bekleyen}; };
        QTest::keyClick(&p, Qt::Key_K, Qt::ControlModifier);
        diyaloglar::kancalar().hizli_firma = nullptr;
        QCOMPARE(p.ekran_firma->firma.ad, bekleyen);
        p._raile_git(QStringLiteral("banka"));
        sonuc_tabaninda(sb, acilis_tabani(ekran), "bekleyen hareketli firmaya Ctrl+K");
        ekranda_resim(p, QStringLiteral("ekranda_bekleyen_ctrl_k_") + etiket);
        if (QTest::currentTestFailed()) return;
        p._raile_git(QStringLiteral("fatura"));
        ekranda_otur();
        QCOMPARE(p.ekran_firma->aktif_modul(), QStringLiteral("fatura"));
        p._raile_git(QStringLiteral("banka"));
        sonuc_tabaninda(sb, acilis_tabani(ekran), "sekme değişip dönüş");
        ekranda_resim(p, QStringLiteral("ekranda_bekleyen_sekme_donus_") + etiket);
        if (QTest::currentTestFailed()) return;
        // Narrower and lower, then back to the screen's size.
        const QSize boy = p.size();
        p.resize(1100, 700);
        ekranda_otur();
        QTRY_COMPARE(p.size(), QSize(1100, 700));
        p.resize(boy);
        ekranda_otur();
        QTRY_COMPARE(p.size(), boy);
        sonuc_tabaninda(sb, acilis_tabani(ekran), "pencere boyu değişip dönüş");
        ekranda_resim(p, QStringLiteral("ekranda_bekleyen_boy_donus_") + etiket);
    }

    // A freshly opened company shows how a bank is added whatever its result: the sample
    // company with its saved result (two accounts under long names), opened from the home page
    // on the display at 1366 × 768 and 1280 × 720 framed and in a window of 1420 × 720 (then 860
    // and 1000 px high) on a wider screen. Each time the bank list shows its setup row with "Banka Ekle"
    // whole in sight and its toolbar, with the result below it.
    void acilista_kurulum_satiri_data() {
        QTest::addColumn<int>("ekran");
        QTest::addColumn<QList<int>>("boylar");
        QTest::newRow("1366x768") << 0 << QList<int>{0};
        QTest::newRow("1280x720") << 1 << QList<int>{0};
        QTest::newRow("1420x720") << 2 << QList<int>{720, 860, 1000};
    }
    void acilista_kurulum_satiri() {
        QFETCH(int, ekran);
        QFETCH(QList<int>, boylar);
        EkrandaKok o;
        musteri_firmasi_kur();
        if (QTest::currentTestFailed()) return;
        namespace sn = cekirdek::sentetik;
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI).xlsx_yolu.isEmpty());
        // Another company on the home page's list.
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku(), QStringLiteral("DENIZ_TEKSTIL")).kuruldu);
        QCOMPARE(QGuiApplication::screens().size(), 3);
        AnaPencere p;
        QVERIFY(ekraninda_cercevesiyle(p, ekran));
        SekmeBankalar* sb = p.ekran_firma->sekme_bankalar;
        // Whole inside the list block's part in sight, and inside the window.
        const auto gorunur = [&](const QWidget* w) {
            if (!w->isVisible()) return false;
            const QWidget* v = sb->ust_kaydirma->viewport();
            const QRect r(w->mapTo(v, QPoint(0, 0)), w->size());
            return v->rect().contains(r) && QRect(QPoint(0, 0), p.size()).contains(QRect(w->mapTo(&p, QPoint(0, 0)), w->size()));
        };
        for (const int boy : boylar) {
            if (boy) p.resize(1420, boy);
            ekranda_otur();
            const QString ad = QStringLiteral("%1x%2").arg(p.width()).arg(p.height());
            ana_sayfadan_ac(p, sn::DEMO_ADI);
            if (QTest::currentTestFailed()) return;
            banka_listesi_gorunur(sb, qPrintable(ad));
            if (QTest::currentTestFailed()) return;
            QTRY_VERIFY(sb->sonuc->sonuc && sb->yigin->currentWidget() == sb->sonuc && sb->sonuc->isVisible());
            QVERIFY(sb->sonuc->sonuc->kayittan);
            ekranda_otur();
            const bool tam = QTest::qWaitFor([&] { return gorunur(sb->kurulum_satiri) && gorunur(sb->dugme_banka_ekle) && gorunur(sb->arac_seridi); }, 5000);
            ekranda_resim(p, QStringLiteral("ekranda_acilis_kurulum_") + ad);
            QVERIFY2(tam, qPrintable(QStringLiteral("%1: kurulum satırı %2, 'Banka Ekle' %3, araç çubuğu %4 (bant katlı %5)")
                                         .arg(ad)
                                         .arg(sb->kurulum_satiri->isVisible())
                                         .arg(gorunur(sb->dugme_banka_ekle))
                                         .arg(sb->arac_seridi->isVisible())
                                         .arg(sb->bant_katli())));
            QVERIFY(sb->tablo->isVisible() && !sb->odakta());
            QTest::mouseClick(p.rail->dugme(QStringLiteral("anasayfa")), Qt::LeftButton);
            ekranda_otur();
        }
    }

    // On the display at 1366 × 768 and 1280 × 720: the sample company left on its result's
    // "Özet" for a business-ledger company and opened again opens its result on the statement
    // with the opening's rows, its list, setup row and toolbar in sight; its invoice centre and
    // a card without a statement (and, on the larger screen, that card in a window of
    // 1100 × 700) are pictured for people.
    void yeniden_acilis_ekranda_data() { banka_tablosu_her_sirada_data(); }
    void yeniden_acilis_ekranda() {
        QFETCH(int, ekran);
        EkrandaKok o;
        musteri_firmasi_kur();
        if (QTest::currentTestFailed()) return;
        namespace sn = cekirdek::sentetik;
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI).xlsx_yolu.isEmpty());
        const auto isletme = sn::firma_kur(cekirdek::ayarlar::veri_koku(), QStringLiteral("ISLETME"));
        QVERIFY(isletme.kuruldu);
        QVERIFY(cekirdek::defter::yaz(isletme.dizin, cekirdek::defter::ISLETME));
        const QString yeni = QStringLiteral("YENI_MUSTERI");
        test_destek::FirmaKurucu(cekirdek::ayarlar::veri_koku(), yeni)
            .plan_yaz({{"102.01.001", "ÖRNEK BANKASI TL"}, {"320.99", "BEKLEYEN"}});
        cekirdek::firma::banka_ekle(yeni, QStringLiteral("TÜRKİYE ÖRNEK KATILIM BANKASI ANONİM ŞİRKETİ KURUMSAL TL"),
                                    QStringLiteral("102.01.001"), QStringLiteral("ÖRNEK BANKASI TL"), QStringLiteral("320.99"),
                                    QStringLiteral("BEKLEYEN"));
        AnaPencere p;
        QVERIFY(ekraninda_cercevesiyle(p, ekran));
        const QString on = resim_oneki(p, "yeniden");
        SekmeBankalar* sb = p.ekran_firma->sekme_bankalar;
        ekran_sonuc::EkranSonuc* ps = sb->sonuc;
        ana_sayfadan_ac(p, sn::DEMO_ADI);
        if (QTest::currentTestFailed()) return;
        QTRY_VERIFY(ps->sonuc && sb->yigin->currentWidget() == ps && ps->isVisible());
        ekranda_otur();
        ekranda_resim(p, on + QStringLiteral("banka_liste"));
        ps->sekmeler->setCurrentWidget(ps->sayfa_ozet);
        ekranda_otur();
        p.firmayi_ac(QStringLiteral("ISLETME"));
        ekranda_otur();
        p.firmayi_ac(sn::DEMO_ADI);
        p._raile_git(QStringLiteral("banka"));
        ekranda_otur();
        QTRY_VERIFY(ps->sonuc && ps->isVisible());
        QCOMPARE(ps->sekmeler->currentWidget(), ps->sayfa_ekstre);
        sonuc_tabaninda(sb, acilis_tabani(ekran), "Özet bırakılıp yeniden açılış");
        ekranda_resim(p, on + QStringLiteral("ozet_birakilip_acilis"));
        if (QTest::currentTestFailed()) return;
        ps->sekmeler->setCurrentWidget(ps->sayfa_ozet);
        ekranda_otur();
        ekranda_resim(p, on + QStringLiteral("ozet_secildi"));
        // The tree shows two of its rows, not only its header.
        const auto agac_satiri = [ps] {
            QTreeWidget* a = ps->agac_ozet;
            const int h = a->topLevelItemCount() > 0 ? a->visualItemRect(a->topLevelItem(0)).height() : 0;
            return a->isVisible() && h > 0 ? a->viewport()->visibleRegion().boundingRect().height() / h : 0;
        };
        QVERIFY2(QTest::qWaitFor([&] { return agac_satiri() >= 2; }, 5000),
                 qPrintable(QStringLiteral("Özet seçildi: ağaç %1 satır gösteriyor").arg(agac_satiri())));
        p._raile_git(QStringLiteral("fatura"));
        ekranda_otur();
        ekranda_resim(p, on + QStringLiteral("fatura"));
        p.firmayi_ac(yeni);
        p._raile_git(QStringLiteral("banka"));
        ekranda_otur();
        QTRY_VERIFY(sb->tablo->isVisible() && sb->tablo->rowCount() == 1);
        ekranda_resim(p, on + QStringLiteral("ekstresiz_kart"));
        // In a window of 1100 × 700 the empty state below the list keeps its title and first
        // sentences.
        p.resize(1100, 700);
        ekranda_otur();
        QTRY_COMPARE(p.size(), QSize(1100, 700));
        ekranda_otur();
        ekranda_resim(p, on + QStringLiteral("1100x700_ekstresiz_kart"));
        QCOMPARE(sb->yigin->currentWidget(), sb->bos);
        const int gereken = std::min(sb->bos_icerik->sizeHint().height(), 120);
        QVERIFY2(QTest::qWaitFor([&] { return sb->yigin->isVisible() && sb->yigin->height() >= gereken; }, 5000),
                 qPrintable(QStringLiteral("1100 × 700: listenin altındaki panel %1 px, %2 gerekir").arg(sb->yigin->height()).arg(gereken)));
    }

    // An account's next statement on each screen of the display, the sample company under its
    // long names: run, then "Yeni Ekstre" in the account's detail (the old work archived, the
    // next statement loaded and run). The detail's label keeps the account code whole and the
    // statement's summary its count of movements; back on the list by "‹ Bankalar" every action
    // cell lies within its column, over no IBAN, and a second detail's column is as wide as its
    // row's buttons, no slot before "Düzenle".
    void yeni_ekstre_ekranda_data() { banka_tablosu_her_sirada_data(); }
    void yeni_ekstre_ekranda() {
        QFETCH(int, ekran);
        EkrandaKok o;
        musteri_firmasi_kur();
        if (QTest::currentTestFailed()) return;
        AnaPencere p;
        QVERIFY(ekraninda_cercevesiyle(p, ekran));
        const QString on = resim_oneki(p, "yeni_ekstre");
        SekmeBankalar* sb = p.ekran_firma->sekme_bankalar;
        p.firmayi_ac(cekirdek::sentetik::DEMO_ADI);
        p._raile_git(QStringLiteral("banka"));
        banka_listesi_gorunur(sb, "ilk açılış");
        if (QTest::currentTestFailed()) return;
        QTest::mouseClick(sb->dugme_calistir, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 240000);
        ekranda_otur();
        QVERIFY(sb->odakta());
        const QString kod = sb->_odak_kod;
        const auto h = sb->_secili_hesap();
        QVERIFY(h && !h->ekstre_yolu.isEmpty());
        const auto kod_butun = [&](const char* adim) {
            QVERIFY2(sb->odak_etiketi->text().contains(kod),
                     qPrintable(QStringLiteral("%1: ayrıntı etiketi \"%2\", hesap kodu %3 kesik").arg(QString::fromUtf8(adim), sb->odak_etiketi->text(), kod)));
        };
        kod_butun("ilk ayrıntı");
        const QString yeni = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                 .filePath(QStringLiteral("sonraki_") + QFileInfo(h->ekstre_yolu).fileName());
        test_destek::girdi_yaz(yeni, QStringLiteral("SONRAKI DONEM"));
        dosya_secici::kanca() = [yeni](QWidget*, const QString&, const QString&, const QString&, bool) { return QStringList{yeni}; };
        // The question's button is clicked as such: on the display's second screen the box the
        // door shows is not yet mapped when it is answered, its buttons not yet visible.
        auto devam = kutuyu_yanitla::yanitla([](QWidget* kutu, KutuKaydi& k) {
            for (QAbstractButton* d : kutu->findChildren<QAbstractButton*>())
                if (kutuyu_yanitla::dugme_metni(d) == QStringLiteral("Geçmişe Al ve Devam")) {
                    k.dugme_bulundu = true;
                    d->click();
                    return;
                }
            kutu->close();
        });
        sb->_yeni_ekstre();
        dosya_secici::kanca() = nullptr;
        QVERIFY(devam->goruldu && devam->dugme_bulundu);
        // The next statement in place of the old, its run done.
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor() && sb->_secili_hesap()->ekstre_yolu.endsWith(QFileInfo(yeni).fileName()), 240000);
        ekranda_otur();
        QVERIFY(sb->odakta());
        kod_butun("Yeni Ekstre");
        // The statement's summary keeps its count of movements whole.
        const QString ozet = sb->sonuc->ekstre_ozet->tamMetin(), sayi = ozet.section(QStringLiteral(" · "), 0, 0);
        QVERIFY2(sb->sonuc->ekstre_ozet->text().startsWith(sayi),
                 qPrintable(QStringLiteral("ekstre özeti \"%1\", \"%2\" kesik").arg(sb->sonuc->ekstre_ozet->text(), sayi)));
        ekranda_resim(p, on + QStringLiteral("ayrinti"));
        QTest::mouseClick(sb->dugme_tum_bankalar, Qt::LeftButton);
        banka_listesi_gorunur(sb, "‹ Bankalar");
        if (QTest::currentTestFailed()) return;
        ekranda_resim(p, on + QStringLiteral("liste"));
        if (const QString k = islem_hucrelerinin_kusuru(sb); !k.isEmpty()) QFAIL(qPrintable(QStringLiteral("‹ Bankalar: ") + k));
        QVERIFY(sb->_kodu_sec(kod));
        sb->_odaklan(kod);
        ekranda_otur();
        QVERIFY(sb->odakta());
        ekranda_resim(p, on + QStringLiteral("ikinci_ayrinti"));
        kod_butun("ikinci ayrıntı");
        if (const QString k = islem_hucrelerinin_kusuru(sb); !k.isEmpty()) QFAIL(qPrintable(QStringLiteral("ikinci ayrıntı: ") + k));
    }

    // The strips that come and go while a page is shown move nothing under the pointer: on
    // the display at 1366 × 768 and 1280 × 720, the company page's next-step strip (a company
    // with its chart and no account yet gets one, then its statement) keeps "Banka Ekle" and
    // the bank table in place, and the result panel's freshness strip ("ESKİ": the inputs
    // change after the run, then the run is fresh again) keeps "Öğren", the tabs and the
    // statement table in place.
    void seritler_yerinden_oynatmaz_data() {
        QTest::addColumn<int>("ekran");
        QTest::newRow("1366x768") << 0;
        QTest::newRow("1280x720") << 1;
    }
    void seritler_yerinden_oynatmaz() {
        QFETCH(int, ekran);
        EkrandaKok o;
        musteri_firmasi_kur();
        if (QTest::currentTestFailed()) return;
        const QString yeni = QStringLiteral("YENI_MUSTERI");
        test_destek::FirmaKurucu(cekirdek::ayarlar::veri_koku(), yeni)
            .plan_yaz({{"102.01.001", "ÖRNEK BANKASI TL"}, {"320.99", "BEKLEYEN"}, {"770.01", "GENEL YÖNETİM GİDERLERİ"}});
        AnaPencere p;
        QVERIFY(ekraninda_cercevesiyle(p, ekran));
        const QString boy = QString::fromLatin1(QTest::currentDataTag());
        const auto yeri = [&p](const QWidget* w) { return QRect(w->mapTo(&p, QPoint(0, 0)), w->size()); };
        SekmeBankalar* sb = p.ekran_firma->sekme_bankalar;
        QLabel* sonraki = p.ekran_firma->sonraki_adim;

        // 1. The next-step strip on the company page.
        p.firmayi_ac(yeni);
        p._raile_git(QStringLiteral("banka"));
        ekranda_otur();
        QVERIFY(sb->dugme_banka_ekle->isVisible() && sb->tablo->isVisible());
        const QRect ekle_once = yeri(sb->dugme_banka_ekle), tablo_once = yeri(sb->tablo);
        const bool ilk = sonraki->isVisible();
        ekranda_resim(p, QStringLiteral("ekranda_sonraki_adim_1_%1").arg(boy));
        cekirdek::firma::banka_ekle(yeni, QStringLiteral("ÖRNEK BANKASI"), QStringLiteral("102.01.001"),
                                    QStringLiteral("ÖRNEK BANKASI TL"), QStringLiteral("320.99"), QStringLiteral("BEKLEYEN"));
        Q_EMIT sb->degisti();
        ekranda_otur();
        QCOMPARE(sb->tablo->rowCount(), 1);
        const bool ikinci = sonraki->isVisible();
        ekranda_resim(p, QStringLiteral("ekranda_sonraki_adim_2_%1").arg(boy));
        QCOMPARE(yeri(sb->dugme_banka_ekle), ekle_once);
        QCOMPARE(yeri(sb->tablo).topLeft(), tablo_once.topLeft());
        // Its statement: the set-up is complete and the strip goes.
        const auto hesap = cekirdek::firma::firma_bilgisi(yeni).banka_hesaplari;
        QCOMPARE(hesap.size(), 1);
        const QString ekstre = cekirdek::sentetik::ekstre_yaz(
            QDir(cekirdek::firma::firma_bilgisi(yeni).dizin).filePath(QStringLiteral("Banka_Ekstresi/hesap_hareketleri.xlsx")),
            cekirdek::sentetik::hareketler(), cekirdek::sentetik::IBAN_1);
        QVERIFY(!ekstre.isEmpty());
        Q_EMIT sb->degisti();
        ekranda_otur();
        const bool ucuncu = sonraki->isVisible();
        ekranda_resim(p, QStringLiteral("ekranda_sonraki_adim_3_%1").arg(boy));
        QCOMPARE(yeri(sb->dugme_banka_ekle), ekle_once);
        QCOMPARE(yeri(sb->tablo).topLeft(), tablo_once.topLeft());
        qInfo().noquote() << boy << QStringLiteral("sonraki adım şeridi: %1 → %2 → %3").arg(ilk).arg(ikinci).arg(ucuncu);
        QVERIFY2(ilk != ikinci || ikinci != ucuncu, "şerit hiç gelip gitmedi");

        // 2. The freshness strip of the result panel.
        QVERIFY(p.aktarimi_baslat(cekirdek::sentetik::DEMO_ADI));
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 240000);
        ekranda_otur();
        ekran_sonuc::EkranSonuc* ps = sb->sonuc;
        QVERIFY(sb->odakta() && ps->sonuc);
        ps->sekmeler->setCurrentWidget(ps->sayfa_ekstre);
        ekranda_otur();
        QVERIFY(ps->tazelik->isHidden());
        const QList<QWidget*> yerinde{ps->dugme_ogren, ps->sekmeler, ps->tablo_ekstre};
        QList<QRect> once;
        for (QWidget* w : yerinde) once << yeri(w);
        // The chart changes after the run (its file is newer than the voucher), then is as it was.
        QFile kural(cekirdek::firma::firma_bilgisi(cekirdek::sentetik::DEMO_ADI).plan_yolu);
        QVERIFY(kural.open(QIODevice::ReadWrite));
        const QDateTime asil = kural.fileTime(QFileDevice::FileModificationTime);
        QVERIFY(kural.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
        kural.close();
        ps->tazeligi_tazele();
        ekranda_otur();
        QVERIFY(ps->tazelik->isVisible());
        QVERIFY(ps->tazelik->height() >= ps->tazelik->fontMetrics().height());
        ekranda_resim(p, QStringLiteral("ekranda_tazelik_eski_%1").arg(boy));
        for (int i = 0; i < yerinde.size(); ++i)
            QVERIFY2(yeri(yerinde[i]) == once[i], qPrintable(QStringLiteral("%1: %2 yerinden oynadı").arg(boy, yerinde[i]->metaObject()->className())));
        QVERIFY(kural.open(QIODevice::ReadWrite));
        QVERIFY(kural.setFileTime(asil, QFileDevice::FileModificationTime));
        kural.close();
        ps->tazeligi_tazele();
        ekranda_otur();
        QVERIFY(ps->tazelik->isHidden());
        for (int i = 0; i < yerinde.size(); ++i)
            QVERIFY2(yeri(yerinde[i]) == once[i], qPrintable(QStringLiteral("%1: %2 yerinden oynadı").arg(boy, yerinde[i]->metaObject()->className())));
    }

    // The window as it first opens on the 1366 × 768 display, no size saved: framed by the
    // window manager, it lies wholly on the screen with its title bar and status bar. A user
    // then opens the sample company from the home page and walks the rail's pages with the
    // mouse; the frame stays on the screen on every page, the notification strip coming and
    // going moves nothing of the page.
    void pencere_cercevesiyle_ekranda() {
        EkrandaKok o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        QVERIFY(ekranda_goster(p));
        QVERIFY(cercevesiyle_ekranda(p));
        QListWidget* liste = p.ekran_karsilama->liste;
        QTRY_COMPARE(liste->count(), 1);
        const QPoint satir = liste->visualItemRect(liste->item(0)).center();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, satir);
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, satir);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        ekranda_otur();
        QVERIFY(cercevesiyle_ekranda(p));
        QStringList anahtarlar;
        for (const auto& [anahtar, _] : parca_rail::MODULLER) anahtarlar << anahtar;
        anahtarlar << QStringLiteral("anasayfa") << QStringLiteral("firmalar") << QStringLiteral("beyanname")
                   << QStringLiteral("musteri_cari") << QStringLiteral("entegrasyon");
        for (const QString& anahtar : anahtarlar) {
            QPushButton* d = p.rail->dugme(anahtar);
            if (!d || !d->isVisible()) continue;
            QTest::mouseClick(d, Qt::LeftButton);
            ekranda_otur();
            QVERIFY2(cercevesiyle_ekranda(p), qPrintable(anahtar));
        }
        // A notice shown and hidden over the home page: the page's widgets keep their places.
        p._raile_git(QStringLiteral("anasayfa"));
        ekranda_otur();
        QWidget* satirlar = p.ekran_karsilama->liste;
        const QRect once(satirlar->mapTo(&p, QPoint(0, 0)), satirlar->size());
        const QRect bant_once = p.statusBar()->geometry();
        p.bildir(QStringLiteral("Firma eklendi: ÖRNEK GIDA TARIM HAYVANCILIK İNŞAAT TURİZM SANAYİ VE TİCARET LTD ŞTİ."));
        ekranda_otur();
        QVERIFY(serit_bantta(p));
        QCOMPARE(QRect(satirlar->mapTo(&p, QPoint(0, 0)), satirlar->size()), once);
        QCOMPARE(p.statusBar()->geometry(), bant_once);
        ekranda_resim(p, QStringLiteral("ana_pencere_ekranda_bildirim"));
        p.bildirim_seridi()->gizle();
        ekranda_otur();
        QCOMPARE(QRect(satirlar->mapTo(&p, QPoint(0, 0)), satirlar->size()), once);
        QCOMPARE(p.statusBar()->geometry(), bant_once);
        ekran_goruntusu(&p, QStringLiteral("ana_pencere_ekranda_cerceve"));
    }

    // The learn window opened over the main window on each screen of the display, 1366 × 768
    // and 1280 × 720: framed by the window manager, it lies wholly on the screen with its title
    // bar, and its buttons lie inside it.
    void ogrenme_penceresi_ekranda() {
        EkrandaKok o;
        musteri_firmasi_kur();
        if (QTest::currentTestFailed()) return;
        namespace sn = cekirdek::sentetik;
        const auto hesaplar = cekirdek::firma::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari;
        QVERIFY(!hesaplar.isEmpty());
        const auto sonuc = cekirdek::oneri::oner(sn::DEMO_ADI, {}, false, hesaplar.first().kural_yolu);
        QCOMPARE(QGuiApplication::screens().size(), 3);
        for (QScreen* s : QGuiApplication::screens().mid(0, 2)) {
            const QRect alan = s->availableGeometry();
            const QString boy = QStringLiteral("%1x%2").arg(alan.width()).arg(alan.height());
            AnaPencere p;
            p.setScreen(s);
            QVERIFY(ekranda_goster(p));
            QVERIFY2(cercevesiyle_ekranda(p), qPrintable(boy));
            diyalog_oneri::OneriDiyalogu d(sonuc, &p);
            // Made on its parent's screen: the second screen is a desktop of its own, where a
            // window made on the first would be made anew.
            d.setScreen(s);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QCOMPARE(d.screen(), s);
            QVERIFY2(QTest::qWaitFor([&d] { return d.frameGeometry().height() > d.height(); }, 30000),
                     qPrintable(boy + QStringLiteral(": pencere çerçevelenmedi")));
            const auto icinde = [&] { return alan.contains(d.frameGeometry()); };
            const QRect f = d.frameGeometry();
            QVERIFY2(QTest::qWaitFor(icinde, 30000), qPrintable(QStringLiteral("%1: çerçeve %2,%3 %4×%5")
                                                                    .arg(boy)
                                                                    .arg(f.x())
                                                                    .arg(f.y())
                                                                    .arg(f.width())
                                                                    .arg(f.height())));
            ekranda_otur();
            for (const QPushButton* dugme : d.findChildren<QPushButton*>())
                if (dugme->isVisible())
                    QVERIFY2(d.rect().contains(QRect(dugme->mapTo(&d, QPoint(0, 0)), dugme->size())),
                             qPrintable(QStringLiteral("%1: \"%2\" pencerenin dışında").arg(boy, dugme->text())));
            qInfo().noquote() << boy << QStringLiteral("öğrenme penceresi %1×%2, çerçevesi %3,%4 %5×%6")
                                             .arg(d.width())
                                             .arg(d.height())
                                             .arg(d.frameGeometry().x())
                                             .arg(d.frameGeometry().y())
                                             .arg(d.frameGeometry().width())
                                             .arg(d.frameGeometry().height());
            d.repaint();  // drawn on the display as it now stands, for the picture
            ekranda_resim(d, QStringLiteral("ekranda_ogrenme_") + boy);
        }
    }

    // The first-run tour's bubble, a frameless tool window over the main window, stands drawn
    // on the display itself (its memory holds the bubble's own picture where it lies) at each
    // stop it walks to.
    void tanitim_balonu_ekranda() {
        EkrandaKok o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        QVERIFY(ekranda_goster(p));
        QVERIFY(cercevesiyle_ekranda(p));
        p._tanitim_baslat();
        tanitim_turu::TanitimTuru* b = p._tur.data();
        QVERIFY(b && QTest::qWaitForWindowExposed(b));
        // The share of the bubble's pixels the display shows as the bubble draws them.
        const auto ortusen = [b] {
            QCoreApplication::processEvents();
            QGuiApplication::sync();
            const QImage ekran = ekranda_bellek_resmi();
            const QImage kendi = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
            if (ekran.isNull() || kendi.size() != b->size()) return -1.0;
            const QImage yerinde = ekran.copy(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
            qint64 ayni = 0;
            for (int y = 0; y < kendi.height(); ++y)
                for (int x = 0; x < kendi.width(); ++x) ayni += yerinde.pixel(x, y) == kendi.pixel(x, y);
            return double(ayni) / double(kendi.width() * kendi.height());
        };
        for (int durak = 1; durak <= 2; ++durak) {
            if (ekranda_bellek_resmi().isNull()) QSKIP("ekranın belleği okunamadı");
            QVERIFY2(QTest::qWaitFor([&] { return ortusen() > 0.95; }, 10000),
                     qPrintable(QStringLiteral("durak %1: ekranda balonun %2'i").arg(durak).arg(ortusen())));
            ekranda_resim(p, QStringLiteral("tanitim_balonu_%1").arg(durak));
            b->dugme_ileri->click();
            ekranda_otur();
        }
        b->reject();
    }

    // The business-ledger company's Z page on the display, its printed totals failing in two
    // months: at 1366 × 768 framed and at 1280 × 720 the page fits the module area (its upper
    // part scrolls, the module area does not), so the buttons and the result line under the
    // tabs lie in sight.
    void isletme_z_ekranda() {
        EkrandaKok o;
        const auto f = cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku(), QStringLiteral("ISLETME"));
        QVERIFY(f.kuruldu);
        QVERIFY(cekirdek::defter::yaz(f.dizin, cekirdek::defter::ISLETME));
        isletme_verisi_kur(QStringLiteral("ISLETME"));
        if (QTest::currentTestFailed()) return;
        AnaPencere p;
        QVERIFY(ekranda_goster(p));
        QVERIFY(cercevesiyle_ekranda(p));
        p.firmayi_ac(QStringLiteral("ISLETME"));
        p._raile_git(QStringLiteral("zgiris"));
        ekranda_otur();
        sekme_isletme::SekmeZGirisi* z = p.ekran_firma->sekme_zgiris;
        QTRY_VERIFY(z->isVisible() && z->tablo->isVisible() && !z->sonuc_etiketi->text().isEmpty());
        auto* alan = p.ekran_firma->findChild<QScrollArea*>(QStringLiteral("modulKaydirma"));
        QVERIFY(alan && alan->isAncestorOf(z));
        // A 1280 × 720 screen's room: the window less the manager's frame.
        const int cerceve = p.frameGeometry().height() - p.height();
        for (const QSize boy : {QSize(), QSize(1280, 720 - cerceve)}) {
            if (boy.isValid()) p.resize(boy);
            ekranda_otur();
            const QString ad = QStringLiteral("%1x%2").arg(p.width()).arg(p.height());
            // Seen whole: inside the module area's viewport, the area not scrolled.
            const auto gorunur = [&](const QWidget* w) {
                const QRect r(w->mapTo(alan->viewport(), QPoint(0, 0)), w->size());
                return w->isVisible() && alan->viewport()->rect().contains(r);
            };
            QTRY_VERIFY2(gorunur(z->sonuc_etiketi) && gorunur(z->dugme_indir),
                         qPrintable(QStringLiteral("%1: sayfa %2 px, modül alanı %3 px, sonuç satırı %4–%5")
                                        .arg(ad)
                                        .arg(alan->widget()->height())
                                        .arg(alan->viewport()->height())
                                        .arg(z->sonuc_etiketi->mapTo(alan->viewport(), QPoint(0, 0)).y())
                                        .arg(z->sonuc_etiketi->mapTo(alan->viewport(), QPoint(0, z->sonuc_etiketi->height())).y())));
            QCOMPARE(alan->verticalScrollBar()->maximum(), 0);
            QVERIFY2(z->tablo->height() - z->tablo->horizontalHeader()->height() >= 4 * z->tablo->rowHeight(0), qPrintable(ad));
            ekranda_resim(p, QStringLiteral("ekranda_isletme_z_") + ad);
        }
    }

    // The invoice rules page on the display, six purchase rules and invoices that leave cells
    // without an account (both status lines showing): at 1366 × 768 framed and at 1280 × 720
    // each table of both directions shows eight rows (all when it holds fewer) once scrolled
    // into view; the direction page scrolls beneath its tables, the module area does not.
    void fatura_kurallari_ekranda() {
        EkrandaKok o;
        musteri_firmasi_kur();
        if (QTest::currentTestFailed()) return;
        const QString firma = cekirdek::sentetik::DEMO_ADI;
        QList<altyapi::Json> kurallar, faturalar;
        for (int i = 0; i < 6; ++i) {
            const std::string unvan = QStringLiteral("TEDARİKÇİ %1 TİCARET A.Ş.").arg(i).toStdString();
            kurallar << altyapi::Json{{"kosullar", altyapi::Json::array({altyapi::Json{{"alan", "unvan"}, {"tip", "icerir"}, {"deger", unvan}}})},
                                      {"matrah", altyapi::Json{{"kod", "770.01"}}}};
            faturalar << test_destek::velon_faturasi(QStringLiteral("ABC2026%1").arg(i, 9, 10, QLatin1Char('0')),
                                                     QStringLiteral("2026-03-%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                                     QString::fromStdString(unvan) + QStringLiteral(" DIŞ"));
        }
        altyapi::Json satis = test_destek::velon_faturasi(QStringLiteral("SAT2026000000001"), QStringLiteral("2026-03-09"));
        satis["yon"] = "satis", satis["kaynak_kod"] = "gib_efatura_satis";
        test_destek::velon_faturalari_yaz(firma, faturalar << satis);
        QVERIFY(!cekirdek::fatura_akis::yon_kurallari_yaz(firma, QStringLiteral("alis"), kurallar).isEmpty());
        AnaPencere p;
        QVERIFY(ekranda_goster(p));
        QVERIFY(cercevesiyle_ekranda(p));
        p.firmayi_ac(firma);
        p._raile_git(QStringLiteral("fatura"));
        ekranda_otur();
        QCOMPARE(p.ekran_firma->aktif_modul(), QStringLiteral("fatura"));
        sekme_fatura::SekmeFatura* f = p.ekran_firma->sekme_fatura;
        f->sekmeler->setCurrentWidget(f->sayfa_kural);
        ekranda_otur();
        auto* alan = p.ekran_firma->findChild<QScrollArea*>(QStringLiteral("modulKaydirma"));
        QVERIFY(alan && alan->isAncestorOf(f));
        const int cerceve = p.frameGeometry().height() - p.height();
        for (const QSize boy : {QSize(), QSize(1280, 720 - cerceve)}) {
            if (boy.isValid()) p.resize(boy);
            ekranda_otur();
            for (int i = 0; i < f->demo_kural_tabs->count(); ++i) {
                f->demo_kural_tabs->setCurrentIndex(i);
                ekranda_otur();
                const QString ad = QStringLiteral("%1x%2_%3").arg(p.width()).arg(p.height()).arg(i ? "satis" : "alis");
                const sekme_fatura::KuralSayfasi& k = f->kural_sayfasi(i ? QStringLiteral("satis") : QStringLiteral("alis"));
                QCOMPARE(k.tablo->rowCount(), i ? 1 : 7);
                QVERIFY2(!k.genel_durum->isHidden() && !k.durum->isHidden(), qPrintable(ad));
                for (QTableWidget* t : {k.genel, k.tablo}) {
                    k.kaydirma->ensureWidgetVisible(t, 0, 0);
                    ekranda_otur();
                    const auto satir = [t] { return t->viewport()->visibleRegion().boundingRect().height() / t->rowHeight(0); };
                    QTRY_VERIFY2(satir() >= std::min(8, t->rowCount()),
                                 qPrintable(QStringLiteral("%1: %2 satır, sayfa %3 px, görünen %4 px")
                                                .arg(ad)
                                                .arg(satir())
                                                .arg(k.bolucu->height())
                                                .arg(k.kaydirma->viewport()->height())));
                }
                QCOMPARE(alan->verticalScrollBar()->maximum(), 0);
                k.kaydirma->verticalScrollBar()->setValue(0);
                ekranda_otur();
                ekranda_resim(p, QStringLiteral("ekranda_fatura_kurallar_") + ad);
            }
        }
    }

    // The button groups of the pages a company is set up from (the bank list's setup row and
    // toolbar, the company list, the home page) on the display at 1366 × 768 framed, 1280 × 720
    // and a narrower 1100 × 700: every group lies across within the rows that hold it, each of
    // its buttons whole inside its frame; a row narrower than a group wraps the group's buttons.
    void dugme_gruplari_ekranda() {
        EkrandaKok o;
        musteri_firmasi_kur();
        if (QTest::currentTestFailed()) return;
        AnaPencere p;
        QVERIFY(ekranda_goster(p));
        QVERIFY(cercevesiyle_ekranda(p));
        SekmeBankalar* sb = p.ekran_firma->sekme_bankalar;
        const int cerceve = p.frameGeometry().height() - p.height();
        for (const QSize boy : {QSize(), QSize(1280, 720 - cerceve), QSize(1100, 700)}) {
            if (boy.isValid()) p.resize(boy);
            ekranda_otur();
            const QString on = QStringLiteral("ekranda_gruplar_%1x%2_").arg(p.width()).arg(p.height());
            for (const QString& anahtar : {QStringLiteral("anasayfa"), QStringLiteral("firmalar"), QStringLiteral("banka"),
                                           QStringLiteral("fatura")}) {
                if (anahtar == QStringLiteral("banka")) p.firmayi_ac(cekirdek::sentetik::DEMO_ADI);
                p._raile_git(anahtar);
                ekranda_otur();
                QWidget* sayfa = anahtar == QStringLiteral("banka") ? static_cast<QWidget*>(sb) : p.yigin->currentWidget();
                QTRY_VERIFY(sayfa->isVisible());
                if (anahtar == QStringLiteral("banka")) QTRY_VERIFY(sb->kurulum_satiri->isVisible());
                // Pictured before it is judged, a fault and all.
                const bool yerinde = QTest::qWaitFor([&] { return gruplarin_kusuru(sayfa).isEmpty(); }, 10000);
                ekranda_resim(p, on + anahtar);
                QVERIFY2(yerinde, qPrintable(gruplarin_kusuru(sayfa)));
            }
        }
    }

    // The sample company after a bank run, on the display at the laptop sizes: every page of
    // the rail, every tab of the result panel, both layers with and without the rule panel,
    // the account's detail and the list, each laid out after the window was resized under it.
    // Each step handles the events it set off before the next; the page stays whole.
    void sayfalar_ekranda() {
        EkrandaKok o;
        musteri_firmasi_kur();
        if (QTest::currentTestFailed()) return;
        AnaPencere p;
        QVERIFY(ekranda_goster(p));
        QVERIFY(p.aktarimi_baslat(QStringLiteral("DEMO")));
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 240000);
        EkranFirma* e = p.ekran_firma;
        SekmeBankalar* sb = e->sekme_bankalar;
        ekran_sonuc::EkranSonuc* ps = sb->sonuc;
        QVERIFY(sb->odakta() && ps->sonuc);
        // A notice over the statement table, shown and hidden: the rows under the pointer stay.
        ps->sekmeler->setCurrentWidget(ps->sayfa_ekstre);
        p.bildir(QStringLiteral("Fiş dosyası oluşturuldu. ⚠ Fişleri Velon'da kontrol edin ve 'Fişleri Böl' ile bölün."));
        ekranda_otur();
        QVERIFY(p.bildirim_seridi()->isVisible() && ps->tablo_ekstre->isVisible());
        QVERIFY(serit_bantta(p));
        const auto yeri = [&p](const QWidget* w) { return QRect(w->mapTo(&p, QPoint(0, 0)), w->size()); };
        const QRect tablo_once = yeri(ps->tablo_ekstre);
        ekranda_resim(p, QStringLiteral("ana_pencere_ekranda_bildirim_ekstre"));
        p.bildirim_seridi()->gizle();
        ekranda_otur();
        QCOMPARE(yeri(ps->tablo_ekstre), tablo_once);
        for (const QSize boy : {QSize(1280, 720), QSize(1366, 740), QSize(1100, 700)}) {
            p.resize(boy);
            ekranda_otur();
            const QString on = QStringLiteral("ekranda_%1x%2_").arg(boy.width()).arg(boy.height());
            for (int i = 0; i < ps->sekmeler->count(); ++i) {
                ps->sekmeler->setCurrentIndex(i);
                ekranda_otur();
                ekranda_resim(p, on + QStringLiteral("sonuc_%1").arg(i));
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
            // A notice longer than the window is wide, over the statement table at this size:
            // wrapped on the status bar, every line in sight, the page above it.
            const QString uzun = QStringLiteral("Fiş dosyası oluşturuldu: 24 hareket, 2 hesap bekliyor. ⚠ Fişleri Velon'da "
                                                "kontrol edin ve 'Fişleri Böl' ile bölün; bekleyen hareketleri Ekstre "
                                                "sekmesinde karara bağlayıp aktarımı yeniden çalıştırın. ").repeated(2);
            p.bildir(uzun);
            ekranda_otur();
            QVERIFY2(serit_bantta(p), qPrintable(on));
            QVERIFY(p.bildirim_seridi()->height() > p.bildirim_seridi()->tek_satir_boyu());
            QVERIFY(p.bildirim_seridi()->height() >= p.bildirim_seridi()->heightForWidth(p.bildirim_seridi()->width()));
            ekranda_resim(p, on + QStringLiteral("bildirim_uzun"));
            p.bildirim_seridi()->gizle();
            sb->_odak_kapat();
            ekranda_otur();
            QVERIFY(sb->tablo->isVisible());
            ekranda_resim(p, on + QStringLiteral("banka_liste"));
            for (const auto& [anahtar, _] : parca_rail::MODULLER) {
                p._raile_git(anahtar);
                ekranda_otur();
                if (p.ekran_firma->aktif_modul() == anahtar) ekranda_resim(p, on + anahtar);
                // The ledger's controls above an empty list stand whole, the header folding
                // first, with the display's own fonts.
                if (anahtar == QLatin1String("fatura") && p.ekran_firma->aktif_modul() == anahtar)
                    for (const auto* d : p.ekran_firma->sekme_fatura->_merkez_defter)
                        if (d->ust->isVisible())
                            QVERIFY2(!d->ust->verticalScrollBar()->isVisible() && d->ust->widget()->height() <= d->ust->viewport()->height(),
                                     qPrintable(on + QStringLiteral("fatura: kontroller %1 px içinde kayıyor (gövde %2 px, ölçülen %3 px)")
                                                         .arg(d->ust->viewport()->height()).arg(d->ust->widget()->height()).arg(d->ust->icerik_boyu())));
            }
            for (const QString& anahtar : {QStringLiteral("anasayfa"), QStringLiteral("firmalar"),
                                           QStringLiteral("beyanname"), QStringLiteral("musteri_cari"),
                                           QStringLiteral("entegrasyon")}) {
                p._raile_git(anahtar);
                ekranda_otur();
                ekranda_resim(p, on + anahtar);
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

    // The states a user meets beside the bank table's openings, on each screen of the display
    // (1366 × 768 and 1280 × 720, framed), each pictured and read as the user reads it: the
    // layout audit finds nothing cut, crushed or clipped in the part of the window the state is
    // about, and what the state must say stands there. Ctrl+K on the home page with a single
    // company says there is no other; a company without banks, opened after one whose result
    // folded its band, shows its setup steps, its setup row with "Banka Ekle" and its groups
    // open; twelve accounts under long names show each IBAN and code whole, the names in their
    // numbers' order and each row's actions in "İşlemler ▾"; the result with the rule panel open
    // keeps the summary's Borç, Alacak and Denge, and the voucher card of forty vouchers lists
    // whole numbers, then "+N fiş daha"; in a window of 1024 × 640 the outputs pane folds into
    // "Çıktılar (N)", whose drawer shows the cards and closes on Escape; the free-voucher tab with
    // drafts waiting while another program holds the pool says so, its totals on their line, and
    // its production then ends in "İşlem tamamlanamadı", which Escape closes; the expense tab with
    // its pool free says nothing of waiting; the invoice ledger's totals keep a cancelled invoice
    // and a EUR invoice without a rate apart; a company whose period holds only an imported Excel
    // list opens its invoice tab afresh on that list's counts. The faults of every state are
    // gathered and reported at the end, so that each state is pictured.
    void durumlar_ekranda_data() { banka_tablosu_her_sirada_data(); }
    void durumlar_ekranda() {
        QFETCH(int, ekran);
        EkrandaKok o;
        musteri_firmasi_kur();
        if (QTest::currentTestFailed()) return;
        namespace sn = cekirdek::sentetik;
        namespace fa = cekirdek::fatura_akis;
        namespace sa = cekirdek::serbest_akis;
        namespace ig = cekirdek::isletme_gider;
        using altyapi::Json;
        const QString kok = cekirdek::ayarlar::veri_koku(), demo = sn::DEMO_ADI;
        AnaPencere p;
        QVERIFY(ekraninda_cercevesiyle(p, ekran));
        p.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        const QString on = resim_oneki(p, "durum");
        QStringList kusurlar;
        // Waits until the state says what it must (`eksik` gives what it lacks, empty when
        // nothing), lets the window settle, pictures it, then notes what it lacks and the
        // audit's offenders inside `alan`.
        const auto bak = [&](const QString& ad, const QWidget* alan, const std::function<QString()>& eksik) {
            const bool tamam = QTest::qWaitFor([&] { return eksik().isEmpty(); }, 10000);
            destek::yerlesim::otursun(&p);
            ekranda_resim(p, on + ad);
            QStringList k = alandaki_kusurlar(&p, alan, ad);
            if (!tamam) k.prepend(ad + QStringLiteral(": ") + eksik());
            const bool bilinen = EKRANDA_BILINEN.contains(ad) ||
                                 EKRANDA_BILINEN.contains(QString::fromLatin1(QTest::currentDataTag()) + u'/' + ad);
            if (!bilinen) kusurlar << k;
            else
                for (const QString& satir : std::as_const(k)) qWarning("%s bilinen eksik: %s", qPrintable(on), qPrintable(satir));
        };

        // 1. Ctrl+K on the home page, the sample company the only one.
        QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);
        QTest::keyClick(&p, Qt::Key_K, Qt::ControlModifier);
        bak(QStringLiteral("ctrl_k_tek_firma"), p.statusBar(), [&]() -> QString {
            // In sight: on the bar when no notice lies over it, else on the notice strip itself.
            const QString cumle = QStringLiteral("Geçilecek başka firma yok.");
            const QString m = p.statusBar()->currentMessage(), serit = p.bildirim_seridi()->text();
            const bool ortulu = p.bildirim_seridi()->isVisible();
            if (p.yigin->currentWidget() == p.ekran_karsilama && (ortulu ? serit.contains(cumle) : m == cumle)) return {};
            return QStringLiteral("durum çubuğu \"%1\", bildirim şeridi %2").arg(m, ortulu ? QStringLiteral("\"%1\" (üstünde)").arg(serit) : QStringLiteral("kapalı"));
        });

        // The other companies, and what the sample company holds besides its banks.
        const QString bankasiz = QStringLiteral("YENI_MUSTERI"), oniki = QStringLiteral("ONIKI_HESAP"),
                      isletme = QStringLiteral("ISLETME"), excel = QStringLiteral("DENIZ_TEKSTIL");
        test_destek::FirmaKurucu(kok, bankasiz).plan_yaz({{"102.01.001", "ÖRNEK BANKASI TL"}, {"320.99", "BEKLEYEN"}});
        QVERIFY(sn::firma_kur(kok, oniki).kuruldu);
        test_destek::FirmaKurucu(kok, oniki).uzun_adli_hesaplar_yaz(12);
        const auto defterli = sn::firma_kur(kok, isletme);
        QVERIFY(defterli.kuruldu);
        QVERIFY(cekirdek::defter::yaz(defterli.dizin, cekirdek::defter::ISLETME));
        QVERIFY(sn::firma_kur(kok, excel).kuruldu);
        // Invoices of last month, the ledger's first period: three from Velon, a cancelled one
        // and one in euros its list gives no rate for.
        const QDate ay = QDate::currentDate().addMonths(-1);
        const auto gunu = [&ay](int g) { return QDate(ay.year(), ay.month(), g); };
        QList<Json> faturalar;
        for (int g = 3; g <= 5; ++g)
            faturalar << test_destek::velon_faturasi(QStringLiteral("ABC20260000000%1").arg(g, 2, 10, QLatin1Char('0')),
                                                     gunu(g).toString(Qt::ISODate));
        Json iptal = test_destek::velon_faturasi(QStringLiteral("ABC2026000000006"), gunu(6).toString(Qt::ISODate),
                                                 QStringLiteral("İPTAL EDİLEN TİCARET A.Ş."));
        iptal["iptal"] = true;
        Json avro = test_destek::velon_faturasi(QStringLiteral("ABC2026000000007"), gunu(7).toString(Qt::ISODate),
                                                QStringLiteral("EUROPA HANDELS GMBH"));
        avro["alanlar"] = Json{{"Para Birimi", "EUR"}};
        test_destek::velon_faturalari_yaz(demo, faturalar << iptal << avro);
        // Another company's purchases of that month from an integrator's Excel list, imported
        // in an invoice tab since closed.
        {
            altyapi::XlsxYazici x;
            const int s = x.sayfa_ekle(QStringLiteral("Faturalar"));
            const QStringList baslik{"Fatura No", "Fatura Tarihi", "Ünvan", "VKN", "KDV %20", "Ödenecek Tutar"};
            for (int c = 0; c < baslik.size(); ++c) x.yaz(s, 1, c + 1, altyapi::HucreDegeri::metin(baslik[c]));
            for (int r = 0; r < 3; ++r) {
                const QStringList satir{QStringLiteral("E-%1").arg(r + 1), gunu(10 + r).toString(QStringLiteral("dd.MM.yyyy")),
                                        QStringLiteral("GAMA LTD"), QStringLiteral("5556667778"), QStringLiteral("20,00"),
                                        QStringLiteral("120,00")};
                for (int c = 0; c < satir.size(); ++c) x.yaz(s, r + 2, c + 1, altyapi::HucreDegeri::metin(satir[c]));
            }
            const QString yol = QDir::temp().filePath(QStringLiteral("ekranda_liste_%1.xlsx").arg(QCoreApplication::applicationPid()));
            QVERIFY(x.kaydet(yol));
            fa::Onizleme onizleme = fa::liste_onizle(excel, yol, {}, false);
            QFile::remove(yol);
            onizleme.yon = QStringLiteral("alis");
            sekme_fatura::SekmeFatura kapanan;
            kapanan.dosya_sor = [](const QString&, const QString&) { return QString(); };
            kapanan.goster(cekirdek::firma::firma_bilgisi(excel));
            QCOMPARE(kapanan.listeyi_al(onizleme).eklenen, 3);
        }
        // Three free-voucher documents of the sample company; an expense and a draft read beside
        // the pool of the business-ledger company.
        test_destek::FirmaKurucu(kok, demo).json_yaz(
            QStringLiteral("Fis_Raporu/serbest_fis_kayitlari.json"),
            Json{{"kayitlar", Json::array({test_destek::serbest_fis(1, 1150.0, test_destek::J(R"([{"oran": 20, "kdv": 191.67}])")),
                                           test_destek::serbest_fis(2, 1150.0, test_destek::J(R"([{"oran": 20, "kdv": 191.67}])")),
                                           test_destek::serbest_fis(3, 575.0, test_destek::J(R"([{"oran": 1, "kdv": 3.23}])"))})},
                 {"_sema", 1}});
        QVERIFY(ig::kayit_ekle(isletme, Json{{"tarih", gunu(5).toString(Qt::ISODate).toStdString()}, {"belge_no", "A-1"}, {"brut", 120.0}}) > 0);
        test_destek::FirmaKurucu(kok, isletme)
            .json_yaz(QStringLiteral("Fis_Raporu/") + ig::BEKLEYEN_OKUMALAR,
                      Json{{"kayitlar", Json::array({Json{{"kaynak", "belge"},
                                                         {"belge", "Isletme_Gider/b.png"},
                                                         {"kaynak_dosya", "b.png"},
                                                         {"tarih", gunu(6).toString(Qt::ISODate).toStdString()},
                                                         {"belge_no", "B-2"},
                                                         {"brut", 60.0},
                                                         {"durum", "taslak"}}})},
                           {"_sema", 1}});

        // 2. The sample company run: its result with the rule panel open, the summary in sight.
        EkranFirma* e = p.ekran_firma;
        SekmeBankalar* sb = e->sekme_bankalar;
        ekran_sonuc::EkranSonuc* ps = sb->sonuc;
        p.firmayi_ac(demo);
        p._raile_git(QStringLiteral("banka"));
        QVERIFY(p.aktarimi_baslat(demo));
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 240000);
        ekranda_otur();
        QVERIFY(sb->odakta() && ps->sonuc);
        ps->sekmeler->setCurrentWidget(ps->sayfa_ekstre);
        ps->dugme_ayrinti->setChecked(false);
        ps->_kural_panelini_ac();
        bak(QStringLiteral("sonuc_kural_paneli"), ps, [&]() -> QString {
            if (!ps->ekstre_kural_paneli->isVisible() || !ps->tablo_ekstre->isVisible()) return QStringLiteral("kural paneli ya da ekstre tablosu görünmüyor");
            if (!ps->kart_ozet->isVisible()) return QStringLiteral("özet görünmüyor");
            // The decision is saved from the panel's foot, and the run started below it.
            for (const QPushButton* d : {ps->dugme_kaydet, ps->dugme_uret})
                if (!butun_gorunur(d)) {
                    const QRect g = d->visibleRegion().boundingRect();
                    return QStringLiteral("\"%1\" görünmüyor (%2 px yüksekliğinin %3 px'i, %4,%5 pencerede)")
                        .arg(d->text()).arg(d->height()).arg(d->isVisible() ? g.height() : 0).arg(d->mapTo(&p, QPoint(0, 0)).x()).arg(d->mapTo(&p, QPoint(0, 0)).y());
                }
            // The debit, the credit and the balance ("Dengede" or "DENGESİZ"), its first three parts.
            const QString gorunen = ps->kart_ozet->text().simplified();
            const QStringList parcalar = ps->kart_ozet->tamMetin().split(QStringLiteral("   ·   "));
            if (parcalar.size() < 3 || !parcalar[0].startsWith(QStringLiteral("Borç: ")) || !parcalar[1].startsWith(QStringLiteral("Alacak: ")))
                return QStringLiteral("özet \"%1\": borç, alacak, denge sırası yok").arg(ps->kart_ozet->tamMetin());
            for (const QString& parca : parcalar.mid(0, 3))
                if (!gorunen.contains(parca.simplified())) return QStringLiteral("özet \"%1\", %2 yok").arg(gorunen, parca.simplified());
            return {};
        });
        // Forty vouchers: their card, with the cards open, on the summary tab.
        const auto asil = ps->sonuc;
        auto cok = std::make_shared<std::remove_cvref_t<decltype(*asil)>>(*asil);
        cok->fis_nolar.clear();
        for (int i = 1; i <= 40; ++i) cok->fis_nolar << QStringLiteral("B%1").arg(1000 + i);
        ps->goster(cok);
        ps->sekmeler->setCurrentWidget(ps->sayfa_ozet);
        ps->dugme_ayrinti->setChecked(true);
        // Where the panel is too low for the cards they fold into the summary line, which keeps
        // the numbers in its tooltip; where they show, the voucher card is read on its own.
        destek::yerlesim::otursun(&p);
        QFrame* fis_karti = ps->_kart_ogeleri.value(1);
        QVERIFY(fis_karti);
        if (!fis_karti->isVisible()) {
            qInfo("%s: kartlar özet satırına katlı (sonuç paneli %d px)", qPrintable(on), ps->height());
            bak(QStringLiteral("fis_karti_katli"), ps->kart_ozet, [&]() -> QString {
                return ps->kart_ozet->isVisible() ? QString() : QStringLiteral("ne kartlar ne özet görünüyor");
            });
        } else {
            bak(QStringLiteral("fis_karti"), fis_karti, [&]() -> QString {
                const QLabel* nolar = fis_karti->findChild<QLabel*>(QStringLiteral("kartFisNolari"));
                if (!nolar || !nolar->isVisible()) return QStringLiteral("fiş kartının numaraları görünmüyor");
                const QString m = nolar->text();
                const int gosterilen = int(m.count(QStringLiteral(", ")));
                if (m.contains(u'…') || !m.startsWith(QStringLiteral("B1001, ")) || !m.endsWith(QStringLiteral("+%1 fiş daha").arg(40 - gosterilen)))
                    return QStringLiteral("fiş kartı \"%1\"").arg(m);
                if (nolar->height() < nolar->heightForWidth(nolar->width())) return QStringLiteral("fiş kartının numaraları kesik");
                return {};
            });
        }
        ps->goster(asil);
        ps->dugme_ayrinti->setChecked(false);
        ps->_kural_panelini_kapat();
        ps->sekmeler->setCurrentWidget(ps->sayfa_ekstre);

        // 3. A company without banks after it.
        p.firmayi_ac(bankasiz);
        p._raile_git(QStringLiteral("banka"));
        bak(QStringLiteral("bankasiz"), e, [&]() -> QString {
            QStringList yok;
            if (!e->adim_seridi->isVisible()) yok << QStringLiteral("kurulum adımları");
            if (!blokta_gorunur(sb, sb->kurulum_satiri)) yok << QStringLiteral("kurulum satırı");
            if (!blokta_gorunur(sb, sb->dugme_banka_ekle)) yok << QStringLiteral("'Banka Ekle'");
            if (sb->bant_katli() || !sb->grup_velon->isVisible() || !sb->grup_elle->isVisible()) yok << QStringLiteral("açık gruplar");
            return yok.isEmpty() ? QString() : QStringLiteral("görünmeyen: ") + yok.join(QStringLiteral(", "));
        });

        // 4. Twelve accounts under long names.
        p.firmayi_ac(oniki);
        p._raile_git(QStringLiteral("banka"));
        bak(QStringLiteral("on_iki_hesap"), sb, [&]() -> QString {
            QTableWidget* t = sb->tablo;
            if (!t->isVisible() || sb->odakta() || t->rowCount() != 12) return QStringLiteral("liste %1 satır").arg(t->rowCount());
            if (const QString k = hucre_kusuru(sb); !k.isEmpty()) return k;
            if (t->horizontalScrollBar()->value() != 0) return QStringLiteral("liste yana kaymış");
            QList<int> subeler;
            QStringList sira;
            for (int r = 0; r < t->rowCount(); ++r) {
                const QTableWidgetItem* o = t->item(r, SekmeBankalar::BANKA_ADI);
                const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("ŞUBESİ (\\d+)")).match(o->text() + u' ' + o->toolTip());
                if (m.hasMatch()) subeler << m.captured(1).toInt(), sira << m.captured(1);
                bool menu = false;
                if (QWidget* w = t->cellWidget(r, SekmeBankalar::BANKA_ISLEM))
                    for (const QPushButton* d : w->findChildren<QPushButton*>()) menu = menu || (d->isVisible() && d->text() == QStringLiteral("İşlemler ▾"));
                if (!menu) return QStringLiteral("%1. satırda 'İşlemler ▾' görünmüyor").arg(r + 1);
            }
            if (subeler.size() != 11 || !std::is_sorted(subeler.cbegin(), subeler.cend()))
                return QStringLiteral("adlar sırası: ŞUBESİ %1").arg(sira.join(QStringLiteral(", ")));
            return {};
        });

        // 5. The outputs pane of the sample company in a window of 1024 × 640: folded, then its
        // drawer open, then closed by Escape.
        p.firmayi_ac(demo);
        p._raile_git(QStringLiteral("banka"));
        ekranda_otur();
        CiktilarPaneli* c = p.ciktilar;
        const QSize boy = p.size();
        p.setMinimumSize(0, 0);
        p.resize(1024, 640);
        QTRY_COMPARE(p.size(), QSize(1024, 640));
        bak(QStringLiteral("ciktilar_katli_1024x640"), c, [&]() -> QString {
            if (!c->katli() || !c->dugme_katli->isVisible()) return QStringLiteral("panel katlanmadı (%1 px)").arg(c->width());
            if (!c->dugme_katli->text().startsWith(QStringLiteral("Çıktılar ("))) return QStringLiteral("düğme \"%1\"").arg(c->dugme_katli->text());
            return {};
        });
        if (c->katli()) {
            QTest::mouseClick(c->dugme_katli, Qt::LeftButton);
            bak(QStringLiteral("ciktilar_cekmece_1024x640"), c->cekmece, [&]() -> QString {
                if (!c->cekmece_acik() || c->kartlar.isEmpty() || !c->kartlar.first().cerceve->isVisible())
                    return QStringLiteral("çekmecede kartlar görünmüyor");
                return {};
            });
            QWidget* odak = QApplication::focusWidget();
            QTest::keyClick(odak ? odak : c->cekmece, Qt::Key_Escape);
            if (!QTest::qWaitFor([&] { return !c->cekmece_acik(); }, 5000)) kusurlar << QStringLiteral("çekmece: Escape kapatmadı");
        }
        p._en_azi_kur();
        p.resize(boy);
        QTRY_COMPARE(p.size(), boy);
        ekranda_otur();

        // 6. The free-voucher tab with drafts read while another program holds the pool.
        HavuzTutucu tutucu(QDir(cekirdek::firma::firma_dizini(demo)).filePath(QStringLiteral("Fis_Raporu/serbest_fis_kayitlari.json")));
        QVERIFY(tutucu.tutuyor());
        Json taslaklar = Json::array();
        for (int i = 0; i < 3; ++i)
            taslaklar.push_back(Json{{"tur", "okc_fisi"}, {"tarih", gunu(i + 1).toString(Qt::ISODate).toStdString()},
                                     {"belge_no", "T-" + std::to_string(i)}, {"satici", "Şok Market"}, {"brut", 120.0},
                                     {"kdv", Json::array({Json{{"oran", 20}, {"kdv", 20.0}}})}});
        test_destek::FirmaKurucu(kok, demo).json_yaz(QStringLiteral("Fis_Raporu/") + sa::BEKLEYEN_OKUMALAR, Json{{"kayitlar", taslaklar}});
        p._raile_git(QStringLiteral("serbest"));
        QTest::keyClick(&p, Qt::Key_F5);
        sekme_serbest::SekmeSerbest* t = e->sekme_serbest;
        bak(QStringLiteral("serbest_taslak_havuz_tutulu"), t, [&]() -> QString {
            const QString h = t->hazir_etiketi->text();
            if (!t->hazir_etiketi->isVisible() || !h.contains(QStringLiteral("3 okunan belge taslak olarak bekliyor — ") + sa::HAVUZ_TUTULUYOR_BEKLEMESI))
                return QStringLiteral("cümle \"%1\"").arg(h);
            const bicim::EtiketDar* l = t->toplam_etiketi;
            const QRect toplam(l->mapTo(t, QPoint(0, 0)), l->size()), cumle(t->hazir_etiketi->mapTo(t, QPoint(0, 0)), t->hazir_etiketi->size());
            if (toplam.intersects(cumle)) return QStringLiteral("toplamlar cümlenin üstünde (%1 ile %2 örtüşüyor)").arg(toplam.x()).arg(cumle.x());
            const int tek_satir = l->fontMetrics().horizontalAdvance(l->tamMetin());
            if (!l->isVisible() || l->tamMetin().isEmpty() || l->text() != l->tamMetin() || l->contentsRect().width() < tek_satir)
                return QStringLiteral("toplamlar \"%1\" %2 px, tek satırı %3 px").arg(l->text()).arg(l->contentsRect().width()).arg(tek_satir);
            return {};
        });
        // Its production meanwhile: the failure box, closed by Escape.
        auto kutu = kutuyu_yanitla::yanitla(
            [&](QWidget* w, KutuKaydi& k) {
                if (!QTest::qWaitForWindowExposed(w)) kusurlar << QStringLiteral("'İşlem tamamlanamadı' ekranda açılmadı");
                destek::yerlesim::otursun(w);
                w->repaint();  // drawn on the display as it now stands, for the picture
                ekranda_resim(*w, on + QStringLiteral("islem_tamamlanamadi"));
                kusurlar << alandaki_kusurlar(w, w, QStringLiteral("islem_tamamlanamadi"));
                QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
                k.kapandi = !w->isVisible();
            },
            kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("İşlem tamamlanamadı")));
        QVERIFY(p.serbest_baslat(demo));
        QTRY_VERIFY_WITH_TIMEOUT(kutu->goruldu, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 60000);
        if (!kutu->kapandi) kusurlar << QStringLiteral("'İşlem tamamlanamadı': Escape kapatmadı");
        if (!kutu->ayrinti.contains(QStringLiteral("başka bir programda açık")))
            kusurlar << QStringLiteral("'İşlem tamamlanamadı': \"%1\"").arg(kutu->ayrinti);
        tutucu.birak();

        // 7. The expense tab of the business-ledger company, its pool free.
        p.firmayi_ac(isletme);
        p._raile_git(QStringLiteral("gider"));
        sekme_isletme::SekmeGiderler* g = e->sekme_gider;
        bak(QStringLiteral("gider_havuz_serbest"), g, [&]() -> QString {
            const QString n = g->not_etiketi->text();
            if (!g->isVisible() || g->model->rowCount() != 2 || n.contains(QStringLiteral("bekliyor")) || n.contains(QStringLiteral("yazılabilir olunca")))
                return QStringLiteral("%1 kayıt, not \"%2\"").arg(g->model->rowCount()).arg(n);
            return {};
        });

        // 8. The sample company's purchase ledger: the totals of what the voucher takes.
        p.firmayi_ac(demo);
        p._raile_git(QStringLiteral("fatura"));
        sekme_fatura::SekmeFatura* f = e->sekme_fatura;
        sekme_fatura::Defter* df = f->_merkez_defter.value(QStringLiteral("alis"));
        f->sekmeler->setCurrentWidget(df->sayfa);
        bak(QStringLiteral("fatura_toplamlar"), f, [&]() -> QString {
            const bicim::EtiketDar* l = df->toplam_etiketi;
            const QString beklenen = QStringLiteral("3 fatura · Matrah 300,00 · KDV 60,00 · Toplam 360,00 · fişe girmez: 1 iptal 120,00 · "
                                                    "1 EUR faturası 120,00 EUR (kuru yok)");
            if (!l->isVisible() || l->tamMetin() != beklenen || l->text() != beklenen || l->height() < l->heightForWidth(l->width()))
                return QStringLiteral("toplamlar \"%1\" (%2 px, %3 gerekir)").arg(l->text()).arg(l->height()).arg(l->heightForWidth(l->width()));
            return {};
        });

        // 9. The company of the Excel list: its invoice tab opened afresh.
        p.firmayi_ac(excel);
        p._raile_git(QStringLiteral("fatura"));
        bak(QStringLiteral("fatura_excel_yeniden_acilis"), f, [&]() -> QString {
            const QString sekme = f->sekmeler->tabText(0), alt = f->demo_alt->text();
            if (sekme == QStringLiteral("Alış Faturaları (3)") && df->seg_excel->isChecked() && alt.startsWith(QStringLiteral("Alış: 3 fatura")))
                return {};
            return QStringLiteral("sekme \"%1\", Excel'den seçili %2, not \"%3\"").arg(sekme).arg(df->seg_excel->isChecked()).arg(alt);
        });
        QVERIFY2(kusurlar.isEmpty(), qPrintable(kusurlar.join(u'\n')));
    }
};

QTEST_MAIN(TstAnaPencereEkranda)
#include "tst_ana_pencere_ekranda.moc"
