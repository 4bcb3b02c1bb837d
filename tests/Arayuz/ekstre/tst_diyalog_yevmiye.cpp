// The journal-learning approval window: a real analysis of the sample company over a journal
// workbook with two bank vouchers booking the account fee, then hand-made analyses — the VAT,
// rule and Z tabs, skipped items only, the search and the bulk buttons, the account change and
// a rejected window leaving the caller's analysis alone; the door without a hook; with a look.
#include "Altyapi/xlsx_yazici.h"
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ekstre/diyalog_yevmiye.h"
#include "Arayuz/ekstre/diyalog_kapilari.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/yevmiye.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest/QtTest>

#include <memory>

using arayuz::diyalog_yevmiye::YevmiyeDiyalogu;
namespace b = arayuz::bicim;
namespace sn = cekirdek::sentetik;
namespace yv = cekirdek::yevmiye;
using altyapi::HucreDegeri;

namespace {

using Satir = std::vector<HucreDegeri>;
// M and S wrap text and numbers as workbook cells, so the voucher rows below read column by
// column.
HucreDegeri M(const QString& t) { return HucreDegeri::metin(t); }
HucreDegeri S(double d) { return HucreDegeri::sayi(d); }
// A default cell holds a column's place: amounts are told apart by position, so leaving one out
// would shift the amount into another column.
const HucreDegeri BOS;

// A bank voucher of Velon's journal report: money leaves the bank for `kod`.
QList<Satir> banka_fisi(int no, const QString& tarih, const QString& kod, const QString& ad, const QString& aciklama,
                        double tutar) {
    // The voucher number is padded to five digits and written twice in the heading: 1 with
    // 05/02/2026 gives 00001-----00001-----MAHSUP-----05/02/2026.
    const QString n = QStringLiteral("%1").arg(no, 5, 10, QLatin1Char('0'));
    // Five rows make one voucher: the heading, then a main account row and its detail row for each
    // side. The main account is the code up to the first dot, 770 for 770.01. A main row carries
    // its amount in the fifth column for the expense side and in the sixth for the bank side,
    // while both detail rows put it in the fourth; the side can therefore be told only from the
    // main row.
    return {{M(QStringLiteral("%1-----%1-----MAHSUP-----%2").arg(n, tarih))},
            {M(kod.section('.', 0, 0)), M(QStringLiteral("ANA HESAP")), BOS, BOS, S(tutar), BOS},
            {M(kod), M(ad), M(aciklama), S(tutar)},
            {M(QStringLiteral("102")), M(QStringLiteral("BANKALAR")), BOS, BOS, BOS, S(tutar)},
            {M(QStringLiteral("102.01.001")), M(QStringLiteral("ÖRNEK BANKASI TL")), M(aciklama), S(tutar)}};
}

// Builds a bank candidate whose count follows its certainty: 3 sightings when certain, 1 when not.
// The reason is left empty for certain ones.
yv::YevmiyeAday aday(const QString& pi, const QString& hesap, bool kesin, const QString& sebep = {}) {
    yv::YevmiyeAday a;
    a.pi = pi;
    a.hesap = hesap;
    a.hesap_adi = QStringLiteral("AD ") + hesap;
    a.adet = kesin ? 3 : 1;
    a.ornek = pi + QStringLiteral(" 0042");
    a.son = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
    a.kesin = kesin;
    a.sebep = sebep;
    return a;
}

// The hand-made analysis behind most tests here. What starts ticked adds up to 6: two certain bank
// rows out of three, one VAT row, two rules out of three, and the Z proposal. Changing a candidate
// moves the counts, row numbers and texts checked below.
yv::YevmiyeAnaliz elle() {
    yv::YevmiyeAnaliz A;
    A.firma = sn::DEMO_ADI;
    A.donem = QStringLiteral("01.01.2026 – 31.03.2026");
    A.adaylar = {aday(QStringLiteral("HESAP İŞLETİM ÜCRETİ"), QStringLiteral("770.01"), true),
                 aday(QStringLiteral("ŞİRKET KARTI ÖDEMESİ"), QStringLiteral("780.01"), false, QStringLiteral("bir kez görüldü")),
                 aday(QStringLiteral("KREDİ FAİZİ"), QStringLiteral("780.01"), true)};
    yv::KdvAday k;
    k.oran = 20;
    k.tur = QStringLiteral("yurtici");
    k.hesap = QStringLiteral("191.01");
    k.hesap_adi = QStringLiteral("İNDİRİLECEK KDV");
    k.adet = 4;
    A.kdv_adaylar = {k};
    yv::KuralAday r1, r2, r3;
    r1.anahtar = QStringLiteral("1234567890");
    r1.alan = QStringLiteral("vkn");
    r1.yon = QStringLiteral("alis");
    r1.hesap = QStringLiteral("770.01");
    r1.hesap_adi = QStringLiteral("BANKA MASRAFLARI");
    r1.cari = QStringLiteral("ÖRNEK YAPI");
    r1.uyan = 2;
    r1.odeme = QStringLiteral("320.01.001");
    r1.odeme_adi = QStringLiteral("ÖRNEKOĞLU");
    r1.kdv_turu = QStringLiteral("yurtici");
    // r2 and r3 start as copies of r1, so they keep its payment account and VAT type and differ
    // just in the fields set after the copy.
    r2 = r1;
    r2.alan = QStringLiteral("unvan");
    r2.anahtar = QStringLiteral("MURAT");
    // The conflict flag is what keeps this rule unticked at the start and colours its row as a
    // warning.
    r2.celiskili = true;
    r2.notu = QStringLiteral("2 hesap");
    r3 = r1;
    // With no base account the rule still has a payment account and a VAT type to teach, so it
    // stays a candidate and starts ticked.
    r3.hesap.clear();
    r3.hesap_adi.clear();
    r3.anahtar = QStringLiteral("SELIN");
    r3.alan = QStringLiteral("unvan");
    A.kural_adaylar = {r1, r2, r3};
    yv::ZOneri z;
    z.fis_sayisi = 3;
    // One pair per VAT rate: the rate, the sales account, the VAT account and how many vouchers
    // showed it.
    z.ciftler = {{20, {QStringLiteral("600.01"), QStringLiteral("YURT İÇİ SATIŞLAR")}, {QStringLiteral("391.01"), QStringLiteral("HESAPLANAN KDV")}, 3}};
    z.tahsilat = {{QStringLiteral("nakit"), {QStringLiteral("100.01"), QStringLiteral("MERKEZ KASA")}, 3}};
    A.z_oneri = z;
    // The two bank items are kept apart by the z item, so the heading's "banka 2 · z 1" needs real
    // grouping and not a count of neighbours.
    A.atlananlar = {{QStringLiteral("banka"), QStringLiteral("102'ye giden bacak")}, {QStringLiteral("z"), QStringLiteral("tarihsiz")},
                    {QStringLiteral("banka"), QStringLiteral("izsiz açıklama")}};
    return A;
}

// Counts ticks in column 0, hidden rows included, which the bulk button checks rely on. Each row
// must have an item in that column.
int isaretli(const QTableWidget* t) {
    int n = 0;
    for (int r = 0; r < t->rowCount(); ++r) n += t->item(r, 0)->checkState() == Qt::Checked;
    return n;
}

// Queues the answer for the next account picker, so call it before the action that opens one. The
// lambda runs after this function has returned; it therefore holds the code and the shared label
// by value.
std::shared_ptr<KutuKaydi> sec(const QString& kod, std::shared_ptr<QString> etiket = {}) {
    return kutuyu_yanitla::yanitla(
        [kod, etiket](QWidget* k, KutuKaydi&) {
            auto* d = qobject_cast<arayuz::diyalog_oneri::HesapSecDiyalogu*>(k);
            // isHidden reads the label's own hide flag, whatever the state of its parents; a
            // hidden label is recorded as an empty string.
            if (etiket) *etiket = d->_ust_satir->isHidden() ? QString() : d->_ust_satir->text();
            d->ara->setText(kod);
            QTest::mouseClick(d->_sec_dugme, Qt::LeftButton);
        },
        kutuyu_yanitla::tur<arayuz::diyalog_oneri::HesapSecDiyalogu>());
}

} // namespace

class TstDiyalogYevmiye : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;

private Q_SLOTS:
    // The window root comes first, then the sample company is set up under the data root. The
    // later tests look the company up by name and pick accounts from its chart, so nothing can run
    // if this fails.
    void initTestCase() {
        kok_ = std::make_unique<PencereKoku>();
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
    }
    // Runs after each test function and fails it if a modal box opened that no queued answer
    // matched, listing the boxes by name.
    void cleanup() { QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u','))); }
    void cleanupTestCase() { kok_.reset(); }

    void metinler() {
        // The texts are built by free functions, so they are checked without a window.
        const yv::YevmiyeAnaliz A = elle();
        QCOMPARE(arayuz::diyalog_yevmiye::atlanan_basligi(A.atlananlar),
                 QStringLiteral("Atlananlar (3) — neden öğrenilmedi: banka 2 · z 1"));
        QCOMPARE(arayuz::diyalog_yevmiye::z_metni(*A.z_oneri).split(u'\n'),
                 (QStringList{"Defterde 3 Z fişi bulundu.", "", "  %20    satış 600.01 YURT İÇİ SATIŞLAR  ·  KDV 391.01 HESAPLANAN KDV  (3×)",
                              "  tahsilat/nakit: 100.01 MERKEZ KASA (3×)"}));
    }

    // A real analysis: two vouchers booking the fee to 770.01 make a certain, ticked candidate.
    void gercek_analiz() {
        QList<Satir> satirlar;
        // The first two vouchers differ in date and amount but share description and account,
        // which is what makes them one certain candidate. The third is seen once and goes to
        // another account.
        satirlar << banka_fisi(1, QStringLiteral("05/02/2026"), QStringLiteral("770.01"), QStringLiteral("BANKA MASRAFLARI"),
                               QStringLiteral("HESAP İŞLETİM ÜCRETİ"), 131.03)
                 << banka_fisi(2, QStringLiteral("05/03/2026"), QStringLiteral("770.01"), QStringLiteral("BANKA MASRAFLARI"),
                               QStringLiteral("HESAP İŞLETİM ÜCRETİ"), 79.24)
                 << banka_fisi(3, QStringLiteral("10/03/2026"), QStringLiteral("780.01"), QStringLiteral("KREDİ FAİZ GİDERLERİ"),
                               QStringLiteral("TAKSİT ÖDEMESİ 4411"), 500);
        altyapi::XlsxYazici x;
        const int no = x.sayfa_ekle(QStringLiteral("Yevmiye"));
        // Sheet rows count from 1 while the list counts from 0, hence i + 1; three vouchers fill
        // rows 1 to 15.
        for (int i = 0; i < satirlar.size(); ++i) x.satir_yaz(no, i + 1, satirlar[i]);
        const QString yol = QDir(cekirdek::ayarlar::veri_koku()).filePath(QStringLiteral("yevmiye.xlsx"));
        QVERIFY(x.kaydet(yol));
        const yv::YevmiyeAnaliz A = yv::analiz(sn::DEMO_ADI, yol);
        // The candidate is searched for by its normalised text, since its place in the list is not
        // fixed; -1 means it was not found.
        int r = -1;
        for (int i = 0; i < A.adaylar.size(); ++i)
            if (cekirdek::firma::arama_anahtari(A.adaylar[i].pi).contains(cekirdek::firma::arama_anahtari(QStringLiteral("HESAP İŞLETİM")))) r = i;
        // Collected for the failure message alone: if the fee is not recognised, the message shows
        // the analysis status and the traces that were found.
        QStringList izler;
        for (const auto& a : A.adaylar) izler << a.pi;
        QVERIFY2(r >= 0, qPrintable(A.durum_metni() + u'|' + izler.join(u',')));
        QVERIFY(A.adaylar[r].kesin);
        YevmiyeDiyalogu d(A);
        QCOMPARE(d.windowTitle(), QStringLiteral("DEMO — Yevmiye Defterinden Öğren"));
        QVERIFY(d.sekmeler->tabText(0).startsWith(QStringLiteral("Banka hafızası (")));
        // Table rows follow the order of the candidates, so the index found in the analysis is
        // also the row number.
        QCOMPARE(d.tablo_banka->item(r, 0)->checkState(), Qt::Checked);
        QCOMPARE(d.tablo_banka->item(r, 5)->text(), QStringLiteral("770.01  BANKA MASRAFLARI"));
        for (int i = 0; i < A.adaylar.size(); ++i)
            if (!A.adaylar[i].kesin) {
                QVERIFY(d.tablo_banka->item(i, 1)->text().startsWith(QStringLiteral("⚠ ")));
                QCOMPARE(d.tablo_banka->item(i, 0)->checkState(), Qt::Unchecked);
            }
        // The window was never shown or executed; the click runs accept directly, and result() can
        // be read right after.
        QTest::mouseClick(d.dugme_uygula, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(std::any_of(d.kabul.banka.cbegin(), d.kabul.banka.cend(), [](const auto& a) { return a.hesap == QStringLiteral("770.01"); }));
        QCOMPARE(d.kabuller.size(), d.kabul.banka.size());
    }

    void sekmeler_ve_toplu() {
        // One window goes through all the steps below, each starting from the ticks and edits the
        // previous one left, so their order matters.
        const yv::YevmiyeAnaliz A = elle();
        YevmiyeDiyalogu d(A);
        QCOMPARE(d.sekmeler->count(), 4);
        QCOMPARE(d.sekmeler->tabText(1), QStringLiteral("Fatura KDV (1)"));
        QCOMPARE(d.sekmeler->tabText(3), QStringLiteral("Z tanımı"));
        // Rows 0 and 2 are certain and ticked; row 1 was seen once and waits for the user.
        QCOMPARE(isaretli(d.tablo_banka), 2);
        QVERIFY(d.tablo_banka->item(1, 1)->text().startsWith(QStringLiteral("⚠ ")));
        QCOMPARE(d.tablo_banka->item(1, 5)->foreground().color(), QColor(b::RENK_UYARI));
        QVERIFY(d.tablo_banka->item(1, 0)->toolTip().startsWith(QStringLiteral("KONTROL EDİN — bir kez görüldü.")));
        QCOMPARE(d.tablo_kdv->item(0, 1)->text(), QStringLiteral("ALIŞ"));
        QCOMPARE(d.tablo_kdv->item(0, 2)->text(), QStringLiteral("%20"));
        QCOMPARE(d.tablo_kdv->item(0, 5)->text(), QStringLiteral("4×"));
        QCOMPARE(d.tablo_kural->item(0, 1)->text(), QStringLiteral("VKN 1234567890 · Alım"));
        QCOMPARE(d.tablo_kural->item(1, 1)->text(), QStringLiteral("ünvan içerir 'MURAT' · Alım"));
        QCOMPARE(d.tablo_kural->item(0, 4)->text(), QStringLiteral("ÖRNEK YAPI · bugün 2 faturaya uyar"));
        QVERIFY(d.tablo_kural->item(0, 5)->text().startsWith(QStringLiteral("cari → 320.01.001 ÖRNEKOĞLU · KDV: ")));
        QCOMPARE(d.tablo_kural->item(1, 0)->checkState(), Qt::Unchecked);
        QCOMPARE(d.tablo_kural->item(1, 5)->foreground().color(), QColor(b::RENK_UYARI));
        QVERIFY(d.tablo_kural->item(1, 0)->toolTip().contains(QStringLiteral("ÇELİŞKİLİ")));
        QCOMPARE(d.tablo_kural->item(2, 2)->text(), QStringLiteral("— (yalnız cari / KDV türü)"));
        QVERIFY(d.z_kutu->isChecked() && d.z_kutu->isEnabled());
        QCOMPARE(d.dugme_uygula->text(), QStringLiteral("Öğrenmeyi Uygula (6)"));  // 2 bank, 1 VAT, 2 rules, Z
        QVERIFY(d.ozet->text().startsWith(QStringLiteral("01.01.2026 – 31.03.2026 · ")));
        QVERIFY(d.ozet->text().contains(QStringLiteral("Banka: 2 KESİN eşleşme hazır işaretli, 1 tanesi ⚠ kontrol için işaretsiz")));
        QVERIFY(!d.atlanan_baslik->isHidden());
        QCOMPARE(d.atlanan_yazi->toPlainText().split(u'\n').value(1), QStringLiteral("[z] tarihsiz"));

        // A search without Turkish letters; the bulk buttons around hidden rows.
        d.ara->setText(QStringLiteral("sirket"));
        // Only "ŞİRKET KARTI ÖDEMESİ" matches. The other rows are hidden, not removed, so row
        // numbers stay valid during a search.
        QCOMPARE(d.ara_sayac->text(), QStringLiteral("1 / 3 eşleşme"));
        QVERIFY(d.tablo_banka->isRowHidden(0) && !d.tablo_banka->isRowHidden(1));
        QTest::mouseClick(d.dugme_hicbiri, Qt::LeftButton);
        QCOMPARE(isaretli(d.tablo_banka), 0);  // hidden rows too
        QTest::mouseClick(d.dugme_tumu, Qt::LeftButton);
        QCOMPARE(isaretli(d.tablo_banka), 1);  // only the visible row
        // Unlike the tick-all button, this one reaches hidden rows: it ticks 0 and 2, both
        // filtered out, and clears the visible row 1, taking the count from 1 to 2.
        QTest::mouseClick(d.dugme_kesin, Qt::LeftButton);
        QCOMPARE(isaretli(d.tablo_banka), 2);
        QCOMPARE(d.tablo_banka->item(1, 0)->checkState(), Qt::Unchecked);

        // An account change makes the uncertain row certain, ticked, bold in the user's colour.
        d.ara->clear();
        auto k = sec(QStringLiteral("770.01"));
        // Emitting the signal runs the double-click handler without a shown window. The picker
        // opens and is answered within this statement, so k can be checked on the next line.
        Q_EMIT d.tablo_banka->cellDoubleClicked(1, 1);
        QVERIFY(k->goruldu);
        QCOMPARE(d.tablo_banka->item(1, 5)->text(), QStringLiteral("770.01  BANKA MASRAFLARI"));
        QCOMPARE(d.tablo_banka->item(1, 5)->foreground().color(), QColor(b::RENK_NOT_KULLANICI));
        // The warning sign in the description stays after the change, even though the row now
        // counts as certain.
        QVERIFY(d.tablo_banka->item(1, 1)->text().startsWith(QStringLiteral("⚠ ")));
        // 2 certain rows plus the one just decided make 3, and the part about rows left for
        // checking drops out of the sentence.
        QVERIFY(d.ozet->text().contains(QStringLiteral("Banka: 3 KESİN eşleşme hazır işaretli.")));
        QTest::mouseClick(d.dugme_kesin, Qt::LeftButton);
        QCOMPARE(isaretli(d.tablo_banka), 3);

        // Three rule rows at once: the label, and every "MATRAH HESABI" rewritten.
        d.sekmeler->setCurrentIndex(2);
        d.tablo_kural->selectAll();
        auto etiket = std::make_shared<QString>();
        k = sec(QStringLiteral("780.01"), etiket);
        QTest::mouseClick(d.dugme_degistir, Qt::LeftButton);
        QVERIFY(k->goruldu);
        QCOMPARE(*etiket, QStringLiteral("3 satırın hesabı"));
        // Row 2 had no base account and showed a dash; it receives the code like the others.
        for (int r = 0; r < 3; ++r) QVERIFY(d.tablo_kural->item(r, 2)->text().startsWith(QStringLiteral("780.01  ")));

        // Rejected: `kabul` empty, the caller's analysis untouched.
        QTest::mouseClick(d.dugme_vazgec, Qt::LeftButton);
        QVERIFY(d.kabul.bos());
        // The window edited its own copy: row 1 became 770.01 there, while the caller still holds
        // 780.01, uncertain, and a third rule without an account.
        QCOMPARE(A.adaylar[1].hesap, QStringLiteral("780.01"));
        QVERIFY(!A.adaylar[1].kesin);
        QVERIFY(A.kural_adaylar[2].hesap.isEmpty());
    }

    // An existing Z definition: the box stays off and the proposal never counts; an analysis
    // of skipped items only has no tab and nothing to apply.
    void z_mevcut_ve_yalniz_atlanan() {
        yv::YevmiyeAnaliz A = elle();
        // Emptying the three lists removes their tabs and leaves the Z tab as the single one.
        A.adaylar.clear();
        A.kdv_adaylar.clear();
        A.kural_adaylar.clear();
        A.z_oneri->mevcut = true;
        YevmiyeDiyalogu d(A);
        QCOMPARE(d.sekmeler->count(), 1);
        QVERIFY(!d.z_kutu->isChecked() && !d.z_kutu->isEnabled());
        QVERIFY(d.z_yazi->toPlainText().endsWith(QStringLiteral("Z tanımınız ZATEN VAR — dokunulmayacak; bu sayfa yalnız "
                                                                "defterde görüleni gösterir.")));
        // The tick-all button must not switch on the disabled Z box, so the count stays 0 and
        // applying stays disabled.
        QTest::mouseClick(d.dugme_tumu, Qt::LeftButton);
        QCOMPARE(d.dugme_uygula->text(), QStringLiteral("Öğrenmeyi Uygula (0)"));
        QVERIFY(!d.dugme_uygula->isEnabled());

        // Without the Z proposal just the skipped items remain, and they are shown outside the
        // tabs.
        A.z_oneri.reset();
        YevmiyeDiyalogu e(A);
        QCOMPARE(e.sekmeler->count(), 0);
        QVERIFY(!e.atlanan_baslik->isHidden() && !e.atlanan_yazi->isHidden());
        QVERIFY(!e.dugme_uygula->isEnabled());
        e.resize(1180, 680);
        YevmiyeDiyalogu g(elle());
        g.show();
        // The picture is taken after the window is exposed; before that there may be nothing
        // painted to capture.
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        ekran_goruntusu(&g, QStringLiteral("diyalog_yevmiye"));
    }

    // The main window's door opens the real window without a hook.
    void kapi() {
        // The answer is queued first because the door call below returns only once the window has
        // closed.
        auto k = kutuyu_yanitla::yanitla(
            [](QWidget* w, KutuKaydi&) { QTest::mouseClick(qobject_cast<YevmiyeDiyalogu*>(w)->dugme_uygula, Qt::LeftButton); },
            kutuyu_yanitla::tur<YevmiyeDiyalogu>());
        // This S is the door's result and hides the cell helper of the same name inside this test.
        const auto S = arayuz::diyaloglar::yevmiye(elle(), nullptr);
        QVERIFY(k->goruldu);
        QVERIFY(S.kabul);
        // Applied without edits, the starting ticks come back: 2 bank, 1 VAT, 2 rules and the Z
        // proposal.
        QCOMPARE(S.kabul_edilen.sayi(), 6);
    }
};

QTEST_MAIN(TstDiyalogYevmiye)
#include "tst_diyalog_yevmiye.moc"
