// Velon's window as the robot works in it: company-name decisions and the customer box as
// tables, menus, addresses and the period year, and on the fake Velon frameset in a real
// chromium the fast and the classic company switch, the banner and account clues, opening a
// screen by the menu and finding the application's tab. The template finder runs in the
// executable's robot mode as a child, on a data root of the test's own. One browser for the
// program.
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sayfa.h"
#include "Velon_Gonder/velon_ekrani.h"
#include "Velon_Gonder/velon_robot.h"
#include "destek/gecici_kok.h"
#include "destek/kalemto_cocugu.h"
#include "destek/sahte_velon.h"
#include "destek/sahte_velon_robot.h"
#include "destek/test_tarayicisi.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace r = velon_robot;
// Lets the box type travel inside a QVariant, the form in which QtTest stores the
// `QList<r::AcilirKutu>` column of `musteri_kutusu_data`. The macro specialises a Qt template, so
// it stands at global scope, outside the namespaces, with the full type name.
Q_DECLARE_METATYPE(velon_robot::AcilirKutu)
using Menu = QList<QPair<QString, QString>>;
using destek::SahteVelon;
using destek::VelonCevap;
using destek::VelonIstek;

namespace {

// Collects what the robot prints for as long as the object lives. A test creates it before the
// call whose lines it wants to read; lines printed earlier are not in the list.
struct Satirlar {
    QStringList cikti;
    Satirlar() {
        // The writer keeps a pointer to this object, so it must stay where it was built and not be
        // copied or moved. Error lines get the prefix E:, so an exact comparison of the list also
        // fails when a line went to the wrong stream.
        r::yazici_kur([this](const QString& s, bool hata) { cikti << (hata ? QStringLiteral("E:") : QString()) + s; });
    }
    // The writer is process-wide. Without this reset it would go on appending to a list that no
    // longer exists as soon as a later test made the robot print.
    ~Satirlar() { r::yazici_kur({}); }
};

// Builds a drop-down from its option texts and the text selected in it. Leaving out the second
// argument gives a box with nothing selected, which cannot be tied to a banner's company.
r::AcilirKutu kutu(const QStringList& secenekler, const QString& secili = {}) { return {secenekler, secili}; }

// Numbering starts at 1: the prefix OTUZ with n = 30 gives OTUZ 1 up to OTUZ 30, so OTUZ 7 is sure
// to be among them.
QStringList adlar(const QString& onek, int n) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << QStringLiteral("%1 %2").arg(onek).arg(i + 1);
    return l;
}

// Creates the missing parent folders and a file of two bytes. The name is what the template finder
// judges; the content is no readable workbook, so a run that finds the file stops later, when it
// reads it. A failing QVERIFY in here leaves only this helper: the test is marked failed, but its
// body goes on.
void dosya_yaz(const QString& yol) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("PK");
}

} // namespace

// The tests fall into three groups: decisions on plain values, work on the fake frameset through
// the shared driver, and the robot mode run as a child process. All use the environment that
// `initTestCase` sets, and `init` puts the fake site, the modes and the tabs back before each test
// and each data row, so a test may leave another company or page open.
class TstVelonEkrani : public QObject {
    Q_OBJECT

    SahteVelon velon;
    // Root of the record folders for this run, handed to the robot through its environment
    // variable. It is deleted with the test object, together with what the robot created inside.
    QTemporaryDir kayitlar;
    // The one driver connection the browser tests share. It stays null when the browser or the
    // connection could not be had, which is why `init` and `cleanupTestCase` check it.
    std::unique_ptr<r::Surucu> s;
    // Receives the reason when the browser does not start or the driver does not attach; the
    // service macro reports it.
    QString hata_;

    // The application's frameset in the driver's tab, with the company box filled.
    void uygulamayi_ac() {
        // The test before may have ended inside a frame or on another page, so the load begins
        // from the top document.
        s->ust_belgeye();
        s->yukle(velon.uygulama_url());
        // The frames load on their own after the frameset, so both readings are polled. The box
        // and the banner are waited for one after the other because having one says nothing about
        // the other. On a timeout the macro returns from this helper only, and the calling test
        // carries on with a failure already recorded.
        QTRY_VERIFY_WITH_TIMEOUT(!r::_sirket_kutusu(*s).secenekler.isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!r::_banner(*s).isEmpty(), 20000);
    }
    // Counts the company switches submitted to the application host. The tests clear the request
    // log after opening the frameset, so requests made by the page load itself do not count.
    int gecisler() const { return velon.istekler(QStringLiteral("TopFrameAction.do"), QStringLiteral("uygulama")).size(); }
    // True only while the driver's scripts run in the top document. The robot's functions go into
    // frames to read or click and have to come back; a test that finds false here has caught one
    // that stayed inside.
    bool tepede() { return s->betik(QStringLiteral("return window === window.top;")).toBool(); }

private Q_SLOTS:
    // The order matters: the fake site must run before its addresses can be exported, the
    // variables must be set before the robot reads them again, and the browser must be started
    // before its port is known to the driver.
    void initTestCase() {
        QVERIFY(kayitlar.isValid());
        QVERIFY(velon.baslat());
        // One variable carries both hosts, the sign-on address first and the application address
        // second, separated by a blank. The address tests rely on the robot telling the two apart.
        qputenv(r::ADRES_ORTAMI, (velon.giris_adresi() + QLatin1Char(' ') + velon.uygulama_adresi()).toUtf8());
        qputenv(r::KAYITLAR_ORTAMI, kayitlar.path().toUtf8());
        qputenv(r::TEMPO_ORTAMI, "0");
        // The fixed waits after a switch and a menu click are cut short.
        qputenv(r::SURE_CARPANI_ORTAMI, "0.2");
        // Makes the robot take over the four variables set above. It has to follow the last of
        // them, as a value set later would not be seen by the tests.
        r::ortami_yeniden_oku();
        // A page of the application host with neither company box nor banner, for the cases where
        // the readers must come back empty. Its title matters too: `pencere_okumalari` expects it
        // as the fallback company name.
        velon.ekran_ekle(QStringLiteral("t/bos.do"), {}, [](SahteVelon& site, const VelonIstek&, const QString&) {
            return VelonCevap::html(site.sayfa(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Boş</title>"
                                                              "</head><body><p>Burada kutu yok.</p></body></html>")));
        });

        auto& tarayici = destek::TestTarayicisi::paylasilan();
        HIZMET_GEREKLI(tarayici.baslat(&hata_), hata_);
        // The driver attaches to the browser started above and gets the child environment of that
        // browser's screen. If this fails, `s` stays null and the macro after it ends the setup
        // with the text in `hata_`.
        s = destek::surucu_bagla(tarayici.port(), tarayici.ekran().cocuk_ortami(), &hata_);
        HIZMET_GEREKLI(s, hata_);
    }

    void cleanupTestCase() {
        // `s` is still null if the setup ended before the driver was attached.
        if (s) s->birak();
        for (const char* a : {r::ADRES_ORTAMI, r::KAYITLAR_ORTAMI, r::TEMPO_ORTAMI, r::SURE_CARPANI_ORTAMI}) qunsetenv(a);
        // Reads the environment once more after the variables are gone, so the robot's settings do
        // not keep pointing at the fake site and the temporary folder.
        r::ortami_yeniden_oku();
    }

    // QtTest runs this before each test function and, for table tests, before each row. Screens
    // added with `ekran_ekle` have to outlive the reset of the fake site: t/bos.do is registered
    // once in `initTestCase` and loaded by later tests.
    void init() {
        velon.sifirla();
        r::kipler() = r::Kipler{};
        if (s) {
            // One tab, at the top document.
            const QStringList sekmeler = s->pencereler();
            // Starts at 1 so that the first tab survives; closing the last tab could end the
            // browser. The handles were read once before the loop, so closing a tab does not shift
            // the ones still to come.
            for (qsizetype i = 1; i < sekmeler.size(); ++i) {
                s->pencereye_gec(sekmeler.at(i));
                s->pencereyi_kapat();
            }
            // Closing a tab leaves the driver without a current one, so it must be pointed at the
            // remaining tab before the next command. `value(0)` gives an empty handle for an empty
            // list where `at(0)` would assert.
            s->pencereye_gec(sekmeler.value(0));
        }
    }

    // --- Names ---------------------------------------------------------------------------

    void firma_esles_data() {
        QTest::addColumn<QString>("hedef");
        QTest::addColumn<QStringList>("secenekler");
        QTest::addColumn<QString>("beklenen");
        using L = QStringList;
        QTest::newRow("alt çizgi boşluktur") << "ALFA_YAPI" << L{"BETA", "ALFA YAPI"} << "ALFA YAPI";
        // The option is shorter than the target and contained in it, as when a drop-down cuts long
        // names. Only ALFA YAPI is contained in the target, so it is taken.
        QTest::newRow("kesik seçenek hedefin içinde") << "ALFA YAPI İNŞAAT LTD ŞTİ" << L{"ALFA YAPI", "BETA"} << "ALFA YAPI";
        QTest::newRow("iki içeren, ilk kelimeye bakılmaz") << "ABC" << L{"ABC DEF", "ABCD"} << "";
        // The first and third options equal the target exactly. Equality does not help when two
        // entries share it, since the text cannot say which one is meant.
        QTest::newRow("iki eşit metin") << "ALFA" << L{"ALFA", "BETA", "ALFA"} << "";
        // Neither text contains the other: they part after ALFA YAPI, with İNŞAAT on one side and
        // ANONİM on the other. The decision falls to the opening words, and BETA shares none of
        // them.
        QTest::newRow("ilk kelimeler kazanır") << "ALFA YAPI İNŞAAT TİCARET" << L{"ALFA YAPI ANONİM ŞİRKETİ", "BETA"}
                                              << "ALFA YAPI ANONİM ŞİRKETİ";
        // Both options open with ALFA YAPI, so the opening words leave two candidates and the
        // result is empty.
        QTest::newRow("iki ilk kelime adayı") << "ALFA YAPI İNŞAAT" << L{"ALFA YAPI ANONİM", "ALFA YAPI LİMİTED"} << "";
        // An empty target equals the second option as a string and is contained in both. It still
        // has to give nothing, otherwise a missing name would select a company.
        QTest::newRow("boş hedef") << "" << L{"ALFA", ""} << "";
        // An empty string is contained in every text, so an empty option has to be left out before
        // the containment test or it would be the single match here.
        QTest::newRow("boş seçenek") << "ALFA" << L{"", "BETA"} << "";
        // Letter case and the Turkish letters are folded on both sides: ÇAĞRI ŞÜKRÜ becomes
        // comparable with cagri sukru. The result is the option as the box spells it, not the
        // folded form.
        QTest::newRow("katlanmış harfler") << "cagri sukru" << L{"ÇAĞRI ŞÜKRÜ ÖZGÜR", "BETA"} << "ÇAĞRI ŞÜKRÜ ÖZGÜR";
    }
    void firma_esles() {
        QFETCH(QString, hedef);
        QFETCH(QStringList, secenekler);
        QFETCH(QString, beklenen);
        QCOMPARE(r::firma_esles(hedef, secenekler), beklenen);
    }

    // The first-word fallback would pick ABC DEF: the decision never gets there.
    void ilk_kelimeler() {
        // The second list of the pair holds the candidates by first words. ABCD is not among them
        // because whole words are compared, not beginnings of words.
        QCOMPARE(r::firma_adaylari(QStringLiteral("ABC"), {QStringLiteral("ABC DEF"), QStringLiteral("ABCD")}).second,
                 QStringList{QStringLiteral("ABC DEF")});
        // Words are folded and split at blanks with their dots kept. LTD. and STI. with a dot do
        // not count as company-form words and stay, while the same words without dots are dropped
        // in the next check.
        QCOMPARE(r::_ilk_kelimeler(QStringLiteral("ALFA LTD. ŞTİ.")),
                 (QStringList{QStringLiteral("ALFA"), QStringLiteral("LTD."), QStringLiteral("STI.")}));
        QCOMPARE(r::_ilk_kelimeler(QStringLiteral("ALFA LTD ŞTİ")), QStringList{QStringLiteral("ALFA")});
        // A.Ş., VE and the single letter X are dropped, and the list ends after three words: BETA,
        // GAMA and DELTA fill it, so EPSİLON no longer gets in.
        QCOMPARE(r::_ilk_kelimeler(QStringLiteral("A.Ş. BETA VE GAMA X DELTA EPSİLON")),
                 (QStringList{QStringLiteral("BETA"), QStringLiteral("GAMA"), QStringLiteral("DELTA")}));
        // If only dropped words remain, the list is empty, and the first-word step has nothing it
        // could match on.
        QVERIFY(r::_ilk_kelimeler(QStringLiteral("LTD ŞTİ A")).isEmpty());
        // Two empty names are equal as strings but count as no match, so a company name that could
        // not be read does not confirm an empty target.
        QVERIFY(!r::firma_uyuyor(QString(), QString()));
        QVERIFY(r::firma_uyuyor(QStringLiteral("alfa_yapı"), QStringLiteral("ALFA YAPI")));
    }

    // Each row is a set of drop-downs as a page may show them, the banner text, and the options of
    // the box that should be taken as the customer list. An empty expected list means that none of
    // the boxes qualifies.
    void musteri_kutusu_data() {
        QTest::addColumn<QList<r::AcilirKutu>>("kutular");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<QStringList>("beklenen");
        const QStringList tarihler{"01/01/2025 - 31/12/2025", "01/01/2026 - 31/12/2026", "01/01/2024 - 31/12/2024"};
        // Four of the five entries look like account codes. The one plain name, Kasa, does not
        // turn the box into a customer list.
        const QStringList kodlar{"100", "102.01.001", "120", "320.01", "Kasa"};
        const QStringList otuz = adlar(QStringLiteral("OTUZ"), 30), yuz = adlar(QStringLiteral("YUZ"), 300);
        QTest::newRow("tarih listesi alınmaz") << QList<r::AcilirKutu>{kutu(tarihler)} << "" << QStringList();
        // The code box has five entries and the company box two. Choosing by length alone would
        // take the codes, so the codes have to be ruled out first.
        QTest::newRow("hesap kodları alınmaz") << QList<r::AcilirKutu>{kutu(kodlar), kutu({"ALFA", "BETA"})} << ""
                                              << QStringList{"ALFA", "BETA"};
        // OTUZ 7 is selected in the shorter box, but without a banner a selection proves nothing,
        // and the 300 entries win over the 30.
        QTest::newRow("banner yok: uzun liste") << QList<r::AcilirKutu>{kutu(otuz, "OTUZ 7"), kutu(yuz)} << "" << yuz;
        // The banner names OTUZ 7, which is the selected text of the second box. That agreement
        // outweighs length: the box with 30 entries is taken although the other has 300.
        QTest::newRow("banner seçili kutuyu gösterir")
            << QList<r::AcilirKutu>{kutu(yuz, "YUZ 1"), kutu(otuz, "OTUZ 7")}
            << "Şu an OTUZ 7 şirketinin 01/01/2026 - 31/12/2026 döneminde çalışıyorsunuz!" << otuz;
        QTest::newRow("eşit uzunlukta ilki") << QList<r::AcilirKutu>{kutu({"A1", "B1"}), kutu({"C1", "D1"})} << ""
                                            << QStringList{"A1", "B1"};
    }
    void musteri_kutusu() {
        QFETCH(QList<r::AcilirKutu>, kutular);
        QFETCH(QString, banner);
        QFETCH(QStringList, beklenen);
        // The banner goes through `banner_firmasi` first, so the choice sees only the company name
        // cut out of the sentence, or an empty name when there is no banner.
        QCOMPARE(r::musteri_kutusunu_sec(kutular, r::banner_firmasi(banner)), beklenen);
    }

    void kimlik() {
        // The box holds the selected id and then pairs of id and text. The id identifies the
        // company; the text is what a person reads and what a learned id is checked against.
        const r::SirketKutusu k{QStringLiteral("1001"),
                                {{QStringLiteral("1001"), QStringLiteral("ALFA")}, {QStringLiteral("1002"), QStringLiteral("BETA")}}};
        QCOMPARE(r::kutu_metni(k, QStringLiteral("1002")), QStringLiteral("BETA"));
        // An id that is not in the box gives an empty text, not the selected company's.
        QCOMPARE(r::kutu_metni(k, QStringLiteral("9")), QString());
        // The box says BETA and the wanted name is BETA GIDA. The id is accepted because the
        // option's text fits the name; the two need not be equal.
        QVERIFY(r::kimlik_gecerli_mi(k, QStringLiteral("1002"), QStringLiteral("BETA GIDA")));
        QVERIFY(!r::kimlik_gecerli_mi(k, QStringLiteral("1002"), QStringLiteral("ALFA")));  // names another company
        QVERIFY(!r::kimlik_gecerli_mi(k, QStringLiteral("1003"), QStringLiteral("BETA")));  // not in the box
        // An empty id means that nothing has been learned yet. It is refused although ALFA is in
        // the box and selected.
        QVERIFY(!r::kimlik_gecerli_mi(k, QString(), QStringLiteral("ALFA")));
    }

    // --- Menu, addresses, years ----------------------------------------------------------

    void menu_adresi_data() {
        QTest::addColumn<Menu>("menu");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<QString>("beklenen");
        using M = Menu;
        // Pairs of label and address in the menu's raw form. The labels carry leading bars, tags
        // and entities, and the rows below pass only if all of that is stripped before the
        // comparison. Mizan occurs twice, first with a script address and then with a real one.
        const M tam{{"<b>Muhasebe</b>", "javascript:void(0)"},
                    {"||<span class=\"m\">Excel Veri Aktarımı</span>&nbsp;", "excel.do?islem=ekran"},
                    {"||Fatura&nbsp;Aktarım", "fatura.do"},
                    {"||&rsaquo;&nbsp;<i>Hesap Planı Aktar</i>", "hesap.do"},
                    {"||Mizan", "javascript:eskiRapor('mizan.do')"},
                    {"|||Mizan", "mizan.do?rid=13"}};
        QTest::newRow("excel") << tam << "excel veri aktarimi" << "excel.do?islem=ekran";
        QTest::newRow("fatura") << tam << "Fatura Aktarım" << "fatura.do";
        QTest::newRow("işaretli etiket") << tam << "Hesap Planı Aktar" << "hesap.do";
        // The first Mizan entry fits by label but has a javascript address, which cannot be loaded
        // into a frame. The search must go on past it to mizan.do?rid=13.
        QTest::newRow("javascript atlanır") << tam << "Mizan" << "mizan.do?rid=13";
        // Two labels contain this word, but labels are compared whole. A partial match could open
        // a different screen from the one asked for.
        QTest::newRow("içeren etiket uymaz") << tam << "Aktarım" << "";
        QTest::newRow("excel fatura'yı bulmaz") << M{{"Fatura Aktarım", "fatura.do"}} << "Excel Veri Aktarımı" << "";
        QTest::newRow("fatura excel'i bulmaz") << M{{"Excel Veri Aktarımı", "excel.do"}} << "Fatura Aktarım" << "";
        // The scheme is recognised in any letter case, and an address of blanks counts as none.
        // With no usable entry left the result is empty.
        QTest::newRow("yalnız javascript") << M{{"Mizan", "JavaScript:ac()"}, {"Mizan", " "}} << "Mizan" << "";
    }
    void menu_adresi() {
        QFETCH(Menu, menu);
        QFETCH(QString, etiket);
        QFETCH(QString, beklenen);
        QCOMPARE(r::menu_adresi_bul(menu, etiket), beklenen);
    }

    void velon_uygulamasi_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("beklenen");
        // The data function runs after `initTestCase`, so the fake site is up and both addresses
        // are known. The `QString(...)` around the sums below keeps the column type exact where
        // `+` yields a string builder.
        const QString uyg = velon.uygulama_adresi(), gir = velon.giris_adresi();
        // The application host alone does not decide. This row and the next are sign-on pages
        // served by that host and must be refused, or the robot would take a half-finished sign-on
        // for the application.
        QTest::newRow("sso son adımı") << QString(uyg + QStringLiteral("/Velon/ssoGiris.do")) << false;
        QTest::newRow("uygulamanın giriş sayfası") << QString(uyg + QStringLiteral("/velon/giris.do")) << false;
        QTest::newRow("giriş sunucusu") << QString(gir + QStringLiteral("/VELONSSO/giris.erp")) << false;
        // The sign-on host is refused even with a path that would pass elsewhere, so the host has
        // to be checked before the path.
        QTest::newRow("giriş sunucusunda velon yolu") << QString(gir + QStringLiteral("/Velon/main.do")) << false;
        QTest::newRow("ana çerçeve") << QString(uyg + QStringLiteral("/Velon/main.do")) << true;
        QTest::newRow("liste sayfası") << QString(uyg + QStringLiteral("/Velon/listSirketAction.do?mid=41")) << true;
        QTest::newRow("uygulama sunucusunda başka yol") << QString(uyg + QStringLiteral("/rapor/x")) << true;
        // On an unknown host the Velon path is enough; the last but one row has the same host
        // without that path and is refused. Only on the application host do other paths count as
        // well.
        QTest::newRow("başka sunucuda velon yolu") << "http://example.org/Velon/x.do" << true;
        QTest::newRow("başka sunucu") << "http://example.org/abc" << false;
        QTest::newRow("boş") << "" << false;
    }
    void velon_uygulamasi() {
        QFETCH(QString, adres);
        QFETCH(bool, beklenen);
        QCOMPARE(r::velon_uygulamasi_mi(adres), beklenen);
    }

    void acik_yil_data() {
        QTest::addColumn<QString>("acik");
        QTest::addColumn<QString>("donem");
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<bool>("beklenen");
        // The rows bring their own today, so the results do not depend on the day the test runs.
        const QDate y26(2026, 3, 1), y25(2025, 3, 1);
        // When the open year could not be read, it is accepted only if no period was asked for. In
        // the next row 2026 was asked for, and an unread year cannot confirm it.
        QTest::newRow("okunmadı, dönem yok") << "" << "" << y26 << true;
        QTest::newRow("okunmadı, dönem istendi") << "" << "2026" << y26 << false;
        // Without a period the current year is the wanted one, so an open 2025 is wrong in 2026
        // and right in the following row, where today lies in 2025.
        QTest::newRow("2025 açık, 2026'dayız") << "2025" << "" << y26 << false;
        QTest::newRow("2025 açık, 2025'teyiz") << "2025" << "" << y25 << true;
        QTest::newRow("istenen yıl açık") << "2025" << "2025" << y26 << true;
        QTest::newRow("başka yıl açık") << "2026" << "2025" << y26 << false;
    }
    void acik_yil() {
        QFETCH(QString, acik);
        QFETCH(QString, donem);
        QFETCH(QDate, bugun);
        QFETCH(bool, beklenen);
        QCOMPARE(r::acik_yil_uygun(acik, donem, bugun), beklenen);
        // The target year follows from the same two inputs: the period as given, or else the year
        // of today.
        QCOMPARE(r::hedef_yil_coz(donem, bugun), donem.isEmpty() ? QString::number(bugun.year()) : donem);
    }

    void baslik_yili() {
        QCOMPARE(r::baslik_yili(QStringLiteral("ALFA [ 2026 ]")), QStringLiteral("2026"));
        QCOMPARE(r::baslik_yili(QStringLiteral("ALFA YAPI [2025]")), QStringLiteral("2025"));
        // The year counts only inside square brackets, with or without blanks, and only with four
        // digits. A number that is part of a company name is therefore not read as the year.
        QCOMPARE(r::baslik_yili(QStringLiteral("ALFA 2026")), QString());
        QCOMPARE(r::baslik_yili(QStringLiteral("ALFA [ 26 ]")), QString());
    }

    // --- On the fake frameset ------------------------------------------------------------

    void pencere_okumalari() {
        // The account is placed before the frameset is opened, because the fake pages are written
        // with it at request time. The lambda fills the structure by name and is called on the
        // spot.
        velon.hesap_koy([] {
            destek::VelonHesap h;
            h.uye_no = QStringLiteral("12345");
            h.kullanici = QStringLiteral("ayse");
            return h;
        }());
        uygulamayi_ac();
        // The line and up to 80 characters after it, blanks collapsed.
        const QString banner = r::_banner(*s);
        QVERIFY2(banner.startsWith(QStringLiteral(
                     "Şu an ALFA şirketinin 01/01/2026 - 31/12/2026 döneminde çalışıyorsunuz! Vergi No: 0123456789")),
                 qPrintable(banner));
        QCOMPARE(r::banner_firmasi(banner), QStringLiteral("ALFA"));
        const r::HesapIpuclari h = r::_hesap_kimligi(*s);
        QCOMPARE(h.value(QStringLiteral("uye_no")), QStringLiteral("12345"));
        QCOMPARE(h.value(QStringLiteral("kullanici")), QStringLiteral("ayse"));
        const r::SirketKutusu k = r::_sirket_kutusu(*s);
        QCOMPARE(k.secili, QStringLiteral("1001"));
        QCOMPARE(k.secenekler.size(), 3);
        QCOMPARE(k.secenekler.at(2), (QPair<QString, QString>(QStringLiteral("1003"), QStringLiteral("ÇAĞRI"))));
        QVERIFY(tepede());
        // This reading uses the box already fetched and so gives the text of the selected id,
        // 1001. Further down the same function is called without a box on a page that has none.
        QCOMPARE(r::_acik_firma_adi(*s, k), QStringLiteral("ALFA"));
        QCOMPARE(r::_donem_yili(*s), QStringLiteral("2026"));
        QCOMPARE(r::_firma_listesi(*s), (QStringList{QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("ÇAĞRI")}));
        QVERIFY(r::_velon_arayuzu_hazir(*s));
        QVERIFY(tepede());
        // Every frame is visited, the hidden one too, and the walk ends at the top.
        QList<r::CerceveYolu> yollar;
        r::_frame_gez(*s, [&](const r::CerceveYolu& y) { yollar << y; });
        QCOMPARE(yollar.size(), 6);
        // An empty path stands for the top document, which is visited first; the remaining five
        // paths lead into frames.
        QCOMPARE(yollar.first(), r::CerceveYolu());
        QVERIFY(tepede());

        // On a page without box and banner the readers return empty values instead of throwing,
        // and the interface does not count as ready. The company name then falls back to the page
        // title, Boş, so a name alone does not prove that Velon is open.
        s->yukle(velon.uygulama_adresi() + QStringLiteral("/Velon/t/bos.do"));
        QVERIFY(r::_sirket_kutusu(*s).bos());
        QVERIFY(!r::_velon_arayuzu_hazir(*s));
        QCOMPARE(r::_acik_firma_adi(*s), QStringLiteral("Boş"));
        QCOMPARE(r::_donem_yili(*s), QString());
    }

    // One form submission, verified by the box.
    void hizli_gecis() {
        uygulamayi_ac();
        velon.kayitlari_temizle();
        Satirlar satirlar;
        // The name asked for is longer than the option BETA and still finds it. The year 2026 is
        // translated into the period id of that company, 5003, because the form takes ids and not
        // years.
        QVERIFY(r::_firma_sec_hizli(*s, QStringLiteral("BETA GIDA"), QStringLiteral("2026"), {}));
        QCOMPARE(gecisler(), 1);
        QCOMPARE(velon.calisilan_sirket(), QStringLiteral("1002"));
        QCOMPARE(velon.calisilan_donem(), QStringLiteral("5003"));
        // The line shows the box's own text, BETA, and not the name that was asked for, so the
        // output tells which company was really opened.
        QCOMPARE(satirlar.cikti.last(), QStringLiteral("  [OK] firma geçişi (tek istek): BETA"));
        QVERIFY(tepede());
        // The switch reloads the frames, so the box may be missing for a moment. The waiting
        // reader is used here where a plain reading could come back empty.
        QCOMPARE(r::_sirket_kutusu_bekle(*s).secili, QStringLiteral("1002"));
    }

    // At the target with a fitting year nothing is submitted.
    void zaten_hedefte() {
        uygulamayi_ac();
        velon.kayitlari_temizle();
        Satirlar satirlar;
        QVERIFY(r::_firma_sec_hizli(*s, QStringLiteral("ALFA"), {}, {}));
        // Leaving the period out means the current year, so this call asks for the same as the one
        // above and must end the same way, with one line and no request.
        QVERIFY(r::_firma_sec_hizli(*s, QStringLiteral("ALFA"), QString::number(QDate::currentDate().year()), {}));
        QCOMPARE(gecisler(), 0);
        QCOMPARE(satirlar.cikti, QStringList(2, QStringLiteral("  [OK] zaten hedef firmada (ALFA)")));
    }

    // No period asked and another year open: the current year's period is submitted.
    void baska_yil_acik() {
        Satirlar satirlar;
        // Set before the frameset is opened, so the first pages already show company 1001 in its
        // 2025 period, 5001.
        velon.calisilan_koy(QStringLiteral("1001"), QStringLiteral("5001"));
        uygulamayi_ac();
        QCOMPARE(r::_donem_yili(*s), QStringLiteral("2025"));
        velon.kayitlari_temizle();
        QVERIFY(r::_firma_sec_hizli(*s, QStringLiteral("ALFA"), {}, {}));
        QCOMPARE(gecisler(), 1);
        // The target company is already open, so only the period tells this switch from a needless
        // one: 5002 is submitted in place of 5001. `value(0)` turns a missing event into a failed
        // comparison instead of an assertion.
        QCOMPARE(velon.olaylar(QStringLiteral("firma_degistir")).value(0).ayrinti.value(QStringLiteral("DONEM_ID")),
                 QStringLiteral("5002"));
        // The banner frame reloads after the submission, so the old year may still be readable at
        // first.
        QTRY_COMPARE_WITH_TIMEOUT(r::_donem_yili(*s), QStringLiteral("2026"), 20000);
    }

    // A learned id whose text names another company is ignored; the name decides.
    void yanlis_kimlik() {
        Satirlar satirlar;
        uygulamayi_ac();
        velon.kayitlari_temizle();
        // Id 1002 exists in the box but reads BETA, while ÇAĞRI was asked for. Trusting the id
        // would open the wrong company; the name leads to 1003, and with a single submission.
        QVERIFY(r::_firma_sec_hizli(*s, QStringLiteral("ÇAĞRI"), {}, QStringLiteral("1002")));
        QCOMPARE(velon.calisilan_sirket(), QStringLiteral("1003"));
        QCOMPARE(gecisler(), 1);
        // A learned id that checks out goes straight to its option.
        QVERIFY(r::_firma_sec_hizli(*s, QStringLiteral("BETA"), {}, QStringLiteral("1002")));
        QCOMPARE(velon.calisilan_sirket(), QStringLiteral("1002"));
    }

    // Without `formSubmit` the classic path selects, shows "Tamam" and clicks it.
    void klasik_yol() {
        // Must come before the frameset is loaded, since it changes the pages the fake site
        // serves.
        velon.form_islevi_yok(true);
        uygulamayi_ac();
        velon.kayitlari_temizle();
        Satirlar satirlar;
        r::_firma_sec_yap(*s, QStringLiteral("BETA"), QStringLiteral("2026"), {});
        QVERIFY(satirlar.cikti.contains(QStringLiteral("  … hızlı geçiş uymadı, klasik yola dönülüyor")));
        // The click is answered by the site after the function has returned, so the change of
        // company is waited for.
        QTRY_COMPARE_WITH_TIMEOUT(velon.calisilan_sirket(), QStringLiteral("1002"), 20000);
        QCOMPARE(velon.calisilan_donem(), QStringLiteral("5003"));
        // One submission in total: the fast attempt has to give up without sending anything, or
        // the classic path would switch a second time.
        QCOMPARE(gecisler(), 1);
        QVERIFY(tepede());
    }

    void firma_yok() {
        Satirlar satirlar;
        uygulamayi_ac();
        try {
            // The two failures of this test are told apart by type. Here the list was read and no
            // entry fits, so the exception carries the wanted name; on the page without a box
            // further down the list itself is missing, and that is a timeout.
            r::_firma_sec_yap(*s, QStringLiteral("DELTA MADENCİLİK"), {}, {});
            QFAIL("FirmaYok gelmedi");
        } catch (const r::FirmaYok& f) {
            QCOMPARE(f.mesaj(), QStringLiteral("DELTA MADENCİLİK"));
        }
        // The driver has to be back in the top document after an exception too, since the caller
        // may go on with the next company.
        QVERIFY(tepede());
        s->yukle(velon.uygulama_adresi() + QStringLiteral("/Velon/t/bos.do"));
        try {
            r::_firma_sec_yap(*s, QStringLiteral("ALFA"), {}, {});
            QFAIL("zaman aşımı gelmedi");
        } catch (const r::ZamanAsimi& z) {
            QCOMPARE(z.mesaj(), QStringLiteral("firma listesi (müşteri kutusu) bulunamadı"));
        }
    }

    void menuden_ac() {
        // Registered before the frameset is opened so that the menu contains the entry. The answer
        // is held back for 300 ms, which leaves the earlier screen in the frame long enough for a
        // check made too early to be fooled by it.
        velon.ekran_ekle(
            QStringLiteral("t/gec_ekran.do"), {},
            [](SahteVelon& site, const VelonIstek&, const QString&) {
                VelonCevap c = VelonCevap::html(site.sayfa(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                                                          "<title>Geç</title></head><body><p>Geç gelen ekran</p></body></html>")));
                c.gecikme_ms = 300;
                return c;
            },
            {QStringLiteral("Geç Ekran"), QStringLiteral("t/gec_ekran.do")});
        uygulamayi_ac();
        velon.kayitlari_temizle();
        Satirlar satirlar;
        r::_menuden_ac(*s, QStringLiteral("Excel Veri Aktarımı"));
        // The exact list proves that the label was resolved to an address and a target frame, and
        // that nothing else was printed.
        QCOMPARE(satirlar.cikti,
                 QStringList{QStringLiteral("  … 'Excel Veri Aktarımı' açılıyor (excelVeriAktarimAction.do → frm3)")});
        QTRY_COMPARE_WITH_TIMEOUT(velon.istek_sayisi(QStringLiteral("excelVeriAktarimAction.do")), 1, 20000);
        QVERIFY(tepede());
        // Over the import screen, a screen whose answer comes late: the opening ends with that
        // screen's document in the frame, never with the import screen's still there.
        const QString dosya_kutusu = QStringLiteral("try { return !!window.frames['frm3'].document.getElementById('fisAktarim'); }"
                                                    " catch (e) { return false; }");
        QTRY_VERIFY_WITH_TIMEOUT(s->betik(dosya_kutusu).toBool(), 20000);
        r::_menuden_ac(*s, QStringLiteral("Geç Ekran"));
        QVERIFY(tepede());
        // Deliberately not polled: once the opening has returned, the old screen must already be
        // gone.
        QVERIFY(!s->betik(dosya_kutusu).toBool());
        try {
            // No loadable address can be had for this label, and the error names the label instead
            // of leaving the frame as it was without a word.
            r::_menuden_ac(*s, QStringLiteral("Mizan (eski ekran)"));
            QFAIL("zaman aşımı gelmedi");
        } catch (const r::ZamanAsimi& z) {
            QCOMPARE(z.mesaj(), QStringLiteral("menüde 'Mizan (eski ekran)' adresi bulunamadı"));
        }
    }

    // The application's tab by its address first; a sign-on tab never by its address, only
    // by the interface it shows; the chosen tab's frames are repaired.
    void velon_penceresi() {
        // The first tab shows the sign-on page, the second the application. The driver is put back
        // on the first before the call, so staying where it is would be the wrong result.
        s->yukle(velon.giris_url());
        const QString giris = s->pencere();
        const QString uygulama = s->yeni_pencere();
        s->pencereye_gec(uygulama);
        uygulamayi_ac();
        s->pencereye_gec(giris);
        r::_velon_penceresine_gec(*s, 10);
        QCOMPARE(s->pencere(), uygulama);
        QVERIFY(tepede());

        // The current tab is the application's, as just compared. Closing it takes away the
        // candidate that could be chosen by its address.
        s->pencereyi_kapat();
        s->pencereye_gec(giris);
        // The sign-on host showing Velon's interface (a frame whose window lost its name).
        s->betik(QStringLiteral(
            "document.body.innerHTML = '<div>Şu an ALFA şirketinin 2026 döneminde çalışıyorsunuz!</div>"
            "<iframe name=\"frm3\" src=\"about:blank\"></iframe>';"
            "document.querySelector('iframe').contentWindow.name = 'bozuk'; return 1;"));
        const QString ikinci = s->yeni_pencere();
        s->pencereye_gec(ikinci);
        // The second tab has the application host but a sign-on path, and it shows no interface.
        // It is refused on both counts, so the choice must fall on the first tab although the
        // driver is on this one.
        s->yukle(velon.uygulama_adresi() + QStringLiteral("/Velon/ssoGiris.do"));
        Satirlar satirlar;
        r::_velon_penceresine_gec(*s, 10);
        QCOMPARE(s->pencere(), giris);
        QCOMPARE(s->betik(QStringLiteral("return document.querySelector('iframe').contentWindow.name;")).toString(),
                 QStringLiteral("frm3"));
        QVERIFY(satirlar.cikti.contains(QStringLiteral("  [OK] 1 Velon çerçevesinin adı onarıldı")));

        // Removes the last interface: the first tab becomes blank and the second is closed. The
        // search then runs with a smaller limit, since it is expected to run out.
        s->yukle(QStringLiteral("about:blank"));
        s->pencereye_gec(ikinci);
        s->pencereyi_kapat();
        s->pencereye_gec(giris);
        try {
            r::_velon_penceresine_gec(*s, 2);
            QFAIL("zaman aşımı gelmedi");
        } catch (const r::ZamanAsimi& z) {
            QCOMPARE(z.mesaj(), QStringLiteral("Velon uygulama penceresi bulunamadı"));
        }
    }

    // --- The template finder, in the robot mode as a child -------------------------------

    void sablon_bul_data() {
        // The exit code is 1 in all rows, also where a template is found, because the two-byte
        // file cannot be read as a workbook. What separates the rows is the text on the two output
        // streams.
        QTest::addColumn<QString>("arama");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("sablon");  // the file found, inside `Firmalar`
        QTest::addColumn<QString>("hata");
        // ALFA and ALFA_YAPI both contain the search text, but ALFA equals it after folding, and
        // an equal name wins over one that merely contains it.
        QTest::newRow("tek eşit katlama") << "alfa" << 1 << "ALFA/Fis_Raporu/ALFA_banka_aktarim_2026_01.xlsx"
                                          << "DURDU: fiş dosyası okunamadı — kaç fiş olduğu bilinmeden gönderilmez.";
        QTest::newRow("i harfi İ'ye uyar") << "ilgaz" << 1 << "İLGAZ/Fis_Raporu/banka_aktarim.xlsx" << "";
        // No folder equals alf and two contain it, so the run stops and lists both instead of
        // taking the first.
        QTest::newRow("iki firmaya uyar") << "alf" << 1 << ""
                                          << "DURDU: 'alf' birden çok firmaya uyuyor: ALFA, ALFA_YAPI\n";
        QTest::newRow("firma yok") << "gama" << 1 << "" << "DURDU: 'gama' adında firma klasörü yok.\n";
        QTest::newRow("şablon yok") << "alfa_yapi" << 1 << ""
                                    << "DURDU: ALFA_YAPI için üretilmiş banka aktarım şablonu yok.\n"
                                       "  Önce Kalemto'da şablonu üretin.\n";
        // The second file ends in .XLSX. It has to be counted too, otherwise the first would look
        // like the only template and be sent unasked.
        QTest::newRow("iki şablon") << "beta" << 1 << ""
                                    << "DURDU: BETA için 2 şablon var, hangisi olduğu belirsiz:\n"
                                       "    BETA_banka_aktarim_1.xlsx\n    BETA_banka_aktarim_2.XLSX\n"
                                       "  Dosyanın TAM YOLUNU verin.\n";
    }
    void sablon_bul() {
        QFETCH(QString, arama);
        QFETCH(int, kod);
        QFETCH(QString, sablon);
        QFETCH(QString, hata);
        // A fresh data root for each row, removed at the end of the row, so no file of another row
        // or of the user's own data can be found.
        GeciciKok kok;
        const QDir f(kok.firmalar_dizini());
        dosya_yaz(f.filePath(QStringLiteral("ALFA/Fis_Raporu/ALFA_banka_aktarim_2026_01.xlsx")));
        // A decoy in the same folder: it is an .xlsx file but no bank transfer template. If it
        // were counted, ALFA would have two templates and the first row would fail.
        dosya_yaz(f.filePath(QStringLiteral("ALFA/Fis_Raporu/ALFA_pos_2026_01.xlsx")));
        // The folder exists but is empty, so this company is found and the run stops at the
        // missing template, not at the missing company.
        QDir().mkpath(f.filePath(QStringLiteral("ALFA_YAPI/Fis_Raporu")));
        dosya_yaz(f.filePath(QStringLiteral("BETA/Fis_Raporu/BETA_banka_aktarim_1.xlsx")));
        dosya_yaz(f.filePath(QStringLiteral("BETA/Fis_Raporu/BETA_banka_aktarim_2.XLSX")));
        dosya_yaz(f.filePath(QStringLiteral("İLGAZ/Fis_Raporu/banka_aktarim.xlsx")));
        QVERIFY(QFileInfo::exists(kalemto_programi()));
        // The companies come from the data root.
        const KalemtoCocugu c = kalemto_calistir({QStringLiteral("--velon-gonder"), arama, QStringLiteral("--firma"), arama},
                                                 kok_ortami(kok), kok.yol());
        QCOMPARE(c.kod, kod);
        // `contains` is true for an empty text, so a row with an empty error column makes no
        // statement about standard error.
        QVERIFY2(c.hata.contains(hata), qPrintable(c.hata));
        // A run that finds no template must stop before it prints anything to standard output.
        if (sablon.isEmpty()) {
            QVERIFY2(c.cikti.isEmpty(), qPrintable(c.cikti));
        } else {
            // The expected company is the first part of the path: ALFA/Fis_Raporu/… gives ALFA. It
            // is the folder's own spelling, not the search text alfa.
            const QString firma = sablon.section(QLatin1Char('/'), 0, 0);
            QCOMPARE(c.cikti.section(QLatin1Char('\n'), 0, 0),
                     QStringLiteral("Firma adı verildi (%1) → şablon: %2").arg(firma, QDir::toNativeSeparators(f.filePath(sablon))));
        }
    }

    void kayit_dizinleri() {
        const QString d = r::_rapor_kayit_dizini(QStringLiteral("mizan"));
        QCOMPARE(QFileInfo(d).absolutePath(), QFileInfo(kayitlar.path()).absoluteFilePath());
        QVERIFY(QFileInfo(d).fileName().startsWith(QLatin1String("rapor_mizan_")));
        // The first function only works out a path below the records root. The folder appears when
        // `_dizin_ac` is called, so a run that stops early leaves no empty folder behind.
        QVERIFY(!QFileInfo::exists(d));
        QCOMPARE(r::_dizin_ac(d), d);
        QVERIFY(QFileInfo(d).isDir());
        // The sign-on address follows the environment too, so the robot opens the fake site and
        // not the real one.
        QCOMPARE(r::GIRIS_URL(), velon.giris_url());
    }
};

// The test process needs no display of its own, because the browser is a separate process. The
// macro still supplies the Qt event loop that the polling checks depend on.
QTEST_GUILESS_MAIN(TstVelonEkrani)
#include "tst_velon_ekrani.moc"
