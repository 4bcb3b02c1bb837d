#pragma once
// The free-voucher history window: the productions closed with "Kaydet ve Geçmişe Al", newest
// first, and the way back — the records of the selected productions return to the work area
// (the produced voucher file is never touched). The window stays open after a restore; the
// caller reads `degisti` once it closes.
#include "Altyapi/json_yazici.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;

namespace arayuz::diyalog_serbest_gecmis {

using altyapi::Json;

class SerbestGecmisDiyalogu : public QDialog {
    Q_OBJECT
public:
    explicit SerbestGecmisDiyalogu(const QString& firma, QWidget* ust = nullptr);

    bool degisti = false;

    // ---- Inside, open for tests ----
    QTableWidget* tablo;
    QLabel* hata;  // the failure of the last restore, muted, under the table
    QPushButton* dugme_geri_al;
    QList<Json> girisler;

    void doldur();
    void geri_al();

private:
    QString firma_;
};

} // namespace arayuz::diyalog_serbest_gecmis
