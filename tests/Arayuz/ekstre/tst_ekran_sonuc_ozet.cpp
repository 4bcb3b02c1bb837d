// The result panel's review tabs and the movement list window: their plain functions (pending
// groups, threshold remarks, share text, the account summary recomputed from decisions, the
// account's movements, the window size), then the tabs on the sample company after real bank
// runs — the Özet lines and the AI button, the Denetim head with its groups, pending line and
// the out-of-balance head, the account summary with its rule tracking and the recompute after a
// save, and the movement list with its decisions and jumps — with a look at each.
#include "Arayuz/ekstre/diyalog_hareket.h"
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ekstre/ekran_sonuc_ozet.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/maliyet.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::ekran_sonuc;
using arayuz::diyalog_hareket::HareketDokumuDiyalogu;
namespace b = arayuz::bicim;
namespace ba = cekirdek::banka_akis;
namespace sn = cekirdek::sentetik;

namespace {

// Builds one statement row by hand. An empty account makes the row pending, so satir(-7.5, {})
// waits for a decision, while satir(-3, "770.01", "") has an account but no fingerprint. With a
// fingerprint the description is "ALFA 1", without one it is "HAREKET 100". The sign is the
// bank's: a positive amount is money in.
ba::EkstreSatiri satir(double tutar, const QString& hesap, const QString& pi = {}, const QString& tarih = "2026-04-10") {
    ba::EkstreSatiri s;
    s.tarih = QDateTime(QDate::fromString(tarih, Qt::ISODate), QTime(0, 0));
    s.aciklama = pi.isEmpty() ? QStringLiteral("HAREKET %1").arg(tutar) : pi + QStringLiteral(" 1");
    s.tutar = tutar;
    s.hesap = hesap;
    s.bekleyen = hesap.isEmpty();
    s.pi = pi;
    return s;
}

// An empty date text becomes an invalid QDateTime, which is how the grouping test gets its undated
// movements.
ba::BekleyenHareket bekleyen(const QString& pi, const QString& tarih, const QString& aciklama, double tutar) {
    ba::BekleyenHareket h;
    h.parmak_izi = pi;
    h.tarih = tarih.isEmpty() ? QDateTime() : QDateTime(QDate::fromString(tarih, Qt::ISODate), QTime(0, 0));
    h.aciklama = aciklama;
    h.tutar = tutar;
    return h;
}

// Host window for the panel. It counts the panel's request for the AI run as a text in istekler,
// so a click can be checked without a run being started. The panel is a child of this widget and
// goes with it.
struct Ev : QWidget {
    EkranSonuc* panel;
    QStringList istekler;
    Ev() {
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(0, 0, 0, 0);
        panel = new EkranSonuc(this, true);
        d->addWidget(panel);
        connect(panel, &EkranSonuc::yz_istendi, this, [this] { istekler << QStringLiteral("yz"); });
    }
    // Needed only before a picture is taken: it waits until the window is really on screen, then
    // delivers the posted events so the layout has settled. Checks on texts, colours and enabled
    // states work on the hidden window too.
    bool ac(int en = 1200, int boy = 800) {
        resize(en, boy);
        show();
        const bool ok = QTest::qWaitForWindowExposed(this);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return ok;
    }
};

// Finds a top-level line by the start of its first column, so a head can be looked up by its badge
// or first words. The first match wins; null if there is none.
QTreeWidgetItem* ust_satir(QTreeWidget* a, const QString& bas) {
    for (int i = 0; i < a->topLevelItemCount(); ++i)
        if (a->topLevelItem(i)->text(0).startsWith(bas)) return a->topLevelItem(i);
    return nullptr;
}

// Looks an account up by its exact code in column 0. The -1 for a missing code is a result in its
// own right: the save test uses it to show that the temporary account has left the table.
int ozet_satiri(EkranSonuc* p, const QString& kod) {
    for (int r = 0; r < p->tablo_ozet->rowCount(); ++r)
        if (p->tablo_ozet->item(r, 0)->text() == kod) return r;
    return -1;
}

// Reads the number behind the cell, not its formatted text. The cast holds only for columns filled
// with SayisalOge, so don't pass the code column. A missing account gives -1, which a caller doing
// sums has to turn into 0 first.
double ozet_degeri(EkranSonuc* p, const QString& kod, int sutun) {
    const int r = ozet_satiri(p, kod);
    return r < 0 ? -1 : static_cast<b::SayisalOge*>(p->tablo_ozet->item(r, sutun))->deger();
}

} // namespace

// Qt Test runs the slots in the order they are declared, and the tab tests share the two runs made
// in initTestCase. The slot that saves a decision for KURALSIZ comes last, after the ones that
// expect its two movements still pending; keep new tests that need them pending above it.
class TstEkranSonucOzet : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;
    // The sample company's run with all its rules. It is held by shared pointer because the panel
    // is given the same result object in several tests.
    std::shared_ptr<ba::AktarimSonucu> demo_;
    std::shared_ptr<ba::AktarimSonucu> kuralsiz_;  // DEMO without its bank charge rule

private Q_SLOTS:
    // Order matters: the window root is made before the data root is asked for, and both companies
    // are set up under that root. A rule has to be changed before aktarim_yap, since the run is
    // what applies it.
    void initTestCase() {
        kok_ = std::make_unique<PencereKoku>();
        const QString kok = cekirdek::ayarlar::veri_koku();
        QVERIFY(sn::firma_kur(kok).kuruldu);
        demo_ = std::make_shared<ba::AktarimSonucu>(ba::aktarim_yap(sn::DEMO_ADI));
        QVERIFY(!demo_->xlsx_yolu.isEmpty());
        const auto k = sn::firma_kur(kok, QStringLiteral("KURALSIZ"));
        QVERIFY(k.kuruldu);
        // Rule 5 is the one that sends ÜCRETİ, KOMİSYON and MASRAF to 770.01. Without it the two
        // account charges, 210,27 together, stay pending. The rule file is that of the second
        // company's own directory, so demo_ keeps all four rules.
        cekirdek::kural_duzen::kural_sil(cekirdek::oneri::ana_kural_yolu(k.dizin), 5);
        kuralsiz_ = std::make_shared<ba::AktarimSonucu>(ba::aktarim_yap(QStringLiteral("KURALSIZ")));
        QVERIFY(!kuralsiz_->ekstre_dokumu.isEmpty());
    }
    // Runs after every test and fails it if a message box or dialog came up that no handler had
    // been set for, printing what was left unanswered.
    void cleanup() { QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u','))); }
    void cleanupTestCase() { kok_.reset(); }

    // ---- Plain functions ----

    void gruplar() {
        // Expected for A: four movements, raw sum -10.004 - 20 - 1 + 0.001 = -31.003, shown as
        // -31.0 to the kuruş. The description is that of the latest date; of two on the same day
        // the later in the list wins, and an undated one after them does not replace it. The
        // movement without a fingerprint gets its own "(boş)" group.
        const auto G = _gruplari_olustur({bekleyen("A", "2026-04-01", "A ilk", -10.004), bekleyen("", "", "boş 1", 5),
                                          bekleyen("A", "2026-04-03", "A son gün 1", -20), bekleyen("A", "", "A tarihsiz", -1),
                                          bekleyen("A", "2026-04-03", "A son gün 2", 0.001)});
        QCOMPARE(G.size(), 2);
        QCOMPARE(G[0].pi, QStringLiteral("A"));
        QCOMPARE(G[0].adet, 4);
        QCOMPARE(G[0].aciklama, QStringLiteral("A son gün 2"));
        QCOMPARE(G[0].toplam, -31.0);
        QCOMPARE(G[1].pi, QStringLiteral("(boş)"));
        QCOMPARE(G[1].aciklama, QStringLiteral("boş 1"));
    }

    // Pending payments of one transaction type to two counterparties are two groups: the
    // fingerprint the engine gives names the payee, not "EFT GIDEN".
    void gruplar_karsi_tarafa_gore() {
        const QString camlica = QStringLiteral("EFT GİDEN * ÇAMLICA LOJİSTİK * REF5512345");
        const QString bozkurt = QStringLiteral("EFT GİDEN * BOZKURT NAKLİYAT * REF5598765");
        // The fingerprint comes from the engine's own function instead of a typed text, so this
        // test also breaks if the engine starts to name the transaction type again.
        const auto pi = [](const QString& a) { return banka_aktarim::parmak_izi(a); };
        const auto G = _gruplari_olustur({bekleyen(pi(camlica), "2026-04-02", camlica, -8740),
                                          bekleyen(pi(bozkurt), "2026-04-05", bozkurt, -3150)});
        QCOMPARE(G.size(), 2);
        // Of "EFT GİDEN * ÇAMLICA LOJİSTİK * REF5512345" only the middle part is left, with the
        // Turkish letters folded to plain capitals. The reference number has to drop out, or each
        // payment would be a group of its own.
        QCOMPARE(G[0].pi, QStringLiteral("CAMLICA LOJISTIK"));
        QCOMPARE(G[0].toplam, -8740.0);
        QCOMPARE(G[1].pi, QStringLiteral("BOZKURT NAKLIYAT"));
        QCOMPARE(G[1].toplam, -3150.0);
    }

    // A bracket goes only if it opens with the word eşik or esik, in any case, and the word ends
    // there: "(eşikte)" and "(not: eşik yok)" stay. The blanks before the bracket go with it, so
    // "hareket  (Esik: 5) kaldı" is left with a single space.
    void esik_notsuz_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("gosterilen");
        QTest::newRow("eşik") << "Büyük tutar var (eşik 10.000 TL) — bakın" << "Büyük tutar var — bakın";
        QTest::newRow("esik, capitals") << "Tek hareket  (Esik: 5) kaldı" << "Tek hareket kaldı";
        QTest::newRow("other remark stays") << "Tutar (not: eşik yok)" << "Tutar (not: eşik yok)";
        QTest::newRow("word must begin") << "Tutar (eşikte) var" << "Tutar (eşikte) var";
    }
    void esik_notsuz() {
        QFETCH(QString, metin);
        QFETCH(QString, gosterilen);
        QCOMPARE(arayuz::ekran_sonuc::esik_notsuz(metin), gosterilen);
    }

    void pay_ve_parcalar() {
        // A voucher total of zero gives no share text at all; there is nothing to divide by.
        QCOMPARE(pay_metni(210.27, 0), QString());
        // The ending follows the percentage's reading ("yüzde yirmi beş virgül sıfır").
        // Written with the decimal comma.
        QCOMPARE(pay_metni(250, 1000), QStringLiteral(" · fişin %25,0'ı"));
        // The digit after the comma picks the ending, not the whole number: 52,0 is read with
        // "sıfır" last and takes 'ı, while 52,3 ends in "üç" and takes 'ü.
        QCOMPARE(pay_metni(520, 1000), QStringLiteral(" · fişin %52,0'ı"));
        QCOMPARE(pay_metni(523, 1000), QStringLiteral(" · fişin %52,3'ü"));
        QCOMPARE(pay_metni(998, 1000), QStringLiteral(" · fişin %99,8'i"));
        // A source's net keeps its sign: money out of the account reads as out.
        QCOMPARE(kaynak_metni({QStringLiteral("KURAL 3"), 3, 12345.67 - 19321.09}),
                 QStringLiteral("KURAL 3 — 3 hareket · net -6.975,42 TL"));
        // Money in carries an explicit plus. An amount that rounds to 0,00, like the 0.001 below,
        // has no sign.
        QCOMPARE(kaynak_metni({QStringLiteral("Ö öğrenilmiş"), 2, 210.27}), QStringLiteral("Ö öğrenilmiş — 2 hareket · net +210,27 TL"));
        QCOMPARE(kaynak_metni({QStringLiteral("VARSAYILAN"), 2, 0.001}), QStringLiteral("VARSAYILAN — 2 hareket · net 0,00 TL"));
        // A side that rounds to zero is left out, so 0.001 out and 5 in reads only "giriş 5,00".
        QCOMPARE(cikis_giris(210.27, 0), QStringLiteral("çıkış 210,27"));
        QCOMPARE(cikis_giris(0.001, 5), QStringLiteral("giriş 5,00"));
        // A null date leaves its place empty. The amount is padded to 14 characters so the lines
        // stand under each other: "-40,00" has 6 and gets 8 blanks before it.
        QCOMPARE(hareket_satiri({}, -40, QStringLiteral("X")), QStringLiteral("   %1   X").arg(QStringLiteral("-40,00").rightJustified(14)));
    }

    // One pair per movement; skipped transfers and 0,00 left out; a pending row under the
    // temporary code; a code met first without a name takes the later name.
    void hesap_ozeti_hesapla_() {
        ba::AktarimSonucu S;
        S.banka_hesabi = {QStringLiteral("102.01"), QStringLiteral("BANKA")};
        S.varsayilan_hesap = {QStringLiteral("329.01"), QStringLiteral("GEÇİCİ")};
        ba::EkstreSatiri atlanan = satir(500, QStringLiteral("102.02"));
        // Any text in atlandi marks the row as a skipped transfer; its 500 must not reach either
        // side of the summary.
        atlanan.atlandi = QStringLiteral("102.02 · 01");
        ba::EkstreSatiri adli = satir(-40, QStringLiteral("770.01"));
        adli.hesap_adi = QStringLiteral("MASRAF");
        S.ekstre_dokumu = {satir(100, QStringLiteral("770.01")), adli, atlanan, satir(0.004, QStringLiteral("770.01")),
                           satir(-7.5, {})};
        const auto L = hesap_ozeti_hesapla(S);
        // Three rows count: +100, -40 and the pending -7.5. The bank takes 100 debit and 40 + 7.5
        // = 47.5 credit, and each counter account takes the opposite side. Debits and credits both
        // come to 147.5. The result is in code order, although 770.01 is met first in the listing.
        QCOMPARE(L.size(), 3);
        QCOMPARE(L[0].kod, QStringLiteral("102.01"));
        QCOMPARE(L[0].borc, 100.0);
        QCOMPARE(L[0].alacak, 47.5);
        QCOMPARE(L[1].kod, QStringLiteral("329.01"));
        QCOMPARE(L[1].ad, QStringLiteral("GEÇİCİ"));
        QCOMPARE(L[1].borc, 7.5);
        QCOMPARE(L[2].kod, QStringLiteral("770.01"));
        QCOMPARE(L[2].ad, QStringLiteral("MASRAF"));
        QCOMPARE(L[2].borc, 40.0);
        QCOMPARE(L[2].alacak, 100.0);
        QCOMPARE(L[2].bakiye(), -60.0);
        // The movement list takes the same rows.
        const auto B = arayuz::diyalog_hareket::hareketleri_suz(S.ekstre_dokumu, "102.01", "102.01", "329.01");
        // The bank code matches every counted row, the temporary code the pending ones, any other
        // code its own rows. The first of each pair is the index in the full listing, so the
        // pending row reports 4, not its place in the filtered list. With value(0) an empty result
        // fails the comparison instead of ending the program.
        QCOMPARE(B.size(), 3);
        QCOMPARE(arayuz::diyalog_hareket::hareketleri_suz(S.ekstre_dokumu, "329.01", "102.01", "329.01").value(0).first, 4);
        QCOMPARE(arayuz::diyalog_hareket::hareketleri_suz(S.ekstre_dokumu, "770.01", "102.01", "329.01").size(), 2);
    }

    void acilis_boyutu() {
        // The small screen gives 1024 × 0.92 = 942 and 600 × 0.88 = 528. On the large one the same
        // shares would pass 1180 × 660, which is the upper limit.
        QCOMPARE(arayuz::diyalog_hareket::acilis_boyutu({1024, 600}), QSize(942, 528));
        QCOMPARE(arayuz::diyalog_hareket::acilis_boyutu({2560, 1400}), QSize(1180, 660));
    }

    // ---- The movement list on a hand-made listing ----

    void hareket_penceresi() {
        // Sums behind the heads checked below: in 100, out 40 + 5 + 3 = 48. ALFA has one row, BETA
        // two, and the last row has an account but no fingerprint.
        QList<ba::EkstreSatiri> L{satir(100, "770.01", "ALFA"), satir(-40, "770.01", "BETA"), satir(-5, "770.01", "BETA"),
                                  satir(-3, "770.01", "")};
        L[3].aciklama = QStringLiteral("EFT 123456");
        EkstreKararlari kararlar;
        // One decision made before the window opens. "Uygula (1)" shows that the button counts the
        // decisions of the whole screen, not only those made in this window. The dialogs get the
        // address of kararlar, so it is declared before them and outlives them.
        kararlar.koy(QStringLiteral("ONCEKI"), {QStringLiteral("600.01"), {}});
        const QList<HesapCifti> plan{{"770.01", "GENEL"}, {"780.01", "FAİZ"}};
        HareketDokumuDiyalogu banka("102.01", "BANKA", L, "102.01", "329.01", nullptr, true, plan, {}, &kararlar);
        QVERIFY(banka.baslik->text().startsWith(QStringLiteral("102.01  BANKA — 4 hareket · borç 100,00 · alacak 48,00")));
        QCOMPARE(banka.dugme_uygula->text(), QStringLiteral("Uygula (1)"));
        QVERIFY(banka.not_satiri->text().endsWith(QStringLiteral("Bu BANKA hesabıdır — liste ekstrenin tamamıdır.")));
        // The same four rows from the counter account's side, so debit and credit change places
        // against the bank's head.
        HareketDokumuDiyalogu d("770.01", "GENEL", L, "102.01", "329.01", nullptr, true, plan, {}, &kararlar);
        QVERIFY(d.baslik->text().startsWith(QStringLiteral("770.01  GENEL — 4 hareket · borç 48,00 · alacak 100,00")));
        QCOMPARE(d.sayac->text(), QStringLiteral("4 / 4 satır"));

        // Three rows of two fingerprints: two decisions.
        d.tablo->selectAll();
        // Everything is selected first and the row without a fingerprint is then taken out. The
        // index has to come from the filter model, since that is the model the table and its
        // selection work on.
        d.tablo->selectionModel()->select(d.suzgec->index(3, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        QCOMPARE(d.dugme_degistir->text(), QStringLiteral("Muhasebe Kodunu Değiştir… (3)"));
        QSignalSpy karar(&d, &HareketDokumuDiyalogu::karar_istendi);
        // The spy and the answer are set up before the click, because the click comes back only
        // once the account dialog has been closed. The answer searches for 780.01 and presses the
        // dialog's own button.
        auto secim = kutuyu_yanitla::yanitla(
            [](QWidget* k, KutuKaydi&) {
                auto* h = qobject_cast<arayuz::diyalog_oneri::HesapSecDiyalogu*>(k);
                h->ara->setText(QStringLiteral("780.01"));
                QTest::mouseClick(h->_sec_dugme, Qt::LeftButton);
            },
            kutuyu_yanitla::tur<arayuz::diyalog_oneri::HesapSecDiyalogu>());
        QTest::mouseClick(d.dugme_degistir, Qt::LeftButton);
        QVERIFY(secim->goruldu);
        // The button counts rows, the signal counts fingerprints: both BETA rows, -40 and -5, are
        // covered by one decision. Argument 0 is the fingerprint, argument 1 the new account code.
        QCOMPARE(karar.size(), 2);
        QCOMPARE(karar[0][0].toString(), QStringLiteral("ALFA"));
        QCOMPARE(karar[1][0].toString(), QStringLiteral("BETA"));
        QCOMPARE(karar[1][1].toString(), QStringLiteral("780.01"));

        // A row without a fingerprint: no change, the rule note; a hidden row takes nothing.
        d._yalniz_sec(3);
        // A decision is kept under a fingerprint, so a row without one cannot take any. A rule can
        // still be written for it, so that button stays open.
        QVERIFY(!d.dugme_degistir->isEnabled());
        QVERIFY(d.dugme_kural->isEnabled());
        QVERIFY(d.not_satiri->text().startsWith(QStringLiteral("Seçili satırın açıklamasında sabit bir kısım yok")));
        d.ara->setText(QStringLiteral("alfa"));
        QCOMPARE(d.sayac->text(), QStringLiteral("1 / 4 satır"));
        // Row 3 was selected before the filter hid it. The selection must not report it any more,
        // or a button would act on a row the user cannot see.
        QVERIFY(d.secili().isEmpty());

        // "Ekstre sekmesinde göster" hands the listing index and closes.
        QSignalSpy satir_(&d, &HareketDokumuDiyalogu::satir_istendi);
        d.ara->clear();
        // The argument is a row of this window, while the signal carries the index in the full
        // listing. Here all four rows are shown and both are 2; the bank account's list in
        // hesap_ozeti_sekmesi is where they can differ.
        d._ekstrede_goster(2);
        QCOMPARE(satir_.size(), 1);
        QCOMPARE(satir_[0][0].toInt(), 2);
        QVERIFY(d.yonlendirdi);

        // Not editable: the reason, no change.
        HareketDokumuDiyalogu salt("770.01", "GENEL", L, "102.01", "329.01", nullptr, false, plan, {}, nullptr,
                                   QStringLiteral("Salt okunur."));
        // Rows are selected on purpose: the buttons are closed because of the read-only state, not
        // for want of a selection. The reason given to the constructor replaces the usual note.
        salt.tablo->selectAll();
        QVERIFY(!salt.dugme_degistir->isEnabled() && !salt.dugme_kural->isEnabled());
        QCOMPARE(salt.not_satiri->text(), QStringLiteral("Salt okunur."));
    }

    // A description whose movements went to two accounts says so, not that it has no fixed part.
    void hareket_penceresi_cok_hesapli() {
        // The same fingerprint stands at 770.01 and at 780.01. The window of 770.01 lists only the
        // first and third rows, so the clash can be found only by looking at the whole listing,
        // not at the rows on show.
        QList<ba::EkstreSatiri> L{satir(100, "770.01", "HAVALE GELEN"), satir(-40, "780.01", "HAVALE GELEN"),
                                  satir(-3, "770.01", "")};
        L[2].aciklama = QStringLiteral("EFT 123456");
        const QList<HesapCifti> plan{{"770.01", "GENEL"}, {"780.01", "FAİZ"}};
        HareketDokumuDiyalogu d("770.01", "GENEL", L, "102.01", "329.01", nullptr, true, plan, {}, nullptr);
        QCOMPARE(d.satirlar.size(), 2);
        d._yalniz_sec(0);
        QVERIFY(!d.dugme_degistir->isEnabled());
        QCOMPARE(d.not_satiri->text(),
                 QStringLiteral("Seçili satırın açıklaması birden çok hesaba işaret ediyor (aynı açıklamalı hareketler farklı "
                                "hesaplara gitmiş) — hafızaya alınamaz, muhasebe kodu buradan değiştirilemez. Kalıcı çözüm "
                                "KURALDIR: “Kural Oluştur / Düzenle…” ile yazın."));
        // Window row 1 is listing row 2, the one without a fingerprint, which still has to get its
        // own note.
        d._yalniz_sec(1);
        QVERIFY(d.not_satiri->text().startsWith(QStringLiteral("Seçili satırın açıklamasında sabit bir kısım yok")));
    }

    // ---- The tabs on the sample company ----

    void ozet_sekmesi() {
        Ev ev;
        EkranSonuc* p = ev.panel;
        p->goster(demo_);
        // Only the first six characters are compared, as many as "3 fiş:" has; the text after the
        // count is left open.
        QCOMPARE(ust_satir(p->agac_ozet, "Fişler")->text(1).left(6), QStringLiteral("%1 fiş:").arg(demo_->fis_nolar.size()).left(6));
        QVERIFY(ust_satir(p->agac_ozet, "Hareket ve denge")->text(1).endsWith(QStringLiteral("· dengede")));
        QTreeWidgetItem* gecici = ust_satir(p->agac_ozet, "Geçici hesaba düşenler");
        // The green line is checked only if the sample run left nothing pending; otherwise the
        // kuralsiz_ part below covers this head.
        if (demo_->bekleyenler.isEmpty()) {
            QCOMPARE(gecici->text(1), QStringLiteral("yok — tüm hareketler bir karara bağlandı"));
            QCOMPARE(gecici->foreground(1).color(), QColor(b::RENK_OK));
        }
        QVERIFY(ust_satir(p->agac_ozet, "Uygulanan kurallar/kararlar")->text(1).endsWith(QStringLiteral(" kaynak")));
        QVERIFY(ust_satir(p->agac_ozet, "Yapay zekâ incelemesi")->text(1).startsWith(QStringLiteral("henüz çalıştırılmadı — ")));
        QCOMPARE(p->dugme_yz->isEnabled(), !demo_->yz_gruplari.isEmpty());
        // Makes sure the click that follows meets an open button: a disabled one sends no signal,
        // and the line above would hold for an empty group list as well.
        QVERIFY(!demo_->yz_gruplari.isEmpty());
        QTest::mouseClick(p->dugme_yz, Qt::LeftButton);
        QCOMPARE(ev.istekler, QStringList{QStringLiteral("yz")});

        // The pending groups of the run without the charge rule.
        p->goster(kuralsiz_);
        gecici = ust_satir(p->agac_ozet, "Geçici hesaba düşenler");
        QVERIFY(gecici->text(1).startsWith(QStringLiteral("2 hareket · 210,27 TL · fişin %")));
        // Both charges have the same fingerprint, so two movements make one group line, marked
        // "2×".
        QCOMPARE(gecici->childCount(), 1);
        QVERIFY(gecici->child(0)->text(1).startsWith(QStringLiteral("2× HESAP İŞLETİM ÜCRETİ")));
        QCOMPARE(gecici->foreground(1).color(), QColor(b::RENK_UYARI));

        // A reached monthly cap disables the button and shows the cost note.
        cekirdek::maliyet::ekle(2.0);
        // A spend of 2.0 against a cap of 1.0 is over the limit. The panel's state is refreshed by
        // hand after each change of the cap.
        cekirdek::maliyet::tavan_ayarla(1.0);
        p->_yz_dugme_durumu();
        QVERIFY(!p->dugme_yz->isEnabled());
        QCOMPARE(p->yz_durum->text(), cekirdek::maliyet::durum().not_);
        QVERIFY(!p->yz_durum->text().isEmpty());
        // A cap of 0 means no cap: the button opens again although the 2.0 stays recorded. It also
        // keeps the limit out of the tests that follow.
        cekirdek::maliyet::tavan_ayarla(0);
        p->_yz_dugme_durumu();
        QVERIFY(p->dugme_yz->isEnabled());

        // The saved summary: no production run, the button closed.
        auto kayit = ba::kayitli_ozet(sn::DEMO_ADI);
        QVERIFY(kayit);
        p->goster(kayit);
        QVERIFY(!p->dugme_yz->isEnabled());
        QCOMPARE(p->yz_durum->text(), QStringLiteral("İnceleme için üretim koşusu gerekir — “Aktarımı Çalıştır” dedikten "
                                                     "sonra bu düğme açılır."));
        // The window is shown only now, for the picture, and demo_ is put back because the panel
        // still holds the saved summary.
        QVERIFY(ev.ac());
        p->goster(demo_);
        p->_sekmeye_git(QStringLiteral("Özet"));
        QCoreApplication::processEvents();
        ekran_goruntusu(&ev, QStringLiteral("sonuc_ozet"));
    }

    void denetim_sekmesi() {
        Ev ev;
        EkranSonuc* p = ev.panel;
        p->goster(kuralsiz_);
        QTreeWidgetItem* bas = ust_satir(p->agac_denetim, QStringLiteral("📊  İŞLENEN KAYITLAR"));
        QVERIFY(bas);
        QVERIFY(bas->text(1).contains(QStringLiteral(" · borç = alacak ")));
        QVERIFY(bas->childCount() > 0);
        QTreeWidgetItem* bek = ust_satir(p->agac_denetim, QStringLiteral("⚠  HİÇBİR HESABA ATILMAYANLAR"));
        QVERIFY(bek);
        QCOMPARE(bek->text(1), QStringLiteral("2 hareket · çıkış 210,27 TL — 329.01.9999 hesabına düşer; harekete tıklayınca "
                                              "Ekstre'de '—' olanlar açılır"));
        QCOMPARE(bek->childCount(), 2);
        p->_sekmeye_git(QStringLiteral("Denetim"));
        // The tab is set to Denetim beforehand, so that standing on Ekstre afterwards can only
        // come from the click. The filter there has to switch to the pending rows as well.
        p->_denetim_tiklandi(bek->child(0), 1);
        QCOMPARE(p->sekmeler->tabText(p->sekmeler->currentIndex()), QStringLiteral("Ekstre"));
        QCOMPARE(p->ekstre_kip->currentData().toString(), QStringLiteral("bekleyen"));

        // An account group of 250 movements; a voucher out of balance.
        auto S = std::make_shared<ba::AktarimSonucu>();
        S->firma = QStringLiteral("EL");
        S->banka_hesabi = {QStringLiteral("102.01"), QStringLiteral("BANKA")};
        S->varsayilan_hesap = {QStringLiteral("329.01"), QStringLiteral("GEÇİCİ")};
        // All 250 movements have different fingerprints but one account, so they form one group.
        // It lists 200 of them and one closing line for the other 50, hence 201 children.
        for (int i = 0; i < 250; ++i) S->ekstre_dokumu << satir(-1, QStringLiteral("770.01"), QStringLiteral("P%1").arg(i));
        S->toplam_borc = 250;
        // The totals are set by hand, apart from the rows. One kuruş of difference is enough to
        // turn the head into "≠" and red.
        S->toplam_alacak = 249.99;
        p->goster(S);
        bas = ust_satir(p->agac_denetim, QStringLiteral("📊  İŞLENEN KAYITLAR"));
        QVERIFY(bas->text(1).contains(QStringLiteral("borç 250,00 ≠ alacak 249,99 TL")));
        QCOMPARE(bas->foreground(1).color(), QColor(b::RENK_HATA));
        QCOMPARE(bas->childCount(), 1);
        QCOMPARE(bas->child(0)->childCount(), 201);
        QCOMPARE(bas->child(0)->child(200)->text(1), QStringLiteral("… 50 hareket daha — Ekstre sekmesinde"));

        // A saved summary without audit details: the one line.
        auto K = std::make_shared<ba::AktarimSonucu>();
        K->firma = QStringLiteral("EL");
        K->kayittan = true;
        p->goster(K);
        QCOMPARE(p->agac_denetim->topLevelItemCount(), 1);
        QCOMPARE(p->agac_denetim->topLevelItem(0)->text(0), QStringLiteral("Denetim ayrıntısı bulunamadı (rapor dosyası yok)"));

        QVERIFY(ev.ac());
        p->goster(kuralsiz_);
        p->_sekmeye_git(QStringLiteral("Denetim"));
        QCoreApplication::processEvents();
        ekran_goruntusu(&ev, QStringLiteral("sonuc_denetim"));
    }

    // The review findings, the failed and passed checks, a saved view whose report disagrees
    // with its record, and where a click on each kind of line leads.
    void denetim_bulgulari() {
        Ev ev;
        EkranSonuc* p = ev.panel;
        auto S = std::make_shared<ba::AktarimSonucu>();
        S->firma = QStringLiteral("EL");
        S->kayittan = true;
        // The record says no errors and no warnings, while the report's checks below hold one HATA
        // and one UYARI. That contradiction is what brings up the "AYRIŞIYOR" line, which quotes
        // the report's own counts and time.
        S->kayit_denetim = altyapi::Json{{"hata", 0}, {"uyari", 0}, {"tarih", "2026-06-30 10:00"}};
        S->kayit_rapor_zamani = QStringLiteral("30.06.2026 10:05");
        S->denetim = {{QStringLiteral("Denge"), QStringLiteral("OK"), QStringLiteral("tutuyor"), {}},
                      {QStringLiteral("Tarih"), QStringLiteral("UYARI"), QStringLiteral("1 uyumsuz"), {QStringLiteral("a")}},
                      {QStringLiteral("Tutar"), QStringLiteral("HATA"), QStringLiteral("2 uyumsuz"), {QStringLiteral("b"), QStringLiteral("c")}}};
        banka_aktarim::denetim::Bulgu u;
        u.seviye = QStringLiteral("UYARI");
        u.metin = QStringLiteral("Büyük tek hareket (eşik 50.000 TL) var");
        u.hedef = QStringLiteral("denetim");
        // Twelve details are given and ten are expected under the finding, which tests the limit.
        for (int i = 0; i < 12; ++i) u.satirlar << QStringLiteral("ayrıntı %1").arg(i);
        banka_aktarim::denetim::Bulgu ok;
        ok.seviye = QStringLiteral("OK");
        ok.metin = QStringLiteral("Dönem tam");
        S->gozden_gecirme = {u, ok};
        p->goster(S);
        QStringList ust;
        for (int i = 0; i < p->agac_denetim->topLevelItemCount(); ++i) ust << p->agac_denetim->topLevelItem(i)->text(0);
        // The whole list is compared, so the order counts too: report, disagreement, processed
        // records, review, then a head for each check that did not pass, and one common head at
        // the end for those that did.
        QCOMPARE(ust, (QStringList{QStringLiteral("📄  DENETİM RAPORUNDAN"), QStringLiteral("⚠  Rapor kayıtla AYRIŞIYOR"),
                                   QStringLiteral("📊  İŞLENEN KAYITLAR"), QStringLiteral("🔎  GÖZDEN GEÇİRME"),
                                   b::DURUM_ROZETI.value("UYARI") + QStringLiteral("  Tarih"),
                                   b::DURUM_ROZETI.value("HATA") + QStringLiteral("  Tutar"),
                                   QStringLiteral("✔  KONTROL AYRINTISI")}));
        QVERIFY(ust_satir(p->agac_denetim, "⚠  Rapor")->text(1).contains(QStringLiteral("rapor (30.06.2026 10:05): 1 hata · 1 uyarı")));
        // Errors open by themselves; warnings and passed checks stay folded.
        QVERIFY(ust_satir(p->agac_denetim, b::DURUM_ROZETI.value("HATA"))->isExpanded());
        QVERIFY(!ust_satir(p->agac_denetim, b::DURUM_ROZETI.value("UYARI"))->isExpanded());
        QTreeWidgetItem* temiz = ust_satir(p->agac_denetim, "✔  KONTROL AYRINTISI");
        QCOMPARE(temiz->childCount(), 1);
        QVERIFY(!temiz->isExpanded());

        QTreeWidgetItem* g = ust_satir(p->agac_denetim, "🔎  GÖZDEN GEÇİRME");
        QVERIFY(g->isExpanded());
        QVERIFY(g->text(1).startsWith(QStringLiteral("1 bulgu — ")));
        // Three children but "1 bulgu" in the head: the finding, the passed remark and the AI
        // line. Only the first counts as a finding.
        QCOMPARE(g->childCount(), 3);
        QTreeWidgetItem* bulgu = g->child(0);
        QCOMPARE(bulgu->text(1), QStringLiteral("• Büyük tek hareket var"));
        // The line drops the threshold remark, and the tooltip keeps the finding's full text.
        QCOMPARE(bulgu->toolTip(1), u.metin);
        QCOMPARE(bulgu->childCount(), 10);
        QCOMPARE(g->child(1)->text(1), QStringLiteral("✔ Dönem tam"));
        QCOMPARE(g->child(1)->foreground(1).color(), QColor(b::RENK_OK));
        QVERIFY(g->child(2)->text(1).startsWith(QStringLiteral("Yapay zekâ taraması: henüz çalıştırılmadı")));

        // "denetim" only opens and closes; the AI line leads to Özet; a finding of the
        // statement to Ekstre with every row.
        p->_sekmeye_git(QStringLiteral("Denetim"));
        QVERIFY(!bulgu->isExpanded());
        p->_denetim_tiklandi(bulgu, 1);
        QVERIFY(bulgu->isExpanded());
        p->_denetim_tiklandi(bulgu, 1);
        QVERIFY(!bulgu->isExpanded());
        QCOMPARE(p->sekmeler->tabText(p->sekmeler->currentIndex()), QStringLiteral("Denetim"));
        p->_denetim_tiklandi(g->child(2), 1);
        QCOMPARE(p->sekmeler->tabText(p->sekmeler->currentIndex()), QStringLiteral("Özet"));
        // This remark was given no hedef, and its click leads to the statement, unlike the finding
        // above whose "denetim" keeps the user on the tab.
        p->_denetim_tiklandi(g->child(1), 1);
        QCOMPARE(p->sekmeler->tabText(p->sekmeler->currentIndex()), QStringLiteral("Ekstre"));
    }

    void hesap_ozeti_sekmesi() {
        Ev ev;
        EkranSonuc* p = ev.panel;
        p->goster(demo_);
        QCOMPARE(p->tablo_ozet->rowCount(), int(demo_->hesap_ozeti.size()));
        QCOMPARE(p->tablo_ozet->item(0, 0)->text(), demo_->hesap_ozeti.first().kod);  // codes ascending
        const int banka = ozet_satiri(p, sn::BANKA_KODU);
        QVERIFY(banka >= 0);
        QVERIFY(p->tablo_ozet->item(banka, 0)->font().bold());
        // The note under the table belongs to recomputed figures, so it stays hidden as long as
        // the table shows the run's own summary.
        QVERIFY(p->ozet_notu->isHidden());
        QStringList kurallar;
        for (int i = 0; i < p->agac_kural_takip->topLevelItemCount(); ++i)
            kurallar << p->agac_kural_takip->topLevelItem(i)->text(0);
        QCOMPARE(kurallar.size(), 4);
        QVERIFY(kurallar.contains(QStringLiteral("K5  İçerir “ÜCRETİ, KOMİSYON, MASRAF” → 770.01 BANKA MASRAFLARI")));
        QVERIFY(p->kural_takip_baslik->text().startsWith(QStringLiteral("KURALLARA GÖRE HAREKETLER — 4 kural · ")));

        // The bank account's movement list: every movement but the skipped ones and 0,00.
        HareketDokumuDiyalogu* d = p->_hesap_detayi_ac(banka, 0, false);
        QVERIFY(d);
        int giren = 0;
        // The bank takes part in each movement that enters the voucher, so its list must be as
        // long as the number of rows fise_giren accepts; each true adds 1.
        for (const auto& s : demo_->ekstre_dokumu) giren += fise_giren(s);
        QCOMPARE(int(d->satirlar.size()), giren);
        d->resize(1180, 660);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QCoreApplication::processEvents();
        ekran_goruntusu(d, QStringLiteral("hareket_dokumu"));
        // "Ekstre sekmesinde göster": the row selected in the statement table.
        d->_ekstrede_goster(3);
        QCOMPARE(p->sekmeler->tabText(p->sekmeler->currentIndex()), QStringLiteral("Ekstre"));
        // Window row 3 is turned into its listing index through satirlar before the statement row
        // is selected. The window is still read here, so it may be closed only afterwards; don't
        // use d after _detay_kapat.
        QCOMPARE(p->_ekstre_secili(), QList<int>{d->satirlar[3]});
        p->_detay_kapat();
        QVERIFY(!p->_detay_penceresi);

        // Deciding a pending row and saving: recomputed from the screen.
        p->goster(kuralsiz_);
        int r = -1;
        // Any pending row with a fingerprint will do, and the loop keeps the last. The decision
        // goes by fingerprint, so it reaches both charges.
        for (int i = 0; i < kuralsiz_->ekstre_dokumu.size(); ++i)
            if (kuralsiz_->ekstre_dokumu[i].bekleyen && !kuralsiz_->ekstre_dokumu[i].pi.isEmpty()) r = i;
        QVERIFY(r >= 0);
        // With the charge rule gone 770.01 may have no row yet. The helper then gives -1, which is
        // raised to 0 so that the later sum starts from the right figure.
        const double once = std::max(0.0, ozet_degeri(p, QStringLiteral("770.01"), 2));
        p->_sekmeye_git(QStringLiteral("Ekstre"));
        p->_ekstre_pi_karari(kuralsiz_->ekstre_dokumu[r].pi, QStringLiteral("770.01"), QStringLiteral("BANKA MASRAFLARI"));
        QVERIFY(p->_ekstre_kaydet());
        QVERIFY(!p->ozet_notu->isHidden());
        QVERIFY(p->ozet_notu->text().startsWith(QStringLiteral("⟳ EKRANDAKİ KARARLARDAN tazelendi")));
        // With both movements decided nothing is left for the temporary account, so its row
        // disappears instead of staying at zero. The full 210,27 moves to the debit side of
        // 770.01, as money out does.
        QCOMPARE(ozet_satiri(p, QStringLiteral("329.01.9999")), -1);
        QCOMPARE(ozet_degeri(p, QStringLiteral("770.01"), 2), once + 210.27);

        QVERIFY(ev.ac());
        p->_sekmeye_git(QStringLiteral("Hesap Özeti"));
        QCoreApplication::processEvents();
        ekran_goruntusu(&ev, QStringLiteral("sonuc_hesap_ozeti"));
    }
};

// Gives the tests a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TstEkranSonucOzet)
#include "tst_ekran_sonuc_ozet.moc"
