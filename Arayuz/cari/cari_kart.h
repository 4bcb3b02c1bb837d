#pragma once
// The client card: one client of the office in seven tabs — fees and movements, the embedded
// payment card, firm information, documents, financial data, passwords and the tax-portal
// queries. The card works on a private deep copy of the whole client accounts data and never
// writes that file: "Kaydet" validates and tidies the copy and closes as accepted, the page then
// writes it. What must survive a discarded card (documents, financial data files, the folder
// name mark, short document names, passwords saved before a query) takes effect at once.
// Beside it the small functions the client accounts page shares. GUI thread.
#include "Altyapi/json_yazici.h"
#include "Arayuz/cari/cari_istekleri.h"
#include "Arayuz/cari/diyalog_tahsilat.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTableWidgetItem>
#include <functional>
#include <map>
#include <optional>
#include <QVariantMap>
#include <nlohmann/json.hpp>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

namespace arayuz {
class IsSeridi;
class SorguSekmesi;
}

namespace arayuz::bicim {
class EtiketDar;
}
namespace arayuz::isciler {
class EbeyanApiIscisi;
class IsYurutucu;
}

namespace arayuz::cari {

class DosyaBirakmaTablosu;
class MaliVerilerSekmesi;
class OdemeKartiDiyalogu;
class SifreSekmesi;

// ---- Shared with the client accounts page ----

// "YYYY-MM-DD…" (dashes as 5th and 8th characters) as DD.MM.YYYY; any other text unchanged.
QString _tarih_tr(const QString& iso);
// A text item that sorts against its own kind by the folded search key of its text.
class _MetinOge : public QTableWidgetItem {
public:
    explicit _MetinOge(const QString& metin = {});
    bool operator<(const QTableWidgetItem& diger) const override;
    QTableWidgetItem* clone() const override { return new _MetinOge(*this); }
};
// The JSON text the card compares: keys sorted, non-ASCII characters kept.
QString _imza(const altyapi::Json& deger);

class CariKartDiyalogu : public QDialog {
    Q_OBJECT
public:
    // Tab positions.
    enum Sekme { UCRET = 0, ODEME, BILGI, DOSYA, MALI, SIFRE, SORGU };

    // `sekme`: 0 fees and movements, 1 firm information, 2 files (anything else: fees).
    CariKartDiyalogu(const altyapi::Json& veri, const QString& kimlik, const QString& ad, int yil, QWidget* ust = nullptr,
                     int sekme = 0, const QString& klasor = {}, const QString& klasor_adi = {},
                     const altyapi::Json& havuz = altyapi::Json::object(), const QString& beyanname_klasoru = {},
                     const QString& programdaki_defter = {});
    ~CariKartDiyalogu() override;

    // The working copy of the whole client accounts data; the page writes it after "Kaydet".
    altyapi::Json veri;
    // The client's record inside `veri` (created when missing).
    altyapi::Json& f();
    const QString kimlik;
    const QString ad;
    int yil;
    QString klasor;
    QString klasor_adi;
    altyapi::Json havuz;
    QString beyanname_klasoru;
    QString programdaki_defter;
    bool sil_istendi = false;

    // Set by the page after construction.
    std::function<IsCevabi(const MizanIstegi&)> velon_mizan;
    std::function<void()> velon_durdur;
    std::function<IsCevabi(const SifreIstegi&)> velon_sifre;
    std::function<bool(const QString& kimlik, const QString& kisa, const QString& tam)> ad_kancasi;

    bool degisti_mi() const;

    // ---- Fees and collections ----
    void tahsilat_uygula(const TahsilatDegerleri& v, const QString& eski_id = {});
    void tahsilat_sil();
    void tahsilat_ekle_sor();
    void tahsilat_duzenle_sor();
    void geri_al();
    // The fee boxes into the working copy (month amounts kept); false with the error shown.
    bool ucret_uygula();
    // The opening balance box into the working copy when it changed; false with the sentence
    // shown and the box marked when it holds text that is no amount.
    bool acilis_uygula();

    // ---- Files ----
    QStringList dosya_ekle(const QStringList& yollar, const QString& tur = {});
    QString dosya_indir(const QString& yol);
    QStringList tumunu_indir();
    bool dosya_sil();
    void _dosyalari_doldur();
    // "<folder name> - <file>" unless the folded name already begins with the folder name.
    QString indirme_adi(const QString& yol) const;
    QString secili_belge() const;

    // ---- Marks and names written at once ----
    void klasor_isaretle();
    bool ad_kalici(const QString& kim, const QString& kisa, const QString& tam);
    void defter_secildi(const QString& defter);
    // The firm information as the form holds it (trimmed, empty ones left out).
    std::map<QString, QString> bilgi_degerleri() const;

    // ---- Requests: the tax portal through the query tab, Velon through the page's hooks ----
    // "sicil" or "levha"; whether the query started.
    bool gib_iste(const QString& tur);
    // The registry data into the firm information form; the captions of the changed fields.
    QStringList sicil_uygula(const altyapi::Json& sicil);
    // The tax plate result into the documents; the plate document's path, or empty.
    QString levha_ekle(const altyapi::Json& sonuc);
    void _mali_gib_iste(const QList<int>& yillar);
    void _mali_mizan_iste(const QList<int>& yillar);
    void _sifre_velon_iste();
    // The payment card's period request (its "e-Beyanname'den Al").
    void _odeme_ebeyan_iste(int yil, int ay);
    // Results: the API's yearly and period results, the robot's raw period result.
    void mali_api_isle(const altyapi::Json& sonuc);
    void odeme_api_isle(const altyapi::Json& sonuc);
    void odeme_ebeyan_isle(const altyapi::Json& ham);
    // The e-declaration API worker: started unless one runs or the query tab's robot does.
    bool api_baslat(const QString& tur, const QVariantMap& alanlar, IsSeridi* serit, const QString& baslik);
    // Stops a running worker: its signals cut, its thread asked to quit and waited for.
    void api_durdur(int ms = 20000);
    bool api_aktif() const { return api_aktif_; }
    // Stands in for today in the trial-balance ranges when valid (tests).
    QDate bugun;
    // Whether the e-declaration API may be used now; a failing test counts as not.
    std::function<bool()> api_kullanilabilir;
    // What the main window calls while a Velon job of the card runs.
    void mizan_adim(const QString& metin);
    void mizan_bitti(const QString& metin, bool hata);
    void sifre_adim(const QString& metin);
    void sifre_velon_bitti(const altyapi::Json& listeler, const QString& sebep);
    // The query tab's progress and extra results.
    void portal_durum(const QString& metin, bool son);
    void portal_sonuc(const altyapi::Json& sonuc);
    // The card's side of the Velon requests (a child of the card).
    CariKartCagrilari* cagrilar = nullptr;
    QString portal_istegi;  // "", "sicil", "levha", "ebeyan"

    // After its modal run: true when a trial-balance job of the card still runs; the card then
    // stays alive, files every arriving year through `mali` and deletes itself at the job's end.
    bool kapaninca_sil();

    // The saving steps; true when the card closed as accepted.
    bool kaydet();
    void _not(const QString& metin);  // the card's error label

    // ---- Widgets ----
    QLabel* baslik_etiketi;
    QLabel* kimlik_etiketi;
    QTabWidget* sekmeler = nullptr;
    QLabel* hata_etiketi;
    QPushButton* dugme_ekstre;
    QPushButton* dugme_cari_sil;
    QPushButton* dugme_kaydet;
    QPushButton* dugme_kapat;
    // Fees and movements.
    QComboBox* yil_kutusu;
    QLineEdit* ucret_kutusu;
    QComboBox* bas_ay_kutusu;
    QLineEdit* acilis_kutusu;
    QLabel* ozet_etiketi;
    QTableWidget* ay_tablosu;
    QTableWidget* tahsilat_tablosu;
    QPushButton* dugme_tahsilat_ekle;
    QPushButton* dugme_tahsilat_duzenle;
    QPushButton* dugme_tahsilat_sil;
    QPushButton* dugme_geri_al;
    // Firm information.
    QPushButton* dugme_sicil;
    QLabel* bilgi_notu;
    std::map<QString, QWidget*> bilgi_kutulari;  // QLineEdit or QPlainTextEdit
    // Files.
    bicim::EtiketDar* klasor_etiketi;
    QComboBox* tur_kutusu;
    QPushButton* dugme_dosya_ekle;
    QPushButton* dugme_levha;
    QPushButton* dugme_dosya_indir;
    QPushButton* dugme_dosya_tumu;
    QPushButton* dugme_dosya_ac;
    QPushButton* dugme_klasor_ac;
    QPushButton* dugme_dosya_sil;
    DosyaBirakmaTablosu* belge_tablosu;
    QLabel* dosya_notu;
    // The hosted tabs.
    OdemeKartiDiyalogu* odeme = nullptr;
    MaliVerilerSekmesi* mali = nullptr;
    SifreSekmesi* sifre = nullptr;
    SorguSekmesi* sorgu = nullptr;
    // The run strips of the tabs that ask: firm information (registry), files (tax plate),
    // financial data, payment card, passwords.
    IsSeridi* sicil_seridi;
    IsSeridi* belge_seridi;
    IsSeridi* mali_seridi;
    IsSeridi* odeme_seridi;
    IsSeridi* sifre_seridi;

    // The multi-file dialog of "Dosya Ekle…" (title → paths); empty: the system's dialog.
    std::function<QStringList(const QString& baslik)> dosya_sec;

public Q_SLOTS:
    void accept() override;
    void reject() override;
    void done(int sonuc) override;

private:
    void _kopyayi_hazirla();
    void _mizani_ya_da_robotu_durdur();
    void _mali_sekmesi_kur();
    void _odeme_sekmesi_kur();
    void _sifre_sekmesi_kur();
    void _sorgu_sekmesi_kur();
    void _alt_satir_kur(QVBoxLayout* dis);
    void _ekstre_ac();
    void _silmeyi_iste();
    QWidget* ucret_sekmesi_kur();
    void _ucret_alanlari_kur(QWidget* w, QVBoxLayout* y);
    void _tahsilat_bolumu_kur(QWidget* w, QVBoxLayout* y);
    QWidget* bilgi_sekmesi_kur();
    QWidget* dosya_sekmesi_kur();
    void _dosya_dugmeleri_kur(QWidget* w, QVBoxLayout* y);
    void _belge_tablosu_kur(QWidget* w, QVBoxLayout* y);
    void _dosya_baglantilari_kur();
    void _dosya_ekle_sor();
    void ucret_alanlarini_doldur();
    void tazele();
    void ucret_degisti();
    void ay_degisti(QTableWidgetItem* oge);
    void acilis_degisti();
    void yil_secildi();
    void sekme_degisti(int i);
    void tahsilat_dugmelerini_tazele();
    void dosya_dugmelerini_tazele();
    void dosya_ac();
    void klasoru_ac();
    void dosya_menusu(const QPoint& nokta);
    bool ucret_yaz_(bool aylari_birak);
    nlohmann::json diger_kayitlar() const;
    nlohmann::json form_kaydi() const;

    nlohmann::json taban_;        // the record at opening (folder mark and short name applied)
    nlohmann::json diger_taban_;  // every other record at opening
    bool dolduruluyor_ = false;
    bool mizan_suruyor_ = false;  // a trial-balance job of this card runs
    bool sifre_suruyor_ = false;  // a password-list job of this card runs
    bool kendini_sil_ = false;    // closed while a trial-balance job runs
    SifreIstegi sifre_istegi_;
    // The API worker and its strip; the fallback to the robot; the period asked last.
    isciler::IsYurutucu* api_yurutucu_ = nullptr;
    isciler::EbeyanApiIscisi* api_isci_ = nullptr;
    IsSeridi* api_seridi_ = nullptr;
    bool api_aktif_ = false;
    bool yedek_ = false;
    std::optional<std::pair<int, int>> donem_;
    altyapi::Json donem_hedefi_;
    QString hedef_dosyasi_;  // the robot's period target, deleted when the query ends
    void api_bitti(const QVariant& sonuc);
    void api_hata(const QString& cumle);
    void hedefi_sil();
    QStringList tur_adlari(const altyapi::Json& turler) const;
    MizanIstegi mizan_istegi() const;
    SifreIstegi sifre_istegi() const;
    QString sirket_id() const;
    IsSeridi* portal_seridi() const;
    QList<altyapi::Json> geri_;   // rows of the last deletion
    int dosya_sayisi_ = 0;
};

} // namespace arayuz::cari
