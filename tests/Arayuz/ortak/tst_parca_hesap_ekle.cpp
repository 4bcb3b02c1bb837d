// The account-add gate and the new-account form: no gate before a main window exists; the
// main window's gate on the sample company (when adding may be offered, the accounts added so
// far, withdrawing, the pre-send check, adding through the account picker); the form's live
// checks, the next free code and the template download into Downloads.
#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_hesap_ekle.h"
#include "Cekirdek/banka/hesap_ekle.h"
#include "Cekirdek/banka/plan_esitle.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "pencere_ortami.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QtTest/QtTest>

using namespace arayuz;
using arayuz::diyalog_oneri::HesapSecDiyalogu;
namespace phe = arayuz::parca_hesap_ekle;
namespace he = cekirdek::hesap_ekle;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;

namespace {

phe::Plan plan_of(std::initializer_list<std::pair<const char*, const char*>> satirlar) {
    phe::Plan p;
    for (const auto& [k, a] : satirlar) p.ekle(QString::fromUtf8(k), QString::fromUtf8(a));
    return p;
}

const phe::Plan PLAN = plan_of({{"320", "SATICILAR"}, {"320.001", "YURT İÇİ SATICILAR"},
                                {"320.001.1007", "ESKİ TEDARİKÇİ"}, {"120", "ALICILAR"}});

QString durum(const phe::HesapEkleDiyalogu& d) { return d.durum->text(); }

} // namespace

class TstParcaHesapEkle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Before a main window exists nobody has installed a gate, and a picker offers no adding.
    void initTestCase() {
        QVERIFY(!phe::kapi());
        HesapSecDiyalogu d({{QStringLiteral("320.01"), QStringLiteral("SATICILAR")}}, QString());
        QVERIFY(!d._kapi);
        QVERIFY(!d._yeni_dugme);
    }

    // The form's live checks.
    void form() {
        qApp->setStyleSheet(bicim::STIL);
        phe::HesapEkleDiyalogu d(PLAN, QStringLiteral("DEMO"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Yeni Hesap Ekle"));
        QCOMPARE(d.baslik->text(), QStringLiteral("Yeni hesap · DEMO"));
        QCOMPARE(d.width(), 560);

        // A main account: no parent line, the main-account error.
        d.giris_kod->setText(QStringLiteral("320"));
        d.giris_ad->setText(QStringLiteral("Deneme"));
        QVERIFY(d.ust_satiri->text().isEmpty());
        QVERIFY2(durum(d).startsWith(QStringLiteral("✕ ")), qPrintable(durum(d)));
        QVERIFY(!d.dugme_ekle->isEnabled());
        QVERIFY(!d.dugme_sablon->isEnabled());

        // Trailing dots go.
        d.giris_kod->setText(QStringLiteral(" 320.001. "));
        QCOMPARE(d.hesap().kod, QStringLiteral("320.001"));
        QCOMPARE(d.ust_satiri->text(), QStringLiteral("Üst hesap: 320  SATICILAR"));

        // A missing parent.
        d.giris_kod->setText(QStringLiteral("320.002.0001"));
        QCOMPARE(d.ust_satiri->text(), QStringLiteral("Üst hesap: 320.002 — planda yok"));
        QVERIFY(durum(d).startsWith(QStringLiteral("✕ ")));
        QVERIFY(!d.dugme_ekle->isEnabled());
        QVERIFY(!d.dugme_sablon->isEnabled());

        // A good code under an existing parent.
        d.giris_kod->setText(QStringLiteral("320.001.1008"));
        d.giris_ad->setText(QStringLiteral("  YENİ   TEDARİKÇİ "));
        QCOMPARE(durum(d), QStringLiteral("✔ Eklenecek: 320.001.1008  YENİ TEDARİKÇİ"));
        QVERIFY(d.dugme_ekle->isEnabled());

        // A warning (another digit width than the siblings) keeps adding possible.
        d.giris_kod->setText(QStringLiteral("320.001.77"));
        QVERIFY2(durum(d).startsWith(QStringLiteral("⚠ ")), qPrintable(durum(d)));
        QVERIFY(d.dugme_ekle->isEnabled());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        ekran_goruntusu(&d, QStringLiteral("hesap_ekle_uyari"));

        // "Sıradaki Boş Kod": nothing without a parent, the next code under "320".
        d.giris_kod->clear();
        const QString ad = d.giris_ad->text();
        QVERIFY(d.sira_oner().isEmpty());
        QCOMPARE(durum(d),
                 QStringLiteral("Önce üst hesabı yazın (ör. 320.001) — sıradaki boş kod onun altında aranır."));
        QVERIFY(d.giris_kod->text().isEmpty());
        QCOMPARE(d.giris_ad->text(), ad);
        d.giris_kod->setText(QStringLiteral("320"));
        QCOMPARE(d.sira_oner(), QStringLiteral("320.001.1008"));
        QCOMPARE(d.giris_kod->text(), QStringLiteral("320.001.1008"));

        // Accepting gives the request.
        QTest::mouseClick(d.dugme_ekle, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.istek);
        QCOMPARE(d.istek->kod, QStringLiteral("320.001.1008"));
        QCOMPARE(d.istek->ad, QStringLiteral("YENİ TEDARİKÇİ"));
    }

    // The initial fill: a searched name when nothing matched, with the focus on the code.
    void ilk_dolum() {
        phe::HesapEkleDiyalogu d(PLAN, QStringLiteral("DEMO"), QStringLiteral("ÖRNEK  TİCARET"), {}, true);
        QCOMPARE(d.giris_ad->text(), QStringLiteral("ÖRNEK TİCARET"));
        QVERIFY(d.giris_kod->text().isEmpty());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTRY_VERIFY(d.giris_kod->hasFocus());
        phe::HesapEkleDiyalogu k(PLAN, QStringLiteral("DEMO"), QStringLiteral("320.001."), {}, true);
        QCOMPARE(k.giris_kod->text().isEmpty(), false);
        QVERIFY(k.giris_ad->text().isEmpty());
    }

    // Two downloads for one company: the second does not overwrite the first.
    void sablon() {
        PencereKoku o;
        qputenv("HOME", o.kok.ev().toUtf8());
        phe::indirme() = {[](const QString& ad) { return hedef_yolu(ad); }, {}};
        phe::HesapEkleDiyalogu d(PLAN, QStringLiteral("DEMO"));
        d.giris_kod->setText(QStringLiteral("320.001.1008"));
        d.giris_ad->setText(QStringLiteral("YENİ TEDARİKÇİ"));
        d.giris_vergi->setText(QStringLiteral("1234567890"));
        const QString bir = d.sablonu_indir();
        const QString iki = d.sablonu_indir();
        phe::indirme() = {};
        QCOMPARE(QFileInfo(bir).fileName(), QStringLiteral("DEMO_hesap_plani_aktarim.csv"));
        QCOMPARE(QFileInfo(iki).fileName(), QStringLiteral("DEMO_hesap_plani_aktarim (2).csv"));
        QFile f(iki);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray ham = f.readAll();
        QVERIFY(ham.contains("\r\n"));
        auto cp1254 = QStringDecoder("windows-1254");
        QVERIFY(cp1254.isValid());
        const QString metin = cp1254.decode(ham);
        const QStringList satirlar = metin.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(satirlar.size(), 2);
        QCOMPARE(satirlar[0], he::sablon_basliklari().join(u';'));
        QVERIFY2(satirlar[1].startsWith(QStringLiteral("320.001.1008;YENİ TEDARİKÇİ;1234567890")), qPrintable(satirlar[1]));
        QCOMPARE(d.result(), 0);  // downloading closes nothing
    }

    // The main window's gate on the sample company.
    void kapi() {
        PencereKoku o;
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku(), sn::DEMO_ADI, sn::TOHUM).kuruldu);
        qApp->setStyleSheet(bicim::STIL);
        AnaPencere p;
        p.resize(1280, 800);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(yedek_bitsin(p));
        const auto k = phe::kapi();
        QVERIFY(k);
        QVERIFY(k->firma().isEmpty());
        QVERIFY(!k->kullanilabilir());
        p.firmayi_ac(sn::DEMO_ADI);
        QCOMPARE(k->firma(), sn::DEMO_ADI);
        QVERIFY(k->kullanilabilir());
        cekirdek::ayarlar::muhasebe_programlari_ayarla({QStringLiteral("logo")});
        QVERIFY(!k->kullanilabilir());
        cekirdek::ayarlar::muhasebe_programlari_ayarla({QStringLiteral("velon")});
        QVERIFY(k->kullanilabilir());

        // Nothing pending: the pre-send check lets the send through and posts nothing.
        const QString d = fm::firma_dizini(sn::DEMO_ADI);
        p.bildirim_seridi()->gizle();
        bool gonderildi = false;
        QVERIFY(k->gonderim_kapisi(sn::DEMO_ADI, [&] { gonderildi = true; }));
        QVERIFY(!gonderildi);
        QVERIFY(p.bildirim_seridi()->isHidden());

        // Withdrawing an account that is not pending writes nothing.
        const QString bekleyen = he::bekleyen_yolu(d);
        const bool vardi = QFileInfo::exists(bekleyen);
        const phe::Yanit y = k->bekleyen_sil(QStringLiteral("120.01.009"));
        QVERIFY(!y.tamam);
        QCOMPARE(y.mesaj, QStringLiteral("120.01.009 bekleyen hesaplarda yok."));
        QCOMPARE(QFileInfo::exists(bekleyen), vardi);

        // Adding through the picker: the pending list, one chart row, the answer and the button.
        const phe::Plan plan = k->plan();
        QVERIFY(!plan.isEmpty());
        QString ust;
        for (const QString& kod : plan.kodlar())
            if (kod.startsWith(QStringLiteral("320.")) && kod.count(u'.') == 1) {
                ust = kod;
                break;
            }
        QVERIFY(!ust.isEmpty());
        const QString kod1 = he::kod_onerisi(plan, ust);
        const int satir_once = int(cekirdek::kural_duzen::hesap_plani_kodlari(d).size());
        HesapSecDiyalogu secici({{ust, plan.ad(ust)}}, QString());
        QVERIFY(secici._kapi);
        QVERIFY(secici.yeni_hesap(phe::Istek{kod1, QStringLiteral("YENİ TEDARİKÇİ"), {}, {}}));
        QCOMPARE(he::bekleyenler(d).size(), 1);
        const auto satirlar = cekirdek::kural_duzen::hesap_plani_kodlari(d);
        QCOMPARE(int(satirlar.size()), satir_once + 1);
        bool bulundu = false;
        for (const auto& s : satirlar) bulundu = bulundu || s.kod == kod1;
        QVERIFY(bulundu);
        QVERIFY2(secici._ekle_durumu->text().contains(
                     QStringLiteral("%1 YENİ TEDARİKÇİ eklendi (Velon'a gönderilmedi · 1 bekleyen — 'Hs.Planı Eşitle' ile "
                                    "gönderilir)")
                         .arg(kod1)),
                 qPrintable(secici._ekle_durumu->text()));
        QCOMPARE(p.ekran_firma->dugme_plan_velon->text(), QStringLiteral("Hs.Planı Eşitle (1 yeni)"));

        // The accounts added so far: pending ones in adding order, then the ones Velon took.
        const QString kod2 = he::kod_onerisi(k->plan(), ust);
        QVERIFY(k->ekle(phe::Istek{kod2, QStringLiteral("İKİNCİ TEDARİKÇİ"), {}, {}}).tamam);
        he::gecmise_yaz(d, QStringLiteral("120.01.005"), QStringLiteral("ALICI"), he::EKLENDI);
        he::gecmise_yaz(d, kod1, QStringLiteral("YENİ TEDARİKÇİ"), he::EKLENMEDI);
        const QList<phe::Eklenen> l = k->eklenenler();
        QCOMPARE(l, (QList<phe::Eklenen>{{kod1, QStringLiteral("YENİ TEDARİKÇİ"), true},
                                         {kod2, QStringLiteral("İKİNCİ TEDARİKÇİ"), true},
                                         {QStringLiteral("120.01.005"), QStringLiteral("ALICI"), false}}));

        // Withdrawing a pending one.
        const phe::Yanit sil = k->bekleyen_sil(kod2);
        QVERIFY(sil.tamam);
        QCOMPARE(sil.mesaj, QStringLiteral("%1 silindi (Velon'a gönderilmemişti).").arg(kod2));

        // A business-ledger company and a company without a chart.
        fm::firma_olustur(QStringLiteral("ISLETME"), cekirdek::defter::ISLETME);
        p.firmayi_ac(QStringLiteral("ISLETME"));
        QVERIFY(!k->kullanilabilir());
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku(), QStringLiteral("PLANSIZ"), sn::TOHUM).kuruldu);
        QDir plan_dizini(fm::firma_dizini(QStringLiteral("PLANSIZ")) + QStringLiteral("/Hesap_Plani"));
        for (const QString& a : plan_dizini.entryList(QDir::Files)) plan_dizini.remove(a);
        p.firmayi_ac(QStringLiteral("PLANSIZ"));
        QVERIFY(!k->kullanilabilir());
    }
};

QTEST_MAIN(TstParcaHesapEkle)
#include "tst_parca_hesap_ekle.moc"
