#pragma once
// The invoice voucher's definition windows of the "Fiş Tanımları…" button: for purchases and
// sales the side of every leg (refusing a layout that leaves a voucher unbalanced), the
// withheld-VAT account of purchases and the company's own document type codes; and the
// office-wide document codes for all companies. Neither window writes a file: the caller saves
// `tanim()` with the invoice core's `tanim_yaz`; the office-wide codes go through a writer the
// caller hands in.
#include "Cekirdek/fatura/fatura_fis.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace arayuz::diyalog_fatura_fis {

using cekirdek::fatura_fis::BelgeKodlari;
using cekirdek::fatura_fis::FisTanimi;
using HesapListesi = QList<QPair<QString, QString>>;
// Writes the office-wide codes; an error sentence, empty on success.
using GenelYazici = std::function<QString(const BelgeKodlari& kodlar)>;

// The status line of a layout: (text, warning) — the first problem of purchases, then sales.
QPair<QString, bool> denge_metni(const cekirdek::fatura_fis::Taraflar& alis, const cekirdek::fatura_fis::Taraflar& satis);
// Company codes shown in the boxes: `belge_ozel`, else the effective codes differing from the
// general ones.
BelgeKodlari gosterilen_ozel_kodlar(const FisTanimi& tanim, const BelgeKodlari& genel);
// The general dialog's note on the companies keeping their own codes.
QString ozel_firma_notu(const QMap<QString, QStringList>& firmalar);

class FaturaFisTanimDiyalogu : public QDialog {
    Q_OBJECT
public:
    FaturaFisTanimDiyalogu(const QString& firma, const FisTanimi& tanim, const HesapListesi& yapraklar, QWidget* ust = nullptr,
                           GenelYazici genel_yazici = {});

    // The definition as chosen (`belge_turleri`: the boxes' texts as typed).
    FisTanimi tanim() const;
    void genel_ac();
    bool genel_kaydet(const BelgeKodlari& kodlar);
    void _doldur(const FisTanimi& tanim);
    void _denetle();
    void _360_satiri_kur(QGridLayout* izgara, int satir);
    void _360_yaz();
    void _360_tiklandi();
    void _360_temizle();
    QString _taraf_360() const;
    void _genel_yer_tutucu();
    void _genel_tiklandi() { genel_ac(); }
    void _varsayilana_don();

    // Opens the office-wide dialog; replaceable (tests answer it): the codes to save, or
    // nothing when cancelled. Given (general codes, this company's codes, companies with own codes).
    std::function<std::optional<BelgeKodlari>(const BelgeKodlari&, const BelgeKodlari&, const QMap<QString, QStringList>&)> genel_sor;
    // The companies keeping own codes; replaceable.
    std::function<QMap<QString, QStringList>()> ozel_firmalar;

    QString firma;
    BelgeKodlari genel;
    QPair<QString, QString> secili_360, oneri_360;
    HesapListesi yapraklar;
    GenelYazici genel_yazici;

    QHash<QString, QComboBox*> alis_kutulari, satis_kutulari;
    QHash<QString, QLineEdit*> belge_kutulari;
    QPushButton* dugme_360 = nullptr;
    QPushButton* dugme_360_temizle = nullptr;
    QLabel* not_360 = nullptr;
    QPushButton* dugme_genel = nullptr;
    QLabel* belge_notu = nullptr;
    QLabel* durum = nullptr;
    QPushButton* dugme_varsayilan = nullptr;
    QPushButton* dugme_kaydet = nullptr;
};

class GenelBelgeKodlariDiyalogu : public QDialog {
    Q_OBJECT
public:
    GenelBelgeKodlariDiyalogu(const BelgeKodlari& genel, QWidget* ust = nullptr, const BelgeKodlari& firma_kodlari = {},
                              const QMap<QString, QStringList>& ozel_firmalar = {});
    BelgeKodlari kodlar() const;
    void _firmadan_al();

    BelgeKodlari firma_kodlari;
    QHash<QString, QLineEdit*> kutular;
    QLabel* not_etiketi = nullptr;
    QPushButton* dugme_firmadan = nullptr;
    QPushButton* dugme_kaydet = nullptr;
};

} // namespace arayuz::diyalog_fatura_fis
