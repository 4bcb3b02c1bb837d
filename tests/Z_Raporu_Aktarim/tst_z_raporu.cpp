// Z report voucher generator: the VAT split and date rules, the definition check, record
// tests, numbering and splitting, the workbook, the run summary, the report and the
// command line.
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"

#include "Z_Raporu_Aktarim/fis_fikstur.h"

#include "Altyapi/cikti.h"
#include "Altyapi/motor_durdu.h"
#include "Altyapi/sistem.h"
#include "Fis_Ortak/cerceve.h"

#include <QProcess>
#include <QtTest>

using altyapi::Json;
namespace z = z_raporu_aktarim;

namespace {

// A throwaway company for the voucher tests: a temporary data root, an account chart and a
// definitions file that together pass the generator's checks. A test breaks one thing in it and
// looks at the result. The member order matters, because the second member's initialiser calls
// kok.veri_koku(), and C++ initialises members in the order they are declared.
struct Firma {
    GeciciKok kok;
    test_destek::FirmaKurucu f{kok.veri_koku(), QStringLiteral("F")};
    QString satis;  // main account of the sales accounts
    Json tanim;

    // Sales account of a rate: the main account plus the rate padded with zeros to three digits.
    // With 600.01 as the main account, rate 1 gives 600.01.001 and rate 20 gives 600.01.020. The
    // main account is picked at run time, so expected texts must be built with this and not typed
    // in.
    QString sat(int oran) const { return satis + QStringLiteral(".%1").arg(oran, 3, 10, QChar(u'0')); }

    Firma() {
        // The tests call z::uret with the bare company name, so the root has to point at the
        // temporary folder before any of them runs. The setting outlives this object, which is why
        // a new company sets it again.
        fis_ortak::KOK_ayarla(kok.veri_koku());
        satis = fis_fikstur::serbest_kod({QStringLiteral("600.01"), QStringLiteral("649.01")});
        // Two rows are needed as headings: 100 and the sales main account both have accounts below
        // them, and the "baslik" case relies on the latter. 108.98 must stay out of the list,
        // because the "planda yok" case uses it as an account the chart does not have.
        QList<QPair<QString, QString>> plan = {{"100", "KASA"},          {"100.01", "Merkez Kasa"},   {"108.01", "POS Alacakları"},
                                               {"108.02", "Yemek Kartı"},  {"108.99", "Z Köprü"},       {satis, "Yurtiçi Satışlar"},
                                               {sat(0), "Satış %0"},       {sat(1), "Satış %1"},        {sat(10), "Satış %10"},
                                               {sat(20), "Satış %20"},     {"391.01.001", "KDV %1"},    {"391.01.010", "KDV %10"},
                                               {"391.01.020", "KDV %20"}};
        // The forbidden account is put into the chart on purpose. If it were absent,
        // tdhp_tanimi_durdurur could stop on the missing account and never reach the rule it wants
        // to see.
        const QString yasak = fis_fikstur::yasak_kod();
        if (!yasak.isEmpty()) plan.append({yasak, "Yasak"});
        f.plan_yaz(plan);
        // Builds one rate's pair of sales and VAT accounts. In "Satış %%1" only the second percent
        // sign belongs to the placeholder, so rate 20 becomes "Satış %20". An empty VAT code also
        // empties the VAT name, which is how rate 0 is defined without a VAT account.
        auto cift = [&](int oran, const QString& kdv) {
            return Json{{"oran", oran},
                        {"satis", {{"kod", altyapi::ss(sat(oran))}, {"ad", altyapi::ss(QStringLiteral("Satış %%1").arg(oran))}}},
                        {"kdv", {{"kod", altyapi::ss(kdv)}, {"ad", kdv.isEmpty() ? "" : "Hesaplanan KDV"}}}};
        };
        // The object is kept in memory so that a test can change one branch of it. The bridge
        // account 108.99 takes whatever a record's collections leave uncovered, and without it
        // such records are skipped, as kopru_ve_tolerans shows.
        tanim = {{"hesaplar",
                  {{"kdv", Json::array({cift(0, {}), cift(1, "391.01.001"), cift(10, "391.01.010"), cift(20, "391.01.020")})},
                   {"tahsilat", Json::array({Json{{"tur", "pos"}, {"kod", "108.01"}, {"ad", "POS Alacakları"}},
                                             Json{{"tur", "nakit"}, {"kod", "100.01"}, {"ad", "Merkez Kasa"}},
                                             Json{{"tur", "yemek"}, {"kod", "108.02"}, {"ad", "Yemek Kartı"}}})},
                   {"kopru", {{"kod", "108.99"}, {"ad", "Z Köprü"}}}}}};
        tanim_yaz();
    }
    // Replaces the whole definitions file with the object in memory. A change to tanim has no
    // effect on a run until this is called.
    void tanim_yaz() const { f.json_yaz(QStringLiteral("Firma_Ozel_Kurallar/z_raporu_kurallari.json"), tanim); }
    // Writes the pool anew from a list of records, so a second call drops the records of the
    // first. It can only produce well-formed JSON; bozuk_havuz writes its bytes directly for that
    // reason.
    void havuz(const Json& kayitlar) const {
        f.json_yaz(QStringLiteral("Fis_Raporu/z_raporu_kayitlari.json"), Json{{"_sema", 1}, {"kayitlar", kayitlar}});
    }
    // Has to name the same relative path that havuz writes, since tests use it to delete the file,
    // to compare its bytes and to build expected messages.
    QString havuz_yolu() const { return QDir(f.dizin()).filePath(QStringLiteral("Fis_Raporu/z_raporu_kayitlari.json")); }
};

// An approved daily record; `kdv` and `tahsilat` as JSON text.
Json zk(int no, const char* tarih, const char* kdv, const char* tahsilat, const char* z_no = "") {
    // The defaults make a record that is approved, daily and not yet in any earlier report. Tests
    // for monthly records overwrite tur and add donem afterwards. Both JSON texts are parsed at
    // once, so the pointers need to live only as long as the call, and a malformed text throws
    // here and not in the code under test.
    return Json{{"no", no},        {"durum", "onayli"},        {"tur", "gunluk"},
                {"tarih", tarih},  {"z_no", z_no},             {"kdv", Json::parse(kdv)},
                {"tahsilat", Json::parse(tahsilat)}};
}

// Returns the sentence with which a run stopped, or an empty string when it ran through, so an
// unexpected success fails the comparison. Only MotorDurdu is caught by name; a test that expects
// a JsonOkumaHatasi needs its own try block, as in tanim_dosyasi_yok.
QString durma(const std::function<void()>& f) {
    try {
        f();
    } catch (const altyapi::MotorDurdu& d) {
        return d.cumle();
    }
    return {};
}

// Turns voucher lines into texts of the form "number account debit/credit" with two decimals, for
// example "15082026-98 100.01 60.01/0.00". Comparing these lists checks order, accounts and
// amounts together, avoids comparing raw doubles, and gives a readable difference on failure.
QStringList satir_ozeti(const std::vector<fis_ortak::FisSatiri>& satirlar) {
    QStringList s;
    for (const auto& l : satirlar)
        s << QStringLiteral("%1 %2 %3/%4").arg(l.fis_no, l.kod, altyapi::sabit_metin(l.borc), altyapi::sabit_metin(l.alacak));
    return s;
}

} // namespace

// QtTest runs the private slots as separate tests, and a slot whose name ends in _data supplies
// the rows for the slot it is named after. Tests that need a company build their own, so no pool
// or definitions file carries over from one test to the next.
class TstZRaporu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kdv_ayristir_data() {
        fis_fikstur::kdv_ayristir_sutunlari();
        QTest::newRow("120 %20") << 120.0 << 20.0 << "100.00" << "20.00";
        // 100 / 1.10 is 90.909…, so the net is 90.91 and the VAT has to be 9.09 for the two to
        // give 100 again.
        QTest::newRow("100 %10") << 100.0 << 10.0 << "90.91" << "9.09";
        // The smallest gross: 0.01 / 1.01 rounds back to 0.01, which leaves no VAT at all. The net
        // must never come out as zero here.
        QTest::newRow("0.01 %1") << 0.01 << 1.0 << "0.01" << "0.00";
        QTest::newRow("oran 0") << 99.99 << 0.0 << "99.99" << "0.00";
        QTest::newRow("yarim kurus") << 1.07 << 7.0 << "1.00" << "0.07";
        // The exact net is 1028806.575 and the exact VAT 205761.315, both half a cent. Rounding
        // both up would give 1028806.58 + 205761.32, one cent above the gross, so this row pins
        // which of the two gives way: the net stays at .57.
        QTest::newRow("buyuk") << 1234567.89 << 20.0 << "1028806.57" << "205761.32";
    }
    void kdv_ayristir() { fis_fikstur::kdv_ayristir_dogrula(); }

    // Pins which date a record is booked on. A date must be text in year-month-day order; missing
    // leading zeros and a time behind it are accepted, while a number, the dotted form and a day
    // that does not exist give no date. A monthly record prefers its own date and otherwise takes
    // the last day of its period, so 2028-02 gives 29 February. A daily record does not fall back
    // on a period.
    void tarih_kurallari_data() {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("tarih");
        QTest::newRow("gunluk") << R"({"tarih":"2026-08-03"})" << "2026-08-03";
        QTest::newRow("tek haneli ay gun") << R"({"tarih":"2026-8-3"})" << "2026-08-03";
        QTest::newRow("saatli") << R"({"tarih":"2026-08-03T10:15:00"})" << "2026-08-03";
        QTest::newRow("nokta bicimi") << R"({"tarih":"03.08.2026"})" << "";
        QTest::newRow("olmayan gun") << R"({"tarih":"2026-02-30"})" << "";
        QTest::newRow("sayi") << R"({"tarih":20260803})" << "";
        QTest::newRow("aylik donem") << R"({"tur":"aylik","tarih":"","donem":"2026-07"})" << "2026-07-31";
        QTest::newRow("aylik subat") << R"({"tur":"aylik","donem":"2028-02"})" << "2028-02-29";
        QTest::newRow("aylik kendi tarihi") << R"({"tur":"aylik","tarih":"2026-07-15","donem":"2026-07"})" << "2026-07-15";
        QTest::newRow("aylik bozuk donem") << R"({"tur":"aylik","donem":"2026-13"})" << "";
        QTest::newRow("aylik iki tire") << R"({"tur":"aylik","donem":"2026-07-01"})" << "";
        QTest::newRow("gunluk donemle") << R"({"tur":"gunluk","donem":"2026-07"})" << "";
    }
    void tarih_kurallari() {
        QFETCH(QString, kayit);
        QFETCH(QString, tarih);
        const auto g = z::kayit_tarihi(Json::parse(kayit.toStdString()));
        // No date is mapped to an empty string, which lets one text column hold both the expected
        // dates and the refused ones.
        QCOMPARE(g ? g->toString(Qt::ISODate) : QString(), tarih);
    }

    // The label is built from the earliest and latest month, not from the first and last element:
    // July, April, May gives 2026-04_2026-07. Dates within one month give that month alone, and an
    // empty list gives an empty label. The label ends up in file names.
    void donem_etiketi() {
        QCOMPARE(fis_ortak::donem_etiketi({}), QString());
        QCOMPARE(fis_ortak::donem_etiketi({QDate(2026, 8, 3), QDate(2026, 8, 15)}), QStringLiteral("2026-08"));
        QCOMPARE(fis_ortak::donem_etiketi({QDate(2026, 7, 9), QDate(2026, 4, 2), QDate(2026, 5, 1)}), QStringLiteral("2026-04_2026-07"));
    }

    // The full path on a clean month: pool to voucher lines, workbook, console report and Markdown
    // report. The pool lists the later record first and contains a rate and a collection of zero,
    // so the test also covers sorting and the dropping of empty amounts.
    void agustos_fisi() {
        Firma fr;
        fr.havuz(Json::array(
            {zk(2, "2026-08-15", R"([{"oran":0,"brut":50}])", R"([{"tur":"nakit","tutar":50}])", "0013"),
             zk(1, "2026-08-03", R"([{"oran":20,"brut":120,"net":100,"kdv":20},{"oran":1,"brut":0.01},{"oran":10,"brut":0}])",
                R"([{"tur":"nakit","tutar":60.01},{"tur":"pos","tutar":60},{"tur":"yemek","tutar":0}])", "Z NO: 0012")}));
        const z::ZUretSonucu u = z::uret(QStringLiteral("F"));
        QCOMPARE(QFileInfo(u.cikti).fileName(), QStringLiteral("F_z_raporu_2026-08.xlsx"));
        QCOMPARE(QFileInfo(u.cikti).absolutePath(), QDir(fr.f.dizin()).filePath(QStringLiteral("Fis_Raporu")));
        // One voucher serves the whole month and is numbered after the month's last record day: 15
        // August 2026 gives 15082026, then the default suffix -98.
        QCOMPARE(u.fis_nolar, QStringList{QStringLiteral("15082026-98")});
        QCOMPARE(u.kunye.kayit_nolar, (std::vector<long long>{1, 2}));
        QCOMPARE(u.kunye.kural_yolu, QDir(fr.f.dizin()).filePath(QStringLiteral("Firma_Ozel_Kurallar/z_raporu_kurallari.json")));
        QCOMPARE(u.kunye.fis_eki, QStringLiteral("-98"));
        QCOMPARE(u.kunye.belge_turu, QStringLiteral("MF"));
        // 120 + 0.01 + 0 gives a gross of 120.01, and the collections 60.01 + 60 cover it exactly,
        // so nothing is left for the bridge account.
        QCOMPARE(u.kayitlar[0].brut, 120.01);
        QCOMPARE(u.kayitlar[0].kalan, 0.0);
        // A record's lines stay together: first the collections as debits, then net and VAT as
        // credits for one rate after the other. The VAT line of rate 1 is written even though its
        // amount is 0.00, whereas rate 0 has no VAT account and so no VAT line. That makes six
        // lines for the first record and two for the second.
        QCOMPARE(satir_ozeti(u.satirlar),
                 (QStringList{"15082026-98 100.01 60.01/0.00", "15082026-98 108.01 60.00/0.00", "15082026-98 " + fr.sat(20) + " 0.00/100.00",
                              "15082026-98 391.01.020 0.00/20.00", "15082026-98 " + fr.sat(1) + " 0.00/0.01",
                              "15082026-98 391.01.001 0.00/0.00", "15082026-98 100.01 50.00/0.00",
                              "15082026-98 " + fr.sat(0) + " 0.00/50.00"}));

        // The workbook is read back with openpyxl and not with the project's own code, so a
        // mistake in the writer cannot be hidden by a matching one in a reader. Row index 0 here
        // is sheet row 2, below the header.
        const Json x = fis_fikstur::xlsx_oku(u.cikti);
        const Json& r = x["rows"];
        QCOMPARE(r.size(), size_t(8));
        QCOMPARE(x["panes"].get<std::string>(), std::string("A2"));
        QCOMPARE(altyapi::qs(r[0][0]), QStringLiteral("15082026-98"));
        QCOMPARE(altyapi::qs(r[0][1]), QStringLiteral("15.08.2026"));
        QCOMPARE(altyapi::qs(r[0][2]), QStringLiteral("AĞUSTOS Z RAPORU HASILATI"));
        QCOMPARE(altyapi::qs(r[0][4]), QStringLiteral("0012"));
        // Two dates sit on one line: column 1 holds the voucher's date, 15.08.2026, and column 5
        // the day of the record itself, 03.08.2026. Swapping them would go unnoticed on the last
        // row, where both are equal.
        QCOMPARE(altyapi::qs(r[0][5]), QStringLiteral("03.08.2026"));
        QCOMPARE(altyapi::qs(r[0][6]), QStringLiteral("Z RAPORU 0012"));
        QCOMPARE(altyapi::qs(r[0][10]), QStringLiteral("MF"));
        QCOMPARE(altyapi::qs(r[7][5]), QStringLiteral("15.08.2026"));
        QCOMPARE(altyapi::qs(r[7][8]), QStringLiteral("50.00"));
        // No temporary file may remain beside the finished workbook.
        QVERIFY(!QFile::exists(u.cikti + QStringLiteral(".tmp")));

        altyapi::ToplayanCikti t;
        // The value returned by rapor matches the number of warnings throughout these tests: 0
        // here, 1 for a single skipped record, 2 for the two bridge warnings in kopru_ve_tolerans.
        // The command line's success code depends on a clean run giving 0.
        QCOMPARE(z::rapor(QStringLiteral("F"), u, t.cikti()), 0);
        const QStringList s = t.satirlar();
        QCOMPARE(s.first(), QString(78, u'='));
        QCOMPARE(s.at(1), QStringLiteral("Z RAPORU AKTARIMI — F"));
        QVERIFY(s.contains(QStringLiteral("Kip          : aylık tek fiş")));
        QVERIFY(s.contains(QStringLiteral("  %0          : ") + fr.sat(0) + QStringLiteral(" Satış %0 (ALACAK)")));
        QVERIFY(s.contains(QStringLiteral("  %20         : ") + fr.sat(20) +
                           QStringLiteral(" Satış %20 (ALACAK)  ·  391.01.020 Hesaplanan KDV (ALACAK)")));
        QVERIFY(s.contains(QStringLiteral("  nakit      : 100.01 Merkez Kasa (BORÇ)")));
        QVERIFY(s.contains(QStringLiteral("  köprü      : 108.99 Z Köprü (BORÇ — kırılımsız kayıtlar)")));
        // 120.01 + 50 = 170.01. Amounts are printed with a decimal comma and right-aligned to a
        // fixed width, so the expected text pads them in the same way.
        QVERIFY(s.contains(QStringLiteral("  Brüt hasılat           : ") + QStringLiteral("170,01").rightJustified(15) + " TL"));
        QVERIFY(s.contains(QStringLiteral("  Hesaplanan KDV         : ") + QStringLiteral("20,00").rightJustified(15) + " TL"));
        QVERIFY(s.contains(QStringLiteral("    %20   Toplam ") + QStringLiteral("120,00").rightJustified(14) + " TL  ·  Matrah " +
                           QStringLiteral("100,00").rightJustified(14) + " TL  ·  KDV " + QStringLiteral("20,00").rightJustified(12) + " TL"));
        QVERIFY(s.contains(QStringLiteral("    GENEL TOPLAM 170,01 TL  ·  KDV 20,00 TL")));
        QVERIFY(s.contains(QStringLiteral("  15082026-98      15.08.2026      8         170,01  AĞUSTOS Z RAPORU HASILATI")));
        QVERIFY(s.contains(QStringLiteral("  Uyarı yok.")));
        // Nothing went to the bridge account, so its total must be left out altogether and not
        // shown as zero.
        for (const QString& l : s) QVERIFY2(!l.contains(QStringLiteral("Köprü hesaba giden")), qPrintable(l));
        QCOMPARE(s.last(), QStringLiteral("Aktarım raporu   : ") +
                               QDir(fr.f.dizin()).filePath(QStringLiteral("Fis_Raporu/F_z_raporu_aktarim_raporu_2026-08.md")));

        const QByteArray md = fis_fikstur::dosya(QDir(fr.f.dizin()).filePath(QStringLiteral("Fis_Raporu/F_z_raporu_aktarim_raporu_2026-08.md")));
        // The two spaces before the line ends are part of the expected text: in Markdown they
        // force a line break, and without them the three heading lines would run together.
        QVERIFY(md.startsWith(QStringLiteral("# F — Z Raporu Aktarım Raporu\r\n\r\n**Dönem:** 2026-08  \r\n**Kip:** aylık tek fiş  \r\n"
                                             "**Aktarım dosyası:** `F_z_raporu_2026-08.xlsx`\r\n\r\n## Kayıt düzeni\r\n\r\n").toUtf8()));
        QVERIFY(!md.startsWith("\xEF\xBB\xBF"));
        // Equal counts of LF and CRLF prove that no bare LF is left anywhere in the file.
        QVERIFY(md.endsWith("\r\n") && md.count('\n') == md.count("\r\n"));
        // The cash total spans both records, 60.01 + 50 = 110.01, and with 60.00 by card it gives
        // the 170.01 of the total row.
        for (const char* parca : {"| `108.99` | Z Köprü | **BORÇ** (kırılımsız) |", "## Uyarılar\r\n\r\nUyarı yok.\r\n",
                                  "| `391.01.020` | Hesaplanan KDV | **ALACAK** (%20 KDV) |", "| NAKIT | 110,01 |",
                                  "| KREDI KARTI (POS) | 60,00 |", "| **TOPLAM** | **170,01** |",
                                  "| `15082026-98` | 15.08.2026 | AĞUSTOS Z RAPORU HASILATI | 8 | 170,01 |",
                                  "- **Fiş No** = ayın son kayıt gününün `GGAAYYYY`si + `-98` (banka gibi aya bir fiş)"})
            QVERIFY2(md.contains(parca), parca);
        QVERIFY(md.contains((QStringLiteral("| `") + fr.sat(0) + QStringLiteral("` | Satış %0 | **ALACAK** (%0 net) |")).toUtf8()));
        // Rate 0 has a net row but no VAT row, because its VAT account is empty.
        QVERIFY(!md.contains("(%0 KDV)"));
        QVERIFY(!md.contains("Köprü hesap (kırılımsız)"));
        QVERIFY(!md.contains("Köprü hesaba giden"));

        // A rerun replaces the same file with the same numbers.
        const z::ZUretSonucu u2 = z::uret(QStringLiteral("F"));
        QCOMPARE(u2.cikti, u.cikti);
        QCOMPARE(satir_ozeti(u2.satirlar), satir_ozeti(u.satirlar));
    }

    // Approval decides whether a record is booked. A record marked as a draft and one with an
    // empty status both count as waiting, hence the 2 in the message.
    void yalniz_taslak_ve_arsiv() {
        Firma fr;
        Json t1 = zk(1, "2026-08-03", R"([{"oran":20,"brut":120}])", "[]");
        t1["durum"] = "taslak";
        Json t2 = t1;
        t2["durum"] = "";
        fr.havuz(Json::array({t1, t2}));
        QCOMPARE(durma([] { z::uret(QStringLiteral("F")); }),
                 QStringLiteral("\nHATA: Fişe girecek onaylı Z kaydı yok — fiş üretilemez.\n  Havuz: %1 (2 taslak bekliyor)\n"
                                "Z RAPORU sekmesinden fotoğraf ekleyin ve okunan değerleri ONAYLAYIN; fişe yalnız onaylı kayıtlar girer.\n")
                     .arg(fr.havuz_yolu()));
        Json a = zk(2, "2026-08-03", R"([{"oran":20,"brut":120}])", "[]");
        // A rapor_id marks a record as already booked with an earlier report. It is still
        // approved, so it must be counted apart from the drafts, and it must not be booked a
        // second time.
        a["rapor_id"] = "rapor-1";
        fr.havuz(Json::array({a}));
        QVERIFY(durma([] { z::uret(QStringLiteral("F")); })
                    .contains(QStringLiteral("(0 taslak bekliyor · 1 kayıt Geçmiş'te — onlar önceki Z raporlarının fişine girdi)")));
        // A missing pool reads as no record (a damaged one stops: bozuk_havuz).
        QVERIFY(QFile::remove(fr.havuz_yolu()));
        QVERIFY(durma([] { z::uret(QStringLiteral("F")); }).contains(QStringLiteral("(0 taslak bekliyor)")));
    }

    // A pool that does not read (broken JSON, another shape, nested too deep) is not an empty
    // pool: the stop says so, naming the file within the company (never by the machine's
    // folders) and where it breaks, and the file stays as it is.
    void bozuk_havuz_data() {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QString>("ayrinti");
        // The second line of this text is 23 characters long, so the break is reported at column
        // 24, just past its end. That distinguishes a file cut short from a wrong character, which
        // the next row covers.
        QTest::newRow("yarım") << QByteArray("{\"_sema\": 1,\n \"kayitlar\": [{\"no\": 1}")
                               << "satır 2, sütun 24: metin yarıda bitiyor (kapanmamış parantez ya da tırnak)";
        QTest::newRow("söz dizimi") << QByteArray("{bozuk") << "satır 1, sütun 2: söz dizimi hatası";
        QTest::newRow("liste") << QByteArray("[{\"no\": 1}]")
                               << "JSON olarak okunuyor ama beklenen biçimde değil: dosyanın tamamı tek bir nesne ({ … }) olmalı";
        QTest::newRow("kayitlar nesne") << QByteArray(R"({"_sema": 1, "kayitlar": {"no": 1}})")
                                        << "JSON olarak okunuyor ama beklenen biçimde değil: 'kayitlar' bir liste değil";
        // The text before the brackets takes 13 columns, so the first bracket stands in column 14
        // and the 64th in column 77. The outer object is already one level, which makes that
        // bracket level 65, the first one beyond the limit of 64. With 200000 brackets, the reader
        // has to stop at the limit and not descend through them all.
        QTest::newRow("çok derin") << QByteArray(R"({"kayitlar": )") + QByteArray(200000, '[') + QByteArray(200000, ']') + "}"
                                   << "satır 1, sütun 77: liste/nesne iç içe 64 düzeyden derin";
    }
    void bozuk_havuz() {
        QFETCH(QByteArray, icerik);
        QFETCH(QString, ayrinti);
        Firma fr;
        // The raw bytes go to the file directly, since havuz would serialise them into valid JSON.
        fr.f.dosya_yaz(QStringLiteral("Fis_Raporu/z_raporu_kayitlari.json"), icerik);
        QCOMPARE(durma([] { z::uret(QStringLiteral("F")); }),
                 QStringLiteral("\nHATA: Z raporu kayıt havuzu okunamadı: %1\n  Ayrıntı: %2\nHavuzdaki kayıtlar sayılamadı, "
                                "fiş üretilmedi; dosyaya dokunulmadı. Dosyayı düzeltin ya da yedeğinden geri yükleyin.\n")
                     .arg(QDir::toNativeSeparators(QStringLiteral("Fis_Raporu/z_raporu_kayitlari.json")), ayrinti));
        QFile f(fr.havuz_yolu());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The stop promises that the file was not touched; comparing all its bytes holds it to
        // that, so a damaged pool can still be repaired by hand.
        QCOMPARE(f.readAll(), icerik);
    }

    // Walks through the places where the definitions may lie. A missing file stops with the path
    // that was expected, and a path handed in by the caller is named in the message in place of
    // the company's own.
    void tanim_dosyasi_yok() {
        Firma fr;
        fr.havuz(Json::array({zk(1, "2026-08-03", R"([{"oran":20,"brut":120}])", "[]")}));
        QFile::remove(QDir(fr.f.dizin()).filePath(QStringLiteral("Firma_Ozel_Kurallar/z_raporu_kurallari.json")));
        const QString beklenen = QDir(fr.f.dizin()).filePath(QStringLiteral("Firma_Ozel_Kurallar/z_raporu_kurallari.json"));
        QCOMPARE(durma([] { z::uret(QStringLiteral("F")); }),
                 QStringLiteral("\nHATA: Z raporu kural dosyası yok.\n  Beklenen: %1\nArayüzde Z RAPORU sekmesindeki 'Z Tanımları…' "
                                "penceresi bu dosyayı kendisi yazar (KDV oranı → 600/391 çiftleri, tahsilat hesapları, köprü hesap).\n")
                     .arg(beklenen));
        const QString verilen = QDir(fr.kok.yol()).filePath(QStringLiteral("baska.json"));
        QVERIFY(durma([&] { z::uret(QStringLiteral("F"), verilen); }).contains(QStringLiteral("  Beklenen: ") + verilen + u'\n'));
        // A definitions file that is not valid JSON ends the run with that read failure itself.
        fr.f.dosya_yaz(QStringLiteral("Firma_Ozel_Kurallar/z_raporu_kurallari.json"), "{\"hesaplar\": ");
        // An unreadable definitions file ends in a JsonOkumaHatasi, so durma is of no use here.
        // The flag needs the right path and a dosya_yok() of false, which keeps a damaged file
        // apart from a missing one.
        bool okunamadi = false;
        try {
            z::uret(QStringLiteral("F"));
        } catch (const fis_ortak::JsonOkumaHatasi& e) {
            okunamadi = e.yol() == beklenen && !e.dosya_yok();
        }
        QVERIFY(okunamadi);
        // The damaged file has to go first, so that the copy in the company folder is the only one
        // left to find.
        QFile::remove(beklenen);
        // The definitions may also lie in the company folder itself.
        fr.f.json_yaz(QStringLiteral("z_raporu_kurallari.json"), fr.tanim);
        QCOMPARE(z::kural_yolu_bul(fr.f.dizin()), QDir(fr.f.dizin()).filePath(QStringLiteral("z_raporu_kurallari.json")));
        // The record has no collections, so it is carried by the bridge account and still gives a
        // voucher.
        QCOMPARE(z::uret(QStringLiteral("F")).fis_nolar, QStringList{QStringLiteral("03082026-98")});
    }

    void tanim_denetimi_data() {
        QTest::addColumn<QString>("degisiklik");  // JSON merged over hesaplar
        QTest::addColumn<QString>("beklenen");    // {D} = definitions path, {S} = sales main account
        // The rate is given as text here, and "20" in quotes does not count as a rate, so the list
        // is treated as having no pair at all.
        QTest::newRow("oran yok") << R"({"kdv":[{"oran":"20"}]})"
                                  << "\nHATA: Z tanımında hiç KDV oranı → hesap çifti yok.\n  Dosya: {D}\nArayüzde 'Z Tanımları…' penceresinden "
                                     "her oran için 600 (satış) ve 391 (hesaplanan KDV) hesabını seçin.\n";
        // The sales code is a single blank, which counts as not chosen. A test for an empty string
        // alone would let it through to the chart check.
        QTest::newRow("satis secilmemis") << R"({"kdv":[{"oran":20,"satis":{"kod":" "},"kdv":{"kod":"391.01.020"}}]})"
                                          << "\nHATA: Z tanımında %20 satış hesabı seçilmemiş ({D}).\n";
        QTest::newRow("kdv secilmemis") << R"({"kdv":[{"oran":1.5,"satis":{"kod":"100.01"},"kdv":{}}]})"
                                        << "\nHATA: Z tanımında %1.5 KDV hesabı seçilmemiş ({D}).\n";
        QTest::newRow("planda yok") << R"({"kopru":{"kod":"108.98"}})"
                                    << "\nHATA: 108.98 hesap planında YOK. Velon'da açılmalı ya da tanımda başka hesap seçilmeli.\n";
        // A heading chosen for a rate that no record uses still stops the run.
        QTest::newRow("baslik") << R"({"kdv":[{"oran":10,"satis":{"kod":"{S}"},"kdv":{"kod":"391.01.010"}}]})"
                                << "\nHATA: {S} BAŞLIK hesap (altında kırılım var), fiş yazılamaz.\n";
    }
    // Puts one faulty branch over the valid definitions and expects the whole run to stop. The
    // merge replaces the named key completely, so a kdv list given in a row takes the place of all
    // four pairs. The record itself is sound, and since the "baslik" row leaves its rate 20
    // without a pair, the definitions must be checked before the records are judged.
    void tanim_denetimi() {
        QFETCH(QString, degisiklik);
        QFETCH(QString, beklenen);
        Firma fr;
        fr.tanim["hesaplar"].update(Json::parse(QString(degisiklik).replace(QStringLiteral("{S}"), fr.satis).toStdString()));
        fr.tanim_yaz();
        fr.havuz(Json::array({zk(1, "2026-08-03", R"([{"oran":20,"brut":120}])", R"([{"tur":"nakit","tutar":120}])")}));
        const QString yol = QDir(fr.f.dizin()).filePath(QStringLiteral("Firma_Ozel_Kurallar/z_raporu_kurallari.json"));
        QCOMPARE(durma([] { z::uret(QStringLiteral("F")); }),
                 beklenen.replace(QStringLiteral("{D}"), yol).replace(QStringLiteral("{S}"), fr.satis));
    }

    // The forbidden account is attached to a collection type that the record does not use, yet the
    // run must stop: the definitions are judged as a whole, not just the accounts a voucher would
    // touch.
    void tdhp_tanimi_durdurur() {
        Firma fr;
        const QString yasak = fis_fikstur::yasak_kod();
        if (yasak.isEmpty()) QSKIP("genel banka kurallarında yasak hesap grubu yok");
        fr.tanim["hesaplar"]["tahsilat"].push_back(Json{{"tur", "cek"}, {"kod", altyapi::ss(yasak)}});
        fr.tanim_yaz();
        fr.havuz(Json::array({zk(1, "2026-08-03", R"([{"oran":20,"brut":120}])", "[]")}));
        // Name, reason and replacement are taken from the shipped rules themselves, so the
        // expected sentence follows when those rules are reworded.
        const auto ihlal = fis_ortak::tdhp_ihlalleri({yasak}, fis_ortak::json_oku(fis_ortak::GENEL_KURAL())).first();
        QCOMPARE(durma([] { z::uret(QStringLiteral("F")); }),
                 QStringLiteral("\nHATA: TDHP — bu hesaplara fişten doğrudan yazılamaz: %1 (%2) — %3 Yerine: %4\n")
                     .arg(yasak, ihlal.ad, ihlal.sebep, ihlal.yerine));
    }

    // Faults that belong to one record and make it skipped, in contrast to faults in the
    // definitions, which stop the run. A rate whose gross is zero counts as no breakdown at all.
    void kayit_sebepleri_data() {
        QTest::addColumn<QString>("kdv");
        QTest::addColumn<QString>("tahsilat");
        QTest::addColumn<QString>("sebep");
        QTest::newRow("okunamayan brut") << R"([{"oran":20,"brut":"yok"}])" << "[]" << "KDV kırılımındaki tutar okunamadı";
        QTest::newRow("okunamayan oran") << R"([{"oran":null,"brut":10}])" << "[]" << "KDV kırılımındaki tutar okunamadı";
        QTest::newRow("bos kirilim") << R"([{"oran":20,"brut":0}])" << "[]"
                                     << "KDV kırılımı boş — hangi orandan ne kadar satış olduğu girilmemiş";
        // The unknown rates come in as 18, 8 and are reported as 8/18, so they are ordered as
        // numbers; as text, 18 would come first. Known rate 20 is not mentioned.
        QTest::newRow("tanimsiz oranlar") << R"([{"oran":18,"brut":10},{"oran":8,"brut":10},{"oran":20,"brut":5}])" << "[]"
                                          << "%8/18 oranı için tanımda hesap çifti yok — 'Z Tanımları…' penceresinden ekleyin";
        QTest::newRow("okunamayan tahsilat") << R"([{"oran":20,"brut":120}])" << R"([{"tur":"nakit","tutar":"çok"}])"
                                             << "tahsilat kırılımındaki tutar okunamadı";
        // 120.03 is 0.03 above the gross and refused, while kopru_ve_tolerans has 120.02 accepted.
        // The two tests together fix the edge of the tolerance.
        QTest::newRow("tahsilat asiyor") << R"([{"oran":20,"brut":120}])" << R"([{"tur":"nakit","tutar":120.03}])"
                                         << "tahsilat toplamı (120,03) brütü (120,00) aşıyor — onay ekranından düzeltin";
        QTest::newRow("tanimsiz tur") << R"([{"oran":20,"brut":120}])" << R"([{"tur":"cek","tutar":100},{"tur":"acik","tutar":20}])"
                                      << "tanımsız tahsilat türü: acik, cek — 'Z Tanımları…' penceresinden hesabını seçin";
        QTest::newRow("eksi brut") << R"([{"oran":20,"brut":-120}])" << "[]"
                                   << "KDV kırılımında eksi tutar var (-120,00) — onay ekranından düzeltin";
        QTest::newRow("eksi tahsilat") << R"([{"oran":20,"brut":120}])" << R"([{"tur":"nakit","tutar":-20}])"
                                       << "tahsilat kırılımında eksi tutar var (-20,00) — onay ekranından düzeltin";
    }
    void kayit_sebepleri() {
        QFETCH(QString, kdv);
        QFETCH(QString, tahsilat);
        QFETCH(QString, sebep);
        Firma fr;
        // The first record is sound, so a voucher is still produced. If the faulty record stood
        // alone, the run would stop with the message tested in tum_kayitlar_atlanirsa_durur and
        // there would be no result to inspect.
        fr.havuz(Json::array({zk(1, "2026-08-03", R"([{"oran":20,"brut":12}])", R"([{"tur":"nakit","tutar":12}])", "1"),
                              zk(2, "2026-08-04", kdv.toUtf8().constData(), tahsilat.toUtf8().constData(), "7")}));
        const auto u = z::uret(QStringLiteral("F"));
        QCOMPARE(u.atlanan.size(), size_t(1));
        QCOMPARE(u.atlanan[0].second, sebep);
        altyapi::ToplayanCikti t;
        QCOMPARE(z::rapor(QStringLiteral("F"), u, t.cikti()), 1);
        QVERIFY(t.satirlar().contains(QStringLiteral("    2026-08-04 | Z no: 7 | ") + sebep));
    }

    // With no record left to book, the run stops and lists the reasons one per record. The same
    // reason may appear twice: the daily record without a date and the monthly one with period
    // 2026-13 both give "tarih okunamadı", and they are not merged.
    void tum_kayitlar_atlanirsa_durur() {
        Firma fr;
        Json aylik = zk(3, "", R"([{"oran":20,"brut":1}])", "[]");
        aylik["tur"] = "aylik";
        aylik["donem"] = "2026-13";
        fr.havuz(Json::array({zk(1, "", R"([{"oran":20,"brut":12}])", "[]"), zk(2, "2026-08-04", "[]", "[]"), aylik}));
        QCOMPARE(durma([] { z::uret(QStringLiteral("F")); }),
                 QStringLiteral("\nHATA: Onaylı kayıtların hiçbiri fişe çevrilemedi (3 kayıt atlandı).\nSebepler:\n  - tarih okunamadı\n"
                                "  - KDV kırılımı boş — hangi orandan ne kadar satış olduğu girilmemiş\n  - tarih okunamadı\n"));
    }

    // Shows what becomes of the gap between gross and collections. Within the tolerance the last
    // collection line absorbs it; beyond that the bridge account takes the rest. Either way the
    // debits of a record add up to its gross, so the voucher balances.
    void kopru_ve_tolerans() {
        Firma fr;
        fr.havuz(Json::array(
            {zk(1, "2026-08-01", R"([{"oran":20,"brut":120}])", "[]", "1"),
             // 0.01 short of the gross, within the tolerance: the last collection carries it.
             zk(2, "2026-08-02", R"([{"oran":20,"brut":120}])", R"([{"tur":"nakit","tutar":100},{"tur":"pos","tutar":19.99}])", "2"),
             // 0.02 above the gross, within the tolerance.
             zk(3, "2026-08-03", R"([{"oran":20,"brut":120,"net":100.01,"kdv":20}])", R"([{"tur":"pos","tutar":120.02}])", "3"),
             zk(4, "2026-08-04", R"([{"oran":10,"brut":110}])", R"([{"tur":"nakit","tutar":60}])", "4")}));
        const auto u = z::uret(QStringLiteral("F"));
        // Record 2 collects 100 + 19.99, and its card line is raised to 20.00. Record 3 collects
        // 120.02 and is lowered to 120.00; its stated net 100.01 and VAT 20 exceed the gross by
        // 0.01, and the net is booked as 100.00. Record 4 has 60 of 110 covered, so 50 goes to the
        // bridge.
        QCOMPARE(satir_ozeti(u.satirlar),
                 (QStringList{"04082026-98 108.99 120.00/0.00", "04082026-98 " + fr.sat(20) + " 0.00/100.00", "04082026-98 391.01.020 0.00/20.00",
                              "04082026-98 100.01 100.00/0.00", "04082026-98 108.01 20.00/0.00", "04082026-98 " + fr.sat(20) + " 0.00/100.00",
                              "04082026-98 391.01.020 0.00/20.00", "04082026-98 108.01 120.00/0.00", "04082026-98 " + fr.sat(20) + " 0.00/100.00",
                              "04082026-98 391.01.020 0.00/20.00", "04082026-98 100.01 60.00/0.00", "04082026-98 108.99 50.00/0.00",
                              "04082026-98 " + fr.sat(10) + " 0.00/100.00", "04082026-98 391.01.010 0.00/10.00"}));
        // The remainder keeps the gap as found, gross minus collections, although the line was
        // adjusted: positive when the collections fall short, negative when they exceed the gross.
        QCOMPARE(u.kayitlar[1].kalan, 0.01);
        QCOMPARE(u.kayitlar[2].kalan, -0.02);
        // 120 from the record without collections plus 50 from the partly covered one. The cent of
        // record 2 is not in it, because that was absorbed by a collection line.
        QCOMPARE(u.kunye.tahsilat_dagilim.at(QStringLiteral("kopru")), 170.0);
        for (const auto& f : fis_ortak::fis_ozetleri(u.satirlar)) QVERIFY(altyapi::para_esit(f.borc, f.alacak));

        altyapi::ToplayanCikti t;
        QCOMPARE(z::rapor(QStringLiteral("F"), u, t.cikti()), 2);
        // The record with no breakdown and the breakdown 50,00 short of its gross are told apart.
        QVERIFY(t.satirlar().contains(QStringLiteral("  UYARI: Tahsilat kırılımı olmayan kayıtların 120,00 TL'si KÖPRÜ hesaba (108.99) yazıldı — "
                                                     "bu bakiye dönem sonunda kasa/POS kayıtlarıyla kapatılmalı.")));
        QVERIFY(t.satirlar().contains(QStringLiteral("  UYARI: 1 kaydın tahsilat kırılımı brütten toplam 50,00 TL eksik — fark KÖPRÜ hesaba "
                                                     "(108.99) yazıldı; bu bakiye dönem sonunda kasa/POS kayıtlarıyla kapatılmalı.")));
        QVERIFY(t.satirlar().contains(QStringLiteral("  Köprü hesaba giden     : ") + QStringLiteral("170,00").rightJustified(15) + " TL"));
        const QByteArray md = fis_fikstur::dosya(QDir(fr.f.dizin()).filePath(QStringLiteral("Fis_Raporu/F_z_raporu_aktarim_raporu_2026-08.md")));
        QVERIFY(md.contains(QStringLiteral("| Köprü hesap (kırılımsız) | 170,00 |\r\n| **TOPLAM** | **470,00** |").toUtf8()));

        // Without a bridge the uncovered records are skipped.
        fr.tanim["hesaplar"].erase("kopru");
        fr.tanim_yaz();
        const auto u2 = z::uret(QStringLiteral("F"));
        QCOMPARE(u2.atlanan.size(), size_t(2));
        QCOMPARE(u2.atlanan[0].second, QStringLiteral("tahsilat kırılımı brütü karşılamıyor ve KÖPRÜ hesap tanımlı değil — 'Z Tanımları…' "
                                                      "penceresinden köprü hesabı seçin"));
    }

    // Two months give two vouchers in one workbook, ordered by date although the pool lists July
    // first. The monthly record has no date of its own and is booked on 31 July, the end of its
    // period.
    void aylik_kayit_ve_iki_ay() {
        Firma fr;
        Json aylik = zk(5, "", R"([{"oran":1,"brut":0.01}])", R"([{"tur":"nakit","tutar":0.01}])", "Z-0099");
        aylik["tur"] = "aylik";
        aylik["donem"] = "2026-07";
        fr.havuz(Json::array({aylik, zk(1, "2026-04-09", R"([{"oran":20,"brut":12}])", R"([{"tur":"nakit","tutar":12}])", "abc")}));
        const auto u = z::uret(QStringLiteral("F"));
        QCOMPARE(u.donem, QStringLiteral("2026-04_2026-07"));
        QCOMPARE(QFileInfo(u.cikti).fileName(), QStringLiteral("F_z_raporu_2026-04_2026-07.xlsx"));
        QCOMPARE(u.fis_nolar, (QStringList{QStringLiteral("09042026-98"), QStringLiteral("31072026-98")}));
        QCOMPARE(u.satirlar.back().fis_tarihi, QDate(2026, 7, 31));
        QCOMPARE(u.satirlar.back().detay, QStringLiteral("Z RAPORU 0099"));
        // "abc" contains no number, so the document number stays empty and the detail text ends
        // after "Z RAPORU"; "Z-0099" above keeps its leading zeros. No number is made up, and the
        // record is counted in evraksiz so that the report can warn.
        QCOMPARE(u.satirlar.front().evrak_no, QString());
        QCOMPARE(u.satirlar.front().detay, QStringLiteral("Z RAPORU"));
        QCOMPARE(u.satirlar.front().fis_aciklama, QStringLiteral("NİSAN Z RAPORU HASILATI"));
        QCOMPARE(u.kunye.evraksiz, 1);
        altyapi::ToplayanCikti t;
        QCOMPARE(z::rapor(QStringLiteral("F"), u, t.cikti()), 1);
        QVERIFY(t.satirlar().contains(QStringLiteral("  UYARI: 1 kayıtta Z NO okunamadı — evrak no ve detay açıklamadaki numara BOŞ kaldı "
                                                     "(program numara üretmez). Onay ekranından Z no girip yeniden üretebilirsiniz.")));
    }

    void ayarlar_ve_bolme() {
        Firma fr;
        // The limit is lowered to 5 so that three small records are enough to force a split. They
        // give 3, 2 and 3 lines: the first two fill part one exactly, and the third opens part
        // two.
        fr.tanim["ayarlar"] = {{"fis_detay_siniri", 5}, {"fis_aciklama_sablonu", "{ay}/{yil} ({yy}) {ay_adi} Z"}, {"fis_eki", "-Z"},
                               {"belge_turu", "ZR"}};
        fr.tanim_yaz();
        const char* kdv = R"([{"oran":20,"brut":120}])";
        fr.havuz(Json::array({zk(1, "2026-08-01", kdv, R"([{"tur":"nakit","tutar":120}])", "1"),
                              zk(2, "2026-08-02", R"([{"oran":0,"brut":5}])", R"([{"tur":"nakit","tutar":5}])", "2"),
                              zk(3, "2026-08-31", kdv, R"([{"tur":"nakit","tutar":120}])", "3")}));
        const auto u = z::uret(QStringLiteral("F"));
        // The part number is added behind the suffix only when a voucher is split; unsplit ones
        // keep the plain number, as in the other tests.
        QCOMPARE(u.fis_nolar, (QStringList{QStringLiteral("31082026-Z-1"), QStringLiteral("31082026-Z-2")}));
        QCOMPARE(u.kunye.bolunen, (std::map<QString, int>{{QStringLiteral("31082026-Z"), 2}}));
        QCOMPARE(u.satirlar[4].fis_no, QStringLiteral("31082026-Z-1"));
        QCOMPARE(u.satirlar[5].fis_no, QStringLiteral("31082026-Z-2"));
        QCOMPARE(u.satirlar[0].fis_aciklama, QStringLiteral("08/2026 (26) AĞUSTOS Z"));
        QCOMPARE(altyapi::qs(fis_fikstur::xlsx_oku(u.cikti)["rows"][0][10]), QStringLiteral("ZR"));
        altyapi::ToplayanCikti t;
        QCOMPARE(z::rapor(QStringLiteral("F"), u, t.cikti()), 1);
        QVERIFY(t.satirlar().contains(QStringLiteral("  UYARI: 1 fiş Velon'un 400 detay sınırı yüzünden parçalara bölündü (31082026-Z -> 2 parça) — "
                                                     "tek dosyada kalır.")));

        // A record's block is never cut, also when that leaves the first part short.
        const std::vector<int> p = fis_ortak::parcalara_bol({3, 3, 2, 390}, 390);
        // 3 + 3 + 2 = 8 lines, and the block of 390 would bring the part to 398, above the limit,
        // so it moves on whole and leaves part one with 8.
        QCOMPARE(p, (std::vector<int>{1, 1, 1, 2}));
        QCOMPARE(fis_ortak::parcalara_bol({390, 1}, 390), (std::vector<int>{1, 2}));
        // 200 + 190 meets the limit exactly and fits. Part 0 means that the voucher was not split,
        // which is different from part 1 of several.
        QCOMPARE(fis_ortak::parcalara_bol({200, 190}, 390), (std::vector<int>{0, 0}));
        // A limit of 0 switches splitting off, so even a single block of 500 stays in one voucher.
        QCOMPARE(fis_ortak::parcalara_bol({500}, 0), (std::vector<int>{0}));

        // From here on one setting is spoiled at a time, and the previous one is cleared or
        // removed before the next, so that the stop seen belongs to the setting being tested. An
        // unknown field in the template stops the run and is not printed as it stands.
        fr.tanim["ayarlar"]["fis_aciklama_sablonu"] = "{ay_adi} {banka}";
        fr.tanim_yaz();
        QVERIFY(durma([] { z::uret(QStringLiteral("F")); }).contains(QStringLiteral("bilinmeyen alan var: {banka}")));
        fr.tanim["ayarlar"]["fis_aciklama_sablonu"] = "";
        fr.tanim["ayarlar"]["fis_detay_siniri"] = 2.5;
        fr.tanim_yaz();
        QVERIFY(durma([] { z::uret(QStringLiteral("F")); }).contains(QStringLiteral("ayarlar.fis_detay_siniri tam sayı olmalı")));
        fr.tanim["ayarlar"].erase("fis_detay_siniri");
        // This kdv is a key at the top level of the definitions, next to hesaplar; the list of
        // account pairs is hesaplar.kdv and stays intact.
        fr.tanim["kdv"] = {{"yuvarlama_toleransi", "iki"}};
        fr.tanim_yaz();
        QVERIFY(durma([] { z::uret(QStringLiteral("F")); }).contains(QStringLiteral("kdv.yuvarlama_toleransi")));
    }

    // Double bookings are reported, not prevented. Three equal records give two warnings, one for
    // each copy after the first; the pair without a Z number gives one more, with "?" in place of
    // the number; and the monthly record beside daily ones of the same month gives the fourth.
    void mukerrer_uyarilari() {
        Firma fr;
        const char* kdv = R"([{"oran":20,"brut":12}])";
        const char* th = R"([{"tur":"nakit","tutar":12}])";
        Json aylik = zk(9, "", kdv, th, "90");
        aylik["tur"] = "aylik";
        aylik["donem"] = "2026-08";
        fr.havuz(Json::array({zk(1, "2026-08-05", kdv, th, "12"), zk(2, "2026-08-05", kdv, th, "12"), zk(3, "2026-08-05", kdv, th, "12"),
                              zk(4, "2026-08-06", kdv, th), zk(5, "2026-08-06", kdv, th), aylik}));
        const auto u = z::uret(QStringLiteral("F"));
        QCOMPARE(u.kunye.mukerrer,
                 (QStringList{QStringLiteral("05.08.2026 tarihli Z kaydı (Z no: 12) İKİ KEZ onaylanmış — hasılat iki kez yazıldı, birini silin."),
                              QStringLiteral("05.08.2026 tarihli Z kaydı (Z no: 12) İKİ KEZ onaylanmış — hasılat iki kez yazıldı, birini silin."),
                              QStringLiteral("06.08.2026 tarihli Z kaydı (Z no: ?) İKİ KEZ onaylanmış — hasılat iki kez yazıldı, birini silin."),
                              QStringLiteral("2026-08 ayı HEM günlük Z kayıtlarıyla HEM aylık kümülatif Z ile işlenmiş — aylık Z günlüklerin "
                                             "toplamıdır, hasılat iki kez yazılmış olabilir.")}));
        // All six records are booked in spite of the warnings, since deciding which copy to delete
        // is left to the user.
        QCOMPARE(u.kayitlar.size(), size_t(6));
    }

    // Approved twice is one Z day by the record pool's identity with the same gross: a second
    // register's report of the same day and Z number with another gross is booked beside it
    // without the warning; the same day and gross, the Z number read on one record only, is
    // the day twice.
    void iki_kez_gun_kimligi_data() {
        QTest::addColumn<QString>("z_no_2");
        QTest::addColumn<double>("brut_2");
        QTest::addColumn<int>("uyari");
        // The rows describe the second record only; the first is always Z number 103 with a gross
        // of 900 on the same day. A different gross clears the suspicion, while a missing Z number
        // does not.
        QTest::newRow("ikinci yazarkasa") << "103" << 700.0 << 0;
        QTest::newRow("aynı tutar, aynı Z no") << "103" << 900.0 << 1;
        QTest::newRow("aynı tutar, Z no birinde") << "" << 900.0 << 1;
        QTest::newRow("başka tutar, Z no birinde") << "" << 700.0 << 0;
    }
    void iki_kez_gun_kimligi() {
        QFETCH(QString, z_no_2);
        QFETCH(double, brut_2);
        QFETCH(int, uyari);
        Firma fr;
        // Returns a std::string by value. The c_str() pointers taken from it stay valid until the
        // end of the full expression, and zk parses the text within that time.
        const auto kdv = [](double b) { return QStringLiteral("[{\"oran\":20,\"brut\":%1}]").arg(b).toStdString(); };
        fr.havuz(Json::array({zk(1, "2026-08-04", kdv(900).c_str(), "[]", "103"),
                              zk(2, "2026-08-04", kdv(brut_2).c_str(), "[]", z_no_2.toUtf8().constData())}));
        const auto u = z::uret(QStringLiteral("F"));
        QCOMPARE(u.kunye.mukerrer.size(), qsizetype(uyari));
        for (const QString& m : u.kunye.mukerrer)
            QVERIFY2(m.startsWith(QStringLiteral("04.08.2026 tarihli Z kaydı (Z no: ")) && m.contains(QStringLiteral("İKİ KEZ onaylanmış")),
                     qPrintable(m));
        // Both records are kept in all four cases; the rows differ only in the warning.
        QCOMPARE(u.kayitlar.size(), size_t(2));
    }

    // Net 9 and VAT 1 add up to the gross of 10, so the amounts are consistent and the only
    // trouble is that rate 0 has no VAT account to take the 1. This stops the whole run and does
    // not merely skip the record.
    void sifir_oranda_kdv_durdurur() {
        Firma fr;
        fr.havuz(Json::array({zk(1, "2026-08-05", R"([{"oran":0,"brut":10,"net":9,"kdv":1}])", R"([{"tur":"nakit","tutar":10}])")}));
        QCOMPARE(durma([] { z::uret(QStringLiteral("F")); }), QStringLiteral("\nHATA: %0 oranında KDV (1.0) var ama tanımda KDV hesabı yok.\n"));
    }

    // Calls the longer form of rapor with hand-made lines, which makes it possible to show it an
    // unbalanced voucher. No company, definitions or workbook is set up; the output path is only
    // passed on.
    void rapor_dengesiz_ve_fis_siniri() {
        GeciciKok kok;
        std::vector<fis_ortak::FisSatiri> satirlar;
        for (int i = 1; i <= 51; ++i) {
            fis_ortak::FisSatiri b;
            // The day cycles through 1 to 28 to stay within August, and the running number at the
            // end keeps the 51 voucher numbers distinct. For i = 3 this gives 04082026-98-3, the
            // number expected in the warning.
            b.fis_no = QString::number(i % 28 + 1).rightJustified(2, u'0') + QStringLiteral("082026-98-") + QString::number(i);
            b.fis_tarihi = QDate(2026, 8, i % 28 + 1);
            b.kod = QStringLiteral("100.01");
            b.borc = 10;
            fis_ortak::FisSatiri a = b;
            a.borc = 0;
            // One voucher is a cent out of balance, 10.00 debit against 10.01 credit, so a
            // difference of a single cent must be enough to raise the warning.
            a.alacak = i == 3 ? 10.01 : 10;
            satirlar.push_back(b);
            satirlar.push_back(a);
        }
        z::ZKunye kn;
        kn.fis_eki = QStringLiteral("-98");
        altyapi::ToplayanCikti t;
        const QString cikti = QDir(kok.yol()).filePath(QStringLiteral("F_z_raporu_2026-08.xlsx"));
        QCOMPARE(z::rapor(QStringLiteral("F"), kok.yol(), cikti, QStringLiteral("2026-08"), Json::object(), {}, {}, satirlar, {}, {}, kn,
                          t.cikti()),
                 2);
        QVERIFY(t.satirlar().contains(QStringLiteral("  UYARI: ⛔ DENGESİZ FİŞ: 04082026-98-3 — bu dosyayı Velon'a YÜKLEMEYİN.")));
        QVERIFY(t.satirlar().contains(QStringLiteral("  UYARI: ⛔ Dosyada 51 fiş var — Velon bir dosyada en fazla 50 fiş kabul eder, bu dosya "
                                                     "YÜKLENEMEYEBİLİR. Dönemi daraltıp ayrı dosyalar üretin.")));
        // Two lines per voucher, so 100 lines leave 50 vouchers. That is still allowed, and the
        // warning about the file limit disappears; the unbalanced third voucher is among those
        // kept, so one warning remains.
        satirlar.resize(100);
        altyapi::ToplayanCikti t2;
        QCOMPARE(z::rapor(QStringLiteral("F"), kok.yol(), cikti, QStringLiteral("2026-08"), Json::object(), {}, {}, satirlar, {}, {}, kn,
                          t2.cikti()),
                 1);
    }

    // Checks the exit codes and which stream is written to: 2 with the usage text when the company
    // is missing, 0 for a clean run, 1 when the run stops. The usage goes to the error stream and
    // normal output stays empty.
    void komut_satiri() {
        altyapi::ToplayanCikti cikti, hata;
        QCOMPARE(z::main({QStringLiteral("/x/z_raporu_aktarim")}, cikti.cikti(), hata.cikti()), 2);
        QCOMPARE(hata.satirlar(),
                 (QStringList{QStringLiteral("Kullanım: z_raporu_aktarim <FIRMA>"),
                              QStringLiteral("  Havuzdaki (Fis_Raporu/z_raporu_kayitlari.json) ONAYLI Z kayıtlarından hasılat fişi üretir. "
                                             "Kayıtlar arayüzün Z RAPORU sekmesinden (fotoğraf + onay) girilir.")}));
        QVERIFY(cikti.satirlar().isEmpty());

        Firma fr;
        fr.havuz(Json::array({zk(1, "2026-08-03", R"([{"oran":20,"brut":120}])", R"([{"tur":"nakit","tutar":120}])", "1")}));
        fr.kok.ortam("VELON_VERI_KOKU", fr.kok.veri_koku());
        // The root in the process is set to a folder other than the company's, so the run can only
        // succeed if main takes the root from VELON_VERI_KOKU and sets it itself.
        fis_ortak::KOK_ayarla(QStringLiteral("/yok"));
        altyapi::ToplayanCikti c2, h2;
        QCOMPARE(z::main({QStringLiteral("z_raporu_aktarim"), QStringLiteral("F")}, c2.cikti(), h2.cikti()), 0);
        QVERIFY(c2.satirlar().contains(QStringLiteral("Yüklenecek dosya : ") +
                                       QDir(fr.f.dizin()).filePath(QStringLiteral("Fis_Raporu/F_z_raporu_2026-08.xlsx"))));
        QVERIFY(h2.satirlar().isEmpty());

        QFile::remove(QDir(fr.f.dizin()).filePath(QStringLiteral("Firma_Ozel_Kurallar/z_raporu_kurallari.json")));
        altyapi::ToplayanCikti c3, h3;
        // A stop that reaches main must not escape as an exception: it becomes exit code 1, with
        // its sentence on the error stream.
        QCOMPARE(z::main({QStringLiteral("z_raporu_aktarim"), QStringLiteral("F")}, c3.cikti(), h3.cikti()), 1);
        QVERIFY(h3.satirlar().join(u'\n').contains(QStringLiteral("HATA: Z raporu kural dosyası yok.")));
        altyapi::ToplayanCikti c4, h4;
        QCOMPARE(z::main({QStringLiteral("z_raporu_aktarim"), QStringLiteral("../F")}, c4.cikti(), h4.cikti()), 1);

        // A root that names no folder is a stop naming the variable and the value, never the
        // program folder.
        const QString yok = QDir(fr.kok.yol()).filePath(QStringLiteral("yok"));
        fr.kok.ortam("VELON_VERI_KOKU", yok);
        try {
            z::komut_veri_koku();
            QFAIL("durmalıydı");
        } catch (const altyapi::MotorDurdu& d) {
            QVERIFY2(d.cumle().startsWith(QStringLiteral("HATA: VELON_VERI_KOKU ")) && d.cumle().contains(yok),
                     qPrintable(d.cumle()));
        }
        // Only when the variable is not set at all does the program folder serve as root; a value
        // that is set but wrong stops, as checked just above.
        fr.kok.ortam("VELON_VERI_KOKU", std::nullopt);
        QCOMPARE(z::komut_veri_koku(), altyapi::program_dizini());

        const QString program = QDir(QStringLiteral(KALEMTO_PROGRAM_DIZINI)).filePath(QStringLiteral("z_raporu_aktarim"));
        // The built program is tried only where it exists, so the test also passes when this
        // target is built alone. Started without arguments it must give the same exit code and
        // usage text as the call to main at the top of this test.
        if (QFileInfo::exists(program)) {
            QProcess p;
            p.start(program, {});
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(p.exitCode(), 2);
            QVERIFY(QString::fromUtf8(p.readAllStandardError()).startsWith(QStringLiteral("Kullanım: z_raporu_aktarim <FIRMA>\n")));
        }
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below has to
// stay, because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstZRaporu)
#include "tst_z_raporu.moc"
