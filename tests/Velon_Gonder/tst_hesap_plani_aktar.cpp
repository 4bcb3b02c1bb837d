// The chart import job: reading the account CSV in both encodings, the verdict of Velon's
// answer as tables, and the whole upload on the fake Velon site's chart import screen in a
// robot-profile chromium: the result file's three writes, the separator guard, the answer by
// page or alert, an unclear or missing answer, a session that drops before or after the
// button, and the stops before anything is sent.
#include "Altyapi/cp1254.h"
#include "Velon_Gonder/baglan.h"
#include "Velon_Gonder/hesap_ekle.h"
#include "Velon_Gonder/rapor_ekrani.h"
#include "Velon_Gonder/robot_ortami.h"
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
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace r = velon_robot;
using destek::SahteVelon;
using destek::VelonHesapAktarimi;
using destek::VelonOturumu;

namespace {

// Ten columns; the asterisks stand on the code and name headings, the two the reader needs. The
// two literals join without a break into "Kdv Oran".
const QString BASLIK = QStringLiteral("Hesap Kodu*;Hesap Adı*;Vergi No;Vergi Dairesi;T.C. Kimlik No;Adres;Döviz;E-Posta;Kdv "
                                      "Oran;Kdv Hesap Kodu");

// True means the whole array was accepted by write(). An empty array passes too (0 == 0) and
// leaves an empty file, which the "boş dosya" row needs.
bool dosya_yaz(const QString& yol, const QByteArray& bayt) {
    QFile f(yol);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bayt) == bayt.size();
}

QByteArray cp1254(const QString& metin) { return altyapi::cp1254::kodla(metin).bayt; }

// What one run of the job gave.
struct Kosu {
    // Stays -1 when the job throws a Durdurma, and also when no driver could be had. In the second
    // case durdu is empty as well, so a test that expects a stop text still fails.
    int kod = -1;  // -1: a stop
    QString ozet;
    QString durdu;
};

// Names the situation that yukleme() builds on the fake site before the run. A value without its
// own case in that switch, such as Varsayilan, leaves the default answer in place.
enum Kurulum {
    Varsayilan,
    ZatenMevcut,
    UyariIle,
    EskiSatirlar,
    OturumSonraDuser,
    CevapYok,
    AyracDuzelir,
    AyracKilitli,
    AyracYok,
    OturumOnceDustu,
    YetkiYok,
    MenudeYok,
};

} // namespace

// Lets Kurulum travel through addColumn and QFETCH as a table column. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Kurulum)

class TstHesapPlaniAktar : public QObject {
    Q_OBJECT

    SahteVelon velon;
    std::unique_ptr<GeciciKok> kok;
    destek::EkTarayici robot;
    std::unique_ptr<r::Surucu> s;  // the test's own hands in the robot window
    QString hata_;
    // Numbers the CSV folders; yukleme() reads it again after csv_hazirla() to give the record
    // folder the same number.
    int sira = 0;

    // Uses the test's own window, so initTestCase() must have opened it. The return type is void
    // because a failed QVERIFY returns without a value.
    void uygulama() {
        QVERIFY(destek::velon_uygulamasinda(*s, velon));
    }

    // A fresh folder with the CSV of two accounts; its path.
    QString csv_hazirla(const QByteArray& bayt) {
        // A new folder for each call matters because the job writes its result file beside the
        // CSV: a file left by an earlier run cannot be read as this run's.
        const QString dizin = kok->yol(QStringLiteral("velon_hesap_%1").arg(++sira));
        if (!QDir().mkpath(dizin)) return {};
        const QString yol = dizin + QStringLiteral("/hesap_plani_aktarim.csv");
        // An empty string reports that the folder or the file could not be made.
        return dosya_yaz(yol, bayt) ? yol : QString();
    }
    // Both rows have ten fields like the heading, the unused ones empty. The Turkish letters make
    // a wrong decoding show up in the printed account line that yukleme() looks for.
    QByteArray iki_hesap() const {
        return cp1254(BASLIK + QStringLiteral("\r\n120.01.001;ÇAĞRI İNŞAAT LTD;1234567890;;;;;;;\r\n320.01.002;Ödemiş Şube;;;;;;;;\r\n"));
    }

    // Runs the job on a driver of its own, apart from s, and turns its two ways of ending into one
    // value: a return fills kod and ozet, a Durdurma fills durdu and leaves kod at -1.
    Kosu calistir(const QString& csv, const QString& kayit) {
        Kosu k;
        std::unique_ptr<r::Surucu> is = r::_bagli_surucu();
        if (!is) return k;
        try {
            const r::HesapAktarimi a = r::_hesap_plani_aktar(is, csv, kayit);
            k.kod = a.kod;
            k.ozet = a.ozet;
        } catch (const r::Durdurma& d) {
            k.durdu = d.mesaj();
        }
        // The job receives the pointer itself, not a copy, so it is looked at again here and
        // released only if it still holds a driver. This runs after a stop as well as after a
        // normal end.
        if (is) r::_birak(is);
        return k;
    }

    // Reads the result file from the CSV's folder. A file that cannot be opened or parsed gives a
    // default Json, so a caller checks is_object() before it trusts the fields.
    static altyapi::Json sonuc_dosyasi(const QString& csv) {
        QFile f(QFileInfo(csv).absolutePath() + QLatin1Char('/') + r::HPA_SONUC_DOSYASI);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return altyapi::json_coz(f.readAll(), static_cast<QString*>(nullptr)).value_or(altyapi::Json());
    }

private Q_SLOTS:
    // The order counts: the robot's environment is built from the temporary folder and the started
    // site, and the window is opened after that environment stands.
    void initTestCase() {
        QVERIFY(velon.baslat());
        kok = std::make_unique<GeciciKok>();
        destek::robot_ortami_kur(*kok, velon);
        s = destek::robot_penceresi_ac(robot, &hata_);
        HIZMET_GEREKLI(s, hata_);
    }

    void cleanupTestCase() { destek::robot_penceresi_kapat(s, robot, kok); }

    // Qt Test calls this before each test function and before each row of a table, so the rows do
    // not inherit one another's site state, modes or limits.
    void init() {
        // Undoes the 3000 ms answer limit that the CevapYok row sets. The reread has to follow, as
        // the change is made in the environment and not in the robot's own values.
        kok->ortam(QByteArray(QByteArray(r::SINIR_ORTAMI_ONEKI) + "HPA_SONUC").constData(), std::nullopt);
        r::ortami_yeniden_oku();
        velon.sifirla();
        r::kipler() = r::Kipler{};
        // Must come after the modes are reset, which would wipe the port. Without a window there
        // is no port to give.
        if (s) r::kipler().BAGLANMA_PORTU = robot.port();
        // The watcher set in yukleme() holds a reference to a list local to that function, so it
        // is replaced before another test can run the job and call it.
        r::hpa_sonuc_gozcusu_kur({});
    }

    // --- Tables --------------------------------------------------------------------------

    void hesap_csv_oku_data() {
        QTest::addColumn<QByteArray>("bayt");
        QTest::addColumn<QStringList>("beklenen");  // "code|name"
        // Holds a blank line between the two accounts and rows shorter than the heading; neither
        // may cost an account or add one.
        const QString govde = QStringLiteral("\r\n120.01.001;ÇAĞRI İNŞAAT LTD;1234567890\r\n\r\n320.01;Ödemiş\r\n");
        const QStringList iki{QStringLiteral("120.01.001|ÇAĞRI İNŞAAT LTD"), QStringLiteral("320.01|Ödemiş")};
        // The three mark bytes stand right before the first heading, so "Hesap Kodu*" is found
        // only if they are taken off first.
        QTest::newRow("UTF-8, bayt sıra işaretiyle") << (QByteArray("\xEF\xBB\xBF") + (BASLIK + govde).toUtf8()) << iki;
        // The same text without a mark. The "ı" of "Adı" is the byte FD here, which cannot occur
        // in UTF-8, so the bytes themselves rule that encoding out.
        QTest::newRow("kod sayfası 1254") << cp1254(BASLIK + govde) << iki;
        // UTF-8 without the mark, with bare line feeds; the headings must match without the
        // asterisk and in lower case.
        QTest::newRow("yıldızsız, küçük harfli başlık")
            << QStringLiteral("hesap kodu;hesap adı\n100.01;Kasa\n").toUtf8() << QStringList{QStringLiteral("100.01|Kasa")};
        // Without a name column nothing is returned, not even the codes. The first row of
        // once_durur_data() builds on this.
        QTest::newRow("ad sütunu yok") << cp1254(QStringLiteral("Hesap Kodu*;Vergi No\r\n120.01;123\r\n")) << QStringList{};
        // The columns are found by heading, not by place: the code is third here. "1;Ad;" has an
        // empty code, ";Yalnız ad" and "3" end before the code column, so only "2;Kasa;100.01"
        // gives an account.
        QTest::newRow("kısa satır, boş kod")
            << cp1254(QStringLiteral("Vergi No;Hesap Adı*;Hesap Kodu*\r\n1;Ad;\r\n;Yalnız ad\r\n2;Kasa;100.01\r\n3\r\n"))
            << QStringList{QStringLiteral("100.01|Kasa")};
        QTest::newRow("boş dosya") << QByteArray() << QStringList{};
    }
    void hesap_csv_oku() {
        QFETCH(QByteArray, bayt);
        QFETCH(QStringList, beklenen);
        const QString yol = kok->yol(QStringLiteral("okunan.csv"));
        QVERIFY(dosya_yaz(yol, bayt));
        QStringList okunan;
        for (const r::HesapSatiri& h : r::hesap_csv_oku(yol)) okunan << h.first + QLatin1Char('|') + h.second;
        QCOMPARE(okunan, beklenen);
        // A missing file and an empty one look the same to the caller, an empty list; the job has
        // to tell them apart itself, as the two stop texts in once_durur_data() show.
        QVERIFY(r::hesap_csv_oku(kok->yol(QStringLiteral("yok.csv"))).isEmpty());
    }

    // The verdict is drawn from the page text before and after the upload plus the alerts. It is
    // "tamam", "hata" or "belirsiz", and comes with the lines that count as the answer.
    void hesap_aktar_sonucu_data() {
        QTest::addColumn<QString>("once");
        QTest::addColumn<QString>("sonra");
        QTest::addColumn<QStringList>("uyarilar");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QStringList>("satirlar");
        const QString once = QStringLiteral("Hesap Planı Aktar\nDosya Seç\nYükle");
        // The three lines already on the page are left out of the result. The word "hata" does not
        // make an error here because a zero count stands before it.
        QTest::newRow("sıfır hata yanında başarı")
            << once << once + QStringLiteral("\n2 hesap başarıyla aktarıldı, 0 adet hata") << QStringList{} << "tamam"
            << QStringList{QStringLiteral("2 hesap başarıyla aktarıldı, 0 adet hata")};
        // Here no number stands before "hata", so it counts as an error and outweighs the word of
        // success on the same line.
        QTest::newRow("sayısız hata") << once << once + QStringLiteral("\n2 hesap başarıyla aktarıldı, hata") << QStringList{}
                                      << "hata" << QStringList{QStringLiteral("2 hesap başarıyla aktarıldı, hata")};
        // Other words may stand between the zero and "hatalı" without turning the answer into an
        // error.
        QTest::newRow("sıfır kayıt satır hatalı") << once << QStringLiteral("Aktarım tamamlandı (0 kayıt satır hatalı)")
                                                  << QStringList{} << "tamam"
                                                  << QStringList{QStringLiteral("Aktarım tamamlandı (0 kayıt satır hatalı)")};
        // The zero must be the whole number: the 0 that ends "10" must not excuse the errors.
        QTest::newRow("10 hata sıfır sayılmaz") << once << QStringLiteral("Yüklendi: 10 hata") << QStringList{} << "hata"
                                                << QStringList{QStringLiteral("Yüklendi: 10 hata")};
        // Runs of spaces in a line shrink to one before it is reported.
        QTest::newRow("zaten mevcut") << once << once + QStringLiteral("\n120.01.001   hesap  zaten mevcut") << QStringList{}
                                      << "hata" << QStringList{QStringLiteral("120.01.001 hesap zaten mevcut")};
        // Old lines are recognised despite other letter case and outer spaces. Nothing new is
        // left, so the verdict is unclear and not an error.
        QTest::newRow("yalnız eski satırlar") << once << QStringLiteral("hesap planı aktar\n  Yükle ") << QStringList{}
                                              << "belirsiz" << QStringList{};
        // Alerts come first in the list, and the page line that repeats an alert is dropped, so
        // two texts remain of three.
        QTest::newRow("önce uyarı, tekrar alınmaz")
            << once << QStringLiteral("Kayıt eklendi\nSonuç") << QStringList{QStringLiteral("Kayıt eklendi")} << "tamam"
            << QStringList{QStringLiteral("Kayıt eklendi"), QStringLiteral("Sonuç")};
        QTest::newRow("tanımlı değil") << QString() << QStringLiteral("Döviz kodu tanımlı değil") << QStringList{} << "hata"
                                       << QStringList{QStringLiteral("Döviz kodu tanımlı değil")};
    }
    void hesap_aktar_sonucu() {
        QFETCH(QString, once);
        QFETCH(QString, sonra);
        QFETCH(QStringList, uyarilar);
        QFETCH(QString, durum);
        QFETCH(QStringList, satirlar);
        const r::HesapAktarKarari k = r::hesap_aktar_sonucu(once, sonra, uyarilar);
        QCOMPARE(k.durum, durum);
        QCOMPARE(k.satirlar, satirlar);
    }

    // Of 30 new lines the first 20 are kept, "satır 0" to "satır 19"; the rest are cut from the
    // end.
    void satir_siniri() {
        QStringList l;
        for (int i = 0; i < 30; ++i) l << QStringLiteral("satır %1").arg(i);
        const r::HesapAktarKarari k = r::hesap_aktar_sonucu({}, l.join(QLatin1Char('\n')), {});
        QCOMPARE(k.satirlar.size(), 20);
        QCOMPARE(k.satirlar.last(), QStringLiteral("satır 19"));
    }

    // --- On the fake chart import screen -----------------------------------------------------

    void yukleme_data() {
        QTest::addColumn<Kurulum>("kurulum");
        QTest::addColumn<int>("kod");        // -1: a stop
        // Compared in full when kod is 0, as a prefix when kod is -1, and not at all for other
        // codes.
        QTest::addColumn<QString>("metin");  // the summary, or the beginning of the stop
        QTest::addColumn<bool>("yuklendi");  // the result file's last state
        QTest::addColumn<QString>("durum");
        QTest::addColumn<int>("yukleme");    // presses of the upload button
        const QString kabul = QStringLiteral("2 hesap Velon'a gönderildi (Velon kabul etti)");
        const QString belirsiz = QStringLiteral("2 hesap Velon'a gönderildi (sonuç eşitlemeyle denetlenecek)");
        QTest::newRow("sayfayla kabul") << Varsayilan << 0 << kabul << true << "tamam" << 1;
        // A refusal by Velon is a stop although the file went up, so yuklendi is true and the
        // button was pressed once. The text pins the first two answer lines; what follows them is
        // left open.
        QTest::newRow("zaten mevcut") << ZatenMevcut << -1
                                      << "DURDU: Velon hesabı eklemedi — 120.01.001 nolu hesap zaten mevcut; Aktarım yapılamadı"
                                      << true << "hata" << 1;
        QTest::newRow("uyarıyla kabul") << UyariIle << 0 << kabul << true << "tamam" << 1;
        // This row and the next two end with 0, not a stop: the file has been sent, the verdict is
        // merely unknown, and the summary leaves the check to the later synchronisation.
        QTest::newRow("yalnız eski satırlar") << EskiSatirlar << 0 << belirsiz << true << "belirsiz" << 1;
        QTest::newRow("düğmeden sonra oturum düştü") << OturumSonraDuser << 0 << belirsiz << true << "belirsiz" << 1;
        QTest::newRow("cevap gelmedi") << CevapYok << 0 << belirsiz << true << "belirsiz" << 1;
        QTest::newRow("ayraç düzeltilir") << AyracDuzelir << 0 << kabul << true << "tamam" << 1;
        // Stops over the separator come before the button, so the result file keeps its first
        // state: not uploaded, no verdict, no press.
        QTest::newRow("ayraç ';' almıyor")
            << AyracKilitli << -1 << "DURDU: Velon'un ayraç seçimi ';' değil (',') — dosya yanlış bölünürdü. Hesap EKLENMEDİ."
            << false << "" << 0;
        QTest::newRow("ayraç kutusu yok")
            << AyracYok << -1 << "DURDU: Velon'un ayraç seçimi ';' değil (None) — dosya yanlış bölünürdü. Hesap EKLENMEDİ."
            << false << "" << 0;
        // Code 4 is how the job gives back a lost session. It is neither a summary nor a stop, so
        // metin stays empty; the cause is looked for on the error output.
        QTest::newRow("ekran açılırken oturum düştü") << OturumOnceDustu << 4 << "" << false << "" << 0;
        QTest::newRow("yetki yok") << YetkiYok << -1 << "DURDU: Velon 'Hesap Planı Aktar' ekranını açmadı — Velon'un mesajı: "
                                   << false << "" << 0;
        QTest::newRow("menüde yok") << MenudeYok << -1
                                    << "DURDU: menüde 'Hesap Planı Aktar' ekranı bulunamadı — bu Velon hesabında yetki olmayabilir."
                                    << false << "" << 0;
    }
    // Sets up the site, runs the job once, then checks the same run from four sides: its return,
    // its printed lines, the result file with its successive writes, and what reached the site.
    void yukleme() {
        QFETCH(Kurulum, kurulum);
        QFETCH(int, kod);
        QFETCH(QString, metin);
        QFETCH(bool, yuklendi);
        QFETCH(QString, durum);
        QFETCH(int, yukleme);
        uygulama();
        VelonHesapAktarimi h;
        switch (kurulum) {
        // Four lines, more than the expected stop text spells out, with the refusal first.
        case ZatenMevcut: h.satirlar = {QStringLiteral("120.01.001 nolu hesap zaten mevcut"), QStringLiteral("Aktarım yapılamadı"),
                                        QStringLiteral("1 kayıt işlendi"), QStringLiteral("Son")};
            break;
        case UyariIle: h.cevap = VelonHesapAktarimi::Cevap::Uyari; break;
        case EskiSatirlar: h.satirlar = {QStringLiteral("Hesap Planı Aktar")}; break;
        case OturumSonraDuser: h.oturum_duser = true; break;
        case CevapYok:
            h.cevap = VelonHesapAktarimi::Cevap::Sessiz;
            // The answer never comes: its wait ends after a short limit of the test's own.
            kok->ortam(QByteArray(QByteArray(r::SINIR_ORTAMI_ONEKI) + "HPA_SONUC").constData(), QStringLiteral("3000"));
            r::ortami_yeniden_oku();
            break;
        case AyracDuzelir: h.ayrac = QStringLiteral(","); break;
        // The box starts on "," as in the row above, but falls back after the job changes it, so
        // the job has to read the choice again rather than trust its own setting.
        case AyracKilitli: h.ayrac = QStringLiteral(","); h.ayrac_geri_doner = true; break;
        case AyracYok: h.ayrac_kutusu_yok = true; break;
        // Set after uygulama() has opened the application, so the job meets the login page when it
        // opens the import screen and not earlier.
        case OturumOnceDustu: velon.oturum_koy(VelonOturumu::GirisSayfasi); break;
        case YetkiYok: velon.yetki_yok(QStringLiteral("hesapPlaniAktarimAction.do")); break;
        case MenudeYok:
            velon.menu_cikar(QStringLiteral("hesapPlaniAktarimAction.do"));
            uygulama();  // the menu frame reads the menu again
            break;
        default: break;
        }
        // Handed over after the switch, so that it carries the changes made there.
        velon.hesap_aktarimi_koy(h);
        const QByteArray bayt = iki_hesap();
        const QString csv = csv_hazirla(bayt);
        QVERIFY(!csv.isEmpty());
        const QString kayit = kok->yol(QStringLiteral("kayit_%1").arg(sira));
        QVERIFY(QDir().mkpath(kayit));
        // The file on disk shows just its last state; the watcher collects each write so that the
        // order can be checked too.
        QList<altyapi::Json> yazilanlar;
        r::hpa_sonuc_gozcusu_kur([&](const altyapi::Json& j) { yazilanlar << j; });
        // Clears what opening the application left behind, so the counts below belong to the job
        // alone.
        velon.kayitlari_temizle();

        destek::RobotSatirlari satirlar;
        const Kosu k = calistir(csv, kayit);
        QCOMPARE(k.kod, kod);
        if (kod == 0) QCOMPARE(k.ozet, metin);
        if (kod < 0) QVERIFY2(k.durdu.startsWith(metin), qPrintable(k.durdu));
        // Checked for stops as well: the job names the accounts before it deals with the screen,
        // so the line is there in every row of the table.
        QVERIFY2(satirlar.cikti.contains(QStringLiteral("  … Velon'a eklenecek: 120.01.001 ÇAĞRI İNŞAAT LTD, 320.01.002 Ödemiş Şube")),
                 qPrintable(satirlar.cikti.join('\n')));

        // The file: written before the screen, after the button, and with the verdict.
        const altyapi::Json j = sonuc_dosyasi(csv);
        QVERIFY(j.is_object());
        // The fallback is the opposite of what is expected, so a missing key fails instead of
        // passing as a match. The "?" on the next line does the same for an expected empty
        // verdict.
        QCOMPARE(j.value("yuklendi", !yuklendi), yuklendi);
        QCOMPARE(altyapi::qs(j.value("durum", std::string("?"))), durum);
        QCOMPARE(j["kodlar"], altyapi::Json::array({"120.01.001", "320.01.002"}));
        QVERIFY(!yazilanlar.isEmpty());
        // The first write says "not uploaded" with no verdict, whatever follows. When the job
        // stops before the button, it is also the last.
        QCOMPARE(yazilanlar.first()["yuklendi"].get<bool>(), false);
        QCOMPARE(yazilanlar.first()["durum"].get<std::string>(), std::string());
        if (yuklendi) {
            // Must stay ahead of the lines below: a failed comparison returns here, so at(1) and
            // at(2) are not reached on a shorter list.
            QCOMPARE(yazilanlar.size(), 3);
            // The second write records the upload before any verdict exists, so a run broken off
            // during the wait still leaves word that the file went out.
            QCOMPARE(yazilanlar.at(1)["yuklendi"].get<bool>(), true);
            QCOMPARE(yazilanlar.at(1)["durum"].get<std::string>(), std::string());
            QCOMPARE(yazilanlar.at(2)["durum"].get<std::string>(), durum.toStdString());
            QVERIFY(satirlar.cikti.contains(QStringLiteral("  … 'Yükle' tıklandı — Velon dosyayı işliyor")));
        } else {
            QCOMPARE(yazilanlar.size(), 1);
        }

        // The button was pressed at most once; the file went unchanged with ';' chosen.
        QCOMPARE(velon.olay_sayisi(QStringLiteral("hesap_yukle")), yukleme);
        if (yukleme) QCOMPARE(velon.olaylar(QStringLiteral("hesap_yukle")).first().ayrinti.value("ayrac"), QStringLiteral(";"));
        // The same address also gets requests that carry no file, so those with one are counted
        // apart. Their content must equal the CSV byte for byte, still in code page 1254.
        const QList<destek::VelonIstek> gonderilen = velon.istekler(QStringLiteral("hesapPlaniAktarimAction.do"));
        int dosyali = 0;
        for (const destek::VelonIstek& i : gonderilen)
            if (!i.dosyalar.isEmpty()) {
                ++dosyali;
                QCOMPARE(i.dosyalar.first().icerik, bayt);
            }
        QCOMPARE(dosyali, yukleme);

        if (kurulum == OturumSonraDuser)
            QVERIFY(j["satirlar"].dump().find("Velon oturumu düştü") != std::string::npos);
        // The sentence says 90 seconds although this row waits 3000 ms: its wording is fixed and
        // does not follow the limit in force.
        if (kurulum == CevapYok)
            QCOMPARE(j["satirlar"], altyapi::Json::array({"Velon'un cevabı 90 sn içinde gelmedi — sonuç eşitlemeyle denetlenecek."}));
        if (kurulum == UyariIle)
            QCOMPARE(j["satirlar"], altyapi::Json::array({"2 hesap başarıyla aktarıldı. 0 adet hata"}));
        // The run returned 4 without any text, so the reason can be seen only among the error
        // lines.
        if (kurulum == OturumOnceDustu)
            QVERIFY(satirlar.hata.join('\n').contains(QStringLiteral("Hesap Planı Aktar ekranı açılırken Velon oturumu düştü")));
        // The screenshot's name tells at which point it was taken: this one at the separator stop,
        // the next one after an upload.
        if (kurulum == AyracKilitli) QVERIFY(QFileInfo::exists(kayit + QStringLiteral("/dokum_hesap_aktar_ayrac.png")));
        if (yuklendi) QVERIFY(QFileInfo::exists(kayit + QStringLiteral("/dokum_hesap_ekle_sonuc.png")));
    }

    // An alert without a new page ends the wait soon after it, not at the 90-s limit (limits
    // unscaled here): the result holds the alert's text, not the limit's sentence.
    void uyari_sonrasi_bekleme() {
        // init() does not touch this multiplier, so the test has to set it back itself.
        kok->ortam(r::SURE_CARPANI_ORTAMI, QStringLiteral("1"));
        r::ortami_yeniden_oku();
        uygulama();
        VelonHesapAktarimi h;
        h.cevap = VelonHesapAktarimi::Cevap::Uyari;
        velon.hesap_aktarimi_koy(h);
        const QString csv = csv_hazirla(iki_hesap());
        const Kosu k = calistir(csv, {});
        // Restored before the first check: a failed QCOMPARE returns at once and would leave the
        // later tests with unscaled waits.
        kok->ortam(r::SURE_CARPANI_ORTAMI, QStringLiteral("0.2"));
        r::ortami_yeniden_oku();
        QCOMPARE(k.kod, 0);
        // The wait ended on the alert's text, not on the limit (which writes its own sentence).
        QCOMPARE(sonuc_dosyasi(csv)["satirlar"], altyapi::Json::array({"2 hesap başarıyla aktarıldı. 0 adet hata"}));
    }

    // Through the robot's command line: the report frame switches to BETA, runs the import
    // there, prints the summary with the company and the CSV as the result, and switches back.
    void komut_satirindan() {
        uygulama();
        velon.hesap_aktarimi_koy({});
        const QString csv = csv_hazirla(iki_hesap());
        QVERIFY(!csv.isEmpty());
        r::_tercih_yaz({}, robot.port());
        velon.kayitlari_temizle();
        destek::RobotSatirlari satirlar;
        // The CSV is passed as the target of the report command, though the job reads it; the same
        // path comes back in the result line.
        const int kod = r::main({QStringLiteral("--rapor-indir"), QStringLiteral("hesap-ekle"), QStringLiteral("--hedef"), csv,
                                 QStringLiteral("--firma"), QStringLiteral("BETA")});
        const QString dokum = satirlar.cikti.join('\n') + QLatin1Char('\n') + satirlar.hata.join('\n');
        QVERIFY2(kod == 0, qPrintable(dokum));
        QVERIFY2(satirlar.cikti.contains(QStringLiteral("[OK] 2 hesap Velon'a gönderildi (Velon kabul etti) (BETA)")), qPrintable(dokum));
        // indexOf compares whole lines, so the path must match exactly, with the platform's own
        // separators.
        const qsizetype sonuc = satirlar.cikti.indexOf(QStringLiteral("INDIRILEN: ") + QDir::toNativeSeparators(csv));
        QVERIFY2(sonuc >= 0, qPrintable(dokum));
        QCOMPARE(satirlar.cikti.filter(QRegularExpression(QStringLiteral("^INDIRILEN: "))).size(), 1);
        // Being the last line, it also proves the order: the switch back to ALFA comes after the
        // result has been printed.
        QCOMPARE(satirlar.cikti.last(), QStringLiteral("  [OK] önceki firmaya dönüldü (ALFA)"));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("hesap_yukle")), 1);
        QCOMPARE(altyapi::qs(sonuc_dosyasi(csv).value("durum", std::string("?"))), QStringLiteral("tamam"));
    }

    // Stops before the screen: no result file, nothing asked of Velon.
    void once_durur_data() {
        QTest::addColumn<QByteArray>("bayt");
        QTest::addColumn<bool>("dosya_var");
        QTest::addColumn<QString>("durdu");
        QTest::newRow("ad sütunu yok") << cp1254(QStringLiteral("Hesap Kodu*;Vergi No\r\n120.01;1\r\n")) << true
                                       << "DURDU: hesap dosyasında satır yok — Velon'a bir şey gönderilmedi.";
        QTest::newRow("yalnız başlık") << cp1254(BASLIK + QStringLiteral("\r\n")) << true
                                       << "DURDU: hesap dosyasında satır yok — Velon'a bir şey gönderilmedi.";
        // The text ends before the path, which changes with the run; the prefix comparison leaves
        // it open.
        QTest::newRow("dosya yok") << QByteArray() << false << "DURDU: yüklenecek hesap dosyası bulunamadı: ";
    }
    void once_durur() {
        QFETCH(QByteArray, bayt);
        QFETCH(bool, dosya_var);
        QFETCH(QString, durdu);
        uygulama();
        QString csv = csv_hazirla(bayt);
        QVERIFY(!csv.isEmpty());
        // The file is written first and then removed, so the folder exists and the file alone is
        // missing.
        if (!dosya_var) QVERIFY(QFile::remove(csv));
        velon.kayitlari_temizle();
        const Kosu k = calistir(csv, {});
        QVERIFY2(k.durdu.startsWith(durdu), qPrintable(k.durdu));
        // Unlike a stop at the separator, which leaves a file saying "not uploaded", these stops
        // come before the first write.
        QVERIFY(!QFileInfo::exists(QFileInfo(csv).absolutePath() + QLatin1Char('/') + r::HPA_SONUC_DOSYASI));
        QCOMPARE(velon.istek_sayisi(QStringLiteral("hesapPlaniAktarimAction.do")), 0);
    }
};

// Starts the tests with a QCoreApplication, enough here since the test draws no window of its own.
// The moc include below is needed because the Q_OBJECT class stands in a source file.
QTEST_GUILESS_MAIN(TstHesapPlaniAktar)
#include "tst_hesap_plani_aktar.moc"
