// The client card's passwords tab driven offscreen over an in-memory vault: what counts as a
// change, what a save writes and deletes, refusals that write nothing, an unreadable vault, the
// clipboard, the fill from Velon's lists and the pages it opens; and one save and read through
// the real vault on a private Secret Service.
#include "Altyapi/sistem.h"
#include "Arayuz/cari/parca_cari_sifre.h"
#include "Cekirdek/beyanname/ebeyan_api.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/kasa.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "gizli_servis.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace arayuz::cari;
namespace ms = cekirdek::musteri_sifre;
namespace kasa = cekirdek::kasa;
using altyapi::Json;

namespace {

// The client number each tab here is opened with. The helper below spells the same ten digits out
// in its prefix, so the two must be changed together, or the tabs would look under keys that the
// fixtures never wrote.
const QString K = QStringLiteral("1234567890");

// Builds the vault key of one entry: "sgk" becomes "cari_1234567890_sgk", and "diger_0" becomes
// the first of the numbered other passwords.
QString h(const QString& ek) { return QStringLiteral("cari_1234567890_") + ek; }

// Goes through the public maps with at, so a misspelt portal or field name stops the test instead
// of adding an empty row to the form.
QLineEdit* kutu(SifreSekmesi& s, const QString& portal, const QString& alan) {
    return s.portal_satirlari.at(portal).at(alan)->kutu;
}

// Types the text into the box as the user does.
void yaz(QLineEdit* k, const QString& metin) {
    // The text goes in at the cursor and does not replace what is there: after a stored "a",
    // typing "b" leaves "ab". Tests that need a different text use temizle or setText first.
    k->setFocus();
    bool ascii = true;
    // One character at or above 0x80 sends the whole text down the insert path, so "ş-ifre"
    // arrives as a single edit, while "Banka" arrives as five key presses with a text change for
    // each.
    for (const QChar c : metin) ascii = ascii && c.unicode() < 0x80;
    if (ascii) QTest::keyClicks(k, metin);
    else k->insert(metin);  // the test library types ASCII keys only
}

// Empties the box through key events, as a user would, so the form sees an ordinary edit. On a box
// that is already empty this changes nothing.
void temizle(QLineEdit* k) {
    k->selectAll();
    QTest::keyClick(k, Qt::Key_Delete);
}

} // namespace

// Each test starts from an empty in-memory vault in a fresh temporary root. Tests fill the vault
// first and build the tab afterwards, because the tab reads its stored values while it is being
// constructed.
class TstParcaCariSifre : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // The same object is installed as the process-wide vault, so the test can read the entries,
    // count writes and deletes, and switch the vault to failing while a tab is using it.
    std::shared_ptr<kasa::BellekKasasi> kasa_;

private Q_SLOTS:
    // Runs before each test and each data row. The root is made before the settings are applied
    // and is the last thing cleanup drops, so settings and vault live inside its lifetime.
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        cekirdek::ayarlar::uygula();
        kasa_ = std::make_shared<kasa::BellekKasasi>();
        kasa::kasa_kur(kasa_);
        // The clipboard belongs to the whole process; without this, text copied by one test would
        // still be there in the next.
        QGuiApplication::clipboard()->clear();
    }
    // Runs after a failed test as well. The hook set in site_ac refers to a local list of that
    // test, so it must be gone before another test opens a page.
    void cleanup() {
        altyapi::sistem_kancasi_kur({});
        kasa::kasa_kur(nullptr);
        kok_.reset();
    }

    // The durum number picks the edit made in the switch of imza, and ayni says whether the
    // signature must survive that edit. A new row needs a case with the same number.
    void imza_data() {
        QTest::addColumn<int>("durum");
        QTest::addColumn<bool>("ayni");
        QTest::newRow("boşluklar") << 0 << true;
        QTest::newRow("boş kutular") << 1 << true;
        QTest::newRow("bilinmeyen portal") << 2 << true;
        QTest::newRow("başka değer") << 3 << false;
        QTest::newRow("sıra") << 4 << false;
    }
    void imza() {
        QFETCH(int, durum);
        QFETCH(bool, ayni);
        // The base form: one portal and two other passwords. The copy b gets one edit per row, and
        // only the two signatures are compared, so the base may be extended without touching the
        // rows.
        ms::SifreSeti a;
        a.portal_koy("gib_ivd", {{"kullanici", "x"}, {"parola", "1"}});
        a.diger = {{{"ad", "banka"}}, {{"ad", "belediye"}}};
        ms::SifreSeti b = a;
        switch (durum) {
        // Values are compared trimmed: " x " and "1 " sign the same as "x" and "1".
        case 0: b.portal_koy("gib_ivd", {{"kullanici", " x "}, {"parola", "1 "}}); break;
        case 1:
            // The blank entry goes between the two filled ones on purpose. It has to drop out
            // completely, leaving "banka" and "belediye" as neighbours, or its place in the list
            // would alter the signature.
            b.diger.insert(1, ms::Degerler{{"ad", "  "}, {"not", ""}});
            b.sgk_ek << ms::Degerler{};
            b.portal_koy("sgk", {{"kullanici", " "}});
            break;
        // A portal key the form does not know leaves the signature alone, so an old entry in a set
        // does not make the card look changed.
        case 2: b.portal_koy("eski", {{"kullanici", "y"}}); break;
        case 3: b.portal_koy("gib_ivd", {{"kullanici", "x"}, {"parola", "2"}}); break;
        // Order counts, because the position in the list becomes the number in the vault key.
        // Swapping two entries is therefore a change to save.
        case 4: std::swap(b.diger[0], b.diger[1]); break;
        }
        QCOMPARE(sifre_imzasi(a) == sifre_imzasi(b), ayni);
        // Keys sorted, non-ASCII kept.
        ms::SifreSeti c;
        c.diger = {{{"not", "ş"}, {"ad", "ö"}}};
        // The exact text is fixed here: compact JSON, with the portals and the extra workplaces
        // present even when they are empty. Fields given as "not", "ad" come out as "ad", "not".
        QCOMPARE(sifre_imzasi(c), QStringLiteral(R"({"d":[{"ad":"ö","not":"ş"}],"p":{},"s":[]})"));
    }

    // An empty expected address means the input is refused. The other rows show what is added or
    // trimmed.
    void site_adresi_data() {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("adres");
        QTest::newRow("şemasız") << "ornek.com.tr" << "https://ornek.com.tr";
        QTest::newRow("boşluklu") << "  ornek.com.tr/giris " << "https://ornek.com.tr/giris";
        // The scheme is recognised in any letter case and the address is then left as typed, so no
        // second scheme is put in front.
        QTest::newRow("http büyük") << "HTTP://ornek.com.tr" << "HTTP://ornek.com.tr";
        QTest::newRow("https") << "https://ornek.com.tr" << "https://ornek.com.tr";
        QTest::newRow("boş") << "   " << "";
        QTest::newRow("betik") << "javascript:alert(1)" << "";
        // An address that carries a user name and password is refused whole; they are not stripped
        // from it. The script address above and the text with an inner space below get the same
        // empty result.
        QTest::newRow("kullanıcılı") << "https://a:b@ornek.com.tr" << "";
        QTest::newRow("boşluk içinde") << "ornek com" << "";
    }
    void site_adresi() {
        QFETCH(QString, girdi);
        QFETCH(QString, adres);
        // The full name is needed: inside the class the plain name means this slot, which hides
        // the function under test.
        QCOMPARE(arayuz::cari::site_adresi(girdi), adres);
    }

    // Typing and deleting, empty boxes: no change; a typed value: a change.
    void degisiklik() {
        // This fixture entry is itself counted as a write, which is why the write count further
        // down is expected to be 1 and not 0.
        kasa_->yaz(h("gib_ivd"), R"({"kullanici": "a", "parola": "123456"})");
        SifreSekmesi s(K);
        // The query tab sees the tab through its small interface.
        const arayuz::SorguSifreleri* arayuzu = &s;
        QCOMPARE(arayuzu->kimlik(), K);
        QVERIFY(!arayuzu->degisti_mi());
        QCOMPARE(arayuzu->topla().portal("gib_ivd").value("parola"), QStringLiteral("123456"));
        QSignalSpy sinyal(&s, &SifreSekmesi::degisti);
        QLineEdit* k = kutu(s, "gib_ivd", "kullanici");
        QCOMPARE(k->text(), QStringLiteral("a"));
        yaz(k, "b");
        QVERIFY(s.degisti_mi());
        // Back to "a", the form equals what was loaded and counts as unchanged. The state comes
        // from comparing contents; a flag set by the first key would stay up.
        QTest::keyClick(k, Qt::Key_Backspace);
        QVERIFY(!s.degisti_mi());
        // The signal reports edits, not differences: one for "b" and one for the Backspace,
        // although the second brings the form back to its stored state.
        QCOMPARE(sinyal.count(), 2);
        QVERIFY(s.sgk_ek_ekle());
        QVERIFY(s.diger_ekle());
        // Two more signals, one for each added box. Blank boxes still leave the form unchanged,
        // since they drop out of the signature.
        QCOMPARE(sinyal.count(), 4);
        QVERIFY(!s.degisti_mi());
        yaz(s.diger_kutulari.back().second.at("ad")->kutu, "Banka");
        QVERIFY(s.degisti_mi());
        // The box caption follows the name field while it is typed. Each entry pairs the group box
        // (first) with its field rows by name (second).
        QCOMPARE(s.diger_kutulari.back().first->title(), QStringLiteral("Banka"));
        yaz(s.sgk_ek_kutulari.back().second.at("isyeri")->kutu, " Gebze ");
        // The caption uses the trimmed name, while topla further down still returns " Gebze " with
        // its blanks. Trimming belongs to the comparison and the caption, not to collecting.
        QCOMPARE(s.sgk_ek_kutulari.back().first->title(), QStringLiteral("SGK İşveren — Gebze"));
        // Nothing reached the vault.
        QCOMPARE(kasa_->yazma_sayisi(), 1);
        // Both portals with every field; texts as typed.
        const ms::SifreSeti t = s.topla();
        QCOMPARE(t.portallar.size(), 2);
        // All four fields are collected although every one is blank, so a caller can rely on the
        // keys being there without asking whether anything was typed.
        QCOMPARE(t.portal("sgk").size(), 4);
        QCOMPARE(t.sgk_ek[0].value("isyeri"), QStringLiteral(" Gebze "));
    }

    // The masked boxes, the show toggle and the limits of the boxes.
    void kutular_ve_sinirlar() {
        SifreSekmesi s(K);
        _AlanSatiri* parola = s.portal_satirlari.at("gib_ivd").at("parola");
        QCOMPARE(parola->kutu->echoMode(), QLineEdit::Password);
        QVERIFY(parola->dugme_goster);
        // Only masked fields get a show button; for the user name the pointer is null, so code
        // that walks the rows has to test it.
        QVERIFY(!s.portal_satirlari.at("gib_ivd").at("kullanici")->dugme_goster);
        QCOMPARE(parola->kutu->maxLength(), 300);
        QTest::mouseClick(parola->dugme_goster, Qt::LeftButton);
        QCOMPARE(parola->kutu->echoMode(), QLineEdit::Normal);
        // The button names what the next click does, so a visible password goes with "Gizle" and a
        // masked one with "Göster".
        QCOMPARE(parola->dugme_goster->text(), QStringLiteral("Gizle"));
        QTest::mouseClick(parola->dugme_goster, Qt::LeftButton);
        QCOMPARE(parola->kutu->echoMode(), QLineEdit::Password);
        QCOMPARE(parola->dugme_goster->text(), QStringLiteral("Göster"));
        QCOMPARE(parola->dugme_kopyala->toolTip(), QStringLiteral("Panoya kopyalar (30 sn sonra panodan silinir)."));
        // Ten extra workplaces fit. The eleventh call returns null and explains itself in the
        // note, so callers must check the result before using the box.
        for (int i = 0; i < 10; ++i) QVERIFY(s.sgk_ek_ekle());
        QVERIFY(!s.sgk_ek_ekle());
        QCOMPARE(s.not_etiketi->text(), QStringLiteral("En çok 10 ek SGK işyeri saklanabilir."));
        QCOMPARE(int(s.sgk_ek_kutulari.size()), 10);
        QCOMPARE(s.sgk_ek_kutulari[0].second.at("isyeri")->kutu->placeholderText(), QStringLiteral("ör. Gebze Şubesi"));
        for (int i = 0; i < 30; ++i) QVERIFY(s.diger_ekle());
        QVERIFY(!s.diger_ekle());
        QCOMPARE(s.not_etiketi->text(), QStringLiteral("En çok 30 ek şifre saklanabilir."));
        // "Kaldır" takes the box out; the vault waits for the save.
        QGroupBox* ilk = s.diger_kutulari[0].first;
        QPushButton* kaldir = nullptr;
        // The button has no member of its own, so it is found by its caption; a changed caption
        // makes the check below fail.
        for (QPushButton* d : ilk->findChildren<QPushButton*>())
            if (d->text() == QStringLiteral("Kaldır")) kaldir = d;
        QVERIFY(kaldir);
        QCOMPARE(kaldir->objectName(), QStringLiteral("satirIslemSil"));
        QTest::mouseClick(kaldir, Qt::LeftButton);
        QCOMPARE(int(s.diger_kutulari.size()), 29);
        // The limit applies to the boxes present now: 30 less one removed is 29, so one more fits
        // again.
        QVERIFY(s.diger_ekle());
    }

    // What a save writes: an emptied portal loses its entry, empty boxes are skipped and the
    // numbers close up, retired entries go.
    void kaydet() {
        // The fixture covers one portal, three numbered entries and one entry of a portal the tab
        // no longer has. All of it must be stored before the tab is built.
        kasa_->yaz(h("sgk"), R"({"kullanici": "k", "isyeri_kodu": "1", "sistem_sifresi": "s", "isyeri_sifresi": "i"})");
        kasa_->yaz(h("diger_0"), R"({"ad": "Banka", "parola": "p0"})");
        kasa_->yaz(h("diger_1"), R"({"ad": "Belediye", "parola": "p1"})");
        kasa_->yaz(h("diger_2"), R"({"ad": "Oda", "parola": "p2"})");
        kasa_->yaz(h("edevlet"), R"({"kullanici": "eski"})");
        SifreSekmesi s(K);
        QCOMPARE(int(s.diger_kutulari.size()), 3);
        QCOMPARE(s.diger_kutulari[1].first->title(), QStringLiteral("Belediye"));
        for (const auto& [kod, satir] : s.portal_satirlari.at("sgk")) temizle(satir->kutu);
        // Clearing the middle entry is the case that matters: it leaves a gap at number 1 which
        // the save has to close.
        for (const auto& [kod, satir] : s.diger_kutulari[1].second) temizle(satir->kutu);
        s.diger_ekle();
        QVERIFY(s.degisti_mi());
        // An empty string means the save went through; any other text is the sentence to show the
        // user.
        QCOMPARE(s.kaydet(), QString());
        // A successful save becomes the new point of comparison, so the form is unchanged from
        // here on.
        QVERIFY(!s.degisti_mi());
        const auto k = kasa_->kayitlar();
        QVERIFY(!k.count(h("sgk")));
        QVERIFY(!k.count(h("edevlet")));
        // Blank fields are left out of the stored text: the box also has an address row, yet just
        // the name and the password are written.
        QCOMPARE(k.at(h("diger_0")), QStringLiteral(R"({"ad": "Banka", "parola": "p0"})"));
        // "Oda" moves from number 2 to number 1. Its old key has to be deleted as well, or the
        // next read would show the entry twice.
        QCOMPARE(k.at(h("diger_1")), QStringLiteral(R"({"ad": "Oda", "parola": "p2"})"));
        QVERIFY(!k.count(h("diger_2")));
        // Nothing changed since: nothing written.
        const int yazma = kasa_->yazma_sayisi();
        // Saving an unchanged form returns success without a write, so the count taken before must
        // still hold.
        QCOMPARE(s.kaydet(), QString());
        QCOMPARE(kasa_->yazma_sayisi(), yazma);
    }

    // A refused form: the store's sentence, the vault untouched, the form still changed.
    void ret() {
        SifreSekmesi s(K);
        s.diger_ekle();
        yaz(s.diger_kutulari[0].second.at("parola")->kutu, "gizli");
        // A valid portal value is typed next to the faulty entry. The vault staying empty shows
        // that the whole form is checked before the first write, so a refusal cannot leave half of
        // it stored.
        yaz(kutu(s, "gib_ivd", "kullanici"), "x");
        const int yazma = kasa_->yazma_sayisi(), silme = kasa_->silme_sayisi();
        // The sentence counts from 1 for the reader, while the vault keys count from 0.
        QCOMPARE(s.kaydet(), QStringLiteral("1. ek şifrede 'Ne için' boş."));
        QCOMPARE(kasa_->yazma_sayisi(), yazma);
        QCOMPARE(kasa_->silme_sayisi(), silme);
        QVERIFY(kasa_->kayitlar().empty());
        QVERIFY(s.degisti_mi());
        // A vault that refuses the write: its sentence, the form still counts as changed.
        yaz(s.diger_kutulari[0].second.at("ad")->kutu, "Banka");
        kasa_->durum_ayarla(kasa::KasaDurumu::Hata);
        // Just the beginning is compared, because the text in brackets comes from the vault's
        // failure.
        QVERIFY(s.kaydet().startsWith(QStringLiteral("Şifre Windows kasasına yazılamadı (")));
        QVERIFY(s.degisti_mi());
        kasa_->durum_ayarla(kasa::KasaDurumu::Tamam);
        // The same form is saved again without retyping: a failed save keeps the contents and the
        // changed state, so the user can simply try again.
        QCOMPARE(s.kaydet(), QString());
        QCOMPARE(kasa_->kayitlar().at(h("diger_0")), QStringLiteral(R"({"ad": "Banka", "parola": "gizli"})"));
    }

    // A vault that cannot be read: the sentence, an empty disabled form, no Velon button, and
    // nothing a save could write over the stored passwords.
    void okunamayan_kasa() {
        kasa_->yaz(h("gib_ivd"), R"({"kullanici": "a", "parola": "123456"})");
        // The failure is set after the fixture is stored and before the tab is built, because the
        // tab reads the vault in its constructor.
        kasa_->durum_ayarla(kasa::KasaDurumu::Hata);
        SifreSekmesi s(K);
        // The visibility checks need a shown tab; isVisible is false for every child of a window
        // that was not shown, and the button check would then pass for nothing.
        s.show();
        QVERIFY(!s.okunamadi.isEmpty());
        QCOMPARE(s.not_etiketi->text(), QStringLiteral("⚠ ") + s.okunamadi);
        QVERIFY(s.not_etiketi->isVisible());
        QVERIFY(!s.kaydirma->isEnabled());
        QVERIFY(!s.dugme_velon->isVisible());
        QCOMPARE(kutu(s, "gib_ivd", "kullanici")->text(), QString());
        // setText works on a disabled box, where key presses would not arrive. The form holds "b"
        // and still reports no change, since after a failed read there is nothing valid to compare
        // with.
        kutu(s, "gib_ivd", "kullanici")->setText("b");
        QVERIFY(!s.degisti_mi());
        kasa_->durum_ayarla(kasa::KasaDurumu::Tamam);
        // The vault works again, yet the save of this tab writes nothing. The tab has to be opened
        // anew to read the passwords before it can change them.
        QCOMPARE(s.kaydet(), QString());
        QCOMPARE(kasa_->kayitlar().at(h("gib_ivd")), QStringLiteral(R"({"kullanici": "a", "parola": "123456"})"));
    }

    // The Velon button follows the chosen programs; without the card's hook it says so.
    void velon_dugmesi() {
        {
            // The inner block ends this tab before the setting changes. The second tab is built
            // afterwards and hides the button according to the new list of programs.
            SifreSekmesi s(K);
            s.show();
            QVERIFY(s.dugme_velon->isVisible());
            QTest::mouseClick(s.dugme_velon, Qt::LeftButton);
            QCOMPARE(s.not_etiketi->text(), QStringLiteral("⚠ Velon bağlantısı bu pencereden kullanılamıyor."));
            int cagri = 0;
            // With the hook set, a click hands over to the card exactly once; without it, the
            // click above ended in a note and no crash.
            s.velon_iste = [&] { ++cagri; };
            QTest::mouseClick(s.dugme_velon, Qt::LeftButton);
            QCOMPARE(cagri, 1);
        }
        cekirdek::ayarlar::muhasebe_programlari_ayarla({QStringLiteral("logo")});
        SifreSekmesi s(K);
        s.show();
        QVERIFY(!s.dugme_velon->isVisible());
    }

    // A copied value leaves the clipboard after the delay, unless something else was copied.
    void pano() {
        kasa_->yaz(h("gib_ivd"), R"({"kullanici": "a", "parola": "123456"})");
        SifreSekmesi s(K);
        // Shortens the wait for the test and must be set before the copy that starts the timer.
        // The note still says 30 seconds, because that wording does not follow this field.
        s.pano_suresi_ms = 20;
        QClipboard* pano = QGuiApplication::clipboard();
        QTest::mouseClick(s.portal_satirlari.at("gib_ivd").at("parola")->dugme_kopyala, Qt::LeftButton);
        QCOMPARE(pano->text(), QStringLiteral("123456"));
        QCOMPARE(s.not_etiketi->text(), QStringLiteral("Panoya kopyalandı — 30 sn sonra silinecek."));
        // Polls for up to 20 seconds, so a slow machine passes; normally the text is gone soon
        // after the 20 ms.
        QTRY_VERIFY_WITH_TIMEOUT(pano->text().isEmpty(), 20000);
        // Copied over within the delay: the other text stays. The wait below outlasts the
        // delay many times over while the event loop runs, so the timer has fired by its end.
        QTest::mouseClick(s.portal_satirlari.at("gib_ivd").at("parola")->dugme_kopyala, Qt::LeftButton);
        // When the timer fires, the clipboard no longer holds the copied value, so it must be left
        // alone; clearing it would destroy what the user copied meanwhile.
        pano->setText(QStringLiteral("başka metin"));
        QTest::qWait(400);
        QCOMPARE(pano->text(), QStringLiteral("başka metin"));
        // An empty box copies nothing.
        QTest::mouseClick(s.portal_satirlari.at("sgk").at("kullanici")->dugme_kopyala, Qt::LeftButton);
        QCOMPARE(pano->text(), QStringLiteral("başka metin"));
    }

    // The fill from Velon: empty values keep the card's, twelve workplaces stop at ten extra
    // boxes, the note counts the changed fields; an equal fill and an empty answer.
    void velon_uygula() {
        kasa_->yaz(h("gib_ivd"), R"({"kullanici": "eski", "parola": "123456"})");
        // The stored name is in capitals, to check that workplaces are matched without regard to
        // letter case, including the Turkish letters.
        kasa_->yaz(h("sgk_ek_0"), R"({"isyeri": "ŞUBE 2", "kullanici": "u2"})");
        SifreSekmesi s(K);
        QSignalSpy sinyal(&s, &SifreSekmesi::degisti);
        Json sgk = Json::array();
        // The first workplace goes to the main SGK box and lacks one password. Numbers 2 to 11
        // take the ten extra boxes, and number 12 finds no room.
        for (int i = 1; i <= 12; ++i)
            sgk.push_back({{"isyeri", QStringLiteral("Şube %1").arg(i).toStdString()},
                           {"kullanici", QStringLiteral("u%1").arg(i).toStdString()},
                           {"isyeri_kodu", "k"},
                           {"sistem_sifresi", "s"},
                           {"isyeri_sifresi", i == 1 ? "" : "i"}});
        const Json sonuc{{"gib", {{"kullanici", "yeni"}, {"parola", " "}}},
                         {"sgk", sgk},
                         {"notlar", Json::array()},
                         {"bilgiler", {"Bilgi cümlesi."}}};
        const QStringList degisen = s.velon_uygula(sonuc);
        QCOMPARE(kutu(s, "gib_ivd", "kullanici")->text(), QStringLiteral("yeni"));
        // The answer holds a single blank for this field. A blank counts as no value, so the
        // card's own password stays.
        QCOMPARE(kutu(s, "gib_ivd", "parola")->text(), QStringLiteral("123456"));
        QCOMPARE(kutu(s, "sgk", "kullanici")->text(), QStringLiteral("u1"));
        QCOMPARE(kutu(s, "sgk", "isyeri_sifresi")->text(), QString());
        QCOMPARE(int(s.sgk_ek_kutulari.size()), 10);
        // "Şube 2" matched the stored "ŞUBE 2" box (its user already equal); the others added.
        QCOMPARE(s.sgk_ek_kutulari[0].second.at("isyeri")->metin(), QStringLiteral("ŞUBE 2"));
        QCOMPARE(s.sgk_ek_kutulari[0].second.at("isyeri_kodu")->metin(), QStringLiteral("k"));
        // Box 0 is the stored second workplace and the new ones follow in the order of the answer,
        // so box n holds workplace n + 2 and box 9 holds the eleventh.
        QCOMPARE(s.sgk_ek_kutulari[9].second.at("isyeri")->metin(), QStringLiteral("Şube 11"));
        QVERIFY(degisen.contains(QStringLiteral("GİB Kullanıcı Kodu / TCKN")));
        QVERIFY(degisen.contains(QStringLiteral("SGK Kullanıcı Adı")));
        QVERIFY(degisen.contains(QStringLiteral("SGK işyeri Şube 3")));
        QVERIFY(degisen.contains(QStringLiteral("SGK Şube 3 İşyeri Kodu")));
        // The user "u2" was already equal, so the field is not reported; the list names what
        // really changed, not what the answer contained.
        QVERIFY(!degisen.contains(QStringLiteral("SGK Şube 2 Kullanıcı Adı")));
        QVERIFY(!degisen.join(u'|').contains(QStringLiteral("Şube 12")));
        // 1 (GİB) + 3 (main SGK) + 3 (Şube 2) + 9 × 5 (new boxes).
        QCOMPARE(degisen.size(), 52);
        QCOMPARE(s.not_etiketi->text(),
                 QStringLiteral("✔ Velon'dan 52 alan dolduruldu — kalıcı olması için kartın 'Kaydet'ine basın.  Bilgi cümlesi."));
        QVERIFY(sinyal.count() > 0);
        QVERIFY(s.degisti_mi());
        // Both writes are the fixture's. The fill changes the form and leaves storing to the
        // card's save.
        QCOMPARE(kasa_->yazma_sayisi(), 2);

        sinyal.clear();
        // The same answer again finds each value in place and adds no box, so it returns an empty
        // list and sends no signal.
        QVERIFY(s.velon_uygula(sonuc).isEmpty());
        QCOMPARE(s.not_etiketi->text(), QStringLiteral("✔ Velon'daki şifreler bu kartla zaten aynı.  Bilgi cümlesi."));
        QCOMPARE(sinyal.count(), 0);
        // Nothing came and there is a warning, so the result counts as a failure. The next call
        // has an information line in its place and reads as an ordinary "not entered", without
        // repeating that line.
        s.velon_uygula(Json{{"gib", nullptr}, {"sgk", Json::array()}, {"notlar", {"Liste okunamadı."}}});
        QCOMPARE(s.not_etiketi->text(), QStringLiteral("✕ Şifreler Velon'dan alınamadı.  ⚠ Liste okunamadı."));
        s.velon_uygula(Json{{"gib", nullptr}, {"sgk", Json::array()}, {"bilgiler", {"Velon'da kayıt yok."}}});
        QCOMPARE(s.not_etiketi->text(), QStringLiteral("Velon'da bu firmanın GİB ve SGK şifresi girilmemiş."));
    }

    // "Siteyi Aç": the portal pages from the settings, an other password's typed address with
    // "https://" in front, and nothing that is no web page.
    void site_ac() {
        QStringList acilan;
        // Stands in for the system's opener: it notes the address and returns true, so no browser
        // is started during the test.
        altyapi::sistem_kancasi_kur([&](const QString& islem, const QString& deger) {
            if (islem == QLatin1String("kabukla_ac")) acilan << deger;
            return true;
        });
        SifreSekmesi s(K);
        QTest::mouseClick(s.dugme_site.at("gib_ivd"), Qt::LeftButton);
        QTest::mouseClick(s.dugme_site.at("sgk"), Qt::LeftButton);
        QCOMPARE(acilan, (QStringList{cekirdek::ebeyan_api::DIJITAL_VD, cekirdek::ebeyan_api::SGK_EBILDIRGE}));
        QCOMPARE(s.dugme_site.at("sgk")->toolTip(), cekirdek::ebeyan_api::SGK_EBILDIRGE);
        // The setting is written while the tab is open and the next click already uses it, so the
        // address is looked up at the click and not kept from the constructor.
        cekirdek::ayarlar::deger_yaz(QString::fromLatin1(cekirdek::ebeyan_api::SGK_EBILDIRGE_AYARI),
                                     Json("https://ebildirge.ornek.test/giris"));
        QTest::mouseClick(s.dugme_site.at("sgk"), Qt::LeftButton);
        QCOMPARE(acilan.last(), QStringLiteral("https://ebildirge.ornek.test/giris"));

        QGroupBox* k = s.diger_ekle();
        auto site = [&] {
            for (QPushButton* d : k->findChildren<QPushButton*>())
                if (d->text() == QStringLiteral("Siteyi Aç")) return d;
            // The cast gives both returns the same type; a bare nullptr would stop the lambda's
            // return type from being deduced.
            return static_cast<QPushButton*>(nullptr);
        }();
        QVERIFY(site);
        acilan.clear();
        QTest::mouseClick(site, Qt::LeftButton);
        QVERIFY(acilan.isEmpty());
        yaz(s.diger_kutulari.back().second.at("adres")->kutu, " ornek.com.tr ");
        QTest::mouseClick(site, Qt::LeftButton);
        QCOMPARE(acilan, QStringList{QStringLiteral("https://ornek.com.tr")});
        // setText replaces the earlier address. Typing would append to it and test a different
        // text.
        s.diger_kutulari.back().second.at("adres")->kutu->setText("javascript:alert(1)");
        QTest::mouseClick(site, Qt::LeftButton);
        // The count stays at 1: the refused address never reached the opener, and the user gets a
        // note.
        QCOMPARE(acilan.size(), 1);
        QVERIFY(s.not_etiketi->text().startsWith(QStringLiteral("⚠ ")));
    }

    // How the tab looks with stored values: masked secrets, whole captions.
    void goruntu() {
        kasa_->yaz(h("gib_ivd"), R"({"kullanici": "12345678901", "parola": "123456"})");
        kasa_->yaz(h("sgk"), R"({"kullanici": "kartal", "isyeri_kodu": "2 1234 01", "sistem_sifresi": "s", "isyeri_sifresi": "i"})");
        kasa_->yaz(h("sgk_ek_0"), R"({"isyeri": "Gebze Şubesi", "kullanici": "kartal2"})");
        kasa_->yaz(h("diger_0"), R"({"ad": "Banka internet şubesi", "adres": "banka.com.tr", "parola": "x"})");
        QWidget cerceve;
        auto* y = new QVBoxLayout(&cerceve);
        // The frame owns the tab and deletes it at the end of the test; the tab must not be
        // deleted by hand.
        auto* s = new SifreSekmesi(K, &cerceve);
        y->addWidget(s);
        cerceve.resize(820, 900);
        cerceve.show();
        // Widths are meaningful once the window is laid out and exposed, so the caption check
        // waits for that.
        QVERIFY(QTest::qWaitForWindowExposed(&cerceve));
        QCOMPARE(kutu(*s, "gib_ivd", "parola")->echoMode(), QLineEdit::Password);
        const QList<QGroupBox*> kutular = s->findChildren<QGroupBox*>();
        QStringList basliklar;
        for (QGroupBox* k : kutular) basliklar << k->title();
        QVERIFY(basliklar.contains(QStringLiteral("SGK İşveren (e-Bildirge · e-Tebligat)")));
        for (QGroupBox* k : kutular) {
            // Compares the room with the caption's width in the box's own font, so a long title
            // that would be cut off fails and is named in the message.
            const int gereken = k->fontMetrics().horizontalAdvance(k->title());
            QVERIFY2(k->width() > gereken, qPrintable(k->title()));
        }
        ekran_goruntusu(&cerceve, QStringLiteral("cari_sifre_sekmesi"));
    }

    // One save and read through QtKeychain on a private Secret Service.
    void gercek_kasa() {
        GizliServis servis;
        QString neden;
        GIZLI_SERVIS_GEREKLI(servis.baslat_yeniden_dene(&neden), neden);
        // Replaces the in-memory vault from init with the real one. This comes after the private
        // service has started, so that the first access already finds it.
        kasa::kasa_kur(nullptr);
        {
            // The first tab is destroyed before the second is built, so the values read below can
            // have come from nowhere but the vault.
            SifreSekmesi s(K);
            QVERIFY(s.okunamadi.isEmpty());
            yaz(kutu(s, "gib_ivd", "kullanici"), "12345678901");
            yaz(kutu(s, "gib_ivd", "parola"), "654321");
            s.diger_ekle();
            yaz(s.diger_kutulari[0].second.at("ad")->kutu, "Belediye");
            // A letter outside ASCII checks that the text keeps its encoding on the way through
            // the service and back.
            yaz(s.diger_kutulari[0].second.at("parola")->kutu, "ş-ifre");
            QCOMPARE(s.kaydet(), QString());
        }
        {
            SifreSekmesi s(K);
            QCOMPARE(kutu(s, "gib_ivd", "parola")->text(), QStringLiteral("654321"));
            QCOMPARE(int(s.diger_kutulari.size()), 1);
            QCOMPARE(s.diger_kutulari[0].second.at("parola")->metin(), QStringLiteral("ş-ifre"));
            QVERIFY(!s.degisti_mi());
            for (const auto& [kod, satir] : s.portal_satirlari.at("gib_ivd")) temizle(satir->kutu);
            for (const auto& [kod, satir] : s.diger_kutulari[0].second) temizle(satir->kutu);
            // Saving the emptied form deletes the entries, which tests the delete path of the real
            // vault and leaves the portals empty for the read below.
            QCOMPARE(s.kaydet(), QString());
        }
        QVERIFY(ms::oku(K).portallar.isEmpty());
        servis.durdur();
    }
};

// Supplies a main with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstParcaCariSifre)
#include "tst_parca_cari_sifre.moc"
