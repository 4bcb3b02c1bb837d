#pragma once
// The "Muhasebe Tanımları" window of the invoice centre: which column of the imported Excel
// lists is the base, the VAT or the payable total (and which stays off the voucher), with the
// rate of base and VAT columns; and the company's whole rule list in its trial order, edited
// through the single rule window. Everything is edited on working copies; "Kaydet" hands the
// roles, then the rules, to the invoice core's two gates and shows only their refusal.
#include "Altyapi/json_yazici.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace arayuz::diyalog_fatura_muhasebe {

using altyapi::Json;
using HesapListesi = QList<QPair<QString, QString>>;

// A column's saved or guessed role as the invoice core gives it.
struct Rol {
    QString rol;
    std::optional<double> oran;
};

// The status line: (text, colour).
QPair<QString, QString> durum_metni(const QStringList& basliklar, const QHash<QString, QPair<QString, double>>& roller,
                                    int kural_sayisi);

class FaturaMuhasebeDiyalogu : public QDialog {
    Q_OBJECT
public:
    FaturaMuhasebeDiyalogu(const QString& firma, const QStringList& basliklar, const HesapListesi& secenekler,
                           const QHash<QString, Rol>& roller, const QList<Json>& kurallar, const QList<Json>& kayitlar = {},
                           QWidget* ust = nullptr);

    bool kaydedildi = false;
    // title -> {rol} plus `oran` when the rate box is enabled and above 0.
    Json roller() const;

    void _rolleri_doldur(const QHash<QString, Rol>& roller);
    void _kurallari_doldur();
    void _ekle();
    void _duzenle();
    void _tasi(int adim);
    void _sil();
    void _tazele();
    void _kaydet();

    // Opens the single rule window over a rule (none: a new rule); the accepted rule, or
    // nothing. Replaceable (tests answer it and see what it was given).
    std::function<std::optional<Json>(const std::optional<Json>& kural)> kural_penceresi;

    QString firma;
    QStringList basliklar;
    HesapListesi secenekler;
    QList<Json> kurallar;  // the working list, in trial order
    QList<Json> kayitlar;

    QTableWidget* rol_tablosu = nullptr;
    QTableWidget* kural_tablosu = nullptr;
    QList<QComboBox*> rol_kutulari;
    QList<QDoubleSpinBox*> oran_kutulari;
    QPushButton* dugme_ekle = nullptr;
    QPushButton* dugme_duzenle = nullptr;
    QPushButton* dugme_yukari = nullptr;
    QPushButton* dugme_asagi = nullptr;
    QPushButton* dugme_sil = nullptr;
    QPushButton* dugme_kaydet = nullptr;
    QPushButton* dugme_vazgec = nullptr;
    QLabel* durum = nullptr;

private:
    int secili_kural() const;
    void kural_sec(int satir);
    void dugmeleri_tazele();
    QHash<QString, QPair<QString, double>> ekrandaki_roller() const;
};

} // namespace arayuz::diyalog_fatura_muhasebe
