// The company cleanup: the boxes' state as a function of the counts and the user's ticks
// (forced layers, their tooltips, the totals, the empty company), then the dialog on the
// sample company: Enter presses "Vazgeç", the question can be refused, and a deletion returns
// the reset's result.
#include "Arayuz/firma/diyalog_temizlik.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"
#include "yerlesim_denetimi.h"
#include "Arayuz/ortak/bicim.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::diyalog_temizlik;
namespace sf = cekirdek::sifirla;

namespace {

// Builds a layer's count by hand, so the cases in secim() need no files on disk. A layer whose
// dosya and kayit are both 0 is the "empty" case; ayrinti is the text that later turns up in the
// tooltip.
sf::Sayim sayim(int dosya, int kayit = 0, const QString& ayrinti = QStringLiteral("ayrıntı")) {
    sf::Sayim s;
    s.dosya = dosya;
    s.kayit = kayit;
    s.ayrinti = ayrinti;
    return s;
}

// Produced files empty; the others hold something.
Sayimlar ornek() {
    // The order matters: secim() replaces the first pair by index to fill the produced files. The
    // log layer has zero counts but the detail "okunamadı", which shows that the detail reaches
    // the tooltip even on an empty layer.
    return {{sf::URETILEN, sayim(0, 0, QStringLiteral("0 fiş/şablon · 0 rapor"))},
            {sf::HAFIZA, sayim(0, 4)},
            {sf::HAVUZ, sayim(2, 3)},
            {sf::GIRDI, sayim(5)},
            {sf::ISLEM_DEFTERI, sayim(0, 0, QStringLiteral("okunamadı"))}};
}

// The result refers into S.kutular, so it must be read before S is assigned again. An unknown key
// yields a static default-built state instead of a dangling reference, and the checks then fail on
// its contents.
const KutuDurumu& kutu(const SecimDurumu& S, const QString& a) {
    for (const KutuDurumu& k : S.kutular)
        if (k.anahtar == a) return k;
    static const KutuDurumu yok;
    return yok;
}

} // namespace

// One PencereKoku serves the whole run, so the tests that create a company each use their own name
// (BOS, DEMO, RESIM, KISA). HIC_YOK must stay uncreated, because eksik_klasor() depends on its
// absence.
class TstDiyalogTemizlik : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;

private Q_SLOTS:
    void initTestCase() { kok_ = std::make_unique<PencereKoku>(); }
    // Qt Test runs this after each test function, so a message box that no test had prepared an
    // answer for fails that very function, with the unanswered boxes listed in the message.
    void cleanup() { QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u','))); }
    void cleanupTestCase() { kok_.reset(); }

    void secim() {
        const QString dizin = QStringLiteral("/yedek/Silinenler");
        SecimDurumu S = secim_durumu(ornek(), {}, dizin);
        QCOMPARE(S.durum, QStringLiteral("Silinecek katmanları işaretleyin."));
        QVERIFY(!S.temizlenebilir);
        QVERIFY(!kutu(S, sf::URETILEN).etkin);
        QCOMPARE(kutu(S, sf::URETILEN).metin, QStringLiteral("Üretilen dosyalar  —  boş"));
        QCOMPARE(kutu(S, sf::ISLEM_DEFTERI).ipucu, QStringLiteral("okunamadı"));
        QVERIFY(kutu(S, sf::GIRDI).etkin && !kutu(S, sf::GIRDI).isaretli);

        // The inputs force the (empty) produced files: ticked, locked, "(zorunlu)".
        S = secim_durumu(ornek(), {sf::GIRDI}, dizin);
        // This reference is used up to the next assignment of S and not after it, since that
        // assignment replaces the list it points into.
        const KutuDurumu& u = kutu(S, sf::URETILEN);
        QVERIFY(u.zorunlu && u.isaretli && !u.etkin);
        QCOMPARE(u.metin, QStringLiteral("Üretilen dosyalar  —  boş   (zorunlu)"));
        // The tooltip joins two sources: the name of the layer that forces this one, then the
        // detail text given in ornek().
        QCOMPARE(u.ipucu, QStringLiteral("Yüklenen ekstreler ve muavinler seçiliyken bu katman da silinmek zorunda: 0 "
                                         "fiş/şablon · 0 rapor"));
        // The scope holds the forced layer although the user ticked the inputs alone. The totals
        // below run over both: 0 + 5 files and 0 + 0 records.
        QCOMPARE(S.kapsam, (QStringList{sf::URETILEN, sf::GIRDI}));
        QCOMPARE(S.durum, QStringLiteral("5 dosya ve 0 kayıt silinecek. Önce güvenlik kopyası alınır: /yedek/Silinenler"));
        QVERIFY(S.temizlenebilir);

        // With the pools too the tooltip names the inputs, then the pools (key order).
        S = secim_durumu(ornek(), {sf::HAVUZ, sf::GIRDI}, dizin);
        QVERIFY(kutu(S, sf::URETILEN).ipucu.startsWith(
            QStringLiteral("Yüklenen ekstreler ve muavinler, Kayıt havuzları seçiliyken")));
        // Inputs 5 + pools 2 + produced 0 files gives 7; the records come from the pools alone, 3.
        // The 4 records of the unticked HAFIZA layer stay out.
        QCOMPARE(S.dosya, 7);
        QCOMPARE(S.kayit, 3);

        // Produced files ticked by the user stay the user's own.
        Sayimlar dolu = ornek();
        // Index 0 is the produced files in ornek(). With 3 files the layer is no longer empty, so
        // the user may tick it himself.
        dolu[0].second = sayim(3);
        S = secim_durumu(dolu, {sf::URETILEN, sf::GIRDI}, dizin);
        // The user's own tick takes precedence over the forcing by the inputs: the box is not
        // marked as forced and can still be unticked.
        QVERIFY(!kutu(S, sf::URETILEN).zorunlu && kutu(S, sf::URETILEN).etkin && kutu(S, sf::URETILEN).isaretli);
        // Nothing forces it any more: unticked and enabled again.
        S = secim_durumu(dolu, {}, dizin);
        QVERIFY(!kutu(S, sf::URETILEN).isaretli && kutu(S, sf::URETILEN).etkin);
    }

    void bos_firma() {
        cekirdek::firma::firma_olustur(QStringLiteral("BOS"));
        TemizlikDiyalogu d(QStringLiteral("BOS"));
        for (QCheckBox* c : d.kutular) QVERIFY(!c->isEnabled() && !c->isChecked());
        // Selecting everything must pass over the disabled boxes. Otherwise an empty company would
        // end up with ticked layers and an enabled delete button.
        d._hepsini_sec();
        for (QCheckBox* c : d.kutular) QVERIFY(!c->isEnabled() && !c->isChecked());
        QCOMPARE(d.durum->text(), QStringLiteral("Silinecek katmanları işaretleyin."));
        QVERIFY(!d.dugme_temizle->isEnabled());
    }

    void eksik_klasor() {
        bool atti = false;
        try {
            // The constructor itself has to throw for a missing company folder, so nothing but the
            // construction stands in the block; the flag is checked after the handler.
            TemizlikDiyalogu d(QStringLiteral("HIC_YOK"));
        } catch (const std::exception&) {
            atti = true;
        }
        QVERIFY(atti);
    }

    // On the sample company: Enter presses "Vazgeç"; refusing the question deletes nothing;
    // the deletion closes with the result.
    void temizle() {
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku(), QStringLiteral("DEMO")).kuruldu);
        const QString ekstre = cekirdek::firma::firma_dizini(QStringLiteral("DEMO")) + QStringLiteral("/Banka_Ekstresi");
        TemizlikDiyalogu d(QStringLiteral("DEMO"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // click() behaves like the user's own click and emits clicked as well as toggled, whereas
        // setChecked() would emit toggled alone.
        d.kutular.value(sf::GIRDI)->click();
        QVERIFY(d.kutular.value(sf::URETILEN)->isChecked());
        QVERIFY(d.kutular.value(sf::URETILEN)->text().endsWith(QStringLiteral("(zorunlu)")));
        QVERIFY(d.dugme_temizle->isEnabled());
        QVERIFY(d.dugme_vazgec->isDefault());
        // In a QDialog an autoDefault button becomes the default one as soon as it gets the focus.
        // With it left on, Enter could start the deletion after the user had tabbed to this
        // button.
        QVERIFY(!d.dugme_temizle->isDefault() && !d.dugme_temizle->autoDefault());

        // The question refused with Enter: nothing deleted, the dialog stays open.
        auto soru = kutuyu_yanitla::tus(Qt::Key_Return);
        QVERIFY(!d.temizle());
        QVERIFY(soru->goruldu);
        QCOMPARE(soru->baslik, QStringLiteral("Firma verisini temizle"));
        QCOMPARE(soru->varsayilan, QStringLiteral("Vazgeç"));
        QVERIFY(soru->ayrinti.startsWith(QStringLiteral("• Üretilen dosyalar (")));
        QVERIFY(d.isVisible());
        QVERIFY(!d.sonuc);
        // QDir::isEmpty() is also true for a folder that does not exist, so this check catches a
        // removed folder as well as an emptied one.
        QVERIFY(!QDir(ekstre).isEmpty());

        // Enter in the dialog itself presses "Vazgeç".
        d.kutular.value(sf::GIRDI)->setFocus();
        // A check box does not use the Return key, so the event goes up to the dialog, which
        // clicks its default button.
        QTest::keyClick(d.kutular.value(sf::GIRDI), Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!d.isVisible());
        QVERIFY(!d.sonuc);

        // The first dialog has been rejected, so the accepting path starts from a new one. It is
        // never shown: temizle() is called directly and its question is answered by the prepared
        // click.
        TemizlikDiyalogu e(QStringLiteral("DEMO"));
        e.kutular.value(sf::GIRDI)->click();
        auto sil = kutuyu_yanitla::dugme(QStringLiteral("Kalıcı Olarak Sil"));
        QVERIFY(e.temizle());
        QVERIFY(sil->goruldu);
        QCOMPARE(e.result(), int(QDialog::Accepted));
        QVERIFY(e.sonuc);
        QVERIFY(e.sonuc->katmanlar.contains(sf::GIRDI));
        QVERIFY(e.sonuc->ozet().startsWith(QStringLiteral("DEMO temizlendi (")));
    }

    void goruntu() {
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku(), QStringLiteral("RESIM")).kuruldu);
        TemizlikDiyalogu d(QStringLiteral("RESIM"));
        // The click comes before show() so that the picture contains a forced layer with its
        // longer text.
        d.kutular.value(sf::GIRDI)->click();
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCoreApplication::processEvents();
        ekran_goruntusu(&d, QStringLiteral("diyalog_temizlik"));
        for (QLabel* l : d.findChildren<QLabel*>())
            if (l->isVisible() && l->wordWrap()) QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(l->text()));
        d.reject();
    }

    // On a screen shorter than the layers need, the dialog stays within 90 % of it, its body
    // scrolls and both buttons stay on screen.
    void kisa_ekran() {
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku(), QStringLiteral("KISA")).kuruldu);
        qApp->setStyleSheet(arayuz::bicim::STIL);
        // A failed QVERIFY returns from the function at once; the guard still takes the
        // application-wide style sheet away then, so later tests do not inherit it.
        const auto geri = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        TemizlikDiyalogu d(QStringLiteral("KISA"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(destek::yerlesim::otursun(&d));
        const QRect alan = d.screen()->availableGeometry();
        // The integer division rounds down, and one pixel of tolerance is added: an available
        // height of 768 gives 6912 / 10 = 691, so a frame of up to 692 passes. The frame includes
        // the title bar.
        QVERIFY2(d.frameGeometry().height() <= alan.height() * 9 / 10 + 1,
                 qPrintable(QStringLiteral("%1 / %2").arg(d.frameGeometry().height()).arg(alan.height())));
        QVERIFY(alan.contains(d.frameGeometry()));
        // The scroll area is found by its object name, so renaming it in the dialog breaks this
        // test.
        auto* govde = d.findChild<QScrollArea*>(QStringLiteral("temizlikGovdesi"));
        QVERIFY(govde);
        // A scroll range is demanded only where the body needs more height than the viewport
        // offers, so the test also holds on a tall screen.
        if (govde->widget()->minimumSizeHint().height() > govde->viewport()->height())
            QVERIFY(govde->verticalScrollBar()->maximum() > 0);
        // A button inside the scroll area could be scrolled out of sight. Hence each one must lie
        // outside it and, mapped to the dialog's coordinates, entirely within the dialog.
        for (QPushButton* b : {d.dugme_vazgec, d.dugme_temizle, d.dugme_hepsi}) {
            QVERIFY(b->isVisible());
            QVERIFY(!govde->isAncestorOf(b));
            QVERIFY(d.rect().contains(QRect(b->mapTo(&d, QPoint(0, 0)), b->size())));
        }
        QVERIFY(destek::yerlesim::denetle(&d, QStringLiteral("temizlik")).isEmpty());
        d.reject();
    }
};

QTEST_MAIN(TstDiyalogTemizlik)
#include "tst_diyalog_temizlik.moc"
