// The main window's integration run end to end: the board's plan goes through the real job
// strip to the real Velon robot (the program's own robot mode as a child), which works the fake
// Velon site's integration screens in a robot-profile chromium; the result reaches the office
// pool and the notice strip, and the run folder is gone afterwards.
#include "Arayuz/entegrasyon/ekran_entegrasyon.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "Velon_Gonder/velon_ekrani.h"
#include "robotlu_pencere.h"
#include "sahte_velon.h"
#include "sahte_velon_entegrasyon.h"

#include <QDir>
#include <QtTest/QtTest>

using namespace arayuz;
namespace en = cekirdek::entegrasyon;
using altyapi::Json;

class TstAnaPencereEntegrasyonRobot : public QObject {
    Q_OBJECT

    destek::SahteVelon velon;
    std::unique_ptr<destek::SahteEntegrasyon> ent;
    RobotluPencere robot_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(velon.baslat());
        ent = std::make_unique<destek::SahteEntegrasyon>(velon);
        QString neden;
        HIZMET_GEREKLI(robot_.kur(velon, &neden), neden);
    }

    void cleanupTestCase() { robot_.kapat(); }

    void kosu() {
        Json bt = cekirdek::beyanname_takip::havuz_oku();
        bt["musteriler"] = Json::parse(R"({
            "0123456789": {"sirket_id": "1001", "ad": "ALFA YAPI İNŞAAT TİCARET LTD. ŞTİ.", "kisa_ad": "ALFA"},
            "9876543210": {"sirket_id": "1002", "ad": "BETA GIDA SANAYİ VE TİCARET A.Ş.", "kisa_ad": "BETA"}})");
        QVERIFY(cekirdek::beyanname_takip::havuz_yaz(bt));
        Json h = en::_bos_havuz();
        en::secim_yaz(h, QStringLiteral("1001"), {QStringLiteral("qr_alis")});
        en::secim_yaz(h, QStringLiteral("1002"), {QStringLiteral("qr_alis"), QStringLiteral("efix")});
        QVERIFY(en::havuz_yaz(h));
        const QStringList once = QDir(QDir::tempPath()).entryList({QStringLiteral("velon_aen_*")}, QDir::Dirs | QDir::NoDotAndDotDot);

        AnaPencere p;
        QVERIFY(yedek_bitsin(p));
        p.entegrasyonu_ac();
        velon.kayitlari_temizle();
        QVERIFY(p._entegrasyon_baslat({{QStringLiteral("getir"), false},
                                       {QStringLiteral("bas"), QDate(2026, 9, 1)},
                                       {QStringLiteral("bit"), QDate(2026, 9, 30)}}));
        VelonIsSeridi* serit = p.ciktilar->is_seridi;
        QVERIFY2(QTest::qWaitFor([&] { return p._entegrasyon_istek.isEmpty() && !serit->calisiyor(); }, 300000),
                 qPrintable(p.bildirim_seridi()->text()));

        // The robot searched the three screens and came back to the company it found open.
        QStringList aramalar;
        for (const auto& o : velon.olaylar(QStringLiteral("aen_arama"))) aramalar << o.ayrinti.value("kod");
        QCOMPARE(aramalar, (QStringList{"qr_alis", "qr_alis", "efix"}));
        QCOMPARE(velon.calisilan_sirket(), QStringLiteral("1001"));
        const Json havuz = en::havuz_oku();
        QVERIFY2(havuz["sonuc"].contains("1001") && havuz["sonuc"].contains("1002"), havuz.dump().c_str());
        const QString metin = QString::fromStdString(havuz["sonuc"].dump());
        QVERIFY2(metin.contains(QStringLiteral("QRALIS000000001")) && metin.contains(QStringLiteral("EFIX000000002")), qPrintable(metin));
        QCOMPARE(int(havuz["kosular"].size()), 1);
        QVERIFY2(p.bildirim_seridi()->text().startsWith(QStringLiteral("Entegrasyon: 2 firma")), qPrintable(p.bildirim_seridi()->text()));
        QCOMPARE(QDir(QDir::tempPath()).entryList({QStringLiteral("velon_aen_*")}, QDir::Dirs | QDir::NoDotAndDotDot), once);
        QVERIFY(QDir::tempPath().startsWith(robot_.ortam->kok.yol()));
    }
};

QTEST_MAIN(TstAnaPencereEntegrasyonRobot)
#include "tst_ana_pencere_entegrasyon_robot.moc"
