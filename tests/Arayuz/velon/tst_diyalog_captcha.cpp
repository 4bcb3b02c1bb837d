// The security-code dialog offscreen: the image and its fallback, the answers of every way out,
// the countdown driven tick by tick, the notes for Velon and for the tax portal, and which
// buttons and hints each source shows.
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/velon/diyalog_captcha.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "ekran_goruntusu.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace arayuz;
namespace vg = cekirdek::velon_gonder;

namespace {

// The dialog must show this text verbatim in each failure case below: an empty path, a missing
// file and a file that holds no picture.
const QString RESIM_YOK = QStringLiteral(
    "Güvenlik kodu resmi alınamadı.\nKodu göremiyorsanız “Vazgeç”e basın — hiçbir şey değişmez.");

// A captcha-like picture: grey letters on a pale ground.
QString resim_yaz(const QTemporaryDir& dizin, const QString& ad, int en, int boy) {
    QImage r(en, boy, QImage::Format_RGB32);
    r.fill(QColor(0xf3, 0xf0, 0xe6));
    QPainter p(&r);
    QFont f;
    // The letters scale with the picture: a height of 60 gives 40 px letters, a height of 90 gives
    // 60 px.
    f.setPixelSize(boy * 2 / 3);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x44, 0x44, 0x55));
    p.drawText(r.rect(), Qt::AlignCenter, QStringLiteral("x7K2p"));
    // The painter has to let go of the image before it is saved, so that everything drawn is in
    // the file.
    p.end();
    const QString yol = dizin.filePath(ad);
    r.save(yol, "PNG");
    return yol;
}

} // namespace

// Each test builds its own dialog; what they share is the temporary folder and the
// application-wide look. Picture names are reused across rows, so a test writes its picture just
// before the dialog loads it.
class TstDiyalogCaptcha : public QObject {
    Q_OBJECT

    QTemporaryDir dizin_;

private Q_SLOTS:
    // Runs once before the tests. If the folder check fails here, QtTest runs none of them, so
    // they may use `dizin_` without checking it again.
    void initTestCase() {
        QApplication::setStyle(QStringLiteral("Fusion"));
        bicim::yazitiplerini_yukle(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/Yazitipi"));
        qApp->setStyleSheet(bicim::STIL);
        QVERIFY(dizin_.isValid());
    }

    // ---- The image -----------------------------------------------------------------------------

    void resim_alinamadi_data() {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("kabul");
        // This file exists but holds plain text under a .png name, so it fails at decoding, while
        // `yok` below fails at opening.
        const QString bozuk = dizin_.filePath("bozuk.png");
        {
            // The block closes the file, which flushes the text to disk before any row's dialog
            // reads it.
            QFile f(bozuk);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("bu bir resim değil");
        }
        const QString yok = dizin_.filePath("olmayan.png");
        // Each row pairs one image failure with one way out of the dialog, and `kod` is the answer
        // that button must leave behind.
        QTest::newRow("boş yol · Gönder") << QString() << "Gönder" << "ab12" << true;
        QTest::newRow("eksik dosya · Yeni Kod") << yok << "Yeni Kod" << vg::CAPTCHA_YENI << true;
        QTest::newRow("okunamayan · Siyah-Beyaz") << bozuk << "Siyah-Beyaz" << vg::CAPTCHA_SB << true;
        QTest::newRow("okunamayan · Vazgeç") << bozuk << "Vazgeç" << QString() << false;
    }
    void resim_alinamadi() {
        QFETCH(QString, yol);
        QFETCH(QString, dugme);
        QFETCH(QString, kod);
        QFETCH(bool, kabul);
        // The last argument makes the code renewable. Without it the “Yeni Kod” and “Siyah-Beyaz”
        // buttons stay hidden and the visibility check below fails for their rows.
        CaptchaDiyalogu d(yol, nullptr, 90, "Velon", true);
        d.show();
        QCOMPARE(d.resim->text(), RESIM_YOK);
        QVERIFY(d.resim->pixmap().isNull());
        QCOMPARE(d.resim->minimumHeight(), 70);
        // Only this row types a code. In the other rows the box stays empty, so the answer can
        // come from the button alone. The spaces around the code must be gone: "  ab12 " is
        // answered as "ab12".
        if (dugme == "Gönder") QTest::keyClicks(d.kutu, "  ab12 ");
        QPushButton* b = dugme == "Gönder" ? d.dugme_gonder
                         : dugme == "Yeni Kod" ? d.dugme_yeni
                         : dugme == "Siyah-Beyaz" ? d.dugme_sb
                                                  : d.dugme_vazgec;
        QVERIFY(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(d.kod, kod);
        QCOMPARE(d.result(), kabul ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // Whatever closes the dialog must also stop the countdown, or a later tick could change an
        // answer already given.
        QVERIFY(!d.sayac->isActive());
    }

    void resim_olcegi_data() {
        QTest::addColumn<int>("en");
        QTest::addColumn<int>("boy");
        QTest::addColumn<QSize>("gosterilen");
        // Pictures are shown at most 520 px wide with their proportions kept: 1040x200 is halved
        // to 520x100. Narrower ones are not enlarged, and one exactly at the limit is left alone.
        QTest::newRow("1040 px yarıya") << 1040 << 200 << QSize(520, 100);
        QTest::newRow("300 px olduğu gibi") << 300 << 80 << QSize(300, 80);
        QTest::newRow("520 px sınırda") << 520 << 90 << QSize(520, 90);
    }
    void resim_olcegi() {
        QFETCH(int, en);
        QFETCH(int, boy);
        QFETCH(QSize, gosterilen);
        CaptchaDiyalogu d(resim_yaz(dizin_, QStringLiteral("r%1.png").arg(en), en, boy));
        QCOMPARE(d.resim->pixmap().size(), gosterilen);
        // A label shows either a text or a picture, so loading a picture must leave no fallback
        // text, and the failed load at the end must leave no earlier picture.
        QVERIFY(d.resim->text().isEmpty());
        // Another image in the same dialog; then one that cannot be had.
        d.resmi_ayarla(resim_yaz(dizin_, "kucuk.png", 200, 60));
        QCOMPARE(d.resim->pixmap().size(), QSize(200, 60));
        d.resmi_ayarla(dizin_.filePath("yok.png"));
        QCOMPARE(d.resim->text(), RESIM_YOK);
        QVERIFY(d.resim->pixmap().isNull());
    }

    // ---- Answers -------------------------------------------------------------------------------

    void yazilan_kod_kirpilir() {
        CaptchaDiyalogu d;
        d.show();
        // `focusWidget` names the child that has the focus within its window even when the window
        // is not active, so this also holds offscreen.
        QCOMPARE(d.focusWidget(), d.kutu);
        QTest::keyClicks(d.kutu, "  k9 Lm  ");
        QTest::keyClick(d.kutu, Qt::Key_Return);  // Enter in the box sends
        // Only the ends are trimmed; the space inside the code is part of the answer.
        QCOMPARE(d.kod, QStringLiteral("k9 Lm"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.sayac->isActive());
    }

    void bos_gonder_hatirlatir() {
        CaptchaDiyalogu d({}, nullptr, 90, "Velon", true);
        d.show();
        // Spaces alone count as nothing written. The dialog must stay open, because an empty `kod`
        // is what cancelling leaves.
        QTest::keyClicks(d.kutu, "   ");
        QTest::mouseClick(d.dugme_gonder, Qt::LeftButton);
        QVERIFY(d.isVisible());
        QVERIFY(d.kod.isEmpty());
        QCOMPARE(d.not_etiketi->text(),
                 QStringLiteral("Kodu yazmadınız — resimdeki kodu girin ya da “Vazgeç”e basın."));
        QVERIFY(d.sayac->isActive());
        // The next tick writes the countdown note again.
        d._tik();
        // The tick is called by hand, so the test does not wait for the 1000 ms timer: 90 becomes
        // 89.
        QCOMPARE(d.kalan(), 89);
        QCOMPARE(d.not_etiketi->text(), captcha_notu(89, true));
        QVERIFY(d.isVisible());
    }

    void esc_ve_kapatma_bos_cevap() {
        // Both ways out must drop the half-written "abc"; otherwise a cancelled dialog would still
        // hand back a code.
        for (const bool esc : {true, false}) {
            CaptchaDiyalogu d({}, nullptr, 90, "Velon", true);
            d.show();
            QTest::keyClicks(d.kutu, "abc");
            if (esc) QTest::keyClick(d.kutu, Qt::Key_Escape);
            else d.close();
            QVERIFY(d.kod.isEmpty());
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QVERIFY(!d.sayac->isActive());
        }
    }

    // ---- Countdown -----------------------------------------------------------------------------

    void sure_dolunca_data() {
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<bool>("yenilenebilir");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("kabul");
        // Running out of time is not the same as cancelling when the code is renewable: the dialog
        // is accepted with the request for a new code. When it is not, the result is the same as
        // “Vazgeç”.
        QTest::newRow("Velon") << "Velon" << true << vg::CAPTCHA_YENI << true;
        QTest::newRow("GİB") << "GİB" << false << QString() << false;
    }
    void sure_dolunca() {
        QFETCH(QString, kaynak);
        QFETCH(bool, yenilenebilir);
        QFETCH(QString, kod);
        QFETCH(bool, kabul);
        CaptchaDiyalogu d({}, nullptr, 3, kaynak, yenilenebilir);
        d.show();
        QCOMPARE(d.sayac->interval(), 1000);
        QCOMPARE(d.not_etiketi->text(), captcha_notu(3, yenilenebilir));
        // Starting from 3, two ticks leave 1 and the dialog open; the third reaches 0 and closes
        // it.
        d._tik();
        d._tik();
        QVERIFY(d.isVisible());
        QCOMPARE(d.not_etiketi->text(), captcha_notu(1, yenilenebilir));
        d._tik();
        QVERIFY(!d.isVisible());
        QVERIFY(!d.sayac->isActive());
        QCOMPARE(d.kod, kod);
        QCOMPARE(d.result(), kabul ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }

    void notlar() {
        QCOMPARE(captcha_notu(90, true),
                 QStringLiteral("Kalan süre 90 saniye — süre dolarsa program Velon'dan kendiliğinden YENİ KOD alır, iş "
                                "durmaz."));
        QCOMPARE(captcha_notu(12, false),
                 QStringLiteral("Kodun geçerlilik süresi kısadır — kalan süre 12 saniye. Süre dolarsa giriş yapılmaz ve "
                                "hiçbir şey değişmez."));
        // A tax-portal dialog with a lead note counts down behind the note, never with the
        // default sentences.
        const QString ilk = QStringLiteral("Önceki kod TUTMADI — GİB yeni bir kod verdi, bunu girin.");
        CaptchaDiyalogu d({}, nullptr, 90, "GİB", false);
        // The constructor has already written the default note by now, so the lead note shows only
        // after `_notu_yaz` is called.
        d._ilk_not = ilk;
        d._notu_yaz();
        QCOMPARE(d.not_etiketi->text(), ilk + QStringLiteral("  (kalan 90 sn)"));
        d._tik();
        QCOMPARE(d.not_etiketi->text(), ilk + QStringLiteral("  (kalan 89 sn)"));
        // Both default sentences contain "saniye" while the short form says "sn", so this one word
        // tells whether a default sentence slipped in.
        QVERIFY(!d.not_etiketi->text().contains("saniye"));
    }

    // ---- Looks per source ----------------------------------------------------------------------

    void kaynaga_gore_gorunum_data() {
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<bool>("yenilenebilir");
        QTest::addColumn<bool>("resimli");
        // The row names also become part of the screenshot names below, through `fromLatin1`, so
        // keep them plain ASCII and fit for a file name.
        QTest::newRow("velon_resimli") << "Velon" << true << true;
        QTest::newRow("velon_resimsiz") << "Velon" << true << false;
        QTest::newRow("gib_resimli") << "GİB" << false << true;
        QTest::newRow("gib_resimsiz") << "GİB" << false << false;
    }
    void kaynaga_gore_gorunum() {
        QFETCH(QString, kaynak);
        QFETCH(bool, yenilenebilir);
        QFETCH(bool, resimli);
        const QString yol = resimli ? resim_yaz(dizin_, "captcha.png", 200, 60) : QString();
        CaptchaDiyalogu d(yol, nullptr, 90, kaynak, yenilenebilir);
        // The buttons report themselves visible only once the dialog is shown, so the checks below
        // need this first.
        d.show();
        QCOMPARE(d.windowTitle(), kaynak + QStringLiteral(" güvenlik kodu"));
        QCOMPARE(d.dugme_yeni->isVisible(), yenilenebilir);
        QCOMPARE(d.dugme_sb->isVisible(), yenilenebilir);
        QCOMPARE(d.ipucu->isVisible(), kaynak == "Velon");
        QCOMPARE(d.dugme_yeni->toolTip(), QStringLiteral("Velon'dan taze bir güvenlik kodu ister."));
        QCOMPARE(d.dugme_sb->toolTip(), QStringLiteral("Kodu siyah-beyaz, daha okunaklı ister."));
        QCOMPARE(d.kutu->placeholderText(), QStringLiteral("resimde yazan kod"));
        // Style sheets can select widgets by object name, so renaming one could drop its look
        // without any build error.
        QCOMPARE(d.dugme_gonder->objectName(), QStringLiteral("birincil"));
        QVERIFY(d.dugme_gonder->isDefault());
        QCOMPARE(d.resim->objectName(), QStringLiteral("captchaResim"));
        QCOMPARE(d.not_etiketi->objectName(), QStringLiteral("altbaslik"));
        // Lets pending layout and paint events run before the picture is taken.
        QTest::qWait(0);
        ekran_goruntusu(&d, QStringLiteral("diyalog_captcha_") + QString::fromLatin1(QTest::currentDataTag()));
        // The image's frame is white inside.
        if (resimli) {
            // The point lies 4 px from the label's left edge at half height, beside the picture.
            // The picture's own ground is pale but not white, so it cannot pass for the frame.
            const QImage g = d.resim->grab().toImage();
            QCOMPARE(g.pixelColor(4, g.height() / 2), QColor(Qt::white));
        }
    }
};

QTEST_MAIN(TstDiyalogCaptcha)
#include "tst_diyalog_captcha.moc"
