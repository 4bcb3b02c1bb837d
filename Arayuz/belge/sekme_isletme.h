#pragma once
// The two tabs of a business-ledger company: "Z RAPORU GİRİŞİ" (Z reports into Velon's
// quick-voucher CSV) and "GİDERLER" (expense documents), over the frame they share.
//
// The frame `_IsletmeSekmesi` gives both their header, the learning strip shown while the robot
// reads the company's vouchers in Velon, the learning offer asked before documents are added,
// the three learning buttons, learning from dump files, the learned-items window, the tool
// strip with the note line and the inner tabs, the "GEÇMİŞ" tab, and the bottom strip with the
// Velon transfer button, its note and the result line. The tabs start no job: they emit signals that the company page
// relays to the main window.
//
// The Z input tab works on the company's Z record pool and writes its CSV at once on the GUI
// thread. Its state rule (`z_durumu`) is a plain function tested without a window; its records
// table is a view over `ZGirisModeli`.
//
// The expenses tab works on the company's expense pool the same way: documents are read by the
// main window's job, the tab lists the records with the entry pattern each takes from the
// vouchers learned from Velon (`GiderKayitModeli`), produces the CSV itself and shows its lines
// for cell edits (`GiderSatirModeli`); an edit is stored on the record and the CSV is produced
// again on the next turn of the event loop. Its state rule is `gider_durumu`.
#include "Altyapi/json_yazici.h"
#include "Arayuz/belge/kayit_tablosu.h"
#include "Cekirdek/belge/isletme_gider.h"
#include "Cekirdek/belge/isletme_ogren.h"
#include "Cekirdek/belge/isletme_z.h"
#include "Cekirdek/firma/firma.h"

#include <QAbstractTableModel>
#include <QFrame>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <variant>

class QLabel;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTimer;
class QVBoxLayout;

namespace arayuz::bicim {
class EtiketDar;
class SaranDugmeler;
class UstKaydirma;
}
namespace arayuz::parca_gecmis {
class GecmisSekmesi;
}

namespace arayuz::sekme_isletme {

using altyapi::Json;

inline const QString GORSEL_UZANTILARI =
    QStringLiteral("Görseller ve arşivler (*.png *.jpg *.jpeg *.webp *.gif *.zip *.rar *.7z)");
inline constexpr int K_HAZIR = 0, K_TARIH = 1, K_ZNO = 2, K_TUR = 3, K_ORAN = 4, K_BRUT = 5, K_KDV = 6, K_KART = 7;

// The file choosers of the tabs, replaceable by tests: (parent, title, start folder, filter)
// → the chosen paths.
using DosyaSecici = std::function<QStringList(QWidget*, const QString&, const QString&, const QString&)>;
DosyaSecici& dosya_secici();
// The paths chosen through `dosya_secici`, or through the system's chooser while none is set.
QStringList dosyalari_sec(QWidget* ust, const QString& baslik, const QString& klasor, const QString& suzgec);

// Pieces both tabs build their layout from: a button with an optional tooltip and object name;
// an inner-tab page (top margin 6 px) and its layout; a word-wrapped plain-text label that
// never widens the window.
QPushButton* _dugme(const QString& yazi, const QString& ipucu, QWidget* ust, const QString& ad = {});
QWidget* _sayfa(QVBoxLayout*& y);
QLabel* _sarili(const QString& ad, QWidget* ust);
// A list of whole rows: no row numbers, no sorting, alternating rows, extended row selection;
// cells edited by double click or the edit key when `duzenlenir`, else never.
void _satir_listesi(QTableView* t, bool duzenlenir = false);

// The learning strip: a frame whose `text()` is its step line.
class OgrenmeSeridi : public QFrame {
    Q_OBJECT
public:
    explicit OgrenmeSeridi(QWidget* ust = nullptr);
    QLabel* baslik;
    bicim::EtiketDar* adim;
    QProgressBar* mesgul;
    QPushButton* dugme_devam;
    QString text() const;
};

class _IsletmeSekmesi : public QWidget {
    Q_OBJECT
public:
    _IsletmeSekmesi(const QString& ad, const QString& baslik, const QString& aciklama, const QString& aciklama_kisa,
                    QWidget* ust = nullptr);

    // Companies whose learning from Velon runs; only the company page changes it.
    static QSet<QString>& _OGRENEN();

    const QString BASLIK, ACIKLAMA, ACIKLAMA_KISA;
    std::optional<cekirdek::firma::Firma> firma;
    QVBoxLayout* kok;
    OgrenmeSeridi* ogrenme_seridi;
    QPushButton* dugme_velon_ogren = nullptr;
    QPushButton* dugme_dosyadan = nullptr;
    QPushButton* dugme_ogrenilen = nullptr;
    QPushButton* dugme_velon = nullptr;
    // Built by the tab through `_ust_kur` and `_gecmis_ve_sonuc_kur`.
    bicim::SaranDugmeler* arac_seridi = nullptr;
    QLabel* not_etiketi = nullptr;
    // The header, learning strip, tool strip and note line, scrolling on a short tab.
    bicim::UstKaydirma* ust_alan = nullptr;
    QTabWidget* sayfalar = nullptr;
    parca_gecmis::GecmisSekmesi* gecmis = nullptr;
    QPushButton *dugme_indir = nullptr, *dugme_klasor = nullptr, *dugme_csv_sil = nullptr;
    QLabel* sonuc_etiketi = nullptr;
    // The step that opens the tab's document picker, stored when the user chose to learn first.
    std::optional<QPair<QString, std::function<void()>>> bekleyen;
    int sonrasi = 0;  // end-of-learning refreshes so far
    QString bitti;    // company key of the last learning end handed over

    QString anahtar() const { return firma ? firma->ad : QString(); }

    virtual void goster(const cekirdek::firma::Firma& f);
    void ogrenme_seridini_tazele(const QString& adim = {});
    virtual void _ogrenme_sonrasi(const QString& mesaj = {});
    void ogrenme_bitti_sonrasi(const QString& ad);
    void beklemeden_devam();
    bool ogrenme_onerilir_mi() const;
    bool _ogrenme_kapisi(std::function<void()> eylem);
    QList<QPushButton*> _ogrenme_dugmeleri();
    std::optional<cekirdek::isletme_ogren::OgrenmeSonucu> dosyadan_ogren(const QStringList& yollar,
                                                                        const QString& islem = {});
    void dosyadan_ogren_sec();
    void ogrenilenler_penceresi();
    QPushButton* _aktar_dugmesi();
    void _velon_dugmesini_ayarla(bool aktif_is);
    QString _aktarim_notu() const;
    // The path of the tab's current CSV result; empty without one.
    virtual QString _sonuc_yolu() const { return {}; }
    // Whether the current CSV result's file is on disk.
    bool _csv_duruyor() const;
    // The current CSV into the Downloads folder (the box "Kaydedilemedi" on failure), the
    // balloon anchored on `capa`; its folder in the file manager.
    void _csv_indir(QPushButton* capa);
    void _csv_klasoru();
    // Runs `arsivle`, which touches the CSV's time, and carries the CSV's transfer-log entry
    // over to the file as it is afterwards, so a sent CSV still reads as sent.
    void _imzayi_tasiyarak(const QString& csv_yolu, const std::function<void()>& arsivle) const;
    // Archives the current CSV result with `kaydet`, its transfer-log entry carried over. When
    // the CSV or its records changed since the production, `yeniden_uret` produces it again
    // (false: it could not) and `kaydet` runs once more. A failure shows its sentence. Whether
    // the archive went through.
    bool _gecmise_kaydet(const std::function<void()>& kaydet, const std::function<bool()>& yeniden_uret);
    // The tool strip (the tab's buttons `arac`, then the learning buttons), the note line and
    // the inner tabs, in that order under the header.
    void _ust_kur(QList<QWidget*> arac);
    // The "GEÇMİŞ" inner tab of the archive module `modul` (a restore reaches
    // `_gecmisten_dondu`), then the bottom strip (download, folder, CSV deletion, transfer) and
    // the result line. The deletion button is the tab's to connect.
    void _gecmis_ve_sonuc_kur(const QString& modul, const QString& ipucu);
    virtual void _gecmisten_dondu(const QString&) {}
    // A failure: its sentence to the status bar and, marked, on the note line.
    void _hata_goster(const QString& cumle);
    // A message set above what the note line says (nothing when it is empty).
    void _notun_ustune(const QString& mesaj);

    // The settings key of the offer's do-not-ask flag.
    static QString onerme_anahtari(const QString& firma);

Q_SIGNALS:
    void bilgi(const QString& metin);
    void degisti();
    void ogrenme_baslat_istendi(const QString& firma);
    void aktar_istendi(const QString& firma, const QString& csv_yolu);

private:
    std::optional<cekirdek::isletme_ogren::OgrenmeSonucu> _dosyadan_ogren(const QStringList& yollar,
                                                                         const QString& islem, bool tekrar);
};

// ---- What both state rules share ----

// The texts of the record buttons: "Kaydı Sil" with the selection count, "Tümünü Tikle" /
// "Tikleri Kaldır" and "Tüm Kayıtları Sil" with the record count; every record ticked.
struct KayitDugmeMetinleri {
    bool hepsi_tikli = false;
    QString kayit_sil, tumu_tikle, tumunu_sil;
};
KayitDugmeMetinleri kayit_dugme_metinleri(int kayit, int hazir, int secili);
QString kayit_sil_metni(int secili);
// The end of a result line: the transfer note, else the next step (records in the work area)
// or where the records went; and the result line while there is no CSV.
QString sonuc_sonu(const QString& aktarim_notu, int kayit);
inline const QString CSV_YOK =
    QStringLiteral("Henüz CSV yok — hazır kayıtlardan 'Hızlı Fiş CSV'si Üret', sonra 'Velon'ya Aktar'.");

// ---- Z input: state rule ----

struct ZGirdi {
    QString alt_tur, kod;    // effective definition
    QString ogrenme;         // learning status line
    int kayit = 0, hazir = 0, bos = 0, secili = 0;
    bool sonuc = false;      // a result is held
    bool dosya = false;      // its file exists
    bool kayittan = false;
    int satir = 0;
    double brut = 0, kdv = 0, kredili = 0;
    QString aktarim_notu;
    bool tanim_tam() const { return !alt_tur.isEmpty() && !kod.isEmpty(); }
};

struct ZDurum {
    QString durum_satiri, sonuc_satiri;
    bool uret = false, gecmise = false, kayit_dugmeleri = false, bos_sil = false, yeni = false, dosya = false,
         ogrenilen = false, velon_birincil = false, hepsi_tikli = false;
    QString kayit_sil, tumu_tikle, tumunu_sil, bos_sil_metni;
};

ZDurum z_durumu(const ZGirdi& g);

// ---- Z input: records model ----

// A row of `ZGirisModeli`.
struct ZGirisSatiri {
    int no = 0;
    bool onayli = false;
    QString tarih, zno, tur, oran;
    bool kirilimsiz = false;
    double brut = 0, kdv = 0, kart = 0;
};

// The active records in pool order and a TOTAL row; the HAZIR tick through the check-state
// role, colours through the foreground role. A tick is announced by `tik_istendi`, never
// applied to the model.
class ZGirisModeli : public kayit_tablosu::SatirliKayitTablosu<ZGirisSatiri> {
    Q_OBJECT
public:
    explicit ZGirisModeli(QObject* ust = nullptr);
    void doldur(const QList<Json>& kayitlar);
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;

private:
    bool tiklendi(int satir, bool hazir) override;
    double brut_ = 0, kdv_ = 0, kart_ = 0;
    int hazir_ = 0;
};

// The CSV lines of a result: plain texts as written, one column per head (the Z input tab's
// eight columns unless other heads are given).
class CsvSatirModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    static const QStringList& SUTUNLAR();
    explicit CsvSatirModeli(QObject* ust = nullptr) : QAbstractTableModel(ust), basliklar_(SUTUNLAR()) {}
    void doldur(const QList<cekirdek::isletme_z::CsvSatiri>& satirlar);
    void doldur(const QList<cekirdek::isletme_z::CsvSatiri>& satirlar, const QStringList& basliklar);
    const QStringList& basliklar() const { return basliklar_; }
    int rowCount(const QModelIndex& ust = {}) const override;
    int columnCount(const QModelIndex& ust = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol = Qt::DisplayRole) const override;

protected:
    QList<cekirdek::isletme_z::CsvSatiri> satirlar_;
    QStringList basliklar_;
};

// ---- Z input tab ----

class SekmeZGirisi : public _IsletmeSekmesi {
    Q_OBJECT
public:
    explicit SekmeZGirisi(QWidget* ust = nullptr);

    void goster(const cekirdek::firma::Firma& f) override;
    void foto_birakildi(const QStringList& yollar);
    // A `ZOkumaSonucu` in a QVariant.
    void z_okuma_sonucu(const QVariant& S);
    void onay_ac(const QList<int>& nolar);
    void _ogrenme_sonrasi(const QString& mesaj = {}) override;
    QString _sonuc_yolu() const override { return sonuc ? sonuc->yol : QString(); }

    std::optional<cekirdek::isletme_z::HizliFisSonucu> sonuc;
    QVariant son_okuma;
    bool _kayit_doldurma = false;
    bool _hepsi_tikli = false;

    QPushButton *dugme_tanim, *dugme_foto, *dugme_uret, *dugme_gecmise, *dugme_yeni;
    QPushButton *dugme_isaretli, *dugme_sorunsuz, *dugme_tumu_tikle, *dugme_kayit_sil, *dugme_hepsini_sil, *dugme_bos_sil;
    QLabel* dip_seridi;
    QLabel* dip_seridi_ozet;
    ZGirisModeli* model;
    QTableView* tablo;
    QLabel* satir_notu;
    CsvSatirModeli* satir_modeli;
    QTableView* tablo_satirlar;
    QLabel* ozet_notu;
    QTableWidget* tablo_kdv;
    QTableWidget* tablo_tahsilat;
    QLabel* kredili_etiketi;

    void _kayitlari_doldur();
    void _dip_seridini_yaz();
    void _durumu_kur();
    ZGirdi _girdiler() const;
    void _hazir_degisti(int no, bool hazir);
    void _tazele();
    void _foto_ekle();
    void _foto_sec();
    void _isaretlileri_ac();
    void _satira_cift_tik(const QModelIndex& i);
    void _sorunsuzlari_hazirla();
    void _tumunu_tikle();
    QList<int> _secili_nolar() const;
    void _sil_etiketi();
    void _secilenleri_sil();
    void _bos_kayitlari_sil();
    void _nolari_sil(const QList<int>& nolar, bool bos);
    void _hepsini_sil();

    // The CSV half.
    void _uret();
    void _satirlari_doldur();
    void _ozeti_doldur();
    void _indir();
    void _klasor_ac();
    void _csv_sil();
    void _yeni_rapor();
    void _gecmise_al();
    void _gecmisten_dondu(const QString& kayit_id) override;
    void tanimi_ac();

Q_SIGNALS:
    void okuma_istendi(const QString& firma, const QStringList& yollar);
};

// ---- Expenses tab: plain rules ----

// What the expense correction window's form holds, as typed.
struct GiderDuzeltmeGirdisi {
    QString tarih, belge_no, satici, vkn, toplam, kirilim;
};
// The fields the correction window stores on the record: the date read in the invoice list's
// date forms (else empty), the trimmed number and seller, the tax number's digits, the total
// and the breakdown "20=150,00; 10=5,00" (a pair holds rate and VAT only), both read as typed
// amounts (altyapi::yazilan_tutar). An empty total is 0 and an empty breakdown none. A total
// that does not read or is negative, and any non-empty part of the breakdown that is not a rate,
// "=" and an amount ("KDV satırı anlaşılamadı: 20=2x …"), refuse the save with the sentence:
// nothing typed is dropped or stored as another amount. `alan`, when given, names the field
// refused ("toplam", "kirilim", "tarih"), else is cleared.
std::variant<Json, QString> gider_duzeltme_alanlari(const GiderDuzeltmeGirdisi& g, QString* alan = nullptr);

// A text typed into a cell of the CSV lines: the value to store, or the refusal sentence. A
// ";" or a line break would split Velon's row and is refused; the amount columns take only an
// amount, stored in the CSV's own form ("1234,56"); an empty amount stays empty.
struct CsvHucreDenetimi {
    QString deger;
    QString red;
};
CsvHucreDenetimi csv_hucre_denetimi(const QString& baslik, const QString& metin);
// The CSV's amount columns.
const QStringList& CSV_TUTAR_SUTUNLARI();

// What the expenses tab's state refresh reads, and what it sets.
struct GiderGirdi {
    int kayit = 0, hazir = 0, secili = 0;
    QString ogrenme{};              // the one-line learning summary, empty when nothing is learned
    bool gider_ogrenildi = false; // any expense voucher learned
    bool dosya = false;           // the current result's CSV exists
    int satir = 0, denetim = 0;   // its lines and internal check findings
    double net = 0, kdv = 0, brut = 0;
    QString aktarim_notu{};         // the frame's transfer note of that CSV
    int taslak = 0;                 // read records waiting beside the pool as drafts
    bool taslak_bozuk = false;      // their file was found damaged: the user decides on what was read
    QString taslak_nedeni{};        // why they wait (another program's hold, the pool's refusal)
};
struct GiderDurum {
    QString not_satiri, sonuc_satiri;
    bool uret = false, kayit_dugmeleri = false, ogrenilen = false, hepsi_tikli = false, dosya = false,
         velon_birincil = false;
    QString hepsini_sil_metni, tikle_metni, sil_metni;
};
GiderDurum gider_durumu(const GiderGirdi& g);

// ---- Expenses tab: records model ----

inline constexpr int G_HAZIR = 0, G_TARIH = 1, G_BELGE = 2, G_SATICI = 3, G_TOPLAM = 4, G_KDV = 5, G_KALIP = 6,
                     G_DURUM = 7;

// A row of `GiderKayitModeli`.
struct GiderKayitSatiri {
    int no = 0;
    bool hazir = false;
    QString tarih, belge_no, satici, kalip, kalip_ipucu, durum, durum_ipucu;
    bool kalipsiz = false, sorunlu = false;
    double brut = 0, kdv = 0;
};

// The active expense records in pool order with the pattern each takes from the learned
// profile (none: "—"). A HAZIR tick is shown at once and announced by `tik_istendi`; whoever
// listens writes it.
class GiderKayitModeli : public kayit_tablosu::SatirliKayitTablosu<GiderKayitSatiri> {
    Q_OBJECT
public:
    explicit GiderKayitModeli(QObject* ust = nullptr);
    // `P` none or empty: no pattern column.
    void doldur(const QString& firma, const QList<Json>& kayitlar, const cekirdek::isletme_ogren::Profil* P);
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;

private:
    bool tiklendi(int satir, bool hazir) override;
};

// ---- Expenses tab: CSV lines model ----

// The lines of an expense CSV, every column of the template. A cell a manual edit changed is
// bold in the program-note colour with the program's value in its tooltip. Cells are editable;
// a typed text is not kept by the model but announced by `duzeltme_istendi` (the tab stores it
// on the record and produces the CSV again).
class GiderSatirModeli : public CsvSatirModeli {
    Q_OBJECT
public:
    explicit GiderSatirModeli(QObject* ust = nullptr) : CsvSatirModeli(ust) { basliklar_.clear(); }
    // `ilk`: per line, column head → the program's value before the first edit.
    void doldur(const cekirdek::isletme_gider::GiderSonucu& S, const QStringList& basliklar,
                const QList<QMap<QString, QString>>& ilk);
    void bosalt();
    // (record number, line index within the record) of a line.
    std::optional<QPair<int, int>> kaynak(int satir) const;

    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool setData(const QModelIndex& i, const QVariant& deger, int rol = Qt::EditRole) override;

Q_SIGNALS:
    void duzeltme_istendi(int satir, int sutun, const QString& metin);

private:
    QList<QPair<int, int>> kaynak_;
    QList<QStringList> duzeltilen_;
    QList<QMap<QString, QString>> ilk_;
};

class _CsvHucreDelegesi;

// ---- Expenses tab ----

// The company page's "GİDERLER" tab of a business-ledger company. The records table above,
// the CSV lines below, the history list in its own inner tab. Adding documents passes the
// archive gate and the learning offer, then asks the main window to read them
// (`okuma_istendi`); everything else runs here on the GUI thread. `sonuc` lives from a
// successful production until a failed one, a company change, an archive or a CSV deletion.
class SekmeGiderler : public _IsletmeSekmesi {
    Q_OBJECT
public:
    explicit SekmeGiderler(QWidget* ust = nullptr);

    void goster(const cekirdek::firma::Firma& f) override;
    // An `isletme_gider::OkumaSonucu` in a QVariant.
    void okuma_sonucu(const QVariant& S);
    // The correction window of one active record ("Gider kaydı #%d"); whether it was saved.
    bool duzenle(int no);
    void _ogrenme_sonrasi(const QString& mesaj = {}) override;
    QString _sonuc_yolu() const override { return sonuc ? sonuc->yol : QString(); }

    std::optional<cekirdek::isletme_gider::GiderSonucu> sonuc;
    QVariant son_okuma;
    bool _kayit_doldurma = false;
    bool _satir_doldurma = false;
    bool _hepsi_tikli = false;

    QPushButton *dugme_ekle, *dugme_uret, *dugme_gecmise, *dugme_tumu_tikle, *dugme_kayit_sil, *dugme_hepsini_sil;
    QSplitter* bolucu;
    GiderKayitModeli* model;
    QTableView* tablo;
    QLabel* satir_notu;
    QPushButton *dugme_cikar, *dugme_duzeltme_geri;
    // While another program holds the pool, the drafts waiting beside it are tried again.
    QTimer* bekleme_zamanlayici = nullptr;
    GiderSatirModeli* satir_modeli;
    _CsvHucreDelegesi* delege;
    QTableView* tablo_satirlar;

    // Records half.
    void _doldur();
    void _durumu_kur();
    GiderGirdi _girdiler() const;
    void _kurtarilanlari_kaydet();
    void belge_ekle();
    void _belge_sec();
    bool _arsiv_kapisi();
    std::optional<cekirdek::isletme_gider::GecmisSonucu> gecmise_al();
    void _gecmisten_dondu(const QString& kayit_id) override;
    void _hazir_degisti(int no, bool hazir);
    void tumunu_tikle();
    QList<int> _secili_nolar() const;
    void _sil_etiketi();
    void kaydi_sil();
    void tum_kayitlari_sil();
    void _sonucu_birak();

    // CSV lines half.
    std::optional<cekirdek::isletme_gider::GiderSonucu> uret();
    void _satirlari_doldur();
    // Without CSV lines their pane (note, buttons, table) stands hidden and the records take the
    // room; with lines the two share it 2:3.
    void _bolmeyi_ayarla();
    void _hucre_duzenlendi(int satir, int sutun, const QString& metin);
    void _sekmeyi_koruyarak_uret();
    QList<int> _secili_satir_nolari() const;
    void satir_cikar(const QList<int>& nolar = {});
    void duzeltmeleri_geri_al(const QList<int>& nolar = {});
    void csv_sil();

Q_SIGNALS:
    void okuma_istendi(const QString& firma, const QStringList& yollar);
};

} // namespace arayuz::sekme_isletme
