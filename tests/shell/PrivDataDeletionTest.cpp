// The bookkeeping of a private-data deletion: the shared reply of the cache and bookmark stores,
// replies out of turn, failures, and one announcement per deletion.

#include <gtest/gtest.h>

#include "shell/PrivDataDeletion.h"

namespace {

using TKind = TPrivDataDeletion::TKind;
using TState = TPrivDataDeletion::TState;

// Cookies, cache, history, logins and the bookmark cache, as the own engine deletes them.
void StartStoresDeletion(TPrivDataDeletion& aDeletion) {
    aDeletion.SetPrivDataDeleted(true, true, true, true, true, false, false);
}

// Marks each kind done; the completion flag of the last.
bool MarkAll(TPrivDataDeletion& aDeletion, std::initializer_list<TKind> aKinds, bool& aAnyFailed) {
    bool complete = false;
    for (TKind kind : aKinds)
        complete = aDeletion.MarkPrivDataDeleted(kind, TState::Done, aAnyFailed);
    return complete;
}

TEST(PrivDataDeletionTest, FirstCacheReplyIsTheCacheTheSecondTheBookmarkCache) {
    TPrivDataDeletion deletion;
    StartStoresDeletion(deletion);
    bool failed = false;
    EXPECT_FALSE(deletion.MarkPrivDataDeleted(TKind::Cache, TState::Failed, failed));
    EXPECT_EQ(deletion.State(TKind::Cache), TState::Failed);
    EXPECT_EQ(deletion.State(TKind::BookmarkCache), TState::Pending);
    EXPECT_FALSE(deletion.MarkPrivDataDeleted(TKind::Cache, TState::Done, failed));
    EXPECT_EQ(deletion.State(TKind::Cache), TState::Failed);
    EXPECT_EQ(deletion.State(TKind::BookmarkCache), TState::Done);
    // A third overwrites the bookmark cache again.
    EXPECT_FALSE(deletion.MarkPrivDataDeleted(TKind::Cache, TState::Failed, failed));
    EXPECT_EQ(deletion.State(TKind::BookmarkCache), TState::Failed);
}

TEST(PrivDataDeletionTest, CacheReplyGoesToTheBookmarkCacheWhenTheCacheWasNotAsked) {
    TPrivDataDeletion deletion;
    deletion.SetPrivDataDeleted(false, false, false, false, true, false, false);
    bool failed = true;
    EXPECT_TRUE(deletion.MarkPrivDataDeleted(TKind::Cache, TState::Done, failed));
    EXPECT_FALSE(failed);
    EXPECT_EQ(deletion.State(TKind::Cache), TState::Done);
}

TEST(PrivDataDeletionTest, ReplyBeforeAnyDeletionNeverCompletes) {
    TPrivDataDeletion deletion;
    bool failed = false;
    EXPECT_FALSE(deletion.MarkPrivDataDeleted(TKind::Cookies, TState::Done, failed));
    EXPECT_EQ(deletion.State(TKind::Cookies), TState::Done);
    EXPECT_EQ(deletion.State(TKind::IEData), TState::Pending);
}

TEST(PrivDataDeletionTest, OneFailedKindIsReportedOnceTheRestAreDone) {
    TPrivDataDeletion deletion;
    StartStoresDeletion(deletion);
    bool failed = false;
    EXPECT_FALSE(deletion.MarkPrivDataDeleted(TKind::History, TState::Failed, failed));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(MarkAll(deletion, {TKind::Cookies, TKind::Cache, TKind::Logins, TKind::Cache}, failed));
    EXPECT_TRUE(failed);
}

TEST(PrivDataDeletionTest, CompletionIsAnnouncedOncePerDeletion) {
    TPrivDataDeletion deletion;
    StartStoresDeletion(deletion);
    bool failed = false;
    ASSERT_TRUE(MarkAll(deletion, {TKind::Cookies, TKind::History, TKind::Logins, TKind::Cache, TKind::Cache},
                        failed));
    // A late extra reply of the shared message must not show the final box a second time.
    EXPECT_FALSE(deletion.MarkPrivDataDeleted(TKind::Cache, TState::Done, failed));
    // The next deletion is announced again.
    deletion.SetPrivDataDeleted(false, false, true, false, false, false, false);
    EXPECT_TRUE(deletion.MarkPrivDataDeleted(TKind::History, TState::Done, failed));
    EXPECT_FALSE(failed);
}

} // namespace
