/*
 * Checks how the rule set of a company's bank accounts is found, merged and vetted before the
 * engines use it. Most tests write small JSON files into a temporary company folder through
 * FirmaKurucu, call the library, and compare the merged Json or the sentence of the stop it
 * throws. The path under test runs from the general file, through the account's own file, to the
 * company layer, which adds the title and the rules made from shared roles. The rest call helpers
 * on values in memory: role targets, IBAN extraction, forbidden accounts and the overdraft
 * account. Expected sentences are compared word for word, so a change of wording in the library
 * has to be made here too.
 */
#include "Banka_Aktarim/kurallar.h"
#include "Fis_Ortak/hesap_plani.h"
#include "destek/firma_kurucu.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace banka_aktarim;
using test_destek::FirmaKurucu;

namespace {
// Takes well-formed JSON only, since parse throws on a syntax error. Broken content is therefore
// written to disk as raw text with dosya_yaz.
Json js(const char* t) { return Json::parse(t); }
// Runs f and hands back the sentence of the MotorDurdu it throws. If f returns normally the result
// is empty, so a comparison with an expected sentence fails; an exception of another type is not
// caught here.
QString durma_cumlesi(const std::function<void()>& f) {
    try {
        f();
    } catch (const altyapi::MotorDurdu& m) {
        return m.cumle();
    }
    return {};
}
// Keeps the order of the list and does not sort, so the comparisons below check the position of
// the rules as well as their numbers.
QList<int> siralar(const Json& kurallar) {
    QList<int> s;
    for (const Json& k : kurallar) s << k["sira"].get<int>();
    return s;
}
} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot once per row of
// its _data partner. The tests that need files make their own GeciciKok, so none of them depends
// on files left by another.
class TstKurallar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void birlestirme() {
        const Json genel = js(R"({"cari_esleme":{"min_kelime_uzunlugu":3,"en_az_eslesen_kelime":2},
                                 "kurallar":[{"sira":1},{"sira":2}],"surum":"1.0","x":{"a":1}})");
        // The override covers three cases at once: an object that repeats one of two keys, an
        // empty list over a filled one, and a null over an object.
        const Json hesap = js(R"({"cari_esleme":{"en_az_eslesen_kelime":3},"kurallar":[],"x":null})");
        const Json b = derin_birlestir(genel, hesap);
        // The account's cari_esleme does not name this key, so the 3 comes from the general side:
        // objects merge key by key and are not replaced whole.
        QCOMPARE(b["cari_esleme"]["min_kelime_uzunlugu"].get<int>(), 3);
        QCOMPARE(b["cari_esleme"]["en_az_eslesen_kelime"].get<int>(), 3);
        QVERIFY(b["kurallar"].empty());  // lists replace as a whole
        QVERIFY(b["x"].is_null());       // an explicit null replaces
        QCOMPARE(b["surum"].get<std::string>(), std::string("1.0"));
        // The inputs are not changed.
        QCOMPARE(genel["cari_esleme"]["en_az_eslesen_kelime"].get<int>(), 2);
        // The merged list is empty while this one still holds two rules, so the merge worked on a
        // copy.
        QCOMPARE(genel["kurallar"].size(), size_t(2));
    }

    void rol_hedefi_data() {
        QTest::addColumn<QString>("rol");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("uygun");
        QTest::addColumn<QString>("sebep");
        // A code without a sub-account part is refused for a role that has no fatura mark as well;
        // this check does not depend on the invoice rule.
        QTest::newRow("ana hesap") << R"({"kod":"KIRA","ad":"Kira"})" << "770" << false
                                   << "770 ana hesaptır — fiş ana hesaba yazılmaz, alt hesabını seçin (ör. 770.01)";
        // An invoice role may not point at an expense account, because the invoice already books
        // the expense and the bank payment should close the supplier's debt.
        QTest::newRow("fatura gider") << R"({"kod":"KIRA","ad":"Kira","fatura":true})" << "770.01.001" << false
                                      << "Kira faturayla giderleşir — banka ödemesi doğrudan gider hesabına "
                                         "(770.01.001) yazılmaz, tedarikçinin cari/borç hesabını (320 · 329 · 336) seçin";
        // The role has no ad here, so the sentence falls back to its kod, K. The row also shows
        // that the invoice rule reaches 180.01 and not just accounts beginning with 7.
        QTest::newRow("fatura 18") << R"({"kod":"K","fatura":true})" << "180.01" << false
                                   << "K faturayla giderleşir — banka ödemesi doğrudan gider hesabına (180.01) "
                                      "yazılmaz, tedarikçinin cari/borç hesabını (320 · 329 · 336) seçin";
        QTest::newRow("fatura cari") << R"({"kod":"KIRA","fatura":true})" << "320.01.005" << true << "";
        // The same 770.01.001 that is refused for an invoice role passes when fatura is missing,
        // so a missing mark counts as false.
        QTest::newRow("faturasiz gider") << R"({"kod":"SGK"})" << "770.01.001" << true << "";
        // An empty code is accepted with no reason, even for an invoice role: nothing has been
        // chosen yet that could be wrong.
        QTest::newRow("bos kod") << R"({"kod":"SGK","fatura":true})" << "" << true << "";
    }
    void rol_hedefi() {
        QFETCH(QString, rol);
        QFETCH(QString, kod);
        QFETCH(bool, uygun);
        QFETCH(QString, sebep);
        const auto [u, s] = rol_hedefi_uygun(Json::parse(rol.toStdString()), kod);
        QCOMPARE(u, uygun);
        QCOMPARE(s, sebep);
    }

    void rol_kurallari_numaralari() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        // The mapping holds blanks on purpose: the code of SGK has spaces around it, two of its
        // extra keywords are blank, and BOS has a code of spaces only.
        f.json_yaz("Firma_Ozel_Kurallar/rol_hesaplari.json",
                   js(R"({"_sema":1,"roller":{"SGK":{"kod":" 361.01 ","ad":"SGK","ek_anahtarlar":["PRIM"," ",""]},
                          "KIRA":{"kod":"770.01.001","ad":"Kira gideri"},
                          "ANA":{"kod":"770","ad":"x"},
                          "BOS":{"kod":"  "}}})"));
        // PRIM stands here and in the company's extra keywords, to show that it ends up in the
        // rule once. YOK has no entry in the mapping.
        const Json roller = js(R"([{"kod":"SGK","ad":"SGK ödemeleri","anahtarlar":["SGK"," ","PRIM"]},
                                   {"kod":"KIRA","ad":"Kira","anahtarlar":["KIRA"],"fatura":true},
                                   {"kod":"ANA","ad":"Ana","anahtarlar":["ANA"]},
                                   {"kod":"YOK","ad":"Yok","anahtarlar":["YOK"]}])");
        const Json harita = rol_hesaplari_oku(f.dizin());
        // Four roles were written and three remain, as BOS has a blank code. ANA is still here
        // with its main account 770; it is refused later, when rules are made.
        QCOMPARE(harita.size(), size_t(3));
        QCOMPARE(harita["SGK"]["kod"].get<std::string>(), std::string("361.01"));
        QCOMPARE(harita["SGK"]["ek_anahtarlar"], js(R"(["PRIM"])"));
        // A role without extra keywords gets no empty list, so readers have to test for the key.
        QVERIFY(!harita["KIRA"].contains("ek_anahtarlar"));

        Json kural = js(R"({"kurallar":[{"sira":1,"tip":"hesap_plani_cari"},{"sira":12,"tip":"icerir"}]})");
        kural["roller"] = roller;
        // Invoice role to 770.01.001 and a main account give no rule; SGK does.
        const Json r = rol_kurallari(f.dizin(), kural);
        // Of the four roles, KIRA is an invoice role on an expense account, ANA points at a main
        // account and YOK is not mapped, which leaves SGK.
        QCOMPARE(r.size(), size_t(1));
        // The largest number in the account's list is 12, yet numbering starts at 1001, which
        // keeps shared rules apart from the account's own.
        QCOMPARE(r[0]["sira"].get<int>(), 1001);
        QCOMPARE(r[0]["tip"].get<std::string>(), std::string("icerir"));
        // The role's own keywords come first, then the company's extra ones; the blank is dropped
        // and the repeated PRIM is not added again.
        QCOMPARE(r[0]["anahtarlar"], js(R"(["SGK","PRIM"])"));
        QCOMPARE(r[0]["hesap"].get<std::string>(), std::string("361.01"));
        // The name comes from the role definition, SGK ödemeleri, and not from the ad in the
        // company's mapping, which is SGK.
        QCOMPARE(r[0]["ad"].get<std::string>(), std::string("Ortak: SGK ödemeleri"));
        QVERIFY(r[0]["ortak"].get<bool>());
        QCOMPARE(r[0]["rol"].get<std::string>(), std::string("SGK"));

        // Invoice role mapped to a supplier account does give a rule.
        f.json_yaz("Firma_Ozel_Kurallar/rol_hesaplari.json",
                   js(R"({"roller":{"SGK":{"kod":"361.01","ad":"SGK"},"KIRA":{"kod":"320.01.005","ad":"Ev sahibi"}}})"));
        // The company layer appends the role rules behind the account's own. KIRA now points at
        // 320.01.005, a supplier account, so two rules are added.
        Json k1 = _firma_katmani(f.dizin(), kural);
        QCOMPARE(siralar(k1["kurallar"]), (QList<int>{1, 12, 1001, 1002}));
        // A copy is changed, so that kural keeps its numbers 1 and 12 for the cases further down.
        Json kural2 = kural;
        kural2["kurallar"][1]["sira"] = 1005;
        // With 1005 already taken, the new rules continue at 1006 and 1007. A fixed start at 1001
        // would place them before the account's own rule.
        QCOMPARE(siralar(_firma_katmani(f.dizin(), kural2)["kurallar"]), (QList<int>{1, 1005, 1006, 1007}));
        // An empty account rule list still gets role rules.
        Json kural3 = kural;
        kural3["kurallar"] = Json::array();
        QCOMPARE(siralar(_firma_katmani(f.dizin(), kural3)["kurallar"]), (QList<int>{1001, 1002}));
        // ortak_roller false switches them off; true or missing keeps them.
        Json kural4 = kural;
        kural4["ortak_roller"] = false;
        QCOMPARE(siralar(_firma_katmani(f.dizin(), kural4)["kurallar"]), (QList<int>{1, 12}));
        kural4["ortak_roller"] = true;
        QCOMPARE(siralar(_firma_katmani(f.dizin(), kural4)["kurallar"]), (QList<int>{1, 12, 1001, 1002}));
        // Only false: a 0 or an empty text does not switch the shared roles off.
        for (const Json& deger : {Json(0), Json(""), Json(nullptr)}) {
            kural4["ortak_roller"] = deger;
            QCOMPARE(siralar(_firma_katmani(f.dizin(), kural4)["kurallar"]), (QList<int>{1, 12, 1001, 1002}));
        }
    }

    void yukleme() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        // No rule file: the stop names the company folder.
        QCOMPARE(durma_cumlesi([&] { kurallari_yukle(f.dizin()); }),
                 QStringLiteral("HATA: firma kural dosyası bulunamadı (banka_aktarim_kurallari.json — firma kökünde "
                                "ya da %1 altında): %2")
                     .arg(QDir::toNativeSeparators(QStringLiteral("Firma_Ozel_Kurallar/")), f.dizin()));
        // When the caller names a file, a missing one gives another sentence, which names that
        // file and not the company folder.
        const QString yok = f.dizin() + "/Firma_Ozel_Kurallar/banka_aktarim_kurallari_x.json";
        QCOMPARE(durma_cumlesi([&] { kurallari_yukle(f.dizin(), yok); }),
                 QStringLiteral("HATA: banka kural dosyası bulunamadı: ") + yok);

        Json k = FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR00 0001 0001 2345 6789 0123 45", "320.99");
        k["cari_esleme"] = js(R"({"en_az_eslesen_kelime":3})");
        f.kural_yaz(k);
        f.json_yaz("Firma_Ozel_Kurallar/firma_bilgileri.json", js(R"({"unvan":"  ORNEK TICARET LTD  "})"));
        const Json m = kurallari_yukle(f.dizin());
        // General keys come through, the account's override, the company layer adds the title.
        QVERIFY(m.contains("surum"));
        QVERIFY(m.contains("eft_bankalari"));
        QCOMPARE(m["cari_esleme"]["en_az_eslesen_kelime"].get<int>(), 3);
        // The account file's cari_esleme holds one key, so this value has to come through from the
        // general file.
        QCOMPARE(m["cari_esleme"]["min_kelime_uzunlugu"].get<int>(), 3);
        // The title is trimmed and wrapped in a list, the same shape a rule file uses for
        // firma_unvani.
        QCOMPARE(m["firma_unvani"], js(R"(["ORNEK TICARET LTD"])"));
        // No role mapping was written for this company, so the company layer adds no shared rule
        // to the list.
        QCOMPARE(m["kurallar"].size(), size_t(1));
        // A rule file's own title wins.
        k["firma_unvani"] = js(R"(["KENDI"])");
        f.kural_yaz(k);
        // The file was rewritten between the two loads, so this also checks that the second load
        // does not answer with the old content.
        QCOMPARE(kurallari_yukle(f.dizin())["firma_unvani"], js(R"(["KENDI"])"));
        // A hand-broken rule file stops with a sentence naming it.
        const QString bozuk = f.dosya_yaz("Firma_Ozel_Kurallar/banka_aktarim_kurallari_bozuk.json", "{ bozuk");
        // The main rule file is intact at this point, so a stop shows that the path given is the
        // one being read.
        const QString c = durma_cumlesi([&] { kurallari_yukle(f.dizin(), bozuk); });
        QVERIFY(c.startsWith(QStringLiteral("HATA: kural dosyası okunamadı")));
        QVERIFY(c.contains(bozuk));
    }

    // A rule file that is not one object, breaks, or nests deeper than any reader takes (a
    // rule's `not` below) stops with the rule-file sentence; the detail says in Turkish
    // where the file breaks, never the parser's English.
    void okunamayan_kural_dosyasi_data() {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QString>("ayrinti");
        QTest::newRow("liste") << QByteArray("[1, 2, 3]")
                               << "JSON olarak okunuyor ama beklenen biçimde değil: dosyanın tamamı tek bir nesne ({ … }) olmalı";
        QTest::newRow("yarım satır") << QByteArray("{\n  \"kurallar\": [\n}") << "satır 3, sütun 1: söz dizimi hatası";
        // The text before the brackets is 33 characters long and already opens three levels. The
        // 61st bracket, at column 94, reaches level 64, and the 62nd, at column 95, is the first
        // one too deep.
        QTest::newRow("derin not") << QByteArray(R"({"kurallar": [{"sira": 1, "not": )") + QByteArray(200000, '[') +
                                          QByteArray(200000, ']') + "}]}"
                                   << "satır 1, sütun 95: liste/nesne iç içe 64 düzeyden derin";
        // A numeric setting written by hand as a text that is no finite number.
        const QString sonlu_degil = QStringLiteral("JSON olarak okunuyor ama beklenen biçimde değil: '%1' değeri \"%2\" "
                                                   "sonlu bir sayı değil — bir sayı yazın ya da anahtarı silin");
        QTest::newRow("sonsuz eşik") << QByteArray(R"({"ogrenme": {"benzer_en_az_kelime": "inf"}})")
                                     << sonlu_degil.arg("ogrenme.benzer_en_az_kelime", "inf");
        // The check ignores letter case and the spaces around the word, while the sentence quotes
        // the text exactly as it was written, spaces included.
        QTest::newRow("nan kelime sayısı") << QByteArray(R"({"cari_esleme": {"en_az_eslesen_kelime": " NaN "}})")
                                           << sonlu_degil.arg("cari_esleme.en_az_eslesen_kelime", " NaN ");
        // 1e400 is written as a number but lies beyond the range of a double, so it counts as not
        // finite. The path counts list items from zero: the second rule is kurallar[1].
        QTest::newRow("taşan sıra") << QByteArray(R"({"kurallar": [{"sira": 1}, {"sira": "1e400"}]})")
                                    << sonlu_degil.arg("kurallar[1].sira", "1e400");
        QTest::newRow("eksi sonsuz sınır") << QByteArray(R"({"ayarlar": {"fis_detay_siniri": "-inf"}})")
                                           << sonlu_degil.arg("ayarlar.fis_detay_siniri", "-inf");
        // The search goes down into nested objects and joins the keys with dots, so the user can
        // find the setting from the sentence.
        QTest::newRow("derin anahtar") << QByteArray(R"({"cari_esleme": {"kirpik_kelime": {"en_az_harf": "Infinity"}}})")
                                       << sonlu_degil.arg("cari_esleme.kirpik_kelime.en_az_harf", "Infinity");
    }
    void okunamayan_kural_dosyasi() {
        QFETCH(QByteArray, icerik);
        QFETCH(QString, ayrinti);
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        const QString yol = f.dosya_yaz("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json", icerik);
        const QString c = durma_cumlesi([&] { kurallari_yukle(f.dizin()); });
        // Both texts go in with one arg call, which fills the markers in a single pass; a percent
        // sign followed by a digit inside the path is then not taken for a marker.
        QCOMPARE(c, QStringLiteral("HATA: kural dosyası okunamadı (geçerli JSON değil): %1\n  Ayrıntı: %2\n"
                                   "  Çözüm: dosyayı düzeltin ya da bozulmadan önceki kopyasını geri yükleyin.")
                        .arg(yol, ayrinti));
    }

    // Numeric settings written as texts: a number text is kept for the engines to read, any
    // other text too (they fall back to the default as before); a word that is no key of a
    // numeric setting is never examined, so a keyword "NAN" stays a keyword.
    void sayisal_metinler_yuklenir() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        Json k = FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR00", "320.99");
        k["ogrenme"] = js(R"({"benzerlik_esigi": "0.9", "benzer_en_az_kelime": "abc"})");
        // The sira is the text "7", which is a finite number and passes. NAN and inf stand under
        // anahtarlar, where they are words to search for in a statement.
        k["kurallar"].push_back(js(R"({"sira": "7", "tip": "icerir", "anahtarlar": ["NAN", "inf"], "hesap": "770.01"})"));
        f.kural_yaz(k);
        const Json m = kurallari_yukle(f.dizin());
        // The values are compared as Json, so a text that had been turned into a number on loading
        // would fail here.
        QCOMPARE(m["ogrenme"]["benzerlik_esigi"], k["ogrenme"]["benzerlik_esigi"]);
        QCOMPARE(m["ogrenme"]["benzer_en_az_kelime"], k["ogrenme"]["benzer_en_az_kelime"]);
        QCOMPARE(m["kurallar"].back()["anahtarlar"], js(R"(["NAN", "inf"])"));
    }

    void hesap_listesi() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        // A company without rule files gives an empty list and no stop, unlike kurallari_yukle.
        QVERIFY(banka_hesaplari(f.dizin()).isEmpty());
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.002", "Ek Banka – TR00 0006 4000 0012 3456 7890 12", "320.99"),
                    "banka_aktarim_kurallari_ekbanka.json");
        auto h = banka_hesaplari(f.dizin());
        QCOMPARE(h.size(), 1);
        QVERIFY(h[0].ana);  // no main file: the first listed is the main account
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR000001000123456789012345", "320.99"));
        // Content that does not parse, under a name with an upper-case extension: the path list
        // has to include it, the account list has to leave it out.
        f.dosya_yaz("Firma_Ozel_Kurallar/banka_aktarim_kurallari_bozuk.JSON", "{");
        f.kural_yaz(js(R"({"banka_hesabi":{"kod":""}})"), "banka_aktarim_kurallari_kodsuz.json");
        // The same name in the company folder is listed once, from Firma_Ozel_Kurallar.
        f.json_yaz("banka_aktarim_kurallari_ekbanka.json", js(R"({"banka_hesabi":{"kod":"999"}})"));
        f.json_yaz("banka_aktarim_kurallari_zkok.json", js(R"({"banka_hesabi":{"kod":"102.01.009"},"banka":"Kök"})"));
        const QStringList yollar = kural_yollari(f.dizin());
        // Six files were written, but the name ekbanka exists in both folders and counts once,
        // which gives five.
        QCOMPARE(yollar.size(), 5);
        // The main file comes first, then the others from Firma_Ozel_Kurallar, and the files from
        // the company folder last.
        QVERIFY(yollar[0].endsWith("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json"));
        QVERIFY(yollar[1].endsWith("Firma_Ozel_Kurallar/banka_aktarim_kurallari_bozuk.JSON"));
        QVERIFY(yollar[4].endsWith("F/banka_aktarim_kurallari_zkok.json"));
        h = banka_hesaplari(f.dizin());
        // Of the five paths, the broken file and the one with an empty account code give no
        // account.
        QCOMPARE(h.size(), 3);
        QCOMPARE(h[0].kod, QStringLiteral("102.01.001"));
        QVERIFY(h[0].ana);
        QCOMPARE(h[0].iban, QStringLiteral("TR000001000123456789012345"));
        // The code is 102.01.002 and not 999, so the copy in Firma_Ozel_Kurallar was the one read.
        QCOMPARE(h[1].kod, QStringLiteral("102.01.002"));
        // This account was the main one while it stood alone; it gives up the mark once a main
        // file exists.
        QVERIFY(!h[1].ana);
        QCOMPARE(h[1].iban, QStringLiteral("TR000006400000123456789012"));
        QCOMPARE(h[2].kod, QStringLiteral("102.01.009"));
        QCOMPARE(h[2].iban, QString());
    }

    void iban_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("iban");
        QTest::newRow("tire") << "Ana Banka - TR00 0001 0001 2345 6789 0123 45" << "TR000001000123456789012345";
        // Lower-case letters are accepted and returned in upper case, and the long dash separates
        // as well as the short one.
        QTest::newRow("uzun tire") << "Banka – tr000001000123456789012345" << "TR000001000123456789012345";
        // A beginning that looks like an IBAN but is too short gives an empty text, not a partial
        // number.
        QTest::newRow("kisa") << "Banka - TR12 3456" << "";
        QTest::newRow("yok") << "Banka" << "";
    }
    void iban() {
        QFETCH(QString, metin);
        QFETCH(QString, iban);
        QCOMPARE(iban_ayikla(metin), iban);
    }

    void tdhp() {
        // The first entry has no prefixes and must match nothing; if an empty list matched
        // everything, all four codes below would be reported under Bos.
        const Json k = js(R"({"tdhp":{"dogrudan_kayit_yasak":[
            {"onekler":[],"ad":"Bos"},
            {"onekler":["66","78"],"ad":"Gider","sebep":"s","yerine":"y"},
            {"onekler":["7"],"ad":"Yedi"}]}})");
        // The codes are given out of order and come back sorted. 600.01 begins with none of the
        // prefixes, so three of the four are reported.
        const auto l = tdhp_ihlalleri({"780.01.001", "600.01", "660.01.001", "770.01"}, k);
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].kod, QStringLiteral("660.01.001"));
        QCOMPARE(l[0].ad, QStringLiteral("Gider"));
        QCOMPARE(l[1].kod, QStringLiteral("770.01"));
        QCOMPARE(l[1].ad, QStringLiteral("Yedi"));
        QCOMPARE(l[2].kod, QStringLiteral("780.01.001"));
        // 780.01.001 begins with both 78 and 7. The entry listed first wins, so it carries the
        // reason of Gider and is reported once.
        QCOMPARE(l[2].sebep, QStringLiteral("s"));
        Json kapali = k;
        // The check was on above without an etkin key, so it takes an explicit false to switch it
        // off.
        kapali["tdhp"]["etkin"] = false;
        QVERIFY(tdhp_ihlalleri({"780.01.001"}, kapali).isEmpty());
    }

    void ek_hesap() {
        // The spaces around the code are trimmed before the lookup. The code is a leaf of the
        // chart, so it is taken as it is, with no note.
        EkHesap e = ek_hesap_coz({"300", "300.001", "102.01"}, " 300.001 ");
        QCOMPARE(e.kod, QStringLiteral("300.001"));
        QCOMPARE(e.not_metni, QString());
        // The wanted code is not in the chart, but 300 has a single leaf, 300.001. It is used in
        // its place, and the note tells the user about the replacement.
        e = ek_hesap_coz({"300", "300.001"}, "300.01.001");
        QCOMPARE(e.kod, QStringLiteral("300.001"));
        QCOMPARE(e.not_metni, QStringLiteral("Ek hesap (KMH) kredi hesabı 300.01.001 planda alt hesap değil — hesap "
                                             "planınızdaki tek banka kredisi hesabı 300.001 kullanıldı."));
        // With no code set, nothing the user chose was replaced, so there is no note.
        QCOMPARE(ek_hesap_coz({"300.001"}, "").not_metni, QString());
        // A heading is not a leaf.
        QCOMPARE(durma_cumlesi([] { ek_hesap_coz({"300", "300.01", "300.02"}, "300"); }),
                 QStringLiteral("HATA: ek hesap (KMH) kredi hesabı belirlenemedi — 300 planda alt hesap değil; "
                                "adaylar: 300.01, 300.02. Kural dosyasında ayarlar.ek_hesap_kodu alanına planınızdaki "
                                "300 alt hesabını yazın."));
        // Without a leaf under 300 there is nothing to fall back on, so even an empty setting ends
        // in a stop.
        QCOMPARE(durma_cumlesi([] { ek_hesap_coz({"102.01"}, ""); }),
                 QStringLiteral("HATA: ek hesap (KMH) kredi hesabı belirlenemedi — planda 300 altında alt hesap yok. "
                                "Kural dosyasında ayarlar.ek_hesap_kodu alanına planınızdaki 300 alt hesabını yazın."));
    }

    void imza_ve_onbellek() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        QVERIFY(!_dosya_imzasi(f.dizin() + "/yok.json"));
        const QString y = f.dosya_yaz("a.json", "{}");
        const auto i1 = _dosya_imzasi(y);
        QVERIFY(i1);
        QCOMPARE(i1->boyut, qint64(2));
        QVERIFY(QDir::isAbsolutePath(i1->yol));
        // The new text is three bytes long instead of two, so the signatures differ by size even
        // if both writes fall within the same tick of the file clock.
        f.dosya_yaz("a.json", "{ }");
        QVERIFY(!(*_dosya_imzasi(y) == *i1));
        int dusen = 0;
        onbellek_kaydet("deneme", [&] { ++dusen; });
        // Registering the same name again must not add or replace a callback. Dropping the caches
        // then gives 1; a replacement would give 100 and a second entry 101.
        onbellek_kaydet("deneme", [&] { dusen += 100; });
        onbellekleri_dus();
        QCOMPARE(dusen, 1);
    }

    void genel_dosya() {
        // The shipped general file carries every general key and no company key.
        const Json g = json_oku(GENEL_KURAL());
        for (const char* a : {"surum", "cari_hesap_gruplari", "atilacak_kelimeler", "kurallar",
                              "hesap_plani_disi_kodlar", "cari_esleme", "ogrenme", "evrak_no", "fis_no", "tdhp",
                              "roller", "eft_bankalari", "denetim"})
            QVERIFY2(g.contains(a), a);
        // Merging keeps general keys that an account does not set, so a company key in this file
        // would leak into such accounts.
        for (const char* a : {"firma", "banka", "banka_hesabi", "varsayilan_hesap", "firma_unvani"})
            QVERIFY2(!g.contains(a), a);
        for (const Json& r : g["roller"]) {
            // The fatura mark has to be written out in the shipped roles, even when it is false,
            // although the code reads a missing one as false.
            QVERIFY(r.contains("kod") && r.contains("ad") && r.contains("anahtarlar") && r.contains("fatura"));
        }
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstKurallar)
#include "tst_kurallar.moc"
