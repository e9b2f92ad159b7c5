#include "ui/TabRow.h"

#include <vector>

#include "SimulatedInput.h"

#include <gtest/gtest.h>

namespace {

// A strip with a fixed number of visible tabs, as a header would report them.
class TFixedRow : public TTabRow {
public:
    explicit TFixedRow(int32_t aTabs) : FTabs(aTabs) {}
    [[nodiscard]] int32_t TabCount() const override { return FTabs; }
    [[nodiscard]] int32_t VisibleTabCount() const override { return FTabs; }
    void SetTabs(int32_t aTabs) { FTabs = aTabs; }

private:
    int32_t FTabs;
};

struct TRowSetup {
    TTabPosition Position = TTabPosition::tpTop;
    int32_t Width = 1000;
    int32_t Height = 28;
    int32_t Tabs = 3;
    bool HasMenu = false;
    bool AllowAdd = true;
    bool AllowClose = true;
};

std::unique_ptr<TFixedRow> MakeRow(const TRowSetup& aSetup) {
    auto row = std::make_unique<TFixedRow>(aSetup.Tabs);
    row->resize(aSetup.Width, aSetup.Height);
    row->SetTabPosition(aSetup.Position);
    row->SetAllowTabAdd(aSetup.AllowAdd);
    row->SetAllowTabClose(aSetup.AllowClose);
    row->AfterConstruction();
    row->AfterCreation();
    row->SetHasMenu(aSetup.HasMenu);
    return row;
}

struct THitCase {
    const char* Name;
    TRowSetup Setup;
    int32_t ScrollToPage = -1; // scrolls this position into view first
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Location = 0;
    bool OverClose = false;
};

} // namespace

TEST(TabRowTest, HitTestNamesEveryZone) {
    const TRowSetup vertLeft {.Position = TTabPosition::tpLeft, .Width = 200, .Height = 600};
    const TRowSetup vertRight {.Position = TTabPosition::tpRight, .Width = 200, .Height = 600};
    const TRowSetup many {.Tabs = 10};
    const std::vector<THitCase> cases = {
        {.Name = "first tab", .X = 10, .Y = 5, .Location = 8},
        {.Name = "second tab", .X = 180, .Y = 27, .Location = 9},
        {.Name = "last pixel before the close zone", .X = 155, .Y = 5, .Location = 8},
        {.Name = "close zone starts 24 pixels before the cell's end",
         .X = 156,
         .Y = 5,
         .Location = 8,
         .OverClose = true},
        {.Name = "close zone at the cell's last pixel", .X = 179, .Y = 5, .Location = 8, .OverClose = true},
        {.Name = "no close zone when closing is off",
         .Setup = {.AllowClose = false},
         .X = 179,
         .Y = 5,
         .Location = 8},
        {.Name = "add button", .X = 540, .Y = 5, .Location = 6},
        {.Name = "add button exactly its width into the cell", .X = 568, .Y = 5, .Location = 6},
        {.Name = "background past the add button", .X = 569, .Y = 5, .Location = 1},
        {.Name = "add cell is background when adding is off",
         .Setup = {.AllowAdd = false},
         .X = 540,
         .Y = 5,
         .Location = 1},
        {.Name = "forward zone exists without overflow", .X = 972, .Y = 5, .Location = 4},
        {.Name = "right of the strip", .X = 1000, .Y = 5, .Location = 0},
        {.Name = "above the strip", .X = 10, .Y = -1, .Location = 0},
        {.Name = "below the strip", .X = 10, .Y = 28, .Location = 0},
        {.Name = "menu button", .Setup = {.HasMenu = true}, .X = 10, .Y = 5, .Location = 7},
        {.Name = "menu button's last row", .Setup = {.HasMenu = true}, .X = 27, .Y = 27, .Location = 7},
        {.Name = "first tab after the menu", .Setup = {.HasMenu = true}, .X = 28, .Y = 5, .Location = 8},
        {.Name = "back zone once scrolled", .Setup = many, .ScrollToPage = 9, .X = 28, .Y = 5, .Location = 2},
        {.Name = "close icon of a scrolled tab right after the back zone",
         .Setup = many,
         .ScrollToPage = 9,
         .X = 29,
         .Y = 5,
         .Location = 8 + 4,
         .OverClose = true},
        {.Name = "scrolled tab's caption area",
         .Setup = many,
         .ScrollToPage = 9,
         .X = 50,
         .Y = 5,
         .Location = 8 + 5},
        {.Name = "left strip: close icon at the left",
         .Setup = vertLeft,
         .X = 24,
         .Y = 10,
         .Location = 8,
         .OverClose = true},
        {.Name = "left strip: caption area", .Setup = vertLeft, .X = 25, .Y = 10, .Location = 8},
        {.Name = "left strip: second tab", .Setup = vertLeft, .X = 100, .Y = 28, .Location = 9},
        {.Name = "left strip: menu band across the top",
         .Setup = {.Position = TTabPosition::tpLeft, .Width = 200, .Height = 600, .HasMenu = true},
         .X = 199,
         .Y = 27,
         .Location = 7},
        {.Name = "left strip: first tab under the menu band",
         .Setup = {.Position = TTabPosition::tpLeft, .Width = 200, .Height = 600, .HasMenu = true},
         .X = 100,
         .Y = 28,
         .Location = 8},
        {.Name = "left strip: forward zone", .Setup = vertLeft, .X = 100, .Y = 572, .Location = 5},
        {.Name = "right strip: close icon at the right",
         .Setup = vertRight,
         .X = 176,
         .Y = 10,
         .Location = 8,
         .OverClose = true},
        {.Name = "right strip: caption area", .Setup = vertRight, .X = 175, .Y = 10, .Location = 8},
    };
    for (const THitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto row = MakeRow(c.Setup);
        if (c.ScrollToPage >= 0)
            row->ScrollToPageIndex(c.ScrollToPage);
        EXPECT_EQ(row->HitTest(c.X, c.Y), c.Location);
        EXPECT_EQ(row->OverCloseIcon(), c.OverClose);
    }
}

TEST(TabRowTest, ScrollToPageIndexLeavesRoomForTheButtons) {
    struct TCase {
        const char* Name;
        TRowSetup Setup;
        std::vector<int32_t> Pages;
        int32_t ScrollPos;
    };
    const std::vector<TCase> cases = {
        {.Name = "a visible tab does not scroll", .Setup = {.Tabs = 10}, .Pages = {3}, .ScrollPos = 0},
        {.Name = "last tab ends two buttons before the end",
         .Setup = {.Tabs = 10},
         .Pages = {9},
         .ScrollPos = 1799 - (999 - 56)},
        {.Name = "without adding the last tab ends at the end",
         .Setup = {.Tabs = 10, .AllowAdd = false},
         .Pages = {9},
         .ScrollPos = 1799 - 999},
        {.Name = "first tab scrolls back to the start",
         .Setup = {.Tabs = 10},
         .Pages = {9, 0},
         .ScrollPos = 0},
        {.Name = "a tab left of the view lands at the start",
         .Setup = {.Tabs = 10},
         .Pages = {9, 2},
         .ScrollPos = 360},
        {.Name = "vertical strip along y",
         .Setup = {.Position = TTabPosition::tpRight, .Width = 200, .Height = 300, .Tabs = 20},
         .Pages = {19},
         .ScrollPos = 19 * 28 + 27 - (299 - 56)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto row = MakeRow(c.Setup);
        for (const int32_t page : c.Pages)
            row->ScrollToPageIndex(page);
        EXPECT_EQ(row->ScrollPos(), c.ScrollPos);
    }
}

TEST(TabRowTest, RestingOnTheScrollButtonsScrollsUntilEverythingFits) {
    auto row = MakeRow({.Tabs = 10});
    row->show();
    ASSERT_GT(row->ScrollOverflow(), 0) << "ten 180-pixel tabs overflow 1000 pixels";
    int32_t steps = 0;
    std::vector<int32_t> positions;
    while (row->ScrollOverflow() > 0 && steps < 1000) {
        row->SetLocation(990, 10);
        positions.push_back(row->ScrollPos());
        ++steps;
    }
    // 10 x 180 + the add button + the scroll button = 1856 pixels, shown in 1000.
    EXPECT_EQ(row->ScrollPos(), 856);
    EXPECT_EQ(steps, 86);
    EXPECT_EQ(positions.front(), 10);
    EXPECT_EQ(row->LastLocation(), TTabRow::ScrollForwardHorzLocation);
    row->SetLocation(990, 10);
    EXPECT_EQ(row->ScrollPos(), 856) << "nothing is left to scroll";

    row->SetLocation(5, 10);
    EXPECT_EQ(row->ScrollPos(), 846);
    EXPECT_EQ(row->LastHoverIdx(), -1);
    while (row->ScrollPos() > 0 && steps < 2000) {
        row->SetLocation(5, 10);
        ++steps;
    }
    EXPECT_EQ(row->ScrollPos(), 0);
    EXPECT_EQ(row->HitTest(5, 10), TTabRow::TabLocation) << "no back zone at the start";
}

TEST(TabRowTest, HidingClearsTheHoverWithoutARedraw) {
    auto row = MakeRow({});
    row->show();
    row->SetLocation(200, 10);
    EXPECT_EQ(row->LastHoverIdx(), 1);
    row->PaintTabs();
    ASSERT_FALSE(row->NeedsRedraw());
    row->hide();
    row->SetLocation(200, 10);
    EXPECT_EQ(row->LastHoverIdx(), -1);
    EXPECT_EQ(row->LastLocation(), TTabRow::OutsideLocation);
    EXPECT_FALSE(row->NeedsRedraw());
}

TEST(TabRowTest, ClicksFireTheEventsOfWhatIsUnderThem) {
    struct TCase {
        const char* Name;
        Qt::MouseButton Button;
        QPoint Point;
        int32_t Selected;
        int32_t MouseUps;
        int32_t ItemRightClicks;
        int32_t BkgRightClicks;
    };
    const std::vector<TCase> cases = {
        {.Name = "left click selects",
         .Button = Qt::LeftButton,
         .Point = {200, 10},
         .Selected = 1,
         .MouseUps = 1},
        {.Name = "left click on a close icon selects without a mouse-up event",
         .Button = Qt::LeftButton,
         .Point = {530, 10},
         .Selected = 2},
        {.Name = "right click on a tab",
         .Button = Qt::RightButton,
         .Point = {200, 10},
         .Selected = 1,
         .MouseUps = 1,
         .ItemRightClicks = 1},
        {.Name = "right click on a close icon fires nothing",
         .Button = Qt::RightButton,
         .Point = {530, 10},
         .Selected = 2},
        {.Name = "right click on the background",
         .Button = Qt::RightButton,
         .Point = {700, 10},
         .Selected = 0,
         .BkgRightClicks = 1},
        {.Name = "right click on the add button fires nothing",
         .Button = Qt::RightButton,
         .Point = {545, 10},
         .Selected = 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto row = MakeRow({});
        row->SetLastSelectIdx(0);
        int32_t ups = 0;
        int32_t itemRight = 0;
        int32_t bkgRight = 0;
        row->OnItemMouseUp = [&](TTabRow*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) {
            ++ups;
        };
        row->OnItemRightClick = [&](TTabRow*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) {
            ++itemRight;
        };
        row->OnBkgRightClick = [&](TTabRow*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) {
            ++bkgRight;
        };
        row->show();
        MoveMouse(row.get(), c.Point);
        ClickMouse(row.get(), c.Button, c.Point);
        EXPECT_EQ(row->LastSelectIdx(), c.Selected);
        EXPECT_EQ(ups, c.MouseUps);
        EXPECT_EQ(itemRight, c.ItemRightClicks);
        EXPECT_EQ(bkgRight, c.BkgRightClicks);
    }
}

TEST(TabRowTest, SelectedTabIsPaintedInItsOwnColour) {
    auto row = MakeRow({});
    row->SelectedBkg = 0x0000FF; // red in 0x00BBGGRR
    row->NormalBkg = 0x00FF00;
    row->SetLastSelectIdx(1);
    row->show();
    row->PaintTabs();
    const QImage& image = row->BkgBitmap();
    EXPECT_EQ(image.pixelColor(270, 14), QColor(255, 0, 0)) << "inside the selected tab";
    EXPECT_EQ(image.pixelColor(90, 14), QColor(0, 255, 0)) << "inside an unselected tab";
    EXPECT_EQ(image.pixelColor(700, 14), QColor(255, 255, 255)) << "strip background";
    EXPECT_EQ(image.pixelColor(700, 27), QColor(0x80, 0x80, 0x80)) << "base line toward the content";
}

TEST(TabRowTest, AddButtonThatBecomesATabUnderTheCursorLetsTheNextAddButtonBeFound) {
    auto row = MakeRow({.Tabs = 0});
    row->show();
    row->SetLocation(5, 10);
    ASSERT_EQ(row->LastLocation(), TTabRow::AddTabLocation);
    ASSERT_EQ(row->LastHoverIdx(), 0);
    row->SetTabs(1); // the click opened a tab where the add button was
    row->SetLocation(5, 10);
    EXPECT_EQ(row->LastLocation(), TTabRow::TabLocation);
    EXPECT_EQ(row->LastHoverIdx(), 0);
    row->SetLocation(185, 10);
    EXPECT_EQ(row->LastLocation(), TTabRow::AddTabLocation);
    EXPECT_EQ(row->LastHoverIdx(), 1) << "the add button after the new tab";

    // Scrolled so that the add button of one more tab lies under the same point.
    row->SetTabs(10);
    row->ScrollToPageIndex(9);
    row->SetLocation(949, 10);
    ASSERT_EQ(row->LastLocation(), TTabRow::AddTabLocation);
    row->SetTabs(11);
    row->ScrollToPageIndex(10);
    row->SetLocation(949, 10);
    EXPECT_EQ(row->LastLocation(), TTabRow::AddTabLocation);
    EXPECT_EQ(row->LastHoverIdx(), 11);
}
