// The month-end status report: month keys and period labels, the chain ends of one day, the
// balance continuity between consecutive statements with its cell texts, the row of one account
// (statement, production, audit, upload, obstacles and next step), the company notes, the
// report over a data root with its summary, the upload mark and the run of the missing
// productions.
#include "Altyapi/atomik_dosya.h"
#include "Cekirdek/banka/ay_kapanisi.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/beyanname/gib_sorgu.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/banka_fikstur.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>
#include <optional>
#include <stdexcept>

using namespace cekirdek;
using namespace cekirdek::ay_kapanisi;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

// Decodes a UTF-8 literal, so the Turkish letters, check marks and dashes in the expected texts
// compare correctly with the QStrings the report builds.
QString Q(const char* s) { return QString::fromUtf8(s); }

// The two accounts used throughout. KOD is the default of hesap() and the fixed account of fis();
// EK_KOD serves where an additional account or a foreign voucher is needed.
const QString KOD = QStringLiteral("102.01.001");
const QString EK_KOD = QStringLiteral("102.01.002");

// One archive record; the identity is made unique from its fields.
Json kayit(const QString& gun, double tu, double b, double e = 0, const QString& kaynak = QStringLiteral("s1.pdf"),
           const QString& anahtar = {}) {
    // The default key joins date, amount, balance and overdraft but not the source. The same
    // movement from two statements therefore gets one key, as in 2026-09-29|-50|1050|0. Pass
    // anahtar to set the key by hand.
    const QString a = anahtar.isEmpty() ? QStringLiteral("%1|%2|%3|%4").arg(gun).arg(tu).arg(b).arg(e) : anahtar;
    // t is the day, tu the signed amount, b the balance after the movement, e the overdraft part
    // and k the source file. The balance before the movement is not stored; it follows as b - tu,
    // so 100 with b 1100 opens at 1000.
    return Json{{"anahtar", a.toStdString()}, {"t", gun.toStdString()}, {"tu", tu}, {"b", b}, {"e", e},
                {"k", kaynak.toStdString()}};
}
// A source names a statement file and the first and last day it covers, as ISO dates. Its dosya
// must match the k of the records that belong to it.
Json kaynak(const QString& dosya, const QString& bas, const QString& bit) {
    return Json{{"dosya", dosya.toStdString()}, {"bas", bas.toStdString()}, {"bit", bit.toStdString()}};
}
// Builds one account's part of the archive. Several rows pass empty lists on purpose to stand for
// an account that was never processed.
Json bolum(const QList<Json>& kaynaklar, const QList<Json>& kayitlar) {
    // Starting from Json::array() keeps an empty list an empty array; a default constructed Json
    // would be null.
    Json k = Json::array(), h = Json::array();
    for (const Json& x : kaynaklar) k.push_back(x);
    for (const Json& x : kayitlar) h.push_back(x);
    return Json{{"hareketler", h}, {"kaynaklar", k}};
}

// A company record as discovery would give it, with its main account.
firma::Firma firma_kaydi(const QString& dizin, const QString& ad = QStringLiteral("ORNEK")) {
    // The chart path is only text here and no file is written for it. The test of obstacles clears
    // it to get the missing chart.
    firma::Firma f;
    f.ad = ad;
    f.dizin = dizin;
    f.plan_yolu = dizin + "/Hesap_Plani/plan.xlsx";
    return f;
}
firma::BankaHesabi hesap(const QString& kod = KOD, const QString& ekstre = {}, bool ana = true,
                         const QString& fis_eki = {}) {
    // The defaults give a main account that has a rule but no statement file. The statement paths
    // the tests pass, such as /x/eylul.pdf, are not created either; what matters to the row is the
    // file name, which is compared with the archive's sources.
    firma::BankaHesabi h;
    h.kod = kod;
    h.banka = QStringLiteral("Ana Banka - TR000006400000000000000001");
    h.kural_yolu = QStringLiteral("/kural.json");
    h.ana = ana;
    h.ekstre_yolu = ekstre;
    h.fis_eki = fis_eki;
    return h;
}
firma::Cikti fis(const QString& donem, double zaman, const QString& yol, const QString& durum = firma::TAZE,
                 const Json& denetim = Json::object(), const QString& aciklama = {}) {
    // A voucher as discovery would list it, fixed to KOD. donem is the period text that decides
    // which months it covers, aciklama becomes the tooltip of the audit cell, and yayin_adi that
    // of an up-to-date production cell.
    firma::Cikti c;
    c.tur = QStringLiteral("banka");
    c.hesap = KOD;
    c.donem = donem;
    c.zaman = zaman;
    c.yol = yol;
    c.durum = durum;
    c.denetim = denetim;
    c.aciklama = aciklama;
    c.yayin_adi = QStringLiteral("Banka_") + donem + ".xlsx";
    return c;
}

// September movements of one statement, 02.09 to 29.09.
Json eylul_bolumu() {
    // The balances chain: 100 brings the account to 1100 and -50 brings it to 1050. The source is
    // eylul.pdf, so an account whose statement is /x/eylul.pdf counts as processed, while
    // /x/ekim.pdf counts as a new statement.
    return bolum({kaynak("eylul.pdf", "2026-09-02", "2026-09-29")},
                 {kayit("2026-09-02", 100, 1100, 0, "eylul.pdf"), kayit("2026-09-29", -50, 1050, 0, "eylul.pdf")});
}

} // namespace

// Each test function and each data row gets its own data root with the company ORNEK in it, so
// ledgers and vouchers written by one case cannot reach the next. Cases with a _data twin take
// their inputs and expected cells from that table.
class TstAyKapanisi : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // Declared after kok_ because the company folder lies under that root: members are destroyed
    // in reverse order, so the company goes before the root even without cleanup().
    std::unique_ptr<FirmaKurucu> f_;

    // Shortcut for the row of one account. The arguments default to September 2026, a main account
    // without a statement file, no vouchers and nothing archived, so a case states only what it
    // varies.
    HesapSatiri satir(const Json& b, const QString& ay = QStringLiteral("2026-09"),
                      const firma::BankaHesabi& h = hesap(), const QList<firma::Cikti>& c = {},
                      const QSet<QString>& arsivli = {}) {
        // The section is filed under the code of the account passed in, since hesap_satiri looks
        // up its part of the archive by that code.
        const Json arsiv{{h.kod.toStdString(), b}};
        return hesap_satiri(firma_kaydi(f_->dizin()), h, ay, arsiv, c, arsivli);
    }

private Q_SLOTS:
    // The office modules' home-page parts, as the application's start installs them.
    void initTestCase() {
        beyanname_takip::pano_kaynagini_kur();
        musteri_cari::pano_kaynagini_kur();
        gib_sorgu::pano_kaynagini_kur();
        entegrasyon::pano_kaynagini_kur();
    }
    void init() {
        // The root has to exist first, as the company is created below kok_->veri_koku(). Qt runs
        // init() before every data row too, not just once per test function.
        kok_ = std::make_unique<GeciciKok>();
        QVERIFY(kok_->gecerli());
        ayarlar::uygula();
        f_ = std::make_unique<FirmaKurucu>(kok_->veri_koku(), "ORNEK");
    }
    void cleanup() {
        // The company is released before the root that contains it. Some tests have already reset
        // f_ by then, and resetting an empty unique_ptr does nothing.
        f_.reset();
        kok_.reset();
    }

    // ---- Months and period labels ----

    void aylar() {
        // A readable key becomes a month name with its year, also with a one-digit month. Text
        // that is no month, such as 2026-13, comes back unchanged instead of failing, so a label
        // can always be shown.
        QCOMPARE(ay_etiketi("2026-09"), Q("Eylül 2026"));
        QCOMPARE(ay_etiketi("2026-2"), Q("Şubat 2026"));
        QCOMPARE(ay_etiketi("2026-13"), Q("2026-13"));
        QCOMPARE(ay_etiketi("Eylül"), Q("Eylül"));
        QCOMPARE(AY_ADLARI().size(), 12);
        // The first case crosses the year. The second starts from a 31st: stepping back 30 days
        // would land on 1 March and stay in the same month, whereas the answer must be February.
        QCOMPARE(onceki_ay(QDate(2027, 1, 15)), Q("2026-12"));
        QCOMPARE(onceki_ay(QDate(2026, 3, 31)), Q("2026-02"));
        // The list runs newest first and includes the month of the given day. Thirteen months from
        // March 2027 therefore end at March 2026, one year back.
        QCOMPARE(son_aylar(3, QDate(2027, 3, 10)), (QStringList{"2027-03", "2027-02", "2027-01"}));
        QCOMPARE(son_aylar(13, QDate(2027, 3, 10)).last(), Q("2026-03"));
        // 2028 is a leap year, so February ends on the 29th.
        QCOMPARE(ay_sinirlari("2028-02"), (std::optional<std::pair<QDate, QDate>>{{QDate(2028, 2, 1), QDate(2028, 2, 29)}}));
        QVERIFY(!ay_sinirlari("2026-00"));
        // The helpers answer a bad month with an empty optional or the text itself, but the report
        // as a whole refuses it with an exception. The name is qualified twice because the
        // function shares the name of its namespace.
        QVERIFY_THROWS_EXCEPTION(DegerHatasi, ay_kapanisi::ay_kapanisi("2026/09"));
    }

    void donem_araligi_data() {
        // Invalid dates in a row mean that no range is expected. A month part stretches to whole
        // months, so 2026-04_2026-06 ends on 30 June, while day parts are taken exactly. Empty
        // parts between underscores are skipped, but one unreadable part or a reversed order
        // rejects the whole text.
        QTest::addColumn<QString>("donem");
        QTest::addColumn<QDate>("bas");
        QTest::addColumn<QDate>("bit");
        QTest::newRow("ay") << "2026-02" << QDate(2026, 2, 1) << QDate(2026, 2, 28);
        QTest::newRow("ay aralığı") << "2026-04_2026-06" << QDate(2026, 4, 1) << QDate(2026, 6, 30);
        QTest::newRow("gün aralığı") << "2026-04-01_2026-06-05" << QDate(2026, 4, 1) << QDate(2026, 6, 5);
        QTest::newRow("boş parçalar") << "_2026-04__2026-05_" << QDate(2026, 4, 1) << QDate(2026, 5, 31);
        QTest::newRow("ters") << "2026-06_2026-04" << QDate() << QDate();
        QTest::newRow("okunmayan parça") << "2026-04_sonra" << QDate() << QDate();
        QTest::newRow("on üçüncü ay") << "2026-13" << QDate() << QDate();
        QTest::newRow("boş") << "" << QDate() << QDate();
    }
    void donem_araligi() {
        QFETCH(QString, donem);
        QFETCH(QDate, bas);
        QFETCH(QDate, bit);
        // The qualification is needed: inside the class the plain name would find this test slot,
        // which hides the free function. The same holds for zincir_uclari and firma_notlari.
        const auto a = ay_kapanisi::donem_araligi(donem);
        QCOMPARE(a.has_value(), bas.isValid());
        // Guarded because reading an empty optional is undefined; for the rejected rows the check
        // above is the whole test.
        if (a) QCOMPARE(*a, (std::pair{bas, bit}));
    }

    // ---- Chain ends of one day ----

    void zincir_uclari_data() {
        QTest::addColumn<QList<Json>>("kayitlar");
        QTest::addColumn<QString>("okuma");  // empty: no reading at all
        QTest::addColumn<double>("acilis");
        QTest::addColumn<double>("kapanis");
        // Together they form one chain: 600 - 100 = 500 opens the day, 600 links the two, and 550
        // closes it. The next two rows pass them in both orders, since the records of one day need
        // not arrive in the order they happened.
        const Json arti = kayit("2026-09-01", 100, 600), eksi = kayit("2026-09-01", -50, 550);
        QTest::newRow("sırayla") << QList<Json>{arti, eksi} << "b" << 500.0 << 550.0;
        QTest::newRow("ters sırada") << QList<Json>{eksi, arti} << "b" << 500.0 << 550.0;
        // An amount below half a kuruş counts as zero. Such records leave the balance where it
        // was, so they cannot show where the day began or ended.
        QTest::newRow("sıfır tutarlar")
            << QList<Json>{kayit("2026-09-01", 0, 600), kayit("2026-09-01", 0.004, 600)} << "" << 0.0 << 0.0;
        // 100 goes to 110 and back to 100, so each balance is both the start of one movement and
        // the end of the other. The loop has no distinguishable ends, and no reading may be
        // returned.
        QTest::newRow("birbirini götüren çift")
            << QList<Json>{kayit("2026-09-01", 10, 110), kayit("2026-09-01", -10, 100)} << "" << 0.0 << 0.0;
        // The bank writes the balance with the overdraft in it: only b-e chains.
        QTest::newRow("ek hesap düşülür")
            << QList<Json>{kayit("2026-09-01", -300, -100, -100), kayit("2026-09-01", 50, -50, -100)} << "b-e" << 300.0
            << 50.0;
    }
    void zincir_uclari() {
        QFETCH(QList<Json>, kayitlar);
        QFETCH(QString, okuma);
        QFETCH(double, acilis);
        QFETCH(double, kapanis);
        const ZincirUclari u = ay_kapanisi::zincir_uclari(kayitlar);
        if (okuma.isEmpty()) {
            QVERIFY(u.isEmpty());
            return;
        }
        // The result is a sequence of pairs, reading name first and then opening and closing, so a
        // reading is found by search and not by key.
        const auto it = std::find_if(u.begin(), u.end(), [&](const auto& e) { return e.first == okuma; });
        QVERIFY(it != u.end());
        QCOMPARE(it->second.first, acilis);
        QCOMPARE(it->second.second, kapanis);
        // Readings come in the order b, b-e, b+e.
        QStringList sira;
        for (const auto& e : u) sira << e.first;
        // Not every reading has to be present, but those that are must keep this order. Walking
        // backwards lets removeAt() drop an entry without shifting the ones still to be visited. A
        // repeated or unknown reading name would also fail the comparison.
        QStringList beklenen{"b", "b-e", "b+e"};
        for (auto i = beklenen.size() - 1; i >= 0; --i)
            if (!sira.contains(beklenen[i])) beklenen.removeAt(i);
        QCOMPARE(sira, beklenen);
    }

    // ---- Balance continuity as the balance cell shows it ----

    void bakiye_hucresi_data() {
        QTest::addColumn<Json>("bolum");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("seviye");
        QTest::addColumn<QString>("ipucu");  // empty: not compared
        // The two statements lie on consecutive days, and the first one closes at 1050. Each row
        // changes what the second one opens with or how its boundary day looks.
        const Json k1 = kaynak("s1.pdf", "2026-09-01", "2026-09-15"), k2 = kaynak("s2.pdf", "2026-09-16", "2026-09-30");
        const QList<Json> ilk = {kayit("2026-09-01", 100, 1100), kayit("2026-09-15", -50, 1050)};
        // b is the balance after a first movement of 200, so the second statement opens at b -
        // 200. With 1400 that is 1200, 150 above the closing of 1050; with 1100 it is 900, 150
        // below. The later -10 keeps its own chain intact, and e goes to both records.
        auto ikinci = [](double b, double e = 0) {
            return QList<Json>{kayit("2026-09-16", 200, b, e, "s2.pdf"), kayit("2026-09-30", -10, b - 10, e, "s2.pdf")};
        };
        QTest::newRow("150 yukarı") << bolum({k1, k2}, ilk + ikinci(1400)) << Q("⚠ kopuk · 150,00 TL") << UYARI
                                    << Q("s1.pdf kapanışı 1.050,00 TL, s2.pdf açılışı 1.200,00 TL (15.09.2026 → "
                                         "16.09.2026). Arada fişe hiç girmemiş hareketler var — atlanmış bir ekstre "
                                         "olabilir.");
        QTest::newRow("150 aşağı") << bolum({k1, k2}, ilk + ikinci(1100)) << Q("⚠ kopuk · -150,00 TL") << UYARI
                                   << QString();
        // The opening is 1250.01 - 200 = 1050.01. A single kuruş must already count as a break, so
        // no tolerance may be widened beyond rounding.
        QTest::newRow("bir kuruş") << bolum({k1, k2}, ilk + ikinci(1250.01)) << Q("⚠ kopuk · 0,01 TL") << UYARI
                                   << QString();
        // The opening of 1050.004 differs from 1050 by less than half a kuruş and is the same
        // amount once rounded, so the chain holds.
        QTest::newRow("yarım kuruş tutar") << bolum({k1, k2}, ilk + ikinci(1250.004)) << Q("✔ sürüyor") << TAMAM
                                           << Q("Önceki ekstrenin kapanışı yenisinin açılışını tutuyor.");
        // The plain balances are those of the first row and would show a gap of 150. Because the
        // boundary day carries overdraft, the cell must say that nothing could be verified, at the
        // information level and not as a warning.
        QTest::newRow("KMH günü") << bolum({k1, k2}, ilk + ikinci(1400, -300)) << Q("doğrulanamadı") << BILGI
                                  << Q("Sınır gününde ek hesap (KMH) kullanılmış — bankanın bakiye zinciri o günlerde "
                                       "kırıldığı için süreklilik sınanamadı.");
        // The only movement on the first statement's last day has no amount, so that day gives no
        // closing. The gap hidden in the second statement must not be reported from a guess.
        QTest::newRow("sıfır tutarlı sınır günü")
            << bolum({k1, k2}, QList<Json>{kayit("2026-09-01", 100, 1100), kayit("2026-09-15", 0, 1100)} + ikinci(1400))
            << Q("doğrulanamadı") << BILGI
            << Q("Sınır günündeki hareketlerden açılış/kapanış bakiyesi tek anlamlı kurulamadı.");
        // The two records of 16.09 cancel each other and form a loop, so that day has no opening.
        // The clear movement of 20.09 does not help: the boundary is judged on its own day.
        QTest::newRow("götüren çift sınır günü")
            << bolum({k1, k2}, ilk + QList<Json>{kayit("2026-09-16", 10, 1060, 0, "s2.pdf"),
                                               kayit("2026-09-16", -10, 1050, 0, "s2.pdf"),
                                               kayit("2026-09-20", 5, 1055, 0, "s2.pdf")})
            << Q("doğrulanamadı") << BILGI << QString();
        // Both statements have movements on 15.09, so the records of that day must be kept apart
        // by source. s1.pdf closes at 1050 and the s2.pdf record opens at 1250 - 200 = 1050.
        QTest::newRow("aynı gün buluşur")
            << bolum({k1, kaynak("s2.pdf", "2026-09-15", "2026-09-30")},
                     ilk + QList<Json>{kayit("2026-09-15", 200, 1250, 0, "s2.pdf")})
            << Q("✔ sürüyor") << TAMAM << QString();
        // s2.pdf lies wholly within the days of s1.pdf. Its odd balance of 9999 would show up as a
        // break if it were compared at all, so the expected single statement proves that it is
        // left out.
        QTest::newRow("içteki ekstre sınır kurmaz")
            << bolum({kaynak("s1.pdf", "2026-09-01", "2026-09-30"), kaynak("s2.pdf", "2026-09-10", "2026-09-20")},
                     {kayit("2026-09-01", 100, 1100), kayit("2026-09-30", -50, 1050),
                      kayit("2026-09-10", 500, 9999, 0, "s2.pdf")})
            << Q("✔ tek ekstre") << TAMAM
            << Q("Bu ay tek bir ekstrenin içinde — ekstre kendi bakiye zincirini kendi içinde doğruluyor.");
    }
    void bakiye_hucresi() {
        QFETCH(Json, bolum);
        QFETCH(QString, metin);
        QFETCH(QString, seviye);
        QFETCH(QString, ipucu);
        // No statement file or voucher is passed, so the balance cell here comes from the archive
        // alone.
        const HesapSatiri S = satir(bolum);
        QCOMPARE(S.bakiye.metin, metin);
        QCOMPARE(S.bakiye.seviye, seviye);
        if (!ipucu.isEmpty()) QCOMPARE(S.bakiye.ipucu, ipucu);
    }

    // A statement inside an earlier one never becomes the previous source: the next one is
    // compared with the earlier one's closing.
    void icteki_ekstre_onceki_olmaz() {
        // a.pdf closes August at 1050 and c.pdf opens at 1150 - 100 = 1050. The 777 of ic.pdf is
        // the decoy: taken as the previous closing, it would turn a sound boundary into a break.
        const Json b = bolum({kaynak("a.pdf", "2026-08-01", "2026-08-31"), kaynak("ic.pdf", "2026-08-05", "2026-08-20"),
                              kaynak("c.pdf", "2026-09-01", "2026-09-30")},
                             {kayit("2026-08-31", -50, 1050, 0, "a.pdf"), kayit("2026-08-20", 10, 777, 0, "ic.pdf"),
                              kayit("2026-09-01", 100, 1150, 0, "c.pdf")});
        const QList<Kopukluk> k = bakiye_surekliligi(b);
        // A boundary that holds is listed as well, with tutuyor set. A non-empty list therefore
        // does not by itself mean a break.
        QCOMPARE(k.size(), 1);
        QCOMPARE(k[0].onceki, Q("a.pdf"));
        QCOMPARE(k[0].sonraki, Q("c.pdf"));
        QCOMPARE(k[0].onceki_son, QDate(2026, 8, 31));
        QCOMPARE(k[0].sonraki_ilk, QDate(2026, 9, 1));
        QVERIFY(k[0].tutuyor);
        QCOMPARE(k[0].kapanis, 1050.0);
        QCOMPARE(k[0].acilis, 1050.0);
        // Qt compares doubles with a relative tolerance, which shrinks to nothing against 0.0.
        // fark() must be exactly zero here.
        QCOMPARE(k[0].fark(), 0.0);
    }

    // ---- The row of one account ----

    void ekstre_hucresi_data() {
        QTest::addColumn<Json>("bolum");
        QTest::addColumn<QString>("ekstre");  // the account's statement file
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("seviye");
        QTest::addColumn<QString>("ipucu");
        QTest::addColumn<QString>("adim");
        QTest::addColumn<QString>("uretim");
        // The third record repeats the key of the second under another source, so the count is 2
        // and not 3.
        QTest::newRow("ayın hareketleri")
            << bolum({kaynak("eylul.pdf", "2026-09-02", "2026-09-29")},
                     {kayit("2026-09-02", 100, 1100, 0, "eylul.pdf"), kayit("2026-09-29", -50, 1050, 0, "eylul.pdf"),
                      // the same movement read from a second statement counts once
                      kayit("2026-09-29", -50, 1050, 0, "eski.pdf", "2026-09-29|-50|1050|0")})
            << "/x/eylul.pdf" << Q("✔ 2 hareket · 02.09–29.09") << TAMAM << QString() << Q("Aktarımı çalıştırın")
            << Q("✕ üretilmedi");
        // ekim.pdf is not among the archive's sources, so it is taken as loaded but not run. The
        // figures of the earlier run stay visible, and only the level changes from done to action
        // needed.
        QTest::newRow("yeni ekstre işlenmedi")
            << eylul_bolumu() << "/x/ekim.pdf" << Q("✔ 2 hareket · 02.09–29.09") << EYLEM
            << Q("Yeni bir ekstre (ekim.pdf) yüklendi ve henüz işlenmedi — sayılar önceki koşudandır.")
            << Q("Aktarımı çalıştırın") << Q("✕ üretilmedi");
        // September is empty, but October movements are known, so asking for an upload would be
        // wrong. The step merely states that there is no movement, and production shows a dash
        // because nothing is expected.
        QTest::newRow("sonraki hareket var")
            << bolum({kaynak("ekim.pdf", "2026-10-01", "2026-10-31")}, {kayit("2026-10-03", 5, 5, 0, "ekim.pdf")})
            << "/x/ekim.pdf" << Q("hareket yok") << BILGI
            << Q("Bu ayda hareket görünmüyor ama sonraki ekstre var — hesap bu ay hareketsiz kalmış olabilir. Bakiye "
                 "sürekliliği bunu doğrular.")
            << Q("Hareket yok") << Q("—");
        // With a file but no processed source, the next step is a run. The following row has
        // neither, so its step is an upload.
        QTest::newRow("yüklü ama hiç çalışmadı")
            << bolum({}, {}) << "/x/eylul.pdf" << Q("yüklü · henüz işlenmedi") << EYLEM
            << Q("Ekstre (eylul.pdf) yüklendi ama aktarım hiç çalıştırılmadı — kapsamı ancak işlenince bilinir.")
            << Q("Aktarımı çalıştırın") << Q("✕ üretilmedi");
        QTest::newRow("hiç ekstre yok") << bolum({}, {}) << QString() << Q("✕ ekstre yok") << EYLEM
                                        << Q("Bu hesaba hiç ekstre yüklenmemiş.") << Q("Ekstreyi yükleyin") << Q("—");
        // temmuz.pdf is already a source of the archive, so running it again would add nothing.
        // The last known movement lies before September, which makes a new statement the missing
        // piece.
        QTest::newRow("bu ay için ekstre yok")
            << bolum({kaynak("temmuz.pdf", "2026-07-01", "2026-07-20")}, {kayit("2026-07-20", 5, 5, 0, "temmuz.pdf")})
            << "/x/temmuz.pdf" << Q("✕ bu ay için ekstre yok") << EYLEM
            << Q("Hesabın bilinen son hareketi 20.07.2026 — Eylül 2026 ekstresi yüklenmemiş görünüyor.")
            << Q("Ekstreyi yükleyin") << Q("—");
    }
    void ekstre_hucresi() {
        QFETCH(Json, bolum);
        QFETCH(QString, ekstre);
        QFETCH(QString, metin);
        QFETCH(QString, seviye);
        QFETCH(QString, ipucu);
        QFETCH(QString, adim);
        QFETCH(QString, uretim);
        const HesapSatiri S = satir(bolum, "2026-09", hesap(KOD, ekstre));
        QCOMPARE(S.ekstre, (Hucre{metin, seviye, ipucu}));
        QCOMPARE(S.adim, adim);
        QCOMPARE(S.uretim.metin, uretim);
        // The flag must agree with the step in every row: an account is runnable exactly when the
        // step tells the user to run the transfer.
        QCOMPARE(S.calistirilabilir, adim == Q("Aktarımı çalıştırın"));
        if (uretim == Q("✕ üretilmedi")) QCOMPARE(S.uretim.ipucu, Q("Bu ayı kapsayan banka şablonu yok."));
    }

    // What stands in the way of a run, in its order; a blocked account is not runnable.
    void engeller() {
        const Json bos = bolum({}, {});
        const Json arsiv{{EK_KOD.toStdString(), bos}};
        firma::Firma f = firma_kaydi(f_->dizin());
        // An additional account needs a voucher suffix, and two blanks count as none. The obstacle
        // is repeated in the step after a prefix, while the statement and production cells still
        // show their own state.
        HesapSatiri S = hesap_satiri(f, hesap(EK_KOD, "/x/ek.pdf", false, "  "), "2026-09", arsiv, {}, {});
        QCOMPARE(S.engel, Q("ek hesabın fiş eki boş (Düzenle)"));
        QVERIFY(!S.calistirilabilir);
        QCOMPARE(S.adim, Q("Önce: ek hesabın fiş eki boş (Düzenle)"));
        QCOMPARE(S.seviye, EYLEM);
        QCOMPARE(S.ekstre.metin, Q("yüklü · henüz işlenmedi"));
        QCOMPARE(S.uretim.metin, Q("✕ üretilmedi"));

        // The same account with a real suffix has no obstacle left, which shows that the suffix
        // alone was blocking it.
        S = hesap_satiri(f, hesap(EK_KOD, "/x/ek.pdf", false, "2"), "2026-09", arsiv, {}, {});
        QVERIFY(S.calistirilabilir);
        QVERIFY(S.engel.isEmpty());

        f.plan_yolu.clear();
        // Chart and suffix are both missing now, and the chart is named. Only one obstacle is
        // shown at a time, so the order of the checks is visible to the user.
        S = hesap_satiri(f, hesap(EK_KOD, "/x/ek.pdf", false), "2026-09", arsiv, {}, {});
        QCOMPARE(S.engel, Q("hesap planı yok"));

        // The month has movements but the statement file is gone.
        const Json a2{{KOD.toStdString(), eylul_bolumu()}};
        // The chart is still cleared from the step before, yet the missing statement is reported.
        // The order is thus statement, chart, suffix.
        S = hesap_satiri(f, hesap(KOD), "2026-09", a2, {}, {});
        QCOMPARE(S.engel, Q("ekstre yok"));
        QCOMPARE(S.adim, Q("Önce: ekstre yok"));
    }

    // The voucher covering the month: a non-archived one wins whatever the ages; an archived
    // one alone closes the month and leaves no audit.
    void fis_secimi() {
        // These are names only; no file is written. The variables differ on purpose in age, period
        // and archive state, so that each rule of the choice can be told apart.
        const QString eski = f_->dizin() + "/Fis_Raporu/ORNEK_banka_aktarim_2026-08_2026-09.xlsx";
        const QString yeni = f_->dizin() + "/Fis_Raporu/ORNEK_banka_aktarim_2026-09.xlsx";
        const firma::Cikti arsivli = fis("2026-09", 200, yeni, firma::TAZE, Json{{"hata", 0}}, "a");
        const firma::Cikti calisan = fis("2026-08_2026-09", 100, eski, firma::TAZE, Json{{"hata", 0}, {"uyari", 2}}, "iki uyarı");
        const firma::Cikti baska_ay = fis("2026-10", 300, "/x/ORNEK_banka_aktarim_2026-10.xlsx");
        // The set holds bare file names and not paths, so a voucher is matched through the last
        // part of its yol.
        const QSet<QString> anahtarlar{QFileInfo(yeni).fileName()};
        const firma::BankaHesabi h = hesap(KOD, "/x/eylul.pdf");

        // Three candidates compete. baska_ay is the newest at 300 but covers only October; arsivli
        // at 200 is newer than calisan at 100 but archived. calisan wins, because its period
        // 2026-08_2026-09 includes September. Its two warnings do not lower the audit level.
        HesapSatiri S = satir(eylul_bolumu(), "2026-09", h, {baska_ay, arsivli, calisan}, anahtarlar);
        QCOMPARE(S.uretim, (Hucre{Q("✔ 2026-08_2026-09"), TAMAM, Q("Banka_2026-08_2026-09.xlsx")}));
        QCOMPARE(S.denetim, (Hucre{Q("✔ 2 uyarı"), TAMAM, Q("iki uyarı")}));
        QVERIFY(!S.calistirilabilir);

        // Without calisan the archived voucher is all that covers the month. The month counts as
        // done and must not be run again, although the voucher's own audit data would have been
        // available.
        S = satir(eylul_bolumu(), "2026-09", h, {baska_ay, arsivli}, anahtarlar);
        QCOMPARE(S.uretim, (Hucre{Q("✔ geçmişe alındı"), TAMAM, Q("2026-09 şablonu işi bitmiş olarak geçmişe alınmış.")}));
        QCOMPARE(S.denetim, Hucre{});
        QVERIFY(!S.calistirilabilir);

        // Another account's voucher of the month does not count.
        firma::Cikti diger = calisan;
        diger.hesap = EK_KOD;
        S = satir(eylul_bolumu(), "2026-09", h, {diger}, {});
        QCOMPARE(S.uretim.metin, Q("✕ üretilmedi"));
    }

    void uretim_ve_denetim_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<Json>("denetim");
        QTest::addColumn<QString>("ekstre");
        QTest::addColumn<Hucre>("uretim");
        QTest::addColumn<Hucre>("denetim_hucresi");
        QTest::addColumn<QString>("adim");
        QTest::addColumn<bool>("calistirilabilir");
        const Json temiz{{"hata", 0}, {"uyari", 0}};
        // The cases go from a fresh voucher to ones that need work. An audit error leaves the
        // production cell as done but blocks the sending step, and it does not make the account
        // runnable.
        QTest::newRow("temiz") << firma::TAZE << temiz << "/x/eylul.pdf"
                               << Hucre{Q("✔ 2026-09"), TAMAM, Q("Banka_2026-09.xlsx")}
                               << Hucre{Q("✔ temiz"), TAMAM, Q("rozet")} << Q("Velon'a gönderin") << false;
        QTest::newRow("hatalı") << firma::HATALI << Json{{"hata", 3}} << "/x/eylul.pdf"
                                << Hucre{Q("✔ 2026-09"), TAMAM, Q("Banka_2026-09.xlsx")}
                                << Hucre{Q("✕ 3 hata"), HATA, Q("Denetim hata verdi — bu fişi Velon'a YÜKLEMEYİN.")}
                                << Q("Denetim hatasını çözün") << false;
        // An empty audit object is not the same as one with zero errors: the cell says unknown
        // instead of clean. The step still moves on to sending.
        QTest::newRow("denetim kaydı yok") << firma::TAZELIK_BILINMIYOR << Json::object() << "/x/eylul.pdf"
                                           << Hucre{Q("✔ 2026-09"), TAMAM, Q("Banka_2026-09.xlsx")}
                                           << Hucre{Q("bilinmiyor"), BILGI, Q("rozet")} << Q("Velon'a gönderin")
                                           << false;
        // A stale voucher keeps showing its old audit while the step asks for a new run.
        QTest::newRow("bayat") << firma::BAYAT << temiz << "/x/eylul.pdf"
                               << Hucre{Q("⟳ yeniden üretilmeli"), EYLEM, Q("rozet")} << Hucre{Q("✔ temiz"), TAMAM, Q("rozet")}
                               << Q("Aktarımı çalıştırın") << true;
        // The voucher itself is marked fresh. What calls for a new run is ekim.pdf, the account's
        // statement, which is not yet a source in the archive.
        QTest::newRow("yeni ekstre") << firma::TAZE << temiz << "/x/ekim.pdf"
                                     << Hucre{Q("⟳ yeni ekstreyle üretilmeli"), EYLEM, Q("Şablon ESKİ ekstreden üretilmiş.")}
                                     << Hucre{Q("✔ temiz"), TAMAM, Q("rozet")} << Q("Aktarımı çalıştırın") << true;
    }
    void uretim_ve_denetim() {
        QFETCH(QString, durum);
        QFETCH(Json, denetim);
        QFETCH(QString, ekstre);
        QFETCH(Hucre, uretim);
        QFETCH(Hucre, denetim_hucresi);
        QFETCH(QString, adim);
        QFETCH(bool, calistirilabilir);
        const firma::Cikti c = fis("2026-09", 100, "/x/ORNEK_banka_aktarim_2026-09.xlsx", durum, denetim, "rozet");
        const HesapSatiri S = satir(eylul_bolumu(), "2026-09", hesap(KOD, ekstre), {c});
        QCOMPARE(S.uretim, uretim);
        QCOMPARE(S.denetim, denetim_hucresi);
        QCOMPARE(S.adim, adim);
        QCOMPARE(S.calistirilabilir, calistirilabilir);
        // No ledger and a chosen voucher: not sent, without a tooltip.
        QCOMPARE(S.velon, (Hucre{Q("● gönderilmedi"), EYLEM, QString()}));
    }

    // Uploaded halves merge and cover the month; one half alone is partial, and the mark sets
    // only the row's waiting keys, leaving the voucher and the other rows as they were.
    void velon_hucresi_ve_isaret() {
        const QString d = f_->dizin();
        // Two halves of September and the whole of October are entered as separate productions.
        // October is there to show that marking a September row leaves other months alone.
        QVERIFY(!islem_defteri::uretim_yaz(d, KOD, "2026-09-01", "2026-09-15").empty());
        QVERIFY(!islem_defteri::uretim_yaz(d, KOD, "2026-09-16", "2026-09-30").empty());
        QVERIFY(!islem_defteri::uretim_yaz(d, KOD, "2026-10-01", "2026-10-31").empty());
        QVERIFY(islem_defteri::velon_isaretle(d, KOD, islem_defteri::anahtar("2026-09-01", "2026-09-15"),
                                              islem_defteri::YUKLENDI));
        // The content is known and the time is taken now, so the later checks can prove that
        // marking writes to the ledger and not to the voucher.
        const QString yol = f_->dosya_yaz("Fis_Raporu/ORNEK_banka_aktarim_2026-09.xlsx", "PK fiş");
        const QDateTime zaman = QFileInfo(yol).lastModified();
        const firma::Cikti c = fis("2026-09", 100, yol, firma::TAZE, Json{{"hata", 0}}, "rozet");
        const firma::BankaHesabi h = hesap(KOD, "/x/eylul.pdf");

        HesapSatiri S = satir(eylul_bolumu(), "2026-09", h, {c});
        QCOMPARE(S.velon, (Hucre{Q("◐ kısmen · 15.09'e kadar"), EYLEM, Q("Ayın bir bölümü Velon'a aktarılmış.")}));
        // A waiting key is the first and last day joined by a bar. The uploaded first half is not
        // listed.
        QCOMPARE(S.velon_bekleyen, QStringList{"2026-09-16|2026-09-30"});
        QCOMPARE(S.firma_dizin, d);
        QCOMPARE(S.adim, Q("Velon'a gönderin"));

        // Marking works from the row itself, through firma_dizin and velon_bekleyen, and returns
        // how many ledger rows changed. The second call uses the same unchanged S, so the 0 comes
        // from the ledger already being marked.
        QCOMPARE(velon_isaretle(S), 1);
        QCOMPARE(velon_isaretle(S), 0);  // already marked
        // The last ledger row is October, which must still be waiting.
        QCOMPARE(islem_defteri::kayitlar(d, KOD).last().value("velon", ""), std::string("bekliyor"));
        QCOMPARE(QFileInfo(yol).lastModified(), zaman);
        QCOMPARE(QFile(yol).size(), qint64(QByteArray("PK fiş").size()));

        // S is a snapshot, so it is built again to see the ledger's new state. 1 to 15 and 16 to
        // 30 September join without a gap and cover the month; with no key left waiting, the row
        // carries no folder either.
        S = satir(eylul_bolumu(), "2026-09", h, {c});
        QCOMPARE(S.velon, (Hucre{Q("✔ gönderildi"), TAMAM, QString()}));
        QVERIFY(S.velon_bekleyen.isEmpty());
        QVERIFY(S.firma_dizin.isEmpty());
        QCOMPARE(S.adim, Q("Hazır"));
        QCOMPARE(S.seviye, TAMAM);

        // A waiting row of the month without any uploaded part.
        QVERIFY(islem_defteri::velon_isaretle(d, KOD, islem_defteri::anahtar("2026-09-01", "2026-09-15"),
                                              islem_defteri::BEKLIYOR));
        QVERIFY(islem_defteri::velon_isaretle(d, KOD, islem_defteri::anahtar("2026-09-16", "2026-09-30"),
                                              islem_defteri::IPTAL));
        S = satir(eylul_bolumu(), "2026-09", h, {c});
        QCOMPARE(S.velon, (Hucre{Q("● gönderilmedi"), EYLEM, Q("Şablon üretildi ama Velon'a yüklendi olarak işaretlenmedi.")}));
        QCOMPARE(S.velon_bekleyen, QStringList{"2026-09-01|2026-09-15"});

        // A ledger that cannot be read is said so, and does not decide the step.
        f_->dosya_yaz("Fis_Raporu/islem_defteri.json", "{ bozuk");
        S = satir(eylul_bolumu(), "2026-09", h, {c});
        QCOMPARE(S.velon, (Hucre{Q("okunamadı"), UYARI, Q("İşlem defteri okunamadı.")}));
        QCOMPARE(S.adim, Q("Hazır"));
        QVERIFY(S.velon_bekleyen.isEmpty());
    }

    // ---- Company notes ----

    void firma_notlari() {
        // A company of its own, so the Z records written here do not touch ORNEK. Without a Z rule
        // path and without a reconciliation there is nothing to report.
        FirmaKurucu z(kok_->veri_koku(), "ZFIRMA");
        firma::Firma f = firma_kaydi(z.dizin(), "ZFIRMA");
        QVERIFY(ay_kapanisi::firma_notlari(f, "2026-09", {}).isEmpty());

        // Setting the rule path is what makes the company one with Z reports; from here on its
        // records and vouchers are looked at.
        f.z_kural_yolu = z.json_yaz("Firma_Ozel_Kurallar/z_raporu_kurallari.json", Json::object());
        Json kayitlar = Json::array();
        // Two of the three records are drafts, so the note must count 2. The approved one in the
        // middle shows that the count goes by durum and not by the number of records.
        for (const char* d : {"taslak", "onayli", "taslak"})
            kayitlar.push_back(Json{{"no", kayitlar.size() + 1}, {"durum", d}, {"tarih", "2026-09-05"}});
        z.json_yaz("Fis_Raporu/" + z_akis::KAYIT_DOSYASI, Json{{"kayitlar", kayitlar}});
        f.son_mutabakat = Json{{"temiz", false}, {"hesap", KOD.toStdString()}};
        // The order of the notes is part of the expectation: waiting records, then the missing
        // voucher, then the open reconciliation.
        QCOMPARE(ay_kapanisi::firma_notlari(f, "2026-09", {}),
                 (QList<FirmaNotu>{{"ZFIRMA", Q("2 Z kaydı onay bekliyor"), EYLEM, "z"},
                                   {"ZFIRMA", Q("Eylül 2026 için Z fişi üretilmedi"), EYLEM, "z"},
                                   {"ZFIRMA", Q("mutabakat farkı açık"), UYARI, "firma"}}));

        firma::Cikti zfis;
        zfis.tur = "z_raporu";
        // The period covers August and September, so it satisfies September although it is not
        // that month alone.
        zfis.donem = "2026-08_2026-09";
        f.son_mutabakat = Json{{"temiz", true}};
        QCOMPARE(ay_kapanisi::firma_notlari(f, "2026-09", {zfis}),
                 (QList<FirmaNotu>{{"ZFIRMA", Q("2 Z kaydı onay bekliyor"), EYLEM, "z"}}));
        // A business-ledger company looks for its quick voucher instead.
        f.defter_turu = "isletme";
        // The Z voucher that satisfied the company before no longer counts under this ledger type,
        // so the note on the missing voucher returns beside the waiting records.
        QCOMPARE(ay_kapanisi::firma_notlari(f, "2026-09", {zfis}).size(), 2);
    }

    // ---- The report over a data root ----

    void rapor() {
        // ALFA: one processed statement and a second one whose opening jumps.
        FirmaKurucu a(kok_->veri_koku(), "ALFA");
        a.kural_yaz(FirmaKurucu::ana_kural(KOD, "Ana Banka - TR000006400000000000000001", "320.99", "ALFA"));
        a.plan_yaz({{KOD, "ANA BANKA"}, {"320.99", "BEKLEYEN"}});
        a.ekstre_yaz(FirmaKurucu::zincir(1000, {{QDate(2026, 9, 20), "KIRA", -50}}));
        // In the file the accounts sit below hesaplar, one level deeper than in the object
        // hesap_satiri takes. The first source closes at 1050 and the second opens at 1400 - 200 =
        // 1200, which gives the gap of 150 expected below.
        const Json arsiv{{"hesaplar",
                          {{KOD.toStdString(),
                            bolum({kaynak("eski.xlsx", "2026-09-01", "2026-09-15"),
                                   kaynak("hesap_hareketleri.xlsx", "2026-09-20", "2026-09-30")},
                                  {kayit("2026-09-15", -50, 1050, 0, "eski.xlsx"),
                                   kayit("2026-09-20", 200, 1400, 0, "hesap_hareketleri.xlsx")})}}}};
        a.json_yaz("Fis_Raporu/hareket_arsivi.json", arsiv);
        // Two bytes are enough for the voucher. The report must still list ALFA without an entry
        // in okunamayan.
        a.dosya_yaz("Fis_Raporu/ALFA_banka_aktarim_2026-09.xlsx", "PK");
        // The final false records a reconciliation that is not clean, which leads to the single
        // company note expected further down.
        gecmis::mutabakat_yaz(a.dizin(), "2026-09", KOD, 5.0, 5.0, false);
        // BETA: a statement loaded and never run.
        FirmaKurucu b(kok_->veri_koku(), "BETA");
        b.kural_yaz(FirmaKurucu::ana_kural(KOD, "Ana Banka - TR000006400000000000000001", "320.99", "BETA"));
        b.plan_yaz({{KOD, "ANA BANKA"}, {"320.99", "BEKLEYEN"}});
        b.ekstre_yaz(FirmaKurucu::zincir(1000, {{QDate(2026, 9, 3), "KIRA", -50}}));
        f_.reset();  // ORNEK without accounts gives nothing
        // The folder has to go as well, since the report works from what lies under the data root.
        // The test expects exactly two companies.
        QVERIFY(QDir(kok_->firmalar_dizini() + "/ORNEK").removeRecursively());

        QList<std::pair<int, QString>> adimlar;
        const Rapor R = ay_kapanisi::ay_kapanisi("2026-09", [&](int y, const QString& m) { adimlar.append({y, m}); });
        // Progress is given before each company as the share already done: 0 of 2 is 0 and 1 of 2
        // is 50. The companies come in name order.
        QCOMPARE(adimlar, (QList<std::pair<int, QString>>{{0, Q("ALFA inceleniyor…")}, {50, Q("BETA inceleniyor…")}}));
        QVERIFY2(R.okunamayan.isEmpty(), qPrintable(R.okunamayan.isEmpty() ? QString() : R.okunamayan.first().second));
        QCOMPARE(R.satirlar.size(), 2);
        QCOMPARE(R.satirlar[0].firma, Q("ALFA"));  // uyari sorts before eylem
        QCOMPARE(R.satirlar[0].bakiye.metin, Q("⚠ kopuk · 150,00 TL"));
        QCOMPARE(R.satirlar[0].adim, Q("Eksik ekstreyi kontrol edin"));
        QCOMPARE(R.satirlar[1].firma, Q("BETA"));
        QCOMPARE(R.satirlar[1].ekstre.metin, Q("yüklü · henüz işlenmedi"));
        // The row shows the bank's name without the account number that follows the dash in the
        // rule.
        QCOMPARE(R.satirlar[1].banka, Q("Ana Banka"));
        QCOMPARE(R.notlar, (QList<FirmaNotu>{{"ALFA", Q("mutabakat farkı açık"), UYARI, "firma"}}));
        QCOMPARE(R.firma_sayisi, 2);
        QCOMPARE(R.hazir_sayisi(), 0);
        // ALFA has a gap to look into but nothing to run; BETA has a statement that was never
        // processed.
        QCOMPARE(R.calistirilacaklar().size(), 1);
        QCOMPARE(hedefler(R.calistirilacaklar()),
                 (QList<CalistirmaHedefi>{{"BETA", KOD, R.satirlar[1].kural_yolu}}));
        // The counts cover rows and notes together: the two to be looked at are ALFA's row and
        // ALFA's reconciliation note, and the one to do is BETA's row. Levels with a count of zero
        // are left out.
        QCOMPARE(R.ozet(), Q("Eylül 2026 — 2 firma · 2 banka hesabı · 1 yapılacak · 2 bakılmalı"));

        Rapor bos;
        bos.ay = "2026-09";
        QCOMPARE(bos.ozet(), Q("Eylül 2026 — incelenecek banka hesabı yok"));
        // This relies on the default levels. An untouched row counts as ready and an untouched
        // note as to do, so with the second row set to HATA each of the three levels appears once.
        bos.satirlar = {HesapSatiri{}, HesapSatiri{}};
        bos.satirlar[1].seviye = HATA;
        bos.notlar = {FirmaNotu{}};
        bos.firma_sayisi = 1;
        QCOMPARE(bos.ozet(), Q("Eylül 2026 — 1 firma · 2 banka hesabı · 1 hazır · 1 hata · 1 yapılacak"));
    }

    // ---- Running the missing productions ----

    void calistir_sirasi_ve_hatalar() {
        QStringList sira;
        // Replaces the real production so that order and error handling can be checked without
        // files. It logs the call before it may throw, so failed accounts appear in sira too.
        const HesapUretici uretici = [&](const CalistirmaHedefi& h) -> QString {
            sira << h.firma + " " + h.hesap;
            if (h.hesap == "102.02") throw MotorHatasi(Q("Ekstre okunamadı.\nayrıntı"));
            // An exception with an empty message tests the fallback: the reason must then be the
            // type's name, as a blank reason would tell the user nothing.
            if (h.hesap == "102.03") throw std::runtime_error("");
            return Q("TEMİZ — ") + h.hesap;
        };
        QList<std::pair<int, QString>> adimlar;
        // The targets are given out of order and must run sorted by company and then by account. B
        // fails before C is reached, and C still has to be tried.
        const CalistirmaSonucu S =
            calistir({{"B", "102.02", "b.json"}, {"A", "102.01", "a1.json"}, {"A", "102.00", "a0.json"}, {"C", "102.03", ""}},
                     [&](int y, const QString& m) { adimlar.append({y, m}); }, uretici);
        QCOMPARE(sira, (QStringList{"A 102.00", "A 102.01", "B 102.02", "C 102.03"}));
        QCOMPARE(S.uretilen.size(), 2);
        QCOMPARE(S.uretilen[0].durum, Q("TEMİZ — 102.00"));
        QCOMPARE(S.hatalar.size(), 2);
        QCOMPARE(S.hatalar[0].firma, Q("B"));
        // Only the first line of a longer message is kept, so each reason fits on one line.
        QCOMPARE(S.hatalar[0].neden, Q("Ekstre okunamadı."));
        QCOMPARE(S.hatalar[1].neden, Q("runtime_error"));
        QCOMPARE(S.durum_metni(), Q("2 hesap üretildi · 2 hesap üretilemedi"));
        QCOMPARE(adimlar.first(), (std::pair<int, QString>{0, Q("1/4 · A · 102.00 üretiliyor…")}));
        // The percentage counts finished accounts: before the third of four it is 2 * 100 / 4 =
        // 50. 100 is reserved for the closing message.
        QCOMPARE(adimlar[2], (std::pair<int, QString>{50, Q("3/4 · B · 102.02 üretiliyor…")}));
        QCOMPARE(adimlar.last(), (std::pair<int, QString>{100, Q("tamamlandı")}));
        // An empty list and an empty progress callback are both accepted. The failed part of the
        // text disappears when nothing failed.
        QCOMPARE(calistir({}, {}, uretici).durum_metni(), Q("0 hesap üretildi"));
    }

    // Two companies produced through the real bank run: the month's rows then show the
    // vouchers and their clean audits, a company without a chart fails alone, and marking the
    // waiting ranges makes the rows ready.
    void calistir_uctan_uca() {
        f_.reset();
        // Without this, ORNEK would lie beside the three companies whose rows and totals are
        // counted below.
        QVERIFY(QDir(kok_->firmalar_dizini() + "/ORNEK").removeRecursively());
        // Three movements from 3 to 28 April, which the statement cell must later show as 3
        // movements, 03.04 to 28.04. All companies share them.
        const QList<test_destek::Hareket3> nisan = {{QDate(2026, 4, 3), "KARTAL NAKLIYAT LOJISTIK*TR12*ODEME", -1500},
                                                   {QDate(2026, 4, 10), "DENIZ YILDIZ PAZARLAMA TAHSILAT", 2500},
                                                   {QDate(2026, 4, 28), "HESAP ISLETIM UCRETI", -25.5}};
        std::vector<std::unique_ptr<FirmaKurucu>> firmalar;
        // BETA is created before ALFA, so the expected order with ALFA first cannot come from the
        // order of creation.
        for (const char* ad : {"BETA", "ALFA"}) {
            auto f = std::make_unique<FirmaKurucu>(kok_->veri_koku(), ad);
            Json k = test_destek::kucuk_ana_kural();
            k["firma"] = ad;
            f->kural_yaz(k);
            f->plan_yaz(test_destek::KUCUK_PLAN);
            f->ekstre_yaz(FirmaKurucu::zincir(10000, nisan));
            firmalar.push_back(std::move(f));
        }
        // GAMA gets a rule and a statement but no chart, which is the obstacle that keeps it out
        // of the runnable rows.
        FirmaKurucu plansiz(kok_->veri_koku(), "GAMA");
        plansiz.kural_yaz(test_destek::kucuk_ana_kural());
        plansiz.ekstre_yaz(FirmaKurucu::zincir(10000, nisan));

        Rapor R = ay_kapanisi::ay_kapanisi("2026-04");
        QCOMPARE(R.satirlar.size(), 3);
        QCOMPARE(R.calistirilacaklar().size(), 2);  // GAMA: "Önce: hesap planı yok"
        QList<CalistirmaHedefi> h = hedefler(R.calistirilacaklar());
        // The report would never offer GAMA, so it is added by hand to make a real production
        // fail. Reversing the list then leaves the sorting to calistir.
        h.append({"GAMA", KOD, QString()});
        std::reverse(h.begin(), h.end());

        QStringList mesajlar;
        // No producer is passed, so this goes through the real bank run and writes vouchers,
        // archive and ledger into the companies' folders.
        const CalistirmaSonucu S = calistir(h, [&](int, const QString& m) { mesajlar << m; });
        QCOMPARE(mesajlar, (QStringList{Q("1/3 · ALFA · 102.01.001 üretiliyor…"), Q("2/3 · BETA · 102.01.001 üretiliyor…"),
                                        Q("3/3 · GAMA · 102.01.001 üretiliyor…"), Q("tamamlandı")}));
        QCOMPARE(S.uretilen.size(), 2);
        QCOMPARE(S.uretilen[0].firma, Q("ALFA"));
        QVERIFY2(S.uretilen[0].durum.startsWith(Q("TEMİZ")), qPrintable(S.uretilen[0].durum));
        QCOMPARE(S.hatalar.size(), 1);
        QCOMPARE(S.hatalar[0].firma, Q("GAMA"));
        QVERIFY(!S.hatalar[0].neden.isEmpty());
        // The text of a real error is not fixed here, only the rule that it is present and fits on
        // one line.
        QVERIFY(!S.hatalar[0].neden.contains(u'\n'));
        QCOMPARE(S.durum_metni(), Q("2 hesap üretildi · 1 hesap üretilemedi"));

        // Nothing is carried over from the first report. The rows are built again from what the
        // run left on disk.
        R = ay_kapanisi::ay_kapanisi("2026-04");
        QCOMPARE(R.satirlar.size(), 3);
        for (const HesapSatiri& s : R.satirlar) {
            if (s.firma == "GAMA") continue;
            QCOMPARE(s.ekstre.metin, Q("✔ 3 hareket · 03.04–28.04"));
            QCOMPARE(s.bakiye.metin, Q("✔ tek ekstre"));
            QVERIFY2(s.uretim.metin.startsWith(Q("✔ 2026-04")), qPrintable(s.uretim.metin));
            QCOMPARE(s.denetim.metin, Q("✔ temiz"));
            QCOMPARE(s.velon.metin, Q("● gönderilmedi"));
            QVERIFY(!s.calistirilabilir);
            QCOMPARE(s.adim, Q("Velon'a gönderin"));
            // The row is const and keeps its keys after marking, so the count can be compared with
            // them. The next check matters: with no waiting keys, 0 would equal 0 and the marking
            // would be untested.
            QCOMPARE(velon_isaretle(s), s.velon_bekleyen.size());
            QVERIFY(!s.velon_bekleyen.isEmpty());
        }
        R = ay_kapanisi::ay_kapanisi("2026-04");
        // Marking alone made ALFA and BETA ready, without another run. GAMA still lacks its chart
        // and is the one left to do.
        QCOMPARE(R.hazir_sayisi(), 2);
        QCOMPARE(R.ozet(), Q("Nisan 2026 — 3 firma · 3 banka hesabı · 2 hazır · 1 yapılacak"));
    }
};

// Runs the tests with a core application and no GUI. The moc include after it is needed because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TstAyKapanisi)
#include "tst_ay_kapanisi.moc"
