// Package root: program folder, load order, engine calls with their own run log, engine
// stops as MotorHatasi.
#include "Banka_Aktarim/uretim.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/paket.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/hesap_plani.h"
#include "Pos_Masrafi_Aktarim/pos_masrafi_aktarim.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"
#include "destek/banka_fikstur.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <functional>
#include <thread>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

// A stand-in engine: prints information lines, then stops or returns.
int sahte_motor(const altyapi::Cikti& cikti, const QString& ad, int satir, bool dur) {
    // Lines are numbered from 0 to `satir` - 1. A run of three lines also prints one blank line,
    // at `i` = 0, and that blank must not reach the run log. The yields at every 50th line give a
    // second thread the chance to print in between.
    for (int i = 0; i < satir; ++i) {
        cikti(QStringLiteral("  BİLGİ: %1 %2").arg(ad).arg(i));
        if (i % 7 == 0) cikti(QStringLiteral("   "));
        if (i % 50 == 0) std::this_thread::yield();
    }
    // The stop text carries a leading line break, an indent and a trailing line break, so the
    // tests can see whether the bridge hands on a trimmed sentence.
    if (dur) throw altyapi::MotorDurdu(QStringLiteral("\n  HATA: %1 klasörü bulunamadı. Klasörü oluşturun.\n").arg(ad));
    return satir;
}

// Serves to show that a subtype of MotorHatasi keeps its own type and text on the way through the
// bridge. The inherited constructors take the sentence directly.
class OzelHata : public MotorHatasi {
public:
    using MotorHatasi::MotorHatasi;
};

// One engine's run of company ORNEK, as a core flow calls it.
using Motor = std::function<void(const altyapi::Cikti&)>;

// The failure that `is` lets through, caught as `H`; empty text when it threw none or
// another type.
template <class H, class F>
QString gecen(F&& is) {
    // The handler for `H` has to come first; whatever does not match it ends in the catch-all,
    // which swallows the exception. A caller expecting a failure therefore compares against a
    // non-empty text, since "no throw" and "wrong type" both give empty.
    try {
        std::forward<F>(is)();
    } catch (const H& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return {};
}

// Engine sentences and fixture paths may differ in their slashes, so both sides of a `contains`
// check go through this first.
QString yerel(const QString& yol) { return QDir::toNativeSeparators(yol); }

} // namespace

// The data table stores `Motor` in a QVariant through `addColumn` and `QFETCH`. The macro
// specializes a Qt template, so it stands at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Motor)

class TstPaket : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void program_klasoru() {
        QCOMPARE(paket::KOK(), QDir::cleanPath(QStringLiteral(KALEMTO_PROGRAM_DIZINI)));
        QVERIFY(QFileInfo(paket::KOK() + QStringLiteral("/Kurallar")).isDir());
        QVERIFY(paket::gelistirme_mi());
        QCOMPARE(paket::calisan_metni(), QStringLiteral("kaynak kod"));
    }

    void yukleme_veri_kokunu_uygular() {
        // The temporary root must exist before `yukle`, because loading is what points the folders
        // and the engines at it.
        GeciciKok kok;
        paket::yukle();
        paket::yukle();  // once per process
        QCOMPARE(paket::motor_koku(), kok.veri_koku());
        QCOMPARE(paket::FIRMALAR_DIZINI(), kok.firmalar_dizini());
        QCOMPARE(paket::YEDEK_DIZINI(), kok.kullanici_dizini() + QStringLiteral("/Yedekler"));
        QCOMPARE(paket::SILINEN_DIZINI(), kok.kullanici_dizini() + QStringLiteral("/Yedekler/Silinenler"));
        QCOMPARE(QDir::cleanPath(fis_ortak::KOK()), kok.veri_koku());
        // Without a saved folder and override, a development run keeps its data in KOK.
        kok.ortam("VELON_VERI_KOKU", std::nullopt);
        // Applies the settings again after the environment changed; a further `yukle` would not
        // do, as it takes effect once per process. The engines' own root has to move together with
        // the package folders.
        ayarlar::uygula();
        QCOMPARE(paket::FIRMALAR_DIZINI(), paket::KOK() + QStringLiteral("/Firmalar"));
        QCOMPARE(QDir::cleanPath(fis_ortak::KOK()), paket::KOK());
    }

    void calisma_gunlugu() {
        QStringList gunluk;
        // The engine sends four lines here: a blank one after "A 0" and the three information
        // lines. The log holds just the three, with their leading spaces kept.
        const auto s = paket::motor_calistir([](const altyapi::Cikti& c) { return sahte_motor(c, QStringLiteral("A"), 3, false); },
                                             &gunluk);
        QCOMPARE(s.deger, 3);
        QCOMPARE(s.gunluk, (QStringList{QStringLiteral("  BİLGİ: A 0"), QStringLiteral("  BİLGİ: A 1"),
                                        QStringLiteral("  BİLGİ: A 2")}));
        QCOMPARE(gunluk, s.gunluk);
        // An engine that returns nothing is accepted too; its result is then read for the log
        // alone.
        const auto bos = paket::motor_calistir([](const altyapi::Cikti&) {});
        QVERIFY(bos.gunluk.isEmpty());
    }

    void motor_durmasi() {
        // When the engine stops there is no returned result to read a log from, so the lines reach
        // the caller through this list, which has to be filled even though the call throws.
        QStringList gunluk;
        try {
            paket::motor_calistir([](const altyapi::Cikti& c) { return sahte_motor(c, QStringLiteral("Muavin"), 2, true); },
                                  &gunluk);
            QFAIL("MotorHatasi bekleniyordu");
        } catch (const MotorHatasi& e) {
            // The line break and spaces around the thrown text are gone, while the "HATA: " prefix
            // stays.
            QCOMPARE(e.cumle(), QStringLiteral("HATA: Muavin klasörü bulunamadı. Klasörü oluşturun."));
        }
        QCOMPARE(gunluk.size(), 2);
        try {
            // The return type is spelled out because a lambda that only throws would be deduced as
            // returning void. `motor_cagir` takes no output argument and keeps no log, but turns
            // the stop into the same exception type.
            paket::motor_cagir([]() -> int { throw altyapi::MotorDurdu(QStringLiteral("HATA: x\n")); });
            QFAIL("MotorHatasi bekleniyordu");
        } catch (const MotorHatasi& e) {
            QCOMPARE(e.cumle(), QStringLiteral("HATA: x"));
        }
        QCOMPARE(paket::motor_cagir([] { return 5; }), 5);
        // A derived type is shown unchanged by a handler of MotorHatasi.
        try {
            throw OzelHata(QStringLiteral("Excel listesi okunamadı."));
        } catch (const MotorHatasi& e) {
            QCOMPARE(e.cumle(), QStringLiteral("Excel listesi okunamadı."));
        }
    }

    // Every engine finds its companies under the data root given last.
    void motorlar_veri_kokunu_izler_data() {
        QTest::addColumn<Motor>("motor");
        const QString firma = QStringLiteral("ORNEK");
        // `firma` is captured by copy, since the rows are run after this function has returned.
        // The two engines below that ignore their output argument are called without a log.
        QTest::newRow("banka") << Motor([=](const altyapi::Cikti& c) { (void)banka_aktarim::uret(firma, {}, c); });
        QTest::newRow("pos masrafi") << Motor([=](const altyapi::Cikti& c) { (void)pos_masrafi_aktarim::uret(firma, {}, c); });
        QTest::newRow("z raporu") << Motor([=](const altyapi::Cikti&) { (void)z_raporu_aktarim::uret(firma); });
        QTest::newRow("serbest fis") << Motor([=](const altyapi::Cikti&) { (void)serbest_fis_aktarim::uret(firma); });
    }

    void motorlar_veri_kokunu_izler() {
        QFETCH(Motor, motor);
        GeciciKok kok;
        // The engine root is shared by the whole process, so the earlier value is kept and put
        // back at the end for the test functions that follow.
        const QString onceki = paket::motor_koku();
        // The same company, without any rule file, in two data roots.
        const FirmaKurucu a(kok.yol(QStringLiteral("A")), QStringLiteral("ORNEK"));
        const FirmaKurucu b(kok.yol(QStringLiteral("B")), QStringLiteral("ORNEK"));
        // Sets the engine root, runs the engine and returns its stop sentence with native
        // separators. A run that does not stop gives an empty text, which then fails the checks on
        // the sentence.
        const auto durma = [&](const QString& veri_koku) {
            paket::motor_koklerini_ayarla(veri_koku);
            QString cumle;
            try {
                paket::motor_calistir(motor);
            } catch (const MotorHatasi& e) {
                cumle = e.cumle();
            }
            return yerel(cumle);
        };
        const QString ilk = durma(kok.yol(QStringLiteral("A")));
        // The company has no rule file, so the engine is expected to stop; comparing with the
        // trimmed text shows that no padding is left on the sentence.
        QVERIFY2(ilk.startsWith(QStringLiteral("HATA: ")) && ilk == ilk.trimmed(), qPrintable(ilk));
        QVERIFY2(ilk.contains(yerel(a.dizin())), qPrintable(ilk));
        const QString ikinci = durma(kok.yol(QStringLiteral("B")));
        QVERIFY2(ikinci.contains(yerel(b.dizin())), qPrintable(ikinci));
        // Guards against an engine that remembers its first root: after the switch to B, the
        // sentence must not name the company folder under A any more.
        QVERIFY2(!ikinci.contains(yerel(a.dizin())), qPrintable(ikinci));
        paket::motor_koklerini_ayarla(onceki);
    }

    // Whole bank runs through the bridge: the engine's result, its own lines as the run log,
    // and its stop with the lines printed before it.
    void banka_calismasi() {
        GeciciKok kok;
        const QString onceki = paket::motor_koku();
        paket::motor_koklerini_ayarla(kok.veri_koku());
        const FirmaKurucu f(kok.veri_koku(), QStringLiteral("ORNEK"));
        Json kural = test_destek::kucuk_ana_kural();
        // The period is April 2026. Of the three movements below, those of 3 and 28 April fall
        // inside it and the one of 4 May outside, hence two movements in the result and "1" in the
        // log line.
        kural["ayarlar"]["donem_aylari"] = Json::array({"2026-04"});
        f.kural_yaz(kural);
        f.plan_yaz(test_destek::KUCUK_PLAN);
        f.ekstre_yaz(FirmaKurucu::zincir(10000, {{QDate(2026, 4, 3), "KARTAL NAKLIYAT LOJISTIK*TR12*ODEME", -1500},
                                                 {QDate(2026, 4, 28), "HESAP ISLETIM UCRETI", -25.5},
                                                 {QDate(2026, 5, 4), "DENIZ YILDIZ PAZARLAMA TAHSILAT", 2500}}));
        const auto calis = [](const altyapi::Cikti& c) { return banka_aktarim::uret(QStringLiteral("ORNEK"), {}, c); };
        const QString kapsam_disi = QStringLiteral("  BİLGİ: dönem seçimi %1 hareketi kapsam dışı bıraktı (ayarlar.donem_aylari).");

        QStringList gunluk;
        const auto s = paket::motor_calistir(calis, &gunluk);
        QCOMPARE(s.deger.cikti, f.dizin() + QStringLiteral("/Fis_Raporu/ORNEK_banka_aktarim_2026-04.xlsx"));
        QVERIFY(QFileInfo(s.deger.cikti).isFile());
        QCOMPARE(s.deger.hareketler.size(), 2);
        // Index 1 is the account charge of 28 April, and this is the account code expected for it.
        QCOMPARE(s.deger.hareketler[1].hesap, QStringLiteral("780.01.001"));
        QCOMPARE(s.gunluk.size(), 1);
        QVERIFY2(s.gunluk[0].startsWith(kapsam_disi.arg(1)), qPrintable(s.gunluk[0]));
        QCOMPARE(gunluk, s.gunluk);

        // No movement lies in September, so all three are left out and the engine stops. The log
        // line with the count 3 comes before the stop and must still arrive in `gunluk`.
        kural["ayarlar"]["donem_aylari"] = Json::array({"2026-09"});
        f.kural_yaz(kural);
        // Emptied so that the size check below counts the lines of the second run alone.
        gunluk.clear();
        const QString durma = gecen<MotorHatasi>([&] { (void)paket::motor_calistir(calis, &gunluk); });
        QVERIFY2(durma.startsWith(QStringLiteral("Seçili dönemde hiç hareket yok")), qPrintable(durma));
        QCOMPARE(gunluk.size(), 1);
        QVERIFY2(gunluk[0].startsWith(kapsam_disi.arg(3)), qPrintable(gunluk.join(u'\n')));
        paket::motor_koklerini_ayarla(onceki);
    }

    // A direct engine call: its value, its stop as MotorHatasi.
    void motor_cagrisi() {
        QCOMPARE(paket::motor_cagir([] { return fis_ortak::hesap_kodu_denetle(QStringLiteral("102.01.001")); }),
                 QStringLiteral("102.01.001"));
        // The name ".." would lead out of the companies folder, so the engine refuses it. The
        // expected text comes from the function that builds the sentence, so a change of wording
        // does not break this test.
        const QString cumle = gecen<MotorHatasi>([] { (void)paket::motor_cagir([] { return fis_ortak::firma_dizini(QStringLiteral("..")); }); });
        QCOMPARE(cumle, fis_ortak::guvensiz_firma_cumlesi(QStringLiteral("..")));
    }

    // What is not an engine's stop passes the bridge with its own type: the core's failure
    // types (which share the stop's base) and a file the engine could not read.
    void baska_hatalar_oldugu_gibi_gecer() {
        // Both helpers turn a throwing callable into one without arguments, as `gecen` needs it:
        // `calistir` goes through the logged run and `cagir` through the direct call. Each failure
        // is thus checked on both paths.
        const auto calistir = [](auto at) { return [at] { (void)paket::motor_calistir([at](const altyapi::Cikti&) { at(); }); }; };
        const auto cagir = [](auto at) { return [at] { paket::motor_cagir(at); }; };
        const auto deger = [] { throw DegerHatasi(QStringLiteral("Tarih geçersiz: 31.02.2026")); };
        const auto ozel = [] { throw OzelHata(QStringLiteral("Excel listesi okunamadı.")); };
        QCOMPARE(gecen<DegerHatasi>(calistir(deger)), QStringLiteral("Tarih geçersiz: 31.02.2026"));
        QCOMPARE(gecen<DegerHatasi>(cagir(deger)), QStringLiteral("Tarih geçersiz: 31.02.2026"));
        // If the bridge rethrew this as a plain MotorHatasi, `gecen` would not match OzelHata and
        // would return an empty text.
        QCOMPARE(gecen<OzelHata>(calistir(ozel)), QStringLiteral("Excel listesi okunamadı."));
        QCOMPARE(gecen<OzelHata>(cagir(ozel)), QStringLiteral("Excel listesi okunamadı."));

        GeciciKok kok;
        const QString bozuk = kok.yol(QStringLiteral("hesap_plani_bozuk.xlsx"));
        QFile d(bozuk);
        QVERIFY(d.open(QIODevice::WriteOnly));
        d.write("bu bir Excel kitabı değil");
        // Closing writes the buffered bytes to disk before the engine opens the file. The name
        // ends in .xlsx but the content is plain text, so reading it as a workbook fails.
        d.close();
        const auto oku = [bozuk] { (void)fis_ortak::hesap_plani_oku(bozuk); };
        // Only the type and a non-empty message are checked; the wording is left open.
        QVERIFY(!gecen<altyapi::DosyaOkumaHatasi>(calistir(oku)).isEmpty());
        QVERIFY(!gecen<altyapi::DosyaOkumaHatasi>(cagir(oku)).isEmpty());
    }

    void iki_is_parcacigi_karismaz() {
        paket::MotorSonucu<int> a{0, {}}, b{0, {}};
        // Each thread assigns only its own result, and both are read after the joins, so the
        // results need no lock. The different lengths, 2000 and 1500, and the letters A and B show
        // any line that lands in the wrong log.
        std::thread ta([&] { a = paket::motor_calistir([](const altyapi::Cikti& c) { return sahte_motor(c, QStringLiteral("A"), 2000, false); }); });
        std::thread tb([&] { b = paket::motor_calistir([](const altyapi::Cikti& c) { return sahte_motor(c, QStringLiteral("B"), 1500, false); }); });
        ta.join();
        tb.join();
        QCOMPARE(a.gunluk.size(), 2000);
        QCOMPARE(b.gunluk.size(), 1500);
        // A blank line would fail this check too, so it also covers the 286 blanks that engine A
        // prints, at `i` = 0, 7, ... 1995.
        for (const QString& s : a.gunluk) QVERIFY(s.startsWith(QStringLiteral("  BİLGİ: A ")));
        for (const QString& s : b.gunluk) QVERIFY(s.startsWith(QStringLiteral("  BİLGİ: B ")));
    }
};

QTEST_GUILESS_MAIN(TstPaket)
#include "tst_paket.moc"
