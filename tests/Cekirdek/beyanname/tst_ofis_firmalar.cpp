// The hidden-company registry: keys, hiding with its first time kept, showing, the count, the
// set a page tests its rows against, module names other than the three, foreign-shaped and
// held files.
#include "Cekirdek/beyanname/ofis_firmalar.h"

#include "Cekirdek/beyanname/beyanname_takip.h"
#include "dosya_yardim.h"
#include "gecici_kok.h"
#include "json_esit.h"
#include "ozel_dosya.h"

#include <QtTest>

using namespace cekirdek;
using namespace cekirdek::ofis_firmalar;
using altyapi::Json;

namespace {

// Module keys in the order adlar() expects from MODULLER(). The list comparison there is ordered,
// so reordering this breaks it. The other tests pass the list to mean hiding or showing on all
// three screens at once.
const QStringList HEPSI{"cari", "beyanname", "entegrasyon"};

// Parses the file on disk directly instead of through the registry's readers, so a test compares
// the stored form itself. The file must already exist and hold valid JSON.
Json dosya(const QString& kok) { return Json::parse(test_destek::dosya_oku(yol(kok)).toStdString()); }

// The clock of the hiding times, fixed for one test.
struct Saat {
    // The hook reads this field on every call, so a test moves the clock just by assigning to it.
    // The 30 seconds show that stored times stop at the minute: 10:05:30 becomes "10:05".
    QDateTime an{QDate(2026, 8, 1), QTime(10, 5, 30)};
    // The hook captures this object's address, so the object must stay in place and outlive every
    // registry call that asks for the time.
    Saat() {
        saat_ayarla([this] { return an; });
    }
    // Replaces the hook before the object goes away. Otherwise a later test would read the time
    // through a dangling pointer.
    ~Saat() { saat_ayarla({}); }
};

} // namespace

// Tests that touch the disk make their own GeciciKok root, so no hidden key passes from one test
// to the next and the slots do not depend on their order.
class TstOfisFirmalar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void adlar() {
        QCOMPARE(MODULLER(), HEPSI);
        QCOMPARE(MODUL_ADLARI().at("cari"), QStringLiteral("Müşteri Cari"));
        QCOMPARE(MODUL_ADLARI().at("beyanname"), QStringLiteral("Beyanname Takibi"));
        QCOMPARE(MODUL_ADLARI().at("entegrasyon"), QStringLiteral("Entegrasyon"));
        GeciciKok kok;
        QCOMPARE(yol(kok.veri_koku()), kok.veri_koku() + "/Ofis/ofis_firmalar.json");
    }

    void anahtar_data() {
        QTest::addColumn<QString>("sid");
        QTest::addColumn<QString>("kimlik");
        QTest::addColumn<QString>("beklenen");
        // Both parts are trimmed. A company id wins over the identity number and gets the "sid:"
        // prefix, which keeps the two kinds of key apart. When both are blank, the key is empty.
        QTest::newRow("kimlik") << "" << " 1234567890 " << "1234567890";
        QTest::newRow("şirket") << "8123" << "1234567890" << "sid:8123";
        QTest::newRow("boşluklu şirket") << " 8123 " << "" << "sid:8123";
        QTest::newRow("hiçbiri") << " " << " " << "";
    }
    void anahtar() {
        QFETCH(QString, sid);
        QFETCH(QString, kimlik);
        QFETCH(QString, beklenen);
        // The namespace is spelled out because this slot has the same name and would hide the
        // function inside the class.
        QCOMPARE(ofis_firmalar::anahtar(sid, kimlik), beklenen);
    }

    void anahtar_listeleri() {
        // The company key comes first, then the identities in the given order. " 1234567890" is a
        // duplicate once trimmed and the empty text gives no key, so four identities leave two.
        QCOMPARE(anahtarlar("8123", QStringList{"1234567890", "12345678901", " 1234567890", ""}),
                 (QStringList{"sid:8123", "1234567890", "12345678901"}));
        QCOMPARE(anahtarlar("", QStringLiteral(" 999 ")), QStringList{"999"});
        QCOMPARE(anahtarlar("", QString()), QStringList());
    }

    void gizle_ve_goster() {
        GeciciKok kok;
        const QString k = kok.veri_koku();
        Saat saat;
        QCOMPARE(gizli_sayisi(k), 0);
        QVERIFY(gizle(" 1234567890 ", QStringLiteral("beyanname"), k));
        saat.an = saat.an.addDays(2);
        // Hides the same key again two days later. The beyanname time from the first call stays at
        // 1 August, while the two newly added modules get 3 August.
        QVERIFY(gizle("1234567890", HEPSI, k));
        JSON_ESIT(dosya(k), Json::parse(R"({"_sema": 1, "gizli": {"1234567890": {"beyanname": "2026-08-01 10:05",
            "cari": "2026-08-03 10:05", "entegrasyon": "2026-08-03 10:05"}}})"));
        QCOMPARE(gizli_sayisi(k), 1);
        // An unknown module beside a known one does not fail the call: "fatura" is dropped and
        // "cari" is written.
        QVERIFY(gizle("sid:8123", QStringList{"cari", "fatura"}, k));
        // The count is of keys, not of key and module pairs: the first key is hidden on three
        // screens but adds one.
        QCOMPARE(gizli_sayisi(k), 2);
        QCOMPARE(gizliler("cari", k), (QSet<QString>{"1234567890", "sid:8123"}));
        QCOMPARE(gizliler("beyanname", k), QSet<QString>{"1234567890"});

        // Tested by every key of a company, from the file or from the page's set.
        QVERIFY(gizli_mi(anahtarlar("8123", QStringList{"555"}), "cari", k));
        QVERIFY(!gizli_mi(anahtarlar("8123", QStringList{"555"}), "beyanname", k));
        // When a set is passed, it decides instead of the file. "555" is hidden though the file
        // lacks it, and 1234567890 is shown though the file still hides it for beyanname.
        const QSet<QString> kume{"555"};
        QVERIFY(gizli_mi(QStringList{" 555 "}, "beyanname", k, &kume));
        QVERIFY(!gizli_mi(QStringList{"1234567890"}, "beyanname", k, &kume));

        // Showing on one screen keeps the others; on all screens removes the key.
        QVERIFY(goster(anahtarlar("", QStringList{"1234567890"}), QStringLiteral("beyanname"), k));
        QCOMPARE(gizliler("beyanname", k), QSet<QString>());
        // The first key still counts because its cari and entegrasyon entries remain.
        QCOMPARE(gizli_sayisi(k), 2);
        // One call may carry several keys. Once their last modules are gone the keys go too,
        // leaving an empty "gizli" object in the file.
        QVERIFY(goster(anahtarlar("8123", QStringList{"1234567890"}), HEPSI, k));
        JSON_ESIT(dosya(k), Json::parse(R"({"_sema": 1, "gizli": {}})"));
        QCOMPARE(gizli_sayisi(k), 0);
    }

    void degismeyen_yazilmaz() {
        GeciciKok kok;
        const QString k = kok.veri_koku();
        // No known module: nothing written, not even the folder's file.
        QVERIFY(!gizle("1234567890", QStringList{"fatura"}, k));
        // A key that is blank after trimming is refused even with valid modules.
        QVERIFY(!gizle(" ", HEPSI, k));
        QVERIFY(!QFileInfo::exists(yol(k)));
        QVERIFY(gizle("1234567890", QStringLiteral("cari"), k));
        // Taken after the one successful write. The bytes show that the content is unchanged, and
        // the modification time can reveal a rewrite with the same content.
        const QByteArray once = test_destek::dosya_oku(yol(k));
        const QDateTime zaman = QFileInfo(yol(k)).lastModified();
        // Three calls that change nothing and so return false: keys that are not stored, a stored
        // key that is not hidden on that screen, and an unknown module.
        QVERIFY(!goster(QStringList{"999", "sid:1"}, HEPSI, k));
        QVERIFY(!goster(QStringList{"1234567890"}, QStringLiteral("beyanname"), k));
        QVERIFY(!goster(QStringList{"1234567890"}, QStringList{"fatura"}, k));
        QCOMPARE(test_destek::dosya_oku(yol(k)), once);
        QCOMPARE(QFileInfo(yol(k)).lastModified(), zaman);
    }

    void yabanci_bicimler_data() {
        QTest::addColumn<QByteArray>("icerik");
        // The rows put the wrong shape at different depths: the root, the "gizli" value, text that
        // is not JSON, and a single entry holding text instead of a map of modules.
        QTest::newRow("liste") << QByteArray(R"([{"gizli": {"1": {"cari": "x"}}}])");
        QTest::newRow("gizli liste") << QByteArray(R"({"_sema": 1, "gizli": ["1"]})");
        QTest::newRow("bozuk") << QByteArray("{ bozuk");
        QTest::newRow("harita değil girdi") << QByteArray(R"({"_sema": 1, "gizli": {"1": "cari"}})");
    }
    void yabanci_bicimler() {
        QFETCH(QByteArray, icerik);
        GeciciKok kok;
        const QString k = kok.veri_koku();
        QVERIFY(test_destek::dosya_yaz(yol(k), icerik));
        QCOMPARE(gizliler("cari", k), QSet<QString>());
        QCOMPARE(gizli_sayisi(k), 0);
        QVERIFY(!gizli_mi(QStringList{"1"}, "cari", k));
        // A later hiding starts from nothing hidden.
        QVERIFY(gizle("2", QStringLiteral("cari"), k));
        QCOMPARE(gizliler("cari", k), QSet<QString>{"2"});
    }

    void acilamayan_dosya_korunur() {
        GeciciKok kok;
        const QString k = kok.veri_koku();
        // The folder has to exist before the pipe can be created in it.
        QVERIFY(QDir().mkpath(beyanname_takip::ofis_dizini(k)));
        // A named pipe exists at the path but is not a regular file. A plain blocking open of it
        // for reading can wait forever for a writer, so this also checks that the calls return.
        if (!test_destek::boru_yap(yol(k))) QSKIP("adlandırılmış boru yapılamıyor");
        QVERIFY(!gizle("1", HEPSI, k));
        QVERIFY(!goster(QStringList{"1"}, HEPSI, k));
        QCOMPARE(gizli_sayisi(k), 0);
        // The pipe must still be there. A write that swapped in a new file would leave a regular
        // file at this path.
        QVERIFY(!QFileInfo(yol(k)).isFile() && QFileInfo::exists(yol(k)));
    }

    void yeni_sema_ustune_yazilmaz() {
        GeciciKok kok;
        const QString k = kok.veri_koku();
        // A schema number above the 1 that the registry writes. Reading such a file still works,
        // but hiding and showing return false and leave its bytes alone, so data of a newer format
        // is not overwritten.
        const QByteArray yeni = R"({"_sema": 2, "gizli": {"1": {"cari": "2026-01-01 00:00"}}})";
        QVERIFY(test_destek::dosya_yaz(yol(k), yeni));
        QCOMPARE(gizliler("cari", k), QSet<QString>{"1"});
        QVERIFY(!gizle("2", HEPSI, k));
        QVERIFY(!goster(QStringList{"1"}, HEPSI, k));
        QCOMPARE(test_destek::dosya_oku(yol(k)), yeni);
    }
};

QTEST_GUILESS_MAIN(TstOfisFirmalar)
#include "tst_ofis_firmalar.moc"
