/*
 * Checks that the tab strip starts with the body as its sole tab and a hidden bar, and returns to
 * that state when the attachment tabs close.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>

#include "engine/view/DocPanel.h"
#include "mail/viewer/ViewerTabStrip.h"

namespace {

TEST(ViewerTabStripTest, TheStripShowsOnlyWhileAttachmentTabsAreOpenAndClosingThemKeepsTheBody) {
    TViewerTabStrip tabs;
    ASSERT_EQ(tabs.count(), 1);
    EXPECT_EQ(tabs.widget(0), tabs.BodyPanel());
    // isHidden reads the widget's own hidden flag, so it works although the strip is never shown.
    EXPECT_TRUE(tabs.tabBar()->isHidden());

    tabs.AddAttachmentTab(new QLabel(QStringLiteral("one")), QStringLiteral("one.txt"));
    tabs.AddAttachmentTab(new QLabel(QStringLiteral("two")), QStringLiteral("two.png"));
    EXPECT_EQ(tabs.count(), 3);
    EXPECT_FALSE(tabs.tabBar()->isHidden());
    // Attachment tabs open behind the body.
    EXPECT_EQ(tabs.currentIndex(), 0);

    tabs.setCurrentIndex(2);
    tabs.CloseAttachmentTabs();
    EXPECT_EQ(tabs.count(), 1);
    EXPECT_EQ(tabs.currentWidget(), tabs.BodyPanel());
    EXPECT_TRUE(tabs.tabBar()->isHidden());
}

} // namespace
