#include "ui/TabBody.h"
#include "ui/TabHeader.h"
#include "ui/TabInfo.h"
#include "ui/TabPage.h"

#include <memory>
#include <vector>

#include <QDir>
#include <QImage>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "SimulatedInput.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

namespace {

constexpr int32_t TestPageType = 5;

// A page whose close answer the test decides.
class TTestPage : public TTabPage {
public:
    using TTabPage::TTabPage;
    [[nodiscard]] int32_t PageType() const override { return TestPageType; }
    [[nodiscard]] bool CanClosePageID(int32_t /*aPageID*/, bool /*aMustClose*/) override { return CanClose; }
    bool CanClose = true;
};

class TTestBody : public TTabBody {
public:
    using TTabBody::TTabBody;

protected:
    TTabPage* CreateTabPage(int32_t /*aType*/, bool aSwitchToNewPage, bool aHidden, int32_t aTask) override {
        auto* page = new TTestPage(this);
        page->setGeometry(rect());
        page->SetSwitchToThisPage(aSwitchToNewPage);
        page->SetDefaultTask(aTask);
        page->SetHidden(aHidden);
        page->SetTabBody(this);
        return page;
    }
};

// The add button and Ctrl+T open a test page and switch to it.
class TTestHeader : public TTabHeader {
public:
    using TTabHeader::TTabHeader;
    int32_t AddNewTab(int32_t /*aType*/, int32_t aTask) override {
        int32_t id = -1;
        int32_t position = -1;
        return AddPageType(TestPageType, true, id, position, QString(), aTask, false) ? id : -1;
    }
};

// A window with a strip on top and a body under it, as a tab set is laid out.
class TabFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Window = std::make_unique<QWidget>();
        Window->resize(1000, 400);
        auto* layout = new QVBoxLayout(Window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        Header = new TTestHeader(Window.get());
        Header->setFixedHeight(28);
        Body = new TTestBody(Window.get());
        layout->addWidget(Header);
        layout->addWidget(Body, 1);
        Header->SetTabBody(Body);
        Body->SetTabHeader(Header);
        Body->SetDestructionDelayMs(0);
        Window->show();
        Header->AfterConstruction();
        Header->AfterCreation();
        Body->AfterConstruction();
        Body->AfterCreation();
    }

    int32_t Open(bool aSwitch = true, bool aHidden = false) {
        int32_t id = -1;
        int32_t position = -1;
        EXPECT_TRUE(Header->AddPageType(TestPageType, aSwitch, id, position, QString(), 0, aHidden));
        return id;
    }

    // Opens tabs and waits until the last one is shown.
    void OpenTabs(int32_t aCount) {
        int32_t id = -1;
        for (int32_t i = 0; i < aCount; ++i)
            id = Open();
        ASSERT_TRUE(SpinUntil([&] { return Header->SelectedPageID() == id; }));
    }

    // Page IDs in strip order.
    std::vector<int32_t> Order() const {
        std::vector<int32_t> ids;
        for (int32_t p = 0; p < Header->VisibleTabCount(); ++p) {
            const int32_t index = Header->SearchTabInfoIndex(p);
            ids.push_back(index >= 0 ? Header->TabInfo(index)->PageID() : -1);
        }
        return ids;
    }

    TTestPage* Page(int32_t aPageID) const { return static_cast<TTestPage*>(Body->PageOfID(aPageID)); }

    QPoint CellPoint(int32_t aPosition, int32_t aOffset = 20) const {
        plat::RECT cell;
        Header->GetTabRect(aPosition, cell);
        return QPoint(cell.left + aOffset, 10);
    }

    QPoint CloseIconPoint(int32_t aPosition) const { return CellPoint(aPosition, Header->TabWidth() - 12); }

    void Click(QPoint aPoint) {
        MoveMouse(Header, aPoint);
        ClickMouse(Header, Qt::LeftButton, aPoint);
    }

    // Waits until the body shows the page the strip has selected (or none is left).
    [[nodiscard]] bool Settled() {
        return SpinUntil([&] {
            const int32_t id = Header->SelectedPageID();
            return id < 0 || (Body->ShownPageID() == id && Page(id) != nullptr && Page(id)->isVisible());
        });
    }

    std::unique_ptr<QWidget> Window;
    TTestHeader* Header = nullptr;
    TTestBody* Body = nullptr;
};

} // namespace

TEST_F(TabFrameworkTest, OpenCloseSelectAndReorderFollowTheirRules) {
    enum class TAction { Close, Reorder, CloseRefused, CloseWhileClosingIsOff };
    struct TCase {
        const char* Name;
        int32_t Tabs = 3;
        int32_t Selected = 0;
        TAction Action = TAction::Close;
        int32_t From = 0;
        int32_t To = 0;
        int32_t NewSelection = 0;
        std::vector<int32_t> NewOrder; // by the order in which the tabs were opened, from 0
    };
    const std::vector<TCase> cases = {
        {.Name = "closing the selected last tab selects its left neighbour",
         .Selected = 2,
         .From = 2,
         .NewSelection = 1,
         .NewOrder = {0, 1}},
        {.Name = "closing a tab left of the selection keeps the selected page",
         .Selected = 2,
         .From = 0,
         .NewSelection = 1,
         .NewOrder = {1, 2}},
        {.Name = "closing the selected middle tab lets the next one slide in",
         .Selected = 1,
         .From = 1,
         .NewSelection = 1,
         .NewOrder = {0, 2}},
        {.Name = "closing a tab right of the selection",
         .Selected = 0,
         .From = 2,
         .NewSelection = 0,
         .NewOrder = {0, 1}},
        {.Name = "closing the selected first of two",
         .Tabs = 2,
         .Selected = 0,
         .From = 0,
         .NewSelection = 0,
         .NewOrder = {1}},
        {.Name = "a page that refuses keeps its tab",
         .Selected = 0,
         .Action = TAction::CloseRefused,
         .From = 1,
         .NewSelection = 0,
         .NewOrder = {0, 1, 2}},
        {.Name = "no tab closes while closing is off",
         .Selected = 0,
         .Action = TAction::CloseWhileClosingIsOff,
         .From = 1,
         .NewSelection = 0,
         .NewOrder = {0, 1, 2}},
        {.Name = "moving the first tab to the end closes up the others",
         .Selected = 0,
         .Action = TAction::Reorder,
         .From = 0,
         .To = 2,
         .NewSelection = 2,
         .NewOrder = {1, 2, 0}},
        {.Name = "moving the last tab to the front",
         .Selected = 0,
         .Action = TAction::Reorder,
         .From = 2,
         .To = 0,
         .NewSelection = 1,
         .NewOrder = {2, 0, 1}},
        {.Name = "moving an unselected tab across the selected one",
         .Tabs = 4,
         .Selected = 1,
         .Action = TAction::Reorder,
         .From = 0,
         .To = 3,
         .NewSelection = 0,
         .NewOrder = {1, 2, 3, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < c.Tabs; ++i)
            ids.push_back(Open());
        ASSERT_TRUE(SpinUntil([&] { return Header->SelectedPageID() == ids.back(); }));
        Header->ShowPageIndex(c.Selected);
        ASSERT_TRUE(Settled());
        switch (c.Action) {
        case TAction::Close:
            Header->ClosePageIndex(c.From, true);
            break;
        case TAction::CloseRefused:
            Page(ids[size_t(c.From)])->CanClose = false;
            Header->ClosePageIndex(c.From, true);
            break;
        case TAction::CloseWhileClosingIsOff:
            Header->SetAllowTabClosing(false);
            Header->ClosePageIndex(c.From, true);
            break;
        case TAction::Reorder:
            Header->ReorderPageIndex(c.To, c.From);
            break;
        }
        std::vector<int32_t> expected;
        for (const int32_t n : c.NewOrder)
            expected.push_back(ids[size_t(n)]);
        EXPECT_EQ(Order(), expected);
        EXPECT_EQ(Header->LastSelectIdx(), c.NewSelection);
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Body->ShownPageID(), expected[size_t(c.NewSelection)]) << "the body shows the selected tab";
        for (size_t p = 0; p < expected.size(); ++p)
            EXPECT_EQ(Page(expected[p])->PageIndex(), int32_t(p)) << "the page knows its position";
    }
}

TEST_F(TabFrameworkTest, ClosedPageWaitsForTheDelayBeforeItIsFreed) {
    Body->SetDestructionDelayMs(50);
    OpenTabs(2);
    const int32_t first = Header->TabInfo(0)->PageID();
    TTestPage* page = Page(first);
    Header->ClosePageID(first, true, false);
    EXPECT_EQ(Header->TabCount(), 1);
    ASSERT_EQ(Body->PageListCount(), 2) << "the page stays until its delay is over";
    EXPECT_TRUE(page->WaitingDestruction());
    EXPECT_FALSE(Header->AcceptDragAndDrop());
    int32_t id = 0;
    int32_t position = 0;
    EXPECT_FALSE(page->OpenNewTab(id, position, true, TTabPage::OwnPageType, 0));
    EXPECT_EQ(id, -1);
    ASSERT_TRUE(SpinUntil([&] { return Body->PageListCount() == 1; }));
    EXPECT_TRUE(Header->AcceptDragAndDrop());
    EXPECT_EQ(Body->PageOfID(first), nullptr);
}

TEST_F(TabFrameworkTest, ClosingTheLastTabEndsTheApplicationAfterThePageIsGone) {
    Body->SetDestructionDelayMs(20);
    OpenTabs(1);
    std::vector<std::string> events;
    Header->OnClosingLastTab = [&](TTabHeader*) {
        events.push_back("closing last tab, pages " + std::to_string(Body->PageListCount()));
    };
    Body->OnLastTabClosed = [&](TTabBody*) {
        events.push_back("last tab closed, pages " + std::to_string(Body->PageListCount()));
    };
    Header->OnTerminateApplication = [&](TTabHeader*) { events.push_back("terminate"); };
    Header->CloseCurrentTab();
    ASSERT_TRUE(SpinUntil([&] { return events.size() >= 3; }));
    EXPECT_EQ(events, (std::vector<std::string> {"closing last tab, pages 1", "last tab closed, pages 0",
                                                 "terminate"}));
    EXPECT_TRUE(Header->DestroyingBrowser());
}

TEST_F(TabFrameworkTest, HeaderDestructorTimerDropsEveryPageThenEndsTheApplication) {
    Body->SetDestructionDelayMs(60000);
    OpenTabs(3);
    const int32_t waiting = Header->TabInfo(0)->PageID();
    Header->ClosePageID(waiting, true, false);
    ASSERT_TRUE(Page(waiting)->WaitingDestruction());
    std::vector<std::string> events;
    Body->OnLastTabClosed = [&](TTabBody*) {
        events.push_back("last tab closed, pages " + std::to_string(Body->PageListCount()) + ", tabs " +
                         std::to_string(Header->TabCount()));
    };
    Header->OnTerminateApplication = [&](TTabHeader*) { events.push_back("terminate"); };

    ASSERT_TRUE(Header->CreateDestructorThread(0));
    EXPECT_FALSE(Header->CreateDestructorThread(0)) << "one timer at a time";
    ASSERT_TRUE(SpinUntil([&] { return events.size() >= 2; }));
    // The page that waited for its long delay went with the others.
    EXPECT_EQ(events, (std::vector<std::string> {"last tab closed, pages 0, tabs 0", "terminate"}));
    EXPECT_EQ(Body->PageListCount(), 0);
}

TEST_F(TabFrameworkTest, CloseIconClicksCloseOnlyWhatWentDownAndUpOnTheSameTab) {
    OpenTabs(4);
    const std::vector<int32_t> ids = Order();
    Header->ShowPageIndex(0);
    ASSERT_TRUE(Settled());

    // Down on one close icon, up on another's: nothing closes.
    MoveMouse(Header, CloseIconPoint(1));
    SendMouse(Header, QEvent::MouseButtonPress, CloseIconPoint(1), Qt::LeftButton);
    MoveMouse(Header, CloseIconPoint(2));
    SendMouse(Header, QEvent::MouseButtonRelease, CloseIconPoint(2), Qt::LeftButton);
    EXPECT_EQ(Header->VisibleTabCount(), 4);

    // The close icon of an unselected tab selects it first, so its right neighbour slides in.
    Header->ShowPageIndex(0);
    ASSERT_TRUE(Settled());
    Click(CloseIconPoint(1));
    EXPECT_EQ(Order(), (std::vector<int32_t> {ids[0], ids[2], ids[3]}));
    EXPECT_EQ(Header->SelectedPageID(), ids[2]);
}

TEST_F(TabFrameworkTest, PagesThatAreHiddenOrNotSwitchedToStayOutOfSight) {
    const int32_t first = Open();
    ASSERT_TRUE(SpinUntil([&] { return Header->SelectedPageID() == first; }));
    const int32_t background = Open(false);
    const int32_t hidden = Open(true, true);
    EXPECT_EQ(Header->VisibleTabCount(), 2) << "a hidden page takes no cell";
    EXPECT_EQ(Page(hidden)->PageIndex(), HiddenPageIndex);
    EXPECT_FALSE(Page(background)->isVisible());
    EXPECT_FALSE(Page(background)->isEnabled());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Header->SelectedPageID(), first) << "neither new page took the selection";

    Header->SetTabVisible(hidden, true);
    EXPECT_EQ(Header->VisibleTabCount(), 3);
    EXPECT_EQ(Order(), (std::vector<int32_t> {first, background, hidden}));
    EXPECT_EQ(Page(hidden)->PageIndex(), 2);
}

TEST_F(TabFrameworkTest, CaptionsAndTextColours) {
    const int32_t id = Open();
    Page(id)->SetCustomCaption(QString());
    for (int32_t i = 0; i < 6; ++i)
        (void)Open(false);
    EXPECT_EQ(Page(7)->GetTabCaption(7), QStringLiteral("Page 7"));
    Page(7)->SetCustomCaption(QStringLiteral("Mail"));
    EXPECT_EQ(Page(7)->GetTabCaption(7), QStringLiteral("Mail"));

    struct TCase {
        const char* Name;
        TColor Background;
        TColor Text;
        TColor Expected;
    };
    const std::vector<TCase> cases = {
        {.Name = "dark text on white stays", .Background = clWhite, .Text = 0x202020, .Expected = 0x202020},
        {.Name = "grey on light grey becomes black",
         .Background = 0xE0E0E0,
         .Text = 0xA0A0A0,
         .Expected = clBlack},
        {.Name = "grey on dark grey becomes white",
         .Background = 0x404040,
         .Text = 0x606060,
         .Expected = clWhite},
        {.Name = "brightness exactly 86 apart stays",
         .Background = 0x808080,
         .Text = 0x2A2A2A,
         .Expected = 0x2A2A2A},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TTabHeader::ContrastColor(c.Background, c.Text), c.Expected);
    }
}

TEST_F(TabFrameworkTest, HundredTabsOpenedSwitchedMovedAndClosedByMouseAndKeys) {
    constexpr int32_t Count = 100;
    int32_t terminated = 0;
    Header->OnTerminateApplication = [&](TTabHeader*) { ++terminated; };

    // Opened with the add button, each new tab shown at once.
    for (int32_t i = 0; i < Count; ++i) {
        plat::RECT add;
        Header->GetTabRect(Header->VisibleTabCount(), add);
        const QPoint point(add.left + 5, 10);
        Click(point);
        ASSERT_EQ(Header->VisibleTabCount(), i + 1);
        ASSERT_TRUE(SpinUntil([&] { return Header->LastSelectIdx() == i; })) << "tab " << i;
        ASSERT_TRUE(Settled());
        // The new tab now lies under the cursor, as the hover poll would find.
        MoveMouse(Header, point);
    }
    ASSERT_EQ(Body->PageListCount(), Count);

    // Switched with the keys, all the way back and forth; neither end wraps.
    for (int32_t i = Count - 1; i > 0; --i) {
        SendKey(Header, Qt::Key_Left);
        ASSERT_EQ(Header->LastSelectIdx(), i - 1);
        ASSERT_EQ(Body->ShownPageID(), Header->SelectedPageID());
    }
    SendKey(Header, Qt::Key_Left);
    EXPECT_EQ(Header->LastSelectIdx(), 0);
    for (int32_t i = 1; i < 20; ++i)
        SendKey(Header, Qt::Key_Right);
    EXPECT_EQ(Header->LastSelectIdx(), 19);

    // Switched with the mouse: a click on a visible tab shows its page.
    Click(CellPoint(18));
    EXPECT_EQ(Header->LastSelectIdx(), 18);
    EXPECT_EQ(Body->ShownPageID(), Header->SelectedPageID());

    // Moved with the keys: the selected page walks to the right and stays selected.
    const int32_t walker = Header->SelectedPageID();
    for (int32_t i = 0; i < 5; ++i)
        SendKey(Header, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Header->SelectedPageID(), walker);
    EXPECT_EQ(Header->LastSelectIdx(), 23);

    // Moved with the mouse: a tab dragged onto another takes its place.
    Header->ShowPageIndex(Header->LastSelectIdx());
    const std::vector<int32_t> before = Order();
    const int32_t first = Header->LastSelectIdx();
    const QPoint from = CellPoint(first);
    const QPoint to = CellPoint(first - 2);
    MoveMouse(Header, from);
    SendMouse(Header, QEvent::MouseButtonPress, from, Qt::LeftButton);
    MoveMouse(Header, to);
    SendMouse(Header, QEvent::MouseButtonRelease, to, Qt::LeftButton);
    std::vector<int32_t> expected = before;
    expected.erase(expected.begin() + first);
    expected.insert(expected.begin() + first - 2, before[size_t(first)]);
    EXPECT_EQ(Order(), expected);
    EXPECT_EQ(Header->SelectedPageID(), before[size_t(first)]);

    // Closed: half by the keys, the rest by their close icons.
    while (Header->VisibleTabCount() > Count / 2) {
        const int32_t left = Header->VisibleTabCount();
        SendKey(Header, Qt::Key_F4, Qt::ControlModifier);
        ASSERT_EQ(Header->VisibleTabCount(), left - 1);
        ASSERT_TRUE(Settled());
    }
    while (Header->VisibleTabCount() > 0) {
        const int32_t left = Header->VisibleTabCount();
        Header->ScrollToSelected();
        Click(CloseIconPoint(Header->LastSelectIdx()));
        ASSERT_EQ(Header->VisibleTabCount(), left - 1);
        ASSERT_TRUE(Settled());
    }
    ASSERT_TRUE(SpinUntil([&] { return Body->PageListCount() == 0 && terminated > 0; }));
    ASSERT_TRUE(SpinUntil([&] { return !Body->findChild<TTabPage*>(); })) << "every page freed";
    EXPECT_EQ(terminated, 1);
    EXPECT_EQ(Header->LastSelectIdx(), -1);
}

TEST_F(TabFrameworkTest, StripWithTenTabsIsSavedAsAPicture) {
    OpenTabs(10);
    Header->SetTabColor(3, 0xD0F0D0);
    Header->SetTabHighlighted(Order()[5], true);
    Header->ShowPageIndex(2);
    ASSERT_TRUE(Settled());
    MoveMouse(Header, CellPoint(4));
    Header->RefreshTabs(true);
    const QImage picture = Header->grab().toImage();
    ASSERT_EQ(picture.width(), 1000);
    const QString path = QDir(TestPath(CORVALUNE_BUILD_DIR)).filePath(QStringLiteral("TabStrip10.png"));
    ASSERT_TRUE(picture.save(path)) << path.toStdString();
    // The caption of the first tab left dark pixels in its cell.
    bool dark = false;
    for (int32_t x = 24; x < 150 && !dark; ++x)
        for (int32_t y = 4; y < 24 && !dark; ++y)
            dark = qGray(picture.pixel(x, y)) < 100;
    EXPECT_TRUE(dark);
}
