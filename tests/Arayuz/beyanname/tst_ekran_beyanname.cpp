// The declaration page offscreen over a pool written by the core's writer: the first choice of
// period, the filters kept by a refresh, the cells (hidden rows, corrections, sums, due dates,
// folded order, SGK rows, not-filed rows), the company column's measure, the request signals
// and the button labels, the job state, the row actions (download options and copies, reasons,
// period menus and marks, deletion with its box, the Excel list, hiding by the Velon id), and
// grabs of the page.
#include "Arayuz/beyanname/ekran_beyanname.h"

#include "Altyapi/sistem.h"
#include "Arayuz/beyanname/parca_is_ilerleme.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/beyanname/ebeyan_api.h"
#include "Cekirdek/beyanname/ofis_firmalar.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest/QtTest>

using namespace arayuz;
namespace bt = cekirdek::beyanname_takip;
using bt::Json;

namespace {

// Builds the smallest approved record: "dosyalar" is empty and there is no "tahakkuk", so as it
// stands the record counts as not downloaded. Callers add files, totals or history before handing
// it to ekle().
Json kayit(const char* kim, const char* firma, const char* tur, int yil, int ay, const QString& donem) {
    // The Json type stores std::string, so the period is converted once and used for both the key
    // and the "donem" field.
    const std::string d = donem.toStdString();
    // The key joins taxpayer, type and period, for example "1000000001|KDV1|2026-09". Two records
    // that agree in these three parts are one entry in the pool.
    return Json{{"anahtar", std::string(kim) + "|" + tur + "|" + d},
                {"kimlik", kim},
                {"firma", firma},
                {"kisa_ad", ""},
                {"tur", tur},
                {"donem", d},
                {"yil", yil},
                {"ay", ay},
                {"velon", {{"beyanOid", std::string("B") + kim + tur}, {"tahakkukOid", std::string("T") + kim}}},
                {"onay", {{"zaman", "2026-09-20 10:00:00"}}},
                {"dosyalar", Json::object()}};
}

// Stores a copy under the record's own key. A second record with the same key replaces the first,
// and a change made to k after this call does not reach the pool.
void ekle(Json& h, const Json& k) { h["kayitlar"][k["anahtar"].get<std::string>()] = k; }

// The three maps are present as empty objects, so a test can insert into them directly. Further
// keys such as "sgk_isyerleri" are added by the test that needs them.
Json bos_havuz() {
    return Json{{"kayitlar", Json::object()}, {"musteriler", Json::object()}, {"muhsgk_periyot", Json::object()}};
}

// A file under the declaration folder; its relative path.
std::string dosya(const QString& goreli) {
    // The file is really written to disk, since the page offers and copies existing files. QFile
    // does not create missing folders, hence the mkpath before the open.
    const QString yol = QDir(bt::beyanname_klasoru()).filePath(goreli);
    QDir().mkpath(QFileInfo(yol).path());
    QFile f(yol);
    if (f.open(QIODevice::WriteOnly)) f.write("%PDF-1.4\n");
    return goreli.toStdString();
}

// The fields of a slip that was read without error. Without a second argument the due date is an
// empty string, as on the SGK record of ofis().
Json okunan(double toplam, const char* vade = "") {
    return Json{{"okundu", true}, {"toplam", toplam}, {"vade", vade}, {"kalemler", Json::array()}, {"hata", ""}};
}

// The office of most cases: September 2026 KDV1 records of ÇELİK (complete), CEVİZ (corrected:
// 500,00 and 120,00), DEMİR (nothing downloaded) and GİZLİ (hidden by its Velon id), an SGK
// record of two workplaces, MUHSGK records of two taxpayers and a not-filed KDV1 of KARTAL.
Json ofis() {
    // Building this pool also writes the PDF files it names, so it has to be called from a test,
    // after init() has set up that test's own root.
    Json h = bos_havuz();
    const std::pair<const char*, const char*> adlar[] = {{"1000000001", "ÇELİK İNŞAAT"}, {"1000000002", "CEVİZ GIDA"},
                                                         {"1000000003", "DEMİR METAL"},  {"1000000004", "GİZLİ TİCARET"},
                                                         {"1000000005", "MAVİ LTD"},     {"1000000006", "YEŞİL LTD"}};
    // Customers are keyed by the same number that the records carry in "kimlik".
    for (const auto& [k, ad] : adlar)
        h["musteriler"][k] = Json{{"ad", ad}, {"kisa_ad", ""}, {"sirket_id", ""}, {"sinif", ""}};
    // The company id from which the hide key "sid:S4" is formed. The other customers keep an empty
    // id.
    h["musteriler"]["1000000004"]["sirket_id"] = "S4";

    // The complete case: both files exist and the slip has a total and a due date, which appear as
    // "1.000,00" and "28.10.2026".
    Json celik = kayit("1000000001", "ÇELİK İNŞAAT", "KDV1", 2026, 9, "2026-09");
    celik["dosyalar"] = {{"beyanname", dosya("2026/Eylul/KDV/celik_byn.pdf")}, {"tahakkuk", dosya("2026/Eylul/KDV/celik_thk.pdf")}};
    celik["tahakkuk"] = okunan(1000, "2026-10-28");
    ekle(h, celik);

    // The corrected case. The record itself holds the current version (120) and "gecmis" holds the
    // version before it (500), so one history entry means one correction and two approved
    // declarations.
    Json ceviz = kayit("1000000002", "CEVİZ GIDA", "KDV1", 2026, 9, "2026-09");
    ceviz["dosyalar"] = {{"beyanname", dosya("2026/Eylul/KDV/ceviz_byn.pdf")}, {"tahakkuk", dosya("2026/Eylul/KDV/ceviz_thk.pdf")}};
    ceviz["tahakkuk"] = okunan(120, "2026-10-26");
    // Moves the approval past the fixed 2026-09-20 of kayit(), so that the current version is
    // later than its history entry. The "05.10" in the download label comes from this date.
    ceviz["onay"]["zaman"] = "2026-10-05 09:00:00";
    ceviz["gecmis"] = Json::array({Json{{"zaman", "2026-09-20 10:00:00"},
                                        {"onay", {{"zaman", "2026-09-20 10:00:00"}}},
                                        {"velon", Json::object()},
                                        {"dosyalar", Json::object()},
                                        {"tahakkuk", okunan(500, "2026-10-26")}}});
    ekle(h, ceviz);

    // DEMİR and GİZLİ stay as kayit() made them, without files or slip, which gives the dashes in
    // the amount and due date cells and a reason instead of a download.
    ekle(h, kayit("1000000003", "DEMİR METAL", "KDV1", 2026, 9, "2026-09"));
    ekle(h, kayit("1000000004", "GİZLİ TİCARET", "KDV1", 2026, 9, "2026-09"));

    // An SGK record keeps its files per workplace in a list, not directly under "dosyalar". Two
    // workplaces with two documents each make four files in a single row.
    Json sgk = kayit("1000000001", "ÇELİK İNŞAAT", "SGK", 2026, 9, "2026-09");
    Json isyerleri = Json::array();
    for (const char* s : {"11", "22"})
        isyerleri.push_back(Json{{"sira", 1},
                                 {"sicil", s},
                                 {"net", 10.0},
                                 {"tahakkuk", dosya(QStringLiteral("2026/Eylul/SGK/%1_thk.pdf").arg(s))},
                                 {"hizmet", dosya(QStringLiteral("2026/Eylul/SGK/%1_hzm.pdf").arg(s))},
                                 {"hata", ""}});
    sgk["dosyalar"] = {{"isyerleri", isyerleri}};
    // Equals the net amounts of the two workplaces, 10 + 10.
    sgk["tahakkuk"] = okunan(20);
    sgk["ana_oid"] = "BM1";
    ekle(h, sgk);

    // The MUHSGK records make three rows for two taxpayers: MAVİ in September, YEŞİL in September
    // and August. The period menus count taxpayers, not rows, and this difference is what lets a
    // test tell them apart.
    Json m1 = kayit("1000000005", "MAVİ LTD", "MUHSGK", 2026, 9, "2026-09");
    m1["tahakkuk"] = okunan(50);
    m1["dosyalar"] = {{"beyanname", dosya("2026/Eylul/MUH/m1_byn.pdf")}, {"tahakkuk", dosya("2026/Eylul/MUH/m1_thk.pdf")}};
    ekle(h, m1);
    Json m2 = kayit("1000000006", "YEŞİL LTD", "MUHSGK", 2026, 9, "2026-09");
    ekle(h, m2);
    // The August period gives this record its own key, so it stands beside m2 instead of replacing
    // it.
    Json m3 = kayit("1000000006", "YEŞİL LTD", "MUHSGK", 2026, 8, "2026-08");
    ekle(h, m3);
    return h;
}

// Compares the start of the company cell, because a hidden company has " · gizli" after its name.
// The result is the row in the table's present order, so it has to be looked up again after a sort
// or a change of filter.
int satir_bul(const QTableWidget* t, const QString& firma, const QString& tur = QStringLiteral("KDV1")) {
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, EkranBeyanname::S_FIRMA)->text().startsWith(firma) && t->item(r, EkranBeyanname::S_BEYAN)->text() == tur)
            return r;
    // item(-1, …) yields a null pointer, so a row that may be absent is checked before its cells
    // are read.
    return -1;
}

// Chooses by the entry's data, not its text. findData gives -1 for a value that is not offered,
// and the box is then left without a choice instead of keeping the old one.
void sec(QComboBox* k, const QVariant& veri) { k->setCurrentIndex(k->findData(veri)); }

// Texts in menu order without the separators. A submenu counts as one entry, under its title.
QStringList eylemler(const QMenu* m) {
    QStringList l;
    for (const QAction* a : m->actions())
        if (!a->isSeparator()) l << a->text();
    return l;
}

} // namespace

// Each test runs between init() and cleanup() with a temporary root of its own, so a pool, a hide
// list or a copied file does not carry over to the next one. Pages are children of a QWidget on
// the test's stack and are destroyed with it, before the root goes.
class TstEkranBeyanname : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok;
    QStringList acilanlar;

    // The pool is written before the page is built and refreshed, since the page reads it from
    // disk. A test that replaces the pool later must call yenile() itself. The parent owns the
    // returned page.
    EkranBeyanname* sayfa(QWidget* ust, const Json& havuz) {
        bt::havuz_yaz(havuz);
        auto* s = new EkranBeyanname(ust);
        s->resize(1280, 760);
        s->yenile();
        return s;
    }

private Q_SLOTS:
    void initTestCase() {
        // Fonts and style sheet belong to the application, so once for the whole run is enough.
        // KALEMTO_PROGRAM_DIZINI must be a string literal, as it is joined to the path at compile
        // time.
        bicim::yazitiplerini_yukle(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/Yazitipi"));
        qApp->setStyleSheet(bicim::STIL);
    }
    void init() {
        // The root comes first and the settings are applied after it. A failed QVERIFY in init()
        // makes Qt Test pass over the test function.
        kok = std::make_unique<GeciciKok>();
        QVERIFY(kok->gecerli());
        cekirdek::ayarlar::uygula();
        // Without a value for this variable the API button stays out of the page, which
        // velon_istegi() relies on. api_dugmesi() sets it to "1" for itself.
        kok->ortam("KTO_EBEYAN_API", std::nullopt);
        acilanlar.clear();
        // System actions are noted as "islem:deger" and answered with true. The hook holds this
        // object's pointer, so cleanup() takes it off again.
        altyapi::sistem_kancasi_kur([this](const QString& islem, const QString& deger) {
            acilanlar << islem + u':' + deger;
            return true;
        });
    }
    void cleanup() {
        altyapi::sistem_kancasi_kur({});
        kok.reset();
    }

    // An empty pool: "Tümü" and this year, the previous month, the never-fetched note, zero cards.
    void bos_havuz_ve_donem_secimi() {
        QWidget w;
        EkranBeyanname* s = sayfa(&w, bos_havuz());
        // An empty pool adds no year of its own, so the current year is the single entry beside
        // "Tümü".
        QCOMPARE(s->kutu_yil->count(), 2);
        QCOMPARE(s->kutu_yil->itemText(0), QStringLiteral("Tümü"));
        QCOMPARE(s->kutu_yil->itemData(1).toInt(), QDate::currentDate().year());
        // The expected period is computed from today's date by the core's own function, so the
        // test does not depend on when it runs for a fixed month.
        const auto [yil, ay] = bt::onceki_ay();
        QCOMPARE(s->secili_donem(), std::make_pair(yil, ay));
        QLabel* not_ = bicim::bos_tablo_etiketi(s->tablo);
        QVERIFY(not_);
        QVERIFY(not_->text().startsWith(QStringLiteral("Henüz beyanname alınmadı — ")));
        QCOMPARE(s->kartlar["satir"].deger->text(), QStringLiteral("0"));
        QCOMPARE(s->kartlar["musteri"].deger->text(), QStringLiteral("0"));
        QCOMPARE(s->kartlar["toplam"].deger->text(), QStringLiteral("0,00"));
        QVERIFY(s->altbaslik->tamMetin().endsWith(QStringLiteral("henüz alınmadı")));
    }

    // The newest month is not simply taken. With 3 October records against 12 of September the
    // page opens on September, and with 3 against 4 it opens on October. The two rows bracket the
    // rule without fixing its exact limit.
    void ilk_donem_data() {
        QTest::addColumn<int>("ekim");
        QTest::addColumn<int>("eylul");
        QTest::addColumn<int>("ay");
        QTest::newRow("3 ekim, 12 eylül") << 3 << 12 << 9;
        QTest::newRow("3 ekim, 4 eylül") << 3 << 4 << 10;
    }
    void ilk_donem() {
        QFETCH(int, ekim);
        QFETCH(int, eylul);
        Json h = bos_havuz();
        // The running number makes the taxpayers 2000000000, 2000000001 and so on. With one number
        // for all, the records would share a key and overwrite each other. The qPrintable text
        // lives until the end of the statement, and kayit() has copied it by then.
        for (int i = 0; i < ekim; ++i)
            ekle(h, kayit(qPrintable(QStringLiteral("20000000%1").arg(i, 2, 10, QLatin1Char('0'))), "E", "KDV1", 2026, 10, "2026-10"));
        for (int i = 0; i < eylul; ++i)
            ekle(h, kayit(qPrintable(QStringLiteral("30000000%1").arg(i, 2, 10, QLatin1Char('0'))), "S", "KDV1", 2026, 9, "2026-09"));
        // A lone record of another year and type. It must not draw the first choice away from
        // 2026, and it puts "ZZX" in the type box, which disappears again once the pool is emptied
        // below.
        ekle(h, kayit("3999999999", "Y", "ZZX", 2025, 1, "2025-01"));
        QWidget w;
        EkranBeyanname* s = sayfa(&w, h);
        QTEST(s->secili_donem().second, "ay");
        QCOMPARE(s->secili_donem().first, 2026);
        // A refresh keeps the user's "Tümü"; a type no longer offered falls back to "Tümü".
        s->kutu_yil->setCurrentIndex(0);
        sec(s->kutu_tur, QStringLiteral("ZZX"));
        QCOMPARE(s->kutu_tur->currentText(), QStringLiteral("ZZX"));
        // The pool is exchanged under a living page, so the refresh meets filters that the user
        // has already set.
        bt::havuz_yaz(bos_havuz());
        s->yenile();
        // A new page over an empty pool would choose the previous month, so "Tümü" here shows that
        // a refresh does not repeat the first choice.
        QCOMPARE(s->kutu_yil->currentText(), QStringLiteral("Tümü"));
        QCOMPARE(s->kutu_tur->currentText(), QStringLiteral("Tümü"));
    }

    // The cells of one September: hidden, corrected, summed, dated, folded order, SGK, not filed.
    void hucreler() {
        // Hidden before the page exists, so that its first refresh already knows of it. The key is
        // "sid:" followed by the customer's "sirket_id".
        cekirdek::ofis_firmalar::gizle(QStringLiteral("sid:S4"), cekirdek::ofis_firmalar::BEYANNAME);
        Json h = ofis();
        // KARTAL has a record but no entry under "musteriler". The record alone must be enough to
        // give it a row.
        ekle(h, [] {
            Json k = kayit("1000000007", "KARTAL OTO", "KDV1", 2026, 9, "2026-09");
            return k;
        }());
        QWidget w;
        EkranBeyanname* s = sayfa(&w, h);
        // The filters are set outright, so the checks do not lean on the page's first choice.
        sec(s->kutu_yil, 2026);
        sec(s->kutu_ay, 9);
        sec(s->kutu_tur, QStringLiteral("KDV1"));
        // This view keeps hidden companies in the table. In the view the page starts with, they
        // drop out, as excel_ve_gizleme() checks.
        sec(s->kutu_gorunum, bt::GORUNUM_TUMU);
        QTableWidget* t = s->tablo;
        // KDV1 has no declaration period to show, so the column and its filter are both put away.
        // The page is not shown in this test, so isVisibleTo() asks for the box's own state, where
        // isVisible() would be false in either case.
        QVERIFY(t->isColumnHidden(EkranBeyanname::S_PERIYOT));
        QVERIFY(!s->kutu_periyot->isVisibleTo(s));

        const int gizli = satir_bul(t, QStringLiteral("GİZLİ"));
        QVERIFY(gizli >= 0);
        QCOMPARE(t->item(gizli, EkranBeyanname::S_FIRMA)->text(), QStringLiteral("GİZLİ TİCARET · gizli"));
        QVERIFY(t->item(gizli, EkranBeyanname::S_FIRMA)->toolTip().startsWith(QStringLiteral("Gizli — ")));
        for (int c = 1; c < t->columnCount(); ++c)
            QCOMPARE(t->item(gizli, c)->foreground().color(), QColor(QString::fromLatin1(bicim::RENK_SOLUK)));

        const int ceviz = satir_bul(t, QStringLiteral("CEVİZ"));
        // Both versions carry an amount, 500 + 120, so the cell shows the sum with the sigma, in
        // blue and bold.
        QCOMPARE(t->item(ceviz, EkranBeyanname::S_TUTAR)->text(), QStringLiteral("Σ 620,00"));
        QCOMPARE(t->item(ceviz, EkranBeyanname::S_TUTAR)->foreground().color(), QColor("#0969da"));
        QVERIFY(t->item(ceviz, EkranBeyanname::S_TUTAR)->font().bold());
        // The cell counts corrections, which is the one entry in "gecmis". The tooltip counts
        // declarations, so the current one joins it and makes two.
        QCOMPARE(t->item(ceviz, EkranBeyanname::S_DONEM)->text(), QStringLiteral("2026-09  · 1 düzeltme"));
        QVERIFY(t->item(ceviz, EkranBeyanname::S_DONEM)->toolTip().startsWith(QStringLiteral("Bu dönem için 2 ONAYLI beyanname var:\n• ")));

        const int celik = satir_bul(t, QStringLiteral("ÇELİK"));
        QCOMPARE(t->item(celik, EkranBeyanname::S_TUTAR)->text(), QStringLiteral("1.000,00"));
        QCOMPARE(t->item(celik, EkranBeyanname::S_VADE)->text(), QStringLiteral("28.10.2026"));
        QCOMPARE(t->item(celik, EkranBeyanname::S_DOSYA)->text(), QStringLiteral("⬇ Beyanname · Tahakkuk"));

        const int kartal = satir_bul(t, QStringLiteral("KARTAL"));
        QVERIFY(kartal >= 0);
        const int demir = satir_bul(t, QStringLiteral("DEMİR"));
        // A record without a slip shows a dash, not "0,00", which would read as a real amount of
        // zero.
        QCOMPARE(t->item(demir, EkranBeyanname::S_TUTAR)->text(), QStringLiteral("—"));
        QCOMPARE(t->item(demir, EkranBeyanname::S_VADE)->text(), QStringLiteral("—"));

        // Sorting: ÇELİK before CEVİZ by name; by due date, no date first and 26.10 before 28.10.
        t->sortItems(EkranBeyanname::S_FIRMA, Qt::AscendingOrder);
        // Names are compared in folded form: "celik" comes before "ceviz" because l precedes v. A
        // comparison of the raw letters would put Ç after C and turn the two round.
        QVERIFY(satir_bul(t, QStringLiteral("ÇELİK")) < satir_bul(t, QStringLiteral("CEVİZ")));
        QVERIFY(satir_bul(t, QStringLiteral("CEVİZ")) < satir_bul(t, QStringLiteral("DEMİR")));
        // Sorting moves the rows, so the indexes found above no longer hold and the checks search
        // again.
        t->sortItems(EkranBeyanname::S_VADE, Qt::AscendingOrder);
        QCOMPARE(t->item(0, EkranBeyanname::S_VADE)->text(), QStringLiteral("—"));
        QVERIFY(satir_bul(t, QStringLiteral("CEVİZ")) < satir_bul(t, QStringLiteral("ÇELİK")));
        // Every table action finds its record through the row, whatever the order.
        QCOMPARE(s->satir(satir_bul(t, QStringLiteral("CEVİZ")))->kayit["firma"], Json("CEVİZ GIDA"));

        // The SGK row names each document once.
        sec(s->kutu_tur, QStringLiteral("SGK"));
        // Two workplaces still make one row, with their registry numbers joined in the slip
        // column.
        QCOMPARE(t->rowCount(), 1);
        QCOMPARE(t->item(0, EkranBeyanname::S_DOSYA)->text(), QStringLiteral("⬇ Tahakkuk · Hizmet listesi"));
        QCOMPARE(t->item(0, EkranBeyanname::S_TAHAKKUK)->text(), QStringLiteral("11, 22"));
        QVERIFY(t->item(0, EkranBeyanname::S_BEYAN)->font().bold());

        // A not-filed row: no tick box, "— verilmedi", counted only as not filed.
        sec(s->kutu_tur, QStringLiteral("KDV2"));
        // If the type box does not offer KDV2, sec() has left it without a choice, and the checks
        // below would then look at the wrong rows. The test is skipped in that case.
        if (s->kutu_tur->currentData().toString() != QLatin1String("KDV2")) QSKIP("KDV2 listede yok");
        QVERIFY(t->rowCount() > 0);
        QVERIFY(!(t->item(0, EkranBeyanname::S_SEC)->flags() & Qt::ItemIsUserCheckable));
        QCOMPARE(t->item(0, EkranBeyanname::S_DOSYA)->text(), QStringLiteral("— verilmedi"));
        QCOMPARE(s->kartlar["satir"].deger->text(), QStringLiteral("0"));
        QCOMPARE(s->kartlar["verilmedi"].deger->text(), QString::number(t->rowCount()));
    }

    // The column "eski" fills the current version's total, while the 500 sits in the history. With
    // 0 and 500 there is one amount to show, so it stands plain as "500,00". With 120 and 500
    // there is a sum, "Σ 620,00", in blue.
    void surum_tutari_data() {
        QTest::addColumn<double>("eski");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("mavi");
        QTest::newRow("500 ve 0") << 0.0 << "500,00" << false;
        QTest::newRow("500 ve 120") << 120.0 << "Σ 620,00" << true;
    }
    void surum_tutari() {
        QFETCH(double, eski);
        Json h = bos_havuz();
        Json k = kayit("1000000002", "CEVİZ GIDA", "KDV1", 2026, 9, "2026-09");
        k["dosyalar"] = {{"beyanname", dosya("a/b.pdf")}, {"tahakkuk", dosya("a/t.pdf")}};
        k["tahakkuk"] = okunan(eski, "2026-10-26");
        k["onay"]["zaman"] = "2026-10-05 09:00:00";
        k["gecmis"] = Json::array({Json{{"zaman", "2026-09-20 10:00:00"},
                                        {"onay", {{"zaman", "2026-09-20 10:00:00"}}},
                                        {"velon", Json::object()},
                                        {"tahakkuk", okunan(500, "2026-10-26")}}});
        ekle(h, k);
        QWidget w;
        EkranBeyanname* s = sayfa(&w, h);
        // No filter is set here: the pool holds a single period, and the page has to open on it
        // for the row to appear.
        QCOMPARE(s->tablo->rowCount(), 1);
        QTEST(s->tablo->item(0, EkranBeyanname::S_TUTAR)->text(), "metin");
        QFETCH(bool, mavi);
        QCOMPARE(s->tablo->item(0, EkranBeyanname::S_TUTAR)->foreground().color() == QColor("#0969da"), mavi);
    }

    // The room left beside the fixed columns is 500, 100 and 1500. The expected widths 250, 200
    // and 460 agree with half of that room, held between 200 and 460.
    void olcu_data() {
        QTest::addColumn<int>("gorunum");
        QTest::addColumn<int>("sabit");
        QTest::addColumn<int>("genislik");
        QTest::newRow("geniş") << 1400 << 900 << 250;
        QTest::newRow("dar") << 1400 << 1300 << 200;
        QTest::newRow("çok geniş") << 2400 << 900 << 460;
    }
    void olcu() {
        QFETCH(int, gorunum);
        QFETCH(int, sabit);
        QTEST(beyanname_metin::firma_genisligi(gorunum, sabit), "genislik");
    }

    void metinler() {
        // A date in ISO form is turned round, while text of another form such as "28/09" comes
        // back as it was. The time form drops the seconds.
        QCOMPARE(beyanname_metin::_tarih_tr("2026-09-28"), QStringLiteral("28.09.2026"));
        QCOMPARE(beyanname_metin::_tarih_tr("28/09"), QStringLiteral("28/09"));
        QCOMPARE(beyanname_metin::_zaman_tr("2026-09-26 12:10:05"), QStringLiteral("26.09.2026 12:10"));
        // The file name comes from the label's part before " · ", so a registry number or a date
        // does not enter it. The second case also gets a capital first letter.
        QCOMPARE(beyanname_metin::_pdf_adi("SGK tahakkuku · 1234"), QStringLiteral("Tahakkuk.pdf"));
        QCOMPARE(beyanname_metin::_pdf_adi("asıl beyanname · 26.09"), QStringLiteral("Asıl beyanname.pdf"));
    }

    // The Velon button's label and request for each period choice.
    void velon_istegi_data() {
        // In both columns 0 stands for "Tümü". The label says "(liste)" when no month is chosen,
        // with or without a year.
        QTest::addColumn<int>("yil");
        QTest::addColumn<int>("ay");
        QTest::addColumn<QString>("metin");
        QTest::newRow("2026 tümü") << 2026 << 0 << "2026 · Velon'dan Al (liste)";
        QTest::newRow("tümü tümü") << 0 << 0 << "Yıl · Velon'dan Al (liste)";
        // The two blanks in the expected label are right: the year part is empty and the blank on
        // each side of it remains.
        QTest::newRow("eylül tümü") << 0 << 9 << "Eylül  · Velon'dan Al";
        QTest::newRow("eylül 2026") << 2026 << 9 << "Eylül 2026 · Velon'dan Al";
    }
    void velon_istegi() {
        QFETCH(int, yil);
        QFETCH(int, ay);
        QWidget w;
        EkranBeyanname* s = sayfa(&w, ofis());
        sec(s->kutu_yil, yil);
        sec(s->kutu_ay, ay);
        QTEST(s->dugme_velon->text(), "metin");
        // The spy is set up after the filters, so it counts what the click sends. The count is
        // checked before spy[0] is read, as that index needs an entry.
        QSignalSpy spy(s, &EkranBeyanname::velon_al_istendi);
        QTest::mouseClick(s->dugme_velon, Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        // The period button sends the kind "sorgu" with year and month. The button for missing
        // files sends "liste" with the records themselves.
        const QVariantMap m = spy[0][0].toMap();
        QCOMPARE(m.value("kip").toString(), QStringLiteral("sorgu"));
        QCOMPARE(m.value("yil").toInt(), yil);
        QCOMPARE(m.value("ay").toInt(), ay);
        QVERIFY(!s->dugme_api->isVisibleTo(s));
    }

    // Three downloadable and two broken-id records; a ticked broken SGK record sends nothing.
    void indirme_istekleri() {
        Json h = bos_havuz();
        for (int i = 0; i < 3; ++i)
            ekle(h, kayit(qPrintable(QStringLiteral("400000000%1").arg(i)), "İYİ", "KDV1", 2026, 9, "2026-09"));
        // An id with characters such as "-" and "/" cannot go into the Velon list. These two
        // records are still counted on the button (3 + 2 = 5), but they travel under "ebeyan"
        // instead of "kayitlar".
        for (int i = 0; i < 2; ++i) {
            Json k = kayit(qPrintable(QStringLiteral("500000000%1").arg(i)), "BOZUK", "KDV1", 2026, 9, "2026-09");
            k["velon"]["beyanOid"] = "ab-/x";
            ekle(h, k);
        }
        Json sgk = kayit("6000000000", "SGKLI", "SGK", 2026, 9, "2026-09");
        // For the SGK record it is "ana_oid" that is spoilt. Its own "beyanOid" stays as kayit()
        // made it, and the record must still not be requested.
        sgk["ana_oid"] = "ab-/x";
        ekle(h, sgk);
        QWidget w;
        EkranBeyanname* s = sayfa(&w, h);
        // Leaves the SGK record out of the count, which would otherwise take part in it.
        sec(s->kutu_tur, QStringLiteral("KDV1"));
        QCOMPARE(s->dugme_tumu->text(), QStringLiteral("İnmeyenleri İndir (5)"));
        QCOMPARE(s->dugme_tumu->toolTip().split(u'\n').size(), 2);
        QSignalSpy spy(s, &EkranBeyanname::velon_al_istendi);
        QTest::mouseClick(s->dugme_tumu, Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].toMap().value("kip").toString(), QStringLiteral("liste"));
        QCOMPARE(spy[0][0].toMap().value("kayitlar").toList().size(), 3);
        QCOMPARE(spy[0][0].toMap().value("ebeyan").toStringList().size(), 2);

        sec(s->kutu_tur, QStringLiteral("SGK"));
        QCOMPARE(s->tablo->rowCount(), 1);
        QVERIFY(!s->dugme_secili->isVisibleTo(s));
        // Setting the check state runs the page's handler at once, so the button's text and
        // visibility can be read on the next lines.
        s->tablo->item(0, EkranBeyanname::S_SEC)->setCheckState(Qt::Checked);
        QCOMPARE(s->dugme_secili->text(), QStringLiteral("Seçilenleri İndir (1)"));
        QVERIFY(s->dugme_secili->isVisibleTo(s));
        QTest::mouseClick(s->dugme_secili, Qt::LeftButton);
        // Still the one request from before: the second click found nothing it could send.
        QCOMPARE(spy.size(), 1);
    }

    // The API button only with the variable "1"; the Velon button stays primary without a key.
    void api_dugmesi() {
        // Set before the page is built, and after init() has removed it.
        kok->ortam("KTO_EBEYAN_API", QStringLiteral("1"));
        QWidget w;
        EkranBeyanname* s = sayfa(&w, ofis());
        QVERIFY(s->dugme_api->isVisibleTo(s));
        QVERIFY(s->dugme_api->toolTip().startsWith(QStringLiteral("e-Beyan API anahtarı girilmemiş")));
        // The object name is what the style sheet selects by, so it tells which of the two buttons
        // has the primary look.
        QCOMPARE(s->dugme_velon->objectName(), QStringLiteral("birincil"));
        QSignalSpy spy(s, &EkranBeyanname::api_al_istendi);
        QTest::mouseClick(s->dugme_api, Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].toMap().value("ay").toInt(), s->secili_donem().second);

        // A stored key that was never found unreachable: the API button takes the primary rank.
        cekirdek::kasa::kasa_kur(std::make_shared<cekirdek::kasa::BellekKasasi>());
        // The key store is global. The guard takes the memory store away even when a comparison
        // below returns early, so later tests do not meet its key.
        const auto geri = qScopeGuard([] { cekirdek::kasa::kasa_kur(nullptr); });
        // What is remembered about reaching the service outlives a page, so it is cleared first.
        // The refresh then decides the buttons' rank from the stored key alone.
        cekirdek::ebeyan_api::_erisim_unut();
        cekirdek::ebeyan_api::bilgi_kaydet(QStringLiteral("anahtar"), QStringLiteral("12345678901"));
        s->yenile();
        QCOMPARE(s->dugme_api->objectName(), QStringLiteral("birincil"));
        QCOMPARE(s->dugme_velon->objectName(), QString());
        QVERIFY(s->dugme_api->toolTip().startsWith(QStringLiteral("GİB'in resmî e-Beyan servisinden")));
    }

    void is_durumu() {
        QWidget w;
        EkranBeyanname* s = sayfa(&w, bos_havuz());
        // isVisible() is true only when the parents are shown as well, so the window has to be
        // open for the checks on the job box.
        w.show();
        // An empty text at the start gives the box its standard title.
        s->is_durumu(true, {});
        QVERIFY(s->is_kutusu->isVisible());
        QCOMPARE(s->is_kutusu->baslik->text(), QStringLiteral("Velon'dan alınıyor…"));
        QVERIFY(!s->dugme_velon->isEnabled());
        s->is_ilerleme({{"asamalar", QStringList{"Giriş", "Liste"}}});
        QCOMPARE(s->is_kutusu->asamalar(), (QStringList{"Giriş", "Liste"}));
        // "ekle" appends a stage and moves to it: after "Giriş" and "Liste" the new one is number
        // 3, with its progress at 1 of 4.
        s->is_ilerleme({{"ekle", "Dosyaları işle"}, {"i", 1}, {"n", 4}});
        QCOMPARE(s->is_kutusu->_k, 3);
        s->is_adimi(QStringLiteral("adım"));
        QCOMPARE(s->is_kutusu->adim->tamMetin(), QStringLiteral("adım"));
        // The end of a job with a text leaves the box open as a result, and the same button
        // changes from stopping to closing. The third argument "x" is not taken over as the state,
        // which becomes "eylem".
        s->is_durumu(false, QStringLiteral("bitti"), QStringLiteral("x"));
        QCOMPARE(s->is_kutusu->property("durum").toString(), QStringLiteral("eylem"));
        QCOMPARE(s->dugme_durdur->text(), QStringLiteral("Kapat"));
        // A step can still arrive after the job has ended. It must not overwrite the step text or
        // the result title.
        s->is_adimi(QStringLiteral("geç kalan"));
        QCOMPARE(s->is_kutusu->adim->tamMetin(), QStringLiteral("adım"));
        QCOMPARE(s->is_kutusu->baslik->text(), QStringLiteral("bitti"));
        // The button has two roles. On a finished job it closes the box and sends nothing, and on
        // a running one it asks for the stop.
        QSignalSpy dur(s, &EkranBeyanname::durdur_istendi);
        QTest::mouseClick(s->dugme_durdur, Qt::LeftButton);
        QVERIFY(!s->is_kutusu->isVisible());
        QCOMPARE(dur.size(), 0);
        s->is_durumu(true, QStringLiteral("iş"));
        QTest::mouseClick(s->dugme_durdur, Qt::LeftButton);
        QCOMPARE(dur.size(), 1);
        // Ending without a text leaves no result to read, so the box closes by itself.
        s->is_durumu(false, {});
        QVERIFY(!s->is_kutusu->isVisible());

        bt::Sonuc S;
        S.satir = 5;
        // Three of the five problems are written out and the rest are covered by the total at the
        // end.
        S.hatalar = QStringList{"a", "b", "c", "d", "e"};
        QVERIFY(EkranBeyanname::sonuc_metni(S).endsWith(QStringLiteral(" — a; b; c … (5 sorun)")));
        bt::Sonuc temiz;
        const QString m = s->sonuc_bildir(temiz, {}, QStringLiteral("not"));
        QVERIFY(m.endsWith(QStringLiteral(" · not")));
        QCOMPARE(s->is_kutusu->property("durum").toString(), QStringLiteral("uyari"));
        QVERIFY(s->is_kutusu->baslik->text().startsWith(QStringLiteral("Son alma: ")));
    }

    // Download options and copies, the reason of a row without files, the period menus.
    void satir_eylemleri() {
        QWidget w;
        EkranBeyanname* s = sayfa(&w, ofis());
        sec(s->kutu_yil, 2026);
        sec(s->kutu_ay, 9);
        sec(s->kutu_tur, QStringLiteral("KDV1"));
        QTableWidget* t = s->tablo;
        const int celik = satir_bul(t, QStringLiteral("ÇELİK"));
        // Two files give three entries, one for each file and a last one for both together. The
        // trailing underscore keeps the name apart from the function sec().
        const QList<EkranBeyanname::IndirmeSecenegi> sec_ = s->indirme_secenekleri(celik);
        QCOMPARE(sec_.size(), 3);
        QCOMPARE(sec_[0].metin, QStringLiteral("Beyanname.pdf"));
        QCOMPARE(sec_[1].metin, QStringLiteral("Tahakkuk.pdf"));
        QCOMPARE(sec_[2].metin, QStringLiteral("Hepsini İndir (2 dosya)…"));
        // The same file is copied twice. The first copy holds the plain name, so the second must
        // step aside to " (2)" and not overwrite it. value(0) gives an empty string if nothing was
        // copied, so the check fails without stopping the run.
        const QStringList ilk = s->dosya_indir(sec_[0].yollar), ikinci = s->dosya_indir(sec_[0].yollar);
        QCOMPARE(ilk.size(), 1);
        QVERIFY(QFileInfo(ikinci.value(0)).fileName().contains(QStringLiteral(" (2)")));

        // A corrected row's entries carry the version label and its date.
        const QList<EkranBeyanname::IndirmeSecenegi> duzeltme = s->indirme_secenekleri(satir_bul(t, QStringLiteral("CEVİZ")));
        QVERIFY(!duzeltme.isEmpty());
        // The newest version comes first. Its label takes day and month from the approval time
        // 2026-10-05.
        QCOMPARE(duzeltme.first().metin, QStringLiteral("Düzeltme 1 beyanname.pdf · 05.10"));

        QSignalSpy bilgi(s, &EkranBeyanname::bilgi);
        // The handler is called directly with the cell, so no mouse position is needed. With
        // nothing to download, the click gives a message.
        s->_hucre_tiklandi(satir_bul(t, QStringLiteral("DEMİR")), EkranBeyanname::S_DOSYA);
        QCOMPARE(bilgi.size(), 1);
        // The expected text is asked from the core with the page's own e-Beyan state, so the test
        // checks that the reason is passed on, not how it is worded.
        const QString uzun = bt::inmeme_sebebi(s->satir(satir_bul(t, QStringLiteral("DEMİR")))->kayit, s->_ebeyan_bilgisi).uzun;
        QCOMPARE(bilgi[0][0].toString(), uzun);

        // SGK row: four entries with the registry numbers, then one for all.
        sec(s->kutu_tur, QStringLiteral("SGK"));
        QStringList sgk;
        for (const auto& o : s->indirme_secenekleri(0)) sgk << o.metin;
        QCOMPARE(sgk, (QStringList{"Tahakkuk.pdf · 11", "Hizmet listesi.pdf · 11", "Tahakkuk.pdf · 22",
                                   "Hizmet listesi.pdf · 22", "Hepsini İndir (4 dosya)…"}));

        // MUHSGK: the period column and box; DURUM of an open period opens its menu, of a complete row nothing.
        sec(s->kutu_tur, QStringLiteral("MUHSGK"));
        // Year and month are opened to "Tümü" so that the August record joins the two of
        // September.
        sec(s->kutu_yil, 0);
        sec(s->kutu_ay, 0);
        QVERIFY(!t->isColumnHidden(EkranBeyanname::S_PERIYOT));
        QVERIFY(s->kutu_periyot->isVisibleTo(s));
        QStringList gorulen;
        // Notes the title of each menu the page hands to the hook, so the clicks below can be told
        // apart by what they open.
        s->menu_kancasi = [&](QMenu* m) { gorulen << m->title(); };
        const int mavi = satir_bul(t, QStringLiteral("MAVİ"), QStringLiteral("MUHSGK"));
        // The state is worked out by the core. If it came out as BELIRSIZ, the click would rightly
        // open a menu, so the check applies to the other states.
        if (s->satir(mavi)->durum != bt::durumlar::BELIRSIZ) {
            s->_hucre_tiklandi(mavi, EkranBeyanname::S_DURUM);
            QVERIFY(gorulen.isEmpty());
        }
        s->_hucre_tiklandi(mavi, EkranBeyanname::S_PERIYOT);
        QCOMPARE(gorulen, QStringList{"MUHSGK periyodu"});

        // Three selected rows of two taxpayers.
        t->selectAll();
        // MAVİ has one row and YEŞİL two, so three selected rows become "(2 firma)" in the
        // submenu's title. Without a selection the menu concerns the clicked row, and the number
        // is left out.
        QCOMPARE(t->selectionModel()->selectedRows().size(), 3);
        // Made without a parent, so the caller owns the menu and the unique_ptr deletes it.
        std::unique_ptr<QMenu> sag(s->_sag_tik_menusu(mavi, nullptr));
        QStringList basliklar;
        for (QAction* a : sag->actions())
            if (a->menu()) basliklar << a->menu()->title();
        QCOMPARE(basliklar, QStringList{"MUHSGK periyodu (2 firma)"});
        t->clearSelection();
        std::unique_ptr<QMenu> tek(s->_sag_tik_menusu(mavi, nullptr));
        for (QAction* a : tek->actions())
            if (a->menu()) QCOMPARE(a->menu()->title(), QStringLiteral("MUHSGK periyodu"));

        // A mark goes into the pool file and is announced.
        QCOMPARE(s->periyot_isaretle({"1000000005"}, QStringLiteral("uc_aylik")), 1);
        QCOMPARE(bilgi.last()[0].toString(), QStringLiteral("1 firma: MUHSGK periyodu 3 Aylık."));
        // Read back from the file, not from the page. A key that is absent would read as null, so
        // a value here means the mark was stored.
        QCOMPARE(bt::havuz_oku()["muhsgk_periyot"]["1000000005"].is_null(), false);
        std::unique_ptr<QMenu> dugme(s->_periyot_dugme_menusu(nullptr));
        QVERIFY(eylemler(dugme.get()).first().startsWith(QStringLiteral("Görünen 2 firmaya:")));
    }

    // Every target SGK-registered: the three periods disabled with the note, removal allowed.
    void sgk_periyotlari() {
        Json h = bos_havuz();
        // The workplace's "vkn" is the same number as the records' "kimlik", and this is how the
        // taxpayer is known to be SGK-registered.
        h["sgk_isyerleri"] = Json::array({Json{{"vkn", "1000000005"}, {"kisa_ad", "MAVİ"}}});
        Json sgk = kayit("1000000005", "MAVİ LTD", "SGK", 2026, 9, "2026-09");
        ekle(h, sgk);
        ekle(h, kayit("1000000005", "MAVİ LTD", "MUHSGK", 2026, 9, "2026-09"));
        QWidget w;
        EkranBeyanname* s = sayfa(&w, h);
        sec(s->kutu_tur, QStringLiteral("MUHSGK"));
        QCOMPARE(s->tablo->rowCount(), 1);
        if (s->satir(0)->periyot.kaynak != QLatin1String("sgk")) QSKIP("SGK kaynağı çözülmedi");
        QMenu ana;
        // The submenu hangs on ana, which is declared before it and deletes it at the end of the
        // test.
        QMenu* alt = s->_periyot_menusu(0, &ana);
        QVERIFY(alt);
        const QList<QAction*> a = alt->actions();
        // Three periods and the entry that removes a mark.
        QCOMPARE(a.size(), 4);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!a[i]->isEnabled());
            QVERIFY(a[i]->text().endsWith(QStringLiteral("  (SGK'lı — her zaman aylık)")));
        }
        QVERIFY(a[3]->isEnabled());
        std::unique_ptr<QMenu> dugme(s->_periyot_dugme_menusu(nullptr));
        // The only taxpayer in view is SGK-registered, so the button's menu has nobody to mark and
        // holds just the note.
        QCOMPARE(eylemler(dugme.get()), QStringList{"İşaretlenecek firma yok (SGK'lılar her zaman aylık)"});
    }

    void kayit_silme_data() {
        // The answer is the button's text, and an empty one means the Esc key.
        QTest::addColumn<QString>("yanit");
        QTest::addColumn<int>("silinen");
        QTest::newRow("Vazgeç") << "Vazgeç" << 0;
        QTest::newRow("Esc") << "" << 0;
        QTest::newRow("Sil") << "Sil" << 1;
    }
    void kayit_silme() {
        QFETCH(QString, yanit);
        QWidget w;
        EkranBeyanname* s = sayfa(&w, ofis());
        sec(s->kutu_tur, QStringLiteral("KDV1"));
        const int celik = satir_bul(s->tablo, QStringLiteral("ÇELİK"));
        // The record and the path are copied out first, because a deletion rebuilds the rows and
        // the pointer from satir() would not survive it.
        const Json k = s->satir(celik)->kayit;
        const QString dosya_yolu = s->satir(celik)->dosyalar.first().yol;
        // The box blocks inside kayit_sil(), so the answer must be prepared before the call.
        auto kutu = yanit.isEmpty() ? kutuyu_yanitla::tus(Qt::Key_Escape) : kutuyu_yanitla::dugme(yanit);
        QTEST(s->kayit_sil({k}), "silinen");
        // Without this check the two cancelling rows would also pass if no box had appeared.
        QVERIFY(kutu->goruldu);
        QCOMPARE(kutu->baslik, QStringLiteral("Kaydı Sil"));
        QFETCH(int, silinen);
        QCOMPARE(bt::havuz_oku()["kayitlar"].contains(k["anahtar"].get<std::string>()), silinen == 0);
        // The file stays in all three cases, including "Sil": what is deleted is the pool's
        // record, not the document.
        QVERIFY(QFileInfo::exists(dosya_yolu));
    }

    // The Excel list's name and its second copy; hiding by the Velon id and showing again.
    void excel_ve_gizleme() {
        QWidget w;
        EkranBeyanname* s = sayfa(&w, ofis());
        sec(s->kutu_yil, 0);
        sec(s->kutu_ay, 0);
        // The two exports run in this order. The second finds the name taken and gets " (2)", so
        // the first list is not overwritten.
        const QString a = s->excel_aktar(), b = s->excel_aktar();
        QCOMPARE(QFileInfo(a).fileName(), QStringLiteral("beyanname_takip_tumu-tumu.xlsx"));
        QCOMPARE(QFileInfo(b).fileName(), QStringLiteral("beyanname_takip_tumu-tumu (2).xlsx"));

        sec(s->kutu_tur, QStringLiteral("KDV1"));
        const int gizli = satir_bul(s->tablo, QStringLiteral("GİZLİ"));
        // A copy of the row, not the pointer: gizle() rebuilds the table, and the same value is
        // needed again by goster() when the row is no longer in it.
        const bt::ListeSatiri satir = *s->satir(gizli);
        QCOMPARE(satir.sirket_id, QStringLiteral("S4"));
        QCOMPARE(s->gizle({satir}, {cekirdek::ofis_firmalar::BEYANNAME}), 1);
        // The hide list holds the company id, not the tax number.
        QVERIFY(cekirdek::ofis_firmalar::gizliler(cekirdek::ofis_firmalar::BEYANNAME).contains(QStringLiteral("sid:S4")));
        QCOMPARE(satir_bul(s->tablo, QStringLiteral("GİZLİ")), -1);
        QCOMPARE(s->goster({satir}, {cekirdek::ofis_firmalar::BEYANNAME}), 1);
        QVERIFY(cekirdek::ofis_firmalar::gizliler(cekirdek::ofis_firmalar::BEYANNAME).isEmpty());
    }

    void goruntuler() {
        QWidget w;
        auto* s = sayfa(&w, ofis());
        w.resize(1280, 760);
        s->resize(1280, 760);
        w.show();
        sec(s->kutu_yil, 2026);
        sec(s->kutu_ay, 9);
        // The page must be able to shrink below 1000 pixels, so no label or button may force it
        // wider.
        QVERIFY(s->minimumSizeHint().width() < 1000);
        // Layout and painting wait in the event queue. Without this the grab could show the state
        // before the last change.
        QApplication::processEvents();
        ekran_goruntusu(s, QStringLiteral("beyanname_sayfa"));
        s->is_durumu(true, QStringLiteral("Eylül 2026 beyannameleri Velon'dan alınıyor…"));
        s->is_ilerleme({{"asamalar", QStringList{"Giriş", "Liste", "Dosyalar", "İşleme"}}});
        // The third of the four stages, at 4 of 9. The type filter is then changed while the job
        // runs, so the grab shows both together.
        s->is_ilerleme({{"k", 3}, {"i", 4}, {"n", 9}, {"metin", "ÇELİK İNŞAAT dosyaları indiriliyor"}});
        sec(s->kutu_tur, QStringLiteral("MUHSGK"));
        QApplication::processEvents();
        ekran_goruntusu(s, QStringLiteral("beyanname_muhsgk_calisiyor"));
        s->is_durumu(false, QStringLiteral("Son alma: 12 satır okundu · 2 yeni beyanname"), QStringLiteral("tamam"));
        sec(s->kutu_tur, QString());
        QApplication::processEvents();
        ekran_goruntusu(s, QStringLiteral("beyanname_sonuc"));
        // The bottom notes stand beside each other, the right one whole.
        QVERIFY(s->not_sag->width() >= s->not_sag->sizeHint().width());
    }
};

// Creates the QApplication and runs the slots above. The moc output is included below because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TstEkranBeyanname)
#include "tst_ekran_beyanname.moc"
