#pragma once
// The cell editor of the expenses tab's quick-voucher lines: for a column with a choice list
// (the values the company's Velon vouchers already use: KAYIT ALT TÜRÜ, BELGE TÜRÜ(DB),
// ALIŞ/SATIŞ TÜRÜ, BELGE TURU, KATEGORİ, KDV İSTİSNASI) an editable combo box holding the
// list, opened with the cell's text even when it is not in the list and writing back whatever
// it shows, chosen or typed; the ordinary text editor for every other column.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

namespace arayuz::sekme_isletme {

class _CsvHucreDelegesi : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QMap<QString, QStringList> secenekler;  // column head → choice list
    QStringList basliklar;                  // column heads in table order

    // The choice list of a column by its position; empty beyond the heads.
    QStringList liste(int sutun) const;

    QWidget* createEditor(QWidget* ust, const QStyleOptionViewItem& secenek, const QModelIndex& i) const override;
    void setEditorData(QWidget* editor, const QModelIndex& i) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& i) const override;
};

} // namespace arayuz::sekme_isletme
