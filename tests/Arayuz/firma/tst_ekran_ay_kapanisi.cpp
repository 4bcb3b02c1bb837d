// The month-end page: the month chooser, the report drawn from hand-made reports and from the
// sample company after a run, the two confirmations, marking a period uploaded to Velon, and
// the statement inbox with the state texts of its files.
#include "Arayuz/firma/ekran_ay_kapanisi.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/ay_kapanisi.h"
#include "Cekirdek/banka/gelen_kutusu.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableWidget>
#include <QtTest/QtTest>

using namespace arayuz;
namespace ak = cekirdek::ay_kapanisi;
namespace gk = cekirdek::gelen_kutusu;
namespace sn = cekirdek::sentetik;

namespace {

// calisir sets both the flag and the step text, but not the level: a finished row has to pass
// ak::TAMAM itself, or it would carry the action level. The rule path is made from the account
// alone, so "102.01.001" gives "/k/102.01.001.json".
ak::HesapSatiri satir(const QString& firma, const QString& hesap, bool calisir, const QString& seviye = ak::EYLEM) {
    ak::HesapSatiri s;
    s.firma = firma;
    s.hesap = hesap;
    s.banka = QStringLiteral("Ana Banka");
    s.kural_yolu = QStringLiteral("/k/%1.json").arg(hesap);
    s.calistirilabilir = calisir;
    s.seviye = seviye;
    s.adim = calisir ? QStringLiteral("Şablonu üret") : QStringLiteral("Hazır");
    return s;
}

// Company and account are filled in for a recognised file alone. Path and name are made from the
// state, so two files of the same state would have the same path.
gk::GelenDosya dosya(const QString& durum, const QString& engel = {}, int gecmise = 0) {
    gk::GelenDosya g;
    g.yol = QStringLiteral("/x/%1.pdf").arg(durum);
    g.ad = QStringLiteral("%1.pdf").arg(durum);
    g.durum = durum;
    g.engel = engel;
    g.gecmise_alinacak = gecmise;
    g.firma = durum == gk::TANINDI ? QStringLiteral("DEMO") : QString();
    g.hesap_kodu = durum == gk::TANINDI ? QStringLiteral("102.01.001") : QString();
    return g;
}

// Hiding a row leaves rowCount() unchanged, so the filter's effect has to be counted through
// isRowHidden().
int gorunen_satir(const QTableWidget* t) {
    int n = 0;
    for (int r = 0; r < t->rowCount(); ++r) n += t->isRowHidden(r) ? 0 : 1;
    return n;
}

} // namespace

// The tests that open the page make their own PencereKoku and declare it before the page. Locals
// are destroyed in reverse order, so the page goes first and never outlives the root it reads
// from.
class TstEkranAyKapanisi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ay_secici_data() {
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("secili");
        // In January the previous month lies in the previous year, so the year has to change along
        // with the month.
        QTest::newRow("ocak") << QDate(2027, 1, 15) << "Ocak 2027" << "Aralık 2026";
        QTest::newRow("eylül") << QDate(2026, 9, 30) << "Eylül 2026" << "Ağustos 2026";
    }
    // 13 months, the current one first; the previous calendar month is chosen.
    void ay_secici() {
        QFETCH(QDate, bugun);
        QFETCH(QString, ilk);
        QFETCH(QString, secili);
        PencereKoku k;
        // The date is passed in, so the expected months do not depend on the day the test runs.
        EkranAyKapanisi e(nullptr, bugun);
        QCOMPARE(e.ay_secici->count(), 13);
        QCOMPARE(e.ay_secici->itemText(0), ilk);
        QCOMPARE(e.ay_secici->currentText(), secili);
        QCOMPARE(e.ay(), ak::onceki_ay(bugun));
        QCOMPARE(e.ay_secici->toolTip(), QStringLiteral("Kapatılacak ay — varsayılan bir önceki ay"));
    }

    void gelen_durumu_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("engel");
        QTest::addColumn<int>("gecmise");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("renk");
        // An obstacle outranks everything else: the file is recognised and has 2 templates to
        // archive, yet the text names the obstacle alone and takes the error colour.
        QTest::newRow("engelli") << gk::TANINDI << "kilitli" << 2 << "✕ işlenemez — kilitli" << bicim::RENK_HATA;
        QTest::newRow("geçmişe") << gk::TANINDI << "" << 2 << "✔ hazır · eski 2 şablon geçmişe alınacak"
                                 << bicim::RENK_OK;
        QTest::newRow("hazır") << gk::TANINDI << "" << 0 << "✔ hazır" << bicim::RENK_OK;
        QTest::newRow("aynı") << gk::AYNI << "" << 0 << "zaten yüklü — dosyayı silebilirsiniz" << bicim::RENK_SOLUK;
        QTest::newRow("belirsiz") << gk::BELIRSIZ << "" << 0 << "? birden çok hesap — elle yükleyin"
                                  << bicim::RENK_UYARI;
        QTest::newRow("tanınmadı") << gk::TANINMADI << "" << 0 << "? tanınmadı — elle yükleyin" << bicim::RENK_UYARI;
        QTest::newRow("değil") << gk::DEGIL << "" << 0 << "ekstre değil" << bicim::RENK_SOLUK;
    }
    void gelen_durumu() {
        QFETCH(QString, durum);
        QFETCH(QString, engel);
        QFETCH(int, gecmise);
        QFETCH(QString, metin);
        QFETCH(QString, renk);
        // The namespace has to be written out: inside the class the plain name finds this test
        // function, which hides the free function of the same name.
        const GelenDurumu d = arayuz::gelen_durumu(dosya(durum, engel, gecmise));
        QCOMPARE(d.metin, metin);
        QCOMPARE(d.renk, QColor(renk));
    }

    // 30 runnable rows: the button counts them, the question lists 25 and the rest; Esc and
    // "Vazgeç" emit nothing, "Çalıştır" emits the targets in the report's order.
    void eksikleri_calistir() {
        PencereKoku k;
        EkranAyKapanisi e;
        ak::Rapor R;
        R.ay = QStringLiteral("2026-05");
        // The number is padded to two digits, giving F00 to F29, so that the order of the rows is
        // also the alphabetical order.
        for (int i = 0; i < 30; ++i) R.satirlar << satir(QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')),
                                                         QStringLiteral("102.01.001"), true);
        // The finished row is the 31st, at index 30. It must stay out of the button's count and
        // out of the emitted targets, and it is the row the filter hides below.
        R.satirlar << satir(QStringLiteral("ZZ"), QStringLiteral("102.01.001"), false, ak::TAMAM);
        e.rapor_goster(R);
        QCOMPARE(e.dugme_calistir->text(), QStringLiteral("Eksikleri Çalıştır (30)"));
        QVERIFY(e.dugme_calistir->isEnabled());
        QVERIFY(e.tablo->item(0, EkranAyKapanisi::ADIM)->text().endsWith(QStringLiteral("  ▶")));
        QVERIFY(!e.tablo->item(30, EkranAyKapanisi::ADIM)->text().contains(QStringLiteral("▶")));
        QSignalSpy istek(&e, &EkranAyKapanisi::calistir_istendi);

        auto kayit = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        e.eksikleri_calistir();
        QVERIFY(kayit->goruldu);
        QCOMPARE(kayit->baslik, QStringLiteral("Eksikleri Çalıştır"));
        // The 28 lines are the headline, one separating line, 25 accounts and the closing line for
        // the remaining 30 - 25 = 5. The first account is therefore at index 2.
        const QStringList satirlar = kayit->metin.split(QLatin1Char('\n'));
        QCOMPARE(satirlar.size(), 28);
        QCOMPARE(satirlar.first(), QStringLiteral("30 banka hesabı MEVCUT üretimle, sırayla çalıştırılacak:"));
        QCOMPARE(satirlar[2], QStringLiteral("• F00 · 102.01.001"));
        QCOMPARE(satirlar.last(), QStringLiteral("… ve 5 hesap daha"));
        QVERIFY(kayit->ayrinti.startsWith(QStringLiteral("Her hesabın fiş dosyası yeniden yazılır")));
        QCOMPARE(kayit->varsayilan, QStringLiteral("Vazgeç"));
        // A prepared answer serves one question, so each further call gets a new one and the
        // record of the new box replaces the old.
        kayit = kutuyu_yanitla::tus(Qt::Key_Escape);
        e.eksikleri_calistir();
        QVERIFY(kayit->goruldu);
        // Counted after both refusals, so this one check covers the button "Vazgeç" as well as the
        // Esc key.
        QCOMPARE(istek.size(), 0);

        kayit = kutuyu_yanitla::dugme(QStringLiteral("Çalıştır"));
        // This time the way leads through the button, which shows that it is connected to the same
        // question as the direct calls above.
        e.dugme_calistir->click();
        QVERIFY(kayit->goruldu);
        QCOMPARE(istek.size(), 1);
        // The signal carries its targets as one QVariantList, so the first argument of the first
        // emission is unpacked before the targets can be read.
        const QVariantList hedefler = istek.first().first().toList();
        QCOMPARE(hedefler.size(), 30);
        const auto h = hedefler.first().value<cekirdek::bekleyen_isler::CalistirmaHedefi>();
        QCOMPARE(h.firma, QStringLiteral("F00"));
        QCOMPARE(h.kural_yolu, QStringLiteral("/k/102.01.001.json"));

        // "Hazır olanları gizle" hides the done row only.
        QCOMPARE(gorunen_satir(e.tablo), 31);
        e.hazir_gizle->setChecked(true);
        QCOMPARE(gorunen_satir(e.tablo), 30);
        QVERIFY(e.tablo->isRowHidden(30));
    }

    // No bank account row: the empty-table note and the summary; a failed report is the
    // one red note naming the company list, whose double click opens nothing.
    void bos_ve_okunamayan_rapor() {
        PencereKoku k;
        EkranAyKapanisi e;
        // A child of a window that was never shown reports itself as not visible, so the
        // visibility checks below need this.
        e.show();
        ak::Rapor R;
        R.ay = QStringLiteral("2026-05");
        e.rapor_goster(R);
        QCOMPARE(e.ozet->tamMetin(), QStringLiteral("Mayıs 2026 — incelenecek banka hesabı yok"));
        QLabel* not_ = bicim::bos_tablo_etiketi(e.tablo);
        QVERIFY(not_);
        // The note may become visible only after pending events have been handled, so the check is
        // repeated for a while instead of made once.
        QTRY_VERIFY(not_->isVisible());
        QCOMPARE(not_->text(), QStringLiteral("Banka hesabı olan firma yok — önce Firma Yönetimi'nden firma ve banka "
                                              "hesabı ekleyin."));
        QVERIFY(!e.notlar->isVisible());
        QCOMPARE(e.dugme_calistir->text(), QStringLiteral("Eksikleri Çalıştır (0)"));
        QVERIFY(!e.dugme_calistir->isEnabled());

        // The empty company name stands for a failure of the company list itself. The page turns
        // it into "firma listesi", and with no company behind it the double click has nothing to
        // open.
        R.okunamayan << qMakePair(QString(), QStringLiteral("Dosya okunamadı."));
        R.notlar << ak::FirmaNotu{QStringLiteral("ACME"), QStringLiteral("Z fişi eksik"), ak::UYARI, QStringLiteral("z")};
        e.rapor_goster(R);
        QVERIFY(e.notlar->isVisible());
        QCOMPARE(e.notlar->count(), 2);
        // The company notes come before the unreadable entries, although the report was filled the
        // other way round here.
        QCOMPARE(e.notlar->item(0)->text(), QStringLiteral("ACME — Z fişi eksik"));
        QCOMPARE(e.notlar->item(0)->foreground().color(), QColor(bicim::RENK_UYARI));
        QCOMPARE(e.notlar->item(1)->text(), QStringLiteral("firma listesi — kayıtları okunamadı: Dosya okunamadı."));
        QCOMPARE(e.notlar->item(1)->foreground().color(), QColor(bicim::RENK_HATA));
        QSignalSpy acilan(&e, &EkranAyKapanisi::firma_acildi);
        // The signals of a Qt widget are public, so the double click can be emitted directly,
        // without working out where the item lies on the screen.
        Q_EMIT e.notlar->itemDoubleClicked(e.notlar->item(1));
        QCOMPARE(acilan.size(), 0);
        Q_EMIT e.notlar->itemDoubleClicked(e.notlar->item(0));
        QCOMPARE(acilan.size(), 1);
        // The second argument is the key from the company's note, handed through unchanged so that
        // the receiver knows what to open.
        QCOMPARE(acilan.first(), (QVariantList{QStringLiteral("ACME"), QStringLiteral("z")}));
    }

    // The sample company after a run, May 2026: the row's five cells in their colours, the
    // double click, marking the waiting range uploaded, and again after it was marked.
    void demo_mayis() {
        PencereKoku k;
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        // This report is taken before the run and serves only to find out what can be run; the
        // page builds its own afterwards.
        const ak::Rapor once = ak::ay_kapanisi(QStringLiteral("2026-05"));
        const auto calisacak = ak::hedefler(once.calistirilacaklar());
        // Without this check an empty list would run nothing, report no error, and let the next
        // step pass for no reason.
        QVERIFY(!calisacak.isEmpty());
        const auto S = ak::calistir(calisacak);
        // The message is built with a test for emptiness, since first() must not be called on an
        // empty list.
        QVERIFY2(S.hatalar.isEmpty(), qPrintable(S.hatalar.isEmpty() ? QString() : S.hatalar.first().neden));

        // A day in June makes May the proposed month, the same month that was run above.
        EkranAyKapanisi e(nullptr, QDate(2026, 6, 10));
        e.resize(1280, 760);
        e.show();
        QCOMPARE(e.ay(), QStringLiteral("2026-05"));
        e.yenile();
        QVERIFY(e.rapor);
        QCOMPARE(e.tablo->rowCount(), 1);
        // A reference into the page's report: it holds only until the page replaces that report,
        // which marking the period does further down. It is not used after that click.
        const ak::HesapSatiri& s = e.rapor->satirlar.first();
        QCOMPARE(s.firma, QStringLiteral("DEMO"));
        QCOMPARE(e.tablo->item(0, EkranAyKapanisi::HESAP)->text(), sn::BANKA_KODU);
        // Pairs each table column with the report cell it must show, so text, tooltip and colour
        // are compared with the report and not with fixed strings.
        const std::pair<int, const ak::Hucre*> hucreler[] = {{EkranAyKapanisi::EKSTRE, &s.ekstre},
                                                              {EkranAyKapanisi::BAKIYE, &s.bakiye},
                                                              {EkranAyKapanisi::SABLON, &s.uretim},
                                                              {EkranAyKapanisi::DENETIM, &s.denetim},
                                                              {EkranAyKapanisi::VELON, &s.velon}};
        for (const auto& [sutun, h] : hucreler) {
            const QTableWidgetItem* o = e.tablo->item(0, sutun);
            QCOMPARE(o->text(), h->metin);
            QCOMPARE(o->toolTip(), h->ipucu);
            const QColor renk = ay_seviye_rengi(h->seviye);
            // A level without a colour of its own yields an invalid QColor; the cell then keeps
            // the table's normal colour and there is nothing to compare.
            if (renk.isValid()) QCOMPARE(o->foreground().color(), renk);
        }
        QCOMPARE(e.ozet->tamMetin(), e.rapor->ozet());
        QSignalSpy acilan(&e, &EkranAyKapanisi::hesap_acildi);
        Q_EMIT e.tablo->cellDoubleClicked(0, EkranAyKapanisi::DENETIM);
        QCOMPARE(acilan.size(), 1);
        QCOMPARE(acilan.first(), (QVariantList{QStringLiteral("DEMO"), sn::BANKA_KODU}));

        // Marking: one waiting range, no confirmation.
        QVERIFY(!s.velon_bekleyen.isEmpty());
        // No row is selected yet, so there is nothing to mark; the button gets its count and
        // becomes usable with the selection.
        QVERIFY(!e.dugme_velon->isEnabled());
        e.tablo->selectRow(0);
        QCOMPARE(e.dugme_velon->text(), QStringLiteral("Velon'a Yüklendi İşaretle (1)"));
        QVERIFY(e.dugme_velon->isEnabled());
        // The band's buttons keep their whole texts once the band has been laid out again.
        for (QPushButton* d : {e.dugme_calistir, e.dugme_velon, e.dugme_yenile})
            QTRY_VERIFY2(d->width() >= d->sizeHint().width(), qPrintable(d->text()));
        ekran_goruntusu(&e, QStringLiteral("ay_kapanisi_demo"));
        // A copy, taken before the click: marking renews the report, and the state with the
        // waiting range would otherwise be lost for the step after it.
        const ak::HesapSatiri bayat = s;
        QSignalSpy bilgi(&e, &EkranAyKapanisi::bilgi);
        e.dugme_velon->click();
        QCOMPARE(bilgi.size(), 1);
        QCOMPARE(bilgi.first().first().toString(),
                 QStringLiteral("1 dönem Velon'a YÜKLENDİ olarak işaretlendi: DEMO 102.01.001. Yanlışsa Çıktılar "
                                "panelindeki rozetten geri alınır."));
        // The page has read the report again after marking, so the range no longer counts as
        // waiting.
        QVERIFY(e.rapor->satirlar.first().velon_bekleyen.isEmpty());

        // The same range, marked meanwhile elsewhere: nothing to mark, the report stays.
        ak::Rapor R = *e.rapor;
        // The old row goes back into the report, so the page shows a waiting range that is already
        // marked on disk, as if another window had marked it meanwhile.
        R.satirlar.first() = bayat;
        e.rapor_goster(R);
        e.tablo->selectRow(0);
        e.dugme_velon->click();
        QCOMPARE(bilgi.size(), 2);
        QCOMPARE(bilgi.last().first().toString(), QStringLiteral("Seçili satırlarda işaretlenecek bekleyen dönem yok."));
        // The stale range is still shown: when nothing was marked, the page does not read its
        // report again.
        QCOMPARE(e.rapor->satirlar.first().velon_bekleyen, bayat.velon_bekleyen);

        // The inbox: a statement with DEMO's IBAN and an unknown one, scanned for real.
        const QString kutu = gk::klasoru_hazirla();
        sn::ekstre_yaz(kutu + QStringLiteral("/a_demo.xlsx"), sn::hareketler(sn::TOHUM + 7, 8, QDate(2026, 6, 1)),
                       sn::IBAN_1);
        sn::ekstre_yaz(kutu + QStringLiteral("/b_yabanci.xlsx"), sn::hareketler(sn::TOHUM + 8, 8, QDate(2026, 6, 1)),
                       QStringLiteral("TR330006100519786457841326"));
        const auto liste = gk::tara();
        QCOMPARE(liste.size(), 2);
        // The scan's result is handed over by the test; the second argument is the scan's error
        // text, empty here because it succeeded.
        e.gelen_goster(liste, {});
        QVERIFY(e.gelen_tablo->isVisible());
        QCOMPARE(e.gelen_tablo->rowCount(), 2);
        QVERIFY2(e.gelen_tablo->item(0, 4)->text().startsWith(QStringLiteral("✔ hazır · eski ")),
                 qPrintable(e.gelen_tablo->item(0, 4)->text()));
        // The number of templates comes from the scan, so the check does not depend on how many
        // the run above produced.
        QCOMPARE(e.gelen_tablo->item(0, 4)->text(),
                 QStringLiteral("✔ hazır · eski %1 şablon geçmişe alınacak").arg(liste[0].gecmise_alinacak));
        QCOMPARE(e.gelen_tablo->item(1, 4)->text(), QStringLiteral("? tanınmadı — elle yükleyin"));
        QCOMPARE(e.gelen_not->text(),
                 QStringLiteral("2 dosya · 1 işlenmeye hazır · 1 dosya elle yüklenmeli (sebep DURUM sütununda)"));
        QCOMPARE(e.dugme_isle->text(), QStringLiteral("Gelen Kutusunu İşle (1)"));
        QCOMPARE(e.gelen_yolu->tamMetin(), gk::klasor());
        QTRY_VERIFY(e.dugme_isle->width() >= e.dugme_isle->sizeHint().width());
        // Nothing on the page raises the window's minimum width.
        QVERIFY2(e.minimumSizeHint().width() <= 600, qPrintable(QString::number(e.minimumSizeHint().width())));
        ekran_goruntusu(&e, QStringLiteral("ay_kapanisi_gelen"));

        QSignalSpy isle(&e, &EkranAyKapanisi::gelen_isle_istendi);
        auto kayit = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        e.dugme_isle->click();
        QVERIFY(kayit->goruldu);
        QCOMPARE(isle.size(), 0);
        // The question is built like the one for the run, with its first entry at index 2. value()
        // returns an empty text if there are fewer lines, so the comparison fails instead of going
        // out of range.
        QCOMPARE(kayit->metin.split(QLatin1Char('\n')).value(2),
                 QStringLiteral("• a_demo.xlsx → DEMO · 102.01.001 (eski %1 şablon geçmişe alınır)")
                     .arg(liste[0].gecmise_alinacak));
        kayit = kutuyu_yanitla::dugme(QStringLiteral("İşle"));
        e.dugme_isle->click();
        QCOMPARE(isle.size(), 1);
        const QVariantList giden = isle.first().first().toList();
        // Of the two listed files only the recognised one is sent; the other has to be loaded by
        // hand.
        QCOMPARE(giden.size(), 1);
        // The whole record is compared, which shows that the page passes on what the scan found
        // without altering it.
        QCOMPARE(giden.first().value<gk::GelenDosya>(), liste[0]);
    }

    // An empty inbox hides its table and leaves the report nearly all the height; a failed
    // scan names its error.
    void bos_ve_hatali_gelen() {
        PencereKoku k;
        EkranAyKapanisi e;
        e.resize(1100, 800);
        e.show();
        // A single unrecognised file keeps the table visible but leaves nothing to process, so the
        // button shows 0 and is disabled.
        e.gelen_goster({dosya(gk::TANINMADI)}, {});
        QCOMPARE(e.dugme_isle->text(), QStringLiteral("Gelen Kutusunu İşle (0)"));
        QVERIFY(!e.dugme_isle->isEnabled());
        QCOMPARE(e.gelen_tablo->item(0, 4)->foreground().color(), QColor(bicim::RENK_UYARI));
        QCOMPARE(e.gelen_not->text(), QStringLiteral("1 dosya · 0 işlenmeye hazır · 1 dosya elle yüklenmeli (sebep "
                                                     "DURUM sütununda)"));
        e.gelen_goster({}, {});
        QVERIFY(!e.gelen_tablo->isVisible());
        QVERIFY(e.gelen_not->text().startsWith(QStringLiteral("Klasör boş — ")));
        // Part 0 of the splitter is the inbox and part 1 the report. The sizes change only when
        // the layout has run again, hence the repeated check; value() gives 0 for a missing part,
        // and the comparison then fails.
        QTRY_VERIFY(e.bolucu->sizes().value(1) > 4 * e.bolucu->sizes().value(0));
        // The list is empty here too, so the error text alone separates a failed scan from an
        // empty folder.
        e.gelen_goster({}, QStringLiteral("Erişim engellendi."));
        QCOMPARE(e.gelen_not->text(), QStringLiteral("Gelen kutusu taranamadı: Erişim engellendi."));
        QVERIFY(!e.gelen_tablo->isVisible());
        // The stored list is cleared along with the table, so files of an earlier scan cannot be
        // sent for processing after a failed one.
        QVERIFY(e.gelenler.isEmpty());
    }
};

QTEST_MAIN(TstEkranAyKapanisi)
#include "tst_ekran_ay_kapanisi.moc"
