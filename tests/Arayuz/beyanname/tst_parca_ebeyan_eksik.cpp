// The tax-portal busy gate and the robot runner against the scripted fake robot: lines split
// over reads, the step markers, the security-code bridge with the wrong-code note, a stop line,
// a silent end, a stop by the user, a program that cannot start, and an announced foreign path.
#include "Arayuz/beyanname/parca_ebeyan_eksik.h"
#include "Arayuz/beyanname/parca_gib_kilidi.h"
#include "Arayuz/velon/diyalog_captcha.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "gecici_kok.h"
#include "modal_kutu.h"
#include "sahte_robot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace arayuz;

namespace {

class SahteIs : public QObject, public gib_kilidi::GibIsi {
public:
    bool acik = true;
    bool calisiyor() const override { return acik; }
};

} // namespace

class TstParcaEbeyanEksik : public QObject {
    Q_OBJECT

    GeciciKok kok;

private Q_SLOTS:
    void kilit() {
        QCOMPARE(gib_kilidi::mesgul(), QString());
        SahteIs sekme;
        gib_kilidi::kaydet(&sekme, gib_kilidi::CARI_SORGUSU);
        // The second registration of the same job must not leave a spare entry: below, the gate
        // that excludes this job has to come back empty.
        gib_kilidi::kaydet(&sekme, gib_kilidi::CARI_SORGUSU);
        QCOMPARE(gib_kilidi::mesgul(), QStringLiteral("Müşteri Cari › GİB sorgusu"));
        // The job passed in is left out of the answer, so a job asking before its own start is not
        // blocked by itself.
        QCOMPARE(gib_kilidi::mesgul(&sekme), QString());
        {
            // The inner scope destroys this job while it is still registered and still reports
            // itself as running. The gate must then drop it without calling into the dead object.
            auto gecici = std::make_unique<SahteIs>();
            gib_kilidi::kaydet(gecici.get(), gib_kilidi::BEYANNAME_ISI);
            sekme.acik = false;
            QCOMPARE(gib_kilidi::mesgul(), QStringLiteral("Beyanname Takibi › e-Beyanname"));
        }
        // A finished one and a destroyed one are dropped without a failure.
        QCOMPARE(gib_kilidi::mesgul(), QString());
        sekme.acik = true;
        QCOMPARE(gib_kilidi::mesgul(), QString());  // dropped once ended: a new start registers again
        QCOMPARE(gib_kilidi::mesgul_metni("X"), QStringLiteral("GİB penceresi şu an başka bir işte (X) — o bitince yeniden deneyin."));
    }

    void kosu() {
        SahteRobot robot;
        const QString cikti = robot.yol("sonuc.json");
        // The first marker is written without a line end and finished 150 ms later, so it arrives
        // in two reads. Only a reader that keeps the unfinished part can report "Entegrasyon
        // Yönetimi açılıyor" as one step.
        robot.kosu()
            .yaz("  … Entegrasyon Yönet")
            .bekle_ms(150)
            .satir("imi açılıyor")
            .satir("[OK] e-Beyan API tokeni alındı")
            .satir("rastgele satır")
            .satir("CAPTCHA_RESMI: /yok/kod1.png")
            .oku()
            .satir("CAPTCHA_RESMI_YOK")
            .oku()
            .satir("SONUC_DOSYASI: " + robot.yol("baska.json"))
            .dosya(robot.yol("baska.json"), "{}")
            .dosya(cikti, "{}")
            .cikis(0);
        QWidget pencere;
        // The result path is given twice: in the command for the robot, and to the job, which must
        // report this one at the end.
        EbeyanEksikIsi is(cekirdek::velon_gonder::robot_komutu({"--gib-sorgu", "ofis", "--cikti", cikti}), cikti, &pencere);
        QStringList notlar;
        QStringList basliklar;
        int n = 0;
        auto cevap = kutuyu_yanitla::yanitla(
            [&](QWidget* kutu, KutuKaydi&) {
                auto* d = qobject_cast<CaptchaDiyalogu*>(kutu);
                QVERIFY(d);
                QVERIFY(!d->yenilenebilir);
                basliklar << d->windowTitle();
                notlar << d->not_etiketi->text();
                // The blanks around the code are deliberate. The robot has to receive "KOD1" and
                // "KOD2", so the answer is trimmed on its way.
                d->kutu->setText(QStringLiteral(" KOD%1 ").arg(++n));
                QTest::mouseClick(d->dugme_gonder, Qt::LeftButton);
            },
            kutuyu_yanitla::tur<CaptchaDiyalogu>(), true);
        QSignalSpy adimlar(&is, &EbeyanEksikIsi::adim);
        QSignalSpy bitti(&is, &EbeyanEksikIsi::bitti);
        is.basla();
        QVERIFY(is.calisiyor());
        // The gate must be taken as soon as basla() returns, before any robot output has been
        // handled.
        QCOMPARE(gib_kilidi::mesgul(), gib_kilidi::BEYANNAME_ISI);
        QTRY_COMPARE_WITH_TIMEOUT(bitti.count(), 1, 60000);
        QCOMPARE(bitti.at(0).at(0).toString(), cikti);  // the announced path is not taken
        QCOMPARE(bitti.at(0).at(1).toString(), QString());
        QStringList a;
        for (const auto& s : adimlar) a << s.at(0).toString();
        // Markers such as "…" and "[OK]" are cut from the step text, and the unmarked line gives
        // no step. Each code request adds one waiting step, hence two at the end.
        QCOMPARE(a, (QStringList{"Entegrasyon Yönetimi açılıyor", "e-Beyan API tokeni alındı", "GİB güvenlik kodu bekleniyor…",
                                 "GİB güvenlik kodu bekleniyor…"}));
        QCOMPARE(basliklar.size(), 2);
        QCOMPARE(basliklar[0], QStringLiteral("GİB güvenlik kodu"));
        QVERIFY(!notlar[0].contains("TUTMADI"));
        QVERIFY2(notlar[1].startsWith(QStringLiteral("Önceki kod TUTMADI — GİB yeni bir kod verdi, bunu girin.")), qPrintable(notlar[1]));
        QCOMPARE(robot.cagrilar().at(0).girdiler, (QStringList{"KOD1", "KOD2"}));
        QVERIFY(!is.calisiyor());
        QCOMPARE(gib_kilidi::mesgul(), QString());
    }

    void bitisler_data() {
        QTest::addColumn<bool>("durdur_satiri");
        QTest::addColumn<QString>("sebep");
        QTest::newRow("DURDU") << true << "Bu firmanın GİB şifresi girilmemiş";
        QTest::newRow("sessiz") << false << "robot sonuç vermeden durdu";
    }
    // Both rows end with code 2 and no result file. The stop line's text becomes the reason when
    // there is one, otherwise a fixed sentence does; the path stays empty in both.
    void bitisler() {
        QFETCH(bool, durdur_satiri);
        QFETCH(QString, sebep);
        SahteRobot robot;
        auto k = robot.kosu();
        if (durdur_satiri) k.satir("DURDU: Bu firmanın GİB şifresi girilmemiş");
        k.cikis(2);
        EbeyanEksikIsi is(cekirdek::velon_gonder::robot_komutu({"--gib-sorgu"}), robot.yol("yok.json"), nullptr);
        QSignalSpy bitti(&is, &EbeyanEksikIsi::bitti);
        is.basla();
        QTRY_COMPARE_WITH_TIMEOUT(bitti.count(), 1, 60000);
        QCOMPARE(bitti.at(0).at(0).toString(), QString());
        QCOMPARE(bitti.at(0).at(1).toString(), sebep);
    }

    void durdurma() {
        SahteRobot robot;
        // Nothing in this test releases the wait, so the run is still going when durdur() is
        // called.
        robot.kosu().satir("… bekliyor").bekle("asla").cikis(0);
        EbeyanEksikIsi is(cekirdek::velon_gonder::robot_komutu({"--gib-sorgu"}), robot.yol("yok.json"), nullptr);
        QSignalSpy adimlar(&is, &EbeyanEksikIsi::adim);
        QSignalSpy bitti(&is, &EbeyanEksikIsi::bitti);
        is.basla();
        // Waiting for the first step proves that the robot is really running before it is stopped.
        QTRY_COMPARE_WITH_TIMEOUT(adimlar.count(), 1, 60000);
        is.durdur();
        QVERIFY(is.durduruldu);
        // The job counts as stopped at once, while bitti may arrive later through the event loop
        // and is therefore waited for.
        QVERIFY(!is.calisiyor());
        QTRY_COMPARE_WITH_TIMEOUT(bitti.count(), 1, 10000);
        QCOMPARE(bitti.at(0).at(0).toString(), QString());
    }

    void baslatilamayan() {
        EbeyanEksikIsi is({kok.yol("olmayan_program")}, kok.yol("s.json"), nullptr);
        QSignalSpy bitti(&is, &EbeyanEksikIsi::bitti);
        is.basla();
        QTRY_COMPARE_WITH_TIMEOUT(bitti.count(), 1, 10000);
        QCOMPARE(bitti.at(0).at(1).toString(), QStringLiteral("robot başlatılamadı"));
        QVERIFY(!is.calisiyor());
        QCOMPARE(gib_kilidi::mesgul(), QString());
        // Another pass of the event loop would deliver a second, queued bitti. A failed start must
        // be reported exactly once.
        QCoreApplication::processEvents();
        QCOMPARE(bitti.count(), 1);
    }
};

QTEST_MAIN(TstParcaEbeyanEksik)
#include "tst_parca_ebeyan_eksik.moc"
