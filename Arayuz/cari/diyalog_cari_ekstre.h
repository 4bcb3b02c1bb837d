#pragma once
// The statement dialog: a client's yearly current-account statement (debit, credit, balance),
// previewed and saved as PDF or workbook into the Downloads folder. It only reads the record.
#include "Altyapi/json_yazici.h"

#include <QDate>
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QTextBrowser;

namespace arayuz::cari {

// "<name>_Cari_Ekstre_<year>.<ext>": the name made safe and cut to 40 characters.
QString ekstre_dosya_adi(const QString& ad, int yil, const QString& uzanti);

class CariEkstreDiyalogu : public QDialog {
    Q_OBJECT
public:
    // `belge_klasoru`: the client's documents folder the client card passes (not used by the
    // statement). `bugun`: the issue date (today when invalid).
    CariEkstreDiyalogu(const altyapi::Json& kayit, const QString& kimlik, const QString& ad, int yil, QWidget* ust = nullptr,
                       const QString& belge_klasoru = {}, const QDate& bugun = {});

    QString html() const;
    int yil() const;
    // The PDF target in Downloads, never over an existing file.
    QString varsayilan_yol() const;
    // Whether the PDF was written; a failure shows the "Kaydedilemedi" box.
    bool pdf_kaydet(const QString& yol);
    // The written workbook, or empty.
    QString excel_indir();

    QComboBox* yil_kutusu;
    QTextBrowser* onizleme;
    QLabel* not_etiketi;
    QPushButton* dugme_pdf;
    QPushButton* dugme_excel;
    QPushButton* dugme_kapat;

private:
    void onizle();
    QString buro() const;
    QDate bugun() const;
    altyapi::Json kayit_;
    QString kimlik_, ad_, belge_klasoru_;
    QDate bugun_;
};

} // namespace arayuz::cari
