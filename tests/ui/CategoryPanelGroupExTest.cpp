/*
 * Tests how a group of foldable panels shares its height, gives a panel back and reacts to clicks,
 * keys and disabling. A fixture helper puts panels with a chosen header height into one group, and
 * the tests then read heights, visibility and parents from real Qt widgets. Panels pile up in the
 * group within a test, while the fixture starts its tests with a fresh one.
 */
#include <memory>

#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "ModalScript.h"
#include "ui/CategoryPanelEx.h"
#include "ui/CategoryPanelGroupEx.h"

namespace {

class CategoryPanelGroupExTest : public ::testing::Test {
protected:
    TCategoryPanelEx* Add(int aHeaderHeight) {
        auto* panel = new TCategoryPanelEx();
        panel->SetHeaderHeight(aHeaderHeight);
        panel->SetExpandedHeight(120);
        // The returned pointer is only for looking at: no test frees it, since the panel stays
        // with the group until DeletePanel hands it out.
        Group.AddPanel(panel);
        return panel;
    }

    TCategoryPanelGroupEx Group;
};

TEST_F(CategoryPanelGroupExTest, MaxPanelHeightLeavesRoomForTheOtherHeaders) {
    Group.resize(200, 300);
    EXPECT_EQ(Group.CollapsedHeight(), 0);
    const struct {
        const char* Name;
        int HeaderHeight;
        int Expected;
    } steps[] = {
        {"OnePanelGetsAll", 24, 300},
        {"TwoPanels", 30, 276},
        {"ThreePanels", 30, 252},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Name);
        (void)Add(s.HeaderHeight);
        // The first panel's folded height counts for every other one.
        EXPECT_EQ(Group.CollapsedHeight(), 24);
        // The limit is 300 less 24 for each further panel: 300 - 24 = 276 for two and 300 - 48 =
        // 252 for three, although the later headers are 30 high.
        EXPECT_EQ(Group.MaxPanelHeight(), s.Expected);
    }
}

TEST_F(CategoryPanelGroupExTest, ADeletedPanelGoesToTheCaller) {
    TCategoryPanelEx* first = Add(24);
    TCategoryPanelEx* second = Add(24);
    std::unique_ptr<TCategoryPanelEx> taken = Group.DeletePanel(first);
    ASSERT_EQ(taken.get(), first);
    EXPECT_EQ(taken->parentWidget(), nullptr);
    EXPECT_EQ(Group.Panels(), QList<TCategoryPanelEx*> {second});
    // The panel is still alive in the smart pointer, so null here means that it is no longer in
    // the group.
    EXPECT_EQ(Group.DeletePanel(first), nullptr);
}

TEST_F(CategoryPanelGroupExTest, TheHeaderFoldsThePanelByClickAndByKey) {
    TCategoryPanelEx* panel = Add(24);
    auto* edit = new QLineEdit(panel->Client());
    Group.resize(200, 300);
    // Qt reports a child as visible only when its ancestors are shown, so this must come before
    // the checks on the edit.
    Group.show();
    EXPECT_EQ(panel->height(), 120);
    EXPECT_TRUE(edit->isVisible());
    // Row 10 lies inside the 24 pixel header; row 60 further down lies between the header and the
    // full height of 120.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 10), panel->mapToGlobal(QPointF(50, 10)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &press);
    EXPECT_TRUE(panel->Collapsed());
    EXPECT_EQ(panel->height(), panel->HeaderHeight());
    EXPECT_FALSE(edit->isVisible());
    // A click below the header of an open panel is the client's.
    PressKey(panel, Qt::Key_Space);
    EXPECT_FALSE(panel->Collapsed());
    QMouseEvent below(QEvent::MouseButtonPress, QPointF(50, 60), panel->mapToGlobal(QPointF(50, 60)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &below);
    EXPECT_FALSE(panel->Collapsed());
    // The edit loses its enabled state through a parent below the panel, because the panel itself
    // must stay enabled.
    panel->SetEnabledComp(false);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(panel->isEnabled());
    Group.close();
    EXPECT_FALSE(Group.isVisible());
}

TEST(CategoryPanelEx, TheCaptionKeepsClearOfTheChevrons) {
    TCategoryPanelEx panel;
    panel.resize(200, 100);
    panel.SetHeaderHeight(30);
    // QRect takes both corners as inclusive, so the caption covers columns 24 to 176 and rows 0 to
    // 29 of the 200 wide panel.
    EXPECT_EQ(panel.CaptionRect(), QRect(QPoint(24, 0), QPoint(176, 29)));
}

} // namespace
