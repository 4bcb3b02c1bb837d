// Fetch planning and the e-Beyanname completion: the Velon id rule and stalls, the download
// sets and list, date ranges and both robots' command lines, the completion targets with their
// retry pause, the reasons for missing files, the stamping of a failed run and the filing of
// a completion result (moved PDFs, an unreadable notice, a path outside the result folder, an
// unparsable result).
#include "Cekirdek/beyanname/beyanname_takip.h"

#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "dosya_yardim.h"
#include "gecici_kok.h"
#include "pdf_fikstur.h"

#include <QDir>
#include <QtTest>

using namespace cekirdek;
using namespace cekirdek::beyanname_takip;
using altyapi::Json;

namespace {

// Ids may be null in these records; such a value gives an empty text instead of an exception.
QString qs(const Json& j) { return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString(); }

// A stall is recognised by this stored message, not by a flag, so the text has to agree with the
// one the program writes.
const QString TAKILDI = QStringLiteral("Velon bu dosyada takıldı (sunucu cevap vermedi) — Velon'dan istenmedi");

// The key depends on the identity and not on `oid`: `kdv("B1")` and `kdv("B2")` share
// `1234567890|KDV1|2026-08`. Tests that put several of them into one pool must change the identity
// or overwrite `anahtar`, or the later one replaces the earlier.
Json kdv(const char* oid = "B1", const char* kim = "1234567890", const char* firma = "ORNEK LTD") {
    const std::string k = std::string(kim) + "|KDV1|2026-08";
    return Json{{"anahtar", k},
                {"kimlik", kim},
                {"firma", firma},
                {"kisa_ad", "ORNEK"},
                {"tur", "KDV1"},
                {"donem", "2026-08"},
                {"yil", 2026},
                {"ay", 8},
                {"donem_bas", "2026-08-01"},
                {"donem_bit", "2026-08-31"},
                {"velon", {{"beyanOid", oid}, {"tahakkukOid", "T1"}}},
                {"onay", {{"zaman", "2026-09-26 12:10:05"}}},
                {"dosyalar", Json::object()}};
}

// An SGK record has an id of its own and, in `ana_oid`, the id of the MUHSGK it belongs to.
// Downloads are requested by the second, so both must be well formed.
Json sgk(const char* oid = "S1", const char* ana = "M1") {
    Json k = kdv(oid);
    k["anahtar"] = "1234567890|SGK|2026-08";
    k["tur"] = "SGK";
    k["ana_oid"] = ana;
    return k;
}

QStringList kimlikler(const QList<Json>& l) {
    QStringList r;
    for (const Json& k : l) r << qs(k["anahtar"]);
    return r;
}

} // namespace

// Tests that write a pool file create a temporary root of their own, so the pools on disk stay
// apart. The shared root serves the tests that work on records in memory.
class TstBeyannamePlan : public QObject {
    Q_OBJECT

    GeciciKok kok;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(kok.gecerli());
        ayarlar::uygula();
        // A fixed prefix makes the command lines comparable word for word. It is a setting of the
        // whole process, which is why it is cleared again at the end.
        velon_gonder::robot_oneki_ayarla({"robot", "--velon-gonder"});
    }
    void cleanupTestCase() { velon_gonder::robot_oneki_ayarla({}); }

    // An id consists of ASCII letters and digits and is not empty. The last two rows matter
    // because Unicode-aware checks would accept `ç` as a letter and full-width digits as digits.
    void kimlik_kurali_data() {
        QTest::addColumn<QString>("oid");
        QTest::addColumn<bool>("gecerli");
        QTest::newRow("harf ve rakam") << "12muldwxsv1fw3" << true;
        QTest::newRow("büyük harf") << "AB12" << true;
        QTest::newRow("boş") << "" << false;
        QTest::newRow("nokta") << "a.b" << false;
        QTest::newRow("boşluk") << "a b" << false;
        QTest::newRow("Türkçe harf") << "abç" << false;
        QTest::newRow("tam genişlikte rakam") << "１２" << false;
    }
    void kimlik_kurali() {
        QFETCH(QString, oid);
        QFETCH(bool, gecerli);
        QCOMPARE(velon_kimligi_gecerli(oid), gecerli);
    }

    void bozuk_kimlik_ve_takilma() {
        QVERIFY(!velon_kimligi_bozuk(sgk("S1", "M1")));
        QVERIFY(velon_kimligi_bozuk(sgk("S1", "M.1")));  // its own id is valid; the MUHSGK's is not
        QVERIFY(velon_kimligi_bozuk(kdv("B 1")));
        Json yok = kdv();
        // A missing id is not a broken one: the record simply has nothing to request, and must not
        // be reported as damaged.
        yok["velon"]["beyanOid"] = nullptr;
        QVERIFY(!velon_kimligi_bozuk(yok));
        // A number in the JSON is accepted like its digits, while null is not a valid id.
        QVERIFY(velon_kimligi_gecerli(Json(12345)));
        QVERIFY(!velon_kimligi_gecerli(Json()));

        Json takilan = kdv("B2");
        takilan["indirme_hatasi"] = altyapi::ss(TAKILDI);
        // The other identity keeps this record from sharing a key with `takilan` in the pool
        // below.
        Json baska = kdv("B3", "3");
        baska["indirme_hatasi"] = "ZIP inmedi";
        QVERIFY(velon_takildi(takilan));
        QVERIFY(!velon_takildi(baska));
        Json takilan_sgk = sgk("S9", "M9");
        takilan_sgk["indirme_hatasi"] = altyapi::ss(TAKILDI);
        Json havuz{{"kayitlar", Json::object()}};
        for (const Json& k : {takilan, baska, takilan_sgk}) havuz["kayitlar"][k["anahtar"].get<std::string>()] = k;
        // The stalled SGK record is reported as M9, its MUHSGK's id, and not as its own S9.
        // `baska` failed for another reason and is left out.
        QCOMPARE(takilan_kimlikler(havuz),
                 (QList<std::pair<QString, QString>>{{"B2", "beyan"}, {"M9", "sgk"}}));
    }

    // The keys are replaced by short names because the KDV records would otherwise share one key,
    // and so that the expected lists read clearly.
    void indirme_kumeleri() {
        const QString klasor = kok.yol("B");
        Json takilan_kdv = kdv("B2");
        takilan_kdv["anahtar"] = "kdv";
        takilan_kdv["indirme_hatasi"] = altyapi::ss(TAKILDI);
        Json takilan_sgk = sgk();
        takilan_sgk["anahtar"] = "sgk";
        takilan_sgk["indirme_hatasi"] = altyapi::ss(TAKILDI);
        Json uydurma = kdv();
        uydurma["anahtar"] = "uydurma";
        uydurma["verilmedi"] = true;
        Json bozuk = kdv("B.4");
        bozuk["anahtar"] = "bozuk";
        Json duz = kdv("B5");
        duz["anahtar"] = "duz";
        const QList<Json> l{takilan_kdv, takilan_sgk, uydurma, bozuk, duz};
        // A stalled KDV record is not requested again, but the stalled SGK record is, since
        // e-Beyanname cannot supply it. The made-up not-filed row has nothing to fetch, and the
        // broken id cannot be asked for.
        QCOMPARE(kimlikler(indirilecekler(l, klasor)), (QStringList{"sgk", "duz"}));
        // What the first list gives up and e-Beyanname can supply lands here: the stalled KDV
        // record and the one with the broken id.
        QCOMPARE(kimlikler(ebeyana_kalanlar(l, klasor)), (QStringList{"kdv", "bozuk"}));

        // Of the four earlier versions one qualifies, B6ESKI. The others have no id, no `velon`
        // block to show where the id comes from, or an id with a dot in it.
        Json gecmisli = kdv("B6");
        gecmisli["gecmis"] = Json::array({Json{{"beyanOid", "B6ESKI"}, {"velon", {{"beyanOid", "B6ESKI"}}}},
                                          Json{{"beyanOid", nullptr}, {"zaman", "2026-09-01"}},
                                          Json{{"beyanOid", "PORTAL"}},
                                          Json{{"beyanOid", "B.ESKI"}, {"velon", Json::object()}}});
        Json portal = kdv();
        portal["velon"] = Json::object();
        // The current id comes first and its earlier version follows. Unlike `indirilecekler`,
        // this list also drops the stalled SGK record, so M1 is absent and M3 remains.
        QCOMPARE(indir_listesi({gecmisli, takilan_kdv, takilan_sgk, sgk("S3", "M3"), bozuk, portal}),
                 (Json{{"beyan", {"B6", "B6ESKI"}}, {"sgk", {"M3"}}}));
    }

    void araliklar_ve_komutlar() {
        Json a = kdv(), b = kdv(), c = kdv();
        a["onay"]["zaman"] = "2026-10-03 09:00:00";
        b["onay"]["zaman"] = "2026-09-26 12:10:05";
        c["onay"]["zaman"] = "bozuk";
        // The range runs from the day before the earliest approval to the day after the latest: 26
        // September and 3 October give 25/09 to 04/10. The unreadable time in `c` is ignored.
        QCOMPARE(secim_araligi({a, b, c}), (TarihAraligi{"25/09/2026", "04/10/2026"}));
        // With no readable approval time at all, the range falls back to 1 January up to the given
        // day.
        QCOMPARE(secim_araligi({c}, QDate(2026, 12, 20)), (TarihAraligi{"01/01/2026", "20/12/2026"}));
        QCOMPARE(donem_araligi(2026, QDate(2027, 1, 14)), (TarihAraligi{"01/01/2026", "14/01/2027"}));
        // The year has not begun on the given day, so the end is raised to the start instead of
        // lying before it.
        QCOMPARE(donem_araligi(2027, QDate(2026, 12, 20)), (TarihAraligi{"01/01/2027", "01/01/2027"}));
        QCOMPARE(_gg_aa_yyyy(QDate(2026, 3, 5)), QStringLiteral("05/03/2026"));

        const TarihAraligi ay = donem_araligi(2026, QDate(2026, 9, 15));
        // The whole argument list is compared, so order counts too. The period month and year and
        // `--getir` appear because they are passed here; the call after it leaves them out.
        QCOMPARE(sorgu_komutu("/is", ay.first, ay.second, 2026, "tumu", {}, true, 8, 2026, true),
                 (QStringList{"robot", "--velon-gonder", "--rapor-indir", "beyanname-takip", "--hedef", "/is",
                              "--tarih-ilk", "01/01/2026", "--tarih-son", "15/09/2026", "--yil", "2026", "--donem-ay",
                              "8", "--donem-yil", "2026", "--indir", "tumu", "--getir"}));
        // The year 2026 is passed here as well, but with the flag false no `--yil` is written. The
        // list path adds `--indir-liste`.
        QCOMPARE(sorgu_komutu("/is", "25/09/2026", "04/10/2026", 2026, "liste", "/is/liste.json", false),
                 (QStringList{"robot", "--velon-gonder", "--rapor-indir", "beyanname-takip", "--hedef", "/is",
                              "--tarih-ilk", "25/09/2026", "--tarih-son", "04/10/2026", "--indir", "liste",
                              "--indir-liste", "/is/liste.json"}));
        QCOMPARE(ebeyan_komutu("/g/sonuc.json", "/g/hedefler.json"),
                 (QStringList{"robot", "--velon-gonder", "--gib-sorgu", "ofis", "--cikti", "/g/sonuc.json", "--sorgu",
                              "ebeyan-eksik", "--hedefler", "/g/hedefler.json", "--captcha-koprusu"}));
    }

    void hedefler_ve_bekleme() {
        const QString klasor = kok.yol("B");
        Json havuz{{"kayitlar", Json::object()}};
        Json denenen = kdv("B1", "1", "ZETA");
        denenen["anahtar"] = "1|KDV1|2026-08";
        denenen["ebeyan_denendi"] = "2026-10-17 12:10:00";
        denenen["ebeyan_hatasi"] = "bulunamadı";
        Json sonsuz = kdv("B2", "2", "ALFA");
        sonsuz["anahtar"] = "2|KDV1|2026-08";
        // Without an end date the target's `bit` has to repeat the start, as the expected object
        // below shows.
        sonsuz.erase("donem_bit");
        Json eylul = kdv("B3", "3", "BETA");
        eylul["anahtar"] = "3|KDV1|2026-09";
        eylul["ay"] = 9;
        Json sgk_kaydi = sgk();
        for (const Json& k : {denenen, sonsuz, eylul, sgk_kaydi}) havuz["kayitlar"][k["anahtar"].get<std::string>()] = k;

        // The pause after a failed attempt is six hours: 12:10 plus six gives 18:10.
        QCOMPARE(ebeyan_sonraki_deneme(denenen), QStringLiteral("2026-10-17 18:10"));
        QCOMPARE(saat_tr(ebeyan_sonraki_deneme(denenen)), QStringLiteral("17.10 18:10"));
        QCOMPARE(saat_tr("2026-10-17 18:30:00"), QStringLiteral("17.10 18:30"));
        // A time that cannot be read is shown as it stands instead of being dropped.
        QCOMPARE(saat_tr("dün"), QStringLiteral("dün"));
        Json okunmaz = denenen;
        okunmaz["ebeyan_denendi"] = "az önce";
        // An unreadable attempt time gives no next attempt, so a damaged stamp cannot block a
        // record through a made-up date.
        QCOMPARE(ebeyan_sonraki_deneme(okunmaz), QString());

        Json atlanan = Json::array();
        // At 18:09 ZETA is one minute short of its pause, so it goes to the skipped list with the
        // time it is due; ALFA has not been tried and is the single target. BETA belongs to
        // September.
        Json h = ebeyan_hedefleri(havuz, klasor, 2026, 8, {}, "2026-10-17 18:09:00", &atlanan);
        QCOMPARE(h.size(), std::size_t(1));
        QCOMPARE(h[0], (Json{{"anahtar", "2|KDV1|2026-08"},
                            {"kimlik", "2"},
                            {"firma", "ALFA"},
                            {"tur", "KDV1"},
                            {"bas", "2026-08-01"},
                            {"bit", "2026-08-01"},
                            {"yukleme", "2026-09-26 12:10:05"}}));
        QCOMPARE(atlanan, (Json::array({Json{{"anahtar", "1|KDV1|2026-08"},
                                             {"firma", "ZETA"},
                                             {"tur", "KDV1"},
                                             {"sonraki", "2026-10-17 18:10"}}})));
        // The pause ends exactly at 18:10, so the same minute already counts as due.
        h = ebeyan_hedefleri(havuz, klasor, 2026, 8, {}, "2026-10-17 18:10:00");
        QCOMPARE(h.size(), std::size_t(2));
        // Targets are sorted by company name: ALFA comes first although its key, starting with 2,
        // follows ZETA's.
        QCOMPARE(qs(h[0]["firma"]), QStringLiteral("ALFA"));
        QCOMPARE(qs(h[1]["firma"]), QStringLiteral("ZETA"));

        // Without keys, both year and month are needed; otherwise no record is targeted, instead
        // of the whole pool.
        QVERIFY(ebeyan_hedefleri(havuz, klasor, 0, 0, {}, "2026-10-17 18:10:00").empty());
        QVERIFY(ebeyan_hedefleri(havuz, klasor, 2026, 0).empty());
        // Keys ignore the period; an SGK record is never a target.
        h = ebeyan_hedefleri(havuz, klasor, 2026, 8, {"3|KDV1|2026-09", "1234567890|SGK|2026-08", "yok"});
        QCOMPARE(h.size(), std::size_t(1));
        QCOMPARE(qs(h[0]["anahtar"]), QStringLiteral("3|KDV1|2026-09"));

        // Files present, even with an unreadable notice: not a target.
        QVERIFY(test_destek::dosya_yaz(klasor + "/b.pdf", "x") && test_destek::dosya_yaz(klasor + "/t.pdf", "x"));
        // The stored names are relative to the folder. ALFA's files hold a single letter and
        // cannot be read as PDF, but they exist, so ZETA alone remains a target.
        havuz["kayitlar"]["2|KDV1|2026-08"]["dosyalar"] = Json{{"beyanname", "b.pdf"}, {"tahakkuk", "t.pdf"}};
        QCOMPARE(ebeyan_hedefleri(havuz, klasor, 2026, 8, {}, "2026-10-17 18:10:00").size(), std::size_t(1));
    }

    // The row names number the cases in order of precedence. The time is fixed at 15:00 on 17
    // October in the test body, and the expected texts depend on it.
    void inmeme_sebepleri_data() {
        QTest::addColumn<Json>("kayit");
        QTest::addColumn<int>("bilgi");  // -1 unknown, 0 missing, 1 stored
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("kisa");
        QTest::addColumn<QString>("uzun");
        Json denenen = kdv();
        denenen["ebeyan_denendi"] = "2026-10-17 12:10:00";
        denenen["ebeyan_hatasi"] = "bulunamadı";
        const QString taban = QStringLiteral("Velon'dan inmedi; e-Beyanname'de 17.10 12:10'da arandı: bulunamadı.");
        // Tried at 12:10 and due again at 18:10, so at 15:00 the record is still in its pause and
        // the text names the time.
        QTest::newRow("1a") << denenen << 1 << SEBEP_EBEYAN_BULUNAMADI << "— e-Beyanname'de yok"
                            << taban + " 17.10 18:10'dan sonra yeniden denenir. Acil ise Velon'un Beyanname Takibi "
                                       "ekranından elle indirip klasöre koyabilirsiniz.";
        Json eski = denenen;
        eski["ebeyan_denendi"] = "2026-10-17 06:00:00";
        // Tried at 06:00, so the pause ended at 12:00 and the next fetch will retry. The earlier
        // attempt outweighs the missing login details, which would otherwise give case 2.
        QTest::newRow("1b") << eski << 0 << SEBEP_EBEYAN_BEKLIYOR << "— e-Beyanname'den alınacak"
                            << "Velon'dan inmedi; e-Beyanname'de 17.10 06:00'da arandı: bulunamadı. Sıradaki "
                               "'Velon'dan Al'dan sonra yeniden denenir.";
        Json reddedilen = kdv();
        reddedilen["indirme_hatasi"] = "ZIP boş";
        QTest::newRow("2") << reddedilen << 0 << SEBEP_EBEYAN_BILGI_YOK << "— e-Beyanname bilgisi yok"
                           << "Velon'dan inmedi (ZIP boş). Program bu dosyayı e-Beyanname'den kendisi alabilir: "
                              "Ayarlar › Ofis İşlemleri › e-Beyanname bilgilerini girin.";
        QTest::newRow("2, hatasız") << kdv() << 0 << SEBEP_EBEYAN_BILGI_YOK << "— e-Beyanname bilgisi yok"
                                    << "Velon'dan inmedi. Program bu dosyayı e-Beyanname'den kendisi alabilir: "
                                       "Ayarlar › Ofis İşlemleri › e-Beyanname bilgilerini girin.";
        // The record's own id is fine, but the MUHSGK id it is requested by has a dot. As
        // e-Beyanname has no SGK notices, the advice is to download by hand.
        QTest::newRow("3a") << sgk("S1", "M.1") << 0 << SEBEP_VELON_KIMLIK_BOZUK << "— Velon indiremiyor"
                            << "Velon bu kaydın kimliğini bozuk verdiği için dosyası Velon'dan istenemiyor. SGK "
                               "tahakkuku e-Beyanname'den alınamaz — Velon'un Beyanname Takibi ekranından elle indirin.";
        // The same fault on a KDV record has a way out through e-Beyanname, so the short text
        // differs while the code stays the same.
        QTest::newRow("3b") << kdv("B.1") << -1 << SEBEP_VELON_KIMLIK_BOZUK << "— e-Beyanname'den alınacak"
                            << "Velon bu kaydın kimliğini bozuk verdiği için dosyası Velon'dan istenemiyor; program "
                               "e-Beyanname'den kendisi alır.";
        // The attempt stamps are set on purpose: they must not lead an SGK record into case 1,
        // which is about e-Beyanname.
        Json sgk_red = sgk();
        sgk_red["indirme_hatasi"] = "ZIP boş";
        sgk_red["ebeyan_hatasi"] = "bulunamadı";
        sgk_red["ebeyan_denendi"] = "2026-10-17 12:10:00";
        QTest::newRow("4a, e-Beyanname hatası olan SGK")
            << sgk_red << 0 << SEBEP_VELON_REDDETTI << "— Velon'dan inmedi"
            << "Velon'dan inmedi: ZIP boş. SGK tahakkuku e-Beyanname'den alınamaz — 'İnmeyenleri İndir' ile yeniden "
               "deneyin.";
        QTest::newRow("4b") << reddedilen << 1 << SEBEP_VELON_REDDETTI << "— Velon'dan inmedi"
                            << "Velon'dan inmedi: ZIP boş. Program e-Beyanname'den kendisi dener; 'İnmeyenleri "
                               "İndir' ile Velon'dan da yeniden denenebilir.";
        // Unknown login details are not treated as missing, so the text stays general and does not
        // ask for them.
        QTest::newRow("5") << kdv() << -1 << SEBEP_YOK << "— inmedi"
                           << "Dosyalar inmedi ya da eksik — 'İnmeyenleri İndir' ile indirin.";
        // Here the login details are known to be missing, but they would not help an SGK record,
        // so they are not mentioned.
        QTest::newRow("5, SGK, bilgi yok") << sgk() << 0 << SEBEP_YOK << "— inmedi"
                                           << "Dosyalar inmedi ya da eksik — 'İnmeyenleri İndir' ile indirin.";
    }
    void inmeme_sebepleri() {
        QFETCH(Json, kayit);
        QFETCH(int, bilgi);
        QFETCH(QString, kod);
        QFETCH(QString, kisa);
        QFETCH(QString, uzun);
        // The three states are kept apart: -1 becomes an empty optional, 0 false and 1 true.
        const std::optional<bool> b = bilgi < 0 ? std::nullopt : std::optional<bool>(bilgi == 1);
        const InmemeSebebi s = inmeme_sebebi(kayit, b, "2026-10-17 15:00:00");
        QCOMPARE(s.kod, kod);
        QCOMPARE(s.kisa, kisa);
        QCOMPARE(s.uzun, uzun);
        // The short text has to fit its place in the list; `— e-Beyanname'den alınacak` uses
        // exactly the 26 characters allowed.
        QVERIFY(s.kisa.size() <= 26);
    }

    void deneme_damgasi() {
        GeciciKok yerel;
        const QString kok_ = yerel.veri_koku();
        Json havuz = havuz_oku(havuz_yolu(kok_));
        havuz["kayitlar"]["1234567890|KDV1|2026-08"] = kdv();
        // The function under test works on the pool file below this root, so the record must be on
        // disk first.
        QVERIFY(havuz_yaz(havuz, havuz_yolu(kok_)));
        QCOMPARE(ebeyan_denemesi_yaz({}, {}, kok_, "2026-10-17 12:10:00"), 0);
        // Empty and unknown keys are skipped without an error and do not count as stamped.
        QCOMPARE(ebeyan_denemesi_yaz({"", "yok"}, {}, kok_, "2026-10-17 12:10:00"), 0);
        QCOMPARE(ebeyan_denemesi_yaz({"1234567890|KDV1|2026-08", "yok"}, {}, kok_, "2026-10-17 12:10:00"), 1);
        const Json okunan = havuz_oku(havuz_yolu(kok_));
        const Json& k = okunan["kayitlar"]["1234567890|KDV1|2026-08"];
        QCOMPARE(qs(k["ebeyan_denendi"]), QStringLiteral("2026-10-17 12:10:00"));
        // No error text was passed, so the stamp falls back to the message for a failed login.
        QCOMPARE(qs(k["ebeyan_hatasi"]), QStringLiteral("e-Beyanname'ye girilemedi"));
        QVERIFY(!okunan["kayitlar"].contains("yok"));
    }

    void tamamlama_sonucu() {
        GeciciKok yerel;
        const QString kok_ = yerel.veri_koku();
        const QString klasor = yerel.yol("Beyanname");
        Json havuz = havuz_oku(havuz_yolu(kok_));
        Json a = kdv("B1", "1", "ALFA");
        a["anahtar"] = "a";
        // Both messages left from earlier attempts must be gone once the files arrive.
        a["indirme_hatasi"] = altyapi::ss(TAKILDI);
        a["ebeyan_hatasi"] = "önceki";
        Json b = kdv("B2", "2", "BETA");
        b["anahtar"] = "b";
        // The empty company name forces the error line to fall back to the identity, giving `3 KDV
        // 1`.
        Json c = kdv("B3", "3", "");
        c["anahtar"] = "c";
        for (const Json& k : {a, b, c}) havuz["kayitlar"][k["anahtar"].get<std::string>()] = k;
        QVERIFY(havuz_yaz(havuz, havuz_yolu(kok_)));

        const QString sonuc_klasoru = yerel.yol("gecici");
        QVERIFY(QDir().mkpath(sonuc_klasoru));
        QString hata;
        QVERIFY2(destek::satirli_pdf_yaz(sonuc_klasoru + "/a_byn.pdf", {{"BEYANNAME"}}, 9.0, 14.0, &hata),
                 qPrintable(hata));
        // The notice is a real PDF but holds nothing beyond its heading, so the file can be filed
        // while its content stays unreadable.
        QVERIFY2(destek::satirli_pdf_yaz(sonuc_klasoru + "/a_thk.pdf", {{"TAHAKKUK FİŞİ", "yalnız başlık"}}, 9.0, 14.0,
                                         &hata),
                 qPrintable(hata));
        const QString disari = yerel.yol("disari.pdf");
        QVERIFY(test_destek::dosya_yaz(disari, "x"));
        const QString sonuc = sonuc_klasoru + "/sonuc.json";
        // Record `a` names one file by full path and one relative to the result's folder; both lie
        // inside it. `b` points outside by full path and `c` by `..`, while the last entry has a
        // key the pool does not know.
        const Json icerik{{"sonuclar", Json::array({Json{{"anahtar", "a"},
                                                         {"beyanname", altyapi::ss(sonuc_klasoru + "/a_byn.pdf")},
                                                         {"tahakkuk", "a_thk.pdf"},
                                                         {"hata", ""}},
                                                    Json{{"anahtar", "b"}, {"beyanname", altyapi::ss(disari)}, {"hata", ""}},
                                                    Json{{"anahtar", "c"}, {"beyanname", "../disari.pdf"}, {"hata", "yok"}},
                                                    Json{{"anahtar", "bilinmeyen"}, {"beyanname", "a_byn.pdf"}}})}};
        QVERIFY(test_destek::dosya_yaz(sonuc, QByteArray::fromStdString(icerik.dump())));

        // A file of the record's name already there is replaced.
        const QString eski = QDir(klasor_yolu(klasor, a)).filePath(dosya_adi(a, BELGE_BEYANNAME));
        QVERIFY(test_destek::dosya_yaz(eski, "eski"));

        // The function works on the files: it reads the result and the pool, moves the PDFs into
        // the archive folder and writes the pool back. The checks therefore read the pool again
        // from disk.
        const EbeyanSonucu r = ebeyan_sonucunu_isle(sonuc, kok_, klasor, "2026-10-17 12:10:00");
        QVERIFY(test_destek::dosya_oku(eski).startsWith("%PDF"));
        // Records are counted and not files, so two PDFs for `a` make 1; the unknown key adds to
        // neither number.
        QCOMPARE(r.indi, 1);
        QCOMPARE(r.bulunamadi, 2);
        // An empty `hata` without a delivered file is replaced by a standard message, while the
        // text given for `c` is kept.
        QCOMPARE(r.hatalar, (QStringList{"BETA KDV 1: e-Beyanname'den de alınamadı", "3 KDV 1: yok"}));

        const Json okunan = havuz_oku(havuz_yolu(kok_));
        const Json& ka = okunan["kayitlar"]["a"];
        QCOMPARE(qs(ka["dosya_kaynagi"]), QStringLiteral("e-Beyanname"));
        QVERIFY(!ka.contains("ebeyan_hatasi") && !ka.contains("indirme_hatasi"));
        // The attempt is stamped on success too.
        QCOMPARE(qs(ka["ebeyan_denendi"]), QStringLiteral("2026-10-17 12:10:00"));
        const QList<BelgeSatiri> belgeler = dosya_yollari(ka, klasor);
        QCOMPARE(belgeler.size(), 2);
        QVERIFY(belgeler[0].var && belgeler[1].var);
        // The archive uses the record's own file name and folder, whatever the result called the
        // file.
        QCOMPARE(QFileInfo(belgeler[0].yol).fileName(), dosya_adi(ka, BELGE_BEYANNAME));
        QCOMPARE(QFileInfo(belgeler[0].yol).absolutePath(), QFileInfo(klasor_yolu(klasor, ka)).absoluteFilePath());
        // Both files are there, but no amount can be read from the notice, so the status is
        // unreadable and not missing.
        QCOMPARE(durum(ka, klasor), durumlar::OKUNAMADI);
        // The PDF has been moved, not copied.
        QVERIFY(!QFileInfo::exists(sonuc_klasoru + "/a_byn.pdf"));

        // A path outside the result folder is neither moved nor counted as delivered.
        QVERIFY(QFileInfo::exists(disari));
        QCOMPARE(qs(okunan["kayitlar"]["b"]["ebeyan_hatasi"]), QStringLiteral("e-Beyanname'den de alınamadı"));
        QVERIFY(!okunan["kayitlar"]["b"].contains("dosya_kaynagi"));
        QCOMPARE(qs(okunan["kayitlar"]["c"]["ebeyan_hatasi"]), QStringLiteral("yok"));
        QVERIFY(!okunan["kayitlar"].contains("bilinmeyen"));

        // An unparsable result raises and leaves the pool as it was.
        const QByteArray once = test_destek::dosya_oku(havuz_yolu(kok_));
        QVERIFY(test_destek::dosya_yaz(sonuc, "{bozuk"));
        QVERIFY_THROWS_EXCEPTION(std::exception, ebeyan_sonucunu_isle(sonuc, kok_, klasor, "2026-10-18 12:00:00"));
        // Comparing the bytes also shows that the pool file was not rewritten with equal content.
        QCOMPARE(test_destek::dosya_oku(havuz_yolu(kok_)), once);
        // An empty result is an empty map: the pool is written unchanged in content.
        QVERIFY(test_destek::dosya_yaz(sonuc, ""));
        const EbeyanSonucu bos = ebeyan_sonucunu_isle(sonuc, kok_, klasor, "2026-10-18 12:00:00");
        QCOMPARE(bos.indi + bos.bulunamadi, 0);
        QVERIFY(bos.hatalar.isEmpty());
    }
};

// QTEST_MAIN creates a GUI application object when Qt Gui is linked; drawing text through Qt needs
// one.
QTEST_MAIN(TstBeyannamePlan)
#include "tst_beyanname_plan.moc"
