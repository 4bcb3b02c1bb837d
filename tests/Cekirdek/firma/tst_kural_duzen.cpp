// The rule-file writer (two spaces, short text lists folded onto one line up to 96
// characters, final line ending, failures to the caller) and the chart code list.
#include "Banka_Aktarim/kurallar.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <filesystem>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

// The expected file text: `\n` as this platform writes text.
QByteArray metin(const char* m) {
    // The text handed in must use bare `\n`: a `\r\n` already in it would become `\r\r\n` where
    // the platform writes CRLF.
    QByteArray b(m);
    if (altyapi::METIN_CRLF) b.replace("\n", "\r\n");
    return b;
}

// Returns the raw bytes found on disk rather than parsed JSON, so that indentation, line endings
// and the final newline all take part in the comparison. The file name is fixed, so a second call
// under the same root writes over the first result.
QByteArray yaz_oku(const GeciciKok& kok, const Json& veri) {
    const QString yol = kok.yol(QStringLiteral("kural.json"));
    kural_duzen::_yaz(yol, veri);
    return test_destek::dosya_oku(yol);
}

// A rule file with the given rules (and a hand-added key before them).
Json kural_dosyasi(const char* kurallar) {
    // The whole "kurallar" list is replaced, so whatever rules ana_kural supplies do not count in
    // a test; only the rest of its keys stay.
    Json k = FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR1", "320.99");
    k["kurallar"] = Json::parse(kurallar);
    return k;
}

// Reads the disk again at each call, so a check made after an edit sees what was really written.
Json dosya(const QString& yol) { return Json::parse(test_destek::dosya_oku(yol).toStdString()); }
// Returned by value on purpose: the list lives inside the temporary that dosya returns, and a
// reference to it would dangle once this function ends.
Json kurallar(const QString& yol) { return dosya(yol)["kurallar"]; }

// Gives the keys in iteration order, which lets a test pin the order of an entry's fields and not
// just their presence.
QStringList anahtarlari(const Json& j) {
    QStringList l;
    for (auto it = j.begin(); it != j.end(); ++it) l << QString::fromStdString(it.key());
    return l;
}

// "sira:ad" of every entry in list order.
QStringList liste_adlari(const QString& yol) {
    // A missing number reads as 0 and a missing name as empty text, so the entry
    // {"sira":1,"tip":"hesap_plani_cari"} comes out as "1:". That is why the expected lists below
    // hold a bare "1:" or "2:" for the cari rule.
    QStringList l;
    for (const Json& e : kurallar(yol))
        l << QStringLiteral("%1:%2").arg(e.value("sira", 0)).arg(QString::fromStdString(e.value("ad", std::string())));
    return l;
}
// The same after sorting by sira.
QStringList adlar(const QString& yol) {
    QStringList l = liste_adlari(yol);
    // Compares the part before the first colon as a number, since as text "10:" would come before
    // "2:". The sort is stable, so entries with the same number keep their list order.
    std::stable_sort(l.begin(), l.end(), [](const QString& a, const QString& b) {
        return a.section(u':', 0, 0).toInt() < b.section(u':', 0, 0).toInt();
    });
    return l;
}

} // namespace

// Each test slot builds its own temporary root and, where needed, its own firm in it, so the slots
// share no files and can run alone or in any order. A slot ending in _data supplies the rows for
// the slot of the same name without that ending.
class TstKuralDuzen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Covers the shapes the writer has to tell apart. Lists made only of texts fold; number lists
    // and mixed lists stay open with one item to a line; a list of lists stays open while its
    // inner text lists fold; an empty list or object stays on its line as [] or {}.
    void katlanmis_bicim() {
        GeciciKok kok;
        const Json kural = Json::parse(R"({
            "banka_hesabi": {"kod": "102.01.001", "banka": "Ziraat Bankası"},
            "kurallar": [
                {"sira": 1, "ad": "Banka masrafı", "anahtarlar": ["ÜCRETİ", "KOMİSYON", "MASRAF"], "hesap": "770.01"},
                {"sira": 2, "ad": "Boş", "anahtarlar": []}
            ],
            "ayarlar": {"donem_aylari": ["2026-07", "2026-08"], "sayilar": [1, 2], "karma": ["a", 1],
                        "ic_ice": [["a", "b"], ["c"]], "bos_nesne": {}}
        })");
        QCOMPARE(yaz_oku(kok, kural), metin(R"({
  "banka_hesabi": {
    "kod": "102.01.001",
    "banka": "Ziraat Bankası"
  },
  "kurallar": [
    {
      "sira": 1,
      "ad": "Banka masrafı",
      "anahtarlar": ["ÜCRETİ", "KOMİSYON", "MASRAF"],
      "hesap": "770.01"
    },
    {
      "sira": 2,
      "ad": "Boş",
      "anahtarlar": []
    }
  ],
  "ayarlar": {
    "donem_aylari": ["2026-07", "2026-08"],
    "sayilar": [
      1,
      2
    ],
    "karma": [
      "a",
      1
    ],
    "ic_ice": [
      ["a", "b"],
      ["c"]
    ],
    "bos_nesne": {}
  }
}
)"));
        // The writer must leave no "kural.json.yeni" beside the target after a good write. The
        // pattern check that follows also catches the same name with something added to it, and
        // hidden files.
        QVERIFY(!QFileInfo::exists(kok.yol(QStringLiteral("kural.json.yeni"))));
        QVERIFY(QDir(kok.yol()).entryList({QStringLiteral("kural.json.yeni*")}, QDir::Files | QDir::Hidden).isEmpty());
    }

    // One row on each side of the limit and one on it: 96 characters still fold, 97 do not.
    void katlama_siniri_data() {
        QTest::addColumn<int>("uzunluk");  // characters of the folded line
        QTest::addColumn<bool>("katlanir");
        QTest::newRow("95") << 95 << true;
        QTest::newRow("96") << 96 << true;
        QTest::newRow("97") << 97 << false;
    }
    void katlama_siniri() {
        QFETCH(int, uzunluk);
        QFETCH(bool, katlanir);
        GeciciKok kok;
        // `  "a": ["<ş…>", "b"],` — 17 characters besides the run of ş; the run is two bytes a
        // character, so a byte count would never fold it.
        const QString uzun(uzunluk - 17, QChar(u'ş'));
        Json veri = Json::object();
        veri["a"] = Json::array({altyapi::ss(uzun), "b"});
        // A second key has to follow "a": it puts the comma at the end of the folded line, and
        // that comma is one of the 17 fixed characters. Without it the line would be one character
        // shorter and the limit would be tested in the wrong place.
        veri["z"] = 1;
        const QByteArray katli = "  \"a\": [\"" + uzun.toUtf8() + "\", \"b\"],";
        // Checks the test's own arithmetic first. If the fixed part of the line changed without
        // the 17, this fails rather than the limit quietly moving.
        QCOMPARE(QString::fromUtf8(katli).size(), uzunluk);
        const QByteArray b = yaz_oku(kok, veri);
        const QByteArray beklenen =
            katlanir ? QByteArray("{\n" + katli + "\n  \"z\": 1\n}\n")
                     : QByteArray("{\n  \"a\": [\n    \"" + uzun.toUtf8() + "\",\n    \"b\"\n  ],\n  \"z\": 1\n}\n");
        QCOMPARE(b, metin(beklenen.constData()));
    }

    // Ties the writer to the engine: a rule added in memory is written in folded form, then loaded
    // by kurallari_yukle from the firm directory, and the key list must come back unchanged,
    // Turkish letters included.
    void motor_geri_okur() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        Json kural = FirmaKurucu::ana_kural(QStringLiteral("102.01.001"), QStringLiteral("Ziraat Bankası - TR000001000123456789012345"),
                                            QStringLiteral("320.99"), QStringLiteral("DEMO"));
        kural["kurallar"].push_back(Json::parse(
            R"({"sira": 5, "ad": "Banka masrafı", "tip": "icerir", "anahtarlar": ["ÜCRETİ", "KOMİSYON", "MASRAF"], "hesap": "770.01"})"));
        const QString yol = f.kural_yaz(kural);
        // Looks at the bytes before loading, because a round trip alone would also pass if the
        // list had been written unfolded.
        QVERIFY(test_destek::dosya_oku(yol).contains("\"anahtarlar\": [\"ÜCRETİ\", \"KOMİSYON\", \"MASRAF\"]"));
        const Json yuklu = banka_aktarim::kurallari_yukle(f.dizin());
        QCOMPARE(yuklu["banka_hesabi"]["kod"], Json("102.01.001"));
        // The comparison inside the loop runs only for a rule with the right name. Without this
        // flag a rule lost on the way would let the test pass with nothing compared.
        bool bulundu = false;
        for (const Json& r : yuklu["kurallar"])
            if (r.value("ad", "") == "Banka masrafı") {
                QCOMPARE(r["anahtarlar"], Json::parse(R"(["ÜCRETİ", "KOMİSYON", "MASRAF"])"));
                bulundu = true;
            }
        QVERIFY(bulundu);
    }

    void hata_cagirana_gider() {
        GeciciKok kok;
        // A replace that fails leaves the target as it was.
        const QString hedef = kok.yol(QStringLiteral("kural.json"));
        // A directory stands where the target file should go, so putting the new file in its place
        // has to fail.
        QVERIFY(QDir().mkpath(hedef));
        QVERIFY(test_destek::dosya_yaz(hedef + QStringLiteral("/icinde.txt"), "eski"));
        try {
            kural_duzen::_yaz(hedef, Json{{"a", 1}});
            // Reached only if no exception came. QFAIL marks the test as failed and leaves the
            // slot, so a silent write error cannot pass.
            QFAIL("yazım hata vermedi");
        } catch (const std::filesystem::filesystem_error& e) {
            // The exception's first path has to be the target the caller asked for, so that a
            // message built from it names a file the user knows.
            QCOMPARE(QString::fromStdU16String(e.path1().u16string()), hedef);
        }
        QCOMPARE(test_destek::dosya_oku(hedef + QStringLiteral("/icinde.txt")), QByteArray("eski"));
    }

    // The plan is written out of order and must come back sorted by code as text, where
    // "102.01.001" precedes "102.010" because a dot sorts before a digit. The third field is true
    // for a code with nothing beneath it.
    void hesap_plani_kodlari() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        f.plan_yaz({{"320.99", "BEKLEYEN"},
                    {"102.01.001", "ZİRAAT"},
                    {"102", "BANKALAR"},
                    {"100", "KASA"},
                    {"102.01", "VADESİZ"},
                    {"102.010", "BAŞKA"},
                    {"320", "SATICILAR"}});
        // "102.010" begins with the same characters as "102.01" but is not its child; a child
        // needs the dot after the parent's code. "102.01" is false here only because of
        // "102.01.001".
        const QList<kural_duzen::PlanSatiri> beklenen{
            {"100", "KASA", true},           {"102", "BANKALAR", false}, {"102.01", "VADESİZ", false},
            {"102.01.001", "ZİRAAT", true}, {"102.010", "BAŞKA", true}, {"320", "SATICILAR", false},
            {"320.99", "BEKLEYEN", true}};
        QCOMPARE(kural_duzen::hesap_plani_kodlari(f.dizin()), beklenen);
    }

    // Two failures with different sentences: no plan at all, and a plan that yields no codes. The
    // first call must come before plan_yaz, while the firm still has no plan. Only the start of
    // each sentence is pinned.
    void plansiz_firma_durur() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        try {
            kural_duzen::hesap_plani_kodlari(f.dizin());
            QFAIL("plan yokken durmadı");
        } catch (const MotorHatasi& e) {
            QVERIFY2(e.cumle().startsWith(QStringLiteral("HATA: hesap planı bulunamadı")), qPrintable(e.cumle()));
        }
        // A workbook from which no code can be read.
        f.plan_yaz({{"KOD YOK", "ad"}});
        try {
            kural_duzen::hesap_plani_kodlari(f.dizin());
            QFAIL("kodsuz planda durmadı");
        } catch (const MotorHatasi& e) {
            QVERIFY2(e.cumle().startsWith(QStringLiteral("HATA: Hesap planı okunamadı")), qPrintable(e.cumle()));
        }
    }

    // ---- Rule editing ----

    void sil_ve_geri_al() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        const QString yol = f.kural_yaz(kural_dosyasi(R"([{"sira":1,"tip":"hesap_plani_cari","hesap":null},
            {"sira":2,"ad":"A","tip":"icerir","anahtarlar":["AAA"],"hesap":"770.01","not":"elle"},
            {"sira":3,"ad":"B","tip":"icerir","anahtarlar":["BBB"],"hesap":"770.02"}])"));
        // Removing number 2 closes the gap, so B goes from 3 to 2. The returned record keeps what
        // undo needs: the old number, the complete rule with its hand-added "not", and the path of
        // the archive copy.
        const kural_duzen::SilinenKural a = kural_duzen::kural_sil(yol, 2);
        QCOMPARE(adlar(yol), (QStringList{"1:", "2:B"}));
        QCOMPARE(a.sira, 2);
        QCOMPARE(a.metin(), QStringLiteral("A"));
        QCOMPARE(a.kural["not"], Json("elle"));
        QVERIFY(QFileInfo::exists(a.arsiv_yolu));
        QCOMPARE(QFileInfo(a.arsiv_yolu).absolutePath(), QDir(f.dizin()).filePath("Firma_Ozel_Kurallar/.Eski"));
        // The archive name carries date and time only down to the second, which is why two quick
        // deletions need the extra name check further down.
        QVERIFY(QRegularExpression("^silinen_kural \\d{8}_\\d{6}\\.json$").match(QFileInfo(a.arsiv_yolu).fileName()).hasMatch());
        const Json arsiv = Json::parse(test_destek::dosya_oku(a.arsiv_yolu).toStdString());
        // Pins the fields of the archive copy and their order. "kaynak" holds the bare file name,
        // not the full path.
        QCOMPARE(anahtarlari(arsiv), (QStringList{"silinme", "kaynak", "sira", "kural"}));
        QCOMPARE(arsiv["kaynak"], Json("banka_aktarim_kurallari.json"));
        QCOMPARE(arsiv["kural"], a.kural);

        // Undo puts the rule back at its old number and returns the number it really got; B moves
        // from 2 to 3 again. The archive copy is used up and must be gone afterwards.
        QCOMPARE(kural_duzen::kural_geri_al(yol, a), 2);
        QCOMPARE(adlar(yol), (QStringList{"1:", "2:A", "3:B"}));
        QCOMPARE(kurallar(yol)[1]["not"], Json("elle"));
        QVERIFY(!QFileInfo::exists(a.arsiv_yolu));

        // A place beyond the end after later deletions: the end. Two copies in one second
        // get different names.
        const kural_duzen::SilinenKural b = kural_duzen::kural_sil(yol, 3);
        // B left from place 3 and then A from place 2, so only the cari rule remains. Restoring B
        // at 3 would leave a gap, so it is placed at the end and 2 is returned.
        const kural_duzen::SilinenKural a2 = kural_duzen::kural_sil(yol, 2);
        QVERIFY(!b.arsiv_yolu.isEmpty() && !a2.arsiv_yolu.isEmpty() && b.arsiv_yolu != a2.arsiv_yolu);
        QCOMPARE(kural_duzen::kural_geri_al(yol, b), 2);
        QCOMPARE(adlar(yol), (QStringList{"1:", "2:B"}));
    }

    void sil_liste_sirasiyla_numaralar() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        // List order differs from the numbers: the rest is numbered by list position.
        QString yol = f.json_yaz("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json", kural_dosyasi(R"([
            {"sira":3,"ad":"X","tip":"icerir","anahtarlar":["X"],"hesap":"1.1"},
            {"sira":1,"tip":"hesap_plani_cari"},
            {"sira":2,"ad":"Y","tip":"icerir","anahtarlar":["Y"],"hesap":"1.1"},
            {"sira":5,"ad":"Z","tip":"icerir","anahtarlar":["Z"],"hesap":"1.1"}])"));
        // The argument is the rule's number, not its place: number 2 is Y, third in the list. X,
        // the cari rule and Z remain in that order and become 1, 2 and 3, although they were 3, 1
        // and 5.
        kural_duzen::kural_sil(yol, 2);
        QCOMPARE(liste_adlari(yol), (QStringList{"1:X", "2:", "3:Z"}));
        // A repeated number loses only its first entry, the one the undo record holds.
        yol = f.json_yaz("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json", kural_dosyasi(R"([
            {"sira":1,"tip":"hesap_plani_cari"},
            {"sira":2,"ad":"A","tip":"icerir","anahtarlar":["A"],"hesap":"1.1"},
            {"sira":2,"ad":"B","tip":"icerir","anahtarlar":["B"],"hesap":"1.1"},
            {"sira":3,"ad":"C","tip":"icerir","anahtarlar":["C"],"hesap":"1.1"}])"));
        // A and B both carry number 2. Only A goes; B keeps its place and stays 2, and C stays 3.
        // Removing both would lose B for good, as the record can restore just one rule.
        const kural_duzen::SilinenKural s = kural_duzen::kural_sil(yol, 2);
        QCOMPARE(s.ad, QStringLiteral("A"));
        QCOMPARE(liste_adlari(yol), (QStringList{"1:", "2:B", "3:C"}));
    }

    // "yon" is -1 for one place up and 1 for one place down. Moving past either end, or naming a
    // number that is not in the list, is no error but leaves the file alone.
    void sirala_data() {
        QTest::addColumn<int>("sira");
        QTest::addColumn<int>("yon");
        QTest::addColumn<QStringList>("sonuc");  // empty: nothing written
        QTest::newRow("ilki yukarı") << 1 << -1 << QStringList();
        QTest::newRow("sonuncu aşağı") << 5 << 1 << QStringList();
        QTest::newRow("olmayan") << 9 << 1 << QStringList();
        QTest::newRow("3 aşağı") << 3 << 1 << QStringList{"1:", "2:A", "3:C", "4:B", "5:D"};
        // The cari rule has no fixed place at the top: moving it or, as here, its neighbour may
        // put a text rule before it.
        QTest::newRow("cari de taşınır") << 2 << -1 << QStringList{"1:A", "2:", "3:B", "4:C", "5:D"};
    }

    void sirala() {
        QFETCH(int, sira);
        QFETCH(int, yon);
        QFETCH(QStringList, sonuc);
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        // Hand-written (lists not folded), so that any write shows in the bytes.
        const QString yol = f.json_yaz("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json", kural_dosyasi(R"([
            {"sira":1,"tip":"hesap_plani_cari"},
            {"sira":2,"ad":"A","tip":"icerir","anahtarlar":["A"],"hesap":"1.1"},
            {"sira":3,"ad":"B","tip":"icerir","anahtarlar":["B"],"hesap":"1.1"},
            {"sira":4,"ad":"C","tip":"icerir","anahtarlar":["C"],"hesap":"1.1"},
            {"sira":5,"ad":"D","tip":"icerir","anahtarlar":["D"],"hesap":"1.1"}])"));
        // Taken before the call so that the rows with an empty result can be compared byte by
        // byte; equal content in another layout would still count as a write.
        const QByteArray once = test_destek::dosya_oku(yol);
        kural_duzen::sirala(yol, sira, yon);
        if (sonuc.isEmpty()) QCOMPARE(test_destek::dosya_oku(yol), once);
        else QCOMPARE(liste_adlari(yol), sonuc);
    }

    void ekle_ve_guncelle() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        Json k = FirmaKurucu::ana_kural("102.01.001", "Ana - TR1", "320.99");
        // With "kurallar" taken out, the first kural_ekle has to create the list itself.
        k.erase("kurallar");
        const QString yol = f.kural_yaz(k);
        // Keys, code and target name are trimmed and blank keys dropped, so three given keys leave
        // just "BSMV". No rule name is given, so one is built from the key, the type and the
        // target name. The return value is the new rule's number.
        QCOMPARE(kural_duzen::kural_ekle(yol, "icerir", {" BSMV ", "", "  "}, " 780.01 ", " KREDİ FAİZ GİDERLERİ "), 1);
        Json e = kurallar(yol)[0];
        QCOMPARE(anahtarlari(e), (QStringList{"sira", "ad", "tip", "anahtarlar", "hesap", "hesap_adi"}));
        QCOMPARE(e, Json::parse(R"({"sira":1,"ad":"BSMV içeren → KREDİ FAİZ GİDERLERİ","tip":"icerir",
                                    "anahtarlar":["BSMV"],"hesap":"780.01","hesap_adi":"KREDİ FAİZ GİDERLERİ"})"));
        QCOMPARE(anahtarlari(dosya(yol)).first(), QStringLiteral("_"));  // the file's other keys stay in order
        // A name given by the caller is trimmed and used in place of a built one.
        QCOMPARE(kural_duzen::kural_ekle(yol, "ile_baslar", {"EFT"}, "770.01", {}, " Elle "), 2);
        QCOMPARE(kurallar(yol)[1]["ad"], Json("Elle"));

        // Only the name of the target: the name stays; keys given: the name is made anew.
        Json d = dosya(yol);
        // A field the editor does not know, added here by hand, which the updates below must carry
        // along.
        d["kurallar"][1]["aciklama"] = "not";
        kural_duzen::_yaz(yol, d);
        // std::nullopt means "leave this field as it is". Only the target's name changes, so the
        // hand-given "Elle" survives.
        kural_duzen::kural_guncelle(yol, 2, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("YENİ AD"));
        QCOMPARE(kurallar(yol)[1]["ad"], Json("Elle"));
        QCOMPARE(kurallar(yol)[1]["hesap_adi"], Json("YENİ AD"));
        // New keys make the old name stale, so it is rebuilt even though it was given by hand. The
        // type was not passed, so the name follows the stored ile_baslar ("ile başlayan").
        kural_duzen::kural_guncelle(yol, 2, std::nullopt, QStringList{" BSMV"}, std::nullopt, QStringLiteral("KREDİ FAİZ GİDERLERİ"));
        e = kurallar(yol)[1];
        QCOMPARE(e["ad"], Json("BSMV ile başlayan → KREDİ FAİZ GİDERLERİ"));
        QCOMPARE(e["anahtarlar"], Json::array({"BSMV"}));
        QCOMPARE(e["aciklama"], Json("not"));
        QCOMPARE(e["sira"], Json(2));
        // A blank name counts as none given, so the name is built again, now with the new type's
        // wording ("içeren").
        kural_duzen::kural_guncelle(yol, 2, QStringLiteral("icerir"), std::nullopt, std::nullopt, std::nullopt, QStringLiteral(" "));
        QCOMPARE(kurallar(yol)[1]["ad"], Json("BSMV içeren → KREDİ FAİZ GİDERLERİ"));
    }

    void reddler_data() {
        // "islem" selects the case in the switch of reddler, so a row and its case must be added
        // or renumbered together. The sentence is compared in full.
        QTest::addColumn<int>("islem");
        QTest::addColumn<QString>("cumle");
        const QString cari_duzen = QStringLiteral(
            "Cari eşleştirme kuralı düzenlenemez — hedefi hesap planındaki cari kartlarından gelir, sabit bir hesabı "
            "yoktur.\n\nBelirli bir unvanı başka hesaba yazdırmak için ONU yakalayan yeni bir 'içerir' kuralı ekleyin; "
            "cari kuralından sonra gelse bile K1 belirsiz kaldığında devreye girer.");
        QTest::newRow("ekle tip") << 0 << "Bu tip arayüzden eklenemez: hesap_plani_cari";
        QTest::newRow("ekle anahtar") << 1 << "En az bir anahtar metin yazın.";
        QTest::newRow("ekle hedef") << 2 << "Hedef hesap kodu boş olamaz.";
        QTest::newRow("güncelle yok") << 3 << "9 numaralı kural bulunamadı.";
        QTest::newRow("güncelle cari") << 4 << cari_duzen;
        QTest::newRow("güncelle tip") << 5 << "Bu tip arayüzden kullanılamaz: xyz";
        QTest::newRow("güncelle anahtar") << 6 << "En az bir anahtar metin yazın.";
        QTest::newRow("güncelle hedef") << 7 << "Hedef hesap kodu boş olamaz.";
        QTest::newRow("sil cari") << 8
                                  << "Cari eşleştirme kuralı silinemez — kaldırılırsa hesap planındaki bütün cariler "
                                     "bekleyen hesaba düşer.";
        QTest::newRow("sil yok") << 9 << "9 numaralı kural bulunamadı.";
        QTest::newRow("yay cari") << 10
                                  << "Cari eşleştirme kuralı yayılmaz — her banka hesabının kural dosyasında zaten "
                                     "vardır ve hedefi hesap planındaki cari kartlarından gelir.";
        QTest::newRow("yay yok") << 11 << "9 numaralı kural bulunamadı.";
        QTest::newRow("geri al boş") << 12 << "Geri alınacak kural kaydı yok.";
        // Shared rules get numbers in the listing but are not entries of the rule file, so a
        // deletion by such a number ends in the usual "not found" sentence.
        QTest::newRow("ortak kural dosyada yok") << 13 << "1001 numaralı kural bulunamadı.";
    }

    void reddler() {
        QFETCH(int, islem);
        QFETCH(QString, cumle);
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        const QString yol = f.kural_yaz(kural_dosyasi(R"([{"sira":1,"tip":"hesap_plani_cari","hesap":null},
            {"sira":2,"ad":"A","tip":"icerir","anahtarlar":["AAA"],"hesap":"770.01"}])"));
        // A second account gives the spread cases a target. With a single file kural_yay has its
        // own answer for "no other account", as yayma shows, and that could hide whether the rule
        // itself was refused.
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.002", "Ek - TR2", "320.99", "F", "E"), "banka_aktarim_kurallari_e.json");
        const QByteArray once = test_destek::dosya_oku(yol);
        try {
            // The cases for one function differ in a single bad input, so that one check is hit at
            // a time: case 5 has good keys but an unknown type, case 6 a good type but blank keys,
            // case 7 good keys but a blank code.
            switch (islem) {
            case 0: kural_duzen::kural_ekle(yol, "hesap_plani_cari", {"A"}, "770.01"); break;
            case 1: kural_duzen::kural_ekle(yol, "icerir", {" ", ""}, "770.01"); break;
            case 2: kural_duzen::kural_ekle(yol, "icerir", {"A"}, " "); break;
            case 3: kural_duzen::kural_guncelle(yol, 9, QStringLiteral("icerir")); break;
            case 4: kural_duzen::kural_guncelle(yol, 1, std::nullopt, QStringList{"A"}); break;
            case 5: kural_duzen::kural_guncelle(yol, 2, QStringLiteral("xyz"), QStringList{"B"}); break;
            case 6: kural_duzen::kural_guncelle(yol, 2, QStringLiteral("ile_baslar"), QStringList{" "}); break;
            case 7: kural_duzen::kural_guncelle(yol, 2, std::nullopt, QStringList{"B"}, QStringLiteral("  ")); break;
            case 8: kural_duzen::kural_sil(yol, 1); break;
            case 9: kural_duzen::kural_sil(yol, 9); break;
            case 10: kural_duzen::kural_yay(yol, 1); break;
            case 11: kural_duzen::kural_yay(yol, 9); break;
            case 12: kural_duzen::kural_geri_al(yol, std::nullopt); break;
            case 13: kural_duzen::kural_sil(yol, 1001); break;
            }
            QFAIL("no refusal");
        } catch (const DegerHatasi& h) {
            QCOMPARE(h.cumle(), cumle);
        }
        // A refusal must come before anything touches the disk: the rule file stays byte for byte
        // the same, and not even the .Eski directory is created, so a refused deletion leaves no
        // archive copy.
        QCOMPARE(test_destek::dosya_oku(yol), once);
        QVERIFY(!QDir(QDir(f.dizin()).filePath("Firma_Ozel_Kurallar/.Eski")).exists());
    }

    void okunamayan_dosya() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        const QByteArray govde = R"({"kurallar":[{"sira":1,"ad":"A","tip":"icerir","anahtarlar":["A"],"hesap":"1.1"}]})";
        // The body is a good rule file; only the three byte-order-mark bytes in front make it
        // unreadable. Listing, adding and moving must all pass the read error on instead of taking
        // the file for an empty one and writing over it.
        const QString yol = f.dosya_yaz("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json", "\xEF\xBB\xBF" + govde);
        QVERIFY_THROWS_EXCEPTION(fis_ortak::JsonOkumaHatasi, kural_duzen::kurallari_listele(yol));
        QVERIFY_THROWS_EXCEPTION(fis_ortak::JsonOkumaHatasi, kural_duzen::kural_ekle(yol, "icerir", {"B"}, "1.2"));
        QVERIFY_THROWS_EXCEPTION(fis_ortak::JsonOkumaHatasi, kural_duzen::sirala(yol, 1, 1));
        QCOMPARE(test_destek::dosya_oku(yol), "\xEF\xBB\xBF" + govde);
        try {
            kural_duzen::kurallari_listele(QDir(f.dizin()).filePath("Firma_Ozel_Kurallar/yok.json"));
            QFAIL("no error");
        } catch (const fis_ortak::JsonOkumaHatasi& h) {
            // A missing file raises the same exception type as a damaged one; dosya_yok() is how a
            // caller tells them apart.
            QVERIFY(h.dosya_yok());
        }
    }

    void yayma() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        const QString ana = f.kural_yaz(kural_dosyasi(R"([{"sira":1,"tip":"hesap_plani_cari"},
            {"sira":2,"ad":"BSMV","tip":"icerir","anahtarlar":["bsmv"],"hesap":"780.01","hesap_adi":"BANKA"}])"));
        // With no other rule file in the firm the spread is not an error: it returns a result
        // whose text says so.
        QCOMPARE(kural_duzen::kural_yay(ana, 2).metin(),
                 QStringLiteral("Bu firmada başka banka hesabı yok — kural zaten tek dosyada."));
        // Same type and keys under folding: updated in place (its number and notes stay).
        const QString e1 = f.kural_yaz(kural_dosyasi(R"([{"sira":1,"tip":"hesap_plani_cari"},
            {"sira":4,"ad":"Eski","tip":"icerir","anahtarlar":["BSMV","Bsmv"],"hesap":"770.01","not":"n"}])"),
                                       "banka_aktarim_kurallari_a.json");
        // Another type with the same keys never matches: appended.
        const QString e2 = f.kural_yaz(kural_dosyasi(R"([{"sira":7,"ad":"BSMV","tip":"ile_baslar","anahtarlar":["bsmv"],
            "hesap":"780.01","hesap_adi":"BANKA"}])"), "banka_aktarim_kurallari_b.json");
        // Equal already: not written.
        const QString e3 = f.json_yaz("Firma_Ozel_Kurallar/banka_aktarim_kurallari_c.json", kural_dosyasi(R"([
            {"sira":3,"ad":"BSMV","tip":"icerir","anahtarlar":["BSMV"],"hesap":"780.01","hesap_adi":"BANKA"}])"));
        // Unreadable: skipped, still counted. POS files and archive copies are no targets.
        f.dosya_yaz("Firma_Ozel_Kurallar/banka_aktarim_kurallari_d.json", "{bozuk");
        f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json", Json::object());
        f.json_yaz("Firma_Ozel_Kurallar/.Eski/banka_aktarim_kurallari_x.json", Json::object());
        // The five are the main file and the accounts a, b, c and d. The damaged d counts because
        // listing does not depend on content. The call starts from b's path to show that any
        // account's file leads to the same list, main file first.
        QCOMPARE(kural_duzen::firma_kural_dosyalari(e2).size(), 5);
        QCOMPARE(kural_duzen::firma_kural_dosyalari(e2).first(), QFileInfo(ana).absoluteFilePath());
        const QByteArray e3_once = test_destek::dosya_oku(e3);

        const kural_duzen::Yayilma y = kural_duzen::kural_yay(ana, 2);
        // Four targets: the five files less the one the rule comes from.
        QCOMPARE(y.hedef_sayisi, 4);
        QCOMPARE(y.guncellenen, (QList<QPair<QString, int>>{{"banka_aktarim_kurallari_a.json", 4}}));
        // The last number in b is 7, so the appended rule becomes 8 instead of keeping its source
        // number 2.
        QCOMPARE(y.eklenen, (QList<QPair<QString, int>>{{"banka_aktarim_kurallari_b.json", 8}}));
        // Counts only files that were written: a updated and b extended. The already equal c and
        // the unreadable d add nothing.
        QCOMPARE(y.toplam(), 2);
        QCOMPARE(y.metin(), QStringLiteral("Kural 1 hesaba eklendi · 1 hesapta güncellendi"));
        // Name, keys, code and target name come from the source rule, while number 4 and the note
        // "n" belong to the target and stay. The keys matched because "BSMV" and "Bsmv" both fold
        // to the source's "bsmv", and the repeat does not matter.
        QCOMPARE(kurallar(e1)[1], Json::parse(R"({"sira":4,"ad":"BSMV","tip":"icerir","anahtarlar":["bsmv"],
                                                 "hesap":"780.01","not":"n","hesap_adi":"BANKA"})"));
        QCOMPARE(anahtarlari(kurallar(e2)[1]), (QStringList{"ad", "tip", "anahtarlar", "hesap", "hesap_adi", "sira"}));
        QCOMPARE(test_destek::dosya_oku(e3), e3_once);

        // A second spread writes nothing.
        const QByteArray e1_once = test_destek::dosya_oku(e1), e2_once = test_destek::dosya_oku(e2);
        // After the first spread a and b hold an equal rule, c did already, and d still cannot be
        // read, so no file is due for writing.
        const kural_duzen::Yayilma ikinci = kural_duzen::kural_yay(ana, 2);
        QCOMPARE(ikinci.toplam(), 0);
        QCOMPARE(ikinci.metin(), QStringLiteral("Kural hiçbir hesaba yazılamadı"));
        QCOMPARE(test_destek::dosya_oku(e1), e1_once);
        QCOMPARE(test_destek::dosya_oku(e2), e2_once);
    }

    void liste_ortak_ve_eslesme() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        Json k = kural_dosyasi(R"([{"sira":1200,"ad":"Son","tip":"ile_baslar","anahtarlar":["","EFT"],"hesap":"780.09"},
            {"sira":1,"tip":"hesap_plani_cari","hesap":null},
            {"sira":2,"ad":"Kira","tip":"icerir","anahtarlar":["KİRA"],"hesap":"770.01"}])");
        const QString yol = f.kural_yaz(k);
        f.json_yaz("Firma_Ozel_Kurallar/rol_hesaplari.json",
                   Json::parse(R"({"roller":{"BSMV":{"kod":"770.01","ad":"BSMV GİDER"}},"_sema":1})"));
        const kural_duzen::Plan plan{{"770.01", "GİDERLER"}};
        QList<kural_duzen::Kural> l = kural_duzen::kurallari_listele(yol, plan);
        // Three rules from the file and one made from the role file. The file's rules are listed
        // by number (1, 2, 1200) although 1200 stands first in it, and the shared one follows.
        QCOMPARE(l.size(), 4);
        QCOMPARE(l[0].hedef_metni(), QStringLiteral("(hesap planındaki cari)"));
        QCOMPARE(l[0].tip_adi(), QStringLiteral("Cari eşleşmesi (hesap planı)"));
        QVERIFY(!l[0].silinebilir());
        QCOMPARE(l[1].hedef_metni(), QStringLiteral("770.01 GİDERLER"));
        // The plan passed in knows only 770.01. An unknown code is still listed, with the warning
        // in place of a name.
        QCOMPARE(l[2].hedef_metni(), QStringLiteral("780.09  ← HESAP PLANINDA YOK"));
        // The empty key is shown too, hence the leading comma; matching ignores it.
        QCOMPARE(l[2].anahtar_metni(), QStringLiteral(", EFT"));
        QVERIFY(l[3].ortak);
        // Numbered on from the file's largest number, 1200, so a shared rule cannot share a number
        // with a rule of the file.
        QCOMPARE(l[3].sira, 1201);
        QCOMPARE(l[3].rol, QStringLiteral("BSMV"));
        QCOMPARE(l[3].ad, QStringLiteral("Ortak: BSMV"));
        QVERIFY(l[3].planda_var);
        QCOMPARE(kural_duzen::TIP_ADI("baska"), QStringLiteral("baska"));

        // The first text rule by the engine's test; a key folding to nothing never matches.
        auto [r, a] = kural_duzen::eslesen_kural(l, "kira ödemesi eft");
        QCOMPARE(r->ad, QStringLiteral("Kira"));
        // The second value is the key as written in the rule, not the piece of text it matched.
        QCOMPARE(a, QStringLiteral("KİRA"));
        std::tie(r, a) = kural_duzen::eslesen_kural(l, "eft ücreti bsmv");
        // The text also contains "bsmv", which the shared rule 1201 would catch, but 1200 comes
        // earlier in the list and the text starts with its key.
        QCOMPARE(r->sira, 1200);
        std::tie(r, a) = kural_duzen::eslesen_kural(l, "ücret bsmv");
        // "EFT" is not at the start here, and the empty key of 1200 must not count as a start of
        // the text. If it did, 1200 would catch whatever reached it and the shared rule could not
        // be found.
        QCOMPARE(r->sira, 1201);
        QVERIFY(!kural_duzen::eslesen_kural(l, "market").first);

        // Shared roles switched off for this account.
        k["ortak_roller"] = false;
        // The switch sits in the account's own rule file; the role file is untouched, yet the
        // listing falls from 4 to the file's own 3.
        kural_duzen::_yaz(yol, k);
        QCOMPARE(kural_duzen::kurallari_listele(yol, plan).size(), 3);
        QVERIFY(kural_duzen::ortak_kurallar({}).empty());
        // From the path of a rule file to the firm's directory: the parent of Firma_Ozel_Kurallar,
        // as an absolute path.
        QCOMPARE(kural_duzen::firma_dizini(yol), QFileInfo(f.dizin()).absoluteFilePath());
    }
};

// Runs the slots with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstKuralDuzen)
#include "tst_kural_duzen.moc"
