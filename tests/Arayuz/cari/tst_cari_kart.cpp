// The client card over hand-made client accounts data offscreen (the vault in memory): the copy
// it works on, fees and month amounts, collections and their dialog, the firm information,
// saving and the closing question, the files tab; and pictures of every tab.
#include "Altyapi/para.h"
#include "Arayuz/beyanname/parca_gib_sorgu.h"
#include "Altyapi/para.h"
#include "Arayuz/cari/cari_kart.h"
#include "Arayuz/cari/diyalog_cari_odeme.h"
#include "Arayuz/cari/diyalog_tahsilat.h"
#include "Arayuz/cari/parca_cari_sifre.h"
#include "Arayuz/cari/parca_mali_veriler.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/yazilan_alan.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/kasa.h"
#include "dosya_yardim.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"
#include "ucret_yerlesimi.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QtTest>

using namespace arayuz::cari;
namespace mc = cekirdek::musteri_cari;
namespace kasa = cekirdek::kasa;
using altyapi::Json;
using test_destek::dosya_yaz;

namespace {

// Exercises the client card and its collection dialog on small Json data sets, reading results
// back from the card's widgets and from its working copy. A test builds the data, opens a card on
// it, edits through the public widgets and then saves, rejects or inspects. Boxes that block the
// caller are answered by handlers which must be registered before the call that opens them. Each
// test gets a new temporary root and a new vault in memory, so neither files nor passwords carry
// over.
const QString K = QStringLiteral("1234567890");
// A second client, present in the starting data, which shows that work on the card of K leaves
// other records as they were.
const QString B = QStringLiteral("5555555555");
// Taken from the clock once at start, so that "this year" and "last year" in the tests keep their
// meaning as time passes.
const int BU_YIL = QDate::currentDate().year();

// Starting data with a record for B only. K is left out on purpose, so that a card opened for K
// has to create the record in its own copy.
Json depo() {
    Json veri{{"firmalar", Json::object()}};
    mc::ucret_yaz(veri, B, BU_YIL, 1000, 1, {}, QStringLiteral("BAŞKA AŞ"));
    return veri;
}

// Turns a Json value into text, so that QCOMPARE can compare whole subtrees and print both sides
// when they differ.
QString j(const Json& x) { return altyapi::qs(x.dump()); }

// Answers the collection dialog: fills its boxes and presses "Kaydet" (or records a refusal).
std::shared_ptr<KutuKaydi> tahsilat_yanitla(const QString& tarih, const std::map<QString, QString>& tutarlar,
                                            const QString& aciklama, QString* hata = nullptr, QString* toplam = nullptr) {
    // Registers the answer for a TahsilatDiyalogu and returns the record of what was seen. The
    // lambda copies the pointers, not the strings behind them, so the caller's hata and toplam
    // must live until the dialog has been answered.
    return kutuyu_yanitla::yanitla(
        [=](QWidget* w, KutuKaydi&) {
            auto* d = qobject_cast<TahsilatDiyalogu*>(w);
            QVERIFY(d);
            d->tarih_kutusu->tarih_yaz(QDate::fromString(tarih, QStringLiteral("yyyy-MM-dd")));
            // Only the kinds named by the caller are filled. An unknown kind makes at() throw
            // instead of being passed over.
            for (const auto& [tur, metin] : tutarlar) d->tutar_kutulari.at(tur)->setText(metin);
            d->aciklama_kutusu->setText(aciklama);
            // The total is read before the click and the error after it, since the error text
            // comes from the attempt to save.
            if (toplam) *toplam = d->toplam_etiketi->text();
            QTest::mouseClick(d->dugme_kaydet, Qt::LeftButton);
            if (hata) *hata = d->hata_etiketi->text();
            // A refused save leaves the dialog open. Without this rejection the call that opened
            // it would not return and the test would hang.
            if (d->isVisible()) d->reject();
        },
        kutuyu_yanitla::tur<TahsilatDiyalogu>());
}

} // namespace

// Holds the per-test surroundings and two helpers. The members are rebuilt in init() for each test
// function and data row, so a test may fill the folder or the vault without clearing up.
class TstCariKart : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // Kept here as well as installed globally, so that a test can look at the stored entries
    // directly.
    std::shared_ptr<kasa::BellekKasasi> kasa_;
    QString klasor_;

    // Opens a card for K in the current year on the given data. The sekme argument is not a tab
    // index: 1 opens BILGI and 2 opens DOSYA, as the tests below check.
    std::unique_ptr<CariKartDiyalogu> kart(const Json& veri, int sekme = 0, const QString& klasor_adi = QStringLiteral("ABC")) {
        return std::make_unique<CariKartDiyalogu>(veri, K, QStringLiteral("KARTAL OTOMOTİV LTD"), BU_YIL, nullptr, sekme, klasor_,
                                                  klasor_adi, Json::object(), kok_->yol("Beyannameler"));
    }
    // Writes a source file under "gelen/", away from the client's folder, and returns its path.
    // Adding it to the card is then a real copy between two places.
    QString kaynak(const QString& ad, const QByteArray& icerik = "x") {
        const QString y = kok_->yol(QStringLiteral("gelen/") + ad);
        dosya_yaz(y, icerik);
        return y;
    }

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    // The root comes first because the paths used afterwards are built from it. The memory vault
    // then takes the place of whatever vault was installed.
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        cekirdek::ayarlar::uygula();
        kasa_ = std::make_shared<kasa::BellekKasasi>();
        kasa::kasa_kur(kasa_);
        klasor_ = kok_->yol(QStringLiteral("Ofis/Müşteri Listesi/ABC"));
    }
    // The vault is uninstalled before the temporary root is removed, so that the next test starts
    // from neither.
    void cleanup() {
        kasa::kasa_kur(nullptr);
        kok_.reset();
    }

    void yardimcilar() {
        QCOMPARE(_tarih_tr("2026-03-05"), QStringLiteral("05.03.2026"));
        // The time part is dropped, a date already in day.month.year form passes unchanged, and an
        // empty text stays empty.
        QCOMPARE(_tarih_tr("2026-03-05 10:00"), QStringLiteral("05.03.2026"));
        QCOMPARE(_tarih_tr("05.03.2026"), QStringLiteral("05.03.2026"));
        QCOMPARE(_tarih_tr(""), QString());
        QCOMPARE(altyapi::para_tl(1234.5), QStringLiteral("1.234,50 TL"));
        // Folded comparison: "Çınar" sorts with C, before "Deniz"; "Zeki" after.
        _MetinOge a(QStringLiteral("Çınar")), b(QStringLiteral("Deniz")), c(QStringLiteral("Zeki"));
        QVERIFY(a < b);
        QVERIFY(b < c);
        // The unreadable "abc" counts as zero beside the readable amounts: 500 + 0,10 + 0,20 =
        // 500,30.
        QCOMPARE(tahsilat_toplami({{"nakit", "500"}, {"kredi_karti", "abc"}, {"havale", "0,10"}, {"diger", "0,20"}}), 500.3);
    }

    // The copy, the tab order, no change at opening, and a record that keeps only the tax
    // number through the tidy step.
    void kopya_ve_sekmeler() {
        const Json veri = depo();
        auto d = kart(veri);
        QCOMPARE(d->windowTitle(), QStringLiteral("Cari Kart — KARTAL OTOMOTİV LTD"));
        QCOMPARE(d->sekmeler->count(), 7);
        QStringList basliklar;
        for (int i = 0; i < 7; ++i) basliklar << d->sekmeler->tabText(i);
        QCOMPARE(basliklar, (QStringList{"Ücret ve Hareketler", "Ödeme Kartı", "Firma Bilgileri", "Dosyalar (0)", "Mali Veriler",
                                         "Şifre Bilgileri", "Sorgulama"}));
        QCOMPARE(d->sekmeler->currentIndex(), 0);
        // The record for K appears in the card's copy but not in the caller's data, which stays
        // untouched until the caller takes the copy over.
        QVERIFY(mc::kayit(d->veri, K));
        QVERIFY(!mc::kayit(veri, K));
        QCOMPARE(qobject_cast<QLineEdit*>(d->bilgi_kutulari.at("vergi_no"))->text(), K);
        // The record created at opening must already be part of the state that changes are
        // measured against. Otherwise a card that was only looked at would ask about saving.
        QVERIFY(!d->degisti_mi());
        d->reject();
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QVERIFY(!QFileInfo::exists(mc::dosya_yolu()));
        // No box was left unanswered, which means that closing an unchanged card asked nothing.
        QVERIFY(kutuyu_yanitla::yanitsizlar().isEmpty());

        auto e = kart(veri, 1);
        QCOMPARE(e->sekmeler->currentIndex(), int(CariKartDiyalogu::BILGI));
        QVERIFY(e->kaydet());
        QCOMPARE(e->result(), int(QDialog::Accepted));
        const Json* k = mc::kayit(e->veri, K);
        QVERIFY(k);
        QCOMPARE(mc::bilgiler(*k).at("vergi_no"), K);
        // Saving a client who has no fee at all must not invent an entry for the year.
        QVERIFY(!(*k)["ucretler"].contains(QString::number(BU_YIL).toStdString()));
        QCOMPARE(j((*mc::kayit(e->veri, B))["ucretler"]), j((*mc::kayit(veri, B))["ucretler"]));
        // A successful save ends in the card's copy only. Writing the data file is left to whoever
        // opened the card.
        QVERIFY(!QFileInfo::exists(mc::dosya_yolu()));
        auto g = kart(veri, 2);
        QCOMPARE(g->sekmeler->currentIndex(), int(CariKartDiyalogu::DOSYA));
    }

    // A year without its own fee shows the earlier one as inherited and saves it as its own.
    void devreden_ucret() {
        Json veri = depo();
        // Last year's entry starts in March and has its own amount for May. Both details are there
        // to show what is not inherited.
        mc::ucret_yaz(veri, K, BU_YIL - 1, QStringLiteral("5.000"), 3, {{5, QStringLiteral("7.000")}});
        auto d = kart(veri);
        QCOMPARE(d->ucret_kutusu->text(), QStringLiteral("5.000,00"));
        QCOMPARE(d->ucret_kutusu->toolTip(), QStringLiteral("Bu yıla ücret girilmedi — önceki yılın ücreti sürüyor."));
        // The inherited fee runs from January, although the earlier entry began in month 3.
        QCOMPARE(d->bas_ay_kutusu->currentData().toInt(), 1);
        QVERIFY(!d->degisti_mi());
        // Looking at the inherited fee is no change, yet saving turns it into an entry of this
        // year: 5000 from month 1, without last year's special May.
        QVERIFY(d->kaydet());
        const mc::UcretAyari u = mc::ucret_ayari(*mc::kayit(d->veri, K), BU_YIL);
        QVERIFY(!u.devreden);
        QCOMPARE(u.aylik, 5000.0);
        QCOMPARE(u.bas_ay, 1);
        QVERIFY(u.aylar.empty());
        // The year box switches back to the year of its own entry.
        auto e = kart(veri);
        // The year is looked up by its item data, so the test does not depend on the order of the
        // years in the box.
        e->yil_kutusu->setCurrentIndex(e->yil_kutusu->findData(BU_YIL - 1));
        QCOMPARE(e->ucret_kutusu->toolTip(), QString());
        QCOMPARE(e->bas_ay_kutusu->currentData().toInt(), 3);
        // Rows count from zero, so row 4 is month 5. Bold marks a month with an amount of its own.
        QVERIFY(e->ay_tablosu->item(4, 1)->font().bold());
    }

    // A new fee drops the month amounts, the same fee keeps them; a month cell takes its own
    // amount, the fee typed into it removes it, a bad amount is refused and the cell restored.
    void ucret_ve_aylar() {
        Json veri = depo();
        mc::ucret_yaz(veri, K, BU_YIL, QStringLiteral("5.000"), 1, {{2, QStringLiteral("6.500")}});
        auto d = kart(veri);
        // Reads the record anew at each call, because edits change the card's copy between the
        // checks.
        auto aylar = [&] { return mc::ucret_ayari(*mc::kayit(d->veri, K), BU_YIL).aylar; };
        QCOMPARE(int(aylar().size()), 1);
        d->ucret_kutusu->setText(QStringLiteral("5000"));
        // setText() does not emit editingFinished, so the signal that leaving the box would send
        // is emitted by hand.
        Q_EMIT d->ucret_kutusu->editingFinished();
        // "5000" and "5.000" are the same amount. The comparison is by value, so a different
        // spelling does not drop the special amount of month 2.
        QCOMPARE(int(aylar().size()), 1);
        d->ucret_kutusu->setText(QStringLiteral("6.000"));
        Q_EMIT d->ucret_kutusu->editingFinished();
        QVERIFY(aylar().empty());
        QCOMPARE(mc::ucret_ayari(*mc::kayit(d->veri, K), BU_YIL).aylik, 6000.0);
        QVERIFY(d->degisti_mi());

        // Row 3 is April, stored under month 4. The checks on the font wait, so they also hold if
        // the table is refilled only once events run.
        d->ay_tablosu->item(3, 1)->setText(QStringLiteral("7.250"));
        QTRY_VERIFY(d->ay_tablosu->item(3, 1)->font().bold());
        QCOMPARE(aylar().at(4), 7250.0);
        QCOMPARE(d->ay_tablosu->item(3, 1)->toolTip(), QStringLiteral("Bu aya özel tutar"));
        // Typing the general fee of 6.000 into the cell removes the special amount instead of
        // storing an equal one.
        d->ay_tablosu->item(3, 1)->setText(QStringLiteral("6.000"));
        QTRY_VERIFY(!d->ay_tablosu->item(3, 1)->font().bold());
        QVERIFY(aylar().empty());
        // A text that is no number and a negative amount end alike: the cell shows the fee again
        // and the error names the month of row 0.
        for (const QString& kotu : {QStringLiteral("abc"), QStringLiteral("-5")}) {
            d->ay_tablosu->item(0, 1)->setText(kotu);
            QTRY_COMPARE(d->ay_tablosu->item(0, 1)->text(), QStringLiteral("6.000,00"));
            QCOMPARE(d->hata_etiketi->text(), QStringLiteral("Ocak ayının ücreti okunamadı."));
            QVERIFY(d->hata_etiketi->isVisibleTo(d.get()));
        }
        d->ucret_kutusu->setText(QStringLiteral("beş bin"));
        Q_EMIT d->ucret_kutusu->editingFinished();
        QCOMPARE(d->hata_etiketi->text(), QStringLiteral("Tutar anlaşılamadı: beş bin"));
        // The sentence stands in two places, the card's error line and the mark on the box itself.
        QCOMPARE(arayuz::yazilan_alan::sorunu(d->ucret_kutusu), QStringLiteral("Tutar anlaşılamadı: beş bin"));
        // Summary and identity line follow the figures.
        d->ucret_kutusu->setText(QStringLiteral("6.000"));
        Q_EMIT d->ucret_kutusu->editingFinished();
        QVERIFY(d->ozet_etiketi->text().startsWith(QStringLiteral("Devir 0,00 TL  +  ")));
        QVERIFY(d->kimlik_etiketi->text().startsWith(QStringLiteral("VKN/TCKN %1 · %2 yılı · ").arg(K).arg(BU_YIL)));
        // The opening balance.
        d->acilis_kutusu->setText(QStringLiteral("1.500"));
        Q_EMIT d->acilis_kutusu->editingFinished();
        // The opening balance is stored with its year and as a number: "1.500" is read as 1500.0,
        // the dot being a thousands separator.
        QCOMPARE(j((*mc::kayit(d->veri, K))["acilis"]), QStringLiteral(R"({"yil":%1,"tutar":1500.0})").arg(BU_YIL));
    }

    // "Ödeme Kartı" brought forward writes the fee of the year, so the close asks.
    void odeme_karti_sekmesi() {
        Json veri = depo();
        // Only last year has a fee, so this year's is inherited until something writes it.
        mc::ucret_yaz(veri, K, BU_YIL - 1, QStringLiteral("5.000"));
        auto d = kart(veri);
        QVERIFY(!d->degisti_mi());
        d->sekmeler->setCurrentIndex(CariKartDiyalogu::ODEME);
        // Bringing the tab forward is enough to make the inherited fee an entry of the year. The
        // user has typed nothing and the card still counts as changed.
        QVERIFY(!mc::ucret_ayari(*mc::kayit(d->veri, K), BU_YIL).devreden);
        QVERIFY(d->degisti_mi());
        // The answer is registered first, because reject() opens the question and does not return
        // before it is closed.
        auto k = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        d->reject();
        QVERIFY(k->goruldu);
        QCOMPARE(k->baslik, QStringLiteral("Değişiklikler kaydedilmedi"));
        QCOMPARE(k->metin, QStringLiteral("Kartta kaydedilmemiş değişiklik var."));
        QCOMPARE(k->dugmeler, (QStringList{"Kaydet", "Kaydetmeden Kapat", "Vazgeç"}));
        QCOMPARE(k->varsayilan, QStringLiteral("Kaydet"));
        // Escape leads back to the card, so closing the question by accident loses nothing.
        QCOMPARE(k->kacis, QStringLiteral("Vazgeç"));
        QCOMPARE(d->result(), int(QDialog::Rejected));  // still open: never finished
        k = kutuyu_yanitla::dugme(QStringLiteral("Kaydetmeden Kapat"));
        // The result reads Rejected both for an open card and for one closed without saving. The
        // finished signal is what tells the two apart.
        QSignalSpy bitti(d.get(), &QDialog::finished);
        d->reject();
        QCOMPARE(bitti.count(), 1);
        QCOMPARE(d->result(), int(QDialog::Rejected));
    }

    // Collections through the dialog: one row per kind, an unreadable box refused beside the
    // others, refusals in the dialog, edits moving the card's year, and the undo of the last
    // deletion.
    void tahsilatlar() {
        Json veri = depo();
        mc::ucret_yaz(veri, K, BU_YIL, QStringLiteral("1.000"));
        auto d = kart(veri);
        QString hata, toplam;
        // The third box is unreadable. The total shown is 500 + 250 = 750, so that box adds
        // nothing to it, but the save is refused as a whole.
        auto k = tahsilat_yanitla(QStringLiteral("%1-02-10").arg(BU_YIL),
                                  {{"nakit", "500"}, {"kredi_karti", "250"}, {"havale", "abc"}}, QStringLiteral("Şubat"), &hata,
                                  &toplam);
        d->tahsilat_ekle_sor();
        QVERIFY(k->goruldu);
        QCOMPARE(toplam, QStringLiteral("Toplam tahsilat: 750,00 TL"));
        QCOMPARE(hata, QStringLiteral("Tutar anlaşılamadı: abc"));
        // The two readable amounts were not added either: a collection goes in completely or not
        // at all.
        QCOMPARE(d->tahsilat_tablosu->rowCount(), 0);
        k = tahsilat_yanitla(QStringLiteral("%1-02-10").arg(BU_YIL), {{"nakit", "500"}, {"kredi_karti", "250"}},
                             QStringLiteral("Şubat"), &hata, &toplam);
        d->tahsilat_ekle_sor();
        QVERIFY(k->goruldu);
        QCOMPARE(k->baslik, QStringLiteral("Tahsilat — KARTAL OTOMOTİV LTD"));
        QCOMPARE(toplam, QStringLiteral("Toplam tahsilat: 750,00 TL"));
        QCOMPARE(hata, QString());
        // One dialog with two filled kinds gives two rows, which share the date and the
        // description.
        QCOMPARE(d->tahsilat_tablosu->rowCount(), 2);
        QCOMPARE(d->tahsilat_tablosu->item(0, 0)->text(), QStringLiteral("10.02.%1").arg(BU_YIL));
        QCOMPARE(d->tahsilat_tablosu->item(1, 0)->text(), d->tahsilat_tablosu->item(0, 0)->text());
        QCOMPARE(d->tahsilat_tablosu->item(0, 3)->text(), QStringLiteral("Şubat"));
        QCOMPARE(d->tahsilat_tablosu->item(1, 3)->text(), QStringLiteral("Şubat"));
        QStringList turler{d->tahsilat_tablosu->item(0, 1)->text(), d->tahsilat_tablosu->item(1, 1)->text()};
        // Both rows carry the same date, so the test sorts the kinds instead of relying on their
        // order.
        turler.sort();
        QCOMPARE(turler, (QStringList{"Kredi Kartı", "Nakit"}));

        // "-5": refused inside the dialog, nothing added.
        k = tahsilat_yanitla(QStringLiteral("%1-03-01").arg(BU_YIL), {{"nakit", "-5"}}, {}, &hata);
        d->tahsilat_ekle_sor();
        QCOMPARE(hata, QStringLiteral("Tahsilat tutarı eksi olamaz."));
        QCOMPARE(d->tahsilat_tablosu->rowCount(), 2);
        // The refusal belongs to the dialog; the card's own error line stays empty.
        QVERIFY(d->hata_etiketi->text().isEmpty());

        // Editing a collection into last year moves the card to that year.
        d->tahsilat_tablosu->selectRow(0);
        QVERIFY(d->dugme_tahsilat_duzenle->isEnabled());
        k = tahsilat_yanitla(QStringLiteral("%1-12-20").arg(BU_YIL - 1), {{"nakit", "100"}}, QStringLiteral("eski"));
        d->tahsilat_duzenle_sor();
        // The card follows the edited row to its new year; otherwise the row would vanish from the
        // table in front of the user.
        QCOMPARE(d->yil, BU_YIL - 1);
        QCOMPARE(d->yil_kutusu->currentData().toInt(), BU_YIL - 1);
        QCOMPARE(d->tahsilat_tablosu->rowCount(), 1);
        // Still two collections over all years, so the edit replaced the row and did not add one.
        QCOMPARE(mc::tahsilatlar(*mc::kayit(d->veri, K)).size(), 2);

        // Two deletions and the undo: only the second comes back.
        d->yil_kutusu->setCurrentIndex(d->yil_kutusu->findData(BU_YIL));
        QCOMPARE(d->tahsilat_tablosu->rowCount(), 1);
        // The description is kept to recognise the row after the undo: this one says "Şubat", the
        // one deleted first says "eski".
        const QString ikinci = d->tahsilat_tablosu->item(0, 3)->text();
        d->yil_kutusu->setCurrentIndex(d->yil_kutusu->findData(BU_YIL - 1));
        d->tahsilat_tablosu->selectRow(0);
        k = kutuyu_yanitla::dugme(QStringLiteral("Sil"));
        d->tahsilat_sil();
        QCOMPARE(k->baslik, QStringLiteral("Tahsilat silinsin mi?"));
        QCOMPARE(k->metin, QStringLiteral("1 tahsilat satırı silinecek. Kaydet'e basana dek '↶ Geri Al' ile dönebilirsiniz."));
        // The default button is the harmless one, so pressing Enter by reflex deletes nothing.
        QCOMPARE(k->varsayilan, QStringLiteral("Vazgeç"));
        d->yil_kutusu->setCurrentIndex(d->yil_kutusu->findData(BU_YIL));
        d->tahsilat_tablosu->selectRow(0);
        k = kutuyu_yanitla::dugme(QStringLiteral("Sil"));
        d->tahsilat_sil();
        // Both rows are gone from the working copy at once; the undo button is the way back until
        // the card is saved.
        QCOMPARE(mc::tahsilatlar(*mc::kayit(d->veri, K)).size(), 0);
        QVERIFY(d->dugme_geri_al->isVisibleTo(d.get()));
        d->geri_al();
        // The undo holds a single step. Once used, the button disappears and the first deletion
        // stays in force.
        QVERIFY(!d->dugme_geri_al->isVisibleTo(d.get()));
        const QList<Json> kalan = mc::tahsilatlar(*mc::kayit(d->veri, K));
        QCOMPARE(kalan.size(), 1);
        QCOMPARE(altyapi::qs(kalan[0]["aciklama"].get<std::string>()), ikinci);
        QCOMPARE(altyapi::qs(kalan[0]["tarih"].get<std::string>()).left(4), QString::number(BU_YIL));
    }

    // The dialog on its own: the existing row's kind and amount, the total at every keystroke,
    // a valid box beside an unreadable one.
    void tahsilat_diyalogu() {
        const Json mevcut{{"id", "a"}, {"tarih", "2025-04-03"}, {"tutar", 1250.5}, {"tur", "havale"}, {"aciklama", "Nisan"}};
        // No remaining debt is passed, so the label for it is not created and its pointer is null.
        TahsilatDiyalogu d(QStringLiteral("KARTAL"), std::nullopt, mevcut);
        QVERIFY(!d.kalan_etiketi);
        QCOMPARE(d.tarih_kutusu->text(), QStringLiteral("03.04.2025"));
        QVERIFY(d.tarih_kutusu->tarih() == QDate(2025, 4, 3));
        QCOMPARE(d.tutar_kutulari.at("havale")->text(), QStringLiteral("1.250,50"));
        QCOMPARE(d.aciklama_kutusu->text(), QStringLiteral("Nisan"));
        QCOMPARE(d.toplam_etiketi->text(), QStringLiteral("Toplam tahsilat: 1.250,50 TL"));
        // Real key events are sent so that the total has to follow the typing: 1.250,50 + 10 =
        // 1.260,50.
        QTest::keyClicks(d.tutar_kutulari.at("nakit"), "10");
        QCOMPARE(d.toplam_etiketi->text(), QStringLiteral("Toplam tahsilat: 1.260,50 TL"));
        // The existing kind and the newly typed one both count as filled, so saving this edit
        // would return two amounts.
        QCOMPARE(d.degerler().tutarlar.size(), 2);
        TahsilatDiyalogu e(QStringLiteral("KARTAL"), 300.0);
        QCOMPARE(e.kalan_etiketi->text(), QStringLiteral("Kalan borç: 300,00 TL"));
        // With nothing filled in, accept() refuses and the result keeps the value a QDialog starts
        // with, Rejected.
        e.accept();
        QCOMPARE(e.hata_etiketi->text(), QStringLiteral("En az bir tutar girin (nakit, kredi kartı, havale ya da diğer)."));
        QCOMPARE(e.result(), int(QDialog::Rejected));
    }

    // What is typed into the collection dialog is read strictly: a day the calendar lacks or an
    // amount with a slip keeps the dialog open with the sentence, the field marked.
    void tahsilat_yazimi_data() {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("sorun");  // empty: saved
        QTest::addColumn<QString>("iso");
        QTest::newRow("31 şubat") << "31.02.2026" << "100" << "31.02.2026 diye bir gün yok" << "";
        QTest::newRow("29 şubat artık olmayan") << "29.02.2027" << "100" << "29.02.2027 diye bir gün yok" << "";
        // 2028 is a leap year, so the day that is refused for 2027 is accepted here and returned
        // in ISO form.
        QTest::newRow("29 şubat artık yıl") << "29.02.2028" << "100" << "" << "2028-02-29";
        QTest::newRow("harfli tutar") << "03.04.2026" << "12abc" << "Tutar anlaşılamadı: 12abc" << "";
        QTest::newRow("iki virgül") << "03.04.2026" << "12,345,6" << "Tutar anlaşılamadı: 12,345,6" << "";
        QTest::newRow("binlik ve TL") << "3.4.2026" << "1.234,56 TL" << "" << "2026-04-03";
        // Both faults are reported together, one per line with the date first, so the user need
        // not save twice to learn of the second.
        QTest::newRow("ikisi birden") << "31.02.2026" << "12abc" << "31.02.2026 diye bir gün yok\nTutar anlaşılamadı: 12abc" << "";
    }
    void tahsilat_yazimi() {
        QFETCH(QString, tarih);
        QFETCH(QString, tutar);
        QFETCH(QString, sorun);
        QFETCH(QString, iso);
        TahsilatDiyalogu d(QStringLiteral("KARTAL"), 300.0);
        d.tarih_kutusu->setText(tarih);
        d.tutar_kutulari.at("nakit")->setText(tutar);
        // The slot is called directly on a dialog that was never shown, so no answering handler is
        // needed.
        d.accept();
        QCOMPARE(d.hata_etiketi->text(), sorun);
        QCOMPARE(d.result(), int(sorun.isEmpty() ? QDialog::Accepted : QDialog::Rejected));
        // The expected marks are derived from the sentence, which checks that a box is marked
        // exactly when its own text is at fault.
        const bool tarih_sorunlu = sorun.contains(QStringLiteral("diye bir gün yok"));
        QCOMPARE(arayuz::yazilan_alan::sorunu(d.tarih_kutusu).isEmpty(), !tarih_sorunlu);
        QCOMPARE(arayuz::yazilan_alan::sorunu(d.tutar_kutulari.at("nakit")).isEmpty(), !sorun.contains(QStringLiteral("Tutar")));
        if (sorun.isEmpty()) {
            const TahsilatDegerleri v = d.degerler();
            QCOMPARE(v.tarih, iso);
            QCOMPARE(v.tutarlar.size(), 1);
            // The returned amount is still text. Read again it must give the value of what was
            // typed, 1234.56 for "1.234,56 TL".
            QVERIFY(mc::tutar_coz(v.tutarlar[0].second) == altyapi::yazilan_tutar(tutar));
        }
    }

    // Saving stops at the first failing step on its tab; "Cari Kaydını Sil…" skips the question.
    // An amount box holding a slip refuses "Kaydet": the card stays open with the sentence beside
    // the box, and the working copy the page would store is byte for byte the one it opened with.
    void tutar_yanlisi_kaydettirmez_data() {
        QTest::addColumn<QString>("kutu");
        QTest::addColumn<QString>("metin");
        // Two boxes times four slips give eight rows. Among the slips, "1,234" has three digits
        // after the decimal comma and is refused rather than taken for a thousand.
        for (const char* k : {"acilis", "ucret"})
            for (const char* m : {"12abc", "1.2.3", "1,234", "12 TL 5"})
                QTest::addRow("%s %s", k, m) << QString::fromLatin1(k) << QString::fromUtf8(m);
    }
    void tutar_yanlisi_kaydettirmez() {
        QFETCH(QString, kutu);
        QFETCH(QString, metin);
        Json veri = depo();
        mc::ucret_yaz(veri, K, BU_YIL, QStringLiteral("5.000"));
        mc::acilis_yaz(veri, K, BU_YIL, 1500.0, QStringLiteral("KARTAL OTOMOTİV LTD"));
        auto d = kart(veri);
        // Taken after the card has opened and not from veri, because opening may itself complete
        // the record.
        const std::string once = d->veri.dump();
        QLineEdit* alan = kutu == QLatin1String("acilis") ? d->acilis_kutusu : d->ucret_kutusu;
        alan->setText(metin);
        Q_EMIT alan->editingFinished();
        const QString cumle = QStringLiteral("Tutar anlaşılamadı: %1").arg(metin);
        QCOMPARE(d->hata_etiketi->text(), cumle);
        // Saving must refuse even though the fault was already reported when the box was left, and
        // it has to turn to the tab that holds the box.
        QVERIFY(!d->kaydet());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(d->sekmeler->currentIndex(), int(CariKartDiyalogu::UCRET));
        QCOMPARE(d->hata_etiketi->text(), cumle);
        QVERIFY(d->hata_etiketi->isVisibleTo(d.get()));
        QCOMPARE(arayuz::yazilan_alan::sorunu(alan), cumle);
        QCOMPARE(d->veri.dump(), once);
        // Written again as an amount, the card saves it.
        alan->setText(QStringLiteral("2.000,50"));
        // No editingFinished is emitted after this setText(), so kaydet() has to read the box
        // itself. If it relied on the signal, the new amount would be missing from the copy.
        QVERIFY(d->kaydet());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        if (kutu == QLatin1String("acilis"))
            QCOMPARE(j((*mc::kayit(d->veri, K))["acilis"]), QStringLiteral(R"({"yil":%1,"tutar":2000.5})").arg(BU_YIL));
        else
            QCOMPARE(mc::ucret_ayari(*mc::kayit(d->veri, K), BU_YIL).aylik, 2000.5);
    }

    // Walks one card through two refused saves to a good one, then checks that asking for the
    // record's deletion closes a second card at once.
    void kaydetme_ve_kapatma() {
        auto d = kart(depo());
        qobject_cast<QLineEdit*>(d->bilgi_kutulari.at("eposta"))->setText(QStringLiteral("yanlis@adres"));
        QVERIFY(d->degisti_mi());
        auto k = kutuyu_yanitla::dugme(QStringLiteral("Kaydet"));
        // Closing leads to the question, "Kaydet" leads to a save, and the save fails on the
        // address. The card must then stay open on the tab with the fault.
        d->reject();
        QVERIFY(k->goruldu);
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(d->sekmeler->currentIndex(), int(CariKartDiyalogu::BILGI));
        QCOMPARE(d->hata_etiketi->text(), QStringLiteral("E-posta adresi geçerli görünmüyor: yanlis@adres"));
        qobject_cast<QLineEdit*>(d->bilgi_kutulari.at("eposta"))->setText(QStringLiteral("bilgi@kartal.com.tr"));
        // The surrounding blanks are there to be trimmed; the saved record is expected to hold
        // only "not".
        qobject_cast<QPlainTextEdit*>(d->bilgi_kutulari.at("aciklama"))->setPlainText(QStringLiteral("  not  "));

        // A refused password save turns to the passwords tab.
        d->sifre->diger_ekle();
        // An extra password without its name is refused by the passwords tab, and the card repeats
        // the reason after its own opening words.
        d->sifre->diger_kutulari[0].second.at("parola")->kutu->setText(QStringLiteral("gizli"));
        QVERIFY(!d->kaydet());
        QCOMPARE(d->sekmeler->currentIndex(), int(CariKartDiyalogu::SIFRE));
        QCOMPARE(d->hata_etiketi->text(), QStringLiteral("Şifreler kaydedilemedi: 1. ek şifrede 'Ne için' boş."));
        d->sifre->diger_kutulari[0].second.at("ad")->kutu->setText(QStringLiteral("Banka"));
        QVERIFY(d->kaydet());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(mc::bilgiler(*mc::kayit(d->veri, K)).at("aciklama"), QStringLiteral("not"));
        // The vault key is made of the client's number and the index of the extra password, 0 for
        // the first one.
        QVERIFY(kasa_->kayitlar().count(QStringLiteral("cari_1234567890_diger_0")));

        auto e = kart(depo());
        // The card is changed on purpose, so that an ordinary close would have asked.
        qobject_cast<QLineEdit*>(e->bilgi_kutulari.at("telefon"))->setText(QStringLiteral("0212"));
        QSignalSpy bitti(e.get(), &QDialog::finished);
        const qsizetype once = kutuyu_yanitla::yanitsizlar().size();
        QTest::mouseClick(e->dugme_cari_sil, Qt::LeftButton);
        // The request is passed on as a flag beside a Rejected result. A caller that looks only at
        // the result would take it for a plain cancel.
        QVERIFY(e->sil_istendi);
        QCOMPARE(bitti.count(), 1);
        QCOMPARE(e->result(), int(QDialog::Rejected));
        // The count of unanswered boxes has not grown, so no question came up despite the changed
        // phone number.
        QCOMPARE(kutuyu_yanitla::yanitsizlar().size(), once);
    }

    // The book type follows the program's company unless another one is chosen.
    void defter() {
        // The last argument is the book type of the program's company, which applies as long as
        // the client's record names none.
        auto d = std::make_unique<CariKartDiyalogu>(depo(), K, QStringLiteral("KARTAL"), BU_YIL, nullptr, 0, klasor_,
                                                    QStringLiteral("ABC"), Json::object(), QString(), QStringLiteral("isletme"));
        QCOMPARE(d->mali->defter, QStringLiteral("isletme"));
        d->mali->defter_kutusu->setCurrentIndex(d->mali->defter_kutusu->findData("bilanco"));
        QCOMPARE(altyapi::qs((*mc::kayit(d->veri, K))["defter"].get<std::string>()), QStringLiteral("bilanco"));
        QVERIFY(d->degisti_mi());
        d->mali->defter_kutusu->setCurrentIndex(d->mali->defter_kutusu->findData("isletme"));
        // Choosing the company's own type removes the key instead of storing an equal value. The
        // record is then the same as at opening, and the card is unchanged again.
        QVERIFY(!mc::kayit(d->veri, K)->contains("defter"));
        QVERIFY(!d->degisti_mi());
    }

    // The files tab: type prefixes, downloads named after the folder, sizes, drops, the safety
    // copy of a delete, and the folder name kept by a card closed without saving.
    void dosyalar() {
        auto d = kart(depo(), 2);
        // 1536 bytes are 1,5 KB and are shown rounded up as 2 KB further down; the 5 MB picture is
        // 5 × 1024 = 5.120 KB.
        const QString levha = kaynak("levha.pdf", QByteArray(1536, 'x'));
        d->tur_kutusu->setCurrentText(QStringLiteral("Vergi Levhası"));
        d->dosya_ekle({levha});
        // The same source a second time must not overwrite the first copy; it becomes "levha (2)".
        d->dosya_ekle({levha});
        // The name already begins with the chosen type, so the prefix is not put in front twice.
        d->dosya_ekle({kaynak("Vergi Levhası - eski.pdf")});
        // The type "Diğer" adds no prefix, which is why the table later shows a dash as the type
        // of this file.
        d->dosya_ekle({kaynak("kimlik.png", QByteArray(5 * 1024 * 1024, 'x'))}, QStringLiteral("Diğer"));
        QCOMPARE(QDir(klasor_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
                 (QStringList{"kimlik.png", "Vergi Levhası - eski.pdf", "Vergi Levhası - levha (2).pdf",
                              "Vergi Levhası - levha.pdf"}));
        // The note speaks of the last addition only, not of the four together.
        QCOMPARE(d->dosya_notu->text(), QStringLiteral("✔ 1 dosya eklendi."));
        QCOMPARE(d->sekmeler->tabText(CariKartDiyalogu::DOSYA), QStringLiteral("Dosyalar (4)"));
        QCOMPARE(d->dugme_dosya_tumu->text(), QStringLiteral("Tümünü İndir (4)"));
        QCOMPARE(d->belge_tablosu->item(0, 1)->text(), QStringLiteral("—"));
        QCOMPARE(d->belge_tablosu->item(0, 3)->text(), QStringLiteral("5.120 KB"));
        QCOMPARE(d->belge_tablosu->item(3, 3)->text(), QStringLiteral("2 KB"));
        QCOMPARE(d->klasor_etiketi->tamMetin(), QStringLiteral("Klasör: %1").arg(QDir::toNativeSeparators(klasor_)));
        // The folder name was marked in the record and in the baseline: no change by itself.
        QCOMPARE(altyapi::qs((*mc::kayit(d->veri, K))["klasor"].get<std::string>()), QStringLiteral("ABC"));
        QVERIFY(!d->degisti_mi());

        // Downloads: the folder's name in front, a second press " (2)", a name beginning with it
        // kept.
        const QString bir = d->dosya_indir(QDir(klasor_).filePath("Vergi Levhası - levha.pdf"));
        const QString iki = d->dosya_indir(QDir(klasor_).filePath("Vergi Levhası - levha.pdf"));
        QCOMPARE(QFileInfo(bir).fileName(), QStringLiteral("ABC - Vergi Levhası - levha.pdf"));
        QCOMPARE(QFileInfo(iki).fileName(), QStringLiteral("ABC - Vergi Levhası - levha (2).pdf"));
        QCOMPARE(d->dosya_notu->text(), QStringLiteral("✔ İndirilenler'e indi → %1").arg(QDir::toNativeSeparators(iki)));
        // The folder's name is recognised at the start without regard to case, so "abc - " is not
        // given another "ABC - ".
        QCOMPARE(d->indirme_adi(QStringLiteral("abc - sözleşme.pdf")), QStringLiteral("abc - sözleşme.pdf"));

        // Drops: a folder is named as not found, a web link ignored, three files added.
        const QString klasor_kaynak = kok_->yol("gelen/klasor");
        QDir().mkpath(klasor_kaynak);
        // The events hold only a pointer to this object, so it has to outlive both of them.
        QMimeData veri;
        veri.setUrls({QUrl::fromLocalFile(klasor_kaynak), QUrl(QStringLiteral("https://ornek.com.tr/a.pdf")),
                      QUrl::fromLocalFile(kaynak("1.pdf")), QUrl::fromLocalFile(kaynak("2.pdf")),
                      QUrl::fromLocalFile(kaynak("3.pdf"))});
        d->tur_kutusu->setCurrentText(QStringLiteral("Sözleşme"));
        QDragEnterEvent gir(QPoint(5, 5), Qt::CopyAction, &veri, Qt::LeftButton, Qt::NoModifier);
        // Item views receive drag and drop on their viewport, so the events go there and not to
        // the table itself.
        QApplication::sendEvent(d->belge_tablosu->viewport(), &gir);
        QVERIFY(gir.isAccepted());
        QDropEvent birak(QPointF(5, 5), Qt::CopyAction, &veri, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d->belge_tablosu->viewport(), &birak);
        // Five addresses were dropped: three files are added, the folder is named in the warning
        // and the web link is left out. The count goes from 4 to 7.
        QVERIFY(d->dosya_notu->text().startsWith(QStringLiteral("✔ 3 dosya eklendi.  ⚠ ")));
        QVERIFY(d->dosya_notu->text().contains(QStringLiteral("Dosya bulunamadı: %1").arg(QDir::toNativeSeparators(klasor_kaynak))));
        QCOMPARE(d->sekmeler->tabText(CariKartDiyalogu::DOSYA), QStringLiteral("Dosyalar (7)"));
        QVERIFY(QFileInfo::exists(QDir(klasor_).filePath("Sözleşme - 2.pdf")));

        // A delete asks and takes a safety copy first.
        d->belge_tablosu->selectRow(0);
        // The path is read before the deletion, as the selected row is gone afterwards.
        const QString silinecek = d->secili_belge();
        auto k = kutuyu_yanitla::dugme(QStringLiteral("Sil"));
        QVERIFY(d->dosya_sil());
        QCOMPARE(k->baslik, QStringLiteral("Dosya silinsin mi?"));
        QCOMPARE(k->metin, QStringLiteral("%1 silinecek. Bu işlem geri alınamaz (güvenlik kopyası %2 altına "
                                          "alınır).")
                               .arg(QFileInfo(silinecek).fileName(),
                                    QDir::toNativeSeparators(QStringLiteral("Yedekler/Silinenler"))));
        QVERIFY(!QFileInfo::exists(silinecek));
        // Exactly one zip, so one deletion makes one safety copy.
        QCOMPARE(QDir(cekirdek::temizlik::SILINEN_DIZINI()).entryList({"musteri_belgesi_*.zip"}, QDir::Files).size(), 1);
        QCOMPARE(d->dosya_notu->text(), QStringLiteral("✔ Dosya silindi."));

        // "Kaydetmeden Kapat": the files stay and the record keeps the folder name.
        qobject_cast<QLineEdit*>(d->bilgi_kutulari.at("telefon"))->setText(QStringLiteral("0212"));
        k = kutuyu_yanitla::dugme(QStringLiteral("Kaydetmeden Kapat"));
        d->reject();
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(altyapi::qs(d->f()["klasor"].get<std::string>()), QStringLiteral("ABC"));
        // Seven files less the deleted one. Closing without saving takes back neither the
        // additions nor the deletion.
        QCOMPARE(QDir(klasor_).entryList(QDir::Files).size(), 6);

        // Without a folder nothing is listed.
        auto e = std::make_unique<CariKartDiyalogu>(depo(), K, QStringLiteral("KARTAL"), BU_YIL);
        QCOMPARE(e->klasor_etiketi->tamMetin(), QStringLiteral("Klasör belirlenemedi."));
    }

    // Short names reach the disk at once and never count as a change.
    void kisa_ad() {
        auto d = kart(depo());
        QStringList cagrilar;
        // Stands in for the code that stores the name; returning true reports success. It notes
        // who was named and with which text.
        d->ad_kancasi = [&](const QString& kim, const QString& kisa, const QString&) {
            cagrilar << kim + QLatin1Char('=') + kisa;
            return true;
        };
        mc::belge_adi_yaz(d->veri, K, QStringLiteral("  KARTAL   OTO "));
        QVERIFY(d->ad_kalici(K, QStringLiteral("  KARTAL   OTO "), QStringLiteral("KARTAL OTOMOTİV LTD")));
        // Once the name is stored, ad_kalici() has to bring the comparison state up to date as
        // well. Otherwise the card would ask about something already saved.
        QVERIFY(!d->degisti_mi());
        mc::belge_adi_yaz(d->veri, B, QStringLiteral("BAŞKA"));
        // In between, before ad_kalici() has run, the name in the copy alone does count as a
        // change.
        QVERIFY(d->degisti_mi());
        QVERIFY(d->ad_kalici(B, QStringLiteral("BAŞKA"), QStringLiteral("BAŞKA AŞ")));
        QVERIFY(!d->degisti_mi());
        // The hook receives the text as it was typed, blanks included.
        QCOMPARE(cagrilar, (QStringList{K + "=  KARTAL   OTO ", B + "=BAŞKA"}));
    }

    void goruntuler() {
        Json veri = depo();
        // The figures are chosen to fill every part of the first tab: a fee, a month with its own
        // amount and, below, one collection.
        mc::ucret_yaz(veri, K, BU_YIL, QStringLiteral("5.000"), 1, {{3, QStringLiteral("6.000")}});
        mc::tahsilat_ekle(veri, K, QStringLiteral("%1-01-15").arg(BU_YIL), {{"havale", "5000"}}, QStringLiteral("Ocak ücreti"));
        mc::bilgi_yaz(veri, K, {{"yetkili", "Ayşe Kartal"}, {"adres", "Organize Sanayi Bölgesi 5. Cadde No: 12 Gebze / Kocaeli"}});
        dosya_yaz(QDir(klasor_).filePath("Vergi Levhası - 2025 - KURUMLAR VERGİSİ - ABC123.pdf"), "x");
        dosya_yaz(QDir(klasor_).filePath("İmza Sirküleri - sirküler.pdf"), "x");
        dosya_yaz(QDir(klasor_).filePath("sözleşme.docx"), "x");
        auto d = kart(veri);
        d->resize(860, 780);
        d->show();
        // Sizes are only final once the window is really laid out, and the height check at the end
        // depends on them.
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QCOMPARE(d->sekmeler->tabText(CariKartDiyalogu::DOSYA), QStringLiteral("Dosyalar (3)"));
        // One picture name per tab, in tab order. A new or moved tab needs its name at the same
        // place here.
        const QStringList adlar{"ucret", "odeme", "bilgi", "dosya", "mali", "sifre", "sorgu"};
        for (int i = 0; i < d->sekmeler->count(); ++i) {
            d->sekmeler->setCurrentIndex(i);
            QApplication::processEvents();
            // The payment tab's fee notes wrap in the card's width without overlapping.
            if (i == CariKartDiyalogu::ODEME) QTRY_COMPARE(ucret_yerlesimi(*d->odeme), QString());
            ekran_goruntusu(d.get(), QStringLiteral("cari_kart_") + adlar[i]);
        }
        // The fee summary line is not cut: its label is as wide as the tab allows and wraps.
        d->sekmeler->setCurrentIndex(0);
        QVERIFY(d->ozet_etiketi->wordWrap());
        // For a wrapping label the needed height depends on the width it was given. Less height
        // than that would cut off the last line.
        QVERIFY(d->ozet_etiketi->height() >= d->ozet_etiketi->heightForWidth(d->ozet_etiketi->width()));
        // Hiding does not go through reject(), so no question about changes can come up here.
        d->hide();
    }
};

// Creates the QApplication that the widgets and the style sheet need, then runs the private slots
// in the order they are declared.
QTEST_MAIN(TstCariKart)
#include "tst_cari_kart.moc"
