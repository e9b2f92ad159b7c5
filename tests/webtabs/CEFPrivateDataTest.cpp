// The deletion of private data from a Chromium tab: which stores and engine data each command
// reaches, and how the answers end the deletion with one report.

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "storage/CacheDBThread.h"
#include "storage/DatabaseMessages.h"
#include "storage/WebDBMessages.h"
#include "webtabs/CEFPrivateData.h"

namespace {

// There is one value for each deletion method of the stores, so a test can compare the calls a
// command caused, and their order, as one vector.
enum class TCall {
    HubCookies,
    HubCache,
    BookmarkCache,
    History,
    Logins,
    EngineCookies,
    EngineCache,
    EngineHistory
};

// Records what was asked; the deletions named in Refused do not start.
class TRecordingStores final : public TCEFPrivateDataStores {
public:
    bool DeleteHubCookies() override { return Take(TCall::HubCookies); }
    bool DeleteHubCache() override { return Take(TCall::HubCache); }
    bool DeleteBookmarkCache() override { return Take(TCall::BookmarkCache); }
    bool DeleteHistory() override { return Take(TCall::History); }
    bool DeleteLogins() override { return Take(TCall::Logins); }
    bool DeleteEngineCookies() override { return Take(TCall::EngineCookies); }
    // The engine's cache and history deletions return nothing, so naming them in Refused has no
    // effect on the deletion under test; the call is still recorded.
    void DeleteEngineCache() override { static_cast<void>(Take(TCall::EngineCache)); }
    void DeleteEngineHistory() override { static_cast<void>(Take(TCall::EngineHistory)); }

    std::vector<TCall> Calls;
    std::vector<TCall> Refused;

private:
    // The call is recorded before Refused is looked at, so a refused deletion still shows up in
    // Calls.
    bool Take(TCall aCall) {
        Calls.push_back(aCall);
        return std::find(Refused.begin(), Refused.end(), aCall) == Refused.end();
    }
};

// Holds one deletion with the state it works on and the reports it gave. States stands before
// Deletion because members are initialised in that order and Deletion is built from it. The
// callback captures this, so a copied object would go on writing into the Reports of the first
// one; the tests therefore use each object in place.
struct TDeletion {
    TPrivDataDeletion States;
    std::vector<bool> Reports;
    TCEFPrivateDataDeletion Deletion {States, [this](bool aAnyFailed) { Reports.push_back(aAnyFailed); }};
};

// These are the messages that TakeAnswer recognises. The tests pass them in directly, so no
// database thread or engine has to run.
constexpr plat::UINT CookiesAnswer = DBM_ALL_COOKIES_DELETED;
constexpr plat::UINT CacheAnswer = DBM_CACHE_CLEARED;
constexpr plat::UINT HistoryAnswer = TCacheDBThread::HISTORY_DELETED;
constexpr plat::UINT LoginsAnswer = WDB_LOGIN_AUTOFILL_DELETED;
constexpr plat::UINT EngineCookiesAnswer = TCEFPrivateDataDeletion::EngineCookiesDeletedMsg;

TEST(CEFPrivateData, EachCommandDeletesItsOwnKindOnlyInTheHubAndTheEngine) {
    struct TCase {
        const char* Name;
        int32_t Command;
        std::vector<TCall> Calls;
    };
    // The calls are compared in order, so the table also fixes the sequence: within a kind the
    // engine is asked before the hub, and command 14 runs the kinds as cookies, cache, history,
    // logins. Logins have no engine call. Command 99 has the same list as 14, so an unknown number
    // falls back to the widest deletion.
    const TCase cases[] = {
        {"cache", 15, {TCall::EngineCache, TCall::BookmarkCache, TCall::HubCache}},
        {"cookies", 16, {TCall::EngineCookies, TCall::HubCookies}},
        {"history", 17, {TCall::EngineHistory, TCall::History}},
        {"logins", 18, {TCall::Logins}},
        {"everything",
         14,
         {TCall::EngineCookies, TCall::HubCookies, TCall::EngineCache, TCall::BookmarkCache, TCall::HubCache,
          TCall::EngineHistory, TCall::History, TCall::Logins}},
        {"an unknown command deletes everything",
         99,
         {TCall::EngineCookies, TCall::HubCookies, TCall::EngineCache, TCall::BookmarkCache, TCall::HubCache,
          TCall::EngineHistory, TCall::History, TCall::Logins}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDeletion d;
        TRecordingStores stores;
        d.Deletion.Start(TCEFPrivateDataPlan::ForCommand(c.Command), stores);
        EXPECT_EQ(stores.Calls, c.Calls);
        // The recording stores accept each deletion but never answer, so Start alone must not
        // produce a report.
        EXPECT_TRUE(d.Reports.empty()) << "reported before any answer";
    }
}

TEST(CEFPrivateData, TheDeletionReportsOnceWhenTheLastAskedKindHasAnswered) {
    struct TCase {
        const char* Name;
        int32_t Command;
        // Each pair is a message and its wParam, where 1 means the deletion worked and 0 that it
        // failed.
        std::vector<std::pair<plat::UINT, plat::WPARAM>> Answers;
        // The report after the last answer; none when no report is due.
        std::optional<bool> Failed;
    };
    // Answers are counted per kind. Command 15 asks for three cache deletions but waits for two
    // answers, because the engine's cache deletion gives none. Command 14 waits for six: cookies
    // from hub and engine, two for the cache, one for history and one for logins. Its second cache
    // answer is put last, so a deletion that took the first one as enough would pass the other
    // cases and still report too early here.
    const TCase cases[] = {
        {"cookies: the hub alone is not enough", 16, {{CookiesAnswer, 1}}, std::nullopt},
        {"cookies: hub and engine", 16, {{CookiesAnswer, 1}, {EngineCookiesAnswer, 1}}, false},
        {"cookies: the engine failed", 16, {{EngineCookiesAnswer, 0}, {CookiesAnswer, 1}}, true},
        {"cache: the first of the two cache answers is not enough", 15, {{CacheAnswer, 1}}, std::nullopt},
        {"cache: both caches", 15, {{CacheAnswer, 1}, {CacheAnswer, 1}}, false},
        {"history: another kind's answer does not count", 17, {{CookiesAnswer, 1}}, std::nullopt},
        {"history", 17, {{HistoryAnswer, 1}}, false},
        {"logins failed", 18, {{LoginsAnswer, 0}}, true},
        {"everything",
         14,
         {{CookiesAnswer, 1},
          {EngineCookiesAnswer, 1},
          {CacheAnswer, 1},
          {HistoryAnswer, 1},
          {LoginsAnswer, 1},
          {CacheAnswer, 1}},
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDeletion d;
        TRecordingStores stores;
        d.Deletion.Start(TCEFPrivateDataPlan::ForCommand(c.Command), stores);
        // TakeAnswer returns true for each known answer, even one of a kind that was not asked
        // for, such as the cookies answer during a history deletion. The return value tells that
        // the message was recognised, not that it counted.
        for (const auto& [message, wParam] : c.Answers)
            EXPECT_TRUE(d.Deletion.TakeAnswer(message, wParam));
        if (c.Failed.has_value()) {
            // The size has to be asserted first, since front() on an empty vector is undefined.
            ASSERT_EQ(d.Reports.size(), 1U);
            EXPECT_EQ(d.Reports.front(), *c.Failed);
        } else {
            EXPECT_TRUE(d.Reports.empty());
        }
    }
}

// The second answer completes the deletion and gives the report. The third is still recognised, so
// TakeAnswer returns true, but Reports stays at one entry.
TEST(CEFPrivateData, ALateCacheAnswerDoesNotReportASecondTime) {
    TDeletion d;
    TRecordingStores stores;
    d.Deletion.Start(TCEFPrivateDataPlan::ForCommand(15), stores);
    EXPECT_TRUE(d.Deletion.TakeAnswer(CacheAnswer, 1));
    EXPECT_TRUE(d.Deletion.TakeAnswer(CacheAnswer, 1));
    EXPECT_TRUE(d.Deletion.TakeAnswer(CacheAnswer, 1));
    EXPECT_EQ(d.Reports, std::vector<bool> {false});
}

TEST(CEFPrivateData, ADeletionThatCannotStartCountsAsFailedAndLeavesTheOthersToAnswer) {
    TDeletion d;
    TRecordingStores stores;
    // Refused must be filled before Start, because the stores are asked during that call.
    stores.Refused = {TCall::HubCookies};
    d.Deletion.Start(TCEFPrivateDataPlan::ForCommand(16), stores);
    EXPECT_TRUE(d.Reports.empty()) << "the engine has not answered yet";
    EXPECT_TRUE(d.Deletion.TakeAnswer(EngineCookiesAnswer, 1));
    // The engine answered with success, so the true comes from the hub deletion that was refused
    // at the start: an early failure is remembered until the last answer is in.
    EXPECT_EQ(d.Reports, std::vector<bool> {true});

    // Nothing at all could start: the report comes at once.
    TDeletion none;
    TRecordingStores refusing;
    // Command 17 also asks the engine for its history, but that call has no answer to wait for.
    // With the hub's part refused nothing is outstanding, and the report is made inside Start.
    refusing.Refused = {TCall::History};
    none.Deletion.Start(TCEFPrivateDataPlan::ForCommand(17), refusing);
    EXPECT_EQ(none.Reports, std::vector<bool> {true});
}

TEST(CEFPrivateData, OtherMessagesAndStrayAnswersAreLeftAlone) {
    TDeletion d;
    // A message that is none of the known answers gives false, which tells the caller that the
    // deletion did not take it.
    EXPECT_FALSE(d.Deletion.TakeAnswer(0x8000, 1));
    // Before any deletion an answer is taken but reports nothing.
    EXPECT_TRUE(d.Deletion.TakeAnswer(CookiesAnswer, 1));
    EXPECT_TRUE(d.Reports.empty());
}

} // namespace
