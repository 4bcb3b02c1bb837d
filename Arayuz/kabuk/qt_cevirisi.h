#pragma once
// Qt's own texts in Turkish: the buttons of message boxes and button rows ("Tamam", "İptal"),
// the labels of Qt's file dialog ("Dosya adı", "Konum"), the context menus of edit fields.
// The program speaks Turkish whatever the system's language is, so the Turkish translation of
// Qt is loaded at start, before any window.
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace arayuz::qt_cevirisi {

// The base name of Qt's translation file.
inline constexpr char DOSYA[] = "qtbase_tr";

// The folders searched, in order: `<kaynak>/translations` (the program folder of an
// installation, where the translation ships beside the program) and Qt's own translations
// folder (Debian: the package qt6-translations-l10n).
QStringList arama_yollari(const QString& kaynak);

// Installs the first `qtbase_tr.qm` of `arama_yollari(kaynak)` on the application, with the
// few file-dialog texts it lacks ("Klasör" in the type column), and logs "Qt çevirisi: <file>";
// without one it logs a warning and Qt's texts stay English. Called again it replaces what it
// installed before. Returns the file loaded, or empty text. Never raises.
QString yukle(QCoreApplication& uygulama, const QString& kaynak);

} // namespace arayuz::qt_cevirisi
