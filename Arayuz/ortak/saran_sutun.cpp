#include "Arayuz/ortak/saran_sutun.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <functional>

namespace arayuz::bicim {

namespace {

class SaranDelege : public QStyledItemDelegate {
public:
    SaranDelege(QTreeView* agac) : QStyledItemDelegate(agac), agac_(agac) {}

    QSize sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const override {
        QStyleOptionViewItem o(secenek);
        initStyleOption(&o, indeks);
        if (!agac_) return QStyledItemDelegate::sizeHint(secenek, indeks);
        int en = agac_->header()->sectionSize(indeks.column());
        if (agac_->header()->visualIndex(indeks.column()) == 0) {
            int derinlik = agac_->rootIsDecorated() ? 1 : 0;
            for (QModelIndex u = indeks.parent(); u.isValid(); u = u.parent()) ++derinlik;
            en -= derinlik * agac_->indentation();
        }
        en = std::max(en, 20);
        o.features |= QStyleOptionViewItem::WrapText;
        o.rect = QRect(0, 0, en, 1 << 20);
        const QWidget* w = o.widget;
        const QStyle* stil = w ? w->style() : QApplication::style();
        QSize s = stil->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), w);
        return {std::min(s.width(), en), s.height()};
    }

private:
    QPointer<QTreeView> agac_;
};

// The tree's viewport, header and model send their events and signals also while the tree
// around them is being destroyed (a tree widget's own model resets as it goes), when the tree is
// no longer a tree: the watcher then touches the viewport alone and leaves the tree to a call
// after the event, which never comes for a tree that is gone (the watcher goes with it).
class AgacSarici : public QObject {
public:
    AgacSarici(QTreeView* agac, double pay) : QObject(agac), agac_(agac), alan_(agac->viewport()), pay_(pay) {
        alan_->installEventFilter(this);
        connect(agac->header(), &QHeaderView::sectionResized, this, [this] { _yeniden_diz(); });
        if (QAbstractItemModel* m = agac->model()) {
            connect(m, &QAbstractItemModel::modelReset, this, [this] { _ilk_sutun(); });
            connect(m, &QAbstractItemModel::rowsInserted, this, [this] { _ilk_sutun(); });
        }
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() == QEvent::Resize && nesne == alan_) _ilk_sutun();
        return QObject::eventFilter(nesne, olay);
    }

private:
    void _ilk_sutun() {
        if (bekliyor_) return;
        bekliyor_ = true;
        // After the rows of this change are in. Nothing of the tree is touched here: a tree
        // being destroyed resets its model after its header is gone.
        QTimer::singleShot(0, this, [this] {
            bekliyor_ = false;
            if (!agac_ || agac_->header()->count() < 2) return;
            const int alan = agac_->viewport()->width();
            if (alan <= 0) return;
            const int icerik = _tek_satir_genisligi();
            const int en = std::clamp(icerik, 60, std::max(60, int(alan * pay_)));
            if (agac_->columnWidth(0) != en) agac_->setColumnWidth(0, en);
        });
    }

    // The first column's widest text on one line, with the indentation of its level.
    int _tek_satir_genisligi() const {
        const QAbstractItemModel* m = agac_->model();
        int en = 0;
        const std::function<void(const QModelIndex&, int)> yuru = [&](const QModelIndex& ust, int derinlik) {
            for (int r = 0; r < m->rowCount(ust); ++r) {
                const QModelIndex i = m->index(r, 0, ust);
                QFont f = agac_->font();
                if (const QVariant v = i.data(Qt::FontRole); v.isValid()) f = v.value<QFont>();
                en = std::max(en, QFontMetrics(f).horizontalAdvance(i.data(Qt::DisplayRole).toString()) +
                                      derinlik * agac_->indentation() + 16);
                if (agac_->isExpanded(i)) yuru(i, derinlik + 1);
            }
        };
        yuru(agac_->rootIndex(), agac_->rootIsDecorated() ? 1 : 0);
        return en;
    }

    void _yeniden_diz() {
        if (dizme_bekliyor_) return;
        dizme_bekliyor_ = true;
        QTimer::singleShot(0, this, [this] {
            dizme_bekliyor_ = false;
            if (agac_) agac_->doItemsLayout();
        });
    }

    QPointer<QTreeView> agac_;
    QPointer<QObject> alan_;
    double pay_;
    bool bekliyor_ = false;
    bool dizme_bekliyor_ = false;
};

} // namespace

void sarili_agac(QTreeView* agac, double ilk_pay) {
    if (!agac) return;
    agac->setWordWrap(true);
    agac->setUniformRowHeights(false);
    agac->setTextElideMode(Qt::ElideNone);
    agac->header()->setStretchLastSection(true);
    agac->setItemDelegate(new SaranDelege(agac));
    new AgacSarici(agac, ilk_pay);
}

} // namespace arayuz::bicim
