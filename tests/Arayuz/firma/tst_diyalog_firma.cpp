// Naming and describing a company on real offscreen widgets: the new company preview without a
// window and in the dialog, the robot output splitter, the details dialog's book-type note,
// saving (summary, mapping file, learned Velon identity), and the listing of Velon customers
// against the scripted fake robot (split output, a last line without a line feed, a failed
// run, the double click, closing mid-listing).
#include "Arayuz/firma/diyalog_firma.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/yazilan_alan.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"
#include "sahte_robot.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::diyalog_firma;
namespace df = cekirdek::defter;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;
namespace vg = cekirdek::velon_gonder;
namespace ay = cekirdek::ayarlar;

namespace {

// The folder as the platform writes paths (backslashes on Windows, "Firmalar/AB/" here).
const QString KLASOR = QStringLiteral("Açılacak klasör:  ") + QDir::toNativeSeparators(QStringLiteral("Firmalar/%1/"));

// Lists the companies afresh on each call, so one created a moment ago is found. The comparison is
// exact and case-sensitive, so callers pass the name as the listing spells it ("DEMO", not
// "demo"). An unknown name gives a default-constructed Firma instead of a failure, and the trouble
// then shows only in the test that uses it.
fm::Firma firma(const QString& ad) {
    for (const fm::Firma& f : fm::firmalari_listele())
        if (f.ad == ad) return f;
    return {};
}

// A bare company of that name: its folder and subfolders, nothing recorded.
fm::Firma bos_firma(const QString& ad) {
    // The result of the creation is not looked at; the lookup below decides what the caller gets.
    // The name must already be in its folded form, because a folder created under another spelling
    // would not match.
    fm::firma_olustur(ad);
    return firma(ad);
}

// Picks a book type as a user would: click() also emits clicked(), which setChecked() does not. A
// code that no button carries changes nothing and reports nothing.
void defter_sec(DefterSecici* s, const QString& kod) {
    for (QRadioButton* r : s->dugmeler)
        if (r->property("kod").toString() == kod) r->click();
}

} // namespace

// The test functions share one environment and one company, DEMO. Those that save create a company
// of their own (NOTLU, ESLEMELI, VERGILI1 and on), and those that open DEMO leave it unsaved,
// which the empty mapping checked at the end of listele() depends on.
class TstDiyalogFirma : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;

private Q_SLOTS:
    // DEMO must exist before the tests run: the preview rows expect its name to be taken and the
    // listing tests open it. When a check fails here, QtTest runs none of the test functions.
    void initTestCase() {
        kok_ = std::make_unique<PencereKoku>();
        QVERIFY(sn::firma_kur(ay::veri_koku(), QStringLiteral("DEMO")).kuruldu);
    }
    // Runs after each function and after each data row, also when a check has returned early. The
    // hook and the program list outlive a single dialog, so they are put back here; the hook set
    // in listele_kanca() refers to a local variable of that function and must not survive it.
    void cleanup() {
        FirmaDuzenleDiyalogu::robot_komutu_kancasi = {};
        ay::muhasebe_programlari_ayarla({vg::VELON});
        // Entries left in this list fail the function that has just run, and they are printed with
        // the failure.
        QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u',')));
    }
    // Ends the environment while the test run is still going on, without leaving it to the
    // destructor of the test object.
    void cleanupTestCase() { kok_.reset(); }

    // ---- The new company preview, without a window ----

    void onizleme_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("ad");
        // eklenir is stricter than ad: a usable name is reported as soon as it is typed, but the
        // company can be added only when a type is chosen too. An empty tur stands for no choice.
        QTest::addColumn<bool>("eklenir");
        const QString bilanco = df::BILANCO;
        // Spaces alone count as nothing typed, so the general explanation appears and no warning.
        QTest::newRow("boş") << QStringLiteral("  ") << bilanco
                             << QStringLiteral("Firma klasörü ve dört alt klasörü açılacak; hesap planını ve banka "
                                               "ekstresini sonra koyacaksınız.")
                             << QString() << false;
        // Shows the folding: letters are raised the Turkish way (ı to I, i to İ), a dot with the
        // space after it becomes one underscore, and the dot at the end leaves none. The warning
        // stands on the second line, below the folder.
        QTest::newRow("türsüz") << QStringLiteral("örnek yapı ltd. şti.") << QString()
                                << KLASOR.arg(QStringLiteral("ÖRNEK_YAPI_LTD_ŞTİ")) +
                                       QStringLiteral("\n⚠ Defter türünü seçin: firmanın hangi modülleri göreceğini o "
                                                      "belirler.")
                                << QStringLiteral("ÖRNEK_YAPI_LTD_ŞTİ") << false;
        // The same name with a type. The subfolders are taken from ALT_KLASORLER(), so the row
        // stays right when that list changes.
        QTest::newRow("hazır") << QStringLiteral("örnek yapı ltd. şti.") << df::ISLETME
                               << KLASOR.arg(QStringLiteral("ÖRNEK_YAPI_LTD_ŞTİ")) + QStringLiteral("\nİçine:  ") +
                                      fm::ALT_KLASORLER().join(QStringLiteral("  ·  ")) +
                                      QStringLiteral("\nDefter türü:  İşletme defteri")
                               << QStringLiteral("ÖRNEK_YAPI_LTD_ŞTİ") << true;
        QTest::newRow("ayrılmış") << QStringLiteral("CON") << bilanco
                                  << QStringLiteral("⚠ 'CON' Windows'ta ayrılmış bir addır, klasör açılamaz.") << QString()
                                  << false;
        // Typed in small letters, yet it meets the existing DEMO: the name is compared after
        // folding.
        QTest::newRow("var") << QStringLiteral("demo") << bilanco << QStringLiteral("⚠ 'DEMO' zaten var.") << QString()
                             << false;
        // The expected sentence is asked for with capital letters because the name is folded
        // before it is checked. The wording comes from ad_sorunu() itself, so this row tests that
        // the preview passes it on.
        QTest::newRow("uzun") << QString(81, u'a') << bilanco
                              << QStringLiteral("⚠ ") + fm::ad_sorunu(QString(81, u'A')) << QString() << false;
        // Something was typed but nothing is left after folding, so the sentence for an empty name
        // appears, unlike the first row with its spaces.
        QTest::newRow("hiçe katlanan") << QStringLiteral("...") << bilanco << QStringLiteral("⚠ ") + fm::ad_sorunu({})
                                       << QString() << false;
    }
    void onizleme() {
        QFETCH(QString, yazilan);
        QFETCH(QString, tur);
        QFETCH(QString, metin);
        QFETCH(QString, ad);
        QFETCH(bool, eklenir);
        const Onizleme o = yeni_firma_onizleme(yazilan, tur);
        QCOMPARE(o.metin, metin);
        QCOMPARE(o.ad, ad);
        QCOMPARE(o.eklenebilir, eklenir);
        // Two rows build their expected text from ad_sorunu(). Were that to return nothing, both
        // sides would be a bare "⚠ " and still compare equal; mid(2) skips the sign and its space
        // and asks for a sentence behind them.
        QVERIFY(!metin.startsWith(QStringLiteral("⚠ ")) || !o.metin.mid(2).isEmpty());
    }

    // The dialog: the preview follows every keystroke and the chooser; no type keeps the
    // button disabled; only the digits of the tax number are handed on.
    void yeni_firma_diyalogu() {
        YeniFirmaDiyalogu d;
        QVERIFY(d.defter->secili().isEmpty());
        QTest::keyClicks(d.alan_ad, QStringLiteral("ab"));
        // Only the first line is compared, because with no type chosen the warning about it
        // follows below.
        QCOMPARE(d.onizleme->text().section(u'\n', 0, 0), KLASOR.arg(QStringLiteral("AB")));
        QTest::keyClick(d.alan_ad, Qt::Key_C);
        QCOMPARE(d.onizleme->text().section(u'\n', 0, 0), KLASOR.arg(QStringLiteral("ABC")));
        d.alan_ad->setText(QStringLiteral("örnek yapı ltd. şti."));
        QCOMPARE(d.onizleme->text().section(u'\n', 0, 0), KLASOR.arg(QStringLiteral("ÖRNEK_YAPI_LTD_ŞTİ")));
        QVERIFY(!d.dugme_ekle->isEnabled());
        defter_sec(d.defter, df::BILANCO);
        QVERIFY(d.dugme_ekle->isEnabled());
        QCOMPARE(d.defter_turu, df::BILANCO);
        d.alan_ad->setText(QStringLiteral("demo"));
        QCOMPARE(d.onizleme->text(), QStringLiteral("⚠ 'DEMO' zaten var."));
        QVERIFY(!d.dugme_ekle->isEnabled());
        // A refused name is withdrawn from the result, so a name accepted a moment earlier does
        // not linger in d.ad.
        QVERIFY(d.ad.isEmpty());
        d.alan_vergi->setText(QStringLiteral("12 345-678 90x"));
        // The text holds ten digits, but the hyphen and the letter spoil it: the digits are not
        // picked out, and the number stays empty.
        QCOMPARE(d.vergi_no, QString());
        // The text above is exactly 14 characters long, so the field cuts nothing off and the
        // refusal below can quote it whole. QLineEdit applies the limit to setText() as well.
        QCOMPARE(d.alan_vergi->maxLength(), 14);
        d.alan_ad->setText(QStringLiteral("Yeni Yapı"));
        // A tax number that is none keeps the dialog open with its sentence.
        QTest::mouseClick(d.dugme_ekle, Qt::LeftButton);
        // result() is Rejected for a dialog that has not been closed too, so this line shows only
        // that it was not accepted. The sentence checked next shows that the click was handled.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(d.onizleme->text(), QStringLiteral("Vergi no yalnız rakamdan oluşur: 12 345-678 90x"));
        QCOMPARE(arayuz::yazilan_alan::sorunu(d.alan_vergi), d.onizleme->text());
        d.alan_vergi->setText(QStringLiteral("12 345 678 90"));
        // Spaces are the one thing dropped here: thirteen characters typed, ten digits handed on.
        QCOMPARE(d.vergi_no, QStringLiteral("1234567890"));
        QTest::mouseClick(d.dugme_ekle, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.ad, QStringLiteral("YENİ_YAPI"));
    }

    // ---- Robot output as lines (the customer listing reads them with the shared reader) ----

    void satir_bolucu() {
        arayuz::velon_is::SatirBolucu b;
        const QByteArray c = QStringLiteral("  ÇAĞ İNŞAAT\r\n").toUtf8();
        // The first "Ç" starts at byte 2, after the two spaces, so orta is 3 and the first piece
        // ends with half a letter. Decoding each piece by itself would spoil the letter; the
        // splitter has to hold the bytes until the line feed comes.
        const qsizetype orta = c.indexOf("\xc3\x87") + 1;  // inside "Ç"
        QVERIFY(b.ekle(c.left(orta)).isEmpty());
        // The carriage return goes, the leading spaces stay, and the empty line is returned as an
        // empty string. "son" has no line feed yet and is held back.
        QCOMPARE(b.ekle(c.mid(orta) + "ikinci\n\nson"), (QStringList{QStringLiteral("  ÇAĞ İNŞAAT"), QStringLiteral("ikinci"),
                                                                      QString()}));
        // bitir() hands over the held rest once; the second call has nothing to give. The splitter
        // can be fed again afterwards, as the last check does.
        QCOMPARE(b.bitir(), std::optional<QString>(QStringLiteral("son")));
        QVERIFY(!b.bitir());
        // Invalid bytes are replaced, not dropped with the line.
        QCOMPARE(b.ekle("a\xff" "b\n").value(0), QStringLiteral("a\uFFFDb"));
    }

    // ---- The details dialog ----

    void defter_notu() {
        const fm::Firma f = bos_firma(QStringLiteral("NOTLU"));
        QVERIFY(!df::kayitli_mi(f.dizin));
        FirmaDuzenleDiyalogu d(f);
        // With nothing recorded the chooser still shows a type, the default. That is why
        // kayitli_mi() and the selected type have to be told apart.
        QCOMPARE(d.defter->secili(), df::BILANCO);
        // isHidden() is asked, not isVisible(): the dialog is never shown here, and isVisible()
        // would be false for its children whatever their own state.
        QVERIFY(d.defter_notu->isHidden());
        defter_sec(d.defter, df::ISLETME);
        QVERIFY(!d.defter_notu->isHidden());
        QCOMPARE(d.defter_notu->text(),
                 QStringLiteral("Bilanço esası → İşletme defteri.  Kaydedince firma sayfasında açık modüller: ZGIRIS, "
                                "GIDER.  Kayıtlar, kural dosyaları ve üretilmiş fişler SİLİNMEZ — eski türe dönerseniz "
                                "hepsi yerinde durur."));
        // Going back to the default does not bring back the silent state of the start: the note
        // now says that the type was only assumed.
        defter_sec(d.defter, df::BILANCO);
        QVERIFY(d.defter_notu->text().startsWith(QStringLiteral("Bu firmanın defter türü henüz işaretlenmemiş; varsayılan "
                                                               "olarak Bilanço esası sayılıyor.")));
        defter_sec(d.defter, df::ISLETME);
        // The spaces around the name are trimmed before saving; both the summary and the mapping
        // file are checked for the trimmed form.
        d.alan_velon->setText(QStringLiteral("  Notlu Ticaret "));
        QTest::mouseClick(d.dugme_kaydet, Qt::LeftButton);
        QVERIFY(d.kaydedildi);
        QVERIFY(d.defter_degisti);
        QCOMPARE(d.ozet, QStringLiteral("NOTLU — defter türü: İşletme defteri · Velon: Notlu Ticaret"));
        QCOMPARE(df::turu(f.dizin), df::ISLETME);
        QCOMPARE(vg::esleme_oku(f.dizin).musteri_adi, QStringLiteral("Notlu Ticaret"));
    }

    // Every name and the tax number emptied: the mapping file goes with its learned identity.
    // A changed Velon name drops the identity; the same name keeps it.
    void esleme() {
        const fm::Firma f = bos_firma(QStringLiteral("ESLEMELI"));
        const vg::Kimlik kimlik{QStringLiteral("42"), QStringLiteral("Eşlemeli"), QStringLiteral("2026-05-01 10:00")};
        // The file is written directly, without the dialog, so that it holds an identity the
        // dialog has no part in.
        QVERIFY(vg::esleme_kaydet(f.dizin, {{vg::VELON, QStringLiteral("Eşlemeli AŞ")}}, QStringLiteral("1234567890"), kimlik));
        {
            FirmaDuzenleDiyalogu d(f);
            QCOMPARE(d.alan_velon->text(), QStringLiteral("Eşlemeli AŞ"));
            // Only the title changes here, so the Velon name and with it id 42 must survive the
            // save. Runs of spaces inside the title shrink to one.
            d.alan_unvan->setText(QStringLiteral("  Eşlemeli   Anonim  "));
            QTest::mouseClick(d.dugme_kaydet, Qt::LeftButton);
            QVERIFY(d.kaydedildi);
            QCOMPARE(df::unvan(f.dizin), QStringLiteral("Eşlemeli Anonim"));
            QCOMPARE(vg::esleme_oku(f.dizin).sirket_id, QStringLiteral("42"));
        }
        {
            FirmaDuzenleDiyalogu d(f);
            d.alan_velon->setText(QStringLiteral("Başka AŞ"));
            QTest::mouseClick(d.dugme_kaydet, Qt::LeftButton);
            QVERIFY(vg::esleme_oku(f.dizin).sirket_id.isEmpty());
            QCOMPARE(vg::esleme_oku(f.dizin).musteri_adi, QStringLiteral("Başka AŞ"));
        }
        // The block above has dropped the identity, so it is stored again; otherwise the removal
        // below would be tried on a file without one.
        QVERIFY(vg::esleme_kaydet(f.dizin, {{vg::VELON, QStringLiteral("Başka AŞ")}}, QStringLiteral("1234567890"), kimlik));
        FirmaDuzenleDiyalogu d(f);
        d.alan_velon->clear();
        d.alan_vergi->clear();
        QTest::mouseClick(d.dugme_kaydet, Qt::LeftButton);
        QVERIFY(d.kaydedildi);
        QVERIFY(!d.defter_degisti);
        QVERIFY(d.ozet.endsWith(QStringLiteral("program adı temizlendi")));
        QCOMPARE(d.ozet, QStringLiteral("ESLEMELI — program adı temizlendi"));
        // The file itself has to be gone, not merely emptied of its names.
        QVERIFY(!QFile::exists(vg::_yol(f.dizin)));
    }

    // The tax number is checked with its check digits before anything is written: a refused
    // one leaves the company's files as they were and says why beside the field.
    void vergi_no_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("kayitli");  // the stored number; empty for a refusal
        QTest::addColumn<QString>("sorun");
        QTest::newRow("harfli") << "12345abcde" << "" << "Vergi no yalnız rakamdan oluşur: 12345abcde";
        QTest::newRow("kısa") << "12345" << "" << "Vergi no 10 hane (VKN) ya da 11 hane (TCKN) olmalı: 12345 (5 hane)";
        // For the leading digits 1 to 9 every term of the VKN rule is 0, so the check digit is 0:
        // 1234567890 passes and 1234567891 does not.
        QTest::newRow("VKN kontrol hanesi") << "1234567891" << "" << "VKN 1234567891 geçersiz — kontrol hanesi tutmuyor";
        QTest::newRow("TCKN kontrol hanesi") << "10000000147" << "" << "TCKN 10000000147 geçersiz — kontrol hanesi tutmuyor";
        QTest::newRow("TCKN sıfırla başlar") << "01234567890" << "" << "TCKN 01234567890 geçersiz — kontrol hanesi tutmuyor";
        QTest::newRow("VKN") << " 123 456 7890 " << "1234567890" << "";
        // Of the first nine digits only the first and the ninth are 1. The tenth is (1 + 1) × 7 =
        // 14, so 4; the eleventh is the sum 1 + 1 + 4 = 6. The row above that ends in 7 therefore
        // fails.
        QTest::newRow("TCKN") << "10000000146" << "10000000146" << "";
    }
    void vergi_no() {
        QFETCH(QString, yazilan);
        QFETCH(QString, kayitli);
        QFETCH(QString, sorun);
        // The function runs once per row in the same data root. The counter gives each row a fresh
        // company, so the checks for files that must not exist are not upset by an earlier row's
        // save.
        static int sira = 0;
        const fm::Firma f = bos_firma(QStringLiteral("VERGILI%1").arg(++sira));
        FirmaDuzenleDiyalogu d(f);
        d.alan_vergi->setText(yazilan);
        QTest::mouseClick(d.dugme_kaydet, Qt::LeftButton);
        QCOMPARE(d.kaydedildi, sorun.isEmpty());
        QCOMPARE(arayuz::yazilan_alan::sorunu(d.alan_vergi), sorun);
        if (!sorun.isEmpty()) {
            QCOMPARE(d.not_satiri->text(), sorun);
            // Neither the mapping nor the book type may be written: the refusal has to come before
            // the first of the two saves.
            QVERIFY(!QFile::exists(vg::_yol(f.dizin)));
            QVERIFY(!df::kayitli_mi(f.dizin));
            return;
        }
        QCOMPARE(vg::esleme_oku(f.dizin).vergi_no, kayitli);
    }

    // Without Velon among the programs, its button and field are not created and their pointers
    // stay null, so code using them has to ask first. The list is set before the dialog is built;
    // cleanup() puts Velon back.
    void velonsuz() {
        ay::muhasebe_programlari_ayarla({QStringLiteral("logo"), QStringLiteral("zirve")});
        const QStringList p = ay::muhasebe_programlari();
        QCOMPARE(p, (QStringList{QStringLiteral("logo"), QStringLiteral("zirve")}));
        FirmaDuzenleDiyalogu d(firma(QStringLiteral("DEMO")));
        QVERIFY(!d.dugme_listele);
        QVERIFY(!d.alan_velon);
        for (const auto& [kod, ad] : d.adlar()) QVERIFY(kod != vg::VELON);
        QCOMPARE(d.program_alanlari.size(), p.size());
    }

    // ---- Listing Velon customers ----

    // A name split inside a two-byte letter is read whole; the header, blank and hint lines
    // stay out; the last line without a line feed is read at the end; the search is the key's
    // first word.
    void listele() {
        SahteRobot robot;
        const QByteArray ad = QStringLiteral("  ÖZ DEMO GIDA\n").toUtf8();
        // In this script the customer names carry two leading spaces, while the header and the
        // hint carry none. The last name is sent with yaz(), not satir(), and so ends without a
        // line feed.
        robot.kosu(QStringLiteral("--musteriler"))
            .satir(QStringLiteral("3 müşteri bulundu"))
            .ham(ad.left(4))
            .bekle_ms(150)
            .ham(ad.mid(4))
            .satir(QString())
            .satir(QStringLiteral("  BAŞKA LTD"))
            .satir(QStringLiteral("İpucu: doğru satıra çift tıklayın"))
            .yaz(QStringLiteral("  DEMO YAPI"))
            .cikis(0);
        FirmaDuzenleDiyalogu d(firma(QStringLiteral("DEMO")));
        QVERIFY(d.dugme_listele);
        QTest::mouseClick(d.dugme_listele, Qt::LeftButton);
        // The running state and the disabled button are checked straight after the click, before
        // the event loop has turned.
        QVERIFY(d.calisiyor());
        QVERIFY(!d.dugme_listele->isEnabled());
        QCOMPARE(d.liste_ara->text(), QStringLiteral("DEMO"));
        // Waiting this way keeps the event loop going, which the process needs to deliver its
        // output and its end. The minute is only an upper limit.
        QVERIFY(QTest::qWaitFor([&] { return !d.calisiyor(); }, 60000));
        // okunan keeps every name in the order read, whatever the search says; the list widget
        // shows the matching part. "DEMO" matches the first and the third name, hence 2 rows,
        // while the note counts all 3.
        QCOMPARE(d.okunan, (QStringList{QStringLiteral("ÖZ DEMO GIDA"), QStringLiteral("BAŞKA LTD"), QStringLiteral("DEMO YAPI")}));
        QCOMPARE(d.liste->count(), 2);  // "demo" narrows the list
        QCOMPARE(d.not_satiri->text(), QStringLiteral("3 müşteri okundu — doğru satıra ÇİFT TIKLAYIN."));
        QVERIFY(d.dugme_listele->isEnabled());
        QCOMPARE(robot.cagrilar().value(0).argumanlar, QStringList{QStringLiteral("--musteriler")});

        d.liste_ara->clear();
        QCOMPARE(d.liste->count(), 3);
        QListWidgetItem* o = d.liste->item(1);
        QCOMPARE(o->text(), QStringLiteral("BAŞKA LTD"));
        // Called directly with the item, in place of a double click on the widget.
        d._secildi(o);
        QCOMPARE(d.alan_velon->text(), QStringLiteral("BAŞKA LTD"));
        QCOMPARE(d.not_satiri->text(), QStringLiteral("Seçildi: BAŞKA LTD"));
        // The picked name is only in the field so far; closing without saving must leave DEMO's
        // mapping empty.
        d.reject();
        QCOMPARE(vg::esleme_oku(firma(QStringLiteral("DEMO")).dizin).musteri_adi, QString());
    }

    // A robot that stops with exit 3 and no names: the stop sentence while it runs, the
    // advice when it has ended.
    void listele_basarisiz() {
        SahteRobot robot;
        robot.kosu(QStringLiteral("--musteriler")).satir(QStringLiteral("Velon penceresi yok")).cikis(3);
        FirmaDuzenleDiyalogu d(firma(QStringLiteral("DEMO")));
        d._listele();
        QVERIFY(QTest::qWaitFor([&] { return !d.calisiyor(); }, 60000));
        // The robot's complaint is a line of output too, but it must not be taken for a customer.
        QVERIFY(d.okunan.isEmpty());
        QCOMPARE(d.not_satiri->text(),
                 QStringLiteral("Müşteri listesi okunamadı — Velon oturumu kapalı olabilir. Çıktılar panelindeki "
                                "'Velon'a Gönder' penceresinde 'Velon'u Aç' deyip giriş yapın."));
    }

    // The command comes through the dialog's hook; a program that cannot start ends like a
    // failed run.
    void listele_kanca() {
        QStringList gelen;
        // The hook receives the arguments for the robot and returns the command to run. Here it
        // keeps the arguments for the check below and returns a path where no program exists.
        FirmaDuzenleDiyalogu::robot_komutu_kancasi = [&](const QStringList& ek) {
            gelen = ek;
            return QStringList{QStringLiteral("/yok/boyle/bir/robot")};
        };
        FirmaDuzenleDiyalogu d(firma(QStringLiteral("DEMO")));
        d._listele();
        // QProcess does not emit finished() when a program fails to start, so the dialog must
        // reach its end another way. Waiting for the button as well makes sure that the ending has
        // been handled, not just that nothing is running.
        QVERIFY(QTest::qWaitFor([&] { return !d.calisiyor() && d.dugme_listele->isEnabled(); }, 30000));
        QCOMPARE(gelen, QStringList{QStringLiteral("--musteriler")});
        QVERIFY(d.not_satiri->text().startsWith(QStringLiteral("Müşteri listesi okunamadı")));
    }

    // Closing while the list is read ends the child; a second press while it runs starts
    // nothing.
    void kapaninca_biter() {
        SahteRobot robot;
        // Nothing in this test releases the wait named "son", so the robot would not get to its
        // exit by itself; closing the dialog has to end it.
        robot.kosu(QStringLiteral("--musteriler")).satir(QStringLiteral("  İLK FİRMA")).bekle(QStringLiteral("son")).cikis(0);
        FirmaDuzenleDiyalogu d(firma(QStringLiteral("DEMO")));
        d._listele();
        // One name read proves that the child is up and talking before the second press is tried.
        QVERIFY(QTest::qWaitFor([&] { return d.okunan.size() == 1; }, 60000));
        // Kept for two checks: the second call must not put another process in its place, and
        // after reject() its state is read once more. Closing may stop the process but must not
        // delete the object on the spot.
        QProcess* p = d.surec;
        d._listele();
        QCOMPARE(d.surec, p);
        QCOMPARE(robot.cagrilar().size(), 1);
        d.reject();
        QVERIFY(!d.calisiyor());
        QCOMPARE(p->state(), QProcess::NotRunning);
    }

    // ---- Pictures ----

    void goruntu() {
        YeniFirmaDiyalogu y;
        y.alan_ad->setText(QStringLiteral("örnek yapı ltd. şti."));
        defter_sec(y.defter, df::BILANCO);
        y.show();
        // Before the window is exposed its layout may not be final, and both the picture and the
        // label heights depend on it.
        QVERIFY(QTest::qWaitForWindowExposed(&y));
        ekran_goruntusu(&y, QStringLiteral("diyalog_yeni_firma"));
        // A wrapped label lower than heightForWidth() at its real width would have its last lines
        // cut off. Hidden labels are passed over, as their size means nothing.
        for (QLabel* l : y.findChildren<QLabel*>())
            if (l->isVisible() && l->wordWrap()) QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(l->text()));

        SahteRobot robot;
        robot.kosu(QStringLiteral("--musteriler")).satir(QStringLiteral("  DEMO GIDA")).satir(QStringLiteral("  DEMO YAPI")).cikis(0);
        FirmaDuzenleDiyalogu d(firma(QStringLiteral("DEMO")));
        defter_sec(d.defter, df::ISLETME);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d._listele();
        QVERIFY(QTest::qWaitFor([&] { return !d.calisiyor(); }, 60000));
        // Lets layout and paint events still queued after the listing run before the picture is
        // taken and the heights are measured.
        QCoreApplication::processEvents();
        ekran_goruntusu(&d, QStringLiteral("diyalog_firma_duzenle"));
        for (QLabel* l : d.findChildren<QLabel*>())
            if (l->isVisible() && l->wordWrap()) QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(l->text()));
        d.reject();
    }
};

// Supplies main() with the application object. The moc include below is needed because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TstDiyalogFirma)
#include "tst_diyalog_firma.moc"
