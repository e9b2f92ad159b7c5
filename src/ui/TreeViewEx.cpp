/*
 * Keeps a tree's rows at the height its owner set: a delegate reads the tree's own height field at
 * each size query, so a change takes only a new layout.
 */
#include "ui/TreeViewEx.h"

#include <QStyledItemDelegate>

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

namespace {

class TRowHeightDelegate : public QStyledItemDelegate {
public:
    explicit TRowHeightDelegate(const int* aHeight, QObject* aParent)
        : QStyledItemDelegate(aParent), FHeight(aHeight) {}

    QSize sizeHint(const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override {
        QSize size = QStyledItemDelegate::sizeHint(aOption, aIndex);
        if (*FHeight > 0)
            size.setHeight(*FHeight);
        return size;
    }

private:
    const int* FHeight;
};

} // namespace

TTreeViewEx::TTreeViewEx(QWidget* aParent) : QTreeWidget(aParent) {
    setItemDelegate(new TRowHeightDelegate(&FItemHeight, this));
}

TTreeViewEx::~TTreeViewEx() {
    // An exception that left a destructor would end the program, so what the owner's handler
    // throws is only logged.
    try {
        if (FOnDestroy)
            FOnDestroy(this);
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
}

int TTreeViewEx::ItemHeight() const {
    if (FItemHeight > 0)
        return FItemHeight;
    // With no height set the first row is measured; an empty tree gives 0.
    const QTreeWidgetItem* first = topLevelItem(0);
    return first != nullptr ? visualItemRect(first).height() : 0;
}

void TTreeViewEx::SetItemHeight(int aValue) {
    FItemHeight = aValue > 0 ? aValue : 0;
    doItemsLayout();
}
