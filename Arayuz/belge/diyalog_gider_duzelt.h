#pragma once
// The expenses tab's correction window of one expense record: date, document number, seller,
// tax number (with the problem of the stored number, or the pool's correction note, under it),
// total and VAT breakdown. Nothing is validated while typing; the save reads the form with
// `gider_duzeltme_alanlari` and writes the record once through the pool, which recomputes the
// record's problems (its ready state is left as it is). A refused total or breakdown is said
// under its own field, which is marked, and nothing is written.
#include "Altyapi/json_yazici.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace arayuz::diyalog_gider_duzelt {

using altyapi::Json;

class GiderDuzeltDiyalogu : public QDialog {
    Q_OBJECT
public:
    GiderDuzeltDiyalogu(const QString& firma, const Json& kayit, QWidget* ust = nullptr);

    // Reads the form and writes the record; accepts when written.
    void kaydet();

    // ---- Inside, open for tests ----
    QLineEdit *tarih, *belge_no, *satici, *vkn, *toplam, *kirilim;
    QLabel* vkn_notu;
    QLabel *toplam_notu, *kirilim_notu;  // a refused total or breakdown, under its field
    QLabel* uyari;                       // any other refused save
    QPushButton *dugme_kaydet, *dugme_vazgec;

private:
    QString firma_;
    int no_ = 0;
};

} // namespace arayuz::diyalog_gider_duzelt
