#pragma once
// Small pieces the invoice centre's dialogs share: a text field of a JSON record, the
// wrapping status line and the "Vazgeç" / "Kaydet" strip.
#include "Altyapi/json_yazici.h"

#include <QPair>
#include <QString>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace arayuz::diyalog_ortak {

// The member as text (numbers in shortest form; empty when absent or null).
QString metin(const altyapi::Json& j, const char* anahtar);
// A wrapping label of the faded style that never widens its window.
QLabel* durum_satiri(QWidget* ust);
// A right-aligned strip of "Vazgeç" and the primary default button, added to `duzen`.
QPair<QPushButton*, QPushButton*> vazgec_ve(QBoxLayout* duzen, QWidget* ust, const QString& evet = QStringLiteral("Kaydet"));

} // namespace arayuz::diyalog_ortak
