#pragma once
// The group picker: the other companies of the same owner, shown together with this client on
// one group payment card. It returns its choice; the payment card stores it.
#include "Altyapi/json_yazici.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace arayuz::cari {

// "%d grup şirketi seçili", with the removal remark when nothing is checked.
QString grup_sayaci(int secili);

class GrupSecDiyalogu : public QDialog {
    Q_OBJECT
public:
    GrupSecDiyalogu(const altyapi::Json& havuz, const altyapi::Json& veri, const QString& kimlik, const QString& ad,
                    QWidget* ust = nullptr);
    // The identities of the checked items in list order, hidden items included.
    QStringList secilenler() const;
    QString grup_adi() const;

    QLineEdit* ad_kutusu;
    QLineEdit* arama;
    QListWidget* liste;
    QLabel* sayac;
    QPushButton* dugme_kaldir;

private:
    void suz();
    void say();
};

} // namespace arayuz::cari
