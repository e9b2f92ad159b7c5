// The main window's own events as the core takes them: minimising and restoring, the window's
// state and normal bounds kept in the hub's settings, and the hub's word that downloads may resume.

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "app/CorvaluneMainFrm.h"
#include "app/TabbedBrowser.h"
#include "broker/hub/DownloadManager.h"
#include "platform/base/Messages.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabHeader.h"
#include "shell/PageKindRegistry.h"
#include "shell/TabContentsPanel.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"

namespace {

// Only keeps a broken test from hanging; the hub is ready long before.
constexpr int ReadyLimitMs = 60000;

// A main window whose first tabs have replaced the loader.
class MainWindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        bool ended = false;
        const QMetaObject::Connection started =
            QObject::connect(Core(), &TTabbedBrowser::StartupEnded, [&] { ended = true; });
        const bool ready = SpinUntil([&] { return ended; }, ReadyLimitMs);
        QObject::disconnect(started);
        ASSERT_TRUE(ready);
        ASSERT_NE(Core()->TabBody(), nullptr);
        ASSERT_TRUE(SpinUntil([&] { return Core()->TabBody()->Initialized(); }, ReadyLimitMs));
        ASSERT_NE(Core()->DownloadManager(), nullptr);
        Form.show();
    }

    [[nodiscard]] TTabbedBrowser* Core() const { return Form.TabbedBrowser(); }

    [[nodiscard]] std::optional<TSettingValue> Setting(const char16_t* aName) const {
        return Core()->DownloadManager()->Settings().Value(aName);
    }

    TCorvaluneMainFrm Form;
};

TEST(MainWindowCoreEventsTest, BeforeTheCoreIsCreatedMinimisingIsNotNoted) {
    TTabbedBrowser core;
    core.ApplicationMinimized();
    EXPECT_FALSE(core.AppMinimized());
}

TEST_F(MainWindowEventsTest, MinimisingAndRestoringAreNotedAndKept) {
    const struct {
        const char* Name;
        Qt::WindowStates State;
        bool Minimized;
        int32_t Kept;
    } steps[] = {
        {.Name = "Minimised", .State = Qt::WindowMinimized, .Minimized = true, .Kept = 1},
        {.Name = "Restored", .State = Qt::WindowNoState, .Minimized = false, .Kept = 0},
        {.Name = "Maximised", .State = Qt::WindowMaximized, .Minimized = false, .Kept = 2},
        {.Name = "MinimisedFromMaximised", .State = Qt::WindowMinimized, .Minimized = true, .Kept = 1},
        {.Name = "FullScreenCountsAsMaximised", .State = Qt::WindowFullScreen, .Minimized = false, .Kept = 2},
        {.Name = "NormalAgain", .State = Qt::WindowNoState, .Minimized = false, .Kept = 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        Form.setWindowState(step.State);
        EXPECT_TRUE(SpinUntil([&] { return Core()->AppMinimized() == step.Minimized; }));
        EXPECT_TRUE(SpinUntil([&] { return Setting(u"WindowState") == TSettingValue(step.Kept); }))
            << "kept " << std::get<int32_t>(Setting(u"WindowState").value_or(-1));
    }
}

TEST_F(MainWindowEventsTest, TheLastNormalBoundsAreKeptAndARefusedSizeIsNot) {
    Form.resize(900, 700);
    ASSERT_TRUE(SpinUntil([&] { return Setting(u"WindowWidth") == TSettingValue(int32_t {900}); }));
    const QRect normal = Form.geometry();
    EXPECT_EQ(Setting(u"WindowHeight"), TSettingValue(int32_t {700}));
    EXPECT_EQ(Setting(u"WindowLeft"), TSettingValue(int32_t(normal.left())));
    EXPECT_EQ(Setting(u"WindowTop"), TSettingValue(int32_t(normal.top())));
    EXPECT_EQ(Setting(u"WindowState"), TSettingValue(int32_t {0}));

    // Below the hub's minimum the window takes its size back, and nothing new is kept.
    Form.resize(700, 500);
    ASSERT_TRUE(SpinUntil([&] { return Form.size() == QSize(900, 700); }));
    EXPECT_EQ(Setting(u"WindowWidth"), TSettingValue(int32_t {900}));
    EXPECT_EQ(Setting(u"WindowHeight"), TSettingValue(int32_t {700}));

    // Maximised, the state changes and the bounds stay the normal ones.
    Form.showMaximized();
    ASSERT_TRUE(SpinUntil([&] { return Setting(u"WindowState") == TSettingValue(int32_t {2}); }));
    EXPECT_EQ(Setting(u"WindowWidth"), TSettingValue(int32_t {900}));
    EXPECT_EQ(Setting(u"WindowHeight"), TSettingValue(int32_t {700}));
}

// A tab's contents that counts the times it was asked to resume its downloads.
class TResumeCountingPanel : public TTabContentsPanel {
public:
    using TTabContentsPanel::TTabContentsPanel;
    void ResumeDownloads() override { ++Resumed; }
    int32_t Resumed = 0;
};

// The FTP kind, registered for the test's lifetime, makes counting panels.
class TCountingKind {
public:
    static constexpr int32_t PageType = 16;
    TCountingKind() {
        TPageKindRegistry::Global().Register(PageType, [this](QWidget* aParent) {
            Panels.push_back(new TResumeCountingPanel(aParent));
            return Panels.back();
        });
    }
    ~TCountingKind() { TPageKindRegistry::Global().Unregister(PageType); }
    TCountingKind(const TCountingKind&) = delete;
    TCountingKind& operator=(const TCountingKind&) = delete;

    std::vector<TResumeCountingPanel*> Panels;
};

TEST_F(MainWindowEventsTest, TheHubsResumeMessageReachesEveryTab) {
    TCountingKind kind;
    TBrowserTabHeader* header = Core()->TabHeader();
    ASSERT_NE(header, nullptr);
    for (int i = 0; i < 2; ++i) {
        int32_t id = -1;
        int32_t position = -1;
        ASSERT_TRUE(header->AddPageType(TCountingKind::PageType, false, id, position, QString(), 0, false));
    }
    ASSERT_EQ(kind.Panels.size(), 2U);
    ASSERT_TRUE(plat::PostMessage(Core()->Handle(), TBM_RESUME_DOWNLOADS, 0, 0));
    EXPECT_TRUE(SpinUntil([&] { return kind.Panels[0]->Resumed == 1 && kind.Panels[1]->Resumed == 1; }));
}

} // namespace
