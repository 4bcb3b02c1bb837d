// The smart integration run through the report frame against the fake Velon's integration
// screens in a robot-profile chromium: the work order over companies with the month pieces of
// the fetch, resuming from an earlier result, companies that cannot be switched to, stuck
// screens, the endings of Velon's fetch, the document search in pages, the fuel list, the
// e-archive query and the invoice detail dumps. The robot's clock skips its sleeps (each sleep
// still lasts a few real milliseconds), so limits of minutes pass in seconds; while a company
// switch is under way it runs at real speed, so the robot's waits for Velon's switch and the
// frames it reloads are never cut short by the jumps.
#include "Velon_Gonder/entegrasyon.h"
#include "Velon_Gonder/rapor.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/velon_ekrani.h"
#include "Velon_Gonder/velon_robot.h"
#include "destek/gecici_kok.h"
#include "destek/sahte_velon.h"
#include "destek/sahte_velon_entegrasyon.h"
#include "destek/sahte_velon_robot.h"
#include "destek/test_tarayicisi.h"
#include "destek/robot_penceresi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>
#include <atomic>

namespace r = velon_robot;
using altyapi::Json;
using destek::AenKaynak;
using destek::AenPanoAdimi;
using destek::SahteVelon;

// QTest stores data cells by meta type, so AenKaynak has to be declared here before getir_data can
// make a column of it and getir can fetch it.
Q_DECLARE_METATYPE(destek::AenKaynak)

namespace {

// A clock that runs at real speed and jumps over the robot's sleeps, but not over what the
// site is still doing: during a company switch a sleep lasts until the switch has ended (or
// its own length has passed), and only the rest of it is jumped over.
struct AtlayanSaat {
    // Real time since the clock was built; reading t plus `ek` gives the robot's time in
    // milliseconds.
    QElapsedTimer t;
    // Milliseconds jumped over so far. It only grows, so the robot's time cannot run backwards; it
    // is atomic because both hooks below use it.
    std::atomic<qint64> ek{0};
    // Hands the robot two hooks, one that reads the time and one that sleeps. Both hold this
    // object's address, and the sleep also holds `site` by reference, so the object must stay
    // where it was built and `site` must outlive it. A sleep of 1000 ms outside a switch takes
    // about 5 real ms and adds about 995 to `ek`, so the robot still sees 1000 ms go by.
    explicit AtlayanSaat(const SahteVelon& site) {
        t.start();
        r::saat_kur({[this] { return t.elapsed() + ek.load(); },
                     [this, &site](int ms) {
                         QElapsedTimer uyku;
                         uyku.start();
                         // Sleeps in steps of at most 5 ms and asks after each step whether a
                         // switch is under way. The step comes before the question, so even a
                         // skipped sleep gives the browser and the fake site some real time to
                         // work. A sleep of 0 ms leaves at once.
                         for (;;) {
                             const qint64 kalan = ms - uyku.elapsed();
                             if (kalan <= 0) break;
                             QThread::msleep(static_cast<unsigned long>(qMin<qint64>(5, kalan)));
                             if (!site.gecis_suruyor()) break;
                         }
                         // The real part of the sleep is already counted by `t`, so only the rest
                         // is added. The system may sleep longer than asked, which would make the
                         // rest negative; qMax turns that into 0.
                         ek += qMax<qint64>(0, ms - uyku.elapsed());
                     }});
    }
    // Empties the hooks, which would otherwise keep pointing at a destroyed object.
    ~AtlayanSaat() { r::saat_kur({}); }
};

// A null, a number or any other non-string becomes an empty QString, so a comparison with
// QString() passes for "" and for null alike.
QString q(const Json& j) { return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString(); }

// Lists the keys in the order Json walks them. The checks compare this with the order of the plan,
// for example "qr_alis" before "efix", so they depend on a Json that keeps insertion order instead
// of sorting its keys.
QStringList anahtarlar(const Json& o) {
    QStringList l;
    for (const auto& [k, v] : o.items()) {
        Q_UNUSED(v);
        l << QString::fromStdString(k);
    }
    return l;
}

// Returns a copy of the first record with this id, so a caller may pass a temporary result
// straight from sonuc(). `sonuc` must already hold "firmalar", because a lookup in a const Json
// does not create a missing key.
Json firma_bul(const Json& sonuc, const QString& id) {
    for (const Json& f : sonuc["firmalar"])
        if (q(f["sirket_id"]) == id) return f;
    // With no such company the answer is a null Json, and the check that reads a field from it
    // then fails on an unexpected value.
    return Json();
}

// One fake site, one browser window and one clock serve all the tests, while init() puts the site
// and the robot's modes back before each. A test first sets up companies and sources, then calls
// uygulama(), then kos(), and at last compares the result file, the robot's lines and the events
// the fake site recorded.
class TstEntegrasyonKosu : public QObject {
    Q_OBJECT

    SahteVelon velon;
    // Built on `velon` and declared after it, so it is destroyed first.
    std::unique_ptr<destek::SahteEntegrasyon> ent;
    std::unique_ptr<GeciciKok> kok;
    // The browser the robot attaches to; init() passes its port to the robot before every test.
    destek::EkTarayici robot;
    std::unique_ptr<r::Surucu> s;
    // Refers to `velon` through its hooks, so it must go before the site does; cleanupTestCase()
    // drops it first.
    std::unique_ptr<AtlayanSaat> saat;
    QString hata_;
    // The robot's normal and error lines of the latest kos() call; each further run replaces them.
    QStringList cikti_, hata_satirlari_;

    // Puts the window into the application and then forgets what the site recorded on the way, so
    // the counts in a test hold only what its run caused. Tests change the company list, the open
    // company and the sources before this call, so the application opens with them in place.
    void uygulama() {
        QVERIFY(destek::velon_uygulamasinda(*s, velon));
        velon.kayitlari_temizle();
    }

    // Gives an empty folder under the test root unless `temizle` is false. The emptying matters
    // for tests with data rows, which share one folder name: the robot resumes from an
    // entegrasyon.json with the same dates and fetch flag, so the second "qr_satis" row of getir
    // would otherwise take over the first row's answer and ask Velon for nothing.
    QString klasor(const QString& ad, bool temizle = true) {
        const QString d = kok->yol(ad);
        if (temizle) QDir(d).removeRecursively();
        QDir().mkpath(d);
        return d;
    }

    // One run; its exit code (1 with the stop text in `durdu` for a stop).
    int kos(const QString& hedef, const Json& plan, const QString& ilk, const QString& son, bool getir, QString* durdu = nullptr) {
        // The plan lies in the target folder itself, next to the result the run will write.
        // Nothing else in the folder is touched, so an earlier result placed there by a test is
        // still found.
        const QString plan_yolu = QDir(hedef).filePath(QStringLiteral("plan.json"));
        QFile f(plan_yolu);
        // -1 marks a plan file that could not be opened; it is none of the exit codes the tests
        // expect (0 and 4), so such a run cannot pass as a finished one.
        if (!f.open(QIODevice::WriteOnly)) return -1;
        f.write(QByteArray::fromStdString(plan.dump()));
        f.close();
        r::EkAlanlar ek{{"PLAN", plan_yolu}, {"TARIH_ILK", ilk}, {"TARIH_SON", son}};
        // The field is left out entirely for a run without the fetch; a run with it gets the value
        // 1.
        if (getir) ek.append({QStringLiteral("GETIR"), QStringLiteral("1")});
        // Must exist before the run starts, because it gathers the lines while the robot prints
        // them, and it lasts only until this function returns.
        destek::RobotSatirlari satirlar;
        int kod = -1;
        try {
            // The report frame returns 0 even when single companies or sources failed, as those
            // failures are written into the result; 4 is the code of a run that hands the session
            // back. The three empty arguments are not used by these tests, and everything the
            // integration needs travels in `ek`.
            kod = r::rapor_indir(QStringLiteral("entegrasyon"), hedef, {}, {}, {}, ek);
        } catch (const r::Durdurma& d) {
            kod = 1;
            if (durdu) *durdu = d.mesaj();
        }
        // Copied after a stop as well as after a normal end, so dokum() can show the lines in both
        // cases.
        cikti_ = satirlar.cikti;
        hata_satirlari_ = satirlar.hata;
        return kod;
    }

    // A missing file gives a null Json. Text that is not JSON gives a discarded value instead of
    // an exception, because the last argument of parse turns exceptions off, and the checks that
    // follow then fail in the ordinary way.
    Json sonuc(const QString& hedef) {
        QFile f(QDir(hedef).filePath(QStringLiteral("entegrasyon.json")));
        if (!f.open(QIODevice::ReadOnly)) return Json();
        return Json::parse(f.readAll().toStdString(), nullptr, false);
    }

    // Text for failure messages: the normal lines, a line with two dashes, then the error lines.
    QString dokum() const { return cikti_.join(QLatin1Char('\n')) + QStringLiteral("\n--\n") + hata_satirlari_.join(QLatin1Char('\n')); }

    // "kod tarih1–tarih2" of each fetch Velon was asked for, in order.
    QStringList getirler() const {
        QStringList l;
        for (const auto& o : velon.olaylar(QStringLiteral("aen_getir")))
            l << o.ayrinti.value("kod") + QLatin1Char(' ') + o.ayrinti.value("tarih1") + QStringLiteral("–") + o.ayrinti.value("tarih2");
        return l;
    }
    // One entry for each page of a list search, in the order Velon received them: "qr_alis
    // 01/09/2026–30/09/2026 s2" is the second page for September. An empty `kod` takes the
    // searches of all sources.
    QStringList aramalar(const QString& kod = {}) const {
        QStringList l;
        for (const auto& o : velon.olaylar(QStringLiteral("aen_arama")))
            if (kod.isEmpty() || o.ayrinti.value("kod") == kod)
                l << o.ayrinti.value("kod") + QLatin1Char(' ') + o.ayrinti.value("baslangic") + QStringLiteral("–") +
                         o.ayrinti.value("bitis") + QStringLiteral(" s") + o.ayrinti.value("sayfa");
        return l;
    }

    // A plan with company 1001 and a single source. The tests that use it give their special
    // source to the same company, so the two ids have to stay equal. "fatura_detay" is absent, not
    // false, when no dump is wanted.
    static Json tek_plan(const QString& kod, bool fatura_detay = false) {
        Json p = {{"sirket_id", "1001"}, {"ad", "ALFA YAPI İNŞAAT TİCARET LTD. ŞTİ."}, {"kisa_ad", "ALFA"}, {"kaynaklar", {kod.toStdString()}}};
        if (fatura_detay) p["fatura_detay"] = true;
        return Json::array({p});
    }

private Q_SLOTS:
    // The order matters: the site has to listen before its address can go into the robot's
    // environment, and the environment has to stand before the window is opened.
    void initTestCase() {
        QVERIFY(velon.baslat());
        ent = std::make_unique<destek::SahteEntegrasyon>(velon);
        kok = std::make_unique<GeciciKok>();
        destek::robot_ortami_kur(*kok, velon, QStringLiteral("1"));
        // The robot's own test of the connection program asks the fake site.
        kok->ortam(r::BAGLANTI_PORTU_ORTAMI, velon.uygulama_adresi().section(QLatin1Char(':'), -1));
        // On failure `s` stays empty and `hata_` carries the reason, which the next line reports.
        s = destek::robot_penceresi_ac(robot, &hata_);
        HIZMET_GEREKLI(s, hata_);
        // Installed last, so the start of the browser is still timed by the ordinary clock.
        saat = std::make_unique<AtlayanSaat>(velon);
    }

    void cleanupTestCase() {
        // The jumping clock goes first, so the window is closed at real speed.
        saat.reset();
        destek::robot_penceresi_kapat(s, robot, kok);
    }

    // QTest calls this before each test function and again before each data row, so one row's
    // sources, companies and switch delay do not reach the next.
    void init() {
        velon.sifirla();
        ent->sifirla();
        // A fresh Kipler also wipes the port, which is why the port is set after this line and not
        // once in initTestCase().
        r::kipler() = r::Kipler{};
        r::kipler().BAGLANMA_PORTU = robot.port();
    }

    // A (a fast and a slow source), B (two fast ones), C (none): A's fast source in two
    // month pieces, B's sources in one piece each, then A's slow one; the list always covers
    // the whole range; C gets a record and no switch; the company open at the start is
    // switched back to. Also when Velon takes seconds to answer each switch (as on a busy
    // machine): the robot waits for the switch and its reloaded frames before it opens a screen.
    void sira_ve_parcalar_data() {
        QTest::addColumn<int>("gecis_gecikmesi_ms");
        QTest::newRow("anında geçiş") << 0;
        // AtlayanSaat does not jump while a switch is under way, so the four switches of this test
        // cost about 20 real seconds in this row.
        QTest::newRow("geç cevaplanan geçiş") << 5000;
    }
    void sira_ve_parcalar() {
        QFETCH(int, gecis_gecikmesi_ms);
        velon.gecis_gecikmesi_koy(gecis_gecikmesi_ms);
        // The company without sources is the open one, so a switch to 1003 in the record can only
        // be the return at the end.
        velon.calisilan_koy(QStringLiteral("1003"));
        uygulama();
        const QString hedef = klasor(QStringLiteral("sira"));
        const Json plan = Json::parse(R"([
            {"sirket_id": "1001", "ad": "ALFA YAPI", "kisa_ad": "ALFA", "kaynaklar": ["gib_efatura_alis", "turmob_alis"]},
            {"sirket_id": "1002", "ad": "BETA GIDA", "kisa_ad": "BETA", "kaynaklar": ["qr_alis", "qr_satis"]},
            {"sirket_id": "1003", "ad": "ÇAĞRI ŞÜKRÜ ÖZGÜR", "kisa_ad": "ÇAĞRI", "kaynaklar": []}
        ])");
        // The range crosses a month end on purpose: 01/09 to 16/10 splits into 01/09–30/09 and
        // 01/10–16/10 for a source that is fetched by month.
        QCOMPARE(kos(hedef, plan, QStringLiteral("01/09/2026"), QStringLiteral("16/10/2026"), true), 0);
        // turmob_alis belongs to the first company but comes last, after both sources of the
        // second: slow sources wait until the fast ones of all companies are done.
        QCOMPARE(getirler(), (QStringList{"gib_efatura_alis 01/09/2026–30/09/2026", "gib_efatura_alis 01/10/2026–16/10/2026",
                                          "qr_alis 01/09/2026–16/10/2026", "qr_satis 01/09/2026–16/10/2026",
                                          "turmob_alis 01/09/2026–16/10/2026"}));
        // Four searches for five fetches: the two pieces of gib_efatura_alis share one list search
        // over the full range.
        QCOMPARE(aramalar(), (QStringList{"gib_efatura_alis 01/09/2026–16/10/2026 s1", "qr_alis 01/09/2026–16/10/2026 s1",
                                          "qr_satis 01/09/2026–16/10/2026 s1", "turmob_alis 01/09/2026–16/10/2026 s1"}));
        QStringList gecisler;
        for (const auto& o : velon.olaylar(QStringLiteral("firma_degisti"))) gecisler << o.ayrinti.value("SIRKET_ID");
        // 1001 appears twice, first for its fast source and later for its slow one; the final 1003
        // is the return to the company that was open.
        QCOMPARE(gecisler, (QStringList{"1001", "1002", "1001", "1003"}));
        QCOMPARE(velon.calisilan_sirket(), QStringLiteral("1003"));

        const Json j = sonuc(hedef);
        // These three values are what a later run compares to decide whether it may resume from
        // this file.
        QCOMPARE(j["kosu"], Json::parse(R"({"bas": "01/09/2026", "bit": "16/10/2026", "getir": true})"));
        QCOMPARE(j["firmalar"].size(), std::size_t(3));
        QCOMPARE(q(j["firmalar"][0]["sirket_id"]), QStringLiteral("1001"));
        QCOMPARE(q(j["firmalar"][2]["sirket_id"]), QStringLiteral("1003"));
        const Json a = firma_bul(j, "1001");
        // Both visits to the company end in one record, with its sources in the order of the plan.
        QCOMPARE(anahtarlar(a["kaynaklar"]), (QStringList{"gib_efatura_alis", "turmob_alis"}));
        QCOMPARE(a["istenen"], Json::parse(R"(["gib_efatura_alis", "turmob_alis"])"));
        const Json efa = a["kaynaklar"]["gib_efatura_alis"];
        // The range is recorded as a whole, although Velon was asked in two pieces.
        QCOMPARE(efa["getir_aralik"], Json::parse(R"(["01/09/2026", "16/10/2026"])"));
        QCOMPARE(efa["liste"]["satirlar"].size(), std::size_t(2));
        QCOMPARE(q(efa["getir"]["hata"]), QString());
        QCOMPARE(efa["getir"]["pano"].size(), std::size_t(6));  // three lines in each piece
        QCOMPARE(firma_bul(j, "1003")["kaynaklar"], Json::object());
        QCOMPARE(q(firma_bul(j, "1003")["hata"]), QString());
        QVERIFY2(cikti_.contains(QStringLiteral("ASAMALAR: Kaynaklar sorgulanıyor")), qPrintable(dokum()));
        // Four sources is 2 + 2 + 0, so the company without sources counts among the companies and
        // adds nothing to the total. The 8 documents of the closing line are the two each source
        // of the fake site lists.
        QVERIFY2(cikti_.contains(QStringLiteral("ILERLEME: 1/1|0/4|Kaynaklar sorgulanıyor|3 firma · 4 kaynak")), qPrintable(dokum()));
        QVERIFY2(cikti_.contains(QStringLiteral("[OK] 3 firma · 4 kaynak · 8 belge")), qPrintable(dokum()));
        QVERIFY(cikti_.contains(QStringLiteral("INDIRILEN: ") + QDir::toNativeSeparators(QDir(hedef).filePath("entegrasyon.json"))));
        // The temporary copy of the result must be gone once the run has ended.
        QVERIFY(!QFileInfo::exists(QDir(hedef).filePath("entegrasyon.json.tmp")));
    }

    // A repeat with the same dates and fetch flag takes over every source with a list, an error
    // or no menu; another fetch flag starts over.
    void kaldigi_yerden() {
        uygulama();
        const QString hedef = klasor(QStringLiteral("devam"));
        // The earlier result holds one source in each state: a list, an error, no menu, and utts,
        // which has a menu but neither a list nor an error and is therefore the only one still
        // open.
        const Json eski = Json::parse(R"({"kosu": {"bas": "01/09/2026", "bit": "30/09/2026", "getir": false},
            "firmalar": [{"sirket_id": "1001", "ad": "ALFA", "kaynaklar": {
                "gib_efatura_alis": {"menu": true, "liste": {"satirlar": [{"belge_numarasi": "ESKI1"}], "hata": ""}},
                "qr_alis": {"menu": true, "hata": "Ekran açılmadı — Velon cevap vermedi (zaman aşımı)."},
                "efix": {"menu": false},
                "utts": {"menu": true}}, "hata": "", "istenen": ["gib_efatura_alis", "qr_alis", "efix", "utts"]}],
            "notlar": ["Önceki firmaya geri dönülemedi."]})");
        {
            QFile f(QDir(hedef).filePath(QStringLiteral("entegrasyon.json")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromStdString(eski.dump(1)));
        }
        const Json plan = Json::parse(R"([{"sirket_id": "1001", "ad": "ALFA", "kisa_ad": "ALFA",
                                           "kaynaklar": ["gib_efatura_alis", "qr_alis", "efix", "utts"]}])");
        // Dates and fetch flag equal those in "kosu", so the earlier result counts.
        QCOMPARE(kos(hedef, plan, QStringLiteral("01/09/2026"), QStringLiteral("30/09/2026"), false), 0);
        // A single search proves that the error of qr_alis also counts as finished and is not
        // tried again here.
        QCOMPARE(aramalar(), QStringList{"utts 01/09/2026–30/09/2026 s1"});
        QVERIFY2(cikti_.contains(QStringLiteral("ILERLEME: 1/1|3/4|Kaynaklar sorgulanıyor|1 firma · 4 kaynak · 3 kaynak önceki "
                                                "denemede bitmişti, kaldığı yerden")),
                 qPrintable(dokum()));
        Json j = sonuc(hedef);
        QCOMPARE(j["notlar"], eski["notlar"]);
        const Json k = firma_bul(j, "1001")["kaynaklar"];
        QCOMPARE(anahtarlar(k), (QStringList{"gib_efatura_alis", "qr_alis", "efix", "utts"}));
        // The whole entry is compared, down to the number ESKI1, which the fake site does not
        // list; a fresh search would have replaced it.
        QCOMPARE(k["gib_efatura_alis"], eski["firmalar"][0]["kaynaklar"]["gib_efatura_alis"]);
        QCOMPARE(k["efix"], Json::parse(R"({"menu": false})"));
        QVERIFY(k["utts"].contains("liste"));

        velon.kayitlari_temizle();
        uygulama();
        // Now the fetch flag differs from the stored one, so all four sources are searched and
        // fetched again, even efix, which the earlier result had marked as having no menu.
        QCOMPARE(kos(hedef, plan, QStringLiteral("01/09/2026"), QStringLiteral("30/09/2026"), true), 0);
        QCOMPARE(aramalar().size(), 4);
        QCOMPARE(getirler().size(), 4);
        j = sonuc(hedef);
        QCOMPARE(j["kosu"]["getir"], Json(true));
        // The note of the earlier run goes with its sources when nothing is taken over.
        QCOMPARE(j["notlar"], Json::array());
        // Two documents from the site have replaced the single ESKI1.
        QCOMPARE(firma_bul(j, "1001")["kaynaklar"]["gib_efatura_alis"]["liste"]["satirlar"].size(), std::size_t(2));
    }

    // A company missing from the box is reported at once; one in the box that cannot be
    // switched to (it has no period) goes to the end once and then fails.
    void firma_gecilemez() {
        QList<destek::VelonMusteri> m = velon.musteriler();
        destek::VelonMusteri delta;
        delta.sirket_id = QStringLiteral("1004");
        delta.kisa_ad = QStringLiteral("DELTA");
        delta.uzun_ad = QStringLiteral("DELTA DANIŞMANLIK LTD. ŞTİ.");
        m.append(delta);
        // Set before uygulama(), so that the company box of the opened application already holds
        // DELTA.
        velon.musteriler_koy(m);
        uygulama();
        const QString hedef = klasor(QStringLiteral("gecis"));
        const Json plan = Json::parse(R"([
            {"sirket_id": "9999", "ad": "YOK FİRMA", "kisa_ad": "YOK FİRMA", "kaynaklar": ["qr_alis"]},
            {"sirket_id": "1004", "ad": "DELTA DANIŞMANLIK", "kisa_ad": "DELTA", "kaynaklar": ["qr_alis"]},
            {"sirket_id": "1002", "ad": "BETA GIDA", "kisa_ad": "BETA", "kaynaklar": ["qr_alis"]}
        ])");
        // Two of the three companies fail and the exit code is still 0, since their errors stand
        // in their own records.
        QCOMPARE(kos(hedef, plan, QStringLiteral("01/09/2026"), QStringLiteral("30/09/2026"), false), 0);
        const Json j = sonuc(hedef);
        QStringList sira;
        for (const Json& f : j["firmalar"]) sira << q(f["sirket_id"]);
        // Records follow the order in which companies are settled, not the plan: 9999 fails at
        // once, 1004 is put off, 1002 is finished in between.
        QCOMPARE(sira, (QStringList{"9999", "1002", "1004"}));
        QCOMPARE(q(firma_bul(j, "9999")["hata"]), QStringLiteral("Firmaya geçilemedi — Velon müşteri listesinde bulunamadı."));
        QCOMPARE(q(firma_bul(j, "1004")["hata"]),
                 QStringLiteral("Firmaya geçilemedi — firma Velon listesinde var ama geçiş uygulanamadı (dönem seçilemedi ya da Velon "
                                "cevap vermedi). (sona bırakılıp ikinci kez denendi)"));
        // The wanted sources are kept for a failed company too, so the result shows what was not
        // queried.
        QCOMPARE(firma_bul(j, "1004")["istenen"], Json::parse(R"(["qr_alis"])"));
        QCOMPARE(j["notlar"], Json::array());
        QCOMPARE(q(firma_bul(j, "1002")["hata"]), QString());
        // Exactly one such line: a company is put off a single time, and the second failure
        // settles it.
        QCOMPARE(cikti_.count(QStringLiteral("  … DELTA: firmaya geçilemedi — sona bırakıldı, sıradaki firmaya geçiliyor")), 1);
        QVERIFY(cikti_.filter(QStringLiteral("YOK FİRMA: firmaya geçilemedi — sona")).isEmpty());
        QCOMPARE(aramalar(), QStringList{"qr_alis 01/09/2026–30/09/2026 s1"});
    }

    // A company left open at the start that cannot be switched back to is noted.
    void geri_donulemez() {
        QList<destek::VelonMusteri> m = velon.musteriler();
        destek::VelonMusteri delta;
        delta.sirket_id = QStringLiteral("1004");
        delta.kisa_ad = QStringLiteral("DELTA");
        m.append(delta);
        velon.musteriler_koy(m);
        // DELTA has no period here either, so the application starts in a company that the robot
        // cannot switch to.
        velon.calisilan_koy(QStringLiteral("1004"));
        uygulama();
        const QString hedef = klasor(QStringLiteral("geri"));
        const Json plan = Json::parse(R"([{"sirket_id": "1002", "ad": "BETA GIDA", "kisa_ad": "BETA", "kaynaklar": ["qr_alis"]}])");
        QCOMPARE(kos(hedef, plan, QStringLiteral("01/09/2026"), QStringLiteral("30/09/2026"), false), 0);
        // The failed return is a note of the whole run and does not change the exit code or the
        // record of BETA.
        QCOMPARE(sonuc(hedef)["notlar"], Json::array({"Önceki firmaya geri dönülemedi."}));
        // After the failed return the site stays in the company that was worked on last.
        QCOMPARE(velon.calisilan_sirket(), QStringLiteral("1002"));
    }

    // Three stuck screens in a row with a healthy session: two skipped for a retry at the end,
    // the third hands the session back (the result written first).
    void uc_takilan_ekran() {
        for (const char* kod : {"gib_efatura_satis", "gib_esmm_alis", "gib_esmm_satis"}) {
            AenKaynak k;
            k.ekran_takili = true;
            ent->kaynak_koy(QStringLiteral("1001"), QString::fromLatin1(kod), k);
        }
        uygulama();
        const QString hedef = klasor(QStringLiteral("takilma"));
        const Json plan = Json::parse(R"([{"sirket_id": "1001", "ad": "ALFA", "kisa_ad": "ALFA",
                                           "kaynaklar": ["gib_efatura_satis", "gib_esmm_alis", "gib_esmm_satis"]}])");
        // 4 tells the caller that the session was given back, unlike the 0 of a run that reached
        // its end.
        QCOMPARE(kos(hedef, plan, QStringLiteral("01/09/2026"), QStringLiteral("30/09/2026"), false), 4);
        const Json k = firma_bul(sonuc(hedef), "1001")["kaynaklar"];
        const QString takildi = QStringLiteral("Ekran açılmadı — Velon cevap vermedi (zaman aşımı).");
        // Only the first two errors carry this promise of a retry. The third ends the run, so its
        // text stops after the timeout.
        const QString atlandi = QStringLiteral(" Oturum sağlam — kaynak atlandı, koşunun sonunda yeniden denenecek.");
        QCOMPARE(q(k["gib_efatura_satis"]["hata"]), takildi + atlandi);
        QCOMPARE(q(k["gib_esmm_alis"]["hata"]), takildi + atlandi);
        QCOMPARE(q(k["gib_esmm_satis"]["hata"]), takildi);
        QVERIFY2(cikti_.contains(QStringLiteral("OTURUM_SEBEBI: cevap_yok")), qPrintable(dokum()));
        QVERIFY(hata_satirlari_.contains(
            QStringLiteral("DURDU: Velon ekranı yanıt vermiyor (oturum kilitli) — Velon oturumu düşmüş görünüyor.")));
        QVERIFY(cikti_.contains(QStringLiteral("  [!] ALFA · gib_efatura_satis: ekran açılmadı, oturum sağlam — sonraki kaynağa geçiliyor")));
        // The run also has to leave at least one folder of records about the stuck screen.
        QVERIFY(QDir(kok->yol(QStringLiteral("kayitlar"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() > 0);
    }

    // A skipped screen is asked once more at the end; when it sticks again it stays failed.
    void takilan_tekrar() {
        AenKaynak k;
        k.ekran_takili = true;
        ent->kaynak_koy(QStringLiteral("1001"), QStringLiteral("gib_efatura_satis"), k);
        uygulama();
        const QString hedef = klasor(QStringLiteral("tekrar"));
        const Json plan = Json::parse(R"([{"sirket_id": "1001", "ad": "ALFA", "kisa_ad": "ALFA",
                                           "kaynaklar": ["gib_efatura_satis", "qr_alis"]}])");
        // One stuck screen stays below the limit of three in a row, so the run goes on to qr_alis
        // and ends normally.
        QCOMPARE(kos(hedef, plan, QStringLiteral("01/09/2026"), QStringLiteral("30/09/2026"), false), 0);
        const Json f = firma_bul(sonuc(hedef), "1001");
        // The promise of a retry in the first error is replaced by the outcome of that retry, not
        // followed by it.
        QCOMPARE(q(f["kaynaklar"]["gib_efatura_satis"]["hata"]),
                 QStringLiteral("Ekran açılmadı — Velon cevap vermedi (zaman aşımı). Sonda yeniden denendi, yine olmadı."));
        QCOMPARE(f["kaynaklar"]["qr_alis"]["liste"]["satirlar"].size(), std::size_t(2));
        QVERIFY2(cikti_.contains(QStringLiteral("  … ALFA: atlanan 1 kaynak sonda yeniden deneniyor")), qPrintable(dokum()));
        // The closing line counts attempts: two planned sources and one repeat make 3, while the 2
        // documents all come from qr_alis.
        QVERIFY(cikti_.contains(QStringLiteral("[OK] 1 firma · 3 kaynak · 2 belge")));
    }

    // The endings of Velon's fetch.
    void getir_data() {
        // `hata` must match exactly, while `not_basi` is only the start of the note and an empty
        // one means that no note may exist. `getir_sayisi` is the number of fetches that reached
        // Velon, which separates a source refused by Velon (1) from one the robot did not even ask
        // for (0).
        QTest::addColumn<QString>("kod");
        QTest::addColumn<AenKaynak>("kaynak");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<QString>("not_basi");
        QTest::addColumn<bool>("sifre_yok");
        QTest::addColumn<QStringList>("pano");
        QTest::addColumn<int>("getir_sayisi");

        // Velon reports an empty period as an error line. The robot has to tell this apart from a
        // real failure: the text goes into the note and the error stays empty.
        AenKaynak belge_yok;
        belge_yok.getir.adimlar = {{QString(), QStringLiteral("Sorgulama başladı")},
                                   {QStringLiteral("error"), QStringLiteral("İşlem sırasında hata oluştu: Fatura bulunamadı."), false, 4000}};
        belge_yok.getir.kapat = true;
        QTest::newRow("belge yok") << "qr_satis" << belge_yok << "" << "Belge yok — İşlem sırasında hata oluştu: Fatura bulunamadı." << false
                                   << QStringList{"Sorgulama başladı", "İşlem sırasında hata oluştu: Fatura bulunamadı."} << 1;

        // The board is emptied halfway, yet all four lines are expected. The robot must therefore
        // gather lines while they are shown, as reading the board once at the end would give just
        // the last two.
        AenKaynak yeniden;
        yeniden.getir.adimlar = {{QString(), QStringLiteral("Birinci pano"), false, 400},
                                 {QString(), QStringLiteral("Birinci bitti"), false, 400},
                                 {QString(), QStringLiteral("İkinci pano"), true, 400},
                                 {QString(), QStringLiteral("Tüm sorgulamalar tamamlandı.")}};
        QTest::newRow("temizlenen pano") << "qr_satis" << yeniden << "" << "" << false
                                         << QStringList{"Birinci pano", "Birinci bitti", "İkinci pano", "Tüm sorgulamalar tamamlandı."} << 1;

        // Velon is asked once but does not start and answers with a message. The result counts as
        // skipped and sets "sifre_yok", so that flag covers a missing plate as well as a missing
        // password. The fuel row is there for the list, which is still read afterwards.
        AenKaynak plaka;
        plaka.getir.baslamaz = true;
        plaka.getir.mesajlar = {QStringLiteral("Bu firmaya kayıtlı plaka bulunamadı.")};
        plaka.utts = {{"", "", "UT1", "1234567890", "Akaryakıt A.Ş.", "34 ABC 12", "", "", "03/09/2026", "1.250,00", ""}};
        QTest::newRow("kayıtlı plaka") << "utts" << plaka << "Atlandı — Velon'da bu firmaya kayıtlı plaka yok." << "" << true
                                       << QStringList() << 1;

        // The user name is filled and the password box is empty, so the password alone causes the
        // skip, and no fetch is sent.
        AenKaynak kimlik;
        kimlik.kimlik = {{QStringLiteral("gib_kullanici_adi"), QStringLiteral("12345678901")}, {QStringLiteral("gib_sifre"), QString()}};
        QTest::newRow("boş kimlik kutusu") << "gib_efatura_satis" << kimlik << "Atlandı — Velon'da GİB şifresi tanımlı değil." << "" << true
                                           << QStringList() << 0;

        // The same source without any credential boxes on its screen. A box that is absent must
        // not be taken for an empty one, so the fetch runs as usual.
        AenKaynak kutusuz;
        QTest::newRow("kutu ekranda yok") << "gib_efatura_satis" << kutusuz << "" << "" << false
                                          << QStringList{"Sorgulama başladı", "[1/1] 2 adet belge kaydedildi", "Tüm sorgulamalar tamamlandı."}
                                          << 1;

        // The line already says "[OK]", so the robot has no reason to ask the connection program;
        // getir checks that /test.json got no request.
        AenKaynak baglanti;
        baglanti.baglanti = QStringLiteral("[OK] Velon Bağlantı Merkezi'ne bağlanıldı");
        QTest::newRow("gib_530 bağlı") << "gib_530" << baglanti << "" << "" << false
                                       << QStringList{"Sorgulama başladı", "[1/1] 2 adet belge kaydedildi", "Tüm sorgulamalar tamamlandı."}
                                       << 1;

        // No credit is an error and not a skip, so "sifre_yok" stays false, but the fetch is held
        // back here as well.
        AenKaynak kontor;
        kontor.kontor = QStringLiteral("0");
        kontor.mesajlar = {QStringLiteral("Kontör kalmayan hesaplarda sorgulama yapılamaz.")};
        QTest::newRow("kontör yok") << "turmob_satis" << kontor << "TÜRMOB kontörü yetersiz — sorgulama yapılamaz." << "" << false
                                    << QStringList() << 0;
    }
    void getir() {
        QFETCH(QString, kod);
        QFETCH(AenKaynak, kaynak);
        QFETCH(QString, hata);
        QFETCH(QString, not_basi);
        QFETCH(bool, sifre_yok);
        QFETCH(QStringList, pano);
        QFETCH(int, getir_sayisi);
        ent->kaynak_koy(QStringLiteral("1001"), kod, kaynak);
        uygulama();
        const QString hedef = klasor(QStringLiteral("getir"));
        // Each of these endings belongs to one source, so the run itself finishes with 0.
        QCOMPARE(kos(hedef, tek_plan(kod), QStringLiteral("01/09/2026"), QStringLiteral("30/09/2026"), true), 0);
        const Json kr = firma_bul(sonuc(hedef), "1001")["kaynaklar"][kod.toStdString()];
        const Json g = kr["getir"];
        // A "getir" record is expected even in the rows where nothing was sent to Velon, because
        // it carries the reason.
        QVERIFY2(g.is_object(), qPrintable(dokum()));
        QVERIFY2(q(g["hata"]) == hata, qPrintable(QString::fromStdString(g.dump()) + QLatin1Char('\n') + dokum()));
        const QString not_metni = q(g.value("not", Json("")));
        QVERIFY2(not_basi.isEmpty() ? not_metni.isEmpty() : not_metni.startsWith(not_basi), qPrintable(not_metni));
        // A missing key counts as false, so the robot may leave it out for sources that were not
        // skipped.
        QCOMPARE(g.value("sifre_yok", false), sifre_yok);
        QStringList satirlar;
        for (const Json& x : g["pano"]) satirlar << q(x["t"]);
        QCOMPARE(satirlar, pano);
        QCOMPARE(getirler().size(), getir_sayisi);
        // The list is read after every ending in the table, as documents fetched earlier may still
        // be there.
        QVERIFY2(kr.contains("liste"), qPrintable(dokum()));
        QCOMPARE(velon.istek_sayisi(QStringLiteral("/test.json")), 0);
        if (kod == QLatin1String("turmob_satis")) QCOMPARE(q(g["kontor"]), QStringLiteral("0"));
        // The diagnosis is required where a fetch was sent and ended without an error; the other
        // rows do not check it.
        if (getir_sayisi > 0 && hata.isEmpty()) QVERIFY(g["teshis"].is_object());
    }

    // A connection line without "[OK]": the robot asks the connection program itself, has the
    // screen check again and then fetches.
    void baglanti_sinamasi() {
        AenKaynak k;
        // The screen first shows this line, and the text of `baglanti_sonra` once it has checked
        // again. The robot may fetch only after the second.
        k.baglanti = QStringLiteral("[HATA] Velon Bağlantı Merkezi'ne bağlanılamadı");
        k.baglanti_sonra = QStringLiteral("[OK] bağlandı");
        ent->kaynak_koy(QStringLiteral("1001"), QStringLiteral("gib_530"), k);
        uygulama();
        const QString hedef = klasor(QStringLiteral("baglanti"));
        QCOMPARE(kos(hedef, tek_plan(QStringLiteral("gib_530")), QStringLiteral("01/09/2026"), QStringLiteral("30/09/2026"), true), 0);
        // The three counts follow the chain: one question to the connection program, which
        // initTestCase() pointed at the fake site's port, one new check by the screen, one fetch.
        QCOMPARE(velon.istek_sayisi(QStringLiteral("/test.json")), 1);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("aen_kontrol")), 1);
        QCOMPARE(getirler().size(), 1);
        const Json g = firma_bul(sonuc(hedef), "1001")["kaynaklar"]["gib_530"]["getir"];
        QCOMPARE(q(g["hata"]), QString());
        // The diagnosis shows a credential field only as filled or empty.
        QCOMPARE(q(g["teshis"]["veri"]["gib_sifre"]), QStringLiteral("dolu"));
        // Searches the whole fetch record, not just the diagnosis, so the value cannot slip in
        // through a board line or a note either.
        QVERIFY(!QString::fromStdString(g.dump()).contains(QStringLiteral("gizli-deger")));
    }

    // With requests open and no change on the board the fetch is given up: 120 s while Velon
    // still queries, 180 s once a line holds a counter; the source is asked once more at the end.
    void getir_askida_data() {
        // The two lines differ in the counter: "[1/5]" shows that Velon is already saving
        // documents, which earns it the longer limit.
        QTest::addColumn<QString>("satir");
        QTest::addColumn<int>("sinir");
        QTest::newRow("sorgu") << "GİB'e bağlanılıyor" << 120;
        QTest::newRow("kayıt") << "Belgeler [1/5] kaydediliyor" << 180;
    }
    void getir_askida() {
        QFETCH(QString, satir);
        QFETCH(int, sinir);
        AenKaynak k;
        k.getir.adimlar = {{QString(), satir}};
        // Leaves the requests open after the single line, so the board stops changing while the
        // fetch looks alive. The limit is reached in the robot's time, so 120 s pass within
        // seconds.
        k.getir.askida = true;
        ent->kaynak_koy(QStringLiteral("1001"), QStringLiteral("qr_satis"), k);
        uygulama();
        const QString hedef = klasor(QStringLiteral("askida"));
        QCOMPARE(kos(hedef, tek_plan(QStringLiteral("qr_satis")), QStringLiteral("01/09/2026"), QStringLiteral("30/09/2026"), true), 0);
        const Json kr = firma_bul(sonuc(hedef), "1001")["kaynaklar"]["qr_satis"];
        const QString h = QStringLiteral("Getir %1 sn ilerlemedi (Velon dış servisi bekliyor) — bu kaynak bırakıldı.").arg(sinir);
        QCOMPARE(q(kr["getir"]["hata"]), h);
        QCOMPARE(kr["getir"]["zaman_asimi"], Json(true));
        // The error of the source is that of the fetch plus the remark about the second try; the
        // fetch record keeps the plain text.
        QCOMPARE(q(kr["hata"]), h + QStringLiteral(" Sonda yeniden denendi."));
        // Unlike the endings in getir, a fetch that was given up is not followed by a list search.
        QVERIFY(!kr.contains("liste"));
        // Two fetches: the first attempt and the single repeat at the end of the run.
        QCOMPARE(getirler().size(), 2);
    }

    // 1,200 documents in three pages; more than 5,000 stop after ten pages without an error.
    void liste_sayfalari_data() {
        // A page holds 500 documents. 1200 gives pages of 500, 500 and 200; for 5200 the tenth
        // page ends at 5000 and the last 200 are not read.
        QTest::addColumn<int>("belge");
        QTest::addColumn<int>("sayfa");
        QTest::addColumn<int>("okunan");
        QTest::newRow("1200") << 1200 << 3 << 1200;
        QTest::newRow("5200") << 5200 << 10 << 5000;
    }
    void liste_sayfalari() {
        QFETCH(int, belge);
        QFETCH(int, sayfa);
        QFETCH(int, okunan);
        AenKaynak k;
        k.belgeler = AenKaynak::belge_uret(belge);
        ent->kaynak_koy(QStringLiteral("1001"), QStringLiteral("qr_alis"), k);
        uygulama();
        const QString hedef = klasor(QStringLiteral("sayfa"));
        QCOMPARE(kos(hedef, tek_plan(QStringLiteral("qr_alis")), QStringLiteral("01/09/2026"), QStringLiteral("30/09/2026"), false), 0);
        QStringList beklenen;
        // Each page is one search of its own with the same dates, and the numbers must rise from 1
        // without gaps or repeats.
        for (int i = 1; i <= sayfa; ++i) beklenen << QStringLiteral("qr_alis 01/09/2026–30/09/2026 s%1").arg(i);
        QCOMPARE(aramalar(), beklenen);
        const Json l = firma_bul(sonuc(hedef), "1001")["kaynaklar"]["qr_alis"]["liste"];
        QCOMPARE(int(l["satirlar"].size()), okunan);
        // Reaching the page limit is not reported as an error in the list.
        QCOMPARE(q(l["hata"]), QString());
        QVERIFY(!l.contains("kilit"));
    }

    // A row whose `fatura` is not JSON is left out; a fuel search whose message never comes
    // but whose screen settles is read.
    void bozuk_satir_ve_utts() {
        AenKaynak k;
        // The broken row stands between two good ones, numbered 1 and 2, so the test also shows
        // that reading goes on behind it.
        k.belgeler = AenKaynak::belge_uret(1) + QStringList{QStringLiteral("{bozuk json")} + AenKaynak::belge_uret(1, "GIB2026", 2);
        ent->kaynak_koy(QStringLiteral("1001"), QStringLiteral("qr_alis"), k);
        AenKaynak u;
        u.utts_mesaji = false;
        // Cells are read by position: the third is the document number, the sixth the plate, the
        // eleventh the slip number. The second row has only ten cells, so its slip number has to
        // come out empty without costing the row.
        u.utts = {{"", "", "UT1", "1234567890", "Akaryakıt A.Ş.", "34 ABC 12", "", "", "03/09/2026", "1.250,00", "F12"},
                  {"", "", "UT2", "1234567890", "Akaryakıt A.Ş.", "34 ABC 13", "", "", "04/09/2026", "900,00"}};
        ent->kaynak_koy(QStringLiteral("1001"), QStringLiteral("utts"), u);
        uygulama();
        const QString hedef = klasor(QStringLiteral("bozuk"));
        const Json plan = Json::parse(R"([{"sirket_id": "1001", "ad": "ALFA", "kisa_ad": "ALFA", "kaynaklar": ["qr_alis", "utts"]}])");
        QCOMPARE(kos(hedef, plan, QStringLiteral("01/09/2026"), QStringLiteral("30/09/2026"), false), 0);
        const Json kaynaklar = firma_bul(sonuc(hedef), "1001")["kaynaklar"];
        const Json l = kaynaklar["qr_alis"]["liste"]["satirlar"];
        QCOMPARE(l.size(), std::size_t(2));
        QCOMPARE(q(l[1]["belge_numarasi"]), QStringLiteral("GIB2026000000002"));
        const Json ut = kaynaklar["utts"]["liste"];
        QCOMPARE(q(ut["hata"]), QString());
        QCOMPARE(ut["satirlar"].size(), std::size_t(2));
        // "belge_turu" is not in the row and is filled in by the robot, and the amount stays the
        // text shown on the screen, with its Turkish separators.
        QCOMPARE(ut["satirlar"][0], Json::parse(R"({"belge_numarasi": "UT1", "alici_vkn_tckn": "1234567890",
            "alici_unvan_ad_soyad": "Akaryakıt A.Ş.", "belge_turu": "UTTS", "belge_tarihi": "03/09/2026", "fis_no": "F12",
            "onay_durumu": "", "plaka": "34 ABC 12", "odeme_tutari": "1.250,00"})"));
        QCOMPARE(q(ut["satirlar"][1]["fis_no"]), QString());
    }

    // The e-archive query over 01/09–16/10 in two pieces: without the fetch only the list calls
    // run and the notes stay empty; with it Velon is asked to query first.
    void earsiv_data() {
        QTest::addColumn<bool>("getir");
        QTest::newRow("yalnız liste") << false;
        QTest::newRow("GİB'den sorgu") << true;
    }
    void earsiv() {
        QFETCH(bool, getir);
        // Invoices are stored under the first day of a month piece, so the robot finds them only
        // if it splits the range at the month end. Three invoices for September need a second
        // page, and the one for October fits on the first.
        ent->ivd_koy(QStringLiteral("01/09/2026"),
                     {{"EA1", "1111111111", "Bir Ltd", "02/09/2026", "100,00"},
                      {"EA2", "2222222222", "İki Ltd", "03/09/2026", "200,00"},
                      {"EA3", "3333333333", "Üç Ltd", "04/09/2026", "300,00"}});
        ent->ivd_koy(QStringLiteral("01/10/2026"), {{"EA4", "4444444444", "Dört Ltd", "05/10/2026", "400,00"}});
        uygulama();
        const QString hedef = klasor(QStringLiteral("earsiv"));
        QCOMPARE(kos(hedef, tek_plan(QStringLiteral("gib_ebelge_alis")), QStringLiteral("01/09/2026"), QStringLiteral("16/10/2026"), getir),
                 0);
        const Json ivd = firma_bul(sonuc(hedef), "1001")["kaynaklar"]["gib_ebelge_alis"]["ivd"];
        QVERIFY2(ivd.is_object(), qPrintable(dokum()));
        QCOMPARE(q(ivd["hata"]), QString());
        QStringList nolar;
        for (const Json& x : ivd["satirlar"]) nolar << q(x["faturaNo"]);
        // Pages and pieces are joined in the order they were read.
        QCOMPARE(nolar, (QStringList{"EA1", "EA2", "EA3", "EA4"}));
        QCOMPARE(ivd["satirlar"][0], Json::parse(R"({"faturaNo": "EA1", "duzenleyenVkn": "1111111111", "duzenleyenUnvan": "Bir Ltd",
            "duzenlemeTarihi": "02/09/2026", "odenecekTutar": "100,00", "kdvOran": "20"})"));
        QStringList listeler, sorgular;
        for (const auto& i : velon.istekler(QStringLiteral("ivdEarsivAction.do"))) {
            const QString islem = i.sorgu_degeri(QStringLiteral("islem"));
            // The first page is asked for without a page number, which leaves a space at the end;
            // the trimmed() calls below remove it, so page one reads "01/09/2026" and page two
            // "01/09/2026 2".
            const QString p = i.sorgu_degeri(QStringLiteral("basTarih")) + QLatin1Char(' ') + i.sorgu_degeri(QStringLiteral("pageNumber"));
            if (islem == QLatin1String("listele")) listeler << p.trimmed();
            if (islem == QLatin1String("sorgula")) sorgular << p.trimmed();
        }
        QCOMPARE(listeler, (QStringList{"01/09/2026", "01/09/2026 2", "01/10/2026"}));
        if (getir) {
            // Velon queries once for each piece, not for each page.
            QCOMPARE(sorgular, (QStringList{"01/09/2026", "01/10/2026"}));
            // Two queries leave one note, so equal notes are not repeated.
            QCOMPARE(ivd["notlar"], Json::array({"GİB'den e-arşiv faturaları sorgulandı."}));
        } else {
            QCOMPARE(sorgular, QStringList());
            QCOMPARE(ivd["notlar"], Json::array());
        }
        QVERIFY(cikti_.contains(QStringLiteral("  [OK] e-Arşiv Sorgulama (İVD): 4 fatura")));
    }

    // 23 new invoices are dumped in batches of 10, 10 and 3; known numbers are never asked
    // for; the QR source never gets a dump.
    void fatura_dokumu() {
        AenKaynak k;
        // Numbers 1 to 25, of which the plan names 3 and 20 as known; 25 - 2 = 23 remain.
        k.belgeler = AenKaynak::belge_uret(25);
        ent->kaynak_koy(QStringLiteral("1001"), QStringLiteral("gib_efatura_alis"), k);
        AenKaynak qr;
        qr.belgeler = AenKaynak::belge_uret(4, QStringLiteral("QR2026"));
        ent->kaynak_koy(QStringLiteral("1001"), QStringLiteral("qr_alis"), qr);
        uygulama();
        const QString hedef = klasor(QStringLiteral("dokum"));
        // "bilinen" takes two forms, a bare number or a pair of number and amount, and the robot
        // has to recognise both. "fatura_detay" holds for the whole company, so it would also
        // apply to qr_alis.
        Json plan = Json::parse(R"([{"sirket_id": "1001", "ad": "ALFA", "kisa_ad": "ALFA", "kaynaklar": ["gib_efatura_alis", "qr_alis"],
            "fatura_detay": true, "bilinen": {"gib_efatura_alis": ["GIB2026000000003", ["GIB2026000000020", 118.0]]}}])");
        QCOMPARE(kos(hedef, plan, QStringLiteral("01/09/2026"), QStringLiteral("30/09/2026"), false), 0);
        QList<int> partiler;
        QStringList istenen;
        for (const auto& o : velon.olaylar(QStringLiteral("aen_excel"))) {
            // Checked for each dump request, so one for the QR source fails here.
            QCOMPARE(o.ayrinti.value("kod"), QStringLiteral("gib_efatura_alis"));
            const QStringList n = o.ayrinti.value("nolar").split(QLatin1Char(','));
            partiler << int(n.size());
            istenen << n;
        }
        QVERIFY2(partiler == (QList<int>{10, 10, 3}), qPrintable(dokum()));
        QVERIFY(!istenen.contains(QStringLiteral("GIB2026000000003")));
        QVERIFY(!istenen.contains(QStringLiteral("GIB2026000000020")));
        const Json kaynaklar = firma_bul(sonuc(hedef), "1001")["kaynaklar"];
        const Json d = kaynaklar["gib_efatura_alis"]["detay"];
        QVERIFY2(d.is_object(), qPrintable(dokum()));
        QCOMPARE(q(d["hata"]), QString());
        QCOMPARE(d["satirlar"].size(), std::size_t(23));
        // Column titles become keys, and the amount arrives as a JSON number while the tax number
        // and the date stay text.
        QCOMPARE(d["satirlar"][0]["VKN"], Json("1234567890"));
        QCOMPARE(d["satirlar"][0]["Fatura Tarihi"], Json("02/09/2026"));
        QCOMPARE(d["satirlar"][0]["Matrah"], Json(100.5));
        // The QR source still gets the "detay" record, empty and without an error, so a reader
        // finds the key for both sources.
        QCOMPARE(kaynaklar["qr_alis"]["detay"], Json::parse(R"({"satirlar": [], "hata": ""})"));
        // The progress counts the 23 new invoices, not the 25 in the list.
        QVERIFY(cikti_.contains(QStringLiteral("  … gib_efatura_alis: fatura dökümü 23/23")));
    }

    // A plan that is not JSON stops the run before anything is written.
    void bozuk_plan() {
        // Does not go through kos(), which writes its plan from a Json value and so cannot produce
        // a broken one.
        uygulama();
        const QString hedef = klasor(QStringLiteral("bozukplan"));
        const QString yol = QDir(hedef).filePath(QStringLiteral("plan.json"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[{\"sirket_id\": ");
        f.close();
        destek::RobotSatirlari satirlar;
        // Stays empty if the run does not stop, and the check on the start of the text then fails.
        QString durdu;
        try {
            r::rapor_indir(QStringLiteral("entegrasyon"), hedef, {}, {}, {}, {{"PLAN", yol}, {"TARIH_ILK", "01/09/2026"}, {"TARIH_SON", "30/09/2026"}});
        } catch (const r::Durdurma& d) {
            durdu = d.mesaj();
        }
        // The text between the brackets comes from the reading of the plan and is left open; only
        // the fixed words around it are compared.
        QVERIFY2(durdu.startsWith(QStringLiteral("DURDU: entegrasyon planı okunamadı (")) && durdu.endsWith(QStringLiteral(").")),
                 qPrintable(durdu));
        QVERIFY(!QFileInfo::exists(QDir(hedef).filePath(QStringLiteral("entegrasyon.json"))));
    }
};

} // namespace

// A main function with a core application and no windows of its own; the browser runs as a
// separate program.
QTEST_GUILESS_MAIN(TstEntegrasyonKosu)
#include "tst_robot_entegrasyon_kosu.moc"
