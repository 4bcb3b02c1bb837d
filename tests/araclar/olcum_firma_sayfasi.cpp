// olcum_firma_sayfasi [N]: the company page offscreen (1366×768) over a balance-sheet company
// with N Z records and N free-voucher documents (default 3000 each), a chart and Z definitions. Prints
// "z <n>", "belge <n>", "acilis <ms>" (the first opening of the company on a new page, until
// the event loop is idle), "acilis_cpu <ms>" (its CPU time, all threads), "yeniden <ms>" and
// "yeniden_cpu <ms>" (opening it again after another company, the minimum of 5) and "yenileme <ms>" (one refresh of the open company, the minimum of 5). A
// measure for scripts/olcum.sh, not a test.
#include "Arayuz/firma/ekran_firma.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "firma_kurucu.h"
#include "gecici_kok.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

using altyapi::Json;

namespace {

// Wall-clock ms of `f` until the event loop is idle; `cpu` gets the process's CPU ms (all threads).
qint64 sure(const std::function<void()>& f, long long* cpu = nullptr) {
    QElapsedTimer t;
    t.start();
    const std::clock_t c0 = std::clock();
    f();
    QCoreApplication::processEvents();
    if (cpu) *cpu = (std::clock() - c0) * 1000LL / CLOCKS_PER_SEC;
    return t.elapsed();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3000;
    GeciciKok kok;
    cekirdek::ayarlar::uygula();
    const QString F = QStringLiteral("OLCUM"), BOS = QStringLiteral("BOS");
    test_destek::FirmaKurucu f(kok.veri_koku(), F);
    f.plan_yaz({{"100.01", "Merkez Kasa"}, {"191.01", "KDV %1"}, {"191.20", "KDV %20"}, {"391.20", "HES KDV %20"},
                {"600.01", "Yurtiçi Satışlar"}, {"770.01", "Mutfak"}});
    cekirdek::z_akis::z_kural_yaz(F, {{20, {"600.01", "Yurtiçi Satışlar"}, {"391.20", "HES KDV %20"}}}, {},
                                  {"100.01", "Merkez Kasa"});
    test_destek::FirmaKurucu bos(kok.veri_koku(), BOS);
    bos.plan_yaz({{"100.01", "Merkez Kasa"}});
    // Z records, one a day over the years, every third approved.
    const QDate bas(2020, 1, 1);
    QList<Json> z;
    for (int i = 1; i <= n; ++i)
        z << Json{{"no", i},
                  {"tur", "gunluk"},
                  {"tarih", bas.addDays(i).toString(Qt::ISODate).toStdString()},
                  {"z_no", std::to_string(1000 + i)},
                  {"durum", i % 3 ? "taslak" : "onayli"},
                  {"kaynak", "foto"},
                  {"eklenme", "2026-01-01T10:00:00"},
                  {"kdv", Json::array({Json{{"oran", 20}, {"brut", 100.0 + i % 900}}})}};
    if (!cekirdek::z_akis::_havuz_yaz(f.dizin(), z)) {
        std::fprintf(stderr, "Z kayıtları yazılamadı\n");
        return 1;
    }
    // Free-voucher documents: every other one a receipt of two VAT lines, every third one
    // with its accounts.
    Json belgeler = Json::array();
    for (int i = 1; i <= n; ++i) {
        const bool iki = i % 2 == 0;
        const double kdv = 10 + (i * 7) % 300;
        Json k{{"no", i},
               {"tur", "okc_fisi"},
               {"tarih", QDate(2026, 1, 1).addDays(i % 365).toString(Qt::ISODate).toStdString()},
               {"belge_no", std::to_string(5000 + i)},
               {"satici", QStringLiteral("SATICI %1 LTD ŞTİ").arg(i % 250).toStdString()},
               {"vkn", QStringLiteral("%1").arg(1000000000 + i % 250).toStdString()},
               {"brut", iki ? kdv * 6 + 101 : kdv * 6},
               {"kdv", iki ? Json::array({Json{{"oran", 1}, {"kdv", 1}}, Json{{"oran", 20}, {"kdv", kdv}}})
                           : Json::array({Json{{"oran", 20}, {"kdv", kdv}}})},
               {"kdv_ayristir", true},
               {"yon", "gider"},
               {"durum", "taslak"}};
        if (i % 3 == 0) {
            k["hesap"] = Json{{"kod", "770.01"}, {"ad", "Mutfak"}};
            k["karsi"] = Json{{"kod", "100.01"}, {"ad", "Merkez Kasa"}};
        }
        belgeler.push_back(std::move(k));
    }
    f.json_yaz(QStringLiteral("Fis_Raporu/serbest_fis_kayitlari.json"), Json{{"kayitlar", belgeler}, {"_sema", 1}});

    QWidget pencere;
    auto* d = new QVBoxLayout(&pencere);
    d->setContentsMargins(0, 0, 0, 0);
    auto* e = new arayuz::EkranFirma(&pencere);
    d->addWidget(e);
    pencere.resize(1366, 768);
    pencere.show();
    QCoreApplication::processEvents();
    long long acilis_cpu = 0, yeniden_cpu = -1;
    const qint64 acilis = sure([&] { e->firmayi_ac(F); }, &acilis_cpu);
    qint64 yeniden = -1, yenileme = -1;
    for (int k = 0; k < 5; ++k) {
        e->firmayi_ac(BOS);
        QCoreApplication::processEvents();
        long long c = 0;
        const qint64 a = sure([&] { e->firmayi_ac(F); }, &c);
        yeniden = yeniden < 0 ? a : std::min(yeniden, a);
        yeniden_cpu = yeniden_cpu < 0 ? c : std::min(yeniden_cpu, c);
        const qint64 y = sure([&] { e->yenile(); });
        yenileme = yenileme < 0 ? y : std::min(yenileme, y);
    }
    std::printf("z %d\nbelge %d\nacilis %lld\nacilis_cpu %lld\nyeniden %lld\nyeniden_cpu %lld\nyenileme %lld\n", n, n,
                acilis, acilis_cpu, yeniden, yeniden_cpu, yenileme);
    return 0;
}
