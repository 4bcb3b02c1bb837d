#include "Altyapi/json_yazici.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/virman_defteri.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"

#include <QDir>
#include <QtTest>

using namespace banka_aktarim;
using test_destek::FirmaKurucu;

namespace {
Hareket h(const QDate& g, double tutar, double bakiye, const QString& a = QStringLiteral("ODEME")) {
    Hareket x;
    x.tarih = gun_tarihi(g);
    x.tutar = tutar;
    x.bakiye = bakiye;
    x.aciklama = a;
    return x;
}
Json kayit(const char* yazan, const char* karsi, const char* tarih, double tutar) {
    return Json{{"yazan", yazan}, {"karsi", karsi}, {"tarih", tarih}, {"tutar", tutar}};
}
} // namespace

class TstArsiv : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arsiv_kaydi() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        const HareketListesi a{h(QDate(2026, 6, 1), -16.76, 100), h(QDate(2026, 6, 1), -16.76, 83.24)};
        ArsivOzeti o = arsive_ekle(f.dizin(), "102.01.001", "a.xlsx", a);
        QCOMPARE(o.toplam, 2);
        QVERIFY(o.cakismalar.empty());
        o = arsive_ekle(f.dizin(), "102.01.001", "a.xlsx", a);  // same file again: no duplicates
        QCOMPARE(o.toplam, 2);
        o = arsive_ekle(f.dizin(), "102.01.001", "b.xlsx", {a[1], h(QDate(2026, 7, 1), 5, 88.24)});
        QCOMPARE(o.cakismalar.size(), size_t(1));
        QCOMPARE(json_metin(o.cakismalar[0]["onceki_kaynak"]), QStringLiteral("a.xlsx"));
        QCOMPARE(o.kaynak_sayisi, 2);
        arsive_ekle(f.dizin(), "102.01.002", "c.xlsx", {a[0]});
        QCOMPARE(arsiv_ozeti(f.dizin(), "102.01.001")["toplam"].get<int>(), 4);
        QVERIFY(arsiv_ozeti(f.dizin(), "102.99").empty());
        QCOMPARE(_arsiv_anahtar(a[0]), QStringLiteral("2026-06-01|-16.76|100.00|0.00|ODEME"));
        // A broken archive is copied aside before the rewrite, with a warning line.
        f.dosya_yaz("Fis_Raporu/hareket_arsivi.json", "{ bozuk");
        altyapi::ToplayanCikti t;
        arsive_ekle(f.dizin(), "102.01.001", "a.xlsx", a, t.cikti());
        QCOMPARE(t.satirlar().size(), 1);
        QVERIFY(t.satirlar()[0].startsWith(QStringLiteral("  ⚠ hareket arşivi okunamadı")));
        QCOMPARE(QDir(f.dizin() + "/Fis_Raporu").entryList({"hareket_arsivi.json.bozuk-*"}).size(), 1);
    }

    // Records stand by (day, identity — its amount text first), a kept record before a new one
    // with the same keys, whether the statement comes in day order or not and whether the
    // stored records were in order or put out of it by hand.
    void arsiv_sirasi_data() {
        QTest::addColumn<bool>("ekstre_sirali");
        QTest::addColumn<bool>("kayitlar_sirali");
        QTest::newRow("ikisi sıralı") << true << true;
        QTest::newRow("ekstre karışık") << false << true;
        QTest::newRow("kayıtlar karışık") << true << false;
    }
    void arsiv_sirasi() {
        QFETCH(bool, ekstre_sirali);
        QFETCH(bool, kayitlar_sirali);
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        const QString kod = QStringLiteral("102.01.001");
        arsive_ekle(f.dizin(), kod, "a.xlsx",
                    {h(QDate(2026, 6, 1), -5, 95, "ZEYTIN"), h(QDate(2026, 6, 1), -5, 90, "ARMUT"),
                     h(QDate(2026, 6, 3), 10, 100, "ELMA")});
        if (!kayitlar_sirali) {
            const QString yol = hareket_arsivi_yolu(f.dizin());
            Json j = Json::parse(test_destek::dosya_oku(yol).toStdString());
            auto& l = j["hesaplar"][kod.toStdString()]["hareketler"];
            std::reverse(l.begin(), l.end());
            f.dosya_yaz("Fis_Raporu/hareket_arsivi.json", QByteArray::fromStdString(j.dump(1)));
        }
        // The same movement as a.xlsx's ARMUT, and movements around and between its days.
        HareketListesi b{h(QDate(2026, 5, 31), 1, 91, "KIRAZ"), h(QDate(2026, 6, 1), -5, 90, "ARMUT"),
                         h(QDate(2026, 6, 1), 2, 92, "AYVA"), h(QDate(2026, 6, 2), 3, 95, "INCIR"),
                         h(QDate(2026, 6, 4), 4, 99, "DUT")};
        if (!ekstre_sirali) std::reverse(b.begin(), b.end());
        const ArsivOzeti o = arsive_ekle(f.dizin(), kod, "b.xlsx", b);
        QCOMPARE(o.toplam, 8);
        QCOMPARE(o.bas, QStringLiteral("2026-05-31"));
        QCOMPARE(o.bit, QStringLiteral("2026-06-04"));
        arsiv_onbellegi_dus();
        const auto a = arsiv_oku(f.dizin());
        QStringList sira;
        for (const Json& r : (*a)[kod.toStdString()]["hareketler"])
            sira << json_metin(r["t"]).mid(5) + u' ' + json_metin(r["a"]) + u' ' + json_metin(r["k"]).left(1);
        QCOMPARE(sira, (QStringList{"05-31 KIRAZ b", "06-01 ARMUT a", "06-01 ARMUT b", "06-01 ZEYTIN a", "06-01 AYVA b",
                                    "06-02 INCIR b", "06-03 ELMA a", "06-04 DUT b"}));
    }

    // The archive is written in pieces, but its text is exactly the one-space indented document
    // of what it holds: escapes, numbers, other accounts and unknown keys of a section kept.
    void arsiv_metni_belge_yazimiyla_ayni() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        const Json eski = Json::parse(
            "{\"eski\":1,\"hesaplar\":{\"0.A\":{\"not\":\"x\\\"y\\\\z\\t\u00e7\\u0001\",\"hareketler\":[{\"t\":\"2026-01-01\","
            "\"anahtar\":\"q\",\"k\":\"e.xlsx\",\"fazla\":[1,2.5,null]}],\"kaynaklar\":[]},\"102.01.001\":{\"ozel\":{\"a\":[]},"
            "\"kaynaklar\":[],\"hareketler\":[{\"anahtar\":\"zz\",\"t\":\"2026-06-01\",\"k\":\"eski.xlsx\",\"tu\":-0.0}]},"
            "\"9\":{}}}");
        f.dosya_yaz("Fis_Raporu/hareket_arsivi.json", QByteArray::fromStdString(eski.dump()));
        Hareket ozel = h(QDate(2026, 6, 1), 1e-7, -1234567.891, QStringLiteral("A\"B\\C\tD\nE\x01 ŞÇĞ €"));
        ozel.islem_tipi = QStringLiteral("EFT");
        arsive_ekle(f.dizin(), "102.01.001", "a.xlsx", {h(QDate(2026, 5, 31), 0.1 + 0.2, 3e21), ozel});
        const QString yol = hareket_arsivi_yolu(f.dizin());
        QFile d(yol);
        QVERIFY(d.open(QIODevice::ReadOnly));
        const QByteArray yazilan = d.readAll();
        const Json okunan = json_oku(yol);
        QCOMPARE(yazilan, altyapi::json_metni(okunan, 1));
        const Json& b = okunan["hesaplar"]["102.01.001"];
        QCOMPARE(b["hareketler"].size(), std::size_t(3));
        QCOMPARE(json_metin(b["hareketler"][0]["t"]), QStringLiteral("2026-05-31"));
        QCOMPARE(json_metin(b["hareketler"][2]["anahtar"]), QStringLiteral("zz"));  // same day: by identity
        QCOMPARE(json_metin(b["hareketler"][1]["a"]), ozel.aciklama);
        QVERIFY(okunan["hesaplar"].contains("0.A") && !okunan.contains("eski"));
        QCOMPARE(okunan["hesaplar"].begin().key(), std::string("0.A"));
        QCOMPARE(b.begin().key(), std::string("ozel"));
        // The cached copy holds what the file would be read into.
        arsiv_onbellegi_dus();
        const Json dosyadan = *arsiv_oku(f.dizin());
        auto b2 = arsive_ekle(f.dizin(), "102.01.001", "a.xlsx", {h(QDate(2026, 5, 31), 0.1 + 0.2, 3e21), ozel});
        QCOMPARE(b2.toplam, 3);
        QCOMPARE(*arsiv_oku(f.dizin()), dosyadan);
    }

    // The archive a run just wrote is read back from memory as it would be parsed from the
    // file; a file changed behind the cache, or removed, is read anew.
    void arsiv_onbellegi() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        const HareketListesi a{h(QDate(2026, 6, 1), -16.76, 100), h(QDate(2026, 6, 2), 5, 105, "TAHSILAT")};
        arsive_ekle(f.dizin(), "102.01.001", "a.xlsx", a);
        arsive_ekle(f.dizin(), "102.01.002", "b.xlsx", {a[0]});
        const std::shared_ptr<const Json> bellekten = arsiv_oku(f.dizin());
        QCOMPARE(arsiv_oku(f.dizin()).get(), bellekten.get());  // the same version is shared
        arsiv_onbellegi_dus();
        const std::shared_ptr<const Json> dosyadan = arsiv_oku(f.dizin());
        QVERIFY(dosyadan.get() != bellekten.get());
        QCOMPARE(bellekten->dump(), dosyadan->dump());
        const Json& kayit = (*dosyadan)["102.01.001"]["hareketler"][1];
        QCOMPARE(json_metin(kayit["a"]), QStringLiteral("TAHSILAT"));
        // The readers' fields only; the file keeps all.
        QCOMPARE(kayit.dump(), std::string("{\"anahtar\":\"2026-06-02|5.00|105.00|0.00|TAHSILAT\",\"t\":\"2026-06-02\",\"tu\":5.0,\"a\":\"TAHSILAT\",\"k\":\"a.xlsx\"}"));
        QVERIFY(json_oku(hareket_arsivi_yolu(f.dizin()))["hesaplar"]["102.01.001"]["hareketler"][1].contains("pi"));
        // Another writer: a new size, a new version.
        const QString yol = hareket_arsivi_yolu(f.dizin());
        Json j = json_oku(yol);
        j["hesaplar"].erase("102.01.002");
        QVERIFY(test_destek::dosya_yaz(yol, altyapi::json_metni(j, 1)));
        QVERIFY(!arsiv_oku(f.dizin())->contains("102.01.002"));
        QVERIFY(QFile::remove(yol));
        QVERIFY(arsiv_oku(f.dizin())->empty());
        QVERIFY(arsiv_ozeti(f.dizin(), "102.01.001").empty());
    }

    // Off, the cache keeps an archive only while a reader holds it: readers at the same time
    // share one parse, and the last one to let go frees it; on again, it is kept.
    void arsiv_onbellegi_kapali() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        arsive_ekle(f.dizin(), "102.01.001", "a.xlsx", {h(QDate(2026, 6, 1), -16.76, 100)});
        std::weak_ptr<const Json> tutulan = arsiv_oku(f.dizin());
        QVERIFY(!tutulan.expired());  // written and read: held by the cache
        arsiv_onbellegi_kullan(false);
        QVERIFY(tutulan.expired());   // turning it off lets go of what it held
        std::shared_ptr<const Json> ilk = arsiv_oku(f.dizin());
        QCOMPARE(arsiv_oku(f.dizin()).get(), ilk.get());
        std::weak_ptr<const Json> izlenen = ilk;
        const std::string metin = ilk->dump();
        ilk.reset();
        QVERIFY(izlenen.expired());
        QCOMPARE(arsiv_oku(f.dizin())->dump(), metin);
        arsiv_onbellegi_kullan(true);
        tutulan = arsiv_oku(f.dizin());
        QVERIFY(!tutulan.expired());
        QCOMPARE(tutulan.lock()->dump(), metin);
        arsiv_onbellegi_dus();
        QVERIFY(tutulan.expired());
    }

    // The archive as its readers get it from a file: what the document parser would accept
    // (a byte order mark, duplicate keys keeping their first place and last value, at most 64
    // levels), only `hesaplar`, records reduced to their read fields and all else as written;
    // anything else empty.
    void arsiv_okuma_data() {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<QString>("beklenen");
        const QByteArray derin = QByteArray("{\"hesaplar\":{\"A\":") + QByteArray(62, '[') + QByteArray(62, ']') + "}}";
        QTest::newRow("dosya yok") << QByteArray() << "{}";
        QTest::newRow("bozuk") << QByteArray("{ bozuk") << "{}";
        QTest::newRow("fazladan metin") << QByteArray("{\"hesaplar\":{\"A\":{}}} x") << "{}";
        QTest::newRow("kok dizi") << QByteArray("[{\"hesaplar\":{}}]") << "{}";
        QTest::newRow("hesaplar dizi") << QByteArray("{\"hesaplar\":[1]}") << "{}";
        QTest::newRow("bom ve kayit") << QByteArray("\xEF\xBB\xBF{\"surum\":1,\"hesaplar\":{\"A\":{\"hareketler\":[{\"anahtar\":\"x\",\"t\":\"2026-01-01\",\"tu\":-5,\"b\":1.0,\"e\":0.0,\"a\":\"K\",\"pi\":\"K\",\"ti\":\"\",\"k\":\"a.xlsx\"},7],\"kaynaklar\":[{\"dosya\":\"a.xlsx\",\"adet\":1,\"pi\":2}]}},\"zz\":{\"hesaplar\":3}}")
                                     << "{\"A\":{\"hareketler\":[{\"anahtar\":\"x\",\"t\":\"2026-01-01\",\"tu\":-5,\"a\":\"K\",\"k\":\"a.xlsx\"},7],\"kaynaklar\":[{\"dosya\":\"a.xlsx\",\"adet\":1,\"pi\":2}]}}";
        QTest::newRow("yinelenen anahtar") << QByteArray("{\"hesaplar\":{\"A\":{\"x\":1,\"y\":[2],\"x\":{\"z\":3}}},\"hesaplar\":{\"B\":{\"hareketler\":[{\"k\":1,\"pi\":0,\"k\":2}]}}}")
                                           << "{\"B\":{\"hareketler\":[{\"k\":2}]}}";
        QTest::newRow("sayilar") << QByteArray("{\"hesaplar\":{\"A\":{\"hareketler\":[{\"tu\":1.5e2,\"a\":18446744073709551615,\"t\":-9223372036854775808,\"k\":null,\"anahtar\":true}]}}}")
                                 << "{\"A\":{\"hareketler\":[{\"tu\":150.0,\"a\":18446744073709551615,\"t\":-9223372036854775808,\"k\":null,\"anahtar\":true}]}}";
        QTest::newRow("sinir disi sayi") << QByteArray("{\"hesaplar\":{\"A\":{\"x\":1e400}}}") << "{}";
        QTest::newRow("64 duzey") << derin << QString("{\"A\":") + QString(62, '[') + QString(62, ']') + "}";
        QTest::newRow("65 duzey") << QByteArray(derin).replace("[]", "[[]]") << "{}";
        // Longer than one piece of the file's reading, with a two-byte letter across the seam.
        const QByteArray onek("{\"hesaplar\":{\"A\":{\"x\":\"");
        const qsizetype a = 65536 - onek.size() - 1;
        QTest::newRow("uzun dosya") << onek + QByteArray(a, 'a') + "\xC4\x9F" + QByteArray(10, 'b') + "\"}}}"
                                    << QString("{\"A\":{\"x\":\"") + QString(a, 'a') + QString::fromUtf8("\xC4\x9F") +
                                           QString(10, 'b') + "\"}}";
    }
    void arsiv_okuma() {
        QFETCH(QByteArray, metin);
        QFETCH(QString, beklenen);
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        if (!metin.isEmpty()) f.dosya_yaz("Fis_Raporu/hareket_arsivi.json", metin);
        QCOMPARE(QString::fromStdString(arsiv_oku(f.dizin())->dump()), beklenen);
    }

    // A broken archive whose copy cannot be made stays as it is: no rewrite, no "saved" line.
    void bozuk_arsiv_saklanamazsa_dokunulmaz() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        const QString yol = f.dosya_yaz("Fis_Raporu/hareket_arsivi.json", "{ bozuk");
        // Every copy name of the next minutes is taken (a folder), so the copy fails.
        const QDateTime simdi = QDateTime::currentDateTime();
        for (int s = -2; s <= 180; ++s)
            QDir().mkpath(yol + ".bozuk-" + simdi.addSecs(s).toString(QStringLiteral("yyyyMMdd-HHmmss")));
        altyapi::ToplayanCikti t;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 arsive_ekle(f.dizin(), "102.01.001", "a.xlsx", {h(QDate(2026, 6, 1), -5, 10)}, t.cikti()));
        QVERIFY(t.satirlar().isEmpty());
        QFile a(yol);
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), QByteArray("{ bozuk"));
    }

    void defter_eslestirme() {
        HareketListesi b{h(QDate(2026, 4, 12), 5000, 0), h(QDate(2026, 4, 13), 100, 0), h(QDate(2026, 4, 13), 100, 0),
                         h(QDate(2026, 4, 13), 100, 0), h(QDate(2026, 4, 10), -5000, 0)};
        b[0].virman_kod = "A";
        b[1].kendi_aktarim = true;
        b[2].virman_kod = "A";
        b[4].virman_kod = "A";
        const QList<Json> defter{kayit("A", "B", "2026-04-10", -5000), kayit("A", "B", "2026-04-13", -100),
                                 kayit("A", "B", "2026-04-13", -100), kayit("A", "B", "2026-04-10", -5000)};
        const auto m = virman_eslestir(b, defter, "B");
        QVERIFY(m.contains(0));  // 2 days apart, opposite sign
        QVERIFY(!m[0]["gevsek"].get<bool>());
        QVERIFY(m.contains(2));  // identified movement first, although it stands later
        QVERIFY(m.contains(1));
        QVERIFY(m[1]["gevsek"].get<bool>());
        QVERIFY(!m.contains(3));  // no identity, no own-transfer mark
        QVERIFY(!m.contains(4));  // same sign never matches
        HareketListesi gec{h(QDate(2026, 4, 13), 5000, 0)};
        gec[0].virman_kod = "A";
        QVERIFY(virman_eslestir(gec, defter, "B").isEmpty());  // 3 days apart
    }

    // Each movement takes the first record in book order that fits (identified movements
    // first), however close the amounts of the records around it: within 0.005 fits, a record
    // once taken is not taken again. Records "yazan:tutar:day of April", movements
    // "v|k:tutar:day" (v: identified as a transfer of A, k: an own transfer only); the result
    // "movement>record …".
    void defter_sirasi_data() {
        QTest::addColumn<QStringList>("kayitlar");
        QTest::addColumn<QStringList>("hareketler");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("komsu kurus") << QStringList{"A:100.006:10", "A:100.002:10"} << QStringList{"v:-100.002:10"} << "0>0";
        QTest::newRow("yarim kurus siniri") << QStringList{"A:100.0051:10", "A:100.0049:10"} << QStringList{"v:-100:10"} << "0>1";
        QTest::newRow("tarih disi atlanir") << QStringList{"A:100:1", "A:100:10"} << QStringList{"v:-100:12"} << "0>1";
        QTest::newRow("alinan alinmaz") << QStringList{"A:100:10", "A:100:10"} << QStringList{"v:-100:10", "v:-100:11"} << "0>0 1>1";
        QTest::newRow("baska yazan") << QStringList{"C:100:10", "A:100:10"} << QStringList{"v:-100:10"} << "0>1";
        QTest::newRow("kimlikli once") << QStringList{"A:100:10", "A:100:10"} << QStringList{"k:-100:10", "v:-100:10"} << "0>1 1>0";
        QTest::newRow("ayni isaret") << QStringList{"A:-100:10"} << QStringList{"v:-100:10"} << "";
    }
    void defter_sirasi() {
        QFETCH(QStringList, kayitlar);
        QFETCH(QStringList, hareketler);
        QFETCH(QString, beklenen);
        QList<Json> defter;
        for (const QString& k : kayitlar) {
            const QStringList p = k.split(u':');
            Json r = kayit(qPrintable(p[0]), "B", qPrintable(QDate(2026, 4, p[2].toInt()).toString(Qt::ISODate)), p[1].toDouble());
            r["sira"] = defter.size();
            defter << r;
        }
        HareketListesi l;
        for (const QString& k : hareketler) {
            const QStringList p = k.split(u':');
            Hareket x = h(QDate(2026, 4, p[2].toInt()), p[1].toDouble(), 0);
            if (p[0] == "v") x.virman_kod = "A";
            else x.kendi_aktarim = true;
            l << x;
        }
        const QMap<int, Json> m = virman_eslestir(l, defter, "B");
        QStringList sonuc;
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            sonuc << QStringLiteral("%1>%2").arg(it.key()).arg((*it)["sira"].get<int>());
        QCOMPARE(sonuc.join(u' '), beklenen);
    }

    void defter_yazma() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        virman_defteri_yaz(f.dizin(), "A", {kayit("A", "B", "2026-03-10", -1), kayit("A", "B", "2026-04-10", -2)});
        virman_defteri_yaz(f.dizin(), "B", {kayit("B", "A", "2026-04-11", 3)});
        // A rerun of April replaces only A's April records.
        virman_defteri_yaz(f.dizin(), "A", {kayit("A", "B", "2026-04-12", -4)},
                           QPair<QDate, QDate>{QDate(2026, 4, 1), QDate(2026, 4, 30)});
        const auto d = virman_defteri_oku(f.dizin());
        QCOMPARE(d.size(), 3);
        QCOMPARE(json_metin(d[0]["tarih"]), QStringLiteral("2026-03-10"));
        QCOMPARE(json_metin(d[1]["yazan"]), QStringLiteral("B"));
        QCOMPARE(json_metin(d[2]["tarih"]), QStringLiteral("2026-04-12"));
        // An unparsable book stops a production instead of being overwritten.
        f.dosya_yaz("Fis_Raporu/virman_defteri.json", "{");
        QVERIFY(virman_defteri_oku(f.dizin()).isEmpty());
        QVERIFY_THROWS_EXCEPTION(altyapi::MotorDurdu, virman_defteri_oku(f.dizin(), true));
        QVERIFY_THROWS_EXCEPTION(altyapi::MotorDurdu, virman_defteri_yaz(f.dizin(), "A", {}));
    }

    // An archive of another shape, or whose section of this account the rewrite would drop
    // or shorten, is kept aside before the rewrite like an unparsable one, with the same
    // warning line; the sections of the other accounts stay.
    void bicimsiz_arsiv_data() {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QString>("ayrinti");
        QTest::addColumn<QString>("kalan");  // another account's section the rewrite keeps
        QTest::newRow("liste") << QByteArray("[1,2,3]") << "dosyanın tamamı tek bir nesne ({ … }) olmalı" << "";
        QTest::newRow("hesaplar liste") << QByteArray(R"({"hesaplar": []})") << "'hesaplar' bir nesne değil" << "";
        QTest::newRow("bölüm metin") << QByteArray(R"({"hesaplar": {"102.01.001": "x", "102.01.002": {"hareketler": [], "kaynaklar": []}}})")
                                     << "'hesaplar' içindeki '102.01.001' bölümü bir nesne değil" << "102.01.002";
        QTest::newRow("hareketler nesne") << QByteArray(R"({"hesaplar": {"102.01.001": {"hareketler": {}, "kaynaklar": []}}})")
                                          << "'hesaplar' içindeki '102.01.001' bölümü: 'hareketler' bir liste değil" << "";
        QTest::newRow("kaynakta sayı") << QByteArray(R"({"hesaplar": {"102.01.001": {"hareketler": [], "kaynaklar": [1]}}})")
                                       << "'hesaplar' içindeki '102.01.001' bölümü: 'kaynaklar' listesinde kayıt ({ … }) olmayan öğe var"
                                       << "";
    }
    void bicimsiz_arsiv() {
        QFETCH(QByteArray, icerik);
        QFETCH(QString, ayrinti);
        QFETCH(QString, kalan);
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        const QString yol = f.dosya_yaz("Fis_Raporu/hareket_arsivi.json", icerik);
        altyapi::ToplayanCikti t;
        const ArsivOzeti o = arsive_ekle(f.dizin(), "102.01.001", "a.xlsx", {h(QDate(2026, 6, 1), -5, 10)}, t.cikti());
        QCOMPARE(o.toplam, 1);
        QCOMPARE(t.satirlar().size(), 1);
        QVERIFY2(t.satirlar()[0].startsWith(QStringLiteral("  ⚠ hareket arşivi okunamadı (JSON olarak okunuyor ama beklenen "
                                                           "biçimde değil: %1) — eski dosya ").arg(ayrinti)),
                 qPrintable(t.satirlar()[0]));
        const QStringList kopyalar = QDir(f.dizin() + "/Fis_Raporu").entryList({"hareket_arsivi.json.bozuk-*"});
        QCOMPARE(kopyalar.size(), 1);
        QFile k(f.dizin() + "/Fis_Raporu/" + kopyalar[0]);
        QVERIFY(k.open(QIODevice::ReadOnly));
        QCOMPARE(k.readAll(), icerik);
        const Json yeni = json_oku(yol);
        QCOMPARE(yeni["hesaplar"]["102.01.001"]["hareketler"].size(), size_t(1));
        if (!kalan.isEmpty()) QVERIFY(yeni["hesaplar"].contains(altyapi::ss(kalan)));
    }

    // A book of another shape stops the production run like an unparsable one, in a sentence
    // that says its shape is wrong (text that is no JSON: where it breaks) and never the
    // parser's English; the file (the other accounts' records) stays byte for byte. The
    // tolerant reader still reads it as empty.
    void bicimsiz_defter_data() {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QString>("ayrinti");
        QTest::addColumn<QString>("neden");
        const QString bicim = QStringLiteral("biçimi yanlış: JSON geçerli ama virman defteri biçiminde değil");
        const QString json = QStringLiteral("geçerli JSON değil");
        QTest::newRow("liste") << QByteArray("[1,2,3]")
                               << "JSON olarak okunuyor ama beklenen biçimde değil: dosyanın tamamı tek bir nesne ({ … }) olmalı" << bicim;
        QTest::newRow("kayitlar nesne") << QByteArray(R"({"surum": 1, "kayitlar": {"yazan": "B"}})")
                                        << "JSON olarak okunuyor ama beklenen biçimde değil: 'kayitlar' bir liste değil" << bicim;
        QTest::newRow("kayıt olmayan öğe")
            << QByteArray(R"({"kayitlar": [{"yazan": "B", "karsi": "A"}, 7]})")
            << "JSON olarak okunuyor ama beklenen biçimde değil: 'kayitlar' listesinin 2. öğesi bir kayıt ({ … }) değil" << bicim;
        QTest::newRow("fazla virgül") << QByteArray("{\n  \"kayitlar\": [\n    {\"yazan\": \"B\"},\n  ]\n}")
                                      << "satır 4, sütun 3: söz dizimi hatası" << json;
        QTest::newRow("çok derin") << QByteArray(R"({"kayitlar":[{"yazan":"B","x":)") + QByteArray(200000, '[') +
                                          QByteArray(200000, ']') + "}]}"
                                   << "satır 1, sütun 92: liste/nesne iç içe 64 düzeyden derin" << json;
    }
    void bicimsiz_defter() {
        QFETCH(QByteArray, icerik);
        QFETCH(QString, ayrinti);
        QFETCH(QString, neden);
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        const QString yol = f.dosya_yaz("Fis_Raporu/virman_defteri.json", icerik);
        QString c;
        try {
            virman_defteri_yaz(f.dizin(), "A", {kayit("A", "B", "2026-04-10", -2)});
        } catch (const altyapi::MotorDurdu& d) {
            c = d.cumle();
        }
        QVERIFY2(c.startsWith(QStringLiteral("HATA: virman defteri okunamadı (%1): %2\n  Ayrıntı: %3\n  Çözüm: ")
                                  .arg(neden, yol, ayrinti)),
                 qPrintable(c));
        QVERIFY(!c.contains(QLatin1String("json.exception")));
        QFile d(yol);
        QVERIFY(d.open(QIODevice::ReadOnly));
        QCOMPARE(d.readAll(), icerik);
        QVERIFY(virman_defteri_oku(f.dizin()).size() <= 1);
    }

    void tespitler() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "F");
        HareketListesi l{h(QDate(2026, 4, 2), -50, 10), h(QDate(2026, 4, 3), -60, 0)};
        for (auto& x : l) x.hesap = "320.99";
        l[1].hesap = "770.01";  // decided by a rule meanwhile
        Json t;
        t["tespitler"] = Json::array({
            Json{{"a", {{"kod", "A"}, {"anahtar", altyapi::ss(_arsiv_anahtar(l[0]))}}}, {"b", {{"kod", "B"}, {"anahtar", "x"}}}, {"kaynak", "tarih+tutar"}},
            Json{{"a", {{"kod", "A"}, {"anahtar", altyapi::ss(_arsiv_anahtar(l[1]))}}}, {"b", {{"kod", "B"}, {"anahtar", "y"}}}, {"kaynak", "elle"}},
            Json{{"a", {{"kod", "A"}, {"anahtar", "yok"}}}, {"b", {{"kod", "B"}, {"anahtar", "z"}}}},
            Json{{"a", {{"kod", "C"}, {"anahtar", "yok"}}}, {"b", {{"kod", "A"}, {"anahtar", "z"}}}}});
        f.json_yaz("Fis_Raporu/virman_tespit.json", t);
        BankaHesabi a, b;
        a.kod = "A";
        b.kod = "B";
        b.ad = "Ek Banka";
        const auto [n, tutmayan] = virman_tespitlerini_uygula(f.dizin(), "A", l, {a, b}, "320.99");
        QCOMPARE(n, 1);
        QCOMPARE(l[0].hesap, QStringLiteral("B"));
        QCOMPARE(l[0].kural, QStringLiteral("V tespit (tarih+tutar)"));
        QCOMPARE(l[1].hesap, QStringLiteral("770.01"));
        QCOMPARE(tutmayan.size(), 2);  // missing key, unregistered counter account
    }
};

QTEST_GUILESS_MAIN(TstArsiv)
#include "tst_arsiv.moc"
