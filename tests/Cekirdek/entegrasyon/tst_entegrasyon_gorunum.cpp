// What the board and the home page read from the pool: advice for failure messages, the
// company × source cell, the company report, duplicates across sources, empty sources,
// pending items, months and purchase invoices under withholding.
#include "Cekirdek/entegrasyon/entegrasyon.h"

#include "json_esit.h"

#include <QtTest>

using namespace cekirdek;
using namespace cekirdek::entegrasyon;
using altyapi::Json;

namespace {

// A missing or non-string value becomes an empty QString. Qt compares null and empty strings as
// equal, so a comparison with QString() passes both for an absent field and for an empty one.
QString qs(const Json& j) { return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString(); }

// Builds one document record. An empty `kod` leaves the key out altogether: the records put under
// sonuc/company/source carry no code of their own, while those handed straight to tekillestir need
// one. `onay` and `fis_no` are present even when empty, which stands for no approval state and not
// booked.
Json belge(const char* kod, const char* no, const char* vkn, const char* tarih = "10/08/2026", const char* tur = "e-Fatura",
           const char* fis = "", const char* onay = "") {
    Json b{{"no", no}, {"tarih", tarih}, {"tur", tur}, {"vkn", vkn}, {"unvan", "Satıcı"}, {"onay", onay}, {"fis_no", fis}};
    if (*kod) b["kod"] = kod;
    return b;
}

} // namespace

// The tests build the pool in memory as sonuc → company id → source code → record, with the marked
// sources written by secim_yaz, so no pool file is involved.
class TstEntegrasyonGorunum : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows pair a message with the start of its expected advice; an empty start means no advice.
    // The first message holds both "Zaman aşımı" and "Şifre" and must get the credentials advice,
    // so that rule has to win over the timeout rule, which the fifth row checks alone.
    void hata_onerisi_data() {
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("basi");
        QTest::newRow("zaman aşımı ve Şifre → kullanıcı bilgisi") << "Zaman aşımı: Şifre alanı boş" << "Kaynağın kullanıcı bilgisi";
        QTest::newRow("9005") << "Hata 9005 döndü" << "Velon'daki GİB kullanıcısı";
        // Capitals without Turkish letters must still match, so the message has to be folded
        // before it is searched.
        QTest::newRow("eşleşmiyor küçük/büyük") << "VKN ESLESMIYOR" << "Velon'daki GİB kullanıcısı";
        QTest::newRow("GİB e-fatura servisi") << "Gib E-Fatura servisinden yanıt yok" << "GİB servisi hata döndü";
        QTest::newRow("zaman aşımı") << "İstek zaman aşımı" << "Velon zamanında cevap vermedi";
        QTest::newRow("firmaya geçilemedi") << "Firmaya geçilemedi: kutu" << "Robot Velon'da bu firmaya geçemedi";
        QTest::newRow("bilinmeyen") << "beklenmeyen bir durum" << "";
    }
    void hata_onerisi() {
        QFETCH(QString, mesaj);
        QFETCH(QString, basi);
        const QString o = entegrasyon::hata_onerisi(mesaj);
        QCOMPARE(o.left(basi.size()), basi);
        // left(0) is empty for whatever advice comes back, so the comparison above would pass for
        // an unknown message even if it got advice. This check closes that gap.
        if (basi.isEmpty()) QVERIFY(o.isEmpty());
        // The advice to refresh the customer list names the declaration page by its real name.
        if (mesaj.startsWith("Firmaya")) QVERIFY(o.contains(QStringLiteral("Beyanname Takibi › 'Velon'dan Al'")));
    }

    void hucre_() {
        // A company without a record for the source gives an empty, waiting cell, not an error.
        Json h = _bos_havuz();
        QCOMPARE(hucre(h, "1", "utts").metin, QString());
        QCOMPARE(hucre(h, "1", "utts").durum, BEKLIYOR);
        QCOMPARE(hucre(h, "1", "utts").ipucu, QStringLiteral("Henüz sorgulanmadı."));

        Json on_iki = Json::array();
        for (int i = 0; i < 12; ++i) on_iki.push_back(belge("", std::to_string(i).c_str(), "1"));
        // A full record, with one tooltip line for each part it holds. "12 (+3)" is 12 documents
        // with 3 newly saved, and the İVD line splits its 4 invoices into 1 added and 3
        // duplicates. `kontor` is stored as text, not as a number.
        h["sonuc"]["1"]["turmob_alis"] = {{"zaman", "2026-09-03 14:05:09"}, {"bas", "01/08/2026"}, {"bit", "31/08/2026"},
                                          {"getir", true}, {"durum", "tamam"}, {"bulunan", 12}, {"kaydedilen", 3},
                                          {"mevcut", 9}, {"kontor", "140"}, {"belgeler", on_iki},
                                          {"ivd", {{"toplam", 4}, {"eklenen", 1}, {"mukerrer", 3}}}};
        Hucre c = hucre(h, "1", "turmob_alis");
        QCOMPARE(c.metin, QStringLiteral("12 (+3)"));
        QCOMPARE(c.durum, TAMAM);
        QCOMPARE(c.ipucu, QStringLiteral("Son sorgu: 03.09.2026 14:05 · aralık 01/08/2026 – 31/08/2026\n"
                                         "Getir: 12 bulundu · 3 yeni · 9 zaten vardı\n"
                                         "Velon'daki belge: 12\n"
                                         "Kalan kontör: 140\n"
                                         "E-Arşiv Sorgulama (İVD): 4 fatura · 1 listeye eklendi · 3 mükerrer (bir kez gösterildi)"));

        // kayit_yok shows "—" whatever its documents; a record without state shows its count.
        h["sonuc"]["1"]["qr_alis"] = {{"durum", "kayit_yok"}, {"belgeler", on_iki}};
        QCOMPARE(hucre(h, "1", "qr_alis").metin, QStringLiteral("—"));
        // With only `belgeler` present the text is still "12", so the count does not depend on
        // `bulunan`.
        h["sonuc"]["1"]["qr_satis"] = {{"belgeler", on_iki}};
        QCOMPARE(hucre(h, "1", "qr_satis").metin, QStringLiteral("12"));
        QCOMPARE(hucre(h, "1", "qr_satis").durum, BEKLIYOR);
        h["sonuc"]["1"]["efix"] = {{"durum", "menu_yok"}};
        QCOMPARE(hucre(h, "1", "efix").metin, QStringLiteral("menüde yok"));

        // Errors: three of five, each cut to 200 characters, advice on its own line.
        const std::string uzun(300, 'x');
        h["sonuc"]["1"]["utts"] = {{"zaman", "eski biçim"}, {"bas", "01/08/2026"}, {"bit", "31/08/2026"}, {"getir", false},
                                   {"durum", "hata"},
                                   {"hatalar", {uzun, "Kontör bitti", "bilinmeyen", "dördüncü", "beşinci"}}};
        c = hucre(h, "1", "utts");
        QCOMPARE(c.metin, QStringLiteral("✕ hata"));
        const QStringList satirlar = c.ipucu.split(u'\n');
        // Six lines: query time, document count, three errors and one piece of advice. `getir` is
        // false, so the "Getir" line is absent, and only "Kontör bitti" has advice to add. The
        // unreadable time is shown as stored.
        QCOMPARE(satirlar.size(), 6);
        QCOMPARE(satirlar[0], QStringLiteral("Son sorgu: eski biçim · aralık 01/08/2026 – 31/08/2026"));
        QCOMPARE(satirlar[1], QStringLiteral("Velon'daki belge: 0"));
        QCOMPARE(satirlar[2], QStringLiteral("✕ ") + QString(200, u'x'));
        QCOMPARE(satirlar[3], QStringLiteral("✕ Kontör bitti"));
        QCOMPARE(satirlar[4], QStringLiteral("   → TÜRMOB kontörü yetersiz — TÜRMOB'dan kontör alın."));
        QCOMPARE(satirlar[5], QStringLiteral("✕ bilinmeyen"));
    }

    // Only a full "yyyy-MM-dd HH:mm:ss" stamp is rewritten, losing its seconds. A bare date or a
    // stamp already in Turkish order comes back unchanged.
    void zaman_tr() {
        QCOMPARE(_zaman_tr("2026-09-03 14:05:09"), QStringLiteral("03.09.2026 14:05"));
        QCOMPARE(_zaman_tr("2026-09-03"), QStringLiteral("2026-09-03"));
        QCOMPARE(_zaman_tr("03.09.2026 14:05:09"), QStringLiteral("03.09.2026 14:05:09"));
    }

    void tekillestir_() {
        // The Part's pair, two sellers, purchase against sales.
        Belgeler r = tekillestir({belge("gib_efatura_alis", "ABC 2026 001", "1111111111"),
                                  belge("turmob_alis", "abc2026001", "1111111111", "10/08/2026", "e-Fatura", "F-9"),
                                  belge("isnet_alis", "ABC2026001", "2222222222"),
                                  belge("gib_efatura_satis", "ABC2026001", "1111111111")});
        // Four copies give three documents. The first two share number ABC2026001 once folded, the
        // same seller and the purchase side. The third has another seller, and the fourth has the
        // same seller but is a sale.
        QCOMPARE(r.belgeler.size(), 3);
        QCOMPARE(r.birlesen, 1);
        JSON_ESIT(r.belgeler[0]["kodlar"], Json::array({"gib_efatura_alis", "turmob_alis"}));
        QCOMPARE(qs(r.belgeler[0]["kaynak"]), QStringLiteral("e-Fatura Alış + TÜRMOB Alış"));
        QCOMPARE(qs(r.belgeler[0]["no"]), QStringLiteral("ABC 2026 001"));
        // The booked second copy leaves the kept one booked.
        QCOMPARE(qs(r.belgeler[0]["fis_no"]), QStringLiteral("F-9"));

        // The chain (no tax number, A, B): A merges into the first, B stays apart.
        r = tekillestir({belge("gib_efatura_alis", "N1", ""), belge("turmob_alis", "N1", "A"), belge("isnet_alis", "N1", "B")});
        QCOMPARE(r.belgeler.size(), 2);
        QCOMPARE(qs(r.belgeler[0]["vkn"]), QStringLiteral("A"));
        QCOMPARE(qs(r.belgeler[1]["vkn"]), QStringLiteral("B"));

        // Documents without number never merge; amounts come from a copy that has them.
        Json tutarli = belge("turmob_alis", "T1", "1");
        tutarli["toplam"] = 120.5;
        tutarli["matrah"] = 100;
        // "" and " " both count as no number, so those two stay apart although their seller is the
        // same. The T1 pair merges, making 2 + 1 = 3, and the kept copy, which came without
        // amounts, gets 120.5 from the second.
        r = tekillestir({belge("efix", "", "1"), belge("efix", " ", "1"), belge("gib_efatura_alis", "T1", "1"), tutarli});
        QCOMPARE(r.belgeler.size(), 3);
        QCOMPARE(r.belgeler[2]["toplam"], Json(120.5));
        QCOMPARE(_no_kat(" ab\tc 1 "), QStringLiteral("ABC1"));
    }

    void firma_raporu_ve_bekleyenler() {
        Json h = _bos_havuz();
        secim_yaz(h, "1", {"gib_efatura_alis", "turmob_alis", "utts"});
        h["adlar"]["1"] = "Bir Ltd";
        // Six documents that differ in one respect each: A1 withholding, A2 cancelled, A3 rejected
        // yet booked, A4 awaiting approval, A5 booked, A6 in another month. The counts below are
        // read off this list.
        h["sonuc"]["1"]["gib_efatura_alis"] = {
            {"durum", "hata"},
            {"hatalar", {"Kontör yetersiz"}},
            {"belgeler",
             {belge("", "A1", "1111111111", "10/08/2026", "e-Fatura Tevkifat"), belge("", "A2", "1", "11/08/2026", "x", "", "İptal"),
              belge("", "A3", "1", "12/08/2026", "x", "F-3", "Reddedildi"), belge("", "A4", "1", "13/08/2026", "x", "", "Onay Bekliyor"),
              belge("", "A5", "1", "13/08/2026", "x", "F-5"), belge("", "A6", "1", "13/09/2026", "x")}}};
        // The same invoice as A1 above, flagged as an İVD addition; the merged source label shows
        // this as " · İVD".
        Json ek = belge("", "A1", "1111111111");
        ek["ivd_ek"] = true;
        h["sonuc"]["1"]["turmob_alis"] = {{"durum", "hata"}, {"hata", "Firmaya geçilemedi"}, {"belgeler", {ek}}};
        // A source no longer marked keeps its card and documents in the report only.
        h["sonuc"]["1"]["qr_alis"] = {{"durum", "tamam"}, {"getir", true}, {"belgeler", {belge("", "Q1", "9")}}};
        h["hatalar"]["1"] = {{{"zaman", "1"}, {"kod", ""}, {"mesaj", "Firmaya geçilemedi"}},
                             {{"zaman", "2"}, {"kod", "gib_efatura_alis"}, {"mesaj", "Kontör yetersiz"}}};

        const Json r = firma_raporu(h, "1");
        QStringList kartlar;
        for (const Json& k : r["kartlar"]) kartlar << qs(k["kod"]);
        // The unmarked qr_alis stands between marked sources, so cards are not grouped by marking.
        // utts has no record and still gets a card, because it is marked.
        QCOMPARE(kartlar, (QStringList{"gib_efatura_alis", "turmob_alis", "qr_alis", "utts"}));
        QCOMPARE(r["kartlar"][2]["isaretli"], Json(false));
        QCOMPARE(r["kartlar"][2]["getir"], Json(true));
        QVERIFY(r["kartlar"][0]["getir"].is_null());
        QCOMPARE(r["kartlar"][3]["durum"], Json("bekliyor"));
        // A card counts its source's documents before merging. The report's list is merged: 6 + 1
        // + 1 copies less the A1 duplicate leaves 7.
        QCOMPARE(r["kartlar"][0]["belge"], Json(6));
        QCOMPARE(r["belgeler"].size(), size_t(7));
        QCOMPARE(qs(r["belgeler"][0]["kaynak"]), QStringLiteral("e-Fatura Alış + TÜRMOB Alış · İVD"));
        QCOMPARE(r["mukerrer"], Json(1));
        // The entry stored second, with time "2", is listed first. The other has an empty `kod`,
        // so its source name is empty.
        QCOMPARE(qs(r["hatalar"][0]["kaynak"]), QStringLiteral("e-Fatura Alış"));
        QVERIFY(qs(r["hatalar"][0]["oneri"]).startsWith("TÜRMOB kontörü"));
        QCOMPARE(qs(r["hatalar"][1]["kaynak"]), QString());
        QCOMPARE(r["alis_tevkifat"], Json(1));
        // A2 has no booking either but is left out because it is cancelled.
        QCOMPARE(r["muhasebelesmemis"], Json(4));  // A1, A4, A6, Q1
        QCOMPARE(r["onay_sorunlu"], Json(2));
        QCOMPARE(r["onay_bekleyen"], Json(1));
        QCOMPARE(r["sorunlu_muhasebelesmis"], Json(1));

        // Pending items: the error item (two failed sources) before the booking item.
        const QList<Json> l = bekleyen_isler(h);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0]["tur"], Json("hata"));
        QCOMPARE(l[0]["sayi"], Json(2));
        QCOMPARE(l[0]["firma"], Json("Bir Ltd"));
        QCOMPARE(qs(l[0]["ayrinti"]), QStringLiteral("e-Fatura Alış, TÜRMOB Alış\nKontör yetersiz\n→ TÜRMOB kontörü yetersiz — "
                                                     "TÜRMOB'dan kontör alın."));
        QCOMPARE(l[1]["tur"], Json("muhasebe"));
        // A1, A4 and A6. Q1 is not counted here, though the report's 4 includes it, because its
        // source is no longer marked.
        QCOMPARE(l[1]["sayi"], Json(3));
        QCOMPARE(l[1]["metin"], Json("3 fatura muhasebeleşmemiş"));
        // The second argument names companies to leave out; "sid:1" and "1" both drop company 1.
        QVERIFY(bekleyen_isler(h, {"sid:1"}).isEmpty());
        QVERIFY(bekleyen_isler(h, {"1"}).isEmpty());

        // Months appear once each, newest first, turned from dd/MM/yyyy into yyyy-MM.
        QCOMPARE(belge_aylari(firma_belgeleri(h, "1").belgeler), (QStringList{"2026-09", "2026-08"}));
    }

    void kullanilmayan_kaynaklar_() {
        Json h = _bos_havuz();
        secim_yaz(h, "1", {"utts", "efix", "qr_alis", "qr_satis", "gib_530", "treewin"});
        secim_yaz(h, "2", {"utts"});
        // Only utts and efix qualify: marked, answered with no record or no menu, and nothing
        // found. qr_alis holds a document, qr_satis reports 2 found, gib_530 failed, treewin was
        // not queried and turmob_alis is not marked. Company 2 has no such source, so it gets no
        // entry in the map.
        h["sonuc"]["1"] = {{"utts", {{"durum", "kayit_yok"}}},
                           {"efix", {{"durum", "menu_yok"}, {"belgeler", Json::array()}}},
                           {"qr_alis", {{"durum", "kayit_yok"}, {"belgeler", {belge("", "1", "1")}}}},
                           {"qr_satis", {{"durum", "kayit_yok"}, {"bulunan", 2}}},
                           {"gib_530", {{"durum", "hata"}}},
                           {"turmob_alis", {{"durum", "kayit_yok"}}}};
        h["sonuc"]["2"]["utts"] = {{"durum", "tamam"}};
        const auto m = kullanilmayan_kaynaklar(h);
        QCOMPARE(m.size(), size_t(1));
        QCOMPARE(m.at("1"), (QStringList{"efix", "utts"}));
    }

    void tevkifat() {
        // Withholding can show in `tur`, `sinif`, `tip` or a `tevkifat` amount, in different
        // spellings. E2 is a sale and drops out; E6 counts because one of its merged sources is a
        // purchase.
        QList<Json> l{belge("gib_ebelge_alis", "E1", "1", "15/09/2026", "e-Fatura Tevkifat"),
                      belge("gib_ebelge_satis", "E2", "1", "15/09/2026", "e-Fatura Tevkifat"),
                      belge("turmob_alis", "E3", "1", "bozuk", "TEVKİFATLI"),
                      belge("isnet_alis", "E0", "1", "01/09/2026", "Satış"),
                      belge("isnet_alis", "E4", "1", "01/08/2026", "e-Arşiv TEVKIFAT"),
                      belge("turmob_alis", "E5", "1", "01/09/2026", "Temel")};
        l[3]["sinif"] = "Tevkifat";
        l[5]["tevkifat"] = 12.5;
        l << Json{{"no", "E6"}, {"tarih", "02/09/2026"}, {"kodlar", {"gib_efatura_satis", "qr_alis"}}, {"tip", "TEVKIFAT"}};
        QStringList nolar;
        for (const Json& b : alis_tevkifat_belgeleri(l)) nolar << qs(b["no"]);
        // Oldest first, with E3's unreadable date ahead of the real ones.
        QCOMPARE(nolar, (QStringList{"E3", "E4", "E0", "E5", "E6", "E1"}));
        QCOMPARE(alis_tevkifat(l), 6);
        // The fixed day makes the previous month September whenever the test runs: E0, E5, E6 and
        // E1. E3 has no readable date, so a month filter leaves it out.
        QCOMPARE(alis_tevkifat(l, "onceki_ay", QDate(2026, 10, 5)), 4);
        QCOMPARE(alis_tevkifat(l, "ay:2026-08", QDate(2026, 10, 5)), 1);
        QVERIFY(!tevkifatli_mi(belge("", "X", "1", "", "Temel")));
        QVERIFY(onay_bekliyor("onay bekleniyor"));
        // "Onaylandı" also begins with "onay", so that stem alone must not count as waiting.
        QVERIFY(!onay_bekliyor("Onaylandı"));
        QVERIFY(onay_sorunlu("İade edildi"));
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is declared in a .cpp;
// without it the class's meta-object code would be missing at link time.
QTEST_MAIN(TstEntegrasyonGorunum)
#include "tst_entegrasyon_gorunum.moc"
