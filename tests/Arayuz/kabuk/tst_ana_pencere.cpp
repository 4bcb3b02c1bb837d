// The main window on real offscreen widgets: what a fresh start shows, how it fits the screen,
// the lock warning, the backup notices, the sample company, a bank run from the company page,
// the stand-in actions and the dialog seam, and what closing stores.
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/kabuk/parca_rail.h"
#include "Arayuz/kabuk/sohbet_paneli.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Arayuz/ortak/test_kancalari.h"
#include "Arayuz/firma/ekran_ay_kapanisi.h"
#include "Arayuz/beyanname/ekran_beyanname.h"
#include "Arayuz/entegrasyon/ekran_entegrasyon.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/firma/ekran_karsilama.h"
#include "Arayuz/cari/ekran_musteri_cari.h"
#include "Arayuz/firma/ekran_toplu.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gorevler.h"
#include "Cekirdek/hizmet/kilit.h"
#include "Cekirdek/hizmet/surum.h"
#include "Cekirdek/hizmet/yedek.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QtTest/QtTest>

#include <algorithm>
#include <atomic>
#include <memory>

using namespace arayuz;
namespace pb = arayuz::parca_bildirim;

namespace {

struct Ortam : PencereKoku {
    ~Ortam() {
        cekirdek::yedek::okuma_denetcisi_koy({});
        diyaloglar::kancalar() = {};
    }
};

// Waits for the window's backup to end.

QString seviye(AnaPencere& p) { return p.bildirim_seridi()->property("seviye").toString(); }

// A digest of every file below `dizin` (names and contents).
QByteArray agac_ozeti(const QString& dizin) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    QStringList yollar;
    QDirIterator it(dizin, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) yollar << it.next();
    yollar.sort();
    for (const QString& y : yollar) {
        h.addData(y.toUtf8());
        QFile f(y);
        if (f.open(QIODevice::ReadOnly)) h.addData(f.readAll());
    }
    return h.result();
}

} // namespace

class TstAnaPencere : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A fresh profile: the home page in front, outputs and chat hidden, the eight pages in
    // order, 1420 × 800 fitted inside the available area, the status line and the rail footer.
    void ilk_acilis() {
        Ortam o;
        QDir(o.kok.firmalar_dizini()).removeRecursively();  // nothing to back up
        AnaPencere p;
        // The title is the display name alone: the platform adds the application's display name
        // to a title that does not end with it ("Kalemto 1.140.0 — Kalemto"), so this one is
        // shown as it is; the version stands in the rail's footer and the status line.
        QCOMPARE(p.windowTitle(), QStringLiteral("Kalemto"));
        QCOMPARE(p.windowTitle(), QString::fromUtf8(cekirdek::surum::UYGULAMA));
        QVERIFY(p.windowTitle().endsWith(QString::fromUtf8(cekirdek::surum::UYGULAMA)));
        const QList<QWidget*> sayfalar{p.ekran_karsilama, p.ekran_firmalar, p.ekran_firma, p.ekran_toplu,
                                       p.ekran_ay, p.ekran_beyanname, p.ekran_cari, p.ekran_entegrasyon};
        QCOMPARE(p.yigin->count(), 8);
        for (int i = 0; i < 8; ++i) QCOMPARE(p.yigin->widget(i), sayfalar[i]);
        QCOMPARE(p.bolme->count(), 3);
        QCOMPARE(p.bolme->widget(0), p.yigin);
        QCOMPARE(p.bolme->widget(1), p.ciktilar);
        QCOMPARE(p.bolme->widget(2), p.sohbet_paneli);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);
        QVERIFY(!p.ciktilar->isVisible());
        QVERIFY(!p.sohbet_paneli->isVisible());
        QVERIFY(p.ciktilar->is_seridi && !p.ciktilar->is_seridi->isVisible());
        const QRect alan = p.screen()->availableGeometry();
        QVERIFY2(alan.contains(p.frameGeometry()) || p.minimumSizeHint().width() > alan.width(),
                 qPrintable(QStringLiteral("%1 in %2").arg(QString::number(p.frameGeometry().width()),
                                                          QString::number(alan.width()))));
        QCOMPARE(p.size().boundedTo(QSize(1420, 800)), p.size());
        if (alan.width() >= 1420 && alan.height() >= 800) QCOMPARE(p.size(), QSize(1420, 800));
        QCOMPARE(p.statusBar()->currentMessage(), QStringLiteral("Hazır"));
        QCOMPARE(p.durum_bilgi->objectName(), QStringLiteral("altbaslik"));
        QVERIFY(yedek_bitsin(p));
        const QString v = QStringLiteral("v%1").arg(QString::fromLatin1(cekirdek::surum::SURUM));
        QCOMPARE(p.durum_bilgi->text(), QStringLiteral("Veri: %1   ·   Son yedek: henüz yok   ·   %2")
                                            .arg(cekirdek::ayarlar::veri_koku(), v));
        QCOMPARE(p.rail->kunye()->text(), v);
        // No companies folder: the backup was skipped silently.
        QVERIFY(!QFileInfo::exists(o.kok.firmalar_dizini()));
        QVERIFY(p.bildirim_seridi()->text().isEmpty());
        // The home page's empty state.
        QVERIFY(p.ekran_karsilama->bos_etiket->isVisible());
        QVERIFY(p.ekran_karsilama->bos_etiket->text().startsWith(QStringLiteral("Henüz firma eklenmedi.\n\n")));
        // The lock is this process's own.
        QVERIFY(cekirdek::kilit::bizim_mi(cekirdek::kilit::oku(cekirdek::ayarlar::veri_koku())));
        QCOMPARE(p._kilit_zamanlayici->interval(), 300000);
        QVERIFY(p._kilit_zamanlayici->isActive());
    }

    // A 1024 × 680 screen area (1024 × 768 less a task bar; the frame of a window on Windows
    // takes about 40 px of it): the window keeps that size on every page, also on the company
    // page, whose rail needs more height than there is: its groups scroll instead.
    void kucuk_ekranda_sigar() {
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        qApp->setStyleSheet(bicim::STIL);
        const auto geri = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        AnaPencere p;
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(yedek_bitsin(p));
        // Set after the first show, which fits the window to the (smaller) offscreen screen.
        const QSize boyut(1024, 680 - 40);
        // A top-level window's size comes back from the platform as an event of its own: it
        // holds once the widget and its platform window both have it.
        const auto boyutta = [&] { return p.size() == boyut && p.windowHandle()->size() == boyut; };
        // A page is laid out once the stack has given it the room of its layout.
        const auto yerinde = [&] {
            QWidget* s = p.yigin->currentWidget();
            return s->isVisible() && s->size() == p.yigin->contentsRect().size();
        };
        p.resize(boyut);
        QTRY_VERIFY(boyutta());
        p.firmayi_ac(QStringLiteral("DEMO"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        QTRY_VERIFY(yerinde());
        QTRY_VERIFY(boyutta());
        QVERIFY2(p.minimumSizeHint().height() <= boyut.height() && p.minimumSizeHint().width() <= boyut.width(),
                 qPrintable(QStringLiteral("%1 × %2").arg(p.minimumSizeHint().width()).arg(p.minimumSizeHint().height())));
        // The rail fits the window; its groups scroll when the company's module items need more
        // height than there is (the sample company does not show every module), and the settings
        // item stays at its foot.
        QVERIFY(p.rail->height() <= p.centralWidget()->height());
        QScrollBar* cubuk = p.rail->kaydirma()->verticalScrollBar();
        const bool tasar = p.rail->kaydirma()->widget()->sizeHint().height() > p.rail->kaydirma()->viewport()->height();
        QTRY_COMPARE(cubuk->maximum() > 0, tasar);
        QCOMPARE(cubuk->isVisible(), tasar);
        QPushButton* ayarlar = p.rail->dugme(QStringLiteral("ayarlar"));
        QVERIFY(ayarlar->isVisible());
        QVERIFY(ayarlar->mapTo(p.rail, QPoint(0, ayarlar->height())).y() <= p.rail->height());
        ekran_goruntusu(&p, QStringLiteral("ana_pencere_1024x680_firma"));
        // Scrolled to its end, the last office item is in view.
        cubuk->setValue(cubuk->maximum());
        QPushButton* son = p.rail->dugme(QStringLiteral("entegrasyon"));
        const QRect gorunen = p.rail->kaydirma()->viewport()->rect();
        QVERIFY(gorunen.contains(QRect(son->mapTo(p.rail->kaydirma()->viewport(), QPoint(0, 0)), son->size())));
        ekran_goruntusu(&p, QStringLiteral("ana_pencere_1024x680_firma_rail_sonu"));
        // Every other page keeps the size too, shown as the window shows it (the outputs pane
        // beside the company's pages only).
        for (int i = 0; i < p.yigin->count(); ++i) {
            p.yigin->setCurrentIndex(i);
            p._bolmeyi_ayarla();
            const char* sayfa = p.yigin->currentWidget()->metaObject()->className();
            QTRY_VERIFY2(yerinde(), sayfa);
            QTRY_VERIFY2(boyutta(), qPrintable(QStringLiteral("%1: %2 × %3").arg(QString::fromLatin1(sayfa)).arg(p.width()).arg(p.height())));
        }
    }

    // The company page is no part of the first frame: built after it (third in the stack, the
    // home page still in front), or at once when first used, its requests wired either way.
    void firma_sayfasi_ilk_kareden_sonra() {
        Ortam o;
        {
            AnaPencere p;
            QVERIFY(!p.ekran_firma.varsa());
            QCOMPARE(p.yigin->count(), 7);
            p.show();
            QTRY_VERIFY(p.ekran_firma.varsa());
            QCOMPARE(p.yigin->count(), 8);
            QCOMPARE(p.yigin->widget(2), p.ekran_firma.varsa());
            QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);
        }
        AnaPencere p;
        QVERIFY(!p.ekran_firma.varsa());
        QVERIFY(p.yigin->currentWidget() != p.ekran_firma);  // a comparison builds nothing
        QVERIFY(!p.ekran_firma.varsa());
        EkranFirma* e = p.ekran_firma;
        QVERIFY(e);
        QCOMPARE(p.yigin->widget(2), e);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);
        Q_EMIT e->geri_istendi();
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firmalar);
    }

    // A saved geometry far larger than the screen comes back inside its available area.
    void kayitli_buyuk_geometri() {
        Ortam o;
        {
            AnaPencere p;
            p.setMinimumSize(0, 0);
            p.show();
            p.setGeometry(-900, -700, 6000, 5000);
            p.close();
        }
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kalemto"), QStringLiteral("Masaustu"));
        QVERIFY(s.contains(QStringLiteral("pencere/geometri")));
        QVERIFY(s.contains(QStringLiteral("pencere/bolme_ana")));
        AnaPencere p;
        const QRect alan = p.screen()->availableGeometry();
        QVERIFY(p.width() <= alan.width());
        QVERIFY(p.height() <= alan.height());
        QVERIFY(p.frameGeometry().left() >= alan.left());
        QVERIFY(p.frameGeometry().top() >= alan.top());
    }

    // Another computer's live lock: the window opens, the warning follows its first frame and
    // stays at UYARI past the backup.
    void yabanci_kilit() {
        Ortam o;
        QDir().mkpath(cekirdek::ayarlar::veri_koku());
        {
            QFile f(cekirdek::kilit::yol(cekirdek::ayarlar::veri_koku()));
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QString damga =
                QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral("+00:00");
            f.write(QStringLiteral("{\"_sema\": 1, \"makine\": \"MUHASEBE-PC2\", \"pid\": 4242, \"damga\": \"%1\"}")
                        .arg(damga)
                        .toUtf8());
        }
        AnaPencere p;
        p.show();
        QVERIFY(QTest::qWaitFor([&] { return p._veri_guvenligi_yapildi; }, 60000));
        QVERIFY(p.bildirim_seridi()->text().contains(QStringLiteral("MUHASEBE-PC2")));
        QCOMPARE(seviye(p), QStringLiteral("uyari"));
        QVERIFY(yedek_bitsin(p));
        QVERIFY(p.bildirim_seridi()->text().contains(QStringLiteral("MUHASEBE-PC2")));
    }

    // The data safety is no part of the first frame: a shown window takes the lock, syncs and
    // starts its backup only after its first paint; one closed before that takes no lock and
    // leaves no backup behind; one never shown takes them at the event loop's first turn.
    void veri_guvenligi_ilk_kareden_sonra() {
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        const QString kilit = cekirdek::kilit::yol(cekirdek::ayarlar::veri_koku());
        {
            AnaPencere p;
            p.show();
            QVERIFY(!QFileInfo::exists(kilit));
            QVERIFY(p._yedek_yurutucu && !p._yedek_yurutucu->calisiyor());
            QVERIFY(!p._kilit_zamanlayici);
            QVERIFY(QTest::qWaitFor([&] { return p._ilk_kare_boyandi; }, 60000));
            QVERIFY(yedek_bitsin(p));
            QVERIFY(p._veri_guvenligi_yapildi);
            QVERIFY(cekirdek::kilit::bizim_mi(cekirdek::kilit::oku(cekirdek::ayarlar::veri_koku())));
            QVERIFY(p._kilit_zamanlayici->isActive());
            p.close();
        }
        QVERIFY(!QFileInfo::exists(kilit));
        {
            // Painted (here into a picture, at once), then closed before the queued data safety ran.
            AnaPencere p;
            p.show();
            (void)p.grab();
            QVERIFY(p._ilk_kare_boyandi);
            p.close();
            QVERIFY(!p._yedek_yurutucu);
            QCoreApplication::sendPostedEvents(&p);
            QVERIFY(!p._veri_guvenligi_yapildi);
            QVERIFY(!QFileInfo::exists(kilit));
        }
        AnaPencere p;
        QVERIFY(yedek_bitsin(p));
        QVERIFY(p._veri_guvenligi_yapildi);
        QVERIFY(!p._ilk_kare_boyandi);
        QVERIFY(QFileInfo::exists(kilit));
    }

    // The end of the backup: silent when today's exists, the counts and the skipped files.
    void yedek_bildirimi_data() {
        QTest::addColumn<QString>("durum");
        QTest::newRow("bugünkü var") << "var";
        QTest::newRow("iki kilitli dosya") << "kilitli";
        QTest::newRow("alındı") << "alindi";
    }
    void yedek_bildirimi() {
        QFETCH(QString, durum);
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        if (durum == QStringLiteral("var")) QVERIFY(!cekirdek::yedek::gunluk_yedek(o.kok.firmalar_dizini()).yol.isEmpty());
        if (durum == QStringLiteral("kilitli")) {
            auto sayac = std::make_shared<std::atomic_int>(0);
            cekirdek::yedek::okuma_denetcisi_koy([sayac](const QString& yol) {
                return yol.endsWith(QStringLiteral(".xlsx")) && (*sayac)++ < 2 ? QStringLiteral("Erişim engellendi")
                                                                              : QString();
            });
        }
        AnaPencere p;
        QVERIFY(yedek_bitsin(p));
        const QString metin = p.bildirim_seridi()->text();
        QVERIFY2(p.durum_bilgi->text().contains(QRegularExpression(QStringLiteral(
                     "   ·   Son yedek: \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d ✔   ·   "))),
                 qPrintable(p.durum_bilgi->text()));
        if (durum == QStringLiteral("var")) {
            QVERIFY2(metin.isEmpty(), qPrintable(metin));
            return;
        }
        const QRegularExpression alindi(QStringLiteral("^Günlük yedek alındı: \\d+ dosya, \\d+,\\d MB\\."));
        QVERIFY2(metin.contains(alindi), qPrintable(metin));
        if (durum == QStringLiteral("kilitli")) {
            QVERIFY2(metin.endsWith(QStringLiteral(" 2 dosya atlandı (başka programda açık olabilir); listesi yedeğin "
                                                   "içindeki manifest.txt dosyasında.")),
                     qPrintable(metin));
            QCOMPARE(seviye(p), QStringLiteral("uyari"));
        } else {
            QVERIFY(!metin.contains(QStringLiteral("atlandı")));
            QCOMPARE(seviye(p), QStringLiteral("ok"));
        }
    }

    // The sample company twice: set up once, then the warning with nothing changed; both
    // lists select it each time.
    void demo_iki_kez() {
        Ortam o;
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        QTest::mouseClick(p.ekran_karsilama->dugme_demo, Qt::LeftButton);
        QCOMPARE(p.bildirim_seridi()->text(),
                 QStringLiteral("DEMO firması kuruldu: 24 hareketlik örnek ekstre, uydurma hesap planı ve hazır "
                                "kurallar. Satıra çift tıklayıp 'Aktarımı Çalıştır' diyebilirsiniz."));
        QCOMPARE(seviye(p), QStringLiteral("ok"));
        QCOMPARE(p.ekran_karsilama->secili_firma_adi(), QStringLiteral("DEMO"));
        QCOMPARE(p.ekran_firmalar->secili_firma_adi(), QStringLiteral("DEMO"));
        QVERIFY(!p.ekran_karsilama->bos_etiket->isVisible());

        const QByteArray once = agac_ozeti(o.kok.firmalar_dizini());
        p.ekran_karsilama->liste->clearSelection();
        p.ekran_karsilama->liste->setCurrentRow(-1);
        p._demo_kur();
        QCOMPARE(p.bildirim_seridi()->text(), QStringLiteral("'DEMO' adı zaten kullanımda — mevcut klasöre dokunulmadı."));
        QCOMPARE(seviye(p), QStringLiteral("uyari"));
        QCOMPARE(agac_ozeti(o.kok.firmalar_dizini()), once);
        QCOMPARE(p.ekran_karsilama->secili_firma_adi(), QStringLiteral("DEMO"));
        QCOMPARE(p.ekran_firmalar->secili_firma_adi(), QStringLiteral("DEMO"));
    }

    // Open DEMO from the home list and press run: the progress dialog, the voucher, the task,
    // the notice at UYARI and the result on the company page; a picture of the window.
    void banka_aktarimi() {
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        p.resize(1420, 800);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(yedek_bitsin(p));
        QListWidget* liste = p.ekran_karsilama->liste;
        QCOMPARE(liste->count(), 1);
        const QRect satir = liste->visualItemRect(liste->item(0));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, satir.center());
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, satir.center());
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        QCOMPARE(p.ekran_firma->firma.ad, QStringLiteral("DEMO"));
        QVERIFY(p.ciktilar->isVisible());
        QVERIFY(!p.sohbet_paneli->isVisible());
        QCOMPARE(p.statusBar()->currentMessage(), QStringLiteral("DEMO"));
        QVERIFY(p.ekran_firma->sekme_bankalar->tablo->rowCount() >= 1);
        QTest::mouseClick(p.ekran_firma->sekme_bankalar->dugme_calistir, Qt::LeftButton);
        QVERIFY(p.is_suruyor());
        QVERIFY(p.ilerleme_penceresi && p.ilerleme_penceresi->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 180000);
        QTRY_VERIFY_WITH_TIMEOUT(!p.ilerleme_penceresi, 5000);
        const auto gorevler = cekirdek::gorevler::yukle();
        QCOMPARE(gorevler.size(), 1);
        QCOMPARE(gorevler.first().durum, QStringLiteral("tamam"));
        QVERIFY2(p.bildirim_seridi()->text().startsWith(
                     QStringLiteral("Fiş dosyası oluşturuldu.  ⚠ Fişleri Velon'da kontrol edin")),
                 qPrintable(p.bildirim_seridi()->text()));
        QCOMPARE(seviye(p), QStringLiteral("uyari"));
        const QString son = cekirdek::firma::firma_bilgisi(QStringLiteral("DEMO")).son_xlsx;
        QVERIFY(QFileInfo::exists(son));
        QCOMPARE((p.ekran_firma->sekme_bankalar->sonuc->sonuc ? p.ekran_firma->sekme_bankalar->sonuc->sonuc->durum_metni() : QString()), gorevler.first().ayrinti);
        QVERIFY(!gorevler.first().ayrinti.isEmpty());
        QCOMPARE(p.ciktilar->kartlar.size(), 1);
        // The picture in the program's own style, at the default size.
        qApp->setStyleSheet(bicim::STIL);
        p.resize(1420, 800);
        QTest::qWait(100);
        ekran_goruntusu(&p, QStringLiteral("ana_pencere_banka_aktarimi"));
        qApp->setStyleSheet(QString());
        // Back to company management: the open company stays selected.
        QTest::mouseClick(p.ekran_firma->dugme_geri, Qt::LeftButton);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firmalar);
        QCOMPARE(p.ekran_firmalar->secili_firma_adi(), QStringLiteral("DEMO"));
    }

    // A request of a part still to come posts the notice with its label and starts nothing;
    // the new-company dialog goes through the seam and its company is selected on both lists.
    void yer_tutucu_ve_diyalog() {
        Ortam o;
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        // The balance check's Velon request of an account without a statement ends in the
        // result panel's band and starts no robot job.
        Q_EMIT p.ekran_firma->bakiye_velon_istendi(QStringLiteral("DEMO"), QStringLiteral("102"));
        QVERIFY(!p.ekran_firma->sekme_bankalar->sonuc->bakiye_bant->text().isEmpty());
        QVERIFY(!p.ekran_firma->sekme_bankalar->sonuc->bakiye_elle_satiri->isHidden());
        QVERIFY(!p.ciktilar->is_seridi->calisiyor());
        QVERIFY(!p.is_suruyor());
        QVERIFY(cekirdek::gorevler::yukle().isEmpty());

        // Without a hook the real dialog opens; cancelled, nothing is selected.
        {
            auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
            QTest::mouseClick(p.ekran_karsilama->dugme_yeni, Qt::LeftButton);
            QVERIFY(vazgec->goruldu);
            QCOMPARE(vazgec->baslik, QStringLiteral("Yeni Firma"));
        }
        QVERIFY(p.ekran_karsilama->secili_firma_adi().isEmpty());
        // Scripted: the dialog creates the company.
        diyaloglar::kancalar().yeni_firma = [](QWidget*) {
            cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku(), QStringLiteral("YENI"));
            return diyaloglar::YeniFirmaSonucu{true, QStringLiteral("YENI")};
        };
        QTest::mouseClick(p.ekran_karsilama->dugme_yeni, Qt::LeftButton);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);
        QCOMPARE(p.ekran_firmalar->secili_firma_adi(), QStringLiteral("YENI"));
        QCOMPARE(p.ekran_karsilama->secili_firma_adi(), QStringLiteral("YENI"));
    }

    // Showing again starts no further timers; the offscreen platform starts neither periodic
    // timer; closing stores the geometry and the view's splitter and releases the lock.
    void gosterim_ve_kapanis() {
        Ortam o;
        AnaPencere p;
        p.show();
        QTimer* denetim = p._denetim_zamanlayici;
        QVERIFY(denetim);
        QVERIFY(!denetim->isActive());
        QVERIFY(!p._ebeyan_api_zamanlayici->isActive());
        p.hide();
        p.show();
        QCOMPARE(p._denetim_zamanlayici, denetim);
        const QList<QTimer*> zamanlayicilar = p.findChildren<QTimer*>();
        QCOMPARE(std::count_if(zamanlayicilar.begin(), zamanlayicilar.end(),
                               [](QTimer* t) { return t->interval() == AnaPencere::DENETIM_TIK_MS; }),
                 1);
        QVERIFY(yedek_bitsin(p));
        const QString kilit = cekirdek::kilit::yol(cekirdek::ayarlar::veri_koku());
        QVERIFY(QFileInfo::exists(kilit));
        p.close();
        QVERIFY(!QFileInfo::exists(kilit));
        QVERIFY(!p._kilit_zamanlayici->isActive());
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kalemto"), QStringLiteral("Masaustu"));
        QVERIFY(!s.value(QStringLiteral("pencere/geometri")).toByteArray().isEmpty());
        QVERIFY(!s.value(QStringLiteral("pencere/bolme_ana")).toByteArray().isEmpty());
    }

    // The rail reaches the home page, company management and the office pages; the window's
    // minimum follows the page in front only.
    void gezinme_ve_yigin() {
        Ortam o;
        AnaPencere p;
        p.show();
        const QList<std::pair<QString, QWidget*>> hedefler{{QStringLiteral("beyanname"), p.ekran_beyanname},
                                                          {QStringLiteral("musteri_cari"), p.ekran_cari},
                                                          {QStringLiteral("entegrasyon"), p.ekran_entegrasyon},
                                                          {QStringLiteral("firmalar"), p.ekran_firmalar},
                                                          {QStringLiteral("anasayfa"), p.ekran_karsilama}};
        for (const auto& [anahtar, sayfa] : hedefler) {
            Q_EMIT p.rail->gidilecek(anahtar);
            QCOMPARE(p.yigin->currentWidget(), sayfa);
        }
        // The declaration page keeps its home button hidden (the rail and Esc lead home); the
        // button still takes the user there.
        QVERIFY(!p.ekran_beyanname->dugme_geri->isVisible());
        p.ekran_beyanname->dugme_geri->click();
        QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);

        p.ekran_toplu->setMinimumHeight(3000);
        p.yigin->setCurrentWidget(p.ekran_toplu);
        QVERIFY(p.minimumSizeHint().height() > 3000);
        p.yigin->setCurrentWidget(p.ekran_karsilama);
        QVERIFY(p.minimumSizeHint().height() < 3000);
    }

    // Closing while a job runs asks nothing: the settings are stored and the lock released
    // first, then the job's thread gets about five seconds and is left running, flagged.
    void kapanista_suren_is() {
        Ortam o;
        auto serbest = std::make_shared<QSemaphore>();
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        QVERIFY(p._basla(new BekleyenIsci(serbest, QStringLiteral("DENEME")), QStringLiteral("DENEME"), QStringLiteral("deneme"), {}));
        QThread* t = p.yurutucu->is_parcacigi();
        QElapsedTimer sure;
        sure.start();
        QVERIFY(p.close());
        QVERIFY2(sure.elapsed() >= 4500 && sure.elapsed() < 9500, qPrintable(QString::number(sure.elapsed())));
        QVERIFY(p.suren_is_kaldi());
        QVERIFY(!QFileInfo::exists(cekirdek::kilit::yol(cekirdek::ayarlar::veri_koku())));
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kalemto"), QStringLiteral("Masaustu"));
        QVERIFY(s.contains(QStringLiteral("pencere/geometri")));
        QVERIFY(t->isRunning());
        serbest->release();
        QVERIFY(t->wait(10000));
    }
};

QTEST_MAIN(TstAnaPencere)
#include "tst_ana_pencere.moc"
