// A Chromium tab's page asking for full screen, and the window's own full-screen toggle on that
// tab: the main window follows the page, and the tab's button bar, status bar and the tab strip
// give way to it and come back with the window's bounds.

#include <cstdint>
#include <memory>
#include <vector>

#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "../shell/WindowFullScreenCore.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabPage.h"
#include "shell/ButtonBar.h"
#include "shell/PageKinds.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"
#include "ui/TabHeader.h"
#include "webtabs/CEFStatusBar.h"
#include "webtabs/HTTPCEFPanel.h"
#include "webtabs/WebTabKinds.h"

namespace {

class CEFTabFullScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterWebTabKinds();
        Window.resize(900, 500);
        auto* layout = new QVBoxLayout(&Window);
        layout->setContentsMargins(0, 0, 0, 0);
        Strip = new TTabHeader(&Window);
        Strip->setFixedHeight(28);
        Body = new TBrowserTabBody(&Window);
        layout->addWidget(Strip);
        layout->addWidget(Body, 1);
        Strip->SetTabBody(Body);
        Body->SetTabHeader(Strip);
        Body->SetDestructionDelayMs(0);
        Core = std::make_unique<TWindowFullScreenCore>(Window, *Strip);
        Body->SetFullScreenHost(Core.get());
        Window.show();
        Strip->AfterConstruction();
        Strip->AfterCreation();
        Body->AfterConstruction();
        Body->AfterCreation();
        int32_t id = -1;
        int32_t position = -1;
        ASSERT_TRUE(Strip->AddPageType(PageType::HTTPCEF, true, id, position, QString(), 0, false));
        auto* page = qobject_cast<TBrowserTabPage*>(Body->PageOfID(id));
        ASSERT_NE(page, nullptr);
        Tab = qobject_cast<THTTPCEFPanel*>(page->Panel());
        ASSERT_NE(Tab, nullptr);
        ASSERT_NE(Tab->ButtonBar(), nullptr);
        ASSERT_NE(Tab->StatusBar(), nullptr);
        ASSERT_TRUE(SpinUntil([&] { return Window.isVisible() && Window.geometry().isValid(); }));
        Windowed = Window.geometry();
    }

    void TearDown() override {
        // The tabs go before the core they ask.
        delete Strip;
        delete Body;
        Strip = nullptr;
        Body = nullptr;
    }

    // The button bar, the status bar and the tab strip all show (true) or all are hidden (false).
    [[nodiscard]] ::testing::AssertionResult BarsShown(bool aShown) const {
        const bool buttons = Tab->ButtonBar()->isVisibleTo(Tab);
        const bool status = Tab->StatusBar()->isVisibleTo(Tab);
        const bool strip = !Strip->isHidden();
        if (buttons == aShown && status == aShown && strip == aShown)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "button bar " << buttons << ", status bar " << status << ", tab strip " << strip;
    }
    [[nodiscard]] bool CoversTheScreen() const { return Window.geometry() == Window.screen()->geometry(); }

    QWidget Window;
    TTabHeader* Strip = nullptr;
    TBrowserTabBody* Body = nullptr;
    std::unique_ptr<TWindowFullScreenCore> Core;
    THTTPCEFPanel* Tab = nullptr;
    QRect Windowed;
};

TEST_F(CEFTabFullScreenTest, ThePageTakesTheMainWindowIntoFullScreenAndOutAgain) {
    Tab->PageFullScreen(true);
    ASSERT_TRUE(SpinUntil([&] { return Core->IsFullScreen(); }));
    EXPECT_TRUE(Tab->IsFullScreen());
    EXPECT_TRUE(BarsShown(false));
    EXPECT_TRUE(SpinUntil([&] { return CoversTheScreen(); }));

    Tab->PageFullScreen(false);
    ASSERT_TRUE(SpinUntil([&] { return !Core->IsFullScreen(); }));
    EXPECT_TRUE(BarsShown(true));
    EXPECT_TRUE(SpinUntil([&] { return Window.geometry() == Windowed; }));
    EXPECT_EQ(Core->Requests, (std::vector<int32_t> {1, 2}));
}

TEST_F(CEFTabFullScreenTest, APageRequestTheWindowsModeAlreadyAnswersChangesNothing) {
    const struct {
        const char* Name;
        bool WindowFullScreen;
        bool PageAsks;
    } cases[] = {
        {.Name = "EnterWhileTheWindowIsFullScreen", .WindowFullScreen = true, .PageAsks = true},
        {.Name = "LeaveWhileTheWindowIsWindowed", .WindowFullScreen = false, .PageAsks = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // As the main window's menu switches: the tab's bars are not touched.
        (void)Core->SwitchToFullScreen(c.WindowFullScreen ? 1 : 2);
        const std::vector<int32_t> before = Core->Requests;
        Tab->PageFullScreen(c.PageAsks);
        ASSERT_TRUE(RunPostedSoFar(Window));
        EXPECT_EQ(Core->Requests, before);
        EXPECT_EQ(Core->IsFullScreen(), c.WindowFullScreen);
        EXPECT_TRUE(BarsShown(true));
    }
}

TEST_F(CEFTabFullScreenTest, TheWindowsToggleLeavesThePagesFullScreenWithTheBarsBack) {
    Tab->PageFullScreen(true);
    ASSERT_TRUE(SpinUntil([&] { return Core->IsFullScreen(); }));
    // F11 reaches the tab as its toggle message.
    Tab->SendBrowserSwitchToFullScreen();
    ASSERT_TRUE(SpinUntil([&] { return !Core->IsFullScreen(); }));
    EXPECT_TRUE(BarsShown(true));
    EXPECT_TRUE(SpinUntil([&] { return Window.geometry() == Windowed; }));
    EXPECT_EQ(Core->Requests, (std::vector<int32_t> {1, 0}));

    // And again from the windowed mode: the bars give way.
    Tab->SendBrowserSwitchToFullScreen();
    ASSERT_TRUE(SpinUntil([&] { return Core->IsFullScreen(); }));
    EXPECT_TRUE(BarsShown(false));
}

} // namespace
