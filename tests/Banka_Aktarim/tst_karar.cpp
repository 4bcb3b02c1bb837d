/*
 * Checks which account hesap_bul picks for a bank movement, and through which rule, by comparing
 * the returned code and the rule label. Ortam holds everything the decision reads: chart of
 * accounts, rules, settings, learned records and bank identities. A test builds its own Ortam,
 * changes a field or two and calls bul, so no state passes from one test to the next. The expected
 * labels together pin the precedence between learned records, identities, numbered rules,
 * own-title transfers and the default account.
 */
#include "Banka_Aktarim/karar.h"
#include "Banka_Aktarim/kurallar.h"
#include "destek/firma_kurucu.h"

#include <QtTest>

using namespace banka_aktarim;
using test_destek::FirmaKurucu;

namespace {
Json js(const char* t) { return Json::parse(t); }

BankaHesabi hesap(const QString& kod, const QString& iban, const QString& banka) {
    BankaHesabi h;
    h.kod = kod;
    h.iban = iban;
    h.banka = banka + " - " + iban;
    h.ad = banka + " TL";
    return h;
}

struct Ortam {
    HesapPlani plan;
    QList<CariKayit> cari;
    // Rules are tried by "sira", and the same number returns in the label: the first rule gives
    // "K1 ...", the second "K5 ...".
    Json kurallar = js(R"([{"sira":1,"tip":"hesap_plani_cari","ad":"Cari"},
                           {"sira":5,"tip":"icerir","ad":"Kira","anahtarlar":["KIRA ODEMESI"],"hesap":"770.01.001","hesap_adi":"KIRA GIDERI"}])");
    Json varsayilan = js(R"({"kod":"320.99","ad":"Bekleyen hareketler"})");
    // The prefixes settle a name that fits several accounts: money going out may take a 32 or 12
    // account, money coming in only a 33 account.
    Json cari_ayar = js(R"({"yon_onceligi":{"etkin":true,"cikis":["32","12"],"giris":["33"]}})");
    Json ogrenme = js(R"({"etkin":true})");
    OgrenilenSozluk ogrenilen;
    // In the second IBAN the bank code is 00010 and the account part is 0123456789012345. The
    // tests reach this account by the whole IBAN, by "0123-9012345" (start and end of the account
    // part) and by the bank code written as "0010".
    QList<BankaHesabi> hesaplar{hesap("102.01.001", "TR000006400000000000000001", "İş Bankası"),
                                hesap("102.01.002", "TR000001000123456789012345", "Ziraat")};
    VirmanKimlikleri kimlik;
    BankaKodlari kodlar;
    std::optional<CariKayit> kendi;

    Ortam() {
        // DENIZ YILDIZ GIDA stands under both 120 and 320, so its name alone cannot decide; KARTAL
        // NAKLIYAT LOJISTIK has a single account.
        for (const auto& [k, a] : QList<QPair<QString, QString>>{{"120.01.005", "DENIZ YILDIZ GIDA"},
                                                                 {"320.01.005", "DENIZ YILDIZ GIDA"},
                                                                 {"320.01.007", "KARTAL NAKLIYAT LOJISTIK"},
                                                                 {"770.01.001", "KIRA GIDERI"}})
            plan.ekle(k, a);
        // The candidates are derived from the plan, so this must follow the loop above; accounts
        // added to the plan later do not reach this list.
        cari = cari_kayitlar(plan, {"120", "320"}, {"LTD", "GIDA"}, {}, 3);
        kimlik = virman_kimlikleri(hesaplar, "102.01.001");
        kodlar = banka_kodu_kimlikleri(hesaplar, "102.01.001");
    }
    // Stores a learned record under its fingerprint; a second call with the same fingerprint
    // replaces the first. The words are split at single spaces, so a double space would add an
    // empty word to "_kel".
    void ogret(const char* iz, const char* hedef) {
        Json k{{"parmak_izi", iz}, {"hesap", hedef}, {"hesap_adi", "ÖĞRETİLEN"}};
        k["_kel"] = Json::array();
        for (const QString& w : QString::fromUtf8(iz).split(u' ')) k["_kel"].push_back(w.toStdString());
        ogrenilen.kayitlar[iz] = k;
    }
    // Hands over the fields as they are at the time of the call, so a test can change one between
    // two calls. Without a trace argument a local Hareket takes its place, and hesap_bul gets a
    // valid pointer either way.
    Karar bul(const QString& aciklama, std::optional<double> tutar, Hareket* iz = nullptr) {
        Hareket bos;
        return hesap_bul(aciklama, kurallar, cari, plan, varsayilan, cari_ayar, &ogrenilen, ogrenme, &kimlik, kendi,
                         iz ? iz : &bos, &kodlar, tutar);
    }
};
} // namespace

class TstKarar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The description carries both a learned fingerprint (the text before the star) and the full
    // Ziraat IBAN in spaced groups. The learned account must win, although the IBAN points to
    // 102.01.002.
    void ogrenilen_kimlikten_once() {
        Ortam o;
        o.ogret("ODEME ZIRAAT", "320.01.007");
        const Karar k = o.bul("ODEME ZIRAAT*TR00 0001 0001 2345 6789 0123 45", -100);
        QCOMPARE(k.kod, QStringLiteral("320.01.007"));
        QCOMPARE(k.kural, QStringLiteral("Ö öğrenilmiş (ODEME ZIRAAT)"));
        // With learning off the identity decides.
        o.ogrenme = js(R"({"etkin":false})");
        const Karar v = o.bul("ODEME ZIRAAT*TR00 0001 0001 2345 6789 0123 45", -100);
        QCOMPARE(v.kod, QStringLiteral("102.01.002"));
        QCOMPARE(v.ad, QStringLiteral("Ziraat TL"));
        QCOMPARE(v.kural, QStringLiteral("V virman (Ziraat)"));
    }

    // All three words of 320.01.007 are in the text, which would satisfy the K1 rule, but the
    // account digits are looked at earlier and give the transfer.
    void kimlik_cariden_once() {
        Ortam o;
        const Karar k = o.bul("KARTAL NAKLIYAT LOJISTIK 0123-9012345", -100);
        QCOMPARE(k.kural, QStringLiteral("V virman (Ziraat)"));
    }

    // The matched-word count of the current-account rule as a hand-edited value: a number,
    // a number text, or a text that is no finite number (the default 2 then holds). A number
    // beyond any count asks for more words than a description has.
    void eslesen_kelime_ayari_data() {
        QTest::addColumn<QByteArray>("deger");
        QTest::addColumn<QString>("kural");
        const QString k1 = QStringLiteral("K1 cari (KARTAL NAKLIYAT)");
        QTest::newRow("yok") << QByteArray("null") << k1;
        QTest::newRow("iki") << QByteArray("2") << k1;
        // The text is read as 3 despite the spaces. The description shares only KARTAL and
        // NAKLIYAT with the account, two words, so the K1 rule no longer matches.
        QTest::newRow("üç metni") << QByteArray("\" 3 \"") << QStringLiteral("VARSAYILAN");
        QTest::newRow("inf") << QByteArray("\"inf\"") << k1;
        QTest::newRow("nan") << QByteArray("\"nan\"") << k1;
        // Beyond the largest double (about 1.8e308), so this text counts as not finite, while
        // 1e300 below is a finite number that no description can reach.
        QTest::newRow("1e400") << QByteArray("\"1e400\"") << k1;
        QTest::newRow("okunmaz") << QByteArray("\"iki\"") << k1;
        QTest::newRow("çok büyük sayı") << QByteArray("1e300") << QStringLiteral("VARSAYILAN");
        QTest::newRow("çok küçük sayı") << QByteArray("-1e300") << k1;
    }
    void eslesen_kelime_ayari() {
        QFETCH(QByteArray, deger);
        QFETCH(QString, kural);
        Ortam o;
        // In the "yok" row the key exists and holds null, which must act like the default 2.
        o.cari_ayar["en_az_eslesen_kelime"] = Json::parse(deger.toStdString());
        // No record has been taught here, so this setting cannot change the expected label.
        o.ogrenme["benzer_en_az_kelime"] = Json::parse(deger.toStdString());
        QCOMPARE(o.bul("KARTAL NAKLIYAT ODEME", -100).kural, kural);
    }

    void kural_sirasi() {
        Ortam o;
        const QString a = "KARTAL NAKLIYAT KIRA ODEMESI";
        Karar k = o.bul(a, -100);
        QCOMPARE(k.kod, QStringLiteral("320.01.007"));
        QCOMPARE(k.kural, QStringLiteral("K1 cari (KARTAL NAKLIYAT)"));
        // Only the number changes, not the place in the array: with 9 against 5 the keyword rule
        // now comes first, though it is still second in the list.
        o.kurallar[0]["sira"] = 9;
        k = o.bul(a, -100);
        QCOMPARE(k.kod, QStringLiteral("770.01.001"));
        QCOMPARE(k.ad, QStringLiteral("KIRA GIDERI"));
        QCOMPARE(k.kural, QStringLiteral("K5 Kira (KIRA ODEMESI)"));
    }

    void yon_ve_belirsiz() {
        Ortam o;
        Karar k = o.bul("DENIZ YILDIZ ODEME", -100);
        QCOMPARE(k.kod, QStringLiteral("320.01.005"));
        QCOMPARE(k.kural, QStringLiteral("K1 cari (DENIZ YILDIZ · yön: çıkış→32)"));
        // Neither 120 nor 320 begins with 33, the only prefix for incoming money, so the tie
        // stays. The movement goes to the default account and the label lists both candidates.
        k = o.bul("DENIZ YILDIZ TAHSILAT", 100);
        QCOMPARE(k.kod, QStringLiteral("320.99"));
        QCOMPARE(k.kural, QStringLiteral("K1 BELİRSİZ (DENIZ YILDIZ -> 120.01.005, 320.01.005)"));
        k = o.bul("HIC BIR SEY", 100);
        QCOMPARE(k.kural, QStringLiteral("VARSAYILAN"));
        QCOMPARE(k.ad, QStringLiteral("Bekleyen hareketler"));
        // A similar learned match beats the direction decision.
        o.ogret("DENIZ YILDIZ", "320.01.005");
        // The text before the star has the extra word ODEME, so the record is not an exact match
        // and the label carries "~benzer".
        k = o.bul("DENIZ YILDIZ ODEME*ABC", -100);
        QCOMPARE(k.kural, QStringLiteral("Ö öğrenilmiş~benzer (DENIZ YILDIZ)"));
    }

    void kendi_unvani() {
        Ortam o;
        o.kendi = kendi_adayi({"ORNEKSOFT", "BILISIM"}, "ORNEKSOFT");
        o.ogret("ORNEKSOFT BILISIM", "320.01.007");
        // Takes away the two-word record again; the three-word one taught next matches the
        // descriptions below at most by similarity.
        o.ogrenilen.kayitlar.erase("ORNEKSOFT BILISIM");
        o.ogret("ORNEKSOFT BILISIM HIZMET", "320.01.007");  // similar only
        // A keyword rule still decides.
        Hareket iz;
        Karar k = o.bul("ORNEKSOFT BILISIM KIRA ODEMESI", -100, &iz);
        // The trace marks the movement as an own transfer even though the account comes from the
        // keyword rule.
        QVERIFY(iz.kendi_aktarim);
        QCOMPARE(k.kural, QStringLiteral("K5 Kira (KIRA ODEMESI)"));
        // No keyword: a bank code in a star field gives the transfer.
        Hareket iz2;
        k = o.bul("ORNEKSOFT BILISIM*0010*X", -100, &iz2);
        QCOMPARE(k.kod, QStringLiteral("102.01.002"));
        QCOMPARE(k.kural, QStringLiteral("V virman (Ziraat · banka kodundan)"));
        // Neither: pending as an own transfer; the similar record is not used.
        Hareket iz3;
        // All three words of the learned record occur here, so by similarity alone it would have
        // given 320.01.007.
        k = o.bul("ORNEKSOFT BILISIM HIZMET BEDELI", -100, &iz3);
        QVERIFY(iz3.kendi_aktarim);
        QCOMPARE(k.kod, QStringLiteral("320.99"));
        QCOMPARE(k.kural, KENDI_ETIKET);
        // The head word absent: the candidate drops out and a real account can win.
        o.kendi = kendi_adayi({"KARTAL", "NAKLIYAT"}, "ORNEKSOFT");
        // Both candidate words are in the text, but the head word ORNEKSOFT is not, so the mark
        // stays unset and the K1 rule may decide.
        Hareket iz4;
        k = o.bul("KARTAL NAKLIYAT ODEME", -100, &iz4);
        QVERIFY(!iz4.kendi_aktarim);
        QCOMPARE(k.kod, QStringLiteral("320.01.007"));
    }

    void ortak_rol_son() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        // The common role holds only keywords; its account, 336.01.001, comes from this company
        // file, which must be written before _firma_katmani reads the folder.
        f.json_yaz("Firma_Ozel_Kurallar/rol_hesaplari.json", js(R"({"roller":{"KIRA":{"kod":"336.01.001","ad":"Ev sahibi"}}})"));
        Json kural = js(R"({"kurallar":[{"sira":1,"tip":"hesap_plani_cari"},
                                        {"sira":7,"tip":"icerir","ad":"Ofis","anahtarlar":["OFIS KIRA"],"hesap":"770.01.001"}],
                            "roller":[{"kod":"KIRA","ad":"Kira","anahtarlar":["KIRA"]}]})");
        kural = _firma_katmani(f.dizin(), kural);
        Ortam o;
        o.kurallar = kural["kurallar"];
        // The text contains both "OFIS KIRA" and the role's "KIRA". The role becomes rule 1001,
        // far behind 7, so the company's own rule wins; only "DEPO KIRA" falls through to the
        // role.
        Karar k = o.bul("OFIS KIRA NISAN", -100);
        QCOMPARE(k.kural, QStringLiteral("K7 Ofis (OFIS KIRA)"));
        k = o.bul("DEPO KIRA NISAN", -100);
        QCOMPARE(k.kod, QStringLiteral("336.01.001"));
        QCOMPARE(k.kural, QStringLiteral("K1001 Ortak: Kira (KIRA)"));
    }
};

QTEST_GUILESS_MAIN(TstKarar)
#include "tst_karar.moc"
