#pragma once
// The window of one special free-voucher definition: its name, its conditions and its accounts
// (all-rates base, base per VAT rate, counter account). While the user types it counts the
// work area's documents the conditions match, with the resolution's own matching. It writes
// no file: on "Tamam" the caller takes `kural()` and writes it through the definitions gate.
//
// The status rule, the counter and the rates with a button are plain functions beside it.
#include "Altyapi/json_yazici.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>
#include <tuple>

class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace arayuz::diyalog_fatura_kural {
class _HesapDugmesi;
class _KosulSatiri;
}

namespace arayuz::diyalog_serbest_tanim {

using altyapi::Json;
using Hesap = QPair<QString, QString>;
// (role, rate) → (options, frequent accounts, suggestions) of the account picker.
using HesapKaynagi = std::function<std::tuple<QList<Hesap>, QList<Hesap>, QList<Hesap>>(const QString& rol, const Json& oran)>;

struct TanimDurumu {
    QString metin;
    QString renk;  // RENK_HATA or RENK_OK
    bool tamam = false;
};
// The status line and whether "Tamam" is enabled for a definition as `kural()` gives it.
TanimDurumu tanim_durumu(const Json& kural);
// (counter text, tooltip) over the records for the definition; `kosul_tamam` as the status
// rule finds it.
QPair<QString, QString> sayac_metni(const Json& kural, const QList<Json>& kayitlar, bool kosul_tamam);
// The rates that get a per-rate button: 0, 1, 10, 20, the given ones and the definition's own,
// ascending, as rate keys in short form ("0", "1.5", "20").
QStringList tanim_oranlari(const QList<Json>& oranlar, const Json& kural);

class SerbestTanimDiyalogu : public QDialog {
    Q_OBJECT
public:
    SerbestTanimDiyalogu(const QList<Hesap>& secenekler, const std::optional<Json>& kural = std::nullopt,
                         const QList<Json>& kayitlar = {}, QWidget* ust = nullptr, const QString& baslik = {},
                         HesapKaynagi hesap_kaynagi = {}, const QList<Json>& oranlar = {});

    bool kabul = false;
    Json kural() const;

    // ---- Inside, open for tests ----
    QLineEdit* ad;
    QList<diyalog_fatura_kural::_KosulSatiri*> satirlar;
    diyalog_fatura_kural::_HesapDugmesi* dugme_matrah;
    QMap<QString, diyalog_fatura_kural::_HesapDugmesi*> dugme_oranlar;  // short rate key → button
    QStringList oran_sirasi;
    diyalog_fatura_kural::_HesapDugmesi* dugme_karsi;
    QLabel* sayac = nullptr;
    QLabel* durum = nullptr;
    QPushButton* dugme_tamam;

    diyalog_fatura_kural::_KosulSatiri* kosul_ekle(const Json& kosul = Json());
    void kosul_cikar(diyalog_fatura_kural::_KosulSatiri* satir);
    Q_INVOKABLE void _tazele();

private:
    QList<Hesap> secenekler_;
    QList<Json> kayitlar_;
    HesapKaynagi kaynak_;
    QVBoxLayout* kosul_kutusu_;
    diyalog_fatura_kural::_HesapDugmesi* _dugme(const QString& bos, const QString& etiket, const QString& rol, const Json& oran);
};

} // namespace arayuz::diyalog_serbest_tanim
