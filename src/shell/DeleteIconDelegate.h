#pragma once

#include <QImage>
#include <QStyledItemDelegate>

// Draws a list's rows as usual and, on the row under the mouse, a delete icon at the right end of
// its last column, aPadding inside the edge. The list sets mouse tracking so that the row follows
// the mouse.
class TDeleteIconDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    TDeleteIconDelegate(const QImage& aIcon, int aPadding, QObject* aParent = nullptr);

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override;

private:
    QImage FIcon;
    int FPadding;
};
