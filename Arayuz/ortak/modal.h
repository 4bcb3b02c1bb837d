#pragma once
// The one door through which the program opens its modal boxes and dialogs: message boxes,
// confirmations, the item chooser and the program's own dialogs. `ac` runs the dialog's modal
// loop. While the hook is set (tests do), the door shows the dialog as `exec` would, then hands
// it to the hook instead of a modal loop; the hook answers it there and then (clicks a button,
// types a key, closes it) and `ac` returns the dialog's result. Nothing waits for a box to
// appear: an answer is in place before the box opens.
//
//   QMessageBox kutu(this);
//   ...
//   modal::ac(kutu);                                            // instead of kutu.exec()
//   modal::bildir(this, QMessageBox::Critical, baslik, metin);  // instead of QMessageBox::critical
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace arayuz::modal {

// Answers the dialog it is given (shown, without a modal loop). A dialog the hook leaves open
// is rejected.
using Kanca = std::function<void(QDialog& kutu)>;
Kanca& kanca();

// Opens the dialog modally; its result as QDialog::exec gives it.
int ac(QDialog& kutu);

// A message box with the one OK button, as QMessageBox::critical / warning / information.
void bildir(QWidget* ust, QMessageBox::Icon simge, const QString& baslik, const QString& metin);

// A choice from a list of texts, as QInputDialog::getItem: the chosen text, or empty with
// `tamam` false when the chooser is cancelled.
QString oge_sec(QWidget* ust, const QString& baslik, const QString& etiket, const QStringList& ogeler, int secili,
                bool duzenlenebilir, bool* tamam);

// The question before a window with unsaved changes closes, titled "Değişiklikler kaydedilmedi":
// "Kaydet" (the default), "Kaydetmeden Kapat" or "Vazgeç" (also Escape and closing the box).
enum class KapanisSecimi { Kaydet, Kapat, Vazgec };
KapanisSecimi kaydedilmedi_sor(QWidget* ust, const QString& metin);

} // namespace arayuz::modal
