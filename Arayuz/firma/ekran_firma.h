#pragma once
// The company page: one company at a time, with a header band (the company key and a one-line
// summary), the step row with the VELON group, the next-step note and the company's module
// tabs, which depend on its book type. The page hosts its own bank accounts tab and the module
// tabs of the other screens; it starts no long work and knows no engine: every request leaves
// as a signal carrying the company key, and the main window hands results back through the
// result entry points. Only short file work runs here, under the wait cursor: loading a chart of
// accounts, and the charts, statements and sub-ledgers dropped on the page.
//
// The module tabs are created once, in the constructor, and never destroyed: arranging the
// tabs for another book type takes them off the tab widget and puts the type's ones on, so a
// tab keeps its content and live results across companies of different types.
#include "Arayuz/ekstre/sekme_hesap_kontrol.h"
#include "Arayuz/ekstre/sekme_pos.h"
#include "Arayuz/firma/parca_adimlar.h"
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/belge/sekme_isletme.h"
#include "Arayuz/belge/sekme_serbest.h"
#include "Arayuz/belge/sekme_z.h"
#include "Arayuz/fatura/sekme_fatura.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/pos_akis.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/z_akis.h"

#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <utility>

class QFrame;
class QMenu;
class QPushButton;
class QTabWidget;

namespace cekirdek::serbest_akis {
struct SerbestSonucu;
struct SerbestOkumaSonucu;
} // namespace cekirdek::serbest_akis

namespace arayuz {

// The note line of the bank accounts tab's action row. Every text carries a lasting flag:
// lasting texts are state sentences (an account ready, pick an account), the others results
// and reasons. Setting a text asks the tab to re-evaluate its action row.
class _EylemNotu : public QLabel {
    Q_OBJECT
public:
    explicit _EylemNotu(SekmeBankalar* sahip, QWidget* ust = nullptr);
    SekmeBankalar* sahip;
    bool kalici = false;
    void setText(const QString& metin, bool kalici_ = false);
};

// The kind of a dropped file from its path alone (no file is read): "zfoto" (an image or an
// archive: Z reports, receipts, expense documents), "ekstre" (a statement), "plan" (a chart of
// accounts), "muavin" (a sub-ledger), "belirsiz" (an Excel workbook whose name says nothing:
// the user is asked) or empty (not supported).
QString birakilan_turu(const QString& yol);

// The header line: the short book-type name, the bank account count (not for işletme) and
// the last run, joined by "  ·  "; empty without a company.
QString kunye_metni(const cekirdek::firma::Firma& f);

class EkranFirma : public QWidget {
    Q_OBJECT
public:
    explicit EkranFirma(QWidget* ust = nullptr);

    // The open company; `ad` empty while none is open.
    cekirdek::firma::Firma firma;
    // The book type the tabs were last arranged for; empty before the first arrangement.
    QString _dizilen_tur;

    // Header band.
    QPushButton *dugme_geri, *dugme_degistir, *dugme_temizle, *dugme_gelismis, *dugme_klasor;
    QLabel* baslik;
    bicim::EtiketDar* kunye;
    // Step row: the place of the setup step strip, the VELON group. While the strip is hidden
    // the row folds away and the header band's "VELON" button opens the group's buttons as a
    // menu (`_adim_satirini_katla`).
    QWidget* adim_satiri;
    QWidget* adim_yeri;
    AdimSeridi* adim_seridi;
    bicim::DugmeGrubu* grup_velon;
    QPushButton *dugme_velon_baglan, *dugme_plan_velon;
    QPushButton* dugme_velon_menusu;
    QLabel* sonraki_adim;
    QTabWidget* sekmeler;

    // The module tabs.
    SekmeBankalar* sekme_bankalar;
    ::arayuz::sekme_pos::SekmePos* sekme_pos;
    ::arayuz::sekme_z::SekmeZ* sekme_z;
    sekme_fatura::SekmeFatura* sekme_fatura;
    ::arayuz::sekme_serbest::SekmeSerbest* sekme_serbest;
    ::arayuz::sekme_hesap_kontrol::SekmeHesapKontrol* sekme_hesap;
    ::arayuz::sekme_isletme::SekmeZGirisi* sekme_zgiris;
    ::arayuz::sekme_isletme::SekmeGiderler* sekme_gider;
    // Module key → tab, in the order of the table of modules.
    QList<std::pair<QString, QWidget*>> _modul_sekmeleri;
    // Module key → tab caption.
    static const QList<std::pair<QString, QString>>& _SEKME_BASLIK();

    // Opens the company: reads its record, arranges the tabs, shows the first one and hands
    // the record to every tab. Raises what the company lookup raises. `banka`: the live bank
    // result the company is opened for, shown by the bank tab in place of its saved summary.
    void firmayi_ac(const QString& ad, std::shared_ptr<cekirdek::banka_akis::AktarimSonucu> banka = {});
    // Reads the open company again and refreshes the tabs that follow the record.
    void yenile();
    // Esc: closes an open bank detail (true), else false.
    bool geri_bir_katman();
    QString aktif_modul() const;
    void module_git(const QString& anahtar);
    void z_sekmesine_git();
    void fatura_sekmesine_git();
    void gorunumu_uygula();
    void plan_velon_durumu(bool calisiyor);
    int bekleyen_hesap_sayisi() const;
    void hizli_firma_ac();

    // Refreshes since construction (every `yenile` of an open company).
    int yenileme_sayisi = 0;
    // Drops handled since construction (counted once the files went where they belong, or
    // nothing happened); a drop is handled right after Qt's drop handler returns.
    int birakma_sayisi = 0;

    // Result entry points. Each hands the result to its tab, brings that tab to the front
    // (when the company's book type shows it) and refreshes where the result changed files.
    // The expense reading's record passes through untouched until its type exists.
    void banka_sonucu(const cekirdek::banka_akis::AktarimSonucu& S);
    void banka_sonucu(std::shared_ptr<cekirdek::banka_akis::AktarimSonucu> S);
    void pos_sonucu(const cekirdek::pos_akis::PosSonucu& S);
    void z_sonucu(const cekirdek::z_akis::ZSonucu& S);
    void serbest_sonucu(const cekirdek::serbest_akis::SerbestSonucu& S);
    void mutabakat_sonucu(const cekirdek::banka_akis::MutabakatSonucu& S);
    void z_okuma_sonucu(const cekirdek::z_akis::ZOkumaSonucu& S);
    void serbest_okuma_sonucu(const cekirdek::serbest_akis::SerbestOkumaSonucu& S);
    void gider_okuma_sonucu(const QVariant& S);
    void fatura_okuma_sonucu(const cekirdek::fatura_akis::Onizleme& O);
    void fatura_kdv_sonucu(const cekirdek::fatura_akis::KdvOnerisi& O);
    // Learning from Velon for a business-ledger company: the robot's current step, and the
    // end (an empty key: the open company's).
    void isletme_ogrenme_adimi(const QString& adim);
    void isletme_ogrenme_bitti(const QString& firma_);

    // The POS tab's way to a POS definition: the bank account dialog of the one account.
    void _pos_tanimla();
    // Either business-ledger tab asks to learn from Velon.
    void _isletme_ogren_baslat(const QString& firma_);

    // Dropped files. The photo route of a bilanço company (the free-voucher tab while it is in
    // front, else the Z report tab); one dropped file; the account of a dropped statement:
    // `iptal` when nothing is to be loaded, else the account (none: the main statement folder
    // of a company without accounts).
    struct EkstreHesabi {
        bool iptal = false;
        std::optional<cekirdek::firma::BankaHesabi> hesap;
    };
    void _z_fotolari_birakildi(const QStringList& yollar);
    void _birakilani_isle(const QString& yol);
    // Refuses a dropped file the statement reader cannot read, in the box "Ekstre yüklenemedi";
    // a PDF that is no statement is offered to the free voucher's documents from there.
    void _ekstre_olmayan_pdf(const QString& yol, const QString& cumle);
    EkstreHesabi _ekstre_hesabini_bul(const QString& yol);
    // What the drop of `yollar` (the acceptable files, `url_sayisi` URLs dragged) does.
    void _birakileni_dagit(const QStringList& yollar, int url_sayisi);

    void _sekmeleri_diz(const QString& tur);
    void _sekme_degisti();
    void _kunye_yaz();
    // Building: the header band; the page's buttons, the bank tab's and the other tabs'
    // requests wired to the page's own.
    QFrame* _ust_seridi_kur();
    void _sayfa_dugmelerini_bagla();
    void _banka_isteklerini_bagla();
    void _sekme_isteklerini_bagla();
    void _velon_grubunu_tazele();
    void _adim_satirini_katla();
    void _velon_menusunu_doldur(QMenu* menu);
    void _hesap_plani_yukle();
    void _klasoru_ac();
    QString _secili_kural_yolu() const;
    // The setup step strip: (module, context) of the tab in front, the refresh of the strip
    // and its note, and a step press.
    std::pair<QString, QVariantMap> _adim_baglami() const;
    void _adimlari_tazele();
    // The strip and its note shown or not for the module of the last refresh (reads nothing).
    void _adim_gorunurlugu();
    // The module tab in front tells the room its work table has beyond its rows in its
    // property `yer_payi` (below 0: short of them): the step row and its note give it their
    // height until the table would keep its rows with them back.
    void _modul_payini_oku();
    QString adim_modulu_;
    // The next-step strip's line is kept on the page (see `_adim_gorunurlugu`).
    bool sonraki_yer_ayrildi_ = false;
    const QWidget* sonraki_yer_sekmesi_ = nullptr;
    bool modul_dar_ = false;
    int modul_kazanci_ = 0;
    // The room the tab told when the row last unfolded (none once the tab tells nothing): a
    // fold right after it shows what unfolding truly cost.
    std::optional<int> acilis_payi_;
    bool pay_bekliyor_ = false;
    void _adim_tiklandi(const QString& anahtar);

Q_SIGNALS:
    void geri_istendi();
    void modul_degisti();
    void temizlik_istendi(const QString& firma);
    void velon_baglan_istendi();
    void plan_esitle_istendi(const QString& firma);
    void firma_degistir_istendi(const QString& firma);
    void velon_ogren_istendi(const QString& firma);
    void gelismis_istendi();
    void toplu_yukleme_istendi(const QString& firma, const QStringList& yollar);
    void toplu_kosu_istendi(const QString& firma);
    void banka_aktarim_istendi(const QString& firma, const QString& kural_yolu);
    void pos_aktarim_istendi(const QString& firma, const QString& kural_yolu);
    void z_uretim_istendi(const QString& firma);
    void z_okuma_istendi(const QString& firma, const QStringList& yollar);
    void isletme_ogren_istendi(const QString& firma);
    void isletme_aktar_istendi(const QString& firma, const QString& yol);
    void gider_okuma_istendi(const QString& firma, const QStringList& yollar);
    void serbest_okuma_istendi(const QString& firma, const QStringList& yollar);
    void serbest_uretim_istendi(const QString& firma);
    void fatura_velon_indir_istendi(const QVariantMap& istek);
    void fatura_velon_durdur_istendi();
    void fatura_fis_istendi(const QVariantMap& istek);
    void yevmiye_istendi(const QString& firma, const QString& yol);
    void fatura_okuma_istendi(const QString& firma, const QString& yol);
    void fatura_kdv_tanim_istendi(const QString& firma);
    void bilgi(const QString& metin);
    void ogrenme_istendi(const QString& firma, const QString& kural_yolu);
    void oneri_istendi(const QString& firma, const QString& kural_yolu);
    void ogretme_istendi(const QString& firma, const QVariant& kararlar, const QString& kural_yolu);
    void denetim_istendi(const QString& firma, const QString& kural_yolu);
    void yz_istendi(const QString& firma, const QString& kural_yolu, const QVariant& sonuc);
    void yz_oneri_istendi(const QString& firma, const QString& kural_yolu);
    void mutabakat_istendi(const QString& firma, const QString& kural_yolu);
    void bakiye_velon_istendi(const QString& firma, const QString& kural_yolu);
    void kasa_muavin_istendi(const QString& firma, const QString& kod, const QVariant& bas, const QVariant& bit);
    void degisti();
    void odak_degisti(const QString& hesap_kodu);
    // The page shows company `firma` now (`firmayi_ac`).
    void acildi(const QString& firma);

protected:
    void resizeEvent(QResizeEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void dragEnterEvent(QDragEnterEvent* olay) override;
    void dropEvent(QDropEvent* olay) override;

private:
    void _sekmelere_ver(bool acilis);
};

} // namespace arayuz
