#pragma once
// The bulk query window ("Toplu Sorgula"): the companies on the board with a tick each and the
// choice between Velon's own fetch followed by the list and the list only. It hands the ticked
// companies and the mode to the page, which ticks them and starts the query.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace arayuz::entegrasyon {

// "<name>  ·  <n> kaynak", with "  ·  ✕ hata var" when any source record of the company failed.
QString toplu_oge_metni(const cekirdek::entegrasyon::Firma& f, const altyapi::Json& havuz);
// The labels of the company's marked sources joined by ", ".
QString toplu_oge_ipucu(const cekirdek::entegrasyon::Firma& f, const altyapi::Json& havuz);
// Whether a company passes the search (folded `ad` + " " + `kisa_ad`, or the tax number).
bool firma_aramaya_uyar(const cekirdek::entegrasyon::Firma& f, const QString& arama);

class TopluSorguDiyalogu : public QDialog {
    Q_OBJECT
public:
    TopluSorguDiyalogu(const QList<cekirdek::entegrasyon::Firma>& eklenenler, const altyapi::Json& havuz,
                       const QStringList& tikli, QWidget* ust = nullptr);
    // The ticked company ids in board order, hidden ones included.
    QStringList secili() const;
    // "getir" or "liste".
    QString kip() const;

    QLineEdit* arama;
    QPushButton* dugme_gorunenler;
    QPushButton* dugme_temizle;
    QListWidget* liste;
    QRadioButton* secenek_getir;
    QRadioButton* secenek_liste;
    QLabel* not_etiketi;
    QPushButton* dugme_sorgula;
    QPushButton* dugme_vazgec;

Q_SIGNALS:
    void sorgu_istendi(const QStringList& sirket_idler, const QString& kip);

private:
    void suz();
    void tazele();
    QList<cekirdek::entegrasyon::Firma> firmalar_;
};

} // namespace arayuz::entegrasyon
