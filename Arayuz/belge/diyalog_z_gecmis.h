#pragma once
// The detail window of one archived Z report and the two distribution tables every Z screen
// draws the same way.
//
// `ZGecmisDiyalogu` shows one entry of the Z history: its summary with the VAT and collection
// distributions, its vouchers, and the pool records archived under it. Its one writing action,
// "↶ Çalışma Alanına Geri Al", returns the records to the work area through the core after a
// confirmation; the opener reads `geri_alindi` after the window closed.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/firma/z_akis.h"

#include <QDialog>
#include <QString>
#include <map>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

namespace arayuz::bicim {
class EtiketDar;
}

namespace arayuz::diyalog_z_gecmis {

using altyapi::Json;

// ---- Distribution tables ----

struct KdvToplami {
    double brut = 0;
    double net = 0;
    double kdv = 0;
};

// Fills a four-column table (rate, net, VAT, gross) from a VAT distribution rate -> {net,
// kdv, brut}: rates ascending, a rate that does not read drops its row, a figure that does not
// read shows 0,00; a bold "GENEL TOPLAM" row after at least one row. The totals.
KdvToplami kdv_ozet_doldur(QTableWidget* tablo, const Json& dagilim);
KdvToplami kdv_ozet_doldur(QTableWidget* tablo, const std::map<double, cekirdek::z_akis::KdvDagilimi>& dagilim);

// Fills a two-column table (label, amount) from a collection distribution kind -> amount:
// kinds by key with their labels of the general Z rules, the bridge account `kopru` last in
// the warning colour; an amount that does not read drops its row; a bold "TOPLAM" row after at
// least one row. The total.
double tahsilat_ozet_doldur(QTableWidget* tablo, const Json& dagilim);
double tahsilat_ozet_doldur(QTableWidget* tablo, const std::map<QString, double>& dagilim);

// "DD.MM.YYYY" from a text whose first ten characters are YYYY-MM-DD; any other text as it is.
QString _tr_tarih(const QString& metin);

// Texts of the window.
inline const QString KOPRU_ETIKETI = QStringLiteral("Köprü hesap (kırılımsız)");
inline const QString GERI_AL_DUGMESI = QStringLiteral("↶ Çalışma Alanına Geri Al");
inline const QString GERI_ALINAMADI =
    QStringLiteral("Geri alınamadı — kayıt havuzu yazılamadı (dosya başka bir programda açık olabilir).");
inline const QString KAYITLAR_YOKTU =
    QStringLiteral("Bu raporun kayıtları havuzda yoktu — geçmiş girdisi kaldırıldı.");
inline const QString KAYIT_BULUNAMADI = QStringLiteral(
    "Bu raporun kayıtları havuzda bulunamadı — silinmiş olabilirler. Özet ve fiş listesi geçmiş kaydından geliyor.");

// The window's size for an available screen area of `genislik` × `yukseklik`.
QSize _pencere_boyu(int genislik, int yukseklik);

class ZGecmisDiyalogu : public QDialog {
    Q_OBJECT
public:
    ZGecmisDiyalogu(const QString& firma_adi, const Json& kayit, QWidget* ust = nullptr);

    // True after a successful restore.
    bool geri_alindi = false;

    // ---- Inside, open for tests ----
    QString _firma;
    Json _kayit;
    bicim::EtiketDar* _kimlik;
    QTabWidget* _sekmeler;
    QTableWidget* _tablo_kdv;
    QTableWidget* _tablo_tahsilat;
    QLabel* _kopru_notu = nullptr;
    QTableWidget* _tablo_fisler;
    QTableWidget* _tablo_kayitlar;
    QLabel* _kayit_notu = nullptr;
    bicim::EtiketDar* _bilgi;
    QPushButton* _dugme_geri;
    QPushButton* _dugme_xlsx;
    QPushButton* _dugme_rapor;
    QPushButton* _dugme_kapat;

    // The confirmed restore (the button's handler).
    void _geri_al();

private:
    // The window's parts, built once by the constructor.
    void _ozeti_kur();
    void _fisleri_kur();
    void _kayitlari_kur();
    void _alt_seridi_kur(QVBoxLayout* kok);
    void _dosya_dugmelerini_bagla();
};

} // namespace arayuz::diyalog_z_gecmis
