// The monthly invoice voucher: candidates of a period, vouchers per month with their numbers,
// descriptions and parts, the file checked by an independent reader, the report, the last-run
// record, and every stop that writes nothing.
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_fis.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/xlsx_python.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

using namespace cekirdek;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
namespace ff = cekirdek::fatura_fis;
using test_destek::FirmaKurucu;

namespace {

// Company code that appears in the output file names and the report title checked below.
const QString F = QStringLiteral("DEMO");

Json js(const char* m) { return Json::parse(m); }

// The accounts that the rule, the VAT definition and the hand-made resolutions refer to. There is
// no withholding account, as no invoice here has VAT withheld.
const QList<QPair<QString, QString>> PLAN{{"191.01.20", "İND KDV %20"}, {"191.01.10", "İND KDV %10"},
                                          {"320.01", "SATICILAR"},      {"770.01", "GENEL GİDER"}};

// A balanced purchase of 100 + 20 = 120, which gives three legs. A filled fis_no marks it as
// already posted, so it must be skipped. The date goes in as text, which lets a test pass one that
// cannot be read.
Json fatura(const QString& no, const QString& tarih, const QString& unvan = "ALFA LTD", const QString& fis_no = {}) {
    return Json{{"yon", "alis"},       {"kaynak", "velon"},    {"kaynak_kod", "gib_efatura_alis"},
                {"fatura_no", no.toStdString()}, {"tarih", tarih.toStdString()}, {"vkn", "0123456789"},
                {"unvan", unvan.toStdString()},  {"matrah", 100},          {"kdv_20", 20},
                {"toplam", 120},      {"velon_fis_no", fis_no.toStdString()}};
}

// A company on a temporary root with chart, VAT account and, if wanted, a rule that resolves every
// purchase. kok is declared first so that it outlives the company built in it.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    // Passing false leaves the rule out, and invoices then have no base account. The cache is
    // dropped before the company is set up, so rules from the previous test cannot leak in.
    explicit Ortam(bool kurallar = true) {
        ayarlar::uygula();
        fa::onbellegi_dus();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        f->plan_yaz(PLAN);
        // The VAT account is defined in either case, so without the rule it is the base account
        // that is reported first.
        fa::kdv_tanim_yaz(F, {Json{{"oran", 20}, {"tur", "yurtici"}, {"hesap", {{"kod", "191.01.20"}}}}});
        if (kurallar)
            fa::muhasebe_kural_yaz(F, {js(R"({"kosullar": [{"alan": "yon", "tip": "icerir", "deger": "Alım"}],
                                              "matrah": {"kod": "770.01"}, "odeme": {"kod": "320.01"}})")});
    }
    // Drops the cached rules, since the next test uses the same company name with different ones.
    ~Ortam() { fa::onbellegi_dus(); }
    // Replaces the stored invoice list as a whole. A second call in the same test therefore starts
    // afresh and does not add to the first.
    void kayitlar(const QList<Json>& l) const {
        Json a = Json::array();
        for (const Json& k : l) a.push_back(k);
        fa::_kural_yaz(F, [&](Json& d) { d["velon_kayitlar"] = a; });
    }
    QString rapor_dizini() const { return QDir(f->dizin()).filePath("Fis_Raporu"); }
    // The pattern matches workbook and report alike, so one complete run counts as two files.
    QStringList ciktilar() const { return QDir(rapor_dizini()).entryList({"*fatura_alis*"}, QDir::Files); }
};

// Gives back the sentence of a MotorHatasi, or an empty string if the run went through. Other
// exceptions are not caught and fail the test.
QString durdu(const std::function<void()>& f) {
    try {
        f();
    } catch (const MotorHatasi& e) {
        return e.cumle();
    }
    return {};
}

// The cells of the active sheet as openpyxl reads them.
const char* const DENETIM = R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
rows = [[[c.value if not hasattr(c.value, 'isoformat') else c.value.isoformat(), c.number_format, c.quotePrefix, c.data_type]
         for c in r[:11]] for r in ws.iter_rows(min_row=1, max_row=ws.max_row)]
print(json.dumps({"freeze": ws.freeze_panes, "rows": rows}))
)PY";

} // namespace

// Takes invoices from the stored records through candidate selection, voucher rows, workbook,
// report and last-run record. The large test checks a complete run from the returned result down
// to single cells, the next one the stops, and the last one calls the row builder directly to
// reach the limit on legs.
class TstFaturaFisUret : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The period label becomes part of the file name and is read back from it, so both directions
    // are checked.
    void donem() {
        // Whole calendar months are labelled by month, one or a range. If either end lies inside a
        // month, as in the last two cases, full dates are used so that the label cannot stand for
        // the whole month.
        QCOMPARE(ff::donem_etiketi({2026, 9, 1}, {2026, 9, 30}), QStringLiteral("2026-09"));
        QCOMPARE(ff::donem_etiketi({2026, 7, 1}, {2026, 9, 30}), QStringLiteral("2026-07_2026-09"));
        QCOMPARE(ff::donem_etiketi({2026, 9, 1}, {2026, 9, 15}), QStringLiteral("2026-09-01_2026-09-15"));
        QCOMPARE(ff::donem_etiketi({2026, 9, 2}, {2026, 9, 30}), QStringLiteral("2026-09-02_2026-09-30"));
        // The folder is ignored and the range runs to the real end of the month, the 28th in
        // February 2026.
        QCOMPARE(ff::donemden_aralik("x/DEMO_fatura_alis_2026-02.xlsx"),
                 std::make_optional(std::make_pair(QDate(2026, 2, 1), QDate(2026, 2, 28))));
        // A report name carries the same period but is not an output workbook, so it gives no
        // range. Month 13 on the next line gives none either.
        QCOMPARE(ff::donemden_aralik("DEMO_fatura_alis_raporu_2026-02.md"), std::nullopt);
        QCOMPARE(ff::donemden_aralik("DEMO_fatura_satis_2026-13.xlsx"), std::nullopt);
    }

    // One run over three months with a case for each rule: two invoices in July, a name that looks
    // like a formula, one already posted with a pipe in its name, one outside the period and one
    // with an impossible date.
    void uc_ay() {
        Ortam o;
        o.kayitlar({fatura("A-1", "2026-07-03"), fatura("A-2", "2026-07-20"), fatura("A-3", "2026-08-31", "=SUM(1)"),
                    fatura("V-1", "2026-09-05", "A|B", "F77"), fatura("A-4", "2026-09-12"), fatura("A-5", "2026-10-01"),
                    fatura("X-1", "2026-13-40")});
        // The July invoice again in an Excel list.
        {
            // A real workbook is written and imported, so the duplicate arrives by the same route
            // as a user's list.
            altyapi::XlsxYazici x;
            const int s = x.sayfa_ekle("Faturalar");
            // The tax number lacks the leading zero that fatura gives it and the date is in
            // Turkish form. The row must still be recognised as the stored invoice A-1.
            const QList<QStringList> satirlar{{"Fatura No", "Fatura Tarihi", "Ünvan", "VKN", "KDV %20", "Ödenecek Tutar"},
                                              {"A-1", "03.07.2026", "ALFA LTD", "123456789", "20,00", "120,00"}};
            // Rows and columns of the writer start at 1, hence the added ones. All cells are
            // written as text, amounts too.
            for (int r = 0; r < int(satirlar.size()); ++r)
                for (int c = 0; c < int(satirlar[r].size()); ++c)
                    x.yaz(s, r + 1, c + 1, altyapi::HucreDegeri::metin(satirlar[r][c]));
            const QString yol = o.kok.yol("girdi/liste.xlsx");
            QDir().mkpath(QFileInfo(yol).absolutePath());
            QVERIFY(x.kaydet(yol));
            // The import takes two steps: the preview reads the list, and liste_al stores it. The
            // direction is set in between because the list has no column for it.
            fa::Onizleme p = fa::liste_onizle(F, yol, {}, false);
            p.yon = "alis";
            QCOMPARE(fa::liste_al(p).hata, QString());
        }
        const auto [adaylar, mukerrer] = ff::fis_kayitlari(F, "alis", {2026, 7, 1}, {2026, 9, 30});
        QCOMPARE(mukerrer, 1);
        // Seven stored invoices and one from the list, less the duplicate and the October one.
        QCOMPARE(adaylar.size(), 6);  // the October invoice is out, the dateless one stays

        // The direction is given as its Turkish label and the dates are reversed on purpose. The
        // later run with "alis" and ordered dates has to give the same files and numbers.
        const ff::FisSonucu S = ff::uret(F, "Alım", {2026, 9, 30}, {2026, 7, 1});
        QCOMPARE(S.donem, QStringLiteral("2026-07_2026-09"));
        // The number begins with the date of the last invoice that entered the month's voucher: 20
        // July, 31 August and 12 September. The list is sorted as text, so September stands first
        // here although the sheet begins with July.
        QCOMPARE(S.fis_nolar, (QStringList{"12092026-94", "20072026-94", "31082026-94"}));
        QCOMPARE(S.fis_sayisi, 3);
        QCOMPARE(S.fatura_sayisi, 4);
        // Four invoices with three legs each, and 4 x 120 = 480 on either side.
        QCOMPARE(S.satir_sayisi, 12);
        QCOMPARE(S.borc, 480.0);
        QCOMPARE(S.alacak, 480.0);
        QCOMPARE(S.mukerrer, 1);
        QCOMPARE(S.bolunen, 0);
        QCOMPARE(S.atlananlar.size(), 2);
        // The skipped invoice keeps its name as stored; the pipe is replaced only in the report.
        QCOMPARE(S.atlananlar[0], (ff::Atlanan{"V-1", "A|B", "Velon'da zaten muhasebeleşmiş (fiş F77) — ikinci kez yazılmaz."}));
        QCOMPARE(S.atlananlar[1].sebep, QStringLiteral("Fatura tarihi okunamadı."));
        QCOMPARE(QFileInfo(S.cikti).fileName(), QStringLiteral("DEMO_fatura_alis_2026-07_2026-09.xlsx"));
        QCOMPARE(QFileInfo(S.rapor).fileName(), QStringLiteral("DEMO_fatura_alis_raporu_2026-07_2026-09.md"));

        // The workbook as an independent reader sees it.

        QString hata;
        // Python reads the file, so an error shared by the project's own writer and reader would
        // not go unnoticed. Empty output means the script failed, and hata then holds the
        // explanation.
        const QByteArray cikti = destek::python_calistir(QString::fromUtf8(DENETIM), {S.cikti}, &hata);
        QVERIFY2(!cikti.isEmpty(), qPrintable(hata));
        const QJsonObject d = QJsonDocument::fromJson(cikti).object();
        QCOMPARE(d["freeze"].toString(), QStringLiteral("A2"));
        const QJsonArray rows = d["rows"].toArray();
        // The header plus twelve legs.
        QCOMPARE(rows.size(), 13);
        QCOMPARE(rows[0].toArray()[0].toArray()[0].toString(), QStringLiteral("Fiş No"));
        // Fetches one cell as the script reports it: value, number format, quote prefix and data
        // type, in that order. Row 0 is the header, so legs start at 1; July fills rows 1 to 6,
        // August 7 to 9 and September 10 to 12.
        const auto hucre = [&](int r, int c) { return rows[r].toArray()[c].toArray(); };
        QCOMPARE(hucre(1, 0)[0].toString(), QStringLiteral("20072026-94"));
        QCOMPARE(hucre(1, 2)[0].toString(), QStringLiteral("TEMMUZ ALIŞ FATURALARI"));
        QCOMPARE(hucre(1, 1)[1].toString(), QStringLiteral("DD.MM.YYYY"));
        // The voucher carries the date of its last invoice, 20 July, on every leg. The document
        // date on the next line stays that of the invoice itself, 3 July.
        QVERIFY(hucre(1, 1)[0].toString().startsWith("2026-07-20"));
        QVERIFY(hucre(1, 5)[0].toString().startsWith("2026-07-03"));
        QCOMPARE(hucre(1, 7)[1].toString(), QStringLiteral("#,##0.00"));
        QCOMPARE(hucre(1, 3)[0].toString(), QStringLiteral("770.01"));
        QCOMPARE(hucre(1, 10)[0].toString(), QStringLiteral("FT"));
        QCOMPARE(hucre(7, 2)[0].toString(), QStringLiteral("AĞUSTOS ALIŞ FATURALARI"));
        // The name begins with an equals sign. It must be stored as a string with the quote
        // prefix, or a spreadsheet would take the description for a formula.
        QCOMPARE(hucre(7, 6)[0].toString(), QStringLiteral("=SUM(1) A-3"));
        QCOMPARE(hucre(7, 6)[3].toString(), QStringLiteral("s"));
        QVERIFY(hucre(7, 6)[2].toBool());
        QCOMPARE(hucre(10, 2)[0].toString(), QStringLiteral("EYLÜL ALIŞ FATURALARI"));

        QFile r(S.rapor);
        QVERIFY(r.open(QIODevice::ReadOnly));
        const QString rapor = QString::fromUtf8(r.readAll());
        // The start is compared with its line breaks, because a Markdown table needs the blank
        // line before it and the separator row.
        QVERIFY(rapor.startsWith("# DEMO — Alış faturaları fişi · 2026-07_2026-09\n\n| | |\n|---|---|\n| Fiş | 3 |\n"));
        QVERIFY(rapor.contains("| Borç = Alacak | 480,00 |\n| Fişe girmeyen | 2 |\n\n"));
        QVERIFY(rapor.contains("1 fatura hem Velon hem Excel listesinde vardı — bir kez yazıldı.\n"));
        // A pipe in the name would open another column in the table, so the report writes a slash
        // in its place.
        QVERIFY(rapor.contains("| V-1 | A/B | Velon'da zaten muhasebeleşmiş (fiş F77) — ikinci kez yazılmaz. |\n"));
        QVERIFY(rapor.endsWith("| X-1 | ALFA LTD | Fatura tarihi okunamadı. |\n"));

        const Json son = gecmis::oku(o.f->dizin());
        QCOMPARE(son["modul"], Json("Fatura Alış"));
        // The summary counts the invoices that were written; the two skipped ones are named
        // separately and appear again as bekleyen.
        QCOMPARE(son["ozet"], Json("4 fatura · 3 fiş · 480,00 TL · 2 fişe girmedi"));
        QCOMPARE(son["bekleyen"], Json(2));

        // A rerun of the same period replaces both files and brings an archived file back to the
        // working area; a part of a month is labelled by dates.
        const QString anahtar = QFileInfo(S.cikti).fileName();
        // Archives the output under its file name as the key. The check on the next line makes
        // sure the rerun really has something to bring back.
        QVERIFY(gecmis_deposu::arsivle(F, ff::ARSIV_MODULU, anahtar, anahtar));
        QVERIFY(gecmis_deposu::arsivli_anahtarlar(F, ff::ARSIV_MODULU).contains(anahtar));
        const ff::FisSonucu yine = ff::uret(F, "alis", {2026, 7, 1}, {2026, 9, 30});
        QCOMPARE(yine.cikti, S.cikti);
        QCOMPARE(yine.fis_nolar, S.fis_nolar);
        QVERIFY(!gecmis_deposu::arsivli_anahtarlar(F, ff::ARSIV_MODULU).contains(anahtar));
        // The first half of September has a label of its own, so this run must leave the
        // three-month files alone. Its voucher number is unchanged, since the number depends on
        // the invoice date and not on the period.
        const ff::FisSonucu yarim = ff::uret(F, "alis", {2026, 9, 1}, {2026, 9, 15});
        QCOMPARE(yarim.donem, QStringLiteral("2026-09-01_2026-09-15"));
        QCOMPARE(yarim.fis_nolar, QStringList{"12092026-94"});
        // Three runs but four files: the second run replaced the two files of the first, and the
        // partial period added two.
        QCOMPARE(o.ciktilar().size(), 4);
    }

    // Goes through the stops in one company, changing its rules and invoices between them. After
    // each refusal that could have produced output, the folder is checked for files.
    void duruslar() {
        // Starts without the booking rule, so that no invoice can be resolved.
        Ortam o(false);
        QCOMPARE(durdu([] { ff::uret({}, "alis", {2026, 9, 1}, {2026, 9, 30}); }), QStringLiteral("Firma seçilmedi."));
        QCOMPARE(durdu([] { ff::uret(F, "alis", {2026, 9, 1}, {2026, 9, 30}); }),
                 QStringLiteral("01.09.2026 – 30.09.2026 arasında alım faturaları faturası yok."));
        // Four invoices that all fail, the second without a number.
        o.kayitlar({fatura("A-1", "2026-09-03"), fatura("", "2026-09-04"), fatura("A-3", "2026-09-05"), fatura("A-4", "2026-09-06")});
        const QString c = durdu([] { ff::uret(F, "alis", {2026, 9, 1}, {2026, 9, 30}); });
        // Three of the four are quoted, joined by two semicolons, and the invoice without a number
        // appears as a question mark. The count keeps the sentence short however many invoices
        // fail.
        QVERIFY2(c.startsWith("Hiçbir fatura fişe giremedi (4 fatura). A-1: Matrah hesabı yok — ") && c.contains("; ?: ") &&
                     c.count("; ") == 2,
                 qPrintable(c));
        QVERIFY(o.ciktilar().isEmpty());
        // 51 months: 51 vouchers, nothing written.
        fa::muhasebe_kural_yaz(F, {js(R"({"kosullar": [{"alan": "yon", "tip": "icerir", "deger": "Alım"}],
                                          "matrah": {"kod": "770.01"}, "odeme": {"kod": "320.01"}})")});
        QList<Json> l;
        // One invoice on the 10th of each month from January 2022 to March 2026 gives 51 vouchers,
        // one above the limit. The 10th exists in every month, so addMonths does not have to shift
        // a date.
        for (int i = 0; i < 51; ++i) l << fatura(QString("M-%1").arg(i), QDate(2022, 1, 10).addMonths(i).toString(Qt::ISODate));
        o.kayitlar(l);
        QCOMPARE(durdu([] { ff::uret(F, "alis", {2022, 1, 1}, {2026, 3, 31}); }),
                 QStringLiteral("51 fiş çıkıyor — Velon bir dosyada en çok 50 fiş alır; tarih aralığını daraltın."));
        QVERIFY(o.ciktilar().isEmpty());
        // A held output file: the sentence, the earlier file stays.
        const ff::FisSonucu S = ff::uret(F, "alis", {2022, 1, 1}, {2022, 1, 31});
        // The bytes of the first output are kept for comparison. The file is closed again before
        // the next run, so that the only obstacle is the one the test sets up.
        QFile f(S.cikti);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray once = f.readAll();
        f.close();
        // Makes the writer treat this path as held by another program, with no need for one to be
        // running.
        altyapi::tutulan_yol_kancasi(S.cikti);
        const QString tutulu = durdu([] { ff::uret(F, "alis", {2022, 1, 1}, {2022, 1, 31}); });
        // The hook is global, so it is cleared before the comparison: a failing QCOMPARE leaves
        // the function at once and would otherwise leave the path held for later tests.
        altyapi::tutulan_yol_kancasi({});
        QCOMPARE(tutulu, QStringLiteral("Çıktı dosyası başka bir programda açık (Excel?): %1 — kapatıp tekrar deneyin.")
                             .arg(QDir::toNativeSeparators(S.cikti)));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The failed run must not have truncated or partly replaced the earlier workbook.
        QCOMPARE(f.readAll(), once);
        // Without a chart nothing can be written.
        FirmaKurucu plansiz(o.kok.veri_koku(), "PLANSIZ");
        // This company has no invoices either, yet the chart is what gets reported, so that check
        // comes before the search for invoices.
        QCOMPARE(durdu([] { ff::uret("PLANSIZ", "satis", {2026, 9, 1}, {2026, 9, 30}); }),
                 QStringLiteral("Hesap planı yüklenmemiş — fiş hesap kodu yazar; önce hesap planını yükleyin."));
    }

    // A month of 395 legs: the invoice crossing 390 opens the second part; no invoice is split.
    void bolunen_ay() {
        // Rows and resolutions are built by hand and filled in step, because fis_satirlari pairs
        // them by position.
        QList<Json> satirlar;
        QList<fa::MerkezCozumu> cozumler;
        fa::MerkezCozumu c;
        c.matrah = "770.01";
        c.toplam = "320.01";
        c.kdv_hesaplari = {{10, "191.01.10"}, {20, "191.01.20"}};
        // 129 invoices with three legs each make 387, just below the limit. The numbers are padded
        // to three digits so that sorting them as text keeps their order.
        for (int i = 0; i < 129; ++i) {
            Json r = fatura(QString("A%1").arg(i, 3, 10, QChar('0')), "2026-09-10");
            // The row builder is called directly here, so the test supplies the ISO date itself.
            r["tarih_iso"] = "2026-09-10";
            satirlar << r;
            cozumler << c;
        }
        // A second VAT rate gives these two invoices four legs each: 100 + 10 + 20 = 130. B1 would
        // bring the first part to 391, so it has to move to the second part as a whole.
        for (const char* no : {"B1", "B2"}) {
            Json r = fatura(no, "2026-09-20");
            r["tarih_iso"] = "2026-09-20";
            r["kdv_10"] = 10;
            r["toplam"] = 130;
            satirlar << r;
            cozumler << c;
        }
        ff::FisTanimi t;
        t.alis = ff::VARSAYILAN_YONLER().value("alis");
        t.satis = ff::VARSAYILAN_YONLER().value("satis");
        // Only this class gets a code. The source of the invoices is an e-invoice, so their rows
        // must show EF.
        t.belge_turleri = {{"efatura", "EF"}};
        const auto [l, atlanan, bolunen] = ff::fis_satirlari(satirlar, cozumler, t, "alis");
        // 387 + 2 x 4 = 395 legs, none lost at the split.
        QCOMPARE(l.size(), 395);
        QVERIFY(atlanan.isEmpty());
        // Counts months that had to be divided, not the parts they were divided into.
        QCOMPARE(bolunen, 1);
        // Index 386 is the last of the 387 legs in the first part. Both parts share the date of
        // the month's last invoice and differ in the final suffix, which a month that fits into
        // one voucher does not get.
        QCOMPARE(l[386].fis_no, QStringLiteral("20092026-94-1"));
        QCOMPARE(l[387].fis_no, QStringLiteral("20092026-94-2"));
        QCOMPARE(l[387].evrak_no, QStringLiteral("B1"));
        QCOMPARE(l[387].fis_tarihi, QDate(2026, 9, 20));
        QCOMPARE(l[387].belge_turu, QStringLiteral("EF"));
        // The description joins the name and the invoice number, the same form the workbook test
        // finds for A-3.
        QCOMPARE(l[387].detay, QStringLiteral("ALFA LTD B1"));
    }
};

// Runs without a GUI application; the moc include below supplies the meta-object code for the test
// class in this .cpp file.
QTEST_GUILESS_MAIN(TstFaturaFisUret)
#include "tst_fatura_fis_uret.moc"
