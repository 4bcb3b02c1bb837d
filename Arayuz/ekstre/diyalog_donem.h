#pragma once
// The period window of a bank account (`DonemDiyalogu`): which months, and optionally which
// days, of the loaded statement go into the voucher — for one account, or in bulk mode for
// every listed account of a company. The statement stays whole; only the period fields of the
// rule file(s) (`ayarlar.donem_aylari`, `ayarlar.tarih_araligi`) are written, on "Kaydet". In
// single mode with an account code the window also shows the upload ledger (where the work
// left off) and marks, unmarks or deletes its entries at once.
//
//   diyalog_donem::DonemDiyalogu d(firma, kural_yolu, banka_adi, {}, hesap_kodu, this);
//   if (modal::ac(d) == QDialog::Accepted && d.degisti) tazele(d.secili, d.aralik);
#include "Altyapi/json_yazici.h"
#include "Arayuz/ortak/yazilan_alan.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/islem_defteri.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace arayuz::diyalog_donem {

using cekirdek::firma::EkstreOzeti;

// "Nisan 2026" of "2026-04"; a key that does not parse comes back unchanged.
QString ay_adi(const QString& ay);
// The date of an ISO day's first ten characters; none when they do not parse.
std::optional<QDate> _qd(const QString& gun);
// "yyyy-MM-dd"; empty for none.
QString _iso(const std::optional<QDate>& gun);

// What the ticked months and the day range keep of a statement, counted as production's
// period narrowing counts: movements, first and last day (ISO, empty when nothing is kept),
// and whether the count is approximate (a cut month without day counts).
struct Kesisim {
    int adet = 0;
    QString bas, bit;
    bool yaklasik = false;
    bool operator==(const Kesisim&) const = default;
};
Kesisim kesisim(const QList<cekirdek::firma::EkstreAyi>& aylar, const QStringList& secili, const QString& bas,
                const QString& bit, const std::map<QString, int>* gunler);

// The coverage of several statements joined: month counts added, first day the earliest and
// last day the latest, day counts added.
EkstreOzeti ozetleri_birlestir(const QList<EkstreOzeti>& ozetler);

class DonemDiyalogu : public QDialog {
    Q_OBJECT
public:
    // The info line on top.
    static inline const QString _NOT = QStringLiteral(
        "Ekstrenin TAMAMI yüklü kalır — burada yalnız hangi ayların ve hangi günlerin fişe gireceğini seçersiniz. "
        "Seçili kapsam TEK şablonda üretilir; dışarıda kalan hareket fişe hiç girmez.");

    DonemDiyalogu(const QString& firma, const QString& kural_yolu = {}, const QString& banka_adi = {},
                  const QList<std::pair<QString, QString>>& hesaplar = {}, const QString& hesap_kodu = {},
                  QWidget* parent = nullptr);

    // Re-reads the coverage, the stored period and the ledger and rebuilds the window.
    void yenile();
    // The ticked month keys in list order.
    QStringList secilenler() const;
    // (first, last) ISO day while the day tick is on and enabled, else two empty texts; a side
    // whose typed day does not read is empty too (then `_gun_sorunu` says why).
    std::pair<QString, QString> gun_araligi() const;

    // ---- Results ----
    bool degisti = false;
    bool defter_degisti = false;
    QStringList secili;
    std::pair<QString, QString> aralik;

    // ---- Inside, open for tests ----
    QString firma, kural_yolu, hesap_kodu, dizin;
    QList<std::pair<QString, QString>> hesaplar;  // (rule file, label), bulk mode
    bool toplu = false;
    EkstreOzeti ozet;                             // joined in bulk mode
    QList<EkstreOzeti> hesap_ozetleri;            // bulk mode, per account
    cekirdek::islem_defteri::Durum durum;

    QLabel* not_etiketi;
    QGroupBox* grup_durum;
    QLabel* durum_etiketi;
    QPushButton* dugme_devam;
    QListWidget* ay_listesi;
    QPushButton *dugme_tumu, *dugme_hicbiri;
    QCheckBox* gun_tik;
    yazilan_alan::TarihKutusu *ilk_gun, *son_gun;
    QLabel* gun_notu;
    QLabel* ozet_etiketi;
    QGroupBox* grup_defter;
    QListWidget* defter_listesi;
    QPushButton *dugme_yuklendi, *dugme_kaldir, *dugme_sil;
    QPushButton *dugme_vazgec, *dugme_kaydet;

    bool defterli() const { return !toplu && !hesap_kodu.isEmpty(); }
    void _ozeti_topla();
    void _gun_kutularini_kur();
    void _durumu_tazele();
    void _defteri_doldur();
    void _defter_dugmeleri();
    void _kaldigi_yerden();
    void _velon_isaretle(const QString& durum_kodu);
    void _kaydi_sil();
    void _ozeti_tazele();
    // The sentence for a typed day that does not read while the day tick is on ("İlk gün:
    // 31.02.2026 diye bir gün yok"); empty when both read or the tick is off.
    QString _gun_sorunu() const;
    QStringList _kapsam_disi_hesaplar() const;
    void _kaydet();
    void _hepsi(bool isaret);
};

} // namespace arayuz::diyalog_donem
