// The upload ledger: the file's layout and row order, reruns that keep the upload status,
// marking and deleting, merged covered ranges, the where-did-I-leave-off report in each of
// its cases, the duplicate-risk rows, the row text, and writers in several threads.
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/gunluk_toplayici.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <thread>
#include <vector>

using namespace cekirdek;
using altyapi::Json;
namespace defter = cekirdek::islem_defteri;

namespace {

// The card that most tests write to; where a test needs a second card, it spells out 102.01.002.
const QString H = QStringLiteral("102.01.001");

// Text that is not an ISO day gives an invalid QDate, not an error, so a mistyped day in a table
// shows up only as a failed comparison.
QDate g(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// Reads a field as text only if it is there and is a string. A missing key, a null and a number
// all come back as an empty QString, so a comparison with QString() does not tell them apart; the
// key lists check presence.
QString m(const Json& j, const char* a) {
    const auto it = j.find(a);
    return it != j.end() && it->is_string() ? altyapi::qs(it->get<std::string>()) : QString();
}

// Returns the keys in iteration order. The callers compare whole lists, so they also check order:
// "aciklama", "hesaplar", "_sema" is not alphabetical and holds only while Json keeps insertion
// order.
QStringList anahtarlar(const Json& j) {
    QStringList l;
    for (auto it = j.begin(); it != j.end(); ++it) l << altyapi::qs(it.key());
    return l;
}

// A file that cannot be opened reads as empty bytes, so a before-and-after comparison means
// something only once the ledger has been written.
QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "01.04-30.06:y" rows: range of 2026 and status (y yuklendi, b bekliyor, i iptal).
void satirlar_yaz(const QString& dizin, const QStringList& satirlar) {
    // Rows go through the ledger's own calls, in list order. A failed QVERIFY here leaves only
    // this helper; the calling test runs on, already marked as failed.
    for (const QString& s : satirlar) {
        const QStringList p = s.split(u':');
        const QStringList gunler = p[0].split(u'-');
        const auto iso = [](const QString& gg_aa) {
            const QStringList x = gg_aa.split(u'.');
            // "01.04" splits into x[0] = "01" and x[1] = "04" and becomes "2026-04-01".
            return QStringLiteral("2026-%1-%2").arg(x[1], x[0]);
        };
        const QString bas = iso(gunler[0]), bit = iso(gunler[1]);
        QVERIFY(!defter::uretim_yaz(dizin, H, bas, bit).empty());
        // p.value(1) is empty when the row has no colon, so "01.07-15.07" counts as waiting just
        // as "01.07-15.07:b" does.
        const QString durum = p.value(1) == QLatin1String("y")   ? defter::YUKLENDI
                              : p.value(1) == QLatin1String("i") ? defter::IPTAL
                                                                 : defter::BEKLIYOR;
        // A new record already waits, and marking it with the status it has returns false, which
        // would fail the check; so waiting rows are not marked.
        if (durum != defter::BEKLIYOR) QVERIFY(defter::velon_isaretle(dizin, H, defter::anahtar(bas, bit), durum));
    }
}

} // namespace

// Tests of the ledger against real files. Each test works on its own temporary company folder,
// writes through the ledger's functions and then checks their results, the raw bytes on disk, or
// both.
class TstIslemDefteri : public QObject {
    Q_OBJECT

    GeciciKok* kok_ = nullptr;
    QString dizin_;

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row, so no row sees
    // another's records. Only the company folder is made: several tests rely on Fis_Raporu not
    // being there yet.
    void init() {
        kok_ = new GeciciKok;
        dizin_ = kok_->yol(QStringLiteral("Firmalar/DEMO"));
        QVERIFY(QDir().mkpath(dizin_));
    }
    // Also runs after a test that stopped at a failed check, which is why the root is deleted here
    // and not at the end of the tests.
    void cleanup() {
        delete kok_;
        kok_ = nullptr;
    }

    // Writes three ranges out of order, then checks the returned record, the file's bytes and the
    // order in which the records are read back.
    void dosya_ve_sira() {
        QCOMPARE(defter::yolu(dizin_), QDir(dizin_).filePath(QStringLiteral("Fis_Raporu/islem_defteri.json")));
        // No Fis_Raporu yet: the first write makes it.
        const Json ek = {{"donem", "2026-07"}, {"dosya", "DEMO_banka_aktarim_2026-07.xlsx"}, {"hareket", 184},
                         {"kismi", true}, {"hata", nullptr}};
        const Json s = defter::uretim_yaz(dizin_, H, QStringLiteral("2026-07-01"), QStringLiteral("2026-07-15"), ek);
        // The six fixed fields come first, then the extra ones in the order given. "hata" was
        // passed as null and is left out of the record.
        QCOMPARE(anahtarlar(s), (QStringList{"anahtar", "bas", "bit", "uretim", "velon", "velon_tarih", "donem", "dosya",
                                             "hareket", "kismi"}));
        QCOMPARE(m(s, "anahtar"), QStringLiteral("2026-07-01|2026-07-15"));
        QCOMPARE(m(s, "velon"), defter::BEKLIYOR);
        QCOMPARE(m(s, "velon_tarih"), QString());
        // The production time is text to the minute, with no seconds.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}$")).match(m(s, "uretim")).hasMatch());
        defter::uretim_yaz(dizin_, H, QStringLiteral("2026-04-01"), QStringLiteral("2026-06-30"));
        // Same start as the first record but an earlier end, and written last: it has to be sorted
        // in ahead of 2026-07-15.
        defter::uretim_yaz(dizin_, H, QStringLiteral("2026-07-01"), QStringLiteral("2026-07-10"));

        const QByteArray metin = oku(defter::yolu(dizin_));
        // Checked on the raw bytes because parsing would hide both the CRLF line end and the
        // one-space indent.
        QVERIFY(metin.startsWith("{\r\n \"aciklama\": "));
        const Json ust = Json::parse(metin.toStdString());
        QCOMPARE(anahtarlar(ust), (QStringList{"aciklama", "hesaplar", "_sema"}));
        QCOMPARE(m(ust, "aciklama"), defter::ACIKLAMA);
        QCOMPARE(ust["_sema"], Json(1));
        QStringList sira;
        for (const Json& k : defter::kayitlar(dizin_, H)) sira << m(k, "anahtar");
        QCOMPARE(sira, (QStringList{"2026-04-01|2026-06-30", "2026-07-01|2026-07-10", "2026-07-01|2026-07-15"}));
        // The ledger's own read returns just the map of accounts, without the description and
        // schema fields around it.
        QCOMPARE(anahtarlar(defter::oku(dizin_)), QStringList{H});
        // A missing end leaves the separator in place, so the key still has its two parts.
        QCOMPARE(defter::anahtar(QStringLiteral("2026-07-01"), {}), QStringLiteral("2026-07-01|"));
    }

    void bos_hesap_ya_da_gun_yazilmaz_data() {
        QTest::addColumn<QString>("hesap");
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::newRow("hesap yok") << QString() << "2026-07-01" << "2026-07-15";
        QTest::newRow("bas yok") << H << "" << "2026-07-15";
        QTest::newRow("bit yok") << H << "2026-07-01" << "";
    }
    // With the account, the start or the end empty, the write returns an empty record and makes no
    // file, even though an extra field is supplied.
    void bos_hesap_ya_da_gun_yazilmaz() {
        QFETCH(QString, hesap);
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QVERIFY(defter::uretim_yaz(dizin_, hesap, bas, bit, {{"hareket", 3}}).empty());
        QVERIFY(!QFileInfo::exists(defter::yolu(dizin_)));
    }

    // A second production of the same range replaces the record's content but carries over its
    // upload status and upload time.
    void yeniden_uretim_durumu_korur() {
        const QString bas = QStringLiteral("2026-07-01"), bit = QStringLiteral("2026-07-15");
        defter::uretim_yaz(dizin_, H, bas, bit, {{"hareket", 150}, {"fis_nolar", {"1", "2"}}});
        QVERIFY(defter::velon_isaretle(dizin_, H, defter::anahtar(bas, bit), defter::YUKLENDI));
        // Stamp a known upload time and production time to see which survive.
        Json ust = Json::parse(oku(defter::yolu(dizin_)).toStdString());
        // Both times are put into the file by hand. The ledger stamps to the minute, so a rerun
        // within the same minute would give equal text and the checks below could not tell a kept
        // time from a new one.
        ust["hesaplar"][H.toStdString()]["kayitlar"][0]["velon_tarih"] = "2026-07-20 09:30";
        ust["hesaplar"][H.toStdString()]["kayitlar"][0]["uretim"] = "2026-07-18 08:00";
        QFile f(defter::yolu(dizin_));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString(ust.dump(1)));
        // Closing flushes the bytes to disk, so the next ledger call reads the stamped times.
        f.close();

        const Json s = defter::uretim_yaz(dizin_, H, bas, bit, {{"hareket", 184}});
        QCOMPARE(m(s, "velon"), defter::YUKLENDI);
        QCOMPARE(m(s, "velon_tarih"), QStringLiteral("2026-07-20 09:30"));
        // The production time is new, unlike the upload time, which belongs to the status and
        // stays.
        QVERIFY(m(s, "uretim") != QStringLiteral("2026-07-18 08:00"));
        QCOMPARE(s["hareket"], Json(184));
        QVERIFY(!s.contains("fis_nolar"));  // fields of the earlier production are not kept
        // The range is the record's identity: the rerun leaves one record, not two.
        QCOMPARE(defter::kayitlar(dizin_, H).size(), 1);

        // A cancelled range stays cancelled.
        QVERIFY(defter::velon_isaretle(dizin_, H, defter::anahtar(bas, bit), defter::IPTAL));
        QCOMPARE(m(defter::uretim_yaz(dizin_, H, bas, bit), "velon"), defter::IPTAL);
    }

    // Marking returns true only when it changed a record. The bytes saved in `once` show that the
    // calls which change nothing leave the file alone.
    void isaretleme() {
        const QString ah = defter::anahtar(QStringLiteral("2026-07-01"), QStringLiteral("2026-07-15"));
        defter::uretim_yaz(dizin_, H, QStringLiteral("2026-07-01"), QStringLiteral("2026-07-15"));
        const QByteArray once = oku(defter::yolu(dizin_));
        QVERIFY(!defter::velon_isaretle(dizin_, H, ah, defter::BEKLIYOR));  // already so: no write
        QCOMPARE(oku(defter::yolu(dizin_)), once);
        // A range or an account that the ledger does not hold gives false, and no record is
        // created for it.
        QVERIFY(!defter::velon_isaretle(dizin_, H, QStringLiteral("2026-08-01|2026-08-31"), defter::YUKLENDI));
        QVERIFY(!defter::velon_isaretle(dizin_, QStringLiteral("102.01.002"), ah, defter::YUKLENDI));
        try {
            // An unknown status is an error of the caller and throws, unlike an unknown record,
            // which just gives false.
            defter::velon_isaretle(dizin_, H, ah, QStringLiteral("gonderildi"));
            QFAIL("bilinmeyen durum kabul edildi");
        } catch (const DegerHatasi& e) {
            QCOMPARE(e.cumle(), QStringLiteral("Bilinmeyen Velon durumu: gonderildi"));
        }
        // Covers the two false results and the throw together: none of them touched the file.
        QCOMPARE(oku(defter::yolu(dizin_)), once);

        QVERIFY(defter::velon_isaretle(dizin_, H, ah, defter::YUKLENDI));
        // Only the first ten characters, the day, are compared, since the minute of the call is
        // not known to the test.
        QCOMPARE(m(defter::kayitlar(dizin_, H)[0], "velon_tarih").left(10),
                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QVERIFY(defter::velon_isaretle(dizin_, H, ah, defter::BEKLIYOR));
        // Going back to waiting clears the upload time, so a waiting record does not carry an old
        // one.
        QCOMPARE(m(defter::kayitlar(dizin_, H)[0], "velon_tarih"), QString());
    }

    // Deletes one range, then the whole account. The second card's record is there to show that
    // neither step reaches another account.
    void silme() {
        satirlar_yaz(dizin_, {"01.06-30.06:y", "01.07-15.07"});
        defter::uretim_yaz(dizin_, QStringLiteral("102.01.002"), QStringLiteral("2026-07-01"), QStringLiteral("2026-07-31"));
        QVERIFY(!defter::kayit_sil(dizin_, H, QStringLiteral("2026-08-01|2026-08-31")));
        QVERIFY(defter::kayit_sil(dizin_, H, QStringLiteral("2026-07-01|2026-07-15")));
        QCOMPARE(defter::kayitlar(dizin_, H).size(), 1);
        QVERIFY(defter::hesap_kaydini_sil(dizin_, H));
        // The first call removed the account's key itself, so the second finds nothing and returns
        // false.
        QVERIFY(!defter::hesap_kaydini_sil(dizin_, H));
        QCOMPARE(anahtarlar(defter::oku(dizin_)), QStringList{QStringLiteral("102.01.002")});
    }

    // Content that cannot be used reads as an empty ledger instead of throwing, and the next write
    // starts a new one in its place.
    void bozuk_dosya_bos_okunur() {
        // The folder is made by hand because no ledger write has made it yet, and QFile does not
        // create folders.
        QVERIFY(QDir().mkpath(QFileInfo(defter::yolu(dizin_)).absolutePath()));
        QFile f(defter::yolu(dizin_));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{ bozuk");
        f.close();
        QVERIFY(defter::oku(dizin_).empty());
        QVERIFY(defter::kayitlar(dizin_, H).isEmpty());
        // A report converts to false when the account has no records.
        QVERIFY(!defter::durum(dizin_, H, QStringLiteral("2026-07-01"), QStringLiteral("2026-07-31")));
        // A map without `hesaplar` as a map is an empty ledger too.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Valid JSON, but "hesaplar" is a list where a map of accounts is expected.
        f.write(R"({"hesaplar": [1, 2], "_sema": 1})");
        f.close();
        QVERIFY(defter::oku(dizin_).empty());
        QVERIFY(!defter::uretim_yaz(dizin_, H, QStringLiteral("2026-07-01"), QStringLiteral("2026-07-15")).empty());
        QCOMPARE(defter::kayitlar(dizin_, H).size(), 1);
    }

    void klasor_acilamaz() {
        // Fis_Raporu is a file: nothing can be written below it, the reason is logged.
        QFile f(QDir(dizin_).filePath(QStringLiteral("Fis_Raporu")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The collector is set up before the write so that it can count the message logged during
        // it.
        test_destek::GunlukToplayici t;
        // A folder that cannot be made gives an empty record, the same result as a missing account
        // or day; the log line carries the reason.
        QVERIFY(defter::uretim_yaz(dizin_, H, QStringLiteral("2026-07-01"), QStringLiteral("2026-07-15")).empty());
        QCOMPARE(t.say(QStringLiteral("İşlem defteri klasörü açılamadı (")), 1);
        QVERIFY(defter::kayitlar(dizin_, H).isEmpty());
    }

    void birlestirme_data() {
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QList<defter::Aralik>>("beklenen");
        // Written later range first. 30.06 and 01.07 are neighbouring days, so the two ranges join
        // although they share no day.
        QTest::newRow("bitisik") << QStringList{"01.07-15.07:y", "01.04-30.06:y"}
                                 << QList<defter::Aralik>{{g("2026-04-01"), g("2026-07-15")}};
        // 01.07 is not covered, and one missing day is enough to keep the ranges apart.
        QTest::newRow("bir gün boşluk") << QStringList{"01.04-30.06:y", "02.07-31.07:y"}
                                        << QList<defter::Aralik>{{g("2026-04-01"), g("2026-06-30")},
                                                                 {g("2026-07-02"), g("2026-07-31")}};
        // The inner range ends on 10.07; merging must keep the later end, 31.07.
        QTest::newRow("iç içe") << QStringList{"01.07-31.07:y", "05.07-10.07:y"}
                                << QList<defter::Aralik>{{g("2026-07-01"), g("2026-07-31")}};
        // Only uploaded ranges cover days. June is waiting and 01.07 to 15.07 is cancelled, so
        // 16.07 to 31.07 is what remains.
        QTest::newRow("bekleyen ve iptal kapsamaz") << QStringList{"01.06-30.06:b", "01.07-15.07:i", "16.07-31.07:y"}
                                                   << QList<defter::Aralik>{{g("2026-07-16"), g("2026-07-31")}};
    }
    void birlestirme() {
        QFETCH(QStringList, satirlar);
        QFETCH(QList<defter::Aralik>, beklenen);
        satirlar_yaz(dizin_, satirlar);
        QCOMPARE(defter::kapsanan(dizin_, H), beklenen);
    }

    void birlestir_gecersizleri_atar() {
        // The first range has no valid start and the second ends before it starts; both are
        // dropped and the third stays as it is.
        const QList<defter::Aralik> l = {{QDate(), g("2026-07-15")}, {g("2026-07-20"), g("2026-07-10")},
                                         {g("2026-07-01"), g("2026-07-05")}};
        QCOMPARE(defter::birlestir(l), (QList<defter::Aralik>{{g("2026-07-01"), g("2026-07-05")}}));
        // A month counts as soon as one of its days is touched: 30 November and 1 February bring
        // in their whole months, and the list runs over the turn of the year.
        QCOMPARE(defter::aylar_arasi(g("2026-11-30"), g("2027-02-01")),
                 (QStringList{"2026-11", "2026-12", "2027-01", "2027-02"}));
        // Reversed or invalid days give an empty list, not an error.
        QVERIFY(defter::aylar_arasi(g("2026-08-01"), g("2026-07-01")).isEmpty());
        QVERIFY(defter::aylar_arasi(QDate(), g("2026-07-01")).isEmpty());
    }

    void durum_raporu_data() {
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("ebas");
        QTest::addColumn<QString>("ebit");
        QTest::addColumn<QString>("seviye");
        QTest::addColumn<QString>("onerilen");  // "bas bit" or empty
        QTest::addColumn<QStringList>("aylar");
        QTest::addColumn<bool>("tamam");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("aciklama");

        QTest::newRow("ilk üretim") << QStringList{} << "2026-07-01" << "2026-07-31" << "yok" << "2026-07-01 2026-07-31"
                                    << QStringList{"2026-07"} << false
                                    << "Bu hesapta ilk üretim — daha önce aktarılmış dönem yok."
                                    << "Ekstre 01.07.2026 – 31.07.2026 aralığını kapsıyor; tamamı fişe girecek.";
        // Covered up to 15.07, so the suggestion starts one day later, on 16.07, and runs to the
        // end of the statement.
        QTest::newRow("16.07 önerisi") << QStringList{"01.07-15.07:y"} << "2026-07-01" << "2026-07-31" << "bilgi"
                                      << "2026-07-16 2026-07-31" << QStringList{"2026-07"} << false
                                      << "En son 15.07.2026 tarihine kadar Velon'a aktarılmış."
                                      << "Kaldığınız yer: 16.07.2026. Öneri — 16.07.2026 – 31.07.2026 aralığını işleyin.";
        // A waiting range does not count as covered, so the suggestion still starts on 01.07. The
        // text also names the start it would have once the record is marked as uploaded: 15.07
        // plus one day.
        QTest::newRow("yüklenmemiş dönem")
            << QStringList{"01.07-15.07"} << "2026-07-01" << "2026-07-31" << "uyari" << "2026-07-01 2026-07-31"
            << QStringList{"2026-07"} << false << "01.07.2026 – 15.07.2026 için şablon ÜRETİLDİ ama Velon'a YÜKLENMEDİ."
            << "O dönem muhasebede yok sayılıyor: 01.07.2026 – 31.07.2026 aralığını TEK şablonda yeniden üretebilirsiniz. "
               "Yüklediyseniz kaydı 'Velon'a yüklendi' olarak işaretleyin — öneri o zaman 16.07.2026 tarihinden başlar.";
        // Uploaded June moves the suggestion to 01.07. The waiting template runs from 01.06 to
        // 10.07 and so repeats June, which brings in the duplicate warning; marking it as uploaded
        // would move the start to 11.07.
        QTest::newRow("yüklenmemiş, kısmen aktarılmış")
            << QStringList{"01.06-10.07:b", "01.06-30.06:y"} << "2026-06-01" << "2026-07-31" << "uyari"
            << "2026-07-01 2026-07-31" << QStringList{"2026-07"} << false
            << "01.06.2026 – 10.07.2026 için şablon ÜRETİLDİ ama Velon'a YÜKLENMEDİ."
            << "O dönem muhasebede yok sayılıyor: 01.07.2026 – 31.07.2026 aralığını TEK şablonda yeniden üretebilirsiniz. "
               "Yüklediyseniz kaydı 'Velon'a yüklendi' olarak işaretleyin — öneri o zaman 11.07.2026 tarihinden başlar."
               " ⛔ DİKKAT: o şablonun bir bölümü ZATEN Velon'a aktarılmış — olduğu gibi yüklerseniz mükerrer kayıt olur; "
               "01.07.2026 tarihinden başlayan yenisini üretin.";
        // Neither record covers the statement alone; joined, they reach from 01.07 to 31.07.
        // Nothing is left to suggest, and the report is marked as complete.
        QTest::newRow("tamamı aktarılmış")
            << QStringList{"01.07-15.07:y", "16.07-31.07:y"} << "2026-07-01" << "2026-07-31" << "uyari" << "" << QStringList{}
            << true << "Bu ekstrenin TAMAMI (01.07.2026 – 31.07.2026) Velon'a aktarılmış."
            << "Yeniden üretip yüklerseniz MÜKERRER kayıt olur — yalnız düzeltme amacıyla üretin.";
        // Without statement days there is nothing to compare, so the report only counts the
        // records and stays at "bilgi", although one of them is waiting.
        QTest::newRow("ekstre günleri yok") << QStringList{"01.07-15.07:y", "16.07-31.07"} << "" << "" << "bilgi" << ""
                                           << QStringList{} << false << "2 dönem kaydı var" << "";
        // An end before the start is treated like missing days.
        QTest::newRow("ekstre günleri ters") << QStringList{"01.07-15.07"} << "2026-07-31" << "2026-07-01" << "bilgi" << ""
                                            << QStringList{} << false << "1 dönem kaydı var" << "";
        // The waiting record lies wholly before the statement, so it does not raise the level to
        // "uyari". The suggestion is the whole statement, which touches two months.
        QTest::newRow("hiçbiri yüklenmemiş")
            << QStringList{"01.05-31.05:b", "01.06-30.06:i"} << "2026-07-01" << "2026-08-31" << "bilgi"
            << "2026-07-01 2026-08-31" << QStringList{"2026-07", "2026-08"} << false
            << "2 dönem kaydı var; hiçbiri Velon'a yüklenmiş değil."
            << "Kaldığınız yer: 01.07.2026. Öneri — 01.07.2026 – 31.08.2026 aralığını işleyin.";
        // The headline takes the latest uploaded day, 31.07, while the suggestion starts at the
        // first uncovered day, 11.07, and runs to the statement's end.
        QTest::newRow("sonrası yeniden kapsanmış")
            << QStringList{"01.07-10.07:y", "20.07-31.07:y"} << "2026-07-01" << "2026-07-31" << "bilgi"
            << "2026-07-11 2026-07-31" << QStringList{"2026-07"} << false
            << "En son 31.07.2026 tarihine kadar Velon'a aktarılmış."
            << "Kaldığınız yer: 11.07.2026. Öneri — 11.07.2026 – 31.07.2026 aralığını işleyin.";
    }
    void durum_raporu() {
        QFETCH(QStringList, satirlar);
        QFETCH(QString, ebas);
        QFETCH(QString, ebit);
        QFETCH(QString, seviye);
        QFETCH(QString, onerilen);
        QFETCH(QStringList, aylar);
        QFETCH(bool, tamam);
        QFETCH(QString, baslik);
        QFETCH(QString, aciklama);
        satirlar_yaz(dizin_, satirlar);
        const defter::Durum d = defter::durum(dizin_, H, ebas, ebit);
        // The report is false only for the row with no records; it is true even where there is
        // nothing to suggest.
        QCOMPARE(bool(d), !satirlar.isEmpty());
        QCOMPARE(d.seviye, seviye);
        QCOMPARE(d.oneri_var(), !onerilen.isEmpty());
        // The suggested days are dereferenced, so they may be read only when there is a
        // suggestion.
        if (d.oneri_var())
            QCOMPARE(d.onerilen_bas->toString(Qt::ISODate) + u' ' + d.onerilen_bit->toString(Qt::ISODate), onerilen);
        QCOMPARE(d.onerilen_aylar, aylar);
        QCOMPARE(d.tamamlandi, tamam);
        QCOMPARE(d.baslik, baslik);
        QCOMPARE(d.aciklama, aciklama);
        int bekleyen = 0;
        // Counts the rows written as waiting, with ":b" or with no status. The report lists them
        // all, including those outside the statement's range.
        for (const QString& s : satirlar) bekleyen += (s.endsWith(QLatin1String(":b")) || !s.contains(u':')) ? 1 : 0;
        QCOMPARE(d.bekleyenler.size(), bekleyen);
    }

    // A default report has no title, unlike the one the ledger gives for an account without
    // records, which says that this is the first production.
    void yeni_rapor_bos() {
        const defter::Durum d;
        QVERIFY(!d);
        QVERIFY(!d.oneri_var());
        QCOMPARE(d.seviye, defter::YOK);
        QVERIFY(!d.tamamlandi && d.baslik.isEmpty() && d.aciklama.isEmpty() && d.kapsanan.isEmpty());
    }

    void cakisma() {
        satirlar_yaz(dizin_, {"01.07-15.07:y", "16.07-31.07"});
        // 10.07 to 20.07 touches both records, but only the uploaded one is returned: a waiting
        // one is not in the books yet and cannot be doubled.
        const QList<Json> l = defter::cakisan_kayitlar(dizin_, H, QStringLiteral("2026-07-10"), QStringLiteral("2026-07-20"));
        QCOMPARE(l.size(), 1);
        QCOMPARE(m(l[0], "anahtar"), QStringLiteral("2026-07-01|2026-07-15"));
        QVERIFY(defter::cakisan_kayitlar(dizin_, H, QStringLiteral("2026-07-16"), QStringLiteral("2026-07-31")).isEmpty());
        // Both ends are inclusive, so the single day 15.07 still meets the range ending on it.
        QCOMPARE(defter::cakisan_kayitlar(dizin_, H, QStringLiteral("2026-07-15"), QStringLiteral("2026-07-15")).size(), 1);
        // A day that is not in ISO form gives an empty list rather than an error.
        QVERIFY(defter::cakisan_kayitlar(dizin_, H, QStringLiteral("10.07.2026"), QStringLiteral("2026-07-20")).isEmpty());
    }

    void satir_metni_data() {
        QTest::addColumn<QByteArray>("satir");
        QTest::addColumn<QString>("beklenen");
        // Only the day of the upload time is shown; the hour is cut off.
        QTest::newRow("yüklendi")
            << QByteArray(R"({"bas": "2026-07-01", "bit": "2026-07-15", "hareket": 184, "velon": "yuklendi", "velon_tarih": "2026-07-20 10:15"})")
            << "01.07.2026 – 15.07.2026 · 184 hareket · Velon'a yüklendi · 2026-07-20";
        // A count of zero is left out of the text, and a record without a status reads as not
        // uploaded.
        QTest::newRow("durumsuz, hareketsiz") << QByteArray(R"({"bas": "2026-07-01", "bit": "2026-07-31", "hareket": 0})")
                                             << "01.07.2026 – 31.07.2026 · Velon'a yüklenmedi";
        // The count is accepted as text as well as a number.
        QTest::newRow("iptal") << QByteArray(R"({"bas": "2026-07-01", "bit": "2026-07-31", "velon": "iptal", "hareket": "12"})")
                               << "01.07.2026 – 31.07.2026 · 12 hareket · kullanılmadı (iptal)";
        // A day that is not ISO prints as nothing, which is why the expected text starts with the
        // space before the dash; an unknown status prints as "?".
        QTest::newRow("bilinmeyen durum, bozuk gün") << QByteArray(R"({"bas": "01.07.2026", "bit": "2026-07-31", "velon": "x"})")
                                                    << " – 31.07.2026 · ?";
    }
    void satir_metni() {
        QFETCH(QByteArray, satir);
        QFETCH(QString, beklenen);
        QCOMPARE(defter::kayit_metni(Json::parse(satir.toStdString())), beklenen);
    }

    // Eight threads add records to the same file at once. If reading, changing and writing it were
    // not one step, a thread could write back a list without another's record and the count would
    // drop below eight.
    void es_zamanli_yazanlar() {
        std::vector<std::thread> is;
        for (int i = 0; i < 8; ++i)
            is.emplace_back([this, i] {
                // Pads to two digits: i = 0 gives 2026-07-01 and i = 7 gives 2026-07-08. The days
                // must differ, since an equal range would replace a record instead of adding one.
                const QString gun = QStringLiteral("2026-07-%1").arg(i + 1, 2, 10, QLatin1Char('0'));
                defter::uretim_yaz(dizin_, H, gun, gun);
            });
        // All writers must finish before the records are counted, and destroying a thread that was
        // not joined would end the program.
        for (auto& t : is) t.join();
        QCOMPARE(defter::kayitlar(dizin_, H).size(), 8);
    }
};

// Runs with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TstIslemDefteri)
#include "tst_islem_defteri.moc"
