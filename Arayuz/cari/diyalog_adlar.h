#pragma once
// The names dialog: the short names under which the firms appear on the payment notice.
#include <QDialog>
#include <QList>
#include <QString>
#include <map>

class QLineEdit;

namespace arayuz::cari {

// One firm of the notice: identity, full name, stored short name.
struct AdSatiri {
    QString kimlik;
    QString ad;
    QString kisa;
};

class AdlarDiyalogu : public QDialog {
    Q_OBJECT
public:
    explicit AdlarDiyalogu(const QList<AdSatiri>& satirlar, QWidget* ust = nullptr);
    // Identity -> trimmed text of its box; empty means the full name.
    std::map<QString, QString> degerler() const;

    QList<QLineEdit*> kutular;  // in row order

private:
    QList<AdSatiri> satirlar_;
};

} // namespace arayuz::cari
