// The tab's accounts with their requests under way and their check progress.
#include <gtest/gtest.h>

#include "MailTabFixtures.h"
#include "mail/tab/MailAccountList.h"

using T = TEmailCfgTasks;

// The account list keeps, for each account, the kinds of request under way and the message counts
// of its check. Begin succeeds once per account and kind until End clears it, and Replace carries
// these marks over to renewed accounts by their ID.
TEST(MailAccountListTest, ARequestIsUnderWayOnceUntilItEnds) {
    TMailAccountList list;
    list.Replace(TabAccounts());
    EXPECT_TRUE(list.Begin(1, T::EMAIL_LOADHEADERS_TASK));
    EXPECT_FALSE(list.Begin(1, T::EMAIL_LOADHEADERS_TASK));
    // Another kind, and the same kind for another account, are not held up.
    EXPECT_TRUE(list.Begin(1, T::EMAIL_MESSAGE_TASK));
    EXPECT_TRUE(list.Begin(2, T::EMAIL_LOADHEADERS_TASK));
    // There is no account 7, so nothing can begin for it.
    EXPECT_FALSE(list.Begin(7, T::EMAIL_LOADHEADERS_TASK));
    EXPECT_FALSE(list.Idle(1));
    EXPECT_TRUE(list.End(1, T::EMAIL_LOADHEADERS_TASK));
    EXPECT_FALSE(list.End(1, T::EMAIL_LOADHEADERS_TASK));
    EXPECT_TRUE(list.End(1, T::EMAIL_MESSAGE_TASK));
    EXPECT_TRUE(list.Idle(1));
    // -1 asks about all accounts together; account 2 is still loading headers.
    EXPECT_FALSE(list.Idle(-1));
    EXPECT_TRUE(list.End(2, T::EMAIL_LOADHEADERS_TASK));
    EXPECT_TRUE(list.Idle(-1));
}

TEST(MailAccountListTest, ACheckOfAllAccountsPostsOnlyWhileOneIsFree) {
    TMailAccountList list;
    list.Replace(TabAccounts());
    ASSERT_TRUE(list.Begin(2, T::EMAIL_CHECK_ACCOUNT_TASK));
    // Account 2 is busy but account 1 is free, so a check is worth posting. That marks account 1
    // too, and the next call finds none free.
    EXPECT_TRUE(list.BeginAll(T::EMAIL_CHECK_ACCOUNT_TASK));
    EXPECT_FALSE(list.BeginAll(T::EMAIL_CHECK_ACCOUNT_TASK));
    // Collect joins the kinds of all accounts into one mask, so two accounts with the same kind
    // still give one bit.
    EXPECT_EQ(list.Collect(), 1U << static_cast<uint32_t>(T::EMAIL_CHECK_ACCOUNT_TASK));
}

TEST(MailAccountListTest, NewAccountsKeepTheRequestsOfThoseStillThere) {
    TMailAccountList list;
    list.Replace(TabAccounts());
    ASSERT_TRUE(list.Begin(1, T::EMAIL_MOVE_TASK));
    ASSERT_TRUE(list.Begin(2, T::EMAIL_MOVE_TASK));
    std::vector<TMailAccount> renewed {
        TabAccount(1, TEmailConfig::AccountPOP3, QStringLiteral("Home again"))};
    // A copy from the store never brings requests of its own.
    renewed[0].Config.IncludeTask(T::EMAIL_ARCHIVE_TASK);
    list.Replace(renewed);
    ASSERT_TRUE(list.Find(1).has_value());
    EXPECT_EQ(list.Find(1)->Config.Name, QStringLiteral("Home again"));
    // Only the move of account 1 is left: the archive bit of the new copy is dropped, and the move
    // of account 2 went with its account.
    EXPECT_EQ(list.Collect(), 1U << static_cast<uint32_t>(T::EMAIL_MOVE_TASK));
    EXPECT_FALSE(list.Begin(1, T::EMAIL_MOVE_TASK));
    EXPECT_FALSE(list.Find(2).has_value());
    EXPECT_FALSE(list.End(2, T::EMAIL_MOVE_TASK));
}

TEST(MailAccountListTest, TheFetchedCountStaysWithinTheTotal) {
    TMailAccountList list;
    list.Replace(TabAccounts());
    list.SetTotal(1, 5);
    struct TCase {
        int32_t Fetched;
        int32_t Avlbl;
        int32_t Total;
    };
    // The cases share one list and run in order. 9 of 5 is cut to 5, and -1 resets the total as
    // well as the count, so it has to come last.
    for (const TCase c : {TCase {3, 3, 5}, TCase {9, 5, 5}, TCase {-1, 0, 0}}) {
        SCOPED_TRACE(c.Fetched);
        list.SetFetched(1, c.Fetched);
        EXPECT_EQ(list.Find(1)->Config.AvlblMsgs, c.Avlbl);
        EXPECT_EQ(list.Find(1)->Config.TotalMsgs, c.Total);
    }
}
