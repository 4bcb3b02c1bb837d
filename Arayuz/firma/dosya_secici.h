#pragma once
// The one file chooser of the company screens: the system's open dialog, or the test hook
// when one is set. An empty answer means the user cancelled.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace arayuz::dosya_secici {

// (parent, title, start folder, filter, several files) → the chosen paths.
using Secici = std::function<QStringList(QWidget* ust, const QString& baslik, const QString& dizin,
                                         const QString& suzgec, bool coklu)>;
// The test hook; empty: the system's dialog.
Secici& kanca();

// One file; empty when cancelled.
QString dosya_sec(QWidget* ust, const QString& baslik, const QString& dizin, const QString& suzgec);
// Several files; empty when cancelled.
QStringList dosyalar_sec(QWidget* ust, const QString& baslik, const QString& dizin, const QString& suzgec);

} // namespace arayuz::dosya_secici
