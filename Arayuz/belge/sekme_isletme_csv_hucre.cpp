// The quick-voucher line cell editor (see sekme_isletme_csv_hucre.h).
#include "Arayuz/belge/sekme_isletme_csv_hucre.h"

#include <QComboBox>
#include <QLineEdit>

namespace arayuz::sekme_isletme {

// Goes from position to head text to list, so a head must be spelled in basliklar exactly as its
// key in secenekler. A head without an entry also yields an empty list, which createEditor takes
// as a plain text column.
QStringList _CsvHucreDelegesi::liste(int sutun) const {
    if (sutun < 0 || sutun >= basliklar.size()) return {};
    return secenekler.value(basliklar.at(sutun));
}

QWidget* _CsvHucreDelegesi::createEditor(QWidget* ust, const QStyleOptionViewItem& secenek, const QModelIndex& i) const {
    const QStringList l = liste(i.column());
    if (l.isEmpty()) return QStyledItemDelegate::createEditor(ust, secenek, i);
    auto* kutu = new QComboBox(ust);
    kutu->setObjectName(QStringLiteral("csvSecenek"));
    kutu->setEditable(true);
    // Typed text stays in the cell and is not added to the choices when Enter is pressed.
    kutu->setInsertPolicy(QComboBox::NoInsert);
    kutu->addItems(l);
    return kutu;
}

void _CsvHucreDelegesi::setEditorData(QWidget* editor, const QModelIndex& i) const {
    if (auto* kutu = qobject_cast<QComboBox*>(editor)) {
        const QString metin = i.data(Qt::EditRole).toString();
        const int j = kutu->findText(metin);
        if (j >= 0) kutu->setCurrentIndex(j);
        // Needed for text outside the list: addItems has left the first choice current, and
        // setModelData would write that choice over the cell.
        kutu->setEditText(metin);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, i);
}

void _CsvHucreDelegesi::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& i) const {
    if (auto* kutu = qobject_cast<QComboBox*>(editor)) {
        model->setData(i, kutu->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, i);
}

} // namespace arayuz::sekme_isletme
