// The AI-suggestion approval window over hand-made suggestions and the sample company's chart
// options: the source parse and the partner accounts, the starting ticks and decision cells,
// an empty row decided by double-click, "Ortağa At…", the short-keyword refusal, Enter,
// "Bekleyenleri Göster", company-wide indices and untouched caller copies; the door without a
// hook; with a look at the window.
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ekstre/diyalog_yz_oneri.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ekstre/diyalog_kapilari.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::diyalog_yz_oneri;
namespace b = arayuz::bicim;
namespace on = cekirdek::oneri;
namespace sn = cekirdek::sentetik;

namespace {

// Called with a keyword and a total alone it gives an empty row: no account, no name, no source.
// The source text decides whether a row counts as an AI suggestion.
on::Oneri oneri(const QString& anahtar, double toplam, const QString& hesap = {}, const QString& ad = {},
                const QString& kaynak = {}, int adet = 2) {
    on::Oneri o;
    o.anahtar = anahtar;
    o.adet = adet;
    o.toplam = toplam;
    o.ornek = anahtar + QStringLiteral(" 0001");
    o.hesap = hesap;
    o.hesap_adi = ad;
    o.kaynak = kaynak;
    return o;
}

// A high-confidence AI row, a medium one whose reason says "yüksek", a program suggestion and
// an empty row.
QList<on::Oneri> ornekler() {
    // It has an account but no source text, which makes it a program suggestion; the matched word
    // becomes its reason.
    auto p = oneri(QStringLiteral("KREDİ FAİZİ"), -300, QStringLiteral("780.01"), QStringLiteral("KREDİ FAİZ GİDERLERİ"));
    p.eslesen = {QStringLiteral("FAİZ")};
    // The tests address these rows by index: 0 high confidence, 1 medium, 2 program, 3 empty. Row
    // 1 mentions "yüksek" in its reason, so a confidence taken from anywhere but the brackets
    // would tick it wrongly.
    return {oneri(QStringLiteral("HESAP İŞLETİM"), -210.27, QStringLiteral("770.01"), QStringLiteral("BANKA MASRAFLARI"),
                  QStringLiteral("Yapay zekâ önerisi (yüksek güven): banka masrafı")),
            oneri(QStringLiteral("POS TAHSİLAT"), 500, QStringLiteral("120.01.001"), QStringLiteral("ÖRNEK YAPI"),
                  QStringLiteral("Yapay zekâ önerisi (orta güven): tutar yüksek, müşteri olabilir")),
            p, oneri(QStringLiteral("SGK ÖDEMESİ"), -1250.50)};
}

// Answers the next picker with `kod`, recording its rows and frequent accounts.
struct Secici {
    // Stays -1 if the picker never opened, which no real row count can equal.
    int satir = -1;
    QString etiket;
};
std::shared_ptr<KutuKaydi> sec(const QString& kod, std::shared_ptr<Secici> s = {}) {
    return kutuyu_yanitla::yanitla(
        [kod, s](QWidget* k, KutuKaydi&) {
            auto* d = qobject_cast<arayuz::diyalog_oneri::HesapSecDiyalogu*>(k);
            if (s) {
                // Rows and label are read before the search text is set, so they describe what the
                // window offered and not what the search left.
                s->satir = d->_model->rowCount();
                s->etiket = d->_ust_satir->text();
            }
            d->ara->setText(kod);
            QTest::mouseClick(d->_sec_dugme, Qt::LeftButton);
        },
        kutuyu_yanitla::tur<arayuz::diyalog_oneri::HesapSecDiyalogu>());
}

} // namespace

class TstDiyalogYzOneri : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;
    // The sample company's account options, loaded once and shared by the tests; a test that needs
    // more accounts extends its own copy.
    QList<HesapCifti> plan_;

private Q_SLOTS:
    void initTestCase() {
        kok_ = std::make_unique<PencereKoku>();
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        // The company must be set up first, as the options are read from its chart. The size check
        // below stops the run early if the chart comes back nearly empty.
        plan_ = on::oner(sn::DEMO_ADI).plan_secenekleri;
        QVERIFY(plan_.size() > 5);
    }
    // Any modal box that opened without a queued answer fails the test that caused it.
    void cleanup() { QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u','))); }
    void cleanupTestCase() { kok_.reset(); }

    void kaynak_coz_data() {
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<QString>("guven");
        QTest::addColumn<QString>("gerekce");
        QTest::newRow("yüksek") << "Yapay zekâ önerisi (yüksek güven): banka masrafı" << "yüksek" << "banka masrafı";
        // The reason has its own brackets and colon; the split must stop at the first closing
        // bracket and colon and keep the rest whole.
        QTest::newRow("gerekçede parantez") << "Yapay zekâ önerisi (orta güven): faiz (aylık): tahakkuk" << "orta"
                                            << "faiz (aylık): tahakkuk";
        // Text without the expected form gives an empty confidence and is kept in full as the
        // reason, so nothing the source said is lost.
        QTest::newRow("biçimsiz") << "K3 kuralı" << "" << "K3 kuralı";
        QTest::newRow("boş") << "" << "" << "";
    }
    void kaynak_coz() {
        QFETCH(QString, kaynak);
        const auto [g, n] = arayuz::diyalog_yz_oneri::kaynak_coz(kaynak);
        // QTEST compares with the named column of the current data row: the first part returned is
        // the confidence, the second the reason.
        QTEST(g, "guven");
        QTEST(n, "gerekce");
    }

    void ortak_hesaplari() {
        // The sample chart has no partner account. The disabled partner button in the next test
        // and the single row offered in the one after both depend on this.
        QVERIFY(arayuz::diyalog_yz_oneri::ortak_hesaplari(plan_).isEmpty());
        // Code or name is enough to match: 431.02 passes by code although its name is "X", and
        // 770.01 passes by the start of its name. Upper and lower case both match, and 600.01 is
        // the one left out.
        const QList<HesapCifti> l{{"131.01", "ORTAKLARDAN ALACAKLAR"}, {"600.01", "YURT İÇİ SATIŞLAR"},
                                  {"336.01", "Ortaklara Borçlar"}, {"431.02", "X"}, {"770.01", "ORTAKÖY ŞUBESİ"}};
        QCOMPARE(arayuz::diyalog_yz_oneri::ortak_hesaplari(l),
                 (QList<HesapCifti>{l[0], l[2], l[3], l[4]}));
    }

    void doldurma_ve_atama() {
        const QList<on::Oneri> giris = ornekler();
        // No account labels are passed, so the bank account column is hidden; the zero after the
        // suggestions means no groups were reported as left over.
        YzOneriDiyalogu d(QStringLiteral("DEMO"), giris, 0, QStringLiteral("not"), nullptr, {}, {}, 0, plan_);
        QCOMPARE(d.windowTitle(), QStringLiteral("DEMO — Yapay Zekâ Hesap Önerileri"));
        QVERIFY(d.tablo->isColumnHidden(YzOneriDiyalogu::S_HESAP));
        // Just the high-confidence row starts ticked. The medium one can be ticked but waits for
        // the user.
        QVERIFY(d.tikler[0]->isChecked());
        QVERIFY(!d.tikler[1]->isChecked() && d.tikler[1]->isEnabled());
        QCOMPARE(d.tablo->item(1, YzOneriDiyalogu::S_GUVEN)->text(), QStringLiteral("Kontrol edin"));
        QCOMPARE(d.tablo->item(0, YzOneriDiyalogu::S_GUVEN)->text(), QStringLiteral("Emin"));
        QCOMPARE(d.tablo->item(2, YzOneriDiyalogu::S_GUVEN)->text(), QStringLiteral("Program önerisi"));
        QCOMPARE(d.tablo->item(2, YzOneriDiyalogu::S_GEREKCE)->text(), QStringLiteral("Hesap adıyla eşleşen: FAİZ"));
        // A row without an account has nothing to write, so its box is disabled until an account
        // is chosen.
        QVERIFY(!d.tikler[3]->isEnabled());
        QCOMPARE(d.tablo->item(3, YzOneriDiyalogu::S_ONERILEN)->text(), QStringLiteral("— hesap seçin (çift tık)"));
        // The 2 counts rows 0 and 1; the program suggestion is not credited to the AI, and the
        // empty row is reported separately.
        QCOMPARE(d.ozet->text(), QStringLiteral("Yapay zekâ 2 gruba hesap önerdi; 1'i seçili.  1 grup boş — hesabı siz seçin.  not"));
        QCOMPARE(d.dugme_yaz->text(), QStringLiteral("Seçilenleri Kural Olarak Yaz (1)"));
        // The total of the empty row is -1250.50; the line shows its size without the sign.
        QVERIFY(d.kalan_satiri->text().startsWith(QStringLiteral("Yapay zekâ 1 grupta hesap bulamadı (~1.250,50 TL)")));
        QVERIFY(!d.dugme_ortak->isEnabled());
        // The default button is the one that skips, so pressing Enter cannot write rules by
        // accident.
        QVERIFY(d.dugme_gec->isDefault() && !d.dugme_yaz->isDefault());

        // The empty row by double-click: ticked, "Sizin seçiminiz", the remaining line's second wording.
        d.tablo->selectRow(3);
        QVERIFY(!d.dugme_ortak->isEnabled());  // no partner account among the options
        auto k = sec(QStringLiteral("770.01"));
        // Choosing an account both enables and ticks the row, so the write button goes from 1 to
        // 2.
        Q_EMIT d.tablo->cellDoubleClicked(3, YzOneriDiyalogu::S_ONERILEN);
        QVERIFY(k->goruldu);
        QVERIFY(d.tikler[3]->isChecked() && d.tikler[3]->isEnabled());
        QCOMPARE(d.tablo->item(3, YzOneriDiyalogu::S_GUVEN)->text(), QStringLiteral("Sizin seçiminiz"));
        QVERIFY(d.kalan_satiri->isHidden());  // no `kalan`, no empty row left
        QCOMPARE(d.dugme_yaz->text(), QStringLiteral("Seçilenleri Kural Olarak Yaz (2)"));
        QVERIFY(d.not_satiri->text().startsWith(QStringLiteral("1 satıra 770.01 BANKA MASRAFLARI yazıldı ve işaretlendi")));

        // A two-character keyword: amber, and accepting keeps the window open.
        d.tablo->item(0, YzOneriDiyalogu::S_ANAHTAR)->setText(QStringLiteral(" ab "));
        // Retried for a while, since the colour may be set after the edit, once events have been
        // processed.
        QTRY_COMPARE(d.tablo->item(0, YzOneriDiyalogu::S_ANAHTAR)->foreground().color(), QColor(b::RENK_UYARI));
        QVERIFY(d.tablo->item(0, YzOneriDiyalogu::S_ANAHTAR)->toolTip().contains(QStringLiteral("⚠ En az 3 karakter olmalı.")));
        QTest::mouseClick(d.dugme_yaz, Qt::LeftButton);
        QCOMPARE(d.not_satiri->text(), QStringLiteral("ARANAN KELİME en az 3 karakter olmalı — düzeltin: 'ab'"));
        QVERIFY(d.kabuller.isEmpty());
        QVERIFY(d.result() != QDialog::Accepted);
        // The length rule applies to ticked rows. Unticking row 0 takes its short keyword out of
        // the check, and the same click now succeeds with row 3 alone.
        d.tikler[0]->setChecked(false);
        QTest::mouseClick(d.dugme_yaz, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.kabul_indisleri, (QList<int>{3}));
        // Each accepted entry is keyword, account code, account name. The name comes from the
        // chosen option, as the row had none.
        QCOMPARE(d.kabuller.value(0), std::make_tuple(QStringLiteral("SGK ÖDEMESİ"), QStringLiteral("770.01"),
                                                      QStringLiteral("BANKA MASRAFLARI")));
        QCOMPARE(giris, ornekler());  // the caller's suggestions are untouched
    }

    // A partner account among the options: "Ortağa At…" offers only it and no frequent ones,
    // with the several-rows label, and writes all selected rows.
    void ortaga_at() {
        QList<HesapCifti> plan = plan_;
        plan << HesapCifti{QStringLiteral("331.01"), QStringLiteral("ORTAKLARA BORÇLAR")};
        // The last argument is the list of frequent accounts. 770.01 is given so that the row
        // count below can show it being left out.
        YzOneriDiyalogu d(QStringLiteral("DEMO"), ornekler(), 0, {}, nullptr, {}, {}, 0, plan,
                          {{QStringLiteral("770.01"), QStringLiteral("BANKA MASRAFLARI")}});
        // Rows are added to the selection one at a time, because selectRow would replace the
        // earlier choice. Row 2 is skipped on purpose to see that it keeps its account.
        for (int r : {0, 1, 3}) d.tablo->selectionModel()->select(d.tablo->model()->index(r, 2),
                                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(d.dugme_ortak->isEnabled());
        QCOMPARE(d.dugme_degistir->text(), QStringLiteral("Hesabı Değiştir… (3)"));
        auto s = std::make_shared<Secici>();
        auto k = sec(QStringLiteral("331.01"), s);
        QTest::mouseClick(d.dugme_ortak, Qt::LeftButton);
        QVERIFY(k->goruldu);
        // One row is the partner account alone; a frequent account in the list would make it 2.
        QCOMPARE(s->satir, 1);
        QVERIFY2(s->etiket.startsWith(QStringLiteral("3 grup için ORTAK hesap seçin — ilk grup: ")), qPrintable(s->etiket));
        // Rows 0 and 1 had suggested accounts and row 3 had none; the choice overwrites the first
        // two and fills the third.
        for (int r : {0, 1, 3}) QCOMPARE(d.satirlar[r].hesap, QStringLiteral("331.01"));
        QCOMPARE(d.satirlar[2].hesap, QStringLiteral("780.01"));
    }

    // Without options nothing can be assigned; Enter rejects; "Bekleyenleri Göster" rejects
    // with its flag; the company-wide indices point into the given list.
    void secenek_yok_ve_kapanis() {
        // No plan is given, so the picker has nothing to offer; the 3 is the number of groups left
        // without an account.
        YzOneriDiyalogu d(QStringLiteral("DEMO"), ornekler(), 3);
        d.tablo->selectRow(1);
        QVERIFY(!d.dugme_degistir->isEnabled() && !d.dugme_ortak->isEnabled());
        QCOMPARE(d.dugme_degistir->toolTip(), QStringLiteral("Hesap planı seçenekleri yok — bu pencereden hesap değiştirilemiyor."));
        // Double-clicking another column takes the same route as the suggestion column, and here
        // ends in a message instead of a picker.
        Q_EMIT d.tablo->cellDoubleClicked(3, YzOneriDiyalogu::S_ORNEK);
        QCOMPARE(d.not_satiri->text(), QStringLiteral("Hesap planı okunamadı — hesap seçilemiyor."));
        // Ticking all skips the empty row, which still has no account.
        QTest::mouseClick(d.dugme_tumu, Qt::LeftButton);
        QVERIFY(!d.tikler[3]->isChecked());
        // The window must be visible: QDialog passes Enter to its default button only when that
        // button is shown.
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTest::keyClick(&d, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(d.kabuller.isEmpty());

        YzOneriDiyalogu e(QStringLiteral("DEMO"), ornekler(), 3);
        QVERIFY(!e.dugme_bekleyen->isHidden());
        QTest::mouseClick(e.dugme_bekleyen, Qt::LeftButton);
        // The result is a plain rejection, so this flag is the caller's one way to tell a request
        // for the waiting groups from a skip.
        QVERIFY(e.bekleyen_istendi);
        QCOMPARE(e.result(), int(QDialog::Rejected));

        // One label per suggestion, in the same order; row 2 therefore shows the third. Passing
        // labels also reveals the account column and extends the title.
        const QStringList etiketler{"102.01.001 ÖRNEK", "102.01.001 ÖRNEK", "102.01.002 İKİNCİ", "102.01.002 İKİNCİ"};
        YzOneriDiyalogu f(QStringLiteral("DEMO"), ornekler(), 0, {}, nullptr, etiketler, QStringLiteral("Toplu koşu bitti"), 0, plan_);
        QVERIFY(f.windowTitle().endsWith(QStringLiteral(" (tüm banka hesapları)")));
        QVERIFY(!f.tablo->isColumnHidden(YzOneriDiyalogu::S_HESAP));
        QCOMPARE(f.tablo->item(2, YzOneriDiyalogu::S_HESAP)->text(), QStringLiteral("102.01.002 İKİNCİ"));
        // Row 0 is already ticked, so ticking the program suggestion gives {0, 2}: positions in
        // the list passed in, which lets the caller trace each rule back to its bank account.
        f.tikler[2]->setChecked(true);
        QTest::mouseClick(f.dugme_yaz, Qt::LeftButton);
        QCOMPARE(f.kabul_indisleri, (QList<int>{0, 2}));
        f.resize(1180, 640);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        ekran_goruntusu(&f, QStringLiteral("diyalog_yz_oneri"));
    }

    // The main window's door opens the real window without a hook.
    void kapi() {
        arayuz::diyaloglar::YzOneriIstegi istek;
        istek.firma = QStringLiteral("DEMO");
        istek.oneriler = ornekler();
        istek.bulunamayan = 1;
        istek.plan_secenekleri = plan_;
        // Queued before the door is called, as that call blocks until the window closes.
        auto k = kutuyu_yanitla::yanitla(
            [](QWidget* w, KutuKaydi&) { QTest::mouseClick(qobject_cast<YzOneriDiyalogu*>(w)->dugme_yaz, Qt::LeftButton); },
            kutuyu_yanitla::tur<YzOneriDiyalogu>());
        const auto S = arayuz::diyaloglar::yz_oneri(istek, nullptr);
        QVERIFY(k->goruldu);
        QVERIFY(S.kabul);
        // With nothing changed, the high-confidence row is the single one written, and element 1
        // of its tuple is the account code.
        QCOMPARE(S.kabul_indisleri, QList<int>{0});
        QCOMPARE(std::get<1>(S.kabuller.value(0)), QStringLiteral("770.01"));
    }
};

QTEST_MAIN(TstDiyalogYzOneri)
#include "tst_diyalog_yz_oneri.moc"
