/*
 * Lists the other companies once, narrows that list as the user types and hands back the name
 * picked. The constructor stores a folded search key with each row; `_suz` compares it with the
 * typed text folded the same way, hides the rows that do not match and makes the first visible one
 * current. Enter and the arrow keys in the search field work on that current row. `_ac` writes the
 * choice before it accepts the dialog, so the caller can read it once the modal run ends.
 */
#include "Arayuz/firma/diyalog_hizli_firma.h"

#include "Arayuz/ortak/modal.h"
#include "Cekirdek/firma/firma.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace arayuz {

namespace fm = cekirdek::firma;

HizliFirmaDiyalogu::HizliFirmaDiyalogu(const QString& acik, QWidget* ust) : QDialog(ust), acik_firma(acik) {
    setWindowTitle(QStringLiteral("Firma Değiştir"));
    setModal(true);
    resize(380, 460);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(14, 12, 14, 12);
    d->setSpacing(8);
    auto* not_ = new QLabel(
        QStringLiteral("Geçmek istediğiniz firmanın adını yazın, Enter'a basın. Açık sekme yeni firmada da açılır."), this);
    not_->setWordWrap(true);
    arama = new QLineEdit(this);
    arama->setPlaceholderText(QStringLiteral("firma ara…"));
    arama->setClearButtonEnabled(true);
    liste = new QListWidget(this);
    sayac = new QLabel(this);
    sayac->setObjectName(QStringLiteral("ipucu"));
    d->addWidget(not_);
    d->addWidget(arama);
    d->addWidget(liste, 1);
    d->addWidget(sayac);

    QList<fm::Firma> firmalar;
    try {
        firmalar = fm::firmalari_listele();
    } catch (...) {
        firmalar.clear();  // an unlistable companies folder: nothing to switch to
    }
    for (const fm::Firma& f : firmalar) {
        if (f.ad == acik_firma) continue;
        auto* o = new QListWidgetItem(f.ad, liste);
        o->setData(Qt::UserRole, fm::arama_anahtari(f.ad));
    }
    // Up and Down pressed in the field reach `eventFilter` first, so the list moves while the
    // focus stays here.
    arama->installEventFilter(this);
    connect(arama, &QLineEdit::textChanged, this, [this] { _suz(); });
    connect(arama, &QLineEdit::returnPressed, this, [this] { _ilkini_ac(); });
    connect(liste, &QListWidget::itemActivated, this, [this](QListWidgetItem* o) { _ac(o); });
    _suz();
    arama->setFocus();
}

void HizliFirmaDiyalogu::_suz() {
    // The text exactly as typed: blanks are part of the search.
    const QString anahtar = fm::arama_anahtari(arama->text());
    QListWidgetItem* ilk = nullptr;
    int gorunen = 0;
    for (int i = 0; i < liste->count(); ++i) {
        QListWidgetItem* o = liste->item(i);
        const bool gorunur = anahtar.isEmpty() || o->data(Qt::UserRole).toString().contains(anahtar);
        o->setHidden(!gorunur);
        if (gorunur) {
            ++gorunen;
            if (!ilk) ilk = o;
        }
    }
    // With no match the old current row stays current though hidden, which is why `_ilkini_ac`
    // checks before opening.
    if (ilk) liste->setCurrentItem(ilk);
    sayac->setText(gorunen             ? QStringLiteral("%1 firma").arg(gorunen)
                   : liste->count() == 0 ? QString::fromUtf8(BASKA_FIRMA_YOK)
                                         : QStringLiteral("Eşleşen firma yok."));
}

// Steps over hidden rows and stops at the ends without wrapping. With rows 0 and 3 visible and row
// 0 current, Down passes 1 and 2 and lands on 3; from there another Down changes nothing.
void HizliFirmaDiyalogu::_kaydir(int yon) {
    const int simdi = liste->currentRow();
    for (int i = simdi + yon; i >= 0 && i < liste->count(); i += yon)
        if (!liste->item(i)->isHidden()) {
            liste->setCurrentRow(i);
            return;
        }
}

bool HizliFirmaDiyalogu::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == arama && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        if (tus == Qt::Key_Down || tus == Qt::Key_Up) {
            _kaydir(tus == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(nesne, olay);
}

void HizliFirmaDiyalogu::_ilkini_ac() {
    const QListWidgetItem* o = liste->currentItem();
    if (o && !o->isHidden()) _ac(o);
}

void HizliFirmaDiyalogu::_ac(const QListWidgetItem* oge) {
    if (!oge) return;
    secilen = oge->text();
    accept();
}

diyaloglar::HizliFirmaSonucu hizli_firma_sec(const QString& acik_firma, QWidget* ust) {
    if (diyaloglar::kancalar().hizli_firma) return diyaloglar::kancalar().hizli_firma(acik_firma, ust);
    HizliFirmaDiyalogu d(acik_firma, ust);
    const bool kabul = modal::ac(d) == QDialog::Accepted;
    // Only `_ac` fills `secilen`, so after a cancel the flag is false and the name is empty.
    return {kabul && !d.secilen.isEmpty(), d.secilen};
}

} // namespace arayuz
