/*
 * Checks that filling a sheet row by row through XlsxSatirAkisi gives the same workbook as writing
 * cell by cell through XlsxDuzenleyici. A list of Hucre values feeds both ways, each into its own
 * copy of the template, and the two saved packages are compared entry by entry. Other tests read
 * saved files back through XlsxKitap and openpyxl, or provoke errors. A stream works on an open
 * editor, takes rows and columns in ascending order, and is ended with bitir before the editor
 * saves.
 */
#include "Altyapi/xlsx_duzenleyici.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Altyapi/xlsx_satir_akisi.h"
#include "destek/xlsx_python.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <functional>
#include <limits>

using namespace altyapi;

namespace {

QString sablon_yolu() { return QStringLiteral(KALEMTO_KAYNAK_DIZINI "/Sablon/fis_aktarim_sablon.xlsx"); }

// One cell as both writers get it.
struct Hucre {
    // Picks which value field is read: Metin uses metin, Sayi uses sayi, Tarih uses gun, and Bos
    // uses none of them. The style index applies to all four.
    enum class Tur { Metin, Sayi, Tarih, Bos } tur;
    // Both count from 1, so row 2, column 8 is H2; the reader used further down counts from 0.
    int satir, sutun;
    QString metin;
    double sayi = 0;
    QDate gun;
    int stil = 0;
};

// Styles derived from the template's title cells as the voucher writer derives them: text,
// date and amount columns, plus the default style 0.
struct Stiller {
    int metin = 0, tarih = 0, tutar = 0;
};
// One HucreStili is carried through the three derivations, so the bold and fill settings made
// first also hold for dates and amounts, while format and alignment are overwritten on the way.
// The text style must be derived first, before a number format is set on the shared object.
Stiller stiller(XlsxDuzenleyici& x, int sayfa) {
    Stiller s;
    HucreStili h;
    h.kalin = false;
    h.dolgu = QString();
    h.yatay = YatayHizalama::Sol;
    s.metin = x.stil_turet(x.hucre_stili(sayfa, 1, 1), h);
    h.sayi_bicimi = QStringLiteral("DD.MM.YYYY");
    h.yatay = YatayHizalama::Orta;
    s.tarih = x.stil_turet(x.hucre_stili(sayfa, 1, 2), h);
    h.sayi_bicimi = QStringLiteral("#,##0.00");
    h.yatay = YatayHizalama::Sag;
    s.tutar = x.stil_turet(x.hucre_stili(sayfa, 1, 8), h);
    return s;
}

// A text beginning with "=" keeps its style with the quote prefix, as the voucher writers do.
int tirnakli(XlsxDuzenleyici& x, int stil, const QString& m) {
    // Other texts get their style index back unchanged, so no style is derived for them.
    if (!m.startsWith(u'=')) return stil;
    HucreStili t;
    t.tirnak_oneki = true;
    return x.stil_turet(stil, t);
}

// The cells through the editor's own calls.
void agacla_yaz(XlsxDuzenleyici& x, int sayfa, const QList<Hucre>& hucreler) {
    for (const Hucre& h : hucreler) {
        switch (h.tur) {
        case Hucre::Tur::Metin:
            x.metin_yaz(sayfa, h.satir, h.sutun, h.metin, h.stil);
            // Comes after metin_yaz because the prefix is added to the style that call has just
            // given the cell. The stream has no such second step and gets the finished style from
            // tirnakli.
            if (h.metin.startsWith(u'=')) x.tirnak_oneki_ver(sayfa, h.satir, h.sutun);
            break;
        case Hucre::Tur::Sayi: x.sayi_yaz(sayfa, h.satir, h.sutun, h.sayi, h.stil); break;
        case Hucre::Tur::Tarih: x.tarih_yaz(sayfa, h.satir, h.sutun, h.gun, h.stil); break;
        case Hucre::Tur::Bos: x.stil_ata(sayfa, h.satir, h.sutun, h.stil); break;
        }
    }
}

// The same cells as a row stream, with room taken for them first as the voucher writer does.
void akisla_yaz(XlsxDuzenleyici& x, int sayfa, const QList<Hucre>& hucreler) {
    XlsxSatirAkisi a(x, sayfa);
    // The number of cells is an upper bound for the number of rows, since a row is opened only for
    // a cell. The 14 is room and not a limit: agacla_ayni also writes column 30.
    a.yer_ayir(int(hucreler.size()), 14);
    int satir = 0;
    for (const Hucre& h : hucreler) {
        // Rows start at 1, so the 0 above makes the first cell open its row. Later cells of the
        // same row must follow directly in the list; returning to an earlier row is an error of
        // the stream.
        if (h.satir != satir) a.satir(satir = h.satir);
        switch (h.tur) {
        // The style may be derived on the editor while the stream is open on it; the text itself
        // goes in unchanged, with its "=".
        case Hucre::Tur::Metin: a.metin(h.sutun, h.metin, tirnakli(x, h.stil, h.metin)); break;
        case Hucre::Tur::Sayi: a.sayi(h.sutun, h.sayi, h.stil); break;
        case Hucre::Tur::Tarih: a.tarih(h.sutun, h.gun, h.stil); break;
        case Hucre::Tur::Bos: a.bos(h.sutun, h.stil); break;
        }
    }
    // Ends the stream before the caller freezes panes, asks for the error or saves.
    a.bitir();
}

// Every entry of a package, by name and content.
QList<QPair<QString, QByteArray>> parcalar(const QString& yol) {
    // A package that cannot be opened gives an empty list. Two unreadable files would therefore
    // compare equal, which is why ikisi first checks that its list is not empty.
    QList<QPair<QString, QByteArray>> l;
    auto z = ZipOkuyucu::ac(yol);
    if (!z) return l;
    // The order of the entries is kept, so comparing two lists also compares the order in which
    // the parts were written.
    for (const ZipGirdisi& g : (*z)->girdiler()) l.append({g.ad, (*z)->oku(g.ad).deger()});
    return l;
}

} // namespace

// The temporary folder is shared by all tests of the class, so each test saves under file names of
// its own.
class TstXlsxSatirAkisi : public QObject {
    Q_OBJECT
    QTemporaryDir d_;

    QString yol(const QString& ad) const { return d_.filePath(ad); }

    // Writes the cells both ways into copies of the template; the two workbooks, part for
    // part.
    void ikisi(const std::function<QList<Hucre>(const Stiller&)>& hucreler, const QString& ad) {
        // Round 0 goes through the editor's calls, round 1 through the stream. Each opens the
        // template afresh, so nothing written in the first round can reach the second.
        for (int tur = 0; tur < 2; ++tur) {
            auto a = XlsxDuzenleyici::ac(sablon_yolu());
            QVERIFY(a);
            const int sayfa = a->etkin_sayfa();
            // The styles are derived again in each round because the indices belong to the
            // workbook opened there. Both rounds derive them in the same order, which keeps the
            // style parts comparable.
            const QList<Hucre> h = hucreler(stiller(*a, sayfa));
            if (tur == 0) agacla_yaz(*a, sayfa, h);
            else akisla_yaz(*a, sayfa, h);
            a->donmus_bolme(sayfa, QStringLiteral("A2"));
            // Writing calls return nothing that is checked here; a failure is kept in the editor
            // and shows up at this point.
            QVERIFY(!a->hata());
            QVERIFY(a->kaydet(yol(ad + (tur == 0 ? "_agac.xlsx" : "_akis.xlsx"))));
        }
        const auto agac = parcalar(yol(ad + "_agac.xlsx")), akis = parcalar(yol(ad + "_akis.xlsx"));
        // A QVERIFY that failed inside the loop leaves this helper and not the calling test slot,
        // but the test still counts as failed.
        QVERIFY(!agac.isEmpty());
        QCOMPARE(akis.size(), agac.size());
        for (int i = 0; i < agac.size(); ++i) {
            QCOMPARE(akis[i].first, agac[i].first);
            // Compares the unpacked bytes, so even a different attribute order or number spelling
            // in the XML fails the test.
            QCOMPARE(akis[i].second, agac[i].second);
        }
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(d_.isValid()); }

    // Texts (shared, repeated, with blanks, control characters, the escape form, a formula
    // look), numbers (negative zero, long fractions, large), dates in a date style and in
    // the default style, style-only cells, gaps between rows and columns.
    void agacla_ayni() {
        ikisi(
            [](const Stiller& s) {
                using T = Hucre::Tur;
                // The fields follow Hucre's order: kind, row, column, text, number, date, style.
                // Row 2 skips columns 12 and 13, rows 4 to 6 are absent, and row 7 jumps from
                // column 2 to 30. The repeated "30042026-1" and "=SUM(A1)" exercise shared strings
                // used by more than one cell.
                return QList<Hucre>{
                    {T::Metin, 2, 1, "30042026-1", 0, {}, s.metin},
                    {T::Tarih, 2, 2, {}, 0, QDate(2026, 4, 30), s.tarih},
                    {T::Metin, 2, 3, "NİSAN BANKA HAREKETLERİ", 0, {}, s.metin},
                    {T::Metin, 2, 4, "=SUM(A1)", 0, {}, s.metin},
                    {T::Metin, 2, 5, " boşluklu \t metin ", 0, {}, s.metin},
                    {T::Tarih, 2, 6, {}, 0, QDate(1900, 3, 1), 0},
                    {T::Metin, 2, 7, QStringLiteral("a\u0001b _x0041_ <&> \"'"), 0, {}, s.metin},
                    {T::Sayi, 2, 8, {}, -0.0, {}, s.tutar},
                    {T::Sayi, 2, 9, {}, 1234567.89, {}, s.tutar},
                    {T::Bos, 2, 10, {}, 0, {}, s.metin},
                    {T::Metin, 2, 11, "BN", 0, {}, s.metin},
                    {T::Bos, 2, 14, {}, 0, {}, 0},
                    {T::Metin, 3, 1, "30042026-1", 0, {}, s.metin},
                    {T::Metin, 3, 4, "=SUM(A1)", 0, {}, s.metin},
                    {T::Sayi, 3, 8, {}, 0.1 + 0.2, {}, 0},
                    {T::Sayi, 3, 9, {}, 1e300, {}, s.tutar},
                    {T::Metin, 7, 2, "", 0, {}, s.metin},
                    {T::Metin, 7, 30, "uzakta", 0, {}, s.metin},
                };
            },
            "karisik");
    }

    // Many rows: the voucher writer's shape.
    void cok_satir() {
        ikisi(
            [](const Stiller& s) {
                QList<Hucre> l;
                using T = Hucre::Tur;
                // Gives 3000 rows of five cells, 15000 in all. Dividing by 100 repeats the voucher
                // text: row 2 gets "3004-0" and row 3001 gets "3004-30", so 31 texts serve 3000
                // cells, while the description differs in each row.
                for (int r = 2; r < 3002; ++r) {
                    l << Hucre{T::Metin, r, 1, QStringLiteral("3004-%1").arg(r / 100), 0, {}, s.metin}
                      << Hucre{T::Tarih, r, 2, {}, 0, QDate(2026, 1, 1).addDays(r % 365), s.tarih}
                      << Hucre{T::Metin, r, 7, QStringLiteral("AÇIKLAMA %1").arg(r), 0, {}, s.metin}
                      << Hucre{T::Sayi, r, 8, {}, r * 1.01, {}, s.tutar} << Hucre{T::Bos, r, 10, {}, 0, {}, s.metin};
                }
                return l;
            },
            "cok");
    }

    // Saving twice writes the same workbook; openpyxl and our reader read the rows.
    void okunur_ve_tekrar_kaydedilir() {
        auto a = XlsxDuzenleyici::ac(sablon_yolu());
        QVERIFY(a);
        const int sayfa = a->etkin_sayfa();
        const Stiller s = stiller(*a, sayfa);
        // The stream refers to the editor, so it is declared after it and is destroyed first.
        XlsxSatirAkisi k(*a, sayfa);
        k.satir(2);
        k.metin(1, QStringLiteral("=1+1"), tirnakli(*a, s.metin, QStringLiteral("=1+1")));
        k.tarih(2, QDate(2026, 4, 30), s.tarih);
        k.sayi(8, 1250.4, s.tutar);
        k.satir(4);  // row 3 stays empty
        k.metin(3, QStringLiteral("ÇİĞDEM"), s.metin);
        k.satir(5);  // no cells: left out
        k.bitir();
        // The second save runs on the same open editor after the stream has ended, so the streamed
        // rows must still be there after the first save.
        QVERIFY(a->kaydet(yol("iki_1.xlsx")));
        QVERIFY(a->kaydet(yol("iki_2.xlsx")));
        QCOMPARE(parcalar(yol("iki_2.xlsx")), parcalar(yol("iki_1.xlsx")));

        auto kitap = XlsxKitap::ac(yol("iki_1.xlsx"));
        QVERIFY(kitap);
        auto ss = kitap->etkin();
        QVERIFY(ss);
        // Counts the title row, row 2, the empty row 3 and row 4. Row 5 was opened without a cell
        // and must not raise the count to 5.
        QCOMPARE(ss->satir_sayisi(), 4);
        // The reader counts from 0: (1, 0) is A2, (1, 7) is H2 and (3, 2) is C4.
        QCOMPARE(ss->hucre(1, 0).metin(), QStringLiteral("=1+1"));
        QCOMPARE(ss->hucre(1, 7).sayi(), 1250.4);
        QCOMPARE(ss->hucre(3, 2).metin(), QStringLiteral("ÇİĞDEM"));

        QString hata;
        const QByteArray b = destek::python_calistir(QStringLiteral(R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps({"boyut": ws.dimensions, "donmus": ws.freeze_panes,
                  "a2": [ws["A2"].value, ws["A2"].data_type, ws["A2"].quotePrefix],
                  "b2": [ws["B2"].value.isoformat(), ws["B2"].number_format],
                  "h2": [ws["H2"].value, ws["H2"].number_format], "c4": ws["C4"].value,
                  "satir": ws.max_row}, ensure_ascii=False))
)PY"),
                                                     {yol("iki_1.xlsx")}, &hata);
        // Empty output means that the script failed; the reason is then in hata.
        QVERIFY2(!b.isEmpty(), qPrintable(hata));
        const QJsonObject o = QJsonDocument::fromJson(b).object();
        // The rows written here end at column H, so the N comes from the template. The 4 shows
        // again that row 5 left no trace.
        QCOMPARE(o["boyut"].toString(), QStringLiteral("A1:N4"));
        QCOMPARE(o["donmus"].toString(), QStringLiteral("A2"));
        // The type "s" shows that the cell holds text; openpyxl reports a formula as "f".
        QCOMPARE(o["a2"].toArray(), (QJsonArray{"=1+1", "s", true}));
        QCOMPARE(o["b2"].toArray(), (QJsonArray{"2026-04-30T00:00:00", "DD.MM.YYYY"}));
        QCOMPARE(o["h2"].toArray(), (QJsonArray{1250.4, "#,##0.00"}));
        QCOMPARE(o["c4"].toString(), QStringLiteral("ÇİĞDEM"));
        QCOMPARE(o["satir"].toInt(), 4);
    }

    // Strings the editor adds are written as the document tree writes them: a workbook
    // saved, opened again (its strings now in the tree) and saved with one more string holds
    // the same string items, byte for byte, and the one more; every character reads back.
    void eklenen_metinler_agacin_yazdigi_gibi() {
        QString hepsi;
        // Puts the characters 1 to 127 into one text, control characters, markup signs and quotes
        // included. Character 0 is left out.
        for (ushort c = 1; c < 128; ++c) hepsi += QChar(c);
        const QStringList metinler{hepsi, QStringLiteral(" baş ve son boşluk "), QStringLiteral("satır\nsonu"),
                                   QStringLiteral("sekme\tiçi"), QStringLiteral("_x0041_ ve _x005F_"),
                                   QStringLiteral("ÇĞİÖŞÜ çğıöşü € 𝄞"), QString(), QStringLiteral("&amp; <b>")};
        auto a = XlsxDuzenleyici::ac(sablon_yolu());
        QVERIFY(a);
        const int sayfa = a->etkin_sayfa();
        XlsxSatirAkisi k(*a, sayfa);
        for (int i = 0; i < metinler.size(); ++i) {
            // Text i goes to sheet row i + 2, below the title row, so the eight texts fill rows 2
            // to 9.
            k.satir(i + 2);
            k.metin(1, metinler[i], 0);
        }
        k.bitir();
        QVERIFY(a->kaydet(yol("metin_1.xlsx")));

        auto b = XlsxDuzenleyici::ac(yol("metin_1.xlsx"));
        QVERIFY(b);
        // Row 20 is clear of the texts above, so the new text overwrites none of them and adds one
        // string item. The sheet index of the first editor is used again because this file is its
        // saved copy.
        b->metin_yaz(sayfa, 20, 1, QStringLiteral("bir tane daha"));
        QVERIFY(b->kaydet(yol("metin_2.xlsx")));

        const auto ogeler = [this](const QString& ad) {
            QByteArray sst;
            for (const auto& [girdi, bayt] : parcalar(yol(ad)))
                if (girdi == QLatin1String("xl/sharedStrings.xml")) sst = bayt;
            // Cuts from the first item to the end of the last one; the 5 is the length of "</si>".
            // The enclosing root element is left out, so only the items are compared.
            const qsizetype bas = sst.indexOf("<si>"), son = sst.lastIndexOf("</si>");
            return bas < 0 ? QByteArray() : sst.mid(bas, son + 5 - bas);
        };
        const QByteArray bir = ogeler("metin_1.xlsx"), iki = ogeler("metin_2.xlsx");
        QVERIFY(!bir.isEmpty());
        // An empty text, added, has an empty text node (<t></t>); read back it has none (<t/>).
        QVERIFY(bir.contains("<si><t></t></si>"));
        // The old items must keep their order and the new one must come last, because cells refer
        // to shared strings by position. The single allowed difference is the spelling of the
        // empty item.
        QCOMPARE(iki, QByteArray(bir).replace("<si><t></t></si>", "<si><t/></si>") + "<si><t>bir tane daha</t></si>");

        auto kitap = XlsxKitap::ac(yol("metin_1.xlsx"));
        QVERIFY(kitap);
        const auto ss = kitap->etkin();
        QVERIFY(ss);
        // Sheet row i + 2 is row i + 1 for the reader, which counts from 0. The text with all
        // control characters is compared here too, unlike in the openpyxl check below.
        for (int i = 0; i < metinler.size(); ++i) QCOMPARE(ss->hucre(i + 1, 0).yazi(), metinler[i]);

        QString hata;
        const QByteArray py = destek::python_calistir(QStringLiteral(R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps([ws.cell(r, 1).value for r in range(2, int(sys.argv[2]) + 2)], ensure_ascii=False))
)PY"),
                                                      {yol("metin_1.xlsx"), QString::number(metinler.size())}, &hata);
        QVERIFY2(!py.isEmpty(), qPrintable(hata));
        const QJsonArray okunan = QJsonDocument::fromJson(py).array();
        QCOMPARE(okunan.size(), metinler.size());
        // openpyxl leaves the _xHHHH_ escapes of control characters as they stand.
        for (int i = 0; i < metinler.size(); ++i)
            if (!metinler[i].isEmpty() && i != 0 && !metinler[i].contains(QLatin1String("_x")))
                QCOMPARE(okunan[i].toString(), metinler[i]);
    }

    // What cannot be written is an error of the workbook, reported by kaydet; the target is
    // not touched.
    void hatalar_data() {
        // The number selects the offending call in the switch of hatalar; 5 also prepares the
        // sheet before the stream starts.
        QTest::addColumn<int>("durum");
        QTest::newRow("uzun metin") << 0;
        QTest::newRow("sonsuz sayı") << 1;
        QTest::newRow("geri giden satır") << 2;
        QTest::newRow("geri giden sütun") << 3;
        QTest::newRow("sayfa dışı sütun") << 4;
        QTest::newRow("hücreli satırın üstüne") << 5;
    }
    void hatalar() {
        QFETCH(int, durum);
        auto a = XlsxDuzenleyici::ac(sablon_yolu());
        QVERIFY(a);
        const int sayfa = a->etkin_sayfa();
        // Row 3 already has a cell when the stream begins at row 2. That alone is the error, so
        // the switch has nothing to add for this case.
        if (durum == 5) a->metin_yaz(sayfa, 3, 1, QStringLiteral("var"));
        XlsxSatirAkisi k(*a, sayfa);
        k.satir(2);
        // A valid cell in B2 comes first, so that opening row 2 again or writing column 1 really
        // goes backwards.
        k.metin(2, QStringLiteral("x"), 0);
        switch (durum) {
        // One character more than the 32767 a cell can hold.
        case 0: k.metin(3, QString(32768, u'a'), 0); break;
        case 1: k.sayi(3, std::numeric_limits<double>::infinity(), 0); break;
        case 2: k.satir(2); break;
        case 3: k.sayi(1, 1, 0); break;
        // One column past the last of a sheet, XFD, which is number 16384.
        case 4: k.bos(16385, 0); break;
        default: break;
        }
        // The stream is ended normally even after the refused call; the error has to outlast this
        // and still be found in the editor.
        k.bitir();
        QVERIFY(a->hata());
        QCOMPARE(a->hata()->tur, DosyaHatasi::Tur::GecersizDeger);
        // The path named is that of the opened template and not of the target, since the error
        // arises before kaydet is given one.
        QCOMPARE(a->hata()->yol, sablon_yolu());
        QVERIFY(!a->kaydet(yol("hata.xlsx")));
        QVERIFY(!QFileInfo::exists(yol("hata.xlsx")));
    }

    // Rows the tree holds above the streamed ones stay, the streamed ones follow them.
    void agac_satirlarinin_altina() {
        auto a = XlsxDuzenleyici::ac(sablon_yolu());
        QVERIFY(a);
        const int sayfa = a->etkin_sayfa();
        // Row 3 is put in the tree and the stream starts at row 4, right below it. With the stream
        // starting at row 2, the same tree cell is the last error case of hatalar.
        a->metin_yaz(sayfa, 3, 1, QStringLiteral("üç"));
        XlsxSatirAkisi k(*a, sayfa);
        k.satir(4);
        k.metin(1, QStringLiteral("dört"), 0);
        k.bitir();
        QVERIFY(!a->hata());
        QVERIFY(a->kaydet(yol("alt.xlsx")));
        auto kitap = XlsxKitap::ac(yol("alt.xlsx"));
        QVERIFY(kitap);
        const auto ss = kitap->etkin();
        QVERIFY(ss);
        QCOMPARE(ss->hucre(2, 0).metin(), QStringLiteral("üç"));
        QCOMPARE(ss->hucre(3, 0).metin(), QStringLiteral("dört"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstXlsxSatirAkisi)
#include "tst_xlsx_satir_akisi.moc"
