// The integration board's ground: the source table and directions, the company list from the
// declaration pool and the company index, source choices and board companies, reading and
// writing the office pool, dates and periods, the plan with its bytes, the robot command and
// resuming a run interrupted earlier today.
#include "Cekirdek/entegrasyon/entegrasyon.h"

#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"
#include "gecici_kok.h"
#include "json_esit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace cekirdek;
using namespace cekirdek::entegrasyon;
using altyapi::Json;

namespace {

// A file that cannot be opened gives the same empty bytes as an empty one, so a check that
// something is absent needs a companion check that something is present.
QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the bytes straight to disk, bypassing havuz_yaz, so tests can plant damaged or newer
// pools. The file is closed when f goes out of scope, before the caller reads it. A failed QVERIFY
// here leaves this helper, not the calling test.
void yaz(const QString& yol, const QByteArray& b) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// A pool with marked sources for the ids given as (id, codes).
Json havuz_ile(const QList<std::pair<QString, QStringList>>& secimler) {
    Json h = _bos_havuz();
    // Choices go in through the real writer, so they end up in table order and without unknown
    // codes, just as a pool saved by the program would hold them.
    for (const auto& [id, kodlar] : secimler) secim_yaz(h, id, kodlar);
    return h;
}

// A source record of `havuz` for (id, code).
Json& kayit(Json& h, const char* id, const char* kod) { return h["sonuc"][id][kod]; }

} // namespace

// Rules that depend on the current day are given it as an argument, mostly 16 October 2026, so the
// results do not move with the clock. Slots that share a name with the function they test either
// call it with its namespace or carry a trailing underscore, because inside the class the slot's
// name hides the function.
class TstEntegrasyon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void yon_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("yon");
        // The directions are matched to KODLAR by position, so adding or moving a source means
        // editing this list at the same place. The empty strings at indexes 9, 16 and 18 are
        // sources with no direction.
        const char* const beklenen[] = {"alis", "satis", "satis", "alis", "satis", "alis", "satis", "alis", "satis", "",
                                        "alis", "satis", "alis", "satis", "satis", "alis", "", "satis", "", "alis"};
        // The count is checked first because the loop below indexes both lists up to 19.
        QCOMPARE(KODLAR().size(), 20);
        for (int i = 0; i < 20; ++i)
            QTest::newRow(qPrintable(KODLAR()[i])) << KODLAR()[i] << QString::fromLatin1(beklenen[i]);
    }
    void yon() {
        QFETCH(QString, kod);
        QFETCH(QString, yon);
        QCOMPARE(entegrasyon::yon(kod), yon);
        QVERIFY(!AD().value(kod).isEmpty());
        QVERIFY(!IPUCU().value(kod).isEmpty());
        QCOMPARE(KAYNAK_ADI().value(kod), AD().value(kod));
    }

    void kaynak_gruplari() {
        const auto& g = KAYNAK_GRUPLARI();
        QCOMPARE(g.size(), 3);
        QCOMPARE(g[0].first, QStringLiteral("GİB"));
        QCOMPARE(g[1].first, QStringLiteral("Entegratör"));
        QCOMPARE(g[2].first, QStringLiteral("Diğer"));
        // Joining the groups and comparing with the full list proves that no code is missing,
        // repeated or out of table order. The checks after it pin where one group ends and the
        // next begins.
        QCOMPARE(g[0].second + g[1].second + g[2].second, KODLAR());
        QCOMPARE(g[0].second.last(), QStringLiteral("gib_esmm_satis"));
        QCOMPARE(g[1].second.first(), QStringLiteral("turmob_alis"));
        QCOMPARE(g[2].second.first(), QStringLiteral("qr_alis"));
        QCOMPARE(KAYNAKLAR()[19].ad, QStringLiteral("UTTS Akaryakıt"));
    }

    void firmalar_() {
        // Two customers share id 7, one has a blank id and is dropped, and one has its id as the
        // number 9, which must come out as the text "9". The first customer of id 7 has an empty
        // ad, so its kisa_ad "DAĞ" serves as both names.
        Json bt{{"musteriler",
                 {{"12345678901", {{"sirket_id", "7"}, {"ad", ""}, {"kisa_ad", "DAĞ"}}},
                  {"bozuk", {{"sirket_id", "  "}, {"ad", "Kimliksiz"}}},
                  {"0123456789", {{"sirket_id", "7"}, {"ad", "Dağ Gıda A.Ş."}, {"kisa_ad", "DAĞ2"}}},
                  {"9876543210", {{"sirket_id", "8"}, {"ad", "Çağ Ltd"}, {"kisa_ad", "ÇAĞ"}}},
                  {"1111111111", {{"sirket_id", 9}, {"ad", "Zeki"}}}}}};
        // Keys beginning with "sid:" carry a company id, the others a tax number, and the two are
        // joined by equal name: "Arı_Yapı_" links id 30 to 5555555555. "Başka" has no id and makes
        // no row, "sid:7" changes nothing because the id is already known, and the blank id is
        // skipped.
        const ProgramFirmalari pf{{"5555555555", "Arı_Yapı_"}, {"4444444444", "Başka"}, {"sid:7", "Dag"},
                                  {"sid:30", "Arı_Yapı_"}, {"sid: ", "X"}};
        const QList<Firma> l = firmalar(bt, pf);
        QCOMPARE(l.size(), 4);
        // One row per id: the first customer's names, the 10-digit number over the 11-digit one.
        QCOMPARE(l[0], (Firma{"30", "Arı Yapı", "Arı Yapı", "5555555555"}));
        // Sorting by Turkish-aware names puts "Çağ" between "Arı" and "DAĞ"; by raw character
        // codes it would come after "Zeki".
        QCOMPARE(l[1], (Firma{"8", "Çağ Ltd", "ÇAĞ", "9876543210"}));
        QCOMPARE(l[2], (Firma{"7", "DAĞ", "DAĞ", "0123456789"}));
        QCOMPARE(l[3], (Firma{"9", "Zeki", "", "1111111111"}));

        // The 11-digit number stays when no 10-digit one follows.
        Json yalniz{{"musteriler", {{"12345678901", {{"sirket_id", "5"}, {"ad", "Tek"}}}}}};
        QCOMPARE(firmalar(yalniz, ProgramFirmalari{}).value(0).vkn, QStringLiteral("12345678901"));
        // A pool that is not an object gives an empty list instead of an error.
        QVERIFY(firmalar(Json::array(), ProgramFirmalari{}).isEmpty());
    }

    void secim_yaz_() {
        Json h = _bos_havuz();
        // An empty pool has no "adlar" key; indexing creates it. This name, the result and the
        // error below are planted to show later that clearing the choice leaves them alone.
        h["adlar"]["42"] = "Eski Ad Ltd";
        h["sonuc"]["42"]["utts"] = {{"durum", "tamam"}};
        h["hatalar"]["42"] = Json::array({{{"kod", "utts"}}});
        // Four codes go in and two come out: the unknown one and the repeated one are dropped, and
        // the rest follow the source table's order, not the caller's.
        secim_yaz(h, "42", {"utts", "gib_efatura_alis", "yok_boyle", "utts"});
        JSON_ESIT(h["secim"]["42"], Json::array({"gib_efatura_alis", "utts"}));
        QCOMPARE(secim(h, "42"), (QStringList{"gib_efatura_alis", "utts"}));
        // A stored unknown code is not read.
        h["secim"]["43"] = Json::array({"qr_alis", "bilinmeyen", 5});
        // The stored list is filtered on reading too, and the number 5, which is not even text, is
        // passed over without an error.
        QCOMPARE(secim(h, "43"), QStringList{"qr_alis"});
        QCOMPARE(isaretli_firmalar(h), (QStringList{"42", "43"}));

        // Companies on the board: from the list, else by their pool name, else by the id.
        h["secim"]["44"] = Json::array({"efix"});
        // The list knows just company 43, so 42 has to take its name from the pool and 44, which
        // has none there, shows its id.
        const QList<Firma> liste{{"43", "Çağ Ltd", "ÇAĞ", "1"}};
        const QList<Firma> pano = eklenen_firmalar(h, liste);
        QCOMPARE(pano.size(), 3);
        QCOMPARE(pano[0].sirket_id, QStringLiteral("44"));  // "44" sorts before letters
        QCOMPARE(pano[0].ad, QStringLiteral("44"));
        QCOMPARE(pano[1], liste[0]);
        QCOMPARE(pano[2], (Firma{"42", "Eski Ad Ltd", "", ""}));

        // An empty choice takes the company off the board and keeps the rest of it.
        secim_yaz(h, "42", {});
        QVERIFY(!h["secim"].contains("42"));
        QVERIFY(h["sonuc"].contains("42"));
        QVERIFY(h["hatalar"].contains("42"));
        QCOMPARE(h["adlar"]["42"], Json("Eski Ad Ltd"));
        // Company 42 has lost its choice and is no longer listed, although its results are still
        // in the pool.
        QCOMPARE(isaretli_firmalar(h), (QStringList{"43", "44"}));
    }

    void havuz_oku_yaz() {
        GeciciKok kok;
        const QString yol = havuz_yolu(kok.veri_koku());
        QCOMPARE(yol, kok.veri_koku() + "/Ofis/entegrasyon.json");
        // A file that does not exist reads as the empty pool.
        JSON_ESIT(havuz_oku(yol), _bos_havuz());
        QVERIFY(!_bos_havuz().contains("adlar"));

        // Wrong types repaired (the pool as it was kept aside first), `gece` dropped, unknown
        // codes gone after the next save.
        yaz(yol, R"({"_sema": 1, "secim": {"1": ["utts", "eski_kod"]}, "sonuc": [], "hatalar": 3,
                     "kosular": {"a": 1}, "gece": {"saat": "03:00"}, "adlar": {"1": "Ad"}})");
        Json h = havuz_oku(yol);
        // The lenient read keeps one copy of the file before repairing what it returns. The repair
        // stays in memory: the strict read on the next line still finds the wrong types on disk
        // and throws.
        QCOMPARE(QDir(kok.veri_koku() + "/Ofis/.Eski").entryList(QDir::Files).size(), 1);
        QVERIFY_THROWS_EXCEPTION(DegerHatasi, havuz_oku_kati(yol));
        QVERIFY(h["sonuc"].is_object() && h["sonuc"].empty());
        QVERIFY(h["hatalar"].is_object());
        QVERIFY(h["kosular"].is_array() && h["kosular"].empty());
        QVERIFY(!h.contains("gece"));
        QCOMPARE(h["adlar"]["1"], Json("Ad"));
        // Reading the choice drops "eski_kod" and writing it back stores what is left. Without
        // this step the unknown code would still be in h when the pool is saved.
        secim_yaz(h, "1", secim(h, "1"));
        QVERIFY(havuz_yaz(h, yol));
        const Json yeni = havuz_oku(yol);
        JSON_ESIT(yeni["secim"]["1"], Json::array({"utts"}));
        QVERIFY(!oku(yol).contains("gece"));
        QVERIFY(oku(yol).contains("\"_sema\": 1"));

        // A damaged pool reads empty and is kept aside; the strict read refuses it.
        yaz(yol, "{ bozuk");
        JSON_ESIT(havuz_oku(yol), _bos_havuz());
        // One copy from the wrong types and one from the broken text make two, so the strict read
        // and the read of the healthy saved pool in between added none.
        QCOMPARE(QDir(kok.veri_koku() + "/Ofis/.Eski").entryList(QDir::Files).size(), 2);
        QVERIFY_THROWS_EXCEPTION(DegerHatasi, havuz_oku_kati(yol));

        // A pool of a newer schema is read as it is and never overwritten.
        const QByteArray yeni_sema = R"({"_sema": 2, "secim": {"5": ["qr_alis"]}, "kosular": [], "yeni_alan": true})";
        yaz(yol, yeni_sema);
        const Json okunan = havuz_oku(yol);
        JSON_ESIT(okunan["secim"], (Json{{"5", {"qr_alis"}}}));
        QCOMPARE(okunan["yeni_alan"], Json(true));
        // The refused save answers false, and the bytes on disk must stay exactly as they were.
        // Otherwise an older program would strip fields it does not know from a newer pool.
        QVERIFY(!havuz_yaz(okunan, yol));
        QCOMPARE(oku(yol), yeni_sema);
    }

    // The readable rows are different spellings of 1 September 2026, which is why the test can
    // compare with one fixed day. An empty velon marks text that must not parse.
    void tarih_coz_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("velon");
        QTest::newRow("tek haneli") << "1.9.2026" << "01/09/2026";
        QTest::newRow("noktalı") << "01.09.2026" << "01/09/2026";
        QTest::newRow("eğik çizgi") << " 01/09/2026 " << "01/09/2026";
        QTest::newRow("ISO") << "2026-09-01" << "01/09/2026";
        // With the year first, hyphens are accepted and slashes are not.
        QTest::newRow("yıl başta eğik") << "2026/09/01" << "";
        QTest::newRow("boş") << "" << "";
        // The shape is right but February has no 31st, so the calendar has to be checked as well
        // as the pattern.
        QTest::newRow("olmayan gün") << "31/02/2026" << "";
    }
    void tarih_coz() {
        QFETCH(QString, metin);
        QFETCH(QString, velon);
        const std::optional<QDate> d = entegrasyon::tarih_coz(metin);
        QCOMPARE(d.has_value(), !velon.isEmpty());
        if (d) QCOMPARE(*d, QDate(2026, 9, 1));
        QCOMPARE(velon_tarih(metin), velon);
        QCOMPARE(velon_tarih(QDate(2026, 9, 1)), QStringLiteral("01/09/2026"));
        // An invalid date turns into empty text, the same answer as for unreadable text.
        QCOMPARE(velon_tarih(QDate()), QString());
    }

    void hizli_aralik_data() {
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QDate>("ilk");
        QTest::addColumn<QDate>("son");
        // The days are chosen for the arithmetic of months: e is an ordinary mid-month day, m a
        // 31st whose previous month has 28 days, o the first day of a year, s a 31 March in a leap
        // year.
        const QDate e(2026, 10, 16), m(2026, 3, 31), o(2027, 1, 1), s(2028, 3, 31);
        QTest::newRow("ekim bu ay") << e << "bu_ay" << QDate(2026, 10, 1) << e;
        QTest::newRow("ekim geçen ay") << e << "gecen_ay" << QDate(2026, 9, 1) << QDate(2026, 9, 30);
        // Three months means the current one and the two before it, counted from the first day: 1
        // August to 16 October, not 16 July to 16 October.
        QTest::newRow("ekim üç ay") << e << "son_3_ay" << QDate(2026, 8, 1) << e;
        QTest::newRow("bilinmeyen ad üç ay") << e << "baska" << QDate(2026, 8, 1) << e;
        QTest::newRow("mart sonu geçen ay") << m << "gecen_ay" << QDate(2026, 2, 1) << QDate(2026, 2, 28);
        QTest::newRow("artık yıl şubatı") << s << "gecen_ay" << QDate(2028, 2, 1) << QDate(2028, 2, 29);
        QTest::newRow("yılbaşı geçen ay") << o << "gecen_ay" << QDate(2026, 12, 1) << QDate(2026, 12, 31);
        // Going two months back from January crosses the year: 1 November 2026 to 1 January 2027.
        QTest::newRow("yılbaşı üç ay") << o << "son_3_ay" << QDate(2026, 11, 1) << o;
        // On the first of a month the range is a single day, with both ends equal.
        QTest::newRow("yılbaşı bu ay") << o << "bu_ay" << o << o;
    }
    void hizli_aralik() {
        QFETCH(QDate, bugun);
        QFETCH(QString, ad);
        QFETCH(QDate, ilk);
        QFETCH(QDate, son);
        QCOMPARE(entegrasyon::hizli_aralik(ad, bugun), std::make_pair(ilk, son));
        // The default range is wider than either month choice: from the first day of the previous
        // month up to today.
        QCOMPARE(varsayilan_aralik(QDate(2026, 10, 16)), std::make_pair(QDate(2026, 9, 1), QDate(2026, 10, 16)));
    }

    void tarih_uyar_data() {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("kip");
        QTest::addColumn<bool>("uyar");
        QTest::newRow("ay içinde") << "15/09/2026" << "ay:2026-09" << true;
        QTest::newRow("ay dışında") << "01/10/2026" << "ay:2026-09" << false;
        // With no filter the date is not examined, so even unreadable text passes. Once a filter
        // is set, an unreadable date fails it, as the rows for a given month and for this year
        // show.
        QTest::newRow("süzgeçsiz okunamayan") << "bozuk" << "" << true;
        QTest::newRow("süzgeçsiz boş") << "" << "" << true;
        QTest::newRow("ay okunamayan") << "bozuk" << "ay:2026-09" << false;
        QTest::newRow("bu yıl okunamayan") << "" << "bu_yil" << false;
        QTest::newRow("bu yıl") << "2026-01-02" << "bu_yil" << true;
        QTest::newRow("geçen yıl") << "31.12.2025" << "bu_yil" << false;
        QTest::newRow("önceki ay son gün") << "30/09/2026" << "onceki_ay" << true;
        QTest::newRow("önceki ay dışı") << "01/10/2026" << "onceki_ay" << false;
        QTest::newRow("bu ay bugün") << "16/10/2026" << "bu_ay" << true;
        // This month ends today, not at the month's last day, so 17 October is out when today is
        // the 16th.
        QTest::newRow("bu ay yarın") << "17/10/2026" << "bu_ay" << false;
        QTest::newRow("üç ay başı") << "01/08/2026" << "son_3_ay" << true;
        QTest::newRow("üç ay öncesi") << "31/07/2026" << "son_3_ay" << false;
        // An unknown filter name falls back to the three-month range, as hizli_aralik does with an
        // unknown name.
        QTest::newRow("bilinmeyen süzgeç üç ay") << "01/08/2026" << "garip" << true;
    }
    void tarih_uyar() {
        QFETCH(QString, tarih);
        QFETCH(QString, kip);
        QFETCH(bool, uyar);
        QCOMPARE(entegrasyon::tarih_uyar(tarih, kip, QDate(2026, 10, 16)), uyar);
    }

    void simdi() {
        // Month, day and each part of the time are padded to two digits, so the text has a fixed
        // width of 19 characters.
        QCOMPARE(_simdi(QDateTime(QDate(2026, 9, 3), QTime(7, 5, 9))), QStringLiteral("2026-09-03 07:05:09"));
        QCOMPARE(_simdi().size(), 19);
    }

    void plan_kur_() {
        // Company 2 gets an empty choice, which is the same as not being on the board. Company 4
        // is marked but absent from the list below, so it has no name to sort by.
        Json h = havuz_ile({{"1", {"utts", "gib_efatura_alis"}}, {"2", {}}, {"3", {"qr_alis", "qr_satis"}},
                            {"4", {"efix"}}, {"5", {"turmob_alis"}}});
        const QList<Firma> liste{{"1", "Zeytin Şirketi", "ZEY", ""}, {"3", "", "Çam", ""}, {"5", "Ağaç", "", ""}};

        // Ids given: a company without marked source plans nothing.
        Plan p = plan_kur(h, liste, QStringList{"1", "2"});
        QCOMPARE(p.size(), 1);
        QCOMPARE(p[0].sirket_id, QStringLiteral("1"));
        QCOMPARE(p[0].kaynaklar, (QStringList{"gib_efatura_alis", "utts"}));
        // An empty list of ids plans nothing, while leaving the argument out, as below, means the
        // whole pool. Mixing up the two would start a run for every marked company.
        QVERIFY(plan_kur(h, liste, QStringList{}).isEmpty());

        // Whole pool: nameless first, then by folded name (full name, else short name).
        p = plan_kur(h, liste);
        QStringList sira;
        for (const PlanGirdisi& g : p) sira << g.sirket_id;
        // Company 4 has no name and comes first, then "Ağaç", "Çam" and "Zeytin". Company 3 has no
        // full name, so its short name decides its place.
        QCOMPARE(sira, (QStringList{"4", "5", "3", "1"}));

        // Source filter: "all" marked codes, only named ones, a code no longer marked.
        KaynakSuz suz{{"1", std::nullopt}, {"3", QStringList{"qr_satis", "utts"}}, {"4", QStringList{"utts"}}};
        // The filter can narrow the marked sources but not add to them. Company 1 keeps both
        // codes, 3 loses "utts" because it is not marked, 4 is left with nothing and drops out,
        // and 5 is left out because the filter does not name it. Two entries remain.
        p = plan_kur(h, liste, std::nullopt, suz);
        QCOMPARE(p.size(), 2);
        QCOMPARE(p[0].sirket_id, QStringLiteral("3"));
        QCOMPARE(p[0].kaynaklar, QStringList{"qr_satis"});
        QCOMPARE(p[1].kaynaklar, (QStringList{"gib_efatura_alis", "utts"}));

        // The bytes of plan.json: field order, Turkish letters unescaped, no indentation.
        p[1].ek = Json{{"fatura_detay", true}};
        const QByteArray b = plan_metni(p);
        QVERIFY(b.contains(QStringLiteral("\"ad\":\"Zeytin Şirketi\"").toUtf8()));
        QVERIFY(!b.contains("\\u"));
        QVERIFY(!b.contains('\n'));
        QVERIFY(b.startsWith(R"([{"sirket_id":"3","ad":"","kisa_ad":"Çam","kaynaklar":["qr_satis"]})"));
        // The extra fields stand beside the fixed ones in the same object, after "kaynaklar", and
        // not under a key of their own.
        QVERIFY(b.contains(R"("kaynaklar":["gib_efatura_alis","utts"],"fatura_detay":true})"));
        QProcess py;
        // A real Python parser reads the bytes as UTF-8, which proves that the plan can be read
        // outside this code. The interpreter can be set through the environment; python3 is the
        // default.
        py.start(qEnvironmentVariable("KALEMTO_PYTHON", QStringLiteral("python3")),
                 {"-c", "import json,sys; d=json.loads(sys.stdin.buffer.read().decode('utf-8')); "
                        "print(d[1]['ad'], d[1]['kaynaklar'][1], len(d))"});
        QVERIFY(py.waitForStarted(30000));
        py.write(b);
        // The script reads its input to the end, so without closing the channel it would wait and
        // the test would run into the timeout.
        py.closeWriteChannel();
        QVERIFY(py.waitForFinished(60000));
        QCOMPARE(py.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(py.readAllStandardOutput()).trimmed(), QStringLiteral("Zeytin Şirketi utts 2"));

        // Read back: the same entries with their extra fields; broken entries and unknown
        // codes are left out, anything but a list is no plan.
        Json geri = Json::parse(b.toStdString());
        // Three entries that must be left out, each for its own reason: no company id, no known
        // source code, and not an object at all.
        geri.push_back(Json{{"sirket_id", ""}, {"kaynaklar", {"utts"}}});
        geri.push_back(Json{{"sirket_id", "9"}, {"kaynaklar", {"bilinmeyen"}}});
        geri.push_back("metin");
        const Plan q = plan_coz(geri);
        QCOMPARE(q.size(), 2);
        QCOMPARE(q[0].kisa_ad, QStringLiteral("Çam"));
        QCOMPARE(q[1].kaynaklar, (QStringList{"gib_efatura_alis", "utts"}));
        QCOMPARE(q[1].ek, (Json{{"fatura_detay", true}}));
        // Writing the parsed plan again gives the same bytes, so reading loses neither field order
        // nor extra fields.
        QCOMPARE(plan_metni(q), b);
        QVERIFY(plan_coz(Json::object()).isEmpty());
    }

    void komut_() {
        const QStringList liste = komut("/tmp/hedef", QDate(2026, 9, 1), QDate(2026, 9, 30), "/tmp/hedef/plan.json", false);
        const QStringList ek{"--rapor-indir", "entegrasyon", "--hedef", "/tmp/hedef", "--tarih-ilk", "01/09/2026",
                             "--tarih-son", "30/09/2026", "--plan", "/tmp/hedef/plan.json"};
        // The comparison covers just the tail of the command, because what comes before it is the
        // program and its own arguments, which this test leaves open.
        QCOMPARE(liste.mid(liste.size() - ek.size()), ek);
        QVERIFY(!liste.contains("--firma"));
        QVERIFY(!liste.contains("--sirket-id"));
        QVERIFY(!liste.contains("--getir"));
        const QStringList getir = komut("/tmp/hedef", QDate(2026, 9, 1), QDate(2026, 9, 30), "/tmp/hedef/plan.json", true);
        QCOMPARE(getir.last(), QStringLiteral("--getir"));
        // Asking for a fetch adds one flag at the end and changes nothing else.
        QCOMPARE(getir.mid(0, getir.size() - 1), liste);
    }

    void yarim_kosu_data() {
        QTest::addColumn<QString>("zaman");
        QTest::addColumn<QString>("bas");
        QTest::addColumn<bool>("kosu_getir");
        QTest::addColumn<int>("ulasilmayan");
        QTest::addColumn<bool>("istek_getir");
        QTest::addColumn<bool>("devam");
        // Each row describes a stored run that ended on 30/09/2026, while the request is always 1
        // to 30 September with today as 16 October. A run can be resumed if it is from today, has
        // the same range, left something unreached and covers what is now asked.
        QTest::newRow("bugün, aynı aralık, ulaşılmayan var") << "2026-10-16 09:00:00" << "01/09/2026" << false << 2 << false << true;
        QTest::newRow("getirli koşu listeyi kapsar") << "2026-10-16 09:00:00" << "01/09/2026" << true << 1 << false << true;
        QTest::newRow("getirli koşu getiri kapsar") << "2026-10-16 09:00:00" << "01/09/2026" << true << 1 << true << true;
        // The calendar day decides, not the hours passed: one second before midnight is already
        // another day.
        QTest::newRow("dün") << "2026-10-15 23:59:59" << "01/09/2026" << false << 2 << false << false;
        QTest::newRow("başka aralık") << "2026-10-16 09:00:00" << "02/09/2026" << false << 2 << false << false;
        QTest::newRow("hepsine ulaşıldı") << "2026-10-16 09:00:00" << "01/09/2026" << false << 0 << false << false;
        // A fetch run also produces the list, so it covers both kinds of request. A list run has
        // fetched nothing and cannot stand in for a fetch.
        QTest::newRow("liste koşusu getiri kapsamaz") << "2026-10-16 09:00:00" << "01/09/2026" << false << 2 << true << false;
    }
    void yarim_kosu() {
        QFETCH(QString, zaman);
        QFETCH(QString, bas);
        QFETCH(bool, kosu_getir);
        QFETCH(int, ulasilmayan);
        QFETCH(bool, istek_getir);
        QFETCH(bool, devam);
        Json h = _bos_havuz();
        Json rapor{{"sorgulanamayan", Json::array()}, {"ulasilmayan", Json::array()}};
        for (int i = 0; i < ulasilmayan; ++i) rapor["ulasilmayan"].push_back({{"sid", "1"}, {"kod", "utts"}});
        h["kosular"].push_back({{"zaman", zaman.toStdString()}, {"bas", bas.toStdString()}, {"bit", "30/09/2026"},
                                {"getir", kosu_getir}, {"rapor", rapor}});
        const QDate bugun(2026, 10, 16);
        // The answer is the run's time, which tamamlananlari_cikar takes as its last argument to
        // tell that run's records from others. Empty text means there is nothing to resume.
        QCOMPARE(entegrasyon::yarim_kosu(h, QDate(2026, 9, 1), QDate(2026, 9, 30), istek_getir, bugun),
                 devam ? zaman : QString());
        // Only the newest run counts.
        h["kosular"].push_back({{"zaman", "2026-10-16 10:00:00"}, {"bas", "01/01/2026"}, {"bit", "31/01/2026"}});
        // The newer run has another range and hides the older one, even where the older one alone
        // could be resumed. It also has no "getir" or "rapor", and the search must cope with that.
        QCOMPARE(entegrasyon::yarim_kosu(h, QDate(2026, 9, 1), QDate(2026, 9, 30), istek_getir, bugun), QString());
    }

    void tamamlananlari_cikar_() {
        Json h = havuz_ile({{"1", {"gib_efatura_alis", "gib_efatura_satis", "utts", "efix", "qr_alis"}},
                            {"2", {"utts"}}});
        // Builds a source record for September whose range matches the request below, so that a
        // test varies just the time, the outcome and whether documents were fetched.
        const auto k = [](const char* zaman, const char* durum, bool getir = false) {
            return Json{{"zaman", zaman}, {"bas", "01/09/2026"}, {"bit", "30/09/2026"}, {"getir", getir}, {"durum", durum}};
        };
        const char* YARIM = "2026-10-16 09:00:00";
        kayit(h, "1", "gib_efatura_alis") = k(YARIM, "tamam");
        kayit(h, "1", "gib_efatura_satis") = k(YARIM, "kayit_yok");
        // "menu_yok" and "kayit_yok" count as finished just as "tamam" does: asking again today
        // would give the same answer. "hata" is the one outcome here that stays in the plan.
        kayit(h, "1", "utts") = k(YARIM, "menu_yok");
        kayit(h, "1", "efix") = k(YARIM, "hata");
        kayit(h, "1", "qr_alis") = k("2026-10-16 08:00:00", "tamam");  // another run earlier today
        kayit(h, "2", "utts") = k(YARIM, "tamam");
        // The plan is built from the marked sources alone and still holds six of them; stored
        // results do not shorten it until tamamlananlari_cikar compares the two.
        const Plan plan = plan_kur(h, {{"1", "Bir", "", ""}, {"2", "İki", "", ""}});
        const QDate bas(2026, 9, 1), bit(2026, 9, 30), bugun(2026, 10, 16);

        // Today's finished sources come out; a failed one is asked again; an empty entry goes.
        auto [kalan, n] = tamamlananlari_cikar(plan, h, bas, bit, false, bugun);
        // Four sources of company 1 and one of company 2 come out. Company 2 has nothing left, so
        // its entry disappears instead of staying with an empty list.
        QCOMPARE(n, 5);
        QCOMPARE(kalan.size(), 1);
        QCOMPARE(kalan[0].sirket_id, QStringLiteral("1"));
        QCOMPARE(kalan[0].ad, QStringLiteral("Bir"));
        QCOMPARE(kalan[0].kaynaklar, QStringList{"efix"});

        // With the half-finished run's time, a source finished by another run is asked again.
        std::tie(kalan, n) = tamamlananlari_cikar(plan, h, bas, bit, false, bugun, YARIM);
        // The qr_alis record is from the 08:00 run, not the one being resumed, so it stays in the
        // plan and the count drops from 5 to 4. The remaining codes keep the order they had in the
        // plan.
        QCOMPARE(n, 4);
        QCOMPARE(kalan[0].kaynaklar, (QStringList{"qr_alis", "efix"}));

        // A list-only record does not finish a fetch request; another range or day finishes nothing.
        QCOMPARE(tamamlananlari_cikar(plan, h, bas, bit, true, bugun).second, 0);
        kayit(h, "2", "utts") = k(YARIM, "tamam", true);
        QCOMPARE(tamamlananlari_cikar(plan, h, bas, bit, true, bugun).second, 1);
        // The range has to match at both ends; a last day one day earlier already makes the
        // records useless. The next check asks a day later, when the finished sources are due
        // again.
        QCOMPARE(tamamlananlari_cikar(plan, h, bas, QDate(2026, 9, 29), false, bugun).second, 0);
        QCOMPARE(tamamlananlari_cikar(plan, h, bas, bit, false, QDate(2026, 10, 17)).second, 0);
    }
};

// QTEST_MAIN picks the kind of application object from the Qt modules the test is built with.
QTEST_MAIN(TstEntegrasyon)
#include "tst_entegrasyon.moc"
