#pragma once
// The integration board: the client companies the office put on it, one row per company with
// its marked sources and their last results, the last query time, the invoice count and the
// purchase invoices under withholding of a chosen period. From here the user adds and removes
// companies and sources, ticks companies for bulk work, hides them, filters the list, asks for a
// query run and opens the run report, the bulk query window, the add and edit window and the
// company report. The page never runs the robot: a query leaves it as `sorgu_istendi`, and the
// main window reports the run back through `is_durumu`, `is_adimi`, `is_ilerleme` and `yenile`.
// The one thing it writes itself is the choice of companies and sources in the pool and the
// hidden-company flags of its module. GUI thread.
#include "Altyapi/json_yazici.h"
#include "Arayuz/entegrasyon/ekran_entegrasyon_metin.h"
#include "Arayuz/ortak/yazilan_alan.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <map>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace arayuz {

class IlerlemeSeridi;
namespace bicim {
class EtiketDar;
}
namespace entegrasyon {
class FirmaEkleDiyalogu;
class FirmaRaporuDiyalogu;
class KosuRaporuDiyalogu;
class TopluSorguDiyalogu;
} // namespace entegrasyon

// The short period name of a period box for a title: "tüm tarihler" for every date, else its
// label cut before the first " (".
QString donem_kisa(const QComboBox* kutu);

// The companies a board query targets when the request names none: the ticked ones (every
// company on the board when none is ticked), without the hidden ones unless all of them are
// hidden. `eklenenler` in board order.
QStringList sorgu_hedefleri(const QStringList& eklenenler, const QStringList& tikli, const QSet<QString>& gizli);

// The sources that never brought a document and that "Kullanılmayanları Kaldır" takes away:
// a company all of whose marked sources are such keeps them (and is left out here), since
// emptying its choice would take it off the board.
std::map<QString, QStringList> kaldirilacak_kaynaklar(const altyapi::Json& havuz);

class EkranEntegrasyon : public QWidget {
    Q_OBJECT
public:
    explicit EkranEntegrasyon(QWidget* ust = nullptr);

    enum Sutun { S_FIRMA = 0, S_VKN, S_KAYNAK, S_ZAMAN, S_FATURA, S_TEVKIFAT };
    static const QStringList& BASLIKLAR();
    // The last-query choices: label and day value (none: every row).
    static const QList<std::pair<QString, std::optional<int>>>& _SON_SORGU();
    static bool son_sorgu_uyar(const QString& zaman, std::optional<int> gun, const QDate& bugun = QDate());

    // ---- State (GUI thread) ----
    QString kok;  // empty: the current data root
    altyapi::Json havuz;
    QList<cekirdek::entegrasyon::Firma> firmalar;
    QList<cekirdek::entegrasyon::Firma> eklenenler;
    QSet<QString> tikler;
    cekirdek::entegrasyon::ProgramFirmalari programdaki;
    QSet<QString> gizli;  // registry keys hidden in module "entegrasyon"
    QString tevkifat_suz;  // "", "var" or "yok"
    bool calisiyor = false;
    bool dolduruluyor = false;
    bool velon_listesi_suruyor = false;
    QList<entegrasyon::SatirOzeti> ozetler;
    QPointer<entegrasyon::FirmaEkleDiyalogu> ekle_diyalogu;
    QDate bugun;  // tests fix "today"; empty: the real date
    QString acilan_rapor;  // the Velon id of the company report last opened

    // ---- Display (Part of the page) ----
    void yenile();
    QString havuz_yolu() const;
    QStringList tikli_firmalar() const;
    void tikleri_ayarla(const QStringList& sirket_idler);
    QStringList secili_firmalar() const;
    QString satir_firma(int satir) const;
    void tevkifat_suz_ayarla(const QString& suz);
    // The header menu of a column (columns 3 and 5), owned by the caller; nothing otherwise.
    QMenu* baslik_menusu(int sutun);
    void baslik_secimi(const QVariant& veri);

    // ---- Actions ----
    QVariantMap istek(bool getir, bool yalniz_secili = false, const std::optional<QStringList>& sirketler = std::nullopt) const;
    // Checks and emits a request; false when refused with a notice.
    // Both range boxes read strictly; otherwise `bilgi` gets the sentence and the box is marked.
    bool _tarihler_okunur();
    bool _baslat(bool getir, bool yalniz_secili = false, const std::optional<QStringList>& sirketler = std::nullopt);
    bool kaynaklari_yaz(const QStringList& sirket_idler, const QStringList& kodlar);
    bool kaldir(const QStringList& sirket_idler);
    // Applies `degisiklik` to the pool file through its locked read-change-write and shows the
    // pool as written; true when saved. On a failure the change stays in the page's copy only.
    bool kaydet(const std::function<void(altyapi::Json&)>& degisiklik);
    int gizle(const QStringList& sirket_idler, const QStringList& moduller);
    int goster(const QStringList& sirket_idler, const QStringList& moduller);
    bool tikleri_kaldir(bool sor = true);
    int kullanilmayanlari_kaldir(bool sor = true);
    entegrasyon::FirmaEkleDiyalogu* ekle_penceresi(const QStringList& onsecili = {});
    entegrasyon::TopluSorguDiyalogu* toplu_penceresi();
    altyapi::Json son_kosu_raporu() const;
    entegrasyon::KosuRaporuDiyalogu* kosu_raporu_ac(bool goster = true);
    bool yeniden_sorgula(const cekirdek::entegrasyon::KaynakSuz& suz, const altyapi::Json& kosu);
    entegrasyon::FirmaRaporuDiyalogu* rapor_ac(const QString& sirket_id, bool goster = true);
    // The context menu of a row (no row: nothing), owned by the caller; the row becomes the
    // selection when its company is not selected.
    QMenu* baglam_menusu(int satir);

    // ---- Run state (the main window reports) ----
    void is_durumu(bool calisiyor_, const QString& mesaj = {});
    void is_adimi(const QString& mesaj);
    void is_ilerleme(const QVariantMap& veri);
    void velon_listesi_durumu(const QString& metin, bool suruyor = false);
    void velon_listesi_geldi(const QString& metin = {});

    void _doldur();
    void _suz();
    void _dugmeleri_tazele();

    // ---- Widgets ----
    QPushButton* dugme_geri;
    QLabel* ikon;
    QLabel* baslik;
    bicim::EtiketDar* altbaslik;
    QPushButton* dugme_ekle;
    QPushButton* dugme_toplu;
    yazilan_alan::TarihKutusu* tarih_bas;
    yazilan_alan::TarihKutusu* tarih_bit;
    QList<QPushButton*> aralik_dugmeleri;  // "Bu ay", "Geçen ay", "Son 3 ay"
    QPushButton* dugme_getir;
    QPushButton* dugme_listele;
    QLineEdit* arama;
    QComboBox* son_sorgu_kutusu;
    QCheckBox* tevkifat_kutusu;
    QComboBox* donem_kutusu;
    QPushButton* dugme_son_rapor;
    QPushButton* dugme_firma_raporu;
    QLabel* yardim;
    IlerlemeSeridi* serit;
    QWidget* tik_satiri;
    QPushButton* dugme_tumu;
    QLabel* tik_notu;
    QPushButton* dugme_kaynak_duzenle;
    QPushButton* dugme_kaldir;
    QPushButton* dugme_kullanilmayan;
    QTableWidget* tablo;
    QLabel* bos_notu;
    bicim::EtiketDar* alt_notu;

Q_SIGNALS:
    void geri_istendi();
    void bilgi(const QString& metin);
    void sorgu_istendi(const QVariantMap& istek);
    void durdur_istendi();
    void velon_listesi_istendi();

private:
    std::pair<QWidget*, QWidget*> _baslik_bandi_kur(QVBoxLayout* d);  // the band and its title box
    QWidget* _sorgu_satiri_kur(QVBoxLayout* d);
    QWidget* _suzgec_satiri_kur(QVBoxLayout* d);
    void _alt_parcalar_kur(QVBoxLayout* d);
    void _tablo_kur(QVBoxLayout* d);
    void _baglantilari_kur();
    QDate bugunku() const;
    void basliklari_kur();
    void tevkifat_sutunu();
    void hucreleri_kur(int satir);
    void tumunu_tikle();
    void toplu_ac();
    void ekle_ac(const QStringList& onsecili);
    void serit_dugmesi();
    const cekirdek::entegrasyon::Firma* firma(const QString& sid) const;
    QString firma_adi(const QString& sid) const;
    bool satir_gizli_mi(int satir) const;
    int satir_tevkifat(int satir) const;
};

} // namespace arayuz
