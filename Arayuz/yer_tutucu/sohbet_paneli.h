#pragma once
// Stand-in of the chat pane: always hidden until the assistant comes.
#include <QStringList>
#include <QWidget>

namespace arayuz {

class SohbetPaneli : public QWidget {
    Q_OBJECT
public:
    explicit SohbetPaneli(QWidget* ust = nullptr) : QWidget(ust) {
        setObjectName(QStringLiteral("sohbet_paneli"));
        hide();
    }
    void durum_yenile() {}

Q_SIGNALS:
    void gonderildi(const QString& metin, const QStringList& gorseller);
    void gorev_karari(int no, bool onay);
    void yeni_sohbet_istendi();
    void ayarlar_istendi();
};

} // namespace arayuz
