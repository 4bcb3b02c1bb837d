#pragma once
// The invoice centre, the invoice tab of the company page: the purchase and sales ledgers of
// the open company with the accounting state of every invoice leg, and the sub-tabs of the
// excluded invoices, the account summary, the sources and the rules. The tab runs no long
// work: reading a list, the VAT matrix, the download, the voucher and journal learning are
// requested through signals that the company page relays to the main window. Everything it
// writes goes through the invoice core's gates; the resolution of every invoice is computed
// anew at each refresh.
#include "Arayuz/fatura/diyalog_fatura_kaydi.h"
#include "Arayuz/fatura/fatura_defter_modeli.h"
#include "Arayuz/fatura/sekme_fatura_metin.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/yazilan_alan.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_fis.h"
#include "Cekirdek/firma/firma.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QTableView>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace arayuz::diyalog_fatura_kural {
class FaturaKuralDiyalogu;
}

namespace arayuz {
class IlerlemeSeridi;
}
namespace arayuz::bicim {
class UstKaydirma;
}

namespace arayuz::parca_baslik_suzgec {
class SuzgecMenusu;
}

namespace arayuz::sekme_fatura {

using HesapCiftleri = QList<QPair<QString, QString>>;

// The ledger list: a table view that keeps its horizontal position when a cell is made current.
class DefterTablosu : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    void scrollTo(const QModelIndex& indeks, ScrollHint ipucu = EnsureVisible) override;
};

// One field of the listed records, read in place: a fill copies no record for it.
template <class T, T SatirBilgisi::*Alan>
class GorunenAlan {
public:
    explicit GorunenAlan(const QList<SatirBilgisi>& l) : l_(l) {}
    GorunenAlan(const GorunenAlan&) = delete;
    GorunenAlan& operator=(const GorunenAlan&) = delete;
    qsizetype size() const { return l_.size(); }
    bool isEmpty() const { return l_.isEmpty(); }
    const T& operator[](qsizetype i) const { return l_[i].*Alan; }
    T value(qsizetype i) const { return i >= 0 && i < l_.size() ? l_[i].*Alan : T{}; }
    class const_iterator {
    public:
        explicit const_iterator(QList<SatirBilgisi>::const_iterator it) : it_(it) {}
        const T& operator*() const { return (*it_).*Alan; }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return it_ == o.it_; }

    private:
        QList<SatirBilgisi>::const_iterator it_;
    };
    const_iterator begin() const { return const_iterator(l_.cbegin()); }
    const_iterator end() const { return const_iterator(l_.cend()); }

private:
    const QList<SatirBilgisi>& l_;
};

// One direction's ledger: its state and its widgets.
struct Defter {
    QString yon;
    QList<Json> satirlar;                 // the selected source's rows, all periods, excluded included
    QList<SatirBilgisi> bilgi;            // the current view (active, or excluded)
    QList<SatirBilgisi> aktif, haric;     // the period's active and excluded records
    // The listed rows in table order (the view's own list when every row is listed in order),
    // their invoices and resolutions read in place, and their readiness reasons.
    QList<SatirBilgisi> gorunen_bilgi;
    GorunenAlan<Json, &SatirBilgisi::s> gorunen_satirlar{gorunen_bilgi};
    GorunenAlan<cekirdek::fatura_akis::MerkezCozumu, &SatirBilgisi::coz> cozumler{gorunen_bilgi};
    QStringList hazirlik;
    QSet<QString> isaretli;
    BaslikSuzgeci baslik_suzgec;
    bool haric_gorunumu = false;
    int donem_sayisi = 0;  // the period's invoices of both sources (an Excel invoice Velon holds counts once)
    int fis_hazir = 0;
    // Whether the list's source was chosen (by the user or an import, a download); until then
    // the ledger lists the source that holds the period's invoices.
    bool kaynak_secildi = false;
    int donem_aktif = 0;  // active rows of the selected source in the period
    QString secili;       // identity to select after the next fill
    bool yeni = true;     // the records changed since the table was last filled

    QWidget* sayfa = nullptr;
    QComboBox* kaynak = nullptr;
    QPushButton* seg_velon = nullptr;
    QPushButton* seg_excel = nullptr;
    QButtonGroup* seg_grup = nullptr;
    QComboBox* donem_kisa = nullptr;
    yazilan_alan::TarihKutusu* bas = nullptr;
    yazilan_alan::TarihKutusu* bit = nullptr;
    QPushButton* velon_indir = nullptr;
    QPushButton* velon_menu = nullptr;
    QLabel* serit_etiketi = nullptr;
    QLabel* kaynak_metni = nullptr;
    QLabel* son_sorgu = nullptr;
    QPushButton* kaynak_duzenle = nullptr;
    QPushButton* liste_sil = nullptr;
    QButtonGroup* cip_grup = nullptr;
    QList<QPushButton*> cipler;
    bicim::SaranDugmeler* cip_serit = nullptr;
    QLineEdit* ara = nullptr;
    bool ara_susuyor = false;  // the box is cleared by the program: no filter pass
    QPushButton* temizle = nullptr;
    QPushButton* isaretle = nullptr;
    QPushButton* isaret_kaldir = nullptr;
    QPushButton* toplu = nullptr;
    QPushButton* cikar = nullptr;
    QPushButton* excel_ekle = nullptr;
    bicim::SaranDugmeler* islem_serit = nullptr;
    // The tool row, the source strip, the filter row and the action strip: on a short page they
    // scroll above the list, which keeps its rows.
    bicim::UstKaydirma* ust = nullptr;
    DefterTablosu* tablo = nullptr;
    FaturaDefterModeli* model = nullptr;
    FaturaDefterSuzgeci* suzgec = nullptr;
    bicim::EtiketDar* toplam_etiketi = nullptr;
    QLabel* hazir_etiketi = nullptr;
    QPushButton* fis_dugme = nullptr;
};

// One direction's page of the rules sub-tab.
struct KuralSayfasi {
    QTableWidget* tablo = nullptr;
    QLabel* durum = nullptr;
    QPushButton* ekle = nullptr;
    QPushButton* duzenle = nullptr;
    QPushButton* yukari = nullptr;
    QPushButton* asagi = nullptr;
    QPushButton* sil = nullptr;
    bicim::IcerikBolucu* bolucu = nullptr;
    // The direction page's scroll area around the splitter: where the two tables' rows do not
    // fit together, the page scrolls beneath them.
    QScrollArea* kaydirma = nullptr;
    QTableWidget* genel = nullptr;
    QLabel* genel_durum = nullptr;
    QList<Json> genel_satirlar;
};

// Writes one row of cells (`saga`: right-aligned columns; a row that cannot be selected is
// italic, or bold 9 pt when it is a header).
void _hucreleri_yaz(QTableWidget* t, int r, const QList<KuralHucresi>& l, bool secilemez, const QList<int>& saga,
                    bool baslik = false);

// The note after a produced voucher.
QString fis_bitti_metni(const cekirdek::fatura_fis::FisSonucu& s);
// The ledger a preview goes to: its own, else the ledger the file was picked from, else the
// file name's hint, else purchases.
QString onizleme_yonu(const QString& yon, const QString& okuma_yonu, const QString& ipucu);

// ---- Account writes from the ledger, without a window ----

// The role a leg is written under: a base leg at a rate within 0.005 of 0 is the separate 0 %
// base `matrah0`; every other leg keeps its role.
QString _yazim_rolu(const QString& rol, const std::optional<double>& oran);
// Whether the invoice carries the rate: the VAT field of that rate (rounded to two decimals)
// holds at least 0.01 in absolute value. No rate: never.
bool _kdv_orani_var(const Json& kayit, const std::optional<double>& oran);
// The invoice's identity: its `kimlik`, else the one built from direction, number and VKN.
QString _fatura_kimligi(const QString& yon, const Json& kayit);
// The caption of a criterion scope ("Belge no 'GIB' ile başlayan bütün alışlara (kural)", …).
QString _kosul_kapsam_metni(const QString& yon, const Json& kosul);
// The name of a rule opened for a criterion on the invoice.
QString _kural_adi(const QString& yon, const Json& kosul, const Json& kayit);
// Lower case by the Turkish rules (İ → i, I → ı).
QString tr_kucuk(const QString& metin);
// How a picked leg account is written: "kaldir" (the manual choice removed), "tevkifat" (the
// voucher definition), "kdv" (a VAT kind or a matrix cell), "kural" (a counterparty or
// criterion rule) or "elle" (the manual mapping of the invoices in hand).
QString yazim_yolu(const QString& rol, const QString& kapsam, bool kaldir);
// The messages of the write gates.
QString elle_yazildi_mesaji(const QString& kod, int adet);
QString elle_kaldirildi_mesaji(int adet);
QString tevkifat_yazildi_mesaji(const QString& kod);
QString kdv_turu_mesaji(const QString& tur, const QString& kod, int adet);
QString kdv_hucre_sorusu(double oran, const QString& tur, const QString& eski, const QString& yeni);
QString kdv_hucre_mesaji(double oran, const QString& tur, const QString& kod);
QString kalan_mesaji(const QString& tur, int adet);
// The rule gate's message: with a criterion its caption; else one or several counterparties.
QString kural_mesaji(const QString& yon, const QString& hedef_metni, const std::optional<Json>& kosul,
                     const QString& aciklama, int sira, int ornek);

// ---- Ledger menu, without a window ----

// The rule the advanced dialog opens with, from an invoice's resolution (none: empty accounts):
// the base account; the total only when chosen by hand or by a rule; the VAT kind only when a
// manual choice or a rule set it; the other-tax account with the remainder type when there is one.
Json _merkez_taslak(const std::optional<cekirdek::fatura_akis::MerkezCozumu>& coz, const QList<Json>& kosullar,
                    const QString& ad);
// The notices of a move and of a deletion whose pool write failed.
QString tasima_basarisiz_metni();
QString silme_basarisiz_metni();

class SekmeFatura : public QWidget {
    Q_OBJECT
public:
    explicit SekmeFatura(QWidget* ust = nullptr);
    ~SekmeFatura() override;

    // ---- Company page entry points ----
    void goster(const cekirdek::firma::Firma& f);
    void ertele(const cekirdek::firma::Firma& f);
    void hazirla();
    bool bolumde() const { return false; }
    // The VAT proposal and the list reading the main window hands back: the VAT matrix window
    // and the import preview (true when saved / taken in).
    bool tanim_ac(const QVariant& oneri);
    bool onizleme_ac(const QVariant& onizleme_);
    // The voucher job's answer (FisSonucu).
    void fis_bitti(const QVariant& sonuc);

    // ---- Tab state ----
    std::optional<cekirdek::firma::Firma> firma;
    QStringList _dinamik;
    std::shared_ptr<const cekirdek::fatura_akis::MuhasebeBaglam> _baglam;
    QString _okuma_yonu;
    QHash<QString, Defter*> _merkez_defter;
    bool _merkez_yukleniyor = false;
    bool _ozet_kirli = true;
    bool _is_calisiyor = false;
    bool ertelendi = false;
    int kurulum = 0;  // how many full builds ran
    QVariant tanim, onizleme;
    // Today for the period shortcuts (tests set it).
    QDate bugun = QDate::currentDate();

    // File dialogs: (title, filter) → chosen path, empty when cancelled. Tests replace them.
    std::function<QString(const QString& baslik, const QString& suzgec)> dosya_sor;

    // ---- Widgets ----
    bicim::EtiketDar* baslik = nullptr;
    bicim::EtiketDar* alt_baslik = nullptr;
    QPushButton* kdv_dugme = nullptr;
    QPushButton* muhasebe_dugme = nullptr;
    QPushButton* fis_tanim_dugme = nullptr;
    QPushButton* ogren_dugme = nullptr;
    // The header's buttons folded into one menu while a page that needs the height is in front.
    QPushButton* baslik_menu_dugme = nullptr;
    QLabel* demo_alt = nullptr;
    IlerlemeSeridi* is_kutusu = nullptr;
    QTabWidget* sekmeler = nullptr;
    QWidget* sayfa_haric = nullptr;
    QWidget* sayfa_ozet = nullptr;
    QWidget* sayfa_kaynak = nullptr;
    QWidget* sayfa_kural = nullptr;

    // ---- Shared operations ----
    void _yenile();
    void _baglami_tazele();
    void _demo_tazele();
    void _sekme_degisti();
    bool _plan_var() const;
    HesapCiftleri _plan_secenekleri() const;
    QList<QPair<QString, QString>> _kural_alanlari() const;
    QString _aktif_yon() const;
    void _not_yaz(const QString& mesaj);
    void _merkez_excel_ekle();
    // Journal learning needs the chart of accounts: false with the note and the notice without it.
    bool _yevmiye_plani_var();
    void _merkez_yevmiye_velon();
    void _merkez_yevmiye_dosya();

    // ---- Voucher, definitions, Excel lists ----
    void _bildir(const QString& mesaj);  // note line and `bilgi`
    void _merkez_fis_olustur(const QString& yon);
    void _fis_tanim_tiklandi() { fis_tanim_ac(); }
    bool fis_tanim_ac();
    QString _genel_belge_yaz(const cekirdek::fatura_fis::BelgeKodlari& kodlar);
    void _muhasebe_tiklandi() { muhasebe_ac(); }
    bool muhasebe_ac();
    void _tanim_tiklandi();
    // The "Listeler ▾" menu of a ledger (not opened; the caller owns it), and its popup.
    QMenu* merkez_liste_menusu(const QString& yon);
    void _merkez_liste_sil_menu(const QString& yon, QPushButton* dugme);
    QList<qint64> _yonsuz_nolar() const;
    int yonsuzleri_al(const QString& yon);
    int _gecmis_sayisi() const;
    void gecmis_ac();
    bool gecmise_al(const QString& id);
    void _gecmisten_dondu(const QString& id);
    bool _merkez_liste_sil(const QString& id, const QString& ad);
    cekirdek::fatura_akis::IceAlmaSonucu listeyi_al(const cekirdek::fatura_akis::Onizleme& o);

    // ---- Ledgers ----
    QWidget* _demo_defter_kur(const QString& yon);
    // The steps of a ledger page, in the order the page stacks them.
    QWidget* _defter_liste_kaynagi_kur(Defter& d, QWidget* sayfa);
    QWidget* _defter_donemi_kur(Defter& d, QWidget* sayfa);
    QWidget* _defter_getir_kur(Defter& d, const QString& yon, QWidget* sayfa);
    QWidget* _defter_kaynak_seridi_kur(Defter& d, QWidget* sayfa);
    QWidget* _defter_suzgec_satiri_kur(Defter& d, QWidget* sayfa);
    QList<QWidget*> _defter_islem_seridi_kur(Defter& d, QWidget* sayfa);
    DefterTablosu* _defter_tablosu_kur(Defter& d, QWidget* sayfa);
    QHBoxLayout* _defter_alt_satiri_kur(Defter& d, QWidget* sayfa);
    void _defter_bagla(Defter& d, const QString& yon);
    void _merkez_defter_tazele(const QString& yon, const QString& secili_kimlik = {});
    // The ledgers' sub-tab captions with the records each lists.
    void _defter_basliklarini_yaz();
    // The filter pass only: chip, search and header filters over the records in hand.
    void _merkez_suz(const QString& yon);
    void _merkez_kaynak_degisti(const QString& yon, int indeks);
    void _merkez_donem_kisa_degisti(const QString& yon);
    void _merkez_tarih_degisti(const QString& yon);
    void _merkez_donemi_listeye_al(Defter& d, const cekirdek::fatura_akis::Onizleme& o);
    std::pair<QDate, QDate> _merkez_donem(const Defter& d) const;
    // The period as typed, read strictly, for what acts on it (the voucher, the download):
    // nothing, with the sentence on the note line, when a day does not read.
    std::optional<std::pair<QDate, QDate>> _merkez_donem_oku(Defter& d);
    std::tuple<HesapCiftleri, HesapCiftleri, HesapCiftleri> _merkez_hesap_kaynagi(const QString& yon, const QString& rol,
                                                                                  const std::optional<Json>& kayit = {}) const;
    // The current chip's code.
    QString _merkez_cip(const Defter& d) const;
    void _merkez_temizle(const QString& yon);
    // The identity of the selected listed row.
    QString _merkez_secili(const Defter& d) const;
    // The table row of the invoice (−1 when not listed).
    int _merkez_satir(const Defter& d, const QString& kimlik) const;

    // ---- Header filters, marks and exclusion ----
    void _merkez_basliklari_yaz(const QString& yon);
    // A press on a header section: the value menu below it (the mark column: the marks menu).
    void _merkez_baslik_tiklandi(const QString& yon, int sutun);
    // The value menu of a column (not opened), or nullptr for KAYIT, ÇIKAR, the mark column or
    // a view without values. The caller owns it.
    parca_baslik_suzgec::SuzgecMenusu* merkez_baslik_menusu(const QString& yon, int sutun);
    // Sets (a set) or removes (nothing) a column's filter, then the filter pass.
    void _merkez_suzgec_uygula(const QString& yon, int sutun, const std::optional<QSet<QString>>& degerler);
    // "Yalnız bu değeri göster": the column filtered on the value of listed row `satir`.
    bool merkez_yalniz_bu(const QString& yon, int satir, int sutun);
    void _merkez_suzgecleri_temizle(const QString& yon) { _merkez_temizle(yon); }
    void _merkez_isaret_degisti(const QString& yon, const QString& kimlik, bool isaretli);
    void _merkez_isaret_sayaci(const QString& yon);
    // Excludes (or restores) invoices; the number whose state changed.
    int merkez_listeden_cikar(const QString& yon, const QStringList& kimlikler, bool cikar = true);
    // Marks: the marks menu under the ✓ header and its modes ("hepsi", "hicbiri", "eksik",
    // "eksik_kaldir", "yalniz_isaretli", "yalniz_isaretsiz", "suzgec_kaldir").
    QMenu* merkez_isaret_menusu(const QString& yon);
    void merkez_isaret_uygula(const QString& yon, const QString& kip);
    void _merkez_gorunenleri_isaretle(const QString& yon);
    void _merkez_isaretleri_kaldir(const QString& yon);
    void _merkez_cikar_tiklandi(const QString& yon);
    // The marked records of the current view, in view order (hidden by filters included).
    QList<SatirBilgisi> _merkez_isaretli_kayitlar(const QString& yon) const;
    // ---- Excluded invoices ----
    QWidget* cikarilan_sayfa = nullptr;
    QTableWidget* cikarilan_tablo = nullptr;
    QLabel* cikarilan_durum = nullptr;
    QPushButton* dugme_cikarilan_geri = nullptr;
    QWidget* _cikarilanlar_kur();
    // Every excluded invoice of the company (both directions and origins, all periods), with
    // `yon` set, newest exclusion first.
    QList<Json> cikarilan_faturalar() const;
    void cikarilanlar_tazele();
    QList<QPair<QString, QString>> _cikarilan_secili() const;  // (direction, identity) in row order
    void _cikarilan_dugme_tazele();
    int cikarilanlari_geri_al(const QList<QPair<QString, QString>>& secim);
    void _cikarilan_geri_tiklandi();
    void _cikarilan_cift_tik(int satir, int sutun);

    // ---- Account summary ----
    QButtonGroup* ozet_seg = nullptr;  // 0 "Alış", 1 "Satış"
    QComboBox* ozet_gorunum = nullptr; // data "hesap" / "kural"
    bicim::EtiketDar* ozet_bilgi = nullptr;
    QTreeWidget* ozet_agac = nullptr;
    QWidget* _demo_hesap_ozeti_kur();
    void hesap_ozeti_tazele();
    QTreeWidgetItem* _ozet_ogesi(QTreeWidgetItem* ust, const QStringList& hucreler, const std::optional<Json>& kayit = {},
                                 const QString& zemin = {}, bool kalin = false);
    QTreeWidgetItem* _ozet_satiri(QTreeWidgetItem* ust, const cekirdek::fatura_fis::OzetSatiri& b, const QString& kod = {});
    void _hesap_ozeti_hesaba_gore(const cekirdek::fatura_fis::HesapOzeti& ozet);
    void _hesap_ozeti_kurala_gore(const cekirdek::fatura_fis::HesapOzeti& ozet);
    void _hesap_ozeti_cift_tik(QTreeWidgetItem* oge, int sutun);
    bool faturaya_git(const QString& yon, const QString& kimlik);

    // Where menus pop up: tests replace it to drive the menu through its handles.
    std::function<void(QMenu* menu, const QPoint& nokta)> menu_ac;

    // ---- Rules view ----
    QHash<QString, KuralSayfasi> _merkez_kural_paket;
    QHash<QString, QList<Json>> _merkez_kural_listesi;
    // Count cache: "satir|<company>|<direction>" and "kayit|<company>|<direction>".
    QHash<QString, QList<Json>> _merkez_kural_kayit_onb;
    QTabWidget* demo_kural_tabs = nullptr;
    QWidget* _demo_kurallar_kur();
    QWidget* _demo_kural_listesi_kur(const QString& yon);
    void _merkez_kurallari_tazele();
    // The rules list read again at once (the tab's caption and the notes count it); the rules
    // page's tables, which count every invoice, wait until the page comes to the front or is
    // read through `kural_sayfasi`.
    void _merkez_kurallarini_ertele();
    bool _kurallar_kirli = false;
    // A direction's rules page, brought up to date first.
    KuralSayfasi& kural_sayfasi(const QString& yon);
    QList<Json> _merkez_satirlari(const QString& yon);
    QList<Json> _merkez_kural_kayitlari(const QString& yon);
    int _secili_kural(const QString& yon) const;
    void _merkez_kural_dugmeleri(const QString& yon);
    std::unique_ptr<diyalog_fatura_kural::FaturaKuralDiyalogu> _merkez_kural_penceresi(const QString& yon,
                                                                                       const std::optional<Json>& kural = {},
                                                                                       const std::optional<Json>& kayit = {});
    bool _merkez_plan_engeli();
    bool _merkez_kural_ekle(const QString& yon, const std::optional<Json>& kural = {});
    bool _merkez_kural_duzenle(const QString& yon);
    bool _merkez_kural_tasi(const QString& yon, int adim);
    bool _merkez_kural_sil(const QString& yon);
    bool _merkez_kurallari_yaz(const QString& yon, const QList<Json>& kurallar, int secili = -1, const QString& eylem = {});

    // ---- General definitions table ----
    QHash<QString, QMap<QPair<QString, double>, int>> _genel_sayim_onb;
    QHash<QString, QMap<QString, int>> _diger_sayim_onb;
    void _genel_tazele(const QString& yon);
    QMap<QPair<QString, double>, int> _merkez_genel_sayim(const QString& yon);
    QMap<QString, int> _merkez_genel_diger_sayim(const QString& yon);
    void _genel_hucre_tiklandi(const QString& yon, int satir, int sutun);
    void _genel_menu(const QString& yon, const QPoint& nokta);
    bool genel_hucre_sec(const QString& yon, const QString& sinif, double oran, const QString& alan,
                         const std::optional<QString>& kod = std::nullopt);
    bool genel_diger_sec(const QString& yon, const QString& tur, const std::optional<QString>& kod = std::nullopt);
    std::tuple<HesapCiftleri, HesapCiftleri, HesapCiftleri, QString> _genel_hesap_kaynagi(const QString& yon, const QString& alan,
                                                                                          double oran);
    bool _genel_yaz(const QString& yon, const QString& sinif, double oran, const QString& alan, const QString& kod);

    // ---- Defining accounts from the ledger ----
    using KayitSonucu = std::optional<diyalog_fatura_kaydi::SeciciSonucu>;
    // A press on a ledger cell (KAYIT: the record; ÇIKAR: exclude or restore) and a double press
    // (the record with the column's leg and criterion).
    void _merkez_hucre_tik(const QString& yon, int satir, int sutun);
    void _merkez_hucre_cift_tik(const QString& yon, int satir, int sutun);
    // The record windows; the window's result, or −1 when none opened.
    int merkez_kayit_goster(const QString& yon, std::optional<int> satir = std::nullopt);
    int merkez_hucre_tanimla(const QString& yon, int satir, int sutun);
    int merkez_toplu_tanimla(const QString& yon);
    int _kayit_penceresi(const QString& yon, std::optional<int> satir, std::optional<int> sutun);
    // The criterion of a column code on the invoice (BELGE NO, KAYNAK, TÜR), or nothing.
    std::optional<Json> _hucre_kriteri(const QString& sutun_kodu, const Json& kayit) const;
    QString _kayit_cari_metni(const QString& yon, const Json& kayit);
    QString _kosul_ipucu(const QString& yon, const Json& kosul);
    // (scopes, criterion, counterparty count) of the marked invoices.
    std::tuple<QList<diyalog_fatura_kaydi::Kapsam>, std::optional<Json>, int> _toplu_kapsamlar(const QString& yon,
                                                                                                 const QList<Json>& satirlar);
    // (options, frequent, suggestions, suggestion heading) of a leg.
    std::tuple<HesapCiftleri, HesapCiftleri, HesapCiftleri, QString> _kayit_hesap_kaynagi(const QString& yon, const Json& kayit,
                                                                                          const QString& rol,
                                                                                          const std::optional<double>& oran);
    KayitSonucu _kayit_bacak_sec(const QString& yon, const Json& kayit, const QString& rol, const std::optional<double>& oran,
                                 const QString& kapsam, QWidget* pencere, const std::optional<Json>& kriter);
    KayitSonucu _toplu_bacak_sec(const QString& yon, const QList<Json>& satirlar, const QString& rol,
                                 const std::optional<double>& oran, const QString& kapsam, QWidget* pencere,
                                 const std::optional<Json>& kriter);
    KayitSonucu kayit_bacak_uygula(const QString& yon, const Json& kayit, const QString& rol, const std::optional<double>& oran,
                                   const QString& kapsam, const QString& kod, const QString& ad, bool kaldir = false,
                                   const std::optional<Json>& kriter = std::nullopt);
    KayitSonucu toplu_bacak_uygula(const QString& yon, const QList<Json>& satirlar, const QString& rol,
                                   const std::optional<double>& oran, const QString& kapsam, const QString& kod,
                                   const QString& ad, bool kaldir = false, const std::optional<Json>& kriter = std::nullopt);
    KayitSonucu kayit_kalan_uygula(const QString& yon, const Json& kayit, const QString& tur, const QString& kapsam,
                                   const std::optional<Json>& kriter = std::nullopt);
    KayitSonucu toplu_kalan_uygula(const QString& yon, const QList<Json>& kalanlilar, const QList<Json>& satirlar,
                                   const QString& tur, const QString& kapsam, const std::optional<Json>& kriter = std::nullopt);
    // ---- Write gates: the message, or nothing after a declined confirmation ----
    std::optional<QString> _bacak_yaz(const QString& yon, const QList<Json>& hedefler, const QString& rol,
                                      const std::optional<double>& oran, const QString& kapsam, const QString& kod,
                                      const QString& ad, bool kaldir, const std::optional<Json>& kriter);
    QString _kurala_yaz(const QString& yon, const QList<Json>& hedefler, const QStringList& kimlikler, const QString& rol,
                        const QString& kod, const QString& ad, const QString& kdv_turu, const std::optional<Json>& kriter,
                        const QString& kalan_turu = {});
    std::optional<QString> _kdv_yaz(const QString& yon, const QList<Json>& hedefler, const QStringList& kimlikler,
                                    const std::optional<double>& oran, const QString& kapsam, const QString& kod,
                                    const std::optional<Json>& kriter);
    QString _kalan_yaz(const QString& yon, const QList<Json>& hedefler, const QString& tur, const QString& kapsam,
                       const std::optional<Json>& kriter);
    void _tanim_sonrasi_tazele(const QString& mesaj);

    // ---- Sources view and the invoice download ----
    QHash<QString, QCheckBox*> kaynak_kutulari;  // source code → its box
    QHash<QString, QLabel*> kaynak_durumlari;    // source code → its status label
    QHash<QString, QLabel*> kaynak_sayaclari;    // direction → the card's ticked counter
    QLabel* kaynak_notu = nullptr;
    QLabel* kaynak_durum = nullptr;
    QRadioButton* kaynak_getir = nullptr;    // "Getir ve Listele"
    QRadioButton* kaynak_listele = nullptr;  // "Yalnız Listele"
    QPushButton* kaynak_hepsi = nullptr;
    QPushButton* kaynak_kaldir = nullptr;
    QPushButton* kaynak_vazgec = nullptr;
    QPushButton* kaynak_kaydet = nullptr;
    bool _kaynak_yukleniyor = false;
    QWidget* _demo_kaynaklar_kur();
    void _kaynaklari_tazele();
    // The saved selection of both directions (empty without a company or when unreadable).
    // The readers take the office pool read by the caller, when it has one (else they read it).
    QStringList _kaynak_secimi(const Json* havuz = nullptr) const;
    // The office integration pool (empty shape when unreadable).
    Json _en_havuzu() const;
    // The company's Velon company id (empty without a company or when unresolved).
    QString _velon_sid(const Json* havuz = nullptr) const;
    void _kaynak_sayaclarini_yaz();
    void _kaynak_secimi_degisti();
    void _kaynak_hepsini_isaretle();
    void _kaynak_kullanilmayanlari_kaldir();
    void _kaynaklari_kaydet();
    // The ticked codes in table order.
    QStringList _isaretli_kaynaklar() const;
    // Rewrites a ledger's source strip: the direction's sources with their last query, or the
    // imported lists.
    void _merkez_kaynak_seridi(const QString& yon);
    // A ledger's download request (fetch mode forced by the menu, else the saved one).
    void _merkez_velon_indir(const QString& yon, std::optional<bool> getir = std::nullopt);
    void _kaynaklara_git();
    // The job line of a download: started or ended by the main window, fed with the robot's
    // step lines and structured progress.
    void is_durumu(bool calisiyor, const QString& mesaj = {}, const QString& durum = QStringLiteral("eylem"));
    void is_adimi(const QString& mesaj);
    void is_ilerleme(const QVariantMap& veri);
    void _is_durdur_tiklandi();
    // The download was merged: the ledger comes to front with the counts on the note line.
    void velon_indirme_bitti(const QString& yon, const cekirdek::fatura_akis::VelonSonucu& sonuc);

    // ---- Ledger context menu and advanced rule flows ----
    void _merkez_menu(const QString& yon, const QPoint& nokta);
    // The menu of a listed row pressed at a column (−1: outside any), not opened; nullptr when
    // the row is not listed. The caller owns it.
    QMenu* merkez_satir_menusu(const QString& yon, int satir, int sutun);
    bool merkez_hucre_kurali(const QString& yon, int satir, int sutun);
    bool merkez_toplu_gelismis(const QString& yon);
    bool merkez_pencereyi_uygula(const QString& yon, diyalog_fatura_kural::FaturaKuralDiyalogu& pencere,
                                 const QList<Json>& kayitlar);
    bool _merkez_secili_kural_kaydet(const QString& yon);
    QString _merkez_secili_kimlik(const QString& yon) const;
    bool _merkez_elle_kaldir(const QString& yon);
    QList<qint64> _isaretli_excel_nolari(const QString& yon) const;
    int excel_faturalari_sil(const QString& yon, const QList<qint64>& nolar);
    // Moves one Excel invoice (pool number) to the other ledger.
    bool merkez_yon_tasi(const QString& yon, qint64 no);

Q_SIGNALS:
    void okuma_istendi(const QString& firma, const QString& yol);
    void kdv_tanim_istendi(const QString& firma);
    void degisti();
    void velon_fatura_indir_istendi(const QVariantMap& istek);
    void velon_durdur_istendi();
    void fatura_fis_istendi(const QVariantMap& istek);
    void velon_ogren_istendi(const QString& firma);
    void yevmiye_istendi(const QString& firma, const QString& yol);
    void bilgi(const QString& metin);

protected:
    void showEvent(QShowEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void _baslik_dugmeleri_tazele();
    // The header in one line (title, "…" menu) or whole (title, line, button groups).
    void _basligi_daralt(bool dar);
    // While the job line stands, the ledgers' upper rows may scroll (see `DefterUstu`).
    void _defter_ustleri_kaysin(bool kayabilir);
    // Folded while the rules page is in front, and while a ledger's upper part scrolls for want
    // of height; a ledger unfolds it again once its upper part would keep the header's room.
    void _basligi_olc();
    bool defter_dar_ = false;
    int baslik_kazanci_ = 0;  // the whole header's height when it last folded for a ledger
    bool olcum_bekliyor_ = false;
    void _baslik_menusu_ac();
    void _merkez_listeyi_doldur(Defter& d);
    Defter alis_, satis_;
    QString baglam_hatasi_;  // the context's failure sentence, written after the refresh
    bicim::SaranDugmeler* baslik_seridi_ = nullptr;
    QGridLayout* ust_izgara_ = nullptr;
    QList<QWidget*> baslik_gruplari_;
    QMenu* ogren_menu_ = nullptr;
};

} // namespace arayuz::sekme_fatura
