// The single rule dialog offscreen: the status of the dialog's state as a table, the condition
// rows, scopes, the counterparty modes, what `kural()` and `esleme()` carry, the live counter,
// and the account button with a failing source and a removal.
#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "ekran_goruntusu.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using namespace arayuz::diyalog_fatura_kural;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
using D = FaturaKuralDiyalogu;

namespace {

// The chart of accounts offered by the dialogs here. In the tests 770.01 plays the base account,
// 320.01 the counterparty and 360.01 the other tax. hesap_dugmesi compares the picker's list with
// all of it, order included.
const QList<HesapCifti> PLAN{{"770.01", "GENEL GİDER"}, {"320.01", "SATICI"}, {"360.01", "ÖDENECEK"}};

QList<QPair<QString, QString>> alanlar() { return fa::KOSUL_ALANLARI(); }

// Passes the raw fields through the core's own converter, so the records have the shape the rule
// matcher reads. The amounts are fixed at 100 and 120, so records differ only by number, title and
// direction.
Json kayit(const QString& no, const QString& unvan, const QString& yon = "alis") {
    return fa::merkez_kural_kaydi(Json{{"yon", yon.toStdString()}, {"fatura_no", no.toStdString()}, {"unvan", unvan.toStdString()},
                                       {"matrah", 100}, {"toplam", 120}});
}

// Answers the account picker with `cevap` and records what it was given.
struct Secici {
    // Overwritten on each call, so a test reads it right after the click it belongs to.
    HesapSecIstegi istek;
    // Left empty, it answers as a cancelled picker.
    std::optional<HesapSecCevabi> cevap;
    int cagri = 0;
    Secici() {
        // The hook holds a pointer to this object, so a Secici must stay where it was built for as
        // long as the hook is in place.
        hesap_secici() = [this](const HesapSecIstegi& i, QWidget*) {
            istek = i;
            ++cagri;
            return cevap;
        };
    }
    // Drops the hook before the members it points to go away. This runs when the test function
    // returns; cleanup() follows and puts the saved hook back.
    ~Secici() { hesap_secici() = {}; }
};

} // namespace

class TstDiyalogFaturaKural : public QObject {
    Q_OBJECT

    HesapSecici asil_;

private Q_SLOTS:
    // The style sheet goes on before the first dialog is built, because widget sizes depend on it
    // and cari_kipi_yerinde measures positions.
    void initTestCase() {
        qApp->setStyleSheet(arayuz::bicim::STIL);
        asil_ = hesap_secici();
    }
    // Qt Test runs this after a failed test too, so a hook replaced in one test does not reach the
    // next.
    void cleanup() { hesap_secici() = asil_; }

    // Each row gives the scope, the rule and the mapping as JSON text, and whether the search text
    // is missing; the last two columns are the expected line and whether OK is allowed. A text
    // with `tamam` true is a hint rather than an obstacle.
    void durum_data() {
        QTest::addColumn<QString>("kapsam");
        QTest::addColumn<QString>("kural");
        QTest::addColumn<QString>("esleme");
        QTest::addColumn<bool>("arama_eksik");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("tamam");
        // Gives the rule a base account, so a row built on it has a target and only its conditions
        // or the missing search text can stop it.
        const QString hedefli = R"("matrah": {"kod": "770.01"}, "odeme": {"kod": ""})";
        QTest::newRow("koşulsuz") << "kural" << QString(R"({"kosullar": [], %1})").arg(hedefli) << "{}" << false
                                  << "En az bir koşul gerekir — koşulsuz bir kural bütün faturalara uyardı." << false;
        // The message names the label of the condition's type, not its field.
        QTest::newRow("boş değer") << "kural" << QString(R"({"kosullar": [{"alan": "*", "tip": "icerir", "deger": ""}], %1})").arg(hedefli)
                                   << "{}" << false << "Değeri boş koşul var: içerir" << false;
        // Two faults in one line, joined in row order: the range has its lower bound 10 but no
        // upper one, and the single space of the second condition counts as empty.
        QTest::newRow("üst sınır")
            << "kural"
            << QString(R"({"kosullar": [{"alan": "Toplam", "tip": "arasinda", "deger": "10", "deger2": ""},
                                        {"alan": "*", "tip": "baslar", "deger": " "}], %1})")
                   .arg(hedefli)
            << "{}" << false << "Değeri boş koşul var: arasında (üst sınır) · ile başlar" << false;
        // The type "bos" needs no value, so the absent "deger" is not reported. An empty
        // counterparty code is allowed as well and only yields the hint about the title search.
        QTest::newRow("boş ise değersiz") << "kural" << QString(R"({"kosullar": [{"alan": "vkn", "tip": "bos"}], %1})").arg(hedefli)
                                          << "{}" << false
                                          << "Cari (toplam) hesabı: hesap planında ünvanla aranacak (cari taraması)." << true;
        // The same rule as in the row above; the flag alone turns the accepted state into a
        // refused one.
        QTest::newRow("arama eksik") << "kural" << QString(R"({"kosullar": [{"alan": "vkn", "tip": "bos"}], %1})").arg(hedefli)
                                     << "{}" << true << "Hesap planında aranacak metni yazın." << false;
        // A base entry with an empty code does not count as a target.
        QTest::newRow("hedefsiz") << "kural" << R"({"kosullar": [{"alan": "vkn", "tip": "bos"}], "matrah": {"kod": ""}})"
                                  << "{}" << false
                                  << "En az bir hedef seçin: matrah hesabı, cari (toplam) hesabı, diğer vergi hesabı ya da KDV türü."
                                  << false;
        QTest::newRow("aynı hesap, kural")
            << "kural" << R"({"kosullar": [{"alan": "vkn", "tip": "bos"}], "matrah": {"kod": "320.01"}, "odeme": {"kod": "320.01"}})"
            << "{}" << false << "Matrah ve cari hesabı aynı olamaz — fişin iki bacağı aynı hesaba yazılamaz." << false;
        QTest::newRow("tam") << "kural"
                             << R"({"kosullar": [{"alan": "vkn", "tip": "bos"}], "matrah": {"kod": "770.01"}, "odeme": {"kod": "320.01"}})"
                             << "{}" << false << "" << true;
        // Conditions are not asked for in this scope, so the empty list passes unmentioned and the
        // missing account is reported.
        QTest::newRow("fatura, hedefsiz") << "fatura" << R"({"kosullar": []})" << "{}" << false
                                          << "En az bir hesap seçin (matrah · cari · diğer vergi) ya da KDV türü." << false;
        // A counterparty search is no target for single invoices. The next row gives the same rule
        // in the "cari" scope, where it is enough.
        QTest::newRow("fatura, yalnız arama") << "fatura" << R"({"odeme_ara": {"tip": "icerir", "deger": "X"}})" << "{}" << false
                                              << "En az bir hesap seçin (matrah · cari · diğer vergi) ya da KDV türü." << false;
        QTest::newRow("cari, yalnız arama") << "cari" << R"({"odeme_ara": {"tip": "icerir", "deger": "X"}})" << "{}" << false
                                            << "İşaretli faturaların her carisi (VKN) için ayrı kural yazılır." << true;
        // The mapping holds bare codes, while the rule holds objects with a "kod".
        QTest::newRow("fatura") << "fatura" << R"({"matrah": {"kod": "770.01"}})" << R"({"matrah": "770.01"})" << false
                                << "Seçilen hesaplar yalnız bu fatura(lar)a yazılır — kural kaydedilmez." << true;
        // The counterparty is "odeme" in the rule but "toplam" in the mapping. Outside the rule
        // scope the clash has a shorter message.
        QTest::newRow("aynı hesap, fatura")
            << "fatura" << R"({"matrah": {"kod": "320.01"}, "odeme": {"kod": "320.01"}})"
            << R"({"matrah": "320.01", "toplam": "320.01"})" << false << "Matrah ve cari hesabı aynı olamaz." << false;
        QTest::newRow("aynı hesap, cari") << "cari" << R"({"matrah": {"kod": "320.01"}, "odeme": {"kod": "320.01"}})"
                                          << R"({"matrah": "320.01", "toplam": "320.01"})" << false
                                          << "Matrah ve cari hesabı aynı olamaz." << false;
    }
    // Calls the status function directly, without a dialog, once for each row.
    void durum() {
        QFETCH(QString, kapsam);
        QFETCH(QString, kural);
        QFETCH(QString, esleme);
        QFETCH(bool, arama_eksik);
        const KuralDurumu d = kural_durumu(kapsam, Json::parse(kural.toStdString()), Json::parse(esleme.toStdString()), arama_eksik);
        QTEST(d.metin, "metin");
        QTEST(d.tamam, "tamam");
    }

    // The counterparty's mode box stays beside its label in every mode, however wide the window.
    void cari_kipi_yerinde() {
        D d(PLAN, alanlar());
        // The extra width is what could pull the box away from its label if the layout handed it
        // to the wrong column.
        d.resize(1100, 700);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QLabel* etiket = d.hedef_etiketleri.value(QStringLiteral("toplam"));
        QVERIFY(etiket);
        for (const QString& kip : {D::CARI_TARAMA, D::CARI_ARA, D::CARI_KOD}) {
            d.cari_kip->setCurrentIndex(d.cari_kip->findData(kip));
            // The layout settles through posted events after a mode change, so the check is
            // retried. The box may start at most 24 pixels past the label's right edge: with an
            // edge at 150, x may be 174. Both positions are relative to a parent widget, so label
            // and box must share one.
            QTRY_VERIFY2(d.cari_kip->x() <= etiket->geometry().right() + 24,
                         qPrintable(QStringLiteral("%1: %2 > %3").arg(kip).arg(d.cari_kip->x()).arg(etiket->geometry().right())));
        }
    }

    // One dialog is led through a chain of states; each step builds on the accounts, rows and
    // modes left by the one before.
    void yeni_diyalog() {
        D d(PLAN, alanlar());
        QCOMPARE(d.windowTitle(), QStringLiteral("Muhasebe Kuralı"));
        QCOMPARE(d.satirlar.size(), 1);
        QCOMPARE(d.satirlar[0]->alan->currentText(), QStringLiteral("Herhangi bir sabit alan"));
        QCOMPARE(d.satirlar[0]->tip->currentText(), QStringLiteral("içerir"));
        QCOMPARE(d.tamam->text(), QStringLiteral("Tamam"));
        // No invoice scope was passed, so there is nothing to choose and kapsam() answers with the
        // rule scope.
        QVERIFY(d.kapsam_dugmeleri.isEmpty());
        QCOMPARE(d.kapsam(), D::KAPSAM_KURAL);
        d.matrah->sec("770.01", "GENEL GİDER");
        QCOMPARE(d.durum->text(), QStringLiteral("Değeri boş koşul var: içerir"));
        QVERIFY(!d.tamam->isEnabled());
        // "boş ise": the value goes off and the record has none.
        d.satirlar[0]->tip->setCurrentIndex(d.satirlar[0]->tip->findData("bos"));
        QVERIFY(!d.satirlar[0]->deger->isEnabled());
        QVERIFY(!d.kural()["kosullar"][0].contains("deger"));
        // A condition that needs no value plus the base account is already a complete rule.
        QVERIFY(d.tamam->isEnabled());
        // "arasında" shows the upper bound; empty, it is reported.
        _KosulSatiri* s = d.kosul_ekle();
        s->tip->setCurrentIndex(s->tip->findData("arasinda"));
        // isVisibleTo() tells whether the field would show if the row did, so it works although
        // this dialog is never shown.
        QVERIFY(s->deger2->isVisibleTo(s));
        s->deger->setText("10");
        QCOMPARE(d.durum->text(), QStringLiteral("Değeri boş koşul var: arasında (üst sınır)"));
        s->deger2->setText("20");
        QVERIFY(d.tamam->isEnabled());
        // The same base and counterparty code.
        d.cari_kip->setCurrentIndex(d.cari_kip->findData(D::CARI_KOD));
        QVERIFY(d.odeme->isVisibleTo(&d));
        // The same code as the base account chosen above, which blocks OK.
        d.odeme->sec("770.01", "GENEL GİDER");
        QVERIFY(!d.tamam->isEnabled());
        // "ara" with an empty text.
        d.cari_kip->setCurrentIndex(d.cari_kip->findData(D::CARI_ARA));
        QVERIFY(d.cari_metin->isVisibleTo(&d) && !d.odeme->isVisibleTo(&d));
        QCOMPARE(d.durum->text(), QStringLiteral("Hesap planında aranacak metni yazın."));
        QVERIFY(!d.tamam->isEnabled());
        d.cari_metin->setText(" PERAKENDE ");
        // The search text is trimmed at both ends, and the type is "icerir" unless another one is
        // picked.
        QCOMPARE(d.cari_ara(), (Json{{"tip", "icerir"}, {"deger", "PERAKENDE"}}));
        QVERIFY(d.tamam->isEnabled());
        // The 770.01 picked in code mode is left out while the search mode is on, so it no longer
        // clashes with the base account either.
        QCOMPARE(d.kural()["odeme"]["kod"], Json(""));
        // Removing every row asks for a condition.
        d.kosul_cikar(d.satirlar[1]);
        // The first row is now the only one left; its own button takes it out of the list.
        d.satirlar[0]->dugme_cikar->click();
        QVERIFY(d.satirlar.isEmpty());
        QCOMPARE(d.durum->text(), QStringLiteral("En az bir koşul gerekir — koşulsuz bir kural bütün faturalara uyardı."));
        QVERIFY(!d.tamam->isEnabled());
        // click() does nothing on a disabled button, so it is enabled by hand to reach the
        // accepting path.
        d.tamam->setEnabled(true);
        QSignalSpy kabul(&d, &QDialog::accepted);
        d.tamam->click();
        QVERIFY(d.kabul);
        QCOMPARE(kabul.size(), 1);
    }

    // A loaded rule with a direction: the direction field and its condition gone, an unknown
    // field kept under its code, the counter over the direction's invoices.
    void yuklenen_kural() {
        // The account under "diger" is set although "diger_tur" is "matrah0", so the checks below
        // can tell an account left out of the output from one that was lost.
        const Json k = Json::parse(R"({"ad": "Akaryakıt", "kosullar": [
            {"alan": "yon", "tip": "icerir", "deger": "Alım"},
            {"alan": "unvan", "tip": "icerir", "deger": "PETROL"},
            {"alan": "Plaka", "tip": "baslar", "deger": "34"}],
            "matrah": {"kod": "770.01", "ad": "GENEL GİDER"}, "odeme": {"kod": "", "ad": ""},
            "odeme_ara": {"tip": "baslar", "deger": "PETROL"}, "kdv_turu": "", "diger_tur": "matrah0",
            "diger": {"kod": "360.01", "ad": "ÖDENECEK"}})");
        QList<Json> l;
        for (int i = 0; i < 12; ++i) l << kayit(QString("P-%1").arg(i), "ÖZ PETROL LTD");
        // With the twelve above this makes 14 records: S-1 has the right title but is a sale, X-1
        // is a purchase with another title.
        l << kayit("S-1", "ÖZ PETROL LTD", "satis") << kayit("X-1", "BAŞKA LTD");
        D d(PLAN, alanlar(), k, l, nullptr, "Alım", "Ünvan: ÖZ PETROL", "fatura", "odeme");
        QCOMPARE(d.windowTitle(), QStringLiteral("Alış Kuralı"));
        for (const auto& a : d.alanlar) QVERIFY(a.first != "yon");
        // Three conditions were loaded; the one on "yon" is dropped because the direction is
        // passed on its own.
        QCOMPARE(d.satirlar.size(), 2);
        QCOMPARE(d.satirlar[1]->alan->currentText(), QStringLiteral("Plaka"));
        QCOMPARE(d.satirlar[1]->kosul(), (Json{{"alan", "Plaka"}, {"tip", "baslar"}, {"deger", "34"}}));
        // An empty counterparty code together with "odeme_ara" opens the search mode with the
        // saved type.
        QCOMPARE(d.cari_kip->currentData().toString(), D::CARI_ARA);
        QCOMPARE(d.cari_tip->currentData().toString(), QStringLiteral("baslar"));
        // The last constructor argument, "odeme", picks the target to point out; its label is
        // stored under "toplam".
        QVERIFY(d.hedef_etiketleri.value("toplam")->text().startsWith("▸ "));
        QCOMPARE(d.tamam->text(), QStringLiteral("Uygula"));
        // Although opened with the "fatura" scope, the dialog starts on the rule scope here.
        QCOMPARE(d.kapsam(), D::KAPSAM_KURAL);
        // With the remainder as a 0 % base the other-tax account goes out of both.
        QVERIFY(!d.kural().contains("diger"));
        QVERIFY(!d.esleme().contains("diger_hesap"));
        // Index 0 is the plain other-tax choice. The loaded 360.01 comes back with it, so the
        // earlier mode hid the account without clearing it.
        d.diger_tur->setCurrentIndex(0);
        QCOMPARE(d.esleme()["diger_tur"], Json("diger"));
        QCOMPARE(d.esleme()["diger_hesap"], Json("360.01"));
        // The counter: the Velon rule over the direction's invoices only; ten lines and the rest.
        d.satirlar[1]->dugme_cikar->click();
        // Without the "Plaka" condition only the title test is left. P-0 to P-11 match; S-1 fails
        // on direction and X-1 on title, yet both count in the 14.
        QCOMPARE(d.sayac->text(), QStringLiteral("12 / 14 faturaya uyuyor"));
        // Ten invoices and the closing line make 11; that line counts the remaining 12 - 10 = 2.
        QCOMPARE(d.sayac->toolTip().split('\n').size(), 11);
        QVERIFY(d.sayac->toolTip().endsWith("… ve 2 fatura daha"));
        QVERIFY(d.sayac->toolTip().startsWith("ÖZ PETROL LTD · P-0\n"));
        // This invoice only: the search alone is no target; the conditions are off.
        d.kapsam_sec(D::KAPSAM_FATURA);
        QVERIFY(!d.kosul_alani->isEnabled());
        QCOMPARE(d.sayac->text(), QString());
        QVERIFY(d.tamam->isEnabled());  // the base account is a target
        // The other-tax account became active again above, so both accounts have to go before no
        // target is left. An empty pair clears a choice, and the status line follows at once.
        d.matrah->sec({}, {});
        d.diger->sec({}, {});
        QCOMPARE(d.durum->text(), QStringLiteral("En az bir hesap seçin (matrah · cari · diğer vergi) ya da KDV türü."));
        QVERIFY(!d.tamam->isEnabled());
        d.resize(860, 600);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.kapsam_sec(D::KAPSAM_KURAL);
        // Applies the pending layout now, so the picture shows the rule scope fully laid out.
        d.layout()->activate();
        ekran_goruntusu(&d, "diyalog_fatura_kural");
    }

    // The number after "isaretli:" is the count of marked invoices. It appears on the button, a
    // third scope is offered, and the dialog starts on the invoices rather than on the rule.
    void isaretli_kapsamlar() {
        D d(PLAN, alanlar(), std::nullopt, {}, nullptr, "satis", {}, "isaretli:4");
        QCOMPARE(d.kapsam_dugmeleri.size(), 3);
        QCOMPARE(d.kapsam_dugmeleri.value("fatura")->text(), QStringLiteral("İşaretli 4 faturaya uygula"));
        QCOMPARE(d.kapsam(), D::KAPSAM_FATURA);
        d.cari_kip->setCurrentIndex(d.cari_kip->findData(D::CARI_ARA));
        d.cari_metin->setText("PERAKENDE");
        // The search text alone is refused for the invoices and accepted below for rules per
        // counterparty, as in the status table.
        QVERIFY(!d.tamam->isEnabled());
        d.kapsam_sec(D::KAPSAM_CARI_KURALLARI);
        QVERIFY(d.tamam->isEnabled());
        // Starts at 1 because the first entry is not tied to a direction's prefix here.
        for (int i = 1; i < d.kdv_turu->count(); ++i) QVERIFY(d.kdv_turu->itemText(i).startsWith("SATIŞ — "));
        // A count that is not a number leaves two scopes and the rule scope as the start.
        D bozuk(PLAN, alanlar(), std::nullopt, {}, nullptr, "satis", {}, "isaretli:x");
        QCOMPARE(bozuk.kapsam_dugmeleri.size(), 2);
        QCOMPARE(bozuk.kapsam(), D::KAPSAM_KURAL);
    }

    // The account button: a failing source gives the plain list; a removal empties the choice
    // and emits once; a cancelled picker changes nothing.
    void hesap_dugmesi() {
        Secici s;
        // The source throws when it is asked for accounts. The button has to catch that itself, as
        // the click below must still open the picker with the plain list.
        _HesapDugmesi b(PLAN, "Matrah", nullptr, HESAP_SEC_BOS, []() -> HesapKaynagi { throw std::runtime_error("yok"); });
        QSignalSpy degisti(&b, &_HesapDugmesi::degisti);
        QCOMPARE(b.text(), HESAP_SEC_BOS);
        // The flag beside the account is false for a choice and true for a removal.
        s.cevap = HesapSecCevabi{{"770.01", "GENEL GİDER"}, false};
        b.click();
        QCOMPARE(s.istek.secenekler, PLAN);
        QVERIFY(s.istek.sik.isEmpty());
        // Nothing was chosen when the picker opened, so no removal was offered.
        QVERIFY(!s.istek.kaldirilabilir);
        QCOMPARE(b.text(), QStringLiteral("770.01  GENEL GİDER"));
        QCOMPARE(b.currentData(), QStringLiteral("770.01"));
        s.cevap = std::nullopt;
        b.click();
        QCOMPARE(b.currentData(), QStringLiteral("770.01"));
        s.cevap = HesapSecCevabi{{}, true};
        b.click();
        // This time 770.01 was in place when the picker opened, so removal was on offer.
        QVERIFY(s.istek.kaldirilabilir);
        QCOMPARE(b.secim, HesapCifti());
        // Three clicks, two signals: the choice and the removal. The cancelled picker in between
        // sent none.
        QCOMPARE(degisti.size(), 2);
        b.ata("320.01", "SATICI");
        // ata() sets the account silently, so loading a value is not taken for a user's change.
        QCOMPARE(degisti.size(), 2);
    }
};

QTEST_MAIN(TstDiyalogFaturaKural)
#include "tst_diyalog_fatura_kural.moc"
