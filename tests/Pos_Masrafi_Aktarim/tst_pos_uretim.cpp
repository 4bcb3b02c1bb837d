// The POS commission voucher: production from the bank run's written movements, the split,
// the collision stop, account stops, periods, the console summary, the report and the
// command line.
#include "Altyapi/cikti.h"
#include "Altyapi/motor_durdu.h"
#include "Banka_Aktarim/uretim.h"
#include "Fis_Ortak/cerceve.h"
#include "Pos_Masrafi_Aktarim/pos_masrafi_aktarim.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/xlsx_python.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QtTest>

using altyapi::Json;
using namespace pos_masrafi_aktarim;
using test_destek::FirmaKurucu;
using test_destek::Hareket3;

namespace {

// The number after the dash is quoted again in the VIRMAN descriptions of
// referans_gunu_yazilan_hareketlerden, where it ties a transfer to the other account. Change both
// places together, or that test no longer describes a transfer between these two accounts.
const QString ANA_BANKA = QStringLiteral("Ana Banka - TR000006400000000000000001");
const QString EK_BANKA = QStringLiteral("Ek Banka - TR000006400000000000000002");

// The gaps in this chart matter as much as its entries. 780 has children and so counts as a
// heading, 153.01 is there so that the account ban is reached and not the missing-account stop,
// and 780.05 and 108.09 are left out so that hesap_durmalari can name them as unknown.
const QList<QPair<QString, QString>> PLAN = {{"102.01.001", "ANA BANKA"},    {"102.01.002", "EK BANKA"},
                                            {"320.99", "BEKLEYEN"},         {"780", "FINANSMAN GIDERLERI"},
                                            {"780.01", "POS KOMISYON"},     {"108.01", "POS GIRISLERI"},
                                            {"153.01", "TICARI MALLAR"},    {"780.02", "BANKA MASRAFLARI"}};

// Builds the POS rule that the tests then bend one key at a time. Without a code the rule names no
// bank account and the run serves the main one; with a code it is bound to that account, as
// ek_hesap_ve_komut_satiri needs.
Json pos_kural(const QString& kod = {}) {
    Json k;
    // The key is left out, not written empty, because a missing banka_hesabi is the case that
    // stands for the main account here.
    if (!kod.isEmpty()) k["banka_hesabi"] = {{"kod", altyapi::ss(kod)}};
    k["banka"] = "AKBANK";
    k["hesaplar"] = {{"gider", {{"kod", "780.01"}, {"ad", "Pos Komisyon Giderleri"}}},
                     {"pos_girisleri", {{"kod", "108.01"}, {"ad", "Pos Girişleri"}}}};
    k["pos_satiri"] = {{"tanima_yontemi", "icerir"}, {"anahtarlar", Json::array({"UYE ISYERI"})}};
    // Group 1 holds the amount alone, so "KS:12.50 TL" yields 12.50 with the point as decimal
    // separator. A description with the keyword but without this pattern is still a POS line, and
    // ends up among the skipped ones unless the rule says otherwise.
    k["komisyon_deseni"] = {{"regex", "KS\\s*[:=]\\s*([0-9]+(?:[.,][0-9]+)?)\\s*TL"},
                            {"regex_bayrak", "IGNORECASE"},
                            {"yakalanan_grup", 1},
                            {"ondalik_ayraci", "."}};
    return k;
}

// The figures are picked so that the totals come out round: commissions 12.50 + 25.00 = 37.50, net
// 487.50 + 975.00 = 1,462.50, gross 1,500.00, rate 2.50 %. The fee on the 30th is no POS line, yet
// as the month's last movement it gives the voucher its date and number.
QList<Hareket3> nisan() {
    return {{QDate(2026, 4, 3), "KIRA ODEMESI", -1000},
            {QDate(2026, 4, 10), "POS UYE ISYERI SATIS KS:12.50 TL", 487.50},
            {QDate(2026, 4, 20), "POS UYE ISYERI SATIS KS:25.00 TL", 975.00},
            {QDate(2026, 4, 30), "HESAP ISLETIM UCRETI", -10}};
}

// A company with the main account, its chart, statement and POS rule file.
QString kur(FirmaKurucu& f, const QList<Hareket3>& hareketler, const Json& pos = pos_kural(),
            const Json& banka = FirmaKurucu::ana_kural("102.01.001", ANA_BANKA, "320.99")) {
    // Four files make a company that can run: bank rule, chart, statement and POS rule. A test
    // that needs a second account adds its own files after this call, and one that changes a rule
    // simply writes the same file again.
    f.kural_yaz(banka);
    f.plan_yaz(PLAN);
    f.ekstre_yaz(FirmaKurucu::zincir(10000, hareketler));
    // The returned path is the one the run should report as its rule file; tek_ay_fisi_ve_raporu
    // compares it with kunye.kural_yolu.
    return f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json", pos);
}

// Turns a stop into its message. If nothing is thrown the result is a null string, so a caller
// that expects a text fails by itself and needs no separate check that the stop took place. Other
// exception types pass through.
QString durdu(const std::function<void()>& f) {
    try {
        f();
    } catch (const altyapi::MotorDurdu& d) {
        return d.cumle();
    }
    return {};
}

QString dosya(const QString& yol) {
    QFile f(yol);
    // An unreadable file gives an empty text, so the content checks of the caller fail instead of
    // the helper. The file is opened without text mode, which leaves its line ends as they were
    // written.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Cells of the active sheet as openpyxl reads them: row -> column -> value.
QMap<int, QMap<int, QVariant>> hucreler(const QString& yol) {
    QString hata;
    const QJsonDocument d = destek::openpyxl_dokum(yol, {}, &hata);
    QMap<int, QMap<int, QVariant>> m;
    // An entry of the dump is an array in which index 0 is the row, 1 the column and 3 the value.
    // Rows and columns count from 1, so with the heading in row 1 the first voucher line is m[2].
    for (const QJsonValue& c : d.object().value("cells").toArray()) {
        const QJsonArray a = c.toArray();
        m[a.at(0).toInt()][a.at(1).toInt()] = a.at(3).toVariant();
    }
    // An empty map would otherwise show up only as odd cell comparisons in the caller; the warning
    // puts the reader's own error text into the test log.
    if (m.isEmpty()) qWarning() << "openpyxl:" << hata;
    return m;
}

struct Sonuc {
    // The start value matches none of the exit codes the tests expect (0 done, 1 stopped, 2 wrong
    // usage), so a result that was never filled in cannot pass.
    int kod = -1;
    QStringList cikti, hata;
};

// Runs the command line inside the test process. The program name goes in front of the arguments,
// as argv has it, and the two collectors keep normal and error output apart so that a test can say
// which stream a text belongs to.
Sonuc komut(const QStringList& arg) {
    altyapi::ToplayanCikti c, h;
    Sonuc s;
    s.kod = aktarim_main(QStringList{QStringLiteral("pos_masrafi_aktarim")} + arg, c.cikti(), h.cikti());
    s.cikti = c.satirlar();
    s.hata = h.satirlar();
    return s;
}

} // namespace

// The slots that produce files in this process first create a temporary root and hand it to
// KOK_ayarla, because the root is a process-wide setting and would otherwise still point at the
// previous test's folder. A slot with a matching _data function runs once for every row added
// there.
class TstPosUretim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tek_ay_fisi_ve_raporu();
    void iki_yuz_satir_parcalara_bolunur();
    void banka_parcasiyla_cakisma_durdurur();
    void hesap_durmalari_data();
    void hesap_durmalari();
    void referans_gunu_yazilan_hareketlerden();
    void ek_hesap_ve_komut_satiri();
    void donem_secimleri();
    void komisyonsuz_ve_sifir_satirlar();
    void rapor_uyarilari_data();
    void rapor_uyarilari();
    void program_calisir();
};

// Follows one ordinary month through every output: console, workbook, result object and report.
// The command line runs first and uret second on the same input, so both have to arrive at the
// same file and the same figures.
void TstPosUretim::tek_ay_fisi_ve_raporu() {
    GeciciKok kok;
    fis_ortak::KOK_ayarla(kok.veri_koku());
    FirmaKurucu f(kok.veri_koku(), "ORNEK");
    const QString kural_yolu = kur(f, nisan());

    const Sonuc s = komut({"ORNEK"});
    QVERIFY2(s.kod == 0, qPrintable(s.hata.join('\n')));
    const QString xlsx = f.dizin() + "/Fis_Raporu/ORNEK_pos_masrafi_2026-04.xlsx";
    const QString md = f.dizin() + "/Fis_Raporu/ORNEK_pos_masrafi_raporu_2026-04.md";
    QVERIFY(QFileInfo(xlsx).isFile());
    QVERIFY(s.cikti.contains(QStringLiteral("  Uyarı yok.")));
    QVERIFY(s.cikti.contains(QStringLiteral("POS MASRAFI AKTARIMI — ORNEK")));
    QVERIFY(s.cikti.contains(QStringLiteral("Desen        : KS\\s*[:=]\\s*([0-9]+(?:[.,][0-9]+)?)\\s*TL   (ondalık ayracı '.')")));
    QVERIFY(s.cikti.contains(QStringLiteral("  Ekstre hareketi        : 4")));
    QVERIFY(s.cikti.contains(QStringLiteral("  Üretilen satır         : 4")));
    // The sum of the two commissions, 12.50 + 25.00. The column is right-aligned, so the spaces
    // are part of the check.
    QVERIFY(s.cikti.contains(QStringLiteral("  Komisyon toplamı       :           37,50 TL")));
    // Gross is what the customers paid: the net amounts that reached the bank, 1,462.50, plus the
    // 37.50 held back.
    QVERIFY(s.cikti.contains(QStringLiteral("  Brüt hasılat           :        1.500,00 TL")));
    // 37.50 / 1,500.00 = 2.50 %, measured against gross and not net. Unlike the amounts above, the
    // rate is printed with a decimal point.
    QVERIFY(s.cikti.contains(QStringLiteral("  Komisyon oranı         :           2.50 %")));
    // The columns are voucher number, date, number of records, total and description. The 2 counts
    // POS records, not workbook rows, of which there are four.
    QVERIFY(s.cikti.contains(QStringLiteral("  30042026-1     30.04.2026      2          37,50  NİSAN POS MASRAFLARI")));
    // The two paths close the output in a fixed order, workbook and then report. They are checked
    // by position, so a line printed after them would break this test.
    QCOMPARE(s.cikti.last(), QStringLiteral("Aktarım raporu   : ") + md);
    QCOMPARE(s.cikti.at(s.cikti.size() - 2), QStringLiteral("Yüklenecek dosya : ") + xlsx);

    // The workbook as an independent reader sees it: two rows per line.
    const auto c = hucreler(xlsx);
    // One heading row plus two records of two rows each: 1 + 2 * 2 = 5.
    QCOMPARE(c.size(), 5);
    QCOMPARE(c[2][1].toString(), QStringLiteral("30042026-1"));
    // The voucher carries the month-end date, while column 6 of the same row keeps the day of the
    // movement itself, the 10th.
    QCOMPARE(c[2][2].toString(), QStringLiteral("2026-04-30T00:00:00"));
    QCOMPARE(c[2][3].toString(), QStringLiteral("NİSAN POS MASRAFLARI"));
    QCOMPARE(c[2][4].toString(), QStringLiteral("780.01"));
    // The bank document number 20260410-0001 with the POS suffix "-1", which lets the two vouchers
    // be matched line by line.
    QCOMPARE(c[2][5].toString(), QStringLiteral("20260410-0001-1"));
    QCOMPARE(c[2][6].toString(), QStringLiteral("2026-04-10T00:00:00"));
    QCOMPARE(c[2][7].toString(), QStringLiteral("POS UYE ISYERI SATIS KS:12.50 TL"));
    QCOMPARE(c[2][8].toDouble(), 12.5);
    QCOMPARE(c[2][9].toDouble(), 0.0);
    QCOMPARE(c[2][11].toString(), QStringLiteral("MF"));
    // The second row of a record is the counter entry: the same 12.50 that row 2 debits to the
    // expense account is credited here, in column 9, to the POS income account.
    QCOMPARE(c[3][4].toString(), QStringLiteral("108.01"));
    QCOMPARE(c[3][9].toDouble(), 12.5);
    QCOMPARE(c[5][1].toString(), QStringLiteral("30042026-1"));
    QCOMPARE(c[5][5].toString(), QStringLiteral("20260420-0001-1"));
    QCOMPARE(c[5][9].toDouble(), 25.0);

    // The run result.
    const PosUretimSonucu u = uret("ORNEK");
    QCOMPARE(u.cikti, xlsx);
    QCOMPARE(u.donem, QStringLiteral("2026-04"));
    // All four movements are kept in the result, the two matching the keyword are in pos, and as
    // both have a readable commission they also become the two records.
    QCOMPARE(u.hareketler.size(), 4);
    QCOMPARE(u.pos.size(), 2);
    QCOMPARE(u.kayitlar.size(), 2);
    QVERIFY(u.atlanan.isEmpty());
    QCOMPARE(u.kunye.hesap_kodu, QStringLiteral("102.01.001"));
    QCOMPARE(u.kunye.kural_yolu, kural_yolu);
    // Stays empty in this run, where the POS rule names no bank account.
    QCOMPARE(u.kunye.banka_kural_yolu, QString());
    QCOMPARE(u.kunye.ham_sayisi, 4);
    QCOMPARE(u.kunye.pos_disarida, 0);
    QVERIFY(u.kunye.bolunen.isEmpty() && u.kunye.cakisan_fis.isEmpty());
    QCOMPARE(u.kayitlar[1].komisyon, 25.0);
    // The movement is from the 20th; the date of its voucher comes from the bank voucher, which
    // the fee on the 30th closes.
    QCOMPARE(u.kayitlar[1].pos_fis_tarihi, QDate(2026, 4, 30));

    // The report.
    const QString r = dosya(md);
    // The two spaces before a line end are Markdown's hard line break, so they have to survive any
    // edit of the heading. On failure only the first 400 characters are printed.
    QVERIFY2(r.startsWith(QStringLiteral("# ORNEK — POS Masrafı Aktarım Raporu\n\n**Banka:** AKBANK  \n"
                                         "**Ekstre:** `hesap_hareketleri.xlsx`  \n**Dönem:** 2026-04  \n"
                                         "**Aktarım dosyası:** `ORNEK_pos_masrafi_2026-04.xlsx`\n\n## Kayıt\n\n")),
             qPrintable(r.left(400)));
    QVERIFY(r.contains(QStringLiteral("| `780.01` | Pos Komisyon Giderleri | **BORÇ** |\n"
                                      "| `108.01` | Pos Girişleri | **ALACAK** |\n\nBanka ekstresinde")));
    QVERIFY(r.contains(QStringLiteral("| **Komisyon toplamı** | **37,50 TL** |\n| Net POS girişi | 1.462,50 TL |\n"
                                      "| Brüt hasılat | 1.500,00 TL |\n| Komisyon oranı | %2.50 |\n\n## Fişler\n\n")));
    QVERIFY(r.contains(QStringLiteral("| `30042026-1` | 30.04.2026 | NİSAN POS MASRAFLARI | 2 | 37,50 |\n\n")));
    QVERIFY(r.contains(QStringLiteral("## Uyarılar\n\nUyarı yok.\n\n## Numaralandırma\n\n"
                                      "- **Fiş No** = banka fişinin no'su + `-1`\n")));
    // The section appears only if something was skipped; komisyonsuz_ve_sifir_satirlar covers the
    // other case.
    QVERIFY(!r.contains(QStringLiteral("## Atlanan hareketler")));
    QVERIFY(r.endsWith(QStringLiteral("valör tarihi değil.\n")));

    // A rerun gives the same cells.
    QCOMPARE(komut({"ORNEK"}).kod, 0);
    QCOMPARE(hucreler(xlsx), c);
}

// Covers a month with more detail rows than one voucher may carry. The records have to be spread
// over numbered parts, in order, and the parts stay in a single workbook.
void TstPosUretim::iki_yuz_satir_parcalara_bolunur() {
    GeciciKok kok;
    fis_ortak::KOK_ayarla(kok.veri_koku());
    FirmaKurucu f(kok.veri_koku(), "ORNEK");
    QList<Hareket3> l;
    // Integer division spreads the 200 movements over the month: i = 0 gives day 1 and i = 199
    // gives 1 + 5970 / 200 = 30. Day 31, which April lacks, is never reached, so every date is
    // valid.
    for (int i = 0; i < 200; ++i)
        l << Hareket3{QDate(2026, 4, 1 + i * 30 / 200), QStringLiteral("POS UYE ISYERI SATIS KS:2.00 TL"), 98.0};
    // A movement without the keyword, which must not turn up among the 200 records.
    l << Hareket3{QDate(2026, 4, 30), "HESAP ISLETIM UCRETI", -10};
    kur(f, l);
    const PosUretimSonucu u = uret("ORNEK");
    QCOMPARE(u.kayitlar.size(), 200);
    // The key is the voucher number before the split and the value the number of parts, not of
    // records.
    QCOMPARE(u.kunye.bolunen, (QMap<QString, int>{{"30042026-1", 2}}));
    QVERIFY(u.kunye.cakisan_fis.isEmpty());
    QCOMPARE(u.kayitlar[0].pos_fis_no, QStringLiteral("30042026-1-1"));
    // The cut falls between records 194 and 195. The first part thus has 195 records with 390
    // rows, the second the remaining 5 with 10, and the two rows of a record stay together.
    QCOMPARE(u.kayitlar[194].pos_fis_no, QStringLiteral("30042026-1-1"));
    QCOMPARE(u.kayitlar[195].pos_fis_no, QStringLiteral("30042026-1-2"));
    QCOMPARE(u.kayitlar[199].pos_fis_no, QStringLiteral("30042026-1-2"));
    const auto c = hucreler(u.cikti);
    QCOMPARE(c.size(), 401);
    // Record 194 fills rows 390 and 391, because record n starts at row 2 + 2n; row 392 is
    // therefore the first of the second part.
    QCOMPARE(c[391][1].toString(), QStringLiteral("30042026-1-1"));
    QCOMPARE(c[392][1].toString(), QStringLiteral("30042026-1-2"));

    altyapi::ToplayanCikti t;
    // The return value is the number of warnings, here the one about the split.
    QCOMPARE(rapor("ORNEK", u, t.cikti()), 1);
    const QString uyari = QStringLiteral(
        "  UYARI: 1 fiş Velon'un 400 detay sınırı yüzünden parçalara bölündü (30042026-1 -> 2 parça) — tek dosyada "
        "kalır, Velon hepsini listeleyip birlikte keser.");
    QVERIFY2(t.satirlar().contains(uyari), qPrintable(t.satirlar().join('\n')));
    // 195 records of 2.00 make 390.00, and the 5 in the next line make 10.00; together they are
    // the 400.00 of the whole month.
    QVERIFY(t.satirlar().contains(QStringLiteral("  30042026-1-1   30.04.2026    195         390,00  NİSAN POS MASRAFLARI")));
    QVERIFY(t.satirlar().contains(QStringLiteral("  30042026-1-2   30.04.2026      5          10,00  NİSAN POS MASRAFLARI")));
}

// A split bank voucher numbers its parts with "-1", "-2" and so on, which is the very suffix POS
// vouchers use. Two different vouchers would then both be 30042026-1, so the run has to stop
// before it writes anything.
void TstPosUretim::banka_parcasiyla_cakisma_durdurur() {
    GeciciKok kok;
    fis_ortak::KOK_ayarla(kok.veri_koku());
    FirmaKurucu f(kok.veri_koku(), "ORNEK");
    Json banka = FirmaKurucu::ana_kural("102.01.001", ANA_BANKA, "320.99");
    // The POS voucher has two records of two rows, 4 in all, and so remains below 6.
    banka["ayarlar"]["fis_detay_siniri"] = 6;  // the bank voucher of 5 movements splits, the POS one does not
    auto l = nisan();
    // Index 3 puts the transfer in front of the fee, which keeps the list in date order and the
    // 30th as the month's last day.
    l.insert(3, Hareket3{QDate(2026, 4, 29), "HAVALE GELEN", 50});
    kur(f, l, pos_kural(), banka);
    const QString c = durdu([] { uret("ORNEK"); });
    QVERIFY2(c.startsWith(QStringLiteral("\nHATA: FİŞ NO ÇAKIŞMASI: 30042026-1 numarası")), qPrintable(c));
    // The message has to name the file to edit in the form the platform shows paths, hence the
    // native separators.
    QVERIFY(c.contains(QDir::toNativeSeparators(f.dizin() + "/Firma_Ozel_Kurallar/pos_masrafi_kurallari.json")));
    QVERIFY(c.contains(QStringLiteral("`fis_no.son_ek`")) && c.endsWith(u'\n'));
    // The stop comes before the output stage, so no half-valid workbook is left for someone to
    // upload.
    QVERIFY(!QFileInfo::exists(f.dizin() + "/Fis_Raporu/ORNEK_pos_masrafi_2026-04.xlsx"));
    // Another suffix resolves it.
    Json p = pos_kural();
    // With "-P" the number becomes 30042026-P, which no numbered part of the bank voucher can
    // equal. The bank rule keeps its low limit, so the suffix alone makes the difference.
    p["fis_no"] = {{"son_ek", "-P"}};
    f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json", p);
    const PosUretimSonucu u = uret("ORNEK");
    QCOMPARE(u.kayitlar[0].pos_fis_no, QStringLiteral("30042026-P"));
}

// A row swaps one of the two accounts and leaves the other valid, so the message can only be about
// the swapped one.
void TstPosUretim::hesap_durmalari_data() {
    QTest::addColumn<QString>("gider");
    QTest::addColumn<QString>("girisler");
    QTest::addColumn<QString>("beklenen");  // the whole stop, or its beginning when it ends with "…"
    QTest::newRow("gider-yok") << "780.05" << "108.01" << "\nHATA: 780.05 hesap planında YOK. Velon'da açılmalı.\n";
    QTest::newRow("pos-yok") << "780.01" << "108.09" << "\nHATA: 108.09 hesap planında YOK. Velon'da açılmalı.\n";
    // 780 does exist in PLAN, but 780.01 and 780.02 lie beneath it, and a heading takes no
    // entries.
    QTest::newRow("gider-baslik") << "780" << "108.01"
                                  << "\nHATA: 780 BAŞLIK hesap (altında kırılım var), fiş yazılamaz.\n";
    // The account is known and is no heading, so the ban on the account group is what remains to
    // stop it. The text after the dash comes from the rule data and is left open by the trailing
    // "…".
    QTest::newRow("tdhp") << "780.01" << "153.01"
                          << "\nHATA: TDHP — bu hesaplara fişten doğrudan yazılamaz: 153.01 (Stoklar) — …";
}

void TstPosUretim::hesap_durmalari() {
    QFETCH(QString, gider);
    QFETCH(QString, girisler);
    QFETCH(QString, beklenen);
    GeciciKok kok;
    fis_ortak::KOK_ayarla(kok.veri_koku());
    FirmaKurucu f(kok.veri_koku(), "ORNEK");
    Json p = pos_kural();
    p["hesaplar"]["gider"]["kod"] = altyapi::ss(gider);
    p["hesaplar"]["pos_girisleri"]["kod"] = altyapi::ss(girisler);
    kur(f, nisan(), p);
    // Goes through the command line, not uret, so that the exit code and the use of the error
    // stream are tested together with the wording.
    const Sonuc s = komut({"ORNEK"});
    QCOMPARE(s.kod, 1);
    const QString c = s.hata.join('\n');
    // chopped(1) takes the "…" off before the comparison. The closing line break is still
    // demanded, so a message that was cut short does not pass.
    if (beklenen.endsWith(u'…')) QVERIFY2(c.startsWith(beklenen.chopped(1)) && c.endsWith('\n'), qPrintable(c));
    else QCOMPARE(c, beklenen);
    // The output folder may be missing or may hold other files; what it must not hold is one with
    // pos_masrafi in its name.
    QVERIFY(!QDir(f.dizin() + "/Fis_Raporu").exists() ||
            QDir(f.dizin() + "/Fis_Raporu").entryList({"*pos_masrafi*"}, QDir::Files).isEmpty());
}

// The date of a voucher depends on the movements the bank run really writes, not on the last line
// of the statement. A transfer already booked from the other account is dropped from the main one
// and must not push the date to the 30th.
void TstPosUretim::referans_gunu_yazilan_hareketlerden() {
    GeciciKok kok;
    fis_ortak::KOK_ayarla(kok.veri_koku());
    FirmaKurucu f(kok.veri_koku(), "ORNEK");
    const QList<Hareket3> ana = {{QDate(2026, 4, 10), "POS UYE ISYERI SATIS KS:12.50 TL", 487.50},
                                 {QDate(2026, 4, 25), "POS UYE ISYERI SATIS KS:25.00 TL", 975.00},
                                 {QDate(2026, 4, 30), "VIRMAN TR000006400000000000000002 EK HESAPTAN", 5000}};
    kur(f, ana);
    // The returned path is needed below to start the bank run for this second account, since uret
    // with the company alone takes the main one.
    const QString ek_kural = f.kural_yaz(FirmaKurucu::ana_kural("102.01.002", EK_BANKA, "320.99", "ORNEK", "2"),
                                         "banka_aktarim_kurallari_ek.json");
    // The same transfer seen from the other side: the same day, the opposite sign and the main
    // account's number in the text.
    f.ekstre_yaz(FirmaKurucu::zincir(20000, {{QDate(2026, 4, 30), "VIRMAN TR000006400000000000000001 ANA HESABA", -5000}}),
                 "Banka_Ekstresi/102.01.002/ekstre.xlsx");
    // The other account's bank run books the transfer and records it in the transfer book.
    banka_aktarim::uret("ORNEK", ek_kural);
    QVERIFY(QFileInfo::exists(f.dizin() + "/Fis_Raporu/virman_defteri.json"));

    const PosUretimSonucu u = uret("ORNEK");
    QCOMPARE(u.kayitlar.size(), 2);
    // The month's last written movement of the main account is the 25th: the bank voucher
    // (and so the POS voucher) carries that day, not the transfer's.
    QCOMPARE(u.kayitlar[0].pos_fis_no, QStringLiteral("25042026-1"));
    // This record's movement and the voucher date fall on the same day, so its document number
    // carries the 25th as well.
    QCOMPARE(u.kayitlar[1].pos_fis_tarihi, QDate(2026, 4, 25));
    QCOMPARE(u.kayitlar[1].pos_evrak_no, QStringLiteral("20260425-0001-1"));
    // Runs the main account's bank voucher too and compares its last movement. The dates and
    // numbers derived on the POS side have to be the ones the bank voucher really uses.
    const banka_aktarim::UretimSonucu b = banka_aktarim::uret("ORNEK");
    QCOMPARE(b.hareketler.last().fis_no, QStringLiteral("25042026"));
    QCOMPARE(b.hareketler.last().evrak_no + "-1", u.kayitlar[1].pos_evrak_no);
    QCOMPARE(u.donem, QStringLiteral("2026-04"));
}

// Covers choosing the account by argument, the usage errors and the stops caused by a wrong rule
// file. The files are changed step by step, so the order of the sections matters.
void TstPosUretim::ek_hesap_ve_komut_satiri() {
    GeciciKok kok;
    fis_ortak::KOK_ayarla(kok.veri_koku());
    FirmaKurucu f(kok.veri_koku(), "ORNEK");
    kur(f, nisan());
    // The "16" given here returns in the numbers below as 30042026-16, which keeps this account's
    // vouchers apart from those of the main account.
    f.kural_yaz(FirmaKurucu::ana_kural("102.01.002", EK_BANKA, "320.99", "ORNEK", "16"), "banka_aktarim_kurallari_ek.json");
    // Uses the same April movements as the main account, so the numbers and file names are what
    // tells the two results apart.
    f.ekstre_yaz(FirmaKurucu::zincir(500, nisan()), "Banka_Ekstresi/102.01.002/ekstre.xlsx");
    f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari_ek.json", pos_kural("102.01.002"));

    const Sonuc s = komut({"ORNEK", "102.01.002"});
    QVERIFY2(s.kod == 0, qPrintable(s.hata.join('\n')));
    // The account code is added to the names of workbook and report. Both accounts share month and
    // folder, and without it one run would overwrite the other.
    const QString xlsx = f.dizin() + "/Fis_Raporu/ORNEK_pos_masrafi_2026-04__102.01.002.xlsx";
    QVERIFY(QFileInfo(xlsx).isFile());
    QVERIFY(QFileInfo(f.dizin() + "/Fis_Raporu/ORNEK_pos_masrafi_raporu_2026-04__102.01.002.md").isFile());
    const auto c = hucreler(xlsx);
    // The suffixes add up in order: the day, the account's 16, then the POS "-1".
    QCOMPARE(c[2][1].toString(), QStringLiteral("30042026-16-1"));
    QCOMPARE(c[2][5].toString(), QStringLiteral("20260410-0001-16-1"));

    // An account without a POS file.
    const Sonuc yok = komut({"ORNEK", "102.01.009"});
    QCOMPARE(yok.kod, 1);
    QCOMPARE(yok.hata.join('\n'), QStringLiteral("\nHATA: 102.01.009 hesabında POS tanımı yok.\n"
                                                 "  Tanımlı POS dosyaları: pos_masrafi_kurallari.json, "
                                                 "pos_masrafi_kurallari_ek.json\n"));
    // Usage: exit code 2, as in every engine command line.
    const Sonuc k = komut({});
    QCOMPARE(k.kod, 2);
    QCOMPARE(k.hata.join('\n'),
             QStringLiteral("Kullanım: pos_masrafi_aktarim <FIRMA> [<BANKA HESAP KODU>]\n  Hesap kodu verilmezse ANA "
                            "hesabın POS'u üretilir. Çok bankalı firmada her hesabın kendi POS kural dosyası ve kendi "
                            "fişi vardır."));
    // A surplus argument is a usage error like a missing one and is not silently ignored.
    QCOMPARE(komut({"ORNEK", "102.01.001", "fazla"}).kod, 2);
    // The number of arguments is right, so this is no usage error; a company name that leads out
    // of the folder ends as a stop with code 1.
    QCOMPARE(komut({"../ORNEK"}).kod, 1);

    // A POS file naming an account the company does not have stops instead of falling back
    // to the main account.
    f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari_ek.json", pos_kural("102.01.077"));
    // Names the rule file directly. 102.01.077 is neither in the chart nor in a bank rule, and
    // falling back would book the commissions under the wrong account.
    const QString d = durdu([&] { uret("ORNEK", f.dizin() + "/Firma_Ozel_Kurallar/pos_masrafi_kurallari_ek.json"); });
    QVERIFY2(d.startsWith(QStringLiteral("\nHATA: POS kural dosyasındaki banka hesabı 102.01.077")), qPrintable(d));

    // A pattern edited by hand that does not compile names the POS rule file.
    Json p = pos_kural();
    // The group is never closed, so the expression cannot compile. Without a check it would simply
    // match nothing and look like a month without commissions.
    p["komisyon_deseni"]["regex"] = "KS:([0-9]+";
    const QString ana = f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json", p);
    const QString g = durdu([] { uret("ORNEK"); });
    QVERIFY2(g.startsWith(QStringLiteral("\nHATA: POS komisyon deseni geçerli bir düzenli ifade değil")) &&
                 g.contains(QDir::toNativeSeparators(ana)),
             qPrintable(g));
}

// A movement needs both selections, the bank's months and the POS rule's own. The second can
// narrow the first but not widen it, because a POS voucher takes its number from a bank voucher.
void TstPosUretim::donem_secimleri() {
    GeciciKok kok;
    fis_ortak::KOK_ayarla(kok.veri_koku());
    FirmaKurucu f(kok.veri_koku(), "ORNEK");
    const QList<Hareket3> l = {{QDate(2026, 4, 10), "POS UYE ISYERI KS:1.00 TL", 49},
                               {QDate(2026, 6, 10), "POS UYE ISYERI KS:2.00 TL", 98},
                               {QDate(2026, 6, 28), "HESAP ISLETIM UCRETI", -5},
                               {QDate(2026, 7, 3), "POS UYE ISYERI KS:3.00 TL", 147},
                               {QDate(2026, 7, 9), "POS UYE ISYERI KS:4.00 TL", 196}};
    Json banka = FirmaKurucu::ana_kural("102.01.001", ANA_BANKA, "320.99");
    // The bank takes April to June and the POS rule July alone, so nothing is common to both and
    // the run stops. The range in the message is that of the whole statement, April to July.
    banka["ayarlar"]["donem_aylari"] = Json::array({"2026-04", "2026-05", "2026-06"});
    Json p = pos_kural();
    p["ayarlar"] = {{"donem_aylari", Json::array({"2026-07"})}};
    kur(f, l, p, banka);
    const QString c = durdu([] { uret("ORNEK"); });
    QCOMPARE(c, QStringLiteral("\nHATA: seçili dönemde hiç hareket kalmadı — POS fişi üretilemez.\n"
                               "  Ekstre kapsamı: 2026-04_2026-07\n"
                               "Bankanın '📅 Dönem' seçimini genişletin — POS fişi bankanın dönemini\n"
                               "izler. POS'a özel bir daraltma yazıldıysa yeri POS kural dosyasındaki\n"
                               "`ayarlar.donem_aylari` / `ayarlar.tarih_araligi` alanlarıdır.\n"));

    banka["ayarlar"]["donem_aylari"] = Json::array({"2026-06"});
    f.kural_yaz(banka);
    // June is now the one shared month. July stays in the POS list on purpose, so that there are
    // POS movements which the rule wants and the bank does not have.
    p["ayarlar"]["donem_aylari"] = Json::array({"2026-06", "2026-07"});
    f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json", p);
    const PosUretimSonucu u = uret("ORNEK");
    QCOMPARE(u.kayitlar.size(), 1);
    // The June commission is from the 10th, but the fee on the 28th is the last bank movement of
    // the month and gives the number.
    QCOMPARE(u.kayitlar[0].pos_fis_no, QStringLiteral("28062026-1"));
    // Counts the two July lines. The April one is outside the bank's period as well but was not
    // asked for by the POS rule either, so it is not reported.
    QCOMPARE(u.kunye.pos_disarida, 2);
    QCOMPARE(u.donem, QStringLiteral("2026-06"));
    QVERIFY(u.cikti.endsWith(QStringLiteral("ORNEK_pos_masrafi_2026-06.xlsx")));
    QCOMPARE(u.kayitlar[0].pos_fis_aciklama, QStringLiteral("HAZİRAN POS MASRAFLARI"));
    const QStringList w = uyarilar(u.kayitlar, u.atlanan, u.kunye);
    QVERIFY(w.contains(QStringLiteral(
        "2 POS hareketi BANKA dönemi dışında kaldığı için fişe girmedi — POS fiş no'su banka fiş no'sundan türer, "
        "kapsam dışı satırın bağlanacağı banka fişi yoktur. Bankanın '📅 Dönem' seçimini genişletip iki fişi de "
        "yeniden üretin.")));
}

// Shows the three ways a POS line can fail to become a record and the settings that change this:
// skip and report (the default), write with zero, or stop.
void TstPosUretim::komisyonsuz_ve_sifir_satirlar() {
    GeciciKok kok;
    fis_ortak::KOK_ayarla(kok.veri_koku());
    FirmaKurucu f(kok.veri_koku(), "ORNEK");
    const QList<Hareket3> l = {{QDate(2026, 4, 10), "POS UYE ISYERI KS:10.00 TL", 490},
                               {QDate(2026, 4, 12), "POS UYE ISYERI BILGISIZ", 300},
                               {QDate(2026, 4, 14), "POS UYE ISYERI KS:0.00 TL", 200},
                               {QDate(2026, 4, 16), "POS UYE ISYERI KS:1.00 TL", 0},
                               {QDate(2026, 4, 30), "HESAP ISLETIM UCRETI", -10}};
    kur(f, l);
    PosUretimSonucu u = uret("ORNEK");
    // Of the four lines with the keyword only the one from the 10th has both a commission above
    // zero and an amount.
    QCOMPARE(u.kayitlar.size(), 1);
    QCOMPARE(u.atlanan.size(), 3);
    QCOMPARE(u.atlanan[0].sebep, QStringLiteral("komisyon deseni eşleşmedi"));
    QCOMPARE(u.atlanan[1].sebep, QStringLiteral("komisyon 0,00"));
    // A zero row is not written by the bank run, so it has no bank voucher to follow.
    QCOMPARE(u.atlanan[2].sebep, QStringLiteral("banka fişine yazılmayan hareket"));
    altyapi::ToplayanCikti t;
    rapor("ORNEK", u, t.cikti());
    QVERIFY(t.satirlar().contains(QStringLiteral("  ATLANAN HAREKETLER (fişe yazılmadı)")));
    QVERIFY(t.satirlar().contains(QStringLiteral("    12.04.2026 |         300,00 | POS UYE ISYERI BILGISIZ  [komisyon deseni eşleşmedi]")));
    QVERIFY(t.satirlar().contains(QStringLiteral("  UYARI: 3 POS hareketinde komisyon okunamadı, fişe yazılmadı")));
    const QString md = dosya(f.dizin() + "/Fis_Raporu/ORNEK_pos_masrafi_raporu_2026-04.md");
    QVERIFY(md.contains(QStringLiteral("## Atlanan hareketler\n\nBu POS hareketlerinde komisyon okunamadı, fişe "
                                       "**yazılmadı**:\n\n| Tarih | Tutar | Açıklama | Sebep |\n|---|---:|---|---|\n"
                                       "| 12.04.2026 | 300,00 | `POS UYE ISYERI BILGISIZ` | komisyon deseni eşleşmedi |\n")));
    QVERIFY(md.contains(QStringLiteral("- ⚠️ 3 POS hareketinde komisyon okunamadı, fişe yazılmadı\n")));

    Json p = pos_kural();
    // Now the line without a pattern counts as commission 0 and zero commissions are written,
    // which adds the 12th and the 14th to the 10th. The line of the 16th has a zero amount and
    // stays out whatever these settings say.
    p["komisyon"] = {{"komisyonsuz_satir", "sifir"}, {"sifir_komisyon", "yaz"}};
    f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json", p);
    u = uret("ORNEK");
    QCOMPARE(u.kayitlar.size(), 3);
    QCOMPARE(u.kayitlar[1].komisyon, 0.0);
    // One heading row plus three records of two rows each: 1 + 3 * 2 = 7.
    QCOMPARE(hucreler(u.cikti).size(), 7);

    // The first line without a readable commission, that of the 12th, stops the whole run and is
    // quoted in the message.
    p["komisyon"] = {{"komisyonsuz_satir", "hata"}};
    f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json", p);
    QCOMPARE(durdu([] { uret("ORNEK"); }),
             QStringLiteral("\nHATA: POS hareketinde komisyon okunamadı ve `komisyon.komisyonsuz_satir` = 'hata'.\n"
                            "  12.04.2026 | POS UYE ISYERI BILGISIZ\n"));

    p["pos_satiri"]["anahtarlar"] = Json::array({"YOK BOYLE"});
    // Removes the setting of the previous step, so the changed keyword is the only difference from
    // the basic rule.
    p.erase("komisyon");
    const QString yol = f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json", p);
    QCOMPARE(durdu([] { uret("ORNEK"); }),
             QStringLiteral("\nHATA: Hiç POS komisyonu bulunamadı.\n  Anahtar: YOK BOYLE\n"
                            "  Desen  : KS\\s*[:=]\\s*([0-9]+(?:[.,][0-9]+)?)\\s*TL\n"
                            "Banka değiştiyse desen yeniden çıkarılmalı (") +
                 QDir::toNativeSeparators(yol) + QStringLiteral(").\n"));
}

// Checks the warning rules on bare numbers. The rate is commission / (net + commission), so the
// rows are built to make gross a round figure, such as 9,750 + 250 = 10,000 with a rate of 2.5 %.
void TstPosUretim::rapor_uyarilari_data() {
    QTest::addColumn<QList<double>>("tutarlar");     // net amounts of the recorded lines
    QTest::addColumn<QList<double>>("komisyonlar");
    QTest::addColumn<QList<double>>("atlanan");      // amounts of skipped lines
    QTest::addColumn<QStringList>("beklenen");       // beginnings of the warnings, in order
    QTest::newRow("bant-icinde") << QList<double>{9750} << QList<double>{250} << QList<double>{} << QStringList{};
    // 5 / 1,000 is exactly 0.5 % and the next row's 40 / 1,000 exactly 4.0 %. Neither warns, so
    // both ends belong to the accepted band.
    QTest::newRow("alt-sinir") << QList<double>{995} << QList<double>{5} << QList<double>{} << QStringList{};
    QTest::newRow("ust-sinir") << QList<double>{960} << QList<double>{40} << QList<double>{} << QStringList{};
    // 49 / 10,000 = 0.49 %, just below the band.
    QTest::newRow("bant-alti") << QList<double>{9951} << QList<double>{49} << QList<double>{}
                               << QStringList{"Komisyon oranı %0.49 — kabul bandı %0.5-%4.0 dışında. Desen yanlış "
                                              "ayrıştırıyor olabilir (ondalık ayracı?)."};
    // Against recorded lines of 100 to 300 the skipped 2,500 stands out and the 1,500 does not, so
    // the second warning counts one movement although two were skipped.
    QTest::newRow("olagandisi-buyuk") << QList<double>{100, 200, 300} << QList<double>{2, 4, 6}
                                      << QList<double>{2500, 1500}
                                      << QStringList{"2 POS hareketinde komisyon okunamadı",
                                                     "⛔ Atlananlar arasında POS satırlarına göre OLAĞANDIŞI BÜYÜK 1 "
                                                     "hareket var (en büyüğü 2.500,00 TL)"};
    QTest::newRow("esik-altinda") << QList<double>{100, 200, 300} << QList<double>{2, 4, 6} << QList<double>{1500}
                                  << QStringList{"1 POS hareketinde komisyon okunamadı"};
    // The rate is 1,000 / 50,000 = 2 % and thus in the band, so the size of the commission alone
    // raises this warning, and a commission of exactly 1,000 is enough.
    QTest::newRow("bin-tl") << QList<double>{49000} << QList<double>{1000} << QList<double>{}
                            << QStringList{"1.000 TL üstü komisyon var — bankanın binlik ayracı"};
}

void TstPosUretim::rapor_uyarilari() {
    QFETCH(QList<double>, tutarlar);
    QFETCH(QList<double>, komisyonlar);
    QFETCH(QList<double>, atlanan);
    QFETCH(QStringList, beklenen);
    QList<PosKaydi> k;
    for (int i = 0; i < tutarlar.size(); ++i) {
        PosKaydi r;
        r.hareket.tutar = tutarlar[i];
        r.komisyon = komisyonlar[i];
        // All records share one voucher number, which keeps the warning about too many vouchers
        // out of these rows.
        r.pos_fis_no = QStringLiteral("30042026-1");
        k << r;
    }
    QList<PosAtlanan> a;
    for (double t : atlanan) {
        PosAtlanan x;
        x.hareket.tutar = t;
        a << x;
    }
    const QStringList w = uyarilar(k, a, PosKunye{});
    // The count is compared first, so an extra warning fails the test and the loop below cannot
    // run past the expected list.
    QCOMPARE(w.size(), beklenen.size());
    for (int i = 0; i < w.size(); ++i) QVERIFY2(w[i].startsWith(beklenen[i]), qPrintable(w[i]));
}

// The one test here that needs the built program and its real output streams.
void TstPosUretim::program_calisir() {
    // 51 vouchers (one per movement) raise the voucher-count warning; the file is written all the
    // same. Run through the built program, as the command line is used.
    const QString program = QStringLiteral(KALEMTO_PROGRAM_DIZINI) + "/pos_masrafi_aktarim";
    if (!QFileInfo(program).isExecutable()) QSKIP("pos_masrafi_aktarim is not built in this build folder");
    // KOK_ayarla is not called, since a setting made in this process would not reach the child
    // process.
    GeciciKok kok;
    FirmaKurucu f(kok.veri_koku(), "ORNEK");
    QList<Hareket3> l;
    // 51 days from 1 January reach 20 February, which is why the file name below spans two months.
    for (int i = 0; i < 51; ++i)
        l << Hareket3{QDate(2026, 1, 1).addDays(i), QStringLiteral("POS UYE ISYERI KS:2.00 TL"), 98.0};
    Json banka = FirmaKurucu::ana_kural("102.01.001", ANA_BANKA, "320.99");
    // With this scope a movement gets a voucher of its own, so 51 movements make 51 vouchers, one
    // more than the 50 the warning names.
    banka["fis_no"] = {{"kapsam", "hareket"}};
    kur(f, l, pos_kural(), banka);
    QProcess p;
    p.start(program, {"ORNEK"});
    QVERIFY(p.waitForFinished(60000));
    const QString cikti = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(p.exitCode() == 0, qPrintable(QString::fromUtf8(p.readAllStandardError())));
    QVERIFY(cikti.contains(QStringLiteral("  UYARI: ⛔ Dosyada 51 fiş var — Velon bir dosyada en fazla 50 fiş kabul eder")));
    QVERIFY(QFileInfo(f.dizin() + "/Fis_Raporu/ORNEK_pos_masrafi_2026-01_2026-02.xlsx").isFile());
    // The same object may be started again because the first run has finished and its output has
    // been read.
    p.start(program, {});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(QString::fromUtf8(p.readAllStandardError()).startsWith(QStringLiteral("Kullanım: pos_masrafi_aktarim <FIRMA>")));
}

// Supplies a main with a core application only, so the tests run without a display. The moc file
// has to be included below it because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstPosUretim)
#include "tst_pos_uretim.moc"
