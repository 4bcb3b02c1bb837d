// The ledgers' header filters, marks and exclusion, offscreen over a company whose ALFA
// purchases have accounts and whose BETA purchases lack the base account: the value menus
// (counts over the whole view, colour values, faulty buttons), setting and clearing a filter,
// one-value filters, the marks menu and counters, excluding and restoring, the excluded-invoice
// sub-tab and the account summary with its jump to the ledger.
#include "Arayuz/fatura/parca_baslik_suzgec.h"
#include "Arayuz/fatura/sekme_fatura.h"
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/xlsx_yazici.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "firma_kurucu.h"
#include "gecici_kok.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QScopeGuard>
#include <QHeaderView>
#include <QtTest>

#include <csignal>
#include <memory>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

using namespace arayuz::sekme_fatura;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
namespace pbs = arayuz::parca_baslik_suzgec;
using test_destek::FirmaKurucu;

namespace {

// kur() writes the company under this name and the later fa:: calls read it back by the same name,
// so both sides have to use this constant.
const QString FIRMA = QStringLiteral("DEMO");

// A purchase that balances: 100 + 20 = 120. Tests that need something else overwrite single fields
// afterwards, such as the direction of S-1 or the amounts of Z-1.
Json fatura(const QString& no, const QString& tarih, const QString& unvan, const QString& vkn) {
    return Json{{"yon", "alis"},
                {"kaynak", "velon"},
                {"kaynak_kod", "gib_efatura_alis"},
                {"fatura_no", no.toStdString()},
                {"tarih", tarih.toStdString()},
                {"vkn", vkn.toStdString()},
                {"unvan", unvan.toStdString()},
                {"fatura_turu", "SATIS"},
                {"matrah", 100},
                {"kdv_20", 20},
                {"toplam", 120}};
}

// An integrator list imported through the reader.
void excel_al(GeciciKok& kok, const QList<QStringList>& satirlar) {
    // Sheet rows and columns are numbered from 1. The header takes row 1, so list entry 0 goes to
    // row 2. Dates and amounts are written as text cells too, which leaves their conversion to the
    // reader.
    altyapi::XlsxYazici x;
    const int s = x.sayfa_ekle("Faturalar");
    const QStringList baslik{"Fatura No", "Fatura Tarihi", "Ünvan", "VKN", "KDV %20", "Ödenecek Tutar"};
    for (int c = 0; c < baslik.size(); ++c) x.yaz(s, 1, c + 1, altyapi::HucreDegeri::metin(baslik[c]));
    for (int r = 0; r < int(satirlar.size()); ++r)
        for (int c = 0; c < int(satirlar[r].size()); ++c) x.yaz(s, r + 2, c + 1, altyapi::HucreDegeri::metin(satirlar[r][c]));
    const QString yol = kok.yol(QStringLiteral("girdi/liste.xlsx"));
    QDir().mkpath(QFileInfo(yol).absolutePath());
    // A failed check leaves just this helper. The test that called it goes on, with the failure
    // already recorded.
    QVERIFY(x.kaydet(yol));
    // The import takes two steps: the preview reads the file, then the direction is set on its
    // result before that result is handed to the import.
    fa::Onizleme o = fa::liste_onizle(FIRMA, yol, {}, false);
    o.yon = "alis";
    QCOMPARE(fa::liste_al(o).hata, QString());
}

// Reads the rows left after filtering, in the order shown. Comparing its result therefore checks
// the filter and the order at once.
QStringList belgeler(const Defter& d) {
    QStringList l;
    for (const Json& r : d.gorunen_satirlar) l << QString::fromStdString(r.value("fatura_no", std::string()));
    return l;
}

QString baslik(const Defter& d, int c) { return d.model->headerData(c, Qt::Horizontal).toString(); }
// Takes a header for bold when the model supplies any font for it, without looking at the font
// itself.
bool kalin(const Defter& d, int c) { return d.model->headerData(c, Qt::Horizontal, Qt::FontRole).isValid(); }

// Finds an action by its data key, because the visible texts contain changing counts. Returns null
// when no action has the key.
QAction* eylem(QMenu* m, const QString& kip) {
    for (QAction* a : m->actions())
        if (a->data().toString() == kip) return a;
    return nullptr;
}

} // namespace

// Drives a complete SekmeFatura over a temporary company. For each test init makes a new root, kur
// writes the records and shows the company, and cleanup takes it all down. The tests act through
// the widget's buttons and methods, then compare the ledger's visible state with what the rule
// file holds. The ledgers, the stored file and the cache of fa are the shared state, so a direct
// write to the file needs another goster before the widget is read.
class TstSekmeFaturaSuzgec : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    std::unique_ptr<FirmaKurucu> firma_;
    // Declared last, so it is also destroyed first if cleanup does not run: the widget goes before
    // the company and the folder it works on.
    std::unique_ptr<SekmeFatura> s_;

    // Valid only after kur(). A second kur() replaces the widget, so a reference taken earlier
    // must not be used after it.
    Defter& alis() { return *s_->_merkez_defter.value(QStringLiteral("alis")); }

    // ALFA (A-1, A-2 on 03.09, A-3 on 05.09) ready; BETA (B-1 on 04.09, B-2 on 05.09) without a
    // base account (no rule matches it, no general definition).
    void kur(bool beta = true) {
        // May be called more than once in a test, as deger_menusu does. The company and the widget
        // are then replaced while the temporary root stays.
        firma_ = std::make_unique<FirmaKurucu>(kok_->veri_koku(), FIRMA);
        // These are the three codes used by the VAT definition and the rule below. ALFA gets
        // 770.01 and 320.01 from the rule and 191.01.20 from the definition; BETA gets only the
        // last.
        firma_->plan_yaz({{"191.01.20", "İND KDV %20"}, {"320.01", "SATICILAR"}, {"770.01", "GENEL GİDER"}});
        fa::kdv_tanim_yaz(FIRMA, {Json{{"oran", 20}, {"tur", "yurtici"}, {"hesap", {{"kod", "191.01.20"}}}}});
        fa::muhasebe_kural_yaz(FIRMA, {Json::parse(R"({"kosullar": [{"alan": "unvan", "tip": "icerir", "deger": "ALFA"}],
                                                      "matrah": {"kod": "770.01"}, "odeme": {"kod": "320.01"}})")});
        Json a = Json::array({fatura("A-1", "2026-09-03", "ALFA LTD", "0123456789"), fatura("A-2", "2026-09-03", "ALFA LTD", "0123456789"),
                              fatura("A-3", "2026-09-05", "ALFA LTD", "0123456789")});
        if (beta) {
            a.push_back(fatura("B-1", "2026-09-04", "BETA AŞ", "1112223334"));
            a.push_back(fatura("B-2", "2026-09-05", "BETA AŞ", "1112223334"));
        }
        // Assigns the whole list instead of appending to it, so a second kur() does not double the
        // invoices.
        fa::_kural_yaz(FIRMA, [&](Json& d) { d["velon_kayitlar"] = a; });
        s_ = std::make_unique<SekmeFatura>();
        // Fixes the widget's idea of today before the company is shown, so the result does not
        // follow the real date.
        s_->bugun = QDate(2026, 10, 16);
        s_->resize(1400, 800);
        for (Defter* d : s_->_merkez_defter) {
            // Without the blockers the first setDate would already announce a change, with the
            // range half set and no company shown yet.
            const QSignalBlocker b1(d->bas), b2(d->bit);
            d->bas->setDate({2026, 9, 1});
            d->bit->setDate({2026, 9, 30});
        }
        // Replaces the file question by an empty answer, so that no dialog can open and hold up
        // the test.
        s_->dosya_sor = [](const QString&, const QString&) { return QString(); };
        // Comes last, because the first listing has to find the records, the day and the period in
        // place.
        s_->goster(cekirdek::firma::firma_bilgisi(FIRMA));
    }

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    // Each test uses the same company name in a new folder. Without dropping the cache, records of
    // the previous test could be served for that name.
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        cekirdek::ayarlar::uygula();
        fa::onbellegi_dus();
    }
    // Goes from user to used: first the widget, then the company, then the cache, and the folder
    // at the end.
    void cleanup() {
        s_.reset();
        firma_.reset();
        fa::onbellegi_dus();
        kok_.reset();
    }

    // Needs no kur(): the functions get a filter set as an argument and return text.
    void metinler() {
        BaslikSuzgeci s;
        // The arrow tells the state: ▾ can be filtered, ▼ is filtered. The mark column shows an
        // arrow only while filtered, and KAYIT has none because it cannot be filtered.
        QCOMPARE(baslik_metni(_S_MATRAH, s), QStringLiteral("MATRAH ▾"));
        QCOMPARE(baslik_metni(_S_SEC, s), QStringLiteral("✓"));
        QCOMPARE(baslik_metni(_S_KAYIT, s), QStringLiteral("KAYIT"));
        QCOMPARE(_baslik_ipucu(_S_MATRAH, s), QStringLiteral("MATRAH ▾ — renge göre süzün (yeşil = hesabı tanımlı, turuncu = eksik)."));
        QCOMPARE(_baslik_ipucu(_S_CARI, s), QStringLiteral("CARİ (ÜNVAN) ▾ — değerlerinden istediklerinizi seçip süzün."));
        // A search made of blanks counts as no search, so the summary is empty.
        QCOMPARE(_suzgec_ozeti(s, {}, QStringLiteral("   ")), QString());
        s[_S_SEC] = {QStringLiteral("İşaretli")};
        // The values are given in reverse order to show that the texts sort them. The empty value
        // is written as "(boş)" and comes first.
        s[_S_BELGE] = {"G", "F", "E", "D", "C", "B", "A", ""};
        QCOMPARE(baslik_metni(_S_SEC, s), QStringLiteral("✓▼"));
        QCOMPARE(baslik_metni(_S_BELGE, s), QStringLiteral("BELGE NO ▼"));
        // The tooltip lists six of the eight values and then gives the full count. The summary
        // below stops after four and ends with the dots alone.
        QCOMPARE(_baslik_ipucu(_S_BELGE, s),
                 QStringLiteral("BELGE NO süzgeci: (boş), A, B, C, D, E … (8 değer)\nDeğiştirmek ya da kaldırmak için tıklayın."));
        QCOMPARE(_suzgec_ozeti(s, QStringLiteral("eksik"), QStringLiteral(" alfa ")),
                 QStringLiteral("Kaldırılacak süzgeçler:\nÇip: Hesabı eksik\nArama: alfa\nİşaret: İşaretli\nBELGE NO: (boş), A, B, C …"));
        // Sorted by day, not as text: 03.10.2026 comes after 05.09.2026 although its text would
        // sort first.
        QCOMPARE(*baslik_menu_sirasi(_S_TARIH, {"05.09.2026", "", "03.10.2026", "04.09.2026"}),
                 (QStringList{"", "04.09.2026", "05.09.2026", "03.10.2026"}));
        // The colours have a fixed order of green, orange and none, whatever order they come in.
        QCOMPARE(*baslik_menu_sirasi(_S_KDV, {RENKSIZ, RENK_TURUNCU, RENK_YESIL}), (QStringList{RENK_YESIL, RENK_TURUNCU, RENKSIZ}));
        // A column without an order of its own returns nothing, which leaves the order to the
        // caller.
        QVERIFY(!baslik_menu_sirasi(_S_CARI, {"A"}));
    }

    // Follows one filter through its life: menu built, values chosen, filter applied, menu
    // reopened, filter removed. The menus are never shown here; the tests call their buttons and
    // methods directly.
    void deger_menusu() {
        // Without an orange base: no orange value, no faulty buttons.
        kur(false);
        {
            // The menu is handed over unshown, so the test deletes it. The block ends its life
            // before the second kur() replaces the widget that built it.
            std::unique_ptr<QMenu> sahip;
            pbs::SuzgecMenusu* m = s_->merkez_baslik_menusu("alis", _S_MATRAH);
            QVERIFY(m);
            sahip.reset(m->menu);
            QCOMPARE(m->degerler(), QStringList{RENK_YESIL});
            QVERIFY(!m->dugme_hatali_sec);
        }
        // Neither of these columns holds values to choose from, so no menu is built and the caller
        // gets null.
        QVERIFY(!s_->merkez_baslik_menusu("alis", _S_KAYIT));
        QVERIFY(!s_->merkez_baslik_menusu("alis", _S_CIKAR));
        QVERIFY(!s_->merkez_baslik_menusu("satis", _S_MATRAH));  // an empty view

        kur(true);
        // With chip "Fişe hazır" on, the MUHASEBE menu still lists the reasons of the others.
        alis().cipler[1]->click();
        QCOMPARE(belgeler(alis()), (QStringList{"A-1", "A-2", "A-3"}));
        std::unique_ptr<QMenu> sahip;
        pbs::SuzgecMenusu* mm = s_->merkez_baslik_menusu("alis", _S_MUHASEBE);
        sahip.reset(mm->menu);
        // One value for the three ready rows and one reason shared by both BETA rows. The chip
        // hides the BETA rows from the table but not from the menu.
        QCOMPARE(mm->degerler().size(), 2);
        QVERIFY(mm->degerler().contains(QStringLiteral("Fişe hazır")));
        alis().cipler[0]->click();

        // MATRAH: green and orange in that order, the orange rows counted by the faulty button.
        pbs::SuzgecMenusu* m = s_->merkez_baslik_menusu("alis", _S_MATRAH);
        std::unique_ptr<QMenu> sahip2(m->menu);
        QCOMPARE(m->degerler(), (QStringList{RENK_YESIL, RENK_TURUNCU}));
        QVERIFY(m->dugme_hatali_sec);
        // Counts rows, not values: B-1 and B-2 share the single orange value.
        QCOMPARE(m->dugme_hatali_sec->text(), QStringLiteral("Eksikleri Seç (2)"));
        QCOMPARE(m->model->item(1)->background().color(), QColor("#fdf0d5"));
        QVERIFY(m->ipucu);
        // Only the orange rows.
        m->dugme_hicbiri->click();
        // Ticks the orange value after everything was unticked. Nothing changes in the ledger
        // until uygula() turns the ticks into a filter.
        m->hatali_sec();
        m->uygula();
        QCOMPARE(belgeler(alis()), (QStringList{"B-1", "B-2"}));
        QCOMPARE(baslik(alis(), _S_MATRAH), QStringLiteral("MATRAH ▼"));
        QVERIFY(kalin(alis(), _S_MATRAH));
        QVERIFY(alis().temizle->toolTip().contains(QStringLiteral("MATRAH: Turuncu — hesabı eksik")));
        // Every value again: the filter goes.
        pbs::SuzgecMenusu* m2 = s_->merkez_baslik_menusu("alis", _S_MATRAH);
        std::unique_ptr<QMenu> sahip3(m2->menu);
        // A menu opened on a filtered column starts with the ticks of that filter, so the user
        // changes the filter instead of starting over.
        QCOMPARE(m2->isaretli_degerler(), QStringList{RENK_TURUNCU});
        m2->dugme_tumu->click();
        // With every value ticked the column's entry is removed rather than stored as a full set.
        // A value that turns up later is therefore not hidden by an old filter.
        m2->uygula();
        QVERIFY(!alis().baslik_suzgec.contains(_S_MATRAH));
        QCOMPARE(baslik(alis(), _S_MATRAH), QStringLiteral("MATRAH ▾"));
        QVERIFY(!kalin(alis(), _S_MATRAH));
        QCOMPARE(alis().gorunen_satirlar.size(), 5);
    }

    void baslik_tiklamasi() {
        kur();
        QList<QMenu*> acilan;
        // Collects the menus instead of opening them, so the test does not wait for a user.
        s_->menu_ac = [&](QMenu* m, const QPoint&) { acilan << m; };
        s_->_merkez_baslik_tiklandi("alis", _S_KAYIT);
        s_->_merkez_baslik_tiklandi("alis", _S_CIKAR);
        QVERIFY(acilan.isEmpty());
        s_->_merkez_baslik_tiklandi("alis", _S_CARI);
        QCOMPARE(acilan.size(), 1);
        // The value menu is recognised by its list view, the marks menu below by an action key.
        QVERIFY(acilan[0]->findChild<QListView*>());
        s_->_merkez_baslik_tiklandi("alis", _S_SEC);
        QCOMPARE(acilan.size(), 2);
        QVERIFY(eylem(acilan[1], QStringLiteral("yalniz_isaretsiz")));
        // The hook received the menus without showing them, so they are deleted here, while the
        // widget still exists.
        qDeleteAll(acilan);
    }

    void yalniz_bu() {
        kur();
        // The row of B-2 (05.09.2026): TARİH lists that day.
        const int r = int(belgeler(alis()).indexOf(QStringLiteral("B-2")));
        // These columns have no value to filter by, and row 99 lies outside the list. Each call
        // has to refuse with false, and the check below shows that none left a filter behind.
        QVERIFY(!s_->merkez_yalniz_bu("alis", r, _S_SEC));
        QVERIFY(!s_->merkez_yalniz_bu("alis", r, _S_KAYIT));
        QVERIFY(!s_->merkez_yalniz_bu("alis", r, _S_CIKAR));
        QVERIFY(!s_->merkez_yalniz_bu("alis", 99, _S_TARIH));
        QVERIFY(alis().baslik_suzgec.isEmpty());
        QVERIFY(s_->merkez_yalniz_bu("alis", r, _S_TARIH));
        // The filter takes the value of the clicked cell, here the day. A-3 belongs to another
        // firm but shares 05.09.2026, so it stays.
        QCOMPARE(belgeler(alis()), (QStringList{"A-3", "B-2"}));
        QCOMPARE(alis().temizle->text(), QStringLiteral("Süzgeçleri Temizle"));
        // The window is not shown in this test, so isVisible would be false for each child.
        // isHidden tells whether the button itself was hidden.
        QVERIFY(!alis().temizle->isHidden());
        s_->_merkez_suzgecleri_temizle("alis");
        QCOMPARE(alis().gorunen_satirlar.size(), 5);
    }

    // Marks are kept apart from the rows shown: they outlast filters and searches, and the buttons
    // and menu entries take their counts from them.
    void isaretler() {
        kur();
        Defter& d = alis();
        QCOMPARE(d.isaretle->text(), QStringLiteral("Görünenleri İşaretle (5)"));
        QCOMPARE(d.toplu->text(), QStringLiteral("İşaretlileri Tanımla…"));
        // Without marks this button stays in place but disabled, while the exclusion button
        // disappears.
        QVERIFY(!d.toplu->isEnabled());
        QVERIFY(d.cikar->isHidden());
        // Two marks through the ✓ cells.
        QVERIFY(d.suzgec->setData(d.suzgec->index(0, _S_SEC), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(d.suzgec->setData(d.suzgec->index(3, _S_SEC), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(d.toplu->text(), QStringLiteral("İşaretlileri Tanımla… (2)"));
        QVERIFY(d.toplu->isEnabled());
        QVERIFY(!d.cikar->isHidden());
        QCOMPARE(d.cikar->text(), QStringLiteral("Listeden Çıkar (2)"));
        QVERIFY(!d.isaret_kaldir->isHidden());

        // Marks menu: counts, "Yalnız İşaretlileri Göster", an untick keeps the row listed.
        std::unique_ptr<QMenu> m(s_->merkez_isaret_menusu("alis"));
        // Each entry counts something else: 5 rows shown, 2 marks set and 2 BETA rows lacking an
        // account.
        QCOMPARE(eylem(m.get(), "hepsi")->text(), QStringLiteral("Görünenlerin Tümünü İşaretle (5)"));
        QCOMPARE(eylem(m.get(), "hicbiri")->text(), QStringLiteral("Tüm İşaretleri Kaldır (2)"));
        QCOMPARE(eylem(m.get(), "eksik")->text(), QStringLiteral("Hesabı Eksik Olanları İşaretle (2)"));
        QVERIFY(eylem(m.get(), "yalniz_isaretsiz")->isEnabled());
        // There is no filter on the marks yet, so there is nothing for this entry to remove.
        QVERIFY(!eylem(m.get(), "suzgec_kaldir")->isEnabled());
        eylem(m.get(), "yalniz_isaretli")->trigger();
        QCOMPARE(d.gorunen_satirlar.size(), 2);
        QCOMPARE(baslik(d, _S_SEC), QStringLiteral("✓▼"));
        // Unticks a row while only marked rows are listed. If it vanished at once, the rows below
        // would move up under the pointer.
        QVERIFY(d.suzgec->setData(d.suzgec->index(0, _S_SEC), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(d.suzgec->rowCount(), 2);  // until the next refresh
        std::unique_ptr<QMenu> m2(s_->merkez_isaret_menusu("alis"));
        // This menu was built after the marks filter was set, so the entry that was disabled in
        // the first menu can now be used.
        QVERIFY(eylem(m2.get(), "suzgec_kaldir")->isEnabled());
        eylem(m2.get(), "suzgec_kaldir")->trigger();
        QCOMPARE(d.gorunen_satirlar.size(), 5);

        // "Görünenleri İşaretle" with a search marks the listed rows only.
        d.ara->setText(QStringLiteral("beta"));
        d.isaretle->click();
        d.ara->clear();
        // One ALFA mark is left from the steps above, and the search added the two BETA rows,
        // which makes 3. Clearing the search did not drop any of them.
        QCOMPARE(s_->_merkez_isaretli_kayitlar("alis").size(), 3);
        d.isaret_kaldir->click();
        QVERIFY(d.isaretli.isEmpty());
        QVERIFY(d.isaret_kaldir->isHidden());
    }

    // Excludes a row, excludes it again to no effect, then restores it. The same button does both
    // directions, depending on which chip is active.
    void cikarma() {
        kur();
        Defter& d = alis();
        // Taken as a copy before anything changes: after the exclusion row 0 is a different
        // invoice.
        const QString kimlik = d.gorunen_bilgi[0].kimlik();
        d.isaretli.insert(kimlik);
        // The identity was put straight into the set, which tells the widget nothing. This refresh
        // brings the exclusion button and its count up to date.
        s_->_merkez_suz("alis");
        QSignalSpy degisti(s_.get(), &SekmeFatura::degisti);
        // The note is written after `degisti`.
        QString not_degisti_aninda;
        // Records what the note says at the moment of the signal. The pointer is checked because
        // the note label may not exist yet.
        connect(s_.get(), &SekmeFatura::degisti, this, [&] { not_degisti_aninda = s_->demo_alt ? s_->demo_alt->text() : QString(); });
        d.cikar->click();
        QCOMPARE(degisti.count(), 1);
        QVERIFY(!d.isaretli.contains(kimlik));  // the mark goes with the exclusion
        QCOMPARE(d.gorunen_satirlar.size(), 4);
        QVERIFY(s_->demo_alt->text().startsWith(QStringLiteral("1 fatura listeden çıkarıldı — fişe girmez.")));
        // At the signal the note still has its old text. Because it is written afterwards, a
        // receiver that refreshes the view cannot overwrite it.
        QVERIFY(!not_degisti_aninda.startsWith(QStringLiteral("1 fatura listeden")));
        QVERIFY(fa::merkez_haric(FIRMA).contains(kimlik));

        // Excluding it again: 0, neither note nor file touched.
        const QString yol = fa::kural_yolu(FIRMA);
        // Time and content are both kept: a rewrite with equal content would show only in the
        // time, and a change too quick for the file clock only in the content.
        const QDateTime once = QFileInfo(yol).lastModified();
        const QByteArray bayt = [&] {
            QFile f(yol);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        // Puts a known text in place, so that any note written by the next call would be noticed.
        s_->_not_yaz(QStringLiteral("-"));
        // The method returns the number of invoices it newly excluded. This one is already out, so
        // the result is 0 and no signal follows.
        QCOMPARE(s_->merkez_listeden_cikar("alis", {kimlik}), 0);
        QCOMPARE(degisti.count(), 1);
        QCOMPARE(s_->demo_alt->text(), QStringLiteral("-"));
        QCOMPARE(QFileInfo(yol).lastModified(), once);
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bayt);

        // Restored through the excluded chip: not marked again.
        d.cipler[_CIP_HARIC]->setVisible(true);
        d.cipler[_CIP_HARIC]->click();
        // The chip swaps the list: now the single excluded invoice is shown instead of the four
        // others.
        QCOMPARE(d.gorunen_satirlar.size(), 1);
        // The exclusion removed the mark, so it has to be set again before the button can restore
        // the row.
        d.isaretli.insert(kimlik);
        s_->_merkez_suz("alis");
        QCOMPARE(d.cikar->text(), QStringLiteral("Listeye Geri Al (1)"));
        d.cikar->click();
        QCOMPARE(degisti.count(), 2);
        QVERIFY(s_->demo_alt->text().startsWith(QStringLiteral("1 fatura listeye geri alındı — yeniden fişe girer.")));
        QVERIFY(!d.isaretli.contains(kimlik));
        QVERIFY(!fa::merkez_haric(FIRMA).contains(kimlik));
        // Nothing marked: the note asks for marks.
        s_->_merkez_cikar_tiklandi("alis");
        QCOMPARE(s_->demo_alt->text(), QStringLiteral("Önce faturaları işaretleyin (satırın başındaki kutu) ya da satırdaki ✕'e tıklayın."));
    }

    // The sub-tab gathers the exclusions of both directions and of all periods, while a ledger
    // shows one direction and one period. The test uses a sale outside the period and an invoice
    // known from two origins to show the difference.
    void cikarilanlar_gorunumu() {
        kur();
        // A-1 also in an Excel list; a sale of October (outside the ledger's period).
        excel_al(*kok_, {{"A-1", "03.09.2026", "ALFA LTD", "123456789", "20", "120"}});
        Json sat = fatura("S-1", "2026-10-07", "GAMA AŞ", "5556667778");
        sat["yon"] = "satis";
        sat["kaynak_kod"] = "gib_efatura_satis";
        // Appends to the stored list behind the widget's back. The goster below makes the widget
        // read it.
        fa::_kural_yaz(FIRMA, [&](Json& d) { d["velon_kayitlar"].push_back(sat); });
        s_->goster(cekirdek::firma::firma_bilgisi(FIRMA));
        const QString a1 = alis().gorunen_bilgi[0].kimlik();
        QCOMPARE(s_->cikarilan_tablo->rowCount(), 0);
        QCOMPARE(s_->sekmeler->tabText(2), QStringLiteral("Çıkarılanlar"));
        QVERIFY(!s_->dugme_cikarilan_geri->isEnabled());
        QCOMPARE(s_->merkez_listeden_cikar("alis", {a1}), 1);
        // Read from the store, because the October sale is not in the September ledger. value(0)
        // yields an empty record when there is none, which the next check catches.
        const QString s1 = fa::merkez_kayitlar(FIRMA, "satis").value(0).value("kimlik", std::string()).c_str();
        QVERIFY(!s1.isEmpty());
        // Exclusion works by identity, so the invoice does not have to be visible in its ledger.
        QCOMPARE(s_->merkez_listeden_cikar("satis", {s1}), 1);

        // Out of both origins of the ledger, listed once, every period and direction.
        QVERIFY(!belgeler(alis()).contains(QStringLiteral("A-1")));
        // Index 1 selects the Excel origin. The Excel copy has the tax number 123456789 without
        // the leading zero of 0123456789, yet it counts as the same invoice and is left out as
        // well.
        alis().kaynak->setCurrentIndex(1);
        QVERIFY(!belgeler(alis()).contains(QStringLiteral("A-1")));
        alis().kaynak->setCurrentIndex(0);
        QCOMPARE(s_->cikarilan_tablo->rowCount(), 2);
        QCOMPARE(s_->sekmeler->tabText(2), QStringLiteral("Çıkarılanlar (2)"));
        QStringList defterler, nolar;
        for (int r = 0; r < 2; ++r) {
            defterler << s_->cikarilan_tablo->item(r, 0)->text();
            nolar << s_->cikarilan_tablo->item(r, 3)->text();
        }
        // Compared as a set first: this settles which invoices are listed, and the order is
        // checked separately below.
        QCOMPARE(QSet<QString>(nolar.begin(), nolar.end()), (QSet<QString>{"A-1", "S-1"}));
        // No sort column until the user picks one: the rows keep the list's order, newest first.
        QCOMPARE(s_->cikarilan_tablo->horizontalHeader()->sortIndicatorSection(), -1);
        QStringList sira;
        for (const Json& j : s_->cikarilan_faturalar()) sira << QString::fromStdString(j.value("fatura_no", std::string()));
        QCOMPARE(nolar, sira);
        QCOMPARE(QSet<QString>(defterler.begin(), defterler.end()), (QSet<QString>{"Alış", "Satış"}));
        // The row is looked up by its number, so the next two checks do not rely on the order.
        const int a_satir = int(nolar.indexOf(QStringLiteral("A-1")));
        QCOMPARE(s_->cikarilan_tablo->item(a_satir, 1)->text(), QStringLiteral("e-Fatura"));  // the service copy
        QCOMPARE(s_->cikarilan_tablo->item(a_satir, 7)->text(), QStringLiteral("120,00"));
        QCOMPARE(s_->cikarilan_durum->text(), QStringLiteral("2 çıkarılan fatura · 0 seçili"));

        // Both rows restored: one write per direction, the status says so.
        s_->cikarilan_tablo->selectAll();
        // The count on the button follows the selection in the table, not the number of rows.
        QCOMPARE(s_->dugme_cikarilan_geri->text(), QStringLiteral("Listeye Geri Al (2)"));
        QSignalSpy degisti(s_.get(), &SekmeFatura::degisti);
        s_->dugme_cikarilan_geri->click();
        QCOMPARE(degisti.count(), 2);
        QCOMPARE(s_->cikarilan_durum->text(), QStringLiteral("✔ 2 fatura listeye geri alındı — yeniden fişe girer."));
        QVERIFY(fa::merkez_haric(FIRMA).isEmpty());
        QCOMPARE(s_->cikarilan_tablo->rowCount(), 0);
        QVERIFY(belgeler(alis()).contains(QStringLiteral("A-1")));
        // The window is shown only now, because the picture below needs it.
        s_->show();
        QVERIFY(QTest::qWaitForWindowExposed(s_.get()));
        // The list was emptied above, so one invoice is excluded again to give the picture and the
        // double click a row.
        QCOMPARE(s_->merkez_listeden_cikar("alis", {a1}), 1);
        s_->sekmeler->setCurrentIndex(2);
        ekran_goruntusu(s_.get(), QStringLiteral("sekme_fatura_cikarilanlar"));
        // A double press restores that row.
        s_->_cikarilan_cift_tik(0, 3);
        QCOMPARE(s_->cikarilan_tablo->rowCount(), 0);
    }

    // A restore whose rule-file write fails: the failure sentence is posted and everything
    // stays as it was (the row excluded, the status line, the stored exclusions, the file).
    void geri_alma_yazilamazsa_data() {
        QTest::addColumn<QString>("engel");
        // The key in this column chooses the branch that blocks the write in the test below.
        QTest::newRow("dosya başka programda açık") << "tutuluyor";
#if defined(Q_OS_UNIX)
        // File size limits exist on Unix only, so this row is compiled under the same condition as
        // the branch it selects.
        QTest::newRow("dosya büyüyemiyor") << "boyut_siniri";
#endif
    }
    // Runs in four steps: exclude an invoice, block the write, try to restore it and compare
    // everything with the state before, then unblock and repeat the same call. The last step shows
    // that the failure left nothing behind that stands in the way.
    void geri_alma_yazilamazsa() {
        QFETCH(QString, engel);
        kur();
        const QString a1 = alis().gorunen_bilgi[0].kimlik();
        QCOMPARE(s_->merkez_listeden_cikar("alis", {a1}), 1);
        QCOMPARE(s_->cikarilan_tablo->rowCount(), 1);
        s_->cikarilan_tablo->selectAll();
        const QString durum = s_->cikarilan_durum->text();
        QCOMPARE(durum, QStringLiteral("1 çıkarılan fatura · 1 seçili"));
        const QString yol = fa::kural_yolu(FIRMA);
        // Returns an empty array when the file cannot be opened. The check below rules that out
        // for the first reading, since two failed readings would otherwise compare as equal.
        auto oku = [&] {
            QFile f(yol);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray once = oku();
        QVERIFY(!once.isEmpty());

        QSignalSpy bilgi(s_.get(), &SekmeFatura::bilgi);
        QSignalSpy degisti(s_.get(), &SekmeFatura::degisti);
        // Starts at -1, so that a case in which neither branch ran cannot pass for the expected 0.
        int n = -1;
        if (engel == QLatin1String("tutuluyor")) {
            // The replace fails as for a file another program holds open; reading still works.
            altyapi::tutulan_yol_kancasi(yol);
            // Lifts the block at the end of this branch, or on any earlier exit. The checks and
            // the second attempt below then work on a file that can be written again.
            const auto birak = qScopeGuard([] { altyapi::tutulan_yol_kancasi({}); });
            n = s_->cikarilanlari_geri_al(s_->_cikarilan_secili());
        } else {
#if defined(Q_OS_UNIX)
            // No file of this process may grow: the writer's temporary file gets no byte.
            rlimit eski{};
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &eski), 0);
            // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets
            // the write fail with an error the program can report. It has to be ignored before the
            // limit is set.
            const auto onceki_sinyal = std::signal(SIGXFSZ, SIG_IGN);
            rlimit sinir = eski;
            // Lowers the soft limit only. The hard limit stays, so the process is allowed to raise
            // the soft one again afterwards.
            sinir.rlim_cur = 0;
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &sinir), 0);
            const auto birak = qScopeGuard([&] {
                ::setrlimit(RLIMIT_FSIZE, &eski);
                // The signal is given back after the limit, in the reverse order of the setup, so
                // that no write meets the low limit with the default action in force.
                std::signal(SIGXFSZ, onceki_sinyal);
            });
            n = s_->cikarilanlari_geri_al(s_->_cikarilan_secili());
#endif
        }
        QCOMPARE(n, 0);
        QCOMPARE(degisti.count(), 0);
        QCOMPARE(bilgi.count(), 1);
        const QString cumle = bilgi.at(0).at(0).toString();
        const QString on = QStringLiteral("Fatura listeden geri alınamadı: ");
        // The sentence has to go on after the fixed beginning. Its reason depends on the system
        // and the case, so only some length is asked for, not its wording.
        QVERIFY2(cumle.startsWith(on) && cumle.size() > on.size() + 5, qPrintable(cumle));
        // Nothing restored: the row, the status line, the ledger, the store and the file.
        QCOMPARE(s_->cikarilan_tablo->rowCount(), 1);
        QCOMPARE(s_->cikarilan_tablo->item(0, 3)->text(), QStringLiteral("A-1"));
        QCOMPARE(s_->cikarilan_durum->text(), durum);
        QCOMPARE(s_->sekmeler->tabText(2), QStringLiteral("Çıkarılanlar (1)"));
        QVERIFY(!belgeler(alis()).contains(QStringLiteral("A-1")));
        // Empties the cache, so that the next check sees the exclusions in the file and not a copy
        // kept in memory.
        fa::onbellegi_dus();
        QVERIFY(fa::merkez_haric(FIRMA).contains(a1));
        QCOMPARE(oku(), once);
        // The writer left no temporary behind.
        QCOMPARE(QDir(QFileInfo(yol).absolutePath()).entryList({QFileInfo(yol).fileName() + QStringLiteral(".yeni*")}, QDir::Files),
                 QStringList());

        // Once the file can be written again the same restore goes through.
        QCOMPARE(s_->cikarilanlari_geri_al(s_->_cikarilan_secili()), 1);
        // The repeated call took its identities from the selection made before the failure, so
        // that selection must have survived it.
        QCOMPARE(s_->cikarilan_tablo->rowCount(), 0);
        QVERIFY(belgeler(alis()).contains(QStringLiteral("A-1")));
    }

    // The button that removes marks works on all of them, not just on the rows shown. Otherwise a
    // mark hidden by a search would stay and still count in later actions.
    void gizli_isaretler_kaldirilir() {
        kur();
        Defter& d = alis();
        d.isaretli.insert(d.gorunen_bilgi[0].kimlik());
        d.ara->setText(QStringLiteral("beta"));  // the marked ALFA row is hidden
        // The button has to stay while any mark exists, even though no marked row is in sight.
        QVERIFY(!d.isaret_kaldir->isHidden());
        d.isaret_kaldir->click();
        QVERIFY(d.isaretli.isEmpty());
    }

    void ozet_gruplari_sirasi() {
        namespace ff = cekirdek::fatura_fis;
        // The summary is built by hand, without a company, because the grouping looks only at the
        // source text of each line.
        ff::HesapOzeti o;
        ff::OzetHesabi h;
        h.kod = "770.01";
        int i = 0;
        // Eight source texts that fall into seven groups. They are listed in an order unlike the
        // expected one, so the sorting is tested too.
        for (const QString k : {"KDV Tanımları'ndan", "genel tanım · normal fatura · %20", "Fiş Tanımları", "elle",
                                "cari (hesap planında 'ALFA')", "kural #10 Kira", "kural #2 Akaryakıt (hesap planında 'OPET')",
                                "kural #2 Akaryakıt"}) {
            ff::OzetSatiri b;
            // The identities repeat as K0, K1, K2, K0 and so on. Lines of one invoice with
            // different sources still have to go to different groups.
            b.kayit = Json{{"kimlik", QString("K%1").arg(i++ % 3).toStdString()}};
            b.kaynak = k;
            b.borc = 10;
            h.satirlar << b;
        }
        o.hesaplar << h;
        QStringList adlar;
        for (const auto& [g, l] : ozet_gruplari(o)) adlar << g;
        // Rules come first and are ordered by their number, so #2 stands before #10, which as text
        // would be the other way round. The remaining groups follow by name.
        QCOMPARE(adlar, (QStringList{"kural #2 Akaryakıt", "kural #10 Kira", "Cari taraması · hesap planından ünvanla", "Elle seçilenler",
                                     "Fiş Tanımları (tevkifat)", "Genel tanımlar · KDV oranına göre", "KDV Tanımları"}));
        QCOMPARE(ozet_gruplari(o)[0].second.size(), 2);  // the chart search joins its rule's group
        // Splits a group name into a bold start and a remainder. A rule is split behind its
        // number, another name at its first " · ", and a name without either is returned whole
        // with an empty remainder.
        QCOMPARE(ozet_grup_basi("kural #2 Akaryakıt"), (QPair<QString, QString>{"kural #2", "Akaryakıt"}));
        QCOMPARE(ozet_grup_basi("kural #7"), (QPair<QString, QString>{"kural #7", ""}));
        QCOMPARE(ozet_grup_basi("Elle seçilenler"), (QPair<QString, QString>{"Elle seçilenler", ""}));
        QCOMPARE(ozet_grup_basi("KDV Tanımları · x · y"), (QPair<QString, QString>{"KDV Tanımları", "x · y"}));
        QCOMPARE(_kaynak_grubu(""), QStringLiteral("—"));
        // Missing legs: distinct invoices, one without identity counting by itself.
        ff::OzetSatiri e1, e2, e3;
        e1.kayit = Json{{"kimlik", "X"}};
        e2.kayit = Json{{"kimlik", "X"}};
        e3.kayit = Json::object();
        // X lacks two legs but is one invoice, and the line without an identity adds one more: 1 +
        // 1 = 2.
        o.eksikler = {{"matrah", {e1}}, {"toplam", {e2, e3}}};
        QCOMPARE(_eksik_fatura_sayisi(o), 2);
    }

    // Works with seven invoices in the period: the five of kur, Z-1 and E-9. Between them they
    // cover ready, incomplete and impossible entries, a duplicate across two origins and an
    // invoice known from Excel only.
    void hesap_ozeti() {
        kur();
        Json sifir = fatura("Z-1", "2026-09-06", "SIFIR LTD", "4445556667");
        // With all amounts at zero there is no line to write, so no entry can be built for this
        // invoice. It has to be listed apart and not among the missing accounts.
        sifir["matrah"] = 0;
        sifir["kdv_20"] = 0;
        sifir["toplam"] = 0;
        fa::_kural_yaz(FIRMA, [&](Json& d) { d["velon_kayitlar"].push_back(sifir); });
        excel_al(*kok_, {{"A-1", "03.09.2026", "ALFA LTD", "123456789", "20", "120"},
                         {"E-9", "10.09.2026", "ALFA LTD", "0123456789", "20", "120"}});
        s_->goster(cekirdek::firma::firma_bilgisi(FIRMA));
        s_->show();
        QVERIFY(QTest::qWaitForWindowExposed(s_.get()));
        // The tree widget stays the same throughout, but its items are made anew when the summary
        // is rebuilt. Item pointers are therefore fetched again after such steps.
        QTreeWidget* t = s_->ozet_agac;
        s_->sekmeler->setCurrentWidget(s_->sayfa_ozet);
        // Opening the sub-tab is what brings the summary up to date; the flag has to be cleared by
        // then.
        QVERIFY(!s_->_ozet_kirli);
        // 5 from kur, Z-1 and E-9 make 7. The Excel copy of A-1 is the one duplicate and is not
        // counted again.
        QCOMPARE(s_->ozet_bilgi->tamMetin(), QStringLiteral("Alış · 01.09.2026 – 30.09.2026 · 7 fatura (1 mükerrer Excel kaydı sayılmadı)"));
        QStringList ust;
        for (int i = 0; i < t->topLevelItemCount(); ++i) ust << t->topLevelItem(i)->text(0);
        // Accounts come first, ordered by code, then the two warning groups, and the total is
        // last.
        QCOMPARE(ust, (QStringList{"191.01.20", "320.01", "770.01", "⚠ Hesabı eksik", "⚠ Kayıt kurulamadı", "TOPLAM"}));
        QTreeWidgetItem* gider = t->topLevelItem(2);
        QCOMPARE(gider->text(3), QStringLiteral("4"));  // A-1 once, A-2, A-3, E-9
        QCOMPARE(gider->text(4), QStringLiteral("400,00"));
        QTreeWidgetItem* eksik = t->topLevelItem(3);
        QCOMPARE(eksik->text(3), QStringLiteral("2"));  // two invoices, four legs
        // B-1 and B-2 each lack the base and the total account, which gives 2 × 2 lines. Their VAT
        // account is known from the definition.
        QCOMPARE(eksik->childCount(), 4);
        QCOMPARE(eksik->background(0).color(), QColor("#fdf0d5"));
        QTreeWidgetItem* kurulamadi = t->topLevelItem(4);
        QCOMPARE(kurulamadi->childCount(), 1);
        QCOMPARE(kurulamadi->child(0)->text(0), QStringLiteral("Z-1"));
        QCOMPARE(kurulamadi->child(0)->text(6), QStringLiteral("toplam 0,00"));
        // Missing legs stay out of the totals: B-1 and B-2 add only their VAT (2 × 20,00).
        QCOMPARE(t->topLevelItem(5)->text(4), QStringLiteral("520,00"));
        // Debit is 4 × 100 base plus 6 × 20 VAT = 520, and credit is 4 × 120 = 480. The sides
        // differ by 40, the VAT of the two BETA invoices whose other legs have no account.
        QCOMPARE(t->topLevelItem(5)->text(5), QStringLiteral("480,00"));

        // The rule view: no "Kayıt kurulamadı", no total, Z-1 nowhere.
        s_->ozet_gorunum->setCurrentIndex(1);
        ust.clear();
        for (int i = 0; i < t->topLevelItemCount(); ++i) ust << t->topLevelItem(i)->text(0);
        QVERIFY2(ust.first().startsWith(QStringLiteral("kural #")), qPrintable(ust.join('|')));
        QCOMPARE(ust.last(), QStringLiteral("⚠ Hesabı eksik"));
        QVERIFY(!ust.contains(QStringLiteral("TOPLAM")) && !ust.contains(QStringLiteral("⚠ Kayıt kurulamadı")));
        ekran_goruntusu(s_.get(), QStringLiteral("sekme_fatura_ozet_kural"));
        s_->ozet_gorunum->setCurrentIndex(0);
        ekran_goruntusu(s_.get(), QStringLiteral("sekme_fatura_ozet_hesap"));
        gider = t->topLevelItem(2);  // the tree was built again

        // A double click on an invoice hidden by a header filter clears the filters and selects it.
        Defter& d = alis();
        // Leaves only BETA rows in the ledger, so that A-2 is hidden when the jump looks for it.
        s_->_merkez_suzgec_uygula("alis", _S_CARI, QSet<QString>{QStringLiteral("BETA AŞ")});
        QTreeWidgetItem* a2 = nullptr;
        for (int i = 0; i < gider->childCount(); ++i)
            if (gider->child(i)->text(0) == QStringLiteral("A-2")) a2 = gider->child(i);
        // Stops the test when no child was found, since the call below needs an item.
        QVERIFY(a2);
        s_->_hesap_ozeti_cift_tik(a2, 0);
        QCOMPARE(s_->sekmeler->currentWidget(), d.sayfa);
        QVERIFY(d.baslik_suzgec.isEmpty());
        // Turns the selected identity into a row and back, which shows that the selection and the
        // visible list agree after the filters were cleared.
        QCOMPARE(s_->_merkez_secili(d), d.gorunen_bilgi[s_->_merkez_satir(d, s_->_merkez_secili(d))].kimlik());
        QCOMPARE(belgeler(d).at(s_->_merkez_satir(d, s_->_merkez_secili(d))), QStringLiteral("A-2"));
        // One only in Excel: found after the source switch.
        s_->sekmeler->setCurrentWidget(s_->sayfa_ozet);
        gider = t->topLevelItem(2);
        QTreeWidgetItem* e9 = nullptr;
        for (int i = 0; i < gider->childCount(); ++i)
            if (gider->child(i)->text(0) == QStringLiteral("E-9")) e9 = gider->child(i);
        QVERIFY(e9);
        s_->_hesap_ozeti_cift_tik(e9, 0);
        // The jump switched the origin by itself, because the service list has no E-9.
        QCOMPARE(d.kaynak->currentData().toString(), QStringLiteral("excel"));
        QCOMPARE(belgeler(d).at(s_->_merkez_satir(d, s_->_merkez_secili(d))), QStringLiteral("E-9"));
        // A group row does nothing.
        s_->sekmeler->setCurrentWidget(s_->sayfa_ozet);
        s_->_hesap_ozeti_cift_tik(t->topLevelItem(0), 0);
        QCOMPARE(s_->sekmeler->currentWidget(), s_->sayfa_ozet);
    }

    // Uses November, in which no invoice exists. An empty result still has to show a total in the
    // account view, while the rule view has no total and so ends up with no rows.
    void bos_ozet() {
        kur();
        for (Defter* d : s_->_merkez_defter) {
            d->bas->setDate({2026, 11, 1});
            d->bit->setDate({2026, 11, 30});
        }
        // Asks for the summary directly, without opening its sub-tab first.
        s_->hesap_ozeti_tazele();
        QTreeWidget* t = s_->ozet_agac;
        QCOMPARE(t->topLevelItemCount(), 1);
        QCOMPARE(t->topLevelItem(0)->text(0), QStringLiteral("TOPLAM"));
        QCOMPARE(t->topLevelItem(0)->text(4), QStringLiteral("0,00"));
        QCOMPARE(t->topLevelItem(0)->text(5), QStringLiteral("0,00"));
        QVERIFY(s_->ozet_bilgi->tamMetin().endsWith(QStringLiteral(" · 0 fatura")));
        s_->ozet_gorunum->setCurrentIndex(1);
        QCOMPARE(t->topLevelItemCount(), 0);
    }

    void goruntu() {
        kur();
        s_->show();
        QVERIFY(QTest::qWaitForWindowExposed(s_.get()));
        pbs::SuzgecMenusu* m = s_->merkez_baslik_menusu("alis", _S_MATRAH);
        std::unique_ptr<QMenu> sahip(m->menu);
        // popup returns at once, so the test can go on and take pictures while the menu is open;
        // exec would wait for a choice.
        m->menu->popup(s_->mapToGlobal(QPoint(760, 300)));
        QVERIFY(QTest::qWaitForWindowExposed(m->menu));
        ekran_goruntusu(s_.get(), QStringLiteral("sekme_fatura_matrah_defter"));
        ekran_goruntusu(m->menu, QStringLiteral("sekme_fatura_matrah_menusu"));
        // Closes the menu before its owner deletes it at the end of the function.
        m->menu->close();
    }
};

// Creates a QApplication, which the widgets and the style sheet set in initTestCase need.
QTEST_MAIN(TstSekmeFaturaSuzgec)
#include "tst_sekme_fatura_suzgec.moc"
