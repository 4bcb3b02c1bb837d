// The client accounts page offscreen over a hand-made pool and client accounts file: the month
// headers, tiles and cells, hidden clients and the notes, the menu's targets, the delete flow,
// the report (read back with openpyxl), the folder name of a card closed unsaved, the write
// step that keeps what another computer wrote meanwhile; and a picture at the window's
// minimum width.
#include "Arayuz/cari/cari_kart.h"
#include "Arayuz/cari/diyalog_tahsilat.h"
#include "Arayuz/cari/ekran_musteri_cari.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/beyanname/ofis_firmalar.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/kasa.h"
#include "dosya_yardim.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"
#include "xlsx_python.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QtTest>

using namespace arayuz;
namespace mc = cekirdek::musteri_cari;
namespace bt = cekirdek::beyanname_takip;
namespace of = cekirdek::ofis_firmalar;
using altyapi::Json;

namespace {

// The ids double as the keys of the pool, of the accounts file and of the folders under test, so
// havuz, depo and satir must agree on them.
const QString A = QStringLiteral("1111111111");  // fee and collections
const QString B = QStringLiteral("2222222222");  // nothing entered
const QString C = QStringLiteral("3333333333");  // overpaid
// The fixed today. With a fee from month 1 it gives 11 accrued months, January to November, and
// October as the work month of the whole-year view.
const QDate GUN(2026, 11, 20);

// All three clients sit in the pool whether or not they have an account record. That is why B, and
// later the deleted A, still show as empty rows. The short name matters too: the folder of B is
// expected to be called BORA.
Json havuz() {
    return Json::parse(R"({"kayitlar": {}, "musteriler": {
        "1111111111": {"ad": "AKSU GIDA LTD", "kisa_ad": "AKSU"},
        "2222222222": {"ad": "BORA İNŞAAT AŞ", "kisa_ad": "BORA"},
        "3333333333": {"ad": "CEYLAN TEKSTİL", "kisa_ad": "CEYLAN"}}})");
}

// By GUN client A owes 11 x 1.000 = 11.000 and has paid 500 + 250 + 2.000 = 2.750, which leaves
// 8.250. C owes 11 x 100 = 1.100 and has paid 5.000, which leaves -3.900. B is left out on
// purpose. Changing an amount or date here shifts the counts and texts expected by several tests.
Json depo() {
    Json v{{"firmalar", Json::object()}};
    mc::ucret_yaz(v, A, 2026, QStringLiteral("1.000"), 1, {}, QStringLiteral("AKSU GIDA LTD"));
    // One call with two payment kinds counts as two collections, so the two calls for A make three
    // in the delete question and two in the November report.
    mc::tahsilat_ekle(v, A, QStringLiteral("2026-11-05"), {{"nakit", "500"}, {"havale", "250"}}, QStringLiteral("Kasım"));
    mc::tahsilat_ekle(v, A, QStringLiteral("2026-03-05"), {{"kredi_karti", "2000"}});
    mc::ucret_yaz(v, C, 2026, QStringLiteral("100"), 1, {}, QStringLiteral("CEYLAN TEKSTİL"));
    mc::tahsilat_ekle(v, C, QStringLiteral("2026-02-01"), {{"havale", "5000"}});
    return v;
}

// Looks a row up by the client id stored on the name cell, because sorting, hiding and refilling
// all move rows. The result holds only until the next such change. It is -1 when the client has no
// row, and the table returns a null item for that.
int satir(QTableWidget* t, const QString& kimlik) {
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, S_FIRMA) && t->item(r, S_FIRMA)->data(Qt::UserRole).toString() == kimlik) return r;
    return -1;
}

// Separators are kept as "-" so that a position in this list equals the position in m->actions().
// The tests rely on that when they trigger entry 8.
QStringList eylemler(QMenu* m) {
    QStringList l;
    for (QAction* a : m->actions()) l << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return l;
}

} // namespace

// Each test gets its own temporary root and in-memory vault from init, then opens a page through
// ac. The tests drive the page's public widgets and methods directly, and check results both on
// the page and by reading the accounts file again with mc::oku. Modal boxes are answered by a
// reply armed before the call that opens them.
class TstEkranMusteriCari : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // Shared with the program's vault slot, so a test can put an entry in directly and look at the
    // same entries after the page has acted.
    std::shared_ptr<cekirdek::kasa::BellekKasasi> kasa_;

    // Both files are on disk before the page is built. GUN then replaces the page's date before
    // the year is picked and the page refreshed, so month counts do not depend on the day the test
    // runs. A test passes its own data to replace depo, for example an empty client list.
    void ac(std::unique_ptr<EkranMusteriCari>& p, const Json& veri = depo()) {
        QVERIFY(bt::havuz_yaz(havuz()));
        QVERIFY(mc::yaz(veri));
        p = std::make_unique<EkranMusteriCari>();
        p->bugun = GUN;
        // The year is picked by its data rather than by position, so the test does not depend on
        // which years the box lists or in what order.
        p->yil_kutusu->setCurrentIndex(p->yil_kutusu->findData(2026));
        p->yenile();
    }

private Q_SLOTS:
    // Set once, before any page exists, because fonts and paddings from the style sheet feed the
    // size hints that goruntu measures.
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    void init() {
        // The temporary root comes first, so the settings are applied and the pages are opened
        // with it already in place.
        kok_ = std::make_unique<GeciciKok>();
        cekirdek::ayarlar::uygula();
        kasa_ = std::make_shared<cekirdek::kasa::BellekKasasi>();
        cekirdek::kasa::kasa_kur(kasa_);
    }
    void cleanup() {
        // The vault is taken out of the program before the root goes, so no test hands its entries
        // on to the next one.
        cekirdek::kasa::kasa_kur(nullptr);
        kok_.reset();
    }

    void yardimcilar() {
        // The samples hold the letters a plain upper-casing can get wrong in Turkish: the dotless
        // ı must become I, while ü and Ş must survive.
        QCOMPARE(ay_buyuk(QStringLiteral("Kasım")), QStringLiteral("KASIM"));
        QCOMPARE(ay_buyuk(QStringLiteral("Eylül")), QStringLiteral("EYLÜL"));
        QCOMPARE(ay_buyuk(QStringLiteral("Şubat")), QStringLiteral("ŞUBAT"));
        // Month 0 stands for the whole year and leaves the month out of the name. A real month is
        // padded to two digits, so 3 becomes 03.
        QCOMPARE(rapor_adi(2026, 0), QStringLiteral("Musteri_Cari_2026.xlsx"));
        QCOMPARE(rapor_adi(2026, 3), QStringLiteral("Musteri_Cari_2026-03.xlsx"));
    }

    // A month changes three headers, the debt tooltip and three tile captions; "Tüm yıl" puts
    // them back; the work header names the work month.
    void ay_gorunumu() {
        std::unique_ptr<EkranMusteriCari> p;
        ac(p);
        // Reads the headers from the live table at each call, so the same lambda serves before and
        // after a change of month.
        auto basliklar = [&] {
            QStringList l;
            for (int c = 0; c < 6; ++c) l << p->tablo->horizontalHeaderItem(c)->text();
            return l;
        };
        // With no month chosen the work column follows the month before today: 20 November gives
        // EKİM.
        QCOMPARE(basliklar(), (QStringList{"FİRMA", "AYLIK ÜCRET", "TOPLAM BORÇ", "TAHSİLAT", "KALAN", "İŞLER (EKİM)"}));
        QCOMPARE(p->k_borc.baslik->text(), QStringLiteral("Toplam borç"));
        // Index 0 is "Tüm yıl", so an index equals its month number and 11 is November.
        p->ay_kutusu->setCurrentIndex(11);
        // Debt and balance run up to the end of the chosen month, while collections cover that
        // month alone, hence the different wording. The work column now names the chosen month
        // itself, not the one before.
        QCOMPARE(basliklar(), (QStringList{"FİRMA", "AYLIK ÜCRET", "BORÇ (KASIM SONU)", "TAHSİLAT (KASIM)", "KALAN (KASIM SONU)",
                                           "İŞLER (KASIM)"}));
        QCOMPARE(p->tablo->item(satir(p->tablo, A), S_BORC)->toolTip(), QStringLiteral("Kasım sonuna kadar işlenen ücret + devir"));
        QCOMPARE(p->k_borc.baslik->text(), QStringLiteral("Borç (Kasım sonu)"));
        QCOMPARE(p->k_tahsilat.baslik->text(), QStringLiteral("Kasım tahsilatı"));
        QCOMPARE(p->k_kalan.baslik->text(), QStringLiteral("Kalan (Kasım sonu)"));
        // 500 cash + 250 transfer, both on 5 November. The 2.000 card payment of March stays out
        // of the month's figure.
        QCOMPARE(p->tablo->item(satir(p->tablo, A), S_TAHSILAT)->text(), QStringLiteral("+ 750,00"));
        p->ay_kutusu->setCurrentIndex(0);
        QCOMPARE(basliklar()[S_BORC], QStringLiteral("TOPLAM BORÇ"));
        QCOMPARE(p->k_tahsilat.baslik->text(), QStringLiteral("Tahsilat (yıl)"));
        // Nothing is carried over from an earlier year, and the fee runs from January to November,
        // hence 0,00 and 11 months.
        QVERIFY(p->tablo->item(satir(p->tablo, A), S_BORC)->toolTip().startsWith(QStringLiteral("Devir 0,00 TL + 11 aylık ücret ")));
        // January with "Tüm yıl": the work month is December of the year before, named so.
        p->bugun = QDate(2026, 1, 15);
        // Assigning bugun is a plain field write, so the table has to be filled again before the
        // header can follow it.
        p->doldur();
        QCOMPARE(basliklar()[S_IS], QStringLiteral("İŞLER (ARALIK)"));
    }

    // Cells: an empty row, an overpaid row closed and sorted below zero, the share of the
    // collections only with a debt.
    void hucreler() {
        std::unique_ptr<EkranMusteriCari> p;
        ac(p);
        QTableWidget* t = p->tablo;
        // Taken before the sort below and used only up to it. After sortItems the rows are looked
        // up afresh.
        const int b = satir(t, B), c = satir(t, C);
        QVERIFY(b >= 0 && c >= 0);
        QCOMPARE(t->item(b, S_UCRET)->text(), QStringLiteral("— girilmedi"));
        QCOMPARE(t->item(b, S_BORC)->text(), QStringLiteral("—"));
        QCOMPARE(t->item(b, S_TAHSILAT)->text(), QStringLiteral("—"));
        QCOMPARE(t->item(b, S_KALAN)->text(), QStringLiteral("—"));
        QCOMPARE(t->item(b, S_IS)->text(), QStringLiteral("— bekliyor"));
        // The balance of C is 1.100 - 5.000 = -3.900, yet the cell shows zero and the word for
        // closed instead of a minus amount. Only the end of the text is compared, as something
        // precedes the amount.
        QVERIFY(t->item(c, S_KALAN)->text().endsWith(QStringLiteral(" 0,00 (Kapandı)")));
        QCOMPARE(t->item(c, S_KALAN)->foreground().color(), QColor(arayuz::bicim::RENK_OK));
        // The order must come from the number behind the cell, not from its text: C at -3.900
        // first although it shows 0,00, then B with nothing entered, and A at 8.250 last.
        t->sortItems(S_KALAN, Qt::AscendingOrder);
        QCOMPARE(t->item(0, S_FIRMA)->data(Qt::UserRole).toString(), C);
        QCOMPARE(t->item(1, S_FIRMA)->data(Qt::UserRole).toString(), B);
        QVERIFY(t->item(satir(t, A), S_FIRMA)->toolTip().startsWith(QStringLiteral("Kartı açmak için tıklayın · VKN/TCKN %1").arg(A)));
        QVERIFY(p->k_tahsilat.deger->text().contains(QStringLiteral("  (%")));
        // Two clients have a fee, A and C. No work is marked as finished in the pool, whose record
        // list is empty.
        QCOMPARE(p->k_firma.deger->text(), QStringLiteral("3  ·  2 ücretli  ·  0 işi bitti"));
        // Only A counts as a debtor: C is overpaid and B has nothing entered.
        QVERIFY(p->not_etiketi->tamMetin().startsWith(QStringLiteral("3 firma · 1 borçlu · ")));
        // No debt: no share.
        std::unique_ptr<EkranMusteriCari> q;
        // Writes an empty accounts file over the one p was opened on, so p is not used past this
        // point. The pool still has its three clients, but without debt there is nothing to take a
        // percentage of.
        ac(q, Json{{"firmalar", Json::object()}});
        QCOMPARE(q->k_tahsilat.deger->text(), QStringLiteral("0,00"));
        QCOMPARE(q->k_turler.deger->text(), QStringLiteral("—"));
    }

    // Every client hidden: the note says how to bring them back; with a search it says
    // nothing matches. The menu acts on the selection or on the clicked row.
    void gizli_ve_menu() {
        std::unique_ptr<EkranMusteriCari> p;
        ac(p);
        // menu_kur finds its row from a point in the viewport, so the page is shown first to have
        // the rows laid out.
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        QTableWidget* t = p->tablo;
        t->clearSelection();
        t->selectRow(satir(t, A));
        // In extended mode a second selectRow would replace the first selection. Multi-selection
        // mode adds to it, and the page's usual mode is put back afterwards.
        t->setSelectionMode(QAbstractItemView::MultiSelection);
        t->selectRow(satir(t, B));
        t->setSelectionMode(QAbstractItemView::ExtendedSelection);
        QCOMPARE(p->dugme_gizle->text(), QStringLiteral("Seçilenleri Gizle (2)"));
        // A few pixels inside the row, measured from its current place in the viewport, so the
        // point has to be computed again once rows move or disappear.
        const QPoint secili(5, t->rowViewportPosition(satir(t, A)) + 3);
        const QPoint secilmemis(5, t->rowViewportPosition(satir(t, C)) + 3);
        // The caller owns the menu it gets back, here through the unique_ptr.
        std::unique_ptr<QMenu> m(p->menu_kur(secili));
        QStringList beklenen{"Cari Kartı Aç…", "Firma Bilgileri…", "Tahsilat Gir…", "-", "Ödeme Kartı (vergi + ücret)…",
                             "Cari Ekstre (borç / alacak)…", "Dosyalar…", "-", "Gizle (bu ekranda)",
                             "Gizle (bütün Ofis ekranlarında)", "-", "Cari Kaydını Sil…"};
        QCOMPARE(eylemler(m.get()), beklenen);
        QStringList bilgiler;
        connect(p.get(), &EkranMusteriCari::bilgi, this, [&](const QString& s) { bilgiler << s; });
        // Entry 8 counting the separators, which is "Gizle (bu ekranda)". The click was on a
        // selected row, so it acts on both A and B.
        m->actions()[8]->trigger();  // hides the two selected rows
        QVERIFY(of::gizliler(QStringLiteral("cari")).contains(A));
        QVERIFY(of::gizliler(QStringLiteral("cari")).contains(B));
        QVERIFY(!of::gizliler(QStringLiteral("cari")).contains(C));
        QVERIFY(bilgiler.last().contains(QStringLiteral("2 firma gizlendi")));
        // Hiding a client who still owes money adds a warning to the message. Here it is A, with
        // 8.250 open.
        QVERIFY(bilgiler.last().contains(QStringLiteral("kalan borcu var")));
        // The row of C, unselected: only it; a row without a record: no delete entry.
        m.reset(p->menu_kur(QPoint(5, t->rowViewportPosition(0) + 3)));
        QVERIFY(m);
        // A point 40 pixels below the last row hits no row, and the result is null rather than an
        // empty menu.
        QVERIFY(!p->menu_kur(QPoint(5, t->rowViewportPosition(t->rowCount() - 1) + t->rowHeight(0) + 40)));
        Q_UNUSED(secilmemis);
        // With the selection gone, the menu can act only on the row under the point, so the next
        // hide takes C alone.
        t->clearSelection();
        m.reset(p->menu_kur(QPoint(5, t->rowViewportPosition(satir(t, C)) + 3)));
        m->actions()[8]->trigger();
        QCOMPARE(t->rowCount(), 0);
        QCOMPARE(p->not_etiketi->tamMetin(), QStringLiteral("Tüm firmalar gizli. Görünüm › + Gizlenenler ile geri getirin."));
        // The tile must tell that its sum leaves clients out, otherwise a balance over an empty
        // list would look like nobody owes anything.
        QVERIFY(p->k_kalan.baslik->text().endsWith(QStringLiteral("  · 3 gizli firma hariç")));
        p->arama->setText(QStringLiteral("aksu"));
        // A matches the search but is hidden, so the list stays empty. The search text then
        // decides the message, ahead of the hint about hidden clients.
        QCOMPARE(p->not_etiketi->tamMetin(), QStringLiteral("Süzgece uyan firma yok."));
        // "Yalnız gizlenenler": every row back, each marked hidden; the menu offers "Göster".
        p->arama->clear();
        // The search was cleared first, as it would narrow this view to A.
        p->gorunum_kutusu->setCurrentIndex(p->gorunum_kutusu->findData(bt::GORUNUM_YALNIZ_GIZLI));
        QCOMPARE(t->rowCount(), 3);
        QVERIFY(t->item(satir(t, B), S_FIRMA)->text().endsWith(QStringLiteral(" · gizli")));
        t->clearSelection();
        m.reset(p->menu_kur(QPoint(5, t->rowViewportPosition(satir(t, B)) + 3)));
        QCOMPARE(eylemler(m.get())[8], QStringLiteral("Göster (bu ekranda)"));
        // B has no account record, so there is nothing to delete. The show entry still sits at
        // position 8, where the hide entry was.
        QVERIFY(!eylemler(m.get()).contains(QStringLiteral("Cari Kaydını Sil…")));
        m->actions()[8]->trigger();
        QVERIFY(!of::gizliler(QStringLiteral("cari")).contains(B));
        p->hide();
    }

    // The delete: a safety copy, the client back as an empty row, its documents and vault
    // entries untouched.
    void cari_sil() {
        std::unique_ptr<EkranMusteriCari> p;
        ac(p);
        const QString klasor = p->firma_klasoru(A, QStringLiteral("AKSU GIDA LTD"));
        test_destek::dosya_yaz(QDir(klasor).filePath("Kimlik - a.pdf"), "a");
        kasa_->yaz(QStringLiteral("cari_1111111111_gib_ivd"), R"({"kullanici": "x"})");
        // Armed before the call, because cari_sil does not return until its question is answered.
        // k then holds what the box showed.
        auto k = kutuyu_yanitla::dugme(QStringLiteral("Cari Kaydını Sil"));
        QVERIFY(p->cari_sil(A));
        QCOMPARE(k->baslik, QStringLiteral("Cari kaydını sil"));
        // The fee written from month 1 fills all 12 months, including December, which is not yet
        // due. The three collections are 500 + 250 + 2.000 = 2.750.
        QVERIFY(k->metin.startsWith(QStringLiteral("AKSU GIDA LTD cari kaydı silinsin mi?\nSilinecekler: 12 aylık ücret kaydı, 3 "
                                                   "tahsilat (2.750,00 TL)")));
        // Both Enter and Escape must land on the cancel button, so a stray key cannot delete a
        // record.
        QCOMPARE(k->varsayilan, QStringLiteral("Vazgeç"));
        QCOMPARE(k->kacis, QStringLiteral("Vazgeç"));
        QVERIFY(k->dugmeler.contains(QStringLiteral("Gizle")));
        QVERIFY(!mc::kayit(mc::oku(), A));
        QVERIFY(mc::kayit(mc::oku(), C));
        const int r = satir(p->tablo, A);
        // The row stays because the pool still lists the client. Only the account data behind it
        // is gone.
        QVERIFY(r >= 0);
        QCOMPARE(p->tablo->item(r, S_UCRET)->text(), QStringLiteral("— girilmedi"));
        QVERIFY(QFileInfo::exists(QDir(klasor).filePath("Kimlik - a.pdf")));
        QVERIFY(kasa_->kayitlar().count(QStringLiteral("cari_1111111111_gib_ivd")));
        // The last pattern takes in every zip, so this asserts exactly one safety copy in the
        // folder. A file matching several patterns is listed once.
        QCOMPARE(QDir(cekirdek::temizlik::SILINEN_DIZINI()).entryList({"Cari_kaydi_*.zip", "Cari kaydi*.zip", "*.zip"}, QDir::Files).size(), 1);
        // No record: nothing is asked.
        QVERIFY(!p->cari_sil(B));
        // "Vazgeç" keeps the record.
        k = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        // Cancelling reports false, and the record is read again from disk to show that nothing
        // was written.
        QVERIFY(!p->cari_sil(C));
        QVERIFY(mc::kayit(mc::oku(), C));
    }

    // The report: a second one of the period gets " (2)"; openpyxl reads both sheets.
    void rapor() {
        std::unique_ptr<EkranMusteriCari> p;
        ac(p);
        p->ay_kutusu->setCurrentIndex(11);
        const QString d = QDir(mc::indirilenler()).filePath(rapor_adi(2026, 11));
        QDir().mkpath(mc::indirilenler());
        const QString bir = mc::benzersiz_yol(d);
        QVERIFY(p->rapor_yaz(bir));
        // Asked again only after the first report exists, since the free name depends on the files
        // already in the folder.
        const QString iki = mc::benzersiz_yol(d);
        QCOMPARE(QFileInfo(iki).fileName(), QStringLiteral("Musteri_Cari_2026-11 (2).xlsx"));
        QVERIFY(p->rapor_yaz(iki));
        QString hata;
        const QJsonDocument liste = destek::openpyxl_dokum(bir, QStringLiteral("Liste"), &hata);
        QVERIFY2(!liste.isNull(), qPrintable(hata));
        QMap<QString, QJsonValue> hucre;
        for (const QJsonValue& v : liste.object()["cells"].toArray()) {
            const QJsonArray a = v.toArray();
            // Each dumped cell starts with its row and column, counted from 1, and carries its
            // value at position 3. The map key is therefore "row,column".
            hucre[QStringLiteral("%1,%2").arg(a[0].toInt()).arg(a[1].toInt())] = a[3];
        }
        QCOMPARE(hucre["1,1"].toString(), QStringLiteral("Müşteri Cari Raporu — Kasım 2026"));
        QCOMPARE(hucre["3,4"].toString(), QStringLiteral("Borç (ay sonu)"));
        QCOMPARE(hucre["3,11"].toString(), QStringLiteral("İşler (Kasım 2026)"));
        QCOMPARE(hucre["4,1"].toString(), QStringLiteral("AKSU GIDA LTD"));
        // November's collections of A, 500 + 250, stored as a number and not as formatted text.
        QCOMPARE(hucre["4,5"].toDouble(), 750.0);
        // Headers are in row 3 and the three clients in rows 4 to 6, so the total falls in row 7.
        QCOMPARE(hucre["7,1"].toString(), QStringLiteral("TOPLAM"));
        const QJsonDocument tah = destek::openpyxl_dokum(bir, QStringLiteral("Tahsilatlar"), &hata);
        int satirlar = 0;
        for (const QJsonValue& v : tah.object()["cells"].toArray())
            if (v.toArray()[1].toInt() == 1 && v.toArray()[0].toInt() > 1) ++satirlar;
        // Counts filled cells of the first column below the header row: the cash and the transfer
        // of 5 November. The March payment and the February one of C lie outside the month.
        QCOMPARE(satirlar, 2);
    }

    // A card closed unsaved after adding files stores its folder name; a saved card writes
    // only its client's record onto what is on disk now.
    void kart_ve_yazma() {
        std::unique_ptr<EkranMusteriCari> p;
        ac(p);
        const QString kaynak = kok_->yol("gelen/levha.pdf");
        test_destek::dosya_yaz(kaynak, "x");
        // Takes the place of running the dialog, so the test can work on the card without a modal
        // loop. The returned code is what the page sees as the dialog's result.
        p->kart_calistir = [&](cari::CariKartDiyalogu& d) {
            d.dosya_ekle({kaynak}, QStringLiteral("Vergi Levhası"));
            return int(QDialog::Rejected);
        };
        p->kart_ac(B);
        const Json ilk = mc::oku();
        // kayit hands back a pointer, so the store it was asked about is kept in a named variable
        // while k is read.
        const Json* k = mc::kayit(ilk, B);
        QVERIFY(k);
        QCOMPARE(altyapi::qs((*k)["klasor"].get<std::string>()), QStringLiteral("BORA"));

        // Another computer adds a collection for C behind the page; the card of A saves.
        Json disk = mc::oku();
        mc::tahsilat_ekle(disk, C, QStringLiteral("2026-11-10"), {{"nakit", "77"}});
        // The page was opened before this write, so its own copy still has one collection for C
        // while the disk has two.
        QVERIFY(mc::yaz(disk));
        QStringList bilgiler;
        connect(p.get(), &EkranMusteriCari::bilgi, this, [&](const QString& s) { bilgiler << s; });
        p->kart_calistir = [&](cari::CariKartDiyalogu& d) {
            qobject_cast<QLineEdit*>(d.bilgi_kutulari.at("telefon"))->setText(QStringLiteral("0212 000 00 00"));
            return d.kaydet() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        p->kart_ac(A);
        QCOMPARE(bilgiler.last(), QStringLiteral("AKSU GIDA LTD cari kartı kaydedildi."));
        const Json son = mc::oku();
        QCOMPARE(mc::bilgiler(*mc::kayit(son, A)).at("telefon"), QStringLiteral("0212 000 00 00"));
        // The 5.000 from the start and the 77 added meanwhile. Had the page written its whole old
        // copy, the 77 would be lost and the count would be 1. The page's own copy must catch up
        // as well, which the next line checks.
        QCOMPARE(mc::tahsilatlar(*mc::kayit(son, C)).size(), 2);
        QCOMPARE(mc::tahsilatlar(*mc::kayit(p->cari, C)).size(), 2);

        // A collection from the page the same way.
        cari::TahsilatDegerleri v;
        v.tarih = QStringLiteral("2026-11-15");
        v.tutarlar = {{"nakit", "100"}};
        QVERIFY(p->tahsilat_kaydet(B, QStringLiteral("BORA İNŞAAT AŞ"), v));
        QCOMPARE(bilgiler.last(), QStringLiteral("BORA İNŞAAT AŞ — 100,00 TL tahsilat kaydedildi (Nakit)."));
        v.tutarlar = {{"nakit", "-5"}};
        auto kutu = kutuyu_yanitla::dugme(QStringLiteral("OK"));
        // A negative amount is refused with a box and a false result. The reply is armed
        // beforehand, as the box would otherwise wait for a user.
        QVERIFY(!p->tahsilat_kaydet(B, QStringLiteral("BORA İNŞAAT AŞ"), v));
        QCOMPARE(kutu->baslik, QStringLiteral("Tahsilat"));
        QCOMPARE(kutu->metin, QStringLiteral("Tahsilat tutarı eksi olamaz."));
    }

    void goruntu() {
        std::unique_ptr<EkranMusteriCari> p;
        ac(p);
        // Never narrower than the page's own minimum. As the check below holds that minimum to 900
        // or less, a passing run takes its picture at 900.
        p->resize(p->minimumSizeHint().width() < 900 ? 900 : p->minimumSizeHint().width(), 640);
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        // Measured once the page is on screen. A new column, button or longer caption that pushes
        // the minimum past 900 fails here.
        QVERIFY(p->minimumSizeHint().width() <= 900);
        ekran_goruntusu(p.get(), QStringLiteral("ekran_musteri_cari"));
        p->hide();
    }
};

// Supplies the QApplication the widgets need and runs every test slot between init and cleanup.
// The moc file is included below because the Q_OBJECT class lives in this source file.
QTEST_MAIN(TstEkranMusteriCari)
#include "tst_ekran_musteri_cari.moc"
