// The record tables' shared frame (see kayit_tablosu.h).
#include "Arayuz/belge/kayit_tablosu.h"

#include "Arayuz/ortak/bicim.h"

#include <QItemSelectionModel>
#include <QSet>
#include <algorithm>
#include <utility>

namespace arayuz::kayit_tablosu {

// Carries the header, row count, flags and ticking of a flat table of records. Record rows come
// first and the optional total row last, at index `kayit_sayisi()`; comparing with that count is
// what keeps the total row from being ticked or yielding a record number.
QVariant yatay_baslik(const QStringList& basliklar, int bolum, Qt::Orientation yon, int rol) {
    if (yon == Qt::Horizontal && rol == Qt::DisplayRole && bolum >= 0 && bolum < basliklar.size()) return basliklar[bolum];
    return {};
}

KayitTablosu::KayitTablosu(QStringList basliklar, int tik_sutunu, bool toplam_satiri, QObject* ust)
    : QAbstractTableModel(ust), basliklar_(std::move(basliklar)), tik_sutunu_(tik_sutunu), toplam_satiri_(toplam_satiri) {}

std::optional<int> KayitTablosu::no(int satir) const {
    if (satir < 0 || satir >= kayit_sayisi()) return std::nullopt;
    return kayit_no(satir);
}

// The selection model promises no row order, hence the sort; a number met twice is kept once.
// Selected rows 4, 1, 3 with numbers 7, 5, 7 give 5, 7.
QList<int> KayitTablosu::secili_nolar(const QItemSelectionModel* secim) const {
    QModelIndexList satirlar = secim->selectedRows(tik_sutunu_);
    std::sort(satirlar.begin(), satirlar.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<int> nolar;
    QSet<int> gorulen;
    for (const QModelIndex& i : satirlar)
        if (const auto n = no(i.row()); n && !gorulen.contains(*n)) {
            gorulen.insert(*n);
            nolar << *n;
        }
    return nolar;
}

int KayitTablosu::rowCount(const QModelIndex& ust) const {
    if (ust.isValid()) return 0;
    const int n = kayit_sayisi();
    // Three records with a total row make 4 rows; no records make 0, so a total never stands
    // alone.
    return n + (toplam_satiri_ && n > 0 ? 1 : 0);
}

int KayitTablosu::columnCount(const QModelIndex& ust) const { return ust.isValid() ? 0 : int(basliklar_.size()); }

QVariant KayitTablosu::headerData(int bolum, Qt::Orientation yon, int rol) const {
    return yatay_baslik(basliklar_, bolum, yon, rol);
}

Qt::ItemFlags KayitTablosu::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (i.column() == tik_sutunu_ && i.row() < kayit_sayisi()) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool KayitTablosu::setData(const QModelIndex& i, const QVariant& deger, int rol) {
    // Accepts the same cells that `flags` marks as checkable; the two conditions must change
    // together.
    if (rol != Qt::CheckStateRole || !i.isValid() || i.column() != tik_sutunu_ || i.row() < 0 || i.row() >= kayit_sayisi())
        return false;
    // A partially checked state counts as unticked.
    return tiklendi(i.row(), deger.toInt() == Qt::Checked);
}

QVariant KayitTablosu::tutar_rolu(int rol) {
    if (rol == Qt::FontRole) return bicim::kod_yazitipi();
    if (rol == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

} // namespace arayuz::kayit_tablosu
