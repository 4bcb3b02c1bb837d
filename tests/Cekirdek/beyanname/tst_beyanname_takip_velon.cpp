// Velon's declaration-tracking results merged into the pool: upload times, candidate records and
// their SGK companions, the merge's cases (skipped rows, refreshes, corrections in either order,
// tax-portal records adopted, SGK versions), customer lists, the processing of a result file
// with archives written by our own ZIP writer (filed, failed, unknown, outside the folder,
// unmatched, older versions), progress, fetch records, refused writes, the summary line and the
// view rule.
#include "Cekirdek/beyanname/beyanname_takip.h"

#include "Altyapi/zip_arsiv.h"
#include "dosya_yardim.h"
#include "gecici_kok.h"
#include "json_esit.h"
#include "pdf_fikstur.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace cekirdek;
using namespace cekirdek::beyanname_takip;
using altyapi::Json;

namespace {

// Fixed clock values handed to the code under test, so that stamps such as ilk_gorulme, son_sorgu
// and son_alma can be compared exactly. SONRA lies 25 hours after SIMDI, which tells the stamps of
// a second merge or run from those of the first.
const QString SIMDI = QStringLiteral("2026-10-01 10:00:00");
const QString SONRA = QStringLiteral("2026-10-02 11:00:00");

// A value that is not a string gives a null QString instead of throwing. Null equals the empty
// string in QString comparisons, so a check against a non-empty text fails cleanly when the field
// is null or a number.
QString qs(const Json& j) { return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString(); }

// A Velon row of the declaration-tracking table: an approved KDV1 of August 2026.
Json satir(const char* oid, const char* kod = "KDV1", const char* zaman = "26/09/2026 12:10:05",
           const char* vkn = "1234567890") {
    // Several tests depend on these values: status 2 is accepted by the merge while 1 is skipped,
    // the period fields lead to the key part 2026-08, and the spaces around mukellefAdi must be
    // trimmed. The accrual id is built from the declaration id ("T-" plus oid), so a check can
    // tell which row a record took it from.
    return Json{{"beyanOid", oid},
                {"beyanId", std::string("ID-") + oid},
                {"paketOid", "P1"},
                {"paketId", "PK1"},
                {"tahakkukOid", std::string("T-") + oid},
                {"beyannameTanimOid", "BT1"},
                {"vdKodu", "034"},
                {"dosyaAdi", "beyan.xml"},
                {"paketAdi", "paket"},
                {"ebildirgeSayisi", 0},
                {"muhSgkDurum", 0},
                {"yuklemeZamani", zaman},
                {"mesajVar", false},
                {"mesajSayisi", 0},
                {"vkn", vkn},
                {"tckn", ""},
                {"mukellefAdi", " ORNEK TICARET LTD "},
                {"sirketKisaAd", "ORNEK"},
                {"beyannameKodu", kod},
                {"donemBas", "01082026"},
                {"donemBit", "31082026"},
                {"beyanDonem", "2026/08"},
                {"beyanDurum", 2},
                {"beyanDurumAciklama", "Onaylandı"},
                {"paketDurumAciklama", "Tamamlandı"}};
}

// The ebildirge count decides whether the merge also opens an SGK companion: 0 opens none, while 1
// or 2 opens a single one. The default time equals that of satir(), so a correction has to pass a
// later one.
Json muhsgk(const char* oid, int ebildirge, const char* zaman = "26/09/2026 12:10:05") {
    Json s = satir(oid, "MUHSGK", zaman);
    s["ebildirgeSayisi"] = ebildirge;
    return s;
}

// The pool's empty shape.
Json bos_havuz() {
    // Serves both as a starting point and as an expected value: musteri_listeleri compares a pool
    // that must stay untouched with a fresh copy of it.
    return Json{{"kayitlar", Json::object()}, {"musteriler", Json::object()}, {"son_alma", ""},
                {"son_yil", ""},              {"sorgular", Json::array()},    {"muhsgk_periyot", Json::object()}};
}

// The small pool the merge cases start from: a record of another taxpayer opened from the tax
// portal (no Velon id, only its accrual id), approved at 12:10:41 on 26 September.
Json kucuk_havuz() {
    // The seconds differ on purpose from the 12:10:05 that satir() uses by default, so a match
    // between the two can only come from comparing minutes. The accrual id "GT" lets
    // portal_kayitlari see that adoption replaces it with Velon's own.
    Json h = bos_havuz();
    h["kayitlar"]["5555555555|KDV1|2026-08"] =
        Json{{"anahtar", "5555555555|KDV1|2026-08"}, {"kimlik", "5555555555"}, {"firma", "PORTAL LTD"},
             {"tur", "KDV1"}, {"donem", "2026-08"}, {"yil", 2026}, {"ay", 8},
             {"onay", {{"durum", 2}, {"zaman", "2026-09-26 12:10:41"}}}, {"velon", {{"tahakkukOid", "GT"}}},
             {"dosyalar", Json::object()}, {"tahakkuk", Json::object()}, {"gecmis", Json::array()},
             {"kaynak", "e-Beyanname"}};
    return h;
}

// Sorted, so that expected lists do not depend on the order in which the JSON object stores its
// keys.
QStringList anahtarlar(const Json& havuz) {
    QStringList l;
    for (auto it = havuz["kayitlar"].begin(); it != havuz["kayitlar"].end(); ++it) l << QString::fromStdString(it.key());
    l.sort();
    return l;
}

// An archive of the given entries (name -> bytes) written with our own writer.
void arsiv_yaz(const QString& yol, const QList<std::pair<QString, QByteArray>>& girdiler) {
    // QVERIFY returns from the function it stands in, so this helper must be void, and a failure
    // here marks the test as failed without stopping the caller. The status of kapat() is checked
    // as well, because an archive that was not closed properly would make later checks fail for an
    // unrelated reason.
    altyapi::ZipYazici z(yol);
    for (const auto& [ad, bayt] : girdiler) QVERIFY(z.ekle_bayt(ad, bayt));
    const altyapi::Durum d = z.kapat();
    QVERIFY2(d.tamam(), d.tamam() ? "" : qPrintable(d.hata().cumle()));
}

// A revenue administration accrual notice with a total of 1.234,56.
QByteArray fis_pdf(const QString& gecici) {
    // Returns the bytes of a PDF that is written to the robot folder, read back and removed again,
    // so the folder holds only what the test places there. The function returns a value and
    // therefore cannot use QVERIFY; a writer error is logged, and the missing content shows up in
    // the caller's checks. sonucu_isle expects the total 1.234,56 to be read as the number
    // 1234.56.
    QString hata;
    const QString yol = gecici + "/fis.pdf";
    const bool ok = destek::satirli_pdf_yaz(
        yol, {{"TAHAKKUK FİŞİ", "0015 KDV 10.000,00 1.800,00 600,00 1.234,56 26/09/2026", "TOPLAM 1.234,56"}}, 9.0,
        14.0, &hata);
    if (!ok) qWarning("%s", qPrintable(hata));
    const QByteArray b = test_destek::dosya_oku(yol);
    QFile::remove(yol);
    return b;
}

// The texts matter: sonucu_isle expects the registry number 2-1234 as the workplace's sicil and
// 5.000,00 as the record's total of 5000.0.
QByteArray sgk_pdf(const QString& gecici) {
    QString hata;
    const QString yol = gecici + "/sgk.pdf";
    destek::satirli_pdf_yaz(yol, {{"SGK TAHAKKUK FİŞİ", "İşyeri Sicil No : 2-1234", "ÖDENECEK NET TUTAR 5.000,00"}},
                            9.0, 14.0, &hata);
    const QByteArray b = test_destek::dosya_oku(yol);
    QFile::remove(yol);
    return b;
}

// Every regular file under `kok`, relative, sorted.
QStringList dosyalar(const QString& kok) {
    // Hidden files are included so that a leftover working file would also break the comparison.
    // The iterator gives no fixed order, hence the sort.
    QStringList l;
    for (QDirIterator it(kok, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        l << QDir(kok).relativeFilePath(it.next());
    l.sort();
    return l;
}

void json_yaz(const QString& yol, const Json& j) {
    QVERIFY(test_destek::dosya_yaz(yol, QByteArray::fromStdString(j.dump(1))));
}

// The data root, the robot's temporary folder and the declaration files folder of one test.
struct Ortam {
    // Members are initialised in the order of declaration, and the later ones use the earlier
    // ones: kok gives gecici and klasor, and gecici gives sonuc. Reordering them would build paths
    // from members that do not exist yet.
    GeciciKok kok;
    QString gecici = kok.yol("robot");
    QString klasor = kok.yol("Beyannameler");
    QString sonuc = gecici + "/beyanname_takip.json";
    Ortam() {
        // These folders are made before a test writes archives, the result file or the pool into
        // them. The office folder under the data root is included because tests also write the
        // pool file directly.
        QDir().mkpath(gecici);
        QDir().mkpath(klasor);
        QDir().mkpath(ofis_dizini(kok.veri_koku()));
    }
    QString havuz() const { return havuz_yolu(kok.veri_koku()); }
    // Reads the pool from disk on each call, so checks see what was really written. A reference
    // into an earlier copy keeps the old state, which some tests use for before-and-after
    // comparisons.
    Json oku() const { return havuz_oku(havuz()); }
    // Sends the result through a real file, which a second call overwrites, so a test can process
    // several results against the same pool. The file lies in the robot folder, and a relative
    // archive name such as "M1_SGK.zip" is resolved there. The flag otomatik ends up in the fetch
    // record.
    Sonuc isle(const Json& j, const Ilerleme& ilerleme = {}, bool otomatik = false, const QString& simdi = SIMDI) {
        json_yaz(sonuc, j);
        return velon_sonucunu_isle(sonuc, kok.veri_koku(), klasor, simdi, ilerleme, otomatik);
    }
};

} // namespace

// Slots whose names end in _data supply the rows for the slot of the same name without that
// ending; Qt Test pairs them by name, so both must be renamed together. No state is shared between
// tests: each builds its own pool in memory or its own Ortam on disk.
class TstBeyannameTakipVelon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- Candidates ----

    void zaman_data() {
        // The rows fix the conversion to year-first text: the day comes first in the input
        // (01/02/2026 is 1 February), a missing time becomes midnight, and a space, tab, space run
        // between date and time counts as one separator. Text in another form comes back
        // unchanged, and empty stays empty.
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("saatli") << "26/09/2026 12:10:05" << "2026-09-26 12:10:05";
        QTest::newRow("saatsiz") << "26/09/2026" << "2026-09-26 00:00:00";
        QTest::newRow("boşluklu") << "01/02/2026 \t 08:01:02" << "2026-02-01 08:01:02";
        QTest::newRow("başka biçim") << "2026-09-26 12:10" << "2026-09-26 12:10";
        QTest::newRow("boş") << "" << "";
    }
    void zaman() {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(_zaman(girdi), beklenen);
    }

    // Builds a candidate straight from a row, without a pool, then derives the SGK companion from
    // that candidate. The key joins identity, declaration code and period with bars; the companion
    // differs in the middle part, so both can stand in the pool side by side.
    void aday_kayitlari() {
        Json s = muhsgk("M1", 2);
        // Removing a field shows that the record keeps its full set of Velon fields: the missing
        // one is stored as null, and the count below stays at 14.
        s.erase("mesajSayisi");
        const Json k = velon_kaydi(s, SIMDI);
        QCOMPARE(qs(k["anahtar"]), QStringLiteral("1234567890|MUHSGK|2026-08"));
        QCOMPARE(qs(k["firma"]), QStringLiteral("ORNEK TICARET LTD"));
        QCOMPARE(qs(k["donem_bas"]), QStringLiteral("2026-08-01"));
        QCOMPARE(k["ay"], Json(8));
        JSON_ESIT(k["onay"], Json::parse(R"({"durum": 2, "aciklama": "Onaylandı", "zaman": "2026-09-26 12:10:05",
                                             "paket": "Tamamlandı"})"));
        QCOMPARE(k["velon"].size(), std::size_t(14));
        QVERIFY(k["velon"]["mesajSayisi"].is_null());
        QCOMPARE(k["velon"]["ebildirgeSayisi"], Json(2));
        QCOMPARE(qs(k["ilk_gorulme"]), SIMDI);
        QCOMPARE(qs(k["son_sorgu"]), SIMDI);

        // The parent gets a file and a history entry first, so the test can show that neither
        // passes to the companion. The companion copies the Velon fields and the name, points back
        // through ana_oid, and starts with an empty workplace list, no accrual and no history.
        Json ana = k;
        ana["dosyalar"] = {{"beyanname", "x.pdf"}};
        ana["gecmis"] = Json::array({Json::object()});
        const Json g = sgk_kaydi(ana);
        QCOMPARE(qs(g["anahtar"]), QStringLiteral("1234567890|SGK|2026-08"));
        QCOMPARE(qs(g["tur"]), QStringLiteral("SGK"));
        QCOMPARE(g["ana_oid"], Json("M1"));
        JSON_ESIT(g["velon"], k["velon"]);
        JSON_ESIT(g["dosyalar"], Json::parse(R"({"isyerleri": []})"));
        JSON_ESIT(g["gecmis"], Json::array());
        JSON_ESIT(g["tahakkuk"], Json::object());
        QCOMPARE(qs(g["firma"]), QStringLiteral("ORNEK TICARET LTD"));
    }

    void sgk_turer_mi_data() {
        // The count travels as JSON text so that one column can hold a number, a string or
        // nothing. A string holding a number counts like the number, while a zero, a missing
        // count, text that is no number or another declaration code yields no SGK record.
        QTest::addColumn<QByteArray>("kod");
        QTest::addColumn<QByteArray>("sayi");  // JSON, empty: missing
        QTest::addColumn<bool>("turer");
        QTest::newRow("iki") << QByteArray("MUHSGK") << QByteArray("2") << true;
        QTest::newRow("metin iki") << QByteArray("MUHSGK") << QByteArray("\"2\"") << true;
        QTest::newRow("sıfır") << QByteArray("MUHSGK") << QByteArray("0") << false;
        QTest::newRow("yok") << QByteArray("MUHSGK") << QByteArray() << false;
        QTest::newRow("sayı değil") << QByteArray("MUHSGK") << QByteArray("\"x\"") << false;
        QTest::newRow("başka tür") << QByteArray("KDV1") << QByteArray("2") << false;
    }
    void sgk_turer_mi() {
        QFETCH(QByteArray, kod);
        QFETCH(QByteArray, sayi);
        QFETCH(bool, turer);
        Json s = satir("M1", kod.constData());
        // An empty column cannot be parsed as JSON; it stands for a row in which the field is
        // absent, which differs from a field holding 0.
        if (sayi.isEmpty()) s.erase("ebildirgeSayisi");
        else s["ebildirgeSayisi"] = Json::parse(sayi.toStdString());
        QCOMPARE(_sgk_turer_mi(s), turer);
    }

    // ---- Merge ----

    void birlestir_satirlari_data() {
        // The rows are passed as serialised JSON and parsed again in the test, which keeps the
        // column a type Qt Test already handles. The five counters stand in the same order as the
        // fields of Sayaclar.
        QTest::addColumn<QByteArray>("satirlar");  // JSON list of rows
        QTest::addColumn<QList<int>>("sayaclar");  // yeni, sgk, guncellenen, surum, atlanan
        QTest::addColumn<QStringList>("yeni_anahtarlar");
        auto liste = [](std::initializer_list<Json> l) { return QByteArray::fromStdString(Json(l).dump()); };
        Json onaysiz = satir("B1");
        // Each variant spoils one thing: the status is not 2 or not a number, the identity is "0"
        // with no second number to fall back on, the code is blank after trimming, or the period
        // is gone. Such rows are counted as skipped and open no record. The status "2" as text is
        // the counterexample and is accepted.
        onaysiz["beyanDurum"] = 1;
        Json sayisiz = satir("B1");
        sayisiz["beyanDurum"] = "x";
        Json metinli = satir("B1");
        metinli["beyanDurum"] = "2";
        Json kimliksiz = satir("B1");
        kimliksiz["vkn"] = "0";
        Json tursuz = satir("B1", " ");
        Json donemsiz = satir("B1");
        // All three period fields are emptied together, so that the period cannot be worked out
        // from a remaining one.
        donemsiz["donemBas"] = donemsiz["donemBit"] = donemsiz["beyanDonem"] = "";
        QTest::newRow("durum 1") << liste({onaysiz}) << QList<int>{0, 0, 0, 0, 1} << QStringList();
        QTest::newRow("durum x") << liste({sayisiz}) << QList<int>{0, 0, 0, 0, 1} << QStringList();
        QTest::newRow("durum \"2\"") << liste({metinli}) << QList<int>{1, 0, 0, 0, 0}
                                     << QStringList{"1234567890|KDV1|2026-08"};
        QTest::newRow("kimliksiz") << liste({kimliksiz}) << QList<int>{0, 0, 0, 0, 1} << QStringList();
        QTest::newRow("türsüz") << liste({tursuz}) << QList<int>{0, 0, 0, 0, 1} << QStringList();
        QTest::newRow("dönemsiz") << liste({donemsiz}) << QList<int>{0, 0, 0, 0, 1} << QStringList();
        QTest::newRow("MUHSGK 0") << liste({muhsgk("M1", 0)}) << QList<int>{1, 0, 0, 0, 0}
                                  << QStringList{"1234567890|MUHSGK|2026-08"};
        // Two ebildirge still make a single SGK record, so the sgk counter is 1 and not 2. That
        // record is counted apart from yeni.
        QTest::newRow("MUHSGK 2") << liste({muhsgk("M1", 2)}) << QList<int>{1, 1, 0, 0, 0}
                                  << QStringList{"1234567890|MUHSGK|2026-08", "1234567890|SGK|2026-08"};
        // The later approval wins. B1 opens the record (yeni 1) and B2, approved a day later,
        // replaces it as the current version (guncellenen 1), under the same key.
        QTest::newRow("düzeltme") << liste({satir("B1"), satir("B2", "KDV1", "27/09/2026 09:00:00")})
                                  << QList<int>{1, 0, 1, 0, 0} << QStringList{"1234567890|KDV1|2026-08"};
        // With the same two rows reversed, B2 opens the record and B1 is older than what the
        // record holds. It goes into the history and counts as surum, not as guncellenen.
        QTest::newRow("ters sıra") << liste({satir("B2", "KDV1", "27/09/2026 09:00:00"), satir("B1")})
                                   << QList<int>{1, 0, 0, 1, 0} << QStringList{"1234567890|KDV1|2026-08"};
        // guncellenen is 2 here because a single correction moves two records on: the MUHSGK
        // record and its SGK companion.
        QTest::newRow("MUHSGK düzeltmesi")
            << liste({muhsgk("M1", 1), muhsgk("M2", 1, "28/09/2026 10:00:00")}) << QList<int>{1, 1, 2, 0, 0}
            << QStringList{"1234567890|MUHSGK|2026-08", "1234567890|SGK|2026-08"};
        // The older declaration adds one version, to the MUHSGK record. The SGK record already
        // belongs to the newer M2 and is left alone, so nothing is counted for it.
        QTest::newRow("eski SGK sürümü")
            << liste({muhsgk("M2", 1, "28/09/2026 10:00:00"), muhsgk("M1", 1)}) << QList<int>{1, 1, 0, 1, 0}
            << QStringList{"1234567890|MUHSGK|2026-08", "1234567890|SGK|2026-08"};
        // Approved in the same minute as the tax-portal record: adopted. A minute later: a
        // correction of it.
        QTest::newRow("portal kaydı aynı dakika")
            << liste({satir("V1", "KDV1", "26/09/2026 12:10:05", "5555555555")}) << QList<int>{0, 0, 0, 0, 0}
            << QStringList();
        // 12:11:05 lies just 24 seconds after the portal's 12:10:41 and still counts as a
        // correction, while 12:10:05 lies 36 seconds before it and is adopted. What decides is the
        // calendar minute, not the distance in time.
        QTest::newRow("portal kaydı sonraki dakika")
            << liste({satir("V1", "KDV1", "26/09/2026 12:11:05", "5555555555")}) << QList<int>{0, 0, 1, 0, 0}
            << QStringList();
    }
    void birlestir_satirlari() {
        QFETCH(QByteArray, satirlar);
        QFETCH(QList<int>, sayaclar);
        QFETCH(QStringList, yeni_anahtarlar);
        Json havuz = kucuk_havuz();
        const Sayaclar s = birlestir(havuz, Json::parse(satirlar.toStdString()), SIMDI);
        QCOMPARE((QList<int>{s.yeni, s.sgk, s.guncellenen, s.surum, s.atlanan}), sayaclar);
        QStringList beklenen = yeni_anahtarlar;
        // The portal record of the starting pool must survive in each case, whether the rows
        // concern it or not, so its key is added here and the data rows list new keys alone.
        beklenen << "5555555555|KDV1|2026-08";
        beklenen.sort();
        QCOMPARE(anahtarlar(havuz), beklenen);
    }

    // The same declaration ids arriving again must refresh the records without counting anything
    // or adding versions. That matters because repeated fetches can bring the same rows.
    void ayni_satirlar_iki_kez() {
        Json havuz = kucuk_havuz();
        const Json satirlar = Json::array({satir("B1"), muhsgk("M1", 2)});
        QCOMPARE(birlestir(havuz, satirlar, SIMDI), (Sayaclar{2, 1, 0, 0, 0}));
        const Json once = havuz;

        Json ikinci = satirlar;
        // The declaration id and the approval time stay as they were, so the row is still the same
        // version. What changes is a description, an empty name and a message count, which tests
        // refreshing and the protection of the name separately.
        ikinci[0]["beyanDurumAciklama"] = "Onaylandı (tekrar)";
        ikinci[0]["mukellefAdi"] = "";
        ikinci[0]["mesajSayisi"] = 3;
        QCOMPARE(birlestir(havuz, ikinci, SONRA), Sayaclar{});
        Json& k = havuz["kayitlar"]["1234567890|KDV1|2026-08"];
        QCOMPARE(qs(k["son_sorgu"]), SONRA);
        QCOMPARE(qs(k["ilk_gorulme"]), SIMDI);
        QCOMPARE(qs(k["onay"]["aciklama"]), QStringLiteral("Onaylandı (tekrar)"));
        QCOMPARE(qs(k["firma"]), QStringLiteral("ORNEK TICARET LTD"));  // an empty name does not overwrite
        QCOMPARE(k["velon"]["mesajSayisi"], Json(3));
        // Nothing else moved.
        Json beklenen = once;
        // The expected pool is rebuilt from the first snapshot. The three records behind the rows,
        // the SGK companion included, get the new query time; the portal record does not, because
        // no row mentioned it. Comparing the whole pool then catches any other change.
        for (const char* a : {"1234567890|KDV1|2026-08", "1234567890|MUHSGK|2026-08", "1234567890|SGK|2026-08"})
            beklenen["kayitlar"][a]["son_sorgu"] = SONRA.toStdString();
        beklenen["kayitlar"]["1234567890|KDV1|2026-08"]["onay"]["aciklama"] = "Onaylandı (tekrar)";
        beklenen["kayitlar"]["1234567890|KDV1|2026-08"]["velon"]["mesajSayisi"] = 3;
        JSON_ESIT(havuz, beklenen);
    }

    // The two versions must end up in the same order whichever arrives first. The forward half
    // also checks what happens to files, accrual and error when a correction pushes the current
    // version into the history.
    void duzeltme_iki_sirada_ayni_surumler() {
        Ortam o;
        // Forward: the first version with its files on disk, then the correction.
        Json ileri = bos_havuz();
        birlestir(ileri, Json::array({satir("B1")}), SIMDI, o.klasor);
        // k stays a reference into the pool while further merges run, so the checks below rely on
        // the merge changing this record in place rather than putting a new one under the key.
        Json& k = ileri["kayitlar"]["1234567890|KDV1|2026-08"];
        const QString hedef = klasor_yolu(o.klasor, k);
        // Puts both documents where the record says they are: a real file in the target folder and
        // its path relative to the declaration files folder in dosyalar. The merge is given that
        // folder too, so it can rename the files along with the record.
        for (const QString& belge : {BELGE_BEYANNAME, BELGE_TAHAKKUK}) {
            QVERIFY(test_destek::dosya_yaz(hedef + "/" + dosya_adi(k, belge), belge.toUtf8()));
            k["dosyalar"][belge.toStdString()] = QString("2026/Ağustos/KDV/" + dosya_adi(k, belge)).toStdString();
        }
        // The accrual and the download error belong to the first version. After the correction the
        // accrual must be found in the history entry and the error must be gone from the record.
        k["tahakkuk"] = {{"toplam", 100.0}, {"okundu", true}};
        k["indirme_hatasi"] = "eski hata";
        QCOMPARE(birlestir(ileri, Json::array({satir("B2", "KDV1", "27/09/2026 09:00:00")}), SONRA, o.klasor),
                 (Sayaclar{0, 0, 1, 0, 0}));
        QVERIFY(!k.contains("indirme_hatasi"));
        JSON_ESIT(k["dosyalar"], Json::object());
        JSON_ESIT(k["tahakkuk"], Json::object());
        QCOMPARE(k["gecmis"].size(), std::size_t(1));
        const Json& eski = k["gecmis"][0];
        // The suffix comes from the approval time of the old version: 2026-09-26 12:10:05 becomes
        // 20260926-1210. This frees the plain name for the files of the correction.
        QCOMPARE(qs(eski["dosyalar"]["beyanname"]),
                 QStringLiteral("2026/Ağustos/KDV/ORNEK TICARET LTD_KDV1_2026-08_beyanname_20260926-1210.pdf"));
        QCOMPARE(eski["tahakkuk"]["toplam"], Json(100.0));
        // Exactly two files remain, both under the dated names, so the old documents were renamed
        // rather than copied.
        QCOMPARE(dosyalar(o.klasor),
                 (QStringList{"2026/Ağustos/KDV/ORNEK TICARET LTD_KDV1_2026-08_beyanname_20260926-1210.pdf",
                              "2026/Ağustos/KDV/ORNEK TICARET LTD_KDV1_2026-08_tahakkuk_20260926-1210.pdf"}));
        // The first version seen again changes only its history entry.
        QCOMPARE(birlestir(ileri, Json::array({satir("B1")}), SONRA, o.klasor), Sayaclar{});
        // The history entry is recognised by its declaration id, so seeing B1 again adds no second
        // one.
        QCOMPARE(k["gecmis"].size(), std::size_t(1));

        // Backward: the correction first, then the first version as an older one.
        Json geri = bos_havuz();
        birlestir(geri, Json::array({satir("B2", "KDV1", "27/09/2026 09:00:00")}), SIMDI, o.klasor);
        QCOMPARE(birlestir(geri, Json::array({satir("B1")}), SIMDI, o.klasor), (Sayaclar{0, 0, 0, 1, 0}));

        // Reduces a record to label, time and id for each version. Files are left out because the
        // two orders differ there: the forward pool had documents for B1, the backward one never
        // did.
        auto surum_ozeti = [](const Json& kayit) {
            QStringList l;
            for (const Surum& s : surumler(kayit)) l << s.etiket + "|" + s.zaman + "|" + qs(s.oid);
            return l;
        };
        const QStringList beklenen{"Asıl|2026-09-26 12:10:05|B1", "Düzeltme 1|2026-09-27 09:00:00|B2"};
        QCOMPARE(surum_ozeti(k), beklenen);
        QCOMPARE(surum_ozeti(geri["kayitlar"]["1234567890|KDV1|2026-08"]), beklenen);
        JSON_ESIT(geri["kayitlar"]["1234567890|KDV1|2026-08"]["gecmis"][0]["dosyalar"], Json::object());
    }

    // Covers adoption in two places: the current version of a portal record, and an entry in its
    // history. Adoption replaces the accrual id "GT" and takes over Velon's time and name, but the
    // record keeps its original source.
    void portal_kayitlari() {
        // Adopted in the same minute: the record carries the Velon id now, no version added.
        Json havuz = kucuk_havuz();
        birlestir(havuz, Json::array({satir("V1", "KDV1", "26/09/2026 12:10:05", "5555555555")}), SIMDI);
        const Json& k = havuz["kayitlar"]["5555555555|KDV1|2026-08"];
        QCOMPARE(k["velon"]["beyanOid"], Json("V1"));
        QCOMPARE(k["velon"]["tahakkukOid"], Json("T-V1"));
        QCOMPARE(qs(k["onay"]["zaman"]), QStringLiteral("2026-09-26 12:10:05"));
        QCOMPARE(qs(k["firma"]), QStringLiteral("ORNEK TICARET LTD"));
        QCOMPARE(qs(k["kaynak"]), QStringLiteral("e-Beyanname"));
        JSON_ESIT(k["gecmis"], Json::array());

        // A history entry known only from the tax portal takes the Velon id of its minute.
        Json h = kucuk_havuz();
        // Here the record already has a current Velon version, V2 of 28 September, so the row of
        // 26 September cannot adopt it and has to find its match in the history.
        Json& p = h["kayitlar"]["5555555555|KDV1|2026-08"];
        p["velon"] = {{"beyanOid", "V2"}};
        p["onay"]["zaman"] = "2026-09-28 08:00:00";
        // The entry has no declaration id and a time 54 seconds after the row's, yet within the
        // same minute, so the row fills it in. No counter moves, because no version is added.
        p["gecmis"] = Json::array({{{"zaman", "2026-09-26 12:10:59"}, {"beyanOid", nullptr}, {"onay", Json::object()},
                                     {"velon", {{"tahakkukOid", "GT"}}}}});
        QCOMPARE(birlestir(h, Json::array({satir("V1", "KDV1", "26/09/2026 12:10:05", "5555555555")}), SIMDI),
                 Sayaclar{});
        const Json& e = p["gecmis"][0];
        QCOMPARE(e["beyanOid"], Json("V1"));
        QCOMPARE(e["velon"]["beyanOid"], Json("V1"));
        QCOMPARE(e["velon"]["tahakkukOid"], Json("T-V1"));
        QCOMPARE(qs(e["onay"]["zaman"]), QStringLiteral("2026-09-26 12:10:05"));
        // The current version must not be touched while the history entry is completed.
        QCOMPARE(p["velon"]["beyanOid"], Json("V2"));
    }

    // An SGK record keeps no versions of its own. When a newer declaration arrives it is switched
    // to that one and emptied, and the older version is found in the history of the MUHSGK record
    // alone.
    void sgk_surumu() {
        Json havuz = bos_havuz();
        birlestir(havuz, Json::array({muhsgk("M1", 1)}), SIMDI);
        Json& g = havuz["kayitlar"]["1234567890|SGK|2026-08"];
        // Gives the record data that belongs to M1. If any of it survived the switch to M2, the
        // old declaration's files, total or error would appear under the new one.
        g["dosyalar"] = {{"isyerleri", Json::array({{{"sira", 1}}})}};
        g["tahakkuk"] = {{"toplam", 5.0}};
        g["indirme_hatasi"] = "ZIP inmedi";
        birlestir(havuz, Json::array({muhsgk("M2", 1, "28/09/2026 10:00:00")}), SONRA);
        QCOMPARE(g["ana_oid"], Json("M2"));
        QCOMPARE(g["velon"]["beyanOid"], Json("M2"));
        JSON_ESIT(g["dosyalar"], Json::parse(R"({"isyerleri": []})"));
        JSON_ESIT(g["tahakkuk"], Json::object());
        QVERIFY(!g.contains("indirme_hatasi"));
        JSON_ESIT(g["gecmis"], Json::array());
        QCOMPARE(havuz["kayitlar"]["1234567890|MUHSGK|2026-08"]["gecmis"].size(), std::size_t(1));
    }

    // ---- Customer lists ----

    void musteri_listeleri() {
        // The result has three entries from four rows. Spaces inside a number are dropped, row 12
        // has no number and is skipped, row 13 is entered under both its tax and identity number,
        // and row 14 repeats the first number and loses to the earlier row. An empty long name
        // falls back to the short one, and the class 3 is stored as text.
        const Json tablo = Json::parse(R"([
            {"sirket_id": "11", "kisa_ad": "ORNEK", "uzun_ad": "ORNEK TICARET LTD", "vergi_no": "123 456 7890", "tc": "", "sinif": 3},
            {"sirket_id": "12", "kisa_ad": "ADSIZ", "uzun_ad": "", "vergi_no": "", "tc": ""},
            {"sirket_id": "13", "kisa_ad": "AHMET", "uzun_ad": "", "vergi_no": "9876543210", "tc": "12345678901"},
            {"sirket_id": "14", "kisa_ad": "TEKRAR", "vergi_no": "1234567890"}])");
        Json havuz = bos_havuz();
        QCOMPARE(musterileri_isle(havuz, tablo, "2026"), 3);
        JSON_ESIT(havuz["musteriler"], Json::parse(R"({
            "1234567890": {"ad": "ORNEK TICARET LTD", "kisa_ad": "ORNEK", "sirket_id": "11", "sinif": "3"},
            "9876543210": {"ad": "AHMET", "kisa_ad": "AHMET", "sirket_id": "13", "sinif": ""},
            "12345678901": {"ad": "AHMET", "kisa_ad": "AHMET", "sirket_id": "13", "sinif": ""}})"));
        QCOMPARE(qs(havuz["son_yil"]), QStringLiteral("2026"));
        // An empty table, or one without numbers, keeps the list and its year.
        const Json once = havuz;
        // A table that yields no customer must not wipe a list read earlier, so the call returns 0
        // and leaves even the year alone. A dash does not count as a number.
        QCOMPARE(musterileri_isle(havuz, Json::array(), "2027"), 0);
        QCOMPARE(musterileri_isle(havuz, Json::parse(R"([{"kisa_ad": "X", "vergi_no": "-", "tc": ""}])"), "2027"), 0);
        JSON_ESIT(havuz, once);
        // Without a year the year stays.
        QCOMPARE(musterileri_isle(havuz, Json::parse(R"([{"kisa_ad": "Y", "vergi_no": "111"}])"), ""), 1);
        QCOMPARE(qs(havuz["son_yil"]), QStringLiteral("2026"));

        // musterileri_ekle adds to a list that already exists. It does nothing when the pool has
        // no customers yet, which the first check shows.
        const Json kismi = Json::parse(R"([{"sirket_id": "99", "kisa_ad": "YENI", "vergi_no": "2222222222"},
                                           {"sirket_id": "98", "kisa_ad": "BASKA AD", "vergi_no": "111"}])");
        Json yok = bos_havuz();
        QCOMPARE(musterileri_ekle(yok, kismi, "2026"), 0);
        JSON_ESIT(yok, bos_havuz());
        Json h = bos_havuz();
        musterileri_isle(h, tablo, "2025");
        const Json h_once = h;
        // The list was read for 2025 and the partial table is for 2026, so nothing is added:
        // customers of different years are not mixed.
        QCOMPARE(musterileri_ekle(h, kismi, "2026"), 0);
        JSON_ESIT(h, h_once);
        // With matching years the unknown number is added and the known one keeps its earlier
        // name. Hence the return value 1 and four entries in the end, three from the table plus
        // one.
        QCOMPARE(musterileri_ekle(h, Json::parse(R"([{"kisa_ad": "Z", "vergi_no": "1234567890"},
                                                    {"kisa_ad": "YENI", "vergi_no": "2222222222"}])"),
                                  "2025"),
                 1);
        QCOMPARE(qs(h["musteriler"]["1234567890"]["kisa_ad"]), QStringLiteral("ORNEK"));
        QCOMPARE(qs(h["musteriler"]["2222222222"]["kisa_ad"]), QStringLiteral("YENI"));
        QCOMPARE(qs(h["son_yil"]), QStringLiteral("2025"));
        QCOMPARE(h["musteriler"].size(), std::size_t(4));
    }

    // ---- Processing a result ----

    void sonucu_isle() {
        // Runs a whole result with one example of each outcome. Two archives are filed (B1 and the
        // SGK set of M1), one download failed, one id is unknown, two paths are not accepted and
        // one archive was never matched by the robot.
        Ortam o;
        arsiv_yaz(o.gecici + "/B1_BEYAN.zip",
                  {{"ORNEK_BYN_1.pdf", "beyanname"}, {"ORNEK_THK_1.pdf", fis_pdf(o.gecici)}});
        arsiv_yaz(o.gecici + "/M1_SGK.zip", {{"ORNEK_THK_1.pdf", sgk_pdf(o.gecici)}, {"ORNEK_HZM_1.pdf", "hizmet"}});
        arsiv_yaz(o.gecici + "/X9_BEYAN.zip", {{"X_BYN_1.pdf", "x"}});
        arsiv_yaz(o.gecici + "/eslesmeyen_1_x.zip", {{"Y_BYN_1.pdf", "y"}});
        // The archive outside the robot folder really exists, so its refusal cannot be mistaken
        // for a missing file. The one in the subfolder shows that lying somewhere below the robot
        // folder is not enough either.
        QDir().mkpath(o.kok.yol("disari"));
        arsiv_yaz(o.kok.yol("disari/K2_BEYAN.zip"), {{"K_BYN_1.pdf", "k"}});
        QVERIFY(test_destek::dosya_yaz(o.gecici + "/bir_klasor/icinde.zip", "z"));

        Json m1 = muhsgk("M1", 1);
        // A separate taxpayer with a name of its own, so that the problem lines can be assigned to
        // this record without doubt.
        Json k2 = satir("K2", "KDV1", "26/09/2026 12:10:05", "7777777777");
        k2["mukellefAdi"] = "KARDES LTD";
        // The archive paths come in several forms: absolute for B1, a bare name for M1, and a
        // relative path leading out through ".." for K2. Among the workplaces, the extra field and
        // the entry without a company are expected to disappear. X9 has no row, so its download
        // belongs to no record.
        const Json sonuc{
            {"sorgu", {{"ilk", "01/09/2026"}, {"son", "30/09/2026"}, {"durum", "2"}, {"ay", "8"}, {"yil", "2026"}}},
            {"yil", 2026},
            {"musteriler", Json::parse(R"([{"sirket_id": "11", "kisa_ad": "ORNEK", "uzun_ad": "ORNEK TICARET LTD",
                                            "vergi_no": "1234567890", "tc": ""}])")},
            {"sgk_isyerleri", Json::parse(R"([{"sirket": "ORNEK", "isyeri": "MERKEZ", "fazla": 1},
                                               {"isyeri": "SAHIPSIZ"}])")},
            {"satirlar", Json::array({satir("B1"), m1, k2})},
            {"indirilen", Json::array({
                              {{"oid", "B1"}, {"tur", "beyan"}, {"zip", QString(o.gecici + "/B1_BEYAN.zip").toStdString()}, {"hata", ""}},
                              {{"oid", "M1"}, {"tur", "sgk"}, {"zip", "M1_SGK.zip"}, {"hata", ""}},
                              {{"oid", "M1"}, {"tur", "beyan"}, {"zip", ""},
                               {"hata", "Velon bu dosyada takıldı (sunucu cevap vermedi) — Velon'dan istenmedi"}},
                              {{"oid", "X9"}, {"tur", "beyan"}, {"zip", QString(o.gecici + "/X9_BEYAN.zip").toStdString()}, {"hata", ""}},
                              {{"oid", "K2"}, {"tur", "beyan"}, {"zip", "../disari/K2_BEYAN.zip"}, {"hata", ""}},
                              {{"oid", "K2"}, {"tur", "beyan"}, {"zip", QString(o.gecici + "/bir_klasor/icinde.zip").toStdString()}, {"hata", ""}},
                          })},
            {"notlar", Json::array({"GİB'den Getir tamamlanmadı: zaman aşımı", "Müşteri listesi okunamadı (sınıf)"})}};
        const Sonuc r = o.isle(sonuc, {}, true);

        QCOMPARE(r.satir, 3);
        QCOMPARE(r.yeni, 3);
        QCOMPARE(r.sgk, 1);
        QCOMPARE(r.indirilen, 2);
        QCOMPARE(r.musteri, 1);
        QCOMPARE(qs(r.sorgu["ilk"]), QStringLiteral("01/09/2026"));
        const QString eslesmeyen = QDir::toNativeSeparators(o.klasor + "/_eslesmeyen");
        // The order is part of the check: notes first, then the downloads in their order, then the
        // unmatched archives. The second note, about the customer list, does not appear here. K2
        // shows up twice because each of its two downloads is reported.
        QCOMPARE(r.hatalar,
                 (QStringList{"GİB'den Getir tamamlanmadı: zaman aşımı",
                              "ORNEK TICARET LTD: Velon bu dosyada takıldı (sunucu cevap vermedi) — Velon'dan istenmedi",
                              "X9: inen dosyanın kaydı bulunamadı", "KARDES LTD: dosya inmedi", "KARDES LTD: dosya inmedi",
                              "1 ZIP'teki dosya hiçbir beyannameye eşlenemedi — kanıt olarak saklandı: " + eslesmeyen}));
        // The summary adds the SGK record to the new declarations: 3 + 1 = 4. Two sets were filed,
        // and the six problems are the six lines above.
        QCOMPARE(r.ozet(), QStringLiteral("3 satır okundu · 4 yeni beyanname · 2 dosya seti indi · 6 sorun"));

        // Filed archives are gone; the unknown one, the outside one and the folder stay.
        QVERIFY(!QFile::exists(o.gecici + "/B1_BEYAN.zip"));
        QVERIFY(!QFile::exists(o.gecici + "/M1_SGK.zip"));
        QVERIFY(QFile::exists(o.gecici + "/X9_BEYAN.zip"));
        QVERIFY(QFile::exists(o.kok.yol("disari/K2_BEYAN.zip")));
        QVERIFY(QFile::exists(o.gecici + "/bir_klasor/icinde.zip"));
        QVERIFY(!QFile::exists(o.gecici + "/eslesmeyen_1_x.zip"));
        const QStringList tasinan = QDir(o.klasor + "/_eslesmeyen").entryList(QDir::Files);
        QCOMPARE(tasinan.size(), 1);
        // eslesmeyenleri_tasi is given no clock value, so the time put before the name cannot be
        // predicted here and is checked by its shape.
        QVERIFY2(QRegularExpression("^\\d{8}_\\d{6}_eslesmeyen_1_x\\.zip$").match(tasinan[0]).hasMatch(),
                 qPrintable(tasinan[0]));

        const Json h = o.oku();
        const Json& b1 = h["kayitlar"]["1234567890|KDV1|2026-08"];
        QCOMPARE(qs(b1["dosyalar"]["beyanname"]), QStringLiteral("2026/Ağustos/KDV/ORNEK TICARET LTD_KDV1_2026-08_beyanname.pdf"));
        QCOMPARE(test_destek::dosya_oku(o.klasor + "/" + qs(b1["dosyalar"]["beyanname"])), QByteArray("beyanname"));
        QCOMPARE(b1["tahakkuk"]["toplam"], Json(1234.56));
        const Json& sgk = h["kayitlar"]["1234567890|SGK|2026-08"];
        QCOMPARE(sgk["tahakkuk"]["toplam"], Json(5000.0));
        QCOMPARE(qs(sgk["dosyalar"]["isyerleri"][0]["sicil"]), QStringLiteral("2-1234"));
        // The two downloads of M1 are judged separately: the SGK set was filed under the SGK
        // record, while the failed declaration leaves its message on the MUHSGK record.
        QCOMPARE(qs(h["kayitlar"]["1234567890|MUHSGK|2026-08"]["indirme_hatasi"]),
                 QStringLiteral("Velon bu dosyada takıldı (sunucu cevap vermedi) — Velon'dan istenmedi"));
        QCOMPARE(qs(h["kayitlar"]["7777777777|KDV1|2026-08"]["indirme_hatasi"]), QStringLiteral("dosya inmedi"));
        JSON_ESIT(h["sgk_isyerleri"], Json::parse(R"([{"sirket": "ORNEK", "isyeri": "MERKEZ"}])"));
        QCOMPARE(qs(h["musteriler"]["1234567890"]["ad"]), QStringLiteral("ORNEK TICARET LTD"));
        QCOMPARE(qs(h["son_yil"]), QStringLiteral("2026"));
        QCOMPARE(qs(h["son_alma"]), SIMDI);
        // The fetch record keeps the two dates of the query but not its status, month or year. Its
        // "yeni" is 4 and so includes the SGK record, just as the summary does.
        JSON_ESIT(h["sorgular"], Json::parse(R"([{"zaman": "2026-10-01 10:00:00", "ilk": "01/09/2026",
            "son": "30/09/2026", "satir": 3, "yeni": 4, "indirilen": 2, "otomatik": true}])"));
    }

    // A later successful download has to clear the traces of the earlier failure. The two further
    // fields are planted by hand in between, since this processing alone would not produce them.
    void onceki_indirme_hatasi_temizlenir() {
        Ortam o;
        o.isle(Json{{"satirlar", Json::array({satir("B1")})},
                    {"indirilen", Json::array({{{"oid", "B1"}, {"tur", "beyan"}, {"zip", ""}, {"hata", "ZIP inmedi"}}})}});
        Json h = o.oku();
        QCOMPARE(qs(h["kayitlar"]["1234567890|KDV1|2026-08"]["indirme_hatasi"]), QStringLiteral("ZIP inmedi"));
        QVERIFY(havuz_guncelle(o.havuz(), [](Json& p) {
            p["kayitlar"]["1234567890|KDV1|2026-08"]["dosya_kaynagi"] = "e-Beyanname";
            p["kayitlar"]["1234567890|KDV1|2026-08"]["ebeyan_hatasi"] = "bulunamadı";
            return true;
        }));
        arsiv_yaz(o.gecici + "/B1_BEYAN.zip", {{"ORNEK_BYN_1.pdf", "beyanname"}});
        // The download entry has no "hata" field at all, which must count as no error.
        const Sonuc r = o.isle(Json{{"satirlar", Json::array({satir("B1")})},
                                    {"indirilen", Json::array({{{"oid", "B1"}, {"tur", "beyan"}, {"zip", "B1_BEYAN.zip"}}})}});
        QCOMPARE(r.indirilen, 1);
        QVERIFY(r.hatalar.isEmpty());
        h = o.oku();
        const Json& k = h["kayitlar"]["1234567890|KDV1|2026-08"];
        for (const char* a : {"indirme_hatasi", "dosya_kaynagi", "ebeyan_hatasi"}) QVERIFY2(!k.contains(a), a);
        // A broken archive is one problem, its record keeps what it had.
        QVERIFY(test_destek::dosya_yaz(o.gecici + "/B1_BEYAN.zip", "zip değil"));
        const Sonuc bozuk = o.isle(Json{{"satirlar", Json::array({satir("B1")})},
                                        {"indirilen", Json::array({{{"oid", "B1"}, {"tur", "beyan"}, {"zip", "B1_BEYAN.zip"}}})}});
        QCOMPARE(bozuk.indirilen, 0);
        QCOMPARE(bozuk.hatalar.size(), 1);
        QVERIFY2(bozuk.hatalar[0].startsWith("ORNEK TICARET LTD: ZIP açılamadı: "), qPrintable(bozuk.hatalar[0]));
        // k points into h, which was read before the broken archive was processed, so this
        // compares the state before with the state after. Reading h again above this line would
        // make the check meaningless.
        JSON_ESIT(o.oku()["kayitlar"]["1234567890|KDV1|2026-08"]["dosyalar"], k["dosyalar"]);
    }

    // Archives may arrive for a version that has since become history. The declaration is then
    // filed with its history entry under the dated name, while the SGK set has nowhere to go,
    // because SGK records keep no versions.
    void eski_surumun_arsivleri() {
        Ortam o;
        o.isle(Json{{"satirlar", Json::array({muhsgk("M1", 1), muhsgk("M2", 1, "28/09/2026 10:00:00")})}});
        arsiv_yaz(o.gecici + "/M1_BEYAN.zip", {{"ORNEK_BYN_1.pdf", "asıl beyan"}});
        arsiv_yaz(o.gecici + "/M1_SGK.zip", {{"ORNEK_THK_1.pdf", "eski sgk"}});
        const Json once = o.oku();
        // This result carries no rows, so M1 has to be found in the pool itself by its id, and
        // there in the history.
        const Sonuc r = o.isle(Json{{"indirilen", Json::array({{{"oid", "M1"}, {"tur", "beyan"}, {"zip", "M1_BEYAN.zip"}},
                                                               {{"oid", "M1"}, {"tur", "sgk"}, {"zip", "M1_SGK.zip"}}})}});
        QVERIFY2(r.hatalar.isEmpty(), qPrintable(r.hatalar.join('\n')));
        // Just the declaration counts as filed. The old SGK archive is deleted without being
        // counted or reported as a problem.
        QCOMPARE(r.indirilen, 1);
        QVERIFY(!QFile::exists(o.gecici + "/M1_BEYAN.zip"));
        QVERIFY(!QFile::exists(o.gecici + "/M1_SGK.zip"));
        const Json h = o.oku();
        const Json& k = h["kayitlar"]["1234567890|MUHSGK|2026-08"];
        JSON_ESIT(k["dosyalar"], Json::object());
        const QString yol = qs(k["gecmis"][0]["dosyalar"]["beyanname"]);
        QCOMPARE(yol, QStringLiteral("2026/Ağustos/Muhtasar/ORNEK TICARET LTD_MUHSGK_2026-08_beyanname_20260926-1210.pdf"));
        QCOMPARE(test_destek::dosya_oku(o.klasor + "/" + yol), QByteArray("asıl beyan"));
        // The SGK record of the current version is not touched by the old version's archive.
        JSON_ESIT(h["kayitlar"]["1234567890|SGK|2026-08"], once["kayitlar"]["1234567890|SGK|2026-08"]);
        // The declaration is the single file on disk, which also proves that nothing was unpacked
        // from the old SGK archive.
        QCOMPARE(dosyalar(o.klasor), QStringList{yol});
    }

    void ilerleme() {
        // Sets up two environments alike, so their outcomes can be compared. Of the two downloads
        // one succeeds and one fails, and neither the row nor the archive for B9 exists.
        auto kur = [](Ortam& o) {
            arsiv_yaz(o.gecici + "/B1_BEYAN.zip", {{"ORNEK_BYN_1.pdf", "beyanname"}});
            json_yaz(o.sonuc, Json{{"satirlar", Json::array({satir("B1")})},
                                   {"indirilen", Json::array({{{"oid", "B1"}, {"tur", "beyan"}, {"zip", "B1_BEYAN.zip"}},
                                                              {{"oid", "B9"}, {"tur", "beyan"}, {"hata", "satır bulunamadı"}}})}});
        };
        Ortam a;
        kur(a);
        QList<std::pair<int, QString>> adimlar;
        const Sonuc ra = velon_sonucunu_isle(a.sonuc, a.kok.veri_koku(), a.klasor, SIMDI,
                                             [&](int y, const QString& m) { adimlar.append({y, m}); });
        // Progress counts downloads, not successes: with two entries the first gives 1/2 = 50 and
        // the failed second still gives 100.
        QCOMPARE(adimlar, (QList<std::pair<int, QString>>{{50, "Dosyalar işleniyor (1/2)"}, {100, "Dosyalar işleniyor (2/2)"}}));

        Ortam b;
        kur(b);
        // An exception from the progress callback must not break off the processing. Problems,
        // pool and files are compared with the undisturbed run; the pools can be equal because
        // both runs use the same SIMDI.
        const Sonuc rb = velon_sonucunu_isle(b.sonuc, b.kok.veri_koku(), b.klasor, SIMDI,
                                             [](int, const QString&) { throw std::runtime_error("arayüz gitti"); });
        QCOMPARE(rb.hatalar, ra.hatalar);
        QCOMPARE(rb.indirilen, 1);
        JSON_ESIT(b.oku(), a.oku());
        QCOMPARE(dosyalar(b.klasor), dosyalar(a.klasor));
    }

    void havuz_kilidi_tutulur() {
        // Another writer that comes while the result is processed waits for its end and
        // loses nothing, nor does it make the processing lose anything.
        Ortam o;
        arsiv_yaz(o.gecici + "/B1_BEYAN.zip", {{"ORNEK_BYN_1.pdf", "beyanname"}});
        // Declared outside the callback so that it outlives it and can be joined after the
        // processing. The result holds one download, so the callback runs once; a second call
        // would assign to a thread still running, which ends the program.
        std::thread yazar;
        std::atomic<bool> basladi = false;
        const Sonuc r = o.isle(
            Json{{"satirlar", Json::array({satir("B1")})},
                 {"indirilen", Json::array({{{"oid", "B1"}, {"tur", "beyan"}, {"zip", "B1_BEYAN.zip"}}})}},
            [&](int, const QString&) {
                // The writer starts from the progress callback because that is a moment when the
                // processing is certainly under way.
                yazar = std::thread([&] {
                    basladi = true;
                    havuz_guncelle(o.havuz(), [](Json& h) {
                        h["muhsgk_periyot"]["5555555555"] = "aylik";
                        return true;
                    });
                });
                while (!basladi) std::this_thread::yield();
                // Gives the writer time to reach the pool while the processing is still busy. The
                // flag above tells only that the thread has started, not that it is waiting yet.
                QThread::msleep(50);
            });
        // The join has to come after isle() returns: joining inside the callback would wait for a
        // writer that is itself waiting for the processing to end. It also has to come before the
        // pool is read, so that the writer's change is on disk.
        yazar.join();
        QCOMPARE(r.indirilen, 1);
        const Json h = o.oku();
        QCOMPARE(qs(h["muhsgk_periyot"]["5555555555"]), QStringLiteral("aylik"));
        QVERIFY(h["kayitlar"]["1234567890|KDV1|2026-08"]["dosyalar"].contains("beyanname"));
    }

    void sorgu_kayitlari() {
        Ortam o;
        // Fills the list to its limit of 60 and sets an old fetch time, so that both a run that
        // records nothing and one that pushes out an entry can be seen.
        QVERIFY(havuz_guncelle(o.havuz(), [](Json& h) {
            h["son_alma"] = "2026-01-01 00:00:00";
            for (int i = 0; i < 60; ++i) h["sorgular"].push_back({{"zaman", "eski " + std::to_string(i)}});
            return true;
        }));
        // Nothing asked, nothing read: no fetch record.
        Sonuc r = o.isle(Json::object());
        QCOMPARE(r.ozet(), QStringLiteral("0 satır okundu"));
        QVERIFY(r.hatalar.isEmpty());
        Json h = o.oku();
        QCOMPARE(qs(h["son_alma"]), QStringLiteral("2026-01-01 00:00:00"));
        QCOMPARE(h["sorgular"].size(), std::size_t(60));
        // The 61st record pushes out the oldest.
        r = o.isle(Json{{"sorgu", {{"ilk", "01/09/2026"}}}, {"satirlar", Json::array()}, {"otomatik", true}}, {}, false,
                   SONRA);
        h = o.oku();
        QCOMPARE(qs(h["son_alma"]), SONRA);
        QCOMPARE(h["sorgular"].size(), std::size_t(60));
        // "eski 0" has been dropped, so the list now begins with "eski 1" and the new record
        // stands at index 59.
        QCOMPARE(qs(h["sorgular"][0]["zaman"]), QStringLiteral("eski 1"));
        // A query is enough for a record even when it brought no rows. The missing end date is
        // stored as empty text, and "otomatik" is true because the result itself says so, although
        // the argument was false.
        JSON_ESIT(h["sorgular"][59], Json::parse(R"({"zaman": "2026-10-02 11:00:00", "ilk": "01/09/2026", "son": "",
            "satir": 0, "yeni": 0, "indirilen": 0, "otomatik": true})"));
    }

    // Three unreadable results in turn: no file, JSON cut off in the middle, and valid JSON that
    // is a list instead of an object. Each must throw, and the pool is compared byte by byte to
    // show it was not even rewritten.
    void okunamayan_sonuc() {
        Ortam o;
        QVERIFY(havuz_guncelle(o.havuz(), [](Json& h) {
            h["son_alma"] = "önceki";
            return true;
        }));
        const QByteArray once = test_destek::dosya_oku(o.havuz());
        QVERIFY_THROWS_EXCEPTION(std::exception, velon_sonucunu_isle(o.sonuc, o.kok.veri_koku(), o.klasor, SIMDI));
        QVERIFY(test_destek::dosya_yaz(o.sonuc, "{ \"satirlar\": ["));
        QVERIFY_THROWS_EXCEPTION(std::exception, velon_sonucunu_isle(o.sonuc, o.kok.veri_koku(), o.klasor, SIMDI));
        QVERIFY(test_destek::dosya_yaz(o.sonuc, "[1, 2]"));
        QVERIFY_THROWS_EXCEPTION(std::exception, velon_sonucunu_isle(o.sonuc, o.kok.veri_koku(), o.klasor, SIMDI));
        QCOMPARE(test_destek::dosya_oku(o.havuz()), once);
    }

    void kismi_sonuc_ve_reddedilen_yazma() {
        Ortam o;
        // A result marked as partial is still merged, so the rows that did arrive are not lost.
        const Sonuc kismi = o.isle(Json{{"kismi", true}, {"satirlar", Json::array({satir("B1")})}});
        QCOMPARE(kismi.yeni, 1);
        QVERIFY(o.oku()["kayitlar"].contains("1234567890|KDV1|2026-08"));

        // A pool of a newer schema is never overwritten.
        const QByteArray yeni_surum = R"({"_sema": 2, "kayitlar": {}, "gelecek": true})";
        QVERIFY(test_destek::dosya_yaz(o.havuz(), yeni_surum));
        // A refused write does not throw. It is reported as a problem in the result, and the pool
        // file keeps its exact bytes, including fields this code does not know.
        const Sonuc r = o.isle(Json{{"satirlar", Json::array({satir("B1")})}});
        QCOMPARE(r.hatalar,
                 QStringList{"Havuz yazılamadı (dosya daha yeni bir sürümle yazılmış ya da klasöre yazılamıyor)."});
        QCOMPARE(test_destek::dosya_oku(o.havuz()), yeni_surum);
    }

    void eslesmeyenler_sirayla() {
        Ortam o;
        // With nothing to move, the call returns an empty list and does not create the target
        // folder.
        QCOMPARE(eslesmeyenleri_tasi(o.gecici, o.klasor), QStringList());
        QVERIFY(!QFileInfo::exists(o.klasor + "/_eslesmeyen"));
        // Written out of order to show that the result is sorted by name. The last file lacks the
        // prefix and must stay where it is.
        for (const char* ad : {"eslesmeyen_2_b.zip", "eslesmeyen_eski_1_a.zip", "eslesmeyen_1_c.zip", "baska.zip"})
            QVERIFY(test_destek::dosya_yaz(o.gecici + "/" + ad, ad));
        // A folder whose name carries the prefix must not be moved, since only files are
        // collected.
        QDir().mkpath(o.gecici + "/eslesmeyen_klasor");
        const QStringList l = eslesmeyenleri_tasi(o.gecici, o.klasor);
        QStringList adlar;
        // The prefix is 16 characters long: eight digits, an underscore, six digits and another
        // underscore. Cutting it off leaves the original name.
        for (const QString& y : l) adlar << QFileInfo(y).fileName().mid(16);
        QCOMPARE(adlar, (QStringList{"eslesmeyen_1_c.zip", "eslesmeyen_2_b.zip", "eslesmeyen_eski_1_a.zip"}));
        // Files moved by one call share the same time prefix, so they can be recognised as one
        // group.
        QCOMPARE(QFileInfo(l[0]).fileName().left(16), QFileInfo(l[2]).fileName().left(16));
        QCOMPARE(test_destek::dosya_oku(l[1]), QByteArray("eslesmeyen_2_b.zip"));
        QVERIFY(QFile::exists(o.gecici + "/baska.zip"));
        QVERIFY(QFileInfo(o.gecici + "/eslesmeyen_klasor").isDir());
    }

    void ozet_data() {
        // Counts of zero are left out of the sentence, except for the rows read, which are named
        // even at 0. New declarations and SGK records are added together: 1 + 1 gives 2 in the
        // first row, 0 + 1 gives 1 in the last.
        QTest::addColumn<QList<int>>("sayilar");  // satir, yeni, sgk, guncellenen, surum, indirilen, sorun
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("örnek") << QList<int>{5, 1, 1, 1, 0, 3, 1}
                               << "5 satır okundu · 2 yeni beyanname · 1 güncellendi · 3 dosya seti indi · 1 sorun";
        QTest::newRow("boş") << QList<int>{0, 0, 0, 0, 0, 0, 0} << "0 satır okundu";
        QTest::newRow("yalnız SGK ve sürüm") << QList<int>{2, 0, 1, 0, 1, 0, 0}
                                             << "2 satır okundu · 1 yeni beyanname · 1 eski sürüm (asıl beyan) eklendi";
    }
    void ozet() {
        QFETCH(QList<int>, sayilar);
        QFETCH(QString, beklenen);
        Sonuc r;
        r.satir = sayilar[0];
        r.yeni = sayilar[1];
        r.sgk = sayilar[2];
        r.guncellenen = sayilar[3];
        r.surum = sayilar[4];
        r.indirilen = sayilar[5];
        // The summary uses only the number of problems, so the text does not matter here.
        for (int i = 0; i < sayilar[6]; ++i) r.hatalar << "x";
        QCOMPARE(r.ozet(), beklenen);
    }

    // ---- Views ----

    void gorunum_kurallari_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QList<bool>>("kural");
        // An empty code behaves like "etkin": neither old nor hidden records are shown. The last
        // view sets all three flags, because hidden records can be shown alone only if old and
        // hidden ones are let through first.
        QTest::newRow("boş") << "" << QList<bool>{false, false, false};
        QTest::newRow("etkin") << "etkin" << QList<bool>{false, false, false};
        QTest::newRow("eski") << "eski" << QList<bool>{true, false, false};
        QTest::newRow("gizli") << "gizli" << QList<bool>{false, true, false};
        QTest::newRow("tumu") << "tumu" << QList<bool>{true, true, false};
        QTest::newRow("yalniz_gizli") << "yalniz_gizli" << QList<bool>{true, true, true};
    }
    void gorunum_kurallari() {
        QFETCH(QString, kod);
        QFETCH(QList<bool>, kural);
        const GorunumKurali k = gorunum_kurali(kod);
        QCOMPARE((QList<bool>{k.eski, k.gizli, k.yalniz_gizli}), kural);
        QCOMPARE(GORUNUMLER(), (QStringList{"etkin", "eski", "gizli", "tumu", "yalniz_gizli"}));
    }
};

// The PDF fixture writer needs the GUI application (fonts).
QTEST_MAIN(TstBeyannameTakipVelon)
#include "tst_beyanname_takip_velon.moc"
