// The close sequence of the main window core in passes: every row drives one close from the user's
// request to the last pass and compares the steps taken, including the closes that must end
// although the background browser never started and the close that the user declined first.

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/BrowserCloseSequence.h"
#include "app/BrowserCloseSteps.h"

namespace {

using TAnswer = TBrowserCloseSteps::TTabsAnswer;

// Records every step in order; the answers come from the row.
class TFakeCloseSteps final : public TBrowserCloseSteps {
public:
    // The call is logged before the hook and the answer, so even a refused close leaves its entry.
    // The must flag goes into the text, which lets a row tell a forced close from a plain one.
    TTabsAnswer TabsCloseQuery(bool aMustClose) override {
        Log.push_back(aMustClose ? "tabs(must)" : "tabs");
        // The hook runs between the log entry and the answer, where the user would be looking at
        // the confirmation. It is empty unless a test sets it, and calling an empty std::function
        // would throw.
        if (OnTabsCloseQuery)
            OnTabsCloseQuery();
        // Taken by value, since the erase below would leave a reference to the front element
        // dangling. An empty list answers Agreed, so a row lists answers only up to its last one
        // that matters: with {ClosingTabs}, a second question would get Agreed.
        const TTabsAnswer answer = Answers.empty() ? TTabsAnswer::Agreed : Answers.front();
        if (!Answers.empty())
            Answers.erase(Answers.begin());
        return answer;
    }
    int32_t VisibleTabCount() const override { return Tabs; }
    int32_t PopupCount() const override { return Popups; }
    bool DeleteCookiesAtClose() const override { return DeleteCookies; }
    int32_t FilterCookiesAtClose() const override { return FilterValue; }
    // Shares its flag with the result of CloseWebBrowser, so the two cannot contradict each other
    // within a row.
    bool BackgroundBrowserReady() const override { return BrowserReady; }
    // The attempt is logged whether or not the task starts. A row with CookieTaskStarts false
    // therefore still expects "delete-all" or "filter", followed by what the sequence does
    // instead.
    bool DeleteAllCookies() override {
        Log.push_back("delete-all");
        return CookieTaskStarts;
    }
    bool FilterCookies() override {
        Log.push_back("filter");
        return CookieTaskStarts;
    }
    // Logged even when it reports false; the return value tells the sequence whether a
    // CookiesFlushed call is to be waited for.
    bool FlushCookieStore() override {
        Log.push_back("flush");
        return FlushStarts;
    }
    bool CloseWebBrowser() override {
        Log.push_back("close-browser");
        return BrowserReady;
    }
    int32_t ChildProcessCount() const override { return ChildProcesses; }
    // The interval is part of the entry, so the comparison checks the waiting times as well as the
    // number of pulses.
    void StartPulse(int32_t aIntervalMs) override { Log.push_back("pulse " + std::to_string(aIntervalMs)); }
    // Records the request without calling back into the sequence. A row has to supply the Close
    // event that the real window would deliver afterwards, or "finish" does not follow.
    void RequestClose() override { Log.push_back("request-close"); }
    void FinishClose() override { Log.push_back("finish"); }

    std::vector<TTabsAnswer> Answers;
    // One open tab by default; the TabsGone event sets this to 0 in the middle of a row.
    int32_t Tabs = 1;
    int32_t Popups = 0;
    bool DeleteCookies = false;
    int32_t FilterValue = 0;
    bool BrowserReady = true;
    bool CookieTaskStarts = true;
    bool FlushStarts = true;
    int32_t ChildProcesses = 0;
    std::function<void()> OnTabsCloseQuery;
    std::vector<std::string> Log;
};

// What happens between passes, as the core's messages deliver it.
enum class TEvent {
    Close,
    MustClose,
    // Changes just the fake's tab count and tells the sequence nothing: the sequence finds out at
    // the next Close. With the answer ClosingTabs, a Close while the tab is still there adds no
    // step, and the one after TabsGone goes on to "flush" without asking again.
    TabsGone,
    BrowserClosed,
    CookiesFiltered,
    CookiesFlushed,
    Pulse,
    // Stands for a new tab through the status reset alone; the fake's tab count stays as it is.
    TabAdded
};

// Rows use designated initialisers, which must follow the order of these members. The defaults
// describe an ordinary close with a loaded browser and cookies kept, so a row names what differs
// from that.
struct TCloseCase {
    const char* Name;
    // When false, the rows also start from bsUninitialized, and their logs hold neither
    // "close-browser" nor a pulse: the first Close gives "tabs" and "request-close", the second
    // "finish".
    bool BrowserReady = true;
    TBkgBrowserStatus StartStatus = TBkgBrowserStatus::bsLoaded;
    // Takes precedence over FilterValue: with true and 2 the log goes from "tabs" straight to
    // "close-browser", with no filter and no flush.
    bool DeleteCookies = false;
    // By the expected logs, 0 goes straight to the flush, 1 deletes all and 2 filters. Values
    // outside are clamped to the nearest end, so 7 acts as 2 and -3 as 0.
    int32_t FilterValue = 0;
    bool CookieTaskStarts = true;
    bool FlushStarts = true;
    // Stays constant during a row, so a value above 0 plays processes that do not end. With 3, the
    // close starts a pulse of 1000 ms, the next ten Pulse events each start another of 100 ms, and
    // the eleventh requests the close: about two seconds of waiting in all.
    int32_t ChildProcesses = 0;
    std::vector<TAnswer> Answers;
    std::vector<TEvent> Events;
    std::vector<std::string> Log;
    // This and Closed have no default, so every row states both. Left out, they would silently
    // become zero and false.
    TBkgBrowserStatus EndStatus;
    // Whether the last close request was agreed.
    bool Closed;
};

// Reaches the start status through the notifications the sequence gets in use, created before
// loaded. Any status other than bsUninitialized and bsLoaded stops after BrowserCreated.
void BringTo(TBrowserCloseSequence& aSequence, TBkgBrowserStatus aStatus) {
    if (aStatus == TBkgBrowserStatus::bsUninitialized)
        return;
    aSequence.BrowserCreated();
    if (aStatus == TBkgBrowserStatus::bsLoaded)
        aSequence.BrowserLoaded();
}

TEST(BrowserCloseSequenceTest, EachCloseRunsItsStepsInOrder) {
    using S = TBkgBrowserStatus;
    using E = TEvent;
    // The log is flat, so a Close that adds no step shows only through its absence. In the first
    // row the first Close gives "tabs" and "flush", the second nothing, CookiesFlushed
    // "close-browser", BrowserClosed "pulse 1000", Pulse "request-close" and the last Close
    // "finish".
    const TCloseCase cases[] = {
        {.Name = "OneTabKeepCookiesFlushesClosesTheBrowserThenWaitsASecond",
         .Events = {E::Close, E::Close, E::CookiesFlushed, E::BrowserClosed, E::Pulse, E::Close},
         .Log = {"tabs", "flush", "close-browser", "pulse 1000", "request-close", "finish"},
         .EndStatus = S::bsDestroyed,
         .Closed = true},
        {.Name = "FilterPolicyWaitsForTheVisitBeforeClosingTheBrowser",
         .FilterValue = 2,
         .Events = {E::Close, E::Close, E::CookiesFiltered, E::CookiesFlushed, E::BrowserClosed, E::Pulse,
                    E::Close},
         .Log = {"tabs", "filter", "flush", "close-browser", "pulse 1000", "request-close", "finish"},
         .EndStatus = S::bsDestroyed,
         .Closed = true},
        {.Name = "DeleteAllPolicyStartsTheDeletion",
         .FilterValue = 1,
         .Events = {E::Close},
         .Log = {"tabs", "delete-all"},
         .EndStatus = S::bsFiltering,
         .Closed = false},
        // The profile goes right after the close: the browser waits for the store to have every change.
        {.Name = "TheBrowserClosesOnlyOnceTheStoreIsFlushed",
         .Events = {E::CookiesFlushed, E::Close, E::Close, E::MustClose},
         .Log = {"tabs", "flush"},
         .EndStatus = S::bsFlushing,
         .Closed = false},
        {.Name = "AFlushThatDoesNotStartClosesTheBrowserAtOnce",
         .FlushStarts = false,
         .Events = {E::Close},
         .Log = {"tabs", "flush", "close-browser"},
         .EndStatus = S::bsClosing,
         .Closed = false},
        {.Name = "AFilterThatDoesNotStartFallsThroughToFlushing",
         .FilterValue = 2,
         .CookieTaskStarts = false,
         .Events = {E::Close, E::CookiesFlushed},
         .Log = {"tabs", "filter", "flush", "close-browser"},
         .EndStatus = S::bsClosing,
         .Closed = false},
        {.Name = "DeletingCookiesAtCloseSkipsTheFlush",
         .DeleteCookies = true,
         .FilterValue = 2,
         .Events = {E::Close},
         .Log = {"tabs", "close-browser"},
         .EndStatus = S::bsClosing,
         .Closed = false},
        {.Name = "ThreeSubProcessesLeftCloseAfterTenChecks",
         .ChildProcesses = 3,
         .Events = {E::Close, E::CookiesFlushed, E::BrowserClosed, E::Pulse, E::Pulse, E::Pulse, E::Pulse,
                    E::Pulse, E::Pulse, E::Pulse, E::Pulse, E::Pulse, E::Pulse, E::Pulse, E::Close},
         .Log = {"tabs", "flush", "close-browser", "pulse 1000", "pulse 100", "pulse 100", "pulse 100",
                 "pulse 100", "pulse 100", "pulse 100", "pulse 100", "pulse 100", "pulse 100", "pulse 100",
                 "request-close", "finish"},
         .EndStatus = S::bsDestroyed,
         .Closed = true},
        {.Name = "TabsClosingOneByOneGiveTheSecondPass",
         .Answers = {TAnswer::ClosingTabs},
         .Events = {E::Close, E::Close, E::TabsGone, E::Close, E::CookiesFlushed},
         .Log = {"tabs", "flush", "close-browser"},
         .EndStatus = S::bsClosing,
         .Closed = false},
        {.Name = "ClosesWhileFilteringFlushingOrClosingChangeNothing",
         .FilterValue = 2,
         .Events = {E::Close, E::Close, E::MustClose, E::CookiesFiltered, E::Close, E::MustClose,
                    E::CookiesFlushed, E::Close, E::MustClose, E::CookiesFlushed},
         .Log = {"tabs", "filter", "flush", "close-browser"},
         .EndStatus = S::bsClosing,
         .Closed = false},
        {.Name = "OpeningATabEndsAnInterruptedClose",
         .Answers = {TAnswer::ClosingTabs},
         .Events = {E::Close, E::TabAdded},
         .Log = {"tabs"},
         .EndStatus = S::bsLoaded,
         .Closed = false},
        {.Name = "TheSessionEndForcesTheHeader",
         .Events = {E::MustClose, E::CookiesFlushed},
         .Log = {"tabs(must)", "flush", "close-browser"},
         .EndStatus = S::bsClosing,
         .Closed = false},
        // The background browser never initialised: nothing to wait for, so the close goes on.
        {.Name = "ABrowserThatNeverInitialisedDoesNotHoldTheCloseForever",
         .BrowserReady = false,
         .StartStatus = S::bsUninitialized,
         .Events = {E::Close, E::Close},
         .Log = {"tabs", "request-close", "finish"},
         .EndStatus = S::bsDestroyed,
         .Closed = true},
        {.Name = "ACloseBeforeTheBrowserExistedEndsAfterTheTabs",
         .BrowserReady = false,
         .StartStatus = S::bsUninitialized,
         .Answers = {TAnswer::ClosingTabs},
         .Events = {E::Close, E::Close, E::TabsGone, E::Close, E::Close},
         .Log = {"tabs", "request-close", "finish"},
         .EndStatus = S::bsDestroyed,
         .Closed = true},
        // Declining the exit confirmation leaves the window as it was: the next request asks again.
        {.Name = "ACloseAfterADeclinedConfirmationAsksAgain",
         .Answers = {TAnswer::Refused, TAnswer::Refused, TAnswer::Agreed},
         .Events = {E::Close, E::Close, E::Close, E::CookiesFlushed},
         .Log = {"tabs", "tabs", "tabs", "flush", "close-browser"},
         .EndStatus = S::bsClosing,
         .Closed = false},
        // A hand-edited settings file may hold any number.
        {.Name = "AFilterValueAboveTheRangeIsClampedToFiltering",
         .FilterValue = 7,
         .Events = {E::Close},
         .Log = {"tabs", "filter"},
         .EndStatus = S::bsFiltering,
         .Closed = false},
        {.Name = "ANegativeFilterValueIsClampedToKeeping",
         .FilterValue = -3,
         .Events = {E::Close, E::CookiesFlushed},
         .Log = {"tabs", "flush", "close-browser"},
         .EndStatus = S::bsClosing,
         .Closed = false},
    };
    for (const TCloseCase& c : cases) {
        // Names the row in each failure message, as all rows share the same three expectations.
        SCOPED_TRACE(c.Name);
        // A new fake and a new sequence for every row keep log, answers and status from leaking
        // into the next.
        TFakeCloseSteps steps;
        steps.BrowserReady = c.BrowserReady;
        steps.DeleteCookies = c.DeleteCookies;
        steps.FilterValue = c.FilterValue;
        steps.CookieTaskStarts = c.CookieTaskStarts;
        steps.FlushStarts = c.FlushStarts;
        steps.ChildProcesses = c.ChildProcesses;
        // Copied because the fake uses its answers up, while the row is const.
        steps.Answers = c.Answers;
        TBrowserCloseSequence sequence(steps);
        BringTo(sequence, c.StartStatus);
        // Overwritten by every Close and MustClose, so the value compared is that of the last
        // request; later notifications leave it alone.
        bool closed = false;
        for (const TEvent event : c.Events) {
            switch (event) {
            case TEvent::Close:
                closed = sequence.CloseQuery(false);
                break;
            case TEvent::MustClose:
                closed = sequence.CloseQuery(true);
                break;
            case TEvent::TabsGone:
                steps.Tabs = 0;
                break;
            case TEvent::BrowserClosed:
                sequence.BrowserClosed();
                break;
            case TEvent::CookiesFiltered:
                sequence.CookiesFiltered();
                break;
            case TEvent::CookiesFlushed:
                sequence.CookiesFlushed();
                break;
            case TEvent::Pulse:
                sequence.Pulse();
                break;
            case TEvent::TabAdded:
                sequence.ResetBrowserStatus();
                break;
            }
        }
        // These are EXPECT checks so that one failing row still reports its status and result, and
        // the rows after it still run.
        EXPECT_EQ(steps.Log, c.Log);
        EXPECT_EQ(sequence.Status(), c.EndStatus);
        EXPECT_EQ(closed, c.Closed);
    }
}

TEST(BrowserCloseSequenceTest, ChromiumsThreadsAreNotHeldWhileTheUserIsAsked) {
    TFakeCloseSteps steps;
    // A refusal ends the pass at the question, so the final status shows where a declined close
    // returns to.
    steps.Answers = {TAnswer::Refused};
    TBrowserCloseSequence sequence(steps);
    // Created but not yet loaded, which leaves the load end to arrive during the confirmation.
    sequence.BrowserCreated();
    bool reported = false;
    // Kept outside the confirmation, so that a held lock fails the test instead of hanging it there.
    std::future<void> loadEnd;
    // The launch policy matters: a deferred task would not run during wait_for. The destructor of
    // a future from std::async waits for its task, so one local to this lambda would block before
    // CloseQuery could return and release a lock. Declared outside, it is destroyed after the
    // checks, when the load end can finish.
    steps.OnTabsCloseQuery = [&] {
        // The first load end arrives on another thread while the confirmation is open.
        loadEnd = std::async(std::launch::async, [&] { sequence.BrowserLoaded(); });
        // The limit only keeps a held lock from hanging the test.
        reported = loadEnd.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    };
    EXPECT_FALSE(sequence.CloseQuery(false));
    EXPECT_TRUE(reported);
    // The declined close returns to the state the browser reached meanwhile.
    EXPECT_EQ(sequence.Status(), TBkgBrowserStatus::bsLoaded);
}

TEST(BrowserCloseSequenceTest, TheBrowserClosingOnItsOwnReportsOnce) {
    TFakeCloseSteps steps;
    TBrowserCloseSequence sequence(steps);
    BringTo(sequence, TBkgBrowserStatus::bsLoaded);
    // Not agreed yet, because this pass has merely started the flush. If it were, the
    // notifications below would test another state, hence ASSERT.
    ASSERT_FALSE(sequence.CloseQuery(false));
    sequence.CookiesFlushed();
    sequence.BrowserClosed();
    // The repeated notification must add nothing: a second "pulse 1000" would make the log longer
    // than the expected four entries.
    sequence.BrowserClosed();
    // The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(steps.Log, (std::vector<std::string> {"tabs", "flush", "close-browser", "pulse 1000"}));
}

} // namespace
