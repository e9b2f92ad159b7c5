/*
 * Moves a tree node by taking it out of its parent and putting it back.
 */
#include "shell/BookmarkTreeMove.h"

#include <QTreeWidget>

bool MoveBookmarkNode(QTreeWidgetItem* aNode, int aStep) {
    QTreeWidgetItem* parent = aNode != nullptr ? aNode->parent() : nullptr;
    if (parent == nullptr)
        return false;
    const int from = parent->indexOfChild(aNode);
    const int to = from + aStep;
    if (to < 0 || to >= parent->childCount())
        return false;
    // Read before takeChild, since an item outside a tree loses its open state.
    const bool expanded = aNode->isExpanded();
    parent->takeChild(from);
    parent->insertChild(to, aNode);
    aNode->setExpanded(expanded);
    if (QTreeWidget* tree = aNode->treeWidget())
        tree->setCurrentItem(aNode);
    return true;
}
