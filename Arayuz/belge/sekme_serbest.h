#pragma once
// The free-voucher tab of the company page: the company's loose documents (receipts, invoices,
// bank receipts, collection and payment receipts, expense lists) listed one row per VAT line,
// given their accounts and produced into one voucher per month.
//
// The tab never runs a reading or a production: both leave it as signals (`okuma_istendi`,
// `uretim_istendi`) and come back through `okuma_sonucu` and `sonucu_goster`. The list writes
// nothing; it is rebuilt from the core after every change.
//
// What needs no widget (cell texts, filter values and their order, the row filter, the button
// states) stands beside the tab as plain functions; the list is a model over the core's list
// lines, shown by a table view whose rows the filter only hides, so view row i is list row i.
#include "Altyapi/json_yazici.h"
#include "Arayuz/fatura/diyalog_fatura_kaydi.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/firma/firma.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <tuple>

class QButtonGroup;
class QFont;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QVBoxLayout;

namespace arayuz::parca_baslik_suzgec {
class SuzgecMenusu;
}

namespace arayuz::bicim {
class EtiketDar;
class IcerikBolucu;
class SaranDugmeler;
}

namespace arayuz::sekme_serbest {

namespace sa = cekirdek::serbest_akis;
using altyapi::Json;

inline const QString _HAZIR = QStringLiteral("✔ Hazır");
inline const QStringList _RESIM_UZANTILARI{QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                           QStringLiteral(".webp"), QStringLiteral(".gif")};

inline const QString _DOSYA_SUZGECI = QStringLiteral(
    "Belgeler (*.png *.jpg *.jpeg *.webp *.gif *.pdf *.xlsx *.xls *.zip *.rar *.7z);;Görseller (*.png *.jpg *.jpeg *.webp *.gif);;"
    "PDF (*.pdf);;Excel listesi (*.xlsx *.xls)");
inline const QString _EXCEL_SUZGECI = QStringLiteral("Excel listesi (*.xlsx *.xls);;Arşiv (*.zip *.rar *.7z)");

// Columns of the list.
enum Sutun {
    S_ISARET = 0, S_TARIH, S_TUR, S_BELGE_NO, S_SATICI, S_ORAN, S_MATRAH, S_KDV, S_TOPLAM,
    S_HESAP, S_KDV_HESAP, S_KARSI, S_DURUM, SUTUN_SAYISI
};
struct SutunTanimi {
    QString baslik;
    int genislik;
};
const QList<SutunTanimi>& _SUTUNLAR();
// Type names by the record's `tur`; any other type shows "Diğer".
QString _tur_adi(const QString& tur);
struct Cip {
    QString anahtar, metin;
};
const QList<Cip>& _CIPLER();

// A row's key: (document number, line key).
using Anahtar = QPair<int, QString>;
// Column → values let through; a column without an entry is not filtered.
using BaslikSuzgeci = QMap<int, QSet<QString>>;

// ---- Plain functions ----

// Background of a value in an account column's filter: "?" orange, "—" none, a code green.
std::optional<QColor> _hesap_zemini(const QString& deger);
// "Kaynak: %s"; empty for an empty source.
QString _kaynak_cumlesi(const QString& kaynak);
// The first ten characters of a stored date as DD.MM.YYYY; empty when not a valid date.
QString _tr_tarih(const QString& iso);
// DD.MM.YYYY, DD/MM/YYYY, DD-MM-YYYY or YYYY-MM-DD (one-digit day and month allowed) as
// YYYY-MM-DD; empty when none fits.
QString _iso_tarih(const QString& metin);
// "—" without a rate, else "%" and the engine's rate text ("%20", "%1,5").
QString _oran_metni(std::optional<double> oran);
// The smallest leg for naming a leg in titles and messages: role, rate or all rates
// (`hepsi`), no document count.
sa::Bacak _BacakGorunumu(const QString& rol, std::optional<double> oran, bool hepsi = false);
// The search key of a text (the banking folding).
QString bicim_arama(const QString& metin);

// The text of a list cell, and the value the column's filter compares.
QString hucre_metni(const sa::ListeSatiri& s, int sutun);
QString suzgec_degeri(const sa::ListeSatiri& s, int sutun);
// The folded text the search looks in.
QString arama_metni(const sa::ListeSatiri& s);
// Whether the row is shown under the header filters, the chip key and the search key.
bool _satir_uyar(const sa::ListeSatiri& s, const BaslikSuzgeci& suzgec, const QString& cip, const QString& arama);
// The values of a column's filter menu in the menu's order.
QStringList deger_sirasi(int sutun, QStringList degerler);
// A faulty value of the column ("?" of the account and rate columns, every state but ready).
bool hatali_deger(int sutun, const QString& deger);
// Whether the column's menu has faulty values at all.
bool hatali_sutun(int sutun);
// Background of a value in the column's menu; none where the column is not coloured.
std::optional<QColor> menu_rengi(int sutun, const QString& deger);
// "%d belge · %d satır   Matrah %s · KDV %s · Toplam %s TL" over the shown rows; empty for an
// empty list.
QString toplam_metni(const QList<sa::ListeSatiri>& satirlar, const QList<bool>& gorunur);

// What the button refresh reads.
struct DugmeGirdisi {
    QList<sa::ListeSatiri> satirlar;
    int isaretli = 0;      // marked rows
    int hedef_belge = 0;   // target documents of a deletion
    bool plan = false;     // the company has a chart
    int gecmis = 0;        // history entries
    bool bekleyen = false; // a produced voucher waits to be archived
    bool canli = false;    // the tab holds a live production result
    int aktif = 0;         // active records of the pool
    int bos = 0;           // active records with a gross of 0,00 or less
    int taslak = 0;        // read records waiting beside the pool as drafts
    bool taslak_bozuk = false;  // their file was found damaged: the user decides on what was read
    QString taslak_nedeni{};    // why they wait (another program's hold, the pool's refusal)
};
struct DugmeDurumlari {
    bool uret_etkin = false, uret_birincil = false, ekle_birincil = false;
    QString tanimla_metni;
    bool tanimla_etkin = false;
    bool kaldir_gorunur = false;
    QString sil_metni;
    bool sil_etkin = false;
    bool bos_gorunur = false;
    QString bos_metni;
    QString gecmis_metni;
    bool gecmise_al_etkin = false;
    bool yeni_etkin = false;
    QString hazir_metni;
};
DugmeDurumlari _dugme_durumu(const DugmeGirdisi& g);

// ---- Account picker sources ----

using Hesap = sa::Hesap;
// What the picker is opened with for a role: (ordered options, frequent accounts,
// suggestions, suggestion heading).
struct HesapKaynagi {
    QList<Hesap> secenekler, sik, oneriler;
    QString baslik;
};
// The picker's lists for role "matrah", "kdv" or "karsi", the rate key (a rate, "*", 0, or
// null) and the direction, from the selectable accounts, the VAT-matrix cells, the frequent
// accounts and the general definitions: suggestions in order, each code once, at most 14.
HesapKaynagi hesap_kaynagi_kur(const QList<Hesap>& secenekler, const QString& rol, const Json& oran, const QString& yon,
                               const QList<Json>& hucreler, const QList<Hesap>& sik,
                               const cekirdek::serbest_tanim::GenelTanimlar& genel);
// The picker's answer: an account, or the "Kararı Kaldır" decision.
struct HesapSecimi {
    Hesap hesap;
    bool kaldir = false;
};

// ---- Definitions page ----

// (direction, short rate key) → document lines of the work area; rows that cannot be split
// are skipped, a line whose VAT is not split counts as 0 %, an unreadable rate under "".
QMap<QPair<QString, QString>, int> _satir_sayimi(const QList<sa::ListeSatiri>& satirlar);
// The distinct readable rates of the split lines, ascending.
QList<double> _gorulen_oranlar(const QList<sa::ListeSatiri>& satirlar);

// ---- Accounting record ----

// The scope keys of the accounting record: this document (a manual choice), the sellers'
// special definitions, the general definitions, and the removal of a manual choice.
inline const QString _K_BELGE = QStringLiteral("belge");
inline const QString _K_SATICI = QStringLiteral("satici");
inline const QString _K_GENEL = QStringLiteral("genel");
inline const QString _K_KALDIR = QStringLiteral("kaldir");

namespace dfk = diyalog_fatura_kaydi;
// The scopes offered over these rows, in order: this document (or the marked ones), the
// sellers' special definitions (only when a document has a seller), the general definitions.
QList<dfk::Kapsam> _kapsamlar(const QList<sa::ListeSatiri>& satirlar);
// The tooltip of a leg of the record by its role.
QString _kayit_ipucu(const dfk::KayitBacagi& b);
// The free-voucher name of a window leg ("Matrah %20", " · %d belge" in bulk).
QString _bacak_adi(const dfk::KayitBacagi& b);
// The window's legs from the core's.
QList<dfk::KayitBacagi> _pencere_bacaklari(const QList<sa::KayitBacagi>& l);
// The definition rate key of a list row: a line not split and a document that cannot be
// split count as 0.
cekirdek::serbest_tanim::OranAnahtari _satir_orani(const sa::ListeSatiri& s);
// (title, summary line) of the record over the rows.
QPair<QString, QString> _kayit_basligi(const QList<sa::ListeSatiri>& satirlar);

// ---- The list model ----

// The list lines with the marks. Texts, colours, fading, tooltips and the tick come through
// the model's roles; the row key sits under the user role of the tick cell. A tick by the user
// changes the marks (and announces it) unless the filling flag is set.
class SerbestListeModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SerbestListeModeli(QObject* ust = nullptr);

    // Replaces every row in one reset; marks are cut to the keys of the new rows.
    void doldur(const QList<sa::ListeSatiri>& satirlar);
    const QList<sa::ListeSatiri>& satirlar() const { return satirlar_; }
    const sa::ListeSatiri& satir(int i) const { return satirlar_.at(i); }
    static Anahtar anahtar(const sa::ListeSatiri& s) { return {s.no, s.anahtar}; }

    QSet<Anahtar> isaretler;
    bool dolduruluyor = false;
    // Every tick written from the marks (the filling flag held meanwhile).
    void isaretleri_yaz();

    int rowCount(const QModelIndex& ust = {}) const override;
    int columnCount(const QModelIndex& ust = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool setData(const QModelIndex& i, const QVariant& deger, int rol = Qt::EditRole) override;

    // Head texts: filtered columns end in " ▼" and are bold.
    QSet<int> suzgecli;

Q_SIGNALS:
    void isaret_degisti();

private:
    QList<sa::ListeSatiri> satirlar_;
};

// ---- The tab ----

class SekmeSerbest : public QWidget {
    Q_OBJECT
public:
    explicit SekmeSerbest(QWidget* ust = nullptr);

    // Entry points of the company page.
    void goster(const cekirdek::firma::Firma& f);
    void goster(const std::optional<cekirdek::firma::Firma>& f);
    void sonucu_goster(const QVariant& S);
    void okuma_sonucu(const QVariant& S);
    void belge_birakildi(const QStringList& yollar);

    std::optional<cekirdek::firma::Firma> firma;
    std::optional<sa::SerbestSonucu> sonuc;  // the live production result
    QVariant son_sonuc, son_okuma;           // what the entry points were last handed
    QStringList birakilan;

    // ---- Inside, open for tests ----
    QLabel* uyari;
    QTabWidget* ic_sekmeler;
    QWidget* sayfa_belgeler;
    QWidget* sayfa_tanimlar;
    QLabel* durum;
    bicim::SaranDugmeler* alt_serit;
    bicim::SaranDugmeler* ust_serit;     // add, search, delete
    bicim::SaranDugmeler* suzgec_serit;  // chips and the marking buttons
    QPushButton *dugme_uret, *dugme_yeni, *dugme_gecmise_al, *dugme_gecmis;
    QPushButton *dugme_ekle, *dugme_excel, *dugme_sil, *dugme_bos_sil;
    QLineEdit* arama;
    QButtonGroup* cipler;
    QPushButton *dugme_suzgec_temizle, *dugme_gorunenler, *dugme_isaret_kaldir, *dugme_tanimla;
    QTableView* tablo;
    SerbestListeModeli* model;
    bicim::EtiketDar* toplam_etiketi;
    QLabel* hazir_etiketi;
    BaslikSuzgeci baslik_suzgec;
    bool tanimlar_kirli = true;

    // Refill from the pool (`_tabloyu_doldur`) and the filter pass.
    void _tabloyu_doldur();
    // The rows above the list, placed again when their buttons changed.
    void _seritleri_diz();
    QString ust_imza_, suzgec_imza_;
    void _suzgeci_uygula();
    void _basliklari_yaz();
    // The totals' least width: their whole line while the row leaves the sentence beside them
    // room for a few words; they wrap only below that.
    void _toplam_genisligi();
    void resizeEvent(QResizeEvent* olay) override;
    void _dugmeleri_tazele();
    void _kurtarilanlari_kaydet();
    QString _cip() const;
    bool gorunur_mu(int satir) const;

    // Header filters. The value menu is the shared column filter menu, built unopened (a child
    // of the tab, deleted when it closes); nothing for the tick column or an empty list.
    parca_baslik_suzgec::SuzgecMenusu* baslik_menusu(int sutun);
    void baslik_suzgec_uygula(int sutun, const std::optional<QSet<QString>>& degerler);
    void suzgecleri_temizle();
    void _baslik_tiklandi(int sutun);

    // Marks and targets.
    QMenu* isaret_menusu();
    void isaret_uygula(const QString& kip);
    QList<Anahtar> isaretli_hedefler() const;
    QList<sa::ListeSatiri> _secili_satirlar() const;
    QList<int> _hedef_belgeler() const;

    // ---- Definitions page ----
    bicim::IcerikBolucu* bolucu;
    QTableWidget* tablo_genel;
    QLabel* genel_durum;
    QTableWidget* tablo_ozel;
    QLabel* ozel_durum;
    QPushButton *dugme_ozel_ekle, *dugme_ozel_duzenle, *dugme_yukari, *dugme_asagi, *dugme_ozel_sil;
    // One entry per general table row: {yon, baslik: true} or {yon, satir: the row record}.
    QList<Json> genel_gorunum;
    QList<Json> ozel_liste;
    int turuncu = 0;  // orange general cells of the last rebuild

    void tanimlar_tazele();
    void _genel_tazele();
    // The steps of `_genel_tazele`.
    QList<Json> _genel_gorunum(const QMap<QPair<QString, QString>, int>& sayim) const;
    void _genel_yon_satiri(int r, const QString& yon, int yon_toplami, const QFont& kalin9);
    void _genel_oran_satiri(int r, const QString& yon, const Json& s, const QMap<QPair<QString, QString>, int>& sayim,
                            int yon_toplami, bool yildiz_matrah, const QFont& kalin9);
    void _genel_durumu_yaz(bool plan);
    void _ozel_tazele();
    void _ozel_dugmeleri_tazele();
    bool genel_hucre_sec(const QString& yon, const Json& oran, const QString& alan, const std::optional<QString>& kod = std::nullopt);
    void _genel_cift_tik(int satir, int sutun);
    QMenu* _genel_baglam_menusu(int satir, int sutun);
    void ozel_tanim_ac(const std::optional<Json>& kural = std::nullopt, const std::optional<Json>& kayit = std::nullopt,
                       int indeks = -1);
    bool ozel_tanim_ekle(const Json& kural);
    bool ozel_tanim_yaz(const QList<Json>& liste, int secili, const QString& eylem = {});
    bool ozel_tanim_sil();
    void _ozel_tasi(int yon);
    // After a definition was written: the records are resolved again (`durumlari_tazele`) and
    // the page says `mesaj`. While another program holds the pool the resolving waits on a
    // worker, never on the window's thread: the page says the pool is held and that the list
    // is not resolved yet, then `mesaj` once it was (or why it was not).
    void _tanim_sonrasi(const QString& mesaj);
    void _cozumu_bitir(const QString& mesaj, const QString& neden);
    // The worker resolving the list beside a held pool; null when none runs.
    QObject* cozum_yurutucu = nullptr;
    // A definition change that came while the worker ran: resolved again when it ends.
    std::optional<QString> cozum_bekleyen;
    // ---- Work cycle ----
    // The file chooser (title, filter) → paths; tests put their own in.
    std::function<QStringList(QWidget*, const QString&, const QString&)> dosya_secici;
    void _belge_ekle(bool excel);
    bool _uretim_sorusu();
    void _yeni_sayfa(const QString& mesaj);
    void _yeni_baslat();
    void _kayitlari_sil(const QList<int>& nolar);
    void _gecmise_tiklandi();
    // "Geçmiş": the history window; after a restore the list is refilled and `degisti` emitted.
    void _gecmis_tiklandi();
    bool _plan_engeli();
    int _secili_ozel() const;
    QList<Json> _aktif_kayitlar() const;

    // Account picker: the cached selectable accounts (per company and chart load time), the
    // lists of a role, the picker itself (nothing when cancelled or without accounts), and the
    // source the special definition window takes (expense documents).
    QList<Hesap> _secenekler();
    HesapKaynagi _hesap_kaynagi(const QString& rol, const Json& oran, const QString& yon = QStringLiteral("gider"));
    std::optional<HesapSecimi> _hesap_sec(const QString& etiket, const QString& rol, const Json& oran, const QString& yon,
                                          QWidget* ust = nullptr, bool kaldirilabilir = false);
    std::tuple<QList<Hesap>, QList<Hesap>, QList<Hesap>> _tanim_hesap_kaynagi(const QString& rol, const Json& oran);

    // ---- Accounting record and account assignment ----
    // "İşaretlileri Tanımla…": the combined record of the marked rows, else of the highlighted
    // visible ones.
    void toplu_tanimla();
    // The record of list row `satir`'s document with the leg of role `rol` focused.
    void kayit_goster(int satir, const QString& rol);
    void _kayit_penceresi(const QList<sa::ListeSatiri>& satirlar, const QString& odak_rol = {},
                          const Json& odak_oran = Json());
    // The record window's picker: nothing when cancelled, else the write's result.
    std::optional<dfk::SeciciSonucu> _kayit_sec(const QList<Anahtar>& hedefler, const QString& rol, const Json& oran,
                                                const QString& kapsam, QWidget* pencere);
    // The single write entry of an account for a leg (`oran`: a rate, "*" or null) over the
    // window's row keys; returns the rebuilt legs, the problems, the message and success.
    dfk::SeciciSonucu tanim_uygula(const QList<Anahtar>& hedefler, const QString& rol, const Json& oran,
                                   const QString& kapsam, const QString& kod, const QString& ad = {});
    // Whether a shared VAT-matrix cell holding another account may be replaced.
    bool _kdv_ustune_yaz_mi(const QString& yon, const Json& oran, const QString& kod);
    void _cift_tik(const QModelIndex& i);
    void _belgeyi_duzelt(int satir);
    // The context menu of the row under `nokta` (viewport coordinates), not shown; nothing
    // outside the rows or without a company.
    QMenu* _menu(const QPoint& nokta);
    // Runs `is` over the documents `nolar` of the company; its count, after the table is filled
    // again and the change announced; nothing (the reason in the status line) when it failed.
    std::optional<int> _belgelere_uygula(const QList<int>& nolar, const std::function<int()>& is);
    void _yon_ata(const QList<int>& nolar, const QString& yon);
    void _hesaplari_kaldir(const QList<int>& nolar);

Q_SIGNALS:
    void okuma_istendi(const QString& firma, const QStringList& yollar);
    void uretim_istendi(const QString& firma);
    void bilgi(const QString& metin);
    void degisti();

private:
    void _kur();
    // The parts `_kur` builds, in its order.
    void _belge_seridini_kur(QVBoxLayout* belge_dikey);
    void _suzgec_seridini_kur(QVBoxLayout* belge_dikey);
    void _liste_tablosunu_kur(QVBoxLayout* belge_dikey);
    void _tanim_sayfasini_ekle();
    void _alt_seridi_kur(QVBoxLayout* dikey);
    void _liste_baglantilari_kur();
    void _birincil_yap(QPushButton* d, bool birincil);
    QString onceki_firma_;
    std::optional<QList<Hesap>> secenekler_;
    QPair<QString, QDateTime> secenek_anahtari_;
    bool arama_susuyor_ = false;
};

} // namespace arayuz::sekme_serbest
