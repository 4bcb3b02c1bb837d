// Schema-versioned JSON stores: read states, old copies, migrations, newer schemas, the
// written form and the atomic replace with its retries.
#include "Altyapi/atomik_dosya.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/sema.h"
#include "destek/dosya_yardim.h"
#include "destek/gunluk_toplayici.h"
#include "gecici_kok.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace cekirdek;
using altyapi::Json;

namespace {

QByteArray oku_bayt(const QString& yol) { return test_destek::dosya_oku(yol); }

void yaz_bayt(const QString& yol, const QByteArray& b) { QVERIFY(test_destek::dosya_yaz(yol, b)); }

// Lists whatever lies in the `.Eski` folder beside the store, not just copies of this one store,
// so the counts rely on each test having its own temporary root. A folder that does not exist
// gives an empty list.
QStringList eski_kopyalar(const QString& yol) {
    return QDir(QFileInfo(yol).absolutePath() + QStringLiteral("/.Eski")).entryList(QDir::Files | QDir::Hidden);
}

using Toplayici = test_destek::GunlukToplayici;

} // namespace

class TstSema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row. The injected replace and wait
    // functions capture locals of the test by reference, so they must not outlive it; an empty
    // function brings the built-in behaviour back.
    void cleanup() {
        sema::yer_degistirici_ayarla({});
        sema::bekleyici_ayarla({});
    }

    void yazilan_bicim_bayt_bayt() {
        GeciciKok kok;
        // Log lines have the user name masked in paths. A fixed name that the test's paths do not
        // contain keeps them readable in the log, whatever account runs the tests.
        kok.kullanici_adi(QStringLiteral("kalemtodeneme"));
        const QString yol = kok.yol(QStringLiteral("alt/klasor/kayit.json"));
        Json veri = Json::object();
        // The keys are set out of alphabetical order, because the file has to keep the order of
        // insertion.
        veri["b"] = 1;
        veri["ad"] = "Çağrı Şahin";
        veri["liste"] = Json::array({1, 2.5});
        veri["bos"] = Json::object();
        veri["ic"] = Json{{"x", nullptr}, {"y", true}};
        const Json once = veri;
        QVERIFY(sema::yaz(yol, veri));
        QCOMPARE(veri, once);  // the caller's object gains no schema field
        // Fixes the form on disk: one space per level, CRLF line ends with one after the last
        // brace, letters outside ASCII as raw UTF-8, an empty object on one line, and `_sema`
        // appended last. The letter "a" is written as \x61 after a hex escape, since a plain "a"
        // would be read as one more hex digit.
        const QByteArray beklenen =
            "{\r\n \"b\": 1,\r\n \"ad\": \"\xC3\x87\x61\xC4\x9Fr\xC4\xB1 \xC5\x9E\x61hin\",\r\n \"liste\": [\r\n  1,\r\n  2.5\r\n ],\r\n"
            " \"bos\": {},\r\n \"ic\": {\r\n  \"x\": null,\r\n  \"y\": true\r\n },\r\n \"_sema\": 1\r\n}\r\n";
        QCOMPARE(oku_bayt(yol), beklenen);
        // The text goes to a temporary `.yeni` file first, which then takes the store's place, so
        // none may remain after a successful write.
        QVERIFY(!QFileInfo::exists(yol + QStringLiteral(".yeni")));

        // A present `_sema` keeps its place and takes the owner's number.
        Json ikinci = Json::object();
        ikinci["_sema"] = 0;
        ikinci["a"] = "b";
        QVERIFY(sema::yaz(yol, ikinci, 1));
        QCOMPARE(oku_bayt(yol), QByteArray("{\r\n \"_sema\": 1,\r\n \"a\": \"b\"\r\n}\r\n"));

        // A list is written without a schema field.
        QVERIFY(sema::yaz(yol, Json::array({"a"})));
        QCOMPARE(oku_bayt(yol), QByteArray("[\r\n \"a\"\r\n]\r\n"));
    }

    void eksik_kayit() {
        GeciciKok kok;
        kok.kullanici_adi(QStringLiteral("kalemtodeneme"));
        const QString yol = kok.yol(QStringLiteral("yok.json"));
        // Starts with a value other than the expected one, so the check proves that `oku` really
        // set it.
        sema::Durum d = sema::Durum::tamam;
        QCOMPARE(sema::oku(yol, 1, {}, Json::object(), &d), Json::object());
        QCOMPARE(d, sema::Durum::yok);
        // The default comes back exactly as given, and reading a missing store creates neither the
        // store nor an `.Eski` copy.
        QCOMPARE(sema::oku(yol, 1, {}, Json::array({1})), Json::array({1}));
        QVERIFY(!QFileInfo::exists(yol));
        QVERIFY(eski_kopyalar(yol).isEmpty());
    }

    // Where and why a store does not parse goes to the log, the parser's own text with it.
    void bozukluk_gunlukte() {
        GeciciKok kok;
        kok.kullanici_adi(QStringLiteral("kalemtodeneme"));
        const QString yol = kok.yol(QStringLiteral("kalemtodeneme/gorevler.json"));
        yaz_bayt(yol, "{\r\n \"a\": 1,\r\n}");
        Toplayici t;
        QCOMPARE(sema::oku(yol), Json::object());
        // The folder bears the set user name, so the log has to show the placeholder in its place.
        const QString maskeli = kok.yol(QStringLiteral("<kullanıcı>/gorevler.json"));
        QCOMPARE(t.say(QStringLiteral("| WARNING | cekirdek.sema          | Kayıt JSON olarak okunamadı (%1): satır 3, sütun 1: "
                                      "söz dizimi hatası — [json.exception.parse_error.101] ")
                           .arg(maskeli)),
                 1);
    }

    void bozuk_kayit_data() {
        QTest::addColumn<QByteArray>("icerik");
        QTest::newRow("yarım") << QByteArray("{\r\n \"a\": 1,\r\n \"b\": [1, 2");
        // The object after the byte order mark is valid JSON; the mark alone makes the store count
        // as damaged.
        QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF{\"a\": 1}");
        QTest::newRow("utf8 değil") << QByteArray("{\"a\": \"\xFE\xFF\"}");
        QTest::newRow("boş") << QByteArray();
        // The brackets are balanced, so this is valid JSON and its depth of 200000 is the only
        // reason to refuse it. It must be reported as damaged, not exhaust the stack.
        QTest::newRow("çok derin") << QByteArray("{\"a\": ") + QByteArray(200000, '[') + QByteArray(200000, ']') + "}";
    }
    void bozuk_kayit() {
        QFETCH(QByteArray, icerik);
        GeciciKok kok;
        kok.kullanici_adi(QStringLiteral("kalemtodeneme"));
        kok.kullanici_adi(QStringLiteral("kalemtodeneme"));
        const QString yol = kok.yol(QStringLiteral("kalemtodeneme/gorevler.json"));
        yaz_bayt(yol, icerik);
        Toplayici t;
        sema::Durum d = sema::Durum::tamam;
        // Three reads follow one another: two with `oku` and one with `motor_oku`. Each gives its
        // empty value, but together they may leave only one copy, which the log counts below
        // confirm.
        QCOMPARE(sema::oku(yol, 1, {}, Json::object(), &d), Json::object());
        QCOMPARE(d, sema::Durum::bozuk);
        QCOMPARE(sema::oku(yol), Json::object());
        QCOMPARE(sema::motor_oku(yol, Json::array()), Json::array());
        // One copy for one content, however often it is read.
        const QStringList kopyalar = eski_kopyalar(yol);
        QCOMPARE(kopyalar.size(), 1);
        // The copy is named after the store with date and time as eight and six digits before the
        // extension.
        QVERIFY(QRegularExpression(QStringLiteral(R"(^gorevler \d{8}_\d{6}\.json$)")).match(kopyalar[0]).hasMatch());
        const QString kopya = QFileInfo(yol).absolutePath() + QStringLiteral("/.Eski/") + kopyalar[0];
        QCOMPARE(oku_bayt(kopya), icerik);
        // The copy keeps the modification time of the store, so it still tells when the damaged
        // content was written.
        QCOMPARE(QFileInfo(kopya).lastModified(), QFileInfo(yol).lastModified());
        QCOMPARE(oku_bayt(yol), icerik);  // the store stays in place
        const QString maskeli = kok.yol(QStringLiteral("<kullanıcı>/gorevler.json"));
        // Two, for the two `oku` calls; `motor_oku` reports with its own sentence, and the
        // archiving line appears once for all three reads.
        QCOMPARE(t.say(QStringLiteral("| WARNING | cekirdek.sema          | Bozuk kayıt boş sayıldı: %1\n").arg(maskeli)), 2);
        QCOMPARE(t.say(QStringLiteral("| Bozuk/eskimiş kayıt arşivlendi (okunamayan JSON): %1 -> ").arg(maskeli)), 1);
        QCOMPARE(t.say(QStringLiteral("Motor kaydı bozuk, boş sayıldı: %1").arg(maskeli)), 1);
        // The user name as a folder must not appear unmasked in any collected line.
        QCOMPARE(t.say(QStringLiteral("kalemtodeneme/")), 0);

        // The next write replaces it; a changed broken content is copied once more.
        QVERIFY(sema::yaz(yol, Json{{"a", 1}}));
        QCOMPARE(sema::oku(yol), (Json{{"a", 1}, {"_sema", 1}}));
        // An added "x" leaves each row damaged, but with different content; the empty row becomes
        // a file holding just "x".
        yaz_bayt(yol, icerik + "x");
        sema::oku(yol);
        QVERIFY(eski_kopyalar(yol).size() >= 1);
    }

    void okunamayan_kayit() {
        GeciciKok kok;
        kok.kullanici_adi(QStringLiteral("kalemtodeneme"));
        // A path that exists but cannot be opened as a file.
        const QString yol = kok.yol(QStringLiteral("klasor.json"));
        // A folder stands where the store should be, so the path exists and yet gives no content.
        // That is `okunamadi`, not `bozuk`: nothing was read, so there is nothing to copy.
        QDir().mkpath(yol);
        sema::Durum d = sema::Durum::yok;
        QCOMPARE(sema::oku(yol, 1, {}, Json::object(), &d), Json::object());
        QCOMPARE(d, sema::Durum::okunamadi);
        QVERIFY(eski_kopyalar(yol).isEmpty());
        // The write has to fail without removing the folder and without leaving its temporary file
        // behind.
        QVERIFY(!sema::yaz(yol, Json::object()));
        QVERIFY(QFileInfo(yol).isDir());
        QVERIFY(!QFileInfo::exists(yol + QStringLiteral(".yeni")));
    }

    void yeni_sema_korunur() {
        GeciciKok kok;
        kok.kullanici_adi(QStringLiteral("kalemtodeneme"));
        const QString yol = kok.yol(QStringLiteral("ayarlar.json"));
        const QByteArray icerik = "{\"_sema\": 2, \"yeni_alan\": [1, 2], \"a\": \"b\"}";
        yaz_bayt(yol, icerik);
        Toplayici t;
        // The file is at schema 2 and the code at 1. The content is handed over whole, unknown
        // fields and the number 2 included, instead of being treated as damaged.
        const Json v = sema::oku(yol, 1);
        QCOMPARE(v, (Json{{"_sema", 2}, {"yeni_alan", {1, 2}}, {"a", "b"}}));
        // The order of the keys in the file survives the read as well.
        QCOMPARE(QString::fromStdString(v.begin().key()), QStringLiteral("_sema"));
        // The same file is read-only for code at schema 1 and writable for code at 2: only a file
        // number above the code's number blocks.
        QVERIFY(sema::salt_okunur_mu(yol, 1));
        QVERIFY(!sema::salt_okunur_mu(yol, 2));
        QVERIFY(!sema::yaz(yol, Json{{"a", "c"}}, 1));
        QCOMPARE(oku_bayt(yol), icerik);
        QVERIFY(eski_kopyalar(yol).isEmpty());
        // One line in total, although `oku`, two `salt_okunur_mu` calls and a refused `yaz` have
        // looked at the file by now.
        QCOMPARE(t.say(QStringLiteral("Kayıt DAHA YENİ bir sürümle yazılmış (dosya şeması 2 > kod 1): %1 — içerik korunuyor, "
                                      "üzerine YAZILMAYACAK.").arg(yol)), 1);
        QCOMPARE(t.say(QStringLiteral("Yazım REDDEDİLDİ — dosya daha yeni bir sürümle yazılmış: %1").arg(yol)), 1);
        // Code at schema 2 may write it.
        QVERIFY(sema::yaz(yol, v, 2));
    }

    // A read-change-write hands `yaz` what it read under the store's lock: the write refuses
    // on the schema read, not on a second reading of the file; a store read as damaged is
    // looked at again and kept in `.Eski` before it is replaced.
    void yaz_okunana_gore_data() {
        QTest::addColumn<QByteArray>("dosyada");
        QTest::addColumn<int>("durum");
        QTest::addColumn<int>("okunan_sema");
        QTest::addColumn<bool>("yazilir");
        QTest::addColumn<int>("kopya");
        // The file itself says 1, which would allow the write, but the caller read schema 2. The
        // refusal shows that the number handed over decides.
        QTest::newRow("okunan yeni sürüm") << QByteArray("{\"_sema\": 1, \"a\": 1}") << int(sema::Durum::tamam) << 2
                                           << false << 0;
        QTest::newRow("okunan bu sürüm") << QByteArray("{\"_sema\": 1, \"a\": 1}") << int(sema::Durum::tamam) << 1
                                         << true << 0;
        QTest::newRow("okunan eski sürüm") << QByteArray("{\"a\": 1}") << int(sema::Durum::tamam) << 0 << true << 0;
        // Empty bytes mean that no file is created for this row, not that an empty one is.
        QTest::newRow("dosya yoktu") << QByteArray() << int(sema::Durum::yok) << 0 << true << 0;
        QTest::newRow("okunan bozuk") << QByteArray("{ bozuk") << int(sema::Durum::bozuk) << 0 << true << 1;
        // The store was damaged when read but is valid now, so the second look finds nothing worth
        // a copy and the write goes ahead.
        QTest::newRow("bozuk okunan düzelmiş") << QByteArray("{\"_sema\": 1, \"a\": 1}") << int(sema::Durum::bozuk) << 0
                                                << true << 0;
        // The second look finds schema 2, above the code's 1, so the write is refused although the
        // number handed over was 0.
        QTest::newRow("bozuk okunan yeni sürüm olmuş")
            << QByteArray("{\"_sema\": 2, \"a\": 1}") << int(sema::Durum::bozuk) << 0 << false << 0;
    }
    void yaz_okunana_gore() {
        QFETCH(QByteArray, dosyada);
        QFETCH(int, durum);
        QFETCH(int, okunan_sema);
        QFETCH(bool, yazilir);
        QFETCH(int, kopya);
        GeciciKok kok;
        kok.kullanici_adi(QStringLiteral("kalemtodeneme"));
        const QString yol = kok.yol(QStringLiteral("havuz.json"));
        if (!dosyada.isEmpty()) yaz_bayt(yol, dosyada);
        const Json veri{{"b", 2}};
        // The state travels through the table as an int and is turned back here. The last argument
        // of `yaz` is a pointer; the other tests leave it out, and the file is then judged on its
        // own.
        const sema::Okunan okunan{sema::Durum(durum), okunan_sema};
        QCOMPARE(sema::yaz(yol, veri, 1, &okunan), yazilir);
        if (yazilir) {
            QCOMPARE(sema::oku(yol), (Json{{"b", 2}, {"_sema", 1}}));
            // A successful write has to leave no reason behind, while a refused one gives the
            // sentence for a newer version.
            QVERIFY(sema::son_yazim_nedeni().isEmpty());
        } else {
            QCOMPARE(oku_bayt(yol), dosyada);
            QCOMPARE(sema::son_yazim_nedeni(), sema::YENI_SURUM_CUMLESI);
        }
        const QStringList kopyalar = eski_kopyalar(yol);
        QCOMPARE(kopyalar.size(), kopya);
        // The copy must hold the bytes from before the write, so it has to be taken before the
        // store is replaced.
        if (kopya) QCOMPARE(oku_bayt(QFileInfo(yol).absolutePath() + QStringLiteral("/.Eski/") + kopyalar[0]), dosyada);
    }

    void dosya_semasi_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("sema");
        // A missing field, null, a text without a number and a list at the top all count as schema
        // 0, the oldest; a number given as text, like "3", is still taken as 3.
        QTest::newRow("yok") << QByteArray("{}") << 0;
        QTest::newRow("bir") << QByteArray("{\"_sema\": 1}") << 1;
        QTest::newRow("metin") << QByteArray("{\"_sema\": \"abc\"}") << 0;
        QTest::newRow("bos metin") << QByteArray("{\"_sema\": \"\"}") << 0;
        QTest::newRow("null") << QByteArray("{\"_sema\": null}") << 0;
        QTest::newRow("liste") << QByteArray("[1, 2]") << 0;
        QTest::newRow("sayi metni") << QByteArray("{\"_sema\": \"3\"}") << 3;
    }
    void dosya_semasi() {
        QFETCH(QByteArray, json);
        QFETCH(int, sema);
        // The local int `sema` does not hide the namespace here, because a name before `::` is
        // looked up among namespaces and types only. The parse result is dereferenced unchecked,
        // so each row has to be valid JSON.
        QCOMPARE(sema::dosya_semasi(*altyapi::json_coz(json)), sema);
    }

    void goc() {
        GeciciKok kok;
        kok.kullanici_adi(QStringLiteral("kalemtodeneme"));
        const QString yol = kok.yol(QStringLiteral("gorevler.json"));
        const QByteArray icerik = "[{\"id\": 1}]";
        yaz_bayt(yol, icerik);
        // The step keyed 1 leads from schema 0 to 1: it wraps the old top-level list in an object,
        // which then has room for the `_sema` field that `oku` adds.
        const sema::Gocler gocler{{1, [](const Json& d) { return Json{{"gorevler", d}}; }}};
        Toplayici t;
        const Json v = sema::oku(yol, 1, gocler);
        QCOMPARE(v, (Json{{"gorevler", Json::array({Json{{"id", 1}}})}, {"_sema", 1}}));
        QCOMPARE(oku_bayt(yol), icerik);  // the read never writes
        // Migration keeps a copy of the old content even though the store itself is not touched by
        // the read.
        QCOMPARE(eski_kopyalar(yol).size(), 1);
        QCOMPARE(t.say(QStringLiteral("arşivlendi (şema göçü 0 -> 1): ")), 1);
        QCOMPARE(t.say(QStringLiteral("| INFO    | cekirdek.sema          | Şema göçü tamamlandı 0 -> 1: ")), 1);
        // Steps run in ascending order, only those above the file's number.
        yaz_bayt(yol, "{\"_sema\": 1, \"iz\": \"\"}");
        // The steps are listed as 3, 1, 2 and each appends its number to "iz". The file is at 1,
        // so step 1 is skipped and the text goes from "" to "2" to "23"; another order or a
        // repeated step would show in it.
        const sema::Gocler ucl{{3, [](const Json& d) { Json r = d; r["iz"] = r["iz"].get<std::string>() + "3"; return r; }},
                               {1, [](const Json& d) { Json r = d; r["iz"] = r["iz"].get<std::string>() + "1"; return r; }},
                               {2, [](const Json& d) { Json r = d; r["iz"] = r["iz"].get<std::string>() + "2"; return r; }}};
        QCOMPARE(sema::oku(yol, 3, ucl), (Json{{"_sema", 3}, {"iz", "23"}}));
        // A failing step: empty value and the error.
        yaz_bayt(yol, "{\"a\": 1}");
        // The return type is given because a body that only throws would be deduced as void, which
        // does not fit a step.
        const sema::Gocler kotu{{1, [](const Json&) -> Json { throw std::runtime_error("bozuk adım"); }}};
        // The caller's default comes back without a `_sema` field, the exception's text goes to
        // the log, and the store keeps its bytes.
        QCOMPARE(sema::oku(yol, 1, kotu, Json{{"bos", true}}), (Json{{"bos", true}}));
        QCOMPARE(t.say(QStringLiteral("| ERROR   | cekirdek.sema          | Şema göçü 1 başarısız (%1): bozuk adım — kayıt boş sayıldı").arg(yol)), 1);
        QCOMPARE(oku_bayt(yol), QByteArray("{\"a\": 1}"));
    }

    void gocsuz_eski_kayit() {
        GeciciKok kok;
        kok.kullanici_adi(QStringLiteral("kalemtodeneme"));
        const QString yol = kok.yol(QStringLiteral("kayit.json"));
        yaz_bayt(yol, "{\"a\": 1}");
        const Json v = sema::oku(yol, 1);
        // Without any step, content at schema 0 is returned as it stands, with no number added and
        // no copy taken. The number 1 enters the file with the next `yaz`.
        QCOMPARE(v, (Json{{"a", 1}}));
        QVERIFY(eski_kopyalar(yol).isEmpty());
        QVERIFY(sema::yaz(yol, v));
        QCOMPARE(sema::dosya_semasi(sema::oku(yol)), 1);
    }

    void arsivle() {
        GeciciKok kok;
        kok.kullanici_adi(QStringLiteral("kalemtodeneme"));
        const QString yol = kok.yol(QStringLiteral("a.b.json"));
        yaz_bayt(yol, "{}");
        Toplayici t;
        const QString kopya = sema::arsivle(yol);
        // Only the last extension is split off, so "a.b.json" becomes "a.b", the time stamp and
        // then ".json".
        QVERIFY(QRegularExpression(QStringLiteral(R"(/\.Eski/a\.b \d{8}_\d{6}\.json$)")).match(kopya).hasMatch());
        QCOMPARE(t.say(QStringLiteral("Bozuk/eskimiş kayıt arşivlendi (sebep belirtilmedi): %1 -> %2").arg(yol, kopya)), 1);
        // A source that does not exist gives an empty path and a log line, not an exception;
        // callers tell failure by the empty text.
        QCOMPARE(sema::arsivle(kok.yol(QStringLiteral("yok.json")), QStringLiteral("x")), QString());
        QCOMPARE(t.say(QStringLiteral("Arşivleme yapılamadı (%1): ").arg(kok.yol(QStringLiteral("yok.json")))), 1);
    }

    // A copy into `.Eski` that would pass through a link (the `.Eski` folder, a folder of the
    // company on the way, the company folder itself) is refused and nothing lands in the
    // link's target; a damaged store read there stays as it is and reads as empty.
    void eski_kopya_baglantidan_gecmez_data() {
        QTest::addColumn<QString>("baglanti");  // the folder made a link, relative to the data root
        QTest::newRow(".Eski") << "Firmalar/ORNEK/Fis_Raporu/.Eski";
        QTest::newRow("firma içindeki klasör") << "Firmalar/ORNEK/Fis_Raporu";
        QTest::newRow("firma klasörü") << "Firmalar/ORNEK";
        QTest::newRow("ofis") << "Ofis";
    }
    void eski_kopya_baglantidan_gecmez() {
        QFETCH(QString, baglanti);
        GeciciKok kok;
        const QString dis = kok.yol(QStringLiteral("dis"));
        QVERIFY(QDir().mkpath(dis));
        const QString bag = QDir(kok.veri_koku()).filePath(baglanti);
        // Only the parent folders are made, because the link has to take the last name of the path
        // itself.
        QVERIFY(QDir().mkpath(QFileInfo(bag).absolutePath()));
        QVERIFY(QFile::link(dis, bag));
        // In the `.Eski` row the store lies in a real folder and only its copy would pass through
        // the link. In the other rows the store itself is reached through the link and so lies
        // under `dis`.
        const QString yol = baglanti == QLatin1String("Ofis") ? QDir(bag).filePath(QStringLiteral("beyannameler.json"))
                                                              : QDir(kok.veri_koku()).filePath(QStringLiteral("Firmalar/ORNEK/Fis_Raporu/kayit.json"));
        yaz_bayt(yol, "{bozuk");
        // Both are taken after the damaged store is written, so a store lying in the target
        // already counts, and the last check reacts only to what archiving or writing adds.
        const QByteArray once = oku_bayt(yol);
        const QStringList dista_once = QDir(dis).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        Toplayici t;
        QCOMPARE(sema::arsivle(yol, QStringLiteral("x")), QString());
        // Counted before the first `oku`, so the one line belongs to the direct `arsivle` call.
        QCOMPARE(t.say(QStringLiteral("yol bir bağlantıdan geçiyor, kopya yazılmadı")), 1);
        sema::Durum durum = sema::Durum::tamam;
        QCOMPARE(sema::oku(yol, 1, {}, Json::object(), &durum), Json::object());
        // Without its copy the damaged store reads as one not to be replaced, and no write
        // replaces it: the refusal has its sentence.
        QCOMPARE(durum, sema::Durum::okunamadi);
        // Replacing the store would destroy the only copy of the damaged content, so the write is
        // refused and the reason names the missing copy.
        QVERIFY(!sema::yaz(yol, Json{{"kayitlar", Json::array()}}));
        QCOMPARE(sema::son_yazim_nedeni(), sema::YEDEKSIZ_CUMLESI);
        QCOMPARE(oku_bayt(yol), once);
        QCOMPARE(QDir(dis).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), dista_once);
    }

    void paylasim_ihlali_data() {
        QTest::addColumn<int>("tutulan");
        QTest::addColumn<bool>("sonuc");
        QTest::addColumn<int>("bekleme");
        // Eleven refusals mean eleven pauses, 1320 ms together, and success at the twelfth
        // attempt. With twelve refusals the write fails with the same total, because no pause
        // follows the last attempt.
        QTest::newRow("12. denemede") << 11 << true << 1320;
        QTest::newRow("hep tutulu") << 12 << false << 1320;
        QTest::newRow("ilk denemede") << 0 << true << 0;
    }
    void paylasim_ihlali() {
        QFETCH(int, tutulan);
        QFETCH(bool, sonuc);
        QFETCH(int, bekleme);
        GeciciKok kok;
        kok.kullanici_adi(QStringLiteral("kalemtodeneme"));
        const QString yol = kok.yol(QStringLiteral("kayit.json"));
        // Written before the replace function is swapped, so a real older store exists whose bytes
        // must survive a failed write.
        QVERIFY(sema::yaz(yol, Json{{"eski", true}}));
        const QByteArray once = oku_bayt(yol);
        int deneme = 0;
        // Stands in for the step that moves the temporary file over the store. The second field of
        // its result says whether another attempt makes sense: true for a sharing conflict, false
        // for a final outcome.
        sema::yer_degistirici_ayarla([&](const QString& g, const QString& h) {
            ++deneme;
            if (deneme <= tutulan) return sema::YerDegistirmeSonucu{QStringLiteral("paylaşım ihlali"), true};
            return sema::YerDegistirmeSonucu{altyapi::yerine_koy(g, h), false};
        });
        int toplam = 0;
        // Adds up the requested pauses instead of sleeping, so the total can be checked exactly
        // and the test stays quick.
        sema::bekleyici_ayarla([&](int ms) { toplam += ms; });
        QCOMPARE(sema::yaz(yol, Json{{"yeni", true}}), sonuc);
        // With 0 refusals there is one attempt and with 11 there are twelve; `YAZMA_DENEMESI` caps
        // the count when the file stays held.
        QCOMPARE(deneme, std::min(tutulan + 1, sema::YAZMA_DENEMESI));
        QCOMPARE(toplam, bekleme);
        QVERIFY(!QFileInfo::exists(yol + QStringLiteral(".yeni")));
        // The pattern also finds temporary files whose name has something after `.yeni`, which the
        // check above would miss.
        QCOMPARE(QDir(kok.yol()).entryList({QStringLiteral("*.yeni*")}, QDir::Files | QDir::Hidden), QStringList());
        if (!sonuc) QCOMPARE(oku_bayt(yol), once);
        else QCOMPARE(sema::oku(yol), (Json{{"yeni", true}, {"_sema", 1}}));
    }

    void gercek_bekleme_suresi() {
        GeciciKok kok;
        kok.kullanici_adi(QStringLiteral("kalemtodeneme"));
        const QString yol = kok.yol(QStringLiteral("kayit.json"));
        int deneme = 0;
        // No wait function is injected here, so the pauses are real. Eleven refusals request 1320
        // ms; the limit below is set a little lower, at 1300.
        sema::yer_degistirici_ayarla([&](const QString& g, const QString& h) {
            if (++deneme < 12) return sema::YerDegistirmeSonucu{QStringLiteral("tutulu"), true};
            return sema::YerDegistirmeSonucu{altyapi::yerine_koy(g, h), false};
        });
        QElapsedTimer sure;
        sure.start();
        QVERIFY(sema::yaz(yol, Json::object()));
        QVERIFY(sure.elapsed() >= 1300);
    }

    void baska_hata_yeniden_denenmez() {
        GeciciKok kok;
        kok.kullanici_adi(QStringLiteral("kalemtodeneme"));
        const QString yol = kok.yol(QStringLiteral("kayit.json"));
        int deneme = 0;
        sema::yer_degistirici_ayarla([&](const QString&, const QString&) {
            ++deneme;
            // The false in the second field marks an error that waiting will not cure, so `yaz`
            // gives up after one attempt, logs the text and removes its temporary file.
            return sema::YerDegistirmeSonucu{QStringLiteral("disk dolu"), false};
        });
        Toplayici t;
        QVERIFY(!sema::yaz(yol, Json::object()));
        QCOMPARE(deneme, 1);
        QCOMPARE(t.say(QStringLiteral("| Kayıt yazılamadı (%1): disk dolu").arg(yol)), 1);
        QVERIFY(!QFileInfo::exists(yol));
        QVERIFY(!QFileInfo::exists(yol + QStringLiteral(".yeni")));
    }

    void baskasinin_gecici_dosyasina_dokunulmaz() {
        GeciciKok kok;
        kok.kullanici_adi(QStringLiteral("kalemtodeneme"));
        const QString yol = kok.yol(QStringLiteral("kayit.json"));
        // Another process is writing `<file>.yeni` right now.
        yaz_bayt(yol + QStringLiteral(".yeni"), "yarım");
        // The fresh `.yeni` counts as another writer's, so this write has to use a different
        // temporary name and still succeed. Afterwards the foreign file is unchanged and is the
        // only one matching the pattern.
        QVERIFY(sema::yaz(yol, Json{{"a", 1}}));
        QCOMPARE(sema::oku(yol), (Json{{"a", 1}, {"_sema", 1}}));
        QCOMPARE(oku_bayt(yol + QStringLiteral(".yeni")), QByteArray("yarım"));
        QCOMPARE(QDir(kok.yol()).entryList({QStringLiteral("kayit.json.yeni*")}, QDir::Files).size(), 1);
        // A leftover older than a minute is taken over.
        QFile eski(yol + QStringLiteral(".yeni"));
        // Opened for reading and writing because Qt sets the file time on an open file, and
        // opening for writing alone would empty it.
        QVERIFY(eski.open(QIODevice::ReadWrite));
        // Five minutes back is well past the limit of one minute. The next write uses the name
        // itself and moves the file onto the store, so nothing is left under it.
        QVERIFY(eski.setFileTime(QDateTime::currentDateTime().addSecs(-300), QFileDevice::FileModificationTime));
        eski.close();
        QVERIFY(sema::yaz(yol, Json{{"a", 2}}));
        QVERIFY(!QFileInfo::exists(yol + QStringLiteral(".yeni")));
    }

    void eszamanli_yazicilar() {
        GeciciKok kok;
        kok.kullanici_adi(QStringLiteral("kalemtodeneme"));
        const QString yol = kok.yol(QStringLiteral("kayit.json"));
        // The threads only count their failures in this atomic, and the checks run in the test's
        // own thread after the joins.
        std::atomic<int> basarisiz{0};
        std::vector<std::thread> iscler;
        // Eight threads with 40 rounds make 320 writes and as many reads of one file. `t` is
        // captured by copy, since the loop goes on changing it while the threads run.
        for (int t = 0; t < 8; ++t)
            iscler.emplace_back([&, t] {
                for (int i = 0; i < 40; ++i) {
                    Json v = Json::object();
                    v["yazan"] = t;
                    // The filling grows with the thread number, from 500 to 4000 characters, so a
                    // file mixed from two writers would differ in length and most likely not
                    // parse.
                    v["dolgu"] = std::string(size_t(500 * (t + 1)), 'q');
                    if (!sema::yaz(yol, v)) ++basarisiz;
                    const Json okunan = sema::oku(yol);
                    // `oku` gives an empty object for a missing or damaged store, so the absence
                    // of "yazan" reveals a moment in which no whole file was in place.
                    if (!okunan.is_object() || !okunan.contains("yazan")) ++basarisiz;
                }
            });
        for (auto& i : iscler) i.join();
        QCOMPARE(basarisiz.load(), 0);
        // A copy in `.Eski` would mean that some read met a damaged store; the listing below shows
        // that no temporary file was left either.
        QVERIFY(eski_kopyalar(yol).isEmpty());
        QCOMPARE(QDir(kok.yol()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kayit.json")});
    }

    void motor_oku() {
        GeciciKok kok;
        kok.kullanici_adi(QStringLiteral("kalemtodeneme"));
        const QString yol = kok.yol(QStringLiteral("ogrenilen.json"));
        QCOMPARE(sema::motor_oku(yol, Json::array()), Json::array());
        yaz_bayt(yol, "{\"x\": 1}");
        // Content comes back without a `_sema` field being added, and the file keeps its bytes; a
        // missing file gives the default passed in.
        QCOMPARE(sema::motor_oku(yol), (Json{{"x", 1}}));
        QCOMPARE(oku_bayt(yol), QByteArray("{\"x\": 1}"));
    }
};

QTEST_GUILESS_MAIN(TstSema)
#include "tst_sema.moc"
