#include "Arayuz/ana_pencere.h"

#include "Cekirdek/surum.h"

#include <QStatusBar>
#include <QVBoxLayout>

namespace arayuz {

AnaPencere::AnaPencere(QWidget* ust) : QMainWindow(ust) {
    setWindowTitle(cekirdek::surum::surum_metni());
    statusBar()->showMessage(QStringLiteral("Hazır"));
    // The page area comes later; the notification strip stands at the bottom.
    auto* icerik = new QWidget(this);
    auto* dikey = new QVBoxLayout(icerik);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->addStretch(1);
    bildirim_ = new parca_bildirim::BildirimSeridi(icerik);
    dikey->addWidget(bildirim_);
    setCentralWidget(icerik);
}

void AnaPencere::bildir(const QString& mesaj, const QString& seviye) {
    bildirim_->goster_mesaj(mesaj, seviye);
    // The strip carries the message; the status line carries what runs now ("Hazır" here).
    statusBar()->showMessage(QStringLiteral("Hazır"));
}

} // namespace arayuz
