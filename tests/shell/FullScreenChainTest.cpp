// Full screen from a tab to the main window: a panel's request goes up through its page and the
// browser tab body to the main window core, what the panels see of the window's mode and tab strip
// is the core's, and a web tab's bars give way to full screen and come back after it.

#include <cstdint>
#include <memory>
#include <vector>

#include <QScreen>

#include <gtest/gtest.h>

#include "RecordingWebPanel.h"
#include "TabSetFixture.h"
#include "WindowFullScreenCore.h"
#include "shell/ButtonBar.h"
#include "shell/KeyboardShortcuts.h"
#include "shell/PageKinds.h"
#include "shell/SelectedPageCommands.h"
#include "support/Printers.h"

namespace {

class FullScreenChainTest : public TabSetTest {
protected:
    void SetUp() override {
        TabSetTest::SetUp();
        FCore = std::make_unique<TWindowFullScreenCore>(Window, *Header);
        Body->SetInitialized(true);
        Body->SetFullScreenHost(FCore.get());
        ASSERT_TRUE(SpinUntil([&] { return Window.geometry().isValid() && Window.isVisible(); }));
        Windowed = Window.geometry();
    }

    // A new selected tab of aType; its page.
    TBrowserTabPage* OpenTab(int32_t aType) {
        const int32_t id = Header->AddNewTab(aType, PageTask::LoadDefault);
        EXPECT_TRUE(SpinUntil([&] { return Header->SelectedPageID() == id; }));
        return qobject_cast<TBrowserTabPage*>(Body->PageOfID(id));
    }

    [[nodiscard]] bool CoversTheScreen() const { return Window.geometry() == Window.screen()->geometry(); }

    [[nodiscard]] TWindowFullScreenCore& Core() const { return *FCore; }

    std::unique_ptr<TWindowFullScreenCore> FCore;
    QRect Windowed;
};

TEST_F(FullScreenChainTest, APanelsRequestsReachTheMainWindowAfterTheEventThatMadeThem) {
    TBrowserTabPage* page = OpenTab(PageType::FTP);
    ASSERT_NE(page, nullptr);
    TTabContentsPanel* panel = page->Panel();
    ASSERT_NE(panel, nullptr);
    const struct {
        const char* Name;
        int32_t Action;
        bool FullScreen;
    } steps[] = {
        {.Name = "Enter", .Action = 1, .FullScreen = true},
        {.Name = "EnterAgainChangesNothing", .Action = 1, .FullScreen = true},
        {.Name = "ToggleLeaves", .Action = 0, .FullScreen = false},
        {.Name = "LeaveWhenWindowedChangesNothing", .Action = 2, .FullScreen = false},
        {.Name = "ToggleEnters", .Action = 5, .FullScreen = true},
        {.Name = "Leave", .Action = 2, .FullScreen = false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        const size_t before = Core().Requests.size();
        ASSERT_TRUE(panel->SendSwitchToFullScreen(step.Action));
        EXPECT_EQ(Core().Requests.size(), before) << "switched inside the event that asked";
        ASSERT_TRUE(SpinUntil([&] { return Core().Requests.size() == before + 1; }));
        EXPECT_EQ(Core().Requests.back(), step.Action);
        EXPECT_EQ(panel->IsFullScreen(), step.FullScreen);
        EXPECT_EQ(page->IsFullScreen(), step.FullScreen);
        if (step.FullScreen)
            EXPECT_TRUE(SpinUntil([&] { return CoversTheScreen(); }));
        else
            EXPECT_TRUE(SpinUntil([&] { return Window.geometry() == Windowed; }));
    }
}

TEST_F(FullScreenChainTest, APanelDeeperInATabReachesTheMainWindowToo) {
    TBrowserTabPage* page = OpenTab(PageType::Email);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->Panel(), nullptr);
    auto* inner = new TFakePanel(PageType::Email, page->Panel());
    inner->AfterCreation();
    EXPECT_TRUE(inner->SwitchToFullScreen(1));
    EXPECT_EQ(Core().Requests, std::vector<int32_t> {1});
    EXPECT_TRUE(page->Panel()->IsFullScreen());
}

TEST_F(FullScreenChainTest, PanelsShowAndHideTheMainWindowsTabStrip) {
    TBrowserTabPage* page = OpenTab(PageType::FTP);
    ASSERT_NE(page, nullptr);
    TTabContentsPanel* panel = page->Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->VisibleTabs());
    panel->SetVisibleTabs(false);
    EXPECT_TRUE(Header->isHidden());
    EXPECT_FALSE(panel->VisibleTabs());
    EXPECT_FALSE(page->VisibleTabs());
    panel->SetVisibleTabs(true);
    EXPECT_FALSE(Header->isHidden());
    EXPECT_TRUE(panel->VisibleTabs());
}

TEST_F(FullScreenChainTest, WithoutTheCoreNothingSwitchesAndTheStripStays) {
    TBrowserTabPage* page = OpenTab(PageType::FTP);
    ASSERT_NE(page, nullptr);
    TTabContentsPanel* panel = page->Panel();
    ASSERT_NE(panel, nullptr);
    Body->SetFullScreenHost(nullptr);
    EXPECT_FALSE(panel->SwitchToFullScreen(1));
    EXPECT_FALSE(panel->IsFullScreen());
    EXPECT_FALSE(panel->VisibleTabs());
    panel->SetVisibleTabs(false);
    EXPECT_FALSE(Header->isHidden());
    EXPECT_TRUE(Core().Requests.empty());
    EXPECT_FALSE(Window.windowState().testFlag(Qt::WindowFullScreen));
}

TEST_F(FullScreenChainTest, ARequestOfAPanelThatWentMeanwhileIsDropped) {
    TBrowserTabPage* page = OpenTab(PageType::FTP);
    ASSERT_NE(page, nullptr);
    auto* panel = new TFakePanel(PageType::FTP, page);
    panel->AfterCreation();
    ASSERT_TRUE(panel->SendSwitchToFullScreen(1));
    delete panel;
    ASSERT_TRUE(RunPostedSoFar(Window));
    EXPECT_TRUE(Core().Requests.empty());
    EXPECT_FALSE(Core().IsFullScreen());
}

// The window's own full-screen key on a web tab, as the main window takes it.
class WebTabFullScreenTest : public FullScreenChainTest {
protected:
    void SetUp() override {
        FullScreenChainTest::SetUp();
        TPageKindRegistry::Global().Register(PageType::HTTPCEF,
                                             [](QWidget* aParent) { return new TRecordingEngine(aParent); });
        Commands.SetTabs(Header, Body);
        TBrowserTabPage* page = OpenTab(PageType::HTTPCEF);
        ASSERT_NE(page, nullptr);
        Engine = dynamic_cast<TRecordingEngine*>(page->Panel());
        ASSERT_NE(Engine, nullptr);
        ASSERT_NE(Engine->ButtonBar(), nullptr);
    }

    void PressF11() {
        ASSERT_TRUE(Shortcuts.HandleKeyDown(Qt::Key_F11, {}, false));
        ASSERT_TRUE(Shortcuts.HandleKeyUp(Qt::Key_F11, false));
    }

    // The main window's own switch is there for tabs without a web panel; a web tab never needs it.
    TSelectedPageCommands Commands {
        TSelectedPageCommands::THooks {.MainFormInFront = [] { return true; },
                                       .IsFullScreen = [this] { return Core().IsFullScreen(); },
                                       .SwitchToFullScreen =
                                           [this](int32_t aAction) {
                                               ++DirectSwitches;
                                               return Core().SwitchToFullScreen(aAction);
                                           }}};
    TKeyboardShortcuts Shortcuts {Commands, &Window};
    TRecordingEngine* Engine = nullptr;
    int32_t DirectSwitches = 0;
};

TEST_F(WebTabFullScreenTest, F11HidesTheBarsForFullScreenAndBringsThemBackWithTheBounds) {
    PressF11();
    ASSERT_TRUE(SpinUntil([&] { return Core().IsFullScreen(); }));
    EXPECT_FALSE(Engine->ButtonBar()->isVisibleTo(Engine));
    EXPECT_FALSE(Engine->VisibleButtons());
    EXPECT_TRUE(Header->isHidden());
    EXPECT_TRUE(SpinUntil([&] { return CoversTheScreen(); }));

    PressF11();
    ASSERT_TRUE(SpinUntil([&] { return !Core().IsFullScreen(); }));
    EXPECT_TRUE(Engine->ButtonBar()->isVisibleTo(Engine));
    EXPECT_FALSE(Header->isHidden());
    EXPECT_TRUE(SpinUntil([&] { return Window.geometry() == Windowed; }));
    EXPECT_EQ(Core().Requests, (std::vector<int32_t> {0, 0}));
    EXPECT_EQ(DirectSwitches, 0);
}

TEST_F(WebTabFullScreenTest, LeavingAFullScreenTheStripDidNotHideForLeavesItsBarsAsTheyWere) {
    // Entered from the main window's menu: the bars stay, and F11 leaves with them shown.
    ASSERT_TRUE(Core().SwitchToFullScreen(1));
    PressF11();
    ASSERT_TRUE(SpinUntil([&] { return !Core().IsFullScreen(); }));
    EXPECT_TRUE(Engine->ButtonBar()->isVisibleTo(Engine));
    EXPECT_FALSE(Header->isHidden());
    EXPECT_TRUE(SpinUntil([&] { return Window.geometry() == Windowed; }));
}

TEST_F(WebTabFullScreenTest, WebTabsBehindGetBackOnlyTheBarsTheyHidForFullScreen) {
    PressF11();
    ASSERT_TRUE(SpinUntil([&] { return Core().IsFullScreen(); }));
    ASSERT_FALSE(Engine->VisibleButtons());
    // A second web tab whose page keeps its button bar off, and a tab of another kind in front.
    TBrowserTabPage* barless = OpenTab(PageType::HTTPCEF);
    ASSERT_NE(barless, nullptr);
    auto* other = dynamic_cast<TRecordingEngine*>(barless->Panel());
    ASSERT_NE(other, nullptr);
    other->SetVisibleButtons(false);
    ASSERT_NE(OpenTab(PageType::FTP), nullptr);

    // The window leaves full screen from the tab in front, which has no bars of its own.
    ASSERT_TRUE(Core().SwitchToFullScreen(0));
    Body->LeftFullScreen();
    EXPECT_TRUE(Engine->VisibleButtons());
    EXPECT_TRUE(Engine->ButtonBar()->isVisibleTo(Engine));
    EXPECT_FALSE(other->VisibleButtons());
}

} // namespace
