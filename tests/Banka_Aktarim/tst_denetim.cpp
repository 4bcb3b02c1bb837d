/*
 * Tests the audit from a company folder on disk through to the written report and the exit code of
 * the command-line program. A typical test builds a company under a temporary data root, lets uret
 * write the transfer workbook, has denetle check it against statement and rules, and compares the
 * results with the report yaz writes. Library calls use the root set by KOK_ayarla, while the
 * separate program gets it through an environment variable. The root must therefore be set before
 * producing or auditing, and uret must run before a workbook can be audited.
 */
#include "Altyapi/xlsx_duzenleyici.h"
#include "Banka_Aktarim/denetim.h"
#include "Banka_Aktarim/denetim_raporu.h"
#include "Banka_Aktarim/uretim.h"
#include "destek/banka_fikstur.h"
#include "destek/firma_kurucu.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace banka_aktarim;
using namespace banka_aktarim::denetim;
using test_destek::FirmaKurucu;

namespace {
const auto& PLAN = test_destek::KUCUK_PLAN;
Json ana_kural() { return test_destek::kucuk_ana_kural(); }

// Every movement finds its account: a clean audit.
QList<test_destek::Hareket3> temiz_nisan() {
    // The amounts add up to -1500 + 2500 - 25.50 = 974.50, the bank movement the reconciliation
    // check must print. The dates all lie in April, and the last of them, 28 April, gives the
    // single voucher its number 28042026.
    return {{QDate(2026, 4, 3), "KARTAL NAKLIYAT LOJISTIK*TR12*ODEME", -1500},
            {QDate(2026, 4, 10), "DENIZ YILDIZ PAZARLAMA TAHSILAT", 2500},
            {QDate(2026, 4, 28), "HESAP ISLETIM UCRETI", -25.5}};
}

// The program's folder is compiled in through a macro, so the test does not depend on the working
// directory or the search path.
QString komut() { return QStringLiteral(KALEMTO_PROGRAM_DIZINI) + "/banka_aktarim_denetim"; }

// The result of one run of the program. The code stays -1 when the run did not finish, which
// matches none of the exit codes the tests expect.
struct Kosu {
    int kod = -1;
    QStringList cikti;
    QString hata;
};

// The child process does not see the root set by KOK_ayarla in this process, so the root travels
// in VELON_VERI_KOKU on top of the inherited environment.
Kosu calistir(const GeciciKok& kok, const QStringList& arg) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELON_VERI_KOKU", kok.veri_koku());
    p.setProcessEnvironment(env);
    p.start(komut(), arg);
    Kosu k;
    // Covers both a program that could not be started and one still running after 60 seconds;
    // output and error text are then left empty.
    if (!p.waitForFinished(60000)) return k;
    k.kod = p.exitCode();
    k.cikti = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    k.hata = QString::fromUtf8(p.readAllStandardError());
    return k;
}

// Finds a check by its exact displayed name, so renaming a check breaks these tests. The pointer
// leads into the list inside D and is valid only while D lives and its list is not changed; null
// means the check was not added.
const Kontrol* bul(const Denetim& D, const QString& ad) {
    for (const Kontrol& k : D.sonuclar)
        if (k.ad == ad) return &k;
    return nullptr;
}

// A file that cannot be opened reads as empty text, so tests on a report need at least one
// positive match and not just the absence of a phrase.
QString oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Gathers warnings as well as errors, since it takes every check that is not OK. It serves as the
// failure message where a test expects a fully clean audit.
QString hatalar(const Denetim& D) {
    QStringList l;
    for (const Kontrol& k : D.sonuclar)
        if (k.durum != OK) l << k.ad + ": " + k.ozet + " / " + k.satirlar.join(" / ");
    return l.join("\n");
}

// One cell of the first sheet (1-based row and column) set to a text.
void hucre_degistir(const QString& yol, int satir, int sutun, const QString& metin) {
    auto d = altyapi::XlsxDuzenleyici::ac(yol);
    // A failed QVERIFY here leaves only this helper: the test is marked as failed, but the calling
    // function goes on.
    QVERIFY(d.tamam());
    d->metin_yaz(0, satir, sutun, metin);
    QVERIFY(d->kaydet(yol).tamam());
}

// The company ORNEK under `kok` with its rules, chart and the clean April statement, the data
// root pointed at `kok`.
FirmaKurucu temiz_ornek(const GeciciKok& kok) {
    // The root is set before anything is written, so that later uret and denetle calls look in the
    // same place where the builder puts the files.
    KOK_ayarla(kok.veri_koku());
    FirmaKurucu f(kok.veri_koku(), "ORNEK");
    f.kural_yaz(ana_kural());
    f.plan_yaz(PLAN);
    f.ekstre_yaz(FirmaKurucu::zincir(10000, temiz_nisan()));
    return f;
}
} // namespace

// Each test that needs data makes its own temporary root, so no company folder carries over from
// one test to the next. Process-wide settings do carry over and have to be set or restored by the
// test itself.
class TstDenetim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Produce, then audit: every check passes, the report says so and reads back the same.
    void temiz_firma() {
        GeciciKok kok;
        const FirmaKurucu f = temiz_ornek(kok);
        const UretimSonucu u = uret("ORNEK");
        const DenetimSonucu s = denetle("ORNEK");
        QVERIFY2(s.D.hata_sayisi() == 0 && s.D.uyari_sayisi() == 0, qPrintable(hatalar(s.D)));
        // The full number of checks when none is skipped and no voucher is split. A check added to
        // the audit changes this number here and in the extra-account test, and the split-voucher
        // test expects one more.
        QCOMPARE(s.D.sonuclar.size(), 29);
        QCOMPARE(s.hareketler.size(), 3);
        // The producer returns its numbers and accounts directly, while the audit arrives at its
        // own list; equal values for every movement show that both apply the same numbering and
        // account rules.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(s.hareketler[i].evrak_no, u.hareketler[i].evrak_no);
            QCOMPARE(s.hareketler[i].fis_no, u.hareketler[i].fis_no);
            QCOMPARE(s.hareketler[i].hesap, u.hareketler[i].hesap);
        }
        QCOMPARE(s.D.sonuclar[0].ad, QStringLiteral("Ekstre ayrıştırma"));
        QCOMPARE(s.D.sonuclar.last().ad, QStringLiteral("320.99 hesabına düşenler"));
        const Kontrol* dosya = bul(s.D, "Aktarım dosyası");
        QVERIFY(dosya);
        // Three movements with a bank line and a counter line each give the 6 lines, all in one
        // voucher, which is why the detail limit check below also names 6.
        QCOMPARE(dosya->ozet, QStringLiteral("6 satır okundu (ORNEK_banka_aktarim_2026-04.xlsx)"));
        QCOMPARE(bul(s.D, "Fiş bazında denge")->ozet, QStringLiteral("1 fişin tamamı dengeli (28042026)"));
        QCOMPARE(bul(s.D, "Banka hesabı mutabakatı")->ozet,
                 QStringLiteral("102.01.001 dönem hareketi 974,50 TL = ekstre bakiye değişimi"));
        QCOMPARE(bul(s.D, "Fiş detay sınırı (Velon 400)")->ozet,
                 QStringLiteral("1 fişin tamamı sınır içinde (en büyüğü 6 detay)"));

        // The file name takes its month from the audited movements, here 2026-04.
        const QString yol = yaz(s);
        QCOMPARE(yol, f.dizin() + "/Fis_Raporu/ORNEK_banka_denetim_raporu_2026-04.md");
        const QString metin = oku(yol);
        QVERIFY(metin.startsWith(QStringLiteral("# ORNEK — Aktarım Denetim Raporu\n\n**Ekstre:** `hesap_hareketleri.xlsx`  \n"
                                                "**Aktarım dosyası:** `ORNEK_banka_aktarim_2026-04.xlsx`  \n"
                                                "**Dönem:** 03.04.2026 – 28.04.2026\n\n## ✅ Tüm kontroller temiz\n")));
        QVERIFY(!metin.contains(QStringLiteral("## Ayrıntılar")));
        QVERIFY(metin.endsWith(QStringLiteral("|\n")));
        // The report is also read back by program, so its Markdown must keep name, state, summary
        // and detail lines of each check without loss, and in order.
        QCOMPARE(denetim_raporu_oku(yol), s.D.sonuclar);
        // The audit writes nothing but its reports: the workbook is unchanged by it.
        QVERIFY(QFile::exists(u.cikti));

        // The program audits the same folder again in its own process and writes to the same
        // report path, which its last expected line names.
        const Kosu k = calistir(kok, {"ORNEK"});
        QCOMPARE(k.kod, 0);
        QCOMPARE(k.cikti[0], QString(78, u'='));
        QCOMPARE(k.cikti[1], QStringLiteral("DENETİM: ORNEK"));
        // The state tag and the check's name are padded with spaces so that the summaries start in
        // one column; the match therefore depends on the exact number of spaces.
        QVERIFY(k.cikti.contains(QStringLiteral("[OK]    Aktarım dosyası                                ") +
                                 dosya->ozet));
        QVERIFY(k.cikti.contains(QStringLiteral("29 kontrol | 0 hata | 0 uyarı")));
        QVERIFY(k.cikti.contains(QStringLiteral("Rapor: ") + yol));
    }

    // An audit that lets go of the statement as read finds and reports exactly the same.
    void ham_birakan_denetim() {
        GeciciKok kok;
        const FirmaKurucu f = temiz_ornek(kok);
        uret("ORNEK");
        const DenetimSonucu tam = denetle("ORNEK");
        // The text is read now because the second audit has the same company and month and writes
        // its report over this file.
        const QString rapor = oku(yaz(tam));
        ham_hareketleri_sakla(false);
        const DenetimSonucu s = denetle("ORNEK");
        // The switch applies to the whole process. It is turned back on before the first
        // comparison, because a failing QCOMPARE leaves the function at once and would leave the
        // switch off for the tests that follow.
        ham_hareketleri_sakla(true);
        // Shows that the first audit did keep its raw movements, without which the comparison
        // would set two equal cases side by side.
        QVERIFY(!tam.donem->ham.isEmpty());
        QVERIFY(s.donem->ham.isEmpty() && s.hazirlik.donem_bilgi.ham.isEmpty());
        QCOMPARE(s.D.sonuclar, tam.D.sonuclar);
        QCOMPARE(s.hazirlik.donem.size(), tam.hazirlik.donem.size());
        QCOMPARE(oku(yaz(s)), rapor);
    }

    // A counter-account changed by hand in the workbook, then the workbook removed.
    void elle_degisen_ve_silinen_dosya() {
        GeciciKok kok;
        const FirmaKurucu f = temiz_ornek(kok);
        const UretimSonucu u = uret("ORNEK");
        hucre_degistir(u.cikti, 2, 4, "120.01.001");  // the first movement's counter line
        const DenetimSonucu s = denetle("ORNEK");
        const Kontrol* karsi = bul(s.D, "Karşı hesap kurala uygun mu");
        QVERIFY(karsi);
        QCOMPARE(karsi->durum, HATA);
        QCOMPARE(karsi->ozet, QStringLiteral("1 hareket uyumsuz"));
        // Row 2 is the first line under the headings. The detail names the row, the account found,
        // the account expected and the rule that chose it, so the user can find the cell.
        QCOMPARE(karsi->satirlar,
                 QStringList{"satır 2 | KARTAL NAKLIYAT LOJISTIK*TR12*ODEME | dosyada 120.01.001, kurala göre 320.01.001 "
                             "(K1 cari (KARTAL NAKLIYAT LOJISTIK))"});
        // Only the account was changed and not the amount, so the voucher still balances and no
        // other check may report an error.
        QCOMPARE(s.D.hata_sayisi(), 1);
        // One failed check is enough for exit code 1. This run also writes the report read below,
        // as the test itself does not call yaz.
        const Kosu k = calistir(kok, {"ORNEK"});
        QCOMPARE(k.kod, 1);
        QVERIFY(k.cikti.contains(QStringLiteral("[HATA]  Karşı hesap kurala uygun mu                    1 hareket uyumsuz")));
        QVERIFY(k.cikti.contains(QStringLiteral("          - ") + karsi->satirlar[0]));
        const QString rapor = oku(f.dizin() + "/Fis_Raporu/ORNEK_banka_denetim_raporu_2026-04.md");
        QVERIFY(rapor.contains(QStringLiteral("## ❌ 1 KONTROL BAŞARISIZ\n")));
        QVERIFY(rapor.contains(QStringLiteral("### ❌ Karşı hesap kurala uygun mu — 1 hareket uyumsuz\n\n- satır 2 | ")));

        QVERIFY(QFile::remove(u.cikti));
        const DenetimSonucu y = denetle("ORNEK");
        QCOMPARE(y.D.sonuclar.last().ad, QStringLiteral("Aktarım dosyası"));
        QCOMPARE(y.D.sonuclar.last().durum, HATA);
        QCOMPARE(y.D.sonuclar.last().ozet, QStringLiteral("bulunamadı: ") + u.cikti);
        // Without a workbook the audit ends early: the statement checks have run, but nothing that
        // needs voucher lines, so the list to look over stays empty.
        QVERIFY(y.D.gozden_gecirme.isEmpty());
        QCOMPARE(y.D.sonuclar.size(), 5);  // four statement checks, then the missing file
        const Kosu k2 = calistir(kok, {"ORNEK"});
        QCOMPARE(k2.kod, 1);
        QVERIFY(k2.cikti.contains(QStringLiteral("5 kontrol | 1 hata | 0 uyarı")));
        QVERIFY(!QFile::exists(u.cikti));
    }

    // A period selection without any movement: the single period check, and a report without
    // a period in its name.
    void donem_secimi() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        Json k = ana_kural();
        // A month that the statement does not cover, so the selection keeps none of the movements.
        k["ayarlar"]["donem_aylari"] = Json::array({"2026-09"});
        f.kural_yaz(k);
        f.plan_yaz(PLAN);
        auto l = temiz_nisan();
        // The extra May movement makes the statement span two months, and the error text must list
        // both of them.
        l << test_destek::Hareket3{QDate(2026, 5, 4), "KARTAL NAKLIYAT LOJISTIK ODEME", -100};
        f.ekstre_yaz(FirmaKurucu::zincir(10000, l));
        const DenetimSonucu s = denetle("ORNEK");
        QCOMPARE(s.D.sonuclar.size(), 1);
        // The inner parentheses are needed because the macro would otherwise split the braced
        // value at its commas.
        QCOMPARE(s.D.sonuclar[0],
                 (Kontrol{"Dönem seçimi", HATA, "seçili dönemde hiç hareket yok — ekstre 2026-04, 2026-05 aylarını kapsıyor",
                          {"ayarlar.donem_aylari hiçbir ayı kapsamıyor"}}));
        QVERIFY(s.hareketler.isEmpty());
        // The statement was read before the selection failed, so all 3 + 1 = 4 raw movements are
        // still there although none is selected.
        QVERIFY(s.donem.has_value());
        QCOMPARE(s.donem->ham.size(), 4);
        const Kosu c = calistir(kok, {"ORNEK"});
        QCOMPARE(c.kod, 1);
        QVERIFY(c.cikti.contains(QStringLiteral("1 kontrol | 1 hata | 0 uyarı")));
        // With no selected movement there is no month to put in the name, so the suffix is left
        // out.
        const QString yol = f.dizin() + "/Fis_Raporu/ORNEK_banka_denetim_raporu.md";
        QVERIFY(c.cikti.contains(QStringLiteral("Rapor: ") + yol));
        const QString rapor = oku(yol);
        QVERIFY(!rapor.contains(QStringLiteral("**Dönem:**")));
        QVERIFY(rapor.contains(QStringLiteral("## ❌ 1 KONTROL BAŞARISIZ")));
        QCOMPARE(denetim_raporu_oku(yol), s.D.sonuclar);
    }

    // A statement with no movement row at all: the period check says so.
    void hareketsiz_ekstre() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        f.kural_yaz(ana_kural());
        f.plan_yaz(PLAN);
        f.ekstre_yaz({});
        const DenetimSonucu s = denetle("ORNEK");
        QCOMPARE(s.D.sonuclar.size(), 1);
        // The message differs from that of an empty selection: here no month can be listed, and
        // the advice is to fetch another statement instead of changing the setting.
        QCOMPARE(s.D.sonuclar[0],
                 (Kontrol{"Dönem seçimi", HATA, "ekstrede hiç hareket satırı yok: hesap_hareketleri.xlsx",
                          {"dosyada tarihi ve tutarı okunan bir satır bulunmadı — hareketleri görünen dönemin ekstresini "
                           "bankanın internet şubesinden indirip yükleyin"}}));
        QVERIFY(s.hareketler.isEmpty());
    }

    // An extra account is audited through the library with its rule file; without its
    // voucher-number suffix it stops at the account check.
    void ek_hesap() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        f.kural_yaz(ana_kural());
        // The last argument, "2", becomes the voucher suffix that the rule file keeps under
        // ayarlar.fis_eki.
        Json ek = FirmaKurucu::ana_kural("102.01.002", "Ek Banka - TR000001000123456789012345", "320.99", "ORNEK", "2");
        const QString ek_yol = f.kural_yaz(ek, "banka_aktarim_kurallari_ek_banka.json");
        f.plan_yaz(PLAN);
        f.ekstre_yaz(FirmaKurucu::zincir(10000, temiz_nisan()));
        // The extra account's statement lies in a folder named after its account code. Its last
        // date is 20 April and the main one's is 28 April, so a voucher number built from the
        // wrong statement would show.
        f.ekstre_yaz(FirmaKurucu::zincir(0, {{QDate(2026, 4, 12), "DENIZ YILDIZ PAZARLAMA TAHSILAT", 5000},
                                             {QDate(2026, 4, 20), "KARTAL NAKLIYAT LOJISTIK ODEME", -100}}),
                     "Banka_Ekstresi/102.01.002/ek.xlsx");
        uret("ORNEK", ek_yol);
        const DenetimSonucu s = denetle("ORNEK", ek_yol);
        QVERIFY2(s.D.hata_sayisi() == 0 && s.D.uyari_sayisi() == 0, qPrintable(hatalar(s.D)));
        QCOMPARE(s.D.sonuclar.size(), 29);
        QCOMPARE(bul(s.D, "Fiş No biçimi")->durum, OK);
        QCOMPARE(s.hareketler[0].fis_no, QStringLiteral("20042026-2"));
        const QString yol = yaz(s);
        // The account code follows the month after a double underscore, which keeps the extra
        // account's files apart from those of the main account.
        QCOMPARE(yol, f.dizin() + "/Fis_Raporu/ORNEK_banka_denetim_raporu_2026-04__102.01.002.md");
        QVERIFY(oku(yol).contains(QStringLiteral("**Ekstre:** `ek.xlsx`  \n**Aktarım dosyası:** "
                                                 "`ORNEK_banka_aktarim_2026-04__102.01.002.xlsx`  \n")));
        // A voucher number changed by hand breaks its format and its rule.
        hucre_degistir(f.dizin() + "/Fis_Raporu/ORNEK_banka_aktarim_2026-04__102.01.002.xlsx", 2, 1, "20042026");
        const DenetimSonucu b = denetle("ORNEK", ek_yol);
        // 20042026 is well formed for an account without a suffix; both checks fail only because
        // this account's rule file asks for -2.
        QCOMPARE(bul(b.D, "Fiş No biçimi")->satirlar, QStringList{"20042026 | beklenen biçim GGAAYYYY-2"});
        QCOMPARE(bul(b.D, "Fiş No kuralı")->satirlar, QStringList{"satır 2 | 20042026, beklenen 20042026-2"});

        ek["ayarlar"].erase("fis_eki");
        // Written under the same name, so ek_yol now leads to the rules without the suffix.
        f.kural_yaz(ek, "banka_aktarim_kurallari_ek_banka.json");
        const DenetimSonucu d = denetle("ORNEK", ek_yol);
        QCOMPARE(d.D.sonuclar.size(), 1);
        QCOMPARE(d.D.sonuclar[0].ad, QStringLiteral("Banka hesabı tanımı"));
        QCOMPARE(d.D.sonuclar[0].durum, HATA);
        // The audit stops at the account definition before it reads the statement, so there is
        // neither a period nor a movement.
        QVERIFY(!d.donem.has_value());
        QVERIFY(d.hareketler.isEmpty());
        const QString dyol = yaz(d);
        // Without its suffix the account has no account part in its output names.
        QCOMPARE(dyol, f.dizin() + "/Fis_Raporu/ORNEK_banka_denetim_raporu.md");
        QCOMPARE(denetim_raporu_oku(dyol), d.D.sonuclar);
    }

    // With the overdraft split on: a movement paid wholly from the overdraft has no bank line
    // and a zero amount that only moves the overdraft has no 0/0 counter line; the engine's
    // own workbook passes its own audit.
    void ek_hesap_ayrimi_temiz() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        Json k = ana_kural();
        k["ayarlar"]["ek_hesap_ayristir"] = true;
        k["ayarlar"]["ek_hesap_kodu"] = "300.01.001";
        f.kural_yaz(k);
        f.plan_yaz(PLAN);
        // Each row holds date, description, amount, bank balance and overdraft balance. In the
        // second row the bank falls from 1100 to 0 and the overdraft to -400, together the -1500
        // paid; in the fourth 2000 comes in, 700 of it closing the overdraft and 1300 staying in
        // the bank.
        QList<test_destek::EkstreSatiri> s{
            {QDate(2026, 4, 2), "DENIZ YILDIZ PAZARLAMA TAHSILAT", 1000, 1100, 0},
            {QDate(2026, 4, 3), "KARTAL NAKLIYAT LOJISTIK ODEME", -1500, 0, -400},
            {QDate(2026, 4, 8), "KARTAL NAKLIYAT LOJISTIK NAVLUN", -300, 0, -700},   // bank unchanged
            {QDate(2026, 4, 10), "DENIZ YILDIZ PAZARLAMA HAVALE", 2000, 1300, 0},
            {QDate(2026, 4, 20), "HESAP ISLETIM KMH DUZELTME", 0, 1500, -200}};     // zero amount
        f.ekstre_yaz(s, "Banka_Ekstresi/hesap_hareketleri.xlsx", true);
        const UretimSonucu u = uret("ORNEK");
        QCOMPARE(u.hareketler.size(), 5);
        // Overdraft and counter line only, as the bank stays at 0.
        QCOMPARE(u.hareketler[2].satir_sayisi, 2);
        // Bank and overdraft line only: +200 and -200 cancel out, so a counter line would carry
        // zero.
        QCOMPARE(u.hareketler[4].satir_sayisi, 2);
        const QList<AktarimSatiri> satirlar = aktarim_satirlari_oku(u.cikti);
        // The five movements take 2 + 3 + 2 + 3 + 2 = 12 lines.
        QCOMPARE(satirlar.size(), 12);
        for (const AktarimSatiri& x : satirlar) QVERIFY2(x.borc > 0 || x.alacak > 0, qPrintable(QString::number(x.satir)));
        const DenetimSonucu d = denetle("ORNEK");
        QVERIFY2(d.D.hata_sayisi() == 0 && d.D.uyari_sayisi() == 0, qPrintable(hatalar(d.D)));
        QCOMPARE(bul(d.D, "Satır sayısı (ek hesap ayrıştırma: AÇIK)")->durum, OK);
        // The first row shows an opening balance of 1100 - 1000 = 100 and the last a closing one
        // of 1500, hence 1400.
        QCOMPARE(bul(d.D, "Banka hesabı mutabakatı")->ozet,
                 QStringLiteral("102.01.001 dönem hareketi 1.400,00 TL = ekstre bakiye değişimi"));
    }

    // Without the split, overdraft use leaves the bank reconciliation at a warning with its
    // five lines; a blank row at the end of the workbook is ignored.
    void kmh_ayrimsiz_uyari() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        f.kural_yaz(ana_kural());
        f.plan_yaz(PLAN);
        QList<test_destek::EkstreSatiri> s{{QDate(2026, 4, 2), "DENIZ YILDIZ PAZARLAMA TAHSILAT", 1000, 1100, 0},
                                           {QDate(2026, 4, 3), "KARTAL NAKLIYAT LOJISTIK ODEME", -1500, 0, -400}};
        f.ekstre_yaz(s, "Banka_Ekstresi/hesap_hareketleri.xlsx", true);
        const UretimSonucu u = uret("ORNEK");
        // The four voucher lines fill rows 2 to 5, so row 20 lies well below them; the audit must
        // still report 4 lines.
        hucre_degistir(u.cikti, 20, 3, "elle yazılmış not");  // first cell empty: ignored
        const DenetimSonucu d = denetle("ORNEK");
        const Kontrol* m = bul(d.D, "Banka hesabı mutabakatı");
        QCOMPARE(m->durum, UYARI);
        // The vouchers book 1000 - 1500 = -500 on the bank, while its balance goes from 100 to 0,
        // that is -100. The difference of -400 is exactly the overdraft used.
        QCOMPARE(m->ozet, QStringLiteral("-400,00 TL fark — ek_hesap_ayristir KAPALI olduğu için beklenen"));
        QCOMPARE(m->satirlar,
                 (QStringList{"Fişlerden: -500,00 TL", "Ekstreden: -100,00 TL",
                              "Ekstrede ayrı satır olarak görünmeyen KMH kullanımı kadar sapma.",
                              "Kurallar/banka_aktarim_genel_kurallar.json -> ayarlar.ek_hesap_ayristir = true yaparsanız "
                              "kapanır."}));
        QCOMPARE(d.D.hata_sayisi(), 0);
        QCOMPARE(bul(d.D, "Aktarım dosyası")->ozet, QStringLiteral("4 satır okundu (ORNEK_banka_aktarim_2026-04.xlsx)"));
        const QString yol = yaz(d);
        // A warning alone does not make the report a failed one; the heading still says there is
        // no error.
        QVERIFY(oku(yol).contains(QStringLiteral("## ✅ Hata yok — ")));
        QCOMPARE(denetim_raporu_oku(yol), d.D.sonuclar);
    }

    // A voucher split at the detail-line limit: a warning that names the parts, and every
    // part passes the number, description and balance checks.
    void bolunen_fis() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        Json k = ana_kural();
        // The voucher's 6 lines exceed this limit and are split into 4 and 2. Each movement has
        // two lines, so the cut falls between movements and both parts balance by themselves.
        k["ayarlar"]["fis_detay_siniri"] = 4;
        f.kural_yaz(k);
        f.plan_yaz(PLAN);
        f.ekstre_yaz(FirmaKurucu::zincir(10000, temiz_nisan()));
        uret("ORNEK");
        const DenetimSonucu s = denetle("ORNEK");
        QCOMPARE(s.D.hata_sayisi(), 0);
        QCOMPARE(s.D.uyari_sayisi(), 1);
        // The usual 29 checks plus the one on split vouchers, which is added only when there is
        // such a voucher.
        QCOMPARE(s.D.sonuclar.size(), 30);
        const Kontrol* b = bul(s.D, "Bölünen fişler");
        QVERIFY(b);
        QCOMPARE(b->ozet, QStringLiteral("1 fiş 4 satırlık parçalara bölündü (Velon 400 detay sınırı)"));
        QCOMPARE(b->satirlar, QStringList{"28042026 -> 2 parça"});
        QCOMPARE(bul(s.D, "Fiş bazında denge")->ozet, QStringLiteral("2 fişin tamamı dengeli (28042026-1, 28042026-2)"));
        // The split notice has to stand directly after the limit check that it explains.
        QCOMPARE(s.D.sonuclar.indexOf(*b), s.D.sonuclar.indexOf(*bul(s.D, "Fiş detay sınırı (Velon 400)")) + 1);
    }

    // Wrong usage exits with 2: no argument, an option; a key leading outside and an unknown
    // company are stops, 1.
    void kullanim_data() {
        QTest::addColumn<QStringList>("arg");
        QTest::addColumn<int>("kod");
        QTest::newRow("yok") << QStringList{} << 2;
        QTest::newRow("iki") << QStringList{"A", "B"} << 2;
        QTest::newRow("secenek") << QStringList{"--yardim"} << 2;
        QTest::newRow("dis") << QStringList{".."} << 1;
        QTest::newRow("bilinmeyen") << QStringList{"YOKFIRMA"} << 1;
    }
    void kullanim() {
        QFETCH(QStringList, arg);
        QFETCH(int, kod);
        GeciciKok kok;
        // No company is created under this root, so an accepted name still finds nothing to audit.
        const Kosu k = calistir(kok, arg);
        QCOMPARE(k.kod, kod);
        // Splitting empty output gives a list with one empty string, so the lines are joined
        // before the test for emptiness. Messages on wrong use belong on the error stream alone.
        QVERIFY(k.cikti.join(QString()).isEmpty());
        QVERIFY(!k.hata.isEmpty());
    }
};

// Runs without a GUI application, so no display is needed. The class is declared in a .cpp file,
// which is why the moc file is included after it.
QTEST_GUILESS_MAIN(TstDenetim)
#include "tst_denetim.moc"
