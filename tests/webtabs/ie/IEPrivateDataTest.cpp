// The deletion of private data from a third-engine tab: each command deletes its own kinds only,
// in the hub's stores and in the tab's profile, and an empty engine cache is nothing to fail on.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "storage/CacheDBThread.h"
#include "storage/DatabaseMessages.h"
#include "storage/WebDBMessages.h"
#include "webtabs/ie/IEPrivateData.h"

namespace {

// One value for each method of the recording stores, so a test can compare the whole run of
// deletions, order included, with an expected vector.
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
    // This method and the next return nothing, so naming their calls in Refused cannot reach the
    // caller; only the bool methods can report a failed start.
    void DeleteEngineCache() override { static_cast<void>(Take(TCall::EngineCache)); }
    void DeleteEngineHistory() override { static_cast<void>(Take(TCall::EngineHistory)); }

    std::vector<TCall> Calls;
    std::vector<TCall> Refused;

private:
    // Records the call before looking it up in Refused, so a refused deletion still appears in
    // Calls.
    bool Take(TCall aCall) {
        Calls.push_back(aCall);
        return std::find(Refused.begin(), Refused.end(), aCall) == Refused.end();
    }
};

// Member order matters: States and Reports must exist before Deletion, whose initialiser uses
// States and a callback that captures this. Because of that capture, a copy's callback would still
// write to the object it was copied from.
struct TDeletion {
    TPrivDataDeletion States;
    // One entry for each time the deletion reports its end; true means that at least one part
    // failed.
    std::vector<bool> Reports;
    TIEPrivateDataDeletion Deletion {States, [this](bool aAnyFailed) { Reports.push_back(aAnyFailed); }};
};

using TKind = TPrivDataDeletion::TKind;
using TState = TPrivDataDeletion::TState;
constexpr plat::UINT CookiesAnswer = DBM_ALL_COOKIES_DELETED;
// The hub cache and the bookmark cache both end with this same number, so a command that clears
// both needs it twice.
constexpr plat::UINT CacheAnswer = DBM_CACHE_CLEARED;
constexpr plat::UINT HistoryAnswer = TCacheDBThread::HISTORY_DELETED;
constexpr plat::UINT LoginsAnswer = WDB_LOGIN_AUTOFILL_DELETED;
constexpr plat::UINT EngineCookiesAnswer = TCEFPrivateDataDeletion::EngineCookiesDeletedMsg;

TEST(IEPrivateData, EachCommandDeletesExactlyItsKinds) {
    struct TCase {
        const char* Name;
        int32_t Command;
        std::vector<TCall> Calls;
        // The answers that end the deletion, each a success.
        std::vector<plat::UINT> Answers;
    };
    // The order counts, since the vectors are compared element by element: the engine's three
    // deletions come before the hub's.
    const std::vector<TCall> everything {TCall::EngineCache, TCall::EngineHistory, TCall::EngineCookies,
                                         TCall::HubCookies,  TCall::BookmarkCache, TCall::HubCache,
                                         TCall::History,     TCall::Logins};
    // Eight deletions but six answers: the engine's cache and history return no result and send
    // none.
    const std::vector<plat::UINT> allAnswers {CookiesAnswer, CacheAnswer,  CacheAnswer,
                                              HistoryAnswer, LoginsAnswer, EngineCookiesAnswer};
    const TCase cases[] = {
        {"cache",
         15,
         {TCall::EngineCache, TCall::BookmarkCache, TCall::HubCache},
         {CacheAnswer, CacheAnswer}},
        {"cookies", 16, {TCall::EngineCookies, TCall::HubCookies}, {CookiesAnswer, EngineCookiesAnswer}},
        {"history", 17, {TCall::EngineHistory, TCall::History}, {HistoryAnswer}},
        {"logins", 18, {TCall::Logins}, {LoginsAnswer}},
        {"everything", 14, everything, allAnswers},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingStores stores;
        TDeletion deletion;
        deletion.Deletion.Start(TCEFPrivateDataPlan::ForCommand(c.Command), stores);
        // Start makes all its calls before any answer is taken, and an extra, missing or reordered
        // call fails here.
        EXPECT_EQ(stores.Calls, c.Calls);
        // Chromium's own cookies are never this tab's to delete.
        EXPECT_EQ(deletion.States.State(TKind::ChromiumCookies), TState::Done);
        for (size_t i = 0; i < c.Answers.size(); ++i) {
            // The second argument tells success (1) or failure (0). The report may come only with
            // the last answer: for command 16, Reports holds 0 entries after the first answer and
            // 1 after the second.
            EXPECT_TRUE(deletion.Deletion.TakeAnswer(c.Answers[i], 1));
            EXPECT_EQ(deletion.Reports.size(), i + 1 == c.Answers.size() ? 1U : 0U) << "after answer " << i;
        }
        EXPECT_EQ(deletion.Reports, std::vector<bool> {false});
    }
}

TEST(IEPrivateData, TheEnginePartEndsByItselfOrByItsCookieAnswer) {
    {
        SCOPED_TRACE("an emptied cache, however empty, is done at once");
        TRecordingStores stores;
        TDeletion deletion;
        deletion.Deletion.Start(TCEFPrivateDataPlan::ForCommand(15), stores);
        // No answer has been taken yet: the hub's two caches are still outstanding, but the
        // engine's part is already over.
        EXPECT_EQ(deletion.States.State(TKind::IEData), TState::Done);
        // Done also stands for a kind the command never asked for; 15 touches no cookies.
        EXPECT_EQ(deletion.States.State(TKind::Cookies), TState::Done);
    }
    {
        SCOPED_TRACE("the engine's cookies wait for their answer, which may fail");
        TRecordingStores stores;
        TDeletion deletion;
        deletion.Deletion.Start(TCEFPrivateDataPlan::ForCommand(16), stores);
        EXPECT_EQ(deletion.States.State(TKind::IEData), TState::Pending);
        EXPECT_TRUE(deletion.Deletion.TakeAnswer(CookiesAnswer, 1));
        // The hub's success just before does not hide this failure: the single report covers both
        // parts and says true.
        EXPECT_TRUE(deletion.Deletion.TakeAnswer(EngineCookiesAnswer, 0));
        EXPECT_EQ(deletion.Reports, std::vector<bool> {true});
    }
    {
        SCOPED_TRACE("a deletion that cannot start fails at once");
        TRecordingStores stores;
        // Makes DeleteEngineCookies return false, which Start must take as a failure of that part.
        stores.Refused = {TCall::EngineCookies};
        TDeletion deletion;
        deletion.Deletion.Start(TCEFPrivateDataPlan::ForCommand(16), stores);
        EXPECT_EQ(deletion.States.State(TKind::IEData), TState::Failed);
        // Only the hub's cookies are still awaited. Their success ends the deletion, yet the
        // earlier failure is kept and reported.
        EXPECT_TRUE(deletion.Deletion.TakeAnswer(CookiesAnswer, 1));
        EXPECT_EQ(deletion.Reports, std::vector<bool> {true});
    }
    {
        SCOPED_TRACE("logins leave the engine alone");
        TRecordingStores stores;
        TDeletion deletion;
        deletion.Deletion.Start(TCEFPrivateDataPlan::ForCommand(18), stores);
        EXPECT_EQ(deletion.States.State(TKind::IEData), TState::Done);
        // A number that is none of the deletion's answers is turned down, even while the logins
        // are still outstanding.
        EXPECT_FALSE(deletion.Deletion.TakeAnswer(0x9999, 1));
    }
}

} // namespace
