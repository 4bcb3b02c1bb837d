// Free voucher generator: the per-rate line rule, list lines, rate texts, the voucher of a
// pool, skipped records, the run summary and the report.
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"

#include "Z_Raporu_Aktarim/fis_fikstur.h"

#include "Altyapi/cikti.h"
#include "Altyapi/motor_durdu.h"
#include "Fis_Ortak/cerceve.h"

#include <QtTest>

using altyapi::Json;
namespace sf = serbest_fis_aktarim;

namespace {

// "20:90.00:18.00:108.00|0:10.00:0.00:10.00"
QString satir_metni(const std::vector<sf::KdvSatiri>& s) {
    // Writes the lines in the compact form of the expected values, rate:net:VAT:gross joined with
    // "|". The rate goes through g_metni and so prints as 20 and not 20.00; no lines at all give
    // an empty text.
    QStringList p;
    for (const auto& l : s)
        p << QStringLiteral("%1:%2:%3:%4").arg(fis_ortak::g_metni(l.oran), altyapi::sabit_metin(l.net),
                                               altyapi::sabit_metin(l.kdv), altyapi::sabit_metin(l.brut));
    return p.join(u'|');
}

QString liste_metni(const std::vector<sf::ListeSatiri>& s) {
    // The counterpart for list lines, which start with a key and not a number. A line that was not
    // split by rate shows up as "-".
    QStringList p;
    for (const auto& l : s)
        p << QStringLiteral("%1:%2:%3:%4").arg(l.anahtar, altyapi::sabit_metin(l.net), altyapi::sabit_metin(l.kdv),
                                               altyapi::sabit_metin(l.brut));
    return p.join(u'|');
}

// For literals known to be valid; malformed text would throw out of the test.
Json js(const char* metin) { return Json::parse(metin); }

// A company in its own temporary root, with a chart that covers the accounts the records use.
// Creating one also moves the process-wide root, so the most recent Firma is the one that sf::uret
// sees.
struct Firma {
    GeciciKok kok;
    // Initialised from kok, so it has to be declared after it; members are built in the order of
    // declaration.
    test_destek::FirmaKurucu f{kok.veri_koku(), QStringLiteral("F")};
    QString gider = QStringLiteral("770.01.001");
    QString gider2 = QStringLiteral("760.01.001");
    // Filled in the constructor from three candidates, so tests have to use fr.gelir and must not
    // write out a code.
    QString gelir;
    Firma() {
        fis_ortak::KOK_ayarla(kok.veri_koku());
        gelir = fis_fikstur::serbest_kod({QStringLiteral("600.01.001"), QStringLiteral("649.01.001"), QStringLiteral("679.01.001")});
        // 770 and 770.01 have children and count as headings, which tdhp_yasagi_kaydi_atlar relies
        // on. 770.99.999 is absent on purpose, for the checks on unknown accounts.
        QList<QPair<QString, QString>> plan = {
            {"100", "KASA"},        {"100.01", "Merkez Kasa"},  {"191", "İNDİRİLECEK KDV"}, {"191.01", "İndirilecek KDV %1"},
            {"191.20", "İnd. KDV %20"}, {"391.20", "Hes. KDV %20"}, {"770", "GENEL YÖNETİM"},    {"770.01", "Genel Giderler"},
            {gider, "Kırtasiye"},   {gider2, "Pazarlama"},      {gelir, "Diğer Gelirler"},     {"320.01.001", "Satıcı"}};
        // The general rules may name no forbidden group. Then nothing is added to the chart, and
        // the test that needs such an account skips itself.
        const QString yasak = fis_fikstur::yasak_kod();
        if (!yasak.isEmpty()) plan.append({yasak, "Yasak Hesap"});
        f.plan_yaz(plan);
    }
    // Replaces the whole pool. It can be called again in the same test, as komut_satiri does to
    // empty it.
    void havuz(const Json& kayitlar) const {
        f.json_yaz(QStringLiteral("Fis_Raporu/serbest_fis_kayitlari.json"), Json{{"_sema", 1}, {"kayitlar", kayitlar}});
    }
};

// An approved expense with one 20 % line.
Json gider_kaydi(int no, const char* tarih, double brut, double kdv, const QString& hesap, const char* belge = "") {
    // brut includes the VAT: 120 with 20 VAT means a net amount of 100. No net is given, so the
    // program has to derive it. Tests change single keys of the returned record to create their
    // special case.
    Json k = {{"no", no},
              {"durum", "onayli"},
              {"tarih", tarih},
              {"brut", brut},
              {"yon", "gider"},
              {"tur", "okc_fisi"},
              {"belge_no", belge},
              {"satici", "KIRTASİYE A.Ş."},
              {"kdv", Json::array({Json{{"oran", 20}, {"kdv", kdv}}})},
              {"hesap", {{"kod", altyapi::ss(hesap)}, {"ad", "Gider"}}},
              {"karsi", {{"kod", "100.01"}, {"ad", "Merkez Kasa"}}},
              {"kdv_hesaplar", {{"20", {{"kod", "191.20"}, {"ad", "İnd. KDV %20"}}}}}};
    return k;
}

} // namespace

// Goes from the inside out: first the splitting of a gross amount, then rates and accounts, then
// whole runs over a pool, and last the stops, the command line and the report. The _data slots
// feed the slot of the same name.
class TstSerbestFis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A row gives a record, the lines it must split into and the first problem to be reported.
    // Lines and a problem can occur together, because the split still shows what was read.
    void kdv_satirlari_data() {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("satirlar");
        QTest::addColumn<QString>("sorun");
        // The net is derived from the VAT, 18 / 0.20 = 90, which accounts for 108 of 118. The
        // remaining 10 become a line at 0 %, so the lines still add up to the document.
        QTest::newRow("kdv var net yok, kalan sifir oran") << R"({"brut":118,"kdv":[{"oran":20,"kdv":18}]})"
                                                         << "20:90.00:18.00:108.00|0:10.00:0.00:10.00" << "";
        // With a single rate and no amounts the whole gross belongs to it: 100 / 1.10 = 90.91, and
        // the VAT is the remainder, 9.09.
        QTest::newRow("tek oran tutarsiz") << R"({"brut":100,"kdv":[{"oran":10}]})" << "10:90.91:9.09:100.00" << "";
        // 10 / 0.20 = 50 and 3 / 0.10 = 30 give 60 + 33 = 93, which leaves 7 for the line at 0 %.
        QTest::newRow("iki oran ve sifir kalan") << R"({"brut":100,"kdv":[{"oran":20,"kdv":10},{"oran":10,"kdv":3}]})"
                                                 << "20:50.00:10.00:60.00|10:30.00:3.00:33.00|0:7.00:0.00:7.00" << "";
        // 3 / 0.10 = 30 makes 33.00 and leaves one kurus. It is rounding, not an untaxed part, so
        // it goes into the derived net and not into a line at 0 %.
        QTest::newRow("kurus turetilen satira") << R"({"brut":33.01,"kdv":[{"oran":10,"kdv":3}]})" << "10:30.01:3.00:33.01" << "";
        // Both nets are given and make 60 + 55 - 5 = 110.00; the missing 0.02 is added to the net
        // of the last line, 45 becoming 45.02, while the VAT stays as read.
        QTest::newRow("kalan son satira") << R"({"brut":110.02,"kdv":[{"oran":20,"net":50,"kdv":10},{"oran":10,"net":45,"kdv":5}]})"
                                          << "20:50.00:10.00:60.00|10:45.02:5.00:50.02" << "";
        // 90 + 20 = 110 is more than the document's 100, and no line can absorb a negative
        // remainder. The lines are returned unchanged together with the problem.
        QTest::newRow("kirilim asiyor") << R"({"brut":100,"kdv":[{"oran":20,"net":90,"kdv":20}]})" << "20:90.00:20.00:110.00"
                                        << "KDV kırılımı (110,00) belge toplamını (100,00) aşıyor.";
        // Without a breakdown the full amount becomes one line at 0 % and is not treated as a
        // problem.
        QTest::newRow("kirilimsiz") << R"({"brut":50})" << "0:50.00:0.00:50.00" << "";
        QTest::newRow("metin oran") << R"({"brut":120,"kdv":[{"oran":"% 20","kdv":20}]})" << "20:100.00:20.00:120.00" << "";
        // The reverse derivation: 100 * 0.20 = 20 VAT.
        QTest::newRow("net var kdv yok") << R"({"brut":120,"kdv":[{"oran":20,"net":100}]})" << "20:100.00:20.00:120.00" << "";
        // The whole gross can be given to a rate only if that rate stands alone. Here the 20 %
        // entry has no amount, so it is dropped and reported, and the 89 left after the 11 of the
        // other rate go to 0 %.
        QTest::newRow("iki girdide tutar yok") << R"({"brut":100,"kdv":[{"oran":20},{"oran":10,"kdv":1}]})"
                                               << "10:10.00:1.00:11.00|0:89.00:0.00:89.00" << "%20 KDV tutarı okunamadı.";
        // VAT at a rate of zero contradicts itself, so it is handled like an unreadable rate.
        QTest::newRow("oran sifir kdv var") << R"({"brut":100,"kdv":[{"oran":0,"kdv":5}]})" << "0:100.00:0.00:100.00"
                                            << "KDV tutarı (5,00) okundu ama ORANI okunamadı — kayda çift tıklayıp oranı girin.";
        // A VAT amount whose rate cannot be read is the record's problem, never a silent 0 % line.
        QTest::newRow("oran okunamadi kdv var") << R"({"brut":120,"kdv":[{"oran":"yok","kdv":20}]})" << "0:120.00:0.00:120.00"
                                                << "KDV tutarı (20,00) okundu ama ORANI okunamadı — kayda çift tıklayıp oranı girin.";
        // A net amount without a rate is reported too, with a wording of its own, since there is
        // no VAT figure to quote.
        QTest::newRow("oran okunamadi net var") << R"({"brut":120,"kdv":[{"kdv":null,"net":100}]})" << "0:120.00:0.00:120.00"
                                                << "Matrah (100,00) okundu ama KDV ORANI okunamadı — kayda çift tıklayıp oranı girin.";
        // A boolean is no rate, but as no amount was read with it nothing is lost, and the record
        // counts as having no breakdown.
        QTest::newRow("oran okunamadi tutarsiz") << R"({"brut":50,"kdv":[{"oran":true}]})" << "0:50.00:0.00:50.00" << "";
        // No line is produced at all here, unlike the rows above, which keep their lines next to
        // the problem.
        QTest::newRow("sifir tutar") << R"({"brut":0})" << "" << "Tutar 0,00 — satır yazılamaz.";
        // A total written as text was not read: it is no 0,00 total that the breakdown exceeds.
        QTest::newRow("okunamaz brut") << R"({"brut":"abc"})" << "" << "Tutar okunamadı (abc) — belge toplamını girin.";
        QTest::newRow("okunamaz brut kirilimli") << R"({"brut":"120 TL ödendi","kdv":[{"oran":20,"net":100,"kdv":20}]})" << ""
                                                 << "Tutar okunamadı (120 TL ödendi) — belge toplamını girin.";
        // The unreadable VAT is treated as absent and then derived from the net, so the record is
        // still usable.
        QTest::newRow("bozuk kdv ikisini yok sayar") << R"({"brut":120,"kdv":[{"oran":20,"kdv":"x","net":100}]})"
                                                     << "20:100.00:20.00:120.00" << "";
    }
    void kdv_satirlari() {
        QFETCH(QString, kayit);
        QFETCH(QString, satirlar);
        QFETCH(QString, sorun);
        const auto [s, sorunlar] = sf::kdv_satirlari(Json::parse(kayit.toStdString()));
        QCOMPARE(satir_metni(s), satirlar);
        // Compares the first problem, so a row should be written to raise its intended one before
        // any other.
        QCOMPARE(sorunlar.isEmpty() ? QString() : sorunlar.first(), sorun);
        double toplam = 0;
        for (const auto& l : s) toplam += l.brut;
        // The rule behind all the rows: where nothing is reported, the gross amounts of the lines
        // add up to the total of the document. Records with a problem are exempt, because their
        // lines may deliberately not add up.
        if (sorunlar.isEmpty() && !s.empty())
            QVERIFY2(altyapi::para_esit(toplam, sf::kayit_brut(Json::parse(kayit.toStdString()))), "satırlar brütü tutmalı");
    }

    // Splits a gross amount at one rate. Net is rounded to two places and the VAT is what remains,
    // so the two parts always rebuild the gross.
    void kdv_ayristir_data() {
        fis_fikstur::kdv_ayristir_sutunlari();
        QTest::newRow("120 %20") << 120.0 << 20.0 << "100.00" << "20.00";
        QTest::newRow("100 %10") << 100.0 << 10.0 << "90.91" << "9.09";
        // 0.01 / 1.01 rounds back to 0.01, which leaves no VAT; the smallest amount must not
        // vanish or double.
        QTest::newRow("0.01 %1") << 0.01 << 1.0 << "0.01" << "0.00";
        QTest::newRow("sifir oran") << 57.35 << 0.0 << "57.35" << "0.00";
        // 10 / 1.18 = 8.4746, rounded to 8.47, and 10 - 8.47 = 1.53.
        QTest::newRow("kurus farki") << 10.0 << 18.0 << "8.47" << "1.53";
    }
    void kdv_ayristir() { fis_fikstur::kdv_ayristir_dogrula(); }

    // One layer above kdv_satirlari: the same records, but with the switch that turns splitting
    // off, the merging of equal rates and the checks on signs.
    void kayit_satirlari_data() {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("satirlar");
        QTest::addColumn<QString>("sorun");
        // With the switch off the breakdown in the record is ignored, and the 12.5 of VAT stays
        // inside the single line.
        QTest::newRow("ayristirma yok") << R"({"brut":75,"kdv_ayristir":false,"kdv":[{"oran":20,"kdv":12.5}]})" << "-:75.00:0.00:75.00" << "";
        // A null switch counts as off. A missing key means on, as the rows of kdv_satirlari_data
        // show.
        QTest::newRow("ayristirma bos deger") << R"({"brut":75,"kdv_ayristir":null})" << "-:75.00:0.00:75.00" << "";
        QTest::newRow("ayristirma yok sifir") << R"({"brut":0,"kdv_ayristir":false})" << "" << "Tutar 0,00 — satır yazılamaz.";
        QTest::newRow("ayristirma yok okunamaz") << R"({"brut":"yüz yirmi","kdv_ayristir":false})" << ""
                                                 << "Tutar okunamadı (yüz yirmi) — belge toplamını girin.";
        // Both entries give 100 + 20, and as they share the key 20 they become one line with the
        // sums.
        QTest::newRow("ayni oran birlesir") << R"({"brut":240,"kdv":[{"oran":20,"kdv":20},{"oran":20,"kdv":20}]})"
                                            << "20:200.00:40.00:240.00" << "";
        // 110 - 10 equals the gross, so the total check finds nothing; the negative sign has to be
        // caught separately.
        QTest::newRow("eksi kdv") << R"({"brut":100,"kdv":[{"oran":20,"net":110,"kdv":-10}]})" << "20:110.00:-10.00:100.00"
                                  << "KDV tutarı eksi okunmuş — kayda çift tıklayıp düzeltin.";
        QTest::newRow("eksi matrah") << R"({"brut":10,"kdv":[{"oran":20,"net":-10,"kdv":20}]})" << "20:-10.00:20.00:10.00"
                                     << "Matrah eksi okunmuş — kayda çift tıklayıp düzeltin.";
        // A gross too small to leave a line must not end as a voucher block of a lone counter line.
        QTest::newRow("satirsiz kucuk tutar") << R"({"brut":0.04,"kdv":[]})" << ""
                                              << "Tutar (0,04) KDV kırılımı olmadan satıra bölünemeyecek kadar küçük — kayda "
                                                 "çift tıklayıp KDV kırılımını girin.";
    }
    void kayit_satirlari() {
        QFETCH(QString, kayit);
        QFETCH(QString, satirlar);
        QFETCH(QString, sorun);
        const auto [s, sorunlar] = sf::kayit_satirlari(Json::parse(kayit.toStdString()));
        // Takes the last problem, where the test for kdv_satirlari takes the first.
        QCOMPARE(liste_metni(s), satirlar);
        QCOMPARE(sorunlar.isEmpty() ? QString() : sorunlar.last(), sorun);
    }

    // A rate may arrive as a number or as text with a percent sign, blanks or a decimal comma. The
    // way back uses a comma and drops trailing zeros, so 20.0 becomes the key "20" under which
    // accounts are stored.
    void oran_metinleri() {
        QCOMPARE(sf::oran_coz(Json("% 20")), std::optional<double>(20));
        QCOMPARE(sf::oran_coz(Json("1,5")), std::optional<double>(1.5));
        QCOMPARE(sf::oran_coz(Json("%10.0")), std::optional<double>(10));
        // Must give no rate at all; a conversion of true to 1 would invent a 1 % rate.
        QCOMPARE(sf::oran_coz(Json(true)), std::optional<double>());
        QCOMPARE(sf::oran_coz(Json("oran")), std::optional<double>());
        QCOMPARE(sf::oran_coz(Json(8)), std::optional<double>(8));
        QCOMPARE(sf::oran_metni(std::optional<double>(20.0)), QStringLiteral("20"));
        QCOMPARE(sf::oran_metni(std::optional<double>(1.5)), QStringLiteral("1,5"));
        QCOMPARE(sf::oran_metni(std::optional<double>(0.25)), QStringLiteral("0,25"));
        QCOMPARE(sf::oran_metni(std::optional<double>()), QString());
        QCOMPARE(sf::satir_anahtari(std::optional<double>(20.0)), QStringLiteral("20"));
        // A line without a rate has a reserved key, so it cannot be mistaken for one at 0 %.
        QCOMPARE(sf::satir_anahtari(std::nullopt), sf::TUM);
        QCOMPARE(sf::tur_etiketi(QStringLiteral("okc_fisi")), QStringLiteral("ÖKC FİŞİ"));
        // An unknown document type falls back to a general label, so the voucher text never shows
        // the raw key.
        QCOMPARE(sf::tur_etiketi(QStringLiteral("makbuz")), QStringLiteral("BELGE"));
    }

    void kirilim_ve_hesaplar() {
        // No value is returned as soon as one of the rates lacks an amount; a partial breakdown
        // would look complete.
        QVERIFY(!sf::kayit_kdv_kirilimi(js(R"({"brut":100,"kdv":[{"oran":20},{"oran":10,"kdv":1}]})")));
        const auto tek = sf::kayit_kdv_kirilimi(js(R"({"brut":120,"kdv":[{"oran":"%20"}]})"));
        // A single rate without an amount can be derived: 120 / 1.20 = 100, which leaves 20, the
        // second part of the pair.
        QVERIFY(tek && tek->size() == 1 && tek->front().second == 20.0);
        QVERIFY(!sf::kayit_kdv_kirilimi(js(R"({"brut":120,"kdv":[{"oran":20,"kdv":-1}]})")));
        // The entry for 20 has a code of blanks only and counts as not set, so the general account
        // applies, trimmed at both ends. The entry for 1 has a code and takes precedence.
        const Json k = js(R"({"hesap":{"kod":" 770.01.001 ","ad":" Gider "},"satir_hesaplari":{"20":{"kod":"  ","ad":"x"},"1":{"kod":"760.01.001","ad":"Pazarlama"}}})");
        QCOMPARE(sf::satir_hesabi(k, QStringLiteral("20")).kod, QStringLiteral("770.01.001"));
        QCOMPARE(sf::satir_hesabi(k, QStringLiteral("20")).ad, QStringLiteral("Gider"));
        QCOMPARE(sf::satir_hesabi(k, QStringLiteral("1")).kod, QStringLiteral("760.01.001"));
        // 2.675 has no exact binary form and is stored slightly lower, so two places give 2.67 and
        // not 2.68.
        QCOMPARE(sf::kayit_brut(js(R"({"brut":2.675})")), 2.67);
    }

    // One month with an expense, an income, a document with two rates, a draft and an archived
    // record. The first three must end in one voucher that balances, and the other two must be
    // counted but not written.
    void eylul_fisi() {
        Firma fr;
        Json b = gider_kaydi(2, "2026-09-30", 120, 20, fr.gider, "0042");
        // Without a seller the line text ends after the document number, with no trailing blank.
        b["satici"] = "";
        Json gelir = {{"no", 3}, {"durum", "onayli"}, {"tarih", "2026-09-12"}, {"brut", 50}, {"yon", "gelir"},
                      {"tur", "tahsilat"}, {"belge_no", "T-7"},
                      {"hesap", {{"kod", altyapi::ss(fr.gelir)}, {"ad", "Diğer Gelirler"}}},
                      {"karsi", {{"kod", "100.01"}, {"ad", "Merkez Kasa"}}}};
        // Two rates on two accounts: two amount lines, two VAT lines, one counter line.
        Json iki = {{"no", 1}, {"durum", "onayli"}, {"tarih", "2026-09-05"}, {"brut", 130.10}, {"tur", "fatura"}, {"belge_no", "A1"},
                    {"kdv", Json::array({Json{{"oran", 1}, {"kdv", 0.10}}, Json{{"oran", 20}, {"kdv", 20}}})},
                    {"hesap", {{"kod", altyapi::ss(fr.gider)}, {"ad", "Kırtasiye"}}},
                    {"satir_hesaplari", {{"1", {{"kod", altyapi::ss(fr.gider2)}, {"ad", "Pazarlama"}}}}},
                    {"karsi", {{"kod", "320.01.001"}, {"ad", "Satıcı"}}},
                    {"kdv_hesaplar", {{"1", {{"kod", "191.01"}, {"ad", "x"}}}, {"20", {{"kod", "191.20"}, {"ad", "y"}}}}}};
        Json taslak = gider_kaydi(9, "2026-09-01", 10, 0, fr.gider);
        taslak["durum"] = "taslak";
        Json arsiv = gider_kaydi(8, "2026-09-01", 10, 0, fr.gider);
        // The record is approved, but having a report id marks it as part of an earlier voucher,
        // so it must not be booked twice.
        arsiv["rapor_id"] = "R1";
        // The order in the pool differs from both the dates and the numbers, which lets the
        // sorting show below.
        fr.havuz(Json::array({b, gelir, iki, taslak, arsiv}));

        const sf::SerbestUretSonucu u = sf::uret(QStringLiteral("F"));
        QCOMPARE(QFileInfo(u.cikti).fileName(), QStringLiteral("F_serbest_fis_2026-09.xlsx"));
        QCOMPARE(u.donem, QStringLiteral("2026-09"));
        // The number comes from the month's latest record, that of the 30th, and the "-97" suffix.
        QCOMPARE(u.fis_nolar, QStringList{QStringLiteral("30092026-97")});
        QCOMPARE(u.kunye.taslak_sayisi, 1);
        QCOMPARE(u.kunye.arsivli, 1);
        // Sorted by date, the 5th, the 12th and the 30th, and not by record number.
        QCOMPARE(u.kunye.kayit_nolar, (std::vector<long long>{1, 3, 2}));

        const Json x = fis_fikstur::xlsx_oku(u.cikti);
        const Json& r = x["rows"];
        // The sheet is frozen below the heading row.
        QCOMPARE(x["panes"].get<std::string>(), std::string("A2"));
        QStringList gorunen;
        // Row indexes start at 0 here. Index 9 is not compared, so a change in that column would
        // not be noticed by this test.
        for (const Json& row : r)
            gorunen << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                           .arg(altyapi::qs(row[3]), altyapi::qs(row[4]), altyapi::qs(row[5]), altyapi::qs(row[6]),
                                altyapi::qs(row[7]), altyapi::qs(row[8]), altyapi::qs(row[10]));
        const QString fg = fr.gider, fg2 = fr.gider2, fgl = fr.gelir;
        // Within a document the amount lines come first, then the VAT lines, then the counter
        // line. For the income the sides are swapped: the income account is credited and the cash
        // account debited. The document number 0042 keeps its leading zeros, so it has to be
        // written as text.
        const QStringList beklenen = {
            fg2 + "|A1|05.09.2026|FATURA A1|10.00|0.00|MF",  fg + "|A1|05.09.2026|FATURA A1|100.00|0.00|MF",
            "191.01|A1|05.09.2026|FATURA A1|0.10|0.00|MF",  "191.20|A1|05.09.2026|FATURA A1|20.00|0.00|MF",
            "320.01.001|A1|05.09.2026|FATURA A1|0.00|130.10|MF",
            fgl + "|T-7|12.09.2026|TAHSİLAT MAKBUZU T-7|0.00|50.00|MF", "100.01|T-7|12.09.2026|TAHSİLAT MAKBUZU T-7|50.00|0.00|MF",
            fg + "|0042|30.09.2026|ÖKC FİŞİ 0042|100.00|0.00|MF", "191.20|0042|30.09.2026|ÖKC FİŞİ 0042|20.00|0.00|MF",
            "100.01|0042|30.09.2026|ÖKC FİŞİ 0042|0.00|120.00|MF"};
        QCOMPARE(gorunen, beklenen);
        // The three voucher columns repeat on every row and are the same throughout, which is what
        // makes the ten rows one voucher.
        for (const Json& row : r) {
            QCOMPARE(altyapi::qs(row[0]), QStringLiteral("30092026-97"));
            QCOMPARE(altyapi::qs(row[1]), QStringLiteral("30.09.2026"));
            QCOMPARE(altyapi::qs(row[2]), QStringLiteral("EYLÜL SERBEST FİŞ"));
        }

        altyapi::ToplayanCikti t;
        const int uyari = sf::rapor(QStringLiteral("F"), u, t.cikti());
        // The archived record is mentioned in the summary but is no warning, since there is
        // nothing to do about it.
        QCOMPARE(uyari, 1);  // one draft
        const QStringList cikti = t.satirlar();
        QVERIFY(cikti.contains(QStringLiteral("SERBEST FİŞ AKTARIMI — F")));
        QVERIFY(cikti.contains(QStringLiteral("  UYARI: 1 TASLAK kayıt fişe GİRMEDİ — onay bekliyorlar. SERBEST FİŞ sekmesinden gözden geçirin.")));
        // 130.10 + 50.00 + 120.00 = 300.10; the draft and the archived record are left out.
        QVERIFY(cikti.contains(QStringLiteral("  Belge toplamı (brüt)      : ") + QStringLiteral("300,10").rightJustified(15) + " TL"));
        // 0.10 and 20.00 from the two-rate document and 20.00 from the receipt.
        QVERIFY(cikti.contains(QStringLiteral("  Ayrıştırılan KDV          : ") + QStringLiteral("40,10").rightJustified(15) + " TL"));
        QVERIFY(cikti.contains(QStringLiteral("  Borç = Alacak             : ") + QStringLiteral("300,10").rightJustified(15) + " = 300,10 TL"));
        QVERIFY(cikti.contains(QStringLiteral("  Geçmiş'e alınmış kayıt    : ") + QStringLiteral("1").rightJustified(15) + "  (bu üretimin dışında)"));
        QVERIFY(cikti.contains(QStringLiteral("  30092026-97      30.09.2026     10         300,10  EYLÜL SERBEST FİŞ")));
        // The account occurs in two documents with 100.00 each. The 10.00 of the two-rate document
        // went to the other expense account and is not included.
        QVERIFY(cikti.contains(QStringLiteral("    %1 %2   2 belge  %3 TL").arg(fr.gider.leftJustified(14), QStringLiteral("Kırtasiye").leftJustified(30), QStringLiteral("200,00").rightJustified(14))));
        const QByteArray md = fis_fikstur::dosya(QDir(fr.f.dizin()).filePath(QStringLiteral("Fis_Raporu/F_serbest_fis_raporu_2026-09.md")));
        QVERIFY(md.startsWith("# F \xE2\x80\x94 Serbest Fi\xC5\x9F Aktar\xC4\xB1m Raporu\r\n\r\n"));
        QVERIFY(md.endsWith("\r\n"));
        // Every line feed has to belong to a CR LF pair, and no carriage return may be doubled, as
        // happens when text mode converts line ends a second time.
        QVERIFY(!md.contains("\r\r") && md.count('\n') == md.count("\r\n"));
        QVERIFY(md.contains(QStringLiteral("| `%1` | Kırtasiye | 2 | 200,00 |").arg(fr.gider).toUtf8()));
        QVERIFY(md.contains(QStringLiteral("- `-97` eki banka fişi (eksiz) · POS (`-1`) · Z (`-98`) · KMH (`-99`) ile çakışmayı "
                                           "önler; 400 sınırı bölmesinde parça eki sona gelir (`-97-1`).").toUtf8()));
    }

    // A return keeps the expense's accounts and books them on the other sides: the counter
    // account debited with its total, the expense and its VAT credited.
    void iade_kaydi() {
        Firma fr;
        Json iade = gider_kaydi(1, "2026-09-09", 60, 10, fr.gider, "I-2");
        iade["iade"] = true;
        // The return is the later of the two by date and is therefore expected second.
        fr.havuz(Json::array({gider_kaydi(2, "2026-09-05", 120, 20, fr.gider, "I-1"), iade}));
        const sf::SerbestUretSonucu u = sf::uret(QStringLiteral("F"));
        QStringList gorunen;
        const Json x = fis_fikstur::xlsx_oku(u.cikti);
        for (const Json& row : x["rows"])
            gorunen << QStringLiteral("%1|%2|%3|%4").arg(altyapi::qs(row[3]), altyapi::qs(row[4]), altyapi::qs(row[7]), altyapi::qs(row[8]));
        // The order of accounts is the same for both documents; for the return the amounts merely
        // change sides: 50 + 10 credited against 60 debited.
        QCOMPARE(gorunen, (QStringList{fr.gider + "|I-1|100.00|0.00", "191.20|I-1|20.00|0.00", "100.01|I-1|0.00|120.00",
                                       fr.gider + "|I-2|0.00|50.00", "191.20|I-2|0.00|10.00", "100.01|I-2|60.00|0.00"}));
    }

    // A record with an unusable account is left out with its reason, while the rest of the month
    // is still produced. The three bad records cover the forbidden group, a heading and an unknown
    // code.
    void tdhp_yasagi_kaydi_atlar() {
        Firma fr;
        const QString yasak = fis_fikstur::yasak_kod();
        if (yasak.isEmpty()) QSKIP("genel banka kurallarında yasak hesap grubu yok");
        Json iyi = gider_kaydi(1, "2026-09-10", 120, 20, fr.gider, "11");
        Json kotu = gider_kaydi(2, "2026-09-11", 60, 10, yasak, "12");
        Json baslik = gider_kaydi(3, "2026-09-11", 60, 10, QStringLiteral("770.01"), "13");
        Json yok = gider_kaydi(4, "2026-09-11", 60, 10, QStringLiteral("770.99.999"), "14");
        fr.havuz(Json::array({iyi, kotu, baslik, yok}));
        const auto u = sf::uret(QStringLiteral("F"));
        QCOMPARE(u.kayitlar.size(), size_t(1));
        QCOMPARE(u.atlanan.size(), size_t(3));
        const Json genel = fis_ortak::json_oku(fis_ortak::GENEL_KURAL());
        const auto ihlal = fis_ortak::tdhp_ihlalleri({yasak}, genel).first();
        // The expected text is put together from the same rule file the program reads, including
        // the fallback for a group without a suggested replacement, so changed rule data does not
        // break the test.
        const QString yerine = ihlal.yerine.isEmpty() ? QStringLiteral("7'li karşılığını seçin") : ihlal.yerine;
        QCOMPARE(u.atlanan[0].second, QStringLiteral("TDHP: %1 hesabına fişten doğrudan yazılamaz — %2").arg(yasak, yerine));
        QCOMPARE(u.atlanan[1].second, QStringLiteral("770.01 BAŞLIK hesap (altında kırılım var)"));
        QCOMPARE(u.atlanan[2].second, QStringLiteral("770.99.999 hesap planında YOK"));
        altyapi::ToplayanCikti t;
        // Three skipped records make one warning, as the reasons are listed separately.
        QCOMPARE(sf::rapor(QStringLiteral("F"), u, t.cikti()), 1);
        QVERIFY(t.satirlar().contains(QStringLiteral("  UYARI: 3 onaylı kayıt fişe çevrilemedi (aşağıdaki listede sebepleriyle) — düzeltilip yeniden üretilmeli.")));
        QVERIFY(t.satirlar().contains(QStringLiteral("    2026-09-11 | belge: 12 | ") + u.atlanan[0].second));
        const QByteArray md = fis_fikstur::dosya(QDir(fr.f.dizin()).filePath(QStringLiteral("Fis_Raporu/F_serbest_fis_raporu_2026-09.md")));
        QVERIFY(md.contains(QStringLiteral("| 2026-09-11 | 12 | %1 |").arg(u.atlanan[0].second).toUtf8()));
    }

    // A row replaces some keys of a record that is otherwise valid, so the reason can only come
    // from that change.
    void kayit_sebepleri_data() {
        QTest::addColumn<QString>("degisiklik");
        QTest::addColumn<QString>("sebep");
        // Dates are expected as year-month-day; the form used on the printed voucher is not
        // accepted as input.
        QTest::newRow("tarih") << R"({"tarih":"30.09.2026"})" << "tarih okunamadı — onay penceresinden girin";
        QTest::newRow("tutar") << R"({"brut":0})" << "tutar 0,00 — fişe yazılacak bir şey yok";
        // A negative total gets the same reason as zero; a return is marked by its own key and not
        // by the sign.
        QTest::newRow("eksi tutar") << R"({"brut":-12})" << "tutar 0,00 — fişe yazılacak bir şey yok";
        QTest::newRow("yon") << R"({"yon":"iade"})" << "yön tanınmadı: iade";
        // 200 + 40 = 240 against a total of 120. The breakdown's own message is passed on as the
        // reason for skipping.
        QTest::newRow("kirilim") << R"({"kdv":[{"oran":20,"net":200,"kdv":40}]})" << "KDV kırılımı (240,00) belge toplamını (120,00) aşıyor.";
        // A code consisting of a blank counts as no account, just like the empty counter account
        // in the next row.
        QTest::newRow("hesap") << R"({"hesap":{"kod":" "}})"
                               << "hesap atanmadı — TANIMLAR sekmesinde genel/özel tanım yazın ya da satırları işaretleyip "
                                  "'İşaretlileri Tanımla…' deyin";
        QTest::newRow("karsi") << R"({"karsi":{}})"
                               << "hesap atanmadı — TANIMLAR sekmesinde genel/özel tanım yazın ya da satırları işaretleyip "
                                  "'İşaretlileri Tanımla…' deyin";
        // The accounts for amount and counter are in place, but the 20 of VAT has nowhere to go,
        // and writing the rest would leave the voucher out of balance.
        QTest::newRow("kdv hesabi") << R"({"kdv_hesaplar":{}})"
                                    << "%20 için KDV hesabı çözülmedi — FATURA menüsündeki 'KDV Tanımları…' penceresinden "
                                       "oranın hesabını tanımlayın";
        QTest::newRow("orani okunamayan kdv") << R"({"kdv":[{"oran":"?","kdv":20}]})"
                                              << "KDV tutarı (20,00) okundu ama ORANI okunamadı — kayda çift tıklayıp oranı girin.";
    }
    void kayit_sebepleri() {
        QFETCH(QString, degisiklik);
        QFETCH(QString, sebep);
        Firma fr;
        Json kotu = gider_kaydi(2, "2026-09-20", 120, 20, fr.gider, "5");
        // update replaces whole top-level keys, so an empty object for karsi really removes the
        // account that was there.
        kotu.update(Json::parse(degisiklik.toStdString()));
        // The first record is valid and keeps the run going. Were the bad one alone, uret would
        // stop, as durmalar shows, and there would be no skipped list to look at.
        fr.havuz(Json::array({gider_kaydi(1, "2026-09-10", 12, 2, fr.gider, "4"), kotu}));
        const auto u = sf::uret(QStringLiteral("F"));
        QCOMPARE(u.atlanan.size(), size_t(1));
        QCOMPARE(u.atlanan[0].second, sebep);
        // Every written voucher balances.
        for (const auto& f : fis_ortak::fis_ozetleri(u.satirlar)) QVERIFY(altyapi::para_esit(f.borc, f.alacak));
    }

    // A damaged pool is said to be damaged (not "0 taslak bekliyor"), naming the file within the
    // company, never by the machine's folders; the file stays as it is.
    void bozuk_havuz() {
        Firma fr;
        // Valid JSON with the wrong shape: the list of records is a number. It has to be told
        // apart both from a syntax error and from an empty pool.
        const QByteArray icerik = R"({"_sema": 1, "kayitlar": 5})";
        const QString yol = fr.f.dosya_yaz(QStringLiteral("Fis_Raporu/serbest_fis_kayitlari.json"), icerik);
        QString c;
        // No check for a missing stop is needed here: c would stay empty and the comparison of its
        // beginning would fail.
        try {
            sf::uret(QStringLiteral("F"));
        } catch (const altyapi::MotorDurdu& d) {
            c = d.cumle();
        }
        QVERIFY2(c.startsWith(QStringLiteral("\nHATA: serbest fiş kayıt havuzu okunamadı: %1\n  Ayrıntı: JSON olarak okunuyor "
                                             "ama beklenen biçimde değil: 'kayitlar' bir liste değil\n")
                                  .arg(QDir::toNativeSeparators(QStringLiteral("Fis_Raporu/serbest_fis_kayitlari.json")))),
                 qPrintable(c));
        QVERIFY2(!c.contains(QDir::toNativeSeparators(QFileInfo(yol).absolutePath())), qPrintable(c));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compared byte by byte; a reader that repaired or rewrote the pool would destroy what can
        // still be recovered by hand.
        QCOMPARE(f.readAll(), icerik);
    }

    // The situations in which no voucher is possible at all. Each has a block of its own, so the
    // temporary company is removed before the next one is set up and the root is switched.
    void durmalar() {
        {
            Firma fr;
            Json t1 = gider_kaydi(1, "2026-09-10", 12, 2, fr.gider);
            t1["durum"] = "taslak";
            Json a1 = gider_kaydi(2, "2026-09-10", 12, 2, fr.gider);
            a1["rapor_id"] = "x";
            fr.havuz(Json::array({t1, a1}));
            try {
                sf::uret(QStringLiteral("F"));
                // Reached only if uret returns normally; without it a missing stop would pass
                // unnoticed, since the checks are all in the catch branch.
                QFAIL("durmalıydı");
            } catch (const altyapi::MotorDurdu& d) {
                const QString havuz = QDir::toNativeSeparators(QStringLiteral("Fis_Raporu/serbest_fis_kayitlari.json"));
                QVERIFY(d.cumle().startsWith(QStringLiteral("\nHATA: Fişe girecek onaylı kayıt yok — fiş üretilemez.\n")));
                // Counts what is in the pool but cannot be used, so the user sees that the records
                // were found and why none of them qualifies.
                QVERIFY(d.cumle().contains(QStringLiteral("  Havuz: %1 (1 taslak bekliyor · 1 kayıt Geçmiş'te — onlar önceki fişlere girdi)\n").arg(havuz)));
                QVERIFY(d.cumle().endsWith(u'\n'));
                QVERIFY2(!d.cumle().contains(fr.f.dizin()), qPrintable(d.cumle()));
            }
        }
        {
            Firma fr;
            // The only record fails on its account. This gives a different heading from the next
            // block, where the record fails before its accounts matter.
            Json k = gider_kaydi(1, "2026-09-10", 12, 2, QStringLiteral("770.99.999"));
            fr.havuz(Json::array({k}));
            try {
                sf::uret(QStringLiteral("F"));
                QFAIL("durmalıydı");
            } catch (const altyapi::MotorDurdu& d) {
                QCOMPARE(d.cumle(), QStringLiteral("\nHATA: Kayıtların hesapları doğrulamadan geçemedi.\nSebepler:\n  - 770.99.999 hesap planında YOK\n"));
            }
        }
        {
            Firma fr;
            // An empty date makes the one approved record unusable. The number of skipped records
            // is part of the message.
            fr.havuz(Json::array({gider_kaydi(1, "", 12, 2, fr.gider)}));
            try {
                sf::uret(QStringLiteral("F"));
                QFAIL("durmalıydı");
            } catch (const altyapi::MotorDurdu& d) {
                QCOMPARE(d.cumle(), QStringLiteral("\nHATA: Onaylı kayıtların hiçbiri fişe çevrilemedi (1 kayıt atlandı).\nSebepler:\n"
                                                   "  - tarih okunamadı — onay penceresinden girin\n"));
            }
        }
        {
            // Only the root is created and no company in it, so the run has to stop at the missing
            // folder before it looks for a pool.
            GeciciKok kok;
            fis_ortak::KOK_ayarla(kok.veri_koku());
            try {
                sf::uret(QStringLiteral("YOK"));
                QFAIL("durmalıydı");
            } catch (const altyapi::MotorDurdu& d) {
                QCOMPARE(d.cumle(), QStringLiteral("\nHATA: Firma klasörü yok: %1\n").arg(QDir(kok.veri_koku()).filePath(QStringLiteral("Firmalar/YOK"))));
            }
        }
    }

    // A repeated document number and a missing one are both reported without keeping the records
    // out of the voucher; whether they are mistakes is for the user to decide.
    void mukerrer_ve_evraksiz() {
        Firma fr;
        // The second number has blanks around it. They are trimmed before the comparison, so 77 is
        // found twice on the same day.
        fr.havuz(Json::array({gider_kaydi(1, "2026-09-10", 12, 2, fr.gider, "77"), gider_kaydi(2, "2026-09-10", 24, 4, fr.gider, " 77 "),
                              gider_kaydi(3, "2026-09-11", 12, 2, fr.gider), gider_kaydi(4, "2026-09-11", 12, 2, fr.gider)}));
        const auto u = sf::uret(QStringLiteral("F"));
        QCOMPARE(u.kunye.mukerrer,
                 QStringList{QStringLiteral("10.09.2026 tarihli 77 numaralı belge İKİ KEZ fişe girdi — biri mükerrer olabilir, kayıtları gözden geçirin.")});
        // Two records without a number on the same day are not taken for duplicates of each other;
        // they are counted here.
        QCOMPARE(u.kunye.evraksiz, 2);
        altyapi::ToplayanCikti t;
        // One warning for the duplicate and one for the two missing numbers together.
        QCOMPARE(sf::rapor(QStringLiteral("F"), u, t.cikti()), 2);
        QVERIFY(t.satirlar().contains(QStringLiteral("  UYARI: 2 kayıtta belge no okunamadı — evrak no BOŞ kaldı (program numara üretmez). Kayda çift tıklayıp belge numarasını girebilirsiniz.")));
    }

    // Two records in different months with splitting switched off, one expense and one income.
    void kdvsiz_rapor_ve_fis_tutari() {
        Firma fr;
        Json k = gider_kaydi(1, "2026-10-03", 75, 0, fr.gider, "9");
        k["kdv_ayristir"] = false;
        Json g = {{"no", 2}, {"durum", "onayli"}, {"tarih", "2026-11-03"}, {"brut", 40}, {"yon", "gelir"}, {"belge_no", "8"},
                  {"kdv_ayristir", false}, {"hesap", {{"kod", altyapi::ss(fr.gelir)}, {"ad", "Gelir"}}},
                  {"karsi", {{"kod", "100.01"}, {"ad", "Kasa"}}}};
        fr.havuz(Json::array({k, g}));
        const auto u = sf::uret(QStringLiteral("F"));
        // A voucher covers one month, so two months give two vouchers in a single file, and its
        // period names the first and the last of them.
        QCOMPARE(u.donem, QStringLiteral("2026-10_2026-11"));
        QCOMPARE(u.fis_nolar, (QStringList{QStringLiteral("03102026-97"), QStringLiteral("03112026-97")}));
        // Without VAT lines a record is just the amount and its counter entry: 2 * 2 = 4.
        QCOMPARE(u.satirlar.size(), size_t(4));
        QCOMPARE(u.satirlar[0].detay, QStringLiteral("ÖKC FİŞİ 9 KIRTASİYE A.Ş."));
        // This record has neither a type nor a seller, so the general label and the number are
        // what is left of the text.
        QCOMPARE(u.satirlar[2].detay, QStringLiteral("BELGE 8"));
        altyapi::ToplayanCikti t;
        QCOMPARE(sf::rapor(QStringLiteral("F"), u, t.cikti()), 0);
        QVERIFY(t.satirlar().contains(QStringLiteral("  Uyarı yok.")));
        // The console leaves the VAT line out when there is none, whereas the report below keeps
        // it with 0,00.
        for (const QString& s : t.satirlar()) QVERIFY(!s.contains(QStringLiteral("Ayrıştırılan KDV")));
        const QByteArray md = fis_fikstur::dosya(QDir(fr.f.dizin()).filePath(QStringLiteral("Fis_Raporu/F_serbest_fis_raporu_2026-10_2026-11.md")));
        QVERIFY(md.contains(QStringLiteral("| Ayrıştırılan KDV | 0,00 TL |").toUtf8()));
        QVERIFY(md.contains(QStringLiteral("## Uyarılar\r\n\r\nUyarı yok.\r\n").toUtf8()));
    }

    void komut_satiri() {
        altyapi::ToplayanCikti cikti, hata;
        // The program name alone is a usage error. The path in front of it must not appear in the
        // usage text, which prints the bare name.
        QCOMPARE(sf::main({QStringLiteral("/opt/k/serbest_fis_aktarim")}, cikti.cikti(), hata.cikti()), 2);
        QCOMPARE(hata.satirlar(),
                 (QStringList{QStringLiteral("Kullanım: serbest_fis_aktarim <FIRMA>"),
                              QStringLiteral("  Havuzdaki (Fis_Raporu/serbest_fis_kayitlari.json) ONAYLI kayıtlardan Velon fişi üretir. "
                                             "Kayıtlar arayüzün SERBEST FİŞ sekmesinden (belge + diyalog + onay) girilir.")}));
        Firma fr;
        fr.havuz(Json::array({gider_kaydi(1, "2026-09-10", 12, 2, fr.gider, "4")}));
        // Sets the root through the environment as well, so that the entry point finds the same
        // folder as the fixture.
        fr.kok.ortam("VELON_VERI_KOKU", fr.kok.veri_koku());
        altyapi::ToplayanCikti c2, h2;
        QCOMPARE(sf::main({QStringLiteral("serbest_fis_aktarim"), QStringLiteral("F")}, c2.cikti(), h2.cikti()), 0);
        QVERIFY(c2.satirlar().contains(QStringLiteral("Yüklenecek dosya : ") +
                                       QDir(fr.f.dizin()).filePath(QStringLiteral("Fis_Raporu/F_serbest_fis_2026-09.xlsx"))));
        // With the pool emptied the same call ends with code 1 and the stop text goes to the error
        // stream; the workbook of the first call plays no part.
        fr.havuz(Json::array());
        altyapi::ToplayanCikti c3, h3;
        QCOMPARE(sf::main({QStringLiteral("serbest_fis_aktarim"), QStringLiteral("F")}, c3.cikti(), h3.cikti()), 1);
        QVERIFY(h3.satirlar().join(u'\n').contains(QStringLiteral("HATA: Fişe girecek onaylı kayıt yok — fiş üretilemez.")));
    }

    // Feeds rapor with rows made by hand, because a voucher out of balance is what a normal run
    // does not produce.
    void rapor_uyarilari() {
        GeciciKok kok;
        std::vector<fis_ortak::FisSatiri> satirlar;
        auto ekle = [&](const QString& no, double borc, double alacak) {
            fis_ortak::FisSatiri s;
            s.fis_no = no;
            s.fis_tarihi = QDate(2026, 9, 30);
            s.fis_aciklama = QStringLiteral("EYLÜL SERBEST FİŞ");
            s.kod = QStringLiteral("770.01.001");
            s.borc = borc;
            s.alacak = alacak;
            satirlar.push_back(s);
        };
        for (int i = 1; i <= 51; ++i) {
            // A debit of 10 is matched by a credit of 10 in every voucher except the seventh,
            // where 9.99 leaves a difference of one kurus, enough to be reported.
            ekle(QStringLiteral("30092026-97-%1").arg(i), 10, 0);
            ekle(QStringLiteral("30092026-97-%1").arg(i), 0, i == 7 ? 9.99 : 10);
        }
        sf::SerbestKunye kn;
        // The split is taken from this entry and not worked out from the numbers of the rows, so
        // it has to be set for the warning to appear.
        kn.bolunen[QStringLiteral("30092026-97")] = 51;
        altyapi::ToplayanCikti t;
        const int n = sf::rapor(QStringLiteral("F"), kok.yol(), QDir(kok.yol()).filePath(QStringLiteral("F_serbest_fis_2026-09.xlsx")),
                                QStringLiteral("2026-09"), {}, {}, satirlar, {}, {}, kn, t.cikti());
        // One warning each for the voucher out of balance, for the split and for the 51 vouchers,
        // one above the limit of 50.
        QCOMPARE(n, 3);
        const QStringList s = t.satirlar();
        QVERIFY(s.contains(QStringLiteral("  UYARI: ⛔ DENGESİZ FİŞ: 30092026-97-7 — bu dosyayı Velon'a YÜKLEMEYİN.")));
        QVERIFY(s.contains(QStringLiteral("  UYARI: 1 fiş Velon'un 400 detay sınırı yüzünden parçalara bölündü (30092026-97 -> 51 parça) — tek dosyada kalır.")));
        QVERIFY(s.contains(QStringLiteral("  UYARI: ⛔ Dosyada 51 fiş var — Velon bir dosyada en fazla 50 fiş kabul eder, bu dosya YÜKLENEMEYEBİLİR.")));
        // The larger of the debit and credit totals is the voucher's amount.
        QVERIFY(s.contains(QStringLiteral("  30092026-97-7    30.09.2026      2          10,00  EYLÜL SERBEST FİŞ")));
    }
};

// The tests need no window system, so the main without a GUI is enough.
QTEST_GUILESS_MAIN(TstSerbestFis)
#include "tst_serbest_fis.moc"
