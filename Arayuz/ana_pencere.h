#pragma once
// The main window of the desktop program.
#include <QMainWindow>

namespace arayuz {

class AnaPencere : public QMainWindow {
    Q_OBJECT
public:
    explicit AnaPencere(QWidget* ust = nullptr);
};

} // namespace arayuz
