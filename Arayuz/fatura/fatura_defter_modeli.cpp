// The ledger list's model and filter (see fatura_defter_modeli.h).
#include "Arayuz/fatura/fatura_defter_modeli.h"

#include <QBrush>
#include <QColor>

namespace arayuz::sekme_fatura {

namespace {
// The accounting record's glyph.
constexpr char32_t KAYIT_GLIFI = 59557;
} // namespace

// The set of marks is shared with its owner: this model reads it and writes the user's ticks into
// it, but never deletes it, so it must outlive the model. A null pointer is accepted and means
// that nothing is marked and nothing can be.
FaturaDefterModeli::FaturaDefterModeli(QSet<QString>* isaretli, QObject* ust)
    : QAbstractTableModel(ust), isaretli_(isaretli), kayit_yazitipi_(bicim::ikon_ailesi()) {
    char32_t harf = KAYIT_GLIFI;
    // With this icon family the code point is translated first; without a counterpart the
    // character is 0 and the glyph stays an empty string, which leaves the cell blank.
    if (bicim::ikon_ailesi() == QLatin1String("Material Icons")) harf = bicim::material_karsiligi(KAYIT_GLIFI).value_or(0);
    if (harf != 0) kayit_glifi_ = QString::fromUcs4(&harf, 1);
    kayit_yazitipi_.setPointSizeF(11);
    // Keeps Qt from borrowing the character from another font when the icon font lacks it.
    kayit_yazitipi_.setStyleStrategy(QFont::NoFontMerging);
}

// Marks are kept by invoice identity and not by row, so replacing the records leaves them in force
// for invoices that are still listed.
void FaturaDefterModeli::kur(const QList<SatirBilgisi>& kayitlar) {
    beginResetModel();
    kayitlar_ = kayitlar;
    endResetModel();
}

bool FaturaDefterModeli::isaretli(int satir) const {
    return isaretli_ && !isaretli_->isEmpty() && satir >= 0 && satir < kayitlar_.size() &&
           isaretli_->contains(kayitlar_[satir].kimlik());
}

void FaturaDefterModeli::isaretleri_tazele() {
    if (!kayitlar_.isEmpty()) Q_EMIT dataChanged(index(0, _S_SEC), index(int(kayitlar_.size()) - 1, _S_SEC), {Qt::CheckStateRole});
}

int FaturaDefterModeli::rowCount(const QModelIndex& ust) const { return ust.isValid() ? 0 : int(kayitlar_.size()); }
int FaturaDefterModeli::columnCount(const QModelIndex& ust) const { return ust.isValid() ? 0 : SUTUN_SAYISI; }

QVariant FaturaDefterModeli::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= kayitlar_.size()) return {};
    const SatirBilgisi& b = kayitlar_[i.row()];
    const int c = i.column();
    switch (rol) {
    case Qt::DisplayRole:
        if (c == _S_CIKAR) return b.haric() ? QStringLiteral("↶") : QStringLiteral("✕");
        if (c == _S_KAYIT) return kayit_glifi_;
        return c < b.metinler.size() ? b.metinler[c] : QString();
    // Only the mark column answers this role; any valid value, even unchecked, would make the view
    // draw a box in the other columns.
    case Qt::CheckStateRole:
        if (c == _S_SEC) return isaretli(i.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::FontRole:
        if (c == _S_KAYIT) return kayit_yazitipi_;
        return {};
    case Qt::ToolTipRole:
        if (c == _S_SEC) return QStringLiteral("İşaretleyin — 'İşaretlileri Tanımla…' ile toplu hesap / kural verin.");
        if (c == _S_KAYIT) return QStringLiteral("Muhasebe kaydını göster");
        if (c == _S_CIKAR)
            return b.haric() ? QStringLiteral("Listeye geri al — fatura yeniden listede ve fişte.")
                             : QStringLiteral("Listeden çıkar — bu fatura fişe GİRMEZ. 'Listeden çıkarılanlar' çipinden geri alırsınız.");
        return _merkez_hucre_ipucu(c, b.s, b.coz, b.sebep);
    case Qt::TextAlignmentRole:
        if (_SAYI_SUTUNLARI().contains(c)) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (c == _S_KAYIT || c == _S_CIKAR) return QVariant(Qt::AlignCenter);
        return {};
    // Only amount columns are tinted, by the state of their leg: one colour for complete, one for
    // lacking, none for any other state.
    case Qt::BackgroundRole:
        if (_SAYI_SUTUNLARI().contains(c)) {
            const QString d = b.durum(c);
            if (d == cekirdek::fatura_akis::BACAK_TAM) return QBrush(QColor(bicim::ZEMIN_OK));
            if (d == cekirdek::fatura_akis::BACAK_EKSIK) return QBrush(QColor(bicim::ZEMIN_UYARI));
        }
        return {};
    case Qt::ForegroundRole:
        if (c == _S_MUHASEBE) return QBrush(QColor(b.m_renk));
        if (c == _S_KAYIT) return QBrush(QColor(bicim::VURGU));
        if (c == _S_CIKAR) return QBrush(QColor(b.haric() ? bicim::RENK_BORC : bicim::RENK_SOLUK));
        return {};
    case Qt::UserRole:
        // Answered for every column, so a caller can get the invoice's identity from any cell,
        // through the proxy as well.
        return b.kimlik();
    default:
        return {};
    }
}

// A request that changes nothing returns true without a signal. Otherwise the shared set is
// changed first, so that listeners of either signal already read the new state. Any value other
// than Qt::Checked clears the mark.
bool FaturaDefterModeli::setData(const QModelIndex& i, const QVariant& deger, int rol) {
    if (!i.isValid() || i.column() != _S_SEC || rol != Qt::CheckStateRole || !isaretli_) return false;
    const QString k = kayitlar_[i.row()].kimlik();
    const bool acik = deger.toInt() == Qt::Checked;
    if (acik == isaretli_->contains(k)) return true;
    if (acik)
        isaretli_->insert(k);
    else
        isaretli_->remove(k);
    Q_EMIT dataChanged(i, i, {Qt::CheckStateRole});
    Q_EMIT isaret_degisti(k, acik);
    return true;
}

Qt::ItemFlags FaturaDefterModeli::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (i.column() == _S_SEC) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant FaturaDefterModeli::headerData(int bolum, Qt::Orientation yon, int rol) const {
    if (yon != Qt::Horizontal || bolum < 0 || bolum >= SUTUN_SAYISI) return QAbstractTableModel::headerData(bolum, yon, rol);
    if (rol == Qt::DisplayRole) {
        // A caption that is missing or empty falls back to the table's own, so the list may be
        // shorter than the column count.
        if (bolum < basliklar.size() && !basliklar[bolum].isEmpty()) return basliklar[bolum];
        return bolum == _S_SEC ? QStringLiteral("✓") : _MERKEZ_SUTUNLAR()[bolum].first;
    }
    if (rol == Qt::ToolTipRole && bolum < baslik_ipuclari.size()) return baslik_ipuclari[bolum];
    if (rol == Qt::FontRole && kalin_basliklar.contains(bolum)) return bicim::kalin(9);
    return {};
}

void FaturaDefterModeli::basliklari_kur(const QStringList& metinler, const QStringList& ipuclari, const QSet<int>& kalin) {
    // Setting the same header again costs no redraw. The fields are stored before the signal
    // because views read them back through headerData().
    if (metinler == basliklar && ipuclari == baslik_ipuclari && kalin == kalin_basliklar) return;
    basliklar = metinler;
    baslik_ipuclari = ipuclari;
    kalin_basliklar = kalin;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, SUTUN_SAYISI - 1);
}

FaturaDefterSuzgeci::FaturaDefterSuzgeci(QObject* ust) : QSortFilterProxyModel(ust) {}

// The source must be a FaturaDefterModeli, since the cast is not checked at run time. Chip, search
// key and header filters are plain fields: changing them has no effect until uygula() runs the
// rows through here again.
bool FaturaDefterSuzgeci::filterAcceptsRow(int satir, const QModelIndex&) const {
    const auto* m = static_cast<const FaturaDefterModeli*>(sourceModel());
    if (!m || satir >= m->rowCount()) return false;
    return listelenir(m->kayit(satir), cip, anahtar, baslik, m->isaretli(satir));
}

} // namespace arayuz::sekme_fatura
