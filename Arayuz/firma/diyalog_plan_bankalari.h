#pragma once
// Bank cards in bulk for the chart's 102 sub-accounts. Each card takes its code and name from
// the chart; the IBAN and the kind are read from the chart name; the one shared question is
// the temporary account. The dialog writes nothing: the opener hands `secilenler()`,
// `secim_gecici` and `belge_turu` to the bank-card store.
#include "Cekirdek/firma/banka_karti.h"
#include "Cekirdek/firma/firma.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace arayuz {

namespace diyalog_plan_bankalari {
// The dialog's state as its status reads it.
struct Durum {
    int aday = 0;                 // candidates
    int kartsiz = 0;              // candidates without a card
    QList<cekirdek::banka_karti::PlanBankasi> secilen;  // ticked rows as they will be written
    QString gecici_kod;
    bool hesapsiz_firma = false;  // the company has no bank account yet
};
struct Sonuc {
    QStringList sorunlar;
    QString tamam_metni;
    bool tamam = false;
    bool gecici_eksik = false;
    QString bilgi;
};
Sonuc durum(const Durum& d);
} // namespace diyalog_plan_bankalari

class PlanBankalariDiyalogu : public QDialog {
    Q_OBJECT
public:
    enum Sutun { EKLE = 0, KOD, PLAN_ADI, BANKA, TUR, IBAN };
    PlanBankalariDiyalogu(const cekirdek::firma::Firma& firma, const QList<cekirdek::banka_karti::PlanBankasi>& adaylar,
                          QWidget* ust = nullptr);

    QList<cekirdek::banka_karti::PlanBankasi> secilenler() const;
    QPair<QString, QString> secim_gecici;
    QString belge_turu() const;

    cekirdek::firma::Firma firma;
    QList<cekirdek::banka_karti::PlanBankasi> adaylar;
    QMap<QString, QString> plan;
    QList<QPair<QString, QString>> yapraklar;
    QTableWidget* tablo;
    QList<QComboBox*> turler;
    QPushButton* dugme_gecici;
    QLineEdit* giris_belge;
    QLabel* bilgi;
    QPushButton* dugme_tamam;

    void _gecici_sec();
    void _geciciyi_ata(const QString& kod, const QString& ad);
    void _durum();
};

} // namespace arayuz
