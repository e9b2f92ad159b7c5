// A settings dialog's gate around store requests: controls disabled while one is awaited, the
// answer's text shown once, a store that cannot run reported as failed, and the busy pointer never
// left behind.
#include <utility>
#include <vector>

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/base/Messages.h"
#include "shell/settings/StoreRequestGate.h"
#include "support/SpinUntil.h"

namespace {

constexpr plat::UINT CheckDone = plat::WM_USER + 41;
constexpr plat::UINT Cleared = plat::WM_USER + 42;

class StoreRequestGateTest : public ::testing::Test {
protected:
    void SetUp() override { Gate.SetControls({&Page}, &Buttons); }

    QWidget Page;
    QWidget Buttons;
    std::vector<std::pair<bool, int32_t>> Shown;
    TStoreRequestGate Gate {nullptr,
                            {{CheckDone, 24, 25}, {Cleared, 26, 27}},
                            [this](bool aError, int32_t aText) { Shown.emplace_back(aError, aText); }};
};

TEST_F(StoreRequestGateTest, AnAnswerShowsItsTextOnceAndEnablesTheControls) {
    struct TCase {
        plat::UINT Answer;
        plat::WPARAM Succeeded;
        bool KeepButtons;
        std::pair<bool, int32_t> Shown;
    };
    for (const TCase& c : {TCase {CheckDone, 1, false, {false, 24}}, TCase {CheckDone, 0, false, {true, 25}},
                           TCase {Cleared, 1, true, {false, 26}}}) {
        Shown.clear();
        Gate.Begin(c.KeepButtons, c.Answer, [](plat::HWND) { return true; });
        EXPECT_TRUE(Gate.Busy());
        EXPECT_FALSE(Page.isEnabled());
        EXPECT_EQ(Buttons.isEnabled(), c.KeepButtons);
        // A second request while one is awaited is not started.
        bool secondRan = false;
        Gate.Begin(false, c.Answer, [&](plat::HWND) { return secondRan = true; });
        EXPECT_FALSE(secondRan);
        // Another store's answer does not end this request.
        ASSERT_TRUE(plat::PostMessage(Gate.Handle(), plat::WM_USER + 99, 1, 0));
        ASSERT_TRUE(plat::PostMessage(Gate.Handle(), c.Answer, c.Succeeded, 0));
        ASSERT_TRUE(plat::PostMessage(Gate.Handle(), c.Answer, c.Succeeded, 0));
        ASSERT_TRUE(SpinUntil([this] { return !Gate.Busy(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(Shown, (std::vector<std::pair<bool, int32_t>> {c.Shown}));
        EXPECT_TRUE(Page.isEnabled());
        EXPECT_TRUE(Buttons.isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(StoreRequestGateTest, AStoreThatCannotRunIsReportedAsFailed) {
    Gate.Begin(false, CheckDone, [](plat::HWND) { return false; });
    ASSERT_TRUE(SpinUntil([this] { return !Gate.Busy(); }));
    EXPECT_EQ(Shown, (std::vector<std::pair<bool, int32_t>> {{true, 25}}));
}

TEST(StoreRequestGate, ClosingWhileARequestIsAwaitedLeavesNoBusyPointer) {
    {
        TStoreRequestGate gate(nullptr, {{CheckDone, 24, 25}}, [](bool, int32_t) {});
        gate.Begin(false, CheckDone, [](plat::HWND) { return true; });
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
