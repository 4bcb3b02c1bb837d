// The Z definitions window on real offscreen widgets: the state check as a table, the
// suggestions for a company without definitions, a definition's own rate in its place, the
// account picker answered on the real dialog, the write gate's refusal, the document type's
// length, and a save that keeps the stored voucher suffix.
#include "Arayuz/belge/diyalog_z_tanim.h"
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/firma/z_akis.h"
#include "destek/firma_kurucu.h"
#include "destek/havuz_tutucu.h"
#include "destek/nabiz.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::diyalog_z_tanim;
using arayuz::diyalog_oneri::HesapSecDiyalogu;
using altyapi::Json;
using test_destek::FirmaKurucu;
namespace z = cekirdek::z_akis;

namespace {

const QString F = QStringLiteral("F");

const QList<QPair<QString, QString>> PLAN{
    {QStringLiteral("100.01.001"), QStringLiteral("MERKEZ KASA")},
    {QStringLiteral("108.01.001"), QStringLiteral("POS ALACAKLARI")},
    {QStringLiteral("120.01.999"), QStringLiteral("Z RAPORLARI")},
    {QStringLiteral("391.01.001"), QStringLiteral("HESAPLANAN KDV %20")},
    {QStringLiteral("391.01.010"), QStringLiteral("HESAPLANAN KDV %10")},
    {QStringLiteral("600.01.001"), QStringLiteral("%20 SATIŞLAR")},
    {QStringLiteral("600.01.010"), QStringLiteral("%10 SATIŞLAR")},
    {QStringLiteral("600.01.000"), QStringLiteral("%0 SATIŞLAR")},
};

// What the picker showed when it was answered.
struct Secim {
    QString etiket, sec_metni;
    bool kaldir_var = false;
};

// Answers the next account picker by typing the code and choosing the row.
std::shared_ptr<KutuKaydi> hesap_sec(const QString& kod, std::shared_ptr<Secim> gorulen = {}) {
    return kutuyu_yanitla::yanitla(
        [kod, gorulen](QWidget* kutu, KutuKaydi&) {
            auto* d = qobject_cast<HesapSecDiyalogu*>(kutu);
            QVERIFY(d);
            if (gorulen) {
                gorulen->etiket = d->_ust_satir->text();
                gorulen->sec_metni = d->_sec_dugme->text();
                gorulen->kaldir_var = d->_kaldir_dugme && !d->_kaldir_dugme->isHidden();
            }
            d->ara->setText(kod);
            QVERIFY(d->_sec_dugme->isEnabled());
            d->_sec_dugme->click();
        },
        [](QWidget* kutu) { return qobject_cast<HesapSecDiyalogu*>(kutu) != nullptr; });
}

int satir(ZTanimDiyalogu& d, double oran) {
    for (int i = 0; i < d._oranlar.size(); ++i)
        if (d._oranlar[i].oran == oran) return i;
    return -1;
}

} // namespace

class TstDiyalogZTanim : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;
    std::unique_ptr<FirmaKurucu> firma_;

private Q_SLOTS:
    // The program's own look, as the screenshots should show it.
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    void init() {
        kok_ = std::make_unique<PencereKoku>();
        firma_ = std::make_unique<FirmaKurucu>(kok_->kok.veri_koku(), F);
        firma_->plan_yaz(PLAN);
    }
    void cleanup() {
        firma_.reset();
        kok_.reset();
        QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u',')));
    }

    void durum_data() {
        QTest::addColumn<QList<int>>("durumlar");  // per rate 0, 10, 20: 0 off, 1 ticked, 2 + sales, 3 + both
        QTest::addColumn<bool>("kopru");
        QTest::addColumn<QString>("sebep");
        const QString hic = QStringLiteral("En az bir KDV oranı işaretlenmeli.");
        const QString kopru = QStringLiteral(
            "Köprü hesap seçilmedi — kırılımsız Z kayıtlarının borç ayağı bu hesaba yazılır (örn. 120.01.999 Z Raporları).");
        QTest::newRow("işaret yok, köprü yok") << QList<int>{0, 0, 0} << false << hic;
        QTest::newRow("işaret yok, hesaplar seçili") << QList<int>{0, 0, 0} << true << hic;
        QTest::newRow("%0 yalnız satışla") << QList<int>{2, 0, 0} << true << QString();
        QTest::newRow("%0 hesapsız") << QList<int>{1, 0, 0} << true
                                     << QStringLiteral("%0 için satış ve KDV hesabının ikisi de seçilmeli.");
        QTest::newRow("%10 yalnız satışla") << QList<int>{0, 2, 3} << true
                                            << QStringLiteral("%10 için satış ve KDV hesabının ikisi de seçilmeli.");
        QTest::newRow("ilk eksik oran kazanır") << QList<int>{0, 1, 1} << false
                                                << QStringLiteral("%10 için satış ve KDV hesabının ikisi de seçilmeli.");
        QTest::newRow("köprü eksik") << QList<int>{0, 3, 3} << false << kopru;
        QTest::newRow("tamam") << QList<int>{3, 0, 3} << true << QString();
    }
    void durum() {
        QFETCH(QList<int>, durumlar);
        QFETCH(bool, kopru);
        QFETCH(QString, sebep);
        const QList<double> oranlar{0, 10, 20};
        QList<OranDurumu> l;
        for (int i = 0; i < 3; ++i) l << OranDurumu{oranlar[i], durumlar[i] >= 1, durumlar[i] >= 2, durumlar[i] >= 3};
        QCOMPARE(durum_sebebi(l, kopru), sebep);
    }

    void oranlar() {
        QCOMPARE(bilinen_oranlar({0, 1, 10, 20}, Json::object()), (QList<double>{0, 1, 10, 20}));
        QCOMPARE(bilinen_oranlar({0, 1, 10, 20}, Json{{"kdv", Json::array({Json{{"oran", 18}}, Json{{"oran", "20"}},
                                                                         Json{{"oran", 0.5}}})}}),
                 (QList<double>{0, 0.5, 1, 10, 18, 20}));
    }

    // Without definitions: the chart's suggestions fill the rows; the rate 0 row needs no VAT
    // account.
    void oneriler() {
        ZTanimDiyalogu d(F);
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("F — Z Tanımları"));
        const auto& yirmi = d._oranlar[satir(d, 20)];
        QVERIFY(yirmi.tik->isChecked());
        QCOMPARE(yirmi.satis->text(), QStringLiteral("600.01.001  %20 SATIŞLAR"));
        QCOMPARE(yirmi.kdv->text(), QStringLiteral("391.01.001  HESAPLANAN KDV %20"));
        const auto& sifir = d._oranlar[satir(d, 0)];
        QVERIFY(!sifir.kdv->isEnabled());
        QCOMPARE(sifir.kdv->text(), QStringLiteral("KDV hesabı gerekmez"));
        QCOMPARE(d._kopru->secim.first, QStringLiteral("120.01.999"));
        QCOMPARE(d._tahsilat[0].tur, QStringLiteral("nakit"));
        QCOMPARE(d._tahsilat[0].dugme->secim.first, QStringLiteral("100.01.001"));
        QCOMPARE(d._kip->count(), 1);
        QVERIFY(!d._kip->isEnabled());
        ekran_goruntusu(&d, QStringLiteral("z_tanim"));
    }

    // Rate 0 with its sales account alone may be saved; rate 10 with only its sales account
    // may not; no tick at all names the first reason.
    void isaretler_ve_secici() {
        ZTanimDiyalogu d(F);
        d.show();
        for (auto& s : d._oranlar) s.tik->setChecked(false);
        QCOMPARE(d._not->text(), QStringLiteral("En az bir KDV oranı işaretlenmeli."));
        QVERIFY(!d._kaydet->isEnabled());

        auto& sifir = d._oranlar[satir(d, 0)];
        sifir.satis->ata({}, {});
        sifir.tik->setChecked(true);
        QCOMPARE(d._not->text(), QStringLiteral("%0 için satış ve KDV hesabının ikisi de seçilmeli."));
        auto gorulen = std::make_shared<Secim>();
        auto k = hesap_sec(QStringLiteral("600.01.000"), gorulen);
        QTest::mouseClick(sifir.satis, Qt::LeftButton);
        QVERIFY(k->goruldu);
        QCOMPARE(gorulen->etiket, QStringLiteral("%0 satış hesabı (600)"));
        QCOMPARE(gorulen->sec_metni, QStringLiteral("Bu Hesabı Seç"));
        QVERIFY(!gorulen->kaldir_var);  // a choice is replaced here, never cleared
        QCOMPARE(sifir.satis->secim.first, QStringLiteral("600.01.000"));
        QCOMPARE(d._not->text(), QString());
        QVERIFY(d._kaydet->isEnabled());

        auto& on = d._oranlar[satir(d, 10)];
        on.satis->ata({}, {});
        on.kdv->ata({}, {});
        on.tik->setChecked(true);
        auto k2 = hesap_sec(QStringLiteral("600.01.010"));
        QTest::mouseClick(on.satis, Qt::LeftButton);
        QVERIFY(k2->goruldu);
        QCOMPARE(d._not->text(), QStringLiteral("%10 için satış ve KDV hesabının ikisi de seçilmeli."));
        QVERIFY(!d._kaydet->isEnabled());
    }

    // One account on both sides passes the check; the gate refuses it and nothing is written.
    void ayni_hesap() {
        ZTanimDiyalogu d(F);
        d.show();
        auto& yirmi = d._oranlar[satir(d, 20)];
        yirmi.kdv->ata(QStringLiteral("600.01.001"), QStringLiteral("%20 SATIŞLAR"));
        d._tazele();
        QVERIFY(d._kaydet->isEnabled());
        QTest::mouseClick(d._kaydet, Qt::LeftButton);
        QCOMPARE(d._not->text(), QStringLiteral("%20 için satış ve KDV hesabı aynı olamaz."));
        QVERIFY(d.isVisible());
        QVERIFY(d.kural_yolu.isEmpty());
        QVERIFY(z::z_kural_yolu(F).isEmpty());
    }

    // A definition's own rate gets its row in ascending place; rates and kinds it lacks get
    // no suggestion; the save keeps the stored suffix, writes `kip` aylik and the upper-cased
    // type, which takes no ninth character.
    void tanimli_firma() {
        z::z_kural_yaz(F,
                       {z::OranCifti{18, {QStringLiteral("600.01.010"), QStringLiteral("%10 SATIŞLAR")},
                                     {QStringLiteral("391.01.010"), QStringLiteral("HESAPLANAN KDV %10")}}},
                       {{QStringLiteral("pos"), {QStringLiteral("108.01.001"), QStringLiteral("POS ALACAKLARI")}}},
                       {QStringLiteral("120.01.999"), QStringLiteral("Z RAPORLARI")}, QStringLiteral("gunluk"),
                       QStringLiteral("mf"), QStringLiteral("-77"));
        ZTanimDiyalogu d(F);
        d.show();
        QCOMPARE(d._oranlar.size(), 5);
        QCOMPARE(satir(d, 18), 3);
        QVERIFY(d._oranlar[3].tik->isChecked());
        QCOMPARE(d._oranlar[3].satis->secim.first, QStringLiteral("600.01.010"));
        QVERIFY(!d._oranlar[satir(d, 20)].tik->isChecked());
        QVERIFY(d._oranlar[satir(d, 20)].satis->secim.first.isEmpty());
        QVERIFY(d._tahsilat[0].dugme->secim.first.isEmpty());  // nakit: not in the definition
        QCOMPARE(d._tahsilat[0].dugme->text(), QStringLiteral("Kullanılmıyor — seçmek için tıklayın"));
        QCOMPARE(d._tahsilat[1].dugme->secim.first, QStringLiteral("108.01.001"));
        QCOMPARE(d._belge_turu->text(), QStringLiteral("MF"));

        d._belge_turu->clear();
        d._belge_turu->setFocus();
        QTest::keyClicks(d._belge_turu, QStringLiteral("zraporu12"));
        QCOMPARE(d._belge_turu->text(), QStringLiteral("zraporu1"));
        QVERIFY(d._kaydet->isEnabled());
        QTest::mouseClick(d._kaydet, Qt::LeftButton);
        QTRY_VERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.kural_yolu, z::z_kural_yolu(F));
        const Json t = z::z_tanim_oku(F);
        QCOMPARE(t["kip"].get<std::string>(), std::string("aylik"));
        QCOMPARE(t["belge_turu"].get<std::string>(), std::string("ZRAPORU1"));
        QCOMPARE(t["fis_eki"].get<std::string>(), std::string("-77"));
        QCOMPARE(t["kdv"].size(), size_t(1));
        QCOMPARE(t["kdv"][0]["oran"].get<double>(), 18.0);
    }

    // Another program holding the Z pool and the definitions file does not stop the window: the
    // definitions file is replaced whole and no pool is written beside it, so the save takes
    // no lock that could be held.
    void tutulan_havuzda_kaydet() {
        z::z_kural_yaz(F,
                       {z::OranCifti{20, {QStringLiteral("600.01.020"), QStringLiteral("%20 SATIŞLAR")},
                                     {QStringLiteral("391.01.020"), QStringLiteral("HESAPLANAN KDV %20")}}},
                       {}, {QStringLiteral("120.01.999"), QStringLiteral("Z RAPORLARI")}, QStringLiteral("aylik"), {}, {});
        const QString dizin = cekirdek::firma::firma_dizini(F);
        HavuzTutucu havuz(z::_havuz_yolu(dizin));
        HavuzTutucu tanim(z::z_kural_yolu(F));
        QVERIFY(havuz.tutuyor() && tanim.tutuyor());
        cekirdek::depo_beklemesi_ayarla(4000);
        ZTanimDiyalogu d(F);
        d.show();
        QVERIFY(d._kaydet->isEnabled());
        Nabiz nabiz;
        QTest::mouseClick(d._kaydet, Qt::LeftButton);
        const qint64 cagri = nabiz.simdi();
        QTRY_VERIFY(!d.isVisible());
        nabiz.dur();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        qInfo("kaydet çağrısı %lld ms sürdü; pencerenin en uzun cevapsız aralığı %lld ms", cagri, nabiz.en_uzun);
        QVERIFY2(cagri < 2000 && nabiz.en_uzun < 2000, qPrintable(QStringLiteral("%1 / %2 ms").arg(cagri).arg(nabiz.en_uzun)));
    }
};

QTEST_MAIN(TstDiyalogZTanim)
#include "tst_diyalog_z_tanim.moc"
