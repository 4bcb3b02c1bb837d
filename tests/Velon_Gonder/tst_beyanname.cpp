// The declaration-tracking run: its fields, stages, fetch range, workplace names, rows and the
// result's keys as tables; and whole runs through the robot's command line on the fake Velon
// site's "GİB Beyanname Takibi" and E-Bildirge screens in a robot-profile chromium: a period
// month with the customer list and the fetch from the revenue administration, runs that must
// not fetch, a repeat that resumes from its checkpoint, Velon's 500-row limit, and the
// batched document downloads (refused ids, corrections, a file left by the previous attempt,
// a member that fits two rows, the download list, Velon's "no file" sentence and a board that
// hangs on one file, with the session handed back and the repeat that never asks for it).
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Velon_Gonder/beyanname.h"
#include "Velon_Gonder/beyanname_indir.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/tarayici.h"
#include "Velon_Gonder/velon_ekrani.h"
#include "Velon_Gonder/velon_robot.h"
#include "Altyapi/zip_arsiv.h"
#include "destek/gecici_kok.h"
#include "destek/sahte_velon.h"
#include "destek/sahte_velon_beyanname.h"
#include "destek/sahte_velon_robot.h"
#include "destek/test_tarayicisi.h"
#include "destek/robot_penceresi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace r = velon_robot;
using altyapi::Json;
using destek::SahteVelon;
using destek::velon_beyan;
using destek::VelonBeyannameEkrani;
using destek::VelonBeyanSatiri;

Q_DECLARE_METATYPE(Json)

namespace {

// A file that cannot be opened and a text that does not parse both come back as an empty Json, so
// a run that stopped before writing its result leaves Kosu::sonuc empty instead of failing here.
Json dosya_oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return altyapi::json_coz(f.readAll(), static_cast<QString*>(nullptr)).value_or(Json());
}

// QVERIFY returns only from this helper: a failed open marks the case as failed, but the calling
// case carries on with its next line.
void dosya_yaz(const QString& yol, const QByteArray& b) {
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

// Keys come in the object's own iteration order, so comparing against a list checks the order of
// the fields as well as their presence.
QStringList anahtarlar(const Json& j) {
    QStringList l;
    for (auto it = j.begin(); it != j.end(); ++it) l << QString::fromStdString(it.key());
    return l;
}

// One id per row in the rows' order; a row without beyanOid gives an empty string, so it still
// counts and keeps its place.
QStringList kimlikler(const Json& satirlar) {
    QStringList l;
    for (const Json& s : satirlar) l << r::bt_kimlik(s);
    return l;
}

// `indirilen` as "oid:tur:<zip file name or ->:<reason>".
QStringList girdiler(const Json& indirilen) {
    // A set that arrived has an empty reason and so ends with a colon, as in
    // "1001:beyan:1001_BEYAN.zip:". Only the file name is kept because the target folder differs
    // from run to run. The four-argument arg fills all places in one pass, so a percent sign
    // inside a reason is not expanded.
    QStringList l;
    for (const Json& e : indirilen) {
        const QString zip = altyapi::qs(e["zip"].get<std::string>());
        l << QStringLiteral("%1:%2:%3:%4").arg(r::bt_metin(e["oid"]), altyapi::qs(e["tur"].get<std::string>()),
                                               zip.isEmpty() ? QStringLiteral("-") : QFileInfo(zip).fileName(),
                                               altyapi::qs(e["hata"].get<std::string>()));
    }
    return l;
}

QStringList notlar(const Json& j) {
    QStringList l;
    for (const Json& n : j["notlar"]) l << altyapi::qs(n.get<std::string>());
    return l;
}

// A ZIP that cannot be opened gives a single marker name, so the comparison fails and shows why
// instead of reading through an empty result.
QStringList zip_adlari(const QString& yol) {
    auto z = altyapi::ZipOkuyucu::ac(yol);
    if (!z) return {QStringLiteral("<okunamadı>")};
    QStringList l;
    for (const auto& g : (*z)->girdiler()) l << QString::fromUtf8(g.ham_ad);
    return l;
}

// Velon's period dates are written as ddMMyyyy without separators: the default is "01092026".
QString eylul(const QString& ay = QStringLiteral("09")) { return QStringLiteral("01") + ay + QStringLiteral("2026"); }

} // namespace

// The fake site, the browser and its window are set up once and shared by all cases, and runs go
// through r::main inside this process. State left by one case would therefore reach the next,
// which is why init() resets the site, the screen, the modes and the time limits.
class TstBeyanname : public QObject {
    Q_OBJECT

    SahteVelon velon;
    // Built from velon, so it has to stay declared after it: members are constructed in the order
    // of their declaration.
    destek::SahteBeyannameTakibi bt{velon};
    std::unique_ptr<GeciciKok> kok;
    destek::EkTarayici robot;
    std::unique_ptr<r::Surucu> s;
    QString hata_;
    // Not reset between cases, so yeni_hedef() never gives the same folder twice and no run finds
    // another case's checkpoint by accident.
    int sira = 0;

    // Needs the window opened in initTestCase(). A failed QVERIFY leaves only this function, so
    // calistir() still goes on to start the run.
    void uygulama() {
        QVERIFY(destek::velon_uygulamasinda(*s, velon));
    }

    // What one run left behind: exit code, the lines of both outputs, and the result file as it
    // stands after the run. On a stopped run sonuc is either the last checkpoint or empty.
    struct Kosu {
        int kod = -1;
        QStringList cikti, hata;
        QString hedef;
        Json sonuc;
        // Both outputs in one text, used as the failure message so that a broken run can be
        // understood from the test log.
        QString dokum() const { return cikti.join('\n') + QStringLiteral("\n--\n") + hata.join('\n'); }
        // The first output line with this prefix, or an empty string, so a missing line shows up
        // as a plain mismatch.
        QString satir(const QString& onek) const {
            for (const QString& s : cikti)
                if (s.startsWith(onek)) return s;
            return {};
        }
    };

    // Gives only a path and does not create the folder; a case that puts files there before the
    // run has to call mkpath itself.
    QString yeni_hedef() { return kok->yol(QStringLiteral("velon_beyan_%1").arg(++sira)); }

    // The order matters: the window is brought into the Velon application and the browser's port
    // is written as the preference before the run, the line collector exists before r::main
    // starts, and the result file is read only after it returns. Passing the same target folder
    // again is how a case plays a repeat of the same job.
    Kosu calistir(const QStringList& ek, const QString& hedef) {
        uygulama();
        r::_tercih_yaz({}, robot.port());
        Kosu k;
        k.hedef = hedef;
        destek::RobotSatirlari satirlar;
        k.kod = r::main(QStringList{QStringLiteral("--rapor-indir"), QStringLiteral("beyanname-takip"), QStringLiteral("--hedef"), hedef} + ek);
        k.cikti = satirlar.cikti;
        k.hata = satirlar.hata;
        k.sonuc = dosya_oku(QDir(hedef).filePath(r::BT_SONUC_DOSYASI));
        return k;
    }

    // A wait the case expects to run out (a silent board, a screen that never comes, a file
    // that never arrives) ends after a short limit of the test's own; every other wait keeps
    // its limit.
    void kisa_sinir(const char* ad, std::optional<int> ms) {
        // The variable's name is the robot's prefix plus the short name given here. The
        // environment is read again right after the change because the runs share this process;
        // without that a new limit would not reach a process that had already read its settings.
        kok->ortam(QByteArray(QByteArray(r::SINIR_ORTAMI_ONEKI) + ad).constData(), ms ? std::optional<QString>(QString::number(*ms)) : std::nullopt);
        r::ortami_yeniden_oku();
    }

    // One value per recorded event, in the order the site saw them. Comparing with a one-element
    // list therefore also proves that the event happened exactly once.
    QStringList olay_degerleri(const QString& tur, const QString& alan) const {
        QStringList l;
        for (const auto& o : velon.olaylar(tur)) l << o.ayrinti.value(alan);
        return l;
    }

private Q_SLOTS:
    // The site must be up and the temporary root in place before the robot's environment is built
    // from them, and the window is opened last so that it starts under that environment. The tmp
    // folder is made before TMPDIR points to it.
    void initTestCase() {
        QVERIFY(velon.baslat());
        kok = std::make_unique<GeciciKok>();
        QVERIFY(QDir().mkpath(kok->yol(QStringLiteral("tmp"))));
        kok->ortam("TMPDIR", kok->yol(QStringLiteral("tmp")));
        destek::robot_ortami_kur(*kok, velon);
        s = destek::robot_penceresi_ac(robot, &hata_);
        HIZMET_GEREKLI(s, hata_);
    }
    void cleanupTestCase() { destek::robot_penceresi_kapat(s, robot, kok); }
    // Qt calls this before each test function and again before each data row. The shortened limits
    // are removed here and not at the end of the case that set them, because a failed check leaves
    // a case early and would skip such a clean-up.
    void init() {
        // These are the limits the cases below shorten; a case that shortens another one has to
        // add its name here, or the short limit stays on for the cases after it.
        for (const char* ad : {"BT_SESSIZ", "BT_EKRAN", "BT_INDIRME_SESSIZ", "BT_GEC_ZIP"}) kisa_sinir(ad, std::nullopt);
        velon.sifirla();
        bt.sifirla();
        // The modes are process-wide, so options of an earlier run would otherwise leak in. The
        // port is set after the reset, which would wipe it.
        r::kipler() = r::Kipler{};
        r::kipler().BAGLANMA_PORTU = robot.port();
    }

    // --- Without a browser ---------------------------------------------------------------

    void alanlar_ve_asamalar_data() {
        QTest::addColumn<QString>("ay");
        QTest::addColumn<QString>("getir");
        QTest::addColumn<QString>("hedefler");
        QTest::addColumn<bool>("onceki_satir");
        QTest::addColumn<QString>("ay_metni");
        QTest::addColumn<bool>("getirir");
        QTest::newRow("09, getir") << " 09 " << "1" << "" << false << "9" << true;
        QTest::newRow("12, getir") << "12" << "1" << "" << false << "12" << true;
        QTest::newRow("ay yok") << "" << "1" << "" << false << "" << false;
        QTest::newRow("ay 00") << "00" << "1" << "" << false << "" << false;
        QTest::newRow("hedefler ile") << "9" << "1" << "/tmp/h.json" << false << "9" << false;
        QTest::newRow("önceki denemede satır var") << "9" << "1" << "" << true << "9" << false;
        QTest::newRow("getir istenmedi") << "9" << "" << "" << false << "9" << false;
    }
    void alanlar_ve_asamalar() {
        QFETCH(QString, ay);
        QFETCH(QString, getir);
        QFETCH(QString, hedefler);
        QFETCH(bool, onceki_satir);
        QFETCH(QString, ay_metni);
        QFETCH(bool, getirir);
        // The fields are added only when the row has a value, so "not asked" is tested as a
        // missing field and not as an empty one. The blanks around the date check that dates are
        // trimmed too.
        r::EkAlanlar ek{{"DONEM_AY", ay}, {"TARIH_ILK", " 01/01/2026 "}};
        if (!getir.isEmpty()) ek.append({"GIBDEN_GETIR", getir});
        if (!hedefler.isEmpty()) ek.append({"HEDEFLER", hedefler});
        const r::BtAlanlar a = r::bt_alanlari(ek);
        QCOMPARE(a.ay, ay_metni);
        QCOMPARE(a.tarih_ilk, QStringLiteral("01/01/2026"));
        QCOMPARE(r::bt_getir_calisir(a, onceki_satir), getirir);
        // The fetch stands between the customer list and the listing when it runs. The listing is
        // the one stage that stays when all three switches are off, as the last check shows.
        const QStringList beklenen = getirir ? QStringList{"Müşteri listesi", "GİB'den Getir", "Beyanname listesi", "Dosyaları indir"}
                                             : QStringList{"Müşteri listesi", "Beyanname listesi", "Dosyaları indir"};
        QCOMPARE(r::bt_asamalar(true, getirir, true), beklenen);
        QCOMPARE(r::bt_asamalar(false, false, false), QStringList{"Beyanname listesi"});
    }

    // The range is the whole calendar month after the period: period 11/2026 gives 01/12/2026 to
    // 31/12/2026. December must roll over into the next year, the last day must follow leap years
    // (29/02/2028), and a month outside the calendar gives two empty strings.
    void getir_araligi_data() {
        QTest::addColumn<int>("ay");
        QTest::addColumn<int>("yil");
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("son");
        QTest::newRow("Kasım") << 11 << 2026 << "01/12/2026" << "31/12/2026";
        QTest::newRow("Aralık: ertesi yılın Ocak'ı") << 12 << 2026 << "01/01/2027" << "31/01/2027";
        QTest::newRow("Ocak: artık yılın Şubat'ı") << 1 << 2028 << "01/02/2028" << "29/02/2028";
        QTest::newRow("ay 13 yok") << 13 << 2026 << "" << "";
    }
    void getir_araligi() {
        QFETCH(int, ay);
        QFETCH(int, yil);
        QFETCH(QString, ilk);
        QFETCH(QString, son);
        const auto [a, b] = r::bt_getir_araligi(ay, yil);
        QCOMPARE(a, ilk);
        QCOMPARE(b, son);
    }

    // Month 0 stands for the whole year and expands to twelve month and year pairs, January first;
    // a real month gives just itself.
    void ay_araligi() {
        QCOMPARE(r::_bt_ay_araligi(5, 2026), (QList<QPair<int, int>>{{5, 2026}}));
        const QList<QPair<int, int>> l = r::_bt_ay_araligi(0, 2025);
        QCOMPARE(l.size(), 12);
        QCOMPARE(l.first(), (QPair<int, int>{1, 2025}));
        QCOMPARE(l.last(), (QPair<int, int>{12, 2025}));
    }

    // The name is split at the first " - " with a blank on both sides, and the rest stays whole:
    // "BETA - ŞUBE - 2" gives "BETA" and "ŞUBE - 2". A bare hyphen as in "ABC-DEF" belongs to the
    // name, and without a full separator the workplace is empty.
    void isyeri_ayir_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sirket");
        QTest::addColumn<QString>("isyeri");
        QTest::newRow("kısa adda çıplak tire") << "ABC-DEF - MERKEZ" << "ABC-DEF" << "MERKEZ";
        QTest::newRow("ayraçsız") << "ALFA" << "ALFA" << "";
        QTest::newRow("ilk ayraçta bölünür") << " BETA - ŞUBE - 2 " << "BETA" << "ŞUBE - 2";
        QTest::newRow("yarım ayraç bölmez") << "GAMA -ŞUBE" << "GAMA -ŞUBE" << "";
    }
    void isyeri_ayir() {
        QFETCH(QString, ad);
        QFETCH(QString, sirket);
        QFETCH(QString, isyeri);
        const Json l = r::bt_isyeri_ayir({ad});
        QCOMPARE(l.size(), size_t(1));
        QCOMPARE(anahtarlar(l[0]), (QStringList{"sirket", "isyeri"}));
        QCOMPARE(altyapi::qs(l[0]["sirket"].get<std::string>()), sirket);
        QCOMPARE(altyapi::qs(l[0]["isyeri"].get<std::string>()), isyeri);
    }

    // Rows as Velon keeps them: a text that is not JSON (or not an object) is left out, the
    // fields keep their order; merging by id keeps a row's place and takes the later one.
    void satirlar() {
        // Of the four texts, the broken one and the array are dropped. The last one has a numeric
        // id on purpose, for the merge below.
        const QList<Json> l = r::bt_satirlari_coz({R"({"beyanOid":"1","zeta":1,"alfa":2})", "{bozuk", "[1,2]", R"({"beyanOid":2})"});
        QCOMPARE(l.size(), 2);
        QCOMPARE(anahtarlar(l[0]), (QStringList{"beyanOid", "zeta", "alfa"}));
        QList<Json> h = l;
        // The new row with the text id "2" replaces the one with the number 2, so ids are compared
        // as text. The two rows without an id are never taken for the same row: both are appended,
        // which gives "1", "2", "", "", "3".
        r::bt_satir_birlestir(h, r::bt_satirlari_coz({R"({"beyanOid":"2","yeni":true})", R"({"x":1})", R"({"x":2})", R"({"beyanOid":"3"})"}));
        QCOMPARE(kimlikler(Json(h)), (QStringList{"1", "2", "", "", "3"}));
        QCOMPARE(h[1]["yeni"], Json(true));
    }

    // Two keys are conditional: sgk_isyerleri appears once workplaces were set, and kismi only
    // when the result is written as a checkpoint. A finished result must not carry kismi, since
    // that key is what tells the two apart.
    void sonuc_bicimi() {
        r::BeyannameKosusu k;
        k.yil = "2026";
        k.notlar << "not";
        QCOMPARE(anahtarlar(k.json(false)), (QStringList{"sorgu", "yil", "musteriler", "satirlar", "indirilen", "notlar"}));
        k.sgk_isyerleri = r::bt_isyeri_ayir({"A - B"});
        QCOMPARE(anahtarlar(k.json(true)), (QStringList{"sorgu", "yil", "musteriler", "satirlar", "indirilen", "notlar", "sgk_isyerleri", "kismi"}));
        QTemporaryDir d;
        k.hedef = d.path();
        const QString yol = k.kaydet(true);
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        // Pins the written form itself: one blank of indentation, the query first, and an empty
        // query as an object and not as null.
        QVERIFY(b.startsWith("{\n \"sorgu\": {}"));
        QVERIFY(dosya_oku(yol)["kismi"].get<bool>());
        QVERIFY(!dosya_oku(k.kaydet(false)).contains("kismi"));
    }

    // --- Runs on the fake site -------------------------------------------------------------

    // A period month: written as Velon's box holds it; the customer list, the SGK workplaces
    // and the fetch of the month after the period; a row that is not JSON left out.
    void donem_ve_getir_data() {
        // September is typed with its leading zero and must reach Velon as "9"; December checks
        // that the fetch range moves into January of the next year.
        QTest::addColumn<QString>("ay");
        QTest::addColumn<QString>("ay_metni");
        QTest::addColumn<QString>("getir_ilk");
        QTest::addColumn<QString>("getir_son");
        QTest::newRow("09") << "09" << "9" << "01/10/2026" << "31/10/2026";
        QTest::newRow("Aralık") << "12" << "12" << "01/01/2027" << "31/01/2027";
    }
    void donem_ve_getir() {
        QFETCH(QString, ay);
        QFETCH(QString, ay_metni);
        QFETCH(QString, getir_ilk);
        QFETCH(QString, getir_son);
        VelonBeyannameEkrani e;
        // Day 28 exists in every month, so the same rows serve both data rows.
        const QString bas = "01" + ay + "2026", bit = "28" + ay + "2026";
        // Of the five rows three may reach the result. 1009 is handed out as broken text instead
        // of JSON and is left out, and 1004 has an August period, so the month chosen in the
        // listing excludes it.
        e.satirlar << VelonBeyanSatiri{velon_beyan("1001", "ALFA", "1111111111", "KDV1", bas, bit, "77", "10/12/2026"), {}, false}
                   << VelonBeyanSatiri{velon_beyan("1002", "BETA", "2222222222", "MUHSGK", bas, bit, "41", "10/12/2026"), {}, false}
                   << VelonBeyanSatiri{velon_beyan("1009", "ALFA", "1111111111", "KDV1", bas, bit), "{\"beyanOid\": \"1009\", bozuk", false}
                   << VelonBeyanSatiri{velon_beyan("1003", "ÇAĞRI", "3333333333", "KDV1", bas, bit, "77", "11/12/2026"), {}, true}
                   << VelonBeyanSatiri{velon_beyan("1004", "ALFA", "1111111111", "KDV1", "01082026", "31082026", "77", "10/12/2026"), {}, false};
        e.isyerleri = QStringList{"ABC-DEF - MERKEZ", "BETA"};
        bt.koy(e);
        // No download is asked for, so the run has three stages and the fetch is reported as 2/3
        // below.
        const Kosu k = calistir({"--tarih-ilk", "01/01/2026", "--tarih-son", "31/12/2026", "--yil", "2026", "--donem-ay", ay,
                                 "--donem-yil", "2026", "--getir"},
                                yeni_hedef());
        QVERIFY2(k.kod == 0, qPrintable(k.dokum()));
        QCOMPARE(k.satir("ASAMALAR:"), QStringLiteral("ASAMALAR: Müşteri listesi|GİB'den Getir|Beyanname listesi"));
        QVERIFY2(k.cikti.contains(QStringLiteral("ILERLEME: 2/3|0/0|GİB'den Getir|GİB'den getiriliyor (%1 – %2)").arg(getir_ilk, getir_son)),
                 qPrintable(k.dokum()));
        QVERIFY(k.cikti.contains(QStringLiteral("  [OK] GİB'den Getir tamamlandı")));
        QCOMPARE(olay_degerleri("bt_getir", "tarihBas"), QStringList{getir_ilk});
        QCOMPARE(olay_degerleri("bt_getir", "tarihBit"), QStringList{getir_son});
        QVERIFY(bt.getirildi());
        // The listing asks for the period month itself, while the fetch above covers the month
        // after it; mixing up the two would show here.
        QCOMPARE(olay_degerleri("bt_listele", "ay"), QStringList{ay_metni});
        QCOMPARE(olay_degerleri("bt_listele", "yil"), QStringList{"2026"});
        QCOMPARE(olay_degerleri("bt_listele", "beyannameDurum"), QStringList{"2"});
        QCOMPARE(olay_degerleri("bt_listele", "yuklemeZamaniBas"), QStringList{"01/01/2026"});

        const Json& j = k.sonuc;
        QCOMPARE(anahtarlar(j), (QStringList{"sorgu", "yil", "musteriler", "satirlar", "indirilen", "notlar", "sgk_isyerleri"}));
        QCOMPARE(j["sorgu"], Json::parse(QStringLiteral(R"({"ilk":"01/01/2026","son":"31/12/2026","durum":"2","ay":"%1","yil":"2026"})")
                                             .arg(ay_metni).toStdString()));
        QCOMPARE(j["yil"], Json("2026"));
        QCOMPARE(kimlikler(j["satirlar"]), (QStringList{"1001", "1002", "1003"}));
        // The whole row is compared with its source, so no field of Velon's may be dropped or
        // rewritten on the way.
        QCOMPARE(j["satirlar"][0], velon_beyan("1001", "ALFA", "1111111111", "KDV1", bas, bit, "77", "10/12/2026"));
        QCOMPARE(j["sgk_isyerleri"], Json::parse(R"([{"sirket":"ABC-DEF","isyeri":"MERKEZ"},{"sirket":"BETA","isyeri":""}])"));
        QVERIFY(j["indirilen"].empty());
        QCOMPARE(notlar(j), QStringList());
        // The customer table is written as a file of its own as well, and its records have to
        // equal those in the result. The expected count in the summary is read from this file, so
        // the case does not depend on how many customers the fake site has.
        const Json musteriler = dosya_oku(QDir(k.hedef).filePath("musteriler.json"));
        QVERIFY(!musteriler["kayitlar"].empty());
        QCOMPARE(j["musteriler"], musteriler["kayitlar"]);
        QVERIFY(k.satir("MUSTERI_TABLOSU:").endsWith("musteriler.json"));
        const QString ozet = QStringLiteral("[OK] 3 onaylı beyanname · %1 müşteri").arg(musteriler["kayitlar"].size());
        // The line with the result's path must directly follow the summary line. If the summary
        // were last, value(i + 1) would give an empty string and the comparison would fail.
        const qsizetype i = k.cikti.indexOf(ozet);
        QVERIFY2(i >= 0, qPrintable(k.dokum()));
        QCOMPARE(k.cikti.value(i + 1), QStringLiteral("INDIRILEN: ") + QDir::toNativeSeparators(QDir(k.hedef).filePath("beyanname_takip.json")));
        // The run only reads: it must neither switch the company in Velon nor send any e-Bildirge.
        QCOMPARE(velon.olay_sayisi("firma_degistir"), 0);
        QCOMPARE(velon.olay_sayisi("ebildirge_gonder"), 0);
    }

    // No fetch without a month, nor with a targets file; the targeted listing asks per query
    // and number (the type box refills the year box, so the year is written again).
    void getirmez_data() {
        // Both rows pass --getir, so what prevents the fetch is the missing month in one and the
        // targets file in the other, where a month is given.
        QTest::addColumn<bool>("hedefli");
        QTest::newRow("ay yok") << false;
        QTest::newRow("hedefler") << true;
    }
    void getirmez() {
        QFETCH(bool, hedefli);
        VelonBeyannameEkrani e;
        e.satirlar << VelonBeyanSatiri{velon_beyan("1001", "ALFA", "1111111111", "KDV1", eylul(), "30092026"), {}, false}
                   << VelonBeyanSatiri{velon_beyan("1002", "BETA", "2222222222", "MUHSGK", eylul(), "30092026"), {}, false}
                   << VelonBeyanSatiri{velon_beyan("1003", "ÇAĞRI", "3333333333", "MUHSGK", eylul(), "30092026"), {}, false};
        bt.koy(e);
        // There is no --yil here, unlike in the case above, and accordingly no customer list stage
        // is expected.
        QStringList ek{"--tarih-ilk", "01/01/2026", "--tarih-son", "31/12/2026", "--donem-yil", "2026", "--getir"};
        if (hedefli) {
            const QString h = kok->yol("hedefler.json");
            // One query and two numbers make two listings. The year is a number in this file and
            // has to arrive in Velon's box as the text "2026".
            dosya_yaz(h, R"({"kimlikler": ["2222222222", "3333333333"], "sorgular": [{"yil": 2026, "kod": "MUHSGK"}]})");
            ek << "--donem-ay" << "9" << "--hedefler" << h;
        }
        const Kosu k = calistir(ek, yeni_hedef());
        QVERIFY2(k.kod == 0, qPrintable(k.dokum()));
        QCOMPARE(k.satir("ASAMALAR:"), QStringLiteral("ASAMALAR: Beyanname listesi"));
        QCOMPARE(velon.olay_sayisi("bt_getir"), 0);
        if (!hedefli) {
            // Without a month the whole year is listed in one go with an empty month box.
            QCOMPARE(olay_degerleri("bt_listele", "ay"), QStringList{""});
            QCOMPARE(kimlikler(k.sonuc["satirlar"]), (QStringList{"1001", "1002", "1003"}));
            return;
        }
        QCOMPARE(olay_degerleri("bt_listele", "tcknVkn"), (QStringList{"2222222222", "3333333333"}));
        QCOMPARE(olay_degerleri("bt_listele", "beyannameKodu"), (QStringList{"MUHSGK", "MUHSGK"}));
        QCOMPARE(olay_degerleri("bt_listele", "yil"), (QStringList{"2026", "2026"}));
        // The targeted listing leaves the month box empty although --donem-ay is 9, since the
        // query carries only a year and a type. The month is still recorded in the result's query,
        // as the last check of this case shows.
        QCOMPARE(olay_degerleri("bt_listele", "ay"), (QStringList{"", ""}));
        // 1001 has neither the type nor a number that was asked for, so it must not appear.
        QCOMPARE(kimlikler(k.sonuc["satirlar"]), (QStringList{"1002", "1003"}));
        // The type box was changed once; the year written after its refill and then left alone.
        QCOMPARE(olay_degerleri("bt_degisti", "alan").count("beyannameKodu"), 1);
        QCOMPARE(k.sonuc["sorgu"]["ay"], Json("9"));
    }

    // A repeat after a session hand-back finds the checkpoint: customers and workplaces taken
    // over, no fetch, no customer list; the listing is taken again.
    void tekrar_kontrol_noktasindan() {
        VelonBeyannameEkrani e;
        e.satirlar << VelonBeyanSatiri{velon_beyan("1001", "ALFA", "1111111111", "KDV1", eylul(), "30092026"), {}, false}
                   << VelonBeyanSatiri{velon_beyan("1005", "BETA", "2222222222", "KDV1", eylul(), "30092026"), {}, false};
        bt.koy(e);
        // The same folder has to exist and hold the checkpoint before the run starts; that is all
        // the robot has to recognise a repeat by.
        const QString hedef = yeni_hedef();
        QVERIFY(QDir().mkpath(hedef));
        // The ESKİ entries mark what came out of the checkpoint. Its single row is enough to turn
        // the fetch off, by the rule tested in alanlar_ve_asamalar(). It lacks 1005, so finding
        // 1005 in the result proves that the listing was taken again.
        Json onceki = Json::parse(R"({"sorgu": {}, "yil": "2026", "musteriler": [{"sirket_id": "77", "kisa_ad": "ESKİ"}],
            "satirlar": [{"beyanOid": "1001"}], "indirilen": [], "notlar": ["eski not"],
            "sgk_isyerleri": [{"sirket": "ESKİ", "isyeri": "ŞUBE"}], "kismi": true})");
        dosya_yaz(QDir(hedef).filePath("beyanname_takip.json"), QByteArray::fromStdString(onceki.dump()));
        const Kosu k = calistir({"--tarih-ilk", "01/01/2026", "--tarih-son", "31/12/2026", "--yil", "2026", "--donem-ay", "9",
                                 "--donem-yil", "2026", "--getir"},
                                hedef);
        QVERIFY2(k.kod == 0, qPrintable(k.dokum()));
        // The customer stage is still announced, but the request counts below show that it sends
        // nothing to Velon.
        QCOMPARE(k.satir("ASAMALAR:"), QStringLiteral("ASAMALAR: Müşteri listesi|Beyanname listesi"));
        QCOMPARE(velon.olay_sayisi("bt_getir"), 0);
        QCOMPARE(velon.istek_sayisi("listSirketAction.do"), 0);
        QCOMPARE(velon.istek_sayisi("eBildirgeTopluGonderimAction.do"), 0);
        QCOMPARE(k.sonuc["musteriler"], onceki["musteriler"]);
        QCOMPARE(k.sonuc["sgk_isyerleri"], onceki["sgk_isyerleri"]);
        QCOMPARE(kimlikler(k.sonuc["satirlar"]), (QStringList{"1001", "1005"}));
        QVERIFY(!k.sonuc.contains("kismi"));
        // This file is written only when the customer list is really taken, so a repeat in an
        // otherwise empty folder must not have it.
        QVERIFY(!QFileInfo::exists(QDir(hedef).filePath("musteriler.json")));
    }

    // Velon's 500-row limit: a year listing of exactly 500 rows is taken again month by month;
    // a month listing at the limit stays as it is. The year box, once right, is not written
    // again.
    void satir_siniri_data() {
        // 13 listings are one for the year plus twelve for its months. With 520 rows in a single
        // month there is one listing and the result stops at 500, because a month is not divided
        // further.
        QTest::addColumn<QString>("ay");
        QTest::addColumn<int>("adet");
        QTest::addColumn<int>("listeleme");
        QTest::addColumn<int>("satir");
        QTest::newRow("yıl listesi tam 500") << "" << 500 << 13 << 500;
        QTest::newRow("ay listesi sınırda") << "9" << 520 << 1 << 500;
    }
    void satir_siniri() {
        QFETCH(QString, ay);
        QFETCH(int, adet);
        QFETCH(int, listeleme);
        QFETCH(int, satir);
        VelonBeyannameEkrani e;
        for (int i = 0; i < adet; ++i) {
            // Without a month the rows are dealt out over the year: i = 0 falls in "01", i = 11 in
            // "12", i = 12 in "01" again. 500 rows make 41 or 42 a month, far below the limit, so
            // no monthly listing is cut short.
            const QString m = QStringLiteral("%1").arg(ay.isEmpty() ? i % 12 + 1 : 9, 2, 10, QLatin1Char('0'));
            e.satirlar << VelonBeyanSatiri{velon_beyan(QString::number(10000 + i), "F" + QString::number(i), QString::number(1000000000 + i),
                                                       "KDV1", "01" + m + "2026", "28" + m + "2026"),
                                           {}, false};
        }
        bt.koy(e);
        QStringList ek{"--tarih-ilk", "01/01/2026", "--tarih-son", "31/12/2026", "--donem-yil", "2026"};
        if (!ay.isEmpty()) ek << "--donem-ay" << ay;
        const Kosu k = calistir(ek, yeni_hedef());
        QVERIFY2(k.kod == 0, qPrintable(k.dokum()));
        QCOMPARE(velon.olay_sayisi("bt_listele"), listeleme);
        QCOMPARE(int(k.sonuc["satirlar"].size()), satir);
        // Thirteen listings, yet the year box changes only once: a needless rewrite would show up
        // as further change events.
        QCOMPARE(olay_degerleri("bt_degisti", "alan").count("yil"), 1);
        if (ay.isEmpty()) {
            QVERIFY(k.cikti.contains(QStringLiteral("  [!] Velon 500 satır sınırına çarptı — 2026 ay ay alınıyor")));
            QCOMPARE(notlar(k.sonuc), QStringList{"liste 500 sınırına çarptı, ay ay alındı"});
            // The first event is the year listing with its empty month, so it is skipped before
            // the months are compared.
            QCOMPARE(olay_degerleri("bt_listele", "ay").mid(1), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
            // Every row comes twice, once with the year and once with its month. 500 different ids
            // out of 500 rows show that the two passes were merged by id and not added up.
            const QStringList hepsi = kimlikler(k.sonuc["satirlar"]);
            QCOMPARE(QSet<QString>(hepsi.begin(), hepsi.end()).size(), 500);
        } else {
            // A month listing that hits the limit leaves no note in the result.
            QCOMPARE(notlar(k.sonuc), QStringList());
        }
    }

    // The downloads of one run: refused ids, MUHSGK without notifications, corrections (the
    // newer in the main pass, the older after it), a file left by the previous attempt, a
    // member that fits two rows, Turkish member names in code page 1254; the entries in their
    // order.
    void indirme() {
        const QString bas = eylul(), bit = "30092026";
        Json a = velon_beyan("1001", "ÇAĞRI", "1111111111", "KDV1", bas, bit);
        Json m = velon_beyan("1002", "BETA", "2222222222", "MUHSGK", bas, bit, "41");
        // The hyphen makes this id unusable: it is never sent to Velon and gets its entry with a
        // reason straight away, which is why it stands first among the entries.
        Json bozuk = velon_beyan("10-03", "GAMA", "3333333333", "MUHSGK", bas, bit, "41");
        Json sifir = velon_beyan("1004", "DELTA", "4444444444", "MUHSGK", bas, bit, "41");
        // With no notifications there is no SGK set to ask for, so 1004 appears only in the
        // declaration download.
        sifir["ebildirgeSayisi"] = 0;
        // The same taxpayer, type and period as 1006, only uploaded earlier. The member names hold
        // just those three and no id, so both in one bulk ZIP could not be told apart; the older
        // one is therefore asked for in a separate request.
        Json d_eski = velon_beyan("1005", "EPSILON", "5555555555", "KDV1", bas, bit, "77", "10/10/2026 09:00:00");
        Json d_yeni = velon_beyan("1006", "EPSILON", "5555555555", "KDV1", bas, bit, "77", "20/10/2026 09:00:00");
        Json onceden = velon_beyan("1007", "ZETA", "7777777777", "KDV1", bas, bit);
        // 1008 and 1010 differ only in the type code, which 1010 lacks. A member with "_77_" in
        // its name fits 1008, but also 1010, whose empty code cannot rule it out, so it is given
        // to neither. The member without a code fits 1010 alone.
        Json ikili = velon_beyan("1008", "ETA", "8888888888", "KDV1", bas, bit, "77");
        Json tanimsiz = velon_beyan("1010", "ETA", "8888888888", "KDV1", bas, bit, "");
        bt.satirlar_koy({a, m, bozuk, sifir, d_eski, d_yeni, onceden, ikili, tanimsiz});
        const QString hedef = yeni_hedef();
        QVERIFY(QDir().mkpath(hedef));
        {
            // The earlier attempt's file holds a single member, while a fresh download brings two
            // (BYN and THK). The check on its names further down thus proves that it was kept and
            // not fetched again. The writer is closed before the run so that the ZIP is complete
            // on disk.
            altyapi::ZipYazici y(QDir(hedef).filePath("1007_BEYAN.zip"));
            y.ekle_bayt("ZETA_034_7777777777_77_01092026-30092026_BYN_1.pdf", "%PDF-1.4\n% önceki deneme\n%%EOF\n");
            QVERIFY(y.kapat());
        }
        const Kosu k = calistir({"--tarih-ilk", "01/01/2026", "--tarih-son", "31/12/2026", "--donem-ay", "9", "--donem-yil", "2026",
                                 "--indir", "tumu"},
                                hedef);
        QVERIFY2(k.kod == 0, qPrintable(k.dokum()));
        QCOMPARE(k.satir("ASAMALAR:"), QStringLiteral("ASAMALAR: Beyanname listesi|Dosyaları indir"));
        QCOMPARE(olay_degerleri("bt_toplu", "tur"), (QStringList{"beyan", "sgk", "beyan"}));
        // 10-03 and 1007 are in none of the requests, the first refused and the second already
        // there; 1005 comes alone and last.
        QCOMPARE(olay_degerleri("bt_toplu", "ids"), (QStringList{"1001,1002,1004,1006,1008,1010", "1002", "1005"}));
        const QString takildi_yok = r::BT_DOSYA_YOK_HATA;
        // The refused id comes first, then the rows in listing order with the declaration before
        // its SGK set, and the older correction at the end. 1008 was asked for but its files could
        // not be assigned, so it gets the "no file" reason.
        QCOMPARE(girdiler(k.sonuc["indirilen"]),
                 (QStringList{"10-03:beyan:-:" + r::BT_BOZUK_KIMLIK_HATA, "1001:beyan:1001_BEYAN.zip:", "1002:beyan:1002_BEYAN.zip:",
                              "1002:sgk:1002_SGK.zip:", "1004:beyan:1004_BEYAN.zip:", "1006:beyan:1006_BEYAN.zip:",
                              "1007:beyan:1007_BEYAN.zip:", "1008:beyan:-:" + takildi_yok, "1010:beyan:1010_BEYAN.zip:",
                              "1005:beyan:1005_BEYAN.zip:"}));
        QCOMPARE(anahtarlar(k.sonuc["indirilen"][1]), (QStringList{"oid", "tur", "zip", "hata"}));
        QCOMPARE(QFileInfo(altyapi::qs(k.sonuc["indirilen"][1]["zip"].get<std::string>())).absolutePath(), QFileInfo(hedef).absoluteFilePath());
        QCOMPARE(zip_adlari(QDir(hedef).filePath("1001_BEYAN.zip")),
                 (QStringList{"ÇAĞRI_034_1111111111_77_01092026-30092026_BYN_1.pdf", "ÇAĞRI_034_1111111111_77_01092026-30092026_THK_1.pdf"}));
        QCOMPARE(zip_adlari(QDir(hedef).filePath("1002_SGK.zip")), (QStringList{"BETA_MERKEZ_THK_1.pdf", "BETA_MERKEZ_HZM_1.pdf"}));
        QCOMPARE(zip_adlari(QDir(hedef).filePath("1010_BEYAN.zip")),
                 (QStringList{"ETA_034_8888888888_01092026-30092026_BYN_1.pdf", "ETA_034_8888888888_01092026-30092026_THK_1.pdf"}));
        QCOMPARE(zip_adlari(QDir(hedef).filePath("1007_BEYAN.zip")), QStringList{"ZETA_034_7777777777_77_01092026-30092026_BYN_1.pdf"});
        // The bulk ZIP with the member of two rows stays whole, with its note.
        QVERIFY(QFileInfo::exists(QDir(hedef).filePath("eslesmeyen_1_Beyannameler_1.zip")));
        QCOMPARE(notlar(k.sonuc), (QStringList{"2 dosya hiçbir satıra eşlenemedi: ETA_034_8888888888_77_01092026-30092026_BYN_1.pdf, "
                                               "ETA_034_8888888888_77_01092026-30092026_THK_1.pdf"}));
        QVERIFY(k.cikti.contains(QStringLiteral("  … 8 dosya seti 2 toplu indirmede alınacak")));
        QVERIFY(k.cikti.contains(QStringLiteral("  … 1 eski sürüm (düzeltmeden önceki beyan) 1 partide alınacak")));
        // Eight sets are seven downloaded now plus 1007 from before; the two missing ones are
        // 10-03 and 1008.
        QVERIFY2(k.cikti.contains(QStringLiteral("[OK] 9 onaylı beyanname · 8 dosya seti indi · 2 inmedi")), qPrintable(k.dokum()));
        QVERIFY(!k.sonuc.contains("kismi"));
        // Apart from the unmatched one, no bulk ZIP may stay behind once it has been split into
        // the sets per declaration.
        QStringList kalan = QDir(hedef).entryList(QDir::Files);
        kalan.sort();
        QCOMPARE(kalan, (QStringList{"1001_BEYAN.zip", "1002_BEYAN.zip", "1002_SGK.zip", "1004_BEYAN.zip", "1005_BEYAN.zip",
                                     "1006_BEYAN.zip", "1007_BEYAN.zip", "1010_BEYAN.zip", "beyanname_takip.json",
                                     "eslesmeyen_1_Beyannameler_1.zip"}));

        // The office's declaration pool takes the folder as it is: every set filed, the two
        // reasons reported, the unowned bulk ZIP kept apart.
        const cekirdek::beyanname_takip::Sonuc p =
            cekirdek::beyanname_takip::velon_sonucunu_isle(QDir(hedef).filePath("beyanname_takip.json"), kok->veri_koku());
        // The pool must file the same eight sets the robot reported. This ties the robot's file
        // names and result keys to what the core reads, so a change on one side alone breaks here.
        QVERIFY2(p.indirilen == 8, qPrintable(p.hatalar.join('\n') + QLatin1Char('\n') + p.ozet()));
        QCOMPARE(p.hatalar.size(), 3);
        // Filed sets are moved out of the folder, not copied, and the unmatched ZIP leaves it too.
        QVERIFY(!QFileInfo::exists(QDir(hedef).filePath("1001_BEYAN.zip")));
        QVERIFY(!QFileInfo::exists(QDir(hedef).filePath("eslesmeyen_1_Beyannameler_1.zip")));
    }

    // With a download list only its rows are asked for; Velon's "no file" sentence is the reason.
    void indirme_listesi() {
        const QString bas = eylul(), bit = "30092026";
        bt.satirlar_koy({velon_beyan("1001", "ALFA", "1111111111", "KDV1", bas, bit),
                         velon_beyan("1002", "BETA", "2222222222", "KDV1", bas, bit)});
        // The current screen is taken, changed and put back; the change reaches the fake site only
        // through koy().
        VelonBeyannameEkrani e = bt.ekran();
        e.dosyasiz = {"1002"};
        bt.koy(e);
        const QString liste = kok->yol("liste.json");
        dosya_yaz(liste, R"({"beyan": ["1002"], "sgk": []})");
        const QString atla = kok->yol("atla.json");
        // The skip file names the very id that the download list asks for. It is still requested
        // below, so in list mode the list decides.
        dosya_yaz(atla, R"({"beyan": ["1002"]})");
        const Kosu k = calistir({"--tarih-ilk", "01/01/2026", "--tarih-son", "31/12/2026", "--indir", "liste", "--indir-liste", liste,
                                 "--atla", atla},
                                yeni_hedef());
        QVERIFY2(k.kod == 0, qPrintable(k.dokum()));
        QCOMPARE(olay_degerleri("bt_toplu", "ids"), QStringList{"1002"});
        // Velon's own sentence is kept after the robot's prefix. A set without a file is only an
        // entry with a reason; the run still ends with code 0.
        QCOMPARE(girdiler(k.sonuc["indirilen"]),
                 QStringList{"1002:beyan:-:Velon indirilecek dosya bulamadı: Seçilen beyannamelerde indirilebilecek dosya bulunamadı."});

        // An unreadable list stops after the listing's checkpoint.
        dosya_yaz(liste, "{");
        // The list is read only after the listing is saved, so the stop costs nothing of it: the
        // exit code is 1, but both rows are in the partial result.
        const Kosu d = calistir({"--tarih-ilk", "01/01/2026", "--tarih-son", "31/12/2026", "--indir", "liste", "--indir-liste", liste},
                                yeni_hedef());
        QCOMPARE(d.kod, 1);
        QVERIFY2(d.hata.join('\n').contains("DURDU: INDIR_LISTE dosyası okunamadı: "), qPrintable(d.dokum()));
        QVERIFY(d.sonuc["kismi"].get<bool>());
        QCOMPARE(kimlikler(d.sonuc["satirlar"]), (QStringList{"1001", "1002"}));
    }

    // A fetch whose board stops before its end sentence only adds its note; a screen that never
    // comes stops the run with its dump folder.
    void getir_sessiz_ve_ekran_yok() {
        VelonBeyannameEkrani e;
        e.satirlar << VelonBeyanSatiri{velon_beyan("1001", "ALFA", "1111111111", "KDV1", eylul(), "30092026"), {}, false};
        e.getir_sessiz = true;
        bt.koy(e);
        // The board will not speak again, so the case waits out this limit; five seconds replace
        // the usual one.
        kisa_sinir("BT_SESSIZ", 5000);
        const QStringList ek{"--tarih-ilk", "01/01/2026", "--tarih-son", "31/12/2026", "--donem-ay", "9", "--donem-yil", "2026", "--getir"};
        const Kosu k = calistir(ek, yeni_hedef());
        QVERIFY2(k.kod == 0, qPrintable(k.dokum()));
        // The reason quotes the lines the board last showed, joined by " | ", so the note tells
        // how far the fetch got before it fell silent.
        const QString neden = QStringLiteral("Paket içindeki beyannameler sorgulanıyor (2/2) | Paket içindeki beyannameler sorgulandı (2/2)");
        QCOMPARE(notlar(k.sonuc), QStringList{"GİB'den Getir tamamlanmadı: " + neden});
        QVERIFY(k.cikti.contains("  [!] GİB'den Getir tamamlanmadı: " + neden));
        // The listing still runs after the unfinished fetch, and the row is there.
        QCOMPARE(kimlikler(k.sonuc["satirlar"]), QStringList{"1001"});

        // From here on the site refuses the tracking screen, so waiting for it has to run out,
        // within the short limit set next.
        velon.yetki_yok(QStringLiteral("gibBeyannameTakip.do"));
        kisa_sinir("BT_EKRAN", 3000);
        const Kosu d = calistir(ek, yeni_hedef());
        QCOMPARE(d.kod, 1);
        const QString durdu = d.hata.join('\n');
        QVERIFY2(durdu.startsWith("DURDU: GİB Beyanname Takibi ekranı gelmedi — Velon ekranı değişmiş olabilir. (Ekran dökümü: "),
                 qPrintable(d.dokum()));
        // The folder's path is cut out of the message: everything after the marker, less the
        // closing bracket. This works only while the dump note is the last thing the run writes to
        // its error output.
        const QString dokum = durdu.section("(Ekran dökümü: ", 1).chopped(1);
        QVERIFY2(QFileInfo::exists(QDir(dokum).filePath("dokum_beyanname_ekrani_yok.png")), qPrintable(dokum));
        // The run stops before any listing, so there is nothing to save and no checkpoint may be
        // written that a repeat would take for real data.
        QVERIFY(!QFileInfo::exists(QDir(d.hedef).filePath("beyanname_takip.json")));
    }

    // A board that hangs on one file: the file remembered, the checkpoint written, the session
    // handed back; the repeat never asks for that file and reports it as stuck.
    void takilma() {
        const QString bas = eylul(), bit = "30092026";
        bt.satirlar_koy({velon_beyan("1001", "ALFA", "1111111111", "KDV1", bas, bit),
                         velon_beyan("1002", "BETA", "2222222222", "KDV1", bas, bit),
                         velon_beyan("1003", "GAMA", "3333333333", "KDV1", bas, bit)});
        VelonBeyannameEkrani e = bt.ekran();
        // All three files are asked for in one bulk request, so the hang on the middle one holds
        // up the other two as well.
        e.takilan = {"1002"};
        bt.koy(e);
        // The stuck file never arrives, neither at its turn nor late.
        kisa_sinir("BT_INDIRME_SESSIZ", 5000);
        kisa_sinir("BT_GEC_ZIP", 2000);
        const QString hedef = yeni_hedef();
        const QStringList ek{"--tarih-ilk", "01/01/2026", "--tarih-son", "31/12/2026", "--donem-ay", "9", "--donem-yil", "2026",
                             "--indir", "tumu"};
        const Kosu ilk = calistir(ek, hedef);
        // Code 4 is the session hand-back, unlike the 1 of a run that stopped for good: the job is
        // expected to be started again.
        QVERIFY2(ilk.kod == 4, qPrintable(ilk.dokum()));
        QVERIFY(ilk.cikti.contains(QStringLiteral("  [!] Velon 'BETA_034_2222222222_77_01092026-30092026' dosyasında takıldı — bir sonraki "
                                                  "denemede istenmeyecek")));
        QVERIFY(ilk.cikti.contains(QStringLiteral("  [!] Velon arka arkaya 1 indirme isteğine cevap vermedi — oturum yenilenip yeniden denenecek")));
        QVERIFY(ilk.satir("OTURUM_SEBEBI:").startsWith("OTURUM_SEBEBI: "));
        // The stuck file is remembered beside the checkpoint as a pair of id and kind, so the SGK
        // set of the same declaration would not be blocked with it.
        QCOMPARE(dosya_oku(QDir(hedef).filePath("takilan.json")), Json::parse(R"([["1002","beyan"]])"));
        QVERIFY(ilk.sonuc["kismi"].get<bool>());
        // Only the stuck file gets an entry. 1001 and 1003 did not arrive either, but having no
        // entry they stay open for the repeat.
        QCOMPARE(girdiler(ilk.sonuc["indirilen"]), QStringList{"1002:beyan:-:" + r::BT_TAKILDI_HATA});

        // The job strip repeats the job with the same command line after a new login.
        e.takilan.clear();
        bt.koy(e);
        // Cleared so that the requests checked below are those of the second run alone.
        velon.kayitlari_temizle();
        // The folder has to be the same one, since takilan.json and the checkpoint lie there.
        const Kosu ikinci = calistir(ek, hedef);
        QVERIFY2(ikinci.kod == 0, qPrintable(ikinci.dokum()));
        QCOMPARE(olay_degerleri("bt_toplu", "ids"), QStringList{"1001,1003"});
        QVERIFY(ikinci.cikti.contains(QStringLiteral("  [!] 1 dosya önceki denemede Velon'u kilitledi — bu koşuda istenmeyecek (e-Beyanname'den tamamlanır)")));
        QCOMPARE(notlar(ikinci.sonuc), QStringList{"1 beyanname dosyasında Velon takıldı — e-Beyanname'den alınacak"});
        // The sets that arrived come first and the stuck one is added after them with its reason.
        // The result counts as finished although that file is missing, as the absent kismi key
        // shows.
        QCOMPARE(girdiler(ikinci.sonuc["indirilen"]),
                 (QStringList{"1001:beyan:1001_BEYAN.zip:", "1003:beyan:1003_BEYAN.zip:", "1002:beyan:-:" + r::BT_TAKILDI_HATA}));
        QVERIFY(!ikinci.sonuc.contains("kismi"));
    }
};

// A main function without a GUI is enough, because the browser is a separate program. The class
// with Q_OBJECT is declared in this source file, so the generated moc code has to be included
// after it.
QTEST_GUILESS_MAIN(TstBeyanname)
#include "tst_beyanname.moc"
