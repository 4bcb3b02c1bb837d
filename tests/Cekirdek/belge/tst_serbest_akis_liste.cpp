// The free-voucher list: VAT lines of receipts, where each line's accounts come from, the
// state written into the records, and the list operations that assign and remove accounts.
#include "Cekirdek/belge/serbest_akis.h"

#include "Cekirdek/fatura/fatura_akis.h"
#include "destek/cumle.h"
#include "destek/json_esit.h"
#include "destek/serbest_fikstur.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <functional>
#include <memory>

using namespace cekirdek;
namespace sa = cekirdek::serbest_akis;
namespace st = cekirdek::serbest_tanim;
using altyapi::Json;
using test_destek::durus;
using test_destek::J;
using test_destek::SerbestOrtam;

namespace {
QString q(const Json& j, const char* a) { return test_destek::jm(j, a); }
// `ek` is JSON text with further members of the record, such as the seller, the date or
// `kdv_ayristir`; the default adds nothing. `kdv` must be an array, and an empty one stands for a
// receipt without a VAT breakdown.
Json fis(int no, double brut, const Json& kdv, const char* ek = "{}") { return test_destek::serbest_fis(no, brut, kdv, ek); }
} // namespace

namespace {

const QString F = QStringLiteral("ORNEK");

// A company whose chart has every account these tests book.
struct Ortam : SerbestOrtam {
    // The account names matter as well as the codes: definitions written with a bare code come
    // back with the name found here, as 770.09 does with "Diğer" in `tanim_degisince_tazele`.
    // `onay_ve_yardimcilar` counts nine leaves, so an account added here changes that test too.
    Ortam()
        : SerbestOrtam({{"100.01", "Merkez Kasa"},
                        {"102.01", "Banka"},
                        {"191.01", "KDV %1"},
                        {"191.20", "KDV %20"},
                        {"391.20", "Hesaplanan KDV %20"},
                        {"600.01", "Satışlar"},
                        {"770.01", "Mutfak"},
                        {"770.02", "Temizlik"},
                        {"770.09", "Diğer"}}) {}
};

} // namespace

// `addColumn<Json>` and `QFETCH(Json, …)` pass the record through Qt's meta-type system, which has
// to know the type.
Q_DECLARE_METATYPE(altyapi::Json)

class TstSerbestAkisListe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void satirlar_data() {
        QTest::addColumn<Json>("kayit");
        QTest::addColumn<QStringList>("beklenen");  // "key matrah kdv"
        QTest::addColumn<QString>("sorun");
        // 5 at 10 % and 10 at 20 % each give a base of 50. Together they explain 50 + 5 + 50 + 10
        // = 115 of the 118, and the missing 3 becomes a line of its own under key "0", so that the
        // lines add up to the receipt.
        QTest::newRow("118: 10 % ve 20 %") << fis(1, 118, J(R"([{"oran": 10, "kdv": 5}, {"oran": 20, "kdv": 10}])"))
                                          << QStringList{"10 50.00 5.00", "20 50.00 10.00", "0 3.00 0.00"} << "";
        // With a single rate the base is what the VAT leaves of the gross, 100 - 16.67 = 83.33,
        // not 16.67 / 0.20 = 83.35. The lines therefore still sum to the gross when the VAT was
        // rounded.
        QTest::newRow("100: KDV 16,67") << fis(1, 100, J(R"([{"oran": 20, "kdv": 16.67}])")) << QStringList{"20 83.33 16.67"} << "";
        // Without a VAT amount the rate alone splits the gross: 100 / 1.20 = 83.33, and the rest
        // is VAT.
        QTest::newRow("100: tutarsız tek oran") << fis(1, 100, J(R"([{"oran": 20}])")) << QStringList{"20 83.33 16.67"} << "";
        // 90 + 18 = 108 exceeds the gross of 100, so the split by rate is given up. One line with
        // an empty key remains, holding the 18 of VAT and 100 - 18 = 82, and it carries the
        // problem text.
        QTest::newRow("aşan kırılım") << fis(1, 100, J(R"([{"oran": 20, "net": 90, "kdv": 18}])")) << QStringList{" 82.00 18.00"}
                                      << "KDV kırılımı (108,00) belge toplamını (100,00) aşıyor.";
        QTest::newRow("ayrıştırılmıyor") << fis(1, 50, Json::array(), R"({"kdv_ayristir": false})") << QStringList{"- 50.00 0.00"} << "";
        // A missing date leaves the amounts as they are and only adds the problem.
        QTest::newRow("tarihsiz") << fis(1, 50, Json::array(), R"({"kdv_ayristir": false, "tarih": ""})")
                                  << QStringList{"- 50.00 0.00"} << "Tarih okunamadı — belge tarihini girin.";
    }
    void satirlar() {
        QFETCH(Json, kayit);
        QFETCH(QStringList, beklenen);
        QFETCH(QString, sorun);
        // No VAT cells and empty definitions go in, and the records carry no accounts. That is why
        // the last check can expect every row, even one without a problem, not to be ready.
        const QList<sa::ListeSatiri> l = sa::liste_satirlari(F, QList<Json>{kayit}, QList<Json>{}, st::Tanim{});
        QStringList g;
        for (const sa::ListeSatiri& s : l)
            g << QStringLiteral("%1 %2 %3").arg(s.anahtar, QString::number(s.matrah, 'f', 2), QString::number(s.kdv, 'f', 2));
        QCOMPARE(g, beklenen);
        QCOMPARE(l.first().sorun, sorun);
        QVERIFY(l.first().ilk);
        // The first line carries the line count of its whole document, 3 for the receipt of 118.
        QCOMPARE(l.first().belge_satiri, beklenen.size());
        QVERIFY(!l.first().hazir());
    }

    // A line without VAT split uses the 0 % general row; a ready line says so.
    void kaynaklar_ve_durum() {
        st::Tanim t;
        t.genel = st::genel_tanimlar({}, J(R"({"gider": [{"oran": 0, "matrah": {"kod": "770.09", "ad": "Diğer"}},
                                                          {"oran": "*", "karsi": {"kod": "100.01", "ad": "Kasa"}}]})"));
        // "Bakkal" matches neither condition, so record 1 falls through to the general
        // definitions. Record 2 names no seller here: its match with the first definition rests on
        // the seller the fixture fills in.
        t.ozel = st::ozel_tanimlar({}, J(R"([{"sira": 1, "kosullar": [{"alan": "satici", "tip": "icerir", "deger": "şok"}],
                                                "matrah": {"kod": "770.01"}},
                                               {"sira": 2, "kosullar": [{"alan": "satici", "tip": "icerir", "deger": "market"}],
                                                "matrah_oranlar": {"20": {"kod": "770.02"}}}])"));
        // The 20 % rate has only a cell of the kind "normal" and the 1 % rate one of the kind
        // "yurtici". An expense looks for the latter, which leaves record 2 with one VAT account
        // found and one missing.
        const QList<Json> hucreler{J(R"({"oran": 20, "tur": "normal", "hesap": {"kod": "391.20", "ad": "H"}})"),
                                   J(R"({"oran": 1, "tur": "yurtici", "hesap": {"kod": "191.01", "ad": "I"}})")};
        const Json duz = fis(1, 50, Json::array(), R"({"kdv_ayristir": false, "satici": "Bakkal"})");
        // The gross is exactly 10 + 0.10 + 100 + 20, so no remainder line appears and the two
        // records give three lines in all.
        const Json iki = fis(2, 130.1, J(R"([{"oran": 1, "kdv": 0.1}, {"oran": 20, "kdv": 20}])"));
        const QList<sa::ListeSatiri> l = sa::liste_satirlari(F, QList<Json>{duz, iki}, hucreler, t);
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].hesap.first, QStringLiteral("770.09"));
        QCOMPARE(l[0].hesap_kaynak, QStringLiteral("genel tanım · %0 · KDV'siz"));
        // The counter account comes from the "*" row although the base came from the "0" row: each
        // kind of account is looked up separately, and a rate row without one leaves it to the "*"
        // row.
        QCOMPARE(l[0].karsi_kaynak, QStringLiteral("genel tanım"));
        QVERIFY(l[0].hazir());
        QCOMPARE(l[0].durum_metni(), QStringLiteral("Hazır"));
        // The earlier special definition with only an all-rates account wins on every line.
        QCOMPARE(l[1].hesap.first, QStringLiteral("770.01"));
        QCOMPARE(l[2].hesap.first, QStringLiteral("770.01"));
        QCOMPARE(l[2].hesap_tip, QStringLiteral("kural"));
        QCOMPARE(l[1].kdv_hesap.first, QStringLiteral("191.01"));
        QCOMPARE(l[1].kdv_kaynak, QStringLiteral("tanim"));
        // An expense line never takes the sales cell of its rate.
        QCOMPARE(l[2].kdv_hesap.first, QString());
        QCOMPARE(l[2].durum_metni(), QStringLiteral("Eksik: %20 KDV hesabı"));

        // A line without VAT split takes a special definition's "0" rate account.
        t.ozel = st::ozel_tanimlar({}, J(R"([{"sira": 1, "kosullar": [{"alan": "satici", "tip": "icerir", "deger": "bakkal"}],
                                               "matrah_oranlar": {"0": {"kod": "770.02"}, "20": {"kod": "770.01"}}}])"));
        // The condition "bakkal" matches the seller "Bakkal", so upper and lower case do not
        // count.
        const QList<sa::ListeSatiri> d = sa::liste_satirlari(F, QList<Json>{duz}, hucreler, t);
        QCOMPARE(d.size(), 1);
        QCOMPARE(d[0].anahtar, QStringLiteral("-"));
        QCOMPARE(d[0].hesap.first, QStringLiteral("770.02"));
        QCOMPARE(d[0].hesap_tip, QStringLiteral("kural"));
    }

    void atamalar() {
        // The steps below share one pool and build on each other, so their order matters. Record 1
        // is an expense at two rates, record 2 a collection, and record 3 carries a `rapor_id`,
        // which marks it as archived.
        Ortam o;
        o.havuz_yaz(Json::array({fis(1, 130.1, J(R"([{"oran": 1, "kdv": 0.1}, {"oran": 20, "kdv": 20}])"),
                                     R"({"hesap": {"kod": "770.01", "ad": "Mutfak"}})"),
                                 fis(2, 100, Json::array(), R"({"tur": "tahsilat", "yon": "gelir", "kdv_ayristir": false})"),
                                 fis(3, 10, Json::array(), R"({"rapor_id": "SR1", "kdv_ayristir": false})")}));
        QCOMPARE(durus([] { sa::muhasebelestir(F, {}); }), QStringLiteral("Önce listeden satır işaretleyin."));
        // The 20 % line gets its own choice; the document account stays for the other line.
        QCOMPARE(sa::muhasebelestir(F, {{1, "20"}}, J(R"(["770.02", "Temizlik"])")), (QPair<int, int>{1, 0}));
        Json k = o.kayit(1);
        QCOMPARE(q(k["hesap"], "kod"), QStringLiteral("770.01"));
        JSON_ESIT(k["satir_hesaplari"], J(R"({"20": {"kod": "770.02", "ad": "Temizlik"}})"));
        // The same account on the other line: both collapse into the document account.
        sa::muhasebelestir(F, {{1, "1"}}, J(R"({"kod": "770.02", "ad": "Temizlik"})"));
        k = o.kayit(1);
        QCOMPARE(q(k["hesap"], "kod"), QStringLiteral("770.02"));
        JSON_ESIT(k["satir_hesaplari"], Json::object());
        // Counter and VAT accounts make the record ready.
        const auto [guncellenen, hazir] = sa::muhasebelestir(
            F, {{1, ""}, {3, ""}}, Json(), J(R"(["100.01", "Kasa"])"), "gider",
            {{"1", J(R"(["191.01", "KDV %1"])")}, {"20", J(R"(["191.20", "KDV %20"])")}});
        // An empty line key selects the whole record, and the VAT accounts are passed per rate, so
        // one call completes both lines of record 1.
        QCOMPARE(guncellenen, 1);  // the archived record is passed over
        QCOMPARE(hazir, 1);
        k = o.kayit(1);
        QCOMPARE(q(k, "durum"), QStringLiteral("onayli"));
        QCOMPARE(q(k["kdv_hesaplar"]["20"], "kaynak"), QStringLiteral("elle"));

        // Removing one line's manual base keeps the other line's copy of the document account.
        QCOMPARE(sa::elle_kaldir(F, {{1, "20"}}, "matrah"), 1);
        k = o.kayit(1);
        JSON_ESIT(k["hesap"], Json::object());
        JSON_ESIT(k["satir_hesaplari"], J(R"({"1": {"kod": "770.02", "ad": "Temizlik"}})"));
        QCOMPARE(q(k, "durum"), QStringLiteral("taslak"));
        QCOMPARE(durus([] { sa::elle_kaldir(F, {{1, "20"}}, "x"); }), QStringLiteral("Tanınmayan alan: x"));

        // A collection receipt stays income.
        sa::muhasebelestir(F, {{2, ""}}, Json(), J(R"(["100.01", "Kasa"])"), "gider");
        QCOMPARE(q(o.kayit(2), "yon"), QStringLiteral("gelir"));
        // The count is 0 because the direction of a collection does not change, not because the
        // record is missing.
        QCOMPARE(sa::yon_ata(F, {2}, "gider"), 0);
        QCOMPARE(durus([] { sa::yon_ata(F, {2}, "x"); }), QStringLiteral("Yön gider ya da gelir olmalı."));

        // Both records are named but only record 1 counts, since record 3 is archived. Manual
        // choices go as well: the counter and VAT accounts cleared here were set by hand above.
        QCOMPARE(sa::hesaplari_kaldir(F, {1, 3}), 1);
        k = o.kayit(1);
        JSON_ESIT(k["karsi"], Json::object());
        JSON_ESIT(k["kdv_hesaplar"], Json::object());
        QCOMPARE(sa::sik_hesaplar(F).size(), 1);  // 100.01 on record 2
    }

    void tanim_degisince_tazele() {
        Ortam o;
        // Without this cell the VAT of both records would stay unresolved, and record 1 could not
        // reach "onayli" below.
        fatura_akis::kdv_tanim_yaz(F, {J(R"({"oran": 20, "tur": "yurtici", "hesap": {"kod": "191.20"}})")});
        o.havuz_yaz(Json::array({fis(1, 120, J(R"([{"oran": 20, "kdv": 20}])")),
                                 fis(2, 120, J(R"([{"oran": 20, "kdv": 20}])"), R"({"hesap": {"kod": "770.01", "ad": "Mutfak"}})")}));
        st::genel_hucre_yaz(F, "gider", "*", "matrah", "770.09");
        st::genel_hucre_yaz(F, "gider", "*", "karsi", "100.01");
        // Both records change: record 1 gains base, counter and VAT accounts, record 2 keeps its
        // own base and gains the other two.
        QCOMPARE(sa::durumlari_tazele(F), 2);
        // An account that comes from a definition is stored under its rate together with its
        // `kaynak`. Record 2's manual account has no such mark, and it survives the refreshes
        // below while this one is replaced.
        JSON_ESIT(o.kayit(1)["satir_hesaplari"], J(R"({"20": {"kod": "770.09", "ad": "Diğer", "kaynak": "genel"}})"));
        JSON_ESIT(o.kayit(1)["karsi"], J(R"({"kod": "100.01", "ad": "Merkez Kasa", "kaynak": "genel"})"));
        JSON_ESIT(o.kayit(1)["kdv_hesaplar"], J(R"({"20": {"kod": "191.20", "ad": "KDV %20", "kaynak": "tanim"}})"));
        JSON_ESIT(o.kayit(2)["satir_hesaplari"], Json::object());
        QCOMPARE(q(o.kayit(1), "durum"), QStringLiteral("onayli"));

        // A changed definition reaches the record without a manual choice.
        st::genel_hucre_yaz(F, "gider", 20, "matrah", "770.02");
        sa::durumlari_tazele(F);
        QCOMPARE(q(o.kayit(1)["satir_hesaplari"]["20"], "kod"), QStringLiteral("770.02"));
        QCOMPARE(q(o.kayit(2)["hesap"], "kod"), QStringLiteral("770.01"));
        // Nothing changed: the pool is not rewritten.
        QFile f(o.havuz_yolu());
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Setting the file time an hour back makes a rewrite visible even if it happens within the
        // same clock tick. `setFileTime` needs the file open.
        const QDateTime eski = QDateTime::currentDateTime().addSecs(-3600);
        QVERIFY(f.setFileTime(eski, QFileDevice::FileModificationTime));
        f.close();
        sa::durumlari_tazele(F);
        QCOMPARE(QFileInfo(o.havuz_yolu()).lastModified(), eski);
        // A deleted definition leaves the line unresolved.
        st::genel_hucre_yaz(F, "gider", 20, "matrah", "");
        // Both rows have to be emptied, since the "*" row would otherwise step in for the deleted
        // 20 % row. Only record 1 then changes, as record 2 has a base of its own.
        st::genel_hucre_yaz(F, "gider", "*", "matrah", "");
        QCOMPARE(sa::durumlari_tazele(F), 1);
        JSON_ESIT(o.kayit(1)["satir_hesaplari"], Json::object());
        QCOMPARE(q(o.kayit(1), "durum"), QStringLiteral("taslak"));
    }

    // A pool that does not parse is never written over; every operation says why.
    void bozuk_havuz() {
        Ortam o;
        // The JSON breaks off inside the array. Reading it as an empty pool would let the next
        // save wipe out the records.
        o.f->dosya_yaz(QStringLiteral("Fis_Raporu/serbest_fis_kayitlari.json"), "{\"kayitlar\": [");
        bool motor = false;
        try {
            sa::muhasebelestir(F, {{1, ""}}, J(R"(["770.01", "Mutfak"])"));
        } catch (const MotorHatasi& e) {
            motor = e.cumle().contains(QStringLiteral("serbest_fis_kayitlari.json"));
        }
        // `motor` stays false if the call returns normally or if the message does not name the
        // file, and either case fails the test.
        QVERIFY(motor);
        QVERIFY(!durus([] { sa::durumlari_tazele(F); }).isEmpty());
        QFile f(o.havuz_yolu());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("{\"kayitlar\": ["));
    }

    void onay_ve_yardimcilar() {
        Ortam o;
        o.havuz_yaz(Json::array({fis(1, 0, Json::array(), R"({"kdv_ayristir": false})"), fis(2, 10, Json::array())}));
        QCOMPARE(durus([] { sa::kayit_onayla(F, 9, Json::object()); }), QStringLiteral("Kayıt bulunamadı."));
        // The problem is returned, yet the changes sent with the approval are stored all the same,
        // as the account read back next shows.
        QCOMPARE(sa::kayit_onayla(F, 2, J(R"({"tarih": "", "satir_hesaplari": {"0": {"kod": "770.01"}}})")),
                 QStringList{QStringLiteral("Tarih okunamadı — belge tarihini girin.")});
        // One line with a choice of its own: folded into the document account.
        QCOMPARE(q(o.kayit(2)["hesap"], "kod"), QStringLiteral("770.01"));
        // Record 1 counts as empty because its gross is 0; record 2 has 10 and does not.
        QCOMPARE(sa::bos_kayit_nolari(F), QList<int>{1});

        const QList<sa::Hesap> y = sa::plan_yapraklari(F);
        QCOMPARE(y.size(), 9);
        QCOMPARE(y.first().first, QStringLiteral("100.01"));
    }
};

// A main function without a GUI is enough for these tests. The class with `Q_OBJECT` is defined in
// this .cpp, so the moc output has to be included after it.
QTEST_GUILESS_MAIN(TstSerbestAkisListe)
#include "tst_serbest_akis_liste.moc"
