/*
 * Tests TEvent in two ways: a table of scripted steps played on one thread, and a case in which a
 * second thread ends an endless wait. Together they pin down the reset rules: a successful wait
 * uses up the signal of an auto-reset event, while a manual-reset event stays signalled until it
 * is reset.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Event.h"
#include "platform/base/Thread.h"

using namespace plat;

namespace {

enum class TOp { Set, Reset, Wait };

struct TStep {
    TOp Op;
    // Read for Wait steps alone; Set and Reset steps leave the default.
    DWORD Expected = WAIT_OBJECT_0;
};

struct TEventCase {
    const char* Name;
    bool ManualReset;
    bool InitialState;
    std::vector<TStep> Steps;
};

const TEventCase kEventCases[] = {
    {"AutoResetStartsUnsignalled", false, false, {{TOp::Wait, WAIT_TIMEOUT}}},
    {"AutoResetReleasesOneWait", false, true, {{TOp::Wait, WAIT_OBJECT_0}, {TOp::Wait, WAIT_TIMEOUT}}},
    {"AutoResetSetTwiceStillOneWait",
     false,
     false,
     {{TOp::Set}, {TOp::Set}, {TOp::Wait, WAIT_OBJECT_0}, {TOp::Wait, WAIT_TIMEOUT}}},
    {"ManualResetStaysSignalled", true, true, {{TOp::Wait, WAIT_OBJECT_0}, {TOp::Wait, WAIT_OBJECT_0}}},
    {"ManualResetUntilReset",
     true,
     false,
     {{TOp::Set}, {TOp::Wait, WAIT_OBJECT_0}, {TOp::Reset}, {TOp::Wait, WAIT_TIMEOUT}}},
    {"AutoResetResetBeforeWait", false, true, {{TOp::Reset}, {TOp::Wait, WAIT_TIMEOUT}}},
};

class EventTest : public ::testing::TestWithParam<TEventCase> {};

TEST_P(EventTest, FollowsTheResetRule) {
    const TEventCase& c = GetParam();
    TEvent event(c.ManualReset, c.InitialState);
    for (size_t i = 0; i < c.Steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        switch (c.Steps[i].Op) {
        case TOp::Set:
            event.SetEvent();
            break;
        case TOp::Reset:
            event.ResetEvent();
            break;
        case TOp::Wait:
            // A zero timeout polls, so a step that expects WAIT_TIMEOUT cannot hang the test.
            EXPECT_EQ(event.WaitFor(0), c.Steps[i].Expected);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EventTest, ::testing::ValuesIn(kEventCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(EventWaitTest, SetEventOnAnotherThreadEndsAnEndlessWait) {
    TEvent event(false, false);
    class TSetter : public TThread {
    public:
        explicit TSetter(TEvent& aEvent) : FEvent(aEvent) {}
        // Joins here, while FEvent and the Execute override still exist. As setter is declared
        // after event, it is also destroyed first.
        ~TSetter() override { (void)WaitFor(INFINITE); }

    protected:
        void Execute() override { FEvent.SetEvent(); }

    private:
        TEvent& FEvent;
    } setter(event);
    setter.Start();
    EXPECT_EQ(event.WaitFor(INFINITE), WAIT_OBJECT_0);
    // The wait above used up the single signal.
    EXPECT_EQ(event.WaitFor(0), WAIT_TIMEOUT);
}

} // namespace
