// The bank run and its audit give the very outputs recorded under veri/: every cell of the
// voucher workbooks as openpyxl reads it (value, type, number format, style, quote prefix,
// frozen pane, column widths), the reports, the movement archive, the transfer book and what
// the programs print. Each company goes through the same stages: the first run and audit, the
// second own account's run and audit (its transfers already booked by the first account), the
// same statement run again, and the same movements under another file name (every movement
// conflicts with the archive).
//
// The recorded dumps are written anew, from the code as it is, with KALEMTO_ALTIN_YAZ=1. A
// large company is recorded as line counts and SHA-256 digests of 1000-line blocks; its
// whole dump goes to the temporary folder when it differs.
#include "Altyapi/xlsx_yazici.h"
#include "Banka_Aktarim/denetim.h"
#include "Banka_Aktarim/denetim_raporu.h"
#include "Banka_Aktarim/rapor.h"
#include "Banka_Aktarim/uretim.h"
#include "Fis_Ortak/cerceve.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "destek/xlsx_python.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <map>

using namespace banka_aktarim;
using test_destek::FirmaKurucu;

namespace {

// The recorded digest files depend on this size: another value moves the block borders and also
// changes the first line that ozet() writes, so every digest recording has to be written anew
// along with it.
constexpr int PARCA = 1000;  // lines per digest block

// The directory macro expands to a string literal, so the compiler joins it with the slash; only
// the program's name is added at run time.
QString program(const char* ad) { return QStringLiteral(KALEMTO_PROGRAM_DIZINI "/") + QLatin1String(ad); }

// The path lies in the source tree, so a rewrite of the recordings changes the checked-out files
// themselves. `ad` is the data row's tag: "olcum_150" reads cikti_esitligi_olcum_150.txt, and a
// renamed row needs its recording renamed too.
QString altin_yolu(const QString& ad) {
    return QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/veri/cikti_esitligi_") + ad + ".txt";
}

// Everything of a workbook that a person or Velon sees, one line per fact.
const char* const XLSX_DOKUMU = R"PY(
import sys, json, datetime, openpyxl
from openpyxl.utils import get_column_letter, column_index_from_string
wb = openpyxl.load_workbook(sys.argv[1])
def deger(v):
    if isinstance(v, bool): return "b", str(v)
    if isinstance(v, int): return "i", repr(v)
    if isinstance(v, float): return "n", repr(v)
    if isinstance(v, datetime.datetime): return "dt", v.isoformat()
    if isinstance(v, datetime.date): return "d", v.isoformat()
    if isinstance(v, datetime.time): return "t", v.isoformat()
    return "s", json.dumps(v, ensure_ascii=False)
def renk(c):
    return None if c is None else (c.rgb if c.type == "rgb" else "%s:%s" % (c.type, c.value))
out = []
out.append("kitap sayfalar=%s etkin=%d 1904=%s" % (json.dumps(wb.sheetnames, ensure_ascii=False),
           wb.sheetnames.index(wb.active.title), wb.epoch.year == 1904))
for n in wb.defined_names.definedName:
    out.append("ad %s=%s yerel=%s" % (n.name, n.attr_text, n.localSheetId))
for ws in wb.worksheets:
    sv = ws.sheet_view
    sec = sv.selection[0] if sv.selection else None
    out.append("sayfa %s boyut=%s donmus=%s durum=%s filtre=%s birlesik=%s secili=%s etkin_hucre=%s" % (
        json.dumps(ws.title, ensure_ascii=False), ws.dimensions, ws.freeze_panes, ws.sheet_state,
        ws.auto_filter.ref, sorted(str(r) for r in ws.merged_cells.ranges), sv.tabSelected,
        sec.activeCell if sec else None))
    for k in sorted(ws.column_dimensions, key=column_index_from_string):
        d = ws.column_dimensions[k]
        out.append("sutun %s-%s genislik=%s ozel=%s gizli=%s" % (get_column_letter(d.min or 1),
                   get_column_letter(d.max or 1), d.width, d.customWidth, d.hidden))
    for k in sorted(ws.row_dimensions):
        d = ws.row_dimensions[k]
        if d.height is not None or d.hidden:
            out.append("satir %d yukseklik=%s gizli=%s" % (k, d.height, d.hidden))
    stiller = {}
    hucreler = []
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and c.style_id == 0:
                continue
            if c.style_id not in stiller:
                f, d, a, p = c.font, c.fill, c.alignment, c.protection
                stiller[c.style_id] = ("bicim=%s yazi=%s,%s,k%s,i%s,a%s,%s dolgu=%s,%s,%s hiza=%s,%s,s%s tirnak=%s "
                    "kenar=%s,%s,%s,%s koruma=%s,%s") % (
                    json.dumps(c.number_format), f.name, f.sz, f.b, f.i, f.u, renk(f.color), d.fill_type,
                    renk(d.fgColor), renk(d.bgColor), a.horizontal, a.vertical, a.wrap_text, c.quotePrefix,
                    c.border.left.style, c.border.right.style, c.border.top.style, c.border.bottom.style,
                    p.locked, p.hidden)
            if c.value is None:
                hucreler.append("%s - s%d" % (c.coordinate, c.style_id))
            else:
                k, v = deger(c.value)
                hucreler.append("%s %s %s %s s%d" % (c.coordinate, c.data_type, k, v, c.style_id))
    for i in sorted(stiller):
        out.append("stil %d %s" % (i, stiller[i]))
    out.extend(hucreler)
sys.stdout.write("\n".join(out) + "\n")
)PY";

// A workbook that can't be dumped doesn't stop the test here: the error text takes the place of
// the dump, and the comparison with the recording then shows it as a changed section.
QString xlsx_dokumu(const QString& yol) {
    QString hata;
    const QByteArray b = destek::python_calistir(QString::fromUtf8(XLSX_DOKUMU), {yol}, &hata);
    if (b.isEmpty()) return QStringLiteral("(okunamadı: %1)\n").arg(hata);
    return QString::fromUtf8(b);
}

// A run's texts without what changes from run to run: the temporary data root and today.
class Duzeltici {
public:
    // canonicalPath() resolves symbolic links and gives an empty string for a path that doesn't
    // exist, so the root must already be there when this object is built.
    explicit Duzeltici(const QString& kok) : kok_(kok), gercek_(QDir(kok).canonicalPath()) {}
    QString operator()(QString s) const {
        s.replace(kok_, QStringLiteral("<KOK>"));
        // The guard matters because QString::replace() with an empty search text would insert the
        // placeholder between all the characters.
        if (!gercek_.isEmpty()) s.replace(gercek_, QStringLiteral("<KOK>"));
        const QDate bugun = QDate::currentDate();
        s.replace(bugun.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("<BUGUN>"));
        s.replace(bugun.toString(QStringLiteral("dd.MM.yyyy")), QStringLiteral("<BUGUN>"));
        // Each text ends with a line break so that the next "--- " or "=== " heading starts its
        // own line, which ozet() and ilk_fark() rely on to find sections. An empty text stays
        // empty and adds no line at all.
        if (!s.isEmpty() && !s.endsWith(u'\n')) s += u'\n';
        return s;
    }

private:
    QString kok_, gercek_;
};

// One company walked through the stages; `dokum` collects what every stage produced.
class Senaryo {
public:
    // `kok` is kept by reference, so it has to outlive the Senaryo; the test declares it first for
    // that reason.
    Senaryo(const GeciciKok& kok, const QString& firma) : kok_(kok), firma_(firma), duzelt_(kok.veri_koku()) {}

    QString dizin() const { return kok_.firmalar_dizini() + u'/' + firma_; }
    const QString& dokum() const { return dokum_; }

    // Call this before the stage's komut(), satirlar() and dosyalar(), since they simply append to
    // the dump below the last heading.
    void asama(const QString& ad) { dokum_ += QStringLiteral("=== aşama: %1 ===\n").arg(ad); }

    // Runs one engine program on the company; its exit code and both streams go to the dump.
    bool komut(const char* ad) {
        QProcess p;
        p.start(program(ad), {firma_});
        // Five minutes at most. A program that couldn't be started also ends here, and in both
        // cases nothing about it reaches the dump.
        if (!p.waitForFinished(300000)) return false;
        // The exit code is recorded and not judged: a program that ends with a non-zero code still
        // lets the scenario go on, and the code is compared as part of the text.
        dokum_ += QStringLiteral("--- %1 (çıkış %2) ---\n").arg(QLatin1String(ad)).arg(p.exitCode());
        dokum_ += duzelt_(QString::fromUtf8(p.readAllStandardOutput()));
        const QString hata = QString::fromUtf8(p.readAllStandardError());
        // The error stream gets a section only when it holds something, so a new warning shows up
        // as an extra heading and not just as extra lines.
        if (!hata.isEmpty()) dokum_ += QStringLiteral("--- %1 hata akışı ---\n").arg(QLatin1String(ad)) + duzelt_(hata);
        // False only for a crash at this point; the output gathered before the crash is already in
        // the dump.
        return p.exitStatus() == QProcess::NormalExit;
    }

    // The counterpart of komut() for steps run inside the test process: their lines get the same
    // heading form and the same replacement of root and date.
    void satirlar(const QString& baslik, const QStringList& l) {
        dokum_ += QStringLiteral("--- %1 ---\n").arg(baslik) + duzelt_(l.join(u'\n'));
    }

    // The files of Fis_Raporu that differ from the previous stage.
    void dosyalar() {
        QStringList adlar;
        const QString rapor = dizin() + QStringLiteral("/Fis_Raporu");
        // Hidden files count as output too, and subfolders are walked, so a stray file left in the
        // report folder changes the dump.
        QDirIterator it(rapor, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) adlar << QDir(rapor).relativeFilePath(it.next());
        // The directory iterator promises no order; without the sort the same files could give a
        // different dump on another machine.
        std::sort(adlar.begin(), adlar.end());
        for (const QString& ad : adlar) {
            const QString yol = rapor + u'/' + ad;
            QString icerik;
            // Workbook dumps are kept exactly as the script prints them; only the other files go
            // through duzelt_.
            if (ad.endsWith(QLatin1String(".xlsx"))) icerik = xlsx_dokumu(yol);
            else icerik = duzelt_(QString::fromUtf8(test_destek::dosya_oku(yol)));
            // A file not seen before gets an empty entry here, so one that is empty at its first
            // appearance is listed as "(aynı)". The comparison uses the text after the
            // replacements, so a change in nothing but the root path or today's date doesn't count
            // in a text file.
            QString& onceki = onceki_[ad];
            if (icerik == onceki) {
                dokum_ += QStringLiteral("--- dosya: %1 (aynı) ---\n").arg(ad);
                continue;
            }
            // Stored for the next stage: the reference points into the map, so this assignment
            // updates the entry itself.
            onceki = icerik;
            dokum_ += QStringLiteral("--- dosya: %1 ---\n").arg(ad) + icerik;
        }
    }

private:
    const GeciciKok& kok_;
    QString firma_;
    Duzeltici duzelt_;
    QString dokum_;
    std::map<QString, QString> onceki_;
};

// The second own account of the measurement company, as a statement of its own: the other
// side of every transfer the main account booked (every third one a day later), a fee after
// every fourth, dates as date-time cells.
QString ikinci_hesap_ekstresi(const QString& dizin) {
    // The ledger is written by the first account's run, so this function can only be called after
    // that stage. If no record fits, the workbook holds just its heading row.
    const QJsonObject defter =
        QJsonDocument::fromJson(test_destek::dosya_oku(dizin + QStringLiteral("/Fis_Raporu/virman_defteri.json"))).object();
    struct Satir {
        QDateTime zaman;
        QString aciklama;
        double tutar;
    };
    QList<Satir> l;
    const QString ana_iban = QStringLiteral("TR330001000123456789012345");
    int i = 0;
    for (const QJsonValue& v : defter.value(QStringLiteral("kayitlar")).toArray()) {
        const QJsonObject r = v.toObject();
        // Skipped records don't advance `i`, so the patterns of late days and fees below count
        // only the transfers between these two accounts.
        if (r.value(QStringLiteral("karsi")).toString() != QStringLiteral("102.01.002")) continue;
        // The same transfer seen from the other side: a ledger amount of 1500 becomes -1500 here
        // and is described as going to the main account, while -1500 becomes 1500 and is described
        // as coming from it.
        const double tutar = -r.value(QStringLiteral("tutar")).toDouble();
        QDate gun = QDate::fromString(r.value(QStringLiteral("tarih")).toString(), Qt::ISODate);
        // Transfers 2, 5, 8 and so on, counted from 0, reach this account the day after the
        // ledger's date, so the run also meets pairs whose dates differ.
        if (i % 3 == 2) gun = gun.addDays(1);
        const QString aciklama = tutar < 0 ? QStringLiteral("VİRMAN %1 HESABINA").arg(ana_iban)
                                           : QStringLiteral("HESAPLAR ARASI VİRMAN %1 HESABINDAN").arg(ana_iban);
        // The minutes run from 30 to 49 and start over, so the time stays valid however many
        // transfers there are: transfer 25 gets 09:35.
        l.append({QDateTime(gun, QTime(9, 30 + i % 20)), aciklama, tutar});
        // A fee takes the day of its transfer after any shift: number 11 is both late and followed
        // by a fee, and both lines fall on the later day.
        if (i % 4 == 3) l.append({QDateTime(gun, QTime(17, 5)), QStringLiteral("EFT ÜCRETİ"), -5.25});
        ++i;
    }
    // The shifted days break the date order, so the lines are sorted again, by date alone. The
    // stable sort keeps each fee right behind its transfer; comparing times as well would push the
    // 17:05 fees to the end of their day and change every balance in between.
    std::stable_sort(l.begin(), l.end(), [](const Satir& a, const Satir& b) { return a.zaman.date() < b.zaman.date(); });

    altyapi::XlsxYazici y;
    const int s = y.sayfa_ekle(QStringLiteral("Hesap Hareketleri"));
    y.baslik_yaz(s, 1, {QStringLiteral("Tarih"), QStringLiteral("Açıklama"), QStringLiteral("Tutar"), QStringLiteral("Bakiye")});
    altyapi::HucreStili saatli;
    // The format shows the time as well, so the statement's date cells carry more than a plain
    // day.
    saatli.sayi_bicimi = QStringLiteral("DD.MM.YYYY HH:MM");
    // The opening balance, before the first line; it appears in no cell of its own.
    double bakiye = 2000000;
    int satir = 2;
    for (const Satir& e : l) {
        // The rounded value is carried into the next line, so floating-point remainders don't pile
        // up over thousands of lines. A fee of 5.25 straight after the opening balance gives
        // 1999994.75.
        bakiye = altyapi::yuvarla2(bakiye + e.tutar);
        y.yaz(s, satir, 1, altyapi::HucreDegeri::tarih_saat(e.zaman), saatli);
        y.yaz(s, satir, 2, altyapi::HucreDegeri::metin(e.aciklama));
        y.yaz(s, satir, 3, altyapi::HucreDegeri::sayi(e.tutar));
        y.yaz(s, satir, 4, altyapi::HucreDegeri::sayi(bakiye));
        ++satir;
    }
    // The statement goes into a subfolder named after the account, which must exist before the
    // workbook is saved.
    const QString yol = dizin + QStringLiteral("/Banka_Ekstresi/102.01.002/is_bankasi_hareketleri.xlsx");
    QDir().mkpath(QFileInfo(yol).absolutePath());
    // An empty string means the save failed; the test checks for that before it runs the second
    // account.
    return y.kaydet(yol) ? yol : QString();
}

// Line counts and digests of every section ("=== " and "--- " lines open one).
QString ozet(const QString& dokum) {
    QString o = QStringLiteral("# özet: her bölümün satır sayısı ve %1 satırlık parçalarının SHA-256'sı\n").arg(PARCA);
    const QStringList satirlar = dokum.split(u'\n');
    qsizetype i = 0;
    while (i < satirlar.size()) {
        // The line at `i` is taken as a heading without a check. That holds because a dump begins
        // with a stage heading and each later round starts where the inner loop found one.
        const QString& baslik = satirlar[i];
        o += baslik + u'\n';
        qsizetype j = i + 1;
        while (j < satirlar.size() && !satirlar[j].startsWith(QLatin1String("=== ")) &&
               !satirlar[j].startsWith(QLatin1String("--- ")))
            ++j;
        // The heading itself isn't counted. The dump ends with a line break, so split() yields one
        // last empty string, which counts as a line of the final section.
        const qsizetype n = j - i - 1;
        if (n > 0) o += QStringLiteral("  %1 satır\n").arg(n);
        // Positions are printed relative to the heading, starting at 1. With the heading at 10 and
        // the next at 2511 there are 2500 lines, given as 1-1000, 1001-2000 and 2001-2500.
        for (qsizetype p = i + 1; p < j; p += PARCA) {
            const qsizetype son = std::min(j, p + PARCA);
            const QByteArray parca = satirlar.mid(p, son - p).join(u'\n').toUtf8();
            o += QStringLiteral("  %1-%2 %3\n")
                     .arg(p - i)
                     .arg(son - i - 1)
                     .arg(QString::fromLatin1(QCryptographicHash::hash(parca, QCryptographicHash::Sha256).toHex()));
        }
        // `j` is the next heading or the end of the text and is always greater than `i`, so the
        // loop ends.
        i = j;
    }
    return o;
}

// Where two texts part: the line number and both lines.
QString ilk_fark(const QString& beklenen, const QString& gercek) {
    const QStringList a = beklenen.split(u'\n'), b = gercek.split(u'\n');
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // Goes back from the first differing line to the nearest heading of the recorded text. value()
    // gives an empty string past the end, so this also works when the recording is the shorter
    // text.
    qsizetype bolum = i;
    while (bolum > 0 && !a.value(bolum).startsWith(QLatin1String("--- ")) &&
           !a.value(bolum).startsWith(QLatin1String("=== ")))
        --bolum;
    // Line numbers start at 1, and "<son>" stands for a text that has already ended. The three
    // texts go into a single arg() call so that a "%3" inside a dumped line isn't taken for a
    // placeholder.
    return QStringLiteral("satır %1 (bölüm: %2)\n  beklenen: %3\n  gerçek:   %4")
        .arg(i + 1)
        .arg(a.value(bolum), a.value(i, QStringLiteral("<son>")), b.value(i, QStringLiteral("<son>")));
}

} // namespace

// Every data row builds its own company under its own temporary root, so rows can be run singly
// and in any order.
class TstCiktiEsitligi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ayni_cikti_data() {
        QTest::addColumn<int>("hareket");   // 0: the sample company, else the measurement company's size
        QTest::addColumn<bool>("ozet_mi");  // recorded as digests
        // The row names double as the names of the recordings, through currentDataTag() and
        // altin_yolu().
        QTest::newRow("ornek") << 0 << false;
        QTest::newRow("olcum_150") << 150 << false;
        QTest::newRow("olcum_3000") << 3000 << true;
    }

    void ayni_cikti() {
        QFETCH(int, hareket);
        QFETCH(bool, ozet_mi);
        const QString etiket = QString::fromLatin1(QTest::currentDataTag());
        GeciciKok kok;
        QVERIFY(kok.gecerli());
        // komut() and the direct calls below hand over the company's name without a data root, so
        // the root has to be set before the first of them.
        KOK_ayarla(kok.veri_koku());

        // The ORNEK test company, or the company scripts/olcum.sh writes.
        QProcess yazici;
        if (hareket == 0) yazici.start(program("ornek_firma"), {kok.veri_koku()});
        else yazici.start(program("olcum_firma"), {kok.veri_koku(), QString::number(hareket)});
        // Unlike in komut(), the exit code must be 0 here: a half-written company would make every
        // later difference meaningless.
        QVERIFY2(yazici.waitForFinished(120000) && yazici.exitCode() == 0,
                 qPrintable(QStringLiteral("firma yazılamadı: %1").arg(yazici.errorString())));
        const QString firma = hareket == 0 ? QStringLiteral("ORNEK") : QStringLiteral("OLCUM");

        Senaryo s(kok, firma);
        s.asama(QStringLiteral("ilk çalışma"));
        QVERIFY(s.komut("banka_aktarim"));
        QVERIFY(s.komut("banka_aktarim_denetim"));
        // Taken after the audit, so the files of both programs are in the stage's dump.
        s.dosyalar();

        // The sample company skips this stage; the statement for the second account is made from
        // the measurement company's transfers.
        if (hareket > 0) {
            s.asama(QStringLiteral("ikinci hesap"));
            FirmaKurucu f(kok.veri_koku(), firma);
            // The second account gets a rule file of its own name, and its path is what directs
            // the direct calls below to that account.
            const QString kural_yolu = f.kural_yaz(
                FirmaKurucu::ana_kural(QStringLiteral("102.01.002"), QStringLiteral("İş Bankası - TR560006400000112233445566"),
                                       QStringLiteral("120.99.999"), firma, QStringLiteral("2")),
                QStringLiteral("banka_aktarim_kurallari_is_bankasi.json"));
            QVERIFY(!ikinci_hesap_ekstresi(s.dizin()).isEmpty());
            altyapi::ToplayanCikti satirlar;
            // Called directly because komut() passes only the company's name and has no place for
            // a rule file. The report needs the result of this call, and the audit further down
            // comes after both.
            const UretimSonucu u = uret(firma, kural_yolu, satirlar.cikti());
            const RaporSonucu r = rapor(firma, u, satirlar.cikti());
            s.satirlar(QStringLiteral("ikinci hesabın çalışması"),
                       satirlar.satirlar() << QStringLiteral("hareket %1, atlanan %2, sıfır %3, bekleyen %4")
                                                  .arg(u.hareketler.size())
                                                  .arg(u.atlananlar.size())
                                                  .arg(u.sifirlar.size())
                                                  .arg(r.bekleyen.size()));
            altyapi::ToplayanCikti denetim_satirlari;
            const denetim::DenetimSonucu d = denetim::denetle(firma, kural_yolu, denetim_satirlari.cikti());
            QStringList kontroller = denetim_satirlari.satirlar();
            // Each check and each review entry becomes one line with its state, name, summary and
            // details, so a change in a result is seen even if the audit's printed lines stay the
            // same.
            for (const auto& k : d.D.sonuclar)
                kontroller << k.durum + u' ' + k.ad + QStringLiteral(" | ") + k.ozet + QStringLiteral(" | ") +
                                  k.satirlar.join(QStringLiteral(" ; "));
            for (const auto& b : d.D.gozden_gecirme)
                kontroller << b.seviye + u' ' + b.tur + QStringLiteral(" | ") + b.metin + QStringLiteral(" | ") +
                                  b.satirlar.join(QStringLiteral(" ; "));
            // The audit report is written here, before dosyalar(), so what it leaves in the report
            // folder belongs to this stage.
            kontroller << QStringLiteral("rapor: ") + denetim::yaz(d);
            s.satirlar(QStringLiteral("ikinci hesabın denetimi"), kontroller);
            s.dosyalar();
        }

        // Nothing in the company's input changes before this stage, so files that the repeated run
        // leaves alone appear only as "(aynı)" lines.
        s.asama(QStringLiteral("aynı ekstre yeniden"));
        QVERIFY(s.komut("banka_aktarim"));
        QVERIFY(s.komut("banka_aktarim_denetim"));
        s.dosyalar();

        s.asama(QStringLiteral("aynı hareketler başka bir dosyada"));
        const QString ekstre = s.dizin() + QStringLiteral("/Banka_Ekstresi/hesap_hareketleri.xlsx");
        // A rename and not a copy: the old name must be gone, so that the movements are found
        // under the new one only.
        QVERIFY(QFile::rename(ekstre, s.dizin() + QStringLiteral("/Banka_Ekstresi/hesap_hareketleri_tekrar.xlsx")));
        QVERIFY(s.komut("banka_aktarim"));
        QVERIFY(s.komut("banka_aktarim_denetim"));
        s.dosyalar();

        const QString gercek = ozet_mi ? ozet(s.dokum()) : s.dokum();
        const QString yol = altin_yolu(etiket);
        // Only the value 1 rewrites the recording. The test doesn't stop after writing: it reads
        // the file back and compares it, so a text that doesn't survive the round trip still
        // fails.
        if (qEnvironmentVariableIntValue("KALEMTO_ALTIN_YAZ") == 1) {
            QVERIFY(test_destek::dosya_yaz(yol, gercek.toUtf8()));
            qInfo("altın döküm yazıldı: %s", qPrintable(yol));
        }
        const QString beklenen = QString::fromUtf8(test_destek::dosya_oku(yol));
        QVERIFY2(!beklenen.isEmpty(), qPrintable(QStringLiteral("altın döküm yok: %1").arg(yol)));
        if (gercek != beklenen) {
            // The full dump is written even for a digest row, because a digest tells only which
            // block changed. There the line number in the message refers to the digest text, not
            // to this file.
            const QString dokum_yolu = QDir::temp().filePath(QStringLiteral("cikti_esitligi_%1.txt").arg(etiket));
            test_destek::dosya_yaz(dokum_yolu, s.dokum().toUtf8());
            QFAIL(qPrintable(QStringLiteral("çıktı değişti, %1\n  tam döküm: %2").arg(ilk_fark(beklenen, gercek), dokum_yolu)));
        }
    }
};

// The tests need no window system, so they run on a plain core application. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstCiktiEsitligi)
#include "tst_cikti_esitligi.moc"
