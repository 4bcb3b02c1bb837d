#pragma once
// The collection entry: one date, an amount per payment kind, one description. The client card
// uses it to add and edit collections and the client accounts page when a row's collection cell
// is clicked. It validates with the store's own rules on a scratch store and returns its values;
// it writes nothing. The day and the amounts are read as typed, strictly: a slip is refused
// beside the field ("Tutar anlaşılamadı: 12abc", "31.02.2026 diye bir gün yok").
#include "Altyapi/json_yazici.h"
#include "Arayuz/ortak/yazilan_alan.h"
#include "Cekirdek/cari/musteri_cari.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <map>
#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;

namespace arayuz::cari {

// What the dialog hands back.
struct TahsilatDegerleri {
    QString tarih;                                   // YYYY-MM-DD; empty when the typed day is none
    QList<cekirdek::musteri_cari::TutarGirdisi> tutarlar;  // kind -> amount text ("1.234,56" when it reads), blank boxes left out
    QString aciklama;
};

// The sum of the boxes as the total line shows it, each read strictly; unreadable boxes count 0.
double tahsilat_toplami(const QList<cekirdek::musteri_cari::TutarGirdisi>& tutarlar);

class TahsilatDiyalogu : public QDialog {
    Q_OBJECT
public:
    // `kalan`: the remaining debt shown under the name (none: no line); `mevcut`: the collection
    // row being edited (none: a new collection).
    TahsilatDiyalogu(const QString& firma_adi, std::optional<double> kalan = std::nullopt,
                     const std::optional<altyapi::Json>& mevcut = std::nullopt, QWidget* ust = nullptr);

    TahsilatDegerleri degerler() const;

    QLabel* baslik_etiketi;
    QLabel* kalan_etiketi = nullptr;
    yazilan_alan::TarihKutusu* tarih_kutusu;
    std::map<QString, QLineEdit*> tutar_kutulari;  // by payment kind
    QLineEdit* aciklama_kutusu;
    QLabel* toplam_etiketi;
    QLabel* hata_etiketi;
    QPushButton* dugme_kaydet;
    QPushButton* dugme_vazgec;

public Q_SLOTS:
    void accept() override;

private:
    void toplami_yaz();
};

} // namespace arayuz::cari
