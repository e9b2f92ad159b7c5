// The main window core's full screen as a web tab asks for it: the tab's request fills the screen,
// and whichever way the window leaves, the tab strip and the bars the tab hid come back.

#include <gtest/gtest.h>

#include "../shell/RecordingWebPanel.h"
#include "app/CorvaluneMainFrm.h"
#include "app/TabbedBrowser.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabHeader.h"
#include "shell/BrowserTabPage.h"
#include "shell/ButtonBar.h"
#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"

namespace {

// Only keeps a broken test from hanging; the hub is ready long before.
constexpr int ReadyLimitMs = 60000;

class MainWindowFullScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        TPageKindRegistry::Global().Register(PageType::HTTPCEF,
                                             [](QWidget* aParent) { return new TRecordingEngine(aParent); });
        bool ended = false;
        QObject::connect(Core(), &TTabbedBrowser::StartupEnded, [&] { ended = true; });
        ASSERT_TRUE(SpinUntil([&] { return ended; }, ReadyLimitMs));
        ASSERT_NE(Core()->TabHeader(), nullptr);
        Form.show();
        // Wholly on the screen: the offscreen platform shifts a window reaching past its left edge
        // by the frame at every change of state.
        Form.setGeometry(Windowed);
        ASSERT_TRUE(SpinUntil([&] { return Form.isVisible() && Form.geometry() == Windowed; }));
        const int32_t id = Core()->TabHeader()->AddNewTab(PageType::HTTPCEF, PageTask::LoadDefault);
        ASSERT_TRUE(SpinUntil([&] { return Core()->TabHeader()->SelectedPageID() == id; }));
        auto* page = qobject_cast<TBrowserTabPage*>(Core()->TabBody()->PageOfID(id));
        ASSERT_NE(page, nullptr);
        Engine = dynamic_cast<TRecordingEngine*>(page->Panel());
        ASSERT_NE(Engine, nullptr);
        ASSERT_NE(Engine->ButtonBar(), nullptr);
    }
    void TearDown() override { TPageKindRegistry::Global().Unregister(PageType::HTTPCEF); }

    [[nodiscard]] TTabbedBrowser* Core() const { return Form.TabbedBrowser(); }
    [[nodiscard]] bool StripShown() const { return !Core()->TabHeader()->isHidden(); }

    TCorvaluneMainFrm Form;
    const QRect Windowed {30, 20, 820, 610};
    TRecordingEngine* Engine = nullptr;
};

TEST_F(MainWindowFullScreenTest, WhicheverWayTheWindowLeavesTheStripAndTheTabsBarsComeBack) {
    const struct {
        const char* Name;
        // How the window leaves, once the tab has taken it into full screen.
        bool ByTheMenu;
    } cases[] = {
        {.Name = "TheTabsOwnToggle", .ByTheMenu = false},
        {.Name = "TheMainMenuWhileTheTabIsStillInFront", .ByTheMenu = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine->SendBrowserSwitchToFullScreen();
        ASSERT_TRUE(SpinUntil([&] { return Core()->IsFullScreen(); }));
        EXPECT_TRUE(Engine->IsFullScreen());
        EXPECT_FALSE(StripShown());
        EXPECT_FALSE(Engine->VisibleButtons());
        EXPECT_TRUE(Form.windowState().testFlag(Qt::WindowFullScreen));

        if (c.ByTheMenu)
            ASSERT_TRUE(Core()->SwitchToFullScreen(0));
        else
            Engine->SendBrowserSwitchToFullScreen();
        ASSERT_TRUE(SpinUntil([&] { return !Core()->IsFullScreen(); }));
        EXPECT_TRUE(StripShown());
        EXPECT_TRUE(Engine->VisibleButtons());
        EXPECT_TRUE(Engine->ButtonBar()->isVisibleTo(Engine));
        EXPECT_TRUE(SpinUntil([&] { return Form.geometry() == Windowed; }));
    }
}

} // namespace
