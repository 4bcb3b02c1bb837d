#pragma once
// The desktop program's application object, the crash hooks that make every uncaught failure
// visible without stopping the program, and the start-up steps that give the application its
// names and its look.
//
// Every route of an uncaught failure ends in `_cokme_bildir`: it is logged with its trace
// (the crash logger of the core) and the first occurrence of each distinct fault (type name
// and text) posts one `HATA` notice through `UygulamaQ::cokme_bildirimi`, handed to the GUI
// thread when raised on another one. Nothing here opens a window or ends the program.
#include "Arayuz/ortak/cokme.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <functional>

class QThread;

namespace arayuz {

// The application object of the desktop program.
class UygulamaQ : public QApplication {
    Q_OBJECT
public:
    UygulamaQ(int& argc, char** argv);

    // The crash-notice target (message, level): empty until the main window exists, then its
    // `bildir`. While empty, failures are only logged. Read and called on the GUI thread.
    using Bildirim = CokmeBildirimi;
    static Bildirim& cokme_bildirimi;  // the notice target of the crash hooks (cokme.h)

    // Dispatches as the base class does; a failure that escapes the dispatch goes to
    // `_cokme_bildir` with the origin "Qt olay döngüsü" and the event counts as not handled.
    bool notify(QObject* alici, QEvent* olay) override;
};

// Installs the hook for failures that escape on any thread outside a guard
// (`std::set_terminate`: the failure is logged first, then the process ends as before).
void _kancalari_kur();
// Installs the Qt message handler: warnings, critical and fatal messages are echoed as
// "QT %s: %s" to the error stream and handed to the log; debug and info are dropped.
void _qt_mesaj_kancasi_kur();

// The resource folder: the program folder, which holds the window icon `simge.ico` and the
// font folder `Yazitipi`.
QString kaynak_dizini();

// The start-up steps that follow the creation of the application object, in order: the
// application, display and organisation name "Kalemto" and the Fusion style; the fonts of
// `<kaynak>/Yazitipi`, logged as "yazı tipi: <families>" or "paket yok — sistem yazı tipi";
// the style sheet `STIL`; `<kaynak>/simge.ico` as the window icon when it exists. A missing
// font folder or icon never stops the start. Returns the loaded font families.
QStringList gorunumu_kur(QApplication& uygulama, const QString& kaynak);

} // namespace arayuz
