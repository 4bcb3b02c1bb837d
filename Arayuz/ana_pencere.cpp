#include "Arayuz/ana_pencere.h"

#include "Cekirdek/surum.h"

#include <QStatusBar>

namespace arayuz {

AnaPencere::AnaPencere(QWidget* ust) : QMainWindow(ust) {
    setWindowTitle(cekirdek::surum::surum_metni());
    statusBar()->showMessage(QStringLiteral("Hazır"));
}

} // namespace arayuz
