#pragma once
// The home page's widget editor: which of the eight home-page widgets are shown and in which
// order, ticked by hand or taken from a ready-made preset. It edits only the list of active
// widget codes and stores it on "Kaydet"; "Vazgeç" and Esc store nothing. Created afresh for
// every opening, so it always starts from the stored list.
#include <QDialog>
#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace arayuz {

class WidgetDuzenleDiyalogu : public QDialog {
    Q_OBJECT
public:
    explicit WidgetDuzenleDiyalogu(QWidget* ust = nullptr);

    // Reloads the list from the preset `anahtar`; an unknown key changes nothing.
    void sablon_uygula(const QString& anahtar);
    void yukari_tasi();
    void asagi_tasi();
    // The ticked codes in row order.
    QStringList secilenler() const;
    // Stores `secilenler()` and returns the active list as the settings now give it.
    QStringList kaydet();
    void accept() override;

    // Row order: the given codes of the catalogue first, then the others in catalogue order.
    void yukle(const QStringList& kodlar);

    QListWidget* liste;
    QList<QPushButton*> sablon_dugmeleri;
    QPushButton* dugme_yukari;
    QPushButton* dugme_asagi;
    QPushButton* dugme_sifirla;
    QPushButton* dugme_kaydet;
    QPushButton* dugme_vazgec;
};

} // namespace arayuz
