// Report downloads on the fake Velon report screens in a robot-profile chromium: the checks
// that stop before any browser work, the trial balance's dates clipped into the open period
// under whichever names the form has (or its two date inputs; a single one stops), a PDF
// instead of a workbook, an existing target that stays, the voucher dumps' two parts, and the
// company switched to and back only when it was not open in a fitting year. The pure clipping rule as a table.
#include "Velon_Gonder/rapor.h"
#include "Velon_Gonder/rapor_ekrani.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/velon_ekrani.h"
#include "Velon_Gonder/velon_robot.h"
#include "destek/gecici_kok.h"
#include "destek/sahte_velon.h"
#include "destek/sahte_velon_robot.h"
#include "destek/test_tarayicisi.h"
#include "destek/robot_penceresi.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace r = velon_robot;
using destek::SahteVelon;

namespace {

using Satirlar = destek::RobotSatirlari;
using Alanlar = r::Alanlar;

} // namespace

Q_DECLARE_METATYPE(r::Alanlar)

class TstRaporIndir : public QObject {
    Q_OBJECT

    SahteVelon velon;
    std::unique_ptr<GeciciKok> kok;
    destek::EkTarayici robot;
    std::unique_ptr<r::Surucu> s;
    QString hata_;

    void uygulama() {
        QVERIFY(destek::velon_uygulamasinda(*s, velon));
        velon.kayitlari_temizle();
    }

    // Runs the job; its stop text (empty when it returned) and its exit code.
    QString indir(const QString& tur, const QString& hedef, const QString& firma, const QString& donem, const r::EkAlanlar& ek,
                  int* kod) {
        *kod = -1;
        try {
            *kod = r::rapor_indir(tur, hedef, firma, donem, {}, ek);
        } catch (const r::Durdurma& d) {
            *kod = 1;
            return d.mesaj();
        }
        return {};
    }

    QString klasor(const QString& ad) {
        const QString d = kok->yol(ad);
        QDir(d).removeRecursively();
        QDir().mkpath(d);
        return d;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(velon.baslat());
        kok = std::make_unique<GeciciKok>();
        destek::robot_ortami_kur(*kok, velon);
        // A trial-balance screen that answers with the sign-on login page.
        velon.ekran_ekle(QStringLiteral("t/raporMizanHazirla.do"), {}, [](SahteVelon& site, const destek::VelonIstek&, const QString&) {
            return destek::VelonCevap::yonlendir(site.giris_url());
        });
        s = destek::robot_penceresi_ac(robot, &hata_);
        HIZMET_GEREKLI(s, hata_);
    }

    void cleanupTestCase() { destek::robot_penceresi_kapat(s, robot, kok); }

    void init() {
        velon.sifirla();
        r::kipler() = r::Kipler{};
        r::kipler().BAGLANMA_PORTU = robot.port();
    }

    void tarih_kirp_data() {
        QTest::addColumn<Alanlar>("alanlar");
        QTest::addColumn<Alanlar>("beklenen");
        QTest::addColumn<bool>("degisti");
        const QString b = QStringLiteral("13/01/2026"), s_ = QStringLiteral("31/12/2026");
        QTest::newRow("baş kırpılır, iki adı birden")
            << Alanlar{{"TARIH_ILK", "01/01/2026"}, {"tarih_bas", "01/01/2026"}, {"TARIH_SON", "31/12/2026"}}
            << Alanlar{{"TARIH_ILK", b}, {"tarih_bas", b}, {"TARIH_SON", s_}} << true;
        QTest::newRow("dönem içinde") << Alanlar{{"TARIH_ILK", "01/02/2026"}, {"TARIH_SON", "28/02/2026"}}
                                      << Alanlar{{"TARIH_ILK", "01/02/2026"}, {"TARIH_SON", "28/02/2026"}} << false;
        QTest::newRow("dönemle kesişmez") << Alanlar{{"TARIH_ILK", "01/01/2025"}, {"TARIH_SON", "31/12/2025"}}
                                          << Alanlar{{"TARIH_ILK", "01/01/2025"}, {"TARIH_SON", "31/12/2025"}} << false;
        QTest::newRow("tarih olmayan ve hesap alanları dokunulmaz")
            << Alanlar{{"HESAP_KODU_ILK", "100"}, {"TARIH_SON", "31/01/2027"}, {"NOT_BAS", "metin"}}
            << Alanlar{{"HESAP_KODU_ILK", "100"}, {"TARIH_SON", s_}, {"NOT_BAS", "metin"}} << true;
        QTest::newRow("tarih yok") << Alanlar{{"HESAP_KODU_ILK", "100"}} << Alanlar{{"HESAP_KODU_ILK", "100"}} << false;
    }
    void tarih_kirp() {
        QFETCH(Alanlar, alanlar);
        QFETCH(Alanlar, beklenen);
        QFETCH(bool, degisti);
        QCOMPARE(r::tarih_alanlari_kirp(alanlar, QStringLiteral("13/01/2026"), QStringLiteral("31/12/2026")), degisti);
        QCOMPARE(alanlar, beklenen);
    }

    // Stops before the browser is touched.
    void once_durur_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("fis_tipi");
        QTest::addColumn<QString>("durdurma");
        QTest::newRow("hesap planında fiş tipi") << "hesap-plani" << "0,1"
                                                 << "DURDU: 'Hesap Planı Listesi' raporunda fiş tipi seçimi desteklenmiyor.";
        QTest::newRow("bilinmeyen tür") << "bilanco" << "" << "DURDU: bilinmeyen rapor türü: bilanco";
    }
    void once_durur() {
        QFETCH(QString, tur);
        QFETCH(QString, fis_tipi);
        QFETCH(QString, durdurma);
        uygulama();
        r::EkAlanlar ek;
        if (!fis_tipi.isEmpty()) ek.append({QStringLiteral("FIS_TIPI"), fis_tipi});
        Satirlar satirlar;
        int kod = 0;
        QCOMPARE(indir(tur, kok->yol(QStringLiteral("x.xlsx")), QStringLiteral("ALFA"), {}, ek, &kod), durdurma);
        QCOMPARE(kod, 1);
        QCOMPARE(velon.istek_sayisi(), 0);
        QVERIFY(satirlar.cikti.isEmpty());
    }

    // BETA's period starts on 13/01/2026: the start date is clipped under whichever name the
    // form has, or into the first of its two date inputs; BETA is switched to and back.
    void mizan_tarihleri_data() {
        QTest::addColumn<QString>("ilk_ad");
        QTest::addColumn<QString>("son_ad");
        QTest::newRow("tarih_bas") << "tarih_bas" << "tarih_bit";
        QTest::newRow("TARIH_ILK") << "TARIH_ILK" << "TARIH_SON";
        QTest::newRow("başka adlı iki tarih kutusu") << "bas_gunu" << "bitis_gunu";
    }
    void mizan_tarihleri() {
        QFETCH(QString, ilk_ad);
        QFETCH(QString, son_ad);
        velon.mizan_tarih_adlari(ilk_ad, son_ad);
        uygulama();
        const QString hedef = klasor(QStringLiteral("mizan_") + ilk_ad) + QStringLiteral("/mizan.xlsx");
        Satirlar satirlar;
        int kod = -1;
        const QString d = indir(QStringLiteral("mizan"), hedef, QStringLiteral("BETA"), {},
                                {{"TARIH_ILK", "01/01/2026"}, {"TARIH_SON", "31/12/2026"}, {"FIS_TIPI", "0,1,2,3"}}, &kod);
        QVERIFY2(d.isEmpty(), qPrintable(d + QLatin1Char('\n') + satirlar.cikti.join('\n')));
        QCOMPARE(kod, 0);
        QCOMPARE(satirlar.cikti.count(QStringLiteral("  [!] Tarih aralığı Velon'un açık dönemine (13/01/2026–31/12/2026) uyduruldu.")), 1);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("rapor")), 1);
        const auto a = velon.olaylar(QStringLiteral("rapor")).first().ayrinti;
        QCOMPARE(a.value(ilk_ad), QStringLiteral("13/01/2026"));
        QCOMPARE(a.value(son_ad), QStringLiteral("31/12/2026"));
        QCOMPARE(a.value("fis_tipi"), QStringLiteral("0,1,2,3"));
        QCOMPARE(satirlar.cikti.contains(QStringLiteral("  [OK] tarih alanları: %1 · %2").arg(ilk_ad, son_ad)),
                 ilk_ad == QLatin1String("bas_gunu"));
        QCOMPARE(satirlar.cikti.last(), QStringLiteral("  [OK] önceki firmaya dönüldü (ALFA)"));
        QVERIFY(satirlar.cikti.contains(QStringLiteral("INDIRILEN: ") + QDir::toNativeSeparators(hedef)));
        QVERIFY(QFileInfo(hedef).size() > 0);
        QCOMPARE(velon.calisilan_sirket(), QStringLiteral("1001"));
    }

    // A trial-balance form with neither date name and a single date input stops naming both
    // dates before 'Rapor' is pressed.
    void mizan_tek_tarih() {
        velon.mizan_tarih_adlari(QStringLiteral("bas_gunu"), {});
        uygulama();
        Satirlar satirlar;
        int kod = -1;
        const QString d = indir(QStringLiteral("mizan"), klasor(QStringLiteral("tek_tarih")) + QStringLiteral("/mizan.xlsx"),
                                QStringLiteral("ALFA"), {}, {{"TARIH_ILK", "01/02/2026"}, {"TARIH_SON", "28/02/2026"}}, &kod);
        QVERIFY2(d.startsWith(QStringLiteral("DURDU: 'Mizan' ekranında TARIH_ILK, TARIH_SON alanı bulunamadı — 'Rapor' düğmesine "
                                             "basılmadı. (Ekran dökümü: ")),
                 qPrintable(d));
        QCOMPARE(kod, 1);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("rapor")), 0);
        QVERIFY(satirlar.cikti.filter(QStringLiteral("tarih alanları")).isEmpty());
    }

    // The company open in a fitting year is neither switched nor switched back; an existing
    // target stays and the download takes a stamped name beside it.
    void var_olan_hedef() {
        uygulama();
        const QString d = klasor(QStringLiteral("muavin"));
        const QString hedef = d + QStringLiteral("/muavin.xlsx");
        QFile f(hedef);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("eski");
        f.close();
        Satirlar satirlar;
        int kod = -1;
        QCOMPARE(indir(QStringLiteral("muavin"), hedef, QStringLiteral("ALFA"), {}, {{"HESAP_KODU_ILK", "102"}, {"HESAP_KODU_SON", "102.99"}}, &kod),
                 QString());
        QCOMPARE(kod, 0);
        QVERIFY(satirlar.cikti.contains(QStringLiteral("  [OK] zaten hedef firmada (ALFA)")));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("firma_degistir")), 0);
        QVERIFY(satirlar.cikti.filter(QStringLiteral("önceki firma")).isEmpty());
        QFile eski(hedef);
        QVERIFY(eski.open(QIODevice::ReadOnly));
        QCOMPARE(eski.readAll(), QByteArray("eski"));
        const QStringList l = QDir(d).entryList({QStringLiteral("muavin *.xlsx")}, QDir::Files);
        QCOMPARE(l.size(), 1);
        QCOMPARE(satirlar.cikti.filter(QStringLiteral("INDIRILEN: ")), QStringList{QStringLiteral("INDIRILEN: ") + QDir::toNativeSeparators(QDir(d).filePath(l.first()))});
        QCOMPARE(velon.olaylar(QStringLiteral("rapor")).first().ayrinti.value("HESAP_KODU_SON"), QStringLiteral("102.99"));
    }

    // A company open in another year than asked is switched and switched back.
    void baska_yil() {
        uygulama();
        const QString hedef = klasor(QStringLiteral("yevmiye")) + QStringLiteral("/yevmiye.xlsx");
        Satirlar satirlar;
        int kod = -1;
        QCOMPARE(indir(QStringLiteral("yevmiye"), hedef, QStringLiteral("ALFA"), QStringLiteral("2025"),
                       {{"TARIH_ILK", "01/03/2025"}, {"TARIH_SON", "31/03/2025"}}, &kod),
                 QString());
        QCOMPARE(kod, 0);
        QVERIFY(satirlar.cikti.contains(QStringLiteral("  [OK] dönem: 2025")));
        // Both twins of the journal's dates are filled.
        const auto a = velon.olaylar(QStringLiteral("rapor")).first().ayrinti;
        QCOMPARE(a.value("P_FIS_TARIHI_ILK"), QStringLiteral("01/03/2025"));
        QCOMPARE(a.value("tarih_bas"), QStringLiteral("01/03/2025"));
        QCOMPARE(satirlar.cikti.last(), QStringLiteral("  [OK] önceki firmaya dönüldü (ALFA)"));
        QCOMPARE(velon.calisilan_donem(), QStringLiteral("5002"));
    }

    // The voucher dumps: both files in the folder and three result lines, the folder last.
    void fis_dokumu() {
        uygulama();
        const QString d = klasor(QStringLiteral("dokum"));
        Satirlar satirlar;
        int kod = -1;
        QCOMPARE(indir(QStringLiteral("fis-dokumu"), d, {}, {}, {}, &kod), QString());
        QCOMPARE(kod, 0);
        QCOMPARE(satirlar.cikti.filter(QStringLiteral("INDIRILEN: ")),
                 (QStringList{"INDIRILEN: " + QDir::toNativeSeparators(d + "/fis-dokumu-gelir.xlsx"),
                              "INDIRILEN: " + QDir::toNativeSeparators(d + "/fis-dokumu-gider.xlsx"),
                              "INDIRILEN: " + QDir::toNativeSeparators(d)}));
        QVERIFY(satirlar.cikti.contains(QStringLiteral("  Açık firma: ALFA — rapor bu firmadan alınacak.")));
        const auto o = velon.olaylar(QStringLiteral("rapor"));
        QCOMPARE(o.size(), 2);
        QCOMPARE(o.at(0).ayrinti.value("FIS_TURU"), QStringLiteral("G"));
        QCOMPARE(o.at(1).ayrinti.value("FIS_TURU"), QStringLiteral("C"));
    }

    // The session drops after the switch: 4, and the warning that the previous company could
    // not be selected again.
    void gecis_sonrasi_dusme() {
        velon.menu_cikar(QStringLiteral("raporMizanHazirla.do"));
        velon.menu_ekle({QStringLiteral("Mizan"), QStringLiteral("t/raporMizanHazirla.do")});
        uygulama();
        Satirlar satirlar;
        int kod = -1;
        QCOMPARE(indir(QStringLiteral("mizan"), klasor(QStringLiteral("dusme")), QStringLiteral("BETA"), {}, {}, &kod), QString());
        QCOMPARE(kod, 4);
        QVERIFY(satirlar.cikti.contains(QStringLiteral("OTURUM_SEBEBI: dustu_giris_sayfasi")));
        QCOMPARE(satirlar.cikti.last(), QStringLiteral("  [!] ÖNCEKİ FİRMA GERİ ALINAMADI — Velon'daki seçili firmayı kontrol edin."));
        QCOMPARE(satirlar.hata.first(), QStringLiteral("DURDU: rapor ekranı açılırken Velon oturumu düştü — Velon oturumu düşmüş görünüyor."));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("rapor")), 0);
    }

    // A PDF instead of a workbook stops; the temporary download folder goes with the job.
    void pdf_iner() {
        velon.rapor_koy(QStringLiteral("raporMuhasebeHesapKarti.do"), {QStringLiteral("plan.pdf"), QByteArrayLiteral("%PDF-1.4\n%%EOF\n"), {}});
        uygulama();
        Satirlar satirlar;
        int kod = -1;
        const QString d = indir(QStringLiteral("hesap-plani"), klasor(QStringLiteral("plan")), {}, {}, {}, &kod);
        QVERIFY2(d.startsWith(QStringLiteral("DURDU: Excel yerine başka tür indi: ")), qPrintable(d));
        QVERIFY(d.contains(QLatin1String("plan.pdf")));
        QCOMPARE(kod, 1);
        const QString gecici = d.section(QStringLiteral("indi: "), 1).section(QStringLiteral(" — "), 0, 0);
        QVERIFY2(!QFileInfo::exists(gecici), qPrintable(gecici));
    }
};

QTEST_GUILESS_MAIN(TstRaporIndir)
#include "tst_rapor_indir.moc"
