#include "Arayuz/ortak/modal.h"

#include <QDialog>
#include <QInputDialog>
#include <QPointer>
#include <QPushButton>

namespace arayuz::modal {

Kanca& kanca() {
    static Kanca k;
    return k;
}

namespace {

// Qt finds a message box's escape button only among a lone button, a Cancel, a reject or a No
// button; a box that gives its OK beside action buttons ("Düzeni Tanımla", "Günlüğü Aç") would
// ignore Escape and grey out its title bar's ×. Its OK answers both: it only acknowledges.
void kacisi_tamamla(QDialog& kutu) {
    auto* mb = qobject_cast<QMessageBox*>(&kutu);
    if (!mb || mb->escapeButton()) return;
    const QList<QAbstractButton*> dugmeler = mb->buttons();
    if (dugmeler.size() < 2) return;
    QAbstractButton* tamam = nullptr;
    for (QAbstractButton* d : dugmeler) {
        switch (mb->buttonRole(d)) {
        case QMessageBox::RejectRole:
        case QMessageBox::NoRole:
            return;  // Qt's own choice
        default:
            break;
        }
        const QMessageBox::StandardButton s = mb->standardButton(d);
        if (s == QMessageBox::Cancel || s == QMessageBox::Close) return;
        if (s == QMessageBox::Ok) tamam = d;
    }
    if (tamam) mb->setEscapeButton(tamam);
}

} // namespace

int ac(QDialog& kutu) {
    kacisi_tamamla(kutu);
    // A copy: the hook may set another hook while it answers.
    const Kanca yanitla = kanca();
    if (!yanitla) return kutu.exec();
    // Shown as exec shows it (modal, laid out, its default and escape buttons settled), then
    // answered without a loop of its own.
    const bool modaldi = kutu.testAttribute(Qt::WA_ShowModal);
    kutu.setAttribute(Qt::WA_ShowModal, true);
    kutu.setResult(0);
    kutu.show();
    QPointer<QDialog> izlenen(&kutu);
    yanitla(kutu);
    if (!izlenen) return 0;
    if (kutu.isVisible()) kutu.reject();
    kutu.setAttribute(Qt::WA_ShowModal, modaldi);
    return kutu.result();
}

void bildir(QWidget* ust, QMessageBox::Icon simge, const QString& baslik, const QString& metin) {
    QMessageBox kutu(simge, baslik, metin, QMessageBox::Ok, ust);
    kutu.setDefaultButton(QMessageBox::Ok);
    ac(kutu);
}

QString oge_sec(QWidget* ust, const QString& baslik, const QString& etiket, const QStringList& ogeler, int secili,
                bool duzenlenebilir, bool* tamam) {
    QInputDialog secici(ust);
    secici.setWindowTitle(baslik);
    secici.setLabelText(etiket);
    secici.setComboBoxItems(ogeler);
    secici.setTextValue(ogeler.value(secili));
    secici.setComboBoxEditable(duzenlenebilir);
    const bool kabul = ac(secici) == QDialog::Accepted;
    if (tamam) *tamam = kabul;
    return kabul ? secici.textValue() : QString();
}

KapanisSecimi kaydedilmedi_sor(QWidget* ust, const QString& metin) {
    QMessageBox kutu(QMessageBox::Question, QStringLiteral("Değişiklikler kaydedilmedi"), metin, QMessageBox::NoButton, ust);
    QPushButton* kaydet = kutu.addButton(QStringLiteral("Kaydet"), QMessageBox::AcceptRole);
    QPushButton* kapat = kutu.addButton(QStringLiteral("Kaydetmeden Kapat"), QMessageBox::DestructiveRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    kutu.setDefaultButton(kaydet);
    kutu.setEscapeButton(vazgec);
    ac(kutu);
    if (kutu.clickedButton() == kaydet) return KapanisSecimi::Kaydet;
    if (kutu.clickedButton() == kapat) return KapanisSecimi::Kapat;
    return KapanisSecimi::Vazgec;
}

} // namespace arayuz::modal
