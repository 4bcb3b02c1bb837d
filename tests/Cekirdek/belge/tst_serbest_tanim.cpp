// The free-voucher definitions: rate keys and labels, the general table's gates, where each
// document line takes its accounts, the special definitions (matching, reading, the gate,
// twins, the per-seller building) and a definitions file that no longer parses.
#include "Cekirdek/belge/serbest_tanim.h"

#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"
#include "destek/cumle.h"
#include "destek/json_esit.h"
#include "destek/serbest_fikstur.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>
#include <functional>
#include <memory>

using namespace cekirdek;
namespace st = cekirdek::serbest_tanim;
using altyapi::Json;
using test_destek::durus;
using test_destek::J;

namespace {

// Drives the definition functions of serbest_tanim and compares what they return, store or refuse.
// Lookups, matching and the per-seller building work on JSON written in the tests, while the gates
// write through an Ortam, a company fixture, and are checked by reading its definitions file back.
// Refusals arrive as sentences through durus, so wording and punctuation count as results. Within
// one test the steps build on each other: later expectations count the rows earlier calls stored,
// and the chart is deleted near the end because the refusals before it need it.
const QString F = QStringLiteral("ORNEK");

QString q(const Json& j, const char* a) { return test_destek::jm(j, a); }

// The chart the gates check against. 100 and 770 are headings because accounts stand under them,
// and 999 must stay absent, as a refusal depends on it. The names matter as well as the codes: the
// gates store the chart's name beside the code, and the expected JSON repeats it.
const QList<QPair<QString, QString>> PLAN{{"100", "KASA"},
                                          {"100.01", "Merkez Kasa"},
                                          {"102.01", "Banka"},
                                          {"153.01", "Ticari Mallar"},
                                          {"191.01", "İndirilecek KDV %20"},
                                          {"391.01", "Hesaplanan KDV %20"},
                                          {"600.01", "Yurtiçi Satışlar"},
                                          {"770", "GENEL YÖNETİM GİDERLERİ"},
                                          {"770.01", "Mutfak Giderleri"},
                                          {"770.02", "Temizlik Giderleri"},
                                          {"770.03", "Kırtasiye"}};

// The company the gate tests write into. With plan false the fixture gets an empty account list,
// which is enough for a test that resolves no account.
struct Ortam : test_destek::SerbestOrtam {
    explicit Ortam(bool plan = true) : SerbestOrtam(plan ? PLAN : QList<QPair<QString, QString>>{}) {}
    // Reads the stored JSON directly instead of through tanim_oku, so a test sees the row order,
    // the stamps and the foreign keys that a tolerant reader could hide. A file that cannot be
    // opened gives null.
    Json dosya() const {
        QFile d(st::yol(F));
        if (!d.open(QIODevice::ReadOnly)) return {};
        return Json::parse(d.readAll().toStdString());
    }
    // Puts raw bytes in place of the definitions file, past all gates, which is how broken or
    // foreign content gets there. The relative path has to name the same file as st::yol(F), or
    // dosya() and the gates would look elsewhere.
    void dosya_yaz(const QByteArray& b) const { f->dosya_yaz(QStringLiteral("Firma_Ozel_Kurallar/serbest_fis_kurallari.json"), b); }
};

// Without a value the "deger" key is left out altogether, as a "bos" condition has it. An empty
// string is different: it gives a condition whose value is blank, which must match nothing and be
// refused by the gate.
Json kosul(const char* alan, const char* tip, const char* deger = nullptr) {
    Json k{{"alan", alan}, {"tip", tip}};
    if (deger) k["deger"] = deger;
    return k;
}

} // namespace

// Lets Json be a column of the test tables, so addColumn and QFETCH can carry it in a QVariant. It
// stands outside the unnamed namespace and before the first use because it specializes a Qt
// template.
Q_DECLARE_METATYPE(altyapi::Json)

class TstSerbestTanim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A rate has a short key for storage and a label for people: 1,5 becomes the key "1.5" with a
    // point but the label "%1,5" with a comma. What cannot be a rate gives an empty key and the
    // label "?".
    void oran_anahtari_data() {
        QTest::addColumn<Json>("oran");
        QTest::addColumn<QString>("kisa");
        QTest::addColumn<QString>("etiket");
        QTest::newRow("%20") << Json("%20") << "20" << "%20";
        QTest::newRow("\"20\"") << Json("20") << "20" << "%20";
        QTest::newRow("20.0") << Json(20.0) << "20" << "%20";
        QTest::newRow("1,5") << Json("1,5") << "1.5" << "%1,5";
        // Readable as a number but above 100, so it is treated like text that is no number.
        QTest::newRow("150") << Json(150) << "" << "?";
        QTest::newRow("abc") << Json("abc") << "" << "?";
        // No rate at all, a lone dash and blank text all mean a line without VAT, which is the key
        // "0" and not an unreadable rate.
        QTest::newRow("yok") << Json() << "0" << "%0 · KDV'siz";
        QTest::newRow("-") << Json(" - ") << "0" << "%0 · KDV'siz";
        QTest::newRow("bos") << Json("") << "0" << "%0 · KDV'siz";
        QTest::newRow("*") << Json("*") << "*" << "bütün oranlar";
        // A JSON true must not slip through as the number 1 and become a 1 % rate.
        QTest::newRow("dogru") << Json(true) << "" << "?";
    }
    void oran_anahtari() {
        QFETCH(Json, oran);
        QFETCH(QString, kisa);
        QFETCH(QString, etiket);
        QCOMPARE(st::oran_anahtari(oran).kisa(), kisa);
        QCOMPARE(st::oran_etiketi(oran), etiket);
    }

    // An account counts as chosen by hand when it has a code and either no source or the source
    // "elle". This decides in cozum whether an account kept in a record outranks the definitions.
    void hesap_kaynaklari() {
        QVERIFY(st::elle_mi(J(R"({"kod":" 770.01 "})")));
        QVERIFY(!st::elle_mi(J(R"({"kod":"770.01","kaynak":"genel"})")));
        QVERIFY(st::elle_mi(J(R"({"kod":"770.01","kaynak":"elle"})")));
        // A code of blanks is no account, so it cannot count as a manual choice that hides the
        // definitions.
        QVERIFY(!st::elle_mi(J(R"({"kod":"  "})")));
        QVERIFY(st::otomatik_mi(J(R"({"kaynak":"kural"})")));
        // Accounts may come as a [code, name] pair or as a bare code; both become the same object
        // with trimmed texts, and a missing name becomes an empty one.
        JSON_ESIT(st::hesap_alani(J(R"([" 770.01 ", " Mutfak "])")), J(R"({"kod":"770.01","ad":"Mutfak"})"));
        JSON_ESIT(st::hesap_alani(Json("100.01")), J(R"({"kod":"100.01","ad":""})"));
        QCOMPARE(st::_yon(J(R"({"yon":"gelir"})")), QStringLiteral("gelir"));
        // The direction is compared exactly: anything but "gelir" in lower case falls back to
        // expense. The row "GELIR gider sayılır" in cozum_data shows the same rule choosing an
        // expense account.
        QCOMPARE(st::_yon(J(R"({"yon":"GELIR"})")), QStringLiteral("gider"));
    }

    // Anything wrong with the file reads as no definitions.
    void hosgoru_data() {
        QTest::addColumn<QByteArray>("icerik");
        QTest::newRow("yok") << QByteArray();
        QTest::newRow("bozuk") << QByteArray("{\"genel\": ");
        // Sound JSON of the wrong shape: parsing succeeds, so the reader must also check that the
        // top level is an object.
        QTest::newRow("liste") << QByteArray("[1, 2]");
    }
    void hosgoru() {
        QFETCH(QByteArray, icerik);
        Ortam o;
        // The row "yok" plants nothing, so its empty content stands for a company without a
        // definitions file, not for an empty file.
        if (!icerik.isEmpty()) o.dosya_yaz(icerik);
        const st::Tanim t = st::tanim_oku(F);
        QVERIFY(t.genel.isEmpty());
        QVERIFY(t.ozel.isEmpty());
        QVERIFY(st::tanim_oku(QString()).genel.isEmpty());
    }

    // One run of writes and refusals on a single file. The file is compared near the end, so it
    // also shows that refused calls left nothing behind: no 10 % row appears although two were
    // tried.
    void genel_kapilar() {
        Ortam o;
        // The planted file mixes what a write must keep with what it must drop. The foreign
        // top-level key "baska" and the row with the unreadable rate survive; the number 5 among
        // the rows and the unknown "eski" inside "genel" do not.
        o.dosya_yaz(R"({"baska": {"x": 1}, "genel": {"gider": [{"oran": "?", "matrah": {"kod": "770.03"}}, 5], "eski": 1}})");
        // A counter account asked on a rate row goes to the all-rates row.
        QCOMPARE(durus([] { st::genel_hucre_yaz(F, "gider", 20, "karsi", "999"); }),
                 QStringLiteral("Gider Belgeleri · bütün oranlar · karşı hesap: 999 hesabı hesap planında bulunamadı, BAŞLIK "
                                "hesap (altında kırılım var) ya da fişe doğrudan yazılamayan (TDHP) bir hesap."));
        st::genel_hucre_yaz(F, "gider", "%20", "matrah", "770.01");
        st::genel_hucre_yaz(F, "gider", 1, "matrah", "770.03");
        // Asked for 20 % but stored on the all-rates row. That is why the next refusal finds
        // 100.01 as the counter account there, and why the 20 % row in the file has no "karsi".
        st::genel_hucre_yaz(F, "gider", 20, "karsi", "100.01");
        // Same row only: the all-rates base cannot be the counter account, a rate row's can.
        QCOMPARE(durus([] { st::genel_hucre_yaz(F, "gider", "*", "matrah", "100.01"); }),
                 QStringLiteral("Gider Belgeleri · bütün oranlar · matrah: matrah ve karşı hesap aynı olamaz — fişin iki bacağı "
                                "aynı hesaba yazılamaz."));
        // "20" and "%20" are one key, so this replaces the 770.01 written above instead of adding
        // a second 20 % row; the file ends with 100.01 as that row's base.
        st::genel_hucre_yaz(F, "gider", "20", "matrah", "100.01");
        st::genel_hucre_yaz(F, "gelir", "*", "matrah", "600.01");
        QCOMPARE(durus([] { st::genel_hucre_yaz(F, "gelir", "*", "karsi", "600.01"); }),
                 QStringLiteral("Gelir Belgeleri · bütün oranlar · karşı hesap: matrah ve karşı hesap aynı olamaz — fişin iki "
                                "bacağı aynı hesaba yazılamaz."));
        // A heading and a forbidden (stock) account are refused.
        QVERIFY(durus([] { st::genel_hucre_yaz(F, "gider", 10, "matrah", "770"); }).startsWith("Gider Belgeleri · %10 · matrah: 770 "));
        // Unlike 770, this is an account without a breakdown, so the refusal comes from the kind
        // of account and not from the heading check.
        QVERIFY(!durus([] { st::genel_hucre_yaz(F, "gider", 10, "matrah", "153.01"); }).isEmpty());

        const Json d = o.dosya();
        JSON_ESIT(d["baska"], J(R"({"x": 1})"));
        QCOMPARE(q(d, "firma"), F);
        // The planted file had neither a company name nor a schema number; the gate adds both when
        // it writes.
        QCOMPARE(d["_sema"], 1);
        QVERIFY(!d["genel"].contains("eski"));
        // The all-rates row first, then rates ascending; a row whose rate cannot be read last.
        JSON_ESIT(d["genel"]["gider"],
                  J(R"([{"oran": "*", "karsi": {"kod": "100.01", "ad": "Merkez Kasa"}},
                        {"oran": 1.0, "matrah": {"kod": "770.03", "ad": "Kırtasiye"}},
                        {"oran": 20.0, "matrah": {"kod": "100.01", "ad": "Merkez Kasa"}},
                        {"oran": "?", "matrah": {"kod": "770.03"}}])"));
        // Clearing the last account removes the row; clearing needs no chart.
        QFile::remove(QDir(o.f->dizin()).filePath("Hesap_Plani/hesap_plani_firma.xlsx"));
        // An empty code means clear. The 1 % row held nothing but its base, so the row goes too
        // and the four rows become three.
        st::genel_hucre_yaz(F, "gider", 1, "matrah", "");
        QCOMPARE(o.dosya()["genel"]["gider"].size(), size_t(3));
        // The same cell with a code must be looked up in the chart, so it is refused now that the
        // chart is gone, while the clearing above went through.
        QCOMPARE(durus([] { st::genel_hucre_yaz(F, "gider", 1, "matrah", "770.03"); }), st::PLAN_YOK);

        // Direction, field and rate are checked even when the code is empty, so a clearing call
        // cannot name a cell that does not exist. The chart is already deleted here, which shows
        // that these checks do not depend on it.
        QCOMPARE(durus([] { st::genel_hucre_yaz(F, "x", 1, "matrah", ""); }), QStringLiteral("Yön gider ya da gelir olmalı."));
        QCOMPARE(durus([] { st::genel_hucre_yaz(F, "gider", 1, "kdv", ""); }), QStringLiteral("Tanınmayan alan: 'kdv'"));
        QCOMPARE(durus([] { st::genel_hucre_yaz(F, "gider", 150, "matrah", ""); }),
                 QStringLiteral("KDV oranı 0 ile 100 arasında olmalı: 150"));
        // Text that is no rate is quoted in the refusal, while the number 150 above stands bare.
        QCOMPARE(durus([] { st::genel_hucre_yaz(F, "gider", "abc", "matrah", ""); }),
                 QStringLiteral("KDV oranı 0 ile 100 arasında olmalı: 'abc'"));
    }

    // VAT accounts are edited beside the general table but kept as cells of the invoice core, so
    // these writes are checked through fatura_akis and not through the definitions file.
    void kdv_hucreleri() {
        Ortam o;
        // One sentence answers three cases: all rates together, 0 % and an unreadable rate. None
        // of them is a single rate that could carry VAT.
        const QString kdvsiz = QStringLiteral("%0 (KDV'siz) satırda KDV tutarı olmaz — KDV hesabı seçilmez.");
        QCOMPARE(durus([] { st::kdv_hucre_yaz(F, "gider", "*", "191.01"); }), kdvsiz);
        QCOMPARE(durus([] { st::kdv_hucre_yaz(F, "gider", 0, "191.01"); }), kdvsiz);
        QCOMPARE(durus([] { st::kdv_hucre_yaz(F, "gider", "abc", "191.01"); }), kdvsiz);
        st::kdv_hucre_yaz(F, "gider", "%20", "191.01");
        st::kdv_hucre_yaz(F, "gelir", 20, "391.01");
        // The invoice core's own refusal passes unchanged.
        QVERIFY(durus([] { st::kdv_hucre_yaz(F, "gelir", 20, "770"); }).contains("BAŞLIK"));
        const QList<Json> h = fatura_akis::kdv_tanimlari(F);
        // The two accepted writes make two cells; the refused heading account left none. The
        // direction picks the cell's kind: "yurtici" for expenses and "normal" for income.
        QCOMPARE(h.size(), 2);
        QHash<QString, QString> hucre;
        for (const Json& c : h) hucre.insert(q(c, "tur"), q(c["hesap"], "kod"));
        QCOMPARE(hucre.value("yurtici"), QStringLiteral("191.01"));
        QCOMPARE(hucre.value("normal"), QStringLiteral("391.01"));

        const QList<Json> gider = st::genel_satirlari(F, "gider");
        // No general row was written in this test, yet five come back: the table has a fixed set
        // of rows to fill in, the all-rates row first, 0 % second and 20 % last.
        QCOMPARE(gider.size(), 5);
        QCOMPARE(gider[0]["oran"], "*");
        QVERIFY(!gider[1].contains("kdv"));  // 0 %
        QCOMPARE(q(gider[4]["kdv"], "kod"), QStringLiteral("191.01"));
        // Rates given by the caller replace that set. The all-rates row still comes first although
        // it is passed last, and "%8" comes back as the number 8.
        const QList<Json> gelir = st::genel_satirlari(F, "gelir", {Json("%8"), Json("*")});
        QCOMPARE(gelir.size(), 2);
        QCOMPARE(gelir[1]["oran"], 8.0);
        // Removing the cell.
        st::kdv_hucre_yaz(F, "gider", 20, "");
        // An empty code removes the expense cell alone; the income cell of the same rate stays, so
        // one is left.
        QCOMPARE(fatura_akis::kdv_tanimlari(F).size(), 1);
    }

    // The rows follow the order of precedence for a line's account: by hand for the line, by hand
    // for the document, special definitions in the order of "sira", the general row of the rate,
    // then the general all-rates row. The source text and type must name the step that answered.
    void cozum_data() {
        QTest::addColumn<Json>("tanim");
        QTest::addColumn<Json>("kayit");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<QString>("tip");
        // The codes tell which row answered: 770.20 for 20 %, 770.00 for 0 %, and 770.09 for a
        // rate without a row of its own, such as 10 %. Income has an all-rates row alone.
        const Json genel = J(R"({"gider": [{"oran": "*", "matrah": {"kod": "770.09"}, "karsi": {"kod": "100.01"}},
                                           {"oran": 20, "matrah": {"kod": "770.20"}},
                                           {"oran": 0, "matrah": {"kod": "770.00"}}],
                                 "gelir": [{"oran": "*", "matrah": {"kod": "600.01"}}]})");
        const Json mutfak = J(R"({"sira": 1, "ad": "Mutfak", "kosullar": [{"alan": "satici", "tip": "icerir", "deger": "migros"}],
                                  "matrah": {"kod": "770.01"}})");
        // Matches "Migros Ticaret" despite the capitals and the dotted İ, so both special
        // definitions fit the same record and their order decides.
        const Json oranli = J(R"({"sira": 2, "kosullar": [{"alan": "satici", "tip": "icerir", "deger": "MİGROS"}],
                                  "matrah_oranlar": {"20": {"kod": "770.02"}, "0": {"kod": "770.05"}}, "karsi": {"kod": "102.01"}})");
        const Json yalniz_genel = Json{{"genel", genel}};
        const Json iki = Json{{"genel", genel}, {"ozel", Json::array({oranli, mutfak})}};
        const Json satici = J(R"({"satici": "Migros Ticaret"})");
        QTest::newRow("elle satır › elle belge") << yalniz_genel
            << J(R"({"hesap": {"kod": "770.03"}, "satir_hesaplari": {"20": {"kod": "770.01", "ad": "M"}}})") << "20" << "770.01"
            << "elle · bu satır" << "elle";
        // The manual line account belongs to 10 %, so the 20 % line passes it by and takes the
        // document's manual account 770.03.
        QTest::newRow("elle belge") << yalniz_genel
            << J(R"({"hesap": {"kod": "770.03"}, "satir_hesaplari": {"10": {"kod": "770.01"}}})") << "20" << "770.03"
            << "elle · bu belge" << "elle";
        // A special definition wins even with an all-rates account: 770.01 is taken although the
        // general table has 770.20 for exactly this rate.
        QTest::newRow("özel › genel oran satırı") << Json{{"genel", genel}, {"ozel", Json::array({mutfak})}} << satici << "20"
                                                  << "770.01" << "özel tanım #1 Mutfak" << "kural";
        // `sira` 1 comes first although the file lists it second.
        QTest::newRow("önceki özel bütün oranlarla") << iki << satici << "20" << "770.01" << "özel tanım #1 Mutfak" << "kural";
        QTest::newRow("genel oran satırı") << yalniz_genel << satici << "20" << "770.20" << "genel tanım · %20" << "genel";
        QTest::newRow("genel bütün oranlar") << yalniz_genel << satici << "10" << "770.09" << "genel tanım · bütün oranlar" << "genel";
        // The line "-" has no known rate and is looked up as 0 %, so it takes 770.00 and not the
        // all-rates 770.09.
        QTest::newRow("ayrıştırılmayan › %0") << yalniz_genel << satici << "-" << "770.00" << "genel tanım · %0 · KDV'siz" << "genel";
        QTest::newRow("ayrıştırılmayan › özel 0") << Json{{"ozel", Json::array({oranli})}} << satici << "-" << "770.05"
                                                  << "özel tanım #2" << "kural";
        // Accounts that an earlier resolution left in the record carry "genel" or "kural" as their
        // source. They are resolved again, so a changed definition reaches documents already in
        // the list: 770.02 and 770.03 give way to 770.20.
        QTest::newRow("genel kaynaklı kayıt hesabı yok sayılır") << yalniz_genel
            << J(R"({"hesap": {"kod": "770.03", "kaynak": "genel"}, "satir_hesaplari": {"20": {"kod": "770.02", "kaynak": "kural"}}})")
            << "20" << "770.20" << "genel tanım · %20" << "genel";
        QTest::newRow("GELIR gider sayılır") << yalniz_genel << J(R"({"yon": "GELIR"})") << "10" << "770.09"
                                             << "genel tanım · bütün oranlar" << "genel";
        QTest::newRow("gelir") << yalniz_genel << J(R"({"yon": "gelir"})") << "20" << "600.01" << "genel tanım · bütün oranlar" << "genel";
        // With no definition and no manual account the code, source and type are all empty; a
        // missing account is a result here, not an error.
        QTest::newRow("hiçbiri") << Json::object() << satici << "20" << "" << "" << "";
        // Counter accounts: manual, special, general.
        QTest::newRow("karşı elle") << iki << J(R"({"satici": "Migros", "karsi": {"kod": "102.05"}})") << "karsi" << "102.05"
                                    << "elle · bu belge" << "elle";
        // Definition #1 matches too but sets no counter account, so the search goes on to #2. Each
        // target is resolved on its own, and one document can draw its base from one definition
        // and its counter account from another.
        QTest::newRow("karşı özel") << iki << satici << "karsi" << "102.01" << "özel tanım #2" << "kural";
        QTest::newRow("karşı genel") << yalniz_genel << satici << "karsi" << "100.01" << "genel tanım" << "genel";
    }
    void cozum() {
        QFETCH(Json, tanim);
        QFETCH(Json, kayit);
        QFETCH(QString, anahtar);
        QFETCH(QString, kod);
        QFETCH(QString, kaynak);
        QFETCH(QString, tip);
        // The definitions are built from the row's JSON by the same readers that clean and sort a
        // stored table, so this test needs no company.
        st::Tanim t;
        t.genel = st::genel_tanimlar({}, tanim.value("genel", Json()));
        t.ozel = st::ozel_tanimlar({}, tanim.value("ozel", Json()));
        // All three lines are resolved together for each row, and the row's key then picks one.
        // The line "-" carries no rate, which is what sends it to 0 %.
        const QList<st::SatirOrani> satirlar{{"20", 20.0}, {"10", 10.0}, {"-", std::nullopt}};
        const st::BelgeCozumu c = st::belge_cozumu(kayit, satirlar, t);
        // "karsi" is no line key: the counter account belongs to the whole document and is held
        // beside the line accounts.
        const st::Cozulen h = anahtar == u"karsi" ? c.karsi : c.hesap.value(anahtar);
        QCOMPARE(h.kod, kod);
        QCOMPARE(h.kaynak, kaynak);
        QCOMPARE(h.tip, tip);
    }

    void kosullar_data() {
        QTest::addColumn<Json>("kosul");
        QTest::addColumn<Json>("kayit");
        QTest::addColumn<bool>("uyar");
        // The record leaves out the direction and holds its date in ISO form; the rows on date and
        // direction below depend on both.
        const Json fis = J(R"({"satici": "Şok Market", "tur": "okc_fisi", "tarih": "2026-08-15", "brut": 118.5, "notu": "öğle yemeği"})");
        QTest::newRow("bilinmeyen alan") << kosul("renk", "icerir", "a") << fis << false;
        // Blankness cannot be asked of the total: a gross of 0 is still not a match, whereas a
        // missing date is blank.
        QTest::newRow("toplam boş") << kosul("toplam", "bos") << J(R"({"brut": 0})") << false;
        QTest::newRow("tarih boş, tarihsiz") << kosul("tarih", "bos") << J(R"({"satici": "x"})") << true;
        QTest::newRow("tarih boş, tarihli") << kosul("tarih", "bos") << fis << false;
        // The stored 2026-08-15 does not contain "08.2026"; the match works because the date is
        // compared as people write it, 15.08.2026.
        QTest::newRow("tarih 08.2026") << kosul("tarih", "icerir", "08.2026") << fis << true;
        QTest::newRow("tür fiş") << kosul("tur", "icerir", "fiş") << fis << true;
        QTest::newRow("tür anahtarı") << kosul("tur", "baslar", "okc") << fis << true;
        // The any-field condition also searches the note, and capitals and Turkish letters are
        // folded on both sides, so "YEMEGI" finds "yemeği".
        QTest::newRow("herhangi: not") << kosul("*", "icerir", "YEMEGI") << fis << true;
        QTest::newRow("herhangi: yok") << kosul("*", "icerir", "fatura") << fis << false;
        QTest::newRow("satıcı katlı") << kosul("satici", "baslar", "sok") << fis << true;
        // The bounds are given the wrong way round, 200 to 100, and 118,50 still lies between
        // them.
        QTest::newRow("toplam arasında") << Json{{"alan", "toplam"}, {"tip", "arasinda"}, {"deger", "200"}, {"deger2", "100"}} << fis << true;
        // The record names no direction, and a missing one counts as expense.
        QTest::newRow("yön") << kosul("yon", "icerir", "gider") << fis << true;
        // Every text contains the empty text, so without this rule a half-filled condition would
        // match every document.
        QTest::newRow("boş değer") << kosul("satici", "icerir", "") << fis << false;
    }
    void kosullar() {
        QFETCH(Json, kosul);
        QFETCH(Json, kayit);
        QFETCH(bool, uyar);
        QCOMPARE(st::kural_uydu(Json{{"kosullar", Json::array({kosul})}}, kayit), uyar);
    }

    void ozel_okuma_ve_ikizler() {
        // Of six entries three are definitions. One without conditions, one whose conditions are
        // not objects and a bare number are dropped. The "sira" given as the text "2" still sorts
        // between 1 and 3.
        const QList<Json> l = st::ozel_tanimlar(
            {}, J(R"([{"sira": 3, "ad": "c", "kosullar": [{"alan": "satici", "tip": "icerir", "deger": "c"}]},
                      {"sira": 1, "ad": "a", "kosullar": [{"alan": "satici", "tip": "icerir", "deger": "a"}]},
                      {"ad": "kosulsuz", "kosullar": []}, {"ad": "duz", "kosullar": [1, "x"]}, 7,
                      {"sira": "2", "ad": "b", "kosullar": [{"alan": "satici", "tip": "icerir", "deger": "b"}],
                       "matrah_oranlar": {"%20": {"kod": "770.02"}, "*": {"kod": "1"}, "x": {"kod": "2"}, "1": {"kod": ""}}}])"));
        QCOMPARE(l.size(), 3);
        QCOMPARE(q(l[0], "ad"), QStringLiteral("a"));
        QCOMPARE(q(l[1], "ad"), QStringLiteral("b"));
        QCOMPARE(q(l[2], "ad"), QStringLiteral("c"));
        // "%20" becomes the key "20" and gains an empty name. The "*" entry, the unreadable "x"
        // and the 1 % entry with a blank code are dropped.
        JSON_ESIT(l[1]["matrah_oranlar"], J(R"({"20": {"kod": "770.02", "ad": ""}})"));
        // Having no conditions means matching nothing. Read as "all conditions hold", an empty
        // list would catch every document.
        QCOMPARE(st::kural_uydu(J(R"({"kosullar": []})"), Json::object()), false);

        const Json a = Json{{"kosullar", Json::array({kosul("satici", "icerir", "Şok"), kosul("vkn", "icerir", "123")})}};
        // The twin of the definition above: the conditions stand in another order, blanks,
        // capitals and Turkish letters differ, and the added condition on the expense direction
        // does not set it apart.
        const Json b = Json{{"kosullar", Json::array({kosul("vkn", "icerir", " 123 "), kosul("satici", "icerir", "sok"),
                                                      kosul("yon", "icerir", "Gider")})}};
        // The result is the twin's position in the list, here the second entry; -1 means there is
        // none.
        QCOMPARE(st::ayni_kosullu_tanim({Json{{"kosullar", Json::array({kosul("satici", "icerir", "x")})}}, a}, b), 1);
        // The last argument is a position to leave out, so a definition being edited is not
        // reported as its own twin.
        QCOMPARE(st::ayni_kosullu_tanim({a}, b, 0), -1);
        // Merging adds the new accounts to the old ones: a blank name does not erase "eski", the
        // position stays 4, the base stays 770.01, and the 1 % and 20 % accounts stand side by
        // side.
        const Json birlesik = st::tanim_birlestir(
            J(R"({"sira": 4, "ad": "eski", "kosullar": [1], "matrah": {"kod": "770.01"}, "matrah_oranlar": {"1": {"kod": "770.03"}}})"),
            J(R"({"ad": " ", "karsi": {"kod": "100.01"}, "matrah_oranlar": {"20": {"kod": "770.02"}}})"));
        QCOMPARE(q(birlesik, "ad"), QStringLiteral("eski"));
        QCOMPARE(birlesik["sira"], 4);
        // The summary has a fixed order: the all-rates base, the rates ascending, then the counter
        // account.
        QCOMPARE(st::hedef_ozeti(birlesik), QStringLiteral("matrah 770.01 · %1 → 770.03 · %20 → 770.02 · karşı 100.01"));
        QCOMPARE(st::kural_ozeti(Json{{"kosullar", Json::array({kosul("satici", "icerir", "Şok"), kosul("tarih", "bos")})}}),
                 QStringLiteral("Satıcı / ünvan içerir Şok ve Tarih boş ise"));
    }

    void ozel_kapi() {
        Ortam o;
        // What the caller sends is not stored as it is. The texts are trimmed, the made-up account
        // name gives way to the chart's, the unknown "fazla" is dropped, and "sira" 9 becomes 1
        // because the place in the list decides.
        const Json k1 = Json{{"ad", " Mutfak "}, {"kosullar", Json::array({kosul("satici", "icerir", " Şok ")})},
                             {"matrah", J(R"({"kod": "770.01", "ad": "uydurma ad"})")}, {"fazla", 1}, {"sira", 9}};
        // The same gate takes accounts as a pair and as a bare code, and both are stored as code
        // and chart name.
        const Json k2 = Json{{"kosullar", Json::array({kosul("tur", "icerir", "fiş")})},
                             {"matrah_oranlar", J(R"({"%20": ["770.02", "x"]})")}, {"karsi", "100.01"}};
        st::ozel_tanim_yaz(F, {k1, k2});
        const Json d = o.dosya()["ozel"];
        JSON_ESIT(d, J(R"([{"sira": 1, "ad": "Mutfak", "kosullar": [{"alan": "satici", "tip": "icerir", "deger": "Şok"}],
                            "matrah": {"kod": "770.01", "ad": "Mutfak Giderleri"}},
                           {"sira": 2, "ad": "", "kosullar": [{"alan": "tur", "tip": "icerir", "deger": "fiş"}],
                            "matrah_oranlar": {"20": {"kod": "770.02", "ad": "Temizlik Giderleri"}},
                            "karsi": {"kod": "100.01", "ad": "Merkez Kasa"}}])"));

        // The list is written as a whole: k1 alone would pass, but the second entry's unknown
        // field refuses the call, and the sentence names the entry by its place.
        QCOMPARE(durus([&] { st::ozel_tanim_yaz(F, {k1, Json{{"kosullar", Json::array({kosul("renk", "icerir", "a")})}, {"karsi", "100.01"}}}); }),
                 QStringLiteral("2. özel tanım: tanınmayan koşul alanı: 'renk'"));
        QVERIFY(durus([&] { st::ozel_tanim_yaz(F, {Json{{"kosullar", Json::array({kosul("satici", "icerir", "")})}}}); })
                    .startsWith(QStringLiteral("1. özel tanım: ")));
        QCOMPARE(durus([&] { st::ozel_tanim_yaz(F, {Json{{"kosullar", Json::array({kosul("satici", "icerir", "a")})}}}); }),
                 QStringLiteral("1. özel tanım: en az bir hesap seçilmeli (matrah — bütün oranlar ya da bir oranın — veya karşı hesap)."));
        // Stricter than the general table, where a rate row's base may equal the counter account:
        // within one special definition the counter account is compared with the per-rate bases
        // too.
        QCOMPARE(durus([&] {
                     st::ozel_tanim_yaz(F, {Json{{"kosullar", Json::array({kosul("satici", "icerir", "a")})},
                                                 {"matrah_oranlar", J(R"({"1": "100.01"})")}, {"karsi", "100.01"}}});
                 }),
                 QStringLiteral("1. özel tanım: matrah ve karşı hesap aynı olamaz — fişin iki bacağı aynı hesaba yazılamaz."));
        // Cut at the first colon, this compares the part that names the place: the first
        // definition and its 1 % base.
        QCOMPARE(durus([&] {
                     st::ozel_tanim_yaz(F, {Json{{"kosullar", Json::array({kosul("satici", "icerir", "a")})},
                                                 {"matrah_oranlar", J(R"({"1": "770"})")}}});
                 }).section(u':', 0, 0),
                 QStringLiteral("1. özel tanım · %1 matrahı"));
        // A refused write leaves the file as it was.
        QCOMPARE(o.dosya()["ozel"].size(), size_t(2));
        // Deleting the last definition still needs a readable chart.
        QFile::remove(QDir(o.f->dizin()).filePath("Hesap_Plani/hesap_plani_firma.xlsx"));
        // Here an empty list is checked against the chart like any other, unlike clearing a cell
        // of the general table, which works without one.
        QCOMPARE(durus([&] { st::ozel_tanim_yaz(F, {}); }), st::PLAN_YOK);
    }

    // The condition that ties a definition to a record's seller: the tax number when it is
    // complete, else the name, else none. The second result is the name the new definition would
    // get.
    void satici_kosulu_data() {
        QTest::addColumn<Json>("kayit");
        QTest::addColumn<Json>("kosul");
        QTest::addColumn<QString>("ad");
        // Blanks inside the number are taken out, leaving ten digits, and the number is preferred
        // to the name although both are there.
        QTest::newRow("vkn") << J(R"({"vkn": "123 456 7890", "satici": "Migros Ticaret A.Ş."})")
                             << J(R"({"alan": "vkn", "tip": "icerir", "deger": "1234567890"})") << "Migros Ticaret A.Ş.";
        // Eleven digits are accepted as well. Without a seller's name the definition is called
        // after the number.
        QTest::newRow("vkn adsız") << J(R"({"vkn": "12345678901"})") << J(R"({"alan": "vkn", "tip": "icerir", "deger": "12345678901"})")
                                   << "VKN 12345678901";
        // Nine digits are no complete number, so the name is used, folded to plain capitals in the
        // condition while the title keeps its own spelling.
        QTest::newRow("dokuz hane") << J(R"({"vkn": "123456789", "satici": "Kardeşler Gıda"})")
                                    << J(R"({"alan": "satici", "tip": "icerir", "deger": "KARDESLER GIDA"})") << "Kardeşler Gıda";
        // Neither the short number nor the blank name can identify a seller, so the condition is
        // null and the title empty.
        QTest::newRow("hiçbiri") << J(R"({"vkn": "12", "satici": " "})") << Json() << "";
    }
    void satici_kosulu() {
        QFETCH(Json, kayit);
        QFETCH(Json, kosul);
        QFETCH(QString, ad);
        Ortam o(false);
        const auto [k, isim] = st::satici_kosulu(kayit);
        JSON_ESIT(k, kosul);
        QCOMPARE(isim, ad);
    }

    // Builds seller definitions in memory: each call takes a list and returns the changed one with
    // its counts. The first three calls work on the same growing list, so their order matters; the
    // later ones start afresh.
    void satici_tanimi_kur() {
        const Json fis1 = J(R"({"vkn": "1234567890", "satici": "A", "brut": 120, "kdv": [{"oran": 20, "kdv": 20}]})");
        const Json fis2 = J(R"({"vkn": "1234567890", "satici": "A", "brut": 240, "kdv": [{"oran": 20, "kdv": 40}]})");
        // Two rates in one document: 100 + 20 at 20 % and 10 + 1 at 10 % make 131. It has no
        // seller's name, so the definition opened from it is named after the tax number.
        const Json iki_oran = J(R"({"vkn": "1234567890", "brut": 131, "kdv": [{"oran": 20, "kdv": 20}, {"oran": 10, "kdv": 1}]})");
        const Json saticisiz = J(R"({"brut": 10})");

        // Single-rate documents: the rate's account goes to the all-rates account.
        st::SaticiKurulumu s = st::satici_tanimi_kur({}, {fis1, fis2, saticisiz}, "matrah", 20, " 770.01 ", "Mutfak");
        // Two documents share one tax number and open one definition between them; the document
        // without a seller is counted apart and opens none.
        QCOMPARE(s.acilan, 1);
        QCOMPARE(s.saticisiz, 1);
        QCOMPARE(s.kurallar.size(), 1);
        QCOMPARE(q(s.kurallar[0]["matrah"], "kod"), QStringLiteral("770.01"));
        QCOMPARE(q(s.kurallar[0], "ad"), QStringLiteral("A"));
        // Once a per-rate account exists, the rate's own account is set.
        QList<Json> l = s.kurallar;
        // Planted by hand: with a 10 % account present, putting the 20 % account in the all-rates
        // place would change more than the rate asked for.
        l[0]["matrah_oranlar"] = J(R"({"10": {"kod": "770.03"}})");
        s = st::satici_tanimi_kur(l, {fis1}, "matrah", 20, "770.02");
        QCOMPARE(s.guncellenen, 1);
        QCOMPARE(q(s.kurallar[0]["matrah_oranlar"]["20"], "kod"), QStringLiteral("770.02"));
        // The all-rates base stays 770.01, so rates without an account of their own keep the one
        // they had.
        QCOMPARE(q(s.kurallar[0]["matrah"], "kod"), QStringLiteral("770.01"));
        // The all-rates leg clears the per-rate accounts.
        s = st::satici_tanimi_kur(s.kurallar, {iki_oran}, "matrah", "*", "770.09");
        // If the per-rate accounts stayed, they would outrank the new all-rates account and the
        // change would not reach 10 % or 20 % lines.
        QVERIFY(!s.kurallar[0].contains("matrah_oranlar"));
        QCOMPARE(q(s.kurallar[0]["matrah"], "kod"), QStringLiteral("770.09"));

        // An earlier definition that sets the same target for these documents is overtaken; one
        // that sets another rate only is not.
        const Json genis = J(R"({"sira": 1, "ad": "fişler", "kosullar": [{"alan": "*", "tip": "icerir", "deger": "1234"}],
                                 "matrah_oranlar": {"20": {"kod": "770.05"}}})");
        // Has the same condition as the one above, which finds "1234" inside the tax number, but
        // sets the 10 % account instead of the 20 % one.
        const Json baska = J(R"({"sira": 1, "ad": "onlar", "kosullar": [{"alan": "*", "tip": "icerir", "deger": "1234"}],
                                 "matrah_oranlar": {"10": {"kod": "770.05"}}})");
        s = st::satici_tanimi_kur({genis}, {iki_oran}, "matrah", 20, "770.02");
        // Left behind the broad definition, the new one would have no effect, since the first
        // match that sets the 20 % base wins. It is put in front and both are renumbered 1 and 2.
        QCOMPARE(s.one_alinan, 1);
        QCOMPARE(q(s.kurallar[0], "ad"), QStringLiteral("VKN 1234567890"));
        QCOMPARE(s.kurallar[0]["sira"], 1);
        QCOMPARE(s.kurallar[1]["sira"], 2);
        s = st::satici_tanimi_kur({baska}, {iki_oran}, "matrah", 20, "770.02");
        // The document does have a 10 % line, but the call sets the 20 % base, which "onlar"
        // leaves open. So nothing is overtaken and the new definition goes behind it.
        QCOMPARE(s.one_alinan, 0);
        QCOMPARE(q(s.kurallar[0], "ad"), QStringLiteral("onlar"));
        // A counter account holds for the whole document, so no rate is passed.
        s = st::satici_tanimi_kur({}, {fis1}, "karsi", Json(), "100.01");
        QCOMPARE(q(s.kurallar[0]["karsi"], "kod"), QStringLiteral("100.01"));
    }

    // A hand-edited file with one typo is kept aside before a gate writes over it.
    void bozuk_dosya_kenara() {
        Ortam o;
        o.dosya_yaz("{\"genel\": {\"gider\": [ bozuk");
        // The write goes through on a file that does not parse and starts from an empty table,
        // which is why the old content has to survive elsewhere.
        st::genel_hucre_yaz(F, "gider", "*", "matrah", "770.01");
        QCOMPARE(q(o.dosya()["genel"]["gider"][0]["matrah"], "kod"), QStringLiteral("770.01"));
        bool kopya = false;
        // The copies may lie in a hidden folder under the store's own, so the search must include
        // hidden entries and go into subfolders; otherwise the copy would be missed.
        QDirIterator it(QDir(o.f->dizin()).filePath("Firma_Ozel_Kurallar"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            // The word "bozuk" stood in the broken text and is not in the newly written file, so a
            // file that contains it is the copy.
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains("bozuk")) kopya = true;
        }
        QVERIFY(kopya);
    }

    // A definition, a record's confirmation or a new record refused by the file itself names that file
    // within the company and its own cause (a newer version's file, a damaged file whose copy
    // could not be kept), never another program that may hold it; the file stays as it is.
    void yazilamayan_dosya_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<bool>("eski_kapali");
        QTest::addColumn<QString>("beklenen");
        const QString tanim = QStringLiteral("Firma_Ozel_Kurallar/serbest_fis_kurallari.json");
        const QString havuz = QStringLiteral("Fis_Raporu/serbest_fis_kayitlari.json");
        // A complete record, 100 + 20 = 120 with its date, number and seller, so that confirming
        // it is not stopped by the record's own problems before the pool has to be written.
        const QByteArray yeni_havuz = R"({"_sema": 99, "kayitlar": [{"no": 1, "tur": "okc_fisi", "tarih": "2026-08-10",
            "belge_no": "101", "satici": "Şok Market", "brut": 120, "kdv": [{"oran": 20, "kdv": 20}],
            "kdv_ayristir": true, "yon": "gider", "durum": "taslak"}]})";
        QTest::newRow("tanım dosyası yeni sürümün")
            << tanim << QByteArray(R"({"_sema": 99, "genel": {}})") << false
            << QStringLiteral("Serbest fiş tanımları yazılamadı (%1): %2").arg(tanim, sema::YENI_SURUM_CUMLESI);
        QTest::newRow("tanım dosyası bozuk, kopyası alınamıyor")
            << tanim << QByteArray("{\"genel\": [ bozuk") << true
            << QStringLiteral("Serbest fiş tanımları yazılamadı (%1): %2").arg(tanim, sema::YEDEKSIZ_CUMLESI);
        QTest::newRow("havuz yeni sürümün, kayıt onaylanırken")
            << havuz << yeni_havuz << false
            << QStringLiteral("Serbest fiş kayıt havuzu yazılamadı (%1): %2").arg(havuz, sema::YENI_SURUM_CUMLESI);
        QTest::newRow("havuz bozuk, kayıt eklenirken")
            << havuz << QByteArray("{\"kayitlar\": [ bozuk") << true << serbest_akis::BOZUK_HAVUZ.arg(havuz);
    }
    void yazilamayan_dosya() {
        QFETCH(QString, dosya);
        QFETCH(QByteArray, icerik);
        QFETCH(bool, eski_kapali);
        QFETCH(QString, beklenen);
        Ortam o;
        // The folder tells which store the row is about, the definitions or the record pool, and
        // so which call is tried below.
        const bool tanim = dosya.startsWith(QStringLiteral("Firma_Ozel_Kurallar/"));
        // For the pool rows the definitions are sound and give a base account, so the refusal
        // compared below comes from the pool file.
        if (!tanim) st::genel_hucre_yaz(F, "gider", "*", "matrah", "770.01");
        const QString yol = o.f->dosya_yaz(dosya, icerik);
        // A file where the copies' folder belongs: no copy can be kept beside the store.
        if (eski_kapali) o.f->dosya_yaz(QFileInfo(dosya).path() + QStringLiteral("/.Eski"), "dosya");
        // Refusals reach the caller in three ways, all gathered here: thrown by the definitions
        // gate, returned in a list by kayit_onayla, or set through the last argument of
        // kayit_ekle, which then returns 0 as the record number.
        QString cumle;
        try {
            if (tanim) {
                st::genel_hucre_yaz(F, "gider", "*", "matrah", "770.01");
            } else if (icerik.startsWith("{\"_sema\": 99")) {
                // The pool still reads although its schema number is newer, so the record is
                // found; the refusal comes when its changed state has to be written.
                const QStringList sorunlar = serbest_akis::kayit_onayla(F, 1, Json::object());
                cumle = sorunlar.isEmpty() ? QString() : sorunlar.first();
            } else {
                QCOMPARE(serbest_akis::kayit_ekle(F, Json{{"tarih", "2026-08-10"}}, &cumle), 0);
            }
        } catch (const CumleliHata& e) {
            cumle = e.cumle();
        }
        QCOMPARE(cumle, beklenen);
        QVERIFY2(!cumle.contains(QStringLiteral("başka bir programda")) && !cumle.contains(o.f->dizin()), qPrintable(cumle));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compared byte for byte: a refused write must not even reformat the file or replace its
        // schema number.
        QCOMPARE(f.readAll(), icerik);
    }
};

QTEST_GUILESS_MAIN(TstSerbestTanim)
#include "tst_serbest_tanim.moc"
