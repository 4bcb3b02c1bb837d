#pragma once
// The main window of the desktop program.
#include "Arayuz/parca_bildirim.h"

#include <QMainWindow>

namespace arayuz {

class AnaPencere : public QMainWindow, public parca_bildirim::BildirimAlicisi {
    Q_OBJECT
public:
    explicit AnaPencere(QWidget* ust = nullptr);

    // The notification entry of every screen: the message goes to the strip at the level.
    void bildir(const QString& mesaj, const QString& seviye = QString::fromLatin1(parca_bildirim::OK)) override;
    parca_bildirim::BildirimSeridi* bildirim_seridi() const { return bildirim_; }

private:
    parca_bildirim::BildirimSeridi* bildirim_;
};

} // namespace arayuz
