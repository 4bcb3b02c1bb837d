#include "Altyapi/motor_durdu.h"
#include "Fis_Ortak/havuz.h"
#include "Fis_Ortak/imzali_onbellek.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace fis_ortak;

namespace {

bool yaz(const QString& yol, const QByteArray& icerik, const QDateTime& zaman) {
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    if (f.write(icerik) != icerik.size()) return false;
    return f.setFileTime(zaman, QFileDevice::FileModificationTime);
}

QStringList nolar(const QList<Json>& kayitlar) {
    QStringList l;
    for (const Json& k : kayitlar) l << QString::fromStdString(k.at("no").dump());
    return l;
}

} // namespace

class TstImzaliOnbellek : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A file is parsed once while it stays as it was; any change is read again: another size,
    // another time, or (written within the clock's tick) the same size and time with other bytes.
    void degisen_dosya_yeniden_okunur_data() {
        QTest::addColumn<bool>("yeni_zaman");
        QTest::newRow("eski dosya") << false;
        QTest::newRow("az once yazilmis") << true;
    }
    void degisen_dosya_yeniden_okunur() {
        QFETCH(bool, yeni_zaman);
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("a.json"));
        const QDateTime zaman = yeni_zaman ? QDateTime::currentDateTime() : QDateTime::currentDateTime().addSecs(-3600);
        QVERIFY(yaz(yol, R"({"a": 1})", zaman));
        const std::shared_ptr<const Json> ilk = json_dosyasi(yol);
        QVERIFY(ilk);
        QCOMPARE(ilk->at("a").get<int>(), 1);
        const int okuma = json_dosyasi_okuma_sayisi();
        QCOMPARE(json_dosyasi(yol), ilk);                    // kept: the same object
        QCOMPARE(json_dosyasi_okuma_sayisi(), okuma);        // and not parsed again

        if (yeni_zaman) {
            QVERIFY(yaz(yol, R"({"a": 2})", zaman));  // same size, same time: the bytes tell
            QCOMPARE(json_dosyasi(yol)->at("a").get<int>(), 2);
        }
        QVERIFY(yaz(yol, R"({"a": 33})", zaman));             // another size
        QCOMPARE(json_dosyasi(yol)->at("a").get<int>(), 33);
        QVERIFY(yaz(yol, R"({"a": 44})", zaman.addSecs(5)));  // another time
        QCOMPARE(json_dosyasi(yol)->at("a").get<int>(), 44);
        QCOMPARE(ilk->at("a").get<int>(), 1);                 // a reader's object never changes

        onbellekleri_dus();
        const int dusunce = json_dosyasi_okuma_sayisi();
        QCOMPARE(json_dosyasi(yol)->at("a").get<int>(), 44);
        QCOMPARE(json_dosyasi_okuma_sayisi(), dusunce + 1);   // dropped with the other caches
    }

    // Missing is null; a damaged file throws every time (nothing kept) until it is mended.
    void eksik_ve_bozuk_dosya() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("b.json"));
        QVERIFY(!json_dosyasi(yol));
        const QDateTime eski = QDateTime::currentDateTime().addSecs(-3600);
        QVERIFY(yaz(yol, "{\"a\": ", eski));
        QVERIFY_THROWS_EXCEPTION(JsonOkumaHatasi, json_dosyasi(yol));
        QVERIFY_THROWS_EXCEPTION(JsonOkumaHatasi, json_dosyasi(yol));
        QVERIFY(yaz(yol, "\xEF\xBB\xBF{\"a\": 5}", eski));
        QCOMPARE(json_dosyasi(yol)->at("a").get<int>(), 5);
        QVERIFY(QFile::remove(yol));
        QVERIFY(!json_dosyasi(yol));
        QVERIFY(QDir().mkpath(yol));  // a folder in its place: the reader's error
        QVERIFY_THROWS_EXCEPTION(JsonOkumaHatasi, json_dosyasi(yol));
    }

    // The pool reader shares the kept file: a changed pool gives its new records, a damaged
    // one stops the run each time, also after it was read whole once.
    void havuz_degisince_yeni_kayitlar() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("havuz.json"));
        const QDateTime simdi = QDateTime::currentDateTime();
        QVERIFY(yaz(yol, R"({"kayitlar": [{"no": 1}, 7, {"no": 2}]})", simdi));
        QCOMPARE(nolar(havuz_oku(yol, QStringLiteral("havuz"))), QStringList({"1", "2"}));
        QList<Json> kopya = havuz_oku(yol, QStringLiteral("havuz"));
        kopya[0]["no"] = 9;  // a reader changing its copy changes no other reader's
        QCOMPARE(nolar(havuz_oku(yol, QStringLiteral("havuz"))), QStringList({"1", "2"}));
        QVERIFY(yaz(yol, R"({"kayitlar": [{"no": 3}, 8, {"no": 4}]})", simdi));
        QCOMPARE(nolar(havuz_oku(yol, QStringLiteral("havuz"))), QStringList({"3", "4"}));
        QVERIFY(yaz(yol, R"({"kayitlar": {"no": 3}})", simdi));
        QVERIFY_THROWS_EXCEPTION(altyapi::MotorDurdu, havuz_oku(yol, QStringLiteral("havuz")));
        QVERIFY_THROWS_EXCEPTION(altyapi::MotorDurdu, havuz_oku(yol, QStringLiteral("havuz")));
        QVERIFY(QFile::remove(yol));
        QVERIFY(havuz_oku(yol, QStringLiteral("havuz")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstImzaliOnbellek)
#include "tst_imzali_onbellek.moc"
