// Velon's customer table: the filter address, its parameters, the proof of the filter and the
// parsing of headers and rows as tables; and the job on the fake Velon site's customer list in
// a robot-profile chromium: two classes with a company in both, the year alone, no filter, an
// empty class, boxes that show another year, an unknown class, a dropped session.
#include "Velon_Gonder/musteri_tablosu.h"
#include "Velon_Gonder/rapor_ekrani.h"
#include "Velon_Gonder/robot_ortami.h"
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
using destek::VelonMusteri;
using destek::VelonMusteriListesi;
using destek::VelonOturumu;
using altyapi::Json;

// QTest::addColumn and QFETCH carry their values through QVariant, which needs Json declared as a
// metatype.
Q_DECLARE_METATYPE(Json)

namespace {

// Gives a null Json when the file cannot be opened or parsed. The tests check the exit code first,
// so a failed run is reported as such and not as missing fields.
Json dosya_oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return altyapi::json_coz(f.readAll(), static_cast<QString*>(nullptr)).value_or(Json());
}

// Turns the records into short strings that compare easily. With sinifli the class follows the id:
// "1001:1" is class 1, "1001:" a class field that is empty, and "1001:-" a record without that
// field.
QStringList kimlikler(const Json& kayitlar, bool sinifli = false) {
    QStringList l;
    for (const Json& k : kayitlar) {
        QString s = altyapi::qs(k.value("sirket_id", std::string()));
        if (sinifli) s += QLatin1Char(':') + (k.contains("sinif") ? altyapi::qs(k["sinif"].get<std::string>()) : QStringLiteral("-"));
        l << s;
    }
    return l;
}

} // namespace

// The table tests call the parsing functions directly with made-up values; the others run the
// whole job through calistir() and check the file written, the lines printed and the requests that
// the fake site recorded. One site and one browser window serve all tests, and init() resets the
// site and the robot's modes between them.
class TstMusteriTablosu : public QObject {
    Q_OBJECT

    SahteVelon velon;
    // Created in initTestCase() once the site is running, because setting up the robot's
    // environment needs both.
    std::unique_ptr<GeciciKok> kok;
    destek::EkTarayici robot;
    std::unique_ptr<r::Surucu> s;
    QString hata_;
    int sira = 0;

    void uygulama() {
        QVERIFY(destek::velon_uygulamasinda(*s, velon));
    }

    // The outcome of one run. kod stays -1 when the job ends with a Durdurma, whose message is
    // then in durdu; otherwise kod is the job's return value and durdu stays empty.
    struct Kosu {
        int kod = -1;
        QString durdu;
        QString yol;
    };
    // satirlar is not used inside. Taking it as a parameter makes the caller create it before the
    // job starts, so that the job's lines are in it when the test reads them afterwards.
    Kosu calistir(const QString& yil, const QStringList& siniflar, destek::RobotSatirlari& satirlar) {
        Q_UNUSED(satirlar);
        Kosu k;
        // The counter gives every run its own folder, so a file missing at k.yol proves that this
        // run wrote nothing, whatever earlier runs left.
        const QString dizin = kok->yol(QStringLiteral("velon_tablo_%1").arg(++sira));
        QDir().mkpath(dizin);
        k.yol = dizin + QStringLiteral("/musteriler.json");
        try {
            // Only a Durdurma is turned into a result; any other exception leaves the helper and
            // fails the test.
            k.kod = r::musteri_tablosu(k.yol, yil, siniflar);
        } catch (const r::Durdurma& d) {
            k.durdu = d.mesaj();
        }
        return k;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(velon.baslat());
        kok = std::make_unique<GeciciKok>();
        // The environment has to point at the running fake site before the robot's window is
        // opened on the next line.
        destek::robot_ortami_kur(*kok, velon);
        s = destek::robot_penceresi_ac(robot, &hata_);
        HIZMET_GEREKLI(s, hata_);
    }
    void cleanupTestCase() { destek::robot_penceresi_kapat(s, robot, kok); }
    void init() {
        velon.sifirla();
        r::kipler() = r::Kipler{};
        // The line above puts every mode back to its default, the port included, so the port of
        // the shared browser must be set again after it.
        r::kipler().BAGLANMA_PORTU = robot.port();
    }

    // --- Tables --------------------------------------------------------------------------

    void adres() {
        // The address already has a query, so the filter is joined with "&"; the second case has
        // none and starts with "?". The last argument becomes time, and a value not chosen stays
        // in the address as an empty parameter.
        QCOMPARE(r::musteri_filtre_adresi(QStringLiteral("listSirketAction.do?mid=41"), QStringLiteral("2026"), QStringLiteral("1"), 5),
                 QStringLiteral("listSirketAction.do?mid=41&time=5&yil=2026&durum=&sinif=1&edefter="));
        QCOMPARE(r::musteri_filtre_adresi(QStringLiteral("listSirketAction.do"), {}, {}, 7),
                 QStringLiteral("listSirketAction.do?time=7&yil=&durum=&sinif=&edefter="));
        // One address with the awkward forms: "sinif=" and a bare "x" both give an empty string,
        // and the "#y" fragment is not part of the value. Only a name that does not occur, such as
        // durum, gives nullopt.
        const QString a = QStringLiteral("http://h/Velon/listSirketAction.do?mid=41&yil=2026&sinif=&x#y");
        QCOMPARE(r::_adres_parametresi(a, QStringLiteral("yil")), std::optional<QString>(QStringLiteral("2026")));
        QCOMPARE(r::_adres_parametresi(a, QStringLiteral("sinif")), std::optional<QString>(QString()));
        QCOMPARE(r::_adres_parametresi(a, QStringLiteral("x")), std::optional<QString>(QString()));
        QCOMPARE(r::_adres_parametresi(a, QStringLiteral("durum")), std::nullopt);
        QCOMPARE(r::_adres_parametresi(QStringLiteral("listSirketAction.do"), QStringLiteral("yil")), std::nullopt);
    }

    void filtre_uygulandi_mi_data() {
        QTest::addColumn<QString>("kutu_yil");   // "-": no box
        QTest::addColumn<QString>("kutu_sinif");
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("velon_kurdu");
        QTest::addColumn<bool>("beklenen");
        const QString dogru = QStringLiteral("listSirketAction.do?mid=41&time=1&yil=2026&durum=&sinif=1&edefter=");
        // Boxes that show the wanted year and class are enough; the address "x" carries no
        // parameters at all.
        QTest::newRow("kutular doğru") << "2026" << "1" << "x" << false << true;
        // The address matches, but velon_kurdu is false: the robot built it itself, so it only
        // repeats the request and cannot outweigh boxes that show 2025.
        QTest::newRow("kutular başka, kendi adresimiz doğru") << "2025" << "1" << dogru << false << false;
        // The same address counts once Velon's own function has built it, provided that the boxes
        // contradict nothing.
        QTest::newRow("kutular boş, Velon'un adresi doğru") << "" << "" << dogru << true << true;
        QTest::newRow("kutu yok") << "-" << "-" << "x" << false << false;
        QTest::newRow("Velon'un adresi başka yıl") << "" << "" << "listSirketAction.do?yil=2025&sinif=1" << true << false;
        // Year and class must both be in the address; a matching year alone does not prove the
        // class.
        QTest::newRow("adreste sınıf yok") << "" << "" << "listSirketAction.do?yil=2026" << true << false;
    }
    void filtre_uygulandi_mi() {
        QFETCH(QString, kutu_yil);
        QFETCH(QString, kutu_sinif);
        QFETCH(QString, adres);
        QFETCH(bool, velon_kurdu);
        QFETCH(bool, beklenen);
        r::MusteriFiltreOkumasi o;
        // "-" leaves the field unset, as for a box that is not on the page, while an empty cell
        // sets an empty string, as for a box that shows nothing.
        if (kutu_yil != QLatin1String("-")) o.yil = kutu_yil;
        if (kutu_sinif != QLatin1String("-")) o.sinif = kutu_sinif;
        o.adres = adres;
        QCOMPARE(r::filtre_uygulandi_mi(o, QStringLiteral("2026"), QStringLiteral("1"), velon_kurdu), beklenen);
    }

    void ayikla_data() {
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<QStringList>("satir");  // id first
        QTest::addColumn<Json>("beklenen");      // one record, or null for none
        const QStringList tam{"Seç", "Kısa Ad", "Uzun Ad", "Vergi Dairesi", "Vergi No", "TC Kimlik No", "Açıklama",
                              "Kuruluş Tarihi", "Kapanış Tarihi"};
        const Json alfa = {{"sirket_id", "1001"}, {"kisa_ad", "ALFA"},   {"uzun_ad", "ALFA YAPI"}, {"vergi_dairesi", "Kadıköy"},
                           {"vergi_no", "0123456789"}, {"tc", ""},      {"aciklama", ""},         {"kurulus", "01/03/2015"},
                           {"kapanis", ""}};
        // Nine headings and, after the id 1001, nine cells. " ALFA " is trimmed, and the cell
        // under "Seç" leaves no field in the record.
        QTest::newRow("hücre başına başlık")
            << tam << QStringList{"1001", "", " ALFA ", "ALFA YAPI", "Kadıköy", "0123456789", "", "", "01/03/2015", ""} << alfa;
        // The second heading cell holds eight names split by a tab, "\n" and "\r\n". Separated,
        // they give the same nine headings as above and so the same record.
        QTest::newRow("başlıklar tek hücrede")
            << QStringList{"Seç", "Kısa Ad\tUzun Ad\nVergi Dairesi\r\nVergi No\nTC Kimlik No\nAçıklama\nKuruluş Tarihi\nKapanış Tarihi"}
            << QStringList{"1001", "", "ALFA", "ALFA YAPI", "Kadıköy", "0123456789", "", "", "01/03/2015", ""} << alfa;
        // Ten cells against nine headings: the surplus "x" at the front is dropped, and the rest
        // line up from the right end.
        QTest::newRow("bir hücre fazla: ilki düşer")
            << tam << QStringList{"1001", "x", "", "ALFA", "ALFA YAPI", "Kadıköy", "0123456789", "", "", "01/03/2015", ""} << alfa;
        // BETA falls under the first heading; the two headings without a cell give empty strings.
        // Columns missing from the headings give no field, so the record is smaller than alfa.
        QTest::newRow("kısa satır")
            << QStringList{"Kısa Ad", "Uzun Ad", "Vergi No"} << QStringList{"7", "BETA"}
            << Json{{"sirket_id", "7"}, {"kisa_ad", "BETA"}, {"uzun_ad", ""}, {"vergi_no", ""}};
        // Without a short name column the table is not read at all, even though the row has an id.
        QTest::newRow("kısa ad sütunu yok") << QStringList{"Uzun Ad", "Vergi No"} << QStringList{"7", "B", "1"} << Json();
        QTest::newRow("kimliksiz satır") << tam << QStringList{"", "", "ALFA", "ALFA YAPI"} << Json();
        QTest::newRow("adsız satır") << tam << QStringList{"9", "", "", "", "Kadıköy"} << Json();
    }
    void ayikla() {
        QFETCH(QStringList, basliklar);
        QFETCH(QStringList, satir);
        QFETCH(Json, beklenen);
        // The first entry of the test row is the company id and the rest are its cells, so each
        // case parses a table of exactly one row.
        const QList<Json> k = r::musteri_kayitlari_ayikla(basliklar, {{satir.first(), satir.mid(1)}});
        if (beklenen.is_null()) {
            QCOMPARE(k.size(), 0);
            return;
        }
        QCOMPARE(k.size(), 1);
        // Compared as text so that a failure prints both records.
        QCOMPARE(QString::fromStdString(k.first().dump()), QString::fromStdString(beklenen.dump()));
    }

    // --- On the fake customer list -------------------------------------------------------------

    void iki_sinif() {
        uygulama();
        QList<VelonMusteri> m = velon.musteriler();
        VelonMusteri ikinci = m.first();  // ALFA listed in class 2 as well
        ikinci.sinif = QStringLiteral("2");
        m << ikinci;
        velon.musteriler_koy(m);
        destek::RobotSatirlari satirlar;
        // The class list is cleaned first: " 2 " is trimmed and the empty entry dropped, which
        // leaves the classes 1 and 2 in the filter written to the file.
        const Kosu k = calistir(QStringLiteral("2026"), {QStringLiteral("1"), QStringLiteral(" 2 "), QString()}, satirlar);
        QCOMPARE(k.kod, 0);
        const Json j = dosya_oku(k.yol);
        // Class 1 lists 1001, and class 2 lists 1002 and the copy of 1001. A company is kept once,
        // under the class where it was first met, so three rows read become two records.
        QCOMPARE(kimlikler(j["kayitlar"], true), (QStringList{"1001:1", "1002:2"}));
        QCOMPARE(j["filtre"], (Json{{"yil", "2026"}, {"siniflar", {"1", "2"}}}));
        // The tax number is kept as text; as a number it would lose its leading zero.
        QCOMPARE(altyapi::qs(j["kayitlar"][0]["vergi_no"].get<std::string>()), QStringLiteral("0123456789"));
        QVERIFY(j.contains("cekilme"));
        QVERIFY(satirlar.cikti.contains(QStringLiteral("  … Müşteri Listesi: 2026 · 1.Sınıf")));
        QVERIFY(satirlar.cikti.contains(QStringLiteral("  [OK] filtre uygulandı: 2026 · 2.Sınıf")));
        // The line for a class counts what that class listed, repeats included, while the closing
        // line counts the two records kept.
        QVERIFY(satirlar.cikti.contains(QStringLiteral("  [OK] 2.Sınıf: 2 firma")));
        QCOMPARE(satirlar.cikti.mid(satirlar.cikti.size() - 2),
                 (QStringList{"[OK] 2 müşteri kaydı okundu", "MUSTERI_TABLOSU: " + k.yol}));
        // Only the screen was read: nothing was deleted or edited.
        QCOMPARE(velon.olay_sayisi(QStringLiteral("musteri_sil")), 0);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("musteri_duzenle")), 0);
    }

    void yil_ya_da_filtresiz_data() {
        QTest::addColumn<QString>("yil");
        QTest::addColumn<QStringList>("beklenen");
        QTest::addColumn<Json>("filtre");
        // With a year and no class the records carry an empty class field; without any filter they
        // have no class field at all.
        QTest::newRow("yalnız yıl") << "2026" << QStringList{"1001:", "1002:", "1003:"}
                                    << Json{{"yil", "2026"}, {"siniflar", Json::array()}};
        QTest::newRow("filtresiz") << "" << QStringList{"1001:-", "1002:-", "1003:-"}
                                   << Json{{"yil", ""}, {"siniflar", Json::array()}};
    }
    void yil_ya_da_filtresiz() {
        QFETCH(QString, yil);
        QFETCH(QStringList, beklenen);
        QFETCH(Json, filtre);
        uygulama();
        // Cleared after the window has entered the application, so that the first list request
        // found below is one that the job made.
        velon.kayitlari_temizle();
        destek::RobotSatirlari satirlar;
        const Kosu k = calistir(yil, {}, satirlar);
        QCOMPARE(k.kod, 0);
        const Json j = dosya_oku(k.yol);
        QCOMPARE(kimlikler(j["kayitlar"], true), beklenen);
        QCOMPARE(j["filtre"], filtre);
        QCOMPARE(satirlar.cikti.contains(QStringLiteral("  … Müşteri Listesi: 2026 · tüm sınıflar")), !yil.isEmpty());
        // Unfiltered: the menu's own address, without the robot's filter parameters.
        const QList<destek::VelonIstek> l = velon.istekler(QStringLiteral("listSirketAction.do"));
        QVERIFY(!l.isEmpty());
        // In the unfiltered row this expects no year in the request.
        QCOMPARE(l.first().sorgu_degeri(QStringLiteral("yil")), yil);
        QCOMPARE(altyapi::qs(j["kayitlar"][2]["tc"].get<std::string>()), QStringLiteral("12345678901"));
    }

    void bos_sinif() {
        uygulama();
        destek::RobotSatirlari satirlar;
        const Kosu k = calistir(QStringLiteral("2026"), {QStringLiteral("5")}, satirlar);
        QCOMPARE(k.kod, 0);
        // A class without companies is a valid result: the job returns 0 and writes an empty
        // array, unlike a filter that could not be proved, which writes no file.
        QCOMPARE(dosya_oku(k.yol)["kayitlar"], Json::array());
        QVERIFY(satirlar.cikti.contains(QStringLiteral("  [OK] Basit Usül: 0 firma")));
    }

    // Boxes that show another year while the robot's own address holds the right one prove
    // nothing; the headers in one cell read like separate ones.
    void kanitlanmayan_filtre() {
        VelonMusteriListesi ml;
        // The page claims 2025 while the run asks for 2026; the class matches, so the year alone
        // must be enough to stop the job.
        ml.gosterilen_yil = QStringLiteral("2025");
        ml.gosterilen_sinif = QStringLiteral("1");
        ml.gonder_yok = true;
        velon.musteri_listesi_koy(ml);
        uygulama();
        destek::RobotSatirlari satirlar;
        const Kosu k = calistir(QStringLiteral("2026"), {QStringLiteral("1")}, satirlar);
        QCOMPARE(k.kod, -1);
        QVERIFY2(k.durdu.startsWith(QStringLiteral("DURDU: Müşteri Listesi filtresi (2026 · 1.Sınıf) uygulanamadı — filtresiz "
                                                   "liste içe ALINMADI. Ekranda okunan: yıl='2025', sınıf='1'. Ekran dökümü: ")),
                 qPrintable(k.durdu));
        QVERIFY(!QFileInfo::exists(k.yol));
        // The request did ask for 2026, so the stop comes from what the boxes showed and not from
        // a wrong address.
        QVERIFY(velon.istekler(QStringLiteral("listSirketAction.do")).first().sorgu_degeri(QStringLiteral("yil")) == "2026");

        // A new list description replaces the one above, so the boxes no longer show 2025; this
        // time only the headings differ, all in one cell.
        VelonMusteriListesi tek;
        tek.basliklar_tek_hucrede = true;
        velon.musteri_listesi_koy(tek);
        const Kosu t = calistir(QStringLiteral("2026"), {QStringLiteral("1")}, satirlar);
        QCOMPARE(t.kod, 0);
        const Json j = dosya_oku(t.yol);
        QCOMPARE(kimlikler(j["kayitlar"]), QStringList{"1001"});
        QCOMPARE(altyapi::qs(j["kayitlar"][0]["uzun_ad"].get<std::string>()), QStringLiteral("ALFA YAPI İNŞAAT TİCARET LTD. ŞTİ."));
    }

    // Velon's own filter function proves the filter by the address it built.
    void velon_filtresi() {
        VelonMusteriListesi ml;
        // This makes the robot's own filter address insufficient, so the job has to fall back on
        // Velon's function; the single "filtre" event below shows that it was called exactly once.
        ml.filtreyi_yok_say = true;
        velon.musteri_listesi_koy(ml);
        uygulama();
        velon.kayitlari_temizle();
        destek::RobotSatirlari satirlar;
        const Kosu k = calistir(QStringLiteral("2026"), {QStringLiteral("2")}, satirlar);
        QCOMPARE(k.kod, 0);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("filtre")), 1);
        QCOMPARE(velon.olaylar(QStringLiteral("filtre")).first().ayrinti.value("durum"), QString());
    }

    void durur_data() {
        // kurulum picks the obstacle: 0 asks for class 6, 1 takes the list out of the menu, 2
        // drops the session. The first two stop with a message; the dropped session returns 4 and
        // throws no Durdurma.
        QTest::addColumn<int>("kurulum");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("durdu");
        QTest::newRow("bilinmeyen sınıf") << 0 << -1 << "DURDU: bilinmeyen Velon sınıfı: 6";
        QTest::newRow("menüde yok") << 1 << -1
                                    << "DURDU: menüde 'Müşteri Listesi' ekranı bulunamadı — bu Velon hesabında yetki olmayabilir.";
        QTest::newRow("oturum düştü") << 2 << 4 << "";
    }
    void durur() {
        QFETCH(int, kurulum);
        QFETCH(int, kod);
        QFETCH(QString, durdu);
        // Done before the window enters the application, so that the menu it meets already lacks
        // the entry.
        if (kurulum == 1) velon.menu_cikar(QStringLiteral("listSirketAction.do"));
        uygulama();
        // Done after the window has entered the application, since getting in needs a working
        // session; the job then meets the error page.
        if (kurulum == 2) velon.oturum_koy(VelonOturumu::HataSayfasi);
        velon.kayitlari_temizle();
        destek::RobotSatirlari satirlar;
        const Kosu k = calistir(QStringLiteral("2026"), {kurulum == 0 ? QStringLiteral("6") : QStringLiteral("1")}, satirlar);
        QCOMPARE(k.kod, kod);
        QCOMPARE(k.durdu, durdu);
        QVERIFY(!QFileInfo::exists(k.yol));
        // An unknown class is refused before the customer list is requested even once.
        if (kurulum == 0) QCOMPARE(velon.istek_sayisi(QStringLiteral("listSirketAction.do")), 0);
    }
};

QTEST_GUILESS_MAIN(TstMusteriTablosu)
#include "tst_musteri_tablosu.moc"
