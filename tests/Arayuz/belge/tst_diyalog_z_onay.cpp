// The Z approval window on real offscreen widgets over a temporary company: reading the fields
// into a record, the monthly and daily layouts, approving by Enter, Esc writing nothing, the
// bulk approval and the produce request, deletion, a pool another program holds, and a rate
// that no row would show.
#include "Arayuz/belge/diyalog_z_onay.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/yazilan_alan.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "destek/firma_kurucu.h"
#include "destek/json_esit.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"
#include "z_ortami.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::diyalog_z_onay;
using altyapi::Json;
using test_destek::FirmaKurucu;
namespace z = cekirdek::z_akis;

namespace {

// Company name shared by the temporary company, the pool calls and the window, so all three work
// on the same pool. It also opens the expected titles, as in "F — Z kaydı onayı  (1/3)".
const QString F = QStringLiteral("F");

// Raw bytes rather than parsed records: two reads compared with each other also show a rewrite
// that would leave the parsed content the same.
QByteArray oku(const QString& yol) { return dosya_baytlari(yol); }

// A clean daily record of July `gun`.
Json gunluk(int gun, double brut = 120) {
    // The day is padded to two digits and also drives the number: `gunluk(5)` is dated 2026-07-05
    // with Z number 105. Different days therefore give records that share neither date nor number.
    // The default gross of 120 at 20 % splits evenly into 100 net and 20 VAT.
    return Json{{"tur", "gunluk"},
                {"tarih", QStringLiteral("2026-07-%1").arg(gun, 2, 10, QLatin1Char('0')).toStdString()},
                {"z_no", std::to_string(100 + gun)},
                {"kdv", Json::array({Json{{"oran", 20}, {"brut", brut}}})}};
}

// The same with an 18 % item, which no known rate covers.
Json sorunlu(int gun) {
    // The 18 % item goes in after the 20 % one, out of ascending order. The Enter test relies on
    // this to see that the window sorts its rows before writing.
    Json k = gunluk(gun);
    k["kdv"].push_back(Json{{"oran", 18}, {"brut", 118}});
    return k;
}

// Reads the pool again on each call, so a test sees what was stored and not what the window holds
// in memory. An unknown number gives a null record.
Json kayit(int no) {
    for (const Json& k : z::kayitlar(F))
        if (k.value("no", 0) == no) return k;
    return Json();
}

// Comparing doubles with == works here because the rates looked up, 18 and 20, are whole numbers
// and exact in a double. A rate without a row gives null, so a test that uses the result directly
// relies on that row being there.
QLineEdit* oran_alani(ZOnayDiyalogu& d, double oran) {
    for (const auto& [o, alan] : d._kdv_alanlari)
        if (o == oran) return alan;
    return nullptr;
}

} // namespace

// Most tests here follow one path: put records into the pool with `z::kayit_ekle`, open the window
// on their numbers, drive its widgets, then compare the widgets, the result fields and the pool.
// The first few call the free functions behind the window directly and need no widgets. The
// window's inner widgets are reached by member name, so renaming one there breaks this class.
class TstDiyalogZOnay : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;
    // Built on the data root that `kok_` owns, hence declared after it and released before it.
    std::unique_ptr<FirmaKurucu> firma_;

private Q_SLOTS:
    // The program's own look, as the screenshots should show it.
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    // Qt Test runs this before each test function and again before each data row, so every row
    // starts with a fresh company and no records left from the row before.
    void init() {
        kok_ = std::make_unique<PencereKoku>();
        firma_ = std::make_unique<FirmaKurucu>(kok_->kok.veri_koku(), F);
    }
    // The company goes before the root it lives under. The check for message boxes nobody answered
    // comes last because QVERIFY2 returns on failure, and the teardown must be done by then.
    void cleanup() {
        firma_.reset();
        kok_.reset();
        QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u',')));
    }

    // The figures come from splitting the gross at 20 %: 1234.56 / 1.20 = 1028.80 net, which
    // leaves 205.76 VAT. A gross of 0 in a row means that no VAT item is expected at all.
    void alanlardan_kayit_data() {
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<double>("brut");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("kdv");
        QTest::newRow("binlik ayraçlı") << "1.234,56" << 1234.56 << 1028.80 << 205.76;
        QTest::newRow("ayraçsız") << "1234,56" << 1234.56 << 1028.80 << 205.76;
        // The sign is dropped, not refused: a minus amount is stored as its positive value, the
        // same as the row without it.
        QTest::newRow("eksi") << "-1.234,56" << 1234.56 << 1028.80 << 205.76;
        QTest::newRow("okunamaz") << "abc" << 0.0 << 0.0 << 0.0;
        QTest::newRow("sıfır") << "0,00" << 0.0 << 0.0 << 0.0;
    }
    void alanlardan_kayit() {
        QFETCH(QString, yazi);
        QFETCH(double, brut);
        QFETCH(double, net);
        QFETCH(double, kdv);
        // No kind is set here, and the record still comes out daily. The period is filled in on
        // purpose, to show that a daily record drops it.
        EkranAlanlari a;
        a.z_no = QStringLiteral("  12  ");
        a.tarih = QStringLiteral("05/07/2026");
        a.donem = QStringLiteral("07.2026");
        // The empty 10 % field must leave no item behind, which is why exactly one VAT item is
        // expected further down.
        a.kdv = {{20, yazi}, {10, QString()}};
        // Payments follow the same reading: "-50" is stored as 50, while "x" cannot be read and
        // its "pos" entry is left out instead of being stored as zero.
        a.tahsilat = {{QStringLiteral("nakit"), QStringLiteral("-50")}, {QStringLiteral("pos"), QStringLiteral("x")}};
        const Json k = ekrandaki_kayit(a);
        QCOMPARE(k["tur"].get<std::string>(), std::string("gunluk"));
        QCOMPARE(k["tarih"].get<std::string>(), std::string("2026-07-05"));
        QCOMPARE(k["donem"].get<std::string>(), std::string());  // daily: always empty
        QCOMPARE(k["z_no"].get<std::string>(), std::string("12"));
        JSON_ESIT(k["tahsilat"], Json::array({Json{{"tur", "nakit"}, {"tutar", 50.0}}}));
        if (brut == 0) {
            QVERIFY(k["kdv"].empty());
        } else {
            QCOMPARE(k["kdv"].size(), size_t(1));
            QCOMPARE(k["kdv"][0]["brut"].get<double>(), brut);
            QCOMPARE(k["kdv"][0]["net"].get<double>(), net);
            QCOMPARE(k["kdv"][0]["kdv"].get<double>(), kdv);
            // What the window writes passes the net-plus-VAT and VAT checks.
            QVERIFY(z::dogrula(k, {0, 1, 10, 20}).isEmpty());
        }
    }

    // Each text goes to both readers, and no row may satisfy both: a full date is not a period and
    // a period is not a date. A reader that does not recognise the text returns an empty string.
    void tarih_ve_donem_data() {
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("donem");
        QTest::newRow("noktalı") << "31.07.2026" << "2026-07-31" << "";
        QTest::newRow("iso") << "2026-07-31" << "2026-07-31" << "";
        QTest::newRow("eğik") << "31/07/2026" << "2026-07-31" << "";
        // The shape is right but the calendar has no such day. The result must be empty, not a
        // date rolled over into March.
        QTest::newRow("geçersiz gün") << "31.02.2026" << "" << "";
        QTest::newRow("dönem noktalı") << "07.2026" << "" << "2026-07";
        QTest::newRow("dönem iso") << "2026-07" << "" << "2026-07";
        QTest::newRow("dönem eğik") << "07/2026" << "" << "2026-07";
        QTest::newRow("boş") << "" << "" << "";
    }
    void tarih_ve_donem() {
        QFETCH(QString, yazi);
        QFETCH(QString, tarih);
        QFETCH(QString, donem);
        QCOMPARE(tarih_oku(yazi), tarih);
        QCOMPARE(donem_oku(yazi), donem);
        // The display side: a time after the date is cut off, and text that is not a full date,
        // such as "31.07", comes back unchanged. These three checks do not depend on the row.
        QCOMPARE(tarih_goster(QStringLiteral("2026-07-31 10:00")), QStringLiteral("31.07.2026"));
        QCOMPARE(tarih_goster(QStringLiteral("31.07")), QStringLiteral("31.07"));
        QCOMPARE(donem_goster(QStringLiteral("2026-07")), QStringLiteral("07.2026"));
    }

    void metinler() {
        // The position is counted from zero and shown from one: position 0 of 3 reads (1/3).
        QCOMPARE(pencere_basligi(F, 0, 3), QStringLiteral("F — Z kaydı onayı  (1/3)"));
        // The remainder is gross minus payments: 100 − 40 leaves 60 for the bridge account. With
        // an empty payment list the sentence says the whole amount goes there, and with no VAT
        // items either only the gross total is shown.
        QCOMPARE(ozet_satiri(Json{{"kdv", Json::array({Json{{"brut", 100}}})},
                                  {"tahsilat", Json::array({Json{{"tur", "nakit"}, {"tutar", 40}}})}}),
                 QStringLiteral("Brüt toplam: 100,00 TL   ·   Tahsilat: 40,00 TL   ·   Köprü hesaba kalan: 60,00 TL"));
        QCOMPARE(ozet_satiri(Json{{"kdv", Json::array({Json{{"brut", 100}}})}, {"tahsilat", Json::array()}}),
                 QStringLiteral("Brüt toplam: 100,00 TL   ·   Tahsilat kırılımı yok — tamamı KÖPRÜ hesaba borç yazılacak"));
        QCOMPARE(ozet_satiri(Json::object()), QStringLiteral("Brüt toplam: 0,00 TL"));
        // Three problems go in and two come out: the missing key and the unreadable date are kept,
        // while the "%18 yok" entry is left out of the note.
        QCOMPARE(yz_notu(Json{{"guven", "orta"},
                              {"notu", "bulanık"},
                              {"sorunlar", Json::array({"API anahtarı yok", "Tarih okunamadı.", "%18 yok"})}}),
                 QStringLiteral("YZ güveni ORTA — fotoğrafla dikkatle karşılaştırın. · bulanık · API anahtarı yok · Tarih "
                                "okunamadı."));
        // The record's own rates join the known ones in ascending place.
        QCOMPARE(satir_oranlari({0, 1, 10, 20}, sorunlu(1)), (QList<double>{0, 1, 10, 18, 20}));
    }

    // A monthly record shows the period row under "Bitiş tarihi"; switched to daily and
    // approved, it stores an empty period, the typed gross split, and null printed totals.
    void aylik_ve_gunluk() {
        // The stored totals 999 and 9 do not match the single 120 item. Finding null in both after
        // the approval therefore proves they were cleared and not worked out again.
        const int no = z::kayit_ekle(F, Json{{"tur", "aylik"},
                                             {"tarih", "2026-07-31"},
                                             {"donem", "2026-07"},
                                             {"toplam", 999},
                                             {"topkdv", 9},
                                             {"kdv", Json::array({Json{{"oran", 20}, {"brut", 120}}})}});
        ZOnayDiyalogu d(F, {no});
        // Shown before the checks because isVisible() is true for a child only when its window is
        // visible too. isHidden(), used for the bulk button, looks at the widget's own state
        // instead.
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("F — Z kaydı onayı  (1/1)"));
        QCOMPARE(d._tarih_etiketi->text(), QStringLiteral("Bitiş tarihi"));
        QVERIFY(d._donem->isVisible());
        QCOMPARE(d._tarih->text(), QStringLiteral("31.07.2026"));
        QCOMPARE(d._donem->text(), QStringLiteral("07.2026"));
        QCOMPARE(oran_alani(d, 20)->text(), QStringLiteral("120,00"));
        QVERIFY(d._toplu->isHidden());  // one record: no bulk button
        QCOMPARE(d._foto->text(), FOTO_YOK);

        // Index 0 is the daily kind. The change alone must hide the period and rename the date
        // label, with no save in between.
        d._tur->setCurrentIndex(0);
        QVERIFY(!d._donem->isVisible());
        QCOMPARE(d._tarih_etiketi->text(), QStringLiteral("Tarih"));
        // Setting the text is enough to refresh the summary line, which is checked before any
        // button is pressed.
        oran_alani(d, 20)->setText(QStringLiteral("1.234,56"));
        QVERIFY(d._ozet->text().startsWith(QStringLiteral("Brüt toplam: 1.234,56 TL")));
        QTest::mouseClick(d._onayla, Qt::LeftButton);
        // Lets events run until the window is closed, and fails if that does not happen within the
        // macro's time limit.
        QTRY_VERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.degisti);
        QCOMPARE(d.onaylanan, 1);
        const Json k = kayit(no);
        QCOMPARE(k["tur"].get<std::string>(), std::string("gunluk"));
        QCOMPARE(k["donem"].get<std::string>(), std::string());
        QCOMPARE(k["durum"].get<std::string>(), std::string("onayli"));
        JSON_ESIT(k["kdv"], Json::array({Json{{"oran", 20.0}, {"brut", 1234.56}, {"net", 1028.80}, {"kdv", 205.76}}}));
        QVERIFY(k["toplam"].is_null());
        QVERIFY(k["topkdv"].is_null());
    }

    // Enter approves a record with problems and stores them; an 18 % item keeps its row and
    // its amount, and the live check still names the unknown rate.
    void enter_ve_bilinmeyen_oran() {
        const int no = z::kayit_ekle(F, sorunlu(3));
        ZOnayDiyalogu d(F, {no});
        d.show();
        QVERIFY(d._sorunlar->text().contains(QStringLiteral("%18 bilinen KDV oranlarında yok")));
        // The row exists only because the record carries this rate. Without it the 118,00 would
        // have no place on screen, and an approval would lose the amount.
        QLineEdit* on8 = oran_alani(d, 18);
        QVERIFY(on8);
        QCOMPARE(on8->text(), QStringLiteral("118,00"));
        QCOMPARE(d._onayla->text(), QStringLiteral("Onayla ve Sonraki"));
        // The key goes to a text field and not to the button, as it does for someone who has just
        // finished typing the Z number.
        d._z_no->setFocus();
        QTest::keyClick(d._z_no, Qt::Key_Return);
        QTRY_VERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const Json k = kayit(no);
        QCOMPARE(k["durum"].get<std::string>(), std::string("onayli"));
        QCOMPARE(k["kdv"].size(), size_t(2));
        // The pool held 20 before 18. Reading 18 first shows that the list was written from the
        // rows of the window and not copied from the old record.
        QCOMPARE(k["kdv"][0]["oran"].get<double>(), 18.0);  // rows ascending
        QCOMPARE(k["kdv"][0]["brut"].get<double>(), 118.0);
        QVERIFY(!k["sorunlar"].empty());
        QVERIFY(QString::fromStdString(k["sorunlar"][0].get<std::string>()).contains(QStringLiteral("%18")));

        // Reopened, an approved record offers "Onayı Güncelle".
        ZOnayDiyalogu d2(F, {no});
        // The caption depends on the stored state: the same record offered "Onayla ve Sonraki"
        // while it was still a draft.
        QCOMPARE(d2._onayla->text(), QStringLiteral("Onayı Güncelle"));
    }

    // A typed slip in an amount or the date is never approved as another figure: approving,
    // keeping a draft and the bulk approval all write nothing; the sentence stands in the
    // problems with the field marked, and the mended field approves.
    void yazim_sorunlari_data() {
        // Chooses the field that receives the slip; the test body maps the word to a widget.
        QTest::addColumn<QString>("alan");  // "kdv", "tahsilat" or "tarih"
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<QString>("cumle");
        QTest::newRow("harfli brüt") << "kdv" << "12abc" << "Tutar anlaşılamadı: 12abc";
        QTest::newRow("iki virgül") << "kdv" << "12,345,6" << "Tutar anlaşılamadı: 12,345,6";
        // The second character is the letter O, not a zero, so the amount looks right at a glance
        // and still must be refused.
        QTest::newRow("harfli tahsilat") << "tahsilat" << "5O,00" << "Tutar anlaşılamadı: 5O,00";
        QTest::newRow("olmayan gün") << "tarih" << "31.02.2026" << "31.02.2026 diye bir gün yok";
    }
    void yazim_sorunlari() {
        QFETCH(QString, alan);
        QFETCH(QString, yazi);
        QFETCH(QString, cumle);
        Json k = gunluk(4);
        // The payment gives the cash case an amount to spoil and later to put back.
        k["tahsilat"] = Json::array({Json{{"tur", "nakit"}, {"tutar", 50}}});
        const int no = z::kayit_ekle(F, k);
        // The second record keeps the bulk button on offer, since the window hides it when only
        // one record is left.
        const int iki = z::kayit_ekle(F, gunluk(5));
        // Taken after both records are in and before the window opens, so any later difference
        // comes from the window.
        const QByteArray once = oku(z::_havuz_yolu(firma_->dizin()));
        ZOnayDiyalogu d(F, {no, iki});
        d.show();
        // value(0) on an empty list gives a pair with a null field, so a missing payment row fails
        // at the check below instead of crashing.
        QLineEdit* e = alan == QLatin1String("kdv")        ? oran_alani(d, 20)
                       : alan == QLatin1String("tahsilat") ? d._tahsilat_alanlari.value(0).second
                                                           : d._tarih;
        QVERIFY(e);
        const QString dogru = e->text();
        e->setText(yazi);
        // The warning must already be there from typing alone. After a click the check is
        // stricter: the sentence has to stand first in the text.
        QVERIFY2(d._sorunlar->text().contains(QStringLiteral("⚠ ") + cumle), qPrintable(d._sorunlar->text()));
        // The buttons are tried one after another on the same window, so each refusal must also
        // leave it fit for the next try. One that is not on offer is skipped.
        for (QPushButton* b : {d._onayla, d._taslak, d._toplu}) {
            if (b->isHidden()) continue;
            QTest::mouseClick(b, Qt::LeftButton);
            QVERIFY(d.isVisible());
            QCOMPARE(d.onaylanan, 0);
            QVERIFY(!d.degisti);
            QVERIFY2(d._sorunlar->text().startsWith(QStringLiteral("⚠ ") + cumle), qPrintable(d._sorunlar->text()));
            QCOMPARE(arayuz::yazilan_alan::sorunu(e), cumle);
            QCOMPARE(oku(z::_havuz_yolu(firma_->dizin())), once);
        }
        // With the old text back, the same button goes through. The count of 1 shows that the
        // refused clicks before it added nothing.
        e->setText(dogru);
        QTest::mouseClick(d._onayla, Qt::LeftButton);
        QCOMPARE(d.onaylanan, 1);
        QCOMPARE(kayit(no)["durum"].get<std::string>(), std::string("onayli"));
    }

    // Esc after edits leaves the pool byte for byte; "Atla" writes nothing either.
    void esc_yazmaz() {
        const int a = z::kayit_ekle(F, gunluk(1));
        const int b = z::kayit_ekle(F, gunluk(2));
        const QByteArray once = oku(z::_havuz_yolu(firma_->dizin()));
        // 777 is not in the pool, so the queue holds two records and the bulk button counts two.
        ZOnayDiyalogu d(F, {a, b, 777});
        d.show();
        QCOMPARE(d._kuyruk.size(), 2);  // an unknown number is left out
        QCOMPARE(d._toplu->text(), QStringLiteral("Tümünü Onayla (2)"));
        // Skipping moves on to (2/2). With a single record left, the bulk button disappears.
        QTest::mouseClick(d._atla, Qt::LeftButton);
        QCOMPARE(d.windowTitle(), QStringLiteral("F — Z kaydı onayı  (2/2)"));
        QVERIFY(d._toplu->isHidden());
        // Both edits are valid and unsaved when Esc arrives, so an unchanged pool shows that
        // closing does not store them.
        oran_alani(d, 20)->setText(QStringLiteral("5"));
        d._z_no->setText(QStringLiteral("999"));
        QTest::keyClick(&d, Qt::Key_Escape);
        QTRY_VERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!d.degisti);
        QCOMPARE(oku(z::_havuz_yolu(firma_->dizin())), once);
    }

    // Bulk on the first of ten (first clean, two of the rest flagged): the window stays on the
    // two with their count; the produce button instead closes it with the request.
    void toplu_onay_data() {
        QTest::addColumn<bool>("uret");
        QTest::newRow("tümünü onayla") << false;
        QTest::newRow("onayla ve üret") << true;
    }
    void toplu_onay() {
        QFETCH(bool, uret);
        QList<int> nolar;
        // Numbers are added in day order, so index 3 is day 4 and index 7 is day 8, the two
        // flagged records the checks below look for.
        for (int i = 1; i <= 10; ++i) nolar << z::kayit_ekle(F, (i == 4 || i == 8) ? sorunlu(i) : gunluk(i));
        ZOnayDiyalogu d(F, nolar);
        d.show();
        // The caption counts the whole queue, flagged records included: ten, although only eight
        // will go through.
        QCOMPARE(d._toplu->text(), QStringLiteral("Tümünü Onayla (10)"));
        // A button narrower than its size hint would cut its caption, so both widths are checked
        // under the real style sheet.
        QVERIFY(d._toplu->width() >= d._toplu->sizeHint().width());
        QVERIFY(d._uret->width() >= d._uret->sizeHint().width());
        QTest::mouseClick(uret ? d._uret : d._toplu, Qt::LeftButton);
        // Gathers each skipped number with its reason, so a wrong count names the records that
        // were held back.
        QStringList neden;
        for (const auto& [n, t] : d.atlanan_sorunlu) neden << QString::number(n) + u':' + t;
        // Ten records minus the two flagged ones. This is checked right after the click, so the
        // bulk run has to finish inside it.
        QVERIFY2(d.onaylanan == 8, qPrintable(neden.join(u'|') + u'/' + d._sorunlar->text()));
        QCOMPARE(d.atlanan_sorunlu.size(), 2);
        QCOMPARE(d.atlanan_sorunlu[0].first, nolar[3]);
        QCOMPARE(d.atlanan_sorunlu[1].first, nolar[7]);
        QVERIFY(d.degisti);
        QCOMPARE(d.uret_istendi, uret);
        if (uret) {
            QTRY_VERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(QDialog::Accepted));
        } else {
            QVERIFY(d.isVisible());
            // The queue is cut down to the skipped records and the position starts over, hence
            // (1/2) and not a place among the old ten.
            QCOMPARE(d._kuyruk.size(), 2);
            QCOMPARE(d.windowTitle(), QStringLiteral("F — Z kaydı onayı  (1/2)"));
            QCOMPARE(d._sorunlar->text(), QStringLiteral("⚠ 2 kayıt toplu onaya GİRMEDİ (tutarlılık sorunu var) — "
                                                         "fotoğrafla karşılaştırıp tek tek onaylayın."));
        }
        QCOMPARE(kayit(nolar[0])["durum"].get<std::string>(), std::string("onayli"));
        QCOMPARE(kayit(nolar[3])["durum"].get<std::string>(), std::string("taslak"));
    }

    // Deleting the only record closes the window accepted; "Vazgeç" deletes nothing.
    void sil() {
        const int no = z::kayit_ekle(F, gunluk(5));
        ZOnayDiyalogu d(F, {no});
        d.show();
        {
            // The answer must be set up before the click, because the box opens and is answered
            // while the click is still running.
            auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
            QTest::mouseClick(d._sil, Qt::LeftButton);
            QVERIFY(vazgec->goruldu);
            QCOMPARE(vazgec->baslik, QStringLiteral("Kaydı Sil"));
            // The harmless button is the default, so a stray Enter in the box deletes nothing.
            QCOMPARE(vazgec->varsayilan, QStringLiteral("Vazgeç"));
        }
        QVERIFY(d.isVisible());
        QCOMPARE(z::kayitlar(F).size(), 1);
        // Same button, other answer. The record leaves the pool, and with nothing left to show the
        // window closes by itself.
        auto sil = kutuyu_yanitla::dugme(QStringLiteral("Kaydı Sil"));
        QTest::mouseClick(d._sil, Qt::LeftButton);
        QVERIFY(sil->goruldu);
        QTRY_VERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.degisti);
        QVERIFY(z::kayitlar(F).isEmpty());
    }

    // A pool another program holds: the save says so and the record stays on screen.
    void kilitli_havuz() {
        const int no = z::kayit_ekle(F, gunluk(6));
        const QString havuz = z::_havuz_yolu(firma_->dizin());
        ZOnayDiyalogu d(F, {no});
        d.show();
        const QByteArray once = oku(havuz);
        {
            // The pool is held until the end of this block. The check that it is really held
            // matters: without it, a failed hold would let the save succeed and the test would
            // blame the window.
            HavuzTutucu tutucu(havuz);
            QVERIFY(tutucu.tutuyor());
            oran_alani(d, 20)->setText(QStringLiteral("240"));
            QTest::mouseClick(d._onayla, Qt::LeftButton);
        }
        // Checked once the pool is free again: the sentence stays on screen, and the typed 240 is
        // not written late.
        QCOMPARE(d._sorunlar->text(), YAZILAMADI);
        QVERIFY(d.isVisible());
        QCOMPARE(d._konum, 0);
        QVERIFY(!d.degisti);
        QCOMPARE(oku(havuz), once);
    }

    // The bulk buttons on a pool another program holds: the window stays with the typed 660,00
    // and the sentence, asks for no production over the old figures; once the pool is free the
    // same click stores it.
    void toplu_onay_kilitli_havuz_data() {
        QTest::addColumn<bool>("uret");
        QTest::newRow("tümünü onayla") << false;
        QTest::newRow("onayla ve üret") << true;
    }
    void toplu_onay_kilitli_havuz() {
        QFETCH(bool, uret);
        // Braces evaluate their elements from left to right, so day 6 is added first and is the
        // record on screen.
        const QList<int> nolar{z::kayit_ekle(F, gunluk(6)), z::kayit_ekle(F, gunluk(7))};
        const QString havuz = z::_havuz_yolu(firma_->dizin());
        ZOnayDiyalogu d(F, nolar);
        d.show();
        const QByteArray once = oku(havuz);
        {
            HavuzTutucu tutucu(havuz);
            QVERIFY(tutucu.tutuyor());
            // A changed amount makes the loss visible: had the failed save thrown the field away,
            // the row would show 120,00 again.
            oran_alani(d, 20)->setText(QStringLiteral("660,00"));
            QTest::mouseClick(uret ? d._uret : d._toplu, Qt::LeftButton);
            QCOMPARE(d._sorunlar->text(), YAZILAMADI);
            QVERIFY(d.isVisible());
            QVERIFY(!d.uret_istendi);
            QCOMPARE(d._konum, 0);
            QCOMPARE(oran_alani(d, 20)->text(), QStringLiteral("660,00"));
            QCOMPARE(oku(havuz), once);
        }
        // Nothing is typed again before this click, so the 660 found in the pool at the end can
        // only come from the field kept through the failed attempt.
        QTest::mouseClick(uret ? d._uret : d._toplu, Qt::LeftButton);
        QTRY_VERIFY(!d.isVisible());
        QCOMPARE(d.uret_istendi, uret);
        for (const Json& k : z::kayitlar(F)) QCOMPARE(k["durum"].get<std::string>(), std::string("onayli"));
        QCOMPARE(z::kayit_brut(z::kayitlar(F)[0]), 660.0);
    }

    // The window with a photo, for a look.
    void goruntu() {
        QImage resim(600, 900, QImage::Format_RGB32);
        // A new QImage starts with undefined pixels, so it is filled before anything is drawn on
        // it.
        resim.fill(Qt::white);
        {
            // The block ends the painter before the image is saved, so painting is finished by
            // then.
            QPainter p(&resim);
            p.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 22));
            int y = 60;
            for (const char* satir : {"Z RAPORU", "TARIH 05.07.2026", "Z NO 0105", "%20   1.234,56", "NAKIT  434,56",
                                      "KREDI  800,00", "TOPLAM 1.234,56"}) {
                p.drawText(40, y, QString::fromUtf8(satir));
                y += 60;
            }
        }
        QDir().mkpath(firma_->dizin() + QStringLiteral("/Z_Raporu"));
        QVERIFY(resim.save(firma_->dizin() + QStringLiteral("/Z_Raporu/z1.png")));
        Json k = gunluk(5, 1234.56);
        // The path is relative to the company's directory, where the image was saved just above.
        k["gorsel"] = "Z_Raporu/z1.png";
        k["guven"] = "orta";
        // The payments add up to the gross, 434.56 + 800 = 1234.56, so nothing is left for the
        // bridge account.
        k["tahsilat"] = Json::array({Json{{"tur", "nakit"}, {"tutar", 434.56}}, Json{{"tur", "pos"}, {"tutar", 800}}});
        const int a = z::kayit_ekle(F, k);
        const int b = z::kayit_ekle(F, sorunlu(6));
        ZOnayDiyalogu d(F, {a, b});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(d._foto->pixmap().width() > 0);
        QVERIFY(d._foto->toolTip().endsWith(QStringLiteral("z1.png")));
        // The whole photo fits its area at first: nothing of it lies past a scroll.
        QScrollBar* yatay = d._foto_alani->horizontalScrollBar();
        QScrollBar* dusey = d._foto_alani->verticalScrollBar();
        // Fitting means more than not overflowing: the picture must also have its own full size or
        // touch the area on one side, so one drawn too small fails. For example, 600×900 in a
        // 400×450 area becomes 300×450 and touches in height.
        const auto sigiyor = [&d] {
            const QSize v = d._foto_alani->viewport()->size();
            const QSize p = d._foto->pixmap().size();
            return p.width() <= v.width() && p.height() <= v.height() &&
                   (p == d._resim.size() || p.width() == v.width() || p.height() == v.height());
        };
        // A lambda, so that the message carries the sizes at the time it is built and not those
        // from before the wait.
        const auto olculer = [&d] {
            return QStringLiteral("foto %1×%2, alan %3×%4")
                .arg(d._foto->pixmap().width())
                .arg(d._foto->pixmap().height())
                .arg(d._foto_alani->viewport()->width())
                .arg(d._foto_alani->viewport()->height());
        };
        // Retried, since the area may reach its final size only after some events have run. A
        // scroll bar maximum of 0 then means there is nothing to scroll.
        QTRY_VERIFY2(sigiyor(), qPrintable(olculer()));
        QCOMPARE(yatay->maximum(), 0);
        QCOMPARE(dusey->maximum(), 0);
        // Zoomed in, the area scrolls over the photo; "Sığdır" fits it again.
        QTest::mouseClick(d._yakin, Qt::LeftButton);
        QTest::mouseClick(d._yakin, Qt::LeftButton);
        QTRY_VERIFY(dusey->maximum() > 0);
        // Scrolled to the bottom first, so "Sığdır" is tested from a moved position and not only
        // from the top.
        dusey->setValue(dusey->maximum());
        QCOMPARE(dusey->value(), dusey->maximum());
        QTest::mouseClick(d._sigdir, Qt::LeftButton);
        QTRY_VERIFY2(sigiyor() && dusey->maximum() == 0, qPrintable(olculer()));
        QVERIFY(d._yz_notu->text().startsWith(QStringLiteral("YZ güveni ORTA")));
        ekran_goruntusu(&d, QStringLiteral("z_onay"));
        // Moves on to the flagged record. Its rows must be its own: 18 % appears with 118,00, and
        // 20 % shows 120,00 instead of the 1.234,56 of the record before.
        QTest::mouseClick(d._atla, Qt::LeftButton);
        QCOMPARE(oran_alani(d, 18)->text(), QStringLiteral("118,00"));
        QCOMPARE(oran_alani(d, 20)->text(), QStringLiteral("120,00"));
        ekran_goruntusu(&d, QStringLiteral("z_onay_sorunlu"));
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TstDiyalogZOnay)
#include "tst_diyalog_z_onay.moc"
