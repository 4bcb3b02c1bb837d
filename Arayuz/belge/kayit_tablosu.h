#pragma once
// What the Z and expense record tables share: fixed column heads, the record rows with an
// optional TOTAL row after them, a readiness tick column checkable on record rows only, the
// record number of a row and the record numbers of a selection. What a tick does (announce it,
// or show it and announce it) is the model's own.
#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QItemSelectionModel;

namespace arayuz::kayit_tablosu {

// The head `basliklar[bolum]` of a horizontal header's display role; nothing for anything else.
QVariant yatay_baslik(const QStringList& basliklar, int bolum, Qt::Orientation yon, int rol);

class KayitTablosu : public QAbstractTableModel {
    Q_OBJECT
public:
    // `toplam_satiri`: a TOTAL row follows the records when there is any.
    KayitTablosu(QStringList basliklar, int tik_sutunu, bool toplam_satiri, QObject* ust = nullptr);

    virtual int kayit_sayisi() const = 0;
    // The record number of a row; nothing for the TOTAL row or outside.
    std::optional<int> no(int satir) const;
    // The record numbers of the whole rows selected in `secim`, in row order, each once.
    QList<int> secili_nolar(const QItemSelectionModel* secim) const;

    int rowCount(const QModelIndex& ust = {}) const override;
    int columnCount(const QModelIndex& ust = {}) const override;
    QVariant headerData(int bolum, Qt::Orientation yon, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    // A tick on a record row goes to `tiklendi`; anything else is refused.
    bool setData(const QModelIndex& i, const QVariant& deger, int rol = Qt::EditRole) override;

Q_SIGNALS:
    void tik_istendi(int no, bool hazir);

protected:
    // The record number of record row `satir` (0 ≤ satir < kayit_sayisi()).
    virtual int kayit_no(int satir) const = 0;
    // The tick of record row `satir` set to `hazir`; what `setData` answers.
    virtual bool tiklendi(int satir, bool hazir) = 0;
    // An amount cell's font and alignment roles (the code font, right aligned); nothing for
    // another role.
    static QVariant tutar_rolu(int rol);

private:
    const QStringList basliklar_;
    const int tik_sutunu_;
    const bool toplam_satiri_;
};

// The frame over a list of rows `S`, each with its record number `no`.
template <class S>
class SatirliKayitTablosu : public KayitTablosu {
public:
    using KayitTablosu::KayitTablosu;
    int kayit_sayisi() const override { return int(satirlar_.size()); }

protected:
    using Satir = S;
    int kayit_no(int satir) const override { return satirlar_[satir].no; }
    QList<Satir> satirlar_;
};

} // namespace arayuz::kayit_tablosu
