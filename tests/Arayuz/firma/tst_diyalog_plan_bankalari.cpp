// Bank cards from the chart: the status without a window, then the dialog on a chart with a TL
// leaf, a "USD" leaf and a "DÖVİZ" leaf without a unit, and the tab's add-from-chart action
// with a candidate registered meanwhile.
#include "Arayuz/firma/diyalog_banka.h"
#include "Arayuz/firma/diyalog_plan_bankalari.h"
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Cekirdek/firma/banka_karti.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "bankalar_penceresi.h"
#include "ekran_goruntusu.h"
#include "firma_kurucu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest/QtTest>

using namespace arayuz;
namespace fm = cekirdek::firma;
namespace bk = cekirdek::banka_karti;
namespace pbd = diyalog_plan_bankalari;
using test_destek::FirmaKurucu;

namespace {

// Three 102 leaves become the candidate bank cards; 329.01.9999 is the account the dialog picks by
// itself as the temporary one. The diyalog and plandan_ekle tests call this after building
// PencereKoku, because it writes under veri_koku().
void kur() {
    FirmaKurucu f(cekirdek::ayarlar::veri_koku(), QStringLiteral("PLANLI"));
    f.plan_yaz({{QStringLiteral("102.01.001"), QStringLiteral("ZİRAAT TL")},
                {QStringLiteral("102.02.001"), QStringLiteral("GARANTİ USD")},
                {QStringLiteral("102.03.001"), QStringLiteral("VAKIF DÖVİZ")},
                {QStringLiteral("329.01.9999"), QStringLiteral("BEKLEYEN")}});
}

// Looks the row up by account code, since the dialog orders its own rows. Callers index turler
// with the result unchecked, so the code must be one of the 102 leaves kur() writes; -1 would be
// out of range.
int satir(const PlanBankalariDiyalogu& d, const QString& kod) {
    for (int r = 0; r < d.tablo->rowCount(); ++r)
        if (d.tablo->item(r, PlanBankalariDiyalogu::KOD)->text() == kod) return r;
    return -1;
}

} // namespace

class TstDiyalogPlanBankalari : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void durum() {
        // A default state has no candidates. value(0) yields an empty string on an empty list, so
        // a missing problem fails the comparison instead of reading out of range.
        pbd::Durum d;
        QCOMPARE(pbd::durum(d).sorunlar.value(0), QStringLiteral("Hesap planında 102 altında alt hesap bulunamadı."));
        // Candidates exist but kartsiz is still 0, so all of them count as having a card.
        // Comparing the whole list also pins the order of the problems.
        d.aday = 2;
        QCOMPARE(pbd::durum(d).sorunlar, (QStringList{QStringLiteral("Plandaki bütün 102 hesaplarının kartı zaten var."),
                                                      QStringLiteral("Geçici hesabı seçin.")}));
        QCOMPARE(pbd::durum(d).tamam_metni, QStringLiteral("Ekle"));
        QCOMPARE(pbd::durum(d).bilgi, QStringLiteral("⚠ Plandaki bütün 102 hesaplarının kartı zaten var.  ·  Geçici hesabı seçin."));
        d.kartsiz = 2;
        QCOMPARE(pbd::durum(d).sorunlar.value(0), QStringLiteral("Eklenecek hesabı işaretleyin."));
        bk::PlanBankasi a;
        a.kod = QStringLiteral("102.01");
        a.para_birimi = QStringLiteral("TRY");
        // b starts as a copy of a and loses its currency, so the unit problem must name 102.02 and
        // leave out 102.01.
        bk::PlanBankasi b = a;
        b.kod = QStringLiteral("102.02");
        b.para_birimi.clear();
        d.secilen = {a, b};
        // Same code as the first selected account, which raises the clash next to the missing
        // currency.
        d.gecici_kod = QStringLiteral("102.01");
        QCOMPARE(pbd::durum(d).sorunlar, (QStringList{QStringLiteral("Geçici hesap eklenen banka hesaplarından biri olamaz."),
                                                      QStringLiteral("Para birimi seçilmeli: 102.02")}));
        // The button counts the selection even while problems remain.
        QCOMPARE(pbd::durum(d).tamam_metni, QStringLiteral("2 Hesabı Ekle"));
        d.gecici_kod = QStringLiteral("329.01");
        // The list holds copies, so the currency is set on its element; changing b here would have
        // no effect.
        d.secilen[1].para_birimi = QStringLiteral("USD");
        d.hesapsiz_firma = true;
        const pbd::Sonuc s = pbd::durum(d);
        QVERIFY(s.tamam);
        QCOMPARE(s.bilgi, QStringLiteral("2 kart açılacak (1 TL · 1 döviz). Fiş no ekleri banka sırasından kendiliğinden "
                                         "verilir — ilk kart ANA hesap olur ve eksiz kalır. Döviz hesaplarda şimdilik "
                                         "yalnız ayrım tutulur; tutarlar TL fiş olarak işlenir."));
    }

    void diyalog() {
        PencereKoku o;
        kur();
        qApp->setStyleSheet(bicim::STIL);
        const fm::Firma f = fm::firma_bilgisi(QStringLiteral("PLANLI"));
        const QList<bk::PlanBankasi> adaylar = bk::plan_bankalari(f.ad);
        PlanBankalariDiyalogu d(f, adaylar);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.tablo->item(0, PlanBankalariDiyalogu::KOD)->text(), QStringLiteral("102.01.001"));  // TL first
        // Chosen by the dialog itself; nothing has been assigned yet.
        QCOMPARE(d.secim_gecici.first, QStringLiteral("329.01.9999"));
        const int birimsiz = satir(d, QStringLiteral("102.03.001"));
        QCOMPARE(d.turler[birimsiz]->currentText(), QStringLiteral("Döviz — birim seçin"));
        QCOMPARE(d.turler[satir(d, QStringLiteral("102.02.001"))]->currentText(), QStringLiteral("Döviz — USD"));
        // One ticked row without a unit blocks the whole addition, although the other two are
        // complete.
        QVERIFY(!d.dugme_tamam->isEnabled());
        QCOMPARE(d.bilgi->text(), QStringLiteral("⚠ Para birimi seçilmeli: 102.03.001"));
        ekran_goruntusu(&d, QStringLiteral("plan_bankalari"));
        // Selected by item data, not by the visible text. The status is recomputed within the
        // call, so the next lines read it without running events.
        d.turler[birimsiz]->setCurrentIndex(d.turler[birimsiz]->findData(QStringLiteral("EUR")));
        QVERIFY(d.dugme_tamam->isEnabled());
        QCOMPARE(d.dugme_tamam->text(), QStringLiteral("3 Hesabı Ekle"));
        QVERIFY(d.bilgi->text().contains(QStringLiteral(" — ilk kart ANA hesap olur ve eksiz kalır. ")));
        // The temporary account among the ticked rows.
        d._geciciyi_ata(QStringLiteral("102.01.001"), {});
        QCOMPARE(d.bilgi->text(), QStringLiteral("⚠ Geçici hesap eklenen banka hesaplarından biri olamaz."));
        d._geciciyi_ata(QStringLiteral("329.01.9999"), {});
        // A cleared bank name takes the candidate's own; a blank type gives "MF".
        d.tablo->item(0, PlanBankalariDiyalogu::BANKA)->setText(QStringLiteral("  "));
        // Row 0 is compared with adaylar[0], so this also relies on the table keeping the order of
        // the candidates.
        QCOMPARE(d.secilenler().value(0).banka_adi, adaylar[0].banka_adi);
        d.giris_belge->clear();
        QCOMPARE(d.belge_turu(), QStringLiteral("MF"));
        // Lower-case input comes back in capitals.
        d.giris_belge->setText(QStringLiteral("dk"));
        QCOMPARE(d.belge_turu(), QStringLiteral("DK"));
        // Nothing ticked.
        for (int r = 0; r < d.tablo->rowCount(); ++r) d.tablo->item(r, 0)->setCheckState(Qt::Unchecked);
        QCOMPARE(d.bilgi->text(), QStringLiteral("⚠ Eklenecek hesabı işaretleyin."));
        QCOMPARE(d.dugme_tamam->text(), QStringLiteral("Ekle"));
    }

    // The tab's action: a candidate registered while the dialog is open fails alone.
    void plandan_ekle() {
        PencereKoku o;
        kur();
        BankalarPenceresi w;
        w.sekme->goster(fm::firma_bilgisi(QStringLiteral("PLANLI")));
        // Attached after goster(), so that only signals from the action are counted.
        QSignalSpy degisti(w.sekme, &SekmeBankalar::degisti);
        // Armed before the action, because _plandan_ekle() blocks in the dialog until this lambda
        // answers it. kutu must stay alive until then.
        auto kutu = kutuyu_yanitla::yanitla([](QWidget* k, KutuKaydi&) {
            auto* d = qobject_cast<PlanBankalariDiyalogu*>(k);
            if (!d) return;
            const int r = satir(*d, QStringLiteral("102.03.001"));
            // Without a unit the button stays disabled and click() would do nothing, leaving the
            // dialog open.
            d->turler[r]->setCurrentIndex(d->turler[r]->findData(QStringLiteral("EUR")));
            // Runs after the dialog has listed its candidates and before the click, so 102.02.001
            // is still ticked but its card already exists when the dialog's accounts are added.
            fm::banka_ekle(QStringLiteral("PLANLI"), QStringLiteral("Başka Ekran"), QStringLiteral("102.02.001"));
            d->dugme_tamam->click();
        });
        w.sekme->_plandan_ekle();
        QVERIFY(kutu->goruldu);
        // One signal for the whole batch, not one per card.
        QCOMPARE(degisti.count(), 1);
        QCOMPARE(w.notlar.size(), 1);
        // Only the start is compared: the text after the bracket is the reason for the refusal,
        // which this test leaves open.
        QVERIFY2(w.notlar[0].startsWith(QStringLiteral("UYARI|PLANLI — 2 banka kartı hesap planından açıldı. Eklenemeyen 1: "
                                                       "102.02.001 (")),
                 qPrintable(w.notlar[0]));
        // Two cards opened by the dialog plus the one registered in the lambda; the refused
        // candidate adds no second card for 102.02.001.
        QCOMPARE(fm::firma_bilgisi(QStringLiteral("PLANLI")).banka_hesaplari.size(), 3);
    }
};

QTEST_MAIN(TstDiyalogPlanBankalari)
#include "tst_diyalog_plan_bankalari.moc"
