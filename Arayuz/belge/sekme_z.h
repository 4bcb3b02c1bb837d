#pragma once
// The Z report tab of the company page: the whole Z cycle of a balance-sheet company, from the
// definitions and the photos to the approved records, the produced voucher and its archive.
//
// The tab never runs an engine or a long job: photo reading and voucher production leave it as
// signals (`okuma_istendi`, `uretim_istendi`) and come back through `onay_ac` and
// `sonucu_goster`. Short pool operations (ticks, bulk approval, deletion, archiving) are called
// on the GUI thread through the core. Every action that changes something refills, refreshes,
// emits `degisti` (the company page then refreshes synchronously and calls `goster` again) and
// only then writes its message, so the message stands after the refresh.
//
// The state rule (`_durumu_kur`) and the records model are plain pieces beside the tab, tested
// without it; the tab only applies them.
#include "Altyapi/json_yazici.h"
#include "Arayuz/belge/kayit_tablosu.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/z_akis.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <optional>

class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class QTableWidget;

namespace arayuz {
class SaranEtiket;
}
namespace arayuz::bicim {
class EtiketDar;
class SaranDugmeler;
class UstKaydirma;
}

namespace arayuz::sekme_z {

using altyapi::Json;

inline const QString _FOTO_SUZGECI =
    QStringLiteral("Z raporu fotoğrafı ya da arşivi (*.png *.jpg *.jpeg *.webp *.gif *.zip *.rar *.7z)");

// Columns of the records table.
inline constexpr int K_TARIH = 0, K_TUR = 1, K_ZNO = 2, K_BRUT = 3, K_KDV = 4, K_KAYNAK = 5, K_HAZIR = 6;

// "109,10 (%10)"; without a rate "109,10 (oran ?)".
QString _kdv_metni(std::optional<double> oran, double tutar);

// ---- State rule ----

// D defined, P chart present, R active records, A approved among them, G validatable (pending
// without problems), S a result shown, L it is live, V it has vouchers, H it is archived, U a
// production waits to be archived.
struct DurumGirdisi {
    bool D = false, P = false;
    int R = 0, A = 0, G = 0;
    int B = 0;  // readings waiting beside a held pool
    bool K = false;  // their file was found damaged: the user decides on what was read of it
    bool S = false, L = false, V = false, H = false, U = false;
    bool W() const { return R > 0 || S; }
};

struct DugmeDurumu {
    bool gorunur = true;
    bool etkin = true;
    bool birincil = false;
    QString metin;  // empty: the caption stays
};

struct SekmeDurumu {
    DugmeDurumu tanim, foto, uret, hafiza, yeni, dosyalar;  // dosyalar: the two result buttons
    DugmeDurumu onay_bekleyen, gecerle, tumu_tikle;
    QString not_satiri;
    // The "Fişler" hint when no result with vouchers is shown; nothing otherwise.
    std::optional<QString> fisler_ipucu;
    bool panel = false;  // else the empty page
    QString bos_baslik, bos_metin;
};

SekmeDurumu _durumu_kur(const DurumGirdisi& g);

// ---- Records model ----

// A row of `ZKayitModeli`.
struct ZKayitSatiri {
    int no = 0;
    QString gun, tur, zno, kaynak, kdv_metni;
    double brut = 0, kdv = 0;
    bool onayli = false;
    QStringList sorunlar;
    bool dip_toplam = false;
};

// The active records, newest day first, and a TOTAL row after them. Texts, colours, tooltips
// and the readiness tick come through the model's roles; the record number sits under the user
// role of the "Tarih" cell (none on the TOTAL row). A tick does not change the model: it is
// announced by `tik_istendi`, and the tab writes it and refills.
class ZKayitModeli : public kayit_tablosu::SatirliKayitTablosu<ZKayitSatiri> {
    Q_OBJECT
public:
    explicit ZKayitModeli(QObject* ust = nullptr);

    void doldur(const QList<Json>& kayitlar);
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;

private:
    bool tiklendi(int satir, bool hazir) override;
    double brut_toplam_ = 0, kdv_toplam_ = 0;
    QString kdv_toplam_metni_;
    int onayli_ = 0;
};

// ---- The tab ----

class SekmeZ : public QWidget {
    Q_OBJECT
public:
    explicit SekmeZ(QWidget* ust = nullptr);

    // Entry points.
    void goster(const cekirdek::firma::Firma& f);
    void sonucu_goster(const cekirdek::z_akis::ZSonucu& S);
    void onay_ac(const QList<int>& nolar);
    void foto_birakildi(const QStringList& yollar);

    std::optional<cekirdek::firma::Firma> firma;
    std::optional<cekirdek::z_akis::ZSonucu> sonuc;

    // ---- Inside, open for tests ----
    QPushButton *dugme_tanim, *dugme_foto, *dugme_uret, *dugme_hafiza, *dugme_yeni, *dugme_xlsx, *dugme_rapor;
    bicim::SaranDugmeler* arac_seridi;
    QLabel* not_etiketi;
    QStackedWidget* sayfalar;
    QLabel* bos_baslik;
    QLabel* bos_metin;
    bicim::EtiketDar* tanim_satiri;
    QLabel* bant;
    bicim::UstKaydirma* ust_alan;  // the panel's upper part: definition line, band, cards
    QGridLayout* kart_izgara;
    QList<QWidget*> kartlar;
    QTabWidget* ic_sekmeler;
    QLabel* dip_seridi;
    ZKayitModeli* model;
    QTableView* tablo;
    QPushButton *dugme_onay_bekleyen, *dugme_gecerle, *dugme_tumu_tikle, *dugme_kayit_sil, *dugme_bos_sil;
    bicim::SaranDugmeler* alt_serit;  // the records page's buttons
    bicim::EtiketDar* fisler_ipucu;
    QTableWidget* tablo_fisler;
    QPushButton* dugme_fis_sil;
    QLabel* atlanan_baslik;
    QTableWidget* tablo_atlanan;
    SaranEtiket* ozet_ipucu;  // wraps: its amounts are never cut
    QTableWidget* tablo_kdv;
    QTableWidget* tablo_tahsilat;
    QTableWidget* tablo_gecmis;
    QList<Json> gecmis_satirlari;
    bool dolduruluyor = false;
    QString pool_hatasi;  // the reader's sentence when the pool cannot be read
    // While readings wait beside a held pool, tries every few seconds (without waiting for the
    // lock) to store them, and refreshes the tab once they are in.
    QTimer* bekleyen_zamanlayici;
    void _bekleyenleri_kaydet();
    void _kurtarilanlari_kaydet();
    void _havuz_degisti();

    // The current state inputs, asked of the core.
    DurumGirdisi _girdiler() const;
    void _durumu_kur();
    void _kayitlari_doldur();
    void _dip_seridi_yaz();
    QList<int> _secili_nolar() const;
    void _sil_dugmesini_yaz();
    void _hazir_uygula(int no, bool hazir);
    void _tumunu_tikle();
    void _sorunsuzlari_gecerle();
    void _secilenleri_sil();
    void _bos_kayitlari_sil();
    void _nolari_sil(const QList<int>& nolar, const QString& soru);
    void _bekleyenleri_ac();
    void _cift_tik(const QModelIndex& i);

    void _sonuc_gorunumunu_temizle();
    void _kartlari_kaldir();
    void _gecmisi_doldur();
    void _gecmis_ac(int satir);
    void _tanim_ac();
    bool _hafizaya_al();
    void _yeni();
    void _paneli_sifirla();
    void _okuma_kapisi();
    void _foto_ekle();
    void _calistir();
    void _fisi_sil();
    // The note line after an action (after `degisti`).
    void _not_yaz(const QString& metin);
    // Emits `degisti`.
    void _degisti();
    // The primary look of a toolbar button.
    void _birincil_yap(QPushButton* dugme, bool birincil);

    // The tab's parts, built once by the constructor.
    void _arac_seridini_kur(QVBoxLayout* kok);
    void _bos_sayfayi_kur();
    void _paneli_kur();
    void _kayitlar_sayfasini_kur();
    void _fisler_sayfasini_kur();
    void _ozet_sayfasini_kur();
    void _gecmis_sayfasini_kur();
    void _baglantilari_kur();

    // File chooser of "Fotoğraf Ekle…"; tests put their own in.
    std::function<QStringList(QWidget*)> foto_secici;

Q_SIGNALS:
    void uretim_istendi(const QString& firma);
    void okuma_istendi(const QString& firma, const QStringList& yollar);
    void degisti();
};

} // namespace arayuz::sekme_z
