// The declaration list over one office fixture: former customers, not-filed rows and company
// twins, hidden companies and views, MUHSGK periods with their marks, sources and due dates,
// the program company map and its cache, the filter lists, the summary cards, the workbook
// export read back by openpyxl, and the deletion of records.
#include "Cekirdek/beyanname/beyanname_takip.h"

#include "Cekirdek/firma/velon_esleme.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "dosya_yardim.h"
#include "gecici_kok.h"
#include "xlsx_python.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

using namespace cekirdek;
using namespace cekirdek::beyanname_takip;
using altyapi::Json;

namespace {

// A value that is not a string, such as a null id or a number, gives a null QString instead of an
// exception. Qt compares null and empty strings as equal, so a check against `QString()` accepts
// both.
QString qs(const Json& j) { return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString(); }

// The key joins identity, type and period with bars, so BETA's KDV1 of August gets
// `3333333333|KDV1|2026-08`. The period is its own argument because a quarterly return carries
// `2026-Q2` while its month is 6. `dosyalar` starts empty, so a record counts as filed but not
// downloaded until a test gives it files.
Json kayit(const char* kim, const char* firma, const char* tur, int yil, int ay, const char* donem) {
    return Json{{"anahtar", std::string(kim) + "|" + tur + "|" + donem},
                {"kimlik", kim},
                {"firma", firma},
                {"kisa_ad", firma},
                {"tur", tur},
                {"donem", donem},
                {"yil", yil},
                {"ay", ay},
                {"velon", {{"beyanOid", std::string("B") + kim}, {"tahakkukOid", nullptr}}},
                {"onay", {{"zaman", "2026-09-20 10:00:00"}}},
                {"dosyalar", Json::object()}};
}

// The record's own key decides its place, so a second record with the same identity, type and
// period replaces the first.
void ekle(Json& havuz, const Json& k) { havuz["kayitlar"][k["anahtar"].get<std::string>()] = k; }

// A shared `sid` is what makes two customers twins; the default leaves the customer without a
// company id.
Json musteri(const char* ad, const char* kisa, const char* sid = "") {
    return Json{{"ad", ad}, {"kisa_ad", kisa}, {"sirket_id", sid}, {"sinif", ""}};
}

// The office: ALFA under its tax and ID numbers (one company id), BETA, the hidden GAMA; BETA
// filed its KDV1 of August; ESKI and PROG are outside the customer list, PROG opened in the
// program.
Json ofis() {
    // All three maps exist but are empty, so each test starts without period marks.
    Json h{{"kayitlar", Json::object()}, {"musteriler", Json::object()}, {"muhsgk_periyot", Json::object()}};
    h["musteriler"]["1111111111"] = musteri("ALFA LTD", "ALFA", "S1");
    h["musteriler"]["22222222222"] = musteri("ALFA LTD", "ALFA", "S1");
    h["musteriler"]["3333333333"] = musteri("BETA AŞ", "BETA", "S3");
    h["musteriler"]["4444444444"] = musteri("GAMA", "GAMA", "S4");
    // BETA is the one listed customer with a record, which is why ALFA turns up as not filed for
    // the same type and month.
    ekle(h, kayit("3333333333", "BETA AŞ", "KDV1", 2026, 8, "2026-08"));
    ekle(h, kayit("5555555555", "ESKI LTD", "KDV1", 2026, 8, "2026-08"));
    ekle(h, kayit("6666666666", "PROG LTD", "KDV1", 2026, 8, "2026-08"));
    return h;
}

// Without this entry PROG LTD would count as a former customer, as ESKI LTD does, since neither is
// in the customer list.
const ProgramFirmalari PROGRAM{{"6666666666", "PROG"}};
// The `sid:` prefix marks a company id, so GAMA is hidden without its tax number being named.
const QSet<QString> GIZLI{"sid:S4"};

// Order and duplicates are kept, so comparing the result checks the sorting and the merging of
// twins along with the names.
QStringList firmalar(const QList<ListeSatiri>& l) {
    QStringList r;
    for (const ListeSatiri& s : l) r << qs(s.kayit["firma"]);
    return r;
}

// The pointer leads into the caller's list: keep that list in a variable, and fetch the pointer
// again after the list is reassigned. It is null when no row has that name, so tests check the
// names or the pointer before they read through it.
const ListeSatiri* bul(const QList<ListeSatiri>& l, const QString& firma) {
    for (const ListeSatiri& s : l)
        if (qs(s.kayit["firma"]) == firma) return &s;
    return nullptr;
}

} // namespace

// Each test builds its own pool in memory, so marks and records added in one do not reach the
// next. The temporary root is shared by all of them, and tests that create company folders in it
// must remove them again.
class TstBeyannameListe : public QObject {
    Q_OBJECT

    GeciciKok kok;
    // No test puts a document in this folder, so the records listed against it have no files on
    // disk.
    QString klasor;

private Q_SLOTS:
    // Qt Test runs this before the other slots and skips them if it fails, so they can rely on the
    // folder being there.
    void initTestCase() {
        QVERIFY(kok.gecerli());
        ayarlar::uygula();
        klasor = kok.yol("B");
        QVERIFY(QDir().mkpath(klasor));
    }

    void musteri_listesi_yokken() {
        Json h = ofis();
        // The records stay while the customers go, so there is nothing left to measure a filer
        // against: ESKI LTD, a former customer elsewhere, is an ordinary row here.
        h["musteriler"] = Json::object();
        const QList<ListeSatiri> l = liste(h, klasor, 2026, 8, "KDV1");
        for (const ListeSatiri& s : l) QVERIFY(!s.kapsam_disi);
        QCOMPARE(firmalar(l), (QStringList{"BETA AŞ", "ESKI LTD", "PROG LTD"}));
        QVERIFY(eski_musteriler(h).isEmpty());
        // Without a list, the not-filed rows come from every identity met in the pool.
        const QList<ListeSatiri> v = liste(h, klasor, 2026, 8, "KDV2");
        QCOMPARE(firmalar(v), (QStringList{"BETA AŞ", "ESKI LTD", "PROG LTD"}));
        for (const ListeSatiri& s : v) QCOMPARE(s.durum, durumlar::VERILMEDI);
    }

    void eski_musteriler_ve_gorunumler() {
        const Json h = ofis();
        // After the type come the search text, the program map, the period filter, the hidden set
        // and the view. ALFA appears through its not-filed row and PROG through the map, while
        // ESKI is dropped as a former customer and GAMA as hidden.
        const QList<ListeSatiri> etkin = liste(h, klasor, 2026, 8, "KDV1", {}, PROGRAM, {}, GIZLI);
        QCOMPARE(firmalar(etkin), (QStringList{"ALFA LTD", "BETA AŞ", "PROG LTD"}));
        QVERIFY(!bul(etkin, "PROG LTD")->kapsam_disi);
        QCOMPARE(bul(etkin, "PROG LTD")->programda, QStringLiteral("PROG"));

        // This view adds the former customers but still keeps hidden companies out, hence the
        // check that GAMA is absent.
        const QList<ListeSatiri> eski = liste(h, klasor, 2026, 8, "KDV1", {}, PROGRAM, {}, GIZLI, GORUNUM_ESKI);
        QVERIFY(bul(eski, "ESKI LTD") && bul(eski, "ESKI LTD")->kapsam_disi);
        QVERIFY(!bul(eski, "GAMA"));
        // 5555555555 and 6666666666 both filed without being customers; the program map takes the
        // second one out of the result.
        QCOMPARE(eski_musteriler(h, {}, "beyanname", PROGRAM), QStringList{"5555555555"});
        // The second argument takes an identity out of the result, and the last one brings in an
        // identity that has no record in the pool.
        QCOMPARE(eski_musteriler(h, {"5555555555"}, "beyanname", PROGRAM, {"7777777777"}), QStringList{"7777777777"});

        // Hidden: shown only in the views that show hidden companies.
        const QList<ListeSatiri> gizli = liste(h, klasor, 2026, 8, "KDV1", {}, PROGRAM, {}, GIZLI, GORUNUM_GIZLI);
        QVERIFY(bul(gizli, "GAMA") && bul(gizli, "GAMA")->gizli);
        QCOMPARE(bul(gizli, "GAMA")->sirket_id, QStringLiteral("S4"));
        const QList<ListeSatiri> yalniz =
            liste(h, klasor, 2026, 8, "KDV1", {}, PROGRAM, {}, GIZLI, GORUNUM_YALNIZ_GIZLI);
        QCOMPARE(firmalar(yalniz), QStringList{"GAMA"});
        // The search finds a row by any of its fields, folded.
        QCOMPARE(firmalar(liste(h, klasor, 2026, 8, "KDV1", "beta a", PROGRAM, {}, GIZLI)), QStringList{"BETA AŞ"});
    }

    void verilmedi_satirlari_ve_ikizler() {
        Json h = ofis();
        QList<ListeSatiri> l = liste(h, klasor, 2026, 8, "KDV1", {}, PROGRAM, {}, GIZLI);
        // This points into `l`, which is assigned again further down; the later checks therefore
        // call `bul` anew instead of using `alfa`.
        const ListeSatiri* alfa = bul(l, "ALFA LTD");
        QVERIFY(alfa);
        QCOMPARE(alfa->durum, durumlar::VERILMEDI);
        QCOMPARE(alfa->durum_metni, DURUM_METNI().at(durumlar::VERILMEDI));
        QCOMPARE(qs(alfa->kayit["donem"]), QStringLiteral("2026-08"));
        // A not-filed row stands for no stored record, so its key is empty and the `verilmedi`
        // flag tells it apart from a real one.
        QCOMPARE(qs(alfa->kayit["anahtar"]), QString());
        QCOMPARE(alfa->kayit["verilmedi"], Json(true));
        QVERIFY(alfa->vade.isEmpty());
        // The amount is absent rather than zero, because the summary counts a zero amount as one
        // that was read.
        QVERIFY(!alfa->tutar);
        QVERIFY(alfa->dosyalar.isEmpty());
        QCOMPARE(alfa->sirket_id, QStringLiteral("S1"));
        // Twins with one company id give one row.
        QCOMPARE(firmalar(l).count("ALFA LTD"), 1);
        // None at all when either identity filed.
        ekle(h, kayit("22222222222", "ALFA LTD", "KDV1", 2026, 8, "2026-08"));
        l = liste(h, klasor, 2026, 8, "KDV1", {}, PROGRAM, {}, GIZLI);
        QCOMPARE(firmalar(l), (QStringList{"ALFA LTD", "BETA AŞ", "PROG LTD"}));
        // The record exists but its `dosyalar` is empty, so the row moves from not filed to not
        // downloaded.
        QCOMPARE(bul(l, "ALFA LTD")->durum, durumlar::INMEDI);
        // No not-filed rows unless type, year and month are all chosen.
        QCOMPARE(liste(h, klasor, 2026, 0, "KDV1", {}, PROGRAM, {}, GIZLI).size(), 3);
    }

    // Each row describes what BETA's MUHSGK line should look like for one mark, month, view and
    // filter. BETA has filed no MUHSGK in this fixture, so the status follows from the mark and
    // the month alone.
    void muhsgk_satirlari_data() {
        QTest::addColumn<QString>("isaret");
        QTest::addColumn<int>("ay");
        QTest::addColumn<QString>("gorunum");
        QTest::addColumn<QString>("suz");
        QTest::addColumn<QString>("durum");  // empty: no row
        QTest::addColumn<QString>("donem");
        QTest::addColumn<QString>("vade");
        QTest::newRow("aylık") << "aylik" << 8 << "" << "" << durumlar::VERILMEDI << "2026-08" << "2026-09-26";
        // August lies inside the quarter July to September, so nothing is expected yet. The row
        // already carries the quarter's period and its due date, the 26th of the month after
        // September.
        QTest::newRow("üç aylık, çeyrek içi") << "uc_aylik" << 8 << "" << "" << durumlar::BEKLENMIYOR << "2026-Q3"
                                              << "2026-10-26";
        // September closes the quarter: period and due date stay those of the August row, but the
        // return now counts as not filed.
        QTest::newRow("üç aylık, çeyrek sonu") << "uc_aylik" << 9 << "" << "" << durumlar::VERILMEDI << "2026-Q3"
                                               << "2026-10-26";
        QTest::newRow("aralık") << "aylik" << 12 << "" << "" << durumlar::VERILMEDI << "2026-12" << "2027-01-26";
        // A company marked `vermez` files no MUHSGK, so the active view and the hidden view leave
        // it out.
        QTest::newRow("vermez, etkin") << "vermez" << 8 << "" << "" << "" << "" << "";
        QTest::newRow("vermez, gizli") << "vermez" << 8 << "gizli" << "" << "" << "" << "";
        // These three views do show the company, with a status of its own and an empty due date
        // because no return is owed.
        for (const char* g : {"eski", "tumu", "yalniz_gizli"})
            QTest::newRow(qPrintable(QStringLiteral("vermez, %1").arg(g)))
                << "vermez" << 8 << g << "" << durumlar::MUHSGK_YOK << "2026-08" << "";
        // Filtering for `vermez` brings the row back even in the view that otherwise drops it.
        QTest::newRow("vermez süzgeci") << "vermez" << 8 << "" << "vermez" << durumlar::MUHSGK_YOK << "2026-08" << "";
        QTest::newRow("aylık süzgeçte üç aylık") << "aylik" << 8 << "" << "uc_aylik" << "" << "" << "";
        // An unmarked company is found under the filter code `bilinmiyor`; its row falls back to
        // the monthly form `2026-08` but gets no due date, since the period is not known.
        QTest::newRow("işaretsiz") << "" << 8 << "" << "bilinmiyor" << durumlar::BELIRSIZ << "2026-08" << "";
    }
    void muhsgk_satirlari() {
        QFETCH(QString, isaret);
        QFETCH(int, ay);
        QFETCH(QString, gorunum);
        QFETCH(QString, suz);
        QFETCH(QString, durum);
        QFETCH(QString, donem);
        QFETCH(QString, vade);
        Json h = ofis();
        // The return value is the number of marks changed, so 1 also proves that BETA was found
        // and had no such mark before.
        if (!isaret.isEmpty()) QCOMPARE(periyot_isaretle(h, {"3333333333"}, isaret), 1);
        // For the yalniz_gizli view BETA is the hidden company.
        const QSet<QString> gizli = gorunum == GORUNUM_YALNIZ_GIZLI ? QSet<QString>{"sid:S3"} : GIZLI;
        const QList<ListeSatiri> l = liste(h, klasor, 2026, ay, MUHSGK, {}, PROGRAM, suz, gizli, gorunum);
        const ListeSatiri* beta = bul(l, "BETA AŞ");
        // An empty expected status means the row must be absent, so there are no fields left to
        // compare.
        if (durum.isEmpty()) {
            QVERIFY(!beta);
            return;
        }
        QVERIFY(beta);
        QCOMPARE(beta->durum, durum);
        QCOMPARE(qs(beta->kayit["donem"]), donem);
        QCOMPARE(beta->vade, vade);
        QCOMPARE(beta->periyot.periyot, isaret);
        // A mark set by hand reports `elle` as its source; without a mark the source is empty too.
        QCOMPARE(beta->periyot.kaynak, isaret.isEmpty() ? QString() : QStringLiteral("elle"));
    }

    void periyot_kaynaklari() {
        Json h = ofis();
        // The rhythm is read from the period text: `2026-Q2` makes ALFA quarterly, while `2026-06`
        // makes BETA monthly although both returns carry month 6.
        ekle(h, kayit("1111111111", "ALFA LTD", "MUHSGK", 2026, 6, "2026-Q2"));
        ekle(h, kayit("1111111111", "ALFA LTD", "MUHSGK", 2026, 3, "2026-Q1"));
        ekle(h, kayit("3333333333", "BETA AŞ", "MUHSGK", 2026, 6, "2026-06"));
        // GAMA has an SGK workplace: monthly, whatever its mark says.
        h["sgk_isyerleri"] = Json::array({Json{{"sirket", "gama"}, {"isyeri", "1"}},
                                          Json{{"sirket", "ZETA"}, {"isyeri", "2"}}});
        // The mark is accepted and counted, yet the resolver below still answers monthly for GAMA,
        // because a workplace outranks a mark.
        QCOMPARE(periyot_isaretle(h, {"4444444444"}, "uc_aylik"), 1);
        const PeriyotCozucu c = periyot_cozucu(h);
        QCOMPARE(c("1111111111"), (Periyot{"uc_aylik", "velon"}));
        QCOMPARE(c("22222222222"), (Periyot{"uc_aylik", "velon"}));  // through its twin
        QCOMPARE(c("3333333333"), (Periyot{"aylik", "velon"}));
        QCOMPARE(c("4444444444"), (Periyot{"aylik", "sgk"}));
        // An unknown identity and an empty one both give the default, open period instead of an
        // error.
        QCOMPARE(c("9999999999"), Periyot{});
        QCOMPARE(c(""), Periyot{});
        // A workplace that matches no customer has no tax number, so it is addressed by its short
        // name behind `kisa:`.
        QCOMPARE(c("kisa:ZETA"), (Periyot{"aylik", "sgk"}));
        const SgkVerenler s = sgk_verenler(h);
        // The workplace `gama` is matched to the customer GAMA despite its case and appears under
        // the tax number; the order is that of the workplace list.
        QCOMPARE(s.sira, (QStringList{"4444444444", "kisa:ZETA"}));
        QCOMPARE(s.adlar.value("4444444444"), (FirmaAdi{"GAMA", "GAMA"}));

        // The workplace matching no customer: a row without identity, shown although all is
        // hidden; gone once a filer carries that short name.
        const QSet<QString> hepsi{"sid:S1", "sid:S3", "sid:S4", "1111111111", "22222222222"};
        QList<ListeSatiri> l = liste(h, klasor, 2026, 8, SGK, {}, PROGRAM, {}, hepsi);
        QCOMPARE(firmalar(l), QStringList{"ZETA"});
        QCOMPARE(qs(l[0].kayit["kimlik"]), QString());
        QVERIFY(!l[0].gizli);
        QCOMPARE(l[0].durum, durumlar::VERILMEDI);
        Json z = kayit("8888888888", "ZETA İNŞAAT", "SGK", 2026, 8, "2026-08");
        // The lower-case short name must still match the workplace ZETA. The view for former
        // customers is needed below because 8888888888 is not in the customer list.
        z["kisa_ad"] = "zeta";
        ekle(h, z);
        l = liste(h, klasor, 2026, 8, SGK, {}, PROGRAM, {}, hepsi, GORUNUM_ESKI);
        QCOMPARE(firmalar(l), QStringList{"ZETA İNŞAAT"});

        // No MUHSGK, no mark, no workplace: open and `belirsiz`.
        Json bos = ofis();
        const QList<ListeSatiri> m = liste(bos, klasor, 2026, 8, MUHSGK, {}, PROGRAM, {}, GIZLI);
        QCOMPARE(bul(m, "ALFA LTD")->durum, durumlar::BELIRSIZ);
        QVERIFY(bul(m, "ALFA LTD")->periyot.acik());
    }

    void isaretler() {
        Json h = ofis();
        QCOMPARE(periyot_isaretle(h, {"1111111111"}, "uc_aylik"), 1);
        // Setting the mark a company already has changes nothing and must count as 0.
        QCOMPARE(periyot_isaretle(h, {"1111111111"}, "uc_aylik"), 0);
        // The mark moves to the group's other identity.
        QCOMPARE(periyot_isaretle(h, {"22222222222", "kisa:X", ""}, "aylik"), 1);
        // One group holds one mark, so ALFA's earlier entry under 1111111111 is gone. The `kisa:`
        // key and the empty identity in the same call were neither stored nor counted.
        QCOMPARE(h["muhsgk_periyot"], (Json{{"22222222222", "aylik"}}));
        // An empty code clears a mark; BETA has none, so nothing changes, whereas ALFA's is
        // removed by the next call.
        QCOMPARE(periyot_isaretle(h, {"3333333333"}, ""), 0);
        QCOMPARE(periyot_isaretle(h, {"22222222222"}, ""), 1);
        QVERIFY(h["muhsgk_periyot"].empty());
        // An unknown code changes nothing.
        QCOMPARE(periyot_isaretle(h, {"1111111111"}, "vermez"), 1);
        // This copy is taken after `vermez` was set, so the comparison below also proves that the
        // refused call did not remove the existing mark.
        const Json once = h;
        try {
            periyot_isaretle(h, {"22222222222"}, "haftalik");
            // Without this line the test would pass silently if the unknown code raised nothing.
            QFAIL("DegerHatasi bekleniyordu");
        } catch (const DegerHatasi& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Bilinmeyen periyot: haftalik"));
        }
        QCOMPARE(h, once);
        // An edited file with two marks in one group: the identity's own mark, else the first.
        h["muhsgk_periyot"] = Json{{"22222222222", "aylik"}, {"1111111111", "uc_aylik"}};
        const PeriyotCozucu c = periyot_cozucu(h);
        QCOMPARE(c("22222222222").periyot, QStringLiteral("aylik"));
        QCOMPARE(c("1111111111").periyot, QStringLiteral("uc_aylik"));
        h["muhsgk_periyot"] = Json{{"22222222222", "aylik"}, {"1111111111", "uc_aylik"}, {"X", "-"}};
        // The new identity joins ALFA's group through S1 but has no mark of its own, so it takes
        // the group's first. That is the quarterly mark of 1111111111, although the braces above
        // name 22222222222 earlier.
        h["musteriler"]["0000000001"] = musteri("ALFA ŞUBE", "AS", "S1");
        QCOMPARE(periyot_cozucu(h)("0000000001").periyot, QStringLiteral("uc_aylik"));
    }

    // The due date is the 26th of the following month, so December 2026 runs over into January
    // 2027. A month outside 1 to 12 or a missing year gives an empty text instead of a wrong date.
    void vadeler_data() {
        QTest::addColumn<int>("yil");
        QTest::addColumn<int>("ay");
        QTest::addColumn<QString>("vade");
        QTest::newRow("aralık") << 2026 << 12 << "2027-01-26";
        QTest::newRow("mart") << 2026 << 3 << "2026-04-26";
        QTest::newRow("13. ay") << 2026 << 13 << "";
        QTest::newRow("sıfırıncı ay") << 2026 << 0 << "";
        QTest::newRow("yıl yok") << 0 << 5 << "";
    }
    void vadeler() {
        QFETCH(int, yil);
        QFETCH(int, ay);
        QFETCH(QString, vade);
        QCOMPARE(muhsgk_vadesi(yil, ay), vade);
    }

    // Without year, month or type the list takes in all records. Names are compared with Ç folded
    // to C and case ignored, so ÇELİK comes before CEVİZ because L precedes V. The two spellings
    // of ÇELİK then tie, and the type decides: KDV1 before KDV2, although the KDV2 record was
    // added first.
    void siralama() {
        Json h{{"kayitlar", Json::object()}, {"musteriler", Json::object()}};
        ekle(h, kayit("1", "CEVİZ", "KDV1", 2026, 8, "2026-08"));
        ekle(h, kayit("2", "ÇELİK", "KDV2", 2026, 8, "2026-08"));
        ekle(h, kayit("3", "çelik", "KDV1", 2026, 8, "2026-08"));
        QCOMPARE(firmalar(liste(h, klasor)), (QStringList{"çelik", "ÇELİK", "CEVİZ"}));
    }

    // Two folders compete for the same tax number and the same company id, to fix which one wins
    // each and what happens when one of them lets go.
    void program_firmalari() {
        const QString firmalar_dizini = kok.firmalar_dizini();
        const QString a = QDir(firmalar_dizini).filePath("A_FIRMA"), b = QDir(firmalar_dizini).filePath("B_FIRMA");
        QVERIFY(QDir().mkpath(a) && QDir().mkpath(b) && QDir().mkpath(QDir(firmalar_dizini).filePath(".gizli")));
        // Spaces and the dash are dropped before comparison, so this is the same number as the one
        // written for B_FIRMA.
        QVERIFY(velon_gonder::esleme_yaz(a, "A MUSTERI", "12 345-678 90"));
        QVERIFY(velon_gonder::esleme_yaz(b, "B MUSTERI", "1234567890"));
        QVERIFY(velon_gonder::kimlik_yaz(a, "77"));
        QVERIFY(velon_gonder::kimlik_yaz(b, "77"));
        ProgramFirmalari m = programdaki_firmalar();
        // The clash is settled differently for the two kinds of key: the tax number goes to
        // B_FIRMA, the company id to A_FIRMA.
        QCOMPARE(m, (ProgramFirmalari{{"1234567890", "B_FIRMA"}, {"sid:77", "A_FIRMA"}}));
        m.clear();  // the caller's copy
        // Two entries again after the clear prove that callers cannot empty the cached map through
        // their copy.
        QCOMPARE(programdaki_firmalar().size(), std::size_t(2));
        QCOMPARE(programda_mi(programdaki_firmalar(), "12 345-678 90"), QStringLiteral("B_FIRMA"));
        // The number 999 is unknown, so the lookup falls back to the company id, whose surrounding
        // spaces are ignored.
        QCOMPARE(programda_mi(programdaki_firmalar(), "999", " 77 "), QStringLiteral("A_FIRMA"));
        QCOMPARE(programda_mi({}, "1234567890", "77"), QString());
        // A written mapping is seen at once.
        QVERIFY(velon_gonder::esleme_yaz(b, "B MUSTERI", "55500011120"));
        // Once B_FIRMA takes another number, the contested one falls to A_FIRMA, which had claimed
        // it all along.
        QCOMPARE(programdaki_firmalar(),
                 (ProgramFirmalari{{"1234567890", "A_FIRMA"}, {"55500011120", "B_FIRMA"}, {"sid:77", "A_FIRMA"}}));
        QVERIFY(QDir(a).removeRecursively());
        // Deleting a folder must show at once as well: its number disappears and the shared
        // company id passes to B_FIRMA.
        QCOMPARE(programdaki_firmalar(), (ProgramFirmalari{{"55500011120", "B_FIRMA"}, {"sid:77", "B_FIRMA"}}));
        // The next test compares whole maps, so a folder left here would make each of its reads
        // look wrong.
        QVERIFY(QDir(b).removeRecursively());
    }

    void program_firmalari_is_parcaciklari() {
        // Workers read the map while a mapping is written: each sees a whole map, old or new.
        const QString c = QDir(kok.firmalar_dizini()).filePath("C_FIRMA");
        QVERIFY(QDir().mkpath(c));
        QVERIFY(velon_gonder::esleme_yaz(c, "C MUSTERI", "1000000001"));
        // These are the two maps a reader may see; an empty map or one holding both numbers counts
        // as torn.
        const ProgramFirmalari once{{"1000000001", "C_FIRMA"}}, sonra{{"20000000022", "C_FIRMA"}};
        // The workers just count bad reads, up to 160 in all; the verdict is given on the test
        // thread once they have ended.
        std::atomic<int> bozuk{0};
        std::vector<std::thread> isciler;
        for (int i = 0; i < 4; ++i)
            isciler.emplace_back([&] {
                for (int j = 0; j < 40; ++j)
                    if (const ProgramFirmalari m = programdaki_firmalar(); m != once && m != sonra) ++bozuk;
            });
        QVERIFY(velon_gonder::esleme_yaz(c, "C MUSTERI", "20000000022"));
        // Joining first makes the count final and ensures that no worker still reads when the
        // folder is removed.
        for (std::thread& t : isciler) t.join();
        QCOMPARE(bozuk.load(), 0);
        QCOMPARE(programdaki_firmalar(), sonra);
        QVERIFY(QDir(c).removeRecursively());
    }

    void kunye_ve_filtre_listeleri() {
        Json h = ofis();
        ekle(h, kayit("3333333333", "BETA AŞ", "GELIR", 2025, 0, "2025"));
        // FORMBA is a later record than the KDV1 of August, yet it must not become the company's
        // last return or appear among the types. Its month does count in the period list.
        ekle(h, kayit("3333333333", "BETA AŞ", "FORMBA", 2026, 9, "2026-09"));
        ekle(h, kayit("3333333333", "BETA AŞ", "OZEL", 2026, 7, "2026-07"));
        const auto k = firma_kunyesi(h);
        QCOMPARE(k.at("3333333333"), (Kunye{"2026-08", "KDV1"}));
        QCOMPARE(kunye_ipucu(k.at("3333333333"), "15.04.2026"),
                 QStringLiteral("Son beyanname: 2026-08 (KDV1) · Son tahsilat: 15.04.2026"));
        QCOMPARE(kunye_ipucu({}, {}, true), QStringLiteral("Bu yılın Velon listesinde yok"));
        QCOMPARE(kunye_ipucu({}), QString());
        // The periods run from newest to oldest; the yearly GELIR record has month 0 and gives no
        // entry.
        QCOMPARE(donemler(h), (QList<std::pair<int, int>>{{2026, 9}, {2026, 8}, {2026, 7}}));

        const QStringList bilinen{"KDV1", "KDV2", "KDV4", "MUHSGK", "SGK", "GGECICI", "KGECICI",
                                  "GELIR", "KURUMLAR", "DAMGA", "TURIZM", "POSET"};
        QCOMPARE(turler(Json::object()), bilinen);
        // A type met in the pool but not among the known ones is appended at the end, so the fixed
        // order stays as it is.
        QCOMPARE(turler(h), bilinen + QStringList{"OZEL"});
    }

    void ozet_kartlari() {
        QCOMPARE(ozet({}), Ozet{});
        // Just the identity, status and amount are filled in; the other fields keep their
        // defaults.
        auto satir = [](const char* kim, const QString& durum, std::optional<double> tutar) {
            ListeSatiri s;
            s.kayit = Json{{"kimlik", kim}};
            s.durum = durum;
            s.tutar = tutar;
            return s;
        };
        const Ozet o = ozet({satir("1", durumlar::TAMAM, 10.0), satir("1", durumlar::TAMAM, 0.0),
                             satir("2", durumlar::OKUNAMADI, std::nullopt), satir("", durumlar::VERILMEDI, std::nullopt),
                             satir("", durumlar::MUHSGK_YOK, std::nullopt), satir("3", durumlar::EKSIK, std::nullopt),
                             satir("4", durumlar::INMEDI, std::nullopt)});
        // The amount 0.0 counts as read, so the two TAMAM rows give 2; rows without an amount are
        // left out.
        QCOMPARE(o.okunan, 2);
        QCOMPARE(o.toplam, 10.0);
        // Identities 1 to 4 give four customers, and the two rows without an identity add one
        // between them.
        QCOMPARE(o.musteri, 5);
        // Seven rows went in; the VERILMEDI and MUHSGK_YOK rows stand for no record and are not
        // counted.
        QCOMPARE(o.satir, 5);
        QCOMPARE(o.tamam, 2);
        QCOMPARE(o.okunamadi, 1);
        QCOMPARE(o.verilmedi, 1);
        // Waiting means files still to come: the EKSIK row and the INMEDI row.
        QCOMPARE(o.bekleyen, 2);
        // Amounts add up in kuruş.
        QList<ListeSatiri> cok;
        // Ten amounts of 10 kuruş make 100 kuruş, which is 1.00.
        for (int i = 0; i < 10; ++i) cok << satir("1", durumlar::TAMAM, 0.1);
        QCOMPARE(ozet(cok).toplam, 1.0);
    }

    void kayit_silme() {
        Json h = ofis();
        const QString dosya = kok.yol("sil/x.pdf");
        QVERIFY(test_destek::dosya_yaz(dosya, "x"));
        // The unknown key is skipped without an error, so two keys give a count of 1 and leave
        // ESKI's and PROG's records.
        QCOMPARE(kayit_sil(h, {"3333333333|KDV1|2026-08", "yok|KDV1|2026-08"}, kok.yol("sil")), 1);
        QCOMPARE(h["kayitlar"].size(), std::size_t(2));
        // The deleted record named no files, so a file that merely lies in the folder must
        // survive.
        QVERIFY(QFileInfo::exists(dosya));
    }

    void excel_disa_aktarim() {
        ListeSatiri a;
        // A company name that looks like a formula must arrive in the workbook as plain text.
        a.kayit = kayit("3333333333", "=SUM(A1)", "KDV1", 2026, 8, "2026-08");
        a.kayit["tahakkuk"] = Json{{"kalemler", Json::array({Json{{"kod", "0015"}, {"ad", "KDV"}},
                                                             Json{{"kod", "1048"}, {"ad", "DAMGA"}}})}};
        a.durum_metni = "Tamam";
        a.tutar = 1234.5;
        a.vade = "2026-09-26";
        a.programda = "BETA";
        ListeSatiri b;
        // This row has no amount, so its cell has to stay blank instead of showing zero.
        b.kayit = kayit("4444444444", "GAMA", "MUHSGK", 2026, 8, "2026-Q3");
        b.periyot = {"uc_aylik", "velon"};
        ListeSatiri c;
        c.kayit = kayit("4444444444", "GAMA", "SGK", 2026, 8, "2026-08");
        // An SGK record has no notice lines here; its workplace numbers fill the notice column
        // instead.
        c.kayit["dosyalar"] = Json{{"isyerleri", Json::array({Json{{"sicil", "111"}}, Json{{"sicil", "222"}}})}};
        const QString yol = kok.yol("liste.xlsx");
        QCOMPARE(excel_aktar({a, b, c}, yol), yol);

        // The script prints one JSON object with the sheet names, the first eleven columns of each
        // row, the number format of column 8 and the cell types of the first data row. Blank cells
        // become empty strings so that the lists can be compared directly.
        const char* BETIK = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb["Beyannameler"]
out = {"sheets": wb.sheetnames, "rows": [], "fmt": [], "types": [], "quote": []}
for r in ws.iter_rows(min_row=1, max_row=ws.max_row):
    out["rows"].append(["" if c.value is None else c.value for c in r[:11]])
for r in range(2, ws.max_row + 1):
    out["fmt"].append(ws.cell(r, 8).number_format)
out["types"] = [ws.cell(2, c).data_type for c in (1, 2, 8)]
out["quote"] = ws.cell(2, 1).quotePrefix
print(json.dumps(out))
)";
        QString hata;
        const QByteArray cikti = destek::python_calistir(QString::fromUtf8(BETIK), {yol}, &hata);
        QVERIFY2(!cikti.isEmpty(), qPrintable(hata));
        const QJsonObject o = QJsonDocument::fromJson(cikti).object();
        QCOMPARE(o["sheets"].toArray().toVariantList(), QVariantList{"Beyannameler"});
        const QJsonArray satirlar = o["rows"].toArray();
        // One header row and three records.
        QCOMPARE(satirlar.size(), 4);
        QCOMPARE(satirlar[0].toArray().toVariantList(),
                 (QVariantList{"Firma", "VKN/TCKN", "Beyanname", "Dönem", "Periyot", "Dosya durumu", "Tahakkuk fiş no",
                               "Ödenecek", "Vade", "Onay zamanı", "Programdaki firma"}));
        QCOMPARE(satirlar[1].toArray().toVariantList(),
                 (QVariantList{"=SUM(A1)", "3333333333", "KDV1", "2026-08", "", "Tamam", "0015 KDV, 1048 DAMGA", 1234.5,
                               "2026-09-26", "2026-09-20 10:00:00", "BETA"}));
        QCOMPARE(satirlar[2].toArray()[4].toString(), QStringLiteral("3 Aylık"));
        QCOMPARE(satirlar[2].toArray()[7].toString(), QString());
        QCOMPARE(satirlar[3].toArray()[6].toString(), QStringLiteral("111, 222"));
        // The name and the tax number are text and the amount is a number, so the formula-like
        // name is not evaluated and the amount can still be summed.
        QCOMPARE(o["types"].toArray().toVariantList(), (QVariantList{"s", "s", "n"}));
        QVERIFY(o["quote"].toBool());
        // The format covers the rows without an amount too.
        for (const QJsonValue& f : o["fmt"].toArray()) QCOMPARE(f.toString(), QStringLiteral("#,##0.00"));

        // A folder that cannot hold the file: the writer's failure reaches the caller.
        QVERIFY(test_destek::dosya_yaz(kok.yol("dosya"), "x"));
        // `dosya` is a regular file, so no path can exist beneath it.
        QVERIFY_THROWS_EXCEPTION(std::exception, excel_aktar({a}, kok.yol("dosya/liste.xlsx")));
    }
};

// No window system is needed here. The moc include below is required because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TstBeyannameListe)
#include "tst_beyanname_liste.moc"
