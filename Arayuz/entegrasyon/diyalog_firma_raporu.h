#pragma once
// The read-only integration report of one client company: five figures and warnings, the
// purchase invoices under VAT withholding of a chosen period with an Excel export, one line per
// source and the error history with advice. Beside it the period box the board shares.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace arayuz::entegrasyon {

// The withholding list's column titles.
const QStringList& T_BASLIK();
// One entry of the period box: label and data (empty data: every date; a separator has none).
struct DonemSecenegi {
    QString metin;
    QString veri;
    bool ayrac = false;
};
// The quick choices, then (when months are given) a separator and one entry per month.
QList<DonemSecenegi> donem_secenekleri(const QStringList& aylar, const QDate& bugun = QDate());
// Fills the box without change signals and selects the wanted data when present, else the
// default, else the first entry.
void donem_kutusu_doldur(QComboBox* kutu, const QStringList& aylar, const std::optional<QString>& istenen = std::nullopt,
                         const QString& varsayilan = QStringLiteral("onceki_ay"), const QDate& bugun = QDate());
// The warnings of a company report, in their order.
QStringList firma_uyarilari(const altyapi::Json& rapor);
// The period key of an export: "tum" for every date, a month without "ay:".
QString donem_anahtari(const QString& veri);
// "<short name>_tevkifatli_alis_<key>.xlsx", blanks as "_".
QString tevkifat_dosya_adi(const cekirdek::entegrasyon::Firma& f, const QString& anahtar);

class FirmaRaporuDiyalogu : public QDialog {
    Q_OBJECT
public:
    FirmaRaporuDiyalogu(const altyapi::Json& havuz, const cekirdek::entegrasyon::Firma& firma, QWidget* ust = nullptr,
                        const QDate& bugun = QDate());

    QList<altyapi::Json> tevkifat_belgeleri() const;
    QString tevkifat_excel(const QString& yol = {});
    const altyapi::Json& rapor() const { return rapor_; }

    QLabel* baslik;
    QTabWidget* sekmeler;
    QList<QLabel*> kart_degerleri;  // SON SORGU, FATURA, YENİ GELEN, ALIŞ TEVKİFAT, HATA
    QLabel* uyarilar;
    QComboBox* donem_kutusu;
    QLabel* tevkifat_notu;
    QPushButton* dugme_excel;
    QTableWidget* tevkifat_tablosu;
    QTableWidget* kaynak_tablosu = nullptr;
    QLabel* kaynak_bos = nullptr;
    QTableWidget* hata_tablosu;

private:
    void _ozet_sekmesi_kur(const QList<altyapi::Json>& kartlar, int hata_sayisi);
    void _tevkifat_sekmesi_kur();
    void _kaynak_sekmesi_kur(const QList<altyapi::Json>& kartlar);
    void _kaynak_satiri(int r, const altyapi::Json& k);
    void _hata_sekmesi_kur(const QList<altyapi::Json>& hatalar);
    void _excele_aktar();
    void tevkifat_doldur();
    QDate bugun() const;
    altyapi::Json rapor_;
    cekirdek::entegrasyon::Firma firma_;
    QList<altyapi::Json> belgeler_;
    QDate bugun_;
};

} // namespace arayuz::entegrasyon
