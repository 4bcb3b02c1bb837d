// Balance check against Velon: the statement's period (chosen months, the production
// selection, out-of-range months, the overdraft floor), the months of the newest voucher,
// our vouchers' effect (every bank and overdraft voucher of the company, repeated lines,
// unreadable files, transfers written in both banks' vouchers), Velon's figures from
// sub-ledgers with and without header and data, the check's states and sentences, and the
// record file.
#include "Altyapi/xlsx_yazici.h"
#include "Banka_Aktarim/uretim.h"
#include "Cekirdek/banka/bakiye_kontrolu.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/fis_yazici.h"
#include "destek/banka_fikstur.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/gunluk_toplayici.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace cekirdek;
using namespace cekirdek::bakiye_kontrolu;
using altyapi::HucreDegeri;
using altyapi::Json;
using test_destek::EkstreSatiri;
using test_destek::FirmaKurucu;
using test_destek::Hareket3;

namespace {

// FIRMA and ANA are the defaults of nearly every case: a call with an empty rule path reaches the
// rule file of ANA. EK is reached only when the path of EK_KURAL is passed along.
const QString FIRMA = QStringLiteral("ORNEK");
const QString ANA = QStringLiteral("102.01.001");
const QString EK = QStringLiteral("102.01.002");
const QString EK_KURAL = QStringLiteral("banka_aktarim_kurallari_ek.json");

// The warning for a period without the account's own voucher. Cases compare it whole, as a list
// element, so a change of one character in the program's text shows up here.
const QString KENDI_FIS_YOK = QStringLiteral(
    "Bu hesabın bu dönem için üretilmiş fişi bulunamadı — önce 'Aktarımı Çalıştır' ile fişi üretin.");
const QString KMH_UYARI = QStringLiteral(
    "Hesapta ek hesap (KMH) kullanımı var — ekstrenin eksi kısmı krediye (300) ait sayıldı, 102'nin olması gereken "
    "bakiyesi sıfırın altına inmez.");

// Builds a date from "dd.MM" and a year. Text that is no calendar date gives an invalid QDate
// without a failure, so a typing slip in a fixture surfaces only in a later comparison.
QDate g(const QString& gun_ay, int yil = 2026) {
    return QDate::fromString(gun_ay + u'.' + QString::number(yil), QStringLiteral("dd.MM.yyyy"));
}

// The statement used by most cases: January to June 2026 from an opening of 1.000,00.
QList<EkstreSatiri> alti_ay() {
    // The running balance behind the expected figures: 1.100,00 after 10.01, 1.050,00 after 20.02,
    // 1.250,00 after 15.03, 1.225,00 after 31.03, 1.525,00 after 05.04, 1.425,00 after 20.05 and
    // 1.500,00 after 30.06. Changing one amount shifts the balances after it and with them the
    // rows of donem_data.
    return FirmaKurucu::zincir(1000.0, {{g("10.01"), "TAHSILAT", 100.0},
                                        {g("20.02"), "KIRA", -50.0},
                                        {g("15.03"), "TAHSILAT", 200.0},
                                        {g("31.03"), "MASRAF", -25.0},
                                        {g("05.04"), "TAHSILAT", 300.0},
                                        {g("20.05"), "KIRA", -100.0},
                                        {g("30.06"), "TAHSILAT", 75.0}});
}

// Puts the checked figures of a period into one line, so that a single comparison shows all that
// differ. Amounts go through altyapi::para and are compared as printed, for example 1.225,00.
QString donem_metni(const Donem& d) {
    return QStringLiteral("%1..%2 acilis=%3 kapanis=%4 net=%5 hareket=%6 secili=%7 kmh=%8")
        .arg(d.bas.toString(Qt::ISODate), d.bit.toString(Qt::ISODate), altyapi::para(d.ekstre_acilis),
             altyapi::para(d.ekstre_kapanis), altyapi::para(d.ekstre_net), QString::number(d.hareket),
             d.secili ? "1" : "0", d.kmh ? "1" : "0");
}

// The error sentence of `is`, or empty text when it does not fail with an input error.
template <class F>
QString deger_hatasi(F&& is) {
    // Only DegerHatasi is turned into text. Another exception, such as the engine's MotorHatasi,
    // passes through and fails the calling test, which keeps the two kinds of error apart.
    try {
        is();
    } catch (const DegerHatasi& e) {
        return e.cumle();
    }
    return {};
}

// One line of a voucher fixture: "<document no or -> <dd.mm> <amount on the account> [code]".
// The account gets debit for a positive amount, credit for a negative one; a counter line on
// the pending account keeps the document balanced.
QList<fis_ortak::FisSatiri> fis_satirlari(const QStringList& tanimlar) {
    // Each definition needs at least its first three fields, since p[1] and p[2] are read without
    // a size check. The voucher number counts definitions, not lines, so both lines of a pair
    // share one F number.
    QList<fis_ortak::FisSatiri> l;
    int sira = 0;
    for (const QString& t : tanimlar) {
        const QStringList p = t.split(u' ', Qt::SkipEmptyParts);
        const QString evrak = p[0] == "-" ? QString() : p[0];
        const QDate gun = g(p[1]);
        const double tutar = p[2].toDouble();
        const QString kod = p.size() > 3 ? p[3] : ANA;
        const QString fis_no = QStringLiteral("F%1").arg(++sira);
        // For "E2 12.04 -200" this line puts a credit of 200 on 102.01.001 and the next one a
        // debit of 200 on 320.99. A fourth field replaces only the account of this line; that is
        // how cases write a line for a foreign account.
        l.append({fis_no, gun, "NİSAN BANKA HAREKETLERİ", kod, evrak, gun, "HAREKET", tutar > 0 ? tutar : 0.0,
                  tutar < 0 ? -tutar : 0.0, "BN"});
        l.append({fis_no, gun, "NİSAN BANKA HAREKETLERİ", "320.99", evrak, gun, "HAREKET", tutar < 0 ? -tutar : 0.0,
                  tutar > 0 ? tutar : 0.0, "BN"});
    }
    return l;
}

// One sub-ledger row: the date cell (a date, or nothing), type, description, debit, credit.
struct MuavinSatir {
    // Text that does not parse as a date is written as an empty cell, which is how the rows
    // without a readable date are made.
    QString tarih;  // dd.mm.yyyy or empty
    QString tip;
    QString aciklama;
    double borc = 0;
    double alacak = 0;
};

// Velon's sub-ledger layout: title, account line, date range, then (with `baslik`) the column
// header, the carried-forward row, the rows and the footers; without `baslik` only the heading
// lines and the raw `ham` cells below them.
QString muavin_yaz(const QString& yol, bool baslik, double devir, const QList<MuavinSatir>& satirlar,
                   const QString& hesap = QStringLiteral("102.01.001 ANA BANKA"), const QList<HucreDegeri>& ham = {}) {
    // The download folder does not exist in a fresh temporary root, so it is made before the
    // workbook is saved.
    QDir().mkpath(QFileInfo(yol).absolutePath());
    altyapi::XlsxYazici k;
    const int s = k.sayfa_ekle(QStringLiteral("Muavin Defter"));
    k.yaz(s, 1, 1, HucreDegeri::metin(QStringLiteral("MUAVİN DEFTER")));
    k.yaz(s, 2, 1, HucreDegeri::metin(hesap));
    k.yaz(s, 3, 1, HucreDegeri::metin(QStringLiteral("TARİH ARALIĞI")));
    k.yaz(s, 3, 3, HucreDegeri::metin(QStringLiteral("01.01.2026 - 30.04.2026")));
    int r = 5;
    if (baslik) {
        k.satir_yaz(s, r++, {HucreDegeri::metin("TARİH"), HucreDegeri::metin("TİP"), HucreDegeri::metin("FİŞ NO"),
                             HucreDegeri::metin("AÇIKLAMA"), HucreDegeri::metin("BORÇ"), HucreDegeri::metin("ALACAK")});
        // The signed carried-forward amount is split over two columns: 1000 goes to the debit
        // column, -500 becomes 500 in the credit column, and 0 leaves both at zero.
        k.satir_yaz(s, r++, {HucreDegeri(), HucreDegeri(), HucreDegeri(), HucreDegeri::metin("Nakli Yekün:"),
                             HucreDegeri::sayi(devir > 0 ? devir : 0.0), HucreDegeri::sayi(devir < 0 ? -devir : 0.0)});
        int n = 0;
        for (const MuavinSatir& m : satirlar) {
            const QDate t = QDate::fromString(m.tarih, QStringLiteral("dd.MM.yyyy"));
            k.satir_yaz(s, r++, {t.isValid() ? HucreDegeri::tarih(t) : HucreDegeri(), HucreDegeri::metin(m.tip),
                                 HucreDegeri::metin(QString::number(++n)), HucreDegeri::metin(m.aciklama),
                                 HucreDegeri::sayi(m.borc), HucreDegeri::sayi(m.alacak)});
        }
        k.satir_yaz(s, r++, {HucreDegeri::metin("Genel Toplam:")});
    }
    // Raw cells go one below the other into the first column. Without a header they are all that
    // stands below the heading lines, so they alone decide whether the file counts as empty or as
    // an unknown layout.
    for (const HucreDegeri& h : ham) k.yaz(s, r++, 1, h);
    // A failed save is reported as an empty path, which the caller must check before reading the
    // file.
    if (!k.kaydet(yol)) return {};
    return yol;
}

// A period put together by hand, without a statement: reading the sub-ledger is tested with
// nothing but the account and the two bounds, and the other fields keep their defaults.
Donem nisan_donemi() {
    Donem d;
    d.hesap_kodu = ANA;
    d.bas = g("01.04");
    d.bit = g("30.04");
    return d;
}

} // namespace

// Both types are elements of list columns in velon_muavinden_data, and QFETCH can only fetch types
// known to Qt's meta-type system. The macro has to stand outside every namespace, hence its place
// after the unnamed one.
Q_DECLARE_METATYPE(MuavinSatir)
Q_DECLARE_METATYPE(HucreDegeri)

class TstBakiyeKontrolu : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // Built on the folder owned by kok_, so it has to go first. Declaring it after kok_ gives the
    // same order on destruction as cleanup() does by hand.
    std::unique_ptr<FirmaKurucu> f_;

    // Without a name this is the voucher folder itself, which init() creates; with a name it is a
    // file in it.
    QString rapor(const QString& ad = {}) const { return QDir(f_->dizin() + "/Fis_Raporu").filePath(ad); }

    // The main account's rule file with `ayarlar` merged in.
    void ana_kural(const Json& ayarlar = Json::object()) {
        // Starts from the complete rule and overwrites only the given keys under "ayarlar", so the
        // rest of the settings stays as in the default. donem() uses this to add a production
        // selection such as donem_aylari.
        Json k = FirmaKurucu::ana_kural(ANA, "Ana Banka - TR000006400000000000000001", "320.99", FIRMA);
        for (auto it = ayarlar.begin(); it != ayarlar.end(); ++it) k["ayarlar"][it.key()] = it.value();
        f_->kural_yaz(k);
    }

    // Writes Fis_Raporu/<ad>: a voucher of the given lines, or "!" for bytes no workbook reader
    // opens.
    void fis(const QString& ad, const QStringList& satirlar) {
        // Only a list holding exactly "!" means a damaged file. The bytes are written under the
        // real voucher name, so the program picks the file by its name and fails when it opens it.
        if (satirlar == QStringList{"!"}) {
            f_->dosya_yaz("Fis_Raporu/" + ad, "bozuk dosya, çalışma kitabı değil");
            return;
        }
        fis_ortak::FisYazmaAyari ayar;
        ayar.evrak_dengesi = false;
        fis_ortak::fis_yaz(rapor(ad), fis_satirlari(satirlar), ayar);
    }

    // Voucher files given as "<name>|<line>|<line>…".
    void fisler(const QStringList& tanimlar) {
        // The first part is the file name, the rest are its lines; "name|!" therefore arrives in
        // fis() as the damaged-file marker. Neither names nor lines may contain the separator.
        for (const QString& t : tanimlar) {
            QStringList p = t.split(u'|');
            const QString ad = p.takeFirst();
            fis(ad, p);
        }
    }

private Q_SLOTS:
    // QtTest runs this before each data row as well, so every row starts from a new company with
    // both rule files, an existing but empty voucher folder and no statement. The temporary root
    // must be valid first, because the company is created below it.
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        QVERIFY(kok_->gecerli());
        ayarlar::uygula();
        f_ = std::make_unique<FirmaKurucu>(kok_->veri_koku(), FIRMA);
        QVERIFY(QDir().mkpath(rapor()));
        f_->plan_yaz(test_destek::KUCUK_PLAN);
        ana_kural();
        f_->kural_yaz(FirmaKurucu::ana_kural(EK, "Ek Banka - TR000006200000000000000002", "320.99", FIRMA, "02"),
                      EK_KURAL);
    }

    void cleanup() {
        // The next row uses the same voucher names with other contents, so what fis_ortak has
        // cached must not outlive this one. The company object is released before the root it lies
        // in.
        fis_ortak::onbellekleri_dus();
        f_.reset();
        kok_.reset();
    }

    void ay_adi_data() {
        // A single-digit month is accepted, while text that names no month, such as "2026-13",
        // comes back unchanged instead of raising an error.
        QTest::addColumn<QString>("ay");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("nisan") << "2026-04" << "Nisan 2026";
        QTest::newRow("şubat") << "2026-02" << "Şubat 2026";
        QTest::newRow("ağustos tek haneli") << "2026-8" << "Ağustos 2026";
        QTest::newRow("aralık") << "2025-12" << "Aralık 2025";
        QTest::newRow("on üçüncü ay") << "2026-13" << "2026-13";
        QTest::newRow("ay değil") << "Nisan" << "Nisan";
        QTest::newRow("boş") << "" << "";
    }
    void ay_adi() {
        QFETCH(QString, ay);
        QFETCH(QString, beklenen);
        // The namespace has to be spelled out: inside the class the slot of the same name hides
        // the function brought in by the using directive, and the slot takes no argument. The same
        // holds for donem, fis_hareketi, fis_aylari and velon_muavinden below.
        QCOMPARE(bakiye_kontrolu::ay_adi(ay), beklenen);
    }

    // The requested range starts on 1 January although the period starts on 01.04: the rows before
    // the period are needed to build up the opening balance. That balance belongs to the day
    // before the period, here 31.03.
    void muavin_araligi_velon_bicimi() {
        Donem d;
        d.bas = g("01.04");
        d.bit = g("30.06");
        QCOMPARE(muavin_araligi(d), (std::pair<QString, QString>{"01/01/2026", "30/06/2026"}));
        QCOMPARE(d.bas_ay(), QStringLiteral("2026-04"));
        QCOMPARE(d.bit_ay(), QStringLiteral("2026-06"));
        QCOMPARE(d.onceki_gun(), g("31.03"));
    }

    void donem_data() {
        QTest::addColumn<QString>("ayarlar");
        QTest::addColumn<QString>("bas_ay");
        QTest::addColumn<QString>("bit_ay");
        QTest::addColumn<QString>("beklenen");  // donem_metni, or the input error's sentence

        // The overdraft flag is fixed at 0, because the balance of alti_ay() never falls below
        // zero.
        const QString B = "%1..%2 acilis=%3 kapanis=%4 net=%5 hareket=%6 secili=%7 kmh=0";
        // The opening is the balance after 31.03, and 300 - 100 + 75 gives the net of 275,00. The
        // next row asks for the same months in reverse order and must give the same period.
        QTest::newRow("nisan-haziran") << "{}" << "2026-04" << "2026-06"
                                       << B.arg("2026-04-01", "2026-06-30", "1.225,00", "1.500,00", "275,00", "3", "1");
        QTest::newRow("ters çift çevrilir") << "{}" << "2026-06" << "2026-04"
                                            << B.arg("2026-04-01", "2026-06-30", "1.225,00", "1.500,00", "275,00", "3", "1");
        // A missing end is filled from the statement: here the last month it covers, in the next
        // row its first month. Chosen months are whole months, so that row starts on 01.01
        // although the first movement is on 10.01.
        QTest::newRow("yalnız ilk ay") << "{}" << "2026-04" << ""
                                       << B.arg("2026-04-01", "2026-06-30", "1.225,00", "1.500,00", "275,00", "3", "1");
        QTest::newRow("yalnız son ay") << "{}" << "" << "2026-02"
                                       << B.arg("2026-01-01", "2026-02-28", "1.000,00", "1.050,00", "50,00", "2", "1");
        // A month after the last movement is allowed: no movement, and the last balance of
        // 1.500,00 stands at both ends. Months before the statement are refused in the next row.
        QTest::newRow("ekstrenin sonundan sonra") << "{}" << "2026-07" << "2026-07"
                                                  << B.arg("2026-07-01", "2026-07-31", "1.500,00", "1.500,00", "0,00", "0", "1");
        QTest::newRow("ekstreden önce")
            << "{}" << "2025-10" << "2025-12"
            << "Seçilen dönem ekstrenin kapsamı dışında — ekstre Ocak 2026 ile Haziran 2026 arasını kapsıyor.";
        QTest::newRow("geçersiz ay") << "{}" << "2026-13" << ""
                                     << "Geçersiz ay: 2026-13 — ay YYYY-AA biçiminde yazılır (ör. 2026-04).";
        // Without any selection the bounds are the days of the first and last movement, not the
        // ends of their months, and the period is marked as not selected.
        QTest::newRow("seçim yok") << "{}" << "" << ""
                                   << B.arg("2026-01-10", "2026-06-30", "1.000,00", "1.500,00", "500,00", "7", "0");
        // A selection from the production settings is also cut to its movements. May and June
        // start on 20.05, so the opening is the 1.525,00 left by 05.04, and -100 + 75 gives
        // -25,00.
        QTest::newRow("üretim ayları") << R"({"donem_aylari":["2026-05","2026-06"]})" << "" << ""
                                       << B.arg("2026-05-20", "2026-06-30", "1.525,00", "1.500,00", "-25,00", "2", "1");
        // The range runs to 30.04, but the last movement inside it is on 05.04, so the period ends
        // there. The first day counts: 200 - 25 + 300 gives 475,00 from an opening of 1.050,00.
        QTest::newRow("üretim tarih aralığı") << R"({"tarih_araligi":{"bas":"2026-03-15","bit":"2026-04-30"}})" << "" << ""
                                              << B.arg("2026-03-15", "2026-04-05", "1.050,00", "1.525,00", "475,00", "3", "1");
        // A production selection that meets no movement is an input error, unlike a month chosen
        // in the call that lies after the statement.
        QTest::newRow("seçimde hareket yok") << R"({"donem_aylari":["2026-09"]})" << "" << ""
                                             << "Seçili dönemde ekstrede hiç hareket yok.";
        // The months passed in the call win over the rule file: May is set there, but only
        // January's single movement of 100,00 is counted.
        QTest::newRow("seçilen aylar üretim seçimini geçer") << R"({"donem_aylari":["2026-05"]})" << "2026-01" << "2026-01"
                                                             << B.arg("2026-01-01", "2026-01-31", "1.000,00", "1.100,00", "100,00", "1", "1");
    }
    void donem() {
        QFETCH(QString, ayarlar);
        QFETCH(QString, bas_ay);
        QFETCH(QString, bit_ay);
        QFETCH(QString, beklenen);
        ana_kural(Json::parse(ayarlar.toStdString()));
        f_->ekstre_yaz(alti_ay());
        QString hata;
        Donem d;
        try {
            d = bakiye_kontrolu::donem(FIRMA, {}, bas_ay, bit_ay);
        } catch (const DegerHatasi& e) {
            hata = e.cumle();
        }
        // An expected sentence and an expected period share one column. A row that fails
        // unexpectedly, or succeeds unexpectedly, therefore ends in a mismatch rather than passing
        // unnoticed.
        if (!hata.isEmpty()) {
            QCOMPARE(hata, beklenen);
            return;
        }
        QCOMPARE(donem_metni(d), beklenen);
        QCOMPARE(d.hesap_kodu, ANA);
        QCOMPARE(d.hesap_adi, QStringLiteral("Ana Banka"));
        QCOMPARE(d.ek, QString());
        // The month list covers the whole statement, whatever part of it was chosen, so it is the
        // same for each successful row.
        QCOMPARE(d.aylar, (QStringList{"2026-01", "2026-02", "2026-03", "2026-04", "2026-05", "2026-06"}));
        // The counter holds how often each pair of day and amount occurs within the period. Its
        // counts must add up to the number of movements, so movements outside the period may not
        // slip in.
        int sayilan = 0;
        for (const auto& [anahtar, adet] : d.sayac) sayilan += adet;
        QCOMPARE(sayilan, d.hareket);
    }

    void donem_ek_hesap_ve_eksik_girdiler() {
        // The extra account's statement lies in its own folder; its output suffix is its code.
        f_->ekstre_yaz(FirmaKurucu::zincir(500.0, {{g("02.04"), "EFT", -100.0}}),
                       "Banka_Ekstresi/102.01.002/hareketler.xlsx");
        const Donem d = bakiye_kontrolu::donem(FIRMA, f_->dizin() + "/Firma_Ozel_Kurallar/" + EK_KURAL);
        QCOMPARE(d.hesap_kodu, EK);
        QCOMPARE(d.ek, EK);
        QCOMPARE(donem_metni(d), QStringLiteral("2026-04-02..2026-04-02 acilis=500,00 kapanis=400,00 net=-100,00 "
                                                "hareket=1 secili=0 kmh=0"));
        // Amounts in the key are whole hundredths, -100,00 being -10000, so equal amounts meet in
        // one entry without floating-point differences.
        QCOMPARE(d.sayac, (std::map<GunTutar, int>{{{g("02.04"), -10000}, 1}}));

        // The main account has no statement: the engine's stop reaches the caller.
        try {
            // Must run while only the extra account has a statement. It also shows that a file in
            // the extra account's folder is not taken for the main account.
            bakiye_kontrolu::donem(FIRMA);
            QFAIL("ekstresiz dönem");
        } catch (const MotorHatasi& e) {
            QVERIFY2(e.cumle().startsWith("HATA: banka ekstresi bulunamadı"), qPrintable(e.cumle()));
        }
        // A statement without movements is an input error.
        f_->ekstre_yaz({});
        QCOMPARE(deger_hatasi([&] { bakiye_kontrolu::donem(FIRMA); }), QStringLiteral("Ekstrede hareket okunamadı."));
    }

    void kmh_tabani_data() {
        QTest::addColumn<bool>("ek_sutunu");
        QTest::addColumn<QString>("ay");
        QTest::addColumn<QString>("beklenen");
        const QString B = "%1..%2 acilis=%3 kapanis=%4 net=%5 hareket=1 secili=1 kmh=%6";
        // The balance runs from 100 to -200 on 10.01, to 300 on 10.02 and to 350 on 10.04.
        // February opens at -200, which is raised to 0,00, so the net is 300,00 although the
        // movement itself was 500.
        QTest::newRow("eksi bakiye dönemde") << false << "2026-02"
                                             << B.arg("2026-02-01", "2026-02-28", "0,00", "300,00", "300,00", "1");
        // April never goes below zero, yet the flag is set, because the overdraft is looked for in
        // the whole statement and not only in the chosen period.
        QTest::newRow("eksi bakiye dönem dışında") << false << "2026-04"
                                                   << B.arg("2026-04-01", "2026-04-30", "300,00", "350,00", "50,00", "1");
        // Here the balance column itself stays at 0 or above, so only the -200 in the overdraft
        // column can reveal the overdraft.
        QTest::newRow("ek hesap sütunu") << true << "2026-04"
                                         << B.arg("2026-04-01", "2026-04-30", "300,00", "350,00", "50,00", "1");
    }
    void kmh_tabani() {
        QFETCH(bool, ek_sutunu);
        QFETCH(QString, ay);
        QFETCH(QString, beklenen);
        // With an overdraft column the bank shows the used loan there and the balance at 0.
        const QList<EkstreSatiri> satirlar =
            ek_sutunu ? QList<EkstreSatiri>{{g("10.01"), "CEK ODEMESI", -300.0, 0.0, -200.0},
                                            {g("10.02"), "TAHSILAT", 500.0, 300.0, 0.0},
                                            {g("10.04"), "TAHSILAT", 50.0, 350.0, 0.0}}
                      : FirmaKurucu::zincir(100.0, {{g("10.01"), "CEK ODEMESI", -300.0},
                                                    {g("10.02"), "TAHSILAT", 500.0},
                                                    {g("10.04"), "TAHSILAT", 50.0}});
        f_->ekstre_yaz(satirlar, "Banka_Ekstresi/hesap_hareketleri.xlsx", ek_sutunu);
        fis("ORNEK_banka_aktarim_2026-04.xlsx", {"E1 10.04 50"});
        // The opening of 0.0 only lets the check run; this case looks at the period and the
        // overdraft warning, not at the state.
        const Sonuc S = kontrol(FIRMA, {}, 0.0, KAYNAK_ELLE, std::nullopt, {}, ay, ay);
        QCOMPARE(donem_metni(S.donem), beklenen);
        QVERIFY(!S.uyarilar.isEmpty());
        // The overdraft notice has to close the list, whichever warnings come before it.
        QCOMPARE(S.uyarilar.last(), KMH_UYARI);
    }

    void kontrol_durumu_data() {
        QTest::addColumn<QString>("velon");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<double>("velon_acilis");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("ozet");
        // The statement stands at 100 on 31.03 and at 150 on 30.04. An opening of 100 plus
        // vouchers of 50 reaches 150, so both the opening and the movement agree.
        QTest::newRow("tutuyor")
            << "100,00" << QStringList{"E1 10.04 50"} << 100.0 << TUTUYOR
            << "TUTUYOR — Velon 31.03.2026 bakiyesi 100,00 TL + fişlerimiz 50,00 TL = 150,00 TL, ekstrenin 30.04.2026 "
               "bakiyesiyle birebir aynı.";
        // The vouchers match the movement of 50 and only the opening is off, by 0 - 100 = -100.
        // This is a state of its own, not a failure of the period.
        QTest::newRow("yalnız açılış farklı")
            << "0,00" << QStringList{"E1 10.04 50"} << 0.0 << DONEM_TUTUYOR
            << "BU DÖNEMİN FİŞLERİ TUTUYOR — fişlerimiz 50,00 TL = ekstrenin 01.04.2026 – 30.04.2026 hareketi. Yalnız "
               "açılış farklı: Velon'daki 31.03.2026 bakiyesi 0,00 TL, ekstre 100,00 TL (fark -100,00 TL). Önceki "
               "dönemler Velon'a toplu/farklı işlendiyse bu fark beklenir; bu dönemin fişlerini etkilemez.";
        // The opening agrees, but 100 + 30 is 130 against 150. The sentence must blame the
        // period's vouchers and not the opening.
        QTest::newRow("hareket eksik")
            << "100" << QStringList{"E1 10.04 30"} << 100.0 << TUTMUYOR
            << "TUTMUYOR — 30.04.2026 sonu beklenen 130,00 TL, ekstre 150,00 TL (fark -20,00 TL). açılış tutuyor (Velon "
               "31.03.2026 = ekstre) · DÖNEM HAREKETİ TUTMUYOR: fişlerimiz ekstreden -20,00 TL farklı — bu dönemin "
               "fişlerinde eksik var (karşı bankanın fişi üretilmemiş ya da fiş elle değiştirilmiş olabilir)";
        // Both parts are off and their differences add up: -1.334,56 from the opening and -50,00
        // from the missing voucher give -1.384,56. The row also covers a typed amount with minus
        // sign, thousands dot and decimal comma.
        QTest::newRow("yazılan eksi bakiye, fiş yok")
            << "-1.234,56" << QStringList{} << -1234.56 << TUTMUYOR
            << "TUTMUYOR — 30.04.2026 sonu beklenen -1.234,56 TL, ekstre 150,00 TL (fark -1.384,56 TL). AÇILIŞ TUTMUYOR: "
               "Velon'daki 31.03.2026 bakiyesi ekstreden -1.334,56 TL farklı — önceki dönemlerde Velon'da eksik/fazla "
               "kayıt var · DÖNEM HAREKETİ TUTMUYOR: fişlerimiz ekstreden -50,00 TL farklı — bu dönemin fişlerinde "
               "eksik var (karşı bankanın fişi üretilmemiş ya da fiş elle değiştirilmiş olabilir)";
    }
    void kontrol_durumu() {
        QFETCH(QString, velon);
        QFETCH(QStringList, satirlar);
        QFETCH(double, velon_acilis);
        QFETCH(QString, durum);
        QFETCH(QString, ozet);
        f_->ekstre_yaz(FirmaKurucu::zincir(0.0, {{g("15.03"), "TAHSILAT", 100.0}, {g("10.04"), "TAHSILAT", 50.0}}));
        if (!satirlar.isEmpty()) fis("ORNEK_banka_aktarim_2026-04.xlsx", satirlar);
        // The opening is passed as typed text, so reading it is part of the check. The empty time
        // argument makes the check stamp the result itself.
        const Sonuc S = kontrol(FIRMA, {}, velon, KAYNAK_ELLE, std::nullopt, {}, "2026-04", "2026-04");
        QCOMPARE(S.velon_acilis, velon_acilis);
        QCOMPARE(S.durum(), durum);
        QCOMPARE(S.ozet(), ozet);
        // The two flags separate three states: both are true for TUTUYOR, only the second for
        // DONEM_TUTUYOR, and neither for TUTMUYOR.
        QCOMPARE(S.tutuyor(), durum == TUTUYOR);
        QCOMPARE(S.donem_tutuyor(), durum != TUTMUYOR);
        QCOMPARE(S.uyarilar.contains(KENDI_FIS_YOK), satirlar.isEmpty());
        // Without a period net from Velon its closing balance is unknown and must stay empty
        // rather than repeat the opening.
        QCOMPARE(S.velon_kapanis(), std::nullopt);
        QCOMPARE(S.kaynak, KAYNAK_ELLE);
        // The stamp comes from the clock, so only its form can be checked.
        QVERIFY2(QRegularExpression(R"(^\d\d\.\d\d\.\d{4} \d\d:\d\d$)").match(S.velon_tarih).hasMatch(),
                 qPrintable(S.velon_tarih));
    }

    void kontrol_girdi_hatalari_data() {
        // The kind tells which alternative of AcilisGirdisi the test builds. Nothing given and an
        // empty text are different inputs with different sentences.
        QTest::addColumn<int>("tur");  // 0 nothing, 1 text, 2 number
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("hata");
        const QString okunamadi =
            QStringLiteral("Velon bakiyesi okunamadı — örnek yazım: 125.430,50 (alacak bakiyesi için eksi).");
        QTest::newRow("değer yok") << 0 << ""
                                   << "Velon'daki dönem başı bakiyesi yok — 'Velon'dan Al' deyin ya da kutuya yazın.";
        QTest::newRow("boş kutu") << 1 << "" << okunamadi;
        const QString ornek = QStringLiteral(" — örnek yazım: 125.430,50 (alacak bakiyesi için eksi).");
        QTest::newRow("yalnız eksi") << 1 << "-" << QStringLiteral("Tutar anlaşılamadı: -") + ornek;
        QTest::newRow("yazı") << 1 << "yüz lira" << QStringLiteral("Tutar anlaşılamadı: yüz lira") + ornek;
        // A slip is never checked as another balance ("12abc" is not 12).
        QTest::newRow("harf karışmış") << 1 << "12abc" << QStringLiteral("Tutar anlaşılamadı: 12abc") + ornek;
        QTest::newRow("iki virgül") << 1 << "12,345,6" << QStringLiteral("Tutar anlaşılamadı: 12,345,6") + ornek;
        // A number can be unusable too: NaN must be stopped like an empty box, because every
        // comparison with it would be false.
        QTest::newRow("sayı değil") << 2 << "" << okunamadi;
    }
    void kontrol_girdi_hatalari() {
        QFETCH(int, tur);
        QFETCH(QString, metin);
        QFETCH(QString, hata);
        f_->ekstre_yaz(alti_ay());
        const AcilisGirdisi girdi = tur == 0   ? AcilisGirdisi{}
                                    : tur == 1 ? AcilisGirdisi{metin}
                                               : AcilisGirdisi{std::nan("")};
        // The statement and the rule are in order, so the opening is the only thing that can raise
        // the error.
        QCOMPARE(deger_hatasi([&] { kontrol(FIRMA, {}, girdi); }), hata);
    }

    void velon_donem_neti_data() {
        QTest::addColumn<double>("velon_net");
        QTest::addColumn<bool>("uyari");
        // A net equal to our vouchers means they are already booked in Velon, and one that rounds
        // to zero means nothing is booked yet. Both are normal; only a third value such as 80
        // against 50 points to a partial load or other entries.
        QTest::newRow("fişlerle aynı") << 50.0 << false;
        QTest::newRow("Velon'da hareket yok") << 0.004 << false;
        QTest::newRow("farklı") << 80.0 << true;
    }
    void velon_donem_neti() {
        QFETCH(double, velon_net);
        QFETCH(bool, uyari);
        f_->ekstre_yaz(FirmaKurucu::zincir(0.0, {{g("15.03"), "TAHSILAT", 100.0}, {g("10.04"), "TAHSILAT", 50.0}}));
        fis("ORNEK_banka_aktarim_2026-04.xlsx", {"E1 10.04 50"});
        const Sonuc S = kontrol(FIRMA, {}, 100.0, KAYNAK_VELON, velon_net, "05.05.2026 09:30", "2026-04", "2026-04");
        QCOMPARE(S.kaynak, KAYNAK_VELON);
        QCOMPARE(S.velon_tarih, QStringLiteral("05.05.2026 09:30"));
        // The closing is rounded to two decimals: 100 + 0.004 gives 100,00, and 100 + 80 gives
        // 180,00.
        QCOMPARE(S.velon_kapanis(), std::optional<double>(altyapi::yuvarla2(100.0 + velon_net)));
        const QString cumle = QStringLiteral("Velon'da bu dönem için zaten %1 TL hareket var, fişlerimiz 50,00 TL — "
                                             "fişlerin bir kısmı yüklenmiş ya da Velon'a başka kayıt girilmiş olabilir; "
                                             "MÜKERRER yüklemeye dikkat.")
                                  .arg(altyapi::para(velon_net));
        QCOMPARE(S.uyarilar, uyari ? QStringList{cumle} : QStringList{});
    }

    void fis_hareketi_data() {
        QTest::addColumn<QStringList>("dosyalar");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QStringList>("kaynaklar");  // "<file> <net> <lines>"
        QTest::addColumn<QStringList>("mukerrer");   // "<dd.mm> <amount> <file>"
        QTest::addColumn<QStringList>("uyarilar");

        const QString KENDI = "ORNEK_banka_aktarim_2026-04.xlsx";
        const QString ARALIK = "ORNEK_banka_aktarim_2026-04-01_2026-04-15.xlsx";
        const QString KARSI = "ORNEK_banka_aktarim_2026-04__102.01.002.xlsx";
        // These four lines repeat the statement's April exactly: 100 - 200 - 300 - 300 = -700. E3
        // and E4 agree in day and amount, and only their document numbers keep them two lines.
        const QString TAM = KENDI + "|E1 05.04 100|E2 12.04 -200|E3 20.04 -300|E4 20.04 -300";
        const QString bozuk = "ORNEK_banka_aktarim_2026-03.xlsx okunamadı (açık ya da bozuk olabilir) — hesaba katılmadı.";

        QTest::newRow("kendi fişi") << QStringList{TAM} << "-700,00" << QStringList{KENDI + " -700,00 4"}
                                    << QStringList{} << QStringList{};
        // A line with the same document number in two of the account's own files counts once, for
        // the file listed first. The day-range file gets 100 - 200 = -100, and the monthly file
        // keeps only E3 and E4 with -600.
        QTest::newRow("eski gün aralığı dosyasındaki aynı satır bir kez")
            << QStringList{TAM, ARALIK + "|E1 05.04 100|E2 12.04 -200"} << "-700,00"
            << QStringList{ARALIK + " -100,00 2", KENDI + " -600,00 2"} << QStringList{} << QStringList{};
        // Without a document number nothing proves that two lines are the same, so both count and
        // the net becomes 200,00. They are not reported as a double transfer either.
        QTest::newRow("belge numarasız satırlar ayırt edilmez")
            << QStringList{KENDI + "|- 05.04 100", ARALIK + "|- 05.04 100"} << "200,00"
            << QStringList{ARALIK + " 100,00 1", KENDI + " 100,00 1"} << QStringList{} << QStringList{};
        // The other bank's voucher has its own document number, so its -200 is added: -700 - 200 =
        // -900. The statement shows that amount once on 12.04, hence the report. The line on
        // 102.01.002 does not touch this account.
        QTest::newRow("virman iki bankanın fişinde")
            << QStringList{TAM, KARSI + "|B7 12.04 -200|B8 12.04 100 102.01.002"} << "-900,00"
            << QStringList{KENDI + " -700,00 4", KARSI + " -200,00 1"} << QStringList{"12.04 -200,00 " + KARSI}
            << QStringList{};
        // Two transfers of -300 on 20.04 stand on the statement and two in the vouchers, one in
        // each file. The counts agree, so nothing is reported although the lines look alike.
        QTest::newRow("aynı gün iki gerçek virman")
            << QStringList{KENDI + "|E1 05.04 100|E2 12.04 -200|E3 20.04 -300", KARSI + "|B8 20.04 -300"} << "-700,00"
            << QStringList{KENDI + " -400,00 3", KARSI + " -300,00 1"} << QStringList{} << QStringList{};
        // The statement's single -200 is already covered by the account's own voucher, so each of
        // the two other files is one too many, and the net falls to -700 - 200 - 200 = -1.100.
        QTest::newRow("iki karşı fiş, ekstrede bir kez")
            << QStringList{TAM, KARSI + "|B7 12.04 -200", "ORNEK_banka_aktarim_2026-04__102.01.003.xlsx|C7 12.04 -200"}
            << "-1.100,00"
            << QStringList{KENDI + " -700,00 4", KARSI + " -200,00 1", "ORNEK_banka_aktarim_2026-04__102.01.003.xlsx -200,00 1"}
            << QStringList{"12.04 -200,00 " + KARSI, "12.04 -200,00 ORNEK_banka_aktarim_2026-04__102.01.003.xlsx"}
            << QStringList{};
        // The overdraft voucher moves the account and enters the net, but it does not stand in for
        // the account's own bank voucher, so the warning remains.
        QTest::newRow("KMH fişi sayılır, kendi fişi sayılmaz")
            << QStringList{"ORNEK_kmh_aktarim_2026-04.xlsx|K1 20.04 50"} << "50,00"
            << QStringList{"ORNEK_kmh_aktarim_2026-04.xlsx 50,00 1"} << QStringList{} << QStringList{KENDI_FIS_YOK};
        // Only E1 remains: E9 and E0 lie outside April, and X1 is on another account. The dropped
        // lines are missing from the line count as well.
        QTest::newRow("başka hesap ve dönem dışı satırlar")
            << QStringList{KENDI + "|E1 05.04 100|E9 05.05 999|X1 05.04 77 102.01.002|E0 31.03 5"} << "100,00"
            << QStringList{KENDI + " 100,00 1"} << QStringList{} << QStringList{};
        QTest::newRow("okunamayan dosya atlanır")
            << QStringList{"ORNEK_banka_aktarim_2026-03.xlsx|!", KENDI + "|E1 05.04 100"} << "100,00"
            << QStringList{KENDI + " 100,00 1"} << QStringList{} << QStringList{bozuk};
        // The first three files hold bytes that cannot be opened. The empty warning list therefore
        // proves that they were passed over by name and never read.
        QTest::newRow("kilit dosyası ve başka dosyalar okunmaz")
            << QStringList{"~$ORNEK_banka_aktarim_2026-04.xlsx|!", "ORNEK_pos_masrafi_2026-04.xlsx|!",
                           "ORNEK_banka_mutabakat_2026-04.xlsx|!", KENDI + "|E1 05.04 100"}
            << "100,00" << QStringList{KENDI + " 100,00 1"} << QStringList{} << QStringList{};
        QTest::newRow("fiş yok") << QStringList{} << "0,00" << QStringList{} << QStringList{} << QStringList{KENDI_FIS_YOK};
    }
    void fis_hareketi() {
        QFETCH(QStringList, dosyalar);
        QFETCH(QString, net);
        QFETCH(QStringList, kaynaklar);
        QFETCH(QStringList, mukerrer);
        QFETCH(QStringList, uyarilar);
        f_->ekstre_yaz(FirmaKurucu::zincir(1000.0, {{g("31.03"), "MASRAF", -5.0},
                                                    {g("05.04"), "TAHSILAT", 100.0},
                                                    {g("12.04"), "VIRMAN EK BANKA", -200.0},
                                                    {g("20.04"), "VIRMAN EK BANKA", -300.0},
                                                    {g("20.04"), "VIRMAN EK BANKA", -300.0}}));
        fisler(dosyalar);
        // The collector must exist before the vouchers are read, or the log line checked at the
        // end would be missed.
        test_destek::GunlukToplayici gunluk;
        const Donem d = bakiye_kontrolu::donem(FIRMA, {}, "2026-04", "2026-04");
        const FisHareketi F = bakiye_kontrolu::fis_hareketi(FIRMA, d);
        QCOMPARE(altyapi::para(F.net), net);
        QStringList k, m;
        for (const FisKaynagi& s : F.kaynaklar) k << s.dosya + u' ' + altyapi::para(s.net) + u' ' + QString::number(s.satir);
        for (const Mukerrer& s : F.mukerrer) m << s.gun.toString("dd.MM") + u' ' + altyapi::para(s.tutar) + u' ' + s.dosya;
        QCOMPARE(k, kaynaklar);
        QCOMPARE(m, mukerrer);
        QCOMPARE(F.uyarilar, uyarilar);
        const bool bozuk_var = dosyalar.contains("ORNEK_banka_aktarim_2026-03.xlsx|!");
        // An unreadable file has to leave one log line besides the warning, and the other rows
        // none.
        QCOMPARE(gunluk.say("bakiye kontrolü: ORNEK_banka_aktarim_2026-03.xlsx okunamadı: "), bozuk_var ? 1 : 0);
    }

    void mukerrer_uyarisi_one_gelir() {
        // Six transfers written in both banks' vouchers, each shown once on the statement.
        QList<Hareket3> hareketler;
        // Each list starts with its file name, so joining it with the separator gives the form
        // fisler() takes apart.
        QStringList kendi{"ORNEK_banka_aktarim_2026-04.xlsx"}, karsi{"ORNEK_banka_aktarim_2026-04__102.01.002.xlsx"};
        for (int i = 1; i <= 6; ++i) {
            const QString gun = QStringLiteral("%1.04").arg(i, 2, 10, QChar(u'0'));
            // The amounts run from -10 to -60 and sum to -210. Document numbers differ between the
            // two files, so each transfer is counted from both, which gives -420.
            hareketler.append({g(gun), "VIRMAN EK BANKA", -10.0 * i});
            kendi << QStringLiteral("E%1 %2 %3").arg(i).arg(gun).arg(-10 * i);
            karsi << QStringLiteral("B%1 %2 %3").arg(i).arg(gun).arg(-10 * i);
        }
        f_->ekstre_yaz(FirmaKurucu::zincir(1000.0, hareketler));
        fisler({kendi.join(u'|'), karsi.join(u'|')});
        const Sonuc S = kontrol(FIRMA, {}, QStringLiteral("1.000,00"), KAYNAK_ELLE, std::nullopt, {}, "2026-04", "2026-04");
        QCOMPARE(S.mukerrer.size(), 6);
        QCOMPARE(S.fis_net, -420.0);  // counted twice: what Velon would book with both files
        QCOMPARE(S.uyarilar.size(), 1);
        // The sentence names five transfers and ends with an ellipsis; the sixth, -60,00, is left
        // out of the text but still counted in the list.
        QCOMPARE(S.uyarilar.first(),
                 QStringLiteral("Aynı virman iki fişte yazılı (01.04.2026 -10,00 TL, 02.04.2026 -20,00 TL, 03.04.2026 "
                                "-30,00 TL, 04.04.2026 -40,00 TL, 05.04.2026 -50,00 TL …): bu hesabın fişinde de karşı "
                                "bankanın fişinde de var — ikisi de Velon'a yüklenirse iki kez kaydedilir. Bankalar "
                                "listesinde 'Tümünü Çalıştır' deyin; program virmanı tek fişte bırakır."));
        // The summary gives the surplus once: six transfers with -210,00, not the doubled net.
        QVERIFY2(S.ozet().endsWith(QStringLiteral(" — 6 virman İKİ fişte yazılı (-210,00 TL)")), qPrintable(S.ozet()));
    }

    void fis_aylari_data() {
        QTest::addColumn<bool>("ek_hesap");
        QTest::addColumn<QStringList>("dosyalar");  // "<name>@<seconds ago>"
        QTest::addColumn<QString>("beklenen");      // "first last", or "-"
        // The last change decides, not the name: the file changed 200 seconds ago beats the one
        // changed 300 seconds ago. The next row swaps the ages and gets the other file's months.
        QTest::newRow("değişiklik zamanı en yeni olan") << false
            << QStringList{"ORNEK_banka_aktarim_2026-04_2026-06.xlsx@300", "ORNEK_banka_aktarim_2026-05.xlsx@200"}
            << "2026-05 2026-05";
        QTest::newRow("adı değil zamanı sayılır") << false
            << QStringList{"ORNEK_banka_aktarim_2026-04_2026-06.xlsx@100", "ORNEK_banka_aktarim_2026-05.xlsx@200"}
            << "2026-04 2026-06";
        QTest::newRow("gün aralığı") << false << QStringList{"ORNEK_banka_aktarim_2026-04-01_2026-05-15.xlsx@100"}
                                     << "2026-04 2026-05";
        // The newest file is for July, which the statement does not cover, so the choice falls
        // back to the older February file instead of giving nothing.
        QTest::newRow("ekstrede olmayan ay") << false
            << QStringList{"ORNEK_banka_aktarim_2026-07.xlsx@100", "ORNEK_banka_aktarim_2026-02.xlsx@300"}
            << "2026-02 2026-02";
        QTest::newRow("kilit dosyası") << false
            << QStringList{"~$ORNEK_banka_aktarim_2026-03.xlsx@100", "ORNEK_banka_aktarim_2026-02.xlsx@300"}
            << "2026-02 2026-02";
        QTest::newRow("ek hesabın fişi ana hesabın değil") << false
            << QStringList{"ORNEK_banka_aktarim_2026-03__102.01.002.xlsx@100", "ORNEK_banka_aktarim_2026-02.xlsx@300"}
            << "2026-02 2026-02";
        // The account suffix must match as a whole. The file without a suffix belongs to the main
        // account, and 102.01.0021 merely begins with this account's code; both are newer and
        // still ignored.
        QTest::newRow("ek hesap yalnız kendi fişini alır") << true
            << QStringList{"ORNEK_banka_aktarim_2026-03__102.01.002.xlsx@300", "ORNEK_banka_aktarim_2026-04.xlsx@100",
                           "ORNEK_banka_aktarim_2026-04__102.01.0021.xlsx@100"}
            << "2026-03 2026-03";
        // A name without a period yields no months, and the report with a period in its name is no
        // voucher, so the result is empty.
        QTest::newRow("dönemsiz ad ve rapor") << false
            << QStringList{"ORNEK_banka_aktarim.xlsx@100", "ORNEK_banka_aktarim_raporu_2026-04.md@100"} << "-";
    }
    void fis_aylari() {
        QFETCH(bool, ek_hesap);
        QFETCH(QStringList, dosyalar);
        QFETCH(QString, beklenen);
        f_->ekstre_yaz(alti_ay());
        f_->ekstre_yaz(FirmaKurucu::zincir(0.0, {{g("02.02"), "EFT", 10.0}, {g("02.03"), "EFT", 10.0}, {g("02.04"), "EFT", 10.0}}),
                       "Banka_Ekstresi/102.01.002/hareketler.xlsx");
        // Taken once, so that the ages of a row's files are measured from the same moment.
        const QDateTime simdi = QDateTime::currentDateTime();
        for (const QString& t : dosyalar) {
            const QString ad = t.section(u'@', 0, 0);
            // The content is no workbook, so only the name and the change time can lead to the
            // result.
            const QString yol = f_->dosya_yaz("Fis_Raporu/" + ad, "x");
            QFile f(yol);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The times are set explicitly, because files written one after another would differ
            // too little to fix an order. QFile can set them only while the file is open.
            QVERIFY(f.setFileTime(simdi.addSecs(-t.section(u'@', 1).toInt()), QFileDevice::FileModificationTime));
        }
        const Donem d =
            bakiye_kontrolu::donem(FIRMA, ek_hesap ? f_->dizin() + "/Firma_Ozel_Kurallar/" + EK_KURAL : QString());
        const auto aylar = bakiye_kontrolu::fis_aylari(FIRMA, d);
        QCOMPARE(aylar ? aylar->first + u' ' + aylar->second : QStringLiteral("-"), beklenen);
    }

    void velon_muavinden_data() {
        QTest::addColumn<bool>("baslik");
        QTest::addColumn<double>("devir");
        QTest::addColumn<QList<MuavinSatir>>("satirlar");
        QTest::addColumn<QString>("hesap");
        QTest::addColumn<QList<HucreDegeri>>("ham");
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("beklenen");  // "<opening> <net> | warnings", or "HATA: <sentence>"

        using L = QList<MuavinSatir>;
        using H = QList<HucreDegeri>;
        const QString A = "102.01.001 ANA BANKA";
        const QString bos = " | Velon'da bu hesapta 01.01.2026 – 30.04.2026 arasında hiç kayıt yok — dönem başı bakiyesi 0 sayıldı.";
        // The opening is the carried-forward 1000 plus the 200 of 15.03, which lies before the
        // period. The 50 of 10.04 is the net, and the 999 of 15.05 comes after the end and is left
        // out.
        QTest::newRow("devir, önceki, dönem içi ve sonraki satırlar")
            << true << 1000.0
            << L{{"15.03.2026", "Mahsup", "A", 200, 0}, {"10.04.2026", "Mahsup", "B", 50, 0}, {"15.05.2026", "Mahsup", "C", 999, 0}}
            << A << H{} << "01.04" << "1.200,00 50,00 | ";
        // Both rows fall on the first day of the period. The opening voucher belongs to the
        // balance before it, 500,00, and only the ordinary 20,00 is movement.
        QTest::newRow("ilk gündeki açılış fişi açılışa girer")
            << true << 0.0 << L{{"01.04.2026", "Açılış", "AÇILIŞ FİŞİ", 500, 0}, {"01.04.2026", "Mahsup", "X", 20, 0}} << A
            << H{} << "01.04" << "500,00 20,00 | ";
        // With an empty type on 1 January the row is still taken as the opening voucher, so 300
        // goes to the opening and 10 to the net.
        QTest::newRow("tipsiz 1 Ocak satırı açılış fişidir")
            << true << 0.0 << L{{"01.01.2026", "", "DEVİR", 300, 0}, {"01.01.2026", "Mahsup", "Y", 10, 0}} << A << H{}
            << "01.01" << "300,00 10,00 | ";
        // Rows exist, only later than the period, so the carried-forward 1.000,00 stands and no
        // warning about an empty account is given.
        QTest::newRow("tüm satırlar dönemden sonra")
            << true << 1000.0 << L{{"10.05.2026", "Mahsup", "A", 50, 0}} << A << H{} << "01.04" << "1.000,00 0,00 | ";
        QTest::newRow("alacak bakiyesi")
            << true << -500.0 << L{{"02.04.2026", "Mahsup", "A", 0, 100}} << A << H{} << "01.04" << "-500,00 -100,00 | ";
        // With an empty date cell the description is searched: "05/04/2026" is found and its 30
        // counts, while the row without any date is left out and reported with its number.
        QTest::newRow("tarihi okunmayan satır")
            << true << 0.0 << L{{"", "Mahsup", "tarihsiz satır", 10, 0}, {"", "Mahsup", "05/04/2026 tarihli EFT", 30, 0}}
            << A << H{} << "01.04"
            << "0,00 30,00 | Velon muavininde 1 satırın tarihi okunamadı — hesaba katılmadı.";
        QTest::newRow("hareket satırı yok") << true << 0.0 << L{} << A << H{} << "01.04" << "0,00 0,00" + bos;
        QTest::newRow("başlıksız ve verisiz dışa aktarım") << false << 0.0 << L{} << A << H{} << "01.04" << "0,00 0,00" + bos;
        // A missing header means an empty account only if no data stands below the heading. Text
        // with a date and an amount is data, so reading it as a balance of 0 would hide real
        // entries; it must fail.
        QTest::newRow("başlıksız, metinde tarih ve tutar")
            << false << 0.0 << L{} << A << H{HucreDegeri::metin("05.04.2026 Mahsup EFT 1.234,56")} << "01.04"
            << "HATA: muavin biçimi tanınmadı — TARİH/AÇIKLAMA/BORÇ/ALACAK başlık satırı bulunamadı:";
        QTest::newRow("başlıksız, sayı") << false << 0.0 << L{} << A << H{HucreDegeri::sayi(1234.5)} << "01.04"
                                         << "HATA: muavin biçimi tanınmadı — TARİH/AÇIKLAMA/BORÇ/ALACAK başlık satırı bulunamadı:";
        // A zero and a truth value are no booking data, so this file is still read as an empty
        // account, unlike the one with 1234.5 above.
        QTest::newRow("başlıksız, yalnız sıfır ve doğruluk değeri")
            << false << 0.0 << L{} << A << H{HucreDegeri::sayi(0), HucreDegeri::mantik(true)} << "01.04" << "0,00 0,00" + bos;
        // The account in the file's heading is compared with the period's, so that another
        // account's figures cannot enter the check.
        QTest::newRow("yanlış hesap")
            << true << 0.0 << L{{"02.04.2026", "Mahsup", "A", 10, 0}} << "102.01.002 EK BANKA" << H{} << "01.04"
            << "HATA: Velon muavini 102.01.002 hesabına ait, beklenen 102.01.001 — yanlış hesap indirilmiş.";
    }
    void velon_muavinden() {
        QFETCH(bool, baslik);
        QFETCH(double, devir);
        QFETCH(QList<MuavinSatir>, satirlar);
        QFETCH(QString, hesap);
        QFETCH(QList<HucreDegeri>, ham);
        QFETCH(QString, bas);
        QFETCH(QString, beklenen);
        const QString yol = muavin_yaz(kok_->yol("indirilen/muavin.xlsx"), baslik, devir, satirlar, hesap, ham);
        QVERIFY(!yol.isEmpty());
        Donem d = nisan_donemi();
        // Only the start changes from row to row; the end stays at 30.04.
        d.bas = g(bas);
        QString sonuc;
        try {
            const VelonMuavini V = bakiye_kontrolu::velon_muavinden(yol, d);
            sonuc = altyapi::para(V.acilis) + u' ' + altyapi::para(V.donem_net) + " | " + V.uyarilar.join(" / ");
        } catch (const DegerHatasi& e) {
            sonuc = "HATA: " + e.cumle();
        }
        // An expected text ending in a colon is compared as a beginning only, since the sentence
        // goes on with details that the table leaves open.
        if (beklenen.endsWith(u':'))
            QVERIFY2(sonuc.startsWith(beklenen), qPrintable(sonuc));
        else
            QCOMPARE(sonuc, beklenen);
    }

    void velon_muavini_acilamayan_dosya() {
        // A workbook that cannot be opened is no empty sub-ledger and no input error of ours.
        const QString yol = kok_->yol("muavin.xlsx");
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("bozuk");
        f.close();
        bool dosya_hatasi = false;
        try {
            bakiye_kontrolu::velon_muavinden(yol, nisan_donemi());
        } catch (const DegerHatasi&) {
            // An input error would blame the user's entry. Only DosyaOkumaHatasi satisfies the
            // test, and a normal return fails at the last line.
            QFAIL("girdi hatası olmamalı");
        } catch (const altyapi::DosyaOkumaHatasi&) {
            dosya_hatasi = true;
        }
        QVERIFY(dosya_hatasi);
    }

    void kaydet_ve_oku() {
        f_->ekstre_yaz(FirmaKurucu::zincir(0.0, {{g("15.03"), "TAHSILAT", 100.0}, {g("10.04"), "TAHSILAT", 50.0}}));
        fis("ORNEK_banka_aktarim_2026-04.xlsx", {"E1 10.04 50"});
        // Before the first save there is no record file, and reading must give an empty object
        // rather than fail.
        QCOMPARE(oku_tumu(FIRMA), Json::object());
        const Sonuc S = kontrol(FIRMA, {}, QStringLiteral("100,00"), KAYNAK_ELLE, std::nullopt, "05.05.2026 10:00",
                                "2026-04", "2026-04");
        QVERIFY(kaydet(FIRMA, S));

        // A second result filled by hand for the other account, with a net from Velon, so the file
        // holds both a record with that field and one without.
        Sonuc E;
        E.donem.hesap_kodu = EK;
        E.donem.bas = g("01.04");
        E.donem.bit = g("30.04");
        E.velon_acilis = 10;
        E.kaynak = KAYNAK_VELON;
        E.velon_donem_net = 20.0;
        QVERIFY(kaydet(FIRMA, E));
        QVERIFY(kaydet(FIRMA, S));  // replaces its own record only

        const Json dosya = Json::parse(test_destek::dosya_oku(rapor(DOSYA_ADI)).toStdString());
        QCOMPARE(dosya["_sema"], Json(1));
        const Json tumu = oku_tumu(FIRMA);
        QCOMPARE(tumu.size(), std::size_t(2));
        Json k = oku(FIRMA, ANA);
        // The save time depends on the clock: its form is checked and the field is removed, so
        // that the rest of the record can be compared as a whole.
        const std::string zaman = k["zaman"].get<std::string>();
        QVERIFY2(QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d$)").match(QString::fromStdString(zaman)).hasMatch(),
                 zaman.c_str());
        k.erase("zaman");
        // A figure that was not given is stored as null, not as 0, because a net of zero from
        // Velon is a different statement.
        QCOMPARE(k, (Json{{"bas", "2026-04-01"}, {"bit", "2026-04-30"}, {"velon_acilis", 100.0}, {"kaynak", "elle"},
                          {"velon_tarih", "05.05.2026 10:00"}, {"velon_donem_net", nullptr}, {"fis_net", 50.0},
                          {"ekstre_acilis", 100.0}, {"ekstre_kapanis", 150.0}, {"tutuyor", true},
                          {"donem_tutuyor", true}, {"ozet", S.ozet().toStdString()}}));
        QCOMPARE(oku(FIRMA, EK)["velon_donem_net"], Json(20.0));
        QCOMPARE(oku(FIRMA, EK)["kaynak"], Json("velon"));
        // An account without a record gives an empty object, just like a missing file.
        QCOMPARE(oku(FIRMA, "999"), Json::object());
    }

    void kaydet_yazamadiginda() {
        Sonuc S;
        S.donem.hesap_kodu = ANA;
        // A record file of a newer program is left as it is.
        const QByteArray yeni = R"({"_sema": 2, "kayitlar": {"102.01.001": {"ozet": "yeni"}}})";
        // The higher schema number makes the save return false, and the bytes must stay identical,
        // so that the unknown content is not lost.
        f_->dosya_yaz("Fis_Raporu/" + DOSYA_ADI, yeni);
        QVERIFY(!kaydet(FIRMA, S));
        QCOMPARE(test_destek::dosya_oku(rapor(DOSYA_ADI)), yeni);
        // A damaged record file reads as empty and is replaced by the next result.
        f_->dosya_yaz("Fis_Raporu/" + DOSYA_ADI, "{bozuk");
        QCOMPARE(oku_tumu(FIRMA), Json::object());
        QVERIFY(kaydet(FIRMA, S));
        // One record proves that the damaged content was replaced by a valid file rather than
        // kept.
        QCOMPARE(oku_tumu(FIRMA).size(), std::size_t(1));
        // A company key that leads outside the companies folder: no record, no failure.
        QVERIFY(!kaydet(QStringLiteral("../DISARI"), S));
        QCOMPARE(oku_tumu(QStringLiteral("../DISARI")), Json::object());
    }

    void motorun_urettigi_fisle_tutuyor() {
        // The voucher the bank engine writes for the period moves the account exactly as the
        // statement does.
        f_->kural_yaz(test_destek::kucuk_ana_kural());
        f_->ekstre_yaz(FirmaKurucu::zincir(1000.0, {{g("03.04"), "HESAP ISLETIM UCRETI", -12.5},
                                                    {g("10.04"), "KARTAL NAKLIYAT LOJISTIK ODEME", -400.0},
                                                    {g("18.04"), "DENIZ YILDIZ PAZARLAMA TAHSILAT", 1250.0},
                                                    {g("28.04"), "BILINMEYEN HAVALE", 75.0}}));
        // The voucher has to be produced before its months and its effect can be read. The
        // statement holds only April, which gives the single month in the file name.
        const banka_aktarim::UretimSonucu U = banka_aktarim::uret(FIRMA);
        const QString ad = QFileInfo(U.cikti).fileName();
        QCOMPARE(ad, QStringLiteral("ORNEK_banka_aktarim_2026-04.xlsx"));

        const Donem d = bakiye_kontrolu::donem(FIRMA);
        QCOMPARE(bakiye_kontrolu::fis_aylari(FIRMA, d), (std::optional<std::pair<QString, QString>>{{"2026-04", "2026-04"}}));
        const Sonuc S = kontrol(FIRMA, {}, QStringLiteral("1.000,00"), KAYNAK_ELLE, std::nullopt, {}, "2026-04", "2026-04");
        QCOMPARE(S.durum(), TUTUYOR);
        // Each of the four movements gives one line on the account, the unknown transfer included:
        // -12,50 - 400 + 1.250 + 75 = 912,50. Added to the opening of 1.000,00 this makes the
        // expected closing of 1.912,50.
        QCOMPARE(S.fis_kaynaklari, (QList<FisKaynagi>{{ad, 912.5, 4}}));
        QCOMPARE(S.uyarilar, QStringList{});
        QCOMPARE(S.beklenen_kapanis(), 1912.5);
    }
};

// Runs the tests with a core application, so no display is needed. The class with Q_OBJECT stands
// in this source file, so its generated moc code has to be included here for the program to link.
QTEST_GUILESS_MAIN(TstBakiyeKontrolu)
#include "tst_bakiye_kontrolu.moc"
