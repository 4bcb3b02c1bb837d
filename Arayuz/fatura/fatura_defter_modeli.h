#pragma once
// The invoice centre's ledger list: a model of display records (texts, tooltips, colours,
// alignment, the ✓ mark, the KAYIT icon) and a filter proxy that applies the chip, the search
// key and the header filters on values computed once per row. A ledger of thousands of
// invoices filters on every keystroke without reading or resolving anything again.
#include "Arayuz/fatura/sekme_fatura_metin.h"
#include "Arayuz/ortak/bicim.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QSet>
#include <QSortFilterProxyModel>

namespace arayuz::sekme_fatura {

class FaturaDefterModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FaturaDefterModeli(QSet<QString>* isaretli, QObject* ust = nullptr);

    void kur(const QList<SatirBilgisi>& kayitlar);
    const QList<SatirBilgisi>& kayitlar() const { return kayitlar_; }
    const SatirBilgisi& kayit(int satir) const { return kayitlar_[satir]; }
    bool isaretli(int satir) const;
    // Every mark cell drawn again (after the marks changed from outside).
    void isaretleri_tazele();

    int rowCount(const QModelIndex& ust = {}) const override;
    int columnCount(const QModelIndex& ust = {}) const override;
    QVariant data(const QModelIndex& indeks, int rol = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indeks, const QVariant& deger, int rol = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& indeks) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol = Qt::DisplayRole) const override;

    // Header captions (a filtered column reads differently; empty: the table's own caption),
    // their tooltips and the bold (filtered) columns.
    QStringList basliklar;
    QStringList baslik_ipuclari;
    QSet<int> kalin_basliklar;
    // Sets all three and redraws the header.
    void basliklari_kur(const QStringList& metinler, const QStringList& ipuclari, const QSet<int>& kalin);

Q_SIGNALS:
    // The user ticked or cleared the mark of an invoice.
    void isaret_degisti(const QString& kimlik, bool isaretli);

private:
    QList<SatirBilgisi> kayitlar_;
    QSet<QString>* isaretli_;
    // The KAYIT glyph, drawn as the cell's text: its own size, centred like the ✕ beside it.
    QString kayit_glifi_;
    QFont kayit_yazitipi_;
};

class FaturaDefterSuzgeci : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FaturaDefterSuzgeci(QObject* ust = nullptr);

    QString cip;
    QString anahtar;  // folded search key
    BaslikSuzgeci baslik;
    // The filter pass over the current values.
    void uygula() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int satir, const QModelIndex& ust) const override;
};

} // namespace arayuz::sekme_fatura
