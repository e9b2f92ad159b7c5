// The main window's full-screen mode: the window's placement before it is what it gets back.

#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include "shell/FullScreenState.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"

namespace {

class FullScreenStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form.setGeometry(Bounds);
        Form.show();
        ASSERT_TRUE(SpinUntil([&] { return Form.geometry() == Bounds; }));
        State.OnEntered = [this] { ++Announcements; };
    }

    const QRect Bounds {120, 80, 640, 480};
    QWidget Form;
    TFullScreenState State {&Form};
    int Announcements = 0;
};

TEST_F(FullScreenStateTest, TheBoundsSurviveLeavingFullScreen) {
    ASSERT_TRUE(State.SwitchToFullScreen(1));
    EXPECT_TRUE(State.IsFullScreen());
    EXPECT_TRUE(Form.windowState().testFlag(Qt::WindowFullScreen));
    EXPECT_TRUE(SpinUntil([&] { return Form.geometry() == Form.screen()->geometry(); }));
    EXPECT_EQ(State.WindowRect(), Bounds);
    EXPECT_EQ(Announcements, 1);
    ASSERT_TRUE(State.SwitchToFullScreen(2));
    EXPECT_FALSE(State.IsFullScreen());
    EXPECT_EQ(Form.windowState(), Qt::WindowNoState);
    EXPECT_TRUE(SpinUntil([&] { return Form.geometry() == Bounds; }));
}

struct TSwitchCase {
    const char* Name;
    int32_t Action;
    bool Answer;
    bool FullScreenAfter;
};

TEST_F(FullScreenStateTest, EachActionChangesOnlyWhatItCan) {
    const TSwitchCase steps[] = {
        {.Name = "ToggleEnters", .Action = 0, .Answer = true, .FullScreenAfter = true},
        {.Name = "EnterTwice", .Action = 1, .Answer = false, .FullScreenAfter = true},
        {.Name = "ToggleLeaves", .Action = 7, .Answer = true, .FullScreenAfter = false},
        {.Name = "LeaveWhenWindowed", .Action = 2, .Answer = false, .FullScreenAfter = false},
        {.Name = "Enter", .Action = 1, .Answer = true, .FullScreenAfter = true},
        {.Name = "Leave", .Action = 2, .Answer = true, .FullScreenAfter = false},
    };
    for (const TSwitchCase& step : steps) {
        SCOPED_TRACE(step.Name);
        EXPECT_EQ(State.SwitchToFullScreen(step.Action), step.Answer);
        EXPECT_EQ(State.IsFullScreen(), step.FullScreenAfter);
        // A second entry keeps the bounds the first one saved, not the full screen's.
        EXPECT_EQ(State.WindowRect(), Bounds);
    }
    EXPECT_EQ(Announcements, 2);
    EXPECT_TRUE(SpinUntil([&] { return Form.geometry() == Bounds; }));
}

TEST_F(FullScreenStateTest, AMaximisedWindowIsMaximisedAgainWithItsNormalBounds) {
    Form.setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(State.SwitchToFullScreen(1));
    EXPECT_EQ(State.WindowState(), TFullScreenState::StateMaximized);
    EXPECT_EQ(State.WindowRect(), Bounds);
    ASSERT_TRUE(State.SwitchToFullScreen(2));
    EXPECT_TRUE(Form.windowState().testFlag(Qt::WindowMaximized));
    Form.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(SpinUntil([&] { return Form.geometry() == Bounds; }));
}

TEST_F(FullScreenStateTest, SavedBoundsAreAtLeastTheMinimumSize) {
    State.SetMinimumSize(QSize(800, 300));
    State.SaveFormSettings(0);
    EXPECT_EQ(State.WindowRect(), QRect(120, 80, 800, 480));
    EXPECT_EQ(State.WindowState(), TFullScreenState::StateNormal);
}

TEST(FullScreenStateWithoutWindow, NothingChanges) {
    TFullScreenState state(nullptr);
    EXPECT_FALSE(state.SwitchToFullScreen(0));
    EXPECT_FALSE(state.IsFullScreen());
}

} // namespace
