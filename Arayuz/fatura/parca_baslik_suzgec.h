#pragma once
// The Excel-like value filter of one table column: a menu listing the column's values with
// their row counts, a search box, select all / none, optional buttons for the faulty values
// and "Uygula", which hands the chosen values back through a callback. The menu knows nothing
// of rows or tables and writes nothing; filtering the rows is the caller's work. The invoice
// ledgers and the free-voucher tab open it below a clicked header section.
//
// A column such as BELGE NO has one value per invoice, so the list is a view over a model
// behind a filter proxy: a search keystroke over thousands of values only re-filters.
#include <QColor>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QModelIndex;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QWidget;

namespace arayuz::parca_baslik_suzgec {

// Values shown, or nothing: no filter on the column (every value ticked).
using Secim = std::optional<QSet<QString>>;

// Roles of the value model: the value itself under Qt::UserRole, its folded display text
// (what the search compares) under ROL_KATLI.
inline constexpr int ROL_KATLI = 0x0100 + 1;

inline const QString BOS_DEGER = QStringLiteral("(boş)");

struct Secenekler {
    // Display order; nothing: ascending by the folded text. Values absent from the counter
    // are skipped, values of the counter absent from this list are not listed.
    std::optional<QStringList> sirali;
    // Background of a value's entry (colour filters).
    std::function<std::optional<QColor>(const QString&)> zemin;
    // Hint under the heading, when not empty.
    QString ipucu;
    // Values that count as faulty; the faulty row shows when one of them is in the counter.
    std::optional<QStringList> hatalilar;
    // First word of the two faulty-value buttons.
    QString hatali_metni = QStringLiteral("Hatalılar");
};

// Texts of the menu, beside it and tested without a window.
QString baslik_metni(const QString& baslik);           // "%s — gösterilecekler"
QString oge_metni(const QString& deger, int adet);    // "%s  (%d)", the empty value "(boş)"
QString hatali_sec_metni(const QString& hatali_metni, int satir);  // "%s Seç (%d)"
// Listed values in display order (see `Secenekler::sirali`).
QStringList sirali_degerler(const QMap<QString, int>& sayac, const std::optional<QStringList>& sirali);
// Height of the value list for this many entries: min(320, 26 × max(n, 2) + 8).
int liste_yuksekligi(int adet);

// The menu and its handles. The object is a child of the menu and goes with it; the menu is
// a child of the given parent and is not opened: the caller pops it up (and deletes it when
// it closes). The callback runs at most once, on "Uygula" or Enter.
class SuzgecMenusu : public QObject {
    Q_OBJECT
public:
    SuzgecMenusu(QWidget* parent, const QString& baslik, const QMap<QString, int>& sayac, const Secim& mevcut,
                 std::function<void(const Secim&)> uygula_cb, const Secenekler& secenekler);

    QMenu* menu = nullptr;
    QLabel* baslik = nullptr;
    QLabel* ipucu = nullptr;     // nullptr without a hint
    QLineEdit* ara = nullptr;    // hidden with six values or fewer
    QListView* liste = nullptr;
    QStandardItemModel* model = nullptr;        // one row per value
    QSortFilterProxyModel* gorunum = nullptr;   // the search: hidden = filtered out
    QPushButton* dugme_tumu = nullptr;
    QPushButton* dugme_hicbiri = nullptr;
    QPushButton* dugme_hatali_sec = nullptr;     // nullptr without faulty values
    QPushButton* dugme_hatali_kaldir = nullptr;
    QPushButton* dugme_uygula = nullptr;

    void uygula();
    void hepsi(bool isaretli);  // every entry the search does not hide
    void hatali_sec();          // every faulty entry, hidden or not
    void hatali_kaldir();
    void tikla(const QModelIndex& gorunum_indisi);  // one entry of the view
    void odaktakini_tikla();

    // For callers and tests: the values of the entries (model order), and of the visible ones.
    QStringList degerler() const;
    QStringList gorunen_degerler() const;
    QStringList isaretli_degerler() const;
    int uygulama_sayisi() const { return uygulanan_; }

private:
    void _ara_degisti(const QString& metin);
    void _hatali(bool isaretli);

    std::function<void(const Secim&)> uygula_cb_;
    QSet<QString> hatali_;
    int uygulanan_ = 0;
};

// Builds the menu (not opened).
SuzgecMenusu* suzgec_menusu(QWidget* parent, const QString& baslik, const QMap<QString, int>& sayac, const Secim& mevcut,
                            std::function<void(const Secim&)> uygula, const Secenekler& secenekler = {});

} // namespace arayuz::parca_baslik_suzgec
