// The keyword-rule editor on the sample company, driven on real offscreen widgets: listing with
// the current-account rule, shared role rules and targets missing from the chart, adding at the
// end (also by Enter), the refusals, the two-press edit (which updates the rule it loaded even
// when another row was clicked meanwhile), deleting with undo to the former place, moving, the
// manual code entry of a company whose chart cannot be read, and the result flag after Esc.
#include "Arayuz/ekstre/diyalog_kural.h"
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ekstre/diyalog_kapilari.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/firma/rol_hesaplari.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "destek/banka_fikstur.h"
#include "destek/dolu_disk.h"
#include "destek/firma_kurucu.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "ekstre/hesap_secimi.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::diyalog_kural;
namespace b = arayuz::bicim;
namespace fm = cekirdek::firma;
namespace kd = cekirdek::kural_duzen;
namespace sn = cekirdek::sentetik;

namespace {

// A fresh copy of the sample company: its record and main bank account.
std::pair<fm::Firma, fm::BankaHesabi> firma(const QString& ad) {
    const auto k = sn::firma_kur(cekirdek::ayarlar::veri_koku(), ad);
    if (!k.kuruldu) return {};
    const fm::Firma F = fm::firma_bilgisi(ad);
    return {F, F.banka_hesaplari.value(0)};
}

// The file's own rules as "sira:keys>target".
QStringList dosya(const QString& yol) {
    QStringList l;
    for (const kd::Kural& k : kd::kurallari_listele(yol, {}, false))
        l << QStringLiteral("%1:%2>%3").arg(QString::number(k.sira), k.anahtarlar.join(u','), k.hesap);
    return l;
}

QString hucre(const KuralDiyalogu& d, int r, int c) { return d.tablo->item(r, c)->text(); }

int satir(const KuralDiyalogu& d, int sira) {
    for (int r = 0; r < d.tablo->rowCount(); ++r)
        if (hucre(d, r, KuralDiyalogu::SIRA).toInt() == sira) return r;
    return -1;
}


} // namespace

class TstDiyalogKural : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;

private Q_SLOTS:
    void initTestCase() {
        kok_ = std::make_unique<PencereKoku>();
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI).xlsx_yolu.isEmpty());
    }
    void cleanup() { QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u','))); }
    void cleanupTestCase() { kok_.reset(); }

    // A 16 KB data root filled to the last byte: adding a rule says the full disk, and the
    // rule file stays byte for byte.
    void dolu_disk() {
        {
            GeciciKok g;
            DOLU_DISK(disk, g.veri_koku(), 16 * 1024);
            QVERIFY(QDir().mkpath(g.firmalar_dizini()));
            cekirdek::ayarlar::uygula();
            test_destek::FirmaKurucu f(g.veri_koku(), QStringLiteral("KUCUK"));
            fm::Firma F;
            F.ad = QStringLiteral("KUCUK");
            fm::BankaHesabi H;
            H.kod = QStringLiteral("102.01.001");
            H.banka = QStringLiteral("Ana Banka - TR000006400000000000000001");
            H.kural_yolu = f.kural_yaz(test_destek::kucuk_ana_kural());
            QFile k(H.kural_yolu);
            QVERIFY(k.open(QIODevice::ReadOnly));
            const QByteArray once = k.readAll();
            k.close();
            KuralDiyalogu d(F, H);
            QVERIFY(disk.doldur());
            d.elle_kod->setText(QStringLiteral("770.01"));
            d.anahtar->setText(QStringLiteral("EFT UCRETI"));
            auto red = kutuyu_yanitla::kapat();
            QTest::mouseClick(d.dugme_ekle, Qt::LeftButton);
            QVERIFY(red->goruldu);
            QCOMPARE(red->baslik, QStringLiteral("Kural eklenemedi"));
            QCOMPARE(red->metin, QStringLiteral("Diskte yer kalmadı — yer açıp yeniden deneyin."));
            QVERIFY(k.open(QIODevice::ReadOnly));
            QCOMPARE(k.readAll(), once);
        }
        cekirdek::ayarlar::uygula();
    }

    void anahtarlari_ayir_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("anahtarlar");
        QTest::newRow("two") << "BSMV, KOMISYON" << QStringList{"BSMV", "KOMISYON"};
        QTest::newRow("blanks and commas") << " , ,,  " << QStringList{};
        QTest::newRow("inner blanks kept") << "  EFT ÜCRETİ ,MASRAF," << QStringList{"EFT ÜCRETİ", "MASRAF"};
    }
    void anahtarlari_ayir() {
        QFETCH(QString, metin);
        QFETCH(QStringList, anahtarlar);
        QCOMPARE(arayuz::diyalog_kural::anahtarlari_ayir(metin), anahtarlar);
    }

    // DEMO after a real bank run: the five rules, the current-account rule muted and fixed in
    // place but movable down, a shared role rule listed last and untouchable, a target missing
    // from the chart in red.
    void liste() {
        const fm::Firma F = fm::firma_bilgisi(sn::DEMO_ADI);
        const fm::BankaHesabi H = F.banka_hesaplari.value(0);
        KuralDiyalogu d(F, H);
        QCOMPARE(d.windowTitle(), QStringLiteral("DEMO — %1 kuralları").arg(H.banka_adi()));
        QCOMPARE(d.tablo->rowCount(), 5);
        QCOMPARE(d.tablo->horizontalHeaderItem(2)->text(), QStringLiteral("ARANAN METİN"));
        QCOMPARE(hucre(d, 0, KuralDiyalogu::TIP), QStringLiteral("Cari eşleşmesi (hesap planı)"));
        QCOMPARE(hucre(d, 0, KuralDiyalogu::HEDEF), QStringLiteral("(hesap planındaki cari)"));
        QCOMPARE(d.tablo->item(0, KuralDiyalogu::ANAHTAR)->foreground().color(), QColor(b::RENK_SOLUK));
        QCOMPARE(d.tablo->item(0, KuralDiyalogu::HEDEF)->foreground().color(), QColor(b::RENK_SOLUK));
        QCOMPARE(hucre(d, 1, KuralDiyalogu::ANAHTAR), QStringLiteral("BSMV"));
        QCOMPARE(hucre(d, 1, KuralDiyalogu::HEDEF), QStringLiteral("780.01 KREDİ FAİZ GİDERLERİ"));
        QCOMPARE(hucre(d, 4, KuralDiyalogu::TIP), QStringLiteral("İçerir"));
        QCOMPARE(hucre(d, 4, KuralDiyalogu::ANAHTAR), QStringLiteral("ÜCRETİ, KOMİSYON, MASRAF"));
        QCOMPARE(hucre(d, 4, KuralDiyalogu::HEDEF), QStringLiteral("770.01 BANKA MASRAFLARI"));
        QVERIFY(d.elle_kod->isHidden() && !d.dugme_hedef->isHidden());
        QVERIFY(!d.dugme_sil->isEnabled() && !d.dugme_duzenle->isEnabled());
        d._kurali_sec(1);
        QVERIFY(!d.dugme_sil->isEnabled() && !d.dugme_duzenle->isEnabled());
        QVERIFY(!d.dugme_yukari->isEnabled() && d.dugme_asagi->isEnabled());
        d._kurali_sec(5);
        QVERIFY(d.dugme_sil->isEnabled() && d.dugme_duzenle->isEnabled());
        QVERIFY(d.dugme_yukari->isEnabled() && !d.dugme_asagi->isEnabled());
        QVERIFY(!d.degisti);

        // A shared rule and a target outside the chart, on a copy.
        auto [F2, H2] = firma(QStringLiteral("ORTAKLI"));
        QVERIFY(!H2.kural_yolu.isEmpty());
        QVERIFY(cekirdek::rol_hesaplari::rol_geri_koy(F2.dizin, QStringLiteral("BSMV"),
                                                      altyapi::Json{{"kod", "780.01"}, {"ad", "BSMV Giderleri"}}));
        kd::kural_ekle(H2.kural_yolu, QStringLiteral("icerir"), {QStringLiteral("YOK")}, QStringLiteral("999.99"));
        KuralDiyalogu o(F2, H2);
        QCOMPARE(o.tablo->rowCount(), 7);
        const int yok = satir(o, 6);
        QCOMPARE(hucre(o, yok, KuralDiyalogu::HEDEF), QStringLiteral("999.99  ← HESAP PLANINDA YOK"));
        QCOMPARE(o.tablo->item(yok, KuralDiyalogu::HEDEF)->foreground().color(), QColor(b::RENK_HATA));
        QVERIFY(hucre(o, 6, KuralDiyalogu::SIRA).toInt() > kd::ROL_SIRA_TABANI);
        o.tablo->selectRow(6);
        QVERIFY(!o.dugme_sil->isEnabled() && !o.dugme_duzenle->isEnabled());
        QVERIFY(!o.dugme_yukari->isEnabled() && !o.dugme_asagi->isEnabled());
        o._kurali_sec(6);  // the file's last rule, with the shared one below it
        QVERIFY(o.dugme_yukari->isEnabled() && !o.dugme_asagi->isEnabled());

        QDialog* kabuk = &d;
        kabuk->resize(880, 600);
        kabuk->show();
        QVERIFY(QTest::qWaitForWindowExposed(kabuk));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(d.dugme_hedef->width() >= d.dugme_hedef->sizeHint().width());
        // The add strip stands on one row.
        for (QWidget* w : {static_cast<QWidget*>(d.tip_kutusu), static_cast<QWidget*>(d.dugme_hedef),
                           static_cast<QWidget*>(d.dugme_ekle)})
            QVERIFY(std::abs(w->geometry().center().y() - d.anahtar->geometry().center().y()) < 6);
        ekran_goruntusu(kabuk, QStringLiteral("diyalog_kural"));
    }

    // Adding: at the end, selected, with the keys as typed; Enter adds too; a missing target
    // is an information box and a key field of commas the core's refusal.
    void ekle() {
        auto [F, H] = firma(QStringLiteral("EKLE"));
        KuralDiyalogu d(F, H);
        auto bilgi = kutuyu_yanitla::kapat();
        d.anahtar->setText(QStringLiteral("BSMV, KOMISYON"));
        QTest::mouseClick(d.dugme_ekle, Qt::LeftButton);
        QCOMPARE(bilgi->baslik, QStringLiteral("Hedef hesap"));
        QVERIFY(bilgi->metin.contains(_HESAP_BOS));
        QCOMPARE(dosya(H.kural_yolu).size(), 5);

        auto secim = hesap_secimi(QStringLiteral("770.01"));
        QTest::mouseClick(d.dugme_hedef, Qt::LeftButton);
        QCOMPARE(secim->baslik, QStringLiteral("Hedef hesap seç"));
        QCOMPARE(d.dugme_hedef->text(), QStringLiteral("770.01  BANKA MASRAFLARI"));
        QTest::mouseClick(d.dugme_ekle, Qt::LeftButton);
        QCOMPARE(dosya(H.kural_yolu).last(), QStringLiteral("6:BSMV,KOMISYON>770.01"));
        QVERIFY(d.degisti);
        QCOMPARE(d._secili()->sira, 6);
        QVERIFY(d.mesaj->text().startsWith(QStringLiteral("K6 eklendi — SONA. ")));
        QVERIFY(d.anahtar->text().isEmpty());
        QCOMPARE(d.dugme_hedef->text(), QStringLiteral("770.01  BANKA MASRAFLARI"));  // the target stays

        auto red = kutuyu_yanitla::kapat();
        d.anahtar->setText(QStringLiteral(" , ,"));
        QTest::mouseClick(d.dugme_ekle, Qt::LeftButton);
        QCOMPARE(red->baslik, QStringLiteral("Kural eklenemedi"));
        QCOMPARE(red->metin, QStringLiteral("En az bir anahtar metin yazın."));
        QCOMPARE(dosya(H.kural_yolu).size(), 6);

        // Enter in the key field, with "İle başlar".
        d.tip_kutusu->setCurrentIndex(d.tip_kutusu->findData(QStringLiteral("ile_baslar")));
        d.anahtar->setText(QStringLiteral("POS"));
        QTest::keyClick(d.anahtar, Qt::Key_Return);
        QCOMPARE(dosya(H.kural_yolu).last(), QStringLiteral("7:POS>770.01"));
        QCOMPARE(kd::kurallari_listele(H.kural_yolu).value(6).tip, QStringLiteral("ile_baslar"));
        QCOMPARE(d._secili()->sira, 7);
    }

    // The two presses: the first loads and writes nothing; the second updates the loaded rule
    // even when another row was clicked in between, and selects it again.
    void duzenle() {
        auto [F, H] = firma(QStringLiteral("DUZENLE"));
        KuralDiyalogu d(F, H);
        const QStringList once = dosya(H.kural_yolu);
        d._kurali_sec(3);
        QTest::mouseClick(d.dugme_duzenle, Qt::LeftButton);
        QCOMPARE(dosya(H.kural_yolu), once);
        QCOMPARE(d.anahtar->text(), QStringLiteral("FAİZ GELİRİ"));
        QCOMPARE(d.dugme_hedef->text(), QStringLiteral("642.01  MEVDUAT FAİZ GELİRLERİ"));
        QVERIFY(d.mesaj->text().startsWith(QStringLiteral("K3 düzenleniyor: ")));
        QVERIFY(!d.degisti);

        d._kurali_sec(5);  // looking at K5 before the second press
        d.anahtar->setText(QStringLiteral("FAİZ GELİRİ, NEMA"));
        auto secim = hesap_secimi(QStringLiteral("770.01"));
        QTest::mouseClick(d.dugme_hedef, Qt::LeftButton);
        QTest::mouseClick(d.dugme_duzenle, Qt::LeftButton);
        const QStringList sonra = dosya(H.kural_yolu);
        QCOMPARE(sonra[2], QStringLiteral("3:FAİZ GELİRİ,NEMA>770.01"));
        QCOMPARE(sonra[4], once[4]);  // K5 untouched
        QCOMPARE(d._secili()->sira, 3);
        QVERIFY(d.degisti);
        QVERIFY(d.mesaj->text().startsWith(QStringLiteral("K3 güncellendi (sırası korundu).")));

        // Keys typed into the empty strip with a rule selected: the press only loads.
        d._kurali_sec(4);
        d.anahtar->setText(QStringLiteral("BAŞKA"));
        QTest::mouseClick(d.dugme_duzenle, Qt::LeftButton);
        QCOMPARE(dosya(H.kural_yolu), sonra);
        QCOMPARE(d.anahtar->text(), QStringLiteral("KREDİ FAİZİ"));
    }

    // Deleting rule 3 of 5 renumbers the rest; undo puts it back in its place. "Vazgeç" and
    // the box's defaults.
    void sil_geri_al() {
        auto [F, H] = firma(QStringLiteral("SIL"));
        KuralDiyalogu d(F, H);
        const QStringList once = dosya(H.kural_yolu);
        d._kurali_sec(3);
        auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        QTest::mouseClick(d.dugme_sil, Qt::LeftButton);
        QCOMPARE(vazgec->baslik, QStringLiteral("Kuralı sil"));
        QVERIFY(vazgec->metin.startsWith(QStringLiteral("K3 silinsin mi?\n\nFAİZ GELİRİ → 642.01 MEVDUAT FAİZ GELİRLERİ")));
        QCOMPARE(vazgec->varsayilan, QStringLiteral("Vazgeç"));
        QCOMPARE(vazgec->kacis, QStringLiteral("Vazgeç"));
        QCOMPARE(dosya(H.kural_yolu), once);
        QVERIFY(!d.degisti);

        auto sil = kutuyu_yanitla::dugme(QStringLiteral("Kuralı Sil"));
        QTest::mouseClick(d.dugme_sil, Qt::LeftButton);
        QStringList beklenen{once[0], once[1], QString(once[3]).replace(0, 1, u'3'), QString(once[4]).replace(0, 1, u'4')};
        QCOMPARE(dosya(H.kural_yolu), beklenen);
        QVERIFY(d.degisti && d.dugme_geri->isVisible() == d.isVisible() && !d.dugme_geri->isHidden());
        QCOMPARE(d.tablo->rowCount(), 4);
        QVERIFY(d.mesaj->text().contains(QStringLiteral("silindi — geri almak için ↶ Geri Al.")));

        QTest::mouseClick(d.dugme_geri, Qt::LeftButton);
        QCOMPARE(dosya(H.kural_yolu), once);
        QVERIFY(d.dugme_geri->isHidden());
        QCOMPARE(d._secili()->sira, 3);
        QVERIFY(d.mesaj->text().contains(QStringLiteral("geri alındı, 3. sıraya kondu")));
    }

    // Moving, the current-account rule included; Esc after a change keeps the flag.
    void tasi_ve_esc() {
        auto [F, H] = firma(QStringLiteral("TASI"));
        KuralDiyalogu d(F, H);
        const QStringList once = dosya(H.kural_yolu);
        d._kurali_sec(1);
        QTest::mouseClick(d.dugme_asagi, Qt::LeftButton);
        const auto liste = kd::kurallari_listele(H.kural_yolu, {}, false);
        QCOMPARE(liste[1].tip, kd::CARI_TIPI);
        QCOMPARE(liste[0].anahtarlar, QStringList{QStringLiteral("BSMV")});
        QCOMPARE(d._secili()->sira, 2);
        QCOMPARE(d.mesaj->text(),
                 QStringLiteral("Sıra değişti. Aktarımı yeniden çalıştırın — hangi kuralın kazandığı değişmiş olabilir."));
        QTest::mouseClick(d.dugme_yukari, Qt::LeftButton);
        QCOMPARE(dosya(H.kural_yolu), once);

        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTest::keyClick(&d, Qt::Key_Escape);
        QTRY_VERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(d.degisti);
    }

    // A chart that cannot be read: the manual code field, the sentence, and rules still work.
    void plansiz() {
        auto [F, H] = firma(QStringLiteral("PLANSIZ"));
        QVERIFY(!F.plan_yolu.isEmpty());
        QVERIFY(QFile::remove(F.plan_yolu));
        KuralDiyalogu d(F, H);
        QVERIFY(!d.elle_kod->isHidden() && d.dugme_hedef->isHidden());
        QCOMPARE(d.mesaj->text(), QStringLiteral("Hesap planı okunamadı — hedef hesabı elle yazmanız gerekiyor."));
        QCOMPARE(d.tablo->rowCount(), 5);
        d.anahtar->setText(QStringLiteral("KOMİSYON"));
        d.elle_kod->setText(QStringLiteral(" 770.02 "));
        QTest::mouseClick(d.dugme_ekle, Qt::LeftButton);
        QCOMPARE(dosya(H.kural_yolu).last(), QStringLiteral("6:KOMİSYON>770.02"));
        // Editing loads the target into the manual field.
        d._kurali_sec(2);
        QTest::mouseClick(d.dugme_duzenle, Qt::LeftButton);
        QCOMPARE(d.elle_kod->text(), QStringLiteral("780.01"));
    }

    // The company screens' dialog door opens the real editor without a hook.
    void kapi() {
        auto [F, H] = firma(QStringLiteral("KAPI"));
        auto kayit = kutuyu_yanitla::yanitla(
            [](QWidget* k, KutuKaydi&) {
                auto* d = qobject_cast<KuralDiyalogu*>(k);
                d->_kurali_sec(5);
                d->_tasi(-1);
                d->reject();
            },
            kutuyu_yanitla::tur<KuralDiyalogu>());
        const auto S = arayuz::diyaloglar::kural(F, H, nullptr);
        QVERIFY(kayit->goruldu);
        QVERIFY(S.degisti);
        QCOMPARE(kd::kurallari_listele(H.kural_yolu, {}, false)[3].hesap, QStringLiteral("770.01"));
    }
};

QTEST_MAIN(TstDiyalogKural)
#include "tst_diyalog_kural.moc"
