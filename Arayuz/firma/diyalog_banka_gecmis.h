#pragma once
// The bank history window of a company: the accounts whose produced templates are in the work
// area on top, the accounts whose templates were archived below, each row one account's
// period work (bank, overdraft and POS vouchers together). Ticked accounts are archived or
// restored in bulk through the company store; nothing is moved or deleted, and nothing asks:
// both directions can be undone here.
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_banka.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>
#include <utility>

class QLabel;
class QPushButton;
class QTableWidget;

namespace arayuz {

class BankaGecmisDiyalogu : public QDialog {
    Q_OBJECT
public:
    // Columns of both tables; the history table has GECMISE_ALINDI too.
    enum Sutun { TIK = 0, BANKA, KOD, DONEM, SABLON, GECMISE_ALINDI };

    BankaGecmisDiyalogu(const QString& firma_adi, const QList<cekirdek::firma::BankaHesabi>& hesaplar,
                        QWidget* ust = nullptr);

    QString firma_adi;
    QMap<QString, QString> adlar;  // account code -> display name
    // The rows of the last refresh: account code and its work.
    QList<std::pair<QString, cekirdek::firma::HesapIsi>> calisma, gecmis;

    QLabel *not_, *calisma_basligi, *gecmis_basligi, *sonuc_notu;
    QPushButton *calisma_tumu, *gecmis_tumu, *dugme_arsivle, *dugme_geri_al, *dugme_kapat;
    QTableWidget *calisma_tablosu, *gecmis_tablosu;

    // Reads the company's bank work again and redraws both tables.
    void yenile();
    // The ticked account codes of a table, in row order.
    QStringList isaretliler(QTableWidget* tablo) const;
    void tumunu_sec(QTableWidget* tablo);
    void arsivle();
    void geri_al();

Q_SIGNALS:
    // An archive or restore changed at least one account.
    void degisti();

private:
    void _doldur(QTableWidget* tablo, const QList<std::pair<QString, cekirdek::firma::HesapIsi>>& satirlar,
                 bool gecmis_mi);
    void _dugmeleri_tazele();
};

} // namespace arayuz
