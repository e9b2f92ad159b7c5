// The close sequence on the program's own steps when the background browser never became ready:
// no runtime, a browser that was never made, or a close that came before it existed. Each must
// still let the window close, also after the user first declined; and the browser's cookie work is
// refused rather than left waiting.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/BkgBrowser.h"
#include "app/BrowserCloseSequence.h"
#include "app/CoreCloseSteps.h"
#include "support/SpinUntil.h"

namespace {

using TAnswer = TBrowserCloseSteps::TTabsAnswer;

// The core's part of the close: the tab header's answers in turn, and the close requests the
// sequence makes, which the event loop delivers as the core's would.
struct TCore {
    std::vector<TAnswer> Answers;
    size_t Asked = 0;
    int32_t CloseRequests = 0;
    bool Finished = false;
    TBrowserCloseSequence* Sequence = nullptr;

    [[nodiscard]] TCoreCloseSteps::THooks Hooks() {
        TCoreCloseSteps::THooks hooks;
        hooks.TabsCloseQuery = [this](bool) {
            return Asked < Answers.size() ? Answers[Asked++] : TAnswer::Agreed;
        };
        hooks.VisibleTabCount = [] { return 0; };
        hooks.StartPulse = [this](int32_t) { Sequence->Pulse(); };
        hooks.RequestClose = [this] { ++CloseRequests; };
        hooks.FinishClose = [this] { Finished = true; };
        return hooks;
    }
};

enum class TBrowser { None, NeverMade, MadeWithoutRuntime };

struct TCase {
    const char* Name;
    TBrowser Browser;
    std::vector<TAnswer> Answers;
    // Close requests the user makes before the window closes.
    int32_t UserCloses;
};

TEST(BkgBrowserCloseTest, TheWindowClosesWhenThereIsNoReadyBrowserToWaitFor) {
    const TCase cases[] = {
        {.Name = "CloseBeforeTheBrowserExisted", .Browser = TBrowser::None, .Answers = {}, .UserCloses = 1},
        {.Name = "BrowserNeverMade", .Browser = TBrowser::NeverMade, .Answers = {}, .UserCloses = 1},
        {.Name = "BrowserMadeWithoutARuntimeNeverInitialised",
         .Browser = TBrowser::MadeWithoutRuntime,
         .Answers = {},
         .UserCloses = 1},
        {.Name = "UserDeclinedThenClosed",
         .Browser = TBrowser::NeverMade,
         .Answers = {TAnswer::Refused, TAnswer::Agreed},
         .UserCloses = 2},
        {.Name = "UserDeclinedTwiceThenClosed",
         .Browser = TBrowser::None,
         .Answers = {TAnswer::Refused, TAnswer::Refused, TAnswer::Agreed},
         .UserCloses = 3},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Name);
        TCore core;
        core.Answers = row.Answers;
        TCoreCloseSteps steps(core.Hooks(), [] { return nullptr; });
        TBrowserCloseSequence sequence(steps);
        core.Sequence = &sequence;
        std::unique_ptr<TBkgBrowser> browser;
        if (row.Browser != TBrowser::None) {
            browser = std::make_unique<TBkgBrowser>(sequence, TBkgBrowser::THooks {});
            steps.SetBkgBrowser(browser.get());
            if (row.Browser == TBrowser::MadeWithoutRuntime)
                browser->Create(1);
        }
        // Each close the user asks for is refused until the last; no request follows a refusal.
        for (int32_t i = 0; i + 1 < row.UserCloses; ++i) {
            EXPECT_FALSE(sequence.CloseQuery(false));
            EXPECT_EQ(core.CloseRequests, 0);
            EXPECT_EQ(sequence.Status(), TBkgBrowserStatus::bsUninitialized);
        }
        EXPECT_FALSE(sequence.CloseQuery(false));
        // The sequence asks for the last pass itself, which agrees.
        EXPECT_EQ(core.CloseRequests, 1);
        EXPECT_TRUE(sequence.CloseQuery(false));
        EXPECT_TRUE(core.Finished);
        EXPECT_EQ(core.Asked, row.Answers.size());
    }
}

TEST(BkgBrowserCloseTest, ABrowserThatIsNotReadyRefusesItsWork) {
    TCore core;
    TCoreCloseSteps steps(core.Hooks(), [] { return nullptr; });
    TBrowserCloseSequence sequence(steps);
    core.Sequence = &sequence;
    TBkgBrowser browser(sequence, TBkgBrowser::THooks {});
    steps.SetBkgBrowser(&browser);
    TCEFCustomCookieArray list;
    EXPECT_FALSE(steps.BackgroundBrowserReady());
    EXPECT_FALSE(steps.DeleteAllCookies());
    EXPECT_FALSE(steps.FilterCookies());
    EXPECT_FALSE(steps.FlushCookieStore());
    EXPECT_FALSE(steps.CloseWebBrowser());
    EXPECT_FALSE(browser.VisitAllCookies(0));
    EXPECT_FALSE(browser.DeleteCookies(0, {plat::TCookie {}}));
    EXPECT_FALSE(browser.CopyToCookieArray(list));
    EXPECT_EQ(browser.CookieVisitorStatus(), TCookieVisitorStatus::cvIdle);
}

TEST(BkgBrowserCloseTest, ABrowserNeverCreatedFailsTheStartAfterItsRetries) {
    TCore core;
    TCoreCloseSteps steps(core.Hooks(), [] { return nullptr; });
    TBrowserCloseSequence sequence(steps);
    core.Sequence = &sequence;
    std::vector<bool> reports;
    TBkgBrowser::THooks hooks;
    hooks.ReportReadiness = [&](bool aOK) { reports.push_back(aOK); };
    TBkgBrowser browser(sequence, std::move(hooks));
    browser.Create(1);
    ASSERT_TRUE(SpinUntil([&] { return !reports.empty(); }));
    EXPECT_EQ(reports, std::vector<bool> {false});
    EXPECT_FALSE(browser.Ready());
}

} // namespace
