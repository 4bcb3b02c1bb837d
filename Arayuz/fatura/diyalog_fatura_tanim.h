#pragma once
// The VAT matrix window of the invoice centre: for every VAT rate (a column) and VAT kind (a
// row) the leaf account that the invoice vouchers use. It opens on the invoice core's proposal
// (saved cells, and chart-scan suggestions in blue), lets the user add and remove rate
// columns, pick accounts cell by cell and, only on a click, ask the AI for the empty cells of
// the kinds in use. Nothing reaches the disk before "Kaydet", which goes through the core's
// write gate.
#include "Cekirdek/fatura/fatura_akis.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>

class QLabel;
class QTableWidget;

namespace arayuz::isciler {
class IsYurutucu;
}

namespace arayuz::diyalog_fatura_tanim {

using altyapi::Json;
using cekirdek::fatura_akis::KdvHucreleri;
using cekirdek::fatura_akis::KdvHucresi;
using cekirdek::fatura_akis::KdvOnerisi;
using HesapListesi = QList<QPair<QString, QString>>;

// ---- Texts and choices, without a window ----

// A rate column's caption: "%" and the rate in its shortest form ("%20", "%1.5").
QString oran_basligi(double oran);
// The rate "+ Oran Ekle" proposes: the first of 20, 10, 1, 18, 8, 0 not yet a column (0 when
// all are).
double onerilen_oran(const QList<double>& oranlar);
// The rates unique and rising.
QList<double> oranlari_duzenle(const QList<double>& oranlar);
// Accounts met a second time among the filled cells (walked by rate, then kind code): the code
// and, in brackets, the two cells.
QStringList ciftler(const KdvHucreleri& hucreler);
struct Durum {
    QString metin;
    QString renk;
    bool kaydet = false;   // "Kaydet" enabled
    bool oran_yok = false; // no rate column ("+ Oran Ekle" takes the primary look)
};
// The status line after a change.
Durum durum(const QList<double>& oranlar, const KdvHucreleri& hucreler, int kayitli);
// The opening note when the proposal carries none; empty when it stays hidden.
QString acilis_notu(const KdvOnerisi& oneri, const QList<double>& oranlar, const KdvHucreleri& hucreler);

// One cell of the matrix: a button that looks like an input field.
class _HesapDugmesi : public QPushButton {
    Q_OBJECT
public:
    _HesapDugmesi(const HesapListesi& secenekler, double oran, const QString& tur, QWidget* ust = nullptr);

    HesapListesi secenekler;
    double oran = 0;
    QString tur;
    QPair<QString, QString> secim;
    bool oneri = false;
    QString gerekce;

    // Sets the cell; a reason replaces the old one only when it is not empty.
    void ata(const QString& kod, const QString& ad, bool oneri = false, const QString& gerekce = {});
    // The picker over the leaves; a removal empties the cell, a pick sets a user choice.
    void _tikla();
    bool bos() const { return secim.first.isEmpty(); }

Q_SIGNALS:
    void degisti();

private:
    void gorunumu_kur();
};

// The note while another program holds the rule file and the definitions wait to be written.
inline const QString KURAL_DOSYASI_TUTULUYOR = QStringLiteral(
    "Fatura tanımları dosyası (Firma_Ozel_Kurallar/fatura_kurallari.json) başka bir programda açık — tanımlar o program "
    "bırakınca kaydedilecek; pencere kaydedince kapanır.");

class FaturaTanimDiyalogu : public QDialog {
    Q_OBJECT
public:
    explicit FaturaTanimDiyalogu(const KdvOnerisi& oneri, QWidget* ust = nullptr);
    ~FaturaTanimDiyalogu() override;

    KdvOnerisi oneri;
    bool kaydedildi = false;
    // How long a close waits for a running AI worker, in ms.
    int bekleme_ms = 20000;

    // The non-empty cells on screen.
    KdvHucreleri hucreler() const;
    // The write gate's input: {oran, tur, hesap: {kod, ad, oneri}} of the non-empty cells, by
    // (rate, kind code).
    QList<Json> satirlar() const;
    void done(int sonuc) override;

    void _matrisi_kur();
    void _durumu_tazele();
    void _oran_ekle();
    void _oran_cikar();
    void _yz_oner();
    void _yz_bitti(const QVariant& sonuc);
    void _yz_hata(const QString& mesaj);
    void _kaydet();
    bool yz_calisiyor() const;
    _HesapDugmesi* hucre(double oran, const QString& tur) const;

    QLabel* yz_notu = nullptr;
    QTableWidget* tablo = nullptr;
    QPushButton* dugme_ekle = nullptr;
    QPushButton* dugme_cikar = nullptr;
    QPushButton* dugme_yz = nullptr;
    QLabel* durum_etiketi = nullptr;
    QPushButton* dugme_vazgec = nullptr;
    QPushButton* dugme_kaydet = nullptr;

private:
    void notu_yaz(const QString& metin, bool yz_rengi);
    void kilitle(bool kilit);
    QList<_HesapDugmesi*> dugmeler_;
    QPointer<isciler::IsYurutucu> yurutucu_;
    // The definitions' write while another program holds the rule file (`depo_serbestken`).
    QPointer<isciler::IsYurutucu> kayit_yurutucu_;
};

} // namespace arayuz::diyalog_fatura_tanim
