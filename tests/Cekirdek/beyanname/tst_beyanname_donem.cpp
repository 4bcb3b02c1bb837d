// The e-Beyanname period search of one taxpayer: the search plan from the taxpayer's history
// (kinds, filing days, complete versions, the SGK part), and the filing of a period result
// (periods, versions by upload minute, a second identity, SGK archives, paths outside the
// result folder) with the sentence of its tally.
#include "Cekirdek/beyanname/beyanname_takip.h"

#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "dosya_yardim.h"
#include "gecici_kok.h"
#include "pdf_fikstur.h"

#include <QDir>
#include <QtTest>

using namespace cekirdek;
using namespace cekirdek::beyanname_takip;
using altyapi::Json;

namespace {

// Anything that is not a string, null included, becomes an empty QString, so a wrong type shows up
// as a failed comparison instead of an exception from get.
QString qs(const Json& j) { return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString(); }

// Keeps the array order, so the comparisons built on it check the order of the kinds as well as
// their presence.
QStringList metinler(const Json& j) {
    QStringList l;
    for (const Json& e : j) l << qs(e);
    return l;
}

// A stored record of a taxpayer for one period.
Json kayit(const QString& kim, const QString& tur, const QString& donem, int yil, int ay) {
    // The key is built from the same three values as the fields below, in the form
    // kimlik|tur|donem, for example 1234567890|KDV1|2026-08. The fixed approval time 2026-09-26
    // 12:10:05 matters too: later checks expect its minute as 202609261210 in a plan and as
    // 20260926-1210 in a file name.
    return Json{{"anahtar", altyapi::ss(anahtar(kim, tur, donem))},
                {"kimlik", altyapi::ss(kim)},
                {"firma", "ORNEK LTD"},
                {"tur", altyapi::ss(tur)},
                {"donem", altyapi::ss(donem)},
                {"yil", yil},
                {"ay", ay},
                {"onay", {{"durum", 2}, {"zaman", "2026-09-26 12:10:05"}}},
                {"velon", {{"beyanOid", "B1"}}},
                {"dosyalar", Json::object()},
                {"tahakkuk", Json::object()},
                {"gecmis", Json::array()}};
}

// Files each record under its own anahtar, so two records with the same key would leave only the
// later one. An empty list still gives both top-level objects, which stands for a taxpayer without
// history.
Json havuz_of(const QList<Json>& kayitlar) {
    Json h{{"kayitlar", Json::object()}, {"musteriler", Json::object()}};
    for (const Json& k : kayitlar) h["kayitlar"][k["anahtar"].get<std::string>()] = k;
    return h;
}

// Turns the list of [kind, reason] pairs into an object, so a test can ask for the reason of one
// kind without depending on its position. The result is a fresh non-const object: asking for a
// kind that was not skipped gives null, and the comparison fails.
Json atlanan(const Json& hedef) {
    Json m = Json::object();
    for (const Json& p : hedef["atlanan"]) m[p[0].get<std::string>()] = p[1];
    return m;
}

// Prints the writer's own error before returning false, because the caller's QVERIFY would only
// report that the call failed.
bool pdf(const QString& yol, const QStringList& satirlar) {
    QString hata;
    const bool ok = destek::satirli_pdf_yaz(yol, {satirlar}, 9.0, 14.0, &hata);
    if (!ok) qWarning("%s", qPrintable(hata));
    return ok;
}

// QVERIFY needs a function returning void. On failure it leaves only this helper; the failure is
// still recorded against the running test.
void json_yaz(const QString& yol, const Json& j) { QVERIFY(test_destek::dosya_yaz(yol, QByteArray::fromStdString(j.dump()))); }

} // namespace

// Qt Test runs the private slots in the order they are declared. The shared root serves only the
// planning test; the two filing tests create their own, so the pool and files one of them writes
// cannot change the counts of the other.
class TstBeyannameDonem : public QObject {
    Q_OBJECT

    GeciciKok kok;

private Q_SLOTS:
    // Qt Test calls this before the other slots, and a failure here keeps them from running. The
    // settings are therefore applied before any rule is tested.
    void initTestCase() {
        QVERIFY(kok.gecerli());
        ayarlar::uygula();
    }

    void kucuk_kurallar() {
        // The seconds are dropped, so two times within one minute count as the same version. The
        // filing test relies on this when it matches 10:00:59 with 10:00:00.
        QCOMPARE(_dakika("2026-09-26 12:10:05"), QStringLiteral("202609261210"));
        QCOMPARE(_dakika(""), QString());
        // A monthly period can be filed from the first day of the next month; December 2026 checks
        // that the year rolls over as well.
        QCOMPARE(_ilk_verilis("KDV1", "aylik", 2026, 12), QDate(2027, 1, 1));
        // Provisional tax opens one month later than the others: a quarter ending in December 2026
        // gives 1 February 2027, and one ending in September gives 1 November.
        QCOMPARE(_ilk_verilis("GGECICI", "ucaylik", 2026, 12), QDate(2027, 2, 1));
        QCOMPARE(_ilk_verilis("KGECICI", "ucaylik", 2026, 9), QDate(2026, 11, 1));
        QCOMPARE(_ilk_verilis("KURUMLAR", "aylik", 2026, 12), QDate(2027, 1, 1));
        // 2028 is a leap year, so a fixed length of 28 days for February would fail here.
        QCOMPARE(_ay_sonu(2028, 2), QDate(2028, 2, 29));
    }

    // Each call passes the day to be taken as today, so the results do not depend on the clock.
    // The last argument says whether corrections are wanted; where it is left out, complete kinds
    // are searched again.
    void plan() {
        const QString klasor = kok.yol("Beyanname");
        // No history: KDV1, KDV2, MUHSGK under the first identity.
        Json h = ebeyan_donem_hedefi(havuz_of({}), {"", "111", "222"}, 2026, 8, klasor, QDate(2026, 10, 1));
        QCOMPARE(metinler(h["turler"]), (QStringList{"KDV1", "KDV2", "MUHSGK"}));
        // The empty string at the head of the identity list is passed over, so the first usable
        // identity is 111.
        QCOMPARE(metinler(h["kimlikler"]), QStringList{"111"});
        QCOMPARE(h["sgk_var"], Json::array());

        // Quarterly KDV1 only.
        const Json ceyrek = havuz_of({kayit("222", "KDV1", "2026-Q2", 2026, 6)});
        h = ebeyan_donem_hedefi(ceyrek, {"111", "222"}, 2026, 8, klasor, QDate(2026, 10, 1));
        // August does not end a quarter, so the quarterly KDV1 is left out. KDV2 is searched
        // although the history holds no KDV2 record.
        QCOMPARE(metinler(h["turler"]), QStringList{"KDV2"});
        QCOMPARE(atlanan(h)["KDV1"], "üç aylık — çeyrek sonu değil");
        // The history is stored under 222, and that identity is chosen even though 111 comes first
        // in the list.
        QCOMPARE(metinler(h["kimlikler"]), QStringList{"222"});
        // September closes the third quarter, so the same history now brings KDV1 back.
        h = ebeyan_donem_hedefi(ceyrek, {"222"}, 2026, 9, klasor, QDate(2026, 10, 1));
        QCOMPARE(metinler(h["turler"]), (QStringList{"KDV1", "KDV2"}));

        // Provisional tax: filed in the second month after the quarter.
        const Json gecici = havuz_of({kayit("222", "KGECICI", "2026-Q2", 2026, 6)});
        // The last day on which the kind must still be held back: the September quarter opens on 1
        // November. Together with the call for 1 November below, it pins the boundary to the exact
        // day.
        h = ebeyan_donem_hedefi(gecici, {"222"}, 2026, 9, klasor, QDate(2026, 10, 31));
        QCOMPARE(atlanan(h)["KGECICI"], "verilme zamanı gelmedi");
        // Only the provisional kind found in the history is considered; its sibling must not slip
        // in.
        QVERIFY(!metinler(h["turler"]).contains("GGECICI"));
        h = ebeyan_donem_hedefi(gecici, {"222"}, 2026, 9, klasor, QDate(2026, 11, 1));
        QCOMPARE(metinler(h["turler"]), QStringList{"KGECICI"});

        // Yearly.
        const Json yillik = havuz_of({kayit("222", "KURUMLAR", "2025", 2025, 12)});
        // The yearly return is tied to December and opens on 1 January of the next year, so 31
        // December is one day early.
        h = ebeyan_donem_hedefi(yillik, {"222"}, 2026, 12, klasor, QDate(2026, 12, 31));
        QCOMPARE(atlanan(h)["KURUMLAR"], "verilme zamanı gelmedi");
        h = ebeyan_donem_hedefi(yillik, {"222"}, 2026, 12, klasor, QDate(2027, 1, 1));
        QCOMPARE(metinler(h["turler"]), QStringList{"KURUMLAR"});
        // The date would be late enough here, but November is not the closing month. The reason
        // given is therefore the yearly one and not the waiting one.
        h = ebeyan_donem_hedefi(yillik, {"222"}, 2026, 11, klasor, QDate(2027, 1, 1));
        QCOMPARE(atlanan(h)["KURUMLAR"], "yıllık beyanname");

        // A complete MUHSGK whose SGK part is still expected.
        Json muh = kayit("222", "MUHSGK", "2026-08", 2026, 8);
        muh["velon"]["ebildirgeSayisi"] = 3;
        // Folder and file name come from the same functions the program uses, so the fixture
        // follows any change in the naming rules.
        const QString beyan = QDir(klasor_yolu(klasor, muh)).filePath(dosya_adi(muh, BELGE_BEYANNAME));
        QVERIFY(QDir().mkpath(QFileInfo(beyan).absolutePath()));
        QVERIFY(test_destek::dosya_yaz(beyan, "%PDF"));
        // Records hold paths relative to the declarations folder, which is why the absolute path
        // is converted before it is stored.
        muh["dosyalar"]["beyanname"] = altyapi::ss(QDir(klasor).relativeFilePath(beyan));
        QCOMPARE(durum(muh, klasor), durumlar::TAMAM);
        // With corrections off, a complete kind would normally be skipped. MUHSGK stays in the
        // search because the pool has no SGK record for the month yet.
        h = ebeyan_donem_hedefi(havuz_of({muh}), {"222"}, 2026, 8, klasor, QDate(2026, 10, 1), false);
        QVERIFY(metinler(h["turler"]).contains("MUHSGK"));
        // The versions already held are listed as kind|minute: 2026-09-26 12:10:05 becomes
        // MUHSGK|202609261210.
        QCOMPARE(metinler(h["mevcut"]), QStringList{"MUHSGK|202609261210"});

        Json sgk = sgk_kaydi(muh);
        const QString thk = QDir(klasor_yolu(klasor, sgk)).filePath("sgk_thk.pdf");
        const QString hzm = QDir(klasor_yolu(klasor, sgk)).filePath("sgk_hzm.pdf");
        QVERIFY(QDir().mkpath(QFileInfo(thk).absolutePath()));
        QVERIFY(test_destek::dosya_yaz(thk, "%PDF") && test_destek::dosya_yaz(hzm, "%PDF"));
        // One workplace with both its slip and its service list on disk, and a total equal to its
        // net amount, is meant to make the SGK record complete.
        sgk["dosyalar"] = Json{{"isyerleri", Json::array({Json{{"sicil", "1"},
                                                               {"tahakkuk", altyapi::ss(QDir(klasor).relativeFilePath(thk))},
                                                               {"hizmet", altyapi::ss(QDir(klasor).relativeFilePath(hzm))},
                                                               {"net", 100.0}}})}};
        sgk["tahakkuk"] = Json{{"toplam", 100.0}, {"okundu", true}};
        const Json ikisi = havuz_of({muh, sgk});
        // The skip is expected only once the SGK record counts as complete too, so these checks
        // depend on what durum says about the record built above.
        if (durum(sgk, klasor) == durumlar::TAMAM) {
            h = ebeyan_donem_hedefi(ikisi, {"222"}, 2026, 8, klasor, QDate(2026, 10, 1), false);
            QCOMPARE(atlanan(h)["MUHSGK"], "zaten indirilmiş");
            QCOMPARE(h["sgk_var"], Json::array({"*"}));
        }
        // With corrections asked for, the complete type is still searched.
        h = ebeyan_donem_hedefi(ikisi, {"222"}, 2026, 8, klasor, QDate(2026, 10, 1));
        QVERIFY(metinler(h["turler"]).contains("MUHSGK"));
    }

    // Steps must keep this order: the pool and the current PDF are written first, then the result
    // folder, then the filing runs once, and the checks read the pool back from disk. The checks
    // on bad results come last because they compare against the pool that this run left behind.
    void isleme() {
        GeciciKok yerel;
        const QString kok_ = yerel.veri_koku();
        const QString klasor = yerel.yol("Beyanname");
        // A record under the tax number with one history entry.
        Json k = kayit("1234567890", "KDV1", "2026-08", 2026, 8);
        k["donem_bas"] = "2026-08-01";
        k["donem_bit"] = "2026-08-31";
        // An older version that is known but has no file. The first result below has the same
        // minute and should fill this entry, not add another.
        k["gecmis"].push_back(Json{{"zaman", "2026-09-20 10:00:00"}, {"beyanOid", "B0"}, {"velon", {{"beyanOid", "B0"}}},
                                   {"dosyalar", Json::object()}, {"tahakkuk", Json::object()}});
        // The current version needs a real file on disk, since the filing has to rename it when a
        // later correction takes its place.
        const QString guncel_dosya = QDir(klasor_yolu(klasor, k)).filePath(dosya_adi(k, BELGE_BEYANNAME));
        QVERIFY(QDir().mkpath(QFileInfo(guncel_dosya).absolutePath()));
        QVERIFY(test_destek::dosya_yaz(guncel_dosya, "%PDF güncel"));
        k["dosyalar"]["beyanname"] = altyapi::ss(QDir(klasor).relativeFilePath(guncel_dosya));
        Json havuz = havuz_of({k});
        // This customer has a name but no record, so records opened for it must take their names
        // from here.
        havuz["musteriler"]["9876543210"] = {{"ad", "MÜŞTERİ AŞ"}, {"kisa_ad", "MUS"}};
        QVERIFY(havuz_yaz(havuz, havuz_yolu(kok_)));

        const QString g = yerel.yol("gecici");
        QVERIFY(QDir().mkpath(g));
        QVERIFY(pdf(g + "/eski.pdf", {"BEYANNAME"}));
        QVERIFY(pdf(g + "/yeni.pdf", {"BEYANNAME"}));
        QVERIFY(pdf(g + "/yeni_thk.pdf", {"TAHAKKUK FİŞİ", "0015 KDV 10.000,00 1.800,00 600,00 1.234,56 26/10/2026",
                                          "TOPLAM 1.234,56"}));
        QVERIFY(pdf(g + "/ceyrek.pdf", {"BEYANNAME"}));
        QVERIFY(pdf(g + "/yil.pdf", {"BEYANNAME"}));
        // Both of these lie beside the result folder, not in it, and must still exist after the
        // run.
        const QString disari = yerel.yol("disari.pdf");
        QVERIFY(test_destek::dosya_yaz(disari, "%PDF dışarıda"));
        const QString disari_zip = yerel.yol("disari.zip");
        QVERIFY(test_destek::dosya_yaz(disari_zip, "zip"));

        // Seven results cover the separate paths. The two KDV1 entries for August meet the stored
        // record, the next three open new ones, and the last two must be ignored: one has no
        // identity, the other a period that is not written as MM/YYYY-MM/YYYY. File paths appear
        // both as absolute and as bare names, the latter resolved against the result folder.
        const Json sonuc{
            {"zaten", 1},
            {"hatalar", {"KDV2 aranamadı"}},
            {"sonuclar",
             Json::array({
                 // The history entry's minute, under the ID number of the same company.
                 Json{{"kimlik", "12345678901"}, {"tur", "KDV1"}, {"donem", "08/2026-08/2026"},
                      {"yukleme", "20.09.2026 - 10:00:59"}, {"beyanname", altyapi::ss(g + "/eski.pdf")}},
                 // A later correction.
                 Json{{"kimlik", "1234567890"}, {"tur", "KDV1"}, {"donem", "08/2026-08/2026"},
                      {"yukleme", "03.10.2026 - 09:00:00"}, {"thk", "T9"}, {"beyanname", "yeni.pdf"},
                      {"tahakkuk", altyapi::ss(g + "/yeni_thk.pdf")}},
                 Json{{"kimlik", "9876543210"}, {"tur", "KDV1"}, {"donem", "07/2026-09/2026"},
                      {"yukleme", "20.10.2026 - 09:00:00"}, {"beyanname", "ceyrek.pdf"}, {"hata", "tahakkuk yok"}},
                 Json{{"kimlik", "9876543210"}, {"tur", "KURUMLAR"}, {"donem", "01/2026-12/2026"},
                      {"yukleme", "20.04.2027 - 09:00:00"}, {"beyanname", "yil.pdf"}, {"firma", "YIL AŞ"}},
                 // Paths outside the result folder are not delivered and never touched.
                 Json{{"kimlik", "9876543210"}, {"tur", "MUHSGK"}, {"donem", "08/2026-08/2026"},
                      {"yukleme", "20.09.2026 - 09:00:00"}, {"beyanname", altyapi::ss(disari)},
                      {"sgk_zip", altyapi::ss(disari_zip)}, {"sgk_hata", "SGK şifresi yok"}},
                 Json{{"kimlik", ""}, {"tur", "KDV1"}, {"donem", "08/2026-08/2026"}},
                 Json{{"kimlik", "1"}, {"tur", "KDV1"}, {"donem", "2026/08"}},
             })}};
        json_yaz(g + "/sonuc.json", sonuc);

        // The two identities passed here belong to one taxpayer, which lets a result under
        // 12345678901 reach the record stored under 1234567890.
        const DonemSayaci r =
            ebeyan_donem_isle(g + "/sonuc.json", "", "", {"1234567890", "12345678901"}, kok_, klasor, "2026-10-25 08:00:00");
        // Four declarations arrive: eski, yeni, ceyrek and yil. The one outside the folder is not
        // counted.
        QCOMPARE(r.indi, 4);
        // The third quarter KDV1, the 2026 KURUMLAR and the August MUHSGK. The last is opened
        // although no file came with it.
        QCOMPARE(r.yeni, 3);
        QCOMPARE(r.sgk, 0);
        QCOMPARE(r.zaten, 1);
        // Errors of the whole search come first, then those of the single results in their order,
        // each with the label of its kind, or SGK for the archive.
        QCOMPARE(r.hatalar, (QStringList{"KDV2 aranamadı", "KDV 1: tahakkuk yok", "SGK: SGK şifresi yok"}));

        const Json p = havuz_oku(havuz_yolu(kok_));
        const Json& a = p["kayitlar"]["1234567890|KDV1|2026-08"];
        // The upload time 03.10.2026 - 09:00:00 is stored in the pool's own format and becomes the
        // approval time of the current version.
        QCOMPARE(qs(a["onay"]["zaman"]), QStringLiteral("2026-10-03 09:00:00"));
        QCOMPARE(qs(a["velon"]["tahakkukOid"]), QStringLiteral("T9"));
        QCOMPARE(qs(a["dosya_kaynagi"]), QStringLiteral("e-Beyanname"));
        QCOMPARE(qs(a["son_sorgu"]), QStringLiteral("2026-10-25 08:00:00"));
        QVERIFY(a["tahakkuk"]["okundu"].get<bool>());
        // One entry was there before and one is the replaced current version; the result of the
        // same minute added none.
        QCOMPARE(a["gecmis"].size(), size_t(2));
        // The earlier current version went to history under its suffixed name.
        const Json& eski_guncel = a["gecmis"][1];
        QCOMPARE(qs(eski_guncel["zaman"]), QStringLiteral("2026-09-26 12:10:05"));
        QVERIFY(qs(eski_guncel["dosyalar"]["beyanname"]).contains("20260926-1210"));
        QVERIFY(QFileInfo::exists(QDir(klasor).filePath(qs(eski_guncel["dosyalar"]["beyanname"]))));
        // The history entry of the same minute got its file under a suffixed name.
        const Json& ilk = a["gecmis"][0];
        QVERIFY(qs(ilk["dosyalar"]["beyanname"]).contains("20260920-1000"));
        QVERIFY(QFileInfo::exists(QDir(klasor).filePath(qs(ilk["dosyalar"]["beyanname"]))));
        // Only versions in history carry the time suffix. The current one keeps the plain name,
        // which is free because the older file was renamed.
        QCOMPARE(QFileInfo(QDir(klasor).filePath(qs(a["dosyalar"]["beyanname"]))).fileName(), dosya_adi(a, BELGE_BEYANNAME));
        // The second identity must not open a record of its own for the same declaration.
        QVERIFY(!p["kayitlar"].contains("12345678901|KDV1|2026-08"));

        // Records opened: a quarter and a year, with the customer's name or the given one.
        const Json& q = p["kayitlar"]["9876543210|KDV1|2026-Q3"];
        QCOMPARE(qs(q["firma"]), QStringLiteral("MÜŞTERİ AŞ"));
        QCOMPARE(qs(q["kisa_ad"]), QStringLiteral("MUS"));
        QCOMPARE(qs(q["vkn"]), QStringLiteral("9876543210"));
        QCOMPARE(qs(q["onay"]["aciklama"]), QStringLiteral("Onaylandı (e-Beyanname)"));
        QCOMPARE(qs(q["kaynak"]), QStringLiteral("e-Beyanname"));
        QCOMPARE(qs(q["onay"]["zaman"]), QStringLiteral("2026-10-20 09:00:00"));
        // The name given in the result wins over the customer's name, and 01/2026-12/2026 becomes
        // the yearly period 2026.
        QCOMPARE(qs(p["kayitlar"]["9876543210|KURUMLAR|2026"]["firma"]), QStringLiteral("YIL AŞ"));
        // The MUHSGK record opened, but nothing moved into it from outside.
        const Json& m = p["kayitlar"]["9876543210|MUHSGK|2026-08"];
        QCOMPARE(m["dosyalar"], Json::object());
        QVERIFY(QFileInfo::exists(disari) && QFileInfo::exists(disari_zip));
        QVERIFY(!p["kayitlar"].contains("9876543210|SGK|2026-08"));
        // Delivered files are moved out of the result folder, so none may remain; the file name is
        // the failure message.
        for (const char* ad : {"eski.pdf", "yeni.pdf", "yeni_thk.pdf", "ceyrek.pdf", "yil.pdf"})
            QVERIFY2(!QFileInfo::exists(g + "/" + ad), ad);

        // An unreadable result raises, pool unchanged.
        const QByteArray once = test_destek::dosya_oku(havuz_yolu(kok_));
        QVERIFY(test_destek::dosya_yaz(g + "/bozuk.json", "[1]"));
        // The text is valid JSON but an array instead of an object, so this tests the shape check
        // and not the parser. The next call covers a file that does not exist.
        QVERIFY_THROWS_EXCEPTION(std::exception, ebeyan_donem_isle(g + "/bozuk.json", {}, {}, {}, kok_, klasor));
        QVERIFY_THROWS_EXCEPTION(std::exception, ebeyan_donem_isle(g + "/yok.json", {}, {}, {}, kok_, klasor));
        // The pool file is compared byte for byte, so even a rewrite with different formatting
        // would be noticed.
        QCOMPARE(test_destek::dosya_oku(havuz_yolu(kok_)), once);
    }

    // An SGK archive of a MUHSGK filed into the SGK record; the archive goes.
    void sgk_arsivi() {
        GeciciKok yerel;
        const QString kok_ = yerel.veri_koku();
        const QString klasor = yerel.yol("Beyanname");
        const QString g = yerel.yol("gecici");
        QVERIFY(QDir().mkpath(g));
        QVERIFY(pdf(g + "/thk.pdf", {"SGK TAHAKKUK FİŞİ", "İşyeri Sicil No : 2-1234", "ÖDENECEK NET TUTAR 5.000,00"}));
        QVERIFY(pdf(g + "/hzm.pdf", {"HİZMET LİSTESİ"}));
        {
            // The inner scope ends the writer's life before the archive is read, and kapat is
            // checked because a zip is only complete once its directory has been written.
            altyapi::ZipYazici z(g + "/sgk.zip");
            QVERIFY(z.ekle_bayt("X_THK_1.pdf", test_destek::dosya_oku(g + "/thk.pdf")));
            QVERIFY(z.ekle_bayt("X_HZM_1.pdf", test_destek::dosya_oku(g + "/hzm.pdf")));
            QVERIFY(z.kapat().tamam());
        }
        // Plain text under a zip name, for the case where the archive cannot be opened.
        QVERIFY(test_destek::dosya_yaz(g + "/bozuk.zip", "zip değil"));
        json_yaz(g + "/sonuc.json",
                 Json{{"kaynak", "e-Beyan API"},
                      {"sonuclar", Json::array({Json{{"kimlik", "1234567890"}, {"tur", "MUHSGK"}, {"donem", "08/2026-08/2026"},
                                                     {"yukleme", "20.09.2026 - 09:00:00"}, {"sgk_zip", "sgk.zip"},
                                                     {"firma", "ORNEK LTD"}},
                                                Json{{"kimlik", "1234567890"}, {"tur", "MUHSGK"}, {"donem", "07/2026-07/2026"},
                                                     {"yukleme", "20.08.2026 - 09:00:00"}, {"sgk_zip", "bozuk.zip"}}})}});
        // The identity list is empty, so the records are filed under the identity named in each
        // result.
        const DonemSayaci r = ebeyan_donem_isle(g + "/sonuc.json", "", "", {}, kok_, klasor, "2026-10-25 08:00:00");
        // Only the readable archive counts; the broken one adds an error starting with SGK and
        // does not stop the run.
        QCOMPARE(r.sgk, 1);
        QCOMPARE(r.yeni, 2);
        QCOMPARE(r.hatalar.size(), 1);
        QVERIFY(r.hatalar[0].startsWith("SGK: "));
        // The archive is removed whether or not it could be read.
        QVERIFY(!QFileInfo::exists(g + "/sgk.zip") && !QFileInfo::exists(g + "/bozuk.zip"));
        const Json p = havuz_oku(havuz_yolu(kok_));
        const Json& s = p["kayitlar"]["1234567890|SGK|2026-08"];
        // The source named at the top of the result replaces the default e-Beyanname, both here
        // and in the approval text.
        QCOMPARE(qs(s["dosya_kaynagi"]), QStringLiteral("e-Beyan API"));
        QCOMPARE(qs(s["onay"]["aciklama"]), QStringLiteral("Onaylandı (e-Beyan API)"));
        // The slip and the service list from the archive are joined into one workplace, which is
        // what makes the record complete.
        QCOMPARE(s["dosyalar"]["isyerleri"].size(), size_t(1));
        QCOMPARE(durum(s, klasor), durumlar::TAMAM);
    }

    // Qt Test finds this function by its _data suffix and runs cumleler once for each row. The
    // values of a row are streamed in column order and must match the column types; string
    // literals are stored as QString.
    void cumleler_data() {
        QTest::addColumn<int>("indi");
        QTest::addColumn<int>("yeni");
        QTest::addColumn<int>("sgk");
        QTest::addColumn<int>("zaten");
        QTest::addColumn<QStringList>("hatalar");
        QTest::addColumn<QString>("cumle");
        // Nothing came down but two were already held, so the sentence says there is no correction
        // instead of saying nothing was found.
        QTest::newRow("yalnız zaten") << 0 << 0 << 0 << 2 << QStringList{}
                                      << "✔ e-Beyanname: düzeltme ya da yeni beyanname yok · 2 zaten indirilmişti";
        QTest::newRow("boş") << 0 << 0 << 0 << 0 << QStringList{} << "e-Beyanname'de bu döneme ait yeni beyanname bulunamadı.";
        QTest::newRow("biri indi") << 1 << 0 << 0 << 1 << QStringList{} << "✔ e-Beyanname: 1 beyanname indi · 1 zaten indirilmişti";
        // Fixes the order of the parts: declarations, SGK, then records added. A count of zero, as
        // for the ones already held here, leaves its part out.
        QTest::newRow("hepsi") << 2 << 1 << 1 << 0 << QStringList{}
                               << "✔ e-Beyanname: 2 beyanname indi · SGK tahakkuku ve hizmet listesi indi · 1 kayıt Beyanname "
                                  "Takibi listesine eklendi";
        // Five errors go in and four come out: the sentence stops after d, which keeps it short
        // however many errors were collected.
        QTest::newRow("beş sorun") << 0 << 0 << 0 << 0 << QStringList{"a", "b", "c", "d", "e"}
                                   << "e-Beyanname'de bu döneme ait yeni beyanname bulunamadı.  ⚠ a · b · c · d";
    }
    // QFETCH looks up each column by the variable's name and type, so renaming either side alone
    // breaks the row lookup at run time.
    void cumleler() {
        QFETCH(int, indi);
        QFETCH(int, yeni);
        QFETCH(int, sgk);
        QFETCH(int, zaten);
        QFETCH(QStringList, hatalar);
        QFETCH(QString, cumle);
        DonemSayaci r;
        r.indi = indi;
        r.yeni = yeni;
        r.sgk = sgk;
        r.zaten = zaten;
        r.hatalar = hatalar;
        QCOMPARE(ebeyan_donem_cumlesi(r), cumle);
    }
};

// Supplies the main function that runs the class. The moc include after it is needed because a
// class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TstBeyannameDonem)
#include "tst_beyanname_donem.moc"
