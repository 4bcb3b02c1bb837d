#pragma once
// The quick company switch: type part of a company's name, press Enter. The dialog only
// chooses; the company page asks the main window to open the chosen company (with the same
// module tab when it has one).
#include "Arayuz/ortak/test_kancalari.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace arayuz {

// What the switch says when the office holds no company besides the open one.
inline constexpr char BASKA_FIRMA_YOK[] = "Geçilecek başka firma yok.";

class HizliFirmaDiyalogu : public QDialog {
    Q_OBJECT
public:
    // `acik_firma`: the company open now (left out of the list), possibly empty.
    explicit HizliFirmaDiyalogu(const QString& acik_firma, QWidget* ust = nullptr);

    QString acik_firma;
    QString secilen;  // the chosen company key; empty until one is chosen
    QLineEdit* arama;
    QListWidget* liste;
    QLabel* sayac;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void _suz();
    void _ilkini_ac();
    void _ac(const QListWidgetItem* oge);
    void _kaydir(int yon);
};

// The quick switch as the company page opens it: the dialog, run modally (a test hook set on
// the stand-in seam answers instead).
diyaloglar::HizliFirmaSonucu hizli_firma_sec(const QString& acik_firma, QWidget* ust);

} // namespace arayuz
