/*
 * Checks the bank reconciliation, which compares a statement with the sub-ledger and explains the
 * difference through overdraft use, transfers and generated vouchers. Each test builds a company
 * in a temporary data root, writes the input workbooks it needs, then runs the command line entry
 * or calls the module's functions directly. Results are read back from the returned record, the
 * captured output lines and the files in the report folder. The data root is process-wide state,
 * so it is set before each test function runs.
 */
#include "Altyapi/cikti.h"
#include "Altyapi/motor_durdu.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Banka_Aktarim/kmh.h"
#include "Banka_Aktarim/mutabakat.h"
#include "Fis_Ortak/fis_yazici.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/mutabakat_kurucu.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

using namespace banka_aktarim;
using namespace banka_aktarim::mutabakat_modulu;
using test_destek::EkstreSatiri;
using test_destek::FirmaKurucu;
using test_destek::Hareket3;

namespace {

const QString BANKA = QStringLiteral("102.01.001");

// One run of the command line entry: its return code and the lines it sent to the two outputs. The
// code starts at -1, a value no test expects, so an unfilled record cannot pass for a finished
// run.
struct Kosu {
    int kod = -1;
    QStringList cikti, hata;
};

// Runs the module's entry point inside the test process with two collecting outputs in place of
// the console. The first list element stands where the program name goes, so `arg` begins with
// what a user would type after it.
Kosu komut(const QStringList& arg) {
    altyapi::ToplayanCikti c, h;
    Kosu k;
    k.kod = mutabakat_modulu::main(QStringList{"banka_aktarim_mutabakat"} + arg, c.cikti(), h.cikti());
    k.cikti = c.satirlar();
    k.hata = h.satirlar();
    return k;
}

// Gives an empty text when the file cannot be opened. A check that something is absent from a
// report therefore proves little by itself; the tests first require some text that must be there.
QString oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Every text and number of a sheet, row by row ("|" between cells).
QStringList sayfa_metni(const QString& yol, const QString& ad) {
    // Stays empty both when the workbook does not open and when it has no sheet of that name, so a
    // wrong path shows up as a failed comparison and not as a crash.
    QStringList l;
    auto k = altyapi::XlsxKitap::ac(yol);
    if (!k) return l;
    auto s = k->sayfa(ad);
    if (!s) return l;
    for (const auto& r : s->satirlar) {
        QStringList h;
        for (const auto& c : r) h << c.yazi();
        l << h.join(u'|');
    }
    return l;
}

// Every file under `kok`, relative, sorted.
QStringList agac(const QString& kok) {
    QStringList l;
    // Hidden files are listed too, so a stray dot file would also show up as a difference.
    // Directories are left out: an empty folder that appears between two calls goes unnoticed.
    QDirIterator it(kok, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) l << QDir(kok).relativeFilePath(it.next());
    // The iterator promises no order, and two listings are compared as lists, so they must be
    // sorted to be equal for equal trees.
    l.sort();
    return l;
}

QStringList sayfa_adlari(const QString& yol) {
    auto k = altyapi::XlsxKitap::ac(yol);
    return k ? k->sayfa_adlari() : QStringList();
}

// A statement movement with a signed amount: positive is money in, negative is money out.
Hareket hareket(const QDate& g, double tutar, const QString& aciklama = QStringLiteral("X")) {
    Hareket h;
    h.tarih = gun_tarihi(g);
    h.tutar = tutar;
    h.aciklama = aciklama;
    return h;
}

// A sub-ledger line as the matching sees it. The day is not passed in but taken from the
// description, as with a file that was read: "03/04/2026 X" gives 3 April, while "TAHSILAT" leaves
// the day empty.
MuavinSatiri msatir(const QString& aciklama, double borc, double alacak) {
    MuavinSatiri s;
    s.aciklama = aciklama;
    s.borc = borc;
    s.alacak = alacak;
    s.gun = _gun_ayikla(aciklama);
    return s;
}

} // namespace

// Fixture whose temporary root and company builder are shared by the test functions. A test that
// needs a company calls firma() first, because the path helpers go through `f_`.
class TstMutabakat : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // Declared after the root so that it is destroyed first: members go in reverse order, and the
    // builder works inside the root's folder.
    std::unique_ptr<FirmaKurucu> f_;

    // Sets up a company with one bank account, its rules and an account plan. `krediler` become
    // the accounts under 300.01, from which the overdraft's loan account is found: one entry is
    // picked without a setting, two make the run stop. The returned reference points into `f_` and
    // is valid until the next call replaces the builder.
    FirmaKurucu& firma(const QString& ad, const QStringList& krediler = {"300.01.001"}) {
        f_ = std::make_unique<FirmaKurucu>(kok_->veri_koku(), ad);
        f_->kural_yaz(FirmaKurucu::ana_kural(BANKA, "Ana Banka - TR00", "320.99", ad));
        QList<QPair<QString, QString>> plan{{BANKA, "ANA BANKA"}, {"320.99", "BEKLEYEN"}, {"300.01", "BANKA KREDİLERİ"}};
        for (const QString& k : krediler) plan.append({k, "KMH " + k});
        f_->plan_yaz(plan);
        return *f_;
    }
    QString rapor_dizini() const { return QDir(f_->dizin()).filePath(ALT_RAPOR); }
    // A folder that does not exist gives an empty list, so this also serves to show that a refused
    // run produced no report.
    QStringList raporlar() const { return QDir(rapor_dizini()).entryList(QDir::Files); }

    // The ordinary month, chained from an opening balance of 1.000,00: 750,00, then 2.000,00,
    // 1.600,00 and finally 1.587,50. The balance never goes below zero, so no overdraft arises.
    // Money in is 1.250,00 and money out 250 + 400 + 12,50 = 662,50, the totals the tests look
    // for.
    static QList<EkstreSatiri> nisan() {
        return FirmaKurucu::zincir(1000.0, {{QDate(2026, 4, 3), "KIRA ODEMESI", -250.0},
                                            {QDate(2026, 4, 10), "TAHSILAT ALFA", 1250.0},
                                            {QDate(2026, 4, 20), "EFT GIDEN BETA", -400.0},
                                            {QDate(2026, 4, 28), "BSMV", -12.5}});
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and before each row of a data-driven one, so no
    // row sees the files of another. The module looks companies up by name under the root set
    // here; without that call the runs would search somewhere else. A failed check here keeps the
    // test function from running.
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        QVERIFY(kok_->gecerli());
        KOK_ayarla(kok_->veri_koku());
    }

    // The plain good case: the sub-ledger is made from the same rows as the statement and has the
    // matching opening balance of 1.000,00, so code 0 and a zero difference are expected in the
    // console text, the workbook and the report alike.
    void muavin_fise_esit_mutabik() {
        FirmaKurucu& f = firma("ESIT");
        const auto ekstre = nisan();
        f.ekstre_yaz(ekstre);
        test_destek::muavin_xlsx_yaz(f.dizin() + "/Muavin/muavin.xlsx", "102.01.001 ANA BANKA",
                                     test_destek::velon_satirlari(ekstre), 1000.0);
        const Kosu k = komut({"ESIT"});
        QVERIFY2(k.kod == 0, qPrintable(k.cikti.join('\n') + k.hata.join('\n')));
        QCOMPARE(k.cikti.value(0), QString(72, u'='));
        QCOMPARE(k.cikti.value(1), QStringLiteral("ESIT — BANKA MUTABAKATI  (102.01.001 · 2026-04)"));
        QVERIFY(k.cikti.contains(QStringLiteral("Muavin  : borç 1.250,00 · alacak 662,50  (4 kayıt)")));
        QVERIFY(k.cikti.contains(QStringLiteral("MUTABIK — muavin ile ekstre birebir örtüşüyor, bakiye farkı yok.")));
        const QString xlsx = QDir(rapor_dizini()).filePath("ESIT_banka_mutabakat_2026-04.xlsx");
        const QString md = QDir(rapor_dizini()).filePath("ESIT_banka_mutabakat_raporu_2026-04.md");
        QVERIFY(k.cikti.contains("Excel   : " + xlsx));
        QVERIFY(k.cikti.contains("Rapor   : " + md));
        // No overdraft means no word about it on the console; the report, in contrast, says in a
        // sentence that there was none.
        QVERIFY(!k.cikti.join('\n').contains("KMH"));
        // Only the summary sheet, ending with the balance difference.
        QCOMPARE(sayfa_adlari(xlsx), QStringList{"Mutabakat Özeti"});
        const QStringList oz = sayfa_metni(xlsx, "Mutabakat Özeti");
        QCOMPARE(oz.first(), QStringLiteral("ESIT — 102.01.001 Ana Banka"));
        // Also fixes the order of the sheet: the balance difference must stay the last row, since
        // the row is looked up by position.
        QCOMPARE(oz.last(), QStringLiteral("BAKİYE FARKI|0"));
        QVERIFY(oz.contains("Muavin: muavin.xlsx"));
        const QString rapor = oku(md);
        QVERIFY(rapor.startsWith("# ESIT — BANKA MUTABAKAT RAPORU\n\n- **Banka hesabı:** 102.01.001 Ana Banka\n"));
        QVERIFY(rapor.contains("- **Muavin:** `muavin.xlsx` (hesap 102.01.001)\n"));
        QVERIFY(rapor.contains("| Giriş / Borç | 1.250,00 | 1.250,00 | 0,00 |"));
        QVERIFY(rapor.contains("Ekstrede ek hesap (KMH) bakiyesi yok ya da hep sıfır"));
        // Section D lists unmatched movements and is left out entirely when there are none.
        QVERIFY(!rapor.contains("## D."));
        QVERIFY(rapor.endsWith("## Sonuç\n\nMUTABIK — muavin ile ekstre birebir örtüşüyor, bakiye farkı yok.\n"));
    }

    // One outflow is missing from the sub-ledger. Its balance stays at 1.000 + 1.250 - 262,50 =
    // 1.987,50 against the statement's 1.587,50, so the difference is sub-ledger minus statement,
    // +400,00. With no transfer, overdraft or voucher to account for it, the whole amount stays
    // unexplained and the code is 1.
    void muavinde_eksik_satir() {
        FirmaKurucu& f = firma("EKSIK");
        const auto ekstre = nisan();
        f.ekstre_yaz(ekstre);
        auto satirlar = test_destek::velon_satirlari(ekstre);
        satirlar.removeAt(2);  // the 400,00 outflow of 20 April
        test_destek::muavin_xlsx_yaz(f.dizin() + "/Muavin/muavin.xlsx", "102.01.001 ANA BANKA", satirlar, 1000.0);
        const Kosu k = komut({"EKSIK"});
        QCOMPARE(k.kod, 1);
        QVERIFY(k.cikti.contains("Bakiye  : muavin 1.987,50 · ekstre 1.587,50 · FARK 400,00"));
        QVERIFY(k.cikti.contains("Fark 400,00 TL; açıklanamayan kısım 400,00 TL. Eşleşmeyen hareket listelerine ve uyarılara bakın."));
        // No generated bank voucher: the classification says it could not look.
        QVERIFY(k.cikti.join('\n').contains("UYARI: Bu hesabın üretilmiş banka fişi bulunamadı (EKSIK_banka_aktarim_2026-04.xlsx)"));
        const QString xlsx = QDir(rapor_dizini()).filePath("EKSIK_banka_mutabakat_2026-04.xlsx");
        QCOMPARE(sayfa_adlari(xlsx), (QStringList{"Mutabakat Özeti", "Eşleşmeyen Hareketler"}));
        // The amount keeps the statement's sign, so an outflow is listed as -400. The comparison
        // covers the whole sheet, which also shows that the three matched movements are not on it.
        QCOMPARE(sayfa_metni(xlsx, "Eşleşmeyen Hareketler"),
                 (QStringList{"Taraf|Tarih|Tutar|Açıklama", "Ekstrede var, muavinde yok|20.04.2026|-400|EFT GIDEN BETA"}));
        const QString rapor = oku(QDir(rapor_dizini()).filePath("EKSIK_banka_mutabakat_raporu_2026-04.md"));
        QVERIFY(rapor.contains("## D. Eşleşmeyen hareketler\n\n**Ekstrede olup muavinde bulunamayanlar (1):**\n\n"
                               "- 20.04.2026 · -400,00 TL · EFT GIDEN BETA\n\n**Muavinde olup ekstrede bulunamayanlar (0):**\n"));
    }

    // Without a sub-ledger and without overdraft use there is nothing to reconcile: the run stops
    // with the same sentence the sub-ledger search gives, on the error output, and leaves no
    // report. Compare the case with a negative balance below, where the run goes on by itself.
    void muavin_yok_kmh_yok() {
        FirmaKurucu& f = firma("YOK");
        f.ekstre_yaz(nisan());
        const Kosu k = komut({"YOK"});
        QCOMPARE(k.kod, 1);
        QCOMPARE(k.hata.join('\n'), muavin_yok_cumlesi(QDir(f.dizin()).filePath("Muavin")));
        QVERIFY(raporlar().isEmpty());
        // Asked for explicitly, the mode without a sub-ledger runs and carries no warning 1; its
        // status sentence does not claim that a sub-ledger matched.
        const MutabakatKaydi M = calistir("YOK", {}, {}, true, true);
        QVERIFY(M.muavinsiz);
        QVERIFY(M.uyarilar.isEmpty());
        QVERIFY(temiz(M));
        QVERIFY(!durum_metni(M).contains("muavin ile ekstre birebir örtüşüyor"));
        QVERIFY(durum_metni(M).startsWith("MUTABIK (muavinsiz)"));
        // An unreadable workbook would pass this check as well, because it has no sheet names; the
        // next check reads the summary sheet of the same file and rules that out.
        QVERIFY(!sayfa_adlari(M.xlsx_yolu).contains("Eşleşmeyen Hareketler"));
        QVERIFY(sayfa_metni(M.xlsx_yolu, "Mutabakat Özeti")
                    .contains("Muavin: YÜKLENMEDİ — üretilen fiş ekstrenin aynısı varsayıldı (muavinsiz mutabakat)"));
    }

    // The statement carries the overdraft in a column of its own, and its balance does not follow
    // the movements: the payment of 500 on 15 April leaves the balance at 0 and takes the
    // overdraft to -500. The sub-ledger, opening at 100, ends at 100 - 100 - 500 + 200 = -300
    // while the statement shows 200. That gap of 500 is exactly the overdraft use, so the run
    // still returns 0.
    void ek_hesap_sutunu_kmh_fisi() {
        FirmaKurucu& f = firma("KMHSUTUN");
        const QList<EkstreSatiri> ekstre{{QDate(2026, 4, 10), "KIRA", -100, 0, 0},
                                         {QDate(2026, 4, 15), "TEDARIKCI ODEME", -500, 0, -500},
                                         {QDate(2026, 4, 30), "TAHSILAT", 200, 200, -500}};
        f.ekstre_yaz(ekstre, "Banka_Ekstresi/hesap_hareketleri.xlsx", true);
        test_destek::muavin_xlsx_yaz(f.dizin() + "/Muavin/muavin.xlsx", "102.01.001 ANA BANKA",
                                     test_destek::velon_satirlari(ekstre), 100.0);
        const Kosu k = komut({"KMHSUTUN"});
        QVERIFY2(k.kod == 0, qPrintable(k.cikti.join('\n') + k.hata.join('\n')));
        QVERIFY(k.cikti.contains("KMH     : kullanım 500,00 · geri ödeme 0,00 · borç 0,00 -> 500,00"));
        const QString fis = QDir(rapor_dizini()).filePath("KMHSUTUN_kmh_aktarim_2026-04.xlsx");
        QVERIFY(k.cikti.contains("KMH fişi: " + fis + "  (30042026-99)"));
        QVERIFY(k.cikti.join('\n').contains("Kalan 500,00 TL ekstrede satırsız KMH kullanımıdır; üretilen KMH fişi "
                                            "(KMHSUTUN_kmh_aktarim_2026-04.xlsx)"));
        // Usage: bank debit, loan-account credit, on the usage day, voucher on the month's reference day.
        auto kitap = altyapi::XlsxKitap::ac(fis);
        // The checks below dereference the workbook and the sheet, so both are verified first; a
        // failed check returns from the test.
        QVERIFY(kitap);
        auto s = kitap->etkin();
        QVERIFY(s);
        QCOMPARE(s->hucre(1, 0).yazi(), QStringLiteral("30042026-99"));
        QCOMPARE(s->hucre(1, 3).yazi(), BANKA);
        QCOMPARE(s->hucre(1, 4).yazi(), QStringLiteral("20260415-0001-99"));
        QCOMPARE(s->hucre(1, 5).yazi(), QStringLiteral("2026-04-15"));
        // Cell positions count from zero and row 0 is the header. Of the columns used here, 3 is
        // the account, 4 the document number, 5 the day of the movement, 7 the debit and 8 the
        // credit. The pair must balance: 500 debit in row 1, 500 credit in row 2.
        QCOMPARE(s->hucre(1, 7).sayi(), 500.0);
        QCOMPARE(s->hucre(2, 3).yazi(), QStringLiteral("300.01.001"));
        QCOMPARE(s->hucre(2, 8).sayi(), 500.0);
        const QString xlsx = QDir(rapor_dizini()).filePath("KMHSUTUN_banka_mutabakat_2026-04.xlsx");
        QVERIFY(sayfa_adlari(xlsx).contains("Eksik KMH Kayıtları"));
        const QStringList kmh = sayfa_metni(xlsx, "Eksik KMH Kayıtları");
        QCOMPARE(kmh.value(0), QStringLiteral("Tarih|KMH Kullanımı (102.01.001 BORÇ / 300.01.001 ALACAK)|KMH Geri Ödemesi "
                                              "(muavinde mevcut)|KMH Kapaması (300.01.001 BORÇ / 102.01.001 ALACAK)|Net KMH "
                                              "Borç Değişimi"));
        QCOMPARE(kmh.value(1), QStringLiteral("15.04.2026|500|0|0|500"));
        QCOMPARE(kmh.value(2), QStringLiteral("TOPLAM|500|0|0|500"));
        const QString rapor = oku(QDir(rapor_dizini()).filePath("KMHSUTUN_banka_mutabakat_raporu_2026-04.md"));
        QVERIFY(rapor.contains("## C. KMH (Ek Hesap) analizi"));
        QVERIFY(rapor.contains("### Üretilen KMH fişi\n\n`KMHSUTUN_kmh_aktarim_2026-04.xlsx`\n\n- 1 günlük kullanım kaydı · fişler: 30042026-99\n"));
        QVERIFY(rapor.contains("| Doğrulama: kullanım − ödeme = borç artışı | 500,00 − 0,00 = 500,00 |"));
        QVERIFY(rapor.contains("| Tarih | Kullanım (eksik) | Geri ödeme (mevcut) | Net |"));
    }

    // Here the statement has no overdraft column, and use is derived from the balance going below
    // zero: 100 - 350 = -250 is a use of 250. The inflow of 200 closes 200 of it, and of the next
    // 450 only the remaining 50 is needed, so 200 + 50 = 250 is closed. Overdraft use is also what
    // lets the run continue without a sub-ledger although the caller did not ask for it.
    void negatif_bakiye_muavinsiz_otomatik() {
        FirmaKurucu& f = firma("NEGATIF");
        f.ekstre_yaz(FirmaKurucu::zincir(100.0, {{QDate(2026, 4, 2), "ODEME", -350.0},
                                                 {QDate(2026, 4, 3), "TAHSILAT", 200.0},
                                                 {QDate(2026, 4, 4), "TAHSILAT 2", 450.0}}));
        const MutabakatKaydi M = calistir("NEGATIF");
        QVERIFY(M.muavinsiz);
        QVERIFY(M.uyarilar.value(0).startsWith("Muavin yüklenmedi — ek hesap (KMH) kullanımı görüldüğü için"));
        QCOMPARE(M.kmh_kullanim, 250.0);
        QCOMPARE(M.kmh_kapama, 250.0);
        QCOMPARE(M.aciklanamayan, 0.0);
        QVERIFY(temiz(M));
        QVERIFY(durum_metni(M).startsWith("Ek hesap (KMH) kullanımı fişe çevrildi — üretilen KMH fişi (NEGATIF_kmh_aktarim_2026-04.xlsx)"));
        QVERIFY(durum_metni(M).contains("dönem sonunda KMH borcu kalmıyor"));
        auto kitap = altyapi::XlsxKitap::ac(M.kmh_fis_yolu);
        QVERIFY(kitap);
        auto s = kitap->etkin();
        QVERIFY(s);
        QCOMPARE(s->satir_sayisi(), 1 + 2 + 2 + 2);  // usage on 2 April, closing on 3 and 4 April
        QCOMPARE(s->hucre(3, 6).yazi(), KMH_KAPAMA_ACIKLAMA);
        QCOMPARE(s->hucre(3, 3).yazi(), QStringLiteral("300.01.001"));  // closing: loan account debit
        // The first closing takes the full inflow of 3 April, since 200 is less than the 250 owed;
        // the pair of 4 April would carry 50.
        QCOMPARE(s->hucre(3, 7).sayi(), 200.0);
        QCOMPARE(s->hucre(4, 3).yazi(), BANKA);
        QCOMPARE(s->hucre(4, 8).sayi(), 200.0);
        const QString rapor = oku(M.rapor_yolu);
        QVERIFY(rapor.contains("| Tarih | Kullanım (eksik) | Geri ödeme (mevcut) | Kapama (eksik) | Net |"));
        QVERIFY(rapor.contains("- Satırsız kapamalar TERS yönde yazıldı: **300.01.001 borç / 102.01.001 alacak**"));
        QVERIFY(rapor.contains("kredi borcu 300.01.001 hesabında görünsün."));
    }

    // A May period without a sub-ledger after an April that closes at 200 / 0: the first May
    // movement takes the balance to 0 and the overdraft to -300. That is 300 of overdraft use
    // from an opening of 200, not a period that opened with 300 of debt.
    void muavinsiz_donem_onceki_aydan_acilir() {
        FirmaKurucu& f = firma("MAYIS");
        Json k = FirmaKurucu::ana_kural(BANKA, "Ana Banka - TR00", "320.99", "MAYIS");
        k["ayarlar"]["donem_aylari"] = Json::array({"2026-05"});
        f.kural_yaz(k);
        f.ekstre_yaz({{QDate(2026, 4, 2), "TAHSILAT", 100, 300, 0},
                      {QDate(2026, 4, 20), "BSMV", -100, 200, 0},
                      {QDate(2026, 5, 3), "TEDARIKCI ODEME", -500, 0, -300}},
                     "Banka_Ekstresi/hesap_hareketleri.xlsx", true);
        const MutabakatKaydi M = calistir("MAYIS");
        QVERIFY(M.muavinsiz);
        QCOMPARE(M.donem, QStringLiteral("2026-05"));
        // The opening is the April closing balance, not a figure worked back from the first May
        // row. From 200 the payment of 500 needs 300 of overdraft, so use equals the rise in debt
        // from 0 to 300 and nothing is left unexplained.
        QCOMPARE(M.devir_net, 200.0);
        QCOMPARE(M.kmh_borc_ilk, 0.0);
        QCOMPARE(M.kmh_kullanim, 300.0);
        QCOMPARE(M.kmh_borc_son, 300.0);
        QCOMPARE(M.kmh_gunluk, (QList<KmhGunu>{{QDate(2026, 5, 3), 300, 0, 0}}));
        QCOMPARE(M.aciklanamayan, 0.0);
        QVERIFY(M.kmh_fisi_uygun);
    }

    // With two possible loan accounts the module must not choose one itself. The stop names both
    // candidates and the setting that decides between them, and it comes before any report is
    // written.
    void iki_kredi_hesabi_durur() {
        FirmaKurucu& f = firma("IKIKREDI", {"300.01.001", "300.01.002"});
        f.ekstre_yaz(FirmaKurucu::zincir(100.0, {{QDate(2026, 4, 2), "ODEME", -350.0}}));
        const Kosu k = komut({"IKIKREDI"});
        QCOMPARE(k.kod, 1);
        const QString d = k.hata.join('\n');
        QVERIFY2(d.contains("300.01.001") && d.contains("300.01.002") && d.contains("ayarlar.ek_hesap_kodu"), qPrintable(d));
        QVERIFY2(raporlar().isEmpty(), qPrintable(raporlar().join(',')));
    }

    // Each row gives the two sides and how many entries should remain unmatched on each. Debit
    // pairs with money in and credit with money out. A line dated 9 April still matches a movement
    // of 3 April, because the second pass ignores the day; the direction is never ignored, and one
    // line serves one movement only.
    void eslestirme_data() {
        QTest::addColumn<QList<Hareket>>("ekstre");
        QTest::addColumn<QList<MuavinSatiri>>("muavin");
        QTest::addColumn<int>("ekstre_fazla");
        QTest::addColumn<int>("muavin_fazla");
        const QDate g(2026, 4, 3);
        QTest::newRow("ayni gun") << QList<Hareket>{hareket(g, 1250)}
                                  << QList<MuavinSatiri>{msatir("03/04/2026-20260403-0001-X", 1250, 0)} << 0 << 0;
        QTest::newRow("tarihsiz ikinci gecis") << QList<Hareket>{hareket(g, 1250)}
                                               << QList<MuavinSatiri>{msatir("TAHSILAT", 1250, 0)} << 0 << 0;
        QTest::newRow("baska gun ikinci gecis") << QList<Hareket>{hareket(g, 1250)}
                                                << QList<MuavinSatiri>{msatir("09/04/2026 X", 1250, 0)} << 0 << 0;
        QTest::newRow("alacak girisle eslesmez") << QList<Hareket>{hareket(g, 1250)}
                                                 << QList<MuavinSatiri>{msatir("03/04/2026 X", 0, 1250)} << 1 << 1;
        QTest::newRow("iki cikis bir alacak") << QList<Hareket>{hareket(g, -500), hareket(g, -500)}
                                              << QList<MuavinSatiri>{msatir("03/04/2026 X", 0, 500)} << 1 << 0;
        // A line with both amounts counts as two entries, +100 and -40. The first finds its
        // movement, the second is left over.
        QTest::newRow("iki yonlu satir") << QList<Hareket>{hareket(g, 100)}
                                         << QList<MuavinSatiri>{msatir("03/04/2026 X", 100, 40)} << 0 << 1;
        // An amount that rounds to 0,00 is not reported as missing from the sub-ledger.
        QTest::newRow("sifir hareket fazla degil") << QList<Hareket>{hareket(g, 0.004)} << QList<MuavinSatiri>{} << 0 << 0;
    }
    void eslestirme() {
        QFETCH(QList<Hareket>, ekstre);
        QFETCH(QList<MuavinSatiri>, muavin);
        QFETCH(int, ekstre_fazla);
        QFETCH(int, muavin_fazla);
        Muavin m;
        m.satirlar = muavin;
        const auto [ef, mf] = karsilastir(ekstre, m);
        QCOMPARE(int(ef.size()), ekstre_fazla);
        QCOMPARE(int(mf.size()), muavin_fazla);
        // Reached only after the size check above has passed, so the index is valid for this row.
        // It confirms that the leftover is the credit half, with the sign of money out.
        if (QByteArray(QTest::currentDataTag()) == "iki yonlu satir") QCOMPARE(mf[0].tutar, -40.0);
    }

    // Unmatched statement movements are sorted into those booked by another account's transfer,
    // those already in this account's generated voucher, and the rest. A transfer must have the
    // opposite sign: -5.000 written by the other account explains +5.000 here. Each entry ends in
    // one class, and a class keeps the order of the input.
    void fazla_siniflari() {
        FirmaKurucu& f = firma("SINIF");
        // Transfer book: A booked -5.000 to this account on 10 April; a malformed record
        // before it is passed over alone; a record aimed at another account explains nothing.
        Json kitap{{"surum", 1}, {"kayitlar", Json::array()}};
        kitap["kayitlar"].push_back(Json{{"yazan", "102.01.002"}, {"karsi", "102.01.001"}, {"tarih", "2026-04-10"}, {"tutar", "bozuk"}});
        kitap["kayitlar"].push_back(Json{{"yazan", "102.01.002"}, {"karsi", "102.01.001"}, {"tarih", "2026-04-10"}, {"tutar", -5000.0}});
        kitap["kayitlar"].push_back(Json{{"yazan", "102.01.002"}, {"karsi", "102.01.003"}, {"tarih", "2026-04-14"}, {"tutar", -70.0}});
        f.json_yaz("Fis_Raporu/virman_defteri.json", kitap);
        // This account's generated voucher holds the 300,00 line of 12 April.
        const QString fis = aktarim_xlsx_yolu(f.dizin(), "SINIF", "2026-04");
        // The bank line is a credit of 300, which corresponds to a statement amount of -300; the
        // counter-account line with its debit must not be taken for it.
        fis_yaz(fis, {FisSatiri{"30042026", QDate(2026, 4, 30), "NİSAN", "320.99", "20260412-0001", QDate(2026, 4, 12), "X", 300, 0, "BN"},
                      FisSatiri{"30042026", QDate(2026, 4, 30), "NİSAN", BANKA, "20260412-0001", QDate(2026, 4, 12), "X", 0, 300, "BN"}});
        const QList<Fazla> fazlalar{{QDate(2026, 4, 12), 5000.0, "VIRMAN A"},   // two days later: booked by A
                                    {QDate(2026, 4, 12), 5000.0, "IKINCI"},     // the record serves once
                                    {QDate(2026, 4, 12), -300.0, "FISTE"},
                                    {QDate(2026, 4, 14), 70.0, "BASKA KARSI"},
                                    {std::nullopt, 9.0, "TARIHSIZ"}};
        QStringList uyarilar;
        const FazlaSiniflari s = fazlalari_sinifla(f.dizin(), "SINIF", BANKA, "2026-04", {}, fazlalar, &uyarilar);
        QCOMPARE(s.virman, QList<Fazla>{fazlalar[0]});
        QCOMPARE(s.fis, QList<Fazla>{fazlalar[2]});
        QCOMPARE(s.kalan, (QList<Fazla>{fazlalar[1], fazlalar[3], fazlalar[4]}));
        QVERIFY(uyarilar.isEmpty());
        // Three days apart stays unexplained, as the bank run keeps it in its voucher.
        const FazlaSiniflari u = fazlalari_sinifla(f.dizin(), "SINIF", BANKA, "2026-04", {},
                                                   {{QDate(2026, 4, 13), 5000.0, "UC GUN"}}, &uyarilar);
        QVERIFY(u.virman.isEmpty());
        // A damaged voucher: warning 3, nothing counted from it.
        QFile bozuk(fis);
        QVERIFY(bozuk.open(QIODevice::WriteOnly));
        bozuk.write("bozuk");
        // Closing flushes the buffer, so the classification below finds the damaged content on
        // disk.
        bozuk.close();
        uyarilar.clear();
        const FazlaSiniflari b = fazlalari_sinifla(f.dizin(), "SINIF", BANKA, "2026-04", {}, {fazlalar[2]}, &uyarilar);
        // The same -300 that was found in the voucher before now stays unexplained: a file that
        // cannot be read must never reduce the difference.
        QCOMPARE(b.kalan.size(), 1);
        QCOMPARE(uyarilar.size(), 1);
        QVERIFY(uyarilar[0].startsWith("Üretilmiş fiş dosyası okunamadı"));
        // Nothing to classify reads nothing.
        uyarilar.clear();
        // The damaged voucher is still in place, so opening it would add a warning. The empty list
        // shows that it was not touched.
        fazlalari_sinifla(f.dizin(), "SINIF", BANKA, "2026-04", {}, {}, &uyarilar);
        QVERIFY(uyarilar.isEmpty());
    }

    void uretilen_fis_uretimin_donemiyle_bulunur() {
        // The statement covers April and May, the bank voucher was produced for April only;
        // the sub-ledger compares the whole statement, the voucher is still found.
        FirmaKurucu& f = firma("DONEM");
        Json kural = FirmaKurucu::ana_kural(BANKA, "Ana Banka - TR00", "320.99", "DONEM");
        kural["ayarlar"]["donem_aylari"] = Json::array({"2026-04"});
        f.kural_yaz(kural);
        const auto ekstre = FirmaKurucu::zincir(1000.0, {{QDate(2026, 4, 3), "KIRA", -250.0},
                                                         {QDate(2026, 4, 12), "TAHSILAT", 300.0},
                                                         {QDate(2026, 5, 4), "MAYIS", -50.0}});
        f.ekstre_yaz(ekstre);
        auto satirlar = test_destek::velon_satirlari(ekstre);
        satirlar.removeAt(1);  // the April inflow is not in Velon yet
        test_destek::muavin_xlsx_yaz(f.dizin() + "/Muavin/muavin.xlsx", "102.01.001 ANA BANKA", satirlar, 1000.0);
        fis_yaz(aktarim_xlsx_yolu(f.dizin(), "DONEM", "2026-04"),
                {FisSatiri{"30042026", QDate(2026, 4, 30), "NİSAN", BANKA, "20260412-0001", QDate(2026, 4, 12), "T", 300, 0, "BN"},
                 FisSatiri{"30042026", QDate(2026, 4, 30), "NİSAN", "320.99", "20260412-0001", QDate(2026, 4, 12), "T", 0, 300, "BN"}});
        const MutabakatKaydi M = mutabakat("DONEM").M;
        // The compared period spans two months and differs from the voucher's, so a search by the
        // record's own period would miss the file.
        QVERIFY(M.donem != QStringLiteral("2026-04"));
        QCOMPARE(M.fazla_fis.size(), 1);
        // The sub-ledger ends at 1.000 - 250 - 50 = 700 and the statement at 1.000. The missing
        // inflow of 300 is in the April voucher, so the explained part is 300 and the remainder 0.
        QCOMPARE(M.aciklanan_net, 300.0);
        QCOMPARE(M.aciklanamayan, 0.0);
        QVERIFY(M.uyarilar.join(' ').contains("300,00 TL) BU hesabın fişinde yazılı"));
        QVERIFY(!temiz(M));  // the extra stays listed until the voucher is uploaded
        QVERIFY(durum_metni(M).contains("Bunun 300,00 TL'si (1 hareket) üretilmiş fişlerin içinde"));
    }

    void uretilen_fis_virmanla_acilan_ayda_bulunur() {
        // The statement's first movement (31 March) is a transfer the other account's voucher
        // already holds: production leaves it out and names its voucher for April alone.
        FirmaKurucu& f = firma("VIRMANLI");
        f.kural_yaz(FirmaKurucu::ana_kural(BANKA, "Ana Banka - TR000006400000000000000001", "320.99", "VIRMANLI"));
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.002", "Ek Banka - TR000001000123456789012345", "320.99", "VIRMANLI", "2"),
                    "banka_aktarim_kurallari_ek_banka.json");
        f.plan_yaz({{BANKA, "ANA BANKA"}, {"102.01.002", "EK BANKA"}, {"320.99", "BEKLEYEN"}, {"300.01", "BANKA KREDİLERİ"},
                    {"300.01.001", "KMH 300.01.001"}});
        const auto ekstre = FirmaKurucu::zincir(1000.0, {{QDate(2026, 3, 31), "GELEN HAVALE TR00 0001 0001 2345 6789 0123 45", 5000.0},
                                                         {QDate(2026, 4, 3), "KIRA", -250.0},
                                                         {QDate(2026, 4, 12), "TAHSILAT", 300.0}});
        f.ekstre_yaz(ekstre);
        Json kitap{{"surum", 1}, {"kayitlar", Json::array()}};
        // Mirrors the statement's first row: same day, opposite amount, written by the second
        // account. The row's description also spells that account's number as its rules give it,
        // apart from the spaces.
        kitap["kayitlar"].push_back(Json{{"yazan", "102.01.002"}, {"yazan_donem", "2026-03"}, {"karsi", "102.01.001"},
                                         {"tarih", "2026-03-31"}, {"tutar", -5000.0}, {"aciklama", "GIDEN VIRMAN"},
                                         {"fis_no", "31032026-2"}, {"evrak_no", "20260331-0001-2"}});
        f.json_yaz("Fis_Raporu/virman_defteri.json", kitap);
        auto satirlar = test_destek::velon_satirlari(ekstre);
        satirlar.removeAt(2);  // the April inflow is not in Velon yet
        test_destek::muavin_xlsx_yaz(f.dizin() + "/Muavin/muavin.xlsx", "102.01.001 ANA BANKA", satirlar, 1000.0);
        fis_yaz(aktarim_xlsx_yolu(f.dizin(), "VIRMANLI", "2026-04"),
                {FisSatiri{"30042026", QDate(2026, 4, 30), "NİSAN", BANKA, "20260412-0002", QDate(2026, 4, 12), "T", 300, 0, "BN"},
                 FisSatiri{"30042026", QDate(2026, 4, 30), "NİSAN", "320.99", "20260412-0002", QDate(2026, 4, 12), "T", 0, 300, "BN"}});
        const MutabakatKaydi M = mutabakat("VIRMANLI").M;
        // The transfer is still in the sub-ledger, so only the inflow of 300 is unmatched. Finding
        // it depends on the voucher being looked up under April, although the statement starts in
        // March.
        QCOMPARE(M.fazla_fis.size(), 1);
        QCOMPARE(M.aciklanan_net, 300.0);
        QCOMPARE(M.aciklanamayan, 0.0);
    }

    // The limit applies to the absolute value: 0,04 passes as rounding, -0,05 does not. Unmatched
    // entries count on their own, so a zero remainder with one extra sub-ledger line is not clean
    // either.
    void temiz_siniri() {
        MutabakatKaydi M;
        M.aciklanamayan = 0.04;
        QVERIFY(temiz(M));
        M.aciklanamayan = -0.05;
        QVERIFY(!temiz(M));
        M.aciklanamayan = 0;
        M.muavin_fazlasi = {Fazla{}};
        QVERIFY(!temiz(M));
    }

    // A bank account code from the rules names the reconciliation's files only as one plain
    // name: a code that climbs out of the company is refused before anything is read or written,
    // with the sentence of the bank run.
    void hesap_kodu_firma_disina_cikamaz_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("fis_eki");
        QTest::newRow("ek hesap veri kokunun yanina") << "x/../../../../../disari/kacis" << "1";
        QTest::newRow("ek hesap baska firmanin fisine") << "x/../../../BASKA/Fis_Raporu/BASKA_banka_aktarim" << "1";
        QTest::newRow("ana hesap da") << "x/../../../../../disari/kacis" << "";
        // U+202E reverses the display direction of the text after it. It contains no path
        // separator, so this row shows that the check covers more than climbing out of a folder.
        QTest::newRow("yon karakteri") << QString("102.01.001") + QChar(0x202E) << "1";
    }
    void hesap_kodu_firma_disina_cikamaz() {
        QFETCH(QString, kod);
        QFETCH(QString, fis_eki);
        FirmaKurucu& f = firma("KACIS");
        f.kural_yaz(FirmaKurucu::ana_kural(kod, "Ana Banka - TR00", "320.99", "KACIS", fis_eki));
        const auto ekstre = nisan();
        f.ekstre_yaz(ekstre);
        test_destek::muavin_xlsx_yaz(f.dizin() + "/Muavin/muavin.xlsx", "102.01.001 ANA BANKA",
                                     test_destek::velon_satirlari(ekstre), 1000.0);
        FirmaKurucu baska(kok_->veri_koku(), "BASKA");
        const QString baska_fis = baska.dosya_yaz("Fis_Raporu/BASKA_banka_aktarim.xlsx", "BASKA'nın fişi");
        // Taken once all inputs exist, so any later difference comes from the runs below.
        const QStringList once = agac(kok_->yol());

        // Both modes must refuse the code, with and without a sub-ledger. If a call returns
        // normally, QFAIL ends the test there.
        for (const bool muavinsiz : {false, true}) {
            try {
                calistir("KACIS", {}, {}, true, muavinsiz);
                QFAIL("MotorDurdu bekleniyordu");
            } catch (const altyapi::MotorDurdu& d) {
                QCOMPARE(d.cumle(), guvensiz_hesap_kodu_cumlesi(kod));
            }
        }
        QVERIFY(raporlar().isEmpty());
        // Nothing was written anywhere, and the other company's voucher is as it was.
        QCOMPARE(agac(kok_->yol()), once);
        // The listing compares names only, so an overwritten voucher would go unnoticed; its
        // content is read for that reason.
        QFile b(baska_fis);
        QVERIFY(b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), QByteArray("BASKA'nın fişi"));
    }

    // Wrong usage 2; a refused company key is a stop, 1.
    void kullanim_hatalari_data() {
        QTest::addColumn<QStringList>("arg");
        QTest::addColumn<int>("kod");
        QTest::newRow("bos") << QStringList{} << 2;
        QTest::newRow("iki firma") << QStringList{"A", "B"} << 2;
        QTest::newRow("kural sonda") << QStringList{"A", "--kural"} << 2;
        QTest::newRow("muavin sonda") << QStringList{"A", "--muavin"} << 2;
        QTest::newRow("guvensiz ad") << QStringList{".."} << 1;
    }
    // Every refusal writes to the error output and leaves the normal output empty, so a caller can
    // tell the two apart without reading the sentences.
    void kullanim_hatalari() {
        QFETCH(QStringList, arg);
        QFETCH(int, kod);
        const Kosu k = komut(arg);
        QCOMPARE(k.kod, kod);
        QVERIFY(!k.hata.isEmpty());
        QVERIFY(k.cikti.isEmpty());
    }
};

// Supplies main() with a QCoreApplication, so no display is needed. The class is declared in a
// .cpp file, which is why its generated moc code is included after it.
QTEST_GUILESS_MAIN(TstMutabakat)
#include "tst_mutabakat.moc"
