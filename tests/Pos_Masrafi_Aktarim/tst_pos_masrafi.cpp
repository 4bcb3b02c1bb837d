// POS rule files (listing, finding, loading, checking) and the commission reader.
#include "Altyapi/motor_durdu.h"
#include "Fis_Ortak/cerceve.h"
#include "Pos_Masrafi_Aktarim/pos_masrafi_aktarim.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using altyapi::Json;
using namespace pos_masrafi_aktarim;
using test_destek::FirmaKurucu;

namespace {

// Builds the part of a rule that belongs to one account. Without a code it leaves banka_hesabi
// out, like an old main file. It holds no komisyon, ayarlar, fis_no or evrak_no, so kural_dogrula
// stops on it until a test adds them or kurallari_yukle merges in the general file.
Json pos_kural(const QString& kod = {}) {
    Json k;
    if (!kod.isEmpty()) k["banka_hesabi"] = {{"kod", altyapi::ss(kod)}};
    k["banka"] = "AKBANK";
    k["hesaplar"] = {{"gider", {{"kod", "780.01"}, {"ad", "Pos Komisyon Giderleri"}}},
                     {"pos_girisleri", {{"kod", "108.01"}, {"ad", "Pos Girişleri"}}}};
    k["pos_satiri"] = {{"tanima_yontemi", "icerir"}, {"anahtarlar", Json::array({"UYE ISYERI"})}};
    k["komisyon_deseni"] = {{"regex", "KS\\s*[:=]\\s*([0-9]+(?:[.,][0-9]+)?)"}, {"yakalanan_grup", 1},
                            {"ondalik_ayraci", "."}};
    return k;
}

// Runs the call and returns the sentence of the stop it raised, or an empty string when it ran
// through. Comparing with QString() therefore means that no stop came. Other exceptions are not
// caught here and fail the test.
QString durdu(const std::function<void()>& f) {
    try {
        f();
    } catch (const altyapi::MotorDurdu& d) {
        return d.cumle();
    }
    return {};
}

} // namespace

// The tests follow a rule file through its life: kural_yollari lists the files, kural_yolu_bul
// picks the one for an account, kurallari_yukle merges it over the general file, kural_dogrula
// checks the result, and komisyon_ayristir then reads amounts with it. Each test writes its
// companies under its own temporary root.
class TstPosMasrafi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void komisyon_data();
    void komisyon();
    void gecersiz_desen_kural_dosyasini_adlandirir();
    void kural_dosyalari_listelenir();
    void hesabin_dosyasi_bulunur();
    void kurallar_genel_dosyanin_ustune_birlesir();
    void kural_dosyasi_yoksa_durur();
    void zorunlu_anahtar_eksikse_durur();
    void banka_kural_yolu_ve_yaprak();
};

void TstPosMasrafi::komisyon_data() {
    QTest::addColumn<QString>("aciklama");
    QTest::addColumn<QString>("regex");
    QTest::addColumn<QString>("ayrac");
    QTest::addColumn<int>("grup");
    QTest::addColumn<double>("beklenen");  // -1: nothing read
    // The group takes digits, dots and commas together, so the rows below test how the number is
    // understood and not how it is matched.
    const QString ks = QStringLiteral("KS\\s*[:=]\\s*([0-9][0-9.,]*)");
    QTest::newRow("nokta") << "POS UYE ISYERI KS:9.81 TL" << ks << "." << 1 << 9.81;
    QTest::newRow("virgul-binlik") << "POS KS: 1.234,56 TL" << ks << "," << 1 << 1234.56;
    // Under the dot setting a number with both marks gives nothing, rather than a wrong amount
    // such as 1.23.
    QTest::newRow("nokta-altinda-binlik-okunmaz") << "POS KS: 1.234,56 TL" << ks << "." << 1 << -1.0;
    QTest::newRow("KS-TL-nokta") << "AKPOS KS:27.25TL" << ks << "." << 1 << 27.25;
    // The setting is taken at its word: with the comma as decimal mark the dot groups thousands,
    // so 27.25 is read as 2725. A wrong separator in a rule file gives a hundredfold amount and no
    // error.
    QTest::newRow("KS-TL-virgul") << "AKPOS KS:27.25TL" << ks << "," << 1 << 2725.0;
    // The pattern matches without regard to case, and a lone comma is read as the decimal mark
    // even under the dot setting.
    QTest::newRow("buyuk-kucuk-harf") << "pos ks=12,5" << ks << "." << 1 << 12.5;
    QTest::newRow("eslesme-yok") << "EFT GELEN" << ks << "." << 1 << -1.0;
    // An empty separator leaves the key out of the rule, which then works as with the dot. The
    // result is rounded to two places: 3,456 becomes 3.46.
    QTest::newRow("ayrac-yok-nokta-sayilir") << "KS:3,456" << ks << "" << 1 << 3.46;
    // The group number chooses the amount: group 1 holds the words KOM TUTARI and group 2 the
    // 5,00.
    QTest::newRow("grup-2") << "KOM TUTARI=5,00 KS=7,10" << QStringLiteral("(KOM TUTARI)=([0-9,]+)") << "," << 2 << 5.0;
    // Group 0 is the whole match, KS:5, which is not a number, so nothing is read.
    QTest::newRow("grup-0-tum-eslesme-sayi-degil") << "KS:5" << ks << "." << 0 << -1.0;
    // The pattern matches, but its optional group takes no part in the match. This gives no
    // commission instead of zero.
    QTest::newRow("yakalanmayan-grup") << "KS:" << QStringLiteral("KS:([0-9]+)?") << "." << 1 << -1.0;
}

void TstPosMasrafi::komisyon() {
    QFETCH(QString, aciklama);
    QFETCH(QString, regex);
    QFETCH(QString, ayrac);
    QFETCH(int, grup);
    QFETCH(double, beklenen);
    Json cfg = {{"regex", altyapi::ss(regex)}, {"yakalanan_grup", grup}};
    // The key is written only when the row has a separator, so that the missing key is tested and
    // not an empty value.
    if (!ayrac.isEmpty()) cfg["ondalik_ayraci"] = altyapi::ss(ayrac);
    const std::optional<double> k = komisyon_ayristir(aciklama, cfg);
    if (beklenen < 0) {
        // On failure the message shows the amount that was read by mistake.
        QVERIFY2(!k, qPrintable(QString::number(k.value_or(0))));
    } else {
        QVERIFY(k);
        QCOMPARE(*k, beklenen);
    }
}

void TstPosMasrafi::gecersiz_desen_kural_dosyasini_adlandirir() {
    // The file does not exist and need not: the path is only passed along to be named in the
    // sentence, so that the user knows which file to mend.
    const QString yol = QStringLiteral("/x/Firma_Ozel_Kurallar/pos_masrafi_kurallari.json");
    const QString c = durdu([&] { komisyon_ayristir("KS:1", Json{{"regex", "KS:([0-9]+"}}, yol); });
    QVERIFY2(c.startsWith("\nHATA: ") && c.endsWith('\n'), qPrintable(c));
    QVERIFY(c.contains(QDir::toNativeSeparators(yol)));
    QVERIFY(c.contains("KS:([0-9]+"));
    // The check of loaded rules finds it before any line is read.
    Json k = pos_kural();
    k["komisyon_deseni"]["regex"] = "([";
    // These sections are filled in so that missing keys are not what stops the check; the broken
    // pattern is then the only thing wrong.
    k["komisyon"] = Json::object();
    k["ayarlar"] = Json::object();
    k["fis_no"] = {{"son_ek", "-1"}};
    k["evrak_no"] = {{"son_ek", "-1"}};
    const QString c2 = durdu([&] { kural_dogrula(k, yol); });
    QVERIFY2(c2.contains(QDir::toNativeSeparators(yol)), qPrintable(c2));
    // A group the pattern does not have is a stop too, not a crash.
    k["komisyon_deseni"]["regex"] = "KS:([0-9]+)";
    k["komisyon_deseni"]["yakalanan_grup"] = 3;
    const QString c3 = durdu([&] { kural_dogrula(k, yol); });
    QVERIFY2(c3.contains("yakalanan_grup") && c3.contains(QDir::toNativeSeparators(yol)), qPrintable(c3));
    // With the group back at 1 the same rule passes, which shows that the two stops above came
    // from the pattern and the group number alone.
    k["komisyon_deseni"]["yakalanan_grup"] = 1;
    QCOMPARE(durdu([&] { kural_dogrula(k, yol); }), QString());
}

void TstPosMasrafi::kural_dosyalari_listelenir() {
    GeciciKok kok;
    FirmaKurucu f(kok.veri_koku(), "ORNEK");
    QCOMPARE(kural_yollari(f.dizin()), QStringList());
    const QString ana = f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json", pos_kural());
    // The main name stands in both folders. The file in Firma_Ozel_Kurallar wins and this one is
    // not listed.
    f.json_yaz("pos_masrafi_kurallari.json", pos_kural("102.09"));
    // Written before the akbank file but listed after it: the main file comes first and the others
    // follow by name, not by time of writing.
    const QString garanti = f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari_garanti.json", pos_kural("102.02"));
    const QString akbank = f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari_akbank.json", pos_kural("102.03"));
    // The ending is matched without regard to case, and a file directly in the company folder is
    // listed when its name is not taken.
    const QString buyuk = f.json_yaz("pos_masrafi_kurallari_ziraat.JSON", pos_kural("102.04"));
    f.json_yaz("pos_masrafi_kurallari_akbank.json", pos_kural("102.05"));  // same name: listed once
    // A bank rule file lies in the same folder with the same ending, but its name begins
    // otherwise, so it must stay out.
    f.json_yaz("Firma_Ozel_Kurallar/banka_aktarim_kurallari_akbank.json", pos_kural("102.06"));
    QCOMPARE(kural_yollari(f.dizin()), (QStringList{ana, akbank, garanti, buyuk}));
}

// An empty path means that the account has no POS rule. Giving it the main file instead would
// apply one bank's accounts and pattern to another bank's lines.
void TstPosMasrafi::hesabin_dosyasi_bulunur() {
    GeciciKok kok;
    FirmaKurucu f(kok.veri_koku(), "ORNEK");
    QCOMPARE(kural_yolu_bul(f.dizin()), QString());
    f.kural_yaz(FirmaKurucu::ana_kural("102.01", "AKBANK - TR00", "320.99"));
    f.kural_yaz(FirmaKurucu::ana_kural("102.02", "GARANTI - TR01", "320.99", "ORNEK", "16"),
                "banka_aktarim_kurallari_garanti.json");
    // An old main file without banka_hesabi belongs to the main account only.
    const QString ana = f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json", pos_kural());
    QCOMPARE(kural_yolu_bul(f.dizin()), ana);
    QCOMPARE(kural_yolu_bul(f.dizin(), "102.01"), ana);
    QCOMPARE(kural_yolu_bul(f.dizin(), "102.02"), QString());
    const QString garanti = f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari_garanti.json", pos_kural("102.02"));
    QCOMPARE(kural_yolu_bul(f.dizin(), "102.02"), garanti);
    QCOMPARE(kural_yolu_bul(f.dizin(), "102.77"), QString());
    QCOMPARE(pos_hesap_kodu(garanti), QStringLiteral("102.02"));
    const QString bozuk = f.dosya_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari_bozuk.json", "{ bozuk");
    // Neither a damaged nor a missing file raises a stop here; both give an empty code, so one bad
    // file does not break the search through the others.
    QCOMPARE(pos_hesap_kodu(bozuk), QString());
    QCOMPARE(pos_hesap_kodu(f.dizin() + "/yok.json"), QString());
}

void TstPosMasrafi::kurallar_genel_dosyanin_ustune_birlesir() {
    // The values expected below come from the general file in use, so its absence should show here
    // and not as a puzzling missing key.
    QVERIFY(QFileInfo(GENEL_KURAL()).isFile());
    GeciciKok kok;
    FirmaKurucu f(kok.veri_koku(), "ORNEK");
    Json k = pos_kural("102.01");
    k["ayarlar"] = {{"belge_turu", "DK"}};
    const QString yol = f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json", k);
    const auto [kural, okunan] = kurallari_yukle(f.dizin());
    QCOMPARE(okunan, yol);
    // The merge goes key by key inside a section: belge_turu comes from the company, while
    // fis_aciklama_sablonu beside it still comes from the general file.
    QCOMPARE(kural["ayarlar"]["belge_turu"].get<std::string>(), std::string("DK"));
    QCOMPARE(kural["ayarlar"]["fis_aciklama_sablonu"].get<std::string>(), std::string("{ay_adi} POS MASRAFLARI"));
    QCOMPARE(kural["fis_no"]["son_ek"].get<std::string>(), std::string("-1"));
    QCOMPARE(kural["evrak_no"]["son_ek"].get<std::string>(), std::string("-1"));
    QCOMPARE(kural["komisyon"]["komisyonsuz_satir"].get<std::string>(), std::string("atla"));
    QCOMPARE(kural["pos_satiri"]["anahtarlar"], Json::array({"UYE ISYERI"}));
    QCOMPARE(durdu([&] { kural_dogrula(kural, okunan); }), QString());
    // The general file alone carries no account-specific keys.
    const Json genel = fis_ortak::json_oku(GENEL_KURAL());
    // If the general file held these, a company file that forgot pos_satiri would silently take
    // over the general one instead of being stopped by kural_dogrula.
    QVERIFY(!genel.contains("hesaplar") && !genel.contains("komisyon_deseni") && !genel.contains("pos_satiri"));
}

void TstPosMasrafi::kural_dosyasi_yoksa_durur() {
    GeciciKok kok;
    FirmaKurucu f(kok.veri_koku(), "ORNEK");
    const QString c = durdu([&] { kurallari_yukle(f.dizin()); });
    const QString beklenen = QDir::toNativeSeparators(f.dizin() + "/Firma_Ozel_Kurallar/pos_masrafi_kurallari.json");
    QCOMPARE(c, QStringLiteral("\nHATA: POS masrafı kural dosyası yok.\n  Beklenen: ") + beklenen +
                    QStringLiteral("\nArayüzde bankanın 'Düzenle' penceresindeki 'Bu hesapta POS geliri var' kutusu "
                                   "bu dosyayı kendisi yazar.\n"));
    const QString verilen = f.dizin() + "/Firma_Ozel_Kurallar/pos_masrafi_kurallari_x.json";
    // When a path is given, the sentence names that path and not the default one.
    QVERIFY(durdu([&] { kurallari_yukle(f.dizin(), verilen); }).contains(QDir::toNativeSeparators(verilen)));
    // The text breaks off after 13 characters, so the place reported is column 14, one past the
    // end.
    const QString bozuk = f.dosya_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json", "{\"hesaplar\": ");
    const QString c2 = durdu([&] { kurallari_yukle(f.dizin()); });
    QVERIFY2(c2.startsWith("\nHATA: ") && c2.contains(QDir::toNativeSeparators(bozuk)), qPrintable(c2));
    // The sentence says in Turkish where the file breaks, never the parser's English.
    QCOMPARE(c2, QStringLiteral("\nHATA: POS kural dosyası okunamadı (geçerli bir JSON değil): %1\n"
                                "  satır 1, sütun 14: metin yarıda bitiyor (kapanmamış parantez ya da tırnak)\n"
                                "Dosyayı düzeltin ya da arayüzden yeniden yazdırın.\n")
                     .arg(QDir::toNativeSeparators(bozuk)));
}

void TstPosMasrafi::zorunlu_anahtar_eksikse_durur() {
    Json k = pos_kural();
    k.erase("pos_satiri");
    k["fis_no"] = {{"son_ek", "-1"}};
    const QString c = durdu([&] { kural_dogrula(k, "/a/pos.json"); });
    // All missing keys are named in one sentence, so the user can mend them in one go. A nested
    // key is written with its section, as in evrak_no.son_ek.
    QVERIFY2(c.contains("pos_satiri, komisyon, ayarlar, evrak_no.son_ek"), qPrintable(c));
    QVERIFY(!c.contains("fis_no.son_ek"));
    QVERIFY(c.contains(QDir::toNativeSeparators("/a/pos.json")));
}

void TstPosMasrafi::banka_kural_yolu_ve_yaprak() {
    GeciciKok kok;
    FirmaKurucu f(kok.veri_koku(), "ORNEK");
    f.kural_yaz(FirmaKurucu::ana_kural("102.01", "AKBANK - TR00", "320.99"));
    const QString garanti = f.kural_yaz(FirmaKurucu::ana_kural("102.02", "GARANTI - TR01", "320.99", "ORNEK", "16"),
                                        "banka_aktarim_kurallari_garanti.json");
    // An empty path has several meanings here: no account given, the main account, whose rule is
    // the main file, or an account without a rule. A caller cannot tell them apart from the
    // result.
    QCOMPARE(banka_kural_yolu(f.dizin(), ""), QString());
    QCOMPARE(banka_kural_yolu(f.dizin(), "102.01"), QString());
    QCOMPARE(banka_kural_yolu(f.dizin(), "102.02"), garanti);
    QCOMPARE(banka_kural_yolu(f.dizin(), "102.99"), QString());

    fis_ortak::HesapPlani plan;
    plan.ekle("780", "GIDER");
    plan.ekle("780.01", "POS KOMISYON");
    plan.ekle("780.010", "BASKA");
    // 780 is a heading because 780.01 continues it after a dot. yaprak_hesaplar differs: in its
    // tests 10 is dropped merely because 100 begins with it.
    QVERIFY(!pos_masrafi_aktarim::yaprak_mi(plan, "780"));
    QVERIFY(pos_masrafi_aktarim::yaprak_mi(plan, "780.01"));  // 780.010 does not continue 780.01 with a dot
    // 108.01 is not in the chart and still counts as a leaf, so a true result does not show that
    // the account exists.
    QVERIFY(pos_masrafi_aktarim::yaprak_mi(plan, "108.01"));
}

QTEST_GUILESS_MAIN(TstPosMasrafi)
#include "tst_pos_masrafi.moc"
