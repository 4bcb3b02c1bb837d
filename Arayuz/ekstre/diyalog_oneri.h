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
#include "Arayuz/ortak/parca_hesap_ekle.h"
#include "Cekirdek/hizmet/kosul.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QAbstractItemModel;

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

} // namespace arayuz::diyalog_oneri
