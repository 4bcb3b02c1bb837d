// The bank history window: both tables on the sample company with two accounts, archiving
// and restoring in bulk (and what the tab shows after a restore), the tick toggles and
// captions, an account split over both tables, and a company without produced templates.
#include "Arayuz/firma/diyalog_banka_gecmis.h"
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_banka.h"
#include "Cekirdek/firma/gecmis_deposu_denetci.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "bankalar_penceresi.h"
#include "ekran_goruntusu.h"
#include "pencere_ortami.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest/QtTest>

using namespace arayuz;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;

namespace {

QString kur(bool iki_banka) {
    const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku(), sn::DEMO_ADI, sn::TOHUM, iki_banka);
    return K.kuruldu ? K.dizin : QString();
}

// Both accounts of the two-account company run.
bool ikisini_calistir() {
    const fm::Firma f = fm::firma_bilgisi(sn::DEMO_ADI);
    if (f.banka_hesaplari.size() != 2) return false;
    for (const auto& h : f.banka_hesaplari)
        if (cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI, {}, h.kural_yolu).xlsx_yolu.isEmpty()) return false;
    return true;
}

QStringList sutun(QTableWidget* t, int s) {
    QStringList l;
    for (int r = 0; r < t->rowCount(); ++r) l << (t->item(r, s) ? t->item(r, s)->text() : QString());
    return l;
}

// The guiding sentence over an empty table; empty when none is made or shown.
QString not_metni(QTableWidget* t) {
    const QLabel* l = bicim::bos_tablo_etiketi(t);
    return l && !l->text().isEmpty() && t->rowCount() == 0 ? l->text() : QString();
}

void isaretle(QTableWidget* t, int satir) { t->item(satir, BankaGecmisDiyalogu::TIK)->setCheckState(Qt::Checked); }

} // namespace

class TstDiyalogBankaGecmis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A company without produced templates.
    void bos() {
        PencereKoku o;
        QVERIFY(!kur(false).isEmpty());
        BankaGecmisDiyalogu d(sn::DEMO_ADI, fm::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari);
        QCOMPARE(d.windowTitle(), QStringLiteral("Geçmiş — DEMO · bankalar"));
        QCOMPARE(d.calisma_basligi->text(), QStringLiteral("ÇALIŞMADAKİ İŞ YOK"));
        QCOMPARE(d.gecmis_basligi->text(), QStringLiteral("GEÇMİŞ BOŞ"));
        QCOMPARE(d.calisma_tablosu->rowCount(), 0);
        QCOMPARE(d.gecmis_tablosu->rowCount(), 0);
        QCOMPARE(not_metni(d.calisma_tablosu), QStringLiteral("Üretilmiş şablonu olan hesap yok — önce 'Aktarımı Çalıştır'."));
        QCOMPARE(not_metni(d.gecmis_tablosu), QStringLiteral("Geçmişe alınmış iş yok — bir hesabın işini bitirdiğinizde "
                                                             "yukarıdan 'Geçmişe Al' deyin."));
        for (QPushButton* b : {d.calisma_tumu, d.gecmis_tumu, d.dugme_arsivle, d.dugme_geri_al}) QVERIFY(!b->isEnabled());
        QCOMPARE(d.dugme_arsivle->text(), QStringLiteral("↓ Seçilenleri Geçmişe Al"));
        QCOMPARE(d.dugme_geri_al->text(), QStringLiteral("↶ Seçilenleri Çalışma Alanına Geri Al"));
        QCOMPARE(d.gecmis_tablosu->columnCount(), 6);
        QCOMPARE(d.calisma_tablosu->columnCount(), 5);
    }

    // Two accounts run: archiving one moves it down, restoring brings its record summary back
    // into the tab's result panel; the ticks and captions.
    void iki_hesap() {
        PencereKoku o;
        QVERIFY(!kur(true).isEmpty());
        QVERIFY(ikisini_calistir());
        qApp->setStyleSheet(bicim::STIL);
        BankalarPenceresi w;
        SekmeBankalar* s = w.sekme;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const fm::Firma f = fm::firma_bilgisi(sn::DEMO_ADI);
        s->goster(f);
        BankaGecmisDiyalogu d(sn::DEMO_ADI, f.banka_hesaplari, &w);
        connect(&d, &BankaGecmisDiyalogu::degisti, s, [s] { s->_gecmisten_dondu(); });
        QSignalSpy degisti(&d, &BankaGecmisDiyalogu::degisti);
        QCOMPARE(d.calisma_basligi->text(), QStringLiteral("ÇALIŞMADAKİ İŞLER (2)"));
        QCOMPARE(sutun(d.calisma_tablosu, BankaGecmisDiyalogu::KOD), (QStringList{sn::BANKA_KODU, sn::BANKA_KODU_2}));
        QCOMPARE(sutun(d.calisma_tablosu, BankaGecmisDiyalogu::BANKA), (QStringList{sn::BANKA_ADI, sn::BANKA_ADI_2}));
        QVERIFY(not_metni(d.calisma_tablosu).isEmpty());

        // "Tümünü Seç" twice leaves every row unticked.
        QTest::mouseClick(d.calisma_tumu, Qt::LeftButton);
        QCOMPARE(d.isaretliler(d.calisma_tablosu).size(), 2);
        QCOMPARE(d.dugme_arsivle->text(), QStringLiteral("↓ Seçilenleri Geçmişe Al (2)"));
        QTest::mouseClick(d.calisma_tumu, Qt::LeftButton);
        QVERIFY(d.isaretliler(d.calisma_tablosu).isEmpty());
        QVERIFY(!d.dugme_arsivle->isEnabled());

        // Archive the second account.
        isaretle(d.calisma_tablosu, 1);
        QCOMPARE(d.dugme_arsivle->text(), QStringLiteral("↓ Seçilenleri Geçmişe Al (1)"));
        QTest::mouseClick(d.dugme_arsivle, Qt::LeftButton);
        QCOMPARE(degisti.count(), 1);
        QCOMPARE(d.gecmis_basligi->text(), QStringLiteral("GEÇMİŞTEKİLER (1)"));
        QCOMPARE(d.calisma_basligi->text(), QStringLiteral("ÇALIŞMADAKİ İŞLER (1)"));
        QCOMPARE(sutun(d.gecmis_tablosu, BankaGecmisDiyalogu::KOD), QStringList{sn::BANKA_KODU_2});
        QVERIFY2(d.sonuc_notu->text().startsWith(QStringLiteral("✔ 1 hesabın işi geçmişe alındı (")),
                 qPrintable(d.sonuc_notu->text()));
        // The archiving time as the store keeps it: "YYYY-MM-DD HH:MM".
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$"))
                    .match(d.gecmis_tablosu->item(0, BankaGecmisDiyalogu::GECMISE_ALINDI)->text())
                    .hasMatch());
        QVERIFY(d.isaretliler(d.calisma_tablosu).isEmpty());
        QTest::qWait(50);
        ekran_goruntusu(&d, QStringLiteral("banka_gecmis_penceresi"));

        // With that account selected its panel is empty; restoring it brings its record back.
        QVERIFY(s->_kodu_sec(sn::BANKA_KODU_2));
        QCOMPARE(s->yigin->currentWidget(), s->bos);
        isaretle(d.gecmis_tablosu, 0);
        QCOMPARE(d.dugme_geri_al->text(), QStringLiteral("↶ Seçilenleri Çalışma Alanına Geri Al (1)"));
        QTest::mouseClick(d.dugme_geri_al, Qt::LeftButton);
        QCOMPARE(degisti.count(), 2);
        QCOMPARE(d.gecmis_basligi->text(), QStringLiteral("GEÇMİŞ BOŞ"));
        QVERIFY2(d.sonuc_notu->text().startsWith(QStringLiteral("✔ 1 hesabın işi çalışma alanına geri alındı (")),
                 qPrintable(d.sonuc_notu->text()));
        QCOMPARE(s->yigin->currentWidget(), static_cast<QWidget*>(s->sonuc));
        QVERIFY(s->sonuc->sonuc);
        QCOMPARE(s->sonuc->sonuc->banka_hesabi.first, sn::BANKA_KODU_2);

        // Nothing ticked does nothing.
        QTest::mouseClick(d.dugme_geri_al, Qt::LeftButton);
        QCOMPARE(degisti.count(), 2);
    }

    // Of two ticked accounts the second cannot be written to the history store: the first is
    // archived, the note counts one account and names the failed code with the store's sentence.
    void biri_alinamaz() {
        PencereKoku o;
        QVERIFY(!kur(true).isEmpty());
        QVERIFY(ikisini_calistir());
        QSet<QString> ikincinin;
        for (const auto& c : fm::hesap_isi(sn::DEMO_ADI, sn::BANKA_KODU_2).aktif) ikincinin << QFileInfo(c.yol).fileName();
        QVERIFY(!ikincinin.isEmpty());
        cekirdek::gecmis_deposu::yazma_denetcisi_koy(
            [ikincinin](const QString&, const QString& anahtar) { return !ikincinin.contains(anahtar); });
        const auto geri = qScopeGuard([] { cekirdek::gecmis_deposu::yazma_denetcisi_koy({}); });
        const fm::Firma f = fm::firma_bilgisi(sn::DEMO_ADI);
        BankaGecmisDiyalogu d(sn::DEMO_ADI, f.banka_hesaplari);
        QSignalSpy degisti(&d, &BankaGecmisDiyalogu::degisti);
        QTest::mouseClick(d.calisma_tumu, Qt::LeftButton);
        QCOMPARE(d.isaretliler(d.calisma_tablosu).size(), 2);
        QTest::mouseClick(d.dugme_arsivle, Qt::LeftButton);
        QCOMPARE(degisti.count(), 1);
        QCOMPARE(sutun(d.gecmis_tablosu, BankaGecmisDiyalogu::KOD), QStringList{sn::BANKA_KODU});
        QCOMPARE(sutun(d.calisma_tablosu, BankaGecmisDiyalogu::KOD), QStringList{sn::BANKA_KODU_2});
        const QString not_ = d.sonuc_notu->text();
        QVERIFY2(not_.startsWith(QStringLiteral("✔ 1 hesabın işi geçmişe alındı (")), qPrintable(not_));
        QVERIFY2(not_.endsWith(QStringLiteral(" ⚠ ") + sn::BANKA_KODU_2 + QStringLiteral(": ") + fm::ARSIV_YAZILAMADI),
                 qPrintable(not_));
    }

    // An account whose bank voucher is archived and whose newer POS voucher is active is in
    // both tables, one template each; archiving it from the top leaves it only below. A third
    // account without a card shows its code as its name, and two of three ticks count 2.
    void iki_tabloda() {
        PencereKoku o;
        const QString dizin = kur(true);
        QVERIFY(ikisini_calistir());
        const QString rapor = dizin + QStringLiteral("/Fis_Raporu");
        // The main account's bank voucher goes to the archive.
        QVERIFY(fm::hesap_isini_gecmise_al(sn::DEMO_ADI, sn::BANKA_KODU).second.isEmpty());
        // Then a POS voucher of the main account and a bank voucher of an account without a card.
        const fm::HesapIsi ana = fm::hesap_isi(sn::DEMO_ADI, sn::BANKA_KODU);
        QCOMPARE(ana.arsivli.size(), 1);
        const QString donem = ana.arsivli.first().donem;
        const QString banka_fisi = ana.arsivli.first().yol;
        QVERIFY(QFile::copy(banka_fisi, rapor + QStringLiteral("/DEMO_pos_masrafi_%1__%2.xlsx").arg(donem, sn::BANKA_KODU)));
        QVERIFY(QFile::copy(banka_fisi, rapor + QStringLiteral("/DEMO_banka_aktarim_%1__102.01.009.xlsx").arg(donem)));

        BankaGecmisDiyalogu d(sn::DEMO_ADI, fm::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari);
        QCOMPARE(sutun(d.calisma_tablosu, BankaGecmisDiyalogu::KOD),
                 (QStringList{sn::BANKA_KODU, sn::BANKA_KODU_2, QStringLiteral("102.01.009")}));
        QCOMPARE(sutun(d.gecmis_tablosu, BankaGecmisDiyalogu::KOD), QStringList{sn::BANKA_KODU});
        QCOMPARE(d.calisma_tablosu->item(0, BankaGecmisDiyalogu::SABLON)->text(), QStringLiteral("1 şablon"));
        QCOMPARE(d.gecmis_tablosu->item(0, BankaGecmisDiyalogu::SABLON)->text(), QStringLiteral("1 şablon"));
        QCOMPARE(d.calisma_tablosu->item(2, BankaGecmisDiyalogu::BANKA)->text(), QStringLiteral("102.01.009"));
        QCOMPARE(d.calisma_tablosu->item(0, BankaGecmisDiyalogu::DONEM)->text(), donem);

        isaretle(d.calisma_tablosu, 0);
        isaretle(d.calisma_tablosu, 2);
        QCOMPARE(d.dugme_arsivle->text(), QStringLiteral("↓ Seçilenleri Geçmişe Al (2)"));
        d.calisma_tablosu->item(2, BankaGecmisDiyalogu::TIK)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(d.dugme_arsivle, Qt::LeftButton);
        QCOMPARE(sutun(d.calisma_tablosu, BankaGecmisDiyalogu::KOD), (QStringList{sn::BANKA_KODU_2, QStringLiteral("102.01.009")}));
        QCOMPARE(sutun(d.gecmis_tablosu, BankaGecmisDiyalogu::KOD), QStringList{sn::BANKA_KODU});
        QCOMPARE(d.gecmis_tablosu->item(0, BankaGecmisDiyalogu::SABLON)->text(), QStringLiteral("2 şablon"));
    }
};

QTEST_MAIN(TstDiyalogBankaGecmis)
#include "tst_diyalog_banka_gecmis.moc"
