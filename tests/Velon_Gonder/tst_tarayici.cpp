// The robot's own browser window: the saved port and browser, the browser choice, the profile
// folders, the robot-window test on prepared command lines, the tab-sleep preferences, and on
// real processes under Xvfb the candidate ports, foreign and stale windows, killing only the
// robot's window, waking frozen tabs, attaching (also to a stopped browser) and releasing.
#include "Altyapi/sayi_eki.h"
#include "Altyapi/surec.h"
#include "Altyapi/surec_sorgu.h"
#include "Velon_Gonder/baglan.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/tarayici.h"
#include "Velon_Gonder/velon_robot.h"
#include "destek/gecici_kok.h"
#include "destek/sahte_velon.h"
#include "destek/test_tarayicisi.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace r = velon_robot;

namespace {

// Captures what the robot prints while a test runs: the constructor installs a writer that appends
// each line to cikti, with "E:" in front of error lines, and the destructor installs an empty
// writer. The writer holds this object's address, so the object must not be copied or moved while
// it is installed.
struct Satirlar {
    QStringList cikti;
    Satirlar() {
        r::yazici_kur([this](const QString& s, bool hata) { cikti << (hata ? QStringLiteral("E:") : QString()) + s; });
    }
    ~Satirlar() { r::yazici_kur({}); }
};

// Creates the missing parent folders and replaces the file's content. A failed QVERIFY returns
// only from this helper: the test is marked as failed, but its caller goes on. The file is closed
// when f goes out of scope, so callers can read it straight away.
void yaz(const QString& yol, const QByteArray& icerik) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}

// A file that is missing or cannot be opened gives an empty array, the same as an empty file; a
// test that must tell them apart checks existence itself.
QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The last argument turns parse exceptions off, so broken text gives a discarded value and the
// comparison that follows fails instead of the test being left by an exception.
altyapi::Json json(const QByteArray& b) { return altyapi::Json::parse(b.constData(), b.constData() + b.size(), nullptr, false); }

} // namespace

// Each test runs on a new temporary root: init points the environment into it and resets the
// robot's global state, and cleanup takes both away again. The tests up to the tab rules mostly
// work on files and strings; those that start real browsers put the reason for a failed start into
// neden and pass it to HIZMET_GEREKLI.
class TstTarayici : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok;
    // Must stay in step with init, which sets LOCALAPPDATA to the "yerel" folder of the root; the
    // robot's settings file and profile folders are expected in Kalemto under it.
    QString yerel() const { return kok->yol(QStringLiteral("yerel/Kalemto")); }

    // Browsers of this test's table: files that exist or not.
    void tablo(bool edge, bool chrome, const QString& varsayilan = {}) {
        // Both files are removed first, so the table depends only on the arguments. The files hold
        // just "x" and are not started; the choice needs no more than their existence. Chrome's
        // list begins with a path that is not created, so finding Chrome also shows that the
        // search goes on to the next path.
        const QString e = kok->yol(QStringLiteral("bin/msedge")), c = kok->yol(QStringLiteral("bin/chrome"));
        QFile::remove(e);
        QFile::remove(c);
        if (edge) yaz(e, "x");
        if (chrome) yaz(c, "x");
        r::tarayici_ortami_kur(r::TarayiciOrtami{{{QStringLiteral("edge"), QStringLiteral("Microsoft Edge"), {e}},
                                                  {QStringLiteral("chrome"), QStringLiteral("Google Chrome"), {kok->yol("yok"), c}}},
                                                 varsayilan});
    }

private Q_SLOTS:
    // The environment has to be set before ortami_yeniden_oku, which reads it again. The modes are
    // global and several tests leave a port in BAGLANMA_PORTU, so they go back to their defaults
    // here; otherwise a test would start with the port of a browser from the test before it.
    void init() {
        kok = std::make_unique<GeciciKok>();
        kok->ortam("LOCALAPPDATA", kok->yol(QStringLiteral("yerel")));
        // A loopback address lets the run-folder root (and the drivers' log in it) move into
        // the test's folder; nothing here connects to it.
        kok->ortam(r::ADRES_ORTAMI, QStringLiteral("http://127.0.0.1:9 http://127.0.0.1:9"));
        kok->ortam(r::KAYITLAR_ORTAMI, kok->yol(QStringLiteral("kayitlar")));
        r::ortami_yeniden_oku();
        r::kipler() = r::Kipler{};
        r::tarayici_bellegini_sifirla();
    }
    // The settings are read again only after the root is destroyed, so they are taken from the
    // environment as it stands without this test's folder.
    void cleanup() {
        r::tarayici_ortami_kur(std::nullopt);
        kok.reset();
        r::ortami_yeniden_oku();
    }

    // 9222 is the answer whenever the file gives no usable port: no file, a number out of range,
    // broken JSON, a port written as text, or a list in place of an object. Row 70000 also guards
    // the order of check and cast: narrowed to 16 bits first, it would become 4464 and look valid.
    void kayitli_port_data() {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<int>("port");
        QTest::newRow("yok") << QByteArray() << 9222;
        QTest::newRow("80") << QByteArray("{\"port\": 80}") << 9222;
        QTest::newRow("70000") << QByteArray("{\"port\": 70000}") << 9222;
        QTest::newRow("okunamaz") << QByteArray("{port:") << 9222;
        QTest::newRow("metin") << QByteArray("{\"port\": \"9333\"}") << 9222;
        QTest::newRow("liste") << QByteArray("[9333]") << 9222;
        QTest::newRow("9333") << QByteArray("{\"tarayici\": \"chrome\", \"port\": 9333}") << 9333;
    }
    void kayitli_port() {
        QFETCH(QByteArray, icerik);
        QFETCH(int, port);
        // Empty content writes nothing, so the row "yok" runs on a missing file, not on an empty
        // one.
        if (!icerik.isEmpty()) yaz(QDir(yerel()).filePath(r::AYAR_DOSYA_ADI), icerik);
        QCOMPARE(r::_tercih_dosyasi(), QDir(yerel()).filePath(r::AYAR_DOSYA_ADI));
        QCOMPARE(int(r::_kayitli_port()), port);
    }

    // Saving keeps the other keys and leaves no temporary file.
    void tercih_yaz() {
        const QString yol = QDir(yerel()).filePath(r::AYAR_DOSYA_ADI);
        // The first save runs with no settings file present, so it also shows that the file and
        // its folder are created.
        r::_tercih_yaz(QStringLiteral("edge"));
        QCOMPARE(r::_tercih_oku(), QStringLiteral("edge"));
        yaz(yol, "{\"baska\": {\"a\": 1}, \"tarayici\": \"edge\", \"port\": 9300}");
        // An empty name leaves the saved browser alone and port 0 leaves the saved port alone.
        // Here the first call changes only 9300 to 9444 and the second only "edge" to "chrome",
        // which is why both new values stand together in the expected text.
        r::_tercih_yaz({}, 9444);
        r::_tercih_yaz(QStringLiteral("chrome"), 0);
        const altyapi::Json j = json(oku(yol));
        // Comparing the dumped text, not single values, also checks that the keys keep their
        // order: baska, tarayici, port.
        QCOMPARE(QString::fromStdString(j.dump()), QStringLiteral("{\"baska\":{\"a\":1},\"tarayici\":\"chrome\",\"port\":9444}"));
        QVERIFY(!QFileInfo::exists(yol + QStringLiteral(".tmp")));
    }

    void tarayici_sec_data() {
        QTest::addColumn<bool>("edge");
        QTest::addColumn<bool>("chrome");
        QTest::addColumn<QString>("varsayilan");
        QTest::addColumn<QString>("kayitli");
        QTest::addColumn<QString>("istenen");
        QTest::addColumn<QString>("secilen");  // empty: a stop
        QTest::addColumn<QStringList>("satirlar");
        // The user's default is Edge, so the robot takes the other installed browser and says why.
        QTest::newRow("varsayılan edge, ikisi kurulu")
            << true << true << "edge" << "" << "" << "chrome"
            << QStringList{QStringLiteral("  … robot Google Chrome kullanıyor (siz Microsoft Edge kullandığınız için — aynı "
                                          "tarayıcıda iki Velon oturumu birbirini düşürür)")};
        // The saved choice is Chrome, which is not installed. The robot falls back to Edge, and as
        // that is also the user's default, it warns about the shared session.
        QTest::newRow("yalnız edge")
            << true << false << "edge" << "chrome" << "" << "edge"
            << QStringList{QStringLiteral("  [!] Bu bilgisayarda tek tarayıcı var: Velon'u KENDİ pencerenizde açık "
                                          "bırakmayın — Velon aynı hesaba ikinci oturumu kabul etmiyor, biri ötekini "
                                          "düşürüyor.")};
        // A browser asked for by name is not replaced by another: Edge is installed, yet the
        // result is a stop.
        QTest::newRow("istenen yok") << true << false << "" << "" << "chrome" << ""
                                     << QStringList{QStringLiteral("E:DURDU: Google Chrome bu bilgisayarda bulunamadı.")};
        // An explicit request wins even over the rule that avoids the user's default browser, and
        // it prints nothing.
        QTest::newRow("istenen var") << true << true << "chrome" << "" << "chrome" << "chrome" << QStringList{};
        QTest::newRow("hiçbiri") << false << false << "" << "" << "" << ""
                                 << QStringList{QStringLiteral("E:DURDU: Microsoft Edge ya da Google Chrome bulunamadı.\n"
                                                               "  Velon'a gönderim için ikisinden biri kurulu olmalı.")};
        // With no known default the saved choice decides, although Edge comes first in the table;
        // the next row, with nothing saved, takes the first installed one.
        QTest::newRow("kayıtlı") << true << true << "" << "chrome" << "" << "chrome" << QStringList{};
        QTest::newRow("ilk kurulu") << true << true << "" << "" << "" << "edge" << QStringList{};
    }
    void tarayici_sec() {
        QFETCH(bool, edge);
        QFETCH(bool, chrome);
        QFETCH(QString, varsayilan);
        QFETCH(QString, kayitli);
        QFETCH(QString, istenen);
        QFETCH(QString, secilen);
        QFETCH(QStringList, satirlar);
        tablo(edge, chrome, varsayilan);
        if (!kayitli.isEmpty()) r::_tercih_yaz(kayitli);
        Satirlar s;
        // Both outcomes end in one comparison: a stop message is added to the captured lines with
        // the same "E:" mark as printed errors. If a row expects a stop and none comes, the
        // comparison with the empty key fails.
        try {
            const r::KuruluTarayici t = r::_tarayici_sec(istenen);
            QCOMPARE(t.anahtar, secilen);
            QVERIFY(QFileInfo(t.yol).isFile());
        } catch (const r::Durdurma& d) {
            QVERIFY(secilen.isEmpty());
            s.cikti << QStringLiteral("E:") + d.mesaj();
        }
        QCOMPARE(s.cikti, satirlar);
    }

    // The Chrome row has a suffix after the name, so the identifier cannot be compared as a whole.
    // An unknown browser gives an empty code, the same value the choice tests use for no known
    // default.
    void varsayilan_kodu_data() {
        QTest::addColumn<QString>("progid");
        QTest::addColumn<QString>("kod");
        QTest::newRow("edge") << "MSEdgeHTM" << "edge";
        QTest::newRow("chrome") << "ChromeHTML.ABC123" << "chrome";
        QTest::newRow("firefox") << "FirefoxURL-308046B0AF4A39CB" << "";
        QTest::newRow("boş") << "" << "";
    }
    void varsayilan_kodu() {
        QFETCH(QString, progid);
        QFETCH(QString, kod);
        QCOMPARE(r::varsayilan_tarayici_kodu(progid), kod);
    }

    // Edge keeps the older profile folder while it exists.
    void profil_dizini() {
        // Edge is asked before and after the folder without a suffix is made, so the answer must
        // come from the disk at each call. Chrome is asked while that folder exists, to show that
        // it does not take it over.
        QCOMPARE(r::_profil_dizini(QStringLiteral("edge")), QDir(yerel()).filePath(QStringLiteral("TarayiciProfili_edge")));
        QDir().mkpath(QDir(yerel()).filePath(QStringLiteral("TarayiciProfili")));
        QCOMPARE(r::_profil_dizini(QStringLiteral("edge")), QDir(yerel()).filePath(QStringLiteral("TarayiciProfili")));
        QCOMPARE(r::_profil_dizini(QStringLiteral("chrome")), QDir(yerel()).filePath(QStringLiteral("TarayiciProfili_chrome")));
    }

    // A command line counts as the robot's window only when it has a debugging port, is not
    // headless and uses one of the robot's profile folders. Most of the refused rows break just
    // one of these conditions.
    void robot_penceresi_mi_data() {
        QTest::addColumn<QString>("yerel");  // the robot's own local folder
        QTest::addColumn<QString>("komut");
        QTest::addColumn<bool>("robot");
        const QString ev = QStringLiteral("/home/a/.local/share/Kalemto");
        QTest::newRow("robot profili")
            << ev
            << "/usr/lib/chromium/chromium --user-data-dir=/home/a/.local/share/Kalemto/TarayiciProfili_chrome "
               "--remote-debugging-port=9222 about:blank"
            << true;
        QTest::newRow("windows yolu")
            << "C:\\Users\\a\\AppData\\Local\\kalemto"
            << "\"C:\\Program Files\\Microsoft\\Edge\\Application\\msedge.exe\" --remote-debugging-port=9222 "
               "--user-data-dir=\"C:\\Users\\a\\AppData\\Local\\kalemto\\TarayiciProfili\""
            << true;
        // The quotes enclose the whole argument and the path has a space in it. Splitting at
        // spaces would cut the profile to C:\Users\A and miss the robot's own window.
        QTest::newRow("tırnaklı bütün argüman")
            << "C:\\Users\\A B\\AppData\\Local\\Kalemto"
            << "msedge.exe --remote-debugging-port=9300 \"--user-data-dir=C:\\Users\\A B\\AppData\\Local\\Kalemto\\TarayiciProfili_edge\""
            << true;
        // This profile lies in the same local folder and its name also begins with
        // TarayiciProfili_, so neither the folder nor that beginning is enough to accept it.
        QTest::newRow("GİB profili") << ev << "chromium --user-data-dir=/home/a/.local/share/Kalemto/TarayiciProfili_gib_x "
                                              "--remote-debugging-port=9333"
                                     << false;
        QTest::newRow("görünmez") << ev << "chromium --headless=new --user-data-dir=/home/a/.local/share/Kalemto/TarayiciProfili_chrome "
                                           "--remote-debugging-port=9222"
                                  << false;
        QTest::newRow("port yok") << ev << "chromium --user-data-dir=/home/a/.local/share/Kalemto/TarayiciProfili_chrome" << false;
        QTest::newRow("kullanıcının") << ev << "chromium --remote-debugging-port=9222 --user-data-dir=/tmp/p" << false;
        // Another local folder's robot window (another user's, another test's) is not this robot's.
        QTest::newRow("başka yerel klasör")
            << ev << "chromium --remote-debugging-port=9222 --user-data-dir=/tmp/t1/yerel/Kalemto/TarayiciProfili_chrome" << false;
        // The robot's full profile path is a prefix of this one, so the match has to end at a
        // folder boundary: "chrome2" is refused, while "chrome/Default" in the next row is
        // accepted.
        QTest::newRow("benzer ad") << ev
                                   << "chromium --remote-debugging-port=9222 "
                                      "--user-data-dir=/home/a/.local/share/Kalemto/TarayiciProfili_chrome2"
                                   << false;
        QTest::newRow("alt klasör") << ev
                                    << "chromium --remote-debugging-port=9222 "
                                       "--user-data-dir=/home/a/.local/share/Kalemto/TarayiciProfili_chrome/Default"
                                    << true;
    }
    void robot_penceresi_mi() {
        QFETCH(QString, yerel);
        QFETCH(QString, komut);
        QFETCH(bool, robot);
        // The profile list is built from the row's folder and not from the environment, so Windows
        // and Linux paths can be tested on one machine.
        QCOMPARE(r::robot_penceresi_mi(komut, r::robot_profilleri(yerel)), robot);
    }

    // Chromium rewrites its process title into one string: the program's name is still read
    // from it, and the robot's own window is told from another local folder's.
    void surec_basligi() {
        QString neden;
        // The two profiles end in the same folder names, Kalemto/TarayiciProfili_chrome, and
        // differ only in the folder above. Only a comparison of the full path can tell them apart.
        destek::EkTarayici kendi, baska;
        HIZMET_GEREKLI(kendi.baslat(QDir(yerel()).filePath(QStringLiteral("TarayiciProfili_chrome")), 0, {}, {}, &neden), neden);
        HIZMET_GEREKLI(baska.baslat(kok->yol(QStringLiteral("baska/Kalemto/TarayiciProfili_chrome")), 0, {}, {}, &neden), neden);
        const r::SurecDokumu d = r::_surec_dokumu();
        QVERIFY2(d.contains(kendi.pid()), "tarayıcı süreç dökümünde yok");
        QCOMPARE(d.value(kendi.pid()).ad, QFileInfo(destek::TestTarayicisi::program()).fileName());
        QVERIFY(r::robot_penceresi_mi(d.value(kendi.pid()).komut));
        QVERIFY(!r::robot_penceresi_mi(d.value(baska.pid()).komut));
        const QList<quint16> adaylar = r::_devtools_adaylari();
        QVERIFY(adaylar.contains(kendi.port()));
        QVERIFY(!adaylar.contains(baska.port()));
        // Closing works on the window behind BAGLANMA_PORTU. Aimed at the other folder's browser
        // it must refuse, return false and leave it running; aimed at the robot's own it must
        // succeed.
        r::kipler().BAGLANMA_PORTU = baska.port();
        QVERIFY(!r::_robot_tarayicisini_kapat());
        QVERIFY(baska.calisiyor());
        r::kipler().BAGLANMA_PORTU = kendi.port();
        QVERIFY(r::_robot_tarayicisini_kapat());
        // There is no wait here, so closing may return only once the port has stopped accepting
        // connections.
        QVERIFY(!r::_port_acik(kendi.port()));
        QVERIFY(baska.calisiyor());
    }

    void uyku_tercihleri_data() {
        QTest::addColumn<QByteArray>("once");  // "-": no file
        QTest::addColumn<bool>("sonuc");
        QTest::addColumn<QByteArray>("sonra");  // "=": unchanged
        // The three switches, all off. It serves both as input that needs no change and as the
        // content expected when there was no file.
        const QByteArray ucu_yanlis =
            R"({"edge":{"sleeping_tabs":{"enabled":false,"auto_discard_enabled":false}},"performance_tuning":{"tab_freezing":{"enabled":false}}})";
        QTest::newRow("hepsi false") << ucu_yanlis << true << QByteArray("=");
        QTest::newRow("dosya yok") << QByteArray("-") << true << ucu_yanlis;
        // Valid JSON that is not an object is refused silently, and broken JSON in the next row is
        // refused with one printed line; in both cases the file stays as it was.
        QTest::newRow("liste") << QByteArray("[1,2]") << false << QByteArray("=");
        QTest::newRow("bozuk") << QByteArray("{\"edge\":") << false << QByteArray("=");
        // The number 0 does not count as false and is replaced, and the text under "edge" gives
        // way to an object. The neighbours "a" and "b", the key order and the unescaped Turkish
        // letters must survive byte for byte.
        QTest::newRow("0 ve metin")
            << QByteArray(R"({"a":"ş","edge":"kapalı","performance_tuning":{"tab_freezing":{"enabled":0,"b":2}}})") << true
            << QByteArray(R"({"a":"ş","edge":{"sleeping_tabs":{"enabled":false,"auto_discard_enabled":false}},"performance_tuning":{"tab_freezing":{"enabled":false,"b":2}}})");
    }
    void uyku_tercihleri() {
        QFETCH(QByteArray, once);
        QFETCH(bool, sonuc);
        QFETCH(QByteArray, sonra);
        const QString profil = kok->yol(QStringLiteral("profil"));
        const QString yol = profil + QStringLiteral("/Default/Preferences");
        if (once != "-") yaz(yol, once);
        // For a missing file this is an invalid time, which does no harm: the time is compared
        // only in the "=" rows, and those all have a file.
        const QDateTime zaman = QFileInfo(yol).lastModified();
        Satirlar s;
        QCOMPARE(r::_uyku_tercihlerini_kapat(profil), sonuc);
        if (sonra == "=") {
            QCOMPARE(oku(yol), once);
            // Equal content could also come from writing the same bytes again; the unchanged time
            // shows that the file was not rewritten.
            QCOMPARE(QFileInfo(yol).lastModified(), zaman);
        } else {
            QCOMPARE(oku(yol), sonra);
        }
        QVERIFY(!QFileInfo::exists(yol + QStringLiteral(".kto_tmp")));
        QCOMPARE(s.cikti.size(), once == "{\"edge\":" ? 1 : 0);
    }

    // A tab is woken only if its type is "page" and its address is http or https. The service
    // worker has a fitting address but the wrong type, the blank tab the right type but no web
    // address.
    void sekme_uyandirilacak_mi_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("evet");
        QTest::newRow("sekme") << "page" << "https://velon.example/Velon/main.do" << true;
        QTest::newRow("http") << "page" << "http://127.0.0.1:8080/" << true;
        QTest::newRow("service worker") << "service_worker" << "https://velon.example/sw.js" << false;
        QTest::newRow("eklenti") << "background_page" << "chrome-extension://abc/" << false;
        QTest::newRow("boş sekme") << "page" << "about:blank" << false;
    }
    void sekme_uyandirilacak_mi() {
        QFETCH(QString, tur);
        QFETCH(QString, adres);
        QFETCH(bool, evet);
        QCOMPARE(r::sekme_uyandirilacak_mi({{QStringLiteral("type"), tur}, {QStringLiteral("url"), adres}}), evet);
    }

    // With real processes: candidates, foreign and stale windows, killing only the robot's.
    void gercek_surecler() {
        // The shared test browser plays the user's own window: it has a debugging port but no
        // robot profile, and it must still be running at the end.
        auto& kullanici = destek::TestTarayicisi::paylasilan();
        QString neden;
        HIZMET_GEREKLI(kullanici.baslat(&neden), neden);
        const QString yerel_dizin = yerel();
        // Nothing of the robot listens: the user's browser with its port is no candidate.
        r::kipler().BAGLANMA_PORTU = r::_bos_port();
        QVERIFY(r::_devtools_adaylari().isEmpty());
        try {
            r::_bagli_surucu();
            QFAIL("durmadı");
        } catch (const r::Durdurma& d) {
            QCOMPARE(d.mesaj(), QStringLiteral("DURDU: bağlanılabilir Velon penceresi yok.\n"
                                               "  Önce 'velon_robot --oturum-ac' ile Velon'u açıp giriş yapın,\n"
                                               "  pencereyi açık bırakın.\n"
                                               "  ⚠ Halihazırda kendi Chrome/Edge pencerenizde açık olan Velon\n"
                                               "  KULLANILAMAZ — sebebi için: velon_robot --yardim-tarayici"));
        }

        // Two robot windows (one under Edge's process name), a tax-portal window and a
        // headless robot window left from an older version.
        const QString edge_adi = kok->yol(QStringLiteral("bin/msedge"));
        QDir().mkpath(QFileInfo(edge_adi).absolutePath());
        QVERIFY(QFile::link(destek::TestTarayicisi::program(), edge_adi));
        destek::EkTarayici krom, edge, gib, gorunmez;
        HIZMET_GEREKLI(krom.baslat(QDir(yerel_dizin).filePath(QStringLiteral("TarayiciProfili_chrome")), 0, {}, {}, &neden), neden);
        HIZMET_GEREKLI(edge.baslat(QDir(yerel_dizin).filePath(QStringLiteral("TarayiciProfili_edge")), 0, {}, edge_adi, &neden),
                       neden);
        HIZMET_GEREKLI(gib.baslat(QDir(yerel_dizin).filePath(QStringLiteral("TarayiciProfili_gib")), 0, {}, {}, &neden), neden);
        HIZMET_GEREKLI(gorunmez.baslat(QDir(yerel_dizin).filePath(QStringLiteral("TarayiciProfili_eski")), 0,
                                       {QStringLiteral("--headless=new")}, {}, &neden),
                       neden);
        // The ports are known only after the start, so either window can have the lower one. The
        // saved browser's window comes first; when the saved name fits neither, as with "yok", the
        // ports are expected in ascending order.
        const quint16 dusuk = qMin(krom.port(), edge.port()), yuksek = qMax(krom.port(), edge.port());
        r::_tercih_yaz(QStringLiteral("edge"));
        QList<quint16> adaylar = r::_devtools_adaylari();
        QVERIFY(!adaylar.contains(kullanici.port()));
        QVERIFY(!adaylar.contains(gib.port()));
        QCOMPARE(adaylar, (QList<quint16>{edge.port(), krom.port()}));
        r::_tercih_yaz(QStringLiteral("chrome"));
        QCOMPARE(r::_devtools_adaylari(), (QList<quint16>{krom.port(), edge.port()}));
        r::_tercih_yaz(QStringLiteral("yok"));
        QCOMPARE(r::_devtools_adaylari(), (QList<quint16>{dusuk, yuksek}));
        r::_tercih_yaz(QStringLiteral("chrome"));

        // The saved port held by the tax-portal window is dropped; the stale headless window
        // is killed; discovery finds the robot's window and saves its port.
        r::kipler().BAGLANMA_PORTU = gib.port();
        // Taken before the port is resolved, because that step kills this process and its number
        // is needed for the expected line.
        const qint64 gorunmez_pid = gorunmez.pid();
        {
            Satirlar s;
            QVERIFY(r::_portu_coz(false));
            // value(0) gives an empty string on an empty list, so missing output fails the
            // comparison. last() needs a non-empty list, which the checks before it ensure.
            QCOMPARE(s.cikti.value(0),
                     QStringLiteral("  … kayıtlı port %1 başka bir robotun (GİB) penceresi — kullanılmıyor").arg(gib.port()));
            QVERIFY2(s.cikti.contains(QStringLiteral("  … kapatıldı: eski görünmez robot penceresi (süreç %1)").arg(gorunmez_pid)),
                     qPrintable(s.cikti.join(QLatin1Char('|'))));
            // The Turkish case ending depends on how the number is read aloud (2 takes "de", 9
            // takes "da"), and the port differs from run to run, so the helper builds it. Chrome's
            // port is the one found because "chrome" was saved last.
            QCOMPARE(s.cikti.last(), QStringLiteral("  … bağlanılabilir pencere port %1 bulundu")
                                         .arg(altyapi::sayi_ekli(krom.port(), altyapi::SayiEki::Bulunma)));
        }
        QCOMPARE(r::kipler().BAGLANMA_PORTU, int(krom.port()));
        QCOMPARE(int(r::_kayitli_port()), int(krom.port()));
        // A killed child can keep its process number until its parent collects it, so either sign
        // of its end is accepted.
        QTRY_VERIFY_WITH_TIMEOUT(!altyapi::surec_yasiyor_mu(gorunmez_pid) || !gorunmez.calisiyor(), 15000);
        QVERIFY(gib.calisiyor());
        QVERIFY(kullanici.calisiyor());
        QCOMPARE(int(r::_port_pid(krom.port())), int(krom.pid()));
        QCOMPARE(r::_acik_tarayici_turu(), QStringLiteral("chrome"));

        // Attaching and releasing leave the window with its tabs.
        {
            std::unique_ptr<r::Surucu> s = r::_bagli_surucu();
            QVERIFY(s->bagli());
            QVERIFY(r::_UYANIK);
            // Releasing empties the pointer and ends only the connection: the browser process runs
            // on and its DevTools port still answers, so a later run can attach to it again.
            r::_birak(s);
            QVERIFY(!s);
            QVERIFY(krom.calisiyor());
            QVERIFY(r::_devtools_mu(krom.port()));
        }

        // Killing the robot's window: never a foreign one.
        r::kipler().BAGLANMA_PORTU = gib.port();
        QVERIFY(!r::_robot_tarayicisini_kapat());
        QVERIFY(gib.calisiyor());
        // The Chrome window is the robot's too but listens on another port, and it must survive:
        // closing takes the window on the set port, not every window of the robot.
        r::kipler().BAGLANMA_PORTU = edge.port();
        QVERIFY(r::_robot_tarayicisini_kapat());
        QVERIFY(!r::_port_acik(edge.port()));
        QVERIFY(kullanici.calisiyor());
        QVERIFY(krom.calisiyor());
    }

    // A stopped browser does not answer the attach in time.
    void donmus_tarayici() {
        QString neden;
        // Shortens the robot's waits for this test. init has already read the environment, so it
        // must be read again for the factor to count.
        kok->ortam(r::SURE_CARPANI_ORTAMI, QStringLiteral("0.1"));
        r::ortami_yeniden_oku();
        destek::EkTarayici krom;
        HIZMET_GEREKLI(krom.baslat(QDir(yerel()).filePath(QStringLiteral("TarayiciProfili_chrome")), 0, {}, {}, &neden), neden);
        r::kipler().BAGLANMA_PORTU = krom.port();
        // A stopped process keeps its listening socket, and the system still accepts connections
        // for it. The port therefore looks open while no answer comes, which is a different case
        // from a closed port.
        QVERIFY(::kill(pid_t(krom.pid()), SIGSTOP) == 0);
        // Declared after krom, so it runs before krom is destroyed: a stopped process does not act
        // on a normal termination request until it is continued. It also covers the early returns
        // of failed checks.
        const auto devam = qScopeGuard([&] { ::kill(pid_t(krom.pid()), SIGCONT); });
        try {
            r::_bagli_surucu();
            QFAIL("durmadı");
        } catch (const r::Durdurma& d) {
            QCOMPARE(d.mesaj(), QStringLiteral("DURDU: port %1ki tarayıcı 4 sn içinde cevap vermedi (donmuş ya da eski bir "
                                               "pencere olabilir).")
                                    .arg(altyapi::sayi_ekli(krom.port(), altyapi::SayiEki::Bulunma)));
        }
    }

    // A frozen tab is woken and runs its timers again; other targets are never touched.
    void sekme_uyandir() {
        auto& tarayici = destek::TestTarayicisi::paylasilan();
        QString neden;
        HIZMET_GEREKLI(tarayici.baslat(&neden), neden);
        destek::SahteVelon velon;
        QVERIFY(velon.baslat());
        const QString sekme = tarayici.sekme_ac(velon.uygulama_url()).value(QStringLiteral("id")).toString();
        QVERIFY(!sekme.isEmpty());
        // The browser is shared with other tests, so the tab is closed on every way out, failed
        // checks included.
        const auto kapat = qScopeGuard([&] { tarayici.sekme_kapat(sekme); });
        QTRY_VERIFY_WITH_TIMEOUT(tarayici.calistir(sekme, QStringLiteral("document.readyState === 'complete'")).toBool(), 30000);
        // A tab in front is not frozen by the browser: another one comes in front of it.
        const QString on = tarayici.sekme_ac(QStringLiteral("about:blank")).value(QStringLiteral("id")).toString();
        const auto on_kapat = qScopeGuard([&] { tarayici.sekme_kapat(on); });
        Satirlar s;
        // Nothing is frozen yet: a suitable tab that is awake is neither counted nor reported.
        QCOMPARE(r::_sekmeleri_uyandir(tarayici.port(), true), 0);
        QVERIFY(s.cikti.isEmpty());
        QString hata;
        // Freezes the tab through DevTools. The error is checked on its own, so a refused freeze
        // is not mistaken for a tab that failed to wake.
        tarayici.komut(sekme, QStringLiteral("Page.setWebLifecycleState"), {{QStringLiteral("state"), QStringLiteral("frozen")}},
                       15000, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        // Exactly one: the blank tab in front is not counted.
        QCOMPARE(r::_sekmeleri_uyandir(tarayici.port(), true), 1);
        QCOMPARE(s.cikti, QStringList{QStringLiteral("  [OK] uyuyan Velon sekmesi uyandırıldı (1) — tarayıcı sekmeyi "
                                                     "dondurmuştu (yeniden giriş gerekmedi)")});
        // The promise resolves only when a timer fires, and timers do not run in a frozen page.
        // This proves that the tab really runs again, beyond the returned count.
        QVERIFY(tarayici.kosul_bekle(sekme, QStringLiteral("new Promise(r => setTimeout(() => r(true), 0))"), 10000));
        // An endpoint that does not answer: 0, silently.
        s.cikti.clear();
        QCOMPARE(r::_sekmeleri_uyandir(r::_bos_port(), true), 0);
        QVERIFY(s.cikti.isEmpty());
    }
};

// The test process needs no GUI application object, since the browser windows belong to separate
// processes. The moc file is included after it because the Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(TstTarayici)
#include "tst_tarayici.moc"
