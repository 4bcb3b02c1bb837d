// Book type and title: reading with its fallbacks, the two writers (nothing written for the
// held value, other keys kept, newer schemas left alone), names and modules of each type,
// and the bank engine reading the title back.
#include "Banka_Aktarim/kurallar.h"
#include "Cekirdek/firma/defter.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <thread>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

// Parses the file at the path. Text that does not parse comes back as a null Json instead of
// stopping the helper, so the checks on its keys are what expose a broken file.
Json oku_json(const QString& yol) {
    auto j = altyapi::json_coz(test_destek::dosya_oku(yol));
    return j ? *j : Json();
}

} // namespace

// The slots that touch files each build their own data root and DEMO company, so no slot depends
// on what another has written and they can be run singly.
class TstDefter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void okuma_data() {
        QTest::addColumn<QByteArray>("icerik");  // empty: no file
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("kayitli");
        // The fallback type is bilanco with the flag false. Because a stored bilanco gives the
        // same type, only the flag tells the two apart, as the "bilanço kayıtlı" row shows.
        QTest::newRow("dosya yok") << QByteArray() << "bilanco" << false;
        // Lower-casing does not rescue this spelling: the Ş would become ş, which still differs
        // from the s in isletme, so the word counts as unknown.
        QTest::newRow("noktalı büyük İ") << QByteArray(R"({"defter_turu": "İŞLETME"})") << "bilanco" << false;
        QTest::newRow("bilinmeyen") << QByteArray(R"({"defter_turu": "business"})") << "bilanco" << false;
        // Case and surrounding blanks are forgiven on reading, and the type comes back in its
        // plain form.
        QTest::newRow("boşluklu büyük harfli") << QByteArray(R"({"defter_turu": " Isletme ", "_sema": 1})") << "isletme"
                                               << true;
        QTest::newRow("bilanço kayıtlı") << QByteArray(R"({"defter_turu": "bilanco"})") << "bilanco" << true;
        // The key being present is not enough for the flag; its value must name a known type.
        QTest::newRow("boş metin") << QByteArray(R"({"defter_turu": ""})") << "bilanco" << false;
        QTest::newRow("sayı") << QByteArray(R"({"defter_turu": 2})") << "bilanco" << false;
        QTest::newRow("nesne değil") << QByteArray(R"(["isletme"])") << "bilanco" << false;
        // The closing brace is missing. The type could be picked out by eye, but nothing is taken
        // from a text that fails to parse.
        QTest::newRow("bozuk") << QByteArray(R"({"defter_turu": "isletme")") << "bilanco" << false;
    }
    void okuma() {
        QFETCH(QByteArray, icerik);
        QFETCH(QString, tur);
        QFETCH(bool, kayitli);
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        if (!icerik.isEmpty()) QVERIFY(test_destek::dosya_yaz(defter::dosya_yolu(f.dizin()), icerik));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(defter::oku(f.dizin()), (defter::Kayit{tur, kayitli}));
        QCOMPARE(defter::turu(f.dizin()), tur);
        QCOMPARE(defter::kayitli_mi(f.dizin()), kayitli);
    }

    void tur_yazimi() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        const QString yol = defter::dosya_yolu(f.dizin());
        QVERIFY(QDir(QFileInfo(yol).absolutePath()).removeRecursively());  // the rule folder is created by the writer

        // An unknown type is refused before anything is created, so the missing file below also
        // proves that no default was stored in its place.
        QVERIFY(!defter::yaz(f.dizin(), QStringLiteral("business")));
        QVERIFY(!defter::yaz(f.dizin(), QStringLiteral("İŞLETME")));
        QVERIFY(!QFileInfo::exists(yol));

        QVERIFY(defter::yaz(f.dizin(), QStringLiteral(" ISLETME ")));
        // Compared byte for byte: CRLF line ends, an indent of one space, the type ahead of the
        // schema number, and a line end after the brace.
        QCOMPARE(test_destek::dosya_oku(yol), QByteArray("{\r\n \"defter_turu\": \"isletme\",\r\n \"_sema\": 1\r\n}\r\n"));
        QCOMPARE(defter::oku(f.dizin()), (defter::Kayit{defter::ISLETME, true}));

        // The held type: the file is not written again.
        QVERIFY(test_destek::dosya_yaz(yol, QByteArray("{\"defter_turu\": \"isletme\", \"ek\": {\"b\": [1, 2]}}")));
        // This text has no schema key and a different layout from the writer's, so even a rewrite
        // with the same type would change the bytes.
        const QByteArray elle = test_destek::dosya_oku(yol);
        // True means the type is held afterwards, not that a write took place.
        QVERIFY(defter::yaz(f.dizin(), QStringLiteral("isletme")));
        QCOMPARE(test_destek::dosya_oku(yol), elle);

        // A change keeps the other keys.
        QVERIFY(defter::yaz(f.dizin(), QStringLiteral("bilanco")));
        const Json j = oku_json(yol);
        QCOMPARE(j.value("defter_turu", ""), std::string("bilanco"));
        QCOMPARE(j["ek"], Json::parse(R"({"b": [1, 2]})"));
        // The handwritten file had no schema number; the write that changed the type added it.
        QCOMPARE(j.value("_sema", 0), 1);

        // A company that was deleted does not come back holding this file alone.
        QVERIFY(QDir(f.dizin()).removeRecursively());
        // A missing rule folder is created, as at the start of this test, but a missing company
        // folder makes both writers return false.
        QVERIFY(!defter::yaz(f.dizin(), QStringLiteral("isletme")));
        QVERIFY(!defter::unvan_yaz(f.dizin(), QStringLiteral("Demo")));
        QVERIFY(!QFileInfo::exists(f.dizin()));
    }

    void unvan_yazimi() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        const QString yol = defter::dosya_yolu(f.dizin());
        QCOMPARE(defter::unvan(f.dizin()), QString());

        QVERIFY(defter::yaz(f.dizin(), defter::ISLETME));
        // Blanks at the ends go, and each inner run of blanks or tabs becomes a single space.
        QVERIFY(defter::unvan_yaz(f.dizin(), QStringLiteral("  Demo   Gıda\tTicaret  A.Ş. ")));
        QCOMPARE(defter::unvan(f.dizin()), QStringLiteral("Demo Gıda Ticaret A.Ş."));
        QCOMPARE(oku_json(yol).value("unvan", ""), std::string("Demo Gıda Ticaret A.Ş."));
        // The bank engine reads the same title, the schema key beside it.
        QCOMPARE(banka_aktarim::firma_unvani_oku(f.dizin()), QStringLiteral("Demo Gıda Ticaret A.Ş."));

        // The same title again: nothing written.
        const QByteArray once = test_destek::dosya_oku(yol);
        QVERIFY(defter::unvan_yaz(f.dizin(), QStringLiteral("Demo Gıda Ticaret A.Ş.")));
        QCOMPARE(test_destek::dosya_oku(yol), once);

        // An empty title removes the key and keeps the type.
        QVERIFY(defter::unvan_yaz(f.dizin(), QStringLiteral("   ")));
        const Json j = oku_json(yol);
        QVERIFY(!j.contains("unvan"));
        QCOMPARE(j.value("defter_turu", ""), std::string("isletme"));
        QCOMPARE(defter::unvan(f.dizin()), QString());
        QCOMPARE(banka_aktarim::firma_unvani_oku(f.dizin()), QString());
    }

    void yeni_sema_yazilmaz() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        const QString yol = defter::dosya_yolu(f.dizin());
        // Schema 2 is above the 1 the writers put in, so both must refuse, even though the type
        // and title asked for are valid and differ from the stored ones.
        const QByteArray yeni = R"({"defter_turu": "bilanco", "unvan": "X", "_sema": 2})";
        QVERIFY(test_destek::dosya_yaz(yol, yeni));
        QVERIFY(!defter::yaz(f.dizin(), defter::ISLETME));
        QVERIFY(!defter::unvan_yaz(f.dizin(), QStringLiteral("Y")));
        QCOMPARE(test_destek::dosya_oku(yol), yeni);
        // Still read as it stands.
        QCOMPARE(defter::oku(f.dizin()), (defter::Kayit{defter::BILANCO, true}));
        QCOMPARE(defter::unvan(f.dizin()), QStringLiteral("X"));
    }

    // Both writers change one key of the same file and must carry the other over. If their reading
    // and writing could interleave, one would put back an old value of the other's key.
    void iki_yazici_birbirini_silmez() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        constexpr int TUR = 40;
        std::thread a([&] {
            // The type alternates because a held type is not written again; a constant one would
            // stop writing after the first round. With 40 rounds the last i is 39, which is odd,
            // so the final type is BILANCO. An odd TUR would end on ISLETME.
            for (int i = 0; i < TUR; ++i) defter::yaz(f.dizin(), i % 2 ? defter::BILANCO : defter::ISLETME);
        });
        std::thread b([&] {
            for (int i = 0; i < TUR; ++i) defter::unvan_yaz(f.dizin(), QStringLiteral("Unvan %1").arg(i));
        });
        // Both threads are joined before any check, since a failing QCOMPARE returns at once and
        // destroying a thread that is still joinable ends the program.
        a.join();
        b.join();
        QCOMPARE(defter::oku(f.dizin()), (defter::Kayit{defter::BILANCO, true}));
        QCOMPARE(defter::unvan(f.dizin()), QStringLiteral("Unvan %1").arg(TUR - 1));
    }

    void adlar_ve_moduller_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("kisa");
        QTest::addColumn<QStringList>("moduller");
        const QStringList bilanco{"banka", "pos", "z", "fatura", "serbest", "hesap"};
        // Empty and unknown types get the names and modules of bilanco, the same fallback as in
        // reading.
        QTest::newRow("boş") << "" << "Bilanço esası" << "Bilanço" << bilanco;
        QTest::newRow("bilinmeyen") << "business" << "Bilanço esası" << "Bilanço" << bilanco;
        QTest::newRow("bilanco") << "bilanco" << "Bilanço esası" << "Bilanço" << bilanco;
        QTest::newRow("isletme") << " Isletme" << "İşletme defteri" << "İşletme" << QStringList{"zgiris", "gider"};
    }
    void adlar_ve_moduller() {
        QFETCH(QString, tur);
        QFETCH(QString, ad);
        QFETCH(QString, kisa);
        QFETCH(QStringList, moduller);
        QCOMPARE(defter::tur_adi(tur), ad);
        QCOMPARE(defter::kisa_ad(tur), kisa);
        QCOMPARE(defter::moduller(tur), moduller);
        // Only the opening words are fixed, so the rest of the description can be reworded freely.
        // The raw type goes through gecerli first, which lets " Isletme" pick the right opening.
        QVERIFY(defter::tur_aciklamasi(tur).startsWith(defter::gecerli(tur) == defter::ISLETME
                                                           ? QStringLiteral("İşletme hesabı esası: ")
                                                           : QStringLiteral("Çift taraflı kayıt: ")));
        QCOMPARE(defter::TURLER().size(), 2);
        QCOMPARE(defter::TURLER().front().kod, defter::BILANCO);
    }
};

QTEST_GUILESS_MAIN(TstDefter)
#include "tst_defter.moc"
