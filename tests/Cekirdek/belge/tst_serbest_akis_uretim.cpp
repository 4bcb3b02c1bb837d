// The free voucher's accounting record (legs, labels, bulk sums, problems), its production
// through the engine with the production record, and the history: archiving, restoring,
// failed history writes and the new start.
#include "Cekirdek/belge/serbest_akis.h"

#include "Altyapi/para.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/gecmis.h"
#include "destek/cumle.h"
#include "destek/json_esit.h"
#include "destek/serbest_fikstur.h"

#include <QDir>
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

const QString F = QStringLiteral("ORNEK");

QString q(const Json& j, const char* a) { return test_destek::jm(j, a); }
Json fis(int no, double brut, const Json& kdv, const char* ek = "{}") { return test_destek::serbest_fis(no, brut, kdv, ek); }

// Passes neither VAT cells nor definitions, so the lines can only show accounts stored in the
// records themselves. Tests that need the company's own definitions call the two-argument
// `liste_satirlari` instead.
QList<sa::ListeSatiri> satirlar(const QList<Json>& kayitlar) {
    return sa::liste_satirlari(F, kayitlar, QList<Json>{}, st::Tanim{});
}

// A company with a chart, the 20 % purchase cell of the VAT matrix and general definitions
// for every expense document.
struct Ortam : SerbestOrtam {
    // With these definitions an expense at 20 % finds its base, VAT and counter accounts without
    // any manual choice. Other rates get no VAT account, which `taslak_sebebi` relies on for its
    // drafts.
    Ortam() : SerbestOrtam({{"100.01", "Merkez Kasa"}, {"191.20", "KDV %20"}, {"770.01", "Mutfak"}}) {
        fatura_akis::kdv_tanim_yaz(F, {J(R"({"oran": 20, "tur": "yurtici", "hesap": {"kod": "191.20"}})")});
        st::genel_hucre_yaz(F, "gider", "*", "matrah", "770.01");
        st::genel_hucre_yaz(F, "gider", "*", "karsi", "100.01");
    }
    // Null when the pool holds no open production.
    Json son_uretim() const { return havuz().value("son_uretim", Json()); }
};

// The accounting record of one return of 50 + 10 at 20 % of an expense: the counter account
// debited, the base and its VAT credited, no problem.
void iade_kaydi(const QList<Json>& kayitlar) {
    const auto [bacaklar, sorunlar] = sa::muhasebe_kaydi(satirlar(kayitlar));
    // Debit and credit are summed per account code, so the check does not depend on the order of
    // the legs. A code that no leg books reads as 0 and 0 and fails its comparison.
    QHash<QString, QPair<double, double>> t;
    for (const sa::KayitBacagi& b : bacaklar)
        std::visit([&](const auto& x) { t[x.kod].first += x.borc; t[x.kod].second += x.alacak; }, b);
    QCOMPARE(t.value("100.01"), (QPair<double, double>{60, 0}));
    QCOMPARE(t.value("770.01"), (QPair<double, double>{0, 50}));
    QCOMPARE(t.value("191.20"), (QPair<double, double>{0, 10}));
    QCOMPARE(sorunlar, QStringList{});
}

} // namespace

// Tests that pass records straight to `muhasebe_kaydi` or `dogrula` need no pool on disk. Those
// that produce a voucher create an `Ortam` first, and their steps then work on the same pool and
// history.
class TstSerbestAkisUretim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kayit_iki_oran() {
        // The amounts are 10 + 0.10 and 100 + 20, together 130.10. The base account is given once
        // for the document, the VAT accounts once per rate.
        const QList<sa::ListeSatiri> l = satirlar({fis(1, 130.1, J(R"([{"oran": 1, "kdv": 0.1}, {"oran": 20, "kdv": 20}])"),
                                                        R"({"hesap": {"kod": "770.01"}, "karsi": {"kod": "100.01"},
                                                            "kdv_hesaplar": {"1": {"kod": "191.01", "kaynak": "elle"},
                                                                             "20": {"kod": "191.20", "kaynak": "elle"}}})")});
        const auto [bacaklar, sorunlar] = sa::muhasebe_kaydi(l);
        QStringList adlar;
        double borc = 0, alacak = 0;
        for (const sa::KayitBacagi& b : bacaklar) {
            adlar << sa::bacak_adi(b);
            std::visit([&](const auto& x) { borc += x.borc; alacak += x.alacak; }, b);
        }
        // An expense lists its base legs first, then VAT, then the counter account. The leg over
        // all rates appears because there are two of them; `kayit_toplu` shows that a single rate
        // gets none.
        QCOMPARE(adlar, (QStringList{"Matrah — bütün oranlar", "Matrah %1", "Matrah %20", "KDV %1", "KDV %20", "Karşı hesap (ödeme)"}));
        QVERIFY(std::holds_alternative<sa::TopluBacak>(bacaklar[0]));
        // The summary leg names the common account but carries no amount. With its 110 included,
        // the debit side would reach 240.10 against a credit of 130.10.
        QCOMPARE(std::get<sa::TopluBacak>(bacaklar[0]).borc, 0.0);
        QCOMPARE(std::get<sa::TopluBacak>(bacaklar[0]).kod, QStringLiteral("770.01"));
        QCOMPARE(std::get<sa::Bacak>(bacaklar[5]).alacak, 130.1);
        QCOMPARE(borc, 130.1);
        QCOMPARE(alacak, 130.1);
        // The stored base account has no `kaynak`, unlike the VAT accounts, and still reads as a
        // manual choice.
        QCOMPARE(std::get<sa::Bacak>(bacaklar[2]).kaynak, QStringLiteral("elle · bu belge"));
        QCOMPARE(std::get<sa::Bacak>(bacaklar[4]).kaynak, QStringLiteral("elle · bu belge"));
        QVERIFY(sorunlar.isEmpty());
    }

    void kayit_gelir() {
        // Neither a VAT account nor a counter account is given, to show that missing accounts do
        // not suppress legs: all three are built with their amounts, and the gaps are reported as
        // problems.
        const auto [bacaklar, sorunlar] = sa::muhasebe_kaydi(satirlar({fis(1, 120, J(R"([{"oran": 20, "kdv": 20}])"),
                                                                            R"({"yon": "gelir", "hesap": {"kod": "600.01"}})")}));
        QCOMPARE(bacaklar.size(), 3);
        // Income puts the counter account first, on the debit side with the full 120, against a
        // base of 100 and 20 of VAT on the credit side. `std::get` throws if the leg is not a
        // plain `Bacak`, so it also checks that one document gives no bulk legs.
        const sa::Bacak& karsi = std::get<sa::Bacak>(bacaklar[0]);
        QCOMPARE(karsi.rol, QStringLiteral("karsi"));
        QCOMPARE(karsi.borc, 120.0);
        QCOMPARE(std::get<sa::Bacak>(bacaklar[1]).alacak, 100.0);
        QCOMPARE(sorunlar, (QStringList{"%20 KDV hesabı tanımlı değil — KDV satırına tıklayıp seçin.",
                                         "Karşı hesap (ödeme: kasa/banka) yok — karşı hesap satırına tıklayıp seçin."}));
    }

    // A return of an expense keeps the expense's accounts and books them on the other sides:
    // the counter account debited, the base and its VAT credited.
    void kayit_iade() {
        // The amounts are positive here, and the `iade` flag alone turns the sides around.
        iade_kaydi({fis(1, 60, J(R"([{"oran": 20, "kdv": 10, "net": 50}])"),
                        R"({"iade": true, "hesap": {"kod": "770.01"}, "karsi": {"kod": "100.01"},
                            "kdv_hesaplar": {"20": {"kod": "191.20", "kaynak": "elle"}}})")});
    }

    // A return stored with negative figures (as lists' returns once were) reads and books as
    // the return it is, never as a document without an amount.
    void havuzdaki_iade() {
        Ortam o;
        // The record has no `iade` member; the minus signs on gross, net and VAT are all that mark
        // it as a return.
        o.havuz_yaz(Json::array({fis(1, -60, J(R"([{"oran": 20, "kdv": -10, "net": -50}])"),
                                     R"({"hesap": {"kod": "770.01"}, "karsi": {"kod": "100.01"},
                                         "kdv_hesaplar": {"20": {"kod": "191.20", "kaynak": "elle"}}})")}));
        // Reading through `kayitlar` does the conversion: -60 becomes 60 and `iade` is set, so
        // later steps see the same form as in `kayit_iade`.
        const QList<Json> k = sa::kayitlar(F);
        QCOMPARE(k.size(), 1);
        QCOMPARE(k[0].value("iade", false), true);
        QCOMPARE(k[0]["brut"].get<double>(), 60.0);
        QCOMPARE(sa::dogrula(k[0]), QStringList{});
        iade_kaydi(k);
        // A failed `QCOMPARE` inside the helper returns from the helper only. Without this check
        // the test would go on to the production with a record already known to be wrong.
        if (QTest::currentTestFailed()) return;
        const sa::SerbestSonucu S = sa::serbest_aktarim_yap(F, {});
        QCOMPARE(S.kayit_nolar, QList<int>{1});
        QCOMPARE(S.fisler.size(), 1);
        QCOMPARE(S.fisler[0].tutar, 60.0);
    }

    // 1.000 + 200 with 5/10 withheld (100): an expense deducts the whole VAT on the responsible
    // buyer's cell and owes 100 on the invoice voucher's withholding account, paying 1.100; an
    // income document books the 100 it charged on the withholding cell. Without those accounts
    // the document waits naming the ones to define.
    void kayit_tevkifat_data() {
        QTest::addColumn<QString>("yon");
        QTest::addColumn<bool>("tanimli");
        QTest::addColumn<QStringList>("bacaklar");  // label code side amount
        QTest::addColumn<QStringList>("sorunlar");
        QTest::addColumn<QString>("durum");  // the first line's state
        // The voucher balances at 1,200: 1,000 + 200 debited, 100 + 1,100 credited.
        QTest::newRow("gider") << "gider" << true
                               << QStringList{"Matrah %20 770.01 B 1.000,00", "KDV %20 191.21 B 200,00",
                                              "Tevkif edilen KDV (360) 360.01 A 100,00", "Karşı hesap (ödeme) 100.01 A 1.100,00"}
                               << QStringList{} << "Hazır";
        // Income has no leg for the withheld part. Its VAT leg is already reduced, 200 - 100 =
        // 100, and with the base of 1,000 it equals the 1,100 received.
        QTest::newRow("gelir") << "gelir" << true
                               << QStringList{"Karşı hesap (ödeme) 100.01 B 1.100,00", "Matrah %20 600.01 A 1.000,00",
                                              "KDV %20 391.21 A 100,00"}
                               << QStringList{} << "Hazır";
        // A leg without an account keeps its amount and shows an empty code, hence the two spaces
        // before the side in the expected text.
        QTest::newRow("gider, hesapsız")
            << "gider" << false
            << QStringList{"Matrah %20 770.01 B 1.000,00", "KDV %20  B 200,00", "Tevkif edilen KDV (360)  A 100,00",
                           "Karşı hesap (ödeme) 100.01 A 1.100,00"}
            << QStringList{"%20 KDV hesabı tanımlı değil — KDV satırına tıklayıp seçin.",
                           "Tevkif edilen KDV 100,00 TL — FATURA › Fiş Tanımları'ndan 360 tevkifat hesabını seçin."}
            << "Eksik: %20 KDV hesabı (Sorumlu sıfatıyla alımlar) · tevkifat hesabı (FATURA › Fiş Tanımları)";
        // The state text names the kind of VAT cell that is missing, here with the withheld share.
        // On an expense the same rate asks for the responsible buyer's cell instead.
        QTest::newRow("gelir, hesapsız") << "gelir" << false
                                         << QStringList{"Karşı hesap (ödeme) 100.01 B 1.100,00", "Matrah %20 600.01 A 1.000,00",
                                                        "KDV %20  A 100,00"}
                                         << QStringList{"%20 KDV hesabı tanımlı değil — KDV satırına tıklayıp seçin."}
                                         << "Eksik: %20 KDV hesabı (Tevkifatlı 5/10)";
    }
    void kayit_tevkifat() {
        QFETCH(QString, yon);
        QFETCH(bool, tanimli);
        QFETCH(QStringList, bacaklar);
        QFETCH(QStringList, sorunlar);
        QFETCH(QString, durum);
        QList<QPair<QString, QString>> plan{{"100.01", "Merkez Kasa"}, {"600.01", "Satışlar"}, {"770.01", "Mutfak"}};
        // Nothing in this test assigns 360.01 to a role. In the rows without accounts it is
        // missing from the chart too, and the withholding leg then has no code.
        if (tanimli) plan << QPair<QString, QString>{"191.21", "Sorumlu KDV %20"} << QPair<QString, QString>{"360.01", "SORUMLU SIFATIYLA KDV"}
                          << QPair<QString, QString>{"391.21", "Tevkifatlı KDV %20"};
        SerbestOrtam o(plan);
        // The expense rows use the "sorumlu" cell and the income rows the "tevkifat" cell. Both
        // are written each time, so a row also shows that the other direction's cell is not taken.
        if (tanimli)
            fatura_akis::kdv_tanim_yaz(F, {J(R"({"oran": 20, "tur": "sorumlu", "hesap": {"kod": "191.21"}})"),
                                           J(R"({"oran": 20, "tur": "tevkifat", "hesap": {"kod": "391.21"}})")});
        // `qPrintable` points into a temporary that lives until the end of this statement, long
        // enough for `fis` to read it. Storing the pointer in a variable first would leave it
        // dangling.
        const Json k = fis(1, 1200, J(R"([{"oran": 20, "kdv": 200, "net": 1000}])"),
                           qPrintable(QStringLiteral(R"({"yon": "%1", "hesap": {"kod": "%2"}, "karsi": {"kod": "100.01"},
                                                         "tevkifat": {"tutar": 100, "pay": "5/10", "odenecek": 1100}})")
                                          .arg(yon, yon == u"gider" ? QStringLiteral("770.01") : QStringLiteral("600.01"))));
        // Holds for the rows without accounts as well: `dogrula` judges the document's figures,
        // while missing accounts show up in the line state and in the problems of the accounting
        // record.
        QCOMPARE(sa::dogrula(k), QStringList{});
        // Called without cells and definitions, so the lines use what is stored for the company,
        // including the two cells written above.
        const QList<sa::ListeSatiri> l = sa::liste_satirlari(F, QList<Json>{k});
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].durum_metni(), durum);
        const auto [b, s] = sa::muhasebe_kaydi(l);
        QStringList yazilan;
        for (const sa::KayitBacagi& x : b)
            std::visit([&](const auto& y) {
                // The side is read from whichever amount is not zero; a leg with neither would be
                // printed as a credit of 0.
                yazilan << QStringLiteral("%1 %2 %3 %4").arg(sa::bacak_adi(y), y.kod, y.borc != 0 ? QStringLiteral("B") : QStringLiteral("A"),
                                                             altyapi::para(y.borc != 0 ? y.borc : y.alacak));
            }, x);
        QCOMPARE(yazilan, bacaklar);
        QCOMPARE(s, sorunlar);
    }

    // The withheld VAT stands on the VAT it was withheld of: a document without its VAT split, or
    // with less VAT than the withheld VAT, is held back saying so.
    void tevkifat_sorunlari_data() {
        QTest::addColumn<QString>("ek");
        QTest::addColumn<QString>("sorun");
        QTest::newRow("KDV ayrıştırılmıyor") << R"({"kdv_ayristir": false})"
                                             << "Belgede KDV tevkifatı var (5/10: tevkif edilen KDV 100,00 TL) ama KDV'si ayrıştırılmıyor — "
                                                "tevkifat KDV satırından düşülür; kayda çift tıklayıp KDV kırılımını girin.";
        // The new breakdown agrees with itself, 250 + 50 = 300, so the only thing wrong is that
        // 100 withheld exceeds 50 of VAT.
        QTest::newRow("KDV'den fazla") << R"({"kdv": [{"oran": 20, "kdv": 50, "net": 250}], "brut": 300})"
                                       << "Belgede KDV tevkifatı var (5/10: tevkif edilen KDV 100,00 TL) ama belgenin KDV'si 50,00 TL — "
                                          "tevkif edilen KDV KDV'yi aşamaz; kayda çift tıklayıp tutarları belgeden girin.";
    }
    void tevkifat_sorunlari() {
        QFETCH(QString, ek);
        QFETCH(QString, sorun);
        Json k = fis(1, 1200, J(R"([{"oran": 20, "kdv": 200, "net": 1000}])"),
                     R"({"tevkifat": {"tutar": 100, "pay": "5/10", "odenecek": 1100}})");
        const Json e = Json::parse(ek.toStdString());
        // Each member of `ek` replaces the whole member of the record; the `kdv` array is
        // exchanged, not merged. The starting record has the same figures as in `kayit_tevkifat`,
        // which pass.
        for (auto it = e.begin(); it != e.end(); ++it) k[it.key()] = it.value();
        // Exactly one problem is expected, so the missing accounts of this record must not appear
        // here either.
        QCOMPARE(sa::dogrula(k), QStringList{sorun});
    }

    void kayit_toplu() {
        const Json kdv = J(R"([{"oran": 20, "kdv": 20}])");
        const char* ortak = R"({"karsi": {"kod": "100.01"}, "kdv_hesaplar": {"20": {"kod": "191.20", "kaynak": "elle"}}})";
        // All four documents share counter and VAT accounts. The first two get different base
        // accounts, and the last two get none, which gives both a mixed leg and missing accounts.
        Json a = fis(1, 120, kdv, ortak), b = fis(2, 120, kdv, ortak), c = fis(3, 120, kdv, ortak), d = fis(4, 120, kdv, ortak);
        a["hesap"] = J(R"({"kod": "770.01", "ad": "Mutfak"})");
        b["hesap"] = J(R"({"kod": "770.02", "ad": "Temizlik"})");
        auto [bacaklar, sorunlar] = sa::muhasebe_kaydi(satirlar({a, b, c}));
        QCOMPARE(bacaklar.size(), 3);  // no summary leg for one rate
        const sa::TopluBacak& m = std::get<sa::TopluBacak>(bacaklar[0]);
        QCOMPARE(sa::bacak_adi(bacaklar[0]), QStringLiteral("Matrah %20 · 3 belge"));
        // The three lines have 770.01, 770.02 and no account: two distinct codes and one gap. With
        // no common code, `kod` stays empty and the source reads "çeşitli", while the amount still
        // covers all three lines, 3 x 100 = 300.
        QCOMPARE(m.kodlar.size(), 2);
        QCOMPARE(m.eksik, 1);
        QCOMPARE(m.kod, QString());
        QCOMPARE(m.kaynak, QStringLiteral("çeşitli"));
        QCOMPARE(m.borc, 300.0);
        const sa::TopluBacak& k = std::get<sa::TopluBacak>(bacaklar[2]);
        // Where the documents agree, the bulk leg keeps the common code; its amount is the three
        // grosses, 3 x 120 = 360.
        QCOMPARE(k.kod, QStringLiteral("100.01"));
        QCOMPARE(k.alacak, 360.0);
        QCOMPARE(sorunlar, QStringList{"Matrah %20 hesabı yok — satıra tıklayıp seçin ya da TANIMLAR'da tanımlayın."});
        // `std::tie` assigns through the structured bindings, which is why they were not declared
        // const. Two lines now lack an account, and the same problem is given once with a count
        // instead of twice.
        std::tie(bacaklar, sorunlar) = sa::muhasebe_kaydi(satirlar({a, b, c, d}));
        QCOMPARE(sorunlar, QStringList{"Matrah %20 hesabı yok — satıra tıklayıp seçin ya da TANIMLAR'da tanımlayın. (2 satır)"});
        // A document that cannot be split gives only its problem.
        std::tie(bacaklar, sorunlar) = sa::muhasebe_kaydi(satirlar({fis(5, 100, J(R"([{"oran": 20, "net": 90, "kdv": 18}])"))}));
        QVERIFY(bacaklar.isEmpty());
        QCOMPARE(sorunlar, QStringList{"KDV kırılımı (108,00) belge toplamını (100,00) aşıyor."});
        // Labels of the remaining leg kinds.
        QCOMPARE(sa::bacak_adi(sa::Bacak{"matrah", {}, {}, 0, 0, std::nullopt, {}}), QStringLiteral("Matrah (tamamı · KDV ayrıştırılmıyor)"));
        QCOMPARE(sa::bacak_adi(sa::Bacak{"matrah", {}, {}, 0, 0, 0.0, {}}), QStringLiteral("Matrah %0 · KDV'siz"));
        // A role without a label of its own is shown as it is.
        QCOMPARE(sa::bacak_adi(sa::Bacak{"baska", {}, {}, 0, 0, std::nullopt, {}}), QStringLiteral("baska"));
    }

    void uretim_ve_gecmis() {
        Ortam o;
        // Month 13 does not exist, so the date of record 2 cannot be read and the engine skips
        // that record instead of refusing the whole run.
        o.havuz_yaz(Json::array({fis(1, 120, J(R"([{"oran": 20, "kdv": 20}])")),
                                 fis(2, 60, J(R"([{"oran": 20, "kdv": 10}])"), R"({"tarih": "2026-13-45"})")}));
        QList<int> yuzdeler;
        const sa::SerbestSonucu S = sa::serbest_aktarim_yap(F, [&](int y, const QString&) { yuzdeler << y; });
        // Progress must rise in exactly these steps and end at 100, even though one record is
        // skipped.
        QCOMPARE(yuzdeler, (QList<int>{10, 70, 85, 100}));
        QVERIFY(QFileInfo(S.xlsx_yolu).isFile());
        QVERIFY(QFileInfo(S.rapor_yolu).isFile());
        QCOMPARE(S.kayit_nolar, QList<int>{1});
        QCOMPARE(S.atlananlar.size(), 1);
        QCOMPARE(S.atlananlar[0].first["no"], 2);
        QCOMPARE(S.fisler.size(), 1);
        QCOMPARE(S.fisler[0].tutar, 120.0);
        QCOMPARE(S.toplam_brut, 120.0);
        QCOMPARE(S.yayin_durumu, QStringLiteral("yeni"));
        QVERIFY(S.durum_metni().startsWith(QStringLiteral("1 fiş · 120,00 TL belge toplamı — ")));
        for (const QString& u : S.uyarilar) QVERIFY(!u.startsWith(QStringLiteral("UYARI")));
        QVERIFY(!S.gunluk.isEmpty());
        const Json son = o.son_uretim();
        // The pool keeps the numbers that went into the voucher and the skipped ones apart,
        // together with the workbook's name. This is what lets the archiving below work without
        // the result object.
        JSON_ESIT(son["nolar"], J("[1]"));
        JSON_ESIT(son["atlanan"], J("[2]"));
        QCOMPARE(q(son, "xlsx"), QFileInfo(S.xlsx_yolu).fileName());
        QVERIFY(gecmis::oku(o.dizin())["hesaplar"].contains("|Serbest Fiş"));
        QVERIFY(!sa::uretim_bekliyor(F).empty());

        // After a restart: the stored production record.
        const Json giris = sa::gecmise_kaydet(F);
        QCOMPARE(giris["kayit_sayisi"], 1);
        QVERIFY(q(giris, "rapor_id").startsWith(QStringLiteral("SR")));
        // Archiving stamps the entry's id on the record; that stamp takes it out of the work area.
        QCOMPARE(q(o.kayit(1), "rapor_id"), q(giris, "rapor_id"));
        QVERIFY(sa::aktif_mi(o.kayit(2)));  // skipped by the engine: stays in the work area
        // The production is closed once archived. A second call without a result therefore finds
        // nothing to archive, while the one holding the old result is refused because its records
        // already carry a stamp.
        QVERIFY(o.son_uretim().is_null());
        QCOMPARE(durus([&] { sa::gecmise_kaydet(F, &S); }),
                 QStringLiteral("Fişe giren kayıtlar zaten Geçmiş'te — önce 'Fiş Oluştur' ile yeni fiş üretin."));
        QCOMPARE(durus([&] { sa::gecmise_kaydet(F); }), QStringLiteral("Önce 'Fiş Oluştur' — Geçmiş'e yalnız üretilmiş fiş alınır."));
        QCOMPARE(sa::gecmis_listesi(F).size(), 1);

        // Restoring returns the number of records brought back, removes their stamp and drops the
        // history entry.
        QCOMPARE(sa::gecmis_geri_al(F, q(giris, "rapor_id")), 1);
        QVERIFY(sa::aktif_mi(o.kayit(1)));
        QVERIFY(sa::gecmis_listesi(F).isEmpty());

        // A deleted workbook closes the open production.
        const sa::SerbestSonucu S2 = sa::serbest_aktarim_yap(F);
        // An open production depends on its workbook still being on disk, not only on the record
        // in the pool, so deleting the file ends it.
        QVERIFY(QFile::remove(S2.xlsx_yolu));
        QVERIFY(sa::uretim_bekliyor(F).empty());
        QCOMPARE(durus([&] { sa::gecmise_kaydet(F); }),
                 QStringLiteral("Üretilmiş fiş dosyası bulunamadı — önce 'Fiş Oluştur' ile yeniden üretin."));

        // A history file that cannot be written: nothing stays stamped, the production stays.
        const sa::SerbestSonucu S3 = sa::serbest_aktarim_yap(F);
        const QString gecmis = QDir(o.dizin()).filePath("Fis_Raporu/serbest_fis_gecmis.json");
        QFile::remove(gecmis);
        // A directory under the history file's name makes the write fail whatever permissions the
        // test runs with. The file itself has to be removed first, or the path could not be
        // created.
        QVERIFY(QDir().mkpath(gecmis));
        QCOMPARE(durus([&] { sa::gecmise_kaydet(F, &S3); }),
                 QStringLiteral("Geçmiş dosyası yazılamadı — kayıtlar çalışma alanında bırakıldı."));
        QVERIFY(sa::aktif_mi(o.kayit(1)));
        QVERIFY(!sa::uretim_bekliyor(F).empty());
        // The directory must go before the next archiving. The same result `S3` then succeeds,
        // which shows that the failed attempt left the production usable.
        QVERIFY(QDir(gecmis).removeRecursively());

        // Restoring an entry whose records were deleted meanwhile.
        const Json g2 = sa::gecmise_kaydet(F, &S3);
        QCOMPARE(sa::kayitlari_sil(F, {1}), 1);
        // The count is 0 because record 1 no longer exists, yet the history entry is still
        // removed.
        QCOMPARE(sa::gecmis_geri_al(F, q(g2, "rapor_id")), 0);
        QVERIFY(sa::gecmis_listesi(F).isEmpty());

        QCOMPARE(durus([] { sa::yeni_baslat(F, "x"); }), QStringLiteral("Tanınmayan karar: x"));
        // Record 1 was deleted above, so the one record removed here is record 2 with its
        // unreadable date.
        QCOMPARE(sa::yeni_baslat(F, "sil"), QStringLiteral("1 kayıt silindi — çalışma alanı boş."));
        // Nothing approved is left.
        QVERIFY(durus([] { sa::serbest_aktarim_yap(F); }).startsWith(QStringLiteral("HATA: Fişe girecek onaylı kayıt yok — fiş üretilemez.")));
    }

    // A draft left out of the voucher says what holds it back — in the warning, on the result the
    // tab shows, and in the refusal when nothing is approved — not only that it waits.
    void taslak_sebebi_data() {
        QTest::addColumn<QString>("kayitlar");
        QTest::addColumn<QString>("sebep");
        // When true, an approved record stands beside the drafts and the voucher is produced with
        // a warning. When false, there are only drafts and the production is refused.
        QTest::addColumn<bool>("uretilir");
        // "%1" is the 1 % rate here, not a placeholder, so `arg()` must not be called on this
        // string.
        const QString kdv1 = QStringLiteral("%1 için KDV hesabı çözülmedi — FATURA menüsündeki 'KDV Tanımları…' penceresinden "
                                            "oranın hesabını tanımlayın");
        QTest::newRow("%1 KDV hesabı yok") << R"([{"no": 2, "brut": 101, "kdv": [{"oran": 1, "kdv": 1}]}])"
                                            << QStringLiteral("belge 102: ") + kdv1 << true;
        QTest::newRow("%18 oranının hesabı yok")
            << R"([{"no": 2, "brut": 118, "kdv": [{"oran": 18, "kdv": 18}]}])"
            << QStringLiteral("belge 102: %18 için KDV hesabı çözülmedi — FATURA menüsündeki 'KDV Tanımları…' penceresinden "
                              "oranın hesabını tanımlayın")
            << true;
        // Two documents with the same cause are listed under one reason. Records 2 and 3 appear as
        // 102 and 103 because the message uses the document number, not the record number.
        QTest::newRow("bir sebep, iki belge")
            << R"([{"no": 2, "brut": 101, "kdv": [{"oran": 1, "kdv": 1}]}, {"no": 3, "brut": 202, "kdv": [{"oran": 1, "kdv": 2}]}])"
            << QStringLiteral("belge 102, 103: ") + kdv1 << true;
        QTest::newRow("yalnız taslak") << R"([{"no": 2, "brut": 101, "kdv": [{"oran": 1, "kdv": 1}]}])"
                                       << QStringLiteral("belge 102: ") + kdv1 << false;
    }
    void taslak_sebebi() {
        QFETCH(QString, kayitlar);
        QFETCH(QString, sebep);
        QFETCH(bool, uretilir);
        Ortam o;
        Json havuz = Json::array();
        // Record 1 is at 20 %, the one rate `Ortam` defines, so it is approved without further
        // help.
        if (uretilir) havuz.push_back(fis(1, 120, J(R"([{"oran": 20, "kdv": 20}])")));
        for (const Json& k : Json::parse(kayitlar.toStdString())) havuz.push_back(fis(k["no"].get<int>(), k["brut"].get<double>(), k["kdv"]));
        o.havuz_yaz(havuz);
        // The number of drafts is everything in the pool except the approved record 1.
        const int n = int(havuz.size()) - (uretilir ? 1 : 0);
        if (!uretilir) {
            const QString d = durus([] { sa::serbest_aktarim_yap(F); });
            // The line breaks on both sides are part of the check: the reason must fill its own
            // line to the end, with no other cause after it.
            QVERIFY2(d.contains(QStringLiteral("\n  Taslakların sebebi: ") + sebep + u'\n'), qPrintable(d));
            // The pool is named within the company, never by its machine path.
            QVERIFY2(d.contains(QStringLiteral("  Havuz: Fis_Raporu/serbest_fis_kayitlari.json (1 taslak bekliyor)")), qPrintable(d));
            return;
        }
        const sa::SerbestSonucu S = sa::serbest_aktarim_yap(F);
        QCOMPARE(S.kayit_nolar, QList<int>{1});
        // The two-argument `arg()` fills both places in one pass, so the "%1" inside `sebep` stays
        // as text.
        QVERIFY2(S.uyarilar.contains(QStringLiteral("%1 TASLAK kayıt fişe GİRMEDİ — %2. SERBEST FİŞ sekmesinden gözden geçirin.")
                                         .arg(QString::number(n), sebep)),
                 qPrintable(S.uyarilar.join(u'\n')));
        QCOMPARE(S.taslak_sayisi, n);
        QCOMPARE(S.taslak_sebepleri, sebep);
    }

    void yeni_baslat_gecmise() {
        Ortam o;
        // Record 2 has a gross of 0 and cannot enter a voucher; it is the one that must be
        // reported as left behind.
        o.havuz_yaz(Json::array({fis(1, 120, J(R"([{"oran": 20, "kdv": 20}])")), fis(2, 0, Json::array())}));
        // The production has to come first, since only records that went into a voucher are
        // archived by "gecmise".
        sa::serbest_aktarim_yap(F);
        QCOMPARE(sa::yeni_baslat(F, "gecmise"),
                 QStringLiteral("1 kayıt Geçmiş'e alındı — sonraki belgeler yeni fişe girer. Fişe girmemiş 1 kayıt çalışma alanında "
                                "kaldı (taslak ya da sorunlu)."));
    }
};

QTEST_GUILESS_MAIN(TstSerbestAkisUretim)
#include "tst_serbest_akis_uretim.moc"
