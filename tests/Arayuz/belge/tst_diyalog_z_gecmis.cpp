// The Z history window and the distribution tables on real offscreen widgets: rate keys as
// texts and as numbers, the collection order and the bridge row, an entry whose records are
// gone, a restore that succeeds, one with nothing left to return, and one whose pool another
// program holds.
#include "Arayuz/belge/diyalog_z_gecmis.h"
#include "Arayuz/ekstre/sekme_pos.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "destek/firma_kurucu.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"
#include "z_ortami.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::diyalog_z_gecmis;
namespace sekme_pos = arayuz::sekme_pos;
using altyapi::Json;
using test_destek::FirmaKurucu;
namespace z = cekirdek::z_akis;

namespace {

// The firm's name. It is passed to the window and the z_akis calls and also begins the report file
// names in giris().
const QString F = QStringLiteral("F");
// Ties the history entry to its records: giris() stores it as the entry's id and kur() writes it
// into the records as rapor_id.
const std::string ID = "20260801_101500";

// Turns each row into one text with "|" between the cells. A cell without an item reads as empty
// text, so whole tables can be compared without a null check in each test.
QStringList hucreler(QTableWidget* t) {
    QStringList l;
    for (int r = 0; r < t->rowCount(); ++r) {
        QStringList s;
        for (int c = 0; c < t->columnCount(); ++c) s << (t->item(r, c) ? t->item(r, c)->text() : QString());
        l << s.join(u'|');
    }
    return l;
}

// A history entry whose sums agree: net 200 and VAT 40 make 240 gross, and cash 120 and bridge 120
// make 240 collected. The second voucher has a date and an amount that cannot be read, to show how
// the window displays them. The stored voucher count is 1 although two are listed, which tells the
// header's source from the table's.
Json giris() {
    return Json{{"id", ID},
                {"donem", "2026-07"},
                {"zaman", "2026-08-01 10:15"},
                {"kip", "aylik"},
                {"kayit_sayisi", 2},
                {"fis_sayisi", 1},
                {"toplam_brut", 240},
                {"toplam_kdv", 40},
                {"toplam_kopru", 120},
                {"kdv_dagilim", Json{{"20", Json{{"net", 200}, {"kdv", 40}, {"brut", 240}}}}},
                {"tahsilat_dagilim", Json{{"nakit", 120}, {"kopru", 120}}},
                {"fisler", Json::array({Json{{"no", "310726-98"}, {"tarih", "2026-07-31"}, {"aciklama", "TEMMUZ Z RAPORU HASILATI"},
                                             {"satir", 4}, {"tutar", 240}},
                                        Json{{"no", "X"}, {"tarih", "?"}, {"aciklama", "bozuk"}, {"satir", 1}, {"tutar", "yok"}}})},
                {"xlsx", "F_z_raporu_2026-07.xlsx"},
                {"rapor", "F_z_raporu_2026-07.md"}};
}

// The headers are just column numbers, since the tests look at rows. The table has no parent here,
// so callers put it in a unique_ptr.
QTableWidget* tablo(int sutun) {
    QStringList b;
    for (int i = 0; i < sutun; ++i) b << QString::number(i);
    return sekme_pos::_tablo(b, false);
}

} // namespace

// Tests for the history window and the two distribution tables. Each function gets a new data root
// and firm from init(); kur() then writes the history and the record pool that the window and the
// z_akis calls read. Tests that press the restore button set up the answer to the message box
// first and then check both the window and the stored lists.
class TstDiyalogZGecmis : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;
    // Built on the data root of kok_, so it has to be released before it. The order of the two
    // declarations gives the same sequence on destruction.
    std::unique_ptr<FirmaKurucu> firma_;

    // The entry in the history and, with `kayitli`, its two records (archived) plus an active one.
    void kur(bool kayitli) {
        // The history always gets the entry; `kayitli` decides only whether its records exist in
        // the pool.
        firma_->json_yaz(QStringLiteral("Fis_Raporu/z_raporu_gecmis.json"), Json{{"raporlar", Json::array({giris()})}, {"_sema", 1}});
        Json kayitlar = Json::array();
        if (kayitli) {
            // Both archived records hold 120 gross at 20 percent, that is 100 net and 20 VAT, and
            // add up to the 240 and 40 of giris(). This one, with the later date, is written
            // first, so the window's date order cannot come from the file.
            kayitlar.push_back(Json{{"no", 1}, {"tur", "gunluk"}, {"tarih", "2026-07-09"}, {"z_no", "12"}, {"rapor_id", ID},
                                    {"kdv", Json::array({Json{{"oran", 20}, {"brut", 120}}})},
                                    {"tahsilat", Json::array({Json{{"tur", "nakit"}, {"tutar", 120}}})}});
            // No Z number and no collection lines: the two gaps for which the window shows a
            // substitute text.
            kayitlar.push_back(Json{{"no", 2}, {"tur", "gunluk"}, {"tarih", "2026-07-02"}, {"rapor_id", ID},
                                    {"kdv", Json::array({Json{{"oran", 20}, {"brut", 120}}})}, {"tahsilat", Json::array()}});
        }
        // Without a rapor_id this record counts as active, with or without the archived ones. It
        // is the one active record expected after a failed restore.
        kayitlar.push_back(Json{{"no", 3}, {"tur", "gunluk"}, {"tarih", "2026-08-01"}, {"kdv", Json::array()}});
        firma_->json_yaz(QStringLiteral("Fis_Raporu/z_raporu_kayitlari.json"), Json{{"kayitlar", kayitlar}, {"_sema", 1}});
    }

private Q_SLOTS:
    // The program's own look, as the screenshots should show it.
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    // A new root and firm for each test function, and for each data row, so a restore in one
    // cannot change the lists read in another.
    void init() {
        kok_ = std::make_unique<PencereKoku>();
        firma_ = std::make_unique<FirmaKurucu>(kok_->kok.veri_koku(), F);
    }
    void cleanup() {
        // The firm lives inside the root, so it goes first.
        firma_.reset();
        kok_.reset();
        // Fails the test if a message box appeared for which no answer had been set up.
        QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u',')));
    }

    // Rate keys as texts (read back from the history file) and as numbers (a live result)
    // draw the same table.
    void kdv_dagilimi() {
        std::unique_ptr<QTableWidget> a(tablo(4)), b(tablo(4)), c(tablo(4));
        // The keys are deliberately unsorted. A number given as text is read, the unreadable VAT
        // "x" counts as zero, and the key "oran?" is no rate, so its whole row is left out.
        const Json metinli{{"20", Json{{"net", 100}, {"kdv", 20}, {"brut", 120}}},
                           {"0", Json{{"net", 50}, {"kdv", 0}, {"brut", 50}}},
                           {"10", Json{{"net", "10.01"}, {"kdv", "x"}, {"brut", 11.01}}},
                           {"oran?", Json{{"net", 1}, {"kdv", 1}, {"brut", 2}}}};
        // The fields are in the order gross, net, VAT, while the table columns run net, VAT,
        // gross: {120, 100, 20} is drawn as 100, 20, 120.
        const std::map<double, z::KdvDagilimi> sayili{{20.0, {120, 100, 20}}, {0.0, {50, 50, 0}}, {10.0, {11.01, 10.01, 0}}};
        const KdvToplami t1 = kdv_ozet_doldur(a.get(), metinli);
        const KdvToplami t2 = kdv_ozet_doldur(b.get(), sayili);
        // Each column is summed on its own: net 50 + 10.01 + 100 = 160.01, VAT 20, gross 50 +
        // 11.01 + 120 = 181.01. The gross total is not net plus VAT, which would be 180.01 because
        // the unreadable VAT became zero.
        const QStringList beklenen{QStringLiteral("%0|50,00|0,00|50,00"), QStringLiteral("%10|10,01|0,00|11,01"),
                                   QStringLiteral("%20|100,00|20,00|120,00"), QStringLiteral("GENEL TOPLAM|160,01|20,00|181,01")};
        QCOMPARE(hucreler(a.get()), beklenen);
        QCOMPARE(hucreler(b.get()), beklenen);
        QCOMPARE(t1.brut, 181.01);
        QCOMPARE(t2.net, 160.01);
        QCOMPARE(t1.kdv, 20.0);
        QVERIFY(a->item(3, 1)->font().bold());
        QCOMPARE(a->item(3, 1)->font().pointSizeF(), 10.0);

        // An empty distribution draws nothing; a refill replaces the rows.
        const KdvToplami bos = kdv_ozet_doldur(a.get(), Json::object());
        // The table held four rows before; an empty distribution removes them and adds no total
        // line either.
        QCOMPARE(a->rowCount(), 0);
        QCOMPARE(bos.brut, 0.0);
        QCOMPARE(tahsilat_ozet_doldur(c.get(), Json::object()), 0.0);
        QCOMPARE(c->rowCount(), 0);
    }

    void tahsilat_dagilimi() {
        std::unique_ptr<QTableWidget> t(tablo(2));
        // The map sorts its keys as kopru, nakit, pos. The expected rows run cash, card, bridge,
        // so the order comes from the filling function and not from the container.
        const double toplam = tahsilat_ozet_doldur(t.get(), std::map<QString, double>{
                                                                {QStringLiteral("pos"), 300},
                                                                {QStringLiteral("kopru"), 500},
                                                                {QStringLiteral("nakit"), 100},
                                                            });
        QCOMPARE(hucreler(t.get()), (QStringList{QStringLiteral("Nakit|100,00"), QStringLiteral("Kredi Kartı (POS)|300,00"),
                                                 QStringLiteral("Köprü hesap (kırılımsız)|500,00"),
                                                 QStringLiteral("TOPLAM|900,00")}));
        QCOMPARE(toplam, 900.0);
        // Row 2 is the bridge row, set apart by its own text colour.
        QCOMPARE(t->item(2, 0)->foreground().color(), QColor(QStringLiteral("#9a6700")));
        // A kind the general rules lack shows its key; an amount that does not read drops its row.
        tahsilat_ozet_doldur(t.get(), Json{{"cek", 5}, {"nakit", "yok"}});
        // The total covers just the rows that are drawn, so the unreadable cash amount adds
        // nothing. The four rows of the first filling are gone.
        QCOMPARE(hucreler(t.get()), (QStringList{QStringLiteral("cek|5,00"), QStringLiteral("TOPLAM|5,00")}));
    }

    void tarih_ve_boyut() {
        // An ISO date is turned round and a time behind it is cut off; a text already in day order
        // and an empty text come back unchanged.
        QCOMPARE(_tr_tarih(QStringLiteral("2026-07-31")), QStringLiteral("31.07.2026"));
        QCOMPARE(_tr_tarih(QStringLiteral("2026-07-31T10:00")), QStringLiteral("31.07.2026"));
        QCOMPARE(_tr_tarih(QStringLiteral("31.07.2026")), QStringLiteral("31.07.2026"));
        QCOMPARE(_tr_tarih(QString()), QString());
        // The window grows no larger than 960 by 660 on the wide screen and keeps 560 by 420 on
        // the smallest one, even though that exceeds the 500 by 400 available.
        QCOMPARE(_pencere_boyu(1920, 1040), QSize(960, 660));
        QCOMPARE(_pencere_boyu(800, 600), QSize(680, 480));
        QCOMPARE(_pencere_boyu(500, 400), QSize(560, 420));
        // Days are counted from 1 January of year 1, which is 1. That leaves 0 free as the value
        // for a date that cannot be read.
        QCOMPARE(sekme_pos::_gun_damgasi(QDate(1, 1, 1)), 1);
        QCOMPARE(sekme_pos::_gun_damgasi(QStringLiteral("0001-01-02")), 2);
        QCOMPARE(sekme_pos::_gun_damgasi(QStringLiteral("yok")), 0);
        // The prefix is reworded and a date in brackets moves behind the dot. Without a date the
        // hyphen becomes a dash, and a text without the prefix is left as it is.
        QCOMPARE(sekme_pos::kayitli_metni(QStringLiteral("KAYITTAN (05.08.2026) — 3 fiş")),
                 QStringLiteral("Kayıtlı sonuç · 05.08.2026 — 3 fiş"));
        QCOMPARE(sekme_pos::kayitli_metni(QStringLiteral("KAYITTAN - 3 fiş")), QStringLiteral("Kayıtlı sonuç — 3 fiş"));
        QCOMPARE(sekme_pos::kayitli_metni(QStringLiteral("3 fiş")), QStringLiteral("3 fiş"));
    }

    // The window over an entry with its records; files: the report exists, the voucher does not.
    void pencere() {
        kur(true);
        // Written before the window is built; the xlsx file named in the entry is not created, so
        // the two file buttons must end up in different states.
        firma_->dosya_yaz(QStringLiteral("Fis_Raporu/F_z_raporu_2026-07.md"), "# rapor\n");
        ZGecmisDiyalogu d(F, giris());
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Z Raporu — 2026-07 (Geçmiş)"));
        // "1 fiş" is the stored count of the entry, although its voucher list has two rows.
        QCOMPARE(d._kimlik->tamMetin(), QStringLiteral("Kaydedildi: 2026-08-01 10:15   ·   2 kayıt   ·   1 fiş   ·   Brüt 240,00 "
                                                       "TL   ·   KDV 40,00 TL   ·   aylık tek fiş"));
        QCOMPARE(d._sekmeler->tabText(2), QStringLiteral("Z Kayıtları (2)"));
        // Sorted by date, so record 2 comes before record 1. The VAT is worked out from the gross
        // amount: 120 at 20 percent contains 20. The missing Z number shows a dash, and the
        // missing collection shows that the amount goes to the bridge.
        QCOMPARE(hucreler(d._tablo_kayitlar),
                 (QStringList{QStringLiteral("2026-07-02|Günlük|—|120,00|20,00|— (köprüye)"),
                              QStringLiteral("2026-07-09|Günlük|12|120,00|20,00|nakit")}));
        // The unreadable date is shown as it stands, while the unreadable amount becomes a dash.
        QCOMPARE(hucreler(d._tablo_fisler), (QStringList{QStringLiteral("310726-98|31.07.2026|TEMMUZ Z RAPORU HASILATI|4|240,00"),
                                                         QStringLiteral("X|?|bozuk|1|—")}));
        QVERIFY(d._kopru_notu);
        QCOMPARE(hucreler(d._tablo_tahsilat).last(), QStringLiteral("TOPLAM|240,00"));
        // Both summaries show their total line whole.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        for (QTableWidget* t : {d._tablo_kdv, d._tablo_tahsilat}) {
            const int son = t->rowCount() - 1;
            // The last row must lie wholly inside the viewport, from its top edge to its bottom
            // edge. The check is repeated because the layout may still settle after the window
            // appears.
            QTRY_VERIFY(t->rowViewportPosition(son) >= 0 &&
                        t->rowViewportPosition(son) + t->rowHeight(son) <= t->viewport()->height());
        }
        // The note about missing records is not created when records are found; kayitsiz_giris()
        // covers the opposite case.
        QVERIFY(!d._kayit_notu);
        QVERIFY(!d._dugme_xlsx->isEnabled());
        QVERIFY(d._dugme_xlsx->toolTip().startsWith(QStringLiteral("Fiş dosyası bulunamadı")));
        QVERIFY(d._dugme_rapor->isEnabled());
        QVERIFY(d._dugme_kapat->isDefault());
        ekran_goruntusu(&d, QStringLiteral("z_gecmis"));
        d._sekmeler->setCurrentIndex(2);
        ekran_goruntusu(&d, QStringLiteral("z_gecmis_kayitlar"));

        // "Vazgeç" (the default) changes nothing.
        {
            // The answer has to be set up before the click, because the box opens and is answered
            // while the click is being handled.
            auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
            QTest::mouseClick(d._dugme_geri, Qt::LeftButton);
            QCOMPARE(vazgec->baslik, QStringLiteral("Çalışma Alanına Geri Al"));
            // Cancel is both the default and the escape button, so neither Enter nor Escape
            // confirms the restore by accident.
            QCOMPARE(vazgec->varsayilan, QStringLiteral("Vazgeç"));
            QCOMPARE(vazgec->kacis, QStringLiteral("Vazgeç"));
            QVERIFY(vazgec->metin.startsWith(QStringLiteral("2026-07 dönemine ait 2 kayıt çalışma alanına geri alınsın mı?")));
        }
        QVERIFY(d.isVisible());
        QCOMPARE(z::gecmis_listesi(F).size(), 1);

        auto evet = kutuyu_yanitla::dugme(QStringLiteral("Geri Al"));
        QTest::mouseClick(d._dugme_geri, Qt::LeftButton);
        QTRY_VERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.geri_alindi);
        QVERIFY(z::gecmis_listesi(F).isEmpty());
        // The two archived records have joined the one that was active all along.
        QCOMPARE(z::aktif_kayitlar(F).size(), 3);
    }

    // An entry whose records are gone: summary and vouchers still show; restoring drops the
    // entry and says so, and the button is spent.
    void kayitsiz_giris() {
        kur(false);
        ZGecmisDiyalogu d(F, giris());
        d.show();
        QCOMPARE(d._sekmeler->tabText(2), QStringLiteral("Z Kayıtları (0)"));
        QVERIFY(d._kayit_notu);
        QCOMPARE(d._kayit_notu->text(), KAYIT_BULUNAMADI);
        // One rate row and the total, drawn from the entry itself and so independent of the
        // records.
        QCOMPARE(d._tablo_kdv->rowCount(), 2);
        QCOMPARE(d._tablo_fisler->rowCount(), 2);
        auto evet = kutuyu_yanitla::dugme(QStringLiteral("Geri Al"));
        QTest::mouseClick(d._dugme_geri, Qt::LeftButton);
        QVERIFY(evet->goruldu);
        QVERIFY(d.isVisible());
        // The entry leaves the history, but with no record returned this does not count as a
        // restore. The window stays open to show the message.
        QVERIFY(!d.geri_alindi);
        QCOMPARE(d._bilgi->tamMetin(), KAYITLAR_YOKTU);
        QVERIFY(!d._dugme_geri->isEnabled());
        QVERIFY(z::gecmis_listesi(F).isEmpty());
    }

    // A pool or a history file another program holds: the failure line names the store that
    // is held, the entry and the records stay.
    void kilitli_havuz_data() {
        // One column chooses which of the two files is held, the other gives the store name
        // expected in the failure line.
        QTest::addColumn<bool>("gecmis");
        QTest::addColumn<QString>("rol");
        QTest::newRow("havuz") << false << QStringLiteral("Z raporu kayıt havuzu");
        QTest::newRow("geçmiş dosyası") << true << QStringLiteral("Z raporu geçmiş dosyası");
    }
    void kilitli_havuz() {
        QFETCH(bool, gecmis);
        QFETCH(QString, rol);
        kur(true);
        const QString havuz = gecmis ? z::_gecmis_yolu(firma_->dizin()) : z::_havuz_yolu(firma_->dizin());
        // The window is built before the file is held, so the lock meets only the restore and not
        // the loading.
        ZGecmisDiyalogu d(F, giris());
        d.show();
        auto evet = kutuyu_yanitla::dugme(QStringLiteral("Geri Al"));
        {
            // Holds the file for this inner block alone, so the holder is gone before the lists
            // are read below. The check after it matters: without a held file the restore would go
            // through.
            HavuzTutucu tutucu(havuz);
            QVERIFY(tutucu.tutuyor());
            QTest::mouseClick(d._dugme_geri, Qt::LeftButton);
        }
        QVERIFY(evet->goruldu);
        QVERIFY(d.isVisible());
        QVERIFY(!d.geri_alindi);
        const QString m = d._bilgi->tamMetin();
        QVERIFY2(m.startsWith(QStringLiteral("Geri alınamadı: ")) && m.contains(u'(' + rol + u')'), qPrintable(m));
        // The general pool message must not appear in either case, since it would blame the pool
        // even when the history file is the one held.
        QVERIFY2(!m.contains(QStringLiteral("kayıt havuzu yazılamadı")), qPrintable(m));
        // Unlike after a restore with nothing to return, the button stays usable and the user can
        // try again.
        QVERIFY(d._dugme_geri->isEnabled());
        QCOMPARE(z::gecmis_listesi(F).size(), 1);
        // Just the record without a rapor_id is active; the two archived ones were not released
        // halfway.
        QCOMPARE(z::aktif_kayitlar(F).size(), 1);
    }
};

QTEST_MAIN(TstDiyalogZGecmis)
#include "tst_diyalog_z_gecmis.moc"
