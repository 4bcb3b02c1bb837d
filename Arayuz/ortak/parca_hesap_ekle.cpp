/*
 * Runs the form for adding an account and holds two process-wide slots: the installed gate and the
 * download functions. formu_ac shows the form modally and hands back the request that _ekle stored
 * before accepting. Edits in the fields lead to _dogrula, which redraws the messages and enables
 * or disables the add and template buttons. Checking, accepting and the template file all read the
 * fields through hesap, so what was checked is what gets returned or written. The chart itself is
 * left untouched here; acting on the request is up to the caller.
 */
#include "Arayuz/ortak/parca_hesap_ekle.h"

#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>
#include <utility>

namespace arayuz::parca_hesap_ekle {

namespace he = cekirdek::hesap_ekle;

namespace {

// The slot is a function-local static, built empty on first use and handed out by reference so
// that kapi_kur can replace its content.
std::shared_ptr<HesapEkleKapisi>& yuva() {
    static std::shared_ptr<HesapEkleKapisi> k;
    return k;
}

// Blanks, then dots, trimmed at both ends.
QString kod_temizle(const QString& metin) {
    // Dots between the segments stay: " .320.001. " becomes "320.001", so a half-typed "320.001."
    // counts as the code without its last dot.
    QString k = metin.trimmed();
    while (k.startsWith(u'.')) k.remove(0, 1);
    while (k.endsWith(u'.')) k.chop(1);
    return k;
}

void renkli(QLabel* etiket, const QString& metin, const char* renk) {
    etiket->setText(metin);
    etiket->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(renk)));
}

} // namespace

std::optional<Istek> HesapEkleKapisi::formu_ac(const Plan& plan, const QString& firma, const QString& arama,
                                               const QString& secili_kod, bool ad_oner, QWidget* ust) {
    HesapEkleDiyalogu d(plan, firma, arama, secili_kod, ad_oner, ust);
    if (modal::ac(d) != QDialog::Accepted) return std::nullopt;
    // _ekle filled istek just before accepting, so an accepted form carries a request. The form is
    // a local object and ends here; the returned value outlives it.
    return d.istek;
}

// One shared instance whose functions start empty. sablonu_indir reads it on each call, so
// functions installed after the form was opened are still used.
Indirme& indirme() {
    static Indirme i;
    return i;
}

// ---- The form ----------------------------------------------------------------------------------

HesapEkleDiyalogu::HesapEkleDiyalogu(const Plan& plan_, const QString& firma_, const QString& arama,
                                     const QString& secili_kod, bool ad_oner, QWidget* ust)
    : QDialog(ust), plan(plan_), firma(firma_) {
    setWindowTitle(QStringLiteral("Yeni Hesap Ekle"));
    setMinimumWidth(520);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(18, 16, 18, 14);
    d->setSpacing(8);
    // The layout raises the window's minimum size with its content, so a longer list of messages
    // makes the form grow instead of squeezing the fields.
    d->setSizeConstraint(QLayout::SetMinimumSize);
    baslik = new QLabel(QStringLiteral("Yeni hesap · %1").arg(firma), this);
    baslik->setObjectName(QStringLiteral("baslik"));
    // Company and account names are data: plain text keeps characters such as < or & in them from
    // being read as markup.
    baslik->setTextFormat(Qt::PlainText);
    d->addWidget(baslik);
    auto* not_ = new QLabel(QStringLiteral("Hesap hemen kullanılabilir. Velon'a, 'Hs.Planı Eşitle' dediğinizde ya da fiş "
                                           "üretirken öteki yeni hesaplarla birlikte gönderilir."),
                            this);
    not_->setObjectName(QStringLiteral("altbaslik"));
    not_->setWordWrap(true);
    d->addWidget(not_);

    auto* form = new QFormLayout;
    form->setSpacing(8);
    auto* kod_satiri = new QHBoxLayout;
    giris_kod = new QLineEdit(this);
    giris_kod->setObjectName(QStringLiteral("giris_kod"));
    giris_kod->setFont(bicim::kod_yazitipi());
    giris_kod->setPlaceholderText(QStringLiteral("ör. 320.001.1008"));
    dugme_sira = new QPushButton(QStringLiteral("Sıradaki Boş Kod"), this);
    dugme_sira->setObjectName(QStringLiteral("kucuk"));
    // Push buttons in a dialog are auto-default, so one holding the focus would take Enter.
    // Turning this off here and below leaves Enter to the add button.
    dugme_sira->setAutoDefault(false);
    dugme_sira->setToolTip(QStringLiteral(
        "Yazdığınız kodun üst hesabının altındaki SIRADAKİ boş kodu yazar (kardeş hesapların hane sayısı korunur). "
        "Kutuya yalnız üst hesabı (ör. 320.001) yazıp da basabilirsiniz."));
    kod_satiri->addWidget(giris_kod, 1);
    kod_satiri->addWidget(dugme_sira);
    form->addRow(QStringLiteral("Hesap kodu *"), kod_satiri);
    ust_satiri = new QLabel(this);
    ust_satiri->setObjectName(QStringLiteral("altbaslik"));
    ust_satiri->setTextFormat(Qt::PlainText);
    form->addRow(QString(), ust_satiri);
    giris_ad = new QLineEdit(this);
    giris_ad->setObjectName(QStringLiteral("giris_ad"));
    giris_ad->setPlaceholderText(QStringLiteral("ör. ÖRNEK TİCARET LTD. ŞTİ."));
    form->addRow(QStringLiteral("Hesap adı *"), giris_ad);
    giris_vergi = new QLineEdit(this);
    giris_vergi->setPlaceholderText(QStringLiteral("isteğe bağlı · 10 hane"));
    giris_vergi->setMaxLength(10);
    form->addRow(QStringLiteral("Vergi No"), giris_vergi);
    giris_tckn = new QLineEdit(this);
    giris_tckn->setPlaceholderText(QStringLiteral("isteğe bağlı · 11 hane"));
    giris_tckn->setMaxLength(11);
    form->addRow(QStringLiteral("T.C. Kimlik No"), giris_tckn);
    d->addLayout(form);

    durum = new QLabel(this);
    durum->setObjectName(QStringLiteral("durum"));
    durum->setWordWrap(true);
    durum->setTextFormat(Qt::PlainText);
    durum->setMinimumHeight(36);
    QSizePolicy p = durum->sizePolicy();
    p.setHeightForWidth(true);
    durum->setSizePolicy(p);
    d->addWidget(durum);

    auto* alt = new QHBoxLayout;
    dugme_sablon = new QPushButton(QStringLiteral("Şablonu İndir"), this);
    dugme_sablon->setAutoDefault(false);
    dugme_sablon->setToolTip(QStringLiteral("Velon'un 'Hesap Planı Aktar' şablonunu bu hesapla doldurup İndirilenler'e "
                                            "kaydeder — Velon'a kendiniz yüklemek isterseniz."));
    dugme_vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    dugme_vazgec->setAutoDefault(false);
    dugme_ekle = new QPushButton(QStringLiteral("Hesabı Ekle"), this);
    dugme_ekle->setObjectName(QStringLiteral("birincil"));
    dugme_ekle->setDefault(true);
    alt->addWidget(dugme_sablon);
    alt->addStretch(1);
    alt->addWidget(dugme_vazgec);
    alt->addWidget(dugme_ekle);
    d->addLayout(alt);

    // Initial fill.
    const QString ust_ = he::ust_onerisi(plan, secili_kod, arama);
    // A parent found from the chosen code or the search text wins, and the field starts with a
    // proposed code under it. Failing that, a search text that looks like a code is taken as
    // typed.
    if (!ust_.isEmpty())
        giris_kod->setText(he::kod_onerisi(plan, ust_));
    else if (he::kod_benzeri(arama))
        giris_kod->setText(arama.trimmed());
    // Text that looks like a code is not proposed as a name. Runs of blanks collapse: "ÖRNEK
    // LTD" becomes "ÖRNEK LTD".
    if (ad_oner && !arama.trimmed().isEmpty() && !he::kod_benzeri(arama)) giris_ad->setText(arama.simplified());
    // Connected after the initial fill, so filling does not trigger a check per field; the
    // explicit call below draws the first state once.
    for (QLineEdit* g : {giris_kod, giris_ad, giris_vergi, giris_tckn})
        connect(g, &QLineEdit::textChanged, this, [this] { _dogrula(); });
    connect(dugme_sira, &QPushButton::clicked, this, [this] { sira_oner(); });
    connect(dugme_sablon, &QPushButton::clicked, this, [this] { sablonu_indir(); });
    connect(dugme_vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(dugme_ekle, &QPushButton::clicked, this, [this] { _ekle(); });
    _dogrula();
    (giris_kod->text().isEmpty() ? giris_kod : giris_ad)->setFocus();
    // Sized after the first check, so the height hint takes in the message just drawn.
    resize(560, sizeHint().height());
}

// The values are matched to the fields of Istek by position (code, name, tax number, identity
// number); reordering that struct would mix them up without a compile error.
Istek HesapEkleDiyalogu::hesap() const {
    return {kod_temizle(giris_kod->text()), giris_ad->text().simplified(), giris_vergi->text().trimmed(),
            giris_tckn->text().trimmed()};
}

// Errors hide warnings: with one error and two warnings, just the error line appears. Warnings
// alone leave both buttons enabled. The status label is shared, so a run also replaces a message
// left by sira_oner or sablonu_indir.
bool HesapEkleDiyalogu::_dogrula() {
    const Istek h = hesap();
    const QString ust_ = he::ust_kod(h.kod);
    if (!ust_.isEmpty() && plan.contains(ust_))
        ust_satiri->setText(QStringLiteral("Üst hesap: %1  %2").arg(ust_, plan.ad(ust_)));
    else if (!ust_.isEmpty())
        ust_satiri->setText(QStringLiteral("Üst hesap: %1 — planda yok").arg(ust_));
    else
        ust_satiri->clear();
    const he::Dogrulama D = he::dogrula(h, plan);
    if (!D.hatalar.isEmpty()) {
        QStringList l;
        for (const QString& s : D.hatalar) l << QStringLiteral("✕ ") + s;
        renkli(durum, l.join(u'\n'), bicim::RENK_HATA);
    } else if (!D.uyarilar.isEmpty()) {
        QStringList l;
        for (const QString& s : D.uyarilar) l << QStringLiteral("⚠ ") + s;
        renkli(durum, l.join(u'\n'), bicim::RENK_UYARI);
    } else {
        renkli(durum, QStringLiteral("✔ Eklenecek: %1  %2").arg(h.kod, h.ad), bicim::RENK_OK);
    }
    const bool tamam = D.hatalar.isEmpty();
    dugme_ekle->setEnabled(tamam);
    dugme_sablon->setEnabled(tamam);
    return tamam;
}

QString HesapEkleDiyalogu::sira_oner() {
    const QString t = kod_temizle(giris_kod->text());
    // A typed code that is itself in the chart is taken as the parent; otherwise its own parent is
    // looked up. With 320.001 in the chart and 320.001.1008 not, both texts lead to a search under
    // 320.001.
    const QString ust_ = plan.contains(t) ? t : he::ust_kod(t);
    if (ust_.isEmpty() || !plan.contains(ust_)) {
        renkli(durum, QStringLiteral("Önce üst hesabı yazın (ör. 320.001) — sıradaki boş kod onun altında aranır."),
               bicim::RENK_UYARI);
        return {};
    }
    const QString kod = he::kod_onerisi(plan, ust_);
    // A changed text emits textChanged, so _dogrula runs at once and the status and buttons
    // already match the new code when the focus moves on.
    giris_kod->setText(kod);
    giris_ad->setFocus();
    return kod;
}

// With goster false the file is written without the feedback on the button. A failure is shown in
// the status label and the form stays open, so the user can still accept or cancel.
QString HesapEkleDiyalogu::sablonu_indir(bool goster) {
    if (!_dogrula()) return {};
    const Indirme& I = indirme();
    try {
        // Thrown inside the try, so a missing download target is reported through the same status
        // message as a failed write.
        if (!I.hedef) throw std::runtime_error("İndirilenler klasörü bilinmiyor.");
        const QString ad = he::indirme_adi(firma.trimmed().isEmpty() ? QStringLiteral("firma") : firma.trimmed());
        const QString yol = he::csv_yaz({hesap()}, I.hedef(ad));
        if (goster && I.bildir) I.bildir({yol}, dugme_sablon);
        return yol;
    } catch (...) {
        renkli(durum, QStringLiteral("✕ ") + cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()),
               bicim::RENK_HATA);
        return {};
    }
}

// Checks again because it can be called without the button, whose enabled state is the other
// guard. istek has to be set before accept, as the caller reads it once the modal run ends.
void HesapEkleDiyalogu::_ekle() {
    if (!_dogrula()) return;
    istek = hesap();
    accept();
}

// Returns a shared copy, so a gate in use stays alive for its holder even if kapi_kur replaces it
// meanwhile.
std::shared_ptr<HesapEkleKapisi> kapi() { return yuva(); }

void kapi_kur(std::shared_ptr<HesapEkleKapisi> k) { yuva() = std::move(k); }

} // namespace arayuz::parca_hesap_ekle
