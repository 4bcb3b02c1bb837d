/*
 * Builds the two company dialogs, one that takes a name, a tax number and a book type for a new
 * company, and one that edits the details of an existing one. Both share the radio-button chooser
 * and the tax number check at the top. The new company dialog writes nothing itself: it recomputes
 * its preview and result fields from the widgets on each edit and leaves them for the opener to
 * read. The details dialog reads the stored values first, keeps them for comparison, and writes
 * the type, the title and the program names in that order when saved. It can also run a child
 * process whose output lines fill a filterable customer list; that process is ended before the
 * dialog closes or is destroyed.
 */
#include "Arayuz/firma/diyalog_firma.h"

#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/saran_etiket.h"
#include "Arayuz/ortak/yazilan_alan.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"
#include "Cekirdek/velon/velon_gonder.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace arayuz::diyalog_firma {

namespace {

// A tax or identity number as a person typed it into a field: blanks anywhere are dropped,
// then it must be empty, ten digits with a valid VKN check digit or eleven with valid TCKN
// check digits (the core's check). The digits (empty for a blank field), or nothing with the
// sentence in `sorun`.
std::optional<QString> yazilan_vergi_no(const QString& metin, QString* sorun = nullptr) {
    // Cleared first, so a caller that passes `sorun` holds an empty sentence after success and can
    // hand it on without testing the outcome.
    if (sorun) sorun->clear();
    const QString yazilan = metin.trimmed();
    QString s;
    // Blanks inside the number go too, so "123 456 7890" is judged as ten characters.
    for (const QChar c : yazilan)
        if (!c.isSpace()) s.append(c);
    const auto red = [&](const QString& cumle) -> std::optional<QString> {
        if (sorun) *sorun = cumle;
        return std::nullopt;
    };
    // A blank field is a success with an empty string, which differs from the empty optional of a
    // refusal; callers must test has_value() and not the text.
    if (s.isEmpty()) return QString();
    // This comes before the length test, so a letter is reported as a letter and not as a wrong
    // count. The sentence quotes the text as typed, blanks inside it included.
    if (cekirdek::vergi_kimlik::rakamlar(s) != s) return red(QStringLiteral("Vergi no yalnız rakamdan oluşur: %1").arg(yazilan));
    if (s.size() != 10 && s.size() != 11)
        return red(QStringLiteral("Vergi no 10 hane (VKN) ya da 11 hane (TCKN) olmalı: %1 (%2 hane)")
                       .arg(s, QString::number(s.size())));
    // The size is 10 or 11 by now, so the message can tell TCKN from VKN by length alone.
    if (!cekirdek::vergi_kimlik::gecerli(s))
        return red(QStringLiteral("%1 %2 geçersiz — kontrol hanesi tutmuyor")
                       .arg(s.size() == 11 ? QStringLiteral("TCKN") : QStringLiteral("VKN"), s));
    return s;
}

namespace b = arayuz::bicim;
namespace df = cekirdek::defter;
namespace fm = cekirdek::firma;
namespace vg = cekirdek::velon_gonder;

const QString SALT_OKUNUR = QStringLiteral("Klasör salt okunur olabilir ya da dosya başka bir programda açık.");

QLabel* etiket(const QString& metin, QWidget* ust, const char* stil = nullptr) { return SaranEtiket::duz(metin, ust, stil); }

QLabel* kalin_etiket(const QString& metin, QWidget* ust) {
    auto* l = new QLabel(metin, ust);
    l->setTextFormat(Qt::PlainText);
    l->setFont(b::kalin(10));
    return l;
}

// The module keys of a type in plain ASCII upper case, joined by ", ".
QString modul_metni(const QString& tur) {
    QStringList l;
    for (const QString& m : df::moduller(tur)) l << m.toUpper();
    return l.join(QStringLiteral(", "));
}

// Shown with the platform's own separator; the folder itself is made by the store.
QString klasor_metni(const QString& ad) { return QDir::toNativeSeparators(QStringLiteral("Firmalar/%1/").arg(ad)); }

} // namespace

// ---- The book-type chooser ----

DefterSecici::DefterSecici(QWidget* ust) : QWidget(ust), grup_(new QButtonGroup(this)) {
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(6);
    grup_->setExclusive(true);
    for (const df::TurBilgisi& t : df::TURLER()) {
        auto* r = new QRadioButton(t.ad, this);
        r->setToolTip(t.aciklama);
        // The type's code travels on the button as a dynamic property; secili() and sec() find
        // their button through it, so the property name must be the same in all three places.
        r->setProperty("kod", t.kod);
        grup_->addButton(r);
        dugmeler << r;
        d->addWidget(r);
        QLabel* a = etiket(t.aciklama, this, "altbaslik");
        a->setContentsMargins(24, 0, 0, 4);
        b::daraltilabilir({a});
        d->addWidget(a);
        // Moving from one type to another toggles two buttons, the old one off and the new one on,
        // so degisti() is emitted twice for one click. Listeners should read secili() afresh and
        // not count signals.
        connect(r, &QRadioButton::toggled, this, [this] { Q_EMIT degisti(); });
    }
}

// Empty as long as no button is checked, which the new company preview takes as a type still to be
// chosen.
QString DefterSecici::secili() const {
    for (const QRadioButton* r : dugmeler)
        if (r->isChecked()) return r->property("kod").toString();
    return {};
}

// Only checks a button; the exclusive group unchecks the previous one. A code that matches no
// button leaves the selection as it was.
void DefterSecici::sec(const QString& kod) {
    const QString k = df::gecerli(kod);
    for (QRadioButton* r : dugmeler)
        if (r->property("kod").toString() == k) r->setChecked(true);
}

// ---- The new company dialog ----

Onizleme yeni_firma_onizleme(const QString& yazilan, const QString& defter_turu) {
    // Works from its two arguments alone, without touching a widget. `ad` is filled as soon as the
    // name is usable, while `eklenebilir` needs a book type as well: a good name without a type
    // gives a filled `ad`, a warning text and a disabled button.
    Onizleme o;
    const QString ad = fm::ad_duzelt(yazilan);
    // An empty name is not put to ad_sorunu() here, so an untouched field gets the neutral hint
    // below and not a warning.
    const QString sorun = ad.isEmpty() ? QString() : fm::ad_sorunu(ad);
    const bool uygun = !ad.isEmpty() && sorun.isEmpty();
    o.ad = uygun ? ad : QString();
    o.eklenebilir = uygun && !defter_turu.isEmpty();
    // Tests the raw text, not the corrected name, to tell a field left blank from typed text of
    // which nothing remains; the latter has its own branch further down.
    if (yazilan.trimmed().isEmpty()) {
        o.metin = QStringLiteral("Firma klasörü ve dört alt klasörü açılacak; hesap planını ve banka ekstresini sonra "
                                 "koyacaksınız.");
    } else if (!sorun.isEmpty()) {
        o.metin = QStringLiteral("⚠ ") + sorun;
    } else if (ad.isEmpty()) {
        // Typed text that folds to nothing: no folder can be made of it.
        o.metin = QStringLiteral("⚠ ") + fm::ad_sorunu(QString());
    } else if (defter_turu.isEmpty()) {
        o.metin = QStringLiteral("Açılacak klasör:  ") + klasor_metni(ad) +
                  QStringLiteral("\n⚠ Defter türünü seçin: firmanın hangi modülleri göreceğini o belirler.");
    } else {
        o.metin = QStringLiteral("Açılacak klasör:  ") + klasor_metni(ad) + QStringLiteral("\nİçine:  ") +
                  fm::ALT_KLASORLER().join(QStringLiteral("  ·  ")) + QStringLiteral("\nDefter türü:  ") +
                  df::tur_adi(defter_turu);
    }
    return o;
}

YeniFirmaDiyalogu::YeniFirmaDiyalogu(QWidget* ust) : QDialog(ust) {
    setWindowTitle(QStringLiteral("Yeni Firma"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(18, 16, 18, 16);
    d->setSpacing(12);
    // The layout keeps the dialog at least as large as its content; the strut gives the width
    // floor (a minimum width of the dialog itself would be overridden by the layout's).
    d->setSizeConstraint(QLayout::SetMinimumSize);
    // The side margins take 18 + 18 = 36, so a strut of 444 makes the dialog at least 480 wide.
    d->addStrut(480 - 36);

    auto* form = new QFormLayout;
    alan_ad = new QLineEdit(this);
    alan_ad->setPlaceholderText(QStringLiteral("örn. Akdeniz Gıda Ltd. Şti."));
    alan_vergi = new QLineEdit(this);
    alan_vergi->setPlaceholderText(QStringLiteral("isteğe bağlı — 10 ya da 11 hane"));
    // Leaves room for eleven digits and three blanks, as in "123 456 789 01"; the check drops the
    // blanks.
    alan_vergi->setMaxLength(14);
    alan_vergi->setToolTip(QStringLiteral("Vergi no (Beyanname Takibi ve Müşteri Cari ile eşleşmek için). Boş "
                                          "bırakabilirsiniz; sonra Düzenle…'den girilir."));
    form->addRow(QStringLiteral("Firma adı"), alan_ad);
    form->addRow(QStringLiteral("Vergi no"), alan_vergi);
    d->addLayout(form);

    d->addWidget(kalin_etiket(QStringLiteral("Defter türü"), this));
    defter = new DefterSecici(this);
    d->addWidget(defter);

    onizleme = etiket({}, this, "bilgi");
    onizleme->setMinimumHeight(56);
    d->addWidget(onizleme);
    d->addStretch(1);

    auto* kutu = new QDialogButtonBox(this);
    dugme_ekle = kutu->addButton(QStringLiteral("Firmayı Ekle"), QDialogButtonBox::AcceptRole);
    dugme_ekle->setObjectName(QStringLiteral("birincil"));
    dugme_vazgec = kutu->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    d->addWidget(kutu);

    // The state is recomputed before it is trusted, and the button's enabled flag then serves as
    // the test for a usable name and type. The tax number is checked with a message only here, so
    // a half-typed number does not raise a complaint during typing.
    connect(kutu, &QDialogButtonBox::accepted, this, [this] {
        _guncelle();
        if (!dugme_ekle->isEnabled()) return;
        QString sorun;
        const bool vergi_tamam = yazilan_vergi_no(alan_vergi->text(), &sorun).has_value();
        yazilan_alan::isaretle(alan_vergi, sorun);
        if (!vergi_tamam) {
            // The sentence takes the place of the folder preview until the next edit, when
            // _guncelle() writes the preview again.
            onizleme->setText(sorun);
            alan_vergi->setFocus();
            return;
        }
        accept();
    });
    connect(kutu, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(alan_ad, &QLineEdit::textChanged, this, [this] { _guncelle(); });
    connect(alan_vergi, &QLineEdit::textChanged, this, [this] { _guncelle(); });
    connect(defter, &DefterSecici::degisti, this, [this] { _guncelle(); });
    // Sets the first hint and disables the button before anything has been typed.
    _guncelle();
}

// Single place where the opener's fields `ad`, `defter_turu` and `vergi_no` are derived from the
// widgets; it runs on each edit and once more on accepting.
void YeniFirmaDiyalogu::_guncelle() {
    defter_turu = defter->secili();
    const Onizleme o = yeni_firma_onizleme(alan_ad->text(), defter_turu);
    ad = o.ad;
    onizleme->setText(o.metin);
    dugme_ekle->setEnabled(o.eklenebilir);
    // A number that fails the check becomes empty here and does not disable the button. The accept
    // handler refuses it, so an accepted dialog holds either a valid number or none.
    vergi_no = yazilan_vergi_no(alan_vergi->text()).value_or(QString());
}

// ---- The company details dialog ----

FirmaDuzenleDiyalogu::FirmaDuzenleDiyalogu(const fm::Firma& f, QWidget* ust) : QDialog(ust), firma(f) {
    const vg::Esleme esleme = vg::esleme_oku(firma.dizin);
    const df::Kayit kayit = df::oku(firma.dizin);
    // The `eski_` values are what the dialog opened with; the note and the save compare against
    // them to see whether something changed.
    eski_defter = kayit.defter_turu;
    defter_kayitli = kayit.kayitli;
    eski_unvan = df::unvan(firma.dizin);
    // A failure to read the program list must not keep the dialog from opening: the list is
    // emptied and the fallback below still gives one program row.
    try {
        programlar = cekirdek::ayarlar::muhasebe_programlari();
    } catch (...) {
        programlar.clear();
    }
    if (programlar.isEmpty()) programlar << vg::VELON;

    setWindowTitle(QStringLiteral("Firma Bilgileri — %1").arg(firma.ad));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(18, 16, 18, 16);
    d->setSpacing(10);
    d->setSizeConstraint(QLayout::SetMinimumSize);
    // Same reckoning as in the new company dialog: 524 plus margins of 36 gives a floor of 560.
    d->addStrut(560 - 36);

    baslik = etiket(firma.ad, this, "baslik");
    d->addWidget(baslik);
    auto* satir_klasor = new QHBoxLayout;
    klasor = etiket(QStringLiteral("Klasör:  ") + klasor_metni(firma.ad), this, "altbaslik");
    satir_klasor->addWidget(klasor, 1);
    satir_klasor->addWidget(b::soru_balonu(
        QStringLiteral("Firma klasörünün adı buradan değiştirilmez: üretilmiş fişlerin ve raporların adı "
                       "(<FİRMA>_banka_aktarim_<DÖNEM>.xlsx), şablon kütüphanesindeki kopyalar ve kayıtlar bu adı "
                       "taşıyor.\n\nBurada girilen ad, firmanın MUHASEBE PROGRAMINDAKİ adıdır — ikisi aynı olmak "
                       "zorunda değildir."),
        this));
    d->addLayout(satir_klasor);

    d->addWidget(kalin_etiket(QStringLiteral("Defter türü"), this));
    defter = new DefterSecici(this);
    defter->sec(eski_defter);
    d->addWidget(defter);
    defter_notu = etiket({}, this, "bilgi");
    defter_notu->hide();
    d->addWidget(defter_notu);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const auto alan = [this](const QString& metin, const QString& yer_tutucu) {
        auto* e = new QLineEdit(metin, this);
        e->setPlaceholderText(yer_tutucu);
        e->setClearButtonEnabled(true);
        e->setMinimumWidth(200);
        return e;
    };
    alan_unvan = alan(eski_unvan, QStringLiteral("tam ticari unvan — bankalar arası virmanı tanımak için"));
    alan_unvan->setToolTip(QStringLiteral(
        "Ekstrede firmanın kendi unvanı geçen hareket bir cariye değil firmanın başka bir banka hesabına gitmiştir. "
        "Unvan buradan okunur; Velon müşteri eşlemesi (velon_esleme) boşsa otomatik doldurur."));
    form->addRow(QStringLiteral("Firma unvanı"), alan_unvan);
    // One row per program, in list order. The Velon row alone also gets the listing button, so
    // `alan_velon` and `dugme_listele` are set only when that program is in the list; later code
    // tests them before use.
    for (const QString& kod : std::as_const(programlar)) {
        const QString ad = cekirdek::ayarlar::program_adi(kod);
        QLineEdit* e = alan(esleme.program(kod),
                            QStringLiteral("%1'daki adı ya da müşteri numarası — kısaltma yeter (iki yönlü eşleşir)").arg(ad));
        // Pairs the code with its field; adlar() reads the names back from this list when saving.
        program_alanlari << qMakePair(kod, e);
        const QString etiket_metni = QStringLiteral("%1 firma kısa ismi").arg(ad);
        if (kod != vg::VELON) {
            form->addRow(etiket_metni, e);
            continue;
        }
        alan_velon = e;
        auto* kap = new QWidget(this);
        auto* dikey = new QVBoxLayout(kap);
        dikey->setContentsMargins(0, 0, 0, 0);
        dikey->setSpacing(2);
        auto* yatay = new QHBoxLayout;
        yatay->setContentsMargins(0, 0, 0, 0);
        yatay->addWidget(e, 1);
        dugme_listele = new QPushButton(QStringLiteral("Velon'dan Listele"), kap);
        dugme_listele->setObjectName(QStringLiteral("kucuk"));
        dugme_listele->setToolTip(QStringLiteral("Açık Velon hesabınızdaki müşteri adlarını aşağıya listeler; satıra "
                                                 "çift tıklayınca kutuya yazılır.\nSALT OKUMA: Velon'da hiçbir şeyi "
                                                 "değiştirmez."));
        yatay->addWidget(dugme_listele);
        dikey->addLayout(yatay);
        form->addRow(etiket_metni, kap);
    }
    alan_vergi = alan(esleme.vergi_no, QStringLiteral("doğrulama için — robot fiş kesmeden önce firmayı bununla da sınar"));
    form->addRow(QStringLiteral("Vergi no (önerilir)"), alan_vergi);
    d->addLayout(form);

    liste_ara = new QLineEdit(this);
    liste_ara->setPlaceholderText(QStringLiteral("listede ara…"));
    liste_ara->setClearButtonEnabled(true);
    liste_ara->hide();
    d->addWidget(liste_ara);
    liste = new QListWidget(this);
    liste->setMinimumHeight(140);
    liste->hide();
    d->addWidget(liste, 1);

    not_satiri = etiket(QStringLiteral("Bu ad, şablonu gönderirken firmayı seçmek için kullanılır."), this, "altbaslik");
    d->addWidget(not_satiri);

    auto* kutu = new QDialogButtonBox(this);
    dugme_kaydet = kutu->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::AcceptRole);
    dugme_kaydet->setObjectName(QStringLiteral("birincil"));
    dugme_vazgec = kutu->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    d->addWidget(kutu);

    // The stored type is selected before the chooser is connected: opening shows no note.
    connect(defter, &DefterSecici::degisti, this, &FirmaDuzenleDiyalogu::_defter_notu);
    connect(kutu, &QDialogButtonBox::accepted, this, &FirmaDuzenleDiyalogu::_kaydet);
    connect(kutu, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(liste_ara, &QLineEdit::textChanged, this, &FirmaDuzenleDiyalogu::_suz);
    connect(liste, &QListWidget::itemDoubleClicked, this, &FirmaDuzenleDiyalogu::_secildi);
    if (dugme_listele) connect(dugme_listele, &QPushButton::clicked, this, &FirmaDuzenleDiyalogu::_listele);
}

// Covers a dialog destroyed without passing through done(). The process is a child object whose
// signals lead into this dialog, so it has to be stopped while the dialog's members still exist.
FirmaDuzenleDiyalogu::~FirmaDuzenleDiyalogu() { _cocugu_bitir(); }

// Emptied fields stay in the list with an empty name, so the save is told about a cleared name and
// not just about filled ones.
QList<QPair<QString, QString>> FirmaDuzenleDiyalogu::adlar() const {
    QList<QPair<QString, QString>> l;
    for (const auto& [kod, alan] : program_alanlari) l << qMakePair(kod, alan->text().trimmed());
    return l;
}

// A process that is still starting counts as running too.
bool FirmaDuzenleDiyalogu::calisiyor() const { return surec && surec->state() != QProcess::NotRunning; }

// Three cases in order: a type other than the stored one shows the change and the modules it
// opens; an unchanged type that was never recorded says it is a default; otherwise just the open
// modules are named. Choosing the old type again therefore returns to the second or third text.
void FirmaDuzenleDiyalogu::_defter_notu() {
    const QString S = defter->secili();
    QString t;
    if (!S.isEmpty() && S != eski_defter)
        t = QStringLiteral("%1 → %2.  Kaydedince firma sayfasında açık modüller: %3.  Kayıtlar, kural dosyaları ve "
                           "üretilmiş fişler SİLİNMEZ — eski türe dönerseniz hepsi yerinde durur.")
                .arg(df::tur_adi(eski_defter), df::tur_adi(S), modul_metni(S));
    else if (!defter_kayitli)
        t = QStringLiteral("Bu firmanın defter türü henüz işaretlenmemiş; varsayılan olarak %1 sayılıyor. Kaydedince "
                           "karar kalıcı olur.")
                .arg(df::tur_adi(eski_defter));
    else
        t = QStringLiteral("Açık modüller: %1.").arg(modul_metni(S.isEmpty() ? eski_defter : S));
    defter_notu->setText(t);
    defter_notu->setVisible(!t.isEmpty());
}

// Checks the tax number, then writes the type, the title, and last the program names with the tax
// number. A failing step reports and returns with the dialog still open; what earlier steps wrote
// stays written, and a new attempt runs through all steps again.
void FirmaDuzenleDiyalogu::_kaydet() {
    const QString kurallar = QDir(firma.dizin).filePath(QStringLiteral("Firma_Ozel_Kurallar"));
    const auto hata = [this](const QString& metin) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Kaydedilemedi"), metin);
    };
    // A tax number that is none is refused beside its field before anything is written.
    QString vergi_sorunu;
    const std::optional<QString> vergi_no = yazilan_vergi_no(alan_vergi->text(), &vergi_sorunu);
    yazilan_alan::isaretle(alan_vergi, vergi_sorunu);
    if (!vergi_no) {
        not_satiri->setText(vergi_sorunu);
        alan_vergi->setFocus();
        return;
    }
    const QString S = defter->secili();
    // Written even when the type is unchanged, because that is how a default type becomes a
    // recorded one, as the note in the dialog announces.
    if (!S.isEmpty() && !df::yaz(firma.dizin, S)) {
        hata(QStringLiteral("Defter türü yazılamadı:\n%1\n\n%2")
                 .arg(QDir::toNativeSeparators(df::dosya_yolu(firma.dizin)), SALT_OKUNUR));
        return;
    }
    defter_degisti = !S.isEmpty() && S != eski_defter;
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    // Runs of white space become one blank before the ends are trimmed, so "  Akdeniz   Ltd " is
    // compared and stored as "Akdeniz Ltd".
    const QString unvan = alan_unvan->text().replace(bosluk, QStringLiteral(" ")).trimmed();
    // Unlike the type, the title is written only when it differs. Clearing the field counts as a
    // difference and stores an empty title.
    if (unvan != eski_unvan && !df::unvan_yaz(firma.dizin, unvan)) {
        hata(QStringLiteral("Firma unvanı yazılamadı:\n%1").arg(QDir::toNativeSeparators(df::dosya_yolu(firma.dizin))));
        return;
    }
    bool yazildi = false;
    // An exception is treated like a plain false, so both end in the same message and neither
    // leaves this slot.
    try {
        yazildi = vg::esleme_kaydet(firma.dizin, adlar(), *vergi_no);
    } catch (...) {
        yazildi = false;
    }
    if (!yazildi) {
        hata(QStringLiteral("Firma bilgileri yazılamadı:\n%1\n\n%2")
                 .arg(QDir::toNativeSeparators(QDir(kurallar).filePath(vg::DOSYA_ADI)), SALT_OKUNUR));
        return;
    }
    // Collects the parts of the one-line summary: the type if it changed and the programs that
    // have a name. With a changed type and one name the line has two parts joined by " · "; with
    // neither it says the program name was cleared.
    QStringList parcalar;
    if (defter_degisti) parcalar << QStringLiteral("defter türü: %1").arg(df::tur_adi(S));
    for (const auto& [kod, ad] : adlar())
        if (!ad.isEmpty()) parcalar << QStringLiteral("%1: %2").arg(cekirdek::ayarlar::program_adi(kod), ad);
    ozet = parcalar.isEmpty() ? QStringLiteral("%1 — program adı temizlendi").arg(firma.ad)
                              : QStringLiteral("%1 — %2").arg(firma.ad, parcalar.join(QStringLiteral(" · ")));
    // Reached only after all writes succeeded, so the flag tells a completed save from a cancelled
    // dialog.
    kaydedildi = true;
    accept();
}

// ---- Listing Velon customers ----

void FirmaDuzenleDiyalogu::_listele() {
    // One listing at a time: this also guarantees that the old process deleted further down is no
    // longer running.
    if (calisiyor()) return;
    QStringList komut;
    // The hook replaces the readiness check as well as the command, so a listing can be run with a
    // substitute program.
    if (robot_komutu_kancasi) {
        komut = robot_komutu_kancasi({QStringLiteral("--musteriler")});
    } else {
        const auto [hazir, neden] = vg::robot_hazir();
        if (!hazir) {
            not_satiri->setText(neden);
            return;
        }
        komut = vg::robot_komutu({QStringLiteral("--musteriler")});
    }
    // Leaves before anything is cleared, so an earlier list stays on screen.
    if (komut.isEmpty()) return;
    // Drops what an earlier run left in the line splitter; otherwise its unfinished tail would be
    // joined to the first line of this run.
    bolucu.temizle();
    okunan.clear();
    liste->clear();
    liste_ara->show();
    liste->show();
    if (dugme_listele) dugme_listele->setEnabled(false);
    not_satiri->setText(QStringLiteral("Velon müşteri listesi okunuyor (birkaç saniye)…"));
    {
        // The filter is preset to the first word of the folder name, for example "AKDENIZ" from
        // "AKDENIZ_GIDA". Signals are held back because there is nothing to filter yet; _satir()
        // applies the filter as names arrive.
        const QSignalBlocker dur(liste_ara);
        liste_ara->setText(QString(firma.ad).replace(u'_', u' ').split(u' ', Qt::SkipEmptyParts).value(0));
    }

    delete surec;
    surec = new QProcess(this);
    velon_is::sureci_hazirla(*surec);
    // Output arrives in chunks that may end in the middle of a line. The splitter gives back the
    // finished lines, and _bitti() collects the remainder.
    connect(surec, &QProcess::readyRead, this, [this] {
        for (const QString& s : bolucu.ekle(surec->readAll())) _satir(s);
    });
    connect(surec, &QProcess::finished, this, [this](int kod, QProcess::ExitStatus) { _bitti(kod); });
    // Qt does not emit finished() for a process that never started, so the ending is reported from
    // here with a non-zero code. Other errors are left alone: a crash also emits finished(), and
    // _bitti() would run twice.
    connect(surec, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) _bitti(-1);
    });
    surec->start(komut.first(), komut.mid(1));
}

// The indentation decides: a line starting with two blanks is a customer name, anything else is a
// progress or error message. "  Akdeniz Gıda" goes into the list, "Akdeniz Gıda" would go into the
// note line.
void FirmaDuzenleDiyalogu::_satir(const QString& satir) {
    if (satir.trimmed().isEmpty()) return;
    if (satir.startsWith(QStringLiteral("  "))) {
        okunan << satir.trimmed();
        _suz();
    } else {
        not_satiri->setText(satir.trimmed());
    }
}

// Rebuilds the visible list from `okunan`, which keeps all names read, so shortening the filter
// brings names back. Both sides go through the same search key, and an empty key shows everything.
void FirmaDuzenleDiyalogu::_suz() {
    const QString k = cekirdek::firma::arama_anahtari(liste_ara->text().trimmed());
    liste->clear();
    for (const QString& ad : std::as_const(okunan))
        if (k.isEmpty() || cekirdek::firma::arama_anahtari(ad).contains(k)) liste->addItem(ad);
}

// Takes the output still waiting in the process and then the last line without a line end, before
// judging the result; otherwise the final names could be missing from the list and the count.
void FirmaDuzenleDiyalogu::_bitti(int kod) {
    if (surec) {
        for (const QString& s : bolucu.ekle(surec->readAll())) _satir(s);
    }
    if (const std::optional<QString> s = bolucu.bitir()) _satir(*s);
    if (dugme_listele) dugme_listele->setEnabled(true);
    // Names that were read count as success whatever the exit code. With no names and code 0 the
    // note line is left as it is, so the last message from the process stays readable.
    if (!okunan.isEmpty())
        not_satiri->setText(QStringLiteral("%1 müşteri okundu — doğru satıra ÇİFT TIKLAYIN.").arg(okunan.size()));
    else if (kod != 0)
        not_satiri->setText(QStringLiteral("Müşteri listesi okunamadı — Velon oturumu kapalı olabilir. Çıktılar "
                                           "panelindeki 'Velon'a Gönder' penceresinde 'Velon'u Aç' deyip giriş yapın."));
}

// Only fills the field; the name is stored when the user saves.
void FirmaDuzenleDiyalogu::_secildi(QListWidgetItem* oge) {
    if (!oge || !alan_velon) return;
    alan_velon->setText(oge->text());
    not_satiri->setText(QStringLiteral("Seçildi: %1").arg(oge->text()));
}

void FirmaDuzenleDiyalogu::_cocugu_bitir() {
    if (!calisiyor()) return;
    // Disconnected before the kill, so the ending of the process does not call _bitti() on a
    // dialog that is closing. The wait lasts at most three seconds.
    surec->disconnect(this);
    surec->kill();
    surec->waitForFinished(3000);
}

// accept() and reject() both come through here, so saving and cancelling alike end a listing in
// progress. The button is enabled again by hand because, once disconnected, _bitti() no longer
// does it.
void FirmaDuzenleDiyalogu::done(int sonuc) {
    _cocugu_bitir();
    if (dugme_listele) dugme_listele->setEnabled(true);
    QDialog::done(sonuc);
}

} // namespace arayuz::diyalog_firma
