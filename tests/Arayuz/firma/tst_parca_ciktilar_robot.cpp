// The outputs panel's send end to end: a card's "Velon'a Gönder" goes through the real job strip
// to the real Velon robot (the program's own robot mode as a child), which cuts the vouchers on
// the fake Velon site in a robot-profile chromium. A card sent whole asks before it is sent
// again, naming the earlier send's time and Velon's numbers, and "Vazgeç" sends nothing; sent
// again all the same, Velon cuts the same vouchers a second time, and when the session times out
// in the middle of that cut the card keeps the numbers seen cut and asks again before the next.
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "modal_kutu.h"
#include "robotlu_pencere.h"
#include "sahte_velon.h"

#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QtTest>

using namespace arayuz;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;
namespace vg = cekirdek::velon_gonder;

class TstParcaCiktilarRobot : public QObject {
    Q_OBJECT

    destek::SahteVelon velon;
    RobotluPencere robot_;

    // The card of the sample company's bank file, after a refresh.
    static const CiktiKarti* kart(const CiktilarPaneli& p) { return p.kartlar.isEmpty() ? nullptr : &p.kartlar.first(); }

    // The card's send pressed and its question answered "Vazgeç": the question's record; true in
    // `bos` when "Vazgeç" was the default and nothing started.
    static std::shared_ptr<KutuKaydi> vazgecilen(CiktilarPaneli& p, bool* bos) {
        auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        kart(p)->gonder->click();
        *bos = vazgec->varsayilan == QStringLiteral("Vazgeç") && !p.is_seridi->calisiyor() && !p.gonderim;
        return vazgec;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(velon.baslat());
        QString neden;
        HIZMET_GEREKLI(robot_.kur(velon, &neden), neden);
    }

    void cleanupTestCase() {
        modal::kanca() = nullptr;
        robot_.kapat();
    }

    void yeniden_gonderim() {
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI);
        const QString demo = fm::firma_dizini(sn::DEMO_ADI);
        QVERIFY(vg::esleme_yaz(demo, QStringLiteral("ALFA"), QStringLiteral("0123456789")));
        // Velon gives numbers of its own: V0001, V0002, …
        destek::VelonAktarim a;
        a.velon_no_oneki = QStringLiteral("V");
        velon.aktarim_koy(a);
        modal::kanca() = kutuyu_yanitla::kapida;

        CiktilarPaneli p;
        p.resize(380, 760);
        p.show();
        p.goster(sn::DEMO_ADI);
        QVERIFY(kart(p));
        const fm::Cikti R = kart(p)->kayit;
        const int fisler = int(vg::fis_kunyeleri(R.yol).size());
        QVERIFY2(fisler >= 3 && fisler <= 50, qPrintable(QString::number(fisler)));
        QCOMPARE(kart(p)->gonder->text(), QStringLiteral("Velon'a Gönder"));
        QSignalSpy bitti(p.is_seridi, &VelonIsSeridi::bitti);

        // The first send: every voucher cut, the card marked.
        velon.kayitlari_temizle();
        kart(p)->gonder->click();
        QVERIFY2(QTest::qWaitFor([&] { return bitti.count() == 1; }, 240000), qPrintable(p.is_seridi->kayit_alani->toPlainText()));
        QVERIFY2(bitti.first().first().toBool(), qPrintable(p.is_seridi->kayit_alani->toPlainText()));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("yukle")), 1);
        QStringList ilk;
        for (int i = 1; i <= fisler; ++i) ilk << QStringLiteral("V%1").arg(i, 4, 10, QLatin1Char('0'));
        QCOMPARE(velon.kesilen_fisler(), ilk);
        QVERIFY(kart(p));
        const QString bugun = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(kart(p)->yukleme->text(), QStringLiteral("✔ Velon'a yüklendi · ") + bugun);
        QCOMPARE(kart(p)->gonder->text(), QStringLiteral("Yeniden Gönder…"));

        // "Velon'a Gönder" again: the question names the earlier send; "Vazgeç" sends nothing.
        velon.kayitlari_temizle();
        {
            bool bos = false;
            const auto vazgec = vazgecilen(p, &bos);
            QVERIFY(vazgec->goruldu);
            QVERIFY(bos);
            QCOMPARE(vazgec->baslik, QStringLiteral("Bu dosya Velon'a gönderildi"));
            QVERIFY(vazgec->dugmeler.contains(QStringLiteral("Yine de Gönder")));
            const std::optional<altyapi::Json> g = cekirdek::islem_defteri::gonderim(demo, QFileInfo(R.yol).fileName());
            QVERIFY(g);
            const QString zaman = QString::fromStdString((*g)["zaman"].get<std::string>());
            QVERIFY2(zaman.startsWith(bugun), qPrintable(zaman));
            const QString beklenen = QStringLiteral("Bu dosya %1 tarihinde Velon'a gönderildi; Velon %2 fiş kesti: %3.")
                                         .arg(zaman, QString::number(fisler), ilk.mid(0, 10).join(QStringLiteral(", ")) +
                                                                                  (fisler > 10 ? QStringLiteral(" … (+%1)").arg(fisler - 10) : QString()));
            QVERIFY2(vazgec->metin.contains(beklenen), qPrintable(vazgec->metin + QLatin1Char('\n') + beklenen));
        }
        QCOMPARE(velon.olay_sayisi(QStringLiteral("yukle")), 0);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("fis_kes")), 0);
        QCOMPARE(velon.kesilen_fisler(), ilk);

        // "Yine de Gönder": Velon cuts the vouchers again (a second booking), and its session times
        // out after the second of them. The strip does not repeat the job; the card keeps the two
        // numbers seen cut and asks before the next send, naming them.
        a.kesim.tur = destek::VelonKesim::Tur::OturumDuser;
        a.kesim.kesilen = 2;
        // At Velon's own pace, a voucher taking several of the robot's readings: the session
        // times out while Velon works on the third.
        a.kesim.aralik_ms = 1200;
        a.velon_no_ilk = fisler + 1;
        velon.aktarim_koy(a);
        QVERIFY(destek::velon_uygulamasinda(*robot_.s, velon));
        velon.kayitlari_temizle();
        {
            auto yine = kutuyu_yanitla::dugme(QStringLiteral("Yine de Gönder"));
            kart(p)->gonder->click();
            QVERIFY(yine->goruldu);
        }
        QVERIFY2(QTest::qWaitFor([&] { return bitti.count() == 2 && !p.is_seridi->calisiyor(); }, 240000),
                 qPrintable(p.is_seridi->kayit_alani->toPlainText()));
        const QString kayit = p.is_seridi->kayit_alani->toPlainText();
        QVERIFY2(!bitti.last().first().toBool(), qPrintable(kayit));
        const QStringList ikinci{QStringLiteral("V%1").arg(fisler + 1, 4, 10, QLatin1Char('0')),
                                 QStringLiteral("V%1").arg(fisler + 2, 4, 10, QLatin1Char('0'))};
        QVERIFY2(bitti.last().at(1).toStringList() == ikinci, qPrintable(kayit));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("yukle")), 1);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("fis_kes")), 1);
        QCOMPARE(velon.kesilen_fisler(), ilk + ikinci);
        QVERIFY2(kayit.contains(QStringLiteral("DURDU: Velon oturumu fiş kesimi sırasında düştü — oturum düşmeden önce %1 fişten 2 "
                                               "tanesinin kesildiği görüldü: %2.")
                                    .arg(QString::number(fisler), ikinci.join(QStringLiteral(", ")))),
                 qPrintable(kayit));
        QVERIFY2(!kayit.contains(QStringLiteral("saniyedir")) && !kayit.contains(QStringLiteral("… 0/")), qPrintable(kayit));
        QVERIFY2(p.is_seridi->sonuc->isVisible() && p.is_seridi->sonuc->text().contains(QStringLiteral("2 tanesinin kesildiği görüldü")),
                 qPrintable(p.is_seridi->sonuc->text()));
        const std::optional<altyapi::Json> yarim = cekirdek::islem_defteri::yarim_kesim(demo, QFileInfo(R.yol).fileName());
        QVERIFY(yarim);
        QCOMPARE(QString::fromStdString((*yarim)["fis_nolari"].dump()),
                 QStringLiteral("[\"%1\",\"%2\"]").arg(ikinci.at(0), ikinci.at(1)));
        QVERIFY(kart(p));
        QVERIFY(kart(p)->gonderim);
        QVERIFY2(kart(p)->gonderim->text().endsWith(QStringLiteral("— Velon 2 fiş kesti: ") + ikinci.join(QStringLiteral(", "))),
                 qPrintable(kart(p)->gonderim->text()));
        velon.kayitlari_temizle();
        {
            bool bos = false;
            const auto vazgec = vazgecilen(p, &bos);
            QVERIFY(vazgec->goruldu);
            QVERIFY(bos);
            QCOMPARE(vazgec->baslik, QStringLiteral("Fişler Velon'a geçmiş olabilir"));
            QVERIFY2(vazgec->metin.contains(QStringLiteral("Velon 2 fiş kesti: ") + ikinci.join(QStringLiteral(", "))),
                     qPrintable(vazgec->metin));
        }
        QCOMPARE(velon.olay_sayisi(QStringLiteral("yukle")), 0);
    }
};

QTEST_MAIN(TstParcaCiktilarRobot)
#include "tst_parca_ciktilar_robot.moc"
