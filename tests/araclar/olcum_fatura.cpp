// olcum_fatura [N]: the invoice tab offscreen over a company of N generated purchase invoices
// (default 5000): the time of opening the tab on the company (shown until the event loop is
// idle), of one full ledger refresh (the list read again and the table
// filled), of one keystroke in the ledger's search box and of one keystroke in the search box
// of the BELGE NO header menu, each the minimum of 5. Prints "fatura <n>", "satir <rows
// listed>", "acilis <ms>", "acilis_cpu <CPU ms of the opening, all threads>", "tazeleme <ms>", "suzme <ms>" and "menu <ms>". A measure for scripts/olcum.sh, not
// a test.
#include "Arayuz/fatura/parca_baslik_suzgec.h"
#include "Arayuz/fatura/sekme_fatura.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "firma_kurucu.h"
#include "gecici_kok.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

using altyapi::Json;
using arayuz::sekme_fatura::Defter;
using arayuz::sekme_fatura::SekmeFatura;
namespace fa = cekirdek::fatura_akis;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5000;
    GeciciKok kok;
    cekirdek::ayarlar::uygula();
    const QString F = QStringLiteral("OLCUM");
    test_destek::FirmaKurucu f(kok.veri_koku(), F);
    f.plan_yaz({{"191.01.20", "İND KDV %20"}, {"320.01", "SATICILAR"}, {"770.01", "GENEL GİDER"}});
    fa::kdv_tanim_yaz(F, {Json{{"oran", 20}, {"tur", "yurtici"}, {"hesap", {{"kod", "191.01.20"}}}}});
    fa::muhasebe_kural_yaz(F, {Json::parse(R"({"kosullar": [{"alan": "yon", "tip": "icerir", "deger": "Alım"}],
                                              "matrah": {"kod": "770.01"}, "odeme": {"kod": "320.01"}})")});
    const QDate bas(2026, 1, 1);
    Json liste = Json::array();
    for (int i = 0; i < n; ++i) {
        const double matrah = 100 + (i * 37) % 9000;
        liste.push_back(Json{{"yon", "alis"},
                             {"kaynak", "velon"},
                             {"kaynak_kod", "gib_efatura_alis"},
                             {"fatura_no", QStringLiteral("GIB2026%1").arg(i, 9, 10, QLatin1Char('0')).toStdString()},
                             {"tarih", bas.addDays(i % 365).toString(Qt::ISODate).toStdString()},
                             {"vkn", QStringLiteral("%1").arg(1000000000 + (i % 400)).toStdString()},
                             {"unvan", QStringLiteral("TEDARİKÇİ %1 LTD ŞTİ").arg(i % 400).toStdString()},
                             {"fatura_turu", "SATIS"},
                             {"matrah", matrah},
                             {"kdv_20", matrah / 5},
                             {"toplam", matrah * 1.2}});
    }
    fa::_kural_yaz(F, [&](Json& d) { d["velon_kayitlar"] = liste; });

    SekmeFatura s;
    s.bugun = QDate(2027, 1, 15);
    s.resize(1400, 800);
    Defter& d = *s._merkez_defter.value(QStringLiteral("alis"));
    {
        const QSignalBlocker b1(d.bas), b2(d.bit);
        d.bas->setDate(bas);
        d.bit->setDate(QDate(2026, 12, 31));
    }
    // Opening: the tab shown on the company until the event loop is idle again.
    QElapsedTimer acilis_saati;
    acilis_saati.start();
    const std::clock_t acilis_cpu0 = std::clock();
    s.show();
    s.goster(cekirdek::firma::firma_bilgisi(F));
    QCoreApplication::processEvents();
    const qint64 acilis = acilis_saati.elapsed();
    const long long acilis_cpu = (std::clock() - acilis_cpu0) * 1000LL / CLOCKS_PER_SEC;
    qint64 tazeleme = -1, suzme = -1;
    for (int k = 0; k < 5; ++k) {
        QElapsedTimer t;
        t.start();
        s._merkez_defter_tazele(QStringLiteral("alis"));
        QCoreApplication::processEvents();
        const qint64 z = t.elapsed();
        tazeleme = tazeleme < 0 ? z : std::min(tazeleme, z);
        d.ara->clear();
        QCoreApplication::processEvents();
        t.restart();
        d.ara->setText(k % 2 ? QStringLiteral("3") : QStringLiteral("7"));
        QCoreApplication::processEvents();
        const qint64 a = t.elapsed();
        suzme = suzme < 0 ? a : std::min(suzme, a);
    }
    d.ara->clear();
    QCoreApplication::processEvents();
    // One search keystroke in the BELGE NO menu: one value per invoice.
    qint64 menu_suzme = -1;
    for (int k = 0; k < 5; ++k) {
        std::unique_ptr<QMenu> sahip;
        arayuz::parca_baslik_suzgec::SuzgecMenusu* m = s.merkez_baslik_menusu(QStringLiteral("alis"), arayuz::sekme_fatura::_S_BELGE);
        if (!m) break;
        sahip.reset(m->menu);
        m->menu->popup(QPoint(0, 0));
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        m->ara->setText(k % 2 ? QStringLiteral("3") : QStringLiteral("7"));
        QCoreApplication::processEvents();
        const qint64 a = t.elapsed();
        menu_suzme = menu_suzme < 0 ? a : std::min(menu_suzme, a);
        m->menu->close();
    }
    std::printf("fatura %d\nsatir %d\nacilis %lld\nacilis_cpu %lld\ntazeleme %lld\nsuzme %lld\nmenu %lld\n", n, d.suzgec->rowCount(), acilis, acilis_cpu,
                tazeleme, suzme, menu_suzme);
    return 0;
}
