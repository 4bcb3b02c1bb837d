// Last-run records: the top level and the per-account entries of son_islem.json, the pending
// count carried within one period, the reading of files written before entries existed, the
// clearers, the reconciliation, batch and AI stores, newer schemas left untouched, writers of
// one file in several threads, and the display texts (period, operation, warning split,
// status text and level).
#include "Cekirdek/firma/gecmis.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "destek/gunluk_toplayici.h"
#include "gecici_kok.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <thread>
#include <vector>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

// Malformed text makes the parse throw, so a slip in a literal ends the slot instead of comparing
// as an empty map.
Json js(const char* metin) { return Json::parse(metin); }

// Gives an empty string both for an absent key and for a value that is not text. A comparison with
// a non-empty expected text then fails cleanly instead of throwing, but an empty result does not
// tell the two cases apart.
QString metin(const Json& j, const char* anahtar) {
    const auto it = j.find(anahtar);
    return it != j.end() && it->is_string() ? altyapi::qs(it->get<std::string>()) : QString();
}

// Collects the keys in iteration order. The expected lists below are not alphabetical ("modul",
// "donem", "tarih"), so comparing them also checks that the map keeps its insertion order.
QStringList anahtarlar(const Json& j) {
    QStringList l;
    for (auto it = j.begin(); it != j.end(); ++it) l << altyapi::qs(it.key());
    return l;
}

// Checks only the shape "yyyy-MM-dd HH:mm", not the range of the numbers. The stamps come from the
// clock, so no fixed value can be expected; the slots check the shape, then remove the field
// before comparing whole records.
bool zaman_bicimi(const QString& t) {
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}$"));
    return re.match(t).hasMatch();
}

} // namespace

// Slots that touch files build their own temporary root and company, so no record passes from one
// slot to another and each can run alone. QtTest calls a slot ending in _data first and then runs
// the slot of the same name once per row.
class TstGecmis : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void banka_sonra_pos() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        // The two numbers after the period are errors and then warnings. The list holds the
        // warning titles and the last number is the pending count, read back below as "bekleyen".
        const QString yol = gecmis::yaz(f.dizin(), gecmis::BANKA, QStringLiteral("2026-08"), 0, 2,
                                        QStringLiteral("120 hareket · 130 satır"), QStringLiteral("102.01.012"),
                                        {QStringLiteral("Ekstre bakiye zinciri"), QStringLiteral("Çakışan ekstre dönemi")}, 3);
        QCOMPARE(yol, gecmis::dosya_yolu(f.dizin()));
        QCOMPARE(QFileInfo(yol).fileName(), QStringLiteral("son_islem.json"));
        QCOMPARE(QFileInfo(yol).dir().dirName(), QStringLiteral("Fis_Raporu"));
        // Same account and period but another module. Entries are keyed by account and module
        // together, so this call adds a second entry and replaces only the top level.
        QVERIFY(!gecmis::yaz(f.dizin(), gecmis::POS, QStringLiteral("2026-08"), 0, 1, QStringLiteral("4 fiş · 12,50 TL komisyon"),
                             QStringLiteral("102.01.012"))
                     .isEmpty());

        const Json ust = gecmis::oku(f.dizin());
        // The top level now describes the POS run alone. That call gave neither titles nor a
        // pending count, and such fields are left out rather than stored empty, so nothing of the
        // bank run shows through. The outer parentheses keep the commas inside the braces from
        // splitting the macro's arguments.
        QCOMPARE(anahtarlar(ust), (QStringList{"modul", "donem", "tarih", "hata", "uyari", "ozet", "hesap", "hesaplar", "_sema"}));
        QCOMPARE(metin(ust, "modul"), gecmis::POS);
        QCOMPARE(ust["uyari"], Json(1));
        QVERIFY(zaman_bicimi(metin(ust, "tarih")));
        QCOMPARE(anahtarlar(ust["hesaplar"]), (QStringList{"102.01.012|Banka", "102.01.012|POS"}));

        const Json banka = gecmis::hesap_oku(f.dizin(), QStringLiteral("102.01.012"), gecmis::BANKA);
        // The optional fields follow the fixed ones, and "_sema" belongs to the file, not to an
        // entry.
        QCOMPARE(anahtarlar(banka),
                 (QStringList{"modul", "donem", "tarih", "hata", "uyari", "ozet", "hesap", "uyari_basliklari", "bekleyen"}));
        QCOMPARE(metin(banka, "modul"), gecmis::BANKA);
        QCOMPARE(metin(banka, "ozet"), QStringLiteral("120 hareket · 130 satır"));
        QCOMPARE(banka["uyari_basliklari"], js(R"(["Ekstre bakiye zinciri", "Çakışan ekstre dönemi"])"));
        QCOMPARE(banka["bekleyen"], Json(3));
        // The entry of the top level carries the same fields as the top level.
        Json ust_kayit = ust;
        // With the two file-level keys removed, the rest must equal the POS entry in every field,
        // "tarih" included, so both copies have to carry the same stamp.
        ust_kayit.erase("hesaplar");
        ust_kayit.erase("_sema");
        QCOMPARE(gecmis::hesap_oku(f.dizin(), QStringLiteral("102.01.012"), gecmis::POS), ust_kayit);
        // Once entries exist, the top level is never taken for another account's run.
        QCOMPARE(gecmis::hesap_oku(f.dizin(), QStringLiteral("102.01.013"), gecmis::POS, true), Json::object());
        // An empty account with the main-account flag is the query a file without entries would
        // answer from its top level. Here "hesaplar" exists, so only the missing key "|POS" counts
        // and the result is empty.
        QCOMPARE(gecmis::hesap_oku(f.dizin(), QString(), gecmis::POS, true), Json::object());

        // The stored form: schema store, one space, non-ASCII as is.
        const QByteArray b = test_destek::dosya_oku(yol);
        QVERIFY(b.startsWith("{\r\n \"modul\": \"POS\",\r\n \"donem\": \"2026-08\",\r\n"));
        QVERIFY(b.contains("\r\n \"_sema\": 1\r\n}\r\n"));
        QVERIFY(b.contains("\"ozet\": \"120 hareket · 130 satır\""));
    }

    void bekleyen_ayni_donemde_tasinir() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        const QString d = f.dizin(), hesap = QStringLiteral("102.01.012");
        // The empty braces stand for no warning titles; they are needed to reach the last
        // argument, the pending count of 3.
        QVERIFY(!gecmis::yaz(d, gecmis::BANKA, "2026-08", 0, 0, "120 hareket · 130 satır", hesap, {}, 3).isEmpty());
        // A POS run of the same account does not touch the bank entry's count.
        QVERIFY(!gecmis::yaz(d, gecmis::POS, "2026-08", 0, 0, "", hesap).isEmpty());
        // Leaving the count out is not the same as giving 0: the earlier 3 of this account, module
        // and period is carried into the new entry.
        QVERIFY(!gecmis::yaz(d, gecmis::BANKA, "2026-08", 0, 1, "yalnız denetim", hesap).isEmpty());
        QCOMPARE(gecmis::hesap_oku(d, hesap, gecmis::BANKA)["bekleyen"], Json(3));
        // The top level was the POS run just before this write and held no count, so the 3 can
        // only have come from the account's bank entry.
        QCOMPARE(gecmis::oku(d)["bekleyen"], Json(3));
        QVERIFY(!gecmis::hesap_oku(d, hesap, gecmis::POS).contains("bekleyen"));
        // Another account's entry of the same period carries nothing over.
        QVERIFY(!gecmis::yaz(d, gecmis::BANKA, "2026-08", 0, 0, "yalnız denetim", "102.01.013").isEmpty());
        QVERIFY(!gecmis::hesap_oku(d, "102.01.013", gecmis::BANKA).contains("bekleyen"));
        // A given count replaces the carried one, also 0.
        QVERIFY(!gecmis::yaz(d, gecmis::BANKA, "2026-08", 0, 0, "", hesap, {}, 0).isEmpty());
        QCOMPARE(gecmis::hesap_oku(d, hesap, gecmis::BANKA)["bekleyen"], Json(0));
        // Puts a count other than 0 back, so that the missing field after the change of period
        // shows a real drop.
        QVERIFY(!gecmis::yaz(d, gecmis::BANKA, "2026-08", 0, 0, "", hesap, {}, 5).isEmpty());
        // Another period drops it.
        QVERIFY(!gecmis::yaz(d, gecmis::BANKA, "2026-09", 0, 0, "yalnız denetim", hesap).isEmpty());
        // The field is absent, not 0, which keeps "not known for this period" apart from "nothing
        // pending".
        QVERIFY(!gecmis::hesap_oku(d, hesap, gecmis::BANKA).contains("bekleyen"));
        QVERIFY(!gecmis::oku(d).contains("bekleyen"));
        // ... and stays dropped when that period is checked again.
        QVERIFY(!gecmis::yaz(d, gecmis::BANKA, "2026-08", 0, 0, "yalnız denetim", hesap).isEmpty());
        // An account and module have one entry, not one per period. The September run overwrote
        // the August entry together with its 5, so going back to August finds nothing to carry.
        QVERIFY(!gecmis::hesap_oku(d, hesap, gecmis::BANKA).contains("bekleyen"));
    }

    // Each row plants a file that has only a top level and asks for one account and module.
    // "ana_mi" says whether the asked account is the company's main one, "bulunur" whether the top
    // level may answer.
    void eski_dosya_hesaplarsiz_data() {
        QTest::addColumn<QByteArray>("ust");
        QTest::addColumn<QString>("hesap");
        QTest::addColumn<QString>("modul");
        QTest::addColumn<bool>("ana_mi");
        QTest::addColumn<bool>("bulunur");
        // A blank "hesap" can stand for the main account only, while a filled one stands for just
        // the account it names.
        const QByteArray hesapsiz = R"({"modul": "Banka", "donem": "2026-08", "hesap": "", "hata": 0, "uyari": 1})";
        const QByteArray hesapli = R"({"modul": "Banka", "donem": "2026-08", "hesap": "102.01.002", "uyari": 1})";
        QTest::newRow("hesapsız, ana hesap") << hesapsiz << "102.01.001" << "Banka" << true << true;
        // The same file and module, but the asked account is not the main one, so the nameless
        // record must not be shown as its run.
        QTest::newRow("hesapsız, ek hesap") << hesapsiz << "102.01.002" << "Banka" << false << false;
        QTest::newRow("hesapsız, başka modül") << hesapsiz << "102.01.001" << "POS" << true << false;
        QTest::newRow("hesaplı, o hesap") << hesapli << "102.01.002" << "Banka" << false << true;
        // The main-account flag does not override a name: the record belongs to 102.01.002, so
        // 102.01.001 gets an empty map although it is the main account.
        QTest::newRow("hesaplı, ana hesap") << hesapli << "102.01.001" << "Banka" << true << false;
        // "hesaplar" is a list here and counts as no entries at all, so the top level still
        // answers.
        QTest::newRow("hesaplar harita değil")
            << QByteArray(R"({"modul": "Banka", "hesap": "", "hesaplar": [1]})") << "" << "Banka" << true << true;
    }
    void eski_dosya_hesaplarsiz() {
        QFETCH(QByteArray, ust);
        QFETCH(QString, hesap);
        QFETCH(QString, modul);
        QFETCH(bool, ana_mi);
        QFETCH(bool, bulunur);
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        // The file is planted directly because gecmis::yaz would add the "hesaplar" map and so
        // leave the older form.
        QVERIFY(test_destek::dosya_yaz(gecmis::dosya_yolu(f.dizin()), ust));
        const Json j = gecmis::hesap_oku(f.dizin(), hesap, modul, ana_mi);
        // A match gives back the whole top level as it stands, with no field added or removed; a
        // miss gives an empty map, not an error.
        QCOMPARE(j, bulunur ? Json::parse(ust.constData()) : Json::object());
    }

    // The first write into an older file replaces its top level and starts the map of entries. The
    // older record is not turned into an entry.
    void eski_dosyaya_yazim_haritayi_ekler() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        QVERIFY(test_destek::dosya_yaz(gecmis::dosya_yolu(f.dizin()),
                                       R"({"modul": "Banka", "donem": "2026-07", "hesap": "", "bekleyen": 4, "eski": 1})"));
        // No account is given, so the key of the new entry starts with the separator: "|Z Raporu".
        QVERIFY(!gecmis::yaz(f.dizin(), gecmis::Z, "2026-08", 0, 0, "2 fiş · 1.000,00 TL brüt hasılat").isEmpty());
        const Json ust = gecmis::oku(f.dizin());
        // The top level is built anew and not merged, so a key that the new record does not have
        // disappears.
        QVERIFY(!ust.contains("eski"));
        QCOMPARE(anahtarlar(ust["hesaplar"]), QStringList{"|Z Raporu"});
        // The older top level no longer stands for the main account.
        QCOMPARE(gecmis::hesap_oku(f.dizin(), {}, gecmis::BANKA, true), Json::object());
    }

    // The clearers answer whether something was removed. Asking twice therefore gives true and
    // then false, and a missing file counts as nothing to remove.
    void silme() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        const QString d = f.dizin();
        QVERIFY(!gecmis::hesap_kaydini_sil(d, "102.01.012"));  // no file
        gecmis::yaz(d, gecmis::BANKA, "2026-08", 0, 0, "", "102.01.012");
        gecmis::yaz(d, gecmis::POS, "2026-08", 0, 0, "", "102.01.012");
        gecmis::yaz(d, gecmis::Z, "2026-08");
        // Without a module the bank entry is meant: the POS entry of the same account is still
        // there in the key list below.
        QVERIFY(gecmis::hesap_kaydini_sil(d, "102.01.012"));
        QVERIFY(!gecmis::hesap_kaydini_sil(d, "102.01.012"));
        // An empty account is a valid key here and removes "|Z Raporu", the entry written without
        // an account.
        QVERIFY(gecmis::hesap_kaydini_sil(d, {}, gecmis::Z));
        const Json ust = gecmis::oku(d);
        QCOMPARE(anahtarlar(ust["hesaplar"]), QStringList{"102.01.012|POS"});
        QCOMPARE(metin(ust, "modul"), gecmis::Z);  // the top level stays

        // AI review entries.
        QVERIFY(!gecmis::yz_kaydini_sil(d, "102.01.012"));
        gecmis::yz_yaz(d, "102.01.012", "2026-08", "iki şüpheli");
        gecmis::yz_yaz(d, "102.01.013", "2026-08");
        // Review entries are keyed by the account alone, with no module part, and the other
        // account's entry must survive.
        QVERIFY(gecmis::yz_kaydini_sil(d, "102.01.012"));
        QCOMPARE(anahtarlar(gecmis::yz_oku_tumu(d)), QStringList{"102.01.013"});
        QVERIFY(!gecmis::yz_kaydini_sil(d, "102.01.012"));

        // The reconciliation record goes only with its own account.
        QVERIFY(!gecmis::mutabakat_kaydini_sil(d, "102.01.012"));
        // The returned path is kept because deleting this record removes the file itself, which is
        // checked through the path below.
        const QString m = gecmis::mutabakat_yaz(d, "2026-08", "102.01.012", 0, 0, true, "Mutabakat tamam");
        QVERIFY(!m.isEmpty());
        // A foreign account is refused and the file stays. The store holds a single record, so
        // deleting without this comparison would lose another account's reconciliation.
        QVERIFY(!gecmis::mutabakat_kaydini_sil(d, "102.01.013"));
        QVERIFY(QFileInfo::exists(m));
        QVERIFY(gecmis::mutabakat_kaydini_sil(d, "102.01.012"));
        QVERIFY(!QFileInfo::exists(m));
        QCOMPARE(gecmis::mutabakat_oku(d), Json::object());
    }

    void mutabakat_ve_toplu_kosu() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        const QString d = f.dizin();
        // This record has another account and another period than the next one. The full
        // comparison below finds no trace of it, so a write replaces the whole record.
        QVERIFY(!gecmis::mutabakat_yaz(d, "2026-07", "102.01.001", 1.0, 1.0).isEmpty());
        // Amounts are rounded to two decimals when stored: 1250.126 becomes 1250.13 and -0.004
        // becomes -0.0. Negative and positive zero compare equal, so the sign is not part of the
        // check.
        QVERIFY(!gecmis::mutabakat_yaz(d, "2026-08", "102.01.002", 1250.126, -0.004, false,
                                       "OTOMATİK (muavinsiz) — fark KMH kullanımı", "DEMO_kmh_aktarim_2026-08.xlsx")
                     .isEmpty());
        Json m = gecmis::mutabakat_oku(d);
        QVERIFY(zaman_bicimi(metin(m, "tarih")));
        m.erase("tarih");
        QCOMPARE(m, js(R"({"donem": "2026-08", "hesap": "102.01.002", "fark": 1250.13, "aciklanamayan": -0.0,
                           "temiz": false, "ozet": "OTOMATİK (muavinsiz) — fark KMH kullanımı",
                           "kmh_fis": "DEMO_kmh_aktarim_2026-08.xlsx", "_sema": 1})"));

        // The map brings its own "tarih" to show that the store sets the stamp itself.
        Json toplu = js(R"({"donem": "2026-08", "uretim": true, "hesap": 3, "tarih": "eski", "virman_tl": 1500.5})");
        QVERIFY(!gecmis::toplu_yaz(d, toplu).isEmpty());
        QCOMPARE(toplu["tarih"], Json("eski"));  // the caller's map is not changed
        const Json t = gecmis::toplu_oku(d);
        // The stamp replaces the old value in place, so "tarih" keeps its position between "hesap"
        // and "virman_tl"; only "_sema" is added at the end.
        QCOMPARE(anahtarlar(t), (QStringList{"donem", "uretim", "hesap", "tarih", "virman_tl", "_sema"}));
        QVERIFY(zaman_bicimi(metin(t, "tarih")));
        QCOMPARE(t["virman_tl"], Json(1500.5));
    }

    void yz_inceleme() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        const QString d = f.dizin();
        // Reading before the first write gives an empty map and needs no file.
        QCOMPARE(gecmis::yz_oku(d, "102.01.001"), Json::object());
        const Json supheli = js(R"([{"aciklama": "KIRA", "hesap": "770.01", "neden": "tutar büyük", "anahtar": "k1"}])");
        // The repeated and unsorted identities are on purpose: the store keeps them as a sorted
        // set. This entry is replaced below, which also shows that its "g2" is not carried over.
        QVERIFY(!gecmis::yz_yaz(d, "102.01.001", "2026-07", "ilk", supheli, 1780000000.25, "", {"g2", "g1", "g2"}).isEmpty());
        QVERIFY(!gecmis::yz_yaz(d, "102.01.002", "2026-08", "ikinci").isEmpty());
        QVERIFY(!gecmis::yz_yaz(d, "102.01.001", "2026-08", "yenisi", supheli, 1780000001.5, "not", {"g3", "g1"}).isEmpty());
        const Json tumu = gecmis::yz_oku_tumu(d);
        QCOMPARE(anahtarlar(tumu), (QStringList{"102.01.002", "102.01.001"}));  // replaced entry goes last
        Json g = gecmis::yz_oku(d, "102.01.001");
        QVERIFY(zaman_bicimi(metin(g, "tarih")));
        g.erase("tarih");
        // The second review replaces the first one completely. "incelenen" holds only this run's
        // g3 and g1, sorted to g1, g3, unlike the suggestion store, which joins its identities
        // over the runs.
        QCOMPARE(g, js(R"({"hesap": "102.01.001", "donem": "2026-08", "girdi_zamani": 1780000001.5, "ozet": "yenisi",
                           "supheliler": [{"aciklama": "KIRA", "hesap": "770.01", "neden": "tutar büyük", "anahtar": "k1"}],
                           "notu": "not", "incelenen": ["g1", "g3"]})"));
        // No input time was given for this account, yet the field must be stored as a
        // floating-point number, so readers meet one type in every entry.
        QVERIFY(gecmis::yz_oku(d, "102.01.002")["girdi_zamani"].is_number_float());
        // Suspicious rows that were not given are stored as an empty list, so a reader can loop
        // over the field without a check.
        QCOMPARE(gecmis::yz_oku(d, "102.01.002")["supheliler"], Json::array());
    }

    void yz_oneri() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        const QString d = f.dizin(), h = QStringLiteral("102.01.001");
        const Json oneriler = js(R"([{"anahtar": "KIRA", "hesap": "770.01"}])");
        // Asked identities form a set: b, a, b is stored as a, b.
        QVERIFY(!gecmis::yz_oneri_yaz(d, h, {"b", "a", "b"}, oneriler).isEmpty());
        QCOMPARE(gecmis::yz_oneri_oku(d, h)["sorulan"], js(R"(["a", "b"])"));
        // Earlier identities outside this run's groups go; the given ones join.
        QVERIFY(!gecmis::yz_oneri_yaz(d, h, {"c"}, Json::array(), QStringList{"b", "c"}).isEmpty());
        Json g = gecmis::yz_oneri_oku(d, h);
        QCOMPARE(anahtarlar(g), (QStringList{"hesap", "tarih", "sorulan", "son_oneriler"}));
        QCOMPARE(g["sorulan"], js(R"(["b", "c"])"));
        // Unlike the identities, the suggestions are not gathered over the runs: an empty list
        // replaces the earlier one.
        QCOMPARE(g["son_oneriler"], Json::array());
        // Without `mevcut` every earlier identity stays.
        QVERIFY(!gecmis::yz_oneri_yaz(d, h, {"a"}, oneriler).isEmpty());
        // The earlier b, c and the new a together give a, b, c, sorted again.
        QCOMPARE(gecmis::yz_oneri_oku(d, h)["sorulan"], js(R"(["a", "b", "c"])"));
        QCOMPARE(gecmis::yz_oneri_oku(d, h)["son_oneriler"], oneriler);
        QCOMPARE(anahtarlar(gecmis::yz_oneri_oku_tumu(d)), QStringList{h});
    }

    void yeni_sema_dokunulmaz() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        const QString d = f.dizin();
        // Schema 2 is above the 1 this code writes. The file holds a matching entry, so the
        // refusals below come from the schema and not from a missing record.
        const QByteArray yeni = R"({"modul": "Banka", "hesaplar": {"102.01.012|Banka": {"modul": "Banka"}}, "_sema": 2})";
        QVERIFY(test_destek::dosya_yaz(gecmis::dosya_yolu(d), yeni));
        // A refused write is reported by an empty path, not by an exception.
        QCOMPARE(gecmis::yaz(d, gecmis::BANKA, "2026-08", 0, 0, "", "102.01.012"), QString());
        QVERIFY(!gecmis::hesap_kaydini_sil(d, "102.01.012"));
        // The planted text is on one line while the store writes indented lines, so even a rewrite
        // with equal content would show in this comparison.
        QCOMPARE(test_destek::dosya_oku(gecmis::dosya_yolu(d)), yeni);
        // Only writing is blocked: known fields of a newer file can still be read.
        QCOMPARE(metin(gecmis::hesap_oku(d, "102.01.012", gecmis::BANKA), "modul"), gecmis::BANKA);

        // The AI store keeps the same rule for its own file, both for writing and for deleting.
        const QByteArray yz = R"({"kayitlar": {"102.01.012": {"hesap": "102.01.012"}}, "_sema": 2})";
        QVERIFY(test_destek::dosya_yaz(gecmis::dosya_yolu(d, gecmis::YZ_DOSYA_ADI), yz));
        QCOMPARE(gecmis::yz_yaz(d, "102.01.012", "2026-08"), QString());
        QVERIFY(!gecmis::yz_kaydini_sil(d, "102.01.012"));
        QCOMPARE(test_destek::dosya_oku(gecmis::dosya_yolu(d, gecmis::YZ_DOSYA_ADI)), yz);
    }

    void okunamayan_dosyanin_yerine_yazilmaz() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        // A path that exists but cannot be read as a file.
        const QString yol = gecmis::dosya_yolu(f.dizin());
        // A folder at the file's path makes opening fail while the path exists. That differs from
        // a missing file, where starting with an empty record loses nothing.
        QVERIFY(QDir().mkpath(yol));
        // The collector has to exist before the write, or the log line counted below would be
        // missed.
        test_destek::GunlukToplayici t;
        QCOMPARE(gecmis::yaz(f.dizin(), gecmis::BANKA, "2026-08"), QString());
        QVERIFY(QFileInfo(yol).isDir());
        // One refusal gives one log line, with the path and the reason, so the user can learn why
        // no record appeared.
        QCOMPARE(t.say(QStringLiteral("| Son işlem kaydı yazılamadı (")), 1);
        QCOMPARE(t.say(QStringLiteral("/Fis_Raporu/son_islem.json): dosya şu an okunamıyor")), 1);
        QCOMPARE(gecmis::oku(f.dizin()), Json::object());
    }

    void bozuk_dosya_bos_okunur_ve_yeniden_yazilir() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        const QString yol = gecmis::dosya_yolu(f.dizin());
        // The text breaks off in the middle. This file can be read but not parsed, so unlike the
        // unreadable one it may be replaced by a new record.
        QVERIFY(test_destek::dosya_yaz(yol, "{\"modul\": "));
        QCOMPARE(gecmis::oku(f.dizin()), Json::object());
        // An empty record gives an empty status text, not "Temiz": no known run is not the same as
        // a clean run.
        QCOMPARE(gecmis::durum_metni(gecmis::oku(f.dizin())), QString());
        QVERIFY(!gecmis::yaz(f.dizin(), gecmis::BANKA, "2026-08").isEmpty());
        QCOMPARE(metin(gecmis::oku(f.dizin()), "modul"), gecmis::BANKA);
        // A list instead of a map reads as empty too.
        QVERIFY(test_destek::dosya_yaz(gecmis::dosya_yolu(f.dizin(), gecmis::TOPLU_DOSYA_ADI), "[1, 2]"));
        QCOMPARE(gecmis::toplu_oku(f.dizin()), Json::object());
    }

    // Each write reads the file, changes one entry and writes all of it back. Without a lock
    // around the whole step, two threads could start from the same content and one entry would be
    // lost.
    void es_zamanli_yazicilar_kaybetmez() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        constexpr int IPLIK = 6, TUR = 8;
        std::vector<std::thread> iplikler;
        for (int i = 0; i < IPLIK; ++i)
            iplikler.emplace_back([&, i] {
                for (int k = 0; k < TUR; ++k) {
                    // i * TUR + k gives each call its own number from 0 to 47, padded to three
                    // digits: i = 5 and k = 7 give 102.01.047. With no account repeated, each lost
                    // write lowers the final count.
                    const QString hesap = QStringLiteral("102.01.%1").arg(i * TUR + k, 3, 10, QLatin1Char('0'));
                    gecmis::yaz(f.dizin(), gecmis::BANKA, "2026-08", 0, 0, "", hesap);
                    gecmis::yz_yaz(f.dizin(), hesap, "2026-08");
                }
            });
        // All threads are joined before the files are read, and before the company and root they
        // use by reference go out of scope.
        for (auto& t : iplikler) t.join();
        // 6 threads with 8 rounds must leave 48 entries. The return values are not checked in the
        // threads, so a failed write shows up here.
        QCOMPARE(gecmis::oku(f.dizin())["hesaplar"].size(), size_t(IPLIK * TUR));
        QCOMPARE(gecmis::yz_oku_tumu(f.dizin()).size(), size_t(IPLIK * TUR));
    }

    // A month part becomes its Turkish name without the year, and a range shows its first and last
    // part. Text that does not fit this form comes back unchanged, so the user still sees
    // something.
    void donem_metni_data() {
        QTest::addColumn<QString>("donem");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("bir ay") << "2026-06" << "Haziran";
        QTest::newRow("aralık, yıl geçer") << "2026-11_2027-02" << "Kasım–Şubat";
        // Only the ends count: of April, May and August the middle part is dropped.
        QTest::newRow("üç parça") << "2026-04_2026-05_2026-08" << "Nisan–Ağustos";
        // Parts with a day are not shortened to months, since "Nisan–Temmuz" would hide that the
        // range ends on the 15th.
        QTest::newRow("gün aralığı") << "2026-04-01_2026-07-15" << "2026-04-01_2026-07-15";
        QTest::newRow("tek gün") << "2026-04-01" << "2026-04-01";
        QTest::newRow("boş") << "" << "";
        // Month 13, like month 0 below, has no name, so the raw text is shown.
        QTest::newRow("ay 13") << "2026-13" << "2026-13";
        QTest::newRow("ay 0") << "2026-00" << "2026-00";
        // A month without its leading zero is accepted: 9 gives "Eylül".
        QTest::newRow("tek haneli ay") << "2026-9" << "Eylül";
        QTest::newRow("harf") << "Ocak" << "Ocak";
        // The ends stay in the given order; April before March is not turned round.
        QTest::newRow("büyük İ ve I") << "2026-04_2026-03" << "Nisan–Mart";
        QTest::newRow("ekim") << "2026-10" << "Ekim";
        QTest::newRow("mayıs") << "2026-05" << "Mayıs";
        QTest::newRow("ocak") << "2026-01" << "Ocak";
        QTest::newRow("aralık") << "2026-12" << "Aralık";
        QTest::newRow("temmuz") << "2026-07" << "Temmuz";
        QTest::newRow("kasım") << "2026-11" << "Kasım";
    }
    void donem_metni() {
        QFETCH(QString, donem);
        QFETCH(QString, beklenen);
        QCOMPARE(gecmis::donem_metni(donem), beklenen);
    }

    // Joins the period name and the module with a space and skips an empty or missing part, so no
    // stray space is left at either end.
    void islem_metni() {
        QCOMPARE(gecmis::islem_metni(Json::object()), QString());
        QCOMPARE(gecmis::islem_metni(js(R"({"modul": "Banka", "donem": "2026-06"})")), QStringLiteral("Haziran Banka"));
        QCOMPARE(gecmis::islem_metni(js(R"({"modul": "Z Raporu", "donem": ""})")), QStringLiteral("Z Raporu"));
        QCOMPARE(gecmis::islem_metni(js(R"({"donem": "2026-04_2026-06"})")), QStringLiteral("Nisan–Haziran"));
    }

    // A warning whose title is on the informational list counts as "bilgi", the others as
    // "bakilmali". The rows fix how the titles and the total "uyari" are brought together, and
    // which text and level follow.
    void durum_data() {
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<int>("bakilmali");
        QTest::addColumn<int>("bilgi");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("seviye");
        QTest::newRow("boş kayıt") << QByteArray("{}") << 0 << 0 << "" << "";
        QTest::newRow("temiz") << QByteArray(R"({"modul": "Banka", "hata": 0, "uyari": 0})") << 0 << 0 << "Temiz" << "OK";
        // Errors decide the text and the level alone; the split is still computed but not shown.
        QTest::newRow("hata önce gelir")
            << QByteArray(R"({"hata": 2, "uyari": 1, "uyari_basliklari": ["Ekstre bakiye zinciri"]})") << 0 << 1
            << "2 hata" << "HATA";
        QTest::newRow("bakılmalı ve bilgi")
            << QByteArray(R"({"hata": 0, "uyari": 2, "uyari_basliklari": ["Ekstre bakiye zinciri", "Çakışan ekstre dönemi"]})")
            << 1 << 1 << "1 bakılmalı · 1 bilgi" << "UYARI";
        // Warnings that are purely informational keep the level at "OK".
        QTest::newRow("yalnız bilgi") << QByteArray(R"({"uyari": 1, "uyari_basliklari": ["Ekstre bakiye zinciri"]})") << 0
                                      << 1 << "Temiz · 1 bilgi" << "OK";
        // Without titles nothing can be called informational, so all 3 warnings need a look.
        QTest::newRow("başlıksız") << QByteArray(R"({"uyari": 3})") << 3 << 0 << "3 bakılmalı" << "UYARI";
        QTest::newRow("boş başlık listesi") << QByteArray(R"({"uyari": 2, "uyari_basliklari": []})") << 2 << 0
                                            << "2 bakılmalı" << "UYARI";
        // Two informational titles but a total of 1: "bilgi" is cut to 1, so it cannot exceed the
        // number of warnings.
        QTest::newRow("bilgi toplamla kesilir")
            << QByteArray(R"({"uyari": 1, "uyari_basliklari": ["Hareket arşivi", "Bankalar arası virman"]})") << 0 << 1
            << "Temiz · 1 bilgi" << "OK";
        // Four warnings with two informational titles leave 4 - 2 = 2 to look at. The added
        // "(KMH)" does not stop the second title from being recognised. The J delimiter is needed
        // because the text contains a closing parenthesis followed by a quote, which would end a
        // plain raw string.
        QTest::newRow("toplam başlıklardan çok")
            << QByteArray(R"J({"uyari": 4, "uyari_basliklari": ["Bölünen fişler", "Banka hesabı mutabakatı (KMH)"]})J") << 2
            << 2 << "2 bakılmalı · 2 bilgi" << "UYARI";
        QTest::newRow("altı parçanın hepsi")
            << QByteArray(R"({"uyari": 6, "uyari_basliklari": ["Ekstre bakiye zinciri", "Banka hesabı mutabakatı",
                              "Tutarı sıfır hareketler", "Bölünen fişler", "Hareket arşivi", "Bankalar arası virman"]})")
            << 0 << 6 << "Temiz · 6 bilgi" << "OK";
        // The split counts the title, but the text and level follow the total, which is 0, so the
        // record reads as "Temiz".
        QTest::newRow("uyarı sıfır, başlık var")
            << QByteArray(R"({"uyari": 0, "uyari_basliklari": ["Çakışan ekstre dönemi"]})") << 1 << 0 << "Temiz" << "OK";
        // Counts stored as text are read as numbers: "2" counts as 2 warnings.
        QTest::newRow("sayılar metin") << QByteArray(R"({"hata": "0", "uyari": "2"})") << 2 << 0 << "2 bakılmalı" << "UYARI";
    }
    void durum() {
        QFETCH(QByteArray, kayit);
        QFETCH(int, bakilmali);
        QFETCH(int, bilgi);
        // Within this slot the name hides the helper metin() above.
        QFETCH(QString, metin);
        QFETCH(QString, seviye);
        const Json k = Json::parse(kayit.constData());
        QCOMPARE(gecmis::uyari_ayir(k), (gecmis::UyariAyrimi{bakilmali, bilgi}));
        QCOMPARE(gecmis::durum_metni(k), metin);
        QCOMPARE(gecmis::durum_seviyesi(k), seviye);
    }

    // Joins writing and display: the titles given to gecmis::yaz must come back in a form the
    // split recognises. Of the two warnings, the balance chain is informational and the
    // overlapping period needs a look.
    void yazilan_kaydin_durumu() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        gecmis::yaz(f.dizin(), gecmis::BANKA, "2026-06", 0, 2, "", "102.01.001",
                    {QStringLiteral("Ekstre bakiye zinciri"), QStringLiteral("Çakışan ekstre dönemi")});
        const Json ust = gecmis::oku(f.dizin());
        QCOMPARE(gecmis::islem_metni(ust), QStringLiteral("Haziran Banka"));
        QCOMPARE(gecmis::durum_metni(ust), QStringLiteral("1 bakılmalı · 1 bilgi"));
        QCOMPARE(gecmis::durum_seviyesi(ust), QStringLiteral("UYARI"));
    }
};

// Runs with a core application only, so no display is needed. The generated moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstGecmis)
#include "tst_gecmis.moc"
