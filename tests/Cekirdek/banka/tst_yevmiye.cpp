// Journal learning: the journal workbook reader (voucher headers, column roles by header or
// default position, carried directions, numeric codes, description prefixes, the sheet and
// pass choice, the failure sentences), the bank-memory analysis (certain and one-time
// candidates, conflicting and weak fingerprints, bank and pending accounts, the memory, the
// business-ledger and chart gates, the diagnosis), the invoice, Z and POS analysers, the
// write of accepted bank matches (validated again, never overwriting, an unreadable memory
// left untouched) and the month functions of the journal download. Journal fixtures are
// written by our own XLSX writer.
#include "Altyapi/xlsx_yazici.h"
#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/banka/yevmiye.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_yevmiye.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace cekirdek;
using namespace cekirdek::yevmiye;
using namespace cekirdek::fatura_yevmiye;
using altyapi::HucreDegeri;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

using Satir = std::vector<HucreDegeri>;

// M, S and BOS keep the sheet fixtures short: a text cell, a number cell and an empty cell. The
// difference between M and S matters to the reader tests, since the same code or amount is fed
// once as a number and once as text, for example S(102.01) beside M("102.01.001").
HucreDegeri M(const QString& t) { return HucreDegeri::metin(t); }
HucreDegeri S(double d) { return HucreDegeri::sayi(d); }
const HucreDegeri BOS;

// A sheet is a name and its rows. The name is not decoration: it comes back in the reading summary
// ("hizli/Kapak: 0 satır") and in the page notice, so tests compare it literally.
struct Sayfa {
    QString ad;
    QList<Satir> satirlar;
};

// Marks the first sheet of a saved workbook hidden (our writer has no such switch).
void ilk_sayfayi_gizle(const QString& yol) {
    // The entries are copied into memory first because the archive is rewritten under the same
    // path. Their order is kept, so the package differs from the saved one just in the workbook
    // part.
    QList<QPair<QString, QByteArray>> girdiler;
    {
        // The reader lives in its own block so that it is closed before the writer below opens the
        // same file.
        auto z = altyapi::ZipOkuyucu::ac(yol);
        QVERIFY(z.tamam());
        for (const QString& ad : (*z)->adlar()) {
            auto b = (*z)->oku(ad);
            QVERIFY(b.tamam());
            QByteArray icerik = *b;
            if (ad == QLatin1String("xl/workbook.xml")) {
                // The trailing space in the search text is what skips the enclosing "<sheets>"
                // element, so the match is the first real sheet entry. The 7 added below is the
                // length of "<sheet ", which puts the new attribute directly after the element
                // name.
                const qsizetype i = icerik.indexOf("<sheet ");
                QVERIFY(i >= 0);
                icerik.insert(i + 7, "state=\"hidden\" ");
            }
            girdiler.append({ad, icerik});
        }
    }
    altyapi::ZipYazici w(yol);
    // QVERIFY leaves just this helper, not the calling test. A failure here is recorded, but
    // kitap_yaz still returns its path and the test goes on with whatever was written.
    for (const auto& [ad, icerik] : girdiler) QVERIFY(w.ekle_bayt(ad, icerik));
    QVERIFY(w.kapat().tamam());
}

// Writes a workbook and returns its path, so the call can stand inside oku or analiz. Rows are
// numbered from 1 in the sheet, hence the index plus one. The target folder is created first,
// because yevmiye_yolu points into a subfolder that a fresh root does not have.
QString kitap_yaz(const QString& yol, const QList<Sayfa>& sayfalar, bool ilk_gizli = false) {
    altyapi::XlsxYazici x;
    for (const Sayfa& s : sayfalar) {
        const int no = x.sayfa_ekle(s.ad);
        for (qsizetype i = 0; i < s.satirlar.size(); ++i) x.satir_yaz(no, static_cast<int>(i) + 1, s.satirlar[i]);
    }
    QDir().mkpath(QFileInfo(yol).absolutePath());
    const altyapi::Durum d = x.kaydet(yol);
    // A function that returns a value cannot use QVERIFY, whose failure path is a bare return. A
    // workbook that cannot be saved therefore ends the whole test program, as no later check would
    // mean anything.
    if (!d) qFatal("yazılamadı: %s", qPrintable(d.hata().cumle()));
    if (ilk_gizli) ilk_sayfayi_gizle(yol);
    return yol;
}

// Builds the one-cell row that opens a voucher. The number is padded to five digits and used for
// both number fields: 1 with 05/03/2026 becomes 00001-----00001-----MAHSUP-----05/03/2026. Tests
// that need different journal and voucher numbers write the header text by hand.
Satir baslik(int no, const QString& tarih, const QString& tip = QStringLiteral("MAHSUP")) {
    const QString n = QStringLiteral("%1").arg(no, 5, 10, QLatin1Char('0'));
    return {M(QStringLiteral("%1-----%1-----%2-----%3").arg(n, tip, tarih))};
}
// A main-account row: amount in the debit or credit column, no description.
Satir ana(const QString& kod, const QString& ad, std::optional<double> borc, std::optional<double> alacak) {
    // The cell order is the default column layout: code, name, description, detail amount, debit,
    // credit. Leaving the detail cell empty and filling one of the last two is what makes the
    // reader take the row as the source of a direction and not as a leg.
    return {M(kod), M(ad), BOS, BOS, borc ? S(*borc) : BOS, alacak ? S(*alacak) : BOS};
}
// A leaf row: description and the amount in the detail column.
Satir bacak(const QString& kod, const QString& ad, const QString& aciklama, double tutar) {
    // The row has no debit or credit cell, so the direction of a leg comes from the nearest
    // main-account row above it in the same voucher. A bacak placed before the first ana of its
    // voucher is read with an empty direction.
    return {M(kod), M(ad), M(aciklama), S(tutar)};
}

// A bank voucher: money leaves the bank for `kod` with `aciklama` as the statement text.
QList<Satir> banka_fisi(int no, const QString& tarih, const QString& kod, const QString& ad, const QString& aciklama,
                        double tutar = 100) {
    // Five rows: the header, then a main row and a leaf for the counter account on the debit side,
    // then the same pair for the bank on the credit side. For 770.01.001 the main row carries 770,
    // the part before the first dot. Both leaves have the same description, as a statement line
    // would give them.
    return {baslik(no, tarih),
            ana(kod.section('.', 0, 0), QStringLiteral("ANA HESAP"), tutar, std::nullopt),
            bacak(kod, ad, aciklama, tutar),
            ana(QStringLiteral("102"), QStringLiteral("BANKALAR"), std::nullopt, tutar),
            bacak(QStringLiteral("102.01.001"), QStringLiteral("ANA BANKA"), aciklama, tutar)};
}

// Flattens a voucher into one line, so a single comparison covers the fields and the order of the
// legs. A missing date, bank mark or voucher description prints as "-", and a leg prints as
// {code|name|direction|amount|kind|document|detail}. Empty parts stay visible as adjacent bars, as
// in {600.01|SATIŞ||3|||DÜZ AÇIKLAMA}. QString::number keeps six significant digits, so fixture
// amounts have to stay short.
QString fis_metni(const YevmiyeFis& f) {
    QStringList l{f.yev, f.no, f.tip, f.tarih ? f.tarih->toString(Qt::ISODate) : QStringLiteral("-"),
                  f.banka_izi ? QStringLiteral("banka") : QStringLiteral("-"),
                  f.fis_aciklama ? QStringLiteral("[%1]").arg(*f.fis_aciklama) : QStringLiteral("-")};
    for (const YevmiyeBacak& b : f.bacaklar)
        l << QStringLiteral("{%1|%2|%3|%4|%5|%6|%7}")
                 .arg(b.kod, b.ad, b.yon, QString::number(b.tutar), b.tur, b.evrak, b.detay);
    return l.join(u' ');
}

// Runs the call and returns the sentence of the MotorHatasi it throws. An empty string means
// nothing was thrown, so comparing with an expected sentence also proves that the call failed. Any
// other exception passes through and is reported by the test framework.
template <class F>
QString motor_hatasi(F&& is) {
    try {
        is();
    } catch (const MotorHatasi& e) {
        return e.cumle();
    }
    return {};
}

// Takes this thread's right to read files it has no permission for (root's override), for
// as long as it lives; a process without that right is left as it is.
class IzinsizOkuma {
public:
    // Works on the calling thread alone, which is what pid 0 means for capget and capset. If the
    // current rights cannot be read, the constructor returns with alindi_ still false and the
    // destructor then changes nothing.
    IzinsizOkuma() {
        h_.version = _LINUX_CAPABILITY_VERSION_3;
        h_.pid = 0;
        if (syscall(SYS_capget, &h_, eski_) != 0) return;
        // Version 3 of the interface spreads its 64 capability bits over two 32-bit records, so
        // both must be passed even though the two bits cleared here lie in the first.
        __user_cap_data_struct yeni[2] = {eski_[0], eski_[1]};
        // Just the effective set is reduced. The permitted set stays as it was, and that is what
        // lets the destructor raise the same rights again.
        yeni[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        alindi_ = syscall(SYS_capset, &h_, yeni) == 0;
    }
    // Puts back the saved sets, and does so on an early return as well, such as the one QSKIP
    // makes in kilitli_dosya. Without it the rest of the run would continue with reduced rights.
    ~IzinsizOkuma() {
        if (alindi_) syscall(SYS_capset, &h_, eski_);
    }

private:
    __user_cap_header_struct h_{};
    __user_cap_data_struct eski_[2]{};
    bool alindi_ = false;
};

// The company folder name used throughout, the company's own bank account, and the account its
// rule file names as default. Learning treats that last one as a pending account: nothing may be
// taught to it.
const QString FIRMA = QStringLiteral("ORNEK");
const QString ANA = QStringLiteral("102.01.001");
const QString VARS = QStringLiteral("320.99");

// One leg of a test voucher: code, name, "B" or "A", description, amount.
struct Ayak {
    // Any direction other than "B" is written as credit by fis_satirlari, while fis_kur copies the
    // text as it stands. Keep to "B" and "A" so that both builders describe the same voucher.
    QString kod, ad, yon, aciklama;
    double tutar = 100;
};

// A voucher of the workbook: each leg after a main-account row that carries its direction.
QList<Satir> fis_satirlari(int no, const QString& tarih, const QList<Ayak>& ayaklar, const QString& fis_aciklama = {}) {
    // Unlike banka_fisi, the caller lists both sides of the voucher, and nothing here checks that
    // they balance. The main row is repeated before each leg even when two legs share a main
    // account, so the order of legs is free and a direction cannot leak from one leg to the next.
    QList<Satir> r{baslik(no, tarih)};
    if (!fis_aciklama.isEmpty()) r << Satir{M("Fiş Açıklama :"), M(fis_aciklama)};
    for (const Ayak& a : ayaklar) {
        const bool b = a.yon == "B";
        r << ana(a.kod.section('.', 0, 0), "ANA", b ? std::optional(a.tutar) : std::nullopt,
                 b ? std::nullopt : std::optional(a.tutar));
        r << bacak(a.kod, a.ad, a.aciklama, a.tutar);
    }
    return r;
}

// The same voucher in memory, its descriptions split as the reader splits them.
YevmiyeFis fis_kur(const QList<Ayak>& ayaklar, const QString& fis_aciklama = {}) {
    // The number and the date are the same for each voucher built here, so these vouchers suit the
    // analysers that are called directly and look at accounts and descriptions. The bank mark is
    // left at its default, since no reader has gone over the rows.
    YevmiyeFis f;
    f.yev = f.no = "00001";
    f.tip = "MAHSUP";
    f.tarih = QDate(2026, 3, 5);
    if (!fis_aciklama.isEmpty()) f.fis_aciklama = fis_aciklama;
    for (const Ayak& a : ayaklar) {
        // The reader's own splitter is used, so a leg described as "FT 1 05/03 A" arrives with
        // kind FT, document 1 and detail A. The invoice, Z and POS analysers depend on that split
        // to tell an invoice leg from plain text.
        const AciklamaParcalari p = aciklama_ayir(a.aciklama);
        f.bacaklar.append({a.kod, a.ad, a.yon, a.tutar, p.tur, p.evrak, p.detay});
    }
    return f;
}

// Gives one "group: sentence" line per skip, in the order the analysis reported them, so the order
// is compared too.
QString atlanan_metni(const QList<Atlanan>& l) {
    QStringList m;
    for (const auto& [grup, cumle] : l) m << grup + ": " + cumle;
    return m.join('\n');
}

// Builds a bank candidate as a user would accept it. The fixed date of 20 March 2026 is later than
// the dates in the memory fixtures, which lets a test see the stored date move forward when a
// record is strengthened.
YevmiyeAday aday(const QString& pi, const QString& hesap, int adet = 1, bool kesin = true) {
    YevmiyeAday a;
    a.pi = pi;
    a.hesap = hesap;
    a.adet = adet;
    a.ornek = pi + " 123";
    a.son = QDate(2026, 3, 20).startOfDay();
    a.kesin = kesin;
    return a;
}

} // namespace

// Runs the learning chain from the workbook to the memory file. A test builds a company in a
// temporary root, writes a journal with the helpers above, and then calls the reader, the analysis
// or the write, or one analyser alone with vouchers from fis_kur. The company root is new for each
// test and each data row. The learnings installed by initTestCase belong to the process and are
// shared, so a test that removes them must install them again.
class TestYevmiye : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;

    // A balance-sheet company with a chart (the common accounts and `ek`), a main bank rule
    // file and its title.
    FirmaKurucu firma_kur(bool plan = true, const QList<QPair<QString, QString>>& ek = {}) {
        // Passing plan as false leaves the chart file out, which the gate tests and the month
        // tests need. In the chart, 102, 102.01, 320 and 320.01 are headings because longer codes
        // hang below them. The code 336.01.001 is absent, and the tests about accounts outside the
        // chart rely on that.
        FirmaKurucu f(kok_->veri_koku(), FIRMA);
        f.kural_yaz(FirmaKurucu::ana_kural(ANA, QStringLiteral("Ana Bankası - TR330006100519786457841326"), VARS));
        if (plan)
            f.plan_yaz(QList<QPair<QString, QString>>{{"102", "BANKALAR"},
                        {"102.01", "ANA"},
                        {ANA, "ANA BANKASI"},
                        {"320", "SATICILAR"},
                        {"320.01", "YURTİÇİ SATICILAR"},
                        {"320.01.005", "ABC LTD"},
                        {"320.01.006", "ORNEK TEKSTIL"},
                        {VARS, "BEKLEYEN"},
                        {"770", "GENEL YÖNETİM"},
                        {"770.01.001", "KIRA"},
                        {"780", "FİNANSMAN"},
                        {"780.01.001", "BANKA MASRAFI"},
                        {"760.01.001", "PAZARLAMA"}} +
                       ek);
        return f;
    }

    // The learned-matches file of the company folder.
    QString hafiza_yolu(const FirmaKurucu& f) const {
        return QDir(f.dizin()).filePath("Firma_Ozel_Kurallar/ogrenilen.json");
    }
    // A file that does not open gives a null value instead of an error. Tests that expect a memory
    // therefore fail at their first look into it, not here.
    Json hafiza(const FirmaKurucu& f) const {
        QFile d(hafiza_yolu(f));
        if (!d.open(QIODevice::ReadOnly)) return Json();
        return Json::parse(d.readAll().toStdString());
    }
    // Finds a record by its whole fingerprint, compared exactly. It returns a copy, or a null
    // value when no record matches.
    static Json kayit_bul(const Json& hafiza, const std::string& pi) {
        for (const Json& k : hafiza["kayitlar"])
            if (k.value("parmak_izi", std::string()) == pi) return k;
        return Json();
    }

    // The file name itself is part of an expected sentence in baslik_yok, which ends its advice
    // with "yevmiye.xlsx". Renaming it here means changing that text too.
    QString yevmiye_yolu() const { return kok_->yol(QStringLiteral("indirilen/yevmiye.xlsx")); }

private Q_SLOTS:
    // Runs once, before the first test. The installation survives the per-test setup and cleanup,
    // so the analyses below include the invoice, Z and POS proposals unless a test removes them.
    void initTestCase() { fatura_yevmiye::yevmiye_ogrenimini_kur(); }
    // Runs before each test function and again before each data row, so files written for one row
    // cannot influence the next. The temporary root is made first and the settings are applied
    // after it.
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        ayarlar::uygula();
    }
    void cleanup() { kok_.reset(); }

    // ---- Reader ------------------------------------------------------------------------------

    void fis_basligi_okunur_data() {
        // The expected text joins the parsed fields with bars. The cases pin the limits of the
        // header pattern: a journal number of three or five digits is taken, one of two or seven
        // is not.
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");  // "yev|no|tip|tarih" or empty for no header
        QTest::newRow("olağan") << "00001-----00001-----MAHSUP-----01/01/2026" << "00001|00001|MAHSUP|2026-01-01";
        // 31 February has the shape of a date but is no calendar day. The row still counts as a
        // header, because refusing it would attach its legs to the voucher before it; just the
        // date is left unset.
        QTest::newRow("31 şubat") << "00001-----00001-----MAHSUP-----31/02/2026" << "00001|00001|MAHSUP|-";
        QTest::newRow("tarihten sonra yazı") << "00012-----000345-----TAHSİL-----15/03/2026 ek yazı"
                                             << "00012|000345|TAHSİL|2026-03-15";
        // A single hyphen belongs to the voucher type. The fields are parted by the run of five,
        // so "A-B" survives in one piece.
        QTest::newRow("tireli tür") << "123-----456-----A-B-----02/04/2026" << "123|456|A-B|2026-04-02";
        QTest::newRow("iki haneli yevmiye no") << "01-----00001-----MAHSUP-----01/01/2026" << "";
        QTest::newRow("yedi haneli yevmiye no") << "0000001-----00001-----MAHSUP-----01/01/2026" << "";
        // A two-digit year makes the whole text no header, unlike the impossible day above, which
        // costs only the date.
        QTest::newRow("iki haneli yıl") << "00001-----00001-----MAHSUP-----01/01/26" << "";
    }
    void fis_basligi_okunur() {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        const auto b = fis_basligi(metin);
        const QString bulunan =
            b ? QStringList{b->yev, b->no, b->tip, b->tarih ? b->tarih->toString(Qt::ISODate) : "-"}.join('|') : "";
        QCOMPARE(bulunan, beklenen);
    }

    // A prefix is a short kind, a document number and a day/month, followed by free text. The
    // day/month is consumed with the prefix and does not appear in the detail.
    void aciklama_oneki_data() {
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<QString>("beklenen");  // tur|evrak|detay
        QTest::newRow("önekli") << "  EF ABC2026000123 05/03 ABC LTD ŞTİ  " << "EF|ABC2026000123|ABC LTD ŞTİ";
        // Line breaks inside the detail are kept. Just the outer blanks are trimmed, as the first
        // row shows.
        QTest::newRow("çok satırlı ayrıntı") << "FT 77 05/03\nHAVALE\nABC" << "FT|77|HAVALE\nABC";
        // Without a prefix the kind and document stay empty and the trimmed text is the detail as
        // a whole, including a date that happens to stand at its end.
        QTest::newRow("öneksiz") << " HAVALE ABC LTD 05/03 " << "||HAVALE ABC LTD 05/03";
        // Five letters are too many for a kind, so the text is kept whole although the number and
        // date behind it would fit the pattern.
        QTest::newRow("beş harfli tür") << "HAVLE 12 05/03 ABC" << "||HAVLE 12 05/03 ABC";
    }
    void aciklama_oneki() {
        QFETCH(QString, aciklama);
        QFETCH(QString, beklenen);
        const AciklamaParcalari p = aciklama_ayir(aciklama);
        QCOMPARE(QStringList({p.tur, p.evrak, p.detay}).join('|'), beklenen);
    }

    // Without a column header row the default positions hold: the direction is carried from
    // the main-account rows, numeric codes read as their text, an amount written as text is
    // read as one number, class headings, totals, amounts with words and repeated headers are
    // passed over, and the title comes from above.
    void varsayilan_konumlar_ve_bacaklar() {
        // The rows are ordered so that each rule shows its effect on the next one. The debit set
        // by the 770 row lasts through the two numeric codes until the 102 row turns it to credit,
        // and a leaf placed before any main row shows what happens with no direction at all.
        const QString yol = kitap_yaz(
            yevmiye_yolu(),
            {{"Yevmiye",
              {{M("YEVMİYE DEFTERİ")},
               {M("Tarih: 01.03.2026 - 31.03.2026")},
               {M("  ÖRNEK TEKSTİL A.Ş.  ")},
               {M("ÖNCE GELEN SATIR")},
               baslik(1, "05/03/2026"),
               {M("Fiş Açıklama :"), M("  Mart kirası  ")},
               bacak("760.01.001", "PAZARLAMA", "ÖNCESİ YÖNSÜZ", 5),
               ana("770", "GENEL YÖNETİM", 1000, std::nullopt),
               bacak("770.01.001", "KIRA", "EF A-77 05/03 KIRA ODEMESI MART", 1000),
               {S(10), M("SINIF"), M("SINIF BAŞLIĞI"), S(1000)},
               {S(102.01), M("ANA"), M("SAYISAL KOD"), S(7)},
               {S(320), M("SATICILAR"), M("TAM SAYI KOD"), S(8)},
               {M("102"), M("BANKALAR"), BOS, BOS, BOS, S(1000)},
               {M("102.01.001"), M("ANA BANKASI"), M("METİN TUTAR"), M("1.000,00")},
               {M("102.01.002"), M("İKİNCİ BANKA"), M("SÖZLÜ TUTAR"), M("1000 TL ödendi")},
               {M("TOPLAM"), BOS, M("TOPLAM SATIRI"), BOS, S(1000), S(1000)},
               {M("HESAP KODU"), M("HESAP ADI"), M("AÇIKLAMA"), BOS, S(1), S(1)},
               baslik(2, "31/02/2026", "TAHSİL"),
               bacak("600.01", "SATIŞ", "DÜZ AÇIKLAMA", 3)}}});
        YevmiyeKunye k;
        const QList<YevmiyeFis> fisler = oku(yol, &k);
        QCOMPARE(fisler.size(), 2);
        // Read against the rows above: the first leg has no direction, the numeric cells 102.01
        // and 320 became the texts "102.01" and "320" on the debit side, and "1.000,00" became
        // 1000 on the credit side. The class heading 10, the worded amount, the total and the
        // repeated header produced no leg.
        QCOMPARE(fis_metni(fisler[0]),
                 QString("00001 00001 MAHSUP 2026-03-05 banka [Mart kirası] "
                         "{760.01.001|PAZARLAMA||5|||ÖNCESİ YÖNSÜZ} "
                         "{770.01.001|KIRA|B|1000|EF|A-77|KIRA ODEMESI MART} "
                         "{102.01|ANA|B|7|||SAYISAL KOD} "
                         "{320|SATICILAR|B|8|||TAM SAYI KOD} "
                         "{102.01.001|ANA BANKASI|A|1000|||METİN TUTAR}"));
        // The first voucher ended on the credit side, yet this leg has an empty direction: a new
        // header clears what was carried. The impossible date leaves "-" and the voucher stays in
        // the list.
        QCOMPARE(fis_metni(fisler[1]), QString("00002 00002 TAHSİL - - - {600.01|SATIŞ||3|||DÜZ AÇIKLAMA}"));
        // Four text rows stand above the first header. The document heading and the date range are
        // passed over, and the first remaining text, trimmed, is the title; the row after it does
        // not replace it.
        QCOMPARE(k.unvan, std::optional<QString>("ÖRNEK TEKSTİL A.Ş."));
        // The amount-only 102 row, the numeric 102.01 leg and the amount written as text; a text
        // with words around its number is no amount, and is counted as such.
        QCOMPARE(k.satir_102, 3);
        QCOMPARE(k.satir_102_okunamayan, 1);
        QCOMPARE(k.okunamayan_ornek, QStringLiteral("1000 TL ödendi"));
    }

    // A header row maps the roles to its columns, later cells winning; roles it lacks stay on
    // their default columns. The header row is not taken for the title.
    void baslik_satiri_rolleri() {
        // The header names credit in the fifth column and debit in the sixth, the reverse of the
        // default. The 50 in the fifth column must therefore read as credit.
        const QString yol = kitap_yaz(yevmiye_yolu(),
                                      {{"Yevmiye",
                                        {{M("HESAP KODU"), M("Hesap Adı"), M("Açıklama"), M("TUTAR"), M("Alacak"),
                                          M("BORÇ")},
                                         baslik(1, "05/03/2026"),
                                         {M("320"), M("SATICILAR"), BOS, BOS, S(50), BOS},
                                         {M("320.01.005"), M("ABC"), M("ÖDEME"), S(50)},
                                         {M("102"), M("BANKALAR"), BOS, BOS, BOS, S(50)},
                                         {M("102.01.001"), M("ANA"), M("ÖDEME"), S(50)}}}});
        YevmiyeKunye k;
        const QList<YevmiyeFis> fisler = oku(yol, &k);
        QCOMPARE(fisler.size(), 1);
        // With the default columns these two directions would come out swapped, B for the supplier
        // and A for the bank. That makes this line the proof that the header row was used.
        QCOMPARE(fis_metni(fisler[0]), QString("00001 00001 MAHSUP 2026-03-05 banka - {320.01.005|ABC|A|50|||ÖDEME} "
                                               "{102.01.001|ANA|B|50|||ÖDEME}"));
        QCOMPARE(k.unvan, std::nullopt);
        // The header is found in the third row, after an empty row and one that names no column. "
        // hesap kodu " matches although it has blanks and small letters, and the second DETAY at
        // index 4 wins over the one at index 2. The comparison covers the whole structure, so
        // roles the row does not name must still have their defaults.
        std::vector<altyapi::XlsxSatiri> satirlar{altyapi::XlsxSatiri(), altyapi::XlsxSatiri{M("x")},
                                                  altyapi::XlsxSatiri{BOS, M(" hesap kodu "), M("DETAY"), BOS, M("DETAY")}};
        SutunRolleri r;
        r.kod = 1;
        r.detay = 4;
        QCOMPARE(sutun_rolleri(satirlar), r);
    }

    // A hidden empty first sheet costs only its summary entry; the journal sheet behind it is
    // read by the fast pass.
    void gizli_bos_ilk_sayfa() {
        // The last argument hides the first sheet after saving. The cover sheet has no rows at
        // all.
        const QString yol = kitap_yaz(yevmiye_yolu(),
                                      {{"Kapak", {}}, {"Yevmiye", banka_fisi(1, "05/03/2026", "770.01.001", "KIRA", "KIRA")}},
                                      true);
        // Checks the fixture itself: if the attribute had not reached the workbook part, the rest
        // of the test would pass without testing a hidden sheet.
        QVERIFY(altyapi::ZipOkuyucu::ac(yol)->get()->oku("xl/workbook.xml")->contains("state=\"hidden\""));
        const SayfaOkumasi s = _sayfayi_oku(yol);
        // Both entries come from the fast pass, and no entry of the full pass follows, so finding
        // a voucher header ended the search. The five rows are those banka_fisi writes.
        QCOMPARE(s.ozet, QString("hizli/Kapak: 0 satır; hizli/Yevmiye: 5 satır"));
        const QList<YevmiyeFis> fisler = oku(yol);
        QCOMPARE(fisler.size(), 1);
        QCOMPARE(fisler[0].bacaklar.size(), 2);
    }

    // No header in any sheet: both passes are listed sheet by sheet and the largest sheet of
    // the full pass is the one returned.
    void baslik_yok() {
        // The two sheets differ in size, two rows against three, so the returned row count tells
        // which of them was chosen when no sheet has a header.
        const QString yol = kitap_yaz(yevmiye_yolu(), {{"Bir", {{M("a")}, {M("b")}}}, {"İki", {{M("a")}, {M("b")}, {M("c")}}}});
        const SayfaOkumasi s = _sayfayi_oku(yol);
        QCOMPARE(s.satirlar.size(), std::size_t(3));
        const QString ozet = "hizli/Bir: 2 satır; hizli/İki: 3 satır; tam/Bir: 2 satır; tam/İki: 3 satır";
        QCOMPARE(s.ozet, ozet);
        // The sentence carries the file name without its folder and then the same summary that
        // _sayfayi_oku gave. It is the user's one clue to what was read, so its text is compared
        // in full.
        QCOMPARE(motor_hatasi([&] { oku(yol); }),
                 QString("Yevmiye defteri biçimi tanınmadı: dosyada fiş başlığı (örn. "
                         "00001-----00001-----MAHSUP-----01/01/2026) bulunamadı.\nVelon'un 'Yevmiye Defteri' Excel "
                         "çıktısını seçtiğinizden emin olun: yevmiye.xlsx\nOkunan: ") +
                     ozet);
    }

    // The inner block closes the file so that its bytes are on disk before the reader opens it.
    // Just the opening of the sentence and the file name are checked, because the reason in
    // between comes from the archive reader.
    void acilamayan_dosya() {
        const QString yol = kok_->yol("bozuk.xlsx");
        {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("bu bir Excel dosyası değil");
        }
        const QString h = motor_hatasi([&] { oku(yol); });
        QVERIFY2(h.startsWith("Yevmiye defteri Excel'i açılamadı:\n"), qPrintable(h));
        QVERIFY(h.contains("bozuk.xlsx"));
    }

    // A file this program may not open (another program holding it): its own sentence.
    void kilitli_dosya() {
        const QString yol = kitap_yaz(yevmiye_yolu(), {{"Yevmiye", banka_fisi(1, "05/03/2026", "770.01.001", "KIRA", "KIRA")}});
        // Leaves the owner the right to write but not to read, so opening the file for reading is
        // refused, as it would be while another program holds it.
        QVERIFY(QFile::setPermissions(yol, QFileDevice::WriteOwner));
        QString h;
        {
            // File permissions do not stop a process that runs as root. Both the probe and the
            // call to oku must stay inside this block, where that override is switched off for the
            // thread.
            IzinsizOkuma izinsiz;
            QFile dene(yol);
            // If the probe can still read the file, the condition under test cannot be produced
            // here and the test is skipped. The permissions are put back first because QSKIP
            // returns at once and would pass by the line that does it below.
            if (dene.open(QIODevice::ReadOnly)) {
                QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                QSKIP("bu süreç izinsiz dosyayı da okuyabiliyor");
            }
            h = motor_hatasi([&] { oku(yol); });
        }
        // Restored before the checks, since a failing QVERIFY leaves the function at once and
        // would keep the file unreadable.
        QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY2(h.startsWith("Yevmiye defteri başka bir programda açık, okunamadı:\n"), qPrintable(h));
        QVERIFY(h.endsWith("\n\nExcel'de açık olan dosyayı kapatıp tekrar deneyin."));
    }

    // ---- Analysis ----------------------------------------------------------------------------

    // Certain and one-time candidates, conflicts, weak fingerprints, bank and pending
    // accounts, accounts outside the chart and the memory, in one journal.
    void banka_hafizasi_adaylari() {
        // One journal holds each outcome of the bank analysis, so the expected lists also pin how
        // the outcomes are ordered against each other. The voucher numbers are used below to say
        // which row leads to which result.
        FirmaKurucu f = firma_kur();
        // What the memory already holds.
        f.json_yaz("Firma_Ozel_Kurallar/ogrenilen.json",
                   Json{{"surum", "1.0"},
                        {"kayitlar", Json::array({Json{{"parmak_izi", "MASRAF TAHSILI"}, {"hesap", "780.01.001"}},
                                                  Json{{"parmak_izi", "KIRA ODEMESI"}, {"hesap", "760.01.001"}}})}});
        QList<Satir> r;
        // Appends the rows of one voucher to the single sheet; the vouchers are told apart by
        // their header rows alone.
        auto ekle = [&](const QList<Satir>& s) { r += s; };
        // Three times to 320.01.005, out of date order: the latest-dated detail is the example.
        ekle(banka_fisi(1, "10/03/2026", "320.01.005", "ABC LTD", "HAVALE ABC LTD FATURA 1111"));
        ekle(banka_fisi(2, "20/03/2026", "320.01.005", "ABC LTD", "HAVALE ABC LTD FATURA 3333"));
        // Digits do not enter a fingerprint, so the three descriptions ending in 1111, 3333 and
        // 2222 share "HAVALE ABC LTD FATURA" and count as three sightings of one match.
        ekle(banka_fisi(3, "15/03/2026", "320.01.005", "ABC LTD", "HAVALE ABC LTD FATURA 2222"));
        // Once.
        ekle(banka_fisi(4, "11/03/2026", "760.01.001", "PAZARLAMA", "REKLAM AJANSI ODEME"));
        // Twice to 780.01.001 and once to 770.01.001.
        ekle(banka_fisi(5, "01/03/2026", "780.01.001", "BANKA MASRAFI", "EFT UCRETI"));
        ekle(banka_fisi(6, "02/03/2026", "780.01.001", "BANKA MASRAFI", "EFT UCRETI"));
        // Two sightings against one is still a conflict. The analysis does not let the majority
        // decide, because a wrong match in the memory would be repeated on later statements.
        ekle(banka_fisi(7, "03/03/2026", "770.01.001", "KIRA", "EFT UCRETI"));
        // One word over different descriptions; one word over one description.
        ekle(banka_fisi(8, "04/03/2026", "770.01.001", "KIRA", "AIDAT 12"));
        // AIDAT 12 and AIDAT 13 both reduce to the single word AIDAT, so the fingerprint hides the
        // part that told them apart. TABELA below is one word too, but its description was the
        // same both times, and so it stays a usable match.
        ekle(banka_fisi(9, "05/03/2026", "770.01.001", "KIRA", "AIDAT 13"));
        ekle(banka_fisi(10, "06/03/2026", "760.01.001", "PAZARLAMA", "TABELA"));
        ekle(banka_fisi(11, "07/03/2026", "760.01.001", "PAZARLAMA", "TABELA"));
        // The pending account, a heading, an account outside the chart.
        ekle(banka_fisi(12, "08/03/2026", VARS, "BEKLEYEN", "BELIRSIZ HAREKET"));
        ekle(banka_fisi(13, "09/03/2026", "320.01", "YURTİÇİ", "BASLIK HESABA"));
        ekle(banka_fisi(14, "09/03/2026", "336.01.001", "DIŞ", "PLANDA YOK"));
        // Already learned: with the same account, and with another.
        ekle(banka_fisi(15, "12/03/2026", "780.01.001", "BANKA MASRAFI", "MASRAF TAHSILI"));
        ekle(banka_fisi(16, "12/03/2026", "770.01.001", "KIRA", "KIRA ODEMESI"));
        // An invoice voucher (no bank leg) and the opening voucher teach nothing.
        r << baslik(17, "13/03/2026") << ana("770", "GENEL", 10, std::nullopt)
          << bacak("770.01.001", "KIRA", "EF 5 13/03 FATURA KIRA", 10) << ana("320", "SATICILAR", std::nullopt, 10)
          << bacak("320.01.005", "ABC LTD", "EF 5 13/03 FATURA KIRA", 10);
        // The opening voucher does contain an amount on 102, so without its type it would count as
        // a bank voucher and teach the opening balance as a match.
        r << baslik(18, "01/01/2026", "AÇILIŞ") << ana("102", "BANKALAR", 500, std::nullopt)
          << bacak("320.01.006", "ORNEK", "ACILIS BAKIYESI", 500);
        const QString yol = kitap_yaz(yevmiye_yolu(), {{"Yevmiye", r}});

        QList<QPair<int, QString>> adimlar;
        // The progress callback gets a percentage and a sentence. The test pins five calls from 5
        // to 100, which a progress bar can rely on to reach its end.
        const YevmiyeAnaliz S =
            analiz(FIRMA, yol, [&](int y, const QString& m) { adimlar.append({y, m}); });
        QCOMPARE(adimlar.size(), 5);
        QCOMPARE(adimlar.first(), qMakePair(5, QString("Yevmiye defteri okunuyor…")));
        QCOMPARE(adimlar.last(), qMakePair(100, QString("Analiz tamam.")));

        // Eighteen vouchers are read. Sixteen count as bank vouchers, since the invoice has no
        // bank row and the opening voucher is left out. Each of the sixteen adds one leg, the
        // counter account; its 102 leg is not counted.
        QCOMPARE(S.fis_sayisi, 18);
        QCOMPARE(S.banka_fis_sayisi, 16);
        QCOMPARE(S.bacak_sayisi, 16);
        // The period covers the vouchers read and not just the bank ones: its first day, 1
        // January, comes from the opening voucher alone.
        QCOMPARE(S.donem, QString("01.01.2026 – 20.03.2026"));
        // MASRAF TAHSILI is in the memory with the same account, so it is counted here and appears
        // neither as a candidate nor as a skip.
        QCOMPARE(S.zaten_bilinen, 1);

        // Certain candidates come first, the more frequent before the less frequent (3, then 2),
        // and the one-time match follows them.
        QCOMPARE(S.adaylar.size(), 3);
        const YevmiyeAday& a = S.adaylar[0];
        QCOMPARE(a.pi, QString("HAVALE ABC LTD FATURA"));
        QCOMPARE(a.hesap, QString("320.01.005"));
        QCOMPARE(a.hesap_adi, QString("ABC LTD"));
        QCOMPARE(a.adet, 3);
        // Vouchers 1, 2 and 3 are dated the 10th, 20th and 15th. The example is the description of
        // the 20th, so it follows the date and not the position in the file.
        QCOMPARE(a.ornek, QString("HAVALE ABC LTD FATURA 3333"));
        QCOMPARE(a.son, QDate(2026, 3, 20).startOfDay());
        QVERIFY(a.kesin);
        QCOMPARE(S.adaylar[1].pi, QString("TABELA"));
        QVERIFY(S.adaylar[1].kesin);
        const YevmiyeAday& bir = S.adaylar[2];
        QCOMPARE(bir.pi, QString("REKLAM AJANSI ODEME"));
        // A single sighting is still offered, but unticked and with its reason, so that a person
        // decides. The write below accepts such an item once it is chosen.
        QVERIFY(!bir.kesin);
        QCOMPARE(bir.sebep, QString("defterde yalnız bir kez görüldü — tek seferlik bir karar olabilir, kontrol edin"));

        QStringList atlanan;
        for (const auto& [grup, cumle] : S.atlananlar) atlanan << grup + ": " + cumle;
        // The skips come in the order of their fingerprints, AIDAT to PLANDA YOK, and not grouped
        // by reason. Within a conflict the accounts stand in code order, so 770.01.001 with one
        // sighting precedes 780.01.001 with two.
        QCOMPARE(atlanan,
                 QStringList({"zayıf iz: AIDAT → 770.01.001 — açıklamaları ayıran bilgi rakamlarda, iz ayırt etmiyor; "
                              "kalıcı çözümü hafıza değil KURALDIR (örn: AIDAT 13)",
                              "doğrulama: BASLIK HESABA → 320.01 | 320.01 bir başlık hesabı (alt hesapları var) — Velon "
                              "başlık hesaba fiş satırı almaz; alt hesaplarından birini seçin.",
                              "bekleyen hesap: BELIRSIZ HAREKET → 320.99 — bekleyen/geçici hesaba öğrenme yapılmaz",
                              "çelişkili: EFT UCRETI → 770.01.001 (1×) · 780.01.001 (2×) — aynı açıklama defterde "
                              "birden çok hesaba yazılmış, karar verilmedi",
                              "hafızada farklı karar: KIRA ODEMESI — hafızada 760.01.001 kayıtlı, defter 770.01.001 "
                              "diyor; uygulamadaki karar EZİLMEDİ (değiştirmek için: Hafıza… penceresi)",
                              "doğrulama: PLANDA YOK → 336.01.001 | 336.01.001 hesap planında yok. Önce Velon'da açın "
                              "(veya kural dosyasındaki hesap_plani_disi_kodlar listesine ekleyin)."}));
        // The status line adds up the whole analysis: the one invoice and its one rule come from
        // voucher 17, which the invoice learning picked up, and the six skips are those listed
        // above.
        QCOMPARE(S.durum_metni(), QString("18 fiş okundu (16 banka · 1 fatura) — hafızaya 3 yeni eşleşme, 0 KDV hücresi, "
                                          "1 fatura kuralı; 6 atlandı"));
        QVERIFY(S.uyarilar.isEmpty());
        // Nothing was written.
        QVERIFY(!QFileInfo::exists(QDir(f.dizin()).filePath("Fis_Raporu")));
    }

    // Registered bank accounts, every rule file's default account and out-of-chart codes of
    // any rule file; the month and account filters.
    void kural_dosyalari_ve_suzgecler() {
        FirmaKurucu f = firma_kur();
        // The second rule file registers another bank account, names 770.01.001 as its default and
        // allows one code that the chart does not have. All three settings must take effect beside
        // those of the main rule file.
        Json ek = FirmaKurucu::ana_kural("108.01.001", "Ek Bankası - TR330006100519786457841327", "770.01.001");
        ek["hesap_plani_disi_kodlar"] = Json::array({"336.01.001"});
        f.kural_yaz(ek, "banka_aktarim_kurallari_ek.json");
        QList<Satir> r;
        // With the main rule file alone this would be an ordinary account missing from the chart.
        // It is the second file that makes 108.01.001 a registered bank account.
        r += banka_fisi(1, "10/03/2026", "108.01.001", "EK BANKA", "VIRMAN EK BANKAYA");
        r += banka_fisi(2, "11/03/2026", "770.01.001", "KIRA", "KIRA MART");
        r += banka_fisi(3, "12/04/2026", "336.01.001", "DIŞ", "DIS HESAP");
        r += banka_fisi(4, "13/04/2026", "336.01.001", "DIŞ", "DIS HESAP");
        // This voucher has no usable date and no bank leaf, just an amount row for 102. It tests
        // two things at once: it counts as a bank voucher, and it drops out as soon as a month is
        // chosen.
        r << baslik(5, "31/02/2026") << ana("780", "FİN", 1, std::nullopt) << bacak("780.01.001", "MASRAF", "TARIHSIZ", 1)
          << ana("102", "BANKALAR", std::nullopt, 1);
        const QString yol = kitap_yaz(yevmiye_yolu(), {{"Yevmiye", r}});

        YevmiyeAnaliz S = analiz(FIRMA, yol);
        QCOMPARE(S.fis_sayisi, 5);
        QStringList gruplar;
        for (const auto& a : S.atlananlar) gruplar << a.first;
        // The order follows the fingerprints again, KIRA MART before VIRMAN EK BANKAYA. 770.01.001
        // is an ordinary expense account in the chart and is refused here just because the second
        // rule file uses it as its default.
        QCOMPARE(gruplar, QStringList({"bekleyen hesap", "banka hesabı"}));
        QCOMPARE(S.atlananlar[1].second, QString("VIRMAN EK BANKAYA → 108.01.001 — kayıtlı banka hesabı: virmanın kararı "
                                                 "IBAN kimliğinin işidir, hafızaya yazılmaz"));
        QCOMPARE(S.adaylar.size(), 2);
        QCOMPARE(S.adaylar[0].pi, QString("DIS HESAP"));
        // The chart has no entry for 336.01.001, so the name comes from the journal row itself.
        QCOMPARE(S.adaylar[0].hesap_adi, QString("DIŞ"));
        QCOMPARE(S.adaylar[1].pi, QString("TARIHSIZ"));

        // The April filter leaves vouchers 3 and 4. The undated voucher 5 belongs to no month and
        // is gone with the March ones, and the period shrinks to the two dates left.
        S = analiz(FIRMA, yol, {}, {"2026-04"});
        QCOMPARE(S.fis_sayisi, 2);
        QCOMPARE(S.donem, QString("12.04.2026 – 13.04.2026"));
        QCOMPARE(S.adaylar.size(), 1);

        // The last argument keeps the vouchers that touch the given account, here voucher 2 alone,
        // whose single date is then both ends of the period.
        S = analiz(FIRMA, yol, {}, {}, "770.01.001");
        QCOMPARE(S.fis_sayisi, 1);
        QCOMPARE(S.donem, QString("11.03.2026 – 11.03.2026"));
    }

    // A voucher whose only bank row is an amount row without description is a bank voucher;
    // bank legs never become candidates; the opening voucher is ignored and the diagnosis
    // reports its bank rows; without any bank row the diagnosis names the place searched.
    void banka_teshisi_data() {
        // One fixture serves the three rows: acilis adds an opening voucher with bank rows, and
        // suzgec passes a month filter. The filter does not change what is found, but the sentence
        // must then name the filter as the place searched and not the whole journal.
        QTest::addColumn<bool>("acilis");
        QTest::addColumn<bool>("suzgec");
        QTest::addColumn<QString>("teshis");
        const QString yok = "Banka fişi bulunamadı: %1 içinde 102 ile başlayan hiçbir hesap satırı yok. Velon'da "
                            "yevmiyeyi bütün hesaplar ve ilgili aylar için alın; banka hesaplarınız 102 dışında bir "
                            "kodla açıldıysa banka öğrenmesi yapılamaz.";
        QTest::newRow("102 yok") << false << false << yok.arg("defter");
        QTest::newRow("102 yok, süzgeçli") << false << true << yok.arg("seçili banka hesabı/ay süzgeci");
        // The two rows it counts are the 102 amount row and the 102.01.001 leaf of the opening
        // voucher. Saying that they were seen keeps the user from looking for a fault in the
        // export.
        QTest::newRow("yalnız açılışta") << true << false
                                         << QString("Defterde 2 adet 102 satırı görüldü ama bunlar yalnız AÇILIŞ "
                                                    "fişinde ya da seçilen süzgecin dışında kaldı — banka fişi sayılmadı.");
    }
    void banka_teshisi() {
        QFETCH(bool, acilis);
        QFETCH(bool, suzgec);
        QFETCH(QString, teshis);
        firma_kur();
        // An invoice voucher without any bank row, so the base journal has nothing for the bank
        // analysis to work on.
        QList<Satir> r{baslik(1, "05/03/2026"), ana("770", "GENEL", 10, std::nullopt),
                       bacak("770.01.001", "KIRA", "EF 5 05/03 KIRA", 10), ana("320", "SATICILAR", std::nullopt, 10),
                       bacak("320.01.005", "ABC", "EF 5 05/03 KIRA", 10)};
        if (acilis)
            r << baslik(2, "01/01/2026", "AÇILIŞ FİŞİ") << ana("102", "BANKALAR", 5, std::nullopt)
              << bacak("102.01.001", "ANA", "ACILIS", 5) << bacak("320.01.005", "ABC", "ACILIS", 5);
        const QString yol = kitap_yaz(yevmiye_yolu(), {{"Yevmiye", r}});
        const YevmiyeAnaliz S = analiz(FIRMA, yol, {}, suzgec ? QStringList{"2026-03"} : QStringList{});
        QCOMPARE(S.banka_fis_sayisi, 0);
        QCOMPARE(S.banka_teshis, teshis);
        // The same sentence appears in three places: its own field, the warnings and the end of
        // the status line. A change of wording has to reach all of them.
        QCOMPARE(S.uyarilar, QStringList{teshis});
        QVERIFY(S.durum_metni().endsWith(". " + teshis));
        QVERIFY(S.adaylar.isEmpty());

        // An amount-only bank row makes a bank voucher; a cut-off detail is counted.
        const QString uzun = QString("UZUN ACIKLAMA ") + QString(90, 'X');
        // The description is 104 characters long, 14 plus 90, beyond the length of about 100 at
        // which the report cuts texts. The bank appears just as an amount row, without a leaf.
        const QString yol2 = kitap_yaz(kok_->yol("ikinci.xlsx"),
                                       {{"Y",
                                         {baslik(1, "05/03/2026"), ana("102", "BANKALAR", std::nullopt, 10),
                                          bacak("770.01.001", "KIRA", uzun, 10)}}});
        const YevmiyeAnaliz T = analiz(FIRMA, yol2);
        QCOMPARE(T.banka_fis_sayisi, 1);
        QCOMPARE(T.kesik, 1);
        // A description counted as cut is still learned from; the warning beside it is the sole
        // consequence.
        QCOMPARE(T.adaylar.size(), 1);
        QCOMPARE(T.uyarilar.size(), 1);
        QVERIFY(T.uyarilar[0].startsWith("1 açıklama Velon'un yevmiye raporunda ~100 karakterde kesilmiş görünüyor"));
    }

    // A client's copy of the journal with its amounts written as text, saved by openpyxl,
    // LibreOffice and gnumeric (veri/yevmiye_uret.py): the bank vouchers are found and taught
    // as from a journal of number cells.
    void metin_tutarli_yevmiye_data() {
        // The rows differ in the program that saved the workbook. The path starts at the source
        // folder given by the build, so the test does not depend on the folder it is started from.
        QTest::addColumn<QString>("dosya");
        for (const char* u : {"openpyxl", "libreoffice", "gnumeric"})
            QTest::newRow(u) << QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Cekirdek/banka/veri/yevmiye_metin_tutar_%1.xlsx")
                                    .arg(QString::fromLatin1(u));
    }
    void metin_tutarli_yevmiye() {
        QFETCH(QString, dosya);
        firma_kur();
        YevmiyeKunye k;
        const QList<YevmiyeFis> fisler = oku(dosya, &k);
        QCOMPARE(fisler.size(), 3);
        // Three vouchers with a 102 amount row and a bank leaf each give six rows. The zero on the
        // next line is the real point: none of the amounts written as text was given up as
        // unreadable.
        QCOMPARE(k.satir_102, 6);
        QCOMPARE(k.satir_102_okunamayan, 0);
        // 2500.5 shows that the decimal part of a text amount survives; reading its separator as a
        // thousands mark would give 25005 or more.
        QCOMPARE(fis_metni(fisler[1]), QString("00002 00002 MAHSUP 2026-03-12 banka - "
                                               "{320.01.005|ABC LTD|B|2500.5|||HAVALE ABC LTD FATURA 2222} "
                                               "{102.01.001|ANA BANKASI|A|2500.5|||HAVALE ABC LTD FATURA 2222}"));
        const YevmiyeAnaliz S = analiz(FIRMA, dosya);
        QCOMPARE(S.banka_fis_sayisi, 3);
        QCOMPARE(S.banka_teshis, QString());
        QCOMPARE(S.adaylar.size(), 1);
        QCOMPARE(S.adaylar[0].pi, QString("HAVALE ABC LTD FATURA"));
        QCOMPARE(S.adaylar[0].hesap, QString("320.01.005"));
        QCOMPARE(S.adaylar[0].adet, 3);
    }

    // The same journal as other programs save it, read by its content whatever its name
    // (veri/yevmiye_uret.py): LibreOffice's and gnumeric's .xls with text amounts, their .xls
    // with formula amounts and a totals row of sums (the stored results are read), an XLSX
    // under an .xls name and an .xls under an .xlsx name. Each gives the three bank vouchers,
    // says that the journal sheet behind the cover was read, and teaches the one candidate. An
    // HTML page saved as .xls and a workbook without vouchers are refused with what they are and
    // with the sheets read.
    void yevmiye_dosya_turleri_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("hata");
        // Builds the full path from a bare file name. The same path is needed twice, for the data
        // and inside the expected sentence of the HTML case.
        const auto veri = [](const char* ad) -> QString {
            return QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Cekirdek/banka/veri/") + QString::fromLatin1(ad);
        };
        // The last two names contradict their content on purpose of the case: one holds an XLSX
        // under .xls, the other an .xls under .xlsx. They share the expectations of the rest,
        // which shows that the content and not the name chooses the reader.
        for (const char* ad : {"yevmiye_metin_tutar_openpyxl.xlsx", "yevmiye_metin_tutar_libreoffice.xlsx",
                               "yevmiye_metin_tutar_gnumeric.xlsx", "yevmiye_metin_tutar_libreoffice.xls",
                               "yevmiye_metin_tutar_gnumeric.xls", "yevmiye_formullu_libreoffice.xls",
                               "yevmiye_formullu_gnumeric.xls", "yevmiye_xlsx_adli.xls", "yevmiye_xls_adli.xlsx"})
            QTest::newRow(ad) << veri(ad) << QString();
        // This sentence has the full path in the separators of the platform, so the expected text
        // is put through the same conversion.
        QTest::newRow("html.xls") << veri("yevmiye_html.xls")
                                  << QStringLiteral("Yevmiye defteri Excel'i açılamadı:\n%1: Bu dosya bir HTML sayfası, Excel "
                                                    "dosyası değil: Excel'de açıp .xlsx olarak kaydedin.")
                                         .arg(QDir::toNativeSeparators(veri("yevmiye_html.xls")));
        // Here the summary lists the full pass alone, where an XLSX without vouchers lists the
        // fast pass first and then the full one.
        QTest::newRow("fişsiz.xls") << veri("yevmiye_fissiz_libreoffice.xls")
                                    << QStringLiteral("Yevmiye defteri biçimi tanınmadı: dosyada fiş başlığı (örn. "
                                                      "00001-----00001-----MAHSUP-----01/01/2026) bulunamadı.\nVelon'un "
                                                      "'Yevmiye Defteri' Excel çıktısını seçtiğinizden emin olun: "
                                                      "yevmiye_fissiz_libreoffice.xls\nOkunan: tam/Kapak: 1 satır; tam/Mizan: "
                                                      "2 satır");
    }
    void yevmiye_dosya_turleri() {
        QFETCH(QString, dosya);
        QFETCH(QString, hata);
        firma_kur();
        // The refusal must read the same from the reader and from the analysis, so the analysis
        // neither wraps nor replaces it. The company is built beforehand so that the analysis gets
        // past the company checks and reaches the file.
        if (!hata.isEmpty()) {
            QCOMPARE(motor_hatasi([&] { oku(dosya); }), hata);
            QCOMPARE(motor_hatasi([&] { analiz(FIRMA, dosya); }), hata);
            return;
        }
        YevmiyeKunye k;
        const QList<YevmiyeFis> fisler = oku(dosya, &k);
        QCOMPARE(fisler.size(), 3);
        QCOMPARE(k.satir_102, 6);
        QCOMPARE(k.satir_102_okunamayan, 0);
        // The notice names the sheet that was used because the workbook has a cover sheet in front
        // of it. The analysis later repeats it among its warnings behind a short label.
        QCOMPARE(k.sayfa_bilgisi, QStringLiteral("'Yevmiye' sayfası okundu"));
        QCOMPARE(fis_metni(fisler[1]), QString("00002 00002 MAHSUP 2026-03-12 banka - "
                                               "{320.01.005|ABC LTD|B|2500.5|||HAVALE ABC LTD FATURA 2222} "
                                               "{102.01.001|ANA BANKASI|A|2500.5|||HAVALE ABC LTD FATURA 2222}"));
        const YevmiyeAnaliz S = analiz(FIRMA, dosya);
        QCOMPARE(S.banka_fis_sayisi, 3);
        QCOMPARE(S.adaylar.size(), 1);
        QCOMPARE(S.adaylar[0].hesap, QString("320.01.005"));
        QCOMPARE(S.adaylar[0].adet, 3);
        QVERIFY2(S.uyarilar.contains(QStringLiteral("Yevmiye defteri: 'Yevmiye' sayfası okundu")),
                 qPrintable(S.uyarilar.join(QStringLiteral(" | "))));
    }

    // With "102" rows whose amounts do not read, the diagnosis says what it found.
    void okunamayan_102_teshisi() {
        firma_kur();
        // In the first voucher neither side has an amount that reads as a number. The second
        // voucher is a sound invoice, so the journal as a whole is recognised and just the bank
        // part is empty.
        QList<Satir> r{baslik(1, "05/03/2026"), {M("320"), M("SATICILAR"), BOS, BOS, M("yüz lira"), BOS},
                       {M("320.01.005"), M("ABC"), M("HAVALE ABC"), M("yüz lira")},
                       {M("102"), M("BANKALAR"), BOS, BOS, BOS, M("yüz lira")},
                       {M("102.01.001"), M("ANA"), M("HAVALE ABC"), M("yüz lira")},
                       baslik(2, "06/03/2026"), ana("770", "GENEL", 10, std::nullopt),
                       bacak("770.01.001", "KIRA", "EF 5 05/03 KIRA", 10), ana("320", "SATICILAR", std::nullopt, 10),
                       bacak("320.01.005", "ABC", "EF 5 05/03 KIRA", 10)};
        const YevmiyeAnaliz S = analiz(FIRMA, kitap_yaz(yevmiye_yolu(), {{"Yevmiye", r}}));
        QCOMPARE(S.banka_fis_sayisi, 0);
        // Two rows are counted, the 102 main row and its leaf. The sentence quotes the text found
        // in the cell, which points the user to the amounts and not to missing bank accounts.
        QCOMPARE(S.banka_teshis,
                 QString("Banka fişi bulunamadı: defterde 2 adet 102 satırı var ama tutarları okunamadı (ör. 'yüz lira') — "
                         "tutar hücrelerinde tek bir sayı olmalı. Velon'un 'Yevmiye Defteri' Excel çıktısını değiştirmeden "
                         "seçin."));
    }

    // A card tied to the description only by the company's own title is not certain however
    // often it was seen; sharing a word of the card's own name keeps it certain.
    void kendi_unvani() {
        FirmaKurucu f = firma_kur();
        // The title of the company shares ORNEK and TEKSTIL with the name of card 320.01.006. Its
        // own title often stands in its bank descriptions, so those words say nothing about the
        // other party.
        f.unvan_yaz("ÖRNEK TEKSTİL SANAYİ A.Ş.");
        QList<Satir> r;
        // Three sightings would normally make the match certain. Here the words that link
        // description and card are ORNEK and TEKSTIL, both from the company's own title, and the
        // match is offered with a reason instead.
        for (int i = 0; i < 3; ++i)
            r += banka_fisi(1 + i, "05/03/2026", "320.01.006", "ORNEK TEKSTIL", "ORNEK TEKSTIL SANAYI GIDEN");
        // These descriptions hold the same title words, but also ABC, which belongs to the card's
        // name and to nothing in the title. That one word is enough to keep the match certain.
        for (int i = 0; i < 2; ++i)
            r += banka_fisi(5 + i, "05/03/2026", "320.01.005", "ABC LTD", "ORNEK TEKSTIL SANAYI ABC ODEME");
        const YevmiyeAnaliz S = analiz(FIRMA, kitap_yaz(yevmiye_yolu(), {{"Yevmiye", r}}));
        QCOMPARE(S.adaylar.size(), 2);
        // The certain match with two sightings stands before the uncertain one with three:
        // certainty is the first sorting key and the count the second.
        QCOMPARE(S.adaylar[0].hesap, QString("320.01.005"));
        QVERIFY(S.adaylar[0].kesin);
        QCOMPARE(S.adaylar[1].hesap, QString("320.01.006"));
        QVERIFY(!S.adaylar[1].kesin);
        QVERIFY(S.adaylar[1].sebep.startsWith("açıklamayı bu cariye bağlayan yalnız firmanın KENDİ unvanı"));
    }

    // The gates: a business ledger before the workbook is read, the workbook before the
    // chart, a missing company folder.
    void kapilar() {
        // The company starts without a chart and the workbook named first does not exist, so
        // several gates would refuse at once. The sentence that comes back shows which one is
        // asked first.
        FirmaKurucu f = firma_kur(false);
        QVERIFY(defter::yaz(f.dizin(), defter::ISLETME));
        // The ledger kind is answered although the workbook is absent, so it is checked before any
        // file is opened.
        QCOMPARE(motor_hatasi([&] { analiz(FIRMA, kok_->yol("yok.xlsx")); }), ISLETME_MESAJI);
        QVERIFY(defter::yaz(f.dizin(), defter::BILANCO));
        // With the ledger in order, the workbook error comes up while the chart is still missing:
        // the workbook is read before the chart is asked for.
        QVERIFY(motor_hatasi([&] { analiz(FIRMA, kok_->yol("yok.xlsx")); }).startsWith("Yevmiye defteri Excel'i açılamadı"));
        const QString yol = kitap_yaz(yevmiye_yolu(), {{"Yevmiye", banka_fisi(1, "05/03/2026", "770.01.001", "K", "KIRA")}});
        // Now the workbook is readable, and the chart is the last thing left to refuse.
        const QString h = motor_hatasi([&] { analiz(FIRMA, yol); });
        QVERIFY2(h.startsWith("HATA:"), qPrintable(h));
        QVERIFY(h.endsWith("\n\nYevmiyeden öğrenme hesap kodu yazar — önce firmanın hesap planını yükleyin (HESAP "
                           "PLANI ŞARTI)."));
        // An unknown company is compared with the sentence of the bank flow, so the user reads the
        // same words in both places.
        QCOMPARE(motor_hatasi([&] { analiz("BASKA", yol); }),
                 banka_akis::firma_klasoru_yok_cumlesi(firma::firma_dizini("BASKA")));
    }

    // The context: codes as each rule file writes them, the company name of the last rule
    // file that has one, parent codes, an unreadable memory counted as empty.
    void baglam() {
        FirmaKurucu f = firma_kur();
        // The second rule file has its own bank account, default account and company name.
        // Together with the unreadable third file it shows that the sets collect from the files
        // that can be read and that a broken one costs just its own entries.
        Json ek = FirmaKurucu::ana_kural("102.01.002", "Ek - TR1", "770.01.001", "EK FİRMA ADI");
        ek["hesap_plani_disi_kodlar"] = Json::array({"336.01.001"});
        f.kural_yaz(ek, "banka_aktarim_kurallari_ek.json");
        f.dosya_yaz("Firma_Ozel_Kurallar/banka_aktarim_kurallari_bozuk.json", "{ bozuk");
        f.dosya_yaz("Firma_Ozel_Kurallar/ogrenilen.json", "{ bozuk");
        const YevmiyeBaglam C = _baglam(f.dizin(), FIRMA);
        QCOMPARE(C.banka_kodlar, QSet<QString>({ANA, "102.01.002"}));
        QCOMPARE(C.vars_kodlar, QSet<QString>({VARS, "770.01.001"}));
        QCOMPARE(C.disi, QSet<QString>({"336.01.001"}));
        // The name comes from the second file, the last one that has a name, and replaces what an
        // earlier file may say.
        QCOMPARE(C.firma_adi, QString("EK FİRMA ADI"));
        QVERIFY(C.banka_kod.isEmpty() && C.vars_kod.isEmpty());
        QVERIFY(C.ogrenilen.bos());
        // An unreadable memory looks empty to the analysis, so this separate mark is what tells it
        // from a memory that really is empty. The write must know the difference, because it may
        // not replace such a file.
        QVERIFY(C.ogrenilen_okunamadi);
        QVERIFY(C.ana_kural);
        // The set holds codes that have something below them. ANA has no longer code under it and
        // so is not a parent.
        QVERIFY(C.ustler.contains("102.01") && C.ustler.contains("320") && !C.ustler.contains(ANA));
        // A leaf must be in the chart and have nothing below it. 320.01 fails the second condition
        // and 999.01 the first.
        QVERIFY(_yaprak(C, "320.01.005"));
        QVERIFY(!_yaprak(C, "320.01"));
        QVERIFY(!_yaprak(C, "999.01"));

        // Without a readable main rule file the general rules give the words to leave out, and
        // their titles are no own title; the workbook's title is the last resort.
        f.dosya_yaz("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json", "{ bozuk");
        // With the main rule file broken, its default account is gone too and just the one of the
        // second file remains in vars_kodlar.
        YevmiyeBaglam D = _baglam(f.dizin(), FIRMA);
        QVERIFY(!D.ana_kural);
        QVERIFY(D.eleme.contains("LTD"));
        QCOMPARE(D.vars_kodlar, QSet<QString>({"770.01.001"}));
        // The title yields ORNEK and TEKSTIL: letters are folded to plain capitals, and LTD. and
        // ŞTİ. fall away as words to leave out. Leaving them in would tie the company to any card
        // with the same legal form.
        D.defter_unvani = "ÖRNEK TEKSTİL LTD. ŞTİ.";
        QCOMPARE(_kendi_kelimeleri(D), QSet<QString>({"ORNEK", "TEKSTIL"}));
    }

    // ---- Writing accepted bank matches ---------------------------------------------------------

    // Each accepted item is validated again against the memory and the chart as they are now:
    // a ticked uncertain item is written, one learned meanwhile with the same account is
    // strengthened, one with another account, a bank or pending account and an account
    // missing from the chart are skipped; the file is written once, records kept.
    void ogren_banka_eslesmeleri() {
        FirmaKurucu f = firma_kur();
        // The first record can be strengthened, since an accepted item has the same account. The
        // second meets an item with another account and must come out unchanged.
        f.json_yaz("Firma_Ozel_Kurallar/ogrenilen.json",
                   Json{{"surum", "1.0"},
                        {"kayitlar", Json::array({Json{{"parmak_izi", "MASRAF TAHSILI"}, {"hesap", "780.01.001"},
                                                       {"adet", 3}, {"son", "2026-03-01"}},
                                                  Json{{"parmak_izi", "KIRA ODEMESI"}, {"hesap", "760.01.001"}}})}});
        // A fingerprint longer than the progress line shows, used to tell the shortened display
        // from the stored value.
        const QString uzun = "COK UZUN BIR PARMAK IZI ACIKLAMASI KIRKK KARAKTERI ASAR";
        YevmiyeKabul K;
        // The items mix the four possible ends of a write: new, strengthened, refused because of
        // the memory, and refused because of the account. The first item is marked uncertain, as
        // the user may accept those as well.
        K.banka = {aday("REKLAM AJANSI ODEME", "760.01.001", 1, false),
                   aday("MASRAF TAHSILI", "780.01.001", 2),
                   aday("KIRA ODEMESI", "770.01.001", 2),
                   aday("VIRMAN KENDI HESABA", ANA),
                   aday("BELIRSIZ", VARS),
                   aday("PLANDA YOK ODEME", "336.01.001"),
                   aday(uzun, "320.01.005", 4)};
        K.banka[0].son = QDateTime();  // undated: the time of the write
        QCOMPARE(K.sayi(), 7);
        QVERIFY(!K.bos());

        QList<int> adimlar;
        const YevmiyeOgrenme R = ogren(FIRMA, K, [&](int y, const QString&) { adimlar << y; });
        // Three steps are reported when something is written. The 55 in the middle belongs to the
        // writing and is absent in the later call that has nothing to write.
        QCOMPARE(adimlar, QList<int>({10, 55, 100}));
        QCOMPARE(R.firma, FIRMA);
        // The last line shows the fingerprint cut to its first 40 characters. The cut is for
        // display; the whole text is looked up in the file further down.
        QCOMPARE(R.ogrenilen_satirlar,
                 QStringList({"ÖĞRENİLDİ (yeni): REKLAM AJANSI ODEME → 760.01.001 PAZARLAMA",
                              "ÖĞRENİLDİ (pekisti): MASRAF TAHSILI → 780.01.001 BANKA MASRAFI",
                              "ÖĞRENİLDİ (yeni): COK UZUN BIR PARMAK IZI ACIKLAMASI KIRKK → 320.01.005 ABC LTD"}));
        // A refused item does not stop the others. Each refusal states the account and the reason,
        // so the user can see what was left out of the seven.
        QCOMPARE(R.atlananlar,
                 QStringList({"KIRA ODEMESI | hafızada farklı karar var (760.01.001) — ezilmedi",
                              "VIRMAN KENDI HESABA → 102.01.001 | banka/bekleyen hesaba öğrenme yapılmaz",
                              "BELIRSIZ → 320.99 | banka/bekleyen hesaba öğrenme yapılmaz",
                              "PLANDA YOK ODEME → 336.01.001 | 336.01.001 hesap planında yok. Önce Velon'da açın (veya "
                              "kural dosyasındaki hesap_plani_disi_kodlar listesine ekleyin)."}));
        // Two records were there and two are new, which makes four. The strengthened record counts
        // among the three learned items but adds nothing to the total.
        QCOMPARE(R.toplam_kayit, 4);
        QCOMPARE(R.ogrenilen_sayisi(), 3);
        QCOMPARE(R.durum_metni(), QString("3 eşleştirme hafızaya alındı (toplam 4 kayıt) · 4 atlandı"));

        const Json H = hafiza(f);
        QCOMPARE(H["kayitlar"].size(), std::size_t(4));
        // The first item had no date, so both its last sighting and its date of entry are the day
        // of the write.
        const QString bugun = QDate::currentDate().toString(Qt::ISODate);
        const Json yeni = kayit_bul(H, "REKLAM AJANSI ODEME");
        QCOMPARE(yeni.value("hesap", ""), std::string("760.01.001"));
        QCOMPARE(yeni.value("hesap_adi", ""), std::string("PAZARLAMA"));
        QCOMPARE(yeni.value("kaynak", ""), std::string("yevmiye"));
        QCOMPARE(yeni.value("ornek", ""), std::string("REKLAM AJANSI ODEME 123"));
        QCOMPARE(yeni.value("adet", 0), 1);
        QCOMPARE(QString::fromStdString(yeni.value("son", "")), bugun);
        QCOMPARE(QString::fromStdString(yeni.value("eklenme", "")), bugun);
        const Json pekisen = kayit_bul(H, "MASRAF TAHSILI");
        // The counts are added, 3 stored and 2 from the journal, and the date moves from 1 March
        // to 20 March 2026.
        QCOMPARE(pekisen.value("adet", 0), 5);
        QCOMPARE(pekisen.value("son", ""), std::string("2026-03-20"));
        QCOMPARE(kayit_bul(H, "KIRA ODEMESI").value("hesap", ""), std::string("760.01.001"));
        // Found under its full length, so the shortening above did not reach the memory. Two
        // different long texts with the same beginning thus stay two records.
        QCOMPARE(kayit_bul(H, uzun.toStdString()).value("adet", 0), 4);

        // Nothing left to write: the file keeps its bytes, the memory is still counted. A
        // plain list is the bank section alone.
        QFile d(hafiza_yolu(f));
        // Keeps the exact bytes, because a rewrite with the same records could still change
        // spacing or order and would pass a comparison of values.
        QVERIFY(d.open(QIODevice::ReadOnly));
        const QByteArray once = d.readAll();
        d.close();
        adimlar.clear();
        // The single item conflicts with the memory, so nothing remains to be written, and the
        // file must not even be saved again.
        const YevmiyeOgrenme T = ogren(FIRMA, QList<YevmiyeAday>{aday("KIRA ODEMESI", "770.01.001")},
                                       [&](int y, const QString&) { adimlar << y; });
        QCOMPARE(adimlar, QList<int>({10, 100}));
        QVERIFY(T.ogrenilen_satirlar.isEmpty());
        QCOMPARE(T.toplam_kayit, 4);
        QCOMPARE(T.durum_metni(), QString("Yeni bir öğrenme yazılmadı · 1 atlandı"));
        QVERIFY(d.open(QIODevice::ReadOnly));
        QCOMPARE(d.readAll(), once);
        d.close();
        QVERIFY(YevmiyeKabul{}.bos());
        // With no skips either, the status line ends after its first part and does not print a
        // zero.
        QCOMPARE(ogren(FIRMA, YevmiyeKabul{}).durum_metni(), QString("Yeni bir öğrenme yazılmadı"));

        // The gates come before anything is read or written.
        QVERIFY(defter::yaz(f.dizin(), defter::ISLETME));
        QCOMPARE(motor_hatasi([&] { ogren(FIRMA, K); }), ISLETME_MESAJI);
        QVERIFY(defter::yaz(f.dizin(), defter::BILANCO));
        // The ledger kind is set back first, because it is asked before the chart and would hide
        // the missing chart.
        QVERIFY(QFile::remove(QDir(f.dizin()).filePath("Hesap_Plani/hesap_plani_firma.xlsx")));
        QVERIFY(motor_hatasi([&] { ogren(FIRMA, K); }).endsWith("(HESAP PLANI ŞARTI)."));
        QVERIFY(d.open(QIODevice::ReadOnly));
        // The same accepted items as in the first write are refused here, and the bytes are still
        // those from before.
        QCOMPARE(d.readAll(), once);
    }

    // A learned-matches file that exists but cannot be read is never replaced by the new
    // records alone: the write stops naming the file and the file keeps its bytes. Without
    // bank items the memory is not in play.
    void ogren_okunamayan_hafiza_data() {
        // Three ways of being unreadable are covered: text that does not parse, a list where an
        // object belongs, and records that are not a list. The last row puts a broken file in the
        // company folder itself, the other place where the memory is looked for.
        QTest::addColumn<QString>("goreli");
        QTest::addColumn<QByteArray>("icerik");
        QTest::newRow("bozuk JSON") << "Firma_Ozel_Kurallar/ogrenilen.json" << QByteArray("{ \"kayitlar\": [");
        QTest::newRow("liste") << "Firma_Ozel_Kurallar/ogrenilen.json" << QByteArray("[1, 2]");
        QTest::newRow("kayıtlar liste değil") << "Firma_Ozel_Kurallar/ogrenilen.json" << QByteArray("{\"kayitlar\": 5}");
        QTest::newRow("firma kökünde") << "ogrenilen.json" << QByteArray("{ bozuk");
    }
    void ogren_okunamayan_hafiza() {
        QFETCH(QString, goreli);
        QFETCH(QByteArray, icerik);
        FirmaKurucu f = firma_kur();
        const QString yol = f.dosya_yaz(goreli, icerik);
        // The item itself is sound and would be accepted with a readable memory, so the refusal
        // can come from the file alone.
        const QString h = motor_hatasi([&] { ogren(FIRMA, QList<YevmiyeAday>{aday("REKLAM AJANSI ODEME", "760.01.001")}); });
        QVERIFY2(h.startsWith("Öğrenilen eşleştirmeler dosyası okunamadı (" + QDir::toNativeSeparators(yol) + "): "),
                 qPrintable(h));
        QVERIFY(h.contains("Dosyanın üzerine yazılmadı"));
        QFile d(yol);
        QVERIFY(d.open(QIODevice::ReadOnly));
        QCOMPARE(d.readAll(), icerik);
        // Checks the other of the two places: a new memory must not appear there either, as it
        // would take the place of the broken file without anyone noticing.
        QVERIFY(!QFileInfo::exists(QDir(f.dizin()).filePath(goreli.startsWith("Firma") ? "ogrenilen.json"
                                                                                         : "Firma_Ozel_Kurallar/ogrenilen.json")));
        // An empty acceptance succeeds on the same broken file, since there is nothing to add to
        // the memory, and its total is reported as 0.
        const YevmiyeOgrenme R = ogren(FIRMA, YevmiyeKabul{});
        QCOMPARE(R.toplam_kayit, 0);
        // The file is still open and was read to its end, so the position must go back before the
        // bytes are read again.
        d.seek(0);
        QCOMPARE(d.readAll(), icerik);
    }

    // ---- Months of the journal download --------------------------------------------------------

    void varsayilan_aylar_data() {
        QTest::addColumn<QByteArray>("arsiv");  // empty: no archive
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<int>("yil");
        QTest::addColumn<QStringList>("aylar");
        // The earliest usable start is 15 March 2026, in the second source of the first account.
        // 31 February, the word, the bare 5 and the account that is a number are passed over
        // without spoiling the rest.
        const QByteArray mart = "{\"hesaplar\": {\"102.01.001\": {\"kaynaklar\": [{\"bas\": \"2026-04-02\"}, "
                                "{\"bas\": \"2026-03-15T08:00:00\"}]}, \"102.01.002\": {\"kaynaklar\": [{\"bas\": "
                                "\"2026-02-31\"}, {\"bas\": \"bozuk\"}, 5]}, \"102.01.003\": 7}}";
        // The proposal is the months of that year before the earliest statement, here January and
        // February: they can teach from vouchers that the statements do not yet cover.
        QTest::newRow("en eski mart 2026") << mart << QDate(2026, 6, 10) << 2026 << QStringList{"2026-01", "2026-02"};
        // With statements starting in January no month lies before them. The proposal falls back
        // to the finished months of the current year, January to April as seen from 10 May.
        QTest::newRow("en eski ocak 2026")
            << QByteArray("{\"hesaplar\": {\"102.01.001\": {\"kaynaklar\": [{\"bas\": \"2026-01-05\"}]}}}")
            << QDate(2026, 5, 10) << 2026 << QStringList{"2026-01", "2026-02", "2026-03", "2026-04"};
        // The year follows the earliest statement and not today, so a start in November 2025 gives
        // ten months of 2025 although it is already 2026.
        QTest::newRow("geçen yılın kasımı")
            << QByteArray("{\"hesaplar\": {\"102.01.001\": {\"kaynaklar\": [{\"bas\": \"2025-11-03\"}]}}}")
            << QDate(2026, 2, 10) << 2025
            << QStringList{"2025-01", "2025-02", "2025-03", "2025-04", "2025-05",
                           "2025-06", "2025-07", "2025-08", "2025-09", "2025-10"};
        QStringList yil2025;
        for (int ay = 1; ay <= 12; ++ay) yil2025 << QString::asprintf("2025-%02d", ay);
        // In January the current year has no finished month, so the whole previous year is
        // proposed.
        QTest::newRow("ocakta ekstresiz") << QByteArray() << QDate(2026, 1, 15) << 2025 << yil2025;
        // A broken archive is treated like no archive and raises no error. The next row does the
        // same with valid JSON whose accounts are a list, although a date inside it looks usable.
        QTest::newRow("bozuk arşiv") << QByteArray("{ bozuk") << QDate(2026, 3, 10) << 2026
                                     << QStringList{"2026-01", "2026-02"};
        QTest::newRow("başka biçim") << QByteArray("{\"hesaplar\": [{\"kaynaklar\": [{\"bas\": \"2025-05-01\"}]}]}")
                                     << QDate(2026, 2, 10) << 2026 << QStringList{"2026-01"};
    }
    void varsayilan_aylar() {
        QFETCH(QByteArray, arsiv);
        QFETCH(QDate, bugun);
        QFETCH(int, yil);
        QFETCH(QStringList, aylar);
        // The chart is left out because the months depend on the archive and the date alone.
        FirmaKurucu f = firma_kur(false);
        if (!arsiv.isEmpty()) f.dosya_yaz("Fis_Raporu/hareket_arsivi.json", arsiv);
        const auto [y, a] = yevmiye::varsayilan_aylar(f.dizin(), bugun);
        QCOMPARE(y, yil);
        QCOMPARE(a, aylar);
    }

    void ay_araligi_data() {
        // The range runs from the first day of the earliest month to the last day of the latest.
        // February is tested in a common and a leap year, the months may come in any order, and an
        // empty list gives two empty texts.
        QTest::addColumn<QStringList>("aylar");
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::newRow("şubat 2026") << QStringList{"2026-02"} << "01/02/2026" << "28/02/2026";
        QTest::newRow("şubat 2024") << QStringList{"2024-02"} << "01/02/2024" << "29/02/2024";
        QTest::newRow("sırasız") << QStringList{"2026-06", "2026-01"} << "01/01/2026" << "30/06/2026";
        QTest::newRow("aralık") << QStringList{"2025-12"} << "01/12/2025" << "31/12/2025";
        QTest::newRow("boş") << QStringList{} << "" << "";
    }
    void ay_araligi() {
        QFETCH(QStringList, aylar);
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QCOMPARE(yevmiye::ay_araligi(aylar), std::make_pair(bas, bit));
    }

    // ---- Invoice, Z and POS learnings ----------------------------------------------------------

    // The VAT cell of an account: the rate from its name (a percent sign) or its code's last
    // one or two digits, the type from the name keys in table order.
    void kdv_sinifla_data() {
        // The rate and the type are found separately, so a row can fail on either. The result is
        // empty when no rate above zero is found or the account is not a VAT account.
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("hucre");  // "oran|tur", empty for none
        // The rate in the name wins over the code, which ends in 01 and would give 1. The share
        // 5/10 becomes part of the type, where the next row, without a share, gets the general
        // one.
        QTest::newRow("tevkifat payı") << "391.01.01" << "HESAPLANAN KDV %20 TEVKİFATLI 5/10" << "20|tevkifat_5_10";
        QTest::newRow("genel tevkifat") << "391.01.20" << "HESAPLANAN KDV TEVKİFATLI" << "20|tevkifat";
        QTest::newRow("kodda 18") << "191.01.18" << "İNDİRİLECEK KDV" << "18|yurtici";
        // Three digits at the end of a code are a running number and not a rate, even when they
        // read 100. Two zeros give no rate either.
        QTest::newRow("kodda 100") << "191.01.100" << "İNDİRİLECEK KDV" << "";
        QTest::newRow("kodda 00") << "191.01.00" << "İNDİRİLECEK KDV" << "";
        // A blank after the percent sign and a decimal comma are both accepted.
        QTest::newRow("virgüllü oran") << "391.02" << "HESAPLANAN KDV % 1,5" << "1.5|normal";
        QTest::newRow("sorumlu") << "191.03.08" << "SORUMLU SIFATIYLA" << "8|sorumlu";
        QTest::newRow("ithal") << "191.04" << "İTHALDE ÖDENEN %20" << "20|ithal";
        QTest::newRow("sıfır oran") << "191.05" << "KDV %0" << "";
        QTest::newRow("başka hesap") << "600.01.20" << "SATIŞ %20" << "";
        QTest::newRow("noktasız") << "391" << "HESAPLANAN KDV" << "";
        // Without a percent sign the 18 in the name is not taken, and the code ends in three
        // digits, so no source gives a rate.
        QTest::newRow("sayı yüzdesiz") << "391.01.001" << "HESAPLANAN KDV 18" << "";
    }
    void kdv_sinifla() {
        QFETCH(QString, kod);
        QFETCH(QString, ad);
        QFETCH(QString, hucre);
        const auto h = _kdv_sinifla(kod, ad);
        QCOMPARE(h ? QString::number(h->first) + "|" + h->second : QString(), hucre);
    }

    // The small pieces: rates of sales accounts, the rate extractor, the formatters, rule and
    // number keys, the most frequent key.
    void parcalar() {
        // For sales accounts a rate of 0 is a real answer, unlike for the VAT accounts above.
        // Callers must therefore test whether a value is there and not whether it is zero.
        QCOMPARE(_oran_bul("600.01.00", "SATIŞLAR"), std::optional<double>(0));
        QCOMPARE(_oran_bul("600.01.001", "YURTİÇİ SATIŞ %10"), std::optional<double>(10));
        QCOMPARE(_oran_bul("600.01.001", "YURTİÇİ SATIŞLAR"), std::nullopt);
        // The extractor needs the percent sign, before or after the number. In "10 ADET %20" the
        // 10 is a quantity and is ignored.
        QCOMPARE(fatura_akis::oran_ayikla("KDV 20"), std::nullopt);
        QCOMPARE(fatura_akis::oran_ayikla("18 % KDV"), std::optional<double>(18));
        QCOMPARE(fatura_akis::oran_ayikla("10 ADET %20"), std::optional<double>(20));
        // 150 cannot be a rate, so it is skipped and the search goes on to the 8.
        QCOMPARE(fatura_akis::oran_ayikla("%150 ZAM, %8"), std::optional<double>(8));
        QCOMPARE(_oran_metni(20), QString("%20"));
        QCOMPARE(_oran_metni(1.5), QString("%1.5"));
        QCOMPARE(_oran_metni(0.25), QString("%0.25"));
        // Single quotes are the rule, and double quotes are used when the text itself has an
        // apostrophe.
        QCOMPARE(_tirnakli("ABC LTD"), QString("'ABC LTD'"));
        QCOMPARE(_tirnakli("O'NEIL"), QString("\"O'NEIL\""));

        YevmiyeBaglam C;
        C.eleme = {"LTD", "STI"};
        QCOMPARE(_cari_anahtari("ABC Ltd. Şti.", C), QString("ABC"));
        // General words and numbers fall away first, and then at most two words remain, so YILDIZ
        // NAKLIYE does not get KARGO. A name made of nothing but such words, as on the next line,
        // gives an empty key and no rule can be built from it.
        QCOMPARE(_cari_anahtari("Firma Cari 2024 Yıldız Nakliye Kargo", C), QString("YILDIZ NAKLIYE"));
        QCOMPARE(_cari_anahtari("SATICI FIRMASI LTD", C), QString());
        // Letters and digits are kept, the letters folded to plain capitals. Spellings of one
        // document number with different separators therefore meet in one key.
        QCOMPARE(_no_anahtari(" gib-2026/000.123 "), QString("GIB2026000123"));
        QCOMPARE(_no_anahtari("ŞÇ-1"), QString("SC1"));
        // Two accounts are tied at 2, and the greater code wins. This makes the choice repeatable,
        // and fatura_analizi depends on it for its scattered base account.
        QCOMPARE(_en_cok({{"320.01.001", 2}, {"320.01.009", 2}, {"320.01.005", 1}}), QString("320.01.009"));
        QCOMPARE(_en_cok({}), QString());

        KdvAday k;
        k.tur = "sorumlu";
        QCOMPARE(kdv_tur_adi(k), QString("Sorumlu sıfatıyla alımlar"));
        QCOMPARE(kdv_yonu(k), QString("alis"));
        // An unknown type is shown under its own key and has no direction, so it stays visible
        // instead of passing as one of the known types.
        k.tur = "bilinmeyen";
        QCOMPARE(kdv_tur_adi(k), QString("bilinmeyen"));
        QCOMPARE(kdv_yonu(k), QString());
    }

    void fatura_yonu_data() {
        QTest::addColumn<QStringList>("bacaklar");  // "kod yön açıklama" each
        QTest::addColumn<QString>("yon");
        // Both VAT sides are present, as with a purchase where the buyer declares the tax. The 191
        // leg decides, and the position of the legs does not matter.
        QTest::newRow("191 önce gelir") << QStringList{"770.01.001 B|EF 1 05/03 A", "391.01.20 A|EF 1 05/03 A",
                                                        "191.01.20 B|EF 1 05/03 A"}
                                         << "alis";
        QTest::newRow("391") << QStringList{"120.01.001 B|EA 1 05/03 A", "391.01.20 A|EA 1 05/03 A"} << "satis";
        // Without VAT legs the direction comes from a pair: an income account in credit together
        // with a customer account. The next two rows are its mirror for purchases, a 32 or 33
        // account in credit with an expense or goods account in debit.
        QTest::newRow("gelir ve 12") << QStringList{"600.01.001 A|FT 1 05/03 A", "120.01.001 B|FT 1 05/03 A"} << "satis";
        QTest::newRow("32 ve gider") << QStringList{"320.01.001 A|FT 1 05/03 A", "770.01.001 B|FT 1 05/03 A"} << "alis";
        QTest::newRow("33 ve mal") << QStringList{"335.01.001 A|SM 1 05/03 A", "153.01.001 B|SM 1 05/03 A"} << "alis";
        QTest::newRow("yön çıkmıyor") << QStringList{"770.01.001 B|EF 1 05/03 A", "136.01.001 A|EF 1 05/03 A"} << "";
        // The accounts are those of the sale above, but the income account is debited, so the pair
        // does not hold and no direction is given.
        QTest::newRow("gelir borçta") << QStringList{"600.01.001 B|FT 1 05/03 A", "120.01.001 B|FT 1 05/03 A"} << "";
        // A 191 leg alone is not enough. Its description has no prefix, and XX on the other leg is
        // not an invoice kind, so the voucher is no invoice.
        QTest::newRow("fatura türü yok") << QStringList{"191.01.20 B|HAVALE", "320.01.001 A|XX 1 05/03 A"} << "";
    }
    void fatura_yonu() {
        QFETCH(QStringList, bacaklar);
        QFETCH(QString, yon);
        QList<Ayak> l;
        for (const QString& b : bacaklar) {
            // The text is first parted at the bar, because the description has blanks of its own;
            // code and direction are then the two words before it.
            const QString bas = b.section('|', 0, 0);
            l.append({bas.section(' ', 0, 0), "AD", bas.section(' ', 1, 1), b.section('|', 1), 10});
        }
        QCOMPARE(_fatura_yonu(fis_kur(l)), yon);
    }

    // An invoice voucher's items: one per document number with an invoice kind; bases and
    // current accounts by direction, VAT legs apart, the title the most frequent detail.
    void fatura_kalemleri() {
        // One document over several legs. The first amount is negative, one leg belongs to neither
        // base nor current account, and the last leg has no document number.
        const YevmiyeFis alis = fis_kur({{"153.01.001", "MAL", "B", "EF ABC2026000123 05/03 ABC LTD ŞTİ", -1000},
                                         {"191.01.20", "KDV", "B", "EF ABC2026000123 05/03 ABC LTD ŞTİ", 200},
                                         {"320.01.005", "ABC", "A", "EF ABC2026000123 05/03 ABC LTD", 1200},
                                         {"153.01.001", "MAL", "B", "EF ABC2026000123 05/03 ABC LTD ŞTİ", 50},
                                         {"360.01.001", "ÖDENECEK", "A", "EF ABC2026000123 05/03 ABC LTD", 10},
                                         {"770.01.001", "KIRA", "B", "DÜZ AÇIKLAMA", 5}});
        QCOMPARE(_fatura_yonu(alis), QString("alis"));
        const QList<FaturaKalemi> k = _fatura_kalemleri(alis, "alis");
        QCOMPARE(k.size(), 1);
        QCOMPARE(k[0].no, QString("ABC2026000123"));
        QCOMPARE(k[0].unvan, QString("ABC LTD ŞTİ"));
        // The amounts are added without their sign, so -1000 and 50 give 1050 and not -950. The
        // 770 leg with 5 is missing because its plain description ties it to no document.
        QCOMPARE(k[0].matrah, (Tutarlar{{"153.01.001", 1050}}));
        QCOMPARE(k[0].cari, (Tutarlar{{"320.01.005", 1200}}));
        QCOMPARE(k[0].kdv, QStringList{"191.01.20"});

        // One voucher with two documents, S-1 and S-2. The goods and cost legs of S-1 must not be
        // taken for its base, since for a sale the base is the income account.
        const YevmiyeFis satis = fis_kur({{"120.01.001", "ALICI", "B", "EA S-1 05/03 MAVİ", 118},
                                          {"153.01.001", "MAL", "B", "EA S-1 05/03 MAVİ", 60},
                                          {"600.01.001", "SATIŞ", "A", "EA S-1 05/03 MAVİ", 100},
                                          {"391.01.18", "KDV", "A", "EA S-1 05/03 MAVİ", 18},
                                          {"621.01.001", "SMM", "B", "EA S-1 05/03 MAVİ", 60},
                                          {"320.01.001", "X", "B", "FT S-2 05/03 KAYA", 10},
                                          {"649.01.001", "DİĞER GELİR", "A", "FT S-2 05/03 KAYA", 10}});
        const QList<FaturaKalemi> s = _fatura_kalemleri(satis, "satis");
        QCOMPARE(s.size(), 2);
        QCOMPARE(s[0].matrah, (Tutarlar{{"600.01.001", 100}}));
        QCOMPARE(s[0].cari, (Tutarlar{{"120.01.001", 118}}));
        QCOMPARE(s[0].kdv, QStringList{"391.01.18"});
        QCOMPARE(s[1].no, QString("S-2"));
        QCOMPARE(s[1].matrah, (Tutarlar{{"649.01.001", 10}}));
        // A 320 account is accepted as the current account of a sale when it stands in debit, so
        // the side decides here and not the class alone.
        QCOMPARE(s[1].cari, (Tutarlar{{"320.01.001", 10}}));
    }

    // The invoice analysis over a journal: VAT cells against the defined matrix, rules by
    // title keys against the existing rules, the counterparty search, conflicting bases,
    // pending accounts, VAT types.
    void fatura_analizi() {
        FirmaKurucu f = firma_kur(true, {{"120", "ALICILAR"},
                                         {"120.01.001", "DEMİR ÇELİK SANAYİ"},
                                         {"120.01.002", "MAVİ DENİZ TURİZM"},
                                         {"136.01.001", "DİĞER ALACAKLAR"},
                                         {"153", "TİCARİ MALLAR"},
                                         {"153.01.001", "TİCARİ MALLAR"},
                                         {"191", "İNDİRİLECEK KDV"},
                                         {"191.01.20", "İNDİRİLECEK KDV %20"},
                                         {"191.01.10", "İNDİRİLECEK KDV %10"},
                                         {"191.02.08", "İND KDV %18"},
                                         {"191.03.18", "SORUMLU SIFATIYLA KDV %18"},
                                         {"191.04.20", "İND. KDV %20"},
                                         {"320.01.007", "DEMİR ÇELİK SANAYİ"},
                                         {"320.01.008", "KAYA İNŞAAT"},
                                         {"320.01.009", "XY"},
                                         {"360.01.001", "ÖDENECEK KDV"},
                                         {"391", "HESAPLANAN KDV"},
                                         {"391.01.20", "HESAPLANAN KDV %20"},
                                         {"600", "YURTİÇİ SATIŞLAR"},
                                         {"600.01.001", "YURTİÇİ SATIŞLAR"}});
        // Three VAT cells and one rule are defined beforehand, each for a different outcome: 10
        // agrees with the journal, the account of cell 8 turns up under another rate, 20 normal
        // names another account than the journal uses, and the rule covers a title that appears in
        // the vouchers.
        f.json_yaz("Firma_Ozel_Kurallar/fatura_kurallari.json",
                   Json{{"kdv", Json::array({Json{{"oran", 10}, {"tur", "yurtici"}, {"hesap", {{"kod", "191.01.10"}, {"ad", ""}}}},
                                             Json{{"oran", 8}, {"tur", "sorumlu"}, {"hesap", {{"kod", "191.02.08"}, {"ad", ""}}}},
                                             Json{{"oran", 20}, {"tur", "normal"}, {"hesap", {{"kod", "391.01.21"}, {"ad", ""}}}}})},
                        {"muhasebe_kurallari",
                         Json::array({Json{{"sira", 1}, {"ad", "Demir"},
                                           {"kosullar", Json::array({Json{{"alan", "unvan"}, {"tip", "icerir"},
                                                                          {"deger", "Demir Çelik"}}})},
                                           {"matrah", {{"kod", "153.01.001"}, {"ad", ""}}}}})}});
        QList<Satir> r;
        // "LTD" and "ŞTİ" are left-out words: every title of this invoice keys to "ABC", too
        // short for a rule, so the invoice gives no rule (its VAT leg still counts).
        const QString abc = "EF ABC2026000123 05/03 ABC LTD ŞTİ";
        r += fis_satirlari(1, "05/03/2026", {{"153.01.001", "TİCARİ MALLAR", "B", abc, 1000},
                                             {"191.01.20", "KDV", "B", abc, 200},
                                             {"320.01.005", "ABC LTD", "A", abc, 1200}});
        // Vouchers 2 and 3 have one title but two different expense accounts, 760.01.001 and
        // 770.01.001, so their rule is a conflict. The card XY shares no word with the title,
        // which is why the rule has to carry the payment account.
        r += fis_satirlari(2, "06/03/2026", {{"760.01.001", "PAZARLAMA", "B", "FT Y-1 06/03 YILDIZ NAKLIYE AS", 500},
                                             {"191.01.20", "KDV", "B", "FT Y-1 06/03 YILDIZ NAKLIYE AS", 100},
                                             {"320.01.009", "XY", "A", "FT Y-1 06/03 YILDIZ NAKLIYE AS", 600}});
        r += fis_satirlari(3, "07/03/2026", {{"770.01.001", "KIRA", "B", "FT Y-2 07/03 YILDIZ NAKLIYE AS", 300},
                                             {"191.01.20", "KDV", "B", "FT Y-2 07/03 YILDIZ NAKLIYE AS", 60},
                                             {"320.01.009", "XY", "A", "FT Y-2 07/03 YILDIZ NAKLIYE AS", 360}});
        const QString demir = "EF D-1 08/03 DEMİR ÇELİK SANAYİ";
        r += fis_satirlari(4, "08/03/2026", {{"153.01.001", "MAL", "B", demir, 100},
                                             {"191.01.10", "KDV", "B", demir, 10},
                                             {"191.04.20", "KDV", "B", demir, 5},
                                             {"320.01.007", "DEMİR", "A", demir, 115}});
        const QString demir_s = "EA D-2 09/03 DEMİR ÇELİK SANAYİ";
        r += fis_satirlari(5, "09/03/2026", {{"120.01.001", "DEMİR", "B", demir_s, 120},
                                             {"600.01.001", "SATIŞ", "A", demir_s, 100},
                                             {"391.01.20", "KDV", "A", demir_s, 20}});
        r += fis_satirlari(6, "10/03/2026", {{"120.01.002", "MAVİ", "B", "FT M-1 10/03 MAVİ DENİZ", 50},
                                             {"600.01.001", "SATIŞ", "A", "FT M-1 10/03 MAVİ DENİZ", 50}});
        // An expense against a 136 account has an invoice kind but no recognisable direction, so
        // this voucher is not counted as an invoice.
        r += fis_satirlari(7, "11/03/2026", {{"770.01.001", "KIRA", "B", "EF X-1 11/03 BELIRSIZ", 10},
                                             {"136.01.001", "DİĞER", "A", "EF X-1 11/03 BELIRSIZ", 10}});
        const QString kaya = "EF K-1 12/03 KAYA İNŞAAT LTD";
        // The code ends in 08 while the chart name says %18. The name wins, so the leg falls into
        // the cell for 18 although the account is already defined for 8.
        r += fis_satirlari(8, "12/03/2026", {{"770.01.001", "KIRA", "B", kaya, 100},
                                             {"191.02.08", "KDV", "B", kaya, 18},
                                             {"320.01.008", "KAYA", "A", kaya, 118}});
        const QString zen = "EF Z-1 13/03 ZEN YAZILIM HIZMETLERI";
        r += fis_satirlari(9, "13/03/2026", {{VARS, "BEKLEYEN", "B", zen, 100},
                                             {"191.03.18", "KDV", "B", zen, 18},
                                             {"360.01.001", "ÖDENECEK", "A", zen, 18}});
        const YevmiyeAnaliz S = analiz(FIRMA, kitap_yaz(yevmiye_yolu(), {{"Yevmiye", r}}));

        // Nine vouchers less number 7, whose direction cannot be told.
        QCOMPARE(S.fatura_fis_sayisi, 8);
        QStringList kdv;
        for (const KdvAday& a : S.kdv_adaylar)
            kdv << QStringList{QString::number(a.oran), a.tur, a.hesap, a.hesap_adi, QString::number(a.adet), a.notu,
                               kdv_yonu(a), kdv_tur_adi(a)}
                       .join('|');
        // The 20 percent cell was seen in vouchers 1, 2 and 3. The names shown are those of the
        // chart, since the journal rows call each of these accounts just KDV.
        QCOMPARE(kdv, QStringList({"18|sorumlu|191.03.18|SORUMLU SIFATIYLA KDV %18|1||alis|Sorumlu sıfatıyla alımlar",
                                   "20|yurtici|191.01.20|İNDİRİLECEK KDV %20|3|başka kullanımlar: 191.04.20 (1×)|alis|"
                                   "Yurtiçi tevkifatsız alımlar"}));
        // The defined cell for 10 percent and its account 191.01.10 agree with voucher 4, so the
        // cell is counted as known and not proposed again.
        QCOMPARE(S.kdv_zaten, 1);

        QStringList kural;
        for (const KuralAday& a : S.kural_adaylar)
            kural << QStringList{a.alan, a.anahtar, a.yon, a.hesap, a.hesap_adi, QString::number(a.adet), a.cari,
                                 a.celiskili ? "çelişkili" : "-", a.notu, a.odeme, a.odeme_adi, a.kdv_turu,
                                 QString::number(a.uyan)}
                         .join('|');
        // For YILDIZ NAKLIYE the accounts are tied one to one, the greater code is proposed and
        // the conflict is noted. ZEN YAZILIM stays in the list without a base account, because its
        // VAT type alone is worth a rule.
        QCOMPARE(kural,
                 QStringList({"unvan|YILDIZ NAKLIYE|alis|770.01.001|KIRA|2|YILDIZ NAKLIYE AS|çelişkili|defterde dağınık: "
                              "760.01.001 (1×) · 770.01.001 (1×)|320.01.009|XY||0",
                              "unvan|KAYA INSAAT|alis|770.01.001|KIRA|1|KAYA İNŞAAT|-|||||0",
                              "unvan|MAVI DENIZ|satis|600.01.001|YURTİÇİ SATIŞLAR|1|MAVİ DENİZ TURİZM|-|||||0",
                              "unvan|ZEN YAZILIM|alis|||1|ZEN YAZILIM HIZMETLERI|-||||sorumlu|0"}));
        // The purchase and the sale with DEMİR ÇELİK both fall under the existing rule, which has
        // no condition on the direction.
        QCOMPARE(S.kural_zaten, 2);
        // A definition that disagrees with the journal is reported and left as it is. An account
        // already used in one cell is not offered for a second, as each VAT account belongs to one
        // rate and type.
        QCOMPARE(atlanan_metni(S.atlananlar),
                 QString("KDV tanımı: %18 Yurtiçi tevkifatsız alımlar → 191.02.08 — aynı hesap başka bir hücrede; iki "
                         "hücrede olamaz\n"
                         "KDV tanımı: %20 Hesaplanan KDV (normal) — tanımda 391.01.21 kayıtlı, defter 391.01.20 "
                         "kullanmış; tanım EZİLMEDİ\n"
                         "fatura kuralı: ZEN YAZILIM HIZMETLERI → 320.99 — hedef planda yaprak değil ya da "
                         "banka/bekleyen hesap; matrah önerilmedi"));
        QVERIFY(!S.z_oneri);
        QVERIFY(S.pos_bilgi.isEmpty());
        QVERIFY(S.durum_metni().startsWith("9 fiş okundu (0 banka · 8 fatura) — hafızaya 0 yeni eşleşme, 2 KDV hücresi, "
                                           "4 fatura kuralı; 3 atlandı"));

        // An unreadable invoice rule file counts as no definitions.
        f.dosya_yaz("Firma_Ozel_Kurallar/fatura_kurallari.json", "{ bozuk");
        const YevmiyeAnaliz T = analiz(FIRMA, yevmiye_yolu());
        QCOMPARE(T.kdv_zaten, 0);
        QCOMPARE(T.kural_zaten, 0);
        // The three cells that were known or blocked by definitions now join the two from before,
        // and the two DEMİR rules join the four. The counts show exactly what the definitions had
        // held back.
        QCOMPARE(T.kdv_adaylar.size(), 5);
        QCOMPARE(T.kural_adaylar.size(), 6);
    }

    // Z report vouchers (by their text, not their shape alone) give the rate pairs, the
    // collections and the bridge; POS commission vouchers give their account pair.
    void z_ve_pos_analizi() {
        FirmaKurucu f = firma_kur(true, {{"100.01.001", "MERKEZ KASA"},
                                         {"108.01.001", "POS HESABI"},
                                         {"108.01.002", "İKİNCİ POS"},
                                         {"335.01.001", "PERSONEL"},
                                         {"391", "HESAPLANAN KDV"},
                                         {"391.01.20", "HESAPLANAN KDV %20"},
                                         {"391.01.10", "HESAPLANAN KDV %10"},
                                         {"600", "SATIŞLAR"},
                                         {"600.01.001", "YURTİÇİ SATIŞLAR"},
                                         {"600.01.20", "SATIŞ %20"},
                                         {"780.01.002", "POS KOMİSYONU"}});
        // Taken once and passed to the analysers directly, so each block below can look at one
        // group of vouchers with a result of its own.
        const YevmiyeBaglam C = _baglam(f.dizin(), FIRMA);
        const QList<YevmiyeFis> zler{
            fis_kur({{"100.01.001", "KASA", "B", "Z RAPORU 0012", 1200},
                     {"600.01.001", "SATIŞ", "A", "Z RAPORU 0012", 1000},
                     {"391.01.20", "KDV", "A", "Z RAPORU 0012", 200}}),
            fis_kur({{"100.01.001", "KASA", "B", "KASA SATIŞI", 600},
                     {"600.01.001", "SATIŞ", "A", "KASA SATIŞI", 500},
                     {"391.01.20", "KDV", "A", "KASA SATIŞI", 100}},
                    "günlük z raporu"),
            // The same shape without the phrase: a hand-made sale, not a Z report.
            fis_kur({{"335.01.001", "PERSONEL", "B", "ARAC SATISI", 120},
                     {"600.01.001", "SATIŞ", "A", "ARAC SATISI", 100},
                     {"391.01.20", "KDV", "A", "ARAC SATISI", 20}})};
        YevmiyeAnaliz S;
        _z_analiz(zler, C, S);
        QVERIFY(S.z_oneri);
        const ZOneri& Z = *S.z_oneri;
        // The two vouchers that name the Z report agree on one pair. The sales account says
        // nothing of a rate; it is matched because it is the one sales account beside the one VAT
        // account, whose rate is 20.
        QCOMPARE(Z.ciftler.size(), 1);
        QCOMPARE(Z.ciftler[0].oran, 20.0);
        QCOMPARE(Z.ciftler[0].satis.kod + " " + Z.ciftler[0].satis.ad, QString("600.01.001 YURTİÇİ SATIŞLAR"));
        QCOMPARE(Z.ciftler[0].kdv.kod + " " + Z.ciftler[0].kdv.ad, QString("391.01.20 HESAPLANAN KDV %20"));
        QCOMPARE(Z.ciftler[0].adet, 2);
        QCOMPARE(Z.tahsilat.size(), 1);
        QCOMPARE(Z.tahsilat[0].tur + " " + Z.tahsilat[0].hesap.kod, QString("nakit 100.01.001"));
        QCOMPARE(Z.tahsilat[0].adet, 2);
        // The bridge is the leaf debited most often, here the cash account, so it may be the same
        // account that also serves as a collection.
        QVERIFY(Z.kopru);
        QCOMPARE(Z.kopru->kod + " " + Z.kopru->ad, QString("100.01.001 MERKEZ KASA"));
        QCOMPARE(Z.fis_sayisi, 2);
        QVERIFY(!Z.mevcut);
        QVERIFY(S.atlananlar.isEmpty());

        // Shape alone: no proposal, no skip. An existing definitions file is marked.
        YevmiyeAnaliz T;
        _z_analiz({zler[2]}, C, T);
        QVERIFY(!T.z_oneri);
        QVERIFY(T.atlananlar.isEmpty());
        // The definitions file is placed in the company folder after the context was built, and
        // the proposal still sees it. An empty object is enough, since just its presence is
        // marked.
        f.json_yaz("z_raporu_kurallari.json", Json::object());
        YevmiyeAnaliz U;
        _z_analiz(zler, C, U);
        QVERIFY(U.z_oneri && U.z_oneri->mevcut);

        // A rate whose sales account cannot be told, a POS collection and a bridge leg: the
        // rated sales account goes with its rate, the bridge is the most frequent leaf.
        YevmiyeAnaliz V;
        // Two sales accounts and two VAT accounts stand in one voucher, so their being side by
        // side no longer tells which belong together. Each has to be matched by the rate in its
        // name or code.
        _z_analiz({fis_kur({{"108.01.001", "POS", "B", "Z RAPORU 7", 700},
                            {"120.01.999", "Z RAPORLARI", "B", "Z RAPORU 7", 1},
                            {"770.01.001", "KIRA", "B", "Z RAPORU 7", 1},
                            {"770.01.001", "KIRA", "B", "Z RAPORU 7", 1},
                            {"600.01.20", "SATIŞ", "A", "Z RAPORU 7", 500},
                            {"600.01.01", "SATIŞ", "A", "Z RAPORU 7", 100},
                            {"391.01.20", "KDV", "A", "Z RAPORU 7", 100},
                            {"391.01.10", "KDV", "A", "Z RAPORU 7", 10}})},
                  C, V);
        QVERIFY(V.z_oneri);
        QCOMPARE(V.z_oneri->ciftler.size(), 1);
        QCOMPARE(V.z_oneri->ciftler[0].satis.kod, QString("600.01.20"));
        QCOMPARE(V.z_oneri->tahsilat.size(), 1);
        QCOMPARE(V.z_oneri->tahsilat[0].tur + " " + V.z_oneri->tahsilat[0].hesap.kod, QString("pos 108.01.001"));
        // 770.01.001 is debited twice and the POS account once. The 120.01.999 leg cannot win, as
        // the chart has no such account.
        QCOMPARE(V.z_oneri->kopru->kod, QString("770.01.001"));
        // 600.01.01 gives a rate of 1, which fits neither VAT account. The 10 percent leg is
        // therefore left without a partner and is reported instead of being paired by guess.
        QCOMPARE(atlanan_metni(V.atlananlar), QString("Z tanımı: %10 için satış (600) hesabı defterden çıkarılamadı"));

        // POS commissions: a voucher debiting two 780 accounts does not count, nor one with
        // an invoice kind.
        YevmiyeAnaliz P;
        // The list starts with the rarer pair, so the expected order below, 2 before 1, shows
        // sorting by count and not the order of arrival.
        _pos_analiz({fis_kur({{"780.01.002", "K", "B", "POS KOMISYON", 5}, {"108.01.002", "P", "A", "POS KOMISYON", 5}}),
                     fis_kur({{"780.01.001", "K", "B", "POS KOMISYON", 10}, {"108.01.001", "P", "A", "POS KOMISYON", 10}}),
                     fis_kur({{"780.01.001", "K", "B", "POS KOMISYON", 10}, {"108.01.001", "P", "A", "POS KOMISYON", 10}}),
                     fis_kur({{"780.01.001", "K", "B", "POS", 10},
                              {"780.01.002", "K", "B", "POS", 10},
                              {"108.01.001", "P", "A", "POS", 20}}),
                     fis_kur({{"780.01.001", "K", "B", "EF 1 05/03 POS", 10}, {"108.01.001", "P", "A", "EF 1 05/03 POS", 10}})},
                    C, P);
        QStringList pos;
        for (const PosBilgi& p : P.pos_bilgi)
            pos << QStringList{p.gider, p.gider_adi, p.pos, p.pos_adi, QString::number(p.adet)}.join('|');
        QCOMPARE(pos, QStringList({"780.01.001|BANKA MASRAFI|108.01.001|POS HESABI|2",
                                   "780.01.002|POS KOMİSYONU|108.01.002|İKİNCİ POS|1"}));
    }

    // The invoice, Z and POS proposals are learnings the invoice core installs into the
    // journal analysis: without them the same journal gives the same bank candidates and none
    // of those proposals; installing twice runs them once; a learning installed later runs
    // after them and sees what they found.
    void fatura_ogrenimi_kurulumu() {
        firma_kur(true, {{"100.01.001", "MERKEZ KASA"},
                         {"108.01.001", "POS HESABI"},
                         {"191", "İNDİRİLECEK KDV"},
                         {"191.01.20", "İNDİRİLECEK KDV %20"},
                         {"320.01.009", "XY"},
                         {"391", "HESAPLANAN KDV"},
                         {"391.01.20", "HESAPLANAN KDV %20"},
                         {"600", "SATIŞLAR"},
                         {"600.01.001", "YURTİÇİ SATIŞLAR"}});
        // Two bank vouchers, an invoice, a Z report and a POS commission. The first two must give
        // the same result in each run below, while the other three depend on the installed
        // learnings.
        QList<Satir> r;
        r += banka_fisi(1, "10/03/2026", "320.01.005", "ABC LTD", "HAVALE ABC LTD FATURA 1111");
        r += banka_fisi(2, "20/03/2026", "320.01.005", "ABC LTD", "HAVALE ABC LTD FATURA 2222");
        const QString y = "FT Y-1 06/03 YILDIZ NAKLIYE AS";
        r += fis_satirlari(3, "06/03/2026", {{"760.01.001", "PAZARLAMA", "B", y, 500},
                                             {"191.01.20", "KDV", "B", y, 100},
                                             {"320.01.009", "XY", "A", y, 600}});
        r += fis_satirlari(4, "07/03/2026", {{"100.01.001", "KASA", "B", "Z RAPORU 0012", 1200},
                                             {"600.01.001", "SATIŞ", "A", "Z RAPORU 0012", 1000},
                                             {"391.01.20", "KDV", "A", "Z RAPORU 0012", 200}});
        r += fis_satirlari(5, "08/03/2026", {{"780.01.001", "K", "B", "POS KOMISYON", 10},
                                             {"108.01.001", "P", "A", "POS KOMISYON", 10}});
        const QString yol = kitap_yaz(yevmiye_yolu(), {{"Yevmiye", r}});
        // Digest of the bank side: candidates, voucher counts and period. It leaves out what the
        // invoice learnings add, so it can be compared between runs with and without them.
        auto banka = [](const YevmiyeAnaliz& A) {
            QStringList l;
            for (const YevmiyeAday& a : A.adaylar) l << a.pi + "|" + a.hesap + "|" + QString::number(a.adet);
            l << QString::number(A.fis_sayisi) + "|" + QString::number(A.banka_fis_sayisi) + "|" + A.donem;
            return l;
        };
        // Digest of what the learnings add. It begins with the number of invoice vouchers because
        // that count, too, is filled in by them and stays 0 without them.
        auto ozet = [](const YevmiyeAnaliz& A) {
            QStringList l{QString::number(A.fatura_fis_sayisi)};
            for (const KdvAday& a : A.kdv_adaylar) l << "kdv " + QString::number(a.oran) + " " + a.tur + " " + a.hesap;
            for (const KuralAday& a : A.kural_adaylar) l << "kural " + a.anahtar + " " + a.yon + " " + a.hesap;
            if (A.z_oneri) l << "z " + QString::number(A.z_oneri->fis_sayisi);
            for (const PosBilgi& p : A.pos_bilgi) l << "pos " + p.gider + " " + p.pos + " " + QString::number(p.adet);
            return l;
        };
        const QStringList kurulu{"1", "kdv 20 yurtici 191.01.20", "kural YILDIZ NAKLIYE alis 760.01.001", "z 1",
                                 "pos 780.01.001 108.01.001 1"};

        const YevmiyeAnaliz S = analiz(FIRMA, yol);
        QCOMPARE(ozet(S), kurulu);

        // Whatever happens below, the learnings are installed again for the other tests.
        struct Geri {
            // A failing QCOMPARE returns at once, so the clean-up sits in a destructor. The
            // registry belongs to the process: without this, later tests would run without the
            // invoice learnings and with the extra one from here.
            ~Geri() {
                yevmiye::ek_analiz_kaldir("sonra");
                fatura_yevmiye::yevmiye_ogrenimini_kur();
            }
        } geri;
        // The first removal reports that something was there, and the second that nothing is left.
        // A false on the first line would mean the run below proves nothing.
        QVERIFY(yevmiye::ek_analiz_kaldir(EK_ANALIZ_ADI));
        QVERIFY(!yevmiye::ek_analiz_kaldir(EK_ANALIZ_ADI));
        const YevmiyeAnaliz T = analiz(FIRMA, yol);
        QCOMPARE(ozet(T), QStringList{"0"});
        QCOMPARE(banka(T), banka(S));
        QVERIFY(T.atlananlar.isEmpty());
        QCOMPARE(T.durum_metni(), QString("5 fiş okundu (2 banka · 0 fatura) — hafızaya 1 yeni eşleşme, 0 KDV hücresi, "
                                          "0 fatura kuralı; 0 atlandı"));

        fatura_yevmiye::yevmiye_ogrenimini_kur();
        fatura_yevmiye::yevmiye_ogrenimini_kur();
        // Starts at -1 so that a learning that is never called cannot be confused with one that
        // ran and saw no VAT candidates.
        int gorulen = -1;
        // The lambda holds a reference to the local gorulen, so it may not stay installed after
        // this function; geri removes it by its name.
        yevmiye::ek_analiz_ekle("sonra", [&](const QList<YevmiyeFis>&, const YevmiyeBaglam&, YevmiyeAnaliz& A) {
            gorulen = int(A.kdv_adaylar.size());
        });
        // Installed again under its name, it keeps its place after the invoice learnings.
        fatura_yevmiye::yevmiye_ogrenimini_kur();
        const YevmiyeAnaliz U = analiz(FIRMA, yol);
        QCOMPARE(ozet(U), kurulu);
        QCOMPARE(banka(U), banka(S));
        QCOMPARE(U.durum_metni(), S.durum_metni());
        // One VAT candidate was already there when the added learning ran. Had the repeated
        // installation moved the invoice learnings to the end, it would have seen 0.
        QCOMPARE(gorulen, 1);
    }

    // The invoice core's readers as the journal analysis uses them: the VAT matrix (older
    // two-role rows, unknown types and empty accounts dropped, sorted by rate then type order),
    // the rules (no conditions dropped, places as `sira`), the rule test, the counterparty
    // search by direction, and the Z definitions path.
    void fatura_cekirdegi_okuyuculari() {
        FirmaKurucu f = firma_kur(true, {{"120.01.001", "DEMİR ÇELİK SANAYİ"},
                                         {"320.01.007", "DEMİR ÇELİK SANAYİ"},
                                         {"320.01.008", "KAYA İNŞAAT"},
                                         {"320.01.011", "MERKEZ YAPI KAYA"}});
        // A company without an invoice rule file has empty lists and no error, so callers need not
        // check for the file.
        QVERIFY(fatura_akis::kdv_tanimlari(FIRMA).isEmpty());
        QVERIFY(fatura_akis::muhasebe_kurallari(FIRMA).isEmpty());
        // The text mixes usable entries with broken ones: a rate as text, blanks around a code, an
        // older row with two roles, an unknown type, a blank account, a rate that is no number and
        // a plain string among the objects.
        f.dosya_yaz("Firma_Ozel_Kurallar/fatura_kurallari.json",
                    "{\"kdv\": ["
                    "{\"oran\": \"20\", \"tur\": \"normal\", \"hesap\": {\"kod\": \" 391.01.20 \", \"ad\": \"HESAPLANAN\"}},"
                    "{\"oran\": 20, \"hesaplanan\": {\"kod\": \"391.01.21\"}, \"indirilecek\": {\"kod\": \"191.01.21\", \"ad\": \"İND\"}},"
                    "{\"oran\": 1.5, \"tur\": \"yurtici\", \"hesap\": {\"kod\": \"191.01.01\"}},"
                    "{\"oran\": 18, \"tur\": \"bilinmez\", \"hesap\": {\"kod\": \"191.09\"}},"
                    "{\"oran\": 18, \"tur\": \"sorumlu\", \"hesap\": {\"kod\": \" \"}},"
                    "{\"oran\": \"abc\", \"tur\": \"yurtici\", \"hesap\": {\"kod\": \"191.02\"}},"
                    "\"metin\"],"
                    "\"muhasebe_kurallari\": ["
                    "{\"sira\": 2.7, \"ad\": \"B\", \"kosullar\": [{\"alan\": \"unvan\", \"tip\": \"icerir\", \"deger\": \"X\"}, "
                    "\"bozuk\"], \"matrah\": {\"kod\": \" 770.01.001 \", \"ad\": \"KIRA\"}, \"kdv_turu\": \"bilinmez\"},"
                    "{\"ad\": \"koşulsuz\", \"kosullar\": []},"
                    "{\"ad\": \"A\", \"kdv_turu\": \"sorumlu\", \"kosullar\": [{\"alan\": \"vkn\", \"tip\": \"icerir\", "
                    "\"deger\": \"123\"}]}, 5]}");
        QStringList hucreler;
        for (const Json& h : fatura_akis::kdv_tanimlari(FIRMA))
            hucreler << QString::fromStdString(h.dump());
        // The older row is split into two cells, its hesaplanan account under normal and its
        // indirilecek account under yurtici. Both accounts for 20 normal survive in file order, so
        // duplicates are not merged here. A missing account name becomes an empty text.
        QCOMPARE(hucreler, QStringList({"{\"oran\":1.5,\"tur\":\"yurtici\",\"hesap\":{\"kod\":\"191.01.01\",\"ad\":\"\"}}",
                                        "{\"oran\":20.0,\"tur\":\"yurtici\",\"hesap\":{\"kod\":\"191.01.21\",\"ad\":\"İND\"}}",
                                        "{\"oran\":20.0,\"tur\":\"normal\",\"hesap\":{\"kod\":\"391.01.20\",\"ad\":"
                                        "\"HESAPLANAN\"}}",
                                        "{\"oran\":20.0,\"tur\":\"normal\",\"hesap\":{\"kod\":\"391.01.21\",\"ad\":\"\"}}"}));
        const QList<Json> kurallar = fatura_akis::muhasebe_kurallari(FIRMA);
        QCOMPARE(kurallar.size(), 2);
        QCOMPARE(kurallar[0]["ad"].get<std::string>(), std::string("B"));
        // 2.7 is cut to 2. The other rule has no sira and takes its place in the file, 3; the rule
        // without conditions before it is dropped but still counts as a place.
        QCOMPARE(kurallar[0]["sira"].get<int>(), 2);
        QCOMPARE(kurallar[0]["kosullar"].size(), std::size_t(1));
        QCOMPARE(kurallar[0]["matrah"]["kod"].get<std::string>(), std::string("770.01.001"));
        // The rule names no payment account, yet the key is there with an empty code, so readers
        // can go straight to it.
        QCOMPARE(kurallar[0]["odeme"]["kod"].get<std::string>(), std::string());
        QCOMPARE(kurallar[0]["kdv_turu"].get<std::string>(), std::string());
        QCOMPARE(kurallar[1]["sira"].get<int>(), 3);
        QCOMPARE(kurallar[1]["kdv_turu"].get<std::string>(), std::string("sorumlu"));

        const Json kural{{"kosullar", Json::array({Json{{"alan", "unvan"}, {"tip", "icerir"}, {"deger", "Yıldız"}},
                                                   Json{{"alan", "yon"}, {"tip", "icerir"}, {"deger", "Alım"}}})}};
        // All conditions of a rule must hold. Letters are compared without regard to case and
        // Turkish forms, and "Alım" is understood as the direction alis.
        QVERIFY(fatura_akis::kural_uydu(kural, Json{{"yon", "alis"}, {"unvan", "YILDIZ NAKLİYE A.Ş."}}));
        QVERIFY(!fatura_akis::kural_uydu(kural, Json{{"yon", "satis"}, {"unvan", "YILDIZ NAKLİYE A.Ş."}}));
        // An invoice without a title cannot meet the title condition, even though the direction
        // fits.
        QVERIFY(!fatura_akis::kural_uydu(kural, Json{{"yon", "alis"}}));
        // A rule with no conditions matches nothing. Reading it as "no objection" would let it
        // take over each invoice.
        QVERIFY(!fatura_akis::kural_uydu(Json{{"kosullar", Json::array()}}, Json{{"yon", "alis"}}));
        // The field "*" searches the other fields, so the digits are found inside the tax number.
        QVERIFY(fatura_akis::kural_uydu(
            Json{{"kosullar", Json::array({Json{{"alan", "*"}, {"tip", "icerir"}, {"deger", "4567"}}})}},
            Json{{"unvan", "X"}, {"vkn", "1234567890"}}));

        // The shipped general rules with a class rule of receivables 1xx-2xx and payables 3xx-4xx.
        Json genel = fis_ortak::json_oku(fis_ortak::GENEL_KURAL());
        // The class rule ties the sign of the amount to the first digit of the account: money
        // coming in looks at 1 and 2, money going out at 3 and 4.
        genel["cari_esleme"]["yon_onceligi"] = Json{{"etkin", true},
                                                    {"giris", Json::array({"1", "2"})},
                                                    {"cikis", Json::array({"3", "4"})}};
        // The path of the general rules is a setting of the process, so the guard below puts the
        // standard one back on any way out of the test.
        fatura_akis::_genel_kural_yolu_ayarla(f.json_yaz("genel_kurallar.json", genel));
        struct GenelKuralGeri {
            ~GenelKuralGeri() { fatura_akis::_genel_kural_yolu_ayarla({}); }
        } geri;
        const auto B = fatura_akis::muhasebe_baglami(FIRMA);
        QVERIFY(B->hazir());
        // Returns the code found, or an empty text. The sign of the amount stands for the
        // direction of the invoice: negative for a purchase, positive for a sale.
        auto bul = [&](const QString& unvan, double tutar) {
            const auto c = fatura_akis::cari_hesap_bul(*B, unvan, tutar);
            return c ? c->kod : QString();
        };
        // The chart has this name once under 120 and once under 320. The title is identical in
        // both calls, so the sign alone chooses the card.
        QCOMPARE(bul("DEMİR ÇELİK SANAYİ TİC. A.Ş.", -1), QString("320.01.007"));
        QCOMPARE(bul("DEMİR ÇELİK SANAYİ TİC. A.Ş.", 1), QString("120.01.001"));
        QCOMPARE(bul("KAYA İNŞAAT", -1), QString("320.01.008"));
        // The one card with this name is a supplier. For an incoming amount the search gives
        // nothing instead of falling back to the wrong class.
        QCOMPARE(bul("KAYA İNŞAAT", 1), QString());
        // Two words of the card, but not its first one.
        QCOMPARE(bul("KAYA YAPI", -1), QString());
        QCOMPARE(bul("", -1), QString());
        // The context reports that it is not ready when the chart is gone, and does not throw, so
        // a caller has to ask hazir before using it.
        QVERIFY(QFile::remove(QDir(f.dizin()).filePath("Hesap_Plani/hesap_plani_firma.xlsx")));
        QVERIFY(!fatura_akis::muhasebe_baglami(FIRMA)->hazir());

        // The path is empty while no definitions exist. A file in the company folder is used until
        // one appears in Firma_Ozel_Kurallar, which then takes precedence although the first is
        // still there.
        QCOMPARE(z_akis::z_kural_yolu(FIRMA), QString());
        const QString kokte = f.json_yaz("z_raporu_kurallari.json", Json::object());
        QCOMPARE(z_akis::z_kural_yolu(FIRMA), kokte);
        const QString ozelde = f.json_yaz("Firma_Ozel_Kurallar/z_raporu_kurallari.json", Json::object());
        QCOMPARE(z_akis::z_kural_yolu(FIRMA), ozelde);
    }
};

// Runs with a core application, so no display is needed. The include after it brings in the
// meta-object code of the test class, which is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestYevmiye)
#include "tst_yevmiye.moc"
