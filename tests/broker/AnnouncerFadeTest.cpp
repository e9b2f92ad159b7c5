// The pop-up's life, step by step, and the hub's pop-up slots and numbers.
#include <vector>

#include <gtest/gtest.h>

#include "broker/announcer/AnnouncerDisplay.h"
#include "broker/announcer/AnnouncerFade.h"
#include "broker/announcer/HubAnnouncer.h"

namespace {

using K = TAnnouncerFade::TTimerAction::TKind;
using S = TAnnouncerFade::TState;

// Plays the part of the window's timer: it adds up the intervals the fade asks for and hands back
// the value that came with each, so no real time passes.
TEST(AnnouncerFade, FadesInHoldsFadesOutAndCloses) {
    TAnnouncerFade fade;
    auto action = fade.Start();
    ASSERT_EQ(action.Kind, K::Pulse);
    uint32_t elapsed = 0;
    int32_t steps = 0;
    // Every message is the one the last action asked for; the pulses and ticks add up to the life.
    uint32_t interval = action.IntervalMs;
    uint32_t value = action.Value;
    while (true) {
        elapsed += interval;
        ++steps;
        // A whole life takes about twenty steps, so the bound only turns an endless fade into a
        // failure instead of a hang.
        ASSERT_LT(steps, 100) << "the pop-up never closes";
        action = fade.Step(value);
        if (action.Kind == K::Close)
            break;
        // None means the timer already running goes on, so the next round counts the same interval
        // and value again.
        if (action.Kind != K::None) {
            interval = action.IntervalMs;
            value = action.Value;
        }
    }
    EXPECT_EQ(fade.Alpha(), 0);
    EXPECT_EQ(elapsed, TAnnouncerFade::LifeExpectancyMs + TAnnouncerFade::StepMs * 2)
        << "nine steps in, the step that finds it opaque, the hold, nine steps out, the step that finds it "
           "clear";
    EXPECT_EQ(TAnnouncerFade::LifeExpectancyMs, 3700u);
}

// A message already queued when its timer is replaced still arrives later, so Step must tell it by
// its value and change nothing.
TEST(AnnouncerFade, StaleTimerMessagesAreIgnored) {
    struct {
        const char* Name;
        // Ten steps are nine of fading in and the one that finds the pop-up opaque; the eleventh
        // is the hold pulse that begins the fade-out. With -1 not even Start is called.
        int32_t Steps; // of the real sequence before the stale message
        uint32_t StaleValue;
    } const cases[] = {
        {.Name = "FadeInPulseAfterTheHoldBegan", .Steps = 10, .StaleValue = 2},
        {.Name = "HoldPulseWhileFadingOut", .Steps = 11, .StaleValue = 3},
        {.Name = "NotStartedYet", .Steps = -1, .StaleValue = 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TAnnouncerFade fade;
        if (c.Steps >= 0) {
            auto action = fade.Start();
            uint32_t value = action.Value;
            for (int32_t i = 0; i < c.Steps; ++i) {
                action = fade.Step(value);
                if (action.Kind != K::None)
                    value = action.Value;
            }
        }
        const S state = fade.State();
        const uint8_t alpha = fade.Alpha();
        EXPECT_EQ(fade.Step(c.StaleValue).Kind, K::None);
        EXPECT_EQ(fade.State(), state);
        EXPECT_EQ(fade.Alpha(), alpha);
    }
}

// Draws nothing and keeps the slot and number the hub chose for each pop-up.
class TRecordingDisplay final : public TAnnouncerDisplay {
public:
    struct TShown {
        QString Title;
        int32_t Slot;
        uint32_t ID;
    };
    void ShowPopup(const TAnnouncerItem& aItem, int32_t aSlot, uint32_t aID) override {
        Shown.push_back({aItem.FTitle, aSlot, aID});
    }
    std::vector<TShown> Shown;
};

TEST(HubAnnouncer, PopupsStackWhileEarlierOnesLive) {
    THubAnnouncer announcer;
    // A refused pop-up uses up no number: the fourth one shown below still gets ID 4.
    EXPECT_FALSE(announcer.ShowPopup({.FTitle = QStringLiteral("none")}, 0)) << "no display";
    TRecordingDisplay display;
    announcer.SetDisplay(&display);
    const uint32_t t0 = 0xFFFFFF00; // the tick count wraps in between
    ASSERT_TRUE(announcer.ShowPopup({.FTitle = QStringLiteral("a")}, t0));
    ASSERT_TRUE(announcer.ShowPopup({.FTitle = QStringLiteral("b")}, t0 + 100));
    ASSERT_TRUE(announcer.ShowPopup({.FTitle = QStringLiteral("c")}, t0 + 200));
    // Wraps to tick 3645. Unsigned subtraction still gives 3701 ms since the third pop-up, one
    // more than a life, so stacking starts again at slot 0.
    ASSERT_TRUE(announcer.ShowPopup({.FTitle = QStringLiteral("d")},
                                    t0 + 200 + TAnnouncerFade::LifeExpectancyMs + 1));
    ASSERT_EQ(display.Shown.size(), 4u);
    EXPECT_EQ(display.Shown[0].Slot, 0);
    EXPECT_EQ(display.Shown[1].Slot, 1);
    EXPECT_EQ(display.Shown[2].Slot, 2);
    EXPECT_EQ(display.Shown[3].Slot, 0) << "the earlier ones are gone";
    EXPECT_EQ(display.Shown[3].ID, 4u);
}

} // namespace
