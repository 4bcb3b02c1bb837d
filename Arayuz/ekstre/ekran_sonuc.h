#pragma once
// The result panel of one bank run (`EkranSonuc`), hosted once, embedded, by the bank accounts
// tab of the company page, and the small widgets and texts its tabs and other screens share.
//
// The panel says first whether the shown voucher file may go to Velon: the status band with
// the audit verdict (or, in the compact layer a new installation starts with, a one-line badge
// and a one-line card summary), the freshness strip and the run button's colour against the
// input files on disk, and six cards. The "Ayrıntı" toggle chooses the layer and is kept in the
// application's Qt settings (`pencere/panel_ayrinti`); audit errors force the full layer. Below
// stand six tabs found by their fixed captions, and the bottom row with the run button.
//
// The panel starts no work: every job is asked for by a signal that the host relays to the main
// window, whose result comes back through `goster`. The shown record `sonuc` is the host's own
// (one live record per account, or the core's cached saved summary): the panel changes that very
// object where its tabs say so, and never copies or writes it.
//
//   auto* panel = new ekran_sonuc::EkranSonuc(this, true);
//   connect(panel, &ekran_sonuc::EkranSonuc::yeniden_calistir_istendi, this, ...);
//   panel->goster(banka_akis::kayitli_ozet(firma, kural_yolu));
//
// What needs no widget lives in ekran_sonuc_metinleri.h, included here.
#include "Arayuz/ekstre/aciklama_balonu.h"
#include "Arayuz/ekstre/ekran_sonuc_metinleri.h"
#include "Arayuz/ekstre/ekstre_tablosu.h"
#include "Arayuz/ekstre/parca_adimlar.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/bakiye_kontrolu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/kural_duzen.h"

#include <QColor>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QHBoxLayout;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableView;
class QTableWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;

namespace arayuz::diyalog_hareket {
class HareketDokumuDiyalogu;
}

namespace arayuz::ekran_sonuc {

using cekirdek::banka_akis::BekleyenHareket;
using cekirdek::banka_akis::MutabakatSonucu;

// ---- Shared widgets ----

// The numeric table item of the shared style under the name the tabs use.
using _SayisalOge = arayuz::bicim::SayisalOge;

// One box of a card strip (object name `kart`, minimum width 0): the title (`kartBaslik`) above
// the value in bold 13 pt, coloured with `renk` when it is valid. Both labels elide with the
// whole text as tooltip, so a card never widens the window.
QFrame* _kart(const QString& baslik, const QString& deger, const QColor& renk = {}, QWidget* ust = nullptr);
// The value label of a card made by `_kart`.
arayuz::bicim::EtiketDar* _kart_degeri(QWidget* kart);
// A table item: right- and vertically-centred with `sag`, in the code font with `kod`, `renk`
// as foreground when valid, `sirala` under the user role when given. Sorting stays by the text.
QTableWidgetItem* _oge(const QString& metin, bool sag = false, bool kod = false, const QColor& renk = {},
                       const QVariant& sirala = {});
// A table of zero rows with the given headers: no vertical header, not editable, whole-row
// selection, alternating rows, sorting on, the numeric column indices in the dynamic property
// `sayisal`, and no minimum size of its own.
QTableWidget* _tablo(const QStringList& basliklar, const QList<int>& sayisal = {}, QWidget* ust = nullptr);
// The combo box sizes itself by `harf` characters instead of its longest entry; the open list
// still shows the whole texts.
void _kutu_daralt(QComboBox* kutu, int harf = 16);

// The cards' summary line: it wraps between its parts ("Borç: …   ·   Alacak: …"), never inside
// one, so no amount is ever cut; `tamMetin` gives the text as set, the tooltip holds it too.
// Folded (`katla`), it keeps one line: the leading parts that fit its width, "…" for the rest,
// never fewer than the first `en_az` parts (the amounts and the balance); where even those do not fit one line
// those parts wrap, followed by "…". The parts shown follow its width at each resize; its height is
// then one line whatever the width, so no layout measures it at a width it no longer has.
// A note folds alike with its words as parts (`ayrac` a blank, `en_az` 1): "…" then follows
// the last word shown.
class _KartOzeti : public QLabel {
    Q_OBJECT
public:
    static constexpr int KATLI_EN_AZ = 3;  // the debit, the credit and the balance
    explicit _KartOzeti(QWidget* ust = nullptr, const QString& ayrac = QStringLiteral("   ·   "),
                        int en_az = KATLI_EN_AZ);
    void setText(const QString& metin);
    QString tamMetin() const { return tam_; }
    void katla(bool katli);
    bool katli() const { return katli_; }
    // The width it takes folded at its narrowest: its first `en_az` parts and "…" on one line
    // (the whole text when it has no more parts), its frame and indent with them.
    int katli_en_az() const;

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    void yaz();
    // The room for text inside its frame, margins and indent.
    int metin_yeri() const;
    QString ayrac_;
    int en_az_;
    QString tam_;
    bool katli_ = false;
};

// A word-wrapping note visible only while its text is not empty, with no minimum width. Its
// filler (`dolgu`), when given, is shown exactly while the text is empty, so the stretch of the
// row always comes from one of the two. Folded (`katla`), it keeps one line: its leading words
// and "…", the whole text in its tooltip.
class _DurumEtiketi : public _KartOzeti {
    Q_OBJECT
public:
    explicit _DurumEtiketi(const QString& metin = {}, QWidget* ust = nullptr);
    void setText(const QString& metin);
    void dolgu_ayarla(QWidget* dolgu);
    QWidget* dolgu() const { return dolgu_; }

private:
    void uygula();
    QPointer<QWidget> dolgu_;
};

// A row of a note and its buttons: the note beside the buttons while it keeps at least
// `_NOT_EN_AZ` px there, else on a line of its own above them, so that it never wraps into a
// narrow column. Folded to one line it stays beside them in whatever room they leave (at least
// `_KATLI_NOT_EN_AZ` where the row has it): its line is the table's. `bas` stands before the note
// (a help balloon), `dolgu` takes the note's place while the note is hidden.
class _NotluSatir : public QWidget {
    Q_OBJECT
public:
    static constexpr int _NOT_EN_AZ = 320;
    static constexpr int _KATLI_NOT_EN_AZ = 160;
    explicit _NotluSatir(QWidget* ust = nullptr);
    void kur(const QList<QWidget*>& bas, QLabel* not_, QWidget* dolgu, const QList<QWidget*>& dugmeler);
    bool ayri_satirda() const { return ayri_.value_or(false); }
    // Places the note again: beside the buttons or above them (also after the note folded).
    void yerlestir();

protected:
    void resizeEvent(QResizeEvent* olay) override;
    bool event(QEvent* olay) override;

private:
    QGridLayout* izgara_;
    QList<QWidget*> bas_, dugmeler_;
    QLabel* not_ = nullptr;
    QWidget* dolgu_ = nullptr;
    std::optional<bool> ayri_;
};

// ---- Texts of the balance check ----
// One row of the balance comparison table.
struct BakiyeSatiri {
    QString etiket;
    QString ipucu;          // the label itself when the row has no tooltip of its own
    double velon = 0;       // Velon + our vouchers
    double ekstre = 0;      // the statement
    double fark = 0;
    bool velon_satiri = false;  // the row of Velon's balance today
};
// "banka fişi ana hesap", "KMH fişi 102.01.002": a contributing voucher by its file name.
QString fis_kaynagi_adi(const QString& dosya);
// The voucher sources with their nets joined by " · "; "fiş yok" without any.
QString fis_kaynaklari_metni(const QList<cekirdek::bakiye_kontrolu::FisKaynagi>& kaynaklar);
// The period line: days, movements and the statement's two balances.
QString bakiye_donem_metni(const cekirdek::bakiye_kontrolu::Donem& D);
// The three rows of a check, and the fourth of Velon's balance today when it is known.
QList<BakiyeSatiri> bakiye_satirlari(const cekirdek::bakiye_kontrolu::Sonuc& S);
// A difference's colour: green below 0.005; else amber in Velon's row and whenever the
// period's movement holds, red otherwise.
QString bakiye_fark_rengi(double fark, bool velon_satiri, bool donem_tutuyor);

// Runs `olc` whenever the table is shown (rows measured while it was hidden may have had
// another style's heights); the fixed-height tables of the reconciliation tab use it.
void _boyu_izle(QTableWidget* tablo, std::function<void()> olc);

// ---- Texts of the reconciliation tab ----
struct MutabakatKarti {
    QString baslik;
    QString deger;
    QString renk;   // value colour; empty: the card's own
    QString ipucu;
};
// The result's cards: Bakiye Farkı, Satırsız KMH, Açıklanamayan, Eşleşmeyen, and KMH Borcu
// with overdraft use.
QList<MutabakatKarti> mutabakat_kart_degerleri(const altyapi::Json& veri);
// The overdraft note (text, colour) of a reconciliation's figures.
std::pair<QString, QString> kmh_notu_metni(const altyapi::Json& veri);

class EkranSonuc;

// The editor of the statement table's Açıklama cells (double-click or F2): a frameless,
// read-only line edit with the whole text selected, so that a part can be marked and copied;
// nothing is ever written back. Its menu offers "Seçileni Anahtar Yap" while decisions may be
// written.
class _AciklamaSecici : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit _AciklamaSecici(EkranSonuc* panel);
    QWidget* createEditor(QWidget* ust, const QStyleOptionViewItem& secenek, const QModelIndex& i) const override;
    void setEditorData(QWidget* editor, const QModelIndex& i) const override;
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    // The editor's menu: the line edit's own entries, then the key entry when it applies.
    QMenu* _menu(QLineEdit* kutu) const;

private:
    EkranSonuc* panel_;
};

// ---- The panel ----

class EkranSonuc : public QWidget, public arayuz::diyalog_oneri::KuralPaneliSahibi {
    Q_OBJECT
public:
    explicit EkranSonuc(QWidget* ust = nullptr, bool gomulu = false);

    // ---- Entry points ----
    // Shows `S` (nothing shown for an empty pointer: the panel is emptied). The shown record is
    // `S` itself.
    void goster(std::shared_ptr<AktarimSonucu> S);
    // Forgets the shown result; band, badge and "Ayrıntı" disappear.
    void temizle();
    // Carries the shown account's new document type and temporary account (code, name) into the
    // listing without running anything; the number of rows changed (0 with no result).
    int banka_ayarlari_degisti(const QString& belge_turu, const HesapCifti& varsayilan,
                               const HesapCifti& banka_hesabi, const QString& banka_adi = {});
    // Judges the shown file against its inputs on disk: the strip and the run button's colour.
    void tazeligi_tazele();
    // Keeps the simple-view flag and places the bottom row again; no button depends on it.
    void gorunumu_uygula(bool basit);
    // A rule file written elsewhere; the number of listing rows whose decision changed.
    int kural_dosyasi_degisti(const QString& yol);
    // Shows a reconciliation; with `one_al` its tab comes forward.
    void mutabakat_goster(const MutabakatSonucu& M, bool one_al = true);
    // The reconciliation tab's sub-ledger status.
    void mutabakat_durumu_guncelle();
    // Brings forward the first tab whose caption begins with `ad` (none: the current one stays);
    // then, when `kip` is given, the statement filter takes the entry with that data.
    void _sekmeye_git(const QString& ad, const QString& kip = {});
    // Opens the file with the program the system associates with it; nothing for an empty path
    // or a file that is gone.
    void _ac(const QString& yol);

    // ---- Working state ----
    std::shared_ptr<AktarimSonucu> sonuc;             // the shown result; empty when none
    std::optional<MutabakatSonucu> mutabakat_sonucu;  // the shown reconciliation

    // ---- Balance check of the shown account (ekran_sonuc_bakiye.cpp) ----
    // The selected months ("YYYY-MM"); an empty text for an empty box.
    std::pair<QString, QString> bakiye_aylari() const;
    // (company key, rule file) of the shown account; none without a result or company.
    std::optional<std::pair<QString, QString>> _bakiye_hesap() const;
    // The main window's failure answer: a non-empty sentence goes red into the band and the
    // manual row opens; an empty one changes nothing.
    void bakiye_velon_bitti(const QString& hata = {});
    // Runs the check for the shown account and the selected months, stores it (with `kaydet`)
    // and shows it; none when there is no account or the check failed (the band says why).
    std::optional<cekirdek::bakiye_kontrolu::Sonuc>
    bakiye_kontrol_et(const cekirdek::bakiye_kontrolu::AcilisGirdisi& velon_acilis,
                      const QString& kaynak = cekirdek::bakiye_kontrolu::KAYNAK_ELLE,
                      std::optional<double> velon_donem_net = std::nullopt, const QString& velon_tarih = {},
                      bool kaydet = true);
    // Band, comparison table and warnings of a check.
    void _bakiye_goster(const cekirdek::bakiye_kontrolu::Sonuc& S);
    std::optional<cekirdek::bakiye_kontrolu::Sonuc> bakiye_sonucu;  // the check on screen
    // The (company, rule file) the month boxes were last filled for.
    std::optional<std::pair<QString, QString>> _bakiye_dolu;
    // The period cache: (company, rule file, newest input time, start month, end month).
    QStringList _bakiye_anahtar;
    std::optional<cekirdek::bakiye_kontrolu::Donem> _bakiye_donem_kaydi;
    bool _bakiye_dolduruluyor = false;  // the month boxes are being filled
    QFrame* bakiye_kutusu;
    QComboBox* bakiye_bas_ay;
    QComboBox* bakiye_bit_ay;
    QPushButton* dugme_bakiye_velon;   // "Mutabakat Yap"
    QPushButton* dugme_bakiye_elle;    // "Bakiyeyi elle gir…"
    QLabel* bakiye_donem;              // the period line
    arayuz::bicim::SaranDugmeler* bakiye_elle_satiri;  // wraps like the period row
    QLabel* bakiye_etiket;
    QLineEdit* bakiye_velon_kutu;
    QPushButton* dugme_bakiye_karsilastir;
    QLabel* bakiye_bant;
    QTableWidget* tablo_bakiye;
    QLabel* bakiye_uyari;
    QWidget* _bakiye_kutusu_kur();
    // Refreshes the box: months, period line, the stored check of the same period run again.
    void _bakiye_tazele();
    // The period of the selected months (the boxes' only when filled for this account); none
    // when it cannot be read (the period line says why).
    std::optional<cekirdek::bakiye_kontrolu::Donem> _bakiye_donem();
    void _bakiye_ay_degisti();
    void _bakiye_velon_tiklandi();
    void _bakiye_elle_tiklandi();
    // Fixes the comparison table's height to its header and rows: it never scrolls.
    void _bakiye_tablo_boyu();
    // `tur`: "yesil", "kirmizi", anything else amber.
    void _bakiye_bant_yaz(const QString& metin, const QString& tur);
    void _bakiye_sifirla();

    // ---- The reconciliation tab (ekran_sonuc_mutabakat.cpp) ----
    QWidget* _mutabakat_sekmesi_kur();
    QWidget* _muavin_satiri_kur(QWidget* ust);
    QWidget* _mutabakat_rehberi_kur(QWidget* ust);
    QWidget* _mutabakat_sonuc_sayfasi_kur();
    // Shows the guide page again; the cards go.
    void _mutabakat_sifirla();
    // Lays the result's cards out by the panel's width (and puts the sub-ledger status above its
    // buttons in a narrow panel).
    void _mutabakat_kartlari_yerlestir();
    // Opens or closes the detailed section; the toggle's handler flips it.
    void _muavin_ac(bool acik);
    void _muavin_ac_tiklandi();
    QPushButton* dugme_muavin_ac;      // "▸ / ▾ Ayrıntılı karşılaştırma …"
    QBoxLayout* _muavin_satir_duzeni = nullptr;  // the status row: a row, or a column when narrow
    QWidget* muavin_kutu;
    QLabel* muavin_durumu;
    QPushButton* dugme_muavin_yukle;
    QPushButton* dugme_mutabakat;      // "Muavinle Karşılaştır"
    QStackedWidget* mutabakat_yigin;
    QLabel* mutabakat_son_kayit;
    QLabel* mutabakat_bant;
    QPushButton* dugme_kmh_ac;
    QPushButton* dugme_mutabakat_xlsx;
    QGridLayout* mutabakat_kartlari;
    QList<QFrame*> _mutabakat_kart_ogeleri;
    int _mutabakat_sutun = 0;          // the cards' last column count; 0: not laid out
    QTableWidget* tablo_mutabakat;
    QLabel* mutabakat_kmh_notu;
    QLabel* mutabakat_uyari;
    QTableWidget* tablo_eslesmeyen;

    const bool gomulu;
    bool basit = false;
    EkstreKararlari ekstre_kararlar;                   // decisions on screen, not yet saved
    QString _bekleyen_ipucu;                           // the pending hint the note shows, when it does
    std::optional<QList<BekleyenHareket>> _bekleyen_asil;  // the pending list as the run gave it
    bool _ekstre_kuruldu = false;                      // the statement tab is filled for `sonuc`

    // ---- Upper layer ----
    bool _ayrinti = false;           // the user's detail choice (stored)
    bool _ayrinti_zorunlu = false;   // forced open by audit errors
    std::optional<bool> _kart_kompakt;  // the last applied collapsed state; empty: apply anew
    int _kart_sutun = 0;             // the last card column count; 0: place anew
    bool _dar_kip = false;           // the panel is low
    bool _zincir_istendi = false;    // the chain strip is wanted for the shown result
    int _alt_sutun = 0;              // the last column count of the bottom row; 0: place anew
    // How far the upper layer and the statement page give way so that the statement table keeps
    // `EKSTRE_EN_AZ_SATIR` rows (see `_yer_ac`): 0 nothing, 1 the cards collapse, 2 the chain strip
    // goes, 3 the cards' summary folds to one line, 4 the statement's note folds to one line (its
    // whole text in the tooltip) and so keeps its place beside its buttons, 5 the rule panel's step
    // line goes, 6 the button strip folds into the "⋯" menu at the top row's end,
    // 7 the band folds into the badge while the rule panel is open, 8 the panel's bottom row goes
    // while the rule panel is open and the tabs' line holds the run button (it moves there, audit
    // and open join the "⋯" menu), 9 the statement's own bottom row (its note and "Çık", "Kural
    // Oluştur") folds into the "⋯" menu while no decision waits to be saved and no rule is
    // written, 10 while a decision waits, the panel's bottom row gives way (the run button beside
    // the tabs where they hold it, else the row into that menu), the statement's row with "Kaydet
    // ve Hafızaya Al" standing.
    static constexpr int EKSTRE_EN_AZ_SATIR = 8;
    static constexpr int _YER_SON = 10;
    static constexpr int _KURAL_ALAN_EN_AZ = 160;  // least width of the rule panel's key, target and note
    int _kural_duzeni = -1;                        // the rule panel's rows as last laid out; -1: none
    int _yer_duzeyi = 0;
    QList<int> _yer_kazanci;         // the table's height each level gained when it was taken
    bool _yer_aciliyor = false;

    // ---- Widgets ----
    QWidget* baslik_cubugu;           // the title bar, shown only standing alone
    QLabel* baslik;
    QWidget* zincir_satiri;           // holds the chain strip; hidden with it
    QWidget* zincir = nullptr;        // the chain strip, once built
    QLabel* bant;                     // status band
    _KartOzeti* tazelik;              // freshness strip over the summary strip, wrapping its sentence
    QGridLayout* kartlar;             // card grid
    QList<QFrame*> _kart_ogeleri;     // the six cards, in their order
    QWidget* ozet_seridi;             // badge, card summary, "Ayrıntı"
    QLabel* kunye_rozet;
    _KartOzeti* kart_ozet;
    QPushButton* dugme_ayrinti;
    QTabWidget* sekmeler;
    QPushButton* dugme_ogren;
    QWidget* sayfa_ekstre = nullptr;
    QWidget* sayfa_hesap_ozeti;
    QWidget* sayfa_kurallar;
    QWidget* sayfa_denetim;
    QWidget* sayfa_mutabakat;
    QWidget* sayfa_ozet;
    QTableView* tablo_ekstre;          // the statement table over `ekstre_modeli` through `ekstre_suzgeci`
    EkstreModeli* ekstre_modeli;
    EkstreSuzgeci* ekstre_suzgeci;
    // ---- The review tabs (Hesap Özeti, Denetim, Özet) ----
    QLabel* ozet_notu;                 // the account summary's note strip (after a recompute)
    QLabel* ozet_ipucu;                // its hint line
    QTableWidget* tablo_ozet;          // the account summary table
    QLabel* kural_takip_baslik;
    QTreeWidget* agac_kural_takip;     // movements per text rule
    QPointer<diyalog_hareket::HareketDokumuDiyalogu> _detay_penceresi;  // the open movement list, if any
    QTreeWidget* agac_denetim;
    QTreeWidget* agac_ozet;
    QPushButton* dugme_yz;             // "Yapay Zekâ İncelemesi"
    QLabel* yz_durum;
    QLabel* arsiv_durum;
    QLabel* tanima_durum;
    QComboBox* ekstre_kip = nullptr;  // the statement filter modes, once built
    // ---- The statement tab ----
    arayuz::bicim::EtiketDar* ekstre_ozet;  // the summary line
    QComboBox* ekstre_arama_tipi;
    QLineEdit* ekstre_ara;
    QLineEdit* ekstre_ara2;
    arayuz::bicim::EtiketDar* ekstre_sayac;  // shortened with "…", whole in its tooltip
    arayuz::bicim::SaranDugmeler* ekstre_dugme_seridi;
    QPushButton* dugme_serit_menusu;    // "⋯" at the top row's end: the strip's buttons while it is folded
    QPushButton* dugme_eslesen_ata;     // "Eşleşenlere Hesap Ata… (%d)"
    QPushButton* dugme_aramadan_kural;  // "Aramadan Kural Oluştur"
    QPushButton* dugme_gecici_at;       // "Geçici Hesaba At (%d)"
    QPushButton* dugme_gecici_geri;     // "Geçici Atamayı Geri Al (%d)"
    QPushButton* dugme_kurallar;        // "Kurallar…"
    QPushButton* dugme_ogrenilenler;    // "Öğrenilen Kararlar…"
    QPushButton* dugme_excel;           // "Excel'e Aktar…"
    QPushButton* dugme_yz_oneri;        // "YZ ile Çöz · %d"
    QWidget* ekstre_kural_paneli = nullptr;  // the rule panel, hidden until opened
    QList<QHBoxLayout*> kural_satirlari;  // its four rows (`_kural_satirlarini_diz`)
    QLabel* kural_anahtar_etiketi;      // "Anahtar:"
    QLabel* kural_hedef_etiketi;        // "Hedef hesap:"
    QLabel* kural_adimlar;              // its step strip
    QLineEdit* kural_anahtar;           // its key
    arayuz::bicim::EtiketDar* kural_sayac;  // its match counter, elided where the row is narrow
    QPushButton* kural_hedef;           // its target button
    QCheckBox* kural_yay_kutusu;        // "Firmanın tüm banka hesaplarına uygula"
    arayuz::bicim::EtiketDar* kural_notu;  // its note line, elided with the whole text in the tooltip
    QPushButton* kural_kapat;
    QPushButton* kural_eslesen_ata;     // "Eşleşen %d Satıra Ata"
    QPushButton* kural_uygula;          // "Uygula"
    HesapCifti ekstre_kural_secim;      // the chosen target; empty while none
    int _ekstre_kural_hedefi = 0;       // the one rule an apply would retarget, or 0
    QString _kural_son;                 // the last completed action, shown while the key is short
    _DurumEtiketi* ekstre_notu;         // the note line
    _NotluSatir* ekstre_alt_satiri;     // the note with its buttons
    QPushButton* dugme_cik;
    QPushButton* dugme_kural_olustur;
    QPushButton* dugme_geri_al;         // "Tüm Kararları Geri Al (%d)"
    QPushButton* dugme_kaydet;          // "Kaydet ve Hafızaya Al"
    arayuz::parca_adimlar::ZincirSeridi* zincir_seridi = nullptr;  // `zincir` as the chain strip
    QStringList _ekstre_katli;          // folded descriptions, once per fill
    QSet<int> _ekstre_gecici_onayli;    // rows confirmed to the temporary account (this run only)
    QHash<int, EkstreAsli> _ekstre_asillar;  // rows' fields before their first unsaved decision
    mutable IzDizini _iz_dizini;        // the shown listing's fingerprints; see `_izler`
    QWidget* alt_satir = nullptr;
    QPushButton* dugme_uret;          // the run button (public: the main window presses it)
    QPushButton* dugme_denetle;
    QPushButton* dugme_ac;
    QString _uret_ipucu;              // the run button's own tooltip

    // The tab with exactly this caption, or -1.
    int _sekme_indeksi(const QString& baslik) const;
    // The caption of the current tab.
    QString _gecerli_sekme() const;

    // ---- Upper layer operations ----
    void _bant_ayarla(const AktarimSonucu& S);
    void _rozet_ayarla(const AktarimSonucu& S, const QString& renk);
    // The badge whole, or without its date where the summary's amounts need the room.
    void _rozeti_sigdir();
    QString _rozet_tam, _rozet_kisa;
    void _ayrinti_degisti(bool acik);
    void _ayrinti_uygula();
    void _kartlari_kur(const AktarimSonucu& S);
    void _kartlari_yerlestir();
    void _dar_kip_uygula();
    // Gives way level by level while the statement table shows fewer than its rows, and takes
    // a level back while the table would keep them without what that level gained.
    void _yer_ac();
    // What gave way is taken anew from nothing given (the upper layer or the rule panel
    // changed what each level gains).
    void _yer_bastan();
    void _yer_duzeyini_uygula(int duzey);
    int _ekstre_gorunen_satir() const;
    // The rule panel's target caption, elided to the button with the whole text in its tooltip.
    void _kural_hedef_yaz(const QString& metin);
    void _kural_satirlarini_diz();
    void _bant_gorunurlugu();       // the band or the badge, by the layer and the room  // key and target rows side by side or stacked, by the width
    void _tazelik_rengi(const QString& durum, const QString& sebep);
    void _tazeligi_yerlestir();  // the freshness strip over the summary strip's free part
    void _alt_yerlestir();
    // While a rule is written on a low panel the run button stands at the tabs' right end
    // (`kose`) instead of on the bottom row; false where the tabs' line cannot hold it beside
    // their whole captions (it stays on its row).
    bool _uret_koseye(bool kose);
    // The chain strip: wished for or not, shown by the one visibility rule, its counts.
    void _zinciri_goster(bool istendi);
    void _zincir_gorunurlugu();
    void _zincir_tazele();
    // Settles unsaved statement decisions before the shown ones are replaced or left.
    void _ekstre_kararlarini_sor();
    // The learn window over the rule file `kural_yolu` saved decisions for the fingerprints
    // `izler` after the panel's: the panel's unsaved decisions for them are let go (their rows
    // back as the result had them), so the later decision is the one kept; the count let go. A
    // result of another rule file keeps its decisions.
    int sonra_kaydedildi(const QString& kural_yolu, const QStringList& izler);
    // The decisions on screen not yet saved, when the shown result is the account of
    // `kural_yolu`; none otherwise.
    EkstreKararlari kaydedilmemis_kararlar(const QString& kural_yolu) const;
    // Brings the tab of a pressed chain stage forward.
    void _zincir_tik(const QString& adim);

    // ---- The statement tab ----
    QWidget* _ekstre_sekmesi_kur();
    QWidget* _ekstre_ust_satiri_kur(QWidget* s);
    QWidget* _ekstre_dugme_seridini_kur(QWidget* s);
    // The button strip's buttons not hidden by a call, in order (the folded strip's menu).
    QList<QPushButton*> _serit_dugmeleri() const;
    QWidget* _ekstre_tablosunu_kur(QWidget* s);
    QWidget* _ekstre_alt_satirini_kur(QWidget* s);
    // Fills the table for the shown result (lazy: once per shown result).
    void _ekstre_kur();
    // Redraws row r's account cell (`bekliyor`: an unsaved decision) and its note cell.
    void _ekstre_satiri_tazele(int r, bool bekliyor = false);
    void _ekstre_notunu_tazele(int r);
    // The note cell's (text, tooltip): the shared-role note in place of a pending row's own.
    std::pair<QString, QString> _rol_notlu(const EkstreSatiri& satir) const;
    void _ekstre_ozet_yaz();
    void _ekstre_suz();
    // The filter the boxes and the rule panel give now.
    EkstreSuzgec _ekstre_suzgeci() const;
    QString _kural_suzgec_anahtari() const;
    bool _ekstre_duzenlenebilir() const;
    void _ekstre_arac_durumu();
    void _yz_oneri_dugme_durumu(bool duzenlenebilir, bool salt);
    int _yz_bekleyen_sayisi() const;
    bool _yz_anahtar_var() const;
    // The menu of the row at `konum` (viewport coordinates); none without listing rows. Shown by
    // the context-menu request; returned for tests.
    QMenu* _ekstre_menusu(const QPoint& konum);
    void _ekstre_cift_tik(int r, int c);
    arayuz::diyalog_oneri::AciklamaBalonu* _ekstre_aciklama_ac(int r);
    // Listing index of a table index, and the table index of a listing row's column.
    int _ekstre_satiri(const QModelIndex& i) const;
    QModelIndex _ekstre_indeksi(int r, int c) const;
    // Whether listing row r is shown by the filter.
    bool _ekstre_gorunur(int r) const;
    // Listing indices of the selected rows, ascending.
    QList<int> _ekstre_secili() const;
    // ---- Export ----
    void _ekstre_excel_tiklandi() { _ekstre_excel_aktar({}); }
    // `kapsam`: empty (ask when a filter narrows), "tumu" or "gorunen".
    void _ekstre_excel_aktar(const QString& kapsam);

    // ---- Temporary-account confirmation ----
    // The buttons' state.
    void _ekstre_gecici_durumu();
    // Pending rows not confirmed yet, in listing order.
    QList<int> _ekstre_gecici_kalanlar() const;
    void _ekstre_gecici_ata();
    // Undoes the given rows' confirmations (none given: the selected confirmed rows, else all);
    // the number undone.
    int _ekstre_gecici_geri_al(const std::optional<QList<int>>& satirlar = std::nullopt);
    void _ekstre_gecici_geri_tiklandi() { _ekstre_gecici_geri_al(); }
    // The memory's key: the shown account's rule file as the file system tells files apart.
    QString _gecici_anahtar() const;
    // A row's identity: its day, its amount to two decimals, its description.
    static QString _gecici_kimlik(const EkstreSatiri& satir);
    // Confirmations kept while the panel shows the same company: rule-file key → identities.
    QHash<QString, QSet<QString>> _gecici_hafiza;
    // The rule panel: opens it with `anahtar` as key, toggles it, closes it without writing.
    void _kural_panelini_ac(const QString& anahtar = {}) override;
    void _kural_panelini_ac_kapa();
    void _kural_panelini_kapat();

    // ---- Decisions ----
    // Decides every row carrying `pi` (unsaved, navy).
    void _ekstre_pi_karari(const QString& pi, const QString& kod, const QString& ad);
    // The rows of `pi` take the decision; nothing around the table is refreshed.
    void _pi_kararini_yaz(const QString& pi, const QString& kod, const QString& ad);
    // The summary line, temporary-account and save buttons, pending list and run button after
    // decisions.
    void _kararlardan_sonra();
    // The shown listing's fingerprints, built in one pass when first asked after the listing
    // changed; `_izleri_tazele` reads one fingerprint's rows again after they changed.
    const IzDizini& _izler() const;
    void _izleri_tazele(const QString& pi);
    // The account change of row r: the picker, or the rule route for a fingerprint that cannot
    // carry a decision.
    void _ekstre_hesap_degistir(int r);
    void _cekirdeksiz_satir(int r, const EkstreSatiri& satir);
    // Whether a single-row change of this fingerprint must become a rule.
    bool _kural_yolu_mu(const QString& pi) const;
    // The frequent group of the pickers, at most 12.
    QList<HesapCifti> _sik_hesaplar() const;
    bool _ekstre_kaldirilabilir(const QString& pi) const;
    void _ekstre_kararini_kaldir(const QString& pi);
    void _ekstre_toplu_ata();
    int _ekstre_gorunenlere_ata(const QString& kod, const QString& ad);
    // The program's own matches that saving memorises too: fingerprint → (code, name).
    EkstreKararlari _hafiza_adaylari() const;
    void _ekstre_kaydet_durumu();
    // Saves the decisions on screen to the learned matches with the program's matches
    // `adaylar` (all of them when none are given).
    bool _ekstre_kaydet(const EkstreKararlari* adaylar = nullptr);
    // "Kaydet ve Hafızaya Al": asks first, listing the decisions it saves and, apart, the
    // program's own matches, each unchecked; saves the decisions with the matches checked.
    // False when nothing was saved.
    bool _ekstre_kaydet_sor();
    void _ekstre_geri_al();
    void _ekstre_cik();
    void _ekstre_kararlarini_birak();
    void _bekleyenleri_tazele();
    // Redraws both cells of row r from its record (no unsaved mark unless its fingerprint has one).
    void _ekstre_satiri_ciz(int r);
    // The result's rule summary read again from the rule file (the shown account's when empty),
    // then the rules tab refilled.
    void _ekstre_kurallari_tazele(const QString& yol = {});

    // ---- The rules tab ----
    QWidget* _kural_sekmesi_kur();
    void _kural_kur(const AktarimSonucu& S);
    // The rule row of the table's current row (by its order number), or none.
    std::optional<cekirdek::banka_akis::KuralSatiri> _secili_kural() const;
    void _kural_arac_durumu();
    void _kural_tasi(int yon);
    void _kural_sil();
    void _ortak_kural_sil(const cekirdek::banka_akis::KuralSatiri& k, const QString& yol);
    void _kural_yay();
    void _kural_geri_al();
    void _kural_geri_temizle();
    void _kural_satirini_sec(int sira);
    // Decides the listing's rows again with the rules of `yol`; the number of rows changed.
    int _kurallari_dokume_yansit(const QString& yol);
    // " Ekstrede %d hareketin kararı değişti." for n > 0.
    static QString _degisen_cumlesi(int n);
    QLabel* kural_ozet;
    QTableWidget* tablo_kural;
    QLabel* kurallar_notu;             // the rules tab's note line
    QPushButton* dugme_kural_ekle;
    QPushButton* dugme_kural_duzenle;
    QPushButton* dugme_kural_yukari;
    QPushButton* dugme_kural_asagi;
    QPushButton* dugme_kural_yay;
    QPushButton* dugme_kural_sil;
    QPushButton* dugme_kural_geri;
    QHash<int, QString> _ortak_roller;  // order number of a shared rule → its role code
    // The last deletion: a rule of the file, or a shared role mapping.
    struct SilinenKayit {
        QString yol;                                        // the rule file
        std::optional<cekirdek::kural_duzen::SilinenKural> kural;
        QString dizin, rol, ad;                             // a shared rule: folder, role, name
        altyapi::Json esleme;                               // its removed mapping entry
    };
    std::optional<SilinenKayit> _silinen_kural;

    // ---- The Özet and Denetim tabs ----
    QWidget* _ozet_sekmesi_sar();
    void _ozet_sekmesi_kur(const AktarimSonucu& S);
    // The AI button's state and sentence (also after the monthly AI cap changed).
    void _yz_dugme_durumu();
    void _arsiv_durumu();
    void _tanima_durumu();
    void _denetim_kur(const AktarimSonucu& S);
    void _denetim_ozeti_kur(const AktarimSonucu& S);
    void _gozden_gecirme_kur(const AktarimSonucu& S);
    void _denetim_tiklandi(QTreeWidgetItem* oge, int sutun);

    // ---- The account summary tab ----
    QWidget* _ozet_tablosu_sar();
    void _ozet_kur(const AktarimSonucu& S);
    // Recomputes the account summary from the listing's decisions and shows the note strip.
    void _hesap_ozetini_tazele();
    void _kural_takibi_kur();
    void _kural_takip_tiklandi(QTreeWidgetItem* oge, int sutun);
    void _kural_takip_cift_tik(QTreeWidgetItem* oge, int sutun);
    void _ozet_ipucunu_yaz(const QString& metin = {});
    // Opens the movement list of table row `satir` (modal with `goster`); the window, or none.
    diyalog_hareket::HareketDokumuDiyalogu* _hesap_detayi_ac(int satir, int sutun = 0, bool goster = true);
    QString _detay_engeli() const;
    void _detaydan_kural(const QString& anahtar);
    void _detaydan_ekstreye(int indeks);
    void _detay_kapat();

    // ---- The rule panel ----
    QWidget* _ekstre_kural_paneli_kur(QWidget* ust);
    void ekstre_kural_hesap_ata(const QString& kod, const QString& ad = {});
    void _ekstre_kural_hesap_sec();
    QString _ekstre_kural_yolu() const;
    // (pending rows, decided rows) the key matches.
    std::pair<QList<int>, QList<int>> _ekstre_eslesenler() const;
    QList<int> _ekstre_kurallardan(const QList<int>& satirlar) const;
    void _ekstre_kural_durumu();
    void _ekstre_uygula();
    void _ekstre_kurali_guncelle(int sira, const QList<int>& satirlar, const QString& kod, const QString& ad,
                                 const QString& yol);
    int _ekstre_eslesenlere_ata();
    void _kural_adimlarini_yaz(bool anahtar_var, int bek, int kur, const QString& kod, bool hazir);
    bool _coklu_hesap() const;
    QString _kurali_yaymayi_dene(const QString& yol, int sira);

Q_SIGNALS:
    void geri_istendi();
    void yeniden_calistir_istendi(const QString& firma);
    void denetim_istendi();
    void ekstre_istendi();
    void kurallar_istendi();
    void ogrenilenler_istendi();
    void yz_oneri_istendi();
    void yz_istendi();
    void muavin_yukle_istendi();
    void mutabakat_istendi();
    void bakiye_velon_istendi(const QString& firma, const QString& kural_yolu);
    void degisti();
    void dosyadan_ogren_istendi();
    void ogret_istendi(const QVariant& kararlar);

protected:
    void resizeEvent(QResizeEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void _kur();
    void _yeniden();
    void _sekme_degisti(int indeks);
    // The tabs' own work on a new or forgotten result; each tab's page fills its part.
    void _ekstre_sifirla();
    void _ekstre_aramayi_sifirla();
    void _sekmeleri_doldur();
};

} // namespace arayuz::ekran_sonuc
