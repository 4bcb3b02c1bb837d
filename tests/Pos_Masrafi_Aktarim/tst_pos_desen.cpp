// POS commission pattern analysis: separator guess, key search, pattern and command line.
#include "Pos_Masrafi_Aktarim/pos_masrafi_aktarim.h"
#include "Pos_Masrafi_Aktarim/pos_masrafi_desen_analiz.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"

#include <QtTest>

using altyapi::Json;
using banka_aktarim::Hareket;
using banka_aktarim::HareketListesi;
using namespace pos_masrafi_aktarim;

namespace {
// The date is fixed because these tests vary only the text and the amount. The amount is the net
// that reached the bank, with the commission already taken off, so desen_bul has to add the
// commission back to get the gross.
Hareket h(const QString& aciklama, double tutar) {
    Hareket x;
    x.tarih = QDateTime(QDate(2026, 4, 3), QTime(0, 0));
    x.aciklama = aciklama;
    x.tutar = tutar;
    return x;
}
QString s(const Json& j) { return altyapi::qs(j.get<std::string>()); }
} // namespace

// The tests go from the parts to the whole: the separator guess and the key search alone, then
// desen_bul, which returns its findings as one optional Json, and last the command line, which
// prints those findings and turns the outcome into an exit status.
class TstPosDesen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ondalik_data();
    void ondalik();
    void tek_pos_satiri();
    void bant_disi_etiket_gecilir();
    void anahtar_kumesi();
    void anahtar_bulunamazsa_etiket();
    void ipucu_yoksa_hicbir_sey();
    void komut_satiri();
};

void TstPosDesen::ondalik_data() {
    QTest::addColumn<QStringList>("hamlar");
    QTest::addColumn<QString>("ayrac");
    QTest::addColumn<QString>("gerekce");
    // One value with both marks settles the guess: in 1.234,56 the last mark is the comma, so the
    // dot can only group thousands. The reason text is compared word for word, since the command
    // line prints it to the user.
    QTest::newRow("ikisi") << QStringList{"1.234,56", "12,30"} << "," << "hem nokta hem virgül var -> nokta binlik, virgül ondalık";
    QTest::newRow("virgul") << QStringList{"12,50"} << "," << "1 değerde virgülden sonra 1-2 basamak";
    QTest::newRow("nokta") << QStringList{"9.81", "7.5"} << "." << "2 değerde noktadan sonra 1-2 basamak";
    // With whole numbers there is no evidence, so the dot is a default and the reason says that it
    // was assumed.
    QTest::newRow("tamsayi") << QStringList{"12", "7"} << "." << "hiç ondalık görülmedi — tamsayı yazımı, ayraç varsayıldı";
}

void TstPosDesen::ondalik() {
    QFETCH(QStringList, hamlar);
    QFETCH(QString, ayrac);
    QFETCH(QString, gerekce);
    QCOMPARE(ondalik_tahmin(hamlar), qMakePair(ayrac, gerekce));
}

// Follows one line through all the results. The net 487.50 plus the commission 12.50 gives the
// gross 500.00, and 12.50 / 500.00 is 2.5 %, inside the accepted band. The rent line has no
// commission and is not a POS line, so it changes neither pos_sayisi nor komisyonsuz.
void TstPosDesen::tek_pos_satiri() {
    const auto d = desen_bul({h("UYE ISYERI KOMISYON:12,50 TL", 487.50), h("KIRA ODEMESI", -1000)});
    QVERIFY(d);
    QCOMPARE(s((*d)["etiket"]), QStringLiteral("KOMISYON"));
    QCOMPARE(s((*d)["ondalik_ayraci"]), QStringLiteral(","));
    QCOMPARE(s((*d)["ayrac_gerekcesi"]), QStringLiteral("1 değerde virgülden sonra 1-2 basamak"));
    QCOMPARE((*d)["toplam_komisyon"].get<double>(), 12.5);
    QCOMPARE((*d)["brut"].get<double>(), 500.0);
    QCOMPARE((*d)["oran"].get<double>(), 2.5);
    QVERIFY((*d)["makul"].get<bool>());
    // The key is the fixed text ahead of the label, without the label itself.
    QCOMPARE((*d)["anahtarlar"], Json::array({"UYE ISYERI"}));
    QCOMPARE(s((*d)["regex"]), QStringLiteral("KOMISYON\\s*[:=]\\s*([0-9]+(?:[.,][0-9]+)?)\\s*TL"));
    QCOMPARE((*d)["pos_sayisi"].get<int>(), 1);
    QCOMPARE((*d)["komisyonsuz"].get<int>(), 0);
    // The found pattern reads back the same commission through the engine's reader.
    const Json cfg = {{"regex", (*d)["regex"]}, {"yakalanan_grup", 1}, {"ondalik_ayraci", (*d)["ondalik_ayraci"]}};
    // value_or(-1) turns an unread commission into a failed comparison instead of a read from an
    // empty optional.
    QCOMPARE(komisyon_ayristir("UYE ISYERI KOMISYON:12,50 TL", cfg).value_or(-1), 12.5);
}

void TstPosDesen::bant_disi_etiket_gecilir() {
    // BLK holds 25 % of the gross in more lines; KOM falls within the band.
    HareketListesi l;
    // The rates are taken on the gross: BLK gives 25 / (75 + 25) = 25 %, KOM gives 2 / (75 + 2),
    // about 2.6 %. BLK stands in four lines and KOM in three, so a choice by count alone would
    // take BLK.
    for (int i = 0; i < 3; ++i) l << h("POS SATIS BLK:25,00 KOM:2,00", 75.0);
    l << h("POS SATIS BLK:25,00", 75.0);
    const auto d = desen_bul(l);
    QVERIFY(d);
    QCOMPARE(s((*d)["etiket"]), QStringLiteral("KOM"));
    QVERIFY((*d)["makul"].get<bool>());
    // The fourth line carries only BLK, so under the chosen label KOM it is a POS line without
    // commission.
    QCOMPARE((*d)["komisyonsuz"].get<int>(), 1);
    // When the label outside the band is the only one, a result still comes back, but makul is
    // false and the first warning gives the rate. Callers must look at makul and not only at
    // whether there is a result.
    const auto d2 = desen_bul({h("POS SATIS BLK:25,00", 75.0)});
    QVERIFY(d2);
    QVERIFY(!(*d2)["makul"].get<bool>());
    QVERIFY(s((*d2)["uyarilar"][0]).startsWith(QStringLiteral("Komisyon oranı %25.00 — kabul bandı %0.5–%4.0 dışında.")));
}

// _anahtar_kumesi returns the keys and, as second member, what they leave uncovered. The text
// before the label is the same in all three lines of the first list, so it becomes the key at its
// full length.
void TstPosDesen::anahtar_kumesi() {
    HareketListesi tek;
    for (int i = 0; i < 3; ++i) tek << h("AAA BBB CCC DDD KOM:12,50 TL", 100);
    QCOMPARE(_anahtar_kumesi(tek).first, QStringList{"AAA BBB CCC DDD"});
    HareketListesi iki = tek;
    // The ZZZ line does not begin with the first key but contains it, and that is enough to cover
    // it. Two keys therefore cover all six lines and nothing is left.
    iki << h("XXX YYY KOM:1,00", 50) << h("ZZZ AAA BBB CCC DDD KOM:1", 5);
    // Putting an XXX YYY line at the front shows that keys are not ordered by first appearance:
    // the one covering more lines still comes first.
    iki.prepend(h("XXX YYY KOM:3,00", 50));
    const auto [anahtarlar, kalan] = _anahtar_kumesi(iki);
    QCOMPARE(anahtarlar, (QStringList{"AAA BBB CCC DDD", "XXX YYY"}));
    QVERIFY(kalan.isEmpty());
}

// Only POS stands before the label here, which does not serve as a key, so the label KS takes its
// place. The rate is 3 / 200 = 1.5 %, inside the band, so no rate warning comes ahead of the three
// checked by position.
void TstPosDesen::anahtar_bulunamazsa_etiket() {
    const auto d = desen_bul({h("POS KS:1,00", 99.0), h("POS KS:2,00", 98.0)});
    QVERIFY(d);
    QCOMPARE((*d)["anahtarlar"], Json::array({"KS"}));
    const Json& u = (*d)["uyarilar"];
    QVERIFY(s(u[0]).startsWith("Komisyonlu satırlarda ortak sabit ibare bulunamadı"));
    QVERIFY(s(u[1]).startsWith("2 komisyonlu satır"));
    QVERIFY(s(u[2]).startsWith("Tanıma anahtarı ÇOK KISA ('KS')"));
}

// A label with an amount is not enough without a POS hint in the text, and a hint is not enough
// without an amount. An empty list gives no result either.
void TstPosDesen::ipucu_yoksa_hicbir_sey() {
    QVERIFY(!desen_bul({h("KIRA KS:1,00", 10)}));
    QVERIFY(!desen_bul({h("POS SATIS", 10)}));
    QVERIFY(!desen_bul({}));
}

void TstPosDesen::komut_satiri() {
    GeciciKok kok;
    test_destek::FirmaKurucu f(kok.veri_koku(), "ORNEK");
    f.kural_yaz(test_destek::FirmaKurucu::ana_kural("102.01", "AKBANK - TR00", "320.99"));
    f.ekstre_yaz(test_destek::FirmaKurucu::zincir(
        1000.0, {{QDate(2026, 4, 3), "UYE ISYERI KOMISYON:12,50 TL", 487.5}, {QDate(2026, 4, 4), "KIRA", -100}}));
    altyapi::ToplayanCikti out, err;
    // Status 2 is kept for wrong usage, 1 means that no analysis could be given, and 0 that a
    // pattern was printed.
    QCOMPARE(desen_analiz_main({"pos_masrafi_desen_analiz"}, out.cikti(), err.cikti()), 2);
    QCOMPARE(err.satirlar(), QStringList{"Kullanım: pos_masrafi_desen_analiz <FIRMA>"});
    QCOMPARE(desen_analiz_main({"x", "ORNEK"}, out.cikti(), err.cikti()), 0);
    const QStringList o = out.satirlar();
    QVERIFY(o.contains("POS DESEN ANALİZİ — ORNEK"));
    QVERIFY(o.contains("  Önerilen : 'UYE ISYERI'"));
    QVERIFY(o.contains("  regex          : KOMISYON\\s*[:=]\\s*([0-9]+(?:[.,][0-9]+)?)\\s*TL"));
    QVERIFY(o.contains("  ondalık ayracı : ','   (1 değerde virgülden sonra 1-2 basamak)"));
    QVERIFY(o.contains("  komisyon oranı : %2.50  -> MAKUL"));
    // The same pattern is printed twice: as plain text above, and here inside a JSON string, where
    // each backslash has to be doubled to be pasted into a rule file.
    QVERIFY(o.contains("      \"regex\": \"KOMISYON\\\\s*[:=]\\\\s*([0-9]+(?:[.,][0-9]+)?)\\\\s*TL\","));
    altyapi::ToplayanCikti err2;
    QCOMPARE(desen_analiz_main({"x", "YOK"}, out.cikti(), err2.cikti()), 1);
    QVERIFY(!err2.satirlar().isEmpty());
    // A name with a path in it ends with status 1, although a company called ORNEK exists.
    QCOMPARE(desen_analiz_main({"x", "../ORNEK"}, out.cikti(), err2.cikti()), 1);

    // Without any hint word: the most frequent description beginnings and status 1.
    test_destek::FirmaKurucu g(kok.veri_koku(), "IPUCSUZ");
    g.kural_yaz(test_destek::FirmaKurucu::ana_kural("102.01", "AKBANK - TR00", "320.99", "IPUCSUZ"));
    g.ekstre_yaz(test_destek::FirmaKurucu::zincir(
        1000.0, {{QDate(2026, 4, 3), "KIRA NISAN AYI ODEME", -100}, {QDate(2026, 4, 4), "KIRA NISAN AYI EK", -5},
                 {QDate(2026, 4, 5), "EFT GELEN", 50}}));
    // A fresh collector keeps the earlier runs' lines out of the position search below.
    altyapi::ToplayanCikti out3;
    QCOMPARE(desen_analiz_main({"x", "IPUCSUZ"}, out3.cikti(), err2.cikti()), 1);
    const QStringList o3 = out3.satirlar();
    const int i = int(o3.indexOf("POS ipucu içeren hareket BULUNAMADI."));
    // A missing heading would give -1, and the slice below would then start at a wrong place.
    QVERIFY(i >= 0);
    // Beginnings are counted by their first three words, so the two KIRA NISAN AYI texts with
    // different endings fall together as 2. EFT GELEN has only two words and is taken whole.
    QCOMPARE(o3.mid(i + 3, 3), (QStringList{"Ekstredeki farklı açıklama başlangıçları (ilk 25):",
                                            "      2 x  KIRA NISAN AYI", "      1 x  EFT GELEN"}));
}

QTEST_GUILESS_MAIN(TstPosDesen)
#include "tst_pos_desen.moc"
