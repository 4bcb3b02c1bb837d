#pragma once
// The cash check tab of the company page (`SekmeHesapKontrol`): the days on which a cash
// account (100 or one of its leaves) closed with a credit balance, from its sub-ledger — asked
// of the main window's robot or picked as a file — with a proposed correction per day that the
// user may overwrite, the correction voucher written on request, and its archive and history.
// Every accounting decision is the core's (Cekirdek/banka/hesap_kontrol.h); the tab draws,
// asks and passes on, and writes nothing to Velon.
#include "Arayuz/ortak/yazilan_alan.h"
#include "Cekirdek/banka/hesap_kontrol.h"
#include "Cekirdek/firma/firma.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <tuple>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace arayuz::bicim {
class EtiketDar;
class SaranDugmeler;
} // namespace arayuz::bicim
namespace arayuz::parca_gecmis {
class GecmisPenceresi;
}

namespace arayuz::sekme_hesap_kontrol {

inline const QString ACIKLAMA_KISA = QStringLiteral("Kasanın ALACAK verdiği günler bulunur, düzeltme fişi önerilir.");
inline const QString ACIKLAMA_TAM = QStringLiteral(
    "Velon'dan kasa muavini alınır; kasanın ALACAK bakiyesi verdiği her gün bulunur ve açığı kapatan düzeltme önerilir. "
    "Tutarları tabloda değiştirebilirsiniz; fiş 'Fişleri Oluştur' deyince oluşur (100 borç / seçeceğiniz karşı hesap "
    "alacak) ve Çıktılar panelinden gönderilir. Velon'da hiçbir şey değişmez.");
inline const QString BOS_TABLO_NOTU = QStringLiteral(
    "Henüz kontrol yapılmadı — kasa hesabını seçip 'Velon'dan Kasa Muavinini Al ve Kontrol Et' deyin.");
inline const QString BOS_TABLO_TEMIZ = QStringLiteral("Bu dönemde düzeltme gereken gün yok.");
inline const QStringList _SUTUNLAR{QStringLiteral("TARİH"), QStringLiteral("GÜN SONU BAKİYE"),
                                   QStringLiteral("DÜZELTME (100 BORÇ)"), QStringLiteral("DÜZELTİLMİŞ BAKİYE"),
                                   QStringLiteral("NOT")};

class SekmeHesapKontrol : public QWidget {
    Q_OBJECT
public:
    explicit SekmeHesapKontrol(QWidget* parent = nullptr);

    // The open-file question of "Muavin Dosyasından…"; tests answer it.
    static std::function<QString(QWidget* ust)>& dosya_kancasi();

    void goster(const std::optional<cekirdek::firma::Firma>& firma);
    void istek_reddedildi(const QString& sebep);
    void muavin_indi(const QString& yol, const QString& sebep = {});
    void analiz_goster(const cekirdek::hesap_kontrol::KasaAnaliz& A, const QString& kunye = {});
    bool yeni_kontrol(const QString& karar = {});
    bool gecmise_al();
    parca_gecmis::GecmisPenceresi* gecmisi_ac(bool goster = true);
    bool tutar_ayarla(const QString& anahtar, const QString& metin);
    QString fis_olustur(const std::optional<std::pair<QString, QString>>& karsi = std::nullopt);

    // ---- Inside, open for tests ----
    std::optional<cekirdek::firma::Firma> firma;
    std::optional<cekirdek::hesap_kontrol::KasaAnaliz> analiz;
    std::optional<std::tuple<QString, QDate, QDate>> bekleyen;
    QString red;
    bool dolduruluyor = false;

    QLabel* uyari_seridi;
    QComboBox* kasa;
    QLabel* kasa_sayisi;
    yazilan_alan::TarihKutusu *bas, *bit;
    QLineEdit *aciklama, *belge_turu;
    QPushButton *dugme_velon, *dugme_dosya, *dugme_fis, *dugme_geri_al, *dugme_yeni, *dugme_gecmise, *dugme_gecmis;
    bicim::SaranDugmeler* serit;
    QLabel* ozet;
    QTableWidget* tablo;
    QLabel* not_satiri;

    void _durum();
    void _kasalari_doldur(const QString& secilecek = {});
    void _temizle();
    void _velon_iste();
    void _dosyadan();
    // The range as typed, read strictly and checked by the core; nothing, with the sentence
    // on the note line, when a day does not read or the range is refused.
    std::optional<std::pair<QDate, QDate>> _aralik();
    void _analiz_et(const QString& yol, const QString& hesap, const QDate& b, const QDate& s);
    void _elle_geri_al();

protected:
    void showEvent(QShowEvent* olay) override;

Q_SIGNALS:
    void muavin_istendi(const QString& firma, const QString& hesap_kodu, const QVariant& bas, const QVariant& bit);
    void bilgi(const QString& metin);
    void degisti();
};

} // namespace arayuz::sekme_hesap_kontrol
