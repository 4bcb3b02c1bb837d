// The expenses tab's plain rules as tables: the correction window's fields (dates, totals,
// the breakdown), the check of a typed CSV cell, and the state line with the button states.
#include "Arayuz/belge/diyalog_gider_duzelt.h"
#include "Arayuz/belge/sekme_isletme.h"
#include "Arayuz/belge/sekme_isletme_csv_hucre.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/yazilan_alan.h"
#include "Cekirdek/belge/isletme_gider.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "destek/firma_kurucu.h"
#include "destek/havuz_tutucu.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QtTest>
#include <memory>

using namespace arayuz::sekme_isletme;
using altyapi::Json;

namespace {

// The expense record `no` of the company ISL.
Json gider_kaydi(int no) {
    // Each call asks kayitlar again, so a test can compare the record before and after a save. A
    // record without "no" counts as 0 through the default, and an unmatched number gives a null
    // Json.
    for (const Json& k : cekirdek::isletme_gider::kayitlar(QStringLiteral("ISL")))
        if (k.value("no", 0) == no) return k;
    return Json();
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test of its own: it fills the table for the slot of the same name, which then runs once
// per row. Renaming one of a pair without the other cuts the test off from its rows.
class TstSekmeIsletmeGider : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The correction window on a pool another program holds: "Kaydet" keeps the window open
    // with the typed total and the sentence; the pool stays byte for byte; freed, it stores.
    // Records waiting beside the pool are counted in the note; a damaged file of them carries
    // the user's decision as a link.
    void bekleyen_notu_data() {
        // QFETCH finds a column by name and type, so these must match the fetches in
        // bekleyen_notu(). The column ek holds only what the note gains at its end, not the whole
        // note.
        QTest::addColumn<int>("taslak");
        QTest::addColumn<bool>("bozuk");
        QTest::addColumn<QString>("ek");
        QTest::newRow("bekleyen yok") << 0 << false << QString();
        QTest::newRow("iki taslak") << 2 << false
                                    << "  ·  2 okunan belge taslak olarak bekliyor — kayıt havuzu başka bir programda açık; serbest "
                                       "kalınca kaydedilecek";
        // The damaged file takes precedence over the waiting reason: the test sets a reason in
        // this row too, yet the expected text has none of it. The count changes meaning as well,
        // from drafts waiting to drafts that could still be read.
        QTest::newRow("dosya bozuk") << 1 << true
                                     << "  ·  Bekleyen belgelerin dosyası bozuk (1 okunabildi) — <a href=\"kurtar\">Kurtarılanları "
                                        "Kaydet</a>";
    }
    void bekleyen_notu() {
        QFETCH(int, taslak);
        QFETCH(bool, bozuk);
        QFETCH(QString, ek);
        // The values are positional: 4 records, 1 of them ready, 0 selected, the summary of what
        // was learned, and whether expense vouchers were learned. durum() fills the same struct in
        // the same order.
        GiderGirdi g{4, 1, 0, QStringLiteral("Velon'dan öğrenildi"), true};
        // The note is taken before any draft field is set and serves as the base. This test thus
        // pins the added ending only; the wording of the base is checked in durum().
        const QString once = gider_durumu(g).not_satiri;
        g.taslak = taslak;
        g.taslak_bozuk = bozuk;
        g.taslak_nedeni = cekirdek::serbest_akis::HAVUZ_TUTULUYOR_BEKLEMESI;
        QCOMPARE(gider_durumu(g).not_satiri, once + ek);
    }

    // A draft waiting beside the pool is said only while it really waits: with the pool free the
    // tab stores it when shown and says nothing of waiting; while another program holds the
    // pool the note says so, and once it lets go the draft goes in and the note drops it.
    void bekleyen_taslak_data() {
        QTest::addColumn<bool>("tutulur");
        QTest::newRow("havuz yazılabilir") << false;
        QTest::newRow("havuz başka programda") << true;
    }
    void bekleyen_taslak() {
        QFETCH(bool, tutulur);
        // Declared first, so it is destroyed last: the company, the pool holder and the tab below
        // are all gone before the temporary root goes.
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        test_destek::FirmaKurucu f(kok.veri_koku(), QStringLiteral("ISL"));
        QVERIFY(cekirdek::defter::yaz(f.dizin(), cekirdek::defter::ISLETME));
        namespace ig = cekirdek::isletme_gider;
        // kayit_ekle returns the number of the new record, and the tests take a value above 0 as
        // success. This record is the one already in the pool; the draft below is the second.
        QVERIFY(ig::kayit_ekle(QStringLiteral("ISL"), Json{{"tarih", "2026-08-05"}, {"belge_no", "A-1"}, {"brut", 120.0}}) > 0);
        const Json taslak{{"kaynak", "belge"},
                          {"belge", "Isletme_Gider/b.png"},
                          {"kaynak_dosya", "b.png"},
                          {"tarih", "2026-08-06"},
                          {"belge_no", "B-2"},
                          {"brut", 60.0},
                          {"durum", "taslak"}};
        // The draft is put in the file beside the pool before the tab exists, so the first
        // goster() already meets it. It has its own date and document number, B-2 against A-1,
        // which keeps it a separate expense.
        f.json_yaz(QStringLiteral("Fis_Raporu/") + ig::BEKLEYEN_OKUMALAR, Json{{"kayitlar", Json::array({taslak})}, {"_sema", 1}});
        // A pointer, because the holder exists in one row only and must outlive the if block. It
        // has to take the pool before goster(), since showing the tab is what stores a draft when
        // the pool is free.
        std::unique_ptr<HavuzTutucu> tutucu;
        if (tutulur) {
            tutucu = std::make_unique<HavuzTutucu>(ig::_havuz_yolu(f.dizin()));
            QVERIFY(tutucu->tutuyor());
        }
        SekmeGiderler s;
        s.goster(cekirdek::firma::firma_bilgisi(QStringLiteral("ISL")));
        const QString bekliyor = QStringLiteral("1 okunan belge taslak olarak bekliyor");
        if (tutulur) {
            // endsWith is used because the note begins with the tab's usual text. The ending is
            // the count, a dash and the reason, the same pieces that bekleyen_notu() checks
            // without a tab.
            QVERIFY2(s.not_etiketi->text().endsWith(bekliyor + QStringLiteral(" — ") + cekirdek::serbest_akis::HAVUZ_TUTULUYOR_BEKLEMESI),
                     qPrintable(s.not_etiketi->text()));
            // Still only A-1: a waiting draft must not count as an active record while the pool is
            // held.
            QCOMPARE(ig::aktif_kayitlar(QStringLiteral("ISL")).size(), 1);
            tutucu->birak();
        }
        // After birak() the test calls nothing on the tab. The macro keeps the event loop running
        // for up to 30 seconds, and in that time the tab has to notice the free pool and store the
        // draft by itself. In the row with a free pool the condition may hold at once.
        QTRY_VERIFY2_WITH_TIMEOUT(!s.not_etiketi->text().contains(bekliyor), qPrintable(s.not_etiketi->text()), 30000);
        QVERIFY2(!s.not_etiketi->text().contains(QStringLiteral("yazılabilir olunca")), qPrintable(s.not_etiketi->text()));
        // A-1 plus the stored B-2. The next line asks the same of the table model, so a draft that
        // reached the pool but not the screen fails too.
        QCOMPARE(ig::aktif_kayitlar(QStringLiteral("ISL")).size(), 2);
        QCOMPARE(s.model->rowCount(), 2);
    }

    void duzeltme_kilitli_havuz() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        test_destek::FirmaKurucu f(kok.veri_koku(), QStringLiteral("ISL"));
        QVERIFY(cekirdek::defter::yaz(f.dizin(), cekirdek::defter::ISLETME));
        namespace ig = cekirdek::isletme_gider;
        const int no = ig::kayit_ekle(QStringLiteral("ISL"), Json{{"tarih", "2026-08-05"}, {"belge_no", "A-1"}, {"satici", "Şok"},
                                                                 {"brut", 120.0}, {"kdv", Json::array({Json{{"oran", 20}, {"kdv", 20.0}}})}});
        QVERIFY(no > 0);
        const auto kayit = [&] { return gider_kaydi(no); };
        const QString havuz = ig::_havuz_yolu(f.dizin());
        // Raw bytes are compared rather than fields, so even a rewrite with equal content but
        // other spacing or key order would be noticed.
        const auto baytlar = [&] {
            QFile d(havuz);
            return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
        };
        const QByteArray once = baytlar();
        // Opened with show() and not exec(), so control comes straight back and the test can click
        // the buttons itself.
        arayuz::diyalog_gider_duzelt::GiderDuzeltDiyalogu d(QStringLiteral("ISL"), kayit());
        d.show();
        {
            // The holder lives only inside this block. Its end frees the pool before the second
            // click below, which is expected to succeed.
            HavuzTutucu tutucu(havuz);
            QVERIFY(tutucu.tutuyor());
            // The two typed values agree with each other: 550 net plus 20 % VAT of 110 makes 660.
            // The refusal that follows therefore comes from the held pool and not from the fields.
            d.toplam->setText(QStringLiteral("660,00"));
            d.kirilim->setText(QStringLiteral("20=110,00"));
            d.dugme_kaydet->click();
            QVERIFY(d.isVisible());
            // A dialog's result is 0 both before it is finished and after a cancel, so this check
            // alone would not prove the window is still open; the visibility check above it does.
            QCOMPARE(d.result(), 0);
            QVERIFY(d.uyari->isVisibleTo(&d));
            QCOMPARE(d.uyari->text(), cekirdek::serbest_akis::HAVUZ_YAZILAMADI);
            QCOMPARE(d.toplam->text(), QStringLiteral("660,00"));
            QCOMPARE(baytlar(), once);
        }
        // Nothing is typed again here. The stored 660 proves that the failed save left the fields
        // ready for a second try.
        d.dugme_kaydet->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(kayit()["brut"].get<double>(), 660.0);
    }

    // Qt Test calls this slot once before the first test, wherever it stands in the class. The
    // style sheet is set on the application, so the tabs and windows built later all get it.
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    void duzeltme_data() {
        // alan names the one input field a row changes. In beklenen a leading '-' marks a refusal
        // and the rest is the exact sentence; without it the text is the JSON dump of the stored
        // value.
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        // %1 takes the piece that failed, not the whole input: for "20=150,00; 10 5,00" the
        // sentence names "10 5,00" alone, although the first pair is good.
        const QString kdv_red = QStringLiteral("-KDV satırı anlaşılamadı: %1 — oran=KDV tutarı yazın (ör. 20=150,00).");
        // A pair that does not read refuses the save: it is never dropped, leaving the expense VAT-free.
        QTest::newRow("eşittirsiz parça") << "kirilim" << "20=150,00; 10 5,00" << kdv_red.arg("10 5,00");
        QTest::newRow("harfli tutar") << "kirilim" << "20=2x" << kdv_red.arg("20=2x");
        QTest::newRow("yazıyla tutar") << "kirilim" << "20=150,00; 1=beş" << kdv_red.arg("1=beş");
        QTest::newRow("oransız") << "kirilim" << "=20,00" << kdv_red.arg("=20,00");
        QTest::newRow("üç ondalık") << "kirilim" << "20=1.234,567" << kdv_red.arg("20=1.234,567");
        QTest::newRow("eksi KDV") << "kirilim" << "20=-20,00" << kdv_red.arg("20=-20,00");
        // ';' separates pairs and ',' is the decimal sign, so "1,5=0,30" is one pair with rate
        // 1.5. The percent sign, the blanks and the grouping dot are dropped: "%20 = 1.234,56"
        // becomes 20.0 and 1234.56. The comparison is by text, so the order of the keys, oran
        // before kdv, is part of the expectation.
        QTest::newRow("binlik ve yüzde") << "kirilim" << "%20 = 1.234,56;1,5=0,30" << R"([{"oran":20.0,"kdv":1234.56},{"oran":1.5,"kdv":0.3}])";
        // Empty pieces between or around semicolons are skipped, while a piece with text that does
        // not parse refuses the save.
        QTest::newRow("boş parçalar") << "kirilim" << " ; 20=20,00 ;" << R"([{"oran":20.0,"kdv":20.0}])";
        QTest::newRow("boş kırılım") << "kirilim" << "" << "[]";
        // An empty total is accepted as 0.0. Only text that is present but unreadable is refused,
        // as the rows further down show.
        QTest::newRow("boş toplam") << "toplam" << "" << "0.0";
        QTest::newRow("türkçe toplam") << "toplam" << "1.234,56" << "1234.56";
        QTest::newRow("TL'li toplam") << "toplam" << "120,00 TL" << "120.0";
        // A total that is no amount is refused naming what was typed, never as 0,00.
        QTest::newRow("okunmayan toplam") << "toplam" << "bin lira" << "-Tutar okunamadı (bin lira) — belge toplamını girin.";
        QTest::newRow("harfler") << "toplam" << "abc" << "-Tutar okunamadı (abc) — belge toplamını girin.";
        QTest::newRow("gruplanmamış noktalar") << "toplam" << "1.2.3" << "-Tutar okunamadı (1.2.3) — belge toplamını girin.";
        // The first '-' of the expected text is the refusal mark and is cut off; the one inside
        // the brackets is the typed sign, repeated to the user. A negative total has its own
        // sentence, apart from the unreadable ones.
        QTest::newRow("eksi toplam") << "toplam" << "-120"
                                     << "-Toplam eksi olamaz (-120) — belgenin KDV dahil toplamını işaretsiz yazın.";
        QTest::newRow("tarih ve saat") << "tarih" << "05.08.2026 14:30" << R"("2026-08-05")";
        QTest::newRow("iki haneli yıl") << "tarih" << "05.08.26" << R"("2026-08-05")";
        // Text that is no date at all is stored as an empty string and does not stop the save. A
        // date with the right shape but an impossible day, in the next row, is refused.
        QTest::newRow("okunmayan tarih") << "tarih" << "dün" << R"("")";
        QTest::newRow("olmayan gün") << "tarih" << "31.02.2026" << "-31.02.2026 diye bir gün yok";
        QTest::newRow("29 şubat artık yıl") << "tarih" << "29.02.2028" << R"("2028-02-29")";
        QTest::newRow("vkn rakamları") << "vkn" << "123 456 7890" << R"("1234567890")";
    }
    void duzeltme() {
        QFETCH(QString, alan);
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        // All the other fields are valid, so a refusal can come only from the field the row
        // replaces. The blanks around A-1 and Şok are deliberate input for the trimming checks at
        // the end of the test.
        GiderDuzeltmeGirdisi g{QStringLiteral("01.08.2026"), QStringLiteral(" A-1 "), QStringLiteral(" Şok "), QString(),
                               QStringLiteral("120,00"), QStringLiteral("20=20,00")};
        if (alan == "kirilim") g.kirilim = girdi;
        if (alan == "toplam") g.toplam = girdi;
        if (alan == "tarih") g.tarih = girdi;
        if (alan == "vkn") g.vkn = girdi;
        QString hangi;
        const auto s = gider_duzeltme_alanlari(g, &hangi);
        if (beklenen.startsWith(u'-')) {
            // If the input was accepted although a refusal was expected, the failure message shows
            // the JSON that was produced instead.
            const std::string yerine = std::holds_alternative<Json>(s) ? std::get<Json>(s).dump() : std::string();
            QVERIFY2(std::holds_alternative<QString>(s), yerine.c_str());
            QCOMPARE(std::get<QString>(s), beklenen.mid(1));
            // The function reports the faulty field under the same name the table uses, and on
            // success it must leave the name empty.
            QCOMPARE(hangi, alan);
            return;
        }
        QVERIFY(hangi.isEmpty());
        QVERIFY(std::holds_alternative<Json>(s));
        const Json& j = std::get<Json>(s);
        // Two form fields are stored under another key: kirilim becomes kdv and toplam becomes
        // brut. tarih and vkn keep their names.
        const char* anahtar = alan == "kirilim" ? "kdv" : alan == "toplam" ? "brut" : alan == "tarih" ? "tarih" : "vkn";
        QCOMPARE(QString::fromStdString(j[anahtar].dump()), beklenen);
        QCOMPARE(QString::fromStdString(j["belge_no"].get<std::string>()), QStringLiteral("A-1"));
        QCOMPARE(QString::fromStdString(j["satici"].get<std::string>()), QStringLiteral("Şok"));
    }

    void csv_hucresi_data() {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("red");
        // The semicolon separates the columns and the line break separates the rows, so either one
        // inside a cell would shift what follows it. Both are refused whatever the column.
        const QString bolen = QStringLiteral("Hücreye ';' ya da satır sonu yazılamaz — Velon satırı sütunlarına yanlış böler.");
        QTest::newRow("noktalı virgül") << "AÇIKLAMA" << "a;b" << "" << bolen;
        QTest::newRow("satır sonu") << "KATEGORİ" << "a\nb" << "" << bolen;
        QTest::newRow("düz metin") << "KATEGORİ" << " Gıda " << "Gıda" << "";
        // An amount is rewritten without grouping dots and with two decimals: "1.234,5" becomes
        // "1234,50" and "20" becomes "20,00".
        QTest::newRow("tutar biçimi") << "TUTAR" << "1.234,5" << "1234,50" << "";
        QTest::newRow("tam sayı tutar") << "KDV TUTARI" << "20" << "20,00" << "";
        // An empty amount stays empty and is not turned into 0,00.
        QTest::newRow("boş tutar") << "KREDİLİ TUTAR" << "" << "" << "";
        QTest::newRow("tutar değil") << "TOPLAM TUTAR" << "yüz" << "" << "'yüz' bir tutar değil — ör. 1234,56";
        // The heading decides whether a cell is an amount. Under EVRAK NO "12,5" stays as typed;
        // under an amount column the same text would gain a second decimal.
        QTest::newRow("tutar olmayan sütunda sayı") << "EVRAK NO" << "12,5" << "12,5" << "";
    }
    void csv_hucresi() {
        QFETCH(QString, baslik);
        QFETCH(QString, girdi);
        QFETCH(QString, deger);
        QFETCH(QString, red);
        // A refused cell yields no value: each row with a sentence in red expects deger to be
        // empty.
        const CsvHucreDenetimi d = csv_hucre_denetimi(baslik, girdi);
        QCOMPARE(d.red, red);
        QCOMPARE(d.deger, deger);
    }

    // A choice column opens an editable combo box, also for a value outside its list, and a typed
    // value is written back; other columns keep the plain editor.
    void hucre_duzenleyici() {
        // Three columns, but only two headings are given to the delegate below. The third column
        // covers an index past the end of that list.
        QStandardItemModel model(1, 3);
        model.setItem(0, 0, new QStandardItem(QStringLiteral("Özel Gider")));
        model.setItem(0, 1, new QStandardItem(QStringLiteral("A-1")));
        model.setItem(0, 2, new QStandardItem(QStringLiteral("x")));
        QTableView tablo;
        tablo.setModel(&model);
        _CsvHucreDelegesi d;
        d.basliklar = {QStringLiteral("KATEGORİ"), QStringLiteral("EVRAK NO")};
        d.secenekler = {{QStringLiteral("KATEGORİ"), {QStringLiteral("Gıda"), QStringLiteral("Kira")}}};
        tablo.setItemDelegate(&d);
        QStyleOptionViewItem o;
        // The test creates the editor itself, so no view is there to delete it. The pointer is
        // declared after tablo and goes first, which removes the editor from its parent before the
        // parent is destroyed.
        std::unique_ptr<QWidget> e(d.createEditor(tablo.viewport(), o, model.index(0, 0)));
        auto* kutu = qobject_cast<QComboBox*>(e.get());
        QVERIFY(kutu && kutu->isEditable());
        // The list keeps its two choices: the stored "Özel Gider" is shown as text in the next
        // check without being added as a third.
        QCOMPARE(kutu->count(), 2);
        d.setEditorData(kutu, model.index(0, 0));
        QCOMPARE(kutu->currentText(), QStringLiteral("Özel Gider"));
        kutu->setEditText(QStringLiteral("Yazılan Değer"));
        d.setModelData(kutu, &model, model.index(0, 0));
        QCOMPARE(model.item(0, 0)->text(), QStringLiteral("Yazılan Değer"));
        // The other way to enter a value: after free text, a pick from the list. Index 1 is
        // "Kira", and the same setModelData must write it.
        kutu->setCurrentIndex(1);
        d.setModelData(kutu, &model, model.index(0, 0));
        QCOMPARE(model.item(0, 0)->text(), QStringLiteral("Kira"));
        // Column 1 has a heading without choices and column 2 has no heading at all; both must get
        // an editor that is not a combo box.
        for (int c : {1, 2}) {
            std::unique_ptr<QWidget> duz(d.createEditor(tablo.viewport(), o, model.index(0, c)));
            QVERIFY(!qobject_cast<QComboBox*>(duz.get()));
        }
    }

    void durum() {
        // Income learned, no expense voucher: the next step is learning; no production with ready records.
        GiderDurum d = gider_durumu({3, 3, 0, QStringLiteral("Velon'dan öğrenildi: 12 gelir · 0 gider fişi"), false});
        QCOMPARE(d.not_satiri, QStringLiteral("Velon'dan öğrenildi: 12 gelir · 0 gider fişi — Sıradaki adım: 'Velon'dan Öğren' — firmanın "
                                              "Velon'daki GİDER fişleri öğrenilmeden CSV doldurulamaz (kategori, belge türü, kayıt alt "
                                              "türü oradan gelir)."));
        // All three records are ready, yet producing is off, because the last input says that no
        // expense voucher was learned.
        QVERIFY(!d.uret);
        QVERIFY(d.ogrenilen && d.kayit_dugmeleri && d.hepsi_tikli);
        QCOMPARE(d.tikle_metni, QStringLiteral("Tikleri Kaldır (3)"));
        QCOMPARE(d.hepsini_sil_metni, QStringLiteral("Tüm Kayıtları Sil (3)"));
        // Nothing learned at all.
        d = gider_durumu({});
        QVERIFY(d.not_satiri.startsWith(QStringLiteral("Sıradaki adım: 'Velon'dan Öğren'")));
        // With no records, 0 ready of 0 does not count as everything ticked, so the button offers
        // to tick and not to clear.
        QVERIFY(!d.ogrenilen && !d.kayit_dugmeleri && !d.hepsi_tikli);
        QCOMPARE(d.tikle_metni, QStringLiteral("Tümünü Tikle"));
        // A count of zero is left out of the label; the same button read "(3)" above.
        QCOMPARE(d.hepsini_sil_metni, QStringLiteral("Tüm Kayıtları Sil"));
        QCOMPARE(d.sil_metni, QStringLiteral("Kaydı Sil"));
        // Learned, no record; then some ready and a selection.
        const QString ozet = QStringLiteral("Velon'dan öğrenildi: 0 gelir · 40 gider fişi");
        d = gider_durumu({0, 0, 0, ozet, true});
        // With expenses learned but no record, the next step changes from learning to adding a
        // document, and it follows the summary after a full stop.
        QCOMPARE(d.not_satiri, ozet + QStringLiteral(". Sıradaki adım: 'Belge Ekle…'."));
        d = gider_durumu({4, 1, 2, ozet, true});
        QCOMPARE(d.not_satiri, QStringLiteral("4 kayıttan 1 tanesi hazır  ·  ") + ozet);
        // One ready record of four is enough to allow producing, although not everything is
        // ticked.
        QVERIFY(d.uret && !d.hepsi_tikli);
        QCOMPARE(d.tikle_metni, QStringLiteral("Tümünü Tikle (4)"));
        QCOMPARE(d.sil_metni, QStringLiteral("Seçilenleri Sil (2)"));
    }

    // The result line and the bottom buttons: a sent CSV shows its transfer note, an unsent one
    // the next step while records wait, the archived period's CSV says where its records are.
    void sonuc_satiri_data() {
        QTest::addColumn<bool>("dosya");
        QTest::addColumn<int>("kayit");
        QTest::addColumn<QString>("not_");
        QTest::addColumn<QString>("satir");
        QTest::addColumn<bool>("birincil");
        // %1 takes the outcome of the internal check and %2 the closing part, which is what
        // differs between the rows. The figures match those set in sonuc_satiri(): 1000 net plus
        // 200 VAT is 1200 gross.
        const QString bas = QStringLiteral("3 satır · net 1.000,00 · KDV 200,00 · brüt 1.200,00 · iç denetim %1   —   %2");
        QTest::newRow("aktarılmamış") << true << 2 << QString() << bas.arg("temiz", "Sıradaki adım: 'Velon'ya Aktar'.") << true;
        QTest::newRow("aktarılmış") << true << 2 << QStringLiteral("✔ Velon'ya aktarıldı · 01.08.2026 10:00")
                                    << bas.arg("temiz", "✔ Velon'ya aktarıldı · 01.08.2026 10:00") << true;
        // A CSV without records: the line still gives its figures, but the transfer button is no
        // longer the primary one, unlike the two rows above with the same CSV flag.
        QTest::newRow("kayıtlar geçmişte") << true << 0 << QString()
                                           << bas.arg("temiz", "Son üretilen CSV — kayıtları Geçmiş'te.") << false;
        // Without a CSV the whole line is replaced. The test sets the sums in this row as well,
        // and they must not appear.
        QTest::newRow("CSV yok") << false << 2 << QString()
                                 << QStringLiteral("Henüz CSV yok — hazır kayıtlardan 'Hızlı Fiş CSV'si Üret', sonra 'Velon'ya Aktar'.")
                                 << false;
    }
    void sonuc_satiri() {
        QFETCH(bool, dosya);
        QFETCH(int, kayit);
        QFETCH(QString, not_);
        QFETCH(QString, satir);
        QFETCH(bool, birincil);
        // The count is passed twice, as records and as ready ones, so incomplete records play no
        // part in this table.
        GiderGirdi g{kayit, kayit, 0, QStringLiteral("öğrenildi"), true};
        g.dosya = dosya;
        g.satir = 3;
        g.net = 1000, g.kdv = 200, g.brut = 1200;
        g.aktarim_notu = not_;
        const GiderDurum d = gider_durumu(g);
        QCOMPARE(d.sonuc_satiri, satir);
        QCOMPARE(d.dosya, dosya);
        QCOMPARE(d.velon_birincil, birincil);
        // The first pass leaves this field at its default, which must read "temiz". Here only the
        // number of findings changes, and the line must then name it; without a CSV there is no
        // such part to look at.
        g.denetim = 2;
        if (dosya) QVERIFY(gider_durumu(g).sonuc_satiri.contains(QStringLiteral("iç denetim 2 sorun")));
    }

    // The correction window: the stored number's problem under the field; an unreadable total
    // refuses the save and keeps the record; the breakdown keeps its one valid pair.
    void duzeltme_penceresi() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        test_destek::FirmaKurucu f(kok.veri_koku(), QStringLiteral("ISL"));
        QVERIFY(cekirdek::defter::yaz(f.dizin(), cekirdek::defter::ISLETME));
        namespace ig = cekirdek::isletme_gider;
        // The record is built to show what an edit keeps: a vkn too short to be valid, so that the
        // window has a problem to show, one pair with a net value the text field does not display,
        // and a second pair with a fractional rate.
        const int no = ig::kayit_ekle(QStringLiteral("ISL"), Json{{"tarih", "2026-08-05"}, {"belge_no", "A-1"}, {"satici", "Şok"},
                                                                 {"vkn", "123"}, {"brut", 118.0},
                                                                 {"kdv", Json::array({Json{{"oran", 20}, {"kdv", 18.0}, {"net", 90.0}},
                                                                                      Json{{"oran", 1.5}, {"kdv", 0.15}}})}});
        QVERIFY(no > 0);
        const auto kayit = [&] { return gider_kaydi(no); };
        SekmeGiderler s;
        s.goster(cekirdek::firma::firma_bilgisi(QStringLiteral("ISL")));
        // An unknown record number must simply give false. No responder is set up yet at this
        // point.
        QVERIFY(!s.duzenle(no + 7));
        QString baslik, kirilim, not_;
        // The responder has to be registered before duzenle(), because the window is worked on by
        // this function while duzenle() is still running. What it sees is copied into the outer
        // strings and checked afterwards, when the window is gone.
        auto red = kutuyu_yanitla::yanitla(
            [&](QWidget* k, KutuKaydi&) {
                auto* d = qobject_cast<arayuz::diyalog_gider_duzelt::GiderDuzeltDiyalogu*>(k);
                baslik = d->windowTitle();
                kirilim = d->kirilim->text();
                not_ = d->vkn_notu->isVisibleTo(d) ? d->vkn_notu->text() : QString();
                QCOMPARE(d->tarih->text(), QStringLiteral("05.08.2026"));
                QCOMPARE(d->toplam->text(), QStringLiteral("118,00"));
                ekran_goruntusu(d, QStringLiteral("diyalog_gider_duzelt"));
                d->toplam->setText(QStringLiteral("yüz on sekiz"));
                d->dugme_kaydet->click();
                QVERIFY(d->isVisible());
                QCOMPARE(d->toplam_notu->text(), QStringLiteral("Tutar okunamadı (yüz on sekiz) — belge toplamını girin."));
                QVERIFY(d->toplam_notu->isVisibleTo(d));
                // The problem is also attached to the input field itself, with the same sentence
                // as the label beneath it.
                QCOMPARE(arayuz::yazilan_alan::sorunu(d->toplam), d->toplam_notu->text());
                // The refused save left the window open, so it has to be cancelled here; otherwise
                // duzenle() would not come back. The cancel is also why it returns false.
                d->dugme_vazgec->click();
            },
            kutuyu_yanitla::tur<arayuz::diyalog_gider_duzelt::GiderDuzeltDiyalogu>());
        QVERIFY(!s.duzenle(no));
        QVERIFY(red->goruldu);
        QCOMPARE(baslik, QStringLiteral("Gider kaydı #%1").arg(no));
        // Stored numbers are shown in Turkish form: rate 1.5 as "1,5" without padding, amounts
        // with two decimals, so 0.15 becomes "0,15".
        QCOMPARE(kirilim, QStringLiteral("20=18,00; 1,5=0,15"));
        QVERIFY2(!not_.isEmpty(), "the stored number's problem shows under the field");
        QCOMPARE(kayit()["brut"].get<double>(), 118.0);
        // Each typing slip is refused beside its field and the pool stays byte for byte as it was.
        const QString havuz = ig::_havuz_yolu(f.dizin());
        const QByteArray once = [&] {
            QFile d(havuz);
            return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
        }();
        // The lambda gives an empty array when the file cannot be opened. Without this check the
        // later comparison could hold with nothing to compare.
        QVERIFY(!once.isEmpty());
        QStringList notlar;
        auto yanlislar = kutuyu_yanitla::yanitla(
            [&](QWidget* k, KutuKaydi&) {
                auto* d = qobject_cast<arayuz::diyalog_gider_duzelt::GiderDuzeltDiyalogu*>(k);
                // Four attempts in the same window. The first and last have a bad breakdown, the
                // middle two a bad total, and the other field is valid each time.
                for (const auto& [toplam, kirilim] : {std::pair<QString, QString>{"120,00", "20=2x"}, {"1.2.3", "20=20,00"},
                                                      {"-120", "20=20,00"}, {"120,00", "20=20,00; 10 5,00"}}) {
                    d->toplam->setText(toplam);
                    d->kirilim->setText(kirilim);
                    d->dugme_kaydet->click();
                    QVERIFY(d->isVisible());
                    // The breakdown's note is preferred when visible. So the second attempt passes
                    // only if the note of the first has been hidden again; a leftover one would be
                    // recorded in place of the total's sentence.
                    notlar << (d->kirilim_notu->isVisibleTo(d) ? d->kirilim_notu->text() : d->toplam_notu->text());
                }
                d->dugme_vazgec->click();
            },
            kutuyu_yanitla::tur<arayuz::diyalog_gider_duzelt::GiderDuzeltDiyalogu>());
        QVERIFY(!s.duzenle(no));
        QVERIFY(yanlislar->goruldu);
        QCOMPARE(notlar, (QStringList{"KDV satırı anlaşılamadı: 20=2x — oran=KDV tutarı yazın (ör. 20=150,00).",
                                      "Tutar okunamadı (1.2.3) — belge toplamını girin.",
                                      "Toplam eksi olamaz (-120) — belgenin KDV dahil toplamını işaretsiz yazın.",
                                      "KDV satırı anlaşılamadı: 10 5,00 — oran=KDV tutarı yazın (ör. 20=150,00)."}));
        {
            QFile d(havuz);
            QVERIFY(d.open(QIODevice::ReadOnly));
            // Covers all four refusals and the cancel together: none of them may have touched the
            // pool.
            QCOMPARE(d.readAll(), once);
        }
        auto kaydet = kutuyu_yanitla::yanitla(
            [&](QWidget* k, KutuKaydi&) {
                auto* d = qobject_cast<arayuz::diyalog_gider_duzelt::GiderDuzeltDiyalogu*>(k);
                d->kirilim->setText(QStringLiteral("20=20,00"));
                d->toplam->setText(QStringLiteral("120,00"));
                d->vkn->setText(QStringLiteral("12345 67890"));
                d->dugme_kaydet->click();
            },
            kutuyu_yanitla::tur<arayuz::diyalog_gider_duzelt::GiderDuzeltDiyalogu>());
        QVERIFY(s.duzenle(no));
        const Json k = kayit();
        // The typed breakdown replaces the stored one completely: the 1.5 pair is gone, and so is
        // the net value of the first pair.
        QCOMPARE(QString::fromStdString(k["kdv"].dump()), QStringLiteral(R"([{"oran":20.0,"kdv":20.0}])"));
        QCOMPARE(k["brut"].get<double>(), 120.0);
        QCOMPARE(QString::fromStdString(k["vkn"].get<std::string>()), QStringLiteral("1234567890"));
        // The date was not edited. It went out as 05.08.2026 and must come back in the stored form
        // unchanged.
        QCOMPARE(QString::fromStdString(k["tarih"].get<std::string>()), QStringLiteral("2026-08-05"));
        QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u',')));
    }
};

// Supplies main() with the application object that the widgets and the style sheet need. The moc
// file is included afterwards because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(TstSekmeIsletmeGider)
#include "tst_sekme_isletme_gider.moc"
