#pragma once
// The BANKALAR tab of the company page: the company's bank accounts in a table with their row
// buttons, the setup row and toolbar above it, the action row with the run button and the note
// line below it, and under a splitter either the result panel of a bank run or the empty-state
// panel. The tab starts no work: every job leaves as a request signal that the company page
// completes with the company key and the selected account's rule file. Everything is rebuilt
// from the company record at every `goster`; a refresh of the same company keeps the selection
// and the live results.
//
// The texts of a row, the run state of a selection, the chart button's caption, the empty
// panel's bottom line and the tail of upload messages are plain functions beside the widget.
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_banka.h"
#include "Cekirdek/firma/firma_silme.h"

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QTableWidgetItem;
class QVBoxLayout;

namespace arayuz {

class _EylemNotu;
class BankaDiyalogu;

// ---- Texts (no widget) -----------------------------------------------------------------------

// The short chart sentence of the buttons that need a chart.
extern const QString PLAN_KISA_CUMLESI;
// The chart warning strip's sentence.
extern const QString PLAN_UYARI_CUMLESI;

// Whether Velon is among the chosen accounting programs; an unreadable setting counts as yes.
bool velon_secili();

// Caption of the chart button of the page and of the tab: "Velon'dan alınıyor…" while a chart
// job runs, else "Hs.Planı Eşitle" with a chart or "Hs.Planı Al" without, followed by
// " (%d yeni)" when accounts are pending.
QString plan_dugmesi_metni(bool calisiyor, bool plan_var, int bekleyen);

// The texts of one account row, column by column, with the marks that pick their colour.
struct HesapSatiri {
    QString banka, banka_ipucu;
    QString iban, iban_ipucu;
    bool iban_yok = false;  // faded
    QString kod;
    QString belge, belge_ipucu;
    bool belge_yok = false;  // faded
    QString ekstre, ekstre_ipucu;
    bool ekstre_var = false;  // green with, warning colour without
    QString ogrenilen, ogrenilen_ipucu;
    bool ogrenilen_yok = false;  // faded
};
// `ogrenilen`: the company's learned-match count (the same on every row).
HesapSatiri hesap_satiri(const cekirdek::firma::BankaHesabi& h, int ogrenilen);

// The accounts in the list's order: the main account first, then by bank name and code as a
// person orders them, numbers by their value ("ŞUBESİ 2" before "ŞUBESİ 10").
QList<cekirdek::firma::BankaHesabi> liste_sirasi(QList<cekirdek::firma::BankaHesabi> hesaplar);

// The run button and the note line for the selection: no company, no account, no selection,
// something missing, or ready.
struct SecimDurumu {
    bool calistir = false;
    QString not_metni;
    bool kalici = false;
};
SecimDurumu secim_durumu(const cekirdek::firma::Firma& f, const cekirdek::firma::BankaHesabi* secili);

// The empty panel's bottom line: hidden (empty text), or its text with its colour.
struct BosDurum {
    QString metin;
    QString renk;
};
// `h` the account the empty state is shown for (none: the company's line), `is` its work.
BosDurum bos_durumu(const cekirdek::firma::Firma& f, const cekirdek::firma::BankaHesabi* h,
                    const cekirdek::firma::HesapIsi& is);

// The empty panel's title: whether the account was run in this session, whether its work is
// all archived.
QString bos_basligi(bool bu_oturumda_calisti, bool kapali);

// The loop buttons' captions and tooltips from the number of accounts with archived work,
// the selected account's active outputs and their period.
struct DonguMetinleri {
    QString gecmis, gecmis_ipucu;
    QString gecmise_al, gecmise_al_ipucu;
};
DonguMetinleri dongu_metinleri(int gecmisteki_hesap, int aktif, const QString& donem);

// The tail upload messages put after the file name: what became of the previous file, and
// only what really happened. Byte-identical copies come first in `silinen` (their number is
// `ayni`): replacing one deletes nothing of the user's.
QString _arsiv_notu(const cekirdek::firma::Yukleme& y);

// The period of an account as the "Dönem" button and the note after a change show it, from
// the month filter ("YYYY-MM"), the day bound (ISO days, either may be empty) and the number
// of accounts the change went to.
struct DonemMetinleri {
    QString metin;  // the button's text
    QString ipucu;  // its tooltip
    QString not_;   // the note line after a change
};
DonemMetinleri donem_metinleri(const QStringList& aylar, const QString& bas, const QString& bit, int hesap_sayisi = 1);

// The critical box of a failed store call, with the user sentence of the exception in flight.
void _hata_kutusu(QWidget* ust, const QString& baslik);

// A statement upload's refusal box: "Ekstre yüklenemedi" with `cumle`, the reader's sentence of
// `yol`; for a PDF whose layout no reader knows, with "Ekstre Düzenini Tanımla…", which opens
// the layout window on that file. `ek_dugme`, when given, is one more button: whether it was
// pressed.
bool _ekstre_reddi(QWidget* ust, const QString& yol, const QString& cumle, const QString& ek_dugme = {});

// Writes or deletes the POS definition the bank account dialog asks for, after the account
// itself was stored, with the boxes and notices shown over `ust`; a failure there leaves the
// account as it is.
void pos_istegini_uygula(QWidget* ust, const QString& firma, const BankaDiyalogu& diyalog);

// An information panel: the title (bold 12 pt), the text (`altbaslik`, wrapped), `alt` when
// not empty (`bilgi`, wrapped) and a final stretch; callers insert before the stretch.
QWidget* _bilgi_paneli(const QString& baslik, const QString& metin, const QString& alt = {}, QWidget* ust = nullptr);

// ---- Splitter arithmetic (no widget) ------------------------------------------------------------

// The heights the splitter shares are computed from; -1 where a widget has none yet.
struct BolucuOlcusu {
    int toplam = 0;        // the splitter's height
    int istenen = 0;       // the list height wanted
    int ust_en_az = -1;    // the top box's own minimum height
    int kaydirma = -1;     // the style's scroll-bar extent
    int satir = 0;         // table rows
    bool detay = false;    // a detail is open
    bool sonuc_sayfasi = false;  // the result page is the current bottom page
    bool sikisik = false;  // the list with a result below is packed to its account's line
    // The panel's height at which its statement table keeps its rows, while a fresh opening
    // keeps the list (0: none asked): the list gives way down to its floor.
    int panel_gereken = 0;
};
// The list height that shows `g` rows without scrolling: the top box's minimum (176 when it
// has none, it already counts one row), 46 for every further row, the scroll bar (16 when
// unknown) and 6.
int _liste_istenen(int g, int ust_en_az = -1, int kaydirma = -1);
// The (list, panel) heights; the panel gets total − list, never below 0. In the list view the
// list keeps at least two rows (one when it has one); when the panel asks for its room
// (`panel_gereken`) the list gives what it has above that floor; packed, it keeps only its own
// minimum.
std::pair<int, int> _bolucu_paylari(const BolucuOlcusu& o);

// ---- The tab -----------------------------------------------------------------------------------

class SekmeBankalar : public QWidget {
    Q_OBJECT
public:
    enum Sutun { BANKA_ADI, BANKA_IBAN, BANKA_KOD, BANKA_BELGE, BANKA_EKSTRE, BANKA_OGRENILEN, BANKA_ISLEM };
    static constexpr int _SATIR = 46;   // row height
    static constexpr int _BASLIK = 34;  // header height in size arithmetic
    static constexpr int _TABAN = 80;   // list-view minimum table height: one row and the header
    static constexpr int _TABAN_SATIR = 1;
    static constexpr int _PANEL_EN_AZ = 420;  // the result panel's working share in the list view
    static constexpr int _PANEL_HEDEF = 580;  // the panel's target in the detail
    static constexpr int _ARAMA_EN = 240;

    explicit SekmeBankalar(QWidget* ust = nullptr);

    // State.
    std::optional<cekirdek::firma::Firma> firma;
    bool plan_var = false;
    QString _odak_kod;
    QMap<QString, std::shared_ptr<cekirdek::banka_akis::AktarimSonucu>> _sonuc_hafiza;
    bool _kayit_yukleniyor = false;
    QMap<QString, QPointer<QPushButton>> _ekstre_dugmeleri;
    std::optional<std::pair<QString, cekirdek::firma::HesapIsi>> _is_onbellek;
    bool _otomatik_secim = false;
    bool _liste_once = false;
    // The list view with a result below packs its block like the detail (no setup row, no
    // all-accounts group, no action row, the table folded to the selected account's line with
    // "‹ Bankalar") while the statement table would show fewer than its rows; the height the
    // packing gained decides when it unpacks.
    bool _liste_sikisik = false;
    // A company freshly shown: the list does not pack until an account is worked on (a click,
    // a detail, a result, a page asked for).
    bool _acilis_duzeni = false;
    int _panel_gereken = 0;     // see `BolucuOlcusu::panel_gereken`; 0 outside a fresh opening
    bool _ust_kayar = false;    // the list block gets less than its own height and scrolls
    bool _bant_katli = false;   // see `bant_katli`
    // Company and account code of every account run in this session ("firma\naccount").
    QSet<QString> _calisan_hesaplar;
    int _bant_kazanci = 0;      // the height the list block gave when the band folded
    bool _goster_suruyor = false;
    int _sikisma_kazanci = 0;
    QString _son_firma;
    int _son_satir = -1;
    bool _basit = false;
    int bekleyen_hesap = 0;

    // Widgets.
    QSplitter* bolucu;
    QScrollArea* ust_kaydirma;  // the list block's frame in the splitter; it scrolls only when squeezed
    QWidget* ust_kutu;
    QVBoxLayout* ust_duzen;
    bicim::SaranDugmeler* kurulum_satiri;
    QWidget* bant_satiri;    // the setup row and the toolbar
    QBoxLayout* bant_duzen;  // one above the other, or side by side (see `_bant_satirini_diz`)
    bicim::DugmeGrubu *grup_velon, *grup_elle, *grup_tum;
    QPushButton *dugme_plan_velon, *dugme_plandan, *dugme_velon_ogren, *dugme_banka_ekle, *dugme_ortak;
    bicim::SaranDugmeler* arac_seridi;
    QPushButton* dugme_tum_bankalar;
    bicim::EtiketDar* odak_etiketi;
    bicim::KatlananDugmeler* dongu_kutusu;
    QPushButton *dugme_yeni_ekstre, *dugme_gecmise_al, *dugme_gecmis, *dugme_donem;
    QPushButton* dugme_plan;
    // The VELON'DAN and TÜM HESAPLAR groups as menu buttons while the band is folded.
    QPushButton *dugme_velon_menusu, *dugme_tum_menusu;
    QPushButton *dugme_toplu_yukle, *dugme_toplu_kos, *dugme_toplu_donem;
    QLineEdit* arama;
    QLabel* plan_uyarisi;
    QTableWidget* tablo;
    QWidget* eylem_kutu;
    QPushButton* dugme_calistir;
    QLabel* soru;
    _EylemNotu* not_etiketi;
    QStackedWidget* yigin;
    QWidget* bos;         // the empty state's page: a scroll area over `bos_icerik`
    QWidget* bos_icerik;  // the empty state's sentences and buttons
    QLabel* bos_baslik;
    QLabel* bos_durum;
    QPushButton *dugme_bos_denetle, *dugme_bos_kurallar, *dugme_bos_ogrenilen, *dugme_bos_ogren;
    ekran_sonuc::EkranSonuc* sonuc;

    // Shows the company: opened (`acildi`, the company shown last too) or refreshed.
    void goster(const cekirdek::firma::Firma& f, bool acildi = false);
    // The live result the next showing of its company opens with: its account is the one
    // selected and the result itself is shown, so the saved summary is not read for it first.
    void acilis_sonucu(std::shared_ptr<cekirdek::banka_akis::AktarimSonucu> S) { _acilis_sonucu = std::move(S); }
    std::shared_ptr<cekirdek::banka_akis::AktarimSonucu> _acilis_sonucu;
    // Result entry points: a run, audit, review or learning result; a reconciliation.
    void sonucu_goster(std::shared_ptr<cekirdek::banka_akis::AktarimSonucu> S);
    void sonucu_goster(const cekirdek::banka_akis::AktarimSonucu& S);
    void mutabakat_sonucu(const cekirdek::banka_akis::MutabakatSonucu& M);
    bool odakta() const { return !_odak_kod.isEmpty(); }
    // The list with a result below folded to the account's line (see `_liste_sikismasini_ayarla`).
    bool liste_sikisik() const { return _liste_sikisik; }
    // A fresh opening with a result below whose statement table lacks room: the list keeps its
    // rows, its setup row and its toolbar; its block folds a standing note and its spacing, and
    // the page around folds its step row.
    bool bant_katli() const { return _bant_katli; }
    // The setup row and the toolbar side by side on one line (folded, when both fit).
    bool bant_tek_satir() const;
    // Folded for the result below in the list view: the list shows the selected account's row
    // alone, with no horizontal scroll bar under it.
    bool _tek_hesap_kipi() const;
    // Applies that fold to the table: its rows, its scroll bar, its least height.
    void _tek_hesabi_uygula();
    bool _tek_hesap_gosterilen = false;  // the rows shown are the selected account's alone
    QString _tek_hesap_kodu;             // ... whose code this is
    void _bant_satirini_diz();
    // The height the page around the tab gave when the list folded (its own step row folds with
    // it): the list unfolds only once the statement table would keep its rows without that too.
    int sayfa_kazanci = 0;
    void _odak_kapat();
    // The actions' column as wide as the action cells of the rows shown, with the item padding.
    void _islem_sutununu_ayarla();
    void _odaklan(const QString& kod);
    void _siklik_ayarla(bool detay);
    // The empty state's height below the list less the height its title needs in sight (short
    // of it the page's band folds as for a result's table); no value while it is not the page
    // shown in the list view.
    std::optional<int> _bos_payi() const;
    // Building: the bottom stack; the buttons', the result panel's and the table's signals.
    void _alt_yigini_kur();
    void _dugmeleri_bagla();
    void _sonuc_panelini_bagla();
    void _tabloyu_bagla();
    // A click on a table item, after the selection change has been handled.
    void _satira_tiklandi();
    // Splitter arrangements: the list view's, the detail's, and the balance after a resize.
    void _bolucuyu_ayarla();
    void _odak_bolucu();
    void _bolucuyu_dengele();
    // The measured heights of now, with `istenen` as the wanted list height.
    BolucuOlcusu _olcu(int istenen) const;
    int _liste_istenen_olc(int g) const;
    int _tek_satir_yuksekligi() const;
    void gorunumu_uygula(bool basit);
    void plan_velon_durumu(bool calisiyor);
    // The selected account, none without a selection.
    std::optional<cekirdek::firma::BankaHesabi> _secili_hesap() const;
    QString secili_kod() const;
    QString secili_kural_yolu() const;
    // Selects the first row of the account code; false when there is none.
    bool _kodu_sec(const QString& kod);

    void _aramayi_uygula(const QString& metin);
    void _secim_degisti();
    void _hesap_kaydini_goster(const std::optional<cekirdek::firma::BankaHesabi>& h);
    // A row button: selects its row, then runs its action ("duzenle", "ekstre",
    // "ekstre_kaldir", "sil").
    void _satir_eylemi(const QString& eylem, const QString& kod);
    // With a chart true; without one the chart sentence goes to the notification strip.
    bool _plan_engeli();
    // Opens the account's edit dialog for its POS section.
    void _pos_hesap_duzenle(const QString& kod);
    // Applies the POS request of an accepted bank dialog after its bank record was saved:
    // writes or deletes the account's POS definition (deleting asks first).
    void _pos_istegini_uygula(const BankaDiyalogu& diyalog);
    // Adding by hand, editing the selected account and deleting it; each emits `degisti`
    // after a success only.
    void _banka_ekle();
    // Cards for the chart's 102 sub-accounts through the banks-from-chart dialog.
    void _plandan_ekle();
    void _banka_duzenle();
    void _banka_sil();
    // Carries a saved edit of the account that had the code `eski_kod` into the result panel;
    // the number of movements refreshed (0 when the code changed: the panel is emptied).
    int _banka_degisimini_yansit(const QString& eski_kod, const BankaDiyalogu& diyalog);
    void _ortak_hesaplar_ac();
    // Statement, sub-ledger, rules, learned matches and period of an account.
    void _ekstre_yukle(const QString& kod);
    // After an upload onto account `kod` that removed the old statement's outputs: the result
    // made from them leaves the tab, live or from the record.
    void _ekstre_yerine_kondu(const QString& kod, const cekirdek::firma::Yukleme& y);
    // The result of account `kod` leaves the tab, live or from the record: its outputs were
    // archived or removed elsewhere (the bulk statement dialog).
    void sonucu_dusur(const QString& kod);
    // The statement step of the company page: the selected account, else the main one, else none.
    void ana_ekstre_yukle();
    QString _nerede_kaldim_notu(const std::optional<cekirdek::firma::BankaHesabi>& h);
    void _ekstre_kaldir(const QString& kod);
    void _muavin_yukle();
    void _secili_kurallari_ac();
    void _ogrenilenleri_ac();
    void _donem_dugmesini_tazele();
    void _donem_ac();
    void _toplu_donem_ac();
    void _donem_secimi_uygulandi(const QStringList& aylar, const std::pair<QString, QString>& aralik, int hesap_sayisi);
    cekirdek::firma::HesapIsi _hesap_isi(const QString& kod = {}, bool tazele = false);
    // The work cycle: the loop buttons' captions and tooltips, the number of accounts with
    // archived work, archiving the selected account's work (true when archived), the next
    // statement, the history window and coming back from it.
    void _dongu_dugmelerini_tazele();
    int _gecmisteki_hesaplar();
    bool _gecmise_al();
    void _yeni_ekstre();
    void _gecmisi_ac();
    void _gecmisten_dondu();
    void _bos_durumu_yaz(const std::optional<cekirdek::firma::BankaHesabi>& h = std::nullopt);
    void _arac_cubugunu_ayarla();
    void _paneli_ac(QWidget* sayfa);
    void _calistir_gorunurlugu();
    void _liste_sikismasini_ayarla();
    void _eylem_gorunurlugu();
    void _banka_satirina_cift_tik(QTableWidgetItem* oge);

Q_SIGNALS:
    void aktarim_istendi();
    void aktarim_hesap_istendi(const QString& kural_yolu);
    void denetim_istendi();
    void yz_istendi();
    void yz_oneri_istendi();
    void ogrenme_istendi();
    void oneri_istendi();
    void ogret_istendi(const QVariant& kararlar);
    void mutabakat_istendi();
    void bakiye_velon_istendi(const QString& firma, const QString& kural_yolu);
    void plan_istendi();
    void plan_esitle_istendi();
    void velon_ogren_istendi();
    void toplu_yukleme_istendi();
    void toplu_kosu_istendi();
    void degisti();
    void odak_degisti(const QString& hesap_kodu);
    void sikisma_degisti(bool sikisik);

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    void _bolucuye_uygula(const std::pair<int, int>& paylar);
    // The list block's frame takes the block's own minimum, or less while the block scrolls.
    void _ust_tabani_ayarla();
    void _satir_ekle(const cekirdek::firma::BankaHesabi& h);
    QWidget* _islem_dugmeleri(const cekirdek::firma::BankaHesabi& h);
    QString _satir_kodu(int satir) const;
    void _sonucu_temizle();
};

} // namespace arayuz
