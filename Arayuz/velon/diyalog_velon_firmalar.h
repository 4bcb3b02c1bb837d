#pragma once
// The add-from-Velon dialog: Velon's customers of one book type and year as candidates, one
// row each in list order, with their state, proposed folder name (editable for the addable
// ones), short name, title, tax or ID number and class. The user ticks and renames; an accepted
// dialog means that `secilenler()` are to be created. The dialog writes nothing itself.
#include "Cekirdek/velon/velon_firma_al.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;
class QVBoxLayout;

namespace arayuz {

class VelonFirmalarDiyalogu : public QDialog {
    Q_OBJECT
public:
    enum Sutun { S_SEC, S_DURUM, S_KLASOR, S_KISA_AD, S_UNVAN, S_VERGI, S_SINIF, SUTUN_SAYISI };

    VelonFirmalarDiyalogu(const QList<cekirdek::velon_firma_al::Aday>& adaylar, const QString& defter_turu, int yil,
                          QWidget* ust = nullptr);

    // The ticked addable candidates, in list order.
    QList<cekirdek::velon_firma_al::Aday> secilenler() const;
    // The folder-name problems of the chosen candidates, each as "<folder>: <problem>".
    QStringList sorunlar() const;
    // The candidates as the dialog holds them now (ticks and folder names included).
    const QList<cekirdek::velon_firma_al::Aday>& adaylar() const { return _adaylar; }

    // 0, or the year to fetch the list again with ("Bu Yılla Yeniden Çek").
    int yeniden_yil = 0;

    QLabel* baslik;
    QLabel* altbaslik;
    QPushButton* dugme_tumu;
    QLineEdit* arama;
    QSpinBox* yil_kutusu;
    QPushButton* dugme_yeniden;
    QTableWidget* tablo;
    QLabel* not_satiri;
    QPushButton* dugme_ekle;
    QPushButton* dugme_vazgec;

private:
    void _basliklar_kur(QVBoxLayout* d, int yil, const QString& tur);
    void _araclar_kur(QVBoxLayout* d, int yil);
    void _sutunlari_olcule();
    void _yeniden_cek();
    void _doldur();
    void _hucre_degisti(QTableWidgetItem* oge);
    void _ara(const QString& metin);
    void _tumunu_sec();
    void _tazele();
    void _ekle();

    QList<cekirdek::velon_firma_al::Aday> _adaylar;
    QString _defter_turu;
    bool _dolduruluyor = false;
};

} // namespace arayuz
