#pragma once
// The desktop program's application object and the start-up steps that give it its names and
// its look.
#include <QApplication>
#include <QString>
#include <QStringList>

namespace arayuz {

// The application object of the desktop program.
class UygulamaQ : public QApplication {
    Q_OBJECT
public:
    UygulamaQ(int& argc, char** argv);
};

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
