// A saved bank result follows its card, in the main window on real offscreen widgets: a company
// opened with a result produced earlier, the card's account code changed through the bank
// dialog, the result panel's freshness strip and band and the outputs card saying the voucher is
// out of date (after the window is opened again too), with the voucher's own amounts rather
// than zeros; then the run from the panel, whose voucher posts the new code and is fresh.
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Fis_Ortak/fis_okuyucu.h"
#include "kart_kodu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QPushButton>
#include <QSet>
#include <QtTest/QtTest>

using namespace arayuz;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;

namespace {

// The output card of the company's bank voucher; none without one.
const CiktiKarti* banka_karti(const AnaPencere& p) {
    for (const CiktiKarti& k : p.ciktilar->kartlar)
        if (k.kayit.tur == fm::BANKA_TURU) return &k;
    return nullptr;
}

// The account codes a voucher workbook posts to.
QSet<QString> fis_kodlari(const QString& yol) {
    QSet<QString> kodlar;
    const auto okunan = fis_ortak::fis_kitabi_oku(yol);
    if (!okunan) return kodlar;
    for (const fis_ortak::FisKitabiSatiri& s : *okunan)
        if (!s.hesap_kodu.bos_mu()) kodlar.insert(s.hesap_kodu.yazi().trimmed());
    return kodlar;
}

// Shows the window and opens the company in it, then waits for its saved bank result on the panel.
bool firmayi_ac(AnaPencere& p) {
    p.resize(1420, 800);
    p.show();
    if (!QTest::qWaitForWindowExposed(&p) || !yedek_bitsin(p)) return false;
    p.firmayi_ac(sn::DEMO_ADI);
    SekmeBankalar* s = p.ekran_firma->sekme_bankalar;
    return QTest::qWaitFor([&] { return s->sonuc->sonuc && s->sonuc->sonuc->kayittan && banka_karti(p); }, 30000);
}

// The panel and the outputs card say the voucher was made with the old code.
void eski_gorunur(AnaPencere& p) {
    SekmeBankalar* s = p.ekran_firma->sekme_bankalar;
    const auto& S = *s->sonuc->sonuc;
    QCOMPARE(S.banka_hesabi.first, sn::BANKA_KODU_2);
    QVERIFY(s->sonuc->tazelik->isVisible());
    QVERIFY2(s->sonuc->tazelik->tamMetin().contains(QStringLiteral("Banka kartı değişti")),
             qPrintable(s->sonuc->tazelik->tamMetin()));
    QVERIFY2(s->sonuc->bant->text().startsWith(QStringLiteral("KAYITTAN — FİŞ ESKİ: banka kartı bu fiş üretildikten "
                                                              "sonra değişti (kod 102.01.001 iken 102.01.002).")),
             qPrintable(s->sonuc->bant->text()));
    // The voucher's own amounts, never zeros, and the bank line never taken for a counter account.
    QVERIFY(!S.ekstre_dokumu.isEmpty());
    for (const auto& r : S.ekstre_dokumu) {
        QVERIFY2(std::fabs(r.tutar) >= 0.005, qPrintable(r.aciklama));
        QVERIFY2(r.hesap != sn::BANKA_KODU, qPrintable(r.aciklama));
    }
    const CiktiKarti* k = banka_karti(p);
    QVERIFY(k);
    QCOMPARE(k->kayit.hesap, sn::BANKA_KODU_2);
    QCOMPARE(k->kayit.durum, fm::BAYAT);
    QVERIFY2(k->durum->text().contains(QStringLiteral("Banka kartı değişti")), qPrintable(k->durum->text()));
}

} // namespace

class TstAnaPencereKartKodu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kod_degisince_eski() {
        PencereKoku o;
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        const QString ilk = cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI).xlsx_yolu;
        QVERIFY(fis_kodlari(ilk).contains(sn::BANKA_KODU));
        {
            AnaPencere p;
            QVERIFY(firmayi_ac(p));
            SekmeBankalar* s = p.ekran_firma->sekme_bankalar;
            QVERIFY(!s->sonuc->tazelik->isVisible());
            QCOMPARE(banka_karti(p)->kayit.durum, fm::TAZE);

            // The card's code changes through the bank dialog.
            QVERIFY(kart_kodunu_degistir(s, sn::BANKA_KODU_2)->goruldu);
            QTRY_VERIFY_WITH_TIMEOUT(banka_karti(p) && banka_karti(p)->kayit.hesap == sn::BANKA_KODU_2, 30000);
            // The account chosen again brings its saved result back, out of date.
            QVERIFY(s->_kodu_sec(sn::BANKA_KODU_2));
            QTRY_VERIFY_WITH_TIMEOUT(s->sonuc->sonuc && s->sonuc->sonuc->kayittan, 30000);
            eski_gorunur(p);
        }

        // Opened again, as after a restart: still out of date, until the run.
        cekirdek::banka_akis::onbellek_dus();
        AnaPencere p;
        QVERIFY(firmayi_ac(p));
        eski_gorunur(p);

        SekmeBankalar* s = p.ekran_firma->sekme_bankalar;
        auto kutu = kutuyu_yanitla::kapat();
        QVERIFY(s->sonuc->dugme_uret->isVisible());
        QTest::mouseClick(s->sonuc->dugme_uret, Qt::LeftButton);
        QVERIFY(p.is_suruyor());
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 180000);
        QVERIFY2(!kutu->goruldu, qPrintable(kutu->metin + u'\n' + kutu->ayrinti));
        QTRY_VERIFY_WITH_TIMEOUT(s->sonuc->sonuc && !s->sonuc->sonuc->kayittan, 30000);
        const auto& S = *s->sonuc->sonuc;
        QVERIFY2(S.durum_metni().startsWith(QStringLiteral("TEMİZ")), qPrintable(S.durum_metni()));
        QVERIFY(!s->sonuc->tazelik->isVisible());
        const QSet<QString> kodlar = fis_kodlari(S.xlsx_yolu);
        QVERIFY(kodlar.contains(sn::BANKA_KODU_2));
        QVERIFY(!kodlar.contains(sn::BANKA_KODU));
        QTRY_VERIFY_WITH_TIMEOUT(banka_karti(p) && banka_karti(p)->kayit.durum == fm::TAZE, 30000);
        QCOMPARE(banka_karti(p)->kayit.hesap, sn::BANKA_KODU_2);
    }
};

QTEST_MAIN(TstAnaPencereKartKodu)
#include "tst_ana_pencere_kart_kodu.moc"
