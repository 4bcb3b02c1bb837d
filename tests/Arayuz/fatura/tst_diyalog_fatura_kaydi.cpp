// The accounting record window over hand-made legs: the texts of a leg without a window (account
// cells of plain and bulk legs, leg names, tips, status), then the window offscreen: read-only
// mode, picks by click and double click, refills, failed and successful answers, the remainder
// row and the rule button.
#include "Arayuz/fatura/diyalog_fatura_kaydi.h"
#include "Arayuz/ortak/bicim.h"
#include "ekran_goruntusu.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

using namespace arayuz::diyalog_fatura_kaydi;
using altyapi::Json;

namespace {

// Builds the leg of a single invoice. An empty code means the account is missing, so name and
// source stay empty too. A leg without a rate has no value in oran, which differs from a rate of
// 0.0.
KayitBacagi bacak(const QString& rol, const QString& kod, double borc, double alacak, std::optional<double> oran = {}) {
    KayitBacagi b;
    b.rol = rol;
    b.kod = kod;
    b.ad = kod.isEmpty() ? QString() : QStringLiteral("HESAP ") + kod;
    b.borc = borc;
    b.alacak = alacak;
    b.oran = oran;
    b.kaynak = kod.isEmpty() ? QString() : QStringLiteral("kural #1");
    return b;
}

// Builds a leg summed over several invoices. The map gives for each account code its name and
// number of invoices, and eksik counts those without an account. In every fixture the map's counts
// plus eksik make adet, as in 3 + 2 = 5. The amount is a fixed debit of 100, even for a total leg.
KayitBacagi toplu(const QString& rol, const QMap<QString, QPair<QString, int>>& kodlar, int adet, int eksik,
                  std::optional<double> oran = {}) {
    KayitBacagi b;
    b.rol = rol;
    b.oran = oran;
    b.kodlar = kodlar;
    b.adet = adet;
    b.eksik = eksik;
    b.borc = 100;
    return b;
}

// A purchase: base, two VAT legs, total; the total's account missing.
QList<KayitBacagi> alis() {
    // Debits of 150 + 10 + 20 meet the credit of 180. The tests address legs by row: 0 is the
    // base, 1 and 2 the VAT legs, 3 the total without an account.
    return {bacak("matrah", "770.01", 150, 0), bacak("kdv", "191.01", 10, 0, 10.0), bacak("kdv", "191.02", 20, 0, 20.0),
            bacak("toplam", "", 0, 180)};
}

const Json KAYIT{{"fatura_no", "GIB2026000000123"}, {"unvan", "ALFA LTD"}, {"tarih", "05.09.2026"}, {"toplam", 180}};

} // namespace

class TstDiyalogFaturaKaydi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Applied before any window is built, since the ground colour test compares rendered pixels.
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }

    void hesap_hucreleri_data() {
        QTest::addColumn<int>("durum");
        QTest::addColumn<bool>("secilebilir");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("eksik");
        // The first value is an index into the list built in hesap_hucreleri(), so the rows and
        // that list must keep the same order.
        QTest::newRow("düz") << 0 << true << "770.01" << "HESAP 770.01" << false;
        // The same leg without an account invites a pick when picking is possible and shows a bare
        // dash when it is not.
        QTest::newRow("düz eksik, seçilebilir") << 1 << true << "— seçin" << "hesap yok" << true;
        QTest::newRow("düz eksik, salt okunur") << 1 << false << "—" << "hesap yok" << true;
        QTest::newRow("toplu hesapsız") << 2 << true << "— seçin" << "hesap yok" << true;
        QTest::newRow("toplu tek hesap") << 3 << true << "770.01" << "GİDER" << false;
        // Of 5 invoices 3 use 770.01 and 2 have no account. A single account is still named, with
        // the gap counted after it, and the leg counts as incomplete.
        QTest::newRow("toplu tek hesap, eksikli") << 4 << true << "770.01 · 2 eksik" << "GİDER" << true;
        // The names come in the order of the codes, because QMap sorts its keys: MAL of 153.01
        // precedes GİDER of 770.01, although the map is written the other way round.
        QTest::newRow("toplu iki hesap, eksikli") << 5 << true << "farklı (2 hesap) · 1 eksik" << "MAL; GİDER" << true;
        QTest::newRow("toplu iki hesap") << 6 << true << "farklı (2 hesap)" << "MAL; GİDER" << false;
    }
    void hesap_hucreleri() {
        QFETCH(int, durum);
        QFETCH(bool, secilebilir);
        const QMap<QString, QPair<QString, int>> bir{{"770.01", {"GİDER", 3}}};
        const QMap<QString, QPair<QString, int>> iki{{"770.01", {"GİDER", 3}}, {"153.01", {"MAL", 1}}};
        const QList<KayitBacagi> l{bacak("matrah", "770.01", 1, 0), bacak("matrah", "", 1, 0), toplu("matrah", {}, 2, 2),
                                   toplu("matrah", bir, 3, 0),      toplu("matrah", bir, 5, 2), toplu("matrah", iki, 5, 1),
                                   toplu("matrah", iki, 4, 0)};
        // The full qualification is needed: inside the class the plain name finds the test method
        // and hides the function under test.
        const HesapHucreleri h = arayuz::diyalog_fatura_kaydi::hesap_hucreleri(l[durum], secilebilir);
        QTEST(h.kod, "kod");
        QTEST(h.ad, "ad");
        QTEST(h.eksik, "eksik");
    }

    void metinler() {
        QCOMPARE(bacak_adi(bacak("kdv", "191", 1, 0, 20.0)), QStringLiteral("KDV %20"));
        // A rate of 0.0 is a real rate and gets its own wording, while the total leg below has no
        // rate and shows none.
        QCOMPARE(bacak_adi(bacak("matrah", "", 1, 0, 0.0)), QStringLiteral("Matrah %0 (KDV'siz)"));
        QCOMPARE(bacak_adi(bacak("toplam", "", 0, 1)), QStringLiteral("Toplam tutar (cari)"));
        QCOMPARE(bacak_adi(toplu("kdv", {}, 4, 4, 10.0)), QStringLiteral("KDV %10 · 4 fatura"));
        QVERIFY(varsayilan_ipucu(bacak("tevkifat", "", 0, 1), true).startsWith("Tıklayın: 360 tevkifat hesabını seçin"));
        // The flag alone does not add the HEPSİNE sentence: this plain leg passes true and lacks
        // it, while the bulk VAT leg further down passes true and ends with it.
        QVERIFY(!varsayilan_ipucu(bacak("tevkifat", "", 0, 1), true).contains("HEPSİNE"));
        QVERIFY(varsayilan_ipucu(bacak("matrah", "", 0, 1), false).endsWith("(altta: nereye uygulanacağı)."));
        // A bulk VAT leg with two accounts and one invoice without.
        const KayitBacagi b = toplu("kdv", {{"191.01", {"İND KDV", 2}}, {"191.02", {"İND KDV 2", 1}}}, 4, 1, 20.0);
        // The breakdown covers all 4 invoices: 2 and 1 on the two accounts and 1 without any. A
        // blank line separates it from the general tip.
        QCOMPARE(satir_ipucu(b, true, varsayilan_ipucu(b, true)),
                 QStringLiteral("191.01 İND KDV — 2 fatura\n191.02 İND KDV 2 — 1 fatura\nhesap yok — 1 fatura\n\n") +
                     varsayilan_ipucu(b, true));
        QVERIFY(varsayilan_ipucu(b, true).endsWith(" İşaretli faturaların HEPSİNE uygulanır (altta seçtiğiniz kapsamla)."));
        // Without picking, the tip must point to another way to set the account; a leg that has
        // one needs no tip at all.
        QCOMPARE(satir_ipucu(bacak("matrah", "", 1, 0), false, {}),
                 QStringLiteral("Bu bacağın hesabı yok — 'Gelişmiş Kural…' ya da listedeki eşleme panelinden seçin."));
        QCOMPARE(satir_ipucu(bacak("matrah", "770", 1, 0), false, {}), QString());
        // No legs at all is a failure even with an empty problem list, so the leg count is needed
        // beside the problems.
        QCOMPARE(durum_metni(0, {}, false), std::make_pair(QString("Bu faturanın kaydı kurulamadı."), QString("uyari")));
        QCOMPARE(durum_metni(2, {"A yok.", "B yok."}, false), std::make_pair(QString("• A yok.\n• B yok."), QString("uyari")));
        QCOMPARE(durum_metni(2, {}, false).first, QStringLiteral("✔ Kayıt tam — borç = alacak; fişe bu satırlarla girer."));
        QCOMPARE(durum_metni(2, {}, true).first,
                 QStringLiteral("✔ Kayıtlar tam — borç = alacak; işaretli faturalar fişe bu satırlarla girer."));
        QCOMPARE(durum_metni(2, {}, true, "tamam").second, QStringLiteral("basari"));
    }

    void salt_okunur() {
        // No picker is passed, which makes the window read-only: scope and remainder are hidden,
        // the missing code is a dash and bacak_sec() refuses.
        FaturaKaydiDiyalogu d(KAYIT, alis(), {"Cari hesabı yok."});
        QCOMPARE(d.windowTitle(), QStringLiteral("Muhasebe kaydı — GIB2026000000123"));
        QCOMPARE(d.kunye_etiketi->text(), QStringLiteral("ALFA LTD · 05.09.2026 · 180,00 TL"));
        // isVisibleTo() tells whether the child would show together with its window, so it works
        // before show().
        QVERIFY(!d.kapsam_etiketi->isVisibleTo(&d));
        QVERIFY(!d.kalan_satiri->isVisibleTo(&d));
        // Four legs plus the TOPLAM line, which is row 4.
        QCOMPARE(d.tablo->rowCount(), 5);
        QCOMPARE(d.tablo->item(3, 0)->text(), QStringLiteral("—"));
        // The leg without an account is marked by its background.
        QCOMPARE(d.tablo->item(3, 0)->background().color(), QColor("#fdf0d5"));
        QCOMPARE(d.tablo->item(4, 2)->text(), QStringLiteral("TOPLAM"));
        QCOMPARE(d.tablo->item(4, 3)->text(), QStringLiteral("180,00"));
        QCOMPARE(d.tablo->item(4, 4)->text(), QStringLiteral("180,00"));
        // A zero amount is left blank instead of being shown as 0,00.
        QCOMPARE(d.tablo->item(0, 4)->text(), QString());
        QCOMPARE(d.durum->text(), QStringLiteral("• Cari hesabı yok."));
        QCOMPARE(d.durum->objectName(), QStringLiteral("uyari"));
        QVERIFY(!d.bacak_sec(0));
        // The spy must exist before the click, because finished() is emitted during it.
        QSignalSpy bitti(&d, &QDialog::finished);
        d.show();
        // The button closes the window with its own result code, by which a caller can tell this
        // from a plain close.
        d.kural_dugme->click();
        QCOMPARE(bitti.size(), 1);
        QCOMPARE(d.result(), KURAL_YAP);
    }

    // The notes under the table lie on the window's ground: below a one-line status the area
    // shows no band of another colour.
    void not_alani_zemini() {
        // A single short problem keeps the status to one line, so that empty ground remains below
        // it in the notes area.
        FaturaKaydiDiyalogu d(KAYIT, alis(), {"Cari hesabı yok."});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QImage r = d.grab().toImage();
        // Two pixels above the lower edge of the notes area, in window coordinates because the
        // whole window is grabbed.
        const QPoint bos = d.not_alani->mapTo(&d, QPoint(d.not_alani->width() / 2, d.not_alani->height() - 2));
        // Guards the sample itself: if the status reached this point, the test would compare text
        // or label ground instead of the empty area.
        QVERIFY2(bos.y() > d.durum->mapTo(&d, QPoint(0, d.durum->height())).y(), "durum satırı alanı dolduruyor");
        // The reference pixel lies at the same height, halfway between the window's left edge and
        // the notes area.
        const QPoint zemin(d.not_alani->mapTo(&d, QPoint(0, 0)).x() / 2, bos.y());
        QCOMPARE(r.pixelColor(bos), r.pixelColor(zemin));
    }

    void secim() {
        // The picker lambda refers to these three variables, so they are declared before the
        // window. Changing cevap between clicks scripts the next answer; it starts empty, which
        // stands for a cancelled pick.
        QList<std::pair<QString, std::optional<double>>> cagrilar;
        std::optional<SeciciSonucu> cevap;
        QString kapsam;
        FaturaKaydiDiyalogu d(
            KAYIT, alis(), {}, nullptr,
            [&](const QString& rol, const std::optional<double>& oran, const QString& k, QWidget*) {
                cagrilar.append({rol, oran});
                kapsam = k;
                return cevap;
            },
            {{"fatura", "Yalnız bu faturaya", ""}, {"cari", "Bu carinin", ""}, {"kosul", "Belge ön eki GIB", ""}}, "cari",
            "kdv");
        d.resize(900, 480);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(d.kapsam_etiketi->isVisible());
        QCOMPARE(d.kapsam(), QStringLiteral("cari"));
        // The last constructor argument names a role, not a row. Two legs have the role kdv and
        // the first one wins.
        QCOMPARE(d.tablo->currentRow(), 1);  // the first VAT leg
        QCOMPARE(d.tablo->item(3, 0)->text(), QStringLiteral("— seçin"));
        const auto tikla = [&](int r, int c, bool cift = false) {
            // Mouse events go to the viewport, and visualItemRect() gives the cell in the
            // viewport's coordinates. The window therefore has to be laid out and exposed before
            // any click.
            const QRect k = d.tablo->visualItemRect(d.tablo->item(r, c));
            if (cift) {
                // A press and release first, as a real double click begins.
                QTest::mouseClick(d.tablo->viewport(), Qt::LeftButton, {}, k.center());
                QTest::mouseDClick(d.tablo->viewport(), Qt::LeftButton, {}, k.center());
            }
            else
                QTest::mouseClick(d.tablo->viewport(), Qt::LeftButton, {}, k.center());
        };
        // The total row never calls; a single click on the leg name, debit or source neither.
        tikla(4, 0);
        tikla(0, 2);
        tikla(0, 3);
        tikla(0, 5);
        QCOMPARE(cagrilar.size(), 0);
        // A click on the code or the name picks; cancelled: nothing.
        tikla(0, 1);
        // One call in total also proves that the four clicks before were ignored. The chosen scope
        // is handed over together with the leg's role and rate.
        QCOMPARE(cagrilar.size(), 1);
        QCOMPARE(cagrilar[0].first, QStringLiteral("matrah"));
        QCOMPARE(kapsam, QStringLiteral("cari"));
        QVERIFY(d.sonuc->isHidden());
        // A failed write: the table stays, the bare message amber.
        cevap = SeciciSonucu{std::nullopt, {}, "Hesap yazılamadı: disk dolu", false};
        // The debit column ignores a single click but accepts a double one. The helper sends both,
        // so exactly one new call is expected.
        tikla(2, 3, true);
        QCOMPARE(cagrilar.size(), 2);
        // Both VAT legs share a role; the rate of 20 is what tells the picker which one was meant.
        QCOMPARE(cagrilar[1], std::make_pair(QString("kdv"), std::optional<double>(20.0)));
        QCOMPARE(d.tablo->item(3, 0)->text(), QStringLiteral("— seçin"));
        QCOMPARE(d.sonuc->text(), QStringLiteral("Hesap yazılamadı: disk dolu"));
        QCOMPARE(d.sonuc->objectName(), QStringLiteral("uyari"));
        QVERIFY(d.sonuc->isVisible());
        // Success on the second VAT leg: the table refilled, the first VAT leg selected, "✔ ".
        QList<KayitBacagi> yeni = alis();
        yeni[3].kod = "320.01";
        yeni[3].ad = "SATICI";
        // Unlike the failed answer, this one carries legs, and its last field is empty instead of
        // false. The message is then shown as a success with the check mark.
        cevap = SeciciSonucu{yeni, {}, "Hesap yazıldı.", std::nullopt};
        // Moves the selection off row 1, where the window opened. The click then goes to row 2, so
        // row 1 afterwards can only come from the refill, which selects the first leg of the
        // clicked role.
        d.tablo->setCurrentCell(0, 0);
        tikla(2, 0);
        QCOMPARE(d.tablo->item(3, 0)->text(), QStringLiteral("320.01"));
        QCOMPARE(d.tablo->currentRow(), 1);
        QCOMPARE(d.sonuc->text(), QStringLiteral("✔ Hesap yazıldı."));
        QCOMPARE(d.sonuc->objectName(), QStringLiteral("basari"));
        // The answer's problem list is empty, and that makes the status report a complete record.
        QCOMPARE(d.durum->text(), QStringLiteral("✔ Kayıt tam — borç = alacak; fişe bu satırlarla girer."));
        ekran_goruntusu(&d, "diyalog_fatura_kaydi_tekli");
        // No legs, no problems.
        cevap = SeciciSonucu{QList<KayitBacagi>{}, {}, {}, true};
        d.bacak_sec(0);
        QCOMPARE(d.durum->text(), QStringLiteral("Bu faturanın kaydı kurulamadı."));
    }

    void kalan_ve_toplu() {
        const QList<KayitBacagi> l{toplu("matrah", {{"770.01", {"GİDER", 2}}, {"153.01", {"MAL", 1}}}, 4, 1),
                                   toplu("kdv", {{"191.01", {"İND KDV", 4}}}, 4, 0, 20.0),
                                   toplu("toplam", {{"320.01", {"SATICI", 4}}}, 4, 0)};
        // Below a kuruş the remainder row stays hidden.
        {
            // A remainder of 0.004 is below 0.01, so the row stays hidden even though a handler
            // for it is passed.
            FaturaKaydiDiyalogu d(Json::object(), l, {}, nullptr, [](auto&&...) { return std::optional<SeciciSonucu>(); }, {},
                                  {}, {}, "4 fatura", "künye", true, {}, {}, {}, {}, QPair<double, QString>(0.004, "matrah0"),
                                  [](auto&&...) { return std::optional<SeciciSonucu>(); });
            QVERIFY(!d.kalan_satiri->isVisibleTo(&d));
        }
        // Collects the calls of the remainder handler and must outlive the window that holds it.
        QStringList turler;
        FaturaKaydiDiyalogu d(Json::object(), l, {}, nullptr, [](auto&&...) { return std::optional<SeciciSonucu>(); }, {}, {}, {},
                              "İşaretli 4 fatura", "4 fatura · 3 cari", true, {}, {}, {}, {},
                              QPair<double, QString>(12.5, QString()), [&](const QString& tur, const QString&, QWidget*) {
                                  turler << tur;
                                  return std::optional<SeciciSonucu>(SeciciSonucu{std::nullopt, {}, "Tür yazıldı.", true});
                              });
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(d.kalan_satiri->isVisible());
        QCOMPARE(d.kalan_etiketi->text(), QStringLiteral("KDV'siz kalan tutar 12,50 TL:"));
        QCOMPARE(d.kalan_kutusu->currentText(), QStringLiteral("— faturalarda farklı —"));
        // Six kinds plus the entry for differing invoices, which is there because the remainder
        // comes with an empty kind.
        QCOMPARE(d.kalan_kutusu->count(), 7);
        QCOMPARE(d.tablo->item(0, 0)->text(), QStringLiteral("farklı (2 hesap) · 1 eksik"));
        // One of the four invoices has no account, and that is enough to mark the whole row in all
        // six columns.
        for (int c = 0; c < 6; ++c) QCOMPARE(d.tablo->item(0, c)->background().color(), QColor("#fdf0d5"));
        QCOMPARE(d.tablo->item(0, 2)->text(), QStringLiteral("Matrah · 4 fatura"));
        QVERIFY(d.tablo->item(1, 0)->toolTip().endsWith("HEPSİNE uygulanır (altta seçtiğiniz kapsamla)."));
        // The code column holds its widest cell whole ("farklı (2 hesap) · 1 eksik").
        QVERIFY(d.tablo->columnWidth(0) >= d.tablo->sizeHintForIndex(d.tablo->model()->index(0, 0)).width());
        ekran_goruntusu(&d, "diyalog_fatura_kaydi_toplu");
        // Called directly in place of a choice in the box.
        d.kalan_sec("konaklama");
        // Exactly one entry: rebuilding the box and selecting the new kind must not call the
        // handler again.
        QCOMPARE(turler, QStringList{"konaklama"});
        // Once a kind is chosen the entry for differing invoices is gone, leaving the six real
        // ones.
        QCOMPARE(d.kalan_kutusu->count(), 6);
        QCOMPARE(d.kalan_kutusu->currentData().toString(), QStringLiteral("konaklama"));
        // The answer has no legs but reports success, so the message gets its check mark while the
        // table is left as it was.
        QCOMPARE(d.sonuc->text(), QStringLiteral("✔ Tür yazıldı."));
        QCOMPARE(d.durum->text(), QStringLiteral("✔ Kayıtlar tam — borç = alacak; işaretli faturalar fişe bu satırlarla girer."));
    }

    // On a small screen the bulk window fits in 90 % of it and, with a long list of problems,
    // its table still shows every leg and the TOPLAM line; the problems scroll.
    void kucuk_ekran() {
        const QRect a = QApplication::primaryScreen()->availableGeometry();
        QStringList sorunlar;
        // Eleven long sentences make the notes taller than their area, which the scroll check at
        // the end needs.
        for (int i = 1; i <= 11; ++i)
            sorunlar << QStringLiteral("%1. faturanın carisi için hesap yok — ünvanı ve VKN'si ile kural yazın.").arg(i);
        const QList<KayitBacagi> l{toplu("matrah", {{"770.01", {"GİDER", 2}}, {"153.01", {"MAL", 1}}}, 4, 1),
                                   toplu("kdv", {{"191.01", {"İND KDV", 4}}}, 4, 0, 20.0),
                                   toplu("toplam", {{"320.01", {"SATICI", 4}}}, 4, 0)};
        FaturaKaydiDiyalogu d(Json::object(), l, sorunlar, nullptr, [](auto&&...) { return std::optional<SeciciSonucu>(); },
                              {}, {}, {}, "İşaretli 4 fatura", "4 fatura · 3 cari", true);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The minimum size hint is checked as well, since a layout needing more than 90 % could
        // widen the window later.
        QVERIFY2(d.width() <= a.width() * 0.9 && d.minimumSizeHint().width() <= a.width() * 0.9,
                 qPrintable(QStringLiteral("%1 / %2 of %3").arg(d.width()).arg(d.minimumSizeHint().width()).arg(a.width())));
        QVERIFY(d.height() <= a.height());
        const int son = d.tablo->rowCount() - 1;
        QCOMPARE(d.tablo->item(son, 2)->text(), QStringLiteral("TOPLAM"));
        // Top and bottom of the last row must both lie inside the viewport, so a half-cut TOPLAM
        // line fails. The check is retried because the layout may settle only after further
        // events.
        QTRY_VERIFY(d.tablo->rowViewportPosition(son) >= 0 &&
                    d.tablo->rowViewportPosition(son) + d.tablo->rowHeight(son) <= d.tablo->viewport()->height());
        // The last problem is still in the label: the text is kept whole and only scrolled.
        QVERIFY(d.durum->text().contains(sorunlar.last()));
        // A maximum above zero means that the content is taller than the area and can be scrolled.
        QTRY_VERIFY(d.not_alani->verticalScrollBar()->maximum() > 0);
        ekran_goruntusu(&d, "diyalog_fatura_kaydi_kucuk_ekran");
    }
};

QTEST_MAIN(TstDiyalogFaturaKaydi)
#include "tst_diyalog_fatura_kaydi.moc"
