#pragma once
// The chart-sync history of one company: when its chart was loaded, and which accounts
// differed in each synchronisation with Velon (always Velon → program). A data window that
// writes nothing; its only source is the sync history the chart sync keeps.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/firma/firma.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace arayuz {

namespace diyalog_plan_farki {
// Kinds of a difference row.
inline const QString YENI = QStringLiteral("yeni");
inline const QString SILINDI = QStringLiteral("silindi");
inline const QString ADI_DEGISTI = QStringLiteral("adı değişti");

// The rows of one sync record, each (kind, code, old name, new name, note): the added
// accounts, then the deleted ones (the note names the definition files still holding the
// code), then the renamed ones, each group in the record's order. No rows for an empty or
// missing record.
QList<QStringList> satirlar(const altyapi::Json& kayit);
} // namespace diyalog_plan_farki

class PlanFarkDiyalogu : public QDialog {
    Q_OBJECT
public:
    enum Sutun { DEGISIKLIK = 0, KOD, ESKI, YENI, NOT };
    PlanFarkDiyalogu(const cekirdek::firma::Firma& firma, QWidget* ust = nullptr);

    cekirdek::firma::Firma firma;
    QList<altyapi::Json> kayitlar;  // newest first, read once

    QLabel* plan_satiri;
    QComboBox* esitleme;
    QLineEdit* arama;
    QLabel* sayac;
    QLabel* bos_not;
    QTableWidget* tablo;
    QPushButton* dugme_kapat;

private:
    void _goster(int sira);
    void _suz();
    QWidget* esitleme_satiri_;
    QWidget* arama_satiri_;
};

} // namespace arayuz
