// The job progress strip: its texts and estimates as plain functions, and the widget driven
// offscreen with a clock of the test's own (stages, percent, bar, time label, phase changes,
// the end with and without a sentence, calls outside a job, the frame's colour by state).
#include "Arayuz/beyanname/parca_is_ilerleme.h"
#include "Arayuz/ortak/bicim.h"
#include "ekran_goruntusu.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <cmath>

using namespace arayuz;

class TstParcaIsIlerleme : public QObject {
    Q_OBJECT

    qint64 saat = 0;

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(bicim::STIL); }

    void sure_data() {
        QTest::addColumn<double>("sn");
        QTest::addColumn<QString>("metin");
        QTest::newRow("0") << 0.0 << "5 sn";
        QTest::newRow("eksi") << -4.0 << "5 sn";
        QTest::newRow("12") << 12.0 << "10 sn";
        QTest::newRow("59.4") << 59.4 << "55 sn";
        QTest::newRow("59.6") << 59.6 << "1 dk 00 sn";
        QTest::newRow("125") << 125.0 << "2 dk 00 sn";
        QTest::newRow("190") << 190.0 << "3 dk 10 sn";
        QTest::newRow("600") << 600.0 << "10 dk";
        QTest::newRow("3599") << 3599.0 << "59 dk";
        QTest::newRow("3900") << 3900.0 << "1 sa 05 dk";
    }
    void sure() {
        QFETCH(double, sn);
        QFETCH(QString, metin);
        QCOMPARE(sure_metni(sn), metin);
    }

    void hesaplar() {
        QCOMPARE(gecen_metni(59.9), QStringLiteral("00:59"));
        QCOMPARE(gecen_metni(134), QStringLiteral("02:14"));
        QCOMPARE(gecen_metni(3725), QStringLiteral("1:02:05"));
        QCOMPARE(gecen_metni(-3), QStringLiteral("00:00"));
        QVERIFY(std::abs(genel_oran(2, 4, 12, 25) - 0.37) < 1e-9);
        QCOMPARE(genel_oran(0, 3, 0, 0), 0.0);
        QCOMPARE(genel_oran(5, 3, 0, 0), 1.0);
        QCOMPARE(genel_oran(1, 0, 1, 1), 0.0);
        // Stage 990 s, overall 11 s → 990 s; stage 10 s, overall 500 s → 3 × 10 + 30.
        QCOMPARE(*kalan_tahmin(11.0 * 0.5 / 0.5, 990.0, 0.5, 1, 2), 990.0);
        QCOMPARE(*kalan_tahmin(500.0, 10.0, 0.5, 1, 2), 60.0);
        QCOMPARE(*kalan_tahmin(100, 10, 0.0, 1, 2), 10.0);
        // The stage ran only a second: the overall estimate alone.
        QCOMPARE(*kalan_tahmin(100, 1.0, 0.5, 1, 2), 100.0);
        QVERIFY(!kalan_tahmin(2, 1.0, 0.5, 1, 2));
        QCOMPARE(*kalan_tahmin(10, 0, 0.5, 0, 0), 10.0);
        QVERIFY(!kalan_tahmin(2, 0, 0.5, 0, 0));
        QVERIFY(!kalan_tahmin(100, 0, 0.05, 0, 0));
    }

    void serit() {
        QWidget ev;
        ev.resize(900, 200);
        auto* s = new IlerlemeSeridi(&ev);
        s->setGeometry(0, 0, 900, 160);
        s->saat_ayarla([this] { return saat; });
        ev.show();
        QVERIFY(s->isHidden());
        QCOMPARE(ev.minimumSizeHint().width() < 300, true);

        // Calls before a job change nothing.
        s->ilerleme(1, 1, 2, "A");
        s->asamalari_kur({"A"});
        QVERIFY(s->isHidden());
        QCOMPARE(s->asamalar(), QStringList());

        saat = 1000;
        s->basla("Beyannameler alınıyor");
        QVERIFY(s->isVisible());
        QCOMPARE(s->cubuk->maximum(), 0);
        QCOMPARE(s->sure->text(), QStringLiteral("Geçen 00:00"));
        QCOMPARE(s->dugme_durdur->text(), QStringLiteral("Durdur"));
        s->asamalari_kur({"Giriş", " ", "Liste", "Dosyalar", "İşleme"});
        QCOMPARE(s->asamalar().size(), 4);
        QVERIFY(s->sure->text().endsWith(QStringLiteral(" · Kalan süre hesaplanıyor…")));
        saat = 1000 + 74000;
        s->ilerleme(3, 0, 25, {}, QStringLiteral("Dosyalar indiriliyor"));
        saat = 1000 + 134000;
        s->ilerleme(3, 12, 25);
        QCOMPARE(s->yuzde->text(), QStringLiteral("%62"));
        QCOMPARE(s->cubuk->value(), 620);
        QCOMPARE(s->sure->text(), QStringLiteral("Geçen 02:14 · Kalan ~1 dk 20 sn"));
        QVERIFY(s->asama_etiketi->text().contains(QStringLiteral("● Dosyalar (12/25)")));
        QVERIFY(s->asama_etiketi->text().contains(QStringLiteral("✔ Giriş")));
        QVERIFY(s->asama_etiketi->text().contains(QStringLiteral("○ İşleme")));
        QCOMPARE(s->adim->tamMetin(), QStringLiteral("Dosyalar indiriliyor"));
        // The time label gets its whole text once laid out; the step line gives way.
        QTRY_VERIFY_WITH_TIMEOUT(s->sure->width() >= s->sure->sizeHint().width(), 10000);
        ekran_goruntusu(&ev, QStringLiteral("is_ilerleme_calisiyor"));

        // A second start is a phase of the same job: clock and stages stay.
        s->basla("Dosyalar işleniyor");
        QCOMPARE(s->baslik->text(), QStringLiteral("Dosyalar işleniyor"));
        QCOMPARE(s->asamalar().size(), 4);
        QVERIFY(s->sure->text().startsWith(QStringLiteral("Geçen 02:14")));
        // A name not in the list at a known number keeps the number; past the end it is added.
        s->ilerleme(2, 0, 0, "Yeni ad");
        QCOMPARE(s->_k, 2);
        s->ilerleme(7, 0, 0, "Son");
        QCOMPARE(s->_k, 5);
        s->asama_ekle("Liste");
        QCOMPARE(s->_k, 2);

        saat += 5000;
        s->bitir("✔ 5 beyanname indi", "tamam");
        QVERIFY(!s->calisiyor);
        QCOMPARE(s->baslik->text(), QStringLiteral("✔ 5 beyanname indi"));
        QCOMPARE(s->sure->text(), QStringLiteral("Süre 02:19"));
        QCOMPARE(s->dugme_durdur->text(), QStringLiteral("Kapat"));
        QVERIFY(s->cubuk->isHidden() && s->adim->isHidden());
        QCOMPARE(s->property("durum").toString(), QStringLiteral("tamam"));
        ekran_goruntusu(&ev, QStringLiteral("is_ilerleme_tamam"));
        // A late progress line does not bring it back.
        s->ilerleme(1, 1, 1, "A");
        QVERIFY(s->cubuk->isHidden());
        QCOMPARE(s->property("durum").toString(), QStringLiteral("tamam"));

        // A job without stages: only the elapsed part; an end within a second shows no time.
        s->basla("Sorgu");
        QCOMPARE(s->cubuk->maximum(), 0);
        QCOMPARE(s->sure->text(), QStringLiteral("Geçen 00:00"));
        saat += 500;
        s->bitir("⚠ 1 sorun", "uyari");
        QVERIFY(s->sure->isHidden());
        ekran_goruntusu(&ev, QStringLiteral("is_ilerleme_uyari"));
        s->basla("Sorgu");
        s->bitir("✕ Sorgu tamamlanamadı", "hata");
        ekran_goruntusu(&ev, QStringLiteral("is_ilerleme_hata"));
        // The frame's left border takes each state's colour.
        const std::pair<const char*, const char*> renkler[] = {
            {"hata", bicim::RENK_HATA}, {"uyari", "#d4a72c"}, {"tamam", bicim::RENK_OK}, {"eylem", bicim::DENIZ}};
        for (const auto& [durum, renk] : renkler) {
            s->bitir(QStringLiteral("Sonuç"), QString::fromLatin1(durum));
            const QImage resim = s->grab().toImage();
            QCOMPARE(resim.pixelColor(1, resim.height() / 2).name(), QString::fromLatin1(renk));
        }
        s->basla("Sorgu");
        s->bitir({});
        QVERIFY(s->isHidden());
        // An end without a job shows the sentence without a time.
        s->bitir("Bilgi", "eylem");
        QVERIFY(s->isVisible() && s->sure->isHidden());
    }
};

QTEST_MAIN(TstParcaIsIlerleme)
#include "tst_parca_is_ilerleme.moc"
