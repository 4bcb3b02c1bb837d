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
#include "Arayuz/ekstre/ekran_sonuc_metinleri.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QGridLayout;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;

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

// A word-wrapping label visible only while its text is not empty, with no minimum width. Its
// filler (`dolgu`), when given, is shown exactly while the text is empty, so the stretch of the
// row always comes from one of the two.
class _DurumEtiketi : public QLabel {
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

// ---- The panel ----

class EkranSonuc : public QWidget {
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
    const bool gomulu;
    bool basit = false;
    EkstreKararlari ekstre_kararlar;                   // decisions on screen, not yet saved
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

    // ---- Widgets ----
    QWidget* baslik_cubugu;           // the title bar, shown only standing alone
    QLabel* baslik;
    QWidget* zincir_satiri;           // holds the chain strip; hidden with it
    QWidget* zincir = nullptr;        // the chain strip, once built
    QLabel* bant;                     // status band
    QLabel* tazelik;                  // freshness strip
    QGridLayout* kartlar;             // card grid
    QList<QFrame*> _kart_ogeleri;     // the six cards, in their order
    QWidget* ozet_seridi;             // badge, card summary, "Ayrıntı"
    QLabel* kunye_rozet;
    arayuz::bicim::EtiketDar* kart_ozet;
    QPushButton* dugme_ayrinti;
    QTabWidget* sekmeler;
    QPushButton* dugme_ogren;
    QWidget* sayfa_ekstre;
    QWidget* sayfa_hesap_ozeti;
    QWidget* sayfa_kurallar;
    QWidget* sayfa_denetim;
    QWidget* sayfa_mutabakat;
    QWidget* sayfa_ozet;
    QTableWidget* ekstre_tablo;
    QTableWidget* hesap_tablo;
    QTreeWidget* denetim_agaci;
    QTreeWidget* ozet_agaci;
    QComboBox* ekstre_kip = nullptr;  // the statement filter modes, once built
    QWidget* alt_satir;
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
    void _ayrinti_degisti(bool acik);
    void _ayrinti_uygula();
    void _kartlari_kur(const AktarimSonucu& S);
    void _kartlari_yerlestir();
    void _dar_kip_uygula();
    void _tazelik_rengi(const QString& durum, const QString& sebep);
    void _alt_yerlestir();
    // The chain strip: wished for or not, shown by the one visibility rule, its counts.
    void _zinciri_goster(bool istendi);
    void _zincir_gorunurlugu();
    void _zincir_tazele();
    // Settles unsaved statement decisions before the shown ones are replaced or left.
    void _ekstre_kararlarini_sor();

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

private:
    void _kur();
    void _yeniden();
    void _sekme_degisti(int indeks);
    // The tabs' own work on a new or forgotten result; each tab's page fills its part.
    void _ekstre_doldur();
    void _ekstre_sifirla();
    void _sekmeleri_doldur();
    void _mutabakati_sifirla();
    void _bakiye_tazele();
    void _ekstre_satiri_ciz(int satir);
    void _hesap_ozetini_tazele();
};

} // namespace arayuz::ekran_sonuc
