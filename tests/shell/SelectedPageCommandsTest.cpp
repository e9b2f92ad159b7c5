// The selected tab of the main window as the target of the shortcuts and the wheel: the kind of page
// in front, and commands that reach its panel (a fake that records them) only while the main window
// is in front.

#include <utility>
#include <vector>

#include <QRect>

#include "TabSetFixture.h"
#include "shell/PageKinds.h"
#include "shell/PanelCommands.h"
#include "shell/SelectedPageCommands.h"

namespace {

// A contents panel that takes every command and records it.
class TCommandPanel final : public TFakePanel, public TPanelCommands {
public:
    using TFakePanel::TFakePanel;
    [[nodiscard]] bool RunPanelCommand(TBrowserCommand aCommand, int32_t aParam) override {
        Commands.emplace_back(aCommand, aParam);
        return Takes;
    }
    std::vector<std::pair<TBrowserCommand, int32_t>> Commands;
    bool Takes = true;
};

class SelectedPageCommandsTest : public TabSetTest {
protected:
    void SetUp() override {
        for (const int32_t kind : {PageType::HTTP, PageType::Email, PageType::MediaPlayer, PageType::HTTPCEF})
            TPageKindRegistry::Global().Register(
                kind, [kind](QWidget* aParent) { return new TCommandPanel(kind, aParent); });
        TabSetTest::SetUp();
        Body->SetInitialized(true);
        Commands.SetTabs(Header, Body);
    }

    // Opens a tab of aType and waits until it is selected; its panel.
    TCommandPanel* Open(int32_t aType) {
        const int32_t id = Header->AddNewTab(aType, PageTask::LoadDefault);
        // The new tab is selected from the event loop.
        if (!SpinUntil([&] { return Header->SelectedPageID() == id; }))
            return nullptr;
        auto* page = qobject_cast<TBrowserTabPage*>(Body->PageOfID(id));
        return page != nullptr ? dynamic_cast<TCommandPanel*>(page->Panel()) : nullptr;
    }

    bool InFront = true;
    bool FullScreen = false;
    std::vector<int32_t> MainWindowSwitches;
    TSelectedPageCommands Commands {TSelectedPageCommands::THooks {
        .MainFormInFront = [this] { return InFront; },
        .IsFullScreen = [this] { return FullScreen; },
        .SwitchToFullScreen =
            [this](int32_t aAction) {
                MainWindowSwitches.push_back(aAction);
                return true;
            },
    }};
};

using TCommandList = std::vector<std::pair<TBrowserCommand, int32_t>>;

struct TWheelCase {
    const char* Name;
    bool Percentage;
    QPoint Pointer;
    int32_t Delta;
    TCommandList Reached;
};

TEST_F(SelectedPageCommandsTest, CtrlWheelZoomsTheChromiumTabUnderThePointer) {
    TCommandPanel* panel = Open(PageType::HTTPCEF);
    ASSERT_NE(panel, nullptr);
    const QRect front(100, 50, 800, 600);
    const TWheelCase cases[] = {
        {.Name = "AwayFromTheUserStepsIn",
         .Percentage = false,
         .Pointer = {500, 300},
         .Delta = 120,
         .Reached = {{TBrowserCommand::ZoomIn, 0}}},
        {.Name = "TowardsTheUserStepsOut",
         .Percentage = false,
         .Pointer = {500, 300},
         .Delta = -120,
         .Reached = {{TBrowserCommand::ZoomOut, 0}}},
        {.Name = "WithShiftByPercentage",
         .Percentage = true,
         .Pointer = {500, 300},
         .Delta = 240,
         .Reached = {{TBrowserCommand::ZoomPctUp, 0}}},
        {.Name = "WithShiftDown",
         .Percentage = true,
         .Pointer = {500, 300},
         .Delta = -120,
         .Reached = {{TBrowserCommand::ZoomPctDown, 0}}},
        {.Name = "TopLeftCornerCounts",
         .Percentage = false,
         .Pointer = {100, 50},
         .Delta = 120,
         .Reached = {{TBrowserCommand::ZoomIn, 0}}},
        {.Name = "BottomRightCornerCounts",
         .Percentage = false,
         .Pointer = {899, 649},
         .Delta = 120,
         .Reached = {{TBrowserCommand::ZoomIn, 0}}},
        {.Name = "PastTheRightEdge", .Percentage = false, .Pointer = {900, 300}, .Delta = 120, .Reached = {}},
        {.Name = "AboveTheWindow", .Percentage = false, .Pointer = {500, 49}, .Delta = 120, .Reached = {}},
    };
    for (const TWheelCase& c : cases) {
        SCOPED_TRACE(c.Name);
        panel->Commands.clear();
        EXPECT_EQ(Commands.WheelZoom(c.Percentage, c.Pointer, c.Delta, front), !c.Reached.empty());
        EXPECT_EQ(panel->Commands, c.Reached);
    }
}

TEST_F(SelectedPageCommandsTest, OnlyAChromiumTabOfTheMainWindowInFrontIsZoomedByTheWheel) {
    TCommandPanel* own = Open(PageType::HTTP);
    ASSERT_NE(own, nullptr);
    const QRect front(0, 0, 800, 600);
    EXPECT_FALSE(Commands.WheelZoom(false, {10, 10}, 120, front)) << "the own engine does not zoom";
    EXPECT_TRUE(own->Commands.empty());
    TCommandPanel* chromium = Open(PageType::HTTPCEF);
    ASSERT_NE(chromium, nullptr);
    InFront = false;
    EXPECT_FALSE(Commands.WheelZoom(false, {10, 10}, 120, front)) << "a dialog is in front";
    EXPECT_TRUE(chromium->Commands.empty());
    InFront = true;
    EXPECT_TRUE(Commands.WheelZoom(false, {10, 10}, 120, front));
    EXPECT_EQ(chromium->Commands.size(), 1U);
}

struct TKindCase {
    const char* Name;
    int32_t Type;
    bool FullScreen;
    bool Browser;
    bool CEF;
    bool Zoom;
    bool MediaPlayer;
};

TEST_F(SelectedPageCommandsTest, TheSelectedPagesKindAnswersTheQuestionsOfTheShortcuts) {
    const TKindCase cases[] = {
        {.Name = "Chromium", .Type = PageType::HTTPCEF, .Browser = true, .CEF = true, .Zoom = true},
        {.Name = "OwnEngine", .Type = PageType::HTTP, .Browser = true},
        {.Name = "Mail", .Type = PageType::Email},
        {.Name = "MediaWindowed", .Type = PageType::MediaPlayer},
        {.Name = "MediaFullScreen", .Type = PageType::MediaPlayer, .FullScreen = true, .MediaPlayer = true},
    };
    for (const TKindCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NE(Open(c.Type), nullptr);
        FullScreen = c.FullScreen;
        EXPECT_EQ(Commands.SelectedPageIsBrowser(), c.Browser);
        EXPECT_EQ(Commands.SelectedPageIsCEFBrowser(), c.CEF);
        EXPECT_EQ(Commands.SelectedPageCanZoom(), c.Zoom);
        EXPECT_EQ(Commands.SelectedPageCanShowDevTools(), c.Zoom);
        EXPECT_EQ(Commands.SelectedPageIsMediaPlayer(), c.MediaPlayer);
    }
    InFront = false;
    EXPECT_FALSE(Commands.SelectedPageIsMediaPlayer());
}

TEST_F(SelectedPageCommandsTest, CommandsReachOnlyThePanelsOfTheirKind) {
    TCommandPanel* mail = Open(PageType::Email);
    ASSERT_NE(mail, nullptr);
    EXPECT_FALSE(Commands.RunCommand(TBrowserCommand::Print, 0)) << "a mail tab prints nothing";
    EXPECT_FALSE(Commands.RunCommand(TBrowserCommand::Find, 1));
    EXPECT_TRUE(mail->Commands.empty());
    TCommandPanel* own = Open(PageType::HTTP);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(Commands.RunCommand(TBrowserCommand::Reload, 1));
    EXPECT_FALSE(Commands.RunCommand(TBrowserCommand::Downloads, 0)) << "only Chromium lists downloads";
    EXPECT_EQ(own->Commands, (TCommandList {{TBrowserCommand::Reload, 1}}));
    own->Takes = false;
    EXPECT_FALSE(Commands.RunCommand(TBrowserCommand::Back, 0)) << "the panel's own answer counts";
}

TEST_F(SelectedPageCommandsTest, FullScreenGoesToAPanelThatHasItElseToTheMainWindow) {
    TCommandPanel* media = Open(PageType::MediaPlayer);
    ASSERT_NE(media, nullptr);
    // Esc outside full-screen mode reaches nothing.
    EXPECT_FALSE(Commands.RunCommand(TBrowserCommand::FullScreen, 2));
    FullScreen = true;
    EXPECT_TRUE(Commands.RunCommand(TBrowserCommand::FullScreen, 2));
    EXPECT_EQ(media->Commands, (TCommandList {{TBrowserCommand::FullScreen, 2}}));
    media->Takes = false;
    EXPECT_TRUE(Commands.RunCommand(TBrowserCommand::FullScreen, 0));
    EXPECT_EQ(MainWindowSwitches, std::vector<int32_t> {0});
}

TEST_F(SelectedPageCommandsTest, NewAndClosedTabsGoThroughTheHeader) {
    ASSERT_NE(Open(PageType::Email), nullptr);
    const int32_t before = Header->VisibleTabCount();
    EXPECT_TRUE(Commands.RunCommand(TBrowserCommand::NewTab, PageType::HTTPCEFPrivate));
    ASSERT_TRUE(SpinUntil([&] { return Header->VisibleTabCount() == before + 1; }));
    EXPECT_EQ(TabTypes().back(), PageType::HTTPCEFPrivate);
    EXPECT_TRUE(Commands.RunCommand(TBrowserCommand::CloseTab, 0));
    ASSERT_TRUE(SpinUntil([&] { return Header->VisibleTabCount() == before; }));
    Commands.SetTabs(nullptr, nullptr);
    EXPECT_FALSE(Commands.RunCommand(TBrowserCommand::NewTab, 0)) << "no tabs, no target";
}

} // namespace
