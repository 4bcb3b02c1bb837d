/*
 * Two choosers that ask the hook first and fall back to Qt's own static open dialogs.
 */
#include "Arayuz/firma/dosya_secici.h"

#include <QFileDialog>

namespace arayuz::dosya_secici {

Secici& kanca() {
    static Secici k;
    return k;
}

QString dosya_sec(QWidget* ust, const QString& baslik, const QString& dizin, const QString& suzgec) {
    // value(0) turns an empty answer into an empty string, where indexing the list would assert.
    if (kanca()) return kanca()(ust, baslik, dizin, suzgec, false).value(0);
    return QFileDialog::getOpenFileName(ust, baslik, dizin, suzgec);
}

QStringList dosyalar_sec(QWidget* ust, const QString& baslik, const QString& dizin, const QString& suzgec) {
    if (kanca()) return kanca()(ust, baslik, dizin, suzgec, true);
    return QFileDialog::getOpenFileNames(ust, baslik, dizin, suzgec);
}

} // namespace arayuz::dosya_secici
