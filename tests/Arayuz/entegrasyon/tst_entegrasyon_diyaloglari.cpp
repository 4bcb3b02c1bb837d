// The integration board's windows driven offscreen: the run report (summary, rows, re-query
// request, exports into Downloads read back with openpyxl, an unwritable target), the bulk
// query window (ticks kept under a search), the add dialog (selection, boxes without change
// signals, removal and showing, the empty list) and the company report (figures, tabs, the
// withholding period and its export).
#include "Arayuz/entegrasyon/diyalog_firma_ekle.h"
#include "Arayuz/entegrasyon/diyalog_firma_raporu.h"
#include "Arayuz/entegrasyon/diyalog_kosu_raporu.h"
#include "Arayuz/entegrasyon/diyalog_toplu_sorgu.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "grup_kutusu.h"
#include "salt_okunur_klasor.h"
#include "xlsx_python.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace arayuz::entegrasyon;
namespace en = cekirdek::entegrasyon;
using altyapi::Json;

namespace {

// A fixed today for the report dialog and the period box, so their month labels do not follow the
// clock: last month is September 2026 and this month is October 2026 on whatever day the tests
// run.
const QDate GUN(2026, 10, 16);

// The third company has no short name, and tests rely on this order: 101 is list item 0, 102 item
// 1 and 103 item 2 in the bulk window. The tax numbers are distinct so that a search for 3333 can
// match 103 only.
QList<en::Firma> firmalar() {
    return {{QStringLiteral("101"), QStringLiteral("ATLAS TEKSTİL LTD"), QStringLiteral("ATLAS"), QStringLiteral("1111111111")},
            {QStringLiteral("102"), QStringLiteral("ÇELİK İNŞAAT AŞ"), QStringLiteral("ÇELİK"), QStringLiteral("2222222222")},
            {QStringLiteral("103"), QStringLiteral("DENİZ GIDA"), QString(), QStringLiteral("3333333333")}};
}

// Builds the pool most tests read. secim_yaz sets which sources a company has marked, while
// "sonuc" holds what past queries returned. The two are set apart on purpose: 101 has two marked
// sources but three results, and 103 has a result with nothing marked.
Json havuz() {
    Json h = en::_bos_havuz();
    en::secim_yaz(h, QStringLiteral("101"), {QStringLiteral("gib_efatura_alis"), QStringLiteral("gib_ebelge_alis")});
    en::secim_yaz(h, QStringLiteral("102"), {QStringLiteral("gib_efatura_alis")});
    // 101: the e-invoice purchases listed with two withholding documents, the e-archive one failed;
    // an unmarked source that still has results.
    h["sonuc"]["101"]["gib_efatura_alis"] = Json::parse(R"({"durum": "tamam", "zaman": "2026-10-16 14:05:00", "bas": "01/09/2026",
        "bit": "16/10/2026", "getir": true, "bulunan": 3, "kaydedilen": 2, "mevcut": 1, "kontor": "120",
        "belgeler": [{"tarih": "12/09/2026", "no": "ABC2026000000001", "tur": "TEVKIFAT", "unvan": "Demir AŞ", "vkn": "4444444444"},
                     {"tarih": "03/10/2026", "no": "ABC2026000000002", "tur": "TEVKIFAT", "unvan": "Demir AŞ", "vkn": "4444444444"},
                     {"tarih": "05/10/2026", "no": "ABC2026000000003", "tur": "SATIS", "unvan": "Kara Ltd", "vkn": "5555555555"}]})");
    // The failed result carries no document list, so it adds nothing to the document count, but
    // its time, 14:06, is the newest of the three and becomes the report's last-query figure.
    h["sonuc"]["101"]["gib_ebelge_alis"] = Json::parse(R"({"durum": "hata", "zaman": "2026-10-16 14:06:00", "bas": "01/09/2026", "bit": "16/10/2026"})");
    h["sonuc"]["101"]["qr_alis"] = Json::parse(R"({"durum": "tamam", "zaman": "2026-09-01 10:00:00", "bas": "01/08/2026", "bit": "31/08/2026",
        "belgeler": [{"tarih": "20/08/2026", "no": "QR1", "tur": "SATIS", "unvan": "X", "vkn": "6666666666"}]})");
    // One entry here is what gives the report its "Hatalar (1)" tab title.
    h["hatalar"]["101"] = Json::parse(R"([{"zaman": "2026-10-16 14:06:00", "kod": "gib_ebelge_alis", "mesaj": "Sayfa yüklenemedi"}])");
    // 103: not marked any more, but a failed source record.
    h["sonuc"]["103"]["gib_efatura_satis"] = Json::parse(R"({"durum": "hata", "zaman": "2026-10-01 09:00:00"})");
    return h;
}

// Builds a run record. Each flag adds two entries to its own list under "rapor", so the row counts
// are 0, 2, 2 or 4 and a test can tell which list a row came from.
Json kosu(bool hata, bool yarim) {
    Json k{{"bas", "01/09/2026"}, {"bit", "16/10/2026"}, {"getir", true}, {"ozet", "2 firma · 3 kaynak · 4 belge"},
           {"rapor", {{"sorgulanamayan", Json::array()}, {"ulasilmayan", Json::array()}}}};
    if (hata) {
        k["rapor"]["sorgulanamayan"].push_back({{"sid", "101"}, {"firma", "ATLAS TEKSTİL LTD"}, {"kod", "gib_ebelge_alis"},
                                                {"kaynak", "e-Arşiv Alış"}, {"mesaj", "Sayfa yüklenemedi"}, {"oneri", "Yeniden deneyin."}});
        // A failure of the whole company, not of one source. When the run is also cut short, 102
        // appears again below with a named source, which lets the re-query test check which of the
        // two rows decides.
        k["rapor"]["sorgulanamayan"].push_back({{"sid", "102"}, {"firma", "ÇELİK İNŞAAT AŞ"}, {"kod", ""},
                                                {"kaynak", "(firmaya geçilemedi)"}, {"mesaj", "Firma bulunamadı"}, {"oneri", ""}});
    }
    if (yarim) {
        // 102 is put before 101 here, so the last row of the report is the ATLAS one; ozet()
        // checks s.last() against that.
        k["rapor"]["ulasilmayan"].push_back({{"sid", "102"}, {"firma", "ÇELİK İNŞAAT AŞ"}, {"kod", "gib_efatura_alis"}, {"kaynak", "e-Fatura Alış"}});
        k["rapor"]["ulasilmayan"].push_back({{"sid", "101"}, {"firma", "ATLAS TEKSTİL LTD"}, {"kod", "gib_efatura_alis"}, {"kaynak", "e-Fatura Alış"}});
    }
    return k;
}

// Turns a list into a set for comparisons where the order of the ids, such as the order of
// selected items, is not part of what is checked.
QSet<QString> kume(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }

// Returns the cells of the workbook at yol as arrays. A read failure is reported through hata, so
// callers check that it is empty before they look at cells.
QJsonArray hucreler(const QString& yol, QString* hata) { return destek::openpyxl_dokum(yol, {}, hata).object()["cells"].toArray(); }

// Finds one cell's text by its row and column, both counted from 1 as in the sheet. In each entry,
// index 0 is the row, 1 the column and 3 the value. A cell that is not in the dump gives an empty
// text, so a comparison with real text then fails instead of crashing.
QString hucre(const QJsonArray& c, int satir, int sutun) {
    for (const QJsonValue& v : c) {
        const QJsonArray a = v.toArray();
        if (a[0].toInt() == satir && a[1].toInt() == sutun) return a[3].toString();
    }
    return {};
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared; ozet_data() is not a
// test but supplies the rows for ozet().
class TstEntegrasyonDiyaloglari : public QObject {
    Q_OBJECT

    GeciciKok* kok_ = nullptr;

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    // Runs before each test and before each data row, so exported files of one test cannot change
    // the numbering of file names in the next. The temporary root is created first and the
    // settings are applied after it.
    void init() {
        kok_ = new GeciciKok;
        cekirdek::ayarlar::uygula();
    }
    // Qt Test calls this after a failed test as well. A failing QCOMPARE returns from the test
    // function at once, so the root is deleted here and not at the end of each test.
    void cleanup() {
        delete kok_;
        kok_ = nullptr;
    }

    // Covers the four combinations of the two flags. "ek" is the part of the summary after the
    // counts; in the last row both sentences appear, failures first.
    void ozet_data() {
        QTest::addColumn<bool>("hata");
        QTest::addColumn<bool>("yarim");
        QTest::addColumn<QString>("ek");
        QTest::newRow("temiz") << false << false << " Bütün kaynaklar sorgulandı, hata yok.";
        QTest::newRow("hata") << true << false << " 2 kaynak SORGULANAMADI (hata alındı, sonrakine geçildi).";
        QTest::newRow("yarim") << false << true
                               << " 2 kaynağın SIRASI GELMEDİ — sorgu yarıda durdu (Velon oturumu açılamadı ya da durduruldu).";
        QTest::newRow("ikisi") << true << true
                               << " 2 kaynak SORGULANAMADI (hata alındı, sonrakine geçildi). 2 kaynağın SIRASI GELMEDİ — sorgu yarıda "
                                  "durdu (Velon oturumu açılamadı ya da durduruldu).";
    }
    void ozet() {
        QFETCH(bool, hata);
        QFETCH(bool, yarim);
        QFETCH(QString, ek);
        const Json k = kosu(hata, yarim);
        // The record's own summary has no full stop; the one after "4 belge" is added by
        // kosu_ozet_metni before the sentence about the outcome.
        QCOMPARE(kosu_ozet_metni(k), QStringLiteral("Sonuç: 2 firma · 3 kaynak · 4 belge.") + ek);
        const QList<QStringList> s = kosu_satirlari(k);
        QCOMPARE(s.size(), (hata ? 2 : 0) + (yarim ? 2 : 0));
        if (hata) {
            // The five columns are company, source, state, message and advice. Rows of failed
            // sources come before those that were not reached.
            QCOMPARE(s[0], (QStringList{"ATLAS TEKSTİL LTD", "e-Arşiv Alış", "Sorgulanamadı", "Sayfa yüklenemedi", "Yeniden deneyin."}));
            QCOMPARE(s[1][1], QStringLiteral("(firmaya geçilemedi)"));
        }
        // Entries that were not reached hold no message or advice in the record, so both texts
        // expected here are supplied by kosu_satirlari.
        if (yarim)
            QCOMPARE(s.last(), (QStringList{"ATLAS TEKSTİL LTD", "e-Fatura Alış", "Sorgulanmadı", "Sorgu yarıda kaldı, sırası gelmedi.",
                                            "Yeniden sorgulayın."}));
        KosuRaporuDiyalogu d(k);
        // The dialog is never shown in this test, so isVisible() would be false whatever the
        // button's state. isVisibleTo() tells whether the button would show with its dialog.
        QCOMPARE(d.dugme_yeniden->isVisibleTo(&d), !s.isEmpty());
        QCOMPARE(d.baslik->text(), QStringLiteral("Sorgu Raporu · 01/09/2026 – 16/10/2026 · Getir ve Listele"));
        QCOMPARE(d.tablo->rowCount(), int(s.size()));
        // Missing fields show as empty text.
        QCOMPARE(kosu_basligi(Json::object()), QStringLiteral("Sorgu Raporu ·  –  · Yalnız Listele"));
        // An empty record has no summary and no lists: the summary becomes a dash, and the lacking
        // lists count as no failures.
        QCOMPARE(kosu_ozet_metni(Json::object()), QStringLiteral("Sonuç: —. Bütün kaynaklar sorgulandı, hata yok."));
    }

    void yeniden_ve_excel() {
        KosuRaporuDiyalogu d(kosu(true, true));
        // Four is the two failed and two unreached rows, not the number of companies.
        QCOMPARE(d.dugme_yeniden->text(), QStringLiteral("Yalnız Bunları Yeniden Sorgula (4)"));
        QCOMPARE(d.tablo->item(0, 3)->toolTip(), QStringLiteral("Sayfa yüklenemedi"));
        QCOMPARE(d.tablo->item(0, 2)->foreground().color(), QColor(arayuz::bicim::RENK_UYARI));
        d.show();
        ekran_goruntusu(&d, QStringLiteral("entegrasyon_kosu_raporu"));
        // Two exports: the second takes " (2)".
        const QString bir = d.excel_aktar();
        QCOMPARE(QFileInfo(bir).fileName(), QStringLiteral("entegrasyon_sorgu_raporu.xlsx"));
        QCOMPARE(d.not_etiketi->text(), QStringLiteral("Rapor Excel'e yazıldı: entegrasyon_sorgu_raporu.xlsx"));
        // The first file is still in the folder, so this export has to choose a free name and
        // leave the earlier report as it was.
        const QString iki = d.excel_aktar();
        QCOMPARE(QFileInfo(iki).fileName(), QStringLiteral("entegrasyon_sorgu_raporu (2).xlsx"));
        QString hata;
        const QJsonArray c = hucreler(iki, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        // Row 1 of the sheet holds the summary and row 2 the headings, so data row n is on sheet
        // row n + 2: the first failure is on row 3 and the fourth entry, an unreached source, on
        // row 6.
        QCOMPARE(hucre(c, 1, 1), d.ozet_metni());
        QCOMPARE(hucre(c, 2, 1), QStringLiteral("FİRMA"));
        QCOMPARE(hucre(c, 2, 5), QStringLiteral("NE YAPILMALI"));
        QCOMPARE(hucre(c, 3, 2), QStringLiteral("e-Arşiv Alış"));
        QCOMPARE(hucre(c, 6, 3), QStringLiteral("Sorgulanmadı"));
        // The re-query: the company the robot could not switch to asks for all its sources.
        d.dugme_yeniden->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.yeniden_istegi);
        const en::KaynakSuz& s = *d.yeniden_istegi;
        // The four rows are grouped by company id into two entries.
        QCOMPARE(s.size(), size_t(2));
        // No value means no filter on sources. The row for the failed switch wins over the other
        // row of 102, which names one source; narrowing to that source would leave the company's
        // other sources unqueried.
        QVERIFY(!s.at(QStringLiteral("102")).has_value());
        const QStringList k101 = *s.at(QStringLiteral("101"));
        // For 101 one code comes from the failed list and the other from the unreached list, so
        // they are compared as a set.
        QCOMPARE(QSet<QString>(k101.begin(), k101.end()), (QSet<QString>{"gib_efatura_alis", "gib_ebelge_alis"}));
    }

    void excel_yazilamaz() {
        KosuRaporuDiyalogu d(kosu(true, false));
        SALT_OKUNUR_KLASOR(salt, cekirdek::musteri_cari::indirilenler());
        // A failed write is reported by an empty path, with the reason in the note below; no
        // exception reaches the caller.
        QCOMPARE(d.excel_aktar(), QString());
        QVERIFY2(d.not_etiketi->text().startsWith(QStringLiteral("Excel yazılamadı: ")), qPrintable(d.not_etiketi->text()));
        // The button has to be usable again after a failure so the export can be retried from the
        // same window.
        QVERIFY(d.dugme_excel->isEnabled());
    }

    // Checks that ticks and search are independent: the search changes which items are visible,
    // while secili() and the signal go by the ticks.
    void toplu() {
        const Json h = havuz();
        QList<en::Firma> f = firmalar();
        TopluSorguDiyalogu d(f, h, {QStringLiteral("102")});
        // The count is of marked sources, 2 for 101, not of stored results, of which it has three.
        // The failure mark comes from its e-archive result.
        QCOMPARE(d.liste->item(0)->text(), QStringLiteral("ATLAS TEKSTİL LTD  ·  2 kaynak  ·  ✕ hata var"));
        QCOMPARE(d.liste->item(0)->toolTip(), QStringLiteral("e-Fatura Alış, e-Arşiv Alış"));
        // A failing source that is no longer marked still marks the company.
        QCOMPARE(d.liste->item(2)->text(), QStringLiteral("DENİZ GIDA  ·  0 kaynak  ·  ✕ hata var"));
        QCOMPARE(d.not_etiketi->text(), QStringLiteral("1 / 3 firma seçili"));
        QCOMPARE(d.dugme_sorgula->text(), QStringLiteral("Sorgula (1)"));
        // Ticked, then hidden by the search: still sent.
        d.arama->setText(QStringLiteral("atlas"));
        QVERIFY(d.liste->item(1)->isHidden());
        // Ticks the visible items only. 102 was ticked from the start and is hidden now, so the
        // selection becomes 101 and 102, given in list order and not in the order of ticking.
        d.dugme_gorunenler->click();
        QCOMPARE(d.secili(), (QStringList{"101", "102"}));
        // The search also looks at the tax number: 3333 occurs in that of 103 and in none of its
        // names.
        d.arama->setText(QStringLiteral("3333"));
        QVERIFY(!d.liste->item(2)->isHidden());
        QVERIFY(d.liste->item(0)->isHidden());
        d.show();
        ekran_goruntusu(&d, QStringLiteral("entegrasyon_toplu_sorgu"));
        QVERIFY2(grup_kutusu::sorunlar(&d).isEmpty(), qPrintable(grup_kutusu::sorunlar(&d).join(u'\n')));
        // The search text is still 3333 here, so both companies about to be sent are hidden when
        // the button is clicked.
        QSignalSpy istek(&d, &TopluSorguDiyalogu::sorgu_istendi);
        d.secenek_liste->setChecked(true);
        d.dugme_sorgula->click();
        QCOMPARE(istek.count(), 1);
        QCOMPARE(istek[0][0].toStringList(), (QStringList{"101", "102"}));
        QCOMPARE(istek[0][1].toString(), QStringLiteral("liste"));
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // "Temizle" also unticks hidden ones; nothing ticked disables the button.
        TopluSorguDiyalogu d2(f, h, {QStringLiteral("101"), QStringLiteral("102")});
        d2.arama->setText(QStringLiteral("deniz"));
        // Both ticked companies are outside the search at this point, so the empty selection shows
        // that clearing goes through the whole list and not just the visible part.
        d2.dugme_temizle->click();
        QCOMPARE(d2.secili(), QStringList());
        QCOMPARE(d2.dugme_sorgula->text(), QStringLiteral("Sorgula"));
        QVERIFY(!d2.dugme_sorgula->isEnabled());
        // Without a choice by the user the mode is "getir"; the first dialog gave "liste" only
        // because that option was checked.
        QCOMPARE(d2.kip(), QStringLiteral("getir"));
    }

    void firma_ekle() {
        // The pool and the hidden set are handed over through lambdas that capture them by
        // reference, so the dialog reads their current state at each call. They are declared
        // before the dialog because they must outlive it.
        Json h = havuz();
        QSet<QString> gizli{QStringLiteral("sid:103")};
        FirmaEkleDiyalogu d(firmalar(), HavuzOkuyucu([&] { return h; }), {QStringLiteral("103"), QStringLiteral("101")}, nullptr,
                            GizliOkuyucu([&] { return gizli; }), {{QStringLiteral("2222222222"), QStringLiteral("CELIK")}});
        // The hidden preselected company is neither listed nor selected; the company store's first.
        QCOMPARE(d.liste->count(), 2);
        // 102 stands before 101, the reverse of firmalar(), because its tax number is in the map
        // passed as the last argument.
        QCOMPARE(d.liste->item(0)->text(), QStringLiteral("✔ ÇELİK İNŞAAT AŞ  · Programda ekli"));
        QCOMPARE(d.liste->item(1)->text(), QStringLiteral("✔ ATLAS TEKSTİL LTD"));
        QVERIFY(d.liste->item(0)->toolTip().contains(QStringLiteral("Firma Yönetimi'nde açık: CELIK (tabloya kendiliğinden eklenmez)")));
        QCOMPARE(d.secili(), QStringList{"101"});
        QCOMPARE(d.secili_kodlar(), (QStringList{"gib_efatura_alis", "gib_ebelge_alis"}));
        QCOMPARE(d.secim_notu->text(), QStringLiteral("Seçili firma: kayıtlı kaynakları işaretli geldi."));

        // Boxes set without their change signals.
        int degisen = 0;
        for (auto& [k, c] : d.kutular) connect(c, &QCheckBox::toggled, &d, [&] { ++degisen; });
        // Selecting an item adds to the selection in this list, so the old one is cleared first;
        // otherwise the dialog would go into its state for several companies.
        d.liste->clearSelection();
        d.liste->item(0)->setSelected(true);
        // Moving from 101 to 102 unticks the e-archive box, which would normally emit toggled. The
        // count of zero shows that loading a company's sources cannot be mistaken for an edit by
        // the user.
        QCOMPARE(degisen, 0);
        QCOMPARE(d.secili_kodlar(), QStringList{"gib_efatura_alis"});

        // Several selected: the boxes stay; "Ekle / Güncelle" sends every id with the codes in table order.
        QSignalSpy uygula(&d, &FirmaEkleDiyalogu::uygula_istendi);
        // The dialog only emits its wish; the receiver does the writing. This lambda plays that
        // receiver, so the dialog finds the new marks when it reads the pool again.
        connect(&d, &FirmaEkleDiyalogu::uygula_istendi, &d, [&](const QStringList& ids, const QStringList& kodlar) {
            for (const QString& id : ids) en::secim_yaz(h, id, kodlar);
        });
        d.liste->item(1)->setSelected(true);
        QCOMPARE(d.secim_notu->text(), QStringLiteral("2 firma seçili — işaretlediğiniz kaynaklar HEPSİNE yazılır."));
        // Still the boxes of 102, the company selected first. Adding 101 to the selection neither
        // loads its sources nor merges them in.
        QCOMPARE(d.secili_kodlar(), QStringList{"gib_efatura_alis"});
        d.kutular.at(QStringLiteral("qr_alis"))->setChecked(true);
        d.dugme_uygula->click();
        QCOMPARE(uygula.count(), 1);
        QCOMPARE(kume(uygula[0][0].toStringList()), (QSet<QString>{"101", "102"}));
        QCOMPARE(uygula[0][1].toStringList(), (QStringList{"gib_efatura_alis", "qr_alis"}));
        // The sent codes replace the old marks: 101 had the e-archive source before and no longer
        // has it.
        QCOMPARE(en::secim(h, QStringLiteral("101")), (QStringList{"gib_efatura_alis", "qr_alis"}));

        // "Göster" only with hidden companies listed and one selected; a mixed removal takes the added only.
        QVERIFY(!d.dugme_goster->isVisibleTo(&d));
        d.gizlenenler->setChecked(true);
        QCOMPARE(d.liste->count(), 3);
        // Four spaces stand in place of the tick because 103 has no marked source; the text after
        // the dot shows that it is hidden.
        QCOMPARE(d.liste->item(2)->text(), QStringLiteral("    DENİZ GIDA  · gizli"));
        d.liste->selectAll();
        QVERIFY(d.dugme_goster->isVisibleTo(&d));
        QCOMPARE(d.dugme_goster->text(), QStringLiteral("Göster (1)"));
        QVERIFY(d.dugme_kaldir->isEnabled());
        // Drops the earlier signal, so the count and the arguments below belong to the removal
        // alone.
        uygula.clear();
        d.dugme_kaldir->click();
        QCOMPARE(uygula.count(), 1);
        QCOMPARE(kume(uygula[0][0].toStringList()), (QSet<QString>{"101", "102"}));
        // Removal uses the same signal as adding, with an empty code list; a receiver that writes
        // the list as it comes thereby clears the marks. 103 is left out of the ids because it was
        // not added.
        QCOMPARE(uygula[0][1].toStringList(), QStringList());
        QCOMPARE(d.secili_kodlar(), QStringList());
        QSignalSpy goster(&d, &FirmaEkleDiyalogu::goster_istendi);
        d.liste->clearSelection();
        d.liste->item(2)->setSelected(true);
        // Only 103 is selected, which has nothing marked, so there is nothing to remove.
        QVERIFY(!d.dugme_kaldir->isEnabled());
        d.dugme_goster->click();
        QCOMPARE(goster.count(), 1);
        QCOMPARE(goster[0][0].toStringList(), QStringList{"103"});
        // A search hiding a selected company drops it from the selection.
        d.arama->setText(QStringLiteral("atlas"));
        // Unlike the ticks of the bulk window, a selection does not survive the search here, so
        // the buttons cannot act on a company that is out of sight.
        QCOMPARE(d.secili(), QStringList());
        d.arama->clear();
        d.show();
        ekran_goruntusu(&d, QStringLiteral("entegrasyon_firma_ekle"));
        QVERIFY2(grup_kutusu::sorunlar(&d, 3).isEmpty(), qPrintable(grup_kutusu::sorunlar(&d, 3).join(u'\n')));

        // Empty company list: the note and the primary fetch button, small again once companies arrive.
        FirmaEkleDiyalogu bos({}, en::_bos_havuz(), {});
        QVERIFY(bos.not_etiketi->isVisibleTo(&bos));
        // A style sheet can select a widget by its object name, so changing the name is how the
        // button changes between its large and small look.
        QCOMPARE(bos.dugme_velon->objectName(), QStringLiteral("birincil"));
        QSignalSpy velon(&bos, &FirmaEkleDiyalogu::velon_listesi_istendi);
        bos.dugme_velon->click();
        QCOMPARE(velon.count(), 1);
        // The second argument says that the fetch is still running: the button is disabled and its
        // text changed until the call with false.
        bos.velon_durumu(QStringLiteral("Velon'dan müşteri listesi alınıyor…"), true);
        QVERIFY(!bos.dugme_velon->isEnabled());
        QCOMPARE(bos.dugme_velon->text(), QStringLiteral("Velon'dan alınıyor…"));
        // The owner of the dialog delivers companies in three steps: set the list, refill the
        // view, then report the end of the fetch. The button is checked after the last one.
        bos.firmalar = firmalar();
        bos._listele();
        bos.velon_durumu(QStringLiteral("Velon'dan 3 firma alındı"), false);
        QCOMPARE(bos.dugme_velon->objectName(), QStringLiteral("kucuk"));
        QCOMPARE(bos.liste->count(), 3);
    }

    // A company without any result still gets a full report: dashes for unknown figures, zero
    // documents, and "yok" in the OK colour for errors.
    void firma_raporu_bos() {
        FirmaRaporuDiyalogu d(en::_bos_havuz(), {QStringLiteral("999"), QStringLiteral("YENİ FİRMA"), {}, {}}, nullptr, GUN);
        QCOMPARE(d.windowTitle(), QStringLiteral("Entegrasyon Raporu — YENİ FİRMA"));
        QCOMPARE(d.baslik->text(), QStringLiteral("YENİ FİRMA · VKN/TCKN —"));
        QCOMPARE(d.kart_degerleri[0]->text(), QStringLiteral("—"));
        QCOMPARE(d.kart_degerleri[1]->text(), QStringLiteral("0"));
        QCOMPARE(d.kart_degerleri[2]->text(), QStringLiteral("—"));
        QCOMPARE(d.kart_degerleri[3]->text(), QStringLiteral("—"));
        QCOMPARE(d.kart_degerleri[4]->text(), QStringLiteral("yok"));
        QCOMPARE(d.kart_degerleri[4]->property("renk").toString(), QString(arayuz::bicim::RENK_OK));
        // The label exists only when there are no results to list, so the pointer is checked
        // before it is used; firma_raporu() does the same with the table that takes its place.
        QVERIFY(d.kaynak_bos);
        QCOMPARE(d.kaynak_bos->text(), QStringLiteral("Bu firmada sorgulanmış kaynak yok."));
        QCOMPARE(d.sekmeler->tabText(3), QStringLiteral("Hatalar (0)"));
        QCOMPARE(d.tevkifat_notu->text(), QStringLiteral("Bu dönemde tevkifatlı alış faturası yok."));
        QVERIFY(!d.dugme_excel->isEnabled());
        // Without a short name the file name is built from the full name, with spaces turned into
        // underscores. A company with a short name uses that, as the ATLAS files below show.
        QCOMPARE(tevkifat_dosya_adi({QStringLiteral("1"), QStringLiteral("Deniz Gıda Ltd"), {}, {}}, QStringLiteral("tum")),
                 QStringLiteral("Deniz_Gıda_Ltd_tevkifatli_alis_tum.xlsx"));
    }

    void firma_raporu() {
        const en::Firma atlas = firmalar()[0];
        FirmaRaporuDiyalogu d(havuz(), atlas, nullptr, GUN);
        QCOMPARE(d.kart_degerleri[0]->text(), QStringLiteral("16.10.2026 14:06"));
        // Three documents of the e-invoice source and one of the QR source; the failed source has
        // none.
        QCOMPARE(d.kart_degerleri[1]->text(), QStringLiteral("4"));
        QCOMPARE(d.kart_degerleri[2]->text(), QStringLiteral("2"));
        QCOMPARE(d.kart_degerleri[3]->text(), QStringLiteral("2"));
        QCOMPARE(d.kart_degerleri[4]->text(), QStringLiteral("1"));
        QCOMPARE(d.sekmeler->tabText(1), QStringLiteral("Tevkifatlı Faturalar (2)"));
        QCOMPARE(d.sekmeler->tabText(2), QStringLiteral("Kaynaklar (3)"));
        QCOMPARE(d.sekmeler->tabText(3), QStringLiteral("Hatalar (1)"));
        QVERIFY(d.kaynak_tablosu);
        // Marked sources come first and results of unmarked ones after them, so the QR source is
        // on the last row with its removed note.
        QCOMPARE(d.kaynak_tablosu->item(2, 0)->text(), QStringLiteral("QR Alış (kaldırıldı)"));
        QCOMPARE(d.kaynak_tablosu->item(2, 2)->text(), QStringLiteral("1"));
        QCOMPARE(d.kaynak_tablosu->item(1, 1)->text(), QStringLiteral("✕ hata — Hatalar sekmesi"));
        // Found, saved and already present, in this order: of 3 documents found, 2 were saved and
        // 1 was there before.
        QCOMPARE(d.kaynak_tablosu->item(0, 5)->text(), QStringLiteral("3 · 2 · 1"));
        QCOMPARE(d.kaynak_tablosu->item(0, 4)->text(), QStringLiteral("01/09/2026 – 16/10/2026"));
        // The period box: "Geçen ay" first chosen; the title keeps the all-dates count.
        QCOMPARE(d.donem_kutusu->currentText(), QStringLiteral("Geçen ay (Eylül 2026)"));
        // Of the two withholding documents, only the one dated 12/09/2026 falls in September.
        QCOMPARE(d.tevkifat_tablosu->rowCount(), 1);
        QCOMPARE(d.tevkifat_notu->text(), QStringLiteral("1 tevkifatlı alış faturası — KDV2 beyannamesi verilecek"));
        // The export follows the chosen period, both in its rows and in the end of the file name.
        const QString eylul = d.tevkifat_excel();
        QCOMPARE(QFileInfo(eylul).fileName(), QStringLiteral("ATLAS_tevkifatli_alis_onceki_ay.xlsx"));
        d.donem_kutusu->setCurrentIndex(d.donem_kutusu->findData(QString()));
        QCOMPARE(d.tevkifat_tablosu->rowCount(), 2);
        const QString tum = d.tevkifat_excel();
        QCOMPARE(QFileInfo(tum).fileName(), QStringLiteral("ATLAS_tevkifatli_alis_tum.xlsx"));
        QCOMPARE(d.tevkifat_notu->text(), QStringLiteral("2 fatura Excel'e yazıldı: ATLAS_tevkifatli_alis_tum.xlsx"));
        QString hata;
        const QJsonArray c = hucreler(tum, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(hucre(c, 1, 1), QStringLiteral("TARİH"));
        // This sheet has no summary row: the headings are on row 1, so row 3 is the second
        // document.
        QCOMPARE(hucre(c, 3, 2), QStringLiteral("ABC2026000000002"));
        // October has two documents, but the one of 05/10/2026 is an ordinary sale and does not
        // count, which leaves one row.
        d.donem_kutusu->setCurrentIndex(d.donem_kutusu->findData(QStringLiteral("ay:2026-10")));
        QCOMPARE(d.tevkifat_tablosu->rowCount(), 1);
        QCOMPARE(QFileInfo(d.tevkifat_excel()).fileName(), QStringLiteral("ATLAS_tevkifatli_alis_2026-10.xlsx"));
        QCOMPARE(d.sekmeler->tabText(1), QStringLiteral("Tevkifatlı Faturalar (2)"));
        d.show();
        for (int i = 0; i < 4; ++i) {
            d.sekmeler->setCurrentIndex(i);
            ekran_goruntusu(&d, QStringLiteral("entegrasyon_firma_raporu_%1").arg(i));
        }
    }

    // Checks the filling of the period box by itself: the wanted period is kept when the list
    // offers it, else the fallback is chosen, and neither case emits a change signal.
    void donem_kutusu() {
        QComboBox k;
        int sinyal = 0;
        connect(&k, &QComboBox::currentIndexChanged, &k, [&] { ++sinyal; });
        donem_kutusu_doldur(&k, {QStringLiteral("2026-10"), QStringLiteral("2026-09")}, QStringLiteral("ay:2026-09"), QStringLiteral("onceki_ay"), GUN);
        // The receiver was connected before the filling, so zero shows that clearing, adding and
        // choosing entries are silent; a signal here would make a listener reload halfway through.
        QCOMPARE(sinyal, 0);
        QCOMPARE(k.currentText(), QStringLiteral("Eylül 2026"));
        QCOMPARE(k.itemText(1), QStringLiteral("Bu ay (Ekim 2026)"));
        // January 2020 is not among the offered months, so the choice falls back to this year.
        donem_kutusu_doldur(&k, {}, QStringLiteral("ay:2020-01"), QStringLiteral("bu_yil"), GUN);
        QCOMPARE(k.currentData().toString(), QStringLiteral("bu_yil"));
        // With no months passed, only the five fixed periods are left. The count also shows that
        // the second filling replaces the entries of the first.
        QCOMPARE(k.count(), 5);
        QCOMPARE(sinyal, 0);
        // This key forms the end of the export's file name: a month loses its "ay:" prefix, whose
        // colon is not allowed in Windows file names, and no choice becomes "tum".
        QCOMPARE(donem_anahtari(QStringLiteral("ay:2026-09")), QStringLiteral("2026-09"));
        QCOMPARE(donem_anahtari({}), QStringLiteral("tum"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstEntegrasyonDiyaloglari)
#include "tst_entegrasyon_diyaloglari.moc"
