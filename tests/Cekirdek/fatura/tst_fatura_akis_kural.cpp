// The company's invoice rule file and what lives in it: the chart leaves and their cache, the
// VAT matrix with its lookup and its one writer, the column roles, the accounting rules
// (matching, one rule per target, signatures, merging, the writer), every refusal sentence of
// the writers with the file left as it was, and the summary and archiving of an import list.
#include "Altyapi/atomik_dosya.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_akis_ic.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/json_esit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <thread>

using namespace cekirdek;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
using test_destek::FirmaKurucu;

// Test tables can hold an optional number in a column only when its type is known to Qt's
// meta-object system, and the macro has to stand at global scope, outside the unnamed namespace
// below. An empty optional in a row means "no rate" or "not an amount".
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// F is the company with a chart of accounts. PLANSIZ has a folder but no chart is ever written for
// it, so it drives the branches where the leaf list is empty and the writers refuse.
const QString F = QStringLiteral("DEMO");
const QString PLANSIZ = QStringLiteral("PLANSIZ");

const QList<QPair<QString, QString>> PLAN{
    {"1", "KASA GRUBU"},          {"10", "KASA"},          {"100", "MERKEZ KASA"},
    {"191", "İNDİRİLECEK KDV"},   {"191.01", "İND KDV"},    {"191.01.10", "İND KDV %10"},
    {"191.01.20", "İND KDV %20"}, {"391", "HESAPLANAN"},    {"391.01", "HES KDV"},
    {"391.01.10", "HES KDV %10"}, {"391.01.20", "HES KDV %20"}, {"320.01.001", "TEDARİKÇİ A"},
    {"320.01.002", "TEDARİKÇİ B"}, {"770", "GENEL YÖNETİM"}, {"770.01.005", "KIRTASİYE"},
    {"760.01.001", "PAZARLAMA"}};

// A file that cannot be opened gives empty bytes, the same as an empty file. Callers use it to
// compare a file before and after a call, so a file that vanished shows up as a difference from
// its earlier content.
QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the disk directly and not through fa::_kural_oku, so that a check on what a writer saved
// does not depend on the cache that is itself under test.
Json dosya(const QString& yol) { return Json::parse(oku(yol).toStdString()); }

Json js(const char* metin) { return Json::parse(metin); }

// The writers take a list of objects while the test inputs are JSON arrays. The order is kept,
// which matters for rule numbers and for the order of refusals.
QList<Json> liste(const Json& j) {
    QList<Json> l;
    for (const Json& e : j) l.append(e);
    return l;
}

// Keeps the order of the pairs, so comparing the result also checks how the chart leaves are
// sorted.
QStringList kodlar(const QList<QPair<QString, QString>>& l) {
    QStringList k;
    for (const auto& [kod, ad] : l) k << kod;
    return k;
}

// The writer's temporaries left beside the rule file.
QStringList gecici_dosyalar(const QString& yol) {
    // The pattern is the rule file's own name followed by ".yeni" and anything after it. Hidden
    // entries and folders are listed as well, so a leftover cannot slip past by its attributes. A
    // missing folder gives an empty list.
    return QFileInfo(yol).dir().entryList({QFileInfo(yol).fileName() + ".yeni*"}, QDir::AllEntries | QDir::Hidden);
}

// Sets the modification time by hand, so that tests of the caches do not depend on how fast they
// run. ReadWrite gives the handle write access without truncating the content. A failing QVERIFY
// leaves this helper, not the test that called it.
void zaman_koy(const QString& yol, const QDateTime& z) {
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(z, QFileDevice::FileModificationTime));
}

// A temporary root with the two companies, built anew in each test that needs files. The caches
// belong to the process and are looked up by company, while each test reuses the code DEMO; they
// are therefore dropped both before the companies are built and when the test ends, or one test
// could be answered with another's chart or rules. The root is declared first so that it is
// destroyed last, after the companies standing in it.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f, plansiz;
    Ortam() {
        ayarlar::uygula();
        fa::onbellegi_dus();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        f->plan_yaz(PLAN);
        plansiz = std::make_unique<FirmaKurucu>(kok.veri_koku(), PLANSIZ);
    }
    ~Ortam() { fa::onbellegi_dus(); }
    QString kural() const { return fa::kural_yolu(F); }
    // A pool with the given lists and records, written through the pool's own writer.
    void havuz(const QList<Json>& kayitlar, const QList<Json>& listeler) const {
        QVERIFY(fa::_havuz_yaz(f->dizin(), kayitlar, listeler));
    }
};

// Covers conditions with exactly one value. "arasinda" needs a second limit in "deger2" and "bos"
// takes no value, so tests write those two out by hand.
Json kosul(const char* alan, const char* tip, const char* deger) {
    return Json{{"alan", alan}, {"tip", tip}, {"deger", deger}};
}

} // namespace

// Tests of the rule file from the outside in: first its reading and caching, then the writers that
// share it. Each writer owns one key ("kdv", "muhasebe", "muhasebe_kurallari") and must carry the
// others over, which is why tests plant foreign keys and look for them afterwards. A slot whose
// name ends in _data fills the rows for the slot of the same name, and Qt runs that one once for
// each row. Slots share nothing but the process-wide caches and read counters, so counters are
// compared with a starting value taken inside the test.
class TstFaturaAkisKural : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- The rule file -------------------------------------------------------------------------

    void kural_dosyasi_okuma() {
        // The path is the same whether asked for by company or by folder, and a company without a
        // rule file reads as an empty object, not as an error.
        Ortam o;
        QCOMPARE(o.kural(), QDir(o.f->dizin()).filePath("Firma_Ozel_Kurallar/fatura_kurallari.json"));
        QCOMPARE(o.kural(), fa::dizin_kural_yolu(o.f->dizin()));
        JSON_ESIT(fa::_kural_oku(F), Json::object());
        // One text that is no JSON and two that are valid JSON but no object. Readers treat the
        // three alike, as if there were no file, while the writers refuse such a file instead of
        // replacing it; the last rows of retler_data hold that other half.
        for (const QByteArray& bozuk : {QByteArray("{bozuk"), QByteArray("[1, 2]"), QByteArray("\"metin\"")}) {
            o.f->dosya_yaz("Firma_Ozel_Kurallar/fatura_kurallari.json", bozuk);
            JSON_ESIT(fa::_kural_oku(F), Json::object());
            QVERIFY(fa::kdv_tanimlari(F).isEmpty());
            QVERIFY(fa::muhasebe_kurallari(F).isEmpty());
            // With no usable file the role comes from guessing at the column title, which
            // "kayitli" false tells the caller.
            QCOMPARE(fa::sutun_rolleri(F, QStringList{"KDV %20"}).value("KDV %20").kayitli, false);
        }
        // A byte order mark, as some editors put at the start of a file, is skipped before
        // parsing.
        o.f->dosya_yaz("Firma_Ozel_Kurallar/fatura_kurallari.json", "\xEF\xBB\xBF{\"firma\": \"DEMO\", \"x\": 1}");
        JSON_ESIT(fa::_kural_oku(F), js(R"({"firma": "DEMO", "x": 1})"));
    }

    // The object read is kept, and the file is read again whenever it changed: on disk by
    // another writer (another size; the same size and time within the clock's tick), through
    // the one writer, removed or replaced by a folder. An object handed out never changes.
    void kural_dosyasi_degisince_yeniden_okunur() {
        Ortam o;
        const QString goreli = QStringLiteral("Firma_Ozel_Kurallar/fatura_kurallari.json");
        const QString yol = o.f->dosya_yaz(goreli, R"({"ozel": 1})");
        // An hour back lies well outside the clock's tick, so for this first part the file's size
        // and time are enough to tell whether it changed.
        const QDateTime eski = QDateTime::currentDateTime().addSecs(-3600);
        zaman_koy(yol, eski);
        JSON_ESIT(fa::_kural_oku(F), js(R"({"ozel": 1})"));
        // Taken after the read above has filled the cache. The counter runs on through the whole
        // process, so only the difference from here has a meaning.
        const int okuma = fa::_kural_okuma_sayisi();
        // This pointer is held through all the changes below. The check near the end shows that a
        // new read puts another object in the cache instead of altering the one already handed
        // out.
        const std::shared_ptr<const Json> ilk = fa::_kural_dosyasi(F);
        JSON_ESIT(*ilk, js(R"({"ozel": 1})"));
        QCOMPARE(fa::_kural_okuma_sayisi(), okuma);  // kept, not read again

        // Another writer, another size.
        o.f->dosya_yaz(goreli, R"({"ozel": 22})");
        // The old time is put back so that only the size differs: {"ozel": 1} has 11 bytes and
        // {"ozel": 22} has 12.
        zaman_koy(yol, eski);
        JSON_ESIT(fa::_kural_oku(F), js(R"({"ozel": 22})"));
        QVERIFY(fa::kdv_tanimlari(F).isEmpty());

        // The same size and the same time, written just now: the bytes tell them apart.
        const QDateTime simdi = QDateTime::currentDateTime();
        o.f->dosya_yaz(goreli, R"({"kdv": 1})");
        zaman_koy(yol, simdi);
        // This read is needed between the two writes. It puts the first content in the cache, so
        // the second read has something stale to return if the bytes were not compared.
        JSON_ESIT(fa::_kural_oku(F), js(R"({"kdv": 1})"));
        o.f->dosya_yaz(goreli, R"({"kdv": 2})");
        zaman_koy(yol, simdi);
        // Guards the case itself: both texts have 10 bytes. If someone edits one to another
        // length, the size would give the change away and the test would no longer reach the
        // comparison of bytes.
        QCOMPARE(QFileInfo(yol).size(), qint64(QByteArray(R"({"kdv": 1})").size()));
        JSON_ESIT(fa::_kural_oku(F), js(R"({"kdv": 2})"));
        JSON_ESIT(*fa::_kural_dosyasi(F), js(R"({"kdv": 2})"));

        // Through the one writer: seen at once, every reader of the file included.
        fa::velon_getir_yaz(F, false);
        QCOMPARE(fa::velon_getir(F), false);
        // The writer changed its own key and carried over "kdv", even though a bare 2 is no valid
        // VAT matrix. Unknown or odd content under other keys is not tidied up on the way.
        QCOMPARE(fa::_kural_oku(F)["kdv"], Json(2));
        fa::velon_getir_yaz(F, true);
        QCOMPARE(fa::velon_getir(F), true);
        JSON_ESIT(*ilk, js(R"({"ozel": 1})"));

        // Gone, or a folder in its place: an empty object.
        QVERIFY(QFile::remove(yol));
        JSON_ESIT(fa::_kural_oku(F), Json::object());
        // A missing key means true, so a company without a rule file has this setting switched on.
        QCOMPARE(fa::velon_getir(F), true);
        // Makes a folder that bears the rule file's name, which exists but cannot be read as a
        // file.
        QVERIFY(QDir().mkpath(yol));
        JSON_ESIT(fa::_kural_oku(F), Json::object());
        // The folder has to go before a file can be written under the same name. The false read
        // afterwards shows that the empty result for the folder was not kept.
        QVERIFY(QDir(yol).removeRecursively());
        o.f->dosya_yaz(goreli, R"({"velon_getir": false})");
        QCOMPARE(fa::velon_getir(F), false);
    }

    // The writer's file-system failure reaches the caller and the old file stays.
    void yazma_hatasi_eski_dosyayi_birakir() {
        Ortam o;
        const QString yol = o.f->json_yaz("Firma_Ozel_Kurallar/fatura_kurallari.json", js(R"({"ozel": [1]})"));
        const QByteArray once = oku(yol);
        // The hook makes this one path behave as if it were held by someone else, so that
        // replacing the file fails at the last step, after the writer has prepared its new
        // content.
        altyapi::tutulan_yol_kancasi(yol);
        QVERIFY_THROWS_EXCEPTION(std::filesystem::filesystem_error,
                                 fa::sutun_rolleri_yaz(F, js(R"({"Toplam": "odenecek"})")));
        // Cleared before the checks, so that the simulated failure does not carry over to later
        // writes.
        altyapi::tutulan_yol_kancasi({});
        QCOMPARE(oku(yol), once);
        QCOMPARE(gecici_dosyalar(yol), QStringList());
    }

    // A company folder that is gone does not come back through a definition write.
    void silinmis_firma_geri_gelmez() {
        Ortam o;
        // The role writer needs no chart, so it is the missing folder that stops it here. If the
        // writer simply created the folders on its path, a deleted company would reappear with
        // nothing but a rule file in it.
        QVERIFY_THROWS_EXCEPTION(DegerHatasi, fa::sutun_rolleri_yaz("YOK_FIRMA", js(R"({"Toplam": "odenecek"})")));
        QVERIFY(!QFileInfo::exists(QDir(o.kok.firmalar_dizini()).filePath("YOK_FIRMA")));
    }

    // Two writers of different keys in two threads never lose one another's last write.
    void yazarlar_birbirini_ezmez() {
        Ortam o;
        // Loads the chart into the cache before the threads start, and proves that there is one,
        // since the VAT writer refuses to work without a chart.
        QVERIFY(!fa::plan_secenekleri(F).isEmpty());
        // The last pass has i = 24, which is even, so the role ends as "yok" and the rate as 24.
        // An even N would end on "odenecek" and the expectation below would have to change. Rates
        // must also stay within 0 to 100, which limits N to 101.
        const int N = 25;
        std::thread a([&] {
            for (int i = 0; i < N; ++i) fa::sutun_rolleri_yaz(F, Json{{"Toplam", i % 2 ? "odenecek" : "yok"}});
        });
        // Both threads read the whole file, change their own key and write it back. Were those
        // three steps not done under one lock, a thread could put back the other's key as it was
        // before the other's last write, and one of the two final values below would be older than
        // expected.
        std::thread b([&] {
            for (int i = 0; i < N; ++i)
                fa::kdv_tanim_yaz(F, {Json{{"oran", i}, {"tur", "normal"}, {"hesap", {{"kod", "391.01.20"}}}}});
        });
        a.join();
        b.join();
        const Json d = dosya(o.kural());
        JSON_ESIT(d["muhasebe"], js(R"({"Toplam": {"rol": "yok"}})"));
        QCOMPARE(d["kdv"][0]["oran"].get<double>(), double(N - 1));
        QCOMPARE(d["firma"].get<std::string>(), std::string("DEMO"));
    }

    // ---- Chart leaves ----------------------------------------------------------------------------

    void plan_yapraklari_data() {
        // Expected leaves are given in sorted order, while the chart may be listed in any: the
        // first row has 770 before 760.01 and gets them back the other way round.
        QTest::addColumn<QStringList>("plan");
        QTest::addColumn<QStringList>("yapraklar");
        QTest::newRow("ara düzey yok") << QStringList{"770", "770.01.005", "760.01"}
                                       << QStringList{"760.01", "770.01.005"};
        // Without dots a longer code still counts as a child: 1 is over 10 and 10 is over 100, so
        // 100 is the leaf. 102.01 has nothing under it and stays.
        QTest::newRow("noktasız başlıklar") << QStringList{"1", "10", "100", "102.01"} << QStringList{"100", "102.01"};
        QTest::newRow("tek düzey") << QStringList{"102", "320"} << QStringList{"102", "320"};
        QTest::newRow("kök ve kırılım") << QStringList{"320", "320.01", "320.01.01.001", "320.02"}
                                        << QStringList{"320.01.01.001", "320.02"};
    }
    // The names are made from the codes, so that the loop below can prove that sorting and
    // filtering kept each name with its own code. The raw chart must still have its headings, and
    // a company without a chart gives empty lists from both readers.
    void plan_yapraklari() {
        QFETCH(QStringList, plan);
        QFETCH(QStringList, yapraklar);
        Ortam o;
        QList<QPair<QString, QString>> hesaplar;
        for (const QString& k : plan) hesaplar.append({k, "HESAP " + k});
        o.f->plan_yaz(hesaplar);
        const QList<QPair<QString, QString>> l = fa::plan_secenekleri(F);
        QCOMPARE(kodlar(l), yapraklar);
        for (const auto& [kod, ad] : l) QCOMPARE(ad, "HESAP " + kod);
        QCOMPARE(fa::_plan_ham(F).size(), plan.size());
        QVERIFY(fa::plan_secenekleri(PLANSIZ).isEmpty());
        QVERIFY(fa::_plan_ham(PLANSIZ).isEmpty());
    }

    // Follows the read counter through hits, changes and the size limit of the cache. Each
    // expected number is the starting value plus the reads so far, so a step inserted in the
    // middle shifts the numbers after it.
    void plan_onbellegi() {
        Ortam o;
        const QString yol = QDir(o.f->dizin()).filePath("Hesap_Plani/hesap_plani_firma.xlsx");
        const int ilk = fa::_plan_okuma_sayisi();
        QCOMPARE(fa::plan_secenekleri(F).size(), 9);
        QCOMPARE(fa::_plan_okuma_sayisi(), ilk + 1);
        QCOMPARE(fa::plan_secenekleri(F).size(), 9);
        QCOMPARE(fa::_plan_ham(F).size(), PLAN.size());
        // The leaves and the raw chart are served from the same read, so asking for both, and for
        // the leaves twice, costs one.
        QCOMPARE(fa::_plan_okuma_sayisi(), ilk + 1);
        // A definition write drops only the contexts, never the chart.
        fa::sutun_rolleri_yaz(F, js(R"({"Toplam": "odenecek"})"));
        fa::plan_secenekleri(F);
        QCOMPARE(fa::_plan_okuma_sayisi(), ilk + 1);

        // A changed chart is read again.
        o.f->plan_yaz({{"100", "KASA"}, {"102.01", "BANKA"}});
        // The writing may fall within the same clock tick as the earlier one, so the time is moved
        // to make the change certain to be seen.
        zaman_koy(yol, QDateTime::currentDateTime().addSecs(-3600));
        QCOMPARE(kodlar(fa::plan_secenekleri(F)), (QStringList{"100", "102.01"}));
        QCOMPARE(fa::_plan_okuma_sayisi(), ilk + 2);
        // Only the time changes here, not the content, and that alone causes another read.
        zaman_koy(yol, QDateTime::currentDateTime().addSecs(-7200));
        fa::plan_secenekleri(F);
        QCOMPARE(fa::_plan_okuma_sayisi(), ilk + 3);

        // Eight companies fit; the ninth empties the cache.
        QList<std::shared_ptr<FirmaKurucu>> firmalar;
        // Pointers are used because the list needs elements that can be copied. Building a company
        // and writing its chart does not count as a read.
        for (int i = 1; i <= 8; ++i) {
            firmalar.append(std::make_shared<FirmaKurucu>(o.kok.veri_koku(), QStringLiteral("F%1").arg(i)));
            firmalar.last()->plan_yaz({{"100", "KASA"}});
        }
        // F is already in the cache, so these seven make eight entries: three reads so far plus
        // seven gives ten. Asking for F again is then still a hit. The eighth new company would be
        // the ninth entry, so the cache is emptied and one read made, eleven; F was thrown out
        // with the rest and has to be read again, twelve.
        for (int i = 0; i < 7; ++i) fa::plan_secenekleri(firmalar[i]->firma());
        QCOMPARE(fa::_plan_okuma_sayisi(), ilk + 10);
        fa::plan_secenekleri(F);
        QCOMPARE(fa::_plan_okuma_sayisi(), ilk + 10);
        fa::plan_secenekleri(firmalar[7]->firma());
        QCOMPARE(fa::_plan_okuma_sayisi(), ilk + 11);
        fa::plan_secenekleri(F);
        QCOMPARE(fa::_plan_okuma_sayisi(), ilk + 12);
        // A drop without company empties it as well.
        fa::onbellegi_dus();
        fa::plan_secenekleri(F);
        QCOMPARE(fa::_plan_okuma_sayisi(), ilk + 13);
    }

    // ---- VAT matrix ------------------------------------------------------------------------------

    void kdv_tablolari() {
        // These tables fix what other tests lean on: a type belongs to one direction, the general
        // withholding type stands last, and "tevkifat_6_10" is unknown, which is why the refusal
        // rows use it as their bad type.
        QCOMPARE(fa::KDV_TURLERI().size(), 12);
        QCOMPARE(fa::KDV_TURLERI().last().kod, fa::GENEL_TEVKIFAT_TURU);
        QCOMPARE(fa::KDV_TUR_ADLARI().value("ithal"), QString("İthalde ödenen"));
        QCOMPARE(fa::KDV_TUR_YONU().value("tevkifat_9_10"), QString("satis"));
        QVERIFY(!fa::KDV_TUR_ADLARI().contains("tevkifat_6_10"));
        QCOMPARE(fa::KDV_VARSAYILAN().value("alis"), QString("yurtici"));
    }

    // Two halves: reading the old row form, with one rate and two accounts, and writing the
    // present form of one account per rate and type. The extra keys "ozel" and "velon_kayitlar"
    // are there to be found unchanged after the write.
    void eski_kdv_satiri_ve_yazim() {
        Ortam o;
        o.f->json_yaz("Firma_Ozel_Kurallar/fatura_kurallari.json",
                      js(R"({"ozel": {"a": [1, "b"]}, "kdv": [
                            {"oran": 20, "hesaplanan": {"kod": "391.01.20", "ad": "H"}, "indirilecek": {"kod": "191.01.20"}},
                            {"oran": 10, "hesaplanan": {"kod": " "}, "indirilecek": {"kod": "191.01.10"}}],
                            "velon_kayitlar": [{"no": 1}]})"));
        // An old row splits into up to two cells: "hesaplanan" becomes the type normal and
        // "indirilecek" becomes yurtici. The row for 20 gives two cells; the one for 10 gives one,
        // because its first code is only a space. A missing name reads as empty text, and cells
        // come sorted by rate.
        JSON_ESIT(Json(fa::kdv_tanimlari(F)), js(R"([
            {"oran": 10, "tur": "yurtici", "hesap": {"kod": "191.01.10", "ad": ""}},
            {"oran": 20, "tur": "yurtici", "hesap": {"kod": "191.01.20", "ad": ""}},
            {"oran": 20, "tur": "normal", "hesap": {"kod": "391.01.20", "ad": "H"}}])"));

        // The writer: a pair or an object as account, the chart's names, a general withholding
        // cell repeating its rate's normal account and a row without account left out, sorted.
        const QString yol = fa::kdv_tanim_yaz(F, liste(js(R"([
            {"oran": "20", "tur": "normal", "hesap": ["391.01.20", "yanlış ad"]},
            {"oran": 20, "tur": "tevkifat", "hesap": {"kod": "391.01.20"}},
            {"oran": 10, "tur": "sorumlu", "hesap": {"kod": ""}},
            {"oran": 20.001, "tur": " yurtici ", "hesap": {"kod": " 191.01.20 "}},
            {"oran": 10, "tur": "tevkifat", "hesap": {"kod": "391.01.10"}}])")));
        QCOMPARE(yol, o.kural());
        const Json d = dosya(yol);
        // Five rows went in and three remain. The text "20" becomes a number and 20.001 is rounded
        // to 20. The tevkifat cell at 20 goes because it repeats 391.01.20, the normal account of
        // that rate; the one at 10 stays because the input has no normal cell for 10. The row
        // without a code is dropped, and "yanlış ad" gives way to the chart's name.
        JSON_ESIT(d["kdv"], js(R"([
            {"oran": 10, "tur": "tevkifat", "hesap": {"kod": "391.01.10", "ad": "HES KDV %10"}},
            {"oran": 20, "tur": "yurtici", "hesap": {"kod": "191.01.20", "ad": "İND KDV %20"}},
            {"oran": 20, "tur": "normal", "hesap": {"kod": "391.01.20", "ad": "HES KDV %20"}}])"));
        JSON_ESIT(d["ozel"], js(R"({"a": [1, "b"]})"));
        JSON_ESIT(d["velon_kayitlar"], js(R"([{"no": 1}])"));
        QCOMPARE(d["firma"].get<std::string>(), std::string("DEMO"));
        QCOMPARE(altyapi::qs(d["_"].get<std::string>()), fa::KURAL_NOTU);
        // The note is placed at the front, so that someone opening the file by hand meets it
        // first. That works because the JSON type keeps the order of its keys.
        QCOMPARE(altyapi::qs(d.begin().key()), QString("_"));
        QCOMPARE(fa::kdv_tanimlari(F).size(), 3);
    }

    // The rows go through the lookup's choices: the default type of a direction, the single
    // fallback, and the cases that must end without an account. An empty code means that nothing
    // may be found; a near miss must not be answered with some other account.
    void kdv_hesabi_data() {
        QTest::addColumn<std::optional<double>>("oran");
        QTest::addColumn<QString>("yon");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("kod");
        const std::optional<double> yirmi = 20;
        QTest::newRow("satış türsüz normal") << yirmi << "satis" << "" << "391.01.20";
        QTest::newRow("alış türsüz yurtiçi") << yirmi << "alis" << "" << "191.01.20";
        // At 20 there is no cell for general withholding, so the normal account of the same rate
        // is used. At 10, in the next row, such a cell exists and wins with 391.01.11. The
        // fallback is what lets the writer leave out a withholding cell that repeats the normal
        // account.
        QTest::newRow("genel tevkifat normale düşer") << yirmi << "satis" << "tevkifat" << "391.01.20";
        QTest::newRow("kendi hücresi önce") << std::optional<double>(10) << "satis" << "tevkifat" << "391.01.11";
        // The fallback is for the general withholding type. A type with its own share, such as
        // 5/10, finds nothing when its cell is missing, and "sorumlu" does not borrow the account
        // of yurtici either.
        QTest::newRow("oranlı tevkifat düşmez") << yirmi << "satis" << "tevkifat_5_10" << "";
        QTest::newRow("sorumlu yurtiçiye düşmez") << yirmi << "alis" << "sorumlu" << "";
        // A type is looked up only in its own direction: a cell for yurtici exists at 20, yet a
        // sales invoice may not use it.
        QTest::newRow("alış türü satışta") << yirmi << "satis" << "yurtici" << "";
        QTest::newRow("tanınmayan tür") << yirmi << "satis" << "bilinmez" << "";
        QTest::newRow("oran yok") << std::optional<double>() << "satis" << "" << "";
        QTest::newRow("yön yok") << yirmi << "" << "normal" << "";
        // The rate 20.004 is rounded before it is compared with the cell's 20, and the blanks
        // around the type are trimmed.
        QTest::newRow("oran yuvarlanır") << std::optional<double>(20.004) << "satis" << " normal " << "391.01.20";
        QTest::newRow("oranın hücresi yok") << std::optional<double>(1) << "satis" << "" << "";
        // The first cell for 10 and normal has an empty code. The search passes over it and goes
        // on to the second, where stopping at the first match would give no account.
        QTest::newRow("boş hesaplı hücre atlanır") << std::optional<double>(10) << "satis" << "" << "391.01.10";
    }
    void kdv_hesabi() {
        QFETCH(std::optional<double>, oran);
        QFETCH(QString, yon);
        QFETCH(QString, tur);
        QFETCH(QString, kod);
        // The lookup works on the cells it is handed and needs no company or file, so this test
        // builds no Ortam. Two cells for 10 and normal could not come from the writer, which
        // refuses duplicates, but a list given directly can hold them.
        const QList<Json> hucreler = liste(js(R"([
            {"oran": 10, "tur": "normal", "hesap": {"kod": "", "ad": ""}},
            {"oran": 10, "tur": "normal", "hesap": {"kod": "391.01.10", "ad": "HES 10"}},
            {"oran": 10, "tur": "tevkifat", "hesap": {"kod": "391.01.11", "ad": "TEV 10"}},
            {"oran": 20, "tur": "yurtici", "hesap": {"kod": "191.01.20", "ad": "İND 20"}},
            {"oran": 20, "tur": "normal", "hesap": {"kod": "391.01.20", "ad": "HES 20"}}])"));
        const QPair<QString, QString> h = fa::kdv_hesabi(hucreler, oran, yon, tur);
        QCOMPARE(h.first, kod);
        // Code and name go together: without an account both are empty, so a caller never gets a
        // name with no code.
        if (kod.isEmpty()) QCOMPARE(h.second, QString());
        else QVERIFY(!h.second.isEmpty());
    }

    // ---- Every refusal of the writers -----------------------------------------------------------

    void retler_data() {
        // One row for each refusal: which writer, for which company, on what existing file, with
        // what input, and the exact sentence expected. The sentences are shown to the user, so
        // they are compared in full, and a changed wording has to be changed here too.
        QTest::addColumn<QString>("yazar");
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QByteArray>("icerik");  // the rule file before; empty: a valid one
        QTest::addColumn<QByteArray>("girdi");
        QTest::addColumn<QString>("cumle");
        const QByteArray v;
        // A faultless rule to put in front of a faulty one. The sentence must then begin with "2.
        // kural", which shows that rules are counted from one by their place in the input.
        const QString ok = "{\"kosullar\": [{\"alan\": \"unvan\", \"tip\": \"icerir\", \"deger\": \"X\"}], "
                           "\"matrah\": {\"kod\": \"770.01.005\"}}";
        // Wraps conditions into a list of one rule. The default target is valid, so rows about
        // conditions can fail for nothing else; rows about targets pass their own second part
        // together with the valid condition UNVAN.
        auto kural = [](const char* kosullar, const char* geri = "\"matrah\": {\"kod\": \"770.01.005\"}") -> QByteArray {
            return QByteArray("[{\"kosullar\": ") + kosullar + ", " + geri + "}]";
        };
        // The same ending serves an account that is not in the chart and one that has accounts
        // below it, since neither is a leaf and the writers check against the leaves.
        const QString BASLIK = " hesabı hesap planında bulunamadı ya da BAŞLIK hesap (altında kırılım var) — Velon "
                               "başlık hesaba fiş yazmaz.";
        const QString UNVAN = R"([{"alan": "unvan", "tip": "icerir", "deger": "X"}])";

        // The VAT matrix.
        QTest::newRow("kdv plansız") << "kdv" << PLANSIZ << v << QByteArray(R"([])")
                                     << "Hesap planı okunamadı — KDV tanımı yapılamaz. Önce firmanın hesap planını yükleyin.";
        // Text is quoted in the sentence, while null and numbers appear bare, as the next rows
        // show with null, 120 and -1.5. The user can so tell a rate typed as text from a missing
        // one.
        QTest::newRow("kdv oran metin") << "kdv" << F << v
                                        << QByteArray(R"([{"oran": "abc", "tur": "normal", "hesap": {"kod": "391.01.20"}}])")
                                        << "KDV oranı sayı olmalı: 'abc'";
        QTest::newRow("kdv oran yok") << "kdv" << F << v << QByteArray(R"([{"tur": "normal"}])")
                                      << "KDV oranı sayı olmalı: null";
        QTest::newRow("kdv oran büyük") << "kdv" << F << v
                                        << QByteArray(R"([{"oran": 120, "tur": "normal", "hesap": {"kod": "391.01.20"}}])")
                                        << "KDV oranı 0 ile 100 arasında olmalı: 120";
        // This row has no account either, yet it is refused for its rate. Rows without an account
        // are dropped only after their rate and type have been checked, as the row with type "x"
        // and an empty code confirms.
        QTest::newRow("kdv oran eksi") << "kdv" << F << v << QByteArray(R"([{"oran": -1.5, "tur": "normal"}])")
                                       << "KDV oranı 0 ile 100 arasında olmalı: -1.5";
        QTest::newRow("kdv tür") << "kdv" << F << v
                                 << QByteArray(R"([{"oran": 20, "tur": "tevkifat_6_10", "hesap": {"kod": "391.01.20"}}])")
                                 << "Tanınmayan KDV türü: 'tevkifat_6_10'";
        QTest::newRow("kdv tür hesapsız") << "kdv" << F << v << QByteArray(R"([{"oran": 20, "tur": "x", "hesap": {"kod": ""}}])")
                                          << "Tanınmayan KDV türü: 'x'";
        // 391.01 is in the chart but has 391.01.10 and 391.01.20 below it. The next row covers the
        // other reason, a code missing from the chart, and gives the account as a pair instead of
        // an object.
        QTest::newRow("kdv başlık") << "kdv" << F << v
                                    << QByteArray(R"([{"oran": 20, "tur": "normal", "hesap": {"kod": "391.01"}}])")
                                    << "%20 · Hesaplanan KDV (normal): 391.01" + BASLIK;
        QTest::newRow("kdv planda yok") << "kdv" << F << v
                                        << QByteArray(R"([{"oran": 1.5, "tur": "ithal", "hesap": ["191.99", "X"]}])")
                                        << "%1.5 · İthalde ödenen: 191.99" + BASLIK;
        // The two rows name different accounts, so neither can be taken for a harmless repeat: the
        // same rate and type twice is refused as such.
        QTest::newRow("kdv hücre iki kez") << "kdv" << F << v
                                           << QByteArray(R"([{"oran": 20, "tur": "normal", "hesap": {"kod": "391.01.20"}},
                                                {"oran": 20, "tur": "normal", "hesap": {"kod": "391.01.10"}}])")
                                           << "%20 · Hesaplanan KDV (normal) birden çok kez tanımlanmış.";
        // One account may not serve two cells, even at different rates. The exception is general
        // withholding beside the normal cell of the same rate, which the writer drops silently
        // instead of refusing.
        QTest::newRow("kdv hesap iki hücrede") << "kdv" << F << v
                                               << QByteArray(R"([{"oran": 20, "tur": "normal", "hesap": {"kod": "391.01.20"}},
                                                    {"oran": 10, "tur": "tevkifat_5_10", "hesap": {"kod": "391.01.20"}}])")
                                               << "391.01.20 hesabı iki hücrede birden seçilmiş: %20 Hesaplanan KDV (normal) "
                                                  "ve %10 Tevkifatlı 5/10. Her hücrenin hesabı FARKLI olmalı.";

        // The accounting rules.
        QTest::newRow("kural plansız") << "kural" << PLANSIZ << v << kural(qPrintable(UNVAN))
                                       << "Hesap planı okunamadı — muhasebe kuralı yazılamaz. Önce firmanın hesap planını "
                                          "yükleyin.";
        QTest::newRow("kural alan yok")
            << "kural" << F << v
            << QByteArray(("[" + ok + ", {\"kosullar\": [{\"alan\": \" \", \"tip\": \"icerir\", \"deger\": \"X\"}], "
                                      "\"matrah\": {\"kod\": \"770.01.005\"}}]")
                              .toUtf8())
            << "2. kural: koşulun alanı seçilmemiş.";
        // A condition that is bare text is handled as one with no field, so broken input ends in a
        // sentence and not in a JSON type error.
        QTest::newRow("kural koşul nesne değil") << "kural" << F << v << kural(R"(["unvan"])")
                                                 << "1. kural: koşulun alanı seçilmemiş.";
        QTest::newRow("kural tür") << "kural" << F << v << kural(R"([{"alan": "unvan", "tip": "benzer", "deger": "X"}])")
                                   << "1. kural: tanınmayan koşul türü: 'benzer'";
        // The sentence names the condition by its label, 'ile başlar', and not by the stored key
        // "baslar". A value of nothing but blanks counts as empty.
        QTest::newRow("kural değer boş") << "kural" << F << v
                                         << kural(R"([{"alan": "unvan", "tip": "baslar", "deger": "  "}])")
                                         << "1. kural: 'ile başlar' koşulunun değeri boş — aranacak metni ya da tutarı yazın.";
        QTest::newRow("kural tutar değil") << "kural" << F << v
                                           << kural(R"([{"alan": "Toplam", "tip": "buyuk", "deger": "abc"}])")
                                           << "1. kural: 'abc' bir tutar değil — ör. 10.000 ya da 1.234,56";
        // One readable limit is not enough: "10" is an amount, "x" is not, and the range is
        // refused as a whole.
        QTest::newRow("kural arasında tek") << "kural" << F << v
                                            << kural(R"([{"alan": "Toplam", "tip": "arasinda", "deger": "10", "deger2": "x"}])")
                                            << "1. kural: 'arasında' için İKİ tutar girin (alt ve üst sınır).";
        QTest::newRow("kural koşulsuz") << "kural" << F << v << kural("[]")
                                        << "1. kural: en az bir koşul gerekir — koşulsuz bir kural bütün faturalara uyardı.";
        // 770 is a heading through 770.01.005 alone, with no 770.01 between them. The four target
        // rows from here on differ in the label put before the account, so the user sees which
        // field to correct.
        QTest::newRow("kural matrah başlık") << "kural" << F << v
                                             << kural(qPrintable(UNVAN), R"("matrah": {"kod": "770"})")
                                             << "1. kural · matrah (gider/gelir): 770" + BASLIK;
        QTest::newRow("kural ödeme planda yok") << "kural" << F << v
                                                << kural(qPrintable(UNVAN), R"("odeme": {"kod": "320.09"})")
                                                << "1. kural · ödenecek tutar: 320.09" + BASLIK;
        // The code 10 has no dotted child; it is a heading because of 100.
        QTest::newRow("kural diğer başlık") << "kural" << F << v << kural(qPrintable(UNVAN), R"("diger": {"kod": "10"})")
                                            << "1. kural · diğer vergi: 10" + BASLIK;
        QTest::newRow("kural %0 matrah") << "kural" << F << v << kural(qPrintable(UNVAN), R"("matrah0": {"kod": "191"})")
                                         << "1. kural · %0 matrah (KDV'siz): 191" + BASLIK;
        // The search for a supplier or customer account allows three kinds of text match. "esit"
        // is a known condition type, used for amounts elsewhere, but not one of those three.
        QTest::newRow("kural cari araması")
            << "kural" << F << v << kural(qPrintable(UNVAN), R"("odeme_ara": {"tip": "esit", "deger": "TED"})")
            << "1. kural: cari araması için ölçüt seçin (içerir · ile başlar · ile biter).";
        const QString HEDEFSIZ = "1. kural: en az bir hedef seçilmeli (matrah hesabı · %0 matrah hesabı · cari hesabı · "
                                 "diğer vergi hesabı ya da türü · KDV türü).";
        QTest::newRow("kural hedefsiz") << "kural" << F << v << kural(qPrintable(UNVAN), R"("ad": "boş")") << HEDEFSIZ;
        // An unknown "diger_tur" is dropped quietly, and the rule then fails because nothing is
        // left as a target. An unknown "kdv_turu" is treated otherwise and reported by its own
        // sentence, as the last rule row shows.
        QTest::newRow("kural yalnız geçersiz kalan") << "kural" << F << v
                                                     << kural(qPrintable(UNVAN), R"("diger_tur": "bilinmez")") << HEDEFSIZ;
        QTest::newRow("kural boş arama hedef sayılmaz")
            << "kural" << F << v << kural(qPrintable(UNVAN), R"("odeme_ara": {"tip": "icerir", "deger": " "})") << HEDEFSIZ;
        QTest::newRow("kural ödeme matrah aynı")
            << "kural" << F << v
            << kural(qPrintable(UNVAN), R"("matrah": {"kod": "770.01.005"}, "odeme": {"kod": "770.01.005"})")
            << "1. kural: matrah ve ödeme hesabı aynı olamaz — fişin iki bacağı aynı hesaba yazılamaz.";
        // The payable account is compared with the zero-rate base account as well, not only with
        // "matrah".
        QTest::newRow("kural ödeme %0 matrah aynı")
            << "kural" << F << v
            << kural(qPrintable(UNVAN), R"("matrah0": {"kod": "320.01.001"}, "odeme": {"kod": "320.01.001"})")
            << "1. kural: matrah ve ödeme hesabı aynı olamaz — fişin iki bacağı aynı hesaba yazılamaz.";
        QTest::newRow("kural yalnız geçersiz kdv türü") << "kural" << F << v
                                                        << kural(qPrintable(UNVAN), R"("kdv_turu": "bilinmez")")
                                                        << "1. kural: tanınmayan KDV türü: 'bilinmez'";

        // The column roles.
        QTest::newRow("rol tanınmayan") << "rol" << F << v << QByteArray(R"({"Tutar": "gider"})")
                                        << "Tanınmayan sütun rolü: 'gider' (Tutar)";
        // The title is trimmed before it is put in the sentence, and a role that is no text is
        // shown as it stands, here the number 3.
        QTest::newRow("rol nesnede tanınmayan") << "rol" << F << v << QByteArray(R"({" KDV ": {"rol": 3}})")
                                                << "Tanınmayan sütun rolü: 3 (KDV)";
        QTest::newRow("rol oran sayı değil") << "rol" << F << v << QByteArray(R"({"KDV": {"rol": "kdv", "oran": "yirmi"}})")
                                             << "KDV: KDV oranı sayı olmalı ('yirmi')";
        QTest::newRow("rol oran aralık dışı") << "rol" << F << v
                                              << QByteArray(R"({"Matrah": {"rol": "matrah", "oran": 150}})")
                                              << "Matrah: KDV oranı 0 ile 100 arasında olmalı";

        // A rule file that exists but is no JSON object is never replaced.
        const QString OKUNAMADI = "Fatura tanım dosyası okunamadı, üzerine yazılmadı: {YOL} — dosyayı düzeltin ya da silin.";
        // The input of these three rows is valid, so the refusal can come only from the file on
        // disk. The contents are JSON cut short, a list, and a broken object behind a byte order
        // mark. {YOL} is replaced in the test, as the path is known only once the temporary root
        // exists.
        QTest::newRow("bozuk dosya kdv")
            << "kdv" << F << QByteArray("{\"kdv\": [") << QByteArray(R"([{"oran": 20, "tur": "normal", "hesap": {"kod": "391.01.20"}}])")
            << OKUNAMADI;
        QTest::newRow("liste dosya kural") << "kural" << F << QByteArray("[1]") << kural(qPrintable(UNVAN)) << OKUNAMADI;
        QTest::newRow("bozuk dosya rol") << "rol" << F << QByteArray("\xEF\xBB\xBF{,}") << QByteArray(R"({"Toplam": "odenecek"})")
                                         << OKUNAMADI;
    }
    void retler() {
        QFETCH(QString, yazar);
        QFETCH(QString, firma);
        QFETCH(QByteArray, icerik);
        QFETCH(QByteArray, girdi);
        QFETCH(QString, cumle);
        Ortam o;
        // The path is taken for the company of the row, which may be the one without a chart; the
        // rule file is set up in that company's folder too, so the check for an unchanged file
        // holds for both.
        const QString yol = fa::kural_yolu(firma);
        FirmaKurucu& k = firma == F ? *o.f : *o.plansiz;
        // An empty cell in the table stands for a good file with several keys filled, so that a
        // stray write to one of them would show.
        if (icerik.isEmpty())
            k.json_yaz("Firma_Ozel_Kurallar/fatura_kurallari.json",
                       js(R"({"firma": "ESKI", "kdv": [{"oran": 20, "tur": "normal", "hesap": {"kod": "391.01.20"}}],
                              "muhasebe": {"Toplam": {"rol": "odenecek"}}, "ozel": 1})"));
        else
            k.dosya_yaz("Firma_Ozel_Kurallar/fatura_kurallari.json", icerik);
        // Bytes are kept and not parsed JSON: a writer that merely saved the same content in
        // another layout would be caught too, and a broken file could not be parsed at all.
        const QByteArray once = oku(yol);
        const Json g = Json::parse(girdi.toStdString());
        // Stays empty if nothing is thrown, and no row expects an empty sentence, so a write that
        // wrongly succeeds fails the comparison. Another kind of exception is not caught here and
        // fails the test by itself.
        QString hata;
        try {
            // The role writer takes the parsed object as it is; the other two take a list of
            // objects, so their input goes through liste.
            if (yazar == "kdv") fa::kdv_tanim_yaz(firma, liste(g));
            else if (yazar == "kural") fa::muhasebe_kural_yaz(firma, liste(g));
            else fa::sutun_rolleri_yaz(firma, g);
        } catch (const DegerHatasi& e) {
            hata = e.cumle();
        }
        QCOMPARE(hata, QString(cumle).replace("{YOL}", QDir::toNativeSeparators(yol)));
        QCOMPARE(oku(yol), once);
        QCOMPARE(gecici_dosyalar(yol), QStringList());
    }

    // ---- Column roles ----------------------------------------------------------------------------

    void rol_tahmini_data() {
        // The words in a title compete, so the rows are mostly pairs that share a word and must
        // end in different roles. A rate is read from the number after the percent sign.
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("rol");
        QTest::addColumn<std::optional<double>>("oran");
        const std::optional<double> yok;
        // The title has both words, and the base amount wins over VAT; otherwise each base column
        // named after its tax would be booked as tax.
        QTest::newRow("matrah ve kdv") << "Kdv Matrahı %20" << "matrah" << std::optional<double>(20);
        QTest::newRow("kdv") << "KDV %20" << "kdv" << std::optional<double>(20);
        QTest::newRow("hesaplanan kdv") << "Hesaplanan KDV" << "kdv" << yok;
        QTest::newRow("kdv hariç") << "KDV Hariç Tutar" << "matrah" << yok;
        QTest::newRow("kdv'siz") << "KDV'siz Tutar %10" << "matrah" << std::optional<double>(10);
        QTest::newRow("kdvsiz") << "Kdvsiz Toplam" << "matrah" << yok;
        // "Dahil" turns a VAT title into the payable total, just as "Hariç" turned it into the
        // base above.
        QTest::newRow("kdv dahil") << "KDV Dahil Tutar" << "odenecek" << yok;
        QTest::newRow("genel toplam") << "Genel Toplam" << "odenecek" << yok;
        // A payable total has no single rate, so the 20 in the title is dropped. "İskonto %5", two
        // rows below, gets no role but keeps its 5.
        QTest::newRow("ödenecek") << "Ödenecek Tutar %20" << "odenecek" << yok;
        QTest::newRow("vergiler dahil") << "Vergiler Dahil Toplam Tutar" << "odenecek" << yok;
        QTest::newRow("hiçbiri oran korunur") << "İskonto %5" << "yok" << std::optional<double>(5);
        QTest::newRow("açıklama") << "Açıklama" << "yok" << yok;
    }
    void rol_tahmini() {
        QFETCH(QString, baslik);
        QFETCH(QString, rol);
        QFETCH(std::optional<double>, oran);
        const auto t = fa::sutun_rolu_tahmin(baslik);
        QCOMPARE(t.first, rol);
        QCOMPARE(t.second, oran);
    }

    void roller_okuma_yazma() {
        Ortam o;
        o.f->json_yaz("Firma_Ozel_Kurallar/fatura_kurallari.json",
                      js(R"({"muhasebe": {"KDV Tutarı": {"rol": "kdv", "oran": 20.004}, "Toplam": {"rol": "gider"},
                             "Net": "matrah", "Vergi": {"rol": "kdv", "oran": "20"}}})"));
        // Saved roles are read strictly. 20.004 is rounded to 20. "gider" is no role and the bare
        // text under "Net" is no object, so both count as not saved and the title is guessed at.
        // For "Vergi" the role stands but its rate, being the text "20", is ignored. The last
        // title is not in the file at all.
        const auto r = fa::sutun_rolleri(F, QStringList{"KDV Tutarı", "Toplam", "Net", "Vergi", "KDV Hariç Tutar"});
        QCOMPARE(r.value("KDV Tutarı"), (fa::SutunRolu{"kdv", 20.0, true}));
        QCOMPARE(r.value("Toplam"), (fa::SutunRolu{"yok", std::nullopt, false}));
        // "Net" is the amount before VAT.
        QCOMPARE(r.value("Net"), (fa::SutunRolu{"matrah", std::nullopt, false}));
        QCOMPARE(r.value("Vergi"), (fa::SutunRolu{"kdv", std::nullopt, true}));
        QCOMPARE(r.value("KDV Hariç Tutar"), (fa::SutunRolu{"matrah", std::nullopt, false}));

        // The default titles are the pool's dynamic columns.
        o.havuz({Json{{"no", 1}, {"liste_id", "L"}, {"alanlar", {{"Genel Toplam", 10}, {"KDV %10", 1}}}}},
                {Json{{"id", "L"}, {"sutunlar", {"KDV %10", "Genel Toplam"}}}});
        const auto v = fa::sutun_rolleri(F);
        QCOMPARE(v.size(), 2);
        QCOMPARE(v.value("KDV %10"), (fa::SutunRolu{"kdv", 10.0, false}));
        QCOMPARE(v.value("Genel Toplam").rol, QString("odenecek"));

        // The writer replaces the whole key; rates only for base and VAT columns.
        fa::sutun_rolleri_yaz(F, js(R"({" Tutar ": "odenecek", "": "kdv", "KDV": {"rol": "kdv", "oran": "18"},
                                       "Matrah": {"rol": "matrah", "oran": ""}, "Not": {"rol": "yok", "oran": "abc"}})"));
        // The title " Tutar " is trimmed and the empty one dropped. The writer accepts the text
        // "18" and stores a number, which the strict reader above then finds. The rate "abc" under
        // "Not" raises no refusal, because rates are looked at only for roles that can have one.
        const Json d = dosya(o.kural());
        JSON_ESIT(d["muhasebe"], js(R"({"Tutar": {"rol": "odenecek"}, "KDV": {"rol": "kdv", "oran": 18},
                                        "Matrah": {"rol": "matrah"}, "Not": {"rol": "yok"}})"));
        QCOMPARE(d["firma"].get<std::string>(), std::string("DEMO"));
        // This writer does not add the explanatory note to a file that lacks it, unlike the VAT
        // writer.
        QVERIFY(!d.contains("_"));
        QCOMPARE(fa::sutun_rolleri(F, QStringList{"KDV"}).value("KDV"), (fa::SutunRolu{"kdv", 18.0, true}));
    }

    // ---- Accounting rules --------------------------------------------------------------------------

    void kural_tablolari() {
        // Order is checked along with content for the targets and the search types; for the other
        // tables it is the first entry that is fixed.
        QCOMPARE(fa::KURAL_HEDEFLERI(), (QStringList{"matrah", "odeme", "kdv_turu", "diger", "matrah0"}));
        QCOMPARE(fa::KOSUL_ALANLARI().size(), 8);
        QCOMPARE(fa::KOSUL_ALANLARI().first().first, QString("*"));
        QCOMPARE(fa::KOSUL_ALAN_ADLARI().value("fatura_no"), QString("Fatura No."));
        QCOMPARE(fa::KOSUL_ALAN_ADLARI().value("kaynak"), QString("Kaynak (e-Fatura · e-Arşiv · TÜRMOB …)"));
        QCOMPARE(fa::KALAN_SECENEKLERI().first().first, fa::KALAN_MATRAH);
        QCOMPARE(fa::ODEME_ARA_TIPLERI(), (QStringList{"icerir", "baslar", "biter"}));
        QCOMPARE(fa::ROLLER().first().second, QString("Matrah → gider / gelir"));
    }

    void kural_eslesmesi_data() {
        QTest::addColumn<QByteArray>("kosullar");
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<bool>("uyar");
        // A full record, so that rows about a single field can show what a condition does not look
        // at: the date and the dynamic columns are filled, yet the star must not find them.
        const QByteArray X = R"({"yon": "alis", "unvan": "X Yapı Ltd", "vkn": "111", "fatura_tipi": "SATIS",
                                 "fatura_no": "ABC2026000001", "tarih": "2026-08-01", "kaynak": "excel",
                                 "alanlar": {"Ödenecek Tutar": 150000, "Not": "ödendi"}})";
        // Both conditions must hold. The text is written in small letters to show that case is
        // ignored, and the limit "100.000" is Turkish notation for one hundred thousand.
        const QByteArray TUTAR = R"([{"alan": "unvan", "tip": "icerir", "deger": "x yapı"},
                                     {"alan": "Ödenecek Tutar", "tip": "buyuk", "deger": "100.000"}])";
        QTest::newRow("ünvan ve tutar") << TUTAR << X << true;
        // 100000.004 equals the limit once rounded to two decimals, and "buyuk" means strictly
        // greater, so the rule does not match.
        QTest::newRow("tutar eşikte") << TUTAR
                                      << QByteArray(R"({"unvan": "X YAPI", "alanlar": {"Ödenecek Tutar": 100000.004}})")
                                      << false;
        QTest::newRow("tutar metin") << TUTAR
                                     << QByteArray(R"({"unvan": "X YAPI", "alanlar": {"Ödenecek Tutar": "150.000,00"}})")
                                     << true;
        // A missing column does not count as zero or as any other amount; the condition simply
        // fails.
        QTest::newRow("sütunu yok") << TUTAR << QByteArray(R"({"unvan": "X YAPI", "alanlar": {}})") << false;
        QTest::newRow("başka ünvan") << TUTAR << QByteArray(R"({"unvan": "Y", "alanlar": {"Ödenecek Tutar": 200000}})")
                                     << false;
        // The star searches a fixed set of text fields, among them the invoice number and, in the
        // next row, the tax number, where "111" ends in "11". A date or a dynamic column has to be
        // named for a condition to see it.
        QTest::newRow("yıldız fatura no") << QByteArray(R"([{"alan": "*", "tip": "icerir", "deger": "abc2026"}])") << X
                                          << true;
        QTest::newRow("yıldız vkn") << QByteArray(R"([{"alan": "*", "tip": "biter", "deger": "11"}])") << X << true;
        QTest::newRow("yıldız tarihe bakmaz") << QByteArray(R"([{"alan": "*", "tip": "icerir", "deger": "2026-08"}])")
                                              << X << false;
        QTest::newRow("yıldız dinamiğe bakmaz") << QByteArray(R"([{"alan": "*", "tip": "icerir", "deger": "ödendi"}])")
                                                << X << false;
        QTest::newRow("tarih alanı") << QByteArray(R"([{"alan": "tarih", "tip": "baslar", "deger": "2026-08"}])") << X
                                     << true;
        // The direction is compared by its label, so the rule says "Alım" while the record holds
        // "alis". A record without a direction has an empty label, which matches "bos" and nothing
        // else.
        QTest::newRow("yön alım") << QByteArray(R"([{"alan": "yon", "tip": "icerir", "deger": "Alım"}])") << X << true;
        QTest::newRow("yön satış kaydı") << QByteArray(R"([{"alan": "yon", "tip": "icerir", "deger": "Alım"}])")
                                         << QByteArray(R"({"yon": "satis"})") << false;
        QTest::newRow("yönsüz kayıt") << QByteArray(R"([{"alan": "yon", "tip": "icerir", "deger": "Alım"}])")
                                      << QByteArray(R"({"unvan": "X"})") << false;
        QTest::newRow("yönsüz kayıt boş ise") << QByteArray(R"([{"alan": "yon", "tip": "bos"}])")
                                              << QByteArray(R"({"unvan": "X"})") << true;
        // The writer refuses such a limit, but a file edited by hand can hold one. It then matches
        // no invoice instead of being taken as zero.
        QTest::newRow("eşik abc") << QByteArray(R"([{"alan": "Ödenecek Tutar", "tip": "buyuk", "deger": "abc"}])") << X
                                  << false;
        // A record without a source is not blank for this field, unlike one without a direction.
        QTest::newRow("kaynaksız kayıt") << QByteArray(R"([{"alan": "kaynak", "tip": "bos"}])")
                                         << QByteArray(R"({"unvan": "X"})") << false;
        QTest::newRow("dinamik boş ise") << QByteArray(R"([{"alan": "Not", "tip": "bos"}])")
                                         << QByteArray(R"({"alanlar": {"Not": " "}})") << true;
        // Without conditions there is nothing that could hold, and the answer is no. The opposite
        // would apply the rule to each invoice of the company.
        QTest::newRow("koşulsuz") << QByteArray("[]") << X << false;
    }
    void kural_eslesmesi() {
        QFETCH(QByteArray, kosullar);
        QFETCH(QByteArray, kayit);
        QFETCH(bool, uyar);
        const Json kural{{"kosullar", Json::parse(kosullar.toStdString())}};
        const Json k = Json::parse(kayit.toStdString());
        QCOMPARE(fa::kural_uydu(kural, k), uyar);
        // The record is given twice, with a bare sales record between them, so the count is 2 or
        // 0. In the row "dinamik boş ise" this also shows that the bare record, which has no "Not"
        // column, is not counted: a column that is missing is not the same as one that is blank.
        QCOMPARE(fa::kural_eslesme_sayisi(kural, {k, Json{{"yon", "satis"}}, k}), uyar ? 2 : 0);
    }

    void hedef_basina_bir_kural() {
        // A rule is chosen for each target separately. k1 and k2 both offer "odeme" and the
        // earlier k1 wins, but k2 still supplies "matrah", which k1 lacks. k3 asks for Y in the
        // name and does not match, so "kdv_turu" stays out; k4 adds "diger" by its type alone.
        // That makes three targets.
        const Json kayit{{"unvan", "X LTD"}, {"yon", "alis"}};
        const Json k1{{"sira", 1},
                      {"kosullar", {kosul("unvan", "icerir", "X")}},
                      {"odeme", {{"kod", "320.01.001"}, {"ad", "P"}}}};
        const Json k2{{"sira", 2},
                      {"kosullar", {kosul("unvan", "icerir", "X")}},
                      {"matrah", {{"kod", "770.01.005"}}},
                      {"odeme", {{"kod", "320.01.002"}}}};
        const Json k3{{"sira", 3}, {"kosullar", {kosul("unvan", "icerir", "Y")}}, {"kdv_turu", "sorumlu"}};
        const Json k4{{"sira", 4}, {"kosullar", {kosul("unvan", "icerir", "X")}}, {"diger_tur", "oiv"}};
        const QHash<QString, Json> h = fa::kural_hedefleri(kayit, {k1, k2, k3, k4});
        QCOMPARE(h.size(), 3);
        QCOMPARE(h.value("odeme")["sira"].get<int>(), 1);
        QCOMPARE(h.value("matrah")["sira"].get<int>(), 2);
        QCOMPARE(h.value("diger")["sira"].get<int>(), 4);
        QVERIFY(!h.contains("kdv_turu"));

        // What counts as a target: a search with one of the three allowed types is enough for
        // "odeme", and either an account or a known type for "diger". Unknown types and blank text
        // leave the target open for a later rule.
        QVERIFY(fa::_hedef_tanimli(Json{{"odeme_ara", {{"tip", "baslar"}, {"deger", "TED"}}}}, "odeme"));
        QVERIFY(!fa::_hedef_tanimli(Json{{"odeme_ara", {{"tip", "esit"}, {"deger", "TED"}}}}, "odeme"));
        QVERIFY(fa::_hedef_tanimli(Json{{"diger", {{"kod", "360"}}}}, "diger"));
        QVERIFY(!fa::_hedef_tanimli(Json{{"diger_tur", "bilinmez"}}, "diger"));
        QVERIFY(!fa::_hedef_tanimli(Json{{"kdv_turu", " "}}, "kdv_turu"));
    }

    void metinler() {
        // The four conditions cover the forms a summary has to show: a fixed field under its
        // label, the direction, a dynamic column under its own title with two limits, and a
        // condition without a value.
        const Json k{{"sira", 3},
                     {"ad", "Kira"},
                     {"kosullar",
                      {kosul("unvan", "icerir", "X"), kosul("yon", "icerir", "Alım"),
                       Json{{"alan", "Ödenecek Tutar"}, {"tip", "arasinda"}, {"deger", "1"}, {"deger2", "2"}},
                       Json{{"alan", "vkn"}, {"tip", "bos"}}}}};
        QCOMPARE(fa::kural_kaynak_metni(k), QString("kural #3 Kira"));
        // A blank name adds no trailing space, and a null rule gives empty text, so the caller may
        // pass the result for a target that no rule has filled.
        QCOMPARE(fa::kural_kaynak_metni(Json{{"sira", 2}, {"ad", " "}}), QString("kural #2"));
        QCOMPARE(fa::kural_kaynak_metni(Json()), QString());
        QCOMPARE(fa::kural_ozeti(k), QString("Ünvanı/Adı Soyadı içerir X ve Alım / satış içerir Alım ve Ödenecek Tutar "
                                             "arasında (tutar) 1 – 2 ve Vkn/Tckn boş ise"));
        // The flag leaves out the condition on the direction and joins the others as before.
        QCOMPARE(fa::kural_ozeti(k, true),
                 QString("Ünvanı/Adı Soyadı içerir X ve Ödenecek Tutar arasında (tutar) 1 – 2 ve Vkn/Tckn boş ise"));
    }

    void ayni_kosullar_ve_birlestirme() {
        // b is a with its conditions in another order, other case, plain letters for Turkish ones
        // and stray blanks, and without the direction condition. Both must have the same
        // signature. c differs from them in one condition type, which is enough to make it another
        // rule.
        const Json a{{"kosullar", {kosul("unvan", "icerir", "Şirket A"), kosul("yon", "icerir", "Alım"),
                                   kosul("vkn", "icerir", "12")}}};
        const Json b{{"kosullar", {kosul("vkn", "icerir", " 12"), kosul("unvan", "icerir", "SIRKET a ")}}};
        const Json c{{"kosullar", {kosul("unvan", "baslar", "Şirket A"), kosul("vkn", "icerir", "12")}}};
        const Json yon{{"kosullar", {kosul("yon", "icerir", "Alım")}}};
        QCOMPARE(fa::_kosul_imzasi(a), fa::_kosul_imzasi(b));
        QVERIFY(fa::_kosul_imzasi(a) != fa::_kosul_imzasi(c));
        QCOMPARE(fa::ayni_kosullu_kural({c, a}, b), 1);
        // The last argument is an index to pass over, so that a rule being edited is not reported
        // as its own double.
        QCOMPARE(fa::ayni_kosullu_kural({c, a}, b, 1), -1);
        // The direction is left out of the signature, so a rule with no other condition has
        // nothing to compare and does not match even itself.
        QCOMPARE(fa::ayni_kosullu_kural({yon}, yon), -1);

        // The old rule has a search and an empty payable account, the new one an account and
        // blanks in most other fields. The merge must fill what the new rule brings and lose
        // nothing where it is blank.
        const Json eski{{"sira", 1},
                        {"ad", "Eski"},
                        {"kosullar", a["kosullar"]},
                        {"matrah", {{"kod", "770.01.005"}, {"ad", "K"}}},
                        {"odeme", {{"kod", ""}, {"ad", ""}}},
                        {"odeme_ara", {{"tip", "icerir"}, {"deger", "TED"}}},
                        {"kdv_turu", "sorumlu"}};
        const Json yeni{{"ad", " "},
                        {"kosullar", b["kosullar"]},
                        {"matrah", {{"kod", " "}}},
                        {"odeme", {{"kod", " 320.01.001 "}, {"ad", "P"}}},
                        {"kdv_turu", ""},
                        {"diger_tur", " oiv "}};
        const Json m = fa::kural_birlestir(eski, yeni);
        JSON_ESIT(m["matrah"], eski["matrah"]);
        JSON_ESIT(m["odeme"], js(R"({"kod": "320.01.001", "ad": "P"})"));
        // An account and a search are two ways of naming the same target, so the one that arrives
        // clears the other. If both stayed, the file would hold a search that the writer drops
        // anyway.
        QVERIFY(!m.contains("odeme_ara"));
        QCOMPARE(m["kdv_turu"].get<std::string>(), std::string("sorumlu"));
        QCOMPARE(m["diger_tur"].get<std::string>(), std::string("oiv"));
        QCOMPARE(m["ad"].get<std::string>(), std::string("Eski"));
        // The conditions come from the old rule. Merging is meant for rules with equal signatures,
        // so the new ones would say the same in another spelling, and would here lose the
        // direction condition.
        JSON_ESIT(m["kosullar"], a["kosullar"]);
        // A search in the new rule replaces the old payable account.
        const Json m2 = fa::kural_birlestir(m, Json{{"ad", "Yeni"}, {"odeme_ara", {{"tip", "biter"}, {"deger", " A.Ş. "}}}});
        JSON_ESIT(m2["odeme_ara"], js(R"({"tip": "biter", "deger": "A.Ş."})"));
        // The account is emptied but its key stays, as "odeme" belongs to the fields a rule has
        // even when unused.
        JSON_ESIT(m2["odeme"], js(R"({"kod": "", "ad": ""})"));
        QCOMPARE(m2["ad"].get<std::string>(), std::string("Yeni"));
    }

    void kural_yazimi_ve_okunmasi() {
        Ortam o;
        o.f->json_yaz("Firma_Ozel_Kurallar/fatura_kurallari.json", js(R"({"kdv": [], "merkez_haric": ["a"]})"));
        // The first rule is full of things to be dropped or corrected; the second has only
        // optional targets, to show which keys are written even when they are empty.
        const QList<Json> kurallar = liste(js(R"([
            {"sira": 9, "ad": " Kira ", "ekstra": 1,
             "kosullar": [{"alan": "unvan", "tip": "icerir", "deger": "Kira A", "deger2": "x"},
                          {"alan": "Ödenecek Tutar", "tip": "arasinda", "deger": "1.000", "deger2": "2.000,50"},
                          {"alan": "vkn", "tip": "bos", "deger": "yok sayılır"}],
             "matrah": {"kod": " 770.01.005 ", "ad": "yanlış"}, "odeme": {"kod": "320.01.001"},
             "odeme_ara": {"tip": "icerir", "deger": "TED"}, "diger_tur": "bilinmez", "kdv_turu": " sorumlu ",
             "diger": {"kod": ""}},
            {"kosullar": [{"alan": "*", "tip": "baslar", "deger": "TED"}],
             "odeme_ara": {"tip": "baslar", "deger": " TEDARİK "}, "matrah0": {"kod": "760.01.001"}, "diger_tur": "damga"}])"));
        QCOMPARE(fa::muhasebe_kural_yaz(F, kurallar), o.kural());
        const Json d = dosya(o.kural());
        // The number 9 becomes 1, since rules are numbered by their place. "deger2" is kept only
        // for the range and "deger" is dropped for "bos". "ekstra", the unknown type and the empty
        // "diger" disappear, names come from the chart, and the search is dropped because an
        // account is given. In the second rule "matrah", "odeme" and "kdv_turu" appear empty; the
        // other target keys are present only when set.
        JSON_ESIT(d["muhasebe_kurallari"], js(R"([
            {"sira": 1, "ad": "Kira",
             "kosullar": [{"alan": "unvan", "tip": "icerir", "deger": "Kira A"},
                          {"alan": "Ödenecek Tutar", "tip": "arasinda", "deger": "1.000", "deger2": "2.000,50"},
                          {"alan": "vkn", "tip": "bos"}],
             "matrah": {"kod": "770.01.005", "ad": "KIRTASİYE"}, "odeme": {"kod": "320.01.001", "ad": "TEDARİKÇİ A"},
             "kdv_turu": "sorumlu"},
            {"sira": 2, "ad": "", "kosullar": [{"alan": "*", "tip": "baslar", "deger": "TED"}],
             "matrah": {"kod": "", "ad": ""}, "odeme": {"kod": "", "ad": ""}, "kdv_turu": "",
             "matrah0": {"kod": "760.01.001", "ad": "PAZARLAMA"}, "diger_tur": "damga",
             "odeme_ara": {"tip": "baslar", "deger": "TEDARİK"}}])"));
        JSON_ESIT(d["merkez_haric"], js(R"(["a"])"));
        QCOMPARE(d["firma"].get<std::string>(), std::string("DEMO"));

        const QList<Json> okunan = fa::muhasebe_kurallari(F);
        QCOMPARE(okunan.size(), 2);
        QCOMPARE(okunan[1]["odeme_ara"]["deger"].get<std::string>(), std::string("TEDARİK"));
        QCOMPARE(okunan[1]["diger_tur"].get<std::string>(), std::string("damga"));

        // Hand-edited rules: broken fields are dropped on reading, never reported.
        o.f->json_yaz("Firma_Ozel_Kurallar/fatura_kurallari.json", js(R"({"muhasebe_kurallari": [
            {"sira": "2", "kosullar": [{"alan": "unvan", "tip": "icerir", "deger": "B"}],
             "diger_tur": "bilinmez", "odeme_ara": {"tip": "esit", "deger": "X"}, "kdv_turu": 5},
            {"kosullar": ["bozuk"]},
            {"sira": 1.9, "kosullar": [{"alan": "unvan", "tip": "icerir", "deger": "A"}]}]})"));
        // Three rules go in and two come out. The one whose only condition is bare text has no
        // usable condition left and is dropped whole. The text "2" is read as 2 and 1.9 is cut to
        // 1, so the rule that stood last comes first: rules are sorted by number, not by place in
        // the file.
        const QList<Json> elle = fa::muhasebe_kurallari(F);
        QCOMPARE(elle.size(), 2);
        QCOMPARE(elle[0]["sira"].get<int>(), 1);
        QCOMPARE(elle[1]["sira"].get<int>(), 2);
        QVERIFY(!elle[1].contains("diger_tur"));
        QVERIFY(!elle[1].contains("odeme_ara"));
        QCOMPARE(elle[1]["kdv_turu"].get<std::string>(), std::string());
    }

    void kural_onerisi() {
        // The tax number is preferred to the name when there is one, as it identifies the other
        // party more firmly, but the name still becomes the title of the suggestion. The number is
        // 0 because the writer assigns the real one on saving.
        const Json vkn = fa::kural_onerisi(Json{{"vkn", " 1234567890 "}, {"unvan", "ALFA BETA GAMA LTD"}});
        JSON_ESIT(vkn["kosullar"], js(R"([{"alan": "vkn", "tip": "icerir", "deger": "1234567890"}])"));
        QCOMPARE(vkn["sira"].get<int>(), 0);
        QCOMPARE(vkn["ad"].get<std::string>(), std::string("ALFA BETA GAMA LTD"));
        JSON_ESIT(vkn["matrah"], js(R"({"kod": "", "ad": ""})"));
        QCOMPARE(vkn["kdv_turu"].get<std::string>(), std::string());

        // Words of two letters are too common to search for. When no longer word is left, the
        // suggestion has no condition, and the writer would refuse it until the user adds one.
        JSON_ESIT(fa::kural_onerisi(Json{{"unvan", "AB CD EF"}})["kosullar"], Json::array());
        // A blank tax number falls back to the name: "ve" is skipped, the next three words are
        // taken and turned into plain capitals, and "Ticaret Ltd" no longer fits.
        JSON_ESIT(fa::kural_onerisi(Json{{"vkn", " "}, {"unvan", "Şahin  ve Demir İnşaat Ticaret Ltd"}})["kosullar"],
                  js(R"([{"alan": "unvan", "tip": "icerir", "deger": "SAHIN DEMIR INSAAT"}])"));
        // The title is cut at 40 characters, not bytes: Ç takes two bytes in UTF-8, so a cut by
        // bytes would leave 20 letters.
        const QString uzun = QString(45, u'Ç');
        QCOMPARE(altyapi::qs(fa::kural_onerisi(Json{{"unvan", altyapi::ss(uzun)}})["ad"].get<std::string>()),
                 QString(40, u'Ç'));
    }

    void tutar_degeri_data() {
        // The values are JSON texts, so a row can tell the number 12.5 from the text "12.5" and
        // can hold null, true or a list.
        QTest::addColumn<QByteArray>("deger");
        QTest::addColumn<std::optional<double>>("tutar");
        QTest::newRow("sayı") << QByteArray("12.5") << std::optional<double>(12.5);
        QTest::newRow("türkçe metin") << QByteArray("\"1.234,56\"") << std::optional<double>(1234.56);
        QTest::newRow("okunmaz metin") << QByteArray("\"abc\"") << std::optional<double>();
        // A list's cell is one number: the digits of a text with words are no amount.
        QTest::newRow("kelimeli metin") << QByteArray("\"KDV %20 dahil 1.200,00\"") << std::optional<double>();
        QTest::newRow("harf sonda") << QByteArray("\"12abc\"") << std::optional<double>();
        QTest::newRow("TL'li metin") << QByteArray("\"600,00 TL\"") << std::optional<double>(600);
        // Both notations are read: with a dot and a comma present, the last one is the decimal
        // sign, so "1.234,56" and "1,234.56" give the same amount.
        QTest::newRow("ingilizce metin") << QByteArray("\"1,234.56\"") << std::optional<double>(1234.56);
        // A truth value is not taken as 1, although many JSON and C++ conversions would allow it.
        QTest::newRow("doğruluk") << QByteArray("true") << std::optional<double>();
        QTest::newRow("boş") << QByteArray("null") << std::optional<double>();
        QTest::newRow("liste") << QByteArray("[1]") << std::optional<double>();
    }
    void tutar_degeri() {
        QFETCH(QByteArray, deger);
        QFETCH(std::optional<double>, tutar);
        QCOMPARE(fa::_tutar_deger(Json::parse(deger.toStdString())), tutar);
    }

    void alan_tablolari() {
        // The helpers for single fields answer wrong types with an empty value of the expected
        // shape, so their callers need no type checks: a bare "100" is an empty account and a bare
        // "TED" an empty search.
        JSON_ESIT(fa::_hesap_alani(js(R"({"kod": " 100 ", "ad": " KASA "})")), js(R"({"kod": "100", "ad": "KASA"})"));
        JSON_ESIT(fa::_hesap_alani(Json("100")), js(R"({"kod": "", "ad": ""})"));
        QCOMPARE(fa::_diger_tur(Json(" otv ")), QString("otv"));
        QCOMPARE(fa::_diger_tur(Json("harc")), QString());
        JSON_ESIT(fa::_odeme_ara_alani(js(R"({"tip": "icerir"})")), Json::object());
        JSON_ESIT(fa::_odeme_ara_alani(Json("TED")), Json::object());
        // A currency sign does not stop a value from being an amount, and the text is stored as
        // the user typed it, not as the number it was read as.
        const Json k = fa::_kosullari_dogrula(js(R"([{"alan": "Tutar", "tip": "esit", "deger": "₺1.234,56"}])"), 4);
        JSON_ESIT(k, js(R"([{"alan": "Tutar", "tip": "esit", "deger": "₺1.234,56"}])"));
    }

    // ---- Import list summary and archive -------------------------------------------------------

    void liste_arsivi() {
        Ortam o;
        // Only the fields that the summary looks at; names and tax numbers are left out because no
        // check here needs them.
        auto kayit = [](int no, const char* liste, const char* tarih, const char* yon, const Json& alanlar) {
            return Json{{"no", no}, {"liste_id", liste}, {"tarih", tarih}, {"yon", yon}, {"alanlar", alanlar}};
        };
        // Four lists with one purpose each: L1 has two months in reverse order, an undated invoice
        // and an unreadable amount; L2 has no file name and an amount stored as text; L3 mixes
        // purchases and sales within one month; L4 has a single invoice, to be deleted later.
        o.havuz({kayit(1, "L1", "2026-10-20", "alis", Json{{"Ödenecek Tutar", 1200.5}, {"Açıklama", "x"}}),
                 kayit(2, "L1", "2026-08-05", "alis", Json{{"Ödenecek Tutar", "abc"}, {"Net", 7}}),
                 kayit(3, "L1", "", "alis", Json{{"Ödenecek Tutar", 0.25}}),
                 kayit(4, "L2", "", "alis", Json{{"Ödenecek Tutar", "1.000,00"}, {"Net", 5}}),
                 kayit(5, "L3", "2026-09-01", "alis", Json::object()),
                 kayit(6, "L3", "2026-09-30", "satis", Json::object()),
                 kayit(7, "L4", "2026-09-01", "alis", Json::object())},
                {Json{{"id", "L1"}, {"dosya", "alis_agustos.xlsx"}, {"eklenme", "2026-11-01 10:00"}, {"kayit", 3}},
                 Json{{"id", "L2"}, {"dosya", ""}, {"eklenme", "2026-11-02 10:00"}},
                 Json{{"id", "L3"}, {"dosya", "karisik.xlsx"}},
                 Json{{"id", "L4"}, {"dosya", "silinen.xlsx"}, {"kayit", 1}}});

        // The period runs from the earliest month to the latest whatever the order, and the
        // undated invoice is counted but does not affect it. The amount is 1200.5 + 0.25 =
        // 1200.75: "abc" is passed over, and "Net" is not a payable column by its title.
        const fa::ListeOzeti o1 = fa::liste_ozeti(F, "L1");
        QVERIFY(o1.kunye);
        QCOMPARE(o1.kayit, 3);
        QCOMPARE(o1.donem, QString("2026-08_2026-10"));
        QCOMPARE(o1.yon, QString("alis"));
        JSON_ESIT(o1.olculer, js(R"({"Fatura": 3, "Tutar": 1200.75})"));
        QCOMPARE(o1.dosya, QString("alis_agustos.xlsx"));

        const fa::ListeOzeti o2 = fa::liste_ozeti(F, "L2");
        QCOMPARE(o2.donem, QString());
        // The text "1.000,00" is not added up, only numeric cells are. With no number found the
        // key "Tutar" is absent, not 0, so a total of nothing is not shown as an amount.
        JSON_ESIT(o2.olculer, js(R"({"Fatura": 1})"));
        const fa::ListeOzeti o3 = fa::liste_ozeti(F, "L3");
        // Two dates in the same month give that month once. With both directions in the list there
        // is no single one to report, so it is empty.
        QCOMPARE(o3.donem, QString("2026-09"));
        QCOMPARE(o3.yon, QString());
        // An unknown list is reported by this flag and does not throw; it is archiving that turns
        // it into a refusal.
        QVERIFY(!fa::liste_ozeti(F, "YOK").kunye);

        // A saved role counts: "Net" as the payable column.
        fa::sutun_rolleri_yaz(F, js(R"({"Net": "odenecek"})"));
        JSON_ESIT(fa::liste_ozeti(F, "L2").olculer, js(R"({"Fatura": 1, "Tutar": 5})"));

        const std::optional<gecmis_deposu::GecmisKaydi> r = fa::liste_arsivle(F, "L1");
        QVERIFY(r);
        QCOMPARE(r->modul, fa::MODUL);
        QCOMPARE(r->anahtar, QString("L1"));
        QCOMPARE(r->baslik, QString("alis_agustos.xlsx"));
        QCOMPARE(r->donem, QString("2026-08_2026-10"));
        QCOMPARE(r->ozet, QString("3 fatura · Alım Faturaları · 2026-08_2026-10"));
        // "Net" now counts as well, while "Ödenecek Tutar" goes on counting through its guessed
        // role: 1200.5 + 7 + 0.25 = 1207.75.
        JSON_ESIT(r->olculer, js(R"({"Fatura": 3, "Tutar": 1207.75})"));
        JSON_ESIT(r->veri, js(R"({"liste_id": "L1", "yon": "alis", "eklenme": "2026-11-01 10:00"})"));
        // Archiving the same list again updates its one history entry, found by module and list
        // id, so the history does not grow.
        QVERIFY(fa::liste_arsivle(F, "L1"));
        QCOMPARE(gecmis_deposu::listele(F, fa::MODUL).size(), 1);
        const std::optional<gecmis_deposu::GecmisKaydi> r2 = fa::liste_arsivle(F, "L2");
        QVERIFY(r2);
        // Without a file name the list id serves as the title. The summaries below leave out the
        // part that is missing, the period for L2 and the direction for L3, together with its
        // separator.
        QCOMPARE(r2->baslik, QString("L2"));
        QCOMPARE(r2->ozet, QString("1 fatura · Alım Faturaları"));
        QCOMPARE(fa::liste_arsivle(F, "L3")->ozet, QString("2 fatura · 2026-09"));

        // Archiving moves nothing: the invoices only leave the working set.
        QCOMPARE(fa::kayitlar(F).size(), 7);
        QStringList aktif;
        for (const Json& k : fa::aktif_kayitlar(F)) aktif << altyapi::qs(k["liste_id"].get<std::string>());
        QCOMPARE(aktif, QStringList{"L4"});
        // The id comes from the first archiving of L1 and is still valid after the second. Taking
        // it back returns three purchases, which with the one of L4 makes four; the purchases of
        // L2 and L3 stay archived.
        QVERIFY(gecmis_deposu::geri_al(F, r->id));
        QCOMPARE(fa::aktif_kayitlar(F, "alis").size(), 4);

        // A list whose invoices were all deleted, and one that does not exist.
        QCOMPARE(fa::kayitlari_sil(F, {7}), 1);
        // The list entry still says "kayit" 1, but the summary counts the invoices really in the
        // pool. Trusting the stored number would let an empty list into the history.
        QCOMPARE(fa::liste_ozeti(F, "L4").kayit, 0);
        QString hata;
        try {
            fa::liste_arsivle(F, "L4");
        } catch (const DegerHatasi& e) {
            hata = e.cumle();
        }
        QCOMPARE(hata, QString("Bu listeden geriye hiç fatura kalmamış — geçmişe alınacak bir iş yok. Listeyi 'Listeyi "
                               "Sil' ile kaldırabilirsiniz."));
        try {
            fa::liste_arsivle(F, "YOK");
        } catch (const DegerHatasi& e) {
            hata = e.cumle();
        }
        QCOMPARE(hata, QString("İçe alma kaydı bulunamadı: YOK"));
        // L2 and L3 remain. L1 was taken back, and the two refused calls left no entry behind.
        QCOMPARE(gecmis_deposu::listele(F, fa::MODUL).size(), 2);
    }
};

// Runs the slots with a core application and no window system, so the test needs no display. The
// include below it brings in the generated meta-object code, which Qt needs here because the class
// with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TstFaturaAkisKural)
#include "tst_fatura_akis_kural.moc"
