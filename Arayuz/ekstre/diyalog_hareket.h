#pragma once
// The movement list of one account line of the bank result panel's account summary
// (`HareketDokumuDiyalogu`): the movements that make up the line, filtered and searched, with
// account changes, a rule request and a jump to the statement tab. It decides nothing and
// writes nothing: every request leaves by a signal and the panel runs the statement tab's own
// operations, so a decision made here is the statement tab's decision.
//
// The window reads the panel's listing and unsaved decisions by reference (both are the
// panel's own objects), so decisions made through the panel show here at once. Its rows are
// fixed at opening (`hareketleri_suz`, the account summary's own criterion). The table is a
// view over a model of the window's rows with a non-sorting filter proxy; search keys are
// folded once per fill.
//
//   HareketDokumuDiyalogu d(kod, ad, S.ekstre_dokumu, S.banka_hesabi.first, S.varsayilan_hesap.first, this,
//                           true, S.plan_secenekleri, S.oz_banka_hesaplari, &ekstre_kararlar);
//   connect(&d, &HareketDokumuDiyalogu::karar_istendi, …);
#include "Arayuz/ekstre/ekran_sonuc_metinleri.h"
#include "Cekirdek/banka/aktarim_sonucu.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace arayuz::diyalog_hareket {

using cekirdek::banka_akis::EkstreSatiri;
using ekran_sonuc::EkstreKararlari;
using ekran_sonuc::HesapCifti;

// The rows of `kod` in listing order, with their listing indices. Transfers booked by the
// other bank account and amounts below 0.005 never count; the bank account's code takes every
// other row; any other code the rows decided to it (a row without an account counts under the
// temporary account's code).
QList<QPair<int, EkstreSatiri>> hareketleri_suz(const QList<EkstreSatiri>& dokum, const QString& kod,
                                                 const QString& banka_kodu, const QString& varsayilan_kodu);

inline const QStringList D_BASLIKLAR{QStringLiteral("Tarih"), QStringLiteral("Açıklama"), QStringLiteral("Tutar"),
                                     QStringLiteral("Muhasebe Kodu"), QStringLiteral("Notlar")};

class HareketDokumuDiyalogu;

// The window's rows over the panel's listing.
class HareketModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    HareketModeli(const HareketDokumuDiyalogu* pencere, QObject* ust);
    // Announces a refill (new codes and colours; the rows themselves are fixed).
    void yenile();
    int rowCount(const QModelIndex& ust = {}) const override;
    int columnCount(const QModelIndex& ust = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol = Qt::DisplayRole) const override;

private:
    const HareketDokumuDiyalogu* p_;
};

class HareketSuzgeci : public QSortFilterProxyModel {
    Q_OBJECT
public:
    HareketSuzgeci(const HareketDokumuDiyalogu* pencere, QObject* ust);
    // The mapping rebuilt in one pass and the view told once (as the statement table's proxy).
    void tazele() { invalidate(); }

protected:
    bool filterAcceptsRow(int satir, const QModelIndex& ust) const override;

private:
    const HareketDokumuDiyalogu* p_;
};

class HareketDokumuDiyalogu : public QDialog {
    Q_OBJECT
public:
    HareketDokumuDiyalogu(const QString& kod, const QString& ad, const QList<EkstreSatiri>& dokum,
                          const QString& banka_kodu, const QString& varsayilan_kodu, QWidget* parent = nullptr,
                          bool duzenlenebilir = false, const QList<HesapCifti>& plan_secenekleri = {},
                          const QList<HesapCifti>& oz_hesaplar = {}, EkstreKararlari* kararlar = nullptr,
                          const QString& engel_notu = {});

    // Closed to lead the user to the rule panel or the statement tab.
    bool yonlendirdi = false;

    // ---- Inside, open for tests ----
    const QString kod, ad, banka_kodu, varsayilan_kodu;
    const QList<EkstreSatiri>& dokum;     // the panel's listing
    QList<int> satirlar;                  // listing indices of the window's rows, fixed at opening
    const bool banka_kipi;
    const bool duzenlenebilir;
    const QList<HesapCifti> plan_secenekleri, oz_hesaplar;
    EkstreKararlari _kendi_kararlari;     // used when no map is given
    EkstreKararlari* kararlar;            // the panel's map
    const QString engel_notu;
    // Fingerprints that gather differently worded descriptions or stand on several accounts.
    QSet<QString> _ayirt_etmeyenler;
    QSet<QString> _cok_hesaplilar;  // among them, those on several accounts
    QStringList _anahtarlar;              // folded search key per window row
    HareketModeli* model;
    HareketSuzgeci* suzgec;

    QLabel* baslik;
    QComboBox* kip;
    QLineEdit* ara;
    QLabel* sayac;
    QTableView* tablo;
    QLabel* not_satiri;
    QPushButton *dugme_degistir, *dugme_kural, *dugme_uygula, *dugme_kapat;

    const EkstreSatiri& satir(int i) const { return dokum[satirlar[i]]; }
    // A fingerprint that may take a decision here.
    bool kullanilir(const QString& pi) const;
    bool bekliyor(const EkstreSatiri& s) const;  // waits for "Uygula"
    // Whether window row i passes the mode and the search.
    bool gorunur(int i) const;
    // Window rows selected and shown, in table order.
    QList<int> secili() const;
    void _doldur();
    void _uygula_suzgec();
    void _durumu_tazele();
    void _hesap_degistir();
    void _kural();
    void _uygula();
    void _cift_tik(const QModelIndex& i);
    // The row menu at `konum` (viewport coordinates); none outside the rows.
    QMenu* _menu(const QPoint& konum);
    void _ekstrede_goster(int i);
    // Selects window row i alone.
    void _yalniz_sec(int i);

Q_SIGNALS:
    void karar_istendi(const QString& pi, const QString& kod, const QString& ad);
    void kural_istendi(const QString& aciklama);
    void uygula_istendi();
    void satir_istendi(int indeks);
};

// The opening size: 1180 × 660 clipped to 92 % × 88 % of the available area.
QSize acilis_boyutu(const QSize& kullanilabilir);

} // namespace arayuz::diyalog_hareket
