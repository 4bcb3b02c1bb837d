// The settings dialog's credentials and office rows on the real offscreen dialog: the Velon
// login block against the in-memory vault, the declaration and client-list folders through
// the dialog's folder chooser, the payment account, the e-Beyanname account and the
// e-declaration API block with its clipboard clearing. Nothing is launched: the shell calls
// go to the recording hook.
#include "Altyapi/sistem.h"
#include "Arayuz/kabuk/diyalog_ayarlar.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/beyanname/ebeyan_api.h"
#include "Cekirdek/cari/musteri_sifre.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/velon/kimlik.h"
#include "Velon_Gonder/tarayici.h"
#include "destek/dosya_yardim.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"
#include "sahte_ebeyan_api.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz;
namespace ay = cekirdek::ayarlar;
namespace kasa = cekirdek::kasa;

namespace {

const QString V = QStringLiteral("velon");

} // namespace

// QtTest runs init() before and cleanup() after each test function, and again for each data row,
// so no test sees another's vault, folders or hook calls. A test puts its data in place first,
// then opens the dialog through diyalog(), clicks the dialog's own widgets and compares three
// things: the label texts, the raw vault records or settings, and the calls the hooks recorded.
// Data changed behind an open dialog needs a second dialog or an explicit refill.
class TstDiyalogAyarlarKimlik : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // Shared with the vault module through kasa_kur(). The test keeps its own pointer so that it
    // can read the raw records, count the writes and make the vault unreachable.
    std::shared_ptr<kasa::BellekKasasi> kasa_;
    QStringList secilecek_;           // answers of the folder chooser, in order
    QStringList secici_;              // "title | start folder" it was opened with
    QList<QPair<QString, QString>> kabuk_;  // shell calls: (call, argument)

    // The dialog has to be shown, because isVisible() of a child widget is false while its window
    // is hidden, and many checks rest on it. The unique_ptr lets api_kopyala destroy the dialog in
    // the middle of the test.
    std::unique_ptr<AyarlarDiyalogu> diyalog() {
        auto d = std::make_unique<AyarlarDiyalogu>(nullptr, false);
        d->show();
        return d;
    }

    // Reads the vault directly, past the dialog. A missing account gives "<yok>", so it can't be
    // mistaken for a record stored with an empty value.
    QString kayit(const QString& hesap) const {
        const auto k = kasa_->kayitlar();
        const auto it = k.find(hesap);
        return it == k.end() ? QStringLiteral("<yok>") : it->second;
    }

    // Writes straight into the vault, so call it before diyalog() and before taking a write count.
    // With parola = false the login stays incomplete: member number and user name are there, the
    // password is not.
    void velon_kaydet(bool parola = true) {
        kasa_->yaz(QStringLiteral("velon_uye_no"), QStringLiteral("4711"));
        kasa_->yaz(QStringLiteral("velon_kullanici_adi"), QStringLiteral("defterci"));
        if (parola) kasa_->yaz(QStringLiteral("velon_parola"), QStringLiteral("EskiGizli!9"));
    }

    // Looks in the first login block; yalniz_yeni_parola checks that there is exactly one. The
    // code must be one the block has, since value() returns a null pointer for an unknown key and
    // the callers dereference the result.
    static QLineEdit* kutu(AyarlarDiyalogu& d, const QString& kod) {
        return d.kimlik_bloklari.first().kutular.value(kod);
    }
    static QString durum(AyarlarDiyalogu& d) { return d.kimlik_bloklari.first().durum->text(); }

    // No box of the dialog shows a stored secret.
    static void sir_gosterilmiyor(AyarlarDiyalogu& d, const QStringList& sirlar) {
        // findChildren searches the whole widget tree, so boxes of the other sections are checked
        // too. A failing QVERIFY2 marks the test as failed but returns from this helper only; the
        // calling test goes on.
        for (QLineEdit* k : d.findChildren<QLineEdit*>())
            for (const QString& s : sirlar) QVERIFY2(!k->text().contains(s), qPrintable(k->objectName()));
    }

    // Goes through the module's own save function rather than the vault, so the record has the
    // form the dialog expects to read. The vault must already be installed, which init() does.
    static void musteri_sifre_kaydet() {
        cekirdek::musteri_sifre::ebeyan_kaydet(
            {{"kullanici", "12345678901"}, {"parola", "EbeyanGizli"}, {"sifre", "654321"}});
    }

private Q_SLOTS:
    void init() {
        // The temporary root comes first: the QSettings path below and the data folders of the
        // tests lie under it.
        kok_ = std::make_unique<GeciciKok>();
        QVERIFY(kok_->gecerli());
        // Sends user-scope INI settings into the temporary root, so that a run neither reads nor
        // changes the settings of the person running it.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, kok_->yol(QStringLiteral("qt")));
        // Makes the API block visible. api_kapaliyken removes the variable again to see the dialog
        // without it.
        kok_->ortam(cekirdek::ebeyan_api::ORTAM_ANAHTARI, QStringLiteral("1"));
        // A new vault for each run: record counts and write counts start from nothing.
        kasa_ = std::make_shared<kasa::BellekKasasi>();
        kasa::kasa_kur(kasa_);
        secilecek_.clear();
        secici_.clear();
        kabuk_.clear();
        // The hook is a static member of the dialog class, so it serves each dialog a test opens.
        // It records the call before answering, which makes a cancelled chooser visible in secici_
        // as well.
        AyarlarDiyalogu::secici = [this](QWidget*, const QString& baslik, const QString& baslangic) {
            secici_ << baslik + QStringLiteral(" | ") + baslangic;
            // An empty queue plays the user who cancels: the chooser returns an empty string. A
            // test that wants a folder chosen must queue it before the click.
            return secilecek_.isEmpty() ? QString() : secilecek_.takeFirst();
        };
        // Records the call and reports success, so the dialog goes on as if the shell had opened
        // the target.
        altyapi::sistem_kancasi_kur([this](const QString& islem, const QString& deger) {
            kabuk_.append({islem, deger});
            return true;
        });
        // Static, so it outlives a test: without this line the 150 ms set by api_kopyala would
        // carry over into the tests after it.
        AyarlarDiyalogu::pano_temizleme_ms = -1;
    }
    void cleanup() {
        // The hooks capture this test object and are taken out first. The vault module then gives
        // up its pointer before kasa_ is dropped, and the temporary root goes last because
        // settings and data lie in it.
        altyapi::sistem_kancasi_kur({});
        AyarlarDiyalogu::secici = nullptr;
        kasa::kasa_kur(nullptr);
        kasa_.reset();
        kok_.reset();
    }

    // ---- Program connection ----

    void yalniz_yeni_parola() {
        // The records must be in the vault before the dialog opens, since the boxes are filled
        // from it at that point.
        velon_kaydet();
        auto d = diyalog();
        // The helpers kutu() and durum() take first(), which is right only while there is a single
        // block.
        QCOMPARE(d->kimlik_bloklari.size(), 1);
        // Plain values come back; the password is only said to be stored.
        QCOMPARE(kutu(*d, "uye_no")->text(), QStringLiteral("4711"));
        QCOMPARE(kutu(*d, "kullanici_adi")->text(), QStringLiteral("defterci"));
        // The box stays empty although a password is stored. That is why an empty password box on
        // saving has to mean "keep the old one" and not "store an empty one".
        QVERIFY(kutu(*d, "parola")->text().isEmpty());
        QCOMPARE(kutu(*d, "parola")->echoMode(), QLineEdit::Password);
        QCOMPARE(kutu(*d, "parola")->placeholderText(), QStringLiteral("●●●●●●●●  kayıtlı — değiştirmek için yenisini yazın"));
        QCOMPARE(d->kimlik_bloklari.first().etiketler.value("parola")->text(), QStringLiteral("Parola   ✔ kayıtlı"));
        QCOMPARE(kutu(*d, "2fa_anahtari")->placeholderText(), QStringLiteral("İsteğe bağlı — boş bırakabilirsiniz"));
        QCOMPARE(d->kimlik_bloklari.first().etiketler.value("2fa_anahtari")->text(),
                 QStringLiteral("İki aşamalı doğrulama anahtarı (isteğe bağlı)"));
        // Only the beginning is compared; the wording after it may change without breaking the
        // test.
        QVERIFY(durum(*d).startsWith(QStringLiteral("✔ Velon girişi kayıtlı (üye no 4711 · kullanıcı defterci). İki "
                                                    "aşamalı doğrulama anahtarı yok")));
        QVERIFY(d->kimlik_bloklari.first().sil->isVisible());
        sir_gosterilmiyor(*d, {QStringLiteral("EskiGizli!9")});

        // Taken after the writes of velon_kaydet() and after the dialog has opened, so the
        // differences below count just what the save button writes.
        const int yazma = kasa_->yazma_sayisi();
        kutu(*d, "parola")->setText(QStringLiteral("YeniGizli!1"));
        d->kimlik_bloklari.first().kaydet->click();
        // All three boxes belong to the save, but one write is added: member number and user name
        // equal their stored values and are skipped.
        QCOMPARE(kasa_->yazma_sayisi(), yazma + 1);
        QCOMPARE(kayit("velon_parola"), QStringLiteral("YeniGizli!1"));
        QCOMPARE(kayit("velon_uye_no"), QStringLiteral("4711"));
        // The box is emptied after saving, so the new secret does not stay on screen either.
        QVERIFY(kutu(*d, "parola")->text().isEmpty());
        QVERIFY(durum(*d).startsWith(QStringLiteral("✔ Velon girişi kayıtlı (üye no 4711")));

        // A changed user name is written; the unchanged member number is not.
        kutu(*d, "kullanici_adi")->setText(QStringLiteral("yeni_ad"));
        d->kimlik_bloklari.first().kaydet->click();
        // Two writes since the count was taken: the password in the first save, the user name in
        // this one. The now empty password box added none.
        QCOMPARE(kasa_->yazma_sayisi(), yazma + 2);
        QCOMPARE(kayit("velon_kullanici_adi"), QStringLiteral("yeni_ad"));
    }

    void kaydet_reddi() {
        // User name and password without a member number: an incomplete login that the dialog must
        // name as such.
        kasa_->yaz(QStringLiteral("velon_kullanici_adi"), QStringLiteral("defterci"));
        kasa_->yaz(QStringLiteral("velon_parola"), QStringLiteral("x"));
        auto d = diyalog();
        QVERIFY(kutu(*d, "uye_no")->text().isEmpty());
        QVERIFY(durum(*d).startsWith(QStringLiteral("Velon girişi kayıtlı değil (üye numarası eksik).")));
        const int yazma = kasa_->yazma_sayisi();
        // The answer has to be arranged before the click. The message box is modal and runs inside
        // click(), which returns only after the box has been closed.
        auto kutu_ = kutuyu_yanitla::dugme(QStringLiteral("OK"));
        d->kimlik_bloklari.first().kaydet->click();
        QVERIFY(kutu_->goruldu);
        QCOMPARE(kutu_->baslik, QStringLiteral("Giriş bilgileri kaydedilmedi"));
        QCOMPARE(kutu_->metin, QStringLiteral("Üye Numarası boş."));
        // The check comes before the first write, so a refused save leaves the vault as it was.
        QCOMPARE(kasa_->yazma_sayisi(), yazma);

        // The two-factor secret: blanks and case do not matter; one that makes no code is refused.
        kutu(*d, "uye_no")->setText(QStringLiteral("4711"));
        // The hyphen is what makes this one invalid. The same letters with a blank in its place
        // are accepted further down.
        kutu(*d, "2fa_anahtari")->setText(QStringLiteral("JBSW-Y3DP"));
        kutu_ = kutuyu_yanitla::dugme(QStringLiteral("OK"));
        d->kimlik_bloklari.first().kaydet->click();
        QCOMPARE(kutu_->metin, QStringLiteral("İki aşamalı doğrulama anahtarı geçersiz görünüyor (QR'ın altındaki "
                                              "harf-rakam dizisi olmalı)."));
        // The member number typed above is valid, yet it is not stored either: one bad field holds
        // back the whole save.
        QCOMPARE(kasa_->yazma_sayisi(), yazma);
        QCOMPARE(kutu(*d, "2fa_anahtari")->text(), QStringLiteral("JBSW-Y3DP"));  // left as typed

        // Blanks are dropped and letters raised before storing: " jbsw y3dp " becomes "JBSWY3DP".
        // The same click also stores the member number, which was still in its box from the
        // refused attempt.
        kutu(*d, "2fa_anahtari")->setText(QStringLiteral(" jbsw y3dp "));
        d->kimlik_bloklari.first().kaydet->click();
        QCOMPARE(kayit("velon_2fa_anahtari"), QStringLiteral("JBSWY3DP"));
        QCOMPARE(kayit("velon_uye_no"), QStringLiteral("4711"));
        QVERIFY(kutu(*d, "2fa_anahtari")->text().isEmpty());
        QCOMPARE(d->kimlik_bloklari.first().etiketler.value("2fa_anahtari")->text(),
                 QStringLiteral("İki aşamalı doğrulama anahtarı (isteğe bağlı)   ✔ kayıtlı"));
        QVERIFY(durum(*d).startsWith(QStringLiteral("✔ Velon girişi kayıtlı (üye no 4711 · kullanıcı defterci) ve iki "
                                                    "aşamalı doğrulama anahtarı da var")));
    }

    void baglanti_istekleri() {
        // Everything but the password is stored, so the connection test has exactly one thing to
        // complain about.
        velon_kaydet(false);
        auto d = diyalog();
        d->kimlik_bloklari.first().sina->click();
        QCOMPARE(durum(*d), QStringLiteral("Sınamadan önce giriş bilgilerini kaydedin — parola eksik."));
        QVERIFY(d->isVisible());
        // An empty request together with a visible dialog shows that the refused test neither
        // closed the dialog nor left anything for its caller.
        QVERIFY(d->oturum_istegi.isEmpty());

        // A typed but unsaved password does not count.
        kutu(*d, "parola")->setText(QStringLiteral("yazildi"));
        // The decision rests on the vault, not on the boxes: with "yazildi" typed but not saved,
        // the password still counts as missing.
        d->kimlik_bloklari.first().sina->click();
        QVERIFY(d->oturum_istegi.isEmpty());

        // Closing the session needs no complete login, so this works although the password is
        // still missing.
        d->kimlik_bloklari.first().kapat->click();
        // The dialog leaves the wish as a word in oturum_istegi, here "kapat" and below "ac", and
        // closes as accepted.
        QCOMPARE(d->oturum_istegi, QStringLiteral("kapat"));
        QCOMPARE(d->result(), int(QDialog::Accepted));

        kasa_->yaz(QStringLiteral("velon_parola"), QStringLiteral("p"));
        // A second dialog is needed: the first has been accepted and already carries a request.
        auto d2 = diyalog();
        d2->kimlik_bloklari.first().sina->click();
        QCOMPARE(d2->oturum_istegi, QStringLiteral("ac"));
        QVERIFY(!d2->isVisible());
    }

    void kimlik_silme() {
        velon_kaydet();
        // The fourth record beside the three of velon_kaydet(), which gives the counts of 4 below
        // and shows that deleting takes the optional secret along.
        kasa_->yaz(QStringLiteral("velon_2fa_anahtari"), QStringLiteral("JBSWY3DP"));
        auto d = diyalog();
        auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        d->kimlik_bloklari.first().sil->click();
        QCOMPARE(vazgec->baslik, QStringLiteral("Giriş bilgilerini sil"));
        QCOMPARE(vazgec->metin, QStringLiteral("Velon giriş bilgileri bu bilgisayardan silinsin mi?"));
        QVERIFY(vazgec->ayrinti.startsWith(QStringLiteral("Silindikten sonra")));
        QCOMPARE(int(kasa_->kayitlar().size()), 4);

        // Enter takes the default, "Vazgeç".
        auto enter = kutuyu_yanitla::tus(Qt::Key_Return);
        d->kimlik_bloklari.first().sil->click();
        // Checked on its own, because four remaining records would also be the result if the
        // question had not appeared at all.
        QVERIFY(enter->goruldu);
        QCOMPARE(int(kasa_->kayitlar().size()), 4);

        auto sil = kutuyu_yanitla::dugme(QStringLiteral("Sil"));
        d->kimlik_bloklari.first().sil->click();
        QVERIFY(sil->dugme_bulundu);
        // One confirmed delete removes all four records.
        QVERIFY(kasa_->kayitlar().empty());
        QVERIFY(kutu(*d, "uye_no")->text().isEmpty());
        // With nothing stored there is nothing to delete, so the button disappears.
        QVERIFY(!d->kimlik_bloklari.first().sil->isVisible());
        QVERIFY(durum(*d).startsWith(
            QStringLiteral("Velon girişi kayıtlı değil (üye numarası, kullanıcı adı, parola eksik). Kaydedilene kadar")));
        QCOMPARE(d->kimlik_bloklari.first().etiketler.value("parola")->text(), QStringLiteral("Parola"));
    }

    void program_secimi() {
        auto d = diyalog();
        QVERIFY(d->kimlik_bloklari.first().kap->isVisible());
        QVERIFY(d->baglantisiz_notu->text().isEmpty());
        // The robot's browser choice: with one browser installed, the one-browser warning.
        const QList<velon_robot::KuruluTarayici> kurulu = velon_robot::kurulu_tarayicilar();
        // What is expected depends on the browsers installed on the machine running the test: none
        // gives the request for a browser, one gives the warning with its name. With two or more
        // the note is not checked.
        if (kurulu.isEmpty())
            QVERIFY(d->tarayici_notu->text().startsWith(QStringLiteral("Velon'a bağlanmak için Microsoft Edge")));
        else if (kurulu.size() == 1)
            QVERIFY(d->tarayici_notu->text().startsWith(QStringLiteral("Program Velon'u %1 ile açar. ⚠").arg(kurulu.first().ad)));
        QCheckBox *velon = nullptr, *logo = nullptr;
        // The boxes are found by their code, so their order in the dialog does not matter.
        for (const auto& [kod, k] : d->program_kutulari) {
            if (kod == QLatin1String("velon")) velon = k;
            if (kod == QLatin1String("logo")) logo = k;
        }
        QVERIFY(velon && logo);
        // Logo is ticked before Velon is unticked, so one program stays chosen throughout. Velon
        // starts out ticked, which the visible login block above shows.
        logo->click();
        velon->click();
        QVERIFY(!d->kimlik_bloklari.first().kap->isVisible());
        QCOMPARE(d->baglantisiz_notu->text(),
                 QStringLiteral("Logo için program bağlantısı henüz yok — o programlara gönderim yol haritasında. Üretilen "
                                "fiş dosyasını elle yükleyebilirsiniz."));
        velon->click();
        // Ticking Velon again brings the login block back at once; no saving or reopening is
        // needed.
        QVERIFY(d->kimlik_bloklari.first().kap->isVisible());
        logo->click();
        // The note depends on Logo being ticked: with Velon alone left, it is empty again.
        QVERIFY(d->baglantisiz_notu->text().isEmpty());
    }

    void kasa_yokken() {
        // Both accounts are stored while the vault can still be reached. What the dialog then
        // reports as missing is therefore due to the unreachable vault and not to an empty one.
        velon_kaydet();
        musteri_sifre_kaydet();
        kasa_->durum_ayarla(kasa::KasaDurumu::Erisilemez);
        auto d = diyalog();
        QVERIFY(durum(*d).startsWith(QStringLiteral("Velon girişi kayıtlı değil")));
        // Both labels carry the module's own sentence about the vault instead of "Girilmedi", so
        // the user is not told to type in data that may well be stored.
        QCOMPARE(d->etiket_ebeyan->text(), QStringLiteral("⚠ ") + cekirdek::kimlik::kasa_eksik_cumlesi());
        QCOMPARE(d->etiket_api->text(), QStringLiteral("⚠ ") + cekirdek::kimlik::kasa_eksik_cumlesi());
        for (QLineEdit* k : d->ebeyan_kutulari) QVERIFY(k->text().isEmpty());
    }

    // ---- Folders ----

    void beyanname_klasoru() {
        // The default lies under the data root, which is in the temporary folder here.
        const QString varsayilan = QDir(kok_->veri_koku()).filePath(QStringLiteral("Ofis/Beyannameler"));
        auto d = diyalog();
        QCOMPARE(d->etiket_beyan->text(), QDir::toNativeSeparators(varsayilan) + QStringLiteral(" (varsayılan)"));
        QVERIFY(!d->dugme_beyan_varsayilan->isEnabled());
        QCOMPARE(d->etiket_beyan_son->text(), QStringLiteral("Son alma: henüz yok · havuzda 0 kayıt"));

        // Cancelled: nothing changes.
        d->dugme_beyan_degistir->click();
        // The chooser starts in the folder now in force, here the default. The call was recorded
        // although the answer was a cancel.
        QCOMPARE(secici_, QStringList{QStringLiteral("Beyanname klasörünü seçin | ") + varsayilan});
        // An empty setting stands for the default folder; the default path itself is not written
        // into the settings.
        QVERIFY(ay::beyanname_klasoru().isEmpty());

        // Neither "baska" nor "Beyanlar" exists yet, so the isDir() check below shows that
        // choosing a folder also creates it, parents included.
        const QString yeni = kok_->yol(QStringLiteral("baska/Beyanlar"));
        secilecek_ << yeni;
        d->dugme_beyan_degistir->click();
        QCOMPARE(ay::beyanname_klasoru(), yeni);
        QVERIFY(QFileInfo(yeni).isDir());
        QCOMPARE(d->etiket_beyan->text(), QDir::toNativeSeparators(yeni));
        QVERIFY(d->dugme_beyan_varsayilan->isEnabled());
        d->dugme_beyan_ac->click();
        QVERIFY(kabuk_.last() == qMakePair(QStringLiteral("kabukla_ac"), yeni));

        // A folder that cannot be made: the box names the reason; the stored folder stays.
        QVERIFY(test_destek::dosya_yaz(kok_->yol(QStringLiteral("dosya")), "x"));
        // "dosya" is a plain file, so no folder can be made beneath it. This fails for any user,
        // whereas a write-protected folder would not stop an administrator.
        secilecek_ << kok_->yol(QStringLiteral("dosya/alt"));
        auto kutu_ = kutuyu_yanitla::dugme(QStringLiteral("OK"));
        d->dugme_beyan_degistir->click();
        QCOMPARE(kutu_->baslik, QStringLiteral("Klasör kullanılamıyor"));
        QVERIFY2(kutu_->metin.startsWith(QStringLiteral("Bu klasöre yazılamıyor")), qPrintable(kutu_->metin));
        QCOMPARE(ay::beyanname_klasoru(), yeni);

        // Going back to the default clears the setting instead of storing the default path, which
        // is why the button is disabled again afterwards.
        d->dugme_beyan_varsayilan->click();
        QVERIFY(ay::beyanname_klasoru().isEmpty());
        QVERIFY(!d->dugme_beyan_varsayilan->isEnabled());

        // The box takes effect on the click itself, without a save button. It starts out ticked,
        // so one click turns the setting off.
        d->kutu_beyan_tek->click();
        QVERIFY(!ay::beyanname_sorguyla_indir());
    }

    void beyanname_havuzu() {
        // The pool file is written before the dialog opens, because the label is filled from it
        // then.
        const QString yol = cekirdek::beyanname_takip::havuz_yolu();
        // Two keys under "kayitlar" make "2 kayıt". Their contents can be empty, as only their
        // number is shown.
        QVERIFY(test_destek::dosya_yaz(
            yol, "{\"_sema\": 1, \"son_alma\": \"2026-08-14 10:20:30\", \"kayitlar\": {\"a\": {}, \"b\": {}}}"));
        auto d = diyalog();
        QCOMPARE(d->etiket_beyan_son->text(), QStringLiteral("Son alma: 2026-08-14 10:20:30 · havuzda 2 kayıt"));
        // A file that can't be parsed leaves the label empty. That differs from a missing file,
        // which beyanname_klasoru sees reported as "henüz yok" with 0 records.
        QVERIFY(test_destek::dosya_yaz(yol, "{bozuk"));
        auto d2 = diyalog();
        QVERIFY(d2->etiket_beyan_son->text().isEmpty());
    }

    void musteri_listesi_klasoru() {
        const QString varsayilan = QDir(kok_->veri_koku()).filePath(QStringLiteral("Ofis/Müşteri Listesi"));
        auto d = diyalog();
        QCOMPARE(d->etiket_mlist->text(), QDir::toNativeSeparators(varsayilan) + QStringLiteral(" (varsayılan)"));
        // Opening the dialog does not create the default folder. The open button creates it first
        // and then hands it to the shell, which would otherwise be given a path that doesn't
        // exist.
        QVERIFY(!QFileInfo::exists(varsayilan));
        d->dugme_mlist_ac->click();
        QVERIFY(QFileInfo(varsayilan).isDir());
        QVERIFY(kabuk_.last() == qMakePair(QStringLiteral("kabukla_ac"), varsayilan));

        const QString yeni = kok_->yol(QStringLiteral("Musteriler"));
        secilecek_ << yeni;
        d->dugme_mlist_degistir->click();
        QCOMPARE(secici_.last(), QStringLiteral("Müşteri listesi klasörünü seçin | ") + varsayilan);
        QCOMPARE(ay::musteri_listesi_klasoru(), yeni);
        QVERIFY(d->dugme_mlist_varsayilan->isEnabled());
        d->dugme_mlist_varsayilan->click();
        QVERIFY(ay::musteri_listesi_klasoru().isEmpty());
    }

    // ---- Payment account ----

    void odeme_data() {
        // QtTest calls odeme() once for each row, with init() and cleanup() around it, so no row
        // sees what the row before it saved.
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("alici");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("kutuda");  // IBAN box afterwards
        QTest::addColumn<QString>("kayitli");  // stored IBAN afterwards
        // The typed text is normalised on saving: blanks go, letters are raised, and "TR" plus 24
        // digits makes the required 26. The box then shows the result in groups of four, while the
        // settings hold it without blanks.
        QTest::newRow("küçük harf, boşluklu")
            << "tr33 0006 1005 1978 6457 8413 26" << "  Defter   Muhasebe  "
            << "✔ Kaydedildi — bildirimde muhasebe ücretinin altında yazılır."
            << "TR33 0006 1005 1978 6457 8413 26" << "TR330006100519786457841326";
        // One digit short: "TR" plus 23 digits. The save is refused, the box keeps the text as
        // typed and the old IBAN stays stored.
        QTest::newRow("25 karakter") << "TR33 0006 1005 1978 6457 8413 2" << "Defter"
                                     << "⚠ IBAN 'TR' ile başlayan 26 karakter olmalı (ör. TR12 0006 2000 1234 5678 9012 34)."
                                     << "TR33 0006 1005 1978 6457 8413 2" << "TR110006100519786457841300";
        // A name made of blanks counts as empty. The box shows the IBAN ungrouped, which tells
        // that a refused save does not touch the input.
        QTest::newRow("alıcısız") << "TR330006100519786457841326" << "  "
                                  << "⚠ Alıcı adını (hesap sahibini) yazın." << "TR330006100519786457841326"
                                  << "TR110006100519786457841300";
        // Both boxes empty is not an error but the way to remove the account.
        QTest::newRow("ikisi boş") << "" << "" << "✔ Ödeme bilgisi kaldırıldı." << "" << "";
    }
    void odeme() {
        QFETCH(QString, iban);
        QFETCH(QString, alici);
        QFETCH(QString, durum);
        QFETCH(QString, kutuda);
        QFETCH(QString, kayitli);
        // An older account is stored before the dialog opens, so that the refused rows have
        // something to keep and the last row something to remove.
        ay::buro_odeme_ayarla(QStringLiteral("TR110006100519786457841300"), QStringLiteral("Eski Alıcı"));
        auto d = diyalog();
        QCOMPARE(d->kutu_iban->text(), QStringLiteral("TR11 0006 1005 1978 6457 8413 00"));
        QCOMPARE(d->kutu_alici->text(), QStringLiteral("Eski Alıcı"));
        d->kutu_iban->setText(iban);
        d->kutu_alici->setText(alici);
        d->dugme_odeme_kaydet->click();
        QCOMPARE(d->etiket_odeme->text(), durum);
        QCOMPARE(d->kutu_iban->text(), kutuda);
        QCOMPARE(ay::buro_odeme().iban, kayitli);
        // Removal takes the whole key out of the settings; no entry with empty fields is left
        // behind.
        if (kayitli.isEmpty()) QVERIFY(!ay::oku().contains("buro_odeme"));
    }

    // ---- e-Beyanname account ----

    void ebeyanname_hesabi() {
        auto d = diyalog();
        QCOMPARE(d->etiket_ebeyan->text(), QStringLiteral("Girilmedi — kullanıcı kodu, parola ve şifreyi yazıp kaydedin."));
        d->ebeyan_kutulari.value("kullanici")->setText(QStringLiteral("12345678901"));
        d->ebeyan_kutulari.value("parola")->setText(QStringLiteral("EbeyanGizli"));
        d->dugme_ebeyan_kaydet->click();
        QCOMPARE(d->etiket_ebeyan->text(), QStringLiteral("⚠ Eksik: Şifre (Dijital VD — 6 rakam)."));
        QCOMPARE(d->ebeyan_kutulari.value("parola")->text(), QStringLiteral("EbeyanGizli"));  // left as typed
        // User code and password were filled in, yet nothing was stored: the account is saved
        // complete or not at all.
        QCOMPARE(kayit("ofis_ebeyanname"), QStringLiteral("<yok>"));

        // Only the missing field has to be added, since the other two are still in their boxes.
        d->ebeyan_kutulari.value("sifre")->setText(QStringLiteral("654321"));
        d->dugme_ebeyan_kaydet->click();
        QCOMPARE(d->etiket_ebeyan->text(),
                 QStringLiteral("✔ Kayıtlı — Mali Veriler › 'GİB'den Beyanname Al' kullanılabilir."));
        QCOMPARE(d->ebeyan_kutulari.value("kullanici")->text(), QStringLiteral("12345678901"));
        // The user code comes back in plain text, the two secrets do not: for them the placeholder
        // alone tells that something is stored.
        for (const char* k : {"parola", "sifre"}) {
            QVERIFY(d->ebeyan_kutulari.value(k)->text().isEmpty());
            QCOMPARE(d->ebeyan_kutulari.value(k)->echoMode(), QLineEdit::Password);
            QCOMPARE(d->ebeyan_kutulari.value(k)->placeholderText(), QStringLiteral("●●●●●● kayıtlı — değiştirmek için yazın"));
        }
        sir_gosterilmiyor(*d, {QStringLiteral("EbeyanGizli"), QStringLiteral("654321")});

        // "Sil" deletes at once, without asking.
        auto kutu_ = kutuyu_yanitla::kapat();
        // The waiting answer would close a question box if one came up, so the test could not hang
        // on it; goruldu then tells whether it did.
        d->dugme_ebeyan_sil->click();
        QVERIFY(!kutu_->goruldu);
        QCOMPARE(kayit("ofis_ebeyanname"), QStringLiteral("<yok>"));
        QCOMPARE(d->etiket_ebeyan->text(), QStringLiteral("Girilmedi — kullanıcı kodu, parola ve şifreyi yazıp kaydedin."));
        QVERIFY(d->ebeyan_kutulari.value("kullanici")->text().isEmpty());
        QVERIFY(d->ebeyan_kutulari.value("parola")->placeholderText().isEmpty());
    }

    // ---- e-declaration API ----

    void api_anahtari() {
        auto d = diyalog();
        QVERIFY(d->api_kutu->isVisible());
        QCOMPARE(d->etiket_api->text(), QStringLiteral("Girilmedi — anahtar girilene dek beyannameler Velon'dan ve "
                                                       "e-Beyanname'den (güvenlik kodu sorularak) alınmaya devam eder."));
        QCOMPARE(d->kutu_api_anahtar->placeholderText(),
                 QStringLiteral("Dijital VD › e-Beyan › Entegrasyon Yönetimi'nden alınan anahtar"));

        // A key as it may come out of a paste, with the "Bearer" prefix and two kinds of line
        // break. The 9-digit number below is one short of a VKN, so this first save is refused.
        d->kutu_api_anahtar->setText(QStringLiteral("Bearer eyJhbGci\nOiJIUzI1\r\nNiJ9"));
        d->kutu_api_vkn->setText(QStringLiteral("123456789"));
        // Called directly for its return value; the button further down takes the same path
        // through a click.
        QVERIFY(!d->_api_kaydet());
        QCOMPARE(d->etiket_api->text(),
                 QStringLiteral("⚠ Mali müşavirin VKN'si (10 hane) ya da TCKN'si (11 hane) girilmeli."));
        QVERIFY(kasa_->kayitlar().empty());

        // Ten digits are enough. The key need not be typed again, because the refused save left it
        // in its box.
        d->kutu_api_vkn->setText(QStringLiteral("1234567890"));
        d->dugme_api_kaydet->click();
        // Prefix and line breaks are removed before storing, so the three pieces of the pasted
        // text join into one unbroken key.
        QCOMPARE(cekirdek::ebeyan_api::bilgi_oku().anahtar, QStringLiteral("eyJhbGciOiJIUzI1NiJ9"));
        QVERIFY(d->kutu_api_anahtar->text().isEmpty());
        QCOMPARE(d->kutu_api_anahtar->placeholderText(), QStringLiteral("●●●●●● kayıtlı — değiştirmek için yenisini yapıştırın"));
        QCOMPARE(d->kutu_api_vkn->text(), QStringLiteral("1234567890"));
        QCOMPARE(d->etiket_api->text(), QStringLiteral("✔ Kayıtlı — Beyanname Takibi › 'GİB e-Beyan'dan Al', Ödeme Kartı ve "
                                                       "Mali Veriler bu yolu kullanır."));

        // A long key goes into chunks of 900.
        d->kutu_api_anahtar->setText(QString(1800, QLatin1Char('k')));
        QVERIFY(d->_api_kaydet());
        // 1800 characters divided by 900 make two pieces. The main record holds just the number
        // and the piece count, while the pieces go into accounts with a numbered suffix; the
        // second is exactly full.
        QCOMPARE(kayit("ofis_ebeyan_api"), QStringLiteral("{\"vkn\": \"1234567890\", \"parca\": 2}"));
        QCOMPARE(kayit("ofis_ebeyan_api_2").size(), qsizetype(900));

        // The time of the last query joins the status.
        ay::ebeyan_api_zamanlama_ayarla({}, {}, {}, {}, QStringLiteral("2026-09-01 08:00:00"));
        // The setting was changed past the open dialog, so the label has to be refilled by hand to
        // show the new time.
        d->_api_doldur();
        QVERIFY(d->etiket_api->text().endsWith(QStringLiteral(" Son sorgu: 2026-09-01 08:00:00.")));

        // Deleting has to remove the numbered pieces too, not just the main record; the empty
        // vault shows that it does.
        d->dugme_api_sil->click();
        QVERIFY(kasa_->kayitlar().empty());
        QVERIFY(d->etiket_api->text().startsWith(QStringLiteral("Girilmedi")));
        QVERIFY(d->kutu_api_vkn->text().isEmpty());
    }

    void api_kapaliyken() {
        // std::nullopt removes the variable instead of setting it to an empty value. It must be
        // gone before the dialog opens.
        kok_->ortam(cekirdek::ebeyan_api::ORTAM_ANAHTARI, std::nullopt);
        auto d = diyalog();
        QVERIFY(!d->api_kutu->isVisible());
        QVERIFY(d->etiket_api->text().startsWith(QStringLiteral("Girilmedi")));  // filled all the same
    }

    void api_sinama() {
        auto d = diyalog();
        // Nothing typed and nothing stored: the test ends with a message of its own, before any
        // saving is tried.
        QCOMPARE(d->_api_sina(), QStringLiteral("✕ e-Beyan API anahtarı ve VKN/TCKN girilmemiş."));
        // A typed key is saved first; a refused save ends the test with nothing.
        d->kutu_api_anahtar->setText(QStringLiteral("anahtar"));
        // The key is typed but the VKN is not, so the save before the test is refused. The empty
        // result means "not tested", and the label keeps the reason given by the save.
        QCOMPARE(d->_api_sina(), QString());
        QVERIFY(d->etiket_api->text().startsWith(QStringLiteral("⚠ Mali müşavirin")));
        // The key is still in its box, so the next _api_sina() call saves both values and only
        // then asks the service.
        d->kutu_api_vkn->setText(QStringLiteral("1234567890"));
        // The connection test asks the service's profile.
        SahteEbeyanApi servis;
        QVERIFY(servis.baslat());
        servis.profil_koy({{"unvan", "Örnek Mali Müşavirlik"}});
        kok_->ortam(cekirdek::ebeyan_api::TEST_ADRESI, servis.adres());
        const QString s = d->_api_sina();
        QCOMPARE(s, QStringLiteral("✔ Bağlantı tamam — Örnek Mali Müşavirlik."));
        QCOMPARE(d->etiket_api->text(), s);
        QCOMPARE(servis.istekler().size(), 1);
        // The number typed in the box, once saved, travels as a request header.
        QCOMPARE(servis.istekler()[0].baslik("MUKELLEF-VKN"), QByteArray("1234567890"));
        QVERIFY(cekirdek::ebeyan_api::kayitli());
        // From here on the profile request is answered with 401, which the dialog must explain as
        // a bad key rather than as a failed connection.
        servis.yanit_koy("/kullanici/mukellef/profil", SahteEbeyanApi::mesajli(401, {"Token süresi doldu"}));
        QVERIFY(d->_api_sina().startsWith(QStringLiteral("✕ e-Beyan API anahtarı geçersiz ya da silinmiş")));
        // A test, passed or failed, leaves the dialog open. The automatic button below closes it
        // as accepted and leaves its request in api_anahtar_istegi.
        QVERIFY(d->isVisible());

        d->dugme_api_otomatik->click();
        QVERIFY(d->api_anahtar_istegi);
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }

    void api_kopyala() {
        // Replaces the value set by init() with one short enough to wait for; init() puts it back
        // before the next test.
        AyarlarDiyalogu::pano_temizleme_ms = 150;
        QClipboard* pano = QGuiApplication::clipboard();
        // Earlier clipboard content, to show that a copy with no stored key leaves the clipboard
        // alone.
        pano->setText(QStringLiteral("önceki"));
        auto d = diyalog();
        QVERIFY(!d->_api_kopyala());
        QCOMPARE(d->etiket_api->text(), QStringLiteral("⚠ Kayıtlı anahtar yok."));
        QCOMPARE(pano->text(), QStringLiteral("önceki"));

        // Stored past the open dialog and without a refill: copying reads the key at the moment of
        // the click, not from what the dialog showed.
        cekirdek::ebeyan_api::bilgi_kaydet(QStringLiteral("GIZLIANAHTAR"), QStringLiteral("1234567890"));
        // Other text copied before the timer: it stays.
        d->dugme_api_kopyala->click();
        QCOMPARE(pano->text(), QStringLiteral("GIZLIANAHTAR"));
        QVERIFY(d->etiket_api->text().startsWith(QStringLiteral("✔ Anahtar panoya kopyalandı")));
        pano->setText(QStringLiteral("başka metin"));
        // 400 ms is well beyond the 150 ms delay, so the timer has run out by the time of the
        // check. The text survives because clearing depends on the clipboard still holding the
        // key.
        QTest::qWait(400);
        QCOMPARE(pano->text(), QStringLiteral("başka metin"));

        // Left alone, the key is cleared, also after the dialog has gone.
        QVERIFY(d->_api_kopyala());
        // The pending clearing must not belong to the dialog: a timer that died with it would
        // leave the key on the clipboard.
        d.reset();
        // Closing the dialog doesn't clear the clipboard by itself, so the emptying that follows
        // is the work of the timer.
        QCOMPARE(pano->text(), QStringLiteral("GIZLIANAHTAR"));
        // Polls until the clipboard is empty and gives up after 2 seconds, so a slow machine does
        // not fail the test.
        QTRY_VERIFY_WITH_TIMEOUT(pano->text().isEmpty(), 2000);
    }

    void api_zamanlama_data() {
        // sira is the position in the mode list: 0 "kapali", 1 "gunluk", 2 "saatlik". The two
        // flags tell whether the hour boxes are enabled and whether the interval is shown in that
        // mode.
        QTest::addColumn<int>("sira");
        QTest::addColumn<QString>("kip");
        QTest::addColumn<bool>("saatler");
        QTest::addColumn<bool>("aralik");
        QTest::newRow("günlük") << 1 << "gunluk" << true << false;
        QTest::newRow("saatlik") << 2 << "saatlik" << true << true;
        QTest::newRow("kapalı") << 0 << "kapali" << false << false;
    }
    void api_zamanlama() {
        QFETCH(int, sira);
        QFETCH(QString, kip);
        QFETCH(bool, saatler);
        QFETCH(bool, aralik);
        // Stored as raw JSON to get a mode the dialog does not know. The three numbers are valid
        // and must still show up in their boxes.
        QVERIFY(ay::deger_yaz(QStringLiteral("ebeyan_api"),
                              altyapi::Json{{"kip", "yabanci"}, {"bas", 7}, {"bit", 19}, {"aralik", 2}}));
        auto d = diyalog();
        QCOMPARE(d->kutu_api_kip->currentIndex(), 0);  // a foreign mode shows as the first entry
        QCOMPARE(d->kutu_api_bas->value(), 7);
        QCOMPARE(d->kutu_api_bit->value(), 19);
        QCOMPARE(d->kutu_api_aralik->value(), 2);
        QVERIFY(ay::oku()["ebeyan_api"]["kip"] == "yabanci");  // filling stores nothing
        // The unknown mode already shows as entry 0, and setCurrentIndex() with the current index
        // emits no signal. Without the detour over entry 1, choosing "kapali" would store nothing
        // and "yabanci" would stay.
        if (sira == 0) d->kutu_api_kip->setCurrentIndex(1);
        d->kutu_api_kip->setCurrentIndex(sira);
        QCOMPARE(ay::ebeyan_api_zamanlama().kip, kip);
        // The two kinds of field react differently: the hours stay visible and are just disabled,
        // while the interval and its label disappear.
        QCOMPARE(d->kutu_api_bas->isEnabled(), saatler);
        QCOMPARE(d->kutu_api_bit->isEnabled(), saatler);
        QCOMPARE(d->kutu_api_aralik->isVisible(), aralik);
        QCOMPARE(d->etiket_api_her->isVisible(), aralik);
        // setValue() works on a disabled box too, so this also covers the "kapali" row, where the
        // end hour is stored although the user couldn't edit it.
        d->kutu_api_bit->setValue(23);
        QCOMPARE(ay::ebeyan_api_zamanlama().bit, 23);
        // Changing one value keeps the others: the interval is still 2, even in the modes that
        // hide it.
        QCOMPARE(ay::ebeyan_api_zamanlama().aralik, 2);
    }

    void dijital_vd_data() {
        QTest::addColumn<QString>("ayar");
        QTest::addColumn<QString>("acilan");  // empty: nothing handed to the shell
        // Without a setting the built-in address is opened.
        QTest::newRow("varsayılan") << "" << cekirdek::ebeyan_api::DIJITAL_VD;
        QTest::newRow("https ayarı") << "https://dvd.ornek.test/giris" << "https://dvd.ornek.test/giris";
        // This row and the two after it are refused: a local file, a bare program path and an
        // unencrypted address. The shell would open or run whatever it is given, so the address
        // must begin with https before it gets there.
        QTest::newRow("dosya") << "file:///etc/passwd" << "";
        QTest::newRow("program") << "/usr/bin/xterm" << "";
        QTest::newRow("http") << "http://dvd.ornek.test" << "";
    }
    void dijital_vd() {
        QFETCH(QString, ayar);
        QFETCH(QString, acilan);
        // For the default row nothing is written, so the setting is absent rather than empty.
        if (!ayar.isEmpty()) QVERIFY(ay::deger_yaz(QString::fromLatin1(cekirdek::ebeyan_api::DIJITAL_VD_AYARI), altyapi::Json(altyapi::ss(ayar))));
        auto d = diyalog();
        d->dugme_api_dvd->click();
        if (acilan.isEmpty()) {
            // The refusal comes before the shell call: the hook saw nothing, and the label gives
            // the reason.
            QVERIFY(kabuk_.isEmpty());
            QVERIFY2(d->etiket_api->text().startsWith(QStringLiteral("⚠ Dijital Vergi Dairesi adresi")),
                     qPrintable(d->etiket_api->text()));
        } else {
            // The whole list is compared, so a second shell call would fail the test as well.
            QVERIFY(kabuk_ == (QList<QPair<QString, QString>>{{QStringLiteral("kabukla_ac"), acilan}}));
        }
    }

    // The two sections as the user sees them, for a look at the PNGs.
    void goruntu() {
        // Both accounts are stored first, so the pictures show the sections in their filled state.
        velon_kaydet();
        musteri_sifre_kaydet();
        auto d = diyalog();
        d->resize(860, 640);
        // Lets the event loop run, so that layout and painting have caught up with the new size
        // before the picture is taken.
        QTest::qWait(50);
        ekran_goruntusu(d->grup_program, QStringLiteral("ayarlar_program_baglantisi"));
        ekran_goruntusu(d->grup_ofis, QStringLiteral("ayarlar_ofis"));
        // Neither section asks for more width than the general section's own rows do.
        const int genel = d->grup_genel->minimumSizeHint().width();
        // The general section sets the limit; its width is printed when the check fails. A long
        // label that doesn't wrap is the typical way to exceed it.
        QVERIFY2(d->grup_program->minimumSizeHint().width() <= genel, qPrintable(QString::number(genel)));
        QVERIFY2(d->grup_ofis->minimumSizeHint().width() <= genel, qPrintable(QString::number(genel)));
        d->resize(640, 640);
        QTest::qWait(50);
        ekran_goruntusu(d.get(), QStringLiteral("ayarlar_dar"));
    }
};

// Supplies main() with a QApplication, which the widgets and the clipboard need. The .moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstDiyalogAyarlarKimlik)
#include "tst_diyalog_ayarlar_kimlik.moc"
