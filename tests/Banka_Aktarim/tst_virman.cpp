/*
 * Checks how a bank line is matched to one of the company's other accounts, and how the file of
 * detections is written, read and pruned. The matching tests make accounts from made-up IBANs,
 * turn them into search keys or a bank-code table, and search description texts with those. The
 * file tests each work under a temporary root of their own, so none depends on what another
 * stored. Within one of them the order of calls matters, because a write or removal starts from
 * the file the previous call left.
 */
#include "Banka_Aktarim/virman_defteri.h"
#include "Banka_Aktarim/virman_kimlik.h"
#include "destek/dosya_yardim.h"
#include "destek/gecici_kok.h"

#include <QDir>
#include <QtTest>

using namespace banka_aktarim;
using test_destek::dosya_oku;

namespace {
// The IBAN goes into two fields, iban and the tail of banka ("Banka - TR..."), so the two agree;
// ad holds the bank name alone.
BankaHesabi hesap(const QString& kod, const QString& iban, const QString& banka = "Banka") {
    BankaHesabi h;
    h.kod = kod;
    h.iban = iban;
    h.banka = banka + " - " + iban;
    h.ad = banka;
    return h;
}

// Date, amount and iz are fixed, so two records differ only in their legs and in kaynak. Passing
// "elle" as the last argument changes the source and nothing else.
Json tespit(const char* a, const char* ak, const char* b, const char* bk, const char* kaynak = "tarih+tutar") {
    return Json{{"a", {{"kod", a}, {"anahtar", ak}}}, {"b", {{"kod", b}, {"anahtar", bk}}}, {"kaynak", kaynak},
                {"iz", "aynı gün aynı tutar"}, {"tarih", "2026-04-10"}, {"tutar", 5000.0}};
}

// Shortens each record to its legs: tespit("A", "1", "B", "2") becomes "A:1-B:2". List order is
// kept, so a comparison also checks where a record stands. kaynak is left out, so records with
// equal legs look the same here.
QStringList ozet(const QList<Json>& l) {
    QStringList s;
    for (const Json& t : l)
        s << QStringLiteral("%1:%2-%3:%4")
                 .arg(json_metin(t["a"]["kod"]), json_metin(t["a"]["anahtar"]), json_metin(t["b"]["kod"]),
                      json_metin(t["b"]["anahtar"]));
    return s;
}
} // namespace

class TstVirman : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kimlik_anahtarlari() {
        // The last argument names the account being processed. Its own keys are left out, so two
        // accounts give the three keys of 102.01.002 only.
        const auto k = virman_kimlikleri({hesap("102.01.001", "TR000006400000000000000001"),
                                          hesap("102.01.002", "TR000001000123456789012345")},
                                         "102.01.001");
        QCOMPARE(k.size(), 3);
        // The keys come in a fixed order: the whole IBAN, its last 11 characters, then the first
        // four digits of the 16-digit account number joined to its last seven. Here
        // 0123456789012345 gives 0123 + 9012345.
        QCOMPARE(k[0].first, QStringLiteral("TR000001000123456789012345"));
        QCOMPARE(k[1].first, QStringLiteral("56789012345"));
        QCOMPARE(k[2].first, QStringLiteral("01239012345"));
        QCOMPARE(eft_kodu("TR000001000123456789012345"), QStringLiteral("10"));
        // Spaces do not count: the five digits after the check digits are 00064, and without
        // leading zeros the code is "64". A foreign IBAN, or one too short to hold the code, gives
        // an empty string.
        QCOMPARE(eft_kodu("TR12 0006 4"), QStringLiteral("64"));
        QCOMPARE(eft_kodu("DE000001000123"), QString());
        QCOMPARE(eft_kodu("TR0000"), QString());
    }

    void ortak_anahtar_duser() {
        // Two accounts with the same last 11 characters lose that key only.
        const auto k = virman_kimlikleri({hesap("A", "TR110006400001111156789012345"),
                                          hesap("B", "TR220001000002222256789012345")});
        QStringList a;
        for (const auto& p : k) a << p.first;
        QVERIFY(!a.contains("56789012345"));
        // Two accounts would give six keys. The shared one goes from both, not just from the
        // second, which leaves 6 - 2 = 4; the joined keys 00019012345 and 00029012345 still
        // differ.
        QCOMPARE(k.size(), 4);
    }

    void arama_data() {
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<bool>("bulundu");
        // In the first three rows the joined key 01239012345 is found although a dash, a slash or
        // a space splits it after 0123.
        QTest::newRow("tire") << "HESAPLAR ARASI 0123-9012345" << true;
        QTest::newRow("bolu") << "HESAPLAR ARASI 0123/9012345 X" << true;
        QTest::newRow("bosluk") << "0123 9012345" << true;
        QTest::newRow("iban") << "EFT TR00 0001 0001 2345 6789 0123 45 KIRA" << true;
        // The key's digits are all there, but 91 stands directly before them. A key must not match
        // inside a longer number, or an unrelated reference would point to an account.
        QTest::newRow("rakamdan sonra") << "REF 9101239012345" << false;
        QTest::newRow("yok") << "MARKET ALISVERIS" << false;
    }
    void arama() {
        QFETCH(QString, aciklama);
        QFETCH(bool, bulundu);
        const auto k = virman_kimlikleri({hesap("102.01.002", "TR000001000123456789012345")});
        const auto b = virman_ara(aciklama, k);
        QCOMPARE(bool(b), bulundu);
        if (b) {
            QCOMPARE(b->hesap.kod, QStringLiteral("102.01.002"));
            // No bank-code table was passed, so the match can only come from a key, and the flag
            // has to say so.
            QVERIFY(!b->banka_kodundan);
        }
    }

    void banka_kodu() {
        const QList<BankaHesabi> l{hesap("102.01.001", "TR000006400000000000000001"),
                                   hesap("102.01.002", "TR000001000123456789012345", "Ziraat")};
        // The processed account is at bank 64, which leaves 102.01.002 at bank 10 as the one
        // account to be found by code.
        const auto t = banka_kodu_kimlikleri(l, "102.01.001");
        QVERIFY(banka_kodu_ara("ALICI BANKA: 010 SUBE: 90001", t));
        // The code has to end where its digits end: 010 is only the start of 0102345678 here.
        QVERIFY(!banka_kodu_ara("ALICI BANKA: 0102345678", t));
        // Head word required when known.
        auto b = virman_ara("ORNEK A.S. ALICI BANKA: 010", {}, &t, "ORNEK");
        // The key list is empty, so this match rests on the bank code alone, which names a bank
        // and not an account. That is why the head word is asked for as well.
        QVERIFY(b);
        QVERIFY(b->banka_kodundan);
        QVERIFY(!virman_ara("BASKA ALICI BANKA: 010", {}, &t, "ORNEK"));
        // The same text was refused one step earlier; with no head word given, the code is enough.
        QVERIFY(virman_ara("BASKA ALICI BANKA: 010", {}, &t));
        // Two accounts at bank 10: neither is chosen.
        auto l2 = l;
        l2 << hesap("102.01.003", "TR000001000999999999999999");
        QVERIFY(!banka_kodu_ara("ALICI BANKA: 010", banka_kodu_kimlikleri(l2, "102.01.001")));
        // Another account at the processed account's own bank is never found by code.
        auto l3 = l;
        l3 << hesap("102.01.004", "TR000006400099999999999999");
        const auto t3 = banka_kodu_kimlikleri(l3, "102.01.001");
        QVERIFY(!banka_kodu_ara("ALICI BANKA: 0064", t3, true));
        // Wide forms.
        const QList<BankaHesabi> l4{hesap("A", "TR000006400000000000000001"), hesap("B", "TR000006700000000000000002"),
                                    hesap("C", "TR000004600000000000000003")};
        const auto t4 = banka_kodu_kimlikleri(l4, "A");
        // With true as the third argument a four-digit code also counts without the "ALICI BANKA:"
        // label: between stars, between dashes, or before a dash and a word.
        QCOMPARE(banka_kodu_ara("X*0067*Y", t4, true)->kod, QStringLiteral("B"));
        QCOMPARE(banka_kodu_ara("X -0046- Y", t4, true)->kod, QStringLiteral("C"));
        QCOMPARE(banka_kodu_ara("X 0046-ABC", t4, true)->kod, QStringLiteral("C"));
        // The same texts give nothing in the default search, so a caller has to ask for the wide
        // forms.
        QVERIFY(!banka_kodu_ara("X*0067*Y", t4));
        QVERIFY(!banka_kodu_ara("X -0046- Y", t4));
    }

    void kodlari_bul() {
        const auto [kodlar, no] = banka_kodlarini_bul("GIDEN FAST*0064*ORNEK LTD*1234567 BANKA: 010");
        // Codes lose their leading zeros and do not follow the text: 0064 comes first there, yet
        // "10" is listed before "64". The 1234567 after the name is returned separately.
        QCOMPARE(kodlar, (QStringList{"10", "64"}));
        QCOMPARE(no, QStringLiteral("1234567"));
    }

    void banka_adlari() {
        QCOMPARE(eft_banka_adi("0046"), QStringLiteral("Akbank"));
        // A padded code, a bare code and a whole IBAN all lead to the same name; an unknown code
        // gives an empty string, not an error.
        QCOMPARE(eft_banka_adi("46"), QStringLiteral("Akbank"));
        QCOMPARE(eft_banka_adi("TR000004600000000000000003"), QStringLiteral("Akbank"));
        QCOMPARE(eft_banka_adi("9999"), QString());
        QVERIFY(eft_bankalari().size() > 20);
    }

    // The detections writer replaces the stored records of the pairs it is given, in either
    // order, keeps the others in place and appends the new ones; with no pair it only adds.
    void tespit_yazma() {
        GeciciKok kok;
        const QString dizin = kok.yol("F");  // no Fis_Raporu yet: the writer makes it
        QVERIFY(QDir().mkpath(dizin));
        const QString yol = virman_tespit_yaz(dizin, {}, {tespit("A", "1", "B", "2"), tespit("C", "3", "B", "4"),
                                                          tespit("B", "5", "A", "6", "elle"), tespit("A", "7", "C", "8")});
        QCOMPARE(yol, virman_tespit_yolu(dizin));
        // The pair is given as B, A and takes out both A:1-B:2 and B:5-A:6, the latter although
        // its source is "elle". C:3-B:4 shares only one account with the pair and stays.
        QCOMPARE(virman_tespit_yaz(dizin, {{"B", "A"}}, {tespit("A", "9", "B", "10")}), yol);
        QCOMPARE(ozet(virman_tespit_oku(dizin)), (QStringList{"C:3-B:4", "A:7-C:8", "A:9-B:10"}));
        virman_tespit_yaz(dizin, {}, {tespit("A", "11", "B", "12", "elle")});
        // Without a pair nothing is replaced, even though A:9-B:10 is already stored for the same
        // two accounts: 3 + 1 = 4.
        QCOMPARE(ozet(virman_tespit_oku(dizin)).size(), 4);
        // A pair none of whose records is stored changes nothing else.
        virman_tespit_yaz(dizin, {{"A", "D"}}, {});
        QCOMPARE(ozet(virman_tespit_oku(dizin)), (QStringList{"C:3-B:4", "A:7-C:8", "A:9-B:10", "A:11-B:12"}));
        const QByteArray metin = dosya_oku(yol);
        QVERIFY(metin.startsWith("{\n  \"surum\": 1,\n  \"aciklama\": \"Toplu koşunun tarih+tutar eşleştirmesiyle"));
        QVERIFY(metin.endsWith("}\n"));
        // The pair is put in sorted order, which is what makes A-B and B-A the same for the
        // writer. A missing leg counts as an empty code instead of failing.
        QCOMPARE(_tespit_cifti(tespit("B", "x", "A", "y")), qMakePair(QStringLiteral("A"), QStringLiteral("B")));
        QCOMPARE(_tespit_cifti(Json{{"b", {{"kod", "B"}}}}), qMakePair(QString(), QStringLiteral("B")));
    }

    // Removal drops every stored record with the same legs (key order of a leg aside) and
    // rewrites the rest without the explanatory sentence; a record that is not stored
    // leaves the file byte for byte, and a missing file is not created.
    void tespit_silme() {
        GeciciKok kok;
        const QString dizin = kok.yol("F");
        QVERIFY(!virman_tespit_sil(dizin, tespit("A", "1", "B", "2")));
        QVERIFY(!QFileInfo::exists(virman_tespit_yolu(dizin)));
        Json ters = tespit("A", "1", "B", "2", "elle");
        // The same leg with its two keys swapped. Together with the other source it checks that
        // removal compares what the legs hold and ignores the rest of the record.
        ters["a"] = Json{{"anahtar", "1"}, {"kod", "A"}};
        virman_tespit_yaz(dizin, {}, {tespit("A", "1", "B", "2"), tespit("A", "1", "C", "2"), ters});
        const QByteArray once = dosya_oku(virman_tespit_yolu(dizin));
        QVERIFY(!virman_tespit_sil(dizin, tespit("A", "1", "B", "3")));
        // Unlike the writer's pairs, legs are compared in their places: B:2-A:1 does not match the
        // stored A:1-B:2. A record without a b leg matches nothing either.
        QVERIFY(!virman_tespit_sil(dizin, tespit("B", "2", "A", "1")));
        QVERIFY(!virman_tespit_sil(dizin, Json{{"a", {{"kod", "A"}, {"anahtar", "1"}}}}));
        QCOMPARE(dosya_oku(virman_tespit_yolu(dizin)), once);
        QVERIFY(virman_tespit_sil(dizin, tespit("A", "1", "B", "2")));
        // One call removed both A:1-B:2 records, the plain one and ters.
        QCOMPARE(ozet(virman_tespit_oku(dizin)), (QStringList{"A:1-C:2"}));
        const Json j = json_oku(virman_tespit_yolu(dizin));
        QCOMPARE(j.size(), std::size_t(2));
        QCOMPARE(j.begin().key(), std::string("surum"));
        QVERIFY(j.contains("tespitler") && !j.contains("aciklama"));
        QVERIFY(!virman_tespit_sil(dizin, tespit("A", "1", "B", "2")));
    }

    // A detections file that cannot be read as one is never lost: the writer keeps a copy
    // of it before replacing it, removal leaves it alone, the reader reads it as empty.
    // Items of a readable list that are no records stay where they are.
    void okunamayan_tespit_dosyasi_data() {
        QTest::addColumn<QByteArray>("icerik");
        // Three ways to be unreadable: broken JSON, valid JSON whose root is a list, and an object
        // whose "tespitler" is not a list.
        QTest::newRow("yarım") << QByteArray("{\"tespitler\": [");
        QTest::newRow("liste") << QByteArray("[1, 2]");
        QTest::newRow("tespitler nesne") << QByteArray(R"({"tespitler": {"a": 1}})");
    }
    void okunamayan_tespit_dosyasi() {
        QFETCH(QByteArray, icerik);
        GeciciKok kok;
        const QString dizin = kok.yol("F");
        const QString yol = virman_tespit_yolu(dizin);
        QVERIFY(test_destek::dosya_yaz(yol, icerik));
        QVERIFY(virman_tespit_oku(dizin).isEmpty());
        QVERIFY(!virman_tespit_sil(dizin, tespit("A", "1", "B", "2")));
        QCOMPARE(dosya_oku(yol), icerik);
        virman_tespit_yaz(dizin, {{"A", "B"}}, {tespit("A", "1", "B", "2")});
        QCOMPARE(ozet(virman_tespit_oku(dizin)), (QStringList{"A:1-B:2"}));
        // The copy lies beside the file under a name with a varying ending, so it is looked up by
        // pattern. Exactly one is expected, from the single write; the failed removal before it
        // makes none.
        const QStringList kopyalar = QDir(QFileInfo(yol).absolutePath()).entryList({"virman_tespit.json.bozuk-*"});
        QCOMPARE(kopyalar.size(), 1);
        QCOMPARE(dosya_oku(QFileInfo(yol).absolutePath() + u'/' + kopyalar[0]), icerik);
    }
    void kayit_olmayan_oge_kalir() {
        GeciciKok kok;
        const QString dizin = kok.yol("F");
        QVERIFY(test_destek::dosya_yaz(virman_tespit_yolu(dizin), R"({"tespitler": [7, {"a": {"kod": "A", "anahtar": "1"}, "b": {"kod": "B", "anahtar": "2"}}]})"));
        virman_tespit_yaz(dizin, {{"A", "B"}}, {tespit("A", "3", "B", "4")});
        QVERIFY(virman_tespit_sil(dizin, tespit("A", "3", "B", "4")));
        // The write replaced A:1-B:2 with A:3-B:4 and the removal took that out again. The 7 has
        // no legs to compare, so it survives both steps.
        QCOMPARE(json_oku(virman_tespit_yolu(dizin))["tespitler"], Json::array({7}));
    }
};

QTEST_GUILESS_MAIN(TstVirman)
#include "tst_virman.moc"
