// The invoice centre's requests and answers offscreen over companies built by the invoice
// core's own writers: the voucher request and its answer, the definition windows opened and
// saved (a refused voucher definition reopens with the user's choices), the ledgers'
// "Listeler ▾" menu with its history, move and delete entries, and the import preview landing
// in the ledger the user chose.
#include "Arayuz/fatura/diyalog_fatura_excel.h"
#include "Arayuz/fatura/diyalog_fatura_fis.h"
#include "Arayuz/fatura/diyalog_fatura_muhasebe.h"
#include "Arayuz/fatura/sekme_fatura.h"
#include "Arayuz/ortak/bicim.h"
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_fis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "fatura_fikstur.h"
#include "firma_kurucu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace arayuz::sekme_fatura;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
namespace ff = cekirdek::fatura_fis;
using test_destek::FirmaKurucu;

namespace {

// Copies the shared chart before adding to it, so FATURA_PLANI itself stays as it is. The added
// 360.01 makes 360 a parent code, and fis_tanimi_reddi relies on that when it picks 360 as an
// account the core must refuse.
QList<QPair<QString, QString>> plan() {
    QList<QPair<QString, QString>> p = test_destek::FATURA_PLANI;
    p.append(qMakePair(QStringLiteral("360.01"), QStringLiteral("SORUMLU KDV")));
    return p;
}

Json fatura(const QString& no, const QString& tarih) { return test_destek::velon_faturasi(no, tarih); }

// With kural false the company's invoice never becomes ready for a voucher, which the first half
// of fis_istegi needs; with the default true the same kind of invoice is ready at once. The tests
// hold the returned builder in a local for as long as they use the company.
std::unique_ptr<FirmaKurucu> firma_kur(GeciciKok& kok, const QString& ad, bool kural = true) {
    return test_destek::fatura_firmasi(kok, ad, true, kural, plan());
}

void velon_yaz(const QString& firma, const QList<Json>& l) { test_destek::velon_faturalari_yaz(firma, l); }

// An integrator list read into a preview (nothing written yet).
QString liste_yaz(GeciciKok& kok, const QString& ad, const QList<QStringList>& satirlar) {
    // Rows and columns of the writer count from 1 and row 1 holds the headings, so record r goes
    // to row r + 2: satirlar[0][0] lands in row 2, column 1. Every cell is written as text, dates
    // and amounts too, so the import has to parse "10.09.2026" and "20,00" itself.
    altyapi::XlsxYazici x;
    const int s = x.sayfa_ekle("Faturalar");
    const QStringList baslik{"Fatura No", "Fatura Tarihi", "Ünvan", "VKN", "KDV %20", "Ödenecek Tutar"};
    for (int c = 0; c < baslik.size(); ++c) x.yaz(s, 1, c + 1, altyapi::HucreDegeri::metin(baslik[c]));
    for (int r = 0; r < int(satirlar.size()); ++r)
        for (int c = 0; c < int(satirlar[r].size()); ++c) x.yaz(s, r + 2, c + 1, altyapi::HucreDegeri::metin(satirlar[r][c]));
    const QString yol = kok.yol(QStringLiteral("girdi/") + ad);
    QDir().mkpath(QFileInfo(yol).absolutePath());
    // A failed save gives an empty path instead of the path of a file that was not written.
    if (!x.kaydet(yol)) return {};
    return yol;
}

// Separators become a dash, so one list comparison checks the entries, their order and the place
// of the separator. Submenus are not entered; only the text of the entry that opens them appears.
QStringList menu_metinleri(QMenu* m) {
    QStringList l;
    for (QAction* a : m->actions()) l << (a->isSeparator() ? QStringLiteral("—") : a->text());
    return l;
}

// Searches depth first and returns the first action whose text matches exactly, the "…" character
// included. "Sil…" is found this way inside a submenu, as the top level of the ledger menu does
// not show it. The result is null when nothing matches, so callers check it before they trigger
// it.
QAction* eylem(QMenu* m, const QString& metin) {
    for (QAction* a : m->actions()) {
        if (a->text() == metin) return a;
        if (a->menu())
            if (QAction* b = eylem(a->menu(), metin)) return b;
    }
    return nullptr;
}

// An unreadable file and an empty one both give an empty array. A before and after comparison
// therefore needs a check that the first reading was not empty, or two failed readings would pass
// as equal.
QByteArray dosya(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// QtTest finds the tests through the private slots, so a new test only has to be declared there.
// Each one builds its own companies and tab; the slots share nothing but the temporary root.
class TstSekmeFaturaIsler : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;

    // Opens a tab on a company with a fixed day and period. Today is 16 October 2026, so
    // "gecen_ay" means 1 to 30 September, the same period the date boxes get. Without the fixed
    // day the results would change with the calendar.
    std::unique_ptr<SekmeFatura> sekme(const QString& firma) {
        auto s = std::make_unique<SekmeFatura>();
        s->bugun = QDate(2026, 10, 16);
        s->resize(1400, 800);
        for (Defter* d : s->_merkez_defter) {
            // Both boxes are silenced because the dates are set one after the other; the ledger
            // would otherwise react to a half-set period, and before it has a company.
            const QSignalBlocker b1(d->bas), b2(d->bit);
            d->bas->setDate({2026, 9, 1});
            d->bit->setDate({2026, 9, 30});
        }
        s->dosya_sor = [](const QString&, const QString&) { return QString(); };
        // Comes last, so that the ledgers are first filled with the day, the period and the file
        // hook already in place.
        s->goster(cekirdek::firma::firma_bilgisi(firma));
        return s;
    }

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    // The new root has to exist before the settings are applied. The cache is dropped because the
    // tests reuse the names DEMO and HAZIR, and records remembered from an earlier test must not
    // answer for a new company of the same name.
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        cekirdek::ayarlar::uygula();
        fa::onbellegi_dus();
    }
    // Runs after each test and each data row, failed ones included. The tabs and company builders
    // are locals of the test, so they are already gone when the root is released here.
    void cleanup() {
        fa::onbellegi_dus();
        kok_.reset();
    }

    void metinler() {
        ff::FisSonucu s;
        s.yon = "alis";
        s.fatura_sayisi = 3;
        s.fis_sayisi = 1;
        s.borc = 1234.5;
        QCOMPARE(fis_bitti_metni(s), QStringLiteral("Alış fişi oluşturuldu: 3 fatura · 1 fiş · 1.234,50 TL — Çıktılar panelinden Velon'ya "
                                                    "gönderin ya da indirin."));
        // The same result object goes on with its 3 invoices and 1 voucher; only the direction and
        // the skipped list change. Two empty entries are enough, as the warning is about their
        // number.
        s.yon = "satis";
        s.atlananlar.append(ff::Atlanan{});
        s.atlananlar.append(ff::Atlanan{});
        QVERIFY(fis_bitti_metni(s).startsWith(QStringLiteral("Satış fişi oluşturuldu:")));
        QVERIFY(fis_bitti_metni(s).endsWith(QStringLiteral(" ⚠ 2 fatura fişe girmedi (hesabı eksik) — 'Hesabı eksik' çipine bakın.")));
        // The first direction that is not empty wins, in the order of the arguments, and purchases
        // are the fallback when all three are empty. In this first case "satis" beats two later
        // "alis".
        QCOMPARE(onizleme_yonu("satis", "alis", "alis"), QStringLiteral("satis"));
        QCOMPARE(onizleme_yonu("", "satis", "alis"), QStringLiteral("satis"));
        QCOMPARE(onizleme_yonu("", "", "satis"), QStringLiteral("satis"));
        QCOMPARE(onizleme_yonu("", "", ""), QStringLiteral("alis"));
    }

    // Nothing ready: the sentence and no request; a reversed period goes out swapped.
    void fis_istegi() {
        auto f = firma_kur(*kok_, "DEMO", false);
        velon_yaz("DEMO", {fatura("A-1", "2026-09-03")});
        auto s = sekme("DEMO");
        // The spies are attached after the tab is open, so signals sent while it loads are not
        // counted.
        QSignalSpy istek(s.get(), &SekmeFatura::fatura_fis_istendi);
        QSignalSpy bilgi(s.get(), &SekmeFatura::bilgi);
        s->_merkez_fis_olustur("alis");
        QCOMPARE(istek.size(), 0);
        const QString m = QStringLiteral("Bu dönemde fişe hazır alış faturası yok — 'Hesabı eksik' çipiyle eksik hesapları tamamlayın.");
        QCOMPARE(s->demo_alt->text(), m);
        QCOMPARE(bilgi.last().first().toString(), m);

        auto g = firma_kur(*kok_, "HAZIR");
        velon_yaz("HAZIR", {fatura("H-1", "2026-09-03")});
        auto t = sekme("HAZIR");
        Defter* d = t->_merkez_defter.value("alis");
        // Makes sure the request below is not held back for want of ready invoices, which is the
        // case the first half covers.
        QVERIFY(d->fis_hazir > 0);
        {
            // With the signals blocked the ledger does not reload for a start that lies after its
            // end, so the ready count found for September stays positive. The boxes then hold
            // 30.09 to 01.09, while the request must carry 2026-09-01 as "bas" and 2026-09-30 as
            // "bit".
            const QSignalBlocker b1(d->bas), b2(d->bit);
            d->bas->setDate({2026, 9, 30});
            d->bit->setDate({2026, 9, 1});
        }
        QSignalSpy istek2(t.get(), &SekmeFatura::fatura_fis_istendi);
        t->_merkez_fis_olustur("alis");
        QCOMPARE(istek2.size(), 1);
        const QVariantMap i = istek2.first().first().toMap();
        QCOMPARE(i.value("firma").toString(), QStringLiteral("HAZIR"));
        QCOMPARE(i.value("yon").toString(), QStringLiteral("alis"));
        QCOMPARE(i.value("bas").toString(), QStringLiteral("2026-09-01"));
        QCOMPARE(i.value("bit").toString(), QStringLiteral("2026-09-30"));
    }

    // The period is read as typed: a slip stops the voucher and the download (nothing written)
    // with its sentence and the box marked, the list keeping its period; a day counts once it
    // is typed whole.
    void yazilan_donem() {
        auto g = firma_kur(*kok_, "HAZIR");
        velon_yaz("HAZIR", {fatura("H-1", "2026-09-03")});
        auto t = sekme("HAZIR");
        Defter* d = t->_merkez_defter.value("alis");
        QVERIFY(d->fis_hazir > 0);
        // Taken before the refused download, so that the comparison further down shows the
        // download added no source.
        const QStringList kaynaklar = fa::velon_kaynaklar("HAZIR");
        QSignalSpy fis(t.get(), &SekmeFatura::fatura_fis_istendi), indir(t.get(), &SekmeFatura::velon_fatura_indir_istendi),
            bilgi(t.get(), &SekmeFatura::bilgi);
        // The date is typed key by key because setDate could not produce this state: September has
        // 30 days, so 31.09.2026 is never a valid QDate and exists only as text in the box.
        d->bas->selectAll();
        QTest::keyClick(d->bas, Qt::Key_Backspace);
        QTest::keyClicks(d->bas, "31.09.2026");
        // The slip leaves the last valid date, 1 September, and the "gecen_ay" choice standing.
        // The ready count is still positive as well, so the missing requests below come from the
        // typed text and not from an empty ledger.
        QCOMPARE(d->donem_kisa->currentData().toString(), QStringLiteral("gecen_ay"));
        QCOMPARE(d->bas->date(), QDate(2026, 9, 1));
        QVERIFY(d->fis_hazir > 0);
        t->_merkez_fis_olustur("alis");
        t->_merkez_velon_indir("alis");
        QCOMPARE(fis.size(), 0);
        QCOMPARE(indir.size(), 0);
        QCOMPARE(bilgi.last().first().toString(), QStringLiteral("Dönemin ilk günü: 31.09.2026 diye bir gün yok"));
        // The box keeps the bare reason, and the message to the user puts the name of the field in
        // front of it.
        QCOMPARE(arayuz::yazilan_alan::sorunu(d->bas), QStringLiteral("31.09.2026 diye bir gün yok"));
        QCOMPARE(fa::velon_kaynaklar("HAZIR"), kaynaklar);

        // A day and month without leading zeros count as whole. The correction clears the mark,
        // and since 2 to 30 September is no longer last month, the quick choice turns to "ozel".
        // The fis spy goes from 0 to 1, because the refused attempt sent nothing.
        d->bas->selectAll();
        QTest::keyClick(d->bas, Qt::Key_Backspace);
        QTest::keyClicks(d->bas, "2.9.2026");
        QCOMPARE(arayuz::yazilan_alan::sorunu(d->bas), QString());
        QCOMPARE(d->donem_kisa->currentData().toString(), QStringLiteral("ozel"));
        t->_merkez_fis_olustur("alis");
        QCOMPARE(fis.size(), 1);
        QCOMPARE(fis.first().first().toMap().value("bas").toString(), QStringLiteral("2026-09-02"));
    }

    // A voucher definition the core refuses: the box, then the window again with the choices.
    void fis_tanimi_reddi() {
        auto f = firma_kur(*kok_, "DEMO");
        auto s = sekme("DEMO");
        int acilis = 0;
        QString ikinci_kod;
        // The handler has to be in place before fis_tanim_ac, which does not return until its
        // windows are closed. It answers three windows in turn: the definition window, the message
        // box with the refusal, and the definition window again.
        auto k = kutuyu_yanitla::yanitla(
            [&](QWidget* w, KutuKaydi&) {
                if (auto* d = qobject_cast<arayuz::diyalog_fatura_fis::FaturaFisTanimDiyalogu*>(w)) {
                    ++acilis;
                    if (acilis == 1) {
                        // A withheld-VAT account that is no leaf of the chart: the core refuses.
                        d->secili_360 = {QStringLiteral("360"), QStringLiteral("ÖDENECEK VERGİ")};
                        d->belge_kutulari.value(ff::BELGE_SINIFLARI().first())->setText(QStringLiteral("ab c"));
                        d->accept();
                    } else {
                        // Copied out and compared after the windows have closed, because a failed
                        // check inside a lambda leaves only the lambda and not the test.
                        ikinci_kod = d->belge_kutulari.value(ff::BELGE_SINIFLARI().first())->text();
                        QCOMPARE(d->secili_360.first, QStringLiteral("360"));
                        d->reject();
                    }
                    return;
                }
                if (auto* m = qobject_cast<QMessageBox*>(w)) {
                    QCOMPARE(m->windowTitle(), QStringLiteral("Fiş Tanımları"));
                    m->accept();
                }
            },
            {}, true);
        // The second opening is cancelled, so the call reports false. The last check then shows
        // that neither the refused choices nor the reopened ones were stored.
        QVERIFY(!s->fis_tanim_ac());
        QCOMPARE(acilis, 2);
        QCOMPARE(ikinci_kod, QStringLiteral("ab c"));
        QVERIFY(!ff::tanim_oku("DEMO").kayitli);
    }

    // "Muhasebe Tanımları…" saved: one `degisti` and the sentence after the refresh; without a
    // chart the sentence alone.
    void muhasebe() {
        auto f = firma_kur(*kok_, "DEMO");
        auto s = sekme("DEMO");
        QSignalSpy degisti(s.get(), &SekmeFatura::degisti);
        auto k = kutuyu_yanitla::yanitla([](QWidget* w, KutuKaydi&) {
            auto* d = qobject_cast<arayuz::diyalog_fatura_muhasebe::FaturaMuhasebeDiyalogu*>(w);
            QVERIFY(d);
            // The window opens on a single rule, in a company built with kural true. It is saved
            // without an edit, and that still counts as a save: muhasebe_ac returns true and the
            // tab sends its signal once.
            QCOMPARE(d->kurallar.size(), 1);
            d->_kaydet();
        });
        QVERIFY(s->muhasebe_ac());
        QCOMPARE(degisti.size(), 1);
        QCOMPARE(s->demo_alt->text(), QStringLiteral("Muhasebe tanımları kaydedildi — MUHASEBE KODLARI sütunu yeniden çözüldü."));

        // Built directly and not through firma_kur, so this company gets no chart of accounts.
        FirmaKurucu plansiz(kok_->veri_koku(), "PLANSIZ");
        auto t = sekme("PLANSIZ");
        QVERIFY(!t->muhasebe_ac());
        QVERIFY(t->demo_alt->text().startsWith(QStringLiteral("Muhasebe tanımı için önce hesap planını yüklemeniz gerekir")));
        // The definition button depends on the chart too: the tab without one must send no VAT
        // definition request, while the DEMO tab, which has a chart, goes on to the preparing
        // message.
        QSignalSpy kdv(t.get(), &SekmeFatura::kdv_tanim_istendi);
        t->_tanim_tiklandi();
        QCOMPARE(kdv.size(), 0);
        s->_tanim_tiklandi();
        QCOMPARE(s->demo_alt->text(), QStringLiteral("KDV tanımları hazırlanıyor…"));
    }

    // The preview switched to sales inside the window lands in the sales ledger's Excel list;
    // "Listeler ▾" then offers that list only in the sales ledger; deleting asks, and "Vazgeç"
    // keeps the pool's bytes.
    void ice_alma_ve_listeler() {
        auto f = firma_kur(*kok_, "DEMO");
        auto s = sekme("DEMO");
        // Nothing imported: only the history entry, without a separator.
        {
            // Each call builds a new menu from the current lists and hands it to the caller, who
            // must delete it. A menu built earlier does not follow later changes, which is why the
            // move to history below is checked on a second menu.
            std::unique_ptr<QMenu> m(s->merkez_liste_menusu("alis"));
            QCOMPARE(menu_metinleri(m.get()), QStringList{QStringLiteral("Geçmiş (0)…")});
        }
        const QString yol = liste_yaz(*kok_, "liste.xlsx", {{"E-1", "10.09.2026", "GAMA LTD", "5556667778", "20,00", "120,00"},
                                                            {"E-2", "11.09.2026", "DELTA LTD", "5556667779", "20,00", "120,00"}});
        fa::Onizleme o = fa::liste_onizle("DEMO", yol, {}, false);
        // Set by hand because the file was not read through the tab. It is the direction the
        // preview window starts with, as the handler checks before it switches to sales.
        s->_okuma_yonu = "alis";
        auto k = kutuyu_yanitla::yanitla([](QWidget* w, KutuKaydi&) {
            auto* d = qobject_cast<arayuz::diyalog_fatura_excel::FaturaExcelDiyalogu*>(w);
            QVERIFY(d);
            QCOMPARE(d->yon_kutusu->currentData().toString(), QStringLiteral("alis"));
            // The entry is looked up by its data and not by its caption, so the test does not
            // depend on the wording or the order of the box.
            d->yon_kutusu->setCurrentIndex(d->yon_kutusu->findData("satis"));
            d->dugme_al->click();
        });
        QVERIFY(s->onizleme_ac(QVariant::fromValue(o)));
        Defter* satis = s->_merkez_defter.value("satis");
        QCOMPARE(satis->kaynak->currentData().toString(), QStringLiteral("excel"));
        QCOMPARE(s->sekmeler->currentWidget(), satis->sayfa);
        QCOMPARE(fa::aktif_kayitlar("DEMO", "satis").size(), 2);
        {
            std::unique_ptr<QMenu> m(s->merkez_liste_menusu("alis"));
            QCOMPARE(menu_metinleri(m.get()), QStringList{QStringLiteral("Geçmiş (0)…")});
        }
        std::unique_ptr<QMenu> m(s->merkez_liste_menusu("satis"));
        QCOMPARE(menu_metinleri(m.get()), (QStringList{QStringLiteral("liste.xlsx · 2 fatura"), QStringLiteral("—"), QStringLiteral("Geçmiş (0)…")}));
        QAction* sil = eylem(m.get(), QStringLiteral("Sil…"));
        QVERIFY(sil);
        const QString havuz = kok_->veri_koku() + QStringLiteral("/Firmalar/DEMO/Fis_Raporu/fatura_kayitlari.json");
        const QByteArray once = dosya(havuz);
        QVERIFY(!once.isEmpty());
        // Escape cancels, and Return presses the default button, so the loop also shows that the
        // default is not the deletion. As the list survives the first round, the same action can
        // be triggered again in the second.
        for (Qt::Key tus : {Qt::Key_Escape, Qt::Key_Return}) {
            auto soru = kutuyu_yanitla::tus(tus);
            sil->trigger();
            QVERIFY(soru->goruldu);
            QCOMPARE(soru->baslik, QStringLiteral("Listeyi Sil"));
            QCOMPARE(dosya(havuz), once);
        }
        // Moved to history: the count shows in the menu.
        QVERIFY(s->gecmise_al(QString::fromStdString(fa::listeler("DEMO").first()["id"].get<std::string>())));
        std::unique_ptr<QMenu> m2(s->merkez_liste_menusu("satis"));
        QVERIFY(menu_metinleri(m2.get()).contains(QStringLiteral("Geçmiş (1)…")));
        ekran_goruntusu(m.get(), "sekme_fatura_listeler_menusu");
        ekran_goruntusu(s.get(), "sekme_fatura_listeler");
    }

    // A list taken in with none of its invoices in the ledger's period moves the period to the
    // months its invoices cover, so the ledger shows what was taken in; a list with one invoice
    // in the period leaves the user's period alone.
    void ice_alinan_donem_data() {
        QTest::addColumn<QStringList>("tarihler");
        QTest::addColumn<QDate>("bas");
        QTest::addColumn<QDate>("bit");
        QTest::addColumn<QString>("kisa");
        QTest::addColumn<int>("listelenen");
        // The bas and bit columns hold the period expected after the import; each row starts from
        // 1 to 30 September. Here both invoices are from March, so the period becomes the whole
        // month, 1 to 31 March, and both are listed.
        QTest::newRow("bir ay, dönem dışında") << QStringList{"10.03.2026", "11.03.2026"} << QDate(2026, 3, 1) << QDate(2026, 3, 31) << "ozel" << 2;
        // The later date comes first in the file, yet the period runs from the start of the
        // earliest month to the end of the latest: 28.02 and 03.03 give 1 February to 31 March.
        QTest::newRow("iki ay, dönem dışında") << QStringList{"03.03.2026", "28.02.2026"} << QDate(2026, 2, 1) << QDate(2026, 3, 31) << "ozel" << 2;
        // The September invoice alone keeps the period where it was. Both records are taken in,
        // but the March one lies outside the period, so one is listed.
        QTest::newRow("biri dönemde") << QStringList{"05.03.2026", "10.09.2026"} << QDate(2026, 9, 1) << QDate(2026, 9, 30) << "gecen_ay" << 1;
    }
    void ice_alinan_donem() {
        QFETCH(QStringList, tarihler);
        QFETCH(QDate, bas);
        QFETCH(QDate, bit);
        QFETCH(QString, kisa);
        QFETCH(int, listelenen);
        auto f = firma_kur(*kok_, "DEMO");
        auto s = sekme("DEMO");
        Defter* d = s->_merkez_defter.value("alis");
        {
            // Sets the starting choice without running its handler, so the dates stay as sekme set
            // them. Any later change to "ozel" then comes from the import.
            const QSignalBlocker b(d->donem_kisa);
            d->donem_kisa->setCurrentIndex(d->donem_kisa->findData("gecen_ay"));
        }
        const QString yol = liste_yaz(*kok_, "mart.xlsx", {{"M-1", tarihler[0], "GAMA LTD", "5556667778", "20,00", "120,00"},
                                                           {"M-2", tarihler[1], "DELTA LTD", "5556667779", "20,00", "120,00"}});
        fa::Onizleme o = fa::liste_onizle("DEMO", yol, {}, false);
        o.yon = "alis";
        // Counts the records taken in, whatever the period shows, so it is 2 in every row, even
        // where the ledger lists only 1.
        QCOMPARE(s->listeyi_al(o).eklenen, 2);
        QCOMPARE(d->bas->date(), bas);
        QCOMPARE(d->bit->date(), bit);
        QCOMPARE(d->donem_kisa->currentData().toString(), kisa);
        QCOMPARE(d->kaynak->currentData().toString(), QStringLiteral("excel"));
        QCOMPARE(int(d->gorunen_satirlar.size()), listelenen);
    }

    // Reopened (a new tab, as after a restart) on a company whose period holds only an imported
    // list, the ledger lists that list, and the captions and the note count its invoices; a
    // source the user picks stays picked. A list beside Velon's counts an invoice Velon holds once.
    void yeniden_acilista_donemin_kaynagi() {
        auto f = firma_kur(*kok_, "DEMO");
        {
            auto s = sekme("DEMO");
            const QString yol = liste_yaz(*kok_, "eylul.xlsx", {{"E-1", "10.09.2026", "GAMA LTD", "5556667778", "20,00", "120,00"},
                                                                {"E-2", "11.09.2026", "DELTA LTD", "5556667779", "20,00", "120,00"},
                                                                {"E-3", "12.09.2026", "DELTA LTD", "5556667779", "10,00", "60,00"}});
            fa::Onizleme o = fa::liste_onizle("DEMO", yol, {}, false);
            o.yon = "alis";
            QCOMPARE(s->listeyi_al(o).eklenen, 3);
        }
        auto s = sekme("DEMO");
        Defter* d = s->_merkez_defter.value("alis");
        QCOMPARE(d->kaynak->currentData().toString(), QStringLiteral("excel"));
        QVERIFY(d->seg_excel->isChecked());
        QCOMPARE(int(d->gorunen_satirlar.size()), 3);
        QCOMPARE(s->sekmeler->tabText(0), QStringLiteral("Alış Faturaları (3)"));
        QVERIFY2(s->demo_alt->text().startsWith(QStringLiteral("Alış: 3 fatura")), qPrintable(s->demo_alt->text()));
        // Velon's list chosen by the user: it stays, empty, whatever the refresh.
        d->seg_velon->click();
        QCOMPARE(d->kaynak->currentData().toString(), QStringLiteral("velon"));
        s->_yenile();
        QCOMPARE(d->kaynak->currentData().toString(), QStringLiteral("velon"));
        QCOMPARE(int(d->gorunen_satirlar.size()), 0);
    }

    // Records without a direction: offered in both ledgers and taken by the chosen one.
    void yonsuzler() {
        auto f = firma_kur(*kok_, "DEMO");
        auto s = sekme("DEMO");
        const QString yol = liste_yaz(*kok_, "karisik.xlsx", {{"K-1", "10.09.2026", "GAMA LTD", "5556667778", "20,00", "120,00"}});
        fa::Onizleme o = fa::liste_onizle("DEMO", yol, {}, false);
        // The list goes straight to the core with its direction cleared, past the tab's
        // listeyi_al, so the records are stored without a direction and wait for a ledger to claim
        // them.
        o.yon.clear();
        QCOMPARE(fa::liste_al(o).hata, QString());
        std::unique_ptr<QMenu> m(s->merkez_liste_menusu("satis"));
        QAction* al = eylem(m.get(), QStringLiteral("Yönü belirtilmemiş 1 faturayı Satış Faturaları listesine al"));
        // On failure the message prints the entries the menu did have, which tells a changed
        // wording from a missing entry.
        QVERIFY2(al, qPrintable(menu_metinleri(m.get()).join(" | ")));
        QSignalSpy bilgi(s.get(), &SekmeFatura::bilgi);
        al->trigger();
        QCOMPARE(bilgi.last().first().toString(), QStringLiteral("1 fatura Satış Faturaları listesine alındı."));
        QCOMPARE(fa::aktif_kayitlar("DEMO", "satis").size(), 1);
    }
};

// The test class is declared in this .cpp file with Q_OBJECT, so the generated moc code has to be
// included after it; without that include the program does not link.
QTEST_MAIN(TstSekmeFaturaIsler)
#include "tst_sekme_fatura_isler.moc"
