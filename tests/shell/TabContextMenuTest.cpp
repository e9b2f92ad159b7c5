// The tab strip's right-click menu: which entries it enables where the strip was clicked, and the
// colour it gives the clicked tab.

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>

#include "TabSetFixture.h"
#include "shell/PageKinds.h"
#include "shell/TabContextMenu.h"

namespace {

// Drives the menu through real mouse events: each test adds tabs to the base fixture's strip,
// sends a right click to Header, then reads the enabled state of the menu's actions or triggers
// one and checks the strip. The menu is built on the Header that the base SetUp creates, so that
// SetUp has to run first, and the popup is hidden before the base TearDown deletes Header.
class TabContextMenuTest : public TabSetTest {
protected:
    void SetUp() override {
        TabSetTest::SetUp();
        Body->SetInitialized(true);
        Menu = new TTabContextMenu(*Header);
    }
    void TearDown() override {
        Menu->Menu()->hide();
        TabSetTest::TearDown();
    }

    // A right click at a point of the strip, as the mouse gives it.
    void RightClick(const QPoint& aPoint) {
        // The press lists the right button among the buttons held, the release no longer does, as
        // Qt reports them. sendEvent delivers synchronously, so callers can check the menu as soon
        // as this returns.
        QMouseEvent press(QEvent::MouseButtonPress, aPoint, Header->mapToGlobal(aPoint), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Header, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, aPoint, Header->mapToGlobal(aPoint), Qt::RightButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Header, &release);
    }
    [[nodiscard]] QPoint TabCentre(int32_t aPosition) const {
        plat::RECT rect;
        Header->GetTabRect(aPosition, rect);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // True only when every colour entry is enabled; a single disabled one makes it false.
    [[nodiscard]] bool ColoursEnabled() const {
        for (int32_t i = 0; i < TTabContextMenu::ColorCount; ++i)
            if (!Menu->ColorAction(i)->isEnabled())
                return false;
        return true;
    }

    TTabContextMenu* Menu = nullptr;
};

TEST_F(TabContextMenuTest, TheEntriesAreInTheirOrderWithTheirTexts) {
    QStringList texts;
    // Separators become "-", so the comparison covers the grouping as well as the order.
    for (const QAction* action : Menu->Menu()->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    QStringList expected {QStringLiteral("Duplicate"), QStringLiteral("Reopen closed tab"),
                          QStringLiteral("-"), QStringLiteral("Close other tabs"), QStringLiteral("-")};
    for (const TTabContextMenu::TColorItem& item : TTabContextMenu::ColorItems())
        expected.append(QString::fromLatin1(item.Caption));
    EXPECT_EQ(texts, expected);
    // Colours are kept as 0x00BBGGRR.
    EXPECT_EQ(Menu->ColorAction(9)->data().toUInt(), 0x0000FFU) << "red";
    EXPECT_EQ(Menu->ColorAction(12)->data().toUInt(), 0xFF0000U) << "blue";
    // Read from the high byte down: blue F0, green CA, red A6, which is RGB 166, 202, 240.
    EXPECT_EQ(Menu->ColorAction(17)->data().toUInt(), 0xF0CAA6U) << "sky blue";
}

struct TWhereCase {
    const char* Name;
    int32_t Tabs;
    bool OverTab;
    bool CloseOthers;
    bool Colours;
};

// The cases share one strip and tabs are only ever added, so they must stay in order of rising tab
// count.
TEST_F(TabContextMenuTest, TheClickedPlaceEnablesTheEntries) {
    const TWhereCase cases[] = {
        {.Name = "SingleTab", .Tabs = 1, .OverTab = true, .CloseOthers = false, .Colours = true},
        {.Name = "TwoTabs", .Tabs = 2, .OverTab = true, .CloseOthers = true, .Colours = true},
        {.Name = "Background", .Tabs = 2, .OverTab = false, .CloseOthers = true, .Colours = false},
    };
    for (const TWhereCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A failed add ends the test here instead of looping forever.
        while (Header->VisibleTabCount() < c.Tabs)
            ASSERT_GT(Header->AddNewTab(PageType::HTTPCEF, PageTask::LoadDefault), 0);
        // With the strip 1000 wide and 28 high this is (600, 14), which has to lie to the right of
        // both tabs.
        const QPoint at = c.OverTab ? TabCentre(0) : QPoint(Header->width() / 2 + 100, Header->height() / 2);
        RightClick(at);
        ASSERT_TRUE(Menu->Menu()->isVisible());
        EXPECT_EQ(Menu->CloseOtherTabsAction()->isEnabled(), c.CloseOthers);
        EXPECT_EQ(ColoursEnabled(), c.Colours);
        EXPECT_FALSE(Menu->ReopenClosedTabAction()->isEnabled()) << "nothing was closed";
        // Hidden again so that the next case's visibility check proves its own click opened the
        // menu.
        Menu->Menu()->hide();
    }
}

TEST_F(TabContextMenuTest, AColourGoesToTheClickedTab) {
    ASSERT_GT(Header->AddNewTab(PageType::HTTPCEF, PageTask::LoadDefault), 0);
    ASSERT_GT(Header->AddNewTab(PageType::HTTPCEF, PageTask::LoadDefault), 0);
    // Taken before the click, to show that the neighbouring tab keeps its colour.
    const TColor before = Header->GetTabColor(1);
    RightClick(TabCentre(0));
    ASSERT_TRUE(Menu->Menu()->isVisible());
    Menu->ColorAction(13)->trigger();
    EXPECT_EQ(Header->GetTabColor(0), 0xFF00FFU) << "fuchsia";
    EXPECT_EQ(Header->GetTabColor(1), before);
}

TEST_F(TabContextMenuTest, ReopenIsOfferedOnceATabWasClosed) {
    ASSERT_GT(Header->AddNewTab(PageType::HTTPCEF, PageTask::LoadDefault), 0);
    ASSERT_GT(Header->AddNewTab(PageType::HTTPCEF, PageTask::LoadDefault), 0);
    // Records a closed tab directly; both open tabs stay.
    Header->RememberClosedTab(PageType::HTTPCEF, QStringLiteral("https://example.org/"), clNone);
    RightClick(TabCentre(1));
    EXPECT_TRUE(Menu->ReopenClosedTabAction()->isEnabled());
    Menu->ReopenClosedTabAction()->trigger();
    // The two tabs added above plus the reopened one.
    EXPECT_EQ(Header->VisibleTabCount(), 3);
}

} // namespace
