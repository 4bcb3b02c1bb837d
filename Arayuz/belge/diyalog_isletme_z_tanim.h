#pragma once
// The template window of the business-ledger Z input: the record sub-type and the activity
// code every quick-voucher row of a company carries, with the fixed fields shown read-only.
// Saving goes through the core's one write gate; the window writes nothing itself.
#include <QDialog>
#include <QPair>
#include <QString>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace arayuz::sekme_isletme {

// The guidance line for (sub-type, code) as chosen so far.
QString z_tanim_yonergesi(const QString& alt_tur, const QString& kod);

class IsletmeZTanimDiyalogu : public QDialog {
    Q_OBJECT
public:
    IsletmeZTanimDiyalogu(const QString& firma_adi, QWidget* ust = nullptr);

    // Results.
    bool kaydedildi = false;
    QString ozet;

    // (sub-type or "" for the prompt, the code trimmed).
    QPair<QString, QString> secim() const;

    QString firma_adi;
    QLabel* sabitler;
    QComboBox* alt_tur;
    QLineEdit* kod;
    QLabel* not_satiri;
    QPushButton* dugme_kaydet;

    void _degisti();
    void _kaydet();
};

} // namespace arayuz::sekme_isletme
