/*
 * Runs voucher production from end to end on small firms built in a temporary data root, then
 * reads back the workbook, the report, the movement archive and the transfer book. Each test
 * writes rules, account plan and statement first, because production reads them from disk.
 * In-process tests must also set the global data root before they call it; tests of the command
 * line program pass the root through the environment instead. The report takes the production
 * result as its input, so it comes second. Figures are checked against each other across these
 * outputs, so a change in one usually shows in several tests.
 */
#include "Altyapi/xlsx_okuyucu.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/denetim.h"
#include "Banka_Aktarim/rapor.h"
#include "Banka_Aktarim/uretim.h"
#include "Banka_Aktarim/virman_defteri.h"
#include "destek/banka_fikstur.h"
#include "destek/firma_kurucu.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace banka_aktarim;
using test_destek::FirmaKurucu;

namespace {
Json js(const char* t) { return Json::parse(t); }

const auto& PLAN = test_destek::KUCUK_PLAN;
Json ana_kural() { return test_destek::kucuk_ana_kural(); }

// The net is -1500 + 2500 - 10 - 25.5 = 964.5, a figure that returns in the report and on the
// console. The list also holds a text that looks like a spreadsheet formula and a zero amount,
// which must not reach a voucher. Changing an entry shifts row indexes, totals and the voucher
// number in several tests.
QList<test_destek::Hareket3> nisan() {
    return {{QDate(2026, 4, 3), "KARTAL NAKLIYAT LOJISTIK*TR12*ODEME", -1500},
            {QDate(2026, 4, 10), "DENIZ YILDIZ PAZARLAMA TAHSILAT", 2500},
            {QDate(2026, 4, 15), "=HYPERLINK(\"http://x\",\"y\")", -10},
            {QDate(2026, 4, 20), "BILGI KAYDI", 0},
            {QDate(2026, 4, 28), "HESAP ISLETIM UCRETI", -25.5}};
}

// Returns the first 14 columns of each row as text, so numbers are compared in their printed form,
// such as "1500". A workbook or sheet that cannot be opened gives an empty list, which shows up as
// a wrong row count.
QList<QList<QString>> hucreler(const QString& yol) {
    QList<QList<QString>> l;
    auto k = altyapi::XlsxKitap::ac(yol);
    if (!k) return l;
    auto s = k->etkin();
    if (!s) return l;
    for (int i = 0; i < s->satir_sayisi(); ++i) {
        QList<QString> r;
        for (int c = 0; c < 14; ++c) r << s->hucre(i, c).yazi();
        l << r;
    }
    return l;
}

// The folder of the built program comes from a macro that the build has to define as a string
// literal.
QString komut() { return QStringLiteral(KALEMTO_PROGRAM_DIZINI) + "/banka_aktarim"; }
} // namespace

class TstUretim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tek_hesap() {
        GeciciKok kok;
        // The data root is global to the process, so each test sets its own before producing
        // anything; otherwise it would still point at the folder of the previous test.
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        f.kural_yaz(ana_kural());
        f.plan_yaz(PLAN);
        f.ekstre_yaz(FirmaKurucu::zincir(10000, nisan()));
        altyapi::ToplayanCikti t;
        const UretimSonucu u = uret("ORNEK", {}, t.cikti());
        QCOMPARE(u.cikti, f.dizin() + "/Fis_Raporu/ORNEK_banka_aktarim_2026-04.xlsx");
        // Five movements go in: the zero one is set apart in its own list and the other four
        // become vouchers, so index 3 below is the bank charge and not the zero entry.
        QCOMPARE(u.hareketler.size(), 4);
        QCOMPARE(u.sifirlar.size(), 1);
        QCOMPARE(u.hareketler[0].kural, QStringLiteral("K1 cari (KARTAL NAKLIYAT LOJISTIK)"));
        // The voucher number is the date of the last movement, 28.04.2026, and even the movement
        // of 3 April carries it. The document number uses the movement's own date and a counter.
        QCOMPARE(u.hareketler[0].fis_no, QStringLiteral("28042026"));
        QCOMPARE(u.hareketler[0].evrak_no, QStringLiteral("20260403-0001"));
        QCOMPARE(u.hareketler[3].hesap, QStringLiteral("780.01.001"));
        QCOMPARE(u.ACILIS_BAK, 10000.0);
        const auto c = hucreler(u.cikti);
        // One heading row and two lines for each of the four movements, 1 + 4 x 2 = 9. Row 0 is
        // the heading, so movement n, counted from 1, starts at row 2n - 1.
        QCOMPARE(c.size(), 9);
        QCOMPARE(c[1][3], QStringLiteral("320.01.001"));  // counter-account debit first
        QCOMPARE(c[1][7], QStringLiteral("1500"));
        QCOMPARE(c[2][3], QStringLiteral("102.01.001"));
        QCOMPARE(c[2][8], QStringLiteral("1500"));
        QCOMPARE(c[3][3], QStringLiteral("102.01.001"));  // money in: bank debit first
        QCOMPARE(c[1][2], QStringLiteral("NİSAN BANKA HAREKETLERİ"));
        // The text must arrive in the cell as plain text and not as a formula.
        QCOMPARE(c[5][6], QStringLiteral("=HYPERLINK(\"http://x\",\"y\")"));
        QVERIFY(!QFile::exists(f.dizin() + "/Fis_Raporu/virman_defteri.json"));  // one account, no book
        const RaporSonucu r = rapor("ORNEK", u);
        QCOMPARE(r.yol, f.dizin() + "/Fis_Raporu/ORNEK_banka_aktarim_raporu_2026-04.md");
        QVERIFY(altyapi::para_esit(r.tb, r.ta));
        // The net of the bank account's voucher lines and the change of balance in the statement
        // are computed apart and must meet at the same figure.
        QCOMPARE(r.net102, 964.5);
        QCOMPARE(r.ekstre102, 964.5);
        QCOMPARE(r.bekleyen.size(), 1);  // the formula-like text
        QFile md(r.yol);
        QVERIFY(md.open(QIODevice::ReadOnly));
        const QString metin = QString::fromUtf8(md.readAll());
        QVERIFY(metin.startsWith(QStringLiteral("# ORNEK — Velon Fiş Aktarım Raporu\n")));
        QVERIFY(metin.contains(QStringLiteral("✅ uyumlu")));
        QVERIFY(metin.contains(QStringLiteral("## Fişe yazılmayan hareketler — tutar 0,00 TL")));

        // A second run gives identical cells and an unchanged archive.
        QFile a(hareket_arsivi_yolu(f.dizin()));
        QVERIFY(a.open(QIODevice::ReadOnly));
        const Json arsiv1 = json_oku(a.fileName());
        a.close();
        const UretimSonucu u2 = uret("ORNEK", {}, t.cikti());
        QCOMPARE(hucreler(u2.cikti), c);
        Json arsiv2 = json_oku(a.fileName());
        QCOMPARE(arsiv2["hesaplar"]["102.01.001"]["hareketler"], arsiv1["hesaplar"]["102.01.001"]["hareketler"]);
        // The archive keeps the zero movement as well, hence five entries against four in the
        // vouchers, and the second run adds no duplicates. Only the movement lists are compared,
        // so other fields of the archive may differ between runs.
        QCOMPARE(arsiv2["hesaplar"]["102.01.001"]["hareketler"].size(), size_t(5));
    }

    void donem_ve_uyarilar() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        Json k = ana_kural();
        k["ayarlar"]["donem_aylari"] = Json::array({"2026-05"});
        f.kural_yaz(k);
        f.plan_yaz(PLAN);
        auto l = nisan();
        // The sixth movement is the only one in May. With the period set to 2026-05 it alone
        // reaches the voucher, and the other five, the zero one included, are counted as left out.
        l << test_destek::Hareket3{QDate(2026, 5, 4), "KARTAL NAKLIYAT LOJISTIK ODEME", -100};
        f.ekstre_yaz(FirmaKurucu::zincir(10000, l));
        altyapi::ToplayanCikti t;
        const UretimSonucu u = uret("ORNEK", {}, t.cikti());
        QVERIFY(u.cikti.endsWith("ORNEK_banka_aktarim_2026-05.xlsx"));
        QCOMPARE(u.hareketler.size(), 1);
        QCOMPARE(u.hareketler[0].d_bak, -100.0);
        QVERIFY(t.satirlar().contains(QStringLiteral(
            "  BİLGİ: dönem seçimi 5 hareketi kapsam dışı bıraktı (ayarlar.donem_aylari). Fişe giren aylar: 2026-05")));
        // Another statement file with overlapping movements: the overlap warning.
        f.ekstre_yaz(FirmaKurucu::zincir(10000, l), "Banka_Ekstresi/zz_ekstre.xlsx");
        altyapi::ToplayanCikti t2;
        uret("ORNEK", {}, t2.cikti());
        bool uyari = false;
        // The overlap is counted over the whole file, 6 movements, although the period lets only
        // one of them through.
        for (const QString& s : t2.satirlar()) uyari |= s.startsWith(QStringLiteral("  ⚠ ÇAKIŞAN DÖNEM: bu ekstredeki 6 hareket"));
        QVERIFY(uyari);
        // No movement in the period.
        k["ayarlar"]["donem_aylari"] = Json::array({"2026-09"});
        f.kural_yaz(k);
        // An empty period stops the run instead of producing an empty workbook.
        QVERIFY_THROWS_EXCEPTION(altyapi::MotorDurdu, uret("ORNEK"));
        // All zero.
        k["ayarlar"].erase("donem_aylari");
        f.kural_yaz(k);
        // This replaces the second statement only. The first still holds non-zero movements, so
        // the stop below also shows that the second file is the one being read.
        f.ekstre_yaz(FirmaKurucu::zincir(10000, {{QDate(2026, 4, 1), "BILGI", 0}}), "Banka_Ekstresi/zz_ekstre.xlsx");
        try {
            uret("ORNEK");
            // Reached only if production returns normally; without it, a run that fails to stop
            // would pass the test unnoticed.
            QFAIL("durmadı");
        } catch (const altyapi::MotorDurdu& d) {
            QCOMPARE(d.cumle(), QStringLiteral("HATA: bu hesabın ekstresinde tutarı sıfırdan farklı hareket yok — yazılacak satır kalmadı."));
        }
    }

    // A statement with no movement row at all says so, instead of naming the months it covers.
    void hareketsiz_ekstre() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        f.kural_yaz(ana_kural());
        f.plan_yaz(PLAN);
        f.ekstre_yaz({});
        try {
            uret("ORNEK");
            QFAIL("durmadı");
        } catch (const altyapi::MotorDurdu& d) {
            // The expected sentence is built from the program's own template, so its wording can
            // change freely while the file name in it is still checked.
            QCOMPARE(d.cumle(), HAREKETSIZ_EKSTRE.arg(QStringLiteral("hesap_hareketleri.xlsx")));
        }
    }

    void ek_hesap_ayrimi() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        Json k = ana_kural();
        k["ayarlar"]["ek_hesap_ayristir"] = true;
        f.kural_yaz(k);
        f.plan_yaz(PLAN);
        // Each row gives the amount, then the balance and the overdraft after it. The split
        // follows from the differences: in the second row the balance goes from 300 to 100 and the
        // overdraft from 0 to -300, so -500 divides into -200 and -300. In the third the balance
        // falls by 100 and the debt shrinks by 100, so no money leaves the bank.
        QList<test_destek::EkstreSatiri> s{
            {QDate(2026, 4, 1), "ACILIS", 100, 300, 0},
            {QDate(2026, 4, 2), "KARTAL NAKLIYAT LOJISTIK ODEME", -500, 100, -300},
            {QDate(2026, 4, 3), "KMH AKTARIM", -100, 0, -200}};
        f.ekstre_yaz(s, "Banka_Ekstresi/hesap_hareketleri.xlsx", true);
        const UretimSonucu u = uret("ORNEK");
        const auto c = hucreler(u.cikti);
        // -500: counter debit 500, bank credit 200, overdraft credit 300.
        QCOMPARE(c[3][3], QStringLiteral("320.01.001"));
        QCOMPARE(c[3][7], QStringLiteral("500"));
        QCOMPARE(c[4][3], QStringLiteral("102.01.001"));
        QCOMPARE(c[4][8], QStringLiteral("200"));
        QCOMPARE(c[5][3], QStringLiteral("300.01.001"));
        QCOMPARE(c[5][8], QStringLiteral("300"));
        // Internal move: no counter line, overdraft debit 100, bank credit 100.
        QCOMPARE(c[6][3], QStringLiteral("300.01.001"));
        QCOMPARE(c[6][7], QStringLiteral("100"));
        QCOMPARE(c[7][3], QStringLiteral("102.01.001"));
        QCOMPARE(c[7][8], QStringLiteral("100"));
        // The heading, two lines for the opening movement, three for the split one and two for the
        // internal move: 1 + 2 + 3 + 2 = 8.
        QCOMPARE(c.size(), 8);
    }

    // A May period after an April that closes at 200 / 0: the first May movement takes the
    // balance to 0 and the overdraft to -300. The opening is where April closed, so report,
    // console and audit agree with the vouchers.
    void donem_acilisi_onceki_aydan() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        Json k = ana_kural();
        k["ayarlar"]["ek_hesap_ayristir"] = true;
        k["ayarlar"]["ek_hesap_kodu"] = "300.01.001";
        k["ayarlar"]["donem_aylari"] = Json::array({"2026-05"});
        f.kural_yaz(k);
        f.plan_yaz(PLAN);
        const QList<test_destek::EkstreSatiri> s{
            {QDate(2026, 4, 2), "DENIZ YILDIZ PAZARLAMA TAHSILAT", 100, 300, 0},
            {QDate(2026, 4, 20), "HESAP ISLETIM UCRETI", -100, 200, 0},
            {QDate(2026, 5, 3), "KARTAL NAKLIYAT LOJISTIK ODEME", -500, 0, -300}};
        f.ekstre_yaz(s, "Banka_Ekstresi/hesap_hareketleri.xlsx", true);
        const UretimSonucu u = uret("ORNEK");
        QCOMPARE(u.ACILIS_BAK, 200.0);
        QCOMPARE(u.ACILIS_EK, 0.0);
        const RaporSonucu r = rapor("ORNEK", u);
        // Only the balance side counts here, 0 - 200 = -200. The other 300 of the 500 paid out
        // belongs to the overdraft account.
        QCOMPARE(r.net102, -200.0);
        QCOMPARE(r.ekstre102, -200.0);
        QFile md(r.yol);
        QVERIFY(md.open(QIODevice::ReadOnly));
        const QString metin = QString::fromUtf8(md.readAll());
        QVERIFY2(!metin.contains(QStringLiteral("⚠️ fark")), qPrintable(metin));
        QVERIFY(metin.contains(QStringLiteral("| 102.01.001 dönem hareketi | -200,00 | -200,00 | ✅ uyumlu |")));
        QVERIFY(metin.contains(
            QStringLiteral("- Açılış vadesiz bakiye **200,00 TL**, açılış ek hesap borcu **0,00 TL**")));
        // The statement holds the overdraft as -300, while the report states it as a debt and
        // prints it without the sign.
        QVERIFY(metin.contains(
            QStringLiteral("- Kapanış vadesiz bakiye **0,00 TL**, kapanış ek hesap borcu **300,00 TL**")));
        const denetim::DenetimSonucu d = denetim::denetle("ORNEK");
        // Stays false if the control is absent from the audit, so a renamed or dropped control
        // fails the test just as a wrong status or summary does.
        bool mutabik = false;
        for (const denetim::Kontrol& x : d.D.sonuclar)
            if (x.ad == QStringLiteral("Banka hesabı mutabakatı"))
                mutabik = x.durum == denetim::OK &&
                          x.ozet == QStringLiteral("102.01.001 dönem hareketi -200,00 TL = ekstre bakiye değişimi");
        QVERIFY(mutabik);

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The root set above lives only in this process, so the child process has to get the same
        // folder through its environment.
        env.insert("VELON_VERI_KOKU", kok.veri_koku());
        p.setProcessEnvironment(env);
        p.start(komut(), {"ORNEK"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput())
                    .split(u'\n')
                    .contains(QStringLiteral("102 net: -200,00 | ekstre: -200,00")));
    }

    // Text from the rules that holds "%1" is written as it is, not filled again by the next value.
    void rapor_metindeki_yuzde() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        Json k = ana_kural();
        // The order number and name of the rule form the label in the report, K3 and "%1
        // KAMPANYA". Filling a template with QString::arg one value at a time would take the %1
        // inside the name for the next placeholder.
        k["kurallar"].push_back(js(R"({"sira":3,"ad":"%1 KAMPANYA","tip":"icerir","anahtarlar":["KAMPANYA"],
                                       "hesap":"780.01.001","hesap_adi":"FINANSMAN GIDERLERI"})"));
        f.kural_yaz(k);
        f.plan_yaz(PLAN);
        f.ekstre_yaz(FirmaKurucu::zincir(1000, {{QDate(2026, 4, 3), "KAMPANYA ODEMESI", -50}}));
        const RaporSonucu r = rapor("ORNEK", uret("ORNEK"));
        QFile md(r.yol);
        QVERIFY(md.open(QIODevice::ReadOnly));
        const QString metin = QString::fromUtf8(md.readAll());
        QVERIFY2(metin.contains(QStringLiteral("| K3 %1 KAMPANYA | 1 | -50,00 |")), qPrintable(metin));
    }

    void iki_hesap_virman() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        f.kural_yaz(ana_kural());
        Json ek = FirmaKurucu::ana_kural("102.01.002", "Ek Banka - TR000001000123456789012345", "320.99", "ORNEK", "2");
        const QString ek_yol = f.kural_yaz(ek, "banka_aktarim_kurallari_ek_banka.json");
        f.plan_yaz(PLAN);
        // The account number in the description has spaces while the one in the second account's
        // name has none; they must still match for the movement to be booked straight to
        // 102.01.002.
        f.ekstre_yaz(FirmaKurucu::zincir(10000, {{QDate(2026, 4, 10), "VIRMAN TR00 0001 0001 2345 6789 0123 45", -5000},
                                                 {QDate(2026, 4, 11), "HESAP ISLETIM", -10}}));
        f.ekstre_yaz(FirmaKurucu::zincir(0, {{QDate(2026, 4, 12), "GELEN HAVALE TR00 0006 4000 0000 0000 0000 01", 5000},
                                             {QDate(2026, 4, 20), "KARTAL NAKLIYAT LOJISTIK ODEME", -100}}),
                     "Banka_Ekstresi/102.01.002/ek.xlsx");
        // The first account has to run first: it books the transfer and records it in the book,
        // and that record is what lets the second account recognise its own side.
        const UretimSonucu a = uret("ORNEK");
        QCOMPARE(a.hareketler[0].hesap, QStringLiteral("102.01.002"));
        QCOMPARE(a.hareketler[0].virman_kod, QStringLiteral("102.01.002"));
        const auto defter = virman_defteri_oku(f.dizin());
        QCOMPARE(defter.size(), 1);
        QCOMPARE(json_metin(defter[0]["yazan"]), QStringLiteral("102.01.001"));
        const UretimSonucu b = uret("ORNEK", ek_yol);
        // The incoming 5000 is the other side of the transfer and is left out, or the money would
        // be booked twice. It matches although it is dated 12 April and the outgoing side 10
        // April.
        QCOMPARE(b.atlananlar.size(), 1);
        QCOMPARE(b.hareketler.size(), 1);
        QVERIFY(b.cikti.endsWith("ORNEK_banka_aktarim_2026-04__102.01.002.xlsx"));
        QCOMPARE(b.hareketler[0].fis_no, QStringLiteral("20042026-2"));
        // The counter starts at 0001 for the remaining movement, so the skipped transfer uses up
        // no number. The suffix 2 ends both the voucher and the document number.
        QCOMPARE(b.hareketler[0].evrak_no, QStringLiteral("20260420-0001-2"));
        // Running A again leaves one set of A's records.
        uret("ORNEK");
        QCOMPARE(virman_defteri_oku(f.dizin()).size(), 1);
        // An extra account without suffix is stopped.
        ek["ayarlar"].erase("fis_eki");
        f.kural_yaz(ek, "banka_aktarim_kurallari_ek_banka.json");
        QVERIFY_THROWS_EXCEPTION(altyapi::MotorDurdu, uret("ORNEK", ek_yol));
    }

    void komut_satiri() {
        GeciciKok kok;
        FirmaKurucu bos(kok.veri_koku(), "BOS");
        // One process object serves all the runs below; the environment set on it applies to each
        // start, and each run must finish before the next begins.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELON_VERI_KOKU", kok.veri_koku());
        p.setProcessEnvironment(env);
        p.start(komut(), {});
        QVERIFY(p.waitForFinished(30000));
        // Exit code 2 means wrong usage, while 1 means that a run was stopped with a message.
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).startsWith(QStringLiteral("Kullanım: banka_aktarim")));
        p.start(komut(), {".."});  // a refused key is a stop
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1);
        // The folder is emptied and created again so that the check at the end of this block can
        // show that a stopped run leaves nothing behind in it.
        QDir(bos.dizin()).removeRecursively();
        QDir().mkpath(bos.dizin());
        p.start(komut(), {"BOS"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()).trimmed(),
                 QStringLiteral("HATA: firma kural dosyası bulunamadı (banka_aktarim_kurallari.json — firma kökünde ya "
                                "da %1 altında): %2")
                     .arg(QDir::toNativeSeparators(QStringLiteral("Firma_Ozel_Kurallar/")), bos.dizin()));
        QVERIFY(QDir(bos.dizin()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        f.kural_yaz(ana_kural());
        f.plan_yaz(PLAN);
        f.ekstre_yaz(FirmaKurucu::zincir(10000, nisan()));
        p.start(komut(), {"ORNEK"});
        QVERIFY(p.waitForFinished(30000));
        const QStringList satirlar = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
        // The lines below are checked by position, so a line added to or removed from the summary
        // shifts all the later indexes.
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(satirlar[0], QStringLiteral("Hareket : 4"));
        QCOMPARE(satirlar[1], QStringLiteral("Fiş no  : 28042026"));
        // Both totals are the sum of the absolute amounts, 1500 + 2500 + 10 + 25.50 = 4035.50,
        // since each movement is written once as debit and once as credit.
        QCOMPARE(satirlar[2], QStringLiteral("Borç    : 4.035,50"));
        QCOMPARE(satirlar[3], QStringLiteral("Alacak  : 4.035,50"));
        QCOMPARE(satirlar[4], QStringLiteral("Denge   : OK"));
        QCOMPARE(satirlar[5], QStringLiteral("Dengesiz fiş: yok"));
        // The one movement that no rule matched, the formula-like text, is booked to 320.99.
        QCOMPARE(satirlar[6], QStringLiteral("320.99 -> 1 hareket"));
        QCOMPARE(satirlar[7], QStringLiteral("102 net: 964,50 | ekstre: 964,50"));
        QCOMPARE(satirlar[8], QString());
        QCOMPARE(satirlar[9], QStringLiteral("HESAP                    BORÇ         ALACAK         BAKİYE"));
        // The credit is the sum of the three payments, 1500 + 10 + 25.50 = 1535.50, and 2500 -
        // 1535.50 gives the balance of 964.50. Column widths are part of the comparison.
        QCOMPARE(satirlar[10], QStringLiteral("102.01.001           2.500,00       1.535,50         964,50  Ana Banka"));
        QVERIFY(satirlar.contains(QStringLiteral("XLSX  : ") + f.dizin() + "/Fis_Raporu/ORNEK_banka_aktarim_2026-04.xlsx"));
    }
};

QTEST_GUILESS_MAIN(TstUretim)
#include "tst_uretim.moc"
