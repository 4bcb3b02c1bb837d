// Package root: program folder, load order, engine calls with their own run log, engine
// stops as MotorHatasi.
#include "Cekirdek/ayarlar.h"
#include "Cekirdek/paket.h"
#include "gecici_kok.h"

#if __has_include("Banka_Aktarim/cerceve.h")
#include "Banka_Aktarim/cerceve.h"
// Set only when the header is found, so that the checks on `banka_aktarim::KOK` drop out and the
// rest still builds without it.
#define BANKA_KOKU_VAR 1
#endif

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <thread>

using namespace cekirdek;

namespace {

// A stand-in engine: prints information lines, then stops or returns.
int sahte_motor(const altyapi::Cikti& cikti, const QString& ad, int satir, bool dur) {
    for (int i = 0; i < satir; ++i) {
        cikti(QStringLiteral("  BİLGİ: %1 %2").arg(ad).arg(i));
        // Blank lines start at the first step, so even a short run prints one. The expected logs
        // hold none of them: three information lines come with one blank and give a log of three.
        if (i % 7 == 0) cikti(QStringLiteral("   "));
        // Gives the other thread a chance to run in between, which makes mixed logs more likely to
        // show up in the two-thread case.
        if (i % 50 == 0) std::this_thread::yield();
    }
    // The line breaks and indentation around the sentence are there to be trimmed; `motor_durmasi`
    // expects the bare sentence.
    if (dur) throw altyapi::MotorDurdu(QStringLiteral("\n  HATA: %1 klasörü bulunamadı. Klasörü oluşturun.\n").arg(ad));
    return satir;
}

class OzelHata : public MotorHatasi {
public:
    using MotorHatasi::MotorHatasi;
};

} // namespace

class TstPaket : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void program_klasoru() {
        QCOMPARE(paket::KOK(), QDir::cleanPath(QStringLiteral(KALEMTO_PROGRAM_DIZINI)));
        QVERIFY(QFileInfo(paket::KOK() + QStringLiteral("/Kurallar")).isDir());
        QVERIFY(paket::gelistirme_mi());
        QCOMPARE(paket::calisan_metni(), QStringLiteral("kaynak kod"));
    }

    // The paths must follow the data root set up by GeciciKok and not the program folder. The
    // second load must leave them unchanged.
    void yukleme_veri_kokunu_uygular() {
        GeciciKok kok;
        paket::yukle();
        paket::yukle();  // once per process
        QCOMPARE(paket::motor_koku(), kok.veri_koku());
        QCOMPARE(paket::FIRMALAR_DIZINI(), kok.firmalar_dizini());
        QCOMPARE(paket::YEDEK_DIZINI(), kok.kullanici_dizini() + QStringLiteral("/Yedekler"));
        QCOMPARE(paket::SILINEN_DIZINI(), kok.kullanici_dizini() + QStringLiteral("/Yedekler/Silinenler"));
#ifdef BANKA_KOKU_VAR
        QCOMPARE(QDir::cleanPath(banka_aktarim::KOK()), kok.veri_koku());
#endif
        // Without a saved folder and override, a development run keeps its data in KOK.
        kok.ortam("VELON_VERI_KOKU", std::nullopt);
        // The changed environment takes effect through this call. `yukle` is not run again, so the
        // paths must be able to move after loading.
        ayarlar::uygula();
        QCOMPARE(paket::FIRMALAR_DIZINI(), paket::KOK() + QStringLiteral("/Firmalar"));
#ifdef BANKA_KOKU_VAR
        QCOMPARE(QDir::cleanPath(banka_aktarim::KOK()), paket::KOK());
#endif
    }

    void calisma_gunlugu() {
        QStringList gunluk;
        // The log is delivered twice, in the result and through the pointer, and both must be
        // equal.
        const auto s = paket::motor_calistir([](const altyapi::Cikti& c) { return sahte_motor(c, QStringLiteral("A"), 3, false); },
                                             &gunluk);
        QCOMPARE(s.deger, 3);
        QCOMPARE(s.gunluk, (QStringList{QStringLiteral("  BİLGİ: A 0"), QStringLiteral("  BİLGİ: A 1"),
                                        QStringLiteral("  BİLGİ: A 2")}));
        QCOMPARE(gunluk, s.gunluk);
        const auto bos = paket::motor_calistir([](const altyapi::Cikti&) {});
        QVERIFY(bos.gunluk.isEmpty());
    }

    void motor_durmasi() {
        QStringList gunluk;
        try {
            // When the engine stops, no result is returned, so the pointer is the only way to the
            // lines printed before the stop. Both are expected in it afterwards.
            paket::motor_calistir([](const altyapi::Cikti& c) { return sahte_motor(c, QStringLiteral("Muavin"), 2, true); },
                                  &gunluk);
            QFAIL("MotorHatasi bekleniyordu");
        } catch (const MotorHatasi& e) {
            QCOMPARE(e.cumle(), QStringLiteral("HATA: Muavin klasörü bulunamadı. Klasörü oluşturun."));
        }
        QCOMPARE(gunluk.size(), 2);
        try {
            // `motor_cagir` hands the callable no output channel, but translates a stop in the
            // same way, trimmed line ending included.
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

    void iki_is_parcacigi_karismaz() {
        paket::MotorSonucu<int> a{0, {}}, b{0, {}};
        // Each result is written by one thread and read only after both joins. The engines run
        // with `dur` false: an exception leaving a thread function would end the whole process.
        std::thread ta([&] { a = paket::motor_calistir([](const altyapi::Cikti& c) { return sahte_motor(c, QStringLiteral("A"), 2000, false); }); });
        std::thread tb([&] { b = paket::motor_calistir([](const altyapi::Cikti& c) { return sahte_motor(c, QStringLiteral("B"), 1500, false); }); });
        ta.join();
        tb.join();
        QCOMPARE(a.gunluk.size(), 2000);
        QCOMPARE(b.gunluk.size(), 1500);
        // The counts alone would miss lines swapped between the logs, so every line is also
        // checked for its own engine's name.
        for (const QString& s : a.gunluk) QVERIFY(s.startsWith(QStringLiteral("  BİLGİ: A ")));
        for (const QString& s : b.gunluk) QVERIFY(s.startsWith(QStringLiteral("  BİLGİ: B ")));
    }
};

QTEST_GUILESS_MAIN(TstPaket)
#include "tst_paket.moc"
