#pragma once

class QTreeWidgetItem;

// Moves aNode aStep places among its siblings (-1 up, 1 down), keeping it open or closed and
// selected; false, with nothing moved, for a node without a parent or a step past either end.
[[nodiscard]] bool MoveBookmarkNode(QTreeWidgetItem* aNode, int aStep);
