// The main window's navigation on real offscreen widgets: the keys and the layered Esc, the
// splitter state per view, the rail by the open company's book type, pending-job rows and
// the quick switch, the advanced view, the company cleanup through the dialog seam, the
// shortcuts window and the first-run tour with its bubble.
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/kabuk/parca_rail.h"
#include "Arayuz/kabuk/sohbet_paneli.h"
#include "Arayuz/kabuk/tanitim_turu.h"
#include "Arayuz/kabuk/uygulama.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/ortak/test_kancalari.h"
#include "Arayuz/firma/ekran_ay_kapanisi.h"
#include "Arayuz/beyanname/ekran_beyanname.h"
#include "Arayuz/entegrasyon/ekran_entegrasyon.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/firma/ekran_karsilama.h"
#include "Arayuz/cari/ekran_musteri_cari.h"
#include "Arayuz/firma/ekran_toplu.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/yedek.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "gunluk_toplayici.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"
#include "yerlesim_denetimi.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz;
namespace tt = arayuz::tanitim_turu;
namespace pb = arayuz::parca_bildirim;

namespace {

struct Ortam : PencereKoku {
    ~Ortam() {
        diyaloglar::kancalar() = {};
        AnaPencere::ekransiz_kancasi = {};
        UygulamaQ::cokme_bildirimi = {};
    }
    void demo(const QString& ad = QStringLiteral("DEMO")) {
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku(), ad).kuruldu);
    }
    // A business-ledger company.
    void isletme(const QString& ad) {
        const auto K = cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku(), ad);
        QVERIFY(K.kuruldu);
        QVERIFY(cekirdek::defter::yaz(K.dizin, cekirdek::defter::ISLETME));
    }
};

QSettings pencere_ayarlari() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kalemto"), QStringLiteral("Masaustu"));
}


QString seviye(AnaPencere& p) { return p.bildirim_seridi()->property("seviye").toString(); }

// A shown window with its daily backup over.
void hazirla(AnaPencere& p) {
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    QVERIFY(yedek_bitsin(p));
    p.bildirim_seridi()->gizle();
}

tt::TanitimTuru* balon(AnaPencere& p) { return p._tur.data(); }

// The notification strip's area on the screen.
QRect serit_alani(AnaPencere& p) {
    QWidget* s = p.bildirim_seridi();
    return {s->mapToGlobal(QPoint(0, 0)), s->size()};
}

// The window with the bubble drawn where it stands, saved as "<ad>.png" when pictures are asked for.
void tur_resmi(AnaPencere& p, QWidget* b, const QString& ad) {
    const QString dizin = qEnvironmentVariable("KALEMTO_GORUNTU_DIZINI");
    if (dizin.isEmpty()) return;
    const QPoint koken = p.mapToGlobal(QPoint(0, 0));
    const QRect tuval = QRect(koken, p.size()).united(b->geometry());
    QPixmap resim(tuval.size());
    resim.fill(Qt::white);
    {
        QPainter boya(&resim);
        boya.drawPixmap(koken - tuval.topLeft(), p.grab());
        boya.drawPixmap(b->pos() - tuval.topLeft(), b->grab());
    }
    QDir().mkpath(dizin);
    resim.save(QDir(dizin).filePath(ad + QStringLiteral(".png")), "PNG");
}

// The visible module items of the rail.
QStringList gorunen_moduller(AnaPencere& p) {
    QStringList l;
    for (const auto& [k, _] : parca_rail::MODULLER)
        if (p.rail->dugme(k) && p.rail->dugme(k)->isVisibleTo(p.rail)) l << k;
    return l;
}

} // namespace

class TstAnaPencereGezinme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Esc one layer back: the company page, company management, the home page, then nothing;
    // the office pages and the month-end page lead home, the batch page to company management.
    // The key reaches the window from a child that does not use it.
    void esc_katmanlari() {
        Ortam o;
        o.demo();
        AnaPencere p;
        hazirla(p);
        p.firmayi_ac(QStringLiteral("DEMO"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        // One bank account focused: the first Esc closes that focus only.
        p.ekran_firma->sekme_bankalar->_odak_kod = QStringLiteral("102.01.001");
        QTest::keyClick(p.ekran_firma->sekme_bankalar->tablo, Qt::Key_Escape);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        QVERIFY(!p.ekran_firma->sekme_bankalar->odakta());
        QTest::keyClick(p.ekran_firma->sekme_bankalar->tablo, Qt::Key_Escape);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firmalar);
        QCOMPARE(p.ekran_firmalar->secili_firma_adi(), QStringLiteral("DEMO"));
        QTest::keyClick(&p, Qt::Key_Escape);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);
        QTest::keyClick(&p, Qt::Key_Escape, Qt::ShiftModifier);  // any modifiers
        QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);

        for (QWidget* sayfa : std::initializer_list<QWidget*>{p.ekran_ay, p.ekran_beyanname, p.ekran_cari,
                                                               p.ekran_entegrasyon}) {
            p.yigin->setCurrentWidget(sayfa);
            QTest::keyClick(&p, Qt::Key_Escape);
            QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);
        }
        p.yigin->setCurrentWidget(p.ekran_toplu);
        QTest::keyClick(&p, Qt::Key_Escape);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firmalar);
    }

    // A warning or error stays on the page it was posted to and goes once that page is left
    // (it was seen there); an error posted by a handler that then changes the page belongs to
    // the page shown after it, and a click hides it anywhere.
    void hata_bildirimi_sayfasinda_kalir() {
        Ortam o;
        AnaPencere p;
        hazirla(p);
        namespace pb = arayuz::parca_bildirim;
        QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);
        p.bildir(QStringLiteral("Velon'dan firma listesi alınamadı: deneme"), QString::fromLatin1(pb::HATA));
        QCoreApplication::processEvents();
        QVERIFY(p.bildirim_seridi()->isVisible());
        p.yigin->setCurrentWidget(p.ekran_karsilama);  // no change of page
        QVERIFY(p.bildirim_seridi()->isVisible());
        p.yigin->setCurrentWidget(p.ekran_cari);
        QVERIFY(!p.bildirim_seridi()->isVisible());

        // Posted, then the page changes in the same handler: it stays on the new page.
        p.bildir(QStringLiteral("uyarı"), QString::fromLatin1(pb::UYARI));
        p.yigin->setCurrentWidget(p.ekran_beyanname);
        QCoreApplication::processEvents();
        QVERIFY(p.bildirim_seridi()->isVisible());
        p.yigin->setCurrentWidget(p.ekran_karsilama);
        QVERIFY(!p.bildirim_seridi()->isVisible());

        // A click hides it where it stands.
        p.bildir(QStringLiteral("hata"), QString::fromLatin1(pb::HATA));
        QCoreApplication::processEvents();
        QTest::mouseClick(p.bildirim_seridi(), Qt::LeftButton);
        QVERIFY(!p.bildirim_seridi()->isVisible());
    }

    // A notice posted over one company's page, whatever its level, does not stand while another
    // company is open, however that one is opened (nor does the status line name the company
    // left); it stays while the same company is opened again, and a notice of no company's page
    // stays over the company opened after it.
    void bildirim_firmasinda_kalir_data() {
        QTest::addColumn<QString>("seviye");
        QTest::addColumn<bool>("kalici");
        QTest::addColumn<QString>("yol");
        QTest::newRow("bilgi, doğrudan") << QString::fromLatin1(pb::OK) << false << QStringLiteral("dogrudan");
        QTest::newRow("uyarı, Ctrl+K") << QString::fromLatin1(pb::UYARI) << false << QStringLiteral("ctrl_k");
        QTest::newRow("kalıcı, Ctrl+K") << QString::fromLatin1(pb::OK) << true << QStringLiteral("ctrl_k");
        QTest::newRow("hata, sayfanın kendisi") << QString::fromLatin1(pb::HATA) << false << QStringLiteral("sayfa");
    }
    void bildirim_firmasinda_kalir() {
        QFETCH(QString, seviye);
        QFETCH(bool, kalici);
        QFETCH(QString, yol);
        Ortam o;
        o.demo();
        o.demo(QStringLiteral("BASKA"));
        AnaPencere p;
        hazirla(p);
        QLabel* serit = p.bildirim_seridi();
        const auto yaz = [&](const QString& m) {
            if (kalici) p.bildir_kalici(m, seviye);
            else p.bildir(m, seviye);
            QCoreApplication::processEvents();
            QVERIFY(serit->isVisible());
        };
        p.firmayi_ac(QStringLiteral("DEMO"));
        const QString mesaj = QStringLiteral("Aktarım tamamlandı: DEMO — 2 hesap, 38 hareket.");
        yaz(mesaj);
        if (QTest::currentTestFailed()) return;
        p.statusBar()->showMessage(QStringLiteral("DEMO — Aktarım tamamlandı"));
        p.firmayi_ac(QStringLiteral("DEMO"));
        QVERIFY2(serit->isVisible(), "aynı firma yeniden açılınca bildirim kalmalı");
        if (yol == QLatin1String("ctrl_k")) {
            diyaloglar::kancalar().hizli_firma = [](const QString&, QWidget*) {
                return diyaloglar::HizliFirmaSonucu{true, QStringLiteral("BASKA")};
            };
            QTest::keyClick(&p, Qt::Key_K, Qt::ControlModifier);
        } else if (yol == QLatin1String("sayfa")) {
            p.ekran_firma->firmayi_ac(QStringLiteral("BASKA"));
        } else {
            p.firmayi_ac(QStringLiteral("BASKA"));
        }
        QCOMPARE(p.ekran_firma->firma.ad, QStringLiteral("BASKA"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        QVERIFY2(!serit->isVisible(), qPrintable(serit->text()));
        QVERIFY2(!p.statusBar()->currentMessage().contains(QStringLiteral("DEMO")), qPrintable(p.statusBar()->currentMessage()));
        // A notice of the home page stays over the company opened then.
        p._karsilamaya_don();
        yaz(QStringLiteral("Günlük yedek alındı: 3 dosya, 1 MB."));
        if (QTest::currentTestFailed()) return;
        p.firmayi_ac(QStringLiteral("DEMO"));
        if (seviye == QLatin1String(pb::OK)) QVERIFY(serit->isVisible());
    }

    // F5 refreshes the visible page and says so; on the batch page the company list is rebuilt.
    void f5_yeniler() {
        Ortam o;
        AnaPencere p;
        hazirla(p);
        QCOMPARE(p.ekran_firmalar->tablo->rowCount(), 0);
        o.demo();
        p.yigin->setCurrentWidget(p.ekran_toplu);
        QTest::keyClick(&p, Qt::Key_F5);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_toplu);
        QCOMPARE(p.ekran_firmalar->tablo->rowCount(), 1);
        QCOMPARE(p.statusBar()->currentMessage(), QStringLiteral("Yenilendi"));
        // The home page's list too, on the home page.
        o.demo(QStringLiteral("IKINCI"));
        p._karsilamaya_don();
        QCOMPARE(p.ekran_karsilama->liste->count(), 2);
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku(), QStringLiteral("UCUNCU")).kuruldu);
        QTest::keyClick(p.ekran_karsilama->liste, Qt::Key_F5, Qt::ControlModifier);
        QCOMPARE(p.ekran_karsilama->liste->count(), 3);
        QCOMPARE(p.statusBar()->currentMessage(), QStringLiteral("Yenilendi"));
    }

    // Ctrl+F moves to the visible search box only, its text selected; Ctrl+Enter runs the
    // page's primary action only where it has one.
    void ara_ve_birincil_eylem() {
        Ortam o;
        o.demo();
        AnaPencere p;
        hazirla(p);
        QLineEdit* ana_arama = p.ekran_karsilama->arama;
        ana_arama->setText(QStringLiteral("DE"));
        p.ekran_karsilama->liste->setFocus();
        QTest::keyClick(&p, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(p.focusWidget(), ana_arama);
        QCOMPARE(ana_arama->selectedText(), QStringLiteral("DE"));
        // Ctrl+Shift+F is not Ctrl+F.
        p.ekran_karsilama->liste->setFocus();
        QTest::keyClick(&p, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(p.focusWidget(), p.ekran_karsilama->liste);

        // The declaration page has no search box: nothing moves.
        p.beyanname_takibini_ac();
        QWidget* once = p.focusWidget();
        QTest::keyClick(&p, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(p.focusWidget(), once);
        QVERIFY(p.focusWidget() != p.ekran_firma->sekme_bankalar->arama);

        // Company management: the open button with the selected company.
        p._firmalara_don();
        p.ekran_firmalar->firma_sec(QStringLiteral("DEMO"));
        QTest::keyClick(&p, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        QCOMPARE(p.ekran_firma->firma.ad, QStringLiteral("DEMO"));

        // The month-end page: nothing, though the company's run button stands behind it.
        p.yigin->setCurrentWidget(p.ekran_ay);
        QTest::keyClick(&p, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(&p, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
        QVERIFY(!p.is_suruyor());
        QCOMPARE(p.yigin->currentWidget(), p.ekran_ay);

        // The company page: a disabled run button is not pressed; an enabled one is.
        p.firmayi_ac(QStringLiteral("DEMO"));
        QPushButton* calistir = p.ekran_firma->sekme_bankalar->dugme_calistir;
        QSignalSpy istek(p.ekran_firma, &EkranFirma::banka_aktarim_istendi);
        calistir->setEnabled(false);
        QTest::keyClick(&p, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(istek.count(), 0);
        calistir->setEnabled(true);
        QTest::keyClick(&p, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(istek.count(), 1);
        QVERIFY(p.is_suruyor());
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 180000);

        // Home: the selected company when it is visible in the filtered list, else the first.
        o.demo(QStringLiteral("BASKA"));
        p._karsilamaya_don();
        p.ekran_karsilama->arama->setText(QStringLiteral("BAS"));
        p.ekran_karsilama->firma_sec(QStringLiteral("DEMO"));
        QTest::keyClick(&p, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(p.ekran_firma->firma.ad, QStringLiteral("BASKA"));
    }

    // Ctrl+K asks for the quick switch only with Ctrl alone, on the company page, with a company.
    void ctrl_k() {
        Ortam o;
        o.demo();
        AnaPencere p;
        hazirla(p);
        int hizli_acilis = 0;  // times the quick company switch opened
        diyaloglar::kancalar().hizli_firma = [&](const QString&, QWidget*) {
            ++hizli_acilis;
            return diyaloglar::HizliFirmaSonucu{};
        };
        // Away from an open company the key switches nothing and says why: one company in the
        // office has no other to go to. It says so on the strip, which a notice standing there
        // (the day's backup) would otherwise keep over the status line.
        p.bildir(QStringLiteral("Günlük yedek alındı: 6 dosya, 0,0 MB."), QStringLiteral("OK"));
        QTest::keyClick(&p, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(p.statusBar()->currentMessage(), QStringLiteral("Geçilecek başka firma yok."));
        QVERIFY(p.bildirim_seridi()->isVisible());
        QCOMPARE(p.bildirim_seridi()->text(), QStringLiteral("Geçilecek başka firma yok."));
        p.yigin->setCurrentWidget(p.ekran_firma);
        QTest::keyClick(&p, Qt::Key_K, Qt::ControlModifier);  // no company yet
        QCOMPARE(hizli_acilis, 0);
        p.firmayi_ac(QStringLiteral("DEMO"));
        QTest::keyClick(&p, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(hizli_acilis, 0);
        QTest::keyClick(&p, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(hizli_acilis, 1);
        p._firmalara_don();
        o.demo(QStringLiteral("BASKA"));
        QTest::keyClick(&p, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(hizli_acilis, 1);
        QCOMPARE(p.statusBar()->currentMessage(),
                 QStringLiteral("Ctrl+K açık firmadan başka bir firmaya geçer — önce bir firma açın."));
    }

    // F12 with exactly Ctrl and Shift, only under the drill variable, reaches the crash hooks:
    // one notice, then only the log.
    void cokme_tatbikati() {
        Ortam o;
        o.demo();
        AnaPencere p;
        hazirla(p);
        test_destek::GunlukToplayici gunluk;
        UygulamaQ::cokme_bildirimi = [&p](const QString& m, const QString& s) { p.bildir(m, s); };
        const QString iz = QString::fromUtf8(AnaPencere::TEST_COKME);
        const auto bas = [&](Qt::KeyboardModifiers m) {
            QTest::keyClick(&p, Qt::Key_F12, m);
            QCoreApplication::sendPostedEvents(&p);
            QCoreApplication::processEvents();
        };
        bas(Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(gunluk.say(iz), 0);
        o.kok.ortam("VELON_TEST_COKME", QStringLiteral("1"));
        bas(Qt::ControlModifier);
        bas(Qt::ShiftModifier);
        bas(Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        QCOMPARE(gunluk.say(iz), 0);
        QVERIFY(!p.bildirim_seridi()->isVisible());
        bas(Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(gunluk.say(iz), 1);
        QCOMPARE(p.bildirim_seridi()->text(), QString::fromUtf8(COKME_BILDIRIMI));
        QCOMPARE(seviye(p), QStringLiteral("hata"));
        p.bildirim_seridi()->gizle();
        bas(Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(gunluk.say(iz), 2);
        QVERIFY(!p.bildirim_seridi()->isVisible());
        // The window is still there and answers.
        p.firmayi_ac(QStringLiteral("DEMO"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
    }

    // Each view keeps its own splitter state: leaving a view stores it once, entering the
    // other restores that one's once; the company and batch pages share theirs untouched.
    void gorunum_bolmeleri() {
        Ortam o;
        o.demo();
        AnaPencere p;
        p.resize(1400, 700);
        hazirla(p);
        QSettings s = pencere_ayarlari();
        const QString ANA = QStringLiteral("pencere/bolme_ana"), FIRMA = QStringLiteral("pencere/bolme_firma");
        QVERIFY(!s.contains(ANA) && !s.contains(FIRMA));
        QCOMPARE(p._bolme_anahtari, ANA);
        const QList<int> ana_boyut = p.bolme->sizes();

        p.firmayi_ac(QStringLiteral("DEMO"));
        s.sync();
        QCOMPARE(s.value(ANA).toByteArray().isEmpty(), false);
        QVERIFY(!s.contains(FIRMA));
        QVERIFY(p.ciktilar->isVisible());
        QVERIFY(!p.sohbet_paneli->isVisible());
        // The user widens the outputs pane.
        p.bolme->setSizes({700, 500, 0});
        QTest::qWait(20);
        const QList<int> firma_boyut = p.bolme->sizes();
        const QByteArray ana_kayit = s.value(ANA).toByteArray();

        // Company page to batch page and back: neither stored nor restored.
        p.yigin->setCurrentWidget(p.ekran_toplu);
        p._bolmeyi_ayarla();
        QCOMPARE(p.bolme->sizes(), firma_boyut);
        QVERIFY(p.ciktilar->isVisible());
        p.firmayi_ac(QStringLiteral("DEMO"));
        QCOMPARE(p.bolme->sizes(), firma_boyut);
        s.sync();
        QVERIFY(!s.contains(FIRMA));
        QCOMPARE(s.value(ANA).toByteArray(), ana_kayit);

        // Home: the company view's state stored, the home view's restored.
        p._karsilamaya_don();
        s.sync();
        QCOMPARE(s.value(ANA).toByteArray(), ana_kayit);
        QVERIFY(s.contains(FIRMA));
        QVERIFY(!p.ciktilar->isVisible());
        QTest::qWait(20);
        // As far as the pages allow: the page stack is never narrower than its pages' minimum.
        int en_dar = 0;
        for (int i = 0; i < p.yigin->count(); ++i)
            en_dar = std::max(en_dar, p.yigin->widget(i)->minimumSizeHint().width());
        QVERIFY2(p.bolme->sizes().first() >= ana_boyut.first() &&
                     p.bolme->sizes().first() <= std::max(ana_boyut.first(), en_dar),
                 qPrintable(QStringLiteral("%1 / %2 / %3").arg(p.bolme->sizes().first()).arg(ana_boyut.first()).arg(en_dar)));
        // Company management is the same view: nothing stored.
        const QByteArray firma_kayit = s.value(FIRMA).toByteArray();
        p._firmalara_don();
        s.sync();
        QCOMPARE(s.value(FIRMA).toByteArray(), firma_kayit);
        QCOMPARE(s.value(ANA).toByteArray(), ana_kayit);
        // Back to the company: the widened outputs pane returns.
        // (within a few pixels: the page's wrapping strips may settle its minimum width a little
        // differently after the first measure)
        p.firmayi_ac(QStringLiteral("DEMO"));
        // In a window too narrow for the outputs pane's cards (the offscreen screen's 800 px) the
        // pane stands folded at its button's width, whatever it was widened to, and the page
        // takes the rest of the splitter.
        const auto yakin = [&] {
            const QList<int> b = p.bolme->sizes();
            if (p.ciktilar->katli())
                return b.value(1) == p.ciktilar->minimumWidth() && b.value(0) + b.value(1) + p.bolme->handleWidth() >= p.bolme->width() - 1;
            return std::abs(b.value(0) - firma_boyut.value(0)) <= 8 && std::abs(b.value(1) - firma_boyut.value(1)) <= 8;
        };
        QTRY_VERIFY2(yakin(), qPrintable(QStringLiteral("%1 %2 / %3 %4")
                                             .arg(p.bolme->sizes().value(0))
                                             .arg(p.bolme->sizes().value(1))
                                             .arg(firma_boyut.value(0))
                                             .arg(firma_boyut.value(1))));
        // The close stores the current view's state.
        p.close();
        s.sync();
        QCOMPARE(s.value(FIRMA).toByteArray(), p.bolme->saveState());
    }

    // A module key without an open company leads to company management with the warning; a
    // business-ledger company shows only its two modules, and a key it lacks keeps the
    // company page; the active item follows the page.
    void rail_modulleri() {
        Ortam o;
        o.isletme(QStringLiteral("ISLETME"));
        o.demo();
        AnaPencere p;
        hazirla(p);
        QVERIFY(p.rail->dugme(QStringLiteral("anasayfa"))->property("aktif").toBool());
        Q_EMIT p.rail->gidilecek(QStringLiteral("pos"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firmalar);
        QCOMPARE(p.bildirim_seridi()->text(), QString::fromUtf8(AnaPencere::FIRMA_ACIN));
        QCOMPARE(seviye(p), QStringLiteral("uyari"));
        QVERIFY(p.rail->dugme(QStringLiteral("firmalar"))->property("aktif").toBool());
        QVERIFY(gorunen_moduller(p).isEmpty());

        p.firmayi_ac(QStringLiteral("ISLETME"));
        QCOMPARE(gorunen_moduller(p), (QStringList{QStringLiteral("zgiris"), QStringLiteral("gider")}));
        p._firmalara_don();
        QVERIFY(gorunen_moduller(p).isEmpty());
        Q_EMIT p.rail->gidilecek(QStringLiteral("pos"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        QCOMPARE(p.ekran_firma->firma.ad, QStringLiteral("ISLETME"));
        QCOMPARE(p.ekran_firma->aktif_modul(), QStringLiteral("zgiris"));
        QCOMPARE(gorunen_moduller(p).size(), 2);
        QVERIFY(p.rail->dugme(QStringLiteral("zgiris"))->property("aktif").toBool());
        Q_EMIT p.rail->gidilecek(QStringLiteral("gider"));
        QVERIFY(p.rail->dugme(QStringLiteral("gider"))->property("aktif").toBool());
        QVERIFY(!p.rail->dugme(QStringLiteral("zgiris"))->property("aktif").toBool());

        p.firmayi_ac(QStringLiteral("DEMO"));
        QCOMPARE(gorunen_moduller(p).size(), 6);
        QVERIFY(p.rail->dugme(QStringLiteral("banka"))->property("aktif").toBool());
        // Office pages through the rail, each active in turn; an unknown key does nothing.
        const QList<std::pair<QString, QWidget*>> ofis{{QStringLiteral("beyanname"), p.ekran_beyanname},
                                                      {QStringLiteral("musteri_cari"), p.ekran_cari},
                                                      {QStringLiteral("entegrasyon"), p.ekran_entegrasyon}};
        for (const auto& [anahtar, sayfa] : ofis) {
            Q_EMIT p.rail->gidilecek(anahtar);
            QCOMPARE(p.yigin->currentWidget(), sayfa);
            QVERIFY(p.rail->dugme(anahtar)->property("aktif").toBool());
            QVERIFY(gorunen_moduller(p).isEmpty());
            QVERIFY(!p.ciktilar->isVisible());
        }
        Q_EMIT p.rail->gidilecek(QStringLiteral("bilinmeyen"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_entegrasyon);
        // A month-end key from the home page: the page, with its own rail item active.
        Q_EMIT p.ekran_karsilama->modul_ac_istendi(QStringLiteral("aykapanis"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_ay);
        for (const QString& k : {QStringLiteral("anasayfa"), QStringLiteral("firmalar"), QStringLiteral("entegrasyon")})
            QVERIFY(!p.rail->dugme(k)->property("aktif").toBool());
        QVERIFY(p.rail->dugme(QStringLiteral("aykapanis"))->property("aktif").toBool());
        // A module of the open company from another page: the company page on that tab.
        Q_EMIT p.rail->gidilecek(QStringLiteral("pos"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        QCOMPARE(p.ekran_firma->aktif_modul(), QStringLiteral("pos"));
        QVERIFY(p.rail->dugme(QStringLiteral("pos"))->property("aktif").toBool());
        QVERIFY(p.ciktilar->isVisible());
    }

    // Pending-job rows lead to the screen where the user decides; the quick switch keeps the
    // company page.
    void bekleyen_isler_ve_hizli_gecis() {
        Ortam o;
        o.demo();
        o.demo(QStringLiteral("IKINCI"));
        o.isletme(QStringLiteral("ISLETME"));
        AnaPencere p;
        hazirla(p);
        Q_EMIT p.ekran_karsilama->is_secildi({{QStringLiteral("hedef"), QStringLiteral("firma")}});
        QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);

        Q_EMIT p.ekran_karsilama->is_secildi(
            {{QStringLiteral("firma"), QStringLiteral("Demo A.Ş.")}, {QStringLiteral("hedef"), QStringLiteral("entegrasyon")}});
        QCOMPARE(p.yigin->currentWidget(), p.ekran_entegrasyon);
        QVERIFY(p.ekran_entegrasyon->acilan_rapor.isEmpty());
        p._karsilamaya_don();
        // The company's report opens modal on the board; the answer closes it.
        auto rapor = kutuyu_yanitla::kapat();
        Q_EMIT p.ekran_karsilama->is_secildi({{QStringLiteral("firma"), QStringLiteral("Demo A.Ş.")},
                                              {QStringLiteral("hedef"), QStringLiteral("entegrasyon")},
                                              {QStringLiteral("sirket_id"), QStringLiteral("4711")}});
        QCOMPARE(p.yigin->currentWidget(), p.ekran_entegrasyon);
        QCOMPARE(p.ekran_entegrasyon->acilan_rapor, QStringLiteral("4711"));
        QCOMPARE(rapor->baslik, QStringLiteral("Entegrasyon Raporu — 4711"));

        Q_EMIT p.ekran_karsilama->is_secildi(
            {{QStringLiteral("firma"), QStringLiteral("DEMO")}, {QStringLiteral("hedef"), QStringLiteral("z")}});
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        QCOMPARE(p.ekran_firma->firma.ad, QStringLiteral("DEMO"));
        QVERIFY(p.ciktilar->isVisible());

        // The quick switch from the POS tab: the same tab where the new company has one, else
        // its first tab.
        p.firmayi_ac(QStringLiteral("DEMO"));
        p.ekran_firma->module_git(QStringLiteral("pos"));
        Q_EMIT p.ekran_firma->firma_degistir_istendi(QStringLiteral("IKINCI"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        QCOMPARE(p.ekran_firma->firma.ad, QStringLiteral("IKINCI"));
        QCOMPARE(p.ekran_firma->aktif_modul(), QStringLiteral("pos"));
        QVERIFY(p.rail->dugme(QStringLiteral("pos"))->property("aktif").toBool());
        QCOMPARE(p.ciktilar->firma, QStringLiteral("IKINCI"));
        QCOMPARE(p.statusBar()->currentMessage(), QStringLiteral("IKINCI"));
        Q_EMIT p.ekran_firma->firma_degistir_istendi(QStringLiteral("ISLETME"));
        QCOMPARE(p.ekran_firma->firma.ad, QStringLiteral("ISLETME"));
        QCOMPARE(p.ekran_firma->aktif_modul(), QStringLiteral("zgiris"));
    }

    // Leaving the simple view: the setting is switched off and the notice given.
    void gelismis_gorunum() {
        Ortam o;
        QVERIFY(cekirdek::ayarlar::basit_gorunum_ayarla(true));
        AnaPencere p;
        hazirla(p);
        Q_EMIT p.ekran_firmalar->gelismis_istendi();
        QVERIFY(!cekirdek::ayarlar::basit_gorunum());
        QCOMPARE(p.bildirim_seridi()->text(), QString::fromUtf8(AnaPencere::GELISMIS_ACILDI));
        QCOMPARE(seviye(p), QStringLiteral("ok"));
    }

    // The cleanup: refused while a job runs (no dialog); a dialog that cannot open says why;
    // a cancelled one changes nothing; a result drops the company's suggestion cache, refreshes
    // the lists and posts its summary at the level its errors give.
    void temizlik() {
        Ortam o;
        o.demo();
        AnaPencere p;
        hazirla(p);
        int acilan = 0;
        std::function<diyaloglar::TemizlikSonucu(const QString&)> yanit;
        diyaloglar::kancalar().temizlik = [&](const QString& f, QWidget*) {
            ++acilan;
            return yanit(f);
        };
        auto serbest = std::make_shared<QSemaphore>();
        QVERIFY(p._basla(new BekleyenIsci(serbest, QStringLiteral("DEMO")), QStringLiteral("DEMO"), QStringLiteral("banka aktarımı"), {}));
        Q_EMIT p.ekran_firmalar->temizlik_istendi(QStringLiteral("DEMO"));
        QCOMPARE(acilan, 0);
        QCOMPARE(p.bildirim_seridi()->text(), QString::fromUtf8(AnaPencere::TEMIZLIK_MESGUL));
        QCOMPARE(seviye(p), QStringLiteral("uyari"));
        serbest->release();
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 10000);

        yanit = [](const QString&) -> diyaloglar::TemizlikSonucu {
            throw cekirdek::DegerHatasi(QStringLiteral("Firma klasörü yok: DEMO"));
        };
        Q_EMIT p.ekran_firma->temizlik_istendi(QStringLiteral("DEMO"));
        QCOMPARE(p.bildirim_seridi()->text(), QStringLiteral("Temizlik penceresi açılamadı: Firma klasörü yok: DEMO"));
        QCOMPARE(seviye(p), QStringLiteral("hata"));

        p._oneri_onbellek.insert({QStringLiteral("DEMO"), QStringLiteral("kural.json")}, 1);
        p._oneri_onbellek.insert({QStringLiteral("DEMO2"), QStringLiteral("kural.json")}, 2);
        p.bildirim_seridi()->gizle();
        yanit = [](const QString&) { return diyaloglar::TemizlikSonucu{}; };
        Q_EMIT p.ekran_firmalar->temizlik_istendi(QStringLiteral("DEMO"));
        QCOMPARE(p._oneri_onbellek.size(), 2);
        QVERIFY(!p.bildirim_seridi()->isVisible());

        p.firmayi_ac(QStringLiteral("DEMO"));
        cekirdek::sifirla::TemizlikSonucu S;
        S.firma = QStringLiteral("DEMO");
        S.katmanlar = {cekirdek::sifirla::URETILEN};
        S.silinen_dosya = 3;
        yanit = [&](const QString&) { return diyaloglar::TemizlikSonucu{true, S}; };
        // The company got a new folder meanwhile: the lists show it afterwards.
        o.demo(QStringLiteral("YENI"));
        Q_EMIT p.ekran_firma->temizlik_istendi(QStringLiteral("DEMO"));
        QCOMPARE(acilan, 3);
        QCOMPARE(p._oneri_onbellek.keys(), (QList<QStringList>{{QStringLiteral("DEMO2"), QStringLiteral("kural.json")}}));
        QCOMPARE(p.bildirim_seridi()->text(), S.ozet());
        QCOMPARE(seviye(p), QStringLiteral("ok"));
        QCOMPARE(p.ekran_firmalar->tablo->rowCount(), 2);
        QCOMPARE(p.ekran_karsilama->liste->count(), 2);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);

        S.hatalar = {QStringLiteral("x.xlsx silinemedi")};
        Q_EMIT p.ekran_firma->temizlik_istendi(QStringLiteral("DEMO"));
        QCOMPARE(p.bildirim_seridi()->text(), S.ozet());
        QCOMPARE(seviye(p), QStringLiteral("uyari"));
    }

    // F1: the shortcuts window with its nine rows; its tour button closes it and starts the
    // tour, "Kapat" only closes.
    void kisayollar() {
        Ortam o;
        qApp->setStyleSheet(bicim::STIL);
        const auto geri = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        AnaPencere p;
        hazirla(p);
        QString metin;
        auto kayit = kutuyu_yanitla::yanitla([&](QWidget* kutu, KutuKaydi&) {
            if (auto* l = kutu->findChild<QLabel*>(QStringLiteral("kisayollar"))) metin = l->text();
            ekran_goruntusu(kutu, QStringLiteral("klavye_kisayollari"));
            for (QPushButton* d : kutu->findChildren<QPushButton*>())
                if (d->text() == QStringLiteral("Kapat")) d->click();
        });
        QTest::keyClick(&p, Qt::Key_F1);
        QVERIFY(kayit->goruldu);
        QCOMPARE(kayit->baslik, QStringLiteral("Klavye Kısayolları"));
        QVERIFY(kayit->dugmeler.contains(QStringLiteral("Tanıtım Turunu Başlat")));
        QVERIFY(!balon(p));
        const QStringList satirlar = metin.split(QLatin1Char('\n'));
        QCOMPARE(satirlar.size(), 9);
        QCOMPARE(satirlar.first(), QStringLiteral("Yazmaya başlayın  —  listede arama (firma ve banka listeleri)"));
        QCOMPARE(satirlar.last(), QStringLiteral("F1") + QString(16, QLatin1Char(' ')) + QStringLiteral("—  bu pencere"));
        for (const QString& s : satirlar) QCOMPARE(s.indexOf(QStringLiteral("—")), 18);

        kayit = kutuyu_yanitla::dugme(QStringLiteral("Tanıtım Turunu Başlat"));
        QTest::keyClick(&p, Qt::Key_F1);
        QVERIFY(kayit->dugme_bulundu);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(balon(p) && balon(p)->isVisible());
        QCOMPARE(balon(p)->sayac->text(), QStringLiteral("TANITIM · 1 / 4"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);
        balon(p)->close();
    }

    // The automatic first start: 700 ms after the first show the bubble shows stop 1 of 4 under
    // the home list, the flag already written; no tour on the offscreen platform, on a hidden
    // window (and no flag), or on the second start.
    void tur_ilk_acilis() {
        Ortam o;
        o.demo();
        {
            AnaPencere p;
            p._tanitim_ilk();  // offscreen: nothing
            QVERIFY(!balon(p));
            AnaPencere::ekransiz_kancasi = [] { return false; };
            p._tanitim_ilk();  // not visible: nothing, no flag
            QVERIFY(!balon(p));
            QVERIFY(!pencere_ayarlari().contains(QStringLiteral("pencere/tur_gosterildi")));
        }
        // The program's own look from the start, as the bubble sizes itself in it.
        qApp->setStyleSheet(bicim::STIL);
        AnaPencere p;
        p.resize(760, 420);
        QElapsedTimer sure;
        sure.start();
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QTRY_VERIFY_WITH_TIMEOUT(balon(p), 3000);
        QVERIFY(sure.elapsed() >= 650);
        tt::TanitimTuru* b = balon(p);
        QVERIFY(b->isVisible());
        QVERIFY(!b->isModal());
        QCOMPARE(b->objectName(), QStringLiteral("turBalonu"));
        QVERIFY(b->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(b->sayac->text(), QStringLiteral("TANITIM · 1 / 4"));
        QCOMPARE(b->baslik->text(), QStringLiteral("Firmalarınız burada"));
        QCOMPARE(b->dugme_ileri->text(), QStringLiteral("İleri"));
        QVERIFY(b->dugme_ileri->isDefault());
        QCOMPARE(pencere_ayarlari().value(QStringLiteral("pencere/tur_gosterildi")).toString(), QStringLiteral("1"));
        QListWidget* liste = p.ekran_karsilama->liste;
        const QPoint alt_sol = liste->mapToGlobal(liste->rect().bottomLeft());
        // Under the home list; while the first backup's notice shows, clear of the strip.
        if (!p.bildirim_seridi()->isVisible()) QCOMPARE(b->pos(), alt_sol + QPoint(0, 8));
        else QVERIFY(!b->frameGeometry().intersects(serit_alani(p)));

        // The picture of stop 1: the window with the bubble drawn where it stands.
        QTest::qWait(50);
        const QPoint koken = p.mapToGlobal(QPoint(0, 0));
        const QRect tuval = QRect(koken, p.size()).united(b->geometry());
        QPixmap resim(tuval.size());
        resim.fill(Qt::white);
        {
            QPainter boya(&resim);
            boya.drawPixmap(koken - tuval.topLeft(), p.grab());
            boya.drawPixmap(b->pos() - tuval.topLeft(), b->grab());
        }
        const QString dizin = qEnvironmentVariable("KALEMTO_GORUNTU_DIZINI");
        if (!dizin.isEmpty()) {
            QDir().mkpath(dizin);
            resim.save(QDir(dizin).filePath(QStringLiteral("tanitim_turu_durak_1.png")), "PNG");
        }
        qApp->setStyleSheet(QString());
        b->close();

        // The second start: no tour.
        AnaPencere ikinci;
        ikinci.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ikinci));
        QTest::qWait(1000);
        QVERIFY(!balon(ikinci));
    }

    // Through the stops: stop 2 switches to company management under its new-company button;
    // a stop whose target is hidden centres the bubble on the window; the last reads "Bitti";
    // every close emits `bitti` once; a new start begins at stop 1.
    void tur_duraklari() {
        Ortam o;
        qApp->setStyleSheet(bicim::STIL);
        const auto geri = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        AnaPencere p;
        p.resize(1000, 560);
        hazirla(p);
        p._tanitim_baslat();
        tt::TanitimTuru* b = balon(p);
        QVERIFY(b);
        // No company: stop 1 points at the empty-state note.
        QCOMPARE(b->pos(), p.ekran_karsilama->bos_etiket->mapToGlobal(
                               p.ekran_karsilama->bos_etiket->rect().bottomLeft() + QPoint(0, 8)));
        QSignalSpy bitti(b, &tt::TanitimTuru::bitti);
        QTest::mouseClick(b->dugme_ileri, Qt::LeftButton);
        QCOMPARE(b->sayac->text(), QStringLiteral("TANITIM · 2 / 4"));
        QCOMPARE(b->baslik->text(), QStringLiteral("Kurulum üç adım"));
        ekran_goruntusu(b, QStringLiteral("tanitim_turu_durak_2"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firmalar);
        QPushButton* yeni = p.ekran_firmalar->dugme_yeni;
        const QRect alan = p.screen()->availableGeometry();
        // Under the button where the page has placed it once laid out, not where it stood when
        // the page was switched to.
        QVERIFY(destek::yerlesim::otursun(QList<QWidget*>{&p, b}));
        const QPoint beklenen = tt::TanitimTuru::sinirla(yeni->mapToGlobal(yeni->rect().bottomLeft() + QPoint(0, 8)),
                                                         b->size(), alan);
        QCOMPARE(b->pos(), beklenen);
        // The user moves away: stop 3's button is hidden, the bubble sits in the middle.
        p._karsilamaya_don();
        QTest::mouseClick(b->dugme_ileri, Qt::LeftButton);
        QCOMPARE(b->baslik->text(), QStringLiteral("Ayarlar"));
        const QPoint merkez = p.mapToGlobal(p.rect().center()) - QPoint(b->width() / 2, b->height() / 2);
        QCOMPARE(b->pos(), tt::TanitimTuru::sinirla(merkez, b->size(), alan));
        QTest::mouseClick(b->dugme_ileri, Qt::LeftButton);
        QCOMPARE(b->sayac->text(), QStringLiteral("TANITIM · 4 / 4"));
        QCOMPARE(b->dugme_ileri->text(), QStringLiteral("Bitti"));
        QCOMPARE(bitti.count(), 0);
        QTest::mouseClick(b->dugme_ileri, Qt::LeftButton);
        QVERIFY(!b->isVisible() || !balon(p));
        QCOMPARE(bitti.count(), 1);

        // A second tour starts at stop 1; "Turu Kapat" closes it.
        p._tanitim_baslat();
        b = balon(p);
        QCOMPARE(b->indis(), 0);
        QSignalSpy kapandi(b, &tt::TanitimTuru::bitti);
        QTest::mouseClick(b->dugme_kapat, Qt::LeftButton);
        QCOMPARE(kapandi.count(), 1);
    }

    // The first backup's notice comes while stop 1 is open (a first run): the bubble moves
    // clear of the strip, so the notice stays readable, and goes back under its target when the
    // strip goes. A notice already standing when a stop is shown is kept clear of likewise.
    void tur_bildirimi_ortmez() {
        Ortam o;
        o.demo();
        qApp->setStyleSheet(bicim::STIL);
        const auto geri = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        AnaPencere p;
        p.resize(780, 560);  // inside the offscreen screen (800 × 600)
        hazirla(p);
        p._tanitim_baslat();
        tt::TanitimTuru* b = balon(p);
        QVERIFY(b && b->isVisible());
        const QRect alan = p.screen()->availableGeometry();
        QListWidget* liste = p.ekran_karsilama->liste;
        QVERIFY(liste->isVisible());
        const auto altinda = [&] {
            return tt::TanitimTuru::sinirla(liste->mapToGlobal(liste->rect().bottomLeft() + QPoint(0, 8)), b->size(), alan);
        };
        QCOMPARE(b->pos(), altinda());

        p.bildir(QString::fromUtf8(YEDEK_ALINDI).arg(12).arg(QStringLiteral("0,1")), QString::fromLatin1(pb::OK));
        QVERIFY(p.bildirim_seridi()->isVisible());
        QTRY_VERIFY(!b->frameGeometry().intersects(serit_alani(p)));
        QTest::qWait(50);
        QVERIFY(!b->frameGeometry().intersects(serit_alani(p)));
        QVERIFY(b->frameGeometry().bottom() < serit_alani(p).top());
        QVERIFY(b->y() >= alan.top() + tt::KENAR);
        tur_resmi(p, b, QStringLiteral("tanitim_turu_durak_1_bildirim"));

        p.bildirim_seridi()->gizle();
        QTRY_COMPARE(b->pos(), altinda());

        // Stop 4 points at the status line under the strip: with a warning standing there, the
        // bubble stays clear of the strip too.
        p.bildir(QStringLiteral("Bu veri klasörü 'MUHASEBE-PC2' bilgisayarında AÇIK görünüyor."),
                 QString::fromLatin1(pb::UYARI));
        for (int i = 0; i < 3; ++i) b->dugme_ileri->click();
        QCOMPARE(b->sayac->text(), QStringLiteral("TANITIM · 4 / 4"));
        QTest::qWait(50);
        QVERIFY(!b->frameGeometry().intersects(serit_alani(p)));
        tur_resmi(p, b, QStringLiteral("tanitim_turu_durak_4_bildirim"));
        b->close();
    }

    // Placing clear of an obstacle: moved above it with 8 px between, never above the area's
    // top plus 8 px; a bubble that does not cover it stays.
    void tur_engelden_kac() {
        const QRect alan(0, 40, 1280, 720);
        const QRect serit(200, 600, 800, 40);
        const QSize k(300, 120);
        QCOMPARE(tt::TanitimTuru::engelden_kac(QPoint(300, 560), k, serit, alan), QPoint(300, 600 - 8 - 120));
        QCOMPARE(tt::TanitimTuru::engelden_kac(QPoint(300, 300), k, serit, alan), QPoint(300, 300));
        QCOMPARE(tt::TanitimTuru::engelden_kac(QPoint(1100, 600), k, serit, alan), QPoint(1100, 600));
        QCOMPARE(tt::TanitimTuru::engelden_kac(QPoint(300, 100), k, QRect(0, 90, 1280, 60), alan), QPoint(300, 48));
    }

    // Esc closes the bubble at any stop.
    void tur_esc_data() {
        QTest::addColumn<int>("durak");
        for (int i = 0; i < 4; ++i) QTest::newRow(qPrintable(QStringLiteral("durak %1").arg(i + 1))) << i;
    }
    void tur_esc() {
        QFETCH(int, durak);
        Ortam o;
        AnaPencere p;
        hazirla(p);
        p._tanitim_baslat();
        QPointer<tt::TanitimTuru> b = balon(p);
        for (int i = 0; i < durak; ++i) b->dugme_ileri->click();
        QCOMPARE(b->indis(), durak);
        QSignalSpy bitti(b.data(), &tt::TanitimTuru::bitti);
        QTest::keyClick(b.data(), Qt::Key_Escape);
        QCOMPARE(bitti.count(), 1);
        QTRY_VERIFY(!b || !b->isVisible());
    }

    // Placing inside the available area with 8 px free: the anchor is kept when it fits,
    // pulled in at every edge, and the right and bottom margins win for a bubble too large.
    void tur_sinirla_data() {
        QTest::addColumn<QPoint>("capa");
        QTest::addColumn<QSize>("boyut");
        QTest::addColumn<QPoint>("beklenen");
        const QSize k(300, 120);
        QTest::newRow("sığıyor") << QPoint(100, 100) << k << QPoint(100, 100);
        QTest::newRow("sağ kenar") << QPoint(1200, 100) << k << QPoint(1279 - 300 - 8, 100);
        QTest::newRow("alt kenar") << QPoint(100, 700) << k << QPoint(100, 759 - 120 - 8);
        QTest::newRow("sol üst") << QPoint(-40, 10) << k << QPoint(8, 40 + 8);
        QTest::newRow("alandan büyük") << QPoint(0, 0) << QSize(2000, 900) << QPoint(1279 - 2000 - 8, 759 - 900 - 8);
    }
    void tur_sinirla() {
        QFETCH(QPoint, capa);
        QFETCH(QSize, boyut);
        QFETCH(QPoint, beklenen);
        QCOMPARE(tt::TanitimTuru::sinirla(capa, boyut, QRect(0, 40, 1280, 720)), beklenen);
    }

    // A window at the right edge of the screen: the bubble under a target near that edge is
    // pulled left so that 8 px stay free.
    void tur_sag_kenar() {
        Ortam o;
        AnaPencere p;
        hazirla(p);
        const QRect alan = p.screen()->availableGeometry();
        p.resize(std::min(700, alan.width()), std::min(500, alan.height()));
        p.move(alan.right() - p.frameGeometry().width() + 1, alan.top());
        QTest::qWait(20);
        p._tanitim_baslat();
        tt::TanitimTuru* b = balon(p);
        for (int i = 0; i < 2; ++i) b->dugme_ileri->click();  // stop 3: the settings button on the right
        QCOMPARE(b->baslik->text(), QStringLiteral("Ayarlar"));
        QPushButton* hedef = p.ekran_firmalar->dugme_ayarlar;
        const QPoint capa = hedef->mapToGlobal(hedef->rect().bottomLeft() + QPoint(0, 8));
        QVERIFY2(capa.x() + b->width() > alan.right() - 8, "the target must sit near the right edge");
        QCOMPARE(b->frameGeometry().right(), alan.right() - 8 - 1);
        QVERIFY(b->frameGeometry().bottom() <= alan.bottom() - 8);
        b->close();
    }
};

KALEMTO_TEST_ANA(int argc, char** argv) {
    // The application object of the program: the crash drill's failure reaches its hooks.
    UygulamaQ uygulama(argc, argv);
    TstAnaPencereGezinme t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ana_pencere_gezinme.moc"
