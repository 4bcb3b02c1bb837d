// Office library: bank keys, live and migrated POS patterns, validation of a stored pattern
// on a statement, layouts kept beside the layouts file, and the start-up synchronisation with
// the library folder or the layouts file gone.
#include "Cekirdek/firma/ekstre_duzen.h"
#include "Cekirdek/firma/kutuphane.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/gunluk_toplayici.h"
#include "destek/json_esit.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

using namespace cekirdek;
using altyapi::Json;
using banka_aktarim::Hareket;
using banka_aktarim::HareketListesi;
using test_destek::FirmaKurucu;

namespace {

// Bank code 00046 and 00062 IBANs, and one with an all-zero bank code.
const QString IBAN_46 = QStringLiteral("TR330004600000000000000001");
// The same account as IBAN_46, written in groups of four. It must give the same bank key, so the
// code under test has to drop the spaces before it reads the bank code.
const QString IBAN_46_ARALI = QStringLiteral("TR33 0004 6000 0000 0000 0000 01");
const QString IBAN_62 = QStringLiteral("TR560006200000000000000002");
const QString IBAN_64 = QStringLiteral("TR640006400000000000000003");
// Digits five to nine are 00000. Nothing is left once leading zeros are dropped, so this IBAN must
// be treated as carrying no bank code, and the name decides instead.
const QString IBAN_SIFIR = QStringLiteral("TR120000000000000000000004");

// The library stamps an entry with the day it was learned, so the expected value has to be
// computed when the test runs. A fixed date would not match.
QString bugun() { return QDate::currentDate().toString(Qt::ISODate); }

// Builds a pattern in the shape the library stores. The default expression accepts one optional
// decimal part after a point or a comma, so "KOM:10,5" captures "10,5" while "KOM:1.010,00"
// captures just "1.010". Passing an empty list or an empty expression gives the incomplete
// patterns that learning must refuse.
Json desen(const QStringList& anahtarlar, const QString& regex = QStringLiteral("KOM:([0-9]+(?:[.,][0-9]+)?)")) {
    // Starting from an array keeps an empty key list as [] instead of null.
    Json a = Json::array();
    for (const QString& k : anahtarlar) a.push_back(k.toStdString());
    Json d = Json::object();
    d["anahtarlar"] = a;
    d["regex"] = regex.toStdString();
    d["yakalanan_grup"] = 1;
    d["ondalik_ayraci"] = ",";
    return d;
}

// A POS rule file of a company.
Json pos_kurali(const QString& banka, const QString& banka_tam, const QString& kod, const QStringList& anahtarlar,
                const QString& regex = QStringLiteral("KOM:([0-9]+(?:[.,][0-9]+)?)")) {
    // This shape differs from a stored pattern: the phrases sit under pos_satiri, the expression
    // under komisyon_deseni, and no capture group or decimal sign is given. Migration has to
    // translate it and fill in group 1 and the comma.
    Json k = Json::object();
    k["banka"] = banka.toStdString();
    // Left out instead of written blank, so a test can choose how the bank is found: by an IBAN in
    // banka_tam, by the account code, or, with neither, through the company's main account.
    if (!banka_tam.isEmpty()) k["banka_tam"] = banka_tam.toStdString();
    if (!kod.isEmpty()) k["banka_hesabi"] = {{"kod", kod.toStdString()}};
    Json a = Json::array();
    for (const QString& s : anahtarlar) a.push_back(s.toStdString());
    a.push_back("");  // blank phrases are not learned
    k["pos_satiri"] = {{"anahtarlar", a}};
    k["komisyon_deseni"] = {{"regex", regex.toStdString()}};
    // A company's own account code. The migrated pattern is later compared in full, so the test
    // would fail if this value leaked into the library.
    k["hesaplar"] = {{"gider", {{"kod", "653.01"}}}};
    return k;
}

// The date is the same for all movements, because the checks here depend on the description and
// the amount. Incoming money is positive and outgoing money is negative.
Hareket hareket(const QString& aciklama, double tutar) {
    Hareket h;
    h.tarih = banka_aktarim::gun_tarihi(QDate(2026, 3, 2));
    h.aciklama = aciklama;
    h.tutar = tutar;
    return h;
}

// Reads from disk without going through the library's own reader, so the checks see what was
// really written and not what the reader tolerates or fills in.
Json dosya_json(const QString& yol) { return Json::parse(test_destek::dosya_oku(yol).toStdString()); }

// Moves the modification time three days back so that a later write shows up as a changed time
// stamp, even where the file system clock is coarse. ReadWrite matters: opening with WriteOnly
// alone would truncate the file.
void eskit(const QString& yol) {
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
}

// A new QFileInfo is made for each call, because an existing one may return the time it cached
// before a write.
QDateTime mtime(const QString& yol) { return QFileInfo(yol).lastModified(); }

// Builds a complete layout entry. The library stores it under its imza, so two layouts with the
// same imza replace one another, whatever their ad is.
Json duzen(const QString& ad, const QString& imza, const QStringList& sutunlar, const QString& eklendi) {
    Json s = Json::array();
    for (const QString& r : sutunlar) s.push_back(r.toStdString());
    return Json{{"ad", ad.toStdString()},        {"imza", imza.toStdString()}, {"sutunlar", s}, {"ondalik", "tr"},
                {"sira", ""},                    {"tasma", "onceki"},          {"eklendi", eklendi.toStdString()}};
}

} // namespace

// The library functions take no root path; they find their folder below the data root of the
// temporary tree. That tree therefore has to exist before a test touches the library, and a new
// one per test keeps learned banks from reaching the next test.
class TstKutuphane : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // The layouts file lives in the program folder, apart from the library in the data root. The
    // synchronisation tests rely on this: they delete one side and rebuild it from the other. It
    // needs kok_, so it may be called just between init and cleanup.
    QString duzen_yolu() const { return kok_->yol(QStringLiteral("program/Kurallar/ekstre_duzenleri.json")); }

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row. If the check fails,
    // the test function itself is skipped, so no test runs on an unusable root.
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        QVERIFY(kok_->gecerli());
    }
    // Removing the root here means the old tree is gone before init builds the next one. Assigning
    // over a live pointer would build the new tree first and destroy the old one afterwards.
    void cleanup() { kok_.reset(); }

    // The rows fix an order of precedence: a usable IBAN argument, then an IBAN inside the name,
    // then the folded name with the prefix "ad:", and an empty key when none of these is left.
    void banka_anahtari_data() {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("anahtar");
        QTest::newRow("ad ve iban tek metinde") << QString() << "Örnek Bank - " + IBAN_46_ARALI << "eft:46";
        QTest::newRow("iban yalniz") << IBAN_46 << QString() << "eft:46";
        // Letter case and dashes do not count, so this form gives the same key as the compact one.
        QTest::newRow("iban kucuk harfli ve tireli") << "tr33-0004-6000-0000-0000-0000-01" << QString() << "eft:46";
        // Both texts hold a usable IBAN, 62 in the argument and 46 in the name. The result must be
        // eft:62.
        QTest::newRow("iban adin onune gecer") << IBAN_62 << "Örnek Bank - " + IBAN_46 << "eft:62";
        // The bracketed branch is dropped, so branches of one bank share a key, and Turkish
        // letters fold to plain capitals: GARANTİ becomes GARANTI.
        QTest::newRow("parantezli sube") << QString() << "GARANTİ BANKASI (Kadıköy Şb.)" << "ad:GARANTI BANKASI";
        QTest::newRow("sifir banka kodu ada duser") << IBAN_SIFIR << "Ziraat Bankası" << "ad:ZIRAAT BANKASI";
        // An IBAN without a usable bank code gives no eft key, yet it still has to be cut out of
        // the name. Otherwise an account number would end up in the key.
        QTest::newRow("adda sifir kodlu iban") << QString() << "Ziraat Bankası - " + IBAN_SIFIR << "ad:ZIRAAT BANKASI";
        QTest::newRow("gruplari tireli iban ada girmez")
            << QString() << "Vakıf - TR12-0000-0000-0000-0000-0000-04" << "ad:VAKIF";
        // A letter where a check digit belongs makes the text no IBAN at all, although 00046
        // follows it, so the name is used.
        QTest::newRow("denetim hanesi rakam degil") << "TR3X00046000000000000000001" << "Akbank" << "ad:AKBANK";
        QTest::newRow("kisa iban") << "TR3300" << "Akbank T.A.Ş." << "ad:AKBANK T.A.S.";
        QTest::newRow("hicbir sey") << QString() << QString() << QString();
        // The brackets and both kinds of dash fold away to nothing. The key must then be empty and
        // not a bare "ad:", which unrelated nameless banks would share.
        QTest::newRow("hice katlanan ad") << QString() << " ( Şube ) - – " << QString();
    }
    void banka_anahtari() {
        QFETCH(QString, iban);
        QFETCH(QString, ad);
        QFETCH(QString, anahtar);
        QCOMPARE(kutuphane::banka_anahtari(iban, ad), anahtar);
    }

    void sadelestir_ve_eft_kodu() {
        // The simplified name is for display: unlike the key it keeps its case and its Turkish
        // letters. The separator in front of the removed IBAN goes too.
        QCOMPARE(kutuphane::banka_adi_sadelestir("Garanti BBVA - " + IBAN_46_ARALI), QStringLiteral("Garanti BBVA"));
        // The bracket is removed, repeated spaces shrink to one, and the dash between the
        // remaining parts disappears.
        QCOMPARE(kutuphane::banka_adi_sadelestir(QStringLiteral("  İş  Bankası (Levent)  -  Ticari ")),
                 QStringLiteral("İş Bankası Ticari"));
        // The bank code is the five digits after the check digits, here 00010, so the result is
        // 10. The last zero comes from the next printed group; reading just the group 0001 would
        // give 1.
        QCOMPARE(kutuphane::eft_kodu(QStringLiteral("TR33 0001 0000 0000 0000 0000 01")), QStringLiteral("10"));
        QCOMPARE(kutuphane::eft_kodu(IBAN_SIFIR), QString());
        // A well-formed IBAN of another country has no Turkish bank code and gives an empty text.
        QCOMPARE(kutuphane::eft_kodu(QStringLiteral("DE89370400440532013000")), QString());
    }

    // Live learning: written once, untouched when nothing changed, replaced by a narrower
    // pattern; the file holds the bank's structure and nothing of the company.
    void canli_ogrenme() {
        const QString dosya = kutuphane::dosya();
        QCOMPARE(dosya, kok_->veri_koku() + QStringLiteral("/Kutuphane/bankalar.json"));
        Json d = desen({"UYE ISYERI", "POS SATIS", "PESIN SATIS"});
        d["etiket"] = "KOM";
        d["pos_sayisi"] = 12;  // a measurement field, not part of the pattern
        // A null field is left out of the stored pattern, just like the measurement, whereas
        // etiket is kept.
        d["ayrac_gerekcesi"] = nullptr;
        QVERIFY(kutuphane::pos_deseni_ogren(IBAN_46, "Örnek Bank (Merkez) - " + IBAN_46, d));

        const Json j = dosya_json(dosya);
        QCOMPARE(QString::fromStdString(j.at("_aciklama").get<std::string>()),
                 QStringLiteral("Büro kütüphanesi — bankaların YAPISI (ekstre düzeni, POS komisyon deseni). Firmaya "
                                "değil bankaya aittir; program kullanıldıkça kendiliğinden öğrenir. Firma verisi (cari, "
                                "tutar, IBAN) BURAYA YAZILMAZ."));
        // The schema number decides whether this program may write the file; a file with number 2
        // is refused in yeni_semali_kutuphane.
        QCOMPARE(j.at("_sema").get<int>(), 1);
        Json beklenen = desen({"UYE ISYERI", "POS SATIS", "PESIN SATIS"});
        beklenen["etiket"] = "KOM";
        // The stored name is the simplified one: "Örnek Bank (Merkez) - TR33…" loses its bracket
        // and its IBAN, leaving "Örnek Bank". The comparison covers the whole object, so an extra
        // bank or field would fail it.
        JSON_ESIT(j.at("bankalar"),
                  (Json{{"eft:46", {{"pos", beklenen}, {"ogrenildi", bugun().toStdString()}, {"ad", "Örnek Bank"}}}}));
        JSON_ESIT(j.at("ekstre_duzenleri"), Json::object());
        // Searches the raw bytes, which finds an IBAN wherever it was stored. The second search
        // text leaves out the country and check digits, so a shortened IBAN is caught too.
        const QByteArray metin = test_destek::dosya_oku(dosya);
        QVERIFY(!metin.contains("TR33") && !metin.contains("0004600000"));
        // Learned with the IBAN as an argument and read with it inside the name: both ways must
        // lead to the key eft:46.
        JSON_ESIT(kutuphane::pos_deseni(QString(), "Örnek - " + IBAN_46), beklenen);

        // the same pattern, in another key order: true, the file keeps its time stamp
        eskit(dosya);
        const QDateTime once = mtime(dosya);
        Json ayni = Json::object();
        ayni["etiket"] = "KOM";
        ayni["ondalik_ayraci"] = ",";
        ayni["regex"] = beklenen["regex"];
        ayni["yakalanan_grup"] = 1;
        ayni["anahtarlar"] = beklenen["anahtarlar"];
        // The name is empty this time. The unchanged time stamp below also shows that a missing
        // name does not clear the stored one.
        QVERIFY(kutuphane::pos_deseni_ogren(IBAN_46, QString(), ayni));
        QCOMPARE(mtime(dosya), once);

        // fewer keys: the user narrowed them, the latest decision wins; the first name stays
        QVERIFY(kutuphane::pos_deseni_ogren(IBAN_46, QStringLiteral("Başka Ad"), desen({"UYE ISYERI"})));
        const Json giris = dosya_json(dosya).at("bankalar").at("eft:46");
        // The pattern is replaced as a whole and not merged: the etiket stored earlier is gone,
        // because the new pattern has none.
        JSON_ESIT(giris.at("pos"), desen({"UYE ISYERI"}));
        QCOMPARE(giris.at("ad").get<std::string>(), std::string("Örnek Bank"));

        // a pattern without its regular expression or without keys changes nothing
        QVERIFY(!kutuphane::pos_deseni_ogren(IBAN_62, QString(), desen({"POS"}, QString())));
        // The result tells whether the bank has a pattern after the call, not whether this one was
        // accepted. Bank 46 already has one, so it is true; the same kind of refusal for bank 62
        // gives false.
        QVERIFY(kutuphane::pos_deseni_ogren(IBAN_46, QString(), desen({""})));  // the bank keeps its pattern
        QVERIFY(!kutuphane::pos_deseni_ogren(IBAN_62, QString(), desen({})));
        // An unknown bank reads as an empty object, not as null, so callers can test it with
        // empty().
        JSON_ESIT(kutuphane::pos_deseni(IBAN_62), Json::object());
    }

    void anahtarsiz_banka_ogrenilmez() {
        // The name folds to nothing and there is no IBAN, so no key exists under which the pattern
        // could be stored.
        QVERIFY(!kutuphane::pos_deseni_ogren(QString(), QStringLiteral("(Şube) -"), desen({"POS"})));
        // A refusal must leave no trace, not even an empty library folder.
        QVERIFY(!QFileInfo::exists(kutuphane::dizin()));
        JSON_ESIT(kutuphane::pos_deseni(), Json::object());
    }

    // A library written by a newer program is read, never written.
    void yeni_semali_kutuphane() {
        const QByteArray icerik = R"J({"_aciklama": "x", "bankalar": {"eft:46": {"pos": {"anahtarlar": ["POS"],
                                     "regex": "K:([0-9,]+)"}}}, "ekstre_duzenleri": {}, "_sema": 2})J";
        QVERIFY(test_destek::dosya_yaz(kutuphane::dosya(), icerik));
        // Reading does not depend on the schema number, so the patterns of a newer library stay
        // usable.
        QCOMPARE(kutuphane::pos_deseni(IBAN_46).at("regex").get<std::string>(), std::string("K:([0-9,]+)"));
        QVERIFY(!kutuphane::pos_deseni_ogren(IBAN_62, QString(), desen({"POS"})));
        QVERIFY(!kutuphane::duzen_ogren(duzen("A", "A B C", {"tarih"}, "2026-01-01")));
        // Compared byte for byte, since a rewrite with equal content could still drop fields that
        // this program does not know.
        QCOMPARE(test_destek::dosya_oku(kutuphane::dosya()), icerik);
    }

    void bozuk_kutuphane_bos_okunur() {
        QVERIFY(test_destek::dosya_yaz(kutuphane::dosya(), "{bozuk"));
        const kutuphane::Icerik ic = kutuphane::oku();
        JSON_ESIT(ic.bankalar, Json::object());
        JSON_ESIT(ic.ekstre_duzenleri, Json::object());
        // This text parses, but its members have the wrong types. They must be read as empty
        // objects, or code that looks up a bank by key would meet an array or a string.
        QVERIFY(test_destek::dosya_yaz(kutuphane::dosya(), R"({"bankalar": [1], "ekstre_duzenleri": "x"})"));
        JSON_ESIT(kutuphane::oku().bankalar, Json::object());
    }

    // The band of the accepted commission rate holds at its ends and nowhere beyond.
    void oran_bandi_data() {
        // The rate is the commission as a share of the gross, and the gross is net plus
        // commission. The rows keep the gross at 1000, so 40,00 on a net of 960 is exactly 4
        // percent and passes, while 40,10 on 959.90 is 4.01 and fails.
        QTest::addColumn<QString>("komisyon");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("oran");
        QTest::addColumn<bool>("gecer");
        QTest::newRow("%0,49") << "4,90" << 995.10 << 0.49 << false;
        QTest::newRow("%0,5") << "5,00" << 995.0 << 0.5 << true;
        QTest::newRow("%4,0") << "40,00" << 960.0 << 4.0 << true;
        QTest::newRow("%4,01") << "40,10" << 959.90 << 4.01 << false;
    }
    void oran_bandi() {
        QFETCH(QString, komisyon);
        QFETCH(double, net);
        QFETCH(double, oran);
        QFETCH(bool, gecer);
        // The outgoing rent is no POS line and must not change the totals. The POS text is written
        // "Üye İşyeri" while the key is "UYE ISYERI", so the match has to ignore case and Turkish
        // letters. The number 4411 is passed over because the expression is tied to "KOM:".
        const HareketListesi h = {hareket("EFT GIDEN KIRA", -5000),
                                  hareket("Üye İşyeri 4411 POS tahsilat KOM:" + komisyon + " TL", net)};
        Json d = desen({"UYE ISYERI"});
        // Without this field the first group is used, and the result reports the 1 that was
        // assumed.
        d.erase("yakalanan_grup");
        const Json o = kutuphane::desen_dogrula(d, h);
        QCOMPARE(!o.empty(), gecer);
        // A refused pattern gives an empty object, so the fields checked below would not exist.
        if (!gecer) return;
        QCOMPARE(o.at("oran").get<double>(), oran);
        QCOMPARE(o.at("brut").get<double>(), 1000.0);
        QCOMPARE(o.at("pos_sayisi").get<int>(), 1);
        QCOMPARE(o.at("yakalanan_grup").get<int>(), 1);
        QVERIFY(o.at("makul").get<bool>() && o.at("kutuphaneden").get<bool>());
        JSON_ESIT(o.at("uyarilar"), Json::array());
    }

    // Lines whose commission cannot be read count as lines without commission; a pattern
    // that reads none gives nothing.
    void komisyonsuz_satirlar() {
        // with "," every point is dropped: the captured "1.010" reads 1010 and the rate
        // leaves the band
        const HareketListesi h = {hareket("UYE ISYERI SATIS KOM:20,00", 1000),
                                  hareket("UYE ISYERI SATIS KOM:1.010,00", 500), hareket("UYE ISYERI SATIS", 300),
                                  hareket("HAVALE GELEN", 7000)};
        // The commissions read as 20 and 1010, together 1030. With a net of 1800 the gross is 2830
        // and the rate is about 36 percent, far above the upper end of 4.
        QVERIFY(kutuphane::desen_dogrula(desen({"UYE ISYERI"}), h).empty());

        // The line with "KOM:--" contains the label but no digit, so it counts as a line without
        // commission, as does the one with no label.
        const HareketListesi h2 = {hareket("UYE ISYERI SATIS KOM:20,00", 1000),
                                   hareket("UYE ISYERI SATIS KOM:10,5", 500), hareket("UYE ISYERI SATIS", 300),
                                   hareket("UYE ISYERI SATIS KOM:--", 200), hareket("HAVALE GELEN", 7000)};
        const Json o = kutuphane::desen_dogrula(desen({"UYE ISYERI"}), h2);
        QVERIFY(!o.empty());
        QCOMPARE(o.at("pos_sayisi").get<int>(), 4);
        QCOMPARE(o.at("komisyonlu").get<int>(), 2);
        QCOMPARE(o.at("komisyonsuz").get<int>(), 2);
        QCOMPARE(o.at("toplam_komisyon").get<double>(), 30.5);
        // Lines without a readable commission still count in the net: 1000 + 500 + 300 + 200. The
        // 7000 transfer matches no key and stays out.
        QCOMPARE(o.at("net").get<double>(), 2000.0);
        QCOMPARE(o.at("brut").get<double>(), 2030.5);
        // 30.5 of 2030.5 is 1.502 percent, so the reported rate is rounded.
        QCOMPARE(o.at("oran").get<double>(), 1.5);
        QCOMPARE(o.at("en_kucuk").get<double>(), 10.5);
        QCOMPARE(o.at("en_buyuk").get<double>(), 20.0);
        JSON_ESIT(o.at("uyarilar"), Json::array({"2 POS hareketinde komisyon yazmıyor — fişe YAZILMAZ, aktarım raporunda "
                                                 "tek tek listelenir."}));
        // The order of the keys is part of the contract: first the pattern's own fields, then the
        // measurements. JSON_ESIT would not show a change in order, so the names are collected one
        // by one and compared as a list.
        const std::vector<std::string> anahtarlar = {"anahtarlar", "regex", "yakalanan_grup", "ondalik_ayraci",
                                                     "pos_sayisi", "komisyonlu", "komisyonsuz", "toplam_komisyon",
                                                     "net", "brut", "oran", "makul", "en_kucuk", "en_buyuk",
                                                     "kutuphaneden", "uyarilar"};
        std::vector<std::string> sira;
        for (auto it = o.begin(); it != o.end(); ++it) sira.push_back(it.key());
        QCOMPARE(sira, anahtarlar);

        // the keys occur but the expression never reads a number
        QVERIFY(kutuphane::desen_dogrula(desen({"UYE ISYERI"}, QStringLiteral("MASRAF:([0-9,]+)")), h2).empty());
        // no group to capture, an invalid expression, no POS line
        QVERIFY(kutuphane::desen_dogrula(desen({"UYE ISYERI"}, QStringLiteral("KOM:[0-9,]+")), h2).empty());
        // An expression that does not compile is an ordinary refusal with an empty result.
        QVERIFY(kutuphane::desen_dogrula(desen({"UYE ISYERI"}, QStringLiteral("KOM:([0-9")), h2).empty());
        QVERIFY(kutuphane::desen_dogrula(desen({"SANAL POS"}), h2).empty());
        QVERIFY(kutuphane::desen_dogrula(Json::object(), h2).empty());
    }

    void kutuphaneden_dene() {
        test_destek::GunlukToplayici gunluk;
        // The line itself is fine, 2,00 of a gross of 100. The result is empty just because the
        // library holds no pattern for the bank yet.
        QVERIFY(kutuphane::pos_deseni_dene(IBAN_46, QString(), {hareket("UYE ISYERI KOM:2,00", 98)}).empty());
        Json d = desen({"UYE ISYERI"});
        // With the point as decimal sign "1.75" reads as 1.75. With the comma the point would be
        // dropped, the value would be 175, and the rate would leave the band.
        d["ondalik_ayraci"] = ".";
        QVERIFY(kutuphane::pos_deseni_ogren(QString(), "Örnek Bank - " + IBAN_46, d));
        const Json o = kutuphane::pos_deseni_dene(IBAN_46, QString(),
                                                  {hareket("UYE ISYERI KOM:1.75", 98.25), hareket("EFT", -50)});
        QVERIFY(!o.empty());
        QCOMPARE(o.at("oran").get<double>(), 1.75);
        QCOMPARE(o.at("ondalik_ayraci").get<std::string>(), std::string("."));
        // The log names the bank key and the number of POS lines. The EFT movement is not counted,
        // hence 1.
        QCOMPARE(gunluk.say(QStringLiteral("POS deseni kütüphaneden geldi (eft:46) — 1 satır, oran %")), 1);
        // another bank has nothing stored
        QVERIFY(kutuphane::pos_deseni_dene(IBAN_62, QString(), {hareket("UYE ISYERI KOM:1.75", 98.25)}).empty());
    }

    void duzen_ogren_ve_unut() {
        const Json a = duzen("Örnek", "GUN DETAY TUTAR KALAN", {"tarih", "aciklama", "tutar", "bakiye"}, "2026-02-01");
        // The signature is the key of a stored layout, so a layout without one is refused.
        QVERIFY(!kutuphane::duzen_ogren(Json{{"ad", "imzasiz"}, {"sutunlar", Json::array({"tarih"})}}));
        // Forgetting a layout that is not stored counts as success, and it does not create the
        // library folder.
        QVERIFY(kutuphane::duzen_unut(QStringLiteral("YOK")));
        QVERIFY(!QFileInfo::exists(kutuphane::dizin()));

        QVERIFY(kutuphane::duzen_ogren(a));
        JSON_ESIT(kutuphane::oku().ekstre_duzenleri, (Json{{"GUN DETAY TUTAR KALAN", a}}));
        eskit(kutuphane::dosya());
        const QDateTime once = mtime(kutuphane::dosya());
        // Learning the identical layout and forgetting an unknown one both report success without
        // writing, which the time stamp below confirms.
        QVERIFY(kutuphane::duzen_ogren(a));
        QVERIFY(kutuphane::duzen_unut(QStringLiteral("BASKA IMZA")));
        QCOMPARE(mtime(kutuphane::dosya()), once);

        Json b = a;
        // A difference in the date alone is enough for the layout to be stored again under the
        // same signature.
        b["eklendi"] = "2026-03-01";
        QVERIFY(kutuphane::duzen_ogren(b));
        JSON_ESIT(kutuphane::oku().ekstre_duzenleri.at("GUN DETAY TUTAR KALAN"), b);
        QVERIFY(kutuphane::duzen_unut(QStringLiteral("GUN DETAY TUTAR KALAN")));
        JSON_ESIT(kutuphane::oku().ekstre_duzenleri, Json::object());
    }

    // Migration: the most inclusive pattern wins; equally many keys keep the stored one.
    void goc_kapsayan_desen_kazanir() {
        FirmaKurucu f(kok_->veri_koku(), QStringLiteral("ALFA"));
        const QString yol = QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json");
        f.json_yaz(yol, pos_kurali(QStringLiteral("Örnek Bank"), "Örnek Bank - " + IBAN_46, {}, {"UYE ISYERI", "POS"}));
        // The result counts the banks whose pattern was stored or replaced in this run, not the
        // rule files read.
        QCOMPARE(kutuphane::pos_gocu(), 1);
        // The blank phrase that pos_kurali adds to each rule file has been filtered out.
        JSON_ESIT(kutuphane::pos_deseni(IBAN_46).at("anahtarlar"), Json::array({"UYE ISYERI", "POS"}));
        QCOMPARE(kutuphane::pos_gocu(), 0);  // idempotent

        f.json_yaz(yol, pos_kurali(QStringLiteral("Örnek Bank"), "Örnek Bank - " + IBAN_46, {}, {"POS"},
                                   QStringLiteral("K:([0-9,]+)")));
        // One key against two stored ones: migration keeps the stored pattern. Live learning does
        // the opposite, because there a shorter list is a decision of the user, while an old rule
        // file must not undo what was learned.
        QCOMPARE(kutuphane::pos_gocu(), 0);
        f.json_yaz(yol, pos_kurali(QStringLiteral("Örnek Bank"), "Örnek Bank - " + IBAN_46, {}, {"A", "B"},
                                   QStringLiteral("K:([0-9,]+)")));
        QCOMPARE(kutuphane::pos_gocu(), 0);
        JSON_ESIT(kutuphane::pos_deseni(IBAN_46).at("anahtarlar"), Json::array({"UYE ISYERI", "POS"}));
        f.json_yaz(yol, pos_kurali(QStringLiteral("Örnek Bank"), "Örnek Bank - " + IBAN_46, {}, {"A", "B", "C"},
                                   QStringLiteral("K:([0-9,]+)")));
        // Three keys beat two, although none of the old keys is among the new ones. The number of
        // keys is compared, not whether one list contains the other.
        QCOMPARE(kutuphane::pos_gocu(), 1);
        JSON_ESIT(kutuphane::pos_deseni(IBAN_46),
                  (Json{{"anahtarlar", {"A", "B", "C"}}, {"regex", "K:([0-9,]+)"}, {"yakalanan_grup", 1},
                        {"ondalik_ayraci", ","}}));
    }

    // With the library folder deleted, the next start rebuilds it from the layouts file and
    // from every POS rule file; without a layouts file, every library layout is written back.
    void esitle_kutuphanesiz_ve_duzensiz() {
        // ALFA: the bank's IBAN in banka_tam
        FirmaKurucu alfa(kok_->veri_koku(), QStringLiteral("ALFA"));
        alfa.json_yaz(QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json"),
                      pos_kurali(QStringLiteral("Garanti BBVA"), "Garanti BBVA - " + IBAN_62, {}, {"UYE ISYERI"}));
        // An unreadable rule file next to a good one must not stop the migration of the others.
        alfa.dosya_yaz(QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari_bozuk.json"), "{bozuk");
        // BETA: no IBAN in its POS rule files; the main one belongs to the main account, the
        // other names its account, whose IBAN the bank rule files hold
        FirmaKurucu beta(kok_->veri_koku(), QStringLiteral("BETA"));
        // The IBAN in this main rule file is what links BETA's main POS rules, which name no
        // account, to eft:64.
        beta.kural_yaz(FirmaKurucu::ana_kural("102.01.001", "İş Bankası - " + IBAN_64, "320.99", "BETA"));
        beta.kural_yaz(FirmaKurucu::ana_kural("102.01.002", "Akbank - " + IBAN_46, "320.99", "BETA", "AK"),
                       QStringLiteral("banka_aktarim_kurallari_akbank.json"));
        beta.json_yaz(QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json"),
                      pos_kurali(QStringLiteral("İş Bankası"), {}, {}, {"POS SATIS"}));
        // The account code 102.01.002 leads to the second bank rule file and its IBAN, hence
        // eft:46. The capital extension checks that the file search ignores case.
        beta.json_yaz(QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari_akbank.JSON"),
                      pos_kurali(QStringLiteral("Akbank Kadıköy"), {}, QStringLiteral("102.01.002"), {"AKBANK POS"}));
        // Not a JSON file by its name, so it must be skipped. If it were read, a fourth bank would
        // be learned.
        beta.json_yaz(QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari_eski.txt"),
                      pos_kurali(QStringLiteral("Yapı Kredi"), {}, {}, {"YKB POS"}));

        const Json a = duzen("Örnek Katılım", "GUN DETAY TUTAR KALAN", {"tarih", "aciklama", "tutar", "bakiye"},
                             "2026-02-01");
        Json b = duzen("akbank", "ISLEM TARIHI ACIKLAMA BORC ALACAK BAKIYE",
                       {"tarih", "aciklama", "borc", "alacak", "bakiye"}, "2026-01-15");
        // A field added by hand. It has to survive the way into the library and back into a new
        // layouts file, so entries must be copied whole and not rebuilt from known fields.
        b["not"] = "elle eklendi";
        const QByteArray duzen_metni = altyapi::json_metni(Json{{"_aciklama", "x"}, {"duzenler", {a, b}}}, 2);
        QVERIFY(test_destek::dosya_yaz(duzen_yolu(), duzen_metni));
        eskit(duzen_yolu());
        const QDateTime duzen_zamani = mtime(duzen_yolu());

        test_destek::GunlukToplayici gunluk;
        kutuphane::EsitlemeOzeti o = kutuphane::esitle(duzen_yolu());
        // alinan counts layouts taken from the file into the library, and yazilan those written
        // from the library to the file. The library starts empty, so both layouts move in and none
        // moves out.
        QCOMPARE(o.alinan, 2);
        QCOMPARE(o.yazilan, 0);
        // One bank from ALFA (62) and two from BETA (64 and 46).
        QCOMPARE(o.pos, 3);
        QCOMPARE(gunluk.say(QStringLiteral("Büro kütüphanesi: 3 bankanın POS deseni öğrenildi")), 1);
        // Taking layouts in must not touch the source file, neither its bytes nor its time stamp.
        QCOMPARE(test_destek::dosya_oku(duzen_yolu()), duzen_metni);
        QCOMPARE(mtime(duzen_yolu()), duzen_zamani);

        const kutuphane::Icerik ic = kutuphane::oku();
        JSON_ESIT(ic.ekstre_duzenleri, (Json{{"GUN DETAY TUTAR KALAN", a}, {"ISLEM TARIHI ACIKLAMA BORC ALACAK BAKIYE", b}}));
        QStringList bankalar;
        for (auto it = ic.bankalar.begin(); it != ic.bankalar.end(); ++it) bankalar << QString::fromStdString(it.key());
        // Sorted because the order in which the banks were found is not part of what is checked.
        bankalar.sort();
        QCOMPARE(bankalar, (QStringList{"eft:46", "eft:62", "eft:64"}));
        // The name comes from the POS rule file, not from the bank rule file that supplied the
        // IBAN, where the bank is called just "Akbank".
        QCOMPARE(ic.bankalar.at("eft:46").at("ad").get<std::string>(), std::string("Akbank Kadıköy"));
        JSON_ESIT(ic.bankalar.at("eft:64").at("pos").at("anahtarlar"), Json::array({"POS SATIS"}));
        QVERIFY(!test_destek::dosya_oku(kutuphane::dosya()).contains("0006200000"));

        // a second start finds nothing to do and writes nothing
        eskit(kutuphane::dosya());
        const QDateTime kutuphane_zamani = mtime(kutuphane::dosya());
        o = kutuphane::esitle(duzen_yolu());
        // One comparison covers all three counters, since a count cannot be negative.
        QCOMPARE(o.alinan + o.yazilan + o.pos, 0);
        QCOMPARE(mtime(kutuphane::dosya()), kutuphane_zamani);
        QCOMPARE(mtime(duzen_yolu()), duzen_zamani);

        // a new machine: no layouts file in the program folder
        QVERIFY(QDir(kok_->yol(QStringLiteral("program"))).removeRecursively());
        o = kutuphane::esitle(duzen_yolu());
        QCOMPARE(o.yazilan, 2);
        QCOMPARE(o.alinan, 0);
        const Json j = dosya_json(duzen_yolu());
        // The new file gets the program's own explanation text, not the "x" of the deleted one.
        // The layouts come back as b, a, although the first file listed a before b.
        JSON_ESIT(j, (Json{{"_aciklama", ekstre_duzen::ACIKLAMA().toStdString()}, {"duzenler", {b, a}}}));

        // a layouts file that does not parse is set aside before the library's layouts replace it
        QVERIFY(test_destek::dosya_yaz(duzen_yolu(), "{\"duzenler\": [ bozuk"));
        o = kutuphane::esitle(duzen_yolu());
        QCOMPARE(o.yazilan, 2);
        // The broken file keeps its name and gets a suffix with date and time, so it stays beside
        // the new file and can be found by a pattern.
        const QStringList kenar = QDir(QFileInfo(duzen_yolu()).absolutePath())
                                      .entryList({QStringLiteral("ekstre_duzenleri.json.bozuk-*")}, QDir::Files);
        QCOMPARE(kenar.size(), 1);
        QVERIFY(QRegularExpression(QStringLiteral("^ekstre_duzenleri\\.json\\.bozuk-\\d{8}_\\d{6}$"))
                    .match(kenar.first())
                    .hasMatch());
        // The set-aside copy holds the original bytes, so whatever a user typed into the broken
        // file can still be recovered.
        QCOMPARE(test_destek::dosya_oku(QFileInfo(duzen_yolu()).absolutePath() + u'/' + kenar.first()),
                 QByteArray("{\"duzenler\": [ bozuk"));
        JSON_ESIT(dosya_json(duzen_yolu()).at("duzenler"), (Json{b, a}));
    }

    // A failing step is logged and the other step still runs.
    void esitle_hatada_durmaz() {
        FirmaKurucu alfa(kok_->veri_koku(), QStringLiteral("ALFA"));
        alfa.json_yaz(QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json"),
                      pos_kurali(QStringLiteral("Garanti"), "Garanti - " + IBAN_62, {}, {"UYE ISYERI"}));
        // The library needs a layout that the layouts file lacks; otherwise the synchronisation
        // would have nothing to write and could not fail.
        QVERIFY(kutuphane::duzen_ogren(duzen("A", "A B C", {"tarih", "aciklama", "tutar", "bakiye"}, "2026-01-01")));
        // the program folder's Kurallar is a file: the layouts cannot be written
        QVERIFY(test_destek::dosya_yaz(kok_->yol(QStringLiteral("program/Kurallar")), "dosya"));
        test_destek::GunlukToplayici gunluk;
        const kutuphane::EsitlemeOzeti o = kutuphane::esitle(duzen_yolu());
        // The counter covers layouts that really reached the file, so a failed write leaves it at
        // 0, while the POS migration still learns its bank.
        QCOMPARE(o.yazilan, 0);
        QCOMPARE(o.pos, 1);
        QCOMPARE(gunluk.say(QStringLiteral("Ekstre düzeni eşitlemesi yapılamadı")), 1);
    }
};

// Uses a main function without a GUI application, so the tests run without a display. The include
// below brings in the meta-object code, which a Q_OBJECT class defined in a .cpp file needs.
QTEST_GUILESS_MAIN(TstKutuphane)
#include "tst_kutuphane.moc"
