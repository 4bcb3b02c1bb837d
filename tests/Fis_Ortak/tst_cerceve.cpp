/*
 * Tests the shared helpers of a voucher run: amount texts, output file names, period choice and
 * labels, the suffix rule for extra bank accounts, folders and JSON reading. The period tests
 * build day lists with gunler and aralik, narrow them with tarih_araligi_uygula, then give the
 * full and the narrowed list to donem_kismi_mi and donem_etiketi, which settle between month and
 * day labels. Refused input appears as a thrown MotorDurdu or JsonOkumaHatasi, or as the sentence
 * fis_eki_dogrula returns. The root folder is state shared by the whole process, so the test that
 * changes it puts the old value back.
 */
#include "Altyapi/yol_korumasi.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>

using namespace fis_ortak;

namespace {
// The smallest movement the period helpers accept: they are templates over the list's element and
// need just a tarih member here. H{} holds an invalid QDateTime and stands for a movement without
// a date.
struct H {
    QDateTime tarih;
};
// One movement at midnight per text, in the given order and with repeats kept, so a test can pass
// unsorted days.
QList<H> gunler(const QStringList& isolar) {
    QList<H> l;
    for (const QString& s : isolar) l.append({QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0))});
    return l;
}
// One movement for each day from bas to bit, both ends included: 2026-04-01 to 2026-06-30 gives 30
// + 31 + 30 = 91 entries. Both texts must be real ISO days, because the loop steps from one to the
// other with addDays.
QList<H> aralik(const QString& bas, const QString& bit) {
    QList<H> l;
    for (QDate g = QDate::fromString(bas, Qt::ISODate); g <= QDate::fromString(bit, Qt::ISODate); g = g.addDays(1))
        l.append({QDateTime(g, QTime(0, 0))});
    return l;
}
Json js(const char* t) { return Json::parse(t); }
} // namespace

// Qt Test finds the cases by slot name: a slot ending in _data fills a table, and the slot without
// that ending runs once per row. Renaming one of a pair without the other breaks the link.
class TstCerceve : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void katlama_data() {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("ornek") << QStringLiteral("ışık İĞNE") << QStringLiteral("ISIK IGNE");
        QTest::newRow("kucuk harfler") << QStringLiteral("çğıöşü") << QStringLiteral("CGIOSU");
        QTest::newRow("buyuk harfler") << QStringLiteral("ÇĞİÖŞÜ") << QStringLiteral("CGIOSU");
        QTest::newRow("sapkali kucuk") << QStringLiteral("kâr îmar") << QStringLiteral("KAR IMAR");
        // Unlike the lower-case row above, capitals with a circumflex are expected back unchanged.
        // The difference is fixed here on purpose of the table: adding them to the mapping would
        // change this row.
        QTest::newRow("sapkali buyuk eslenmez") << QStringLiteral("ÂÎ") << QStringLiteral("ÂÎ");
        QTest::newRow("bos") << QString() << QString();
        QTest::newRow("rakam isaret") << QStringLiteral("a-1 b*2") << QStringLiteral("A-1 B*2");
    }
    void katlama() {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(N(girdi), beklenen);
    }

    void para_metni_data() {
        QTest::addColumn<double>("tutar");
        QTest::addColumn<QString>("metin");
        // Expected texts use a point between thousands, a comma before the decimals and two
        // decimals. 1234567.891 therefore loses its third decimal and becomes 1.234.567,89.
        QTest::newRow("buyuk") << 1234567.891 << "1.234.567,89";
        QTest::newRow("eksi") << -1234.5 << "-1.234,50";
        QTest::newRow("sifir") << 0.0 << "0,00";
        // -0.004 rounds to zero at two decimals, yet the minus sign stays. Dropping the sign of a
        // rounded zero would change the output text.
        QTest::newRow("eksi sifir isaret kalir") << -0.004 << "-0,00";
        // The double nearest to 2.675 lies slightly below it, so correct rounding of the stored
        // value gives 2,67. Scaling by 100 before rounding could give 2,68 instead.
        QTest::newRow("2.675 asagi") << 2.675 << "2,67";
        QTest::newRow("yuz") << 100.0 << "100,00";
        QTest::newRow("bin") << 1000.0 << "1.000,00";
        QTest::newRow("milyon eksi") << -1000000.0 << "-1.000.000,00";
    }
    void para_metni() {
        QFETCH(double, tutar);
        QFETCH(QString, metin);
        QCOMPARE(para(tutar), metin);
    }

    void cikti_adlari() {
        // The period follows a single underscore and the account code a double one, and an omitted
        // part takes its underscore with it.
        QCOMPARE(cikti_adi("FIRMA", "banka_aktarim", "xlsx", "2026-08", "102.01.016"),
                 QStringLiteral("FIRMA_banka_aktarim_2026-08__102.01.016.xlsx"));
        QCOMPARE(cikti_adi("FIRMA", "banka_aktarim", "xlsx"), QStringLiteral("FIRMA_banka_aktarim.xlsx"));
        QCOMPARE(cikti_adi("F", "banka_aktarim_raporu", "md", "2026-04"), QStringLiteral("F_banka_aktarim_raporu_2026-04.md"));
        Json k = js(R"({"banka_hesabi":{"kod":"102.01.016"},"ayarlar":{"fis_eki":"16"}})");
        QCOMPARE(cikti_hesap_eki(k), QStringLiteral("102.01.016"));
        // A suffix of blanks counts as empty, so the account code no longer goes into the name. A
        // configuration without either key gives the same empty result instead of an error.
        k["ayarlar"]["fis_eki"] = " ";
        QCOMPARE(cikti_hesap_eki(k), QString());
        QCOMPARE(cikti_hesap_eki(js("{}")), QString());
    }

    // An account code names output files only as one plain name: a code that climbs out of
    // the report folder, or hides characters, is refused with the bank run's sentence.
    void cikti_adi_hesap_kodunu_denetler_data() {
        QTest::addColumn<QString>("kod");
        QTest::newRow("ust klasor") << "x/../../../../../disari/kacis";
        QTest::newRow("baska firmanin fisi") << "../../BASKA/Fis_Raporu/BASKA_banka_aktarim_2026-04";
        QTest::newRow("ters bolu") << "..\\..\\kacis";
        QTest::newRow("surucu") << "C:kacis";
        // The NUL is joined in as a QChar because a plain C string literal would end at it, and
        // the row would then test just 102.01.
        QTest::newRow("nul") << QString("102.01") + QChar(0) + QString("x");
        // U+202E is the right-to-left override: it is invisible itself but turns round the display
        // of what follows, so xslx would be shown as xlsx.
        QTest::newRow("yon") << QString("102.01") + QChar(0x202E) + QString("xslx");
        QTest::newRow("iki nokta") << "..";
    }
    void cikti_adi_hesap_kodunu_denetler() {
        QFETCH(QString, kod);
        // Runs f and returns the sentence of the stop, or an empty text when nothing was thrown.
        // Comparing the result with cumle thus fails both for a missing stop and for a different
        // sentence.
        const auto durus = [](const std::function<void()>& f) {
            try {
                f();
            } catch (const altyapi::MotorDurdu& d) {
                return d.cumle();
            }
            return QString();
        };
        const QString cumle = guvensiz_hesap_kodu_cumlesi(kod);
        QVERIFY(cumle.startsWith(QStringLiteral("HATA: banka hesap kodu geçersiz: '")));
        // The sentence quotes the refused code, so for the NUL and direction rows it must not
        // carry the forbidden character on into the message.
        QVERIFY(!altyapi::yasak_karakter_var_mi(cumle));
        QCOMPARE(durus([&] { cikti_adi("F", "banka_mutabakat", "xlsx", "2026-04", kod); }), cumle);
        // A filled suffix is needed here: with a blank one cikti_hesap_eki returns an empty text
        // without refusing the code, as the last check shows.
        Json k = js(R"({"ayarlar":{"fis_eki":"1"}})");
        // std::string keeps its length separately, so the NUL inside the code survives the
        // conversion.
        k["banka_hesabi"]["kod"] = kod.toStdString();
        QCOMPARE(durus([&] { cikti_hesap_eki(k); }), cumle);
        // The main account (blank suffix) names no file after its code.
        k["ayarlar"]["fis_eki"] = "";
        QCOMPARE(cikti_hesap_eki(k), QString());
    }

    void donem_etiketleri() {
        const auto nisan_haziran = aralik("2026-04-01", "2026-06-30");
        QCOMPARE(donem_etiketi(gunler({"2026-04-03", "2026-04-28"})), QStringLiteral("2026-04"));
        QCOMPARE(donem_etiketi(nisan_haziran), QStringLiteral("2026-04_2026-06"));
        // With the flag set, the label names the first and last day. A single day is written once,
        // not as a range from itself to itself.
        QCOMPARE(donem_etiketi(gunler({"2026-04-03", "2026-04-28"}), nullptr, true),
                 QStringLiteral("2026-04-03_2026-04-28"));
        QCOMPARE(donem_etiketi(gunler({"2026-04-03"}), nullptr, true), QStringLiteral("2026-04-03"));
        QCOMPARE(donem_etiketi(QList<H>{}), QString());
        // A list whose one movement has no date gives an empty label, just like an empty list.
        QCOMPARE(donem_etiketi(QList<H>{H{}}), QString());
        // The partial-month test decides when only the raw list is given.
        const auto yarim = aralik("2026-04-01", "2026-04-15");
        const auto tum = aralik("2026-04-01", "2026-04-30");
        // yarim ends on 15 April while tum runs to 30 April, so the month is cut and the label
        // switches to days.
        QCOMPARE(donem_etiketi(yarim, &tum), QStringLiteral("2026-04-01_2026-04-15"));
        // A given flag wins over the list.
        QCOMPARE(donem_etiketi(yarim, &tum, false), QStringLiteral("2026-04"));
    }

    void donem_secimi() {
        const auto nisan_haziran = aralik("2026-04-01", "2026-06-30");
        // No setting: the same list, nothing dropped, month label.
        auto [a, d0] = tarih_araligi_uygula(nisan_haziran, js(R"({"belge_turu":"BN"})"));
        QCOMPARE(a.size(), nisan_haziran.size());
        QCOMPARE(d0, 0);
        QCOMPARE(tarih_araligi_uygula(nisan_haziran, Json()).second, 0);
        // Months 04 and 06: May dropped, not partial.
        auto [b, d1] = tarih_araligi_uygula(nisan_haziran, js(R"({"donem_aylari":["2026-04"," 2026-06 ",""]})"));
        // The padded " 2026-06 " still selects June and the empty entry selects nothing. Of 91
        // days the 31 of May go.
        QCOMPARE(d1, 31);
        QVERIFY(!donem_kismi_mi(nisan_haziran, b));
        // The label spans the first and last month kept, so it does not show that May is missing
        // between them.
        QCOMPARE(donem_etiketi(b, &nisan_haziran), QStringLiteral("2026-04_2026-06"));
        // Range ending mid-July on a statement to 31 July.
        const auto temmuz = aralik("2026-06-01", "2026-07-31");
        auto [c, d2] = tarih_araligi_uygula(temmuz, js(R"({"tarih_araligi":{"bit":"2026-07-15"}})"));
        QCOMPARE(d2, 16);
        QVERIFY(donem_kismi_mi(temmuz, c));
        QVERIFY(donem_etiketi(c, &temmuz).endsWith(QStringLiteral("2026-07-15")));
        QCOMPARE(donem_etiketi(c, &temmuz), QStringLiteral("2026-06-01_2026-07-15"));
        // Month list and range apply together: June falls to the month, 16 to 31 July to the end
        // day. From 61 days 15 remain and 46 are dropped.
        auto [e, d3] = tarih_araligi_uygula(
            temmuz, js(R"({"donem_aylari":["2026-07"],"tarih_araligi":{"bit":"2026-07-15"}})"));
        QCOMPARE(e.size(), 15);
        QCOMPARE(e.first().tarih.date(), QDate(2026, 7, 1));
        QCOMPARE(e.last().tarih.date(), QDate(2026, 7, 15));
        QCOMPARE(d3, temmuz.size() - 15);
        // Text dates are accepted; a movement without a date is dropped by a selection.
        struct M { QString tarih; };
        // Here tarih is text, with and without a time. The April entry and the one with an empty
        // date are dropped, which makes d4 two.
        QList<M> metin{{"2026-04-01T00:00:00"}, {"2026-05-02"}, {""}};
        auto [f, d4] = tarih_araligi_uygula(metin, js(R"({"donem_aylari":["2026-05"]})"));
        QCOMPARE(f.size(), 1);
        QCOMPARE(d4, 2);
        // A day that is no ISO day is an error of the run.
        bool durdu = false;
        // durdu turns true just when the run stops and its sentence repeats the rejected text, so
        // the user can find the wrong setting.
        try {
            tarih_araligi_uygula(temmuz, js(R"({"tarih_araligi":{"bas":"15.07.2026"}})"));
        } catch (const altyapi::MotorDurdu& m) {
            durdu = m.cumle().contains(QStringLiteral("15.07.2026"));
        }
        QVERIFY(durdu);
    }

    void kismi_ay() {
        const auto tum = aralik("2026-04-01", "2026-05-31");
        // First month complete, last month lost its last day: partial.
        QVERIFY(donem_kismi_mi(tum, aralik("2026-04-01", "2026-05-30")));
        QVERIFY(donem_kismi_mi(tum, aralik("2026-04-02", "2026-05-31")));
        // A whole month left out is not a partial month: April is gone, but every day of May is
        // still there. An empty selection is not partial either.
        QVERIFY(!donem_kismi_mi(tum, aralik("2026-05-01", "2026-05-31")));
        QVERIFY(!donem_kismi_mi(tum, tum));
        QVERIFY(!donem_kismi_mi(tum, QList<H>{}));
    }

    void aylar() {
        // The days come unsorted and one movement has no date. Months are expected in ascending
        // order, and the dateless movement is counted in none of them.
        const auto l = gunler({"2026-05-02", "2026-04-30", "2026-05-03"}) + QList<H>{H{}};
        const auto a = ekstre_aylari(l);
        QCOMPARE(a.size(), 2);
        QCOMPARE(a[0].first, QStringLiteral("2026-04"));
        QCOMPARE(a[0].second, 1);
        QCOMPARE(a[1].first, QStringLiteral("2026-05"));
        QCOMPARE(a[1].second, 2);
    }

    void gun_donusumu() {
        QCOMPARE(_gun(QDateTime(QDate(2026, 4, 10), QTime(13, 5))), std::optional<QDate>(QDate(2026, 4, 10)));
        QCOMPARE(_gun(QDate(2026, 4, 10)), std::optional<QDate>(QDate(2026, 4, 10)));
        QCOMPARE(_gun(QStringLiteral("2026-04-10T10:00:00")), std::optional<QDate>(QDate(2026, 4, 10)));
        // The text has the ISO shape but 31 February does not exist, so there is no value. No
        // neighbouring day is put in its place.
        QCOMPARE(_gun(QStringLiteral("2026-02-31")), std::optional<QDate>());
        QCOMPARE(_gun(QStringLiteral("10.04.2026")), std::optional<QDate>());
        QCOMPARE(_gun(QString()), std::optional<QDate>());
        QCOMPARE(_gun(Json(12)), std::optional<QDate>());
        QCOMPARE(_gun(Json("2026-04-10")), std::optional<QDate>(QDate(2026, 4, 10)));
    }

    void fis_eki_denetimi() {
        QList<BankaHesabi> h;
        // The sixth value marks the main account: true for 102.01.001, false for 102.01.016. An
        // empty suffix is refused just for the second kind.
        h.append({"102.01.001", "Ana", "Ana Banka - TR1", "", "a.json", true, ""});
        h.append({"102.01.016", "Ek", "Ek Banka - TR2", "", "b.json", false, " "});
        Json k = js(R"({"ayarlar":{"fis_eki":" "}})");
        const QString m = fis_eki_dogrula(h, "102.01.016", k);
        const QStringList s = m.split(u'\n');
        QCOMPARE(s.size(), 6);
        QCOMPARE(s[0], QStringLiteral("HATA: bu EK banka hesabının fiş no eki boş — üretim durduruldu."));
        QCOMPARE(s[1], QStringLiteral("  Hesap : 102.01.016  Ek Banka - TR2"));
        QCOMPARE(s[3], QString(10, u' ') + QStringLiteral("fiş ve evrak numaraları da ana hesapla çakışır."));
        // The example suffix comes from the last part of the code without its leading zeros: 016
        // gives 16. If nothing were left, as with 000, the whole code is used.
        QVERIFY(s[4].endsWith(QStringLiteral("(ör. 16).")));
        QVERIFY(s[5].startsWith(QString(10, u' ') + QStringLiteral("'1' KULLANILAMAZ")));
        // The main account with an empty suffix, an unknown account, a filled suffix: no stop.
        QCOMPARE(fis_eki_dogrula(h, "102.01.001", js("{}")), QString());
        QCOMPARE(fis_eki_dogrula(h, "102.99", js("{}")), QString());
        QCOMPARE(fis_eki_dogrula(h, "102.01.016", js(R"({"ayarlar":{"fis_eki":"16"}})")), QString());
        // A code whose last part is all zeros gives the whole code as the example.
        h.append({"102.000", "Sifir", "S", "", "c.json", false, ""});
        QVERIFY(fis_eki_dogrula(h, "102.000", js("{}")).contains(QStringLiteral("(ör. 102.000).")));
    }

    void kok_ve_yollar() {
        QTemporaryDir t;
        // KOK is shared by the whole process. The old value is kept so that later code does not
        // look into the temporary folder, which is deleted when t goes out of scope.
        const QString eski = KOK();
        KOK_ayarla(t.path());
        QCOMPARE(KOK(), t.path());
        QCOMPARE(firma_dizini("ABC"), QDir(t.path()).filePath("Firmalar/ABC"));
        for (const QString& kotu : {QString(), QStringLiteral(".."), QStringLiteral("a/b"), QStringLiteral("a\\b")}) {
            bool durdu = false;
            try { firma_dizini(kotu); } catch (const altyapi::MotorDurdu&) { durdu = true; }
            QVERIFY2(durdu, qPrintable(kotu));
        }
        // Readers from other threads see the value set last.
        std::thread th([&] { KOK_ayarla(t.path() + "/x"); });
        // Joining first guarantees that the other thread's write is complete before KOK is read
        // below.
        th.join();
        QCOMPARE(KOK(), t.path() + "/x");
        KOK_ayarla(eski);
        QVERIFY(SABLON().endsWith("Sablon/fis_aktarim_sablon.xlsx"));
        QVERIFY(GENEL_KURAL().endsWith("Kurallar/banka_aktarim_genel_kurallar.json"));

        const QString dizin = t.path() + "/F";
        // The folder F does not exist yet. cikti_dizini creates it along with the report folder,
        // and the QFile below depends on that, since opening a file creates no folders.
        const QString rapor = cikti_dizini(dizin, ALT_RAPOR);
        QVERIFY(QDir(rapor).exists());
        QCOMPARE(aktarim_xlsx_yolu(dizin, "F", "2026-04"), rapor + "/F_banka_aktarim_2026-04.xlsx");
        QFile kok_dosyasi(dizin + "/F_banka_aktarim.xlsx");
        QVERIFY(kok_dosyasi.open(QIODevice::WriteOnly));
        kok_dosyasi.close();
        // Once a workbook without a period stands directly in the company folder, it wins over the
        // report path, even though a period is given. With an account code it is passed over, as
        // the next check shows.
        QCOMPARE(aktarim_xlsx_yolu(dizin, "F", "2026-04"), dizin + "/F_banka_aktarim.xlsx");
        QCOMPARE(aktarim_xlsx_yolu(dizin, "F", "2026-04", "102.2"), rapor + "/F_banka_aktarim_2026-04__102.2.xlsx");
    }

    void json_okuma() {
        QTemporaryDir t;
        QFile f(t.filePath("a.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The first three bytes are the UTF-8 byte order mark, which json_oku has to skip before
        // parsing. The text after it holds a non-ASCII letter, so the encoding is tested too.
        f.write("\xEF\xBB\xBF{\"a\": \"ş\"}");
        f.close();
        QCOMPARE(json_oku(t.filePath("a.json"))["a"].get<std::string>(), std::string("ş"));
        QFile g(t.filePath("b.json"));
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write("{bozuk");
        g.close();
        // Broken content and a missing file raise the same exception type, so a caller needs one
        // handler for both.
        QVERIFY_THROWS_EXCEPTION(JsonOkumaHatasi, json_oku(t.filePath("b.json")));
        QVERIFY_THROWS_EXCEPTION(JsonOkumaHatasi, json_oku(t.filePath("yok.json")));
    }
};

// Runs the slots with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstCerceve)
#include "tst_cerceve.moc"
