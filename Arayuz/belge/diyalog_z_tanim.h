#pragma once
// The Z definitions window: for each VAT rate a sales (600) and a calculated-VAT (391)
// account, an account per collection kind, the mandatory bridge account and the document type
// of the Z voucher lines. It validates as the user goes and writes only through the core's
// write gate (`z_kural_yaz`), which validates again. For a company without definitions it opens
// with suggestions from the chart, which bind nothing until saved.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/firma/z_akis.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace arayuz::diyalog_fatura_kural {
class _HesapDugmesi;
}

namespace arayuz::diyalog_z_tanim {

using altyapi::Json;
using diyalog_fatura_kural::_HesapDugmesi;

// The rates a Z window offers: the general Z rates plus each rate listed under `kdv` of `tanim`
// (a definition as `z_tanim_oku` gives it, or a Z record) not among them, rounded to two
// decimals, ascending.
QList<double> bilinen_oranlar(const QList<double>& genel, const Json& tanim);

// One rate row as the state check sees it.
struct OranDurumu {
    double oran = 0;
    bool tikli = false;
    bool satis = false;  // a sales account is chosen
    bool kdv = false;    // a VAT account is chosen
};
// Why "Kaydet" stays disabled, the first reason winning; empty when it may save.
QString durum_sebebi(const QList<OranDurumu>& oranlar, bool kopru_var);

inline const QString KIP_METNI =
    QStringLiteral("Aylık — banka gibi aya bir fiş (fiş tarihi ayın son Z günü, evrak no Z no)");

class ZTanimDiyalogu : public QDialog {
    Q_OBJECT
public:
    explicit ZTanimDiyalogu(const QString& firma, QWidget* ust = nullptr);

    // The path written; empty until a save succeeds.
    QString kural_yolu;

    // ---- Inside, open for tests ----
    struct OranSatiri {
        double oran;
        QCheckBox* tik;
        _HesapDugmesi* satis;
        _HesapDugmesi* kdv;
    };
    struct TahsilatSatiri {
        QString tur;
        QString etiket;
        _HesapDugmesi* dugme;
    };
    QString _firma;
    QString _fis_eki;  // the stored voucher suffix, written back unchanged
    QList<OranSatiri> _oranlar;
    QList<TahsilatSatiri> _tahsilat;
    _HesapDugmesi* _kopru;
    QComboBox* _kip;
    QLineEdit* _belge_turu;
    QLabel* _not;
    QPushButton* _vazgec;
    QPushButton* _kaydet;

    // The state check: the note line and whether "Kaydet" is enabled.
    Q_INVOKABLE void _tazele();
    void _kaydet_tikla();

private:
    // The window's parts, built once by the constructor; `dugme` makes an account button with
    // its label and empty text, `oneri` is null when the company has a definition.
    using HesapDugmesiKurucu = std::function<_HesapDugmesi*(const QString& etiket, const QString& bos)>;
    void _oranlari_kur(QVBoxLayout* kok, const QList<double>& oranlar, const Json& tanim,
                       const cekirdek::z_akis::HesapOnerileri* oneri, const HesapDugmesiKurucu& dugme);
    void _tahsilati_kur(QVBoxLayout* kok, const Json& tanim, const cekirdek::z_akis::HesapOnerileri* oneri,
                        const HesapDugmesiKurucu& dugme);
    void _alt_alanlari_kur(QVBoxLayout* kok, const Json& tanim, const cekirdek::z_akis::HesapOnerileri* oneri,
                           const HesapDugmesiKurucu& dugme);
    void _dugmeleri_kur(QVBoxLayout* kok);
};

} // namespace arayuz::diyalog_z_tanim
