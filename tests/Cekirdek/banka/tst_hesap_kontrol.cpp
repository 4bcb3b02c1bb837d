// Cash account check: rounding up, end-of-day balances read from a sub-ledger, corrections
// with manual amounts, the partner cash limit, counter-account reasons, the range check,
// settings and the stored analysis, the voucher file read back by openpyxl, the working area
// and its archive.
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/banka/hesap_kontrol.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/hesap_plani.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/gunluk_toplayici.h"
#include "destek/xlsx_python.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <memory>

using namespace cekirdek;
using namespace cekirdek::hesap_kontrol;
using altyapi::HucreDegeri;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

const QString FIRMA = QStringLiteral("KASALI");
// The same code appears in the default account line of muavin_yaz and in the chart built by plan;
// the three have to agree or the account check refuses the sub-ledger.
const QString KASA = QStringLiteral("100.01");

// Day and month are given as text, the year defaults to 2026. Text that is not a date gives an
// invalid QDate.
QDate g(const QString& gun_ay, int yil = 2026) {
    return QDate::fromString(gun_ay + u'.' + QString::number(yil), QStringLiteral("dd.MM.yyyy"));
}

// One sub-ledger row: date (dd.mm.yyyy, or empty for none), type, debit, credit.
struct Satir {
    QString tarih;
    double borc = 0;
    double alacak = 0;
    // Last in the struct, so a row can be written as date, debit and credit and still get a type.
    QString tip = QStringLiteral("TAHSİL");
};

// Velon's sub-ledger layout: title, account line, date range, the column header, the
// carried-forward row, the rows and the footer (without `baslik` no header and no rows).
QString muavin_yaz(const QString& yol, double devir, const QList<Satir>& satirlar,
                   const QString& hesap = QStringLiteral("100.01 MERKEZ KASA"), bool baslik = true) {
    // Creates the folder first, so tests may name a path whose folder does not exist yet.
    QDir().mkpath(QFileInfo(yol).absolutePath());
    altyapi::XlsxYazici k;
    const int s = k.sayfa_ekle(QStringLiteral("Muavin Defter"));
    k.yaz(s, 1, 1, HucreDegeri::metin(QStringLiteral("MUAVİN DEFTER")));
    k.yaz(s, 2, 1, HucreDegeri::metin(hesap));
    k.yaz(s, 3, 1, HucreDegeri::metin(QStringLiteral("TARİH ARALIĞI")));
    k.yaz(s, 3, 3, HucreDegeri::metin(QStringLiteral("01.01.2026 - 31.12.2026")));
    // Row 4 stays blank. From here r is raised with each row written, so the header stands in row
    // 5 and the carried-forward line in row 6.
    int r = 5;
    if (baslik) {
        k.satir_yaz(s, r++, {HucreDegeri::metin("TARİH"), HucreDegeri::metin("TİP"), HucreDegeri::metin("FİŞ NO"),
                             HucreDegeri::metin("AÇIKLAMA"), HucreDegeri::metin("BORÇ"), HucreDegeri::metin("ALACAK")});
        // The sign picks the column and the amount is written as positive: -2500 becomes debit 0
        // and credit 2500.
        k.satir_yaz(s, r++, {HucreDegeri(), HucreDegeri(), HucreDegeri(), HucreDegeri::metin("Nakli Yekün:"),
                             HucreDegeri::sayi(devir > 0 ? devir : 0.0), HucreDegeri::sayi(devir < 0 ? -devir : 0.0)});
        int n = 0;
        for (const Satir& m : satirlar) {
            // An empty or unreadable date gives an invalid QDate and below it a blank cell, which
            // is how a row without a date is produced.
            const QDate t = QDate::fromString(m.tarih, QStringLiteral("dd.MM.yyyy"));
            k.satir_yaz(s, r++, {t.isValid() ? HucreDegeri::tarih(t) : HucreDegeri(), HucreDegeri::metin(m.tip),
                                 HucreDegeri::metin(QString::number(++n)), HucreDegeri::metin("HAREKET"),
                                 HucreDegeri::sayi(m.borc), HucreDegeri::sayi(m.alacak)});
        }
        k.satir_yaz(s, r++, {HucreDegeri::metin("Genel Toplam:")});
    }
    // A failed save is reported as an empty path.
    if (!k.kaydet(yol)) return {};
    return yol;
}

// "<dd.mm> <net>" days: a positive net is a debit, a negative one a credit.
QList<Satir> gunler(const QStringList& tanimlar) {
    QList<Satir> l;
    for (const QString& t : tanimlar) {
        // An entry must have a date and an amount with one blank between: 10.01 -4230 becomes
        // 10.01.2026 with debit 0 and credit 4230. p[1] is read without a check.
        const QStringList p = t.split(u' ');
        const double n = p[1].toDouble();
        l.append({p[0] + ".2026", n > 0 ? n : 0.0, n < 0 ? -n : 0.0});
    }
    return l;
}

// The corrections as "<key> <before> <amount> <after>[ elle]".
QStringList duzeltme_metni(const KasaAnaliz& A) {
    // Puts the key, the balance before, the amount and the balance after into one line, so a
    // failed comparison shows the whole chain. The key is devir for the opening and otherwise the
    // ISO date.
    QStringList l;
    for (const Duzeltme& d : A.duzeltmeler)
        l << QStringLiteral("%1 %2 %3 %4%5")
                 .arg(d.anahtar(), altyapi::para(d.bakiye_once), altyapi::para(d.tutar), altyapi::para(d.bakiye_sonra),
                      d.elle ? QStringLiteral(" elle") : QString());
    return l;
}

// An analysis built directly from an opening and daily nets (no sub-ledger).
KasaAnaliz analiz(double acilis, const QStringList& gunluk, const QDate& bas = g("01.01"), const QDate& bit = g("31.12")) {
    // Sets just what the calculation starts from; duzeltmeleri_kur then derives the corrections.
    // The daily nets must be given in date order, because the balance is carried from one day to
    // the next.
    KasaAnaliz A;
    A.hesap = KASA;
    A.bas = bas;
    A.bit = bit;
    A.acilis = acilis;
    for (const QString& t : gunluk) {
        const QStringList p = t.split(u' ');
        A.gunluk.append(qMakePair(g(p[0]), p[1].toDouble()));
    }
    return duzeltmeleri_kur(A);
}

// H is named by the caller and F deduced from the lambda, so a test states which kind of error it
// expects. An error of another kind passes through and fails the test; an empty result means that
// nothing was thrown.
template <class H, class F>
QString yakala(F&& is) {
    try {
        is();
    } catch (const H& e) {
        return e.cumle();
    }
    return {};
}

QByteArray oku(const QString& yol) { return test_destek::dosya_oku(yol); }

// Reads the voucher file with a library other than the one that wrote it. Row 1, the header, is
// skipped, fourteen columns are taken per row, and dates are turned into ISO text so that they can
// be carried in JSON.
const QString BICIM_BETIGI = QStringLiteral(R"PY(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
rows = []
for r in range(2, ws.max_row + 1):
    row = []
    for c in range(1, 15):
        x = ws.cell(r, c)
        v = x.value
        if hasattr(v, "strftime"): v = v.strftime("%Y-%m-%d")
        row.append(v)
    rows.append(row)
c = lambda a: ws[a]
fmt = {a: [c(a).number_format, c(a).alignment.horizontal, c(a).font.name, float(c(a).font.sz or 0),
           bool(c(a).font.b), c(a).fill.fill_type] for a in ("A2", "B2", "F2", "G2", "H2", "I2", "K2")}
print(json.dumps({"freeze": ws.freeze_panes, "rows": rows, "fmt": fmt}, ensure_ascii=False))
)PY");

} // namespace

Q_DECLARE_METATYPE(KasaAnaliz)

class TstHesapKontrol : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // Declared after kok_, because the company lives inside that temporary root and has to be
    // destroyed before it.
    std::unique_ptr<FirmaKurucu> f_;

    // The default name is shared, so writing a second sub-ledger in the same test replaces the
    // first.
    QString muavin(const QString& ad = QStringLiteral("muavin.xlsx")) const { return kok_->yol(ad); }
    // With an empty name this is the report folder itself, which some tests list.
    QString rapor(const QString& ad = {}) const { return QDir(f_->dizin() + "/Fis_Raporu").filePath(ad); }

    void plan(bool iki_kasa = false) {
        // Chosen for the rules on counter-accounts: headings with children, a stock leaf, 600 as a
        // main account without children, and 60, which is a heading of 600 though no dot shows it.
        QList<QPair<QString, QString>> p = {{"100", "KASA"},
                                            {"100.01", "MERKEZ KASA"},
                                            {"102", "BANKALAR"},
                                            {"102.01", "ANA BANKA"},
                                            {"131", "ORTAKLARDAN ALACAKLAR"},
                                            {"131.01", "ORTAK AHMET"},
                                            {"153", "TİCARİ MALLAR"},
                                            {"153.01", "MAL"},
                                            {"331", "ORTAKLARA BORÇLAR"},
                                            {"331.01", "ORTAK AHMET"},
                                            {"600", "YURTİÇİ SATIŞLAR"},
                                            {"60", "BRÜT SATIŞLAR"}};
        // A second cash account is optional because its presence changes the voucher's file name.
        if (iki_kasa) p.append(qMakePair(QStringLiteral("100.02"), QStringLiteral("ŞUBE KASA")));
        f_->plan_yaz(p);
        // The chart is written straight to disk, so a cached copy from an earlier call must be
        // dropped.
        fis_ortak::hesap_plani_onbellegi_dus();
    }

    // January −4.230 (5.000) and March −31.000 (31.000); the period ends on 15 March.
    KasaAnaliz ocak_mart() {
        // The running balance gives three corrections: -4230 needs 5000 and leaves 770; 1770 -
        // 28000 = -26230 needs 27000 and leaves 770; 770 - 2000 = -1230 needs 2000. The row of 20
        // March lies after the period and does not count.
        muavin_yaz(muavin(), 0, gunler({"10.01 -4230", "12.01 1000", "05.03 -28000", "15.03 -2000", "20.03 -9000"}));
        return kasa_analiz(muavin(), g("01.01"), g("15.03"), KASA);
    }

private Q_SLOTS:
    void init() {
        // Runs before every test and every data row, so each starts with an empty root, the basic
        // chart and no stored settings or vouchers.
        kok_ = std::make_unique<GeciciKok>();
        QVERIFY(kok_->gecerli());
        ayarlar::uygula();
        f_ = std::make_unique<FirmaKurucu>(kok_->veri_koku(), FIRMA);
        plan();
    }

    void cleanup() {
        // Runs after a failed test as well. The hold and the caches are cleared first, then the
        // company, and the root folder goes last, so no test inherits a path that no longer
        // exists.
        altyapi::tutulan_yol_kancasi({});
        fis_ortak::onbellekleri_dus();
        f_.reset();
        kok_.reset();
    }

    void yukari_yuvarla_data() {
        QTest::addColumn<double>("acik");
        QTest::addColumn<double>("adim");
        QTest::addColumn<double>("beklenen");
        // The shortfall is raised to the next multiple of the step: 4230 with step 1000 gives
        // 5000.
        QTest::newRow("4.230") << 4230.0 << 1000.0 << 5000.0;
        QTest::newRow("tam kat kalır") << 5000.0 << 1000.0 << 5000.0;
        // One cent above a multiple already costs a whole further step, while the exact multiple
        // in the row before stays as it is.
        QTest::newRow("bir kuruş fazla") << 5000.01 << 1000.0 << 6000.0;
        QTest::newRow("bir kuruş") << 0.01 << 1000.0 << 1000.0;
        // Half a cent counts as no shortfall and gives 0, where a full cent in the row before
        // gives 1000. This keeps floating-point remainders from producing corrections.
        QTest::newRow("tolerans içi") << 0.005 << 1000.0 << 0.0;
        QTest::newRow("eksi açık") << -50.0 << 1000.0 << 0.0;
        // With a step of zero, or a negative one as in the next row, there is no rounding up to
        // multiples; the amount is just rounded to cents.
        QTest::newRow("adım sıfır") << 4230.456 << 0.0 << 4230.46;
        QTest::newRow("adım eksi") << 12.344 << -5.0 << 12.34;
        QTest::newRow("adım 500") << 1200.0 << 500.0 << 1500.0;
    }
    void yukari_yuvarla() {
        QFETCH(double, acik);
        QFETCH(double, adim);
        QFETCH(double, beklenen);
        // The qualified name is needed because this slot has the same name and would hide the
        // function under test.
        QCOMPARE(hesap_kontrol::yukari_yuvarla(acik, adim), beklenen);
    }

    void duzeltmeler_data() {
        QTest::addColumn<double>("acilis");
        QTest::addColumn<QStringList>("gunluk");
        // Keys are devir or an ISO date, and the amounts are applied in list order on top of one
        // another.
        QTest::addColumn<QStringList>("elle");  // "<key> <amount>"
        QTest::addColumn<QStringList>("beklenen");
        QTest::addColumn<int>("kalan_eksi");

        // A gap is closed once: -4230 + 5000 = 770 is carried on, the next day ends at 1770 and
        // needs nothing.
        QTest::newRow("bir açık bir kez kapanır")
            << 0.0 << QStringList{"05.01 -4230", "06.01 1000"} << QStringList{}
            << QStringList{"2026-01-05 -4.230,00 5.000,00 770,00"} << 0;
        QTest::newRow("eksi açılış devri")
            << -2500.0 << QStringList{} << QStringList{} << QStringList{"devir -2.500,00 3.000,00 500,00"} << 0;
        // Two corrections fall on the same date but have different keys. The opening comes first
        // and leaves 500, and 500 - 1000 = -500 is what the day itself has to cover.
        QTest::newRow("devir ve aynı gün açığı")
            << -2500.0 << QStringList{"01.01 -1000"} << QStringList{}
            << QStringList{"devir -2.500,00 3.000,00 500,00", "2026-01-01 -500,00 1.000,00 500,00"} << 0;
        // A manual 0 leaves -4230 standing. The next day, although it adds 1000, still ends at
        // -3230 and gets 4000; the later days end at 3770 and 3270. One day therefore remains
        // negative.
        QTest::newRow("elle 0 açığı sonraki eksi güne taşır")
            << 0.0 << QStringList{"05.01 -4230", "06.01 1000", "07.01 3000", "08.01 -500"} << QStringList{"2026-01-05 0"}
            << QStringList{"2026-01-05 -4.230,00 0,00 -4.230,00 elle", "2026-01-06 -3.230,00 4.000,00 770,00"} << 1;
        // -4230 + 1000 = -3230 stays as the user set it and counts as the one remaining negative
        // day. The 5000 of the next day lifts the balance to 1770, so no automatic correction
        // follows.
        QTest::newRow("az elle tutar eksi kalır, uydurulmaz")
            << 0.0 << QStringList{"05.01 -4230", "06.01 5000"} << QStringList{"2026-01-05 1000"}
            << QStringList{"2026-01-05 -4.230,00 1.000,00 -3.230,00 elle"} << 1;
        // The surplus is carried forward: 1770 - 2000 = -230, which needs 1000 where a balance of
        // 770 would have needed 2000.
        QTest::newRow("fazla elle tutar sonrakini azaltır")
            << 0.0 << QStringList{"05.01 -4230", "08.01 -2000"} << QStringList{"2026-01-05 6000"}
            << QStringList{"2026-01-05 -4.230,00 6.000,00 1.770,00 elle", "2026-01-08 -230,00 1.000,00 770,00"} << 0;
        // The balance goes to 100 and back to exactly 0, and zero is not a shortfall.
        QTest::newRow("sıfır açılış, eksi yok") << 0.0 << QStringList{"05.01 100", "06.01 -100"} << QStringList{}
                                                << QStringList{} << 0;
        // A manual amount is kept even where there is no shortfall: 100 + 500 = 600.
        QTest::newRow("elle devir açılış artıyken") << 100.0 << QStringList{} << QStringList{"devir 500"}
                                                    << QStringList{"devir 100,00 500,00 600,00 elle"} << 0;
    }
    void duzeltmeler() {
        QFETCH(double, acilis);
        QFETCH(QStringList, gunluk);
        QFETCH(QStringList, elle);
        QFETCH(QStringList, beklenen);
        QFETCH(int, kalan_eksi);
        KasaAnaliz A = analiz(acilis, gunluk);
        for (const QString& e : elle) {
            const QStringList p = e.split(u' ');
            // elle_ayarla returns a new analysis with the corrections worked out again, so the
            // result must be assigned back.
            A = elle_ayarla(A, p[0], p[1].toDouble());
        }
        QCOMPARE(duzeltme_metni(A), beklenen);
        QCOMPARE(int(A.kalan_eksi().size()), kalan_eksi);
        // The carry-over correction is dated the period's first day.
        for (const Duzeltme& d : A.duzeltmeler)
            if (d.devir) QCOMPARE(d.tarih, A.bas);
        // Back to automatic: the same as built without manual amounts.
        for (const QString& e : elle) A = elle_ayarla(A, e.split(u' ')[0], std::nullopt);
        // nullopt takes the manual amount away, which is different from 0, a manual amount in its
        // own right. After that the automatic corrections must be back in full.
        QCOMPARE(A.duzeltmeler, analiz(acilis, gunluk).duzeltmeler);
    }

    void elle_tutar_reddi() {
        const KasaAnaliz A = analiz(0, {"05.01 -4230"});
        // A negative amount is an error of its own kind, DegerHatasi, raised for bad input, where
        // refusals to produce a voucher are MotorHatasi.
        QCOMPARE(yakala<DegerHatasi>([&] { elle_ayarla(A, "2026-01-05", -1.0); }), QStringLiteral("Düzeltme tutarı eksi olamaz."));
        // Rounded to cents first: a tiny negative that rounds to zero is a zero.
        QCOMPARE(elle_ayarla(A, "2026-01-05", 1234.567).duzeltmeler.first().tutar, 1234.57);

        // Every correction set to 0: nothing to correct, the summary says so and no voucher is made.
        const KasaAnaliz S = elle_ayarla(A, "2026-01-05", 0.0);
        // The balance is still negative here, but with the one correction at 0 there is no amount
        // to post. The summary and the voucher step both go by that.
        QVERIFY(!S.ters_var());
        QVERIFY2(S.ozet().startsWith("Kasa 01.01.2026 – 31.12.2026 arasında hiç ALACAK bakiyesi vermedi"), qPrintable(S.ozet()));
        QCOMPARE(yakala<MotorHatasi>([&] { fis_uret(FIRMA, S, "331.01", "ORTAK", {}, {}); }),
                 QStringLiteral("Kasa alacak bakiyesi vermedi — düzeltme fişine gerek yok."));
        // The report folder may not exist at all after the refusal, so either a missing folder or
        // one without workbooks is accepted.
        QVERIFY(!QFileInfo::exists(rapor()) || QDir(rapor()).entryList({"*.xlsx"}).isEmpty());
    }

    void analiz_muavinden() {
        // Opening from the carried-forward line, an opening voucher of 1 January and a row of the
        // year before the period; a negative inside a day that ends positive; a row after the
        // period; a row without a date.
        muavin_yaz(muavin(), 1000,
                   {{"01.01.2026", 500, 0, ""},
                    {"15.01.2026", 0, 300},
                    {"03.02.2026", 0, 2000},
                    {"03.02.2026", 2500, 0},
                    {"10.02.2026", 0, 4000},
                    {"", 0, 999},
                    {"10.03.2026", 0, 50000}});
        // The opening is 1000 carried forward, plus 500, minus 300 = 1200. On 3 February -2000 and
        // +2500 net to 500, giving 1700; on 10 February 1700 - 4000 = -2300, which 3000 turns into
        // 700.
        const KasaAnaliz A = kasa_analiz(muavin(), g("01.02"), g("28.02"), KASA);
        QCOMPARE(A.hesap, KASA);
        QCOMPARE(A.hesap_adi, QStringLiteral("MERKEZ KASA"));
        QCOMPARE(A.acilis, 1200.0);
        // One entry per day with the day's net, so the dip within 3 February leaves no trace.
        QCOMPARE(A.gunluk, (QList<QPair<QDate, double>>{{g("03.02"), 500.0}, {g("10.02"), -4000.0}}));
        // The closing and lowest balances are those of the sub-ledger itself, before corrections.
        QCOMPARE(A.kapanis, -2300.0);
        QCOMPARE(A.en_dusuk, -2300.0);
        QCOMPARE(A.en_dusuk_tarih, std::optional<QDate>(g("10.02")));
        QCOMPARE(A.gun_sayisi, 2);
        // Counts the rows read, with the undated one and those outside the period, while the day
        // count above covers the two days inside it.
        QCOMPARE(A.satir_sayisi, 7);
        QCOMPARE(duzeltme_metni(A), QStringList{"2026-02-10 -2.300,00 3.000,00 700,00"});
        QCOMPARE(A.uyarilar, QStringList{"Muavinde 1 satırın tarihi okunamadı — hesaba katılmadı."});
        QCOMPARE(A.ozet(), QStringLiteral("Kasa 1 günde ALACAK bakiyesi verdi — en derin -2.300,00 TL (10.02.2026). "
                                          "Düzeltme toplamı 3.000,00 TL."));
        // A manual amount changes the total and adds the count of changed days, but the depth
        // quoted stays -2300, since it is measured without corrections.
        QCOMPARE(elle_ayarla(A, "2026-02-10", 2500).ozet(),
                 QStringLiteral("Kasa 1 günde ALACAK bakiyesi verdi — en derin -2.300,00 TL (10.02.2026). "
                                "Düzeltme toplamı 2.500,00 TL · 1 gün elle değiştirildi."));

        // The opening is the lowest: its day is the period's first.
        muavin_yaz(muavin(), -2500, {{"10.01.2026", 100, 0}});
        // The row of 10 January lies before the period and goes into the opening: -2500 + 100 =
        // -2400. No day goes lower, so the lowest date is the first of the period. With an empty
        // expected code the account comparison raises no objection.
        const KasaAnaliz D = kasa_analiz(muavin(), g("01.02"), g("28.02"), {});
        QCOMPARE(D.acilis, -2400.0);
        QCOMPARE(D.en_dusuk_tarih, std::optional<QDate>(g("01.02")));
        QCOMPARE(duzeltme_metni(D), QStringList{"devir -2.400,00 3.000,00 600,00"});
        QCOMPARE(D.duzeltmeler.first().tarih, g("01.02"));
    }

    void analiz_hatalari() {
        // Another cash account's sub-ledger.
        muavin_yaz(muavin(), 0, gunler({"05.01 -10"}), "100.02 ŞUBE KASA");
        // The account is read from the sub-ledger's own account line and compared with the
        // expected code, so a wrong download stops before it can yield corrections.
        QCOMPARE(yakala<MotorHatasi>([&] { kasa_analiz(muavin(), g("01.01"), g("31.01"), KASA); }),
                 QStringLiteral("İndirilen muavin 100.02 hesabına ait, beklenen 100.01 — yanlış hesap."));
        // A sub-ledger with its header but no rows: no error, a warning and nothing to correct.
        muavin_yaz(muavin(), 0, {});
        // An account without movement is a normal result. The lowest date stays unset, so it has
        // to be tested before use.
        const KasaAnaliz B = kasa_analiz(muavin(), g("01.01"), g("31.01"), KASA);
        QCOMPARE(B.uyarilar, QStringList{"Velon'da bu kasa hesabında 2026 yılında hiç kayıt yok."});
        QVERIFY(B.duzeltmeler.isEmpty());
        QVERIFY(!B.en_dusuk_tarih);
        // No header row at all: the reader's sentence without its "HATA: ".
        muavin_yaz(muavin(), 0, {}, "100.01 MERKEZ KASA", false);
        // Without the header row the columns cannot be found, and this is an error, unlike the
        // empty year above.
        const QString e = yakala<MotorHatasi>([&] { kasa_analiz(muavin(), g("01.01"), g("31.01"), KASA); });
        QVERIFY(!e.isEmpty());
        QVERIFY2(!e.startsWith("HATA"), qPrintable(e));
        // Not a workbook.
        QVERIFY(altyapi::atomik_yaz(muavin("bozuk.xlsx"), "bozuk"));
        QVERIFY(!yakala<MotorHatasi>([&] { kasa_analiz(muavin("bozuk.xlsx"), g("01.01"), g("31.01"), KASA); }).isEmpty());
        // The range is checked before the file is read.
        QCOMPARE(yakala<DegerHatasi>([&] { kasa_analiz(muavin("yok.xlsx"), g("15.12", 2025), g("10.01"), KASA); }),
                 QStringLiteral("Velon dönemi yıllıktır — başlangıç ve bitiş aynı yılda olmalı (2025 ≠ 2026)."));
    }

    void aralik_data() {
        QTest::addColumn<QDate>("bas");
        QTest::addColumn<QDate>("bit");
        QTest::addColumn<QString>("hata");
        QTest::newRow("geçerli") << g("01.01") << g("31.03") << "";
        // Start and end may be the same day; the range is closed on both sides.
        QTest::newRow("tek gün") << g("05.03") << g("05.03") << "";
        QTest::newRow("başlangıç yok") << QDate() << g("31.03") << "Tarih aralığını seçin.";
        QTest::newRow("bitiş yok") << g("01.01") << QDate() << "Tarih aralığını seçin.";
        QTest::newRow("ters") << g("31.03") << g("01.03") << "Bitiş tarihi başlangıçtan önce olamaz.";
        QTest::newRow("yıl aşan") << g("15.12", 2025) << g("10.01")
                                  << "Velon dönemi yıllıktır — başlangıç ve bitiş aynı yılda olmalı (2025 ≠ 2026).";
    }
    void aralik() {
        QFETCH(QDate, bas);
        QFETCH(QDate, bit);
        QFETCH(QString, hata);
        QCOMPARE(yakala<DegerHatasi>([&] { aralik_dogrula(bas, bit); }), hata);
        // The download starts on 1 January whatever the chosen start is: 05.03 to 05.03 asks for
        // 01/01/2026 to 05/03/2026. The rows before the period are needed to work out its opening
        // balance.
        if (hata.isEmpty())
            QCOMPARE(muavin_araligi(bas, bit), (std::pair<QString, QString>{"01/01/2026", bit.toString("dd/MM/yyyy")}));
    }

    void sinir_uyarisi() {
        // The first day needs exactly 31000, above the limit of 30000. The next day brings the
        // balance to 31000, so the later -500 causes no second correction.
        const KasaAnaliz A = analiz(0, {"05.01 -31000", "06.01 31000", "07.01 -500"});
        QCOMPARE(A.sinir_asanlar().size(), 1);
        const QString u = hesap_kontrol::sinir_uyarisi(FIRMA, A, "331.01");
        QCOMPARE(u, QStringLiteral(
                        "1 gün günlük 30.000,00 TL ortak–kasa nakit sınırını AŞIYOR — 05.01.2026 (31.000,00 TL). VUK 575 "
                        "Sıra No'lu Tebliğ: bu tutarlar banka/PTT üzerinden olmalı, aşan kısmın %10'u özel usulsüzlük "
                        "cezası. Tutarı günlere BÖLMEK de yasaktır (parçalı işlem); o günler için karşı hesabı banka (102) "
                        "seçmeyi ya da kaydı gözden geçirmeyi değerlendirin."));
        // Against a bank account no partner cash is involved, so there is no warning. While no
        // counter-account is chosen, the same text is given as a condition.
        QCOMPARE(hesap_kontrol::sinir_uyarisi(FIRMA, A, "102.01"), QString());
        QCOMPARE(hesap_kontrol::sinir_uyarisi(FIRMA, A, {}), QStringLiteral("Karşı hesap ortak (131/331) olacaksa: ") + u);

        // The company's own limit only when it is a positive number.
        for (const Json& v : {Json(0), Json("otuz bin"), Json(-5), Json(nullptr)}) {
            // Zero, text, a negative number and null each fall back to 30000; none of them may
            // switch the warning off.
            QVERIFY(ayar_yaz(FIRMA, Json{{"ortak_nakit_siniri", v}}));
            QCOMPARE(nakit_siniri(FIRMA), 30000.0);
        }
        QVERIFY(ayar_yaz(FIRMA, Json{{"ortak_nakit_siniri", 50000}}));
        QCOMPARE(nakit_siniri(FIRMA), 50000.0);
        // 31000 is below the raised limit of 50000, so the same analysis no longer warns.
        QCOMPARE(hesap_kontrol::sinir_uyarisi(FIRMA, A, "331.01"), QString());

        // More than six days: six named, then " …".
        QVERIFY(ayar_yaz(FIRMA, Json{{"ortak_nakit_siniri", 1000}}));
        QStringList yedi;
        // Gives the 2nd, 4th and so on to the 14th. Each day falls by 2000 from 0 and is corrected
        // by 2000, so seven days exceed the limit of 1000. The sixth, 12.01, is the last one
        // named, and the seventh appears in the count alone.
        for (int i = 1; i <= 7; ++i) yedi << QStringLiteral("%1.01 -2000").arg(2 * i, 2, 10, QChar(u'0'));
        const QString c = hesap_kontrol::sinir_uyarisi(FIRMA, analiz(0, yedi), "131.01");
        QVERIFY2(c.startsWith("7 gün günlük 1.000,00 TL") && c.contains("12.01.2026 (2.000,00 TL) …. VUK"), qPrintable(c));
        QVERIFY(!c.contains("14.01.2026"));
    }

    void ortak_hesabi_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("ortak");
        QTest::newRow("331") << "331" << true;
        QTest::newRow("331.01") << " 331.01 " << true;
        QTest::newRow("131.01.001") << "131.01.001" << true;
        QTest::newRow("431.5") << "431.5" << true;
        // The main account is compared as a whole, not as a text prefix, so 3310 is not a 331
        // account.
        QTest::newRow("3310") << "3310" << false;
        QTest::newRow("102.01") << "102.01" << false;
        QTest::newRow("boş") << "" << false;
    }
    void ortak_hesabi() {
        QFETCH(QString, kod);
        QFETCH(bool, ortak);
        QCOMPARE(ortak_hesabi_mi(kod), ortak);
    }

    void hesap_listeleri() {
        // The heading 100 is left out; vouchers are written to the leaf.
        QCOMPARE(kasa_hesaplari(FIRMA), (QList<QPair<QString, QString>>{{"100.01", "MERKEZ KASA"}}));
        QList<QPair<QString, QString>> karsi = karsi_secenekleri(FIRMA);
        QStringList kodlar;
        for (const auto& k : karsi) kodlar << k.first;
        // Headings at any level left out ("60" beside "600" too), the cash accounts and the
        // stock account the general rules forbid.
        QCOMPARE(kodlar, (QStringList{"102.01", "131.01", "331.01", "600"}));
        plan(true);
        QCOMPARE(kasa_hesaplari(FIRMA).size(), 2);
        // No chart: empty lists.
        QVERIFY(QFile::remove(f_->dizin() + "/Hesap_Plani/hesap_plani_firma.xlsx"));
        // The file is gone but the chart may still be cached; without this the lists could come
        // from the old copy.
        fis_ortak::hesap_plani_onbellegi_dus();
        QVERIFY(kasa_hesaplari(FIRMA).isEmpty());
        QVERIFY(karsi_secenekleri(FIRMA).isEmpty());
        QCOMPARE(hesap_kontrol::karsi_dogrula(FIRMA, KASA, "331.01"), QStringLiteral("Hesap planı okunamadı — önce hesap planını yükleyin."));
    }

    void karsi_dogrula_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("neden");
        QTest::newRow("uygun") << "331.01" << "";
        QTest::newRow("banka") << " 102.01 " << "";
        QTest::newRow("boş") << "  " << "Karşı hesap seçilmedi.";
        // This chart has no 100.02, yet the reason given is the cash account, so that rule is
        // tested before the lookup in the chart. The heading 100 in the next row shows the same
        // order.
        QTest::newRow("başka kasa") << "100.02" << "Karşı hesap bir kasa hesabı olamaz.";
        QTest::newRow("kasa başlığı") << "100" << "Karşı hesap bir kasa hesabı olamaz.";
        QTest::newRow("planda yok") << "999.01" << "999.01 hesap planında YOK.";
        QTest::newRow("başlık") << "331" << "331 BAŞLIK hesap (altında kırılım var) — yaprak seçin.";
        // Without a dot to go by, 60 is known as a heading because 600 begins with it.
        QTest::newRow("noktasız başlık") << "60" << "60 BAŞLIK hesap (altında kırılım var) — yaprak seçin.";
        // A leaf that exists can still be refused, by the general account rules.
        QTest::newRow("yasak yaprak") << "153.01" << "TDHP: 153.01 hesabına fişten doğrudan yazılamaz.";
    }
    void karsi_dogrula() {
        QFETCH(QString, kod);
        QFETCH(QString, neden);
        // The code is trimmed inside, so the bank row with blanks passes. An empty result means
        // the account may be used.
        QCOMPARE(hesap_kontrol::karsi_dogrula(FIRMA, KASA, kod), neden);
    }

    void metinler_data() {
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("karsi_ad");
        QTest::addColumn<QString>("beklenen");
        // Blanks are removed, not just trimmed, and letters are capitalised. The long case below
        // loses its blanks first and is then cut to ten characters.
        QTest::newRow("belge m f") << "belge" << "m f" << "" << "MF";
        QTest::newRow("belge boş") << "belge" << " \t " << "" << "MF";
        QTest::newRow("belge uzun") << "belge" << "abc def ghi jkl" << "" << "ABCDEFGHIJ";
        QTest::newRow("açıklama boş, ad boş") << "aciklama" << "" << "" << "KASA AÇIĞI KAPATMA";
        QTest::newRow("açıklama varsayılan") << "aciklama" << "  " << "ORTAK AHMET" << "KASA AÇIĞI KAPATMA - ORTAK AHMET";
        // Placeholders are filled first, then runs of blanks are reduced to one and the dash left
        // at the end is dropped.
        QTest::newRow("açıklama tarih") << "aciklama" << " {tarih}  kasa   {karsi} - " << "ALİ" << "05.01.2026 kasa ALİ";
        // The name itself contains a placeholder, which must stay as it is: text that was filled
        // in is not searched again.
        QTest::newRow("ad yer tutucu taşır") << "aciklama" << "{karsi} {tarih}" << "{tarih}" << "{tarih} 05.01.2026";
        // With an empty name only dashes are left, which counts as no description, so the default
        // is used.
        QTest::newRow("yalnız tire") << "aciklama" << " - {karsi} -" << "" << "KASA AÇIĞI KAPATMA";
    }
    void metinler() {
        QFETCH(QString, islem);
        QFETCH(QString, girdi);
        QFETCH(QString, karsi_ad);
        QFETCH(QString, beklenen);
        if (islem == "belge") QCOMPARE(belge_turu_temiz(girdi), beklenen);
        else QCOMPARE(aciklama_kur(girdi, karsi_ad, g("05.01")), beklenen);
        // The length is capped at 250 characters. An invalid date does no harm where the text has
        // no date placeholder.
        QCOMPARE(aciklama_kur(QString(300, u'x'), {}, {}).size(), 250);
    }

    void ayar_yalniz_degisince_yazar() {
        QVERIFY(ayar_oku(FIRMA).empty());
        QVERIFY(ayar_yaz(FIRMA, Json{{"karsi_kod", "331.01"}, {"karsi_ad", "ORTAK"}}));
        const QString yol = f_->dizin() + "/Firma_Ozel_Kurallar/hesap_kontrol.json";
        // The file carries a schema number, which ayar_oku leaves out of the settings it returns.
        QCOMPARE(fis_ortak::json_oku(yol).value("_sema", 0), 1);
        QCOMPARE(ayar_oku(FIRMA), (Json{{"karsi_kod", "331.01"}, {"karsi_ad", "ORTAK"}}));
        // The same values again: nothing written (the file is removed to tell).
        QVERIFY(QFile::rename(yol, yol + ".kopya"));
        QVERIFY(QFile::copy(yol + ".kopya", yol));
        const QDateTime once = QFileInfo(yol).lastModified();
        // Lets the clock move on, so that a rewrite would show as a later modification time.
        QTest::qWait(20);
        // Just one of the stored fields is passed. Its value is unchanged, so the call succeeds
        // without writing.
        QVERIFY(ayar_yaz(FIRMA, Json{{"karsi_kod", "331.01"}}));
        QCOMPARE(QFileInfo(yol).lastModified(), once);
        // A changed field is written and the others stay.
        QVERIFY(ayar_yaz(FIRMA, Json{{"karsi_kod", "131.01"}, {"kasa", "100.01"}}));
        // The new values are merged into the stored ones: karsi_ad was not passed and is kept.
        QCOMPARE(ayar_oku(FIRMA), (Json{{"karsi_kod", "131.01"}, {"karsi_ad", "ORTAK"}, {"kasa", "100.01"}}));
    }

    void sonuc_gidis_donus() {
        KasaAnaliz A = ocak_mart();
        // The manual 30000 on 5 March leaves -26230 + 30000 = 3770, and 15 March then ends at
        // 1770, so the third correction disappears. The round trip thus covers a manual amount and
        // its effect on a later day.
        A = elle_ayarla(A, "2026-03-05", 30000);
        A.uyarilar << "bir uyarı";
        QVERIFY(sonuc_kaydet(FIRMA, A));
        const auto [B, zaman] = sonuc_oku(FIRMA);
        QVERIFY(B);
        QCOMPARE(zaman.size(), 16);
        QCOMPARE(B->hesap, A.hesap);
        QCOMPARE(B->bas, A.bas);
        QCOMPARE(B->bit, A.bit);
        QCOMPARE(B->acilis, A.acilis);
        QCOMPARE(B->kapanis, A.kapanis);
        QCOMPARE(B->en_dusuk, A.en_dusuk);
        QCOMPARE(B->en_dusuk_tarih, A.en_dusuk_tarih);
        QCOMPARE(B->gun_sayisi, A.gun_sayisi);
        QCOMPARE(B->satir_sayisi, A.satir_sayisi);
        QCOMPARE(B->duzeltmeler, A.duzeltmeler);
        QCOMPARE(B->gunluk, A.gunluk);
        QCOMPARE(B->elle, A.elle);
        QCOMPARE(B->uyarilar, A.uyarilar);

        // Without its daily nets the analysis keeps its corrections and refuses changes.
        const QString yol = rapor("hesap_kontrol_sonuc.json");
        Json v = fis_ortak::json_oku(yol);
        // Without the daily nets the balances cannot be worked out again. Rebuilding must then
        // return the stored corrections unchanged rather than an empty list, and a manual change
        // has to be refused.
        v["gunluk"] = Json::array();
        QVERIFY(altyapi::atomik_yaz(yol, QByteArray::fromStdString(v.dump(1))));
        const auto C = sonuc_oku(FIRMA).first;
        QVERIFY(C);
        QCOMPARE(C->duzeltmeler, A.duzeltmeler);
        QCOMPARE(duzeltmeleri_kur(*C).duzeltmeler, A.duzeltmeler);
        QVERIFY(!yakala<DegerHatasi>([&] { elle_ayarla(*C, "2026-03-05", 1.0); }).isEmpty());

        // A required field missing or unreadable: nothing.
        for (const char* bozuk : {"hesap", "bas"}) {
            Json w = fis_ortak::json_oku(yol);
            w.erase(bozuk);
            QVERIFY(altyapi::atomik_yaz(yol, QByteArray::fromStdString(w.dump(1))));
            QCOMPARE(sonuc_oku(FIRMA).first.has_value(), false);
        }
        // Starts from v, which still has its account and dates, so the missing amount is the
        // reason for the refusal. One damaged correction rejects the whole analysis, since a
        // partial one would give wrong totals.
        Json w = v;
        w["duzeltmeler"][0].erase("tutar");
        QVERIFY(altyapi::atomik_yaz(yol, QByteArray::fromStdString(w.dump(1))));
        QCOMPARE(sonuc_oku(FIRMA).first.has_value(), false);
        // Emptying the working area removes the stored analysis; afterwards reading gives no
        // analysis and an empty time.
        QVERIFY(calisma_alanini_bosalt(FIRMA));
        QVERIFY(!QFileInfo::exists(yol));
        QVERIFY(calisma_alanini_bosalt(FIRMA));  // a missing file is no failure
        QVERIFY(!sonuc_oku(FIRMA).first);
        QCOMPARE(sonuc_oku(FIRMA).second, QString());
    }

    void fis_dosyasi() {
        KasaAnaliz A = ocak_mart();
        QCOMPARE(duzeltme_metni(A), (QStringList{"2026-01-10 -4.230,00 5.000,00 770,00",
                                                 "2026-03-05 -26.230,00 27.000,00 770,00",
                                                 "2026-03-15 -1.230,00 2.000,00 770,00"}));
        const auto satirlar = fis_satirlari(A, "331.01", "ORTAK AHMET", {});
        // Each correction makes two rows, the cash account in debit and the counter-account in
        // credit, so three corrections give six.
        QCOMPARE(satirlar.size(), 6);

        QCOMPARE(yakala<MotorHatasi>([&] { fis_uret(FIRMA, A, "100.02", "ŞUBE", {}, {}); }),
                 QStringLiteral("Karşı hesap bir kasa hesabı olamaz."));
        // Must be created before fis_uret, so that the log line of that run is collected.
        test_destek::GunlukToplayici gunluk;
        const QString yol = fis_uret(FIRMA, A, " 331.01 ", "ORTAK AHMET", "  {karsi} {tarih} ", "m f");
        // Corrections are grouped by month: one in January and two in March make three corrections
        // in two vouchers.
        QCOMPARE(gunluk.say("Hesap kontrolü: kasa düzeltme fişi üretildi — 3 düzeltme, 2 fiş"), 1);
        QCOMPARE(yol, rapor("KASALI_kasa_duzeltme_2026-01_2026-03.xlsx"));

        QString hata;
        const QByteArray cikti = destek::python_calistir(BICIM_BETIGI, {yol}, &hata);
        QVERIFY2(!cikti.isEmpty(), qPrintable(hata));
        const QJsonObject o = QJsonDocument::fromJson(cikti).object();
        QCOMPARE(o["freeze"].toString(), QStringLiteral("A2"));
        const QJsonArray rows = o["rows"].toArray();
        QCOMPARE(rows.size(), 6);
        auto satir = [&](int i) {
            QStringList l;
            // Amounts are printed with two decimals and empty cells as nothing, so a row becomes
            // one comparable line.
            for (const auto& v : rows[i].toArray()) l << (v.isDouble() ? QString::number(v.toDouble(), 'f', 2) : v.toString());
            return l.join(u'|');
        };
        // The voucher is dated at the end of its month, 31 January, while the document date in the
        // row keeps the day of the correction, 10 January.
        QCOMPARE(satir(0), QStringLiteral("31012026-96|2026-01-31|OCAK KASA DÜZELTME|100.01|20260110-0001-96|2026-01-10|"
                                          "ORTAK AHMET 10.01.2026|5000.00|0.00||MF|||"));
        QCOMPARE(satir(1), QStringLiteral("31012026-96|2026-01-31|OCAK KASA DÜZELTME|331.01|20260110-0001-96|2026-01-10|"
                                          "ORTAK AHMET 10.01.2026|0.00|5000.00||MF|||"));
        // The period ends on 15 March, so the March voucher carries that date and not the 31st,
        // which would lie outside the period. Both March corrections share the voucher number.
        QCOMPARE(satir(2), QStringLiteral("15032026-96|2026-03-15|MART KASA DÜZELTME|100.01|20260305-0001-96|2026-03-05|"
                                          "ORTAK AHMET 05.03.2026|27000.00|0.00||MF|||"));
        QCOMPARE(satir(5), QStringLiteral("15032026-96|2026-03-15|MART KASA DÜZELTME|331.01|20260315-0001-96|2026-03-15|"
                                          "ORTAK AHMET 15.03.2026|0.00|2000.00||MF|||"));
        const QJsonObject fmt = o["fmt"].toObject();
        auto bicim = [&](const char* hucre) {
            QStringList l;
            for (const auto& v : fmt[hucre].toArray())
                l << (v.isBool() ? (v.toBool() ? "kalın" : "ince") : v.isDouble() ? QString::number(v.toDouble()) : v.toString());
            return l.join(u'|');
        };
        QCOMPARE(bicim("A2"), QStringLiteral("General|left|Calibri|11|ince|"));
        QCOMPARE(bicim("B2"), QStringLiteral("DD.MM.YYYY|center|Calibri|11|ince|"));
        QCOMPARE(bicim("F2"), QStringLiteral("DD.MM.YYYY|center|Calibri|11|ince|"));
        QCOMPARE(bicim("G2"), QStringLiteral("General|left|Calibri|11|ince|"));
        QCOMPARE(bicim("H2"), QStringLiteral("#,##0.00|right|Calibri|11|ince|"));
        QCOMPARE(bicim("I2"), QStringLiteral("#,##0.00|right|Calibri|11|ince|"));

        // The choices are kept, the last run is recorded.
        QCOMPARE(ayar_oku(FIRMA), (Json{{"karsi_kod", "331.01"}, {"karsi_ad", "ORTAK AHMET"}, {"kasa", "100.01"},
                                        {"aciklama", "{karsi} {tarih}"}, {"belge_turu", "MF"}}));
        const Json son = gecmis::hesap_oku(f_->dizin(), {}, gecmis::KASA, true);
        // The total is 5000 + 27000 + 2000 = 34000.
        QCOMPARE(fis_ortak::json_metin(son["ozet"]), QStringLiteral("3 düzeltme · 34.000,00 TL · 100.01 → 331.01"));
        QCOMPARE(fis_ortak::json_metin(son["donem"]), QStringLiteral("2026-01_2026-03"));

        // Listed as a working voucher; archived it leaves the working area with the analysis;
        // produced again it returns, into the same file.
        QVERIFY(sonuc_kaydet(FIRMA, A));
        QCOMPARE(calisan_fisler(FIRMA).size(), 1);
        QCOMPARE(calisan_fisler(FIRMA).first().tur, QStringLiteral("kasa"));
        QCOMPARE(gecmise_al(FIRMA), 1);
        QVERIFY(calisan_fisler(FIRMA).isEmpty());
        QCOMPARE(gecmis_sayisi(FIRMA), 1);
        QVERIFY(!sonuc_oku(FIRMA).first);
        QVERIFY(QFileInfo::exists(yol));  // archiving moves nothing
        // Archiving a second time finds no working voucher and says so instead of returning 0.
        QCOMPARE(yakala<MotorHatasi>([&] { gecmise_al(FIRMA); }),
                 QStringLiteral("Geçmişe alınacak kasa fişi yok — önce 'Fişleri Oluştur' ile fişi üretin."));
        QCOMPARE(fis_uret(FIRMA, A, "331.01", "ORTAK AHMET", {}, {}), yol);
        QCOMPARE(calisan_fisler(FIRMA).size(), 1);
        // The same file is either working or archived. Producing it again brings it back to the
        // working list, so the archive count falls from 1 to 0.
        QCOMPARE(gecmis_sayisi(FIRMA), 0);
        QCOMPARE(QDir(rapor()).entryList({"*.xlsx"}), QStringList{"KASALI_kasa_duzeltme_2026-01_2026-03.xlsx"});
    }

    void fis_sinirlari() {
        KasaAnaliz A = ocak_mart();
        // A counter-account refused with its reason, the file untouched.
        QCOMPARE(yakala<MotorHatasi>([&] { fis_uret(FIRMA, A, "331", "ORTAKLAR", {}, {}); }),
                 QStringLiteral("331 BAŞLIK hesap (altında kırılım var) — yaprak seçin."));
        QCOMPARE(yakala<MotorHatasi>([&] { fis_uret(FIRMA, A, "153.01", "MAL", {}, {}); }),
                 QStringLiteral("TDHP: 153.01 hesabına fişten doğrudan yazılamaz."));

        // More vouchers than Velon takes: one per month, so only a hand-made analysis gets there.
        KasaAnaliz C = A;
        C.duzeltmeler.clear();
        // i / 12 advances the year and i % 12 the month, so the 51 corrections run from January
        // 2026 to March 2030, one in each month, and give 51 vouchers.
        for (int i = 0; i < 51; ++i) C.duzeltmeler.append({QDate(2026 + i / 12, i % 12 + 1, 5), -1, 1000, 999, false, false});
        // The period end has to cover the added months, since voucher dates depend on it.
        C.bit = QDate(2030, 12, 31);
        QCOMPARE(yakala<MotorHatasi>([&] { fis_uret(FIRMA, C, "331.01", "ORTAK", {}, {}); }),
                 QStringLiteral("51 fiş çıkıyor — Velon bir dosyada en çok 50 fiş alır; tarih aralığını daraltın."));

        // The output held by another program: the sentence, and the earlier voucher stays whole.
        const QString yol = fis_uret(FIRMA, A, "331.01", "ORTAK", {}, {});
        const QByteArray once = oku(yol);
        altyapi::tutulan_yol_kancasi(yol);
        // The amount is changed to 6000 so that a write that did go through would alter the file;
        // with equal contents the byte comparison at the end would prove less.
        QCOMPARE(yakala<MotorHatasi>([&] { fis_uret(FIRMA, elle_ayarla(A, "2026-01-10", 6000), "331.01", "ORTAK", {}, {}); }),
                 QStringLiteral("Çıktı dosyası başka bir programda açık (Excel?): %1 — kapatıp tekrar deneyin.")
                     .arg(QDir::toNativeSeparators(yol)));
        altyapi::tutulan_yol_kancasi({});
        // The hold is lifted first, and then the earlier voucher must be there byte for byte.
        QCOMPARE(oku(yol), once);
    }

    void iki_kasa_iki_dosya() {
        plan(true);
        const KasaAnaliz A = ocak_mart();
        muavin_yaz(muavin("sube.xlsx"), 0, gunler({"20.01 -300"}), "100.02 ŞUBE KASA");
        KasaAnaliz B = kasa_analiz(muavin("sube.xlsx"), g("01.01"), g("15.03"), "100.02");
        // Set to 300 in place of the automatic 1000, this day closes at exactly 0.
        B = elle_ayarla(B, "2026-01-20", 300);
        B.duzeltmeler.append({g("10.03"), 0, 1000, 1000, false, false});  // a second month for the same period
        const QString a = fis_uret(FIRMA, A, "331.01", "ORTAK", {}, {});
        const QString b = fis_uret(FIRMA, B, "331.01", "ORTAK", {}, {});
        // With two cash accounts in the chart the account code is added to the name. Without it
        // both runs would have the same file name, and the second voucher would replace the first.
        QCOMPARE(QFileInfo(a).fileName(), QStringLiteral("KASALI_kasa_duzeltme_2026-01_2026-03__100.01.xlsx"));
        QCOMPARE(QFileInfo(b).fileName(), QStringLiteral("KASALI_kasa_duzeltme_2026-01_2026-03__100.02.xlsx"));
        QVERIFY(QFileInfo::exists(a) && QFileInfo::exists(b));
        QCOMPARE(calisan_fisler(FIRMA).size(), 2);
    }

    void yarim_arsiv_analizi_korur() {
        // A history store that cannot be written: no voucher is archived, so the analysis with its
        // manual amounts stays.
        KasaAnaliz A = elle_ayarla(ocak_mart(), "2026-01-10", 4500);
        fis_uret(FIRMA, A, "331.01", "ORTAK", {}, {});
        QVERIFY(sonuc_kaydet(FIRMA, A));
        // A folder in the place of the history file makes writing it fail on any platform, without
        // touching permissions.
        QVERIFY(QDir().mkpath(rapor("gecmis.json")));
        // The failure is reported as 0 archived vouchers and not as an exception, so the caller
        // has to look at the count.
        QCOMPARE(gecmise_al(FIRMA), 0);
        const auto B = sonuc_oku(FIRMA).first;
        QVERIFY(B);
        // The manual amounts exist nowhere but in the stored analysis, so it may be removed after
        // a successful archiving and not before.
        QCOMPARE(B->elle, A.elle);
        QCOMPARE(calisan_fisler(FIRMA).size(), 1);
    }
};

// Needs no display. The moc include must follow because the test class with Q_OBJECT is defined in
// this source file.
QTEST_GUILESS_MAIN(TstHesapKontrol)
#include "tst_hesap_kontrol.moc"
