#pragma once
// The account picker every screen chooses an account code with, and what the statement
// screens share beside it: the typed search box's field setup, the search criteria of the core
// under their own names, and the description balloon (aciklama_balonu.h).
//
// `HesapSecDiyalogu` lists the accounts a caller offers in groups (own bank accounts, suggested,
// frequent, the chart), filters them by a Turkish-folded search on code and name on every
// keystroke, and returns one (code, name) or the wish to remove an existing decision. It
// applies nothing itself. The only writes it starts go through the account-add gate
// (Arayuz/ortak/parca_hesap_ekle.h): adding an account as pending for Velon and withdrawing
// such a pending account.
//
// The list is a list view over an item model; every row carries its fields as item data
// (`ROL_KOD` …). Search keys are folded once, when a row is made; a search only hides and
// shows rows. Building, filtering and merging the new accounts are plain functions over the
// model, tested without a window.
//
//   HesapSecDiyalogu d(S.plan_secenekleri, aciklama, this, S.oz_banka_hesaplari);
//   d.setWindowTitle(QStringLiteral("Hedef hesap seç"));   // optional
//   d.ara->setText(QStringLiteral("329"));                  // optional: filters at once
//   if (modal::ac(d) == QDialog::Accepted) { if (d.kaldir) … else use d.secim … }
#include "Arayuz/ekstre/aciklama_balonu.h"
#include "Arayuz/ekstre/ekran_sonuc_metinleri.h"
#include "Arayuz/ekstre/ekstre_tablosu.h"
#include "Arayuz/ortak/parca_hesap_ekle.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/hizmet/kosul.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <tuple>

class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QAbstractItemModel;
class QComboBox;
class QFrame;
class QTableView;
class QVBoxLayout;

namespace arayuz::diyalog_oneri {

// The search criteria of the core, offered here under their own names to the screens.
using cekirdek::kosul::ARAMA_TIPLERI;
using cekirdek::kosul::TUTAR_TIPLERI;
using cekirdek::kosul::arama_aktif;
using cekirdek::kosul::arama_ipucu;
using cekirdek::kosul::arama_uydu;
using cekirdek::kosul::kosul_metni;
using cekirdek::kosul::kosul_uydu;
using cekirdek::kosul::tutar_coz;
using cekirdek::kosul::tutar_uydu;

// (code, name)
using HesapCifti = QPair<QString, QString>;

// The caption of the buttons that open the picker while no account is chosen.
inline const QString _HESAP_SEC_METNI = QStringLiteral("— hesap seçin (kod ya da adla arayın) —");
// A rule's name as the statement shows it: "K" and its order number.
inline const QRegularExpression _KURAL_NO{QStringLiteral("^K(\\d+)\\b")};

// ---- The typed search box --------------------------------------------------------------------

// Arranges the two fields of a search strip for the criterion code `tip`: the second field
// only for "arasinda", both disabled for "bos", the placeholders of the type. Typed texts are
// never cleared, so switching back restores them. Screens call it at every filter pass.
void arama_kutusu_ayarla(const QString& tip, QLineEdit* kutu, QLineEdit* kutu2);

// ---- The picker's list -----------------------------------------------------------------------

// Item data of every row, in this order.
inline constexpr int ROL_KOD = Qt::UserRole + 0;       // account code; empty on headers
inline constexpr int ROL_AD = Qt::UserRole + 1;        // account name
inline constexpr int ROL_ANAHTAR = Qt::UserRole + 2;   // folded search key; empty on headers
inline constexpr int ROL_OZ_BANKA = Qt::UserRole + 3;  // a row of the own-bank group
inline constexpr int ROL_BASLIK = Qt::UserRole + 4;    // a group header
inline constexpr int ROL_BEKLEYEN = Qt::UserRole + 5;  // added in the program, not yet in Velon

inline const QString OZ_BANKA_BASLIGI = QStringLiteral("— KENDİ BANKA HESAPLARIM (bankalar arası virman) —");
inline const QString ONERI_BASLIGI = QStringLiteral("— ÖNERİLENLER —");
inline const QString SIK_BASLIGI = QStringLiteral("— BU FİRMADA SIK KULLANILANLAR —");
inline const QString PLAN_BASLIGI = QStringLiteral("— HESAP PLANI —");
inline const QString BEKLEYEN_EKI = QStringLiteral("   · Velon'a gönderilmedi");

// A selectable account row: "↔ " before own bank accounts, the code, two blanks, the name.
QStandardItem* _hesap_ogesi(const QString& kod, const QString& ad, bool oz_banka = false);
// A group header: no item flags at all, bold code font.
QStandardItem* _hesap_basligi(const QString& metin);

// Empties the model and draws the groups: own bank accounts, the suggested accounts, the
// frequent accounts (the last two without own-bank codes), "— HESAP PLANI —" only after a
// drawn group, then the chart options without own-bank codes. The own-bank codes.
QSet<QString> _hesap_listesi_doldur(QStandardItemModel& model, const QList<HesapCifti>& secenekler,
                                    const QList<HesapCifti>& oz_hesaplar = {},
                                    const QList<HesapCifti>& sik_hesaplar = {},
                                    const QList<HesapCifti>& oneriler = {}, const QString& oneri_baslik = {});

// What a search shows.
struct Suzme {
    QList<bool> gorunur;  // per row
    bool kelime_var = false;  // the search has at least one word
    int ilk = -1;             // the first visible row when it has; -1 otherwise
};
// The search text trimmed, folded and split into words; a row is visible when every word is
// in its key, headers only when there is no word.
Suzme _hesap_listesi_suz(const QAbstractItemModel& model, const QString& metin);

// Merges accounts added in the program into the top of the list under `_YENI_BASLIK`: codes
// already in the list are left out, and with `secenekler` also codes whose main account is no
// option's main account. A pending one carries the suffix, the warning colour, the pending
// flag and the withdraw tooltip. The number of rows added.
int _yeni_eklenenleri_goster(QStandardItemModel& model, const QList<parca_hesap_ekle::Eklenen>& kayitlar,
                             const std::optional<QList<HesapCifti>>& secenekler = std::nullopt);

// ---- The picker ------------------------------------------------------------------------------

class HesapSecDiyalogu : public QDialog {
    Q_OBJECT
public:
    static inline const QString _YENI_BASLIK = QStringLiteral("— YENİ EKLENEN HESAPLAR —");

    HesapSecDiyalogu(const QList<HesapCifti>& secenekler, const QString& aciklama, QWidget* parent = nullptr,
                     const QList<HesapCifti>& oz_hesaplar = {}, bool kaldirilabilir = false,
                     const QString& etiket = {}, const QString& sec_metni = {},
                     const QList<HesapCifti>& sik_hesaplar = {}, const QList<HesapCifti>& oneriler = {},
                     const QString& oneri_baslik = {});

    // Results: the confirmed (code, name), empty until then; whether "Kararı Kaldır" closed it.
    HesapCifti secim;
    bool kaldir = false;
    // The search field; a caller may put text into it before showing the dialog.
    QLineEdit* ara;

    // Adds an account through the gate (with `istek` without showing the form); it stands on
    // top and is made current. Whether one was added.
    bool yeni_hesap(const std::optional<parca_hesap_ekle::Istek>& istek = std::nullopt);
    // Withdraws a pending account through the gate and removes the first row of that code.
    bool bekleyen_sil(const QString& kod);

    // ---- Inside, open for tests ----
    std::shared_ptr<parca_hesap_ekle::HesapEkleKapisi> _kapi;  // none without a usable gate
    QSet<QString> _oz_kodlar;
    QStandardItemModel* _model;
    QListView* _liste;
    QLabel* _ust_satir;
    QLabel* _ekle_durumu;
    QLabel* _virman_seridi;
    QPushButton* _yeni_dugme = nullptr;
    QPushButton* _kaldir_dugme = nullptr;
    QPushButton* _sec_dugme;
    QPushButton* _vazgec_dugme;

    // The current visible row's (code, name); empty without one.
    void _seritler_kur(QVBoxLayout* dikey);
    void _dugmeler_kur(QVBoxLayout* dikey, bool kaldirilabilir, const QString& sec_metni);
    HesapCifti _liste_secimi() const;
    // Filters the list with `metin` (the search field's handler).
    void _suz(const QString& metin);
    void _durum();
    void _sec();
    void _kaldir();
    // The add-status line: "hata", "basari", "uyari" or no kind; hidden when `metin` is empty.
    void _ekle_yaz(const QString& metin, const QString& tur = {});
    // The first row of the code, or -1.
    int _satir_bul(const QString& kod) const;
    void _yeni_hesabi_sec(const QString& kod, const QString& ad);
    // The withdraw menu of a pending row at `konum` (viewport coordinates), shown as a popup;
    // none for other rows.
    QMenu* _baglam_menusu(const QPoint& konum);
};

// ---- The learn window ------------------------------------------------------------------------
//
// `OneriDiyalogu` is the worksheet over one bank account's statement analysis: every movement
// with the counter account the engine decides for it. The user changes the account of a
// fingerprint (every row carrying it follows), writes or retargets keyword rules in its rule
// panel (written at once), confirms or changes the temporary account, and stores the decisions
// as learned matches; it never produces a voucher. It works on its own copy of the analysis.
//
//   OneriDiyalogu d(S, this);
//   modal::ac(d);
//   if (d.denetime_gonder) … else if (d.kaydedildi || !d.eklenen.isEmpty()) …

class OneriDiyalogu : public QDialog, public KuralPaneliSahibi {
    Q_OBJECT
public:
    enum Sutun { S_TARIH = 0, S_ACIKLAMA, S_BELGE, S_TUTAR, S_BAKIYE, S_HESAP, S_NOT };
    static inline const QStringList BASLIKLAR{QStringLiteral("TARİH"),      QStringLiteral("AÇIKLAMA"),
                                              QStringLiteral("BELGE TÜRÜ"), QStringLiteral("TUTAR"),
                                              QStringLiteral("BAKİYE"),     QStringLiteral("KARŞI MUHASEBE KODU"),
                                              QStringLiteral("NOTLAR")};
    // Labels the window writes into a row's decision label.
    static inline const QString ETIKET_BEKLIYOR = QStringLiteral("hesap kararı — Kaydet bekliyor");
    static inline const QString ETIKET_KAYDEDILDI = QStringLiteral("öğrenilen eşleşme (bu oturumda kaydedildi)");
    static inline const QString ETIKET_VARSAYILAN = QStringLiteral("VARSAYILAN");
    static inline const QString ETIKET_GECICI = QStringLiteral("geçici hesap — kullanıcı onayı (kural bulunamadı)");
    static inline const QString ETIKET_PANELDE = QStringLiteral("hesap kararı — sonuç panelinde Kaydet bekliyor");

    explicit OneriDiyalogu(const cekirdek::oneri::OneriSonucu& sonuc, QWidget* parent = nullptr);
    // Shows the decisions the result panel holds unsaved for this account (fingerprint ->
    // account) on their rows as the user's unsaved choice: they are the panel's to save, so
    // this window neither counts them as its own nor stores them; a decision taken here on
    // the same rows replaces them.
    void panel_kararlarini_goster(const ekran_sonuc::EkstreKararlari& panel);

    // ---- Results ----
    bool denetime_gonder = false;
    bool kaydedildi = false;
    // The fingerprints whose decision this window stored, in saving order.
    QStringList kaydedilen_izler;
    // (search word or "K%d güncellendi", code, name) per rule written here.
    QList<std::tuple<QString, QString, QString>> eklenen;

    // ---- Inside, open for tests ----
    cekirdek::oneri::OneriSonucu sonuc;  // the window's own copy
    ekran_sonuc::EkstreKararlari kararlar;
    QSet<int> gecici_onayli;
    QStringList _katli;
    // The role notes the fill drew in place of the rows' own, by row.
    QHash<int, std::pair<QString, QString>> _rol_notlari;
    // A row's decision fields as they were before this window's first decision on it.
    struct Asli {
        bool bekleyen = false;
        QString hesap, hesap_adi, kaynak;
    };
    QHash<int, Asli> _asli;

    QLabel* baslik;
    QPushButton* dugme_kural_olustur;
    QLabel* ozet;
    QLabel* gecici_etiket;
    QPushButton* dugme_gecici_degistir;
    QComboBox* kip;
    QComboBox* arama_tipi;
    QLineEdit* ara;
    QLineEdit* ara2;
    QLabel* sayac;
    QPushButton* dugme_gecici_ata;
    // Table row r is model row r and row r of the result; the proxy only hides rows.
    QTableView* tablo;
    ekran_sonuc::OneriModeli* model;
    ekran_sonuc::EkstreSuzgeci* suzgec;
    QLabel* not_satiri;
    QPushButton *dugme_kapat, *dugme_kaydet, *dugme_calistir;
    // The rule panel.
    QFrame* kural_paneli;
    QLineEdit* kural_kelime;
    QLabel* kural_sayac;
    QPushButton* kural_hedef;
    QLabel* kural_not;
    QPushButton *kural_kapat, *kural_uygula;
    HesapCifti kural_secim;
    int _guncellenecek = 0;

    bool kural_yazilir() const;  // a rule file and chart options exist
    void _doldur();
    void _ozet_yaz();
    void _gecici_durumu();
    void _filtre_uygula();
    bool gorunur(int r) const;
    void _hesap_degistir(int r);
    void _cekirdeksiz_satir(int r);
    void _hesap_karari(int r, const QString& kod, const QString& ad);
    bool _kaldirilabilir(const QString& pi) const;
    void _karari_kaldir(const QString& pi);
    // Draws row r's account and note cells and its colour as the fill does, from the row.
    void _satiri_ciz(int r);
    void _satiri_tazele(int r);
    // The proxy index of cell (r, c); invalid while row r is hidden.
    QModelIndex _indeks(int r, int c) const;
    bool _gizli(int r) const { return !_indeks(r, 0).isValid(); }
    void _gecici_ata();
    void _gecici_degistir();
    bool _gecici_tanimla(const QString& kod, const QString& ad);
    void _kaydet_durumu();
    bool _kaydet();
    void _denetime_gonder();
    // Asks about unsaved decisions; whether the window may close.
    bool _cikis_onayi();
    void _hucre_kopyala();
    QMenu* _tablo_menusu(const QPoint& konum);
    void _tablo_menusunu_ac(const QPoint& konum);
    void _cift_tik(int r, int c);
    AciklamaBalonu* _aciklama_ac(int r);
    void reject() override;

    // ---- Building the window ----
    void _ust_kur(QVBoxLayout* d);
    void _suzgec_kur(QVBoxLayout* d);
    void _tablo_kur(QVBoxLayout* d);
    void _alt_kur(QVBoxLayout* d);
    void _baglantilari_kur();

    // ---- The rule panel ----
    QFrame* _kural_paneli_kur();
    void _kural_panelini_ac_kapa();
    void _kural_panelini_ac(const QString& anahtar = {}) override;
    void _kural_panelini_kapat();
    void _kural_hesap_sec();
    void kural_hesap_ata(const QString& kod, const QString& ad = {});
    // (pending row indices, decided row indices) of the search word.
    std::pair<QList<int>, QList<int>> _eslesenler() const;
    QList<int> _kurallardan(const QList<int>& satirlar) const;
    void _kural_durumu();
    void _uygula();
    void _kurali_guncelle(int sira, const QList<int>& satirlar, const QString& kod, const QString& ad);

protected:
    void keyPressEvent(QKeyEvent* olay) override;
    void closeEvent(QCloseEvent* olay) override;

private:
    bool kapaniyor_ = false;
};


} // namespace arayuz::diyalog_oneri
