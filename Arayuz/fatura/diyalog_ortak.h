#pragma once
// Small pieces the invoice centre's dialogs share: a text field of a JSON record, the
// wrapping status line, the "Vazgeç" / "Kaydet" strip and columns sized to their cells (the
// rules page's general table too).
#include "Altyapi/json_yazici.h"

#include <QPair>
#include <QString>

class QBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;

namespace arayuz::diyalog_ortak {

// The member as text (numbers in shortest form; empty when absent or null).
QString metin(const altyapi::Json& j, const char* anahtar);
// A wrapping label of the faded style that never widens its window.
QLabel* durum_satiri(QWidget* ust);
// A right-aligned strip of "Vazgeç" and the primary default button, added to `duzen`.
QPair<QPushButton*, QPushButton*> vazgec_ve(QBoxLayout* duzen, QWidget* ust, const QString& evet = QStringLiteral("Kaydet"));
// Each column of `sutunlar` as wide as its title and its widest cell as the table draws them
// (a cell spanning columns left out), at least `en_az` px: a code, a leg's name or a caption
// whole, the room they leave to the table's elastic column.
void icerige_gore(QTableView* tablo, const QList<int>& sutunlar, int en_az = 0);

} // namespace arayuz::diyalog_ortak
