// The invoice centre's jobs in the main window's job slot, on real offscreen widgets over a
// company built by the invoice core's own writers: the voucher (its answer on the tab and
// the publication notice, with the tail for invoices left out), the VAT matrix preparation
// ending in the matrix window, and the Excel reading ending in the preview.
#include "Arayuz/fatura/diyalog_fatura_excel.h"
#include "Arayuz/fatura/diyalog_fatura_tanim.h"
#include "Arayuz/fatura/sekme_fatura.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/hizmet/gorevler.h"
#include "fatura_fikstur.h"
#include "firma_kurucu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QtTest/QtTest>

using namespace arayuz;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
using test_destek::FirmaKurucu;

namespace {

const QList<QPair<QString, QString>> PLAN{{"191.01.20", "İND KDV %20"}, {"320.01", "SATICILAR"}, {"770.01", "GENEL GİDER"}};

// A company with a chart and its VAT matrix; the rule books purchases of ALFA only, so a
// second counterparty's invoice stays without accounts.
void firma_kur(const QString& kok, const QString& ad) {
    FirmaKurucu f(kok, ad);
    f.plan_yaz(PLAN);
    fa::kdv_tanim_yaz(ad, {Json{{"oran", 20}, {"tur", "yurtici"}, {"hesap", {{"kod", "191.01.20"}}}}});
    fa::muhasebe_kural_yaz(ad, {Json::parse(R"({"kosullar": [{"alan": "unvan", "tip": "icerir", "deger": "ALFA"}],
                                                 "matrah": {"kod": "770.01"}, "odeme": {"kod": "320.01"}})")});
    test_destek::velon_faturalari_yaz(
        ad, {test_destek::velon_faturasi("A-1", "2026-09-03", "ALFA LTD"), test_destek::velon_faturasi("B-1", "2026-09-04", "BETA YOK AŞ")});
}

bool is_bitsin(AnaPencere& p) { return QTest::qWaitFor([&] { return !p.is_suruyor(); }, 180000); }
QString seviye(AnaPencere& p) { return p.bildirim_seridi()->property("seviye").toString(); }
QString serit(AnaPencere& p) { return p.bildirim_seridi()->text(); }

} // namespace

class TstAnaPencereFatura : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { fa::onbellegi_dus(); }

    // The voucher: the tab's note, the company list refreshed, the publication notice at UYARI
    // with the left-out tail.
    void fis() {
        PencereKoku o;
        firma_kur(cekirdek::ayarlar::veri_koku(), "FAT");
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        p.firmayi_ac(QStringLiteral("FAT"));
        p.bildirim_seridi()->gizle();
        QVERIFY(p.fatura_fis_baslat({{"firma", "FAT"}, {"yon", "alis"}, {"bas", "2026-09-01"}, {"bit", "2026-09-30"}}));
        QVERIFY(is_bitsin(p));
        QCOMPARE(seviye(p), QStringLiteral("uyari"));
        QVERIFY2(serit(p).contains(QStringLiteral("1 fatura fişe girmedi (hesabı eksik) — Fatura Merkezi'nde 'Hesabı eksik' çipine bakın.")),
                 qPrintable(serit(p)));
        const QString not_ = p.ekran_firma->sekme_fatura->demo_alt->text();
        QVERIFY2(not_.startsWith(QStringLiteral("Alış fişi oluşturuldu: 1 fatura · 1 fiş · 120,00 TL")), qPrintable(not_));
        QVERIFY(not_.endsWith(QStringLiteral(" ⚠ 1 fatura fişe girmedi (hesabı eksik) — 'Hesabı eksik' çipine bakın.")));
        QVERIFY(QFileInfo::exists(cekirdek::ayarlar::veri_koku() + QStringLiteral("/Firmalar/FAT/Fis_Raporu/FAT_fatura_alis_2026-09.xlsx")));
        QVERIFY(kutuyu_yanitla::yanitsizlar().isEmpty());
    }

    // The VAT job ends in the matrix window; the reading job in the preview, with the counts
    // posted at OK first.
    void kdv_ve_okuma() {
        PencereKoku o;
        firma_kur(cekirdek::ayarlar::veri_koku(), "FAT");
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        p.firmayi_ac(QStringLiteral("FAT"));
        QString kdv_basligi;
        {
            auto k = kutuyu_yanitla::yanitla([&](QWidget* w, KutuKaydi&) {
                auto* d = qobject_cast<diyalog_fatura_tanim::FaturaTanimDiyalogu*>(w);
                QVERIFY(d);
                kdv_basligi = d->windowTitle();
                d->reject();
            });
            QVERIFY(p.fatura_kdv_baslat(QStringLiteral("FAT")));
            QVERIFY(is_bitsin(p));
            QTRY_VERIFY(k->goruldu);
        }
        QCOMPARE(kdv_basligi, QStringLiteral("KDV Tanımları — FAT"));
        QCOMPARE(p.ekran_firma->sekme_fatura->demo_alt->text(), QStringLiteral("KDV tanımları değiştirilmedi."));

        altyapi::XlsxYazici x;
        const int s = x.sayfa_ekle("Faturalar");
        const QStringList baslik{"Fatura No", "Fatura Tarihi", "Ünvan", "VKN", "Ödenecek Tutar"};
        for (int c = 0; c < baslik.size(); ++c) x.yaz(s, 1, c + 1, altyapi::HucreDegeri::metin(baslik[c]));
        const QStringList satir{"E-1", "10.09.2026", "GAMA LTD", "5556667778", "120,00"};
        for (int c = 0; c < satir.size(); ++c) x.yaz(s, 2, c + 1, altyapi::HucreDegeri::metin(satir[c]));
        const QString yol = o.kok.yol(QStringLiteral("girdi/gama.xlsx"));
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QVERIFY(x.kaydet(yol));
        int satirlar = -1;
        {
            auto k = kutuyu_yanitla::yanitla([&](QWidget* w, KutuKaydi&) {
                auto* d = qobject_cast<diyalog_fatura_excel::FaturaExcelDiyalogu*>(w);
                QVERIFY(d);
                satirlar = d->tablo->rowCount();
                d->reject();
            });
            QVERIFY(p.fatura_okuma_baslat(QStringLiteral("FAT"), yol));
            QVERIFY(is_bitsin(p));
            QTRY_VERIFY(k->goruldu);
        }
        QCOMPARE(satirlar, 1);
        QCOMPARE(serit(p), QStringLiteral("1 satır okundu"));
        QCOMPARE(seviye(p), QStringLiteral("ok"));
        QCOMPARE(p.ekran_firma->sekme_fatura->demo_alt->text(), QStringLiteral("İçe alma iptal edildi."));
    }
};

QTEST_MAIN(TstAnaPencereFatura)
#include "tst_ana_pencere_fatura.moc"
