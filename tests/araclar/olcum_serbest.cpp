// olcum_serbest [N]: the free-voucher tab offscreen over a company of N generated documents
// (default 3000; every other one a receipt of two VAT lines, every third one with its accounts):
// the time of opening the tab on the company (shown until the event loop is idle), of one refill
// of the list (the pool read again, the model reset and the filter pass),
// of one keystroke in the search box and of building the DURUM header menu, each the minimum of
// 5. Prints "belge <n>", "satir <list rows>", "acilis <ms>", "acilis_cpu <CPU ms of the opening, all threads>", "sifirlama <model resets of one refill>",
// "doldurma <ms>", "suzme <ms>" and "menu <ms>". A measure for scripts/olcum.sh, not a test.
#include "Arayuz/belge/sekme_serbest.h"
#include "Arayuz/fatura/parca_baslik_suzgec.h"
#include "Cekirdek/firma/firma.h"
#include "destek/serbest_fikstur.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

using altyapi::Json;
using arayuz::sekme_serbest::SekmeSerbest;
using test_destek::J;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3000;
    const QString F = QStringLiteral("OLCUM");
    test_destek::SerbestOrtam o({{"100.01", "Merkez Kasa"}, {"191.01", "KDV %1"}, {"191.20", "KDV %20"}, {"770.01", "Mutfak"}}, F);
    Json havuz = Json::array();
    const QDate bas(2026, 1, 1);
    for (int i = 1; i <= n; ++i) {
        const bool iki = i % 2 == 0;
        const double kdv = 10 + (i * 7) % 300;
        Json k = test_destek::serbest_fis(i, iki ? kdv * 6 + 101 : kdv * 6,
                                          iki ? Json::array({Json{{"oran", 1}, {"kdv", 1}}, Json{{"oran", 20}, {"kdv", kdv}}})
                                              : Json::array({Json{{"oran", 20}, {"kdv", kdv}}}));
        k["tarih"] = bas.addDays(i % 365).toString(Qt::ISODate).toStdString();
        k["satici"] = QStringLiteral("SATICI %1 LTD ŞTİ").arg(i % 250).toStdString();
        k["vkn"] = QStringLiteral("%1").arg(1000000000 + i % 250).toStdString();
        if (i % 3 == 0) {
            k["hesap"] = J(R"({"kod": "770.01", "ad": "Mutfak"})");
            k["karsi"] = J(R"({"kod": "100.01", "ad": "Merkez Kasa"})");
            k["kdv_hesaplar"] = J(R"({"1": {"kod": "191.01", "kaynak": "elle"}, "20": {"kod": "191.20", "kaynak": "elle"}})");
        }
        havuz.push_back(std::move(k));
    }
    o.havuz_yaz(havuz);

    SekmeSerbest s;
    s.resize(1400, 800);
    // Opening: the tab shown on the company until the event loop is idle again.
    QElapsedTimer acilis_saati;
    acilis_saati.start();
    const std::clock_t acilis_cpu0 = std::clock();
    s.show();
    s.goster(cekirdek::firma::firma_bilgisi(F));
    QCoreApplication::processEvents();
    const qint64 acilis = acilis_saati.elapsed();
    const long long acilis_cpu = (std::clock() - acilis_cpu0) * 1000LL / CLOCKS_PER_SEC;
    QSignalSpy sifirlama(s.model, &QAbstractItemModel::modelReset);
    qint64 doldurma = -1, suzme = -1, menu = -1;
    int sifirlama_sayisi = 0;
    for (int k = 0; k < 5; ++k) {
        sifirlama.clear();
        QElapsedTimer t;
        t.start();
        s._tabloyu_doldur();
        QCoreApplication::processEvents();
        const qint64 z = t.elapsed();
        doldurma = doldurma < 0 ? z : std::min(doldurma, z);
        sifirlama_sayisi = std::max(sifirlama_sayisi, int(sifirlama.size()));
        s.arama->clear();
        QCoreApplication::processEvents();
        t.restart();
        s.arama->setText(k % 2 ? QStringLiteral("3") : QStringLiteral("7"));
        QCoreApplication::processEvents();
        const qint64 a = t.elapsed();
        suzme = suzme < 0 ? a : std::min(suzme, a);
        s.arama->clear();
        QCoreApplication::processEvents();
        t.restart();
        std::unique_ptr<QMenu> sahip;
        if (arayuz::parca_baslik_suzgec::SuzgecMenusu* m = s.baslik_menusu(arayuz::sekme_serbest::S_DURUM)) sahip.reset(m->menu);
        const qint64 b = t.elapsed();
        menu = menu < 0 ? b : std::min(menu, b);
    }
    std::printf("belge %d\nsatir %d\nacilis %lld\nacilis_cpu %lld\nsifirlama %d\ndoldurma %lld\nsuzme %lld\nmenu %lld\n", n,
                s.model->rowCount(), acilis, acilis_cpu, sifirlama_sayisi, doldurma, suzme, menu);
    return 0;
}
