// The voucher upload on the fake Velon site in a robot-profile chromium, in the bound mode the
// job strip uses: the checks that stop before Velon is touched, the company found open or
// switched (and switched back), the learned id and the tax number, the year Velon opens, the
// import screen refused, Velon's parse against the file, a voucher list that never comes, and
// the cut: all, some, refused, silent, with the file's numbers or Velon's own, a list Velon
// empties after the cut, lines of an earlier upload still on the board, hidden by 'Kapat' and
// shown again, or an earlier quarter's cut that 'Kapat' brings back onto the board; at Velon's
// own pace, its batch line after the first voucher and earlier lines shown again below this
// cut's first; a session that dropped just before the status check, and one that times out in
// the middle of the cut. Every run sends at most one cut request.
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Velon_Gonder/fis_gonder.h"
#include "Velon_Gonder/oturum.h"
#include "Velon_Gonder/rapor_ekrani.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/tarayici.h"
#include "Velon_Gonder/velon_ekrani.h"
#include "Velon_Gonder/velon_robot.h"
#include "destek/gecici_kok.h"
#include "destek/sahte_velon.h"
#include "destek/sahte_velon_robot.h"
#include "destek/test_tarayicisi.h"
#include "destek/robot_penceresi.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace r = velon_robot;
namespace kasa = cekirdek::kasa;
using altyapi::HucreDegeri;
using destek::SahteVelon;
using destek::VelonAktarim;
using destek::VelonKesim;

Q_DECLARE_METATYPE(VelonKesim::Tur)

namespace {

using Satirlar = destek::RobotSatirlari;

QStringList numaralar(int n, const QString& on = QStringLiteral("F")) {
    QStringList l;
    for (int i = 1; i <= n; ++i) l << on + QString::number(i);
    return l;
}

} // namespace

class TstGonderim : public QObject {
    Q_OBJECT

    SahteVelon velon;
    std::unique_ptr<GeciciKok> kok;
    destek::EkTarayici robot;
    std::unique_ptr<r::Surucu> s;
    std::shared_ptr<kasa::BellekKasasi> kasa_;
    QString hata_;

    // A voucher file: a header row, then one row per number (a number may repeat).
    QString dosya(const QString& ad, const QStringList& nolar) {
        altyapi::XlsxYazici y;
        const int sayfa = y.sayfa_ekle(QStringLiteral("Fişler"));
        y.baslik_yaz(sayfa, 1, {QStringLiteral("Fiş No"), QStringLiteral("Tarih"), QStringLiteral("Hesap Kodu")});
        for (int i = 0; i < nolar.size(); ++i)
            y.satir_yaz(sayfa, i + 2, {HucreDegeri::metin(nolar[i]), HucreDegeri::metin(QStringLiteral("01/04/2026")),
                                       HucreDegeri::metin(QStringLiteral("102.01"))});
        const QString yol = kok->yol(ad);
        return y.kaydet(yol) ? yol : QString();
    }

    r::GonderIstegi istek(const QString& yol, const QString& firma = QStringLiteral("ALFA")) {
        r::GonderIstegi g;
        g.sablon = yol;
        g.firma = firma;
        g.bagli = true;
        g.sormadan = true;
        return g;
    }

    // Runs the job; its stop text (empty when it returned) and its exit code.
    QString calistir(const r::GonderIstegi& g, int* kod) {
        *kod = -1;
        try {
            *kod = r::gonder(g);
        } catch (const r::Durdurma& d) {
            *kod = 1;
            return d.mesaj();
        }
        return {};
    }

    // One upload of a file of three vouchers (F1…F3): its stop text (empty when it returned),
    // its exit code, the lines it printed, and all of them in one text for a failure message.
    struct Gonderim {
        int sonuc = -1;
        QString durdurma;
        QStringList cikti;
        QStringList hata;  // the error stream's lines (a stop's lines when the job returned)
        QString hepsi;
    };
    Gonderim uc_fis_gonder(const QString& ad) {
        Gonderim g;
        const QString yol = dosya(ad, numaralar(3));
        Satirlar satirlar;
        g.durdurma = calistir(istek(yol), &g.sonuc);
        g.cikti = satirlar.cikti;
        g.hata = satirlar.hata;
        g.hepsi = g.durdurma + QLatin1Char('\n') + g.cikti.join(QLatin1Char('\n')) + QLatin1Char('\n') + g.hata.join(QLatin1Char('\n'));
        return g;
    }

    // Velon's window in the one tab, at the home page of the working company.
    void uygulama() {
        QVERIFY(destek::velon_uygulamasinda(*s, velon));
        velon.kayitlari_temizle();
    }

    // A wait this case expects to run out (Velon silent, a board line that never comes) ends
    // after a short limit of the test's own; every other wait keeps its limit.
    void kisa_sinir(const char* ad, std::optional<int> ms) {
        kok->ortam(QByteArray(QByteArray(r::SINIR_ORTAMI_ONEKI) + ad).constData(), ms ? std::optional<QString>(QString::number(*ms)) : std::nullopt);
        r::ortami_yeniden_oku();
    }

    // The newest upload run folder.
    QString son_kayit() {
        QDir d(kok->yol(QStringLiteral("kayitlar")));
        const QStringList l = d.entryList({QStringLiteral("gonderim_*")}, QDir::Dirs, QDir::Time);
        return l.isEmpty() ? QString() : d.filePath(l.first());
    }

    // The cut counted from this upload's own evidence, whatever numbers Velon gives: for one
    // numbering (`numara`: "dosya" the file's numbers, "velon" Velon's own, "bosalir" Velon's
    // own with the list emptied after the cut) × {the board hides an earlier upload's lines on
    // 'Kapat' and shows them again, was cleared, or brings an earlier quarter's cut of as many
    // vouchers back onto the board on 'Kapat'} × {3 of 3, 2 of 3, 0 of 3 refused with a "0 adet
    // fiş kesildi" line, 0 of 3 silent}; and, with Velon's own pace (a voucher takes longer
    // than the short while the rows get after a cut-finished line), × {Velon writes its batch
    // line "1 adet fiş kesildi" after the first voucher, the board is written anew with this
    // cut's first line and an earlier upload's lines (its cut-finished line among them) below
    // it, the same with an earlier quarter's lines of this file's numbers, a session that
    // dropped just before the status check and came back with a new login} × {3 of 3, 2 of 3,
    // 0 of 3 refused}; and, with the file's numbering and Velon's own, a session that times out
    // after the first or the second voucher of three. The three numberings are three test
    // functions (each a CTest entry).
    void kesim_kaniti_tablosu(const QString& numara) {
        QTest::addColumn<QString>("pano");  // the board's model: one of `panolar` below
        QTest::addColumn<VelonKesim::Tur>("tur");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("beklenen");  // the "SONUÇ:" line, or the stop's beginning
        QTest::addColumn<int>("kesilen");       // numbers of this upload in FIS_NOLARI
        const QList<QPair<QString, QString>> panolar{
            {"gizlenir", ", eski satırlar yeniden görünür"},
            {"temizlenir", ", pano temizlenir"},
            {"kapatinca gelir", ", Kapat önceki çeyreğin kesimini geri getirir"},
            {"parti", ", Velon ilk fişten sonra parti satırı yazar"},
            {"eski bitis ilk satirdan sonra", ", eski bitiş satırı bu kesimin ilk satırından sonra"},
            {"bu dosyanin numaralari", ", önceki çeyreğin bu dosyanın numaralı satırları geri gelir"},
            {"oturum dusmus", ", durum sorgusundan önce oturum düşer"}};
        for (qsizetype i = 0; i < panolar.size(); ++i) {
            const auto& [pano, adi] = panolar.at(i);
            const QString ad = numara + adi;
            // A silent cut writes nothing the later models could move: their empty cut is the refused one.
            const bool yeni = i >= 3;
            QTest::newRow(qPrintable(ad + QStringLiteral(", 3/3"))) << pano << VelonKesim::Tur::Hepsi << 0
                                                                    << "SONUÇ: 3/3 fiş kesildi — GÖNDERİM TAMAM." << 3;
            QTest::newRow(qPrintable(ad + QStringLiteral(", 2/3"))) << pano << VelonKesim::Tur::Bazi << 2
                                                                    << "SONUÇ: 2 fiş kesildi ama 3 bekleniyordu —" << 2;
            QTest::newRow(qPrintable(ad + QStringLiteral(", 0/3 reddedilir"))) << pano << VelonKesim::Tur::Red << 1 << "DURDU: Velon " << 0;
            if (!yeni)
                QTest::newRow(qPrintable(ad + QStringLiteral(", 0/3 sessiz")))
                    << pano << VelonKesim::Tur::Sessiz << 1
                    << "DURDU: Velon HİÇBİR FİŞİ KESMEDİ — Velon 75 saniyedir hiçbir fişe sonuç yazmadı." << 0;
        }
        // The session times out after the k-th voucher of three: Velon's page "Oturumunuz zaman
        // aşımına uğradı" takes the import screen away with the list, with an earlier upload's
        // lines hidden on the board. The dropped session's exit, with the vouchers seen cut.
        if (numara != QLatin1String("bosalir"))
            for (const int k : {1, 2}) {
                QStringList nolar;
                for (int i = 0; i < k; ++i)
                    nolar << (numara == QLatin1String("velon") ? QStringLiteral("V%1").arg(4 + i, 4, 10, QLatin1Char('0'))
                                                               : QStringLiteral("F%1").arg(i + 1));
                QTest::newRow(qPrintable(numara + QStringLiteral(", oturum zaman aşımı %1/3").arg(k)))
                    << "gizlenir" << VelonKesim::Tur::OturumDuser << 4
                    << QStringLiteral("DURDU: Velon oturumu fiş kesimi sırasında düştü — oturum düşmeden önce 3 fişten %1 "
                                      "tanesinin kesildiği görüldü: %2.")
                           .arg(QString::number(k), nolar.join(QStringLiteral(", ")))
                    << k;
            }
    }
    void kesim_kaniti_sina(const QString& numara) {
        QFETCH(QString, pano);
        QFETCH(VelonKesim::Tur, tur);
        QFETCH(int, kod);
        QFETCH(QString, beklenen);
        QFETCH(int, kesilen);
        const bool velon_no = numara != QLatin1String("dosya");
        VelonAktarim a;
        const bool agir = pano == QLatin1String("parti") || pano == QLatin1String("eski bitis ilk satirdan sonra") ||
                          pano == QLatin1String("bu dosyanin numaralari");
        if (pano == QLatin1String("bu dosyanin numaralari")) {
            // An earlier quarter's file of the same three numbers, fully cut, still on the board.
            a.eski_pano = QStringList{"F2 numaralı fiş başarıyla kesildi", "F3 numaralı fiş başarıyla kesildi",
                                      "F1 numaralı fiş başarıyla kesildi", "3 adet fiş kesildi"};
            a.pano_gizlenir = true;
            a.eski_ilk_satirdan_sonra = true;
        } else if (pano == QLatin1String("kapatinca gelir")) {
            // The earlier quarter's file of three vouchers, fully cut: with the file's numbering its
            // numbers are this file's own.
            const QString on = velon_no ? QStringLiteral("V000") : QStringLiteral("F");
            a.kapatinca_gelen = QStringList{on + "2 numaralı fiş başarıyla kesildi", on + "3 numaralı fiş başarıyla kesildi",
                                            on + "1 numaralı fiş başarıyla kesildi", "3 adet fiş kesildi"};
        } else {
            // An earlier upload of three vouchers in the session, fully cut, on the board.
            const QString on = velon_no ? QStringLiteral("V000") : QStringLiteral("E");
            a.eski_pano = QStringList{on + "1 numaralı fiş başarıyla kesildi", on + "2 numaralı fiş başarıyla kesildi",
                                      on + "3 numaralı fiş başarıyla kesildi", "3 adet fiş kesildi"};
            a.pano_gizlenir = pano == QLatin1String("gizlenir") || pano == QLatin1String("eski bitis ilk satirdan sonra");
            a.eski_ilk_satirdan_sonra = pano == QLatin1String("eski bitis ilk satirdan sonra");
        }
        a.kesim.parti_satiri = pano == QLatin1String("parti");
        if ((agir && tur != VelonKesim::Tur::Red) || tur == VelonKesim::Tur::OturumDuser) {
            // Velon's own pace, a voucher taking several of the robot's readings of the cut (0.4 s
            // at the tests' time factor), and the short while the rows got after a cut-finished
            // line well below it (a refused cut's pace changes nothing: its rows are all written
            // before its one board line). A session times out while Velon works on the next voucher.
            a.kesim.aralik_ms = 1200;
            kisa_sinir("KESIM_SONU_PAYI", 300);
        }
        if (velon_no) {
            a.velon_no_oneki = QStringLiteral("V");
            a.velon_no_ilk = 4;
        }
        a.liste_bosalir = numara == QLatin1String("bosalir");
        a.kesim.tur = tur;
        a.kesim.kesilen = tur == VelonKesim::Tur::OturumDuser ? kesilen : 2;
        a.kesim.sifir_satiri = true;
        velon.aktarim_koy(a);
        // Nothing moves after the board's return at the press: a quiet while of several readings.
        if (tur == VelonKesim::Tur::Sessiz) kisa_sinir("KESIM_SESSIZ", 1500);
        uygulama();
        if (pano == QLatin1String("oturum dusmus")) {
            // The status is the page's, not what the window still shows: with the session gone
            // it is no send-ready one; after a new login it is.
            velon.oturum_koy(destek::VelonOturumu::GirisSayfasi);
            {
                Satirlar durum;
                QCOMPARE(r::oturum_durumu(), 4);
                QVERIFY2(durum.cikti.filter(QStringLiteral("AÇIK")).isEmpty(), qPrintable(durum.cikti.join('\n')));
            }
            velon.oturum_koy(destek::VelonOturumu::Acik);
            Satirlar durum;
            QCOMPARE(r::oturum_durumu(), 0);
            QCOMPARE(durum.cikti.value(0), QStringLiteral("AÇIK — Velon oturumu açık — gönderime hazır."));
        }
        const auto [sonuc, durdurma, cikti, hata, hepsi] = uc_fis_gonder(QStringLiteral("kanit.xlsx"));
        QCOMPARE(sonuc, kod);
        if (kod == 4) {
            // The stop says how many were seen cut before the session dropped; no verdict of a cut
            // that ended, no silence reason.
            QVERIFY2(durdurma.isEmpty(), qPrintable(hepsi));
            QVERIFY2(hata.value(0) == beklenen, qPrintable(hata.join(QLatin1Char('\n'))));
            QVERIFY2(hata.value(1).startsWith(QStringLiteral("  Kalan %1 fişin kesilip kesilmediği görülemedi").arg(3 - kesilen)),
                     qPrintable(hepsi));
            QVERIFY(cikti.filter(QStringLiteral("SONUÇ:")).isEmpty());
            QVERIFY2(cikti.filter(QStringLiteral("saniyedir")).isEmpty(), qPrintable(hepsi));
            // The progress never falls.
            int onceki = 0;
            for (const QString& l : cikti.filter(QRegularExpression(QStringLiteral("^  … \\d+/\\d+ fiş kesildi$")))) {
                QVERIFY2(l.mid(4, 1).toInt() >= onceki, qPrintable(hepsi));
                onceki = l.mid(4, 1).toInt();
            }
        } else if (kod == 1) {
            QVERIFY2(durdurma.startsWith(beklenen) && durdurma.contains(QStringLiteral("KESMEDİ")), qPrintable(hepsi));
            if (!a.liste_bosalir && tur == VelonKesim::Tur::Red)
                QVERIFY2(durdurma.startsWith(QStringLiteral("DURDU: Velon fişleri KESMEDİ — Velon'un mesajı: Fiş tarihi kilitli")),
                         qPrintable(hepsi));
            QVERIFY(cikti.filter(QStringLiteral("SONUÇ:")).isEmpty());
        } else {
            QVERIFY2(durdurma.isEmpty(), qPrintable(hepsi));
            QVERIFY2(cikti.contains(beklenen), qPrintable(hepsi));
        }
        if (kod != 0) QVERIFY2(cikti.filter(QStringLiteral("GÖNDERİM TAMAM")).isEmpty(), qPrintable(hepsi));
        if (kod == 2) QVERIFY(cikti.contains(QStringLiteral("  EKSİK KESİM: Velon ekranında kalan (hatalı) fişleri inceleyin.")));
        QVERIFY2(cikti.filter(QStringLiteral("doğrulanamadı")).isEmpty(), qPrintable(hepsi));
        // This upload's numbers as Velon gave them, never the earlier upload's.
        QStringList nolar;
        for (int i = 0; i < kesilen; ++i)
            nolar << (velon_no ? QStringLiteral("V%1").arg(4 + i, 4, 10, QLatin1Char('0')) : QStringLiteral("F%1").arg(i + 1));
        QCOMPARE(cikti.filter(QStringLiteral("FIS_NOLARI: ")),
                 nolar.isEmpty() ? QStringList() : QStringList{QStringLiteral("FIS_NOLARI: ") + nolar.join(QStringLiteral(", "))});
        // The progress lines count this upload's vouchers, up to its cut.
        for (const QString& l : cikti.filter(QRegularExpression(QStringLiteral("^  … \\d+/\\d+ fiş kesildi$"))))
            QVERIFY2(l.endsWith(QStringLiteral("/3 fiş kesildi")) && l.mid(4, 1).toInt() <= kesilen, qPrintable(hepsi));
        if (kesilen > 0) QVERIFY2(cikti.contains(QStringLiteral("  … %1/3 fiş kesildi").arg(kesilen)), qPrintable(hepsi));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("fis_kes")), 1);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(velon.baslat());
        kok = std::make_unique<GeciciKok>();
        destek::robot_ortami_kur(*kok, velon);
        velon.ekran_ekle(QStringLiteral("t/aktarim_girise.do"), {}, [](SahteVelon& site, const destek::VelonIstek&, const QString&) {
            return destek::VelonCevap::yonlendir(site.giris_url());
        });
        kasa_ = std::make_shared<kasa::BellekKasasi>();
        kasa::kasa_kur(kasa_);
        s = destek::robot_penceresi_ac(robot, &hata_);
        HIZMET_GEREKLI(s, hata_);
        // A browser the job starts itself lands on the test's display, with a home of its own.
        kok->ortam("DISPLAY", destek::SanalEkran::paylasilan().ekran());
        kok->ortam("HOME", kok->yol(QStringLiteral("ev")));
    }

    void cleanupTestCase() {
        kasa::kasa_kur(nullptr);
        destek::robot_penceresi_kapat(s, robot, kok);
    }

    void init() {
        kisa_sinir("KESIM_SESSIZ", std::nullopt);
        kisa_sinir("KESIM_SONU_PAYI", std::nullopt);
        kisa_sinir("SONUC_METNI", std::nullopt);
        kisa_sinir("YUKLEME", std::nullopt);
        velon.sifirla();
        r::kipler() = r::Kipler{};
        r::kipler().BAGLANMA_PORTU = robot.port();
    }

    // Stops before any request reaches Velon's import screen.
    void once_durur_data() {
        QTest::addColumn<int>("fis");       // distinct vouchers of the file; -1: not a workbook
        QTest::addColumn<bool>("gizli");
        QTest::addColumn<QString>("durdurma");
        QTest::newRow("51 fiş") << 51 << false
                                << "DURDU: dosyada 51 fiş var, Velon en fazla 50 alıyor.\n  Aşan 1 fiş SESSİZCE düşerdi (Velon "
                                   "'İlk 50 fiş aktarılmıştır.' der ve dosyayı başarılı sayar).\n  Dönem seçimini daraltıp "
                                   "şablonu yeniden üretin.";
        QTest::newRow("okunamayan dosya")
            << -1 << false << "DURDU: fiş dosyası okunamadı — kaç fiş olduğu bilinmeden gönderilmez. Şablonu yeniden üretin.";
        QTest::newRow("başlık var, fiş yok")
            << 0 << false << "DURDU: dosyada fiş yok — gönderilecek bir şey yok. Şablonu yeniden üretin.";
        QTest::newRow("gizli kipte vergi no yok")
            << 3 << true
            << "DURDU: görünmez (--gizli) gönderimde --vergi-no ZORUNLUDUR.\n  Kimse bakmadığı için doğru firmada "
               "olduğumuzu yalnız vergi no\n  kesinleştirebilir.";
    }
    void once_durur() {
        QFETCH(int, fis);
        QFETCH(bool, gizli);
        QFETCH(QString, durdurma);
        uygulama();
        QString yol;
        if (fis < 0) {
            yol = kok->yol(QStringLiteral("bozuk.xlsx"));
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("PK bu bir çalışma kitabı değil");
        } else {
            // Repeated rows count once: 50 of the 51 come twice.
            QStringList nolar = numaralar(fis);
            nolar += numaralar(qMin(fis, 50));
            yol = dosya(QStringLiteral("once_%1.xlsx").arg(fis), nolar);
        }
        r::GonderIstegi g = istek(gizli ? kok->yol(QStringLiteral("olmayan.xlsx")) : yol);
        g.gizli = gizli;
        g.bagli = !gizli;
        Satirlar satirlar;
        int kod = 0;
        QCOMPARE(calistir(g, &kod), durdurma);
        QCOMPARE(kod, 1);
        QCOMPARE(velon.istek_sayisi(QStringLiteral("excelVeriAktarimAction.do")), 0);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("yukle")), 0);
    }

    // The cut as Velon answers it; the verdict and its exit code.
    void kesim_data() {
        QTest::addColumn<int>("dosyadaki");
        QTest::addColumn<int>("ayristirilan");  // -1: all of the file
        QTest::addColumn<VelonKesim::Tur>("tur");
        QTest::addColumn<int>("kesilen");
        QTest::addColumn<QStringList>("eski_pano");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("beklenen");  // the stop, or the "SONUÇ:" line
        QTest::addColumn<int>("kesim_istegi");
        QTest::addColumn<bool>("liste_gelmez");  // the voucher list never appears
        QTest::newRow("3/3") << 3 << -1 << VelonKesim::Tur::Hepsi << 0 << QStringList() << 0
                             << "SONUÇ: 3/3 fiş kesildi — GÖNDERİM TAMAM." << 1 << false;
        QTest::newRow("2/3") << 3 << -1 << VelonKesim::Tur::Bazi << 2 << QStringList() << 2
                             << "SONUÇ: 2 fiş kesildi ama 3 bekleniyordu —" << 1 << false;
        // The board still shows an earlier upload: its lines neither end the wait nor count.
        QTest::newRow("önceki gönderimin satırları")
            << 3 << -1 << VelonKesim::Tur::Hepsi << 0
            << QStringList{"E1 numaralı fiş başarıyla kesildi", "E2 numaralı fiş başarıyla kesildi", "7 adet fiş kesildi"} << 0
            << "SONUÇ: 3/3 fiş kesildi — GÖNDERİM TAMAM." << 1 << false;
        QTest::newRow("önceki gönderimin satırı, bu kesim takılır")
            << 3 << -1 << VelonKesim::Tur::Takilma << 1 << QStringList{"7 adet fiş kesildi"} << 2
            << "SONUÇ: 1 fiş kesildi ama 3 bekleniyordu —" << 1 << false;
        QTest::newRow("Velon reddeder") << 3 << -1 << VelonKesim::Tur::Red << 0 << QStringList() << 1
                                        << "DURDU: Velon fişleri KESMEDİ — Velon'un mesajı: Fiş tarihi kilitli bir döneme "
                                           "ait, fiş kesilemez."
                                        << 1 << false;
        QTest::newRow("Velon susar") << 3 << -1 << VelonKesim::Tur::Sessiz << 0 << QStringList() << 1
                                     << "DURDU: Velon HİÇBİR FİŞİ KESMEDİ — Velon 75 saniyedir hiçbir fişe sonuç yazmadı." << 1 << false;
        QTest::newRow("10 fişten 9'u ayrıştırılır")
            << 10 << 9 << VelonKesim::Tur::Hepsi << 0 << QStringList() << 1
            << "DURDU: Dosyada 10 fiş var, Velon 9 tanesini ayrıştırdı. Fiş KESİLMEDİ." << 0 << false;
        // The file went up, Velon parsed it on the board but never showed its list: nothing is
        // cut, and the stop says a resend is safe, with no question for a key nobody can press.
        QTest::newRow("fiş listesi hiç gelmez")
            << 3 << -1 << VelonKesim::Tur::Hepsi << 0 << QStringList() << 1
            << "DURDU: Fiş dosyası yüklendi ama Velon fiş listesini göstermedi; hiçbir fiş kesilmedi — yeniden göndermek güvenli" << 0
            << true;
    }
    void kesim() {
        QFETCH(int, dosyadaki);
        QFETCH(int, ayristirilan);
        QFETCH(VelonKesim::Tur, tur);
        QFETCH(int, kesilen);
        QFETCH(QStringList, eski_pano);
        QFETCH(int, kod);
        QFETCH(QString, beklenen);
        QFETCH(int, kesim_istegi);
        QFETCH(bool, liste_gelmez);
        VelonAktarim a;
        a.ayristirilan = ayristirilan;
        a.liste_gelmez = liste_gelmez;
        a.eski_pano = eski_pano;
        a.kesim.tur = tur;
        a.kesim.kesilen = kesilen;
        velon.aktarim_koy(a);
        // Velon goes quiet and never writes the cut-finished line: the silence is the case.
        if (tur == VelonKesim::Tur::Sessiz || tur == VelonKesim::Tur::Takilma) {
            kisa_sinir("KESIM_SESSIZ", 5000);
            kisa_sinir("SONUC_METNI", 1000);
        }
        // The list that never comes is the case.
        if (liste_gelmez) kisa_sinir("YUKLEME", 3000);
        uygulama();
        const QString yol = dosya(QStringLiteral("kesim.xlsx"), numaralar(dosyadaki));
        Satirlar satirlar;
        int sonuc = 0;
        const QString durdurma = calistir(istek(yol), &sonuc);
        const QString hepsi = satirlar.cikti.join(QLatin1Char('\n'));
        QCOMPARE(sonuc, kod);
        if (kod == 1) {
            QVERIFY2(durdurma.startsWith(beklenen), qPrintable(durdurma + QLatin1Char('\n') + hepsi));
            if (liste_gelmez) QCOMPARE(durdurma, beklenen);
            QVERIFY(satirlar.cikti.filter(QStringLiteral("SONUÇ:")).isEmpty());
        } else {
            QVERIFY2(durdurma.isEmpty(), qPrintable(durdurma + QLatin1Char('\n') + hepsi));
            QVERIFY2(satirlar.cikti.contains(beklenen), qPrintable(hepsi));
        }
        // The file went up once; "Fiş Kes" reached Velon at most once.
        QCOMPARE(velon.olay_sayisi(QStringLiteral("yukle")), 1);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("fis_kes")), kesim_istegi);
        int kesim_postu = 0;
        for (const destek::VelonIstek& i : velon.istekler(QStringLiteral("excelVeriAktarimAction.do")))
            if (i.sorgu_degeri(QStringLiteral("islem")) == QLatin1String("kes")) ++kesim_postu;
        QCOMPARE(kesim_postu, kesim_istegi);
        if (kod == 0) {
            // This upload's numbers, never the earlier upload's.
            QCOMPARE(satirlar.cikti.filter(QStringLiteral("FIS_NOLARI: ")), QStringList{"FIS_NOLARI: F1, F2, F3"});
            QCOMPARE(satirlar.cikti.last(), QStringLiteral("Velon pencereniz açık kaldı — bir sonraki gönderim için hazır."));
        }
        if (kod == 2) QVERIFY(satirlar.cikti.contains(QStringLiteral("  EKSİK KESİM: Velon ekranında kalan (hatalı) fişleri inceleyin.")));
        if (tur == VelonKesim::Tur::Red) QVERIFY(QFileInfo::exists(son_kayit() + QStringLiteral("/dokum_fis_kes.png")));
    }

    // The board hides an earlier upload's lines on 'Kapat' and shows nothing but them after the
    // cut: only this upload's own rows count, and only a proven full cut is a full send, with
    // this upload's numbers.
    void gizlenen_pano_data() {
        QTest::addColumn<bool>("yalniz_eski");  // the cut writes no board line of its own
        QTest::addColumn<VelonKesim::Tur>("tur");
        QTest::addColumn<int>("kesilen");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("beklenen");  // the stop, or the "SONUÇ:" line
        QTest::addColumn<QStringList>("nolar");
        const QString uc = QStringLiteral("SONUÇ: 3/3 fiş kesildi — GÖNDERİM TAMAM.");
        const QString iki = QStringLiteral("SONUÇ: 2 fiş kesildi ama 3 bekleniyordu —");
        QTest::newRow("yalnız eski satırlar, 3/3") << true << VelonKesim::Tur::Hepsi << 0 << 0 << uc << QStringList{"F1", "F2", "F3"};
        QTest::newRow("yalnız eski satırlar, 2/3") << true << VelonKesim::Tur::Bazi << 2 << 2 << iki << QStringList{"F1", "F2"};
        QTest::newRow("yalnız eski satırlar, 0/3")
            << true << VelonKesim::Tur::Sessiz << 0 << 1 << "DURDU: Velon HİÇBİR FİŞİ KESMEDİ — Velon 75 saniyedir hiçbir fişe sonuç yazmadı."
            << QStringList{};
    }
    void gizlenen_pano() {
        QFETCH(bool, yalniz_eski);
        QFETCH(VelonKesim::Tur, tur);
        QFETCH(int, kesilen);
        QFETCH(int, kod);
        QFETCH(QString, beklenen);
        QFETCH(QStringList, nolar);
        VelonAktarim a;
        // An earlier upload of three vouchers, fully cut, still on the board.
        a.eski_pano = QStringList{"E1 numaralı fiş başarıyla kesildi", "E2 numaralı fiş başarıyla kesildi",
                                  "E3 numaralı fiş başarıyla kesildi", "3 adet fiş kesildi"};
        a.pano_gizlenir = true;
        a.kesim_panoya_yazmaz = yalniz_eski;
        a.kesim.tur = tur;
        a.kesim.kesilen = kesilen;
        velon.aktarim_koy(a);
        // No line of this cut ever reaches the board; a silent cut writes no row either.
        if (yalniz_eski) kisa_sinir("SONUC_METNI", 1000);
        if (tur == VelonKesim::Tur::Sessiz) kisa_sinir("KESIM_SESSIZ", 5000);
        uygulama();
        const auto [sonuc, durdurma, cikti, hata, hepsi] = uc_fis_gonder(QStringLiteral("gizlenen.xlsx"));
        QCOMPARE(sonuc, kod);
        if (kod == 1) QVERIFY2(durdurma.startsWith(beklenen), qPrintable(hepsi));
        else QVERIFY2(cikti.contains(beklenen), qPrintable(hepsi));
        if (kod != 0) QVERIFY2(cikti.filter(QStringLiteral("GÖNDERİM TAMAM")).isEmpty(), qPrintable(hepsi));
        // This upload's numbers only; the earlier upload's never.
        QCOMPARE(cikti.filter(QStringLiteral("FIS_NOLARI: ")),
                 nolar.isEmpty() ? QStringList() : QStringList{QStringLiteral("FIS_NOLARI: ") + nolar.join(QStringLiteral(", "))});
        QCOMPARE(velon.olay_sayisi(QStringLiteral("fis_kes")), 1);
    }

    // 'Kapat' brings an earlier quarter's cut of the same numbers back only once the cut has
    // begun, after the baseline: its lines name this file's vouchers. Over a silent cut the board
    // then disagrees with the list's rows: the count is unproven (exit 2), never a full send; a
    // full cut of the same numbers agrees with them.
    void eski_ceyrek_gec_gelir_data() {
        QTest::addColumn<VelonKesim::Tur>("tur");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("beklenen");  // the "SONUÇ:" line
        QTest::addColumn<QStringList>("nolar");
        QTest::newRow("sessiz kesim") << VelonKesim::Tur::Sessiz << 2
                                      << "SONUÇ: kesme mesajı doğrulanamadı — Velon ekranından kontrol edin." << QStringList{};
        QTest::newRow("tam kesim") << VelonKesim::Tur::Hepsi << 0 << "SONUÇ: 3/3 fiş kesildi — GÖNDERİM TAMAM."
                                   << QStringList{"F1", "F2", "F3"};
    }
    void eski_ceyrek_gec_gelir() {
        QFETCH(VelonKesim::Tur, tur);
        QFETCH(int, kod);
        QFETCH(QString, beklenen);
        QFETCH(QStringList, nolar);
        VelonAktarim a;
        a.kapatinca_gelen = QStringList{"F2 numaralı fiş başarıyla kesildi", "F3 numaralı fiş başarıyla kesildi",
                                        "F1 numaralı fiş başarıyla kesildi", "3 adet fiş kesildi"};
        a.kapatinca_ms = -1;
        a.kesim.tur = tur;
        velon.aktarim_koy(a);
        if (tur == VelonKesim::Tur::Sessiz) kisa_sinir("KESIM_SESSIZ", 3000);
        uygulama();
        const auto [sonuc, durdurma, cikti, hata, hepsi] = uc_fis_gonder(QStringLiteral("gec.xlsx"));
        QCOMPARE(sonuc, kod);
        QVERIFY2(durdurma.isEmpty(), qPrintable(hepsi));
        QVERIFY2(cikti.contains(beklenen), qPrintable(hepsi));
        if (kod != 0) {
            QVERIFY2(cikti.filter(QStringLiteral("GÖNDERİM TAMAM")).isEmpty(), qPrintable(hepsi));
            QVERIFY2(cikti.contains(QStringLiteral("  [!] fiş listesinde 0, İşlem Takip'te 3 fiş kesildi görünüyor — ikisi "
                                                            "tutmadığı için kesilen sayı doğrulanamadı")),
                     qPrintable(hepsi));
        }
        QCOMPARE(cikti.filter(QStringLiteral("FIS_NOLARI: ")),
                 nolar.isEmpty() ? QStringList() : QStringList{QStringLiteral("FIS_NOLARI: ") + nolar.join(QStringLiteral(", "))});
        for (const QString& l : cikti.filter(QRegularExpression(QStringLiteral("^  … \\d+/\\d+ fiş kesildi$"))))
            QVERIFY2(l.endsWith(QStringLiteral("/3 fiş kesildi")) && l.mid(4, 1).toInt() <= nolar.size(), qPrintable(hepsi));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("fis_kes")), 1);
    }

    // 'Kapat' brings an earlier quarter's cut of other numbers back late, after the baseline and
    // before this cut has written anything, its cut-finished line with it: that line never ends
    // the wait for this cut's rows, however slowly they come (the rows' pause after a
    // cut-finished line shortened to 0.3 s, each result 1.2 s apart).
    void eski_bitis_gec_gelir_data() {
        QTest::addColumn<VelonKesim::Tur>("tur");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("beklenen");  // the "SONUÇ:" line, or the stop's beginning
        QTest::addColumn<QStringList>("nolar");
        QTest::newRow("3/3") << VelonKesim::Tur::Hepsi << 0 << "SONUÇ: 3/3 fiş kesildi — GÖNDERİM TAMAM."
                             << QStringList{"V0004", "V0005", "V0006"};
        QTest::newRow("2/3") << VelonKesim::Tur::Bazi << 2 << "SONUÇ: 2 fiş kesildi ama 3 bekleniyordu —"
                             << QStringList{"V0004", "V0005"};
        QTest::newRow("0/3 reddedilir") << VelonKesim::Tur::Red << 1
                                        << "DURDU: Velon fişleri KESMEDİ — Velon'un mesajı: Fiş tarihi kilitli" << QStringList{};
        QTest::newRow("0/3 sessiz") << VelonKesim::Tur::Sessiz << 1
                                    << "DURDU: Velon HİÇBİR FİŞİ KESMEDİ — Velon 75 saniyedir hiçbir fişe sonuç yazmadı."
                                    << QStringList{};
    }
    void eski_bitis_gec_gelir() {
        QFETCH(VelonKesim::Tur, tur);
        QFETCH(int, kod);
        QFETCH(QString, beklenen);
        QFETCH(QStringList, nolar);
        VelonAktarim a;
        a.kapatinca_gelen = QStringList{"V0002 numaralı fiş başarıyla kesildi", "V0003 numaralı fiş başarıyla kesildi",
                                        "V0001 numaralı fiş başarıyla kesildi", "3 adet fiş kesildi"};
        a.kapatinca_ms = -1;
        a.velon_no_oneki = QStringLiteral("V");
        a.velon_no_ilk = 4;
        a.kesim.tur = tur;
        a.kesim.kesilen = 2;
        a.kesim.sifir_satiri = true;
        a.kesim.aralik_ms = 1200;
        velon.aktarim_koy(a);
        kisa_sinir("KESIM_SONU_PAYI", 300);
        if (tur == VelonKesim::Tur::Sessiz) kisa_sinir("KESIM_SESSIZ", 4000);
        uygulama();
        const auto [sonuc, durdurma, cikti, hata, hepsi] = uc_fis_gonder(QStringLiteral("gec_bitis.xlsx"));
        QCOMPARE(sonuc, kod);
        if (kod == 1) {
            QVERIFY2(durdurma.startsWith(beklenen), qPrintable(hepsi));
        } else {
            QVERIFY2(durdurma.isEmpty(), qPrintable(hepsi));
            QVERIFY2(cikti.contains(beklenen), qPrintable(hepsi));
        }
        QCOMPARE(cikti.filter(QStringLiteral("FIS_NOLARI: ")),
                 nolar.isEmpty() ? QStringList() : QStringList{QStringLiteral("FIS_NOLARI: ") + nolar.join(QStringLiteral(", "))});
        QCOMPARE(velon.olay_sayisi(QStringLiteral("fis_kes")), 1);
    }

    void kesim_kaniti_dosya_data() { kesim_kaniti_tablosu(QStringLiteral("dosya")); }
    void kesim_kaniti_dosya() { kesim_kaniti_sina(QStringLiteral("dosya")); }
    void kesim_kaniti_velon_data() { kesim_kaniti_tablosu(QStringLiteral("velon")); }
    void kesim_kaniti_velon() { kesim_kaniti_sina(QStringLiteral("velon")); }
    void kesim_kaniti_bosalir_data() { kesim_kaniti_tablosu(QStringLiteral("bosalir")); }
    void kesim_kaniti_bosalir() { kesim_kaniti_sina(QStringLiteral("bosalir")); }

    // The year: a send asked for a year Velon does not list for the company stops before the
    // upload with the report jobs' sentence, and so does a file whose dates lie in another
    // year than the one asked.
    void donem_data() {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("donem");
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("durdurma");
        QTest::newRow("yalnız 2026'sı olan firmaya 2025")
            << "BETA" << "2025" << "01/04/2025"
            << r::donem_acilamadi_metni(QStringLiteral("2025"), QStringLiteral("2026"), QStringLiteral("Fiş GÖNDERİLMEDİ."));
        QTest::newRow("dönemsiz, dosya 2025'te")
            << "BETA" << "" << "01/04/2025"
            << r::donem_acilamadi_metni(QStringLiteral("2025"), QStringLiteral("2026"), QStringLiteral("Fiş GÖNDERİLMEDİ."));
        QTest::newRow("dosya istenen yılda değil")
            << "ALFA" << "2026" << "01/04/2025"
            << "DURDU: dosyadaki fişlerin tarihi 2025 yılında, gönderim 2026 dönemine — Velon'da bir dönem bir yıldır, fiş "
               "GÖNDERİLMEDİ. Dönemi seçip şablonu yeniden üretin.";
        QTest::newRow("yıl olmayan dönem") << "ALFA" << "20x6" << "01/04/2026"
                                           << "DURDU: dönem '20x6' bir yıl değil (örneğin 2026) — fiş GÖNDERİLMEDİ.";
    }
    void donem() {
        QFETCH(QString, firma);
        QFETCH(QString, donem);
        QFETCH(QString, tarih);
        QFETCH(QString, durdurma);
        uygulama();
        altyapi::XlsxYazici y;
        const int sayfa = y.sayfa_ekle(QStringLiteral("Fişler"));
        y.baslik_yaz(sayfa, 1, {QStringLiteral("Fiş No"), QStringLiteral("Tarih"), QStringLiteral("Hesap Kodu")});
        for (int i = 1; i <= 3; ++i)
            y.satir_yaz(sayfa, i + 1, {HucreDegeri::metin(QStringLiteral("F%1").arg(i)), HucreDegeri::metin(tarih),
                                       HucreDegeri::metin(QStringLiteral("102.01"))});
        const QString yol = kok->yol(QStringLiteral("donem.xlsx"));
        QVERIFY(y.kaydet(yol));
        r::GonderIstegi g = istek(yol, firma);
        g.donem = donem;
        Satirlar satirlar;
        int kod = -1;
        const QString d = calistir(g, &kod);
        QCOMPARE(d, durdurma);
        QCOMPARE(kod, 1);
        // Nothing went up.
        QCOMPARE(velon.olay_sayisi(QStringLiteral("yukle")), 0);
        QCOMPARE(velon.istek_sayisi(QStringLiteral("excelVeriAktarimAction.do")), 0);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("fis_kes")), 0);
    }

    // Already at the target with a fitting year: no switch, no customer list, the id still
    // printed; the evidence file's header and its blocks in the order they were noted.
    void zaten_hedefte() {
        uygulama();
        const QString yol = dosya(QStringLiteral("hedef.xlsx"), numaralar(2));
        r::GonderIstegi g = istek(yol);
        g.vergi_no = QStringLiteral("0123456789");
        Satirlar satirlar;
        int kod = -1;
        QCOMPARE(calistir(g, &kod), QString());
        QCOMPARE(kod, 0);
        QVERIFY(satirlar.cikti.contains(QStringLiteral("  [OK] zaten hedef firmadayız (ALFA) — liste taranmadı")));
        QVERIFY(!satirlar.cikti.contains(QStringLiteral("  … müşteri listesi okunuyor")));
        QVERIFY(satirlar.cikti.contains(QStringLiteral("FIRMA_KIMLIGI: 1001|ALFA")));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("firma_degistir")), 0);
        QCOMPARE(velon.istek_sayisi(QStringLiteral("TopFrameAction.do")), 0);

        QFile f(son_kayit() + QStringLiteral("/gonderim_kaniti.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        QVERIFY(l.at(0).startsWith(QLatin1String("Zaman   : 20")));
        QCOMPARE(l.at(1), QStringLiteral("Dosya   : ") + QDir::toNativeSeparators(yol));
        QCOMPARE(l.at(2), QStringLiteral("Firma   : ALFA  Vergi No: 0123456789"));
        QCOMPARE(l.at(3), QString());
        // The blocks in the order they were noted, one empty line between two.
        qsizetype onceki = 3;
        for (const char* bas : {"VELON HESABI: ", "ÇALIŞILAN FİRMA (frm4): ALFA", "VELON SIRKET_ID: 1001", "FIRMA BANNER: Şu an",
                                   "== FİŞ KESME (İşlem Takip) ==", "== FİŞ FİŞ SONUÇ (kalıcı DOM) =="}) {
            qsizetype i = onceki + 1;
            while (i < l.size() && !l.at(i).startsWith(QString::fromUtf8(bas))) ++i;
            QVERIFY2(i < l.size(), bas);
            QCOMPARE(l.at(i - 1), QString());
            onceki = i;
        }
    }

    // Another company open: switched to the target, verified, and switched back at the end;
    // a learned id that names another company is announced and dropped.
    void gecis_ve_geri_alma_data() {
        QTest::addColumn<QString>("sirket_id");
        QTest::newRow("kimliksiz") << "";
        QTest::newRow("başka firmanın kimliği") << "1003";
    }
    void gecis_ve_geri_alma() {
        QFETCH(QString, sirket_id);
        uygulama();
        const QString yol = dosya(QStringLiteral("beta.xlsx"), numaralar(2, QStringLiteral("B")));
        r::GonderIstegi g = istek(yol, QStringLiteral("BETA"));
        g.sirket_id = sirket_id;
        Satirlar satirlar;
        int kod = -1;
        QCOMPARE(calistir(g, &kod), QString());
        QCOMPARE(kod, 0);
        const QString hepsi = satirlar.cikti.join(QLatin1Char('\n'));
        QCOMPARE(satirlar.cikti.contains(QStringLiteral("  [!] öğrenilen Velon kimliği bu hesapta doğrulanamadı — ada göre aranacak "
                                                        "(kimlik yenilenecek)")),
                 !sirket_id.isEmpty());
        QVERIFY2(satirlar.cikti.contains(QStringLiteral("  … müşteri listesi okunuyor")), qPrintable(hepsi));
        QVERIFY2(satirlar.cikti.contains(QStringLiteral("FIRMA_KIMLIGI: 1002|BETA")), qPrintable(hepsi));
        QVERIFY2(satirlar.cikti.contains(QStringLiteral("  [OK] oturumdaki firma geri alındı: ALFA")), qPrintable(hepsi));
        QCOMPARE(velon.calisilan_sirket(), QStringLiteral("1001"));
        // The cut went to BETA: the upload's record names the switch first.
        const QList<destek::VelonOlay> o = velon.olaylar();
        qsizetype gecis = -1, kes = -1;
        for (qsizetype i = 0; i < o.size(); ++i) {
            if (o[i].tur == QLatin1String("fis_kes")) kes = i;
            if (o[i].tur == QLatin1String("firma_degistir") && kes < 0) gecis = i;
        }
        QVERIFY(gecis >= 0 && kes > gecis);
    }

    // Doubts about the company stop before the upload.
    void firma_suphesi_data() {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("vergi_no");
        QTest::addColumn<QString>("durdurma");
        QTest::addColumn<QString>("dokum");
        QTest::newRow("vergi no banner'da yok") << "ALFA" << "1112223334"
                                                << "DURDU: banner'da Vergi No 1112223334 yok — yükleme yapılmadı."
                                                << "vergi_no_dogrulama";
        QTest::newRow("listede yok") << "DELTA MADENCİLİK" << ""
                                     << "DURDU: 'DELTA MADENCİLİK' açık Velon hesabının müşteri listesinde YOK\n  (3 kayıt okundu)."
                                     << "firma_hesapta_yok";
        // BETA open; ALFA and ALFA YAPI both fit the name.
        QTest::newRow("birden çok uyan") << "ALFA" << ""
                                         << "DURDU: 'ALFA' adına UYAN BİRDEN ÇOK müşteri var — hangisi olduğu makinece "
                                            "bilinemez:\n    · ALFA\n    · ALFA YAPI\n"
                                         << "firma_hesapta_yok";
    }
    void firma_suphesi() {
        QFETCH(QString, firma);
        QFETCH(QString, vergi_no);
        QFETCH(QString, durdurma);
        QFETCH(QString, dokum);
        if (QByteArray(QTest::currentDataTag()) == "birden çok uyan") {
            QList<destek::VelonMusteri> m = velon.musteriler();
            destek::VelonMusteri ikinci = m.first();
            ikinci.sirket_id = QStringLiteral("1009");
            ikinci.kisa_ad = QStringLiteral("ALFA YAPI");
            m.append(ikinci);
            velon.musteriler_koy(m);
            velon.calisilan_koy(QStringLiteral("1002"));
        }
        uygulama();
        r::GonderIstegi g = istek(dosya(QStringLiteral("suphe.xlsx"), numaralar(2)), firma);
        g.vergi_no = vergi_no;
        Satirlar satirlar;
        int kod = -1;
        const QString d = calistir(g, &kod);
        QVERIFY2(d.startsWith(durdurma), qPrintable(d));
        QCOMPARE(kod, 1);
        QVERIFY(QFileInfo::exists(son_kayit() + QStringLiteral("/dokum_%1.png").arg(dokum)));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("yukle")), 0);
    }

    // With a screen open instead of the home page there is no banner: the name verified by the
    // company box carries the upload in the bound mode, with the tax-number warning.
    void banner_yok() {
        uygulama();
        r::_ekrani_ac(*s, QStringLiteral("raporMizanHazirla"), QStringLiteral("Mizan"));
        QTRY_VERIFY_WITH_TIMEOUT(r::_banner(*s).isEmpty(), 20000);
        r::GonderIstegi g = istek(dosya(QStringLiteral("bannersiz.xlsx"), numaralar(2)));
        g.vergi_no = QStringLiteral("0123456789");
        Satirlar satirlar;
        int kod = -1;
        QCOMPARE(calistir(g, &kod), QString());
        QCOMPARE(kod, 0);
        QVERIFY(satirlar.cikti.contains(QStringLiteral("  Velon: (doğrulama satırı okunamadı)")));
        QVERIFY(satirlar.cikti.contains(QStringLiteral("  [!] Vergi No 0123456789 doğrulanamadı (Velon ana sayfada değil) — firma "
                                                       "adı doğrulandığı için sürüyor.")));
    }

    // A screen the Velon user may not open stops with the permission sentence; a session gone
    // to the login page leaves with the reason line and 4.
    void ekran_gelmez() {
        uygulama();
        velon.yetki_yok(QStringLiteral("excelVeriAktarimAction.do"));
        const QString yol = dosya(QStringLiteral("yetki.xlsx"), numaralar(2));
        {
            Satirlar satirlar;
            int kod = -1;
            QCOMPARE(calistir(istek(yol), &kod), r::yetki_durdu_metni(SahteVelon::varsayilan_yetki_cumlesi(), QStringLiteral("Excel Veri Aktarımı")));
            QCOMPARE(kod, 1);
        }
        // The menu's address of the screen answers with the sign-on login page.
        velon.sifirla();
        velon.menu_cikar(QStringLiteral("excelVeriAktarimAction.do"));
        velon.menu_ekle({QStringLiteral("Excel Veri Aktarımı"), QStringLiteral("t/aktarim_girise.do")});
        uygulama();
        Satirlar satirlar;
        int kod = -1;
        QCOMPARE(calistir(istek(yol), &kod), QString());
        QCOMPARE(kod, 4);
        QCOMPARE(satirlar.cikti.filter(QStringLiteral("OTURUM_SEBEBI: ")), QStringList{QStringLiteral("OTURUM_SEBEBI: dustu_giris_sayfasi")});
        QCOMPARE(satirlar.hata.first(), QStringLiteral("DURDU: Velon oturumu düşmüş (Excel Veri Aktarımı ekranı yerine 'giriş yapınız' "
                                                       "sayfası geldi) — Velon oturumu düşmüş görünüyor."));
        QVERIFY(QFileInfo::exists(son_kayit() + QStringLiteral("/dokum_menu_oturum_dustu.png")));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("fis_kes")), 0);
    }

    // The hidden login mode: stored credentials and a two-factor key are required; with both
    // the job starts its own off-screen browser, logs in, uploads and cuts, and closes it.
    void gizli_giris_data() {
        QTest::addColumn<bool>("kimlik");
        QTest::addColumn<bool>("anahtar");
        QTest::addColumn<QString>("durdurma");
        QTest::newRow("kimlik yok") << false << false << "DURDU: görünmez kipte kayıtlı kimlik ŞART — önce";
        QTest::newRow("2FA anahtarı yok") << true << false << "DURDU: görünmez kip 2FA anahtarı olmadan çalışamaz — Velon";
        QTest::newRow("kendi girişiyle gönderim") << true << true << "";
    }
    void gizli_giris() {
        QFETCH(bool, kimlik);
        QFETCH(bool, anahtar);
        QFETCH(QString, durdurma);
        const QString ANAHTAR = QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");
        destek::VelonHesap h = velon.hesap();
        h.ikifa_anahtari = ANAHTAR;
        velon.hesap_koy(h);
        for (const char* ad : {"velon_uye_no", "velon_kullanici_adi", "velon_parola", "velon_2fa_anahtari"})
            kasa_->sil(QString::fromLatin1(ad));
        if (kimlik) {
            kasa_->yaz(QStringLiteral("velon_uye_no"), h.uye_no);
            kasa_->yaz(QStringLiteral("velon_kullanici_adi"), h.kullanici);
            kasa_->yaz(QStringLiteral("velon_parola"), h.parola);
        }
        if (anahtar) kasa_->yaz(QStringLiteral("velon_2fa_anahtari"), ANAHTAR);
        r::GonderIstegi g = istek(dosya(QStringLiteral("gizli.xlsx"), numaralar(2)));
        g.bagli = false;
        g.gizli = true;
        g.vergi_no = QStringLiteral("0123456789");
        Satirlar satirlar;
        int kod = -1;
        const QString d = calistir(g, &kod);
        if (!durdurma.isEmpty()) {
            QVERIFY2(d.startsWith(durdurma), qPrintable(d));
            QCOMPARE(kod, 1);
            QCOMPARE(velon.istek_sayisi(QStringLiteral("giris.erp")), 0);
            return;
        }
        QVERIFY2(d.isEmpty(), qPrintable(d + QLatin1Char('\n') + satirlar.cikti.join('\n')));
        QCOMPARE(kod, 0);
        QVERIFY(satirlar.cikti.contains(QStringLiteral("  [OK] giriş tamamlandı")));
        QVERIFY(satirlar.cikti.contains(QStringLiteral("SONUÇ: 2/2 fiş kesildi — GÖNDERİM TAMAM.")));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("fis_kes")), 1);
        // Its own browser is gone; the robot's window was never touched.
        const quint16 port = quint16(r::kipler().BAGLANMA_PORTU);
        QVERIFY(port != robot.port());
        QTRY_VERIFY_WITH_TIMEOUT(!r::_port_acik(port), 20000);
        QVERIFY(robot.calisiyor());
    }
};

QTEST_GUILESS_MAIN(TstGonderim)
#include "tst_gonderim.moc"
