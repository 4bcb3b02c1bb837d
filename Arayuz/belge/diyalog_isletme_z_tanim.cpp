// The business-ledger Z template window (see diyalog_isletme_z_tanim.h).
#include "Arayuz/belge/diyalog_isletme_z_tanim.h"

#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/belge/isletme_z.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace arayuz::sekme_isletme {

namespace iz = cekirdek::isletme_z;

// Checks the two values in a fixed order, so one gap is asked for at a time: with both missing,
// the sub-type sentence wins. The arguments are tested with isEmpty alone, which relies on the
// trimmed code that secim() delivers.
QString z_tanim_yonergesi(const QString& alt_tur, const QString& kod) {
    if (alt_tur.isEmpty())
        return QStringLiteral("Kayıt alt türünü seçin — CSV'nin her satırına bu yazılır (Velon'nın 'Gelir Kayıt Türü' "
                              "kutusundaki karşılığıdır).");
    if (kod.isEmpty())
        return QStringLiteral("Faaliyet kodunu girin (örn. 962101) — Velon satırı bu kod olmadan kabul etmiyor.");
    // Both values go in through one two-argument arg call, so a percent sign followed by a digit
    // inside the sub-type is not taken for a placeholder.
    return QStringLiteral("Her Hızlı Fiş satırına yazılacak:  KAYIT ALT TÜRÜ = %1  ·  FAALİYET KODU = %2.  Tutar, KDV "
                          "oranı, evrak tarihi ve evrak no her Z kaydından gelir.")
        .arg(alt_tur, kod);
}

// Builds the widgets, fills them from the company's stored definition and only then connects the
// change signals. The closing _degisti() call sets the guidance line and the save button for the
// loaded values.
IsletmeZTanimDiyalogu::IsletmeZTanimDiyalogu(const QString& firma_adi_, QWidget* ust)
    : QDialog(ust), firma_adi(firma_adi_) {
    setWindowTitle(QStringLiteral("Z Raporu Şablon Tanımı — %1").arg(firma_adi));
    setMinimumWidth(560);
    auto* y = new QVBoxLayout(this);
    y->setContentsMargins(18, 16, 18, 16);
    y->setSpacing(10);
    auto* baslik = new QLabel(QStringLiteral("Velon · Hızlı Fiş satırı"), this);
    baslik->setObjectName(QStringLiteral("baslik"));
    y->addWidget(baslik);
    QStringList ciftler;
    for (const auto& [k, v] : iz::SABITLER()) {
        // This key is left out of the read-only line. Two other keys get a display name below, and
        // the rest appear under their own key.
        if (k == QStringLiteral("BELGE TÜRÜ(DB)")) continue;
        const QString ad = k == QStringLiteral("BELGE TURU")        ? QStringLiteral("BELGE TÜRÜ")
                           : k == QStringLiteral("ALIŞ/SATIŞ TÜRÜ") ? QStringLiteral("ALIŞ/SATIŞ")
                                                                    : k;
        ciftler << QStringLiteral("%1 = %2").arg(ad, v);
    }
    sabitler = new QLabel(QStringLiteral("Sabit alanlar:  ") + ciftler.join(QStringLiteral("  ·  ")), this);
    sabitler->setObjectName(QStringLiteral("altbaslik"));
    sabitler->setWordWrap(true);
    // Plain text stops the label from guessing at markup, so a value containing angle brackets is
    // shown as it stands.
    sabitler->setTextFormat(Qt::PlainText);
    y->addWidget(sabitler);

    auto* form = new QFormLayout;
    form->setSpacing(8);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    alt_tur = new QComboBox(this);
    // The prompt row carries an empty string as its data. secim() therefore returns "" for it, and
    // _degisti() keeps the save button disabled.
    alt_tur->addItem(QStringLiteral("— seçin —"), QString());
    for (const QString& t : iz::ALT_TURLER) alt_tur->addItem(t, t);
    kod = new QLineEdit(this);
    kod->setPlaceholderText(QStringLiteral("örn. 962101 — yalnız rakam"));
    kod->setClearButtonEnabled(true);
    kod->setMinimumWidth(200);
    form->addRow(QStringLiteral("Kayıt alt türü"), alt_tur);
    form->addRow(QStringLiteral("Faaliyet kodu"), kod);
    y->addLayout(form);

    not_satiri = new QLabel(this);
    not_satiri->setObjectName(QStringLiteral("bilgi"));
    not_satiri->setWordWrap(true);
    not_satiri->setTextFormat(Qt::PlainText);
    y->addWidget(not_satiri);

    auto* kutu = new QDialogButtonBox(this);
    dugme_kaydet = kutu->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::AcceptRole);
    dugme_kaydet->setObjectName(QStringLiteral("birincil"));
    dugme_kaydet->setDefault(true);
    kutu->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    // The accept role leads to _kaydet() instead of accept(), so a failed write leaves the window
    // open with the input intact.
    connect(kutu, &QDialogButtonBox::accepted, this, [this] { _kaydet(); });
    connect(kutu, &QDialogButtonBox::rejected, this, &QDialog::reject);
    y->addWidget(kutu);

    const iz::Tanim T = iz::tanim_oku(firma_adi);
    const int i = alt_tur->findData(T.kayit_alt_turu);
    // findData gives -1 for a stored sub-type that is not in the list. Both that case and an empty
    // stored value fall back to row 0, the prompt, so the user has to choose before saving.
    alt_tur->setCurrentIndex(T.kayit_alt_turu.isEmpty() || i < 0 ? 0 : i);
    kod->setText(T.faaliyet_kodu);
    connect(alt_tur, &QComboBox::currentIndexChanged, this, [this] { _degisti(); });
    connect(kod, &QLineEdit::textChanged, this, [this] { _degisti(); });
    _degisti();
}

QPair<QString, QString> IsletmeZTanimDiyalogu::secim() const {
    return {alt_tur->currentData().toString(), kod->text().trimmed()};
}

void IsletmeZTanimDiyalogu::_degisti() {
    const auto [t, k] = secim();
    // Removes the error colour a failed save may have left, because the guidance text replaces the
    // error as soon as either field changes.
    not_satiri->setStyleSheet(QString());
    not_satiri->setText(z_tanim_yonergesi(t, k));
    dugme_kaydet->setEnabled(!t.isEmpty() && !k.isEmpty());
}

void IsletmeZTanimDiyalogu::_kaydet() {
    const auto [t, k] = secim();
    // An empty return means the definition was written; otherwise it is the sentence to show.
    const QString hata = iz::tanim_yaz(firma_adi, t, k);
    if (!hata.isEmpty()) {
        not_satiri->setText(QStringLiteral("⚠ ") + hata);
        not_satiri->setStyleSheet(QStringLiteral("color:%1;").arg(QLatin1String(bicim::RENK_HATA)));
        return;
    }
    // Both results are set before accept(), which emits the dialog's finishing signals at once, so
    // a listener already finds them filled.
    kaydedildi = true;
    ozet = QStringLiteral("Z şablon tanımı kaydedildi: %1 · faaliyet kodu %2").arg(t, k);
    accept();
}

} // namespace arayuz::sekme_isletme
