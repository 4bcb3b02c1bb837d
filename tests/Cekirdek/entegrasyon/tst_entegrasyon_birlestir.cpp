// Merging the robot's result file into the office pool: the job-tracking panel, document and
// e-archive rows, source states, failure rows with advice, error histories and run records,
// in-run merges, unreached sources and the re-query filter.
#include "Cekirdek/entegrasyon/entegrasyon.h"

#include "entegrasyon_sonucu.h"
#include "gecici_kok.h"
#include "json_esit.h"

#include "Fis_Ortak/cerceve.h"

#include <QtTest>

using namespace cekirdek;
using namespace cekirdek::entegrasyon;
using altyapi::Json;
using test_destek::EntegrasyonSonucu;

namespace {

// Yields an empty QString for a value that is not a JSON string. Qt treats a null and an empty
// QString as equal, so comparing with a non-empty text also proves that the field is a string.
QString qs(const Json& j) { return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString(); }

// Fixed run time handed to the merges, so that stamped fields can be compared exactly and a
// repeated merge can carry the same time as the first.
const QString ZAMAN = QStringLiteral("2026-10-16 09:00:00");

Json pano(const char* c, const char* t) { return EntegrasyonSonucu::pano(QString::fromUtf8(c), QString::fromUtf8(t)); }

// The padded title is deliberate input: rows built here pass through the trimming in belge_sade or
// sonuc_isle.
Json belge(const char* no, const char* vkn, const char* tur = "e-Fatura") {
    return EntegrasyonSonucu::belge(no, "05/09/2026", tur, vkn, " Satıcı A.Ş. ");
}

} // namespace

// QTest runs each private slot as a test, except that a slot ending in _data fills the table for
// its namesake. The class has no fields; every slot builds its own pool and result, so the tests
// can run alone or in a different order.
class TstEntegrasyonBirlestir : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pano_sinifla_data() {
        // QFETCH looks a column up by the variable's name and demands the same type, so a rename
        // or type change here has to be repeated in pano_sinifla().
        QTest::addColumn<Json>("satirlar");
        QTest::addColumn<int>("bulunan");
        QTest::addColumn<int>("kaydedilen");
        QTest::addColumn<int>("mevcut");
        QTest::addColumn<QStringList>("uyarilar");
        QTest::addColumn<QStringList>("hatalar");
        // The four saved rows are invoices 1 to 4, the last given as one "type :: message" string.
        // The found count is the 7 inside the [OK] text, not a number of rows. The already saved
        // warning goes to mevcut instead of uyarilar, and an error row that merely says there are
        // no e-archive invoices is not kept as an error.
        QTest::newRow("örnek pano")
            << Json::array({pano("success", "[OK] 7 adet belge kaydı bulundu."), pano("success", "Fatura 1 kaydedildi"),
                            pano("success", "Fatura 2 kaydedildi"), pano("success", "Fatura 3 kaydedildi"),
                            "success :: Fatura 4 kaydedildi", pano("warning", "Bu belge daha önce kaydedilmiş"),
                            pano("error", "e-Arşiv faturası bulunmamaktadır"), pano("info", "İşlem sona erdi")})
            << 7 << 4 << 1 << QStringList() << QStringList();
        // The counterpart of the harmless "nothing there" error above: this text also says that no
        // record was found, but it names a service error and therefore stays in hatalar.
        QTest::newRow("servis hatası hata sayılır")
            << Json::array({pano("error", "Kayıt bulunamadı: Gib_Service_Error")}) << 0 << 0 << 0 << QStringList()
            << QStringList{"Kayıt bulunamadı: Gib_Service_Error"};
        // An [OK] count works with an empty type too, giving 3. "kaydediliyor" is progress, not a
        // finished save, so kaydedilen stays 0. The plain text, the blank warning and the bare
        // number 5 leave no trace in the counts or lists.
        QTest::newRow("akaryakıt sayımı, ilerleme, uyarı")
            << Json::array({pano("", "[OK] 3 adet belge bulundu"), pano("info", "Faturalar sorgulanıyor"),
                            pano("", "Belgeler kaydediliyor"), pano("warning", "Plaka tanımsız"), "düz metin satırı",
                            pano("warning", "  "), 5, pano("error", "Servise bağlanılamadı")})
            << 3 << 0 << 0 << QStringList{"Plaka tanımsız"} << QStringList{"Servise bağlanılamadı"};
        // A number in front of "adet belge" is not enough: without [OK] and with type info, the 12
        // is ignored and bulunan stays 0.
        QTest::newRow("sayım ama OK ve başarı değil")
            << Json::array({pano("info", "12 adet belge kaydı var")}) << 0 << 0 << 0 << QStringList() << QStringList();
    }
    void pano_sinifla() {
        QFETCH(Json, satirlar);
        QFETCH(int, bulunan);
        QFETCH(int, kaydedilen);
        QFETCH(int, mevcut);
        QFETCH(QStringList, uyarilar);
        QFETCH(QStringList, hatalar);
        // The namespace is spelled out because, inside this class, the bare name would find the
        // test slot and hide the function under test.
        const PanoSinifi p = entegrasyon::pano_sinifla(satirlar);
        QCOMPARE(p.bulunan, bulunan);
        QCOMPARE(p.kaydedilen, kaydedilen);
        QCOMPARE(p.mevcut, mevcut);
        QCOMPARE(p.uyarilar, uyarilar);
        QCOMPARE(p.hatalar, hatalar);
        // The string form of a panel row is split at "::" and both halves are trimmed.
        QCOMPARE(_satir(Json("warning ::  metin ")), std::make_pair(QStringLiteral("warning"), QStringLiteral("metin")));
    }

    void belge_satirlari() {
        // Three values change on the way: the nine-digit tax number gains a leading zero to reach
        // ten digits, the title loses its outer spaces, and "abc#2" is cut at the # to "abc".
        const Json b = belge_sade(EntegrasyonSonucu::belge("GIB2026000000001", "01/09/2026", "e-Fatura", "123456789",
                                                           "  Ünvan ", "Onaylandı", "F-1", "abc#2"));
        JSON_ESIT(b, (Json{{"no", "GIB2026000000001"}, {"tarih", "01/09/2026"}, {"tur", "e-Fatura"}, {"vkn", "0123456789"},
                           {"unvan", "Ünvan"}, {"onay", "Onaylandı"}, {"fis_no", "F-1"}, {"ettn", "abc"}}));
        // With no title, the trimmed plate takes its place. An empty tax number stays empty; it is
        // not padded to ten zeros.
        const Json u = belge_sade(EntegrasyonSonucu::belge("U1", "01/09/2026", "utts", "", "", "", "", "", " 34 ABC 12 "));
        QCOMPARE(qs(u["unvan"]), QStringLiteral("Plaka 34 ABC 12"));
        QCOMPARE(qs(u["vkn"]), QString());
        // Rows from the e-archive screen get the same ten-digit padding, 98765 becoming
        // 0000098765, and runs of spaces or tabs inside the title shrink to one space.
        const Json i = ivd_belge(EntegrasyonSonucu::ivd_satiri(" E1 ", "02.09.2026", "98765", "Çok   Boşluklu\tAd "));
        JSON_ESIT(i, (Json{{"no", "E1"}, {"tarih", "02.09.2026"}, {"tur", "E-ARŞİV"}, {"vkn", "0000098765"},
                           {"unvan", "Çok Boşluklu Ad"}, {"onay", ""}, {"fis_no", ""}, {"ettn", ""}, {"ivd", true},
                           {"ivd_ek", true}}));
    }

    // The trailing underscore keeps the slot from hiding ivd_birlestir(), which is called
    // unqualified below; yeniden_suzgec_ is named for the same reason.
    void ivd_birlestir_() {
        // Two documents share the number A1 but differ in tax number, so matching by number alone
        // would mark the wrong one.
        Json belgeler = Json::array({belge_sade(belge("A1", "1111111111")), belge_sade(belge("A1", "2222222222")),
                                     belge_sade(belge("B1", "3333333333"))});
        const Json satirlar = Json::array(
            {EntegrasyonSonucu::ivd_satiri("A1", "01/09/2026", "2222222222", "x"),  // number and tax number
             EntegrasyonSonucu::ivd_satiri("B1", "01/09/2026", "", "x"),            // number alone
             EntegrasyonSonucu::ivd_satiri("C1", "01/09/2026", "4444444444", "x"),  // added
             EntegrasyonSonucu::ivd_satiri("C1", "01/09/2026", "4444444444", "x"),  // repeated on the screen
             EntegrasyonSonucu::ivd_satiri("", "01/09/2026", "1", "x"), Json("satır değil")});
        // The pair is added, then duplicate. C1 is added once; A1, B1 and the second C1 are the
        // three duplicates. The row without a number and the non-object row count as neither, so
        // six rows give 1 + 3. The list is extended in place from three to four.
        QCOMPARE(ivd_birlestir(belgeler, satirlar), std::make_pair(1, 3));
        QCOMPARE(belgeler.size(), size_t(4));
        // A matched document gets ivd; the first A1 has another tax number and must stay unmarked.
        QVERIFY(!belgeler[0].contains("ivd"));
        QCOMPARE(belgeler[1]["ivd"], Json(true));
        QCOMPARE(belgeler[2]["ivd"], Json(true));
        QCOMPARE(belgeler[3]["ivd_ek"], Json(true));
    }

    void sonuc_isle_kaynak_durumlari() {
        // One merge covers the possible source states side by side, so the totals below also prove
        // which states count as documents or failures.
        Json h = _bos_havuz();
        // Earlier documents of the source whose listing fails now.
        h["sonuc"]["1"]["isnet_alis"] = {{"belgeler", {belge_sade(belge("ESKI1", "1"))}}, {"belge_zaman", "2026-10-01 08:00:00"}};
        EntegrasyonSonucu r("01/09/2026", "30/09/2026", true);
        r.not_ekle("Robot eski firmaya dönemedi.");
        r.firma("1", "Bir Ltd", {"gib_efatura_alis", "turmob_alis", "isnet_alis", "efix", "gib_ebelge_alis"});
        // The final true marks the message as a skip rather than a failure, which is why it ends
        // up among the warnings. turmob_alis below uses the same flag, but with an empty panel.
        r.kaynak("gib_efatura_alis")
            .getir(Json::array({pano("success", "[OK] 7 adet belge kaydı bulundu."), pano("success", "kaydedildi")}), "",
                   "Kullanıcı adı tanımlı değil", true)
            .liste(Json::array());
        r.kaynak("turmob_alis").getir(Json::array(), "", "Kullanıcı Adı/Şifre tanımlı değil", true).liste(Json::array());
        r.kaynak("efix").menu_yok();
        r.kaynak("isnet_alis").liste_hatasi("Liste zaman aşımı");
        r.kaynak("gib_ebelge_alis")
            .liste(Json::array({belge("E1", "5555555555"), Json("satır değil")}))
            .kaynak_hatasi("Hatalı URL: url'li fatura indirilemedi")
            .ivd(Json::array({EntegrasyonSonucu::ivd_satiri("E1", "05/09/2026", "5555555555", "x"),
                              EntegrasyonSonucu::ivd_satiri("E2", "05/09/2026", "6666666666", "y")}),
                 {"Sorgu 2 sayfa"});
        // Neither an unknown source code nor a company with an empty id may enter the pool; the
        // totals of one company and five sources depend on both being dropped.
        r.kaynak("bilinmeyen_kaynak").liste(Json::array({belge("Z", "1")}));
        r.firma("", "Kimliksiz").kaynak("utts").liste(Json::array({belge("Z", "1")}));

        const Sonuc S = sonuc_isle(h, r.json(), ZAMAN);
        QCOMPARE(S.firma, 1);
        QCOMPARE(S.kaynak, 5);
        // E1 is listed and E2 added, while the non-object row is dropped. ESKI1, kept from an
        // earlier run, does not count towards this run.
        QCOMPARE(S.belge, 0 + 0 + 1 + 1);  // one listed e-archive purchase and one addition
        QCOMPARE(S.kaydedilen, 1);
        // Just the failed isnet_alis listing counts. The missing menu screen, the skips and the
        // image failure that was completed elsewhere do not.
        QCOMPARE(S.hata, 1);
        QCOMPARE(S.ozet(), QStringLiteral("1 firma · 5 kaynak · 2 belge · 1 yeni kaydedildi · 1 hata"));
        // This reference points into h, so it is read before the second merge below modifies the
        // pool.
        const Json& k = h["sonuc"]["1"];
        QVERIFY(!k.contains("bilinmeyen_kaynak"));

        // A fetch found documents: tamam even with an empty listing; the skip is a warning.
        QCOMPARE(k["gib_efatura_alis"]["durum"], Json("tamam"));
        // The count comes from the panel text, so it can be 7 while the listing has no rows.
        QCOMPARE(k["gib_efatura_alis"]["bulunan"], Json(7));
        QCOMPARE(qs(k["gib_efatura_alis"]["uyarilar"][0]), QStringLiteral("Kullanıcı adı tanımlı değil"));
        // Skipped for missing credentials with nothing listed: kayit_yok, no failure.
        QCOMPARE(k["turmob_alis"]["durum"], Json("kayit_yok"));
        QVERIFY(k["turmob_alis"]["hatalar"].empty());
        QCOMPARE(qs(k["turmob_alis"]["uyarilar"][0]), QStringLiteral("Kullanıcı Adı/Şifre tanımlı değil"));
        // An empty but successful listing still renews the document time; the failed isnet_alis
        // listing below leaves its old time standing.
        QCOMPARE(k["turmob_alis"]["belge_zaman"], Json(ZAMAN.toStdString()));
        // No screen in the menu: menu_yok, message in the record and the history, no failure row.
        QCOMPARE(k["efix"]["durum"], Json("menu_yok"));
        JSON_ESIT(k["efix"]["hatalar"], Json::array({"Bu firmanın Velon menüsünde bu ekran yok."}));
        // A failed listing keeps the old documents.
        QCOMPARE(k["isnet_alis"]["durum"], Json("hata"));
        QCOMPARE(k["isnet_alis"]["belgeler"][0]["no"], Json("ESKI1"));
        QCOMPARE(k["isnet_alis"]["belge_zaman"], Json("2026-10-01 08:00:00"));
        // The e-archive screen completed the invoice whose image failed: a warning, not an error.
        const Json& e = k["gib_ebelge_alis"];
        QCOMPARE(e["durum"], Json("tamam"));
        QVERIFY(e["hatalar"].empty());
        // The original message is kept with a suffix telling where the invoice was completed, and
        // the note passed along with the screen's rows follows with the screen's name in front.
        JSON_ESIT(e["uyarilar"], Json::array({"Hatalı URL: url'li fatura indirilemedi (E-Arşiv Sorgulama'dan tamamlandı)",
                                              "E-Arşiv Sorgulama: Sorgu 2 sayfa"}));
        // Both screen rows count in toplam: E1 was already listed and is the duplicate, E2 is the
        // addition.
        JSON_ESIT(e["ivd"], (Json{{"toplam", 2}, {"eklenen", 1}, {"mukerrer", 1}}));
        QCOMPARE(e["belgeler"].size(), size_t(2));
        QCOMPARE(e["getir"], Json(true));

        // Failure rows with advice, the history and the run record.
        QCOMPARE(S.sorgulanamayan.size(), 1);
        JSON_ESIT(S.sorgulanamayan[0], (Json{{"sid", "1"}, {"firma", "Bir Ltd"}, {"kod", "isnet_alis"},
                                             {"kaynak", "İşnet Alış"}, {"mesaj", "Liste zaman aşımı"},
                                             {"oneri", hata_onerisi("Liste zaman aşımı").toStdString()}}));
        // The history is wider than the failure rows: it holds efix, whose screen is missing, as
        // well as isnet_alis, in the order the sources were reported.
        QCOMPARE(h["hatalar"]["1"].size(), size_t(2));
        QCOMPARE(h["hatalar"]["1"][0]["kod"], Json("efix"));
        QCOMPARE(h["kosular"].size(), size_t(1));
        JSON_ESIT(h["kosular"][0], (Json{{"zaman", ZAMAN.toStdString()}, {"bas", "01/09/2026"}, {"bit", "30/09/2026"},
                                         {"getir", true}, {"ozet", S.ozet().toStdString()},
                                         {"notlar", {"Robot eski firmaya dönemedi."}}}));
        QCOMPARE(S.notlar, QStringList{"Robot eski firmaya dönemedi."});

        // The same result merged again with the same run time: the history does not grow.
        const Json gecmis = h["hatalar"];
        // The last argument, false, keeps this merge from adding a run record. The unchanged
        // history comes from the repeated time, as the entries already exist.
        sonuc_isle(h, r.json(), ZAMAN, nullptr, false);
        JSON_ESIT(h["hatalar"], gecmis);
        QCOMPARE(h["kosular"].size(), size_t(1));
    }

    void firmaya_gecilemedi() {
        Json h = _bos_havuz();
        // An earlier good record, seeded so the test can tell which fields a company failure
        // overwrites and which it must leave alone.
        h["sonuc"]["1"]["utts"] = {{"zaman", "2026-10-01 08:00:00"}, {"durum", "tamam"}, {"belgeler", {belge_sade(belge("U", "1"))}},
                                   {"kontor", "5"}};
        EntegrasyonSonucu r;
        r.firma("1", "", {"utts", "qr_alis", "yok"}, "Firmaya geçilemedi: firma kutusu okunamadı");
        const Sonuc S = sonuc_isle(h, r.json(), ZAMAN);
        // The failure counts once for the company, not once per planned source, and no source
        // counts as processed.
        QCOMPARE(S.hata, 1);
        QCOMPARE(S.kaynak, 0);
        QCOMPARE(qs(S.sorgulanamayan[0]["kaynak"]), QStringLiteral("(firmaya geçilemedi)"));
        // The company was reported without a name, so its id stands in.
        QCOMPARE(qs(S.sorgulanamayan[0]["firma"]), QStringLiteral("1"));
        QVERIFY(qs(S.sorgulanamayan[0]["oneri"]).startsWith("Robot Velon'da bu firmaya geçemedi"));
        const Json& u = h["sonuc"]["1"]["utts"];
        // State, time, range and message are taken from this run, while the balance and the
        // documents survive from the old record.
        QCOMPARE(u["durum"], Json("hata"));
        QCOMPARE(u["zaman"], Json(ZAMAN.toStdString()));
        QCOMPARE(u["bas"], Json("01/09/2026"));
        QCOMPARE(qs(u["hata"]), QStringLiteral("Firmaya geçilemedi: firma kutusu okunamadı"));
        QCOMPARE(u["kontor"], Json("5"));
        QCOMPARE(u["belgeler"].size(), size_t(1));
        // A planned source with no earlier record gets a failure record as well, but the unknown
        // code "yok" does not.
        QCOMPARE(h["sonuc"]["1"]["qr_alis"]["durum"], Json("hata"));
        QVERIFY(!h["sonuc"]["1"].contains("yok"));
        // One history entry with an empty code stands for the whole company, instead of one per
        // source.
        JSON_ESIT(h["hatalar"]["1"], Json::array({{{"zaman", ZAMAN.toStdString()}, {"kod", ""},
                                                   {"mesaj", "Firmaya geçilemedi: firma kutusu okunamadı"}}}));
        // The company failure is no unreached source.
        QVERIFY(ulasilmayanlar({{"1", "", "", {"utts"}}}, r.json()).isEmpty());
    }

    void yanlis_turler_ve_sinirlar() {
        Json h = Json::array();  // not a pool at all
        // Wrong types at several levels: the run header is a string, one company is a number, and
        // the listing and e-archive parts are not containers. The valid company and source around
        // them must still be merged.
        Json veri{{"kosu", "bozuk"}, {"firmalar", {5, {{"sirket_id", "1"}, {"kaynaklar", {{"utts", {{"liste", "bozuk"}, {"ivd", 3}}}}}}}}};
        Sonuc S = sonuc_isle(h, veri, ZAMAN);
        QCOMPARE(S.kaynak, 1);
        // An unreadable listing is treated as having no rows, not as a failure.
        QCOMPARE(h["sonuc"]["1"]["utts"]["durum"], Json("kayit_yok"));
        QCOMPARE(h["kosular"][0]["bas"], Json(""));

        // 3,000 listed rows at most, e-archive additions on top; 200 history entries.
        Json satirlar = Json::array();
        // The numbers differ from row to row, so the cut to 3,000 comes from the limit and not
        // from removing duplicates. YENI then brings the total to 3,001.
        for (int i = 0; i < 3005; ++i) satirlar.push_back(belge(std::to_string(i).c_str(), "1"));
        EntegrasyonSonucu r;
        r.firma("2").kaynak("gib_ebelge_alis").liste(satirlar).ivd(
            Json::array({EntegrasyonSonucu::ivd_satiri("YENI", "01/09/2026", "1", "x")}));
        // 210 old entries and the new one make 211, so the merge has to drop some, and the newest
        // must remain at the end.
        for (int i = 0; i < 210; ++i) h["hatalar"]["2"].push_back({{"zaman", "eski"}, {"kod", ""}, {"mesaj", std::to_string(i)}});
        r.kaynak("utts").kaynak_hatasi("Son hata");
        S = sonuc_isle(h, r.json(), ZAMAN);
        QCOMPARE(h["sonuc"]["2"]["gib_ebelge_alis"]["belgeler"].size(), size_t(3001));
        QCOMPARE(S.belge, 3001);
        QCOMPARE(h["hatalar"]["2"].size(), size_t(200));
        QCOMPARE(h["hatalar"]["2"].back()["mesaj"], Json("Son hata"));
        // Two merges have already left run records, so 45 more make 47 before trimming;
        // KOSU_SINIRI must not exceed that for this check to hold. All share one run time, so
        // records are not combined by time.
        for (int i = 0; i < 45; ++i) sonuc_isle(h, Json::object(), ZAMAN);
        QCOMPARE(h["kosular"].size(), size_t(KOSU_SINIRI));
    }

    void ara_isle_ve_ulasilmayanlar() {
        EntegrasyonSonucu r;
        r.firma("A", "Firma A").kaynak("utts").liste(Json::array());
        r.firma("B", "Firma B").kaynak("qr_alis").liste(Json::array({belge("Q", "1")}));
        r.firma("C", "Firma C").kaynak("utts").liste(Json::array());
        Json h = _bos_havuz();
        QSet<QString> islenen;
        // The last company in the result, C, is held back, so A and B are merged and entered in
        // islenen. No run record is written by an in-run merge.
        Sonuc S = ara_isle(h, r.json(), islenen, ZAMAN);
        QCOMPARE(S.firma, 2);
        QCOMPARE(islenen, (QSet<QString>{"A", "B"}));
        QVERIFY(!h["sonuc"].contains("C"));
        QVERIFY(h["kosular"].empty());
        // A company already merged is not merged again before the end.
        S = ara_isle(h, r.json(), islenen, ZAMAN);
        QCOMPARE(S.firma, 0);
        // The final merge receives the same set, skips A and B, and takes in just C.
        QVERIFY(sonuc_isle(h, r.json(), ZAMAN, &islenen).firma == 1);

        // Three planned sources of which one was reached give two rows; an absent company all.
        const Plan plan{{"A", "", "Kısa A", {"qr_alis", "efix", "utts"}}, {"D", "", "", {"efix"}}};
        // Rows follow the plan's order and take the name from the plan, hence "Kısa A" and not
        // "Firma A". D has no name there, so its id is shown. B and C are not planned and give no
        // rows.
        const QList<Json> u = ulasilmayanlar(plan, r.json());
        QCOMPARE(u.size(), 3);
        JSON_ESIT(u[0], (Json{{"sid", "A"}, {"firma", "Kısa A"}, {"kod", "qr_alis"}, {"kaynak", "QR Alış"}}));
        QCOMPARE(u[1]["kod"], Json("efix"));
        QCOMPARE(u[2]["firma"], Json("D"));
    }

    void yeniden_suzgec_() {
        // A row with an empty code means the whole company, so A becomes nullopt even though other
        // rows name single sources. The repeated efix of B collapses to one, and the row without a
        // company id is dropped.
        const KaynakSuz s = yeniden_suzgec({{{"sid", "A"}, {"kod", "utts"}}, {{"sid", "A"}, {"kod", ""}},
                                            {{"sid", "A"}, {"kod", "qr_alis"}}, {{"sid", "B"}, {"kod", "efix"}},
                                            {{"sid", "B"}, {"kod", "efix"}}, {{"kod", "utts"}}});
        QCOMPARE(s.size(), size_t(2));
        QVERIFY(!s.at("A").has_value());
        QCOMPARE(*s.at("B"), QStringList{"efix"});

        // The filter plans exactly those rows again.
        Json h = _bos_havuz();
        secim_yaz(h, "A", {"utts", "qr_alis", "efix"});
        secim_yaz(h, "B", {"utts", "efix"});
        secim_yaz(h, "C", {"utts"});
        // For A the empty filter value lets all three selected sources through, B is narrowed from
        // two to efix, and C, absent from the filter, is not planned at all.
        const Plan p = plan_kur(h, {}, std::nullopt, s);
        QCOMPARE(p.size(), 2);
        QCOMPARE(p[0].kaynaklar.size(), 3);
        QCOMPARE(p[1].kaynaklar, QStringList{"efix"});
    }

    void ozet() {
        Sonuc S;
        S.firma = 2;
        S.kaynak = 5;
        S.belge = 40;
        // New saves and failures are left out of the text while they are zero; the first three
        // counts are given here without them.
        QCOMPARE(S.ozet(), QStringLiteral("2 firma · 5 kaynak · 40 belge"));
        S.kaydedilen = 3;
        S.hata = 1;
        QCOMPARE(S.ozet(), QStringLiteral("2 firma · 5 kaynak · 40 belge · 3 yeni kaydedildi · 1 hata"));
    }

    void dosyadan() {
        // The builder writes the file the robot writes; it reads back as the same JSON.
        GeciciKok kok;
        EntegrasyonSonucu r;
        // The second argument of getir is the balance that is later read back as kontor. The
        // string panel row and the non-ASCII company name have to survive the trip through the
        // file.
        r.firma("1", "Çağ").kaynak("utts").getir(Json::array({"success :: [OK] 2 adet belge bulundu"}), "12");
        const QString yol = kok.yol("kosu/entegrasyon.json");
        QVERIFY(r.yaz(yol));
        const Json okunan = fis_ortak::json_oku(yol);
        JSON_ESIT(okunan, r.json());
        Json h = _bos_havuz();
        sonuc_isle(h, okunan, ZAMAN);
        QCOMPARE(h["sonuc"]["1"]["utts"]["bulunan"], Json(2));
        QCOMPARE(h["sonuc"]["1"]["utts"]["kontor"], Json("12"));
        // No listing was reported, yet the two documents found by the fetch are enough for tamam.
        QCOMPARE(h["sonuc"]["1"]["utts"]["durum"], Json("tamam"));
    }
};

QTEST_MAIN(TstEntegrasyonBirlestir)
#include "tst_entegrasyon_birlestir.moc"
