// The rule-file writer (two spaces, short text lists folded onto one line up to 96
// characters, final line ending, failures to the caller) and the chart code list.
#include "Banka_Aktarim/kurallar.h"
#include "Cekirdek/hatalar.h"
#include "Cekirdek/kural_duzen.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <filesystem>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

// The expected file text: `\n` as this platform writes text.
QByteArray metin(const char* m) {
    QByteArray b(m);
    // Every `\n` is replaced, so the literal passed in must not hold `\r\n` already, or its
    // carriage return would be doubled.
    if (altyapi::METIN_CRLF) b.replace("\n", "\r\n");
    return b;
}

// Returns the bytes on disk and not re-parsed JSON, so a comparison also covers indentation, key
// order and line endings.
QByteArray yaz_oku(const GeciciKok& kok, const Json& veri) {
    const QString yol = kok.yol(QStringLiteral("kural.json"));
    kural_duzen::_yaz(yol, veri);
    return test_destek::dosya_oku(yol);
}

} // namespace

// Each case builds its own GeciciKok, so no case relies on files left by another. The cases cover
// the written text, reading it back, a failing write and the chart codes.
class TstKuralDuzen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void katlanmis_bicim() {
        GeciciKok kok;
        // The keys are not in alphabetical order and must come back as given. `karma` shows that a
        // single number is enough to spread a list, however short. `ic_ice` spreads because its
        // items are lists, while each inner list folds on its own. Empty lists and objects stay on
        // one line.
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
        QVERIFY(!QFileInfo::exists(kok.yol(QStringLiteral("kural.json.yeni"))));
        // The pattern also catches a name with something after `.yeni`, and the hidden flag is
        // needed because QDir leaves hidden files out by default.
        QVERIFY(QDir(kok.yol()).entryList({QStringLiteral("kural.json.yeni*")}, QDir::Files | QDir::Hidden).isEmpty());
    }

    void katlama_siniri_data() {
        QTest::addColumn<int>("uzunluk");  // characters of the folded line
        QTest::addColumn<bool>("katlanir");
        QTest::newRow("95") << 95 << true;
        // The length includes the indentation and the trailing comma. 96 is the last length that
        // still folds; one character more puts each item on its own line.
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
        veri["z"] = 1;
        const QByteArray katli = "  \"a\": [\"" + uzun.toUtf8() + "\", \"b\"],";
        // Checks the test's own arithmetic before the writer runs: for 96 the run is 79 letters,
        // and 79 + 17 gives 96 characters but 175 bytes. Decoding to QString is what makes this a
        // count of characters.
        QCOMPARE(QString::fromUtf8(katli).size(), uzunluk);
        const QByteArray b = yaz_oku(kok, veri);
        const QByteArray beklenen =
            katlanir ? QByteArray("{\n" + katli + "\n  \"z\": 1\n}\n")
                     : QByteArray("{\n  \"a\": [\n    \"" + uzun.toUtf8() + "\",\n    \"b\"\n  ],\n  \"z\": 1\n}\n");
        QCOMPARE(b, metin(beklenen.constData()));
    }

    // Shows that folding is only a matter of layout: the file on disk holds the list on one line,
    // and the engine's loader still returns the three keywords in order.
    void motor_geri_okur() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        Json kural = FirmaKurucu::ana_kural(QStringLiteral("102.01.001"), QStringLiteral("Ziraat Bankası - TR000001000123456789012345"),
                                            QStringLiteral("320.99"), QStringLiteral("DEMO"));
        kural["kurallar"].push_back(Json::parse(
            R"({"sira": 5, "ad": "Banka masrafı", "tip": "icerir", "anahtarlar": ["ÜCRETİ", "KOMİSYON", "MASRAF"], "hesap": "770.01"})"));
        const QString yol = f.kural_yaz(kural);
        QVERIFY(test_destek::dosya_oku(yol).contains("\"anahtarlar\": [\"ÜCRETİ\", \"KOMİSYON\", \"MASRAF\"]"));
        const Json yuklu = banka_aktarim::kurallari_yukle(f.dizin());
        QCOMPARE(yuklu["banka_hesabi"]["kod"], Json("102.01.001"));
        // Without this flag the case would pass even if the loader dropped the rule, since the
        // loop would then compare nothing.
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
        // A directory with a file in it stands at the target path, which a file cannot replace, so
        // the write is bound to fail at its last step.
        QVERIFY(QDir().mkpath(hedef));
        QVERIFY(test_destek::dosya_yaz(hedef + QStringLiteral("/icinde.txt"), "eski"));
        try {
            kural_duzen::_yaz(hedef, Json{{"a", 1}});
            QFAIL("yazım hata vermedi");
        } catch (const std::filesystem::filesystem_error& e) {
            // The error must carry the target path, which the caller knows, and not a temporary
            // name.
            QCOMPARE(QString::fromStdU16String(e.path1().u16string()), hedef);
        }
        QCOMPARE(test_destek::dosya_oku(hedef + QStringLiteral("/icinde.txt")), QByteArray("eski"));
    }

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
        // Codes come back in string order, not workbook order: `.` sorts before `0`, so 102.01.001
        // precedes 102.010. The flag is true when no other code continues this one after a dot:
        // 102.01 has 102.01.001 under it and gets false, 102.010 has nothing and gets true.
        const QList<kural_duzen::PlanSatiri> beklenen{
            {"100", "KASA", true},           {"102", "BANKALAR", false}, {"102.01", "VADESİZ", false},
            {"102.01.001", "ZİRAAT", true}, {"102.010", "BAŞKA", true}, {"320", "SATICILAR", false},
            {"320.99", "BEKLEYEN", true}};
        QCOMPARE(kural_duzen::hesap_plani_kodlari(f.dizin()), beklenen);
    }

    void plansiz_firma_durur() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        try {
            // Must run before `plan_yaz`, while the company has no chart. The second half needs a
            // chart that exists but yields no code, and expects a different sentence.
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
};

QTEST_GUILESS_MAIN(TstKuralDuzen)
#include "tst_kural_duzen.moc"
