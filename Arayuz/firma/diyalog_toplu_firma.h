#pragma once
// "Excel'den Toplu Firma Ekle": many companies at once from an office's company list. The
// workbook is read unchanged; the company store's bulk import (Cekirdek/firma/toplu_firma.h)
// proposes a sheet, a name column and a header row, and lists every row as a candidate with
// the folder name it would become and whether it can be added. The addable companies are
// created, all with one book type, only when the user confirms; nothing else is written.
//
//   TopluFirmaDiyalogu d(yol, this);      // reads the sheet names; shows its own error
//   if (!d.hata && modal::ac(d) == QDialog::Accepted) … d.eklenen …
#include "Cekirdek/firma/toplu_firma.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace arayuz::diyalog_firma {
class DefterSecici;
}

namespace arayuz::diyalog_toplu_firma {

// The spreadsheet letters of a column counted from 0, in bijective base 26 (0 A, 25 Z, 26 AA,
// 701 ZZ, 702 AAA).
QString _sutun_harfi(int indeks);
// The text and the colour (a palette colour) of a candidate's state.
std::pair<QString, QString> durum_gorunumu(const cekirdek::toplu_firma::Aday& a);

class TopluFirmaDiyalogu : public QDialog {
    Q_OBJECT
public:
    explicit TopluFirmaDiyalogu(const QString& yol, QWidget* ust = nullptr);

    // Results: the workbook failed to open (the dialog is then not shown); the companies
    // created, in list order.
    bool hata = false;
    QStringList eklenen;

    // ---- Inside, open for tests ----
    QString yol;
    cekirdek::toplu_firma::Satirlar satirlar;
    QString atlanan_notu;  // rows past the reader's limit, said in the summary; empty when none
    QList<cekirdek::toplu_firma::Aday> adaylar;
    QLabel* baslik;
    QComboBox* sayfa;
    QComboBox* sutun;
    QSpinBox* baslik_satiri;
    QTableWidget* tablo;
    diyalog_firma::DefterSecici* defter;
    QLabel* ozet;
    QPushButton* dugme_ekle;
    QPushButton* dugme_vazgec;

    void _sayfa_yukle();
    void _yenile();
    void _olustur();
};

} // namespace arayuz::diyalog_toplu_firma
