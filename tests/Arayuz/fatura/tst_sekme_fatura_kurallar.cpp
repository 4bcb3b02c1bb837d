// The rules sub-tab of the invoice centre offscreen: the empty tab, the remainder row, the
// chart gate, merging a rule with a same-condition one, twins, counts and buttons, a refusal
// of the core, and the order of a successful write (ledgers, `degisti`, note).
#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/fatura/sekme_fatura.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "firma_kurucu.h"
#include "gecici_kok.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace arayuz::sekme_fatura;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
using test_destek::FirmaKurucu;

namespace {

// The chart written to disk for each test with a plan. 191.01.20 serves the 20 % VAT definition,
// and the other codes serve as base or payment accounts in the rules. 999.99 must stay out of it,
// because one test expects a rule with that code to be refused.
const QList<QPair<QString, QString>> PLAN{{"191.01.20", "İND KDV %20"}, {"320.01", "SATICILAR"}, {"770.01", "GENEL GİDER"},
                                          {"153.01", "TİCARİ MAL"},     {"740.01", "HİZMET MALİYETİ"}};

// Every invoice has a base of 100 plus 20 VAT, 120 in total, and the same tax number. The identity
// is asked for by direction, number and tax number, so two invoices of one test need different
// numbers.
Json fatura(const QString& no, const QString& tarih, const QString& unvan) {
    return Json{{"yon", "alis"},  {"kaynak", "velon"}, {"kaynak_kod", "gib_efatura_alis"}, {"fatura_no", no.toStdString()},
                {"tarih", tarih.toStdString()}, {"vkn", "0123456789"}, {"unvan", unvan.toStdString()},
                {"matrah", 100}, {"kdv_20", 20}, {"toplam", 120}};
}

// One "contains" condition on the title and one base account. An empty code gives a rule without a
// base account, which the merge test uses to see that the older rule's account survives.
Json kural(const char* unvan, const char* kod) {
    return Json{{"kosullar", Json::array({Json{{"alan", "unvan"}, {"tip", "icerir"}, {"deger", unvan}}})},
                {"matrah", {{"kod", kod}, {"ad", ""}}}};
}

// Reads the whole file, so two snapshots can be compared byte for byte. A file that cannot be
// opened reads as empty.
QByteArray dosya(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test builds its own company folder and its own tab. The tests reach into the tab's members
// and call its rule methods directly, and the dialogs those methods open are answered by the modal
// hook.
class TstSekmeFaturaKurallar : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // Built on the data root of kok_, so it is declared after it and released before it.
    std::unique_ptr<FirmaKurucu> f_;

    // Prepares the company on disk and returns a tab that has not been given it yet. A test adds
    // its rules or exclusions after this call and then calls `goster`, which reads them. Without a
    // plan neither the chart nor the VAT definition is written.
    std::unique_ptr<SekmeFatura> sekme(bool plan = true) {
        f_ = std::make_unique<FirmaKurucu>(kok_->veri_koku(), "DEMO");
        if (plan) {
            f_->plan_yaz(PLAN);
            fa::kdv_tanim_yaz("DEMO", {Json{{"oran", 20}, {"tur", "yurtici"}, {"hesap", {{"kod", "191.01.20"}}}}});
        }
        // One title for each rule the tests write, and two different months, so a count of all
        // three shows that the rules page does not keep to one period.
        Json a = Json::array({fatura("A-1", "2026-09-03", "ALFA LTD"), fatura("A-2", "2026-05-04", "BETA AŞ"),
                              fatura("A-3", "2026-09-05", "ÇINAR GIDA")});
        // The invoices go straight into the company's rule document, the same one that holds
        // `muhasebe_kurallari`, so no import has to run.
        fa::_kural_yaz("DEMO", [&](Json& d) { d["velon_kayitlar"] = a; });
        auto s = std::make_unique<SekmeFatura>();
        s->resize(1300, 800);
        return s;
    }
    KuralSayfasi& sayfa(SekmeFatura& s) { return s.kural_sayfasi("alis"); }

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    // The new root comes first and the cache is dropped last, so nothing cached under the previous
    // test's folder is read in the next one.
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        cekirdek::ayarlar::uygula();
        fa::onbellegi_dus();
    }
    // The hook goes first because the tests' lambdas capture locals by reference, and those are
    // gone by now. The company is released before the root it lives in.
    void cleanup() {
        arayuz::modal::kanca() = {};
        f_.reset();
        fa::onbellegi_dus();
        kok_.reset();
    }

    void firmasiz_ve_kuralsiz() {
        SekmeFatura bos;
        // Refreshing a tab that was never given a company must leave both directions empty, with
        // every button off.
        bos._demo_tazele();
        for (const QString& y : {QString("alis"), QString("satis")}) {
            KuralSayfasi& p = bos.kural_sayfasi(y);
            QCOMPARE(p.tablo->rowCount(), 0);
            QCOMPARE(p.durum->text(), QString());
            for (QPushButton* b : {p.ekle, p.duzenle, p.yukari, p.asagi, p.sil}) QVERIFY(!b->isEnabled());
        }
        auto s = sekme();
        // Written before `goster`, so the first fill already leaves A-3 out: three invoices less
        // one gives the 2 expected in the remainder row.
        QCOMPARE(fa::merkez_haric_yaz("DEMO", {fa::fatura_kimlik("alis", "A-3", "0123456789")}), 1);
        s->goster(cekirdek::firma::firma_bilgisi("DEMO"));
        KuralSayfasi& p = sayfa(*s);
        QCOMPARE(p.tablo->rowCount(), 1);
        QCOMPARE(p.tablo->item(0, 1)->text(), QStringLiteral("Kalan faturalar"));
        QCOMPARE(p.tablo->item(0, 6)->text(), QStringLiteral("2"));  // all periods, the excluded one left out
        // The remainder row sits in the same table as the rules, so it must not be selectable;
        // otherwise its row number could be taken for a rule's index.
        QVERIFY(!(p.tablo->item(0, 1)->flags() & Qt::ItemIsSelectable));
        QCOMPARE(p.durum->text(), QStringLiteral("Henüz özel tanım yok: bütün faturalar GENEL TANIMLAR'dan muhasebeleşiyor."));
        QVERIFY(p.ekle->isEnabled());
        QVERIFY(!p.duzenle->isEnabled());
        // The caption counts rules and not table rows: the table has one row here, the remainder,
        // and the caption still says 0.
        QCOMPARE(s->sekmeler->tabText(5), QStringLiteral("Kurallar (0)"));
    }

    void plansiz() {
        auto s = sekme(false);
        // The rules are put into the document by hand, since this company has no chart to write
        // them against. Two rules and the remainder row give the three rows below.
        fa::_kural_yaz("DEMO", [&](Json& d) {
            d["muhasebe_kurallari"] = Json::array({Json{{"kosullar", Json::array({Json{{"alan", "yon"}, {"tip", "icerir"}, {"deger", "Alım"}},
                                                                                  Json{{"alan", "unvan"}, {"tip", "icerir"}, {"deger", "ALFA"}}})},
                                                        {"matrah", {{"kod", "770.01"}}}},
                                                   Json{{"kosullar", Json::array({Json{{"alan", "yon"}, {"tip", "icerir"}, {"deger", "Alım"}},
                                                                                  Json{{"alan", "unvan"}, {"tip", "icerir"}, {"deger", "BETA"}}})},
                                                        {"matrah", {{"kod", "153.01"}}}}});
        });
        s->goster(cekirdek::firma::firma_bilgisi("DEMO"));
        KuralSayfasi& p = sayfa(*s);
        QCOMPARE(p.tablo->rowCount(), 3);
        QCOMPARE(p.durum->text(), QStringLiteral("Özel tanım yazmak için önce firmanın hesap planını yükleyin — tanım hesap kodu yazar."));
        // Taken before the four attempts. The comparison after them shows that none of them
        // touched the file.
        const QByteArray once = dosya(fa::kural_yolu("DEMO"));
        QSignalSpy bilgi(s.get(), &SekmeFatura::bilgi);
        int pencere = 0;
        // The hook counts rule dialogs and would confirm a deletion if one were asked for. The
        // unchanged file therefore comes from the gate and not from an unanswered question.
        arayuz::modal::kanca() = [&](QDialog& d) {
            if (qobject_cast<arayuz::diyalog_fatura_kural::FaturaKuralDiyalogu*>(&d)) ++pencere;
            if (auto* m = qobject_cast<QMessageBox*>(&d)) {
                for (QAbstractButton* b : m->buttons())
                    if (b->text() == "Kuralı Sil") b->click();
            }
        };
        QVERIFY(!s->_merkez_kural_ekle("alis"));
        QCOMPARE(pencere, 0);
        QCOMPARE(s->demo_alt->text(), KURAL_PLAN_ENGELI);
        // With a rule selected, edit, move and delete cannot fail for want of a selection, so the
        // refusal has to come from the missing chart.
        p.tablo->selectRow(0);
        QVERIFY(!s->_merkez_kural_duzenle("alis"));
        QVERIFY(!s->_merkez_kural_tasi("alis", 1));
        QVERIFY(!s->_merkez_kural_sil("alis"));
        // Add, edit, move and delete each report once, four in all, and every report carries the
        // same text.
        QCOMPARE(bilgi.size(), 4);
        for (const QList<QVariant>& b : bilgi) QCOMPARE(b[0].toString(), KURAL_PLAN_ENGELI);
        QCOMPARE(dosya(fa::kural_yolu("DEMO")), once);
        QCOMPARE(pencere, 0);
    }

    // Opening the ledger leaves the rules page's counts (which read every invoice) until the
    // page comes to the front; the tab caption counts the rules at once.
    void kurallar_sayfasi_onde_dolar() {
        auto s = sekme();
        QVERIFY(!fa::yon_kurallari_yaz("DEMO", "alis", {kural("ALFA", "770.01"), kural("BETA", "153.01")}).isEmpty());
        s->show();
        s->goster(cekirdek::firma::firma_bilgisi("DEMO"));
        // The flag says that the page's counts are out of date. The rule list and the caption are
        // already filled at this point, while the table waits.
        QVERIFY(s->_kurallar_kirli);
        QCOMPARE(s->sekmeler->tabText(5), QStringLiteral("Kurallar (2)"));
        QCOMPARE(s->_merkez_kural_listesi.value("alis").size(), 2);
        // Changing the current page is what runs the postponed fill, and it clears the flag.
        s->sekmeler->setCurrentWidget(s->sayfa_kural);
        QVERIFY(!s->_kurallar_kirli);
        KuralSayfasi& p = s->_merkez_kural_paket["alis"];
        QCOMPARE(p.tablo->rowCount(), 3);
        QCOMPARE(p.tablo->item(0, 2)->text(), QStringLiteral("Ünvanı/Adı Soyadı içerir ALFA"));
        // ALFA and BETA take one invoice each, and ÇINAR GIDA matches neither, so 1 of the 3 is
        // left to the general definitions.
        QCOMPARE(p.durum->text(), QStringLiteral("2 özel tanım · 3 fatura · 1 fatura hiçbir özel tanıma uymuyor (genel tanımdan)."));
        // With the page in front a refresh fills it again at once.
        QVERIFY(!fa::yon_kurallari_yaz("DEMO", "alis", {kural("ALFA", "770.01")}).isEmpty());
        s->goster(cekirdek::firma::firma_bilgisi("DEMO"));
        QVERIFY(!s->_kurallar_kirli);
        QCOMPARE(p.tablo->rowCount(), 2);
    }

    // The steps build on each other: merge into rule 3, edit rule 1 into its twin, then move rule
    // 3 up. A change to an early step shifts the indexes and counts expected later.
    void ekle_birlestir_ikiz() {
        auto s = sekme();
        QVERIFY(!fa::yon_kurallari_yaz("DEMO", "alis", {kural("ALFA", "770.01"), kural("BETA", "153.01"), kural("ÇINAR", "740.01")})
                     .isEmpty());
        s->goster(cekirdek::firma::firma_bilgisi("DEMO"));
        KuralSayfasi& p = sayfa(*s);
        QCOMPARE(p.tablo->rowCount(), 4);
        QCOMPARE(p.tablo->item(0, 2)->text(), QStringLiteral("Ünvanı/Adı Soyadı içerir ALFA"));
        // Each of the three invoices has its rule, so the remainder row stays with a count of 0
        // and does not vanish.
        QCOMPARE(p.tablo->item(3, 6)->text(), QStringLiteral("0"));
        QCOMPARE(p.durum->text(), QStringLiteral("3 özel tanım · 3 fatura · 0 fatura hiçbir özel tanıma uymuyor (genel tanımdan)."));
        QCOMPARE(s->sekmeler->tabText(5), QStringLiteral("Kurallar (3)"));

        // The same conditions as rule 3 but for case and Turkish letters: rule 3 is updated.
        QSignalSpy degisti(s.get(), &SekmeFatura::degisti);
        QString not_aninda, defter_aninda;
        // The slot runs while the signal is being emitted, so it records the note as it stood at
        // that moment. The merge text must be missing there and present once the call has
        // returned, which fixes the order of signal and note.
        connect(s.get(), &SekmeFatura::degisti, this, [&] {
            not_aninda = s->demo_alt->text();
            defter_aninda = s->_merkez_defter.value("alis")->gorunen_bilgi.value(0).metinler.value(_S_MUHASEBE);
        });
        // The new rule has an empty base and a payment account. After the merge, rule 3 keeps its
        // own base 740.01 and gains the payment account 320.01; the empty value does not overwrite
        // the filled one.
        Json k = kural("çınar", "");
        k["odeme"] = {{"kod", "320.01"}, {"ad", ""}};
        QVERIFY(s->_merkez_kural_ekle("alis", k));
        QCOMPARE(degisti.size(), 1);
        QVERIFY(!not_aninda.contains("birleştirildi"));
        QCOMPARE(s->_merkez_kural_listesi.value("alis").size(), 3);
        QCOMPARE(fa::yon_kurallari("DEMO", "alis").size(), 3);
        QCOMPARE(fa::yon_kurallari("DEMO", "alis")[2]["matrah"]["kod"], Json("740.01"));
        QCOMPARE(fa::yon_kurallari("DEMO", "alis")[2]["odeme"]["kod"], Json("320.01"));
        QCOMPARE(s->demo_alt->text(), QStringLiteral("Alış özel tanımı aynı koşullu 3. tanımla birleştirildi (mükerrer açılmadı) — "
                                                     "3 özel tanım; fatura listesi yeniden çözüldü."));
        // The selection is a zero-based index, so 2 is the third rule, the one that took the
        // merge.
        QCOMPARE(s->_secili_kural("alis"), 2);

        // An edit that makes rules 1 and 3 twins keeps both.
        p.tablo->selectRow(0);
        // The hook stands in for the user: it changes the first condition's value from ALFA to
        // Çınar and accepts. Unlike an addition, an edit is not merged, so the list keeps three
        // rules and the status line warns of the pair.
        arayuz::modal::kanca() = [](QDialog& d) {
            auto* k = qobject_cast<arayuz::diyalog_fatura_kural::FaturaKuralDiyalogu*>(&d);
            QVERIFY(k);
            k->satirlar[0]->deger->setText("Çınar");
            k->tamam->click();
        };
        QVERIFY(s->_merkez_kural_duzenle("alis"));
        QCOMPARE(degisti.size(), 2);
        QCOMPARE(s->_merkez_kural_listesi.value("alis").size(), 3);
        QVERIFY2(p.durum->text().endsWith(" ⚠ 1. ile 3. özel tanım AYNI koşulu taşıyor — birini silin."), qPrintable(p.durum->text()));
        QVERIFY(s->demo_alt->text().startsWith("Alış özel tanımı güncellendi — 3 özel tanım"));

        // Counts and buttons.
        QCOMPARE(p.tablo->item(1, 6)->text(), QStringLiteral("1"));
        // Rule 1 now looks for Çınar, so the one invoice it counts is A-3 and no longer A-1.
        QCOMPARE(p.tablo->item(0, 6)->text(), QStringLiteral("1"));
        p.tablo->selectRow(0);
        QVERIFY(!p.yukari->isEnabled() && p.asagi->isEnabled());
        // Row 2 holds the last rule. Moving down is off although the remainder row lies beneath
        // it, because that row is not part of the order.
        p.tablo->selectRow(2);
        QVERIFY(p.yukari->isEnabled() && !p.asagi->isEnabled());
        p.tablo->selectRow(3);  // the remainder row is no rule and cannot be selected
        QCOMPARE(s->_secili_kural("alis"), -1);
        QVERIFY(!p.duzenle->isEnabled() && !p.sil->isEnabled());
        p.tablo->selectRow(2);
        // A step of -1 moves the third rule to index 1. Its base 740.01 is found there in the
        // stored list, and the selection follows the rule and not the row.
        QVERIFY(s->_merkez_kural_tasi("alis", -1));
        QCOMPARE(fa::yon_kurallari("DEMO", "alis")[1]["matrah"]["kod"], Json("740.01"));
        QCOMPARE(s->_secili_kural("alis"), 1);
        QVERIFY(s->demo_alt->text().startsWith("Alış özel tanımı sırası değişti"));

        s->sekmeler->setCurrentWidget(s->sayfa_kural);
        s->show();
        // The picture is taken only after the window has been exposed, with the rules page in
        // front.
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        ekran_goruntusu(s.get(), "sekme_fatura_kurallar");
    }

    void uymayan_ret_ve_silme() {
        auto s = sekme();
        QVERIFY(!fa::yon_kurallari_yaz("DEMO", "alis", {kural("YOKTUR", "770.01")}).isEmpty());
        s->goster(cekirdek::firma::firma_bilgisi("DEMO"));
        KuralSayfasi& p = sayfa(*s);
        QCOMPARE(p.tablo->item(0, 6)->text(), QStringLiteral("0"));
        // A rule that matches nothing is coloured and explained in its tooltip. The three invoices
        // it misses are all counted in the remainder row below.
        QCOMPARE(p.tablo->item(0, 6)->foreground().color(), QColor("#9a6700"));
        QCOMPARE(p.tablo->item(0, 6)->toolTip(), QStringLiteral("Bu özel tanım şu an hiçbir faturaya uymuyor — koşulu kontrol edin."));
        QCOMPARE(p.tablo->item(1, 6)->text(), QStringLiteral("3"));
        // A refusal of the core: list and table unchanged.
        QSignalSpy bilgi(s.get(), &SekmeFatura::bilgi), degisti(s.get(), &SekmeFatura::degisti);
        // 999.99 is not in the chart. The refusal must reach the page's status line, the note and
        // `bilgi`, while `degisti` stays silent because nothing was written.
        QVERIFY(!s->_merkez_kural_ekle("alis", kural("ALFA", "999.99")));
        QVERIFY(p.durum->text().startsWith("Kural kaydedilemedi: "));
        QCOMPARE(s->demo_alt->text(), p.durum->text());
        QCOMPARE(bilgi.size(), 1);
        QCOMPARE(degisti.size(), 0);
        QCOMPARE(s->_merkez_kural_listesi.value("alis").size(), 1);
        QCOMPARE(p.tablo->rowCount(), 2);
        // Deleting the only rule after the confirmation.
        p.tablo->selectRow(0);
        QString soru;
        // The question's text is kept before the button is clicked, since the click ends the box.
        // The button is found by its caption, so a renamed button would leave the box unanswered.
        arayuz::modal::kanca() = [&](QDialog& d) {
            auto* m = qobject_cast<QMessageBox*>(&d);
            QVERIFY(m);
            soru = m->text();
            for (QAbstractButton* b : m->buttons())
                if (b->text() == "Kuralı Sil") b->click();
        };
        QVERIFY(s->_merkez_kural_sil("alis"));
        QVERIFY(soru.startsWith("1. kural silinsin mi?\n\n"));
        QVERIFY(s->_merkez_kural_listesi.value("alis").isEmpty());
        QCOMPARE(p.tablo->rowCount(), 1);
        // With its only rule gone the table still has the remainder row, and the selection must
        // not fall onto it.
        QCOMPARE(s->_secili_kural("alis"), -1);
        QVERIFY(p.tablo->selectedItems().isEmpty());
    }

    // The general table of purchases without invoices, then a cell written and a refused one.
    // Both tables of a direction page keep eight rows (all when they hold fewer) in the room
    // the company page leaves the tab on a framed laptop screen: where the two do not fit, the
    // page scrolls beneath them and tells the company page so; each shows its rows once in view;
    // a rule chosen under the page's fold is brought into view; on a tall screen nothing
    // scrolls and the splitter gives the general table the extra room.
    void satirlar_kalir_data() {
        // Each data row gives the tab's size and whether the purchases page is expected to scroll
        // at that size.
        QTest::addColumn<QSize>("oda");
        QTest::addColumn<bool>("kayar");
        // The tab's room in the main window framed at 1366×768 and 1280×720 (the company page's
        // step row folded), and on a tall screen.
        QTest::newRow("1366x768") << QSize(700, 643) << true;
        QTest::newRow("1280x720") << QSize(670, 595) << true;
        QTest::newRow("uzun") << QSize(1200, 900) << false;
    }
    void satirlar_kalir() {
        QFETCH(QSize, oda);
        QFETCH(bool, kayar);
        auto s = sekme();
        QList<Json> kurallar;
        // The numbered titles keep the six conditions different, so no rule is a twin of another.
        // With the remainder row they make a table of 7 rows.
        for (int i = 0; i < 6; ++i) kurallar << kural(QStringLiteral("TEDARİKÇİ %1").arg(i).toUtf8().constData(), "770.01");
        QVERIFY(!fa::yon_kurallari_yaz("DEMO", "alis", kurallar).isEmpty());
        s->resize(oda);
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        s->goster(cekirdek::firma::firma_bilgisi("DEMO"));
        s->sekmeler->setCurrentWidget(s->sayfa_kural);
        // Counts the whole rows in view: the visible height divided by the height of the first
        // row, rounded down, so 250 pixels at 30 a row give 8. The visible region is already
        // clipped by the scroll area. The table needs at least one row, and rows of equal height.
        const auto gorunen = [](const QTableWidget* t) {
            return t->viewport()->visibleRegion().boundingRect().height() / t->rowHeight(0);
        };
        for (int i = 0; i < 2; ++i) {
            s->demo_kural_tabs->setCurrentIndex(i);
            KuralSayfasi& p = s->kural_sayfasi(i ? QStringLiteral("satis") : QStringLiteral("alis"));
            QCOMPARE(p.genel->rowCount(), 15);
            QCOMPARE(p.tablo->rowCount(), i ? 1 : 7);
            QCOMPARE(p.bolucu->count(), 2);
            // With stretch 0 against 1, spare height goes to the splitter's second widget.
            QCOMPARE(p.bolucu->widget(0)->sizePolicy().verticalStretch(), 0);
            QCOMPARE(p.bolucu->widget(1)->sizePolicy().verticalStretch(), 1);
            QScrollBar* bar = p.kaydirma->verticalScrollBar();
            // The floors are set after the layout pass under way, the room told after them.
            QTRY_COMPARE(bar->maximum() > 0, kayar && i == 0);
            // The tab's `yer_payi` property must be negative exactly when the page has something
            // to scroll.
            QTRY_COMPARE(s->property("yer_payi").toInt() < 0, bar->maximum() > 0);
            for (QTableWidget* t : {p.genel, p.tablo}) {
                // The two tables need not fit together, so each is brought into view by itself
                // before its rows are counted. The floor is 8 of 15 rows for the general table, 7
                // for the purchase rules and 1 for the sales rules.
                p.kaydirma->ensureWidgetVisible(t, 0, 0);
                QTRY_VERIFY2(gorunen(t) >= std::min(8, t->rowCount()), qPrintable(QString::number(gorunen(t))));
            }
            // Back to the top, so that a scroll position above 0 further down can only come from
            // choosing the rule.
            bar->setValue(0);
            if (!kayar) {
                QVERIFY(gorunen(p.genel) > 8);
                continue;
            }
            if (i == 0) {
                // The last rule chosen with the page at its top: the page scrolls to it.
                p.tablo->selectRow(5);
                // Row 5 is the sixth and last rule. Its rectangle is carried into the scroll
                // area's coordinates and must lie wholly inside: with a view 600 high and a row of
                // 30, a top at 570 passes and one at 571 does not.
                const auto gorunur = [&] {
                    const QRect r = p.tablo->visualRect(p.tablo->model()->index(5, 0));
                    const int y = p.tablo->viewport()->mapTo(p.kaydirma->viewport(), r.topLeft()).y();
                    return y >= 0 && y + r.height() <= p.kaydirma->viewport()->height();
                };
                QTRY_VERIFY(gorunur());
                QVERIFY(bar->value() > 0);
            }
        }
    }

    void genel_tablo() {
        auto s = sekme();
        // With no invoices every count is 0 and no cell may carry the warning colour, so the loop
        // below can check all 15 rows alike.
        fa::_kural_yaz("DEMO", [&](Json& d) { d["velon_kayitlar"] = Json::array(); });
        s->goster(cekirdek::firma::firma_bilgisi("DEMO"));
        KuralSayfasi& p = sayfa(*s);
        QStringList ilk;
        for (int r = 0; r < p.genel->rowCount(); ++r) ilk << p.genel->item(r, 0)->text().trimmed();
        // The rates appear twice, first under normal and then under withholding invoices. The row
        // numbers used below follow this order: 4 is normal %20 and 11 is ÖİV.
        QCOMPARE(ilk, (QStringList{"NORMAL FATURA", "%0 KDV", "%1 KDV", "%10 KDV", "%20 KDV", "TEVKİFATLI FATURA", "%1 KDV", "%10 KDV",
                                   "%20 KDV", "DİĞER VERGİLER (KDV DIŞI)", "Konaklama vergisi", "ÖİV (özel iletişim vergisi)", "ÖTV",
                                   "Damga vergisi", "Diğer vergi"}));
        for (int r = 0; r < p.genel->rowCount(); ++r) {
            QCOMPARE(p.genel->item(r, 4)->text(), QStringLiteral("0"));
            for (int c = 0; c < 5; ++c) QVERIFY(p.genel->item(r, c)->foreground().color() != QColor("#9a6700"));
        }
        QVERIFY(p.genel_durum->isHidden());
        QCOMPARE(p.genel->item(4, 1)->text(), QStringLiteral("191.01.20  İND KDV %20"));
        // A 0 % VAT cell cannot be chosen.
        QVERIFY(!s->genel_hucre_sec("alis", "normal", 0, "kdv", QStringLiteral("191.01.20")));
        QCOMPARE(p.genel_durum->text(), GENEL_SIFIR_KDV);
        // A base cell written: one `degisti`, the note after it.
        QSignalSpy degisti(s.get(), &SekmeFatura::degisti);
        QVERIFY(s->genel_hucre_sec("alis", "normal", 20, "matrah", QStringLiteral("770.01")));
        QCOMPARE(degisti.size(), 1);
        QCOMPARE(p.genel->item(4, 2)->text(), QStringLiteral("770.01  GENEL GİDER"));
        QCOMPARE(s->demo_alt->text(),
                 QStringLiteral("Genel tanım: Alış · Normal fatura · %20 · matrah → 770.01 — fatura listesi yeniden çözüldü."));
        // One VAT account for two cells is refused by the core.
        QVERIFY(!s->genel_hucre_sec("alis", "normal", 10, "kdv", QStringLiteral("191.01.20")));
        QVERIFY2(p.genel_durum->text().startsWith("Genel tanım kaydedilemedi: "), qPrintable(p.genel_durum->text()));
        QCOMPARE(degisti.size(), 1);
        // On a display of 120 dots per inch (10 pt drawn as 12 pt are here) the captions stay whole.
        p.genel->setStyleSheet(QStringLiteral("QTableWidget { font-size: 12pt; }"));
        // The refresh fits the first column to the new font. Without it the width measured below
        // would still be that of the smaller one.
        s->_genel_tazele(QStringLiteral("alis"));
        const QModelIndex oiv = p.genel->model()->index(11, 0);
        QCOMPARE(oiv.data().toString().trimmed(), QStringLiteral("ÖİV (özel iletişim vergisi)"));
        QVERIFY2(p.genel->columnWidth(0) >= p.genel->sizeHintForIndex(oiv).width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(p.genel->columnWidth(0)).arg(p.genel->sizeHintForIndex(oiv).width())));
    }
};

// Supplies the main function with a QApplication, which the widgets need. The moc include after it
// is required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TstSekmeFaturaKurallar)
#include "tst_sekme_fatura_kurallar.moc"
