/*
 * Tests reading XLSX workbooks, from the XML scanner up to typed cell values. Fixtures come from
 * three sources: a Python script run once before the tests, packages assembled by hand with
 * ZipYazici, and a stored corpus of bank statements. Results are flattened to JSON or to a
 * one-line text, so a whole sheet is compared at once, either with openpyxl's reading or with an
 * expected string. Other tests cover damaged and oversized packages, scans through a small window,
 * scans stopped early, and memory use for far columns. Fixture helpers are declared near the top
 * and defined after the test class.
 */
#include "Altyapi/xlsx_duzenleyici.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Altyapi/xml_tarayici.h"
#include "destek/xlsx_python.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using altyapi::DosyaHatasi;
using altyapi::HucreDegeri;
using altyapi::XlsxKitap;
using altyapi::XlsxSayfa;
using altyapi::ZipYazici;

namespace {

// Our reading of a sheet in the shape of destek::openpyxl_dokum's cell list.
QJsonArray bizim_dokum(const XlsxSayfa& s) {
    // Rows and columns count from 0 in the sheet and from 1 in the output, so the first cell is
    // listed as [1, 1, kind, value].
    QJsonArray a;
    for (int r = 0; r < s.satir_sayisi(); ++r) {
        // Each row has its own length, so the bound is taken from the row and not from the sheet's
        // width.
        for (int c = 0; c < static_cast<int>(s.satirlar[r].size()); ++c) {
            const HucreDegeri& h = s.satirlar[r][c];
            QJsonValue v;
            QString k;
            switch (h.tur()) {
            // The continue belongs to the column loop, not the switch: an empty cell adds no
            // entry, so a styled blank leaves no trace in the comparison.
            case HucreDegeri::Tur::Bos: continue;
            case HucreDegeri::Tur::Metin: k = "s"; v = h.metin(); break;
            case HucreDegeri::Tur::Hata: k = "e"; v = h.metin(); break;
            case HucreDegeri::Tur::Sayi: k = "n"; v = h.sayi(); break;
            case HucreDegeri::Tur::Mantik: k = "b"; v = h.mantik(); break;
            // Both date kinds share the mark "dt" and a full time stamp, so a pure date is listed
            // as 2026-05-14T00:00:00. The difference between Tarih and TarihSaat is checked
            // elsewhere, in tur_ve_degerler.
            case HucreDegeri::Tur::Tarih:
            case HucreDegeri::Tur::TarihSaat: k = "dt"; v = h.tarih_saat().toString("yyyy-MM-ddTHH:mm:ss"); break;
            }
            a.append(QJsonArray{r + 1, c + 1, k, v});
        }
    }
    return a;
}

// The events of a scan as text: tags with their depth and the attributes asked for, texts of
// <t> and <v> through icerik; "VAZGEC" where it gave up.
QString tarama_dokumu(altyapi::xlsx::XmlTarayici& x) {
    using altyapi::xlsx::XmlTarayici;
    // The scanner has to be started before events are asked for, and it may already give up here,
    // as on input it can't take.
    if (!x.basla()) return QStringLiteral("VAZGEC");
    QString d;
    // Both strings are buffers reused over the whole scan: r for the attribute value, t for the
    // text.
    std::string r, t;
    for (;;) {
        // The loop has no condition because each scan ends in an event: Son at a clean end, Vazgec
        // when the scanner gives up. What was gathered so far stays in front of the closing word,
        // so a failed comparison shows where the scan stopped.
        switch (x.sonraki()) {
        case XmlTarayici::Olay::Vazgec: return d + QStringLiteral("VAZGEC");
        case XmlTarayici::Olay::Son: return d + QStringLiteral("SON");
        case XmlTarayici::Olay::Ac: {
            // The name is passed with its explicit length, so nothing here relies on a terminating
            // zero after it.
            d += QStringLiteral("<%1:%2").arg(x.derinlik()).arg(QString::fromUtf8(x.ad().data(), qsizetype(x.ad().size())));
            if (x.nitelik("r", r)) d += QStringLiteral(" r=") + QString::fromStdString(r);
            d += u'>';
            const std::string_view a = x.yerel_ad();
            // A self-closing <t/> has no content to fetch, so it's listed as a tag alone. The
            // local name is compared, so <x:t> counts like <t>.
            if ((a == "t" || a == "v") && !x.kendinden_kapali()) {
                t.clear();
                // Fetching a text can fail too, for example when it's longer than the window, and
                // then the scan is over just as with a Vazgec event.
                if (!x.icerik(t)) return d + QStringLiteral("VAZGEC");
                d += QString::fromStdString(t) + QStringLiteral("</>");
            }
            break;
        }
        case XmlTarayici::Olay::Kapa:
            d += QStringLiteral("</%1:%2>").arg(x.derinlik()).arg(QString::fromUtf8(x.ad().data(), qsizetype(x.ad().size())));
            break;
        }
    }
}

// A scan of `veri` given to the scanner in pieces of at most `parca` bytes.
QString pencereli_tara(const QByteArray& veri, std::size_t pencere, std::size_t parca, qsizetype bozuk_konum = -1) {
    // Lives outside the lambda, which captures it by reference, so that successive calls go on
    // where the last one stopped.
    qsizetype konum = 0;
    altyapi::xlsx::XmlTarayici x(
        [&](char* hedef, std::size_t n) -> long long {
            // A negative result reports a failed read. The default bozuk_konum of -1 switches this
            // off; otherwise the failure comes on the first call at or after that position.
            if (bozuk_konum >= 0 && konum >= bozuk_konum) return -1;
            // The smallest of what was asked for, the piece size and what is left. Ten bytes in
            // pieces of 7 come as 7, then 3, then 0, and the 0 tells the scanner that the data has
            // ended.
            const auto k = std::min<qsizetype>({qsizetype(n), qsizetype(parca), veri.size() - konum});
            std::memcpy(hedef, veri.constData() + konum, size_t(k));
            konum += k;
            return k;
        },
        pencere);
    return tarama_dokumu(x);
}

// These are declared ahead of the class that uses them. The default arguments stand here alone,
// since C++ doesn't allow the later definition to repeat them.
extern const char* const OPENPYXL_FIKSTUR;
bool el_yapimi_kitap(const QString& yol);
bool tek_sayfali_kitap(const QString& yol, const QByteArray& sayfa_xml, const QByteArray& sst_xml = {},
                       const QByteArray& stil_xml = {});
void sayfa_xml_tablosu();

// A sheet's values in one line: "<rows>|A1=s:text B1=n:1.5 …", control characters as \xHH.
QString kisa_dokum(const XlsxSayfa& s) {
    QStringList l;
    for (int r = 0; r < s.satir_sayisi(); ++r) {
        // Goes through the filled cells only, each with its column, so a row with one value at
        // column XFD costs one step and not 16384.
        for (const auto& [c, h] : s.satirlar[size_t(r)].dolu_hucreler()) {
            QString v;
            switch (h.tur()) {
            case HucreDegeri::Tur::Bos: continue;
            case HucreDegeri::Tur::Metin: v = "s:" + h.metin(); break;
            case HucreDegeri::Tur::Hata: v = "e:" + h.metin(); break;
            // Seventeen significant digits are enough to tell any two doubles apart, while a short
            // value such as 1.5 still prints as "1.5".
            case HucreDegeri::Tur::Sayi: v = "n:" + QString::number(h.sayi(), 'g', 17); break;
            case HucreDegeri::Tur::Mantik: v = h.mantik() ? "b:1" : "b:0"; break;
            case HucreDegeri::Tur::Tarih:
            case HucreDegeri::Tur::TarihSaat: v = "d:" + h.yazi(); break;
            }
            QString g;
            for (QChar ch : v) {
                // Control characters would be invisible in a failure message, so a line feed
                // becomes \x0a. The backslash is escaped as well, to \x5c, so that such an escape
                // can't be confused with the same characters in the cell.
                if (ch.unicode() < 0x20 || ch == u'\\') g += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0'));
                else g += ch;
            }
            l << altyapi::xlsx::hucre_adi(r + 1, int(c) + 1) + u'=' + g;
        }
    }
    // The row count comes first, so an expected value such as "3|B3=n:1" also pins down how many
    // rows the sheet has. An empty sheet gives "0|".
    return QString::number(s.satir_sayisi()) + u'|' + l.join(u' ');
}

// Sets the uncompressed size an archive declares for entry `ad`, in its local header and
// in the central directory; the stored bytes stay as they are.
bool bildirilen_boyut(QByteArray& zip, const QByteArray& ad, quint32 boyut) {
    // Counts the headers changed. The entry has one local header and one in the central directory.
    int degisen = 0;
    const auto yaz32 = [&](qsizetype i) {
        // ZIP numbers are little-endian: 0x78000000 is written as the bytes 00 00 00 78.
        for (int k = 0; k < 4; ++k) zip[i + k] = char((boyut >> (8 * k)) & 0xff);
    };
    // The bytes go through quint8 first, because a char above 0x7f may be negative and would spoil
    // the sum.
    const auto oku16 = [&](qsizetype i) { return int(quint8(zip[i])) | int(quint8(zip[i + 1])) << 8; };
    // Looks at every "PK" in the bytes. The bound of 46, the fixed length of a central directory
    // header, keeps the field accesses below inside the array.
    for (qsizetype i = 0; (i = zip.indexOf("PK", i)) >= 0 && i + 46 < zip.size(); ++i) {
        // A local header has 30 fixed bytes before the name, with the name's length at offset 26
        // and the uncompressed size at 22. Comparing the name picks out the wanted entry among the
        // others.
        if (zip.mid(i, 4) == QByteArray("PK\x03\x04", 4) && zip.mid(i + 30, oku16(i + 26)) == ad) {
            yaz32(i + 22);
            ++degisen;
        } else if (zip.mid(i, 4) == QByteArray("PK\x01\x02", 4) && zip.mid(i + 46, oku16(i + 28)) == ad) {
            // In the central directory the same size stands at offset 24, the name's length at 28
            // and the name itself at 46.
            yaz32(i + 24);
            ++degisen;
        }
    }
    // Exactly one header of each sort is expected; with any other count the test stops here and
    // doesn't go on with a half-changed archive.
    return degisen == 2;
}

// The most this process has had in memory, in bytes.
qint64 en_cok_bellek() {
#ifdef Q_OS_UNIX
    // This is a peak, so it never goes down again. The difference between two calls shows growth
    // beyond the earlier peak, not what is in use at the moment. On Linux the field counts
    // kilobytes, hence the factor.
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return qint64(r.ru_maxrss) * 1024;
#else
    // A negative value tells the caller that no measurement exists, and the memory test then skips
    // itself.
    return -1;
#endif
}

} // namespace

class TstXlsxOkuyucu : public QObject {
    Q_OBJECT
    QTemporaryDir d_;

private Q_SLOTS:
    // Qt Test runs this slot before the others and gives up on the rest if it fails, so a missing
    // Python or openpyxl shows up once, with Python's own message.
    void initTestCase() {
        QString h;
        const QByteArray c = destek::python_calistir(OPENPYXL_FIKSTUR, {d_.path()}, &h);
        // The script prints "ok" as its last step, so the word also means that each fixture was
        // written.
        QVERIFY2(c.startsWith("ok"), qPrintable(h));
    }

    // Whether a date format writes the month before the day.
    void ay_gunden_once_data() {
        // Each row gives a number format's id and its code, and whether the code puts the month
        // before the day.
        QTest::addColumn<int>("no");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("ay_once");
        QTest::newRow("m/d/yyyy") << 164 << "m/d/yyyy" << true;
        QTest::newRow("mm/dd/yy") << 165 << "mm/dd/yy" << true;
        QTest::newRow("saatli") << 165 << "mm/dd/yyyy\\ hh:mm" << true;
        // The bracket holds only a locale and shows nothing, so the order is judged from what
        // follows it.
        QTest::newRow("yerel kodlu") << 166 << "[$-409]m/d/yyyy" << true;
        QTest::newRow("ay adıyla") << 167 << "mmm d, yyyy" << true;
        // The id 100 lies below 164, where custom formats usually start, and yet the code decides.
        QTest::newRow("gnumeric numarası") << 100 << "mm/dd/yyyy" << true;
        QTest::newRow("gün önce") << 164 << "DD.MM.YYYY" << false;
        QTest::newRow("gün önce kaçışlı") << 164 << "dd\\.mm\\.yyyy" << false;
        QTest::newRow("yıl önce") << 164 << "yyyy-mm-dd" << false;
        // The first mm follows hh and so means minutes; the month comes only after dd, which makes
        // this a day-first format.
        QTest::newRow("saat önce") << 164 << "hh:mm dd/mm/yyyy" << false;
        // A month without any day has nothing to come before, so the answer is false.
        QTest::newRow("yalnız ay") << 164 << "mmm-yy" << false;
        // The quoted m is literal text, not a month; the real order is dd/mm.
        QTest::newRow("tırnaklı") << 164 << "\"m\"dd/mm" << false;
        // Ids 14 and 22 are built-in dates that a spreadsheet program shows in the system's own
        // order, so the code's m/d tells nothing and the answer is false.
        QTest::newRow("sistemin kısa tarihi") << 14 << "m/d/yyyy" << false;
        QTest::newRow("sistemin tarih-saati") << 22 << "m/d/yy h:mm" << false;
        // With no code at all there is no order to read.
        QTest::newRow("kodsuz") << 15 << "" << false;
    }
    void ay_gunden_once() {
        QFETCH(int, no);
        QFETCH(QString, kod);
        QFETCH(bool, ay_once);
        QCOMPARE(altyapi::xlsx::ay_gunden_once(no, kod), ay_once);
    }

    // A date cell carries whether its format writes the month first: openpyxl's, LibreOffice's and
    // gnumeric's month-first cells, and a day-first one.
    void ay_once_hucre_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<bool>("ay_once");
        // The prefixes name the program behind each corpus file; every one brings a plain and a
        // timed month-first file.
        for (const char* u : {"opx", "lo", "gn"}) {
            QTest::newRow(u) << QStringLiteral("%1_ay_once_tek_ay.xlsx").arg(QLatin1String(u)) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 saatli").arg(QLatin1String(u))))
                << QStringLiteral("%1_ay_once_saatli.xlsx").arg(QLatin1String(u)) << true;
        }
        QTest::newRow("gün önce") << "gn_gun_ay_takas.xlsx" << false;
    }
    void ay_once_hucre() {
        QFETCH(QString, dosya);
        QFETCH(bool, ay_once);
        // In these files the table's heading is row 4 and the first entry row 5, hence the indices
        // 3 and 4 below.
        auto k = XlsxKitap::ac(QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/ekstre_tablo_korpusu/") + dosya);
        QVERIFY(k);
        auto s = k->etkin();
        QVERIFY(s);
        QVERIFY(s->hucre(4, 0).tarih_mi());
        QCOMPARE(s->hucre(4, 0).ay_once(), ay_once);
        QVERIFY(!s->hucre(3, 0).ay_once());  // the header's text
    }

    // The currency a custom number format shows beside its numbers.
    void bicim_para_birimi_data() {
        // An empty expected currency means that the format shows none, or that what it shows must
        // not be relied on.
        QTest::addColumn<int>("no");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("para");
        // The bracket form [$€-407] carries the symbol before the dash and a locale after it; the
        // symbol gives EUR.
        QTest::newRow("yerel parçada €") << 164 << "#,##0.00 [$€-407]" << "EUR";
        QTest::newRow("yerel parçada $ önde") << 165 << "[$$-409]#,##0.00" << "USD";
        // The dollar sign alone would mean USD, as with locale 409 above; locale 1009 turns it
        // into CAD, so both halves of the bracket count.
        QTest::newRow("kanada doları") << 165 << "[$$-1009]#,##0.00" << "CAD";
        QTest::newRow("tırnaklı USD") << 166 << "#,##0.00 \"USD\"" << "USD";
        // A bracket may hold a letter code and no locale. The parts around it, "_-" and "* ", are
        // spacing and padding.
        QTest::newRow("muhasebe EUR") << 167 << "_-* #,##0.00 [$EUR]_-" << "EUR";
        QTest::newRow("kaçışlı boşluk") << 165 << "#,##0.00\\ [$€-407]" << "EUR";
        QTest::newRow("çıplak £") << 168 << "£#,##0.00;-£#,##0.00" << "GBP";
        QTest::newRow("kaçışlı $") << 168 << "\\$#,##0.00" << "USD";
        QTest::newRow("₺") << 169 << "#,##0.00 [$₺-41F]" << "TRY";
        QTest::newRow("tırnaklı TL") << 170 << "#,##0.00\" TL\"" << "TRY";
        QTest::newRow("gnumeric numarası") << 100 << "#,##0.00 [$€-407]" << "EUR";
        // Nothing stands between the dollar sign and the dash, so the bracket is a bare locale and
        // the dollar sign isn't a currency.
        QTest::newRow("yalnız yerel") << 164 << "[$-409]#,##0.00" << "";
        // An underscore leaves a gap as wide as the next character without showing it, so the euro
        // sign here is only spacing.
        QTest::newRow("boşluk payı") << 164 << "#,##0.00_€;[Red]-#,##0.00_€" << "";
        // An asterisk repeats the next character to fill the cell's width, so this dollar sign is
        // filling and not a currency.
        QTest::newRow("dolgu") << 164 << "*$#,##0.00" << "";
        QTest::newRow("para yok") << 164 << "#,##0.00;[Red]-#,##0.00" << "";
        QTest::newRow("tırnaklı yazı") << 164 << "0.00\" adet\"" << "";
        // Built-in ids such as 8 and 44 give no currency even where the code written beside them
        // contains one.
        QTest::newRow("yerleşik para biçimi") << 8 << "\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)" << "";
        QTest::newRow("yerleşik muhasebe") << 44 << "_-* #,##0.00 [$€-407]_-" << "";
    }
    void bicim_para_birimi() {
        QFETCH(int, no);
        QFETCH(QString, kod);
        QFETCH(QString, para);
        QCOMPARE(altyapi::xlsx::bicim_para_birimi(no, kod), para);
    }

    // A number cell carries the currency its format shows, in openpyxl's, LibreOffice's and
    // gnumeric's files; a date, a text and a lira-formatted cell as they are.
    void bicim_parasi_hucre_data() {
        // The two expected currencies are those of columns C and D, the amount and the balance.
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("bakiye");
        for (const char* u : {"opx", "lo", "gn"}) {
            const QString ur = QLatin1String(u);
            QTest::newRow(qPrintable(ur + " EUR")) << QStringLiteral("%1_eur_tutar_bicimi.xlsx").arg(ur) << "EUR" << "EUR";
            QTest::newRow(qPrintable(ur + " USD")) << QStringLiteral("%1_usd_tutar_bicimi.xlsx").arg(ur) << "USD" << "USD";
            QTest::newRow(qPrintable(ur + " TL")) << QStringLiteral("%1_tl_tutar_bicimi.xlsx").arg(ur) << "TRY" << "TRY";
        }
        // The counterpart to the formatted files: amounts without a currency format must give an
        // empty string, not a default.
        QTest::newRow("biçimsiz") << "opx_kendi_hesap_no.xlsx" << "" << "";
    }
    void bicim_parasi_hucre() {
        QFETCH(QString, dosya);
        QFETCH(QString, tutar);
        QFETCH(QString, bakiye);
        auto k = XlsxKitap::ac(QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/ekstre_tablo_korpusu/") + dosya);
        QVERIFY(k);
        auto s = k->etkin();
        QVERIFY(s);
        // The first row with numbers in both C and D is taken as the first entry, which passes
        // over headings of any length. The loop stops once satir is set, and -1 means that no such
        // row exists.
        int satir = -1;
        for (int r = 0; r < s->satir_sayisi() && satir < 0; ++r)
            if (s->hucre(r, 2).sayi_mi() && s->hucre(r, 3).sayi_mi()) satir = r;
        QVERIFY(satir >= 0);
        QCOMPARE(s->hucre(satir, 2).bicim_parasi(), tutar);
        QCOMPARE(s->hucre(satir, 3).bicim_parasi(), bakiye);
        // Columns A and B of the same row aren't amounts, so they mustn't pick up a currency.
        QCOMPARE(s->hucre(satir, 0).bicim_parasi(), QString());
        QCOMPARE(s->hucre(satir, 1).bicim_parasi(), QString());
        // The format takes no part in the value.
        QCOMPARE(s->hucre(satir, 2), altyapi::HucreDegeri::sayi(s->hucre(satir, 2).sayi()));
    }

    // Every cell equals what openpyxl reads from the same file.
    void openpyxl_ile_ayni_data() {
        // An empty sheet name asks for the active sheet.
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("sayfa");
        QTest::newRow("formul ve tarihler") << "ornek.xlsx" << "";
        QTest::newRow("ilk sayfa") << "ornek.xlsx" << "Bilgi";
        QTest::newRow("1904") << "mac1904.xlsx" << "";
        // The script rewrote this sheet's <dimension> to A1, although it holds 30000 rows; the
        // reader has to find the rows themselves.
        QTest::newRow("yanlis boyut") << "buyuk.xlsx" << "";
    }
    void openpyxl_ile_ayni() {
        QFETCH(QString, dosya);
        QFETCH(QString, sayfa);
        const QString yol = d_.filePath(dosya);
        QString h;
        // Python's reading is made first and must not be empty, so a failed script isn't mistaken
        // for an empty workbook.
        const QJsonObject o = destek::openpyxl_dokum(yol, sayfa, &h).object();
        QVERIFY2(!o.isEmpty(), qPrintable(h));
        auto k = XlsxKitap::ac(yol);
        // The error is asked for only when there is one; with an opened workbook the message is an
        // empty string.
        QVERIFY2(k, k ? "" : qPrintable(k.hata().cumle()));
        QStringList adlar;
        for (const auto& v : o["sheets"].toArray()) adlar << v.toString();
        QCOMPARE(k->sayfa_adlari(), adlar);
        QCOMPARE(k->etkin_sayfa(), o["active"].toInt());
        QCOMPARE(k->tarih_1904(), o["epoch1904"].toBool());
        auto s = sayfa.isEmpty() ? k->etkin() : k->sayfa(sayfa);
        QVERIFY(s);
        const QJsonArray bizim = bizim_dokum(*s);
        const QJsonArray onlar = o["cells"].toArray();
        // Checked before the loop, which uses one index for both arrays.
        QCOMPARE(bizim.size(), onlar.size());
        // Cells are compared one at a time, so a failure names the first differing cell in both
        // readings and doesn't print two whole sheets.
        for (qsizetype i = 0; i < bizim.size(); ++i)
            QVERIFY2(bizim[i] == onlar[i], QByteArray(QJsonDocument(bizim[i].toArray()).toJson(QJsonDocument::Compact) + QByteArray(" != ") +
                                            QJsonDocument(onlar[i].toArray()).toJson(QJsonDocument::Compact)).constData());
        if (dosya == "buyuk.xlsx") {
            // No clock here: speed belongs to scripts/olcum.sh, and a clock in a test fails on
            // a busy machine.
            QCOMPARE(s->satir_sayisi(), 30000);
        }
    }

    void tur_ve_degerler() {
        // Positions below count from 0: hucre(1, 0) is A2 of the sheet built by the fixture
        // script.
        auto k = XlsxKitap::ac(d_.filePath("ornek.xlsx"));
        QVERIFY(k);
        auto s = k->sayfa("Ekstre");
        QVERIFY(s);
        QCOMPARE(s->hucre(1, 0), HucreDegeri::tarih(QDate(2026, 5, 14)));
        // The three timed fields come back exactly; serials are fractions of a day, so 10:34:57
        // needs rounding to the nearest second and no cutting off.
        QCOMPARE(s->hucre(2, 0), HucreDegeri::tarih_saat(QDateTime(QDate(2026, 5, 15), QTime(10, 34, 57))));
        QCOMPARE(s->hucre(3, 0), HucreDegeri::tarih(QDate(2026, 5, 16)));
        QCOMPARE(s->hucre(4, 0), HucreDegeri::tarih(QDate(2026, 5, 17)));
        // These two days stand on either side of 29 February 1900, which the 1900 date system
        // counts although it never existed. Serial 1 is 1 January and serial 61 is 1 March, so one
        // fixed offset can't serve both.
        QCOMPARE(s->hucre(5, 0).gun(), QDate(1900, 1, 1));
        QCOMPARE(s->hucre(6, 0).gun(), QDate(1900, 3, 1));
        QCOMPARE(s->hucre(2, 2), HucreDegeri::sayi(46000));   // quoted "Gün" is no day code
        QCOMPARE(s->hucre(3, 2), HucreDegeri::sayi(12.5));    // [Red] is no day code
        // The value is the formula's stored result, twice -1234.56. openpyxl doesn't calculate, so
        // the fixture script put the result into the XML itself.
        QCOMPARE(s->hucre(1, 3), HucreDegeri::sayi(-2469.12));
        QCOMPARE(s->hucre(1, 4), HucreDegeri::metin("ab"));
        QCOMPARE(s->hucre(1, 5), HucreDegeri::mantik(true));
        QCOMPARE(s->hucre(1, 6), HucreDegeri::hata("#N/A"));
        // Index 7 is row 8, which lies between the cells in rows 7 and 9; the gap has to stay as
        // an empty row so that later rows keep their numbers.
        QVERIFY(s->satirlar[7].empty());
        QCOMPARE(s->hucre(8, 1).metin(), QString("boşluktan sonra"));
        // A position beyond the sheet gives an empty cell, so callers may ask without checking the
        // bounds.
        QVERIFY(s->hucre(500, 500).bos_mu());
        auto m = XlsxKitap::ac(d_.filePath("mac1904.xlsx"));
        QVERIFY(m);
        auto ms = m->etkin();
        // This workbook counts days from 1904: the second cell is 2 January 1904 at six o'clock,
        // stored as 1.25. Read with the 1900 base, both dates would be about four years off.
        QCOMPARE(ms->hucre(0, 0), HucreDegeri::tarih(QDate(2026, 3, 1)));
        QCOMPARE(ms->hucre(1, 0), HucreDegeri::tarih_saat(QDateTime(QDate(1904, 1, 2), QTime(6, 0))));
    }

    void el_yapimi_paket() {
        const QString yol = d_.filePath("el.xlsx");
        QVERIFY(el_yapimi_kitap(yol));
        auto k = XlsxKitap::ac(yol);
        QVERIFY2(k, k ? "" : qPrintable(k.hata().cumle()));
        QCOMPARE(k->sayfa_adlari(), (QStringList{"Boş", "Veri"}));
        // activeTab counts from 0, so the value 1 in the package means "Veri".
        QCOMPARE(k->etkin_sayfa(), 1);
        QCOMPARE(k->sayfa(0)->satir_sayisi(), 0);
        auto s = k->etkin();
        QVERIFY(s);
        // Two rich runs are joined; the phonetic text YOMI in the same item must not appear.
        QCOMPARE(s->hucre(0, 0).metin(), QString("Kalın ve düz"));
        // The stored text is _x0041_B_x005F_x0041_ _x000d_. The first escape gives A and B stands
        // as it is; _x005F_ gives an underscore, after which x0041_ is plain text; the last escape
        // gives a carriage return. Decoding a second time would wrongly turn the middle into
        // another A.
        QCOMPARE(s->hucre(0, 1).metin(), QString("AB_x0041_ \r"));
        QCOMPARE(s->hucre(0, 2).metin(), QString("tab\tson"));
        // The escape stands at the start of the second rich run of an inline string, so escapes
        // must be decoded there too and not only in shared strings.
        QCOMPARE(s->hucre(0, 3).metin(), QString("iç") + QChar(1) + "satır");
        // The XML goes from row 1 to row 3, so the missing row 2 is filled in as an empty one.
        QVERIFY(s->satirlar[1].empty());
        // The first three cells of row 3 carry no reference and take columns A, B and C in turn;
        // the next one names F3 itself.
        QCOMPARE(s->hucre(2, 0), HucreDegeri::mantik(true));
        QCOMPARE(s->hucre(2, 1), HucreDegeri::hata("#DIV/0!"));
        QCOMPARE(s->hucre(2, 2), HucreDegeri::metin("önbellek"));
        QVERIFY(s->hucre(2, 5).bos_mu());  // formula without a stored result
        // This row element has no number and follows row 3, so it becomes row 4. Serial 46156
        // under built-in format 14 is 14 May 2026.
        QCOMPARE(s->hucre(3, 0), HucreDegeri::tarih(QDate(2026, 5, 14)));
        // The format shows only a date, but the fraction .75 is 18:00, so the cell keeps its time.
        QCOMPARE(s->hucre(3, 1), HucreDegeri::tarih_saat(QDateTime(QDate(2026, 5, 15), QTime(18, 0))));
        // Style 3 leads to a format whose quoted text contains day-like letters; only the 0
        // outside the quotes counts, so this stays a number.
        QCOMPARE(s->hucre(3, 2), HucreDegeri::sayi(46158));
        // The opposite of B4: the serial is whole, but the format shows hours, so the cell is a
        // date with time at midnight.
        QCOMPARE(s->hucre(3, 3), HucreDegeri::tarih_saat(QDateTime(QDate(2026, 5, 17), QTime(0, 0))));
        // The stored text has blanks on both sides and an exponent, " 1.5E3 ".
        QCOMPARE(s->hucre(3, 4), HucreDegeri::sayi(1500));
        QCOMPARE(s->hucre(3, 5), HucreDegeri::sayi(7));  // style index outside the table
        QVERIFY(s->satirlar[5].empty());                  // a styled cell without value
        // The <dimension> says A1, while the last cell is XFD20000. Both sizes must follow the
        // cells: 20000 rows, and column XFD, which is 24 × 676 + 6 × 26 + 4 = 16384.
        QCOMPARE(s->satir_sayisi(), 20000);
        QCOMPARE(s->sutun_sayisi(), 16384);
        QCOMPARE(s->hucre(19999, 16383).metin(), QString("uç"));
    }

    void bozuk_girdiler_data() {
        // hal picks how the input is spoiled and tur is the expected error kind, stored as an int
        // so that Qt's test table can hold it without registering the type.
        QTest::addColumn<int>("hal");
        QTest::addColumn<int>("tur");
        QTest::newRow("dosya yok") << 0 << int(DosyaHatasi::Tur::DosyaYok);
        QTest::newRow("kesik zip") << 1 << int(DosyaHatasi::Tur::Bozuk);
        QTest::newRow("metin dosyasi") << 2 << int(DosyaHatasi::Tur::BicimDisi);
        QTest::newRow("xlsx olmayan zip") << 3 << int(DosyaHatasi::Tur::BicimDisi);
        QTest::newRow("bozuk sayfa xml") << 4 << int(DosyaHatasi::Tur::Bozuk);
        QTest::newRow("olmayan sayfa") << 5 << int(DosyaHatasi::Tur::SayfaYok);
    }
    void bozuk_girdiler() {
        QFETCH(int, hal);
        QFETCH(int, tur);
        const QString yol = d_.filePath(QString("bozuk%1.xlsx").arg(hal));
        // The good fixture is the raw material for the cut file and the repacked one.
        QFile kaynak(d_.filePath("ornek.xlsx"));
        QVERIFY(kaynak.open(QIODevice::ReadOnly));
        const QByteArray tam = kaynak.readAll();
        QFile f(yol);
        // In case 0 the file is never opened for writing and therefore never comes into being.
        if (hal != 0) QVERIFY(f.open(QIODevice::WriteOnly));
        // The end record and the tail of the central directory are lost, but the start still looks
        // like a ZIP. The result is therefore Bozuk and not BicimDisi.
        if (hal == 1) f.write(tam.left(tam.size() - 300));
        if (hal == 2) f.write("Tarih;Tutar\n");
        f.close();
        // A sound archive without any workbook part: nothing is damaged, it's merely another
        // format.
        if (hal == 3) {
            ZipYazici z(yol);
            z.ekle_bayt("belge.txt", "merhaba");
            QVERIFY(z.kapat());
        }
        if (hal == 4) {
            // Every entry is copied as it is, except the second sheet, which is replaced by a
            // document that ends inside an open row.
            ZipYazici z(yol);
            auto o = altyapi::ZipOkuyucu::ac(d_.filePath("ornek.xlsx"));
            for (const QString& ad : (*o)->adlar())
                z.ekle_bayt(ad, ad == "xl/worksheets/sheet2.xml" ? QByteArray("<worksheet><sheetData><row>") : (*o)->oku(ad).deger());
            QVERIFY(z.kapat());
        }
        DosyaHatasi h;
        auto k = XlsxKitap::ac(hal == 5 ? d_.filePath("ornek.xlsx") : yol);
        // Cases 4 and 5 open without trouble and fail only when the sheet is asked for, because a
        // sheet's own XML is read at that point. The earlier cases fail on opening.
        if (hal >= 4) {
            QVERIFY(k);
            auto s = hal == 5 ? k->sayfa("Yok") : k->sayfa("Ekstre");
            QVERIFY(!s);
            h = s.hata();
        } else {
            QVERIFY(!k);
            h = k.hata();
        }
        QCOMPARE(int(h.tur), tur);
        QVERIFY(!h.cumle().isEmpty());
        // The text is shown to users, so it has to be a whole sentence; for a missing sheet it
        // also has to name that sheet.
        QVERIFY(h.cumle().endsWith('.'));
        if (hal == 5) QVERIFY(h.cumle().contains("\"Yok\""));
    }

    // A part is judged on its declared size and compression before any of it is read: a
    // small workbook that would inflate to gigabytes is refused as too big, by the reader
    // and the editor alike, with a reader's sentence.
    void buyuk_parcalar_reddedilir_data() {
        QTest::addColumn<int>("hal");
        QTest::newRow("bildirilen boyut 1.9 GiB") << 0;
        QTest::newRow("sikistirma orani") << 1;
    }
    void buyuk_parcalar_reddedilir() {
        QFETCH(int, hal);
        const QString yol = d_.filePath(QString("bomba%1.xlsx").arg(hal));
        // One valid row in front, so that the part would be readable if its size were accepted.
        const QByteArray satir = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>bomba</t></is></c></row>)";
        if (hal == 0) {
            QVERIFY(tek_sayfali_kitap(yol, "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
                                                satir + "</sheetData></worksheet>"));
            QFile f(yol);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArray b = f.readAll();
            f.close();
            // 0x78000000 is 2013265920 bytes, or 1.875 GiB. Only the declared number changes; the
            // stored data still inflates to a few hundred bytes.
            QVERIFY(bildirilen_boyut(b, "xl/worksheets/sheet1.xml", 0x78000000u));
            // Opening for writing alone empties the file first. The block ends right after the
            // write, and the destructor of f closes the file before the reader opens it.
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(b);
        } else {
            // 40 MiB of blanks between two elements deflate to about 40 KB.
            QVERIFY(tek_sayfali_kitap(yol, "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
                                                satir + QByteArray(40 << 20, ' ') + "</sheetData></worksheet>"));
            // Makes sure the premise holds: 40 MiB packed into less than 1 MiB is a ratio above 40
            // to 1, with a true declared size.
            QVERIFY(QFileInfo(yol).size() < (1 << 20));
        }
        auto k = XlsxKitap::ac(yol);
        // Opening has to succeed, since the workbook's other parts are small; the refusal belongs
        // to the sheet.
        QVERIFY2(k, k ? "" : qPrintable(k.hata().cumle()));
        auto s = k->etkin();
        QVERIFY(!s);
        QCOMPARE(s.hata().tur, DosyaHatasi::Tur::CokBuyuk);
        QVERIFY2(s.hata().cumle().contains(QStringLiteral("çok büyük")), qPrintable(s.hata().cumle()));
        QVERIFY(s.hata().cumle().contains(QFileInfo(yol).fileName()));
        // The sentence must fit someone who is reading a file, so it may speak neither of
        // something to be written nor of a damaged file.
        QVERIFY(!s.hata().cumle().contains(QStringLiteral("yazılacak")));
        QVERIFY(!s.hata().cumle().contains(QStringLiteral("bozuk")));
        // The editor refuses the same file as soon as it is opened, unlike the reader, which
        // refuses on the sheet.
        auto e = altyapi::XlsxDuzenleyici::ac(yol);
        QVERIFY(!e);
        QCOMPARE(e.hata().tur, DosyaHatasi::Tur::CokBuyuk);
    }

    // Read from a source through a small window, a part scans exactly as from memory however
    // its pieces fall; an item longer than the window, a failing source or a NUL byte in a
    // later piece make the scan give up instead of reading something else.
    void parcali_tarama_data() {
        QTest::addColumn<QByteArray>("veri");
        QTest::addColumn<bool>("okunmali");  // the windowed scan reads it (else it gives up)
        QByteArray uzun = R"(<?xml version="1.0" encoding="UTF-8"?>)" "\n<x:worksheet><x:sheetData>";
        // Each row mixes a shared index, an inline text with an entity and two-byte letters, and a
        // self-closing cell. Over 300 rows, the piece borders fall in the middle of tags, entities
        // and characters.
        for (int i = 1; i <= 300; ++i)
            uzun += QStringLiteral(R"(<x:row r="%1"><x:c r="A%1" t="s"><x:v>%1</x:v></x:c><x:c r="B%1"><x:is><x:t>ç&amp;ö %1</x:t></x:is></x:c><x:c r="C%1"/></x:row>)")
                        .arg(i).toUtf8();
        uzun += "</x:sheetData></x:worksheet>\n ";
        QTest::newRow("uzun sayfa") << uzun << true;
        QTest::newRow("bom ve bildirim") << QByteArray("\xEF\xBB\xBF<?xml version='1.0'?><a><b r='1'/><v>x</v></a>") << true;
        // The text is 300 bytes and the window 64, so it can never stand in the window as a whole.
        QTest::newRow("pencereden uzun metin") << QByteArray("<a><t>") + QByteArray(300, 'y') + "</t></a>" << false;
        QTest::newRow("pencereden uzun nitelik") << QByteArray("<a><b r=\"") + QByteArray(300, 'y') + "\"/></a>" << false;
        // The 200 blanks push the NUL past the first window, so it arrives only with a later
        // piece. It's added by count because a string literal would end at it.
        QTest::newRow("sonra gelen nul") << QByteArray("<a>") + QByteArray(200, ' ') + QByteArray(1, '\0') + "</a>" << false;
        // Text after the root element isn't allowed in XML, and here it's seen only once the
        // window has moved on.
        QTest::newRow("kokten sonra metin") << QByteArray("<a></a>") + QByteArray(200, ' ') + "x" << false;
        // The source ends properly but the root is still open, which has to count as giving up and
        // not as a normal end.
        QTest::newRow("kapanmayan") << QByteArray("<a>") + QByteArray(200, ' ') << false;
    }
    void parcali_tarama() {
        QFETCH(QByteArray, veri);
        QFETCH(bool, okunmali);
        // The scan from memory sets the standard. It's used only for rows that are meant to be
        // readable.
        altyapi::xlsx::XmlTarayici bellek(veri.constData(), std::size_t(veri.size()));
        const QString beklenen = tarama_dokumu(bellek);
        // The window stays at 64 bytes. Pieces of 1 split everything that can be split, 7 falls
        // unevenly, 64 fills the window exactly, and 1000 is more than the window can take at
        // once.
        for (const std::size_t parca : {std::size_t(1), std::size_t(7), std::size_t(64), std::size_t(1000)}) {
            const QString okunan = pencereli_tara(veri, 64, parca);
            if (okunmali) QCOMPARE(okunan, beklenen);
            else QVERIFY2(okunan.endsWith(QStringLiteral("VAZGEC")), qPrintable(okunan.right(80)));
        }
        if (okunmali) {
            // Without this check, two scans that both gave up would count as equal.
            QVERIFY(!beklenen.endsWith(QStringLiteral("VAZGEC")));
            // A source that fails half way: given up, never a shorter document.
            QVERIFY(pencereli_tara(veri, 64, 16, veri.size() / 2).endsWith(QStringLiteral("VAZGEC")));
        }
    }

    // A read cut after N rows or at the reader's word: the rows before the cut as the whole
    // read gives them, nothing after it, and a broken tail behind the cut never read; a sheet
    // whose cells come out of row order (read whole instead) obeys the same cut.
    void kesik_tarama_data() {
        QTest::addColumn<bool>("sirasiz");
        QTest::newRow("sirali") << false;
        QTest::newRow("sirasiz") << true;
    }
    void kesik_tarama() {
        QFETCH(bool, sirasiz);
        QByteArray x = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
        // Row 3 comes first and row 1 after it, so the rows are out of order from the second one
        // on. Row 3 appears again later with its cell in column A.
        if (sirasiz) x += "<row r=\"3\"><c r=\"B3\"><v>0</v></c></row>";
        // Row 2 is left out on purpose, so that its index must be missing from the rows delivered.
        for (int r = 1; r <= 60; ++r)
            if (r != 2) x += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><v>%1</v></c></row>").arg(r).toUtf8();
        // The <v> here is closed by </c>. A scan that stops at row 40 never gets to it, while a
        // full read must fail on it.
        if (!sirasiz) x += "<row r=\"61\"><c r=\"A61\"><v>1</c></row>";  // broken behind the cut
        else x += "</sheetData></worksheet>";
        const QString yol = d_.filePath(QStringLiteral("kesik_%1.xlsx").arg(sirasiz));
        QVERIFY(tek_sayfali_kitap(yol, x));
        auto k = XlsxKitap::ac(yol);
        QVERIFY(k);
        QList<int> gelen;
        // Returning false ends the scan. Since the answer is whether the row has cells, an empty
        // row handed over by mistake would cut the list short and show up in the comparison.
        const auto topla = [&](int no, altyapi::XlsxSatiri&& s) {
            gelen << no;
            return !s.empty();
        };
        // The limit of 40 covers the indices 0 to 39. The last function empties the list when the
        // scan has to start over, so rows from the abandoned attempt aren't counted twice.
        QVERIFY(k->sayfa_tara_kes(0, topla, 40, [&](qsizetype) { gelen.clear(); }));
        // Index 1 is missing because the XML has no row 2, so the list runs 0, 2, 3 up to 39.
        QList<int> beklenen{0};
        for (int i = 2; i < 40; ++i) beklenen << i;
        QCOMPARE(gelen, beklenen);
        gelen.clear();
        // A limit of 0 sets no bound, which leaves the stop to the function. It says no at index
        // 4, and that row has already been handed over, so 4 is the last entry.
        QVERIFY(k->sayfa_tara_kes(0, [&](int no, altyapi::XlsxSatiri&&) { gelen << no; return no < 4; }, 0,
                                  [&](qsizetype) { gelen.clear(); }));
        QCOMPARE(gelen, (QList<int>{0, 2, 3, 4}));
        // Read to the end, the ordered sheet reaches the broken row 61 and the whole read fails,
        // which shows that the cuts above really stopped before it.
        if (!sirasiz) QVERIFY(!k->sayfa_tara(0, [](int, altyapi::XlsxSatiri&&) {}));
    }

    // Rows keep only their cells: a sheet whose rows each hold one value at column XFD
    // reads in little memory, and reads the same as before.
    void uzak_sutunlu_satirlar() {
        // Must come first: without a measurement the limit below would mean nothing.
        if (en_cok_bellek() < 0) QSKIP("the process's peak memory is read through getrusage");
        constexpr int N = 1500;
        QByteArray x = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
        // The first row is short, so the sheet mixes a row of width 1 with rows of full width.
        x += R"(<row r="1"><c r="A1" t="inlineStr"><is><t>baş</t></is></c></row>)";
        for (int r = 2; r <= N; ++r)
            x += QStringLiteral(R"(<row r="%1"><c r="XFD%1"><v>%1</v></c></row>)").arg(r).toUtf8();
        x += "</sheetData></worksheet>";
        const QString yol = d_.filePath("uzak.xlsx");
        QVERIFY(tek_sayfali_kitap(yol, x));
        auto k = XlsxKitap::ac(yol);
        QVERIFY(k);
        // Taken after the workbook is opened, so the growth measured is that of reading the sheet
        // alone.
        const qint64 once = en_cok_bellek();
        auto s = k->etkin();
        const qint64 artis = en_cok_bellek() - once;
        QVERIFY(s);
        // Dense rows would take N × 16384 cells (over a gigabyte).
        QVERIFY2(artis < (256 << 20), qPrintable(QStringLiteral("%1 MB").arg(artis >> 20)));
        QCOMPARE(s->satir_sayisi(), N);
        QCOMPARE(s->sutun_sayisi(), 16384);
        QCOMPARE(s->hucre(0, 0).metin(), QStringLiteral("baş"));
        // A row isn't stretched to the sheet's width: row 1 stays at size 1 although the others
        // reach column 16384.
        QCOMPARE(int(s->satirlar[0].size()), 1);
        for (int r = 1; r < N; ++r) {
            const auto& satir = s->satirlar[size_t(r)];
            // The size is the last filled column's number and not the count of stored cells, so
            // code that loops up to size() works as with a dense row.
            QCOMPARE(int(satir.size()), 16384);
            // The row at index r was written as row r + 1 with its own number as the value, so
            // index 1 holds 2.
            QCOMPARE(satir[16383], HucreDegeri::sayi(r + 1));
            QVERIFY(satir[0].bos_mu() && satir[16382].bos_mu());
        }
        int dolu = 0, hepsi = 0;
        // Iterating over a row also visits the gaps as empty cells: 16384 steps, of which one has
        // a value.
        for (const HucreDegeri& h : s->satirlar[size_t(N - 1)]) {
            ++hepsi;
            dolu += !h.bos_mu();
        }
        QCOMPARE(hepsi, 16384);
        QCOMPARE(dolu, 1);
    }

    // What a sheet's XML means, down to the parser's rules: entities and character
    // references (broken ones stay as written, &#0; ends the text), line ends, blank-only text,
    // the last <v> of a cell, rich runs without their phonetic parts, attributes in any
    // quoting, integer attributes read as far as their digits go, comments, CDATA, a byte
    // order mark, a Latin-1 declaration, elements the reader does not know, and broken XML.
    void sayfa_xml_bicimleri_data() { sayfa_xml_tablosu(); }
    void sayfa_xml_bicimleri() {
        // An empty sst leaves the shared strings part out of the package altogether.
        QFETCH(QByteArray, sayfa);
        QFETCH(QByteArray, sst);
        QFETCH(QString, beklenen);
        // The file takes its name from the table row, with blanks replaced, so each case has a
        // file of its own that can be looked at after a failure in a debugger.
        const QString yol = d_.filePath(QStringLiteral("bicim_%1.xlsx").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')));
        // The style table has two entries: 0 is a plain number and 1 is the built-in date 14. A
        // cell with s="1" therefore reads as a date, and an index of 2 or more lies outside.
        QVERIFY(tek_sayfali_kitap(yol, sayfa, sst,
                                  "<styleSheet><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>"));
        auto k = XlsxKitap::ac(yol);
        QVERIFY2(k, k ? "" : qPrintable(k.hata().cumle()));
        auto s = k->etkin();
        // Success and failure are both put into one string, so the table can expect "HATA" with an
        // error number in the same column as a sheet's values.
        QCOMPARE(s ? kisa_dokum(*s) : QStringLiteral("HATA %1").arg(int(s.hata().tur)), beklenen);
    }
};

// Fixture texts after the class: raw strings here would hide it from moc.
namespace {
const char* const OPENPYXL_FIKSTUR = R"PY(
import sys, re, zipfile, shutil, datetime, openpyxl
from openpyxl.utils.datetime import CALENDAR_MAC_1904
d = sys.argv[1]

wb = openpyxl.Workbook()
ws = wb.active; ws.title = "Bilgi"; ws["A1"] = "ilk sayfa"
e = wb.create_sheet("Ekstre")
e.append(["Tarih", "Açıklama", "Tutar", "İki kat", "Metin formül", "Doğru", "Hata"])
e["A2"] = datetime.date(2026, 5, 14)
e["A3"] = datetime.datetime(2026, 5, 15, 10, 34, 57); e["A3"].number_format = "dd.mm.yyyy hh:mm:ss"
e["A4"] = datetime.date(2026, 5, 16); e["A4"].number_format = "DD.MM.YYYY"
e["A5"] = datetime.date(2026, 5, 17); e["A5"].number_format = "[$-41F]dd mmmm yyyy;@"
e["A6"] = datetime.date(1900, 1, 1)
e["A7"] = datetime.date(1900, 3, 1)
e["B2"] = "Şişli ÇİĞ öğün"; e["C2"] = -1234.56; e["C2"].number_format = "#,##0.00"
e["C3"] = 46000; e["C3"].number_format = '"Gün" 0'
e["C4"] = 12.5; e["C4"].number_format = "[Red]#,##0.00;[Blue]-#,##0.00"
e["C5"] = 0.1; e["C5"].number_format = "0.00E+00"
e["D2"] = "=C2*2"; e["E2"] = '=CONCATENATE("a","b")'
e["F2"] = True; e["F3"] = False
e["G2"] = "#N/A"
e["B9"] = "boşluktan sonra"
wb.active = 1
wb.save(d + "/ornek.xlsx")

def patch(path, member, fn):
    src = zipfile.ZipFile(path); items = [(i, src.read(i.filename)) for i in src.infolist()]; src.close()
    out = zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED)
    for i, b in items:
        if i.filename == member: b = fn(b.decode("utf-8")).encode("utf-8")
        out.writestr(i, b)
    out.close()
def cached(x):
    x = re.sub(r'<c r="D2"([^>]*)><f>C2\*2</f><v\s*/?>(</v>)?', r'<c r="D2"\1><f>C2*2</f><v>-2469.12</v>', x)
    x = re.sub(r'<c r="E2"([^>]*)><f>(.*?)</f><v\s*/?>(</v>)?', r'<c r="E2" t="str"><f>\2</f><v>ab</v>', x)
    return x
patch(d + "/ornek.xlsx", "xl/worksheets/sheet2.xml", cached)

m = openpyxl.Workbook(); m.epoch = CALENDAR_MAC_1904
ws = m.active; ws.title = "Mac"
ws["A1"] = datetime.date(2026, 3, 1); ws["A2"] = datetime.datetime(1904, 1, 2, 6, 0, 0); ws["A3"] = 5
m.save(d + "/mac1904.xlsx")

b = openpyxl.Workbook(); ws = b.active; ws.title = "Büyük"
for i in range(1, 30001):
    ws.append([datetime.date(2026, 1, 1) + datetime.timedelta(days=i % 365), "açıklama %d" % i, i * 1.25, "x" * (i % 7), i % 2 == 0])
b.save(d + "/buyuk.xlsx")
patch(d + "/buyuk.xlsx", "xl/worksheets/sheet1.xml", lambda x: re.sub(r'<dimension ref="[^"]*"\s*/>', '<dimension ref="A1"/>', x))
print("ok")
)PY";

// Turns a literal into bytes up to its terminating zero, so a part with a NUL inside can't be
// written through it.
QByteArray x(const char* s) { return QByteArray(s); }

// A package written by hand: prefixed element names, rich and escaped strings, cells
// and rows without references, a lying <dimension>, an absolute relationship target.
bool el_yapimi_kitap(const QString& yol) {
    ZipYazici z(yol);
    z.ekle_bayt("[Content_Types].xml", x(R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/></Types>)"));
    z.ekle_bayt("_rels/.rels", x(R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"));
    // The element names carry the prefix x, so a reader that looks for "sheet" without minding
    // prefixes would find nothing. activeTab points to the second sheet.
    z.ekle_bayt("xl/workbook.xml", x(R"(<?xml version="1.0"?><x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><x:bookViews><x:workbookView activeTab="1"/></x:bookViews><x:sheets><x:sheet name="Boş" sheetId="1" r:id="rId1"/><x:sheet name="Veri" sheetId="2" r:id="rId2"/></x:sheets></x:workbook>)"));
    // The first sheet's target is relative and resolves against xl/, while the second starts with
    // a slash and counts from the package root. Its file name, veri.xml, doesn't follow the usual
    // numbering, so the relationship is the only way to it.
    z.ekle_bayt("xl/_rels/workbook.xml.rels", x(R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/veri.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)"));
    // Item 0 has rich runs and a phonetic part, item 1 the _xHHHH_ escapes, and item 2 a raw tab.
    z.ekle_bayt("xl/sharedStrings.xml", x(R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="3"><si><r><rPr><b/></rPr><t>Kalın </t></r><r><t xml:space="preserve">ve düz</t></r><rPh sb="0" eb="1"><t>YOMI</t></rPh></si><si><t>_x0041_B_x005F_x0041_ _x000d_</t></si><si><t>tab	son</t></si></sst>)"));
    // A cell's s attribute is a position in cellXfs, which leads on to a format: 1 to built-in 14,
    // 2 to 164, 3 to 165 and 4 to 166. The sheet also uses 9, which has no entry.
    z.ekle_bayt("xl/styles.xml", x(R"(<?xml version="1.0"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts count="3"><numFmt numFmtId="164" formatCode="[$-41F]dd\.mm\.yyyy;@"/><numFmt numFmtId="165" formatCode="&quot;Gün&quot; 0"/><numFmt numFmtId="166" formatCode="dd.mm.yyyy hh:mm"/></numFmts><cellXfs count="5"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="166"/></cellXfs></styleSheet>)"));
    z.ekle_bayt("xl/worksheets/sheet1.xml", x(R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData/></worksheet>)"));
    // Rows 2 and 5 are absent, one row has no number, several cells have no reference, and the
    // last cell lies at XFD20000 while the dimension claims A1.
    z.ekle_bayt("xl/worksheets/veri.xml", x(R"(<?xml version="1.0"?><x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:dimension ref="A1"/><x:sheetData>)"
        R"(<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c r="B1" t="s"><x:v>1</x:v></x:c><x:c r="C1" t="s"><x:v>2</x:v></x:c><x:c r="D1" t="inlineStr"><x:is><x:r><x:t>iç</x:t></x:r><x:r><x:t>_x0001_satır</x:t></x:r></x:is></x:c></x:row>)"
        R"(<x:row r="3"><x:c t="b"><x:v>1</x:v></x:c><x:c t="e"><x:v>#DIV/0!</x:v></x:c><x:c t="str"><x:f>A1&amp;"x"</x:f><x:v>önbellek</x:v></x:c><x:c r="F3"><x:f>1/0</x:f></x:c></x:row>)"
        R"(<x:row><x:c r="A4" s="1"><x:v>46156</x:v></x:c><x:c r="B4" s="2"><x:v>46157.75</x:v></x:c><x:c r="C4" s="3"><x:v>46158</x:v></x:c><x:c r="D4" s="4"><x:v>46159</x:v></x:c><x:c r="E4"><x:v> 1.5E3 </x:v></x:c><x:c r="F4" s="9"><x:v>7</x:v></x:c></x:row>)"
        R"(<x:row r="6" spans="1:30"><x:c r="AD6" s="1"/></x:row>)"
        R"(<x:row r="20000"><x:c r="XFD20000" t="inlineStr"><x:is><x:t>uç</x:t></x:is></x:c></x:row>)"
        R"(</x:sheetData></x:worksheet>)"));
    // Closing finishes the archive, so its result stands for the whole package.
    return static_cast<bool>(z.kapat());
}

// A workbook of one sheet with the given XML, and shared strings and styles when given.
bool tek_sayfali_kitap(const QString& yol, const QByteArray& sayfa_xml, const QByteArray& sst_xml,
                       const QByteArray& stil_xml) {
    ZipYazici z(yol);
    z.ekle_bayt("[Content_Types].xml", x(R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/></Types>)"));
    z.ekle_bayt("_rels/.rels", x(R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"));
    z.ekle_bayt("xl/workbook.xml", x(R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Sayfa" sheetId="1" r:id="rId1"/></sheets></workbook>)"));
    // Built up in steps, because a relationship may name only a part that is really added below;
    // the conditions here and there have to stay the same.
    QByteArray iliskiler = R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)";
    if (!sst_xml.isEmpty())
        iliskiler += R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
    if (!stil_xml.isEmpty())
        iliskiler += R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)";
    z.ekle_bayt("xl/_rels/workbook.xml.rels", iliskiler + "</Relationships>");
    // The sheet's XML goes in unchanged and unchecked, so that broken documents can be tested too.
    z.ekle_bayt("xl/worksheets/sheet1.xml", sayfa_xml);
    if (!sst_xml.isEmpty()) z.ekle_bayt("xl/sharedStrings.xml", sst_xml);
    if (!stil_xml.isEmpty()) z.ekle_bayt("xl/styles.xml", stil_xml);
    return static_cast<bool>(z.kapat());
}

// The cases of sayfa_xml_bicimleri.
void sayfa_xml_tablosu() {
    // In the expected text the part before the bar is the number of rows, and control characters
    // and backslashes appear escaped, as kisa_dokum writes them.
    QTest::addColumn<QByteArray>("sayfa");
    QTest::addColumn<QByteArray>("sst");
    QTest::addColumn<QString>("beklenen");  // kisa_dokum, or "HATA <tür>"
    // Wraps rows in a complete, well-formed sheet; cases that need another root, encoding or
    // ending spell out their whole document.
    const auto w = [](const QByteArray& satirlar) -> QByteArray {
        return QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                          "\n<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>") +
               satirlar + "</sheetData></worksheet>";
    };
    // Puts one piece of raw XML text into an inline string in A1. It isn't escaped, so entities
    // and broken references reach the parser as written.
    const auto ic = [&w](const char* metin) -> QByteArray {
        return w(QByteArray(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)") + metin + "</t></is></c></row>");
    };
    // Five items: 0 is "a&b", a line feed and "c"; 1 is blanks only and reads as empty; 2 is
    // nested runs giving "xyz" without the phonetic P; 3 is an empty element; 4 joins two texts to
    // "sonek".
    const QByteArray sst = R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                           "<si><t>a&amp;b\r\nc</t></si><si><t>  </t></si><si><r><t>x</t></r><r><rPr/><t>y</t><r><t>z</t></r></r>"
                           "<rPh><t>P</t></rPh><phoneticPr/></si><si/><si><t>son</t><t>ek</t></si></sst>";
    const QByteArray bos;
    QTest::newRow("varliklar") << ic("a&amp;b&lt;&gt;&quot;&apos;") << bos << "1|A1=s:a&b<>\"'";
    // 128512 is U+1F600, which lies beyond 16 bits and needs a surrogate pair in a QString.
    QTest::newRow("karakter kodlari") << ic("&#65;&#x42;&#x00e7;&#128512;") << bos << QString("1|A1=s:ABç") + QString::fromUcs4(U"\U0001F600");
    QTest::newRow("bozuk kodlar") << ic("&#x4G; &nbsp; &#; & &am; &#12") << bos << "1|A1=s:&#x4G; &nbsp; &#; & &am; &#12";
    QTest::newRow("sifir kodu") << ic("ab&#0;cd") << bos << "1|A1=s:ab";
    // XML turns CR LF and a lone CR into one line feed each, so three different endings come out
    // alike.
    QTest::newRow("satir sonlari") << ic("a\r\nb\rc\nd") << bos << "1|A1=s:a\\x0ab\\x0ac\\x0ad";
    // Text of blanks alone reads as empty, but the cell still exists as a text and the row counts.
    // Blanks beside other characters are kept, as the next case shows.
    QTest::newRow("yalniz bosluk") << ic(" \t\r\n ") << bos << "1|A1=s:";
    QTest::newRow("bosluk ve metin") << ic(" a ") << bos << "1|A1=s: a ";
    // An empty <is/> makes an empty text, while a cell without any child has no value and isn't
    // listed.
    QTest::newRow("bos is") << w(R"(<row r="1"><c r="A1" t="inlineStr"><is/></c><c r="B1" t="inlineStr"/></row>)") << bos << "1|A1=s:";
    // A1 falls back to <v> because it has no <is>; in B1, where both exist, <is> wins.
    QTest::newRow("is yerine v") << w(R"(<row r="1"><c r="A1" t="inlineStr"><v>x</v></c><c r="B1" t="inlineStr"><v>v</v><is><t>i</t></is></c></row>)") << bos << "1|A1=s:x B1=s:i";
    QTest::newRow("son v") << w(R"(<row r="1"><c r="A1"><v>1</v><v>2</v></c><c r="B1" t="inlineStr"><is><t>a</t></is><is><t>b</t></is></c></row>)") << bos << "1|A1=n:2 B1=s:b";
    // An empty value means something else for each type: no cell for a number or a shared string,
    // an empty text for str, false for b, and an empty error for e.
    QTest::newRow("bos v") << w(R"(<row r="1"><c r="A1"><v/></c><c r="B1" t="str"><v/></c><c r="C1" t="b"><v></v></c><c r="D1" t="e"><v> </v></c><c r="E1"><v> </v></c><c r="F1" t="s"><v/></c></row>)") << bos << "1|B1=s: C1=b:0 D1=e:";
    // "1,5" isn't a number with a decimal comma, so the cell falls back to text and doesn't lose
    // its content.
    QTest::newRow("sayi bosluklari") << w(R"(<row r="1"><c r="A1"><v> 1.5E3 </v></c><c r="B1"><v>+2</v></c><c r="C1"><v>1,5</v></c><c r="D1"><v>-0</v></c></row>)") << bos << "1|A1=n:1500 B1=n:2 C1=s:1,5 D1=n:0";
    QTest::newRow("zengin metin") << w(R"(<row r="1"><c r="A1" t="inlineStr"><is><r><rPr><b/></rPr><t>bir </t></r><t>iki</t><rPh><t>YOMI</t></rPh><r><t>üç</t><r><t> dört</t></r></r></is></c></row>)") << bos << "1|A1=s:bir ikiüç dört";
    // E1 shows that a blank before the index is accepted. Index 5 is past the end, -1 is negative
    // and "1 " has a blank after it, so F1, G1 and H1 give no cell.
    QTest::newRow("paylasilan") << w(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c><c r="D1" t="s"><v>3</v></c><c r="E1" t="s"><v> 4</v></c><c r="F1" t="s"><v>5</v></c><c r="G1" t="s"><v>-1</v></c><c r="H1" t="s"><v>1 </v></c></row>)") << sst << "1|A1=s:a&b\\x0ac B1=s: C1=s:xyz D1=s: E1=s:sonek";
    // Digits are read as far as they go, so "1x", " 1" and hexadecimal 0x1 all mean 1 and give a
    // date. The long number is 2 to the power 64 plus 1 and must not wrap round to 1. It stays a
    // number, like the negative, the empty and the out-of-table index.
    QTest::newRow("stil nitelikleri") << w(R"(<row r="1"><c r="A1" s="0x1"><v>46000</v></c><c r="B1" s="-1"><v>46000</v></c><c r="C1" s=" 1"><v>46000</v></c><c r="D1" s="1x"><v>46000</v></c><c r="E1" s="18446744073709551617"><v>46000</v></c><c r="F1" s="&#49;"><v>46000</v></c><c r="G1" s=""><v>46000</v></c><c r="H1" s="2"><v>46000</v></c></row>)") << bos << "1|A1=d:2025-12-09 B1=n:46000 C1=d:2025-12-09 D1=d:2025-12-09 E1=n:46000 F1=d:2025-12-09 G1=n:46000 H1=n:46000";
    QTest::newRow("paylasilan yorumlu") << w(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)")
                                        << QByteArray("<sst><!-- x --><si><t>a&#x41;</t></si><si><r><t>b</t></r><rPh><t>c</t></rPh></si></sst>")
                                        << "1|A1=s:aA B1=s:b";
    // B1's type is "s " with a blank, which isn't s, so its 0 stays a number. C1's x:t is another
    // attribute than t. In D1 the > inside quotes doesn't end the tag, so the t after it is still
    // seen.
    QTest::newRow("nitelik yazimi") << w("<row r='1'><c\tr = 'A1'\n t= \"inlineStr\" ><is><t>q</t></is></c><c r=\"B1\" t='s ' ><v>0</v></c><c r=\"C1\" x:t=\"b\"><v>1</v></c><c r=\"D1\" u=\"a>b\" t=\"b\"><v>1</v></c></row>") << bos << "1|A1=s:q B1=n:0 C1=n:1 D1=b:1";
    // 0x3 gives 3, +5abc gives 5 and " 9" gives 9. An empty, a too large or a negative number is
    // replaced by the previous row plus one, which gives 6, 7 and 10.
    QTest::newRow("satir numaralari") << w(R"(<row r="0x3"><c><v>1</v></c></row><row r="+5abc"><c><v>2</v></c></row><row r=""><c><v>3</v></c></row><row r="99999999999"><c><v>4</v></c></row><row r=" 9"><c><v>5</v></c></row><row r="-2"><c><v>6</v></c></row>)") << bos << "10|A3=n:1 A5=n:2 A6=n:3 A7=n:4 A9=n:5 A10=n:6";
    // A cell's own reference beats the row it stands in, so A7 lands in row 7. XFE is one past the
    // last column, so that cell takes the column after the previous cell, B. Dollar signs in a
    // reference are passed over.
    QTest::newRow("hucre adlari") << w(R"(<row r="2"><c r="C2"><v>1</v></c><c><v>2</v></c><c r="B"><v>3</v></c><c r="A7"><v>4</v></c><c r="XFE2"><v>5</v></c><c r="$A$2"><v>6</v></c></row>)") << bos << "7|A2=n:6 B2=n:5 C2=n:1 D2=n:2 A7=n:4";
    // A comment splits the text of <v>: in A1 only the 1 before it counts, while in B1 the comment
    // comes first and the 3 after it is taken.
    QTest::newRow("yorum ve yonerge") << w(R"(<!-- x --><row r="1"><?pi a?><c r="A1"><v>1<!--c-->2</v></c><!-- y --><c r="B1"><v><!--c-->3</v></c></row>)") << bos << "1|A1=n:1 B1=n:3";
    // Inside CDATA the markup and the entity are plain characters and stay as written; a number in
    // CDATA still loses its blanks.
    QTest::newRow("cdata") << w(R"(<row r="1"><c r="A1" t="inlineStr"><is><t><![CDATA[<b>&amp;]]></t></is></c><c r="B1"><v><![CDATA[ 7 ]]></v></c></row>)") << bos << "1|A1=s:<b>&amp; B1=n:7";
    // An unknown element is passed over with everything in it, so the 9 in extLst, the cell in foo
    // and the row in bar don't count.
    QTest::newRow("bilinmeyen ogeler") << w(R"(<row r="1"><c r="A1"><extLst><v>9</v></extLst><f>1+1</f><v>1</v></c><foo><c r="B1"><v>2</v></c></foo></row><bar><row r="5"><c r="A5"><v>3</v></c></row></bar>)") << bos << "1|A1=n:1";
    // Only the first sheetData is read; the second one's row 2 doesn't appear.
    QTest::newRow("ikinci sheetData") << QByteArray(R"(<worksheet><sheetPr/><sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData><sheetData><row r="2"><c r="A2"><v>2</v></c></row></sheetData></worksheet>)") << bos << "1|A1=n:1";
    // The prefix and its namespace address are both made up, which shows that elements are
    // recognised by their local names.
    QTest::newRow("onekli adlar") << QByteArray(R"(<s:worksheet xmlns:s="urn:x"><s:sheetData><s:row r="1"><s:c r="A1" t="inlineStr"><s:is><s:r><s:t>ö</s:t></s:r></s:is></s:c></s:row></s:sheetData></s:worksheet>)") << bos << "1|A1=s:ö";
    // A root with another name isn't an error but a sheet without rows.
    QTest::newRow("kok baska") << QByteArray(R"(<foo><sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData></foo>)") << bos << "0|";
    QTest::newRow("bom") << QByteArray("\xEF\xBB\xBF") + w(R"(<row r="1"><c r="A1"><v>1</v></c></row>)") << bos << "1|A1=n:1";
    // The bytes E7 and F6 aren't valid UTF-8 here, so this passes only if the declared encoding is
    // applied.
    QTest::newRow("latin1") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>\xE7\xF6</t></is></c></row></sheetData></worksheet>") << bos << "1|A1=s:çö";
    QTest::newRow("doctype") << QByteArray(R"(<?xml version="1.0"?><!DOCTYPE worksheet><worksheet><sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData></worksheet>)") << bos << "1|A1=n:1";
    QTest::newRow("kokten sonra") << QByteArray(R"(<worksheet><sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData></worksheet> <!-- son -->)") << bos << "1|A1=n:1";
    // Row 4 is empty and comes last, so it isn't counted; rows 1 and 2 have no values either, but
    // count because row 3 follows.
    QTest::newRow("bos satirlar") << w(R"(<row r="1"/><row r="2"><c r="A2" s="1"/></row><row r="3"><c r="B3"><v>1</v></c></row><row r="4"/>)") << bos << "3|B3=n:1";
    // From here on the XML is broken and the whole sheet is refused as Bozuk, even where a
    // complete row stands before the damage.
    QTest::newRow("kapanmayan") << QByteArray("<worksheet><sheetData><row>") << bos << QString("HATA %1").arg(int(DosyaHatasi::Tur::Bozuk));
    QTest::newRow("uyumsuz kapanis") << w(R"(<row r="1"><c r="A1"><v>1</c></v></row>)") << bos << QString("HATA %1").arg(int(DosyaHatasi::Tur::Bozuk));
    QTest::newRow("tirnaksiz nitelik") << w(R"(<row r=1><c r="A1"><v>1</v></c></row>)") << bos << QString("HATA %1").arg(int(DosyaHatasi::Tur::Bozuk));
    QTest::newRow("yarim etiket") << w(R"(<row r="1"><c r="A1"><v>1</v></c></row><)") << bos << QString("HATA %1").arg(int(DosyaHatasi::Tur::Bozuk));
    // A document of blanks has no root element, which is an error and not an empty sheet.
    QTest::newRow("bos belge") << QByteArray("  ") << bos << QString("HATA %1").arg(int(DosyaHatasi::Tur::Bozuk));
}

} // namespace

// Runs the slots without a display; the moc output is included below because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TstXlsxOkuyucu)
#include "tst_xlsx_okuyucu.moc"
