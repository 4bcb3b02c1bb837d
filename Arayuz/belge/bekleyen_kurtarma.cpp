/*
 * Puts one modal question to the user and gives the answer back as a bool; storing the recovered
 * drafts is left to the caller.
 */
#include "Arayuz/belge/bekleyen_kurtarma.h"

#include "Arayuz/ortak/modal.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace arayuz::bekleyen_kurtarma {

bool sor(QWidget* ust, const QString& baslik, const QString& metin) {
    QMessageBox kutu(QMessageBox::Question, baslik, metin, QMessageBox::Yes | QMessageBox::Cancel, ust);
    kutu.button(QMessageBox::Yes)->setText(QStringLiteral("Kurtarılanları Kaydet"));
    kutu.button(QMessageBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    // Any result other than Yes counts as false.
    return modal::ac(kutu) == QMessageBox::Yes;
}

} // namespace arayuz::bekleyen_kurtarma
