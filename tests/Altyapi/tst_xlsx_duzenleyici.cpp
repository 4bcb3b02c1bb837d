/*
 * Tests writing XLSX workbooks and checks each result twice: through small Python scripts that
 * load the file with openpyxl and print JSON, and through the project's own reader. One path fills
 * a copy of the committed voucher template, another edits a chart of accounts row by row, and a
 * third builds a workbook from nothing. The slots share one temporary directory and each uses its
 * own file names in it, so they don't depend on running in a given order. Byte comparisons of
 * whole files also pin down that the writers give the same output for the same input.
 */
#include "Altyapi/xlsx_duzenleyici.h"
#include "Altyapi/xlsx_fis_sablonu.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Altyapi/xlsx_yazici.h"
#include "destek/xlsx_python.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace altyapi;

namespace {
// A file that can't be opened gives an empty array, the same result as an empty file.
QByteArray dosya_oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// The path is joined by string literal concatenation, so KALEMTO_KAYNAK_DIZINI has to be defined
// as a quoted literal by the build.
QString sablon_yolu() { return QStringLiteral(KALEMTO_KAYNAK_DIZINI "/Sablon/fis_aktarim_sablon.xlsx"); }

// Runs a Python check that prints one JSON object.
QJsonObject python_json(const QString& betik, const QStringList& args) {
    // When the script prints nothing, its error text goes to the test log and the result is an
    // empty object. Lookups in that object give null values, so the caller's comparisons fail
    // without a crash.
    QString h;
    const QByteArray b = destek::python_calistir(betik, args, &h);
    if (b.isEmpty()) qWarning() << h;
    return QJsonDocument::fromJson(b).object();
}

// The first argument is the workbook and the rest are cell references to report under "hucreler".
// Values that JSON can't hold, such as dates, are turned into ISO text, so a pure date arrives as
// 2026-04-30T00:00:00. Headings are read from the whole of row 1 of the active sheet.
const QString AYRINTI_KONTROL = QStringLiteral(R"PY(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
out = {"sayfa": ws.title, "donmus": ws.freeze_panes, "basliklar": [c.value for c in ws[1]],
       "baslik_kalin": [bool(c.font.b) for c in ws[1]], "baslik_tirnak": [bool(c.quotePrefix) for c in ws[1]],
       "hucreler": {}}
for ref in sys.argv[2:]:
    c = ws[ref]
    v = c.value
    out["hucreler"][ref] = {"deger": v if isinstance(v, (str, int, float, bool)) or v is None else v.isoformat(),
        "tur": c.data_type, "bicim": c.number_format, "tirnak": bool(c.quotePrefix), "kalin": bool(c.font.b),
        "yazi": c.font.name, "boyut": c.font.sz, "dolgu": c.fill.patternType, "yatay": c.alignment.horizontal}
print(json.dumps(out, ensure_ascii=False))
)PY");
} // namespace

// d_ lives as long as the test object and is removed with it, so files made by one slot stay on
// disk until the run ends.
class TstXlsxDuzenleyici : public QObject {
    Q_OBJECT
    QTemporaryDir d_;

    // Fills a copy of the voucher template the way a voucher writer does.
    static Durum fis_doldur(const QString& cikti, const QString& aciklama2, const QString& aciklama3) {
        // An error from opening the template is passed on as this function's own result, so
        // QVERIFY at the call site covers both opening and saving.
        auto a = XlsxDuzenleyici::ac(sablon_yolu());
        if (!a) return a.hata();
        XlsxDuzenleyici& x = *a;
        const int s = x.etkin_sayfa();
        // Fifteen slots let the 1-based column number serve as the index; stil[0] is left unset
        // and never read.
        int stil[15];
        for (int c = 1; c <= 14; ++c) {
            HucreStili h;
            h.yazi_tipi = QStringLiteral("Calibri");
            h.boyut = 11;
            h.kalin = false;
            // The template's headings are bold, and each body style is derived from a heading's
            // style, so bold and fill are set explicitly here. The openpyxl check later expects G2
            // to be neither bold nor filled.
            h.dolgu = QString();
            h.yatay = YatayHizalama::Sol;
            if (c == 2 || c == 6) {
                h.sayi_bicimi = QStringLiteral("DD.MM.YYYY");
                h.yatay = YatayHizalama::Orta;
            }
            if (c == 8 || c == 9) {
                h.sayi_bicimi = QStringLiteral("#,##0.00");
                h.yatay = YatayHizalama::Sag;
            }
            // The base is the style of the heading cell in the same column, with h laid over it.
            // Deriving once per column, before the row loop, lets both rows share the same style
            // numbers.
            stil[c] = x.stil_turet(x.hucre_stili(s, 1, c), h);
        }
        const QStringList aciklamalar{aciklama2, aciklama3};
        // The two rows form a balanced entry: row 2 puts 1000 in column 8 and 0 in column 9, row 3
        // the other way round.
        for (int r = 2; r <= 3; ++r) {
            x.metin_yaz(s, r, 1, "30042026", stil[1]);
            x.tarih_yaz(s, r, 2, QDate(2026, 4, 30), stil[2]);
            x.metin_yaz(s, r, 3, "NİSAN BANKA HAREKETLERİ", stil[3]);
            x.metin_yaz(s, r, 4, r == 2 ? "770.01" : "102.01", stil[4]);
            x.metin_yaz(s, r, 5, "1", stil[5]);
            x.tarih_yaz(s, r, 6, QDate(2026, 4, 3), stil[6]);
            // The list starts at 0 while data starts at row 2, so row 2 takes aciklama2 and row 3
            // takes aciklama3.
            const QString ac = aciklamalar[r - 2];
            x.metin_yaz(s, r, 7, ac, stil[7]);
            // Only a text that begins with an equals sign gets the quote prefix, which marks it as
            // text in a spreadsheet program. It comes after the write because that write assigns
            // stil[7] to the cell. The test expects the mark on G2 and not on G3.
            if (ac.startsWith('=')) x.tirnak_oneki_ver(s, r, 7);
            x.sayi_yaz(s, r, 8, r == 2 ? 1000.0 : 0.0, stil[8]);
            x.sayi_yaz(s, r, 9, r == 2 ? 0.0 : 1000.0, stil[9]);
            // These columns get a style but no value, so J2 must read back as empty and not as
            // zero or an empty text.
            for (int c : {10, 12, 13, 14}) x.stil_ata(s, r, c, stil[c]);
            x.metin_yaz(s, r, 11, "BN", stil[11]);
        }
        x.donmus_bolme(s, "A2");
        return x.kaydet(cikti);
    }

private Q_SLOTS:
    void sablon_dogru_ve_guncel() {
        // The committed template is what the generator writes today.
        const QString yeni = d_.filePath("sablon_yeni.xlsx");
        QVERIFY(xlsx::fis_sablonu_yaz(yeni));
        // Byte equality holds only if the generator's output depends on nothing that changes
        // between runs, such as the clock. A change in the generator therefore needs the committed
        // template to be written again.
        QCOMPARE(dosya_oku(yeni), dosya_oku(sablon_yolu()));
        // For the copy beside the program only its existence is checked, not its content.
        QVERIFY(QFile::exists(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/Sablon/fis_aktarim_sablon.xlsx")));

        const QJsonObject o = python_json(AYRINTI_KONTROL, {sablon_yolu()});
        QCOMPARE(o["sayfa"].toString(), xlsx::fis_sablonu_sayfa_adi());
        QCOMPARE(o["donmus"].toString(), QString("A2"));
        QStringList basliklar;
        for (const auto& v : o["basliklar"].toArray()) basliklar << v.toString();
        QCOMPARE(basliklar, (QStringList{"Fiş No", "Fiş Tarihi", "Fiş Açıklama", "Hesap Kodu", "Evrak No", "Evrak Tarihi",
                                         "Detay Açıklama", "Borç", "Alacak", "Miktar", "Belge Türü", "Para Birimi", "Kur",
                                         "Döviz Tutar"}));
        for (const auto& v : o["baslik_kalin"].toArray()) QVERIFY(v.toBool());
        for (const auto& v : o["baslik_tirnak"].toArray()) QVERIFY(!v.toBool());
        // The template holds headings alone: one row of fourteen columns, with no leftover sample
        // rows that would mix with filled data.
        auto k = XlsxKitap::ac(sablon_yolu());
        QVERIFY(k);
        auto s = k->etkin();
        QCOMPARE(s->satir_sayisi(), 1);
        QCOMPARE(s->sutun_sayisi(), 14);
    }

    void doldurulan_sablon_openpyxl_ile() {
        const QString cikti = d_.filePath("FIRMA_banka_aktarim_2026-04.xlsx");
        // A text shaped like a formula. It has to stay a text, so openpyxl must report type "s"
        // for it and not "f".
        const QString formul = QStringLiteral("=HYPERLINK(\"http://x\",\"y\")");
        // One string collects the hard cases of XML text: the control character U+0001, which XML
        // 1.0 can't hold, a literal that looks like an OOXML escape, a CR LF pair, and the
        // characters that need entities or quoting.
        const QString denetimli = QStringLiteral("a") + QChar(1) + QStringLiteral("b _x0041_ c\r\n<&>\"'");
        QVERIFY(fis_doldur(cikti, formul, denetimli));

        const QJsonObject o = python_json(AYRINTI_KONTROL, {cikti, "A1", "B2", "F3", "G2", "G3", "H2", "I3", "K2", "J2"});
        QCOMPARE(o["donmus"].toString(), QString("A2"));
        QCOMPARE(o["basliklar"].toArray().size(), 14);
        // Index 13 is the fourteenth heading, which shows that filling the rows left row 1 whole
        // up to its end.
        QCOMPARE(o["basliklar"].toArray()[13].toString(), QString("Döviz Tutar"));
        const QJsonObject h = o["hucreler"].toObject();
        QVERIFY(h["A1"].toObject()["kalin"].toBool());
        QCOMPARE(h["B2"].toObject()["bicim"].toString(), QString("DD.MM.YYYY"));
        QCOMPARE(h["B2"].toObject()["deger"].toString(), QString("2026-04-30T00:00:00"));
        QCOMPARE(h["B2"].toObject()["yatay"].toString(), QString("center"));
        QCOMPARE(h["F3"].toObject()["deger"].toString(), QString("2026-04-03T00:00:00"));
        const QJsonObject g2 = h["G2"].toObject();
        QCOMPARE(g2["deger"].toString(), formul);
        QCOMPARE(g2["tur"].toString(), QString("s"));
        QVERIFY(g2["tirnak"].toBool());
        QVERIFY(!g2["kalin"].toBool());
        QCOMPARE(g2["yazi"].toString(), QString("Calibri"));
        QCOMPARE(g2["boyut"].toDouble(), 11.0);
        QVERIFY(g2["dolgu"].isNull());
        // openpyxl keeps OOXML's escape of a control character as text and removes the guard
        // before a literal escape; every other character comes back as written.
        QCOMPARE(h["G3"].toObject()["deger"].toString(), QString("a_x0001_b _x0041_ c_x000D_\n<&>\"'"));
        QVERIFY(!h["G3"].toObject()["tirnak"].toBool());
        QCOMPARE(h["H2"].toObject()["bicim"].toString(), QString("#,##0.00"));
        QCOMPARE(h["H2"].toObject()["deger"].toDouble(), 1000.0);
        QCOMPARE(h["H2"].toObject()["yatay"].toString(), QString("right"));
        QCOMPARE(h["I3"].toObject()["deger"].toDouble(), 1000.0);
        QCOMPARE(h["K2"].toObject()["deger"].toString(), QString("BN"));
        QVERIFY(h["J2"].toObject()["deger"].isNull());

        // Our reader gives back exactly what was written.
        auto k = XlsxKitap::ac(cikti);
        QVERIFY(k);
        auto s = k->etkin();
        // The reader counts rows and columns from 0 while the editor counts from 1, so G2 is
        // hucre(1, 6) here and was written as row 2, column 7.
        QCOMPARE(s->hucre(1, 6).metin(), formul);
        // Unlike openpyxl above, the project's reader has to undo both the control character's
        // escape and the carriage return's, giving the original string exactly.
        QCOMPARE(s->hucre(2, 6).metin(), denetimli);
        QCOMPARE(s->hucre(1, 1), HucreDegeri::tarih(QDate(2026, 4, 30)));
        QCOMPARE(s->hucre(1, 7), HucreDegeri::sayi(1000));
        QCOMPARE(s->satir_sayisi(), 3);

        // Styles are reused: a second fill adds none.
        const QString ikinci = d_.filePath("ikinci.xlsx");
        QVERIFY(fis_doldur(ikinci, formul, denetimli));
        // The second file has another name but the same content, so equal bytes also show that
        // neither the file name nor the time of saving gets into the package.
        QCOMPARE(dosya_oku(ikinci), dosya_oku(cikti));
    }

    // A save that fails must leave the earlier file byte for byte as it was. Two failures are
    // tried on the same editor: one while putting the file in place, one because of a value that
    // can't be stored.
    void basarisiz_kayit_eskiyi_korur() {
        const QString cikti = d_.filePath("korunan.xlsx");
        QVERIFY(fis_doldur(cikti, "ilk", "ilk"));
        const QByteArray onceki = dosya_oku(cikti);
        auto a = XlsxDuzenleyici::ac(cikti);
        QVERIFY(a);
        a->metin_yaz(0, 5, 1, "yeni satır");
        // The second argument replaces a step of the save with a function that takes two strings
        // and returns an error text. A non-empty text makes the save fail as Yazilamadi, as if
        // another program held the file open.
        auto r = a->kaydet(cikti, [](const QString&, const QString&) { return QStringLiteral("dosya açık"); });
        QVERIFY(!r);
        QCOMPARE(r.hata().tur, DosyaHatasi::Tur::Yazilamadi);
        QVERIFY(r.hata().cumle().contains("korunan.xlsx"));
        // A NaN has no number form in a cell, so the save is refused as GecersizDeger. No function
        // is passed this time, so the refusal comes from the value itself.
        a->sayi_yaz(0, 6, 8, std::nan(""));
        auto r2 = a->kaydet(cikti);
        QVERIFY(!r2);
        QCOMPARE(r2.hata().tur, DosyaHatasi::Tur::GecersizDeger);
        QCOMPARE(dosya_oku(cikti), onceki);
        // The pattern would also match a temporary file named after the target, so exactly one
        // entry means that the failed saves left nothing behind.
        QCOMPARE(QDir(d_.path()).entryList({"korunan*"}, QDir::Files), QStringList{"korunan.xlsx"});
        // A workbook that is not one opens with an error, never a crash.
        QFile f(d_.filePath("bozuk.xlsx"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A ZIP's central directory stands at its end, so half of the bytes still start like an
        // archive but have lost the list of entries. That must be reported as Bozuk.
        f.write(onceki.left(onceki.size() / 2));
        f.close();
        auto b = XlsxDuzenleyici::ac(d_.filePath("bozuk.xlsx"));
        QVERIFY(!b);
        QCOMPARE(b.hata().tur, DosyaHatasi::Tur::Bozuk);
    }

    void satir_ekleme_ve_silme() {
        // A chart of accounts written by openpyxl, with a styled heading, a filled row and a merge.
        const QString yol = d_.filePath("hesap_plani_x.xlsx");
        QString h;
        destek::python_calistir(R"PY(
import sys, openpyxl
from openpyxl.styles import Font, PatternFill
wb = openpyxl.Workbook(); ws = wb.active; ws.title = "Plan"
ws.append(["Hesap Kodu", "Hesap Adı"]); ws["A1"].font = Font(bold=True)
for k, a in [("100", "KASA"), ("102", "BANKALAR"), ("102.01", "AKBANK"), ("320", "SATICILAR")]: ws.append([k, a])
ws["B3"].fill = PatternFill("solid", fgColor="FFFF00")
ws["A7"] = "not"; ws.merge_cells("A7:B7")
ws.freeze_panes = "A2"
wb.save(sys.argv[1])
)PY", {yol}, &h);
        // The script's printed output isn't used; the file's existence tells whether it ran, and h
        // carries Python's message if it didn't.
        QVERIFY2(QFile::exists(yol), qPrintable(h));
        auto a = XlsxDuzenleyici::ac(yol);
        QVERIFY(a);
        // Rows 1 to 5 hold the heading and four accounts, row 6 is empty and row 7 holds the
        // merged note, so the last row is 7.
        QCOMPARE(a->son_satir(0), 7);
        // One row is inserted at 5, which moves 320 to row 6 and the note to row 8.
        a->satir_ekle(0, 5, 1);  // before 320
        a->metin_yaz(0, 5, 1, "102.02");
        // The style must be taken before the deletion below: here row 3 is still BANKALAR with its
        // yellow fill, afterwards it would be AKBANK.
        a->metin_yaz(0, 5, 2, "GARANTİ", a->hucre_stili(0, 3, 2));  // styled like BANKALAR
        // Deleting row 2 moves the rest up by one: BANKALAR to 2, the new 102.02 to 4, 320 to 5
        // and the note back to 7.
        a->satir_sil(0, 2, 1);  // 100 KASA goes
        // The last row is 7 here, so 600 goes to row 8. That write makes 8 the last row, which is
        // why the next line uses son_satir without adding one.
        a->metin_yaz(0, a->son_satir(0) + 1, 1, "600");
        a->metin_yaz(0, a->son_satir(0), 2, "YURT İÇİ SATIŞLAR");
        QVERIFY(a->kaydet(yol));
        const QJsonObject o = python_json(R"PY(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1]); ws = wb.active
print(json.dumps({"satirlar": [[c.value for c in r] for r in ws.iter_rows(max_col=2)],
  "dolgu": [ws.cell(r, 2).fill.patternType for r in range(1, ws.max_row + 1)],
  "kalin": ws["A1"].font.b, "birlesik": [str(m) for m in ws.merged_cells.ranges], "donmus": ws.freeze_panes}, ensure_ascii=False))
)PY", {yol});
        QJsonArray beklenen;
        // An empty string in this list stands for a cell that openpyxl reads as None, so it
        // becomes a JSON null.
        for (const auto& [k, ad] : std::vector<std::pair<QString, QString>>{
                 {"Hesap Kodu", "Hesap Adı"}, {"102", "BANKALAR"}, {"102.01", "AKBANK"}, {"102.02", "GARANTİ"},
                 {"320", "SATICILAR"}, {"", ""}, {"not", ""}, {"600", "YURT İÇİ SATIŞLAR"}})
            beklenen.append(QJsonArray{k.isEmpty() ? QJsonValue() : QJsonValue(k), ad.isEmpty() ? QJsonValue() : QJsonValue(ad)});
        QCOMPARE(o["satirlar"].toArray(), beklenen);
        // The filled cell moved up with its row; the new row copied its neighbour's style.
        QCOMPARE(o["dolgu"].toArray()[1].toString(), QString("solid"));
        // Index 3 is row 4, the inserted 102.02; index 2 below is AKBANK, which never had a fill.
        QCOMPARE(o["dolgu"].toArray()[3].toString(), QString("solid"));
        QVERIFY(o["dolgu"].toArray()[2].isNull());
        QVERIFY(o["kalin"].toBool());
        // The merge went down one row with the insertion and up one with the deletion, so its
        // address ends as it began.
        QCOMPARE(o["birlesik"].toArray(), QJsonArray{"A7:B7"});
        QCOMPARE(o["donmus"].toString(), QString("A2"));
    }

    void yeni_kitap_yazici() {
        const QString yol = d_.filePath("FIRMA_banka_mutabakat_2026-04.xlsx");
        XlsxYazici y;
        const int ozet = y.sayfa_ekle("Mutabakat Özeti");
        const int liste = y.sayfa_ekle("Eşleşmeyen Hareketler");
        // A slash isn't allowed in a sheet name, so -1 comes back in place of an index. The same
        // writer's save must then fail and create no file, although its two earlier sheets are
        // valid.
        QCOMPARE(y.sayfa_ekle("Geçersiz/ad"), -1);
        QVERIFY(!y.kaydet(d_.filePath("olmaz.xlsx")));
        QVERIFY(!QFile::exists(d_.filePath("olmaz.xlsx")));

        // The refused name spoils y for saving, so the real workbook is built in a new writer. Its
        // sheets get the same indices because they're added in the same order.
        XlsxYazici w;
        QCOMPARE(w.sayfa_ekle("Mutabakat Özeti"), ozet);
        QCOMPARE(w.sayfa_ekle("Eşleşmeyen Hareketler"), liste);
        HucreStili kalin;
        kalin.kalin = true;
        HucreStili para;
        para.sayi_bicimi = QStringLiteral("#,##0.00");
        w.yaz(ozet, 1, 1, HucreDegeri::metin("FİRMA — 102.01 AKBANK"), kalin);
        w.yaz(ozet, 2, 1, HucreDegeri::metin("BAKİYE FARKI"), kalin);
        w.yaz(ozet, 2, 2, HucreDegeri::sayi(-1234.5), para);
        w.sutun_genisligi(ozet, 1, 58);
        w.sutun_genisligi(ozet, 2, 20);
        w.baslik_yaz(liste, 1, {"Taraf", "Tarih", "Tutar", "Açıklama"});
        w.satir_yaz(liste, 2, {HucreDegeri::metin("Ekstrede var, muavinde yok"), HucreDegeri::tarih(QDate(2026, 4, 3)),
                               HucreDegeri::sayi(250.75), HucreDegeri::metin("=1+1")});
        // C2 was already written by the row above without a style; writing the value again is how
        // it gets the money format.
        w.yaz(liste, 2, 3, HucreDegeri::sayi(250.75), para);
        w.yaz(liste, 3, 2, HucreDegeri::tarih_saat(QDateTime(QDate(2026, 4, 4), QTime(13, 5, 9))));
        w.yaz(liste, 3, 4, HucreDegeri::mantik(true));
        // The quote prefix is set through the underlying editor, on the cell holding "=1+1", so
        // that it reads back as text with the mark.
        w.duzenleyici()->tirnak_oneki_ver(liste, 2, 4);
        w.donmus_bolme(liste, "A2");
        w.sutun_genisligi(liste, 4, 90);
        QVERIFY(w.kaydet(yol));

        const QJsonObject o = python_json(R"PY(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1]); a, b = wb.worksheets
print(json.dumps({"adlar": wb.sheetnames, "etkin": wb.active.title, "genislik": [a.column_dimensions["A"].width, a.column_dimensions["B"].width, b.column_dimensions["D"].width],
  "donmus": [a.freeze_panes, b.freeze_panes], "kalin": [a["A1"].font.b, a["B2"].font.b, b["C1"].font.b, b["A2"].font.b],
  "fark": [a["B2"].value, a["B2"].number_format], "tarih": [b["B2"].value.isoformat(), b["B2"].number_format, b["B3"].value.isoformat()],
  "tutar": [b["C2"].value, b["C2"].number_format], "formul": [b["D2"].value, b["D2"].data_type, b["D2"].quotePrefix], "dogru": b["D3"].value}, ensure_ascii=False))
)PY", {yol});
        QCOMPARE(o["adlar"].toArray(), (QJsonArray{"Mutabakat Özeti", "Eşleşmeyen Hareketler"}));
        QCOMPARE(o["etkin"].toString(), QString("Mutabakat Özeti"));
        QCOMPARE(o["genislik"].toArray(), (QJsonArray{58.0, 20.0, 90.0}));
        QCOMPARE(o["donmus"].toArray(), (QJsonArray{QJsonValue(), "A2"}));
        // In order: A1 written bold, B2 with the money style only, C1 bold through baslik_yaz, and
        // A2 plain.
        QCOMPARE(o["kalin"].toArray(), (QJsonArray{true, false, true, false}));
        QCOMPARE(o["fark"].toArray(), (QJsonArray{-1234.5, "#,##0.00"}));
        // The date in B2 was written without a style, yet it must carry DD.MM.YYYY; the time of
        // day in B3 must survive to the second.
        QCOMPARE(o["tarih"].toArray(), (QJsonArray{"2026-04-03T00:00:00", "DD.MM.YYYY", "2026-04-04T13:05:09"}));
        QCOMPARE(o["tutar"].toArray(), (QJsonArray{250.75, "#,##0.00"}));
        QCOMPARE(o["formul"].toArray(), (QJsonArray{"=1+1", "s", true}));
        QCOMPARE(o["dogru"].toBool(), true);
    }
};

// Runs the slots under a core application without a display. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstXlsxDuzenleyici)
#include "tst_xlsx_duzenleyici.moc"
