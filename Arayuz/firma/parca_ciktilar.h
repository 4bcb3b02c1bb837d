#pragma once
// The outputs panel beside the company page and the batch-run page: the open company's
// produced voucher files as cards in six fixed groups, each with its state badge, its upload
// line and its actions (send to Velon, produce again, archive, download, open), the header
// with the template-depot folder, the history window and the download of every listed file,
// and at its foot the Velon job strip, the program's one runner of Velon jobs.
//
// The panel keeps no output data between refreshes: every refresh lists the company's outputs
// through the company store, asks the history store which are archived and draws new cards
// (the old ones are destroyed). What is shown is decided by `cikti_gorunumu`, a pure function
// of the records, the archived keys and the user's filters, so it is tested without a window.
//
// Everything runs on the GUI thread; the robot runs as the job strip's child process. At most
// one send is in flight, and it keeps its company when another company is opened meanwhile.
#include "Altyapi/json_yazici.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Cekirdek/firma/firma.h"  // before firma_ciktilar.h, which needs its names
#include "Cekirdek/firma/firma_ciktilar.h"

#include <QFrame>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;
class QMenu;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace arayuz {

// At most this many of the newest files without a search or the "all" flag.
inline constexpr int SON_N = 5;

// What the user chose and the company holds, for one refresh.
struct CiktiGirdisi {
    QString firma;                          // empty: no company open
    QList<cekirdek::firma::Cikti> kayitlar; // every output of the company, newest first
    QSet<QString> arsivli;                  // archived history keys (file names)
    QString hesap_odagi;
    QString modul_odagi;
    bool tumu = false;
    QString arama;
    // For the guide text of a company without outputs.
    bool isletme = false;
    bool z_tanimi = false;
    int z_onayli = 0;
    int z_diger = 0;
};

// What one refresh shows.
struct CiktiGorunumu {
    QList<cekirdek::firma::Cikti> gorunen;
    int arsivde_gizli = 0;    // outputs left out because they are archived
    int arsiv_kapsamda = 0;   // archived outputs the focus would have shown
    int modul_gizli = 0;
    int hesap_gizli = 0;
    QStringList sebepler;     // focus reasons
    QString alt_baslik;       // header subtitle
    QString not_metni;        // the note that opens the list; empty for none
    bool arama_gorunur = false;
    bool tumu_gorunur = false;
    QString tumu_metni;       // "Tümünü Göster (%d)" / "Firmanın Tümü (%d)"
    QString tumu_ipucu;
    bool hepsini_indir_gorunur = false;
    QString hepsini_indir_metni;
    bool gecmis_birincil = false;
};

// The search key of a record: the folded text of its names, period, measure and codes.
QString cikti_arama_anahtari(const cekirdek::firma::Cikti& k);
// The whole decision of one refresh; pure.
CiktiGorunumu cikti_gorunumu(const CiktiGirdisi& g);
// The guide text of a company without outputs.
QString rehber_metni(const CiktiGirdisi& g);
// The badge, colour and state code of a record's state (anything unknown is `bilinmiyor`).
struct RozetBilgisi {
    QString durum;
    QString rozet;
    QString renk;
};
RozetBilgisi rozet(const QString& durum);
// Card texts.
QString kart_basligi(const cekirdek::firma::Cikti& k);
QString kart_alt_basligi(const cekirdek::firma::Cikti& k);
QString durum_satiri(const cekirdek::firma::Cikti& k);
// The file error sentence of a failed download or opening.
QString dosya_hata_cumlesi(const std::exception& e, const QString& dosya_adi,
                           const QString& eylem = QStringLiteral("İndirilemedi"));

// What is known of an earlier send of a file to Velon: sent whole (the card's upload mark, or
// the send the ledger keeps for files without a mark), or stopped after its cut had begun.
struct OncekiGonderim {
    bool var = false;     // the file went to Velon, whole or in part
    bool yarim = false;   // its cut stopped half or unknown
    bool elle = false;    // marked uploaded with no send kept (by hand, say)
    QString zaman;        // when, "2026-12-31 16:05"; empty when not known
    std::optional<int> fis_sayisi;  // vouchers Velon cut then, when known
    QStringList nolar;    // their numbers, as Velon gave them
};
// The question before a file that went to Velon is sent again: title and text.
QPair<QString, QString> yeniden_gonderim_sorusu(const cekirdek::firma::Cikti& k, const OncekiGonderim& o);
// The card's line of an earlier send (empty for none, and for a whole send the upload line
// already shows).
QString onceki_gonderim_satiri(const cekirdek::firma::Cikti& k, const OncekiGonderim& o);

// One card of the list and the widgets the tests reach.
struct CiktiKarti {
    cekirdek::firma::Cikti kayit;
    QFrame* cerceve = nullptr;
    QLabel* baslik = nullptr;
    QLabel* alt_baslik = nullptr;
    QLabel* durum = nullptr;
    QLabel* z_satiri = nullptr;
    QPushButton* yukleme = nullptr;   // the upload line; none without a ledger entry
    QLabel* gonderim = nullptr;       // the earlier send's line; none without one
    QPushButton* gonder = nullptr;    // "Velon'a Gönder", "Yeniden Gönder…" once the file went to Velon
    QPushButton* yeniden = nullptr;
    QPushButton* arsiv = nullptr;
    QPushButton* indir = nullptr;
    QPushButton* ac = nullptr;
};

class CiktilarPaneli : public QWidget {
    Q_OBJECT
public:
    explicit CiktilarPaneli(QWidget* ust = nullptr);
    ~CiktilarPaneli() override;
    // Its parts never widen it, so it asks the main window's splitter for a card's width.
    QSize sizeHint() const override;

    // ---- Folding ----
    // The least width its cards, its header and its notes are read whole in: where the main
    // window's splitter cannot give it that much, the panel folds into a narrow upright button
    // ("Çıktılar (N)") and opens its whole content as a drawer over the page beside it.
    static constexpr int ACIK_EN_AZ = 230;
    static constexpr int CEKMECE_ENI = 360;  // the drawer's width where the window allows
    bool katli() const { return _katli; }
    bool cekmece_acik() const;
    void cekmeceyi_ac(bool ac);

    // ---- Entry points of the main window ----
    void goster(const QString& firma);
    void odagi_ayarla(const QString& hesap_kodu);
    void modul_odagini_ayarla(const QString& modul);
    void yenile();

    // ---- Actions (the cards' buttons call these) ----
    void gonder(const cekirdek::firma::Cikti& kayit);
    void isaret_degistir(const cekirdek::firma::Cikti& kayit);
    void arsivle(const cekirdek::firma::Cikti& kayit);
    void yeniden_uret_iste(const cekirdek::firma::Cikti& kayit);
    void indir(const cekirdek::firma::Cikti& kayit, QPushButton* capa = nullptr);
    void hepsini_indir();
    void dosya_ac(const cekirdek::firma::Cikti& kayit);
    void depo_ac();
    void gecmis_ac();
    // The context menu of a card with a ledger key, at `konum` (global); tests read the
    // actions of `son_menu`.
    void menu_ac(const cekirdek::firma::Cikti& kayit, const QPoint& konum);

    // ---- State ----
    QString firma;            // the open company's key
    QString hesap_odagi() const { return _hesap_odagi; }
    QString modul_odagi() const { return _modul_odagi; }
    bool tumu() const { return _tumu; }
    CiktiGorunumu son_gorunum;
    int yenileme_sayisi = 0;
    // The in-flight send: its company and record.
    std::optional<std::pair<QString, cekirdek::firma::Cikti>> gonderim;
    // Files whose send failed after the strip had seen the cut begin: a resend asks first. The
    // company's upload ledger keeps them across restarts; this set, for the run, covers a ledger
    // that cannot be written.
    QSet<QString> kesimi_yarim;

    // ---- Hooks ----
    // The copy into Downloads (tests make it fail).
    static std::function<QString(const QString& kaynak, const QString& ad)>& kopyalayici();

    // ---- Widgets ----
    QWidget* icerik;           // everything but the folded button: in the panel, or in the drawer
    QToolButton* dugme_katli;  // the folded panel's button
    QFrame* cekmece;           // the drawer over the page, holding `icerik` while folded
    QLabel* baslik;
    QPushButton* dugme_klasor;
    QPushButton* dugme_gecmis;
    QLabel* alt_baslik;
    QLineEdit* arama;
    QPushButton* dugme_tumu;
    QPushButton* dugme_hepsini_indir;
    QScrollArea* kaydirma;
    QWidget* liste_kabi;
    QLabel* not_etiketi = nullptr;
    QList<QLabel*> grup_basliklari;
    QList<CiktiKarti> kartlar;
    QList<QFrame*> yer_kartlari;    // placeholder cards of programs still to come
    QPointer<QMenu> son_menu;
    VelonIsSeridi* is_seridi;

Q_SIGNALS:
    void bilgi(const QString& metin);
    void uyari(const QString& metin);
    void is_durumu(const QString& mesaj);
    void yeniden_uret(const QString& tur, const QString& firma, const QString& yol);

private:
    // The send; `yarim_soruldu` when the resend question of a file that went to Velon was
    // answered already.
    void _gonder(const cekirdek::firma::Cikti& kayit, bool yarim_soruldu);
    // Whether a send of this file stopped with its cut left half or unknown (the ledger, or this
    // run's set); the ledger's entry of it in `kayit_`.
    bool _kesimi_yarim_mi(const QString& firma_adi, const cekirdek::firma::Cikti& kayit,
                          std::optional<altyapi::Json>* kayit_ = nullptr) const;
    // What is known of an earlier send of this file.
    OncekiGonderim _onceki_gonderim(const QString& firma_adi, const cekirdek::firma::Cikti& kayit) const;
    void _gonderimi_baslat(const cekirdek::firma::Cikti& kayit, const QString& musteri_adi, const QString& vergi_no,
                           const QString& sirket_id);
    void _gonderim_bitti(bool basarili, const QStringList& fis_nolari);
    void _kimlik_ogrenildi(const QString& sirket_id, const QString& sirket_adi);
    void _basari_adimlari(const QString& firma_adi, const cekirdek::firma::Cikti& kayit, const QStringList& nolar);
    CiktiKarti _kart_kur(const cekirdek::firma::Cikti& kayit);
    void _yer_tutucu_kur(const QString& program);
    void _listeyi_temizle();
    CiktiGirdisi _girdi_oku() const;
    // The width the splitter could give the panel: its own and what the panes beside it hold
    // above their least width.
    int _verilebilir_genislik() const;
    // Folds or unfolds as that width allows; unfolded below `ACIK_EN_AZ` asks the splitter for it.
    void _katlamayi_tazele();
    void _cekmeceyi_yerlestir();

protected:
    bool event(QEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    bool _katli = false;
    bool _katlama_bekliyor = false;
    QPointer<QWidget> _izlenen;  // the splitter whose resizes the panel follows

    QString _hesap_odagi;
    QString _modul_odagi;
    bool _tumu = false;
    // A refresh that leaves the job strip's last result on screen (a failed send's reason).
    bool _sonuc_kalsin = false;
    bool _arama_sessiz = false;
    QVBoxLayout* _liste;
    QList<QWidget*> _ogeler;   // everything of the list but the free space at its end
};

} // namespace arayuz
