// The payment card over a pool and a store on a fixed day, driven offscreen: the default period,
// other payments, fee and SSK edits, the group card and its fee mode, the accrual downloads, the
// closing question and the tab form; and the payment notice it sends: identity line, empty
// card, excluded fees, group sections, the payment line, file names, escaping, the image and
// the clipboard text.
#include "Altyapi/para.h"
#include "Arayuz/cari/cari_cikti.h"
#include "Arayuz/cari/diyalog_cari_odeme.h"
#include "Arayuz/cari/diyalog_odeme_onizle.h"
#include "Arayuz/cari/odeme_bildirimi.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/yazilan_alan.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "dosya_yardim.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"
#include "ucret_yerlesimi.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextDocument>
#include <QtTest>

using namespace arayuz::cari;
namespace mc = cekirdek::musteri_cari;
using altyapi::Json;

namespace {

// The length of the identity matters: A, B and C have ten digits and get a "VKN" line in the
// notice, KISI has eleven and gets none. GUN is passed to the dialogs as today, so periods, fees
// and stamps do not move with the clock.
const QString A = QStringLiteral("1234567890");
const QString B = QStringLiteral("5555555555");
const QString C = QStringLiteral("6666666666");
const QString KISI = QStringLiteral("12345678901");
const QDate GUN(2026, 9, 15);

// One declaration of August 2026 whose accrual has been read. A card opened on 2026/8 sees these
// records and one opened on 2026/9 sees none. The "dosyalar" key is added only for a non-empty
// name, which is how a record with no file to download is made.
Json kayit(const QString& kimlik, const QString& tur, double toplam, const QString& vade, const QString& dosya = {}) {
    Json r{{"kimlik", kimlik.toStdString()}, {"tur", tur.toStdString()}, {"yil", 2026}, {"ay", 8},
           {"velon", {{"tahakkukOid", "t1"}}},
           {"tahakkuk", {{"okundu", true}, {"toplam", toplam}, {"vade", vade.toStdString()}}}};
    if (!dosya.isEmpty()) r["dosyalar"] = {{"tahakkuk", dosya.toStdString()}};
    return r;
}

// For August, A owes 1000 + 300 = 1300 and B owes 400 + 250 = 650, while C and KISI have no
// declarations. The earliest due date is 26 September, from the KDV1 records; the SGK ones fall on
// the 30th. Only record 1 names an accrual file.
Json havuz() {
    Json h = Json::parse(R"({"kayitlar": {}, "musteriler": {
        "1234567890": {"ad": "KARTAL OTOMOTİV LTD"}, "5555555555": {"ad": "DENİZ GIDA AŞ"},
        "6666666666": {"ad": "ATLAS TEKSTİL"}, "12345678901": {"ad": "Ali Veli"}}})");
    h["kayitlar"]["1"] = kayit(A, "KDV1", 1000, "2026-09-26", QStringLiteral("kdv_tahakkuk.pdf"));
    h["kayitlar"]["2"] = kayit(A, "SGK", 300, "2026-09-30");
    h["kayitlar"]["3"] = kayit(B, "SGK", 400, "2026-09-30");
    h["kayitlar"]["4"] = kayit(B, "KDV1", 250, "2026-09-26");
    return h;
}

// A has a fee of 1000 and one receipt of 2500, B has a fee of 500. C gets nothing here, so tests
// can use it as the member without entries.
Json depo() {
    Json veri{{"firmalar", Json::object()}};
    mc::ucret_yaz(veri, A, 2026, 1000);
    mc::tahsilat_ekle(veri, A, "2026-02-01", {{"havale", "2500"}});
    mc::ucret_yaz(veri, B, 2026, 500);
    return veri;
}

// Reads the notice as a viewer would: tags disappear and entities are decoded. This also checks
// the escaping, since an unescaped "<OTO>" would be taken for a tag and be missing from the text.
QString duz(const QString& html) {
    QTextDocument d;
    d.setHtml(html);
    return d.toPlainText();
}

// setText() does not emit editingFinished, which Qt sends on Enter or loss of focus. The dialog
// stores a value on that signal, so it is emitted by hand.
void bitir(QLineEdit* k, const QString& metin) {
    k->setText(metin);
    Q_EMIT k->editingFinished();
}

// The record must exist, because the pointer is dereferenced unchecked. The checks call this again
// after each edit and keep no reference across a change of the store.
const Json& rec(OdemeKartiDiyalogu& d, const QString& k) { return *mc::kayit(d.veri(), k); }

} // namespace

// Each test declares its store before the dialog, so the store outlives it. That matters in the
// tab form, which writes straight into the caller's data; the window form edits its own copy, and
// its result is read through d.veri().
class TstDiyalogCariOdeme : public QObject {
    Q_OBJECT

    GeciciKok* kok_ = nullptr;
    // The folder the dialogs search for accrual files. init() creates it empty under the temporary
    // root, and only tahakkuklar() puts a file in it.
    QString klasor_;

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    void init() {
        kok_ = new GeciciKok;
        cekirdek::ayarlar::uygula();
        klasor_ = kok_->yol(QStringLiteral("Beyannameler"));
        QDir().mkpath(klasor_);
    }
    void cleanup() {
        delete kok_;
        kok_ = nullptr;
    }

    void ocak_ve_diger_odemeler() {
        Json veri = depo();
        OdemeKartiDiyalogu d(havuz(), veri, A, QStringLiteral("KARTAL OTOMOTİV LTD"), klasor_, nullptr, std::nullopt, false,
                             QDate(2027, 1, 10));
        QCOMPARE(d.windowTitle(), QStringLiteral("Ödeme Kartı — KARTAL OTOMOTİV LTD"));
        // With no period given, the card opens on the month before the day passed in. From 10
        // January 2027 that must cross the year, to December 2026.
        QCOMPARE(d.yil(), 2026);
        QCOMPARE(d.ay(), 12);
        QCOMPARE(d.yil_kutusu->count(), 6);
        // The list of years starts from the day's year, not from the period's.
        QCOMPARE(d.yil_kutusu->itemText(0), QStringLiteral("2027"));
        QVERIFY(d.ucret_satirlari.at("gecmis").aciklama->text().startsWith(QStringLiteral("önceki yıldan devir · hesaplanan ")));
        // The current fee belongs to the month of the day, January 2027, although the period is
        // December 2026. Cutting at the first " · " compares the month label alone and leaves out
        // what follows it.
        QCOMPARE(d.ucret_satirlari.at("cari").aciklama->text().section(QStringLiteral(" · "), 0, 0),
                 QStringLiteral("Ocak 2027 (içinde bulunulan ay)"));
        // A period without other payments: one "Bağ-Kur" row with no amount; saving stores none.
        QCOMPARE(d.diger_tablo->rowCount(), 1);
        QCOMPARE(d.diger_tablo->item(0, 0)->text(), QStringLiteral("Bağ-Kur"));
        QCOMPARE(d.diger_tablo->item(0, 1)->text(), QString());
        d.dugme_kaydet->click();
        // accept() sets the result and hides the window, but the object lives on, so the test can
        // go on editing the same card.
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(mc::diger_odemeler(rec(d, A), 2026, 12).isEmpty());
        // The caller's data is untouched in window form.
        QVERIFY(!veri["firmalar"][A.toStdString()].contains("odeme"));

        // Typing an amount stores the row; a bad amount is refused with its sentence.
        d.diger_tablo->item(0, 1)->setText(QStringLiteral("1.250,50"));
        QCOMPARE(mc::diger_odemeler(rec(d, A), 2026, 12).size(), 1);
        QCOMPARE(mc::diger_odemeler(rec(d, A), 2026, 12)[0].tutar, 1250.5);
        QCOMPARE(d.diger_toplami->text(), QStringLiteral("Diğer ödemeler toplamı:  1.250,50 TL"));
        QCOMPARE(d.degisen_kimlikler(), QStringList{A});
        d.diger_tablo->item(0, 1)->setText(QStringLiteral("abc"));
        QVERIFY(!d.not_etiketi->text().isEmpty());
        // The refused text does not reach the store; the last good amount is still there.
        QCOMPARE(mc::diger_odemeler(rec(d, A), 2026, 12)[0].tutar, 1250.5);
        // "Satırı Sil" writes the rest.
        d.diger_tablo->setCurrentCell(0, 0);
        d.dugme_satir_sil->click();
        QVERIFY(mc::diger_odemeler(rec(d, A), 2026, 12).isEmpty());
    }

    void ucret() {
        Json veri = depo();
        OdemeKartiDiyalogu d(havuz(), veri, A, QStringLiteral("KARTAL OTOMOTİV LTD"), klasor_, nullptr,
                             std::pair(2026, 8), false, GUN);
        // The reference is kept through the whole test, so the fee row's widgets have to survive
        // every refresh. The SSK boxes are different and are fetched again after each edit.
        const auto& cari = d.ucret_satirlari.at("cari");
        QCOMPARE(d.kart().hesaplanan_cari, 1000.0);
        QCOMPARE(cari.kutu->text(), QStringLiteral("1.000,00"));
        // The dialog has not been shown yet, and isVisible() would be false for every child.
        // isVisibleTo() tells whether the button would appear with the window.
        QVERIFY(!cari.don->isVisibleTo(&d));
        // A changed fee: stored, marked, "Hesaplanana Dön" shown.
        bitir(cari.kutu, QStringLiteral("750"));
        // The stored fee is optional: a value means typed by hand, and nullopt means the computed
        // fee applies.
        QCOMPARE(mc::odeme_ayari(rec(d, A), 2026, 8).cari, std::optional<double>(750.0));
        QVERIFY(cari.aciklama->text().endsWith(QStringLiteral(" · ELLE DEĞİŞTİRİLDİ")));
        QVERIFY(cari.don->isVisibleTo(&d));
        QCOMPARE(d.ucret_toplami->text(), QStringLiteral("Muhasebe ücreti toplamı:  %1 TL").arg(arayuz::bicim::para(d.kart().muhasebe_toplam)));
        // The computed fee typed back stores nothing and hides the button.
        bitir(cari.kutu, QStringLiteral("1.000"));
        QCOMPARE(mc::odeme_ayari(rec(d, A), 2026, 8).cari, std::nullopt);
        QVERIFY(!cari.don->isVisibleTo(&d));
        // An override is stored first, so that the button has something to undo.
        bitir(cari.kutu, QStringLiteral("10"));
        cari.don->click();
        QCOMPARE(mc::odeme_ayari(rec(d, A), 2026, 8).cari, std::nullopt);
        QCOMPARE(cari.kutu->text(), QStringLiteral("1.000,00"));
        // Unreadable text stores nothing.
        bitir(cari.kutu, QStringLiteral("on bin"));
        QCOMPARE(d.not_etiketi->text(), QStringLiteral("Tutar anlaşılamadı: on bin"));
        // The refusal is shown twice, in the card's note and on the field itself, and the text is
        // quoted so that the user sees what was not understood.
        QCOMPARE(arayuz::yazilan_alan::sorunu(cari.kutu), QStringLiteral("Tutar anlaşılamadı: on bin"));
        QCOMPARE(mc::odeme_ayari(rec(d, A), 2026, 8).cari, std::nullopt);
        // A readable amount is put back so that the refused text does not carry over into the
        // steps below.
        bitir(cari.kutu, QStringLiteral("1.000,00"));
        // The tick leaves the row out.
        cari.tik->setChecked(false);
        QVERIFY(!cari.kutu->isEnabled());
        // Leaving a fee out is a flag of its own and not an amount of zero, so the amount is still
        // known when the tick returns.
        QVERIFY(!mc::odeme_ayari(rec(d, A), 2026, 8).cari_dahil);
        QCOMPARE(d.afis_toplam->text(), QStringLiteral("GENEL TOPLAM  %1 TL").arg(arayuz::bicim::para(d.kart().genel)));

        // Closing after a change asks, "Kaydet" the default; "Vazgeç" keeps the window.
        d.show();
        // The question is modal, so its answer has to be waiting before the click that raises it.
        auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        d.dugme_kapat->click();
        QVERIFY(vazgec->goruldu);
        QCOMPARE(vazgec->baslik, QStringLiteral("Değişiklikler kaydedilmedi"));
        QCOMPARE(vazgec->metin, QStringLiteral("Diğer ödemeler ya da muhasebe ücretinde kaydedilmemiş değişiklik var."));
        QCOMPARE(vazgec->varsayilan, QStringLiteral("Kaydet"));
        // Escape means "Vazgeç": it keeps the window open and drops no edits.
        QCOMPARE(vazgec->kacis, QStringLiteral("Vazgeç"));
        QVERIFY(d.isVisible());
        auto kapat = kutuyu_yanitla::dugme(QStringLiteral("Kaydetmeden Kapat"));
        // Closing the window itself, and not through the button, must raise the same question.
        d.close();
        QVERIFY(kapat->goruldu);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));

        // Unchanged: closing never asks.
        Json v2 = depo();
        OdemeKartiDiyalogu d2(havuz(), v2, A, QStringLiteral("KARTAL"), klasor_, nullptr, std::pair(2026, 8), false, GUN);
        d2.show();
        // No answer is registered from here on, so a question would be recorded as an unanswered
        // box. An unchanged count shows that none came up.
        const int once = kutuyu_yanitla::yanitsizlar().size();
        d2.dugme_kapat->click();
        QVERIFY(!d2.isVisible());
        QCOMPARE(kutuyu_yanitla::yanitsizlar().size(), once);
    }

    void ssk() {
        Json veri = depo();
        // Written before the dialog is built, so it opens with two SSK boxes: the client's own
        // first, then the member's.
        mc::grup_yaz(veri, A, {B});
        OdemeKartiDiyalogu d(havuz(), veri, A, QStringLiteral("KARTAL OTOMOTİV LTD"), klasor_, nullptr, std::pair(2026, 8), false, GUN);
        QCOMPARE(d.sgk_kutulari.size(), 2);
        QCOMPARE(d.sgk_kutulari[0].first, A);
        QCOMPARE(d.sgk_kutulari[1].first, B);
        QCOMPARE(d.sgk_kutulari[0].second->text(), QStringLiteral("300,00 TL"));
        QVERIFY(d.sgk_kutulari[0].second->toolTip().contains(QStringLiteral("(300,00 TL) kullanılır")));
        // The accrual amount typed: nothing stored.
        bitir(d.sgk_kutulari[0].second, QStringLiteral("300"));
        QCOMPARE(mc::odeme_ayari(rec(d, A), 2026, 8).sgk, std::nullopt);
        QVERIFY(!d.degisti());
        bitir(d.sgk_kutulari[0].second, QStringLiteral("250"));
        QCOMPARE(mc::odeme_ayari(rec(d, A), 2026, 8).sgk, std::optional<double>(250.0));
        // The new text may appear only after the event loop has run, and the list may be empty
        // meanwhile. The comparison is therefore repeated for up to 10 seconds, and value(0)
        // yields a null pointer for an empty list where an index would be out of range.
        QTRY_COMPARE_WITH_TIMEOUT(d.sgk_kutulari.value(0).second ? d.sgk_kutulari[0].second->text() : QString(),
                                  QStringLiteral("250,00 TL"), 10000);
        // Letters keep the stored value.
        bitir(d.sgk_kutulari[0].second, QStringLiteral("abc"));
        QCOMPARE(d.not_etiketi->text(), QStringLiteral("SSK ödemesi tutarı okunamadı: abc"));
        QCOMPARE(mc::odeme_ayari(rec(d, A), 2026, 8).sgk, std::optional<double>(250.0));
        // Cleared: back to the accrual amount.
        bitir(d.sgk_kutulari[0].second, QString());
        QCOMPARE(mc::odeme_ayari(rec(d, A), 2026, 8).sgk, std::nullopt);
        QTRY_COMPARE_WITH_TIMEOUT(d.sgk_kutulari.value(0).second ? d.sgk_kutulari[0].second->text() : QString(),
                                  QStringLiteral("300,00 TL"), 10000);
        // A member's box writes into the member's record.
        bitir(d.sgk_kutulari[1].second, QStringLiteral("380"));
        QCOMPARE(mc::odeme_ayari(rec(d, B), 2026, 8).sgk, std::optional<double>(380.0));
        QCOMPARE(mc::odeme_ayari(rec(d, A), 2026, 8).sgk, std::nullopt);
        // The size is tested first, so the index is not used while the list is short.
        QTRY_VERIFY_WITH_TIMEOUT(d.sgk_kutulari.size() == 2 && d.sgk_kutulari[1].second->text() == QStringLiteral("380,00 TL"), 10000);
        QVERIFY(d.degisen_kimlikler().contains(B));
    }

    void grup() {
        Json veri = depo();
        OdemeKartiDiyalogu d(havuz(), veri, A, QStringLiteral("KARTAL OTOMOTİV LTD"), klasor_, nullptr, std::pair(2026, 8), false, GUN);
        QVERIFY(d.grup_etiketi->text().contains(QStringLiteral("Grup şirketi yok")));
        QCOMPARE(d.dugme_grup->text(), QStringLiteral("Grup Şirketi Ekle…"));
        QVERIFY(!d.grup_tiki->isVisibleTo(&d));
        // Applies a choice directly, without opening the picker. The two members and the client
        // itself make the three firms in the note.
        d.grup_uygula({B, C}, QStringLiteral("KARTAL Grubu"));
        QCOMPARE(d.not_etiketi->text(), QStringLiteral("✔ Grup güncellendi (3 şirket) — kartı kaydedin."));
        QCOMPARE(d.dugme_grup->text(), QStringLiteral("Grup Şirketleri (3)…"));
        // The legal form at the end is dropped for display: "KARTAL OTOMOTİV LTD" becomes "KARTAL
        // OTOMOTİV" and "DENİZ GIDA AŞ" becomes "DENİZ GIDA".
        QVERIFY(d.grup_etiketi->text().startsWith(QStringLiteral("<b>KARTAL Grubu</b> · KARTAL OTOMOTİV · DENİZ GIDA · ATLAS TEKSTİL")));
        QVERIFY(d.afis_toplam->text().startsWith(QStringLiteral("GRUP TOPLAMI  ")));
        QVERIFY(d.afis_dokum->text().startsWith(QStringLiteral("KARTAL OTOMOTİV ")));
        QVERIFY(d.afis->toolTip().startsWith(QStringLiteral("Vergi ve SGK ")));
        QVERIFY(d.kip_kutusu->isVisibleTo(&d));
        QCOMPARE(d.adlar_satirlari().size(), 3);
        d.show();
        // The picture is taken after the window is exposed and pending events are handled, so the
        // layout has settled.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCoreApplication::processEvents();
        ekran_goruntusu(&d, QStringLiteral("cari_odeme_karti_grup"));

        // The fee mode.
        d.kip_kutusu->setCurrentIndex(1);
        QCOMPARE(d.not_etiketi->text(), QStringLiteral("✔ Muhasebe ücreti bildirimde grup toplamı olarak yazılacak — kartı kaydedin."));
        QCOMPARE(mc::grup(d.veri(), C)->muhasebe, mc::TOPLU);
        QVERIFY(d.degisen_kimlikler().contains(C));
        // Group display off: this client alone.
        d.grup_tiki->setChecked(false);
        QVERIFY(d.afis_toplam->text().startsWith(QStringLiteral("GENEL TOPLAM  ")));
        QVERIFY(!d.kip_kutusu->isVisibleTo(&d));
        QCOMPARE(d.adlar_satirlari().size(), 1);
        d.grup_tiki->setChecked(true);

        // Names: with a hook that fails for one of them.
        d.ad_kalici = [](const QString& k, const QString&, const QString&) { return k != C; };
        d.adlari_uygula({{A, QStringLiteral("KARTAL")}, {C, QString()}});
        QCOMPARE(d.not_etiketi->text(), QStringLiteral("⚠ Adlar diske yazılamadı — kartı kaydedin."));
        QCOMPARE(mc::belge_adi(d.veri(), A), QStringLiteral("KARTAL"));
        d.ad_kalici = nullptr;

        // The group removed.
        d.grup_uygula({}, {});
        QCOMPARE(d.not_etiketi->text(), QStringLiteral("Grup kaldırıldı — kartı kaydedin."));
        QVERIFY(!mc::grup(d.veri(), A));
    }

    void tahakkuklar() {
        Json veri = depo();
        OdemeKartiDiyalogu d(havuz(), veri, A, QStringLiteral("KARTAL OTOMOTİV LTD"), klasor_, nullptr, std::pair(2026, 8), false, GUN);
        QCOMPARE(d.dugme_indir->text(), QStringLiteral("Tahakkukları İndir (0)"));
        // Record 1 names a file that is not in the folder, so it counts as not yet fetched. A's
        // SGK record names no file and appears in neither number.
        QVERIFY(d.not_etiketi->text().contains(QStringLiteral("0 tahakkuk fişi indirilebilir · 1 dosya Beyanname Takibi'nde henüz inmemiş.")));
        QCOMPARE(d.tahakkuklari_indir(), QStringList());
        QCOMPARE(d.not_etiketi->text(), QStringLiteral("Bu dönem için inmiş tahakkuk fişi yok — Beyanname Takibi'nde 'Ağustos 2026' "
                                                       "dönemini seçip 'İnmeyenleri İndir' deyin."));
        // Nothing to copy must leave nothing behind: the Downloads folder may be absent or empty.
        QVERIFY(!QFileInfo::exists(mc::indirilenler()) || QDir(mc::indirilenler()).isEmpty());
        QVERIFY(test_destek::dosya_yaz(QDir(klasor_).filePath(QStringLiteral("kdv_tahakkuk.pdf")), "%PDF-1.4"));
        // The file was added from outside the dialog, so the card has to look at the folder again
        // before its count changes.
        d.tazele();
        QCOMPARE(d.dugme_indir->text(), QStringLiteral("Tahakkukları İndir (1)"));
        const QStringList bir = d.tahakkuklari_indir();
        QCOMPARE(bir.size(), 1);
        QCOMPARE(QFileInfo(bir[0]).fileName(), QStringLiteral("kdv_tahakkuk.pdf"));
        QVERIFY(d.not_etiketi->text().startsWith(QStringLiteral("✔ 1 tahakkuk fişi İndirilenler'e indi (")));
        const QStringList iki = d.tahakkuklari_indir();
        // A second download keeps the first copy and takes the next free name.
        QCOMPARE(QFileInfo(iki.value(0)).fileName(), QStringLiteral("kdv_tahakkuk (2).pdf"));
        // Copying files is no edit of the card, so closing would not ask.
        QVERIFY(!d.degisti());
    }

    void is_bitti_ve_iban() {
        // Set before the card is built, which then offers the IBAN tick already checked.
        cekirdek::ayarlar::buro_odeme_ayarla(QStringLiteral("TR330006100519786457841326"), QStringLiteral("Öztürk Müşavirlik"));
        Json veri = depo();
        OdemeKartiDiyalogu d(havuz(), veri, A, QStringLiteral("KARTAL OTOMOTİV LTD"), klasor_, nullptr, std::pair(2026, 8), false, GUN);
        QCOMPARE(d.is_tiki->text(), QStringLiteral("Ağustos 2026 işleri bitti"));
        d.is_tiki->setChecked(true);
        QVERIFY(d.is_tiki->text().startsWith(QStringLiteral("Ağustos 2026 işleri bitti  ✔ ")));
        QCOMPARE(d.not_etiketi->text(), QStringLiteral("✔ Ağustos 2026 işleri BİTTİ olarak işaretlendi — kartı kaydedin."));
        // Stamped on the card's day.
        QVERIFY2(mc::is_bitti(d.veri()["firmalar"][A.toStdString()], 2026, 8).startsWith(QStringLiteral("2026-09-15T")),
                 qPrintable(mc::is_bitti(d.veri()["firmalar"][A.toStdString()], 2026, 8)));
        QVERIFY(d.degisti());
        QVERIFY(d.iban_tiki->isVisibleTo(&d));
        QVERIFY(d.iban_tiki->isChecked());
        // This tick belongs to the office settings and not to the card: the setting is already off
        // in the last check, without the card being saved.
        d.iban_tiki->setChecked(false);
        QCOMPARE(d.not_etiketi->text(), QStringLiteral("✔ IBAN bildirimde yazılmayacak."));
        QVERIFY(!cekirdek::ayarlar::buro_odeme().goster);
    }

    void gomulu() {
        Json veri = depo();
        OdemeKartiDiyalogu d(havuz(), veri, A, QStringLiteral("KARTAL OTOMOTİV LTD"), klasor_, nullptr, std::pair(2026, 8), true, GUN);
        d.show();
        // The window is shown at this point, so isVisible() answers for the widgets themselves.
        // The tab form has no title and no save or close buttons.
        QVERIFY(!d.baslik_etiketi->isVisible());
        QVERIFY(!d.dugme_kaydet->isVisible());
        QVERIFY(!d.dugme_kapat->isVisible());
        bitir(d.ucret_satirlari.at("cari").kutu, QStringLiteral("900"));
        // Works on the caller's data directly.
        QCOMPARE(mc::odeme_ayari(*mc::kayit(veri, A), 2026, 8).cari, std::optional<double>(900.0));
        // QDialog turns Escape into reject(), which normally hides the dialog and would leave an
        // empty tab. Both the key and a direct call must leave it visible.
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        d.reject();
        QVERIFY(d.isVisible());
    }

    // The fee rows at the window's default width and at 860 px and wider, in both forms, with
    // "Hesaplanana Dön" shown: each note lies clear of the row's tick, box and button, of the
    // other row and of the total, and is as tall as its wrapped text needs.
    void ucret_satirlari_yerlesimi_data() {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("gomulu");
        QTest::addColumn<bool>("elle");
        QTest::newRow("varsayilan") << 0 << false << true;
        QTest::newRow("860") << 860 << false << true;
        QTest::newRow("860_hesaplanan") << 860 << false << false;
        QTest::newRow("1200") << 1200 << false << true;
        QTest::newRow("sekme_860") << 860 << true << true;
    }
    void ucret_satirlari_yerlesimi() {
        QFETCH(int, genislik);
        QFETCH(bool, gomulu);
        QFETCH(bool, elle);
        Json veri = depo();
        OdemeKartiDiyalogu d(havuz(), veri, A, QStringLiteral("KARTAL OTOMOTİV LTD"), klasor_, nullptr, std::pair(2026, 8), gomulu,
                             GUN);
        // Both fees are overridden before the window is sized and shown, so both rows have their
        // button and the longer note when the layout is measured.
        if (elle) {
            bitir(d.ucret_satirlari.at("gecmis").kutu, QStringLiteral("2.250"));
            bitir(d.ucret_satirlari.at("cari").kutu, QStringLiteral("750"));
        }
        if (genislik > 0) d.resize(genislik, 720);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // An empty string means that no row is out of place; any other text is printed by the
        // failed comparison. It is polled because wrapped labels get their final height only after
        // layout events.
        QTRY_COMPARE(ucret_yerlesimi(d), QString());
        for (const auto& [a, s] : d.ucret_satirlari) QCOMPARE(s.don->isVisible(), elle);
        // The row's tag goes into the name, so the five pictures do not overwrite each other.
        ekran_goruntusu(&d, QStringLiteral("cari_odeme_ucret_%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    }

    // ---- The notice ----

    void bildirim_tekil() {
        Json veri = depo();
        // All the records in the pool are for August, so a September card has no tax entries and
        // no due date. The slash in the name is there for the file name check.
        OdemeKartiDiyalogu d(havuz(), veri, A, QStringLiteral("KARTAL/OTO"), klasor_, nullptr, std::pair(2026, 9), false, GUN);
        // September has no declarations: only the fee.
        QString metin = duz(d.html());
        QVERIFY(metin.contains(QStringLiteral("VKN 1234567890")));
        QVERIFY(metin.contains(QStringLiteral("Muhasebe Ücreti")));
        // No payee: the header's first line stays empty, the title keeps its place.
        QVERIFY(metin.contains(QStringLiteral("ÖDEME BİLDİRİMİ")));
        QVERIFY(!metin.contains(QStringLiteral("İLK SON ÖDEME TARİHİ")));
        // The month is padded to two digits.
        QCOMPARE(d._dosya_adi(QStringLiteral("pdf")), QStringLiteral("KARTAL_OTO_Odeme_2026-09.pdf"));
        QVERIFY(d.pdf_kaydet());
        QVERIFY(QFileInfo::exists(QDir(mc::indirilenler()).filePath(QStringLiteral("KARTAL_OTO_Odeme_2026-09.pdf"))));
        QVERIFY(d.pdf_kaydet());
        const QString ikinci = QDir(mc::indirilenler()).filePath(QStringLiteral("KARTAL_OTO_Odeme_2026-09 (2).pdf"));
        QVERIFY(QFileInfo::exists(ikinci));
        // The note gives the path really written, with its " (2)", so the user is not sent to the
        // older file.
        QCOMPARE(d.not_etiketi->text(), QStringLiteral("✔ PDF İndirilenler'e kaydedildi → %1").arg(QDir::toNativeSeparators(ikinci)));

        // Both fee rows excluded: no fee section and no payment line, even with the IBAN on.
        cekirdek::ayarlar::buro_odeme_ayarla(QStringLiteral("TR330006100519786457841326"), QStringLiteral("Öztürk Müşavirlik"));
        d.ucret_satirlari.at("cari").tik->setChecked(false);
        d.ucret_satirlari.at("gecmis").tik->setChecked(false);
        metin = duz(d.html());
        QVERIFY(!metin.contains(QStringLiteral("Muhasebe Ücreti")));
        QVERIFY(!metin.contains(QStringLiteral("Muhasebe ücreti ödemesi")));
        QVERIFY(metin.contains(QStringLiteral("Ödenecek kalem yok.")));
        // With both fees out and no declarations the total is zero. It is still printed, next to
        // the sentence that there is nothing to pay.
        QVERIFY(metin.contains(QStringLiteral("0,00 TL")));
        QVERIFY(metin.contains(QStringLiteral("Öztürk Müşavirlik")));

        // The plain text on the clipboard.
        d.dugme_metin->click();
        QCOMPARE(QApplication::clipboard()->text(), mc::odeme_metni(d.belge_adi(), d.kart()));
        // The image: (document width × 2) + 1 wide; the button confirms for a while.
        QTextDocument belge;
        belge.setDocumentMargin(22);
        belge.setHtml(d.html());
        belge.setTextWidth(620);
        // This is the dialog's own method, which makes the notice's image, and not the test helper
        // of the same name.
        const QImage resim = d.ekran_goruntusu();
        QCOMPARE(resim.width(), int(belge.size().width() * 2) + 1);
        QCOMPARE(d.dugme_goruntu->text(), QStringLiteral("✔ Kopyalandı"));
        // The label returns by itself, so the test waits for it; 15 seconds is the limit and not
        // the expected time.
        QTRY_COMPARE_WITH_TIMEOUT(d.dugme_goruntu->text(), QStringLiteral("Ekran Görüntüsü Al"), 15000);
        const QString png = d.goruntu_indir();
        QCOMPARE(QFileInfo(png).fileName(), QStringLiteral("KARTAL_OTO_Odeme_2026-09.png"));
        // The saved file has the same width as the copied image, so both are drawn at the same
        // scale.
        QCOMPARE(QImage(png).width(), resim.width());
        const QString xlsx = d.excel_indir();
        QCOMPARE(QFileInfo(xlsx).fileName(), QStringLiteral("KARTAL_OTO_Odeme_2026-09.xlsx"));
        QVERIFY(d.not_etiketi->text().startsWith(QStringLiteral("✔ Excel İndirilenler'e kaydedildi → ")));
    }

    void bildirim_kalemleri() {
        Json veri = depo();
        // The brackets and the ampersand are in both a payment's name and the client's name, since
        // each enters the HTML by itself.
        mc::diger_odemeler_yaz(veri, A, 2026, 8, {{QStringLiteral("Bağ-Kur <ek> & prim"), QStringLiteral("100")}});
        OdemeKartiDiyalogu tek(havuz(), veri, A, QStringLiteral("KARTAL & <OTO>"), klasor_, nullptr, std::pair(2026, 8), false, GUN);
        const QString metin = duz(tek.html());
        QVERIFY(metin.contains(QStringLiteral("Bağ-Kur <ek> & prim")));
        QVERIFY(metin.contains(QStringLiteral("KARTAL & <OTO>")));
        QVERIFY(metin.contains(QStringLiteral("İLK SON ÖDEME TARİHİ")));
        // The earlier of A's two due dates, 26 September for KDV1 against 30 September for SGK.
        QVERIFY(metin.contains(QStringLiteral("26.09.2026")));
        QVERIFY(metin.contains(QStringLiteral("Vergi ve SGK Ödemeleri")));

        // An 11-digit identity prints no identity line.
        Json v2{{"firmalar", Json::object()}};
        OdemeKartiDiyalogu kisi(havuz(), v2, KISI, QStringLiteral("Ali Veli"), klasor_, nullptr, std::pair(2026, 8), false, GUN);
        QVERIFY(!duz(kisi.html()).contains(QStringLiteral("VKN")));
        QVERIFY(duz(kisi.html()).contains(QStringLiteral("Ödenecek kalem yok.")));

        // A group: a member without entries shows its heading, "0,00 TL" and "Ödeme yok."; in
        // per-firm mode the payment line follows the last section.
        cekirdek::ayarlar::buro_odeme_ayarla(QStringLiteral("TR330006100519786457841326"), QStringLiteral("Öztürk Müşavirlik"));
        Json v3 = depo();
        // C has neither declarations nor a fee, so it becomes the section without payments.
        mc::grup_yaz(v3, A, {B, C});
        OdemeKartiDiyalogu g(havuz(), v3, A, QStringLiteral("KARTAL OTOMOTİV LTD"), klasor_, nullptr, std::pair(2026, 8), false, GUN);
        QVERIFY(g.kart().grup);
        QCOMPARE(g.belge_adi(), QStringLiteral("KARTAL OTOMOTİV · DENİZ GIDA · ATLAS TEKSTİL"));
        // The last three pieces between underscores are "Grup", "Odeme" and "2026-08.pdf". The
        // part in front, made from the name, is left unchecked.
        QCOMPARE(g._dosya_adi(QStringLiteral("pdf")).section(QLatin1Char('_'), -3), QStringLiteral("Grup_Odeme_2026-08.pdf"));
        const QString gm = duz(g.html());
        QVERIFY(gm.contains(QStringLiteral("Grup şirketleri")));
        QVERIFY(!gm.contains(QStringLiteral("VKN")));
        // Searching on from this position keeps text before the first mention of the firm, such as
        // an earlier amount ending in "0,00 TL", from satisfying the checks.
        const qsizetype atlas = gm.indexOf(QStringLiteral("ATLAS TEKSTİL"));
        QVERIFY(atlas > 0);
        QVERIFY(gm.indexOf(QStringLiteral("0,00 TL"), atlas) > atlas);
        QVERIFY(gm.indexOf(QStringLiteral("Ödeme yok."), atlas) > atlas);
        const qsizetype bilgi = gm.indexOf(QStringLiteral("Muhasebe ücreti ödemesi: "));
        // indexOf() gives -1 for missing text, which would make this comparison too easy; the
        // check just above has already ruled that out.
        QVERIFY(bilgi > gm.indexOf(QStringLiteral("Ödeme yok."), atlas));
        d_goruntu(g);
        // Group-total mode: one fee section at the end.
        g.muh_kip_ayarla(true);
        const QString gt = duz(g.html());
        // The first fee heading in the whole text comes after the last firm, so no firm's section
        // carries one of its own. The search is case-sensitive, so the payment line's "Muhasebe
        // ücreti" does not count.
        QVERIFY(gt.indexOf(QStringLiteral("Muhasebe Ücreti")) > gt.indexOf(QStringLiteral("ATLAS TEKSTİL")));
    }

    // An accrual whose amount could not be read: the notice's text, its PDF and its image
    // leave the amount off with the sentence that it follows, never 0,00, and the totals say
    // they are partial.
    void bildirim_okunamayan() {
        Json h = havuz();
        // Emptying the object removes the read mark, the amount and the due date together, while
        // the declaration itself stays. A's SGK amount of 300 is still known, so the total is
        // partial and not empty.
        h["kayitlar"]["1"]["tahakkuk"] = Json::object();
        Json veri = depo();
        OdemeKartiDiyalogu d(h, veri, A, QStringLiteral("KARTAL OTOMOTİV LTD"), klasor_, nullptr, std::pair(2026, 8), false, GUN);
        QCOMPARE(d.kart().okunamayan, QStringList{QStringLiteral("KDV 1")});
        const QString cumle = QStringLiteral("KDV 1 tutarı henüz belli değil — ayrıca bildirilecek");
        const QString toplam = altyapi::para_tl(d.kart().genel);
        // "300,00 TL" and "1.000,00 TL" both end in "0,00 TL". The lookbehind refuses a match that
        // follows a digit or a dot, so only an amount that really is zero is found.
        static const QRegularExpression sifir(QStringLiteral("(?<![\\d.])0,00 TL"));
        // The same five checks for each form of the notice. The name given as ad starts the
        // failure message and tells which form was wrong.
        const auto bak = [&](const QString& ad, const QString& m, const QString& genel) {
            QVERIFY2(m.contains(cumle), qPrintable(ad + u'\n' + m));
            QVERIFY2(!m.contains(QStringLiteral("KDV 1 Ödemesi")), qPrintable(ad + u'\n' + m));
            QVERIFY2(!m.contains(sifir), qPrintable(ad + u'\n' + m));
            QVERIFY2(m.contains(genel), qPrintable(ad + u'\n' + m));
            QVERIFY2(m.contains(toplam), qPrintable(ad + u'\n' + m));
        };
        // In plain text the label and the amount stand on one line and are checked together. In
        // the documents they are looked for separately, since layout may come between them.
        bak(QStringLiteral("metin"), d.metin(), QStringLiteral("GENEL TOPLAM (kısmi): ") + toplam);
        // The rich text the PDF and the image are drawn from.
        const QString belge = duz(d.html());
        bak(QStringLiteral("belge"), belge, QStringLiteral("GENEL TOPLAM (kısmi)"));
        QVERIFY(belge.contains(QStringLiteral("ÖDENECEK TOPLAM TUTAR (kısmi)")));
        QVERIFY(belge.contains(QStringLiteral("Vergi ve SGK Ödemeleri (kısmi)")));
        QVERIFY(d.pdf_kaydet());
        const QString pdf = QDir(mc::indirilenler()).filePath(d._dosya_adi(QStringLiteral("pdf")));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY2(p.waitForFinished(30000) && p.exitCode() == 0, qPrintable(pdf));
        // The sentence may wrap in the PDF. simplified() turns line breaks and runs of spaces into
        // single spaces, so it is found in one piece.
        const QString pdf_metni = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        bak(QStringLiteral("pdf"), pdf_metni, QStringLiteral("GENEL TOPLAM (kısmi)"));
        QVERIFY(pdf_metni.contains(QStringLiteral("ÖDENECEK TOPLAM TUTAR (kısmi)")));
        const QString png = d.goruntu_indir();
        // The words inside an image cannot be compared here, so it only has to load; its content
        // is covered by the check of the HTML it is drawn from.
        QVERIFY(!QImage(png).isNull());
        const QString dizin = qEnvironmentVariable("KALEMTO_GORUNTU_DIZINI");
        // The picture is kept only when the environment variable names a folder; a normal run
        // leaves nothing outside the temporary root.
        if (!dizin.isEmpty()) QFile::copy(png, QDir(dizin).filePath(QStringLiteral("cari_bildirim_okunamayan.png")));
    }

    void onizleme() {
        cekirdek::ayarlar::buro_odeme_ayarla(QStringLiteral("TR330006100519786457841326"), QStringLiteral("Öztürk Müşavirlik"));
        Json veri = depo();
        OdemeKartiDiyalogu d(havuz(), veri, A, QStringLiteral("KARTAL OTOMOTİV LTD"), klasor_, nullptr, std::pair(2026, 8), false, GUN);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCoreApplication::processEvents();
        ekran_goruntusu(&d, QStringLiteral("cari_odeme_karti"));
        // onizle() blocks until the preview closes, so everything about the preview is checked
        // inside the handler, registered beforehand. Its accept() is what lets onizle() return.
        auto kayit = kutuyu_yanitla::yanitla([](QWidget* k, KutuKaydi&) {
            auto* o = qobject_cast<OdemeOnizlemeDiyalogu*>(k);
            QVERIFY(o);
            QCOMPARE(o->windowTitle(), QStringLiteral("Ödeme Bildirimi — önizleme"));
            // Without a group there is one firm and so one box for a short name.
            QCOMPARE(o->ad_kutulari.size(), 1);
            QVERIFY(o->iban_tiki->isVisibleTo(o));
            // The window takes its width from the rendered picture plus 60 pixels around it.
            QCOMPARE(o->width(), o->resim->pixmap().width() + 60);
            ekran_goruntusu(o, QStringLiteral("cari_odeme_onizleme"));
            o->ad_kutulari[0]->setText(QStringLiteral("KARTAL"));
            // Emitted by hand for the same reason as in bitir(): setting the text alone does not
            // count as finished editing.
            Q_EMIT o->ad_kutulari[0]->editingFinished();
            o->iban_tiki->setChecked(false);
            o->accept();
        });
        d.onizle();
        QVERIFY(kayit->goruldu);
        // What was changed in the preview reaches the card: the short name is in its data, its own
        // IBAN tick has followed, and the office setting is off.
        QCOMPARE(mc::belge_adi(d.veri(), A), QStringLiteral("KARTAL"));
        QVERIFY(!d.iban_tiki->isChecked());
        QVERIFY(!cekirdek::ayarlar::buro_odeme().goster);
    }

private:
    // Saves the group notice for viewing, at scale 1.0 and so at half the size of the copied
    // image. It is called before the switch to the group total, so the picture shows one fee
    // section per firm.
    void d_goruntu(OdemeKartiDiyalogu& g) {
        const QString dizin = qEnvironmentVariable("KALEMTO_GORUNTU_DIZINI");
        if (!dizin.isEmpty()) html_goruntu(g.html(), 620, 1.0).save(QDir(dizin).filePath(QStringLiteral("cari_bildirim_grup.png")));
    }
};

QTEST_MAIN(TstDiyalogCariOdeme)
#include "tst_diyalog_cari_odeme.moc"
