#include "shell/DeleteIconDelegate.h"

#include <QAbstractItemModel>
#include <QPainter>

TDeleteIconDelegate::TDeleteIconDelegate(const QImage& aIcon, int aPadding, QObject* aParent)
    : QStyledItemDelegate(aParent), FIcon(aIcon), FPadding(aPadding) {}

void TDeleteIconDelegate::paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
                                const QModelIndex& aIndex) const {
    QStyledItemDelegate::paint(aPainter, aOption, aIndex);
    const bool lastColumn = aIndex.column() == aIndex.model()->columnCount(aIndex.parent()) - 1;
    if (FIcon.isNull() || !lastColumn || !aOption.state.testFlag(QStyle::State_MouseOver))
        return;
    const QRect& row = aOption.rect;
    aPainter->drawImage(
        QPoint(row.right() - FPadding - FIcon.width() + 1, row.top() + (row.height() - FIcon.height()) / 2),
        FIcon);
}
