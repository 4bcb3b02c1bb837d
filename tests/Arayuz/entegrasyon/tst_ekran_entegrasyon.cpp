// The integration board driven offscreen over a hand-made pool, declaration pool and registry:
// the empty board, cells and headers, filters and header menus, ticks and the query targets,
// the writes of the choice and of the hidden-company registry, the confirmations, the reports
// and the run state.
#include "Arayuz/beyanname/parca_is_ilerleme.h"
#include "Arayuz/entegrasyon/diyalog_firma_ekle.h"
#include "Arayuz/entegrasyon/diyalog_firma_raporu.h"
#include "Arayuz/entegrasyon/diyalog_kosu_raporu.h"
#include "Arayuz/entegrasyon/diyalog_toplu_sorgu.h"
#include "Arayuz/entegrasyon/ekran_entegrasyon.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/beyanname/ofis_firmalar.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"
#include "havuz_tutucu.h"
#include "salt_okunur_klasor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

using arayuz::EkranEntegrasyon;
namespace en = cekirdek::entegrasyon;
namespace of = cekirdek::ofis_firmalar;
using altyapi::Json;

namespace {

// Pages built by sayfa() take this date as today, so the relative periods come out the same on any
// day the tests run: last month is September 2026, and a query stamped 2026-10-16 counts as
// today's. Moving it means moving the stamps in havuz() and the expected texts with it.
const QDate GUN(2026, 10, 16);

// Three customers in the declaration pool: ATLAS (101), ÇELİK (102), DENİZ (103).
void musteriler_yaz() {
    // Reads the pool and replaces just the customers, so whatever else havuz_oku() returned is
    // written back with them. The records are keyed by tax number, while the integration pool
    // refers to the same companies by sirket_id. Search by number and the tax number cell depend
    // on that link.
    Json bt = cekirdek::beyanname_takip::havuz_oku();
    bt["musteriler"] = Json::parse(R"({
        "1111111111": {"sirket_id": "101", "ad": "ATLAS TEKSTİL LTD", "kisa_ad": "ATLAS"},
        "2222222222": {"sirket_id": "102", "ad": "ÇELİK İNŞAAT AŞ", "kisa_ad": "ÇELİK"},
        "3333333333": {"sirket_id": "103", "ad": "DENİZ GIDA", "kisa_ad": "DENİZ"}})");
    // QVERIFY returns from the function it stands in, so a failure here marks the test as failed
    // but leaves the calling code running.
    QVERIFY(cekirdek::beyanname_takip::havuz_yaz(bt));
}

// Seller and tax number are the same for each document; the tests tell documents apart by date,
// number and type. Dates are written dd/MM/yyyy, unlike the yyyy-MM-dd stamps of the query
// results. The default type is an ordinary sale, which does not count as withholding.
Json belge(const char* tarih, const char* no, const char* tur = "SATIS") {
    return {{"tarih", tarih}, {"no", no}, {"tur", tur}, {"unvan", "Demir AŞ"}, {"vkn", "4444444444"}};
}

// 101: e-invoice purchases listed (7, of which 7 newly saved; two withholding documents in
// September), e-archive purchases empty; 102: one source queried in August; 103: marked, never
// queried. A run record with a report.
Json havuz() {
    Json h = en::_bos_havuz();
    en::secim_yaz(h, QStringLiteral("101"), {QStringLiteral("gib_efatura_alis"), QStringLiteral("gib_ebelge_alis")});
    en::secim_yaz(h, QStringLiteral("102"), {QStringLiteral("gib_efatura_alis"), QStringLiteral("qr_alis")});
    en::secim_yaz(h, QStringLiteral("103"), {QStringLiteral("gib_efatura_alis")});
    Json b = Json::array({belge("12/09/2026", "T1", "TEVKIFAT"), belge("20/09/2026", "T2", "TEVKIFAT")});
    // Adds N3 to N7, five October sales, to the two September withholding documents, which makes
    // seven in all. The temporary byte array lives until the end of the full expression, so the
    // pointer stays valid while belge() reads it.
    for (int i = 3; i <= 7; ++i) b.push_back(belge("05/10/2026", QStringLiteral("N%1").arg(i).toUtf8().constData()));
    h["sonuc"]["101"]["gib_efatura_alis"] = {{"durum", "tamam"}, {"zaman", "2026-10-16 14:05:00"}, {"kaydedilen", 7}, {"belgeler", b}};
    h["sonuc"]["101"]["gib_ebelge_alis"] = {{"durum", "kayit_yok"}, {"zaman", "2026-10-16 14:04:00"}};
    // This stamp lies more than seven days before GUN and the document is from July. So 102 passes
    // the "older than 7 days" filter, and the month list gains July but not August, the month of
    // the query.
    h["sonuc"]["102"]["gib_efatura_alis"] = {{"durum", "tamam"}, {"zaman", "2026-08-01 09:00:00"},
                                             {"belgeler", Json::array({belge("15/07/2026", "C1")})}};
    h["sonuc"]["102"]["qr_alis"] = {{"durum", "kayit_yok"}, {"zaman", "2026-08-01 09:01:00"}};
    // The run's range, September with fetching on, is stored in the record itself. raporlar()
    // relies on it to show that a repeated query takes its dates from here and not from the date
    // boxes. The report holds one unreached source, that of 103.
    h["kosular"].push_back({{"zaman", "2026-10-16 14:00:00"}, {"bas", "01/09/2026"}, {"bit", "30/09/2026"}, {"getir", true},
                            {"ozet", "2 firma · 3 kaynak · 8 belge"},
                            {"rapor",
                             {{"sorgulanamayan", Json::array()},
                              {"ulasilmayan", Json::array({{{"sid", "103"}, {"firma", "DENİZ GIDA"}, {"kod", "gib_efatura_alis"},
                                                            {"kaynak", "e-Fatura Alış"}}})}}}});
    return h;
}

// Looks through all rows, hidden ones included, since the row of a company depends on the board's
// order. Gives -1 when the company is not on the board.
int satir(EkranEntegrasyon& p, const QString& sid) {
    for (int r = 0; r < p.tablo->rowCount(); ++r)
        if (p.satir_firma(r) == sid) return r;
    return -1;
}

// Filters and the hidden-company registry hide rows without removing them, so rowCount() stays the
// same and visibility has to be asked row by row. The result is in board order.
QStringList gorunenler(EkranEntegrasyon& p) {
    QStringList l;
    for (int r = 0; r < p.tablo->rowCount(); ++r)
        if (!p.tablo->isRowHidden(r)) l << p.satir_firma(r);
    return l;
}

// Sets the check state on the item itself, so the table reports the change as it would for a
// user's click. The company must be on the board: for an unknown one satir() gives -1 and there is
// no item to tick.
void tikle(EkranEntegrasyon& p, const QString& sid, bool acik = true) {
    p.tablo->item(satir(p, sid), EkranEntegrasyon::S_FIRMA)->setCheckState(acik ? Qt::Checked : Qt::Unchecked);
}

// Searches depth first by the start of the text and returns the first match in menu order. An
// entry is compared before its submenu is entered, so an entry that opens a submenu can be found
// too. The prefix must be long enough to be unique: two entries begin with "Gizle (b" and part
// only at the next letter.
QAction* eylem(QMenu* m, const QString& bas) {
    for (QAction* a : m->actions()) {
        if (a->text().startsWith(bas)) return a;
        if (a->menu())
            if (QAction* b = eylem(a->menu(), bas)) return b;
    }
    return nullptr;
}

// A missing key and an empty list both come back as an empty list. Where the difference matters,
// the test also has to ask whether the request contains the key.
QStringList sirketler(const QVariantMap& istek) { return istek.value(QStringLiteral("sirketler")).toStringList(); }

} // namespace

// Each test works on a temporary root made in init(): the pools are written first, a page is built
// over them, and the checks then read the widgets, the emitted signals and the pools on disk. The
// page's modal boxes are answered by a helper that is armed before the call that opens them.
class TstEkranEntegrasyon : public QObject {
    Q_OBJECT

    GeciciKok* kok_ = nullptr;

    // Writes the pools before the page exists, because yenile() is what loads them. A null Json
    // writes no integration pool, which gives the empty board. The default argument is evaluated
    // at each call, so a test that changes its pool does not affect the next one.
    std::unique_ptr<EkranEntegrasyon> sayfa(const Json& h = havuz()) {
        musteriler_yaz();
        // QVERIFY expands to a plain return, which does not compile in a function that returns a
        // pointer; the lambda gives it a void function to return from.
        if (!h.is_null()) [&] { QVERIFY(en::havuz_yaz(h)); }();
        auto p = std::make_unique<EkranEntegrasyon>();
        // Set before yenile(), as the first fill already needs today's date for the period names
        // and the withholding counts.
        p->bugun = GUN;
        p->resize(1280, 720);
        p->yenile();
        return p;
    }

private Q_SLOTS:
    // The style is set once for the whole application, before a page exists, so that goruntu()
    // measures texts and columns under the program's own style.
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    // Runs before each test and before each data row, so nothing hidden or written by one row
    // reaches the next. hedefler() needs this: its third row hides all three companies, and its
    // fifth expects 103 to be visible again.
    void init() {
        kok_ = new GeciciKok;
        cekirdek::ayarlar::uygula();
        of::saat_ayarla({});
    }
    // Runs even when a check has made the test return early, which is why the root is released
    // here and not at the end of the tests. Pages are local to the tests, so they are gone before
    // their root is.
    void cleanup() {
        delete kok_;
        kok_ = nullptr;
    }

    void bos_pano() {
        auto p = sayfa(Json());
        // isVisible() is true only when the parents are shown as well, so the page has to be shown
        // before the note is checked. isHidden() looks at the widget's own flag and works without
        // it.
        p->show();
        QVERIFY(p->tablo->isHidden());
        QVERIFY(p->tik_satiri->isHidden());
        QVERIFY(p->bos_notu->isVisible());
        QVERIFY(p->bos_notu->text().startsWith(QStringLiteral("Henüz firma eklenmedi")));
        for (QPushButton* d : {p->dugme_getir, p->dugme_listele, p->dugme_toplu}) QVERIFY(!d->isEnabled());
        QCOMPARE(p->dugme_getir->text(), QStringLiteral("Getir ve Listele"));
        QCOMPARE(p->dugme_listele->text(), QStringLiteral("Yalnız Listele"));
        QVERIFY(p->dugme_ekle->isEnabled());
        QCOMPARE(p->altbaslik->tamMetin(), QStringLiteral("Firmaları ekleyip 'Getir ve Listele' deyin."));
        // Company-store companies are named, their distinct folders counted.
        p->programdaki = {{QStringLiteral("1111111111"), QStringLiteral("ATLAS")},
                          {QStringLiteral("sid:101"), QStringLiteral("ATLAS")},
                          {QStringLiteral("5555555555"), QStringLiteral("KARA")}};
        // Fills the board again from the fields in memory, including the map set just above. That
        // map has three keys but two folder names: ATLAS stands under its tax number and under
        // "sid:101", KARA once. The note therefore says 2.
        p->_doldur();
        QCOMPARE(p->bos_notu->text(), QStringLiteral("Firma Yönetimi'nde 2 firmanız var, burada henüz yok — 'Firma Ekle / "
                                                     "Düzenle…' ile kaynaklarını seçin."));
        // A request without plan is refused, nothing emitted.
        QSignalSpy istek(p.get(), &EkranEntegrasyon::sorgu_istendi), bilgi(p.get(), &EkranEntegrasyon::bilgi);
        // Called directly because the buttons are disabled on an empty board, and click() does
        // nothing on a disabled button. The refusal has to come from _baslat() itself: it returns
        // false and leaves a notice.
        QVERIFY(!p->_baslat(true));
        QCOMPARE(istek.count(), 0);
        QCOMPARE(bilgi.takeFirst().at(0).toString(), QStringLiteral("Sorgulanacak firma yok — 'Firma Ekle / Düzenle…' ile ekleyin."));
    }

    void hucreler_ve_basliklar() {
        auto p = sayfa();
        QCOMPARE(p->tablo->rowCount(), 3);
        QCOMPARE(p->satir_firma(0), QStringLiteral("101"));  // board order: folded names
        QCOMPARE(p->satir_firma(1), QStringLiteral("102"));
        const int a = satir(*p, QStringLiteral("101"));
        // The cell shows three kinds of answer. A source with documents gives their count and, in
        // brackets, how many the last query newly saved: 7 listed and 7 saved read "7 (+7)". A
        // source that answered without records shows "—". One that was never queried shows "·", as
        // 103 does below.
        QCOMPARE(p->tablo->item(a, EkranEntegrasyon::S_KAYNAK)->text(), QStringLiteral("e-Fatura Alış 7 (+7) · e-Arşiv Alış —"));
        QCOMPARE(p->tablo->item(a, EkranEntegrasyon::S_FATURA)->text(), QStringLiteral("7 (+7)"));
        QVERIFY(p->tablo->item(a, EkranEntegrasyon::S_FATURA)->toolTip().contains(QStringLiteral(" · son sorguda 7 yeni kaydedildi")));
        // The company's time is the newest among its sources: e-invoice answered at 14:05 and
        // e-archive at 14:04, so 14:05 is shown.
        QCOMPARE(p->tablo->item(a, EkranEntegrasyon::S_ZAMAN)->text(), QStringLiteral("16.10.2026 14:05"));
        QCOMPARE(p->tablo->item(a, EkranEntegrasyon::S_VKN)->text(), QStringLiteral("1111111111"));
        QCOMPARE(p->tablo->item(a, EkranEntegrasyon::S_FIRMA)->toolTip(),
                 QStringLiteral("ATLAS TEKSTİL LTD\nVelon kısa adı: ATLAS\nKutu: toplu işlem tiki · Çift tık: firma raporu"));
        // "Geçen ay" (September) holds both withholding documents.
        QCOMPARE(p->donem_kutusu->currentData().toString(), QStringLiteral("onceki_ay"));
        QCOMPARE(p->tablo->item(a, EkranEntegrasyon::S_TEVKIFAT)->text(), QStringLiteral("2 fatura"));
        QCOMPARE(p->tablo->item(satir(*p, QStringLiteral("103")), EkranEntegrasyon::S_KAYNAK)->text(), QStringLiteral("e-Fatura Alış ·"));
        QCOMPARE(p->tablo->item(satir(*p, QStringLiteral("103")), EkranEntegrasyon::S_ZAMAN)->text(), QStringLiteral("—"));
        QCOMPARE(p->tablo->horizontalHeaderItem(EkranEntegrasyon::S_TEVKIFAT)->text(), QStringLiteral("ALIŞ TEVKİFAT · Geçen ay  ▾"));
        QCOMPARE(p->tablo->horizontalHeaderItem(EkranEntegrasyon::S_ZAMAN)->text(), QStringLiteral("SON SORGU ▾"));
        // The subtitle joins the time and the summary text of the run record. It tells of the run,
        // at 14:00, and so differs from the time in the company's row.
        QCOMPARE(p->altbaslik->tamMetin(), QStringLiteral("Son sorgu: 16.10.2026 14:00 · 2 firma · 3 kaynak · 8 belge"));
        // The first number counts the visible rows, the second the added companies.
        QCOMPARE(p->alt_notu->tamMetin(), QStringLiteral("3 / 3 eklenen firma"));
        // The document months follow the quick choices, newest first.
        QStringList aylar;
        // The months come from the dates of the documents of all companies: October from N3 to N7,
        // September from T1 and T2, July from C1 of 102. Months without a document get no entry.
        for (int i = 0; i < p->donem_kutusu->count(); ++i)
            if (p->donem_kutusu->itemData(i).toString().startsWith(QStringLiteral("ay:"))) aylar << p->donem_kutusu->itemData(i).toString();
        QCOMPARE(aylar, (QStringList{QStringLiteral("ay:2026-10"), QStringLiteral("ay:2026-09"), QStringLiteral("ay:2026-07")}));
        // A period change rebuilds column 5 only; the name cell's item stays the same object.
        QTableWidgetItem* ad = p->tablo->item(a, EkranEntegrasyon::S_FIRMA);
        p->donem_kutusu->setCurrentIndex(p->donem_kutusu->findData(QStringLiteral("bu_ay")));
        // October holds five documents of 101, but they are ordinary sales, so the withholding
        // cell is empty for this month.
        QCOMPARE(p->tablo->item(a, EkranEntegrasyon::S_TEVKIFAT)->text(), QStringLiteral("—"));
        QCOMPARE(p->tablo->item(a, EkranEntegrasyon::S_FIRMA), ad);
        QVERIFY(p->tablo->horizontalHeaderItem(EkranEntegrasyon::S_TEVKIFAT)->text().startsWith(QStringLiteral("ALIŞ TEVKİFAT · Bu ay  ")));
        p->donem_kutusu->setCurrentIndex(p->donem_kutusu->findData(QString()));
        QCOMPARE(p->tablo->horizontalHeaderItem(EkranEntegrasyon::S_TEVKIFAT)->text(), QStringLiteral("ALIŞ TEVKİFAT · tüm tarihler  ▾"));
        // The scope suffix and the unused-sources button (e-archive of 101, QR of 102).
        QCOMPARE(p->dugme_getir->text(), QStringLiteral("Getir ve Listele (tümü 3)"));
        // Both counted sources were queried and answered "kayit_yok". The source of 103 is not
        // counted: never having been queried, it has not been shown to be unused.
        QCOMPARE(p->dugme_kullanilmayan->text(), QStringLiteral("Kullanılmayanları Kaldır (2)"));
        QVERIFY(!p->dugme_kullanilmayan->isHidden());
    }

    void suzgecler() {
        auto p = sayfa();
        // The filter has three states, off, "var" and "yok", while the check box has two. The spy
        // shows that choosing "yok" does not toggle the box, whose signal would otherwise set the
        // filter a second time.
        QSignalSpy degisti(p->tevkifat_kutusu, &QCheckBox::toggled);
        // "yok" from the header menu: the check box stays off, the title shows "▼".
        std::unique_ptr<QMenu> m(p->baslik_menusu(EkranEntegrasyon::S_TEVKIFAT));
        QVERIFY(m);
        QAction* yok = eylem(m.get(), QStringLiteral("Alış tevkifatı olmayanlar"));
        QVERIFY(yok);
        // Hands the entry's data straight to the handler of the header menus. The data alone must
        // therefore say which filter is meant and which value it gets.
        p->baslik_secimi(yok->data());
        QCOMPARE(p->tevkifat_suz, QStringLiteral("yok"));
        QVERIFY(!p->tevkifat_kutusu->isChecked());
        QCOMPARE(degisti.count(), 0);
        QCOMPARE(p->tablo->horizontalHeaderItem(EkranEntegrasyon::S_TEVKIFAT)->text(), QStringLiteral("ALIŞ TEVKİFAT · Geçen ay  ▼"));
        QCOMPARE(gorunenler(*p), (QStringList{QStringLiteral("102"), QStringLiteral("103")}));
        // Ticking the box replaces "yok" with "var"; the two never hold together. Only 101 has
        // withholding documents in September, so the visible rows turn round completely.
        p->tevkifat_kutusu->setChecked(true);
        QCOMPARE(p->tevkifat_suz, QStringLiteral("var"));
        QCOMPARE(gorunenler(*p), QStringList{QStringLiteral("101")});
        QVERIFY(!p->baslik_menusu(EkranEntegrasyon::S_FIRMA));
        // The period submenu repeats the box, current entry checked.
        m.reset(p->baslik_menusu(EkranEntegrasyon::S_TEVKIFAT));
        // The entry names the chosen period, so the menu has to be built anew after a change.
        // eylem() returns this entry itself, not one from its submenu, because it compares the
        // text before going deeper.
        QAction* donem = eylem(m.get(), QStringLiteral("Dönem: Geçen ay (Eylül 2026)"));
        QVERIFY(donem && donem->menu());
        QAction* bu_yil = eylem(donem->menu(), QStringLiteral("Bu yıl"));
        QVERIFY(bu_yil);
        // A period chosen in the header moves the period box as well, so there is one place that
        // holds the current period.
        p->baslik_secimi(bu_yil->data());
        QCOMPARE(p->donem_kutusu->currentData().toString(), QStringLiteral("bu_yil"));
        // Clears the withholding filter, so that the row lists below depend on the last-query
        // filter alone.
        p->tevkifat_suz_ayarla({});

        // Last query: today fixed; an unqueried row passes only the "never"-kinds.
        m.reset(p->baslik_menusu(EkranEntegrasyon::S_ZAMAN));
        QCOMPARE(m->actions().size(), 6);
        p->baslik_secimi(eylem(m.get(), QStringLiteral("Bugün sorgulananlar"))->data());
        QCOMPARE(gorunenler(*p), QStringList{QStringLiteral("101")});
        QCOMPARE(p->tablo->horizontalHeaderItem(EkranEntegrasyon::S_ZAMAN)->text(), QStringLiteral("SON SORGU ▼"));
        // Entries are addressed by position here, so a change in the box's order has to be
        // followed in this test. 101 was queried today and drops out, 102 was last queried on 1
        // August, and 103 passes because never queried counts as old.
        p->son_sorgu_kutusu->setCurrentIndex(4);  // 7 günden eski / hiç sorgulanmamış
        QCOMPARE(gorunenler(*p), (QStringList{QStringLiteral("102"), QStringLiteral("103")}));
        p->son_sorgu_kutusu->setCurrentIndex(5);  // Hiç sorgulanmamış
        QCOMPARE(gorunenler(*p), QStringList{QStringLiteral("103")});
        QCOMPARE(p->alt_notu->tamMetin(), QStringLiteral("1 / 3 eklenen firma"));
        p->son_sorgu_kutusu->setCurrentIndex(0);
        // Search: folded name, short name, tax number.
        for (const auto& [ara, beklenen] : {std::pair{QStringLiteral("celik"), QStringLiteral("102")},
                                            std::pair{QStringLiteral("deniz gıda"), QStringLiteral("103")},
                                            std::pair{QStringLiteral("11111"), QStringLiteral("101")}}) {
            // Each text reaches a company by another way: "celik" finds ÇELİK without its Turkish
            // letters, the lower-case "deniz gıda" finds the full name, and "11111" is a part of
            // the tax number of 101. The rows are checked at once, so the filter has to act as the
            // text changes.
            p->arama->setText(ara);
            QCOMPARE(gorunenler(*p), QStringList{beklenen});
        }
        p->arama->clear();
        // Hidden in the registry: the row goes and the bottom note counts it.
        QVERIFY(of::gizle(QStringLiteral("sid:102"), QStringLiteral("entegrasyon")));
        // The registry was written past the page, so the page must load again to see it. The total
        // stays 3 afterwards: a hidden company is still an added one and leaves just the first
        // number, giving 2 / 3.
        p->yenile();
        QCOMPARE(gorunenler(*p), (QStringList{QStringLiteral("101"), QStringLiteral("103")}));
        QCOMPARE(p->alt_notu->tamMetin(),
                 QStringLiteral("2 / 3 eklenen firma · 1 gizli (Firma Ekle / Düzenle › 'Gizlenenleri de göster')"));
    }

    void tikler() {
        auto p = sayfa();
        p->arama->setText(QStringLiteral("atlas"));
        // Ticks the visible rows only. With "atlas" in the search box that is 101, and 102 and 103
        // stay unticked although they are on the board.
        p->dugme_tumu->click();
        QCOMPARE(p->tikli_firmalar(), QStringList{QStringLiteral("101")});
        QCOMPARE(p->dugme_tumu->text(), QStringLiteral("Tümünü Tikle"));
        QCOMPARE(p->dugme_getir->text(), QStringLiteral("Getir ve Listele (1 tikli)"));
        QCOMPARE(p->tik_notu->text(), QStringLiteral("1 tikli"));
        QCOMPARE(p->dugme_kaldir->text(), QStringLiteral("Listeden Kaldır (1)"));
        p->arama->clear();
        tikle(*p, QStringLiteral("102"));
        tikle(*p, QStringLiteral("103"));
        // The button changes its meaning when all three rows of the board are ticked. With the
        // search on, all visible rows were ticked and it still offered to tick.
        QCOMPARE(p->dugme_tumu->text(), QStringLiteral("Tikleri Kaldır"));
        p->dugme_tumu->click();
        QVERIFY(p->tikli_firmalar().isEmpty());
        QCOMPARE(p->tik_notu->text(), QStringLiteral("Tik yok — işlemler bütün firmalara"));
        QVERIFY(!p->dugme_kaldir->isEnabled());
        // Given in reverse on purpose: the ticked companies come back in board order, not in the
        // order they were set. Requests built from them keep that order too.
        p->tikleri_ayarla({QStringLiteral("103"), QStringLiteral("101")});
        QCOMPARE(p->tikli_firmalar(), (QStringList{QStringLiteral("101"), QStringLiteral("103")}));  // board order
        QCOMPARE(p->tablo->item(satir(*p, QStringLiteral("103")), 0)->checkState(), Qt::Checked);
        QCOMPARE(p->dugme_getir->text(), QStringLiteral("Getir ve Listele (2 tikli)"));
    }

    // Each row gives the hidden companies, the ticked ones and the companies the request must
    // name. Ticks come first; without ticks the visible companies are named, but only if something
    // is hidden. An empty target means that the request carries no company list at all.
    void hedefler_data() {
        QTest::addColumn<QStringList>("gizli");
        QTest::addColumn<QStringList>("tikli");
        QTest::addColumn<QStringList>("hedef");
        const QString A = QStringLiteral("101"), B = QStringLiteral("102"), C = QStringLiteral("103");
        QTest::newRow("tik yok, gizli yok") << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("tik yok, biri gizli") << QStringList{B} << QStringList{} << QStringList{A, C};
        // With no ticks and no visible row there is nobody to name, so the request goes out
        // without a list, as in the first row.
        QTest::newRow("hepsi gizli") << QStringList{A, B, C} << QStringList{} << QStringList{};
        // When the ticks are all on hidden companies, the ticks win and those companies are asked
        // for.
        QTest::newRow("yalnız gizliler tikli") << QStringList{A, B} << QStringList{A, B} << QStringList{A, B};
        // One visible ticked company is enough to drop the hidden ticked ones: of 101, 102 and
        // 103, just 103 is left.
        QTest::newRow("gizliler arasında bir açık tikli") << QStringList{A, B} << QStringList{A, B, C} << QStringList{C};
        QTest::newRow("tikli, gizli yok") << QStringList{} << QStringList{A, C} << QStringList{A, C};
    }
    void hedefler() {
        QFETCH(QStringList, gizli);
        QFETCH(QStringList, tikli);
        QFETCH(QStringList, hedef);
        // Hidden before the page is built, so its first fill already reads the registry.
        for (const QString& g : gizli) QVERIFY(of::gizle(QStringLiteral("sid:") + g, QStringLiteral("entegrasyon")));
        auto p = sayfa();
        p->tikleri_ayarla(tikli);
        QSignalSpy istek(p.get(), &EkranEntegrasyon::sorgu_istendi);
        p->dugme_listele->click();
        QCOMPARE(istek.count(), 1);
        const QVariantMap r = istek.at(0).at(0).toMap();
        QCOMPARE(r.value(QStringLiteral("getir")).toBool(), false);
        // Checked apart from the names, because sirketler() gives an empty list both for a missing
        // key and for an empty one.
        QCOMPARE(r.contains(QStringLiteral("sirketler")), !hedef.isEmpty());
        QCOMPARE(sirketler(r), hedef);
    }

    // The range is read as typed: a slip asks nothing and says which box and why.
    void yazilan_tarihler_data() {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("sorun");  // empty: asked for
        // September has 30 days. The day must be refused as it stands and not rolled over to 1
        // October.
        QTest::newRow("31 eylül") << "31.09.2026" << "30.09.2026" << "Başlangıç tarihi: 31.09.2026 diye bir gün yok";
        // The start date is fine here, as single-digit days and months are accepted; the two-digit
        // year is what fails. The message must name the end box.
        QTest::newRow("iki haneli yıl") << "1.9.2026" << "1.10.26"
                                        << "Bitiş tarihi: Tarih anlaşılamadı: 1.10.26 — gg.aa.yyyy biçiminde yazın";
        QTest::newRow("boş") << "" << "30.09.2026" << "Başlangıç tarihi: Tarih yazılmadı — gg.aa.yyyy biçiminde yazın";
        // The accepted case: "1.9.2026" is read as 1 September without leading zeros, and both
        // dates reach the request as QDate values.
        QTest::newRow("gün") << "1.9.2026" << "30.09.2026" << "";
    }
    void yazilan_tarihler() {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(QString, sorun);
        auto p = sayfa();
        p->tarih_bas->setText(bas);
        p->tarih_bit->setText(bit);
        QSignalSpy istek(p.get(), &EkranEntegrasyon::sorgu_istendi), bilgi(p.get(), &EkranEntegrasyon::bilgi);
        p->dugme_getir->click();
        if (!sorun.isEmpty()) {
            QCOMPARE(istek.count(), 0);
            QCOMPARE(bilgi.last().at(0).toString(), sorun);
            // The message begins with the name of the box it is about, and that tells which of the
            // two must carry the mark.
            arayuz::yazilan_alan::TarihKutusu* alan = sorun.startsWith(QStringLiteral("Başlangıç")) ? p->tarih_bas : p->tarih_bit;
            // The box holds the same reason without the box name. section() cuts at the first ": "
            // and keeps the rest with any later ones: "Bitiş tarihi: Tarih anlaşılamadı: 1.10.26 —
            // …" becomes "Tarih anlaşılamadı: 1.10.26 — …".
            QCOMPARE(arayuz::yazilan_alan::sorunu(alan), sorun.section(QStringLiteral(": "), 1, -1));
            return;
        }
        QCOMPARE(istek.count(), 1);
        const QVariantMap r = istek.at(0).at(0).toMap();
        QCOMPARE(r.value(QStringLiteral("bas")).toDate(), QDate(2026, 9, 1));
        QCOMPARE(r.value(QStringLiteral("bit")).toDate(), QDate(2026, 9, 30));
    }

    void hedef_arama_ve_tarihler() {
        auto p = sayfa();
        p->tikleri_ayarla({QStringLiteral("102")});
        p->arama->setText(QStringLiteral("atlas"));  // the ticked row is hidden by the search
        QSignalSpy istek(p.get(), &EkranEntegrasyon::sorgu_istendi), bilgi(p.get(), &EkranEntegrasyon::bilgi);
        p->dugme_getir->click();
        // A tick still counts when the search hides its row, and 101, which is visible but not
        // ticked, is not asked for. Each check takes its request out of the spy, so the later
        // count of 0 speaks for the refused request alone.
        QCOMPARE(sirketler(istek.takeFirst().at(0).toMap()), QStringList{QStringLiteral("102")});
        // Row selection alone never targets the buttons; the menu's entries take the selection.
        p->arama->clear();
        p->tikleri_ayarla({});
        p->tablo->selectRow(satir(*p, QStringLiteral("103")));
        p->dugme_getir->click();
        QVERIFY(!istek.takeFirst().at(0).toMap().contains(QStringLiteral("sirketler")));
        std::unique_ptr<QMenu> m(p->baglam_menusu(satir(*p, QStringLiteral("103"))));
        // The menu entry sends the selected company although nothing is ticked, while the button
        // just above ignored the same selection.
        eylem(m.get(), QStringLiteral("Seçilenleri Sorgula — Yalnız Listele (1)"))->trigger();
        QCOMPARE(sirketler(istek.takeFirst().at(0).toMap()), QStringList{QStringLiteral("103")});
        // End before start.
        p->tarih_bas->setDate(QDate(2026, 10, 10));
        p->tarih_bit->setDate(QDate(2026, 10, 1));
        p->dugme_getir->click();
        QCOMPARE(istek.count(), 0);
        QCOMPARE(bilgi.takeLast().at(0).toString(), QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz."));
        // The range buttons.
        p->bugun = GUN;
        // The ranges are worked out from bugun: with 16 October 2026 as today, last month runs
        // from 1 to 30 September.
        p->aralik_dugmeleri[1]->click();  // Geçen ay
        QCOMPARE(p->tarih_bas->date(), QDate(2026, 9, 1));
        QCOMPARE(p->tarih_bit->date(), QDate(2026, 9, 30));
    }

    void baglam_menusu() {
        auto p = sayfa();
        QVERIFY(!p->baglam_menusu(-1));
        p->tablo->selectRow(satir(*p, QStringLiteral("101")));
        // Adds the second row to the selection instead of replacing the first, which gives the two
        // selected companies the menu has to count.
        p->tablo->selectionModel()->select(p->tablo->model()->index(satir(*p, QStringLiteral("102")), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // On a selected row the menu acts on the selection.
        std::unique_ptr<QMenu> m(p->baglam_menusu(satir(*p, QStringLiteral("102"))));
        // A report is about one company, so the entry is disabled while two are selected; it is
        // enabled again below for 103 alone.
        QVERIFY(!eylem(m.get(), QStringLiteral("Firma Raporu…"))->isEnabled());
        QVERIFY(eylem(m.get(), QStringLiteral("Listeden Kaldır (2)")));
        QVERIFY(eylem(m.get(), QStringLiteral("Gizle (bu ekranda)")));
        // On an unselected row it selects that row alone.
        m.reset(p->baglam_menusu(satir(*p, QStringLiteral("103"))));
        QCOMPARE(p->secili_firmalar(), QStringList{QStringLiteral("103")});
        QVERIFY(eylem(m.get(), QStringLiteral("Firma Raporu…"))->isEnabled());
        // Hiding on all office screens writes the registry under "sid:" keys.
        QSignalSpy bilgi(p.get(), &EkranEntegrasyon::bilgi);
        // Must write the company into the list of each module in MODULLER(), not just that of this
        // screen. The row has to disappear without the test calling yenile().
        eylem(m.get(), QStringLiteral("Gizle (bütün Ofis ekranlarında)"))->trigger();
        for (const QString& mod : of::MODULLER()) QVERIFY(of::gizliler(mod).contains(QStringLiteral("sid:103")));
        QVERIFY(bilgi.takeFirst().at(0).toString().startsWith(QStringLiteral("DENİZ GIDA gizlendi")));
        QVERIFY(p->tablo->isRowHidden(satir(*p, QStringLiteral("103"))));
        // Showing again from the add dialog's request clears every module.
        QCOMPARE(p->goster({QStringLiteral("103")}, of::MODULLER()), 1);
        // goster() was given one company and returned 1, although it cleared several modules: it
        // counts companies, not registry entries. It also leaves exactly one notice.
        for (const QString& mod : of::MODULLER()) QVERIFY(of::gizliler(mod).isEmpty());
        QVERIFY(!p->tablo->isRowHidden(satir(*p, QStringLiteral("103"))));
        QCOMPARE(bilgi.count(), 1);
        // Removal without a question, notice after the write.
        m.reset(p->baglam_menusu(satir(*p, QStringLiteral("103"))));
        // Removal through the menu asks nothing, unlike tikleri_kaldir(), which puts a question
        // first. No answer is armed here, so a box at this point would have nobody to close it.
        eylem(m.get(), QStringLiteral("Listeden Kaldır (1)"))->trigger();
        QCOMPARE(bilgi.takeLast().at(0).toString(),
                 QStringLiteral("1 firma listeden kaldırıldı (sorgu geçmişi silinmedi; tekrar eklenince görünür)."));
        // Read from disk: a company off the list is one whose source selection is empty. Its
        // results are not touched.
        QVERIFY(en::secim(en::havuz_oku(), QStringLiteral("103")).isEmpty());
        QCOMPARE(p->tablo->rowCount(), 2);
    }

    void salt_okunur_havuz() {
        QTemporaryDir gecici;
        const QString kok2 = gecici.filePath(QStringLiteral("kok"));
        QDir().mkpath(kok2 + QStringLiteral("/Firmalar"));
        // The pool's folder cannot be written, which makes the save fail. This test builds its own
        // root and page because sayfa() would have to write the pools first.
        SALT_OKUNUR_KLASOR(ofis, kok2 + QStringLiteral("/Ofis"));
        EkranEntegrasyon p;
        p.kok = kok2;
        p.yenile();
        // The pool is put into memory by hand, after yenile() has loaded what the new root holds.
        // Called the other way round, the loading could replace it before the board is filled.
        p.havuz = havuz();
        p._doldur();
        QSignalSpy bilgi(&p, &EkranEntegrasyon::bilgi);
        std::unique_ptr<QMenu> m(p.baglam_menusu(0));
        eylem(m.get(), QStringLiteral("Listeden Kaldır (1)"))->trigger();
        // One notice means that the failure was told and no success message followed it.
        QCOMPARE(bilgi.count(), 1);
        QVERIFY2(bilgi.at(0).at(0).toString().startsWith(QStringLiteral("Entegrasyon seçimleri kaydedilemedi: ")),
                 qPrintable(bilgi.at(0).at(0).toString()));
        // The reason shown to the user must not contain the path of the root.
        QVERIFY2(!bilgi.at(0).at(0).toString().contains(kok2), qPrintable(bilgi.at(0).at(0).toString()));
        // The change stays in memory and on screen.
        QCOMPARE(p.tablo->rowCount(), 2);
    }

    void ekle_ve_kaldir() {
        auto p = sayfa();
        QSignalSpy bilgi(p.get(), &EkranEntegrasyon::bilgi);
        std::unique_ptr<arayuz::entegrasyon::FirmaEkleDiyalogu> d(p->ekle_penceresi({QStringLiteral("103")}));
        // The codes are the complete new selection for 103: afterwards the pool holds exactly
        // these two. As the company was on the list already, the notice speaks of an update.
        d->kodlari_isaretle({QStringLiteral("gib_efatura_alis"), QStringLiteral("turmob_alis")});
        d->dugme_uygula->click();
        QCOMPARE(bilgi.takeFirst().at(0).toString(), QStringLiteral("1 firma güncellendi."));
        const Json h = en::havuz_oku();
        QCOMPARE(en::secim(h, QStringLiteral("103")), (QStringList{QStringLiteral("gib_efatura_alis"), QStringLiteral("turmob_alis")}));
        // The name is stored beside the selection, so the company can still be named once it has
        // left the customer list; raporlar() uses this for 999.
        QCOMPARE(h["adlar"]["103"].get<std::string>(), std::string("DENİZ GIDA"));
        // The dialog reads the page's current pool.
        QVERIFY(d->liste->item(0));
        // The test owns the dialog and the page merely refers to it. After the deletion that
        // reference must be empty, or later messages would go to a dead object.
        d.reset();
        QVERIFY(!p->ekle_diyalogu);

        // Removing ticked companies asks first; "Vazgeç" keeps them.
        p->tikleri_ayarla({QStringLiteral("101"), QStringLiteral("102")});
        // The answer is armed first because the next call does not return until its modal box is
        // closed. The returned record keeps the title, the texts and the default and escape
        // buttons for the checks below.
        auto hayir = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        QVERIFY(!p->tikleri_kaldir());
        QCOMPARE(hayir->baslik, QStringLiteral("Listeden Kaldır"));
        QCOMPARE(hayir->metin, QStringLiteral("2 tikli firma entegrasyon listesinden kaldırılsın mı?"));
        QCOMPARE(hayir->ayrinti, QStringLiteral("Sorgu geçmişi silinmez; firma tekrar eklenince sonuçları görünür."));
        // Enter and Escape both lead to the button that keeps the companies, so removing them
        // takes a deliberate choice.
        QCOMPARE(hayir->varsayilan, QStringLiteral("Vazgeç"));
        QCOMPARE(hayir->kacis, QStringLiteral("Vazgeç"));
        QCOMPARE(p->tablo->rowCount(), 3);
        auto evet = kutuyu_yanitla::dugme(QStringLiteral("Kaldır"));
        QVERIFY(p->tikleri_kaldir());
        QCOMPARE(bilgi.takeLast().at(0).toString(), QStringLiteral("2 firma listeden kaldırıldı (sorgu geçmişi silinmedi)."));
        QCOMPARE(p->tablo->rowCount(), 1);
        // The ticks go with the removed companies; otherwise the next request could still name
        // them.
        QVERIFY(p->tikli_firmalar().isEmpty());
        QVERIFY(en::isaretli_firmalar(en::havuz_oku()) == QStringList{QStringLiteral("103")});
        // The results stay in the pool.
        QVERIFY(en::havuz_oku()["sonuc"].contains("101"));
    }

    void kullanilmayanlar() {
        // 101 keeps e-invoice and loses e-archive; 102 loses QR; 104 has only an unused source
        // and is left out of the proposal, so the counts name exactly what goes.
        Json h = havuz();
        // This is the company's single source. Taking it away would leave an empty selection,
        // which means leaving the board, so the clean-up passes over it.
        en::secim_yaz(h, QStringLiteral("104"), {QStringLiteral("isnet_alis")});
        h["adlar"]["104"] = "ESKİ FİRMA";
        // "menu_yok" counts as unused just as "kayit_yok" does. So 104 is spared for having no
        // other source, not for its kind of answer.
        h["sonuc"]["104"]["isnet_alis"] = {{"durum", "menu_yok"}, {"zaman", "2026-10-16 14:07:00"}};
        auto p = sayfa(h);
        QCOMPARE(p->tablo->rowCount(), 4);
        QCOMPARE(p->dugme_kullanilmayan->text(), QStringLiteral("Kullanılmayanları Kaldır (2)"));
        auto hayir = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        // The result is the number of removed sources, so a refused question gives 0 and the pool
        // keeps its three candidates.
        QCOMPARE(p->kullanilmayanlari_kaldir(), 0);
        QCOMPARE(hayir->baslik, QStringLiteral("Kullanılmayan Kaynaklar"));
        QCOMPARE(hayir->metin, QStringLiteral("2 firmada 2 kaynak hiç belge getirmedi (kayıt yok / menüde yok). Bu kaynaklar firmaların "
                                              "listesinden çıkarılsın mı?"));
        QCOMPARE(hayir->varsayilan, QStringLiteral("Vazgeç"));
        QSignalSpy bilgi(p.get(), &EkranEntegrasyon::bilgi);
        auto evet = kutuyu_yanitla::dugme(QStringLiteral("Kaldır"));
        QCOMPARE(p->kullanilmayanlari_kaldir(), 2);
        QCOMPARE(bilgi.takeLast().at(0).toString(), QStringLiteral("2 kullanılmayan kaynak kaldırıldı."));
        const Json y = en::havuz_oku();
        QCOMPARE(en::secim(y, QStringLiteral("101")), QStringList{QStringLiteral("gib_efatura_alis")});
        QCOMPARE(en::secim(y, QStringLiteral("102")), QStringList{QStringLiteral("gib_efatura_alis")});
        QCOMPARE(en::secim(y, QStringLiteral("104")), QStringList{QStringLiteral("isnet_alis")});
        // With false no question is put. The result is 0 though the unused source of 104 is still
        // there, and the button is hidden for the same reason.
        QCOMPARE(p->kullanilmayanlari_kaldir(false), 0);
        QVERIFY(p->dugme_kullanilmayan->isHidden());
    }

    // The board's copy is stale: another program found two documents for 101's e-archive
    // source after the page was filled. The removal decides on the pool as written and keeps
    // that source; while a second process holds the pool it removes nothing and says why.
    void kullanilmayanlar_yazilan_havuzda() {
        auto p = sayfa();
        QCOMPARE(p->dugme_kullanilmayan->text(), QStringLiteral("Kullanılmayanları Kaldır (2)"));
        // Changes the pool on disk without telling the page. From here the page still counts two
        // unused sources, while on disk just the QR source of 102 is one.
        QVERIFY(en::havuz_guncelle({}, [](Json& h) {
            h["sonuc"]["101"]["gib_ebelge_alis"] = {{"durum", "tamam"}, {"zaman", "2026-10-17 10:00:00"}, {"kaydedilen", 2},
                                                    {"belgeler", Json::array({belge("06/10/2026", "E1"), belge("07/10/2026", "E2")})}};
            return true;
        }));
        QSignalSpy bilgi(p.get(), &EkranEntegrasyon::bilgi);
        {
            // The bytes are taken before the pool is held, so that the comparison below can show
            // that the refused removal changed nothing in the file.
            const QByteArray once = [] {
                QFile f(en::havuz_yolu());
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }();
            // Holds the pool until the end of this block. The later removal has to write, so it
            // must come after the closing brace.
            HavuzTutucu tutucu(en::havuz_yolu());
            QVERIFY(tutucu.tutuyor());
            QCOMPARE(p->kullanilmayanlari_kaldir(false), 0);
            QVERIFY2(bilgi.takeLast().at(0).toString().startsWith(QStringLiteral("Entegrasyon seçimleri kaydedilemedi: ")),
                     "the refusal is said");
            QFile f(en::havuz_yolu());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), once);
        }
        // Loads the current pool, and the next statement then puts the old answer back into the
        // page's copy alone. That way the stale copy differs from the disk in a known place.
        p->yenile();
        // The board's copy, stale again: it still holds the source's empty answer.
        p->havuz["sonuc"]["101"]["gib_ebelge_alis"] = {{"durum", "kayit_yok"}, {"zaman", "2026-10-16 14:04:00"}};
        // The page proposes two sources, but on disk the e-archive source of 101 now has two
        // documents. Just the one of 102 is removed, so the result is 1, and the notice also names
        // the one that was kept.
        QCOMPARE(p->kullanilmayanlari_kaldir(false), 1);
        QCOMPARE(bilgi.takeLast().at(0).toString(),
                 QStringLiteral("1 kullanılmayan kaynak kaldırıldı; 1 kaynak bu arada belge getirdiği için listede kaldı."));
        const Json y = en::havuz_oku();
        QCOMPARE(en::secim(y, QStringLiteral("101")), (QStringList{QStringLiteral("gib_efatura_alis"), QStringLiteral("gib_ebelge_alis")}));
        QCOMPARE(en::secim(y, QStringLiteral("102")), QStringList{QStringLiteral("gib_efatura_alis")});
    }

    void raporlar() {
        auto p = sayfa();
        const Json kosu = p->son_kosu_raporu();
        QVERIFY(kosu.contains("rapor"));
        // With false the dialog is built and returned without being run, so its rows can be read.
        // The caller owns it.
        std::unique_ptr<arayuz::entegrasyon::KosuRaporuDiyalogu> d(p->kosu_raporu_ac(false));
        QVERIFY(d);
        // The one row is the unreached source of 103; the list of sources that could not be
        // queried is empty.
        QCOMPARE(d->satirlar().size(), 1);
        // The re-query uses the run's dates though the boxes changed.
        p->tarih_bas->setDate(QDate(2026, 10, 1));
        p->tarih_bit->setDate(QDate(2026, 10, 16));
        QSignalSpy istek(p.get(), &EkranEntegrasyon::sorgu_istendi);
        auto yeniden = kutuyu_yanitla::dugme(QStringLiteral("Yalnız Bunları Yeniden Sorgula (1)"));
        // Runs the dialog this time, and the armed answer presses the re-query button. The boxes
        // now say 1 to 16 October, so the September dates in the request can only come from the
        // run record.
        p->kosu_raporu_ac();
        QVERIFY(yeniden->goruldu);
        QCOMPARE(istek.count(), 1);
        const QVariantMap r = istek.at(0).at(0).toMap();
        QCOMPARE(r.value(QStringLiteral("bas")).toDate(), QDate(2026, 9, 1));
        QCOMPARE(r.value(QStringLiteral("bit")).toDate(), QDate(2026, 9, 30));
        QCOMPARE(r.value(QStringLiteral("getir")).toBool(), true);
        QCOMPARE(sirketler(r), QStringList{QStringLiteral("103")});
        // The filter maps each company to the sources to ask. Without it a re-query of 103 would
        // not be limited to the sources named in the report.
        const QVariantMap suz = r.value(QStringLiteral("kaynak_suz")).toMap();
        QCOMPARE(suz.value(QStringLiteral("103")).toStringList(), QStringList{QStringLiteral("gib_efatura_alis")});
        // With no rows chosen there is nothing to repeat, so no request may go out.
        QVERIFY(!p->yeniden_sorgula({}, kosu));
        // The bulk window's request ticks exactly its companies and queries them.
        p->tikleri_ayarla({QStringLiteral("101")});
        std::unique_ptr<arayuz::entegrasyon::TopluSorguDiyalogu> t(p->toplu_penceresi());
        QCOMPARE(t->liste->count(), 3);
        t->dugme_temizle->click();
        // Rows 1 and 2 are 102 and 103 in board order. The page had 101 ticked, so the check below
        // shows that the window's choice replaces the ticks and does not add to them.
        t->liste->item(1)->setCheckState(Qt::Checked);
        t->liste->item(2)->setCheckState(Qt::Checked);
        t->secenek_liste->setChecked(true);
        t->dugme_sorgula->click();
        QCOMPARE(p->tikli_firmalar(), (QStringList{QStringLiteral("102"), QStringLiteral("103")}));
        // The spy was not emptied, so this counts the re-query above and the bulk request
        // together.
        QCOMPARE(istek.count(), 2);
        QCOMPARE(sirketler(istek.at(1).at(0).toMap()), (QStringList{QStringLiteral("102"), QStringLiteral("103")}));
        QCOMPARE(istek.at(1).at(0).toMap().value(QStringLiteral("getir")).toBool(), false);
        // A company no longer in the customer list opens a report under its stored name.
        Json h = p->havuz;
        en::secim_yaz(h, QStringLiteral("999"), {QStringLiteral("qr_alis")});
        h["adlar"]["999"] = "GİTMİŞ FİRMA";
        QVERIFY(en::havuz_yaz(h));
        p->yenile();
        // The company has no customer record to take a number from. The cell exists but stays
        // empty, and the row is kept.
        QCOMPARE(p->tablo->item(satir(*p, QStringLiteral("999")), EkranEntegrasyon::S_VKN)->text(), QString());
        std::unique_ptr<arayuz::entegrasyon::FirmaRaporuDiyalogu> fr(p->rapor_ac(QStringLiteral("999"), false));
        QCOMPARE(fr->windowTitle(), QStringLiteral("Entegrasyon Raporu — GİTMİŞ FİRMA"));
        // Without a company id there is no dialog, and the caller gets null.
        QVERIFY(!p->rapor_ac({}, false));
        // No run with a report: the notice.
        Json bos = p->havuz;
        bos["kosular"] = Json::array();
        QVERIFY(en::havuz_yaz(bos));
        p->yenile();
        QSignalSpy bilgi(p.get(), &EkranEntegrasyon::bilgi);
        p->dugme_son_rapor->click();
        QCOMPARE(bilgi.takeFirst().at(0).toString(), QStringLiteral("Henüz rapor taşıyan bir sorgu yok — bir sorgu çalıştırın."));
    }

    // The page learns how a run ended from the closing message alone, so its wording decides the
    // state of the line. A failed login, an error count and a stop each give the warning state; a
    // plain summary gives the normal one.
    void kosu_durumu_data() {
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("durum");
        QTest::newRow("alınamadı") << "Velon oturumu alınamadı." << "uyari";
        QTest::newRow("hata") << "Entegrasyon: 2 firma · 1 hata" << "uyari";
        QTest::newRow("durduruldu") << "Sorgu durduruldu." << "uyari";
        QTest::newRow("temiz") << "Entegrasyon: 3 firma · 5 kaynak · 9 belge" << "eylem";
    }
    void kosu_durumu() {
        QFETCH(QString, mesaj);
        QFETCH(QString, durum);
        auto p = sayfa();
        p->show();
        p->is_durumu(true);
        QVERIFY(p->serit->isVisible());
        QCOMPARE(p->serit->baslik->text(), QStringLiteral("Velon'da sorgulanıyor…"));
        // Adding is locked as well as the three query buttons while a run is going on.
        for (QPushButton* d : {p->dugme_getir, p->dugme_listele, p->dugme_toplu, p->dugme_ekle}) QVERIFY(!d->isEnabled());
        QSignalSpy dur(p.get(), &EkranEntegrasyon::durdur_istendi);
        p->serit->dugme_durdur->click();
        QCOMPARE(dur.count(), 1);
        p->is_ilerleme({{QStringLiteral("asamalar"), QStringList{QStringLiteral("Firma 1"), QStringLiteral("Firma 2")}}});
        QCOMPARE(p->serit->asamalar().size(), 2);
        // Adds a stage at the end and makes it the current one: two stages become three, and the
        // current number, counted from 1, becomes 3.
        p->is_ilerleme({{QStringLiteral("ekle"), QStringLiteral("Birleştirme")}, {QStringLiteral("n"), 4}, {QStringLiteral("i"), 1}});
        QCOMPARE(p->serit->asamalar().size(), 3);
        QCOMPARE(p->serit->_k, 3);
        // A later report may go back to an earlier stage. Just the current number changes; the
        // added stage stays.
        p->is_ilerleme({{QStringLiteral("k"), 2}, {QStringLiteral("i"), 1}, {QStringLiteral("n"), 3}, {QStringLiteral("metin"), QStringLiteral("adım")}});
        QCOMPARE(p->serit->_k, 2);
        p->is_adimi(QStringLiteral("e-Fatura Alış sorgulanıyor"));
        QCOMPARE(p->serit->adim->tamMetin(), QStringLiteral("e-Fatura Alış sorgulanıyor"));
        p->is_durumu(false, mesaj);
        QCOMPARE(p->serit->property("durum").toString(), durum);
        QCOMPARE(p->serit->dugme_durdur->text(), QStringLiteral("Kapat"));
        QVERIFY(p->dugme_getir->isEnabled());
        // "Kapat" only closes the line.
        p->serit->dugme_durdur->click();
        QCOMPARE(dur.count(), 1);
        QVERIFY(p->serit->isHidden());
    }

    void velon_listesi() {
        auto p = sayfa();
        // The state is set while no dialog is open. The page has to remember it, so that a dialog
        // opened later starts with its button locked.
        p->velon_listesi_durumu(QStringLiteral("Velon'dan müşteri listesi alınıyor…"), true);
        std::unique_ptr<arayuz::entegrasyon::FirmaEkleDiyalogu> d(p->ekle_penceresi());
        QVERIFY(!d->dugme_velon->isEnabled());
        QCOMPARE(d->dugme_velon->text(), QStringLiteral("Velon'dan alınıyor…"));
        QSignalSpy istek(p.get(), &EkranEntegrasyon::velon_listesi_istendi);
        // The signal is emitted by hand because the dialog's button is disabled at this point and
        // a click would do nothing. What is checked is that the page passes the request on.
        Q_EMIT d->velon_listesi_istendi();
        QCOMPARE(istek.count(), 1);
        p->velon_listesi_geldi(QStringLiteral("3 firma alındı."));
        QVERIFY(d->dugme_velon->isEnabled());
        QCOMPARE(d->not_etiketi->text(), QStringLiteral("3 firma alındı."));
        d.reset();
        p->velon_listesi_durumu(QStringLiteral("x"), true);  // a destroyed dialog is forgotten
        QVERIFY(!p->ekle_diyalogu);
    }

    void goruntu() {
        auto p = sayfa();
        p->resize(1320, 640);
        p->show();
        p->is_durumu(true);
        p->is_ilerleme({{QStringLiteral("asamalar"), QStringList{QStringLiteral("ATLAS"), QStringLiteral("ÇELİK"), QStringLiteral("DENİZ")}}});
        p->is_ilerleme({{QStringLiteral("k"), 2}, {QStringLiteral("i"), 1}, {QStringLiteral("n"), 2}});
        p->is_adimi(QStringLiteral("ÇELİK İNŞAAT AŞ · e-Fatura Alış listeleniyor"));
        // Only the waiting matters here, giving the window time to appear; the test goes on
        // whether or not the platform reports it as exposed.
        QVERIFY(QTest::qWaitForWindowExposed(p.get()) || true);
        // Long subtitles never raise the minimum width.
        p->altbaslik->setText(QString(400, QLatin1Char('x')));
        QVERIFY(p->minimumSizeHint().width() < 1100);
        // Brings back the real subtitle in place of the 400 letters before the picture is taken.
        p->yenile();
        ekran_goruntusu(p.get(), QStringLiteral("ekran_entegrasyon_kosu"));

        // The headers are not clipped at their widths (semi-bold 10 pt, 8 px padding each side).
        QFont f = p->tablo->horizontalHeader()->font();
        f.setPointSizeF(10);
        f.setWeight(QFont::DemiBold);
        // The metrics keep the font as it is when they are made, so size and weight have to be set
        // before this.
        const QFontMetrics fm(f);
        // The texts are measured as they stand, with period name and arrow. The 18 px cover the
        // two paddings of 8 px and leave 2 px over.
        QVERIFY(fm.horizontalAdvance(p->tablo->horizontalHeaderItem(EkranEntegrasyon::S_TEVKIFAT)->text()) + 18 <=
                p->tablo->columnWidth(EkranEntegrasyon::S_TEVKIFAT));
        QVERIFY(fm.horizontalAdvance(p->tablo->horizontalHeaderItem(EkranEntegrasyon::S_ZAMAN)->text()) + 18 <=
                p->tablo->columnWidth(EkranEntegrasyon::S_ZAMAN));
        // Row 0 is 101, which has a full date and time in this column. A company never queried
        // shows just a dash and would not test the width.
        QVERIFY(p->tablo->fontMetrics().horizontalAdvance(p->tablo->item(0, EkranEntegrasyon::S_ZAMAN)->text()) + 12 <=
                p->tablo->columnWidth(EkranEntegrasyon::S_ZAMAN));
    }
};

// Creates the application object that initTestCase() uses through qApp, then runs the tests. The
// moc file is included below because the class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TstEkranEntegrasyon)
#include "tst_ekran_entegrasyon.moc"
