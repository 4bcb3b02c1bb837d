// The program entry: the command-line modes of the real executable (usage, exit codes, the
// self-test on a fresh sample company, the company-key guard), the self-test and journal
// reports with a failing component or analysis, robot mode, the crash hooks (repeated faults,
// threads, Qt messages), the start-up failure box and the bare main window.
#include "Altyapi/sistem.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/kabuk/kalemto.h"
#include "Arayuz/kabuk/uygulama.h"
#include "Arayuz/ortak/isciler.h"
#include "Cekirdek/banka/yevmiye.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/surum.h"
#include "Arayuz/kabuk/parca_rail.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "gunluk_toplayici.h"
#include "kalemto_cocugu.h"
#include "modal_kutu.h"

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QtTest/QtTest>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

using namespace arayuz;
namespace k = arayuz::kalemto;
namespace gunluk = cekirdek::gunluk;

namespace {

using Sonuc = KalemtoCocugu;

// Runs the executable against the fixture's data root and profile.
Sonuc calistir(const GeciciKok& kok, const QStringList& arg) {
    // The third argument is the child's working folder: kendini_sina_temiz passes the relative
    // report path yeni/r.txt and looks for the file under kok.yol().
    return kalemto_calistir(arg, kok_ortami(kok), kok.yol(), {}, 180000);
}

QString program() { return kalemto_programi(); }

// A file that can't be opened reads as an empty string, the same as an empty file, so a test that
// needs to tell the two apart checks for existence itself.
QString oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Records the first message box, then clicks its first button; keeps counting later boxes.
std::shared_ptr<KutuKaydi> kutu_izleyici() {
    // The cast to QMessageBox holds because the tur<QMessageBox>() filter picks the widgets passed
    // to the lambda.
    return kutuyu_yanitla::yanitla(
        [](QWidget* w, KutuKaydi&) { static_cast<QMessageBox*>(w)->buttons().value(0)->click(); },
        kutuyu_yanitla::tur<QMessageBox>(), true);
}

} // namespace

// Qt Test runs the private slots in order, and a slot whose name ends in _data fills the rows for
// the slot of the same name without it. Several tests swap a process-wide hook of the program
// (component loaders, analysis, robot loader, window factory). They put the old one back before
// checking the result, because a failed QCOMPARE returns from the slot at once and would leave the
// replacement in place for the tests that follow.
class TstKalemto : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row. Both resets concern state shared by the
    // whole process: a fault text already reported would post no second notice, and a notice
    // target left by a failed test would still refer to that test's dead local variables.
    void init() {
        gunluk::bildirilenleri_sifirla();
        UygulamaQ::cokme_bildirimi = {};
    }

    void bayrak_degeri_data() {
        QTest::addColumn<QStringList>("arg");
        QTest::addColumn<QString>("deger");
        QTest::newRow("değer") << QStringList{"--rapor", "r.txt"} << "r.txt";
        QTest::newRow("yok") << QStringList{"--kendini-sina", "DEMO"} << "";
        // The flag is the last argument, so there is nothing to take as its value and the result
        // is empty.
        QTest::newRow("sonda") << QStringList{"DEMO", "--rapor"} << "";
        // A following argument that is itself a flag doesn't count as a value. The usage rows of
        // komut_satiri_data depend on the same rule.
        QTest::newRow("ardında bayrak") << QStringList{"--rapor", "--kendini-sina"} << "";
        QTest::newRow("ilk geçiş") << QStringList{"--rapor", "a", "--rapor", "b"} << "a";
    }
    void bayrak_degeri() {
        QFETCH(QStringList, arg);
        QFETCH(QString, deger);
        QCOMPARE(k::_bayrak_degeri(arg, QStringLiteral("--rapor")), deger);
    }

    // The real executable: dispatch, usage lines, exit codes, the key guard; no log is started.
    void komut_satiri_data() {
        // An empty beklenen matches any output, since a string contains the empty string, and an
        // empty olmayan switches the second check off. Such a row tests little more than the exit
        // code.
        QTest::addColumn<QStringList>("arg");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("beklenen");
        QTest::addColumn<QString>("olmayan");
        const QString ks = QStringLiteral("Kullanım: Kalemto.exe --kendini-sina <FIRMA> [--rapor <dosya>]\n");
        const QString ys = QStringLiteral("Kullanım: Kalemto.exe --yevmiye-sina <FIRMA> <yevmiye.xlsx> [--rapor <dosya>]\n");
        QTest::newRow("kendini-sina firmasız") << QStringList{"--kendini-sina"} << 2 << ks << "";
        // The word after --kendini-sina is a flag, not a company, so this is the same usage error
        // as giving no company at all.
        QTest::newRow("kendini-sina ardından rapor") << QStringList{"--kendini-sina", "--rapor", "x"} << 2 << ks << "";
        // DEMO fills the company, but the journal's place is taken by --rapor, so the second
        // required value is missing.
        QTest::newRow("yevmiye-sina yevmiyesiz") << QStringList{"--yevmiye-sina", "DEMO", "--rapor", "x"} << 2 << ys << "";
        QTest::newRow("yevmiye-sina tek değer") << QStringList{"--yevmiye-sina", "DEMO"} << 2 << ys << "";
        // The tax-portal robot takes the line: without --cikti it prints its usage (on the
        // error stream) and ends with 2.
        QTest::newRow("gib robotu") << QStringList{"--velon-gonder", "--gib-sorgu", "x"} << 2 << ""
                                    << "HATA: GİB sorgu robotu bu kurulumda yok.";
        // With both modes on one line the self-test wins, although its flag comes later. The
        // version is spelled out here, while the other tests use surum::SURUM, so this row has to
        // change together with that constant.
        QTest::newRow("kendini-sina önce gelir") << QStringList{"--velon-gonder", "a", "--kendini-sina", "DEMO"} << 0
                                                 << "Kalemto 1.140.0 — kendini sınama\n" << "robotu";
        // A company key that would climb out of the companies folder ends as an engine error with
        // exit code 1. The report stops there, with no SONUÇ line.
        QTest::newRow("kendini-sina ../x") << QStringList{"--kendini-sina", "../x", "--rapor", "r.txt"} << 1
                                           << "HATA (motor): Geçersiz firma adı: ../x\n" << "SONUÇ";
        QTest::newRow("yevmiye-sina ../x") << QStringList{"--yevmiye-sina", "../x", "j.xlsx"} << 1
                                           << "HATA    : Geçersiz firma adı: ../x\n" << "";
    }
    void komut_satiri() {
        QFETCH(QStringList, arg);
        QFETCH(int, kod);
        QFETCH(QString, beklenen);
        QFETCH(QString, olmayan);
        // A new root per row, so a log folder or a stray path found at the end can only come from
        // this run.
        GeciciKok kok;
        cekirdek::sentetik::firma_kur(kok.veri_koku());
        const Sonuc s = calistir(kok, arg);
        // The text is checked before the exit code, so that a failing row shows what the program
        // printed on both streams instead of just two differing numbers.
        QVERIFY2(s.cikti.contains(beklenen), qPrintable(s.cikti + s.hata));
        if (!olmayan.isEmpty()) QVERIFY2(!s.cikti.contains(olmayan), qPrintable(s.cikti));
        QCOMPARE(s.kod, kod);
        QVERIFY(!QFileInfo::exists(QDir(kok.kullanici_dizini()).filePath(QStringLiteral("log"))));
        // The refused key built no path beside the companies folder.
        QVERIFY(!QFileInfo::exists(QDir(kok.veri_koku()).filePath(QStringLiteral("x"))));
    }

    // A fresh sample company: exit 0, the report's folder created, the report as printed.
    void kendini_sina_temiz() {
        GeciciKok kok;
        QVERIFY(cekirdek::sentetik::firma_kur(kok.veri_koku()).kuruldu);
        // A relative report path, from the working folder; its folder does not exist yet.
        const QString rapor = kok.yol(QStringLiteral("yeni/r.txt"));
        // Without this the later isDir check would prove nothing, since the folder might have been
        // there before the run.
        QVERIFY(!QFileInfo::exists(kok.yol(QStringLiteral("yeni"))));
        const Sonuc s = calistir(kok, {"--kendini-sina", "DEMO", "--rapor", "yeni/r.txt"});
        QVERIFY2(s.kod == 0, qPrintable(s.cikti + s.hata));
        QVERIFY(QFileInfo(kok.yol(QStringLiteral("yeni"))).isDir());
        const QString metin = oku(rapor);
        // The file equals the printed output character for character, so the line checks below
        // hold for both.
        QCOMPARE(metin, s.cikti);
        QVERIFY(metin.endsWith(QStringLiteral("\nSONUÇ: TEMİZ\n")));
        // The index is the line number in the report. value() gives an empty string past the end,
        // so a report that is too short fails a comparison instead of reading out of range.
        const QStringList satir = metin.split(QLatin1Char('\n'));
        const QString bin = QDir::toNativeSeparators(QStringLiteral(KALEMTO_PROGRAM_DIZINI));
        QCOMPARE(satir.value(0), QStringLiteral("Kalemto %1 — kendini sınama").arg(cekirdek::surum::SURUM));
        QCOMPARE(satir.value(1), QStringLiteral("Çalışan      : kaynak kod"));
        QCOMPARE(satir.value(2), QStringLiteral("Program kökü : ") + bin);
        // The data root comes from the fixture and the program root from the build folder. The two
        // differ here, so a mix-up of the two in the report would show.
        QCOMPARE(satir.value(3), QStringLiteral("Motorun KÖKü : ") + QDir::toNativeSeparators(kok.veri_koku()));
        QCOMPARE(satir.value(4), QStringLiteral("Genel kurallar: VAR  ") +
                                     QDir::toNativeSeparators(bin + "/Kurallar/banka_aktarim_genel_kurallar.json"));
        QCOMPARE(satir.value(5), QStringLiteral("Velon şablonu: VAR  ") +
                                     QDir::toNativeSeparators(bin + "/Sablon/fis_aktarim_sablon.xlsx"));
        QCOMPARE(satir.value(6), QStringLiteral("Ekstre düzeni: YAZILIR ") +
                                     QDir::toNativeSeparators(bin + "/Kurallar/ekstre_duzenleri.json"));
        QCOMPARE(satir.value(7), QStringLiteral("Veri kökü    : ") + QDir::toNativeSeparators(kok.veri_koku()));
        QCOMPARE(satir.value(8), QStringLiteral("Geç importlar: TAMAM"));
        QCOMPARE(satir.value(9), QStringLiteral("Firma        : DEMO"));
        QCOMPARE(satir.value(10), QString(70, QLatin1Char('-')));
        // The lines between the checked ones are left open, and so is the second number here. Only
        // the 24 movements of the sample company are fixed.
        QVERIFY(satir.value(13).startsWith(QStringLiteral("Hareket/satır: 24 / ")));
        // The number of checks may grow with the engine, so any digits pass, but a fresh sample
        // company must give no error and no warning.
        QVERIFY(satir.value(17).contains(QRegularExpression(QStringLiteral("^Denetim      : \\d+ kontrol · 0 hata · 0 uyarı$"))));
        // Finding out that the rules folder is writable (the YAZILIR line above) must not leave a
        // trial file beside the shipped rules.
        QVERIFY(!QFileInfo::exists(bin + QStringLiteral("/Kurallar/.yazma_denemesi")));
    }

    // The self-test in this process: a component that fails to load, an engine error, a report
    // that cannot be written.
    void kendini_sina_sorunlu_data() {
        QTest::addColumn<bool>("bozuk_bilesen");
        QTest::addColumn<QString>("firma");
        QTest::addColumn<bool>("rapor_yazilir");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("son");
        // The report names the component and the type of the exception, not its text: "kasa yok"
        // is thrown below but not expected here.
        QTest::newRow("bileşen yüklenemez")
            << true << "DEMO" << true
            << QStringList{"Geç importlar: EKSİK! kimlik (std::runtime_error)",
                           "PAKET EKSİK  : geç import: kimlik (std::runtime_error) bulunamadı"}
            << "SONUÇ: SORUNLU";
        // BOS is a company folder with nothing in it. The engine refuses it, and the empty last
        // column means that no SONUÇ line may appear.
        QTest::newRow("motor hatası") << false << "BOS" << true << QStringList{"HATA (motor): "} << "";
        QTest::newRow("rapor yazılamaz") << false << "DEMO" << false << QStringList{} << "";
    }
    void kendini_sina_sorunlu() {
        QFETCH(bool, bozuk_bilesen);
        QFETCH(QString, firma);
        QFETCH(bool, rapor_yazilir);
        QFETCH(QStringList, satirlar);
        QFETCH(QString, son);
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        QVERIFY(cekirdek::sentetik::firma_kur(kok.veri_koku()).kuruldu);
        QVERIFY(QDir().mkpath(kok.firmalar_dizini() + QStringLiteral("/BOS")));
        // The reference reaches the program's live loader list, while eski is a full copy of it.
        // Changing an element through liste therefore leaves the copy intact for putting back.
        QList<k::GecYukleyici>& liste = k::gec_yukleyiciler();
        const QList<k::GecYukleyici> eski = liste;
        if (bozuk_bilesen)
            for (k::GecYukleyici& g : liste)
                if (g.ad == QLatin1String("kimlik")) g.yukle = [] { throw std::runtime_error("kasa yok"); };
        // A plain file stands where the report's folder would have to be. No folder can be made
        // below a file, so dosya/r.txt fails on each platform and whatever rights the user has.
        QFile engel(kok.yol(QStringLiteral("dosya")));
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();
        // In the writable case a/b doesn't exist yet, so the self-test has to create two levels of
        // folders before it can write the report.
        const QString rapor = rapor_yazilir ? kok.yol(QStringLiteral("a/b/r.txt")) : kok.yol(QStringLiteral("dosya/r.txt"));
        const int kod = k::kendini_sina(firma, rapor);
        liste = eski;
        // All three rows end with 1: a missing component, an engine error and a report that can't
        // be written, the last one even though DEMO itself is sound.
        QCOMPARE(kod, 1);
        if (!rapor_yazilir) return;
        const QString metin = oku(rapor);
        // The line feed in front ties each expected text to the start of a line, so the same words
        // in the middle of another line don't count.
        for (const QString& s : satirlar) QVERIFY2(metin.contains(QLatin1Char('\n') + s), qPrintable(metin));
        if (son.isEmpty()) QVERIFY(!metin.contains(QStringLiteral("SONUÇ")));
        else QVERIFY(metin.endsWith(son + QLatin1Char('\n')));
    }

    // The journal test on a given analysis: its lines, an engine error, any other failure.
    void yevmiye_sina_data() {
        QTest::addColumn<int>("durum");  // 0 success, 1 engine error, 2 other failure
        QTest::addColumn<bool>("klasor_var");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QStringList>("satirlar");
        const QStringList basari{
            "DURUM   : ",
            "Dönem   : 01.01.2026 – 31.03.2026",
            "  hafıza    3x HAVALE ACME LTD                  -> 320.01",
            "  hafıza 1234x " + QString(32, QLatin1Char('A')) + " -> 120.01",
            "  hafıza 1234x " + QString(32, QLatin1Char('A')) + " -> 120.01",
            "  hafıza 1234x " + QString(32, QLatin1Char('A')) + " -> 120.01",
            "  hafıza 1234x " + QString(32, QLatin1Char('A')) + " -> 120.01",
            "  kdv    %20   alis_yurtici   -> 191.01 (2×)",
            "  kdv    %0.5  x              -> 191.02 (1×)",
            "  kural     2x 1234567890                       -> 153.01",
            "  z      4 fiş · 1 oran çifti · köprü —",
            "  pos    780.01 / 108.01 (5×)",
            "  pos    780.01 / 108.01 (5×)",
            "  pos    780.01 / 108.01 (5×)",
            ""};  // the last line feed
        QTest::newRow("analiz") << 0 << true << 0 << basari;
        // Unlike the self-test, the journal test doesn't create the report's folder, and failing
        // to write the report doesn't change the exit code. The analysis succeeded, so the result
        // stays 0 with no file.
        QTest::newRow("rapor klasörü yok") << 0 << false << 0 << QStringList{};
        // An engine error is an expected outcome: it gets its own line in the report, and the exit
        // code is 1.
        QTest::newRow("motor hatası") << 1 << true << 1 << QStringList{"HATA    : Yevmiye okunamadı."};
        // Any other exception also ends with 1, but no report is written. The test checks only
        // that the file is absent.
        QTest::newRow("başka hata") << 2 << true << 1 << QStringList{};
    }
    void yevmiye_sina() {
        QFETCH(int, durum);
        QFETCH(bool, klasor_var);
        QFETCH(int, kod);
        QFETCH(QStringList, satirlar);
        namespace y = cekirdek::yevmiye;
        GeciciKok kok;
        k::YevmiyeAnalizi& analiz = k::yevmiye_analizi();
        const k::YevmiyeAnalizi eski = analiz;
        analiz = [durum](const QString& firma, const QString& dosya) {
            if (durum == 1) throw cekirdek::MotorHatasi(QStringLiteral("Yevmiye okunamadı."));
            if (durum == 2) throw std::logic_error("beklenmeyen");
            y::YevmiyeAnaliz S;
            S.firma = firma;
            S.yol = dosya;
            S.donem = QStringLiteral("01.01.2026 – 31.03.2026");
            y::YevmiyeAday a;
            a.pi = QStringLiteral("HAVALE ACME LTD");
            a.hesap = QStringLiteral("320.01");
            a.adet = 3;
            S.adaylar << a;
            a.pi = QString(40, QLatin1Char('A'));
            a.hesap = QStringLiteral("120.01");
            a.adet = 1234;
            S.adaylar << a;
            // Together with the two above this makes seven candidates. The report lists the first
            // five: HAVALE once and the long text four times.
            for (int i = 0; i < 5; ++i) S.adaylar << a;  // only five are listed
            y::KdvAday kd;
            kd.oran = 20;
            kd.tur = QStringLiteral("alis_yurtici");
            kd.hesap = QStringLiteral("191.01");
            kd.adet = 2;
            S.kdv_adaylar << kd;
            // The rate prints without needless decimals: 20 becomes %20 and 0.5 becomes %0.5.
            kd.oran = 0.5;
            kd.tur = QStringLiteral("x");
            kd.hesap = QStringLiteral("191.02");
            kd.adet = 1;
            S.kdv_adaylar << kd;
            y::KuralAday r;
            r.anahtar = QStringLiteral("1234567890");
            r.hesap = QStringLiteral("153.01");
            r.adet = 2;
            S.kural_adaylar << r;
            y::ZOneri z;
            z.fis_sayisi = 4;
            // A default-constructed pair is enough, since the report line gives only the number of
            // pairs, "1 oran çifti". The bridge isn't set here and prints as a dash.
            z.ciftler << y::ZOneri::Cift{};
            S.z_oneri = z;
            y::PosBilgi p;
            p.gider = QStringLiteral("780.01");
            p.pos = QStringLiteral("108.01");
            p.adet = 5;
            // Four entries go in and three are listed, which pins the limit for this group.
            S.pos_bilgi << p << p << p << p;
            return S;
        };
        const QString rapor = klasor_var ? kok.yol(QStringLiteral("r.txt")) : kok.yol(QStringLiteral("yok/r.txt"));
        const int sonuc = k::yevmiye_sina(QStringLiteral("DEMO"), QStringLiteral("/j.xlsx"), rapor);
        analiz = eski;
        QCOMPARE(sonuc, kod);
        const QString metin = oku(rapor);
        // In both cases there must be no file at all. An empty metin alone would not prove that,
        // because oku also returns an empty string for a file with nothing in it.
        if (durum == 2 || !klasor_var) {
            QVERIFY(!QFileInfo::exists(rapor));
            return;
        }
        const QStringList satir = metin.split(QLatin1Char('\n'));
        QCOMPARE(satir.value(0), QStringLiteral("Kalemto %1 — yevmiye sınaması").arg(cekirdek::surum::SURUM));
        QCOMPARE(satir.value(1), QStringLiteral("Çalışan : kaynak kod"));
        QCOMPARE(satir.value(2), QStringLiteral("Dosya   : ") + QDir::toNativeSeparators(QStringLiteral("/j.xlsx")));
        for (int i = 0; i < satirlar.size(); ++i) {
            // The first expected entry is only a prefix: the status text after the DURUM label is
            // left open, and in the error row it is the full HATA line.
            if (i == 0) QVERIFY(satir.value(3).startsWith(satirlar[0]));
            else QCOMPARE(satir.value(3 + i), satirlar[i]);
        }
        // The exact count catches candidates listed beyond the limits: 3 + 15 = 18 pieces, that is
        // 17 lines and the empty piece after the last line feed. In the error row further lines
        // are allowed.
        if (durum == 0) QCOMPARE(satir.size(), 3 + satirlar.size());
    }

    // Robot mode: the arguments reach the entry unchanged and its exit code passes through.
    void robot_modu_data() {
        QTest::addColumn<int>("davranis");  // >= 0 exit code; -1 throws; -2 the loader fails
        QTest::addColumn<int>("kod");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("tarayıcı yok") << 3 << 3;
        QTest::newRow("oturum yok") << 4 << 4;
        // An exception out of the robot's entry gives 1, while a robot that can't be loaded gives
        // 2, the code that wrong usage has too.
        QTest::newRow("beklenmeyen hata") << -1 << 1;
        QTest::newRow("yüklenemez") << -2 << 2;
    }
    void robot_modu() {
        QFETCH(int, davranis);
        QFETCH(int, kod);
        k::RobotYukleyici& y = k::robot_yukleyici();
        const k::RobotYukleyici eski = y;
        QStringList alinan;
        // There are two stages: the loader is called first and returns the entry, which then gets
        // the arguments. Both lambdas hold references to this slot's locals, so the old loader
        // must be back before the slot ends.
        y = [&]() -> k::RobotGirisi {
            if (davranis == -2) throw std::runtime_error("yok");
            return [&](const QStringList& a) {
                alinan = a;
                if (davranis == -1) throw std::runtime_error("patladı");
                return davranis;
            };
        };
        // komut_satiri returns no value when the arguments ask for no command-line mode. The -99
        // stands for that and equals no expected code, so an unrecognised flag fails the
        // comparison.
        const int sonuc = k::komut_satiri({"--velon-gonder", "--gib-sorgu", "--vkn", "1"}).value_or(-99);
        y = eski;
        QCOMPARE(sonuc, kod);
        // The mode flag itself is removed and the rest keeps its order. When the loader fails the
        // entry doesn't run, so there is nothing to compare.
        if (davranis != -2) QCOMPARE(alinan, (QStringList{"--gib-sorgu", "--vkn", "1"}));
    }

    // A fault repeated for every row: every one logged, one notice; a new text posts again.
    void cokme_tekrari() {
        test_destek::GunlukToplayici gunluk;
        QStringList bildirimler;
        QObject nesne;
        nesne.setObjectName(QStringLiteral("tablo"));
        // The calls are queued so that the exception is thrown while Qt delivers an event, where
        // the application object catches it. A direct call would throw straight into this test.
        const auto patlat = [&](const char* metin, int kez) {
            for (int i = 0; i < kez; ++i)
                QMetaObject::invokeMethod(&nesne, [metin] { throw std::runtime_error(metin); }, Qt::QueuedConnection);
            // Delivers the waiting calls for this object here and now, so the counts can be read
            // right after patlat returns.
            QCoreApplication::sendPostedEvents(&nesne);
        };
        // Before the window exists: only the log.
        patlat("önce", 1);
        QCOMPARE(gunluk.say(QStringLiteral("YAKALANMAMIŞ İSTİSNA (Qt olay döngüsü)")), 1);
        UygulamaQ::cokme_bildirimi = [&](const QString& m, const QString& s) { bildirimler << s + QLatin1Char('|') + m; };
        // This text was already counted as reported while no target was set, so it posts nothing
        // now that there is one.
        patlat("önce", 1);
        QVERIFY(bildirimler.isEmpty());
        patlat("satır", 2300);
        QCOMPARE(gunluk.say(QStringLiteral("std::runtime_error: satır")), 2300);
        // The notice is the same fixed text for any fault, but whether a fault is new is judged by
        // its own text: 2300 equal faults give 2300 log entries and one notice.
        QCOMPARE(bildirimler, QStringList{QStringLiteral("HATA|") + QString::fromUtf8(COKME_BILDIRIMI)});
        patlat("başka", 1);
        patlat("satır", 1);
        // The new text adds the second notice. The repeated one adds none, even with a different
        // fault in between.
        QCOMPARE(bildirimler.size(), 2);
        // 1 + 1 + 2300 + 1 + 1 = 2304: the log holds each fault, including the one from before a
        // target was set.
        QCOMPARE(gunluk.say(QStringLiteral("Alıcı      : QObject \"tablo\"")), 2304);
        QCOMPARE(gunluk.say(QStringLiteral("Olay       : MetaCall")), 2304);
    }

    // A thread's failure carries its name; the notice is shown on the GUI thread.
    void is_parcacigi_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("koken");
        QTest::newRow("adlı") << "yedekci" << "YAKALANMAMIŞ İSTİSNA (iş parçacığı: yedekci)";
        QTest::newRow("adsız") << "" << "YAKALANMAMIŞ İSTİSNA (iş parçacığı: ?)";
    }
    void is_parcacigi() {
        QFETCH(QString, ad);
        QFETCH(QString, koken);
        test_destek::GunlukToplayici gunluk;
        QList<QThread*> gosteren;
        UygulamaQ::cokme_bildirimi = [&](const QString&, const QString&) { gosteren << QThread::currentThread(); };
        std::unique_ptr<QThread> t(korumali_is_parcacigi(ad, [ad] { throw std::runtime_error(QString(QStringLiteral("iş ") + ad).toStdString()); }));
        t->start();
        // wait() blocks without running the event loop, so the notice handed to the GUI thread
        // can't arrive yet. That makes the empty list below certain and not a matter of timing.
        QVERIFY(t->wait(10000));
        QCOMPARE(gunluk.say(koken), 1);
        QVERIFY(gosteren.isEmpty());  // handed over, not shown on the failing thread
        // This runs the event loop until the handed-over notice has been delivered.
        QTRY_COMPARE(gosteren.size(), 1);
        QCOMPARE(gosteren.first(), QCoreApplication::instance()->thread());
    }

    // Qt's own messages: warnings once per text, critical always with the threads, debug never.
    void qt_mesajlari() {
        // The hook has to be in place before the first message, since Qt passes each message only
        // to the handler installed at that moment.
        _qt_mesaj_kancasi_kur();
        test_destek::GunlukToplayici gunluk;
        for (int i = 0; i < 3; ++i) qWarning("tst_kalemto satır uyarısı");
        qDebug("tst_kalemto ayıklama");
        qInfo("tst_kalemto bilgi");
        qCritical("tst_kalemto kritik");
        qCritical("tst_kalemto kritik");
        QCOMPARE(gunluk.say(QStringLiteral("QT WARNING: tst_kalemto satır uyarısı")), 1);
        QCOMPARE(gunluk.say(QStringLiteral("tst_kalemto ayıklama")), 0);
        QCOMPARE(gunluk.say(QStringLiteral("tst_kalemto bilgi")), 0);
        // Two equal critical messages give two stack listings: the once-per-text rule applies to
        // warnings only.
        QCOMPARE(gunluk.say(QStringLiteral("İş parçacıklarının yığınları")), 2);
        // A null handler puts Qt's default message handler back.
        qInstallMessageHandler(nullptr);
    }

    // A main window that cannot be built: one critical box naming the log file, exit 1.
    void pencere_kurulamaz() {
        GeciciKok kok;
        test_destek::GunlukToplayici gunluk;
        k::PencereFabrikasi& f = k::pencere_fabrikasi();
        const k::PencereFabrikasi eski = f;
        f = []() -> std::unique_ptr<AnaPencere> { throw std::runtime_error("sayfa kurulamadı"); };
        // Set up before the call, because the box waits for a click inside pencereyi_calistir and
        // the test gets control back only once it is closed.
        const auto izleyici = kutu_izleyici();
        const int kod = k::pencereyi_calistir(*qApp);
        f = eski;
        // Gives a second box time to appear and be counted, so that a count of 1 really means
        // there was just one.
        QTest::qWait(200);
        QCOMPARE(kod, 1);
        QCOMPARE(izleyici->sayi, 1);
        QCOMPARE(izleyici->baslik, QStringLiteral("Kalemto başlatılamadı"));
        QCOMPARE(izleyici->metin, QStringLiteral("Uygulama açılırken beklenmeyen bir hata oluştu.\n\nAyrıntı günlüğe yazıldı:\n%1\n\n"
                                                 "Bu dosyayı destek için gönderebilirsiniz.")
                                      .arg(QDir::toNativeSeparators(gunluk::LOG_DOSYASI())));
        QCOMPARE(gunluk.say(QStringLiteral("YAKALANMAMIŞ İSTİSNA (başlatma)")), 1);
        // A failed start must not leave a notice target behind, as there is no window that could
        // show a notice.
        QVERIFY(!UygulamaQ::cokme_bildirimi);
        for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<AnaPencere*>(w) || !w->isVisible());
    }

    // The bare main window: title, status line, crash notices routed to its strip.
    void pencere_acilir() {
        GeciciKok kok;
        gorunumu_kur(*qApp, kaynak_dizini());
        test_destek::GunlukToplayici gunluk;
        QString baslik, durum, serit, serit_seviye;
        bool hedef_var = false;
        QImage goruntu;
        int zemin_x = 0;  // inside the page's left margin, beside the rail
        // pencereyi_calistir blocks until the window closes, so the window is examined from a
        // timer that fires inside its event loop. The lambda only stores values. The checks come
        // after the loop, because a failed check in here would leave just the lambda and the
        // window would stay open.
        QTimer::singleShot(100, [&] {
            AnaPencere* p = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* a = qobject_cast<AnaPencere*>(w)) p = a;
            // Leaving with a code of its own ends the loop, so a missing window fails the exit
            // code check below instead of hanging the test. Code 8 does the same for a backup that
            // doesn't finish.
            if (!p) {
                QCoreApplication::exit(7);
                return;
            }
            // The window's daily backup ends first: its notice would take the strip.
            if (!QTest::qWaitFor([&] { return !p->_yedek_yurutucu; }, 60000)) {
                QCoreApplication::exit(8);
                return;
            }
            baslik = p->windowTitle();
            durum = p->statusBar()->currentMessage();
            hedef_var = bool(UygulamaQ::cokme_bildirimi);
            p->resize(900, 600);
            ekran_goruntusu(p, QStringLiteral("ana_pencere_bos"));
            goruntu = p->grab().toImage();
            zemin_x = p->rail->width() + 6;
            // A failure in one of the window's slots reaches its strip, once.
            for (int i = 0; i < 3; ++i)
                QMetaObject::invokeMethod(p, [] { throw std::runtime_error("pencere yuvası"); }, Qt::QueuedConnection);
            // Delivers the three faults at once, so the strip can be read on the next line.
            QCoreApplication::sendPostedEvents(p);
            serit = p->bildirim_seridi()->text();
            serit_seviye = p->bildirim_seridi()->property("seviye").toString();
            ekran_goruntusu(p, QStringLiteral("ana_pencere_cokme_bildirimi"));
            // Closing the window ends the event loop, and pencereyi_calistir returns 0.
            p->close();
        });
        const int kod = k::pencereyi_calistir(*qApp);
        QCOMPARE(kod, 0);
        // The display name alone, so the platform's "— <display name>" is not added to it.
        QCOMPARE(baslik, QStringLiteral("Kalemto"));
        QVERIFY(baslik.endsWith(QGuiApplication::applicationDisplayName()));
        QCOMPARE(durum, QStringLiteral("Hazır"));
        QVERIFY(hedef_var);
        QCOMPARE(serit, QString::fromUtf8(COKME_BILDIRIMI));
        QCOMPARE(serit_seviye, QStringLiteral("hata"));
        // All three faults are in the log, though the strip shows one notice.
        QCOMPARE(gunluk.say(QStringLiteral("std::runtime_error: pencere yuvası")), 3);
        QCOMPARE(gunluk.say(QStringLiteral("Ana pencere açıldı")), 1);
        QCOMPARE(gunluk.say(QStringLiteral("Uygulama kapandı (çıkış kodu 0)")), 1);
        // The page's ground is one even, light colour down its margin, not the platform's
        // default grey.
        QVERIFY(!goruntu.isNull());
        // Two points in the same column, at a third and at half of the height, must have the same
        // colour. An uneven ground between them would show as a difference.
        const QColor zemin = goruntu.pixelColor(zemin_x, goruntu.height() / 3);
        QCOMPARE(goruntu.pixelColor(zemin_x, goruntu.height() / 2), zemin);
        // Lightness runs from 0 to 255.
        QVERIFY2(zemin.lightness() > 200, qPrintable(zemin.name()));
        // The target pointed at the window's strip, so it has to be gone once the window is.
        QVERIFY(!UygulamaQ::cokme_bildirimi);
    }

    // The check creates a missing folder, parents included, and answers by trying to write there.
    // It must leave the folder empty, and must say no for a path below a file, for a file itself
    // and for an empty path, which QDir would take as the working folder.
    void yazilabilir_mi() {
        GeciciKok kok;
        const QString yeni = kok.yol(QStringLiteral("a/b/c"));
        QVERIFY(k::_yazilabilir_mi(yeni));
        QVERIFY(QFileInfo(yeni).isDir());
        // Hidden entries are listed too, because a trial file whose name starts with a dot would
        // otherwise go unnoticed on Unix.
        QVERIFY(QDir(yeni).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        QFile f(kok.yol(QStringLiteral("dosya")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(!k::_yazilabilir_mi(kok.yol(QStringLiteral("dosya/alt"))));
        QVERIFY(!k::_yazilabilir_mi(kok.yol(QStringLiteral("dosya"))));
        QVERIFY(!k::_yazilabilir_mi(QString()));
    }

    // The Windows-call layer: with the hook set nothing is launched; the settings format and
    // the font folder of this platform.
    void sistem_katmani() {
        QStringList kayit;
        // The hook notes the operation and its value and returns true, which the calls below pass
        // on as success, or as 1 from standart_akislari_onar.
        altyapi::sistem_kancasi_kur([&](const QString& islem, const QString& deger) {
            kayit << islem + QLatin1Char('=') + deger;
            return true;
        });
        altyapi::uygulama_kimligi_ayarla(QString::fromLatin1(k::UYGULAMA_KIMLIGI));
        QCOMPARE(altyapi::standart_akislari_onar(), 1);
        QVERIFY(altyapi::kabukla_ac(QStringLiteral("/v/a.xlsx")));
        QVERIFY(altyapi::gezginde_goster(QStringLiteral("/v/b.xlsx")));
        // An empty hook removes the recording, so the calls that follow do the real work.
        altyapi::sistem_kancasi_kur({});
        // The list also fixes the order of the calls. An operation without a value is recorded
        // with nothing after the equals sign.
        QCOMPARE(kayit, (QStringList{"uygulama_kimligi=Kalemto.Masaustu", "akislari_onar=", "kabukla_ac=/v/a.xlsx",
                                     "gezginde_goster=/v/b.xlsx"}));
        // Once repaired (a runner may start the test without input), all three streams stay
        // open: nothing more to repair.
        (void)altyapi::standart_akislari_onar();
        QCOMPARE(altyapi::standart_akislari_onar(), 0);
        QVERIFY(std::fputs("", stdout) >= 0);
#ifndef Q_OS_WIN
        QCOMPARE(altyapi::qt_ayar_bicimi(), QSettings::IniFormat);
        GeciciKok kok;
        // std::nullopt takes the variable out of the environment. Without it no font folder is
        // known, and the answer is an empty path, not a guess.
        kok.ortam("WINDIR", std::nullopt);
        QVERIFY(altyapi::sistem_yazitipi_dizini().isEmpty());
        kok.ortam("WINDIR", QStringLiteral("/w"));
        QCOMPARE(altyapi::sistem_yazitipi_dizini(), QStringLiteral("/w/Fonts"));
#endif
        // The log texts expected in the tests above contain this readable form, while the plain
        // typeid name is mangled with some compilers.
        QCOMPARE(altyapi::tur_adi(typeid(std::runtime_error)), QStringLiteral("std::runtime_error"));
    }

    // No shipped text holds the two damaged page names, in any case: neither the sources nor
    // the data beside the program, nor the texts built into the programs (UTF-8 and the
    // UTF-16 of string literals).
    void hasarli_sayfa_adi_yok() {
        // Spelled backwards, so that this file does not hold them either.
        QList<QByteArray> aranan;
        for (const char* ters : {"zoderazed", "radaviz"}) {
            QByteArray s(ters);
            std::reverse(s.begin(), s.end());
            aranan << s;
        }
        // One byte a character, ASCII letters lowered and the Turkish i's (İ ı) made "i": every
        // case of a word over these letters folds to its small ASCII form.
        const auto katla = [](const QByteArray& b, int birim, int kayma) {
            // birim is the number of bytes per character, 1 for UTF-8 and 2 for UTF-16, and kayma
            // is the byte to start from. The condition i + birim <= b.size() drops an odd byte at
            // the end.
            QByteArray k;
            k.reserve(b.size() / birim + 1);
            for (qsizetype i = kayma; i + birim <= b.size(); i += birim) {
                uint c = uchar(b[i]);
                if (birim == 2) {
                    // The low byte comes first: İ is stored as 30 01 and becomes 0x30 | 0x01 << 8
                    // = 0x130.
                    c |= uint(uchar(b[i + 1])) << 8;
                } else if (c == 0xC4 && i + 1 < b.size() && (uchar(b[i + 1]) == 0xB0 || uchar(b[i + 1]) == 0xB1)) {
                    // In UTF-8, İ is C4 B0 and ı is C4 B1. Both become 0x130, and skipping the
                    // second byte makes the pair yield a single i.
                    c = 0x130;
                    ++i;
                }
                if (c == 0x130 || c == 0x131) c = 'i';
                // Other characters become a zero byte and aren't dropped, so letters on either
                // side of them can't join up into a false match.
                k += c < 0x80 ? char(c >= 'A' && c <= 'Z' ? c + 32 : c) : '\0';
            }
            return k;
        };
        const auto tara = [&](const QString& yol) -> QString {
            QFile f(yol);
            // A file that can't be opened returns a text of its own and so lands in the list of
            // findings. Skipping it silently would let the test pass without having read it.
            if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("okunamadı");
            const QByteArray b = f.readAll();
            // UTF-16 is read from both byte 0 and byte 1, because a string literal inside a
            // program file may begin at an even or an odd position.
            const QList<QByteArray> katlar{katla(b, 1, 0), katla(b, 2, 0), katla(b, 2, 1)};
            for (const QByteArray& k : katlar)
                for (const QByteArray& a : aranan)
                    if (k.contains(a)) return QString::fromLatin1(a);
            return {};
        };
        QStringList bulunan;
        int taranan = 0;
        const QString kaynak = QStringLiteral(KALEMTO_KAYNAK_DIZINI);
        const QStringList klasorler{"Altyapi", "Fis_Ortak", "Banka_Aktarim", "Pos_Masrafi_Aktarim", "Z_Raporu_Aktarim",
                                    "Serbest_Fis_Aktarim", "Cekirdek", "Arayuz", "Velon_Gonder", "Kurallar", "Sablon"};
        for (const QString& k : klasorler) {
            QDirIterator it(QDir(kaynak).filePath(k), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString yol = it.next();
                ++taranan;
                if (const QString h = tara(yol); !h.isEmpty()) bulunan << QStringLiteral("%1 (%2)").arg(yol, h);
            }
        }
        // The program folder: the programs and their data, without the test programs.
        QVERIFY(QFileInfo::exists(program()));
        bool program_tarandi = false;
        QDirIterator it(QStringLiteral(KALEMTO_PROGRAM_DIZINI), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString yol = it.next();
            if (it.fileName().startsWith(QLatin1String("test_"))) continue;
            ++taranan;
            // Comparing QFileInfo objects compares the files they refer to, so a different
            // spelling of the same path still matches.
            program_tarandi = program_tarandi || QFileInfo(yol) == QFileInfo(program());
            if (const QString h = tara(yol); !h.isEmpty()) bulunan << QStringLiteral("%1 (%2)").arg(yol, h);
        }
        // This and the count below guard against an empty success: a missing or wrongly named
        // folder yields no files, and then there would be no findings either.
        QVERIFY(program_tarandi);
        QVERIFY(taranan > 100);
        QVERIFY2(bulunan.isEmpty(), qPrintable(bulunan.join(QLatin1Char('\n'))));
        // The search itself finds every case and both encodings.
        for (const QString& ornek : {QStringLiteral("… %1 ›"), QStringLiteral("%1 (2026)")}) {
            for (const QByteArray& a : aranan) {
                const QString kelime = QString::fromLatin1(a);
                // Four spellings: small, capital, capital with the dotted İ, and first letter
                // capital. toUpper() ignores the locale and turns i into a plain I, so the Turkish
                // form has to be made by hand.
                const QStringList bicimler{kelime, kelime.toUpper(), kelime.toUpper().replace(u'I', QChar(0x130)),
                                           QString(kelime.left(1).toUpper() + kelime.mid(1))};
                for (const QString& bicim : bicimler) {
                    const QString metin = ornek.arg(bicim);
                    const QByteArray utf16(reinterpret_cast<const char*>(metin.utf16()), metin.size() * 2);
                    QVERIFY(katla(metin.toUtf8(), 1, 0).contains(a));
                    // The extra byte in front moves the UTF-16 text to an odd position, so the
                    // reading that starts from byte 1 is the one tested.
                    QVERIFY(katla(QByteArray(1, 'x') + utf16, 2, 1).contains(a));
                }
            }
        }
    }
};

KALEMTO_TEST_ANA(int argc, char** argv) {
    // The tests need UygulamaQ itself, not a plain QApplication: cokme_tekrari and pencere_acilir
    // throw while Qt delivers events and rely on this object to catch, log and report the
    // exception.
    UygulamaQ uygulama(argc, argv);
    TstKalemto t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_kalemto.moc"
