#pragma once
// The preview of the payment notice: the notice as it goes out, with the notice names, the
// IBAN tick and the fee mode of the payment card beside it, each applied through the card.
#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace arayuz::cari {

class OdemeKartiDiyalogu;

class OdemeOnizlemeDiyalogu : public QDialog {
    Q_OBJECT
public:
    explicit OdemeOnizlemeDiyalogu(OdemeKartiDiyalogu* kart);
    void ciz();

    QList<QLineEdit*> ad_kutulari;
    QCheckBox* iban_tiki;
    QComboBox* kip_kutusu;
    QLabel* resim;
    QPushButton* dugme_goruntu;
    QPushButton* dugme_kapat;

private:
    void adlar_bitti();
    OdemeKartiDiyalogu* kart_;
};

} // namespace arayuz::cari
