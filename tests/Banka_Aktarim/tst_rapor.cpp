/*
 * Runs the voucher production and its report on small companies built in a temporary root, and
 * compares what comes out with exact text and cells. A test points the program's root at that
 * folder, writes rules and a chart of accounts through FirmaKurucu and, where a run is wanted, the
 * statements too. uret() has to come before rapor(), which takes its result and gives the path of
 * the Markdown report. The accounts of one company share the transfer ledger, so the order in
 * which they are run decides which of them writes a transfer and which one skips it.
 */
#include "Banka_Aktarim/rapor.h"
#include "Banka_Aktarim/uretim.h"
#include "Banka_Aktarim/virman_kimlik.h"
#include "destek/firma_kurucu.h"
#include "destek/xlsx_python.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace banka_aktarim;
using test_destek::FirmaKurucu;

namespace {

// The order matters: iki_hesap_virman_bolumu cuts this list by position, taking the first two
// banks and everything from the fifth entry on. A new entry belongs at the end, or those cuts have
// to be changed with it.
const QList<QPair<QString, QString>> PLAN = {{"102.01.001", "ANA BANKA"},
                                            {"102.01.002", "EK BANKA"},
                                            {"102.01.003", "UCUNCU BANKA"},
                                            {"102.01.004", "KASA BANKASI"},
                                            {"320.01.001", "KARTAL NAKLIYAT LOJISTIK"},
                                            {"320.99", "BEKLEYEN"}};

// A file that cannot be opened gives an empty text, so the contains() checks on it fail. A check
// that something is absent would pass on an empty text, which is why it needs a positive check on
// the same text before it.
QString oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QString rapor_yolu(const QString& dizin, const QString& ad) { return dizin + "/Fis_Raporu/" + ad; }

} // namespace

class TstRapor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The main account books a transfer to the extra account and records it; the extra
    // account's run skips it and its report lists it.
    void iki_hesap_virman_bolumu() {
        // Declared before f, so it is destroyed after it. The root has to be set before the first
        // company file is written and before uret() looks the company up by name.
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR000006400000000000000001", "320.99"));
        // The path is kept because the second run names its account by this rule file, while
        // uret() without a path takes the main account.
        const QString ek_yol = f.kural_yaz(
            FirmaKurucu::ana_kural("102.01.002", "Ek Banka - TR000001000123456789012345", "320.99", "ORNEK", "2"),
            "banka_aktarim_kurallari_ek_banka.json");
        // Leaves out the third and fourth banks, which have no rule file in this test.
        f.plan_yaz(PLAN.mid(0, 2) + PLAN.mid(4));
        // The transfer names the extra account by its IBAN, written in groups of four; without the
        // spaces it is the IBAN in that account's rule name above.
        f.ekstre_yaz(FirmaKurucu::zincir(10000, {{QDate(2026, 4, 10), "VIRMAN TR00 0001 0001 2345 6789 0123 45", -5000},
                                                 {QDate(2026, 4, 11), "KARTAL NAKLIYAT LOJISTIK ODEME", -10}}));
        // The other side of the same transfer: the amount is 5.000 with the opposite sign, the day
        // is two days later and the text names the main account's IBAN. From an opening balance of
        // 0 the statement ends at 5.000 - 100 = 4.900.
        f.ekstre_yaz(FirmaKurucu::zincir(0, {{QDate(2026, 4, 12), "GELEN HAVALE TR00 0006 4000 0000 0000 0000 01", 5000},
                                             {QDate(2026, 4, 30), "KARTAL NAKLIYAT LOJISTIK ODEME", -100}}),
                     "Banka_Ekstresi/102.01.002/ek.xlsx");

        // The main account must run first, since this run records the transfer that the extra
        // account's run then finds.
        const UretimSonucu a = uret("ORNEK");
        const RaporSonucu ra = rapor("ORNEK", a);
        const QString ma = oku(ra.yol);
        QVERIFY(ma.contains("## Bankalar arası virman\n\nKarşı taraf, açıklamadaki IBAN ya da şube/hesap numarasından "
                            "bulunur — tutar/tarih tahmini yapılmaz. Bu fişte YAZILAN virmanlar `virman_defteri.json` "
                            "dosyasına işlenir; karşı bankanın ekstresi işlendiğinde aynı hareket ikinci kez yazılmaz.\n\n"));
        QVERIFY(ma.contains("**Bu fişte yazıldı** (1 hareket):\n\n| Karşı banka hesabı | Hareket | Net tutar |\n"
                            "|---|---:|---:|\n| `102.01.002` Ek Banka | 1 | -5.000,00 TL |\n\n"));
        // Nothing was recorded before the first run, so its report may hold no skipped transfer.
        QVERIFY(!ma.contains("**Atlandı"));

        const UretimSonucu b = uret("ORNEK", ek_yol);
        // The file name carries the account as well as the month, so the two vouchers of April
        // stay apart.
        QVERIFY(b.cikti.endsWith("ORNEK_banka_aktarim_2026-04__102.01.002.xlsx"));
        // Of the two statement rows only the payment of -100 is left; the incoming transfer is
        // already in the main account's voucher.
        QCOMPARE(b.hareketler.size(), 1);
        QCOMPARE(b.hareketler[0].fis_no, QStringLiteral("30042026-2"));
        const RaporSonucu rb = rapor("ORNEK", b);
        QCOMPARE(rb.yol, rapor_yolu(f.dizin(), "ORNEK_banka_aktarim_raporu_2026-04__102.01.002.md"));
        const QString mb = oku(rb.yol);
        // The skipped row points to the voucher number that the first run gave the transfer, its
        // first movement. The match is "kimlik" because the IBAN was found in the description, not
        // because amount and day agree.
        QVERIFY(mb.contains("**Atlandı — karşı bankanın fişinde zaten yazılmış** (1 hareket, mükerrer kayıt olmasın "
                            "diye):\n\n| Tarih | Tutar | Yazan hesap | Fiş no | Eşleşme | Açıklama |\n"
                            "|---|---:|---|---|---|---|\n| 12.04.2026 | 5.000,00 | `102.01.001` | `" +
                            a.hareketler[0].fis_no + "` | kimlik | GELEN HAVALE TR00 0006 4000 0000 0000 0000 01 |\n\n"));
        QVERIFY(mb.contains("> Bu hareketler bu fişe girmediği için **bu hesabın fişi tek başına ekstre bakiyesini "
                            "tutturmaz**; fark tam olarak atlanan tutar kadardır."));
        QVERIFY(!mb.contains("`tutar+tarih` ile eşleşti"));
        QVERIFY(!mb.contains("**Bu fişte yazıldı**"));
        // The skipped transfer is added back: the account reconciles with its statement.
        QVERIFY(mb.contains("| 102.01.002 dönem hareketi | -100,00 | 4.900,00 | ✅ uyumlu |"));
        // This row explains the line above it: -100 in the voucher plus the 5.000 skipped gives
        // the statement's 4.900.
        QVERIFY(mb.contains("| ↳ karşı bankanın fişinde yazılan virman | 5.000,00 | — | mutabakata geri eklendi |"));
        // The section stands between the summary and the per-account table.
        QVERIFY(mb.indexOf("## Bankalar arası virman") < mb.indexOf("## Hesap bazında dönem hareketi"));
    }

    // An own transfer whose counter bank cannot be told: the report explains why.
    void belirsiz_sebepler() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        // The bank code is read from the IBAN: this one holds 00046 after the check digits, the
        // two "Is Bankasi" accounts hold 00064. "Kasa Bank" gets no IBAN on purpose of the case
        // where no identity can find the account.
        const Json ana = FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR000004600000000000000001", "320.99");
        f.kural_yaz(ana);
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.002", "Is Bankasi - TR000006400000000000000002", "320.99", "ORNEK", "2"),
                    "banka_aktarim_kurallari_b.json");
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.003", "Is Bankasi - TR000006400000000000000003", "320.99", "ORNEK", "3"),
                    "banka_aktarim_kurallari_c.json");
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.004", "Kasa Bank", "320.99", "ORNEK", "4"),
                    "banka_aktarim_kurallari_d.json");
        f.plan_yaz(PLAN);

        Hareket h;
        h.tarih = gun_tarihi(QDate(2026, 4, 5));
        h.tutar = -500;
        // The code 0064 fits two registered accounts, 102.01.002 and 102.01.003, so it cannot tell
        // which one is meant.
        h.aciklama = "ORNEK TEKSTIL *0064*HAVALE*12345678";
        Hareket h2 = h;
        h2.tarih = gun_tarihi(QDate(2026, 4, 25));
        h2.tutar = -250;
        // The code 0046 is the bank of the account being processed, so it does not tell the
        // counter account either.
        h2.aciklama = "ORNEK TEKSTIL *0046*HAVALE*99887766";
        const QStringList L = _belirsiz_sebepleri(f.dizin(), ana, {h, h, h2}, {h, h2}, {});
        // The bank's name comes from the same lookup the report uses, and "?" stands in for a code
        // without a name, so the test does not depend on that table's wording.
        QString banka64 = eft_banka_adi("64");
        if (banka64.isEmpty()) banka64 = "?";
        QString banka46 = eft_banka_adi("46");
        if (banka46.isEmpty()) banka46 = "?";
        const QStringList beklenen = {
            "**Karşı bankanın kodu açıklamada yazıyor** (3 hareket) — kod var ama hesaba bağlanamadı:",
            "",
            "| EFT kodu | Banka | Hareket | Net tutar | Hesap no (açıklamadan) | Neden bağlanamadı |",
            "|---|---|---:|---:|---|---|",
            "| `0064` | " + banka64 +
                " | 2 | -1.000,00 TL | 12345678 | bu bankada 2 hesabınız var (`102.01.002`, `102.01.003`) — kod hangisi "
                "olduğunu söylemez; toplu koşu tarih+tutarla eşleştirir |",
            "| `0046` | " + banka46 +
                " | 1 | -250,00 TL | 99887766 | işlenen hesabın KENDİ bankası — karşı hesap aynı bankada, kod ayırt etmez |",
            "",
            "> ⚠ **IBAN'ı kayıtlı olmayan hesaplar:** `102.01.004` Kasa Bank — bu hesaplara giden virman hiçbir kimlikle "
            "bulunamaz. Bankalar › Düzenle ile IBAN girin.",
            "",
            "> ⚠ **Karşı hesapların ekstresi bu dönemi (05.04.2026 – 25.04.2026) tam kapsamıyor:** `102.01.002` (ekstresi "
            "hiç işlenmemiş), `102.01.003` (ekstresi hiç işlenmemiş), `102.01.004` (ekstresi hiç işlenmemiş) — kapsanmayan "
            "günlerin virmanı defterde bulunamaz; o hesabın ekstresini yükleyip işleyin.",
            "",
        };
        // The whole list is compared, blank lines included, because Markdown needs them to end a
        // table or a quote.
        QCOMPARE(L, beklenen);

        // One account at the bank, no account there, and an unreadable company folder.
        Hareket tek = h;
        // No rule file has an IBAN with this code, and the text has no account number after it, so
        // that column shows a dash.
        tek.aciklama = "ORNEK TEKSTIL *0010*HAVALE";
        const QStringList L2 = _belirsiz_sebepleri(f.dizin(), ana, {tek}, {tek}, {});
        // Index 4 is the first data row, after the heading, a blank line, the table's titles and
        // its rule line.
        QVERIFY(L2[4].endsWith("| 1 | -500,00 TL | — | bu bankada KAYITLI HESAP YOK — Banka Ekle ile tanımlayın (IBAN şart) |"));
        QVERIFY(_belirsiz_sebepleri(kok.yol("yok"), ana, {h}, {h}, {}).isEmpty());
    }

    // A full run's voucher read by an independent reader: 14 columns, formats, frozen pane.
    void fis_openpyxl() {
        GeciciKok kok;
        KOK_ayarla(kok.veri_koku());
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR000006400000000000000001", "320.99"));
        f.plan_yaz(PLAN);
        // One amount with a fraction and one whole, one going out and one coming in. The second
        // description names no account in PLAN, yet the movement still has to be written.
        f.ekstre_yaz(FirmaKurucu::zincir(1000, {{QDate(2026, 4, 3), "KARTAL NAKLIYAT LOJISTIK ODEME", -1234.5},
                                                {QDate(2026, 4, 9), "BILINMEYEN TAHSILAT", 2000}}));
        const UretimSonucu u = uret("ORNEK");
        // Cells without a value are left out, so each listed row holds only filled cells; c.column
        // counts from 1.
        const QString betik = QStringLiteral(R"PY(
import sys, json, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
satirlar = []
for row in ws.iter_rows(min_row=1, max_row=ws.max_row):
    satirlar.append([[c.column, type(c.value).__name__, c.number_format] for c in row if c.value is not None])
print(json.dumps({"donmus": ws.freeze_panes, "sutun": ws.max_column, "satir": ws.max_row,
                  "baslik": [ws.cell(1, c).value for c in range(1, 15)], "satirlar": satirlar}, ensure_ascii=False))
)PY");
        QString hata;
        const QByteArray cikti = destek::python_calistir(betik, {u.cikti}, &hata);
        // Python's own error text is shown when the script printed nothing, as when openpyxl is
        // not installed.
        QVERIFY2(!cikti.isEmpty(), qPrintable(hata));
        const QJsonObject o = QJsonDocument::fromJson(cikti).object();
        // A2 as the first cell that scrolls means that exactly the title row is frozen.
        QCOMPARE(o["donmus"].toString(), QStringLiteral("A2"));
        QCOMPARE(o["sutun"].toInt(), 14);
        // The title row and two rows for each of the two movements.
        QCOMPARE(o["satir"].toInt(), 5);
        for (const auto& b : o["baslik"].toArray()) QVERIFY(!b.toString().isEmpty());
        const QJsonArray satirlar = o["satirlar"].toArray();
        int tarih = 0, tutar = 0;
        // Starts at 1 to pass over the title row, whose cells are text.
        for (int i = 1; i < satirlar.size(); ++i) {
            for (const auto& c_ : satirlar[i].toArray()) {
                const QJsonArray c = c_.toArray();
                const QString tur = c[1].toString(), bicim = c[2].toString();
                if (tur == QLatin1String("datetime")) {
                    QCOMPARE(bicim, QStringLiteral("DD.MM.YYYY"));
                    ++tarih;
                }
                // Columns 8 and 9 hold the amounts. openpyxl gives a whole number such as 2000 as
                // int and 1234.5 as float, so both types are accepted.
                if (c[0].toInt() == 8 || c[0].toInt() == 9) {
                    QVERIFY(tur == QLatin1String("float") || tur == QLatin1String("int"));
                    QCOMPARE(bicim, QStringLiteral("#,##0.00"));
                    ++tutar;
                }
            }
        }
        QCOMPARE(tarih, 8);  // voucher date and document date on each of four rows
        // Each of the four rows needs an amount in at least one of the two columns; whether the
        // other is empty or a written 0 is left open.
        QVERIFY(tutar >= 4);
    }
};

// Needs no display: the tests run on a core application without a GUI.
QTEST_GUILESS_MAIN(TstRapor)
#include "tst_rapor.moc"
