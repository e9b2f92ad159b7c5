#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include "ModalScript.h"
#include "ui/TreeViewEx.h"

namespace {

void Fill(QTreeWidget& aTree) {
    for (int i = 0; i < 3; ++i)
        aTree.addTopLevelItem(new QTreeWidgetItem(QStringList(QStringLiteral("Node %1").arg(i))));
}

TEST(TreeViewEx, RowsKeepTheHeightTheOwnerSet) {
    QTreeWidget plain;
    Fill(plain);
    plain.show();
    const int styleHeight = plain.visualItemRect(plain.topLevelItem(0)).height();
    const struct {
        const char* Name;
        int Set;
        int Expected;
    } cases[] = {
        {"Set", styleHeight + 11, styleHeight + 11},
        {"ZeroKeepsTheStyles", 0, styleHeight},
        {"NegativeCountsAsZero", -4, styleHeight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTreeViewEx tree;
        Fill(tree);
        tree.show();
        tree.SetItemHeight(c.Set);
        EXPECT_EQ(tree.visualItemRect(tree.topLevelItem(1)).height(), c.Expected);
        EXPECT_EQ(tree.ItemHeight(), c.Expected);
    }
}

TEST(TreeViewEx, AnswersArrowKeysAndTellsOfItsDestructionOnce) {
    int destroyed = 0;
    int itemsSeen = -1;
    {
        TTreeViewEx tree;
        Fill(tree);
        tree.SetOnDestroy([&](TTreeViewEx* aSender) {
            ++destroyed;
            itemsSeen = aSender->topLevelItemCount();
        });
        tree.show();
        tree.setCurrentItem(tree.topLevelItem(0));
        PressKey(&tree, Qt::Key_Down);
        EXPECT_EQ(tree.currentItem(), tree.topLevelItem(1));
    }
    EXPECT_EQ(destroyed, 1);
    // Raised before the tree lost anything.
    EXPECT_EQ(itemsSeen, 3);
}

} // namespace
