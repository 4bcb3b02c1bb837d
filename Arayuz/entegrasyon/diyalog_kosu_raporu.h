#pragma once
// The run report ("Sorgu Raporu") of the last integration run: the company and source pairs
// whose query failed and those the run never reached, with reason and advice; an Excel export
// into Downloads and a request to query exactly those pairs again. It never starts the robot.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace arayuz::entegrasyon {

// Column titles of the report table.
const QStringList& BASLIK();
// "Sorgu Raporu · <bas> – <bit> · Getir ve Listele" (or " · Yalnız Listele").
QString kosu_basligi(const altyapi::Json& kosu);
// The summary sentence of a run record.
QString kosu_ozet_metni(const altyapi::Json& kosu);
// The report rows, failed pairs first, then unreached ones, five texts each.
QList<QStringList> kosu_satirlari(const altyapi::Json& kosu);
// The rows of the run's report in the order the re-query takes them.
QList<altyapi::Json> kosu_rapor_kayitlari(const altyapi::Json& kosu);

class KosuRaporuDiyalogu : public QDialog {
    Q_OBJECT
public:
    explicit KosuRaporuDiyalogu(const altyapi::Json& kosu, QWidget* ust = nullptr);

    QString ozet_metni() const;
    QList<QStringList> satirlar() const;
    // The written path (Downloads when `yol` is empty), or empty on failure.
    QString excel_aktar(const QString& yol = {});

    std::optional<cekirdek::entegrasyon::KaynakSuz> yeniden_istegi;

    QLabel* baslik;
    QLabel* ozet;
    QTableWidget* tablo;
    QLabel* not_etiketi;
    QPushButton* dugme_excel;
    QPushButton* dugme_yeniden;
    QPushButton* dugme_kapat;

private:
    altyapi::Json kosu_;
};

} // namespace arayuz::entegrasyon
